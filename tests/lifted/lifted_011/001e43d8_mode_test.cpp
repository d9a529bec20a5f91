// The menu mode set-up 0x1e5170 and the menu frame loop 0x1e5740 at their interface, with
// recording stand-ins for every callee: the set-up's sequence of calls for each start mode on the
// first and on a later set-up, through a fixture table of the first-screen bodies at 0x435420; its
// stores, its frame and its budget sweep; the frame loop frame by frame: the 100 passes after the
// exit condition, the mode-4 passes without frames, the exit work once, the exit flow's 300
// frames and the double-buffer index.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBase = 0x00A00008, kP = 0x00A0A510, kBlock = 0x01C20000;

void StandForSetUp(StandIns& s) {
  for (u32 a : {game::kFill,        game::kItemFlags,   game::kRanking,      game::kBuffers,      game::kMenuBaseView,
                game::kHeapReset,   game::kSoundBank,   game::kSoundData,    game::kFirst,        game::kEverySetUp,
                game::kTables,      game::kStateReset,  game::kNumberTables, game::kDataLoad,     game::kChainSend,
                game::kReadWhole,   game::kUpload,      game::kEntryInit1,   game::kEntryInit2,   game::kPersistent,
                game::kScene,       game::kSceneEnd,    game::kVignette,     game::kEndVignette,  game::kVsync,
                game::kFirstScreen, game::kSubmenuLoop, game::kRunner,       game::kFirstSubmenu, game::kHubInit}) {
    s.Add(a);
  }
  s.Add(game::kWorkTable, StandIns::Returns(kP));
  s.Add(game::kUnlock, StandIns::Returns(0x1234));
  s.Add(game::kChannel, StandIns::Returns(kBlock));
}

void LaySetUp(u32 done) {
  Put8(game::kSkipByte, static_cast<u8>(done));
  Put32(game::kTitleWord, 0);
  Put32(game::kExitKind, 77);
  Put32(game::kExitWord, 0);
  Put32(kBlock, 0x00000101);
  Poison(game::kMenuPackWord, 0x40);
  Poison(game::kRecordWord, 0x14);
  Put32(game::kDataWord, 0x00409F10);
  Put8(game::kSlotByte, 2);
  PutJumpTable(game::kFirstScreens, {0x1e5470, 0x1e54c0, 0x1e553c, 0x1e55b8, 0x1e5624, 0x1e567c});
}

// The calls the set-up makes for mode (as it ends up) on a set-up with the done byte as given,
// from the set-up's steps and bodies.
std::vector<u32> SetUpCalls(i32 mode, bool first) {
  std::vector<u32> v = {game::kFill};
  if (first) v.push_back(game::kItemFlags);
  if (first && mode == 5) v.push_back(game::kItemFlags);
  for (u32 a : {game::kRanking, game::kWorkTable, game::kUnlock, game::kBuffers, game::kMenuBaseView, game::kHeapReset,
                game::kSoundBank, game::kSoundData})
    v.push_back(a);
  if (first) v.push_back(game::kFirst);
  v.push_back(game::kEverySetUp);
  const bool tables = mode == 4 || (first && (mode == 5 || mode == 6));
  if (tables) v.push_back(game::kTables);
  v.push_back(game::kStateReset);
  if (tables) v.push_back(game::kNumberTables);
  for (u32 a : {game::kDataLoad, game::kChannel, game::kChainSend}) v.push_back(a);
  std::vector<u32> body;
  switch (mode) {
    case 4:
      if (first) body.push_back(game::kReadWhole);
      body.insert(body.end(), {game::kUpload, game::kEntryInit1, game::kPersistent});
      break;
    case 5:
      if (first) body.insert(body.end(), {game::kReadWhole, game::kReadWhole});
      body.insert(body.end(), {game::kUpload, game::kUpload, game::kEntryInit2, game::kPersistent});
      break;
    case 6:
    case 7:
      body = {game::kScene, game::kVignette, game::kPersistent, game::kVsync, game::kFirstScreen, game::kSubmenuLoop};
      break;
    case 8:
      body = {game::kVignette, game::kVsync, game::kFirstScreen, game::kSubmenuLoop, game::kEndVignette};
      break;
    case 9:
      body = {game::kScene,       game::kVignette, game::kFirstSubmenu, game::kRunner,
              game::kEndVignette, game::kSceneEnd, game::kReadWhole};
      break;
    default:
      body = {game::kUpload, game::kHubInit, game::kPersistent};
  }
  v.insert(v.end(), body.begin(), body.end());
  return v;
}

