// Real-time pacing against the host clock, a second or more each: the vertical-blank timer
// thread with a fake display, the owed-blank limit as the thread applies it, fast-forward, and
// --paced frames of a virtual-time run (on the host clock and on a clock of the test's own).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/window/window.h"
#include "host/base/reset.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/kernel/vblank_timer.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"

namespace zo2zori {
namespace {

using testing::OutputCapture;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kPull60 = "[refresh] the blanks pulling in to the screen's: 1 of its 16.6667 ms refreshes each";
const std::string kLocked = "[refresh] the blanks locked to the screen's";

// A screen whose refreshes fall half a refresh after the first blank it is asked about (the timer
// asks at each blank, after storing the blank's deadline as the last blank's time): the lock always
// has to pull in first.
class FakeDisplay : public testing::FakeDisplay {
 public:
  explicit FakeDisplay(double hz) : period(1e9 / hz) {}
  bool RefreshTiming(double* period_ns, u64* anchor_ns) const override {
    if (anchor == 0) anchor = LastVblankNs() + static_cast<u64>(period / 2);
    *period_ns = period;
    *anchor_ns = anchor;
    return true;
  }

  const double period;
  mutable u64 anchor = 0;
};

// The EE's part: takes every blank the timer raises and keeps the time the timer gave it, until
// `until` holds or the time is up.
std::vector<u64> TakeBlanks(Clock::duration most, const std::function<bool()>& until = {}) {
  std::vector<u64> blanks;
  const Clock::time_point end = Clock::now() + most;
  while (Clock::now() < end && !(until && until())) {
    if (S().blank_pending.exchange(false)) blanks.push_back(LastVblankNs());
    std::this_thread::sleep_for(200us);
  }
  return blanks;
}

std::vector<i64> Intervals(const std::vector<u64>& blanks, size_t last) {
  std::vector<i64> out;
  for (size_t i = blanks.size() > last ? blanks.size() - last : 1; i < blanks.size(); ++i) {
    out.push_back(static_cast<i64>(blanks[i] - blanks[i - 1]));
  }
  return out;
}

// A timer more than a period late skips ahead (one interval of two periods or more) and starts
// pulling in again, as it should; whether it kept its pace cannot be judged then. True when that
// happened between the blanks taken; a timer that skips every time is wrong, not late.
bool FellBehind(const std::vector<u64>& blanks) {
  size_t late = 0;
  for (size_t i = 1; i < blanks.size(); ++i) {
    if (blanks[i] - blanks[i - 1] > 16683000 + 16683000 / 2) ++late;
  }
  return late != 0 && late + 1 < blanks.size();
}

i64 Median(std::vector<i64> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A 60 Hz screen half a refresh off the blanks: they pull in, lock, and then come at the screen's
// pace; each blank pokes the running guest thread.
TEST(RealTimer, ASixtyHertzScreenPullsTheBlanksInAndLocksThem) {
  FakeDisplay display(60);
  SetRefreshTimingSource(WindowRefreshTiming);  // as the window registers it when it opens
  g_display.store(&display);
  lifted::Context running{};
  lifted::StoreBudget(running, 1000);
  S().running_context.store(&running);
  OutputCapture err;
  StartRealTimeThreads();
  ASSERT_TRUE(testing::BlankTimerRunning());
  std::vector<u64> pulling = TakeBlanks(6s, [&err] { return err.Text().find(kLocked) != std::string::npos; });
  const std::vector<u64> blanks = TakeBlanks(1s);
  testing::StopBlankTimer();
  S().running_context.store(nullptr);
  g_display.store(nullptr);
  pulling.insert(pulling.end(), blanks.begin(), blanks.end());
  if (FellBehind(pulling)) GTEST_SKIP() << "the timer fell more than a period behind: the machine is too busy";

  EXPECT_EQ(err.Lines(), (std::vector<std::string>{kPull60, kLocked}));
  double period = 0;
  u64 anchor = 0;
  EXPECT_TRUE(RefreshLocked(&period, &anchor));
  EXPECT_EQ(period, display.period);
  const std::vector<i64> intervals = Intervals(blanks, 50);
  ASSERT_GE(intervals.size(), 40u);
  for (const i64 interval : intervals) EXPECT_NEAR(static_cast<double>(interval), display.period, 67000);
  EXPECT_EQ(LostVblanks(), 0u);
  EXPECT_EQ(lifted::LoadPreempt(running), 1);
  EXPECT_EQ(lifted::LoadBudget(running), 0);
}

TEST(RealTimer, A144HertzScreenLeavesTheBlanksOnTheProcessorsClock) {
  FakeDisplay display(144);
  SetRefreshTimingSource(WindowRefreshTiming);  // as the window registers it when it opens
  g_display.store(&display);
  OutputCapture err;
  StartRealTimeThreads();
  const std::vector<u64> blanks = TakeBlanks(1s);
  testing::StopBlankTimer();
  g_display.store(nullptr);
  if (FellBehind(blanks)) GTEST_SKIP() << "the timer fell more than a period behind: the machine is too busy";
  EXPECT_EQ(err.Text(), "");
  EXPECT_EQ(Median(Intervals(blanks, 100)), 16683000);
  EXPECT_EQ(LostVblanks(), 0u);
}

// Fast-forward 4 and --fast-until's factor 2 shorten the blanks' nominal period.
TEST(RealTimer, FasterBlanks) {
  struct Case {
    const char* name;
    void (*set)();
    i64 interval;
  } const cases[] = {
      {"fast-forward 4", [] { SetFastForward(4); }, 4170000},
      {"fast until frame 1000, factor 2", [] { SetFastUntil(1000, 2); }, 8341000},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    c.set();
    StartRealTimeThreads();
    const std::vector<u64> blanks = TakeBlanks(500ms);
    testing::StopBlankTimer();
    EXPECT_EQ(Median(Intervals(blanks, 100)), c.interval);
  }
}

// The EE takes no blank: the first raise sets the flag, the next three are owed, the fifth is lost.
// A timer that never loses one leaves the test waiting (ctest's timeout ends it).
TEST(RealTimer, AnEeThatTakesNoBlankOwesThreeAndLosesTheFifth) {
  Scheduler& s = S();
  StartRealTimeThreads();
  while (LostVblanks() == 0) std::this_thread::sleep_for(500us);
  const bool pending = s.blank_pending.load();
  const u32 owed = s.owed_blanks.load();
  const u64 lost = LostVblanks();
  testing::StopBlankTimer();
  EXPECT_TRUE(pending);
  EXPECT_EQ(owed, 3u);
  EXPECT_EQ(lost, 1u);
}

// --paced on the host clock: 60 frames of a virtual-time run take at least 60 x 16683350 ns.
TEST(PacedFrames, SixtyFramesTakeAtLeastTheirHostTime) {
  SetPaced(true);
  S().virtual_time = true;
  testing::ReplaceFrameSteps([](u64) {}, [](u64) {}, [](u64) {});
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 60; ++i) DeliverFrame();
  EXPECT_GE(Clock::now() - start, std::chrono::nanoseconds(60 * 16683350));
}

// --paced on a clock of the test's own, whose sleeps take exactly until their time: each frame
// is due a period after the one before; after a stall of a second the next frame is due at once
// (no sleep into the future) and the one after it a period later: no burst of frames catching up.
struct PaceSleep {
  i64 due;  // the time slept until
  u64 at;   // the clock when the sleep began
};
u64 g_pace_clock = 0;
std::vector<PaceSleep> g_pace_sleeps;

TEST(PacedFrames, FramesAreDueAPeriodApartAndAStallStartsAfresh) {
  constexpr i64 kPeriod = 16683350;
  constexpr u64 kStart = 5000000000;
  g_pace_clock = kStart;
  g_pace_sleeps.clear();
  SetPaced(true);
  S().virtual_time = true;
  testing::ReplacePaceClock([] { return g_pace_clock; }, [](i64 due) {
    g_pace_sleeps.push_back({due, g_pace_clock});
    g_pace_clock = std::max(g_pace_clock, static_cast<u64>(due));
  });
  static bool stall = false;
  testing::ReplaceFrameSteps([](u64) {}, [](u64) {}, [](u64) {
    if (stall) g_pace_clock += 1000000000;
  });
  for (int i = 0; i < 60; ++i) DeliverFrame();
  ASSERT_EQ(g_pace_sleeps.size(), 60u) << "each paced frame sleeps";
  for (size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(g_pace_sleeps[i].due, static_cast<i64>(kStart) + static_cast<i64>(i + 1) * kPeriod) << "frame " << i + 1;
  }
  EXPECT_EQ(g_pace_clock, kStart + 60 * kPeriod) << "60 frames take their host time";

  stall = true;
  DeliverFrame();  // frame 61 stalls a second in its frame end
  stall = false;
  const u64 after_stall = g_pace_clock;
  DeliverFrame();
  DeliverFrame();
  ASSERT_EQ(g_pace_sleeps.size(), 63u);
  EXPECT_EQ(g_pace_sleeps[61].due, static_cast<i64>(after_stall)) << "the frame after the stall follows at once";
  EXPECT_EQ(g_pace_sleeps[62].due, static_cast<i64>(after_stall) + kPeriod)
      << "and the next one waits its period: no burst";
}

}  // namespace
}  // namespace zo2zori
