// The Vulkan renderer's pictures against independent references, on every path and state mode:
// small scenes go as the same GsRenderer calls to the renderer on the driver and to the CPU
// reference renderer (which draws through the software GS's pixel pipeline), and a few as GS
// register writes to the software GS itself, whose draws reach the renderer as the bridge's
// shadow mode sends them (textures decoded by the GS and uploaded, targets uploaded). ReadTarget
// equals the reference exactly for flat, untextured and nearest-sampled sprites; where Gouraud
// or perspective interpolation differs, within 1 per channel, with the mismatch count reported.
// At scale 2 ReadTargetFull is twice the size and ReadTarget takes the centre samples; with MSAA
// 4x the twins are expanded and resolved to the same pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "host/gs/gs.h"
#include "host/gs/gs_memory.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/gs/draw_kit.h"
#include "tests/support/capture.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/draw_translation.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::ComparePixels;
using testing::Counters;
using testing::GpuTest;
using testing::MakeRenderer;
using testing::PixelDiff;
using testing::ScopedEnv;
using testing::SpriteVertices;
using testing::TargetState;
using testing::Vert;
using zo2zori::testing::CpuReferenceRenderer;
using zo2zori::testing::OutputCapture;

std::vector<u32> Noise(u64 seed, size_t n, u32 mask = 0xFFFFFFFFu) {
  std::mt19937 rng(static_cast<u32>(seed));
  std::vector<u32> v(n);
  for (u32& x : v) x = rng() & mask;
  return v;
}

// How close a scene's picture must come to the reference.
enum class Match { kExact, kWithinOne };

struct Scene {
  const char* name;
  Match match;
  u32 fbp, fbw, psm, rows;  // the target compared, and the rows that matter
  std::function<void(GsRenderer&)> run;
};

void Draw(GsRenderer& r, const GsDrawState& s, const std::vector<GsVertex>& v) {
  r.DrawTriangles(s, v.data(), v.size());
}

// A textured state sampling `texture` (tw x th) as the GS would with TEX0/CLAMP defaults.
GsDrawState Textured(GsDrawState s, u64 texture, u32 tw, u32 th, u32 tfx = 0, u8 tcc = 1) {
  s.textured = 1;
  s.texture = texture;
  s.tw = tw;
  s.th = th;
  s.tfx = tfx;
  s.tcc = tcc;
  s.tex_format = 3;
  return s;
}

// UV sprite coordinates as the bridge sends them: s = U / (16 * width) with U on sixteenths.
float Uv(float texels, u32 size) { return texels / static_cast<float>(size); }

