// What the high-frame-rate stepper captures and places, on synthetic configurations (the game
// layer itself configures no ranges and no cameras): the rigid-matrix search at 16-byte steps with
// its full searches and rescans, the camera cut and flip tests, the blended matrices (rigid, with
// the handedness of the mix and a linear translation), the camera floats with the quaternion's
// short way, the put-back over unchanged bytes only, the switches NO_BLEND and POKE; and the blend
// log and the trace, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "tests/gs/high_fps_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::high_fps_test {
namespace {

using testing::HighFpsState;
using testing::OutputCapture;

constexpr u32 kRange = 0x00200000;
constexpr u32 kCamera = 0x00300000;
constexpr double kPi = 3.14159265358979323846;

// A rotation by deg about z, rows being the axes, with a translation and a 16th float.
std::vector<float> Rot(double deg, float tx = 0, float ty = 0, float tz = 0, float w = 1) {
  const float c = static_cast<float>(std::cos(deg * kPi / 180)), s = static_cast<float>(std::sin(deg * kPi / 180));
  return {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, tx, ty, tz, w};
}
std::vector<float> Identity() { return Rot(0); }

class HighFpsCapture : public HighFpsTest {
 protected:
  // A fresh runtime with the window's script and the fakes, for the next case of a table.
  void Fresh() {
    testing::ResetRuntime();
    LoadSettings(settings_);
    window_test::UseScript();
    UseFakes();
  }
  // Configured and switched to 120 pictures a second; the clock real (clock stepping) or virtual.
  void Activate(const HighFpsGame& game, bool real_clock = true) {
    F().virtual_clock = !real_clock;
    HighFpsConfigure(game);
    RunSetting("frame_rate", "120");
    OnePass();
    ASSERT_EQ(HighFpsState().rate, 120);
  }
  // One picture t of a step after the latest step, by the step clock.
  void PictureAt(double t) {
    Advance(50000000);
    HighFpsSteps(1, 1);  // the backlog dropped: the step clock at 0
    Advance(static_cast<u64>(std::llround(t * 16683000)));
    ASSERT_EQ(HighFpsSteps(1, 1), 0);
    HighFpsFrameSteps(StepCount(), 1);
    ASSERT_NEAR(HighFpsPictureTime(), t, 1e-6);
    HighFpsPicture();
  }
  // A picture at t = 1 (counted on a virtual clock: no step since the last picture).
  void PictureAtOne() {
    const bool was = F().virtual_clock;
    F().virtual_clock = true;
    HighFpsFrameSteps(StepCount(), 1);
    ASSERT_EQ(HighFpsPictureTime(), 1.0f);
    HighFpsPicture();
    F().virtual_clock = was;
  }
  static HighFpsGame WithRange(u32 length = 256) {
    HighFpsGame game = GameLayer();
    game.matrix_ranges = {{kRange, kRange + length}};
    return game;
  }
};

TEST_F(HighFpsCapture, TheSearchFindsRigidMatricesAt16ByteSteps) {
  auto nan = std::nanf("");
  struct Case {
    const char* name;
    std::vector<GuestRange> ranges;
    std::vector<std::pair<u32, std::vector<float>>> memory;  // at offsets from kRange
    std::vector<u32> found;                                    // offsets from kRange
  } const cases[] = {
      // clang-format off
      {"an identity filling a 64-byte range", {{kRange, kRange + 64}}, {{0, Identity()}}, {0}},
      {"a 63-byte range is skipped", {{kRange, kRange + 63}}, {{0, Identity()}}, {}},
      {"two identities in 128 bytes", {{kRange, kRange + 128}}, {{0, Identity()}, {64, Identity()}}, {0, 64}},
      // Rows x, y, z, x, translation: offset 16 would pass too, but a hit at 0 moves on by 64.
      {"no candidate inside a hit",
       {{kRange, kRange + 80}},
       {{0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 5, 6, 7, 1}}},
       {0}},
      {"rotated matrices between other data",
       {{kRange, kRange + 256}},
       {{16, Rot(30, 1, 2, 3)}, {96, Rot(-120, -4, 5, 600000)}, {176, {2, 0, 0, 0, 0, 2, 0, 0}}},
       {16, 96}},
      {"a translation of 1000000", {{kRange, kRange + 64}}, {{0, Rot(10, 0, 1000000, 0)}}, {}},
      {"an axis of length squared 1.011",
       {{kRange, kRange + 64}},
       {{0, {std::sqrt(1.011f), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}},
       {}},
      {"axes 0.6 degrees apart",
       {{kRange, kRange + 64}},
       {{0, {1, 0, 0, 0, 0.0105f, std::sqrt(1 - 0.0105f * 0.0105f), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}},
       {}},
      {"a NaN in the translation", {{kRange, kRange + 64}}, {{0, Rot(10, 0, nan, 0)}}, {}},
      {"a NaN in an axis", {{kRange, kRange + 64}}, {{0, {1, 0, 0, 0, 0, nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}}, {}},
      {"the scratchpad", {{0x70000100, 0x70000140}}, {}, {}},
      {"a range past the end of RAM", {{0x01FFFFC0, 0x02000040}}, {{0x01FFFFC0 - kRange, Identity()}}, {}},
      {"device registers", {{0x10000000, 0x10000100}}, {}, {}},
      {"a range that ends before it begins", {{kRange + 64, kRange}}, {{0, Identity()}}, {}},
      {"a mirror of RAM and the plain range", {{0x80000000 + kRange, 0x80000000 + kRange + 64}, {kRange, kRange + 64}},
       {{0, Identity()}}, {0x80000000, 0}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (const auto& [offset, floats] : c.memory) PutFloats(kRange + offset, floats);
    HighFpsGame game = GameLayer();
    game.matrix_ranges = c.ranges;
    Activate(game);
    OutputCapture err;
    HighFpsStepped();
    std::vector<u32> expected;
    for (const u32 offset : c.found) expected.push_back(kRange + offset);
    EXPECT_EQ(HighFpsState().known, expected);
    EXPECT_EQ(HighFpsState().now, expected.size());
    EXPECT_EQ(err.Text(), "") << "a range that does not resolve is skipped quietly";
  }

  // The scratchpad resolves like RAM.
  Fresh();
  std::memcpy(generated::scratchpad_base + 0x100, Identity().data(), 64);
  HighFpsGame game = GameLayer();
  game.matrix_ranges = {{0x70000100, 0x70000140}};
  Activate(game);
  HighFpsStepped();
  EXPECT_EQ(HighFpsState().known, (std::vector<u32>{0x70000100}));
}

TEST_F(HighFpsCapture, AFullSearchEveryFourthStepAndRescansBetween) {
  PutFloats(kRange, Identity());
  Activate(WithRange());
  F().calls.clear();
  HighFpsStepped();  // step 1: nothing known, a full search
  EXPECT_EQ(HighFpsState().known, (std::vector<u32>{kRange}));
  EXPECT_EQ(HighFpsState().last, 0u) << "the first step after a reset fills only the newest snapshot";
  PutFloats(kRange + 128, Rot(45));
  HighFpsStepped();  // steps 2 and 3 rescan the known address
  HighFpsStepped();
  EXPECT_EQ(HighFpsState().known, (std::vector<u32>{kRange}));
  EXPECT_EQ(HighFpsState().now, 1u);
  EXPECT_EQ(HighFpsState().last, 1u);
  HighFpsStepped();  // step 4: a full search although an address is known
  EXPECT_EQ(HighFpsState().known, (std::vector<u32>{kRange, kRange + 128}));
  EXPECT_EQ(HighFpsState().now, 2u);
  // A known matrix that stops being rigid leaves the snapshot on a rescan, not the known list.
  PutFloats(kRange, {2, 0, 0});
  HighFpsStepped();
  EXPECT_EQ(HighFpsState().now, 1u);
  EXPECT_EQ(HighFpsState().known.size(), 2u);

  // A rate change (144 to 120 here) forgets the matrices and paces the new rate.
  RunSetting("frame_rate", "144");
  OnePass();
  HighFpsStepped();
  HighFpsStepped();
  ASSERT_EQ(HighFpsState().last, 1u);
  F().calls.clear();
  OutputCapture err;
  RunSetting("frame_rate", "120");
  HighFpsFrameSteps(StepCount(), 1);
  HighFpsPicture();
  EXPECT_EQ(err.Text(), "[high fps] 120 pictures a second\n");
  EXPECT_EQ(HighFpsState().now, 0u);
  EXPECT_EQ(HighFpsState().last, 0u);
  EXPECT_TRUE(HighFpsState().known.empty());
  EXPECT_EQ(F().calls, (std::vector<std::string>{"unlocked 0", "unlocked 0", "rate 0", "fast-forward 2"}));

  // While the mode is inactive nothing is captured.
  HighFpsLeave("test");
  HighFpsStepped();
  EXPECT_TRUE(HighFpsState().known.empty());
  EXPECT_EQ(HighFpsState().steps, 8) << "six at 120 (one in a pass), two at 144, none since";
}

// One camera of seven floats: a position at 0 and a rotation at 3 (a quaternion, or a direction).
struct CameraCase {
  const char* name;
  bool quaternion;
  std::vector<std::vector<float>> steps;  // the block at each step, from the zeros of the configuration
  bool cut, flipped;
  float turned;  // the stored turn after the last step
};

std::vector<float> Block(float x, double deg, bool quaternion) {
  const double r = deg * kPi / 180;
  if (quaternion) {
    return {x, 0, 0, 0, 0, static_cast<float>(std::sin(r / 2)), static_cast<float>(std::cos(r / 2))};
  }
  return {x, 0, 0, static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)), 0, 0};
}

TEST_F(HighFpsCapture, CameraCutsAndFlips) {
  // clang-format off
  const CameraCase cases[] = {
      {"0.2 then 0.9: a jump must exceed 1", false, {Block(0.2f, 0, false), Block(1.1f, 0, false)}, false, false, 0},
      {"0.4 then 1.3: above 3 x 0.4", false, {Block(0.4f, 0, false), Block(1.7f, 0, false)}, true, false, 0},
      {"0.5 then 1.4: below 1.5", false, {Block(0.5f, 0, false), Block(1.9f, 0, false)}, false, false, 0},
      {"forward 2, back 2", false, {Block(10, 0, false), Block(12, 0, false), Block(10, 0, false)}, true, false, 0},
      {"forward 2, forward 2", false, {Block(10, 0, false), Block(12, 0, false), Block(14, 0, false)}, false, false, 0},
      {"a direction turning 175 degrees", false,
       {Block(0, 0, false), Block(0, 20, false), Block(0, 195, false)}, false, true, 20},
      {"a quaternion turning 175 degrees", true, {Block(0, 0, true), Block(0, 80, true), Block(0, 255, true)}, true,
       false, 175},
      {"61 after 30", false, {Block(0, 0, false), Block(0, 30, false), Block(0, 91, false)}, true, false, 61},
      {"61 after 30.6", false, {Block(0, 0, false), Block(0, 30.6, false), Block(0, 91.6, false)}, false, false, 61},
      // Turns on a bound, measured between the floats of cos and sin as the game's vectors hold
      // them: the floats put them a few millionths of a degree either side, and they are no cut.
      {"61 after 30.5 (30.499996 from the floats)", false,
       {Block(0, 0, false), Block(0, 30.5, false), Block(0, 91.5, false)}, false, false, 61},
      {"a quaternion from 10: 61 after 30.5 (30.499983)", true,
       {Block(0, 10, true), Block(0, 40.5, true), Block(0, 101.5, true)}, false, false, 61},
      {"a quaternion: 61 after 30", true, {Block(0, 0, true), Block(0, 30, true), Block(0, 91, true)}, true, false, 61},
      {"60 from 33.3 (60.000004 from the floats)", false, {Block(0, 33.3, false), Block(0, 93.3, false)}, false, false,
       60},
      {"a quaternion: 60 (60.000004)", true, {Block(0, 0, true), Block(0, 60, true)}, false, false, 60},
      {"59.9 at the first turn", false, {Block(0, 0, false), Block(0, 59.9, false)}, false, false, 59.9f},
      // The cosine is 0.5 exactly, so the turn is 60 exactly: the bound, which is not a cut.
      {"60 at the first turn", false, {Block(0, 0, false), Block(0, 60, false)}, false, false, 60},
  };
  // clang-format on
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    HighFpsGame game = GameLayer();
    game.cameras = {{kCamera, 7, 0, 3, static_cast<u8>(c.quaternion ? 1 : 0)}};
    Activate(game);
    for (const std::vector<float>& block : c.steps) {
      PutFloats(kCamera, block);
      HighFpsStepped();
    }
    const testing::HighFpsView state = HighFpsState();
    const auto& v = state.cameras.at(0);
    EXPECT_EQ(v.cut, c.cut);
    EXPECT_EQ(v.flipped, c.flipped);
    EXPECT_NEAR(v.turned, c.turned, 0.01);
  }

  // Nothing is captured while the mode is inactive: the first step after it comes back compares
  // with the last step captured while it was active.
  Fresh();
  HighFpsGame game = GameLayer();
  game.cameras = {{kCamera, 7, 0, 3, 0}};
  Activate(game);
  PutFloats(kCamera, Block(3, 0, false));
  HighFpsStepped();
  HighFpsLeave("test");
  PutFloats(kCamera, Block(100, 0, false));
  HighFpsStepped();
  EXPECT_FLOAT_EQ(HighFpsState().cameras[0].moved, 3);
  OnePass();  // back at 120
  PutFloats(kCamera, Block(3.5f, 0, false));
  HighFpsStepped();
  EXPECT_FLOAT_EQ(HighFpsState().cameras[0].moved, 0.5f);
}

// The axes of 16 floats: orthonormal, and the determinant of the 3x3 part.
double Determinant(const std::vector<float>& m) {
  return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) + m[2] * (m[4] * m[9] - m[5] * m[8]);
}
void ExpectOrthonormal(const std::vector<float>& m) {
  for (int a = 0; a < 3; ++a) {
    for (int b = a; b < 3; ++b) {
      const double dot = m[4 * a] * m[4 * b] + m[4 * a + 1] * m[4 * b + 1] + m[4 * a + 2] * m[4 * b + 2];
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-5) << "rows " << a << " and " << b;
    }
  }
}

