// The harness for translated guest functions: the call with its calling-convention checks, the
// arguments as a callee sees them, the loop-head recorder, the budget sweep with the
// per-instruction form's stretch entries, the device fakes, the fixtures, the stand-ins' windows
// and replies, and a scheduler run from a test entry. The functions called are hand-written here
// in the plain form, one in the per-instruction form (registers in the context, guest memory
// through the accessors, calls through zo2zori::Dispatch).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/accessors.h"
#include "lifted/slice_helpers.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/kernel/timers.h"
#include "tests/iop/sif_kit.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

u32 Low(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }

// ---- the call and its checks ----

constexpr u32 kFunction = 0x00F10000;
constexpr u32 kCallee = 0x00F10100;

// A well-behaved function with a frame: saves s0 and ra, uses s0, calls kCallee, restores.
void Proper(Context& c) {
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) - 32);
  generated::Write64(Low(c, lifted::kSp) + 0, c.gpr[lifted::kS0]);
  generated::Write64(Low(c, lifted::kSp) + 16, c.gpr[lifted::kRa]);
  c.gpr[lifted::kS0] = c.gpr[lifted::kA0];
  c.gpr[lifted::kRa] = Arg32(kFunction + 0x20);
  zo2zori::Dispatch(c, kCallee);
  c.gpr[lifted::kV0] = Arg32(Low(c, lifted::kV0) + Low(c, lifted::kS0));
  c.gpr[lifted::kS0] = generated::ReadU64(Low(c, lifted::kSp) + 0);
  c.gpr[lifted::kRa] = generated::ReadU64(Low(c, lifted::kSp) + 16);
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) + 32);
}

void ReturnsSeven(Context& c) { c.gpr[lifted::kV0] = 7; }

TEST(CallGuest, AFreshContextIsWhatTheGuestExpects) {
  const Context ctx = NewGuestContext();
  EXPECT_EQ(ctx.vf[0].f[3], 1.0f);
  EXPECT_EQ(ctx.vf[0].u[0] | ctx.vf[0].u[1] | ctx.vf[0].u[2], 0u);
  EXPECT_EQ(ctx.gpr[lifted::kGp], 0x445470u);
  EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  EXPECT_EQ(ctx.gpr[lifted::kRa], kReturnSentinel);
  EXPECT_EQ(ctx.gpr[lifted::kS5], Canary(lifted::kS5));
  // The scratch registers start poisoned, so that a result of 0 is told from a register left
  // unwritten; each value is a sign-extended word outside guest memory, each float a plain one.
  for (const unsigned r : {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA3, lifted::kT0, lifted::kT7, lifted::kT8,
                           lifted::kT9}) {
    EXPECT_EQ(ctx.gpr[r], ScratchPoison(r)) << r;
    EXPECT_EQ(ctx.gpr[r], Arg32(static_cast<u32>(ctx.gpr[r]))) << r;
    EXPECT_EQ(zo2zori::GuestMemory().Translate(static_cast<u32>(ctx.gpr[r]), 1), nullptr) << r;
  }
  EXPECT_NE(ScratchPoison(lifted::kA0), ScratchPoison(lifted::kA1));
  for (unsigned f = 0; f < 20; ++f) {
    EXPECT_EQ(ctx.fpr[f], FloatPoison(f)) << f;
    EXPECT_NE(ctx.fpr[f] & 0x7F800000u, 0u) << f;  // neither zero nor denormal
    EXPECT_NE(ctx.fpr[f] & 0x7F800000u, 0x7F800000u) << f;
  }
  EXPECT_EQ(ctx.gpr[lifted::kAt] | ctx.gpr[lifted::kK0] | ctx.hi | ctx.lo, 0u);
  EXPECT_EQ(ctx.fpr[22], FloatCanary(22));
  EXPECT_GT(ctx.budget, 1'000'000'000);
  EXPECT_EQ(ctx.preempt, 0);
  EXPECT_EQ(Get8(kTestStackTop), kStackCanary);
  EXPECT_EQ(Get8(kTestStackLow - 1), kStackCanary);
}

TEST(CallGuest, AWellBehavedFunctionPassesAndReturnsItsResult) {
  GuestTable table;
  table.Add(kFunction, Proper).Add(kCallee, ReturnsSeven).Register();
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 100);
  const GuestResult r = CallGuest(ctx, kFunction, Returns::kWord);
  EXPECT_EQ(r.Word(), 107);
}

