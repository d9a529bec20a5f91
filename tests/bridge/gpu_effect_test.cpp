// GPU post effects on the recording renderer's calls: the target, the depth target and the
// rectangle the effect record names, its parameters with ZO2ZORI_EFFECT_SET, the effects
// ZO2ZORI_EFFECT_SKIP drops, and the refusals ZO2ZORI_EFFECT_LOG reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

using testing::RecordingRenderer;
using testing::bridge_kit::Started;
using Op = RecordingRenderer::Op;

// The bridge on the recording renderer alone, effects on, the switches set first.
class Effects : public ::testing::Test {
 protected:
  void Start(const std::vector<std::pair<const char*, const char*>>& switches) {
    for (const auto& [name, value] : switches) setenv(name, value, 1);
    names_ = switches;
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                         "texture pack", "settings", "timeline", "profile"});
    testing::OutputCapture quiet;
    started_ = std::make_unique<Started>(kGpuPrimary, false, false);
    ASSERT_TRUE(started_->ok) << started_->error;
    started_->recording->answers.can_run_effects = true;
    // A 256-wide CT32 target at page 0 drawn over 512 rows, and a Z32 depth target at page 256.
    bridge::Owned& t = bridge::Use(started_->B(), 0, 4, 0x00, false, 256, 512, 512, true);
    bridge::Drew(started_->B(), t, 0, 256, 512, 0);
    bridge::Use(started_->B(), 256, 4, 0x30, true, 256, 512, 512, true);
  }
  void TearDown() override {
    started_.reset();
    for (const auto& [name, value] : names_) unsetenv(name);
  }
  // Effect n on the buffer (fbp, psm), depth at zbp (0 none), rectangle, parameters i + 0.5.
  void Run(u32 n, u32 fbp, u32 psm, u32 zbp, u32 x0, u32 y0, u32 x1, u32 y1) {
    gs::Gs& g = gs::TheGs();
    g.WriteRegister(0x70, fbp | 4u << 16 | u64{psm} << 24);
    g.WriteRegister(0x71, zbp);
    g.WriteRegister(0x72, x0 | u64{y0} << 16 | u64{x1} << 32 | u64{y1} << 48);
    for (u32 i = 0; i < 11; ++i) {
      const float lo = 2.0f * i + 0.5f, hi = 2.0f * i + 1.5f;
      u32 a, b;
      std::memcpy(&a, &lo, 4), std::memcpy(&b, &hi, 4);
      g.WriteRegister(0x73 + i, a | u64{b} << 32);
    }
    g.WriteRegister(0x7E, n | 0xABCDu << 8);
  }
  std::vector<ps2gpu::GsEffect> Ran() {
    std::vector<ps2gpu::GsEffect> out;
    for (const RecordingRenderer::Call& c : started_->recording->Calls()) {
      if (c.op == Op::kRunEffect) out.push_back(c.effect);
    }
    return out;
  }

  std::unique_ptr<Started> started_;
  std::vector<std::pair<const char*, const char*>> names_;
};

TEST_F(Effects, TheRecordAndTheParameterOverrides) {
  Start({{"ZO2ZORI_EFFECT_SET", "3.0=1.5,3.21=2,3.22=1,bad,4.1=9"}});
  Run(3, 0, 0x00, 256, 10, 20, 300, 40);
  const std::vector<ps2gpu::GsEffect> ran = Ran();
  ASSERT_EQ(ran.size(), 1u);
  const ps2gpu::GsEffect& e = ran[0];
  EXPECT_EQ(e.type, 3u);
  EXPECT_EQ(e.trigger_high, 0xABCDu);
  EXPECT_EQ(std::vector<u32>({e.target_base, e.target_width, e.target_format}), std::vector<u32>({0, 4, 0}));
  EXPECT_EQ(e.has_depth, 1);
  EXPECT_EQ(std::vector<u32>({e.depth_base, e.depth_width, e.depth_height}), std::vector<u32>({256, 256, 512}));
  EXPECT_EQ(std::vector<i32>({e.x0, e.y0, e.x1, e.y1}), std::vector<i32>({10, 20, 256, 40}));  // clipped to 256
  EXPECT_EQ(e.p[0], 1.5f);
  EXPECT_EQ(e.p[21], 2.0f);
  for (u32 i = 1; i < 21; ++i) EXPECT_EQ(e.p[i], static_cast<float>(i) + 0.5f) << i;
  EXPECT_EQ(bridge::g_draws, 1u);  // counted as a GPU draw
}

TEST_F(Effects, SkipDropsOnlyTheNumbersNamed) {
  Start({{"ZO2ZORI_EFFECT_SKIP", "5"}});
  for (u32 n : {5u, 15u, 50u}) Run(n, 0, 0x00, 0, 0, 0, 16, 16);
  const std::vector<ps2gpu::GsEffect> ran = Ran();
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].type, 15u);
  EXPECT_EQ(ran[1].type, 50u);
  EXPECT_EQ(ran[0].has_depth, 0);
}

TEST_F(Effects, ABufferInsideATallerTargetAndItsDepthAtTheSameOffset) {
  Start({});
  // Page 32 is 8 page rows (256 rows) down in the 256-wide target, 4 pages a row.
  Run(2, 32, 0x00, 256 + 32, 0, 8, 64, 24);
  const std::vector<ps2gpu::GsEffect> ran = Ran();
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].target_base, 0u);
  EXPECT_EQ(std::vector<i32>({ran[0].x0, ran[0].y0, ran[0].x1, ran[0].y1}),
            std::vector<i32>({0, 256 + 8, 64, 256 + 24}));
  EXPECT_EQ(ran[0].has_depth, 1);
  EXPECT_EQ(ran[0].depth_base, 256u);
}

TEST_F(Effects, RefusalsAreLogged) {
  Start({{"ZO2ZORI_EFFECT_LOG", "1"}});
  testing::OutputCapture err;
  Run(7, 0, 0x02, 0, 0, 0, 16, 16);      // a 16-bit buffer
  Run(7, 300, 0x00, 0, 0, 0, 16, 16);    // no target there
  Run(7, 0, 0x00, 0, 300, 0, 400, 16);   // clipped to nothing
  const std::string text = err.Text();
  EXPECT_NE(text.find("[effect] 7 on 0/4/02 skipped: its format\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[effect] 7 on 12C/4/00 skipped: no target\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[effect] 7: an empty view (300,0)-(400,16) in 256x512\n"), std::string::npos) << text;
  EXPECT_TRUE(Ran().empty());
  started_->recording->answers.can_run_effects = false;
  Run(7, 0, 0x00, 0, 0, 0, 16, 16);
  EXPECT_NE(err.Text().find("skipped: no effects here\n"), std::string::npos);
  EXPECT_TRUE(Ran().empty());
}

}  // namespace
}  // namespace zo2zori