std::vector<Scene> Scenes() {
  std::vector<Scene> scenes;
  // ---- exact ----
  scenes.push_back({"flat sprites over an uploaded target", Match::kExact, 0x00, 4, 0x00, 256, [](GsRenderer& r) {
                      const std::vector<u32> back = Noise(1, 256 * 256);
                      r.UploadTarget(0x00, 4, 0x00, back.data(), 256, 256);
                      GsDrawState s = TargetState(0x00, 4);
                      s.sprite = 1;
                      Draw(r, s, SpriteVertices(10, 12, 100, 90, 0x80FF2010u));
                      Draw(r, s, SpriteVertices(50, 40, 200, 250, 0x20103070u));
                      s.scissor_x0 = 30, s.scissor_x1 = 120, s.scissor_y0 = 100, s.scissor_y1 = 140;
                      Draw(r, s, SpriteVertices(0, 0, 256, 256, 0xFF00FF00u));
                      s = TargetState(0x00, 4);
                      s.gouraud = 0;  // flat triangles: the third vertex colours each
                      Draw(r, s, {Vert(5, 200, 0x11111111u), Vert(60, 210, 0x22222222u), Vert(20, 250, 0x80405060u)});
                    }});
  scenes.push_back({"nearest-sampled textured sprites", Match::kExact, 0x20, 4, 0x00, 256, [](GsRenderer& r) {
                      const std::vector<u32> texels = Noise(2, 64 * 64);
                      r.UploadTexture(7, texels.data(), 64, 64);
                      GsDrawState s = Textured(TargetState(0x20, 4), 7, 64, 64);
                      s.sprite = 1;
                      // Half-texel offsets keep every sample inside its texel.
                      Draw(r, s, SpriteVertices(0, 0, 64, 64, 0x80808080u, Uv(0.5f, 64), Uv(0.5f, 64), Uv(64.5f, 64),
                                                Uv(64.5f, 64)));
                      s.tfx = 1;  // DECAL
                      Draw(r, s, SpriteVertices(70, 0, 134, 64, 0x10203040u, Uv(0.5f, 64), Uv(0.5f, 64), Uv(64.5f, 64),
                                                Uv(64.5f, 64)));
                      s.tfx = 0;
                      s.tcc = 0;  // MODULATE with the vertex alpha, a half-size copy
                      Draw(r, s, SpriteVertices(0, 80, 32, 112, 0x40FF8020u, Uv(0.5f, 64), Uv(0.5f, 64), Uv(64.5f, 64),
                                                Uv(64.5f, 64)));
                      s.tfx = 2;  // HIGHLIGHT
                      s.tcc = 1;
                      Draw(r, s, SpriteVertices(140, 80, 204, 144, 0x30604020u, Uv(0.5f, 64), Uv(0.5f, 64),
                                                Uv(64.5f, 64), Uv(64.5f, 64)));
                    }});
  scenes.push_back({"alpha test with every fail mode, depth and fog", Match::kExact, 0x40, 4, 0x00, 256,
                    [](GsRenderer& r) {
                      const std::vector<u32> texels = Noise(3, 32 * 32);
                      r.UploadTexture(8, texels.data(), 32, 32);
                      const std::vector<u32> back = Noise(4, 256 * 256);
                      r.UploadTarget(0x40, 4, 0x00, back.data(), 256, 256);
                      std::vector<u32> z(256 * 256, 0x1000);
                      r.UploadDepth(0x80, 256, 256, z.data());
                      GsDrawState s = Textured(TargetState(0x40, 4), 8, 32, 32);
                      s.sprite = 1;
                      s.alpha_test = 1;
                      s.atst = 5;  // GEQUAL
                      s.aref = 0x80;
                      s.depth_test = 1;
                      s.zbp = 0x80;
                      s.ztst = 2;
                      for (u32 afail = 0; afail < 4; ++afail) {
                        s.afail = afail;
                        const float x = 8 + 60.0f * afail;
                        Draw(r, s, SpriteVertices(x, 8, x + 32, 40, 0x80808080u, Uv(0.5f, 32), Uv(0.5f, 32),
                                                  Uv(32.5f, 32), Uv(32.5f, 32), 0x2000 + afail));
                      }
                      // A second layer at a lower depth shows what the first one wrote to depth.
                      s.alpha_test = 0;
                      s.textured = 0;
                      s.ztst = 3;  // GREATER
                      Draw(r, s, SpriteVertices(0, 20, 256, 30, 0x80102030u, 0, 0, 0, 0, 0x2001));
                      s.fog = 1;
                      s.fogcol = 0x3050F0;
                      s.depth_test = 0;
                      std::vector<GsVertex> fogged = SpriteVertices(0, 60, 256, 80, 0x80C0C0C0u);
                      for (GsVertex& v : fogged) v.fog = 0x60;
                      Draw(r, s, fogged);
                    }});
  scenes.push_back({"depth test and writes", Match::kExact, 0x60, 4, 0x00, 256, [](GsRenderer& r) {
                      std::vector<u32> z(256 * 256);
                      for (u32 i = 0; i < z.size(); ++i) z[i] = (i % 256) * 0x01000000u;
                      r.UploadDepth(0xA0, 256, 256, z.data());
                      GsDrawState s = TargetState(0x60, 4);
                      s.sprite = 1;
                      s.depth_test = 1;
                      s.zbp = 0xA0;
                      s.ztst = 2;
                      Draw(r, s, SpriteVertices(0, 0, 256, 100, 0x80FF0000u, 0, 0, 0, 0, 0x80000000u));
                      s.ztst = 3;
                      Draw(r, s, SpriteVertices(0, 50, 256, 150, 0x8000FF00u, 0, 0, 0, 0, 0x80000000u));
                      s.depth_write = 0;
                      Draw(r, s, SpriteVertices(0, 120, 256, 200, 0x800000FFu, 0, 0, 0, 0, 0xFF800001u));
                    }});
  scenes.push_back({"destination alpha test, twice with each DATM", Match::kExact, 0x80, 4, 0x00, 256,
                    [](GsRenderer& r) {
                      std::vector<u32> back = Noise(5, 256 * 256);
                      r.UploadTarget(0x80, 4, 0x00, back.data(), 256, 256);
                      GsDrawState s = TargetState(0x80, 4);
                      s.sprite = 1;
                      s.date = 1;
                      s.datm = 0;
                      Draw(r, s, SpriteVertices(0, 0, 256, 128, 0x80402010u));
                      // The first set-up's marks must not leak into the second one's.
                      s.datm = 1;
                      Draw(r, s, SpriteVertices(0, 64, 256, 256, 0x00FFFFFFu));
                      s.date = 0;
                      Draw(r, s, SpriteVertices(100, 0, 120, 256, 0x80FFFFFFu));
                      s.date = 1;
                      s.datm = 0;
                      Draw(r, s, SpriteVertices(90, 0, 130, 256, 0x80000000u));
                    }});
  scenes.push_back({"a 16-bit target with masks", Match::kExact, 0xA0, 4, 0x02, 256, [](GsRenderer& r) {
                      std::vector<u32> back = Noise(6, 256 * 256, 0x80F8F8F8u);
                      r.UploadTarget(0xA0, 4, 0x02, back.data(), 256, 256);
                      GsDrawState s = TargetState(0xA0, 4, 0x02);
                      s.sprite = 1;
                      Draw(r, s, SpriteVertices(0, 0, 200, 100, 0x80FF8040u));
                      s.fbmsk = 0x0000F800;  // green not written
                      Draw(r, s, SpriteVertices(50, 50, 250, 200, 0x0010F0E0u));
                    }});
  scenes.push_back({"write masks by whole and partial bytes", Match::kExact, 0xC0, 4, 0x00, 256, [](GsRenderer& r) {
                      std::vector<u32> back = Noise(7, 256 * 256);
                      r.UploadTarget(0xC0, 4, 0x00, back.data(), 256, 256);
                      GsDrawState s = TargetState(0xC0, 4);
                      s.sprite = 1;
                      s.fbmsk = 0x00FF0000;
                      Draw(r, s, SpriteVertices(0, 0, 128, 128, 0x80123456u));
                      s.fbmsk = 0x0000F00F;
                      Draw(r, s, SpriteVertices(64, 64, 256, 256, 0x7FEDCBA9u));
                    }});
  scenes.push_back({"a 24-bit target", Match::kExact, 0xE0, 4, 0x01, 256, [](GsRenderer& r) {
                      std::vector<u32> back = Noise(8, 256 * 256, 0x00FFFFFFu);
                      r.UploadTarget(0xE0, 4, 0x01, back.data(), 256, 256);
                      GsDrawState s = TargetState(0xE0, 4, 0x01);
                      s.sprite = 1;
                      Draw(r, s, SpriteVertices(20, 20, 220, 180, 0x80405060u));
                    }});
  scenes.push_back({"a target sampling itself and another target", Match::kExact, 0x100, 4, 0x00, 256,
                    [](GsRenderer& r) {
                      std::vector<u32> back = Noise(9, 256 * 256);
                      r.UploadTarget(0x100, 4, 0x00, back.data(), 256, 256);
                      std::vector<u32> other = Noise(10, 256 * 256);
                      r.UploadTarget(0x120, 4, 0x00, other.data(), 256, 256);
                      GsDrawState s = TargetState(0x100, 4);
                      s.sprite = 1;
                      s.textured = 1;
                      s.from_target = 1;
                      s.source_fbp = 0x100, s.source_fbw = 4, s.source_psm = 0;
                      s.tw = 256, s.th = 256, s.tfx = 1;
                      // Its own pixels 100 to the right, one texel at a time.
                      Draw(r, s, SpriteVertices(0, 0, 64, 64, 0x80808080u, Uv(100.5f, 256), Uv(0.5f, 256),
                                                Uv(164.5f, 256), Uv(64.5f, 256)));
                      Draw(r, s, SpriteVertices(0, 100, 64, 164, 0x80808080u, Uv(10.5f, 256), Uv(10.5f, 256),
                                                Uv(74.5f, 256), Uv(74.5f, 256)));
                      s.source_fbp = 0x120;
                      s.tfx = 0;
                      Draw(r, s, SpriteVertices(128, 128, 192, 192, 0x80408080u, Uv(30.5f, 256), Uv(40.5f, 256),
                                                Uv(94.5f, 256), Uv(104.5f, 256)));
                    }});
  // ---- within one ----
  scenes.push_back({"Gouraud triangles", Match::kWithinOne, 0x140, 4, 0x00, 256, [](GsRenderer& r) {
                      GsDrawState s = TargetState(0x140, 4);
                      Draw(r, s, {Vert(10.5f, 10.25f, 0x80FF0000u), Vert(240, 40, 0x4000FF00u),
                                  Vert(120, 250.5f, 0xFF0000FFu)});
                      Draw(r, s, {Vert(0, 0, 0x80102030u), Vert(256, 0, 0x80F0E0D0u), Vert(0, 256, 0x80808080u)});
                    }});
  scenes.push_back({"blended sprites", Match::kWithinOne, 0x160, 4, 0x00, 256, [](GsRenderer& r) {
                      std::vector<u32> back = Noise(11, 256 * 256);
                      r.UploadTarget(0x160, 4, 0x00, back.data(), 256, 256);
                      GsDrawState s = TargetState(0x160, 4);
                      s.sprite = 1;
                      s.blend = 1;  // (Cs - Cd) As + Cd
                      s.blend_a = 0, s.blend_b = 1, s.blend_c = 0, s.blend_d = 1;
                      Draw(r, s, SpriteVertices(0, 0, 200, 200, 0x50FF8040u));
                      s.blend_c = 2, s.fix = 0x30;  // FIX
                      Draw(r, s, SpriteVertices(100, 100, 256, 256, 0x80208040u));
                    }});
  scenes.push_back({"perspective-textured triangles, nearest and bilinear", Match::kWithinOne, 0x180, 4, 0x00, 256,
                    [](GsRenderer& r) {
                      // Neighbouring texels differ by at most 1 per channel, so a sample that lands
                      // in the neighbour of the reference's texel stays within one.
                      std::vector<u32> texels(64 * 64);
                      for (u32 v = 0; v < 64; ++v) {
                        for (u32 u = 0; u < 64; ++u) texels[v * 64 + u] = u | v << 8 | (u + v) / 2 << 16 | 0x80u << 24;
                      }
                      r.UploadTexture(9, texels.data(), 64, 64);
                      GsDrawState s = Textured(TargetState(0x180, 4), 9, 64, 64);
                      Draw(r, s,
                           {Vert(5, 10, 0x80808080u, 0.05f, 0.05f, 1.0f), Vert(250, 20, 0x80808080u, 1.8f, 0.3f, 2.0f),
                            Vert(120, 250, 0x80808080u, 0.6f, 1.35f, 1.5f)});
                      s.bilinear = 1;
                      Draw(r, s,
                           {Vert(10, 240, 0x80808080u, 0.1f, 0.9f, 1.0f), Vert(250, 250, 0x80808080u, 1.7f, 1.8f, 2.0f),
                            Vert(240, 30, 0x80808080u, 1.2f, 0.15f, 1.5f)});
                    }});
  return scenes;
}