// Each slip of the convention, made by a function that is otherwise Proper.
TEST(CallGuest, EverySlipOfTheConventionIsReported) {
  struct Case {
    const char* what;
    lifted::Function function;
    Returns returns;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {"s3 clobbered", [](Context& c) { c.gpr[lifted::kS3] = 0; }, Returns::kNothing, "s3 is 0x0000000000000000"},
      {"fp clobbered", [](Context& c) { c.gpr[lifted::kFp] += 8; }, Returns::kNothing, "fp is"},
      {"gp changed", [](Context& c) { c.gpr[lifted::kGp] = 0; }, Returns::kNothing, "gp is"},
      {"sp not raised again", [](Context& c) { c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) - 16); },
       Returns::kNothing,
       "sp is"},
      {"ra lost (a call without restoring it)", [](Context& c) { c.gpr[lifted::kRa] = Arg32(0x00F10028); },
       Returns::kNothing, "ra is 0x0000000000F10028, not the return address"},
      {"f24 clobbered", [](Context& c) { c.fpr[24] = 0; }, Returns::kNothing, "f24 is 0x00000000"},
      {"a frame below the test stack",
       [](Context& c) { generated::Write32(kTestStackLow - 4, 0); }, Returns::kNothing,
       "the stack guard below the stack"},
      {"a write above the caller's frame", [](Context& c) { generated::Write8(kTestStackTop + 3, 0); },
       Returns::kNothing, "the stack guard above the caller's frame was written at 0x01E40003"},
      {"a 32-bit result not sign-extended", [](Context& c) { c.gpr[lifted::kV0] = 0x80000000u; }, Returns::kWord,
       "v0 = 0x0000000080000000 is not sign-extended"},
      {"the second result not sign-extended", [](Context& c) { c.gpr[lifted::kV1] = 0x1'0000'0000ull; },
       Returns::kWordPair, "v1 = 0x0000000100000000"},
  };
  // clang-format on
  for (const Case& c : cases) {
    zo2zori::testing::ResetRuntime();
    GuestTable table;
    table.Add(kFunction, c.function).Register();
    Context ctx = NewGuestContext();
    std::vector<std::string> slips;
    CallGuestChecked(ctx, kFunction, c.returns, &slips);
    ASSERT_EQ(slips.size(), 1u) << c.what;
    EXPECT_NE(slips[0].find(c.expected), std::string::npos) << c.what << ": " << slips[0];
  }
  // CallGuest itself fails the test on a slip.
  GuestTable table;
  table.Add(kFunction, [](Context& c) { c.gpr[lifted::kS0] = 1; }).Register();
  Context ctx = NewGuestContext();
  EXPECT_NONFATAL_FAILURE(CallGuest(ctx, kFunction), "s0 is 0x0000000000000001");
}

TEST(CallGuest, ArgumentsReachTheCalleeWhereTheConventionPutsThem) {
  StandIns stand_ins;
  stand_ins.Add(kCallee);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, 2, 3, 4, 5, 6, 7, Arg32(0xFFFFFFF8)});
  SetStackArg(ctx, 0, 0x0000000900000009ull);
  SetStackArg(ctx, 1, 10);
  SetFloatArg(ctx, 0, 1.5f);
  SetFloatBits(ctx, 3, 0x7F800000);
  SetHigh(ctx, lifted::kA1, 0xAAAA);
  CallGuest(ctx, kCallee);
  ASSERT_EQ(stand_ins.Calls(kCallee).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(kCallee)[0];
  for (int n = 0; n < 7; ++n) EXPECT_EQ(call.Arg(n), static_cast<u64>(n + 1)) << n;
  EXPECT_EQ(call.Arg(7), 0xFFFFFFFFFFFFFFF8ull) << "t3";
  EXPECT_EQ(call.StackSlot(0), 0x0000000900000009ull);
  EXPECT_EQ(call.StackSlot(1), 10u);
  EXPECT_EQ(call.fpr[0], 0x3FC00000u) << "f12";
  EXPECT_EQ(call.fpr[3], 0x7F800000u) << "f15";
  EXPECT_EQ(call.Ra(), kReturnSentinel);
  EXPECT_EQ(call.Sp(), kTestSp);
  EXPECT_EQ(ctx.gpr_hi[lifted::kA1], 0xAAAAu);
}

