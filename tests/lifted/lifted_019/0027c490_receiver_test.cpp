// The link start-up and the receiver thread at their interface: the endpoints opened, bound and
// connected with their address records, the failure of an open, the thread's parameter record;
// the receiver's turns against scripted module calls (ended by a stand-in that throws): the first
// packet ignored from this console and accepted from another, connect refusals, packets queued or
// taken as the handshake, a full queue applied first, a short receive. Expected values are the
// game's records, words and state moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kOpen = 0x0027DC88, kBindEndpoint = 0x0027DD50, kConnect = 0x0027DDD8, kReceiveFrom = 0x0027E2A8,
              kReceive = 0x0027E1A8, kSlotCall = 0x0027E4E8, kRefused = 0x0027E670, kReset = 0x0027E728,
              kFailed1 = 0x0027DC30, kFailed2 = 0x0027DC38;

u64 R(i64 v) { return static_cast<u64>(v); }
struct Stop {};

TEST(LinkStartUpEndpoints, OpensBindsAndConnectsThenStartsTheReceiverThread) {
  GuestTable table;
  for (const u32 a : {game::kLinkStart, game::kMakeThread, kFailed1, kFailed2}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kGetThreadId, StandIns::Returns(1));
  stand_ins.Add(game::kChangeThreadPriority, StandIns::Returns(1));
  // Three different answers make it visible which open fills which word: 4 goes to 0x01D6D4AC, 5
  // to 0x01D6D4A8 and 6 to 0x01D6D4B0.
  stand_ins.Add(kOpen, StandIns::Script({StandIns::Returns(4), StandIns::Returns(5), StandIns::Returns(6)}));
  stand_ins.Add(kBindEndpoint, StandIns::Returns(0));
  // The address record differs between the first and second bind, so its 16 bytes are captured as
  // each call is made.
  stand_ins.Capture(kBindEndpoint, {StandIns::AtRegister(lifted::kA1, 16)});
  stand_ins.Add(kConnect, StandIns::Returns(0));
  stand_ins.Capture(kConnect, {StandIns::AtRegister(lifted::kA1, 16)});
  stand_ins.Add(game::kCreateThread, StandIns::Returns(3));
  stand_ins.Capture(game::kCreateThread, {StandIns::AtRegister(lifted::kA0, 24)});
  stand_ins.Add(game::kStartThread, StandIns::Returns(3));
  stand_ins.Strict({game::kLinkStart, game::kMakeThread});
  // The poison shows how much of an address record the start-up writes: the first 12 bytes change,
  // the last four stay 0xEE.
  Poison(0x01D6F460, 0x40, 0xEE);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kLinkStart, Returns::kWord).Word(), 1);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kGetThreadId, game::kChangeThreadPriority, kOpen, kOpen, kOpen, kBindEndpoint,
                                   kBindEndpoint, kBindEndpoint, kConnect, game::kCreateThread, game::kStartThread}));
  EXPECT_EQ(GetWords(0x01D6D4A0, 5), (std::vector<u32>{1, 3, 5, 4, 6})) << "main, receiver, endpoints 2, 1, 3";
  // Each endpoint's open from a place of its own (three a endpoint, with the two for a failure),
  // then the binds and the connect; the thread's two calls are the thread maker's.
  const u32 e = game::kLinkStart, m = game::kMakeThread;
  EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{e + 16, e + 24, e + 32, e + 56, e + 80, e + 104, e + 112,
                                                          e + 120, e + 128, m + 16, m + 24}));
  // The main thread is set to 100, one step below the receiver thread's 99, since lower numbers
  // rank higher.
  EXPECT_EQ(stand_ins.Calls(game::kChangeThreadPriority)[0].Arg(1), 100u);
  const auto& binds = stand_ins.Calls(kBindEndpoint);
  // The port is in bytes 2 and 3, the address in the eight bytes after it, here all zero.
  const std::vector<u8> local = {16, 60, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE};
  std::vector<u8> local_any = local;
  local_any[2] = local_any[3] = 0;
  EXPECT_EQ(binds[0].Arg(0), 4u);
  EXPECT_EQ(binds[0].windows[0], local);
  EXPECT_EQ(binds[1].Arg(0), 5u);
  EXPECT_EQ(binds[1].windows[0], local_any) << "port 0 from the second bind on";
  EXPECT_EQ(binds[2].Arg(0), 6u);
  // Only endpoint 3 is connected at start-up. Endpoint 2 waits until the receiver has learned the
  // other console's address.
  EXPECT_EQ(stand_ins.Calls(kConnect)[0].Arg(0), 6u);
  EXPECT_EQ(stand_ins.Calls(kConnect)[0].windows[0], (std::vector<u8>{16, 60, 0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                      0xFF, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE}));
  // The start of the record the receiver later connects with; it fills in the peer's address from
  // 0x01D6F478 on.
  EXPECT_EQ(GetBytes(0x01D6F474, 4), (std::vector<u8>{16, 60, 0x12, 0x34}));
  const std::vector<u32> params = sdk::WindowWords(stand_ins.Calls(game::kCreateThread)[0].windows[0]);
  // The first word of the parameter record is left out of the comparison. The others are entry,
  // stack, stack size, global pointer and initial priority.
  EXPECT_EQ(std::vector<u32>(params.begin() + 1, params.end()),
            (std::vector<u32>{game::kReceiver, 0x01D6B480, 8192, 0x00445470, 99}));
  EXPECT_EQ(stand_ins.Calls(game::kStartThread)[0].Arg(0), 3u);
  EXPECT_EQ(stand_ins.Calls(game::kStartThread)[0].Arg(1), 0u);
}

