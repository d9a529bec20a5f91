// Draw batching on the driver: which states share a batch, shader blending by its rules, the
// flush a draw needs before it reads what the batch drew, the read region by wrap mode, texture
// ranges at raised resolutions (flat quads, upscaled sprites and their neighbours), the range
// array's start and padding, the fast paths of draw runs, and the scale with its rule. Batching is
// observed through the staged arrays and the draw, pass and pass-end counters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "tests/gpu/renderer/renderer_kit.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::CommandLog;
using testing::Counters;
using testing::SpriteVertices;
using testing::TargetState;
using testing::Vert;

void Draw(GsRenderer& r, const GsDrawState& s, const std::vector<GsVertex>& v) {
  r.DrawTriangles(s, v.data(), v.size());
}

// ---- states ----

TEST(SameBatch, ComparesTheWholeRecordThenOnlyTheFieldsThatMeanSomething) {
  const GsDrawState base = TargetState(0, 10);
  struct Row {
    const char* what;
    void (*change)(GsDrawState&);
    bool same;
  };
  const Row rows[] = {
      {"width, height and gouraud", [](GsDrawState& s) { s.width = 600, s.height = 300, s.gouraud = 0; }, true},
      {"texture fields while untextured", [](GsDrawState& s) { s.texture = 9, s.tw = 64, s.wms = 3; }, true},
      {"alpha-test fields while off", [](GsDrawState& s) { s.atst = 4, s.aref = 9, s.afail = 2; }, true},
      {"blend fields while off", [](GsDrawState& s) { s.blend_a = 2, s.fix = 3, s.pabe = 1; }, true},
      {"depth fields while off", [](GsDrawState& s) { s.zbp = 5, s.ztst = 3, s.depth_write = 0; }, true},
      {"fog colour while off", [](GsDrawState& s) { s.fogcol = 0x123456; }, true},
      {"DATM while off", [](GsDrawState& s) { s.datm = 1; }, true},
      {"the frame mask", [](GsDrawState& s) { s.fbmsk = 1; }, false},
      {"the scissor", [](GsDrawState& s) { s.scissor_y1 = 100; }, false},
      {"the options", [](GsDrawState& s) { s.options = 2; }, false},
      {"texturing", [](GsDrawState& s) { s.textured = 1; }, false},
      {"a texture field while textured", [](GsDrawState& s) { s.textured = 1, s.texture = 1; }, false},
      {"blending with its fix", [](GsDrawState& s) { s.blend = 1, s.fix = 7; }, false},
      {"depth on", [](GsDrawState& s) { s.depth_test = 1; }, false},
      {"sprite", [](GsDrawState& s) { s.sprite = 1; }, false},
      {"upscaled sprite", [](GsDrawState& s) { s.upscaled_sprite = 1; }, false},
  };
  for (const Row& row : rows) {
    GsDrawState other = base;
    row.change(other);
    EXPECT_EQ(SameBatch(base, other), row.same) << row.what;
    EXPECT_EQ(SameBatch(other, base), row.same) << row.what;
  }
  GsDrawState on = base, on2 = base;
  on.textured = on2.textured = 1;
  on2.gouraud = 0;
  EXPECT_TRUE(SameBatch(on, on2));
}