// ---- loop heads ----

constexpr u32 kPollHead = 0x00F10010;
constexpr u32 kFlag = 0x00200000;

// Polls the word kFlag until it is nonzero, with a named loop head.
void PollFlag(Context& c) {
  for (;;) {
    lifted::LoopHead(c, kPollHead);
    if (generated::ReadU32(kFlag) != 0) break;
  }
  c.gpr[lifted::kV0] = 1;
}

TEST(LoopHeads, TheRecorderSeesEveryHeadAndItsCallbackEndsThePoll) {
  GuestTable table;
  table.Add(kFunction, PollFlag).Register();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.At(5, [](Context&) { Put32(kFlag, 1); });
  EXPECT_EQ(CallGuest(ctx, kFunction, Returns::kWord).Word(), 1);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(5, kPollHead)) << "the fifth head sets the word, which that pass reads";
  EXPECT_EQ(heads.Count(kPollHead), 5u);
}

TEST(LoopHeads, ARefilledBudgetReachesTheHookOnlyWhenItRunsOut) {
  GuestTable table;
  table.Add(kFunction, PollFlag).Register();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(3).At(2, [](Context&) { Put32(kFlag, 1); });
  CallGuest(ctx, kFunction);
  // Arrival 1 (budget 0) and arrival 5 (after three refilled units) reach the hook.
  EXPECT_EQ(heads.Heads().size(), 2u);
}

TEST(LoopHeads, AnEndlessPollEndsAtTheLimit) {
  GuestTable table;
  table.Add(kFunction, PollFlag).Register();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Limit(50);
  EXPECT_EQ(Outcome([&] { zo2zori::Dispatch(ctx, kFunction); }), "Abort 0x00F10010 reason 2");
  EXPECT_TRUE(heads.LimitReached());
  EXPECT_EQ(heads.Heads().size(), 50u);
}

TEST(LoopHeads, AStarvedBudgetWithoutAHookAbortsWithReason2) {
  GuestTable table;
  table.Add(kFunction, PollFlag).Register();
  ASSERT_EQ(lifted::loop_head_hook, nullptr);
  Context ctx = NewGuestContext();
  ctx.budget = 0;
  EXPECT_EQ(Outcome([&] { zo2zori::Dispatch(ctx, kFunction); }), "Abort 0x00F10010 reason 2");
}

TEST(LoopHeads, AStretchIsChargedAsOneLoopHeadPerInstruction) {
  Context ctx = NewGuestContext();
  ctx.budget = 10;
  lifted::ChargeStretch(ctx, 0x00F10040, 4);
  EXPECT_EQ(ctx.budget, 6) << "budget to spare: one subtract";
  {
    LoopHeads heads(ctx);
    heads.Refill(1);
    lifted::StoreBudget(ctx, 2);
    lifted::ChargeStretch(ctx, 0x00F10040, 6);
    // Units at budget 2, 1 pass; the third (budget 0) hands over at 0x...48, the refilled unit
    // passes, and the fifth hands over again at 0x...50.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00F10048, 0x00F10050}));
  }
  EXPECT_EQ(lifted::EntryIndex(0x00F10048, 0x00F10040), 2u);
  // Far past any function's last instruction.
  EXPECT_EQ(lifted::EntryIndex(0x00F1003C, 0x00F10040), 0x3FFFFFFFu) << "below the start";
  EXPECT_EQ(lifted::EntryIndex(0x00F10042, 0x00F10040), 0x80000000u) << "not a multiple of 4";
  EXPECT_EQ(Outcome([] { lifted::UnknownEntry(0x00F10040, 0x00F10048); }),
            "Unimplemented: a jump to 0x00F10048 inside the translated function 0x00F10040, at an instruction it has "
            "no entry for");
}

