// Tests of the stage object arrays and the per-object set-up of the slice
// generated/guest/lifted_001/00128350.cpp: the array layout carved from the model heap, the
// clears (through the real word-zeroing routine) with the counts read again before each, the
// companion links, the mount-point blocks left alone; the object fields, vectors, flags and
// results of the per-object set-up, with its copies and matrix call as stand-ins.
#include <gtest/gtest.h>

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

// The spacing matters: the record is poisoned up to +0x84 and must stop short of the block at
// +0x100, or the counts would be lost. The heap starts far enough above both for a 64-byte guard
// below it.
constexpr u32 kRecord = 0x01C00000, kBlock = 0x01C00100, kHeap = 0x01C10000;

// Builds the pointer chain the routine follows: the heap word gives the record, its word 0 gives
// the block, and the block holds N1 at +0 and N2 at +4. The 0x7777 between them would spoil N1 if
// it were read as a 32-bit word.
void StageRecord(u16 n1, u16 n2) {
  Put32(game::kHeapWord, kRecord);
  PutRecord(kRecord, {U32(0, kBlock)});
  PutRecord(kBlock, {U16(0, n1), U16(2, 0x7777), U16(4, n2)});
}

TEST(StageArrays, TheArraysLieBackToBackClearedAndLinkedWithTheMountBlocksLeftAlone) {
  struct Case {
    u16 n1, n2;
  };
  for (const Case& k : std::vector<Case>{{0, 0}, {3, 0}, {2, 3}, {0, 2}}) {
    SCOPED_TRACE(testing::Message() << "N1 " << k.n1 << ", N2 " << k.n2);
    GuestTable table;
    AddGameRow(table, game::kArrays);
    AddGameRow(table, game::kZeroWords);
    table.Register();
    StageRecord(k.n1, k.n2);
    // Four arrays of 384-byte objects follow each other with N1, N2, N1 and N2 entries, then N2
    // mount blocks of 1920 bytes. With N1 2 and N2 3 the offsets are 0, 768, 1920 and 2688, the
    // mounts start at 3840 and the end is 9600.
    const u32 first = kHeap, second = kHeap + 384 * k.n1, comp1 = kHeap + 384 * (k.n1 + k.n2);
    const u32 comp2 = kHeap + 384 * (2 * k.n1 + k.n2), mounts = kHeap + 768 * (k.n1 + k.n2);
    const u32 end = mounts + 1920 * k.n2;
    // The poison reaches 64 bytes past both ends of the carved range, so a clear that starts early
    // or runs long shows up. With both counts 0 only these guards remain.
    Poison(kHeap - 64, end - kHeap + 128);
    // Starts at +4 because word 0 is the live pointer to the block.
    Poison(kRecord + 4, 0x80);
    MemorySnapshot snap({{kHeap - 64, end - kHeap + 128}, {kRecord, 0x84}, {kBlock, 16}, {0x00440600, 0x400}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kHeap});
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kArrays, Returns::kWord).Word()), end);
    EXPECT_EQ(Get32(kRecord + 44), first);
    EXPECT_EQ(Get32(kRecord + 52), second);
    EXPECT_EQ(Get32(kRecord + 60), comp1);
    EXPECT_EQ(Get32(kRecord + 68), comp2);
    EXPECT_EQ(Get32(game::kMountTable), mounts);
    // Every array byte is zero but the first objects' companion links.
    for (u32 a = kHeap; a < mounts; a += 4) {
      // Only objects of the first array carry a link, at +248. The division drops the offset
      // inside the object: at 632 bytes, 632 / 384 * 384 is 384, so object 1 must point to comp1 +
      // 384.
      const bool link = a < second && (a - first) % 384 == 248;
      const u32 want = link ? comp1 + (a - first) / 384 * 384 : 0;
      ASSERT_EQ(Get32(a), want) << std::hex << "at 0x" << a;
    }
    for (u32 a = mounts; a < end; ++a) ASSERT_EQ(Get8(a), 0xCD) << std::hex << "mount block byte 0x" << a;
    EXPECT_EQ(snap.ChangesOutside({{kHeap, mounts - kHeap}, {kRecord + 44, 4}, {kRecord + 52, 4}, {kRecord + 60, 4},
                                   {kRecord + 68, 4}, {game::kMountTable, 4}}),
              "");
  }
}

