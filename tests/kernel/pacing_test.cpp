// Pacing of the vertical blank: the settings API, draining the GS output, --paced frames on the
// host clock, the switch to real time, the hitch report and unlocked blanks.
#include "host/kernel/pacing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs_thread.h"
#include "host/kernel/fiber.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/kernel/vblank_timer.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori {
namespace {

using lifted::Context;
using testing::Guest;
using testing::kRealTime;
using testing::OutputCapture;
using namespace std::chrono_literals;

constexpr u32 kIdleHead = 0x00100804;

void NoSettings(u64) {}
void NoIop(u64) {}
void NoFrameEnd(u64) {}
void QuietFrames() { testing::ReplaceFrameSteps(NoSettings, NoIop, NoFrameEnd); }

TEST(PacingSettings, WhatTheSettersStoreAndTheQueriesAnswer) {
  EXPECT_EQ(BlankPeriodNs(), 16683000) << "the timer's default, not the guest's 16683333";
  SetFastUntil(500, 0);
  EXPECT_EQ(g_fast_until.load(), 500u);
  EXPECT_EQ(g_fast_until_factor.load(), 1u) << "factor 0 is 1";
  SetFastUntil(600, 4);
  EXPECT_EQ(g_fast_until_factor.load(), 4u);

  EXPECT_EQ(SetFastForward(3), 1u);
  EXPECT_EQ(BlankPeriodNs(), 5561000);
  EXPECT_EQ(SetFastForward(0), 3u) << "the previous factor";
  EXPECT_EQ(g_fast_forward.load(), 1u) << "0 is 1";

  SetBlankRate(120);
  EXPECT_EQ(g_blank_period_ns.load(), 8333333);
  EXPECT_EQ(BlankPeriodNs(), 8333333);
  SetBlankRate(1);
  EXPECT_EQ(g_blank_period_ns.load(), 0) << "1 Hz or less: the default period";
  SetBlankRate(0.5);
  EXPECT_EQ(BlankPeriodNs(), 16683000);

  double period = -1;
  u64 anchor = 7;
  EXPECT_FALSE(RefreshLocked(&period, &anchor));
  EXPECT_EQ(period, -1) << "nothing stored while unlocked";
  g_refresh_locked.store(true);
  g_locked_period.store(16666666.5);
  g_locked_anchor.store(123456);
  EXPECT_TRUE(RefreshLocked(&period, &anchor));
  EXPECT_EQ(period, 16666666.5);
  EXPECT_EQ(anchor, 123456u);
  g_locked_period.store(0);
  EXPECT_FALSE(RefreshLocked(&period, &anchor)) << "locked, but to no period";

  SetRefreshLead(2500000);
  EXPECT_EQ(g_refresh_lead.load(), 2500000u);
  SetRealTimeFrom(100);
  EXPECT_EQ(g_real_time_from.load(), 100u);
  SetPaced(true);
  EXPECT_TRUE(g_paced);

  const u32 seen = g_blank_wake_seq.load();
  WakeBlankTimer();
  EXPECT_EQ(g_blank_wake_seq.load(), seen + 1);
  SetBlankUnlocked(true);
  EXPECT_TRUE(BlankUnlocked());
  EXPECT_EQ(g_blank_wake_seq.load(), seen + 2) << "a change wakes the waiters";
  SetBlankUnlocked(true);
  EXPECT_EQ(g_blank_wake_seq.load(), seen + 2) << "no change, no wake";

  QuietFrames();
  DeliverFrame();
  DeliverFrame();
  EXPECT_EQ(FrameNumber(), 2u);
}

TEST(PacingSettings, SpareCoresFollowsZo2zoriSpin) {
  struct Case {
    const char* value;
    bool spare;
  } const cases[] = {{"1", true}, {"10", true}, {"0", false}, {"yes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("ZO2ZORI_SPIN", c.value, 1);
    testing::ResetRuntime();
    for (int i = 0; i < 70; ++i) ASSERT_EQ(SpareCores(), c.spare);
  }
  unsetenv("ZO2ZORI_SPIN");
}

// Going back to the normal pace in real time joins the VIF1 worker ("drain") and syncs the GS
// rings, so that no picture of the faster pace is still queued.
std::vector<std::string> g_joins;

TEST(PacingSettings, ReturningToTheNormalPaceDrainsTheGsOutput) {
  struct Case {
    const char* name;
    bool virtual_clock;
    void (*before)();
    void (*change)();
    bool drains;
  } const cases[] = {
      {"fast-forward 3 to 1", false, [] { SetFastForward(3); }, [] { SetFastForward(1); }, true},
      {"fast-forward 3 to 0", false, [] { SetFastForward(3); }, [] { SetFastForward(0); }, true},
      {"fast-forward 3 to 1 in virtual time", true, [] { SetFastForward(3); }, [] { SetFastForward(1); }, false},
      {"fast-forward 1 to 2", false, [] {}, [] { SetFastForward(2); }, false},
      {"fast-forward 2 to 3", false, [] { SetFastForward(2); }, [] { SetFastForward(3); }, false},
      {"blanks locked again", false, [] { SetBlankUnlocked(true); }, [] { SetBlankUnlocked(false); }, true},
      {"blanks locked again in virtual time", true, [] { SetBlankUnlocked(true); }, [] { SetBlankUnlocked(false); },
       false},
      {"blanks unlocked", false, [] {}, [] { SetBlankUnlocked(true); }, false},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    SetVirtualClock(c.virtual_clock);
    GsWorker worker = TheGsWorker();
    worker.exists = [] { return true; };
    worker.on_worker = [] { return false; };
    worker.join = [](const char* why, u32) { g_joins.push_back(why != nullptr ? why : "?"); };
    SetGsWorker(worker);
    c.before();
    g_joins.clear();
    c.change();
    EXPECT_EQ(g_joins, c.drains ? std::vector<std::string>{"drain"} : std::vector<std::string>{});
  }
}

// --real-time-from 100: frame 100 says so, the guest clock goes on from its virtual value, and with
// the default budget the vertical-blank timer starts.
TEST(RealTimeFrom, FrameHundredSwitchesWithoutAClockJump) {
  SetVirtualClock(true);
  Scheduler& s = S();
  s.virtual_time = true;
  s.default_budget = kRealTime;
  SetRealTimeFrom(100);
  QuietFrames();
  OutputCapture err;
  for (int i = 0; i < 99; ++i) DeliverFrame();
  EXPECT_TRUE(VirtualClock());
  AdvanceClock(5000000000ull);
  const u64 before = ClockNs();
  const u64 host_before = HostNs();
  DeliverFrame();
  const u64 after = ClockNs();
  const u64 host_after = HostNs();
  EXPECT_EQ(err.Text(), "[host] real time from frame 100\n");
  EXPECT_FALSE(VirtualClock());
  EXPECT_TRUE(s.real_time);
  EXPECT_GE(after, before);
  EXPECT_LE(after - before, host_after - host_before) << "no jump forward";
  EXPECT_LT(after - before, 20000000u);
  EXPECT_TRUE(testing::BlankTimerRunning());
  for (int i = 0; i < 5; ++i) DeliverFrame();
  EXPECT_EQ(err.Text(), "[host] real time from frame 100\n") << "once";
}

// ZO2ZORI_HITCH: a blank taken more than 4 ms after the timer raised it is reported.
TEST(Hitch, ABlankTakenLateIsReported) {
  struct Case {
    u64 late_ms;
    const char* printed;
  } const cases[] = {{5, "[hitch] a blank taken 5.0 ms late\n"}, {12, "[hitch] a blank taken 12.0 ms late\n"}, {3, ""}};
  setenv("ZO2ZORI_HITCH", "", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.late_ms);
    testing::ResetRuntime();
    ASSERT_TRUE(g_hitch_blanks);
    SetVirtualClock(true);
    QuietFrames();
    u64 due_after = 1;
    Guest g;
    const u32 main = g.Function([&](Context& m) {
      S().blank_pending.store(true);
      // The loop head advances virtual time by 1 ms before it takes the blank.
      g_blank_due_ns.store(ClockNs() + 1000000 - c.late_ms * 1000000);
      lifted::StoreBudget(m, 0);
      lifted::LoopHead(m, 0x00100104);
      due_after = g_blank_due_ns.load();
    });
    EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
    EXPECT_EQ(g.Errors().find("[hitch]") == std::string::npos ? "" : g.Errors().substr(g.Errors().find("[hitch]")),
              c.printed);
    EXPECT_EQ(due_after, 0u) << "the blank's raise time is forgotten once it is taken";
    EXPECT_EQ(S().frame, 1u);
  }
  unsetenv("ZO2ZORI_HITCH");
}

// Unlocked blanks: an idle loop takes a blank as soon as fewer than two frames are in flight on
// the GS side, and waits for one to complete otherwise. With room no frame ever completes: a loop
// that waited would wait for ever.
TEST(UnlockedBlanks, AnIdleLoopTakesABlankOnceTheGsHasRoom) {
  struct Case {
    const char* name;
    u64 in_flight;
    bool waits;
  } const cases[] = {{"the GS has room", 1, false}, {"two frames in flight", 2, true}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) testing::ResetRuntime();
    first = false;
    AddIdleLoop(kIdleHead);
    SetBlankUnlocked(true);
    QuietFrames();
    g_gs_frames_submitted.store(c.in_flight);
    std::thread other;
    u64 frames = 0, waited_ns = 0, idle_ns = 0, completed_at = 0, last_blank = 0;
    Guest g;
    const u32 main = g.Function([&](Context& m) {
      testing::StopBlankTimer();  // only the GS's progress may end the wait
      S().blank_pending.store(false);
      if (c.waits) {
        other = std::thread([&] {
          std::this_thread::sleep_for(30ms);
          completed_at = HostNs();
          g_gs_frames_completed.store(1);
          WakeBlankTimer();
        });
      }
      const u64 start = HostNs();
      lifted::StorePreempt(m, 1);
      lifted::LoopHead(m, kIdleHead);
      waited_ns = HostNs() - start;
      frames = S().frame;
      idle_ns = IdleNanoseconds();
      last_blank = LastVblankNs();
    });
    EXPECT_EQ(g.Run(main, kRealTime), "GuestExit 0");
    if (other.joinable()) other.join();
    EXPECT_EQ(frames, 1u);
    EXPECT_GE(last_blank, c.waits ? completed_at : 1) << "the blank's time is kept as the last blank's";
    if (c.waits) {
      EXPECT_GE(waited_ns, 30000000u);
      EXPECT_GE(idle_ns, 29000000u) << "the wait is idle time";
    }
  }
}

