// The movie library's picture loop at its interface: the picture kinds through the jump table
// (a fixture filled with the routine's block addresses), the counters and limits per kind, the
// structure filter, the repeat of a picture that the field-pair stage hands back, the end of a
// sequence, the misaligned output, entries the table may name (inside a block, outside the
// routine), and one budget unit per instruction with the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

constexpr u32 kSelect = 0x0028F3B8, kFlush = 0x0028F570;

// The table is indexed by picture kind: 0 ends the sequence, 1 to 3 are I, P and B, and 4 goes
// straight to the completion test. A replacement table needs at least five entries, since they are
// read by index without a size check.
void LayLoop(std::vector<u32> table = {game::kKindEnd, game::kIPictureCase, game::kPPictureCase, game::kBPictureCase,
                                       game::kCompletion}) {
  LayDecoder();
  PutJumpTable(game::kLoopTable, {table[0], table[1], table[2], table[3], table[4]});
  // A non-zero end flag makes the clearing at entry visible.
  Put32(kWork + 0x00, 0x77);
  Put32(kWork + 0xD8, 0x20A00000);
  Put32(kWork + 0xD4, 3);
  // The three limits differ so that a stage call reveals which one it was given. The negative ones
  // also show sign extension to the 64-bit argument.
  Put32(kWork + 0x94, static_cast<u32>(-1));
  Put32(kWork + 0x98, 7);
  Put32(kWork + 0x9C, static_cast<u32>(-2));
  // Starting all three counters at 5 tells a restart (0) apart from a counter that was left alone
  // (5) or stepped (6).
  for (const u32 o : {0xA0u, 0xA4u, 0xA8u}) Put32(kWork + o, 5);
  Put32(game::kPictureComplete, 1);  // cleared by the request
  Put32(game::kPictureStructure, 3);
}

// The next-picture reader gives these kinds (with structure 3 unless a second value is given).
StandIns::Behaviour Pictures(std::vector<std::pair<u32, u32>> pictures) {
  std::vector<StandIns::Behaviour> per_call;
  for (const auto& [kind, structure] : pictures) {
    // The structure is written before the kind is returned, because the loop filters on the
    // structure belonging to the picture it has just been handed. The capture is by value, as the
    // list is gone by the time the reader is called.
    per_call.push_back([kind, structure](Context& c) {
      Put32(game::kPictureStructure, structure);
      c.gpr[lifted::kV0] = kind;
    });
  }
  return StandIns::Script(per_call);
}

// The stage returns these values, the last call marking a picture delivered.
StandIns::Behaviour Stages(std::vector<i32> results) {
  std::vector<StandIns::Behaviour> per_call;
  for (size_t i = 0; i < results.size(); ++i) {
    // The loop runs on until the complete flag is set, whatever a stage returns. Setting it only
    // on the last scripted result makes the number of results the number of stage calls.
    const bool last = i + 1 == results.size();
    const i32 r = results[i];
    per_call.push_back([r, last](Context& c) {
      if (last) Put32(game::kPictureComplete, 1);
      c.gpr[lifted::kV0] = Arg32(static_cast<u32>(r));
    });
  }
  return StandIns::Script(per_call);
}

// The limit keeps its full 64 bits, so a limit that was zero-extended instead of sign-extended
// would compare unequal.
struct StageCall {
  u32 count;
  u64 limit;
  bool operator==(const StageCall&) const = default;
};

