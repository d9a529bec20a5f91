// Tests of the hovering gunship's circling and hovering attack states
// (generated/guest/lifted_006/0017af30.cpp), one frame each against recording stand-ins with
// scripted heading and pitch differences. Values are exact in single precision: heading target
// ((0.5 + 0.25) / 2) * 2 = 0.75, step (-2.5 * 0.5, -2.5 * -0.25) = (-1.25, 0.625), the pitch
// quotient 4/13 rounded toward zero 0x3E9D89D8 (by exact fractions). Tolerances: heading 0.25
// (positive) / 0.125 (0 or below), pitch 0.5 / 0.375.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// Every ordered comparison with a NaN is false, so the rows using it show which way the routine's
// tests fall when neither side of a limit holds.
constexpr u32 kNan = 0x7FC00000;

// One frame of an attack state. The two angle differences are kept as raw bits so that a NaN
// reaches the routine exactly as written.
struct Case {
  const char* what;
  u32 yd, pd;
  u32 frames;  // state_frames on entry
  u32 r;
  std::vector<u32> tail;   // the calls after the fixed part of the frame
  std::vector<u32> heads;  // the budget points charged
  u32 frames_after;
  std::vector<u32> sites;  // the tail's return addresses, from the routine's entry
};

// Lays out the unit, body, parameters and target for one frame, then scripts every callee. The
// caller passes the address of the four tolerances because each state reads its own block. The
// other constants differ between the two states and are written by the tests.
struct AttackFixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  AttackFixture(u32 routine, u32 data, const Case& k) {
    AddGameRow(table, routine);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    // The fire countdown starts at 3, and CheckAim expects 2 after the frame.
    Put32(game::kUnitRecords + 16, 3);
    Put32(game::kUnitRecords + 32, k.frames);
    // This byte is what the voice release must receive as its first argument.
    Put8(game::kUnitRecords + 121, 80);
    // Seeded in both tests: hovering must clear this word when it leaves, and circling must never
    // touch it.
    Put32(game::kUnitRecords + 192, 0x0015D260);
    Put32(kBody + 220, kParams);
    PutF32(kBody + 32, 0.125f);
    PutF32(kBody + 36, 0.5f);
    PutF32(kParams + 84, 2.5f);
    PutF32(kTarget + 20, 20.0f);
    // The tolerances, 16 bytes from data on.
    PutF32(data, 0.25f);
    PutF32(data + 4, 0.125f);
    PutF32(data + 8, 0.5f);
    PutF32(data + 12, 0.375f);
    s.Add(game::kTurnTo, StandIns::Returns(0));
    s.Add(game::kMoveToward, StandIns::Returns(0));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
    s.Add(game::kStageMove);
    // The step vector is copied at the moment of the call, since it is passed by address and may
    // be gone once the routine returns.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    // The offset (3, 4, 12) has length 13, because 9 + 16 + 144 = 169, which makes the pitch
    // quotient 4 / 13.
    s.Add(game::kVectorSub, WritesOffset(3.0f, 4.0f, 12.0f));
    s.Add(game::kAtan2, StandIns::ReturnsFloat(1.0f));
    // The wrap answers 1.5 rather than its input 1.25, so storing the unwrapped angle would show
    // in CheckAim.
    s.Add(game::kWrap, StandIns::ReturnsFloat(1.5f));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.875f));  // above the high limit 0.625
    // The first difference asked for is the heading's and the second the pitch's. The lambdas
    // write the bits straight into the float return register.
    s.Add(game::kAngleDiff, StandIns::Script({[yd = k.yd](Context& c) { c.fpr[0] = yd; },
                                        [pd = k.pd](Context& c) { c.fpr[0] = pd; }}));
    s.Add(game::kGunshipArena);
    s.Add(game::kRandom, StandIns::Returns(k.r));
    s.Add(game::kGunshipFire);
    s.Add(game::kSetState);
    s.Add(game::kVoiceStop);
    s.Strict({routine});
  }
};

