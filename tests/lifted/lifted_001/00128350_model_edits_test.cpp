// Tests of the model edits of the slice generated/guest/lifted_001/00128350.cpp: the part number
// lookup, the collision flag edits over an object's strips, the vertex record edits, the header
// stamp and the two chain recolourings over a two-mesh packet fixture (records by the tag's
// quadword count, mesh headers skipped and never touched).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Each test lays out an object, the tables it points to and its strips or packets at fixed guest
// addresses, runs one edit routine on them and checks the edited fields. Most also compare a
// snapshot, so that a write outside the permitted bytes fails the test. The strip tests share
// PutStrips and ExpectFlags; the packet tests share PutMeshes and the list of record addresses.
// The builders fill their blocks with a poison byte first, so test-specific values have to be
// written after them and before the snapshot. Leftover v0, v1 and f0 values are compared in
// several tests, which pins register results as well as memory.
constexpr u32 kObject = 0x01C00000, kHeader = 0x01C00400, kTables = 0x01C00800;
constexpr u32 kMeshTable = 0x01C00200, kData = 0x01C01000, kDataBytes = 0x600;

// ---- part number lookup ----

TEST(PartIndex, NumbersGoThroughTheSelectedPartTableWhenFlagBit0IsSet) {
  // The cases fix the order of the decisions: flag bit 0, then the count, then the search. With
  // flags 1 and table 0, number 3 stands at entries 1 and 2 and gives 1. A missing number gives 0,
  // the same result as number 5, which really is entry 0, so the result alone does not tell a
  // caller whether the number was found.
  struct Case {
    const char* what;
    u16 flags, count;
    u8 selector;
    u64 number;
    i32 index;
  };
  // Table 0 numbers parts 5, 3, 3, 9; table 1 numbers them 8, 7, 6, 5.
  const std::vector<Case> cases = {
      {"flag clear: the number itself, also past the count", 0x8000, 4, 0, 7, 7},
      {"flag set, no parts: the number itself", 1, 0, 0, 9, 9},
      {"the lower of two equal numbers", 1, 4, 0, 3, 1},
      {"the last entry", 1, 4, 0, 9, 3},
      {"a missing number: part 0", 1, 4, 0, 4, 0},
      {"above 255 with low byte 3: no match", 1, 4, 0, 0x103, 0},
      {"negative: no match", 1, 4, 0, Arg32(0xFFFFFFFF), 0},
      {"selector 1 picks table 1", 0xC001, 4, 1, 6, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Rows rows({game::kPartIndex});
    StandIns stand_ins;
    stand_ins.Strict({game::kPartIndex});
    // The count and flags come from the object, while both table pointers and the selector byte
    // come from the header that the object's word at +164 points to.
    PutRecord(kObject, {U16(4, k.count), U32(164, kHeader), U16(168, k.flags)});
    PutRecord(kHeader, {U32(376, kTables), U32(380, kTables + 0x100), U8(753, k.selector)});
    const u8 numbers[2][4] = {{5, 3, 3, 9}, {8, 7, 6, 5}};
    for (u32 t = 0; t < 2; ++t) {
      // Table entries are 48 bytes apart with the part number as a single byte at +2. The argument
      // is compared at full width, which is why 0x103 does not match the stored 3.
      for (u32 j = 0; j < 4; ++j) Put8(kTables + 0x100 * t + 48 * j + 2, numbers[t][j]);
    }
    EXPECT_EQ(Call(game::kPartIndex, {kObject, k.number}).v0, Arg32(static_cast<u32>(k.index)));
  }
}

// ---- collision flag edits ----

constexpr u32 kBlock = 0x01C02000;
// Two strips of 0 and 2 entries: the second header 32 bytes after the first, its entries 32 and
// 48 bytes after that; the walk ends after the second entry.
constexpr u32 kEntryA = kBlock + 96, kEntryB = kBlock + 112, kStripsEnd = kBlock + 128;

// The three signed halfwords at +8, +10 and +12 of a 16-byte strip entry.
struct Flags {
  i16 a, b, c;
};

// Lays out the same two strips whatever the count says, so with a count of 0 there are still
// plausible entries that a routine ignoring the count would alter. The first strip is a bare
// 32-byte header, which puts the second header at kBlock + 64 and its two entries at + 96 and +
// 112. The 32 poisoned bytes from + 128 guard the end of the walk.
void PutStrips(u32 strips, Flags first, Flags second) {
  Poison(kBlock, 160, 0x77);
  PutRecord(kObject, {U32(184, kBlock)});
  PutRecord(kBlock, {U32(0, strips), U32(4, kBlock + 32)});
  Put16(kBlock + 32, 0);
  Put16(kBlock + 64, 2);
  for (const auto& [at, f] : {std::pair{kEntryA, first}, std::pair{kEntryB, second}}) {
    Put16(at + 8, static_cast<u16>(f.a));
    Put16(at + 10, static_cast<u16>(f.b));
    Put16(at + 12, static_cast<u16>(f.c));
  }
}

void ExpectFlags(u32 at, Flags f) {
  EXPECT_EQ(static_cast<i16>(Get16(at + 8)), f.a) << std::hex << at;
  EXPECT_EQ(static_cast<i16>(Get16(at + 10)), f.b) << std::hex << at;
  EXPECT_EQ(static_cast<i16>(Get16(at + 12)), f.c) << std::hex << at;
}

TEST(CollisionFlags, EveryEntryOfEveryStripIsRewritten) {
  // Entries are judged one at a time. The toggle looks at the first halfword before the second, so
  // (255, 255, 7) becomes (0, 255, 0) and not (255, 0, 0), while (0, 0, 255) matches neither and
  // stays. The replacement needs all three halfwords to match: searching for (255, 0, 0) leaves
  // (255, 0, 1) as it is.
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u64> find_put;  // a1-a3, t0-t2 of the triple replacement
    Flags first, second, first_after, second_after;
    u64 v0, v1;
  };
  const u64 m1 = Arg32(0xFFFFFFFF);
  // clang-format off
  const std::vector<Case> cases = {
      {"set (255, 0, 0)", 0x001299C8, {}, {0, 255, 0}, {7, 7, 7}, {255, 0, 0}, {255, 0, 0}, m1, kStripsEnd},
      {"set (0, 255, 0)", 0x00129A38, {}, {255, 0, 0}, {7, 7, 7}, {0, 255, 0}, {0, 255, 0}, m1, kStripsEnd},
      {"toggle from (255, *, *)", 0x00129938, {}, {255, 0, 0}, {255, 255, 7}, {0, 255, 0}, {0, 255, 0}, kStripsEnd,
       kStripsEnd},
      {"toggle from (*, 255, *); others kept", 0x00129938, {}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}, {0, 0, 255},
       kStripsEnd, kStripsEnd},
      {"replace a triple; +12 differing keeps the entry", 0x00129AA8, {255, 0, 0, 1, 2, 3}, {255, 0, 0}, {255, 0, 1},
       {1, 2, 3}, {255, 0, 1}, 1, m1},
      {"only the low 16 bits of a1 count", 0x00129AA8, {0x123400FF, 0, 0, 4, 5, 6}, {255, 0, 0}, {9, 0, 0},
       {4, 5, 6}, {9, 0, 0}, 9, m1},
      {"0xFFFF matches -1; equal find and put", 0x00129AA8, {0xFFFF, 5, 6, Arg32(0xFFFFFFFF), 5, 6}, {-1, 5, 6},
       {-1, 5, 6}, {-1, 5, 6}, {-1, 5, 6}, 6, m1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Rows rows({k.routine});
    PutStrips(2, k.first, k.second);
    MemorySnapshot snap({{kObject, 384}, {kBlock, 160}});
    Context ctx = NewGuestContext();
    SetArg(ctx, 0, kObject);
    // Argument 0 is the object, so the triples start at argument 1: the first three values are
    // searched for and the next three written. The set and toggle routines have an empty list and
    // get the object alone.
    for (size_t i = 0; i < k.find_put.size(); ++i) SetArg(ctx, static_cast<int>(i) + 1, k.find_put[i]);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWordPair);
    ExpectFlags(kEntryA, k.first_after);
    ExpectFlags(kEntryB, k.second_after);
    EXPECT_EQ(snap.ChangesOutside({{kEntryA + 8, 6}, {kEntryB + 8, 6}}), "");
    // For the replacement, v0 fits the last halfword compared in the final entry: 9 when the first
    // one already differs, 1 when only the third does, 6 after a full match.
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
  }
}