// The pixels of the within-one scenes that were not equal, by scene name.
struct Tally {
  u64 compared = 0;
  u64 mismatched = 0;
  u32 worst = 0;
};
using Tallies = std::map<std::string, Tally>;

void Report(const Tallies& tallies) {
  for (const auto& [name, t] : tallies) {
    std::printf("[ pictures ] %s: %llu of %llu pixels off, by at most %u\n", name.c_str(),
                static_cast<unsigned long long>(t.mismatched), static_cast<unsigned long long>(t.compared), t.worst);
  }
}

// Runs every scene on the renderer and the reference and compares the pictures.
void RunScenes(VulkanGsRenderer& r, const std::string& where, Tallies* within_one) {
  CpuReferenceRenderer reference;
  r.SetScale(1);
  for (const Scene& scene : Scenes()) {
    SCOPED_TRACE(std::string(scene.name) + " on " + where);
    scene.run(r);
    scene.run(reference);
    std::vector<u32> got, want;
    u32 w = 0, h = 0, rw = 0, rh = 0;
    ASSERT_TRUE(r.ReadTarget(scene.fbp, scene.fbw, scene.psm, &got, &w, &h));
    ASSERT_TRUE(reference.ReadTarget(scene.fbp, scene.fbw, scene.psm, &want, &rw, &rh));
    ASSERT_EQ(w, rw);
    ASSERT_EQ(h, rh);
    got.resize(u64{w} * scene.rows);
    want.resize(u64{w} * scene.rows);
    const PixelDiff d = ComparePixels(got, want);
    if (scene.match == Match::kExact) {
      EXPECT_EQ(d.mismatched, 0u) << "first at " << d.first % w << "," << d.first / w << ": " << std::hex
                                  << (d.first < got.size() ? got[d.first] : 0) << " against "
                                  << (d.first < want.size() ? want[d.first] : 0);
    } else {
      EXPECT_LE(d.worst, 1u) << "first at " << d.first % w << "," << d.first / w;
      Tally& t = (*within_one)[scene.name];
      t.compared += got.size();
      t.mismatched += d.mismatched;
      t.worst = std::max(t.worst, d.worst);
    }
  }
  // The depth buffer of the depth scene, as the reference holds it.
  std::vector<u32> z, want_z;
  ASSERT_TRUE(r.ReadDepth(0xA0, 256, 256, &z));
  ASSERT_TRUE(reference.ReadDepth(0xA0, 256, 256, &want_z));
  EXPECT_EQ(ComparePixels(z, want_z).mismatched, 0u) << where;
}

