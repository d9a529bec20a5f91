// Machine screen variant 1's per-frame update 0x2048e0, frame by frame at its interface: the
// start-up gates (picture file, restart load and its finish, switch load), the element schedule
// of the step counter, the command gate and the five command bodies through the cursor table at
// 0x435a60, the cursor moves, the assembly switches, cancel and the 20-frame countdowns, the leave
// dispatch through the table at 0x435a80 into the four hand-over bodies (closed in the same frame
// by the real close routine) and the submenu hand-over, the step counter's stop, the frame with
// its saves, the charging of the stretches and loops, and table words inside or outside the
// routine. Every callee is a recording stand-in; the tables hold the game's addresses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The fixture's places.
constexpr u32 kS = 0x01C30000, kFlags1 = 0x01C60000, kFlags2 = 0x01C60400;
// The three slot numbers differ from one another and from 0, so a word written to slot 0, or with
// another table's index, misses the place the checks read.
constexpr u32 kSlot = 3, kTaskSlot = 7, kSpecialSlot = 2, kMessage = 3;
// The routine opens a 0xF0-byte frame. The dialog parameters start at its bottom, the centred x is
// returned at +0x70, s0 to s5 are saved from +0x80 to +0xD0 and ra at +0xE0.
constexpr u32 kFrame = kTestSp - 0xF0;
// The game's body addresses.
constexpr u32 kBody[5] = {0x00204D48, 0x00204D84, 0x00204F34, 0x00204F9C, 0x0020502C};
// Indexed by the cursor at the moment the countdown ends. The first four bodies queue a follow-up
// screen, the fifth leads into the submenu hand-over.
constexpr u32 kHand[5] = {0x002053F4, 0x0020542C, 0x00205470, 0x002054C4, 0x00205528};
// Pad bits.
constexpr u64 kConfirm = 0x20000000, kCancelNew = 0x40000000, kUp = 0x10, kDown = 0x40, kR1 = 0x08000000,
              kL1 = 0x04000000;

// A record is 15 words, hence the 60-byte stride; record 2 starts 120 bytes in. The three records
// together are the 180 bytes the assembly-switch snapshot covers.
u32 Record(u32 i) { return game::kMenuDataBlock0 + 0x8000 + 60 * i; }
// Puts the record number above the word number, so a copied word tells where it came from: 0x201
// is word 1 of record 2.
u32 PartOf(u32 i, u32 k) { return 0x100 * i + k; }

// The screen running with its set-up done (step counter 200, state word 2, assembly 1 selected,
// every part present), or fresh from its init.
void Lay(bool ready = true) {
  // The last argument is the fill byte, so this clears the screen block. Poison is also used with
  // 0xEE where untouched bytes must be recognised.
  Poison(kS, 0x3B0, 0);
  Put32(game::kStateWord, kS);
  Put32(game::kDataWord, game::kMenuDataBlock0);
  Put32(kS + 0x398, kSlot);
  // The byte at +0x3A8 says a model is still to be made. The byte at +0x3AA says one is present,
  // and the step-0 block clears it when part slot 1 turns out empty.
  Put8(kS + 0x3A8, 1);
  Put8(kS + 0x3AA, 1);
  // Has to come before the record loop below, because the three records at +0x8000 lie inside the
  // 0xA480 bytes cleared here.
  Poison(game::kMenuDataBlock0, 0xA480, 0);
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 15; ++k) Put32(Record(i) + 4 * k, PartOf(i, k));
  }
  // Selects assembly 1, the middle of three, so R1 and L1 can both be tried from here without
  // wrapping.
  Put8(game::kMenuDataBlock0 + 0xA43A, 1);
  Put32(game::kMenuPackWord, 0x01C50000);
  Poison(kFlags1, 0x400, 0);
  Poison(kFlags2, 0x400, 0);
  Put32(game::kFirstFlags, kFlags1);
  Put32(game::kSecondFlags, kFlags2);
  // Frame 0 of the element schedule copies these two floats to +0xA2E4 and +0xA2E8 of the data
  // block, where the schedule test looks for them.
  Put32(game::kTargetFloat, Bits(128.0f));
  Put32(game::kStepFloat, Bits(4.0f));
  // Clears the globals the checks read afterwards. The routine tables have one word per slot,
  // while the special arguments take two, hence the stride of 8 there.
  for (u32 a : {game::kLoadCategory,
                game::kPartListWord,
                game::kPreviousIndex,
                game::kScreenState,
                game::kEntryChoice,
                game::kMachineArg,
                game::kMenuWordE4,
                game::kSignal,
                game::kMenuCursorWord,
                game::kDecided,
                game::kCursorCopy,
                game::kCursorCopy + 4,
                game::kReloaded,
                game::kRecordWord,
                game::kRecordWord + 4,
                game::kRecordWord + 8,
                game::kPlayerIndex,
                0x00440BDCu,
                0x00440BE0u,
                game::kTaskRoutines + 4 * kTaskSlot,
                game::kTaskArguments + 4 * kTaskSlot,
                game::kSpecialRoutines + 4 * kSpecialSlot,
                game::kSpecialArguments + 8 * kSpecialSlot,
                game::kSpecialArguments + 8 * kSpecialSlot + 4}) {
    Put32(a, 0);
  }
  Put64(game::kMenuPadWord, 0);
  for (u32 a : {game::kLoadState, game::kRestartRequest, game::kSwitchRequest, game::kSetUpByte, game::kDialog})
    Put8(a, 0);
  // Registers the update and the close routine in the screen's slot. The hand-over tests later
  // expect both words to be 0, which is how the screen leaves the frame passes.
  Put32(game::kMenuScreenPassA + 4 * kSlot, game::kMachineScreen1Update);
  Put32(game::kMenuScreenPassB + 4 * kSlot, game::kMachineFree);
  // Fills the cursor table with the five body addresses. A test that wants another target writes
  // the table again after Lay.
  PutJumpTable(game::kCursorTable, {kBody[0], kBody[1], kBody[2], kBody[3], kBody[4]});
  PutJumpTable(game::kLeaveTable, {kHand[0], kHand[1], kHand[2], kHand[3], kHand[4]});
  // With ready false the picture byte, load counter and step counter stay 0, so the update would
  // stop at its picture gate. Tests of the first frames set the picture byte and counter
  // themselves.
  if (!ready) return;
  Put8(kS + 0x3A9, 1);
  Put32(game::kLoadCategory, 1);
  // 30 is the value a completed restart load leaves behind, as RestartFinishInOrder checks.
  Put8(game::kLoadState, 30);
  // The last scheduled element comes at step 45, so from 200 on a frame makes no windows, boxes or
  // bar and the recorded calls belong to the input alone.
  Put32(kS + 0x39C, 200);
  Put32(game::kScreenState, 2);
  // The part list word must point at the record of the selected assembly, which is 1 here.
  Put32(game::kPartListWord, Record(1));
}

// Lays the whole ready screen first, so anything a test writes before this call is lost; changes
// to the ready state must follow it.
void LayInput(u32 cursor, u64 pad) {
  Lay();
  Put32(game::kMenuCursorWord, cursor);
  Put64(game::kMenuPadWord, pad);
}

