// Tests of the IOP module echo check of the game's start-up slice (generated/guest/lifted_000/
// 00100008.cpp): the start of the game's own IOP modules, the three waits with their frame
// kinds and limits, the 128-byte probe and its comparison through the guest's own strcmp, and
// the failure path with its message frames. The module routines of the pad and sound-driver
// layer are stood in for by a small model of the module channel; the comparison runs for real.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr char kProbeText[] = "ECHO-PROBE-TEXT!";      // 16 characters and the zero: 17 bytes
constexpr char kAnswerText[] = "ANSWER-PLACEHOLDER";   // 18 characters and the zero: 19 bytes

// The module side as the waits see it: how many polls until each condition holds, and what the
// modules send back.
struct Modules {
  int ready_after = 0;      // F_00280158 answers 0 this many times, then 1 (-1: never)
  i32 ready_failure = 0;    // when not 0: F_00280158's answer instead of 1
  int state3_after = 0;     // F_0027FC90 answers 2 this many times before 3 (-1: never)
  int answer_after = 0;     // wait-3 polls before all 128 bytes are in (-1: never)
  int outgoing_left = 0;    // wait-3 polls with the answer in but bytes still to send
  i32 update_failure = 0;   // F_0027FC90's answer in wait 3 when not 0
  std::vector<u8> reply;    // the 128 bytes that come back (empty: the probe as sent)
};

struct EchoRun {
  GuestTable table;
  StandIns stand_ins;
  Modules m;
  std::vector<u8> sent;
  int ready_polls = 0, updates = 0, wait3_polls = 0;
  bool in_wait3 = false;

  explicit EchoRun(Modules modules) : m(std::move(modules)) {
    UseGameFunctions();  // the guest's own strcmp and memset run
    PutString(0x004331F0, kProbeText);
    PutString(0x00433208, kAnswerText);
    for (u32 a :
         {game::kStartModules, game::kStateBlock, game::kHoldOn, game::kMessageReset, game::kSwap, game::kPreset,
          game::kSync, game::kSetPixelTest, game::kScreenFill, game::kLoadingPicture, game::kBlank, game::kMusicStep,
          game::kHoldOff, game::kShutDown, game::kMessageOpen, game::kMessageDraw}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(game::kWaitModulesReady, [this](Context& c) {
      const bool ready = m.ready_after >= 0 && ready_polls++ >= m.ready_after;
      c.gpr[lifted::kV0] = ready ? Arg32(static_cast<u32>(m.ready_failure != 0 ? m.ready_failure : 1)) : 0;
    });
    stand_ins.Add(game::kModuleUpdate, [this](Context& c) {
      if (in_wait3) {
        c.gpr[lifted::kV0] = m.update_failure != 0 ? Arg32(static_cast<u32>(m.update_failure)) : 3;
        return;
      }
      const bool up = m.state3_after >= 0 && updates++ >= m.state3_after;
      c.gpr[lifted::kV0] = up ? 3 : 2;
    });
    stand_ins.Add(game::kLinkQueue, [this](Context& c) {
      sent = GetBytes(static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]));
      in_wait3 = true;
      c.gpr[lifted::kV0] = 1;
    });
    stand_ins.Add(game::kLinkCount, [this](Context& c) {
      const bool in = m.answer_after >= 0 && wait3_polls > m.answer_after;
      c.gpr[lifted::kV0] = in ? 128 : 40;
    });
    stand_ins.Add(game::kLinkFill, [this](Context& c) {
      const int left = m.answer_after + m.outgoing_left - wait3_polls + 1;
      c.gpr[lifted::kV0] = left > 0 ? 16 : 0;
    });
    stand_ins.Add(game::kIncomingTake, [this](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), m.reply.empty() ? sent : m.reply);
      c.gpr[lifted::kV0] = 1;
    });
    // Each wait-3 pass begins with its frame boundary.
    stand_ins.Add(game::kSwap, [this](Context&) {
      if (in_wait3) ++wait3_polls;
    });
  }
  // The routine's result and its loop heads.
  GuestResult Run(std::vector<u32>& heads) {
    Context ctx = NewGuestContext();
    LoopHeads loop_heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kEcho, Returns::kWord);
    // The heads of the check itself (the guest memset charges its own).
    heads.clear();
    for (u32 h : loop_heads.Heads()) {
      if (h >= game::kEcho && h < game::kEcho + 1304) heads.push_back(h);
    }
    return r;
  }
  size_t Count(u32 a) const { return stand_ins.Calls(a).size(); }
};

