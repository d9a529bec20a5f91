// Tests of the card operation state routine F_0025DBA0 (generated/guest/lifted_017/0025c200.cpp):
// the status dispatch through a fixture jump table, message mode, the closing and its result, the
// running phase (slot floats, card step, port change, confirm checks, cancel, window actions,
// settled test), with recording stand-ins for the card routines, the float easing (doing the
// routine's work), the sound and the window close; and the budget sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;

constexpr u32 kW = 0x01000000;
// Pad bits as the routine tests them. The port change uses the low bits 0x20 and 0x80 of the same
// word.
constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000;

// Window records are 384 bytes each. The 28 used here end at kW + 15600, inside the 16000 bytes
// that the fixture fills.
u32 Window(u32 n) { return kW + 4848 + 384 * n; }

// The stand-ins; the status, card step result and window step result are set per test.
struct Fixture {
  // Lays a quiet running phase: no window on show, port 0 usable, port 1 absent, 30 frames run and
  // the slot floats at their targets. Tests then overwrite only the bytes they are about.
  Fixture() {
    // The functions capture this, so a test can change the three results after construction, but
    // the object must not be copied or moved. Results are sign-extended to the full register.
    s.Add(game::kCardPoll, [this](Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(status)); });
    s.Add(game::kRequestCheck);
    // Does the two writes later code depend on: the message number at +3543 and the shown byte of
    // its window. Without them, a message shown in a call would not be stepped in that same call.
    s.Add(game::kBuild, [](Context& c) {
      const u32 n = static_cast<u32>(c.gpr[kA0]);
      Put8(kW + 3543, static_cast<u8>(n));
      Put8(Window(n) + 90, 2);
    });
    s.Add(game::kPanelRun);
    s.Add(game::kPanelWork,
          [this](Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(window_step)); });
    s.Add(game::kCancel);
    // The easing as the routine does it: the target when within the step, else one step toward it.
    s.Add(game::kMoveToward, [](Context& c) {
      // Here the registers are indexed by their real numbers, f12 for the target and f13 for the
      // step. In a recorded call the same two are fpr[0] and fpr[1].
      const u32 a = static_cast<u32>(c.gpr[kA0]);
      const float v = GetF32(a), t = Float(c.fpr[12]), d = Float(c.fpr[13]);
      // With a step of 8, 100 goes to 108 on the way to 128, and 124 lands on 128 exactly instead
      // of passing it.
      const float n = std::fabs(t - v) <= d ? t : v < t ? v + d : v - d;
      PutF32(a, n);
      c.fpr[0] = Bits(n);
    });
    s.Add(game::kCardStep, [this](Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(card_step)); });
    s.Add(game::kSound);
    s.Add(game::kCloseWindows);
    // The fill must come first, since the records below lie inside it. An untouched byte reads
    // 0x3C, and the tests use that to show a byte was not written.
    Poison(kW, 16000, 0x3C);
    Put32(game::kWorkWord, kW);
    for (u32 n = 0; n < 28; ++n) PutRecord(Window(n), {U8(64, 1), U8(65, 0), U8(69, 0), U8(90, 0)});
    PutRecord(kW, {U8(0, 9), U8(3, 0), U8(16, 0), U8(17, 0), U8(19, 0), U8(20, 0), U8(21, 0), U32(24, 30), U8(48, 1),
                   U8(50, 1), U8(51, 0xFF), U8(102, 0), U8(106, 0), U8(134, 0), U8(138, 0), U8(3540, 0), U8(3541, 0),
                   U8(3542, 0), U8(3543, 0), F32(3552, 128.0f), F32(3556, 0.0f)});
    // Entry n serves status n - 4, so the six entries cover -4 to 1. Status 0 goes straight past
    // the messages, and status 1 enters the message 20 branch one instruction in.
    PutJumpTable(game::kStatusTable, {game::kMessage20, game::kMessage26, game::kMessage27, game::kMessage19,
                                      game::kAfterMessage, game::kMessage20 + 4});
    Put32(game::kMenuPadWord, 0);
  }
  StandIns s;
  // The defaults change nothing: status 5 lies outside the table and shows no message, and -1 from
  // a step lets the routine go on.
  i32 status = 5, card_step = -1, window_step = -1;
};

// One frame of the state. The result is the next state, and 9 means that the card operation stays.
u32 RunCard(u32 pad = 0) {
  Put32(game::kMenuPadWord, pad);
  return Call(game::kCardEntry, {kW, 24}, Returns::kWord).v0;
}