TEST(ShaderBlend, FollowsTheMaskAndBlendRules) {
  const bool masks = g_masks_in_shader, dual = g_dual_source_blend;
  const auto state = [](u32 psm, u32 fbmsk, u8 blend, u32 a, u32 b, u32 c, u32 d, u32 fix = 128, u8 colclamp = 1,
                         u8 alpha_high = 0) {
    GsDrawState s = TargetState(0, 10, psm);
    s.fbmsk = fbmsk;
    s.blend = blend;
    s.blend_a = a, s.blend_b = b, s.blend_c = c, s.blend_d = d, s.fix = fix;
    s.colclamp = colclamp, s.alpha_high = alpha_high;
    return s;
  };
  struct Row {
    bool masks, dual;
    GsDrawState s;
    bool shader;
  };
  const Row rows[] = {
      // Masks in the shader: a 24-bit target's alpha counts as masked, a 32-bit one's does not.
      {true, true, state(0x01, 0x0F000000, 0, 0, 1, 0, 1), false},
      {true, true, state(0x00, 0x0F000000, 0, 0, 1, 0, 1), true},
      {true, true, state(0x02, 0x00000007, 0, 0, 1, 0, 1), false},  // below the 5 bits kept
      {true, true, state(0x02, 0x00000018, 0, 0, 1, 0, 1), true},
      {false, true, state(0x00, 0x0F000000, 0, 0, 1, 0, 1), false},
      // 32-bit targets: A = B is never in the shader; FIX above 128; the destination's alpha
      // (Ad / 128 on the GS, up to almost 2.0); a source alpha that may pass 0x80; D equal to A
      // (a factor 1 + C); COLCLAMP off where the results can leave 0-255.
      {false, true, state(0x00, 0, 1, 1, 1, 2, 0, 200), false},
      {false, true, state(0x00, 0, 1, 1, 1, 0, 2, 128, 0, 1), false},
      {false, true, state(0x00, 0, 1, 0, 1, 2, 1, 129), true},
      {false, true, state(0x00, 0, 1, 0, 1, 2, 1, 128), false},
      {false, true, state(0x00, 0, 1, 0, 1, 1, 1), true},
      {false, true, state(0x00, 0, 1, 0, 1, 0, 1), false},
      {false, true, state(0x00, 0, 1, 0, 1, 0, 1, 128, 1, 1), true},
      {false, true, state(0x00, 0, 1, 0, 1, 2, 0, 64), true},
      {false, true, state(0x00, 0, 1, 1, 0, 2, 1, 64), true},
      {false, true, state(0x00, 0, 1, 0, 1, 2, 1, 128, 0), false},  // a mix of two colours stays in range
      {false, true, state(0x00, 0, 1, 0, 2, 0, 2, 128, 0), false},  // Cs As alone too
      {false, true, state(0x00, 0, 1, 0, 2, 2, 1, 128, 0), true},   // Cs + Cd wraps
      {false, true, state(0x00, 0, 1, 1, 0, 2, 2, 64, 0), true},    // (Cd - Cs) F can fall below 0
      // 16-bit targets.
      {false, false, state(0x02, 0, 1, 0, 1, 0, 1), true},
      {false, true, state(0x02, 0, 1, 0, 2, 1, 2), true},
      {false, true, state(0x02, 0, 1, 0, 2, 2, 2, 64), false},
      {false, true, state(0x02, 0, 1, 1, 2, 2, 2, 64), true},
      {false, true, state(0x02, 0, 1, 1, 0, 2, 0, 128), false},
      {false, true, state(0x02, 0, 1, 1, 1, 2, 0, 128), true},
      {false, true, state(0x02, 0, 1, 0, 1, 2, 0, 128), true},
      {false, true, state(0x02, 0, 1, 0, 1, 2, 1, 128), false},
      {false, true, state(0x02, 0, 1, 0, 1, 0, 1), true},
      {false, true, state(0x02, 0, 1, 0, 2, 0, 1), false},
  };
  int i = 0;
  for (const Row& row : rows) {
    g_masks_in_shader = row.masks;
    g_dual_source_blend = row.dual;
    EXPECT_EQ(ShaderBlend(row.s), row.shader) << "row " << i;
    ++i;
  }
  GsDrawState narrow = state(0x00, 0, 1, 0, 1, 1, 1);
  narrow.fbw = 2;
  g_masks_in_shader = false;
  EXPECT_TRUE(ShaderBlend(narrow));
  narrow.fbw = 10;
  narrow.sprite = 1;
  EXPECT_TRUE(ShaderBlend(narrow));
  g_masks_in_shader = masks;
  g_dual_source_blend = dual;
}

