// What the tests of the high frame rates' game hooks and the cutscene skip share: the game layer's
// test with the whole layer registered and the game's own vertical-blank wait translated, the
// stand-in mission frame loop run on the real scheduler in virtual time with the real stepper, and
// a stand-in game whose camera, objects (array 1 and 3 layouts with their parts) and particles
// move along known paths, one step per 1/60 s.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/high_fps_scene.h"
#include "tests/game/game_kit.h"

namespace kv2::test {

using high_fps::Mat4;
using high_fps::Vec3;

inline constexpr u32 kGp = 0x445470;
inline constexpr u32 kFreezeWord = kGp - 19948;  // 0x440684
inline constexpr u32 kFrameCounter = 0x2b68fc;
inline constexpr u32 kTerrainChainWord = kGp - 19844;
inline constexpr u32 kFadeKind = 0x2b68ed, kFadeLevel = 0x2b68ee, kFadeStep = 0x2b68f0;
inline constexpr u32 kProjection = 0x2b5880, kView = 0x2b5a00, kOrientation = 0x2b5a80, kViewProjection = 0x2b5c00,
                     kFrameCopy = 0x2b5d80;
inline constexpr u32 kHudBlock = 0x3c2aa0, kHudAnimation = 0x3c2adc, kMissionTimer = 0x440814;
inline constexpr u32 kHudFlags0 = 0x2bb900, kSubWeapon0 = 0x1c7dbc8, kEventCount0 = 0x441318;
inline constexpr u32 kMessageHidden = 0x2b6905, kMessageShown = 0x3b8e83;
inline constexpr u32 kDialogueState = 0x3e8d78, kDialogueCount = 0x3e8d7c, kDialogueVoice = 0x3e8d8c;

// The routines of the mission frame loop and around it.
inline constexpr u32 kSwap = 0x10a8b8, kBlankWait = 0x281ba0, kMatrixCopy = 0x28a7f8, kGsSetup = 0x1102f8,
                     kTerrainBuild = 0x12ca78, kTerrainKick = 0x10e1b0, kPadPoll = 0x277438, kPadEdge = 0x101f10,
                     kPauseCheck = 0x108c88, kSoundTick = 0x196f38, kMusicPoll = 0x197748, kObjectBuild = 0x12b5d0,
                     kSceneRender = 0x12b600, kHudRender = 0x115078, kMessageRender = 0x199af8,
                     kDialogueFrame = 0x199098, kDialogueText = 0x198d80, kQueueDialogue = 0x199780,
                     kStartVoice = 0x197ef8, kStopVoice = 0x198708, kResetDialogue = 0x199aa8,
                     kStopMusic = 0x1978d0, kMusicFadeOut = 0x1ab248;
// Their call sites in the mission frame loop.
inline constexpr u32 kSwapCall = 0x108458, kTerrainKickCall = 0x1084a8, kSceneRenderCall = 0x108b04,
                     kHudRenderCall = 0x108b6c, kMessageRenderCall = 0x108ba8, kPauseCheckCall = 0x10883c,
                     kObjectBuildCall = 0x108adc, kPadEdgeCall = 0x1084e8;

Mat4 ReadMat(u32 address);
void WriteMat(u32 address, const Mat4& m);
Vec3 ReadVec(u32 address);
void WriteVec(u32 address, const Vec3& v);
u32 Read8(u32 address);
u32 Read16(u32 address);
std::vector<u8> Bytes(u32 address, u32 length);

// A rigid matrix: the basis turned by angle about axis (the rows are the turned x, y and z
// axes), translation in row 3.
Mat4 Rigid(const Vec3& axis, double angle, const Vec3& translation);
// The view matrix (world to camera) of a camera whose world matrix is rigid: its rotation's
// transpose, and the translation that takes the eye to the origin.
Mat4 ViewOf(const Mat4& world);
// The eye of a view matrix, as the game layer derives it.
Vec3 EyeOf(const Mat4& view);
// The angle in radians between the rotations of two rigid matrices.
double TurnBetween(const Mat4& a, const Mat4& b);
// The largest departure of the rotation rows from unit length and right angles.
double Skew(const Mat4& m);

// A thing moving along a known path: its rotation turns about a fixed axis by turn radians a step,
// its translation moves by way a step.
struct Path {
  Vec3 axis{0, 1, 0};
  double angle = 0, turn = 0;
  Vec3 from{}, way{};
  Mat4 At(double step) const;
  Vec3 PointAt(double step) const;
};

// The stand-in game: the camera, two records of object array 1 (the first with three parts), two of
// array 3 (the second with two parts), their positions and three particles (the first with a
// second point), laid in guest memory with the counts and pointers the capture reads.
class StandInGame {
 public:
  struct Item {
    u32 address;
    bool matrix;  // else a point
    Path path;
    bool tilted;  // turns about an axis that is no basis vector
  };

  StandInGame();
  // Lays step 0.
  void Lay();
  // One game step: everything at its next place.
  void Step();
  int steps() const { return steps_; }
  const std::vector<Item>& items() const { return items_; }
  const Path& camera() const { return camera_; }
  Mat4 ProjectionMatrix() const;

  // At the scene render of a picture: guest memory shows step s (the latest, or between the last
  // two at t when placed), within the motion check's bounds; every placed matrix orthonormal.
  void ExpectShows(double s, bool exact_half) const;
  // Every captured address and the camera matrices as the game itself last wrote them.
  std::vector<u8> OwnValues() const;

 private:
  int steps_ = 0;
  Path camera_;
  std::vector<Item> items_;
};

// The game layer registered as the program does, with the game's blank wait translated.
class HighFpsTest : public GameLayerTest {
 protected:
  HighFpsTest() { translated_blank_wait_ = true; }
  void SetUp() override;
  // Runs body as the game's main thread on the scheduler in virtual time; the run's outcome
  // ("GuestExit 0") and what it wrote to standard error go to outcome_ and errors_.
  void Run(const std::function<void(lifted::Context&)>& body);
  // The stand-in mission loop for frames passes, so run.
  void RunLoop(int frames, const std::function<void()>& simulate = {});

 public:
  // Inside a run: a frame boundary of another loop (a menu's).
  static void MenuBoundary(lifted::Context& ctx);

 protected:

  std::string outcome_;
  std::string errors_;
};

// How often text occurs in errors.
int Count(const std::string& errors, const std::string& text);

}  // namespace kv2::test
