// The vertical-blank timer's refresh lock, step by step against a fake display, and its raise of
// a blank with the owed-blank limit.
#include "host/kernel/vblank_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/window/window.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/support/capture.h"
#include "tests/support/fake_display.h"

namespace zo2zori {
namespace {

using testing::OutputCapture;

constexpr double kS = 16683000;  // the nominal blank period
const std::string kPull60 = "[refresh] the blanks pulling in to the screen's: 1 of its 16.6667 ms refreshes each";
const std::string kLocked = "[refresh] the blanks locked to the screen's";
const std::string kClock = "[refresh] the blanks by the processor's clock";
const std::string kVrr =
    "[refresh] the screen's refresh follows the pictures (VRR?): the blanks by the processor's clock";

class FakeDisplay : public testing::FakeDisplay {
 public:
  FakeDisplay(double hz, u64 anchor) : period(1e9 / hz), anchor(anchor) {}
  bool RefreshTiming(double* period_ns, u64* anchor_ns) const override {
    if (!reporting) return false;
    *period_ns = period;
    *anchor_ns = anchor;
    return true;
  }

  bool reporting = true;
  double period;
  u64 anchor;
};

// Runs the lock over `blanks` blanks from the deadline `next` as the timer does (each blank's step
// moves the next deadline); `before` may change the display before blank i. The lines printed.
std::vector<std::string> Blanks(FakeDisplay& display, int blanks, i64* next,
                                const std::function<void(int, i64)>& before = {}) {
  SetRefreshTimingSource(WindowRefreshTiming);  // as the window registers it when it opens
  g_display.store(&display);
  OutputCapture err;
  for (int i = 0; i < blanks; ++i) {
    if (before) before(i, *next);
    *next += std::llround(testing::RefreshLockStep(kS, *next));
  }
  g_display.store(nullptr);
  return err.Lines();
}

class RefreshLock : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("ZO2ZORI_REFRESH_LOCK");
    g_display.store(nullptr);
  }
  i64 next_ = 1000000000000;  // a deadline on the monotonic clock
};

// The display's refresh divides the blank period within 0.5 %: the blanks pull in to its phase
// and lock to it; otherwise they stay on the processor's clock. The display's first refresh is
// half a refresh off the first deadline, so the lock has to pull in first.
TEST_F(RefreshLock, WhichDisplaysTheBlanksLockTo) {
  struct Case {
    const char* name;
    double hz;
    const char* env;  // ZO2ZORI_REFRESH_LOCK, or null
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> lines;
  } const cases[] = {
      // clang-format off
      {"60 Hz: every refresh", 60, nullptr, {}, {kPull60, kLocked}},
      {"60000/1001 Hz: every refresh", 60000.0 / 1001, nullptr, {},
       {"[refresh] the blanks pulling in to the screen's: 1 of its 16.6833 ms refreshes each", kLocked}},
      {"120 Hz: every second refresh", 120, nullptr, {},
       {"[refresh] the blanks pulling in to the screen's: 2 of its 8.3333 ms refreshes each", kLocked}},
      {"144 Hz: no whole number", 144, nullptr, {}, {}},
      {"50 Hz: too far off", 50, nullptr, {}, {}},
      // The bound itself: a refresh 0.4 % longer than the blank (16683000 x 1.004 = 16749732 ns)
      // locks, one 0.6 % longer (16783098 ns) does not.
      {"0.4 % off: within the bound", 1e9 / (kS * 1.004), nullptr, {},
       {"[refresh] the blanks pulling in to the screen's: 1 of its 16.7497 ms refreshes each", kLocked}},
      {"0.6 % off: outside the bound", 1e9 / (kS * 1.006), nullptr, {}, {}},
      {"ZO2ZORI_REFRESH_LOCK=0", 60, "0", {}, {}},
      {"the setting refresh_lock off", 60, nullptr, {{"refresh_lock", "off"}}, {}},
      {"the setting vrr on", 60, nullptr, {{"vrr", "on"}}, {}},
      {"ZO2ZORI_REFRESH_LOCK=1 over the settings", 60, "1", {{"refresh_lock", "off"}, {"vrr", "on"}},
       {kPull60, kLocked}},
      // clang-format on
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.env != nullptr) {
      setenv("ZO2ZORI_REFRESH_LOCK", c.env, 1);
    } else {
      unsetenv("ZO2ZORI_REFRESH_LOCK");
    }
    if (!first) testing::ResetRuntime();
    first = false;
    for (const auto& [key, value] : c.settings) RunSetting(key, value);
    FakeDisplay display(c.hz, 0);
    display.anchor = static_cast<u64>(next_ + static_cast<i64>(display.period / 2));
    i64 next = next_;
    EXPECT_EQ(Blanks(display, 400, &next), c.lines);
    double period = 0;
    u64 anchor = 0;
    const bool locks = !c.lines.empty();
    EXPECT_EQ(RefreshLocked(&period, &anchor), locks);
    EXPECT_EQ(testing::RefreshLockState(), locks ? 2 : 0);
    if (locks) {
      EXPECT_EQ(period, display.period);
      EXPECT_EQ(anchor, display.anchor);
      // Locked, the deadlines sit on the screen's refreshes (within the 1/16 of a refresh that
      // locking takes, less as the corrections go on).
      const double phase = std::fmod(static_cast<double>(next - static_cast<i64>(display.anchor)), display.period);
      const double off = std::min(phase, display.period - phase);
      EXPECT_LT(off, display.period / 16) << off;
      const double step = testing::RefreshLockStep(kS, next);
      const double ratio = std::round(kS / display.period);
      EXPECT_NEAR(step, ratio * display.period, display.period * 0.004 + 1) << "the screen's pace, not 16683000";
    } else {
      EXPECT_EQ(next, next_ + 400 * static_cast<i64>(kS)) << "the nominal period throughout";
    }
  }
}