TEST(ShaderBlend, TheSourceAlphaMayPassOneFromTheVerticesOrWhatTheTextureFormatTells) {
  const auto high = [](u32 vertex_alpha, u8 textured, u8 tcc, u32 tfx, u32 format, u32 ta0, u32 ta1, u32 c = 0) {
    GsDrawState s = TargetState(0, 10);
    s.blend = 1, s.blend_a = 0, s.blend_b = 1, s.blend_c = c, s.blend_d = 1;
    s.textured = textured, s.tcc = tcc, s.tfx = tfx, s.tex_format = format, s.ta0 = ta0, s.ta1 = ta1;
    const std::vector<GsVertex> v = {Vert(0, 0, 0x10u << 24), Vert(8, 0, vertex_alpha << 24), Vert(0, 8, 0x20u << 24)};
    return SourceAlphaHigh(s, v.data(), v.size());
  };
  EXPECT_EQ(high(0x80, 0, 1, 0, 3, 0, 0), 0);       // 1.0 at most
  EXPECT_EQ(high(0x81, 0, 1, 0, 3, 0, 0), 1);       // any vertex above
  EXPECT_EQ(high(0x81, 0, 1, 0, 3, 0, 0, 2), 0);    // FIX is the factor
  EXPECT_EQ(high(0x40, 1, 0, 0, 3, 0, 0), 0);       // TCC off: the vertices' alpha
  EXPECT_EQ(high(0x80, 1, 1, 0, 3, 0, 0), 1);       // a decoded texture may hold anything
  EXPECT_EQ(high(0x80, 1, 1, 0, 1, 0x80, 0), 0);    // 24-bit: TA0 times the vertex
  EXPECT_EQ(high(0x80, 1, 1, 0, 1, 0x81, 0), 1);
  EXPECT_EQ(high(0x40, 1, 1, 0, 2, 0x80, 0xFF), 0); // 16-bit, MODULATE: 0xFF x 0x40 / 128
  EXPECT_EQ(high(0x40, 1, 1, 1, 2, 0x80, 0xFF), 1); // DECAL takes the texel's
  EXPECT_EQ(high(0x40, 1, 1, 2, 2, 0x40, 0x40), 0); // HIGHLIGHT adds them: 0x80
  EXPECT_EQ(high(0x41, 1, 1, 2, 2, 0x40, 0x40), 1);
}

// ---- batches on a renderer ----

class DrawBatchingTest : public testing::RendererTest {};

TEST_F(DrawBatchingTest, StatesDifferingInSizeOrShadingShareABatchAndFlatTrianglesTakeTheThirdColour) {
  VulkanGsRenderer& r = R();
  GsDrawState a = TargetState(0, 10);
  GsDrawState b = a;
  b.width = 600;
  b.gouraud = 0;
  const Counters before = Counters::Now();
  Draw(r, a, {Vert(0, 0, 1), Vert(10, 0, 2), Vert(0, 10, 3)});
  Draw(r, b, {Vert(0, 0, 4), Vert(10, 0, 5), Vert(0, 10, 6), Vert(20, 20, 7)});  // the fourth is ignored
  ASSERT_EQ(r.staged.count, 6u);
  const GpuVertex* v = r.staged.data.get();
  EXPECT_EQ(v[0].rgba, 1u);
  EXPECT_EQ(v[2].rgba, 3u);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(v[i].rgba, 6u);
  // Fewer than three vertices of another state: nothing staged, but the batch ends.
  GsDrawState c = a;
  c.fbmsk = 0xFF;
  Draw(r, c, {Vert(0, 0, 1), Vert(1, 1, 1)});
  EXPECT_EQ(r.staged.count, 0u);
  r.Kick();
  const Counters d = Counters::Now() - before;
  EXPECT_EQ(d.draws, 1u);
  EXPECT_EQ(d.passes, 1u);
  EXPECT_EQ(d.ends[kEndOtherWork], 1u);  // the kick's submission
  EXPECT_EQ(d.submits, 1u);
}

TEST_F(DrawBatchingTest, AFeedbackDrawFlushesFirstOnlyWhenItReadsWhatTheBatchDrew) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0, 4);
  s.sprite = 1;
  s.textured = 1, s.from_target = 1, s.source_fbp = 0, s.source_fbw = 4, s.tw = 256, s.th = 256;
  const float t = 1.0f / 256;
  r.Flush();
  const Counters before = Counters::Now();
  Draw(r, s, SpriteVertices(0, 0, 32, 32, 0x80808080u, 100 * t, 100 * t, 132 * t, 132 * t));
  // Reads texels 200-231: not drawn yet by the batch.
  Draw(r, s, SpriteVertices(64, 0, 96, 32, 0x80808080u, 200 * t, 0, 232 * t, 32 * t));
  EXPECT_EQ(r.staged.count, 12u);
  // Reads texels 10-41, which the first draw wrote: the batch is flushed first.
  Draw(r, s, SpriteVertices(128, 0, 160, 32, 0x80808080u, 10 * t, 10 * t, 42 * t, 42 * t));
  EXPECT_EQ(r.staged.count, 6u);
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  // The flush copies what the batch reads, a pixel around it, no more.
  CommandLog log;
  r.Flush();
  ASSERT_EQ(log.seen().copies.size(), 1u);
  const VkImageCopy& copy = log.seen().copies[0];
  EXPECT_EQ(copy.srcOffset.x, 9);
  EXPECT_EQ(copy.srcOffset.y, 9);
  EXPECT_EQ(copy.extent.width, 34u);
  EXPECT_EQ(copy.extent.height, 34u);
  const Counters d = Counters::Now() - before;
  EXPECT_EQ(d.draws, 2u);
  EXPECT_EQ(d.feedback, 2u);
  EXPECT_EQ(d.ends[kEndOwnCopy], 1u);
}

