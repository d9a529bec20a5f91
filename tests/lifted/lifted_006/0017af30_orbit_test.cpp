// Tests of the orbiting gunner's orbit and idle states (generated/guest/lifted_006/0017af30.cpp):
// stand-ins for the angle, vector, motion, fire and state routines, the guest's own soft-double
// routines (the game's table) for the orbit step. The orbit step's expected floats are an independent model (IEEE
// doubles, the sum rounded to the nearest float): 1.0 + (-1 * 0.5) * 0.25 = 0.875 and
// 1.0 + (1 * 0.1) * 0.3 = 1.03, float 0x3F83D70A. The pitch quotient 12/13 rounded toward zero is
// 0x3F6C4EC4 (exact fractions). The radius (0.5 * 2 + 1) * 135 = 270 puts the orbit point at
// (100 - 270 * 0.5, 200 - 270 * -0.25) = (-35, 267.5).
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_006/0017af30_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace gunship_kit;

// The unit under test is record 30, just past the records 0 to 29 that Prepare marks inactive, so
// filling the candidate field cannot overwrite it. The other addresses are separate guest blocks
// that Prepare links by pointers: unit to body and objects, body to parts and parameters.
constexpr u32 kUnit = game::kUnitRecords + 384 * 30, kBody = 0x01000000, kParams = 0x01001000;
constexpr u32 kParts = 0x01003000, kAnchors = 0x01004000, kObject1 = 0x01005000, kObject2 = 0x01005400;
constexpr u32 kCandidateBodies = 0x01010000;

// Rebuilds a little-endian word from captured bytes. The top byte is widened to u32 before its
// shift, because a byte of 0x80 or more shifted by 24 as an int would reach the sign bit.
u32 Word(const std::vector<u8>& b, int at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
}
u32 UnitAt(u32 i) { return game::kUnitRecords + 384 * i; }

// One record of the search field. It has no y because Prepare sets no candidate height: the
// expected squared distance 25 comes from x and z alone, while the pitch check also counts the
// gunner's own y of 12.
struct Candidate {
  u32 record;
  float x, z;
  bool active;
};

struct OrbitCase {
  const char* what;
  u32 arrived;
  u32 counter;
  // Raw bits of two IEEE doubles, placed in guest memory as they are because the routine
  // multiplies them with the soft-double routines.
  u64 step_a, step_b;
  u32 countdown;
  // far_bound is held against the squared distance 25, not against 5: 20 makes the frame far, 30
  // makes it near. t is the angle difference kAngleDiff returns for the heading.
  float far_bound, t;
  // Zero describes a unit without a second object; the word at kObject2 + 200 must then keep its
  // mark.
  u32 second_object;
  u8 motion_playing;
  std::vector<Candidate> candidates;
  // expected
  std::vector<u32> calls;
  std::vector<u32> sites;  // the calls' return addresses, from the routine's entry
  u32 angle_after, counter_after;
  u8 direction_after;
  u32 target_record;
  // The word at +16 after the frame: a start of 3 is counted down to 2, while the frames that
  // start at 0 fire and end at 30.
  u32 countdown_after;
  u32 motion;
};

