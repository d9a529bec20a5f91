// Tests of the record copy by kind (generated/guest/lifted_012/001f03e8.cpp): the fifteen kinds
// through a fixture kind table of the block addresses, at doubleword-aligned and unaligned
// sources, the two linked kinds, the kinds that select nothing, table words that lead elsewhere,
// and the budget stopped inside the copy loops. The text-field cutter stands in doing the
// routine's work, and runs for real in one chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_012/field_cut_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

// One kind as the blocks' table gives it: the block, record [1] of its area, the record size and
// the return address of the ordinary cut at +0 (and, for the linked kinds, of the one at +41).
struct Kind {
  u32 block;
  u32 record;
  u32 size;
  u32 first_return;
  u32 second_return;  // 0: the cut at +41 is the tail jump
};
// clang-format off
const Kind kKinds[15] = {
    {0x001F0428, 0x00421A40, 160, 0x001F04EC, 0}, {0x001F0500, 0x00421B90, 176, 0x001F05E4, 0},
    {0x001F05F8, 0x00421D00, 192, 0x001F06BC, 0}, {0x001F06D0, 0x00421E90, 208, 0x001F07B4, 0},
    {0x001F07C8, 0x00421FF0, 144, 0x001F08AC, 0}, {0x001F08C0, 0x00422150, 208, 0x001F09A4, 0},
    {0x001F09B8, 0x004222B0, 144, 0x001F0A9C, 0}, {0x001F0AB0, 0x004223D0, 144, 0x001F0B94, 0},
    {0x001F0BA8, 0x004224F0, 144, 0x001F0C8C, 0}, {0x001F0CA0, 0x00422610, 144, 0x001F0D84, 0},
    {0x001F0D98, 0x00422740, 160, 0x001F0E60, 0x001F0E68}, {0x001F0F30, 0x00422880, 160, 0x001F0FF8, 0x001F1000},
    {0x001F10C8, 0x004229B0, 144, 0x001F11AC, 0}, {0x001F11C0, 0x00422AF0, 176, 0x001F12A4, 0},
    {0x001F12B8, 0x00422C30, 144, 0x001F1394, 0},
};
// clang-format on

// The kind table with kind k's word at the k-th block in area order.
void LayKindTable() {
  PutJumpTable(game::kKindTable435690,
               {kKinds[0].block, kKinds[1].block, kKinds[2].block, kKinds[3].block, kKinds[4].block, kKinds[5].block,
                kKinds[6].block, kKinds[7].block, kKinds[8].block, kKinds[9].block, kKinds[10].block, kKinds[11].block,
                kKinds[12].block, kKinds[13].block, kKinds[14].block});
}

// A source record of 208 bytes at the fixture heap's next block + misalign: a byte pattern with
// blank-padded texts at +0 (blank at +9) and +41 (blank at +44) and the link byte +128.
u32 LaySource(FixtureHeap& heap, u32 misalign, u8 link = 0) {
  const u32 source = heap.Alloc(224) + misalign;
  for (u32 i = 0; i < 208; ++i) Put8(source + i, static_cast<u8>(i * 37 + 11));
  PutBytes(source + 0, {'M', 'A', 'C', 'H', 'I', 'N', 'E', '-', 'A', ' ', ' ', ' '});
  PutBytes(source + 41, {'G', 'U', 'N', ' ', ' ', 'X'});
  Put8(source + 128, link);
  return source;
}

// The record a copy of size bytes of source leaves: the bytes with both fields cut.
std::vector<u8> CutCopy(u32 source, u32 size) {
  std::vector<u8> bytes = GetBytes(source, size);
  bytes[9] = 0;
  bytes[44] = 0;
  return bytes;
}

struct CopyCase {
  u32 kind;
  u32 misalign;
};

class RecordCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    LayKindTable();
    s_.Add(game::kCut, CutLikeTheInterface);
  }
  Rows rows_{{game::kRecordText}};
  StandIns s_;
  FixtureHeap heap_;
};