// Argument n of each recorded call to one routine, cut to 32 bits, in call order.
std::vector<u32> Args(const StandIns& s, u32 address, int n = 0) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(static_cast<u32>(call.Arg(n)));
  return out;
}

class CardOperation : public testing::Test {
 protected:
  Rows rows_{game::kCardEntry};
};

// Statuses just outside the table, 2 and -5, must show nothing, as must 0.
TEST_F(CardOperation, MessageModeShowsTheMessageOfTheStatusThroughTheTable) {
  struct Case {
    i32 status;
    std::vector<u32> messages;
  };
  const std::vector<Case> cases = {{-4, {20}}, {-3, {26}}, {-2, {27}}, {-1, {19}}, {0, {}}, {1, {20}},
                                   {2, {}},    {-5, {}}};
  for (const Case& k : cases) {
    Fixture f;
    f.status = k.status;
    // A nonzero byte +21 selects message mode.
    Put8(kW + 21, 0x80);
    EXPECT_EQ(RunCard(), 9u);
    EXPECT_EQ(Args(f.s, game::kCardPoll), std::vector<u32>{1}) << "a0 = 1 in message mode";
    EXPECT_EQ(f.s.Calls(game::kCardPoll)[0].Ra(), game::kCardEntry + 16);
    EXPECT_EQ(Args(f.s, game::kBuild), k.messages) << k.status;
    if (!k.messages.empty()) {
      EXPECT_EQ(f.s.Calls(game::kBuild)[0].Ra(), game::kAfterMessage);
      // The window just shown is stepped in the same call.
      EXPECT_EQ(Args(f.s, game::kPanelRun), std::vector<u32>{Window(k.messages[0])});
    } else {
      EXPECT_TRUE(f.s.Calls(game::kPanelRun).empty());
    }
  }
}

// A shown byte of 2 is a first choice, and an answer of 2 lowers it to 1. Once the window has
// left, that value decides between returning to message mode and starting the closing counter.
TEST_F(CardOperation, MessageModeWindowsAreRemovedOnceTheyHaveLeft) {
  struct Case {
    // The window's bytes +64, +65, +69 and +90. It has left when state is 2 and rest is 3.
    u8 state, rest, answer, shown;
    u8 shown_after, exit_after, counter_after, message_after;
    bool ends_request;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 2, 2, 1, 0x80, 0, 5, false},   // answered 2: marked, still on show
      {2, 0, 0, 1, 1, 0x80, 0, 5, false},   // leaving, not yet at rest
      {2, 3, 0, 1, 0, 1, 0, 0, false},      // left after a second choice: W+21 = 1 again
      {2, 3, 0, 2, 0, 0x80, 1, 0, true},    // left after a first choice: the counter starts
      {2, 3, 2, 2, 0, 1, 0, 0, false},      // answered 2 on the frame it has left
      {2, 3, 0, 7, 0, 0x80, 0, 5, false},   // another shown value: hidden
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f;
    Put8(kW + 21, 0x80);
    Put8(kW + 3543, 5);
    PutRecord(Window(5), {U8(90, k.shown)});
    PutRecord(Window(9), {U8(90, 2)});
    // The bytes are set while the window is being stepped, so the routine must read them after the
    // step. In the fifth case the answer lowers shown from 2 to 1 first, so the departure then
    // counts as a second choice.
    f.s.Add(game::kPanelRun, [k](Context& c) {
      const u32 w = static_cast<u32>(c.gpr[kA0]);
      if (w == Window(5)) PutRecord(w, {U8(64, k.state), U8(65, k.rest), U8(69, k.answer)});
    });
    EXPECT_EQ(RunCard(), 9u);
    EXPECT_EQ(Get8(Window(5) + 90), k.shown_after);
    EXPECT_EQ(Get8(kW + 21), k.exit_after);
    EXPECT_EQ(Get8(kW + 3), k.counter_after);
    EXPECT_EQ(Get8(kW + 3543), k.message_after);
    EXPECT_EQ(f.s.Calls(game::kCancel).size(), k.ends_request ? 1u : 0u);
    EXPECT_EQ(Args(f.s, game::kPanelRun), (std::vector<u32>{Window(5), Window(9)})) << "the other windows are visited";
    EXPECT_TRUE(f.s.Calls(game::kBuild).empty()) << "no status message while a window is on show";
  }
}