TEST_F(HighFpsCapture, APlacedMatrixIsRigidAndPutBackOnlyWhereUnchanged) {
  PutFloats(kRange, Rot(0, 0, 0, 0, 7));
  Activate(WithRange());
  HighFpsStepped();
  std::vector<float> newer = Rot(90, 10, -4, 2, 7);
  newer[3] = 0.25f;  // the fourth floats come from the newer matrix
  newer[7] = 0.5f;
  newer[11] = 0.75f;
  PutFloats(kRange, newer);
  HighFpsStepped();
  PutFloats(kRange + 60, {9});  // the game's 16th float since the step
  newer[15] = 9;
  PictureAt(0.5);
  const float h = std::sqrt(0.5f);
  const std::vector<float> placed = Floats(kRange, 16);
  const std::vector<float> expected = {h, h, 0, 0.25f, -h, h, 0, 0.5f, 0, 0, 1, 0.75f, 5, -2, 1, 9};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(placed[i], expected[i], 1e-6) << i;
  EXPECT_EQ(HighFpsState().placed, 1u);

  // The next picture (t = 1) writes the prior values back and blends nothing.
  PictureAtOne();
  EXPECT_EQ(Floats(kRange, 16), newer);
  EXPECT_EQ(HighFpsState().placed, 0u);

  // One byte the game changed keeps the whole matrix as the game left it.
  PictureAt(0.25);
  std::vector<float> touched = Floats(kRange, 16);
  generated::ram_base[kRange + 33] ^= 1;
  std::memcpy(touched.data(), generated::ram_base + kRange, 64);
  PictureAtOne();
  EXPECT_EQ(std::memcmp(Floats(kRange, 16).data(), touched.data(), 64), 0);

  // Leaving writes nothing back, and nothing later restores the placed values.
  PutFloats(kRange, newer);
  PictureAt(0.5);
  const std::vector<float> left = Floats(kRange, 16);
  ASSERT_NE(left, newer);
  HighFpsLeave("test");
  EXPECT_EQ(Floats(kRange, 16), left);
  OnePass();
  ASSERT_EQ(HighFpsState().rate, 120);
  PictureAt(0.5);
  EXPECT_EQ(Floats(kRange, 16), left);
}