TEST_F(RecordCopy, EachKindFillsRecordOneOfItsAreaAndCutsBothFields) {
  for (const u32 misalign : {0u, 1u, 4u, 7u}) {
    for (u32 k = 0; k < 15; ++k) {
      SCOPED_TRACE("kind " + std::to_string(k) + ", source misaligned by " + std::to_string(misalign));
      const Kind& kind = kKinds[k];
      Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
      const u32 source = LaySource(heap_, misalign);
      const std::vector<u8> source_bytes = GetBytes(source, 208);
      MemorySnapshot memory({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40},
                             {source - 16, 240},
                             {kTestStackLow, kTestStackTop - kTestStackLow}});
      const size_t mark = s_.Calls(game::kCut).size();
      const CallResult r = Call(game::kRecordText, {k, source}, Returns::kWordPair);

      EXPECT_EQ(GetBytes(kind.record, kind.size), CutCopy(source, kind.size));
      EXPECT_EQ(memory.ChangesOutside({{kind.record, kind.size}, {kTestSp - 32, 32}}), "");
      EXPECT_EQ(GetBytes(source, 208), source_bytes);
      // The frame: s0 at sp+0, ra at sp+16.
      EXPECT_EQ(Get64(kTestSp - 32), Canary(lifted::kS0));
      EXPECT_EQ(Get64(kTestSp - 16), static_cast<u64>(kReturnSentinel));

      const auto& cuts = s_.Calls(game::kCut);
      ASSERT_EQ(cuts.size(), mark + 2);
      EXPECT_EQ(cuts[mark].Arg(0), kind.record);
      EXPECT_EQ(cuts[mark].Ra(), kind.first_return);
      EXPECT_EQ(cuts[mark].Sp(), kTestSp - 32);
      EXPECT_EQ(cuts[mark].gpr[lifted::kS0], kind.record);
      EXPECT_EQ(cuts[mark + 1].Arg(0), kind.record + 41);
      if (kind.second_return == 0) {
        // The tail jump: the frame given back, ra and s0 the caller's.
        EXPECT_EQ(cuts[mark + 1].Ra(), kReturnSentinel);
        EXPECT_EQ(cuts[mark + 1].Sp(), kTestSp);
        EXPECT_EQ(cuts[mark + 1].gpr[lifted::kS0], Canary(lifted::kS0));
        EXPECT_EQ(r.v0, 32u);
        EXPECT_EQ(r.v1, 32u);
      } else {
        EXPECT_EQ(cuts[mark + 1].Ra(), kind.second_return);
        EXPECT_EQ(cuts[mark + 1].Sp(), kTestSp - 32);
        // The link byte was 0: the shared exit with v0 = 1 and v1 = the byte.
        EXPECT_EQ(r.v0, 1u);
        EXPECT_EQ(r.v1, 0u);
      }
    }
  }
}

TEST_F(RecordCopy, TheLinkedKindsCopyTheStoredRecordIntoTheOtherAreaWhenItsByte128IsOne) {
  struct Case {
    u32 kind;
    u32 other;
    u8 link;
    u32 misalign;
  };
  for (const Case& t : {Case{10, 0x00422880, 1, 0}, Case{10, 0x00422880, 1, 3}, Case{11, 0x00422740, 1, 0},
                        Case{11, 0x00422740, 1, 5}, Case{10, 0x00422880, 2, 0}, Case{11, 0x00422740, 0xFF, 1}}) {
    SCOPED_TRACE("kind " + std::to_string(t.kind) + ", byte " + std::to_string(t.link));
    const Kind& kind = kKinds[t.kind];
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    const u32 source = LaySource(heap_, t.misalign, t.link);
    MemorySnapshot memory({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40}});
    const size_t mark = s_.Calls(game::kCut).size();
    const CallResult r = Call(game::kRecordText, {t.kind, source}, Returns::kWordPair);

    const std::vector<u8> stored = CutCopy(source, 160);
    EXPECT_EQ(GetBytes(kind.record, 160), stored);
    if (t.link == 1) {
      // The copy is not cut again: both cuts are of the stored record.
      EXPECT_EQ(GetBytes(t.other, 160), stored);
      EXPECT_EQ(memory.ChangesOutside({{kind.record, 160}, {t.other, 160}}), "");
    } else {
      EXPECT_EQ(memory.ChangesOutside({{kind.record, 160}}), "");
      EXPECT_EQ(r.v0, 1u);
      EXPECT_EQ(r.v1, t.link);
    }
    EXPECT_EQ(s_.Calls(game::kCut).size(), mark + 2);
  }
}