class RendererPicturesTest : public GpuTest {};

TEST_F(RendererPicturesTest, EveryPathAndStateModeDrawsWhatTheReferenceDraws) {
  DropGpu();
  const struct {
    const char* legacy;
    const char* baked;
  } rows[] = {{nullptr, nullptr}, {nullptr, "1"}, {"1", nullptr}, {"1", "1"}, {"2", nullptr}, {"2", "1"}};
  Tallies within_one;
  for (const auto& row : rows) {
    ScopedEnv legacy("ZO2ZORI_VK_LEGACY", row.legacy);
    ScopedEnv baked("ZO2ZORI_VK_BAKED", row.baked);
    std::unique_ptr<VulkanGpu> gpu = MakeGpu();
    ASSERT_NE(gpu, nullptr);
    std::unique_ptr<VulkanGsRenderer> r;
    {
      OutputCapture quiet;
      r = MakeRenderer(*gpu);
    }
    ASSERT_NE(r, nullptr);
    RunScenes(*r, gpu->Describe(), &within_one);
    r.reset();
    gpu.reset();
  }
  Report(within_one);
}


TEST_F(RendererPicturesTest, DeferredPassesDrawTheSamePicturesCutToWhatTheyDrew) {
  DropGpu();
  Tallies within_one;
  for (const char* legacy : {static_cast<const char*>(nullptr), "1", "2"}) {
    ScopedEnv forced("ZO2ZORI_VK_LEGACY", legacy);
    ScopedEnv defer("ZO2ZORI_GPU_DEFER_PASSES", "1");
    std::unique_ptr<VulkanGpu> gpu = MakeGpu();
    ASSERT_NE(gpu, nullptr);
    std::unique_ptr<VulkanGsRenderer> r;
    {
      OutputCapture quiet;
      r = MakeRenderer(*gpu);
    }
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->defer_passes);
    const Counters before = Counters::Now();
    RunScenes(*r, gpu->Describe() + ", deferred", &within_one);
    // A scissored batch alone: its pass is drawn over the scissor only.
    GsDrawState s = TargetState(0x1A0, 4);
    s.scissor_x0 = 16, s.scissor_x1 = 47, s.scissor_y0 = 8, s.scissor_y1 = 23;
    const Counters scissored = Counters::Now();
    Draw(*r, s, SpriteVertices(0, 0, 256, 256, 0x80FFFFFFu));
    r->Flush();
    r->gpu.Record([](VkCommandBuffer) {});  // the hook ends the pass
    const Counters d = Counters::Now() - scissored;
    EXPECT_EQ(d.area_used, 32u * 16u);
    EXPECT_EQ(d.area_whole, 256u * 512u);  // the target's rows
    const Counters all = Counters::Now() - before;
    EXPECT_LT(all.area_used, all.area_whole);
    r.reset();
    gpu.reset();
  }
}

