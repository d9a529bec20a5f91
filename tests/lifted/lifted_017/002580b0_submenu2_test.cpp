// Hub submenu 2's engine: the work-area set-up, the state driver run frame by frame over a
// scripted handler table (the routines it calls each frame, the record's phase fields, the loop
// charges of its two internal jumps), its saturating and wrapping counters, and the draw step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBase = 0x00800000, kR = kBase + 64;
// The handler routines of states 1 and 2 (stand-ins at free addresses).
constexpr u32 kPrepare1 = 0x00700000, kStep1 = 0x00700010, kFrame1 = 0x00700020, kReady1 = 0x00700030,
              kDraw1a = 0x00700040, kDraw1b = 0x00700050, kStep2 = 0x00700110, kFrame2 = 0x00700120,
              kReady2 = 0x00700130;

void PutHandlers() {
  // An entry is six words, 24 bytes, so state n starts at 24 * n. The order is prepare, step,
  // frame, ready, draw for pass 0, draw for other passes; 0 means no routine. The count table has
  // one word per state: state 1 has two steps, state 2 none.
  const u32 e1 = game::kHandlerTable + 24, e2 = game::kHandlerTable + 48;
  const std::vector<u32> state1 = {kPrepare1, kStep1, kFrame1, kReady1, kDraw1a, kDraw1b};
  const std::vector<u32> state2 = {0, kStep2, kFrame2, kReady2, 0, 0};
  for (u32 k = 0; k < 6; ++k) {
    Put32(e1 + 4 * k, state1[k]);
    Put32(e2 + 4 * k, state2[k]);
  }
  Put32(game::kCounts + 4, 2);
  Put32(game::kCounts + 8, 0);
}

TEST(HubSubmenu2, SetUpClearsTheWorkBlockAndWritesTheInitialRecord) {
  Rows rows({game::kHubSubmenu2SetUp});
  StandIns s;
  // Filling with 0xEE instead of zero separates the bytes set-up stores itself from those it
  // leaves to the clear.
  s.Add(game::kZeroFill, [](lifted::Context&) { Poison(kR, 40, 0xEE); });  // the clear, seen by the stores after it
  s.Strict({game::kHubSubmenu2SetUp});
  Put32(game::kWorkAreaWord440B8C, kBase);
  Call(game::kHubSubmenu2SetUp);
  ASSERT_EQ(s.Calls(game::kZeroFill).size(), 1u);
  EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(0), kR);
  EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(1), 0xC2B4Cu);
  EXPECT_EQ(s.Calls(game::kZeroFill)[0].Ra(), game::kHubSubmenu2SetUp + 16);
  EXPECT_EQ(Get32(game::kEntryHeaderWord), kBase);
  EXPECT_EQ(Get32(0x00441628), kBase + 0x30AD70);
  EXPECT_EQ(Get32(game::kWorkAreaWord), kR);
  // Besides the state bytes, +0 = 0 and +1 = 1, this fixes the halfwords +32 = 0 and +34 = 1, from
  // which the list builder derives top index 0.
  const std::vector<u8> expected = {0, 1, 0xEE, 0xEE, 0xEE, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                    0, 0, 0, 0, 0, 0xEE, 1, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                    0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 1, 0};
  EXPECT_EQ(GetBytes(kR, 36), expected);
}

