// Tests of the strafing gunner's evade, dash and leap states (generated/guest/lifted_006/
// 0017af30.cpp), frame by frame against recording stand-ins. sin and cos stand-ins give 0.5 and
// -0.25, move_speed 2.5, so the steps are exact: back away (-1.25, 0.625), dash (1.25, -0.625),
// side-step with side_word -1 ((-0.25 * -2.5) * -1, (0.5 * 2.5) * -1) = (-0.625, -1.25).
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

constexpr u32 kParts = 0x01003000;

// Rebuilds a 32-bit word from four captured bytes, lowest first, so it can be compared with Bits:
// 00 00 A0 BF gives 0xBFA00000, which is -1.25f. The length is not checked, so at + 3 must lie
// inside the window; the 12-byte mover window allows 0, 4 and 8.
u32 Word(const std::vector<u8>& b, int at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}

struct StrafeFixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  StrafeFixture(u32 routine, std::vector<u32> contact_per_frame) {
    AddGameRow(table, routine);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(game::kUnitRecords + 16, 1);
    Put32(game::kUnitRecords + 20, 5);
    Put8(game::kUnitRecords + 121, 80);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    PutF32(kBody + 36, 0.75f);
    PutF32(kParams + 76, 0.0625f);
    PutF32(kParams + 84, 2.5f);
    PutF32(0x0043ECA8, 0.25f);
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(v, 3.0f);
      PutF32(v + 8, 4.0f);
    });
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    // The reply differs from the 1.25 passed in, so a turn towards -1.5 proves that the wrapped
    // angle is the one used.
    s.Add(game::kWrap, StandIns::ReturnsFloat(-1.5f));
    s.Add(game::kTurnTo);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
    std::vector<StandIns::Behaviour> contacts;
    for (u32 r : contact_per_frame) contacts.push_back(StandIns::Returns(r));
    s.Add(game::kStageMove, StandIns::Script(contacts));
    // The step vector lies on the guest stack, where a later frame may overwrite it, so its 12
    // bytes are copied at the moment of the call.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Add(game::kVoiceStop);
    s.Add(game::kSetState);
    s.Add(game::kSecondFire);
    // Stores the requested motion number where the leap test reads it back. Without this write
    // motion_after would still show the motion the case began with.
    s.Add(game::kMotionStart, [](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); });
    s.Add(game::kMotionDone);
    s.Strict({routine});
  }
  // The calls of one frame in order; their return addresses, less the routine's entry, are kept in
  // sites.
  std::vector<u32> Frame(u32 routine) {
    // The recorder keeps the calls of earlier frames, so this count marks where the new frame
    // begins.
    const size_t before = s.Order().size();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, routine, kCaller);
    sites.clear();
    const std::vector<u32> ras = ReturnAddresses(s);
    // ReturnAddresses runs in step with Order, so the same start index picks this frame's calls.
    // Taking off the entry address leaves small offsets such as 16 for the first call.
    for (size_t i = before; i < ras.size(); ++i) sites.push_back(ras[i] - routine);
    return {s.Order().begin() + static_cast<long>(before), s.Order().end()};
  }
  std::vector<u32> sites;
};

