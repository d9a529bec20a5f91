// The game's pad layer at its interface: the start-up and port open, the per-frame poll's
// detection and mode state machine over a scripted pad library (stand-ins answering from a small
// controller model), the read-and-decode step, the auto-repeat step against an independent frame
// model of its timing, and the pad queries and request setters. Expected values are the record
// layout's offsets and the numbers of the state table, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/window/dbc.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_program.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Calls translated pad functions on guest memory and checks the bytes they leave behind, the
// values they answer and the library calls they make. A test sets up a record, runs one function
// or a series of polls, then reads the record back. The state that lasts from one poll to the next
// is in the record and in the open masks, so a test can enter the state machine at any phase by
// writing the phase byte. In the full order, start-up clears the records and masks, open sets a
// slot's mask bit, and only then does the poll touch that slot.
constexpr u32 kStartUp = 0x00277380, kOpen = 0x002773E8;

// A record is 448 bytes, with four slots to a port, so port 1 slot 3 is record 1 * 4 + 3 = 7, at
// byte offset 3136. Ports run 0 to 1 and slots 0 to 3, and nothing here checks the range.
u32 Rec(u32 port, u32 slot) { return game::kPadRecord + (port * 4 + slot) * 448; }

// Record fields.
constexpr u32 kHeld = 0x102, kEdge = 0x120, kRepeat = 0x122, kEntries = 0x124, kMask = 0x164, kState = 0x168,
              kRequest = 0x16C, kActCount = 0x170, kActBlock = 0x174, kPhase = 0x17A, kReturnPhase = 0x17B,
              kModeId = 0x17C, kCaps = 0x17D, kStatus = 0x17E, kModeRequest = 0x17F, kLock = 0x180,
              kAligned = 0x181;

// ---- a scripted pad library ----

// One controller as the library reports it.
struct Controller {
  // A state of 6 makes the poll go on to ask for the ids, while 0 counts as no controller and
  // sends the slot back to phase 0.
  i32 state = 6;
  std::vector<i32> requests;     // request states, one per poll (the last repeats); empty: 0
  size_t request_at = 0;
  // The poll takes id1 as a gate: while it is 0 the detection is retried, whatever id2 says. An
  // id2 of 1 or more then replaces it.
  i32 id1 = 7, id2 = 0, modes = 2;
  i32 actuators = 0;
  i32 pressure = 0;
  i32 mode_answer = 1, press_answer = 1, align_answer = 1;
  i32 switch_to_id = 0;          // on an accepted mode change: the id from then on (0 unchanged)
  std::vector<u8> data;          // what the read delivers; empty: nothing
};

// Registers the answers by reference to the controller, so a test can change a field between polls
// and the next call sees it. The controller must therefore outlive the last guest call.
void Library(StandIns& s, Controller& pad) {
  // Answers go through a signed 64-bit value, so a negative one reaches the register
  // sign-extended.
  auto v0 = [](Context& c, i64 v) { c.gpr[lifted::kV0] = static_cast<u64>(v); };
  s.Add(game::kPadGetState, [&pad, v0](Context& c) { v0(c, pad.state); });
  s.Add(game::kPadGetReqState, [&pad, v0](Context& c) {
    if (pad.requests.empty()) return v0(c, 0);
    // The index moves on with each query and is clamped to the last entry. With {0, 2, 2, 0} the
    // four first polls get 0, 2, 2, 0 and later ones keep getting 0. A test that loads a new list
    // must also set request_at back to 0.
    v0(c, pad.requests[std::min(pad.request_at++, pad.requests.size() - 1)]);
  });
  s.Add(game::kPadInfoMode, [&pad, v0](Context& c) {
    const u32 item = static_cast<u32>(c.gpr[lifted::kA2]);
    v0(c, item == 1 ? pad.id1 : item == 2 ? pad.id2 : item == 4 ? pad.modes : 0);
  });
  s.Add(game::kPadInfoAct, [&pad, v0](Context& c) { v0(c, pad.actuators); });
  s.Add(game::kPadInfoPressMode, [&pad, v0](Context& c) { v0(c, pad.pressure); });
  s.Add(game::kPadSetMainMode, [&pad, v0](Context& c) {
    // The id changes only when the request is accepted, so a refused mode change leaves the
    // controller as it was detected.
    if (pad.mode_answer == 1 && pad.switch_to_id != 0) pad.id1 = pad.switch_to_id;
    v0(c, pad.mode_answer);
  });
  s.Add(game::kPadEnterPressMode, [&pad, v0](Context& c) { v0(c, pad.press_answer); });
  s.Add(game::kPadExitPressMode, [&pad, v0](Context& c) { v0(c, pad.press_answer); });
  s.Add(game::kPadSetActAlign, [&pad, v0](Context& c) { v0(c, pad.align_answer); });
  s.Add(game::kPadSetActDirect, [v0](Context& c) { v0(c, 1); });
  // The byte count is the answer, so an empty data vector writes nothing and answers 0, which the
  // decode step takes as nothing delivered.
  s.Add(game::kPadRead2899B0, [&pad, v0](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA2]);
    PutBytes(to, pad.data);
    v0(c, static_cast<i64>(pad.data.size()));
  });
  // The six bytes are saved at the moment of the call. The alignment block lies in the poll's own
  // stack frame, and the test may rewrite the record's values later, so reading either afterwards
  // could show different bytes.
  s.Capture(game::kPadSetActAlign, {StandIns::AtRegister(lifted::kA2, 6)});
  s.Capture(game::kPadSetActDirect, {StandIns::AtRegister(lifted::kA2, 6)});
}

// A record after start-up for port 0 slot 0 with the mask bit set.
void FreshRecord(u32 rec) {
  // Zeroes offsets 0x100 to 0x181, ending with the aligned flag, the last field named above. The
  // phase becomes 0, so the first poll starts with detection.
  Poison(rec + 0x100, 0x82, 0);
  Put8(rec + kStatus, 0xFF);
  Put8(rec + kModeRequest, 0xFF);
}

// Each poll gets a new context, so no register value carries over and only guest memory links one
// frame to the next.
void Poll() {
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, game::kPadPoll, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
}

