// Tests of the mission frame loop of the slice generated/guest/lifted_000/00104230.cpp, pass by
// pass with a scripted pad and pause check: the whole per-pass call sequence with the return
// addresses the game layer tells its call sites by, the loop heads, the cut-short and frozen
// passes, recording and replay of the input record, the second machine of mode 2, the link
// exchange of mode 1 and its ending, the HUD choice and the result; every callee is a stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// kInput is called once per machine in each pass that updates, with the machine's index as
// argument 0 and the pad word that drives it as argument 1. Its recorded calls are how the tests
// below tell which passes updated and which words reached the machines.
constexpr u32 kLoop = 0x00108338, kInput = 0x00138AB8;
// A pass that advances the record takes four bytes: the first machine's word at +0 and, in mode 2,
// the second machine's at +2. One recorded pass therefore leaves a count of 4.
constexpr u32 kRecord = 0x01C20000;
constexpr u32 kFrame = kTestSp - 224;  // the loop's frame: the pad words the pause check is given

constexpr std::initializer_list<u32> kCallees = {
    // clang-format off
    0x00111D70, 0x00197440, 0x0011D838, 0x0010A8B8, 0x0028A7F8, 0x001102F8, 0x00281C38, 0x0012CA78, 0x0010E1B0,
    0x00277438, 0x0027FC90, 0x00280998, 0x00280510, 0x0029E048, 0x00280610, 0x002804F0, 0x0015A198, 0x0012C388,
    0x00124498, 0x00124BB8, 0x0015A778, 0x001A7CC0, 0x00132680, 0x00196F38, 0x00197748, 0x0012B5D0, 0x001A1A88,
    0x00187A40, 0x0014F260, 0x0012B600, 0x0015B198, 0x001A82A0, 0x00115078, 0x00115460, 0x00199AF8, 0x001AE008,
    0x00280468, 0x0027FAB8, 0x0027F968, kInput};
    // clang-format on

struct LoopRun {
  GuestTable table;
  StandIns stand_ins;
  u32 pass = 0;  // passes begun (calls of the pad edge update)
  // Maps the pass number, from 0, to the words held on port 0 and port 1; by default nothing is
  // pressed.
  std::function<std::pair<u16, u16>(u32)> pad = [](u32) { return std::pair<u16, u16>{0, 0}; };
  // The pause check's result in pass n (from 0); by default the mission ends in pass `passes`.
  u32 passes = 1;
  // The member passes is read at call time, so a test may change it after construction. With
  // passes = 1, pass 0 gets 0 and runs in full, and pass 1 gets 3 and ends the loop: two passes
  // begin but only one updates. The lambda holds this, so a LoopRun must stay where it was built
  // and not be copied.
  std::function<i32(u32)> pause = [this](u32 n) { return n >= passes ? 3 : 0; };
  std::vector<std::pair<u32, u32>> pause_words;  // sp+0 and sp+16 as the pause check saw them

  // chain: the game's own pause check runs instead of a stand-in.
  explicit LoopRun(bool chain = false) {
    AddGameRow(table, kLoop);
    if (chain) AddGameRow(table, game::kPause);
    table.Register();
    for (u32 a : kCallees) stand_ins.Add(a);
    stand_ins.Add(game::kPadEdge, [this](Context&) {
      const auto [p0, p1] = pad(pass);
      Put16(game::kPadHeld, p0);
      Put16(0x002AD132, p1);
      ++pass;
    });
    if (chain) {
      for (u32 a :
           {0x00100F58u, game::kMap, game::kPauseMenu, game::kHudReset, 0x00103C48u, 0x001248F0u, 0x001249C8u}) {
        stand_ins.Add(a);
      }
    } else {
      stand_ins.Add(game::kPause, [this](Context& c) {
        // The two pointers are followed during the call, because the words live in the loop's
        // frame and change from pass to pass.
        pause_words.push_back(
            {Get32(static_cast<u32>(c.gpr[lifted::kA0])), Get32(static_cast<u32>(c.gpr[lifted::kA1]))});
        // The 32-bit result goes through i64 so that a negative value arrives sign-extended in the
        // 64-bit register.
        c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(pause(pass - 1)));
      });
    }
    Put32(game::kLoadBufferWord, kRecord);
    Put32(game::kMachineCount, 1);
  }
  // One call; the loop-head recorder stops a loop that would not end.
  GuestResult Run(u32 replay) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // Argument 0 chooses the direction: 0 records the pad words, 1 plays the record back.
    SetArgs(ctx, {replay});
    return CallGuest(ctx, kLoop, Returns::kWord);
  }
  size_t Count(u32 a) const { return stand_ins.Calls(a).size(); }
  std::vector<u64> Args(u32 a, int n) const {
    std::vector<u64> out;
    for (const RecordedCall& c : stand_ins.Calls(a)) out.push_back(c.Arg(n));
    return out;
  }
};

