// Native draw verification at its hooks: the held-draw and held-end hooks installed only in
// primary mode with ZO2ZORI_NATIVE_VERIFY; a held packet matching the CPU's triangles with the
// vertices of each triangle in another order is the same; a different size is noted with both
// sizes only; a mismatching vertex is noted with its triangle's held vertices; the ninth
// different batch is counted but not printed; the summary line every 50000 batches. Through the
// GS: a declined fixed-layout packet opens a batch that its drawn packets leave open; a drawn one
// holds the microprogram's packet after it, which its end compares with the CPU's triangle. The lit
// colour with ZO2ZORI_NATIVE_VERIFY=shader (its own process): the shader's reciprocal square root
// is used and its differences from the VU's are reported; the shader's value at 0 and infinity.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/bridge/native_eval.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;
using HookFunction = void (*)(const gs::Gs::DrawCall&);
using EndFunction = void (*)();

gs::Vertex V(float x, float y, u32 z, u32 rgba, float s, float t, float q, u8 fog) {
  gs::Vertex v;
  v.x = x, v.y = y, v.z = z, v.s = s, v.t = t, v.q = q, v.fog = fog;
  v.r = static_cast<u8>(rgba >> 24), v.g = static_cast<u8>(rgba >> 16), v.b = static_cast<u8>(rgba >> 8);
  v.a = static_cast<u8>(rgba);
  return v;
}

// Six distinct vertices: two triangles.
const gs::Vertex kA = V(1, 2, 0x123, 0x01020304, 0.5f, 0.25f, 1, 7);
const gs::Vertex kB = V(3, 4, 5, 0x80808080, 0, 0, 1, 0);
const gs::Vertex kC = V(10.5f, -2, 0xFFFFFF, 0xFF000080, 1, 2, 0.5f, 255);
const gs::Vertex kD = V(6, 6, 6, 0x06060606, 6, 6, 6, 6);
const gs::Vertex kE = V(7, 7, 7, 0x07070707, 7, 7, 7, 7);
const gs::Vertex kF = V(8, 8, 8, 0x08080808, 8, 8, 8, 8);

class Verify : public ::testing::Test {
 protected:
  void Start(GpuMode mode, const char* verify) {
    started_.reset();
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                         "texture pack", "settings", "timeline", "profile"});
    if (verify != nullptr) {
      setenv("ZO2ZORI_NATIVE_VERIFY", verify, 1);
    } else {
      unsetenv("ZO2ZORI_NATIVE_VERIFY");
    }
    testing::OutputCapture quiet;
    started_ = std::make_unique<Started>(mode, false, false);
    ASSERT_TRUE(started_->ok) << started_->error;
  }
  void SetUp() override { Start(kGpuPrimary, "1"); }
  void TearDown() override {
    started_.reset();
    unsetenv("ZO2ZORI_NATIVE_VERIFY");
    testing::ResetAreas({"gs threads", "gs", "gpu bridge", "gpu factories", "settings"});
  }
  bridge::NativeVerifyRecord& R() { return *bridge::TheVerify(); }
  // A batch opened with these made vertices, as OnNative opens one.
  void Open(std::vector<gs::Vertex> made) {
    R().made = std::move(made);
    R().held.clear();
    R().open = true;
  }
  // One held primitive through the GS's installed hook.
  void Held(std::vector<gs::Vertex> vertices) {
    const gs::Gs::DrawCall call{3, &gs::TheGs().contexts[0], 0, vertices.data(), static_cast<u32>(vertices.size()),
                                0, false, 0};
    gs::TheGs().held_draw_hook(call);
  }
  // The packet's end through the installed hook; what it wrote to standard error.
  std::string End() {
    testing::OutputCapture err;
    gs::TheGs().held_end_hook();
    return err.Text();
  }

  std::unique_ptr<Started> started_;
};