TEST_F(RendererPicturesTest, AtScaleTwoTheFullPictureDoublesAndTheTargetReadsItsCentreSamples) {
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  CpuReferenceRenderer reference;
  r->SetScale(2);
  reference.SetScale(2);
  const auto scene = [](GsRenderer& g) {
    const std::vector<u32> back = Noise(20, 640 * 448);
    g.UploadTarget(0, 10, 0x00, back.data(), 640, 448);  // texel for texel from the origin
    const std::vector<u32> texels = Noise(21, 32 * 32);
    g.UploadTexture(3, texels.data(), 32, 32);
    GsDrawState s = TargetState(0, 10);
    s.sprite = 1;
    Draw(g, s, SpriteVertices(100, 50, 300, 250, 0x80203040u));
    s = Textured(s, 3, 32, 32);
    s.upscaled_sprite = 1;
    Draw(g, s, SpriteVertices(400, 100, 464, 164, 0x80808080u, Uv(0.5f, 32), Uv(0.5f, 32), Uv(32.5f, 32),
                              Uv(32.5f, 32)));
  };
  scene(*r);
  scene(reference);
  std::vector<u32> full, centre, want;
  u32 fw = 0, fh = 0, w = 0, h = 0, rw = 0, rh = 0;
  ASSERT_TRUE(r->ReadTargetFull(0, 10, 0, &full, &fw, &fh));
  ASSERT_TRUE(r->ReadTarget(0, 10, 0, &centre, &w, &h));
  ASSERT_TRUE(reference.ReadTarget(0, 10, 0, &want, &rw, &rh));
  EXPECT_EQ(fw, 1280u);  // made by the upload, 640 x 448
  EXPECT_EQ(fh, 896u);
  EXPECT_EQ(w, 640u);
  EXPECT_EQ(h, 448u);
  ASSERT_EQ(full.size(), u64{fw} * fh);
  // The drawn sprites, against the reference drawn at the GS's resolution.
  u64 wrong = 0;
  for (u32 y = 50; y < 250; ++y) {
    for (u32 x = 100; x < 300; ++x) wrong += centre[y * w + x] != want[y * w + x];
    for (u32 x = 400; x < 464 && y >= 100 && y < 164; ++x) wrong += centre[y * w + x] != want[y * w + x];
  }
  EXPECT_EQ(wrong, 0u);
  // The upload went texel for texel: its pixel (x, y) is in the full picture at (x, y).
  const std::vector<u32> back = Noise(20, 640 * 448);
  EXPECT_EQ(full[5 * fw + 7], back[5 * 640 + 7]);
  // Each GS pixel of a flat sprite covers its whole 2 x 2 cell; ReadTarget is the cell's centre.
  for (u32 y = 60; y < 70; ++y) {
    for (u32 x = 110; x < 120; ++x) {
      EXPECT_EQ(centre[y * w + x], full[(2 * y + 1) * fw + 2 * x + 1]);
      EXPECT_EQ(full[2 * y * fw + 2 * x], full[(2 * y + 1) * fw + 2 * x + 1]);
    }
  }
}

