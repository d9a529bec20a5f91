// Machine screen variant 2's update with its real neighbours: the loading phase frame by frame
// with the real data parse over the fixture part files (a read that ends two frames after it was
// started, as the background poll would record it), and the first-screen submenu excursion
// followed by the menu task pass, which runs the re-queued real init with the argument 4, once
// directly and once under the scheduler with a budget of 23 units a slice (the nested frame loop
// a stand-in that runs two inner frames of the real screen pass).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_013/00208d90_parse_kit.h"
#include "tests/lifted/lifted_013/00208d90_update_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"

namespace zo2zori::testing {
namespace {

namespace up = screen2_update;
namespace pa = screen2_parse;

TEST(MachineScreen2Chain, LoadingPhaseRunsTheRealParseOverEveryPartCategory) {
  Rows rows({game::kMachineScreen2Update, game::kPaEntry, game::kFindEntry, game::kMemCopy, game::kCut});
  up::Callees k(false);
  std::vector<u32> reads;
  u32 next = pa::kHeap;
  int pending = -1;  // frames since the read started; -1: none
  // The 0x48000-byte request gets one fixed address each time and does not move the bump pointer.
  // Other sizes are rounded up to 16 bytes, so a request for 100 bytes moves next on by 112.
  k.s.Add(game::kAllocate, [&next](lifted::Context& c) {
    const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 a = size == 0x48000 ? pa::kBuffer : next;
    if (a != pa::kBuffer) next += (size + 15) & ~15u;
    c.gpr[lifted::kV0] = a;
  });
  std::vector<std::vector<u8>> files(14);
  k.s.Add(game::kReadFile, [&](lifted::Context& c) {
    const u32 n = static_cast<u32>(c.gpr[lifted::kA0]);
    reads.push_back(n);
    // Undoes the file numbering to find the fixture: a number of the form 1256 + 101 * c gives
    // back c, so 1559 gives 303 / 101 = 3. The category is taken from the number alone, so the
    // expected numbers are checked separately against reads below.
    const u32 cat = (n - 1000 - 0x100) / 101;
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), files[cat]);
    Put32(game::kReadDone, 0);
    pending = 0;
  });
  k.s.Add(game::kUpload, StandIns::Returns(1));
  k.picture_polls = 2;
  up::Lay(up::Phase::kPicture);
  for (u32 c = 0; c < 14; ++c) {
    Put32(game::kPartFileBase + 4 * c, 1000 + 100 * c);
    Put32(game::kBlockSizes + 4 * c, pa::SizeOf(c));
    Put32(game::kMemberTable + 4 * c, pa::kMember[c]);
    files[c] = pa::MakeFile(pa::EntriesOf(c));
  }
  Poison(game::kPairs, game::kPairsEnd - game::kPairs, 0x2E);
  // The two model counts must start at 0, because the checks at the end compare them with totals
  // over all categories.
  Put32(game::kParseFlag, 0);
  Put32(game::kFileBuffer, 0);
  Put32(game::kFirstModels, 0);
  Put32(game::kSecondModels, 0);
  int frames = 0;
  std::vector<u32> selector_by_frame;
  // The limit of 200 only stops a load that never reaches category 17; the exact frame count is
  // checked after the loop.
  for (; frames < 200 && Get32(game::kLoadCategory) != 17; ++frames) {
    // A read started in frame f leaves pending at 0. It becomes 1 before frame f + 1 and 2 before
    // frame f + 2, so the word is set just ahead of the third frame. After that pending counts on
    // past 2, and the word is not set again until another read restarts the count.
    if (pending >= 0 && ++pending == 2) Put32(game::kReadDone, 1);  // the background poll
    up::Frame();
    selector_by_frame.push_back(Get8(game::kLoadState));
  }
  // Two frames of the picture pack, then three per category (start, pending, parse), then the
  // set-up.
  EXPECT_EQ(frames, 2 + 3 * 14 + 1);
  ASSERT_EQ(reads.size(), 14u);
  for (u32 c = 0; c < 14; ++c) EXPECT_EQ(reads[c], 1000 + 100 * c + up::PartOf(1, c)) << c;
  // Category 0 is started in frame 2, waits in frame 3 and is parsed in frame 4, where the
  // selector must already read 1. For category 13 the index is 43, the last frame before the
  // set-up.
  for (u32 c = 0; c < 14; ++c) EXPECT_EQ(selector_by_frame[2 + 3 * c + 2], c + 1) << "parsed in its third frame";
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(Get8(game::kDoneByte), 1u);
  EXPECT_EQ(Get32(up::kS + up::kFrameCount), 1u) << "counted from the set-up frame only";
  for (u32 c = 0; c < 14; ++c) EXPECT_NE(Get32(game::kMenuDataBlock0 + 0xA2F0 + 8 * c), 0xCDCDCDCDu) << c;
  // The fixture field is "PART0 SHORT NAME" padded with blanks, so the stored text has to end at
  // the first blank, not just lose its padding. The maker field, "MAKER13 LTD", is held to the
  // same rule.
  EXPECT_EQ(GetString(game::kMenuDataBlock0 + 0x8450), "PART0");
  EXPECT_EQ(GetString(game::kMenuDataBlock0 + 0x8CA0 + 41), "MAKER13");
  // The totals follow from the id 2 entries in the fixture files: one each in categories 0 to 3
  // makes 4, and two in category 9 plus one each in 10 to 13 makes 6.
  EXPECT_EQ(Get32(game::kFirstModels), 4u);
  EXPECT_EQ(Get32(game::kSecondModels), 6u);
  EXPECT_EQ(k.s.Calls(game::kVariant).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kMachineModel).size(), 1u);
}