// Controller data: valid, mode id, 3 data words, the active-low button word.
std::vector<u8> Data(u8 mode, u16 buttons_down) {
  // A pressed button is a 0 bit in the data. For 0x0008 down the word is 0xFFF7, sent low byte
  // first as 0xF7, 0xFF, and the decode step inverts it back to 0x0008.
  const u16 word = static_cast<u16>(~buttons_down);
  return {0, static_cast<u8>(mode << 4 | 3), static_cast<u8>(word), static_cast<u8>(word >> 8), 0x80, 0x7F, 0x81, 0x7E};
}

// Runs the real poll, decode and auto-repeat code together, with only the library calls replaced.
// Start-up and open are skipped: the fixture writes by hand the record and masks they would leave.
class PadPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kPadPoll, game::kReadDecode, game::kAutoRepeat}) AddGameRow(table_, a);
    table_.Register();
    Library(stand_ins_, pad_);
    FreshRecord(Rec(0, 0));
    // One mask byte per port and one bit per slot: 1 opens slot 0 of port 0, and the zero in the
    // next byte keeps port 1 out of the poll.
    Put8(game::kOpenMasks, 1);
    Put8(game::kOpenMasks + 1, 0);
  }
  // The phase at the start of each of n polls.
  std::vector<u32> Phases(int n, u32 rec) {
    // The phase is noted before the poll runs, so the phase reached by the last poll is not in the
    // list and has to be read from the record afterwards.
    std::vector<u32> out;
    for (int i = 0; i < n; ++i) {
      out.push_back(Get8(rec + kPhase));
      Poll();
    }
    return out;
  }
  GuestTable table_;
  StandIns stand_ins_;
  Controller pad_;
};