// Pairs the global call order with the return addresses, which are kept per callee. The counter in
// seen steps through each callee's own list, so repeated calls get their own site: in a full pass
// the first 0x00281C38 pairs with 0x0010848C and the second with 0x00108BC4.
std::vector<std::pair<u32, u32>> CallsWithRa(const StandIns& s) {
  std::vector<std::pair<u32, u32>> out;
  std::map<u32, size_t> seen;
  for (u32 a : s.Order()) out.push_back({a, s.Calls(a)[seen[a]++].Ra()});
  return out;
}

// One full pass runs, then a second one stops at its pause check. The test makes the guest call
// itself instead of using Run, because it needs the recorded loop heads afterwards.
TEST(MissionLoop, AnOrdinaryPassCallsFromTheSitesTheGameLayerKnows) {
  LoopRun run;
  Put32(game::kStageData, 0x01C50000);  // stage data
  // This pointer comes back as the argument of the kKick call checked below.
  Put32(game::kChainHead, 0x01C60000);  // terrain chain
  run.pad = [](u32) { return std::pair<u16, u16>{0x1234, 0x00FF}; };
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  const GuestResult r = CallGuest(ctx, kLoop, Returns::kWord);
  const std::vector<std::pair<u32, u32>> pass = {
      // clang-format off
      {0x0010A8B8, 0x00108458}, {0x0028A7F8, 0x0010846C}, {0x001102F8, 0x00108480}, {0x00281C38, 0x0010848C},
      {0x0012CA78, 0x00108494}, {0x0010E1B0, 0x001084A8}, {0x00277438, 0x001084DC}, {0x00101F10, 0x001084E8},
      {game::kPause, 0x0010883C}};
      // clang-format on
  const std::vector<std::pair<u32, u32>> rest = {
      {kInput, 0x001089DC},     {0x0015A198, 0x00108A00}, {0x0012C388, 0x00108A38}, {0x00124BB8, 0x00108AB4},
      {0x0015A778, 0x00108ABC}, {0x001A7CC0, 0x00108AC4}, {0x00196F38, 0x00108ACC}, {0x00197748, 0x00108AD4},
      {0x0012B5D0, 0x00108ADC}, {0x001A1A88, 0x00108AEC}, {0x00187A40, 0x00108AF4}, {0x0014F260, 0x00108AFC},
      {0x0012B600, 0x00108B04}, {0x0015B198, 0x00108B14}, {0x001A82A0, 0x00108B28}, {0x00115078, 0x00108B6C},
      {0x00199AF8, 0x00108BA8}, {0x00281C38, 0x00108BC4}, {0x001AE008, 0x00108BCC}};
  // The expected order is two calls before the loop, the full pass as pass plus rest, then pass
  // alone, since the ending pass goes no further than its pause check. The closing 0x00281C38 is
  // the path wait of the ending, told from the one inside a pass by its return address 0x00108908.
  std::vector<std::pair<u32, u32>> want = {{0x00111D70, 0x001083A4}, {0x0011D838, 0x00108440}};
  want.insert(want.end(), pass.begin(), pass.end());
  want.insert(want.end(), rest.begin(), rest.end());
  want.insert(want.end(), pass.begin(), pass.end());
  want.push_back({0x00281C38, 0x00108908});
  EXPECT_EQ(CallsWithRa(run.stand_ins), want);
  // The outer head 0x00108444 appears twice, once for each pass begun. The three heads between
  // belong to the full pass, and the last two are the channel waits of the ending, each visited
  // once here because neither channel has to be waited for.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00108444, 0x00108948, 0x00108AC4, 0x00108BE0, 0x00108444, 0x001088B8,
                                             0x001088E0}));
  const RecordedCall& fill = run.stand_ins.Calls(game::kScreenFill)[0];
  EXPECT_EQ((std::vector<u64>{fill.Arg(0), fill.Arg(1), fill.Arg(2), fill.Arg(3)}), (std::vector<u64>{0, 0, 0, 0x80}));
  EXPECT_EQ(run.stand_ins.Calls(0x0011D838)[0].Arg(0), 0x003C3160u);
  EXPECT_EQ(run.stand_ins.Calls(game::kMatrixCopy)[0].Arg(0), 0x002B5D80u);
  EXPECT_EQ(run.stand_ins.Calls(game::kMatrixCopy)[0].Arg(1), 0x002B5C00u);
  EXPECT_EQ(run.stand_ins.Calls(game::kKick)[0].Arg(0), 0x01C60000u);
  EXPECT_EQ(run.stand_ins.Calls(game::kPause)[0].Arg(0), kFrame);
  EXPECT_EQ(run.stand_ins.Calls(game::kPause)[0].Arg(1), kFrame + 16);
  EXPECT_EQ(run.Args(kInput, 0), (std::vector<u64>{0}));
  EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{0x1234}));
  EXPECT_EQ(run.Args(0x0012C388, 0), (std::vector<u64>{0x002C2B00}));
  EXPECT_EQ(run.Args(game::kRenderMissionScene, 0), (std::vector<u64>{1}));
  // The second pause check sees this pass's word and the complement of the first's.
  EXPECT_EQ(run.pause_words, (std::vector<std::pair<u32, u32>>{{0x1234, 0}, {0x1234, ~0x1234u}}));
  // Four words in a row keep the held words for the next pass: port 0's word and its complement,
  // then port 1's word and its complement. The names of the last two suggest something else, but
  // 0x00FF and ~0x00FF are what the loop leaves there.
  EXPECT_EQ(Get32(game::kFrameLoopButtons), 0x1234u);
  EXPECT_EQ(Get32(game::kNotHeld0), ~0x1234u);
  EXPECT_EQ(Get32(game::kPadDown), 0x00FFu);
  EXPECT_EQ(Get32(game::kPadPrevious), ~0x00FFu);
  EXPECT_EQ(Get16(kRecord), 0x1234u);
  // One updated pass adds 4 to the count. When recording, the loop also stores that length as the
  // saved size and returns it; the ending pass adds nothing.
  EXPECT_EQ(Get32(game::kRecordCount), 4u);
  EXPECT_EQ(Get32(game::kSavedSize), 4u);
  EXPECT_EQ(r.Word(), 4);
  // The two counters agree here but differ in meaning: this one counts updated passes, the next
  // one counts passes that were drawn, so a frozen pass moves only the second.
  EXPECT_EQ(Get32(game::kFrameCounter), 1u);
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 1u);
  EXPECT_EQ(Get8(game::kFreshInputByte), 1);
  EXPECT_TRUE(run.stand_ins.Calls(game::kMusicStart).empty()) << "mode 0 starts no music track";
}