// Recording stand-ins for every callee: the part check answers 1 unless a0 is -1, the loader and
// the part data step count their words up, the free-slot searches give fixed slots.
struct Callees {
  std::optional<StandIns> own;
  StandIns& s;  // own, or the scheduler run's (Guest::Stands)
  // Read when the assembly check is called, not when it is registered, so a test may set it after
  // constructing Callees.
  u32 assembly = 1;
  // Copied to the reloaded word when the submenu loop runs, which decides whether the update takes
  // its reload path after the submenu.
  u32 reloaded = 0;
  std::vector<std::pair<u32, u32>> inner;  // the screen slot's words the submenu loop saw
  std::vector<u32> record0;                // the first word of part-data record 0 it saw
  Callees() : own(std::in_place), s(*own) { Add(); }
  explicit Callees(StandIns& stand_ins) : s(stand_ins) { Add(); }
  // The callbacks registered here keep this pointer to read assembly and reloaded and to append to
  // the vectors, so the object must stay at its address while guest code runs.
  void Add() {
    for (u32 a : {game::kSound, game::kPanelPictures, game::kMachineModel, game::kWindow, game::kBox, game::kBar,
                  game::kOpenDialog, game::kPassObject, game::kVsync, game::kFirstScreen, game::kRepeatOff,
                  game::kRemoveModel, game::kRemovePassObject, game::kHeapFree, game::kPictureStep}) {
      s.Add(a);
    }
    // Counts in a byte, so the start value 0xFF, a negative step, becomes 0 after one load.
    s.Add(game::kLoader, [](Context&) { Put8(game::kLoadState, static_cast<u8>(Get8(game::kLoadState) + 1)); });
    // One count per call is what lets the switch load progress: 14 frames take the word from 0 to
    // 14.
    s.Add(game::kPartDataStep, [](Context&) { Put32(game::kLoadCategory, Get32(game::kLoadCategory) + 1); });
    // Wider than a byte on purpose of the check: the update stores the variant in a byte, so 0x125
    // must be seen as 0x25 later.
    s.Add(game::kVariant, StandIns::Returns(0x125));
    // The answer encodes the index passed in a1: index 0x25 gives 0x01C50250, so the stored
    // pointer proves which entry was asked for.
    s.Add(game::kPackEntry,
          [](Context& c) { c.gpr[lifted::kV0] = 0x01C50000 + 16 * static_cast<u32>(c.gpr[lifted::kA1]); });
    // An empty part word 0xFFFFFFFF reaches a0 sign-extended to 64 bits, so the comparison is with
    // ~0ull and not with the 32-bit value.
    s.Add(game::kPartCheck, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] == ~0ull ? 0 : 1; });
    s.Add(game::kFindMessage, StandIns::Returns(kMessage));
    // Writes its result through the pointer in a1. The 301 turns up again as the eleventh float of
    // the message dialog's parameters.
    s.Add(game::kCentreText, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA1]), Bits(301.0f)); });
    s.Add(game::kAssemblyCheck, [this](Context& c) { c.gpr[lifted::kV0] = Arg32(assembly); });
    s.Add(game::kFreeTask, StandIns::Returns(kTaskSlot));
    s.Add(game::kFreeSpecial, StandIns::Returns(kSpecialSlot));
    // Notes the slot words and the first word of record 0 before overwriting that word. The marker
    // 0xABCD0000 then shows whether record 0 is copied back after the submenu.
    s.Add(game::kSubmenuLoop, [this](Context&) {
      inner.push_back({Get32(game::kMenuScreenPassA + 4 * kSlot), Get32(game::kMenuScreenPassB + 4 * kSlot)});
      record0.push_back(Get32(game::kProgress));
      Put32(game::kProgress, 0xABCD0000);
      Put32(game::kReloaded, reloaded);
    });
  }
  // Gives the calls made after a mark taken from Order().size(), which separates one frame's calls
  // from those of earlier frames.
  std::vector<u32> Since(size_t mark) const {
    return std::vector<u32>(s.Order().begin() + static_cast<long>(mark), s.Order().end());
  }
  // Returns the sound numbers in calling order and checks on the way that the second argument is
  // 127 for each.
  std::vector<u32> Sounds() const {
    std::vector<u32> out;
    for (const RecordedCall& r : s.Calls(game::kSound)) {
      EXPECT_EQ(r.Arg(1), 127u);
      out.push_back(static_cast<u32>(r.Arg(0)));
    }
    return out;
  }
};

// Runs one frame with a new register context and the screen slot in a0. Between two calls only
// guest memory carries over, so a countdown or cursor has to survive there.
void Frame() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot});
  CallGuest(ctx, game::kMachineScreen1Update);
}

// Sets the gate bytes directly and reads from the calls and the step counter which gate held the
// frame. A frame that stops at a gate leaves the counter alone; one that reaches its tail adds 1.
TEST(MachineScreen1Update, StartUpGates) {
  struct Case {
    const char* name;
    u8 picture, restart, leaving, step, sw;
    u32 counter;
    std::vector<u32> calls;
    bool advanced;  // the step counter moved on (the frame ran to its end)
  };
  // clang-format off
  const Case cases[] = {
      {"picture load", 0, 0, 0, 0, 0, 0, {game::kPictureStep}, false},
      {"picture loaded: goes on", 0, 0, 0, 30, 0, 1, {}, true},
      {"restart load", 1, 1, 0, 5, 0, 1, {game::kLoader}, false},
      {"restart load at a negative step", 1, 1, 0, 0xFF, 0, 1, {game::kLoader}, false},
      {"restart finish",
       1, 1, 0, 14, 0, 1,
       {game::kPartCheck, game::kMachineModel, game::kVariant, game::kPackEntry, game::kPanelPictures},
       true},
      {"restart request past 14: nothing", 1, 1, 0, 15, 0, 1, {}, true},
      {"restart request while leaving: the switch test", 1, 1, 1, 5, 1, 1, {game::kPartDataStep}, true},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    Lay();
    // 100 lies past the last scheduled element at 45, so the calls seen come from the gates; the
    // counter ends at 101 if the frame went through.
    Put32(kS + 0x39C, 100);
    Put8(kS + 0x3A9, t.picture);
    Put8(game::kRestartRequest, t.restart);
    Put8(kS + 0x3AB, t.leaving);
    Put8(game::kLoadState, t.step);
    Put8(game::kSwitchRequest, t.sw);
    Put32(game::kLoadCategory, t.counter);
    Frame();
    EXPECT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(Get32(kS + 0x39C), t.advanced ? 101u : 100u);
    // The load counter is still 0 here, so the picture byte must stay 0 and the next frame would
    // call the picture step again.
    if (t.calls.size() == 1 && t.calls[0] == game::kPictureStep) {
      EXPECT_EQ(Get8(kS + 0x3A9), 0u);
    }
    // Once the load counter is non-zero the gate sets the picture byte and lets the same frame
    // continue.
    if (t.counter == 1 && t.picture == 0) {
      EXPECT_EQ(Get8(kS + 0x3A9), 1u);
    }
    // The load state is compared with 14 for the finish, so at 15 neither load nor finish happens
    // and the request stays set.
    if (t.step == 15) {
      EXPECT_EQ(Get8(game::kRestartRequest), 1u);
    }
  }
}

// At load state 14 the finish runs and the frame then goes on into the step-0 block. That explains
// the two part checks: the finish clears the to-make byte, so the second check is not followed by
// another model.
TEST(MachineScreen1Update, RestartFinishInOrder) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    Lay(false);
    Put8(kS + 0x3A9, 1);
    Put32(game::kLoadCategory, 1);
    Put8(game::kRestartRequest, 1);
    Put8(game::kLoadState, 14);
    // With assembly 2 selected the finish must use Record(2) and the panel pictures at 2 * 0x300 =
    // 0x600 past +0x8DE0.
    Put8(game::kMenuDataBlock0 + 0xA43A, 2);
    // A recognisable old variant. The model call must still see 9, and after the frame the byte
    // must hold the new one.
    Put8(game::kMenuDataBlock0 + 0xA43B, 9);
    if (empty) Put32(Record(2) + 4, 0xFFFFFFFF);
    // Copies the variant byte at the moment of the model call; reading it after the frame would
    // show the later value.
    k.s.Capture(game::kMachineModel, {StandIns::At(game::kMenuDataBlock0 + 0xA43B, 1)});
    Frame();
    // The restart finish, then the step-0 block of the same frame (counter still 0).
    const std::vector<u32> want = empty ? std::vector<u32>{game::kPartCheck, game::kVariant, game::kPackEntry,
                                                           game::kPanelPictures, game::kPartCheck}
                                        : std::vector<u32>{game::kPartCheck, game::kMachineModel,  game::kVariant,
                                                           game::kPackEntry, game::kPanelPictures, game::kPartCheck};
    ASSERT_EQ(k.s.Order(), want);
    EXPECT_EQ(Get32(game::kLoadCategory), 2u);
    EXPECT_EQ(Get8(game::kLoadState), 30u);
    EXPECT_EQ(Get8(game::kRestartRequest), 0u);
    EXPECT_EQ(Get8(kS + 0x3A8), 0u);
    EXPECT_EQ(Get8(kS + 0x3AA), empty ? 0u : 1u);
    // The low byte of the 0x125 that the variant call answered. The pack entry is also asked for
    // with 0x25, so the truncated value is the one used.
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43B), 0x25u);
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA364), 0x01C50000u + 16 * 0x25);
    EXPECT_EQ(Get32(game::kPartListWord), Record(2));
    const auto& checks = k.s.Calls(game::kPartCheck);
    EXPECT_EQ(checks[0].Arg(0), empty ? ~0ull : u64{PartOf(2, 1)});
    EXPECT_EQ(checks[0].Arg(1), 1u);
    EXPECT_EQ(k.s.Calls(game::kVariant)[0].Arg(0), Record(2));
    EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Arg(0), 0x01C50000u);
    EXPECT_EQ(k.s.Calls(game::kPackEntry)[0].Arg(1), 0x25u);
    EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Arg(0), game::kMenuDataBlock0 + 0x8DE0 + 0x600);
    if (!empty) {
      EXPECT_EQ(k.s.Calls(game::kMachineModel)[0].windows[0][0], 9u) << "the model sees the old variant";
    }
    // The step counter went from 0 to 1, so the finish does not end the frame as the load steps
    // before it do.
    EXPECT_EQ(Get32(kS + 0x39C), 1u);
  }
}