TEST_F(DrawBatchingTest, TheReadRegionFollowsTheWrapModes) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0, 4);
  s.textured = 1, s.from_target = 1, s.source_fbp = 0, s.source_fbw = 4, s.tw = 64, s.th = 64;
  const float t = 1.0f / 64;
  const std::vector<GsVertex> inside = SpriteVertices(100, 100, 110, 110, 0x80808080u, 4 * t, 8 * t, 20 * t, 30 * t);
  const std::vector<GsVertex> across = SpriteVertices(100, 100, 110, 110, 0x80808080u, -4 * t, 8 * t, 20 * t, 30 * t);
  struct Row {
    u32 wms, wmt;
    const std::vector<GsVertex>* v;
    bool outside;
    i32 rect[4];
  } rows[] = {
      // clang-format off
      {0, 0, &inside, false, {4, 8, 19, 29}},      // REPEAT inside the texture: its texels
      {0, 0, &across, true, {}},                   // REPEAT across the edge: any texel
      {3, 0, &inside, true, {}},                   // REGION_REPEAT: any texel
      {1, 1, &across, false, {0, 8, 19, 29}},      // CLAMP
      {2, 2, &inside, false, {10, 12, 15, 20}},    // REGION_CLAMP into [10, 15] x [12, 20]
      // clang-format on
  };
  for (const Row& row : rows) {
    s.wms = row.wms, s.wmt = row.wmt;
    s.minu = 10, s.maxu = 15, s.minv = 12, s.maxv = 20;
    Draw(r, s, *row.v);
    EXPECT_EQ(r.reads_outside, row.outside) << row.wms;
    if (!row.outside) {
      ASSERT_TRUE(r.read_set);
      EXPECT_EQ(std::vector<i32>(r.read, r.read + 4), std::vector<i32>(row.rect, row.rect + 4)) << row.wms;
    }
    r.Flush();
    EXPECT_FALSE(r.read_set);
    EXPECT_FALSE(r.reads_outside);
  }
}

TEST_F(DrawBatchingTest, AtScaleOneNoRangeIsEverStaged) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> texels(64, 0xFFFFFFFFu);
  r.UploadTexture(1, texels.data(), 8, 8);
  GsDrawState s = TargetState(0, 10);
  s.textured = 1, s.texture = 1, s.tw = 8, s.th = 8;
  s.upscaled_sprite = 1;
  Draw(r, s, SpriteVertices(0, 0, 8, 8, 0x80808080u, 0, 0, 1, 1));
  Draw(r, s, {Vert(0, 0, 0, 0, 0), Vert(8, 0, 0, 1, 0), Vert(0, 8, 0, 0, 1)});
  EXPECT_EQ(r.ranges.count, 0u);
  EXPECT_EQ(r.staged.count, 9u);
  r.Flush();
}