// With every thread waiting, an unlocked run still delivers frames as fast as the GS takes them,
// until 600 of them woke nobody: the vertical-blank timer is stopped first, and it makes no step
// (each of its steps moves g_timer_seq on) while the idle scheduler takes the 601 frames itself.
TEST(UnlockedBlanks, TheIdleSchedulerTakesThemToo) {
  SetBlankUnlocked(true);
  QuietFrames();
  Guest g;
  u64 frames_before = 0;  // a real-time blank may come before the timer is stopped
  u32 timer_steps = 0;
  const u32 main = g.Function([&](Context& m) {
    testing::StopBlankTimer();
    // A blank the timer raised before it stopped, and those it owes, would be one frame more.
    S().blank_pending.store(false);
    S().owed_blanks.store(0);
    frames_before = S().frame;
    timer_steps = g_timer_seq.load();
    const u32 params = 0x00180000;
    testing::PutWords(params, {0, 1, 0, 0, 0, 0});
    m.gpr[lifted::kA0] = params;
    m.gpr[lifted::kV1] = 64;  // CreateSema
    lifted::Syscall(m);
    m.gpr[lifted::kA0] = m.gpr[lifted::kV0];
    m.gpr[lifted::kV1] = 68;  // WaitSema: waits for ever
    lifted::Syscall(m);
  });
  const std::string outcome = g.Run(main, kRealTime);
  EXPECT_EQ(outcome.rfind("Unimplemented: every thread is waiting, and 600 frames of interrupts woke none:", 0), 0u)
      << outcome;
  EXPECT_EQ(S().frame - frames_before, 601u);
  EXPECT_FALSE(testing::BlankTimerRunning()) << "no timer paced them";
  EXPECT_EQ(g_timer_seq.load(), timer_steps) << "no timer paced them";
}

}  // namespace
}  // namespace zo2zori