TEST(PictureLoop, KindsCountersAndLimitsThroughTheJumpTable) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> pictures;
    std::vector<i32> stages;
    std::vector<StageCall> calls;
    u32 reads;
    u32 i_count, p_count, b_count;
  };
  const u64 none = ~0ull, p_limit = 7, b_limit = Arg32(static_cast<u32>(-2));
  // clang-format off
  const Case cases[] = {
      {"an I picture restarts the counters", {{1, 3}}, {1}, {{0, none}}, 1, 1, 0, 0},
      {"P and B pictures count from their counters", {{2, 3}, {3, 3}, {2, 3}}, {1, 1, 1},
       {{5, p_limit}, {5, b_limit}, {6, p_limit}}, 3, 5, 7, 6},
      {"I, P, P, B", {{1, 3}, {2, 3}, {2, 3}, {3, 3}}, {0, 1, 1, 1},
       {{0, none}, {0, p_limit}, {1, p_limit}, {0, b_limit}}, 4, 1, 2, 1},
      {"kinds 4 and 6 are neither decoded nor counted", {{4, 3}, {6, 3}, {2, 3}}, {1}, {{5, p_limit}}, 3, 5, 6, 5},
      {"pictures of another structure are passed over", {{2, 1}, {2, 2}, {3, 3}}, {1}, {{5, b_limit}}, 3, 5, 5, 6},
      {"a stage result of -1 decodes the picture read without reading another", {{2, 3}, {2, 3}}, {-1, 1},
       {{5, p_limit}, {6, p_limit}}, 1, 5, 7, 5},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kNextPicture, Pictures(k.pictures));
    stand_ins.Add(kSelect, Stages(k.stages));
    stand_ins.Add(kFlush);
    stand_ins.Add(kReportFormatted);
    LayLoop();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).Word(), 1);
    // Fewer reads than scripted pictures proves the repeat: the -1 case scripts two pictures and
    // reads one.
    EXPECT_EQ(stand_ins.Calls(kNextPicture).size(), k.reads);
    std::vector<StageCall> calls;
    for (const RecordedCall& call : stand_ins.Calls(kSelect)) {
      EXPECT_EQ(call.Arg(0), kRecord);
      calls.push_back({static_cast<u32>(call.Arg(1)), call.Arg(2)});
      // The stage call of the picture kind's own case, its first call.
      const u32 at = call.Arg(2) == none      ? game::kIPictureCase
                     : call.Arg(2) == p_limit ? game::kPPictureCase
                                              : game::kBPictureCase;
      // A MIPS call returns to its own address plus 8, so +16 places the call at the third
      // instruction of the block. A repeat must come back through the same call to pass this.
      EXPECT_EQ(call.Ra(), at + 16);
    }
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(Get32(kWork + 0xA0), k.i_count);
    EXPECT_EQ(Get32(kWork + 0xA4), k.p_count);
    EXPECT_EQ(Get32(kWork + 0xA8), k.b_count);
    EXPECT_EQ(Get32(kWork + 0x00), 0u) << "the end flag is cleared";
    EXPECT_TRUE(stand_ins.Calls(kFlush).empty());
  }
}

TEST(PictureLoop, ASequenceEndFlushesAndSetsTheEndFlag) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  StandIns stand_ins;
  stand_ins.Add(kNextPicture, Pictures({{0, 3}}));
  // No stage runs for kind 0, so the flush has to set the complete flag here for the loop to end
  // after the one scripted picture.
  stand_ins.Add(kFlush, [](Context&) { Put32(game::kPictureComplete, 1); });
  LayLoop();
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).Word(), 1);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kNextPicture, kFlush}));
  EXPECT_EQ(stand_ins.Calls(kFlush)[0].Arg(0), kRecord);
  // The flush is called from the kind 0 block itself, again from its third instruction.
  EXPECT_EQ(stand_ins.Calls(kFlush)[0].Ra(), game::kKindEnd + 16);
  EXPECT_EQ(Get32(kWork + 0x00), 1u);
}

TEST(PictureLoop, AMisalignedOutputIsReportedWithNothingRead) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  StandIns stand_ins;
  stand_ins.Add(kNextPicture);
  stand_ins.Add(kReportFormatted);
  LayLoop();
  // This replaces the aligned address laid by LayLoop and so has to come after it.
  Put32(kWork + 0xD8, 0x20001010);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).Word(), -1);
  ASSERT_EQ(stand_ins.Order(), std::vector<u32>{kReportFormatted});
  EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(0), 0x0043B9C8u);
  EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(1), 0x20001010u);
  // The end flag is already cleared when the alignment check fails, while the complete flag below
  // still has its old value. The check therefore lies between the two stores.
  EXPECT_EQ(Get32(kWork + 0x00), 0u);
  EXPECT_EQ(Get32(game::kPictureComplete), 1u) << "the flag is not cleared";
}

// Units of a stretch: every instruction address from `from` up to `to`.
void Units(std::vector<u32>& out, u32 from, u32 to) {
  for (u32 a = from; a < to; a += 4) out.push_back(a);
}