// The request byte decides the end: 1 sets byte +4, 0 waits, and a negative value such as 0x80
// asks for a new check. The counter goes up meanwhile and stops at 255.
TEST_F(CardOperation, MessageModeCountingWaitsOnTheCardRequestByte) {
  struct Case {
    u8 counter, request;
    u8 counter_after, end_after;
    bool new_request;
  };
  const std::vector<Case> cases = {{1, 1, 2, 1, false}, {7, 0, 8, 0x3C, false}, {255, 0x80, 255, 0x3C, true}};
  for (const Case& k : cases) {
    Fixture f;
    PutRecord(kW, {U8(21, 1), U8(3, k.counter), U8(48, k.request), U8(4, 0x3C)});
    // Both buttons are held to show that input has no effect while the counter runs.
    EXPECT_EQ(RunCard(kConfirm | kCancel), 9u);
    EXPECT_EQ(Get8(kW + 3), k.counter_after);
    EXPECT_EQ(Get8(kW + 4), k.end_after);
    ASSERT_EQ(f.s.Calls(game::kRequestCheck).size(), k.new_request ? 1u : 0u);
    if (k.new_request) {
      EXPECT_EQ(f.s.Calls(game::kRequestCheck)[0].Ra(), game::kCardEntry + 0x90);
    }
    EXPECT_EQ(f.s.Order().size(), k.new_request ? 2u : 1u) << "only the status check (and the request)";
  }
}

TEST_F(CardOperation, TheClosingEndsOnceTheFloatsHaveClosedAndPicksTheNextState) {
  // From 128.0 the floats need 16 calls; the closing needs W+3 at 16 and W+48 positive.
  {
  Fixture f;
  // The slower float sets the pace: 128 / 8 = 16 calls. The other one closes from 60 in eight and
  // then stays at 0.
  PutRecord(kW, {U8(3, 1), U8(16, 1), U8(17, 3), F32(3552, 128.0f), F32(3556, 60.0f)});
  // The counter starts at 1, so it reaches 16 on the same call that brings the first float to 0.
  // That call is the first to answer anything but 9.
  for (u32 n = 1; n <= 16; ++n) {
    const u32 v0 = RunCard();
    EXPECT_EQ(v0, n == 16 ? 4u : 9u) << n;
  }
  EXPECT_EQ(Get8(kW + 3), 17u);
  EXPECT_EQ(GetF32(kW + 3552), 0.0f);
  // Two floats are eased in each of the 16 calls.
  EXPECT_EQ(Args(f.s, game::kMoveToward).size(), 32u);
  EXPECT_EQ(f.s.Calls(game::kMoveToward)[0].Ra(), 0x0025DD58u + 16);
  EXPECT_EQ(f.s.Calls(game::kMoveToward)[1].Arg(0), kW + 3556);
  EXPECT_EQ(Float(f.s.Calls(game::kMoveToward)[0].fpr[0]), 0.0f);
  EXPECT_EQ(Float(f.s.Calls(game::kMoveToward)[0].fpr[1]), 8.0f);
  }

  // An accepted operation picks the next state from its code: 1 and 2 give 3, 3 and 4 give 4,
  // others give 1. Without acceptance, a nonzero byte +19 or +20 keeps state 9 and sets byte +4;
  // otherwise the answer is 1.
  struct Case {
    u8 accepted, code, b19, b20, request;
    u32 v0;
    u8 end;
    bool new_request;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0, 0, 0, 1, 1, 0x3C, false}, {1, 1, 0, 0, 1, 3, 0x3C, false}, {1, 2, 0, 0, 1, 3, 0x3C, false},
      {1, 4, 0, 0, 1, 4, 0x3C, false}, {1, 9, 0, 0, 1, 1, 0x3C, false}, {0, 3, 1, 0, 1, 9, 1, false},
      {0, 3, 0, 2, 1, 9, 1, false},    {0, 3, 0, 0, 1, 1, 0x3C, false}, {1, 3, 0, 0, 0, 9, 0x3C, false},
      {1, 3, 0, 0, 0xFF, 9, 0x3C, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture g;
    // The second float starts at 4.0, within one step of 0, so this single call also completes the
    // closing.
    PutRecord(kW, {U8(3, 255), U8(4, 0x3C), U8(16, k.accepted), U8(17, k.code), U8(19, k.b19), U8(20, k.b20),
                   U8(48, k.request), F32(3552, 0.0f), F32(3556, 4.0f)});
    EXPECT_EQ(RunCard(), k.v0) << int(k.accepted) << " " << int(k.code);
    // The counter stays at its limit. Wrapping to 0 would put the routine back into the running
    // phase.
    EXPECT_EQ(Get8(kW + 3), 255u);
    EXPECT_EQ(Get8(kW + 4), k.end);
    EXPECT_EQ(g.s.Calls(game::kRequestCheck).size(), k.new_request ? 1u : 0u);
  }
}