TEST_F(RendererPicturesTest, WithFourTimesMsaaTheTwinsAreExpandedAndResolveToTheSamePictures) {
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  SetGpuMsaa(4);
  std::string printed;
  {
    OutputCapture errors;
    r->Kick();
    printed = errors.Text();
  }
  SetGpuMsaa(1);
  EXPECT_EQ(printed, "[ps2gpu] MSAA: 4x\n");
  ASSERT_EQ(r->msaa_samples, VK_SAMPLE_COUNT_4_BIT);
  CpuReferenceRenderer reference;
  const auto first = [](GsRenderer& g) {
    const std::vector<u32> back = Noise(30, 256 * 256);
    g.UploadTarget(0x40, 4, 0x00, back.data(), 256, 256);
    GsDrawState s = TargetState(0x40, 4);
    s.sprite = 1;
    s.depth_test = 1;
    s.zbp = 0x80;
    s.ztst = 2;
    Draw(g, s, SpriteVertices(10, 10, 200, 120, 0x80405060u, 0, 0, 0, 0, 0x100));
    s.ztst = 3;
    Draw(g, s, SpriteVertices(50, 50, 250, 250, 0x80F0E0D0u, 0, 0, 0, 0, 0x100));  // behind where drawn
  };
  const auto second = [](GsRenderer& g) {
    const std::vector<u32> patch = Noise(31, 64 * 64);
    g.UploadTarget(0x40, 4, 0x00, patch.data(), 64, 64);
    GsDrawState s = TargetState(0x40, 4);
    s.sprite = 1;
    s.depth_test = 1;
    s.zbp = 0x80;
    s.ztst = 3;
    Draw(g, s, SpriteVertices(0, 0, 256, 30, 0x80102030u, 0, 0, 0, 0, 0x80));
  };
  // Samples off the pixel centre see the sprites' edges partly covered: the pictures are equal
  // away from the edges (x or y on an edge, give or take one pixel).
  const auto interior = [](std::vector<u32> v, std::initializer_list<u32> xs, std::initializer_list<u32> ys) {
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) {
        for (u32 e : xs) {
          if (x + 1 >= e && x <= e) v[y * 256 + x] = 0;
        }
        for (u32 e : ys) {
          if (y + 1 >= e && y <= e) v[y * 256 + x] = 0;
        }
      }
    }
    v.resize(256 * 256);
    return v;
  };
  const Counters before = Counters::Now();
  first(*r);
  first(reference);
  std::vector<u32> got, want;
  u32 w, h;
  ASSERT_TRUE(r->ReadTarget(0x40, 4, 0, &got, &w, &h));
  ASSERT_TRUE(reference.ReadTarget(0x40, 4, 0, &want, &w, &h));
  EXPECT_EQ(ComparePixels(interior(got, {10, 200, 50, 250}, {10, 120, 50, 250}),
                          interior(want, {10, 200, 50, 250}, {10, 120, 50, 250}))
                .mismatched,
            0u);
  EXPECT_NE(ComparePixels(got, want).mismatched, 0u);  // the edges are smoothed
  Image& target = r->targets.at({0x40, 4, 0});
  ASSERT_NE(target.twin, nullptr);
  EXPECT_EQ(Counters::Now().msaa_expands - before.msaa_expands, 1u);  // new twins: colour and depth
  // The upload made the colour twin stale while the depth twin stayed current.
  const u64 expands = Counters::Now().msaa_expands;
  testing::CommandLog log;
  second(*r);
  second(reference);
  ASSERT_TRUE(r->ReadTarget(0x40, 4, 0, &got, &w, &h));
  ASSERT_TRUE(reference.ReadTarget(0x40, 4, 0, &want, &w, &h));
  EXPECT_EQ(ComparePixels(interior(got, {0, 10, 200, 50, 250}, {0, 10, 120, 50, 250, 30}),
                          interior(want, {0, 10, 200, 50, 250}, {0, 10, 120, 50, 250, 30}))
                .mismatched,
            0u);
  EXPECT_EQ(Counters::Now().msaa_expands, expands + 1);
  ASSERT_FALSE(log.seen().pipelines.empty());
  EXPECT_EQ(log.seen().pipelines.front(), r->expand_pipelines[1]);
  EXPECT_EQ(log.seen().depth_loads.front(), VK_ATTACHMENT_LOAD_OP_LOAD);
  // Back to single samples: the twins go, nothing is expanded any more.
  {
    OutputCapture errors;
    r->Kick();
    EXPECT_EQ(errors.Text(), "[ps2gpu] MSAA: 1x\n");
  }
  EXPECT_EQ(target.twin, nullptr);
}

