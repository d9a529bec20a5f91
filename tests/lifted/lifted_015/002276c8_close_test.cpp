// The option box's two animation starts (generated/guest/lifted_015/002276c8.cpp), called on
// their own with a recording stand-in for the box cell's animations: the closing start sets the
// label's and its own phase to 2, starts the box's closing with the box cell and installs the
// closing step; the opening start, beside it, sets the phases and the label's fade level to 0,
// starts the box's opening and installs the opening step. The kind and close request stay as the
// owner wrote them. Each case names the routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kCells = 0x01C10000;
constexpr u32 kOption = kCells, kBox = kCells + 0x100, kLabel = kCells + 0x200;

TEST(OptionBoxStarts, EachStartSetsThePhasesStartsTheBoxAndInstallsItsStep) {
  struct Case {
    std::string name;
    u32 routine;
    u8 phase;       // the label's phase +38 and the option box's +26 afterwards
    u32 animation;  // the box cell's animation started
    u32 step;       // the step routine installed at +4
    bool fades_in;  // the label's fade level +28 set to 0
  };
  const std::vector<Case> cases = {
      {"closing", game::kObClose, 2, game::kTimedClose, game::kObClosing, false},
      {"opening", game::kLabelAppear, 0, game::kBoxAppear, game::kObOpening, true},
  };
  Rows rows({game::kObClose, game::kLabelAppear});
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + ": " + k.name);
    Poison(kCells, 0x300);
    PutWords(kOption + 4, {game::kObShown});
    PutWords(kOption + 16, {kBox, kLabel});
    PutBytes(kOption + 24, {1, 2, 1});  // close request, kind, phase shown
    PutWords(kLabel + 28, {128});
    PutBytes(kLabel + 38, {1});
    PutBytes(kBox + 112, {1});
    StandIns s;
    s.Add(game::kTimedClose);
    s.Add(game::kBoxAppear);
    MemorySnapshot cells({{kCells, 0x300}});
    Call(k.routine, {kOption});
    ASSERT_TRUE(CallsAre(s, {k.animation}));
    EXPECT_EQ(s.Calls(k.animation)[0].Arg(0), kBox);
    EXPECT_EQ(Get8(kLabel + 38), k.phase);
    EXPECT_EQ(Get8(kOption + 26), k.phase);
    EXPECT_EQ(Get32(kOption + 4), k.step);
    EXPECT_EQ(Get32(kLabel + 28), k.fades_in ? 0u : 128u);
    EXPECT_EQ(GetBytes(kOption + 24, 2), (std::vector<u8>{1, 2})) << "close request and kind";
    EXPECT_EQ(Get8(kBox + 112), 1u) << "the box's state is the animation's to change";
    EXPECT_EQ(cells.ChangesOutside({{kOption + 4, 4}, {kOption + 26, 1}, {kLabel + 28, 4}, {kLabel + 38, 1}}), "");
  }
}

}  // namespace
