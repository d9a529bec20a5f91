// The high frame rates' game hooks on the stand-in mission frame loop, run on the scheduler in
// virtual time with the host's stepper: step and in-between pictures at 60, 120 and unlocked
// rates (the freeze word and frame counter, the held terrain kick and object build, the input,
// pause, sound and music work left out, the HUD and dialogue drawn without advancing), leaving
// the mode with each reason once, and other callers of every override on an in-between picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "game/cutscene_skip.h"
#include "game/high_fps.h"
#include "game/widescreen_gif.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/window/dbc.h"
#include "tests/game/high_fps_kit.h"
#include "tests/support/guest_call.h"
#include "zo2zori/dispatch.h"

namespace kv2::test {
namespace {

using zo2zori::testing::GuestStandIns;
using zo2zori::testing::SameContext;

constexpr u32 kChain = 0x00700000;

// What one HUD render may change, as the in-between picture must keep it.
std::vector<u8> HudState() {
  std::vector<u8> bytes;
  for (const auto& [address, length] :
       std::vector<std::pair<u32, u32>>{{kHudBlock, 2176}, {kHudFlags0, 2}, {0x2bf1e0, 2}, {0x441318, 48},
                                        {kMissionTimer, 4}, {0x1c7db80, 184}}) {
    const std::vector<u8> b = Bytes(address, length);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

// The loop's calls split into its passes (each begins with the buffer swap).
std::vector<std::vector<u32>> Passes(const GuestStandIns& kit) {
  std::vector<std::vector<u32>> passes;
  for (const u32 address : kit.Order()) {
    if (address == kSwap) passes.emplace_back();
    if (!passes.empty()) passes.back().push_back(address);
  }
  return passes;
}

bool Has(const std::vector<u32>& pass, u32 address) { return std::count(pass.begin(), pass.end(), address) != 0; }

// ---- step and in-between pictures ----

struct RateCase {
  const char* rate;
  bool game_frozen;  // the game's own freeze word is nonzero throughout
  int frames;
};

class HighFpsLoop : public HighFpsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(HighFpsLoop, StepAndInBetweenPicturesKeepTheGameAsItsStepsLeftIt) {
  const RateCase& rc = GetParam();
  zo2zori::SetSetting("frame_rate", rc.rate);
  const bool raised = std::string(rc.rate) != "60";
  const u32 own_freeze = rc.game_frozen ? 5 : 0;
  StandInGame game;
  game.Lay();
  Write32(kFreezeWord, own_freeze);
  Write32(kFrameCounter, 1000);
  Write32(kMissionTimer, 5000);
  Write8(kFadeKind, 2);
  Write16(kFadeLevel, 0);
  Write8(kFadeStep, 1);
  Write16(kDialogueState, 1);
  Write32(kDialogueCount, 12);
  Write8(kMessageHidden, 0);
  Write8(kMessageShown, 1);

  struct Picture {
    u32 freeze_at_swap = 0, counter_at_swap = 0, freeze_after_swap = 0, freeze_at_scene = 0;
    bool between = false;
    std::vector<u8> hud_before;
  };
  std::vector<Picture> pictures;
  int steps = 0;  // step pictures so far
  kit_->Act(kSwap, [&](lifted::Context&) {
    pictures.push_back({Read32(kFreezeWord), Read32(kFrameCounter), 0, 0, false, {}});
  });
  kit_->Act(kMatrixCopy, [&](lifted::Context&) {
    pictures.back().between = HighFpsShouldSkipStep();
    pictures.back().freeze_after_swap = Read32(kFreezeWord);
    if (!pictures.back().between) ++steps;
  });
  kit_->Act(kTerrainBuild, [&](lifted::Context&) {
    // Pass 5 hands the kick a chain of 0 from its call site; the loop itself kicks nothing then.
    if (pictures.size() == 5) {
      Write32(kTerrainChainWord, 0);
      lifted::Context c = zo2zori::testing::NewGuestContext();
      c.gpr[lifted::kA0] = 0;  // the chain of 0
      c.gpr[lifted::kRa] = kTerrainKickCall;
      zo2zori::Dispatch(c, kTerrainKick);
      return;
    }
    Write32(kTerrainChainWord, kChain);
  });
  // The held routines change every register they may.
  const auto scribble = [](lifted::Context& c) {
    for (const unsigned r : {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kRa})
      c.gpr[r] = 0xBAD0BAD0BAD00000ull + r;
  };
  kit_->Act(kTerrainKick, scribble);
  kit_->Act(kObjectBuild, scribble);
  kit_->Act(kSceneRender, [&](lifted::Context&) {
    Picture& p = pictures.back();
    p.freeze_at_scene = Read32(kFreezeWord);
    if (p.between) {
      // Events a HUD render would count, and counters it would run down.
      Write16(kHudFlags0, Read16(kHudFlags0) | 0x0031);
      Write16(kSubWeapon0 + 2, 7);
      p.hud_before = HudState();
    }
  });
  kit_->Act(kDialogueFrame, [&](lifted::Context&) {
    Picture& p = pictures.back();
    if (p.between) { EXPECT_EQ(HudState(), p.hud_before) << "the HUD's state after an in-between picture"; }
  });

  Run([&](lifted::Context& c) {
    c.gpr[lifted::kV0] = 0x1234567811111111ull;
    c.gpr[lifted::kV1] = 0x2222222233333333ull;
    c.gpr[lifted::kA1] = 0x4444444455555555ull;
    zo2zori::testing::RunMissionFrames(c, rc.frames, [&] { game.Step(); });
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  ASSERT_EQ(pictures.size(), static_cast<size_t>(rc.frames));
  EXPECT_GE(zo2zori::FrameNumber(), static_cast<u64>(rc.frames)) << "every picture waited for a blank";

  // Which pictures were in-between ones.
  int between = 0, run = 0, longest = 0;
  for (const Picture& p : pictures) {
    between += p.between;
    run = p.between ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_FALSE(pictures[0].between) << "the first picture comes before the rate is chosen";
  if (!raised) {
    EXPECT_EQ(between, 0);
  } else if (std::string(rc.rate) == "120") {
    EXPECT_GE(between, rc.frames / 2 - 1);
    EXPECT_EQ(longest, 1) << "step and in-between pictures alternate";
  } else {
    EXPECT_GE(between, rc.frames / 2);
    EXPECT_EQ(longest, 3) << "unlocked in virtual time: one step in four pictures";
  }
  EXPECT_EQ(steps, rc.frames - between);
  if (!rc.game_frozen) { EXPECT_EQ(game.steps(), steps) << "the game moves on step pictures only"; }

  // The freeze word: 1 from after the swap of an in-between picture until the next swap, the
  // game's own value at every swap; the frame counter at every swap counts the steps.
  int steps_before = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    EXPECT_EQ(p.freeze_at_swap, own_freeze);
    EXPECT_EQ(p.counter_at_swap, 1000u + steps_before);
    EXPECT_EQ(p.freeze_after_swap, p.between ? 1u : own_freeze);
    EXPECT_EQ(p.freeze_at_scene, p.between ? 1u : own_freeze);
    steps_before += !p.between;
  }

  // Input, pause, sound and music only on step pictures; the terrain kick and the object build
  // held for the scene render once the rate is raised.
  const auto passes = Passes(*kit_);
  ASSERT_EQ(passes.size(), pictures.size());
  for (size_t i = 0; i < passes.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    const std::vector<u32>& pass = passes[i];
    for (const u32 routine : {kPadPoll, kPadEdge, kPauseCheck, kSoundTick, kMusicPoll})
      EXPECT_EQ(Has(pass, routine), !pictures[i].between) << zo2zori::Hex(routine);
    const auto scene = std::find(pass.begin(), pass.end(), kSceneRender);
    ASSERT_NE(scene, pass.end());
    const bool held = raised && i > 0;
    if (held) {
      ASSERT_GE(scene - pass.begin(), 2);
      EXPECT_EQ(*(scene - 1), kObjectBuild);
      if (i == 4) {
        EXPECT_NE(*(scene - 2), kTerrainKick) << "a held chain of 0 starts no transfer";
      } else {
        EXPECT_EQ(*(scene - 2), kTerrainKick);
      }
    }
  }
  const auto& kicks = kit_->Calls(kTerrainKick);
  const auto& builds = kit_->Calls(kObjectBuild);
  ASSERT_EQ(builds.size(), pictures.size());
  ASSERT_EQ(kicks.size(), pictures.size() - (raised ? 1 : 0));
  for (size_t i = 0; i < builds.size(); ++i) {
    const bool held = raised && i > 0;
    EXPECT_EQ(builds[i].Ra(), held ? kSceneRenderCall : kObjectBuildCall) << "build " << i;
  }
  for (size_t i = 0; i < kicks.size(); ++i) {
    const bool zero_chain = !raised && i == 4;
    EXPECT_EQ(kicks[i].Arg(0), zero_chain ? 0u : kChain) << "kick " << i;
    EXPECT_EQ(kicks[i].Ra(), raised && i > 0 ? kSceneRenderCall : kTerrainKickCall) << "kick " << i;
  }

  // The scene render finds the registers as the loop left them, the held work done.
  const auto& scenes = kit_->Calls(kSceneRender);
  const auto& huds = kit_->Calls(kHudRender);
  ASSERT_EQ(scenes.size(), pictures.size());
  ASSERT_EQ(huds.size(), pictures.size()) << "the HUD is drawn on every picture";
  for (size_t i = 0; i < scenes.size(); ++i) {
    SCOPED_TRACE("picture " + std::to_string(i + 1));
    const lifted::Context& e = scenes[i].entry;
    EXPECT_EQ(e.gpr[lifted::kV0], huds[i].entry.gpr[lifted::kV0]);
    EXPECT_EQ(e.gpr[lifted::kV1], huds[i].entry.gpr[lifted::kV1]);
    EXPECT_EQ(e.gpr[lifted::kA1], huds[i].entry.gpr[lifted::kA1]);
    EXPECT_EQ(e.gpr[lifted::kA0], rc.game_frozen ? 0u : 1u) << "the full render of a running frame";
    EXPECT_EQ(e.gpr[lifted::kRa], kSceneRenderCall);
  }

  // The HUD, the dialogue and the fade advanced once a step, and were drawn on every picture.
  EXPECT_EQ(Read32(kHudAnimation), static_cast<u32>(steps));
  EXPECT_EQ(Read32(kMissionTimer), 5000u - steps);
  EXPECT_EQ(Read16(kFadeLevel), static_cast<u32>(std::min(steps, 255)));
  EXPECT_EQ(kit_->Calls(kMessageRender).size(), static_cast<size_t>(steps));
  EXPECT_EQ(Read32(kDialogueCount), 12u + steps);
  const auto& frames = kit_->Calls(kDialogueFrame);
  ASSERT_EQ(frames.size(), pictures.size());
  int shown = 12;
  for (size_t i = 0; i < frames.size(); ++i) {
    shown += !pictures[i].between;
    EXPECT_EQ(frames[i].Arg(0), static_cast<u32>(shown)) << "the box of picture " << i + 1;
  }

  // The rate is chosen once; nothing leaves.
  EXPECT_EQ(Count(errors_, "[high fps]"), raised ? 1 : 0) << errors_;
  if (raised) {
    EXPECT_EQ(Count(errors_, std::string(rc.rate) == "120" ? "[high fps] 120 pictures a second\n"
                                                           : "[high fps] unlocked pictures a second\n"),
              1)
        << errors_;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, HighFpsLoop,
                         ::testing::Values(RateCase{"60", false, 12}, RateCase{"120", false, 24},
                                           RateCase{"unlocked", false, 24}, RateCase{"120", true, 12}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           return std::string(info.param.rate) + (info.param.game_frozen ? "Frozen" : "");
                         });

// ---- the registration and the frame boundary ----

// Mission frames one at a time until the latest was an in-between picture.
void UntilInBetween(lifted::Context& c, StandInGame& game) {
  for (int i = 0; i < 8 && !HighFpsShouldSkipStep(); ++i)
    zo2zori::testing::RunMissionFrames(c, 1, [&] { game.Step(); });
  ASSERT_TRUE(HighFpsShouldSkipStep());
}


TEST_F(HighFpsTest, TheRegistrationConfiguresTheStepperAndMarksTheBlankPollsIdle) {
  EXPECT_EQ(zo2zori::HighFpsOwnRate(), 60.0);
  EXPECT_FALSE(zo2zori::AddIdleLoop(0x2835a0)) << "already an idle loop";
  EXPECT_FALSE(zo2zori::AddIdleLoop(0x2835f0)) << "already an idle loop";
  EXPECT_FALSE(zo2zori::HighFpsActive());
}

TEST_F(HighFpsTest, TheBoundaryRunsTheHookBeforeTheSwapWidescreenTheSwapAndTheHookAfter) {
  zo2zori::SetSetting("frame_rate", "120");
  zo2zori::SetSetting("aspect", "4:3");
  StandInGame game;
  game.Lay();
  struct AtSwap {
    u32 freeze;
    float m00;
    bool decided_between;
  };
  std::vector<AtSwap> at_swap;
  std::vector<bool> after_swap;
  Run([&](lifted::Context& c) {
    UntilInBetween(c, game);
    // The game builds its main view-screen matrix at 4:3 (m00 = 2), then the player picks 16:9.
    const u64 a0 = c.gpr[lifted::kA0], ra = c.gpr[lifted::kRa];
    c.gpr[lifted::kA0] = kProjection;
    c.gpr[lifted::kRa] = 0x00100000;
    zo2zori::testing::SetFloatArg(c, 0, 2.0f);
    zo2zori::testing::SetFloatArg(c, 1, 1.0f);
    zo2zori::testing::SetFloatArg(c, 2, 1.0f);
    zo2zori::Dispatch(c, 0x28ad48);
    c.gpr[lifted::kA0] = a0;
    c.gpr[lifted::kRa] = ra;
    ASSERT_EQ(ReadFloat(kProjection), 2.0f);
    zo2zori::SetSetting("aspect", "16:9");
    kit_->Act(kSwap, [&](lifted::Context&) {
      at_swap.push_back({Read32(kFreezeWord), ReadFloat(kProjection), HighFpsShouldSkipStep()});
    });
    kit_->Act(kMatrixCopy, [&](lifted::Context&) { after_swap.push_back(HighFpsShouldSkipStep()); });
    zo2zori::testing::RunMissionFrames(c, 1, [&] { game.Step(); });
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  ASSERT_EQ(at_swap.size(), 1u);
  EXPECT_EQ(at_swap[0].freeze, 0u) << "the hook before the swap gave the freeze word back";
  EXPECT_FLOAT_EQ(at_swap[0].m00, 1.5f) << "the widescreen hook ran before the swap";
  EXPECT_TRUE(at_swap[0].decided_between) << "the picture is decided only after the swap";
  ASSERT_EQ(after_swap.size(), 1u);
  EXPECT_FALSE(after_swap[0]) << "after the swap: a step picture";
}

// ---- an in-between picture's renders and other callers ----

// A call made inside a run on the thread's own context: a0-a3 as given, the other registers
// distinct; the registers as the call left them, ctx's own given back.
struct Called {
  u64 before[32];
  u64 after[32];
};
Called CallInRun(lifted::Context& ctx, u32 address, u32 ra, std::initializer_list<u64> args = {}) {
  Called called;
  u64 own[32];
  std::memcpy(own, ctx.gpr, sizeof own);
  for (unsigned r = 2; r < 26; ++r) ctx.gpr[r] = 0x0101010100000000ull * r + r;
  unsigned n = lifted::kA0;
  for (const u64 a : args) ctx.gpr[n++] = a;
  ctx.gpr[lifted::kRa] = ra;
  std::memcpy(called.before, ctx.gpr, sizeof called.before);
  zo2zori::Dispatch(ctx, address);
  std::memcpy(called.after, ctx.gpr, sizeof called.after);
  std::memcpy(ctx.gpr, own, sizeof own);
  return called;
}

TEST_F(HighFpsTest, AnInBetweenPictureDrawsTheDialogueBoxAsTheLastStepLeftIt) {
  zo2zori::SetSetting("frame_rate", "120");
  StandInGame game;
  game.Lay();
  struct Case {
    u32 state;
    i32 shown;
    u32 hidden, shown_gate;
    std::vector<u32> draws;  // the routines called, in order
  };
  const Case cases[] = {
      {1, 12, 0, 1, {kDialogueFrame}},
      {3, 40, 0, 1, {kDialogueFrame}},
      {1, -3, 0, 1, {kDialogueFrame}},
      {2, 25, 0, 1, {kDialogueFrame, kDialogueText}},
      {0, 12, 0, 1, {}},
      {4, 12, 0, 1, {}},
      {1, 12, 1, 1, {}},  // the game draws nothing while the first gate is set
      {2, 12, 0, 0, {}},  // nor while the second is clear
  };
  // The box is drawn within the widescreen layer's scope of the message box, as the game's own
  // render draws it.
  std::vector<u32> scopes;
  const auto scribble = [&scopes](lifted::Context& c) {
    scopes.push_back(g_scope.id.slot);
    EXPECT_EQ(g_scope.id.caller, 0x199af8u);
    for (unsigned r = lifted::kV0; r <= lifted::kA3; ++r) c.gpr[r] = 0xDEADull << 32 | r;
    c.gpr[lifted::kRa] = 0xDEAD;
  };
  Run([&](lifted::Context& c) {
    UntilInBetween(c, game);
    for (const Case& t : cases) {
      SCOPED_TRACE("state " + std::to_string(t.state) + " count " + std::to_string(t.shown));
      Write16(kDialogueState, t.state);
      Write32(kDialogueCount, static_cast<u32>(t.shown));
      Write8(kMessageHidden, t.hidden);
      Write8(kMessageShown, t.shown_gate);
      kit_->Forget();
      scopes.clear();
      kit_->Act(kDialogueFrame, scribble);
      kit_->Act(kDialogueText, scribble);
      const Called called = CallInRun(c, kMessageRender, kMessageRenderCall);
      EXPECT_EQ(kit_->Order(), t.draws);
      EXPECT_EQ(scopes, std::vector<u32>(t.draws.size(), kDialogueFrame));
      const u64 count = static_cast<u64>(static_cast<i64>(t.shown));
      if (!t.draws.empty()) {
        const auto& frame = kit_->Calls(kDialogueFrame);
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0].entry.gpr[lifted::kA0], t.state == 2 ? 999u : count);
      }
      if (t.draws.size() == 2) {
        const auto& text = kit_->Calls(kDialogueText)[0];
        EXPECT_EQ(text.entry.gpr[lifted::kA0], 170u);
        EXPECT_EQ(text.entry.gpr[lifted::kA1], 167u);
        EXPECT_EQ(text.entry.gpr[lifted::kA2], 0x3e8c80u);
        EXPECT_EQ(text.entry.gpr[lifted::kA3], count);
      }
      for (const unsigned r :
           {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3, lifted::kRa})
        EXPECT_EQ(called.after[r], called.before[r]) << "register " << r;
      EXPECT_EQ(Read32(kDialogueCount), static_cast<u32>(t.shown)) << "the typing does not advance";
      EXPECT_EQ(Read16(kDialogueState), t.state);
    }
    // The HUD: drawn, and what it changes back as it was.
    Write16(kHudFlags0, 0xFFFF);
    Write16(0x2bf1e0, 0xFFFF);
    Write32(kMissionTimer, 100);
    Write16(kSubWeapon0 + 4, 3);
    const std::vector<u8> hud = HudState();
    kit_->Forget();
    CallInRun(c, kHudRender, kHudRenderCall);
    EXPECT_EQ(kit_->Order(), std::vector<u32>{kHudRender});
    EXPECT_EQ(HudState(), hud);
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
}

// Each range of what a HUD render changes, by the routines that change it: a render on an
// in-between picture that writes the range's first and last bytes and the bytes just outside it
// leaves the range as the step left it and the bytes outside as the render wrote them.
TEST_F(HighFpsTest, AnInBetweenHudRenderKeepsEachRangeOfTheHudStateAndNothingBeyond) {
  zo2zori::SetSetting("frame_rate", "120");
  StandInGame game;
  game.Lay();
  struct Range {
    const char* what;
    u32 address, length;
  };
  // clang-format off
  const Range ranges[] = {
      {"the 34 element records", kHudBlock, 2176},
      {"the first machine's HUD flag word", kHudFlags0, 2},
      {"the second machine's HUD flag word (cleared too in a two-player mode)", 0x2bf1e0, 2},
      {"the event-0 counters, the element working words, the variant word and the radar centre",
       kEventCount0, 48},
      {"the mission timer, which the TIMER element counts down", kMissionTimer, 4},
      {"the result statistics, the display counters and the radar blip records", 0x1c7db80, 184},
  };
  // clang-format on
  Run([&](lifted::Context& c) {
    UntilInBetween(c, game);
    for (const Range& r : ranges) {
      SCOPED_TRACE(r.what);
      const u32 first = r.address, last = r.address + r.length - 1;
      const u32 before = r.address - 1, after = r.address + r.length;
      for (const u32 a : {before, first, last, after}) Write8(a, 0x11);
      kit_->Forget();
      kit_->Act(kHudRender, [&](lifted::Context&) {
        for (const u32 a : {before, first, last, after}) Write8(a, 0x5A);
      });
      CallInRun(c, kHudRender, kHudRenderCall);
      ASSERT_EQ(kit_->Calls(kHudRender).size(), 1u);
      EXPECT_EQ(Read8(first), 0x11u);
      EXPECT_EQ(Read8(last), 0x11u);
      EXPECT_EQ(Read8(before), 0x5Au) << "outside the kept state";
      EXPECT_EQ(Read8(after), 0x5Au) << "outside the kept state";
    }
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
}

TEST_F(HighFpsTest, OtherCallersGetTheGameRoutineUnchangedOnAnInBetweenPicture) {
  zo2zori::SetSetting("frame_rate", "120");
  StandInGame game;
  game.Lay();
  // Every override with a stand-in behind it; the frame boundary last, as it leaves the mode.
  const u32 routines[] = {kGsSetup,       kTerrainBuild, kPadPoll,      kPauseCheck,  kSoundTick,   kMusicPoll,
                          kSceneRender,   kHudRender,    kMessageRender, kQueueDialogue, kStartVoice, kMusicFadeOut,
                          kPadEdge,       kTerrainKick,  kObjectBuild,  kSwap};
  Run([&](lifted::Context& c) {
    UntilInBetween(c, game);
    for (const u32 routine : routines) {
      SCOPED_TRACE(zo2zori::Hex(routine));
      kit_->Forget();
      kit_->Act(routine, [](lifted::Context& r) { r.gpr[lifted::kV0] = 0x5EED; });
      const Called called = CallInRun(c, routine, 0x00100000, {0x01F00000, 0x01F00010, 3, 4});
      const auto& calls = kit_->Calls(routine);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(std::memcmp(calls[0].entry.gpr, called.before, sizeof called.before), 0) << "the routine's context";
      EXPECT_EQ(std::memcmp(calls[0].exit.gpr, called.after, sizeof called.after), 0) << "the context handed back";
      EXPECT_EQ(called.after[lifted::kV0], 0x5EEDu);
      kit_->Act(routine, {});
      if (routine != kSwap) {
        EXPECT_TRUE(HighFpsShouldSkipStep());
        EXPECT_EQ(Read32(kFreezeWord), 1u) << "still held";
      }
    }
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  EXPECT_EQ(Count(errors_, "(left mission loop)"), 1);
}

TEST_F(HighFpsTest, NoHighFpsHookRunsWhileACutsceneIsSkipped) {
  zo2zori::SetSetting("frame_rate", "120");
  StandInGame game;
  game.Lay();
  struct During {
    u64 frames;
    u32 freeze;
    bool between, in_mission, active;
  };
  std::vector<During> during;
  int between_after = 0;
  Run([&](lifted::Context& c) {
    UntilInBetween(c, game);
    Write8(0x2b68ec, 1);  // a scripted scene
    const u64 pad = zo2zori::PadFrame();
    ASSERT_TRUE(zo2zori::ScriptPress("start", pad, pad + 2, 255));
    zo2zori::testing::RunMissionFrames(c, 16, [&] {
      game.Step();
      if (!testing::CutsceneSkip().skipping) return;
      during.push_back({zo2zori::testing::HighFpsState().frames, Read32(kFreezeWord), HighFpsShouldSkipStep(),
                        testing::HighFpsHooks().in_mission, zo2zori::HighFpsActive()});
      if (during.size() == 8) Write8(0x2b68ec, 0);  // the scene ends
    });
    for (int i = 0; i < 6; ++i) {
      zo2zori::testing::RunMissionFrames(c, 1, [&] { game.Step(); });
      between_after += HighFpsShouldSkipStep();
    }
  });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  ASSERT_EQ(during.size(), 8u);
  for (const During& d : during) {
    EXPECT_EQ(d.frames, during[0].frames) << "no picture reported to the stepper";
    EXPECT_EQ(d.freeze, 0u);
    EXPECT_FALSE(d.between);
    EXPECT_FALSE(d.in_mission);
    EXPECT_FALSE(d.active);
  }
  EXPECT_EQ(Count(errors_, "[high fps] 60 pictures a second (cutscene skip)\n"), 1) << errors_;
  EXPECT_EQ(Count(errors_, "[high fps] 120 pictures a second\n"), 2) << "chosen again after the skip";
  EXPECT_TRUE(testing::HighFpsHooks().in_mission);
  EXPECT_GE(between_after, 2) << "in-between pictures again";
}

// ---- leaving ----

struct LeaveCase {
  const char* reason;
  // Runs inside the scheduler run: brings the leaving about, in mission frames at 120.
  void (*leave)(lifted::Context& c, StandInGame& game);
};

const LeaveCase kLeaveCases[] = {
    {"left mission loop",
     [](lifted::Context& c, StandInGame& game) {
       UntilInBetween(c, game);
       const u32 counter = testing::HighFpsHooks().saved_frame_counter;
       ASSERT_EQ(Read32(kFreezeWord), 1u);
       const std::vector<u8> own = game.OwnValues();
       for (int i = 0; i < 3; ++i) HighFpsTest::MenuBoundary(c);
       EXPECT_EQ(Read32(kFreezeWord), 0u);
       EXPECT_EQ(Read32(kFrameCounter), counter) << "the counter the in-between picture began with";
       EXPECT_EQ(game.OwnValues(), own);
       EXPECT_FALSE(zo2zori::HighFpsActive());
       EXPECT_FALSE(testing::HighFpsHooks().in_mission);
       EXPECT_FALSE(testing::HighFpsHooks().saved_frame_counter_valid);
     }},
    {"iLink mode",
     [](lifted::Context& c, StandInGame& game) {
       UntilInBetween(c, game);
       Write8(0x2b6902, 1);
       for (int i = 0; i < 6; ++i) {
         zo2zori::testing::RunMissionFrames(c, 1, [&] { game.Step(); });
         EXPECT_FALSE(HighFpsShouldSkipStep()) << "nothing is frozen in link play";
       }
       EXPECT_EQ(Read32(kFreezeWord), 0u);
     }},
    {"cutscene skip",
     [](lifted::Context& c, StandInGame& game) {
       UntilInBetween(c, game);
       Write8(0x2b68ec, 1);  // a scripted scene
       const u64 pad = zo2zori::PadFrame();
       ASSERT_TRUE(zo2zori::ScriptPress("start", pad, pad + 40, 255));
       int skipped = 0;
       zo2zori::testing::RunMissionFrames(c, 30, [&] {
         game.Step();
         if (testing::CutsceneSkip().skipping && ++skipped == 5) Write8(0x2b68ec, 0);  // the scene ends
       });
       EXPECT_EQ(skipped, 5);
       EXPECT_TRUE(zo2zori::HighFpsActive()) << "the rate is chosen again after the skip";
     }},
    {"the game's frames stopped",
     [](lifted::Context& c, StandInGame& game) {
       UntilInBetween(c, game);
       // A screen of its own inside the pause check (the pause menu) waits 130 blanks: more than
       // 30 game frames of pictures at 120 and unlocked.
       bool waited = false;
       zo2zori::testing::RunMissionFrames(c, 4, [&] {  // the next step picture
         game.Step();
         if (waited) return;
         waited = true;
         const u64 ra = c.gpr[lifted::kRa];
         c.gpr[lifted::kRa] = 0x001030B0;
         for (int i = 0; i < 130; ++i) zo2zori::Dispatch(c, kBlankWait);
         c.gpr[lifted::kRa] = ra;
         EXPECT_FALSE(zo2zori::HighFpsActive());
         EXPECT_TRUE(testing::HighFpsHooks().in_mission) << "the hooks go on at the game's own rate";
       });
       EXPECT_TRUE(waited);
       EXPECT_TRUE(zo2zori::HighFpsActive()) << "the rate is chosen again at the scene render";
       zo2zori::testing::RunMissionFrames(c, 4, [&] { game.Step(); });
     }},
};

class HighFpsLeaving : public HighFpsTest,
                       public ::testing::WithParamInterface<std::tuple<LeaveCase, const char*>> {};

TEST_P(HighFpsLeaving, IsReportedOnceWithItsReason) {
  const LeaveCase& lc = std::get<0>(GetParam());
  zo2zori::SetSetting("frame_rate", std::get<1>(GetParam()));
  StandInGame game;
  game.Lay();
  Run([&](lifted::Context& c) { lc.leave(c, game); });
  ASSERT_EQ(outcome_, "GuestExit 0") << errors_;
  EXPECT_EQ(Count(errors_, std::string("[high fps] 60 pictures a second (") + lc.reason + ")\n"), 1) << errors_;
  EXPECT_EQ(Count(errors_, "pictures a second ("), 1) << errors_;
}

INSTANTIATE_TEST_SUITE_P(Reasons, HighFpsLeaving,
                         ::testing::Combine(::testing::ValuesIn(kLeaveCases), ::testing::Values("120", "unlocked")),
                         [](const ::testing::TestParamInfo<std::tuple<LeaveCase, const char*>>& info) {
                           std::string name;
                           for (const char* p = std::get<0>(info.param).reason; *p != 0; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name + "At" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace kv2::test
