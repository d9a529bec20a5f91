// The compute effect shaders, one pass at a time on lavapipe (recorded by hand on a 64 x 64
// target and depth buffer as RunEffect records them), against the CPU transcription of the
// effect formulas in effects_model.h. That transcription was written by the tester from the
// formulas, apart from the shaders, so these checks are partly independent: a slip in reading a
// formula the same way twice is not caught, a slip in either copy is. Inputs of later passes are
// the earlier passes' outputs read back. Tint is checked exactly, the Composite skip bit for bit,
// the GS depth of a float depth on both sides of the split of the depth mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/gpu/renderer/effects_kit.h"
#include "tests/gpu/renderer/effects_model.h"

namespace ps2gpu::testing {
namespace {

using P = GsEffects::Pass;
constexpr u32 kSide = 64;
constexpr float kP0 = 8589934592.0f;  // 2^33: view depth = 2^33 / GS depth

// The scene: a floor rising towards the top of the picture and a box in front of it.
float SceneZ(u32 x, u32 y) {
  if (x >= 20 && x < 44 && y >= 12 && y < 32) return 3.0f;
  return 2.2f + static_cast<float>(63 - y) * 0.12f;
}
// GS depths with at most 24 significant bits, so that their float depths are exact.
std::vector<u32> SceneDepths() {
  std::vector<u32> z(kSide * kSide);
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) z[y * kSide + x] = static_cast<u32>(8589934592.0 / SceneZ(x, y)) & ~0xFFu;
  }
  return z;
}
// Channels in steps of 4 (so that tints by quarters land on whole values), alpha 0x80.
std::vector<u32> ScenePixels() {
  std::vector<u32> px(kSide * kSide);
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) {
      px[y * kSide + x] = ((x * 4) & 0xFC) | ((y * 4) & 0xFC) << 8 | (((x + y) * 2) & 0xFC) << 16 | 0x80u << 24;
    }
  }
  return px;
}

fx::Picture PictureOf(const std::vector<float>& texels, u32 w, u32 h) {
  fx::Picture p;
  p.w = w;
  p.h = h;
  p.texels = texels;
  return p;
}

class EffectShadersTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeTarget(kSide, kSide, ScenePixels(), SceneDepths());
    R().RunEffect(Request(0, 0, 0, 0, 0));  // makes the placeholders
    m_.rect[2] = m_.rect[3] = kSide;
    m_.tw = m_.th = kSide;
    for (u32 z : SceneDepths()) m_.depth.push_back(static_cast<float>(z) * 0x1p-33f);
    m_.stencil.assign(kSide * kSide, 0);
    m_.p[0] = kP0;
    m_.p[2] = m_.p[3] = 1.0f;
    m_.size[2] = 5;
    const VkCommandBuffer cmd = R().MemoryCommands();
    set_ = &Fx().SetFor(kSide, kSide, cmd);
  }
  GsEffects::Push PushOf() const {
    GsEffects::Push push{};
    for (int i = 0; i < 4; ++i) push.rect[i] = m_.rect[i], push.size[i] = m_.size[i];
    for (int i = 0; i < 22; ++i) push.p[i] = m_.p[i];
    return push;
  }
  // Runs a pass into a scratch image over its size and gives its texels.
  fx::Picture Into(P pass, const GsEffects::Scratch& out, const GsEffects::Scratch* a = nullptr,
                   const GsEffects::Scratch* b = nullptr) {
    RunPass(pass, PushOf(), &out, a, b, out.width, out.height);
    return PictureOf(ReadScratch(out), out.width, out.height);
  }
  // Runs a pass that writes the target and gives the target's pixels; the model sees the target as
  // it was before.
  std::vector<u32> Onto(P pass, const GsEffects::Scratch* a = nullptr) {
    m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
    RunPass(pass, PushOf(), nullptr, a, nullptr, kSide, kSide);
    return ReadPixels();
  }
  void SetSize(i32 w, i32 h, i32 last) {
    m_.size[0] = w;
    m_.size[1] = h;
    m_.size[3] = last;
  }

  fx::Model m_;
  GsEffects::Set* set_ = nullptr;
};

