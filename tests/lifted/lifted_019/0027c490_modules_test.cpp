// The link module clients' routines at their interface: each call routine's area words and data,
// its one SIF RPC call with client, function, mode, buffers, sizes, callback and the callback's
// argument on the stack, and its result; argument checks that write and send nothing; the wait
// routines' polls up to their time-out; the non-blocking send's status word; the receive
// routines' reply counts; the word clear and the empty routines. Expected values are the client
// table's numbers and the areas' layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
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

constexpr u32 kData = 0x00300000, kOut = 0x00310000, kRecord = 0x00320001;

constexpr u32 Client(u32 i) { return 0x01D7F500 + 40 * i; }
u64 R(i64 v) { return static_cast<u64>(v); }

// The reply a stood-in call writes into its receive area: 16 bytes 0xA0, 0xA1, ... with word 0
// set to `word0` (nothing for mode 1: the reply comes later).
StandIns::Behaviour Replies(i32 word0, i32 result = 0) {
  return [word0, result](Context& c) {
    if (result == 0 && (c.gpr[lifted::kA2] & 1) == 0) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kT1]);
      const u32 size = static_cast<u32>(c.gpr[lifted::kT2]);
      for (u32 i = 0; i < size && i < 16; ++i) Put8(to + i, static_cast<u8>(0xA0 + i));
      if (size >= 4) Put32(to, static_cast<u32>(word0));
    }
    c.gpr[lifted::kV0] = R(result);
  };
}

void ModuleStandIns(StandIns& s, StandIns::Behaviour call, u32 capture = 48) {
  s.Add(game::kRpcCall, std::move(call));
  s.Capture(game::kRpcCall, {StandIns::AtRegister(lifted::kA3, capture)});
  s.Add(game::kRpcStatus, StandIns::Returns(0));
  s.Add(game::kCacheRange, StandIns::Returns(0));
  sdk::CLibraryCopies(s);
}

std::vector<u8> Pattern(u32 n, u8 first) {
  std::vector<u8> b(n);
  for (u32 i = 0; i < n; ++i) b[i] = static_cast<u8>(first + i);
  return b;
}

std::vector<u8> Le(std::initializer_list<u32> words) {
  std::vector<u8> b;
  for (const u32 w : words) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return b;
}