TEST(LinkStartUpEndpoints, AFailedOpenOrThreadCreationReturnsMinusOneAndLeavesWhatWasDone) {
  GuestTable table;
  for (const u32 a : {game::kLinkStart, game::kMakeThread, kFailed1, kFailed2}) AddGameRow(table, a);
  table.Register();
  {
    StandIns stand_ins;
    stand_ins.Add(game::kGetThreadId, StandIns::Returns(1));
    stand_ins.Add(game::kChangeThreadPriority, StandIns::Returns(1));
    // The second open fails, so the test can see both an endpoint already open and one not yet
    // reached.
    stand_ins.Add(kOpen, StandIns::Script({StandIns::Returns(4), StandIns::Returns(R(-9))}));
    stand_ins.Add(kFailed1);
    stand_ins.Add(kFailed2);
    stand_ins.Strict({game::kLinkStart, game::kMakeThread});
    // A marker in endpoint 3's word; it survives only if the start-up stops before the third open.
    Put32(0x01D6D4B0, 0x77);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kLinkStart, Returns::kWord).Word(), -1);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kGetThreadId, game::kChangeThreadPriority, kOpen, kOpen, kFailed1, kFailed2}));
    // Both failure routines receive the raw result of the open, while the start-up itself returns
    // -1 whatever the code was.
    EXPECT_EQ(stand_ins.Calls(kFailed1)[0].Arg(0), R(-9));
    EXPECT_EQ(stand_ins.Calls(kFailed2)[0].Arg(0), R(-9));
    // The second endpoint's open and its two failure calls.
    const u32 e = game::kLinkStart;
    EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{e + 16, e + 24, e + 32, e + 56, e + 64, e + 72}));
    EXPECT_EQ(Get32(0x01D6D4AC), 4u);
    // The failed result is stored as well, so a negative word here stands for an endpoint that did
    // not open.
    EXPECT_EQ(Get32(0x01D6D4A8), static_cast<u32>(-9));
    EXPECT_EQ(Get32(0x01D6D4B0), 0x77u) << "endpoint 3 not opened";
  }
  StandIns stand_ins;
  // The thread maker is called alone here. It stores the -1 as the receiver's thread id, returns
  // it and does not start a thread.
  stand_ins.Add(game::kCreateThread, StandIns::Returns(R(-1)));
  stand_ins.Strict({game::kMakeThread});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kReceiver});
  EXPECT_EQ(CallGuest(ctx, game::kMakeThread, Returns::kWord).Word(), -1);
  EXPECT_EQ(Get32(0x01D6D4A4), 0xFFFFFFFFu);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kCreateThread}));
}

