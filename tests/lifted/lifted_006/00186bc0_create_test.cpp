// Tests of the effect creation (generated/guest/lifted_006/00186bc0.cpp): allocation, spawn by
// type through the descriptor set-up, spawn by kind, the wrappers, the attach and the animation
// frame. The game's block fill, quadword copy and vector copy run for real; init routines are
// recording stand-ins at fixture addresses in the fixture init tables. Expected records are laid
// out by hand from the creation steps, byte for byte on poisoned memory.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFrameOf = 0x0018AE00;
constexpr u32 kDescriptors = 0x01000000, kInit = 0x00F30000, kVectors = 0x01100000;

// Records are 256 bytes apart and a record's id is its index plus one, so Rec(2) lies 512 bytes
// into the table and carries id 3.
u32 Rec(u32 i) { return game::kEffects + 256 * i; }

// Sets up the guest state a creation needs: the game routines in the call table, a recording init
// routine and an effect table with two free records. The init callback captures this, so a Fixture
// has to stay where it was constructed.
struct Fixture {
  GuestTable table;
  StandIns stand_ins;
  // What the init routine found on entry: its register arguments, and the record fields +2, +252
  // and +8 as they stood before the creation finished.
  struct Seen {
    u32 a0;
    u64 a3, t0, t1, t2, t3;
    u8 flags;
    u32 extra;
    u16 life;
  };
  std::vector<Seen> seen;
  Fixture() {
    for (u32 a : {game::kAllocate1881A8, game::kSetUp18AB90, game::kEffectSpawn, game::kSpawnTypeShort,
                  game::kEffectFromRequest, game::kSpawnKind, game::kAttached, game::kEffectOwnerHigh, kFrameOf,
                  game::kBlockFill, game::kQuadCopy, game::kCopyQuadword})
      AddGameRow(table, a);
    table.Register();
    stand_ins.Add(kInit, [this](Context& c) {
      const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
      seen.push_back({e, c.gpr[lifted::kA3], c.gpr[lifted::kT0], c.gpr[lifted::kT1], c.gpr[lifted::kT2],
                      c.gpr[lifted::kT3], Get8(e + 2), Get32(e + 252), Get16(e + 8)});
      // The creation adds one to the life after the init returns, so the tests expect 5 + 1 = 6 at
      // +8.
      Put16(e + 8, 5);
    });
    // The filler is not zero, so a byte that the creation fails to clear differs from the expected
    // record.
    Poison(game::kEffects, 512 * 256);
    for (u32 i = 0; i < 512; ++i) Put16(Rec(i), 0x0101);  // all in use
    // A zero halfword at +0 marks a record as free. With 2 and 4 free, a search from the wrong end
    // would return 4, and filling just these two makes the table full.
    Put16(Rec(2), 0);
    Put16(Rec(4), 0);
    Poison(game::kZeroQuad, 16, 0);
    // A new record keeps the low halfword, 0x1234, at +30; the 3 above it shows that the counter
    // is cut to 16 bits.
    Put32(game::kFrameCounter, 0x00031234);
    // The components 1 to 4 all differ, so a swapped or dropped one shows.
    for (u32 i = 0; i < 4; ++i) PutF32(game::kDefaultVector + 4 * i, static_cast<float>(i + 1));
    // The guest finds a descriptor through this pointer: type 29 is at 0x01000000 + 256 * 29 =
    // 0x01001D00.
    Put32(game::kDescriptorWord, kDescriptors);
    // Both tables start as 16 null entries, then get one routine each: byte offset 12 is type
    // entry 3 and offset 20 is kind entry 5. The index is the second byte of the mode word, so
    // 0x22110385 selects 3.
    Poison(game::kTypeInits, 64, 0);
    Poison(game::kKindInits, 64, 0);
    Put32(game::kTypeInits + 12, kInit);
    Put32(game::kKindInits + 20, kInit);
  }
  // Descriptor of a type: mode word, model 7, frame tables, colour and scale defaults, +148.
  u32 Descriptor(u32 type, u32 mode_word) {
    const u32 d = kDescriptors + 256 * type;
    // The 0x5A filler gives away a read from a descriptor offset that is not set below.
    Poison(d, 256, 0x5A);
    Put32(d, mode_word);
    // The record holds this as an address at +4: 0x2F4D00 + 384 * 7 = 0x2F5780.
    Put16(d + 12, 7);
    for (u32 i = 0; i < 4; ++i) {
      // The high digit names the table and the low digit the entry, so a frame of 0x203 is entry 3
      // of the table at +24.
      Put16(d + 16 + 2 * i, static_cast<u16>(0x100 + i));
      Put16(d + 24 + 2 * i, static_cast<u16>(0x200 + i));
      // These four words are the default for +176 of the record; the four at +80 are the default
      // for +160.
      Put32(d + 32 + 4 * i, 0x3C000000 + i);
      Put32(d + 80 + 4 * i, 0x3D000000 + i);
    }
    Put32(d + 148, 0x41200000);
    return d;
  }
};