std::vector<u8> Cat(std::vector<u8> a, const std::vector<u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LinkModuleCalls, EachWritesItsAreaThenMakesOneCallOnItsClientAndReturnsReplyWordZero) {
  struct Case {
    std::string what;
    u32 routine;
    std::vector<u64> args;  // a0, a1, a2, a3, t0, t1
    RpcArgs rpc;
    std::vector<u8> sent;  // the send area's first bytes as the call saw them
    i32 v0;                // with the reply's word 0 = 77
    std::vector<u32> calls;
  };
  const std::vector<u8> address = Pattern(16, 0x40);
  PutBytes(0x00330000, address);
  PutBytes(kRecord, Pattern(12, 0x60));
  // clang-format off
  const std::vector<Case> cases = {
      {"client 1", 0x0027DC40, {}, {Client(1), 0x80000B85, 0, game::kEmptyBuffer, 0, game::kEmptyBuffer, 0, 0, 0}, {},
       0, {game::kRpcCall}},
      {"client 2, open", 0x0027DC88, {60, 2, 0}, {Client(2), 0x80000B88, 0, 0x01D6A780, 16, 0x01D6A780, 16, 0, 0},
       Le({60, 2, 0}), 77, {game::kRpcCall}},
      {"client 3", 0x0027DCF0, {0xFFFFFFFF12345678ull},
       {Client(3), 0x80000B89, 0, 0x01D6A7C0, 16, 0x01D6A7C0, 16, 0, 0},
       Le({0x12345678}), 77, {game::kRpcCall}},
      {"client 4, bind", 0x0027DD50, {3, 0x00330000, 16},
       {Client(4), 0x80000B8A, 0, 0x01D6A800, 32, 0x01D6A800, 16, 0, 0}, Cat(Le({3, 16}), address), 77,
       {game::kMemCopy, game::kRpcCall}},
      {"client 5, connect", 0x0027DDD8, {2, 0x00330000, 5},
       {Client(5), 0x80000B8B, 0, 0x01D6A840, 32, 0x01D6A840, 16, 0, 0}, Cat(Le({2, 5}), Pattern(5, 0x40)), 77,
       {game::kMemCopy, game::kRpcCall}},
      {"client 6, blocking send", 0x0027E018, {2, kData, 236, 9},
       {Client(6), 0x80000B8C, 0, 0x01D6AA80, 256, 0x01D6AA80, 16, 0, 0}, Cat(Le({2, 9, 236}), Pattern(20, 0)), 77,
       {game::kRpcStatus, game::kMemCopy, game::kRpcCall}},
      {"client 6, the longest", 0x0027E018, {2, kData, 492, 0},
       {Client(6), 0x80000B8C, 0, 0x01D6AA80, 512, 0x01D6AA80, 16, 0, 0}, Le({2, 0, 492}), 77,
       {game::kRpcStatus, game::kMemCopy, game::kRpcCall}},
      {"client 7", 0x0027E0E8, {4, kData, 3, 0, kRecord, 16},
       {Client(7), 0x80000B8D, 0, 0x01D6AC80, 32, 0x01D6AC80, 16, 0, 0},
       Cat(Cat(Le({4}), Pattern(12, 0x60)), Cat(Le({3}), Pattern(3, 0))), 77, {game::kMemCopy, game::kRpcCall}},
      {"client 10, address", 0x0027E458, {kOut + 3}, {Client(10), 0x80000BC0, 0, 0x01D6B280, 16, 0x01D6B280, 16, 0, 0},
       {}, 77, {game::kRpcStatus, game::kRpcCall}},
      {"client 11, slot", 0x0027E4E8, {}, {Client(11), 0x80000BC1, 0, game::kEmptyBuffer, 0, 0x01D6B2C0, 16, 0, 0}, {},
       77,
       {game::kRpcCall}},
      {"client 12", 0x0027E670, {}, {Client(12), 0x80000BC4, 0, 0, 0, 0x01D6B300, 16, 0, 0}, {}, 77,
       {game::kRpcStatus, game::kRpcCall}},
      {"client 13", 0x0027E728, {}, {Client(13), 0x80000BC5, 0, 0x01D6B340, 16, 0x01D6B340, 16, 0, 0}, {}, 77,
       {game::kRpcStatus, game::kRpcCall}},
      {"client 15", 0x0027E7E0, {}, {Client(15), 0x80000BC6, 0, 0x01D6B380, 16, 0x01D6B380, 16, 0, 0}, {}, 77,
       {game::kRpcStatus, game::kRpcCall}},
      {"client 16", 0x0027E898, {}, {Client(16), 0x80000BC7, 0, 0x01D6B3C0, 16, 0x01D6B3C0, 16, 0, 0}, {}, 77,
       {game::kRpcStatus, game::kRpcCall}},
      {"client 17", 0x0027E950, {}, {Client(17), 0x80000BC8, 0, 0x01D6B400, 16, 0x01D6B400, 16, 0, 0}, {}, 77,
       {game::kRpcStatus, game::kRpcCall}},
  };
  // clang-format on
  for (u32 i = 0; i < 512; ++i) Put8(kData + i, static_cast<u8>(i));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    for (const u32 a : {k.routine, 0x0027DFC0u, 0x0027E400u, 0x0027E618u, 0x0027E6D0u, 0x0027E788u, 0x0027E840u,
                        0x0027E8F8u}) {
      AddGameRow(table, a);
    }
    table.Register();
    StandIns stand_ins;
    ModuleStandIns(stand_ins, Replies(77));
    Poison(0x01D6A780, 0x1D6B480 - 0x1D6A780, 0xCC);
    Poison(kOut, 16, 0xCC);
    Context ctx = NewGuestContext();
    for (size_t n = 0; n < k.args.size(); ++n) SetArg(ctx, static_cast<int>(n), k.args[n]);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.v0);
    std::vector<u32> calls;
    for (const u32 a : stand_ins.Order()) calls.push_back(a);
    EXPECT_EQ(calls, k.calls);
    ASSERT_EQ(stand_ins.Calls(game::kRpcCall).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
    EXPECT_EQ(Describe(RpcArgsOf(call)), Describe(k.rpc));
    const std::vector<u8>& window = call.windows[0];
    if (!k.sent.empty()) {
      EXPECT_EQ(std::vector<u8>(window.begin(), window.begin() + static_cast<long>(k.sent.size())), k.sent);
    }
    if (k.rpc.send == 0x01D6B280) {
      EXPECT_EQ(window, std::vector<u8>(48, 0xCC)) << "16 unwritten bytes";
      EXPECT_EQ(GetBytes(kOut, 10), (std::vector<u8>{0xCC, 0xCC, 0xCC, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA}))
          << "reply bytes 4 to 11 at a0, unaligned";
    }
  }
}