// ---- the VU1 upload packet of the slices' helpers ----

TEST(SliceHelpers, AVu1UploadIsItsTagFlushUnpackAndQuadwordsAndMovesTheChainPointer) {
  constexpr u32 kChain = 0x00300000, kPacket = 0x00300004, kAt = 0x00310000, kSource = 0x00320000;
  struct Case {
    u32 id, flag, n, vu, source;
    u32 tag, address;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 4, 8, kSource, 0x10000005, 0},             // CNT, no address
      {5, 1, 3, 4, kSource + 0x2C, 0x50000004, 0x00345670},  // CALL to the packet pointer; source aligned down
      {1, 0, 1, 7, kSource + 0x10, 0x10000002, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vu);
    Poison(kAt, 0x100, 0xEE);
    for (u32 w = 0; w < 32; ++w) Put32(kSource + 4 * w, 0xA0000000 + w);
    Put32(kChain, kAt);
    Put32(kPacket, 0x00345670);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.source, k.id, k.flag});
    lifted::slice::WriteVu1UploadOfArgs(ctx, kChain, kPacket, k.n, k.vu);
    std::vector<u32> want = {k.tag, k.address, 0, 0, 0, 0, 0x11000000, 0x6C000000 | k.n << 16 | k.vu};
    for (u32 w = 0; w < 4 * k.n; ++w) want.push_back(0xA0000000 + ((k.source - kSource) & ~15u) / 4 + w);
    EXPECT_EQ(GetWords(kAt, 8 + 4 * k.n), want);
    EXPECT_EQ(Get32(kAt + 32 + 16 * k.n), 0xEEEEEEEEu) << "nothing past the packet";
    EXPECT_EQ(Get32(kChain), kAt + 32 + 16 * k.n);
  }
}

// ---- the budget sweep and the entries of the per-instruction form ----

// A function in the per-instruction form, by hand: stretches at 0xF10200 (four instructions) and
// 0xF10210 (three), entered at the instruction in a0's low byte when it is one of them. It
// doubles a1 in the first stretch and adds 5 in the second, each stretch charged on arrival.
// How each variant charges:
enum class Charging { kRight, kFastPathShort, kStopChangesTheResult };
Charging g_charging = Charging::kRight;
void TwoStretches(Context& c) {
  constexpr u32 kFirst = 0x00F10200, kSecond = 0x00F10210, kEnd = 0x00F1021C;
  lifted::slice::StretchEntry entry;
  const u32 target = kFirst + (Low(c, lifted::kA0) & 0xFF);
  entry.Enter(target);
  const auto named = [](u32 t) { return t == kFirst || t == kSecond; };
  u64 value = c.gpr[lifted::kA1];
  if (lifted::slice::StretchStart(target, named) == kFirst) {
    if (g_charging == Charging::kFastPathShort && lifted::LoadBudget(c) > 10) {
      lifted::StoreBudget(c, lifted::LoadBudget(c) - 3);  // one unit short, and never a check
    } else {
      entry.Charge(c, kFirst, kSecond);
    }
    value *= 2;
  }
  const i64 before = lifted::LoadBudget(c);
  entry.Charge(c, kSecond, kEnd);
  if (g_charging == Charging::kStopChangesTheResult && lifted::LoadBudget(c) > before) ++value;  // refilled
  c.gpr[lifted::kV0] = value + 5;
}