std::vector<u8> Bytes(u32 at, u32 n) {
  std::vector<u8> v(n);
  for (u32 i = 0; i < n; ++i) v[i] = Get8(at + i);
  return v;
}
// Copies in host byte order, which must be little-endian like the guest's for the comparison with
// Bytes to hold. The caller keeps the field inside r.
void Set16(std::vector<u8>& r, u32 at, u16 v) { std::memcpy(&r[at], &v, 2); }
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
// Reads guest memory when it is called, so the source must still hold what the routine copied.
void SetQuad(std::vector<u8>& r, u32 at, u32 from) {
  for (u32 i = 0; i < 16; ++i) r[at + i] = Get8(from + i);
}

TEST(EffectAllocate, TakesTheLowestFreeRecordOrNone) {
  Fixture f;
  // Taken after the fixture has filled the table, so it reports the routine's writes alone.
  MemorySnapshot snap({{game::kEffects, 512 * 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kVectors)});
  // The argument points at the halfword that receives the id; the earlier 0xEEEE proves that the 3
  // was written.
  Put16(kVectors, 0xEEEE);
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kAllocate1881A8, Returns::kWord).Word()), Rec(2));
  EXPECT_EQ(Get16(kVectors), 3);
  std::vector<u8> expect(256, 0);
  expect[28] = 80;
  Set16(expect, 30, 0x1234);
  EXPECT_EQ(Bytes(Rec(2), 256), expect);  // id still 0: the caller stores it
  EXPECT_EQ(snap.ChangesOutside({{Rec(2), 256}}), "");
  // All in use: 0 and nothing written.
  Put16(Rec(2), 1);
  Put16(Rec(4), 1);
  // The id halfword is watched as well, because a failed allocation must leave it alone too.
  MemorySnapshot full({{game::kEffects, 512 * 256}, {kVectors, 16}});
  ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kVectors)});
  EXPECT_EQ(CallGuest(ctx, game::kAllocate1881A8, Returns::kWord).Word(), 0);
  EXPECT_EQ(full.Describe(), "");
}

TEST(EffectSpawnType, DefaultsFromTheDescriptorAndTheTypeMarksAfterTheInit) {
  Fixture f;
  const u32 d = f.Descriptor(29, 0x22110385);  // mode 0x85 (owner), init index 3
  Context ctx = NewGuestContext();
  // The four zeros are the placement vectors, so each must come from a default. The last register
  // argument and the first stack slot are wider than a byte, to show that just 0xF5 and 0x03 reach
  // +44 and +45.
  SetArgs(ctx, {Arg32(29), Arg32(0x1111), Arg32(0x2222), 0, 0, 0, 0, Arg32(0x1F5)});
  SetStackArg(ctx, 0, 0x103);
  SetStackArg(ctx, 1, 0x01230000);
  MemorySnapshot snap({{game::kEffects, 512 * 256}});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kEffectSpawn, Returns::kWord).Word()), Rec(2));
  std::vector<u8> r(256, 0);
  Set16(r, 0, 3);
  // This mark belongs to type 29, as does the routine address expected at +252.
  r[2] = 0x40;
  r[3] = 1;
  Set32(r, 4, 0x2F4D00 + 384 * 7);
  Set16(r, 8, 6);
  Set32(r, 12, 0x22110385);
  Set32(r, 16, 0x41200000);
  r[28] = 80;
  Set16(r, 30, 0x1234);
  // The third argument is stored here as the owner because bit 7 of the mode byte 0x85 is set; +76
  // holds it as well.
  Set32(r, 32, 0x2222);
  Set32(r, 36, 0x01230000);
  r[44] = 0xF5;
  r[45] = 3;
  Set32(r, 68, d);
  Set32(r, 72, 0x1111);
  Set32(r, 76, 0x2222);
  // Without placement, +128 and +144 both take the game's default vector, while +160 and +176 take
  // the descriptor's own.
  SetQuad(r, 128, game::kDefaultVector);
  SetQuad(r, 144, game::kDefaultVector);
  SetQuad(r, 160, d + 80);
  SetQuad(r, 176, d + 32);
  Set32(r, 252, 0x0018B5B0);
  EXPECT_EQ(Bytes(Rec(2), 256), r);
  EXPECT_EQ(snap.ChangesOutside({{Rec(2), 256}}), "");
  ASSERT_EQ(f.seen.size(), 1u);
  EXPECT_EQ(f.seen[0].a0, Rec(2));
  // The init routine gets the argument at full width, not the byte kept at +44.
  EXPECT_EQ(f.seen[0].t3, Arg32(0x1F5));
  // One OR covers all four pointers: the init routine sees the zeros the caller passed, not the
  // addresses of the defaults that replaced them.
  EXPECT_EQ(f.seen[0].a3 | f.seen[0].t0 | f.seen[0].t1 | f.seen[0].t2, 0u);
  EXPECT_EQ(f.seen[0].flags, 0);  // the type marks come after the init routine
  EXPECT_EQ(f.seen[0].extra, 0u);
}

