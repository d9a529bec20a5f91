// The cutscene skip's state machine: the cutscene test, Start in both pad words outside the host's
// menu, suppression until release, a request that finds no cutscene dropped, at most 12000 frames,
// the stop and window-closed flags, what runs and what is left out while skipping (fades kept
// moving, the music fade counted without driver calls, sound effects and dialogue refused), and
// the dialogue stopped at the trigger on a copy of the context. On the stand-in mission loop and
// on single calls from the loop's call sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cutscene_skip.h"
#include "game/high_fps.h"
#include "game/overrides.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "tests/game/high_fps_kit.h"
#include "tests/support/guest_call.h"

namespace kv2::test {
namespace {

using zo2zori::testing::CallGuestFrom;
using zo2zori::testing::NewGuestContext;
using zo2zori::testing::SameContext;

constexpr u32 kHeldWord = 0x01F00000, kPressedWord = 0x01F00010;
constexpr u32 kSceneFlag = 0x2b68ec;
constexpr u32 kFadeOp = 0x00500000;

bool g_menu_open = false;
bool MenuOpen() { return g_menu_open; }

class CutsceneSkipTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    g_menu_open = false;
    LiveMission();
    RegisterGameOverrides();
    Write8(kSceneFlag, 1);  // a scripted scene
  }
  void TearDown() override {
    zo2zori::StopRequested()->store(0);
    zo2zori::g_closed = false;
    GameLayerTest::TearDown();
  }
  // The mission loop's pause check with the two pad words; the word at a0 as the game's check
  // saw it (none when it did not run), and the context the game's check got.
  struct Checked {
    bool ran = false;
    u32 held_seen = 0;
    lifted::Context caller{}, entry{};
    u64 v0 = 0;
  };
  Checked PauseCheck(u32 held, u32 pressed) {
    Write32(kHeldWord, held);
    Write32(kPressedWord, pressed);
    Checked checked;
    kit_->Act(kPauseCheck, [&](lifted::Context&) { checked.held_seen = Read32(kHeldWord); });
    const size_t before = kit_->Calls(kPauseCheck).size();
    lifted::Context ctx = NewGuestContext();
    zo2zori::testing::SetArgs(ctx, {kHeldWord, kPressedWord});
    ctx.gpr[lifted::kRa] = kPauseCheckCall;
    checked.caller = ctx;
    checked.v0 = CallGuestFrom(ctx, kPauseCheck, kPauseCheckCall).v0;
    checked.ran = kit_->Calls(kPauseCheck).size() > before;
    if (checked.ran) checked.entry = kit_->Calls(kPauseCheck).back().entry;
    kit_->Act(kPauseCheck, {});
    EXPECT_EQ(Read32(kHeldWord), held) << "the word is given back";
    return checked;
  }
  // The mission loop's frame boundary: whether the game's swap ran.
  bool Boundary() {
    const size_t before = kit_->Calls(kSwap).size();
    lifted::Context ctx = NewGuestContext();
    CallGuestFrom(ctx, kSwap, kSwapCall);
    return kit_->Calls(kSwap).size() > before;
  }
  void StartSkip() {
    ASSERT_TRUE(PauseCheck(kStart, kStart).held_seen == 0);
    ASSERT_FALSE(Boundary());
    ASSERT_TRUE(testing::CutsceneSkip().skipping);
  }
  // A call from ra with the arguments; whether the stand-in at address ran, and v0.
  std::pair<bool, u64> Call(u32 address, u32 ra, std::initializer_list<u64> args = {}) {
    const size_t before = kit_->Calls(address).size();
    lifted::Context ctx = NewGuestContext();
    zo2zori::testing::SetArgs(ctx, args);
    const u64 v0 = CallGuestFrom(ctx, address, ra).v0;
    return {kit_->Calls(address).size() > before, v0};
  }
};

// ---- the trigger ----

