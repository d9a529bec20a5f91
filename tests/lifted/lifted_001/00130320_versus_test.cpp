// The versus scene render, the split-screen model draw and the draw-list
// matrices at their interface, with strict stand-ins for the GS presets, the
// chain kick, the stage passes, the reticles, the fade sprite, the bands, the
// HUD, the machine action reset, the picture blocks, the draw list and the
// matrix copy, and a scripted D1_CHCR. Expected values are the game's call
// order, register preset arguments and fade table rows worked out by hand.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kModelDraw = 0x001308B8, kMatrices = 0x00130940;
// Channel control register of DMA channel 1 (VIF1) on the PlayStation 2. Bit 0x100 is its
// start/busy bit, set for as long as a transfer runs.
constexpr u32 kD1Chcr = 0x10009000;

class Versus : public ::testing::Test {
protected:
  void SetUp() override {
    // Only these three routines get their real rows; what they call is covered by Everything, so
    // the recorded order is made up of their direct calls.
    for (u32 a : {game::kVersusSceneRender, kModelDraw, kMatrices})
      AddGameRow(table_, a);
    table_.Register();
  }
  static void Everything(StandIns &s) {
    for (u32 a :
         {game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kKick, game::kStagePassA, game::kShadowPass,
          game::kReticles, game::kFadeSprite, game::kHudReset, game::kHudShow, game::kActionReset, game::kHalfPreset,
          game::kBlockBack, game::kMatrixPass, game::kSort, game::kRenderList, game::kMatrixCopy}) {
      s.Add(a);
    }
    // The odd value 0x77 lets a test see that the scene render hands on the result of the bands
    // call, its last one, as its own v0.
    s.Add(game::kBands, StandIns::Returns(0x77));
  }
  // Each call starts from a new context, so nothing in registers carries over from one frame to
  // the next. Fade state, counter and step persist only because they live in guest memory.
  GuestResult Run(u32 fn, u32 a0 = 0) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {a0});
    return CallGuest(ctx, fn, Returns::kNothing);
  }
  // The fade values drawn, in order.
  static std::vector<i32> Fades(const StandIns &s) {
    std::vector<i32> out;
    for (const RecordedCall &call : s.Calls(game::kFadeSprite)) {
      // The first three arguments must be equal, so one number describes a fade; the fourth is
      // fixed at 0x80. The comparisons run for each recorded sprite, including in tests that only
      // look at the last one.
      EXPECT_EQ(call.Arg(0), call.Arg(1));
      EXPECT_EQ(call.Arg(0), call.Arg(2));
      EXPECT_EQ(call.Arg(3), 0x80u);
      out.push_back(static_cast<i32>(call.Arg(0)));
    }
    return out;
  }
  GuestTable table_;
};

