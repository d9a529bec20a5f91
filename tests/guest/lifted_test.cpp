// The entry points of translated code: loop heads and budget exhaustion, traps, the check for a
// fault of the translation, calls, tail calls and kernel calls; and the one-time notes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/kernel.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace {

using lifted::kA0;
using lifted::kA1;
using lifted::kRa;
using lifted::kV0;
using lifted::kV1;
using zo2zori::Dispatch;
using zo2zori::RunStats;
using zo2zori::testing::GuestTable;
using zo2zori::testing::OutputCapture;
using zo2zori::testing::StandIns;

u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

// 0x00100400 CountDown: v0 = a0, counted one loop iteration at a time.
//   00100400  00001025  move  v0, zero
//   00100404  10800004  beqz  a0, 0x00100418      <- loop head (target of the b below)
//   00100408  00000000  nop
//   0010040C  2484FFFF  addiu a0, a0, -1
//   00100410  1000FFFC  b     0x00100404
//   00100414  24420001  addiu v0, v0, 1
//   00100418  03E00008  jr    ra
//   0010041C  00000000  nop
void F_00100400(lifted::Context& c) {
  u64 a0 = c.gpr[kA0];
  u64 v0 = 0;
  for (;;) {
    c.gpr[kA0] = a0, c.gpr[kV0] = v0;
    lifted::LoopHead(c, 0x00100404);
    a0 = c.gpr[kA0], v0 = c.gpr[kV0];
    if (a0 == 0) break;
    a0 = S32(static_cast<u32>(a0) - 1);
    v0 = S32(static_cast<u32>(v0) + 1);
  }
  c.gpr[kA0] = a0, c.gpr[kV0] = v0;
}

// 0x00100500 CheckDivisor: the compiler's check after a division.
//   00100500  00A001F4  teq   a1, zero, 7
//   00100504  03E00008  jr    ra
//   00100508  00000000  nop
void F_00100500(lifted::Context& c) {
  if (c.gpr[kA1] == 0) lifted::Trap(0x00100500);
}

// 0x00100600 GetThreadId: a kernel call stub.
//   00100600  2403002F  addiu v1, zero, 0x2F
//   00100604  0000000C  syscall
//   00100608  03E00008  jr    ra
//   0010060C  00000000  nop
void F_00100600(lifted::Context& c) {
  c.gpr[kV1] = 0x2F;
  lifted::Syscall(c);
}

// ---- loop heads ----

struct HookCall {
  const lifted::Context* context;
  u32 loop_head;
  i64 budget;
  i32 preempt;
};
std::vector<HookCall> g_hook_calls;

// Like the scheduler's: clears the preempt word and gives a new budget.
void RefillingHook(lifted::Context& c, u32 loop_head) {
  g_hook_calls.push_back({&c, loop_head, lifted::LoadBudget(c), lifted::LoadPreempt(c)});
  lifted::StorePreempt(c, 0);
  lifted::StoreBudget(c, 3);
}

class LoopHeads : public ::testing::Test {
 protected:
  void SetUp() override {
    g_hook_calls.clear();
    table_.Add(0x00100400, F_00100400, "CountDown").Register();
  }
  GuestTable table_;
};

TEST_F(LoopHeads, BudgetSpentIsCalledAtTheArrivalThatFindsNoBudget) {
  lifted::loop_head_hook = RefillingHook;
  struct Case {
    i64 budget;
    i32 preempt;
    u64 iterations;                  // a0: the loop head is reached iterations + 1 times
    std::vector<i64> budgets_seen;   // the budget the hook saw at each of its calls
    i64 budget_after;
  };
  const Case cases[] = {
      {0, 0, 0, {-1}, 3},               // the first arrival, before any iteration
      {0, 0, 4, {-1, -1}, 3},           // the first and, after 3 more arrivals, the fifth
      {2, 0, 4, {-1}, 1},               // arrivals read 2, 1, 0: the third calls
      {-5, 0, 0, {-6}, 3},              // already below zero
      {100, 1, 0, {99}, 3},             // preempted with budget left: the next loop head stops
      {100, 0, 5, {}, 94},              // enough budget: never called
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "budget " << c.budget << " preempt " << c.preempt << " a0 " << c.iterations);
    g_hook_calls.clear();
    lifted::Context ctx{};
    ctx.budget = c.budget;
    ctx.preempt = c.preempt;
    ctx.gpr[kA0] = c.iterations;
    Dispatch(ctx, 0x00100400);
    EXPECT_EQ(ctx.gpr[kV0], c.iterations) << "the loop goes on after the hook returns";
    ASSERT_EQ(g_hook_calls.size(), c.budgets_seen.size());
    for (std::size_t i = 0; i < g_hook_calls.size(); ++i) {
      EXPECT_EQ(g_hook_calls[i].budget, c.budgets_seen[i]) << i;
      EXPECT_EQ(g_hook_calls[i].loop_head, 0x00100404u);
      EXPECT_EQ(g_hook_calls[i].context, &ctx) << "the hook gets the loop's own context";
    }
    if (c.preempt != 0) {
      EXPECT_EQ(g_hook_calls[0].preempt, c.preempt);
    }
    EXPECT_EQ(ctx.budget, c.budget_after);
  }
}

