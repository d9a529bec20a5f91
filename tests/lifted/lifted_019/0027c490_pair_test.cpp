// The second pair of RPC clients at its interface: the bind from the game's id table with its
// retries and failure, the three requests without waiting with their buffers, the wait and report
// of a call in flight, and the closing calls with the records cleared or kept. Expected values
// are the pair's clients, functions, modes and sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using slice021::Describe;
using slice021::RpcArgs;
using slice021::RpcArgsOf;

constexpr u32 kBind = 0x00280DB8, kTell1 = 0x00281098;
constexpr u32 kAnswer = 0x00300000;

// Client records are 40 bytes and adjacent, so three of them span 120 bytes. The server word at
// offset 36 is the last word of a record.
constexpr u32 Pair(u32 i) { return 0x0042F950 + 40 * i; }
// Widens a signed result to a full register, as the guest holds it: R(-3) is 0xFFFFFFFFFFFFFFFD.
u64 R(i64 v) { return static_cast<u64>(v); }

void UsePairRows(GuestTable& table) {
  for (const u32 a : {kBind, game::kAsk0, game::kClose280ED0, game::kRpcWait, game::kAsk1, kTell1})
    AddGameRow(table, a);
  table.Register();
}

TEST(SecondClientPair, BindsFromTheIdTableUntilBoundAndFailsWithMinusOne) {
  GuestTable table;
  UsePairRows(table);
  struct Case {
    u32 client;
    u32 answer_on;  // the bind that sets the server word (0: none)
    i32 fail_on;    // the bind that answers -3 (0: none)
    i32 v0;
    size_t binds;
  };
  // The first case binds at once. In the second, two binds answer 0 without setting the server
  // word, so a third is made. In the third, the first bind leaves the word at 0 and the second
  // answers -3, which ends the retries with -1.
  for (const Case& k : {Case{0, 1, 0, 0, 1}, Case{1, 3, 0, 0, 3}, Case{0, 0, 2, -1, 2}}) {
    SCOPED_TRACE(std::to_string(k.client) + " " + std::to_string(k.answer_on));
    StandIns stand_ins;
    u32 n = 0;
    // An answer of 0 alone does not mean bound; the routine goes on until the server word in the
    // client record is nonzero.
    stand_ins.Add(game::kRpcBind, [&](Context& c) {
      ++n;
      // The top bit of this value is set so that the v1 check can tell a sign-extended load from a
      // zero-extended one.
      if (n == k.answer_on) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 36, 0x80F00001);
      c.gpr[lifted::kV0] = static_cast<i32>(n) == k.fail_on ? R(-3) : 0;
    });
    stand_ins.Strict({kBind});
    PutRecord(game::kIds, {U32(0, 0x0B0B0000), U32(4, 0x0B0B0001), U32(8, 0x0B0B0002)});
    // The third case uses client 0 again, which the first case left bound; without this reset it
    // could finish before its failing bind.
    for (u32 i = 0; i < 3; ++i) Put32(Pair(i) + 36, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.client});
    const GuestResult r = CallGuest(ctx, kBind, Returns::kWord);
    EXPECT_EQ(r.Word(), k.v0);
    if (k.v0 == 0) {
      EXPECT_EQ(r.v1, 0xFFFFFFFF80F00001ull) << "v1 = the server word, sign-extended";
    }
    ASSERT_EQ(stand_ins.Calls(game::kRpcBind).size(), k.binds);
    for (const RecordedCall& call : stand_ins.Calls(game::kRpcBind)) {
      EXPECT_EQ(call.Arg(0), Pair(k.client));
      EXPECT_EQ(call.Arg(1), 0x0B0B0000u + k.client);
      // Mode 0 makes the bind call itself wait for its answer, unlike mode 1 in the requests
      // below.
      EXPECT_EQ(call.Arg(2), 0u);
    }
  }
}