TEST_F(DrawBatchingTest, AtScaleTwoFlatQuadsAreInsetUnlessASideIsShared) {
  VulkanGsRenderer& r = R();
  r.SetScale(2);
  const std::vector<u32> texels(64 * 64, 0xFFFFFFFFu);
  r.UploadTexture(1, texels.data(), 64, 64);
  GsDrawState s = TargetState(0, 10);
  s.textured = 1, s.texture = 1, s.tw = 64, s.th = 64;
  Draw(r, s, {Vert(0, 0, 0, 0.25f, 0.25f), Vert(16, 0, 0, 0.5f, 0.25f), Vert(0, 16, 0, 0.25f, 0.5f)});
  EXPECT_TRUE(r.held);
  Draw(r, s, {Vert(16, 0, 0, 0.5f, 0.25f), Vert(16, 16, 0, 0.5f, 0.5f), Vert(0, 16, 0, 0.25f, 0.5f)});
  EXPECT_FALSE(r.held);
  ASSERT_EQ(r.ranges.count, 6u);
  const TexRange* range = r.ranges.data.get();
  const float inset = 0.01f / 64;
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(range[i].s0, 0.25f + inset);
    EXPECT_FLOAT_EQ(range[i].t0, 0.25f + inset);
    EXPECT_FLOAT_EQ(range[i].s1, 0.5f - inset);
    EXPECT_FLOAT_EQ(range[i].t1, 0.5f - inset);
  }
  // A second quad to the right shares the first one's right side: both get the raw edge there.
  Draw(r, s, {Vert(16, 0, 0, 0.5f, 0.25f), Vert(32, 0, 0, 0.75f, 0.25f), Vert(16, 16, 0, 0.5f, 0.5f)});
  Draw(r, s, {Vert(32, 0, 0, 0.75f, 0.25f), Vert(32, 16, 0, 0.75f, 0.5f), Vert(16, 16, 0, 0.5f, 0.5f)});
  ASSERT_EQ(r.ranges.count, 12u);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(range[i].s1, 0.5f);
  for (int i = 6; i < 12; ++i) {
    EXPECT_FLOAT_EQ(range[i].s0, 0.5f);
    EXPECT_FLOAT_EQ(range[i].s1, 0.75f - inset);
    EXPECT_FLOAT_EQ(range[i].t0, 0.25f + inset);
  }
  r.Flush();
  // With bilinear filtering the inset is half a texel; a triangle of another depth holds nothing.
  s.bilinear = 1;
  Draw(r, s, {Vert(0, 0, 0, 0.25f, 0.25f), Vert(16, 0, 0, 0.5f, 0.25f), Vert(0, 16, 0, 0.25f, 0.5f)});
  Draw(r, s, {Vert(16, 0, 0, 0.5f, 0.25f), Vert(16, 16, 0, 0.5f, 0.5f), Vert(0, 16, 0, 0.25f, 0.5f)});
  EXPECT_FLOAT_EQ(r.ranges.data[0].s0, 0.25f + 0.5f / 64);
  Draw(r, s, {Vert(0, 0, 0, 0, 0, 1, 5), Vert(16, 0, 0, 0, 0, 1, 6), Vert(0, 16, 0, 0, 0, 1, 5)});
  EXPECT_FALSE(r.held);
  EXPECT_EQ(r.ranges.data[6].s0, kNoRange.s0);
  r.Flush();
}

TEST_F(DrawBatchingTest, UpscaledSpritesAreClampedInsideTheirTexelsAndOpenTowardsTheirNeighbours) {
  VulkanGsRenderer& r = R();
  r.SetScale(2);
  const std::vector<u32> texels(32 * 32, 0xFFFFFFFFu);
  r.UploadTexture(1, texels.data(), 32, 32);
  GsDrawState s = TargetState(0, 10);
  s.sprite = 1, s.upscaled_sprite = 1;
  s.textured = 1, s.texture = 1, s.tw = 32, s.th = 32;
  const float t = 1.0f / 32;
  Draw(r, s, SpriteVertices(0, 0, 16, 16, 0x80808080u, 0, 0, 16 * t, 16 * t));
  const float inset = 0.01f / 32;
  EXPECT_FLOAT_EQ(r.ranges.data[0].s0, inset);
  EXPECT_FLOAT_EQ(r.ranges.data[0].s1, 16 * t - inset);
  // Its right neighbour: the shared edge is open in both.
  Draw(r, s, SpriteVertices(16, 0, 32, 16, 0x80808080u, 16 * t, 0, 32 * t, 16 * t));
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(r.ranges.data[i].s1, 16 * t);
  EXPECT_FLOAT_EQ(r.ranges.data[6].s0, 16 * t);
  EXPECT_FLOAT_EQ(r.ranges.data[6].s1, 32 * t - inset);
  EXPECT_FLOAT_EQ(r.ranges.data[6].t0, inset);
  r.Flush();
  // A sprite sampling a target: the range lies at the sample points of its first and last pixels.
  s.texture = 0;
  s.from_target = 1, s.source_fbp = 0x100, s.source_fbw = 10, s.tw = 1024, s.th = 512;
  Draw(r, s, SpriteVertices(10, 20, 20, 40, 0x80808080u, 0.0f, 0.0f, 0.5f, 1.0f));
  // ds = 0.05 per pixel from column 10, dt = 0.05 from row 20.
  EXPECT_NEAR(r.ranges.data[0].s0, 0.0f, 1e-6);
  EXPECT_NEAR(r.ranges.data[0].s1, 0.45f, 1e-6);
  EXPECT_NEAR(r.ranges.data[0].t1, 0.95f, 1e-6);
  r.Flush();
}