TEST(CollisionFlags, NoStripsOrNoBlockWriteNothing) {
  const u64 m1 = Arg32(0xFFFFFFFF);
  struct Case {
    u32 routine;
    u64 v0, v1;  // with strip count 0
  };
  for (const Case& k : {Case{0x001299C8, kBlock, m1}, Case{0x00129A38, kBlock, m1},
                        Case{0x00129938, kBlock + 32, m1}, Case{0x00129AA8, m1, m1}}) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine);
    ResetRuntime();
    Rows rows({k.routine});
    // The flags are chosen so that each of the four routines would change at least one entry if it
    // walked the strips: the set to (255, 0, 0) would alter the second, the set to (0, 255, 0) and
    // the replacement the first, and the toggle both.
    PutStrips(0, {255, 0, 0}, {0, 255, 0});
    MemorySnapshot snap({{kObject, 384}, {kBlock, 160}});
    GuestResult r = Call(k.routine, {kObject, 255, 0, 0, 1, 2, 3}, Returns::kWordPair);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    // The block pointer is cleared only now because kObject lies inside the snapshot compared
    // above. Seeding v0 and v1 then shows that a null pointer makes the routine return before it
    // loads either register.
    Put32(kObject + 184, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, 255, 0, 0, 1, 2, 3});
    ctx.gpr[lifted::kV0] = 0x1111;
    ctx.gpr[lifted::kV1] = 0x2222;
    CallGuest(ctx, k.routine);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x1111u) << "no block: v0 left";
    EXPECT_EQ(ctx.gpr[lifted::kV1], 0x2222u) << "no block: v1 left";
  }
}