// A small bridge in shadow mode: every primitive the software GS draws goes to the renderer as
// the bridge's shadow modes send it, its texture decoded by the GS and uploaded.
struct ShadowBridge {
  GsRenderer& r;
  u64 texture = 1;
  explicit ShadowBridge(GsRenderer& renderer) : r(renderer) {
    zo2zori::testing::draw_kit::G().draw_hook = [this](const zo2zori::gs::Gs::DrawCall& call) { Draw(call); };
  }
  ~ShadowBridge() { zo2zori::testing::draw_kit::G().draw_hook = nullptr; }
  void Draw(const zo2zori::gs::Gs::DrawCall& call) {
    zo2zori::testing::TranslatedDraw d = zo2zori::testing::TranslateDraw(call);
    if (d.state.textured) {
      std::vector<u32> texels;
      u32 w = 0, h = 0;
      zo2zori::testing::draw_kit::G().DecodeTexture(&texels, &w, &h);
      r.UploadTexture(++texture, texels.data(), w, h);
      d.state.texture = texture;
      d.state.tex_format = 3;
    }
    r.DrawTriangles(d.state, d.vertices.data(), d.vertices.size());
  }
};

TEST_F(RendererPicturesTest, WhatTheSoftwareGsDrawsFromItsRegisters) {
  namespace dk = zo2zori::testing::draw_kit;
  namespace gs = zo2zori::gs;
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  gs::Gs& g = dk::G();
  g.FinishJobs();
  std::mt19937 rng(40);
  for (u32 i = 0; i < gs::kMemoryBytes / 4; ++i) {
    const u32 v = rng();
    std::memcpy(g.memory.Data() + 4 * i, &v, 4);
  }
  // The targets as memory holds them, before anything draws.
  for (u32 fbp : {0u, 0x40u}) {
    std::vector<u32> pixels(256 * 256);
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) pixels[y * 256 + x] = g.memory.Read(fbp * 32, 4, x, y, gs::kPsmCt32);
    }
    r->UploadTarget(fbp, 4, 0, pixels.data(), 256, 256);
  }
  const u64 tex32 = dk::Tex0(0x2000, 1, gs::kPsmCt32, 6, 6, 1);
  const u64 tex8 = 0x2800 | 1ull << 14 | u64{gs::kPsmT8} << 20 | 6ull << 26 | 6ull << 30 | 1ull << 34 |
                   0x3800ull << 37 | 1ull << 61;
  {
    ShadowBridge bridge(*r);
    dk::Regs({{0x4C, dk::Frame(0, 4)}, {0x40, dk::Scissor(0, 255, 0, 255)}, {0x18, 0}, {0x47, 0}, {0x4E, 1ull << 32}});
    dk::Sprite(10, 10, 120, 80, dk::Rgba(200, 30, 90, 128));
    dk::Regs({{0x06, tex32}, {0x14, 0}, {0x08, 0}});
    dk::Regs({{0x00, dk::Prim(6, false, true, false, false, true)}, {0x01, dk::Rgba(128, 128, 128, 128)},
              {0x03, 8 | 8ull << 16}, {0x05, dk::Xyz(130, 10)}, {0x03, (64 * 16 + 8) | (64ull * 16 + 8) << 16},
              {0x05, dk::Xyz(194, 74)}});
    dk::Regs({{0x06, tex8}, {0x3B, 0x0000008000000000ull}, {0x47, 1 | 5 << 1 | 0x40 << 4 | 1 << 12}});
    dk::Regs({{0x00, dk::Prim(6, false, true, false, false, true)}, {0x01, dk::Rgba(100, 128, 128, 128)},
              {0x03, 8 | 8ull << 16}, {0x05, dk::Xyz(20, 100)}, {0x03, (64 * 16 + 8) | (64ull * 16 + 8) << 16},
              {0x05, dk::Xyz(84, 164)}});
    dk::Regs({{0x47, 1 << 14 | 1 << 15}});  // DATE, DATM 1
    dk::Sprite(0, 150, 256, 256, dk::Rgba(20, 200, 250, 40));
    dk::Regs({{0x47, 0}, {0x4C, dk::Frame(0x40, 4)}});
    dk::Regs({{0x00, dk::Prim(3, true)}, {0x01, dk::Rgba(255, 0, 0, 128)}, {0x05, dk::Xyz(10.5f, 10.25f)},
              {0x01, dk::Rgba(0, 255, 0, 64)}, {0x05, dk::Xyz(240, 40)}, {0x01, dk::Rgba(0, 0, 255, 255)},
              {0x05, dk::Xyz(120, 250.5f)}});
    g.FinishJobs();
  }
  for (u32 fbp : {0u, 0x40u}) {
    SCOPED_TRACE(fbp);
    std::vector<u32> got, want(256 * 256);
    u32 w, h;
    ASSERT_TRUE(r->ReadTarget(fbp, 4, 0, &got, &w, &h));
    got.resize(256 * 256);
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) want[y * 256 + x] = g.memory.Read(fbp * 32, 4, x, y, gs::kPsmCt32);
    }
    const PixelDiff d = ComparePixels(got, want);
    if (fbp == 0) {
      EXPECT_EQ(d.mismatched, 0u) << "first at " << d.first % 256 << "," << d.first / 256;
    } else {
      EXPECT_LE(d.worst, 1u);
      std::printf("[ pictures ] the software GS's Gouraud triangle: %llu of 65536 pixels off, by at most %u\n",
                  static_cast<unsigned long long>(d.mismatched), d.worst);
    }
  }
}