TEST_F(RecordCopy, OnlyTheLowByteOfTheKindCountsAndKindsOutsideTheTableWriteNothing) {
  struct Case {
    u64 a0;
    int kind;     // -1: none
    u64 v1;       // the default path's v1
  };
  for (const Case& t : {Case{0x10E, 14, 0}, Case{Arg32(0xFFFFFF00), 0, 0}, Case{0x0F, -1, 15}, Case{0x7F, -1, 127},
                        Case{0x80, -1, Arg32(0xFFFFFF80)}, Case{0xFF, -1, Arg32(0xFFFFFFFF)},
                        Case{0x1234567890, -1, Arg32(0xFFFFFF90)}}) {
    SCOPED_TRACE("a0 " + std::to_string(t.a0));
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    const u32 source = LaySource(heap_, 0);
    MemorySnapshot memory({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40},
                           {kTestStackLow, kTestStackTop - kTestStackLow}});
    const size_t mark = s_.Calls(game::kCut).size();
    const CallResult r = Call(game::kRecordText, {t.a0, source}, Returns::kWordPair);
    if (t.kind >= 0) {
      const Kind& kind = kKinds[t.kind];
      EXPECT_EQ(GetBytes(kind.record, kind.size), CutCopy(source, kind.size));
      EXPECT_EQ(memory.ChangesOutside({{kind.record, kind.size}, {kTestSp - 32, 32}}), "");
      EXPECT_EQ(s_.Calls(game::kCut).size(), mark + 2);
    } else {
      // Nothing but the frame's two saves.
      EXPECT_EQ(memory.ChangesOutside({{kTestSp - 32, 8}, {kTestSp - 16, 8}}), "");
      EXPECT_EQ(s_.Calls(game::kCut).size(), mark);
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(r.v1, t.v1);
    }
  }
}

TEST_F(RecordCopy, ARecordOfSizeOneSixtyChangesNothingPastItsEnd) {
  // Record [1] of kind 0 and of kind 11 ends where the next area begins.
  for (const u32 k : {0u, 11u}) {
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    const u32 source = LaySource(heap_, 1);
    Call(game::kRecordText, {k, source}, Returns::kWordPair);
    EXPECT_EQ(Get8(kKinds[k].record + 160), 0xCD) << k;
    EXPECT_EQ(Get8(kKinds[k].record - 1), 0xCD) << k;
  }
}