// ---- packet data: two meshes ----

// Mesh 0: packets of 7 and 19 quadwords (no record; three records) after its header at +0;
// mesh 1: one packet of 11 quadwords (one record) after its header at +496. Bit 28 of the tag
// word makes no difference.
constexpr u32 kP0 = kData + 48, kP1 = kData + 176, kP2 = kData + 544;
// A packet takes its tag plus the counted quadwords, and its 64-byte records start at +112 with
// one quadword left after the last. The number of records is therefore (count - 7) / 4: 7 gives
// none, 11 gives one and 19 gives three.
const std::vector<u32> kRecords = {kP1 + 112, kP1 + 176, kP1 + 240, kP2 + 112};

// Each 16-byte mesh table entry holds its packet count at +10, hence the offsets 10 and 26.
// Packets are found by stepping over tag and body: kP0 + (7 + 1) * 16 is kP1, and kP1 + (19 + 1) *
// 16 is kData + 496, where mesh 1's 48-byte header precedes kP2. Passing 0 meshes changes only the
// object's count and leaves valid packets behind it.
void PutMeshes(u16 meshes = 2) {
  Poison(kData, kDataBytes, 0xA5);
  Poison(kMeshTable, 32, 0x5A);
  PutRecord(kObject, {U16(6, meshes), U32(176, kMeshTable)});
  PutRecord(kMeshTable, {U16(10, 2), U16(26, 1)});
  Put32(kP0, 0x10000007);
  Put32(kP1, 0x00000013);
  Put32(kP2, 0x1000000B);
}

// A stand-in for the 16-byte copy that copies the 16 bytes.
void CopyQuad(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  PutBytes(to, GetBytes(from, 16));
}

