// Tests of the menu record store (generated/guest/lifted_012/001f13b8.cpp): the fifteen kinds
// through a fixture kind table of the entry blocks in code order, each record checked byte for
// byte in both records of its scratch pair and at its offset in the current menu data set on
// poisoned memory; the coupled kinds by their byte 128; the kinds that store nothing; table words
// that lead to the routine's other entries, to unknown ones and out of it; the charges and the
// budget stopped at every unit. The field cut stands in doing the routine's work, and runs
// for real in the chain tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_012/field_cut_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRecordsStart = 0x8450, kRecordsEnd = 0x8DE0;
constexpr u32 kFrame = kTestSp - 64;

// One kind's entry block as the blocks' table gives it: its address, its scratch pair, the
// record size, its offset in the set and the return address of its first cut.
struct Kind {
  u32 block;
  u32 scratch;
  u32 size;
  u32 offset;
  u32 first_return;
};
const Kind kKinds[15] = {
    {0x001F13F8, 0x004219A0, 160, 0x8450, 0x001F1578}, {0x001F1644, 0x00421AE0, 176, 0x84F0, 0x001F1654},
    {0x001F18C8, 0x00421C40, 192, 0x85A0, 0x001F18D8}, {0x001F1B14, 0x00421DC0, 208, 0x8660, 0x001F1B24},
    {0x001F1D98, 0x00421F60, 144, 0x8730, 0x001F1DA8}, {0x001F201C, 0x00422080, 208, 0x87C0, 0x001F202C},
    {0x001F22A0, 0x00422220, 144, 0x8890, 0x001F22B0}, {0x001F2524, 0x00422340, 144, 0x8920, 0x001F2534},
    {0x001F27A8, 0x00422460, 144, 0x89B0, 0x001F27B8}, {0x001F2A2C, 0x00422580, 144, 0x8A40, 0x001F2A3C},
    {0x001F2CB0, 0x004226A0, 160, 0x8AD0, 0x001F2CC0}, {0x001F3150, 0x004227E0, 160, 0x8B70, 0x001F3160},
    {0x001F35F0, 0x00422920, 144, 0x8C10, 0x001F3600}, {0x001F3890, 0x00422A40, 176, 0x8CA0, 0x001F38A0},
    {0x001F3B20, 0x00422BA0, 144, 0x8D50, 0x001F3B30},
};
constexpr u32 kCoupleA = 10, kCoupleB = 11;  // the kinds of 0x1f2cb0 and 0x1f3150

void LayKindTable() {
  PutJumpTable(game::kKindTable4356D0,
               {kKinds[0].block, kKinds[1].block, kKinds[2].block, kKinds[3].block, kKinds[4].block, kKinds[5].block,
                kKinds[6].block, kKinds[7].block, kKinds[8].block, kKinds[9].block, kKinds[10].block, kKinds[11].block,
                kKinds[12].block, kKinds[13].block, kKinds[14].block});
}

// A source record of 208 bytes at the heap's next block + misalign: a byte pattern without blanks,
// the text "MACHINE-A" at +0 and "GUN" at +41, each followed by blanks, and byte 128.
u32 LaySource(FixtureHeap& heap, u32 misalign, u8 flag = 0) {
  const u32 source = heap.Alloc(224) + misalign;
  for (u32 i = 0; i < 208; ++i) Put8(source + i, static_cast<u8>(0x40 + i % 0x3F));
  PutBytes(source + 0, {'M', 'A', 'C', 'H', 'I', 'N', 'E', '-', 'A', ' ', ' ', ' '});
  PutBytes(source + 41, {'G', 'U', 'N', ' ', ' ', 'X'});
  Put8(source + 128, flag);
  return source;
}

// The first size bytes of the source with both fields cut once (bytes 9 and 44 become 0), or
// twice (bytes 10 and 45 as well).
std::vector<u8> Cut(const std::vector<u8>& source, u32 size, bool twice = false) {
  std::vector<u8> bytes(source.begin(), source.begin() + size);
  bytes[9] = 0;
  bytes[44] = 0;
  if (twice) {
    bytes[10] = 0;
    bytes[45] = 0;
  }
  return bytes;
}