// State 0 is the plain frame with no fade sprite. The four cases turn on the optional steps: a
// chain head that is not 0 adds the kick, the flag in a0 adds the stage and shadow passes, and the
// band byte adds the bands. Either a set reticle block byte or view mode 2 drops the reticles.
TEST_F(Versus, IdleStateWaitsPresetsKicksAndDrawsTheReticles) {
  struct Case {
    u32 chain, flag;
    u8 reticle_block;
    u32 mode;
    u8 bands;
    std::vector<u32> order;
  };
  // clang-format off
  const Case cases[] = {
      {0x00500000,
       0,
       0,
       0,
       0,
       {game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kSync, game::kKick, game::kSync, game::kReticles,
        game::kSetPixelTest,
        game::kSetPixelTest}},
      {0,
       1,
       0,
       0,
       1,
       {game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kSync, game::kStagePassA, game::kSync,
        game::kShadowPass, game::kReticles,
        game::kSetPixelTest, game::kSetPixelTest, game::kBands}},
      {0, 0, 1, 0, 0,
       {game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kSync, game::kSync, game::kSetPixelTest,
        game::kSetPixelTest}},
      {0, 0, 0, 2, 0,
       {game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kSync, game::kSync, game::kSetPixelTest,
        game::kSetPixelTest}},
  };
  // clang-format on
  for (const Case &t : cases) {
    SCOPED_TRACE(::testing::Message() << t.chain << " " << t.flag << " "
                                      << int{t.reticle_block} << " " << t.mode);
    StandIns s;
    Everything(s);
    ScriptedRegister d1(kD1Chcr);
    // Three of the five values have the busy bit set, and each of those costs one more read, hence
    // the count of 3 loop heads expected below.
    d1.Reads({0x100, 0, 0x100, 0x100, 0});
    Put8(game::kFadeState, 0);
    // Starts away from 0 so that the check for 0 after the call proves the routine wrote the
    // counter.
    Put16(game::kFadeValue, 77);
    Put32(game::kDynamicHead, t.chain);
    Put8(game::kReticleBlock, t.reticle_block);
    Put32(game::kViewMode, t.mode);
    Put8(game::kBandFlag, t.bands);
    Put8(game::kBandFlag + 1, 0);
    Put8(game::kBandFlag + 2, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t.flag});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kVersusSceneRender, Returns::kNothing);
    // Fatal on a mismatch, since the checks below index into the recorded calls and look up sites
    // by this order.
    ASSERT_EQ(s.Order(), t.order);
    // Each written call at a site of its own, n for entry + 8 + 8n, in the order of the text: the
    // three waits, the presets, the kick, the two passes, the reticles, and the bands last.
    const std::map<u32, std::vector<u32>> sites_of = {
        {game::kSync, {0, 3, 6}}, {game::kAlphaPreset, {1}}, {game::kSetPixelTest, {2, 9, 10}},
        {game::kKick, {4}},       {game::kStagePassA, {5}},  {game::kShadowPass, {7}},
        {game::kReticles, {8}},   {game::kBands, {21}}};
    // Counts the calls made so far per function, so that the second call of a function is matched
    // with its second site. A step that is left out does not shift the others: without reticles
    // the last two pixel tests still return from sites 9 and 10.
    std::map<u32, size_t> made;
    std::vector<u32> returns;
    // A MIPS call returns to its own address + 8, past the delay slot, so site n at entry + 8 + 8n
    // returns to entry + 16 + 8n. The second sync has n = 3 and returns to entry + 40; the bands
    // have n = 21 and return to entry + 184.
    for (u32 a : t.order) returns.push_back(game::kVersusSceneRender + 16 + 8 * sites_of.at(a).at(made[a]++));
    EXPECT_EQ(ReturnAddresses(s), returns);
    EXPECT_EQ(heads.Count(game::kVersusSceneRender), 3u) << "each re-read of D1_CHCR";
    EXPECT_EQ(Get16(game::kFadeValue), 0u) << "state 0 holds the counter at 0";
    EXPECT_EQ(r.v0, t.bands ? 0x77u : 0u);
    if (t.chain != 0) {
      EXPECT_EQ(s.Calls(game::kKick)[0].Arg(0), t.chain);
    }
    const RecordedCall &alpha = s.Calls(game::kAlphaPreset)[0];
    const std::vector<u64> alpha_args = {0, 1, 0, 1, 0, 1};
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(alpha.Arg(k), alpha_args[static_cast<size_t>(k)]);
    const std::vector<std::vector<u64>> tests = {{1, 0, 0, 1, 0, 0, 1, 2},
                                                 {1, 2, 255, 1, 0, 0, 1, 1},
                                                 {0, 0, 255, 1, 0, 0, 1, 1}};
    // The pixel test takes one more argument than the eight checked in registers, and it is passed
    // on the stack.
    const std::vector<u32> which = {1, 1, 2};
    for (size_t n = 0; n < 3; ++n) {
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(s.Calls(game::kSetPixelTest)[n].Arg(k), tests[n][static_cast<size_t>(k)])
            << n << " " << k;
      EXPECT_EQ(s.Calls(game::kSetPixelTest)[n].Word(0), which[n]) << "the stack word";
    }
    if (t.bands) {
      EXPECT_EQ(s.Calls(game::kBands)[0].Arg(0), 0u) << "heights of 0 still drawn";
    }
  }
}