TEST_F(CutsceneSkipTest, StartInBothWordsDuringACutsceneRequestsASkip) {
  struct Case {
    const char* what;
    u32 address, value;  // a mode byte changed from the cutscene's
    u32 held, pressed;
    bool menu;
    bool requests;
  };
  const Case cases[] = {
      {"a cutscene", 0, 0, kStart, kStart, false, true},
      {"a cutscene, other buttons too", 0, 0, kStart | kCross, kStart | kUp, false, true},
      {"Start held only", 0, 0, kStart, 0, false, false},
      {"Start in the second word only", 0, 0, 0, kStart, false, false},
      {"the host's menu open", 0, 0, kStart, kStart, true, false},
      {"link play", 0x2b6902, 1, kStart, kStart, false, false},
      {"two players", 0x2b6902, 3, kStart, kStart, false, false},
      {"mode byte 0x2b68f2", 0x2b68f2, 1, kStart, kStart, false, false},
      {"mode byte 0x2b68f6", 0x2b68f6, 2, kStart, kStart, false, false},
      {"scene mode 3", 0x2b68ed, 3, kStart, kStart, false, false},
      {"scene mode 4", 0x2b68ed, 4, kStart, kStart, false, false},
      {"scene mode 5", 0x2b68ed, 5, kStart, kStart, false, false},
      {"fade kind 6", 0x2b68ed, 6, kStart, kStart, false, true},
      {"no scene", kSceneFlag, 0, kStart, kStart, false, false},
      {"byte 0x3c3160", 0x3c3160, 1, kStart, kStart, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zo2zori::testing::ResetAreas({"kv2 cutscene skip"});
    LiveMission();
    Write8(kSceneFlag, 1);
    Write8(0x2b68f2, 0);
    Write8(0x2b68f6, 0);
    Write8(0x3c3160, 0);
    if (c.address != 0) Write8(c.address, c.value);
    g_menu_open = c.menu;
    zo2zori::SetCustomPcMenu({nullptr, MenuOpen, nullptr});
    const Checked checked = PauseCheck(c.held, c.pressed);
    ASSERT_TRUE(checked.ran);
    EXPECT_EQ(testing::CutsceneSkip().requested, c.requests);
    EXPECT_EQ(testing::CutsceneSkip().suppress_start, c.requests);
    EXPECT_EQ(checked.held_seen, c.requests ? c.held & ~u32{kStart} : c.held) << "the press never opens the pause menu";
    EXPECT_TRUE(SameContext(checked.entry, checked.caller)) << "the game's check gets the caller's registers";
  }
}

TEST_F(CutsceneSkipTest, TheDialogueStopsAtTheTriggerOnACopyOfTheContext) {
  for (const u32 voice : {5u, 0u}) {
    SCOPED_TRACE(voice);
    zo2zori::testing::ResetAreas({"kv2 cutscene skip"});
    kit_->Forget();
    Write32(kDialogueVoice, voice);
    Write16(kDialogueState, 1);
    Write32(kDialogueCount, 30);
    const Checked checked = PauseCheck(kStart, kStart);
    std::vector<u32> order;
    for (const u32 a : kit_->Order()) order.push_back(a);
    if (voice == 5) {
      EXPECT_EQ(order, (std::vector<u32>{kStopVoice, kResetDialogue, kPauseCheck}));
      const auto& stop = kit_->Calls(kStopVoice)[0];
      EXPECT_EQ(stop.entry.gpr[lifted::kA0], 4u) << "slot 4";
      EXPECT_EQ(stop.entry.gpr[lifted::kA1], 0u) << "at once";
    } else {
      EXPECT_EQ(order, (std::vector<u32>{kResetDialogue, kPauseCheck}));
    }
    EXPECT_EQ(Read16(kDialogueState), 0u);
    EXPECT_EQ(Read32(kDialogueCount), 0u);
    EXPECT_EQ(Read32(kDialogueVoice), 0u);
    EXPECT_TRUE(SameContext(checked.entry, checked.caller));
  }
}

TEST_F(CutsceneSkipTest, StartStaysHiddenFromThePauseCheckUntilItIsReleased) {
  StartSkip();
  // While skipping the pause check does not run and answers 0.
  const Checked skipping = PauseCheck(kStart, 0);
  EXPECT_FALSE(skipping.ran);
  EXPECT_EQ(skipping.v0, 0u);
  // The scene ends with Start still held: the next boundary makes a normal frame.
  Write8(kSceneFlag, 0);
  EXPECT_TRUE(Boundary());
  EXPECT_FALSE(testing::CutsceneSkip().skipping);
  for (int i = 0; i < 3; ++i) {
    const Checked held = PauseCheck(kStart, 0);
    ASSERT_TRUE(held.ran);
    EXPECT_EQ(held.held_seen, 0u) << "held through the end of the skip";
    EXPECT_EQ(Read32(kHeldWord), kStart);
  }
  const Checked released = PauseCheck(0, 0);
  EXPECT_TRUE(released.ran);
  EXPECT_FALSE(testing::CutsceneSkip().suppress_start);
  const Checked pressed = PauseCheck(kStart, kStart);
  EXPECT_EQ(pressed.held_seen, kStart) << "the next press reaches the pause check";
  EXPECT_FALSE(testing::CutsceneSkip().requested) << "live play";
}

TEST_F(CutsceneSkipTest, ARequestThatFindsNoCutsceneIsDropped) {
  ASSERT_EQ(PauseCheck(kStart, kStart).held_seen, 0u);
  EXPECT_TRUE(testing::CutsceneSkip().requested);
  Write8(kSceneFlag, 0);  // the scene ended in the same frame
  EXPECT_TRUE(Boundary()) << "no frame is skipped";
  EXPECT_FALSE(testing::CutsceneSkip().requested);
  EXPECT_FALSE(testing::CutsceneSkip().skipping);
  EXPECT_EQ(PauseCheck(kStart, 0).held_seen, 0u) << "Start still hidden until released";
  // Another loop's boundary clears everything.
  ASSERT_EQ(PauseCheck(0, 0).held_seen, 0u);
  Write8(kSceneFlag, 1);
  ASSERT_EQ(PauseCheck(kStart, kStart).held_seen, 0u);
  EXPECT_TRUE(Call(kSwap, 0x00107500).first);
  const auto state = testing::CutsceneSkip();
  EXPECT_FALSE(state.requested || state.skipping || state.suppress_start);
  EXPECT_EQ(PauseCheck(kStart, 0).held_seen, kStart);
}

// ---- how long a skip lasts ----

TEST_F(CutsceneSkipTest, ASkipLastsAtMost12000Frames) {
  StartSkip();  // the frame on which it starts counts
  int skipped = 1;
  while (!Boundary() && skipped < 13000) ++skipped;
  EXPECT_EQ(skipped, 12000);
  EXPECT_FALSE(testing::CutsceneSkip().skipping);
  EXPECT_TRUE(Boundary()) << "the rest plays normally";
  // A new press starts a new skip.
  ASSERT_TRUE(PauseCheck(0, 0).ran);
  StartSkip();
  kit_->Forget();
}

TEST_F(CutsceneSkipTest, TheRunsStopAndTheClosedWindowEndASkip) {
  for (const bool stop : {true, false}) {
    SCOPED_TRACE(stop ? "stop" : "window closed");
    zo2zori::testing::ResetAreas({"kv2 cutscene skip"});
    ASSERT_TRUE(PauseCheck(0, 0).ran);
    StartSkip();
    EXPECT_FALSE(Boundary());
    if (stop) {
      zo2zori::StopRequested()->store(1);
    } else {
      zo2zori::g_closed = true;
    }
    EXPECT_TRUE(Boundary()) << "that boundary performs a normal frame";
    EXPECT_FALSE(testing::CutsceneSkip().skipping);
    zo2zori::StopRequested()->store(0);
    zo2zori::g_closed = false;
  }
}

// ---- while skipping ----

// On the stand-in mission loop under the scheduler, at the game's own rate.
TEST_F(HighFpsTest, ASkipRunsTheLoopAheadWithoutSwapDrawingPadOrSound) {
  kit_->Act(kTerrainBuild, [](lifted::Context&) { Write32(kTerrainChainWord, 0x00700000); });
  Write8(kFadeKind, 0);
  int skipping = 0;
  u64 blanks_at_start = 0, blanks_at_end = 0;
  Run([&](lifted::Context& c) {
    zo2zori::testing::RunMissionFrames(c, 2);
    Write8(kSceneFlag, 1);  // a scripted scene
    const u64 pad = zo2zori::PadFrame();
    ASSERT_TRUE(zo2zori::ScriptPress("start", pad, pad + 1, 255));
    zo2zori::testing::RunMissionFrames(c, 10, [&] {
      if (!testing::CutsceneSkip().skipping) return;
      if (skipping == 0) blanks_at_start = zo2zori::FrameNumber();
      blanks_at_end = zo2zori::FrameNumber();
      EXPECT_EQ(Read32(kTerrainChainWord), 0u) << "no terrain chain while skipping";
      if (++skipping == 6) Write8(kSceneFlag, 0);  // the scene ends
    });
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  EXPECT_EQ(skipping, 6);
  EXPECT_EQ(blanks_at_end, blanks_at_start) << "no wait for the vertical blank while skipping";
  // Split into passes at the first routine after the boundary (the matrix copy).
  std::vector<std::vector<u32>> passes;
  for (const u32 a : kit_->Order()) {
    if (a == kMatrixCopy) passes.emplace_back();
    if (!passes.empty()) passes.back().push_back(a);
  }
  ASSERT_EQ(passes.size(), 12u);
  int skipped_passes = 0;
  for (const auto& pass : passes) {
    if (std::count(pass.begin(), pass.end(), kPadPoll) != 0) {
      for (const u32 runs : {kGsSetup, kTerrainBuild, kTerrainKick, kPauseCheck, kSoundTick, kMusicPoll, kSceneRender,
                             kHudRender, kMessageRender})
        EXPECT_EQ(std::count(pass.begin(), pass.end(), runs), 1) << "a normal frame: " << zo2zori::Hex(runs);
      continue;
    }
    ++skipped_passes;
    for (const u32 left_out : {kGsSetup, kTerrainBuild, kTerrainKick, kPadPoll, kPauseCheck, kSoundTick, kMusicPoll,
                               kSceneRender, kHudRender, kMessageRender})
      EXPECT_EQ(std::count(pass.begin(), pass.end(), left_out), 0) << zo2zori::Hex(left_out);
    for (const u32 runs : {kPadEdge, kObjectBuild, 0x138ab8u})
      EXPECT_EQ(std::count(pass.begin(), pass.end(), runs), 1) << zo2zori::Hex(runs);
  }
  EXPECT_EQ(skipped_passes, 6);
  EXPECT_EQ(kit_->Calls(kSwap).size(), 12u - 6u) << "no swap while skipping";
}

TEST_F(CutsceneSkipTest, FadesMoveOneStepAFrameWithTheSceneNotDrawn) {
  StartSkip();
  struct Case {
    u32 kind, level;
    i32 step;
    u32 want_kind, want_level;
    bool drawn;
  };
  const Case cases[] = {
      {1, 250, 8, 0, 255, false},  // over: kind 0
      {2, 250, 8, 2, 255, false},  // held at 255
      {6, 10, 5, 6, 15, false},
      {1, 100, -8, 1, 92, false},
      {0, 77, 3, 0, 0, false},
      {7, 40, 3, 7, 40, true},  // no fade the skip knows: the game's render
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " level " + std::to_string(c.level));
    Write8(kFadeKind, c.kind);
    Write16(kFadeLevel, c.level);
    Write8(kFadeStep, static_cast<u32>(c.step) & 0xFF);
    kit_->Act(kSceneRender, [](lifted::Context&) {});
    const bool drawn = Call(kSceneRender, kSceneRenderCall, {1}).first;
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(Read8(kFadeKind), c.want_kind);
    if (!c.drawn) { EXPECT_EQ(Read16(kFadeLevel), c.want_level); }
  }
  // The same routine from elsewhere is the game's.
  Write8(kFadeKind, 1);
  EXPECT_TRUE(Call(kSceneRender, 0x00100000, {1}).first);
}

TEST_F(CutsceneSkipTest, TheMusicFadeIsCountedToSixtyWithoutDriverCalls) {
  struct Case {
    const char* what;
    u32 started, counter;
    int calls_to_stop;
  };
  const Case cases[] = {{"started during the skip", 0, 0, 60}, {"started before it", 1, 40, 20}};
  StartSkip();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit_->Forget();
    Write32(kFadeOp, 1);  // the operation runs
    Write32(kFadeOp + 0x84, c.started);
    Write32(kFadeOp + 0x88, 0x7F);
    Write32(kFadeOp + 0x8c, c.counter);
    for (int i = 1; i <= c.calls_to_stop; ++i) {
      Call(kMusicFadeOut, 0x001A8000, {kFadeOp});
      EXPECT_EQ(kit_->Calls(kStopMusic).size(), i == c.calls_to_stop ? 1u : 0u) << "call " << i;
      EXPECT_EQ(Read32(kFadeOp), i == c.calls_to_stop ? 0u : 1u) << "call " << i;
    }
    EXPECT_EQ(kit_->Calls(kStopMusic)[0].entry.gpr[lifted::kA0], kFadeOp);
    EXPECT_EQ(Read32(kFadeOp + 0x8c), c.counter + c.calls_to_stop);
    EXPECT_EQ(Read32(kFadeOp + 0x88), 0x7Fu) << "the volume is left alone";
    EXPECT_TRUE(kit_->Calls(kMusicFadeOut).empty()) << "no volume command";
  }
  Write8(kSceneFlag, 0);
  ASSERT_TRUE(Boundary());
  EXPECT_TRUE(Call(kMusicFadeOut, 0x001A8000, {kFadeOp}).first) << "after the skip the game's own";
}

TEST_F(CutsceneSkipTest, SoundEffectsAndDialogueAreRefusedWhileSkipping) {
  ASSERT_EQ(PauseCheck(kStart, kStart).held_seen, 0u);
  EXPECT_FALSE(Call(kQueueDialogue, 0x001AA000, {0x00400000}).first) << "requested: refused already";
  EXPECT_TRUE(Call(kStartVoice, 0x001AA000, {27}).first) << "a request alone starts effects";
  ASSERT_FALSE(Boundary());
  const auto sfx = Call(kStartVoice, 0x001AA000, {27});
  EXPECT_FALSE(sfx.first);
  EXPECT_EQ(sfx.second, 82u);
  EXPECT_FALSE(Call(kQueueDialogue, 0x001AA000, {0x00400000}).first);
  Write8(kSceneFlag, 0);
  ASSERT_TRUE(Boundary());
  EXPECT_TRUE(Call(kStartVoice, 0x001AA000, {27}).first) << "the first frame after the skip plays";
  EXPECT_TRUE(Call(kQueueDialogue, 0x001AA000, {0x00400000}).first);
}

}  // namespace
}  // namespace kv2::test