// Runs 50 frames from step 0 and writes down, as text, the frames in which an element is made or
// the state word changes. For example "20:WB=1" means a window, a box and state 1 in frame 20.
TEST(MachineScreen1Update, ElementScheduleFrameByFrame) {
  for (bool decided : {false, true}) {
    SCOPED_TRACE(decided);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    Lay(false);
    Put8(kS + 0x3A9, 1);
    Put32(game::kLoadCategory, 1);
    // A decided word of 2 leaves the windows, boxes and bar as they are but holds back the change
    // to state 2 at step 45, so the pad commands would stay closed.
    if (decided) Put32(game::kDecided, 2);
    std::vector<std::string> seen;
    for (u32 frame = 0; frame < 50; ++frame) {
      const size_t mark = k.s.Order().size();
      // Taken before the frame so that a change of state can be added to that frame's entry.
      const u32 state_before = Get32(game::kScreenState);
      Frame();
      std::string line;
      for (size_t n = mark; n < k.s.Order().size(); ++n) {
        const u32 a = k.s.Order()[n];
        // The part check and the model belong to the step-0 block on frame 0 and are checked
        // separately below, so they are left out of the text.
        if (a == game::kPartCheck || a == game::kMachineModel) continue;
        line += a == game::kWindow ? "W" : a == game::kBox ? "B" : a == game::kBar ? "bar" : "?";
      }
      if (Get32(game::kScreenState) != state_before) line += "=" + std::to_string(Get32(game::kScreenState));
      if (!line.empty()) seen.push_back(std::to_string(frame) + ":" + line);
    }
    // The update's schedule: windows at 5 + 3r, boxes 1-5 with windows 1-5, state 1 at 20, at
    // 45 the bar and (decided word 0) state 2.
    const std::vector<std::string> want = {"5:W",  "8:WB",  "11:WB", "14:WB", "17:WB", "20:WB=1", "23:W",
                                           decided ? "45:bar" : "45:bar=2"};
    EXPECT_EQ(seen, want);
    const auto& windows = k.s.Calls(game::kWindow);
    ASSERT_EQ(windows.size(), 7u);
    // Seven windows of 0x50 bytes fill the block up to 0x230, where the boxes begin; five boxes of
    // 0x30 bytes then reach 0x320, the bar.
    for (u32 r = 0; r < 7; ++r) EXPECT_EQ(windows[r].Arg(0), kS + 0x50 * r) << r;
    const auto& boxes = k.s.Calls(game::kBox);
    ASSERT_EQ(boxes.size(), 5u);
    for (u32 r = 0; r < 5; ++r) EXPECT_EQ(boxes[r].Arg(0), kS + 0x230 + 0x30 * r) << r;
    EXPECT_EQ(k.s.Calls(game::kBar)[0].Arg(0), kS + 0x320);
    // The step-0 block on frame 0: direction, target, step, the part check and the model.
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA474), 1u);
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA2E4), Bits(128.0f));
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA2E8), Bits(4.0f));
    // One check in 50 frames: the step-0 block runs on the first frame and not again.
    ASSERT_EQ(k.s.Calls(game::kPartCheck).size(), 1u);
    EXPECT_EQ(k.s.Calls(game::kPartCheck)[0].Arg(0), PartOf(1, 1));
    EXPECT_EQ(k.s.Calls(game::kMachineModel).size(), 1u);
    EXPECT_EQ(Get32(kS + 0x39C), 50u);
  }
}

// Covers the three conditions of the step-0 block: the word at +0x3A4 skips it whole, the to-make
// byte decides whether a model is wanted, and part slot 1 decides whether it can be made.
TEST(MachineScreen1Update, StepZeroBlockCases) {
  struct Case {
    const char* name;
    u32 skip;
    u8 to_make;
    bool empty;
    std::vector<u32> calls;
    // Expected byte at +0x3AA. Lay sets it to 1, and it drops to 0 in the one case where a model
    // is wanted but the part slot is empty.
    u8 model_flag;
  };
  const Case cases[] = {
      {"model made", 0, 1, false, {game::kPartCheck, game::kMachineModel}, 1},
      {"empty slot 1: flag cleared", 0, 1, true, {game::kPartCheck}, 0},
      {"model already made: check only", 0, 0, true, {game::kPartCheck}, 1},
      {"S+0x3a4 set: no block", 1, 1, false, {}, 1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    Lay(false);
    Put8(kS + 0x3A9, 1);
    Put32(game::kLoadCategory, 1);
    Put32(kS + 0x3A4, t.skip);
    Put8(kS + 0x3A8, t.to_make);
    if (t.empty) Put32(Record(1) + 4, 0xFFFFFFFF);
    Frame();
    EXPECT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(Get8(kS + 0x3AA), t.model_flag);
    // The direction byte is written inside the block, so it stays 0 when the block is skipped.
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA474), t.skip ? 0u : 1u);
  }
}

// The switch load moves one word per frame from the buffer at S+0x360 into the current record, and
// the fourteenth frame also refreshes the variant and panel pictures and reopens the commands.
TEST(MachineScreen1Update, SwitchLoadSlotBySlot) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  Lay();
  // State 0 with the request set and the load counter at 0 is what an R1 or L1 press leaves, so
  // the test starts where the assembly switch ends.
  Put32(game::kScreenState, 0);
  Put8(game::kSwitchRequest, 1);
  Put32(game::kLoadCategory, 0);
  Put32(game::kPartListWord, Record(2));
  // New words that differ from the PartOf values, so each record word shows whether it has been
  // replaced yet.
  for (u32 w = 0; w < 14; ++w) Put32(kS + 0x360 + 4 * w, 0x7000 + w);
  for (u32 frame = 1; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    const size_t mark = k.s.Order().size();
    Frame();
    EXPECT_EQ(Get32(game::kLoadCategory), frame);
    // After frame 3, for example, words 0 to 2 hold 0x7000 to 0x7002 while word 3 still holds
    // 0x203.
    for (u32 w = 0; w < 14; ++w) EXPECT_EQ(Get32(Record(2) + 4 * w), w < frame ? 0x7000 + w : PartOf(2, w)) << w;
    EXPECT_EQ(Get32(Record(2) + 56), PartOf(2, 14)) << "the record's 15th word stays";
    const std::vector<u32> calls = k.Since(mark);
    if (frame < 14) {
      EXPECT_EQ(calls, std::vector<u32>{game::kPartDataStep});
      EXPECT_EQ(Get32(game::kScreenState), 0u);
      EXPECT_EQ(Get8(game::kSwitchRequest), 1u);
    } else {
      // The finish happens in the same frame as the last part step, after the counter reaches 14;
      // the state returns to 2 and the request is cleared there.
      EXPECT_EQ(calls, (std::vector<u32>{game::kPartDataStep, game::kVariant, game::kPackEntry, game::kPanelPictures}));
      EXPECT_EQ(Get32(game::kScreenState), 2u);
      EXPECT_EQ(Get8(game::kSwitchRequest), 0u);
    }
  }
  EXPECT_EQ(k.s.Calls(game::kPartDataStep)[0].Arg(0), kS + 0x360);
  EXPECT_EQ(k.s.Calls(game::kVariant)[0].Arg(0), Record(2));
  // The picture offset is 1 * 0x300, from the selected assembly byte that Lay set to 1, while the
  // variant call above gets Record(2) from the part list word. The two are read from different
  // places.
  EXPECT_EQ(k.s.Calls(game::kPanelPictures)[0].Arg(0), game::kMenuDataBlock0 + 0x8DE0 + 0x300);
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43B), 0x25u);
}