TEST_F(Verify, TheHooksComeWithTheSwitchInPrimaryModeOnly) {
  const struct {
    GpuMode mode;
    const char* verify;
    bool installed;
  } kRows[] = {{kGpuPrimary, nullptr, false}, {kGpuPrimary, "1", true}, {kGpuShadow, "1", false}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.verify == nullptr ? "verify off" : row.mode == kGpuPrimary ? "primary" : "shadow");
    Start(row.mode, row.verify);
    const gs::Gs& g = gs::TheGs();
    EXPECT_EQ(static_cast<bool>(g.held_draw_hook), row.installed);
    EXPECT_EQ(static_cast<bool>(g.held_end_hook), row.installed);
    if (row.installed) {
      ASSERT_NE(g.held_draw_hook.target<HookFunction>(), nullptr);
      EXPECT_EQ(*g.held_draw_hook.target<HookFunction>(), &bridge::VerifyHeld);
      ASSERT_NE(g.held_end_hook.target<EndFunction>(), nullptr);
      EXPECT_EQ(*g.held_end_hook.target<EndFunction>(), &bridge::VerifyEnd);
    }
  }
}

TEST_F(Verify, ATriangleHeldInAnotherOrderIsTheSame) {
  gs::Vertex b_negative_zero = kB;
  b_negative_zero.s = -0.0f;  // equal as a float
  Open({kA, kB, kC, kD, kE, kF});
  Held({});  // no vertices: nothing joins
  Held({kC, kA, b_negative_zero});
  Held({kF, kE});  // a primitive of two and one of one fill the second triangle
  Held({kD});
  EXPECT_EQ(R().held.size(), 6u);
  EXPECT_EQ(End(), "");
  EXPECT_EQ(R().batches, 1u);
  EXPECT_EQ(R().different, 0u);
  EXPECT_EQ(R().triangles, 2u);
  EXPECT_FALSE(R().open);

  // A closed batch takes nothing more and closes no second time.
  Held({kA, kB, kC});
  EXPECT_EQ(R().held.size(), 6u);
  EXPECT_EQ(End(), "");
  EXPECT_EQ(R().batches, 1u);
}

TEST_F(Verify, DifferentBatchesAreNotedUpToTheEighth) {
  // Sizes apart: both sizes, no vertex lines.
  Open({kA, kB, kC, kD, kE, kF});
  Held({kA, kB, kC});
  EXPECT_EQ(End(), "[gpu] native verify: batch 1 differs - 6 vertices made, 3 held\n");

  // The first made vertex matching none of its triangle's held vertices (kD's fog is off by one;
  // the first triangle matches), with the held vertices of that triangle.
  gs::Vertex d_fog = kD;
  d_fog.fog = 5;
  Open({kA, kB, kC, kD, kE, kF});
  Held({kA, kB, kC});
  Held({kE, d_fog, kF});
  EXPECT_EQ(End(),
            "[gpu] native verify: batch 2 differs - 6 vertices made, 6 held"
            "; made 40C00000 40C00000 z 6 rgba 06060606 stq 40C00000 40C00000 40C00000 f 6"
            "; held 40E00000 40E00000 z 7 rgba 07070707 stq 40E00000 40E00000 40E00000 f 7"
            "; held 40C00000 40C00000 z 6 rgba 06060606 stq 40C00000 40C00000 40C00000 f 5"
            "; held 41000000 41000000 z 8 rgba 08080808 stq 41000000 41000000 41000000 f 8\n");

  // A NaN is never equal, not even to itself; the note shows the fields as they are.
  gs::Vertex nan = kC;
  nan.q = std::bit_cast<float>(0x7FC00001u);
  Open({kA, kB, nan});
  Held({kA, kB, nan});
  EXPECT_EQ(End(),
            "[gpu] native verify: batch 3 differs - 3 vertices made, 3 held"
            "; made 41280000 C0000000 z FFFFFF rgba FF000080 stq 3F800000 40000000 7FC00001 f 255"
            "; held 3F800000 40000000 z 123 rgba 01020304 stq 3F000000 3E800000 3F800000 f 7"
            "; held 40400000 40800000 z 5 rgba 80808080 stq 00000000 00000000 3F800000 f 0"
            "; held 41280000 C0000000 z FFFFFF rgba FF000080 stq 3F800000 40000000 7FC00001 f 255\n");

  // A same batch between them counts as a batch only.
  Open({kA, kB, kC});
  Held({kB, kC, kA});
  EXPECT_EQ(End(), "");

  for (int i = 0; i < 5; ++i) {
    Open({kA, kB, kC});
    EXPECT_NE(End(), "");
  }
  EXPECT_EQ(R().different, 8u);
  Open({kA, kB, kC});
  EXPECT_EQ(End(), "");
  EXPECT_EQ(R().different, 9u);
  EXPECT_EQ(R().batches, 10u);
  EXPECT_EQ(R().triangles, 1u + 2u + 1u + 1u);
}