class RecordStore : public ::testing::Test {
 protected:
  void SetUp() override {
    LayKindTable();
    Put32(game::kDataWord, game::kMenuDataBlock0);
    s_.Add(game::kCut, CutLikeTheInterface);
  }
  // The pairs and both sets' records, poisoned, with a margin.
  static void PoisonAll() {
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    Poison(game::kMenuDataBlock0 + kRecordsStart - 0x20, kRecordsEnd - kRecordsStart + 0x40);
    Poison(game::kMenuDataBlock1 + kRecordsStart - 0x20, kRecordsEnd - kRecordsStart + 0x40);
  }
  static MemorySnapshot Watch(u32 source) {
    return MemorySnapshot({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40},
                           {game::kMenuDataBlock0 + kRecordsStart - 0x20, kRecordsEnd - kRecordsStart + 0x40},
                           {game::kMenuDataBlock1 + kRecordsStart - 0x20, kRecordsEnd - kRecordsStart + 0x40},
                           {source - 16, 240},
                           {game::kDataWord, 4},
                           {kTestStackLow, kTestStackTop - kTestStackLow}});
  }
  Rows rows_{{game::kMenuRecordStore}};
  StandIns s_;
  FixtureHeap heap_;
};

// The four frame doublewords: s0, s1, s2 and ra at +0, +16, +32 and +48.
void ExpectFrameSaves() {
  EXPECT_EQ(Get64(kFrame + 0), Canary(lifted::kS0));
  EXPECT_EQ(Get64(kFrame + 16), Canary(lifted::kS1));
  EXPECT_EQ(Get64(kFrame + 32), Canary(lifted::kS2));
  EXPECT_EQ(Get64(kFrame + 48), static_cast<u64>(kReturnSentinel));
}
const std::initializer_list<std::pair<u32, u32>> kFrameSaves = {
    {kFrame + 0, 8}, {kFrame + 16, 8}, {kFrame + 32, 8}, {kFrame + 48, 8}};

TEST_F(RecordStore, EachKindFillsItsPairAndItsPlaceInTheSetWithTheCutRecord) {
  struct Case {
    u32 misalign;  // of the source
    u32 base;      // the set's base word
  };
  for (const Case t : {Case{0, game::kMenuDataBlock0}, Case{1, game::kMenuDataBlock0}, Case{5, game::kMenuDataBlock1},
                       Case{0, game::kMenuDataBlock1 + 3}}) {
    for (u32 k = 0; k < 15; ++k) {
      SCOPED_TRACE("kind " + std::to_string(k) + ", source misaligned by " + std::to_string(t.misalign) +
                   ", base " + std::to_string(t.base));
      const Kind& kind = kKinds[k];
      const u32 t_record = kind.scratch + kind.size;
      const u32 place = t.base + kind.offset;
      PoisonAll();
      Put32(game::kDataWord, t.base);
      const u32 source = LaySource(heap_, t.misalign);
      const std::vector<u8> source_bytes = GetBytes(source, 208);
      // At the first cut both records of the pair hold the uncut record, and the set nothing yet.
      s_.Capture(game::kCut, {StandIns::At(kind.scratch, 2 * kind.size), StandIns::At(place, kind.size)});
      const MemorySnapshot memory = Watch(source);
      const size_t mark = s_.Calls(game::kCut).size();
      Call(game::kMenuRecordStore, {k, source});

      const std::vector<u8> stored = Cut(source_bytes, kind.size);
      EXPECT_EQ(GetBytes(kind.scratch, kind.size), stored);
      EXPECT_EQ(GetBytes(t_record, kind.size), stored);
      EXPECT_EQ(GetBytes(place, kind.size), stored);
      std::string outside = memory.ChangesOutside(
          {{kind.scratch, 2 * kind.size}, {place, kind.size}, {kFrame + 0, 8}, {kFrame + 16, 8}, {kFrame + 32, 8},
           {kFrame + 48, 8}});
      EXPECT_EQ(outside, "");
      ExpectFrameSaves();

      const auto& cuts = s_.Calls(game::kCut);
      ASSERT_EQ(cuts.size(), mark + 4);
      const u32 fields[4] = {kind.scratch, kind.scratch + 41, t_record, t_record + 41};
      for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(cuts[mark + n].Arg(0), fields[n]) << n;
        EXPECT_EQ(cuts[mark + n].Ra(), kind.first_return + 8 * n) << n;
        EXPECT_EQ(cuts[mark + n].Sp(), kFrame) << n;
      }
      std::vector<u8> both(source_bytes.begin(), source_bytes.begin() + kind.size);
      both.insert(both.end(), source_bytes.begin(), source_bytes.begin() + kind.size);
      ASSERT_EQ(cuts[mark].windows.size(), 2u);
      EXPECT_EQ(cuts[mark].windows[0], both);
      EXPECT_EQ(cuts[mark].windows[1], std::vector<u8>(kind.size, 0xCD));
    }
  }
}