// Every texel of a scratch picture against the model's pass (rgb and alpha within tol, or
// relative for the depth channel of occlusion passes). Returns the texels that differ.
template <typename F>
int CompareAll(const fx::Picture& got, F&& want, float tol, const char* what, bool relative_g = false) {
  int bad = 0;
  for (u32 y = 0; y < got.h; ++y) {
    for (u32 x = 0; x < got.w; ++x) {
      const fx::V4 g = got.At(static_cast<i32>(x), static_cast<i32>(y));
      const fx::V4 w = want(static_cast<i32>(x), static_cast<i32>(y));
      for (int c = 0; c < 4; ++c) {
        const float t = relative_g && c == 1 ? std::fabs(w[c]) * 2e-3f + 1e-3f : tol;
        if (!(std::fabs(g[c] - w[c]) <= t)) {
          if (bad++ < 4) {
            ADD_FAILURE() << what << " at (" << x << ", " << y << ") channel " << c << ": " << g[c] << " against "
                          << w[c];
          }
          break;
        }
      }
    }
  }
  return bad;
}

// The target's pixels against the model (channels within `within` of 255 x the model's value).
int CompareTarget(const std::vector<u32>& got, const std::function<fx::V4(i32, i32)>& want, int within,
                  const char* what) {
  int bad = 0;
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) {
      const fx::V4 w = want(static_cast<i32>(x), static_cast<i32>(y));
      for (int c = 0; c < 4; ++c) {
        const int g = static_cast<int>((got[y * kSide + x] >> (8 * c)) & 0xFF);
        const int e = static_cast<int>(std::lround(std::clamp(w[c], 0.0f, 1.0f) * 255.0f));
        if (std::abs(g - e) > within) {
          if (bad++ < 4)
            ADD_FAILURE() << what << " at (" << x << ", " << y << ") channel " << c << ": " << g << " against " << e;
          break;
        }
      }
    }
  }
  return bad;
}

TEST_F(EffectShadersTest, TheOcclusionChain) {
  // DepthDown: two halves that sum to the view depth.
  SetSize(32, 32, 2);
  const fx::Picture down = Into(P::kDepthDown, set_->reduced[1]);
  for (i32 y = 0; y < 32; ++y) {
    for (i32 x = 0; x < 32; ++x) {
      const fx::V4 d = down.At(x, y);
      const float want = m_.DepthDown(x, y)[0];
      ASSERT_LE(std::fabs(d[0] - want), want * 0x1p-11f) << x << "," << y;  // the depth in half precision
      ASSERT_NEAR(d[0] + d[1], want, want * 1e-5f) << x << "," << y;      // the two halves hold it
    }
  }
  m_.a = down;
  // AmbientOcclusion: the sampled method, the horizon-based one, and every further term at once.
  struct Row {
    const char* what;
    std::vector<std::pair<int, float>> params;
  };
  // clang-format off
  const Row rows[] = {
      {"sampled", {{4, 0.8f}, {5, 1.0f}, {6, 9.0f}}},
      {"horizon-based", {{4, 0.8f}, {6, 9.0f}, {18, 1.0f}, {19, 1.5f}}},
      {"wide, protected point, contact shadow",
       {{4, 0.6f}, {5, 2.0f}, {6, 8.0f}, {7, 0.0f}, {8, 0.6f}, {9, -0.8f}, {10, 0.7f}, {11, 1.5f},
        {12, 0.0f}, {13, 0.0f}, {14, 3.0f}, {15, 0.8f}, {16, 1.0f}, {17, 2.0f}}},
      {"normal view", {{4, 0.8f}, {6, 9.0f}, {20, 5.0f}}},
  };
  // clang-format on
  fx::Picture ao;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    for (int i = 4; i < 22; ++i) m_.p[i] = 0.0f;
    for (auto [i, v] : row.params) m_.p[i] = v;
    ao = Into(P::kAmbientOcclusion, set_->reduced[0], &set_->reduced[1]);
    EXPECT_LE(CompareAll(ao, [&](i32 x, i32 y) { return m_.AmbientOcclusion(x, y); }, 0.01f, row.what, true), 0);
  }
  // The blurs, on the last occlusion but the normal view.
  for (int i = 4; i < 22; ++i) m_.p[i] = 0.0f;
  m_.p[4] = 0.8f, m_.p[5] = 1.0f, m_.p[6] = 9.0f;
  ao = Into(P::kAmbientOcclusion, set_->reduced[0], &set_->reduced[1]);
  m_.a = ao;
  const fx::Picture bx = Into(P::kAoBlurX, set_->reduced[1], &set_->reduced[0]);
  EXPECT_EQ(CompareAll(bx, [&](i32 x, i32 y) { return m_.AoBlur(x, y, false); }, 2e-3f, "AoBlurX", true), 0);
  m_.a = bx;
  const fx::Picture by = Into(P::kAoBlurY, set_->reduced[0], &set_->reduced[1]);
  EXPECT_EQ(CompareAll(by, [&](i32 x, i32 y) { return m_.AoBlur(x, y, true); }, 2e-3f, "AoBlurY", true), 0);
  // AoApply, and its depth view.
  m_.a = by;
  SetSize(kSide, kSide, 2);
  std::vector<u32> got = Onto(P::kAoApply, &set_->reduced[0]);
  EXPECT_EQ(CompareTarget(got, [&](i32 x, i32 y) { return m_.AoApply(x, y); }, 1, "AoApply"), 0);
  m_.p[20] = 2.0f, m_.p[21] = 4.0f;
  got = Onto(P::kAoApply, &set_->reduced[0]);
  EXPECT_EQ(CompareTarget(got, [&](i32 x, i32 y) { return m_.AoApply(x, y); }, 1, "AoApply's depth view"), 0);
}