void Prepare(const OrbitCase& k) {
  Put32(game::kObjectTableWord, kAnchors);
  // The unit's word at +36 holds 258, so the anchor is entry 258 of the object table, 384 bytes an
  // entry. Its x, z and yaw feed the orbit point and the first cosine input, 1.0 - 0.25 = 0.75.
  PutF32(kAnchors + 384 * 258 + 16, 100.0f);
  PutF32(kAnchors + 384 * 258 + 24, 200.0f);
  PutF32(kAnchors + 384 * 258 + 36, 0.25f);
  // The floats the routine reads from 0x0043ECE0 on, in table order, so a value must not change
  // place. Only the eleventh, the far bound, differs from case to case.
  const float data[] = {2.0f, 1.0f, 3.0f, 1.0f, 0.25f, -0.5f, 0.625f, 30.0f, 0.125f, 0.0f, k.far_bound,
                        -0.25f, 0.25f, -0.25f, 0.25f};
  for (u32 i = 0; i < 15; ++i) PutF32(0x0043ECE0 + 4 * i, data[i]);
  Put64(0x004341E8, k.step_a);
  Put64(0x004341F0, k.step_b);
  Put32(kUnit, kBody);
  Put8(kUnit + 15, 1);
  Put32(kUnit + 16, k.countdown);
  Put32(kUnit + 32, k.counter);
  Put32(kUnit + 36, 258);
  Put32(kUnit + 40, kObject1);
  Put32(kUnit + 44, k.second_object);
  PutF32(kUnit + 60, 1.0f);
  // A mark that no outcome of the frame stores: the checks expect 1, 0 or 0xFFFFFFFF after a
  // write, so a surviving 0xEEEEEEEE shows that the word was left alone.
  Put32(kObject1 + 200, 0xEEEEEEEE);
  Put32(kObject2 + 200, 0xEEEEEEEE);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 12.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 28, 1.0f);
  PutF32(kBody + 36, 0.125f);
  Put32(kBody + 160, kParts);
  PutF32(kBody + 216, 6.0f);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.5f);
  PutF32(kParams + 84, 4.0f);
  Put8(kParams + 178, 10);
  Put8(kParts + 185, k.motion_playing);
  // Bit 0x80 at +90 takes a record out of the search. All 30 records get it before the listed
  // candidates are written, so one left active by an earlier case cannot be chosen.
  for (u32 i = 0; i < 30; ++i) Put8(UnitAt(i) + 90, 0x80);
  for (const Candidate& cand : k.candidates) {
    const u32 body = kCandidateBodies + 0x200 * cand.record;
    Put32(UnitAt(cand.record), body);
    Put8(UnitAt(cand.record) + 90, cand.active ? 0x00 : 0x80);
    PutF32(body + 16, cand.x);
    PutF32(body + 24, cand.z);
  }
}

// The records 4, 5, 8 and 9 and above 21 are never candidates; an inactive one is skipped; of two
// at the same distance the lower record wins. The search runs on the moved body at (11, 18):
// record 6 at (14, 22) lies at d2 = 3^2 + 4^2 = 25, record 7 at (8, 14) as far.
const std::vector<Candidate> kField = {{4, 11, 18, true},  {5, 11, 18, true}, {8, 11, 18, true}, {9, 11, 18, true},
                                       {22, 11, 18, true}, {3, 11, 18, false}, {7, 8, 14, true},  {6, 14, 22, true},
                                       {2, 111, 118, true}};