// A receive-with-sender stand-in delivering 236 bytes from `sender` (8 address bytes).
StandIns::Behaviour FirstPacket(std::vector<u8> sender, u8 state_byte = 1, i32 bytes = 236) {
  // Captured by value, because the behaviour runs long after this function's arguments are gone.
  return [sender, state_byte, bytes](Context& c) {
    // The second argument is the queue slot itself: packets are received straight into the queue,
    // without a buffer between. Only the state byte is written here.
    const u32 slot = static_cast<u32>(c.gpr[lifted::kA1]);
    Put8(slot, state_byte);
    // The fifth argument points to the sender's record, whose address begins after four leading
    // bytes.
    PutBytes(static_cast<u32>(c.gpr[lifted::kT0]) + 4, sender);
    // The result is the byte count; 236 is a whole packet.
    c.gpr[lifted::kV0] = R(bytes);
  };
}

StandIns::Behaviour Packet(u8 state_byte, i32 bytes = 236) {
  // The connected receive has no sender record to fill. A count below 236 plays a short receive.
  return [state_byte, bytes](Context& c) {
    Put8(static_cast<u32>(c.gpr[lifted::kA1]), state_byte);
    c.gpr[lifted::kV0] = R(bytes);
  };
}

void ReceiverRows(GuestTable& table) {
  AddGameRow(table, game::kReceiver);
  table.Register();
}

TEST(LinkReceiver, WaitsForAnotherConsolesFirstPacketConnectsAndQueuesIt) {
  GuestTable table;
  ReceiverRows(table);
  StandIns stand_ins;
  // Own address words as stored (byte-reversed): the first packet comes from this console.
  PutBytes(0x01D6D480, {1, 2, 3, 4, 5, 6, 7, 8});
  stand_ins.Add(kReceiveFrom, StandIns::Script({FirstPacket({1, 2, 3, 4, 5, 6, 7, 8}),
                                                FirstPacket({9, 10, 11, 12, 13, 14, 15, 16}),
                                                StandIns::Throws(Stop{})}));
  // The sixth argument points to the size of the sender record, expected to hold 16 when the call
  // is made.
  stand_ins.Capture(kReceiveFrom, {StandIns::AtRegister(lifted::kT1, 4)});
  stand_ins.Add(kConnect, StandIns::Returns(0));
  // An answer of -1 makes the mask visible: the local player becomes 63 rather than -1.
  stand_ins.Add(kSlotCall, StandIns::Returns(R(-1)));
  // Reaching this receive at all shows that the receiver has moved on to its connected state.
  stand_ins.Add(kReceive, StandIns::Throws(Stop{}));
  stand_ins.Strict({game::kReceiver});
  Put32(game::kLinkState, 0);
  Put32(game::kLinkQueueTail, 0);
  Put32(game::kLinkQueueCount, 0);
  // The two endpoints have different jobs: packets arrive on endpoint 1, here 4, and endpoint 2,
  // here 5, is connected to the sender.
  Put32(0x01D6D4AC, 4);
  Put32(0x01D6D4A8, 5);
  Context ctx = NewGuestContext();
  EXPECT_THROW(CallGuest(ctx, game::kReceiver), Stop);
  ASSERT_TRUE(CallsAre(stand_ins, {kReceiveFrom, kReceiveFrom, kConnect, kSlotCall, kReceive}));
  const auto& receives = stand_ins.Calls(kReceiveFrom);
  EXPECT_EQ(receives[0].Arg(0), 4u);
  EXPECT_EQ(receives[0].Arg(1), game::kQueueSlots);
  EXPECT_EQ(receives[1].Arg(1), game::kQueueSlots) << "the ignored packet was not queued";
  EXPECT_EQ(receives[0].Arg(2), 236u);
  EXPECT_EQ(sdk::WindowWords(receives[0].windows[0]), std::vector<u32>{16});
  EXPECT_EQ(stand_ins.Calls(kConnect)[0].Arg(0), 5u);
  EXPECT_EQ(stand_ins.Calls(kConnect)[0].Arg(1), 0x01D6F474u);
  EXPECT_EQ(GetBytes(0x01D6F478, 8), (std::vector<u8>{9, 10, 11, 12, 13, 14, 15, 16}));
  // The bytes are reversed within each four-byte word, not across all eight: 9, 10, 11, 12 becomes
  // 12, 11, 10, 9.
  EXPECT_EQ(GetBytes(0x01D6D498, 8), (std::vector<u8>{12, 11, 10, 9, 16, 15, 14, 13}));
  EXPECT_EQ(Get32(game::kLinkState), 1u);
  // The packet that revealed the other console is kept as well, so count and tail both go from 0
  // to 1.
  EXPECT_EQ(Get32(game::kLinkQueueCount), 1u);
  EXPECT_EQ(Get32(game::kLinkQueueTail), 1u);
  EXPECT_EQ(Get32(game::kLocalPlayer), 63u) << "-1 AND 0x3f";
}

