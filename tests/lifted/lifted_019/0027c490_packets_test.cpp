// The take-out and application of received link packets at their interface: the queue's head and
// count with the main thread's priority raised around them, the copied words, the sequence check
// of frame records, the frame record's column in the ring, stream bytes behind the fill, the
// handshake flag and kinds without effect. Expected values come from the packet's stated layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kApply = 0x0027EF98, kRow = 0x00280500, kLocal = 0x002804F0, kPriority = 0x00282FB0;
constexpr u32 kSlots = 0x01D6D6B0, kTail = 0x01D6F430, kHead = 0x01D6F434, kCount = 0x01D6F438;
constexpr u32 kPeerState = 0x01D6F444, kWord1 = 0x01D6F44C, kSequence = 0x01D6F454, kWord3 = 0x01D6F45C;
constexpr u32 kApplied3 = 0x01D6F458, kHandshake = 0x01D6D5BC, kFill = 0x01D6F4E0, kIncoming = 0x01D77500;
constexpr u32 kPrevKind = 0x004412F0, kPrevSequence = 0x004412EC;
constexpr u32 kSync = 0x01D7F7D0, kRing = 0x01D7F850;


// A packet in slot i: state, kind, length, words 1 and 3, sequence, payload bytes p + j.
void PutPacket(u32 slot, u8 state, u8 kind, u16 length, u32 sequence, u8 p) {
  const u32 at = kSlots + 236 * slot;
  PutRecord(at, {U8(0, state), U8(1, kind), U16(2, length), U32(4, 0x11110000 + slot), U32(8, sequence),
                 U32(12, 0x33330000 + slot)});
  for (u32 j = 0; j < 220; ++j) Put8(at + 16 + j, static_cast<u8>(p + j));
}

// A two-player exchange (w 68, row 136) with base frame 0.
void Exchange(u32 received, u32 local) {
  PutRecord(kSync, {U8(0, 1), U8(3, 2), U32(0x08, 68), U32(0x0C, 136), U32(0x14, kRing), U32(0x1C, 0),
                    U32(0x24, received)});
  Put32(0x01D6F43C, local);
}

struct Applied {
  std::vector<i32> results;
  std::vector<u32> calls;
  std::vector<u32> priorities;
};