TEST(MissionLoop, APauseResultOfTwoCutsThePassShort) {
  LoopRun run;
  run.passes = 2;
  // Pass 0 is cut short, pass 1 runs in full and pass 2 ends the loop.
  run.pause = [](u32 n) { return n == 0 ? 2 : n >= 2 ? 3 : 0; };
  run.pad = [](u32 n) { return std::pair<u16, u16>{static_cast<u16>(0x10 + n), 0}; };
  run.Run(0);
  // The swap stands at the top of a pass, so the cut and the ending pass reach it too; input,
  // sound and drawing follow the pause check and happen only in pass 1.
  EXPECT_EQ(run.Count(game::kSwap), 3u);
  EXPECT_EQ(run.Count(kInput), 1u);
  EXPECT_EQ(run.Count(game::kSoundTick), 1u);
  EXPECT_EQ(run.Count(game::kRenderMissionScene), 1u);
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 1u);
  EXPECT_EQ(Get32(game::kFrameCounter), 1u);
  // The cut pass still ends: its complement is what the next pause check sees.
  EXPECT_EQ(run.pause_words[1], (std::pair<u32, u32>{0x11, ~0x10u}));
  EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{0x11}));
}

TEST(MissionLoop, AFrozenPassDrawsWithoutUpdatingAndTheNextPassThaws) {
  LoopRun run;
  run.passes = 2;
  std::vector<u32> freeze_at_swap;
  run.stand_ins.Add(game::kSwap, [&](Context&) {
    // The word is noted before it is set, so the list shows what the loop left behind: 0 at the
    // start, and 0 again at the second swap because the loop cleared the 1 written during the
    // first.
    freeze_at_swap.push_back(Get32(game::kFreeze));
    if (freeze_at_swap.size() == 1) Put32(game::kFreeze, 1);  // the frame-rate layer's in-between picture
  });
  run.Run(0);
  EXPECT_EQ(freeze_at_swap, (std::vector<u32>{0, 0, 0}));
  // The scene is drawn in both passes, with argument 0 for the frozen one and 1 for the updated
  // one. Sound also goes on in both, while input and script run once.
  EXPECT_EQ(run.Args(game::kRenderMissionScene, 0), (std::vector<u64>{0, 1}));
  EXPECT_EQ(run.Count(kInput), 1u);
  EXPECT_EQ(run.Count(0x00124BB8), 1u);
  EXPECT_EQ(run.Count(0x001A1A88), 1u);
  EXPECT_EQ(run.Count(game::kScriptFrame), 1u);
  EXPECT_EQ(run.Count(game::kSoundTick), 2u);
  EXPECT_EQ(Get32(game::kFrameCounter), 1u);
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 2u);
  EXPECT_EQ(Get32(game::kRecordCount), 4u) << "only the updated pass is recorded";
}

