// Tests of the versus pause check, per-player update and frozen-state updates of the slice
// generated/guest/lifted_000/00109918.cpp: the results, button pair and match-state bytes for
// every path of the pause check as a table of cases, the DMA waits before the pause menu on
// scripted channels, the recorded and replayed input words and the tail call of the per-player
// update, with stand-ins for every routine of other slices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Address of the two-word pair that both the pause check and the player update take as an
// argument. The pause check may zero both words, while the player update picks the word at 4 *
// player.
constexpr u32 kPair = 0x00250000;

// The bytes from leave to hud and the two button words are written to guest memory before the
// call. From v0 on, the fields are what the call must leave behind. When pair_cleared is false,
// the pair must still hold its seeds 0x11 and 0x22.
struct PauseCase {
  const char* what;
  u8 leave, fade, input_block, replay, request, hud;
  // A press counts as new when its bit is set in both words. With 8 and 8 the pause button
  // requests a pause, while 8 and 0 is a button still held and requests nothing.
  u32 combined, prev_not;
  i32 v0;
  bool pair_cleared;
  std::vector<u32> calls;
  // The end marker also settles the fade value: where it is expected to be 1, the value must have
  // gone from 0x1234 to 0.
  u8 fade_after, request_after, hud_after, saved_hud_after, end_marker_after;
};

// Rows follow the field order of PauseCase. Several rows set two conditions at once to pin which
// one wins, such as the leave flag over a pending request, or a running fade over the end of a
// replay.
const std::vector<PauseCase>& PauseCases() {
  // clang-format off
  static const std::vector<PauseCase> cases = {
      {"leave flag wins over a pending pause", 1, 0, 0, 0, 2, 0, 8, 8, 3, false, {}, 0, 2, 0, 0x77, 0},
      {"leave flag during a fade leaves the pair", 1, 4, 0, 0, 0, 0, 0, 0, 3, false, {}, 4, 0, 0, 0xEE, 0},
      {"fade 3 blocks input", 0, 3, 0, 0, 0, 0, 8, 8, 0, true, {}, 3, 0, 0, 0xEE, 0},
      {"fade 5 blocks input and no pause", 0, 5, 0, 0, 0, 0, 8, 8, 0, true, {}, 5, 0, 0, 0xEE, 0},
      {"fade 2 does not block input", 0, 2, 0, 0, 0, 0, 0, 0, 0, false, {}, 2, 0, 0, 0xEE, 0},
      {"input block: no pause", 0, 0, 1, 0, 0, 0, 8, 8, 0, false, {}, 0, 0, 0, 0xEE, 0},
      {"input block still clears during fade 4", 0, 4, 1, 0, 0, 0, 0, 0, 0, true, {}, 4, 0, 0, 0xEE, 0},
      {"replay ended by a new 0x4000", 0, 0, 0, 1, 0, 0, 0x4000, 0x4000, 0, false, {game::kHudReset}, 5, 0, 0, 0xEE, 1},
      {"replay: 0x4000 held from before", 0, 0, 0, 1, 0, 0, 0x4000, 0, 0, false, {}, 0, 0, 0, 0xEE, 0},
      {"replay: the pause button does nothing", 0, 0, 0, 1, 0, 0, 8, 8, 0, false, {}, 0, 0, 0, 0xEE, 0},
      {"replay end only while no fade runs", 0, 2, 0, 1, 0, 0, 0x4000, 0x4000, 0, false, {}, 2, 0, 0, 0xEE, 0},
      {"a new pause press requests and hides the HUD", 0, 0, 0, 0, 0, 0x33, 8, 8, 0, false, {}, 0, 2, 1, 0x33, 0},
      {"a held pause button requests nothing", 0, 0, 0, 0, 0, 0, 8, 0, 0, false, {}, 0, 0, 0, 0xEE, 0},
      {"a pending request opens the menu", 0, 0, 0, 0, 2, 1, 8, 8, 2, false, {game::kSync, game::kPauseMenu}, 0, 0,
       0x77, 0x77, 0},
      {"a request of 1 moves on to 2", 0, 0, 0, 0, 1, 1, 0, 0, 0, false, {}, 0, 2, 1, 0xEE, 0},
  };
  // clang-format on
  return cases;
}

