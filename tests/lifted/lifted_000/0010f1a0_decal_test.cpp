// Tests of the projected terrain decal renderer of generated/guest/lifted_000/0010f1a0.cpp: a
// one-part terrain block with a small strip list over the SDK's own matrix routines (the VU0
// routines of another slice stood in for by their effects), the packet it sends (set-up
// registers, strip tags, ST from a model of the EE float steps, colour, XYZF2 in 28.4), the ADC
// pattern around a marked vertex, the inclusive selection box, an empty block and the buffer flip.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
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

constexpr u32 kBlock = 0x00200000, kParts = 0x00201000, kMeshes = 0x00202000, kStrips = 0x00203000,
              kVertices = 0x00204000, kOwner = 0x00205000;
constexpr u32 kBuffer0 = 0x70002000, kBuffer1 = 0x70003000;

float TowardZero(double d) {
  float f = static_cast<float>(d);
  if (std::fabs(static_cast<double>(f)) > std::fabs(d)) f = std::nextafter(f, 0.0f);
  return f;
}

// x . column k of the matrix at m, in doubles.
double Times(u32 v, u32 m, int k) {
  double r = 0;
  for (int i = 0; i < 4; ++i) r += GetF32(v + 4 * i) * GetF32(m + 16 * i + 4 * k);
  return r;
}

class Decal : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kShadowMesh, game::kTranslate, game::kRigidInverse}) AddGameRow(table_, a);
    table_.Register();
    s_.Add(game::kCopyQuadword, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
      for (u32 i = 0; i < 16; i += 4) Put32(to + i, Get32(from + i));
    });
    s_.Add(game::kTransform, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), m = static_cast<u32>(c.gpr[lifted::kA1]),
                v = static_cast<u32>(c.gpr[lifted::kA2]);
      float r[4];
      for (int k = 0; k < 4; ++k) r[k] = static_cast<float>(Times(v, m, k));
      for (int k = 0; k < 4; ++k) PutF32(d + 4 * k, r[k]);
    });
    s_.Add(game::kProduct, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), b = static_cast<u32>(c.gpr[lifted::kA1]),
                a = static_cast<u32>(c.gpr[lifted::kA2]);
      float r[16];
      for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) r[4 * i + k] = static_cast<float>(Times(a + 16 * i, b, k));
      }
      for (int i = 0; i < 16; ++i) PutF32(d + 4 * i, r[i]);
    });
    s_.Add(game::kLoadMatrixRegisters, [](Context& c) {
      const u32 m = static_cast<u32>(c.gpr[lifted::kA0]);
      for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) c.vf[1 + r].u[k] = Get32(m + 16 * r + 4 * k);
      }
    });
    s_.Add(game::kGifSend, [this](Context& c) {
      const u32 at = static_cast<u32>(c.gpr[lifted::kA0]), qw = static_cast<u32>(c.gpr[lifted::kA1]);
      std::vector<u32> words;
      for (u32 i = 0; i < 4 * qw; ++i) words.push_back(Get32(at + 4 * i));
      sends_.push_back(words);
    });
    PutVec(game::kBaseMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    // X = x + 2048, Y = y + 2048, Z = z + 100000 y + 1000, w = 1.
    PutVec(game::kFrameWorldToScreen, {1, 0, 0, 0, 0, 1, 100000, 0, 0, 0, 1, 0, 2048, 2048, 1000, 1});
    PutWords(game::kStripColour, {0x80, 0x40, 0x20, 0x70});
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, kBuffer0);
    Put32(0x004407A4, kBuffer1);
    Put16(kBlock + 4, 1);
    Put32(kBlock + 160, kParts);
    Put32(kBlock + 200, kMeshes);
    PutVec(kParts + 64, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    PutWords(kOwner + 16, {0, 0, 0, 0x3F800000});
    PutF32(kOwner + 256, 0.0f);
  }
  static void LayMesh(const std::vector<std::array<float, 3>>& vertices, const std::vector<std::vector<u16>>& strips) {
    for (u32 k = 0; k < vertices.size(); ++k) {
      PutVec(kVertices + 16 * k, {vertices[k][0], vertices[k][1], vertices[k][2], 1.0f});
    }
    u32 at = kStrips;
    for (const auto& strip : strips) {
      Put16(at, static_cast<u16>(strip.size()));
      at += 16;
      for (u16 k : strip) {
        Put16(at, k);
        at += 16;
      }
    }
    Put16(kMeshes + 48, static_cast<u16>(strips.size()));
    Put16(kMeshes + 50, static_cast<u16>(vertices.size()));
    Put32(kMeshes + 52, kStrips);
    Put32(kMeshes + 56, kVertices);
  }
  static void Run(float size) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBlock, kOwner});
    SetFloatArg(ctx, 0, size);
    const GuestResult r = CallGuest(ctx, game::kShadowMesh, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
  }
  // The expected ST word of a vertex at world x (or z), the decal square of 100 s units, Q = 1.
  static u32 St(float x, float size) {
    const float width = TowardZero(100.0 * size);
    const float inv = TowardZero(1.0 / width);
    const float half = TowardZero(50.0 * size);
    const float s = TowardZero(static_cast<double>(TowardZero(static_cast<double>(x) + half)) * inv);
    return std::bit_cast<u32>(s);
  }
  GuestTable table_;
  StandIns s_;
  std::vector<std::vector<u32>> sends_;
};