TEST_F(RecordStore, TheSetsBaseIsReadAfterTheCuts) {
  // The last cut moves the base word from set 0 to set 1: the record reaches set 1 only.
  for (const u32 k : {0u, 4u, 14u}) {
    SCOPED_TRACE("kind " + std::to_string(k));
    PoisonAll();
    Put32(game::kDataWord, game::kMenuDataBlock0);
    s_.Add(game::kCut, StandIns::Script({CutLikeTheInterface, CutLikeTheInterface, CutLikeTheInterface,
                                   [](lifted::Context& c) {
                                     CutLikeTheInterface(c);
                                     Put32(game::kDataWord, game::kMenuDataBlock1);
                                   }}));
    const u32 source = LaySource(heap_, 0);
    const std::vector<u8> source_bytes = GetBytes(source, 208);
    Call(game::kMenuRecordStore, {k, source});
    EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + kKinds[k].offset, kKinds[k].size), Cut(source_bytes, kKinds[k].size));
    EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kKinds[k].offset, kKinds[k].size),
              std::vector<u8>(kKinds[k].size, 0xCD));
  }
}

TEST_F(RecordStore, ACoupledKindWhoseByte128IsOneReachesBothPairsAndBothPlaces) {
  struct Case {
    u32 kind;
    u32 other;  // the other kind of the couple
    u8 flag;
    u32 misalign;
  };
  for (const Case& t : {Case{kCoupleA, kCoupleB, 1, 0}, Case{kCoupleA, kCoupleB, 1, 3}, Case{kCoupleB, kCoupleA, 1, 0},
                        Case{kCoupleB, kCoupleA, 1, 6}, Case{kCoupleA, kCoupleB, 0, 0}, Case{kCoupleA, kCoupleB, 2, 1},
                        Case{kCoupleB, kCoupleA, 0, 0}, Case{kCoupleB, kCoupleA, 0xFF, 0}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind) + ", byte 128 = " + std::to_string(t.flag) + ", misaligned by " +
                 std::to_string(t.misalign));
    const Kind& own = kKinds[t.kind];
    const Kind& other = kKinds[t.other];
    PoisonAll();
    const u32 source = LaySource(heap_, t.misalign, t.flag);
    const std::vector<u8> source_bytes = GetBytes(source, 208);
    const MemorySnapshot memory = Watch(source);
    const size_t mark = s_.Calls(game::kCut).size();
    Call(game::kMenuRecordStore, {t.kind, source});

    const std::vector<u8> once = Cut(source_bytes, 160);
    EXPECT_EQ(GetBytes(own.scratch, 160), once);
    EXPECT_EQ(GetBytes(own.scratch + 160, 160), once);
    EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + own.offset, 160), once);
    ExpectFrameSaves();
    const auto& cuts = s_.Calls(game::kCut);
    if (t.flag == 1) {
      // The continuation cuts the cut record again: its fields lose their next blank too.
      const std::vector<u8> twice = Cut(source_bytes, 160, true);
      EXPECT_EQ(GetBytes(other.scratch, 160), twice);
      EXPECT_EQ(GetBytes(other.scratch + 160, 160), twice);
      EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + other.offset, 160), twice);
      EXPECT_EQ(memory.ChangesOutside({{own.scratch, 320},
                                       {other.scratch, 320},
                                       {game::kMenuDataBlock0 + own.offset, 160},
                                       {game::kMenuDataBlock0 + other.offset, 160},
                                       {kFrame + 0, 8},
                                       {kFrame + 16, 8},
                                       {kFrame + 32, 8},
                                       {kFrame + 48, 8}}),
                "");
      ASSERT_EQ(cuts.size(), mark + 8);
      const u32 continuation = t.kind == kCoupleA ? 0x001F2F08 : 0x001F33A8;
      const u32 second = other.scratch + 160;
      const u32 fields[4] = {other.scratch, other.scratch + 41, second, second + 41};
      for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(cuts[mark + 4 + n].Arg(0), fields[n]) << n;
        EXPECT_EQ(cuts[mark + 4 + n].Ra(), continuation + 16 + 8 * n) << n;
      }
    } else {
      EXPECT_EQ(memory.ChangesOutside({{own.scratch, 320}, {game::kMenuDataBlock0 + own.offset, 160}, {kFrame + 0, 8},
                                       {kFrame + 16, 8}, {kFrame + 32, 8}, {kFrame + 48, 8}}),
                "");
      EXPECT_EQ(cuts.size(), mark + 4);
    }
  }
}