TEST_F(Verify, EveryFiftyThousandthBatchPrintsTheCounts) {
  R().batches = 49998;
  R().triangles = 10;
  R().different = 3;
  Open({kA, kB, kC});
  Held({kA, kB, kC});
  EXPECT_EQ(End(), "");
  Open({kA, kB, kC});
  Held({kA, kB, kC});
  EXPECT_EQ(End(), "[gpu] native verify: 50000 batches, 12 triangles, 3 batches different\n");
}

// The fixed-layout packet of a three-vertex mesh (two kept vertices and one of the copy's),
// without flags 0x004: GIF packets follow it.
std::vector<u32> ThreeVertexMesh() {
  std::vector<u32> w(201, 0);
  w[0] = 1, w[1] = 0x44, w[3] = w[4] = ~0u;
  w[129 + 8] = 16 * 10, w[129 + 9] = 16 * 11;  // kept vertex 0 at (10, 11)
  w[141 + 8] = 16 * 20, w[141 + 9] = 16 * 21;  // kept vertex 1 at (20, 21)
  w.push_back(12), w.push_back(3);
  w.resize(w.size() + 48, 0);
  w.insert(w.end(), {0, 1, 2});
  return w;
}

TEST_F(Verify, ADeclinedPacketOpensABatchThatItsDrawnPacketsLeaveOpen) {
  // The renderer cannot draw the mesh in this state, so the GPU declines it and no run is held
  // after it: the packet is left to its GIF packets, which draw as usual.
  started_->recording->answers.mesh_drawable = false;
  gs::Gs& g = gs::TheGs();
  testing::draw_kit::Canvas(4, 256, 128);
  const std::vector<u32> packet = ThreeVertexMesh();
  {
    testing::OutputCapture quiet;  // the decline's note
    g.Native(packet.data(), static_cast<u32>(packet.size()));
  }
  EXPECT_FALSE(g.native_drawn);
  EXPECT_TRUE(R().open);
  ASSERT_EQ(R().made.size(), 3u);
  EXPECT_EQ(R().made[0].x, 10.0f);
  EXPECT_EQ(R().made[0].y, 11.0f);
  EXPECT_EQ(R().made[1].x, 20.0f);

  using testing::gs_kit::Gif;
  Gif gif;
  gif.TagQ(3, 0, 1, testing::gs_kit::Regs({5}), true, true, 3);
  gif.Xyz2(16 * 10, 16 * 11, 0).Xyz2(16 * 20, 16 * 21, 0).Xyz2(16 * 30, 16 * 40, 0);
  const u64 draws = g.draws;
  g.Words(1, gif.w.data(), static_cast<u32>(gif.w.size()), 0xFFFFFFFF);
  EXPECT_EQ(g.draws, draws + 1);
  EXPECT_TRUE(R().held.empty());
  EXPECT_TRUE(R().open);
  EXPECT_EQ(R().batches, 0u);
  EXPECT_GE(started_->recording->Count(Op::kDrawTriangles), 1u);
}

