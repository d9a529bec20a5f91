// The graphics-preparation screen on the fake display with a clock stepped by each of its sleeps:
// when it shows, its pixels (ground, frame, bar fill, centred text), the hold and the give-up with
// the overlay line it leaves, the progress lines, a window closed during the wait, and the wait
// without a window. The loading-screen query never has a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using testing::OutputCapture;

class Preparation : public WindowTest {
 protected:
  void TearDown() override {
    ::unsetenv("ZO2ZORI_LOADING_HOLD");
    ::unsetenv("ZO2ZORI_PIPELINE_WAIT_S");
    WindowTest::TearDown();
  }
  // The script's clock starts at 10 s.
  u64 Elapsed() const { return S().now - 10000000000; }
};

// Pipelines come in as the clock goes: 100 a second up to the total.
void Warming(Script& s) {
  s.made = std::min<u64>(s.total, (s.now - 10000000000) / 10000000);  // 100 a second
  s.outstanding = s.made < s.total;
}

TEST_F(Preparation, NothingOutstandingEndsAtOnce) {
  testing::FakeDisplay* d = Open();
  OutputCapture err;
  WaitForGpuPipelines(nullptr);
  EXPECT_EQ(err.Text(), "");
  EXPECT_EQ(d->Pictures(), 0u);
  EXPECT_EQ(S().slept, 0u);
}

TEST_F(Preparation, TheScreenAfterAThirdOfASecond) {
  testing::FakeDisplay* d = Open();
  S().total = 1000;
  S().outstanding = true;
  S().on_sleep = Warming;
  OutputCapture err;
  WaitForGpuPipelines(nullptr);
  // 100 a second: done after 10 s, with a line every 2 s.
  EXPECT_GE(S().now - 10000000000, 10000000000u);
  const std::string text = err.Text();
  EXPECT_NE(text.find("[window] first start: 201 of 1000 GPU pipelines made after 2 s\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[window] first start: 1000 GPU pipelines made in 10.0 s behind the loading screen\n"),
            std::string::npos)
      << text;
  EXPECT_GT(d->Pictures(), 100u);
  EXPECT_GT(d->Pumps(), 100u) << "the window keeps answering";
}