TEST(OrbitState, FrameWithTargetOrbitStepFireAndMotion) {
  const std::vector<u32> head = {game::kCopyQuadword, game::kCos,          game::kCos,     game::kSine,
                                 game::kCos,          game::kCopyQuadword, game::kVecStep, game::kStageMove};
  const std::vector<u32> doubles = {game::kWrap};  // after the real soft-double steps
  const std::vector<u32> aim = {game::kArcSin, game::kAtan2, game::kWrap, game::kTurnTo, game::kTurnTo};
  const std::vector<u32> fire = {game::kAngleDist, game::kChance, game::kRandom, game::kUnitFire, game::kRandom};
  const std::vector<u32> heading = {game::kAtan2, game::kWrap, game::kAngleDiff};
  auto cat = [](std::initializer_list<std::vector<u32>> parts) {
    std::vector<u32> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Each written call returns to its own place whichever parts run: the head + 16 to + 72, the
  // period's draw + 80, the step's wrap + 136 (the soft-double calls before it run for real),
  // the aim + 152 to + 184, the fire decision + 192 to + 224, the heading + 232 to + 248, the
  // motion + 256.
  const std::vector<u32> head_sites = {16, 24, 32, 40, 48, 56, 64, 72}, aim_sites = {152, 160, 168, 176, 184};
  const std::vector<u32> fire_sites = {192, 200, 208, 216, 224}, heading_sites = {232, 240, 248};
  const u64 half = 0x3FE0000000000000ull, quarter = 0x3FD0000000000000ull;
  // clang-format off
  const OrbitCase cases[] = {
      {"arrival ends the period: reversed, far, fires at the centre", 1, 1, half, quarter, 0, 20.0f, -0.3f, kObject2, 0,
       kField, cat({head, {game::kRandom}, doubles, aim, fire, heading, {game::kMotionStart}}),
       cat({head_sites, {80, 136}, aim_sites, fire_sites, heading_sites, {256}}), Bits(0.875f), 240, 0xFF, 6, 30, 8},
      {"arrival mid-period, inexact step, near, keep-frame motion 5", 1, 5, 0x3FB999999999999Aull,
       0x3FD3333333333333ull, 3, 30.0f, 0.3f, 0, 0, kField, cat({head, doubles, aim, heading, {game::kMotionKeep}}),
       cat({head_sites, {136}, aim_sites, heading_sites, {256}}), 0x3F83D70A, 4, 0x01, 6, 2, 5},
      {"no arrival, near, motion 2 already playing", 0, 5, half, quarter, 0, 30.0f, 0.0f, kObject2, 2, kField,
       cat({head, aim, fire, heading}), cat({head_sites, aim_sites, fire_sites, heading_sites}), Bits(1.0f), 5, 0x01,
       6, 30, 2},
  };
  // clang-format on
  for (const OrbitCase& k : cases) {
    SCOPED_TRACE(k.what);
    UseGameFunctions();  // the soft-double routines run for real with their helpers
    Prepare(k);
    StandIns s;
    // The copy must really happen: the orbit point is expected to carry y 12 and w 1, which are
    // the body's own values and not results of the orbit formula.
    s.Add(game::kCopyQuadword, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 16));
    });
    // The third cosine differs so that the axes cannot be swapped unnoticed: the sine 0.5 gives x
    // = 100 - 270 * 0.5 = -35, this cosine gives z = 200 - 270 * -0.25 = 267.5.
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.5f),
                                  StandIns::ReturnsFloat(-0.25f)}));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    // Overwrites x and z of the position a1 points at, which lies on the routine's own stack at sp
    // + 16. The step passed to kStageMove is then new minus old: 11 - 10 = 1 and 18 - 20 = -2.
    s.Add(game::kVecStep, [&k](Context& c) {
      const u32 q = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(q, 11.0f);
      PutF32(q + 8, 18.0f);
      c.gpr[lifted::kV0] = k.arrived;
    });
    // Keeps the 16 bytes behind a0 as they are at the call, so that the orbit point can still be
    // checked once the routine has returned.
    s.Capture(game::kVecStep, {StandIns::AtRegister(lifted::kA0, 16)});
    // The search depends on this move. From the old place (10, 20) record 6 would lie at 4^2 + 2^2
    // = 20 and record 7 at 2^2 + 6^2 = 40, so the tie at 25 would not be tested.
    s.Add(game::kStageMove, [](Context& c) {  // moves the body by the step
      const u32 v = static_cast<u32>(c.gpr[lifted::kA2]);
      PutF32(kBody + 16, GetF32(kBody + 16) + GetF32(v));
      PutF32(kBody + 24, GetF32(kBody + 24) + GetF32(v + 8));
    });
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 12)});
    s.Add(game::kRandom,
          StandIns::Script({StandIns::Returns(0x5555), StandIns::Returns(19660), StandIns::Returns(0xFFFF)}));
    // Only a counter that runs out draws a new period. In the other cases the first random number
    // is the one drawn before the shot, so the script has to begin at 19660.
    if (k.counter != 1) s.Add(game::kRandom, StandIns::Script({StandIns::Returns(19660), StandIns::Returns(0xFFFF)}));
    // Hands the argument in f12 back in f0 unchanged, so the angles that pass through it can be
    // compared exactly.
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kArcSin, StandIns::ReturnsFloat(1.0f));
    // The order matters: the first call belongs to the aim at the target, the second to the
    // heading of the move, whose -0.5 must reach kAngleDiff.
    s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(-0.5f)}));
    s.Add(game::kTurnTo);
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(0.1f));
    s.Add(game::kChance, StandIns::Returns(1));
    s.Add(game::kUnitFire);
    s.Add(game::kAngleDiff, [t = k.t](Context& c) { c.fpr[0] = Bits(t); });
    s.Add(game::kMotionStart);
    s.Add(game::kMotionKeep);
    s.Add(game::kSetState);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, game::kTwinState, kCaller);
    // An ASSERT, since the checks below index the recorded calls by position and would read
    // entries that do not exist if a call were absent.
    ASSERT_EQ(s.Order(), k.calls);
    std::vector<u32> ras;
    for (u32 o : k.sites) ras.push_back(game::kTwinState + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.75f));  // orbit_angle - anchor yaw
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.0f));
    const std::vector<u8>& point = s.Calls(game::kVecStep)[0].windows[0];
    EXPECT_EQ(Word(point, 0), Bits(-35.0f));
    EXPECT_EQ(Word(point, 4), Bits(12.0f));
    EXPECT_EQ(Word(point, 8), Bits(267.5f));
    EXPECT_EQ(Word(point, 12), Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kVecStep)[0].fpr[0], Bits(2.0f));
    EXPECT_EQ(s.Calls(game::kVecStep)[0].Arg(1), s.Calls(game::kVecStep)[0].Sp() + 16);
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(Word(move.windows[0], 0), Bits(1.0f));
    EXPECT_EQ(Word(move.windows[0], 8), Bits(-2.0f));
    EXPECT_EQ(move.fpr[0], Bits(3.0f));
    EXPECT_EQ(Get32(kUnit + 60), k.angle_after);
    // On arrival a counter of 1 runs out and is drawn anew as 240, and 5 becomes 4; without
    // arrival 5 stays. The direction byte is signed, so the 0xFF expected after the period's end
    // is -1.
    EXPECT_EQ(Get32(kUnit + 32), k.counter_after);
    EXPECT_EQ(Get8(kUnit + 15), k.direction_after);
    EXPECT_EQ(Get32(kUnit + 304), kCandidateBodies + 0x200 * k.target_record);
    EXPECT_EQ(GetF32(kUnit + 56), 25.0f);
    // dy is the body's own y, 12: 12 / sqrt(9 + 144 + 16) = 12 / 13.
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0x3F6C4EC4u);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    EXPECT_EQ(Get32(kUnit + 52), Bits(1.0f));
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.75f));
    const auto& turns = s.Calls(game::kTurnTo);
    EXPECT_EQ(turns[0].Arg(0), kBody + 36);
    EXPECT_EQ(turns[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(turns[0].fpr[1], Bits(0.25f));
    EXPECT_EQ(turns[1].Arg(0), kParts + 656);
    // The full arc sine 1.0 is stored at +52, but the turn gets only 0.625, the seventh float of
    // the table. Both values are checked to keep the stored aim apart from the limited one.
    EXPECT_EQ(turns[1].fpr[0], Bits(0.625f));
    EXPECT_EQ(turns[1].fpr[1], Bits(0.5f));
    EXPECT_EQ(Get32(kUnit + 16), k.countdown_after);
    if (!s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& shot = s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(shot.Arg(2), 1u);
      EXPECT_EQ(shot.Arg(3), kCandidateBodies + 0x200 * k.target_record);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), 1u);
    }
    // The heading of the move: previous (10, 20) minus current (11, 18).
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[0], Bits(-1.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[1].fpr[1], Bits(2.0f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(-0.5f));
    const bool far = k.far_bound < 25.0f;
    EXPECT_EQ(Get32(kObject1 + 200), far ? 1u : 0u);
    // Far stores 1 and 0xFFFFFFFF in the two objects, near stores 0 in both. A missing second
    // object comes first in the choice because then neither value may be written.
    EXPECT_EQ(Get32(kObject2 + 200), k.second_object == 0 ? 0xEEEEEEEEu : far ? 0xFFFFFFFFu : 0u);
    const u32 start = far ? game::kMotionStart : game::kMotionKeep;
    // With motion 2 already playing, the third case starts nothing and this block is skipped. A
    // missing call in the other cases has already failed the comparison of the call order.
    if (!s.Calls(start).empty()) {
      EXPECT_EQ(s.Calls(start)[0].Arg(0), kBody);
      EXPECT_EQ(s.Calls(start)[0].Arg(1), k.motion);
      EXPECT_EQ(s.Calls(start)[0].Arg(2), 300u);
      EXPECT_EQ(s.Calls(start)[0].Arg(3), 1u);
    }
  }
}

