// The debug page routine at its interface, with recording stand-ins for every callee and a
// fixture page table: pages out of range (the exit alone), the unit page's toggles, picker, pad
// driver and seven-line panel (registers and stack slots as the panel driver receives them), the
// camera page by mode with its mode keys and thirteen-line panel; entries inside a stretch, the
// tail jump and the budget sweep of its per-instruction form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kRecord = 0x00900000, kOwner = 0x00900200, kParams = 0x00900400;
constexpr u32 kL2R2 = 0x300, kSquare = 0x8000, kCircle = 0x2000, kTriangle = 0x1000, kCross = 0x4000;

// The previous state is stored inverted, so a button counts as new when its bit is set in both
// words. Without the second argument every button in now is new; a button passed in both is merely
// held.
void Press(u32 now, u32 before = 0) {
  Put32(game::kPadDown, now);
  Put32(game::kPadPrevious, ~before);
}

struct Fixture {
  StandIns s;
  explicit Fixture(u32 mode = 0, u64 step_answer = 0) {
    // The jump table for pages 1 to 7, indexed by page - 1. Pages 4 and 7 are given unusual
    // targets on purpose: one is two instructions into the unit page, the other is an address
    // outside the routine.
    PutWords(0x0043A0F0, {game::kUnitPage, game::kCameraPage, game::kPageExit, game::kUnitPage + 8, game::kCameraPage,
                          game::kPageExit, 0x00200000});
    for (u32 a : {game::kToggleBit51, game::kSetMode, game::kCameraFlip, game::kMoveRestart, game::kPicker,
                  game::kPadToUnit, game::kPanel270CD8})
      s.Add(a);
    s.Add(game::kUnitLookup, StandIns::Returns(kRecord));
    s.Add(game::kCameraModeOf, StandIns::Returns(mode));
    s.Add(game::kMoveStep, StandIns::Returns(step_answer));
    s.Add(0x00200000, StandIns::Returns(0x55));
    // The panel driver takes its first eight arguments in registers and the rest as 8-byte stack
    // slots. The largest panel, 13 lines, needs 5 + 11 * 6 = 71 slots, hence 568 bytes. They are
    // copied during the call, before the frame is reused.
    s.Capture(game::kPanel270CD8, {StandIns::AtRegister(lifted::kSp, 568)});
    Put32(game::kSelected, 4);
    // A nonzero page result lets the tests see both halves of the exit: the value is returned, and
    // the word is cleared.
    Put32(game::kPageResult4412B8, 0x1234);
    Poison(kRecord, 384, 0);
    // The unit page finds its parameters through two pointers: the record's first word leads to
    // the owner, and the owner's word at 220 leads to the block whose fields the panel edits.
    Put32(kRecord + 0, kOwner);
    Put32(kOwner + 220, kParams);
    // Ten different words make five doublewords whose halves all differ, so a limit loaded from
    // the wrong address, or just half loaded, shows in the panel's arguments.
    PutWords(0x0043A110, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A});
  }
};

TEST(DebugPageRoutine, PagesOutOfRangeRunTheExitAlone) {
  Rows rows({game::kPageEntry});
  // Page 0 is out of range as well because the pages start at 1. The last value has a nonzero
  // upper half and must still select page 1.
  for (const u64 page : {0ull, 8ull, ~0ull, 0x100000001ull}) {
    SCOPED_TRACE(std::to_string(page));
    Fixture f;
    const CallResult r = Call(game::kPageEntry, {page}, Returns::kWord);
    if (page == 0x100000001ull) {
      EXPECT_TRUE(CallsAre(f.s, {game::kUnitLookup, game::kPadToUnit})) << "page 1: the low 32 bits count";
      continue;
    }
    EXPECT_EQ(r.v0, 0x1234u);
    EXPECT_EQ(Get32(game::kPageResult4412B8), 0u);
    EXPECT_TRUE(f.s.Order().empty());
    // The ten registers at their slots.
    EXPECT_EQ(Get64(kTestSp - 736 + 720), kReturnSentinel);
    // The frame is 736 bytes, and the saved registers lie 16 bytes apart from 576 to 720: s0 to
    // s7, then fp at 704 and ra at 720. The slots are read after the return, from memory below the
    // restored stack pointer.
    EXPECT_EQ(Get64(kTestSp - 736 + 576), Canary(lifted::kS0));
    EXPECT_EQ(Get64(kTestSp - 736 + 704), Canary(lifted::kFp));
  }
}

