// The module update and the wait routines at their interface: the enable and the timer's pace,
// the packet built for each kind with the real kind-3 and kind-4 builders, the blocking and
// non-blocking sends with their retries, failures and the link reset, the every-60th send while
// no peer is known, the silent peer, the queued packets applied; the two wait routines' bounds.
// Expected values come from the game's packet layout and the update's steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kBytes = 0x0027FBD0;
constexpr u32 kRow = 0x00280500, kFailed = 0x0027DC30;
constexpr u32 kRead = 0x0027F6E0, kRestart = 0x0027F6C8;
constexpr u32 kSendBlocking = 0x0027E018, kPost = 0x0027DEC8, kReset13 = 0x0027E728;

// Sign-extends a negative answer to the 64-bit register, so -5 becomes 0xFFFFFFFFFFFFFFFB.
u64 R(i64 v) { return static_cast<u64>(v); }

// The defaults describe a link that is up on both sides (state 3). A sync_status of 2 means the
// exchange is ready, and frames are due while sent is below written.
struct Link {
  i32 state = 3, peer = 3;
  u8 sync_status = 0;
  u32 sent = 0, written = 0, fifo = 0, counter = 0, request = 0;
};

void PutLink(const Link& k) {
  Put32(game::kUpdateEnable, 1);
  Put32(game::kLinkState, static_cast<u32>(k.state));
  Put32(game::kPeerState, static_cast<u32>(k.peer));
  Put32(game::kExchangeCounter, k.counter);
  // Different start values for the two counters make swapped header words show up in the packet.
  Put32(game::kSequenceCounter, 20);
  Put32(game::kAppliedRecords, 30);
  Put32(game::kOutgoingFill, k.fifo);
  Put32(game::kHandshakeRequest, k.request);
  Put32(game::kLinkQueueCount, 0);
  Put32(0x01D6D4A8, 2);  // endpoint 2
  Put32(0x01D6D4B0, 3);  // endpoint 3
  Put32(0x01D6D4A0, 1);  // the main thread
  // The record length is 68 and the step from one frame to the next is 136, so frame 4 starts at
  // ring + 544. The frame test fills exactly that place.
  PutRecord(game::kSyncBlock, {U8(0, 1), U8(1, k.sync_status), U8(3, 2), U32(0x08, 68), U32(0x0C, 136),
                               U32(0x14, game::kFrameRing), U32(0x1C, 0), U32(0x20, k.sent), U32(0x28, k.written)});
  Put32(game::kLocalPlayer, 0);
}

struct UpdateRun {
  i32 v0;
  RecordList<u32> order;
  std::vector<u8> packet;
  std::vector<RecordedCall> sends;
};

// By default both kinds of send succeed: the blocking one answers with the packet's full 236
// bytes, the posted one with 0. A timer value of 80000 is late enough for the update to go on,
// while 78124 is too early.
UpdateRun Update(const Link& k, StandIns::Behaviour blocking = StandIns::Returns(236),
           StandIns::Behaviour post = StandIns::Returns(0), u32 timer = 80000) {
  GuestTable table;
  for (const u32 a : {game::kModuleUpdate, game::kFillFrameRecord, kBytes, kRow, game::kSide, kFailed})
    AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache, StandIns::Returns(0));
  stand_ins.Add(kRead, StandIns::Returns(timer));
  stand_ins.Add(kRestart, StandIns::Returns(1));
  // This one really clears memory, because the packet is poisoned beforehand and its unused tail
  // is expected to read 0. It ignores the fill value passed to it.
  stand_ins.Add(game::kFill, [](Context& c) {
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, 0);
  });
  stand_ins.Add(kSendBlocking, std::move(blocking));
  stand_ins.Add(kPost, std::move(post));
  stand_ins.Add(kReset13, StandIns::Returns(0));
  stand_ins.Add(game::kChangeThreadPriority, StandIns::Returns(100));
  // Taking one off the queue count lets the update's loop over queued packets end: a count of 2 is
  // down to 0 after two calls.
  stand_ins.Add(game::kApply, [](Context& c) {
    Put32(game::kLinkQueueCount, Get32(game::kLinkQueueCount) - 1);
    c.gpr[lifted::kV0] = 1;
  });
  stand_ins.Strict({game::kModuleUpdate, game::kFillFrameRecord, kBytes, kRow, game::kSide, kFailed});
  // The 0xEE pattern shows later whether the packet was touched at all.
  Poison(game::kOutPacket, 236, 0xEE);
  Context ctx = NewGuestContext();
  UpdateRun run;
  run.v0 = CallGuest(ctx, game::kModuleUpdate, Returns::kWord).Word();
  run.order = stand_ins.Order();
  run.packet = GetBytes(game::kOutPacket, 236);
  // Blocking sends are listed before posted ones, whatever order they were made in; the order
  // across routines is in run.order.
  for (const u32 a : {kSendBlocking, kPost}) {
    for (const RecordedCall& call : stand_ins.Calls(a)) run.sends.push_back(call);
  }
  return run;
}