// With no target the frame must still orbit and move, then hand over to the idle state before any
// aim, fire or motion. kVecStep returns 0, so the soft-double step is not reached and a table with
// this one routine is enough.
TEST(OrbitState, NoCandidateLeftGoesIdleAtOnce) {
  GuestTable table;
  AddGameRow(table, game::kTwinState);
  table.Register();
  OrbitCase k{};
  k.counter = 5;
  k.far_bound = 20.0f;
  k.second_object = kObject2;
  // Both records would win if their rule were ignored: 6 lies at 3^2 + 4^2 = 25 but is inactive,
  // and 4 is active at the body's own place but is one of the excluded records.
  k.candidates = {{6, 13, 24, false}, {4, 10, 20, true}};
  Prepare(k);
  StandIns s;
  for (u32 a : {game::kCopyQuadword, game::kCos, game::kSine, game::kStageMove, game::kSetState}) s.Add(a);
  s.Add(game::kVecStep, StandIns::Returns(0));
  s.Strict({game::kTwinState});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuestFrom(ctx, game::kTwinState, kCaller);
  ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kCos, game::kCos, game::kSine, game::kCos, game::kCopyQuadword,
                           game::kVecStep, game::kStageMove, game::kSetState}));
  std::vector<u32> ras;
  // Neither 80 nor 136 appears, as there is no arrival. The hand-over returns to + 144, between
  // the step's wrap and the first call of the aim at + 152.
  for (u32 o : {16u, 24u, 32u, 40u, 48u, 56u, 64u, 72u, 144u}) ras.push_back(game::kTwinState + o);
  EXPECT_EQ(ReturnAddresses(s), ras) << "the idle hand-over after the skipped orbit step";
  EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kOrbitIdle);
  // The word that holds the nearest squared distance when a target is found. Here it is
  // 0x4F000000, 2^31 as a float, and the target word at +304 ends as zero.
  EXPECT_EQ(Get32(kUnit + 56), 0x4F000000u);
  EXPECT_EQ(Get32(kObject1 + 200), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(kUnit + 304), 0u);
}

// Motion 0 already playing needs no call; any other, here 6, is replaced by motion 0. The routine
// itself may write nothing to the unit, body or parts.
TEST(OrbitIdle, KeepsMotionZeroAsATailCall) {
  for (u8 motion : {u8{0}, u8{6}}) {
    GuestTable table;
    AddGameRow(table, game::kOrbitIdle);
    table.Register();
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, motion);
    // Taken after the setup writes, so that a difference reported at the end can only come from
    // the call.
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}, {kParts, 256}});
    StandIns s;
    s.Add(game::kMotionStart);
    s.Strict({game::kOrbitIdle});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuestFrom(ctx, game::kOrbitIdle, kCaller);
    ASSERT_EQ(s.Calls(game::kMotionStart).size(), motion == 0 ? 0u : 1u);
    if (motion != 0) {
      const RecordedCall& start = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(start.Arg(0), kBody);
      EXPECT_EQ(start.Arg(1), 0u);
      EXPECT_EQ(start.Arg(2), 300u);
      EXPECT_EQ(start.Arg(3), 1u);
      // The return address is still the test's caller: the routine jumps to kMotionStart without
      // setting its own, which is what makes it a tail call.
      EXPECT_EQ(start.Ra(), kCaller);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