TEST_F(RecordStore, OnlyTheLowestByteOfTheKindCountsAndKindsOutsideTheTableStoreNothing) {
  struct Case {
    u64 a0;
    int kind;  // -1: none
  };
  for (const Case& t : {Case{0x100, 0}, Case{~u64{0xFF} | 3, 3}, Case{Arg32(0x7FFFFF0E), 14}, Case{15, -1},
                        Case{127, -1}, Case{128, -1}, Case{255, -1}, Case{Arg32(0xFFFFFFFF), -1},
                        Case{0x1234567890ABCD10ull, -1}}) {
    SCOPED_TRACE("a0 " + std::to_string(t.a0));
    PoisonAll();
    const u32 source = LaySource(heap_, 0);
    const std::vector<u8> source_bytes = GetBytes(source, 208);
    const MemorySnapshot memory = Watch(source);
    const size_t mark = s_.Calls(game::kCut).size();
    Call(game::kMenuRecordStore, {t.a0, source});
    if (t.kind >= 0) {
      const Kind& kind = kKinds[t.kind];
      EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kind.offset, kind.size), Cut(source_bytes, kind.size));
      EXPECT_EQ(s_.Calls(game::kCut).size(), mark + 4);
    } else {
      EXPECT_EQ(memory.ChangesOutside(kFrameSaves), "");
      ExpectFrameSaves();
      EXPECT_EQ(s_.Calls(game::kCut).size(), mark);
    }
  }
}

TEST_F(RecordStore, TableWordsThatNameTheRoutinesOtherEntries) {
  s_.Add(game::kVariant, StandIns::ReturnsPair(5, 6));
  struct Case {
    const char* what;
    u32 word;
    int stores;  // the kind whose record is stored, -1 none
  };
  for (const Case& t : {Case{"the kind jump's delay slot runs the first block", 0x001F13F4, 0},
                        Case{"the reload of ra ending the first block, then the second block", 0x001F1640, 1},
                        Case{"the no-operation ending the second block, then the third", 0x001F18C4, 2},
                        Case{"the no-operation ending a store tail block, then a coupled block", 0x001F2CAC, 10},
                        Case{"the reload ending a continuation, then the coupled block after it", 0x001F314C, 11},
                        Case{"the reload ending the second continuation, then 0x1f35f0", 0x001F35EC, 12},
                        Case{"the reload ending 0x1f3890's block, then the last block", 0x001F3B1C, 14},
                        Case{"the epilogue's first instruction", 0x001F3DB0, -1},
                        Case{"the epilogue's return", 0x001F3DC0, -1}}) {
    SCOPED_TRACE(t.what);
    Put32(game::kKindTable4356D0 + 4 * 7, t.word);
    PoisonAll();
    const u32 source = LaySource(heap_, 1);
    const std::vector<u8> source_bytes = GetBytes(source, 208);
    const MemorySnapshot memory = Watch(source);
    Call(game::kMenuRecordStore, {7, source});
    ExpectFrameSaves();
    if (t.stores < 0) {
      EXPECT_EQ(memory.ChangesOutside(kFrameSaves), "");
      continue;
    }
    const Kind& kind = kKinds[t.stores];
    EXPECT_EQ(GetBytes(kind.scratch, kind.size), Cut(source_bytes, kind.size));
    EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kind.offset, kind.size), Cut(source_bytes, kind.size));
    EXPECT_EQ(memory.ChangesOutside({{kind.scratch, 2 * kind.size}, {game::kMenuDataBlock0 + kind.offset, kind.size},
                                     {kFrame + 0, 8}, {kFrame + 16, 8}, {kFrame + 32, 8}, {kFrame + 48, 8}}),
              "");
  }
  {
    SCOPED_TRACE("the return's delay slot: sp given back, then on at 0x1f3dc8");
    Put32(game::kKindTable4356D0 + 4 * 7, 0x001F3DC4);
    const CallResult r = Call(game::kMenuRecordStore, {7, LaySource(heap_, 0)}, Returns::kWordPair);
    ASSERT_EQ(s_.Calls(game::kVariant).size(), 1u);
    const RecordedCall& call = s_.Calls(game::kVariant)[0];
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(call.gpr[lifted::kS0], Canary(lifted::kS0));
    EXPECT_EQ(r.v0, 5u);
    EXPECT_EQ(r.v1, 6u);
  }
}