RecordList<u32> Order(const StandIns& s) { return s.Order(); }

// The return addresses of the first-screen body's calls for mode: each body's calls stand at its
// own address + 8, + 16, ..., in the order written, the reads of a first set-up included or not.
std::vector<u32> BodyReturns(i32 mode, bool first) {
  const u32 bodies[] = {0x1e5470, 0x1e54c0, 0x1e553c, 0x1e55b8, 0x1e5624, 0x1e567c};
  const u32 b = mode >= 4 && mode <= 9 ? bodies[mode - 4] : 0x1e56f4;
  const u32 calls = mode == 4 ? 4 : mode == 5 ? 6 : mode == 6 || mode == 7 ? 6 : mode == 8 ? 5 : mode == 9 ? 7 : 3;
  const u32 skipped = first ? 0 : mode == 4 ? 1 : mode == 5 ? 2 : 0;  // the picture reads of a later set-up
  std::vector<u32> v;
  for (u32 n = skipped; n < calls; ++n) v.push_back(b + 16 + 8 * n);
  return v;
}

TEST(MenuModeSetUp, EachStartModeMakesItsCallsInOrder) {
  Rows rows({game::kMenuModeSetUp});
  for (bool first : {true, false}) {
    for (i32 mode : {4, 5, 6, 7, 8, 9, 3, 10, -1}) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << (first ? " first" : " later"));
      LaySetUp(first ? 0 : 1);
      StandIns s;
      StandForSetUp(s);
      const CallResult r = Call(game::kMenuModeSetUp, {Arg32(static_cast<u32>(mode)), kBase}, Returns::kWord);
      EXPECT_EQ(r.v0, 1u);
      EXPECT_EQ(Order(s), SetUpCalls(mode, first));
      const std::vector<u32> returns = ReturnAddresses(s), body = BodyReturns(mode, first);
      ASSERT_GE(returns.size(), body.size());
      EXPECT_EQ(std::vector<u32>(returns.end() - static_cast<std::ptrdiff_t>(body.size()), returns.end()), body);
      EXPECT_EQ(Get8(game::kSkipByte), 1u);
      EXPECT_EQ(Get32(game::kMenuState), static_cast<u32>(mode));
      const u32 result = mode == 4 ? 6 : mode == 5 ? 4 : mode == 6 ? 5 : mode == 7 ? 8 : mode == 8 ? 3 : 77;
      EXPECT_EQ(Get32(game::kExitKind), result);
      EXPECT_EQ(Get8(game::kPadMode), mode == 5 || mode == 6 ? 1u : 0u);
      EXPECT_EQ(Get32(game::kExitWord) == 1, mode >= 6 && mode <= 8);
    }
  }
}