TEST(MissionLoop, AReplayDrivesTheMachinesFromTheRecordUntilItRunsOut) {
  LoopRun run;
  run.passes = 4;
  Put32(game::kRecordCount, 8);  // two updates recorded
  // Four words are written though the count covers only two, so reading past the end would show up
  // as 0x102 or 0x103 in the words given to kInput.
  for (u32 n = 0; n < 4; ++n) Put32(kRecord + 4 * n, 0x00000100 + n);
  // The live pad holds a word that is not in the record; it must never reach a machine during the
  // replay.
  run.pad = [](u32) { return std::pair<u16, u16>{0x4000, 0}; };
  Put8(game::kReplayByte, 1);
  const GuestResult r = run.Run(1);
  EXPECT_EQ(r.Word(), 1);
  // Passes 1 and 2 replay words 0 and 1; in pass 3 the record has run out, fade 5 starts and
  // the record no longer advances (the pad word then is 0, the fade clears it).
  EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{0x100, 0x101, 0, 0}));
  // In a replay the count is what is left to play, not a position: it goes 8, 4, 0 over the first
  // two passes and then stays at 0.
  EXPECT_EQ(static_cast<i32>(Get32(game::kRecordCount)), 0);
  EXPECT_EQ(Get8(game::kFadeState), 5);
  EXPECT_EQ(Get32(game::kSavedSize), 0u) << "a replay keeps the saved length";
  EXPECT_EQ(Get16(kRecord), 0x100) << "a replay writes nothing into the record";
}