// Subtractive blends (each operand order, the destination or the source subtracted, with the
// source's alpha and with FIX, the destination or nothing added) drawn by the software GS over
// noise, through the fixed-function blender: each sprite's pixels come out as the GS's, within
// the blender's rounding.
TEST_F(RendererPicturesTest, SubtractiveBlendsDrawWhatTheSoftwareGsDraws) {
  namespace dk = zo2zori::testing::draw_kit;
  namespace gs = zo2zori::gs;
  std::unique_ptr<VulkanGsRenderer> r = MakeRenderer(Gpu());
  ASSERT_NE(r, nullptr);
  gs::Gs& g = dk::G();
  g.FinishJobs();
  std::mt19937 rng(41);
  for (u32 i = 0; i < gs::kMemoryBytes / 4; ++i) {
    const u32 v = rng();
    std::memcpy(g.memory.Data() + 4 * i, &v, 4);
  }
  std::vector<u32> pixels(256 * 256);
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) pixels[y * 256 + x] = g.memory.Read(0, 4, x, y, gs::kPsmCt32);
  }
  r->UploadTarget(0, 4, 0, pixels.data(), 256, 256);
  const struct {
    u32 a, b, c, d, fix;
  } blends[] = {
      {1, 0, 0, 2, 0},     // (Cd - Cs) As: the source subtracted
      {0, 1, 2, 2, 0x80},  // (Cs - Cd) FIX: the destination subtracted
      {2, 0, 0, 1, 0},     // Cd - Cs As
      {2, 1, 2, 0, 0x60},  // Cs - Cd FIX
      {0, 1, 0, 2, 0},     // (Cs - Cd) As
      {1, 0, 2, 1, 0x40},  // (Cd - Cs) FIX + Cd
  };
  {
    ShadowBridge bridge(*r);
    dk::Regs({{0x4C, dk::Frame(0, 4)}, {0x40, dk::Scissor(0, 255, 0, 255)}, {0x18, 0}, {0x47, 0}, {0x4E, 1ull << 32},
              {0x46, 1}});
    for (u32 i = 0; i < std::size(blends); ++i) {
      const auto& b = blends[i];
      const float x = 8.0f + 80.0f * static_cast<float>(i % 3), y = 8.0f + 120.0f * static_cast<float>(i / 3);
      dk::Regs({{0x42, dk::Alpha(b.a, b.b, b.c, b.d, b.fix)}});
      dk::Sprite(x, y, x + 72, y + 110, dk::Rgba(90 + 20 * i, 200 - 30 * i, 40 + 35 * i, 0x30 + 0x10 * i),
                 dk::Prim(6, false, false, false, true));
    }
    g.FinishJobs();
  }
  std::vector<u32> got, want(256 * 256);
  u32 w, h;
  ASSERT_TRUE(r->ReadTarget(0, 4, 0, &got, &w, &h));
  got.resize(256 * 256);
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) want[y * 256 + x] = g.memory.Read(0, 4, x, y, gs::kPsmCt32);
  }
  for (u32 i = 0; i < std::size(blends); ++i) {
    SCOPED_TRACE(i);
    const u32 x0 = 8 + 80 * (i % 3), y0 = 8 + 120 * (i / 3);
    std::vector<u32> a, b;
    for (u32 y = y0; y < y0 + 110; ++y) {
      for (u32 x = x0; x < x0 + 72; ++x) {
        a.push_back(got[y * 256 + x]);
        b.push_back(want[y * 256 + x]);
      }
    }
    const PixelDiff d = ComparePixels(a, b);
    EXPECT_LE(d.worst, 1u) << d.mismatched << " pixels off";
  }
  EXPECT_LE(ComparePixels(got, want).worst, 1u);
}

}  // namespace
}  // namespace ps2gpu
