// The link input exchange block at its interface: the set-up's block byte for byte for the
// callers' and the edge arguments, the push of a record into this console's column, the pull of a
// row's payloads, the trim of the ring, the close with and without a module update, the refusals
// of an inactive exchange, and the small routines. Expected values are computed from the block's
// layout (w = payload + 32, at most 220; a row of w per player; 30 rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Each test places the 64-byte block, and the ring where it matters, in guest memory, calls a
// routine by its address and compares the return value and the bytes left behind. ExpectedBlock
// serves twice: as the result wanted from the set-up, and through ActiveExchange as the starting
// state of the other tests. A change of layout there therefore moves both. Frame counters become
// ring rows by subtracting the block's base frame.
constexpr u32 kWatchdogOff = 0x002804E0, kRow = 0x00280500, kTrim = 0x002806F0, kCounted = 0x00280808,
              kPlain = 0x00280840, kClear = 0x0027DBF8;
constexpr u32 kPayload = 0x00300000, kOut = 0x00310000;

// Widens with the sign, so -4 becomes 0xFFFFFFFFFFFFFFFC, the form a negative word has in a 64-bit
// guest register.
u64 R(i64 v) { return static_cast<u64>(v); }

void UseExchangeRows(GuestTable& table) {
  for (const u32 a : {game::kStateBlock, game::kMusicStep, game::kModuleRun, kWatchdogOff, game::kSide, kRow,
                      game::kPush280510, game::kPull, kTrim, kCounted, kPlain, kClear}) {
    AddGameRow(table, a);
  }
  table.Register();
}

void FillStandIn(StandIns& s) {
  // Takes destination, byte value and count from a0 to a2 and returns the destination in v0. A
  // count of 0 writes nothing.
  s.Add(game::kFill, [](Context& c) {
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) {
      Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, static_cast<u8>(c.gpr[lifted::kA1]));
    }
    c.gpr[lifted::kV0] = c.gpr[lifted::kA0];
  });
}

// The block the set-up leaves, from its layout.
std::vector<u8> ExpectedBlock(u8 players, u32 w, u8 status, u8 a2, u8 a3) {
  // Whatever is not set below is expected to be zero, including the byte at +2 and the counters
  // from +0x1C on.
  std::vector<u8> b(64, 0);
  // Stores the low byte first, so 68 becomes 44 00 00 00 in hex.
  auto word = [&b](u32 at, u32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<u8>(v >> (8 * i));
  };
  b[0] = 1;
  b[1] = status;
  b[3] = players;
  b[4] = a2;
  b[5] = a3;
  b[6] = 1;
  b[7] = 1;
  word(0x08, w);
  // With two players and w 68 a row is 136 bytes, and the thirty rows take 4080.
  word(0x0C, players * w);
  word(0x10, players * w * 30);
  word(0x14, game::kFrameRing);
  word(0x18, game::kSyncHalfword);
  return b;
}

TEST(LinkExchange, SetUpClearsBlockRingAndHalfwordAndStoresTheSizesStatusAndFlags) {
  struct Case {
    u64 a0, a1, a2, a3;
    i32 state, peer;
    u8 players;
    u32 w;
    u8 status;
  };
  // The odd arguments show the widths in use: 0x10024 counts as payload 36, 0x101 as one player,
  // and 0x13C is stored as 0x3C. Payload 188 gives exactly 220, and 189 is held there. Status is 2
  // only in the cases where both states are 3.
  const Case cases[] = {
      {2, 36, 60, 0, 3, 3, 2, 68, 2},   {2, 0x10024, 60, 0, 3, 1, 2, 68, 1}, {5, 36, 0x13C, 0x1FF, 0, 3, 2, 68, 1},
      {1, 188, 60, 0, 3, 3, 1, 220, 2}, {1, 189, 60, 0, 3, 3, 1, 220, 2},    {0x101, 0, 0, 0, 1, 1, 1, 32, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.a0) + " " + std::to_string(k.a1));
    GuestTable table;
    UseExchangeRows(table);
    StandIns stand_ins;
    FillStandIn(stand_ins);
    stand_ins.Strict({game::kStateBlock, kClear});
    Poison(game::kSyncBlock, 64, 0xEE);
    // The poison runs 16 bytes past the cleared area, so a fill that is too long shows up. The
    // cleared length stays 0x2C10 whatever the row size.
    Poison(game::kFrameRing, 0x2C10 + 16, 0xEE);
    Poison(game::kSyncHalfword, 4, 0xEE);
    Put32(game::kLinkState, static_cast<u32>(k.state));
    Put32(game::kPeerState, static_cast<u32>(k.peer));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, k.a1, k.a2, k.a3});
    EXPECT_EQ(CallGuest(ctx, game::kStateBlock, Returns::kWord).Word(), 1);
    EXPECT_EQ(GetBytes(game::kSyncBlock, 64),
              ExpectedBlock(k.players, k.w, k.status, static_cast<u8>(k.a2), static_cast<u8>(k.a3)));
    EXPECT_EQ(GetBytes(game::kFrameRing, 0x2C10), std::vector<u8>(0x2C10, 0));
    EXPECT_EQ(Get8(game::kFrameRing + 0x2C10), 0xEEu) << "only 0x2c10 bytes";
    EXPECT_EQ(GetBytes(game::kSyncHalfword, 4), (std::vector<u8>{0, 0, 0xEE, 0xEE}));
  }
}