TEST(DebugPageRoutine, UnitPageWithL2R2AndNoNewButtonRunsThePickerAndThePanel) {
  Rows rows({game::kPageEntry});
  Fixture f;
  Press(kL2R2);
  Put32(game::kPageResult4412B8, 0);
  EXPECT_EQ(Call(game::kPageEntry, {1}, Returns::kWord).v0, 0u);
  ASSERT_TRUE(CallsAre(f.s, {game::kUnitLookup, game::kPicker, game::kPadToUnit, game::kPanel270CD8}));
  EXPECT_EQ(f.s.Calls(game::kUnitLookup)[0].Arg(0), 4u);
  // A MIPS call returns past its delay slot, so a return address of kUnitPage + 16 puts the call
  // at kUnitPage + 8. That is the very address the fixture's table gives for page 4.
  EXPECT_EQ(f.s.Calls(game::kUnitLookup)[0].Ra(), game::kUnitPage + 16);
  // The picker gets the address of the selection so that it can change it, while the pad driver
  // below gets the selected number, 4.
  EXPECT_EQ(f.s.Calls(game::kPicker)[0].Arg(0), game::kSelected);
  EXPECT_EQ(f.s.Calls(game::kPadToUnit)[0].Arg(0), 4u);
  const RecordedCall& panel = f.s.Calls(game::kPanel270CD8)[0];
  EXPECT_EQ(panel.Sp(), kTestSp - 736);
  EXPECT_EQ(panel.Arg(0), 7u);
  const std::vector<u64> registers = {2, 0x439F90, 0x440908, 0, 4, 1, 8};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(panel.Arg(i + 1), registers[i]) << "slot " << i + 1;
  const std::vector<u32> w = WordsOf(panel.windows[0]);
  // A stack slot is a doubleword, and the window holds it as two words with the low half first.
  auto slot = [&w](u32 n) { return static_cast<u64>(w[2 * n]) | static_cast<u64>(w[2 * n + 1]) << 32; };
  EXPECT_EQ(w[0], 0x439FA0u);
  EXPECT_EQ(w[2], 0x44090Cu);
  EXPECT_EQ(slot(2), 0u);
  EXPECT_EQ(slot(3), 0x0000001200000011ull) << "64-bit maximum from 0x43a110";
  EXPECT_EQ(slot(4), 0x0000001400000013ull);
  for (u32 line = 2; line <= 6; ++line) {
    const u32 at = 5 + 6 * (line - 2);
    EXPECT_EQ(w[2 * at], 0u) << "kind 0";
    EXPECT_EQ(w[2 * (at + 1)], 0x439FB0u + 16 * (line - 2));
    EXPECT_EQ(w[2 * (at + 2)], kParams + 0x10C + 16 * (line - 2));
    EXPECT_EQ(w[2 * (at + 3)], 0u);
    EXPECT_EQ(w[2 * (at + 4)], 100u);
    EXPECT_EQ(w[2 * (at + 5)], 1u);
  }
}