TEST(MenuModeSetUp, StoresTheAreaWordsAndTheArguments) {
  Rows rows({game::kMenuModeSetUp});
  LaySetUp(0);
  Put32(game::kExitWord, 0);
  StandIns s;
  StandForSetUp(s);
  Call(game::kMenuModeSetUp, {4, kBase}, Returns::kWord);
  const RecordedCall& fill = s.Calls(game::kFill)[0];
  EXPECT_EQ(std::vector<u64>({fill.Arg(0), fill.Arg(1), fill.Arg(2), fill.Ra()}),
            std::vector<u64>({kBase, 0, 0xC00000, game::kMenuModeSetUp + 16}));
  EXPECT_EQ(s.Calls(game::kWorkTable)[0].Arg(0), kBase);
  EXPECT_EQ(s.Calls(game::kSoundBank)[0].Arg(0), kP);
  EXPECT_EQ(s.Calls(game::kSoundData)[0].Arg(0), 3u);
  EXPECT_EQ(s.Calls(game::kSoundData)[0].Arg(1), kP);
  EXPECT_EQ(Get8(game::kNoticeByte), 0x34u);
  EXPECT_EQ(Get32(0x003F8954), kP);
  EXPECT_EQ(Get32(game::kMainPacketBase), kP + 0x990000);
  EXPECT_EQ(Get32(game::kMainChainBase), kP + 0x980000);
  EXPECT_EQ(Get32(game::kSecondPacketBase), kP + 0xBD1000);
  EXPECT_EQ(Get32(game::kSecondChainBase), kP + 0xBD0000);
  EXPECT_EQ(Get32(game::kHeap0RegionStart), kP);
  EXPECT_EQ(Get32(game::kHeap1RegionStart), kP + 0x200000);
  for (u32 a = 0x00440B88; a <= 0x00440B9C; a += 4) EXPECT_EQ(Get32(a), kP + 0xC00000) << std::hex << a;
  EXPECT_EQ(Get32(0x00440B7C), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kFirstFlags), 0x004135F0u);
  EXPECT_EQ(Get32(game::kSecondFlags), 0x004139F0u);
  EXPECT_EQ(Get32(game::kThirdFlags), 0x00413DF0u);
  EXPECT_EQ(Get16(game::kRecord0Half22), 25u);
  EXPECT_EQ(Get32(game::kEntryWord), 0u);
  EXPECT_EQ(Get32(0x00441554), kBlock);
  EXPECT_EQ(Get32(kBlock), 0x141u);  // TTE set
  EXPECT_EQ(s.Calls(game::kChannel)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kChainSend)[0].Arg(0), kBlock);
  EXPECT_EQ(s.Calls(game::kChainSend)[0].Arg(1), 0x002A67F0u);
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kFlipIndex), 0u);
  // The frame: s0-s3 and ra at their slots of the 0x50-byte frame.
  const u32 frame = kTestSp - 0x50;
  EXPECT_EQ(Get64(frame + 0x00), Canary(lifted::kS0));
  EXPECT_EQ(Get64(frame + 0x30), Canary(lifted::kS3));
  EXPECT_EQ(static_cast<u32>(Get64(frame + 0x40)), kReturnSentinel);
  // The body's calls stand at the body's own sites.
  EXPECT_EQ(s.Calls(game::kReadWhole)[0].Ra(), 0x1e5470u + 16);
  EXPECT_EQ(s.Calls(game::kReadWhole)[0].Arg(0), 3350u);
  EXPECT_EQ(s.Calls(game::kReadWhole)[0].Arg(1), 0x00409F10u);
}

TEST(MenuModeSetUp, ForcedModeSixAndTheNestedBodiesResults) {
  Rows rows({game::kMenuModeSetUp});
  LaySetUp(1);
  Put32(game::kTitleWord, 1);
  StandIns s;
  StandForSetUp(s);
  // The nested loop leaves 0x440fb4 at 0: the result is 3.
  s.Add(game::kSubmenuLoop, [](lifted::Context&) { Put32(game::kReloaded, 0); });
  Call(game::kMenuModeSetUp, {9, kBase}, Returns::kWord);
  EXPECT_EQ(Get32(game::kMenuState), 6u);
  EXPECT_EQ(Get32(game::kExitKind), 3u);
  EXPECT_EQ(Get8(game::kPadMode), 1u);
  EXPECT_EQ(Get32(game::kRecordWord), 0x003B8C80u);
  EXPECT_EQ(Get32(game::kPictureWord), 0x00409F10u);
  EXPECT_EQ(Get32(game::kModeWord), 0u);
  EXPECT_EQ(Get32(game::kNested4), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Order(s), SetUpCalls(6, false));
}

TEST(MenuModeSetUp, SubmenuBodyReadsTheRowIndexSigned) {
  Rows rows({game::kMenuModeSetUp});
  for (i32 index : {0, 3, -1}) {
    SCOPED_TRACE(index);
    LaySetUp(1);
    Put8(game::kSlotByte, static_cast<u8>(index));
    StandIns s;
    StandForSetUp(s);
    Call(game::kMenuModeSetUp, {9, kBase}, Returns::kWord);
    const RecordedCall& sub = s.Calls(game::kRunner)[0];
    EXPECT_EQ(sub.Arg(0), 1u);
    EXPECT_EQ(sub.Arg(1), 0x003B8CB0u);
    EXPECT_EQ(static_cast<u32>(sub.Arg(2)), 0x004142BAu + 48 * index);
  }
}