// An active two-player exchange with payload 36 (w 68) and counters set.
void ActiveExchange(u32 base, u32 sent, u32 received, u32 written, u32 read, u32 local) {
  // Starts from the set-up's own block with status 2, then overwrites the counters, which set-up
  // leaves at zero. The base is the frame number held by row 0.
  std::vector<u8> b = ExpectedBlock(2, 68, 2, 60, 0);
  PutBytes(game::kSyncBlock, b);
  Put32(game::kSyncBlock + 0x1C, base);
  Put32(game::kSyncBlock + 0x20, sent);
  Put32(game::kSyncBlock + 0x24, received);
  Put32(game::kSyncBlock + 0x28, written);
  Put32(game::kSyncBlock + 0x2C, read);
  Put32(game::kSyncBlock + 0x38, 0xCAFEF00D);
  Put32(game::kSyncBlock + 0x3C, 9);
  Put32(game::kLocalPlayer, local);
}

TEST(LinkExchange, PushWritesTheRecordInThisConsolesColumnAndPullDeliversTheRowsPayloads) {
  GuestTable table;
  UseExchangeRows(table);
  StandIns stand_ins;
  stand_ins.Strict({game::kPush280510, game::kPull, kRow, game::kSide});
  for (u32 i = 0; i < 36; ++i) Put8(kPayload + i, static_cast<u8>(0x40 + i));
  for (const u32 local : {0u, 1u}) {
    SCOPED_TRACE(local);
    Poison(game::kFrameRing, 0x2C10, 0xEE);
    // The five counters all differ, so a record that stores two of them in the wrong order fails
    // the comparison.
    ActiveExchange(10, 11, 12, 13, 14, local);
    MemorySnapshot snapshot({{game::kFrameRing, 0x2C10}, {game::kSyncBlock, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPayload});
    EXPECT_EQ(CallGuest(ctx, game::kPush280510, Returns::kWord).Word(), 1);
    // Frame 13 with base 10 is row 3, at byte 408. Player 1's column adds 68, giving 476.
    const u32 record = game::kFrameRing + (13 - 10) * 136 + local * 68;
    // The record carries the written count from before the push, 13, while the block's own counter
    // has moved on to 14 afterwards.
    EXPECT_EQ(GetWords(record, 6), (std::vector<u32>{11, 12, 13, 14, 0xCAFEF00D, 9}));
    EXPECT_EQ(GetBytes(record + 24, 8), std::vector<u8>(8, 0xEE)) << "bytes +24..+31 are not written";
    EXPECT_EQ(GetBytes(record + 32, 36), GetBytes(kPayload, 36));
    EXPECT_EQ(Get32(game::kSyncBlock + 0x28), 14u);
    EXPECT_EQ(snapshot.ChangesOutside({{record, 24}, {record + 32, 36}, {game::kSyncBlock + 0x28, 4}}), "");
  }
  // A row with both records: frame 14 at row 4 (base 10).
  Poison(game::kFrameRing, 0x2C10, 0xEE);
  ActiveExchange(10, 0, 0, 0, 14, 0);
  // Each byte holds its own offset in the row, so the output shows exactly where it was taken
  // from.
  for (u32 i = 0; i < 136; ++i) Put8(game::kFrameRing + 4 * 136 + i, static_cast<u8>(i));
  Poison(kOut, 80, 0xCC);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kOut});
  EXPECT_EQ(CallGuest(ctx, game::kPull, Returns::kWord).Word(), 1);
  std::vector<u8> expected;
  // The 32-byte head of each record is skipped: bytes 32 to 67 come from player 0, then 100 to 135
  // from player 1. The 8 poison bytes after these 72 must survive.
  for (u32 i = 32; i < 68; ++i) expected.push_back(static_cast<u8>(i));
  for (u32 i = 68 + 32; i < 136; ++i) expected.push_back(static_cast<u8>(i));
  expected.insert(expected.end(), 8, 0xCC);
  EXPECT_EQ(GetBytes(kOut, 80), expected);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x2C), 15u);
}

TEST(LinkExchange, AnInactiveExchangeRefusesPushPullAndTrimWithNothingChanged) {
  GuestTable table;
  UseExchangeRows(table);
  StandIns stand_ins;
  stand_ins.Strict({game::kPush280510, game::kPull, kTrim});
  ActiveExchange(0, 0, 0, 0, 0, 0);
  // Only the active byte is cleared. The sizes and pointers stay valid, so the refusal can come
  // from nothing else.
  Put8(game::kSyncBlock, 0);
  for (u32 i = 0; i < 0x2C10; ++i) Put8(game::kFrameRing + i, static_cast<u8>(i));
  MemorySnapshot snapshot({{game::kFrameRing, 0x2C10}, {game::kSyncBlock, 64}, {kOut, 80}});
  for (const u32 routine : {game::kPush280510, game::kPull, kTrim}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut});
    EXPECT_EQ(CallGuest(ctx, routine, Returns::kWord).Word(), -1) << Hex32(routine);
  }
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_TRUE(stand_ins.Order().empty());
}

