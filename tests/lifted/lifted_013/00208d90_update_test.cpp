// Machine screen variant 2's per-frame update, frame by frame over recording stand-ins: the
// loading phase (picture pack, the 14 part slots, the slot set-up and switch-on, the reload of a
// switched slot), the opening sequence by frame count, the confirm dispatch through a fixture
// cursor table holding the five entry blocks in address order, the input chain, the cancel and
// both countdowns, the exit handlers through a fixture entry table, the first-screen submenu
// excursion, table targets inside and outside the routine, the frame counter's stop, the loop
// charges and the budget sweep of the per-instruction form. Expected values are the routine's
// numbers, worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_013/00208d90_update_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace screen2_update;

// Gathers the low 32 bits of the first argument of the recorded kSound calls, in call order.
// Comparing the whole vector therefore checks the ids, their order and their number at once, and
// an empty vector means that no sound was played.
std::vector<u32> Sounds(const Callees& k) {
  std::vector<u32> out;
  for (const RecordedCall& r : k.s.Calls(game::kSound)) out.push_back(static_cast<u32>(r.Arg(0)));
  return out;
}

// Walks one screen from an empty load to slot mode without laying the state again, so each stage
// starts from what the update and the stubs left behind: 3 pack calls, 14 part calls, one set-up
// call that also counts as a frame, then one quiet frame.
TEST(MachineScreen2Update, LoadingPhaseLoadsThePackThenOnePartSlotPerCallThenSetsTheSlotUp) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  // The picture stub answers all ones on polls 1 and 2 and leaves the loading word at 0. On poll 3
  // it raises the word to 1 and answers 1, so the pack needs exactly three frames.
  k.picture_polls = 3;
  Lay(Phase::kPicture);
  // The pack: three calls, each ending after the picture step; nothing else runs.
  for (int f = 0; f < 3; ++f) Frame();
  ASSERT_TRUE(CallsAre(k.s, {game::kPictureStep, game::kPictureStep, game::kPictureStep}));
  for (const RecordedCall& r : k.s.Calls(game::kPictureStep)) {
    // The return address pins the call site inside the routine, which the callee's address alone
    // cannot do when several places call the same function. The other Ra() checks serve the same
    // purpose.
    EXPECT_EQ(r.Ra(), 0x0020AC58u);
    EXPECT_EQ(r.Arg(0), kSlot) << "a0 handed on as the update received it";
  }
  EXPECT_EQ(Get32(game::kLoadCategory), 1u);
  // The loading word has moved on, but the picture flag is still 0 when the pack finishes. It
  // reads 1 once the part calls have run, so the two must not be treated as one signal.
  EXPECT_EQ(Get8(kS + kPictureFlag), 0u);
  // The 14 part slots, one parse call per call.
  for (int f = 0; f < 14; ++f) {
    // Order() keeps growing over the whole test. Remembering its length before the frame lets
    // Since(mark) return just the calls of that frame.
    const size_t mark = k.s.Order().size();
    Frame();
    EXPECT_EQ(k.Since(mark), std::vector<u32>{game::kPaEntry}) << "slot " << f;
  }
  EXPECT_EQ(k.s.Calls(game::kPaEntry)[0].Ra(), 0x0020ACB0u);
  EXPECT_EQ(Get8(kS + kPictureFlag), 1u);
  EXPECT_EQ(Get8(kS + kParseMark), 1u);
  // The parse stub adds 1 to the selector per call, so 14 calls take it from 0 to 14, the value at
  // which the next call does the set-up instead of another parse.
  EXPECT_EQ(Get8(game::kLoadState), 14u);
  EXPECT_EQ(Get32(kS + kFrameCount), 0u) << "calls ended by the loading phase do not count";
  // The set-up and switch-on call, which goes on into the later steps.
  const size_t mark = k.s.Order().size();
  Frame();
  // The order matters because the results chain: kVariant answers 37, that number goes to
  // kPackEntry as a1, and the address it returns is stored in the menu data block along with the
  // 37 itself.
  EXPECT_EQ(k.Since(mark), (std::vector<u32>{game::kVariant, game::kPackEntry, game::kPanelPictures, game::kPartCheck,
                                             game::kMachineModel}));
  EXPECT_EQ(k.s.Calls(game::kVariant)[0].Arg(0), Record(1));
  EXPECT_EQ(k.s.Calls(game::kVariant)[0].Ra(), 0x0020ACFCu);
  EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Arg(0), kPackBlock);
  EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Arg(1), 37u);
  EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Ra(), 0x0020AD1Cu);
  // Slot 1 is selected, and the expected destination lies 768 bytes past 0x8DE0 in the block. The
  // reload test expects the same address for the same slot.
  EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Arg(0), game::kMenuDataBlock0 + 0x8DE0 + 768);
  EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Ra(), 0x0020AD44u);
  EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Arg(0), PartOf(1, 1));
  EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Arg(1), 1u);
  EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Ra(), 0x0020AD7Cu);
  EXPECT_EQ(k.s.Calls(game::kMachineModel)[0].Ra(), 0x0020AD8Cu);
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43B), 37u);
  // The kPackEntry stub returns the pack block plus 16 times its index, so index 37 gives
  // kPackBlock + 592. A stored word that ignored the variant would not match.
  EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA364), kPackBlock + 16 * 37);
  EXPECT_EQ(Get32(game::kPartListWord), Record(1));
  EXPECT_EQ(Get8(game::kDoneByte), 1u);
  // Switch-on does not step the selector from 14 to 15. It jumps to 30 while the loading word
  // becomes 17, and those two values together are what Lay writes for Phase::kSlotMode.
  EXPECT_EQ(Get8(game::kLoadState), 30u);
  EXPECT_EQ(Get32(game::kLoadCategory), 17u);
  EXPECT_EQ(Get8(kS + kModelFlag), 1u);
  // Unlike the pack and part calls, the set-up call runs on to the end of the routine, so it is
  // the first one counted.
  EXPECT_EQ(Get32(kS + kFrameCount), 1u);
  // Slot mode: only the reload test, then the later steps.
  const size_t later = k.s.Order().size();
  Frame();
  // The frame counter is 1 here, a count at which the opening does nothing, and no reload is
  // pending, so the frame must make no call at all.
  EXPECT_TRUE(k.Since(later).empty());
  EXPECT_EQ(Get32(kS + kFrameCount), 2u);
}