TEST(MissionLoop, EndingFadesAndTheSceneFlagClearThePadWordsBeforeRecording) {
  // Fades 3 to 5 and a set scene flag clear the words. 0x83 shares its low bits with 3 but must
  // not clear them, which shows that the whole byte is compared.
  for (const auto& [fade, scene] : std::vector<std::pair<u8, u8>>{{3, 0}, {4, 0}, {5, 0}, {0, 1}, {0x83, 0}}) {
    SCOPED_TRACE(testing::Message() << "fade " << int(fade) << ", scene " << int(scene));
    LoopRun run;
    Put32(game::kRecordCount, 0);  // guest memory is fresh per test, not per case
    Put8(game::kFadeState, fade);
    Put8(game::kInputBlock, scene);
    run.pad = [](u32) { return std::pair<u16, u16>{0x0808, 0}; };
    run.Run(0);
    const bool cleared = (fade >= 3 && fade <= 5) || scene != 0;
    EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{cleared ? 0u : 0x0808u}));
    EXPECT_EQ(Get16(kRecord), cleared ? 0 : 0x0808);
    EXPECT_EQ(Get32(game::kRecordCount), 4u) << "the first pass still advances: the advance flag starts at 1";
  }
}

TEST(MissionLoop, RecordingStopsAdvancingAtTheLimit) {
  LoopRun run;
  run.passes = 3;
  // The count starts one step below the limit while the write position starts at the record's
  // beginning, so no large buffer is needed. Pass 0 writes 0x21 at +0 and advances both. Pass 1
  // writes 0x22 at +4 and finds the limit reached, so pass 2 writes 0x23 over it.
  Put32(game::kRecordCount, 0xC8000 - 4);
  run.pad = [](u32 n) { return std::pair<u16, u16>{static_cast<u16>(0x21 + n), 0}; };
  run.Run(0);
  EXPECT_EQ(Get32(game::kRecordCount), 0xC8000u);
  EXPECT_EQ(Get16(kRecord), 0x21);
  EXPECT_EQ(Get16(kRecord + 4), 0x23) << "the position stays where the limit left it and is written over";
  EXPECT_EQ(Get16(kRecord + 8), 0);
}

TEST(MissionLoop, ModeTwoTakesTheSecondMachinesWordFromTheReplayStream) {
  LoopRun run;
  run.passes = 1;
  Put8(game::kGameMode, 2);
  Put32(game::kMachineCount, 2);
  Put32(game::kCurrentPlayer, 1);
  Put32(game::kMissionNumber, 75);  // (75 mod 70) & 15 = 5
  // The music table has four-byte entries, so index 5 lies 20 bytes in.
  Put32(0x003B8C00 + 4 * 5, 0x00000909);
  Put32(game::kCombined, 0x00F0);
  // This result replaces port 1 as the second machine's input: 0x0777 is held on that port, yet
  // 0x2222 is what the machine and the record get.
  run.stand_ins.Add(game::kPilotStep, StandIns::Returns(0x00002222));
  run.pad = [](u32) { return std::pair<u16, u16>{0x0041, 0x0777}; };
  run.Run(0);
  EXPECT_EQ(run.Args(game::kMusicStart, 0), (std::vector<u64>{0x909}));
  EXPECT_EQ(run.stand_ins.Calls(game::kMusicStart)[0].Ra(), 0x00108434u);
  EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{0x0041, 0x2222}));
  EXPECT_EQ(run.stand_ins.Calls(game::kPilotStep)[0].Ra(), 0x00108964u);
  // The viewed player picks the block: player 0 has 0x002C2B00, player 1 the one 384 bytes further
  // on.
  EXPECT_EQ(run.Args(0x0012C388, 0), (std::vector<u64>{0x002C2B00 + 384}));
  EXPECT_EQ(run.stand_ins.Calls(0x0012C388)[0].Ra(), 0x00108A24u);
  EXPECT_EQ(Get16(kRecord), 0x0041);
  EXPECT_EQ(Get16(kRecord + 2), 0x2222);
  // In mode 2 the combined word is port 0's alone; port 1 or the replay stream would have added
  // bits. The seeded 0x00F0 is gone from the complement as well: the full pass made it ~0x00F0,
  // then the ending pass combined again and made it ~0x0041.
  EXPECT_EQ(Get32(game::kCombined), 0x0041u);
  EXPECT_EQ(Get32(game::kPrevCombinedNot), ~0x0041u)
      << "the ending pass combines the words again before its pause check";
}