TEST(VertexEdits, TheFillsWriteQ3OfEveryRecordOrOfOneMesh) {
  constexpr u32 kValue = 0x01C03000;
  // The two fills use a2 differently: the first takes the address of the value there, the second a
  // mesh index with the address moved to a3. An index that equals no mesh, such as -1 or 2, writes
  // nothing and is not clamped. The second fill hands the index back in v0.
  struct Case {
    const char* what;
    u32 routine;
    u64 a2;
    std::vector<u32> filled;
    u64 v0;
  };
  const std::vector<Case> cases = {
      {"every mesh", 0x00129418, kValue, kRecords, 0},
      {"mesh 0 only", 0x00129518, 0, {kRecords[0], kRecords[1], kRecords[2]}, 0},
      {"mesh 1 only", 0x00129518, 1, {kRecords[3]}, 1},
      {"mesh -1: nothing", 0x00129518, Arg32(0xFFFFFFFF), {}, Arg32(0xFFFFFFFF)},
      {"mesh 2 (the count): nothing", 0x00129518, 2, {}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Rows rows({k.routine});
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword, CopyQuad);
    stand_ins.Strict({k.routine});
    PutMeshes();
    for (u32 i = 0; i < 16; ++i) Put8(kValue + i, static_cast<u8>(0x10 + i));
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    const bool one = k.routine == 0x00129518;
    const GuestResult r = one ? Call(k.routine, {kObject, kData, k.a2, kValue}, Returns::kWord)
                              : Call(k.routine, {kObject, kData, kValue});
    const auto& calls = stand_ins.Calls(game::kCopyQuadword);
    // The sizes must agree before the loop, which indexes the expected list by call number.
    ASSERT_EQ(calls.size(), k.filled.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(0), k.filled[i] + 48);
      EXPECT_EQ(calls[i].Arg(1), kValue);
      EXPECT_EQ(calls[i].Ra(), one ? 0x001295C4u : 0x001294BCu);
      EXPECT_EQ(GetBytes(k.filled[i] + 48, 16), GetBytes(kValue, 16));
    }
    EXPECT_EQ(r.v0, k.v0);
    if (k.filled.size() == 1) {
      EXPECT_EQ(snap.ChangesOutside({{k.filled[0] + 48, 16}}), "");
    } else if (k.filled.size() == 3) {
      EXPECT_EQ(snap.ChangesOutside({{k.filled[0] + 48, 16}, {k.filled[1] + 48, 16}, {k.filled[2] + 48, 16}}), "");
    } else if (k.filled.empty()) {
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(VertexEdits, TheSwapExchangesWords20And24AndTwiceGivesTheDataBack) {
  ResetRuntime();
  Rows rows({0x001297E0});
  PutMeshes();
  // Every record gets its own pair of values, so an exchange between neighbouring records would be
  // noticed, not only a missing one.
  for (u32 i = 0; i < kRecords.size(); ++i) {
    Put32(kRecords[i] + 0x20, 0x7F800001 + i);  // a NaN pattern: the exchange is bit for bit
    Put32(kRecords[i] + 0x24, 0x00000003 + i);
  }
  MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
  GuestResult r = Call(0x001297E0, {kObject, kData}, Returns::kWordPair);
  for (u32 i = 0; i < kRecords.size(); ++i) {
    EXPECT_EQ(Get32(kRecords[i] + 0x20), 0x00000003 + i);
    EXPECT_EQ(Get32(kRecords[i] + 0x24), 0x7F800001 + i);
  }
  EXPECT_EQ(snap.ChangesOutside({{kRecords[0] + 0x20, 8}, {kRecords[1] + 0x20, 8}, {kRecords[2] + 0x20, 8},
                                 {kRecords[3] + 0x20, 8}}),
            "");
  // With two meshes v0 ends at 32, the size of two 16-byte mesh table entries, and v1 at the mesh
  // count. f0 is compared as raw bits: the fourth record was seeded with 3 + 3.
  EXPECT_EQ(r.v0, 32u);
  EXPECT_EQ(r.v1, 2u);
  EXPECT_EQ(r.f0, 6u);  // the last record's word at +0x24 before the exchange
  Call(0x001297E0, {kObject, kData});
  EXPECT_EQ(snap.Describe(), "");
}

TEST(VertexEdits, TheMirrorBuildsMinusTwoMAndAddsQ0TimesItToEveryQ0) {
  ResetRuntime();
  Rows rows({0x00129680});
  StandIns stand_ins;
  constexpr u32 kMirror = 0x01C03000;
  stand_ins.Add(game::kFill);
  stand_ins.Add(game::kVectorSub);
  stand_ins.Add(game::kAdd);
  stand_ins.Add(game::kVectorMul);
  stand_ins.Strict({0x00129680});
  PutMeshes();
  const GuestResult r = Call(0x00129680, {kObject, kData, kMirror}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.f0, 0x3F800000u);
  const auto& fill = stand_ins.Calls(game::kFill);
  ASSERT_EQ(fill.size(), 1u);
  // The frame address is taken from the first recorded call, and the later operands are checked
  // relative to it: the factor at sp, the product at sp + 16 and the saved registers from sp +
  // 0x20.
  const u32 sp = fill[0].Sp();
  EXPECT_EQ(fill[0].Arg(0), sp);
  EXPECT_EQ(fill[0].Arg(2), 16u);
  EXPECT_EQ(fill[0].Ra(), 0x001296C8u);
  EXPECT_EQ(Get32(sp + 12), 0x3F800000u);
  const auto& sub = stand_ins.Calls(game::kVectorSub);
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_EQ(sub[0].Arg(0), sp);
  EXPECT_EQ(sub[0].Arg(1), sp);
  EXPECT_EQ(sub[0].Arg(2), kMirror);
  EXPECT_EQ(sub[0].Ra(), 0x001296E4u);
  const auto& add = stand_ins.Calls(game::kAdd);
  const auto& mul = stand_ins.Calls(game::kVectorMul);
  // The first addition doubles the factor by adding it to itself; the others belong to the
  // records, which is why record i pairs with add[i + 1].
  ASSERT_EQ(add.size(), 1 + kRecords.size());
  ASSERT_EQ(mul.size(), kRecords.size());
  EXPECT_EQ(add[0].Arg(0), sp);
  EXPECT_EQ(add[0].Arg(1), sp);
  EXPECT_EQ(add[0].Arg(2), sp);
  EXPECT_EQ(add[0].Ra(), 0x001296F4u);
  for (size_t i = 0; i < kRecords.size(); ++i) {
    EXPECT_EQ(mul[i].Arg(0), sp + 16);
    EXPECT_EQ(mul[i].Arg(1), kRecords[i]);
    EXPECT_EQ(mul[i].Arg(2), sp);
    EXPECT_EQ(mul[i].Ra(), 0x00129770u);
    EXPECT_EQ(add[i + 1].Arg(0), kRecords[i]);
    EXPECT_EQ(add[i + 1].Arg(1), kRecords[i]);
    EXPECT_EQ(add[i + 1].Arg(2), sp + 16);
    EXPECT_EQ(add[i + 1].Ra(), 0x00129784u);
  }
  EXPECT_TRUE(
      CallsAre(stand_ins, {game::kFill, game::kVectorSub, game::kAdd, game::kVectorMul, game::kAdd, game::kVectorMul,
                           game::kAdd, game::kVectorMul, game::kAdd, game::kVectorMul, game::kAdd}));
  // The eight saved registers occupy 16-byte slots, of which the low 64 bits are compared with the
  // caller's values.
  for (unsigned reg = lifted::kS0; reg <= lifted::kS7; ++reg)
    EXPECT_EQ(Get64(sp + 0x20 + 16 * (reg - lifted::kS0)), Canary(reg));
}

TEST(VertexEdits, AnObjectWithoutMeshesIsLeftAlone) {
  for (u32 routine : {0x00129418u, 0x00129518u, 0x00129680u, 0x001297E0u, 0x001292E0u, 0x0012A318u, 0x0012A480u}) {
    SCOPED_TRACE(testing::Message() << std::hex << routine);
    ResetRuntime();
    Rows rows({routine});
    StandIns stand_ins;
    stand_ins.Add(game::kFill);
    stand_ins.Add(game::kVectorSub);
    stand_ins.Add(game::kAdd);
    stand_ins.Strict({routine});
    PutMeshes(0);
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    // One argument list serves all seven routines: the one-mesh fill reads 5 as its mesh index and
    // the last value as the address of its data.
    const GuestResult r = Call(routine, {kObject, kData, 5, 0x01C03000});
    EXPECT_EQ(snap.Describe(), "");
    if (routine == 0x00129518 || routine == 0x001297E0) {
      EXPECT_EQ(r.v0, 0u);
    }
  }
}

// ---- header stamp ----

TEST(HeaderStamp, EveryPacketGetsTheArgumentAnd7And21AndTheLoopHeadsAreCharged) {
  ResetRuntime();
  Rows rows({0x001292E0});
  PutMeshes();
  MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kObject, kData, 0x8877665544332211ull});
  const GuestResult r = CallGuest(ctx, 0x001292E0, Returns::kWordPair);
  for (u32 p : {kP0, kP1, kP2}) {
    EXPECT_EQ(Get64(p + 48), 0x8877665544332211ull);
    EXPECT_EQ(Get32(p + 56), 7u);
    EXPECT_EQ(Get32(p + 64), 21u);
  }
  EXPECT_EQ(snap.ChangesOutside({{kP0 + 48, 20}, {kP1 + 48, 20}, {kP2 + 48, 20}}), "");
  EXPECT_EQ(r.v0, 32u);
  EXPECT_EQ(r.v1, 2u);
  // 0x129310 is charged once per mesh and 0x129320 once per packet: mesh 0 with two packets gives
  // the first three entries, and mesh 1 with one packet the last two.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x129310, 0x129320, 0x129320, 0x129310, 0x129320}));
}