TEST_F(RecordStore, AWordNamingTheStoreTailStoresSixteenBytesFromS0AtA0) {
  // a0 holds the jump's target, 0x1f386c itself; s0 the caller's.
  Put32(game::kKindTable4356D0 + 4 * 2, 0x001F386C);
  const u32 from = heap_.Alloc(32) + 3;
  for (u32 i = 0; i < 16; ++i) Put8(from + i, static_cast<u8>(0xA0 + i));
  Poison(0x001F3860, 0x30);
  const MemorySnapshot memory({{0x001F3860, 0x30}, {game::kPairs, game::kUpdateWords - game::kPairs}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {2, LaySource(heap_, 0)});
  const u64 s0 = Arg32(from);
  ctx.gpr[lifted::kS0] = s0;
  CallGuest(ctx, game::kMenuRecordStore);
  EXPECT_EQ(GetBytes(0x001F386C, 16), GetBytes(from, 16));
  EXPECT_EQ(memory.ChangesOutside({{0x001F386C, 16}}), "");
  EXPECT_EQ(ctx.gpr[lifted::kS0], s0);
}

TEST_F(RecordStore, WordsOutsideTheRoutineAreAJumpThereWithTheFrameStillAllocated) {
  constexpr u32 kElsewhere = 0x00200000;
  constexpr u32 kOddTarget = 0x001F1646;  // not an instruction: outside every entry
  s_.Add(kElsewhere, StandIns::Returns(9));
  s_.Add(kOddTarget, StandIns::Returns(10));
  for (const u32 word : {kElsewhere, kOddTarget}) {
    SCOPED_TRACE(std::to_string(word));
    Put32(game::kKindTable4356D0 + 4 * 5, word);
    lifted::Context ctx = NewGuestContext();
    const u32 source = LaySource(heap_, 0);
    SetArgs(ctx, {5, source});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kMenuRecordStore, Returns::kNothing, &slips);
    ASSERT_EQ(s_.Calls(word).size(), 1u);
    const RecordedCall& call = s_.Calls(word)[0];
    EXPECT_EQ(call.Sp(), kFrame);
    EXPECT_EQ(call.Arg(0), word);
    EXPECT_EQ(call.Arg(1), source);
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    // The guest's own way out: back to the caller with sp 64 lower.
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), kFrame);
    EXPECT_FALSE(slips.empty());
  }
}

TEST_F(RecordStore, WordsNamingAContinuationOrTheInsideOfABlockStopTheRunNamingThem) {
  for (const u32 word : {0x001F2F08u, 0x001F33A8u, 0x001F2F04u, 0x001F33A4u, 0x001F388Cu, 0x001F1578u, 0x001F13FCu,
                         0x001F3870u, 0x001F3DACu}) {
    SCOPED_TRACE(std::to_string(word));
    Put32(game::kKindTable4356D0, word);
    PoisonAll();
    const u32 source = LaySource(heap_, 0);
    const MemorySnapshot memory = Watch(source);
    try {
      Call(game::kMenuRecordStore, {0, source});
      ADD_FAILURE() << "the run went on";
    } catch (const zo2zori::Unimplemented& e) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", word);
      EXPECT_NE(e.text.find(hex), std::string::npos) << e.text;
      EXPECT_NE(e.text.find("0x001F13B8"), std::string::npos) << e.text;
    }
    EXPECT_EQ(memory.ChangesOutside(kFrameSaves), "");
  }
}

TEST_F(RecordStore, TheJumpReadsItsTargetAfterTheHandOverAtTheJump) {
  // A hand-over at the jump (0x1f13f0, the 14th unit, the first the budget of 13 does not cover)
  // that changes a0 sends kind 0 to the block of kind 14.
  lifted::Context ctx = NewGuestContext();
  const u32 source = LaySource(heap_, 0);
  const std::vector<u8> source_bytes = GetBytes(source, 208);
  SetArgs(ctx, {0, source});
  PoisonAll();
  {
    LoopHeads recorder(ctx);
    recorder.Refill(kTestBudget).At(1, [](lifted::Context& c) { c.gpr[lifted::kA0] = kKinds[14].block; });
    ctx.budget = 13;
    CallGuest(ctx, game::kMenuRecordStore);
    ASSERT_FALSE(recorder.Heads().empty());
    EXPECT_EQ(recorder.Heads()[0], 0x001F13F0u);
  }
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kKinds[14].offset, 144), Cut(source_bytes, 144));
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kKinds[0].offset, 160), std::vector<u8>(160, 0xCD));
}

// The units of one call, as the slice's opening comment counts them.
std::vector<u32> Repeat(u32 pc, size_t n) { return std::vector<u32>(n, pc); }
void Append(std::vector<u32>& to, const std::vector<u32>& more) { to.insert(to.end(), more.begin(), more.end()); }
std::vector<u32> Range(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 pc = from; pc < to; pc += 4) out.push_back(pc);
  return out;
}