// Runs a single frame per row from the parts phase, with the selector, loading word, done byte and
// cancel flag overridden. Together the rows show which of these words lets the parse step run,
// which one leads to switch-on, and when the frame goes on to be counted.
TEST(MachineScreen2Update, LoadingPhaseCases) {
  struct Case {
    const char* name;
    u32 selector, phase_word, done_byte;
    u8 cancel;
    bool empty1;
    std::vector<u32> calls;
    u32 selector_after, phase_after, done_after, model_flag, frames_after;
  };
  // clang-format off
  const Case cases[] = {
      {"empty category-1 part: no model, the flag cleared, switch-on still", 14, 1, 0, 0, true,
       {game::kVariant, game::kPackEntry, game::kPanelPictures, game::kPartCheck}, 30, 17, 1, 0, 1},
      {"parse step with the loading word 0 loads nothing and goes on", 5, 0, 0, 0, false, {}, 5, 0, 0, 1, 1},
      {"loading-done byte 2 is not 1: the parse step runs", 3, 1, 2, 0, false, {game::kPaEntry}, 4, 1, 2, 1, 0},
      {"selector 15 with the word 16: switch-on without a set-up", 15, 16, 0, 0, false, {}, 30, 17, 1, 1, 1},
      {"cancel flag, no reload request: no loading step at all", 3, 1, 0, 1, false, {}, 3, 1, 0, 1, 1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    Lay(Phase::kParts, 0, t.empty1);
    // The overrides have to follow Lay, which zeroes the selector and the done byte and, for this
    // phase, sets the loading word to 1.
    Put8(game::kLoadState, static_cast<u8>(t.selector));
    Put32(game::kLoadCategory, t.phase_word);
    Put8(game::kDoneByte, static_cast<u8>(t.done_byte));
    Put8(kS + kCancelFlag, t.cancel);
    Frame();
    // The full call list is compared, not just a membership test, so an extra call fails the row
    // too. Callees is built anew per row, which is why the list starts empty.
    EXPECT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(Get8(game::kLoadState), t.selector_after);
    EXPECT_EQ(Get32(game::kLoadCategory), t.phase_after);
    EXPECT_EQ(Get8(game::kDoneByte), t.done_after);
    EXPECT_EQ(Get8(kS + kModelFlag), t.model_flag);
    // The count is 0 only in the row where the parse call runs, because that call ends the frame
    // early. In the other rows the update falls through to the counter and leaves 1.
    EXPECT_EQ(Get32(kS + kFrameCount), t.frames_after);
  }
}

// Follows a slot reload through all its frames. The loading word doubles as the number of parts
// loaded so far, and after each frame the selected slot's record must hold that many words from
// the working list, followed by its own old words.
TEST(MachineScreen2Update, ReloadCopiesTheLoadedPrefixEachCallAndCompletesAtFourteen) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  // With two polls per part, the stub raises the loading word on every second frame: it is 0 after
  // the first frame, 1 after the second and 14 after the twenty-eighth. The frames in between show
  // that a waiting poll does not advance the copy.
  k.data_polls = 2;
  // Count 100 lies past the last opening count, 45, so no window call or input change from the
  // opening mixes with the reload.
  Lay(Phase::kSlotMode, 100);
  // As after R1: the working list holds slot 2's parts, slot 1 selected, loading word 0.
  for (u32 i = 0; i < 14; ++i) Put32(kS + kWorkingList + 4 * i, 0x7000 + i);
  Put32(game::kReload441594, 1);
  // Slot mode is laid with 17 in this word. It must go back to 0, since the reload counts its
  // parts in it.
  Put32(game::kLoadCategory, 0);
  for (int f = 0; f < 28; ++f) {
    Frame();
    const u32 n = Get32(game::kLoadCategory);
    // The frame that reaches 14 also finishes the reload and clears the request, so the checks for
    // a reload still in progress do not hold for it. The completed state is checked after the
    // loop.
    if (n == 14) break;
    for (u32 i = 0; i < 14; ++i) {
      // With n = 3, words 0 to 2 must read 0x7000 to 0x7002, while word 3 is still 0x103, the
      // value the record was laid with.
      EXPECT_EQ(Get32(Record(1) + 4 * i), i < n ? 0x7000 + i : PartOf(1, i)) << "frame " << f << " word " << i;
    }
    EXPECT_EQ(Get32(game::kReload441594), 1u);
  }
  ASSERT_EQ(k.s.Calls(game::kPartDataStep).size(), 28u);
  EXPECT_EQ(k.s.Calls(game::kPartDataStep)[0].Arg(0), kS + kWorkingList);
  EXPECT_EQ(k.s.Calls(game::kPartDataStep)[0].Ra(), 0x0020ADF0u);
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(Get32(Record(1) + 4 * i), 0x7000 + i);
  // The copy covers 14 words, bytes 0 to 55. The fifteenth word of the record keeps 0x10E, so a
  // copy of the whole 60-byte record would fail here.
  EXPECT_EQ(Get32(Record(1) + 56), PartOf(1, 14)) << "word +56 left alone";
  EXPECT_EQ(Get32(game::kReload441594), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  EXPECT_EQ(k.s.Calls(game::kVariant)[0].Arg(0), Record(1));
  EXPECT_EQ(k.s.Calls(game::kVariant)[0].Ra(), 0x0020AE80u);
  EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Ra(), 0x0020AEA0u);
  EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Arg(0), game::kMenuDataBlock0 + 0x8DE0 + 768);
  EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Ra(), 0x0020AEC8u);
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43B), 37u);
  EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA364), kPackBlock + 16 * 37);
}

// Sets the cancel flag and clears the done byte while one part is still to load. In the loading
// cases above the same flag stops the loading steps when no reload is requested. Here the request
// must still run to its end.
TEST(MachineScreen2Update, APendingReloadStillCompletesAfterACancel) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  Lay(Phase::kSlotMode, 100);
  for (u32 i = 0; i < 14; ++i) Put32(kS + kWorkingList + 4 * i, 0x7000 + i);
  Put32(game::kReload441594, 1);
  // Starting from 13, the single successful poll takes the word to 14, so the last part, the copy
  // and the slot set-up all fall into one frame.
  Put32(game::kLoadCategory, 13);
  Put8(game::kDoneByte, 0);
  Put8(kS + kCancelFlag, 1);
  Frame();
  EXPECT_EQ(k.s.Order(),
            (std::vector<u32>{game::kPartDataStep, game::kVariant, game::kPackEntry, game::kPanelPictures}));
  EXPECT_EQ(Get32(game::kReload441594), 0u);
  EXPECT_EQ(Get32(game::kScreenState), 2u);
  // One frame was enough to write all 14 words although only one part was loaded in it, so the
  // copy takes the whole loaded prefix and not just the newest word.
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(Get32(Record(1) + 4 * i), 0x7000 + i);
}

