// The module client binding and the link byte stream at their interface: seventeen binds in table
// order with their retries, client 14 left alone, then the call on client 16 and the opening
// call; the FIFO append and the take with their limits, the fill counts, and the exchange
// routines against a stood-in module update that moves bytes across as the other console would.
// Expected values are the binding table's ids and the stream's limits.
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

constexpr u32 kClient16Call = 0x0027E898;
// Guest addresses for the bytes to send and the bytes received. They lie 0x10000 apart, far more
// than the 700 bytes used at most, so the two areas cannot overlap.
constexpr u32 kSource = 0x00300000, kOut = 0x00310000;

// Client records are 40 bytes long, with the server word at offset 36. Client 14, for example, is
// at 0x01D7F500 + 560 = 0x01D7F730.
constexpr u32 Client(u32 i) { return 0x01D7F500 + 40 * i; }
u64 R(i64 v) { return static_cast<u64>(v); }

// ---- the binding ----

struct BindRun {
  std::vector<std::pair<u32, u32>> binds;  // client, server
  RecordList<u32> order;
  RpcArgs opening{};
  std::vector<u8> sent;
  i32 v0 = 0;
};

// Binds answered on the `tries`-th bind of each client (default 1); the opening call answers
// `result` and, when that is 0, `answer` as its first word.
BindRun Bind(u32 answer_tries_client, u32 tries, i32 result, i32 answer) {
  GuestTable table;
  AddGameRow(table, game::kBinding);
  table.Register();
  StandIns stand_ins;
  // Eighteen counters cover the client numbers 0 to 17, including 14, which the binding passes
  // over.
  std::vector<u32> bound_count(18, 0);
  stand_ins.Add(game::kRpcBind, [&](Context& c) {
    const u32 client = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 i = (client - Client(0)) / 40;
    // The server word is cleared on each attempt and set only on the one that is to succeed, while
    // the return value is 0 every time. A retry can therefore depend only on the word, not on what
    // the bind call answers.
    Put32(client + 36, 0);
    if (++bound_count[i] >= (i == answer_tries_client ? tries : 1)) Put32(client + 36, 0x00F0F000 + i);
    c.gpr[lifted::kV0] = 0;
  });
  stand_ins.Add(kClient16Call, StandIns::Returns(55));
  stand_ins.Add(game::kRpcCall, [&](Context& c) {
    // T1 carries the receive buffer. When the call itself fails nothing is written there, so the
    // caller has only the result to go by.
    if (result == 0) Put32(static_cast<u32>(c.gpr[lifted::kT1]), static_cast<u32>(answer));
    c.gpr[lifted::kV0] = R(result);
  });
  // The request has to be captured at the call, because the opening call receives into the buffer
  // it sends from and the answer overwrites the first word.
  stand_ins.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, 16)});
  stand_ins.Strict({game::kBinding});
  // The binding is expected to fill only the first two words, with its arguments 3 and 236. These
  // marks in the other two must go out unchanged.
  Put32(game::kOpening + 8, 0x11111111);
  Put32(game::kOpening + 12, 0x22222222);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {3, 236});
  BindRun run;
  run.v0 = CallGuest(ctx, game::kBinding, Returns::kWord).Word();
  for (const RecordedCall& call : stand_ins.Calls(game::kRpcBind)) {
    run.binds.emplace_back((static_cast<u32>(call.Arg(0)) - Client(0)) / 40, static_cast<u32>(call.Arg(1)));
    EXPECT_EQ(call.Arg(2), 0u) << "waits for the bind's answer";
  }
  run.order = stand_ins.Order();
  // The opening call may be absent when a run goes wrong. The guard leaves the defaults in place,
  // so the comparisons fail instead of indexing an empty list.
  if (!stand_ins.Calls(game::kRpcCall).empty()) {
    run.opening = RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0]);
    run.sent = stand_ins.Calls(game::kRpcCall)[0].windows[0];
  }
  if (!stand_ins.Calls(kClient16Call).empty()) {
    EXPECT_EQ(stand_ins.Calls(kClient16Call)[0].Arg(0), 0u);
  }
  return run;
}