// One command frame: the sounds, the cursor, the state and decided words.
struct Command {
  const char* name;
  // Bodies exist for 0 to 4; larger or negative values check the bound in front of the cursor
  // table.
  u32 cursor;
  u64 pad;
  u32 state;
  u8 dialog;
  // Expected sound numbers: 1001 for a cursor move, 1002 for an accepted command, 1003 for cancel.
  // The refusals, tested further down, play 1017.
  std::vector<u32> sounds;
  u32 cursor_after, state_after, decided_after;
};

// The order of precedence is confirm, then cancel, then the moves. Confirm is taken in state 2
// with no dialog and uses up the frame even when the cursor is out of range, which is why confirm
// and up at cursor 5 move nothing. Cancel also works in state 1.
TEST(MachineScreen1Update, PadCommandsAndPrecedence) {
  // clang-format off
  const Command cases[] = {
      {"up", 2, kUp, 2, 0, {1001}, 1, 2, 0},
      {"up from 0 wraps to 4", 0, kUp, 2, 0, {1001}, 4, 2, 0},
      {"down from 4 wraps to 0", 4, kDown, 2, 0, {1001}, 0, 2, 0},
      {"up wins over down", 2, kUp | kDown, 2, 0, {1001}, 1, 2, 0},
      {"confirm and up: body 5 runs, cursor stays", 4, kConfirm | kUp, 2, 0, {1002}, 4, 0, 1},
      {"confirm with cursor 5: nothing", 5, kConfirm | kUp, 2, 0, {}, 5, 2, 0},
      {"confirm with a negative cursor: nothing", 0xFFFFFFFF, kConfirm, 2, 0, {}, 0xFFFFFFFF, 2, 0},
      {"confirm while a dialog is open: the moves, which need the dialog closed", 4, kConfirm | kUp, 2, 1, {}, 4, 2,
       0},
      {"cancel with a down pulse: only cancel", 3, kCancelNew | kDown, 2, 0, {1003}, 3, 0, 5},
      {"cancel and confirm: only the body", 4, kCancelNew | kConfirm, 2, 0, {1002}, 4, 0, 1},
      {"cancel while starting (state 1)", 1, kCancelNew, 1, 0, {1003}, 1, 0, 5},
      {"cancel while blocked (state 0): nothing", 1, kCancelNew, 0, 0, {}, 1, 0, 0},
      {"cancel with a dialog open: nothing", 1, kCancelNew, 2, 1, {}, 1, 2, 0},
      {"up while starting: nothing", 1, kUp, 1, 0, {}, 1, 1, 0},
  };
  // clang-format on
  for (const Command& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(t.cursor, t.pad);
    Put32(game::kScreenState, t.state);
    Put8(game::kDialog, t.dialog);
    // A value no move produces, so it survives unless the update writes the copy; the copy follows
    // cursor moves and not commands.
    Put32(game::kCursorCopy, 0x55);
    // Set to 1 because cancel must clear it, and the other commands must leave it.
    Put8(game::kSetUpByte, 1);
    Frame();
    EXPECT_EQ(k.Sounds(), t.sounds);
    EXPECT_EQ(Get32(game::kMenuCursorWord), t.cursor_after);
    EXPECT_EQ(Get32(game::kScreenState), t.state_after);
    EXPECT_EQ(Get32(game::kDecided), t.decided_after);
    // A move is recognised by its sound, 1001; the copy must then equal the new cursor.
    const bool moved = !t.sounds.empty() && t.sounds[0] == 1001;
    EXPECT_EQ(Get32(game::kCursorCopy), moved ? t.cursor_after : 0x55u);
    // Cancel marks the screen as leaving through this byte, in the same frame that sets the
    // decided word to 5.
    EXPECT_EQ(Get8(kS + 0x3AB), t.decided_after == 5 ? 1u : 0u);
    EXPECT_EQ(Get8(game::kSetUpByte), t.decided_after == 5 ? 0u : 1u);
  }
}

// The update moves once for each frame in which the pad word has the bit and does no edge
// detection of its own. Frames 5 to 7 have the bit in a row and step the cursor from 0 through 4
// and 3 to 2.
TEST(MachineScreen1Update, UpHeldRepeatsWithEveryPulse) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  LayInput(2, 0);
  // The press, then pulses only on some frames (auto-repeat).
  const u64 pads[] = {kUp, 0, 0, kUp, 0, kUp, kUp, kUp};
  const u32 want[] = {1, 1, 1, 0, 0, 4, 3, 2};
  for (u32 f = 0; f < 8; ++f) {
    Put64(game::kMenuPadWord, pads[f]);
    Frame();
    EXPECT_EQ(Get32(game::kMenuCursorWord), want[f]) << f;
    EXPECT_EQ(Get32(game::kCursorCopy), want[f]) << f;
  }
  EXPECT_EQ(k.Sounds(), (std::vector<u32>{1001, 1001, 1001, 1001, 1001}));
}

// Confirms once on each cursor and checks how the body decides. Acceptance plays 1002, clears the
// state word and sets the decided word to 1; refusal plays 1017 and leaves the screen open for
// further commands.
TEST(MachineScreen1Update, CommandBodies) {
  struct Case {
    const char* name;
    u32 cursor;
    bool empty;           // part slot 1 of the selected assembly is -1
    u32 flag_at;          // a non-zero flag at this offset of the scanned category (64: none)
    u32 assembly;         // F_001F8828's answer
    std::vector<u32> calls;
    std::vector<u32> sounds;
    // Drives the expected state, decided word and countdown together, since an accepted command
    // changes all three.
    bool accepted;
  };
  // clang-format off
  const Case cases[] = {
      {"body 1 accepted", 0, false, 64, 1, {game::kPartCheck, game::kSound}, {1002}, true},
      {"body 1 refused", 0, true, 64, 1, {game::kPartCheck, game::kSound}, {1017}, false},
      {"body 2 accepted on the last flag", 1, false, 63, 1, {game::kPartCheck, game::kSound}, {1002}, true},
      {"body 2 with an empty slot", 1, true, 0, 1, {game::kPartCheck, game::kSound}, {1017}, false},
      {"body 2 with no flag: the message dialog", 1, false, 64, 1,
       {game::kPartCheck, game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}, {1017}, false},
      {"body 3 accepted", 2, false, 64, 1, {game::kFindMessage, game::kAssemblyCheck, game::kSound}, {1002}, true},
      {"body 3 refused on 2", 2, false, 64, 2, {game::kFindMessage, game::kAssemblyCheck, game::kSound}, {1017}, false},
      {"body 4 with a part: no scan", 3, false, 64, 1, {game::kPartCheck, game::kSound}, {1002}, true},
      {"body 4 empty with a flag", 3, true, 40, 1, {game::kPartCheck, game::kSound}, {1002}, true},
      {"body 4 empty without a flag", 3, true, 64, 1, {game::kPartCheck, game::kPartCheck, game::kSound}, {1017},
       false},
      {"body 5", 4, true, 64, 1, {game::kSound}, {1002}, true},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    k.assembly = t.assembly;
    LayInput(t.cursor, kConfirm);
    if (t.empty) Put32(Record(1) + 4, 0xFFFFFFFF);
    // The category of each scan and the bytes around it (which must not count).
    Put8(kFlags1 + 0x37F, 1);
    Put8(kFlags1 + 0x3C0, 1);
    Put8(kFlags2 + 0x3F, 1);
    Put8(kFlags2 + 0x80, 1);
    // Body 2 scans 64 bytes from +0x380 of the first flags, body 4 from +0x40 of the second. A
    // flag at 63 is the last byte that counts, at +0x3BF; the byte set at +0x3C0 lies just outside
    // and must not count.
    if (t.flag_at < 64) Put8((t.cursor == 1 ? kFlags1 + 0x380 : kFlags2 + 0x40) + t.flag_at, 0x80);
    Frame();
    ASSERT_EQ(k.s.Order(), t.calls);
    EXPECT_EQ(k.Sounds(), t.sounds);
    EXPECT_EQ(Get32(game::kScreenState), t.accepted ? 0u : 2u);
    EXPECT_EQ(Get32(game::kDecided), t.accepted ? 1u : 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), t.cursor);
    EXPECT_EQ(Get32(kS + 0x3A0), t.accepted ? 1u : 0u) << "the countdown starts on the decision frame";
    const auto& checks = k.s.Calls(game::kPartCheck);
    if (t.cursor == 0 || t.cursor == 1) {
      EXPECT_EQ(checks[0].Arg(0), t.empty ? ~0ull : u64{PartOf(1, 1)});
      EXPECT_EQ(checks[0].Arg(1), 1u);
    }
    // Body 4 first checks with 0 as second argument. If that fails and the scan finds no flag, it
    // checks once more with 1, and that answer decides the refusal; a flag makes the second check
    // unnecessary.
    if (t.cursor == 3) {
      EXPECT_EQ(checks[0].Arg(1), 0u);
      if (checks.size() == 2) {
        EXPECT_EQ(checks[1].Arg(0), ~0ull);
        EXPECT_EQ(checks[1].Arg(1), 1u);
      }
    }
    // Body 3 looks up message 6 first, because the number found is the third argument of the
    // assembly check. An answer of 1 accepts and 2 refuses.
    if (t.cursor == 2) {
      EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Arg(0), 6u);
      const RecordedCall& a = k.s.Calls(game::kAssemblyCheck)[0];
      EXPECT_EQ(a.Arg(0), Record(1));
      EXPECT_EQ(a.Arg(1), game::kMenuDataBlock0 + 0xA43C);
      EXPECT_EQ(a.Arg(2), kMessage);
      EXPECT_EQ(a.fpr[0], Bits(180.0f));
      EXPECT_EQ(a.fpr[1], Bits(460.0f));
    }
  }
}