// Evade, backing away: two frames, the second counting state_frames to 0 (main state, the fire
// helper still called); then side-stepping, a frame with stage contact ends at once.
TEST(StrafeEvade, TurnBackAwayCountDownAndStageContact) {
  StrafeFixture f(game::kEvade, {0, 0, 2, 1});
  Put32(game::kUnitRecords + 32, 2);
  // A side word of 0 selects backing away; the -1 stored further down selects the side-step.
  Put32(game::kUnitRecords + 36, 0);
  const std::vector<u32> aim = {game::kVectorSub, game::kAtan2, game::kWrap,     game::kTurnTo,
                                game::kSine,      game::kCos,   game::kStageMove};
  // Each written call returns to its own place: the aim's four + 16 to + 40, the step's sine and
  // cosine backing away + 48 and + 56 or its cosine and sine sideways + 64 and + 72, the move
  // + 80, the contact's voice release and state + 88 and + 96, the frame end's + 104 and + 112 and
  // the fire helper + 120.
  std::vector<u32> first = aim;
  first.push_back(game::kSecondFire);
  EXPECT_EQ(f.Frame(game::kEvade), first);
  EXPECT_EQ(f.sites, (std::vector<u32>{16, 24, 32, 40, 48, 56, 80, 120}));
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 1u);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 4u);
  std::vector<u32> second = aim;
  second.insert(second.end(), {game::kVoiceStop, game::kSetState, game::kSecondFire});
  EXPECT_EQ(f.Frame(game::kEvade), second);
  EXPECT_EQ(f.sites, (std::vector<u32>{16, 24, 32, 40, 48, 56, 80, 104, 112, 120}));
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 0u);
  EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kFirstState);
  EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 80u);
  EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
  EXPECT_EQ(f.s.Calls(game::kWrap)[0].fpr[0], Bits(1.25f));
  // The turn gets the address of the heading, not its value, then the wrapped target angle and the
  // step of 0.0625 from the parameters.
  const RecordedCall& turn = f.s.Calls(game::kTurnTo)[0];
  EXPECT_EQ(turn.Arg(0), kBody + 36);
  EXPECT_EQ(turn.fpr[0], Bits(-1.5f));
  EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
  EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(-1.5f));
  const RecordedCall& move = f.s.Calls(game::kStageMove)[0];
  EXPECT_EQ(move.Arg(2), move.Sp());
  EXPECT_EQ(Word(move.windows[0], 0), Bits(-1.25f));
  EXPECT_EQ(Word(move.windows[0], 8), Bits(0.625f));
  EXPECT_EQ(f.s.Calls(game::kSine)[0].fpr[0], Bits(0.75f));
  // Side-stepping: cos first; bit 1 of the mover's result is no contact, bit 0 is.
  Put32(game::kUnitRecords + 32, 7);
  Put32(game::kUnitRecords + 36, 0xFFFFFFFF);
  std::vector<u32> side = {game::kVectorSub, game::kAtan2, game::kWrap,      game::kTurnTo,
                           game::kCos,       game::kSine,  game::kStageMove, game::kSecondFire};
  EXPECT_EQ(f.Frame(game::kEvade), side);
  EXPECT_EQ(f.sites, (std::vector<u32>{16, 24, 32, 40, 64, 72, 80, 120}));
  EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[2].windows[0], 0), Bits(-0.625f));
  EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[2].windows[0], 8), Bits(-1.25f));
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 6u);
  // Keeps the seven aim and move calls and drops the fire helper, which a contact frame does not
  // reach.
  side.resize(7);
  side.insert(side.end(), {game::kVoiceStop, game::kSetState});
  EXPECT_EQ(f.Frame(game::kEvade), side);
  EXPECT_EQ(f.sites, (std::vector<u32>{16, 24, 32, 40, 64, 72, 80, 88, 96}));
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 6u);
  EXPECT_EQ(f.s.Calls(game::kSetState)[1].Arg(1), game::kFirstState);
  EXPECT_EQ(Get32(game::kUnitRecords + 20), 1u);  // lowered once per frame here
}

