// A two-function chain of hand-written translated code in the plain form, as a guest piece's
// tests call theirs: the caller run against a stand-in for its callee (what it hands over, and
// that it goes on with the reply), then both for real through the dispatcher.
//
//   caller 0x00F20000 (a0 = record): a 32-byte frame with s0 and ra saved; s0 = a0; calls
//     the callee [0x00F20018] with a0 = record +0, a1 = record +4, a2 = record + 8; returns
//     v0 = the callee's v0 + 1 and stores it at record +12.
//   callee 0x00F20100 (leaf): stores the 32-bit sum a0 + a1 at the address in a2 and returns it.
#include <gtest/gtest.h>

#include "generated/accessors.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kCaller = 0x00F20000;
constexpr u32 kCallee = 0x00F20100;
constexpr u32 kRecord = 0x00300000;

u32 Low(const Context& c, unsigned r) { return static_cast<u32>(c.gpr[r]); }

void Caller(Context& c) {
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) - 32);
  generated::Write64(Low(c, lifted::kSp) + 0, c.gpr[lifted::kS0]);
  generated::Write64(Low(c, lifted::kSp) + 16, c.gpr[lifted::kRa]);
  c.gpr[lifted::kS0] = c.gpr[lifted::kA0];
  const u32 record = Low(c, lifted::kS0);
  c.gpr[lifted::kA0] = Arg32(generated::ReadU32(record));
  c.gpr[lifted::kA1] = Arg32(generated::ReadU32(record + 4));
  c.gpr[lifted::kA2] = Arg32(record + 8);
  c.gpr[lifted::kRa] = Arg32(0x00F20018 + 8);
  zo2zori::Dispatch(c, kCallee);
  c.gpr[lifted::kV0] = Arg32(Low(c, lifted::kV0) + 1);
  generated::Write32(Low(c, lifted::kS0) + 12, Low(c, lifted::kV0));
  c.gpr[lifted::kS0] = generated::ReadU64(Low(c, lifted::kSp) + 0);
  c.gpr[lifted::kRa] = generated::ReadU64(Low(c, lifted::kSp) + 16);
  c.gpr[lifted::kSp] = Arg32(Low(c, lifted::kSp) + 32);
}

void Callee(Context& c) {
  c.gpr[lifted::kV0] = Arg32(Low(c, lifted::kA0) + Low(c, lifted::kA1));
  generated::Write32(Low(c, lifted::kA2), Low(c, lifted::kV0));
}

TEST(GuestChain, TheCallerAgainstAStandInForItsCallee) {
  GuestTable table;
  table.Add(kCaller, Caller, "caller").Register();
  StandIns stand_ins;
  stand_ins.Add(kCallee, StandIns::Returns(Arg32(0xFFFFFFFE)));
  stand_ins.Capture(kCallee, {StandIns::AtRegister(lifted::kA2, 4)});
  PutRecord(kRecord, {U32(0, 5), U32(4, 0xFFFFFFF9), U32(8, 0x11111111)});
  MemorySnapshot before({{kRecord, 16}});

  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kRecord);
  const GuestResult r = CallGuest(ctx, kCaller, Returns::kWord);

  ASSERT_EQ(stand_ins.Calls(kCallee).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(kCallee)[0];
  EXPECT_EQ(call.Arg(0), 5u);
  EXPECT_EQ(call.Arg(1), 0xFFFFFFFFFFFFFFF9ull) << "a 32-bit load, sign-extended";
  EXPECT_EQ(call.Arg(2), kRecord + 8);
  EXPECT_EQ(call.Ra(), 0x00F20020u) << "the call site + 8";
  EXPECT_EQ(call.Sp(), kTestSp - 32) << "the caller's frame is below its sp";
  EXPECT_EQ(call.gpr[lifted::kS0], kRecord) << "s0 holds the record across the call";
  EXPECT_EQ(call.windows[0], (std::vector<u8>{0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(r.Word(), -1) << "the reply plus one";
  EXPECT_EQ(before.Describe(), "0x0030000C: 00 00 00 00 -> FF FF FF FF\n") << "only the result word changed";
}

TEST(GuestChain, BothFunctionsForReal) {
  GuestTable table;
  table.Add(kCaller, Caller, "caller").Add(kCallee, Callee, "callee").Register();
  PutRecord(kRecord, {U32(0, 0x7FFFFFFF), U32(4, 1)});
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kRecord);
  const GuestResult r = CallGuest(ctx, kCaller, Returns::kWord);
  EXPECT_EQ(Get32(kRecord + 8), 0x80000000u) << "the callee's sum wraps at 32 bits";
  EXPECT_EQ(r.v0, 0xFFFFFFFF80000001ull);
  EXPECT_EQ(Get32(kRecord + 12), 0x80000001u);
}

TEST(GuestChain, ACalleeWithNoTranslationEndsTheRun) {
  GuestTable table;
  table.Add(kCaller, Caller).Register();
  Context ctx = NewGuestContext();
  SetArg(ctx, 0, kRecord);
  EXPECT_EQ(Outcome([&] { CallGuest(ctx, kCaller); }),
            "Unimplemented: a call to 0x00F20100, which has no translated function");
}

}  // namespace