TEST(StageArrays, EachClearReadsTheRecordAndItsCountAgain) {
  GuestTable table;
  AddGameRow(table, game::kArrays);
  table.Register();
  StandIns stand_ins;
  // The first clear changes N1 and N2 in the block: the later clears see the new counts; the
  // layout, the companion links and the result keep the ones read first.
  stand_ins.Add(game::kZeroWords, StandIns::Script({[](Context&) {
                                                      // N1 goes from 2 to 5 and N2 from 3 to 1 while the
                                                      // first clear runs, so a count kept from before
                                                      // gives a different size in each later clear.
                                                      PutRecord(kBlock, {U16(0, 5), U16(4, 1)});
                                                    },
                                                    {},
                                                    {},
                                                    {}}));
  StageRecord(2, 3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kHeap});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kArrays, Returns::kWord).Word()), kHeap + 768 * 5 + 1920 * 3);
  const auto& calls = stand_ins.Calls(game::kZeroWords);
  ASSERT_EQ(calls.size(), 4u);
  // Sizes are in words, 96 to an object. The addresses come from the first counts: 5 is 2 + 3 and
  // 7 is 2 * 2 + 3. The sizes after the first clear come from the new ones, so the 5 in 96 * 5 is
  // the new N1. The companions of the first array are cleared before the second array.
  const std::vector<std::pair<u64, u64>> want = {{kHeap, 96 * 2},
                                                 {kHeap + 384 * 5, 96 * 5},
                                                 {kHeap + 384 * 2, 96 * 1},
                                                 {kHeap + 384 * 7, 96 * 1}};
  for (size_t n = 0; n < 4; ++n) {
    EXPECT_EQ(calls[n].Arg(0), want[n].first) << "clear " << n;
    EXPECT_EQ(calls[n].Arg(1), want[n].second) << "clear " << n;
    EXPECT_EQ(calls[n].Ra(), game::kArrays + 16 + 8 * n) << "clear " << n;
  }
  for (u32 i = 0; i < 2; ++i) EXPECT_EQ(Get32(kHeap + 384 * i + 248), kHeap + 384 * 5 + 384 * i) << "link " << i;
}

// A 16-byte copy with both addresses rounded down to 16, as the quadword copies do.
void QuadCopy(Context& c) {
  const u32 d = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, s = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  const auto q = Get128(s);
  Put128(d, q.first, q.second);
}