// Starts one frame at a chosen count and checks what the opening does there. Passes are 3 counts
// apart; window addresses step by 80 bytes and box addresses by 48. Count 17 is pass 4 counting
// from 0, giving a window at S + 320 and a box at S + 1200 + 3 * 48 = S + 1344.
TEST(MachineScreen2Update, OpeningSequenceActsAtItsCounts) {
  struct Case {
    u32 count;
    std::vector<u32> calls;
    std::vector<u32> a0;  // of each call
    // The screen state is taken as found before the frame and compared after it. Count 20 turns 2
    // into 1, and count 45 turns 1 into 2 only while kDecided is 0, so a choice already made keeps
    // full input from being switched on.
    u32 input_before, decided, input_after;
  };
  const Case cases[] = {
      {0, {}, {}, 0, 0, 0},
      {5, {game::kWindow}, {kS}, 0, 0, 0},
      {6, {}, {}, 0, 0, 0},
      {8, {game::kWindow, game::kBox}, {kS + 80, kS + 1200}, 0, 0, 0},
      {11, {game::kWindow, game::kBox}, {kS + 160, kS + 1248}, 0, 0, 0},
      {17, {game::kWindow, game::kBox}, {kS + 320, kS + 1344}, 0, 0, 0},
      {20, {game::kWindow, game::kBox}, {kS + 400, kS + 1392}, 2, 0, 1},
      {23, {game::kWindow, game::kBar, game::kShow}, {kS + 480, kS + 1680, 16}, 1, 0, 1},
      {24, {}, {}, 1, 0, 1},
      {45, {}, {}, 1, 0, 2},
      {45, {}, {}, 1, 1, 1},
      {45, {}, {}, 1, 5, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "count " << t.count << " decided " << t.decided);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    Lay(Phase::kSlotMode, t.count);
    Put32(game::kScreenState, t.input_before);
    Put32(game::kDecided, t.decided);
    Frame();
    ASSERT_EQ(k.s.Order(), t.calls);
    // Looking at the first recorded call per address is enough, because no row expects the same
    // callee twice.
    for (size_t i = 0; i < t.calls.size(); ++i) EXPECT_EQ(k.s.Calls(t.calls[i])[0].Arg(0), t.a0[i]);
    if (t.count == 23) {
      EXPECT_EQ(k.s.Calls(game::kShow)[0].Arg(1), 20u);
    }
    if (!t.calls.empty()) {
      EXPECT_EQ(k.s.Calls(game::kWindow)[0].Ra(), 0x0020AF0Cu);
    }
    if (t.count == 8) {
      EXPECT_EQ(k.s.Calls(game::kBox)[0].Ra(), 0x0020AF28u);
    }
    if (t.count == 23) {
      EXPECT_EQ(k.s.Calls(game::kBar)[0].Ra(), 0x0020AF3Cu);
      EXPECT_EQ(k.s.Calls(game::kShow)[0].Ra(), 0x0020AF48u);
    }
    EXPECT_EQ(Get32(game::kScreenState), t.input_after);
    // The counter moves by one even on frames that open a window, so a given count is met once and
    // its action is not repeated.
    EXPECT_EQ(Get32(kS + kFrameCount), t.count + 1);
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA474), 0u) << "S+1756 is 1";
  }
}

// The first part covers the set-up at count 0, which depends on S + 1756 being 0. The second shows
// that a raised cancel flag holds back the opening's calls and its writes to the screen state.
TEST(MachineScreen2Update, FirstFrameSetUpOnlyOnAFirstEntryAndCancelSkipsTheOpening) {
  {
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    Lay(Phase::kSlotMode, 0);
    // Lay writes 1 here, which suppresses the set-up, so the word is cleared afterwards. The
    // opening test keeps the 1 and expects byte 0xA474 to stay 0 even at count 0.
    Put32(kS + kSetUpCopy, 0);
    // Both numbers are exactly representable in binary, so the copies can be compared with == and
    // no tolerance.
    PutF32(0x0043FF74, 1.5f);
    PutF32(0x0043FF78, -2.25f);
    Frame();
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA474), 1u);
    EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0xA2E4), 1.5f);
    EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0xA2E8), -2.25f);
  }
  for (u32 count : {5u, 20u, 23u, 45u}) {
    SCOPED_TRACE(count);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    Lay(Phase::kSlotMode, count);
    Put8(kS + kCancelFlag, 1);
    // Without the cancel flag, count 20 would leave 1 in this word, so a 0 afterwards shows that
    // the write was skipped.
    Put32(game::kScreenState, 0);
    Frame();
    EXPECT_TRUE(k.s.Order().empty());
    EXPECT_EQ(Get32(game::kScreenState), 0u);
  }
}

// The confirm dispatch: each cursor value reaches the block its fixture table word names.
TEST(MachineScreen2Update, ConfirmBlocksCheckAndAcceptOrRefuse) {
  // An accept plays 1002, sets kDecided to 1, closes input with 0 and leaves the countdown at 1. A
  // refusal leaves 0, 2 and 0 in those words. Cursor values outside 0 to 4, negative ones
  // included, must reach no block at all.
  struct Case {
    const char* name;
    u32 cursor;
    bool empty1;
    int first_flag;   // the only non-zero byte of category 14 (block B) or of category 1 (block D); -1 none
    u32 assembly;     // block C's check answer
    u8 busy_after;    // dialog busy as the part check leaves it
    std::vector<u32> calls;
    std::vector<u32> sounds;
    u32 decided, input, countdown;
  };
  // clang-format off
  const Case cases[] = {
      {"A: part present", 0, false, -1, 1, 0, {game::kPartCheck, game::kSound}, {1002}, 1, 0, 1},
      {"A: part missing: refused (the part check plays 1017 first)", 0, true, -1, 1, 0,
       {game::kPartCheck, game::kSound}, {1017}, 0, 2, 0},
      {"B: part missing", 1, true, 5, 1, 0, {game::kPartCheck, game::kSound}, {1017}, 0, 2, 0},
      {"B: only the last category-14 flag", 1, false, 63, 1, 0, {game::kPartCheck, game::kSound}, {1002}, 1, 0, 1},
      {"B: no flag, message dialog", 1, false, -1, 1, 0,
       {game::kPartCheck, game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}, {1017}, 0, 2, 0},
      {"B: no flag, dialog busy: nothing", 1, false, -1, 1, 1, {game::kPartCheck}, {}, 0, 2, 0},
      {"C: nothing empty", 2, false, -1, 1, 0, {game::kFindMessage, game::kAssemblyCheck, game::kSound}, {1002}, 1, 0,
       1},
      {"C: a slot empty", 2, false, -1, 0xFFFFFFFF, 0, {game::kFindMessage, game::kAssemblyCheck, game::kSound}, {1017},
       0, 2, 0},
      {"D: part present", 3, false, -1, 1, 0, {game::kPartCheck, game::kSound}, {1002}, 1, 0, 1},
      {"D: part missing, the last category-1 flag", 3, true, 63, 1, 0, {game::kPartCheck, game::kSound}, {1002}, 1, 0,
       1},
      {"D: part missing, no flag", 3, true, -1, 1, 0, {game::kPartCheck, game::kPartCheck, game::kSound}, {1017}, 0, 2,
       0},
      {"E: accepted at once", 4, false, -1, 1, 0, {game::kSound}, {1002}, 1, 0, 1},
      {"cursor 5", 5, false, -1, 1, 0, {}, {}, 0, 2, 0},
      {"cursor -1", 0xFFFFFFFF, false, -1, 1, 0, {}, {}, 0, 2, 0},
      {"cursor 0x80000000", 0x80000000, false, -1, 1, 0, {}, {}, 0, 2, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    k.assembly = t.assembly;
    if (t.busy_after != 0) {
      // The dialog has to become busy during the part check. Setting the byte before the frame
      // would make the update drop the confirm before block B was reached, and LayInput clears it
      // in any case.
      k.s.Add(game::kPartCheck, [](lifted::Context& c) {
        Put8(game::kDialog, 1);
        c.gpr[lifted::kV0] = 1;
      });
    }
    LayInput(t.cursor, 0x20000000);
    // LayInput has no parameter for an empty part, so the word is overwritten after it. The two
    // lines below the layout depend on this order, because Lay rewrites both the records and the
    // flag blocks.
    if (t.empty1) Put32(Record(1) + 4, 0xFFFFFFFF);
    // A category holds 64 flag bytes, so category 14 starts at 64 * 14 = 896 and category 1 at 64.
    // Flag 63 is the last byte of its category and catches a scan that stops one short. The value
    // 0x80 shows that a flag counts when it is non-zero, not just when it is 1.
    if (t.first_flag >= 0) Put8((t.cursor == 1 ? kFlags1 + 896 : kFlags2 + 64) + static_cast<u32>(t.first_flag), 0x80);
    Frame();
    ASSERT_EQ(k.s.Order(), t.calls);
    // The part check stub plays no sound of its own, so a 1017 found here comes from the update
    // itself.
    EXPECT_EQ(Sounds(k), t.sounds);
    for (const RecordedCall& r : k.s.Calls(game::kSound)) EXPECT_EQ(r.Arg(1), 127u);
    EXPECT_EQ(Get32(game::kDecided), t.decided);
    EXPECT_EQ(Get32(game::kScreenState), t.input);
    // The accepting frame already runs the countdown step, which is why the value is 1 and not 0
    // straight after the confirm.
    EXPECT_EQ(Get32(kS + kCountdown), t.countdown);
    EXPECT_EQ(Get32(game::kMenuCursorWord), t.cursor) << "a confirm does not move the cursor";
    const auto& checks = k.s.Calls(game::kPartCheck);
    if (!checks.empty()) {
      // An empty part word is 0xFFFFFFFF in memory but must arrive sign-extended to 64 bits. The
      // stub compares the full register with all ones, so a zero-extended value would pass as a
      // part that is present.
      EXPECT_EQ(checks[0].Arg(0), t.empty1 ? 0xFFFFFFFFFFFFFFFFull : PartOf(1, 1));
      // Block D asks with a1 = 0, blocks A and B with 1. If D finds neither a part nor a flag, it
      // asks a second time with 1, which is the pair of checks tested below.
      EXPECT_EQ(checks[0].Arg(1), t.cursor == 3 ? 0u : 1u);
      EXPECT_EQ(checks[0].Ra(), t.cursor == 0 ? 0x0020B07Cu : t.cursor == 1 ? 0x0020B0B8u : 0x0020B2D0u);
    }
    if (checks.size() == 2) {
      EXPECT_EQ(checks[1].Arg(0), 0xFFFFFFFFFFFFFFFFull);
      EXPECT_EQ(checks[1].Arg(1), 1u);
      EXPECT_EQ(checks[1].Ra(), 0x0020B320u);
    }
    // Block C passes the message found for 6 on to the assembly check, together with the selected
    // record and two coordinates in the float registers. The answer 0xFFFFFFFF is the refusal; 1
    // accepts.
    if (t.cursor == 2) {
      const RecordedCall& a = k.s.Calls(game::kAssemblyCheck)[0];
      EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Arg(0), 6u);
      EXPECT_EQ(a.Arg(0), Record(1));
      EXPECT_EQ(a.Arg(1), game::kMenuDataBlock0 + 0xA43C);
      EXPECT_EQ(a.Arg(2), kMessage);
      EXPECT_EQ(a.fpr[0], Bits(180.0f));
      EXPECT_EQ(a.fpr[1], Bits(460.0f));
      EXPECT_EQ(a.Ra(), 0x0020B270u);
    }
  }
}

