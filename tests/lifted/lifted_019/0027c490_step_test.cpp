// The per-frame link exchange step and the sync check at their interface: inactive and not-ready
// exchanges, the handshake, the trim test, the row-ready bit with the sync check, the no-data
// watchdog, the hold test and the push-room test; the sync check's comparisons and its walks back
// through the ring. The exchange block and ring are hand-built from their layouts (two
// players, w 68, row 136) and the real block routines run beside the step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kReady = 0x00280780, kAsk = 0x002807A8, kDone = 0x002807D0;
constexpr u32 kTrim = 0x002806F0, kRow = 0x00280500;

void UseStepRows(GuestTable& table) {
  for (const u32 a : {game::kLinkExchangeStep, game::kLinkSyncCheck, kReady, kAsk, kDone, kTrim, kRow, game::kSide})
    AddGameRow(table, a);
  table.Register();
}

struct Block {
  u32 base = 0, received = 0, written = 0, read = 0, no_data = 0;
  u8 watchdog = 0, handshake = 0;
};

void PutBlock(const Block& b) {
  PutRecord(game::kSyncBlock,
            {U8(0, 1), U8(1, 2), U8(2, b.watchdog), U8(3, 2), U8(6, 1), U8(7, b.handshake), U32(0x08, 68),
             U32(0x0C, 136), U32(0x14, game::kFrameRing), U32(0x1C, b.base), U32(0x24, b.received),
             U32(0x28, b.written), U32(0x2C, b.read), U32(0x34, b.no_data), U32(0x3C, 5)});
  Put32(game::kLinkState, 3);
  Put32(game::kPeerState, 3);
  Put32(game::kLocalPlayer, 0);
}

// The record of column p in ring row r: frame +8, read position +12, draw count +20.
void PutRecordAt(u32 r, u32 p, u32 frame, u32 position, u32 draws) {
  PutRecord(game::kFrameRing + 136 * r + 68 * p, {U32(8, frame), U32(12, position), U32(20, draws)});
}

i32 Step() {
  Context ctx = NewGuestContext();
  return CallGuest(ctx, game::kLinkExchangeStep, Returns::kWord).Word();
}

TEST(LinkStep, InactiveOrNotReadyExchangesAndTheHandshake) {
  GuestTable table;
  UseStepRows(table);
  PutBlock({});
  Put8(game::kSyncBlock, 0);
  Put32(game::kSyncBlock + 0x30, 41);
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x30), 42u) << "counted while inactive";
  EXPECT_EQ(Get8(game::kSyncBlock + 1), 2u) << "nothing written";
  struct States {
    i32 state, peer;
    i32 v0;
  };
  for (const States& k : {States{3, 0, 1}, States{1, 3, 1}, States{3, 2, 1}, States{3, 1, 6}, States{3, 3, 6}}) {
    PutBlock({.base = 0, .received = 0, .written = 0, .read = 0, .no_data = 0, .watchdog = 0, .handshake = 0});
    Put32(game::kLinkState, static_cast<u32>(k.state));
    Put32(game::kPeerState, static_cast<u32>(k.peer));
    EXPECT_EQ(Step(), k.v0) << k.state << " " << k.peer;
  }
  // Pending handshake: 2 until the peer's flag comes after the request.
  PutBlock({.base = 0, .received = 0, .written = 0, .read = 0, .no_data = 0, .watchdog = 0, .handshake = 1});
  Put32(game::kHandshakeRequest, 0);
  Put32(game::kPeerHandshake, 1);  // set before the request: cleared by it
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(Get32(game::kHandshakeRequest), 1u);
  EXPECT_EQ(Get32(game::kPeerHandshake), 0u);
  EXPECT_EQ(Step(), 2);
  Put32(game::kPeerHandshake, 1);
  EXPECT_EQ(Step(), 6) << "completes and goes on in the same step";
  EXPECT_EQ(Get32(game::kHandshakeRequest), 0u);
  EXPECT_EQ(Get32(game::kPeerHandshake), 0u);
  EXPECT_EQ(Get8(game::kSyncBlock + 7), 0u);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x3C), 0u) << "the draw count restarts";
}