TEST(DebugPageRoutine, UnitPageTogglesTheFirstNewButtonOnly) {
  Rows rows({game::kPageEntry});
  struct Case {
    const char* name;
    u32 pressed;
    std::vector<u32> calls;
    u64 flags;
    u32 debug;
  };
  // clang-format off
  const Case cases[] = {
      {"square and circle: bit 51 routine", kSquare | kCircle,
       {game::kUnitLookup, game::kToggleBit51, game::kPadToUnit, game::kPanel270CD8}, 0, 0},
      {"circle: bit 54", kCircle, {game::kUnitLookup, game::kPadToUnit, game::kPanel270CD8}, 1ull << 54, 0},
      {"up and down: camera mode 0", 0x10 | 0x40,
       {game::kUnitLookup, game::kSetMode, game::kPadToUnit, game::kPanel270CD8}, 0, 0},
      {"down: the debug word", 0x40, {game::kUnitLookup, game::kPadToUnit, game::kPanel270CD8}, 0, 1},
      {"left: bit 59", 0x80, {game::kUnitLookup, game::kPadToUnit, game::kPanel270CD8}, 1ull << 59, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f;
    // The fixture does not set this word, so it is cleared here; otherwise the 1 left by the down
    // case would carry over into the next one.
    Put32(0x00440914, 0);
    Press(kL2R2 | k.pressed, kL2R2);
    Call(game::kPageEntry, {1});
    EXPECT_EQ(f.s.Order(), k.calls);
    EXPECT_EQ(Get64(kRecord + 0x70), k.flags);
    EXPECT_EQ(Get32(0x00440914), k.debug);
  }
  // Without L2 and R2 both held: the pad driver alone.
  Fixture f;
  // One of the two shoulder bits is not enough: square is new here, yet its toggle, the picker and
  // the panel are all skipped.
  Press(0x100 | kSquare);
  Call(game::kPageEntry, {1});
  EXPECT_TRUE(CallsAre(f.s, {game::kUnitLookup, game::kPadToUnit}));
}

TEST(DebugPageRoutine, CameraPageByModeThenTheModeKeys) {
  Rows rows({game::kPageEntry});
  struct Case {
    const char* name;
    u32 mode;
    u32 pressed, held;
    u64 step_answer;
    std::vector<u32> calls;
    i64 new_mode;  // -1: no mode call
  };
  // clang-format off
  const Case cases[] = {
      {"mode 2: the picker, no panel", 2, 0, 0, 0, {game::kCameraModeOf, game::kPicker}, -1},
      {"mode 0, triangle: the flip and the panel", 0, kTriangle, 0, 0,
       {game::kCameraModeOf, game::kCameraFlip, game::kPanel270CD8}, -1},
      {"mode 0 and square: 4", 0, kSquare, 0, 0, {game::kCameraModeOf, game::kPanel270CD8, game::kSetMode}, 4},
      {"mode 4 and circle: 0", 4, kCircle, 0, 0, {game::kCameraModeOf, game::kSetMode}, 0},
      {"mode 7 and square: 6", 7, kSquare | kCircle, 0, 0, {game::kCameraModeOf, game::kSetMode}, 6},
      {"mode 7 and circle: 0", 7, kCircle, 0, 0, {game::kCameraModeOf, game::kSetMode}, 0},
      {"mode 1: keys only", 1, 0, 0, 0, {game::kCameraModeOf}, -1},
      {"mode 3, cross and triangle: restart only", 3, kCross | kTriangle, 0, 1,
       {game::kCameraModeOf, game::kMoveRestart, game::kPanel270CD8}, -1},
      {"mode 3, triangle, the move ends", 3, kTriangle, 0, 1,
       {game::kCameraModeOf, game::kMoveStep, game::kMoveRestart, game::kPanel270CD8}, -1},
      {"mode 3, triangle, the move goes on", 3, kTriangle, 0, 0,
       {game::kCameraModeOf, game::kMoveStep, game::kPanel270CD8}, -1},
      {"mode 3, R1 held", 3, 0, 0x800, 1,
       {game::kCameraModeOf, game::kMoveStep, game::kMoveRestart, game::kPanel270CD8}, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture f(k.mode, k.step_answer);
    // The top bit of this halfword is set so that the panel's maximum shows how it was loaded:
    // 0x8123 means zero-extended, where a signed load would give 0xFFFFFFFFFFFF8123.
    Put16(game::kCameraRecords + 0xB2, 0x8123);
    Press(k.pressed | k.held, k.held);
    Call(game::kPageEntry, {2});
    ASSERT_EQ(f.s.Order(), k.calls);
    if (k.new_mode >= 0) {
      EXPECT_EQ(f.s.Calls(game::kSetMode)[0].Arg(0), 0u);
      EXPECT_EQ(f.s.Calls(game::kSetMode)[0].Arg(1), static_cast<u64>(k.new_mode));
    }
    if (!f.s.Calls(game::kCameraFlip).empty()) {
      // The flip receives -1 as a full 64-bit value.
      EXPECT_EQ(f.s.Calls(game::kCameraFlip)[0].Arg(1), ~0ull);
    }
    if (k.mode == 3) {
      const RecordedCall& panel = f.s.Calls(game::kPanel270CD8)[0];
      EXPECT_EQ(panel.Arg(0), 13u);
      const std::vector<u64> registers = {2, 0x43A020, game::kCameraRecords + 0xB0, 0, 0x8123, 1, 8};
      for (int i = 0; i < 7; ++i) EXPECT_EQ(panel.Arg(i + 1), registers[i]) << "slot " << i + 1;
      const std::vector<u32> w = WordsOf(panel.windows[0]);
      const u32 variables[12] = {0x70, 0x74, 0x78, 0x90, 0x94, 0x98, 0x80, 0x84, 0x88, 0xA0, 0xA4, 0xA8};
      EXPECT_EQ(w[0], 0x43A030u);
      EXPECT_EQ(w[2], game::kCameraRecords + variables[0]);
      for (u32 line = 2; line <= 12; ++line) {
        const u32 at = 5 + 6 * (line - 2);
        EXPECT_EQ(w[2 * at], 8u);
        EXPECT_EQ(w[2 * (at + 1)], 0x43A020u + 16 * line);
        EXPECT_EQ(w[2 * (at + 2)], game::kCameraRecords + variables[line - 1]) << "line " << line;
        EXPECT_EQ(w[2 * (at + 3)], 0x17u);  // minimum: the doubleword at 0x43a128
        EXPECT_EQ(w[2 * (at + 3) + 1], 0x18u);
        // Lines of kind 8 carry doubles. The upper word of 1.0 is 0x3FF00000, and the limits are
        // copied as raw doublewords from the constants at 0x43a110 onwards.
        EXPECT_EQ(w[2 * (at + 5) + 1], 0x3FF00000u) << "step 1.0";
      }
    }
    if (k.mode == 0) {
      const RecordedCall& panel = f.s.Calls(game::kPanel270CD8)[0];
      EXPECT_EQ(panel.Arg(0), 2u);
      EXPECT_EQ(panel.Arg(3), game::kCameraRecords + 0x5C);
      // In mode 0 the first line's maximum is the double 1.0 and its step is the doubleword at
      // 0x43a120, which the fixture filled with 0x15 and 0x16.
      EXPECT_EQ(panel.Arg(5), 0x3FF0000000000000ull);
      EXPECT_EQ(panel.Arg(6), 0x0000001600000015ull);
      const std::vector<u32> w = WordsOf(panel.windows[0]);
      EXPECT_EQ(w[0], 0x43A010u);
      EXPECT_EQ(w[2], game::kCameraRecords + 0x58);
    }
  }
}

TEST(DebugPageRoutine, TableWordsInsideAStretchAndOutsideTheRoutine) {
  Rows rows({game::kPageEntry});
  {
    // Page 4's word lies inside the unit page: the unit page runs, charged from that word on.
    Fixture f;
    Press(0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {4});
    CallGuest(ctx, game::kPageEntry, Returns::kWord);
    ASSERT_TRUE(CallsAre(f.s, {game::kUnitLookup, game::kPadToUnit}));
    std::vector<u32> want;
    for (u32 a = game::kPageEntry; a < game::kUnitPage; a += 4) want.push_back(a);
    // Entry through page 4 leaves out kUnitPage and kUnitPage + 4. The exit stretch that follows
    // ends where the picker's code begins.
    for (u32 a = game::kUnitPage + 8; a < game::kCameraPage; a += 4) want.push_back(a);
    for (u32 a = game::kPageExit; a < game::kPicker; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want);
  }
  {
    // Page 7's word lies outside: a jump there, with the caller's return address.
    Fixture f;
    const CallResult r = Call(game::kPageEntry, {7}, Returns::kWord);
    EXPECT_EQ(r.v0, 0x55u);
    ASSERT_TRUE(CallsAre(f.s, {0x00200000}));
    EXPECT_EQ(f.s.Calls(0x00200000)[0].Ra(), kReturnSentinel);
  }
}

// Gathers what one run does into a string: the returned word, the page result left in memory and
// the order of the calls. The fixture is built anew inside, so a repeated run starts from the same
// memory and its string can be compared.
std::string RunPage(Context& ctx, u32 page, u32 pressed) {
  Fixture f(3, 1);
  Press(pressed);
  SetArgs(ctx, {page});
  const GuestResult r = CallGuest(ctx, game::kPageEntry, Returns::kWord);
  std::string out = std::to_string(r.Word()) + " " + std::to_string(Get32(game::kPageResult4412B8));
  for (u32 a : f.s.Order()) out += " " + std::to_string(a);
  return out;
}

TEST(DebugPageRoutine, EveryInstructionIsOneBudgetUnit) {
  Rows rows({game::kPageEntry});
  for (const auto& [page, pressed] : std::vector<std::pair<u32, u32>>{{1, kL2R2}, {2, kTriangle}, {9, 0}}) {
    SCOPED_TRACE(std::to_string(page));
    const auto units = BudgetSweep([page, pressed](Context& ctx) { return RunPage(ctx, page, pressed); },
                                   game::kPageEntry, game::kPicker);
    ASSERT_FALSE(units.empty());
    // Every run pays 21 units for the entry and 15 for the exit, so page 9, which is out of range,
    // costs 36. Page 1 adds 154 for a total of 190, and page 2 adds 228 for 264. A change in the
    // instructions on these paths changes the counts.
    EXPECT_EQ(units.size(), 21u + (page == 1 ? 154u : page == 2 ? 228u : 0u) + 15u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