TEST_F(EffectShadersTest, MotionBlurAndComposite) {
  // This frame's view moved by 0.3 view units along x since the previous one.
  const float matrix[12] = {1, 0, 0, 0.3f, 0, 1, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 12; ++i) m_.p[4 + i] = matrix[i];
  m_.p[16] = 1.0f;
  m_.p[17] = 0.3f;
  SetSize(kSide, kSide, 1);
  // Too little motion everywhere: every texel marked -1, and Composite leaves the target as it is.
  m_.p[16] = 0.01f;
  m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
  fx::Picture blur = Into(P::kMotionBlur, set_->full);
  EXPECT_EQ(CompareAll(blur, [&](i32 x, i32 y) { return m_.MotionBlur(x, y); }, 2e-3f, "still MotionBlur"), 0);
  const std::vector<u32> before = ReadPixels();
  EXPECT_EQ(Onto(P::kComposite, &set_->full), before);
  // Real motion, with the protected point over the box.
  m_.p[16] = 1.0f;
  m_.p[18] = 0.0f, m_.p[19] = 0.0f, m_.p[20] = 3.0f, m_.p[21] = 0.5f;
  m_.target = fx::FromPixels(before, kSide, kSide);
  blur = Into(P::kMotionBlur, set_->full);
  EXPECT_EQ(CompareAll(blur, [&](i32 x, i32 y) { return m_.MotionBlur(x, y); }, 3.0f / 255, "MotionBlur"), 0);
  int marked = 0;
  for (u32 i = 0; i < kSide * kSide; ++i) marked += blur.texels[i * 4 + 3] < 0 ? 1 : 0;
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, static_cast<int>(kSide * kSide));
  const std::vector<u32> after = Onto(P::kComposite, &set_->full);
  EXPECT_EQ(CompareTarget(
                after,
                [&](i32 x, i32 y) {
                  const fx::V4 s = blur.At(x, y), t = m_.target.At(x, y);
                  return s[3] < 0 ? t : fx::V4{s[0], s[1], s[2], t[3]};
                },
                0, "Composite"),
            0);
}