TEST_F(CardOperation, TheRunningPhaseEasesTheSlotsAndRunsTheCardStep) {
  {
    Fixture f;
    PutRecord(kW, {F32(3552, 100.0f), F32(3556, 50.0f)});
    f.card_step = 3;  // any other result returns at once
    // The buttons are pressed but ignored, because a card step result other than -1 or 0 ends the
    // call before input is read.
    EXPECT_EQ(RunCard(kConfirm | 0x20), 9u);
    ASSERT_TRUE(CallsAre(f.s, {game::kCardPoll, game::kMoveToward, game::kMoveToward, game::kCardStep}));
    EXPECT_EQ(Args(f.s, game::kCardPoll), std::vector<u32>{0});
    // A shown slot opens toward 128.0 by 8.0 per frame. A slot byte of 0xFF closes it at the same
    // rate.
    EXPECT_EQ(GetF32(kW + 3552), 108.0f);
    EXPECT_EQ(GetF32(kW + 3556), 42.0f) << "slot 1 is not shown: toward 0.0";
    EXPECT_EQ(f.s.Calls(game::kMoveToward)[1].Ra(), 0x0025DE6Cu + 16);
    EXPECT_EQ(f.s.Calls(game::kCardStep)[0].Ra(), 0x0025DE6Cu + 24);
    EXPECT_EQ(Get8(kW + 3541), 0u) << "no settled test";
  }
  {
    Fixture f;
    // Message 21 holds both floats at 0.0 and skips the easing altogether, so no easing call is
    // recorded.
    PutRecord(kW, {U8(3543, 21), F32(3552, 100.0f), F32(3556, 50.0f)});
    f.card_step = 3;
    RunCard();
    EXPECT_TRUE(CallsAre(f.s, {game::kCardPoll, game::kCardStep}));
    EXPECT_EQ(Get32(kW + 3552), 0u);
    EXPECT_EQ(Get32(kW + 3556), 0u);
  }
}

// The port change comes before the confirm in the same frame, so the checks apply to the new port.
// A refused confirm still plays its sound but shows a message and leaves the counter at 0.
TEST_F(CardOperation, PortChangeConfirmAndTheirChecks) {
  struct Case {
    u32 pad;
    // Any nonzero port changes to 0: port 2 with 0xA0 goes to 0, and holding both direction bits
    // changes it only once.
    u8 port, slot0, slot1, code, b102, b106;
    u8 port_after;
    std::vector<u32> sounds;
    std::vector<u32> messages;
    bool accepted;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x80, 0, 1, 1, 0, 0, 0, 1, {1001}, {}, false},
      {0x20 | kConfirm, 0, 0, 1, 0, 0, 0, 1, {1001, 1002}, {}, true},      // the confirm checks the new port
      {0xA0, 2, 1, 1, 0, 0, 0, 0, {1001}, {}, false},
      {kConfirm, 0, 0, 1, 0, 0, 0, 0, {1002}, {1}, false},
      {kConfirm, 0, 1, 1, 1, 0, 0, 0, {1002}, {13}, false},
      {kConfirm, 0, 1, 1, 3, 0, 1, 0, {1002}, {}, true},
      {kConfirm, 0, 1, 1, 2, 0, 1, 0, {1002}, {17}, false},
      {kConfirm, 0, 1, 1, 4, 0, 1, 0, {1002}, {23}, false},
      {kConfirm, 0, 1, 1, 4, 1, 1, 0, {1002}, {}, true},
      {kConfirm, 0, 1, 1, 7, 0, 0, 0, {1002}, {}, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f;
    // The save bytes of a port lie 32 bytes apart, and they are laid for the port selected after
    // the change. Code 4 is refused with message 23 when byte +102 is 0 and accepted when it is 1.
    PutRecord(kW, {U8(3542, k.port), U8(50, k.slot0), U8(51, k.slot1), U8(17, k.code),
                   U8(102 + 32 * k.port_after, k.b102), U8(106 + 32 * k.port_after, k.b106), U8(16, 0)});
    EXPECT_EQ(RunCard(k.pad), 9u);
    EXPECT_EQ(Get8(kW + 3542), k.port_after);
    EXPECT_EQ(Args(f.s, game::kSound), k.sounds);
    EXPECT_EQ(Args(f.s, game::kBuild), k.messages);
    EXPECT_EQ(Get8(kW + 16), k.accepted ? 1u : 0u);
    EXPECT_EQ(Get8(kW + 3), k.accepted ? 1u : 0u);
    ASSERT_EQ(f.s.Calls(game::kCloseWindows).size(), k.accepted ? 1u : 0u);
    if (k.accepted) {
      // Checks the second argument only, which is the same for each accepted code.
      EXPECT_EQ(Args(f.s, game::kCloseWindows, 1), std::vector<u32>{11});
      EXPECT_EQ(f.s.Calls(game::kCloseWindows)[0].Ra(), 0x0025E248u + 16);
    }
  }
}