// Checks the aiming that both states share: target minus body, then the yaw from x and z, then the
// pitch from height over length, limited before it is stored and compared.
void CheckAim(const StandIns& s) {
  // The difference goes into the routine's own frame at sp + 16, which holds only while the frame
  // layout stays as it is.
  EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(0), s.Calls(game::kVectorSub)[0].Sp() + 16);
  EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(1), kTarget + 16);
  EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(12.0f));
  EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.25f));  // 1.0 + the offset 0.25
  EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3E9D89D8u);
  const auto& diffs = s.Calls(game::kAngleDiff);
  EXPECT_EQ(diffs[0].fpr[0], Bits(1.5f));
  EXPECT_EQ(diffs[1].fpr[0], Bits(0.625f));  // the limited pitch
  EXPECT_EQ(diffs[1].fpr[1], Bits(0.125f));
  EXPECT_EQ(Get32(game::kUnitRecords + 48), Bits(1.5f));
  EXPECT_EQ(Get32(game::kUnitRecords + 52), Bits(0.625f));
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 2u);
}

// The calls in order; each written call returns to its own place in the routine at entry: the
// fixed part's at head_sites, the tail's at the case's sites.
void CheckTail(const StandIns& s, const Case& k, const std::vector<u32>& head, u32 entry,
               const std::vector<u32>& head_sites) {
  // Each row lists only what follows the fixed part, so the expected order is the state's head
  // with the row's tail appended.
  std::vector<u32> expected = head;
  expected.insert(expected.end(), k.tail.begin(), k.tail.end());
  EXPECT_EQ(s.Order(), expected);
  std::vector<u32> ras;
  for (u32 o : head_sites) ras.push_back(entry + o);
  for (u32 o : k.sites) ras.push_back(entry + o);
  EXPECT_EQ(ReturnAddresses(s), ras);
  for (const RecordedCall& fire : s.Calls(game::kGunshipFire)) {
    EXPECT_EQ(fire.Arg(0), game::kUnitRecords);
    EXPECT_EQ(fire.Arg(1), kBody);
    // An attack shot opens the tail and passes 1. A parting shot follows a random draw and passes
    // 0, so the first call of the tail tells them apart.
    EXPECT_EQ(fire.Arg(2), k.tail.front() == game::kGunshipFire ? 1u : 0u);
  }
  // Whichever way a state ends, it hands over to the main state.
  for (const RecordedCall& state : s.Calls(game::kSetState)) EXPECT_EQ(state.Arg(1), game::kGunshipMainState);
  for (const RecordedCall& voice : s.Calls(game::kVoiceStop)) {
    EXPECT_EQ(voice.Arg(0), 80u);
    EXPECT_EQ(voice.Arg(1), 1u);
  }
  EXPECT_EQ(Get32(game::kUnitRecords + 32), k.frames_after);
}