// A word naming one of the entry's own instructions goes on there with the registers the jump
// left: a0 the word, v0 the table, v1 the address of the kind's word (kind 7 here). heads: the
// units after the entry's 14, as far as given.
TEST_F(RecordStore, WordsNamingTheEntrysInstructionsGoOnThereWithTheJumpsRegisters) {
  constexpr u32 kWordAt = game::kKindTable4356D0 + 4 * 7;
  // The table loads that follow: v1 shifted left by 2 and added to v0, or only added.
  constexpr u32 kShiftedWord = game::kKindTable4356D0 + (kWordAt << 2), kAddedWord = game::kKindTable4356D0 + kWordAt;
  constexpr u32 kViaShifted = 0x00200000, kViaAdded = 0x00200100;
  s_.Add(kViaShifted);
  s_.Add(kViaAdded);
  const std::vector<u32> epilogue = Range(0x001F3DB0, 0x001F3DC4);
  struct Case {
    u32 word;
    int stores;      // the kind whose record is stored, -1 none
    u32 sp;          // sp on the way back
    u32 jumps_to;    // the routine the run ends in, 0 none
    bool loops;      // jumps to itself for ever
    std::vector<u32> heads;
  };
  auto then = [](std::vector<u32> a, const std::vector<u32>& b) {
    Append(a, b);
    return a;
  };
  const Case cases[] = {
      // A second frame: the kind byte of 0x1f13b8 << 24 is -72, out of range.
      {0x001F13B8, -1, kFrame, 0, false, then(Range(0x001F13B8, 0x001F13D8), epilogue)},
      // A second frame, and the kind byte of the word 0x001f13bc is 0.
      {0x001F13BC, 0, kFrame, 0, false, {}},
      {0x001F13C0, 0, kTestSp, 0, false, {}},
      // v1 holds an address: out of range.
      {0x001F13C4, -1, kTestSp, 0, false, then(Range(0x001F13C4, 0x001F13D8), epilogue)},
      {0x001F13CC, -1, kTestSp, 0, false, then(Range(0x001F13CC, 0x001F13D8), epilogue)},
      // v0 holds the table: the branch falls through to the table load.
      {0x001F13D0, -1, kFrame, kViaShifted, false, then(Range(0x001F13D0, 0x001F13D8), Range(0x001F13DC, 0x001F13F4))},
      {0x001F13D4, -1, kFrame, kViaShifted, false, then({0x001F13D4}, Range(0x001F13DC, 0x001F13F4))},
      {0x001F13D8, -1, kFrame, kViaShifted, false, Range(0x001F13D8, 0x001F13F4)},
      {0x001F13E0, -1, kFrame, kViaShifted, false, Range(0x001F13E0, 0x001F13F4)},
      {0x001F13E4, -1, kFrame, kViaShifted, false, Range(0x001F13E4, 0x001F13F4)},
      {0x001F13E8, -1, kFrame, kViaAdded, false, Range(0x001F13E8, 0x001F13F4)},
      {0x001F13EC, -1, kFrame, 0, true, {0x001F13EC, 0x001F13F0, 0x001F13EC, 0x001F13F0}},
      {0x001F13F0, -1, kFrame, 0, true, {0x001F13F0, 0x001F13F0, 0x001F13F0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.word));
    Put32(kWordAt, t.word);
    Put32(kShiftedWord, kViaShifted);
    Put32(kAddedWord, kViaAdded);
    PoisonAll();
    const u32 source = LaySource(heap_, 0);
    const std::vector<u8> source_bytes = GetBytes(source, 208);
    const MemorySnapshot memory = Watch(source);
    const size_t shifted = s_.Calls(kViaShifted).size(), added = s_.Calls(kViaAdded).size();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {7, source});
    RecordList<u32> heads;
    std::vector<std::string> slips;
    bool aborted = false;
    {
      LoopHeads recorder(ctx);
      recorder.Limit(t.loops ? 100 : LoopHeads::kDefaultLimit);
      try {
        CallGuestChecked(ctx, game::kMenuRecordStore, Returns::kNothing, &slips);
      } catch (const lifted::Abort&) {
        aborted = true;
      }
      heads = recorder.Heads();
    }
    EXPECT_EQ(aborted, t.loops);
    ASSERT_GE(heads.size(), 14 + t.heads.size());
    EXPECT_EQ(std::vector<u32>(heads.begin() + 14, heads.begin() + 14 + static_cast<long>(t.heads.size())), t.heads);
    if (t.loops) continue;
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), t.sp);
    EXPECT_EQ(slips.empty(), t.sp == kTestSp && t.jumps_to == 0);
    EXPECT_EQ(s_.Calls(kViaShifted).size() - shifted, t.jumps_to == kViaShifted ? 1u : 0u);
    EXPECT_EQ(s_.Calls(kViaAdded).size() - added, t.jumps_to == kViaAdded ? 1u : 0u);
    // The saves of the caller's registers, in the frame below the caller's sp and in a second one
    // below it where the word opened one.
    ExpectFrameSaves();
    const u32 inner = t.sp == kFrame && t.jumps_to == 0 ? 8 : 0;
    if (inner != 0) {
      EXPECT_EQ(Get64(kFrame - 64 + 48), static_cast<u64>(kReturnSentinel));
      EXPECT_EQ(Get64(kFrame - 64 + 0), Canary(lifted::kS0));
    }
    const Kind& kind = kKinds[t.stores < 0 ? 0 : t.stores];
    const u32 stored = t.stores < 0 ? 0 : kind.size;
    if (stored != 0) {
      EXPECT_EQ(GetBytes(game::kMenuDataBlock0 + kind.offset, kind.size), Cut(source_bytes, kind.size));
    }
    EXPECT_EQ(memory.ChangesOutside({{kFrame + 0, 8},
                                     {kFrame + 16, 8},
                                     {kFrame + 32, 8},
                                     {kFrame + 48, 8},
                                     {kFrame - 64, inner},
                                     {kFrame - 48, inner},
                                     {kFrame - 32, inner},
                                     {kFrame - 16, inner},
                                     {kind.scratch, 2 * stored},
                                     {game::kMenuDataBlock0 + kind.offset, stored}}),
              "");
  }
}