TEST(SecondClientPair, TheRequestsStoreTheirWordsAndCallWithoutWaiting) {
  GuestTable table;
  UsePairRows(table);
  struct Case {
    u32 routine;
    // The -2 shows that a negative argument is stored as its low 32 bits, 0xFFFFFFFE.
    std::vector<u64> args;
    // In call order: client, function, mode, send buffer and size, receive buffer and size, end
    // function and its argument. Mode 1 returns without waiting.
    RpcArgs rpc;
    std::vector<u32> sent;  // the send buffer's four words as the call saw them
  };
  // clang-format off
  const std::vector<Case> cases = {
      {game::kAsk0, {R(-2), 0, kAnswer}, {Pair(0), 1, 1, game::kPairSend0, 16, kAnswer, 64, 0, 0},
       {0xFFFFFFFE, 0, 0x88, 0x8C}},
      {game::kAsk1, {5, kAnswer}, {Pair(1), 1, 1, game::kPairSend1, 16, kAnswer, 64, 0, 0}, {5, 0xC4, 0xC8, 0xCC}},
      {kTell1, {6, 7}, {Pair(1), 2, 1, game::kPairSend1, 16, 0, 0, 0, 0}, {6, 7, 0xC8, 0xCC}},
  };
  // clang-format on
  for (const i32 result : {0, -1}) {
    // The routine hands back the result of the call unchanged, which is why both 0 and -1 are run
    // through the same cases.
    for (const Case& k : cases) {
      SCOPED_TRACE(Hex32(k.routine) + " " + std::to_string(result));
      StandIns stand_ins;
      stand_ins.Add(game::kRpcCall, StandIns::Returns(R(result)));
      // Register a3 carries the fourth argument, the send buffer, and 16 bytes is the size the
      // requests pass.
      stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 16)});
      stand_ins.Strict({game::kAsk0, game::kAsk1, kTell1});
      // Distinct fill words reveal what a request does not store: kAsk0 writes two words and
      // leaves 0x88 and 0x8C, kAsk1 writes one and leaves three. All 16 bytes are sent either way.
      for (u32 o = 0; o < 16; o += 4) {
        Put32(game::kPairSend0 + o, 0x80 + o);
        Put32(game::kPairSend1 + o, 0xC0 + o);
      }
      Context ctx = NewGuestContext();
      for (size_t n = 0; n < k.args.size(); ++n) SetArg(ctx, static_cast<int>(n), k.args[n]);
      EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), result);
      ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
      EXPECT_EQ(Describe(RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0])), Describe(k.rpc));
      EXPECT_EQ(sdk::WindowWords(stand_ins.Calls(game::kRpcCall)[0].windows[0]), k.sent);
    }
  }
}

TEST(SecondClientPair, TheWaitPollsUntilIdleTheReportPollsOnceAndOtherModesAnswerOne) {
  GuestTable table;
  UsePairRows(table);
  struct Case {
    u32 mode;
    std::vector<u64> status;  // the status answers in turn
    i32 v0;
    size_t polls;
  };
  // Mode 0 polls until the status is 0, so 1, 1, 1, 0 takes four polls. Mode 1 polls once and
  // returns what it got. Modes 2 and -1 return 1 without asking.
  for (const Case& k : {Case{0, {1, 1, 1, 0}, 0, 4}, Case{0, {0}, 0, 1}, Case{1, {1}, 1, 1}, Case{1, {0}, 0, 1},
                        Case{2, {1}, 1, 0}, Case{0xFFFFFFFF, {1}, 1, 0}}) {
    SCOPED_TRACE(k.mode);
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> script;
    for (const u64 s : k.status) script.push_back(StandIns::Returns(s));
    stand_ins.Add(game::kRpcStatus, StandIns::Script(script));
    stand_ins.Strict({game::kRpcWait});
    Context ctx = NewGuestContext();
    // Attached to the context before the call so that it sees the loop's returns to the entry.
    LoopHeads heads(ctx);
    SetArgs(ctx, {R(static_cast<i32>(k.mode)), 1});
    EXPECT_EQ(CallGuest(ctx, game::kRpcWait, Returns::kWord).Word(), k.v0);
    ASSERT_EQ(stand_ins.Calls(game::kRpcStatus).size(), k.polls);
    for (const RecordedCall& call : stand_ins.Calls(game::kRpcStatus)) EXPECT_EQ(call.Arg(0), Pair(1));
    // The reply comes from the other side while the wait polls: every re-read is a budget point
    // at the entry, so the scheduler can run the IOP side.
    const size_t rereads = k.mode == 0 && k.polls > 1 ? k.polls - 1 : 0;
    // The first poll is not a re-read: four polls give three loop heads, a single poll none.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(rereads, game::kRpcWait));
  }
}