// Checks the parameter block that body 2 builds on its stack frame, byte for byte, including the
// padding it must not write.
TEST(MachineScreen1Update, BodyTwoMessageDialogParams) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  LayInput(1, kConfirm);
  // Fills the stack area the frame will occupy, so bytes the body does not write still read 0xEE
  // in the captured block.
  Poison(kFrame, 0xF0, 0xEE);
  // Copies 92 bytes at a0 during the call, since the block lives in the routine's frame; they
  // reach up to 0x5B and so include the last byte checked at 0x59.
  k.s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 92)});
  Frame();
  ASSERT_EQ(k.s.Calls(game::kOpenDialog).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kFindMessage)[0].Arg(0), 0u);
  const u32 text = 0x00404CB0 + 76 * kMessage;  // the record after the key-0 one
  const RecordedCall& centre = k.s.Calls(game::kCentreText)[0];
  EXPECT_EQ(centre.Arg(0), text);
  EXPECT_EQ(centre.Arg(1), kFrame + 0x70);
  const RecordedCall& open = k.s.Calls(game::kOpenDialog)[0];
  EXPECT_EQ(open.Arg(0), kFrame);
  const std::vector<u8>& p = open.windows[0];
  // Builds a little-endian word from four captured bytes.
  auto word = [&p](u32 at) { return u32{p[at]} | u32{p[at + 1]} << 8 | u32{p[at + 2]} << 16 | u32{p[at + 3]} << 24; };
  // Float 10, at +0x28, is the 301 returned by the centring call at +0x70; the body has to copy it
  // into the block before it opens the dialog.
  const float floats[17] = {100, 180, 540, 268, 108, 188, 532, 260, 116, 192, 301, 220, 208, 222, 248, 222, 104};
  for (u32 n = 0; n < 17; ++n) EXPECT_EQ(word(4 * n), Bits(floats[n])) << n;
  EXPECT_EQ(word(0x44), 0u);
  EXPECT_EQ(word(0x48), 100u);
  EXPECT_EQ(p[0x4C], 1u);
  EXPECT_EQ(p[0x4D], 0xEEu) << "the bytes between are left";
  EXPECT_EQ(word(0x50), 0x00440CC0u);
  EXPECT_EQ(word(0x54), text);
  EXPECT_EQ(p[0x58], 2u);
  EXPECT_EQ(p[0x59], 0xEEu);
  EXPECT_EQ(k.Sounds(), std::vector<u32>{1017});
}

// A switch parks the target record's 14 words in the buffer at S+0x360 and fills that record with
// the words of the assembly being left. The switch load then brings the parked words back one per
// frame, as SwitchLoadSlotBySlot shows.
TEST(MachineScreen1Update, AssemblySwitches) {
  struct Case {
    const char* name;
    u64 pad;
    u8 from, restart, dialog;
    i32 to;  // -1: no switch
  };
  const Case cases[] = {
      {"R1 from 1", kR1, 1, 0, 0, 2},
      {"R1 from 2 wraps to 0", kR1, 2, 0, 0, 0},
      {"L1 from 0 wraps to 2", kL1, 0, 0, 0, 2},
      {"L1 from 2", kL1, 2, 0, 0, 1},
      {"R1 and L1: R1", kR1 | kL1, 1, 0, 0, 2},
      {"R1 while the restart request is set", kR1, 1, 1, 0, -1},
      {"L1 with a dialog open", kL1, 1, 0, 1, -1},
      {"R1 with cancel: the cancel", kR1 | kCancelNew, 1, 0, 0, -1},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(0, t.pad);
    Put8(game::kMenuDataBlock0 + 0xA43A, t.from);
    Put8(game::kRestartRequest, t.restart);
    Put8(kS + 0x3A9, 1);
    Put8(game::kDialog, t.dialog);
    // The three load counters start at 9 so that their clearing can be seen; a refused switch must
    // leave them alone.
    Put32(game::kLoadCategory, 9);
    Put32(game::kExtraBlockCountB, 9);
    Put32(game::kListRecordCountA, 9);
    Put8(game::kLoadState, 15);  // a restart request past its load: no load call
    // Covers the three records and the 56-byte buffer, so a refused switch is shown to have
    // changed no byte of either.
    MemorySnapshot snap({{game::kMenuDataBlock0 + 0x8000, 180}, {kS + 0x360, 56}});
    Frame();
    if (t.to < 0) {
      EXPECT_EQ(snap.Describe(), "");
      EXPECT_EQ(Get8(game::kSwitchRequest), 0u);
      EXPECT_EQ(Get32(game::kLoadCategory), 9u);
      continue;
    }
    const u32 to = static_cast<u32>(t.to);
    EXPECT_TRUE(k.s.Order().empty()) << "no sound";
    EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA43A), to);
    EXPECT_EQ(Get32(game::kPreviousIndex), t.from);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(game::kSwitchRequest), 1u);
    for (u32 a : {game::kLoadCategory, game::kExtraBlockCountB, game::kListRecordCountA}) EXPECT_EQ(Get32(a), 0u);
    // The part list word moves to the target record at once, although that record still holds the
    // old assembly's words.
    EXPECT_EQ(Get32(game::kPartListWord), Record(to));
    for (u32 w = 0; w < 14; ++w) {
      EXPECT_EQ(Get32(kS + 0x360 + 4 * w), PartOf(to, w)) << w;
      EXPECT_EQ(Get32(Record(to) + 4 * w), PartOf(t.from, w)) << w;
    }
    // The fifteenth word is outside the 14-word copies and keeps the target record's own value.
    EXPECT_EQ(Get32(Record(to) + 56), PartOf(to, 14));
    EXPECT_EQ(Get32(Record(t.from)), PartOf(t.from, 0));
  }
}