TEST(EffectSpawnType, PlacementGivenAndTheOtherTypes) {
  // The rows cover the marks of types 21 and 30, an owner stored because mode 0x81 has bit 7 set,
  // the refusal of type 0, and a full table. In the other rows the owner argument is still 0x2222
  // but must not be stored.
  struct Case {
    u32 type, mode_word;
    bool full;
    u32 result_index;  // 0 = no record
    u8 flags;
    u32 extra, owner;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {21, 0x00000301, false, 2, 0x04, 0x0018B548, 0}, {30, 0x00000301, false, 2, 0x84, 0, 0},
      {5, 0x00000381, false, 2, 0x04, 0, 0x2222},      {0, 0x00000301, false, 0, 0, 0, 0},
      {5, 0x00000301, true, 0, 0, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.type << (k.full ? " full" : ""));
    // A new fixture for each row restores the two free records and empties seen.
    Fixture f;
    f.Descriptor(k.type, k.mode_word);
    if (k.full) {
      Put16(Rec(2), 1);
      Put16(Rec(4), 1);
    }
    // Sixteen different words make four adjacent vectors, so a vector stored in the wrong place is
    // noticed.
    for (u32 i = 0; i < 16; ++i) Put32(kVectors + 4 * i, 0x40000000 + i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.type), Arg32(0x1111), Arg32(0x2222), Arg32(kVectors), Arg32(kVectors + 16),
                  Arg32(kVectors + 32), Arg32(kVectors + 48), Arg32(2)});
    MemorySnapshot snap({{game::kEffects, 512 * 256}});
    const u32 got = static_cast<u32>(CallGuest(ctx, game::kEffectSpawn, Returns::kWord).Word());
    // A refused spawn must leave the table untouched and must not reach the init routine.
    if (k.result_index == 0) {
      EXPECT_EQ(got, 0u);
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_TRUE(f.seen.empty());
      continue;
    }
    const u32 e = Rec(k.result_index);
    EXPECT_EQ(got, e);
    // These rows pass vectors and expect bit 0x04; the type 29 test passes none and expects it
    // clear.
    EXPECT_EQ(Get8(e + 2), k.flags);
    EXPECT_EQ(Get32(e + 252), k.extra);
    EXPECT_EQ(Get32(e + 32), k.owner);
    // The vectors are adjacent in both places and in the same order, so one comparison covers
    // +128, +144, +160 and +176.
    EXPECT_EQ(Bytes(e + 128, 64), Bytes(kVectors, 64));
    ASSERT_EQ(f.seen.size(), 1u);
    EXPECT_EQ(f.seen[0].a3, Arg32(kVectors));
    EXPECT_EQ(f.seen[0].t0, Arg32(kVectors + 16));
    EXPECT_EQ(f.seen[0].t1, Arg32(kVectors + 32));
    EXPECT_EQ(f.seen[0].t2, Arg32(kVectors + 48));
  }
}

TEST(EffectSpawnType, InitEntryZeroGivesLifeOne) {
  Fixture f;
  f.Descriptor(6, 0x00000000);  // init index 0: entry 0 of the type table is 0
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(6), 0, 0, 0, 0, 0, 0, 0});  // no owner, no placement vectors
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kEffectSpawn, Returns::kWord).Word()), Rec(2));
  // With no routine to call, the life goes from the cleared 0 to 0 + 1 = 1.
  EXPECT_EQ(Get16(Rec(2) + 8), 1);
  EXPECT_TRUE(f.seen.empty());
}