Applied ApplyAll(u32 packets) {
  GuestTable table;
  for (const u32 a : {kApply, kRow, kLocal}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(kPriority, StandIns::Returns(100));
  stand_ins.Strict({kApply, kRow, kLocal});
  Applied out;
  Context ctx = NewGuestContext();
  for (u32 i = 0; i < packets; ++i) out.results.push_back(CallGuest(ctx, kApply, Returns::kWord).Word());
  out.calls = stand_ins.Order();
  for (const RecordedCall& call : stand_ins.Calls(kPriority)) {
    EXPECT_EQ(call.Arg(0), 1u) << "the main thread's id";
    out.priorities.push_back(static_cast<u32>(call.Arg(1)));
  }
  return out;
}

TEST(LinkPackets, TakeOutAdvancesHeadAndCountWithTheMainThreadRaisedAndCopiesTheWords) {
  Put32(0x01D6D4A0, 1);
  Put32(kHead, 31);
  Put32(kTail, 1);
  Put32(kCount, 2);
  Put32(kPrevKind, 0);
  PutPacket(31, 0xFF, 7, 0, 5, 0);
  PutPacket(0, 3, 5, 0, 6, 0);
  const Applied a = ApplyAll(1);
  EXPECT_EQ(a.results, std::vector<i32>{1});
  EXPECT_EQ(a.priorities, (std::vector<u32>{98, 100}));
  EXPECT_EQ(Get32(kHead), 0u) << "slot 31 then 0";
  EXPECT_EQ(Get32(kCount), 1u);
  EXPECT_EQ(Get32(kTail), 1u);
  EXPECT_EQ(Get32(kPeerState), 0xFFFFFFFFu) << "0xff is -1";
  EXPECT_EQ(Get32(kWord1), 0x1111001Fu);
  EXPECT_EQ(Get32(kWord3), 0x3333001Fu);
  EXPECT_EQ(Get32(kSequence), 5u);
  EXPECT_EQ(Get32(kPrevKind), 7u);
  EXPECT_EQ(Get32(kPrevSequence), 5u);
  EXPECT_EQ(GetBytes(0x01D6D5C0, 236), GetBytes(kSlots + 236 * 31, 236)) << "the copy being applied";
  // The handshake packet from slot 0.
  const Applied b = ApplyAll(1);
  EXPECT_EQ(b.results, std::vector<i32>{1});
  EXPECT_EQ(Get32(kHandshake), 1u);
  EXPECT_EQ(Get32(kPeerState), 3u);
}

TEST(LinkPackets, FrameRecordsGoToTheOtherConsolesColumnInSequenceAndABreakIsRejected) {
  for (const u32 local : {0u, 1u}) {
    SCOPED_TRACE(local);
    Put32(0x01D6D4A0, 1);
    Put32(kHead, 0);
    Put32(kCount, 5);
    Put32(kPrevKind, 0);
    Put32(kPrevSequence, 0);
    Put32(kApplied3, 0);
    Exchange(2, local);
    Poison(kRing, 30 * 136, 0xEE);
    PutPacket(0, 1, 3, 0, 7, 0x10);
    PutPacket(1, 1, 3, 0, 8, 0x20);
    PutPacket(2, 1, 3, 0, 10, 0x30);
    PutPacket(3, 1, 3, 0, 9, 0x40);
    PutPacket(4, 1, 4, 0, 99, 0x50);
    const Applied a = ApplyAll(5);
    EXPECT_EQ(a.results, (std::vector<i32>{1, 1, -1, 1, 1}));
    // Frames 2, 3 and 4 (rows 2, 3, 4): the other console's column.
    const u32 column = (1 - local) * 68;
    for (const auto& [row, first] : std::vector<std::pair<u32, u8>>{{2, 0x10}, {3, 0x20}, {4, 0x40}}) {
      std::vector<u8> expected(68);
      for (u32 j = 0; j < 68; ++j) expected[j] = static_cast<u8>(first + j);
      EXPECT_EQ(GetBytes(kRing + row * 136 + column, 68), expected) << row;
      EXPECT_EQ(GetBytes(kRing + row * 136 + local * 68, 68), std::vector<u8>(68, 0xEE)) << row;
    }
    EXPECT_EQ(GetBytes(kRing + 5 * 136, 136), std::vector<u8>(136, 0xEE)) << "the rejected packet wrote nothing";
    EXPECT_EQ(Get32(kSync + 0x24), 5u);
    EXPECT_EQ(Get32(kApplied3), 3u);
    EXPECT_EQ(Get32(kPrevKind), 4u);
    EXPECT_EQ(Get32(kPrevSequence), 99u);
    EXPECT_EQ(Get32(kCount), 0u);
  }
  // A frame record after another kind is accepted whatever its sequence.
  Put32(kHead, 0);
  Put32(kCount, 1);
  Put32(kPrevKind, 4);
  Put32(kPrevSequence, 1);
  PutPacket(0, 1, 3, 0, 50, 0);
  EXPECT_EQ(ApplyAll(1).results, std::vector<i32>{1});
}

TEST(LinkPackets, StreamBytesAreAppendedBehindTheFillAndALengthOfZeroAddsNothing) {
  Put32(0x01D6D4A0, 1);
  Put32(kHead, 0);
  Put32(kCount, 3);
  Put32(kPrevKind, 0);
  Put32(kFill, 5);
  Poison(kIncoming, 200, 0xEE);
  PutPacket(0, 1, 4, 100, 0, 0x00);
  PutPacket(1, 1, 4, 0, 0, 0x80);
  PutPacket(2, 1, 4, 20, 0, 0xA0);
  EXPECT_EQ(ApplyAll(3).results, (std::vector<i32>{1, 1, 1}));
  EXPECT_EQ(Get32(kFill), 125u);
  std::vector<u8> expected(200, 0xEE);
  for (u32 j = 0; j < 100; ++j) expected[5 + j] = static_cast<u8>(j);
  for (u32 j = 0; j < 20; ++j) expected[105 + j] = static_cast<u8>(0xA0 + j);
  EXPECT_EQ(GetBytes(kIncoming, 200), expected);
}

}  // namespace
}  // namespace zo2zori::testing