// The frames after an accepted command with cursor u: the 20th counting the decision frame runs
// the leave dispatch; the close routine runs after each update as screen pass B does.
TEST(MachineScreen1Update, CountdownAndHandOverBodies) {
  struct Case {
    const char* name;
    // The cursor at the end of the countdown; 5 lies past the leave table.
    u32 entry;
    u32 page;
    // Tells which search must supply the slot. Its answer then selects the table in which the
    // routine address and argument are checked.
    u32 finder;            // 0: no slot queued
    u32 routine;
    bool special;
  };
  const Case cases[] = {
      {"machine setup", 0, 2, game::kFreeTask, 0x001BD520, false},
      {"record list 1", 1, 7, game::kFreeTask, 0x00213208, false},
      {"two-choice prompt", 2, 7, game::kFreeSpecial, 0x001D4680, true},
      {"record list 3", 3, 7, game::kFreeSpecial, 0x0021A060, true},
      {"entry 5: nothing queued", 5, 0, 0, 0, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    // The close routine runs for real here, so the test sees both that it leaves a running screen
    // alone and that it frees one that has handed over.
    Rows rows({game::kMachineScreen1Update, game::kMachineFree});
    Callees k;
    // Confirm with cursor 5 would do nothing, so entry 5 is confirmed at cursor 4 and the cursor
    // word is changed afterwards.
    LayInput(t.entry < 5 ? t.entry : 4, kConfirm);
    // Two markers for the cursor copy; the fourth hand-over body clears both words and the other
    // entries must leave them.
    Put32(game::kCursorCopy, 0x44);
    Put32(game::kCursorCopy + 4, 0x45);
    Put8(kFlags1 + 0x380, 1);  // body 2 accepts
    Frame();
    Call(game::kMachineFree);
    ASSERT_EQ(Get32(game::kDecided), 1u);
    Put64(game::kMenuPadWord, 0);
    if (t.entry == 5) Put32(game::kMenuCursorWord, 5);
    // The decision frame already counted as 1, so frames 2 to 19 bring the countdown to 19 and the
    // next one dispatches.
    for (u32 f = 2; f <= 19; ++f) {
      Frame();
      Call(game::kMachineFree);
    }
    EXPECT_EQ(Get32(kS + 0x3A0), 19u);
    EXPECT_EQ(Get32(game::kStateWord), kS);
    const size_t mark = k.s.Order().size();
    Frame();
    EXPECT_EQ(Get32(game::kMachineArg), t.entry);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    // This byte tells the close routine that the screen is done; the block is released when that
    // routine runs next, not by the update.
    EXPECT_EQ(Get8(kS + 0x3AC), 1u);
    EXPECT_EQ(Get32(kS + 0x39C), 220u) << "the tail still counts";
    EXPECT_EQ(Get32(game::kMenuWordE4), t.page);
    if (t.finder != 0) {
      // The slot search is the single call of the dispatch frame, so no command or set-up work
      // runs beside the hand-over.
      EXPECT_EQ(k.Since(mark), std::vector<u32>{t.finder});
      if (t.special) {
        EXPECT_EQ(Get32(game::kSpecialRoutines + 4 * kSpecialSlot), t.routine);
        EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kSpecialSlot), 0u);
        EXPECT_EQ(Get32(game::kSpecialArguments + 8 * kSpecialSlot + 4), 1u);
      } else {
        EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), t.routine);
        EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 1u);
      }
    } else {
      EXPECT_TRUE(k.Since(mark).empty());
    }
    const bool body4 = t.entry == 3;
    EXPECT_EQ(Get32(game::kCursorCopy), body4 ? 0u : 0x44u);
    EXPECT_EQ(Get32(game::kCursorCopy + 4), body4 ? 0u : 0x45u);
    // Runs in the same frame as the hand-over and must empty the state word and both pass slots,
    // and free the block.
    Call(game::kMachineFree);
    EXPECT_EQ(Get32(game::kStateWord), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * kSlot), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * kSlot), 0u);
    // The close routine has been called once per frame for 20 frames; exactly one of them may free
    // the block.
    EXPECT_EQ(k.s.Calls(game::kHeapFree).size(), 1u);
  }
}

// Cancel uses the same countdown as an accepted command but ends in a fixed follow-up, whatever
// the cursor is, with the entry choice passed on as the task's argument.
TEST(MachineScreen1Update, CancelCountsOutToTheEntryScreen) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  LayInput(3, kCancelNew);
  // A recognisable choice that must reappear as the queued task's argument.
  Put32(game::kEntryChoice, 0x66);
  Frame();
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(kS + 0x3A0), 1u) << "the decision frame counts";
  Put64(game::kMenuPadWord, 0);
  for (u32 f = 2; f <= 19; ++f) Frame();
  EXPECT_EQ(Get32(kS + 0x3A0), 19u);
  EXPECT_EQ(Get8(kS + 0x3AC), 0u);
  // At count 19 nothing may be queued yet.
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0u);
  const std::vector<u32> windows_before = {static_cast<u32>(k.s.Calls(game::kWindow).size())};
  Frame();
  EXPECT_EQ(Get32(kS + 0x3A0), 20u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 21u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  EXPECT_EQ(Get8(kS + 0x3AC), 1u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0x00200C98u);
  EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 0x66u);
  EXPECT_EQ(Get32(kS + 0x39C), 220u);
  EXPECT_EQ(k.s.Calls(game::kWindow).size(), windows_before[0]) << "no set-up while leaving";
}

// Steps around the limit of 100000. The value 0xFFFFFFFF stays as it is, so the limit is compared
// without sign; a signed comparison would take it for -1 and count it up to 0.
TEST(MachineScreen1Update, StepCounterStopsAt100000) {
  for (auto [from, to] :
       {std::pair<u32, u32>{99998, 99999}, {99999, 100000}, {100000, 100000}, {0xFFFFFFFF, 0xFFFFFFFF}}) {
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(0, 0);
    Put32(kS + 0x39C, from);
    Frame();
    EXPECT_EQ(Get32(kS + 0x39C), to) << from;
  }
}

// Entry 4 runs the submenu inside the update. The chosen 656-byte record is copied over record 0
// for the submenu and back afterwards, the screen's slot is emptied beforehand, and the block is
// freed and the init queued again before the update returns.
TEST(MachineScreen1Update, SubmenuHandOver) {
  struct Case {
    const char* name;
    u32 index;      // word 0x440cc8
    bool empty;     // part word -1
    u32 reloaded;
    u8 model;
    std::vector<u32> calls;
  };
  // The calls when a part is fitted and nothing was reloaded. The pass object call depends on the
  // part check in front of it, both before and after the submenu.
  const std::vector<u32> base = {game::kPartCheck,   game::kPassObject, game::kVsync,      game::kFirstScreen,
                                 game::kSubmenuLoop, game::kPartCheck,  game::kPassObject, game::kRepeatOff,
                                 game::kRepeatOff,   game::kFreeTask};
  // clang-format off
  const Case cases[] = {
      {"no reload, record 1", 1, false, 0, 1, base},
      {"no reload, record 0", 0, false, 0, 1, base},
      {"reload with the model", 2, false, 1, 1, {}},
      {"reload without the model", 1, false, 1, 0, {}},
      {"empty part word, reload", 1, true, 1, 1, {}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    k.reloaded = t.reloaded;
    LayInput(4, 0);
    PutJumpTable(game::kCursorTable, {kBody[0], kBody[1], kBody[2], kBody[3], kBody[4]});
    // A decided word of 1 with the countdown at 19 makes the single frame below the twentieth,
    // without running a confirm first.
    Put32(game::kDecided, 1);
    Put32(kS + 0x3A0, 19);
    Put8(kS + 0x3AA, t.model);
    Put8(game::kSetUpByte, 1);
    Put32(game::kPlayerIndex, t.index);
    if (t.empty) Put32(Record(1) + 4, 0xFFFFFFFF);
    // Gives each word of the three records its own value: record n starts at 0x1000 * (n + 1) and
    // 656 is less than 0x1000, so the ranges do not overlap.
    for (u32 n = 0; n < 3; ++n) {
      for (u32 b = 0; b < 656; b += 4) Put32(game::kProgress + 656 * n + b, 0x1000 * (n + 1) + b);
    }
    Put32(game::kMachineArg, 0);
    Frame();
    std::vector<u32> want = t.calls;
    if (want.empty()) {
      // With an empty part word both pass object calls drop out, since the check answers 0. After
      // a reload the model is removed if the byte at +0x3AA is set, and the pass object if a
      // further part check succeeds.
      want = t.empty ? std::vector<u32>{game::kPartCheck, game::kVsync,     game::kFirstScreen, game::kSubmenuLoop,
                                        game::kPartCheck, game::kRepeatOff, game::kRepeatOff,   game::kFreeTask}
                     : base;
      if (t.model) want.push_back(game::kRemoveModel);
      want.push_back(game::kPartCheck);
      if (!t.empty) want.push_back(game::kRemovePassObject);
    }
    // Freeing the screen block comes last, after the new task has its slot.
    want.push_back(game::kHeapFree);
    ASSERT_EQ(k.s.Order(), want);
    // The slot was empty while the submenu ran; the block is freed here.
    ASSERT_EQ(k.inner.size(), 1u);
    EXPECT_EQ(k.inner[0], (std::pair<u32, u32>{0, 0}));
    EXPECT_EQ(k.record0[0], 0x1000 * (t.index + 1)) << "record n over record 0 before";
    EXPECT_EQ(Get32(game::kProgress + 656 * t.index), 0xABCD0000u) << "record 0 back over record n after";
    // The last word of the record has made the trip to record 0 and back, so the copies cover all
    // 656 bytes.
    EXPECT_EQ(Get32(game::kProgress + 656 * t.index + 652), 0x1000u * (t.index + 1) + 652);
    // Record 0 is left out because it was overwritten for the submenu; the remaining records must
    // be untouched.
    for (u32 n = 0; n < 3; ++n) {
      if (n != t.index && n != 0) {
        EXPECT_EQ(Get32(game::kProgress + 656 * n), 0x1000 * (n + 1)) << n;
      }
    }
    EXPECT_EQ(Get32(game::kRecordWord), game::kProgress);
    EXPECT_EQ(Get32(game::kRecordWord + 4), 0x00409F10u);
    EXPECT_EQ(Get32(game::kRecordWord + 8), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0x00202B98u);
    EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 4u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kStateWord), 0u);
    // The block has been freed inside the update, so the frame must not go on to count in it.
    EXPECT_EQ(Get32(kS + 0x39C), 200u) << "the tail is skipped";
    EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Arg(0), kS);
    // A reload in the submenu asks for a restart load and clears the set-up byte; without one both
    // keep their values.
    EXPECT_EQ(Get8(game::kRestartRequest), t.reloaded ? 1u : 0u);
    EXPECT_EQ(Get8(game::kSetUpByte), t.reloaded ? 0u : 1u);
    const auto& repeat = k.s.Calls(game::kRepeatOff);
    // The third arguments are the up and down pad bits, so auto-repeat is turned off for those
    // two.
    EXPECT_EQ(repeat[0].Arg(2), 0x10u);
    EXPECT_EQ(repeat[1].Arg(2), 0x40u);
    const auto& pass = k.s.Calls(game::kPassObject);
    for (size_t n = 0; n < pass.size(); ++n) EXPECT_EQ(pass[n].Arg(0), n) << n;
    for (const RecordedCall& check : k.s.Calls(game::kPartCheck)) EXPECT_EQ(check.Arg(1), 0u);
  }
}

