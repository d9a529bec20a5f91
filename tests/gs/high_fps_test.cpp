// The high-frame-rate stepper on a fake clock and fake blank controls, with the window's own
// layer on the shared fake display: the configuration and its defaults, the pace of each rate,
// the step decision by picture counting and by the clock, the wanted rate from its texts, the
// hysteresis, the first frame, the lateness cap, the watchdog with the leaving message, and the
// easing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/window/window.h"
#include "tests/gs/high_fps_kit.h"
#include "tests/support/capture.h"

namespace zo2zori::high_fps_test {
namespace {

using testing::HighFpsState;
using testing::OutputCapture;

// A fresh stepper, keeping the window and the settings.
void FreshStepper() {
  testing::ResetAreas({"high fps", "high fps switches"});
  UseFakes();
}

TEST_F(HighFpsTest, TheConfigurationAndTheDefaultsBeforeIt) {
  EXPECT_EQ(HighFpsOwnRate(), 0.0) << "not configured yet: the PC menu shows no frame-rate row";
  EXPECT_FALSE(HighFpsActive());
  EXPECT_EQ(HighFpsPictureTime(), 1.0f);

  HighFpsGame game;
  game.steps_per_blank = 0.5;
  game.cameras = {{0x1000, 0, 0, -1, 0}, {0x2000, -3, 0, -1, 0}, {0x3000, 7, 1, 3, 1}};
  HighFpsConfigure(game);
  EXPECT_EQ(HighFpsOwnRate(), 30.0);
  std::vector<size_t> floats;
  for (const auto& c : HighFpsState().cameras) floats.push_back(c.floats);
  EXPECT_EQ(floats, (std::vector<size_t>{1, 1, 7})) << "a count below 1 counts as 1";

  game.steps_per_blank = 1.0;
  game.cameras.resize(1);
  HighFpsConfigure(game);
  EXPECT_EQ(HighFpsOwnRate(), 60.0);
  EXPECT_EQ(HighFpsState().cameras.size(), 1u);
  game.cameras.assign(4, {0x1000, 4, 0, -1, 0});
  HighFpsConfigure(game);
  EXPECT_EQ(HighFpsState().cameras.size(), 4u);
  game.cameras.clear();
  HighFpsConfigure(game);
  EXPECT_TRUE(HighFpsState().cameras.empty());
  EXPECT_FALSE(HighFpsActive()) << "configuring chooses no rate";
  EXPECT_EQ(HighFpsPictureTime(), 1.0f);

  // A record whose position or rotation lies outside its block is refused, with a line.
  OutputCapture err;
  game.cameras = {{0x1000, 3, 1, -1, 0}, {0x1000, 6, 0, 3, 1}, {0x1000, 7, 0, 3, 1}};
  HighFpsConfigure(game);
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             "[high fps] camera 0 at 00001000 has its position or rotation outside its 3 floats: it is "
                             "not interpolated",
                             "[high fps] camera 1 at 00001000 has its position or rotation outside its 6 floats: it is "
                             "not interpolated"}));
}

// Each rate's fast-forward factor, blank period and game steps per picture, on the real blank
// controls.
TEST_F(HighFpsTest, ThePaceOfEachRate) {
  testing::HighFpsCalls& calls = testing::HighFpsNeighbours();
  calls.set_blank_unlocked = SetBlankUnlocked;
  calls.set_blank_rate = SetBlankRate;
  calls.set_fast_forward = SetFastForward;
  SetVirtualClock(true);
  HighFpsConfigure(GameLayer());
  struct Row {
    const char* rate;
    u32 fast_forward;
    i64 period_ns;  // 0: the default
    double per_picture;
  } const rows[] = {
      // clang-format off
      {"90", 1, 11111111, 0.666014},  {"120", 2, 0, 0.5},       {"144", 1, 6944444, 0.416259},
      {"165", 1, 6060606, 0.363280}, {"180", 3, 0, 0.333333}, {"240", 4, 0, 0.25},
      // clang-format on
  };
  OutputCapture err;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rate);
    RunSetting("frame_rate", r.rate);
    OnePass();
    EXPECT_EQ(g_fast_forward.load(), r.fast_forward);
    EXPECT_EQ(g_blank_period_ns.load(), r.period_ns);
    EXPECT_NEAR(HighFpsState().per_picture, r.per_picture, 5e-7);
    EXPECT_FALSE(BlankUnlocked());
  }
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{
                             // clang-format off
                             "[high fps] 90 pictures a second", "[high fps] 120 pictures a second",
                             "[high fps] 144 pictures a second", "[high fps] 165 pictures a second",
                             "[high fps] 180 pictures a second", "[high fps] 240 pictures a second"}));
                             // clang-format on
}