// Cancel works from 16 running frames on. The lock byte stops confirm and port change but not
// cancel, so the third case plays only the cancel sound.
TEST_F(CardOperation, CancelAndTheInputLock) {
  struct Case {
    // Compared as unsigned: 0x80000000 is far above 16 and not negative.
    u32 running;
    u8 lock;
    u32 pad;
    bool cancelled;
  };
  const std::vector<Case> cases = {{15, 0, kCancel, false},
                                   {16, 0, kCancel, true},
                                   {0x80000000, 1, kCancel | kConfirm | 0x80, true},
                                   {3, 1, kCancel | kConfirm, false}};
  for (const Case& k : cases) {
    Fixture f;
    // The odd value 0x44 at +16 shows that a cancel leaves the accepted byte alone.
    PutRecord(kW, {U32(24, k.running), U8(3541, k.lock), U8(16, 0x44)});
    EXPECT_EQ(RunCard(k.pad), 9u);
    if (k.cancelled) {
      EXPECT_EQ(Args(f.s, game::kSound), std::vector<u32>{1003});
      EXPECT_EQ(f.s.Calls(game::kCancel).size(), 1u);
      EXPECT_EQ(Get8(kW + 3), 1u);
      EXPECT_EQ(Get8(kW + 16), 0x44u);
      EXPECT_EQ(f.s.Calls(game::kCloseWindows).size(), 1u);
    } else {
      EXPECT_TRUE(f.s.Calls(game::kSound).empty());
      EXPECT_EQ(Get8(kW + 3), 0u);
    }
    EXPECT_EQ(Get8(kW + 3542), 0u) << "no port change while locked";
  }
}

// Settled needs a positive request byte and a float of exactly 128.0 for each slot whose byte is
// not negative. A slot at 0xFF is ignored, so two absent slots settle even at 3.0.
TEST_F(CardOperation, TheSettledTestLocksUntilTheRequestByteAndTheShownSlotsAreReady) {
  struct Case {
    u8 request, slot0, slot1;
    float f0, f1;
    bool settled;
  };
  const std::vector<Case> cases = {{1, 1, 0xFF, 128, 0, true},     {0, 1, 0xFF, 128, 0, false},
                                   {1, 1, 0, 128, 127.99f, false}, {1, 0xFF, 0xFF, 3, 3, true},
                                   {0x80, 0xFF, 0xFF, 3, 3, false}, {1, 0, 2, 128, 128, true}};
  for (const Case& k : cases) {
    Fixture f;
    f.s.Add(game::kMoveToward);  // the floats stay as set
    PutRecord(kW, {U8(48, k.request), U8(50, k.slot0), U8(51, k.slot1), F32(3552, k.f0), F32(3556, k.f1),
                   U8(3540, 0), U8(3541, 1)});
    EXPECT_EQ(RunCard(), 9u);
    EXPECT_EQ(Get8(kW + 3541), k.settled ? 0u : 1u);
    EXPECT_EQ(Get8(kW + 3540), k.settled ? 1u : 0u);
  }
}