// Each case runs one dash frame. The state ends only when the lowered count lands exactly on 0: 1
// gives 0 and a state change, while 0 goes to 0xFFFFFFFF and the dash continues. A mover result
// with bit 0 set, 1 or 3 here, skips the countdown and the fire helper, negates the side word (1
// to -1, 0 stays 0) and enters the evade state.
TEST(StrafeDash, StraightSidewaysAndContactFlipsIntoEvade) {
  struct Case {
    u32 side, frames, contact;
    std::vector<u32> calls;
    std::vector<u32> sites;  // the calls' return addresses, from the routine's entry
    u32 side_after, frames_after, state;
    float vx, vz;
  };
  // The step's sine and cosine along + 16 and + 24, or its cosine and sine sideways + 32 and + 40;
  // the move + 48; the contact's voice release and state + 56 and + 64; the frame end's + 72 and
  // + 80; the fire helper + 88.
  // clang-format off
  const Case cases[] = {
      {0, 5, 0, {game::kSine, game::kCos, game::kStageMove, game::kSecondFire}, {16, 24, 48, 88}, 0, 4, 0, 1.25f,
       -0.625f},
      {0, 1, 0, {game::kSine, game::kCos, game::kStageMove, game::kVoiceStop, game::kSetState, game::kSecondFire},
       {16, 24, 48, 72, 80, 88}, 0, 0, game::kFirstState, 1.25f, -0.625f},
      {0, 0, 0, {game::kSine, game::kCos, game::kStageMove, game::kSecondFire}, {16, 24, 48, 88}, 0, 0xFFFFFFFF, 0,
       1.25f, -0.625f},
      {1, 5, 1, {game::kCos, game::kSine, game::kStageMove, game::kVoiceStop, game::kSetState}, {32, 40, 48, 56, 64},
       0xFFFFFFFF, 5, game::kEvade, 0.625f, 1.25f},
      {0, 5, 3, {game::kSine, game::kCos, game::kStageMove, game::kVoiceStop, game::kSetState}, {16, 24, 48, 56, 64},
       0, 5, game::kEvade, 1.25f, -0.625f},
  };
  // clang-format on
  for (const Case& k : cases) {
    StrafeFixture f(game::kDash, {k.contact});
    Put32(game::kUnitRecords + 32, k.frames);
    Put32(game::kUnitRecords + 36, k.side);
    EXPECT_EQ(f.Frame(game::kDash), k.calls) << k.side << " " << k.frames;
    EXPECT_EQ(f.sites, k.sites);
    EXPECT_EQ(Get32(game::kUnitRecords + 36), k.side_after);
    EXPECT_EQ(Get32(game::kUnitRecords + 32), k.frames_after);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), 4u);
    if (k.state != 0) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), k.state);
    }
    EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[0].windows[0], 0), Bits(k.vx));
    EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[0].windows[0], 8), Bits(k.vz));
  }
}