// State 2 adds the step to the counter first and then draws 255 minus the counter, so the first
// sprite is already 239 and not 255.
TEST_F(Versus, FadeInFromBlackEndsInStateZero) {
  StandIns s;
  Everything(s);
  Put8(game::kFadeState, 2);
  Put16(game::kFadeValue, 0);
  Put8(game::kFadeStep, 16);
  std::vector<i32> want;
  for (int c = 16; c < 256; c += 16)
    want.push_back(255 - c); // 239, 223, ... 15
  want.push_back(0);         // 256 clamps to 255
  // Sixteen calls, one per expected value. One more would run state 0, which clears the counter,
  // and the 255 checked below would be gone.
  for (size_t k = 0; k < want.size(); ++k)
    Run(game::kVersusSceneRender);
  EXPECT_EQ(Fades(s), want);
  EXPECT_EQ(Get8(game::kFadeState), 0u);
  EXPECT_EQ(Get16(game::kFadeValue), 255u);
  for (const RecordedCall &call : s.Calls(game::kAlphaPreset)) {
    // The ordinary preset at the start of a frame has 1 here, as the idle test shows, so 2 picks
    // out the preset made for the fade.
    if (call.Arg(5) == 2) {
      EXPECT_EQ(call.Arg(0), 2u) << "the darkening preset";
      EXPECT_EQ(call.Arg(4), 0x80u);
    }
  }
}

// States 3 and 4 share the counter rule but not the drawing. State 3 draws the counter itself,
// held at 255: 163 gives 163 and 514 gives 255. State 4 stays at 0 much longer: 403 still gives 0,
// 502 gives 2 and 901 gives 250.
TEST_F(Versus, ClosingFadesStepOneThenThreeAndWriteTheExitRequest) {
  struct Case {
    u8 state;
    int calls;
    u16 counter;
    i32 last_fade;
    u8 exit;
  };
  // Independent count: from 0, one per call until the first stored value
  // reaching the threshold, then three per call. State 3: 160 calls reach 160,
  // the 161st makes 163, then (512-163)/3 -> 117 more calls reach 514. State 4:
  // 400 calls, 401st -> 403, then 166 calls -> 901.
  const Case cases[] = {{3, 161, 163, 163, 0},
                        {3, 278, 514, 255, 7},
                        {4, 401, 403, 0, 0},
                        {4, 567, 901, 250, 4},
                        {4, 434, 502, 2, 0}};
  for (const Case &t : cases) {
    SCOPED_TRACE(::testing::Message() << int{t.state} << " " << t.calls);
    StandIns s;
    Everything(s);
    Put8(game::kFadeState, t.state);
    Put16(game::kFadeValue, 0);
    Put8(game::kLeaveFlag, 0);
    // Differs from the 4 that state 4 writes, so the leave flag shows where its value came from:
    // state 3 copies this code, state 4 does not.
    Put8(game::kResultCode, 7);
    Put8(game::kModeByte09, 0);
    Put8(game::kEndFlagA, 1);
    Put16(game::kListAll, 0);
    Put8(game::kOutcome, 0);
    for (int k = 0; k < t.calls; ++k)
      Run(game::kVersusSceneRender);
    EXPECT_EQ(Get16(game::kFadeValue), t.counter);
    EXPECT_EQ(Fades(s).back(), t.last_fade);
    EXPECT_EQ(Get8(game::kLeaveFlag), t.exit);
    // State 3 resets the HUD on each of its calls, not just on the first; state 4 never does in
    // these runs.
    EXPECT_EQ(s.Calls(game::kHudReset).size(),
              t.state == 3 ? static_cast<size_t>(t.calls) : 0u);
  }
}