// Aligned means a positive difference strictly below its tolerance, or one of 0 or below strictly
// above the negated tolerance. An attack leaves at once with the frame counter untouched.
// Otherwise the counter drops, and reaching exactly 0 leaves, so an entry value of 0 wraps and
// stays. The parting shot looks at the low half of the draw: 0x1999 fires and 0x199A does not,
// about one chance in ten.
TEST(GunshipCircling, SightTestsBudgetPointsAndLeaving) {
  // The attack's shot, state and voice release return to + 112 to + 128, the leaving's draw,
  // parting shot, state and voice release to + 136 to + 160.
  // clang-format off
  const Case cases[] = {
      {"aligned, both positive", Bits(0.2499999f), Bits(0.4999999f), 180, 0,
       {game::kGunshipFire, game::kSetState, game::kVoiceStop},
       {0x0017D0E8, 0x0017D12C}, 180, {112, 120, 128}},
      {"aligned, heading 0, pitch negative", Bits(0.0f), Bits(-0.25f), 5, 0,
       {game::kGunshipFire, game::kSetState, game::kVoiceStop}, {}, 5, {112, 120, 128}},
      {"heading positive at its tolerance", Bits(0.25f), Bits(0.0f), 5, 0, {}, {0x0017D160}, 4, {}},
      {"heading negative past its tolerance", Bits(-0.125f), Bits(0.0f), 5, 0, {}, {}, 4, {}},
      {"pitch positive past", Bits(0.125f), Bits(0.5f), 5, 0, {}, {0x0017D0E8, 0x0017D160}, 4, {}},
      {"pitch negative past", Bits(-0.0625f), Bits(-0.375f), 5, 0, {}, {0x0017D160}, 4, {}},
      {"NaN heading", kNan, Bits(0.0f), 5, 0, {}, {}, 4, {}},
      {"last frame, parting shot", Bits(-1.0f), Bits(0.0f), 1, 0x00021999,
       {game::kRandom, game::kGunshipFire, game::kSetState, game::kVoiceStop},
       {}, 0, {136, 144, 152, 160}},
      {"last frame, no shot", Bits(1.0f), Bits(0.0f), 1, 0x0000199A, {game::kRandom, game::kSetState, game::kVoiceStop},
       {0x0017D160}, 0, {136, 152, 160}},
      {"entered at 0: wraps, stays", Bits(1.0f), Bits(0.0f), 0, 0, {}, {0x0017D160}, 0xFFFFFFFF, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The constants sit directly before the tolerance block at 0x0043ED74. The 0.0625 is the step
    // given to both turns, and 0.625 is the upper pitch limit that the scripted 0.875 runs into.
    PutF32(0x0043ED5C, 0.0625f);
    PutF32(0x0043ED60, 0.25f);
    PutF32(0x0043ED64, 2.0f);
    PutF32(0x0043ED68, 0.25f);
    PutF32(0x0043ED6C, -0.5f);
    PutF32(0x0043ED70, 0.625f);
    AttackFixture f(game::kGunshipCircle, 0x0043ED74, k);
    // The snapshot has to follow the fixture, or the fixture's own writes would count as changes.
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kTarget, 384}, {kParams, 512}});
    LoopHeads heads(f.ctx);
    SetArgs(f.ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(f.ctx, game::kGunshipCircle, kCaller);
    CheckTail(f.s, k,
              {game::kTurnTo, game::kTurnTo, game::kSine, game::kCos, game::kStageMove, game::kVectorSub, game::kAtan2,
               game::kWrap, game::kArcSin, game::kGunshipArena, game::kAngleDiff, game::kAngleDiff},
              game::kGunshipCircle, {16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104});
    // 0x0017D0E8 is charged when a positive heading passes and 0x0017D12C when a positive pitch
    // passes. 0x0017D160 is charged when a positive heading or either sign of pitch fails; a
    // heading of 0 or below that fails, or a NaN one, charges nothing.
    EXPECT_EQ(heads.Heads(), k.heads);
    CheckAim(f.s);
    // The first turn levels the pitch toward 0, and the second brings the heading round to the
    // circling target.
    const auto& turns = f.s.Calls(game::kTurnTo);
    EXPECT_EQ(turns[0].Arg(0), kBody + 32);
    EXPECT_EQ(turns[0].fpr[0], 0u);
    EXPECT_EQ(turns[0].fpr[1], Bits(0.0625f));
    EXPECT_EQ(turns[1].Arg(0), kBody + 36);
    EXPECT_EQ(turns[1].fpr[0], Bits(0.75f));
    EXPECT_EQ(turns[1].fpr[1], Bits(0.0625f));
    const RecordedCall& move = f.s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), game::kUnitRecords);
    EXPECT_EQ(move.Arg(1), kBody);
    const std::vector<u8>& v = move.windows[0];
    // The bytes are put together in little-endian order, x from byte 0 and z from byte 8. The top
    // byte is cast first because a u8 promotes to int, and 0xBF, the top byte of -1.25, shifted by
    // 24 would not fit.
    EXPECT_EQ(v[0] | v[1] << 8 | v[2] << 16 | static_cast<u32>(v[3]) << 24, Bits(-1.25f));
    EXPECT_EQ(v[8] | v[9] << 8 | v[10] << 16 | static_cast<u32>(v[11]) << 24, Bits(0.625f));
    EXPECT_EQ(snap.ChangesOutside(
                  {{game::kUnitRecords + 16, 4}, {game::kUnitRecords + 32, 4}, {game::kUnitRecords + 48, 8}}),
              "");
  }
}