TEST_F(RecordCopy, ATableWordRunsTheBlockOrFunctionItNames) {
  constexpr u32 kElsewhere = 0x00200000;
  s_.Add(kElsewhere, StandIns::ReturnsPair(Arg32(0x12345678), 7));
  s_.Add(game::kMenuRecordStore, StandIns::ReturnsPair(5, 6));

  {
    SCOPED_TRACE("kind 3 through the last block");
    Put32(game::kKindTable435690 + 12, kKinds[14].block);
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    const u32 source = LaySource(heap_, 0);
    MemorySnapshot memory({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40}});
    Call(game::kRecordText, {3, source}, Returns::kWordPair);
    EXPECT_EQ(GetBytes(kKinds[14].record, 144), CutCopy(source, 144));
    EXPECT_EQ(memory.ChangesOutside({{kKinds[14].record, 144}}), "");
  }
  {
    SCOPED_TRACE("a function outside the routine, as a jump with the frame given back");
    Put32(game::kKindTable435690 + 12, kElsewhere);
    const u32 source = LaySource(heap_, 0);
    const CallResult r = Call(game::kRecordText, {3, source}, Returns::kWordPair);
    ASSERT_EQ(s_.Calls(kElsewhere).size(), 1u);
    const RecordedCall& call = s_.Calls(kElsewhere)[0];
    EXPECT_EQ(call.Arg(0), kElsewhere);
    EXPECT_EQ(call.Arg(1), source);
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(r.v0, Arg32(0x12345678));
    EXPECT_EQ(r.v1, 7u);
  }
  {
    SCOPED_TRACE("the return's delay slot: sp given back, then on into the next routine");
    Put32(game::kKindTable435690 + 12, 0x001F13B4);
    const u32 source = LaySource(heap_, 0);
    const CallResult r = Call(game::kRecordText, {3, source}, Returns::kWordPair);
    ASSERT_EQ(s_.Calls(game::kMenuRecordStore).size(), 1u);
    const RecordedCall& call = s_.Calls(game::kMenuRecordStore)[0];
    EXPECT_EQ(call.Arg(1), source);
    EXPECT_EQ(call.Ra(), kReturnSentinel);
    EXPECT_EQ(call.Sp(), kTestSp);
    EXPECT_EQ(r.v0, 5u);
    EXPECT_EQ(r.v1, 6u);
  }
  for (const u32 exit : {0x001F13A8u, 0x001F13ACu}) {
    SCOPED_TRACE("the exit");
    Put32(game::kKindTable435690 + 12, exit);
    Poison(game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40);
    MemorySnapshot memory({{game::kPairs - 0x20, game::kUpdateWords - game::kPairs + 0x40}});
    const CallResult r = Call(game::kRecordText, {3, LaySource(heap_, 0)}, Returns::kWordPair);
    EXPECT_EQ(memory.Describe(), "");
    EXPECT_EQ(r.v0, game::kKindTable435690);
    EXPECT_EQ(r.v1, game::kKindTable435690 + 12);
  }
  {
    SCOPED_TRACE("a misaligned word is outside every instruction");
    Put32(game::kKindTable435690 + 12, kKinds[1].block + 2);
    EXPECT_ANY_THROW(Call(game::kRecordText, {3, LaySource(heap_, 0)}));
  }
}

TEST_F(RecordCopy, AWordInsideAStretchEntersItThereAndChargesFromThatInstruction) {
  // 0x1f05e8 lies in the last stretch of the 176-byte block (0x1f05e4: a0 = s0 + 41, ra and s0
  // from the frame, the tail jump with sp += 32): the step runs whole, charged from 0x1f05e8.
  Put32(game::kKindTable435690 + 4, 0x001F05E8);
  s_.Add(game::kCut);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {1, LaySource(heap_, 0)});
  RecordList<u32> heads;
  {
    LoopHeads recorder(ctx);
    CallGuest(ctx, game::kRecordText);
    heads = recorder.Heads();
  }
  const std::vector<u32> expected = {0x001F03F0, 0x001F03F4, 0x001F03F8, 0x001F03FC, 0x001F0400, 0x001F0404,
                                     0x001F040C, 0x001F0410, 0x001F0414, 0x001F0418, 0x001F041C, 0x001F0420,
                                     0x001F05E8, 0x001F05EC, 0x001F05F0};
  EXPECT_EQ(heads, expected);
  ASSERT_EQ(s_.Calls(game::kCut).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kCut)[0].Arg(0), Arg32(static_cast<u32>(Canary(lifted::kS0)) + 41));
  EXPECT_EQ(s_.Calls(game::kCut)[0].Sp(), kTestSp);
}

// What a call left: results, the areas' bytes, the cuts with their a0, ra and sp.
std::string Left(const lifted::Context& ctx, const StandIns& s, size_t mark) {
  std::string out = std::to_string(ctx.gpr[lifted::kV0]) + " " + std::to_string(ctx.gpr[lifted::kV1]);
  u64 hash = 1469598103934665603ull;
  for (u8 b : GetBytes(game::kPairs, game::kUpdateWords - game::kPairs)) hash = (hash ^ b) * 1099511628211ull;
  out += " " + std::to_string(hash);
  const auto& cuts = s.Calls(game::kCut);
  for (size_t i = mark; i < cuts.size(); ++i) {
    out += " " + std::to_string(cuts[i].Arg(0)) + "," + std::to_string(cuts[i].Ra()) + "," +
           std::to_string(cuts[i].Sp());
  }
  return out;
}

