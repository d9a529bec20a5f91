/*
 * Builds the scene that the frame-rate tests measure against, writes it into guest memory and
 * judges what is found there later. Every moving thing is a Path, so its right place at any step,
 * whole or fractional, comes from one formula. StandInGame::Lay must run first, since it writes
 * the counts and pointers besides step 0; each Step then writes the next places, and ExpectShows
 * compares memory with the paths. The matrix helpers use row vectors, with the translation in
 * elements 12 to 14. The fixture's Run executes a test body as guest code and keeps its outcome
 * and error text.
 */
#include "tests/game/high_fps_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/overrides.h"
#include "host/kernel/devices.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2::test {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Where the stand-in game keeps its records.
constexpr u32 kArray1 = 0x2c2b00, kArray3 = 0x620000, kArrayCounts = 0x610000;
constexpr u32 kParts1 = 0x630000, kParts3 = 0x640000;
constexpr u32 kParticleList = 0x3c1780;
// The motion test writes 0x2d4e00, 0x2d4f00 and the list address 0x3c1780 as literals, so these
// must move together.
constexpr u32 kParticles[] = {0x2d4d00, 0x2d4e00, 0x2d4f00};

// v must not have zero length: 0 / 0 would put NaN in every component.
Vec3 Normal(const Vec3& v) {
  const double l = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
  return {static_cast<float>(v[0] / l), static_cast<float>(v[1] / l), static_cast<float>(v[2] / l)};
}

// True when exactly two components are zero: {0, 0, 1} passes, {1, 1, 0} does not. The test is
// exact because the axes are literals.
bool BasisAxis(const Vec3& axis) {
  int zero = 0;
  for (const float c : axis) zero += c == 0.0f;
  return zero == 2;
}

}  // namespace

// Element i lies at address + 4 i, so the translation starts at byte 48.
Mat4 ReadMat(u32 address) {
  Mat4 m;
  for (u32 i = 0; i < 16; ++i) m[i] = ReadFloat(address + 4 * i);
  return m;
}

void WriteMat(u32 address, const Mat4& m) {
  for (u32 i = 0; i < 16; ++i) WriteFloat(address + 4 * i, m[i]);
}

Vec3 ReadVec(u32 address) { return {ReadFloat(address), ReadFloat(address + 4), ReadFloat(address + 8)}; }

void WriteVec(u32 address, const Vec3& v) {
  for (u32 i = 0; i < 3; ++i) WriteFloat(address + 4 * i, v[i]);
}

u32 Read8(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 1)); }

u32 Read16(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 2)); }

std::vector<u8> Bytes(u32 address, u32 length) {
  std::vector<u8> bytes(length);
  for (u32 i = 0; i < length; ++i) bytes[i] = static_cast<u8>(zo2zori::GuestMemory().Read(address + i, 1));
  return bytes;
}

// A positive quarter turn about z sends the x row to (0, 1, 0). The axis may have any length but
// zero, as it is normalised first.
Mat4 Rigid(const Vec3& axis, double angle, const Vec3& translation) {
  const Vec3 a = Normal(axis);
  const double c = std::cos(angle), s = std::sin(angle);
  Mat4 m{};
  for (int i = 0; i < 3; ++i) {
    // The basis vector e_i turned: e c + (a x e) s + a (a . e)(1 - c).
    double e[3] = {0, 0, 0};
    e[i] = 1;
    const double cross[3] = {a[1] * e[2] - a[2] * e[1], a[2] * e[0] - a[0] * e[2], a[0] * e[1] - a[1] * e[0]};
    // The dot product a . e_i is just component i, since e_i has a single 1.
    const double along = a[i];
    for (int j = 0; j < 3; ++j) m[4 * i + j] = static_cast<float>(e[j] * c + cross[j] * s + a[j] * along * (1 - c));
  }
  m[12] = translation[0];
  m[13] = translation[1];
  m[14] = translation[2];
  m[15] = 1.0f;
  return m;
}