// Builds the expected 16-byte packet header with its multi-byte fields little-endian: length 220
// gives the bytes 220, 0 and counter 7 gives 7, 0, 0, 0. The carried data starts at byte 16.
std::vector<u8> Head(u8 status, u8 kind, u16 length, u32 counter, u32 sequence, u32 applied) {
  std::vector<u8> b = {status, kind, static_cast<u8>(length), static_cast<u8>(length >> 8)};
  for (const u32 w : {counter, sequence, applied}) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(w >> (8 * i)));
  }
  return b;
}

TEST(LinkUpdate, DisabledOrTooEarlyItOnlyReturnsTheLinkState) {
  Link k;
  PutLink(k);
  // The value 2 counts as disabled, so the update does not take just any nonzero value for
  // enabled.
  Put32(game::kUpdateEnable, 2);
  UpdateRun r = Update(k);
  EXPECT_EQ(r.v0, 3);
  EXPECT_EQ(r.order, std::vector<u32>{game::kFlushCache});
  // Sets the enable back to 1, so that the timer value alone stops the second run.
  PutLink(k);
  r = Update(k, StandIns::Returns(236), StandIns::Returns(0), 78124);
  EXPECT_EQ(r.v0, 3);
  EXPECT_EQ(r.order, (std::vector<u32>{game::kFlushCache, kRead}));
  EXPECT_EQ(r.packet, std::vector<u8>(236, 0xEE));
}