TEST(HubSubmenu2, DriverRunsTheStateProtocolFrameByFrame) {
  Rows rows({game::kHubSubmenu2SetUp, game::kHubSubmenu2Driver, game::kHubSubmenu2Draw});
  StandIns s;
  s.Add(game::kZeroFill, [](lifted::Context&) {
    for (u32 k = 0; k < 64; k += 4) Put32(kR + k, 0);
  });
  // Only the low byte of a handler's result counts: 0x101 acts as 1 and sets the wait byte +8, and
  // below, the step's 0x100 acts as 0, so the state is not ready yet.
  s.Add(kPrepare1, StandIns::Script({StandIns::Returns(0x101), StandIns::Returns(0)}));
  s.Add(kStep1, StandIns::Script({StandIns::Returns(0x100), StandIns::Returns(1)}));
  s.Add(kFrame1);
  s.Add(kReady1, StandIns::Script({StandIns::Returns(0x201), StandIns::Returns(2)}));
  s.Add(kDraw1a, StandIns::Returns(0x55));
  s.Add(kDraw1b, StandIns::Returns(0x66));
  s.Add(kStep2, StandIns::Returns(0));
  s.Add(kFrame2);
  s.Add(kReady2);
  // The completed-read word as the poll leaves it, frame by frame.
  std::vector<u32> completed = {0, 2451};
  s.Add(game::kPoll, [&completed](lifted::Context&) {
    Put32(game::kReadDone, completed.front());
    completed.erase(completed.begin());
  });
  s.Strict({game::kHubSubmenu2SetUp, game::kHubSubmenu2Driver, game::kHubSubmenu2Draw});
  Put32(game::kWorkAreaWord440B8C, kBase);
  PutHandlers();
  Put32(game::kSetUpWord, 0);

  struct Frame {
    const char* name;
    std::vector<u32> calls;
    // In order: current state, requested state, ready, prepared, steps done, waiting for a read.
    std::vector<u8> phase;  // bytes +0, +1, +2, +6, +7, +8
    size_t charges;
    i64 draw0;              // the draw step's v0 for pass 0
  };
  // The first step raises the count to 1, which is below 2, so prepared is cleared and the next
  // frame prepares again. The second raises it to 2, so prepared stays set. A request for state 2
  // is only stored at first: +1 changes in the sixth frame and +0 follows in the seventh.
  const Frame frames[] = {
      {"set-up, state 1 entered, prepared (wait)", {game::kZeroFill, kFrame1, kPrepare1}, {1, 1, 0, 1, 0, 1}, 0, 0},
      {"the read is not done: only the poll", {kFrame1, game::kPoll}, {1, 1, 0, 1, 0, 1}, 0, 0},
      {"the read is done: a step, steps remain", {kFrame1, game::kPoll, kStep1}, {1, 1, 0, 0, 1, 1}, 1, 0},
      {"prepare again, no wait now", {kFrame1, kPrepare1}, {1, 1, 0, 1, 1, 0}, 0, 0},
      {"the last step reports ready: ready at once", {kFrame1, kStep1, kReady1}, {1, 1, 1, 1, 2, 0}, 1, 0x55},
      {"ready asks for state 2", {kFrame1, kReady1}, {1, 2, 1, 1, 2, 0}, 0, 0x55},
      {"state 2: no prepare routine", {kFrame2}, {2, 2, 0, 1, 0, 0}, 0, 0},
  };
  u32 frame_count = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.name);
    // The draw step at the end of each pass may add calls of its own, so the driver's calls are
    // counted from here.
    const size_t earlier = s.Order().size();
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kHubSubmenu2Driver, Returns::kWordPair);
    ++frame_count;
    EXPECT_EQ(std::vector<u32>(s.Order().begin() + static_cast<std::ptrdiff_t>(earlier), s.Order().end()), f.calls);
    EXPECT_EQ(Get32(game::kSetUpWord), 1u);
    const std::vector<u8> phase = {Get8(kR + 0), Get8(kR + 1), Get8(kR + 2), Get8(kR + 6), Get8(kR + 7), Get8(kR + 8)};
    EXPECT_EQ(phase, f.phase);
    EXPECT_EQ(Get32(kR + 12), frame_count);
    EXPECT_EQ(r.v0, frame_count);
    EXPECT_EQ(r.v1, kR);
    // Only the two frames that run a step are charged, once each.
    EXPECT_EQ(heads.Count(game::kHubSubmenu2Driver), f.charges);
    EXPECT_EQ(heads.Heads().size(), f.charges);
    for (const RecordedCall* call : {&s.Calls(f.calls.back()).back()}) {
      EXPECT_EQ(call->Sp(), static_cast<u32>(ctx.gpr[lifted::kSp]) - 16);
    }
    // Runs after the driver, so it sees this frame's phase: it draws in the frame in which the
    // state becomes ready, and returns 0 again once state 2 is entered.
    const CallResult d = Call(game::kHubSubmenu2Draw, {0, 1}, Returns::kWord);
    EXPECT_EQ(static_cast<i64>(d.v0), f.draw0);
    EXPECT_EQ(Get32(game::kFieldWord), 1u);
  }
  // The state counters of state 2 after one frame, the ready counter of state 1 before that.
  EXPECT_EQ(Get32(kR + 24), 1u);
  EXPECT_EQ(Get32(kR + 20), 0u);
}