// Each row runs the routine once on freshly seeded state, then compares the result, the call order
// and the state bytes, so a write on the wrong path fails as well as a missing one.
TEST(VersusPauseCheck, ResultsPairAndStateForEveryPath) {
  for (const PauseCase& t : PauseCases()) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kPauseCheck);
    table.Register();
    StandIns stand_ins;
    u8 hud_in_menu = 0xFF;
    for (u32 a : {game::kHudReset, game::kSync}) stand_ins.Add(a);
    // The HUD byte has to be sampled inside the menu call, because the check puts the saved value
    // back before it returns: 1 during the menu, 0x77 afterwards. The result 5 would surface in v0
    // if the menu's result were handed through, but the row expects 2.
    stand_ins.Add(game::kPauseMenu, [&](Context& c) {
      hud_in_menu = Get8(game::kHudHide);
      c.gpr[lifted::kV0] = 5;  // not passed on
    });
    Put8(game::kLeaveFlag, t.leave);
    Put8(game::kFadeState, t.fade);
    Put16(game::kFadeValue, 0x1234);
    Put8(game::kInputBlock, t.input_block);
    Put8(game::kReplayByte, t.replay);
    Put8(game::kReticleBlock, t.request);
    Put8(game::kHudHide, t.hud);
    // The saved byte gets a different seed for a pending request, so a restore is recognisable. A
    // new press overwrites 0xEE with the current 0x33, while a request of 1 moving on to 2 must
    // leave 0xEE alone.
    Put8(game::kSavedHudOff, t.request == 2 ? 0x77 : 0xEE);
    Put8(game::kEndMarker, 0);
    Put32(game::kCombined, t.combined);
    Put32(game::kPrevCombinedNot, t.prev_not);
    Put32(kPair, 0x11);
    Put32(kPair + 4, 0x22);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPair});
    EXPECT_EQ(CallGuest(ctx, game::kPauseCheck, Returns::kWord).Word(), t.v0);
    EXPECT_EQ(stand_ins.Order(), t.calls);
    EXPECT_EQ(Get32(kPair), t.pair_cleared ? 0u : 0x11u);
    EXPECT_EQ(Get32(kPair + 4), t.pair_cleared ? 0u : 0x22u);
    EXPECT_EQ(Get8(game::kFadeState), t.fade_after);
    EXPECT_EQ(Get8(game::kReticleBlock), t.request_after);
    EXPECT_EQ(Get8(game::kHudHide), t.hud_after);
    EXPECT_EQ(Get8(game::kSavedHudOff), t.saved_hud_after);
    EXPECT_EQ(Get8(game::kEndMarker), t.end_marker_after);
    EXPECT_EQ(Get16(game::kFadeValue), t.end_marker_after ? 0u : 0x1234u);
    // Both calls take 0 as their first argument and run on the check's own 64-byte stack frame.
    // Rows that do not open the menu have no recorded calls and skip this.
    for (u32 a : {game::kSync, game::kPauseMenu}) {
      for (const RecordedCall& r : stand_ins.Calls(a)) {
        EXPECT_EQ(r.Arg(0), 0u);
        EXPECT_EQ(r.Sp(), kTestSp - 64);
      }
    }
    if (!stand_ins.Calls(game::kPauseMenu).empty()) { EXPECT_EQ(hud_in_menu, 1) << "the HUD stays hidden in the menu"; }
  }
}

// Scripts how long each channel stays busy, then checks the order of the register reads, not just
// their number.
TEST(VersusPauseCheck, WaitsForVif1AndThenGifDmaBeforeThePauseMenu) {
  GuestTable table;
  AddGameRow(table, game::kPauseCheck);
  table.Register();
  StandIns stand_ins;
  ScriptedRegister d1(0x10009000), d2(0x1000A000);
  // A read of 0x100 keeps the wait going and 0 ends it, so the first channel takes three reads and
  // the second two.
  d1.Reads({0x100, 0x100, 0});
  d2.Reads({0x100, 0});
  size_t log_at_sync = 0;
  // The log length at the moment of the call proves the order: all 3 + 2 = 5 reads must already be
  // there.
  stand_ins.Add(game::kSync, [&](Context&) { log_at_sync = DeviceLog().size(); });
  stand_ins.Add(game::kPauseMenu);
  Put8(game::kReticleBlock, 2);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kPair});
  EXPECT_EQ(CallGuest(ctx, game::kPauseCheck, Returns::kWord).Word(), 2);
  std::vector<u32> reads;
  for (const RegisterAccess& a : DeviceLog()) reads.push_back(a.address);
  EXPECT_EQ(reads, (std::vector<u32>{0x10009000, 0x10009000, 0x10009000, 0x1000A000, 0x1000A000}));
  EXPECT_EQ(log_at_sync, 5u) << "both waits end before the path wait";
  // The first read of each channel is free and each repeat passes a loop head: two repeats on the
  // first channel and one on the second give 3.
  EXPECT_EQ(heads.Count(game::kPauseCheck), 3u) << "each re-read charged";
}

// ---- per-player update ----

constexpr u32 kInput = 0x00138AB8, kCamera = 0x0015A198, kArea = 0x0012C458, kMissionData = 0x001A7DE8,
              kCameraRebuild = 0x0015A390;