TEST(SecondClientPair, CloseCallsTheBoundClientsThenClientZeroAndClearsTheRecordsOnlyWhenAllWereSent) {
  GuestTable table;
  UsePairRows(table);
  struct Case {
    std::string what;
    bool bound1, bound2;
    std::vector<i32> results;  // of the calls in turn
    i32 v0;
    std::vector<std::pair<u32, u32>> calls;  // client, function
    bool cleared;
  };
  // Any nonzero answer stops the sequence and becomes the result. With -2 from client 1, clients 2
  // and 0 are not called; a positive 1 from client 0 also keeps the records.
  const std::vector<Case> cases = {
      {"only client 0", false, false, {0}, 0, {{Pair(0), 2}}, true},
      {"all bound", true, true, {0, 0, 0}, 0, {{Pair(1), 4}, {Pair(2), 2}, {Pair(0), 2}}, true},
      {"client 1's call fails", true, true, {-2}, -2, {{Pair(1), 4}}, false},
      {"client 0's call answers 1", false, true, {0, 1}, 1, {{Pair(2), 2}, {Pair(0), 2}}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> script;
    for (const i32 r : k.results) script.push_back(StandIns::Returns(R(r)));
    stand_ins.Add(game::kRpcCall, StandIns::Script(script));
    stand_ins.Add(game::kFill, [](Context& c) {
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) {
        Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, static_cast<u8>(c.gpr[lifted::kA1]));
      }
    });
    stand_ins.Strict({game::kClose280ED0});
    // The poison goes in before the server words; the other way round it would overwrite them and
    // make unbound clients look bound.
    Poison(Pair(0), 120, 0xAB);
    Put32(Pair(1) + 36, k.bound1 ? 0x123u : 0u);
    Put32(Pair(2) + 36, k.bound2 ? 0x456u : 0u);
    // Client 0 gets its closing call even with a zero server word; only clients 1 and 2 are
    // skipped when unbound.
    Put32(Pair(0) + 36, 0);
    const std::vector<u8> before = GetBytes(Pair(0), 120);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kClose280ED0, Returns::kWord).Word(), k.v0);
    std::vector<std::pair<u32, u32>> calls;
    for (const RecordedCall& call : stand_ins.Calls(game::kRpcCall)) {
      calls.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)));
      EXPECT_EQ(Describe(RpcArgsOf(call)),
                Describe({static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)), 1, 0, 0, 0, 0, 0, 0}));
    }
    EXPECT_EQ(calls, k.calls);
    // The closing calls of clients 1, 2 and 0 and the three clears each from a place of their own.
    for (const RecordedCall& call : stand_ins.Calls(game::kRpcCall)) {
      const u32 client = static_cast<u32>(call.Arg(0));
      // The return address identifies the call site. Client 0 returns to offset 32 even when it is
      // the only one called, so a skipped client does not shift the others.
      EXPECT_EQ(call.Ra(), game::kClose280ED0 + (client == Pair(1) ? 16 : client == Pair(2) ? 24 : 32));
    }
    if (k.cleared) {
      EXPECT_EQ(ReturnAddresses(stand_ins.Calls(game::kFill)),
                (std::vector<u32>{game::kClose280ED0 + 40, game::kClose280ED0 + 48, game::kClose280ED0 + 56}));
      EXPECT_EQ(GetBytes(Pair(0), 120), std::vector<u8>(120, 0));
      std::vector<u32> order;
      for (const RecordedCall& call : stand_ins.Calls(game::kFill)) order.push_back(static_cast<u32>(call.Arg(0)));
      // The clears follow the closing order, not the order in memory.
      EXPECT_EQ(order, (std::vector<u32>{Pair(1), Pair(2), Pair(0)}));
    } else {
      EXPECT_EQ(GetBytes(Pair(0), 120), before);
      EXPECT_TRUE(stand_ins.Calls(game::kFill).empty());
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