TEST(LinkStep, TrimsOnceReportsReadyRowsRunsTheWatchdogHoldsAndAllowsPushes) {
  GuestTable table;
  UseStepRows(table);
  // Read 5, peer read 3, base 2: one trim, base 3; a ready row (received 7) in step.
  PutBlock({.base = 2, .received = 7, .written = 6, .read = 5, .no_data = 9, .watchdog = 1, .handshake = 0});
  Put32(game::kPeerReadPosition, 3);
  for (u32 r = 0; r < 30; ++r) Put8(game::kFrameRing + 136 * r, static_cast<u8>(r));
  PutRecordAt(3, 0, 5, 4, 40);  // row of frame 5 after the trim (base 3): row 2, filled before the move
  PutRecordAt(3, 1, 5, 4, 40);
  EXPECT_EQ(Step(), 8 | 4 | 2);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x1C), 3u);
  EXPECT_EQ(Get8(game::kFrameRing), 1u) << "moved down one row";
  EXPECT_EQ(Get32(game::kSyncBlock + 0x34), 0u);
  EXPECT_EQ(Get32(game::kPeerReadPosition), 4u) << "the sync check stored the other record's read position";
  // Base 3: no further trim.
  PutBlock({.base = 3, .received = 5, .written = 5, .read = 5, .no_data = 0, .watchdog = 0, .handshake = 0});
  Put32(game::kPeerReadPosition, 3);
  Step();
  EXPECT_EQ(Get32(game::kSyncBlock + 0x1C), 3u);
  // Different draw counts at the same read position: bits 8 and 0x10.
  PutBlock({.base = 0, .received = 3, .written = 3, .read = 2, .no_data = 0, .watchdog = 0, .handshake = 0});
  Put32(game::kPeerReadPosition, 0);
  PutRecordAt(2, 0, 2, 7, 40);
  PutRecordAt(2, 1, 2, 7, 41);
  EXPECT_EQ(Step(), 0x10 | 8 | 4 | 2);
  // The watchdog: no ready row for 150 steps sets 0x10 on the 150th and restarts the count.
  PutBlock({.base = 0, .received = 0, .written = 0, .read = 0, .no_data = 148, .watchdog = 1, .handshake = 0});
  EXPECT_EQ(Step(), 6);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x34), 149u);
  EXPECT_EQ(Step(), 0x10 | 6);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x34), 0u);
  PutBlock({.base = 0, .received = 0, .written = 0, .read = 0, .no_data = 148, .watchdog = 0, .handshake = 0});
  EXPECT_EQ(Step(), 6);
  EXPECT_EQ(Get32(game::kSyncBlock + 0x34), 148u) << "watchdog off: no count";
  // The hold test: no ready row, this console's record pushed more than 1 frame ahead of its
  // reading (frame 4 at read position 2): no bit 4. At read position 3 it may push.
  for (const auto& [position, v0] : std::vector<std::pair<u32, i32>>{{2, 2}, {3, 6}}) {
    PutBlock({.base = 0, .received = 4, .written = 5, .read = 4, .no_data = 0, .watchdog = 0, .handshake = 0});
    Put32(game::kPeerReadPosition, 0);
    PutRecordAt(4, 0, 4, position, 0);
    EXPECT_EQ(Step(), v0) << position;
  }
  // Push room: write = base + 30 gives no bit 4; base 0, read 0, write 29 gives bit 4.
  for (const auto& [written, v0] : std::vector<std::pair<u32, i32>>{{30, 2}, {29, 6}}) {
    PutBlock({.base = 0, .received = 0, .written = written, .read = 0, .no_data = 0, .watchdog = 0, .handshake = 0});
    EXPECT_EQ(Step(), v0) << written;
  }
}

TEST(LinkSyncCheck, ComparesDrawCountsAtTheSameReadPositionWalkingBackWhereTheyDiffer) {
  GuestTable table;
  UseStepRows(table);
  struct Case {
    std::string what;
    u32 read, local;
    std::vector<std::vector<u32>> records;  // row, column, frame, position, draws
    i32 v0;
    u32 peer_read;  // 0xFFFFFFFF: not stored
  };
  const std::vector<Case> cases = {
      {"read 0", 0, 0, {}, 1, 0xFFFFFFFF},
      {"same position, same draws", 3, 0, {{3, 0, 3, 2, 9}, {3, 1, 3, 2, 9}}, 1, 2},
      {"same position, other draws", 3, 0, {{3, 0, 3, 2, 9}, {3, 1, 3, 2, 8}}, 0, 2},
      {"other ahead: its older record matches", 3, 0, {{3, 0, 3, 1, 9}, {3, 1, 3, 2, 8}, {2, 1, 2, 1, 9}}, 1, 2},
      {"other ahead: its older record differs", 3, 0, {{3, 0, 3, 1, 9}, {3, 1, 3, 2, 8}, {1, 1, 1, 1, 7}}, 0, 2},
      {"own ahead, local column 1", 3, 1, {{3, 1, 3, 5, 9}, {3, 0, 3, 4, 8}, {2, 1, 2, 4, 6}}, 0, 4},
      {"own ahead: the walk leaves the ring", 3, 0, {{3, 0, 3, 5, 9}, {3, 1, 3, 4, 8}}, 1, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(game::kFrameRing, 30 * 136, 0x00);
    PutBlock({.base = 0, .received = 9, .written = 9, .read = k.read, .no_data = 0, .watchdog = 0, .handshake = 0});
    Put32(game::kLocalPlayer, k.local);
    Put32(game::kPeerReadPosition, 0xFFFFFFFF);
    for (const auto& r : k.records) PutRecordAt(r[0], r[1], r[2], r[3], r[4]);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kLinkSyncCheck, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(game::kPeerReadPosition), k.peer_read);
  }
  // The small tests.
  Context ctx = NewGuestContext();
  for (const auto& [read, received, v0] : std::vector<std::tuple<u32, u32, i32>>{{3, 4, 1}, {4, 4, -1}, {5, 4, -1}}) {
    Put32(game::kSyncBlock + 0x2C, read);
    Put32(game::kSyncBlock + 0x24, received);
    EXPECT_EQ(CallGuest(ctx, kReady, Returns::kWord).Word(), v0);
  }
  Put32(game::kHandshakeRequest, 1);
  Put32(game::kPeerHandshake, 1);
  EXPECT_EQ(CallGuest(ctx, kAsk, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kPeerHandshake), 1u) << "already asked: nothing changes";
  Put32(game::kHandshakeRequest, 0);
  EXPECT_EQ(CallGuest(ctx, kDone, Returns::kWord).Word(), 0);
}

}  // namespace
}  // namespace zo2zori::testing