// Unlike circling, an attack here neither changes state nor stops the frame count, so 90 becomes
// 89. On the last frame the aligned row draws no attack shot, only the parting chance. The budget
// point 0x0017D3F0 belongs to a positive heading that passes, and is charged even when the pitch
// then fails.
TEST(GunshipHovering, HeightSightAttacksAndLeaving) {
  // The attack's shot returns to + 96, the leaving's draw, parting shot, state and voice release
  // to + 104 to + 128.
  // clang-format off
  const Case cases[] = {
      {"aligned, heading positive: attack, stays", Bits(0.125f), Bits(-0.25f), 90, 0, {game::kGunshipFire},
       {0x0017D3F0}, 89, {96}},
      {"heading 0 passes the other tolerance", Bits(0.0f), Bits(0.25f), 90, 0, {game::kGunshipFire}, {}, 89, {96}},
      {"pitch past", Bits(0.125f), Bits(0.5f), 90, 0, {}, {0x0017D3F0}, 89, {}},
      {"NaN pitch", Bits(-0.0625f), kNan, 90, 0, {}, {}, 89, {}},
      {"last frame aligned: only the parting chance", Bits(0.125f), Bits(0.0f), 1, 0x1999,
       {game::kRandom, game::kGunshipFire, game::kSetState, game::kVoiceStop}, {}, 0, {104, 112, 120, 128}},
      {"last frame, no shot", Bits(0.125f), Bits(0.0f), 1, 0x199A, {game::kRandom, game::kSetState, game::kVoiceStop},
       {}, 0, {104, 120, 128}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PutF32(0x0043ED84, 0.0625f);
    PutF32(0x0043ED88, 1.5f);
    PutF32(0x0043ED8C, 0.25f);
    PutF32(0x0043ED90, -0.5f);
    PutF32(0x0043ED94, 0.625f);
    PutF32(0x0043ED98, 0.03125f);
    AttackFixture f(game::kGunshipHover, 0x0043ED9C, k);
    PutF32(kBody + 20, 12.0f);
    PutF32(game::kUnitRecords + 204, 11.0f);
    // Keeps the word at + 192 as it was when the state was set, which is the only way to see the
    // order of that call and the clearing.
    f.s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 192, 4)});
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 384}, {kTarget, 384}, {kParams, 512}});
    LoopHeads heads(f.ctx);
    SetArgs(f.ctx, {game::kUnitRecords, kBody});
    CallGuestFrom(f.ctx, game::kGunshipHover, kCaller);
    CheckTail(f.s, k,
              {game::kTurnTo, game::kMoveToward, game::kVectorSub, game::kAtan2, game::kWrap, game::kArcSin,
               game::kTurnTo, game::kAngleDiff, game::kAngleDiff, game::kGunshipArena},
              game::kGunshipHover, {16, 24, 32, 40, 48, 56, 64, 72, 80, 88});
    EXPECT_EQ(heads.Heads(), k.heads);
    CheckAim(f.s);
    const auto& turns = f.s.Calls(game::kTurnTo);
    EXPECT_EQ(turns[0].Arg(0), kBody + 32);
    EXPECT_EQ(turns[0].fpr[1], Bits(0.0625f));
    // Hovering turns toward the wrapped aim heading 1.5 itself, with a smaller step than the one
    // used for levelling.
    EXPECT_EQ(turns[1].Arg(0), kBody + 36);
    EXPECT_EQ(turns[1].fpr[0], Bits(1.5f));
    EXPECT_EQ(turns[1].fpr[1], Bits(0.03125f));
    const RecordedCall& climb = f.s.Calls(game::kMoveToward)[0];
    EXPECT_EQ(climb.Arg(0), kBody + 20);
    // The goal of the climb is the target's height, 20, taken before any limit; the limit is
    // applied to the body afterwards.
    EXPECT_EQ(climb.fpr[0], Bits(20.0f));
    EXPECT_EQ(climb.fpr[1], Bits(1.5f));
    EXPECT_EQ(GetF32(kBody + 20), 11.0f);  // held at y_limit
    const bool leaves = k.frames == 1;
    EXPECT_EQ(Get32(game::kUnitRecords + 192), leaves ? 0u : 0x0015D260u);
    if (leaves) {
      // The frame routine is cleared after the state change.
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].windows[0], (std::vector<u8>{0x60, 0xD2, 0x15, 0x00}));
    }
    // Beyond what circling may change, hovering may write the word at + 192 and the body's height.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 16, 4},
                                   {game::kUnitRecords + 32, 4},
                                   {game::kUnitRecords + 48, 8},
                                   {game::kUnitRecords + 192, 4},
                                   {kBody + 20, 4}}),
              "");
  }
}

}  // namespace