TEST(MissionLoop, TheHudFollowsTheModeFadeAndReplayView) {
  // The last two fields are the expected numbers of calls of the ordinary HUD and the replay HUD.
  // With one full pass per case each is 0 or 1.
  struct Case {
    u8 mode;
    u16 fade_value;
    u8 hud_off, replay_byte;
    u32 view;
    u8 end;
    u32 hud, replay_hud;
  };
  // In mode 0 the HUD needs a fade value below 200, read as signed, so 0xFFFF counts as -1 and
  // still draws. Mode 2 ignores the fade value. The replay HUD needs mode 2, the replay byte and
  // view 2 together, and a set end flag drops the HUD.
  const std::vector<Case> cases = {
      {0, 199, 0, 0, 0, 0, 1, 0}, {0, 200, 0, 0, 0, 0, 0, 0}, {0, 0xFFFF, 0, 0, 0, 0, 1, 0},
      {0, 0, 1, 1, 2, 0, 0, 0},   {2, 500, 0, 0, 0, 0, 1, 0}, {2, 0, 1, 1, 2, 0, 0, 1},
      {2, 0, 1, 0, 2, 0, 0, 0},   {2, 0, 1, 1, 1, 0, 0, 0},   {2, 0, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(k.mode) << ", fade value " << k.fade_value << ", HUD off "
                                    << int(k.hud_off) << ", replay " << int(k.replay_byte) << ", view " << k.view
                                    << ", end " << int(k.end));
    LoopRun run;
    Put8(game::kGameMode, k.mode);
    Put16(game::kFadeValue, k.fade_value);
    Put8(game::kHudHide, k.hud_off);
    Put8(game::kReplayByte, k.replay_byte);
    Put32(game::kViewMode, k.view);
    Put8(game::kLeaveFlag, k.end);
    run.Run(0);
    EXPECT_EQ(run.Count(game::kMission), k.hud);
    EXPECT_EQ(run.Count(game::kReplay), k.replay_hud);
    EXPECT_EQ(run.Count(0x00199AF8), 1u);
  }
}