// Leap game data: turn 0.125, motion 10 limit 2.0 / rise 0.5, motion 12 limit 1.0 / rise 0.25,
// motion 13 fall 0.25 and landing y 3.0, factor 2.0, forward 4.0: the move is V = (2, -1).
TEST(StrafeLeap, MotionSequenceSpeedsBudgetPointsAndEnd) {
  // The y a moving case expects is its start y less speed_after times the factor 2.0. Rising from
  // speed 1.0 gives 1.0 + 0.5 = 1.5 and y 0 - 3 = -3; falling from 1.0 gives 0.75 and y 3 - 1.5 =
  // 1.5. A speed already at its limit is not raised. Motion 12 gives way to 13 only below -5, and
  // motion 13 to 11 only above 3.0, so the values -5 and 3.0 themselves keep the motion.
  struct Case {
    const char* what;
    u8 motion;
    u32 done;
    float y, speed;
    std::vector<u32> calls;
    std::vector<u32> heads;
    float speed_after, y_after;
    u8 motion_after;
  };
  const std::vector<u32> move = {game::kSine, game::kCos, game::kStageMove};
  // Motions 10, 12 and 13 pass both addresses when they go on to move. The landing case stops
  // after the first, and motions 11 and 7 record neither.
  const std::vector<u32> both = {0x0017BFD8, 0x0017BFEC};
  // clang-format off
  const Case cases[] = {
      {"10 rising", 10, 0, 0.0f, 1.0f, {game::kTurnTo, game::kMotionDone, game::kSine, game::kCos, game::kStageMove},
       both, 1.5f, -3.0f, 10},
      {"10 done, at its limit", 10, 1, 0.0f, 2.0f,
       {game::kTurnTo, game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageMove}, both,
       2.0f, -4.0f, 12},
      {"12 at its limit, y -5 stays", 12, 0, -5.0f, 1.0f, {game::kTurnTo, game::kSine, game::kCos, game::kStageMove},
       both, 1.0f, -7.0f, 12},
      {"12 rising, below -5 starts 13", 12, 0, -6.0f, 0.5f,
       {game::kTurnTo, game::kMotionStart, game::kSine, game::kCos, game::kStageMove}, both,
       0.75f, -7.5f, 13},
      {"13 falling", 13, 0, 3.0f, 1.0f, {game::kTurnTo, game::kSine, game::kCos, game::kStageMove}, both, 0.75f, 1.5f,
       13},
      {"13 above the landing y: 11, no move", 13, 0, 3.5f, 1.0f, {game::kTurnTo, game::kMotionStart}, {0x0017BFD8},
       0.75f, 3.5f,
       11},
      {"11 playing", 11, 0, 1.0f, 1.0f, {game::kTurnTo, game::kMotionDone}, {}, 1.0f, 1.0f, 11},
      {"11 done: the end", 11, 1, 1.0f, 1.0f, {game::kTurnTo, game::kMotionDone, game::kSetState}, {}, 1.0f, 1.0f, 11},
      {"another motion", 7, 0, 1.0f, 1.0f, {game::kTurnTo, game::kSine, game::kCos, game::kStageMove}, {}, 1.0f, -1.0f,
       7},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StrafeFixture f(game::kLeap, {0});
    f.s.Add(game::kMotionDone, StandIns::Returns(k.done));
    PutF32(0x0043ECBC, 0.125f);
    PutF32(0x0043ECC0, 2.0f);
    PutF32(0x0043ECC4, 0.5f);
    PutF32(0x0043ECC8, 1.0f);
    PutF32(0x0043ECCC, 0.25f);
    PutF32(0x0043ECD0, 0.25f);
    PutF32(0x0043ECD4, 3.0f);
    PutF32(0x0043ECD8, 2.0f);
    PutF32(0x0043ECDC, 4.0f);
    Put8(kParts + 185, k.motion);
    PutF32(game::kUnitRecords + 68, k.speed);
    // The leap turns towards this stored angle, not towards a freshly measured one: its call lists
    // contain no kAtan2.
    PutF32(game::kUnitRecords + 72, -0.5f);
    PutF32(kBody + 20, k.y);
    Put32(game::kUnitRecords + 192, 0);
    // Bit 54 is set along with some low bits, so the end of the leap must clear that one bit and
    // keep 0x777.
    Put64(game::kUnitRecords + 112, 0x0040000000000777ull);
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}});
    LoopHeads heads(f.ctx);
    EXPECT_EQ(f.Frame(game::kLeap), k.calls);
    EXPECT_EQ(heads.Heads(), k.heads);
    EXPECT_EQ(GetF32(game::kUnitRecords + 68), k.speed_after);
    EXPECT_EQ(GetF32(kBody + 20), k.y_after);
    EXPECT_EQ(Get8(kParts + 185), k.motion_after);
    const RecordedCall& turn = f.s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(-0.5f));
    EXPECT_EQ(turn.fpr[1], Bits(0.125f));
    for (const RecordedCall& done : f.s.Calls(game::kMotionDone)) {
      EXPECT_EQ(done.Arg(0), kBody);
      EXPECT_EQ(done.Arg(1), k.motion);
    }
    for (const RecordedCall& start : f.s.Calls(game::kMotionStart)) {
      EXPECT_EQ(start.Arg(0), kBody);
      EXPECT_EQ(start.Arg(2), k.motion_after == 11 ? 60u : 300u);
      EXPECT_EQ(start.Arg(3), 0u);
    }
    if (!f.s.Calls(game::kStageMove).empty()) {
      EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[0].windows[0], 0), Bits(2.0f));
      EXPECT_EQ(Word(f.s.Calls(game::kStageMove)[0].windows[0], 8), Bits(-1.0f));
    }
    const bool ends = !f.s.Calls(game::kSetState).empty();
    if (ends) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kFirstState);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 192), ends ? 0x0015D260u : 0u);
    EXPECT_EQ(Get64(game::kUnitRecords + 112), ends ? 0x0000000000000777ull : 0x0040000000000777ull);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 68, 4},
                                   {game::kUnitRecords + 112, 8},
                                   {game::kUnitRecords + 192, 4},
                                   {kBody + 20, 4}}),
              "");
  }
}

}  // namespace