TEST(LinkModuleCalls, ArgumentsOutOfRangeGive2007WithNothingWrittenOrSent) {
  struct Case {
    u32 routine;
    std::vector<u64> args;
  };
  Put32(kOut, 16);
  Put32(kOut + 4, 15);
  // clang-format off
  const std::vector<Case> cases = {
      {0x0027DD50, {1, kData, 15}}, {0x0027DD50, {1, kData, 17}},     {0x0027DDD8, {1, kData, 17}},
      {0x0027DEC8, {1, kData, 493}}, {0x0027E018, {1, kData, 493}},   {0x0027E0E8, {1, kData, 493, 0, kRecord, 16}},
      {0x0027E0E8, {1, kData, 4, 0, kRecord, 12}}, {0x0027E1A8, {1, kData, 493}},
      {0x0027E2A8, {1, kData, 493, 0, kOut + 8, kOut}}, {0x0027E2A8, {1, kData, 4, 0, kOut + 8, kOut + 4}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex32(k.routine) + " a2 " + std::to_string(k.args[2]));
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    ModuleStandIns(stand_ins, Replies(0));
    stand_ins.Strict({k.routine});
    Poison(0x01D6A780, 0x1D6B480 - 0x1D6A780, 0xCC);
    Put32(game::kSendStatus, 0x55);
    MemorySnapshot snapshot({{0x01D6A780, 0x1D6B480 - 0x1D6A780}, {game::kSendStatus, 4}, {kOut, 16}});
    Context ctx = NewGuestContext();
    for (size_t n = 0; n < k.args.size(); ++n) SetArg(ctx, static_cast<int>(n), k.args[n]);
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), -2007);
    EXPECT_TRUE(stand_ins.Order().empty());
    EXPECT_EQ(snapshot.Describe(), "");
  }
  // The limits themselves pass: client 4 with 16, client 5 with 16.
  GuestTable table;
  AddGameRow(table, 0x0027DDD8);
  table.Register();
  StandIns stand_ins;
  ModuleStandIns(stand_ins, Replies(0));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, kData, 16});
  EXPECT_EQ(CallGuest(ctx, 0x0027DDD8, Returns::kWord).Word(), 0);
}