size_t CountOf(const std::vector<u32>& v, u32 x) { return static_cast<size_t>(std::count(v.begin(), v.end(), x)); }

TEST(EchoCheck, AllAtOnceRunsTwoFillsAndTwoFrameBoundariesAndReturnsZero) {
  EchoRun run({});
  std::vector<u32> heads;
  const GuestResult r = run.Run(heads);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_EQ(run.stand_ins.Order(),
            (std::vector<u32>{game::kStartModules, game::kStateBlock, game::kHoldOn, game::kMessageReset,
                              game::kWaitModulesReady, game::kScreenFill, game::kSwap, game::kModuleUpdate,
                              game::kLinkQueue, game::kScreenFill, game::kSwap, game::kModuleUpdate, game::kLinkCount,
                              game::kLinkFill, game::kIncomingTake, game::kBlank}));
  EXPECT_EQ(heads, (std::vector<u32>{0x101124, 0x101268, 0x101320}));
  const RecordedCall& block = run.stand_ins.Calls(game::kStateBlock)[0];
  EXPECT_EQ((std::vector<u64>{block.Arg(0), block.Arg(1), block.Arg(2), block.Arg(3), block.Arg(4)}),
            (std::vector<u64>{2, 36, 60, 0, 1}));
  // The probe: the game's 17 bytes and 111 zeros, from the frame's probe buffer at sp + 16.
  std::vector<u8> probe(128, 0);
  std::copy(std::begin(kProbeText), std::end(kProbeText), probe.begin());
  EXPECT_EQ(run.sent, probe);
  const RecordedCall& append = run.stand_ins.Calls(game::kLinkQueue)[0];
  EXPECT_EQ(append.Arg(0), append.Sp() + 16);
  EXPECT_EQ(append.Arg(1), 128u);
  EXPECT_EQ(run.stand_ins.Calls(game::kIncomingTake)[0].Arg(0), append.Sp() + 144);
  EXPECT_EQ(append.Sp(), kTestSp - 368);
  EXPECT_EQ(run.Count(game::kLoadingPicture), 0u) << "no loading screen";
}