Mat4 ViewOf(const Mat4& world) {
  Mat4 v{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) v[4 * i + j] = world[4 * j + i];
  }
  // Needs the transposed rotation from the loop above. For an unturned camera at (0, 10, -50) the
  // translation comes out as (0, -10, 50).
  for (int j = 0; j < 3; ++j) {
    double t = 0;
    for (int i = 0; i < 3; ++i) t -= double(world[12 + i]) * v[4 * i + j];
    v[12 + j] = static_cast<float>(t);
  }
  v[15] = 1.0f;
  return v;
}

// Inverts ViewOf's translation by multiplying it with the transposed rotation. That equals the
// inverse only while the rows are orthonormal.
Vec3 EyeOf(const Mat4& m) {
  Vec3 eye;
  for (int j = 0; j < 3; ++j)
    eye[j] =
        static_cast<float>(-(double(m[4 * j]) * m[12] + double(m[4 * j + 1]) * m[13] + double(m[4 * j + 2]) * m[14]));
  return eye;
}

double TurnBetween(const Mat4& a, const Mat4& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double d = double(a[4 * i + j]) - b[4 * i + j];
      sum += d * d;
    }
  }
  // The root of the summed squares is 2 sqrt(2) sin(angle / 2). For a quarter turn about z the sum
  // is 4, so 2 / 2.828 = 0.707, whose arcsine is 45 degrees, doubled to 90. The min keeps rounding
  // near a half turn from pushing the argument above 1, where asin gives NaN.
  return 2 * std::asin(std::min(1.0, std::sqrt(sum) / (2 * std::sqrt(2.0))));
}

double Skew(const Mat4& m) {
  double worst = 0;
  for (int i = 0; i < 3; ++i) {
    // Starts at i because the dot product of two rows is the same either way round.
    for (int j = i; j < 3; ++j) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += double(m[4 * i + k]) * m[4 * j + k];
      worst = std::max(worst, std::fabs(i == j ? dot - 1 : dot));
    }
  }
  return worst;
}

Mat4 Path::At(double step) const {
  return Rigid(axis, angle + turn * step, PointAt(step));
}

Vec3 Path::PointAt(double step) const {
  return {static_cast<float>(from[0] + way[0] * step), static_cast<float>(from[1] + way[1] * step),
          static_cast<float>(from[2] + way[2] * step)};
}

// ---- the stand-in game ----

StandInGame::StandInGame() {
  // Three degrees and about two units a step: gentle enough that the capture is expected to see no
  // camera cut.
  camera_ = Path{{0, 1, 0}, 0.2, 3 * kDegree, {0, 10, -50}, {0.5f, 0, 2.0f}};
  // The order of the calls below fixes the indices in items_, and the motion test relies on them:
  // 0 and 5 are array 1's records, 7 is array 3's first, 15 and 16 are the last two particles. Add
  // new items at the end.
  const auto matrix = [this](u32 address, Vec3 axis, double turn_degrees, Vec3 from, Vec3 way) {
    items_.push_back({address, true, Path{axis, 0.3, turn_degrees * kDegree, from, way}, !BasisAxis(axis)});
  };
  const auto point = [this](u32 address, Vec3 from, Vec3 way) {
    items_.push_back({address, false, Path{{0, 1, 0}, 0, 0, from, way}, false});
  };
  // Array 1: the first record with three parts.
  matrix(kArray1 + 64, {0, 1, 0}, 10, {10, 0, 20}, {0.5f, 0, 1});
  point(kArray1 + 16, {10, 1, 20}, {0.5f, 0, 1});
  // Parts lie 256 bytes apart and records 384; in both the matrix is at +64.
  matrix(kParts1 + 64, {0, 0, 1}, 8, {11, 2, 21}, {0.5f, 0.1f, 1});
  matrix(kParts1 + 256 + 64, {1, 0, 0}, -5, {9, 2, 19}, {0.6f, 0, 0.9f});
  matrix(kParts1 + 512 + 64, {1, 2, 3}, 6, {10, 3, 22}, {0.4f, 0, 1.1f});
  matrix(kArray1 + 384 + 64, {1, 0, 0}, 7, {-30, 5, 0}, {-1, 0.2f, 0});
  point(kArray1 + 384 + 16, {-30, 6, 0}, {-1, 0.2f, 0});
  // Array 3: the second record with two parts.
  matrix(kArray3 + 64, {0, 0, 1}, 4, {0, 0, 60}, {0, 0, -3});
  point(kArray3 + 16, {0, 1, 60}, {0, 0, -3});
  matrix(kArray3 + 384 + 64, {0, 1, 0}, -9, {40, 0, 40}, {-2, 0, -2});
  point(kArray3 + 384 + 16, {40, 2, 40}, {-2, 0, -2});
  matrix(kParts3 + 64, {0, 1, 0}, 10, {41, 1, 41}, {-2, 0.3f, -2});
  matrix(kParts3 + 256 + 64, {1, 1, 0}, 5, {39, 1, 39}, {-2, 0, -1.5f});
  // Particles: points at +128, the first with its second point at +96.
  point(kParticles[0] + 128, {5, 5, 5}, {1, 2, 0});
  point(kParticles[0] + 96, {5, 4, 5}, {1, 1.5f, 0});
  point(kParticles[1] + 128, {-5, 8, 5}, {0, -0.5f, 0.25f});
  point(kParticles[2] + 128, {0, 20, 0}, {3, 0, -3});
}