TEST(HubSubmenu2, CountersHoldOrWrapAndTheStepCountWraps) {
  Rows rows({game::kHubSubmenu2Driver});
  StandIns s;
  s.Add(kFrame1);
  s.Add(kReady1, StandIns::Returns(1));
  s.Add(kStep1, StandIns::Returns(0));
  s.Strict({game::kHubSubmenu2Driver});
  PutHandlers();
  // A nonzero word keeps the driver from running set-up, which would overwrite the record laid
  // below.
  Put32(game::kSetUpWord, 1);
  Put32(game::kWorkAreaWord, kR);
  // Ready: the ready and state-frame counters hold, the frame counter wraps.
  PutBytes(kR, {1, 1, 1, 0, 0, 0, 1, 0, 0});
  Put32(kR + 12, 0xFFFFFFFF);
  Put32(kR + 20, 0xFFFFFFFF);
  Put32(kR + 24, 0xFFFFFFFF);
  const CallResult r = Call(game::kHubSubmenu2Driver, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(Get32(kR + 12), 0u);
  EXPECT_EQ(Get32(kR + 20), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kR + 24), 0xFFFFFFFFu);
  // A step at count 255 wraps to 0, which stays below an entry of 300: prepare again.
  Put8(kR + 2, 0);
  Put8(kR + 7, 255);
  Put32(game::kCounts + 4, 300);
  Call(game::kHubSubmenu2Driver, {}, Returns::kWordPair);
  EXPECT_EQ(Get8(kR + 7), 0);
  EXPECT_EQ(Get8(kR + 6), 0);
  // The same with an entry of -1 (signed): 1 is not below it.
  Put8(kR + 6, 1);
  // Read as unsigned, the entry would be 4294967295, 1 would be below it and prepared would be
  // cleared.
  Put32(game::kCounts + 4, 0xFFFFFFFF);
  Call(game::kHubSubmenu2Driver, {}, Returns::kWordPair);
  EXPECT_EQ(Get8(kR + 7), 1);
  EXPECT_EQ(Get8(kR + 6), 1);
}

TEST(HubSubmenu2, DrawStepDrawsOnlyAReadyPreparedState) {
  struct Case {
    const char* name;
    u8 state, ready, prepared;
    u32 pass;
    u32 drawn;  // 0: none
    bool v0_unchanged;
    u32 v0;
  };
  // Ready 7 and prepared 2 show that any nonzero byte counts as set. Pass 0x100 has a zero low
  // byte, so picking the second routine shows that more than that byte is tested.
  const Case cases[] = {
      {"state 0", 0, 1, 1, 0, 0, true, 0},
      {"not ready", 1, 0, 1, 0, 0, false, 0},
      {"not prepared", 1, 1, 0, 1, 0, false, 0},
      {"pass 0", 1, 1, 1, 0, kDraw1a, false, 0x55},
      {"any other pass", 1, 7, 2, 0x100, kDraw1b, false, 0x66},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kHubSubmenu2Draw});
    StandIns s;
    s.Add(kDraw1a, StandIns::Returns(0x55));
    s.Add(kDraw1b, StandIns::Returns(0x66));
    s.Strict({game::kHubSubmenu2Draw});
    PutHandlers();
    Put32(game::kWorkAreaWord, kR);
    PutBytes(kR, {t.state, t.state, t.ready, 0, 0, 0, t.prepared});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {t.pass, 0xFFFFFFFF80000001ull});
    // A marker for the result register: state 0 returns without touching it, while a state that is
    // not ready or not prepared returns 0.
    ctx.gpr[lifted::kV0] = 0x13572468;
    const GuestResult r = CallGuest(ctx, game::kHubSubmenu2Draw);
    EXPECT_EQ(Get32(game::kFieldWord), 0x80000001u) << "stored even when nothing is drawn";
    if (t.v0_unchanged) {
      EXPECT_EQ(r.v0, 0x13572468u);
    } else {
      EXPECT_EQ(r.v0, t.v0);
    }
    ASSERT_EQ(s.Order(), t.drawn ? std::vector<u32>{t.drawn} : std::vector<u32>{});
    if (t.drawn) {
      EXPECT_EQ(s.Calls(t.drawn)[0].Ra(), game::kHubSubmenu2Draw + (t.drawn == kDraw1a ? 16 : 24));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