// The server ids have gaps, after 0x80000B85, 0x80000B8F and 0x80000BC1, and client 15 takes the
// id that follows client 13's. Neither column can be worked out from the other, so the pairs are
// written out.
const std::vector<std::pair<u32, u32>> kBindTable = {
    {0, 0x80000B84},  {1, 0x80000B85},  {2, 0x80000B88},  {3, 0x80000B89},  {4, 0x80000B8A},  {5, 0x80000B8B},
    {6, 0x80000B8C},  {7, 0x80000B8D},  {8, 0x80000B8E},  {9, 0x80000B8F},  {10, 0x80000BC0}, {11, 0x80000BC1},
    {12, 0x80000BC4}, {13, 0x80000BC5}, {15, 0x80000BC6}, {16, 0x80000BC7}, {17, 0x80000BC8},
};

TEST(LinkBinding, BindsSeventeenClientsInOrderThenCallsClient16AndMakesTheOpeningCall) {
  // No client has the number 99, so every client is bound at its first attempt.
  const BindRun run = Bind(99, 1, 0, 0);
  EXPECT_EQ(run.v0, 0);
  EXPECT_EQ(run.binds, kBindTable);
  std::vector<u32> expected(17, game::kRpcBind);
  expected.push_back(kClient16Call);
  expected.push_back(game::kRpcCall);
  EXPECT_EQ(run.order, expected);
  EXPECT_EQ(Describe(run.opening), Describe({Client(0), 0x80000B84, 0, game::kOpening, 16, game::kOpening, 16, 0, 0}));
  EXPECT_EQ(run.sent, (std::vector<u8>{3, 0, 0, 0, 236, 0, 0, 0, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22}));
  EXPECT_EQ(GetWords(Client(14), 10), std::vector<u32>(10, 0)) << "client 14 stays unbound";
}

TEST(LinkBinding, RetriesABindUntilItsServerWordIsSetAndReportsTheOpeningAnswer) {
  {
    const BindRun run = Bind(9, 3, 0, 0);
    std::vector<std::pair<u32, u32>> expected = kBindTable;
    // Two extra entries go in before client 9's own, which makes entries 9, 10 and 11 the same
    // bind and the total 19.
    expected.insert(expected.begin() + 9, 2, {9, 0x80000B8F});
    EXPECT_EQ(run.binds, expected) << "client 9 three times, the others once";
  }
  struct Case {
    i32 result, answer, v0;
  };
  // When the opening call succeeds its answer is passed on as it is, negative values included.
  // When it fails the result is -1 whatever the code was, as -2 shows.
  for (const Case& k : {Case{0, 3, 3}, Case{0, -7, -7}, Case{-2, 0, -1}, Case{-1, 0, -1}}) {
    SCOPED_TRACE(std::to_string(k.result) + " " + std::to_string(k.answer));
    EXPECT_EQ(Bind(99, 1, k.result, k.answer).v0, k.v0);
  }
}

// ---- the byte stream ----

void UseStreamRows(GuestTable& table) {
  for (const u32 a : {game::kLinkQueue, game::kIncomingTake, game::kLinkCount, game::kLinkFill, game::kExchangeStart,
                      game::kExchangePoll, game::kWhole}) {
    AddGameRow(table, a);
  }
  table.Register();
}

