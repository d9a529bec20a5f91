// The CPU's evaluation of generic native meshes, on a vertex worked out by hand: unlit and lit
// colour (rounded half up, limited to a byte), the viewport and depth, screen-space input, the
// rejection of w <= 0 and the 0 reciprocal without it, fog from depth and texture perspective;
// then the triangles of a packet (a header of 15 vectors draws nothing, bad triples are skipped,
// a rejected vertex drops its triangle), and the bridge's CPU fallback drawing generic and rw
// meshes that the GPU declined.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <memory>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/native_generic.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using generic_native::EvaluateVertex;

constexpr u32 kOffsetX = 32768 - 160, kOffsetY = 32768 - 320;  // window (0, 0) at GS 2038, 2028

// The hand-computed header: w = V2 + 1; x = 8 V0, y = 16 V1, z = 2 V2 + 2 before the viewport
// (16, 16 with the window at GS 2048, 2048) and the depth scale 1000 + 5; fog 100 / w + 10.5.
std::vector<float> Header(u32 flags) {
  std::vector<float> h(64, 0.0f);
  h[2] = std::bit_cast<float>(flags);
  h[4] = 8, h[9] = 16, h[14] = 2, h[18] = 2;  // the transform's x, y and z
  h[15] = 1, h[19] = 1;                        // w
  h[20] = 16, h[21] = 16, h[22] = 32768, h[23] = 32768;
  h[24] = 1000, h[25] = 5, h[26] = 100, h[27] = 10.5f;
  h[28] = 0.5f, h[32] = -1, h[36] = 0.25f;                 // three light directions
  h[40] = 64, h[44] = 1000, h[48] = 32, h[52] = 8;         // red of the lights and ambient
  h[41] = 16, h[45] = 1000, h[49] = 0, h[53] = 4;          // green
  h[42] = -64, h[46] = 0, h[50] = 0, h[54] = 0;            // blue
  h[55] = 0.125f;                                          // lit alpha scale
  h[56] = 2, h[57] = 0.5f, h[58] = 0.25f, h[59] = 10;      // colour scale
  h[60] = 2, h[61] = 4, h[62] = 0.5f, h[63] = 1;           // texture transform
  return h;
}

// Position (4, 2, 3), w = 4: x = (32768 + 16 * 0.25 * 32 - kOffsetX) / 16 = 18, y = 28, z = 2005.
std::vector<float> Vertex() {
  return {4, 2, 3, 0, /*normal*/ 1, 0, 0, /*fog*/ 17.5f, /*uv*/ 0.25f, 0.5f, 0, 0, /*colour*/ 10, 21, 30, 40};
}

gs::Vertex Evaluated(u32 flags, const std::vector<float>& v, bool* accepted = nullptr) {
  gs::Vertex out;
  out.x = -1;
  const bool ok = EvaluateVertex(Header(flags).data(), v.data(), kOffsetX, kOffsetY, &out);
  if (accepted != nullptr) *accepted = ok;
  return out;
}

TEST(GenericVertex, UnlitLitAndEachFlagAsWorkedOutByHand) {
  // Unlit: 10 x 2, 21 x 0.5 = 10.5 up to 11, 30 x 0.25 = 7.5 up to 8, 40 x 10 limited to 255;
  // fog 17.5 up to 18; s = 0.5 + 2 x 0.25, t = 1 + 4 x 0.5, q 1.
  gs::Vertex v = Evaluated(0, Vertex());
  EXPECT_EQ(v.x, 18.0f);
  EXPECT_EQ(v.y, 28.0f);
  EXPECT_EQ(v.z, 2005u);
  EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{20, 11, 8, 255}));
  EXPECT_EQ(v.fog, 18);
  EXPECT_EQ(v.s, 1.0f);
  EXPECT_EQ(v.t, 3.0f);
  EXPECT_EQ(v.q, 1.0f);

  // Lit: d = 0.5, 0 (a negative term), 0.25; red 10 / 128 x (32 + 0 + 8 + 8) x 2 = 7.5 up to 8,
  // green 21 / 128 x (8 + 0 + 0 + 4) x 0.5 = 0.984375 up to 1, blue negative limited to 0, alpha
  // 40 x 10 x 0.125 (the colour scale's alpha and the lit alpha scale).
  v = Evaluated(generic_native::kLit, Vertex());
  EXPECT_EQ((std::vector<int>{v.r, v.g, v.b, v.a}), (std::vector<int>{8, 1, 0, 50}));

  // Fog from depth, 100 x 0.25 + 10.5 = 35.5 up to 36; perspective texture: s, t x 0.25, q 0.25.
  v = Evaluated(generic_native::kFogFromDepth | generic_native::kPerspective, Vertex());
  EXPECT_EQ(v.fog, 36);
  EXPECT_EQ(v.s, 0.25f);
  EXPECT_EQ(v.t, 0.75f);
  EXPECT_EQ(v.q, 0.25f);

  // Screen-space input: x, y as they are, z limited, q from the vertex.
  std::vector<float> screen = Vertex();
  screen[0] = 12.5f, screen[1] = 7.25f, screen[2] = 2e7f, screen[3] = 0.5f;
  v = Evaluated(generic_native::kScreenSpace | generic_native::kPerspective, screen);
  EXPECT_EQ(v.x, 12.5f);
  EXPECT_EQ(v.y, 7.25f);
  EXPECT_EQ(v.z, 16777215u);
  EXPECT_EQ(v.q, 0.5f);
  EXPECT_EQ(v.s, 0.5f);
  screen[2] = -3;
  EXPECT_EQ(Evaluated(generic_native::kScreenSpace, screen).z, 0u);

  // w = 0: rejected with 0x10; without it the reciprocal is 0, leaving the viewport's offset and
  // the depth bias.
  std::vector<float> at_eye = Vertex();
  at_eye[2] = -1;
  bool accepted = true;
  Evaluated(generic_native::kDropBehind, at_eye, &accepted);
  EXPECT_FALSE(accepted);
  v = Evaluated(generic_native::kPerspective, at_eye, &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(v.x, 10.0f);
  EXPECT_EQ(v.y, 20.0f);
  EXPECT_EQ(v.z, 5u);
  EXPECT_EQ(v.q, 0.0f);
  at_eye[2] = -1.5f;  // w < 0
  Evaluated(generic_native::kDropBehind, at_eye, &accepted);
  EXPECT_FALSE(accepted);
  Evaluated(generic_native::kDropBehind, Vertex(), &accepted);
  EXPECT_TRUE(accepted);
}