// A card step of 0 leads to the window on show. Its number, the slot byte and byte +20 decide
// whether it is hidden, counts as an acceptance or leaves through the cancel path.
TEST_F(CardOperation, TheWindowActionPassAfterACardStepOfZero) {
  struct Case {
    u8 message, slot, request20;
    i32 window_step;
    u8 shown_after, message_after, counter_after, accepted_after;
    bool ends_request;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {15, 0xFF, 0, -1, 2, 0, 1, 1, false},  // message 15, slot -1: accepted
      {15, 0, 0, -1, 0, 0, 0, 0, false},     // slot 0: hidden
      {21, 1, 2, -1, 2, 0, 1, 0, true},      // message 21 with W+20 = 2: leave through F_00265570
      {21, 1, 1, -1, 0, 0, 0, 0, false},
      {8, 1, 0, -1, 0, 0, 0, 0, false},
      {15, 1, 0, 0, 2, 15, 0, 0, false},     // the card window step ends the call
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f;
    f.card_step = 0;
    f.window_step = k.window_step;
    PutRecord(kW, {U8(3543, k.message), U8(50, k.slot), U8(3542, 0), U8(20, k.request20), U8(16, 0), U8(3541, 1)});
    // On show, in state 2 and with rest 1, so the window is ready for its action in this very
    // call.
    PutRecord(Window(k.message), {U8(90, 2), U8(64, 2), U8(65, 1)});
    EXPECT_EQ(RunCard(), 9u);
    EXPECT_EQ(Get8(Window(k.message) + 90), k.shown_after) << int(k.message);
    EXPECT_EQ(Get8(kW + 3543), k.message_after);
    EXPECT_EQ(Get8(kW + 3), k.counter_after);
    EXPECT_EQ(Get8(kW + 16), k.accepted_after);
    ASSERT_EQ(f.s.Calls(game::kCancel).size(), k.ends_request ? 1u : 0u);
    if (k.ends_request) {
      EXPECT_EQ(f.s.Calls(game::kCancel)[0].Ra(), 0x0025E244u);
    }
    // Hidden windows are not stepped, so the one on show gives the only call.
    EXPECT_EQ(Args(f.s, game::kPanelWork), std::vector<u32>{Window(k.message)});
    // The settled test runs only after a pass that did not leave; with message 21 on show the
    // slot floats were held at 0.0 in this call, so it locks.
    const bool settled_run = k.counter_after == 0 && k.window_step == -1 && k.message != 21;
    EXPECT_EQ(Get8(kW + 3541), settled_run ? 0u : 1u) << int(k.message) << " " << int(k.slot);
  }
}

// One call's outcome: v0, the record and the calls.
std::string RunOnce(Context& ctx, u8 exit, u8 counter, i32 status, i32 card_step, u32 pad) {
  // Built anew for each run. The fixture refills the record, so no run sees what an earlier one
  // wrote.
  Fixture f;
  f.status = status;
  f.card_step = card_step;
  PutRecord(kW, {U8(21, exit), U8(3, counter), U8(16, 1), U8(17, 2)});
  Put32(game::kMenuPadWord, pad);
  SetArgs(ctx, {kW, 24});
  const GuestResult r = CallGuest(ctx, game::kCardEntry, Returns::kWord);
  std::string out = std::to_string(r.Word());
  // The record goes into the text byte by byte, so a single changed byte makes two outcomes
  // differ.
  for (u8 b : GetBytes(kW, 16000)) out += " " + std::to_string(b);
  for (u32 a : f.s.Order()) out += " " + std::to_string(a);
  return out;
}

// The cases take the main paths once: a table message, the message-mode counter, the closing, the
// confirm, both kinds of card step result and the cancel.
TEST_F(CardOperation, EveryInstructionIsOneBudgetUnit) {
  struct Case {
    u8 exit, counter;
    i32 status, card_step;
    u32 pad;
  };
  const std::vector<Case> cases = {{1, 0, -4, -1, 0}, {1, 0, 1, -1, 0}, {1, 3, 0, -1, 0},    {0, 20, 0, -1, 0},
                                   {0, 0, 0, -1, kConfirm}, {0, 0, 0, 0, 0}, {0, 0, 0, 7, 0}, {0, 0, 0, -1, kCancel}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.exit) + " " + std::to_string(k.counter) + " " + std::to_string(k.status));
    // Only the context differs between runs of a case. The inputs are captured by value, so equal
    // runs must give equal text.
    const auto units =
        BudgetSweep([k](Context& ctx) { return RunOnce(ctx, k.exit, k.counter, k.status, k.card_step, k.pad); },
                    game::kCardEntry, game::kCardMessageDraw);
    // A sweep that measured nothing must not pass.
    EXPECT_FALSE(units.empty());
  }
}

}  // namespace