TEST_F(Versus, ResultWaitResetsMachinesOnceShowsTheResultAndTakesTheButtons) {
  StandIns s;
  Everything(s);
  Put8(game::kFadeState, 5);
  Put16(game::kFadeValue, 0);
  Put32(game::kMachineCount, 3);
  // Machine records are 14560 bytes apart. The middle one has byte 0x1E set and must be passed
  // over, so the two resets expected are for machines 0 and 2.
  Put8(game::kMachine0 + 0x1E, 0);
  Put8(game::kMachine0 + 14560 + 0x1E, 1);
  Put8(game::kMachine0 + 2 * 14560 + 0x1E, 0);
  Put8(game::kEndMarker, 0);
  Put8(game::kMatchResult, 1);
  // No buttons held, so the wait cannot end early and the state is still 5 after 601 calls.
  Put32(game::kCombined, 0);
  for (int k = 0; k < 300; ++k)
    Run(game::kVersusSceneRender);
  ASSERT_EQ(s.Calls(game::kActionReset).size(), 2u) << "on the first call only";
  EXPECT_EQ(s.Calls(game::kActionReset)[0].Arg(0), game::kMachine0);
  EXPECT_EQ(s.Calls(game::kActionReset)[1].Arg(0), game::kMachine0 + 2 * 14560);
  EXPECT_EQ(s.Calls(game::kActionReset)[1].Arg(1), 0u);
  ASSERT_EQ(s.Calls(game::kHudShow).size(), 2u) << "at counter 300";
  EXPECT_EQ(s.Calls(game::kHudShow)[0].Arg(0), 30u);
  EXPECT_EQ(s.Calls(game::kHudShow)[1].Arg(0), 29u);
  EXPECT_LT(s.Calls(game::kHudShow)[0].Ra(), s.Calls(game::kHudShow)[1].Ra()) << "two calls";
  for (int k = 0; k < 301; ++k)
    Run(game::kVersusSceneRender);
  // 601 calls have been made from 0, yet the counter reads 600: it is held there while the wait
  // goes on.
  EXPECT_EQ(Get16(game::kFadeValue), 600u);
  EXPECT_EQ(s.Calls(game::kHudShow).back().Arg(0), 26u);
  EXPECT_NE(s.Calls(game::kHudShow).back().Ra(), s.Calls(game::kHudShow)[0].Ra()) << "a call of its own";
  EXPECT_NE(s.Calls(game::kHudShow).back().Ra(), s.Calls(game::kHudShow)[1].Ra()) << "a call of its own";
  EXPECT_EQ(Get8(game::kFadeState), 5u);
  EXPECT_TRUE(s.Calls(game::kFadeSprite).empty()) << "nothing drawn";
  struct Case {
    u32 pad;
    u8 choice, second;
  };
  // 0x6000 holds two buttons and gives choice 1, while 0x2000 alone gives 3, so bit 0x4000 is
  // taken first when both are down. Bit 0x0001 also gives choice 1 but sets the second byte as
  // well.
  const Case cases[] = {{0x6000, 1, 0}, {0x2000, 3, 0}, {0x0001, 1, 1}};
  for (const Case &t : cases) {
    SCOPED_TRACE(t.pad);
    Put8(game::kFadeState, 5);
    Put16(game::kFadeValue, 700);
    Put32(game::kCombined, t.pad);
    Run(game::kVersusSceneRender);
    // A button hands over to closing state 3. The counter must restart at 0 for that fade to begin
    // at its start, and the result code stored here is what state 3 later copies to the leave
    // flag.
    EXPECT_EQ(Get8(game::kFadeState), 3u);
    EXPECT_EQ(Get8(game::kResultCode), t.choice);
    EXPECT_EQ(Get8(game::kReplayByte), t.second);
    EXPECT_EQ(Get16(game::kFadeValue), 0u);
  }
}