TEST(BudgetSweep, StopsAtEveryUnitOnceAndComparesWithOneRun) {
  GuestTable table;
  table.Add(kFunction, TwoStretches).Register();
  const auto run = [](u64 a0) {
    return [a0](Context& ctx) {
      SetArgs(ctx, {a0, 20});
      return std::to_string(CallGuest(ctx, kFunction, Returns::kWord).v0);
    };
  };
  g_charging = Charging::kRight;
  EXPECT_EQ(BudgetSweep(run(0), 0x00F10200, 0x00F1021C),
            (std::vector<u32>{0x00F10200, 0x00F10204, 0x00F10208, 0x00F1020C, 0x00F10210, 0x00F10214, 0x00F10218}));
  // Entered inside the first stretch: charged from there, its step run whole.
  EXPECT_EQ(BudgetSweep(run(8), 0x00F10200, 0x00F1021C),
            (std::vector<u32>{0x00F10208, 0x00F1020C, 0x00F10210, 0x00F10214, 0x00F10218}));
  EXPECT_EQ(BudgetSweep(run(0x14), 0x00F10200, 0x00F1021C), (std::vector<u32>{0x00F10214, 0x00F10218}));
  // A unit outside the range given.
  EXPECT_NONFATAL_FAILURE(BudgetSweep(run(0), 0x00F10200, 0x00F10218), "outside the function");
  // A fast path that takes one unit too few and checks nothing.
  g_charging = Charging::kFastPathShort;
  EXPECT_NONFATAL_FAILURE(BudgetSweep(run(0)), "the budget a run takes is its units");
  // A run that a stop changes.
  g_charging = Charging::kStopChangesTheResult;
  EXPECT_NONFATAL_FAILURE(BudgetSweep(run(0)), "and resumed");
  g_charging = Charging::kRight;
}

// ---- device fakes ----

// Starts a GIF DMA transfer and waits until the GIF is idle: D2_CHCR until bit 8 is clear, then
// GIF_STAT until bits 10-11 are clear, starting over while either is set.
void KickAndWait(Context& c) {
  generated::Write32(0x1000A010, Low(c, lifted::kA0));  // D2_MADR
  generated::Write32(0x1000A020, 4);                    // D2_QWC
  generated::Write32(0x1000A000, 0x101);                // D2_CHCR: STR, from memory
  for (;;) {
    lifted::LoopHead(c, 0x00F10030);
    if (generated::ReadU32(0x1000A000) & 0x100) continue;
    if (generated::ReadU32(0x10003020) & 0xC00) continue;
    break;
  }
}

TEST(DeviceFakes, AChannelAndGifStatSettleAfterTheirReads) {
  GuestTable table;
  table.Add(kFunction, KickAndWait).Register();
  DmaChannelFake gif_channel(2, 3);
  GifStatFake gif_stat(2);
  ScriptedRegister madr(0x1000A010), qwc(0x1000A020);
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, 0x00300000);
  LoopHeads heads(ctx);
  CallGuest(ctx, kFunction);
  EXPECT_EQ(gif_channel.Chcr().ReadCount(), 6u) << "three busy, then idle while GIF_STAT was busy twice, then idle";
  EXPECT_EQ(gif_stat.Stat().ReadCount(), 3u);
  EXPECT_EQ(heads.Heads().size(), 6u);
  EXPECT_EQ(DescribeDeviceLog(),
            "W 0x1000A010 = 0x00300000 (4)\n"
            "W 0x1000A020 = 0x00000004 (4)\n"
            "W 0x1000A000 = 0x00000101 (4)\n"
            "R 0x1000A000 -> 0x00000101\n"
            "R 0x1000A000 -> 0x00000101\n"
            "R 0x1000A000 -> 0x00000101\n"
            "R 0x1000A000 -> 0x00000001\n"
            "R 0x10003020 -> 0x00000C00\n"
            "R 0x1000A000 -> 0x00000001\n"
            "R 0x10003020 -> 0x00000C00\n"
            "R 0x1000A000 -> 0x00000001\n"
            "R 0x10003020 -> 0x00000000\n");
  EXPECT_EQ(Get32(0x1000A000) & 0x100, 0u) << "the ended transfer shows in register memory";
}