TEST(LinkExchange, TrimMovesEachRowDownOneAndKeepsTheLast) {
  GuestTable table;
  UseExchangeRows(table);
  ActiveExchange(0, 0, 0, 0, 0, 0);
  // Row r starts with 143 * r modulo 256, which differs for all thirty rows, so a row moved to the
  // wrong place is noticed.
  for (u32 i = 0; i < 30 * 136; ++i) Put8(game::kFrameRing + i, static_cast<u8>(i / 136 * 7 + i));
  const std::vector<u8> before = GetBytes(game::kFrameRing, 30 * 136);
  // A guard just behind the last row: it catches a write past the end, and a row read from there
  // would bring 0x5C into row 29.
  Put8(game::kFrameRing + 30 * 136, 0x5C);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kTrim, Returns::kWord).Word(), 1);
  std::vector<u8> expected(before.begin() + 136, before.end());
  // The last row has no successor, so its old bytes end up in both row 28 and row 29.
  expected.insert(expected.end(), before.end() - 136, before.end());
  EXPECT_EQ(GetBytes(game::kFrameRing, 30 * 136), expected);
  EXPECT_EQ(Get8(game::kFrameRing + 30 * 136), 0x5Cu);
}

TEST(LinkExchange, CloseRunsTheUpdateOnlyWithRecordsUnsentAndKeepsTheExchangeWhenItFails) {
  struct Case {
    u32 sent, written;
    i32 update;
    i32 v0;
    size_t updates;
    bool closed;
  };
  // Equal counts skip the update. With 4 sent of 5 written it runs once: 3 or 0 still closes and
  // returns 1, while -4 is returned as it is and the exchange stays open.
  for (const Case& k : {Case{5, 5, 3, 1, 0, true}, Case{4, 5, 3, 1, 1, true}, Case{4, 5, 0, 1, 1, true},
                        Case{4, 5, -4, -4, 1, false}}) {
    SCOPED_TRACE(std::to_string(k.sent) + " " + std::to_string(k.update));
    GuestTable table;
    UseExchangeRows(table);
    StandIns stand_ins;
    stand_ins.Add(game::kModuleUpdate, StandIns::Returns(R(k.update)));
    stand_ins.Strict({game::kMusicStep});
    ActiveExchange(0, k.sent, 0, k.written, 0, 0);
    std::vector<u8> expected = GetBytes(game::kSyncBlock, 64);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kMusicStep, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(stand_ins.Calls(game::kModuleUpdate).size(), k.updates);
    // Closing clears just the active and status bytes; sizes, pointers and counters keep their
    // values.
    if (k.closed) expected[0] = expected[1] = 0;
    EXPECT_EQ(GetBytes(game::kSyncBlock, 64), expected);
  }
}

TEST(LinkExchange, TheSmallRoutinesArmTheWatchdogMapFramesToRowsAndDrawCountedNumbers) {
  GuestTable table;
  UseExchangeRows(table);
  StandIns stand_ins;
  // The answers are used up in order, so the counted draw must come before the plain one.
  stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x1234), StandIns::Returns(0x7FFFFFFF)}));
  stand_ins.Strict({game::kModuleRun, kWatchdogOff, game::kSide, kRow, kCounted, kPlain});
  ActiveExchange(7, 0, 0, 0, 0, 1);
  // The block starts with 1 here, which would hide the write, so it is zeroed first. The 44 at
  // +0x34 likewise makes the reset visible.
  Put8(game::kSyncBlock + 0x07, 0);
  Put32(game::kSyncBlock + 0x34, 44);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kModuleRun, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(game::kSyncBlock + 0x07), 1u);
  EXPECT_EQ(Get8(game::kSyncBlock + 0x02), 1u);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x34), 0u);
  EXPECT_EQ(CallGuest(ctx, kWatchdogOff, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get8(game::kSyncBlock + 0x02), 0u);
  EXPECT_EQ(CallGuest(ctx, game::kSide, Returns::kWord).Word(), 1);
  // The row is the frame minus base 7, with no clamping: 36 gives 29, and 3 gives -4.
  for (const auto& [frame, row] : std::vector<std::pair<u32, i32>>{{7, 0}, {36, 29}, {3, -4}}) {
    SetArgs(ctx, {frame});
    EXPECT_EQ(CallGuest(ctx, kRow, Returns::kWord).Word(), row);
  }
  Put32(game::kSyncBlock + 0x3C, 0);
  EXPECT_EQ(CallGuest(ctx, kCounted, Returns::kWord).Word(), 0x1234);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x3C), 1u);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x38), 0x1234u);
  EXPECT_EQ(CallGuest(ctx, kPlain, Returns::kWord).Word(), 0x7FFFFFFF);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x3C), 1u) << "the plain draw counts nothing";
  EXPECT_EQ(Get32(game::kSyncBlock + 0x38), 0x1234u);
}

}  // namespace
}  // namespace zo2zori::testing