TEST_F(EffectShadersTest, TheBloomChainAndTheGrades) {
  m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
  m_.p[0] = 0.3f, m_.p[2] = 0.2f, m_.p[9] = 1.25f;
  m_.p[10] = 1.0f;
  SetSize(32, 32, 1);
  const fx::Picture d0 = Into(P::kBloomDown, set_->down[0]);
  EXPECT_EQ(CompareAll(d0, [&](i32 x, i32 y) { return m_.BloomDown(x, y); }, 0.006f, "first BloomDown"), 0);
  m_.p[10] = 0.0f;
  m_.a = d0;
  SetSize(16, 16, 1);
  const fx::Picture d1 = Into(P::kBloomDown, set_->down[1], &set_->down[0]);
  EXPECT_EQ(CompareAll(d1, [&](i32 x, i32 y) { return m_.BloomDown(x, y); }, 0.003f, "later BloomDown"), 0);
  m_.p[11] = 1.0f;
  m_.a = d1;
  m_.b = d0;
  SetSize(32, 32, 1);
  const fx::Picture u0 = Into(P::kBloomUp, set_->up[0], &set_->down[1], &set_->down[0]);
  EXPECT_EQ(CompareAll(u0, [&](i32 x, i32 y) { return m_.BloomUp(x, y); }, 0.003f, "BloomUp"), 0);
  // BloomGrade into the target: bloom, shoulder, contrast, saturation, warmth, vignette, dither.
  m_.a = u0;
  m_.p[1] = 0.6f, m_.p[12] = 0.5f, m_.p[13] = 1.1f, m_.p[14] = 0.9f, m_.p[15] = 0.4f, m_.p[16] = 0.05f;
  SetSize(kSide, kSide, 1);
  std::vector<u32> got = Onto(P::kBloomGrade, &set_->up[0]);
  EXPECT_EQ(CompareTarget(got, [&](i32 x, i32 y) { return m_.Grade(x, y, true); }, 1, "BloomGrade"), 0);
  // Grade alone, sharpened, then smoothed: into the full-size scratch.
  m_.p[17] = 0.7f;
  m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
  fx::Picture graded = Into(P::kGrade, set_->full);
  EXPECT_EQ(CompareAll(graded, [&](i32 x, i32 y) { return m_.Grade(x, y, false); }, 0.004f, "sharpened Grade"), 0);
  m_.p[17] = 0.0f, m_.p[18] = 12.5f, m_.p[19] = 2.0f;  // no neighbour exactly at the tolerance
  graded = Into(P::kGrade, set_->full);
  EXPECT_EQ(CompareAll(graded, [&](i32 x, i32 y) { return m_.Grade(x, y, false); }, 0.004f, "smoothed Grade"), 0);
}

TEST_F(EffectShadersTest, SceneDepthAndDepthOfField) {
  SetSize(kSide, kSide, 1);
  m_.p[1] = 0.0f;
  const fx::Picture scene = Into(P::kSceneDepth, set_->full);
  for (u32 y = 0; y < kSide; y += 7) {
    for (u32 x = 0; x < kSide; x += 7) {
      const fx::V4 g = scene.At(x, y), w = m_.SceneDepth(x, y);
      EXPECT_NEAR(g[0], w[0], w[0] * 1e-3f) << x << "," << y;
      EXPECT_EQ(g[2], 0.0f);
      EXPECT_EQ(g[3], 1.0f);
    }
  }
  // Focus on the box: it stays sharp (alpha -1), the floor away from 3 blurs.
  m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
  m_.p[4] = 0.8f, m_.p[5] = 0.06f, m_.p[6] = 3.0f;
  fx::Picture dof = Into(P::kDepthOfField, set_->full);
  EXPECT_EQ(CompareAll(dof, [&](i32 x, i32 y) { return m_.DepthOfField(x, y); }, 3.0f / 255, "DepthOfField"), 0);
  EXPECT_LT(dof.At(30, 20)[3], 0.0f);
  EXPECT_GT(dof.At(5, 5)[3], 0.0f);
  // Automatic focus at the centre.
  m_.p[6] = 0.0f;
  dof = Into(P::kDepthOfField, set_->full);
  EXPECT_EQ(CompareAll(dof, [&](i32 x, i32 y) { return m_.DepthOfField(x, y); }, 3.0f / 255, "automatic focus"), 0);
}

