// The line between two prepared screen vertices (generated/guest/lifted_002/0013f608.cpp),
// called on its own with the game's own quadword copy: a recording stand-in for the 2D primitive
// sender shows that it is handed the colour's address as given, a copy of the two vertices in
// their order on the routine's own frame, and the primitive word of a blended flat line; the
// vertices and the colour are only read. The horizontal and vertical lines that build their
// vertices and go through it are tested with the sender in 0013f608_aim_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kFixture = 0x01C10000;

TEST(LinePair, TheSenderGetsTheColourACopyOfBothVerticesInOrderAndTheLinePrimitive) {
  struct Case {
    std::string name;
    u32 first, second, colour;  // offsets into the fixture
  };
  const std::vector<Case> cases = {
      {"two vertices", 0x00, 0x40, 0x80},
      {"the second vertex before the first in memory", 0x40, 0x00, 0x80},
      {"the same vertex twice", 0x40, 0x40, 0x90},
      {"the colour between the vertices", 0x00, 0xA0, 0x50},
  };
  const std::vector<u32> a = {0x8010, 0x8020, 0x7FFFFFFF, 1}, b = {0x12345678, 0x9ABCDEF0, 0x0BADF00D, 0xFEEDFACE};
  Rows rows({game::kLine1432D0, game::kCopyQuad});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kFixture, 0x100);
    PutWords(kFixture + k.second, b);
    PutWords(kFixture + k.first, a);
    PutWords(kFixture + k.colour, {0x80, 0x40, 0x20, 0x10});
    std::vector<u32> pair = GetWords(kFixture + k.first, 4);
    for (const u32 w : GetWords(kFixture + k.second, 4)) pair.push_back(w);
    Poison(kTestSp - 0x200, 0x200);
    StandIns s;
    s.Add(game::kLine);
    s.Capture(game::kLine, {StandIns::AtRegister(lifted::kA1, 32)});
    MemorySnapshot fixture({{kFixture, 0x100}});
    Call(game::kLine1432D0, {kFixture + k.first, kFixture + k.second, kFixture + k.colour});
    ASSERT_TRUE(CallsAre(s, {game::kLine}));
    const RecordedCall& call = s.Calls(game::kLine)[0];
    EXPECT_EQ(call.Arg(0), kFixture + k.colour) << "the colour's address, passed on";
    EXPECT_EQ(call.Arg(2), 0x2020C000u) << "NREG 2, a blended flat line, PRE";
    EXPECT_EQ(WordsOf(call.windows[0]), pair);
    const u32 at = static_cast<u32>(call.Arg(1));
    EXPECT_TRUE(at % 16 == 0 && at >= kTestSp - 0x200 && at + 32 <= kTestSp) << at << ": a pair on the frame";
    EXPECT_EQ(fixture.Describe(), "") << "the vertices and the colour are only read";
  }
}

}  // namespace