// Lay, Step and ExpectShows share this one matrix, so the expected product cannot drift from the
// written one. Element 11 copies the view depth into w: a point at depth 10 gets z = 10 * 1.001 -
// 0.1 = 9.91 and w = 10.
Mat4 StandInGame::ProjectionMatrix() const {
  return {1.5f, 0, 0, 0, 0, 2.0f, 0, 0, 0, 0, 1.001f, 1.0f, 0, 0, -0.1f, 0};
}

void StandInGame::Lay() {
  steps_ = 0;
  WriteMat(kProjection, ProjectionMatrix());
  Write32(kGp - 19788, 2);          // array 1: two records
  Write32(kGp - 19724, kArrayCounts);
  Write16(kArrayCounts, 2);         // array 3: two records
  Write16(kArrayCounts + 4, 0);     // array 4: none
  Write32(kGp - 19776, kArray3);
  Write32(kGp - 19768, 0);
  Write16(kArray1 + 4, 3);
  Write32(kArray1 + 160, kParts1);
  Write16(kArray3 + 384 + 4, 2);
  Write32(kArray3 + 384 + 160, kParts3);
  Write32(kGp - 19628, 3);
  for (u32 i = 0; i < 3; ++i) {
    Write32(kParticleList + 4 * i, kParticles[i]);
    // The first halfword gets a different value for each particle, and Step leaves it alone, so a
    // particle counts as the same one from step to step.
    Write16(kParticles[i], 5 + i);
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // These two particles have no item at +96. A NaN, in x for one and in y for the other, leaves no
  // usable second point there.
  WriteVec(kParticles[1] + 96, {nan, 0, 0});
  WriteVec(kParticles[2] + 96, {0, nan, 0});
  // Step counts up before it writes, so starting from -1 makes it lay step 0.
  steps_ = -1;
  Step();
}

void StandInGame::Step() {
  ++steps_;
  const double s = steps_;
  const Mat4 world = camera_.At(s);
  const Mat4 view = ViewOf(world);
  Mat4 orientation = world;
  // Only the translation is cleared; element 15 stays 1.
  orientation[12] = orientation[13] = orientation[14] = 0;
  WriteMat(kView, view);
  WriteMat(kOrientation, orientation);
  // kFrameCopy is not written here, although OwnValues includes it.
  WriteMat(kViewProjection, high_fps::MulMat4(view, ProjectionMatrix()));
  for (const Item& item : items_) {
    if (item.matrix) {
      WriteMat(item.address, item.path.At(s));
    } else {
      WriteVec(item.address, item.path.PointAt(s));
    }
  }
}

// s may be fractional: with 5 steps done and t = 0.5 the test passes 4.5. Positions and angles are
// held to loose bounds at any s, while exact_half adds an element-by-element check.
void StandInGame::ExpectShows(double s, bool exact_half) const {
  const Mat4 view = ReadMat(kView);
  const Mat4 want_view = ViewOf(camera_.At(s));
  const Vec3 eye = EyeOf(view), want_eye = camera_.PointAt(s);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(eye[j], want_eye[j], 1e-4) << "the eye at step " << s;
  EXPECT_LE(TurnBetween(view, want_view), 1e-3) << "the view at step " << s;
  if (exact_half) {
    // Elements 0 to 10 span the rotation rows; the translation is left to the looser eye check
    // above.
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(view[i], want_view[i], 1e-6) << "view element " << i << " at " << s;
  }
  EXPECT_LE(Skew(view), 1e-5);
  const Mat4 orientation = ReadMat(kOrientation);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(orientation[4 * i + j], view[4 * j + i], 1e-6);
  }
  // Multiplies the view found in memory, not the wanted one, so this checks that the two matrices
  // agree with each other.
  const Mat4 vp = ReadMat(kViewProjection), want_vp = high_fps::MulMat4(view, ProjectionMatrix());
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(vp[i], want_vp[i], 2e-4) << "view x projection element " << i;
  for (const Item& item : items_) {
    if (item.matrix) {
      const Mat4 m = ReadMat(item.address), want = item.path.At(s);
      for (int j = 12; j < 15; ++j) EXPECT_NEAR(m[j], want[j], 1e-4) << zo2zori::Hex(item.address) << " at " << s;
      EXPECT_LE(TurnBetween(m, want), 1e-3) << zo2zori::Hex(item.address) << " at " << s;
      // Items turning about a tilted axis are spared the element check and held only to the angle
      // bound of 1e-3.
      if (exact_half && !item.tilted) {
        for (int i = 0; i < 11; ++i) EXPECT_NEAR(m[i], want[i], 1e-6) << zo2zori::Hex(item.address) << " element " << i;
      }
      EXPECT_LE(Skew(m), 1e-5) << zo2zori::Hex(item.address);
    } else {
      const Vec3 p = ReadVec(item.address), want = item.path.PointAt(s);
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(p[j], want[j], 1e-4) << zo2zori::Hex(item.address) << " at " << s;
    }
  }
}