// With a part present and the category-14 flags all zero, block B builds a dialog record in its
// own stack frame. That memory is still readable after the return, so the record can be checked
// field by field.
TEST(MachineScreen2Update, BlockBBuildsItsDialogRecordOnTheFrame) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  LayInput(1, 0x20000000);
  // The fill has to come before the frame runs. Bytes that still read 0xEE afterwards were not
  // written, which is how the byte-sized fields at +76 and +88 are told from word stores.
  Poison(kFrame, 128, 0xEE);
  Frame();
  ASSERT_EQ(k.s.Calls(game::kOpenDialog).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kOpenDialog)[0].Arg(0), kFrame);
  EXPECT_EQ(k.s.Calls(game::kOpenDialog)[0].Ra(), 0x0020B234u);
  EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Arg(0), 0u);
  // Message texts are 76 bytes apart, so message 3 lies at 0x00404CB0 + 228 = 0x00404D94.
  const u32 text = 0x00404CB0 + 76 * kMessage;
  EXPECT_EQ(k.s.Calls(game::kCentreText)[0].Arg(0), text);
  EXPECT_EQ(k.s.Calls(game::kCentreText)[0].Arg(1), kFrame + 112);
  EXPECT_EQ(k.s.Calls(game::kCentreText)[0].Ra(), 0x0020B140u);
  // The 301 at index 10, offset +40, comes from the kCentreText stub, which writes it to its
  // output word at +112. The update must make that call first and then copy the result into the
  // record.
  const float f[] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, 301, 220, 208, 222, 248, 222, 104};
  for (u32 i = 0; i < 17; ++i) EXPECT_EQ(GetF32(kFrame + 4 * i), f[i]) << "+" << 4 * i;
  EXPECT_EQ(Get32(kFrame + 68), 0u);
  EXPECT_EQ(Get32(kFrame + 72), 100u);
  EXPECT_EQ(Get8(kFrame + 76), 1u);
  EXPECT_EQ(GetBytes(kFrame + 77, 3), (std::vector<u8>{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Get32(kFrame + 80), 0x00440CE0u);
  EXPECT_EQ(Get32(kFrame + 84), text);
  EXPECT_EQ(Get8(kFrame + 88), 2u);
  EXPECT_EQ(GetBytes(kFrame + 89, 3), (std::vector<u8>{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Get32(kFrame + 112), Bits(301.0f));
}

// The pad word carries confirm and Up together. A busy dialog must swallow both, so the cursor
// stays at 2 and no sound or part check is recorded.
TEST(MachineScreen2Update, ConfirmWithADialogBusyIsDroppedAndTheUpTestRuns) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  LayInput(2, 0x20000010);
  Put8(game::kDialog, 1);
  Frame();
  EXPECT_TRUE(k.s.Order().empty()) << "busy: neither the confirm nor Up acts";
  EXPECT_EQ(Get32(game::kMenuCursorWord), 2u);
}

// The two directions test just one end of the range each. Up wraps to 4 when the result is
// negative, so -3 gives 4 while 7 gives 6. Down wraps to 0 when the result passes 4, so 7 gives 0
// while -3 gives -2.
TEST(MachineScreen2Update, InputChainMovesTheCursorOnce) {
  struct Case {
    const char* name;
    u64 pad;
    u32 cursor, cursor_after;
    bool moved;
  };
  const Case cases[] = {
      {"Up from 0 wraps to 4", 0x10, 0, 4, true},
      {"Up from 3", 0x10, 3, 2, true},
      {"Down from 4 wraps to 0", 0x40, 4, 0, true},
      {"Down from 1", 0x40, 1, 2, true},
      {"Up from 7 gives 6", 0x10, 7, 6, true},
      {"Down from 7 gives 0", 0x40, 7, 0, true},
      {"Down from -3 gives -2", 0x40, 0xFFFFFFFD, 0xFFFFFFFE, true},
      {"Up from -3 gives 4", 0x10, 0xFFFFFFFD, 4, true},
      {"Up and Down: only Up", 0x50, 2, 1, true},
      {"Up held only, no repeat bit: nothing", 0x0000001000000000ull, 2, 2, false},
      {"Up with cancel: nothing moves", 0x40000010, 2, 2, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(t.cursor, t.pad);
    // The value 0x55 is none of the expected cursors, so finding it afterwards proves that the
    // copy was not written, which a starting 0 could not show.
    Put32(game::kCursorCopy, 0x55);
    Frame();
    EXPECT_EQ(Get32(game::kMenuCursorWord), t.cursor_after);
    EXPECT_EQ(Get32(game::kCursorCopy), t.moved ? t.cursor_after : 0x55u);
    // A move plays 1001 once. Cancel plays 1003 and wins over Up in the same pad word, and a bit
    // in the upper half of the pad word alone does nothing.
    EXPECT_EQ(Sounds(k), t.moved ? std::vector<u32>{1001} : (t.pad & 0x40000000) ? std::vector<u32>{1003}
                                                                                  : std::vector<u32>{});
    EXPECT_EQ(Get32(game::kScreenState), (t.pad & 0x40000000) ? 0u : 2u);
    if (t.moved) {
      EXPECT_EQ(k.s.Calls(game::kSound)[0].Ra(), (t.pad & 0x10) ? 0x0020B3B4u : 0x0020B40Cu);
    }
  }
}

// A switch saves the new slot's own 14 parts to the working list and then writes the old slot's
// parts over the new slot's record. The reload later copies the working list back part by part, so
// the record goes from the old slot's list to its own as parts arrive.
TEST(MachineScreen2Update, SlotSwitchCopiesTheListsAndAsksForAReload) {
  struct Case {
    const char* name;
    u64 pad;
    u8 index;
    u8 done;
    bool switched;
    u8 index_after;
    u32 selector_after;
  };
  const Case cases[] = {
      {"R1 from 1", 0x08000000, 1, 1, true, 2, 0},
      {"R1 from 2 wraps to 0", 0x08000000, 2, 1, true, 0, 0},
      {"L1 from 1", 0x04000000, 1, 1, true, 0, 30},
      {"L1 from 0 wraps to 2", 0x04000000, 0, 1, true, 2, 30},
      {"R1 and L1: only R1", 0x0C000000, 1, 1, true, 2, 0},
      {"R1 with loading not done: no switch", 0x08000000, 1, 0, false, 1, 30},
      {"R1 with cancel: no switch", 0x48000000, 1, 1, false, 1, 30},
      {"Up and R1: only Up", 0x08000010, 1, 1, false, 1, 30},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(0, t.pad);
    Put8(game::kMenuDataBlock0 + 0xA43A, t.index);
    // The selected index and the part list word describe the same slot, so both are changed
    // together. LayInput left them at slot 1.
    Put32(game::kPartListWord, Record(t.index));
    Put8(game::kDoneByte, t.done);
    // Both counts start at 9 so that the zeros expected after a switch are seen to be written.
    Put32(game::kExtraBlockCountB, 9);
    Put32(game::kListRecordCountA, 9);
    Frame();
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43A), t.index_after);
    // R1 puts the selector back to 0 while L1 leaves it at 30. The rest of the switch is checked
    // the same way for both directions.
    EXPECT_EQ(Get8(game::kLoadState), t.selector_after);
    if (!t.switched) {
      EXPECT_EQ(Get32(game::kReload441594), 0u);
      EXPECT_EQ(Get32(game::kLoadCategory), 17u);
      continue;
    }
    EXPECT_TRUE(Sounds(k).empty()) << "R1 and L1 play no sound";
    EXPECT_EQ(Get32(game::kPreviousSlot), t.index);
    EXPECT_EQ(Get32(game::kPartListWord), Record(t.index_after));
    EXPECT_EQ(Get32(game::kReload441594), 1u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kLoadCategory), 0u);
    EXPECT_EQ(Get32(game::kExtraBlockCountB), 0u);
    EXPECT_EQ(Get32(game::kListRecordCountA), 0u);
    for (u32 i = 0; i < 14; ++i) {
      // For R1 from slot 1, word 1 of the working list must be 0x201 and word 1 of record 2 must
      // be 0x101. Copying in the other order would lose slot 2's parts, because its record is
      // overwritten.
      EXPECT_EQ(Get32(kS + kWorkingList + 4 * i), PartOf(t.index_after, i)) << "working word " << i;
      EXPECT_EQ(Get32(Record(t.index_after) + 4 * i), PartOf(t.index, i)) << "new slot word " << i;
    }
    // Just like the reload, the switch moves 14 words and leaves the fifteenth with its slot.
    EXPECT_EQ(Get32(Record(t.index_after) + 56), PartOf(t.index_after, 14));
  }
}