TEST(LinkModuleCalls, TheNonBlockingSendIsGatedByTheStatusWordAndAnswersWhatItsAreaHolds) {
  GuestTable table;
  AddGameRow(table, 0x0027DEC8);
  AddGameRow(table, 0x0027DE70);
  table.Register();
  for (u32 i = 0; i < 512; ++i) Put8(kData + i, static_cast<u8>(i));
  for (const i32 status : {0, 5, -5}) {
    SCOPED_TRACE(status);
    StandIns stand_ins;
    ModuleStandIns(stand_ins, Replies(77));
    Put32(game::kSendStatus, static_cast<u32>(status));
    Poison(0x01D6A880, 512, 0xCC);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {3, kData, 236, 0xFFFFFFFF80000001ull});
    const i32 v0 = CallGuest(ctx, 0x0027DEC8, Returns::kWord).Word();
    if (status < 0) {
      EXPECT_EQ(v0, -5);
      ASSERT_TRUE(CallsAre(stand_ins, {game::kRpcStatus}));
      EXPECT_EQ(Get32(game::kSendStatus), static_cast<u32>(-5));
      EXPECT_EQ(Get32(0x01D6A880), 0xCCCCCCCCu);
      continue;
    }
    EXPECT_EQ(v0, 3) << "the reply has not arrived: the area still holds a0";
    EXPECT_EQ(Get32(game::kSendStatus), 0u);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kRpcStatus, game::kMemCopy, game::kRpcCall}));
    const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
    EXPECT_EQ(Describe(RpcArgsOf(call)),
              Describe({Client(6), 0x80000B8C, 1, 0x01D6A880, 256, 0x01D6A880, 16, 0x0027DE68, 0}));
    EXPECT_EQ(std::vector<u8>(call.windows[0].begin(), call.windows[0].begin() + 16),
              Cat(Le({3, 0x80000001, 236}), Pattern(4, 0)));
    EXPECT_EQ(GetBytes(0x01D6A88C + 230, 8), Cat(Pattern(6, 230), {0xCC, 0xCC}));
  }
}

// A status routine that counts its polls and answers busy for the first `busy` of them.
u64 g_polls = 0;
u64 g_busy = 0;
u32 g_polled_client = 0;
void CountingStatus(Context& c) {
  g_polled_client = static_cast<u32>(c.gpr[lifted::kA0]);
  c.gpr[lifted::kV0] = g_polls++ < g_busy ? 1 : 0;
}

TEST(LinkModuleWaits, PollUntilIdleAndGiveUpAfter10000002Polls) {
  struct Wait {
    u32 routine, client;
    i32 timeout;
  };
  const Wait waits[] = {{0x0027DE70, 6, -2999}, {0x0027DFC0, 6, -2999}, {0x0027E400, 10, -1},
                        {0x0027E548, 11, -1},   {0x0027E618, 12, -1},   {0x0027E6D0, 13, -1},
                        {0x0027E788, 15, -1},   {0x0027E840, 16, -1},   {0x0027E8F8, 17, -1}};
  for (const Wait& w : waits) {
    SCOPED_TRACE(Hex32(w.routine));
    GuestTable table;
    AddGameRow(table, w.routine);
    table.Add(game::kRpcStatus, CountingStatus, "SifCheckStatRpc");
    table.Register();
    struct Run {
      u64 busy;
      i32 v0;
      u64 polls;
    };
    for (const Run& r : {Run{0, 1, 1}, Run{1, 1, 2}, Run{5, 1, 6}, Run{10000001, 1, 10000002},
                         Run{10000002, w.timeout, 10000002}}) {
      g_polls = 0;
      g_busy = r.busy;
      Context ctx = NewGuestContext();
      EXPECT_EQ(CallGuest(ctx, w.routine, Returns::kWord).Word(), r.v0) << r.busy;
      EXPECT_EQ(g_polls, r.polls) << r.busy;
      EXPECT_EQ(g_polled_client, Client(w.client));
    }
  }
}