// Random rigid pairs, both handednesses: the blend's axes are orthonormal, its handedness follows
// the mixed x axes, its translation is the straight line between the two.
TEST_F(HighFpsCapture, BlendedAxesAreOrthonormalWithTheHandednessOfTheMix) {
  std::mt19937 random(79);
  std::uniform_real_distribution<float> unit(-1, 1);
  auto rotation = [&](float spread) {
    float q[4] = {unit(random) * spread, unit(random) * spread, unit(random) * spread, 1};
    const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    for (float& e : q) e /= n;
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    return std::vector<float>{1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                              2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                              2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                              unit(random) * 10, unit(random) * 10, unit(random) * 10, 1};
  };
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    Fresh();
    std::vector<float> a = rotation(1), b = a;
    const std::vector<float> turn = rotation(0.3f);
    for (int r = 0; r < 3; ++r) {  // b = turn applied to a's axes
      for (int k = 0; k < 3; ++k)
        b[4 * r + k] = a[4 * r] * turn[k] + a[4 * r + 1] * turn[4 + k] + a[4 * r + 2] * turn[8 + k];
    }
    b[12] = turn[12], b[13] = turn[13], b[14] = turn[14];
    const bool left = i % 2 == 1;
    if (left) {
      for (int k = 0; k < 3; ++k) a[k] = -a[k], b[k] = -b[k];
    }
    PutFloats(kRange, a);
    Activate(WithRange(64));
    HighFpsStepped();
    PutFloats(kRange, b);
    HighFpsStepped();
    const double t = (i % 5 + 1) / 6.0;
    PictureAt(t);
    ASSERT_EQ(HighFpsState().placed, 1u);
    const std::vector<float> m = Floats(kRange, 16);
    ExpectOrthonormal(m);
    EXPECT_NEAR(Determinant(m), left ? -1 : 1, 1e-5);
    for (int k = 12; k < 15; ++k) EXPECT_NEAR(m[k], a[k] + (b[k] - a[k]) * t, 1e-4) << k;
  }
}