TEST_F(RecordStore, EveryInstructionOfTheEntryStoreTailAndEpilogueChargesAtItsAddress) {
  // The entry: 0x1f13b8-0x1f13d4 (the branch with its delay slot), 0x1f13dc-0x1f13f0 (the jump
  // with its empty delay slot).
  std::vector<u32> entry = Range(0x001F13B8, 0x001F13D8);
  Append(entry, Range(0x001F13DC, 0x001F13F4));
  struct Case {
    const char* what;
    u64 a0;
    std::vector<u32> block;  // after the entry
  };
  std::vector<u32> first = Repeat(0x001F13F8, 22);  // 160 bytes: 3 copies of 1 + 5, 4 cuts
  Append(first, Range(0x001F3DB4, 0x001F3DC4));
  std::vector<u32> tail = Repeat(0x001F1D98, 21);  // 144 bytes: 2 copies of 1 + 4 + 1, 4 cuts, 1 + 4
  Append(tail, Range(0x001F386C, 0x001F388C));
  Append(tail, Range(0x001F3DB0, 0x001F3DC4));
  std::vector<u32> couple = Repeat(0x001F2CB0, 23);  // 160 bytes and the test of byte 128
  Append(couple, Range(0x001F3DB4, 0x001F3DC4));
  for (const Case& t : {Case{"kind 0", 0, first}, Case{"kind 4", 4, tail}, Case{"kind 10", 10, couple}}) {
    SCOPED_TRACE(t.what);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {t.a0, LaySource(heap_, 0)});
    RecordList<u32> heads;
    {
      LoopHeads recorder(ctx);
      CallGuest(ctx, game::kMenuRecordStore);
      heads = recorder.Heads();
    }
    std::vector<u32> expected = entry;
    Append(expected, t.block);
    EXPECT_EQ(heads, expected);
  }
  {
    SCOPED_TRACE("a kind out of range: the branch to the epilogue");
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {15, 0});
    LoopHeads recorder(ctx);
    CallGuest(ctx, game::kMenuRecordStore);
    std::vector<u32> expected = Range(0x001F13B8, 0x001F13D8);
    Append(expected, Range(0x001F3DB0, 0x001F3DC4));
    EXPECT_EQ(recorder.Heads(), expected);
  }
}

// What a call left: the pairs' and the set's bytes, the cuts with their a0, ra and sp, and the
// registers the caller reads back.
std::string Left(const lifted::Context& ctx, const StandIns& s, size_t mark) {
  std::string out;
  for (const unsigned r : {lifted::kS0, lifted::kS1, lifted::kS2, lifted::kSp, lifted::kRa}) {
    out += std::to_string(ctx.gpr[r]) + " ";
  }
  u64 hash = 1469598103934665603ull;
  for (u8 b : GetBytes(game::kPairs, game::kUpdateWords - game::kPairs)) hash = (hash ^ b) * 1099511628211ull;
  for (u8 b : GetBytes(game::kMenuDataBlock0 + kRecordsStart, kRecordsEnd - kRecordsStart))
    hash = (hash ^ b) * 1099511628211ull;
  out += std::to_string(hash);
  const auto& cuts = s.Calls(game::kCut);
  for (size_t i = mark; i < cuts.size(); ++i) {
    out += " " + std::to_string(cuts[i].Arg(0)) + "," + std::to_string(cuts[i].Ra()) + "," +
           std::to_string(cuts[i].Sp());
  }
  return out;
}