// With 250 of 1000 made, the bar's fill covers columns 121 to 219 of rows 251 to 262.
TEST_F(Preparation, TheScreensPixels) {
  testing::FakeDisplay* d = Open();
  S().made = 250;
  S().total = 1000;
  S().outstanding = true;
  S().on_sleep = [](Script& s) {
    if (s.now - 10000000000 > 400000000) s.outstanding = false;  // finished just after the screen showed
  };
  WaitForGpuPipelines(nullptr);
  u32 w = 0, h = 0;
  const std::vector<u32> p = d->LastPicture(&w, &h);
  ASSERT_EQ(w, 640u);
  ASSERT_EQ(h, 448u);
  const auto at = [&](int x, int y) { return p[static_cast<size_t>(y) * 640 + x]; };
  EXPECT_EQ(at(0, 0), 0xff201410u);
  EXPECT_EQ(at(639, 447), 0xff201410u);
  for (const int y : {250, 263}) {
    for (const int x : {120, 300, 519}) EXPECT_EQ(at(x, y), 0xffc0c0c0u) << x << "," << y;
  }
  for (const int y : {251, 256, 262}) {
    EXPECT_EQ(at(120, y), 0xffc0c0c0u);
    EXPECT_EQ(at(121, y), 0xff3c8cffu);
    EXPECT_EQ(at(219, y), 0xff3c8cffu);
    EXPECT_EQ(at(220, y), 0xff302018u);
    EXPECT_EQ(at(518, y), 0xff302018u);
    EXPECT_EQ(at(519, y), 0xffc0c0c0u);
  }
  EXPECT_EQ(at(119, 256), 0xff201410u);
  EXPECT_EQ(at(520, 256), 0xff201410u);
  // "PREPARING GRAPHICS" in white from row 150, centred: as much ground left of it as right.
  int top = 448, left = 640, right = -1;
  for (int y = 0; y < 448; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (at(x, y) != 0xffffffffu) continue;
      top = std::min(top, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(top, 150);
  EXPECT_NEAR(left, 639 - right, 8) << "centred (the last letter's advance reaches past its ink)";
  EXPECT_GT(right - left, 300) << "at scale 4";
}

TEST_F(Preparation, AHoldKeepsTheScreenUpWithNothingOutstanding) {
  ::setenv("ZO2ZORI_LOADING_HOLD", "3000", 1);
  testing::FakeDisplay* d = Open();
  WaitForGpuPipelines(nullptr);
  EXPECT_GE(Elapsed(), 3000000000u);
  EXPECT_LT(Elapsed(), 3100000000u);
  EXPECT_GT(d->Pictures(), 90u) << "shown from the start, every 30 ms";
}

TEST_F(Preparation, GivingUpLeavesTheProgressInTheOverlay) {
  ::setenv("ZO2ZORI_PIPELINE_WAIT_S", "10", 1);
  testing::FakeDisplay* d = Open();
  S().made = 250;
  S().total = 1000;
  S().outstanding = true;
  OutputCapture err;
  WaitForGpuPipelines(nullptr);
  EXPECT_GE(Elapsed(), 10000000000u);
  EXPECT_LT(Elapsed(), 10100000000u);
  const std::string text = err.Text();
  EXPECT_NE(text.find("[window] first start: the game goes on after 10 s, 250 of 1000 GPU pipelines made (the rest "
                      "in the background)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("behind the loading screen"), std::string::npos);
  EXPECT_TRUE(g_pipelines_behind);
  PumpWindow();
  u32 w = 0, h = 0;
  EXPECT_FALSE(d->Overlay(&w, &h).empty()) << "PREPARING GRAPHICS  250 of 1000";
  EXPECT_EQ(h, 21u);
}

TEST_F(Preparation, AWaitLimitOfZeroNeverGivesUp) {
  ::setenv("ZO2ZORI_PIPELINE_WAIT_S", "0", 1);
  Open();
  S().total = 1;
  S().outstanding = true;
  // Each sleep takes a second: the last pipeline comes after 130 s, past the default limit.
  S().on_sleep = [](Script& s) {
    s.now += 1000000000;
    if (s.now - 10000000000 >= 130000000000) {
      s.made = 1;
      s.outstanding = false;
    }
  };
  OutputCapture err;
  WaitForGpuPipelines(nullptr);
  EXPECT_GE(Elapsed(), 130000000000u);
  EXPECT_EQ(err.Text().find("the game goes on"), std::string::npos);
  EXPECT_FALSE(g_pipelines_behind);
}

TEST_F(Preparation, AnUnreadableLimitReadsAsZero) {
  ::setenv("ZO2ZORI_PIPELINE_WAIT_S", "ten", 1);
  Open();
  S().total = 1;
  S().outstanding = true;
  S().on_sleep = [](Script& s) {
    s.now += 1000000000;
    if (s.now - 10000000000 >= 130000000000) s.outstanding = false;
  };
  WaitForGpuPipelines(nullptr);
  EXPECT_GE(Elapsed(), 130000000000u) << "no give-up: a limit of 0, not 10 s or the default 120 s";
  EXPECT_FALSE(g_pipelines_behind);
}

TEST_F(Preparation, AWindowClosedDuringTheWaitEndsIt) {
  testing::FakeDisplay* d = Open();
  S().total = 10;
  S().outstanding = true;
  d->closed = true;
  WaitForGpuPipelines(nullptr);
  EXPECT_TRUE(WindowClosed());
  EXPECT_LT(Elapsed(), 1000000000u);
}

TEST_F(Preparation, WithoutAWindowItOnlyWaitsForTheBusyFlag) {
  std::atomic<bool> busy{true};
  static std::atomic<bool>* flag;
  flag = &busy;
  S().on_sleep = [](Script& s) {
    if (s.slept >= 50000000) flag->store(false);
  };
  WaitForGpuPipelines(&busy);
  EXPECT_EQ(S().slept, 50000000u) << "5 ms sleeps until the flag drops";
  S().slept = 0;
  WaitForGpuPipelines(nullptr);
  EXPECT_EQ(S().slept, 0u);
}

TEST_F(Preparation, TheLoadingScreenQueryNeverHasAPicture) {
  std::vector<u32> picture = {1, 2, 3};
  EXPECT_FALSE(LoadingScreen(&picture));
  EXPECT_EQ(picture, (std::vector<u32>{1, 2, 3}));
  EXPECT_FALSE(LoadingScreenShown());
}

}  // namespace
}  // namespace zo2zori::window_test