TEST(EffectSpawnType, ShortFormPassesZeros) {
  Fixture f;
  // Replaces the game's spawn, so the test sees just what the wrapper hands over.
  f.stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(0x2D5000)));
  Context ctx = NewGuestContext();
  // The arguments to be dropped are non-zero, here and in the stack slots, so each zero seen below
  // was put there by the wrapper.
  SetArgs(ctx, {Arg32(9), Arg32(0x77), Arg32(0x2222), Arg32(1), Arg32(1), Arg32(1), Arg32(1), Arg32(1)});
  SetStackArg(ctx, 0, 0x55);
  SetStackArg(ctx, 1, 0x66);
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kSpawnTypeShort, Returns::kWord).Word()), 0x2D5000u);
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kEffectSpawn}));
  const RecordedCall& c = f.stand_ins.Calls(game::kEffectSpawn)[0];
  EXPECT_EQ(c.gpr[lifted::kA0], 9u);
  EXPECT_EQ(c.gpr[lifted::kA2], 0x2222u);
  for (unsigned r : {lifted::kA1, lifted::kA3, lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3}) {
    EXPECT_EQ(c.gpr[r], 0u) << r;
  }
  // The ninth and tenth arguments lie at sp and sp + 8 of the call. They are read after the
  // return, while the released frame still holds them.
  const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]);
  EXPECT_EQ(Get64(sp), 0u);
  EXPECT_EQ(Get64(sp + 8), 0u);
}

TEST(EffectSpawnKind, CopiesTheKindRecordAndThePlacementBlock) {
  Fixture f;
  const u32 kind = kVectors + 0x100, block = kVectors + 0x200;
  Put32(kind, 7);
  Put32(kind + 4, 0x33440563);  // init index 5 of the kind table
  // The two source bytes land at +44 and +45 of the record.
  Put8(kind + 8, 2);
  Put8(kind + 9, 1);
  for (u32 i = 0; i < 32; ++i) Put32(block + 4 * i, 0x11000000 + i);
  for (bool with_block : {true, false}) {
    SCOPED_TRACE(with_block ? "block" : "no block");
    // Frees the record again. It still holds the first run's block, so the zeros expected without
    // a block also prove that the record is cleared.
    Put16(Rec(2), 0);
    f.seen.clear();
    MemorySnapshot snap({{game::kEffects, 512 * 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kind), Arg32(with_block ? block : 0), Arg32(0x01230000)});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kEffectFromRequest, Returns::kWord).Word()), Rec(2));
    std::vector<u8> r(256, 0);
    // A spawn by kind has no descriptor, so +16, +68, +72 and +76 stay zero, unlike in a spawn by
    // type.
    Set16(r, 0, 3);
    Set32(r, 4, 0x2F4D00 + 384 * 7);
    Set16(r, 8, 6);
    Set32(r, 12, 0x33440563);
    r[28] = 80;
    Set16(r, 30, 0x1234);
    Set32(r, 36, 0x01230000);
    r[44] = 2;
    r[45] = 1;
    if (with_block) {
      // The block is 128 bytes, eight quadwords, and fills the record from +128 to its end.
      for (u32 i = 0; i < 8; ++i) SetQuad(r, 128 + 16 * i, block + 16 * i);
    }
    EXPECT_EQ(Bytes(Rec(2), 256), r);
    EXPECT_EQ(snap.ChangesOutside({{Rec(2), 256}}), "");
    ASSERT_EQ(f.seen.size(), 1u);
    EXPECT_EQ(f.seen[0].a0, Rec(2));
  }
  // No kind record, or a full table: 0.
  Context ctx = NewGuestContext();
  // Record 4 is still free here, so the 0 comes from the missing kind record and not from a full
  // table.
  SetArgs(ctx, {0, Arg32(block), 0});
  EXPECT_EQ(CallGuest(ctx, game::kEffectFromRequest, Returns::kWord).Word(), 0);
  // Record 2 is still in use from the last run, so this takes the last free one.
  Put16(Rec(4), 1);
  MemorySnapshot full({{game::kEffects, 512 * 256}});
  ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kind), Arg32(block), 0});
  EXPECT_EQ(CallGuest(ctx, game::kEffectFromRequest, Returns::kWord).Word(), 0);
  EXPECT_EQ(full.Describe(), "");
}