TEST_F(RecordCopy, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // Every kind, at an aligned and at an unaligned source, so that every block's two copy loops
  // are stopped inside.
  std::vector<CopyCase> cases;
  for (u32 k = 0; k < 15; ++k) {
    if (k == 10 || k == 11) continue;
    cases.push_back({k, 0});
    cases.push_back({k, k % 2 == 0 ? 3u : 1u});
  }
  for (const CopyCase t : cases) {
    SCOPED_TRACE("kind " + std::to_string(t.kind) + ", misaligned by " + std::to_string(t.misalign));
    const auto units = BudgetSweep(
        [&](lifted::Context& ctx) {
          Poison(game::kPairs, game::kUpdateWords - game::kPairs);
          heap_ = FixtureHeap();
          SetArgs(ctx, {t.kind, LaySource(heap_, t.misalign)});
          const size_t mark = s_.Calls(game::kCut).size();
          CallGuest(ctx, game::kRecordText, Returns::kWordPair);
          return Left(ctx, s_, mark);
        },
        game::kRecordText, game::kMenuRecordStore);
    if (t.kind == 1 && t.misalign == 0) {
      // The block of 0x1f0500 at full grain: the selection's 12 units, the alignment test's 6,
      // the doubleword path's first instruction, five passes of 12 from 0x1f0580, the tail's 10,
      // the call and the four of the tail jump.
      ASSERT_EQ(units.size(), 94u);
      size_t passes = 0;
      for (u32 u : units) passes += u == 0x001F0580 ? 1 : 0;
      EXPECT_EQ(passes, 5u);
      ASSERT_GE(units.size(), 19u);
      EXPECT_EQ(units[12], 0x001F0500u);
      EXPECT_EQ(units[18], 0x001F057Cu);
      EXPECT_EQ(units.back(), 0x001F05F0u);
    }
  }
  for (const CopyCase t : {CopyCase{10, 0}, CopyCase{10, 3}, CopyCase{11, 0}, CopyCase{11, 5}}) {
    SCOPED_TRACE("linked kind " + std::to_string(t.kind));
    BudgetSweep(
        [&](lifted::Context& ctx) {
          Poison(game::kPairs, game::kUpdateWords - game::kPairs);
          heap_ = FixtureHeap();
          SetArgs(ctx, {t.kind, LaySource(heap_, t.misalign, 1)});
          const size_t mark = s_.Calls(game::kCut).size();
          CallGuest(ctx, game::kRecordText, Returns::kWordPair);
          return Left(ctx, s_, mark);
        },
        game::kRecordText, game::kMenuRecordStore);
  }
}

// The chain with the real text-field cutter (lifted_012/001f7f70.cpp): each field cut at its first
// blank, a field that begins with a blank cut at its first byte, one that begins with 0 left as it
// is (kind 2, a copy that ends in the tail jump to the second cut).
TEST(RecordCopyChain, TheRealCutterCutsEachFieldAtItsFirstBlank) {
  LayKindTable();
  Rows rows({game::kRecordText, game::kCut});
  FixtureHeap heap;
  struct Case {
    const char* what;
    u32 first_blank_at;   // the byte of the field at +0 that becomes 0
    u32 second_blank_at;  // the byte of the field at +41 that becomes 0 (0: none)
  };
  for (const Case& k : {Case{"both fields with text", 9, 44}, Case{"the first field begins with a blank", 0, 44},
                        Case{"the second field begins with 0", 9, 0}}) {
    SCOPED_TRACE(k.what);
    const Kind& kind = kKinds[2];
    Poison(kind.record, kind.size);
    const u32 source = LaySource(heap, 1);
    if (k.first_blank_at == 0) Put8(source + 0, ' ');
    if (k.second_blank_at == 0) Put8(source + 41, 0);
    std::vector<u8> expected = GetBytes(source, kind.size);
    expected[k.first_blank_at] = 0;
    if (k.second_blank_at != 0) expected[k.second_blank_at] = 0;
    Call(game::kRecordText, {2, source}, Returns::kWordPair);
    EXPECT_EQ(GetBytes(kind.record, kind.size), expected);
  }
}

}  // namespace