TEST(LinkModuleCalls, AWaitThatGivesUpOrAFailedCallIsPassedOnAndTheNonBlockingSlotCallTurnsFailureIntoZero) {
  GuestTable table;
  for (const u32 a : {0x0027E018u, 0x0027E458u, 0x0027E5A0u, 0x0027E608u, 0x0027DC88u}) AddGameRow(table, a);
  table.Register();
  {
    StandIns stand_ins;
    ModuleStandIns(stand_ins, Replies(77));
    stand_ins.Add(0x0027DFC0, StandIns::Returns(R(-2999)));
    stand_ins.Add(0x0027E400, StandIns::Returns(R(-1)));
    stand_ins.Add(0x0027E548, StandIns::Returns(R(-1)));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, kData, 4});
    EXPECT_EQ(CallGuest(ctx, 0x0027E018, Returns::kWord).Word(), -2999);
    SetArgs(ctx, {kOut});
    EXPECT_EQ(CallGuest(ctx, 0x0027E458, Returns::kWord).Word(), -1);
    EXPECT_EQ(CallGuest(ctx, 0x0027E5A0, Returns::kWord).Word(), -1);
    EXPECT_TRUE(stand_ins.Calls(game::kRpcCall).empty());
  }
  for (const i32 failure : {-1, -2, -3}) {
    StandIns stand_ins;
    ModuleStandIns(stand_ins, Replies(77, failure));
    stand_ins.Add(0x0027E548, StandIns::Returns(1));
    Put32(0x01D7F840, 0xFFFFFFC5);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2, 3});
    EXPECT_EQ(CallGuest(ctx, 0x0027DC88, Returns::kWord).Word(), failure);
    EXPECT_EQ(CallGuest(ctx, 0x0027E5A0, Returns::kWord).Word(), 0);
    EXPECT_EQ(CallGuest(ctx, 0x0027E608, Returns::kWord).Word(), 5) << "bits 0-5 of the reply word";
  }
  StandIns stand_ins;
  ModuleStandIns(stand_ins, Replies(77));
  stand_ins.Add(0x0027E548, StandIns::Returns(1));
  Put32(0x01D7F840, 0x12345681);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, 0x0027E5A0, Returns::kWord).Word(), 0x12345681) << "the previous reply's word";
  const RecordedCall& call = stand_ins.Calls(game::kRpcCall)[0];
  EXPECT_EQ(Describe(RpcArgsOf(call)),
            Describe({Client(11), 0x80000BC1, 1, game::kEmptyBuffer, 0, 0x01D7F840, 16, 0, 0}));
}