TEST_F(HighFpsCapture, WhichMatricesAreBlended) {
  struct Case {
    const char* name;
    std::vector<std::vector<float>> steps;  // the matrix at each step
    bool blended;
  } const cases[] = {
      {"a translation of exactly max_move", {Rot(0), Rot(0, 50)}, true},
      {"a translation above max_move", {Rot(0), Rot(0, 50.01f)}, false},
      {"no change", {Rot(20, 1), Rot(20, 1)}, false},
      {"a turn alone", {Rot(0, 1), Rot(10, 1)}, true},
      {"a jump of more than 4 x the move before", {Rot(0, 0), Rot(0, 1), Rot(0, 6)}, false},
      {"a move of 2 after 0", {Rot(0, 0), Rot(0, 0), Rot(0, 2)}, true},
      {"a turn of 61 after 10", {Rot(0), Rot(10), Rot(71)}, false},
      {"a turn of 61 after 13 (above 4 x 13 + 10)", {Rot(0), Rot(13), Rot(74)}, true},
      {"a turn of 59 after 0", {Rot(0), Rot(0), Rot(59)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PutFloats(kRange, c.steps[0]);
    Activate(WithRange(64));
    for (const std::vector<float>& m : c.steps) {
      PutFloats(kRange, m);
      HighFpsStepped();
    }
    PictureAt(0.5);
    EXPECT_EQ(HighFpsState().placed, c.blended ? 1u : 0u);
    EXPECT_EQ(Floats(kRange, 16) != c.steps.back(), c.blended);
  }
}

TEST_F(HighFpsCapture, CameraFloatsAndTheQuaternionsShortWay) {
  // Floats 0-3 plain values, a quaternion at 4-7, a position at 8-10 that stays; a second camera
  // whose block does not resolve.
  HighFpsGame game = WithRange(64);
  game.cameras = {{kCamera, 12, 8, 4, 1}, {0x10000000, 4, 0, -1, 0}};
  PutFloats(kRange, Rot(0));
  const float s20 = static_cast<float>(std::sin(kPi / 9)), c20 = static_cast<float>(std::cos(kPi / 9));
  PutFloats(kCamera, {0, 10, 10, 10, 0, 0, 0, 1, 1, 1, 1, 0});
  Activate(game);
  HighFpsStepped();
  PutFloats(kRange, Rot(10));
  // 0 to 5 (too small to blend), 10 to 70 (beyond max_move), 10 to 60 (exactly max_move), 10 to 20;
  // the quaternion from identity to 40 degrees about z, negated (the long way round).
  const std::vector<float> newest = {5, 70, 60, 20, 0, 0, -s20, -c20, 1, 1, 1, 0};
  PutFloats(kCamera, newest);
  HighFpsStepped();
  ASSERT_FALSE(HighFpsState().cameras[0].cut);
  PictureAt(0.5);
  std::vector<float> shown = Floats(kCamera, 12);
  EXPECT_EQ(std::vector<float>(shown.begin(), shown.begin() + 4), (std::vector<float>{5, 70, 60, 15}));
  // The short way from -p: ((0,0,0,1) + r) x 0.5 - (0,0,0,1), scaled to r's length: -(20 degrees).
  const float s10 = static_cast<float>(std::sin(kPi / 18)), c10 = static_cast<float>(std::cos(kPi / 18));
  EXPECT_NEAR(shown[4], 0, 1e-6);
  EXPECT_NEAR(shown[5], 0, 1e-6);
  EXPECT_NEAR(shown[6], -s10, 1e-6);
  EXPECT_NEAR(shown[7], -c10, 1e-6);
  EXPECT_TRUE(HighFpsState().cameras[0].in_place);
  EXPECT_FALSE(HighFpsState().cameras[1].in_place);
  PictureAtOne();
  EXPECT_EQ(Floats(kCamera, 12), newest) << "put back";
  EXPECT_FALSE(HighFpsState().cameras[0].in_place);

  // p and -p blend to -p at any t.
  for (const double t : {0.25, 0.5, 0.75}) {
    SCOPED_TRACE(t);
    Fresh();
    PutFloats(kRange, Rot(0));
    PutFloats(kCamera, {1, 1, 1, 1, 0.6f, 0, 0, 0.8f, 1, 1, 1, 0});
    Activate(game);
    HighFpsStepped();
    PutFloats(kRange, Rot(10));
    PutFloats(kCamera, {1, 1, 1, 1, -0.6f, 0, 0, -0.8f, 1, 1, 1, 0});
    HighFpsStepped();
    PictureAt(t);
    ASSERT_TRUE(HighFpsState().cameras[0].in_place);
    const std::vector<float> q = Floats(kCamera + 16, 4);
    EXPECT_NEAR(q[0], -0.6f, 1e-6);
    EXPECT_NEAR(q[3], -0.8f, 1e-6);
  }

  // With only one step captured nothing is blended, not even the cameras.
  Fresh();
  PutFloats(kRange, Rot(0));
  PutFloats(kCamera, {1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0});
  Activate(game);
  HighFpsStepped();
  PictureAt(0.5);
  EXPECT_FALSE(HighFpsState().cameras[0].in_place);
  EXPECT_EQ(HighFpsState().placed, 0u);
}

TEST_F(HighFpsCapture, ACutCameraBlendsNothingAndAFlippedDirectionKeepsItsFloats) {
  HighFpsGame game = WithRange(64);
  game.cameras = {{kCamera, 7, 0, 3, 0}, {kCamera + 64, 3, 0, -1, 0}};
  PutFloats(kRange, Rot(0));
  PutFloats(kCamera, Block(1, 0, false));
  PutFloats(kCamera + 64, {1, 1, 1});
  Activate(game);
  HighFpsStepped();
  PutFloats(kRange, Rot(10));
  PutFloats(kCamera, Block(40, 0, false));  // a jump: the camera is cut
  PutFloats(kCamera + 64, {2, 2, 2});
  HighFpsStepped();
  PictureAt(0.5);
  EXPECT_EQ(Floats(kCamera, 7), Block(40, 0, false));
  EXPECT_EQ(Floats(kCamera + 64, 3), (std::vector<float>{1.5f, 1.5f, 1.5f})) << "the other camera still blends";
  EXPECT_EQ(HighFpsState().placed, 0u) << "no matrix while a camera is cut";

  // A direction that flipped: its three floats show the newest step, the position blends.
  Fresh();
  PutFloats(kRange, Rot(0));
  PutFloats(kCamera, Block(1, 0, false));
  Activate(game);
  HighFpsStepped();
  PutFloats(kRange, Rot(10));
  PutFloats(kCamera, Block(1.5f, 175, false));
  HighFpsStepped();
  ASSERT_TRUE(HighFpsState().cameras[0].flipped);
  PictureAt(0.5);
  const std::vector<float> shown = Floats(kCamera, 7);
  EXPECT_EQ(shown[0], 1.25f);
  const std::vector<float> newest = Block(1.5f, 175, false);
  EXPECT_EQ(std::vector<float>(shown.begin() + 3, shown.begin() + 6),
            std::vector<float>(newest.begin() + 3, newest.begin() + 6));
  EXPECT_EQ(HighFpsState().placed, 1u);
}

TEST_F(HighFpsCapture, TheSwitchesNoBlendAndPoke) {
  struct Case {
    const char* name;
    const char* no_blend;  // null: unset
    const char* poke;
    float after;  // the poked float after two pictures at 120 and two at the own rate
    bool placed;
  } const cases[] = {
      {"poke with 0x", nullptr, "0x00280000", 1.0f, true},
      {"poke without", nullptr, "280000", 1.0f, true},
      {"poke 0", nullptr, "0", 0.0f, true},
      {"poke past RAM", nullptr, "7FFFFFFF", 0.0f, true},
      {"no blend", "", "280000", 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    if (c.no_blend != nullptr) ::setenv("ZO2ZORI_HIGH_FPS_NO_BLEND", c.no_blend, 1);
    ::setenv("ZO2ZORI_HIGH_FPS_POKE", c.poke, 1);
    PutFloats(0x00280000, {0});
    PutFloats(kRange, Rot(0));
    HighFpsGame game = WithRange(64);
    game.adaptive = false;
    F().virtual_clock = false;
    HighFpsConfigure(game);
    RunSetting("frame_rate", "60");
    for (int i = 0; i < 3; ++i) OnePass();  // the own rate: nothing is nudged
    RunSetting("frame_rate", "120");
    OnePass();  // the switch: a picture at 120
    HighFpsStepped();
    PutFloats(kRange, Rot(10));
    HighFpsStepped();
    PictureAt(0.5);
    EXPECT_EQ(Floats(0x00280000, 1)[0], c.after);
    EXPECT_EQ(HighFpsState().placed, c.placed ? 1u : 0u);
    ::unsetenv("ZO2ZORI_HIGH_FPS_NO_BLEND");
    ::unsetenv("ZO2ZORI_HIGH_FPS_POKE");
  }
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(HighFpsCapture, TheTraceLineByLine) {
  const std::filesystem::path path = folder_ / "trace.csv";
  ::setenv("ZO2ZORI_HIGH_FPS_TRACE", path.c_str(), 1);
  F().clock = 2000000000;
  HighFpsConfigure(GameLayer());
  for (int i = 0; i < 3; ++i) OnePass();
  EXPECT_FALSE(std::filesystem::exists(path)) << "no line at the own rate";
  RunSetting("frame_rate", "120");
  for (int i = 0; i < 4; ++i) {
    OnePass();
    F().clock += 4166667;
  }
  HighFpsPicture();  // the same picture again: no second line
  const std::string header = "frame,ms,rate,ticks,t,placed,blanks,known\n";
  HighFpsFrameSteps(StepCount(), 3);
  HighFpsPicture();
  // ticks: steps since the previous picture; blanks: those the picture covered.
  const std::string lines =
      "4,2000.000,120,1,1.0000,0,1,0\n"
      "5,2004.167,120,1,0.5000,0,1,0\n"
      "6,2008.333,120,0,1.0000,0,1,0\n"
      "7,2012.500,120,1,0.5000,0,1,0\n"
      "8,2016.667,120,0,1.0000,0,3,0\n";
  // Flushed at every 120th picture: the first 120 are on disk whole, the 121st is not yet.
  for (int i = 0; i < 112; ++i) OnePass();
  std::string text = Read(path);
  const size_t at120 = text.size();
  EXPECT_EQ(text.substr(0, header.size() + lines.size()), header + lines);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 118) << "the header and pictures 4 to 120";
  OnePass();
  EXPECT_EQ(Read(path).size(), at120);
  for (int i = 0; i < 119; ++i) OnePass();
  text = Read(path);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 238);
  // Eight fields on every line without cameras or followed positions.
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 7) << line;
}

TEST_F(HighFpsCapture, TheTracesCameraAndFollowedPositionColumns) {
  const std::filesystem::path path = folder_ / "trace.csv";
  ::setenv("ZO2ZORI_HIGH_FPS_TRACE", path.c_str(), 1);
  HighFpsGame game = WithRange(128);
  const u32 subject = 0x00280000;
  game.cameras = {{kCamera, 7, 0, 3, 1}, {kCamera + 64, 6, 0, 3, 0}, {kCamera + 128, 3, 0, -1, 0}};
  game.trace_subjects = {subject, 0x10000000};
  PutFloats(kRange, Rot(0, 1, 2, 3));
  PutFloats(kRange + 64, Rot(0, 10, 10, 10));
  PutFloats(subject, {1, 2, 4});
  PutFloats(kCamera, {1, 2, 3, 0, 0, 0.6f, 0.8f});
  PutFloats(kCamera + 64, {0, 0, 0, 1, 0, 0});
  PutFloats(kCamera + 128, {5, 5, 5});
  F().clock = 3000000000;
  Activate(game);
  HighFpsStepped();
  PutFloats(kRange, Rot(0, 2, 2, 3));
  PutFloats(kCamera, {1, 2, 4, 0, 0, 0.8f, 0.6f});
  PutFloats(kCamera + 64, {0, 0, 0, 0.8f, 0.6f, 0});
  PutFloats(kCamera + 128, {5, 5, 7});
  HighFpsStepped();
  PictureAt(0.5);
  ::unsetenv("ZO2ZORI_HIGH_FPS_TRACE");
  testing::ResetAreas({"high fps"});  // closes the file
  std::string camera_columns, subject_columns;
  for (int j = 0; j < 3; ++j) {
    const std::string c = ",c" + std::to_string(j) + "_";
    camera_columns += c + "last_x" + c + "last_y" + c + "last_z" + c + "now_x" + c + "now_y" + c + "now_z" + c + "x" +
                      c + "y" + c + "z" + c + "step" + c + "turn";
  }
  for (int i = 0; i < 2; ++i) {
    const std::string s = ",s" + std::to_string(i) + "_";
    subject_columns += s + "addr" + s + "off" + s + "last_x" + s + "last_y" + s + "last_z" + s + "now_x" + s + "now_y" +
                       s + "now_z" + s + "x" + s + "y" + s + "z" + s + "placed";
  }
  const std::string header = "frame,ms,rate,ticks,t,placed,blanks,known" + camera_columns + subject_columns + "\n";
  // Picture 1 is the switch's; picture 2 the one at t = 0.5. The quaternion turned by 32.5
  // degrees (2c^2 - 1 = 0.8432), the direction's dot product is 0.8 (both below a cut); the first
  // matrix moved 1 and is blended, the second stayed; the followed position (1, 2, 4) is nearest
  // the first matrix, and so is the one at 0x10000000, which does not resolve and counts as the
  // origin.
  const std::string line1 =
      "1,3000.000,120,1,1.0000,0,1,0"
      ",0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.0000,1.00000"
      ",0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.0000,0.00000"
      ",0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.0000,1.00000"
      ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.3f", (3000000000.0 + 50000000 + 8341500) / 1e6);
  const std::string line2 =
      "2," + std::string(ms) + ",120,1,0.5000,1,1,2"
      ",1.000,2.000,3.000,1.000,2.000,4.000,1.000,2.000,3.500,1.0000,0.84320"
      ",0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,0.0000,0.80000"
      ",5.000,5.000,5.000,5.000,5.000,7.000,5.000,5.000,6.000,2.0000,1.00000"
      ",00200000,1.414,1.000,2.000,3.000,2.000,2.000,3.000,1.500,2.000,3.000,1"
      ",00200000,4.123,1.000,2.000,3.000,2.000,2.000,3.000,1.500,2.000,3.000,1\n";
  EXPECT_EQ(Read(path), header + line1 + line2);
}

TEST_F(HighFpsCapture, TheBlendLog) {
  const std::filesystem::path path = folder_ / "blends.csv";
  ::setenv("ZO2ZORI_HIGH_FPS_BLENDS", path.c_str(), 1);
  Activate(WithRange(320));
  // Five matrices: one moves 0.5 then 2.5 (a jump), one 6 then 12 (far), one turns 45 degrees, one
  // changes handedness, one moves 13 (far when first seen) then 97 (a jump beyond max_move).
  std::vector<float> mirrored = Rot(0);
  mirrored[0] = -1;
  const std::vector<std::vector<std::vector<float>>> steps = {
      {Rot(0, 0), Rot(0, 100), Rot(0, 0, 50), Rot(0, 0, 0, 50), Rot(0, 0, 0, -30)},
      {Rot(0, 0.5f), Rot(0, 106), Rot(45, 0, 50), mirrored, Rot(0, 0, 0, -17)},
      {Rot(0, 3), Rot(0, 118), Rot(45, 0, 50), mirrored, Rot(0, 0, 0, 80)},
  };
  for (const auto& step : steps) {
    for (size_t k = 0; k < step.size(); ++k) PutFloats(kRange + 64 * static_cast<u32>(k), step[k]);
    HighFpsStepped();
    F().steady += 16683000;
  }
  testing::ResetAreas({"high fps"});  // closes the file
  EXPECT_EQ(Read(path),
            "ms,frame,step,address,why,moved,before,turn,x,y,z,cut\n"
            "16.7,1,2,00200080,turn,0.000,-1.000,45.0,0.00,50.00,0.00,0\n"
            "16.7,1,2,002000C0,flip,50.000,-1.000,90.0,0.00,0.00,0.00,0\n"
            "16.7,1,2,00200100,far,13.000,-1.000,0.0,0.00,0.00,-17.00,0\n"
            "33.4,1,3,00200000,jump,2.500,0.500,0.0,3.00,0.00,0.00,0\n"
            "33.4,1,3,00200040,far,12.000,6.000,0.0,118.00,0.00,0.00,0\n"
            "33.4,1,3,00200100,jump,97.000,13.000,0.0,0.00,0.00,80.00,1\n");
}

TEST_F(HighFpsCapture, AFileThatCannotBeOpenedLeavesItsLogOff) {
  ::setenv("ZO2ZORI_HIGH_FPS_TRACE", (folder_ / "missing" / "trace.csv").c_str(), 1);
  ::setenv("ZO2ZORI_HIGH_FPS_BLENDS", (folder_ / "missing" / "blends.csv").c_str(), 1);
  OutputCapture err;
  PutFloats(kRange, Rot(0));
  Activate(WithRange(64));
  for (int i = 0; i < 10; ++i) {
    OnePass();
    PutFloats(kRange, Rot(i * 40.0));
  }
  EXPECT_EQ(err.Text(), "[high fps] 120 pictures a second\n");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

}  // namespace
}  // namespace zo2zori::high_fps_test