TEST_F(Versus, FlashStateAndUnknownStates) {
  StandIns s;
  Everything(s);
  Put8(game::kFadeState, 6);
  Put16(game::kFadeValue, 250);
  // Stored as the byte 0xFD and read back as signed: 250 - 3 = 247. Read as unsigned it would add
  // 253 instead.
  Put8(game::kFadeStep, static_cast<u8>(-3));
  Run(game::kVersusSceneRender);
  EXPECT_EQ(Fades(s), std::vector<i32>{247}) << "a negative step counts down";
  // Index 0 is the ordinary preset made at the start of each frame; index 1 is the one made for
  // the flash.
  const RecordedCall &bright = s.Calls(game::kAlphaPreset)[1];
  EXPECT_EQ(bright.Arg(0), 0u);
  EXPECT_EQ(bright.Arg(1), 2u);
  // A state with no rule of its own leaves the counter alone and draws no fade, so the one sprite
  // counted below is still that of state 6.
  Put8(game::kFadeState, 9);
  Put16(game::kFadeValue, 1234);
  Run(game::kVersusSceneRender);
  EXPECT_EQ(Get16(game::kFadeValue), 1234u);
  EXPECT_EQ(s.Calls(game::kFadeSprite).size(), 1u);
}

TEST_F(Versus, SplitScreenMatricesAndModelDraw) {
  {
    StandIns s;
    Everything(s);
    Run(kMatrices);
    std::vector<std::pair<u32, u32>> copies;
    for (const RecordedCall &call : s.Calls(game::kMatrixCopy))
      copies.emplace_back(call.Arg(0), call.Arg(1));
    // Read each pair as destination, then source. The first three copies save 0x2B5C00, 0x2B5D80
    // and 0x2B5A80, the next three load other matrices over them, and the pass then runs on those.
    // The last two put back 0x2B5C00 and 0x2B5D80 only. Saving has to come before loading, or the
    // saved copies would hold the new matrices.
    EXPECT_EQ(copies, (std::vector<std::pair<u32, u32>>{{0x2B5D00, 0x2B5C00},
                                                        {0x2B5E80, 0x2B5D80},
                                                        {0x2B5B80, 0x2B5A80},
                                                        {0x2B5D80, 0x2B5E00},
                                                        {0x2B5C00, 0x2B5C80},
                                                        {0x2B5A80, 0x2B5B00},
                                                        {0x2B5C00, 0x2B5D00},
                                                        {0x2B5D80, 0x2B5E80}}));
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kMatrixCopy, game::kMatrixCopy, game::kMatrixCopy, game::kMatrixCopy,
                                           game::kMatrixCopy, game::kMatrixCopy, game::kMatrixPass, game::kMatrixCopy,
                                           game::kMatrixCopy}));
    // The six copies are one call in a loop, at one site; the pass and the two copies after it
    // at their own.
    constexpr u32 e = kMatrices;
    EXPECT_EQ(ReturnAddresses(s),
              (std::vector<u32>{e + 16, e + 16, e + 16, e + 16, e + 16, e + 16, e + 24, e + 32, e + 40}));
  }
  StandIns d;
  Everything(d);
  Run(kModelDraw);
  // Two halves in turn, each with its preset, a sort and a list render. Blocks 0 and 1 come before
  // the first half's list, and blocks 2 and 3 after the second's.
  ASSERT_EQ(d.Order(), (std::vector<u32>{game::kHalfPreset, game::kBlockBack, game::kBlockBack, game::kSort,
                                         game::kRenderList, game::kHalfPreset, game::kMatrixCopy, game::kMatrixPass,
                                         game::kSort, game::kRenderList, game::kBlockBack, game::kBlockBack}));
  std::vector<u64> blocks, halves;
  for (const RecordedCall &call : d.Calls(game::kBlockBack))
    blocks.push_back(call.Arg(0));
  for (const RecordedCall &call : d.Calls(game::kHalfPreset))
    halves.push_back(call.Arg(0));
  EXPECT_EQ(blocks, (std::vector<u64>{0, 1, 2, 3}));
  EXPECT_EQ(halves, (std::vector<u64>{0, 1}));
  // This is the pair the matrices routine saves but does not put back: 0x2B5A80 from its copy at
  // 0x2B5B80, made before the second half's matrix pass.
  EXPECT_EQ(d.Calls(game::kMatrixCopy)[0].Arg(0), 0x2B5A80u);
  EXPECT_EQ(d.Calls(game::kMatrixCopy)[0].Arg(1), 0x2B5B80u);
}

} // namespace
} // namespace zo2zori::testing