// ---- chain recolouring ----

TEST(Recolouring, Q3ThePrimAttributesAndTheProgramCodesOfEveryPacket) {
  // Starting the attribute word from all ones makes the cleared bits visible: both routines clear
  // bits 18 to 25, except that the first leaves bit 21 set. The limit on q3.w is strict, so 254.0
  // still gets the data's vector while 254.5 gets zeros. The first routine writes the same vector
  // whatever q3.w was.
  struct Case {
    const char* what;
    u32 routine;
    u32 prim_after;                 // from 0xFFFFFFFF
    std::vector<float> fourth;      // the records' q3.w before
    std::vector<bool> zeroed;       // which get the zero vector (else the routine's vector)
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"(0, 0, 0, 64) with ABE", 0x0012A318, 0xFC23FFFF, {1.0f, 255.0f, 254.0f, 254.5f}, {false, false, false, false}},
      {"zeros above 254.0, else the data's vector", 0x0012A480, 0xFC03FFFF, {1.0f, 255.0f, 254.0f, 254.5f},
       {false, true, false, true}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    Rows rows({k.routine});
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword, CopyQuad);
    // Unlike in the mirror test, the fill has to do its work here, because the bytes it produces
    // end up in the records that are checked.
    stand_ins.Add(game::kFill, [](Context& c) {
      Poison(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA2]),
             static_cast<u8>(c.gpr[lifted::kA1]));
    });
    stand_ins.Strict({k.routine});
    PutMeshes();
    for (u32 p : {kP0, kP1, kP2}) Put32(p + 100, 0xFFFFFFFF);
    for (size_t i = 0; i < kRecords.size(); ++i) PutF32(kRecords[i] + 60, k.fourth[i]);
    // Four different words, so a vector copied in the wrong order or only in part cannot pass.
    for (u32 i = 0; i < 4; ++i) Put32(game::kRecolourVector + 4 * i, 0x3E000000 + i);
    MemorySnapshot snap({{kObject, 384}, {kMeshTable, 32}, {kData, kDataBytes}});
    Call(k.routine, {kObject, kData});
    for (u32 p : {kP0, kP1, kP2}) EXPECT_EQ(Get32(p + 100), k.prim_after);
    // The code goes into the last word of each packet, whose offset grows by 64 per record: 124
    // with none, 188 with one, 316 with three. In this fixture the first packet of each mesh gets
    // 0x14000600 and the one following it 0x17000000.
    EXPECT_EQ(Get32(kP0 + 124), 0x14000600u);
    EXPECT_EQ(Get32(kP1 + 124 + 192), 0x17000000u);
    EXPECT_EQ(Get32(kP2 + 188), 0x14000600u);
    for (size_t i = 0; i < kRecords.size(); ++i) {
      const u32 q3 = kRecords[i] + 48;
      if (k.routine == 0x0012A318) {
        // The last four bytes are 64.0f, 0x42800000, in little-endian order.
        EXPECT_EQ(GetBytes(q3, 16), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x42})) << i;
      } else if (k.zeroed[i]) {
        EXPECT_EQ(GetBytes(q3, 16), std::vector<u8>(16, 0)) << i;
      } else {
        EXPECT_EQ(GetBytes(q3, 16), GetBytes(game::kRecolourVector, 16)) << i;
      }
    }
    EXPECT_EQ(snap.ChangesOutside({{kP0 + 100, 4}, {kP1 + 100, 4}, {kP2 + 100, 4}, {kP0 + 124, 4}, {kP1 + 316, 4},
                                   {kP2 + 188, 4}, {kRecords[0] + 48, 16}, {kRecords[1] + 48, 16},
                                   {kRecords[2] + 48, 16}, {kRecords[3] + 48, 16}}),
              "");
  }
}

}  // namespace