// The link path: status bits per pass, the received packet, the exchange and the ending.
TEST(MissionLoop, LinkPassesSendReceiveAndUpdateOnlyWithAPacket) {
  LoopRun run;
  Put8(game::kGameMode, 1);
  Put32(game::kMachineCount, 2);
  Put32(game::kMissionNumber, 3);
  Put32(0x003B8C00 + 12, 0x55);
  // Bit 0x04 lets a pass send and bit 0x08 says a packet has come, so the three passes send, send
  // and receive, then only receive. There is no fourth entry: the loop must leave before another
  // exchange.
  std::vector<u32> status = {0x04, 0x0C, 0x08};
  u32 link_pass = 0;
  run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(3));
  run.stand_ins.Add(game::kLinkExchangeStep, [&](Context& c) {
    c.gpr[lifted::kV0] = status[link_pass];
    ++link_pass;
    if (link_pass == 3) Put8(game::kLeaveFlag, 1);  // the mission has ended before the fourth pass
  });
  // The received words of the two machines. The second lies 36 bytes into the 72-byte block at
  // 0x0042B148 that the loop clears.
  run.stand_ins.Add(game::kPull, [](Context&) {
    Put16(game::kPairRecords, 0x1111);
    Put16(0x0042B16C, 0x2220);
  });
  run.stand_ins.Add(game::kSide, StandIns::Returns(1));
  // The pause check never ends this run, so the leave flag alone must stop the loop.
  run.pause = [](u32) { return 0; };
  run.pad = [](u32 n) { return std::pair<u16, u16>{static_cast<u16>(0xA0 + n), 0}; };
  // Marks the link as lost, which is what makes the ending shut it down.
  Put8(0x002B690B, 1);
  const GuestResult r = run.Run(0);
  EXPECT_EQ(run.stand_ins.Calls(game::kMusicStart)[0].Ra(), 0x001083F8u);
  EXPECT_EQ(run.Args(game::kMusicStart, 0), (std::vector<u64>{0x55}));
  EXPECT_EQ(run.Args(game::kPush280510, 0), (std::vector<u64>{0x0042B120, 0x0042B120}));
  EXPECT_EQ(Get16(game::kOutgoing), 0xA1) << "this console's port 0 buttons of the sending pass";
  EXPECT_EQ(run.Count(game::kPull), 2u);
  const RecordedCall& clear = run.stand_ins.Calls(game::kFill)[0];
  EXPECT_EQ((std::vector<u64>{clear.Arg(0), clear.Arg(1), clear.Arg(2)}), (std::vector<u64>{0x0042B148, 0, 72}));
  // Pass 1 sends only: no pause check, no update; passes 2 and 3 check from 0x1086b4 and update.
  EXPECT_EQ(run.Count(game::kPause), 2u);
  for (const RecordedCall& c : run.stand_ins.Calls(game::kPause)) EXPECT_EQ(c.Ra(), 0x001086B4u);
  EXPECT_EQ(run.Args(game::kRenderMissionScene, 0), (std::vector<u64>{0, 1, 1}));
  EXPECT_EQ(run.Args(kInput, 1), (std::vector<u64>{0x1111, 0x2220, 0x1111, 0x2220}));
  for (const RecordedCall& c : run.stand_ins.Calls(kInput)) EXPECT_EQ(c.Ra(), 0x00108740u);
  EXPECT_EQ(run.Args(0x0012C388, 0), (std::vector<u64>{0x002C2B00 + 384, 0x002C2B00 + 384}));
  EXPECT_EQ(Get32(game::kCurrentPlayer), 1u);
  // In mode 1 the combined word joins both machines' received words: 0x1111 | 0x2220 = 0x3331.
  EXPECT_EQ(Get32(game::kCombined), 0x3331u);
  EXPECT_EQ(Get8(game::kFreshInputByte), 1);
  EXPECT_EQ(Get32(game::kFrameCounter), 2u);
  // The ending at the top of the fourth pass winds the link down and, the link lost, shuts it.
  const auto& order = run.stand_ins.Order();
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(std::vector<u32>(order.end() - 4, order.end()),
            (std::vector<u32>{0x00281C38, 0x00280468, 0x0027FAB8, 0x0027F968}));
  EXPECT_EQ(run.stand_ins.Calls(game::kShutDown)[0].Ra(), 0x00108598u);
  EXPECT_EQ(run.Count(game::kSwap), 4u);
  EXPECT_EQ(r.Word(), 8);
  EXPECT_EQ(Get32(game::kSavedSize), 8u);
}