// Checks the calling convention: the callee-saved registers come back unchanged, their saves lie
// at fixed places in the frame, and a callee sees the expected stack pointer and return address.
TEST(MachineScreen1Update, FrameSavesAndCallSites) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  LayInput(2, kUp);
  Context ctx = NewGuestContext();
  // The upper halves are filled too, so a save or restore of just 32 bits would be noticed.
  for (u32 n = 0; n < 8; ++n) ctx.gpr[lifted::kS0 + n] = 0x1111111100000000ull + n;
  const Context before = ctx;
  CallGuest(ctx, game::kMachineScreen1Update);
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(ctx.gpr[lifted::kS0 + n], before.gpr[lifted::kS0 + n]) << n;
  EXPECT_EQ(Get64(kFrame + 0xE0), u64{kReturnSentinel});
  // Six registers going down in steps of 0x10, from s5 at +0xD0 to s0 at +0x80.
  for (u32 n = 0; n < 6; ++n) EXPECT_EQ(Get64(kFrame + 0xD0 - 0x10 * n), before.gpr[lifted::kS5 - n]) << n;
  const RecordedCall& sound = k.s.Calls(game::kSound)[0];
  EXPECT_EQ(sound.Sp(), kFrame);
  // Return addresses follow the call's index: the routine's address plus 8 * index + 8, here 0x128
  // past the start.
  EXPECT_EQ(sound.Ra(), game::kMachineScreen1Update + 8 * 36 + 8) << "the up move's call, 36th in calling order";
  EXPECT_EQ(sound.gpr[lifted::kS4], 0x400000u);
  EXPECT_EQ(sound.gpr[lifted::kS5], 0x400000u);
}

// Looks at the saved registers as the callees see them, since values left in s0, s1, s4 and s5 at
// these points belong to the checked interface.
TEST(MachineScreen1Update, RegistersAtTheHandOvers) {
  {
    // The confirm path: s1 = 0x420000 in body 2; s0 = 0x3f8650 and s5 = 0x400000 in the leave
    // dispatch's bodies and the tail.
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(1, kConfirm);
    Frame();
    const RecordedCall& open = k.s.Calls(game::kOpenDialog)[0];
    EXPECT_EQ(open.gpr[lifted::kS1], 0x420000u);
    EXPECT_EQ(open.gpr[lifted::kS4], 0x400000u);
    EXPECT_EQ(open.Ra(), game::kMachineScreen1Update + 8 * 25 + 8);
  }
  // These three entries reach different first callees after the dispatch, so the registers are
  // read at the first recorded call of whichever one applies.
  for (u32 entry : {0u, 2u, 4u}) {
    SCOPED_TRACE(entry);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(entry, 0);
    Put32(game::kDecided, 1);
    Put32(kS + 0x3A0, 19);
    Frame();
    const RecordedCall& first = k.s.Calls(entry == 4   ? game::kPartCheck
                                          : entry == 2 ? game::kFreeSpecial
                                                       : game::kFreeTask)[0];
    EXPECT_EQ(first.gpr[lifted::kS0], 0x3F8650u);
    EXPECT_EQ(first.gpr[lifted::kS5], 0x400000u);
    EXPECT_EQ(first.gpr[lifted::kV1], entry) << "v1 holds the chosen entry at the dispatch";
  }
}

// Replaces the first cursor table word and confirms at cursor 0. A target inside the routine
// continues at that instruction; one outside is called as another routine while the frame is still
// open.
TEST(MachineScreen1Update, TableWordsInsideAndOutside) {
  struct Case {
    const char* name;
    u32 target;
    std::vector<u32> calls;
    bool out;
  };
  const Case cases[] = {
      {"inside body 5: runs as body 5", 0x00205030, {game::kSound}, false},
      {"the cancel test's pad load", 0x0020532C, {}, false},
      {"the moves, the pad word still in v0 (confirm and up: the up move)", 0x00205054, {game::kSound}, false},
      {"the tail", 0x002057A0, {}, false},
      {"the common return", 0x0020583C, {}, false},
      {"past the end", 0x00205860, {0x00205860}, true},
      {"below the routine", 0x002048DC, {0x002048DC}, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    // A target outside the routine needs a recorder of its own, otherwise the jump would have
    // nowhere to go.
    if (t.out) k.s.Add(t.target);
    LayInput(0, kConfirm | kUp);
    PutJumpTable(game::kCursorTable, {t.target, 0, 0, 0, 0});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kMachineScreen1Update, Returns::kNothing, &slips);
    ASSERT_EQ(k.s.Order(), t.calls);
    if (t.out) {
      EXPECT_EQ(k.s.Calls(t.target)[0].Sp(), kFrame) << "the frame is still open at the jump";
      // The step counter stays at 200 because control left the routine before its tail.
      EXPECT_EQ(Get32(kS + 0x39C), 200u);
    } else {
      EXPECT_TRUE(slips.empty());
      EXPECT_EQ(heads.Count(t.target), 1u) << "charged from the table word's instruction";
    }
    // Confirm and up are both in the pad word, so entering at the moves takes the up move and
    // wraps the cursor from 0 to 4. The other targets leave it at 0.
    EXPECT_EQ(Get32(game::kMenuCursorWord), t.target == 0x00205054 ? 4u : 0u);
  }
  // A word inside the start-up steps stops the run.
  ResetRuntime();
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  LayInput(0, kConfirm);
  PutJumpTable(game::kCursorTable, {0x00204900, 0, 0, 0, 0});
  EXPECT_THROW(Call(game::kMachineScreen1Update), zo2zori::Unimplemented);
}