TEST(DeviceFakes, WritesAreLoggedWithTheirWidthAndScriptedReadsComeInTurn) {
  IpuFake ipu;
  ipu.Cmd().Reads({0x8000000000000000ull, 0x0000000012345678ull});
  DStatFake d_stat({0x4, 0x0});
  generated::Write8(kIpuCtrl + 1, 0x40);
  generated::Write16(kIpuCtrl, 0x1234);
  generated::Write64(kIpuCmd, 0x0000000100000002ull);
  EXPECT_EQ(generated::ReadU64(kIpuCmd), 0x8000000000000000ull);
  EXPECT_EQ(generated::ReadU64(kIpuCmd), 0x0000000012345678ull);
  EXPECT_EQ(generated::ReadU64(kIpuCmd), 0x0000000012345678ull) << "the last value repeats";
  EXPECT_EQ(generated::ReadU32(kDStat), 4u);
  EXPECT_EQ(generated::ReadU32(kDStat), 0u);
  const std::vector<RegisterAccess> ctrl = ipu.Ctrl().Writes();
  ASSERT_EQ(ctrl.size(), 2u);
  EXPECT_EQ(ctrl[0].width, 1u);
  EXPECT_EQ(ctrl[0].address, kIpuCtrl + 1);
  EXPECT_EQ(ctrl[0].value, 0x40u);
  EXPECT_EQ(ctrl[1].width, 2u);
  ASSERT_EQ(ipu.Cmd().Writes().size(), 1u);
  EXPECT_EQ(ipu.Cmd().Writes()[0].width, 8u);
  EXPECT_EQ(ipu.Cmd().Writes()[0].value, 0x0000000100000002ull);
}

// ---- fixtures ----

TEST(Fixtures, RecordsTextsTablesAndTheDiffOfWhatChanged) {
  FixtureHeap heap(0x00400000, 0x1000);
  const u32 text = heap.String("FORMAT %d");
  const u32 record = heap.Record(32, {U8(0, 0x12), U16(2, 0x3456), U32(4, 0x789ABCDE), F32(8, -2.0f), U64(16, 1),
                                      Text(24, "abc")});
  EXPECT_EQ(text, 0x00400000u);
  EXPECT_EQ(record % 16, 0u);
  EXPECT_EQ(GetString(text), "FORMAT %d");
  EXPECT_EQ(Get8(record), 0x12u);
  EXPECT_EQ(Get16(record + 2), 0x3456u);
  EXPECT_EQ(Get32(record + 4), 0x789ABCDEu);
  EXPECT_EQ(Get32(record + 8), 0xC0000000u);
  EXPECT_EQ(Get64(record + 16), 1u);
  EXPECT_EQ(GetString(record + 24), "abc");
  const u32 table = heap.Alloc(16, 4);
  PutJumpTable(table, {0x00F10010, 0x00F10020, 0x00F10010});
  EXPECT_EQ(Get32(table + 4), 0x00F10020u);
  EXPECT_NONFATAL_FAILURE(heap.Alloc(0x2000), "no room for 8192 bytes");

  Poison(0x00500000, 16);
  MemorySnapshot snapshot({{0x00500000, 16}});
  Put16(0x00500004, 0xBEEF);
  Put8(0x0050000C, 0xCD);  // the same byte: no change
  Put128(0x00600000, 1, 2);
  EXPECT_EQ(snapshot.Describe(), "0x00500004: CD CD -> EF BE\n");
  EXPECT_EQ(snapshot.ChangesOutside({{0x00500004, 1}}), "0x00500005: CD -> BE\n");
  EXPECT_EQ(snapshot.ChangesOutside({{0x00500000, 8}}), "");
  EXPECT_EQ(Get128(0x00600000), (std::pair<u64, u64>{1, 2}));
}

// ---- stand-ins: windows, replies and order ----

// Calls kCallee twice with a vector at a3 that it fills in its frame, then 0x00F10200.
void CallsWithAVector(Context& c) {
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) - 48);
  generated::Write64(Low(c, lifted::kSp) + 32, c.gpr[lifted::kRa]);
  for (u32 k = 0; k < 2; ++k) {
    generated::Write32(Low(c, lifted::kSp) + 16, 0x3F800000 + k);
    c.gpr[lifted::kA3] = Arg32(Low(c, lifted::kSp) + 16);
    c.gpr[lifted::kRa] = Arg32(kFunction + 0x40 + 8 * k);
    zo2zori::Dispatch(c, kCallee);
    generated::Write32(0x00200100 + 4 * k, Low(c, lifted::kV0));
  }
  c.gpr[lifted::kRa] = Arg32(kFunction + 0x60);
  zo2zori::Dispatch(c, 0x00F10200);
  c.gpr[lifted::kRa] = generated::ReadU64(Low(c, lifted::kSp) + 32);
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) + 48);
}