TEST(PictureLoop, EveryInstructionOfAStretchIsOneUnitAtItsAddress) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  StandIns stand_ins;
  stand_ins.Add(kNextPicture, Pictures({{4, 3}, {2, 3}}));
  stand_ins.Add(kSelect, Stages({1}));
  LayLoop();
  Context ctx = NewGuestContext();
  // The recorder has to be attached to the context before the call, or the entry stretch would be
  // missed.
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord});
  EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).Word(), 1);
  std::vector<u32> expect;
  Units(expect, game::kMpegPictureLoop, game::kKindEnd);          // the entry: the output check to the jump
  Units(expect, game::kCompletion, game::kDecodeFramePicture);    // kind 4: the completion test
  // Going round costs a single unit at the routine's address. The entry stretch is not expected a
  // second time.
  expect.push_back(game::kMpegPictureLoop);                 // back to the next picture
  Units(expect, game::kPPictureCase, game::kBPictureCase);           // the P block
  Units(expect, game::kCompletion, game::kDecodeFramePicture);
  EXPECT_EQ(heads.Heads(), expect);
}

TEST(PictureLoop, TableEntriesInsideABlockOrOutsideTheRoutine) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  {
    SCOPED_TRACE("inside the P block: charged from there, the block's step");
    StandIns stand_ins;
    stand_ins.Add(kNextPicture, Pictures({{2, 3}}));
    stand_ins.Add(kSelect, Stages({1}));
    // Two instructions in is the stage call itself, going by the return address checked in the
    // first test. The P counter still steps from 5 to 6.
    LayLoop({game::kKindEnd, game::kIPictureCase, game::kPPictureCase + 8, game::kBPictureCase, game::kCompletion});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord});
    EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).Word(), 1);
    std::vector<u32> expect;
    Units(expect, game::kMpegPictureLoop, game::kKindEnd);
    Units(expect, game::kPPictureCase + 8, game::kBPictureCase);
    Units(expect, game::kCompletion, game::kDecodeFramePicture);
    EXPECT_EQ(heads.Heads(), expect);
    EXPECT_EQ(Get32(kWork + 0xA4), 6u);
  }
  {
    SCOPED_TRACE("outside the routine: a jump with the caller's return address");
    constexpr u32 kElsewhere = 0x00F10040;
    StandIns stand_ins;
    stand_ins.Add(kNextPicture, Pictures({{3, 3}}));
    stand_ins.Add(kElsewhere, StandIns::Returns(0x1234));
    LayLoop({game::kKindEnd, game::kIPictureCase, game::kPPictureCase, kElsewhere, game::kCompletion});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    // Taken before the call, to show that the loop has given its stack frame back by the time it
    // jumps away.
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    // The value comes from the outside routine unchanged: it returns directly to the loop's
    // caller, so the loop's own result of 1 never appears.
    EXPECT_EQ(CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord).v0, 0x1234u);
    ASSERT_EQ(stand_ins.Calls(kElsewhere).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(stand_ins.Calls(kElsewhere)[0].Sp(), sp);
  }
}

TEST(PictureLoop, StoppedAtAnyUnitAndResumedTheLoopLeavesWhatOneRunLeaves) {
  GuestTable table;
  UseRows(table, {game::kMpegPictureLoop});
  // Everything is laid afresh in each run, because a run changes the counters and flags. The
  // returned text is what runs are compared by; here both stage calls have count 0 and the
  // counters end at 1, 0, 1.
  const auto run = [](Context& ctx) {
    StandIns stand_ins;
    // The four pictures take different ways through the loop: a decoded I, a kind that is only
    // passed on, a P dropped for its structure, and the B that completes.
    stand_ins.Add(kNextPicture, Pictures({{1, 3}, {4, 3}, {2, 1}, {3, 3}}));
    stand_ins.Add(kSelect, Stages({1, 1}));
    LayLoop();
    SetArgs(ctx, {kRecord});
    const GuestResult r = CallGuest(ctx, game::kMpegPictureLoop, Returns::kWord);
    std::string out = "v0 " + std::to_string(r.Word());
    for (const RecordedCall& call : stand_ins.Calls(kSelect)) out += " stage " + std::to_string(call.Arg(1));
    for (const u32 o : {0xA0u, 0xA4u, 0xA8u}) out += " " + std::to_string(Get32(kWork + o));
    return out;
  };
  const auto units = BudgetSweep(run, game::kMpegPictureLoop, game::kDecodeFramePicture);
  EXPECT_EQ(units.front(), game::kMpegPictureLoop);
}

}  // namespace
}  // namespace zo2zori::testing