TEST_F(RecordStore, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  struct Case {
    u32 kind;
    u32 misalign;
    u8 flag;
    u32 word = 0;  // the kind's table word, when not its block
  };
  std::vector<Case> cases;
  for (u32 k = 0; k < 15; ++k) cases.push_back({k, k % 3 == 0 ? 0u : k % 7 + 1, 0});
  cases.push_back({kCoupleA, 0, 1});
  cases.push_back({kCoupleB, 5, 1});
  // The entry entered again: as kind 0, and at the saves on to the branch to the epilogue.
  cases.push_back({7, 2, 0, 0x001F13C0});
  cases.push_back({7, 0, 0, 0x001F13C4});
  for (const Case& t : cases) {
    SCOPED_TRACE("kind " + std::to_string(t.kind) + ", misaligned by " + std::to_string(t.misalign) +
                 ", byte 128 = " + std::to_string(t.flag) + ", word " + std::to_string(t.word));
    LayKindTable();
    if (t.word != 0) Put32(game::kKindTable4356D0 + 4 * t.kind, t.word);
    BudgetSweep(
        [&](lifted::Context& ctx) {
          PoisonAll();
          heap_ = FixtureHeap();
          SetArgs(ctx, {t.kind, LaySource(heap_, t.misalign, t.flag)});
          const size_t mark = s_.Calls(game::kCut).size();
          CallGuest(ctx, game::kMenuRecordStore);
          return Left(ctx, s_, mark);
        },
        game::kMenuRecordStore, game::kVariant);
  }
}

// The chains with the real field cut (lifted_012/001f7f70.cpp).
class RecordStoreChain : public ::testing::Test {
 protected:
  void SetUp() override {
    LayKindTable();
    Put32(game::kDataWord, game::kMenuDataBlock1);
  }
  Rows rows_{{game::kMenuRecordStore, game::kCut}};
  FixtureHeap heap_;
};

TEST_F(RecordStoreChain, TheTextFieldsBecomeStringsInThePairAndTheSet) {
  struct Case {
    const char* what;
    std::vector<u8> field0, field1;  // laid at +0 and +41
    std::vector<u32> zeroed;         // the record bytes that become 0
  };
  for (const Case& t :
       {Case{"two letters, a blank and more letters keep the two",
             {'A', 'B', ' ', 'C', 'D'},
             {'X', 'Y', 'Z', ' '},
             {2, 44}},
        Case{"a field that begins with a blank becomes empty", {' ', 'A', 'B', ' '}, {' ', ' '}, {0, 41}},
        Case{"a field that begins with 0 is left as it is", {0, 'A', 'B', 'C'}, {0, 'Q', ' '}, {}}}) {
    SCOPED_TRACE(t.what);
    for (const u32 k : {1u, 13u}) {
      const Kind& kind = kKinds[k];
      Poison(kind.scratch, 2 * kind.size);
      Poison(game::kMenuDataBlock1 + kind.offset, kind.size);
      const u32 source = LaySource(heap_, 3);
      PutBytes(source, t.field0);
      PutBytes(source + 41, t.field1);
      std::vector<u8> expected = GetBytes(source, kind.size);
      for (const u32 z : t.zeroed) expected[z] = 0;
      Call(game::kMenuRecordStore, {k, source});
      EXPECT_EQ(GetBytes(kind.scratch, kind.size), expected) << k;
      EXPECT_EQ(GetBytes(kind.scratch + kind.size, kind.size), expected) << k;
      EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + kind.offset, kind.size), expected) << k;
    }
  }
}

TEST_F(RecordStoreChain, TheContinuationCutsTheFieldsASecondTime) {
  // "AB", 0, "CD", a blank, "EF", a blank: the first cut turns the blank at 5 into 0, the second
  // (in the continuation's copy) the one at 8 as well; the string stays "AB".
  for (const u32 k : {kCoupleA, kCoupleB}) {
    const Kind& own = kKinds[k];
    const Kind& other = kKinds[k == kCoupleA ? kCoupleB : kCoupleA];
    Poison(game::kPairs, game::kUpdateWords - game::kPairs);
    const u32 source = LaySource(heap_, 0, 1);
    PutBytes(source, {'A', 'B', 0, 'C', 'D', ' ', 'E', 'F', ' ', 'G'});
    std::vector<u8> once = GetBytes(source, 160);
    once[5] = 0;
    once[44] = 0;
    std::vector<u8> twice = once;
    twice[8] = 0;
    twice[45] = 0;
    Call(game::kMenuRecordStore, {k, source});
    EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + own.offset, 160), once) << k;
    EXPECT_EQ(GetBytes(own.scratch + 160, 160), once) << k;
    EXPECT_EQ(GetBytes(game::kMenuDataBlock1 + other.offset, 160), twice) << k;
    EXPECT_EQ(GetBytes(other.scratch, 160), twice) << k;
    EXPECT_EQ(GetString(game::kMenuDataBlock1 + other.offset), "AB");
  }
}

}  // namespace