TEST(MenuModeSetUp, TableWordOutsideTheRoutineIsAJumpWithTheFrameGivenBack) {
  Rows rows({game::kMenuModeSetUp});
  LaySetUp(1);
  Put32(game::kFirstScreens + 4 * 3, 0x00100800);
  StandIns s;
  StandForSetUp(s);
  s.Add(0x00100800, StandIns::Returns(1));
  EXPECT_EQ(Call(game::kMenuModeSetUp, {7, kBase}, Returns::kWord).v0, 1u);  // the jumped-to routine's v0
  ASSERT_EQ(s.Calls(0x00100800).size(), 1u);
  EXPECT_EQ(s.Calls(0x00100800)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(0x00100800)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(Get8(game::kSkipByte), 1u);  // left as the jump found it
}

TEST(MenuModeSetUp, DmaPollChargesItsFurtherPassesAtTheEntry) {
  Rows rows({game::kMenuModeSetUp});
  LaySetUp(1);
  StandIns s;
  StandForSetUp(s);
  // The channel's STR bit reads set three times, then clear.
  ScriptedRegister chcr(0x10009000);
  chcr.Reads({0x100, 0x100, 0x100, 0});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {3, kBase});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kMenuModeSetUp, Returns::kWord);
  EXPECT_EQ(chcr.ReadCount(), 4u);
  // The entry's first unit and the three further passes.
  EXPECT_EQ(heads.Count(game::kMenuModeSetUp), 4u);
}

TEST(MenuModeSetUp, BudgetSweepLeavesWhatOneRunLeaves) {
  Rows rows({game::kMenuModeSetUp});
  for (i32 mode : {4, 9, 3}) {
    SCOPED_TRACE(mode);
    StandIns s;
    StandForSetUp(s);
    const auto units = BudgetSweep(
        [&](lifted::Context& ctx) {
          LaySetUp(0);
          SetArgs(ctx, {static_cast<u64>(mode), kBase});
          const size_t mark = s.Order().size();
          CallGuest(ctx, game::kMenuModeSetUp, Returns::kWord);
          std::string d = std::to_string(Get32(game::kExitKind)) + " " + std::to_string(Get8(game::kSkipByte)) + " " +
                          std::to_string(Get32(0x00440B9C));
          for (size_t i = mark; i < s.Order().size(); ++i) d += " " + std::to_string(s.Order()[i]);
          return d;
        },
        game::kMenuModeSetUp, game::kFrameLoop);
    // The entry's stretch, 192 instructions, then the body's.
    ASSERT_GE(units.size(), 192u);
    EXPECT_EQ(units[0], game::kMenuModeSetUp);
    EXPECT_EQ(units[191], 0x1e5470u - 4);
  }
}

// ---- the frame loop ----

void StandForFrames(StandIns& s) {
  for (u32 a : {game::kPoll,       game::kSoundTick,     game::kFrameStart,  game::kEmpty,      game::kPadRead,
                game::kCamera,     game::kScreenPassA,   game::kUpdatePass,  game::kDrawPass,   game::kScreenPassB,
                game::kClosePass,  game::kTaskPass,      game::kSpecialPass, game::kSync,       game::kDrawOffset,
                game::kFlushCache, game::kFlip,          game::kSecondChain, game::kMainChain,  game::kMenuExitWork,
                game::kSoundStep,  game::kSoundHandOver, game::kExitFlow,    game::kEndVignette}) {
    s.Add(a);
  }
  s.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
}

void LayFrames(u32 mode, u32 exit, u32 result) {
  Put32(game::kMenuState, mode);
  Put32(game::kExitWord, exit);
  Put32(game::kExitKind, result);
  Put32(game::kFlipIndex, 0);
  Put8(game::kSkipByte, 1);
  Put32(game::kMenuPackWord, 0x1234);
  Put32(game::kPackWord, 0x5678);
}