// Compares the charged loop heads with the number of passes. The first pass of a loop is part of
// its stretch, so a loop of n passes adds n - 1 heads at the routine's entry.
TEST(MachineScreen1Update, ChargesStretchesAndLoopPasses) {
  {
    // Body 2's scan over 64 zero bytes: 63 further passes at the entry; the start-up stretch and
    // the body charged from their starts.
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(1, kConfirm);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMachineScreen1Update);
    EXPECT_EQ(heads.Heads().front(), game::kMachineScreen1Update);
    EXPECT_EQ(heads.Count(kBody[1]), 1u);
    EXPECT_EQ(heads.Count(game::kMachineScreen1Update), 1u + 6u + 63u)
        << "the stretch, six window passes, 63 scan passes";
    EXPECT_EQ(heads.Heads().back(), 0x0020585Cu);
  }
  {
    // R1: two copies of 14 words, 13 further passes each.
    ResetRuntime();
    Rows rows({game::kMachineScreen1Update});
    Callees k;
    LayInput(0, kR1);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMachineScreen1Update);
    // One start-up stretch, 6 further passes over the seven windows and 2 * 13 = 26 further passes
    // of the two copies make 33.
    EXPECT_EQ(heads.Count(game::kMachineScreen1Update), 1u + 6u + 26u);
    EXPECT_EQ(heads.Count(0x00205054), 1u);
  }
}

// Repeats one confirm frame, stopped at different points, and compares what the runs leave. Body 2
// is used with no flag set, so the sweep passes through the scan and the dialog.
TEST(MachineScreen1Update, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  Rows rows({game::kMachineScreen1Update});
  Callees k;
  const auto units = BudgetSweep(
      [&](Context& ctx) {
        // Lays the memory again inside the callback, because each run has to start from the same
        // state.
        LayInput(1, kConfirm);
        // The recorder keeps the calls of earlier runs, so this run's share starts at the mark.
        const size_t mark = k.s.Order().size();
        CallGuest(ctx, game::kMachineScreen1Update);
        std::string out;
        for (u32 a : k.Since(mark)) out += " " + std::to_string(a);
        // Adds the step counter and the dialog's centred x at +0x28 of the frame, so a lost write
        // in either place changes the text.
        out += " " + std::to_string(Get32(kS + 0x39C)) + " " + std::to_string(Get32(kFrame + 0x28));
        return out;
      },
      game::kMachineScreen1Update, game::kMachineFree);
  EXPECT_EQ(units.front(), game::kMachineScreen1Update);
  // The last instruction word of the routine, just below 0x00205860, which the table test treats
  // as past the end.
  EXPECT_EQ(units.back(), 0x0020585Cu);
}

// The submenu hand-over, then the menu frame's task pass, which runs the re-queued real init with
// the argument 4: directly after a reload in the submenu, and under the scheduler with a budget of
// 23 units a slice, the nested frame loop a stand-in that runs two inner frames of the real
// screen pass (the screen's slot already empty, so the update is not called again).
constexpr u32 kNewState = 0x01C38000;

// Joins the hand-over to its follow-up: the update queues the init with argument 4, and the task
// pass then runs the real init, which builds a new screen block and registers it again.
TEST(MachineScreen1Chain, SubmenuThenTheTaskPassStartsTheScreenAfreshOnEntryFour) {
  Rows rows({game::kMachineScreen1Update, game::kTaskPass, game::kMachineSetUp, game::kScreenSlot, game::kFindName});
  Callees k;
  k.reloaded = 1;
  // Differs from kS, so the checks can tell the new block from the one that was freed.
  k.s.Add(game::kAllocate, StandIns::Returns(kNewState));
  k.s.Add(game::kRepeatOn);
  LayInput(4, 0);
  Put32(game::kDecided, 1);
  Put32(kS + 0x3A0, 19);
  // The reload must clear this byte, and the init passes it on to the new block, which is checked
  // as 0 at +0x3A4.
  Put8(game::kSetUpByte, 1);
  Frame();
  EXPECT_EQ(Get32(game::kStateWord), 0u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), game::kMachineSetUp);
  EXPECT_EQ(Get8(game::kRestartRequest), 1u);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kTaskPass);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u) << "the init's argument";
  EXPECT_EQ(Get32(game::kStateWord), kNewState);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), game::kMachineScreen1Update) << "the first free screen slot";
  EXPECT_EQ(Get32(game::kMenuScreenPassB), game::kMachineFree);
  EXPECT_EQ(Get32(kNewState + 0x3A4), 0u) << "the menu flag the reload cleared";
  EXPECT_EQ(Get8(game::kRestartRequest), 1u) << "the fresh start reloads its data";
  EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Arg(0), kS);
  // The fresh screen's first frames: the picture step, and once it has counted, the restart load.
  Frame();
  EXPECT_EQ(k.s.Calls(game::kPictureStep).size(), 1u);
  // The recorded picture step does not move the load counter, so the test does it; the next frame
  // passes the picture gate and, with the restart request still set, calls the loader.
  Put32(game::kLoadCategory, 1);
  Frame();
  EXPECT_EQ(k.s.Calls(game::kLoader).size(), 1u);
}

// Runs the same hand-over in small slices, with the nested frame loop calling the real screen
// pass. Record 2 is chosen and nothing is reloaded.
TEST(MachineScreen1Chain, SubmenuUnderTheScheduler) {
  Rows rows({game::kMachineScreen1Update, game::kTaskPass, game::kScreenPassA, game::kMachineSetUp, game::kScreenSlot,
             game::kFindName});
  Guest guest(kTestEntry + 0x100);
  Callees k(guest.Stands());
  k.s.Add(game::kAllocate, StandIns::Returns(kNewState));
  k.s.Add(game::kRepeatOn);
  int passes = 0;
  // Takes the place of the simpler submenu callback that Callees registered for this address, so
  // reloaded has no effect here and the marker is not written to record 0.
  k.s.Add(game::kSubmenuLoop, [&k, &passes](Context& c) {
    // The nested dispatch overwrites both registers, so they are kept here and put back before
    // returning to the update.
    const u64 sp = c.gpr[lifted::kSp], ra = c.gpr[lifted::kRa];
    for (int f = 0; f < 2; ++f) {
      k.inner.push_back({Get32(game::kMenuScreenPassA + 4 * kSlot), Get32(game::kMenuScreenPassB + 4 * kSlot)});
      // Moves the stack down for the nested call, so that its frame lies below the one of the
      // update still in progress.
      c.gpr[lifted::kSp] = sp - 0x40;
      c.gpr[lifted::kRa] = 0x0023D8A0;
      zo2zori::Dispatch(c, game::kScreenPassA);
      ++passes;
      SpentLoopHead(c, game::kSubmenuLoop);
    }
    c.gpr[lifted::kSp] = sp;
    c.gpr[lifted::kRa] = ra;
  });
  LayInput(4, 0);
  Put32(game::kDecided, 1);
  Put32(kS + 0x3A0, 19);
  Put32(game::kPlayerIndex, 2);
  for (u32 b = 0; b < 656; b += 4) Put32(game::kProgress + 2 * 656 + b, 0x3000 + b);
  const std::string outcome = guest.RunEntry(
      [&](Context& c) {
        c.gpr[lifted::kA0] = kSlot;
        c.gpr[lifted::kRa] = kTestEntry + 8;
        zo2zori::Dispatch(c, game::kMachineScreen1Update);
        // The task pass starts after the update has returned, as a second call from the same
        // entry, with its own return address.
        c.gpr[lifted::kRa] = kTestEntry + 16;
        zo2zori::Dispatch(c, game::kTaskPass);
      },
      RunSettings{.budget = 23});
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(passes, 2);
  ASSERT_EQ(k.inner.size(), 2u);
  // Both slot words must be 0 during the inner frames; otherwise the screen pass would enter the
  // update a second time.
  for (const auto& w : k.inner) EXPECT_EQ(w.first + w.second, 0u) << "out of the passes";
  EXPECT_EQ(Get32(game::kProgress), 0x3000u) << "record 2 over record 0 for the submenu";
  // The second word of record 2 after the copy back; record 0 was not changed by the submenu here,
  // so the old value returns.
  EXPECT_EQ(Get32(game::kProgress + 2 * 656 + 4), 0x3004u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 4u);
  EXPECT_EQ(Get32(game::kStateWord), kNewState);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), game::kMachineScreen1Update);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0u);
  EXPECT_EQ(Get8(game::kRestartRequest), 0u) << "no reload";
  // One release across both calls: the old block is freed by the hand-over and the new one stays
  // in use.
  ASSERT_EQ(k.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(k.s.Calls(game::kHeapFree)[0].Arg(0), kS);
}

}  // namespace
}  // namespace zo2zori::testing