// Follows one cancel from the button to the hand-off: the pad frame takes the countdown to 1, 18
// more reach 19, and the twentieth frame queues the task and asks for the close.
TEST(MachineScreen2Update, CancelCountsTwentyFramesThenQueuesTheEntryScreen) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  LayInput(3, 0x40000000);
  Put8(game::kSetUpByte, 1);
  // The recognisable argument must turn up in the queued task's argument word, which shows that
  // the value is read from kEntryChoice.
  Put32(game::kEntryChoice, 0x1234);
  Frame();
  EXPECT_EQ(Sounds(k), std::vector<u32>{1003});
  EXPECT_EQ(k.s.Calls(game::kSound)[0].Ra(), 0x0020B698u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kS + kCancelFlag), 1u);
  EXPECT_EQ(Get8(game::kSetUpByte), 0u);
  EXPECT_EQ(Get8(game::kDoneByte), 0u);
  EXPECT_EQ(Get32(kS + kCountdown), 1u) << "the frame of the cancel counts";
  // The pad word still holds cancel during these frames. Input is at 0 by now, so it is not taken
  // again and the countdown goes on undisturbed.
  for (int f = 0; f < 18; ++f) Frame();
  EXPECT_EQ(Get32(kS + kCountdown), 19u);
  EXPECT_EQ(Get8(kS + kCloseRequest), 0u);
  EXPECT_TRUE(k.s.Calls(game::kFreeTask).empty());
  Frame();
  ASSERT_EQ(k.s.Calls(game::kFreeTask).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kFreeTask)[0].Ra(), 0x0020BAA0u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0x002058D8u);
  EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 0x1234u);
  EXPECT_EQ(Get8(kS + kCloseRequest), 1u);
  EXPECT_EQ(Get8(game::kPadMode), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 21u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  // The screen starts at 200 and the 20 frames all count, the handing-off one included.
  EXPECT_EQ(Get32(kS + kFrameCount), 220u);
}