TEST(MachineScreen2Chain, SubmenuExcursionThenTheTaskPassOpensTheScreenAgainOnEntryFour) {
  constexpr u32 kNewState = 0x01C38000;
  Rows rows(
      {game::kMachineScreen2Update, game::kTaskPass, game::kMachineScreen2Init, game::kScreenSlot, game::kFindName});
  up::Callees k;
  k.s.Add(game::kAllocate, StandIns::Returns(kNewState));
  k.s.Add(game::kRepeatOn);
  up::LayInput(4, 0);
  Put32(game::kDecided, 1);
  Put32(up::kS + up::kCountdown, 19);
  // This one frame must do the whole excursion: run the submenu loop, clear the screen's state
  // word and leave the init queued in the task slot. The init itself must not run before the task
  // pass below.
  up::Frame();
  ASSERT_EQ(k.inner.size(), 2u);
  for (const up::SlotWords& w : k.inner) EXPECT_EQ(w.pass_a + w.pass_b, 0u) << "out of the passes";
  EXPECT_EQ(Get32(game::kScreen2Word), 0u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * up::kTaskSlot), game::kMachineScreen2Init);
  // The menu frame's task pass.
  lifted::Context ctx = NewGuestContext();
  CallGuest(ctx, game::kTaskPass);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * up::kTaskSlot), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u) << "the init's argument";
  EXPECT_EQ(Get32(game::kCursorCopy), 4u);
  EXPECT_EQ(Get32(game::kScreen2Word), kNewState);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), game::kMachineScreen2Update) << "the first free screen slot";
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0x0020BB20u);
  EXPECT_EQ(Get32(kNewState + 1744), 0u);
  EXPECT_EQ(k.s.Calls(game::kRepeatOn).size(), 4u);
  EXPECT_EQ(k.s.Calls(game::kRepeatOff).size(), 4u);
}

TEST(MachineScreen2Chain, SubmenuExcursionUnderTheScheduler) {
  constexpr u32 kNewState = 0x01C38000;
  Rows rows({game::kMachineScreen2Update, game::kTaskPass, game::kScreenPassA, game::kMachineScreen2Init,
             game::kScreenSlot, game::kFindName});
  Guest guest(kTestEntry + 0x100);
  up::Callees k(guest.Stands());
  k.s.Add(game::kAllocate, StandIns::Returns(kNewState));
  k.s.Add(game::kRepeatOn);
  int passes = 0;
  k.s.Add(game::kSubmenuLoop, [&k, &passes](lifted::Context& c) {
    const u64 sp = c.gpr[lifted::kSp], ra = c.gpr[lifted::kRa];
    for (int f = 0; f < 2; ++f) {
      // The slot words are recorded before the nested pass runs, so they show what that pass is
      // about to find.
      k.inner.push_back({Get32(game::kMenuScreenPassA + 4 * up::kSlot), Get32(game::kMenuScreenPassB + 4 * up::kSlot)});
      // Each inner frame starts from the saved pointer, so the offset of 0x40 does not add up over
      // the two frames.
      c.gpr[lifted::kSp] = sp - 0x40;
      c.gpr[lifted::kRa] = 0x0023D8A0;
      zo2zori::Dispatch(c, game::kScreenPassA);
      // Counted only once the nested dispatch has returned, so the later check for 2 also shows
      // that both passes ran to their end.
      ++passes;
      SpentLoopHead(c, game::kSubmenuLoop);
    }
    c.gpr[lifted::kSp] = sp;
    c.gpr[lifted::kRa] = ra;
  });
  up::LayInput(4, 0);
  Put32(game::kDecided, 1);
  Put32(up::kS + up::kCountdown, 19);
  Put32(game::kMachineScreenPlayer, 1);
  // The update and the task pass run back to back in one guest entry, each with its own return
  // address set first, so the pass finds the init that the update has just queued.
  const std::string outcome = guest.RunEntry(
      [&](lifted::Context& c) {
        c.gpr[lifted::kA0] = up::kSlot;
        c.gpr[lifted::kRa] = kTestEntry + 8;
        zo2zori::Dispatch(c, game::kMachineScreen2Update);
        c.gpr[lifted::kRa] = kTestEntry + 16;
        zo2zori::Dispatch(c, game::kTaskPass);
      },
      RunSettings{.budget = 23});
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(passes, 2);
  ASSERT_EQ(k.inner.size(), 2u);
  for (const up::SlotWords& w : k.inner) EXPECT_EQ(w.pass_a + w.pass_b, 0u);
  // 42112 is the size of one MenuDataBlock, so the expected address is the start of the block that
  // follows the first.
  EXPECT_EQ(Get32(game::kRecordWord + 4), game::kMenuDataBlock0 + 42112);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
  EXPECT_EQ(Get32(game::kScreen2Word), kNewState);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), game::kMachineScreen2Update);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * up::kTaskSlot), 0u);
  // The old state block must be freed exactly once; the reopened screen uses the block at
  // kNewState instead.
  ASSERT_EQ(k.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Arg(0), up::kS);
}

}  // namespace
}  // namespace zo2zori::testing