TEST_F(Decal, OnePartWithThreeVerticesSendsFourteenQuadwords) {
  LayMesh({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {{0, 1, 2}});
  Run(0.25f);
  ASSERT_EQ(sends_.size(), 1u);
  const std::vector<u32>& w = sends_[0];
  ASSERT_EQ(w.size(), 14u * 4);
  EXPECT_EQ((std::vector<u32>(w.begin(), w.begin() + 16)),
            (std::vector<u32>{0x8003, 0x10004000, 0xE, 0, 0x60, 0, 0x14, 0, 0x20213B40, 0x8007F406, 0x06, 0, 5, 0, 8,
                              0}));
  EXPECT_EQ((std::vector<u32>(w.begin() + 16, w.begin() + 20)), (std::vector<u32>{0x8003, 0x302A4000, 0x412, 0}));
  const float xs[3] = {0, 10, 0}, zs[3] = {0, 0, 10};
  for (u32 v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const u32 at = 20 + 12 * v;
    EXPECT_EQ(w[at + 0], St(xs[v], 0.25f));
    EXPECT_EQ(w[at + 1], St(zs[v], 0.25f));
    EXPECT_EQ(w[at + 2], 0x3F800000u) << "Q = 1 / w";
    EXPECT_EQ((std::vector<u32>(w.begin() + at + 4, w.begin() + at + 8)), (std::vector<u32>{0x80, 0x40, 0x20, 0x70}));
    EXPECT_EQ(w[at + 8], static_cast<u32>((2048 + xs[v]) * 16));
    EXPECT_EQ(w[at + 9], 2048u * 16);
    EXPECT_EQ(w[at + 10], static_cast<u32>((1000 + zs[v]) * 16));
    EXPECT_EQ(w[at + 11] & 0x8000, 0u);
  }
  EXPECT_EQ(Get32(game::kBufferIndex), 1u) << "the index flips after the send";
  EXPECT_EQ(Get32(0x00441310), 3u);
}

TEST_F(Decal, AMarkedVertexSuppressesTheThreeTrianglesItTakesPartIn) {
  // A B C D E F with C raised far in depth (Z beyond 0xffffff), and two vertices outside the box
  // that drop out of the strip; a second strip of one vertex exactly at the box's corner.
  LayMesh({{0, 0, 0}, {5, 0, 0}, {0, 11, 5}, {5, 0, 5}, {0, 0, 8}, {5, 0, 8}, {-25, 12, 25}, {0, 12.0001f, 0},
           {0, 0, 25.0001f}},
          {{0, 1, 7, 2, 3, 8, 4, 5}, {6}});
  Run(0.5f);
  ASSERT_EQ(sends_.size(), 1u) << "both strips fit into one send";
  const std::vector<u32>& w = sends_[0];
  ASSERT_EQ(w[16], 0x8006u) << "six emitted vertices";
  const bool adc[6] = {false, false, true, true, true, false};
  for (u32 v = 0; v < 6; ++v) EXPECT_EQ((w[20 + 12 * v + 11] & 0x8000) != 0, adc[v]) << "vertex " << v;
  EXPECT_EQ(w[20 + 12 * 6], 0x8001u) << "the box is inclusive: (-25, 12, 25) away is selected";
  EXPECT_EQ(Get32(0x00441310), 7u);
  EXPECT_EQ(Get16(0x01C7B180 + 2 * 7), 0xFFFFu);
  EXPECT_EQ(Get16(0x01C7B180 + 2 * 6), 6u);
}

TEST_F(Decal, AnEmptyBlockOrAPartWithTooFewVerticesSendsNothing) {
  LayMesh({{0, 0, 0}, {5, 0, 0}, {40, 0, 0}}, {{0, 1, 2}});
  Run(0.25f);
  EXPECT_TRUE(sends_.empty()) << "two selected vertices draw nothing";
  Put16(kBlock + 4, 0);
  Run(0.25f);
  EXPECT_TRUE(sends_.empty());
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  EXPECT_EQ(Get32(kBuffer0), 0x8003u) << "the set-up packet is written all the same";
}

}  // namespace
