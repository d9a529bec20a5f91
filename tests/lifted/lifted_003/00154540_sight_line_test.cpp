// Tests of the stand-alone camera sight-line routine (generated/guest/lifted_003/00154540.cpp):
// the real vector difference, a recording normalisation and collision. Start (1, 2, 3), eye
// (4, 6, 3): D = (3, 4, 0), length 5 (exact); start equal to eye gives length 0 and the collision
// is still called.
#include <gtest/gtest.h>

#include <bit>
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

// Runs the sight-line routine on two eye positions and follows its data through the calls: the
// real subtraction makes D, the normalisation receives it, and the collision receives start,
// direction, eye and distance. The collision's answer must come back as the routine's result.
constexpr u32 kStart = 0x01C80000, kEye = 0x01C80010;

// Low byte first, matching the bytes read back from guest memory.
std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

TEST(SightLine, HandsDirectionAndDistanceToTheCollision) {
  struct Case {
    const char* name;
    // The fourth component of D is the eye's 9, not 9 - 7 = 2.
    std::vector<float> eye;
    float length;
    std::vector<float> d;
  } cases[] = {
      {"ordinary", {4, 6, 3, 9}, 5, {3, 4, 0, 9}},
      {"start on the eye", {1, 2, 3, 9}, 0, {0, 0, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kSightLineRoutine);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    // Leaves the vector as it is, so the capture below shows D before any scaling.
    s.Add(game::kNorm);
    s.Add(game::kSight, StandIns::Returns(0x1234));
    s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA0, 16)});
    const std::vector<u8> start = FloatBytes({1, 2, 3, 7});
    PutBytes(kStart, start);
    PutBytes(kEye, FloatBytes({c.eye[0], c.eye[1], c.eye[2], c.eye[3]}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kStart, kEye});
    const GuestResult r = CallGuest(ctx, game::kSightLineRoutine, Returns::kWord);
    EXPECT_EQ(r.v0, 0x1234u);
    ASSERT_TRUE(CallsAre(s, {game::kNorm, game::kSight}));
    const RecordedCall& n = s.Calls(game::kNorm)[0];
    // Source and destination are the same address: the direction is normalised in place, and the
    // collision gets that very vector.
    EXPECT_EQ(n.Arg(0), n.Arg(1));
    EXPECT_EQ(n.windows[0], FloatBytes({c.d[0], c.d[1], c.d[2], c.d[3]}));
    const RecordedCall& col = s.Calls(game::kSight)[0];
    EXPECT_EQ(col.Arg(0), kStart);
    EXPECT_EQ(col.Arg(1), n.Arg(0));
    EXPECT_EQ(col.Arg(2), kEye);
    // The distance is D's own length, sqrt(9 + 16) = 5, not the length of a normalised vector.
    EXPECT_EQ(col.fpr[0], Bits(c.length));
    EXPECT_EQ(GetBytes(kStart, 16), start);
  }
}

}  // namespace
