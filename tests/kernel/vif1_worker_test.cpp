// The VIF1 worker thread: jobs at once without it, order across batches, jobs queued from the
// worker, back-pressure at 4096 outstanding jobs, the two-frame limit with its IOP steps, held
// failures rethrown once, wait accounting, the join log and the drain at exit.
#include "host/kernel/vif1_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include "host/gs/gs_thread.h"
#include "tests/kernel/devices_kit.h"
#include "tests/kernel/thread_kit.h"
#include "zo2zori/errors.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace zo2zori {
namespace {

using testing::Asleep;
using testing::Gate;
using namespace std::chrono_literals;

// Polls until pred holds: one that never does hangs the test.
template <typename Pred>
void WaitUntil(Pred pred) {
  while (!pred()) std::this_thread::sleep_for(1ms);
}

u64 JoinUs() {
  u64 join = 0;
  Vif1WaitMicroseconds(&join, nullptr, nullptr);
  return join;
}

TEST(Vif1Worker, WithoutAWorkerJobsRunAtOnceAndAJoinOnlyFinishesUnpacks) {
  ASSERT_FALSE(Vif1Async());
  int ran = 0;
  Vif1Run([&] { ++ran; });
  EXPECT_EQ(ran, 1);
  Vif1RunFrame([&] { ++ran; });
  EXPECT_EQ(ran, 2);
  EXPECT_THROW(Vif1Run(std::function<void()>()), std::bad_function_call);
  EXPECT_FALSE(Vif1Busy());
  JoinVif1("read", 0x10003020);
  u64 join = 1, frames = 1, full = 1;
  Vif1WaitMicroseconds(&join, &frames, &full);
  EXPECT_EQ(join + frames + full, 0u);
  EXPECT_EQ(Vif1BusyMicroseconds(), 0u);
  EXPECT_FALSE(TheGsWorker().exists());
}

TEST(Vif1Worker, JobsRunOnTheWorkerInTheOrderTheyWereQueuedAcrossBatches) {
  StartVif1Worker();
  StartVif1Worker();  // a second start changes nothing
  ASSERT_TRUE(Vif1Async());
  EXPECT_TRUE(TheGsWorker().exists());
  EXPECT_FALSE(OnVif1Worker());
  std::vector<u32> order;  // only the worker touches it until the join
  bool all_on_worker = true;
  Gate gate;
  Vif1Run([&] { gate.Wait(); });
  gate.AwaitWaiter();
  constexpr u32 kJobs = 30000;
  for (u32 i = 0; i < kJobs; ++i) {
    Vif1Run([&order, &all_on_worker, i] {
      all_on_worker = all_on_worker && OnVif1Worker();
      order.push_back(i);
    });
    if (i == 999) gate.Open();  // the first thousand wait behind the gate, the rest come as it runs
    if (i == kJobs / 2) JoinVif1();
  }
  JoinVif1();
  EXPECT_FALSE(Vif1Busy());
  std::vector<u32> expected(kJobs);
  std::iota(expected.begin(), expected.end(), 0u);
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(all_on_worker);
}

TEST(Vif1Worker, AJobQueuedOnTheWorkerRunsAtOnceInsideTheJob) {
  StartVif1Worker();
  std::vector<int> steps;
  Vif1Run([&] {
    steps.push_back(1);
    Vif1Run([&] { steps.push_back(2); });
    steps.push_back(3);
    Vif1RunFrame([&] { steps.push_back(4); });
    JoinVif1("read", 0);  // on the worker: does not wait for itself
    steps.push_back(5);
  });
  Vif1Run([&] { steps.push_back(6); });
  JoinVif1();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Vif1Worker, AProducerWaitsAt4096OutstandingJobsUntilNoMoreThan2047Remain) {
  StartVif1Worker();
  const auto empty = [] {};
  // The running batch: a gate and 2048 jobs; behind it 2047 pending (a gate first): 4096.
  Gate g0, g1, g2;
  Vif1Run([&] { g0.Wait(); });
  g0.AwaitWaiter();
  Vif1Run([&] { g1.Wait(); });
  for (int i = 0; i < 2048; ++i) Vif1Run(empty);
  g0.Open();
  g1.AwaitWaiter();
  ASSERT_EQ(g_vif1_outstanding.load(), 2049u);
  Vif1Run([&] { g2.Wait(); });
  for (int i = 0; i < 2046; ++i) Vif1Run(empty);
  ASSERT_EQ(g_vif1_outstanding.load(), 4096u);

  std::atomic<bool> returned{false};
  std::thread producer([&] {
    Vif1Run(empty);
    returned = true;
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(returned.load()) << "the 4097th job did not wait";
  g1.Open();  // the running batch ends: 2047 remain, held at g2
  producer.join();
  EXPECT_EQ(g_vif1_outstanding.load(), 2048u);  // the 2047 and the producer's job
  g2.Open();
  JoinVif1();
  u64 full = 0;
  Vif1WaitMicroseconds(nullptr, nullptr, &full);
  EXPECT_GT(full, 0u);
}

TEST(Vif1Worker, AProducerStillWaitsWhenTheCountJustFallsBelowTheLimit) {
  StartVif1Worker();
  Gate g0, g1;
  Vif1Run([&] { g0.Wait(); });
  g0.AwaitWaiter();
  Vif1Run([&] { g1.Wait(); });
  for (int i = 0; i < 4094; ++i) Vif1Run([] {});
  ASSERT_EQ(g_vif1_outstanding.load(), 4096u);
  std::atomic<bool> returned{false};
  std::thread producer([&] {
    Vif1Run([] {});
    returned = true;
  });
  std::this_thread::sleep_for(20ms);
  g0.Open();  // 4095 outstanding, all but the gate's batch held at g1
  g1.AwaitWaiter();
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(returned.load()) << "the producer went on at 4095 outstanding jobs";
  g1.Open();
  producer.join();
  JoinVif1();
  EXPECT_FALSE(Vif1Busy());
}

std::atomic<int> g_steps{0};
std::atomic<u64> g_step_budget{0};

void CountStep(u64 budget) {
  g_step_budget = budget;
  // A producer that waited this long waits for a frame job that will never finish.
  if (++g_steps > 5000) throw Unimplemented{"the frame wait did not end"};
}

TEST(Vif1Worker, AThirdFrameJobWaitsAndStepsTheIopUntilOneFinishes) {
  g_steps = 0;
  testing::ReplaceVif1IopStep(CountStep);
  StartVif1Worker();
  Gate gate;
  std::vector<int> order;
  Vif1Run([&] { gate.Wait(); });
  gate.AwaitWaiter();
  Vif1RunFrame([&] { order.push_back(1); });
  Vif1RunFrame([&] { order.push_back(2); });
  EXPECT_EQ(g_steps.load(), 0);  // two frame jobs outstanding: no wait yet
  std::atomic<bool> returned{false};
  std::thread producer([&] {
    Vif1RunFrame([&] { order.push_back(3); });
    returned = true;
  });
  WaitUntil([] { return g_steps.load() >= 3; });
  EXPECT_FALSE(returned.load());
  EXPECT_EQ(g_step_budget.load(), 50000u);
  gate.Open();
  producer.join();
  JoinVif1();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  u64 frames = 0;
  Vif1WaitMicroseconds(nullptr, &frames, nullptr);
  EXPECT_GT(frames, 0u);
}

TEST(Vif1Worker, AFailedJobIsRethrownOnceByTheNextJoinAndLaterJobsAreDropped) {
  g_steps = 0;
  testing::ReplaceVif1IopStep(CountStep);
  StartVif1Worker();
  Gate gate;
  bool later = false, frame = false, next_batch = false;
  Vif1Run([&] { gate.Wait(); });
  gate.AwaitWaiter();
  Vif1Run([] { throw Unimplemented{"the job failed"}; });
  Vif1Run([&] { later = true; });
  Vif1RunFrame([&] { frame = true; });
  Vif1RunFrame([&] { frame = true; });
  gate.Open();
  WaitUntil([] { return !Vif1Busy(); });
  Vif1Run([&] { next_batch = true; });  // still held: dropped as well
  try {
    JoinVif1();
    ADD_FAILURE() << "the join did not rethrow";
  } catch (const Unimplemented& e) {
    EXPECT_EQ(e.text, "the job failed");
  }
  EXPECT_NO_THROW(JoinVif1());
  EXPECT_FALSE(later);
  EXPECT_FALSE(frame);
  EXPECT_FALSE(next_batch);

  // The worker goes on, and the dropped frame jobs are not counted as outstanding.
  ASSERT_TRUE(Vif1Async());
  int after = 0;
  for (int i = 0; i < 3; ++i) Vif1RunFrame([&] { ++after; });
  JoinVif1();
  EXPECT_EQ(after, 3);
}

TEST(Vif1Worker, OnlyJoinsThatWaitAreTimed) {
  StartVif1Worker();
  JoinVif1("read", 0x10003020);
  EXPECT_EQ(JoinUs(), 0u);
  Gate gate;
  Vif1Run([&] { gate.Wait(); });
  gate.AwaitWaiter();
  // The job ends only once the join below has been waiting for it for 5 ms, however late a busy
  // machine lets this thread reach the join.
  const long joiner = syscall(SYS_gettid);
  std::thread opener([&] {
    while (!Asleep(joiner)) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(5ms);
    gate.Open();
  });
  JoinVif1("read", 0x10003020);
  opener.join();
  EXPECT_GE(JoinUs(), 1000u);
  EXPECT_GE(Vif1BusyMicroseconds(), 1000u);
}

TEST(Vif1Worker, TheWorkerRunsEveryQueuedJobBeforeTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StartVif1Worker();
        Vif1Run([] { std::this_thread::sleep_for(30ms); });
        Vif1Run([] { std::fputs("the last job ran\n", stderr); });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "the last job ran");
}

// Three joins that wait (one without a reason, two for a read of GIF_STAT) and one that does
// not, then the process ends.
void JoinsThenExit() {
  StartVif1Worker();
  const char* reasons[] = {nullptr, "read", "read"};
  for (const char* why : reasons) {
    Gate gate;
    Vif1Run([&] { gate.Wait(); });
    gate.AwaitWaiter();
    std::thread opener([&] {
      std::this_thread::sleep_for(2ms);
      gate.Open();
    });
    JoinVif1(why, why != nullptr ? 0x10003020 : 0);
    opener.join();
  }
  JoinVif1("syncgs", 0);  // nothing outstanding: not logged
  std::exit(0);
}

// Runs in a process of its own with ZO2ZORI_JOIN_LOG set (read once per process).
TEST(Vif1WorkerLog, TheJoinLogListsEveryJoinThatWaited) {
  if (std::getenv("ZO2ZORI_JOIN_LOG") == nullptr) GTEST_SKIP() << "runs with ZO2ZORI_JOIN_LOG set";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(JoinsThenExit(), ::testing::ExitedWithCode(0),
              "^\\[join\\] \\? 00000000: 1 joins, [0-9]+ us\n\\[join\\] read 10003020: 2 joins, [0-9]+ us\n$");
}

}  // namespace
}  // namespace zo2zori