TEST_F(LoopHeads, WithoutAHookTheRunAbortsAtTheLoopHead) {
  ASSERT_EQ(lifted::loop_head_hook, nullptr);
  lifted::Context ctx{};
  ctx.gpr[kA0] = 10;
  ctx.budget = 3;
  try {
    Dispatch(ctx, 0x00100400);
    ADD_FAILURE() << "no abort";
  } catch (const lifted::Abort& abort) {
    EXPECT_EQ(abort.address, 0x00100404u);
    EXPECT_EQ(abort.reason, lifted::kAbortBudget);
  }
  EXPECT_EQ(ctx.gpr[kV0], 3u) << "three iterations ran on the budget";
  EXPECT_EQ(ctx.budget, -1);
  EXPECT_EQ(RunStats().fault_calls, std::vector<u32>{0x00100400});
  EXPECT_TRUE(zo2zori::CurrentCalls()->empty());

  try {
    lifted::BudgetSpent(ctx, 0xDEADBEEF);
    ADD_FAILURE() << "no abort";
  } catch (const lifted::Abort& abort) {
    EXPECT_EQ(abort.address, 0xDEADBEEFu);
    EXPECT_EQ(abort.reason, 2u);
  }
}

TEST_F(LoopHeads, BudgetSpentHandsOverToTheHook) {
  lifted::loop_head_hook = RefillingHook;
  lifted::Context ctx{};
  ctx.preempt = 1;
  lifted::BudgetSpent(ctx, 0x00123454);
  ASSERT_EQ(g_hook_calls.size(), 1u);
  EXPECT_EQ(g_hook_calls[0].loop_head, 0x00123454u);
  EXPECT_EQ(g_hook_calls[0].context, &ctx);
  EXPECT_EQ(ctx.budget, 3) << "what the hook leaves";
  EXPECT_EQ(ctx.preempt, 0);
}

TEST_F(LoopHeads, TheResetRemovesTheHook) {
  lifted::loop_head_hook = RefillingHook;
  zo2zori::testing::ResetRuntime();
  EXPECT_EQ(lifted::loop_head_hook, nullptr);
}

// ---- traps ----

TEST(Trap, AbortsWithReasonOneAtTheTrapInstruction) {
  try {
    lifted::Trap(0x0012ABCD);
    ADD_FAILURE() << "no abort";
  } catch (const lifted::Abort& abort) {
    EXPECT_EQ(abort.address, 0x0012ABCDu);
    EXPECT_EQ(abort.reason, lifted::kAbortTrap);
  }

  GuestTable table;
  table.Add(0x00100500, F_00100500, "CheckDivisor").Register();
  lifted::Context ctx{};
  ctx.gpr[kA1] = 3;
  EXPECT_NO_THROW(Dispatch(ctx, 0x00100500));
  ctx.gpr[kA1] = 0;
  try {
    Dispatch(ctx, 0x00100500);
    ADD_FAILURE() << "no abort";
  } catch (const lifted::Abort& abort) {
    EXPECT_EQ(abort.address, 0x00100500u);
    EXPECT_EQ(abort.reason, 1u);
  }
  EXPECT_EQ(RunStats().fault_calls, std::vector<u32>{0x00100500});
}

// A fault of the translation itself is a host error naming the function and the place, apart from
// the stops the game's code makes (Unimplemented) and its traps (Abort).
TEST(Unreachable, EndsTheRunWithAHostErrorNamingTheFunctionAndThePlace) {
  try {
    lifted::Unreachable(0x001D5CA8, 0x001D6D08);
    ADD_FAILURE() << "no error";
  } catch (const zo2zori::Unimplemented&) {
    ADD_FAILURE() << "a stop of the game's code";
  } catch (const lifted::Abort&) {
    ADD_FAILURE() << "an abort";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "a fault of the translated function 0x001D5CA8: it reached 0x001D6D08, a place its own steps rule out");
  }
}

// ---- calls and tail calls ----

void CallsThroughCall(lifted::Context& c) {
  c.gpr[kRa] = 0x00100708;
  lifted::Call(c, static_cast<u32>(c.gpr[lifted::kT9]));
}

