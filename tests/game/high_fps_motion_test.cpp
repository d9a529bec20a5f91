// The game layer's interpolation: the analytic motion check on the stand-in mission loop at 120 and
// 144 pictures a second (placed positions on the paths at the picture time, rotations exact at
// t = 0.5 and close elsewhere, every placed matrix orthonormal, the game's own values back after
// every render), the camera's cut test, and the capture's and placement's rules on single steps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/high_fps.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "tests/game/high_fps_kit.h"

namespace kv2::test {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// ---- the analytic motion check ----

class HighFpsMotion : public HighFpsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HighFpsMotion, PlacedThingsFollowTheirPathsAtThePictureTime) {
  zo2zori::SetSetting("frame_rate", GetParam());
  StandInGame game;
  game.Lay();
  std::vector<u8> own;
  int blended = 0, halves = 0;
  std::set<float> times;
  kit_->Act(kMatrixCopy, [&](lifted::Context&) { own = game.OwnValues(); });
  kit_->Act(kSceneRender, [&](lifted::Context&) {
    const float t = zo2zori::HighFpsPictureTime();
    const bool placed = zo2zori::HighFpsActive() && game.steps() >= 2 && t < 0.9999f;
    SCOPED_TRACE("step " + std::to_string(game.steps()) + " t " + std::to_string(t));
    game.ExpectShows(placed ? game.steps() - 1 + double(t) : game.steps(), placed && t == 0.5f);
    blended += placed;
    halves += placed && t == 0.5f;
    if (placed) times.insert(t);
  });
  kit_->Act(kHudRender, [&](lifted::Context&) {
    EXPECT_EQ(game.OwnValues(), own) << "the game's own values after the scene render";
  });
  const int frames = 48;
  RunLoop(frames, [&] {
    game.Step();
    own = game.OwnValues();
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  if (std::string(GetParam()) == "120") {
    EXPECT_GE(blended, frames / 2 - 2);
    EXPECT_EQ(halves, blended) << "at twice the rate every blended picture lies halfway";
  } else {
    EXPECT_GE(blended, frames / 2);
    EXPECT_GE(times.size(), 3u) << "pictures at several times between the steps";
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, HighFpsMotion, ::testing::Values("120", "144"));

// ---- single steps ----

class SceneSteps : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    game_.Lay();
  }
  // A camera step: the view of a camera at eye turned yaw degrees about y.
  static void Camera(const Vec3& eye, double yaw) { WriteMat(kView, ViewOf(Rigid({0, 1, 0}, yaw * kDegree, eye))); }
  static void Capture() { high_fps::CaptureStep(kGp); }
  StandInGame game_;
};

TEST_F(SceneSteps, TheCameraCutTest) {
  struct Move {
    double dx, dz, yaw;  // the eye's move and the turn of one step
    bool cut;
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {"a jump after steady steps, then a long step after it", {{2, 0, 0, false}, {9, 0, 0, true}, {8.9, 0, 0, false}}},
      {"4 forward, then 4 back", {{4, 0, 0, false}, {-4, 0, 0, true}}},
      {"4 forward, then exactly 3 back", {{4, 0, 0, false}, {-3, 0, 0, false}}},
      {"a far move", {{0, 51, 0, true}}},
      {"a 50-degree turn after 10", {{0, 0, 10, false}, {0, 0, 50, true}}},
      {"a 50-degree turn after 30", {{0, 0, 30, false}, {0, 0, 50, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    high_fps::ForgetScene();
    Vec3 eye{0, 10, 0};
    double yaw = 0;
    Camera(eye, yaw);
    Capture();
    EXPECT_TRUE(high_fps::testing::Scene().cam_cut) << "the first step has no pair";
    for (const Move& m : c.moves) {
      eye[0] += static_cast<float>(m.dx);
      eye[2] += static_cast<float>(m.dz);
      yaw += m.yaw;
      Camera(eye, yaw);
      Capture();
      EXPECT_EQ(high_fps::testing::Scene().cam_cut, m.cut) << "after a move of " << m.dx << ", " << m.dz;
    }
  }
  // A view that is no rotation empties the history.
  Mat4 bad = ReadMat(kView);
  for (int j = 4; j < 7; ++j) bad[j] *= 1.02f;
  WriteMat(kView, bad);
  Capture();
  const auto scene = high_fps::testing::Scene();
  EXPECT_FALSE(scene.cam_has_prev);
  EXPECT_FALSE(scene.cam_has_curr);
  EXPECT_TRUE(scene.cam_cut);
}

TEST_F(SceneSteps, WhatIsCapturedAndWhatIsPlaced) {
  // The stand-in game's scene: two steps captured.
  Capture();
  game_.Step();
  Capture();
  auto scene = high_fps::testing::Scene();
  EXPECT_EQ(scene.mats_curr, 9u) << "four records, five parts";
  EXPECT_EQ(scene.pos_curr, 4u);
  EXPECT_EQ(scene.parts_curr, 3u);
  EXPECT_FALSE(scene.cam_cut);

  const std::vector<u8> own = game_.OwnValues();
  high_fps::PlaceScene(0.5f);
  game_.ExpectShows(0.5, true);
  // The game writes a new value into one placed matrix during its render.
  const u32 rewritten = game_.items()[0].address;
  WriteFloat(rewritten + 48, 123.0f);
  high_fps::PutBackScene();
  EXPECT_EQ(ReadFloat(rewritten + 48), 123.0f) << "the game's own write is kept";
  WriteMat(rewritten, game_.items()[0].path.At(1));
  EXPECT_EQ(game_.OwnValues(), own) << "everything else back as the game left it";
  high_fps::PutBackScene();  // twice is harmless
  EXPECT_EQ(game_.OwnValues(), own);

  // A picture at t = 0.9999 snaps: only the frame's copy of view x projection changes.
  const Mat4 vp = ReadMat(kViewProjection);
  WriteMat(kFrameCopy, Mat4{});
  const std::vector<u8> before = game_.OwnValues();
  high_fps::PlaceScene(0.9999f);
  EXPECT_EQ(ReadMat(kFrameCopy), vp);
  WriteMat(kFrameCopy, Mat4{});
  EXPECT_EQ(game_.OwnValues(), before);
  high_fps::PutBackScene();
  WriteMat(kFrameCopy, vp);
}

TEST_F(SceneSteps, ThingsThatAreNotBlended) {
  Capture();
  game_.Step();
  // The second step, with these changes to what the game shows.
  const auto& items = game_.items();
  const u32 far_mover = items[0].address;    // array 1, record 0: moves 60
  const u32 still = items[5].address;        // array 1, record 1: does not move at all
  const u32 scaled = items[7].address;       // array 3, record 0: a row of squared length 1.03
  const u32 recycled = 0x2d4e00;             // particle 1: its kind changes
  Mat4 m = ReadMat(far_mover);
  m[12] += 60;
  WriteMat(far_mover, m);
  WriteMat(still, items[5].path.At(0));
  WriteVec(items[6].address, items[6].path.PointAt(0));
  m = ReadMat(scaled);
  for (int j = 0; j < 3; ++j) m[4 + j] *= std::sqrt(1.03f);
  WriteMat(scaled, m);
  Write16(recycled, 99);
  // Particle 2 listed twice and one record outside the particle area; a count above 1024.
  Write32(0x3c1780 + 12, 0x2d4f00);
  Write32(0x3c1780 + 16, 0x353580);
  Write32(kGp - 19628, 5000);
  Capture();
  auto scene = high_fps::testing::Scene();
  EXPECT_EQ(scene.mats_curr, 8u) << "the scaled matrix is not captured";
  EXPECT_EQ(scene.pos_curr, 3u) << "nor its position";
  EXPECT_EQ(scene.parts_curr, 3u) << "the particle listed twice counts once";

  const std::vector<u8> own = game_.OwnValues();
  high_fps::PlaceScene(0.5f);
  EXPECT_EQ(Bytes(far_mover, 64), std::vector<u8>(own.begin() + 256, own.begin() + 320)) << "a jump of 60";
  EXPECT_EQ(ReadMat(still), items[5].path.At(0)) << "a thing that did not move";
  EXPECT_EQ(ReadVec(recycled + 128), items[15].path.PointAt(1)) << "a recycled particle";
  EXPECT_NE(ReadVec(0x2d4f00 + 128), items[16].path.PointAt(1)) << "the particle listed twice is blended";
  high_fps::PutBackScene();
  EXPECT_EQ(game_.OwnValues(), own);

  // A cut blends no object: the camera jumps far.
  Mat4 view = ReadMat(kView);
  view[12] += 80;
  WriteMat(kView, view);
  game_.Step();
  WriteMat(kView, view);
  Capture();
  EXPECT_TRUE(high_fps::testing::Scene().cam_cut);
  const std::vector<u8> cut = game_.OwnValues();
  high_fps::PlaceScene(0.5f);
  std::vector<u8> shown = game_.OwnValues();
  EXPECT_EQ(std::vector<u8>(shown.begin() + 256, shown.end()), std::vector<u8>(cut.begin() + 256, cut.end()));
  high_fps::PutBackScene();

  // Out of reach: a gp whose words lie outside guest memory, parts beyond RAM's end, the stage
  // pointer out of range; skipped, never an error.
  EXPECT_NO_THROW(high_fps::CaptureStep(0));
  EXPECT_NO_THROW(high_fps::CaptureStep(0xFFFFFFF0u));
  Write32(0x2c2b00 + 160, 0x01F7FF00);
  Write32(kGp - 19724, 0x01F7FFFC);
  Capture();
  scene = high_fps::testing::Scene();
  EXPECT_EQ(scene.mats_curr, 2u) << "array 1's two records: no parts, no array 3";
}

TEST_F(SceneSteps, WithoutBlendingStepsAreCapturedAndNothingIsPlaced) {
  setenv("ZO2ZORI_HIGH_FPS_NO_BLEND", "", 1);
  Capture();
  game_.Step();
  Capture();
  EXPECT_EQ(high_fps::testing::Scene().mats_curr, 9u);
  const std::vector<u8> own = game_.OwnValues();
  high_fps::PlaceScene(0.5f);
  EXPECT_EQ(game_.OwnValues(), own);
  unsetenv("ZO2ZORI_HIGH_FPS_NO_BLEND");
}

TEST(RigidBlend, HalfwayBetweenNoTurnAndAQuarterTurnIsAnEighthTurn) {
  const Mat4 a = Rigid({0, 0, 1}, 0, {0, 0, 0});
  const Mat4 b = Rigid({0, 0, 1}, 90 * kDegree, {10, -4, 2});
  const Mat4 half = high_fps::BlendRigidMat4(a, b, 0.5f);
  const Mat4 want = Rigid({0, 0, 1}, 45 * kDegree, {5, -2, 1});
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(half[i], want[i], 1e-6) << i;
  EXPECT_LE(Skew(half), 1e-6);
  for (const float t : {0.0f, 1.0f}) {
    const Mat4 end = high_fps::BlendRigidMat4(a, b, t);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(end[i], (t == 0 ? a : b)[i], 1e-6) << t << " " << i;
  }
  // A mirrored pair keeps its handedness.
  Mat4 ma = a, mb = b;
  for (int j = 0; j < 3; ++j) ma[j] = -ma[j], mb[j] = -mb[j];
  const Mat4 mirrored = high_fps::BlendRigidMat4(ma, mb, 0.5f);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(mirrored[j], -want[j], 1e-6);
}

}  // namespace
}  // namespace kv2::test