// Shows what decides whether a cancel is taken: it needs a screen state of 1 or 2 and no busy
// dialog, gives way to a confirm in the same frame, and goes ahead of R1.
TEST(MachineScreen2Update, CancelCases) {
  struct Case {
    const char* name;
    u64 pad;
    u32 input;
    u8 busy;
    bool cancelled;
  };
  const Case cases[] = {
      {"cancel and confirm together: the confirm acts", 0x60000000, 2, 0, false},
      {"cancel at input word 1", 0x40000000, 1, 0, true},
      {"cancel at input word 0", 0x40000000, 0, 0, false},
      {"cancel with R1: no switch, cancelled", 0x48000000, 2, 0, true},
      {"cancel with a dialog busy", 0x40000000, 2, 1, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    // Cursor 4 leads to block E, which accepts without checks, so the row with both buttons ends
    // with 1 in kDecided and not 5.
    LayInput(4, t.pad);
    Put32(game::kScreenState, t.input);
    Put8(game::kDialog, t.busy);
    Frame();
    // 5 marks a cancel and 1 an accepted entry. In the rows with neither, the word must still be
    // 0.
    EXPECT_EQ(Get32(game::kDecided), t.cancelled ? 5u : (t.pad & 0x20000000) ? 1u : 0u);
    EXPECT_EQ(Get8(kS + kCancelFlag), t.cancelled ? 1u : 0u);
    EXPECT_EQ(Get32(game::kReload441594), 0u);
  }
}

// An accept of entry e (cursor table: every word block E), the 20-frame countdown, the commit
// and the handler the fixture entry table names for e.
TEST(MachineScreen2Update, CommitQueuesTheNextScreenThroughTheEntryTable) {
  struct Case {
    u32 entry;
    u32 finder, finder_ra;
    u32 scene;
  };
  const Case cases[] = {{0, game::kFreeTask, 0x0020B738, 2},
                        {1, game::kFreeTask, 0x0020B778, 7},
                        {2, game::kFreeSpecial, 0x0020B7BC, 7},
                        {3, game::kFreeSpecial, 0x0020B810, 7},
                        {5, 0, 0, 0x55}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.entry);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(t.entry, 0x20000000);
    PutJumpTable(game::kCursorTable435B50,
                 {game::kUpAcceptB, game::kUpAcceptB, game::kUpAcceptB, game::kUpAcceptB, game::kUpAcceptB});
    // The odd starting values tell an untouched word from one set to 0. Entry 5 must leave 0x55 in
    // kMenuWordE4, handler C must leave 0x66 in kCursorCopy, and handler D must clear it.
    Put32(game::kMenuWordE4, 0x55);
    Put32(game::kCursorCopy, 0x66);
    Put32(game::kOptionA, 0x66);
    // Cursor 5 would not get through the confirm dispatch, so the accept is made at 4 and the
    // cursor is raised to 5 before the commit. With handler A in every table word, a lookup that
    // did take place there would queue a task and be noticed.
    if (t.entry == 5) {
      Put32(game::kMenuCursorWord, 4);
      PutJumpTable(game::kEntryTable435B70,
                   {game::kUpHandlerA, game::kUpHandlerA, game::kUpHandlerA, game::kUpHandlerA, game::kUpHandlerA});
    }
    Frame();
    if (t.entry == 5) Put32(game::kMenuCursorWord, 5);  // the cursor itself stays in 0..4; the chosen entry may not
    for (int f = 0; f < 18; ++f) Frame();
    EXPECT_EQ(Get32(kS + kCountdown), 19u);
    EXPECT_TRUE(k.s.Calls(game::kFreeTask).empty() && k.s.Calls(game::kFreeSpecial).empty());
    Frame();
    // The chosen entry is stored even when it is 5 and no handler runs. Clearing the cursor and
    // asking for the close are likewise part of the commit and not of the handlers.
    EXPECT_EQ(Get32(game::kMachineArg), t.entry);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get8(kS + kCloseRequest), 1u);
    EXPECT_EQ(Get32(kS + kFrameCount), 220u);
    EXPECT_EQ(Get32(game::kMenuWordE4), t.scene);
    // The finder stubs answer 7 and 2. Routine words and task arguments are 4 bytes apart, while a
    // special entry has an argument pair, so its arguments are 8 bytes apart.
    const u32 task = game::kTaskRoutines + 4 * kTaskSlot, arg = game::kTaskArguments + 4 * kTaskSlot;
    const u32 special = game::kSpecialRoutines + 4 * kSpecialSlot, pair = game::kSpecialArguments + 8 * kSpecialSlot;
    if (t.entry == 5) {
      EXPECT_TRUE(k.s.Calls(game::kFreeTask).empty());
      continue;
    }
    ASSERT_EQ(k.s.Calls(t.finder).size(), 1u);
    EXPECT_EQ(k.s.Calls(t.finder)[0].Ra(), t.finder_ra);
    if (t.entry == 0) {
      EXPECT_EQ((std::vector<u32>{Get32(task), Get32(arg)}), (std::vector<u32>{0x001BD520, 2}));
    }
    if (t.entry == 1) {
      EXPECT_EQ((std::vector<u32>{Get32(task), Get32(arg)}), (std::vector<u32>{0x00213208, 2}));
    }
    if (t.entry == 2) {
      EXPECT_EQ((std::vector<u32>{Get32(special), Get32(pair), Get32(pair + 4)}),
                (std::vector<u32>{0x001D4680, 0, 2}));
      EXPECT_EQ(Get32(game::kCursorCopy), 0x66u);
    }
    if (t.entry == 3) {
      EXPECT_EQ((std::vector<u32>{Get32(special), Get32(pair), Get32(pair + 4)}),
                (std::vector<u32>{0x0021A060, 0, 2}));
      EXPECT_EQ(Get32(game::kCursorCopy), 0u);
      EXPECT_EQ(Get32(game::kOptionA), 0u);
    }
  }
}

TEST(MachineScreen2Update, HandlersWriteTheSceneWordBeforeTheFinder) {
  Rows rows({game::kMachineScreen2Update});
  Callees k;
  // The capture copies the word at the moment of the call. Reading it after the frame could not
  // show whether it was written before or after the finder ran.
  k.s.Capture(game::kFreeTask, {StandIns::At(game::kMenuWordE4, 4)});
  LayInput(1, 0);
  // An accepted choice with the countdown at 19 puts the screen one frame before its commit, so a
  // single Frame() reaches the handler.
  Put32(game::kDecided, 1);
  Put32(kS + kCountdown, 19);
  Put32(game::kMenuCursorWord, 1);
  Frame();
  ASSERT_EQ(k.s.Calls(game::kFreeTask).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kFreeTask)[0].windows[0], (std::vector<u8>{7, 0, 0, 0}));
}