// The same mesh drawn on the GPU: the GS then holds the microprogram's own packet after it, and
// its end compares that packet's triangle with the CPU's. A screen matrix keeping the copy's
// positions (W = 1) puts the copy's vertex at (30, 40).
TEST_F(Verify, AnAcceptedPacketsHeldRunIsComparedWithTheCpusTriangle) {
  started_->recording->answers.mesh_drawable = true;
  gs::Gs& g = gs::TheGs();
  testing::draw_kit::Canvas(4, 256, 128);
  g.WriteRegister(0x00, 3);  // PRIM: triangles, as the packet's draws are
  std::vector<u32> packet = ThreeVertexMesh();
  using testing::gs_kit::Float;
  packet[17] = packet[22] = packet[27] = packet[32] = Float(1.0f);
  packet[203 + 32] = Float(30.0f), packet[203 + 33] = Float(40.0f);

  // The triangle as the microprogram sends it: PACKED ST, RGBAQ and XYZF2, its vertices turned
  // round (1, 2, 0), vertex 2's x moved by delta sixteenths.
  const auto microprogram = [](u32 delta) {
    using testing::gs_kit::Gif;
    Gif gif;
    gif.TagQ(3, 0, 3, testing::gs_kit::Regs({2, 1, 4}), true, true, 3);
    gif.St(0, 0, 0).Rgbaq(0, 0, 0, 0).Xyzf2(16 * 20, 16 * 21, 0, 0);
    gif.St(0, 0, 0).Rgbaq(0, 0, 0, 0).Xyzf2(16 * 30 + delta, 16 * 40, 0, 0);
    gif.St(0, 0, 0).Rgbaq(0, 0, 0, 0).Xyzf2(16 * 10, 16 * 11, 0, 0);
    return gif.w;
  };
  const auto offer = [&](u32 delta) {
    g.Native(packet.data(), static_cast<u32>(packet.size()));
    EXPECT_TRUE(g.native_drawn);
    EXPECT_TRUE(R().open);
    const std::vector<u32> gif = microprogram(delta);
    const u64 drawn = started_->recording->Count(Op::kDrawTriangles);
    testing::OutputCapture err;
    g.Words(1, gif.data(), static_cast<u32>(gif.size()), 0xFFFFFFFF);
    EXPECT_EQ(started_->recording->Count(Op::kDrawTriangles), drawn);  // held, not drawn
    EXPECT_FALSE(R().open);
    EXPECT_EQ(R().held.size(), 3u);
    return err.Text();
  };

  EXPECT_EQ(offer(0), "");
  ASSERT_EQ(R().made.size(), 3u);
  EXPECT_EQ(R().made[2].x, 30.0f);
  EXPECT_EQ(R().made[2].y, 40.0f);
  EXPECT_GE(started_->recording->Count(Op::kDrawMesh), 1u);
  EXPECT_EQ(R().batches, 1u);
  EXPECT_EQ(R().different, 0u);

  const std::string note = offer(1);
  EXPECT_EQ(note.rfind("[gpu] native verify: batch 2 differs - 3 vertices made, 3 held; made 41F00000 42200000", 0), 0u)
      << note;
  EXPECT_NE(note.find("; held 41F08000 42200000"), std::string::npos) << note;  // 30 + 1/16
  EXPECT_EQ(R().batches, 2u);
  EXPECT_EQ(R().different, 1u);
  EXPECT_EQ(R().triangles, 2u);
}