TEST_F(EffectShadersTest, Reflections) {
  // Every pixel marked as a reflective surface.
  FillStencil(2);
  m_.stencil.assign(kSide * kSide, 2);
  m_.target = fx::FromPixels(ReadPixels(), kSide, kSide);
  m_.p[6] = 100.0f, m_.p[10] = 4.0f, m_.p[11] = 1.0f, m_.p[12] = 0.04f, m_.p[13] = 1.0f, m_.p[15] = 1.0f;
  // The normal view, then the trace at half size and at full size.
  m_.p[14] = 3.0f;
  SetSize(32, 32, 2);
  fx::Picture trace = Into(P::kReflectTrace, set_->reduced[0]);
  EXPECT_EQ(CompareAll(trace, [&](i32 x, i32 y) { return m_.ReflectTrace(x, y); }, 2e-3f, "normal view"), 0);
  m_.p[14] = 0.0f;
  trace = Into(P::kReflectTrace, set_->reduced[0]);
  EXPECT_EQ(CompareAll(trace, [&](i32 x, i32 y) { return m_.ReflectTrace(x, y); }, 0.01f, "ReflectTrace"), 0);
  int hits = 0;
  for (u32 i = 0; i < 32 * 32; ++i) hits += trace.texels[i * 4 + 3] > 0.01f ? 1 : 0;
  EXPECT_GT(hits, 0);
  // Apply the half-size trace.
  m_.a = trace;
  SetSize(kSide, kSide, 2);
  const std::vector<u32> got = Onto(P::kReflectApply, &set_->reduced[0]);
  EXPECT_EQ(CompareTarget(got, [&](i32 x, i32 y) { return m_.ReflectApply(x, y); }, 2, "ReflectApply"), 0);
  // Full size.
  m_.target = fx::FromPixels(got, kSide, kSide);
  SetSize(kSide, kSide, 1);
  const fx::Picture full = Into(P::kReflectTrace, set_->full);
  EXPECT_EQ(CompareAll(full, [&](i32 x, i32 y) { return m_.ReflectTrace(x, y); }, 0.01f, "full ReflectTrace"), 0);
  m_.a = full;
  const std::vector<u32> applied = Onto(P::kReflectApply, &set_->full);
  EXPECT_EQ(CompareTarget(applied, [&](i32 x, i32 y) { return m_.ReflectApply(x, y); }, 2, "full ReflectApply"), 0);
}

TEST_F(EffectShadersTest, TintIsExactAndKeepsAlpha) {
  GsEffect tint = Request(240, 8, 4, 56, 60);
  tint.p[0] = 0.5f, tint.p[1] = 0.75f, tint.p[2] = 1.25f;
  const std::vector<u32> before = ReadPixels();
  R().RunEffect(tint);
  const std::vector<u32> after = ReadPixels();
  for (u32 y = 0; y < kSide; ++y) {
    for (u32 x = 0; x < kSide; ++x) {
      const u32 c = before[y * kSide + x];
      u32 want = c;
      if (x >= 8 && x < 56 && y >= 4 && y < 60) {
        const u32 r = (c & 0xFF) / 2, g = ((c >> 8) & 0xFF) * 3 / 4, b = std::min<u32>(((c >> 16) & 0xFF) * 5 / 4, 255);
        want = r | g << 8 | b << 16 | (c & 0xFF000000u);
      }
      ASSERT_EQ(after[y * kSide + x], want) << x << "," << y;
    }
  }
}

// The GS depth of a float depth is continuous where the depth mapping changes its step: GS depths
// just below, at and above 0xFF800000, through the scene-depth capture.
TEST_F(EffectShadersTest, ZOfDepthFIsContinuousAtTheSplit) {
  EXPECT_EQ(fx::ZOfDepthF(0.4990234375f), 4286578688.0f);
  EXPECT_EQ(0.4990234375f * 8589934592.0f, 4286578688.0f + (0.4990234375f - 0.4990234375f) * 16777216.0f);
  const u32 w = 8, h = 8;
  std::vector<u32> z(w * h, 0xFF800000u);
  z[0] = 0xFF7FFE00u;
  z[2] = 0xFF800200u;
  R().UploadTarget(0x40, 1, 0, ScenePixels().data(), w, h);
  R().UploadDepth(0x140, w, h, z.data());
  GsEffect e;
  e.type = 5;
  e.target_base = 0x40;
  e.target_width = 1;
  e.has_depth = 1;
  e.depth_base = 0x140;
  e.depth_width = w;
  e.depth_height = h;
  e.x1 = w, e.y1 = h;
  e.p[0] = 3072.0f;
  e.p[1] = 4286576640.0f;  // 0xFF800000 - 2048
  R().RunEffect(e);
  ASSERT_EQ(Fx().scene_depth.width, w);
  const std::vector<float> got = ReadScratch(Fx().scene_depth);
  EXPECT_EQ(got[0 * 4], 2.0f);     // 1536 below p1 + 2048
  EXPECT_EQ(got[1 * 4], 1.5f);     // at the split
  EXPECT_NEAR(got[2 * 4], 1.2f, 1e-3f);
  EXPECT_EQ(got[1 * 4 + 1], 3.0f);  // p0 / 1024
}

}  // namespace
}  // namespace ps2gpu::testing