TEST_F(RefreshLock, ADisplayThatStopsReportingLeavesTheLockOnce) {
  FakeDisplay display(60, static_cast<u64>(next_ + 8333333));
  i64 next = next_;
  ASSERT_EQ(Blanks(display, 300, &next), (std::vector<std::string>{kPull60, kLocked}));
  display.reporting = false;
  const i64 at = next;
  EXPECT_EQ(Blanks(display, 50, &next), std::vector<std::string>{kClock});
  EXPECT_EQ(next, at + 50 * static_cast<i64>(kS));
  double period;
  u64 anchor;
  EXPECT_FALSE(RefreshLocked(&period, &anchor));
}

// A locked screen whose refresh jumps without the corrections explaining it follows the pictures:
// the blanks go back to the processor's clock, and stay there while the screen keeps its period;
// a screen that changes its period by 1 % or more is pulled in to again.
TEST_F(RefreshLock, AScreenThatFollowsThePictures) {
  FakeDisplay display(60, static_cast<u64>(next_ + 8333333));
  i64 next = next_;
  ASSERT_EQ(Blanks(display, 300, &next), (std::vector<std::string>{kPull60, kLocked}));
  display.anchor += 1500000;  // 1.5 ms: within 1/8 of a refresh, but not the lock's doing
  EXPECT_EQ(Blanks(display, 5, &next), std::vector<std::string>{kVrr});
  EXPECT_EQ(testing::RefreshLockState(), 3);
  const i64 at = next;
  EXPECT_EQ(Blanks(display, 100, &next), std::vector<std::string>{});
  EXPECT_EQ(next, at + 100 * static_cast<i64>(kS));
  display.period = 1e9 / 120;
  display.anchor = static_cast<u64>(next + static_cast<i64>(display.period / 2));
  EXPECT_EQ(Blanks(display, 1, &next), std::vector<std::string>{"[refresh] the blanks pulling in to the screen's: 2 of "
                                                                "its 8.3333 ms refreshes each"});
}

// Ten seconds of blanks without a lock: the screen's refresh is taken to follow the pictures.
TEST_F(RefreshLock, PullingInGivesUpAfterTenSeconds) {
  FakeDisplay display(60, 0);
  i64 next = next_;
  int gave_up_at = -1;
  const std::vector<std::string> lines = Blanks(display, 700, &next, [&](int i, i64 deadline) {
    if (gave_up_at < 0 && testing::RefreshLockState() == 3) gave_up_at = i;
    display.anchor = static_cast<u64>(deadline + 8333333);  // always half a refresh off
  });
  EXPECT_EQ(lines, (std::vector<std::string>{kPull60, kVrr}));
  EXPECT_EQ(gave_up_at, 600) << "the 600th blank passes 1e10 ns of pulling in";
}

TEST_F(RefreshLock, UnlockedBlanksAreNeverLocked) {
  FakeDisplay display(60, static_cast<u64>(next_ + 8333333));
  SetRefreshTimingSource(WindowRefreshTiming);  // as the window registers it when it opens
  g_display.store(&display);
  OutputCapture err;
  i64 next = next_;
  for (int i = 0; i < 300; ++i) next += std::llround(testing::RefreshLockStep(kS, next, true));
  EXPECT_EQ(err.Text(), "");
  EXPECT_EQ(next, next_ + 300 * static_cast<i64>(kS));
}

// The EE takes no blank for five deadlines: the first raise sets the flag, the next three are
// owed, the fifth is lost.
TEST(BlankRaise, ThreeBlanksAreOwedAndTheNextOnesLost) {
  Scheduler& s = S();
  struct Step {
    bool pending;
    u32 owed;
    u64 lost;
  } const steps[] = {{true, 0, 0}, {true, 1, 0}, {true, 2, 0}, {true, 3, 0}, {true, 3, 1}, {true, 3, 2}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i + 1);
    testing::RaiseBlank();
    EXPECT_EQ(s.blank_pending.load(), steps[i].pending);
    EXPECT_EQ(s.owed_blanks.load(), steps[i].owed);
    EXPECT_EQ(LostVblanks(), steps[i].lost);
  }
}

// With ZO2ZORI_HITCH the raise remembers when the pending blank was raised (the first of a run
// of raises the EE did not take).
TEST(BlankRaise, TheRaiseTimeOfAPendingBlankIsKeptForHitchReports) {
  g_hitch_blanks = true;
  SetVirtualClock(true);
  const u64 first = ClockNs();
  testing::RaiseBlank();
  EXPECT_EQ(g_blank_due_ns.load(), first);
  AdvanceClock(1000000);
  testing::RaiseBlank();
  EXPECT_EQ(g_blank_due_ns.load(), first) << "not again while the blank is pending";
}

}  // namespace
}  // namespace zo2zori