TEST(LinkReceiver, ConnectRefusalsCallTheTwoModuleRoutinesAndWrapTheCount) {
  GuestTable table;
  ReceiverRows(table);
  StandIns stand_ins;
  // Five refused packets make one full round: four calls of kRefused, one of kReset, and the count
  // back at 0. The sixth receive ends the run.
  std::vector<StandIns::Behaviour> script(5, FirstPacket({9, 9, 9, 9, 9, 9, 9, 9}));
  script.push_back(StandIns::Throws(Stop{}));
  stand_ins.Add(kReceiveFrom, StandIns::Script(script));
  stand_ins.Add(kConnect, StandIns::Returns(R(-2021)));
  stand_ins.Add(kRefused);
  stand_ins.Add(kReset);
  stand_ins.Strict({game::kReceiver});
  Put32(game::kLinkState, 0);
  Put32(game::kRefusals, 0);
  Context ctx = NewGuestContext();
  EXPECT_THROW(CallGuest(ctx, game::kReceiver), Stop);
  EXPECT_EQ(stand_ins.Calls(kRefused).size(), 4u);
  EXPECT_EQ(stand_ins.Calls(kReset).size(), 1u);
  EXPECT_EQ(Get32(game::kRefusals), 0u);
  // A refusal leaves the state at 0, so the receiver goes back to waiting for a first packet.
  EXPECT_EQ(Get32(game::kLinkState), 0u);
}

TEST(LinkReceiver, WhenConnectedQueuesPacketsTakesTheHandshakeAppliesAFullQueueAndResetsOnAShortReceive) {
  GuestTable table;
  ReceiverRows(table);
  StandIns stand_ins;
  stand_ins.Add(kReceive, StandIns::Script({Packet(1), Packet(2), Packet(3, 100), StandIns::Throws(Stop{})}));
  // Lowers the count as a take-out does, giving the receiver a free slot. The head is left alone,
  // since nothing here reads it.
  stand_ins.Add(game::kApply, [](Context& c) {
    Put32(game::kLinkQueueCount, Get32(game::kLinkQueueCount) - 1);
    c.gpr[lifted::kV0] = 1;
  });
  // Being asked for a first packet again proves that the reset went all the way back to state 0,
  // and the throw ends the loop there.
  stand_ins.Add(kReceiveFrom, StandIns::Throws(Stop{}));
  stand_ins.Strict({game::kReceiver});
  Put32(game::kLinkState, 1);
  // Tail 31 with a count of 32 is a full queue whose next slot is the last one, so queuing the
  // first packet must also wrap the tail to 0.
  Put32(game::kLinkQueueTail, 31);
  Put32(game::kLinkQueueCount, 32);
  Put32(0x01D6D4AC, 4);
  Context ctx = NewGuestContext();
  EXPECT_THROW(CallGuest(ctx, game::kReceiver), Stop);
  // Turn 1: the full queue applied once, packet 1 queued into slot 31 (32 again). Turn 2: applied
  // once more, then the handshake byte 2 sets state 3, not queued. Turn 3: a short receive sets
  // -1. Turn 4: back to 0. Turn 5: the first-packet search.
  ASSERT_TRUE(CallsAre(stand_ins, {game::kApply, kReceive, game::kApply, kReceive, kReceive, kReceiveFrom}));
  const auto& receives = stand_ins.Calls(kReceive);
  EXPECT_EQ(receives[0].Arg(1), game::kQueueSlots + 236 * 31);
  EXPECT_EQ(receives[1].Arg(1), game::kQueueSlots);
  // Slot 0 is offered again, because the handshake packet before it did not advance the tail.
  EXPECT_EQ(receives[2].Arg(1), game::kQueueSlots);
  EXPECT_EQ(Get32(game::kLinkQueueTail), 0u);
  // The count goes from 32 to 31 by the first apply, back to 32 with packet 1, and to 31 by the
  // second apply. Neither the handshake nor the short packet adds to it.
  EXPECT_EQ(Get32(game::kLinkQueueCount), 31u);
  EXPECT_EQ(Get32(game::kLinkState), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