// Follows the whole road from phase 0 to the steady phase 254. Phase 254 is passed twice: first it
// sees actuators not yet aligned and detours through 200 and 201, then it comes back and reads.
TEST_F(PadPoll, AnAnalogueControllerWithTwoActuatorsIsDetectedAlignedAndReadInTheSixthFrame) {
  pad_.actuators = 2;
  pad_.data = Data(7, 0x0008);
  // Non-zero filler makes the later check for six zeros prove that the alignment cleared the
  // values, since the fixture has already zeroed them.
  Poison(Rec(0, 0) + kActBlock, 6, 0x5A);
  const u32 rec = Rec(0, 0);
  EXPECT_EQ(Phases(5, rec), (std::vector<u32>{0, 70, 254, 200, 201}));
  EXPECT_TRUE(stand_ins_.Calls(game::kPadRead2899B0).empty()) << "no read before the sixth frame";
  ASSERT_EQ(stand_ins_.Calls(game::kPadSetActAlign).size(), 1u);
  const RecordedCall& align = stand_ins_.Calls(game::kPadSetActAlign)[0];
  // The first two positions get the actuator numbers 0 and 1, and the four unused ones get 0xFF.
  EXPECT_EQ(align.windows[0], (std::vector<u8>{0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(align.Arg(2), static_cast<u64>(kTestSp - 192)) << "the block is the start of the poll's frame";
  EXPECT_EQ(GetBytes(rec + kActBlock, 6), std::vector<u8>(6, 0)) << "alignment zeroes the values";
  EXPECT_EQ(Get8(rec + kCaps), 3u);
  EXPECT_EQ(Get32(rec + kActCount), 2u);
  EXPECT_EQ(Get8(rec + kPhase), 254u);
  EXPECT_EQ(Get8(rec + kAligned), 1u);
  EXPECT_EQ(Get8(rec + kReturnPhase), 254u);

  // The values go in before the sixth poll, so both steady frames that follow must send exactly
  // these bytes.
  Put8(rec + kActBlock, 1);
  Put8(rec + kActBlock + 1, 0x80);
  Poll();
  Poll();
  EXPECT_EQ(Get8(rec + kStatus), 1u);
  ASSERT_EQ(stand_ins_.Calls(game::kPadRead2899B0).size(), 2u);
  EXPECT_EQ(Get16(rec + kHeld), 0x0008u);
  EXPECT_EQ(Get16(rec + kEdge), 0u) << "held in both frames: the edge was only in the first";
  ASSERT_EQ(stand_ins_.Calls(game::kPadSetActDirect).size(), 2u) << "the values go out every steady frame";
  for (const RecordedCall& call : stand_ins_.Calls(game::kPadSetActDirect)) {
    EXPECT_EQ(call.Arg(0), 0u);
    EXPECT_EQ(call.Arg(1), 0u);
    EXPECT_EQ(call.Arg(2), rec + kActBlock);
    EXPECT_EQ(call.windows[0], (std::vector<u8>{1, 0x80, 0, 0, 0, 0}));
  }
  for (u32 a : {game::kPadGetState, game::kPadGetReqState, game::kPadSetActAlign, game::kPadSetActDirect}) {
    // The return address tells which function made the call. It must lie strictly inside the
    // poll's 1800 bytes, which rules out a call made from some other routine.
    const u32 ra = stand_ins_.Calls(a).back().Ra();
    EXPECT_TRUE(ra > game::kPadPoll && ra < game::kPadPoll + 1800) << "ra inside the poll: 0x" << std::hex << ra;
  }
  const u32 read_ra = stand_ins_.Calls(game::kPadRead2899B0).back().Ra();
  EXPECT_TRUE(read_ra > game::kReadDecode && read_ra < game::kReadDecode + 208) << "the read is the decode step's call";
}

// Fixes the order as well as the number of library calls in a detection frame. Capabilities are
// not asked until the next phase, and the status stays 0xFF because nothing has been read.
TEST_F(PadPoll, TheFirstFrameAsksStateRequestAndBothIdsOnly) {
  Poll();
  ASSERT_TRUE(
      CallsAre(stand_ins_, {game::kPadGetState, game::kPadGetReqState, game::kPadInfoMode, game::kPadInfoMode}));
  const auto& info = stand_ins_.Calls(game::kPadInfoMode);
  EXPECT_EQ(info[0].Arg(2), 1u);
  EXPECT_EQ(info[0].Arg(3), 0u);
  EXPECT_EQ(info[1].Arg(2), 2u);
  EXPECT_EQ(Get8(Rec(0, 0) + kPhase), 70u);
  EXPECT_EQ(Get8(Rec(0, 0) + kStatus), 0xFFu);
}

// Id 4 leads to phase 40 and id 7 to phase 70. For {6, 4, 7} id2 replaces the 4, giving 70, while
// for {6, 7, -1} the -1 is below 1 and the 7 stands.
TEST_F(PadPoll, DetectionChoosesThePhaseFromTheIds) {
  struct Case {
    i32 state, id1, id2;
    u32 phase;
  };
  // clang-format off
  const Case cases[] = {
      {6, 4, 0, 40}, {6, 7, 0, 70}, {6, 4, 7, 70},  // id2 wins when it is at least 1
      {6, 7, -1, 70}, {6, 5, 0, 0},                 // another id: never read
      {6, 0, 7, 0},                                 // not ready: retried
      {0, 7, 0, 0},                                 // no controller
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.id1 * 100 + t.id2);
    pad_.state = t.state;
    pad_.id1 = t.id1;
    pad_.id2 = t.id2;
    // The record is reused from case to case, so the phase goes back to 0 or the next poll would
    // carry on from where the last case ended.
    Put8(Rec(0, 0) + kPhase, 0);
    Put8(Rec(0, 0) + kCaps, 0x55);
    Poll();
    EXPECT_EQ(Get8(Rec(0, 0) + kPhase), t.phase);
    EXPECT_EQ(Get8(Rec(0, 0) + kStatus), 0xFFu);
    EXPECT_EQ(Get32(Rec(0, 0) + kState), static_cast<u32>(t.state));
  }
}

// The capability bits add up: 1 for mode switching, 2 for actuators, 4 for pressure. In phase 40
// with modes, two actuators and pressure that makes 1 + 2 + 4 = 7. Phase 70 sets bit 1 even when
// the mode count is 0, as the {70, 0, 0, 0, 2} case shows.
TEST_F(PadPoll, TheCapabilityPhaseSetsTheBitsAndGoesTowardsTheRequestedMode) {
  struct Case {
    u32 phase;
    i32 modes, actuators, pressure;
    u8 request;
    u32 caps, next;
  };
  // clang-format off
  const Case cases[] = {
      {40, 2, 0, 0, 0xFF, 1, 253}, {40, 0, 0, 0, 1, 0, 253},  // cannot switch: stays digital
      {40, 2, 2, 1, 1, 7, 110},    {40, 2, 0, 0, 0, 1, 100},
      {70, 0, 0, 0, 2, 1, 110},    {70, 0, 2, 0, 0xFF, 3, 254}, {70, 0, 0, 1, 0, 5, 100},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.phase * 1000 + t.request);
    pad_.modes = t.modes;
    pad_.actuators = t.actuators;
    pad_.pressure = t.pressure;
    Put8(Rec(0, 0) + kPhase, t.phase);
    Put8(Rec(0, 0) + kCaps, 0);
    Put8(Rec(0, 0) + kModeRequest, t.request);
    Poll();
    EXPECT_EQ(Get8(Rec(0, 0) + kCaps), t.caps);
    EXPECT_EQ(Get8(Rec(0, 0) + kPhase), t.next);
    EXPECT_EQ(Get32(Rec(0, 0) + kActCount), static_cast<u32>(t.actuators));
  }
  // Phase 40 asks the number of modes with index -1; phase 70 does not ask.
  ASSERT_EQ(stand_ins_.Calls(game::kPadInfoMode).size(), 4u);
  EXPECT_EQ(stand_ins_.Calls(game::kPadInfoMode)[0].Arg(2), 4u);
  EXPECT_EQ(stand_ins_.Calls(game::kPadInfoMode)[0].Arg(3), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(stand_ins_.Calls(game::kPadInfoAct)[0].Arg(2), 0xFFFFFFFFFFFFFFFFull);
}

// The mode cannot be changed straight from the digital steady phase: the request sends the record
// back to phase 0, and detection and the capability phase run again before phase 110 issues the
// change.
TEST_F(PadPoll, AnalogueRequestOnADigitalControllerGoesThroughDetectionAndTheModeChange) {
  pad_.id1 = 4;
  // The id turns to 7 only when the change is accepted in phase 110, so the second detection still
  // finds 4 and passes through phase 40.
  pad_.switch_to_id = 7;
  pad_.data = Data(4, 0);
  const u32 rec = Rec(0, 0);
  EXPECT_EQ(Phases(2, rec), (std::vector<u32>{0, 40}));
  Poll();  // digital steady: read
  EXPECT_EQ(Get8(rec + kStatus), 0u);
  EXPECT_EQ(Get8(rec + kModeId), 4u);
  // The analogue request.
  Put8(rec + kModeRequest, 1);
  // The lock byte is stored beside the request and must come out as the last argument of the mode
  // change, which is checked below.
  Put8(rec + kLock, 3);
  std::vector<u32> phases, statuses;
  for (int i = 0; i < 5; ++i) {
    phases.push_back(Get8(rec + kPhase));
    Poll();
    statuses.push_back(Get8(rec + kStatus));
  }
  EXPECT_EQ(phases, (std::vector<u32>{253, 0, 40, 110, 111}));
  // The status drops to 0xFF in the very frame that sees the request, so callers get no steady
  // mode until the change has finished.
  EXPECT_EQ(statuses, (std::vector<u32>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Get8(rec + kPhase), 254u);
  ASSERT_EQ(stand_ins_.Calls(game::kPadSetMainMode).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kPadSetMainMode)[0].Arg(2), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kPadSetMainMode)[0].Arg(3), 3u);
  Poll();  // the first analogue-steady frame
  // The request is cleared only once the steady phase finds it fulfilled. Until then it stays in
  // the record, which is how it survives the new detection.
  EXPECT_EQ(Get8(rec + kModeRequest), 0xFFu);
  EXPECT_EQ(Get8(rec + kStatus), 1u);
  EXPECT_EQ(Get8(rec + kModeId), 4u) << "the data still says digital here";
}

// Each request takes two phases: the even one issues it and the next one waits. A request state of
// 1 means failed and steps back to issue it again, with no limit reached in the two failures tried
// here.
TEST_F(PadPoll, FailedRequestsGoBackToTheIssuingPhase) {
  struct Case {
    u32 from;
    u32 call;
    u32 done;
  };
  const Case cases[] = {{120, game::kPadEnterPressMode, 255},
                        {130, game::kPadExitPressMode, 254},
                        {100, game::kPadSetMainMode, 253},
                        {110, game::kPadSetMainMode, 254},
                        {200, game::kPadSetActAlign, 254}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.from);
    // One entry is used per poll, including the issuing ones. The failures fall on the second and
    // fourth polls, both in the waiting phase, and the sixth poll completes the request.
    pad_.requests = {0, 1, 0, 1, 0, 0};  // the issuing frame, then failed twice, then done
    pad_.request_at = 0;
    Put8(Rec(0, 0) + kPhase, t.from);
    // Only alignment, phase 200, needs this: it ends in whatever phase is stored here, while the
    // mode and pressure requests end in a fixed one.
    Put8(Rec(0, 0) + kReturnPhase, 254);
    // The recorded calls pile up over the cases, and two of them use the same mode-change
    // function, so only the difference counts for this case.
    const size_t before = stand_ins_.Calls(t.call).size();
    EXPECT_EQ(Phases(5, Rec(0, 0)), (std::vector<u32>{t.from, t.from + 1, t.from, t.from + 1, t.from}));
    EXPECT_EQ(Get8(Rec(0, 0) + kPhase), t.from + 1);
    Poll();
    EXPECT_EQ(Get8(Rec(0, 0) + kPhase), t.done);
    EXPECT_EQ(stand_ins_.Calls(t.call).size() - before, 3u);
  }
}