TEST(LinkByteStream, AppendAndTakeStoreTheCountAndCopyOrRefuseWithNothingChanged) {
  GuestTable table;
  UseStreamRows(table);
  for (u32 i = 0; i < 64; ++i) Put8(kSource + i, static_cast<u8>(0x30 + i));
  struct Append {
    i32 fill;
    u32 n;
    i32 v0;
  };
  // The FIFO holds 0x8000 bytes. 0x7FF0 + 16 fills it exactly and is accepted; one byte more is
  // refused, and so is a single byte when it is full.
  for (const Append& k : {Append{0, 5, 1}, Append{0x7FF0, 16, 1}, Append{0x7FF0, 17, -1}, Append{0x8000, 1, -1},
                          Append{100, 1, 1}}) {
    SCOPED_TRACE(std::to_string(k.fill) + " + " + std::to_string(k.n));
    Poison(game::kFifo, 0x8000, 0xCC);
    Put32(game::kOutgoingFill, static_cast<u32>(k.fill));
    // Taken after the fill count is set and before the call, so that only changes made by the
    // routine are reported.
    MemorySnapshot snapshot({{game::kFifo, 0x8000}, {game::kOutgoingFill, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSource, k.n});
    EXPECT_EQ(CallGuest(ctx, game::kLinkQueue, Returns::kWord).Word(), k.v0);
    if (k.v0 < 0) {
      // An append that does not fit is refused as a whole: no part of it is copied and the fill
      // count stays.
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get32(game::kOutgoingFill), static_cast<u32>(k.fill) + k.n);
    std::vector<u8> expected(k.n);
    for (u32 i = 0; i < k.n; ++i) expected[i] = static_cast<u8>(0x30 + i);
    EXPECT_EQ(GetBytes(game::kFifo + static_cast<u32>(k.fill), k.n), expected);
    // Only the appended bytes and the count may change. In the case with a fill of 100 this also
    // covers the 100 bytes already queued in front.
    EXPECT_EQ(snapshot.ChangesOutside({{game::kFifo + static_cast<u32>(k.fill), k.n}, {game::kOutgoingFill, 4}}), "");
    EXPECT_EQ(CallGuest(ctx, game::kLinkFill, Returns::kWord).Word(), k.fill + static_cast<i32>(k.n));
  }
  struct Take {
    i32 fill;
    u32 n;
    i32 v0;
  };
  // Taking exactly what is there is allowed and leaves 0. Asking for 129 of 128 bytes, or for 1 of
  // none, is refused.
  for (const Take& k : {Take{128, 128, 1}, Take{128, 129, -1}, Take{200, 4, 1}, Take{0, 1, -1}}) {
    SCOPED_TRACE(std::to_string(k.fill) + " - " + std::to_string(k.n));
    // The 256 values are all different, so a copy from the wrong offset cannot match by chance.
    for (u32 i = 0; i < 256; ++i) Put8(game::kIncoming + i, static_cast<u8>(i ^ 0x5A));
    Put32(game::kIncomingFill, static_cast<u32>(k.fill));
    Poison(kOut, 256, 0xCC);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, k.n});
    EXPECT_EQ(CallGuest(ctx, game::kIncomingTake, Returns::kWord).Word(), k.v0);
    const u32 taken = k.v0 > 0 ? k.n : 0;
    EXPECT_EQ(Get32(game::kIncomingFill), static_cast<u32>(k.fill) - taken);
    // Bytes not taken must still be 0xCC. A refused take therefore has to leave the whole output
    // alone, and an accepted one must stop after n bytes.
    std::vector<u8> expected(256, 0xCC);
    for (u32 i = 0; i < taken; ++i) expected[i] = static_cast<u8>(i ^ 0x5A);
    EXPECT_EQ(GetBytes(kOut, 256), expected);
    EXPECT_EQ(GetBytes(game::kIncoming, 4), (std::vector<u8>{0x5A, 0x5B, 0x58, 0x59})) << "the buffer is not moved";
    EXPECT_EQ(CallGuest(ctx, game::kLinkCount, Returns::kWord).Word(), k.fill - static_cast<i32>(taken));
  }
}