TEST_F(DrawBatchingTest, DrawRunsTakeTheirFastPathsAndFlatTrianglesStillPair) {
  VulkanGsRenderer& r = R();
  GsDrawState s = TargetState(0, 10);
  std::vector<GsVertex> groups;
  for (int g = 0; g < 10; ++g) {
    for (const GsVertex& v : SpriteVertices(g * 10.0f, 0, g * 10.0f + 8, 8, 0x80808080u)) groups.push_back(v);
  }
  const Counters before = Counters::Now();
  r.DrawTriangleRun(s, groups.data(), 6, 10);
  EXPECT_EQ(r.staged.count, 60u);
  r.Flush();
  EXPECT_EQ((Counters::Now() - before).draws, 1u);
  // Single textured triangles at scale 2: a flat pair becomes a quad, a sloped one is appended.
  r.SetScale(2);
  const std::vector<u32> texels(64, 0xFFFFFFFFu);
  r.UploadTexture(1, texels.data(), 8, 8);
  s.textured = 1, s.texture = 1, s.tw = 8, s.th = 8;
  const std::vector<GsVertex> tris = {
      // clang-format off
      Vert(0, 0, 0, 0, 0), Vert(8, 0, 0, 1, 0), Vert(0, 8, 0, 0, 1),                               // flat
      Vert(8, 0, 0, 1, 0), Vert(8, 8, 0, 1, 1), Vert(0, 8, 0, 0, 1),                               // its partner
      Vert(20, 0, 0, 0, 0, 1, 1), Vert(28, 0, 0, 1, 0, 1, 2), Vert(20, 8, 0, 0, 1, 1, 3)};         // sloped z
      // clang-format on
  r.DrawTriangleRun(s, tris.data(), 3, 3);
  EXPECT_EQ(r.staged.count, 9u);
  ASSERT_EQ(r.ranges.count, 9u);
  EXPECT_NE(r.ranges.data[0].s0, kNoRange.s0);
  EXPECT_EQ(r.ranges.data[6].s0, kNoRange.s0);
  EXPECT_EQ(r.quads.size(), 1u);
  r.Flush();
}

TEST_F(DrawBatchingTest, TheScaleAndItsRuleDropTargetsOnlyWhenTheyChange) {
  VulkanGsRenderer& r = R();
  const struct {
    u32 asked, kept;
  } rows[] = {{0, 1}, {9, 8}, {3, 3}, {1, 1}};
  for (const auto& row : rows) {
    r.SetScale(row.asked);
    EXPECT_EQ(r.Scale(), row.kept);
  }
  Draw(r, TargetState(0, 10), SpriteVertices(0, 0, 8, 8, 1));
  r.Flush();
  ASSERT_EQ(r.targets.size(), 1u);
  r.SetScale(1);  // the same factor keeps every image
  r.SetScaleRule(0, 0, 0);
  EXPECT_EQ(r.targets.size(), 1u);
  r.SetScaleRule(0, 64, 5);
  EXPECT_EQ(r.targets.size(), 0u);
  r.SetScale(2);
  // 640 wide lies in 321-1023: scaled wherever it is; 320 only inside the rule's pages.
  EXPECT_EQ(r.ScaleFor(200, 640), 2u);
  EXPECT_EQ(r.ScaleFor(200, 320), 1u);
  EXPECT_EQ(r.ScaleFor(10, 320), 2u);
  EXPECT_EQ(r.ScaleFor(10, 321), 2u);
  EXPECT_EQ(r.ScaleFor(10, 1024), 1u);
}

}  // namespace
}  // namespace ps2gpu