// A refusal and a failure differ: a refused call answers 0 and never leaves phase 110, while an
// accepted one moves to 111 and waits there as long as the request state is 2.
TEST_F(PadPoll, ARefusedRequestRunsTheSamePhaseAgainAndABusyOneWaits) {
  pad_.mode_answer = 0;
  Put8(Rec(0, 0) + kPhase, 110);
  EXPECT_EQ(Phases(3, Rec(0, 0)), (std::vector<u32>{110, 110, 110}));
  pad_.mode_answer = 1;
  pad_.requests = {0, 2, 2, 0};
  pad_.request_at = 0;
  EXPECT_EQ(Phases(4, Rec(0, 0)), (std::vector<u32>{110, 111, 111, 111}));
  EXPECT_EQ(Get8(Rec(0, 0) + kPhase), 254u);
}

// Steady phases 253, 254 and 255 stand for status 0, 1 and 2. A request for the mode already
// reached is cleared to 0xFF and the pad is read. A different one gives up reading for that frame,
// keeps the request and sets status 0xFF. From 255 the pressure mode is left through phase 130
// first, whichever lower mode is asked for.
TEST_F(PadPoll, SteadyPhasesAnswerTheModeRequest) {
  struct Case {
    u32 phase;
    u8 request;
    u32 next, status, request_after;
    bool read;
  };
  // clang-format off
  const Case cases[] = {
      {253, 0xFF, 253, 0, 0xFF, true}, {253, 0, 253, 0, 0xFF, true}, {253, 1, 0, 0xFF, 1, false},
      {253, 2, 0, 0xFF, 2, false},     {254, 1, 254, 1, 0xFF, true}, {254, 2, 120, 0xFF, 2, false},
      {254, 0, 0, 0xFF, 0, false},     {254, 0xFF, 254, 1, 0xFF, true}, {255, 2, 255, 2, 0xFF, true},
      {255, 0, 130, 0xFF, 0, false},   {255, 1, 130, 0xFF, 1, false}, {77, 1, 77, 0x11, 1, false},
  };
  // clang-format on
  pad_.data = Data(7, 0);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.phase * 1000 + t.request);
    const u32 rec = Rec(0, 0);
    // A mode id of 0 lets the decode step accept data of any mode. Without it an id left by an
    // earlier case could count as a change and send the phase back to 0.
    Put8(rec + kModeId, 0);
    Put8(rec + kPhase, t.phase);
    Put8(rec + kModeRequest, t.request);
    // A value the poll does not write itself, so the unknown phase 77 can be seen to leave the
    // status alone.
    Put8(rec + kStatus, 0x11);
    const size_t reads = stand_ins_.Calls(game::kPadRead2899B0).size();
    Poll();
    EXPECT_EQ(Get8(rec + kPhase), t.next);
    EXPECT_EQ(Get8(rec + kStatus), t.status);
    EXPECT_EQ(Get8(rec + kModeRequest), t.request_after);
    EXPECT_EQ(stand_ins_.Calls(game::kPadRead2899B0).size() - reads, t.read ? 1u : 0u);
  }
}

// An edge bit is set when a button is down now and was up in the frame before. Going from 0x0010
// to 0x0030 gives only 0x0020, and a release gives 0.
TEST_F(PadPoll, EdgesComeOnlyOnPressesAndAPulledControllerKeepsItsWords) {
  const u32 rec = Rec(0, 0);
  Put8(rec + kPhase, 254);
  std::vector<u16> edges;
  for (u16 down : {u16{0x0010}, u16{0x0010}, u16{0x0030}, u16{0}, u16{0x0010}}) {
    pad_.data = Data(7, down);
    Poll();
    edges.push_back(Get16(rec + kEdge));
    EXPECT_EQ(Get16(rec + kHeld), down);
  }
  EXPECT_EQ(edges, (std::vector<u16>{0x0010, 0, 0x0020, 0, 0x0010}));
  // These 0x24 bytes reach from the copied controller data through the edge word at 0x120 to the
  // end of the repeat word at 0x122. After a pull they are stale, so the status of 0xFF is what
  // tells a caller not to use them.
  const std::vector<u8> before = GetBytes(rec + 0x100, 0x24);
  pad_.state = 0;
  const size_t reads = stand_ins_.Calls(game::kPadRead2899B0).size();
  Poll();
  EXPECT_EQ(Get8(rec + kPhase), 0u);
  EXPECT_EQ(Get8(rec + kStatus), 0xFFu);
  EXPECT_EQ(GetBytes(rec + 0x100, 0x24), before) << "held, edge and repeat words kept";
  EXPECT_EQ(stand_ins_.Calls(game::kPadRead2899B0).size(), reads);
}