TEST(StandIns, ShowTheirWindowsReplyByScriptAndKeepTheOrderOfCalls) {
  GuestTable table;
  table.Add(kFunction, CallsWithAVector).Register();
  StandIns stand_ins;
  stand_ins.Add(kCallee,
                StandIns::Script({StandIns::Returns(11), StandIns::Writes(0x00200200, {9, 9}, StandIns::Returns(22))}));
  stand_ins.Add(0x00F10200, StandIns::Throws(zo2zori::Unimplemented{"stop here"}));
  stand_ins.Capture(kCallee, {StandIns::AtRegister(lifted::kA3, 4), StandIns::At(0x00200100, 4)});
  Context ctx = NewGuestContext();
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, kFunction); }), "Unimplemented: stop here");

  const auto& calls = stand_ins.Calls(kCallee);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].windows[0], (std::vector<u8>{0x00, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(calls[1].windows[0], (std::vector<u8>{0x01, 0x00, 0x80, 0x3F}));
  EXPECT_EQ(calls[1].windows[1], (std::vector<u8>{11, 0, 0, 0})) << "the first reply, stored before the second call";
  EXPECT_EQ(calls[0].Ra(), kFunction + 0x40);
  EXPECT_EQ(calls[1].Sp(), kTestSp - 48);
  EXPECT_EQ(Get32(0x00200104), 22u);
  EXPECT_EQ(Get16(0x00200200), 0x0909u);
  EXPECT_TRUE(CallsAre(stand_ins, {kCallee, kCallee, 0x00F10200}));
  EXPECT_TRUE(CallsInclude(stand_ins, {kCallee, 0x00F10200}));
  EXPECT_FALSE(CallsInclude(stand_ins, {0x00F10200, kCallee}));
  EXPECT_FALSE(CallsAre(stand_ins, {kCallee, 0x00F10200}));
}

// ---- a scheduler run ----

TEST(SchedulerRun, ATestEntryRunsUnderTheSchedulerInVirtualTimeUpToAFrameLimit) {
  Guest guest(kTestEntry + 0x100);
  const u32 handler = guest.Handler("vblank");
  std::string result = guest.RunEntry(
      [&](Context& c) {
        Sys(c, 16, 2, handler, 0, 0);  // AddIntcHandler(VBLANK start)
        Sys(c, 20, 2);                 // _EnableIntc
        for (;;) lifted::LoopHead(c, kTestEntry + 0x10);
      },
      RunSettings{.frames = 3});
  EXPECT_EQ(result, "Unimplemented: frame limit 3 reached");
  ASSERT_EQ(IntcHandlers().size(), 1u);
  EXPECT_EQ(IntcHandlers()[0].cause, 2u);
  EXPECT_EQ(IntcHandlers()[0].function, handler);
  EXPECT_TRUE(DmacHandlers().empty());
  EXPECT_EQ(guest.Logged(), "vblank(2,0) vblank(2,0)") << "the blanks of frames 1 and 2; frame 3 ends the run";
}

TEST(SchedulerRun, AHostServerAnswersAtOnceAndItsEndIsDueAfterItsDelay) {
  zo2zori::SetVirtualClock(true);
  std::vector<u32> procedures;
  ServeRpc(0x80000F01, [&](u32 procedure, const std::vector<u8>& request) {
    procedures.push_back(procedure);
    return zo2zori::PacketWords({static_cast<u32>(request.size()), 0xCAFE});
  }, 2'000'000);
  zo2zori::sif_test::Client client;
  const std::vector<u8> reply = client.Call(0x80000F01, 7, zo2zori::PacketWords({1, 2, 3}), 8);
  EXPECT_EQ(procedures, std::vector<u32>{7});
  EXPECT_EQ(reply, zo2zori::PacketWords({12, 0xCAFE})) << "the reply bytes land at once";
  EXPECT_EQ(zo2zori::IopRpcEndsQueued(), 1u);
  EXPECT_FALSE(zo2zori::IopReplyPending()) << "the call's end is not due yet";
  zo2zori::AdvanceClock(1'999'999);
  EXPECT_FALSE(zo2zori::IopReplyPending());
  zo2zori::AdvanceClock(1);
  EXPECT_TRUE(zo2zori::IopReplyPending());
}

}  // namespace