u32 W(float f) { return std::bit_cast<u32>(f); }

constexpr u64 kKey = 1ull << 63 | 0x77;

// A generic packet of n header vectors (the hand-computed header first) and the index words.
std::vector<u32> Packet(u32 flags, u32 n, const std::vector<u32>& indices) {
  std::vector<u32> w = {0x400 | 0x100 | 0x004, static_cast<u32>(kKey), static_cast<u32>(kKey >> 32), ~0u, ~0u, n,
                        static_cast<u32>(indices.size())};
  std::vector<float> h = Header(flags);
  h.resize(4 * n);
  for (float f : h) w.push_back(W(f));
  w.insert(w.end(), indices.begin(), indices.end());
  return w;
}

// The store's copy: vertex 0 as worked out, 1 and 2 moved in x, 3 at the eye (w = 0).
void StoreCopy() {
  std::vector<u32>& copy = bridge::TheVerify()->meshes[kKey];
  copy.clear();
  for (int i = 0; i < 4; ++i) {
    std::vector<float> v = Vertex();
    v[0] += static_cast<float>(i);
    if (i == 3) v[2] = -1;
    for (float f : v) copy.push_back(W(f));
  }
}

TEST(GenericTriangles, HeaderSizeBoundsAndBadTriplesGiveNoTriangle) {
  StoreCopy();
  std::vector<gs::Vertex> out;
  const auto run = [&out](const std::vector<u32>& w) {
    generic_native::GenericTriangles(w.data(), static_cast<u32>(w.size()), kOffsetX, kOffsetY, &out);
    return out.size() / 3;
  };
  // A good triple, one naming vertex 4 (beyond the copy), one with vertex 3 rejected, a trailing
  // pair.
  const std::vector<u32> indices = {0, 1, 2, 2, 1, 4, 0, 3, 1, 0, 1};
  EXPECT_EQ(run(Packet(generic_native::kDropBehind, 16, indices)), 1u);
  EXPECT_EQ(out[0].x, 18.0f);
  EXPECT_EQ(out[1].x, 20.0f);  // V0 + 1: 8 more before the viewport's 16 x 0.25, 2 pixels
  // Without 0x10 the vertex at the eye is drawn.
  EXPECT_EQ(run(Packet(0, 16, indices)), 2u);
  EXPECT_EQ(run(Packet(0, 15, indices)), 0u);  // 15 vectors: nothing
  std::vector<u32> short_packet = Packet(0, 16, indices);
  short_packet.pop_back();
  short_packet[6] = static_cast<u32>(indices.size());  // M one word past the end
  EXPECT_EQ(run(short_packet), 0u);
  std::vector<u32> wrapping = Packet(0, 16, indices);
  wrapping[6] = 0xFFFFFFFFu - 60;  // 4 N + M + 7 wraps to a small value in 32 bits
  EXPECT_EQ(run(wrapping), 0u);
  bridge::TheVerify()->meshes.erase(kKey);
  EXPECT_EQ(run(Packet(0, 16, indices)), 0u);  // no copy
}