TEST(LinkUpdate, BuildsEachKindAndSendsItOnTheRightEndpoint) {
  // Connected, both consoles 1, exchange not ready: status 2 goes out blocking on endpoint 2.
  {
    Link k{.state = 1, .peer = 1, .sync_status = 1, .sent = 0, .written = 0, .fifo = 0, .counter = 6, .request = 0};
    PutLink(k);
    const UpdateRun r = Update(k);
    EXPECT_EQ(r.v0, 3);
    // The exchange counter goes up before it is written, 6 to 7, while the sequence counter goes
    // out as 20 and becomes 21 after the send.
    EXPECT_EQ(std::vector<u8>(r.packet.begin(), r.packet.begin() + 16), Head(2, 1, 0, 7, 20, 30));
    ASSERT_EQ(r.sends.size(), 1u);
    EXPECT_EQ(r.sends[0].address, kSendBlocking);
    EXPECT_EQ(r.sends[0].Arg(0), 2u);
    EXPECT_EQ(r.sends[0].Arg(1), game::kOutPacket);
    EXPECT_EQ(r.sends[0].Arg(2), 236u);
    EXPECT_EQ(Get32(game::kSequenceCounter), 21u);
  }
  // Link up, exchange ready, send 4 of write 6: this console's frame-4 record, posted.
  {
    Link k{.state = 3, .peer = 3, .sync_status = 2, .sent = 4, .written = 6, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    // The record bytes run from 1 to 68 and are never 0, so they cannot be mistaken for the
    // cleared packet.
    for (u32 i = 0; i < 68; ++i) Put8(game::kFrameRing + 4 * 136 + i, static_cast<u8>(i + 1));
    const UpdateRun r = Update(k);
    EXPECT_EQ(r.v0, 3);
    EXPECT_EQ(std::vector<u8>(r.packet.begin(), r.packet.begin() + 16), Head(3, 3, 68, 1, 20, 30));
    EXPECT_EQ(std::vector<u8>(r.packet.begin() + 16, r.packet.begin() + 84), GetBytes(game::kFrameRing + 4 * 136, 68));
    // Byte 84 is the first one after the header and the record, 16 + 68, and must have been
    // cleared.
    EXPECT_EQ(r.packet[84], 0u);
    ASSERT_EQ(r.sends.size(), 1u);
    EXPECT_EQ(r.sends[0].address, kPost);
    // The accepted post moves the send count on from 4 to 5; a refused one leaves it, as the
    // failure test checks.
    EXPECT_EQ(Get32(game::kSyncBlock + 0x20), 5u);
    EXPECT_EQ(Get32(game::kSequenceCounter), 21u);
  }
  // Ready, nothing left, FIFO empty, no handshake: kind 2, nothing sent.
  {
    Link k{.state = 3, .peer = 3, .sync_status = 2, .sent = 6, .written = 6, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    const UpdateRun r = Update(k);
    EXPECT_EQ(r.packet[1], 2u);
    EXPECT_TRUE(r.sends.empty());
  }
  // FIFO fill 300: 220 bytes carried, 80 left and moved to the front; then the handshake kind.
  {
    // The handshake request is already set here, yet the FIFO's data goes first. 220 bytes is what
    // fits after the header, 236 - 16.
    Link k{.state = 3, .peer = 3, .sync_status = 2, .sent = 6, .written = 6, .fifo = 300, .counter = 0, .request = 1};
    PutLink(k);
    for (u32 i = 0; i < 300; ++i) Put8(game::kFifo + i, static_cast<u8>(i));
    const UpdateRun r = Update(k);
    EXPECT_EQ(std::vector<u8>(r.packet.begin(), r.packet.begin() + 4), (std::vector<u8>{3, 4, 220, 0}));
    std::vector<u8> carried(220);
    for (u32 i = 0; i < 220; ++i) carried[i] = static_cast<u8>(i);
    EXPECT_EQ(std::vector<u8>(r.packet.begin() + 16, r.packet.end()), carried);
    EXPECT_EQ(Get32(game::kOutgoingFill), 80u);
    EXPECT_EQ(Get8(game::kFifo), 220u);
    // Byte 79 came from position 299, whose fill value is 299 mod 256 = 43.
    EXPECT_EQ(Get8(game::kFifo + 79), static_cast<u8>(299));
  }
  {
    // With the same request and an empty FIFO, the handshake gets its turn as kind 5.
    Link k{.state = 3, .peer = 3, .sync_status = 2, .sent = 6, .written = 6, .fifo = 0, .counter = 0, .request = 1};
    PutLink(k);
    EXPECT_EQ(Update(k).packet[1], 5u);
  }
}

TEST(LinkUpdate, SendFailuresRetryResetOrFailAndNoPeerSendsEverySixtiethExchange) {
  // A blocking send that keeps failing with -5: 101 sends, then -1.
  {
    Link k{.state = 1, .peer = 0, .sync_status = 1, .sent = 0, .written = 0, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    const UpdateRun r = Update(k, StandIns::Returns(R(-5)));
    EXPECT_EQ(r.v0, -1);
    // The count is the first send and 100 retries.
    ASSERT_EQ(r.sends.size(), 101u);
  }
  // -2021 ends at once after the client-13 call.
  {
    Link k{.state = 1, .peer = 0, .sync_status = 1, .sent = 0, .written = 0, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    const UpdateRun r = Update(k, StandIns::Returns(R(-2021)));
    EXPECT_EQ(r.v0, -1);
    ASSERT_EQ(r.sends.size(), 1u);
    EXPECT_EQ(r.order.back(), kReset13);
  }
  // A posted send refused with -2999: the link reset under the raised main thread.
  {
    Link k{.state = 3, .peer = 3, .sync_status = 2, .sent = 4, .written = 6, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    // The queue ends start nonzero so that the reset's zeros can be seen.
    Put32(game::kLinkQueueTail, 5);
    Put32(game::kLinkQueueHead, 3);
    Put32(0x01D6D498, 7);
    const UpdateRun r = Update(k, StandIns::Returns(236), StandIns::Returns(R(-2999)));
    EXPECT_EQ(r.v0, -1);
    EXPECT_EQ(Get32(game::kLinkState), 0u);
    EXPECT_EQ(Get32(game::kLinkQueueTail), 0u);
    EXPECT_EQ(Get32(game::kLinkQueueHead), 0u);
    EXPECT_EQ(Get32(0x01D6D498), 0u);
    // Frame 4 was refused, so the send count still points at it.
    EXPECT_EQ(Get32(game::kSyncBlock + 0x20), 4u);
  }
  // No peer: the 59th exchange sends nothing, the 60th sends on endpoint 3 without counting.
  for (const auto& [counter, sends] : std::vector<std::pair<u32, size_t>>{{58, 0}, {59, 1}}) {
    Link k{
        .state = 0, .peer = 0, .sync_status = 1, .sent = 0, .written = 0, .fifo = 0, .counter = counter, .request = 0};
    PutLink(k);
    Put32(game::kLinkQueueCount, 2);
    const UpdateRun r = Update(k);
    EXPECT_EQ(r.v0, 0);
    ASSERT_EQ(r.sends.size(), sends);
    if (sends != 0) {
      EXPECT_EQ(r.sends[0].Arg(0), 3u);
    }
    EXPECT_EQ(Get32(game::kSequenceCounter), 20u);
    EXPECT_EQ(Get32(game::kLinkQueueCount), 0u) << "queued packets applied";
  }
  // The silent peer: the 150th exchange with peer state 0 sets the link state 0.
  {
    Link k{.state = 3, .peer = 0, .sync_status = 2, .sent = 6, .written = 6, .fifo = 0, .counter = 0, .request = 0};
    PutLink(k);
    // One more silent exchange makes 150, which drops the link to 0 and starts this count again
    // from 0.
    Put32(game::kSilentPeer, 149);
    EXPECT_EQ(Update(k).v0, 0);
    EXPECT_EQ(Get32(game::kSilentPeer), 0u);
  }
}

TEST(LinkWaits, TheShortWaitAndTheCountedWaitStopWhereTheySay) {
  GuestTable table;
  for (const u32 a : {game::kWaitModulesReady, game::kWaitUp}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  int updates = 0;
  stand_ins.Add(game::kModuleUpdate, [&](Context& c) {
    ++updates;
    // The update answers 0 in each case, so the waits must take the link state from memory: with
    // state 0 the short wait ends after one update, with state 1 it makes 11.
    c.gpr[lifted::kV0] = 0;
  });
  stand_ins.Add(game::kVsync, StandIns::Returns(0));
  stand_ins.Strict({game::kWaitModulesReady, game::kWaitUp});
  struct Case {
    u32 routine;
    u64 a0;
    i32 state;
    i32 v0;
    int updates;
    size_t vsyncs;
  };
  // Updates outnumber the blanks by one, since no blank follows the last update. A counted wait of
  // 3 therefore makes 4 updates and 3 blank waits.
  for (const Case& k : {Case{game::kWaitModulesReady, 0, 0, 0, 1, 0}, Case{game::kWaitModulesReady, 0, 1, 0, 11, 10},
                        Case{game::kWaitUp, 0, 1, -1, 1, 0}, Case{game::kWaitUp, 3, 1, -1, 4, 3}}) {
    Put32(game::kLinkState, static_cast<u32>(k.state));
    Put32(game::kPeerState, 1);
    updates = 0;
    // The recorded calls pile up over the cases, so the number before the call is subtracted.
    const size_t vsyncs = stand_ins.Calls(game::kVsync).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(updates, k.updates);
    EXPECT_EQ(stand_ins.Calls(game::kVsync).size() - vsyncs, k.vsyncs);
  }
  // With both sides at 3, both waits answer 1, even when the count passed is -1.
  Put32(game::kLinkState, 3);
  Put32(game::kPeerState, 3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  EXPECT_EQ(CallGuest(ctx, game::kWaitModulesReady, Returns::kWord).Word(), 1);
  SetArgs(ctx, {R(-1)});
  EXPECT_EQ(CallGuest(ctx, game::kWaitUp, Returns::kWord).Word(), 1);
}

}  // namespace
}  // namespace zo2zori::testing