// A module update stood in for: each call sends up to `piece` FIFO bytes "across" (the head
// moved down) and, from the `echo_from`-th call on, lets them arrive in the incoming buffer;
// `fail_at` (1-based) answers -1.
struct FakeUpdate {
  u32 piece = 220;
  u32 echo_from = 1;
  u32 fail_at = 0;
  u32 calls = 0;
  // Bytes that have left the FIFO but not yet arrived. They are kept from call to call, so with a
  // piece of 220 and an echo from call 2 the first arrival is 440 bytes at once.
  std::vector<u8> in_flight;
};

StandIns::Behaviour Update(FakeUpdate& f) {
  return [&f](Context& c) {
    ++f.calls;
    // A failing call returns before it moves anything, so the stream keeps the state of the calls
    // before it. With fail_at at 0 this never matches, since the count is already 1 here.
    if (f.calls == f.fail_at) {
      c.gpr[lifted::kV0] = R(-1);
      return;
    }
    const u32 fill = Get32(game::kOutgoingFill);
    const u32 n = std::min(fill, f.piece);
    for (u32 i = 0; i < n; ++i) f.in_flight.push_back(Get8(game::kFifo + i));
    // The rest moves down within the same buffer, so the copy has to run upwards: each byte is
    // read before a later step overwrites it.
    for (u32 i = n; i < fill; ++i) Put8(game::kFifo + i - n, Get8(game::kFifo + i));
    Put32(game::kOutgoingFill, fill - n);
    if (f.calls >= f.echo_from) {
      const u32 in = Get32(game::kIncomingFill);
      for (u32 i = 0; i < f.in_flight.size(); ++i) Put8(game::kIncoming + in + i, f.in_flight[i]);
      Put32(game::kIncomingFill, in + static_cast<u32>(f.in_flight.size()));
      f.in_flight.clear();
    }
    // A successful update answers 3, yet the poll is expected to answer 0 or 1. What it returns
    // depends on the stream and not on this value.
    c.gpr[lifted::kV0] = 3;
  };
}