TEST(GenericTriangles, RunInRoundToNearestAndRestoreTheCallersMode) {
  StoreCopy();
  std::fesetround(FE_TOWARDZERO);
  std::vector<gs::Vertex> out;
  // 1 / 3 rounds up to nearest (0x3EAAAAAB), down toward zero.
  std::vector<u32> w = Packet(generic_native::kPerspective, 16, {0, 0, 0});
  w[7 + 19] = W(0.0f);  // w = V2 = 3
  generic_native::GenericTriangles(w.data(), static_cast<u32>(w.size()), kOffsetX, kOffsetY, &out);
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  std::fesetround(FE_TONEAREST);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(std::bit_cast<u32>(out[0].q), 0x3EAAAAABu);
  bridge::TheVerify()->meshes.erase(kKey);
}

// The bridge on the recording renderer, which declines every native draw: a generic or rw packet
// with no GIF packets after it is drawn from the CPU's copy, and counts as drawn with no copy too.
class Fallback : public ::testing::Test {
 protected:
  void SetUp() override {
    started_ = testing::bridge_kit::StartOnTheRecordingRenderer();
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  void TearDown() override {
    started_.reset();
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "settings"});
  }
  bool Offer(const std::vector<u32>& words) {
    testing::OutputCapture quiet;  // the GPU's decline
    const gs::Gs::NativeCall call{3, &gs::TheGs().contexts[0], 0, 0, false, words.data(),
                                  static_cast<u32>(words.size()), kOffsetX, kOffsetY};
    return bridge::OnNative(call);
  }
  std::vector<ps2gpu::GsVertex> Drawn() {
    using Op = testing::RecordingRenderer::Op;
    std::vector<ps2gpu::GsVertex> vertices;
    for (const auto& c : started_->recording->Calls()) {
      if (c.op == Op::kDrawTriangles || c.op == Op::kDrawTrianglesAgain || c.op == Op::kDrawTriangleRun) {
        vertices.insert(vertices.end(), c.vertices.begin(), c.vertices.end());
      }
    }
    return vertices;
  }
  std::unique_ptr<testing::bridge_kit::Started> started_;
};

TEST_F(Fallback, GenericAndRwMeshesDrawFromTheCopy) {
  // Generic: two triangles (the copy's vertices 0-2 and 1-3 without 0x10).
  StoreCopy();
  EXPECT_TRUE(Offer(Packet(0, 16, {0, 1, 2, 1, 2, 3})));
  std::vector<ps2gpu::GsVertex> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].x, 18.0f);
  EXPECT_EQ(drawn[0].y, 28.0f);
  EXPECT_EQ(drawn[0].rgba, 0xFF080B14u);
  // With no copy: nothing drawn, still true.
  bridge::TheVerify()->meshes.erase(kKey);
  EXPECT_TRUE(Offer(Packet(0, 16, {0, 1, 2})));
  EXPECT_EQ(Drawn().size(), 6u);

  // Rw (instanced, flat colour from header row 7): one triangle at a time, two of them.
  constexpr u64 kRwKey = 1ull << 63 | 0x99;
  std::vector<u32>& copy = bridge::TheVerify()->meshes[kRwKey];
  copy.assign(12 * 4, 0);
  const float xy[4][2] = {{10, 10}, {60, 10}, {10, 50}, {60, 50}};
  for (int v = 0; v < 4; ++v) copy[12 * v] = W(xy[v][0]), copy[12 * v + 1] = W(xy[v][1]);
  std::vector<u32> rw = {0x200 | 0x100 | 0x004, static_cast<u32>(kRwKey), static_cast<u32>(kRwKey >> 32), ~0u, ~0u, 8,
                         6};
  std::vector<float> h(32, 0.0f);
  h[2] = std::bit_cast<float>(0x100u);
  h[4] = 1, h[9] = 1, h[19] = 1;                                        // x, y and w = 1
  h[24] = static_cast<float>(kOffsetX) / 16, h[25] = static_cast<float>(kOffsetY) / 16;  // onto the window
  h[28] = std::bit_cast<float>(0x40u), h[31] = std::bit_cast<float>(0x80u);
  for (float f : h) rw.push_back(W(f));
  for (u32 i : {0u, 1u, 2u, 1u, 3u, 2u}) rw.push_back(i);
  EXPECT_TRUE(Offer(rw));
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 12u);
  EXPECT_EQ(drawn[6].x, 10.0f);
  EXPECT_EQ(drawn[7].x, 60.0f);
  EXPECT_EQ(drawn[11].y, 50.0f);
  EXPECT_EQ(drawn[6].rgba, 0x80000040u);
  bridge::TheVerify()->meshes.erase(kRwKey);
}

}  // namespace
}  // namespace zo2zori