// The two failures differ: with nothing delivered the edge and repeat steps are skipped and the
// old words stay, while a changed mode id keeps the held word but leaves no edge.
TEST_F(PadPoll, AReadOfNothingOrOfAChangedModeLeavesTheWords) {
  const u32 rec = Rec(0, 0);
  Put8(rec + kPhase, 254);
  pad_.data = Data(7, 0x0001);
  Poll();
  // A marker that the auto-repeat step would overwrite, so its survival shows that the step did
  // not run.
  Put16(rec + kRepeat, 0x4444);
  pad_.data.clear();
  Poll();
  EXPECT_EQ(Get16(rec + kEdge), 0x0001u) << "nothing delivered: last frame's edge";
  EXPECT_EQ(Get16(rec + kRepeat), 0x4444u);
  EXPECT_EQ(Get8(rec + kPhase), 254u);
  pad_.data = Data(4, 0x0003);
  Poll();
  EXPECT_EQ(Get8(rec + kPhase), 0u) << "a changed mode id: detected afresh";
  EXPECT_EQ(Get8(rec + kModeId), 4u);
  EXPECT_EQ(Get16(rec + kHeld), 0x0001u);
  EXPECT_EQ(Get16(rec + kEdge), 0u);
}

// Start-up, two opens and two polls run in sequence here, with both masks coming from the real
// code and not from the test.
TEST(PadLayer, OnlyOpenedSlotsArePolledPortZeroFirst) {
  GuestTable table;
  for (u32 a : {kStartUp, kOpen, game::kPadPoll, game::kReadDecode, game::kAutoRepeat}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  Controller pad;
  // With no controller the poll stops after the state queries, which leaves a short and plain call
  // list to check the order by.
  pad.state = 0;
  Library(s, pad);
  s.Add(game::kPadInit, StandIns::Returns(1));
  s.Add(game::kPadPortOpen, StandIns::Returns(0));
  Poison(Rec(0, 0), 8 * 448, 0xC3);
  Poison(game::kOpenMasks, 2, 0xC3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).v0, 1u);
  // Port 1 is opened first on purpose: the poll must still visit port 0 first, so its order cannot
  // come from the order of opening.
  for (u32 port : {1u, 0u}) {
    ctx = NewGuestContext();
    SetArgs(ctx, {port, 0});
    EXPECT_EQ(CallGuest(ctx, kOpen, Returns::kWord).v0, 0u);
  }
  EXPECT_EQ(Get8(game::kOpenMasks), 1u) << "set whatever the library answers";
  EXPECT_EQ(Get8(game::kOpenMasks + 1), 1u);
  std::vector<std::vector<u8>> idle;
  // Records 0 and 4 are slot 0 of the two ports and may change. The other six are saved after
  // start-up and must stay the same through both polls.
  for (u32 i : {1u, 2u, 3u, 5u, 6u, 7u}) idle.push_back(GetBytes(game::kPadRecord + i * 448, 448));
  Poll();
  Poll();
  const auto& states = s.Calls(game::kPadGetState);
  ASSERT_EQ(states.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(states[i].Arg(0), i % 2);
    EXPECT_EQ(states[i].Arg(1), 0u);
  }
  size_t k = 0;
  for (u32 i : {1u, 2u, 3u, 5u, 6u, 7u}) EXPECT_EQ(GetBytes(game::kPadRecord + i * 448, 448), idle[k++]) << i;
}

// Start-up does not clear a whole record: capabilities, aligned flag, return phase and actuator
// values keep what they held. Code that relies on them must wait until the poll has set them.
TEST(PadLayer, StartUpResetsTheNamedFieldsOnlyAndOpenHandsTheRecordToTheLibrary) {
  GuestTable table;
  for (u32 a : {kStartUp, kOpen}) AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kPadInit, StandIns::Returns(Arg32(0xFFFFFFFF)));
  s.Add(game::kPadPortOpen, StandIns::Returns(1));
  // The two extra bytes after the eight records take in the open masks, so the snapshot covers
  // them too.
  Poison(Rec(0, 0), 8 * 448 + 2, 0xC3);
  MemorySnapshot snap({{Rec(0, 0), 8 * 448 + 2}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x25});
  EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).Word(), -1);
  ASSERT_EQ(s.Calls(game::kPadInit).size(), 1u);
  EXPECT_EQ(s.Calls(game::kPadInit)[0].Arg(0), 0x25u);
  for (u32 i = 0; i < 8; ++i) {
    const u32 r = game::kPadRecord + i * 448;
    EXPECT_EQ(Get16(r + kEdge), 0u);
    EXPECT_EQ(Get16(r + kRepeat), 0u);
    EXPECT_EQ(Get16(r + kMask), 0u);
    EXPECT_EQ(Get8(r + kPhase), 0u);
    EXPECT_EQ(Get8(r + kModeId), 0u);
    EXPECT_EQ(Get8(r + kStatus), 0xFFu);
    EXPECT_EQ(Get8(r + kModeRequest), 0xFFu);
    EXPECT_EQ(Get8(r + kLock), 0u);
    EXPECT_EQ(Get8(r + kCaps), 0xC3u);
    EXPECT_EQ(Get8(r + kAligned), 0xC3u);
    EXPECT_EQ(Get8(r + kReturnPhase), 0xC3u);
    EXPECT_EQ(GetBytes(r + kActBlock, 6), std::vector<u8>(6, 0xC3));
  }
  // Per record: edge+repeat (4 bytes), mask (2), phase (1), mode id+... status/request/lock.
  size_t runs = 0;
  for (const auto& change : snap.Changes()) {
    const u32 off = (change.address - Rec(0, 0)) % 448;
    // A change is reported by the address its run starts at. Repeat follows edge, and request and
    // lock follow status without a gap, so those three need no entry of their own.
    const bool named = off == kEdge || off == kMask || off == kPhase || off == kModeId || off == kStatus ||
                       (change.address == game::kOpenMasks);
    EXPECT_TRUE(named) << "changed at +0x" << std::hex << off;
    ++runs;
  }
  // Guards against an empty change list, with which the loop above would pass without having
  // checked anything.
  EXPECT_GT(runs, 0u);
  EXPECT_EQ(Get8(game::kOpenMasks), 0u);
  EXPECT_EQ(Get8(game::kOpenMasks + 1), 0u);

  ctx = NewGuestContext();
  SetArgs(ctx, {1, 3});
  EXPECT_EQ(CallGuest(ctx, kOpen, Returns::kWord).v0, 1u);
  // Slot 3 sets bit 3, so the mask of port 1 is 1 << 3 = 8.
  EXPECT_EQ(Get8(game::kOpenMasks + 1), 8u);
  const RecordedCall& open = s.Calls(game::kPadPortOpen)[0];
  EXPECT_EQ(open.Arg(0), 1u);
  EXPECT_EQ(open.Arg(1), 3u);
  EXPECT_EQ(open.Arg(2), 0x01D68940u + 7 * 448);
  EXPECT_EQ(open.Arg(2) % 64, 0u);
}