TEST(MissionLoop, ALostOrTimedOutLinkStartsFadeFive) {
  struct Case {
    i32 state;
    u32 status;
    u8 fade_before, fade_after;
  };
  for (const Case& k :
       std::vector<Case>{{-1, 0, 0, 5}, {-1, 0, 4, 4}, {3, 0x10, 0, 5}, {3, 0x10, 3, 3}, {2, 0x10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "state " << k.state << ", status 0x" << std::hex << k.status);
    LoopRun run;
    Put8(game::kGameMode, 1);
    Put8(game::kLeaveFlag, 0);  // guest memory is fresh per test, not per case
    Put8(0x002B690B, 0);
    Put8(game::kFadeState, k.fade_before);
    run.stand_ins.Add(game::kModuleUpdate, StandIns::Returns(static_cast<u64>(static_cast<i64>(k.state))));
    run.stand_ins.Add(game::kLinkExchangeStep, [&](Context& c) {
      c.gpr[lifted::kV0] = k.status;
    });
    // The drawing raises the leave flag, so the loop leaves at the top of the next pass and each
    // case runs one drawn pass.
    run.stand_ins.Add(game::kRenderMissionScene, [](Context&) { Put8(game::kLeaveFlag, 1); });
    run.Run(0);
    EXPECT_EQ(Get8(game::kFadeState), k.fade_after);
    // The lost mark depends on the link alone: a negative state, or state 3 with status bit 0x10.
    // An ending fade that is already running, 3 or 4 here, keeps its value but does not prevent
    // the mark or the shutdown.
    EXPECT_EQ(Get8(0x002B690B), k.state < 0 || (k.state == 3 && (k.status & 0x10) != 0) ? 1 : 0);
    EXPECT_EQ(run.Count(game::kShutDown), Get8(0x002B690B) == 1 ? 1u : 0u);
  }
}

TEST(MissionLoop, TheEndingWaitsForBothChannelsAtTheirHeads) {
  LoopRun run;
  // With 0 the very first pause check gives 3, so the ending's waits are reached without any
  // update.
  run.passes = 0;
  ScriptedRegister d1(0x10009000);
  // A wait goes on while bit 0x100 is set: 0x145 and 0x100 keep it polling and 0x045 lets it go.
  // The second channel needs two reads, which makes five in all before the closing path wait.
  d1.Reads({0x145, 0x100, 0x045});
  ScriptedRegister d2(0x1000A000);
  d2.Reads({0x101, 0x001});
  run.stand_ins.Add(game::kSync, [](Context& c) {
    if (static_cast<u32>(c.gpr[lifted::kRa]) == 0x00108908) { EXPECT_EQ(DeviceLog().size(), 5u); }
  });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, kLoop, Returns::kWord);
  EXPECT_EQ(heads.Count(0x001088B8), 3u);
  EXPECT_EQ(heads.Count(0x001088E0), 2u);
  EXPECT_EQ(DescribeDeviceLog().find("W "), std::string::npos) << "the waits only read";
}

// With the game's own pause check: Start pressed in one pass records the request, the next pass
// opens the pause menu and is cut short, and the menu's ending makes the following check end the
// loop.
TEST(MissionLoop, WithItsPauseCheckStartOpensTheMenuOnePassLater) {
  LoopRun run(true);
  Put8(game::kHudHide, 0);
  // Pass 0 is idle, pass 1 brings the new Start press, pass 2 opens the menu and is cut short, and
  // pass 3 sees the leave flag and ends. That gives four swaps and two updates.
  run.pad = [](u32 n) { return std::pair<u16, u16>{static_cast<u16>(n >= 1 ? 0x0008 : 0), 0}; };
  std::vector<u8> hud_at_menu;
  run.stand_ins.Add(game::kPauseMenu, [&](Context&) {
    hud_at_menu.push_back(Get8(game::kHudHide));
    Put8(game::kLeaveFlag, 1);  // the menu's ending choice ends the mission
  });
  run.Run(0);
  EXPECT_EQ(run.Count(game::kSwap), 4u);
  EXPECT_EQ(run.Count(game::kPauseMenu), 1u);
  const auto& order = run.stand_ins.Order();
  const auto menu = std::find(order.begin(), order.end(), 0x001030A0u);
  ASSERT_NE(menu, order.end());
  EXPECT_EQ(*(menu - 1), 0x00281C38u) << "the menu follows the path wait";
  EXPECT_EQ(*(menu + 1), 0x0010A8B8u) << "and the cut-short pass goes straight to the next swap";
  EXPECT_EQ(hud_at_menu, (std::vector<u8>{1})) << "the HUD is off while the menu runs";
  EXPECT_EQ(Get8(game::kHudHide), 0) << "and back on after it";
  EXPECT_EQ(Get8(game::kReticleBlock), 0);
  EXPECT_EQ(run.Count(kInput), 2u) << "the menu's pass and the ending pass update nothing";
  EXPECT_EQ(Get32(game::kFrameCounter2B68FC), 2u);
  EXPECT_EQ(run.Count(game::kMission), 1u) << "the request's pass already draws no HUD";
}

}  // namespace
