// Tests of the hovering gunship's start routine, timed move state and turn-and-fire state
// (generated/guest/lifted_006/0017af30.cpp), against recording stand-ins. Values are chosen exact
// in single precision; the 1-in-10 chance succeeds for low 16 bits up to 6553; cooldowns by hand
// from ((r & 0xFFFF) * n) >> 16 with n = base + 5 * (((r' & 0xFFFF) * 5) >> 16).
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

constexpr u32 kStart = 0x0017C858;

TEST(GunshipStart, FlagDelayMainStatePositionAndMotion) {
  // r1 is the first draw and scales into the countdown; r2 is the second and widens the range n.
  // With base 10, 0x3334 * 5 >> 16 = 1, so n = 10 + 5 = 15. The high half of a draw must not
  // count: 0x7FFFFFFF acts as 0xFFFF, and 0xFFFF * 275 >> 16 = 274.
  struct Case {
    u8 base;
    u32 r1, r2, countdown;
  };
  const Case cases[] = {
      {0, 0x0000FFFF, 0x00000000, 0},      // n = 0
      {255, 0x7FFFFFFF, 0x0000FFFF, 274},  // n = 275: the longest delay
      {10, 0x00008000, 0x00003334, 7},     // n = 15: 0x8000 * 15 >> 16 = 7
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kStart);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    // The low bits are there to be kept: the start must add bit 54 and leave 0x5678 as it was.
    Put64(game::kUnitRecords + 112, 0x0000000000005678ull);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base);
    // Taken after the set-up writes, so that only the routine's own stores show up as changes.
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kParams, 512}});
    StandIns s;
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2)}));
    s.Add(game::kSetState);
    s.Add(game::kCopyQuadword);
    s.Add(game::kStartMotion, StandIns::Returns(0x44));
    // Copies the countdown word at the moment of the state change, which proves it was stored
    // before that call and not after.
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 16, 4)});
    s.Strict({kStart});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, kStart, kCaller, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kSetState, game::kCopyQuadword, game::kStartMotion}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kGunshipMainState);
    const std::vector<u8>& seen = s.Calls(game::kSetState)[0].windows[0];
    // Two bytes are enough and one is not, as the largest countdown in the table is 274.
    EXPECT_EQ(seen[0] | seen[1] << 8, k.countdown);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), game::kUnitRecords + 256);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), kBody + 16);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kStartMotion)[0].Arg(2), 1u);
    // The motion call comes last, and its result must still be in v0 when the start routine
    // returns.
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x44u);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), k.countdown);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    EXPECT_EQ(Get64(game::kUnitRecords + 112), 0x0040000000005678ull);
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kUnitRecords + 16, 4}, {game::kUnitRecords + 112, 8}, {game::kUnitRecords + 192, 4}}),
              "");
  }
}

struct GunshipFixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  explicit GunshipFixture(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    // The voice byte; the timed move must hand this 17 to the voice release.
    Put8(game::kUnitRecords + 121, 17);
    Put32(kBody + 220, kParams);
    // The height, of which the stage move must receive half, 3.0.
    PutF32(kBody + 216, 6.0f);
    // The speed: with a sine of 0.5 and a cosine of -0.25 the step is -0.5 * 2.5 = -1.25 in x and
    // 0.25 * 2.5 = 0.625 in z.
    PutF32(kParams + 84, 2.5f);
  }
  void Run(u32 routine) {
    // The arguments are set again for each run, since the context is reused and the frame before
    // may have left other values in these registers.
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(ctx, routine, kCaller);
  }
};