TEST(Calls, TailCallIsCallWhateverItsLastArguments) {
  GuestTable table;
  table.Add(0x00100700, CallsThroughCall).Add(0x00100800, nullptr).Register();
  StandIns stand_ins;
  stand_ins.Add(0x00100900, StandIns::Returns(0x99), "Target");
  zo2zori::SetCallCounting(true);

  const std::pair<u32, u32> extras[] = {{0, 0}, {1, 2}, {0xFFFFFFFF, 0xFFFFFFFF}, {0x00100900, 0x00100800}};
  lifted::Context ctx{};
  for (const auto& [x, y] : extras) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    ctx.gpr[kA0] = x;
    ctx.gpr[kV0] = 0;
    lifted::TailCall(ctx, 0x00100900, x, y);
    EXPECT_EQ(ctx.gpr[kV0], 0x99u);
    EXPECT_EQ(stand_ins.Calls(0x00100900).back().Arg(0), x);
    EXPECT_TRUE(zo2zori::CurrentCalls()->empty());

    std::string tail_text, call_text;
    try {
      lifted::TailCall(ctx, 0x00100800, x, y);
    } catch (const zo2zori::Unimplemented& e) {
      tail_text = e.text;
    }
    try {
      lifted::Call(ctx, 0x00100800);
    } catch (const zo2zori::Unimplemented& e) {
      call_text = e.text;
    }
    EXPECT_EQ(tail_text, "a call to 0x00100800, which has no translated function");
    EXPECT_EQ(call_text, tail_text);
  }
  lifted::Call(ctx, 0x00100900);
  EXPECT_EQ(stand_ins.Calls(0x00100900).size(), 5u);

  // Call from translated code, like Dispatch: the callee sees ra and is on the call stack.
  ctx.gpr[lifted::kT9] = 0x00100900;
  Dispatch(ctx, 0x00100700);
  EXPECT_EQ(stand_ins.Calls(0x00100900).back().gpr[kRa], 0x00100708u);
  EXPECT_EQ(RunStats().calls[0x00100900], 6u);
}

// ---- kernel calls ----

// What a kernel call left: the exception's text, or the registers v0 and v1.
std::string Outcome(void (*call)(lifted::Context&), u64 v1) {
  lifted::Context ctx{};
  ctx.gpr[kV1] = v1;
  try {
    call(ctx);
  } catch (const zo2zori::Unimplemented& e) {
    return "Unimplemented: " + e.text;
  } catch (const zo2zori::GuestExit& e) {
    return "GuestExit " + std::to_string(e.code);
  }
  return "v0=" + std::to_string(ctx.gpr[kV0]) + " v1=" + std::to_string(ctx.gpr[kV1]);
}

TEST(Syscall, ReachesTheKernelWithTheServiceInV1) {
  for (u64 service : {0x2Fu, 0x3Cu}) {
    SCOPED_TRACE(service);
    EXPECT_EQ(Outcome(lifted::Syscall, service), Outcome(zo2zori::KernelSyscall, service));
  }
  EXPECT_NE(Outcome(lifted::Syscall, 0x2F), Outcome(lifted::Syscall, 0x3C)) << "the service number comes from v1";

  GuestTable table;
  table.Add(0x00100600, F_00100600, "GetThreadId").Register();
  const auto stub = [](lifted::Context& c) { Dispatch(c, 0x00100600); };
  EXPECT_EQ(Outcome(stub, 0), Outcome(zo2zori::KernelSyscall, 0x2F)) << "the stub sets v1 before the syscall";
}

// ---- notes ----

TEST(Notes, EachKeyIsPrintedOnce) {
  OutputCapture err;
  EXPECT_TRUE(zo2zori::Noting("a"));
  zo2zori::Note("a", "first text");
  EXPECT_FALSE(zo2zori::Noting("a"));
  EXPECT_TRUE(zo2zori::Noting("b"));
  zo2zori::Note("a", "first text");
  zo2zori::Note("a", "other text, same key");
  zo2zori::Note("b", "second text");
  zo2zori::Note("c", "first text");
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[host] first text", "[host] second text", "[host] first text"}));
  EXPECT_EQ(RunStats().notes, (std::vector<std::string>{"first text", "second text", "first text"}));
}

TEST(Notes, WithAllNotesRepeatsAreMarked) {
  zo2zori::SetNotingAll(true);
  OutputCapture err;
  zo2zori::Note("k", "text");
  EXPECT_TRUE(zo2zori::Noting("k")) << "every note is printed under --notes";
  zo2zori::Note("k", "text");
  zo2zori::Note("k", "changed");
  EXPECT_EQ(err.Lines(), (std::vector<std::string>{"[host] text", "[host] text (again)", "[host] changed (again)"}));
  EXPECT_EQ(RunStats().notes, std::vector<std::string>{"text"}) << "repeats are not kept";
}

TEST(Notes, TheResetForgetsTheKeys) {
  OutputCapture err;
  zo2zori::Note("k", "text");
  zo2zori::testing::ResetRuntime();
  EXPECT_TRUE(zo2zori::Noting("k"));
  EXPECT_TRUE(RunStats().notes.empty());
}

}  // namespace