TEST(StageObjectSetUp, TheObjectTakesItsEntryVectorsFlagsAndMatrixCall) {
  struct Case {
    u16 entry_flags, flag_word, model_flags;
    u16 want_flag_word;
    bool header;
  };
  // The rows with entry flag 0x10 also have model flag bit 0, and they expect bits 0 and 1 added
  // to the flag word with the rest kept: 0x8000 becomes 0x8003 and 0x0002 becomes 0x0003. 0x00EF
  // holds the whole low byte except 0x10, so its neighbours must not count.
  const std::vector<Case> cases = {
      {0x0000, 0x8000, 0x0000, 0x8000, false},
      {0x0010, 0x8000, 0x0001, 0x8003, true},
      {0x00EF, 0x0004, 0x0002, 0x0004, false},
      {0x0030, 0x0002, 0xFFFF, 0x0003, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "entry flags 0x" << k.entry_flags << ", model flags 0x"
                                    << k.model_flags);
    GuestTable table;
    AddGameRow(table, game::kObjectSetUp);
    table.Register();
    StandIns stand_ins;
    // Both copies really move the data, because the later steps and checks read the vectors from
    // the object.
    stand_ins.Add(game::kQuadCopyA, QuadCopy);
    stand_ins.Add(game::kCopyQuadword, QuadCopy);
    stand_ins.Add(game::kObjectMatrix);
    // Keeps the object's bytes as they are at the call, so the order of the stores before it can
    // be checked, not just the final state.
    stand_ins.Capture(game::kObjectMatrix, {StandIns::AtRegister(lifted::kA0, 384)});
    constexpr u32 obj = 0x01C20000, entry = 0x01C20200, header = 0x01C20400;
    Poison(obj, 384);
    Poison(header, 1024);
    std::vector<u8> vectors(48);
    // Distinct bytes from 0x10 to 0x3F show which vector and which word each copied byte came
    // from.
    for (size_t n = 0; n < 48; ++n) vectors[n] = static_cast<u8>(0x10 + n);
    PutRecord(entry, {Bytes(0, vectors), U16(56, k.entry_flags), U8(60, 7), U32(104, 0x80001234)});
    PutRecord(obj, {U16(2, k.flag_word), U32(164, header), U16(168, k.model_flags), U16(272, 0xBEEF)});
    MemorySnapshot snap({{obj, 384}, {entry, 128}, {header, 1024}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {obj, entry});
    const GuestResult r = CallGuest(ctx, game::kObjectSetUp, Returns::kWordPair);
    EXPECT_EQ(static_cast<u32>(r.v0), k.header ? header : 0u);
    // The entry's word at +104 has its top bit set, so the 64-bit register must show it
    // sign-extended.
    EXPECT_EQ(r.v1, 0xFFFFFFFF80001234ull);
    // An assertion rather than an expectation, since the indexing below needs these calls to
    // exist.
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{0x0028A7E8, 0x0028A7E8, 0x00276440, 0x00111528}));
    const auto& copies_a = stand_ins.Calls(game::kQuadCopyA);
    EXPECT_EQ(copies_a[0].Arg(0), obj + 16);
    EXPECT_EQ(copies_a[0].Arg(1), entry);
    EXPECT_EQ(copies_a[1].Arg(0), obj + 32);
    EXPECT_EQ(copies_a[1].Arg(1), entry + 16);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), obj + 48);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), entry + 32);
    const RecordedCall& m = stand_ins.Calls(game::kObjectMatrix)[0];
    EXPECT_EQ((std::vector<u64>{m.Arg(0), m.Arg(1), m.Arg(2), m.Arg(3)}),
              (std::vector<u64>{obj, obj + 16, obj + 32, obj + 48}));
    // At the matrix call the scale's fourth word is already 1.0 and the old one kept at +208.
    const std::vector<u8>& seen = m.windows[0];
    EXPECT_EQ((std::vector<u8>(seen.begin() + 60, seen.begin() + 64)), (std::vector<u8>{0, 0, 0x80, 0x3F}));
    // These are the entry's bytes 44 to 47, so the old word must be saved after the copy and
    // before 1.0 overwrites it.
    EXPECT_EQ((std::vector<u8>(seen.begin() + 208, seen.begin() + 212)), (std::vector<u8>{0x3C, 0x3D, 0x3E, 0x3F}));
    // The object afterwards.
    EXPECT_EQ(GetBytes(obj + 16, 44), std::vector<u8>(vectors.begin(), vectors.begin() + 44));
    // The comparison above stops at 44 bytes because this last word no longer matches the entry.
    EXPECT_EQ(Get32(obj + 60), 0x3F800000u);
    EXPECT_EQ(Get32(obj + 208), 0x3F3E3D3Cu);
    EXPECT_EQ(Get32(obj + 188), entry);
    EXPECT_EQ(Get16(obj + 170), k.entry_flags);
    EXPECT_EQ(Get16(obj + 2), k.want_flag_word);
    EXPECT_EQ(Get16(obj + 272), 0u);
    EXPECT_EQ(Get32(obj + 308), 0x80001234u);
    // The change list below allows this byte in every case, so only this check catches a clear in
    // the rows that expect no header.
    EXPECT_EQ(Get8(header + 753), k.header ? 0 : 0xCD);
    EXPECT_EQ(snap.ChangesOutside({{obj + 2, 2}, {obj + 16, 48}, {obj + 170, 2}, {obj + 188, 4}, {obj + 208, 4},
                                   {obj + 272, 2}, {obj + 308, 4}, {header + 753, 1}}),
              "");
  }
}

}  // namespace