// Three frames of the timed move: a step (-sin * speed, -cos * speed) each frame with half the
// height in f12, the arena each frame, and on the frame that brings state_frames to 0 the chance,
// the shot, the main state and the voice release in that order.
TEST(GunshipTimedMove, StepsThenLeavesOnTheLastFrame) {
  // The two draws sit on either side of the 1-in-10 edge: 6553 * 10 = 65530 is just below 65536
  // and 6554 * 10 = 65540 just past it. The first also has bit 16 set, which must be ignored.
  for (u32 r : {0x00011999u, 0x0000199Au}) {  // low bits 6553: the shot; 6554: none
    GunshipFixture f(game::kGunshipTimed);
    Put32(game::kUnitRecords + 32, 3);
    // Shorter than the three frames, so the last frame shows that the fire countdown stops at 0
    // and does not wrap.
    Put32(game::kUnitRecords + 16, 2);
    PutF32(game::kUnitRecords + 48, 0.75f);
    f.s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    f.s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
    f.s.Add(game::kStageMove);
    // The step vector lies in the routine's stack frame, so its bytes have to be copied during the
    // call.
    f.s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    f.s.Add(game::kGunshipArena);
    f.s.Add(game::kRandom, StandIns::Returns(r));
    f.s.Add(game::kGunshipFire);
    f.s.Add(game::kSetState);
    f.s.Add(game::kVoiceStop);
    f.s.Strict({game::kGunshipTimed});
    const std::vector<u32> frame = {game::kSine, game::kCos, game::kStageMove, game::kGunshipArena};
    for (int i = 1; i <= 3; ++i) {
      // Marks where this frame's calls begin in the list that grows over all three frames.
      const size_t before = f.s.Order().size();
      f.Run(game::kGunshipTimed);
      std::vector<u32> seen(f.s.Order().begin() + static_cast<long>(before), f.s.Order().end());
      std::vector<u32> expected = frame;
      if (i == 3) {
        expected.push_back(game::kRandom);
        if (r == 0x00011999u) expected.push_back(game::kGunshipFire);
        expected.push_back(game::kSetState);
        expected.push_back(game::kVoiceStop);
      }
      EXPECT_EQ(seen, expected) << i;
      EXPECT_EQ(Get32(game::kUnitRecords + 32), static_cast<u32>(3 - i));
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
    for (const RecordedCall& sin : f.s.Calls(game::kSine)) EXPECT_EQ(sin.fpr[0], Bits(0.75f));
    for (const RecordedCall& cos : f.s.Calls(game::kCos)) EXPECT_EQ(cos.fpr[0], Bits(0.75f));
    const RecordedCall& move = f.s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), game::kUnitRecords);
    EXPECT_EQ(move.Arg(1), kBody);
    EXPECT_EQ(move.Arg(2), move.Sp() + 16);
    EXPECT_EQ(move.fpr[0], Bits(3.0f));
    const std::vector<u8>& v = move.windows[0];
    // The bytes are joined in little-endian order. The top byte is cast first because -1.25 is
    // 0xBFA00000, and 0xBF shifted by 24 would overflow a signed int.
    EXPECT_EQ(v[0] | v[1] << 8 | v[2] << 16 | static_cast<u32>(v[3]) << 24, Bits(-1.25f));
    EXPECT_EQ(v[8] | v[9] << 8 | v[10] << 16 | static_cast<u32>(v[11]) << 24, Bits(0.625f));
    EXPECT_EQ(f.s.Calls(game::kGunshipArena)[0].Arg(1), kBody);
    EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kGunshipMainState);
    EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 17u);
    EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    // Releasing the voice does not clear the stored byte.
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 17u);
    if (!f.s.Calls(game::kGunshipFire).empty()) {
      // A zero third argument marks the parting shot, in contrast to the 1 of the aligned shot in
      // the turn-and-fire state.
      EXPECT_EQ(f.s.Calls(game::kGunshipFire)[0].Arg(2), 0u);
    }
  }
}

// The frame count is lowered first and then compared with 0. Entered at 0 it becomes 0xFFFFFFFF,
// so the leaving branch is not taken and the frame makes only its four usual calls.
TEST(GunshipTimedMove, EnteredAtZeroKeepsGoing) {
  GunshipFixture f(game::kGunshipTimed);
  Put32(game::kUnitRecords + 32, 0);
  for (u32 a : {game::kSine, game::kCos, game::kStageMove, game::kGunshipArena}) f.s.Add(a);
  f.s.Strict({game::kGunshipTimed});
  f.Run(game::kGunshipTimed);
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 0xFFFFFFFFu);
  EXPECT_TRUE(CallsAre(f.s, {game::kSine, game::kCos, game::kStageMove, game::kGunshipArena}));
}