// Entry 4 runs a nested loop within the update, then frees the state block and queues the screen's
// init again. The rows vary the part, the reload word and the model flag, which decide the
// clean-up calls between the finder and the heap free.
TEST(MachineScreen2Update, SubmenuExcursionRunsInsideTheCallAndRequeuesTheInit) {
  struct Case {
    const char* name;
    bool empty1;
    u32 reloaded;
    u8 model_flag;
    std::vector<u32> calls;
    u8 done_after, setup_after;
  };
  const std::vector<u32> before = {game::kPartCheck,   game::kPassObject, game::kVsync,      game::kFirstScreen,
                                   game::kSubmenuLoop, game::kPartCheck,  game::kPassObject, game::kRepeatOff,
                                   game::kRepeatOff,   game::kRepeatOff,  game::kRepeatOff,  game::kFreeTask};
  // Without a part, the two kPassObject calls drop out, one before the loop and one after it. The
  // remaining sequence is unchanged.
  const std::vector<u32> empty = {game::kPartCheck, game::kVsync,     game::kFirstScreen, game::kSubmenuLoop,
                                  game::kPartCheck, game::kRepeatOff, game::kRepeatOff,   game::kRepeatOff,
                                  game::kRepeatOff, game::kFreeTask};
  // The vector is taken by value, so extending it for one row leaves the shared prefix untouched
  // for the others.
  auto with = [](std::vector<u32> v, std::initializer_list<u32> more) {
    v.insert(v.end(), more);
    return v;
  };
  // clang-format off
  const Case cases[] = {
      {"part present, not reloaded", false, 0, 1, with(before, {game::kHeapFree}), 1, 1},
      {"part present, reloaded", false, 1, 1,
       with(before, {game::kRemoveModel, game::kPartCheck, game::kRemovePassObject, game::kHeapFree}), 0, 0},
      {"part present, reloaded, no model", false, 1, 0,
       with(before, {game::kPartCheck, game::kRemovePassObject, game::kHeapFree}), 0,
       0},
      {"no part, reloaded", true, 1, 1, with(empty, {game::kRemoveModel, game::kPartCheck, game::kHeapFree}), 0, 0},
      {"no part, not reloaded", true, 0, 1, with(empty, {game::kHeapFree}), 1, 1},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    k.reloaded = t.reloaded;
    // Both windows are read at the vsync call, since the record words and the scene word must
    // already be in place when the excursion starts. The scene word is 7 there and 1 once the
    // frame is over.
    k.s.Capture(game::kVsync, {StandIns::At(game::kRecordWord, 12), StandIns::At(game::kMenuWordE4, 4)});
    LayInput(4, 0);
    Put8(kS + kModelFlag, t.model_flag);
    if (t.empty1) Put32(Record(1) + 4, 0xFFFFFFFF);
    Put32(game::kMachineScreenPlayer, 1);
    Put32(game::kDecided, 1);
    Put32(kS + kCountdown, 19);
    Put32(kS + kFrameCount, 300);
    Frame();
    ASSERT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(k.inner.size(), 2u);
    // Both pass words of the slot must read 0 while the nested loop runs, so a screen pass inside
    // it finds no routine for this slot and does not enter the update again.
    for (const SlotWords& w : k.inner) EXPECT_EQ((std::vector<u32>{w.pass_a, w.pass_b}), (std::vector<u32>{0, 0}));
    const std::vector<u8>& words = k.s.Calls(game::kVsync)[0].windows[0];
    EXPECT_EQ(WordsOf(words), (std::vector<u32>{0x003B8C80 + 656, 0x00409F10 + 42112, 1}));
    EXPECT_EQ(WordsOf(k.s.Calls(game::kVsync)[0].windows[1]), std::vector<u32>{7});
    EXPECT_EQ(k.s.Calls(game::kVsync)[0].Arg(0), 0u);
    EXPECT_EQ(k.s.Calls(game::kFirstScreen)[0].Arg(0), 0u);
    EXPECT_EQ(k.s.Calls(game::kSubmenuLoop)[0].Ra(), 0x0020B92Cu);
    const auto& off = k.s.Calls(game::kRepeatOff);
    ASSERT_EQ(off.size(), 4u);
    // Repeat is turned off for the bits of Up (0x10) and Down (0x40), first with a0 = 0 and then
    // with a0 = 1.
    const u32 want[4][3] = {{0, 0, 0x10}, {0, 0, 0x40}, {1, 0, 0x10}, {1, 0, 0x40}};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ((std::vector<u64>{off[i].Arg(0), off[i].Arg(1), off[i].Arg(2)}),
                (std::vector<u64>{want[i][0], want[i][1], want[i][2]}));
      EXPECT_EQ(off[i].Ra(), 0x0020B970u + 16 * i);
    }
    if (!t.empty1) {
      EXPECT_EQ(k.s.Calls(game::kPassObject)[0].Arg(0), 0u);
      EXPECT_EQ(k.s.Calls(game::kPassObject)[1].Arg(0), 1u);
      EXPECT_EQ(k.s.Calls(game::kPassObject)[0].Ra(), 0x0020B8D8u);
      EXPECT_EQ(k.s.Calls(game::kPassObject)[1].Ra(), 0x0020B960u);
    }
    EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Ra(), 0x0020B8C8u);
    EXPECT_EQ(k.s.Calls(game::kPartCheck)[1].Ra(), 0x0020B950u);
    EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Arg(1), 0u);
    EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Arg(0), kS);
    EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Ra(), 0x0020BA40u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), game::kMachineScreen2Init);
    EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 4u);
    // The global word is cleared along with the free, so nothing reads the released block through
    // it before the queued init runs.
    EXPECT_EQ(Get32(game::kScreen2Word), 0u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0u);
    // A reload inside the submenu clears both the done byte and the set-up byte. Otherwise both
    // keep the 1 laid for slot mode.
    EXPECT_EQ(Get8(game::kDoneByte), t.done_after);
    EXPECT_EQ(Get8(game::kSetUpByte), t.setup_after);
    // The block has been passed to kHeapFree, but that is a stub which just records the call, so
    // its fields can still be read here.
    EXPECT_EQ(Get32(kS + kFrameCount), 300u) << "the excursion skips the frame counter";
  }
}

TEST(MachineScreen2Update, FrameCounterStopsAt100000) {
  for (auto [before, after] : {std::pair<u32, u32>{99998, 99999}, {99999, 100000}, {100000, 100000},
                               {0x80000000, 0x80000000}}) {
    // From 99999 the counter makes its last step to 100000 and then stays. The value 0x80000000
    // must stay too; a signed test for less than 100000 would see a negative number and add 1.
    SCOPED_TRACE(before);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    Lay(Phase::kSlotMode, before);
    Frame();
    EXPECT_EQ(Get32(kS + kFrameCount), after);
  }
}

// Puts one address in all five cursor words and presses confirm. Targets at an instruction of the
// routine must resume there and finish normally. Targets outside it, or not aligned to 4, must
// leave through the jump with the stack frame still open.
TEST(MachineScreen2Update, TableWordsResumeAtTheirInstructionOrJumpOut) {
  struct Case {
    const char* name;
    u32 target;
    std::vector<u32> calls;
    u32 decided;
    u32 out_sp;  // sp at the routine jumped to (0: none)
  };
  const Case cases[] = {
      {"the jump's empty delay slot runs on into block A", 0x0020B04C, {game::kPartCheck, game::kSound}, 1, 0},
      {"inside block A: the block from its first instruction", 0x0020B060, {game::kPartCheck, game::kSound}, 1, 0},
      {"accept B's second instruction, v0 holding the table's address", 0x0020B358, {game::kSound}, 1, 0},
      {"the refuse outcome's call with a0 as left", 0x0020B324, {game::kSound}, 0, 0},
      {"the frame counter", 0x0020BAD0, {}, 0, 0},
      {"the exit's s6 reload", 0x0020BAF8, {}, 0, 0},
      {"past the end", 0x0020BB1C, {0x0020BB1C}, 0, kFrame},
      {"not aligned", 0x0020B052, {0x0020B052}, 0, kFrame},
      {"below the routine", 0x0020AC0C, {0x0020AC0C}, 0, kFrame},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    // A target outside the routine needs a stub to land on, which also records the stack pointer
    // on arrival.
    if (t.out_sp != 0) k.s.Add(t.target);
    LayInput(0, 0x20000000);
    PutJumpTable(game::kCursorTable435B50, {t.target, t.target, t.target, t.target, t.target});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot});
    std::vector<std::string> slips;
    // This form of the call gathers breaches of the calling convention in a list. Frame() is not
    // used because rows that jump out with the frame still open are expected to leave some.
    CallGuestChecked(ctx, game::kMachineScreen2Update, Returns::kNothing, &slips);
    ASSERT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(Get32(game::kDecided), t.decided);
    if (t.out_sp == 0) {
      // The message is built only when the check fails, so slips[0] is not read from an empty
      // vector.
      EXPECT_TRUE(slips.empty()) << slips[0];
    } else {
      EXPECT_EQ(k.s.Calls(t.target)[0].Sp(), t.out_sp) << "the frame is still open at the jump";
      // Having left through the jump, the update does not reach the counter at its end, so the
      // count stays at the 200 it was laid with.
      EXPECT_EQ(Get32(kS + kFrameCount), 200u);
    }
    // The dispatch leaves the jump target in a0. Entering right at the call skips the load of the
    // sound id, so the target itself arrives as the argument.
    if (t.target == 0x0020B324) {
      EXPECT_EQ(k.s.Calls(game::kSound)[0].Arg(0), t.target);
    }
  }
}