// ---- read and decode ----

TEST(PadReadDecode, AnswersAndWhatReachesTheRecord) {
  struct Case {
    std::vector<u8> data;
    u8 mode_before;
    i32 result;
    bool copied;
    u8 mode_after;
  };
  // The second byte, 0x41, carries mode 4 in its high half. The button bytes 0xFE, 0xBF form the
  // word 0xBFFE, whose inverse is 0x4001.
  const std::vector<u8> digital = {0, 0x41, 0xFE, 0xBF, 1, 2, 3, 4};
  // clang-format off
  const Case cases[] = {
      {{}, 7, 0, false, 7},
      {{0xFF, 0x73, 0, 0}, 4, 1, false, 4},  // invalid data: the record untouched
      {digital, 7, -1, false, 4},            // mode changed: only the mode id
      {digital, 0, 1, true, 4},
      {digital, 4, 1, true, 4},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.result * 10 + t.mode_before);
    // Each case starts from a reset runtime, so guest memory and function rows of the last case
    // cannot affect it.
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kReadDecode);
    table.Register();
    StandIns s;
    const std::vector<u8> data = t.data;
    s.Add(game::kPadRead2899B0, [data](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA2]), data);
      c.gpr[lifted::kV0] = data.size();
    });
    const u32 rec = Rec(1, 2);
    Poison(rec, 448, 0x99);
    Put8(rec + kModeId, t.mode_before);
    Context ctx = NewGuestContext();
    // What the stack held before: bytes past the length land in the record as they are.
    std::vector<u8> stale(96);
    // Rising values make each stack byte recognisable, so a byte copied from the wrong offset
    // shows up.
    for (u32 i = 0; i < 96; ++i) stale[i] = static_cast<u8>(0xA0 + i);
    PutBytes(kTestSp - 96, stale);
    MemorySnapshot snap({{rec, 448}});
    SetArgs(ctx, {rec, 1, 2});
    EXPECT_EQ(CallGuest(ctx, game::kReadDecode, Returns::kWord).Word(), t.result);
    ASSERT_EQ(s.Calls(game::kPadRead2899B0).size(), 1u);
    EXPECT_EQ(s.Calls(game::kPadRead2899B0)[0].Arg(0), 1u);
    EXPECT_EQ(s.Calls(game::kPadRead2899B0)[0].Arg(1), 2u);
    EXPECT_EQ(s.Calls(game::kPadRead2899B0)[0].Arg(2), static_cast<u64>(kTestSp - 96));
    EXPECT_EQ(Get8(rec + kModeId), t.mode_after);
    if (t.copied) {
      std::vector<u8> want = stale;
      std::copy(t.data.begin(), t.data.end(), want.begin());
      // The decode step copies a fixed 36 bytes, whatever the length delivered. With 8 bytes of
      // data the other 28 are the old stack bytes 0xA8 to 0xC3.
      want.resize(36);
      // Only the button word is inverted on its way into the record, and the bytes around it are
      // copied as they are.
      want[2] = static_cast<u8>(~want[2]);
      want[3] = static_cast<u8>(~want[3]);
      EXPECT_EQ(GetBytes(rec + 0x100, 36), want);
      EXPECT_EQ(Get16(rec + kHeld), 0x4001u);
      EXPECT_EQ(snap.ChangesOutside({{rec + 0x100, 36}, {rec + kModeId, 1}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{rec + kModeId, 1}}), "");
    }
  }
}

// ---- auto-repeat ----

// An independent model of the repeat timing: the frames in which a held button pulses, for a
// press pattern (held per frame), a first delay and an interval (0 counts as 256).
std::vector<int> ModelPulses(const std::vector<bool>& held, int delay, int interval) {
  std::vector<int> pulses;
  int next = -1;
  for (int f = 0; f < static_cast<int>(held.size()); ++f) {
    if (!held[f]) {
      next = -1;
      continue;
    }
    if (f == 0 || !held[f - 1]) {
      pulses.push_back(f);
      // The delay is kept in one byte, and a 0 there acts as 256 frames, not as an immediate
      // repeat.
      next = f + (delay == 0 ? 256 : delay);
    } else if (f == next) {
      pulses.push_back(f);
      next = f + (interval == 0 ? 256 : interval);
    }
  }
  return pulses;
}