TEST(LinkModuleCalls, TheReceiveRoutinesCopyOnlyCountsInRangeAndPassTheCacheTheirReplyRange) {
  GuestTable table;
  AddGameRow(table, 0x0027E1A8);
  AddGameRow(table, 0x0027E2A8);
  table.Register();
  struct Case8 {
    i32 count, result;
    i32 v0;
    u32 copied;
  };
  for (const Case8& k : {Case8{236, 0, 236, 236}, Case8{237, 0, 237, 0}, Case8{0, 0, 0, 0}, Case8{-4, 0, -4, 0},
                         Case8{236, -2, -2, 0}}) {
    SCOPED_TRACE("client 8 count " + std::to_string(k.count) + " result " + std::to_string(k.result));
    StandIns stand_ins;
    ModuleStandIns(stand_ins, [k](Context& c) {
      if (k.result == 0) {
        Put32(game::kRpcClient8Area, static_cast<u32>(k.count));
        PutBytes(game::kRpcClient8Area + 4, Pattern(240, 0x10));
      }
      c.gpr[lifted::kV0] = R(k.result);
    });
    Poison(kOut, 256, 0xCC);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, kOut, 236});
    EXPECT_EQ(CallGuest(ctx, 0x0027E1A8, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Describe(RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0])),
              Describe({Client(8), 0x80000B8E, 0, game::kRpcClient8Area, 16, game::kRpcClient8Area, 240, 0, 0}));
    ASSERT_EQ(stand_ins.Calls(game::kCacheRange).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kCacheRange)[0].Arg(0), game::kRpcClient8Area);
    EXPECT_EQ(stand_ins.Calls(game::kCacheRange)[0].Arg(1), game::kRpcClient8Area + 239);
    const std::vector<u8> expected = k.copied ? Pattern(236, 0x10) : std::vector<u8>(236, 0xCC);
    EXPECT_EQ(GetBytes(kOut, 236), expected);
    EXPECT_EQ(Get8(kOut + 236), 0xCCu);
  }
  struct Case9 {
    i32 records, count;
    u32 copied_records, copied_data;
  };
  for (const Case9& k : {Case9{16, 236, 16, 236}, Case9{17, 236, 0, 236}, Case9{8, 0, 8, 0}, Case9{0, 237, 0, 0}}) {
    SCOPED_TRACE("client 9 records " + std::to_string(k.records) + " count " + std::to_string(k.count));
    StandIns stand_ins;
    ModuleStandIns(stand_ins, [k](Context& c) {
      PutBytes(game::kRpcClient9Area, Pattern(256, 0x20));
      Put32(game::kRpcClient9Area, static_cast<u32>(k.records));
      Put32(game::kRpcClient9Area + 16, static_cast<u32>(k.count));
      c.gpr[lifted::kV0] = 0;
    });
    Poison(kOut, 256, 0xCC);
    Poison(kOut + 0x200, 32, 0xCC);
    Put32(kOut + 0x300, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, kOut, 236, 0, kOut + 0x200, kOut + 0x300});
    EXPECT_EQ(CallGuest(ctx, 0x0027E2A8, Returns::kWord).Word(), k.count);
    EXPECT_EQ(Describe(RpcArgsOf(stand_ins.Calls(game::kRpcCall)[0])),
              Describe({Client(9), 0x80000B8F, 0, game::kRpcClient9Area, 16, game::kRpcClient9Area, 256, 0, 0}));
    EXPECT_EQ(stand_ins.Calls(game::kCacheRange)[0].Arg(1), game::kRpcClient9Area + 255);
    EXPECT_EQ(Get32(kOut + 0x300), static_cast<u32>(k.records)) << "the record count, copied or not";
    const std::vector<u8> data = GetBytes(game::kRpcClient9Area + 20, 236);
    EXPECT_EQ(GetBytes(kOut, 236), k.copied_data ? data : std::vector<u8>(236, 0xCC));
    std::vector<u8> sender(32, 0xCC);
    for (u32 i = 0; i < k.copied_records; ++i) sender[i] = Get8(game::kRpcClient9Area + 4 + i);
    EXPECT_EQ(GetBytes(kOut + 0x200, 32), sender);
  }
}

TEST(LinkModuleHelpers, TheClearStoresZeroWordsAndTheEmptyRoutinesChangeNothing) {
  GuestTable table;
  for (const u32 a : {0x0027DBF8u, 0x0027DC30u, 0x0027DC38u, 0x0027DE68u}) AddGameRow(table, a);
  table.Register();
  for (const u32 count : {0u, 3u, 16u}) {
    Poison(kOut, 80, 0xCC);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut + 4, count});
    EXPECT_EQ(CallGuest(ctx, 0x0027DBF8, Returns::kWord).Word(), -1);
    std::vector<u8> expected(80, 0xCC);
    for (u32 i = 4; i < 4 + 4 * count; ++i) expected[i] = 0;
    EXPECT_EQ(GetBytes(kOut, 80), expected) << count;
  }
  for (const u32 empty : {0x0027DC30u, 0x0027DC38u, 0x0027DE68u}) {
    Poison(kOut, 80, 0xCC);
    MemorySnapshot snapshot({{0x01D6A200, 0x1D7F800 - 0x1D6A200}, {kOut, 80}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {R(-3)});
    ctx.gpr[lifted::kV0] = 0x1234;
    EXPECT_EQ(CallGuest(ctx, empty).v0, 0x1234u);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