TEST_F(HighFpsTest, PictureCountingOnAVirtualClock) {
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "120");
  OutputCapture err;
  EXPECT_EQ(OnePass().steps, -1) << "the switch comes at the picture";
  EXPECT_EQ(err.Text(), "[high fps] 120 pictures a second\n");
  EXPECT_EQ(F().calls, (std::vector<std::string>{"unlocked 0", "unlocked 0", "rate 0", "fast-forward 2"}));
  std::vector<int> steps;
  std::vector<float> times;
  for (int i = 0; i < 6; ++i) {
    const Pass p = OnePass();
    steps.push_back(p.steps);
    times.push_back(p.time);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(times, (std::vector<float>{0.5f, 1.0f, 0.5f, 1.0f, 0.5f, 1.0f}));

  // Unlocked at ten steps a blank: 2.5 steps a picture saturate at one step, the step clock
  // stays at 1.
  FreshStepper();
  HighFpsGame fast = GameLayer();
  fast.steps_per_blank = 10;
  HighFpsConfigure(fast);
  RunSetting("frame_rate", "unlocked");
  OnePass();
  EXPECT_TRUE(HighFpsState().unlocked);
  EXPECT_EQ(HighFpsState().per_picture, 2.5);
  EXPECT_EQ(F().calls, (std::vector<std::string>{"fast-forward 1", "rate 0", "unlocked 1"}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(HighFpsSteps(1, 1), 1);
    EXPECT_EQ(HighFpsState().time, 1.0);
  }
  EXPECT_EQ(err.Text(), "[high fps] 120 pictures a second\n[high fps] unlocked pictures a second\n");
}

TEST_F(HighFpsTest, ClockSteppingInRealTime) {
  F().virtual_clock = false;
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "120");
  OnePass();
  ASSERT_EQ(HighFpsState().rate, 120);
  Pass first = OnePass();
  EXPECT_EQ(first.steps, 1) << "the first reading after a reset";
  EXPECT_EQ(first.time, 0.0f);
  std::vector<int> steps;
  std::vector<float> times;
  for (int i = 0; i < 4; ++i) {
    Advance(8341500);  // half a step
    const Pass p = OnePass();
    steps.push_back(p.steps);
    times.push_back(p.time);
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1}));
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i % 2 == 0 ? 0.5 : 0.0, 1e-6) << i;

  // More steps due than allowed: the backlog is dropped.
  Advance(50000000);
  EXPECT_EQ(HighFpsSteps(1, 1), 1);
  EXPECT_EQ(HighFpsPictureTime(), 0.0f);
  EXPECT_EQ(HighFpsState().time, 0.0);
  // A second's gap counts as 0.1 s (5.99 steps); so does half a second.
  for (const u64 gap : {1000000000ull, 500000000ull}) {
    SCOPED_TRACE(gap);
    Advance(gap);
    EXPECT_EQ(HighFpsSteps(1, 10), 5);
    EXPECT_NEAR(HighFpsPictureTime(), 100000000.0 / 16683000 - 5, 1e-6);
    Advance(50000000);
    HighFpsSteps(1, 1);  // the backlog dropped again
  }
  // A clock that went back starts the step clock again.
  F().clock -= 1000;
  EXPECT_EQ(HighFpsSteps(1, 1), 1);
  EXPECT_EQ(HighFpsPictureTime(), 0.0f);
}

TEST_F(HighFpsTest, TheWantedRateFromItsTexts) {
  testing::FakeDisplay* d = Open();
  struct Case {
    const char* text;
    float refresh;
    bool vrr;
    double rate;  // -1: unlocked, 0: the own rate
  } const cases[] = {
      // clang-format off
      {"89", 60, false, 0},         {"90", 60, false, 90},          {"2000", 60, false, 1000},
      {"fast", 60, false, 0},       {"", 60, false, 0},             {"144 please", 60, false, 144},
      {"-144", 60, false, 0},       {"unlocked", 60, false, -1},    {"unlimited", 60, false, -1},
      {"uncapped", 60, false, -1},  {"Unlocked", 60, false, 0},     {"display", 60, false, 0},
      {"display", 144, false, 144}, {"display", 144, true, 139},    {"display", 360, false, 240},
      {"display", 0, false, 0},     {"inf", 60, false, 0},          {"0x100", 60, false, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.refresh) + (c.vrr ? " with vrr" : ""));
    FreshStepper();
    HighFpsConfigure(GameLayer());
    RunSetting("frame_rate", c.text);
    d->refresh_rate = c.refresh;
    RunSetting("vrr", c.vrr ? "on" : "off");
    OutputCapture err;
    OnePass();
    if (c.rate < 0) {
      EXPECT_TRUE(HighFpsState().unlocked);
      EXPECT_EQ(err.Text(), "[high fps] unlocked pictures a second\n");
    } else if (c.rate == 0) {
      EXPECT_FALSE(HighFpsActive());
      EXPECT_EQ(err.Text(), "");
    } else {
      EXPECT_EQ(HighFpsState().rate, c.rate);
      char line[64];
      std::snprintf(line, sizeof line, "[high fps] %.0f pictures a second\n", c.rate);
      EXPECT_EQ(err.Text(), line);
    }
  }

  // The environment takes the setting's place, read once; the default comes from the game.
  FreshStepper();
  ::setenv("ZO2ZORI_FRAME_RATE", "180", 1);
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "120");
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 180);
  ::setenv("ZO2ZORI_FRAME_RATE", "240", 1);
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 180);
  ::unsetenv("ZO2ZORI_FRAME_RATE");
  FreshStepper();
  RemoveSetting("frame_rate");
  HighFpsGame game = GameLayer();
  game.default_frame_rate = "144";
  HighFpsConfigure(game);
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 144);
}

TEST_F(HighFpsTest, TheRateFallsBackOnlyAfterSixteenPicturesInARow) {
  testing::FakeDisplay* d = Open();
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "120");
  OutputCapture err;
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 120) << "a higher rate on the first picture that asks";
  RunSetting("frame_rate", "60");
  for (int i = 0; i < 10; ++i) OnePass();
  RunSetting("frame_rate", "120");
  OnePass();  // one picture that wants 120 again starts the count anew
  RunSetting("frame_rate", "60");
  for (int i = 0; i < 15; ++i) OnePass();
  EXPECT_EQ(HighFpsState().rate, 120);
  F().calls.clear();
  OnePass();
  EXPECT_FALSE(HighFpsActive());
  EXPECT_EQ(F().calls, (std::vector<std::string>{"unlocked 0", "rate 0", "fast-forward 1"}));
  EXPECT_EQ(err.Text(), "[high fps] 120 pictures a second\n[high fps] 60 pictures a second\n");

  // A minimised window asks for the own rate.
  RunSetting("frame_rate", "144");
  OnePass();
  d->minimized = true;
  for (int i = 0; i < 15; ++i) OnePass();
  EXPECT_EQ(HighFpsState().rate, 144);
  OnePass();
  EXPECT_FALSE(HighFpsActive());
  d->minimized = false;

  // Pictures without a new game picture: after 8 the own rate is wanted, 16 later it is back.
  OnePass();
  ASSERT_EQ(HighFpsState().rate, 144);
  for (int i = 0; i < 23; ++i) HighFpsPicture();
  EXPECT_EQ(HighFpsState().rate, 144);
  HighFpsPicture();
  EXPECT_FALSE(HighFpsActive());
}

TEST_F(HighFpsTest, TheOwnRateStaysUntilTheFirstFrame) {
  testing::ReplaceFrameSteps([](u64) {}, [](u64) {}, [](u64) {});
  SetSetting("high_fps_from", "600");
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "120");
  for (int i = 0; i < 599; ++i) DeliverFrame();
  OnePass();
  EXPECT_FALSE(HighFpsActive()) << "599 blanks delivered";
  DeliverFrame();
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 120);

  // The environment first; both read once.
  FreshStepper();
  ::setenv("ZO2ZORI_HIGH_FPS_FROM", "700", 1);
  HighFpsConfigure(GameLayer());
  OnePass();
  EXPECT_FALSE(HighFpsActive());
  ::setenv("ZO2ZORI_HIGH_FPS_FROM", "0", 1);
  SetSetting("high_fps_from", "0");
  OnePass();
  EXPECT_FALSE(HighFpsActive());
  for (int i = 0; i < 100; ++i) DeliverFrame();
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 120);
}

// Two seconds of pictures make a sample; after the first (the baseline), more than one picture in
// twenty late caps the rate at the next multiple of 60 below it.
TEST_F(HighFpsTest, LatePicturesCapTheRate) {
  struct Case {
    const char* rate;
    int pictures, late;
    const char* line;  // the lateness line; empty: none
    double after;      // the rate after the sample's picture
  } const cases[] = {
      // clang-format off
      {"144", 288, 15, "[high fps] 15 of 288 pictures late at 144 a second: 120 until the game's frames next stop",
       120},
      {"144", 288, 14, "", 144},
      {"120", 240, 13, "[high fps] 13 of 240 pictures late at 120 a second: 60 until the game's frames next stop", 120},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rate) + ", " + std::to_string(c.late) + " late");
    testing::ResetRuntime();
    LoadSettings(settings_);
    window_test::UseScript();
    UseFakes();
    testing::FakeDisplay* d = Open();
    HighFpsGame game = GameLayer();
    game.adaptive = true;
    HighFpsConfigure(game);
    RunSetting("frame_rate", c.rate);
    OnePass();
    // Late pictures before the baseline do not count.
    for (int i = 0; i < 40; ++i) d->present_observer(1, 0, true);
    for (int i = 0; i < c.pictures; ++i) OnePass();
    for (int i = 0; i < c.late; ++i) d->present_observer(1, 0, true);
    OutputCapture err;
    for (int i = 0; i < c.pictures - 1; ++i) OnePass();
    EXPECT_EQ(err.Text(), "");
    OnePass();
    std::vector<std::string> expected;
    if (*c.line != 0) expected.push_back(c.line);
    if (c.after != std::atof(c.rate)) expected.push_back("[high fps] 120 pictures a second");
    EXPECT_EQ(err.Lines(), expected);
    EXPECT_EQ(HighFpsState().rate, c.after);
    if (std::string(c.rate) == "120") {
      EXPECT_EQ(HighFpsState().cap, 60);
      for (int i = 0; i < 14; ++i) OnePass();
      EXPECT_EQ(HighFpsState().rate, 120);
      OnePass();
      EXPECT_FALSE(HighFpsActive()) << "a cap at the own rate falls back after 16 pictures, the sample's the first";
    }
  }

  // The cap holds at the own rate until the game's pictures stop.
  for (int i = 0; i < 100; ++i) OnePass();
  EXPECT_FALSE(HighFpsActive());
  EXPECT_EQ(HighFpsState().cap, 60);
  for (int i = 0; i < 9; ++i) HighFpsPicture();
  EXPECT_EQ(HighFpsState().cap, 0);
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 120);
}

TEST_F(HighFpsTest, TheWatchdogAndLeaving) {
  HighFpsConfigure(GameLayer());
  OutputCapture err;
  // At the own rate nothing happens.
  EXPECT_EQ(HighFpsSteps(1, 1), -1);
  for (int i = 0; i < 100; ++i) HighFpsBlank();
  HighFpsLeave("left mission loop");
  EXPECT_TRUE(HighFpsFrameSteps(5, 1));
  EXPECT_TRUE(HighFpsFrameSteps(5, 1)) << "true while inactive, steps or not";
  EXPECT_EQ(HighFpsPictureTime(), 1.0f);
  EXPECT_EQ(err.Text(), "");
  EXPECT_TRUE(F().calls.empty());

  // 120 a second, 30 blanks: the 61st guest wait without a picture leaves.
  RunSetting("frame_rate", "120");
  OnePass();
  OnePass();
  for (int i = 0; i < 59; ++i) HighFpsBlank();
  OnePass();  // a picture starts the count again
  for (int i = 0; i < 60; ++i) HighFpsBlank();
  EXPECT_TRUE(HighFpsActive());
  F().calls.clear();
  HighFpsBlank();
  EXPECT_FALSE(HighFpsActive());
  EXPECT_EQ(F().calls, (std::vector<std::string>{"unlocked 0", "rate 0", "fast-forward 1"}));
  EXPECT_EQ(HighFpsState().per_picture, 1.0);
  EXPECT_EQ(err.Text(),
            "[high fps] 120 pictures a second\n[high fps] 60 pictures a second (the game's frames stopped)\n");

  // Unlocked on a real clock: 30 x 16.683 ms = 500.49 ms without a picture.
  FreshStepper();
  F().virtual_clock = false;
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "unlocked");
  OnePass();
  OnePass();
  F().steady += 500490000;
  for (int i = 0; i < 1000; ++i) HighFpsBlank();
  EXPECT_TRUE(HighFpsActive());
  F().steady += 1;
  HighFpsBlank();
  EXPECT_FALSE(HighFpsActive());
  EXPECT_EQ(err.Lines().back(), "[high fps] 60 pictures a second (the game's frames stopped)");

  // Unlocked on a virtual clock: four pictures a blank, so 121 waits.
  FreshStepper();
  HighFpsConfigure(GameLayer());
  OnePass();
  OnePass();
  for (int i = 0; i < 120; ++i) HighFpsBlank();
  EXPECT_TRUE(HighFpsActive());
  HighFpsBlank();
  EXPECT_FALSE(HighFpsActive());

  // A leave names its reason and hands the blank back.
  FreshStepper();
  HighFpsConfigure(GameLayer());
  RunSetting("frame_rate", "144");
  OnePass();
  F().calls.clear();
  OutputCapture leave;
  HighFpsLeave("cutscene skip");
  EXPECT_EQ(leave.Text(), "[high fps] 60 pictures a second (cutscene skip)\n");
  EXPECT_EQ(F().calls, (std::vector<std::string>{"unlocked 0", "rate 0", "fast-forward 1"}));
  HighFpsLeave("again");
  EXPECT_EQ(leave.Text(), "[high fps] 60 pictures a second (cutscene skip)\n");
}

// With ZO2ZORI_HIGH_FPS_RAMP 800 a switch from 60 to 144 starts at 70.5 and climbs 10.5 every
// 100 ms without late pictures; after 6.4 s it is at 144 whatever happened.
TEST_F(HighFpsTest, TheEasingTimeline) {
  struct Case {
    const char* name;
    bool late;  // a late picture every 50 ms
    std::vector<std::pair<u64, double>> steps;  // ms after the switch, the new rate
  } const cases[] = {
      // clang-format off
      {"no late pictures", false,
       {{0, 70.5}, {100, 81}, {200, 91.5}, {300, 102}, {400, 112.5}, {500, 123}, {600, 133.5}, {700, 144}}},
      {"late pictures", true, {{0, 70.5}, {6400, 144}}},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    LoadSettings(settings_);
    window_test::UseScript();
    UseFakes();
    ::setenv("ZO2ZORI_HIGH_FPS_RAMP", "800", 1);
    F().virtual_clock = false;
    testing::FakeDisplay* d = Open();
    HighFpsGame game = GameLayer();
    game.adaptive = true;
    HighFpsConfigure(game);
    RunSetting("frame_rate", "144");
    OutputCapture err;
    const u64 start = F().steady;
    std::vector<std::pair<u64, double>> seen;
    for (u64 ms = 0; ms <= 7000; ++ms) {
      F().steady = start + ms * 1000000;
      F().clock += 1000000;
      if (c.late && ms % 50 == 25) d->present_observer(1, 0, true);
      const double before = HighFpsState().rate;
      OnePass();
      if (HighFpsState().rate != before) seen.emplace_back(ms, HighFpsState().rate);
    }
    EXPECT_EQ(seen, c.steps);
    EXPECT_EQ(HighFpsState().target, 0) << "the easing is over";
    EXPECT_EQ(err.Text(), "[high fps] 144 pictures a second\n");
  }

  // The easing time: the ramp's value (negative counts as 0); else 0 when the display holds the
  // GPU clock up and 600 ms when it does not; always 0 on a virtual clock.
  struct Ramp {
    const char* name;
    const char* env;  // null: unset
    bool window, virtual_clock;
    double first;     // the rate right after the switch
  } const ramps[] = {
      {"no window", nullptr, false, false, 70.5}, {"a boosted display", nullptr, true, false, 144},
      {"ramp -5", "-5", false, false, 144},       {"ramp junk", "junk", false, false, 144},
      {"virtual clock", "800", false, true, 144},
  };
  for (const Ramp& r : ramps) {
    SCOPED_TRACE(r.name);
    testing::ResetRuntime();
    LoadSettings(settings_);
    window_test::UseScript();
    UseFakes();
    if (r.env != nullptr) ::setenv("ZO2ZORI_HIGH_FPS_RAMP", r.env, 1);
    else ::unsetenv("ZO2ZORI_HIGH_FPS_RAMP");
    F().virtual_clock = r.virtual_clock;
    if (r.window) Open();
    HighFpsGame game = GameLayer();
    game.adaptive = true;
    HighFpsConfigure(game);
    RunSetting("frame_rate", "144");
    OnePass();
    EXPECT_EQ(HighFpsState().rate, r.first);
  }
  ::unsetenv("ZO2ZORI_HIGH_FPS_RAMP");

  // The ease runs from the own rate only: from 120 to 144 the switch is direct.
  testing::ResetRuntime();
  LoadSettings(settings_);
  window_test::UseScript();
  UseFakes();
  F().virtual_clock = false;
  HighFpsGame game = GameLayer();
  game.adaptive = true;
  HighFpsConfigure(game);
  RunSetting("frame_rate", "120");
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 67.5);
  RunSetting("frame_rate", "144");
  OnePass();
  EXPECT_EQ(HighFpsState().rate, 144);
  EXPECT_EQ(HighFpsState().target, 0);
}

}  // namespace
}  // namespace zo2zori::high_fps_test