TEST(PadAutoRepeat, PulsesFollowTheDelayAndIntervalAndOnlyMaskedButtonsCount) {
  struct Case {
    int delay, interval, frames;
    std::vector<std::pair<int, int>> held;  // [from, to) frames held
    std::vector<int> expected;              // worked out by hand
  };
  const Case cases[] = {
      {20, 10, 50, {{0, 50}}, {0, 20, 30, 40}},
      {20, 10, 80, {{0, 25}, {27, 80}}, {0, 20, 27, 47, 57, 67, 77}},
      {0, 10, 300, {{0, 300}}, {0, 256, 266, 276, 286, 296}},
      {3, 0, 300, {{0, 300}}, {0, 3, 259}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.delay * 1000 + t.interval);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kAutoRepeat);
    table.Register();
    const u32 rec = Rec(0, 1);
    Poison(rec, 448, 0x77);
    Put16(rec + kMask, 0x0010);  // up only
    // Each button bit has four bytes of its own, so bit 4 has its entry at offset 16: delay,
    // interval, then two bytes of running state that start at 0. The last of these, at offset 19,
    // is the stage checked below.
    PutBytes(rec + kEntries + 4 * 4, {static_cast<u8>(t.delay), static_cast<u8>(t.interval), 0, 0});
    std::vector<bool> held(t.frames, false);
    for (auto [from, to] : t.held) {
      for (int f = from; f < to; ++f) held[f] = true;
    }
    EXPECT_EQ(ModelPulses(held, t.delay, t.interval), t.expected) << "the model against the hand-worked pulses";
    const std::vector<u8> other_entries = GetBytes(rec + kEntries, 16);
    std::vector<int> pulses;
    u16 previous = 0;
    for (int f = 0; f < t.frames; ++f) {
      const u16 now = held[f] ? 0x0030 : 0x0020;  // right is held throughout but not masked
      Put16(rec + kHeld, now);
      // The poll is not running here, so the test works out the edge word itself. The step needs
      // it to tell a new press from a button still held.
      Put16(rec + kEdge, now & ~previous);
      previous = now;
      Context ctx = NewGuestContext();
      SetArgs(ctx, {rec});
      CallGuest(ctx, game::kAutoRepeat, Returns::kWord);
      const u16 repeat = Get16(rec + kRepeat);
      EXPECT_EQ(repeat & ~0x0010, 0) << f;
      if (repeat != 0) pulses.push_back(f);
      const u8 stage = Get8(rec + kEntries + 19);
      // The stage is 0 while the button is up, 1 in the frame of the press and 2 in a frame that
      // repeats. Held frames without a pulse set no expectation. The pulse list must be updated
      // first, because its last entry tells whether this frame pulsed.
      EXPECT_EQ(stage, !held[f]                                 ? 0
                       : (pulses.empty() || pulses.back() != f) ? stage
                       : (f == 0 || !held[f - 1])               ? 1
                                                                : 2);
    }
    EXPECT_EQ(pulses, t.expected);
    EXPECT_EQ(GetBytes(rec + kEntries, 16), other_entries) << "entries of unmasked bits untouched";
  }
}

// ---- the queries and setters ----

TEST(PadQueries, ReadersGiveTheirFieldOfTheRightRecord) {
  const u32 readers[] = {0x00277B40, 0x00277B68, 0x00277B90, 0x00277BB0, 0x00277BD8, 0x00277C00, 0x00277E28};
  GuestTable table;
  for (u32 a : readers) AddGameRow(table, a);
  table.Register();
  const u32 rec = Rec(1, 3);
  Poison(Rec(0, 0), 8 * 448, 0x11);
  PutRecord(rec, {U16(kHeld, 0x8421), U16(kEdge, 0x8001), U16(kRepeat, 0xF00F), U32(kState, 0xFFFFFFFE),
                  U32(kRequest, 2), U8(kStatus, 0xFF)});
  const u64 want[] = {0xFFFFFFFFFFFFFFFEull, 2, rec + 0x100, 0x8421, 0x8001, 0xF00F, 0xFF};
  for (size_t i = 0; i < std::size(readers); ++i) {
    SCOPED_TRACE(i);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 3});
    EXPECT_EQ(CallGuest(ctx, readers[i], Returns::kWord).v0, want[i]);
  }
}

// Each case lists the bytes that must be written, and a change anywhere else in the eight records
// fails. An empty list means the setter must refuse: 0x00277DA0 needs capability bit 1, and
// 0x00277DE8 needs bit 4.
TEST(PadQueries, SettersWriteTheRequestFieldsAndAnswer) {
  struct Case {
    u32 fn;
    u64 a2, a3, t0;
    u8 caps;
    std::vector<std::pair<u32, std::vector<u8>>> writes;
    u64 v0;
  };
  // Some setters give no real answer and leave the address of the record table in the result
  // register. The test holds them to that, too.
  const u32 base = 0x01D68940;
  // clang-format off
  const Case cases[] = {
      {0x00277D38, 0x80, 0, 0, 0, {{kActBlock, {1, 0x80}}}, 1},
      {0x00277D38, 0x100, 0, 0, 0, {{kActBlock, {0, 0}}}, base},
      {0x00277D38, 0, 0, 0, 0, {{kActBlock, {0, 0}}}, base},
      {0x00277D78, 0x103, 0, 0, 0, {{kModeRequest, {0, 3}}}, base},
      {0x00277DA0, 3, 0, 0, 0, {}, 0},
      {0x00277DA0, 3, 0, 0, 1, {{kModeRequest, {1, 3}}}, 1},
      {0x00277DE8, 9, 0, 0, 3, {}, 0},
      {0x00277DE8, 9, 0, 0, 4, {{kModeRequest, {2}}}, 1},
      {0x00277CB0, 0x1FFF0, 0, 0, 0, {{kMask, {0x01, 0x00}}}, 0x0001},
      {0x00277C28, 0x18001, 20, 0x10A, 0,
       {{kMask, {0xF1, 0x8F}}, {kEntries, {20, 10, 0, 0}}, {kEntries + 60, {20, 10, 0, 0}}}, 1},
      {0x00277C28, 0x0010, 0x114, 10, 0, {{kMask, {0xF1, 0x0F}}, {kEntries + 16, {20, 10, 0, 0}}}, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.fn) + " " + std::to_string(t.a2));
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, t.fn);
    table.Register();
    const u32 rec = Rec(0, 2);
    Poison(Rec(0, 0), 8 * 448, 0x66);
    // The starting mask 0x0FF1 shows how bits combine. Removing 0x1FFF0 uses the low 16 bits,
    // 0xFFF0, and leaves 0x0001. Adding 0x18001 uses 0x8001 and gives 0x8FF1, with the timing
    // written to entries 0 and 15, the latter at 15 * 4 = 60.
    PutRecord(rec, {U16(kMask, 0x0FF1), U8(kCaps, t.caps), U8(kLock, 0x66)});
    MemorySnapshot snap({{Rec(0, 0), 8 * 448}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 2, t.a2, t.a3, t.t0});
    EXPECT_EQ(CallGuest(ctx, t.fn, Returns::kWord).v0, t.v0);
    std::vector<std::pair<u32, u32>> allowed;
    for (const auto& [off, bytes] : t.writes) {
      EXPECT_EQ(GetBytes(rec + off, static_cast<u32>(bytes.size())), bytes) << "+0x" << std::hex << off;
      allowed.emplace_back(rec + off, static_cast<u32>(bytes.size()));
    }
    std::string outside;
    for (const auto& change : snap.Changes()) {
      bool ok = false;
      // A changed run must lie wholly inside one allowed range, so a write that runs even one byte
      // past its field is reported.
      for (auto [a, n] : allowed) ok = ok || (change.address >= a && change.address + change.after.size() <= a + n);
      if (!ok) outside += std::to_string(change.address - rec) + " ";
    }
    EXPECT_EQ(outside, "") << snap.Describe();
  }
}

