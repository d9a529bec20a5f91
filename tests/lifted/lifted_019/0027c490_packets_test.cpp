// The take-out and application of received link packets at their interface: the queue's head and
// count with the main thread's priority raised around them, the copied words, the sequence check
// of frame records, the frame record's column in the ring, stream bytes behind the fill, the
// handshake flag and kinds without effect. Expected values come from the packet's layout.
#include <gtest/gtest.h>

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

constexpr u32 kRow = 0x00280500;
// These receive the words at packet offsets 4, 8 and 12; the targets lie 8 bytes apart, unlike
// their adjacent sources.
constexpr u32 kWord1 = 0x01D6F44C, kSequence = 0x01D6F454, kWord3 = 0x01D6F45C;


// A packet in slot i: state, kind, length, words 1 and 3, sequence, payload bytes p + j.
void PutPacket(u32 slot, u8 state, u8 kind, u16 length, u32 sequence, u8 p) {
  // A slot is 236 bytes: 16 of header and 220 of payload. Slot 31, the last, starts 7316 bytes in.
  const u32 at = game::kQueueSlots + 236 * slot;
  // The slot number sits in the low half of words 1 and 3, so a copy taken from the wrong slot
  // shows: slot 31 gives 0x1111001F.
  PutRecord(at, {U8(0, state), U8(1, kind), U16(2, length), U32(4, 0x11110000 + slot), U32(8, sequence),
                 U32(12, 0x33330000 + slot)});
  for (u32 j = 0; j < 220; ++j) Put8(at + 16 + j, static_cast<u8>(p + j));
}

// A two-player exchange (w 68, row 136) with base frame 0.
void Exchange(u32 received, u32 local) {
  // The received count at 0x24 also picks the row of the next frame record: with base frame 0, a
  // count of 2 means row 2.
  PutRecord(game::kSyncBlock, {U8(0, 1), U8(3, 2), U32(0x08, 68), U32(0x0C, 136), U32(0x14, game::kFrameRing),
                               U32(0x1C, 0), U32(0x24, received)});
  Put32(game::kLocalPlayer, local);
}

struct Applied {
  std::vector<i32> results;
  RecordList<u32> calls;
  std::vector<u32> priorities;
};

// Guest memory is left as the applies made it, so a second call goes on with the queue where the
// first stopped.
Applied ApplyAll(u32 packets) {
  GuestTable table;
  for (const u32 a : {game::kApply, kRow, game::kSide}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kChangeThreadPriority, StandIns::Returns(100));
  stand_ins.Strict({game::kApply, kRow, game::kSide});
  Applied out;
  Context ctx = NewGuestContext();
  for (u32 i = 0; i < packets; ++i) out.results.push_back(CallGuest(ctx, game::kApply, Returns::kWord).Word());
  out.calls = stand_ins.Order();
  for (const RecordedCall& call : stand_ins.Calls(game::kChangeThreadPriority)) {
    // Because this is checked in the helper, a test has to store 1 at 0x01D6D4A0 before it applies
    // anything.
    EXPECT_EQ(call.Arg(0), 1u) << "the main thread's id";
    out.priorities.push_back(static_cast<u32>(call.Arg(1)));
  }
  return out;
}

TEST(LinkPackets, TakeOutAdvancesHeadAndCountWithTheMainThreadRaisedAndCopiesTheWords) {
  Put32(0x01D6D4A0, 1);
  // Head 31 with a count of 2 places the packets in slots 31 and 0, so taking the first has to
  // wrap the head.
  Put32(game::kLinkQueueHead, 31);
  Put32(game::kLinkQueueTail, 1);
  Put32(game::kLinkQueueCount, 2);
  Put32(game::kPreviousKind, 0);
  PutPacket(31, 0xFF, 7, 0, 5, 0);
  PutPacket(0, 3, 5, 0, 6, 0);
  const Applied a = ApplyAll(1);
  EXPECT_EQ(a.results, std::vector<i32>{1});
  // Lower numbers rank higher. 98 lifts the main thread over the receiver thread's 99, so the
  // receiver cannot preempt it while head and count change; 100 puts it below again.
  EXPECT_EQ(a.priorities, (std::vector<u32>{98, 100}));
  EXPECT_EQ(Get32(game::kLinkQueueHead), 0u) << "slot 31 then 0";
  EXPECT_EQ(Get32(game::kLinkQueueCount), 1u);
  EXPECT_EQ(Get32(game::kLinkQueueTail), 1u);
  EXPECT_EQ(Get32(game::kPeerState), 0xFFFFFFFFu) << "0xff is -1";
  EXPECT_EQ(Get32(kWord1), 0x1111001Fu);
  EXPECT_EQ(Get32(kWord3), 0x3333001Fu);
  EXPECT_EQ(Get32(kSequence), 5u);
  EXPECT_EQ(Get32(game::kPreviousKind), 7u);
  EXPECT_EQ(Get32(game::kPreviousSequence), 5u);
  EXPECT_EQ(GetBytes(0x01D6D5C0, 236), GetBytes(game::kQueueSlots + 236 * 31, 236)) << "the copy being applied";
  // The handshake packet from slot 0.
  const Applied b = ApplyAll(1);
  EXPECT_EQ(b.results, std::vector<i32>{1});
  // Kind 5 sets the flag. The kind 7 packet before it only left its words, state, kind and
  // sequence behind.
  EXPECT_EQ(Get32(game::kPeerHandshake), 1u);
  EXPECT_EQ(Get32(game::kPeerState), 3u);
}