TEST(EffectSpawnKind, ShortFormPassesNoAttack) {
  Fixture f;
  f.stand_ins.Add(game::kEffectFromRequest, StandIns::Returns(Arg32(0x2D5100)));
  Context ctx = NewGuestContext();
  // The wrapper must replace the third argument, 0x99, with 0 and pass the two pointers on.
  SetArgs(ctx, {Arg32(0x01000010), Arg32(0x01000020), Arg32(0x99)});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kSpawnKind, Returns::kWord).Word()), 0x2D5100u);
  ASSERT_TRUE(CallsAre(f.stand_ins, {game::kEffectFromRequest}));
  const RecordedCall& c = f.stand_ins.Calls(game::kEffectFromRequest)[0];
  EXPECT_EQ(c.gpr[lifted::kA0], 0x01000010u);
  EXPECT_EQ(c.gpr[lifted::kA1], 0x01000020u);
  EXPECT_EQ(c.gpr[lifted::kA2], 0u);
}

TEST(EffectSpawnKind, AttachedEffectThroughTheRealSpawn) {
  Fixture f;
  for (u32 i = 0; i < 4; ++i) Put32(kVectors + 4 * i, 0x3F000000 + i);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(9), Arg32(kVectors), Arg32(0x01234560)});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kAttached, Returns::kWord).Word()), Rec(2));
  EXPECT_EQ(Get32(Rec(2) + 4), 0x2F4D00u + 384 * 9);
  // The low byte 0x81 has the owner bit set and the second byte selects kind init 5, the entry the
  // fixture filled.
  EXPECT_EQ(Get32(Rec(2) + 12), 0x00480581u);
  EXPECT_EQ(Get16(Rec(2) + 44), 0);
  EXPECT_EQ(Get32(Rec(2) + 32), 0x01234560u);
  EXPECT_EQ(Get32(Rec(2) + 36), 0u);
  // The caller's vector goes to +176 alone.
  EXPECT_EQ(Bytes(Rec(2) + 176, 16), Bytes(kVectors, 16));
  EXPECT_EQ(Bytes(Rec(2) + 128, 48), std::vector<u8>(48, 0));  // no placement block
  ASSERT_EQ(f.seen.size(), 1u);  // kind init entry 5
}

TEST(EffectAttach, SetsOwnerAndModeBitSeven) {
  Fixture f;
  // 0x00 becomes 0x80 and 0x45 becomes 0xC5, while 0xFF stays as it is, so the bit is set and not
  // toggled.
  for (u8 mode : {0x00, 0x45, 0xFF}) {
    Poison(Rec(3), 256);
    Put8(Rec(3) + 12, mode);
    MemorySnapshot snap({{Rec(3), 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(Rec(3)), Arg32(0x01234560)});
    EXPECT_EQ(CallGuest(ctx, game::kEffectOwnerHigh, Returns::kWord).Word(), mode | 0x80);
    EXPECT_EQ(Get32(Rec(3) + 32), 0x01234560u);
    EXPECT_EQ(snap.ChangesOutside({{Rec(3) + 12, 1}, {Rec(3) + 32, 4}}), "");
  }
  // With a null record the stores would land at addresses 12 and 32, inside this window.
  MemorySnapshot none({{0, 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, Arg32(0x01234560)});
  CallGuest(ctx, game::kEffectOwnerHigh);
  EXPECT_EQ(none.Describe(), "");
}

TEST(EffectFrame, FrameTablesBySelector) {
  Fixture f;
  const u32 d = f.Descriptor(3, 0);
  struct Case {
    i32 selector;
    u32 index;
    u16 frame;
  };
  // Selector 0 reads the table at +24 of the descriptor and 1 the table at +16, so (1, 2) gives
  // 0x102. Other selectors, negative ones included, give frame 0, which is still stored.
  for (const Case& k : std::vector<Case>{{0, 0, 0x200}, {0, 3, 0x203}, {1, 2, 0x102}, {2, 1, 0}, {-1, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.selector << " " << k.index);
    Poison(Rec(3), 256);
    Put32(Rec(3) + 68, d);
    MemorySnapshot snap({{Rec(3), 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(Rec(3)), Arg32(static_cast<u32>(k.selector)), Arg32(k.index)});
    const GuestResult r = CallGuest(ctx, kFrameOf, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.frame);
    EXPECT_EQ(r.v1, d);
    EXPECT_EQ(Get16(Rec(3) + 64), k.frame);
    EXPECT_EQ(snap.ChangesOutside({{Rec(3) + 64, 2}}), "");
  }
  Poison(Rec(3), 256);
  // A record without a descriptor keeps its old frame at +64.
  Put32(Rec(3) + 68, 0);
  MemorySnapshot snap({{Rec(3), 256}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(Rec(3)), 0, 0});
  CallGuest(ctx, kFrameOf);
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace
