// The high-frame-rate stepper on the real clock with the real scheduler and vertical-blank timer:
// a stand-in of the game's mission loop (one picture a pass, the stepper's calls where the game
// layer's hooks make them, a guest wait for the blank in an idle loop) at 120 and 144 pictures a
// second for five seconds each. The blanks come at the picture rate and the game steps 60 times a
// second, within 1 %; when the pictures stop, the watchdog leaves the mode with its message. A
// machine too busy to deliver the blanks on time skips the test, as the real-time timer tests do.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "lifted/context.h"
#include "tests/support/guest_program.h"

namespace zo2zori {
namespace {

using lifted::Context;

constexpr u32 kIdleHead = 0x00100804;  // the blank wait's polling loop
constexpr u64 kWarmUpNs = 500000000;
constexpr u64 kMeasureNs = 5000000000;

// The guest's wait for the next vertical blank, as the game's sync routine makes it.
void WaitForBlank(Context& m) {
  InterruptWait wait;
  const u64 frame = FrameNumber();
  while (FrameNumber() == frame) {
    lifted::StoreBudget(m, 0);
    lifted::LoopHead(m, kIdleHead);
  }
}

struct Outcome {
  std::vector<u64> blanks;  // LastVblankNs after each wait, while measuring
  double blanks_per_second = 0, steps_per_second = 0;
  bool left = false;        // the mode was left after the pictures stopped
  int waits_to_leave = 0;   // blank waits from the last picture to the leave
  std::string outcome, errors;
};

Outcome RunAt(const char* rate) {
  testing::ReplaceFrameSteps([](u64) {}, [](u64) {}, [](u64) {});
  AddIdleLoop(kIdleHead);
  HighFpsGame game;
  game.switch_pictures = 16;
  game.adaptive = false;
  game.clock_steps = true;
  HighFpsConfigure(game);
  RunSetting("frame_rate", rate);
  Outcome run;
  testing::Guest g;
  const u32 main = g.Function([&run](Context& m) {
    u32 steps = 0;
    const u64 start = HostNs();
    u64 t0 = 0, f0 = 0, s0 = 0;
    for (;;) {
      const u64 now = HostNs();
      if (t0 == 0 && now >= start + kWarmUpNs) t0 = now, f0 = FrameNumber(), s0 = steps;
      if (t0 != 0 && now >= t0 + kMeasureNs) {
        const double seconds = static_cast<double>(now - t0) / 1e9;
        run.blanks_per_second = static_cast<double>(FrameNumber() - f0) / seconds;
        run.steps_per_second = static_cast<double>(steps - s0) / seconds;
        break;
      }
      const int due = HighFpsSteps(1, 1);
      if (due != 0) ++steps;
      HighFpsFrameSteps(steps, 1);
      if (due != 0) HighFpsStepped();
      HighFpsPicture();
      HighFpsBlank();
      WaitForBlank(m);
      if (t0 != 0) run.blanks.push_back(LastVblankNs());
    }
    // The pictures stop: only the blank waits go on.
    const u64 stop = HostNs();
    while (HighFpsActive() && HostNs() < stop + 2000000000) {
      HighFpsBlank();
      if (!HighFpsActive()) break;
      ++run.waits_to_leave;
      WaitForBlank(m);
    }
    run.left = !HighFpsActive();
  });
  run.outcome = g.Run(main, testing::kRealTime);
  run.errors = g.Errors();
  return run;
}

// The timer fell more than half a period behind at some blank: the machine is too busy to judge.
bool FellBehind(const std::vector<u64>& blanks, double period) {
  for (size_t i = 1; i < blanks.size(); ++i) {
    if (static_cast<double>(blanks[i] - blanks[i - 1]) > 1.5 * period) return true;
  }
  return LostVblanks() != 0;
}

TEST(HighFpsRealTime, BlanksAtThePictureRateStepsAtSixtyAndTheLeaveWhenPicturesStop) {
  struct Case {
    const char* rate;
    double blanks;  // a second
    double period;  // ns
    int waits;      // blank waits after the last picture before the 61st leaves
  } const cases[] = {{"120", 120, 8341500, 59}, {"144", 144, 6944444, 59}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    if (!first) testing::ResetRuntime();
    first = false;
    const Outcome run = RunAt(c.rate);
    EXPECT_EQ(run.outcome, "GuestExit 0");
    if (FellBehind(run.blanks, c.period)) GTEST_SKIP() << "the blanks came late: the machine is too busy";
    EXPECT_NEAR(run.blanks_per_second, c.blanks, c.blanks * 0.01);
    EXPECT_NEAR(run.steps_per_second, 60, 0.6);
    EXPECT_TRUE(run.left);
    EXPECT_EQ(run.waits_to_leave, c.waits);
    std::vector<std::string> lines;
    for (size_t at = run.errors.find("[high fps] "); at != std::string::npos;
         at = run.errors.find("[high fps] ", at + 1)) {
      lines.push_back(run.errors.substr(at, run.errors.find('\n', at) - at));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"[high fps] " + std::string(c.rate) + " pictures a second",
                                                "[high fps] 60 pictures a second (the game's frames stopped)"}));
    RecordProperty(std::string("blanks_a_second_at_") + c.rate, std::to_string(run.blanks_per_second));
    RecordProperty(std::string("steps_a_second_at_") + c.rate, std::to_string(run.steps_per_second));
    std::printf("%s: %.3f blanks, %.3f steps a second\n", c.rate, run.blanks_per_second, run.steps_per_second);
    EXPECT_FALSE(BlankUnlocked());
    EXPECT_EQ(BlankPeriodNs(), kBlankPeriodNs) << "the blank handed back to the game's own timing";
  }
}

}  // namespace
}  // namespace zo2zori