TEST(MenuFrameLoop, ExitWordSetBeforehandRuns101FramesThenTheExitWorkOnce) {
  Rows rows({game::kFrameLoop});
  LayFrames(2, 1, 7);
  StandIns s;
  StandForFrames(s);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kFrameLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 7u);
  EXPECT_EQ(heads.Count(0x1e5780), 101u);
  EXPECT_EQ(s.Calls(game::kPoll).size(), 101u);
  EXPECT_EQ(s.Calls(game::kMainChain).size(), 101u);
  ASSERT_EQ(s.Calls(game::kMenuExitWork).size(), 1u);
  EXPECT_TRUE(s.Calls(game::kExitFlow).empty());
  // One frame's calls in order, then the tail.
  const auto& o = s.Order();
  EXPECT_EQ(std::vector<u32>(o.begin(), o.begin() + 20),
            std::vector<u32>({game::kPoll,        game::kSoundTick,   game::kFrameStart,  game::kEmpty,
                              game::kPadRead,     game::kCamera,      game::kScreenPassA, game::kUpdatePass,
                              game::kDrawPass,    game::kScreenPassB, game::kClosePass,   game::kTaskPass,
                              game::kSpecialPass, game::kSync,        game::kVsync,       game::kDrawOffset,
                              game::kFlushCache,  game::kFlip,        game::kSecondChain, game::kMainChain}));
  EXPECT_EQ(std::vector<u32>(o.end() - 4, o.end()),
            std::vector<u32>({game::kMenuExitWork, game::kSoundStep, game::kSoundHandOver, game::kEndVignette}));
  EXPECT_EQ(Get32(game::kMenuPackWord), 0u);
  EXPECT_EQ(Get32(game::kPackWord), 0u);
  EXPECT_EQ(Get8(game::kSkipByte), 1u);
  // The double buffer alternates; the drawing offset follows the index and the field.
  for (size_t i = 0; i < 4; ++i) {
    const RecordedCall& off = s.Calls(game::kDrawOffset)[i];
    EXPECT_EQ(off.Arg(0), i % 2 == 0 ? 0x003EFAC0u : 0x003EFBB0u);
    EXPECT_EQ(std::vector<u64>({off.Arg(1), off.Arg(2), off.Arg(3)}),
              std::vector<u64>({2048, 2048, i == 0 ? 1u : 0u}));
    EXPECT_EQ(s.Calls(game::kFlip)[i].Arg(0), 0x003EFA60u);
    EXPECT_EQ(s.Calls(game::kFlip)[i].Arg(1), i % 2);
  }
  EXPECT_EQ(Get32(game::kFlipIndex), 1u);  // 101 flips
  EXPECT_EQ(s.Calls(game::kMenuExitWork)[0].Ra(), game::kFrameLoop + 8 + 8 * 20 + 8);
  // Every frame's twenty calls from the same places, then the tail's four.
  const std::vector<u32> returns = ReturnAddresses(s);
  for (size_t i = 0; i + 4 < returns.size(); ++i) {
    ASSERT_EQ(returns[i], game::kFrameLoop + 16 + 8 * (i % 20)) << i;
  }
  const u32 e = game::kFrameLoop;
  EXPECT_EQ(std::vector<u32>(returns.end() - 4, returns.end()), (std::vector<u32>{e + 176, e + 184, e + 192, e + 344}));
}

TEST(MenuFrameLoop, ModeFourPollsTheFile101TimesWithoutFrames) {
  Rows rows({game::kFrameLoop});
  LayFrames(4, 0, 2);
  StandIns s;
  StandForFrames(s);
  const CallResult r = Call(game::kFrameLoop, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 2u);
  EXPECT_EQ(s.Calls(game::kPoll).size(), 101u);
  EXPECT_TRUE(s.Calls(game::kFrameStart).empty());
  EXPECT_EQ(s.Calls(game::kMenuExitWork).size(), 1u);
}

// The exit word set and cleared by the frames: a pass counts only while a stop condition holds.
TEST(MenuFrameLoop, StopPassesCountOnlyWhileTheExitWordHolds) {
  Rows rows({game::kFrameLoop});
  // {pass on which the word is set, pass on which it is cleared, pass on which it is set again}.
  for (auto [on, off, again] : std::vector<std::tuple<int, int, int>>{{1, 1000, 1000}, {5, 40, 70}, {3, 4, 10}}) {
    SCOPED_TRACE(::testing::Message() << on << " " << off << " " << again);
    LayFrames(0, 0, 1);
    StandIns s;
    StandForFrames(s);
    int pass = 0;
    s.Add(game::kPoll, [&](lifted::Context&) {
      ++pass;
      if (pass == on || pass == again) Put32(game::kExitWord, 1);
      if (pass == off) Put32(game::kExitWord, 0);
    });
    // The model: passes until the 101st stop pass.
    int model = 0, stops = 0, exit = 0;
    for (;;) {
      ++model;
      if (model == on || model == again) exit = 1;
      if (model == off) exit = 0;
      if (exit == 0) continue;
      if (++stops == 101) break;
    }
    Call(game::kFrameLoop, {}, Returns::kWord);
    EXPECT_EQ(pass, model);
  }
}