// A fixed-layout mesh of eight vertices lit by a light at the origin with no attenuation scale
// (h105 = 0) and a red scale of 100: vertices 0 and 1 one unit from the light, 2 to 7 on it
// (d2 = 0). There the VU's 1 / sqrt(0) is infinity, so the attenuation 0 x infinity is a NaN that
// min(1, NaN) turns into 1 and the red channel reads 1 x 100; the shader's value is the largest
// float with 0 x y^2 <= 1, 0x7F7FFFFF, whose attenuation is 0: red 0.
std::vector<gs::Vertex> LitAtTheLight(bool* found) {
  std::vector<u32> w(201, 0);
  w[0] = 1, w[1] = 0x99, w[3] = w[4] = ~0u;
  w[9] = std::bit_cast<u32>(100.0f);  // red scale
  w[113] = std::bit_cast<u32>(1.0f);  // light colour, red
  w.push_back(32), w.push_back(9);
  for (int i = 0; i < 8; ++i) {
    std::vector<u32> record(16, 0);
    record[0] = std::bit_cast<u32>(i < 2 ? 1.0f : 0.0f);
    record[8] = std::bit_cast<u32>(1.0f);
    w.insert(w.end(), record.begin(), record.end());
  }
  w.insert(w.end(), {0, 1, 2, 3, 4, 5, 5, 6, 7});
  bridge::TheVerify()->meshes.clear();
  std::vector<gs::Vertex> out;
  bridge::MeshTriangles(w.data(), static_cast<u32>(w.size()), 0, 0, &out, found);
  bridge::TheVerify()->meshes.clear();
  return out;
}

TEST(VerifyRsqrt, TheShadersValueAtTheEnds) {
  // As the mesh shaders have it: 0 gives the largest float, infinity 0, a negative its magnitude's.
  for (bool newton : {false, true}) {
    EXPECT_EQ(std::bit_cast<u32>(bridge::ShaderRsqrt(0.0f, newton)), 0x7F7FFFFFu);
    EXPECT_EQ(std::bit_cast<u32>(bridge::ShaderRsqrt(-0.0f, newton)), 0x7F7FFFFFu);
    EXPECT_EQ(bridge::ShaderRsqrt(INFINITY, newton), 0.0f);
    EXPECT_EQ(bridge::ShaderRsqrt(-4.0f, newton), 0.5f);
  }
}

TEST(VerifyRsqrt, TheVusWayWithoutTheShaderSwitch) {
  testing::OutputCapture err;
  bool found = false;
  const std::vector<gs::Vertex> out = LitAtTheLight(&found);
  ASSERT_TRUE(found);
  ASSERT_EQ(out.size(), 9u);
  for (size_t i : {2u, 3u, 5u, 8u}) EXPECT_EQ(out[i].r, 100) << i;
  EXPECT_EQ(err.Text(), "");
}

TEST(VerifyRsqrt, EnvShaderTheShadersValueIsUsedAndItsDifferencesReported) {
  ASSERT_STREQ(std::getenv("ZO2ZORI_NATIVE_VERIFY"), "shader");
  testing::OutputCapture err;
  bool found = false;
  const std::vector<gs::Vertex> out = LitAtTheLight(&found);
  ASSERT_TRUE(found);
  ASSERT_EQ(out.size(), 9u);
  for (size_t i : {2u, 3u, 5u, 8u}) EXPECT_EQ(out[i].r, 0) << i;
  // Vertices 0 and 1 agree (1 / sqrt(1) = 1 both ways) and are counted; of the six differences
  // the first five are printed.
  EXPECT_EQ(err.Text(),
            "[gpu] native verify: Rsqrt(00000000) the VU's 7F800000, the shader's 7F7FFFFF (1 of 3)\n"
            "[gpu] native verify: Rsqrt(00000000) the VU's 7F800000, the shader's 7F7FFFFF (2 of 4)\n"
            "[gpu] native verify: Rsqrt(00000000) the VU's 7F800000, the shader's 7F7FFFFF (3 of 5)\n"
            "[gpu] native verify: Rsqrt(00000000) the VU's 7F800000, the shader's 7F7FFFFF (4 of 6)\n"
            "[gpu] native verify: Rsqrt(00000000) the VU's 7F800000, the shader's 7F7FFFFF (5 of 7)\n");
}

}  // namespace
}  // namespace zo2zori