TEST(LinkByteStream, AnExchangeSendsWaitsForTheFifoToEmptyAndTheBytesToComeBackThenCopiesThem) {
  GuestTable table;
  UseStreamRows(table);
  for (u32 i = 0; i < 600; ++i) Put8(kSource + i, static_cast<u8>(i * 3));
  // Start, then one try a frame: three pieces of 220 for 600 bytes; bytes come back from call 2.
  {
    FakeUpdate f{.piece = 220, .echo_from = 2, .fail_at = 0, .calls = 0, .in_flight = {}};
    StandIns stand_ins;
    stand_ins.Add(game::kModuleUpdate, Update(f));
    Poison(kOut, 700, 0xCC);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSource, kOut, 600});
    EXPECT_EQ(CallGuest(ctx, game::kExchangeStart, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kExchangeLength), 600u);
    EXPECT_EQ(Get32(game::kExchangeDestination), kOut);
    // All 600 bytes are still queued, so the start only stores and appends; the sending is left to
    // the polls.
    EXPECT_EQ(Get32(game::kOutgoingFill), 600u);
    std::vector<i32> answers;
    // Five frames are more than the three needed. The bound keeps a poll that never finishes from
    // hanging the test.
    for (int frame = 0; frame < 5; ++frame) {
      SetArgs(ctx, {0});
      answers.push_back(CallGuest(ctx, game::kExchangePoll, Returns::kWord).Word());
      if (answers.back() != 0) break;
    }
    // After the first poll 380 bytes are queued and none have arrived, after the second 160 and
    // 440, after the third 0 and 600. Only the last meets both conditions.
    EXPECT_EQ(answers, (std::vector<i32>{0, 0, 1})) << "the third update empties the FIFO";
    EXPECT_EQ(GetBytes(kOut, 600), GetBytes(kSource, 600));
    EXPECT_EQ(Get8(kOut + 600), 0xCCu);
    EXPECT_EQ(Get32(game::kIncomingFill), 0u);
    // Called again without a new start: it waits for another 600 bytes.
    SetArgs(ctx, {0});
    EXPECT_EQ(CallGuest(ctx, game::kExchangePoll, Returns::kWord).Word(), 0);
  }
  // Enough bytes have arrived but the FIFO is still not empty: not done.
  {
    // A piece of 0 moves nothing, so the one queued byte stays. The 10 bytes that arrived exceed
    // the length of 4, which leaves the FIFO as the only reason not to finish.
    FakeUpdate f{.piece = 0, .echo_from = 1, .fail_at = 0, .calls = 0, .in_flight = {}};
    StandIns stand_ins;
    stand_ins.Add(game::kModuleUpdate, Update(f));
    Put32(game::kExchangeLength, 4);
    Put32(game::kIncomingFill, 10);
    Put32(game::kOutgoingFill, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    EXPECT_EQ(CallGuest(ctx, game::kExchangePoll, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(game::kIncomingFill), 10u);
  }
  // With the wait flag it repeats until done; the whole exchange does the same from its start.
  for (const u32 routine : {game::kExchangePoll, game::kWhole}) {
    SCOPED_TRACE(Hex32(routine));
    FakeUpdate f{.piece = 100, .echo_from = 3, .fail_at = 0, .calls = 0, .in_flight = {}};
    StandIns stand_ins;
    stand_ins.Add(game::kModuleUpdate, Update(f));
    // The block before leaves both fill counts above 0. Without this reset the leftover bytes
    // would be counted along with the 450 of this exchange.
    Put32(game::kOutgoingFill, 0);
    Put32(game::kIncomingFill, 0);
    Poison(kOut, 700, 0xCC);
    Context ctx = NewGuestContext();
    // The poll needs a start of its own, after which the 1 is its wait flag. The whole exchange
    // takes the start's three arguments and does both.
    if (routine == game::kExchangePoll) {
      SetArgs(ctx, {kSource, kOut, 450});
      EXPECT_EQ(CallGuest(ctx, game::kExchangeStart, Returns::kWord).Word(), 1);
      SetArgs(ctx, {1});
    } else {
      SetArgs(ctx, {kSource, kOut, 450});
    }
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), 1);
    // Four full pieces and a last one of 50. Arrivals begin at call 3 with 300 bytes, then reach
    // 400 and 450, so the FIFO empties and the data is complete on the same call.
    EXPECT_EQ(f.calls, 5u) << "five pieces of 100";
    EXPECT_EQ(GetBytes(kOut, 450), GetBytes(kSource, 450));
    EXPECT_EQ(Get8(kOut + 450), 0xCCu);
  }
  // A failed update ends either with -1 and leaves the stream as it is.
  for (const u32 routine : {game::kExchangePoll, game::kWhole}) {
    // The first call moves 10 of the 30 bytes out and back in, and the second fails. This gives
    // the 20 still queued and the 10 arrived that are expected below.
    FakeUpdate f{.piece = 10, .echo_from = 1, .fail_at = 2, .calls = 0, .in_flight = {}};
    StandIns stand_ins;
    stand_ins.Add(game::kModuleUpdate, Update(f));
    Put32(game::kOutgoingFill, 0);
    Put32(game::kIncomingFill, 0);
    Put32(game::kExchangeLength, 30);
    Put32(game::kExchangeDestination, kOut);
    if (routine == game::kExchangePoll) {
      Context start = NewGuestContext();
      SetArgs(start, {kSource, kOut, 30});
      CallGuest(start, game::kExchangeStart, Returns::kWord);
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, routine == game::kExchangePoll ? std::initializer_list<u64>{1}
                                                : std::initializer_list<u64>{kSource, kOut, 30});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), -1);
    // The wait must stop at the failure: a third call would succeed here and move another 10
    // bytes.
    EXPECT_EQ(f.calls, 2u);
    EXPECT_EQ(Get32(game::kOutgoingFill), 20u);
    EXPECT_EQ(Get32(game::kIncomingFill), 10u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