TEST(PadQueries, ActuatorValuesCopySixBytes) {
  GuestTable table;
  AddGameRow(table, 0x00277CE8);
  table.Register();
  FixtureHeap heap;
  const u32 from = heap.Alloc(16);
  // The seventh byte, 0xEE, must not be copied. The check reads one byte either side of the block
  // to show that exactly six were written.
  PutBytes(from, {1, 0xC8, 3, 4, 5, 6, 0xEE});
  Poison(Rec(1, 0), 448, 0x44);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, 0, from});
  EXPECT_EQ(CallGuest(ctx, 0x00277CE8, Returns::kWord).v0, 0u);
  EXPECT_EQ(GetBytes(Rec(1, 0) + kActBlock - 1, 8), (std::vector<u8>{0x44, 1, 0xC8, 3, 4, 5, 6, 0x44}));
}

// ---- the whole layer over the translated pad library and the host's pad server ----

TEST(PadLayerChain, ThePollBringsTheHostPadToAnalogueSteadyAndReadsItsButtons) {
  InstallDbc();
  InstallDevices();
  sdk::UseEveryRow();
  ASSERT_TRUE(ScriptPress("cross", 12, 14, 255));
  const u32 rec = Rec(0, 0);
  std::vector<u32> phases, frames;
  std::vector<u16> held, edges;
  Guest guest(kTestEntry + 0x100);
  const std::string outcome = guest.RunEntry([&](Context& c) {
    // The order matters for a change to this sequence: RPC is started first, then the pad
    // start-up, then both opens, and polling comes last.
    sdk::GuestCall(c, game::kRpcStart, {0});
    EXPECT_EQ(sdk::GuestCall(c, kStartUp, {0}), 1);
    EXPECT_EQ(sdk::GuestCall(c, kOpen, {0, 0}), 1);
    EXPECT_EQ(sdk::GuestCall(c, kOpen, {1, 0}), 1);
    for (int f = 0; f < 20; ++f) {
      sdk::GuestCall(c, game::kPadPoll, {});
      // Phases are noted after each poll, unlike in the fixture's Phases, so an entry is the phase
      // which that frame ended in.
      phases.push_back(Get8(rec + kPhase));
      frames.push_back(static_cast<u32>(PadFrame()));
      held.push_back(Get16(rec + kHeld));
      edges.push_back(Get16(rec + kEdge));
      DbcFrame();
    }
  });
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  std::string trace;
  for (size_t i = 0; i < phases.size(); ++i) trace += std::to_string(frames[i]) + ":" + std::to_string(phases[i]) + " ";
  SCOPED_TRACE(trace);
  // Before the first frame the library has no data (detection waits); then the hand-worked
  // road: 70, 254, 200, 201 and analogue steady.
  ASSERT_GE(phases.size(), 6u);
  EXPECT_EQ(std::vector<u32>(phases.begin(), phases.begin() + 6), (std::vector<u32>{0, 70, 254, 200, 201, 254}));
  EXPECT_EQ(phases.back(), 254u);
  EXPECT_EQ(Get8(rec + kStatus), 1u) << "analogue";
  EXPECT_EQ(Get8(rec + kCaps) & 3u, 3u) << "modes and actuators";
  EXPECT_EQ(Get32(rec + kActCount), 2u);
  EXPECT_EQ(Get8(rec + kAligned), 1u);
  EXPECT_EQ(Get8(rec + kModeId), 7u);
  int edge_frames = 0;
  for (size_t i = 0; i < phases.size(); ++i) {
    // Only frames that both began and ended in the steady phase are judged. The frame that ends
    // alignment also shows 254, but it began in 201 and read nothing, so its words say nothing
    // about the buttons.
    if (phases[i] != 254 || i == 0 || phases[i - 1] != 254) continue;
    const bool down = frames[i] >= 12 && frames[i] <= 14;
    EXPECT_EQ(held[i], down ? 0x4000u : 0u) << "pad frame " << frames[i];
    if (edges[i] != 0) {
      ++edge_frames;
      EXPECT_EQ(edges[i], 0x4000u);
      EXPECT_EQ(frames[i], 12u);
    }
  }
  // The button is down for pad frames 12 to 14, but the edge may appear only in frame 12, so one
  // frame in all.
  EXPECT_EQ(edge_frames, 1);
  EXPECT_EQ(Get32(Rec(1, 0) + kState), 0u) << "no controller on port 1";
  EXPECT_EQ(Get8(Rec(1, 0) + kPhase), 0u);
  EXPECT_EQ(Get8(Rec(1, 0) + kStatus), 0xFFu);
}

}  // namespace
}  // namespace zo2zori::testing