// Replay chooses where the input word comes from, and record decides whether the pointer and count
// move, in both modes.
struct PlayerCase {
  const char* what;
  u32 player, replay, record;
  // A live word is fed whole, as 0x12345, though the record keeps just its low 16 bits, 0x2345. In
  // replay the fed word is the 16-bit entry itself.
  u32 fed;          // the word the machine is fed
  bool advances;    // pointer and count move
  // A step is 2 either way: recording counts up from 100 to 102, replay counts down to 98.
  i32 count_after;  // from 100
  u16 record_word;  // the entry's word afterwards
};

// Runs one player's update per row and checks what reaches the input routine, what happens to the
// record entry, and the arguments of the calls that follow.
TEST(VersusPlayerUpdate, FeedsLiveOrRecordedButtonsAndRecordsOnlyWithTheRecordFlag) {
  const u32 buffer = 0x00260000;
  const PlayerCase cases[] = {
      {"live, recording, player 0", 0, 0, 1, 0x12345, true, 102, 0x2345},
      {"live, recording, player 1", 1, 0, 1, 0x0800, true, 102, 0x0800},
      {"live, not recording", 0, 0, 0, 0x12345, false, 100, 0xBEEF},
      {"replay, player 1", 1, 1, 1, 0xBEEF, true, 98, 0xBEEF},
      {"replay with the record used up: fed, nothing moves", 0, 1, 0, 0xBEEF, false, 100, 0xBEEF},
  };
  for (const PlayerCase& t : cases) {
    SCOPED_TRACE(t.what);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kVersusPlayerFrame);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {kInput, kCamera, kArea, kMissionData, kCameraRebuild}) stand_ins.Add(a);
    // The other player's word gets a small value of its own, so picking the wrong half of the pair
    // changes the fed word.
    Put32(kPair, t.player == 0 ? 0x12345 : 0x1);
    Put32(kPair + 4, t.player == 1 ? 0x0800 : 0x2);
    const u32 pointer_word = 0x00251000;
    // The two players' 16-bit words lie side by side, so player 1 starts 2 bytes further on and a
    // step moves the pointer by 4, past both words.
    const u32 entry = buffer + 8 + 2 * t.player;
    Put32(pointer_word, entry);
    // The poison makes the neighbouring halfword read 0x9999, which exposes a store wider than 16
    // bits.
    Poison(buffer, 32, 0x99);
    Put16(entry, 0xBEEF);
    Put32(game::kRecordCount, 100);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.player, t.replay, t.record, kPair, pointer_word});
    CallGuest(ctx, game::kVersusPlayerFrame);
    ASSERT_TRUE(CallsAre(stand_ins, {kInput, kCamera, kArea, kMissionData, kCameraRebuild}));
    const RecordedCall& in = stand_ins.Calls(kInput)[0];
    EXPECT_EQ(in.Arg(0), t.player);
    EXPECT_EQ(in.Arg(1), t.fed);
    EXPECT_EQ(in.Arg(2), t.record);
    EXPECT_EQ(in.Ra(), 0x00109B78u) << "the return address the game layer acts at";
    EXPECT_EQ(in.Sp(), kTestSp - 80);
    EXPECT_EQ(Get32(pointer_word), t.advances ? entry + 4 : entry);
    EXPECT_EQ(Get32(game::kRecordCount), static_cast<u32>(t.count_after));
    EXPECT_EQ(Get16(entry), t.record_word);
    EXPECT_EQ(Get16(entry + 2), 0x9999u) << "only the 16-bit word is stored";
    EXPECT_EQ(stand_ins.Calls(kCamera)[0].Arg(0), t.player);
    // The areas are 384 bytes apart, so player 1 gets 0x2C2C80.
    EXPECT_EQ(stand_ins.Calls(kArea)[0].Arg(0), 0x2c2b00u + 384 * t.player);
    const RecordedCall& rebuild = stand_ins.Calls(kCameraRebuild)[0];
    EXPECT_EQ(rebuild.Arg(0), t.player);
    EXPECT_EQ(rebuild.Ra(), kReturnSentinel) << "a jump: its return is the update's";
    // The 80-byte frame seen by the input call is already released here, so the last routine runs
    // on the caller's stack.
    EXPECT_EQ(rebuild.Sp(), kTestSp);
  }
}

// A countdown of 1 or 2 must suppress all three calls, and the result is 0 whether they run or
// not.
TEST(VersusFrozenUpdates, RunOnlyWhileTheFreezeCountdownIsZero) {
  for (const u32 freeze : {0u, 1u, 2u}) {
    SCOPED_TRACE(freeze);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kFrozen);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {0x00124BB8u, 0x0015A778u, 0x001A7CC0u}) stand_ins.Add(a, StandIns::Returns(9));
    Put32(game::kFreeze, freeze);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kFrozen, Returns::kWord).v0, 0u);
    if (freeze == 0) { EXPECT_TRUE(CallsAre(stand_ins, {0x00124BB8, 0x0015A778, 0x001A7CC0})); }
    else EXPECT_TRUE(stand_ins.Order().empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