TEST(MenuFrameLoop, ModeSixExitFlowRuns300FramesAndEndsWithResultThree) {
  Rows rows({game::kFrameLoop});
  LayFrames(6, 1, 0);
  StandIns s;
  StandForFrames(s);
  s.Add(game::kExitFlow, StandIns::Returns(1));
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kFrameLoop, Returns::kWord);
  EXPECT_EQ(r.v0, 3u);
  EXPECT_EQ(Get8(game::kSkipByte), 0u);
  ASSERT_EQ(s.Calls(game::kExitFlow).size(), 1u);
  EXPECT_EQ(s.Calls(game::kExitFlow)[0].gpr[lifted::kV0], 0x003F0000u);
  EXPECT_EQ(s.Calls(game::kExitFlow)[0].gpr[lifted::kV1], 0u);
  EXPECT_EQ(heads.Count(0x1e58e8), 300u);
  EXPECT_EQ(heads.Count(0x1e59b4), 1u);
  EXPECT_EQ(s.Calls(game::kMainChain).size(), 401u);
  EXPECT_EQ(s.Calls(game::kPoll).size(), 101u);
  EXPECT_EQ(s.Calls(game::kPadRead).size(), 101u);
  EXPECT_EQ(s.Calls(game::kSoundTick).size(), 101u);
  // An exit-flow frame closes before screen pass B, and the buffer index goes on alternating.
  const auto& o = s.Order();
  const std::vector<u32> last(o.end() - 18, o.end() - 1);
  EXPECT_EQ(last, std::vector<u32>({game::kFrameStart, game::kEmpty, game::kCamera, game::kScreenPassA,
                                    game::kUpdatePass, game::kDrawPass, game::kClosePass, game::kScreenPassB,
                                    game::kTaskPass, game::kSpecialPass, game::kSync, game::kVsync, game::kDrawOffset,
                                    game::kFlushCache, game::kFlip, game::kSecondChain, game::kMainChain}));
  // The exit flow's frame is the game's second copy of the frame: its calls stand after the exit
  // flow's own, then the last vignette's.
  const std::vector<u32> returns = ReturnAddresses(s);
  std::vector<u32> flow;
  for (u32 n = 24; n <= 40; ++n) flow.push_back(game::kFrameLoop + 16 + 8 * n);
  EXPECT_EQ(std::vector<u32>(returns.end() - 18, returns.end() - 1), flow);
  EXPECT_EQ(returns.back(), game::kFrameLoop + 344);
  EXPECT_EQ(s.Calls(game::kExitFlow)[0].Ra(), game::kFrameLoop + 200);
  EXPECT_EQ(s.Calls(game::kFlip)[101].Arg(1), 1u);
  EXPECT_EQ(s.Calls(game::kFlip)[102].Arg(1), 0u);
  EXPECT_EQ(Get32(game::kFlipIndex), 1u);  // 401 flips
}

TEST(MenuFrameLoop, ExitFlowOnlyForModeSixWithOtherResults) {
  Rows rows({game::kFrameLoop});
  // {mode, result, what the exit flow returns, result at the end, exit flow called}.
  for (auto [mode, result, flow, end, called] : std::vector<std::tuple<u32, u32, u32, u32, bool>>{
           {6, 3, 1, 3, false}, {6, 8, 1, 8, false}, {6, 2, 0, 2, true}, {5, 0, 1, 0, false}, {7, 2, 1, 2, false}}) {
    SCOPED_TRACE(::testing::Message() << mode << " " << result);
    LayFrames(mode, 1, result);
    StandIns s;
    StandForFrames(s);
    s.Add(game::kExitFlow, StandIns::Returns(flow));
    const CallResult r = Call(game::kFrameLoop, {}, Returns::kWord);
    EXPECT_EQ(r.v0, end);
    EXPECT_EQ(!s.Calls(game::kExitFlow).empty(), called);
    EXPECT_EQ(s.Calls(game::kMainChain).size(), 101u);
    EXPECT_EQ(Get8(game::kSkipByte), end == 3 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