// The layout is fixed: four camera matrices fill bytes 0 to 255, then the items follow in order,
// 64 bytes for a matrix and 12 for a point. Tests slice at 256 to skip the camera, and item 0 is
// bytes 256 to 319.
std::vector<u8> StandInGame::OwnValues() const {
  std::vector<u8> bytes;
  for (const u32 address : {kView, kOrientation, kViewProjection, kFrameCopy}) {
    const std::vector<u8> b = Bytes(address, 64);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  for (const Item& item : items_) {
    const std::vector<u8> b = Bytes(item.address, item.matrix ? 64 : 12);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

// ---- the fixture ----

void HighFpsTest::SetUp() {
  GameLayerTest::SetUp();
  zo2zori::InstallDevices();
  LiveMission();
  RegisterGameOverrides();
}

// Each call makes a fresh guest and overwrites outcome_ and errors_, so check them before running
// again.
void HighFpsTest::Run(const std::function<void(lifted::Context&)>& body) {
  zo2zori::testing::Guest guest(zo2zori::testing::kTestEntry + 0x100);
  outcome_ = guest.RunEntry([&](lifted::Context& c) { body(c); });
  errors_ = guest.Errors();
}

void HighFpsTest::RunLoop(int frames, const std::function<void()>& simulate) {
  Run([&](lifted::Context& c) { zo2zori::testing::RunMissionFrames(c, frames, simulate); });
}

void HighFpsTest::MenuBoundary(lifted::Context& ctx) {
  // The return address is what marks the swap as coming from another loop. It is restored so that
  // the caller's context carries on unchanged.
  const u64 ra = ctx.gpr[lifted::kRa];
  ctx.gpr[lifted::kRa] = 0x00107500;  // in the title screen loop
  zo2zori::Dispatch(ctx, kSwap);
  ctx.gpr[lifted::kRa] = ra;
}

// Matches do not overlap: "aa" occurs once in "aaa". text must not be empty, because each search
// resumes text.size() characters past the last match.
int Count(const std::string& errors, const std::string& text) {
  int n = 0;
  for (size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + text.size())) ++n;
  return n;
}

}  // namespace kv2::test