TEST(LinkPackets, FrameRecordsGoToTheOtherConsolesColumnInSequenceAndABreakIsRejected) {
  for (const u32 local : {0u, 1u}) {
    SCOPED_TRACE(local);
    Put32(0x01D6D4A0, 1);
    Put32(game::kLinkQueueHead, 0);
    Put32(game::kLinkQueueCount, 5);
    Put32(game::kPreviousKind, 0);
    Put32(game::kPreviousSequence, 0);
    Put32(game::kAppliedRecords, 0);
    Exchange(2, local);
    Poison(game::kFrameRing, 30 * 136, 0xEE);
    // Sequences 7 and 8 pass, 10 does not follow 8 and gives -1, and 9 passes because the rejected
    // packet did not become the previous one.
    PutPacket(0, 1, 3, 0, 7, 0x10);
    PutPacket(1, 1, 3, 0, 8, 0x20);
    PutPacket(2, 1, 3, 0, 10, 0x30);
    PutPacket(3, 1, 3, 0, 9, 0x40);
    PutPacket(4, 1, 4, 0, 99, 0x50);
    const Applied a = ApplyAll(5);
    EXPECT_EQ(a.results, (std::vector<i32>{1, 1, -1, 1, 1}));
    // Frames 2, 3 and 4 (rows 2, 3, 4): the other console's column.
    const u32 column = (1 - local) * 68;
    // The packet starting at 0x40 lands in row 4, not 5, since a rejection does not advance the
    // received count.
    for (const auto& [row, first] : std::vector<std::pair<u32, u8>>{{2, 0x10}, {3, 0x20}, {4, 0x40}}) {
      std::vector<u8> expected(68);
      for (u32 j = 0; j < 68; ++j) expected[j] = static_cast<u8>(first + j);
      EXPECT_EQ(GetBytes(game::kFrameRing + row * 136 + column, 68), expected) << row;
      EXPECT_EQ(GetBytes(game::kFrameRing + row * 136 + local * 68, 68), std::vector<u8>(68, 0xEE)) << row;
    }
    EXPECT_EQ(GetBytes(game::kFrameRing + 5 * 136, 136), std::vector<u8>(136, 0xEE))
        << "the rejected packet wrote nothing";
    EXPECT_EQ(Get32(game::kSyncBlock + 0x24), 5u);
    EXPECT_EQ(Get32(game::kAppliedRecords), 3u);
    EXPECT_EQ(Get32(game::kPreviousKind), 4u);
    EXPECT_EQ(Get32(game::kPreviousSequence), 99u);
    // A rejected packet is still taken out, so five applies empty the queue.
    EXPECT_EQ(Get32(game::kLinkQueueCount), 0u);
  }
  // A frame record after another kind is accepted whatever its sequence.
  Put32(game::kLinkQueueHead, 0);
  Put32(game::kLinkQueueCount, 1);
  // The sequence is compared only when the previous packet was a frame record too, so 50 after 1
  // is accepted here.
  Put32(game::kPreviousKind, 4);
  Put32(game::kPreviousSequence, 1);
  PutPacket(0, 1, 3, 0, 50, 0);
  EXPECT_EQ(ApplyAll(1).results, std::vector<i32>{1});
}

TEST(LinkPackets, StreamBytesAreAppendedBehindTheFillAndALengthOfZeroAddsNothing) {
  Put32(0x01D6D4A0, 1);
  Put32(game::kLinkQueueHead, 0);
  Put32(game::kLinkQueueCount, 3);
  Put32(game::kPreviousKind, 0);
  // From a fill of 5 the first 100 bytes take offsets 5 to 104 and the last 20 take 105 to 124,
  // leaving a fill of 125.
  Put32(game::kIncomingFill, 5);
  Poison(game::kIncoming, 200, 0xEE);
  PutPacket(0, 1, 4, 100, 0, 0x00);
  // The payload is filled despite the zero length, so a copy that ignored the length would put
  // 0x80 at offset 105.
  PutPacket(1, 1, 4, 0, 0, 0x80);
  PutPacket(2, 1, 4, 20, 0, 0xA0);
  EXPECT_EQ(ApplyAll(3).results, (std::vector<i32>{1, 1, 1}));
  EXPECT_EQ(Get32(game::kIncomingFill), 125u);
  std::vector<u8> expected(200, 0xEE);
  for (u32 j = 0; j < 100; ++j) expected[5 + j] = static_cast<u8>(j);
  for (u32 j = 0; j < 20; ++j) expected[105 + j] = static_cast<u8>(0xA0 + j);
  EXPECT_EQ(GetBytes(game::kIncoming, 200), expected);
}

}  // namespace
}  // namespace zo2zori::testing