TEST(EchoCheck, TheComparisonStopsAtTheProbesZero) {
  struct Case {
    const char* what;
    std::vector<u8> reply;
    u32 v0;
  };
  std::vector<u8> same(128, 0);
  std::copy(std::begin(kProbeText), std::end(kProbeText), same.begin());
  std::vector<u8> trailing = same;
  for (size_t i = 17; i < 128; ++i) trailing[i] = static_cast<u8>(i);
  std::vector<u8> different = same;
  different[3] ^= 0x20;
  std::vector<u8> longer = same;
  longer[16] = 'X';
  const Case cases[] = {{"the same text, other bytes after its zero", trailing, 0},
                        {"one letter differs", different, 1},
                        {"the zero moved", longer, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Modules m;
    m.reply = k.reply;
    EchoRun run(m);
      std::vector<u32> heads;
    EXPECT_EQ(run.Run(heads).v0, k.v0);
    EXPECT_EQ(run.Count(game::kShutDown), k.v0);
  }
}

TEST(EchoCheck, EachWaitDrawsItsFramesAndFailsAfterTwelveHundred) {
  struct Case {
    const char* what;
    Modules m;
    u32 head;
    size_t frames;           // frames drawn by the failing wait (loading screens)
    size_t boundaries;       // F_0010A8B8 calls before the message frames
  };
  Modules never_ready;
  never_ready.ready_after = -1;
  Modules never_up;
  never_up.state3_after = -1;
  Modules never_answers;
  never_answers.answer_after = -1;
  Modules ready_late;
  ready_late.ready_after = 5;
  Modules failing_ready;
  failing_ready.ready_after = 3;
  failing_ready.ready_failure = -4;
  Modules failing_update;
  failing_update.update_failure = -2;
  const Case cases[] = {
      {"never ready", never_ready, 0x101124, 1200, 1201},
      {"never state 3", never_up, 0x101268, 1200, 1201},
      {"never answers", never_answers, 0x101320, 1200, 1202},
      {"ready after five polls", ready_late, 0, 5, 7},
      {"a negative readiness answer", failing_ready, 0x101124, 3, 4},
      {"a negative update in wait 3", failing_update, 0x101320, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EchoRun run(k.m);
      std::vector<u32> heads;
    const GuestResult r = run.Run(heads);
    const bool fails = k.head != 0;
    EXPECT_EQ(r.v0, fails ? 1u : 0u);
    EXPECT_EQ(run.Count(game::kLoadingPicture), k.frames);
    for (const RecordedCall& call : run.stand_ins.Calls(game::kLoadingPicture)) EXPECT_EQ(call.Arg(0), 1u);
    if (fails) {
      EXPECT_EQ(CountOf(heads, k.head), k.frames + 1);
      EXPECT_EQ(run.Count(game::kSwap), k.boundaries + 251);
      EXPECT_EQ(CountOf(heads, 0x101450), 251u);
      EXPECT_EQ(run.Count(game::kMessageDraw), 251u);
      ASSERT_TRUE(CallsInclude(run.stand_ins,
                               {game::kMusicStep, game::kHoldOff, game::kShutDown, game::kMessageOpen, game::kBlank}));
      EXPECT_EQ(run.stand_ins.Calls(game::kMessageOpen)[0].Arg(0), 2u);
      EXPECT_EQ(run.stand_ins.Order().back(), game::kBlank);
    } else {
      EXPECT_EQ(run.Count(game::kSwap), k.boundaries);
      EXPECT_EQ(run.Count(game::kShutDown), 0u);
    }
  }
}

TEST(EchoCheck, TheAnswerIsReadOnlyOnceNothingIsLeftToSend) {
  Modules m;
  m.answer_after = 0;
  m.outgoing_left = 3;
  EchoRun run(m);
  std::vector<u32> heads;
  EXPECT_EQ(run.Run(heads).v0, 0u);
  EXPECT_EQ(CountOf(heads, 0x101320), 4u);
  EXPECT_EQ(run.Count(game::kLoadingPicture), 3u) << "three wait-3 frames while bytes were left to send";
  EXPECT_EQ(run.Count(game::kIncomingTake), 1u);
}

TEST(EchoCheck, EachCallOfAFrameReturnsToItsOwnPlaceWhateverTheWaitFinds) {
  // A frame's calls, from the first call of `start` after the first call of `after`, with the
  // return addresses each must give: the frames count their calls from their loop heads.
  struct Case {
    const char* what;
    Modules m;
    u32 after, start;
    std::vector<u32> ras;
  };
  Modules wait1;
  wait1.ready_after = 1;
  Modules not_in;
  not_in.answer_after = 1;
  Modules left_to_send;
  left_to_send.outgoing_left = 1;
  Modules failing;
  failing.ready_failure = -4;
  // clang-format off
  const Case cases[] = {
      {"a wait-1 frame", wait1, game::kMessageReset, game::kWaitModulesReady,
       {0x10112C, 0x101134, 0x10113C, 0x101144, 0x10114C, 0x101154, 0x10115C, 0x101164, 0x10116C, 0x101174, 0x10117C}},
      {"a wait-3 frame before the answer is in", not_in, game::kLinkQueue, game::kSwap,
       {0x101328, 0x101330, 0x101338, 0x101348, 0x101350, 0x101358, 0x101360, 0x101368, 0x101370}},
      {"a wait-3 frame with bytes still to send", left_to_send, game::kLinkQueue, game::kSwap,
       {0x101328, 0x101330, 0x101338, 0x101340, 0x101348, 0x101350, 0x101358, 0x101360, 0x101368, 0x101370}},
      {"a message frame", failing, game::kMessageOpen, game::kSwap,
       {0x101458, 0x101460, 0x101468, 0x101470, 0x101478, 0x101480, 0x101488, 0x101490, 0x101498, 0x1014A0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();  // fresh guest memory for each run
    EchoRun run(k.m);
    std::vector<u32> heads;
    run.Run(heads);
    const auto& order = run.stand_ins.Order();
    const std::vector<u32> ras = ReturnAddresses(run.stand_ins);
    const auto after = std::find(order.begin(), order.end(), k.after);
    ASSERT_NE(after, order.end());
    const auto from = std::find(after, order.end(), k.start);
    ASSERT_GE(order.end() - from, static_cast<long>(k.ras.size()));
    const auto at = ras.begin() + (from - order.begin());
    EXPECT_EQ(std::vector<u32>(at, at + static_cast<long>(k.ras.size())), k.ras);
  }
}

TEST(EchoCheck, TheFrameKindsCallTheirRoutinesInOrder) {
  // One frame of each wait, then the failure's first message frame.
  Modules m;
  m.ready_after = 1;
  m.state3_after = 1;
  m.answer_after = 1;
  m.reply = std::vector<u8>(128, 'x');
  EchoRun run(m);
  std::vector<u32> heads;
  EXPECT_EQ(run.Run(heads).v0, 1u);
  const auto& order = run.stand_ins.Order();
  auto after = [&](size_t from, size_t n) {
    return std::vector<u32>(order.begin() + static_cast<long>(from), order.begin() + static_cast<long>(from + n));
  };
  const size_t first_ready =
      static_cast<size_t>(std::find(order.begin(), order.end(), game::kWaitModulesReady) - order.begin());
  EXPECT_EQ(after(first_ready, 12),
            (std::vector<u32>{game::kWaitModulesReady, game::kSwap, game::kPreset, game::kSync, game::kSetPixelTest,
                              game::kSetPixelTest, game::kSync, game::kScreenFill, game::kSync, game::kLoadingPicture,
                              game::kSync, game::kWaitModulesReady}));
  const size_t first_update =
      static_cast<size_t>(std::find(order.begin(), order.end(), game::kModuleUpdate) - order.begin());
  EXPECT_EQ(after(first_update - 1, 9),
            (std::vector<u32>{game::kSwap, game::kModuleUpdate, game::kPreset, game::kSync, game::kScreenFill,
                              game::kSync, game::kLoadingPicture, game::kSync, game::kSwap}));
  const size_t append = static_cast<size_t>(std::find(order.begin(), order.end(), game::kLinkQueue) - order.begin());
  EXPECT_EQ(after(append, 11), (std::vector<u32>{game::kLinkQueue, game::kScreenFill, game::kSwap, game::kModuleUpdate,
                                                 game::kLinkCount, game::kScreenFill, game::kSync, game::kPreset,
                                                 game::kSync, game::kLoadingPicture, game::kSync}));
  const size_t message = static_cast<size_t>(std::find(order.begin(), order.end(), game::kMessageOpen) - order.begin());
  EXPECT_EQ(after(message + 1, 10),
            (std::vector<u32>{game::kSwap, game::kPreset, game::kSync, game::kSetPixelTest, game::kSetPixelTest,
                              game::kSync, game::kScreenFill, game::kSync, game::kMessageDraw, game::kSync}));
  // The pixel tests: contexts 1 and 2 in the ninth argument, the test values in the others.
  const RecordedCall& test1 = run.stand_ins.Calls(game::kSetPixelTest)[0];
  const RecordedCall& test2 = run.stand_ins.Calls(game::kSetPixelTest)[1];
  std::vector<u64> args;
  for (int n = 0; n < 8; ++n) args.push_back(test1.Arg(n));
  EXPECT_EQ(args, (std::vector<u64>{0, 0, 255, 0, 0, 0, 1, 1}));
  EXPECT_EQ(test1.Word(0), 1u);
  EXPECT_EQ(test2.Word(0), 2u);
  const RecordedCall& fill = run.stand_ins.Calls(game::kScreenFill)[0];
  EXPECT_EQ((std::vector<u64>{fill.Arg(0), fill.Arg(1), fill.Arg(2), fill.Arg(3)}), (std::vector<u64>{0, 0, 0, 128}));
}

}  // namespace