// One frame of the turn-and-fire state with scripted differences: V = (3, 4, 12), q = 4/13
// rounded toward zero (0x3E9D89D8, by exact fractions). Windows: yaw 0.25 / 0.125, pitch
// 0.5 / 0.375.
TEST(GunshipTurnFire, AlignedShotTurnDoneOrStillTurning) {
  const u32 nan = 0x7FC00000;
  struct Case {
    const char* what;
    // Raw bits of the yaw and pitch differences, so that NaN and values one step from a limit
    // reach the routine unchanged.
    u32 dy, dp;
    // What the turn call returns: 0 means still turning, while both 1 and -1 end the turn and lead
    // to the draw.
    u64 turned;
    u32 r;
    std::vector<u32> tail;
    std::vector<u32> sites;  // the tail's return addresses, from the routine's entry
  };
  // The turn, the aim and the two differences return to + 16 to + 64; the aimed shot and state to
  // + 72 and + 80; the turn's end draw, parting shot and state to + 88, + 96 and + 104.
  // clang-format off
  const Case cases[] = {
      {"aligned", Bits(0.2499999f), Bits(-0.3749999f), 0, 0, {game::kGunshipFire, game::kSetState}, {72, 80}},
      {"yaw at its window", Bits(0.25f), Bits(0.0f), 0, 0, {}, {}},
      {"pitch past, turn done, parting shot", Bits(-0.125f) ^ 1, Bits(0.5f), 1, 0x1999,
       {game::kRandom, game::kGunshipFire, game::kSetState}, {88, 96, 104}},
      {"NaN yaw, already there, no shot", nan, Bits(0.0f), static_cast<u64>(-1), 0x199A,
       {game::kRandom, game::kSetState}, {88, 104}},
      {"negative yaw in window, pitch NaN, still turning", Bits(-0.0625f), nan, 0, 0, {}, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GunshipFixture f(game::kTurnFire);
    // In address order: the turn rate, the offset added to the arc tangent, the low and high pitch
    // limits, then the four window values.
    PutF32(0x0043EDC8, 0.0625f);
    PutF32(0x0043EDCC, 0.25f);
    PutF32(0x0043EDD0, -0.5f);
    PutF32(0x0043EDD4, 0.625f);
    PutF32(0x0043EDD8, 0.25f);
    PutF32(0x0043EDDC, 0.125f);
    PutF32(0x0043EDE0, 0.5f);
    PutF32(0x0043EDE4, 0.375f);
    Put32(game::kUnitRecords + 16, 1);
    PutF32(game::kUnitRecords + 60, 1.75f);
    PutF32(kBody + 32, 0.125f);
    PutF32(kBody + 36, 1.5f);
    f.s.Add(game::kTurnTo, StandIns::Returns(k.turned));
    f.s.Add(game::kVectorSub, WritesOffset(3.0f, 4.0f, 12.0f));
    f.s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    f.s.Add(game::kWrap, StandIns::ReturnsFloat(1.0f));
    f.s.Add(game::kArcSin, StandIns::ReturnsFloat(0.875f));  // above the high limit: 0.625
    // The first call answers for yaw and the second for pitch, so the order of the two calls
    // matters. The captured case outlives the fixture, which is created anew for each case.
    f.s.Add(game::kAngleDiff,
            StandIns::Script({[&](Context& c) { c.fpr[0] = k.dy; }, [&](Context& c) { c.fpr[0] = k.dp; }}));
    f.s.Add(game::kRandom, StandIns::Returns(k.r));
    f.s.Add(game::kGunshipFire);
    f.s.Add(game::kSetState);
    f.s.Strict({game::kTurnFire});
    f.Run(game::kTurnFire);
    std::vector<u32> expected = {game::kTurnTo, game::kVectorSub, game::kAtan2,    game::kWrap,
                                 game::kArcSin, game::kAngleDiff, game::kAngleDiff};
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    ASSERT_EQ(f.s.Order(), expected);
    std::vector<u32> ras;
    // The seven calls up to the pitch difference are made in each case. Return addresses tell
    // apart shots and state changes that go to the same routine from different places.
    for (u32 o : {16u, 24u, 32u, 40u, 48u, 56u, 64u}) ras.push_back(game::kTurnFire + o);
    for (u32 o : k.sites) ras.push_back(game::kTurnFire + o);
    EXPECT_EQ(ReturnAddresses(f.s), ras);
    EXPECT_EQ(Get32(game::kUnitRecords + 16), 0u);
    const RecordedCall& turn = f.s.Calls(game::kTurnTo)[0];
    // The body's yaw turns towards the angle stored at + 60, not towards the aim worked out later
    // in the same frame.
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(1.75f));
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(1), kTarget + 16);
    EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    // 0.5 from the arc tangent plus the offset 0.25.
    EXPECT_EQ(f.s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(f.s.Calls(game::kArcSin)[0].fpr[0], 0x3E9D89D8u);
    const auto& diffs = f.s.Calls(game::kAngleDiff);
    EXPECT_EQ(diffs[0].fpr[0], Bits(1.0f));
    EXPECT_EQ(diffs[0].fpr[1], Bits(1.5f));
    // The pitch compared is the clamped 0.625, not the 0.875 that the arc sine returned.
    EXPECT_EQ(diffs[1].fpr[0], Bits(0.625f));
    EXPECT_EQ(diffs[1].fpr[1], Bits(0.125f));
    EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(1.0f));
    EXPECT_EQ(Get32(game::kUnitRecords + 52), Bits(0.625f));
    if (!f.s.Calls(game::kGunshipFire).empty()) {
      // The aligned shot passes 1 and the parting shot 0. The tail's first entry tells them apart,
      // because a parting shot follows a draw.
      EXPECT_EQ(f.s.Calls(game::kGunshipFire)[0].Arg(2), k.tail.front() == game::kGunshipFire ? 1u : 0u);
    }
    if (!f.s.Calls(game::kSetState).empty()) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kGunshipMainState);
    }
  }
}

}  // namespace