TEST(MachineScreen2Update, ChargesEveryStretchAndEachFurtherLoopPass) {
  {
    // Block B's category-14 scan over 64 zero bytes: 64 further arrivals at the block's start.
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(1, 0x20000000);
    lifted::Context ctx = NewGuestContext();
    // The recorder is attached to this context before the call, so the test makes its own context
    // instead of going through Frame().
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, game::kMachineScreen2Update);
    EXPECT_EQ(heads.Count(game::kUpBlockB), 1u + 64u);
    EXPECT_EQ(heads.Heads().front(), game::kMachineScreen2Update);
    EXPECT_EQ(heads.Heads().back(), 0x0020BB14u);
    EXPECT_EQ(heads.Count(0x0020AEF0), 7u) << "the seven opening passes";
  }
  {
    // R1: two copies of 14 words, 13 further passes each, at the R1 block's start.
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(0, 0x08000000);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, game::kMachineScreen2Update);
    // Two copies of 14 words take 13 further passes each: 2 * 13 = 26, plus the first arrival.
    EXPECT_EQ(heads.Count(0x0020B45C), 1u + 26u);
  }
  {
    // A table word inside a stretch is charged from that instruction on.
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    LayInput(0, 0x20000000);
    // Cursor 0 reads the first word, so the other four can stay 0.
    PutJumpTable(game::kCursorTable435B50, {0x0020B060, 0, 0, 0, 0});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, game::kMachineScreen2Update);
    // Entering at 0x0020B060 must not charge the instructions in front of it, so neither the
    // block's own start nor the address 4 bytes before the target may be counted.
    EXPECT_EQ(heads.Count(game::kUpBlockA), 0u);
    EXPECT_EQ(heads.Count(0x0020B060), 1u);
    EXPECT_EQ(heads.Count(0x0020B05C), 0u);
  }
}

// Runs nine representative paths through BudgetSweep. The callback sets up all its inputs itself
// and returns the resulting state as text, so one run can be compared with another by a plain
// string comparison.
TEST(MachineScreen2Update, BudgetSweep) {
  struct Path {
    const char* name;
    Phase phase;
    u32 frames, selector, cursor;
    u64 pad;
    u32 decided, countdown;
  };
  const Path paths[] = {
      {"picture pack", Phase::kPicture, 0, 0, 0, 0, 0, 0},
      {"slot set-up", Phase::kParts, 0, 14, 0, 0, 0, 0},
      {"opening pass 6", Phase::kSlotMode, 23, 30, 0, 0, 0, 0},
      {"block B dialog", Phase::kSlotMode, 200, 30, 1, 0x20000000, 0, 0},
      {"block D refused", Phase::kSlotMode, 200, 30, 3, 0x20000000, 0, 0},
      {"R1", Phase::kSlotMode, 200, 30, 0, 0x08000000, 0, 0},
      {"cancel hand-off", Phase::kSlotMode, 200, 30, 0, 0, 5, 19},
      {"handler C", Phase::kSlotMode, 200, 30, 2, 0, 1, 19},
      {"submenu excursion", Phase::kSlotMode, 200, 30, 4, 0, 1, 19},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen2Update});
    Callees k;
    // With the reload word set, the submenu path also takes the clean-up calls that remove the
    // model and the pass object. The poll counts stay at 1, so the stubs answer the same way on
    // each repeat.
    k.reloaded = 1;
    BudgetSweep(
        [&p, &k](lifted::Context& ctx) {
          // The Callees object outlives the single run, so the mark keeps earlier calls out of
          // this run's text, and the inner frame list is emptied for the same reason.
          const size_t mark = k.s.Order().size();
          k.inner.clear();
          // Cursor 3 is laid with an empty part, and with no flags set that leads block D to its
          // refusal.
          Lay(p.phase, p.frames, p.cursor == 3);
          // The selector is applied to the parts phase alone. Lay leaves 0 for the picture phase
          // and writes 30 for slot mode, matching the values in the table.
          if (p.phase == Phase::kParts) Put8(game::kLoadState, static_cast<u8>(p.selector));
          if (p.phase == Phase::kSlotMode) Put32(game::kScreenState, 2);
          Put32(game::kMenuCursorWord, p.cursor);
          Put64(game::kMenuPadWord, p.pad);
          Put32(game::kDecided, p.decided);
          Put32(kS + kCountdown, p.countdown);
          SetArgs(ctx, {kSlot});
          CallGuest(ctx, game::kMachineScreen2Update);
          std::string left;
          for (u32 w : GetWords(kS, kStateSize / 4)) left += std::to_string(w) + " ";
          // 64 words from +0x8000 cover the three records of 15 words each and 19 words beyond
          // them, so a copy running past the last record shows up.
          for (u32 w : GetWords(game::kMenuDataBlock0 + 0x8000, 64)) left += std::to_string(w) + " ";
          for (u32 a : {game::kLoadCategory, game::kReload441594, game::kPartListWord, game::kScreenState,
                        game::kMachineArg, game::kMenuWordE4, game::kSignal, game::kMenuCursorWord, game::kDecided,
                        game::kCursorCopy, game::kScreen2Word, game::kTaskRoutines + 4 * kTaskSlot,
                        game::kTaskArguments + 4 * kTaskSlot, game::kSpecialRoutines + 4 * kSpecialSlot}) {
            // The separators keep neighbouring numbers apart. Without them, 1 followed by 12 would
            // read the same as 11 followed by 2.
            left += "|" + std::to_string(Get32(a));
          }
          left += "|" + std::to_string(Get8(game::kLoadState)) + "|" + std::to_string(Get8(game::kDoneByte));
          // The calls join the text as addresses in order, so a run that reaches the same memory
          // by a different sequence of calls still differs.
          for (size_t i = mark; i < k.s.Order().size(); ++i) left += " " + std::to_string(k.s.Order()[i]);
          return left;
        },
        game::kMachineScreen2Update, game::kUpdateEnd20BB1C);
  }
}

}  // namespace
}  // namespace zo2zori::testing
