// The game's further unit kinds and their shared update (guest 0x270df0-0x27516f), translated:
// the frame-sync capture of the two player machines and its check display; the single steps of
// the shared unit update (firing the selected weapon, driving toward the commanded direction or
// along the fixed vector, scaling the velocity, the turn acceleration and the step sounds); the
// ground probe and the release handler of the kinds with two attached objects; the init, state
// and behaviour routines of the unit kinds, and the rating and action routines of the game's
// behaviour tables.
//
// How these functions are written:
//  - Frames are opened (sp lowered) wherever a callee reads a record on the stack: the vectors
//    passed by address lie from sp+0 upward.
//  - EE single-float arithmetic goes through generated/float.h, comparisons on the values the
//    arithmetic reads (FloatValue); doubles only through the guest's soft-double routines.
//  - Loops charge one budget unit at their named loop head. Where a routine's loop has no named
//    head, the loop is charged at the routine's entry address, one unit each pass, as the
//    game's code counts it (this is more than the general rule, which charges nothing for a
//    loop without a named head).
//  - Two routines jump through tables of their own code addresses and are in the per-instruction
//    form, each charging every guest instruction one unit at its own address (a branch or call
//    with its delay slot one unit), more than the general rule asks:
//    the fire decision F_002726F8, whose 48 instructions are each translated as a case of their
//    own (every instruction a valid entry), and the shared update F_002746B8, whose instructions
//    are not known one by one: it is cut into regions at the named addresses (case bodies, the
//    stages that follow them, calls, jumps, loop heads), a path charges the straight runs between
//    the named addresses it reaches, and an entry inside a region is charged from there on and
//    runs the region's step from its start. Both accept every in-routine table entry; an entry
//    outside the routine, and running on from its last instruction, is a tail call.
//  - The gate of the boost presses charges one unit on the gate value 3, the altitude rating one
//    unit on its no-start path with a target, the sentry one unit on its not-engaged path after a
//    search hit, the commanded walker's mover one unit at each of its six known points, and the
//    check display one unit at a group's print block entered from the group's second, third or
//    fourth comparison: each as the game's code counts it.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- guest data ----
constexpr u32 kDirections = 0x0042B050;     // Vector4 per direction code
constexpr u32 kFixedDirection = 0x0042B0D0;  // its entry 8
constexpr u32 kIdleFactor = 0x0044053C;
constexpr u32 kProbeMiss = 0x00440544;

// UnitRecord fields.
constexpr u32 kBody = 0, kWeapon = 9, kMode = 91, kRefire = 116, kVelocity = 144, kTurnRate = 172;
constexpr u32 kAimTarget = 368;
// UnitBody fields.
constexpr u32 kParts = 4, kPosition = 16, kMatrix = 64, kPartArray = 160, kHeader = 164, kRadius = 212;
constexpr u32 kBlock = 220;

constexpr u32 kHalf = 0x3F000000;

// Velocity driven along a direction: the model matrix made current, the direction taken through
// it, normalised and scaled by the acceleration, added to the velocity, and the whole velocity
// rescaled to the maximum when its horizontal length is above it. D is the local vector at sp+0.
// Its seven calls stand from the site first on.
void Drive(Context& c, u32 first, u32 record, u32 body, u32 direction, u32 accel, u32 max, u32 d) {
  const u32 velocity = record + kVelocity;
  CallArgs(c, first, game::kMatrixUpdate, {body, body});
  CallArgs(c, first + 8, game::kTransform, {d, body + kMatrix, direction});
  CallArgs(c, first + 16, game::kNormalise, {d, d});
  c.fpr[12] = accel;
  CallArgs(c, first + 24, game::kScale, {d, d});
  CallArgs(c, first + 32, game::kAdd, {velocity, velocity, d});
  const u32 x = R32(velocity), z = R32(velocity + 8);
  const u32 length = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  if (FloatAbove(length, max)) {
    CallArgs(c, first + 40, game::kNormalise, {velocity, velocity});
    c.fpr[12] = max;
    CallArgs(c, first + 48, game::kScale, {velocity, velocity});
  }
}

}  // namespace

// ============================================================================================
// Boost presses, manoeuvre actions and their ratings
// ============================================================================================

namespace {

constexpr u32 kOne = 0x3F800000, kTen = 0x41200000, kTwenty = 0x41A00000, kFifty = 0x42480000;
constexpr u32 kHundred = 0x42C80000, kQuarter = 0x3E800000, kLead = 0x43480000, kMinus64 = 0xC2800000;
constexpr u32 kCommand = 124, kPrevCommand = 126, kTarget = 304;

// The press gate: the parameter block's byte +42 of the record's body. 0 and 3 go on (3 charging
// one unit at head first); any other value ends the routine with v0 = 3, v1 = the gate.
bool PressGate(Context& c, u32 body, u32 head) {
  const u32 gate = R8(R32(body + kBlock) + 42);
  if (gate == 3) lifted::LoopHead(c, head);
  if (gate == 0 || gate == 3) return true;
  Set(c, kV0, 3);
  Set(c, kV1, gate);
  return false;
}

}  // namespace

// Boost follow-up of option 0: nothing.
void F_00273AE8(lifted::Context&) {}

// Boost while a direction is commanded; in the air the pressed word is only reported.
void F_00273AF0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (!PressGate(c, R32(record + kBody), 0x00273B0C)) return;
  const u32 w = R16(record + kCommand);
  Set(c, kV1, 3);
  if ((w & 0x0C50) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, w | 0x4000);
  if ((R8(record + kMode) & 0xF0) == 0x30) return;
  W16(record + kCommand, w | 0x4000);
}

// Boost in place: pressed at once; in a boost dash withdrawn when held the frame before, in the
// air left, otherwise kept with the direction and turn bits dropped.
void F_00273B38(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 w = R16(record + kCommand);
  W16(record + kCommand, w | 0x4000);
  if (!PressGate(c, R32(record + kBody), 0x00273B64)) return;
  const u32 state = R8(record + kMode) >> 4;
  Set(c, kV1, 1);
  if (state == 1) {
    if ((R16(record + kPrevCommand) & 0x4000) != 0) W16(record + kCommand, w & 0xBFFF);
    Set(c, kV0, w & 0xBFFF);
  } else if (state == 3) {
    Set(c, kV0, (w | 0x4000) & 0xF30F);
  } else {
    W16(record + kCommand, (w | 0x4000) & 0xF30F);
    Set(c, kV0, (w | 0x4000) & 0xF30F);
  }
}

// Boost pressed while the body's y is above the reference body's (a1 +32) y less 64, then the
// same state rules as the press in place.
void F_00273BA8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), reference = R32(Lo(c, kA1) + 32);
  const u32 body = R32(record + kBody);
  const u32 y = R32(body + 20), limit = FloatAdd(R32(reference + 20), kMinus64);
  c.fpr[0] = y;
  c.fpr[1] = limit;
  if (FloatAbove(y, limit)) OrCommand(record, 0x4000);
  if (!PressGate(c, body, 0x00273BF4)) return;
  const u32 state = R8(record + kMode) >> 4;
  Set(c, kV1, 1);
  if (state == 1) {
    if ((R16(record + kPrevCommand) & 0x4000) != 0) {
      const u32 w = R16(record + kCommand) & 0xBFFF;
      W16(record + kCommand, w);
      Set(c, kV0, w);
    } else {
      Set(c, kV0, 0);
    }
  } else if (state == 3) {
    Set(c, kV0, 3);
  } else {
    const u32 w = R16(record + kCommand) & 0xF30F;
    W16(record + kCommand, w);
    Set(c, kV0, w);
  }
}

// The four-way choice over the situation's option values: the follow-up of the largest one
// (strictly above 0.0 and the earlier ones) runs; option 3 has none.
void F_00273C48(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 values = frame.Sp();
  const u32 w = FloatMul(R32(0x00440500), R32(situation + 56));
  const u32 balance = FloatAtLeast(w, 0) ? FloatSub(kOne, w) : FloatAdd(w, kOne);
  W32(values, R32(situation + 68));
  W32(values + 4, FloatMul(balance, R32(situation + 72)));
  c.fpr[12] = FloatNeg(R32(situation + 4));
  c.fpr[13] = R32(situation + 84);
  c.fpr[14] = FloatMul(R32(situation + 84), kQuarter);
  CallFrom(c, 0x00273CBC, game::kRising);
  W32(values + 12, R32(situation + 80));
  W32(values + 8, FloatAdd(FloatMul(balance, R32(situation + 76)), c.fpr[0]));
  u32 best = 0, index = 0;
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, 0x00273CF0);
    const u32 v = R32(values + 4 * i);
    if (FloatAbove(v, best)) {
      best = v;
      index = i;
    }
  }
  if (index == 3) return;
  static constexpr u32 kFollowUps[3][2] = {
      // clang-format off
      {game::kPressNone, 0x00273D50}, {game::kPressMoving, 0x00273D60}, {game::kPressInPlace, 0x00273D70}};
      // clang-format on
  CallArgs(c, kFollowUps[index][1], kFollowUps[index][0], {record, index});
}

// Rating rising with the distance: 0 within 10, 1 beyond 110, linear between.
void F_00273D90(lifted::Context& c) {
  const u32 e = FloatSub(R32(Lo(c, kA1) + 36), kTen);
  if (FloatBelow(e, 0)) {
    c.fpr[0] = 0;
  } else if (FloatAbove(e, kHundred)) {
    c.fpr[0] = kOne;
  } else {
    c.fpr[0] = generated::FloatDiv(e, kHundred);
  }
}

// Closing in: turn, steer toward the target's position, then the four-way choice.
void F_00273DF0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  {
    Frame frame(c, 32);
    c.fpr[12] = R32(situation + 48);
    // game::kTurn1612D0: a0 = record, f12 = turn input
    CallFrom(c, 0x00273E08, game::kTurn1612D0);
    c.fpr[12] = kTen;
    // game::kSteerTo: a0 = record, a1 = point, f12 = arrival radius
    CallArgs(c, 0x00273E20, game::kSteerTo, {record, R32(record + kTarget) + 16});
  }
  PutArgs(c, {record, situation});
  lifted::TailCall(c, game::kChoice273C48);
}

// Rating falling with the distance: 1 within 20, 0 beyond 120, linear between.
void F_00273E48(lifted::Context& c) {
  const u32 e = FloatSub(R32(Lo(c, kA1) + 36), kTwenty);
  if (FloatBelow(e, 0)) {
    c.fpr[0] = kOne;
  } else if (FloatAbove(e, kHundred)) {
    c.fpr[0] = 0;
  } else {
    c.fpr[0] = FloatSub(kOne, generated::FloatDiv(e, kHundred));
  }
}

// Backing off: turn, command bit 0x40, then the four-way choice.
void F_00273EB0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  {
    Frame frame(c, 32);
    c.fpr[12] = R32(situation + 48);
    CallFrom(c, 0x00273EC8, game::kTurn1612D0);
    OrCommand(record, 0x40);
  }
  PutArgs(c, {record, situation});
  lifted::TailCall(c, game::kChoice273C48);
}

// Rating 1.0.
void F_00273EF8(lifted::Context& c) { c.fpr[0] = kOne; }

// Turning only.
void F_00273F08(lifted::Context& c) {
  c.fpr[12] = R32(Lo(c, kA1) + 48);
  lifted::TailCall(c, game::kTurn1612D0);
}

namespace {
// 1 - |a| / span, the span by a's sign.
u32 AngleRating(u32 a, u32 span_at_or_above, u32 span_below) {
  const u32 q = FloatAtLeast(a, 0) ? generated::FloatDiv(a, R32(span_at_or_above))
                              : generated::FloatDiv(FloatNeg(a), R32(span_below));
  return FloatSub(kOne, q);
}
}  // namespace

// Angle rating within 50 of the target, 0 beyond.
void F_00273F10(lifted::Context& c) {
  const u32 situation = Lo(c, kA1);
  if (FloatAbove(R32(situation + 36), kFifty)) {
    c.fpr[0] = 0;
    return;
  }
  c.fpr[0] = AngleRating(R32(situation + 56), 0x00440504, 0x00440508);
}

// Sideways step: turn, then the direction bits of the first ladder rung the angle +56 lies
// under (or, for a negative angle, above), then the four-way choice.
void F_00273F90(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  {
    Frame frame(c, 32);
    const u32 y = R32(situation + 56);
    c.fpr[12] = R32(situation + 48);
    CallFrom(c, 0x00273FB0, game::kTurn1612D0);
    static constexpr u32 kBitsAtOrAbove[5] = {0x400, 0x440, 0x040, 0x840, 0x800};
    static constexpr u32 kBitsBelow[5] = {0x800, 0x840, 0x040, 0x440, 0x400};
    const bool at_or_above = FloatAtLeast(y, 0);
    for (u32 i = 0; i < 5; ++i) {
      const u32 threshold = R32((at_or_above ? 0x0044050C : 0x00440520) + 4 * i);
      if (at_or_above ? FloatAbove(threshold, y) : FloatAbove(y, threshold)) {
        OrCommand(record, at_or_above ? kBitsAtOrAbove[i] : kBitsBelow[i]);
        break;
      }
    }
  }
  PutArgs(c, {record, situation});
  lifted::TailCall(c, game::kChoice273C48);
}

// Angle rating at any distance.
void F_00274100(lifted::Context& c) { c.fpr[0] = AngleRating(R32(Lo(c, kA1) + 56), 0x00440534, 0x00440538); }

// Heading for the point 200 ahead of the target along its heading, then the press by height.
void F_00274158(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  Frame frame(c, 112);
  const u32 point = frame.Sp();
  c.fpr[12] = R32(situation + 48);
  CallFrom(c, 0x00274184, game::kTurn1612D0);
  c.fpr[12] = R32(R32(situation + 32) + 36);
  CallFrom(c, 0x00274190, game::kSine);
  u32 target = R32(situation + 32);
  W32(point, FloatAdd(R32(target + 16), FloatMul(kLead, c.fpr[0])));
  W32(point + 4, R32(target + 20));
  c.fpr[12] = R32(R32(situation + 32) + 36);
  CallFrom(c, 0x002741B4, game::kCos);
  target = R32(situation + 32);
  W32(point + 8, FloatAdd(R32(target + 24), FloatMul(kLead, c.fpr[0])));
  c.fpr[12] = kTen;
  CallArgs(c, 0x002741D8, game::kSteerTo, {record, point});
  CallArgs(c, 0x002741E4, game::kPressByHeight, {record, situation});
}

// ============================================================================================
// Turret on a carrier and standalone turret
// ============================================================================================

namespace {

constexpr u64 kActiveBit = 0x0008000000000000ull;
constexpr u32 kCounter16 = 16, kFlags = 112, kCarrier = 232, kYaw = 36;

// |g| through the guest's soft-double routines (to double, compare with +0.0, 0 - D when below,
// back to single); the four calls from the site first on.
u32 AbsoluteThroughDoubles(Context& c, u32 first, u32 g) {
  c.fpr[12] = g;
  CallFrom(c, first, game::kToDouble);
  u64 d = c.gpr[kV0];
  c.gpr[kA0] = d;
  c.gpr[kA1] = 0;
  CallFrom(c, first + 8, game::kCompare);
  if (static_cast<i64>(c.gpr[kV0]) < 0) {
    c.gpr[kA0] = 0;
    c.gpr[kA1] = d;
    CallFrom(c, first + 16, game::kDoubleSub);
    d = c.gpr[kV0];
  }
  c.gpr[kA0] = d;
  CallFrom(c, first + 24, game::kToFloat);
  return c.fpr[0];
}

// The turret turn shared by both kinds, over the kind's block of guest constants k: the turn
// difference h and the test difference g each wrapped once (k+0..k+12, k+16..k+28), the whole h
// taken when |g| is below the snap limit (k+32), else the fixed step by h's sign (k+36 for 0 and
// above, k+40 below); then the yaw brought below the upper bound (k+44, step k+48) and above the
// lower bound (k+52, step k+56), each pass charged at its loop head. Its four calls (the
// absolute value's) stand from the site first on.
void TurretTurn(Context& c, u32 first, u32 body, u32 diff, u32 k, u32 head_down, u32 head_up) {
  u32 h = diff;
  if (FloatAbove(h, R32(k))) {
    h = FloatSub(h, R32(k + 4));
  } else if (FloatBelow(h, R32(k + 8))) {
    h = FloatAdd(R32(k + 12), h);
  }
  u32 g = diff;
  if (FloatAbove(g, R32(k + 16))) {
    g = FloatSub(g, R32(k + 20));
  } else if (FloatBelow(g, R32(k + 24))) {
    g = FloatAdd(R32(k + 28), g);
  }
  const u32 magnitude = AbsoluteThroughDoubles(c, first, g);
  u32 step;
  if (FloatAbove(R32(k + 32), magnitude)) {
    step = h;
  } else if (FloatBelow(h, 0)) {
    step = R32(k + 40);
  } else {
    step = R32(k + 36);
  }
  u32 yaw = FloatAdd(R32(body + kYaw), step);
  W32(body + kYaw, yaw);
  if (FloatAbove(yaw, R32(k + 44))) {
    while (FloatAbove(yaw, R32(k + 44))) {
      lifted::LoopHead(c, head_down);
      yaw = FloatSub(yaw, R32(k + 48));
    }
    W32(body + kYaw, yaw);
  }
  yaw = R32(body + kYaw);
  if (FloatBelow(yaw, R32(k + 52))) {
    while (FloatBelow(yaw, R32(k + 52))) {
      lifted::LoopHead(c, head_up);
      yaw = FloatAdd(R32(k + 56), yaw);
    }
    W32(body + kYaw, yaw);
  }
}

// The shot of weapon 0 at the target's centre point: the point into the local vector, the
// weapon fired, the frame count cleared. v0 = the weapon routine's. Its two calls stand at first
// and first + 8.
void TurretShot(Context& c, u32 first, u32 record, u32 body, u32 point) {
  CallArgs(c, first, game::kCentre, {point, R32(record + kAimTarget)});
  CallArgs(c, first + 8, game::kFire, {record, body, 0, point, 0});
  const u32 v0 = Lo(c, kV0);
  W32(record + kCounter16, 0);
  Set(c, kV0, v0);
}

// The frame count against weapon 0's interval byte: true (count stored, v0 = it) while below.
bool TurretCounting(Context& c, u32 record, u32 block) {
  const i32 n = RS32(record + kCounter16);
  if (n < static_cast<i32>(R8(block + 178))) {
    W32(record + kCounter16, static_cast<u32>(n + 1));
    Set(c, kV0, static_cast<u32>(n + 1));
    return true;
  }
  return false;
}

}  // namespace

// Turret init: body flag 0x200, the state routine installed, part 1's motion-channel mask 0,
// the fire counter cleared. v0 = the channel routine's.
void F_00271F38(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  W16(body + 2, R16(body + 2) | 0x200);
  CallArgs(c, 0x00271F38 + 8, game::kSetState, {record, 0x00271F90});
  CallArgs(c, 0x00271F38 + 16, game::kPartMask, {body, 1, 0});
  const u32 v0 = Lo(c, kV0);
  W32(record + kCounter16, 0);
  Set(c, kV0, v0);
}

// Turret state: the step while the active bit is set (v0 = v1 = the bit's mask on the way),
// else v0 = 0, v1 = the mask.
void F_00271F90(lifted::Context& c) {
  const u64 active = R64(Lo(c, kA0) + kFlags) & kActiveBit;
  c.gpr[kV1] = kActiveBit;
  c.gpr[kV0] = active;
  if (active == 0) return;
  lifted::TailCall(c, 0x00271FB8);
}

// Turret step: the target measured with its sight flag, the heading turned toward it relative
// to the carrier's heading, and weapon 0 fired on its interval when the sight is clear and the
// window and chance tests pass.
void F_00271FB8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 224);
  const u32 situation = frame.Sp(), point = frame.Sp() + 112;
  const CallSites sites(0x00271FB8 + 8);
  const u32 target = R32(record + kTarget);
  const u32 block = R32(body + kBlock);
  W32(record + kAimTarget, target);
  CallArgs(c, sites.At(0), game::kLookAhead, {record, situation, target});
  if (R32(record + kAimTarget) != 0) {
    const u32 d = FloatSub(R32(situation + 20), R32(R32(record + kCarrier) + 36));
    TurretTurn(c, sites.At(1), body, FloatSub(d, R32(body + kYaw)), 0x0044041C, 0x00271FB8, 0x00271FB8);
  }
  if (TurretCounting(c, record, block)) return;
  const u32 sight = R32(situation + 60);
  if (R32(record + kAimTarget) == 0) {
    Set(c, kV0, sight);
    return;
  }
  if (sight == 0) {
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = R32(0x00440458);
  c.fpr[13] = R32(0x0044045C);
  CallArgs(c, sites.At(5), game::kWindowAndChance, {record, body, situation, 0});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  TurretShot(c, sites.At(6), record, body, point);
}

// Standalone turret init: body flag 0x200, the state routine installed, the frame count
// cleared, body flag 0x1 at +140, the flag word's two-bit field (bits 52-53) set to 1.
void F_002737B8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  W16(body + 2, R16(body + 2) | 0x200);
  CallArgs(c, 0x002737B8 + 8, game::kSetState, {record, 0x00273838});
  const u32 own = R32(record + kBody);
  W32(record + kCounter16, 0);
  W16(own + 140, R16(own + 140) | 1);
  W64(record + kFlags, (R64(record + kFlags) & ~(3ull << 52)) | (1ull << 52));
}

// Standalone turret state: the step while the active bit is set, else v0 = 0, v1 = the mask.
void F_00273838(lifted::Context& c) {
  const u64 active = R64(Lo(c, kA0) + kFlags) & kActiveBit;
  c.gpr[kV1] = kActiveBit;
  c.gpr[kV0] = active;
  if (active == 0) return;
  lifted::TailCall(c, 0x00273860);
}

// Standalone turret step: its target chosen by the aiming evaluation, measured, the yaw turned
// toward it as an absolute heading, and weapon 0 fired on its interval after the window, chance
// and sight tests.
void F_00273860(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 288);
  const u32 situation = frame.Sp() + 32, point = frame.Sp() + 144, list = frame.Sp() + 160;
  const CallSites sites(0x00273860 + 8);
  const u32 block = R32(body + kBlock);
  W32(list, R32(block + 256));
  CallArgs(c, sites.At(0), game::kAimEvaluation, {record, body, list, 1});
  const u32 chosen = R32(record + kAimTarget);
  if (chosen != 0) W32(record + kTarget, chosen);
  CallArgs(c, sites.At(1), game::kFillContext, {record, situation, R32(record + kAimTarget)});
  if (R32(record + kAimTarget) != 0) {
    TurretTurn(c, sites.At(2), body, FloatSub(R32(situation + 20), R32(body + kYaw)), 0x004404BC, 0x002739D8,
               0x00273A18);
  }
  if (TurretCounting(c, record, block)) return;
  if (R32(record + kAimTarget) == 0) {
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = R32(0x004404F8);
  c.fpr[13] = R32(0x004404FC);
  CallArgs(c, sites.At(6), game::kWindowAndChance, {record, body, situation, 0});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, sites.At(7), game::kSightLine, {body, R32(record + kAimTarget)});
  if (Lo(c, kV0) != 0) return;
  TurretShot(c, sites.At(8), record, body, point);
}

// ============================================================================================
// Spinning burst-fire unit
// ============================================================================================

namespace {

constexpr u32 kHandler = 356, kStateCounter = 108, kDistance = 228, kBurst = 11, kBand = 9;
constexpr u32 kFive = 0x40A00000;

// The state's frame count n (s16 +108) modulo 360, with n's sign, as a float.
u32 PhaseOf(u32 record) {
  const i32 n = static_cast<i16>(R16(record + kStateCounter));
  return generated::FloatFromInt(static_cast<u32>(n % 360));
}

}  // namespace

// An empty routine.
void F_00271950(lifted::Context&) {}

// Parameter defaults: each of the block's nine floats +68..+100 that is 0.0 takes its default
// (guest data, but +92's 1.25). v0 = v1 = the block.
void F_00271958(lifted::Context& c) {
  const u32 block = R32(R32(Lo(c, kA0) + kBody) + kBlock);
  for (u32 i = 0; i < 9; ++i) {
    const u32 field = block + 68 + 4 * i;
    if (generated::FloatValue(R32(field)) != 0.0f) continue;
    W32(field, i == 6 ? 0x3FA00000 : R32(0x004403E0 + 4 * (i < 6 ? i : i - 1)));
  }
  Set(c, kV0, block);
  Set(c, kV1, block);
}

// Init: the state routine installed, the burst counter cleared, flag bit 54 set, the behaviour
// handler stored, then the parameter defaults.
void F_00271A90(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00271A90 + 8, game::kSetState, {record, 0x00271AE8});
    W8(record + kBurst, 0);
    W64(record + kFlags, R64(record + kFlags) | (1ull << 54));
    W32(record + kHandler, 0x00271B58);
  }
  PutArgs(c, {record});
  lifted::TailCall(c, 0x00271958);
}

// State: the behaviour handler while the active bit is set, the shared update, and the command
// word handed over to the previous one. v0 = the word.
void F_00271AE8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 handler = R32(record + kHandler);
  if (handler != 0 && (R64(record + kFlags) & kActiveBit) != 0) CallArgs(c, 0x00271AE8 + 8, handler, {record, body});
  CallArgs(c, 0x00271AE8 + 16, game::kUpdateStart, {record, body});
  const u32 command = R16(record + kCommand);
  W16(record + kCommand, 0);
  W16(record + kPrevCommand, command);
  Set(c, kV0, command);
}

// Behaviour handler: the target measured, the situation's presets, the behaviour chosen, then
// band, burst fire, bob and spin, and the chosen action. v0 = the action's.
void F_00271B58(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 situation = frame.Sp();
  CallSites sites(0x00271B58 + 8);
  W16(record + kCommand, 0);
  const u32 target = R32(record + kTarget);
  W32(record + kAimTarget, target);
  CallArgs(c, sites.Next(), game::kFillContext, {record, situation, target});
  W32(situation + 76, kOne);
  W32(situation + 84, 0xC2C80000);
  W32(situation + 68, 0);
  W32(situation + 72, 0);
  W32(situation + 80, 0);
  CallArgs(c, sites.Next(), game::kChoose, {record, 0x0042AB80, 5, situation});
  CallArgs(c, sites.Next(), 0x00271C18, {record, body, situation});
  CallArgs(c, sites.Next(), 0x00271C30, {record, body, situation});
  CallArgs(c, sites.Next(), 0x00271D60, {record, body});
  CallArgs(c, sites.Next(), game::kAction, {record, body, situation});
}

// Range band from the five thresholds into +9.
void F_00271C18(lifted::Context& c) {
  PutArgs(c, {Lo(c, kA0), 0x0042AC20, 5, Lo(c, kA2)});
  lifted::TailCall(c, game::kBand);
}

// Burst fire in band 1: a running burst fires weapon 0 on even counts and counts down; a new one
// starts when the target is within 50, lower than the unit, the roll succeeds, the refire
// countdown has run out and the line of fire is clear.
void F_00271C30(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  if (static_cast<i8>(R8(record + kBand)) != 1) return;
  Frame frame(c, 32);
  const CallSites sites(0x00271C30 + 8);
  const u32 burst = R8(record + kBurst);
  if (static_cast<i8>(burst) > 0) {
    if ((burst & 1) == 0) CallArgs(c, sites.At(0), game::kFire, {record, body, 0, 0, 0});
    W8(record + kBurst, burst - 1);
    return;
  }
  const u32 target = R32(record + kAimTarget);
  if (target == 0) return;
  if (!FloatBelow(R32(record + kDistance), kFifty)) return;
  if (!FloatAbove(R32(target + 20), R32(body + 20))) return;
  CallArgs(c, sites.At(1), game::kChance, {record, body, 0});
  if (Lo(c, kV0) == 0) return;
  const i32 countdown = static_cast<i16>(R16(record + kRefire));
  if (countdown > 0) {
    W16(record + kRefire, static_cast<u32>(countdown - 1));
    return;
  }
  CallArgs(c, sites.At(2), game::kLineOfFire, {body, target});
  if (Lo(c, kV0) != 0) return;
  CallArgs(c, sites.At(3), game::kFire,
           {record, body, static_cast<u32>(static_cast<i8>(R8(record + kBand)) - 1), 0, 0});
  const u32 entry = static_cast<u32>(static_cast<i8>(R8(record + kBand)) - 1);
  W16(record + kRefire, R8(R32(body + kBlock) + 176 + 16 * entry + 2));
  W8(record + kBurst, 16);
}

// Bob, then the heading spin.
void F_00271D60(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallArgs(c, 0x00271D60 + 8, 0x00271D98, {record, body});
  }
  PutArgs(c, {record, body});
  lifted::TailCall(c, 0x00271E40);
}

// Bob of model part 2 on the cosine of the state's frame count, kept under the ceiling +204
// where +168 asks for it.
void F_00271D98(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = FloatMul(R32(0x00440400), PhaseOf(record));
  CallFrom(c, 0x00271D98 + 8, game::kCos);
  u32 d = FloatMul(c.fpr[0], R32(0x00440404));
  if (R32(record + 168) != 0 && FloatAbove(d, 0)) {
    const u32 y = R32(body + 20);
    if (FloatAbove(FloatAdd(y, d), R32(record + 204))) d = FloatSub(R32(record + 204), y);
  }
  const u32 part = R32(body + kPartArray) + 660;
  W32(part, FloatAdd(R32(part), d));
}

// Heading spin: the heading advanced by k (5 cos + 10), kept between its bounds by repeated
// steps, each pass charged.
void F_00271E40(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 k = R32(0x00440408);
  c.fpr[12] = FloatMul(k, PhaseOf(record));
  CallFrom(c, 0x00271E40 + 8, game::kCos);
  u32 a = FloatAdd(R32(body + kYaw), FloatMul(k, FloatAdd(FloatMul(c.fpr[0], kFive), kTen)));
  W32(body + kYaw, a);
  if (FloatAbove(a, R32(0x0044040C))) {
    while (FloatAbove(a, R32(0x0044040C))) {
      lifted::LoopHead(c, 0x00271E40);
      a = FloatSub(a, R32(0x00440410));
    }
    W32(body + kYaw, a);
  }
  a = R32(body + kYaw);
  if (FloatAbove(R32(0x00440414), a)) {
    while (FloatBelow(a, R32(0x00440414))) {
      lifted::LoopHead(c, 0x00271E40);
      a = FloatAdd(a, R32(0x00440418));
    }
    W32(body + kYaw, a);
  }
}

// ============================================================================================
// Twin-mount gunner
// ============================================================================================

namespace {
constexpr u32 kModel = 6, kWake = 15, kCurrentEntry = 248;
}  // namespace

// Twin-mount init: flag bit 54 cleared, the state routine installed, the mount cells and wake-up
// flag cleared, the behaviour handler stored, parts 4 and 6 given their motion channels, the two
// mounted objects (id 231 at mount points 16 and 17) spawned, the release handler stored.
// v0 = the second object, v1 = the release handler.
void F_00272218(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  CallSites sites(0x00272218 + 8);
  W64(record + kFlags, R64(record + kFlags) & 0xFFBFFFFFFFFFFFFFull);
  CallArgs(c, sites.Next(), game::kSetState, {record, 0x00272458});
  for (u32 b = 11; b <= 14; ++b) W8(record + b, 0);
  W32(record + 20, 0);
  W32(record + 24, 0);
  W32(record + kHandler, 0x00272608);
  CallArgs(c, sites.Next(), game::kPartMask, {body, 4, 3});
  CallArgs(c, sites.Next(), game::kPartMask, {body, 6, 5});
  W8(record + kWake, 0);
  CallArgs(c, sites.Next(), game::kSpawnMount, {record, 231, 16});
  W32(record + 28, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kSpawnMount, {record, 231, 17});
  const u32 second = Lo(c, kV0);
  W32(record + 32, second);
  W32(record + 376, game::kReleaseBoth);
  Set(c, kV0, second);
  Set(c, kV1, game::kReleaseBoth);
}

// Corridor clamp (game mode 7, models 19 and 20): the body's x pushed back toward the corridor
// [0x440460, 0x440464] by at most the larger maximum speed of its block. v0 = 7 outside the
// mode, 0 for other models, else 1.
void F_002722F0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  if (RS32(game::kMissionNumber) != 7) {
    Set(c, kV0, 7);
    return;
  }
  if (R8(record + kModel) - 19 > 1) {
    Set(c, kV0, 0);
    return;
  }
  const u32 x = R32(body + kPosition), lo = R32(0x00440460), block = R32(body + kBlock);
  u32 step = R32(block + 84);
  if (FloatAbove(R32(block + 92), step)) step = R32(block + 92);
  Set(c, kV0, 1);
  const u32 under = FloatSub(lo, x);
  if (FloatAbove(under, 0)) {
    W32(body + kPosition, FloatAbove(under, step) ? FloatAdd(x, step) : lo);
    return;
  }
  const u32 hi = R32(0x00440464);
  const u32 over = FloatSub(x, hi);
  if (FloatAbove(over, 0)) W32(body + kPosition, FloatAbove(over, step) ? FloatSub(x, step) : hi);
}

// Wake-up gate (game mode 7, models 12 to 14, not yet awake): v0 = 1 holds the unit; the flag
// +15 is set once the target is in the box x > -63.5, 170 < y < 210.
void F_002723C0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (RS32(game::kMissionNumber) != 7 || R8(record + kModel) - 12 >= 3 || static_cast<i8>(R8(record + kWake)) != 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, 1);
  const u32 target = R32(record + kTarget);
  if (target == 0) return;
  if (!FloatAbove(R32(target + 16), 0xC27E0000)) return;
  if (!FloatAbove(R32(target + 20), 0x432A0000)) return;
  if (!FloatAbove(0x43520000, R32(target + 20))) return;
  W8(record + kWake, 1);
}

// Twin-mount state: the behaviour handler while active, the wake-up gate, then (unless held)
// the shared update, the mount pass, the mount-point objects, the command word handed over, and
// the corridor clamp by tail call.
void F_00272458(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 48);
    CallSites sites(0x00272458 + 8);
    const u32 handler = R32(record + kHandler);
    if (handler != 0 && (R64(record + kFlags) & kActiveBit) != 0) CallArgs(c, 0x00272490, handler, {record, body});
    CallArgs(c, sites.Next(), 0x002723C0, {record, body});
    if (Lo(c, kV0) != 0) return;
    CallArgs(c, sites.Next(), game::kUpdateStart, {record, body});
    CallArgs(c, sites.Next(), 0x00272538, {record, body});
    CallArgs(c, sites.Next(), game::kEmitter, {record, body, 4, RS32(game::kMissionNumber) == 3 ? 1u : 0u});
    const u32 command = R16(record + kCommand);
    W16(record + kCommand, 0);
    W16(record + kPrevCommand, command);
  }
  PutArgs(c, {record, body});
  lifted::TailCall(c, 0x002722F0);
}

// Mount pass: two mount entries from the template at 0x43A260 with the unit's mount cells, to
// the entry walker; firing only in band 1.
void F_00272538(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 entries = frame.Sp();
  const i32 band = static_cast<i8>(R8(record + kBand));
  for (u32 i = 0; i < 32; i += 4) W32(entries + i, R32(0x0043A260 + i));
  W32(entries + 4, record + 11);
  W32(entries + 8, record + 12);
  W32(entries + 12, record + 20);
  W32(entries + 20, record + 13);
  W32(entries + 24, record + 14);
  W32(entries + 28, record + 24);
  CallArgs(c, 0x00272538 + 8, game::kMountWalk, {record, body, entries, 2, band == 1 ? 1u : 0u});
}

// Twin-mount behaviour handler: the target measured, the presets, the behaviour chosen (entry
// 0x42ACD8 forced in game mode 31 once awake), the band, the fire decision and the action.
void F_00272608(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 176);
  const u32 situation = frame.Sp();
  CallSites sites(0x00272608 + 8);
  W16(record + kCommand, 0);
  const u32 target = R32(record + kTarget);
  W32(record + kAimTarget, target);
  CallArgs(c, sites.Next(), game::kFillContext, {record, situation, target});
  W32(situation + 68, 0);
  W32(situation + 72, kOne);
  W32(situation + 76, 0);
  W32(situation + 80, 0);
  W32(situation + 84, 0);
  CallArgs(c, sites.Next(), game::kChoose, {record, 0x0042AC38, 6, situation});
  if (static_cast<i8>(R8(record + kWake)) != 0 && RS32(game::kMissionNumber) == 31)
    W32(record + kCurrentEntry, 0x0042ACD8);
  CallArgs(c, sites.Next(), 0x002726E0, {record, body, situation});
  CallArgs(c, sites.Next(), game::kFireStart, {record, body, situation});
  CallArgs(c, sites.Next(), game::kAction, {record, body, situation});
}

// Twin-mount range band from the five thresholds at 0x42ACF8 into +9.
void F_002726E0(lifted::Context& c) {
  PutArgs(c, {Lo(c, kA0), 0x0042ACF8, 5, Lo(c, kA2)});
  lifted::TailCall(c, game::kBand);
}

namespace {

constexpr u32 kFireEnd = 0x002727B8;

// One instruction of the fire decision that is not a branch, jump or call (also run as a delay
// slot).
void FireDecisionOp(Context& c, u32 pc) {
  auto& r = c.gpr;
  const u32 s0 = Lo(c, lifted::kS0);
  switch (pc) {
    case game::kFireStart: Set(c, lifted::kSp, Sp(c) - 48); break;
    case 0x002726FC: W64(Sp(c) + 16, r[lifted::kS1]); break;
    case 0x00272700: W64(Sp(c) + 0, r[lifted::kS0]); break;
    case 0x00272704: W64(Sp(c) + 32, r[kRa]); break;
    case 0x00272708: r[lifted::kS0] = r[kA0]; break;
    case 0x0027270C: r[kV1] = S32(static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(s0 + 9))))); break;
    case 0x00272710: r[kV0] = r[kV1] < 7 ? 1 : 0; break;
    case 0x00272718: r[lifted::kS1] = r[kA1]; break;
    case 0x0027271C: r[kV0] = 0x00440000; break;
    case 0x00272720: Set(c, kV1, Lo(c, kV1) << 2); break;
    case 0x00272724: Set(c, kV0, Lo(c, kV0) - 23936); break;
    case 0x00272728: Set(c, kV1, Lo(c, kV0) + Lo(c, kV1)); break;
    case 0x0027272C: Set(c, kA0, R32(Lo(c, kV1))); break;
    case 0x00272734: break;
    case 0x00272738: Set(c, kV0, R32(s0 + 368)); break;
    case 0x00272740: r[kA1] = r[lifted::kS1]; break;
    case 0x00272744: r[kA3] = S32(static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(s0 + 9))))); break;
    case 0x00272748: c.fpr[12] = R32(Lo(c, lifted::kGp) - 20488); break;
    case 0x0027274C: c.fpr[13] = R32(Lo(c, lifted::kGp) - 20484); break;
    case 0x00272754: r[kA0] = r[lifted::kS0]; break;
    case 0x00272758: Set(c, kV0, R32(s0 + 368)); break;
    case 0x00272760: r[kA1] = r[lifted::kS1]; break;
    case 0x00272764: c.fpr[12] = R32(Lo(c, lifted::kGp) - 20480); break;
    case 0x00272768: r[kA0] = r[lifted::kS0]; break;
    case 0x0027276C: r[kA3] = S32(static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(s0 + 9))))); break;
    case 0x00272770: c.fpr[13] = generated::FloatMove(c.fpr[12]); break;
    case 0x00272778: Set(c, kA3, Lo(c, kA3) - 1); break;
    case 0x00272780: r[kRa] = R64(Sp(c) + 32); break;
    case 0x00272784: Set(c, kA1, R32(s0 + 368)); break;
    case 0x0027278C: r[kA0] = r[lifted::kS1]; break;
    case 0x00272794: r[kRa] = R64(Sp(c) + 32); break;
    case 0x00272798: r[kV0] = R16(s0 + 124); break;
    case 0x0027279C: r[kV0] |= 0x8000; break;
    case 0x002727A0: W16(s0 + 124, Lo(c, kV0)); break;
    case 0x002727A4: r[kRa] = R64(Sp(c) + 32); break;
    case 0x002727A8: r[lifted::kS1] = R64(Sp(c) + 16); break;
    case 0x002727AC: r[lifted::kS0] = R64(Sp(c) + 0); break;
    case 0x002727B4: Set(c, lifted::kSp, Sp(c) + 48); break;
    default: break;
  }
}

}  // namespace

// Fire decision of the twin-mount gunner, in the per-instruction form: the band (+9) below 7
// selects an entry from the jump table at 0x43A280; the two fire blocks need a target, pass the
// window test and chance roll (chance index band - 1) and the line of fire, then set the fire
// command bit 0x8000. Every instruction charges one unit at its own address (a branch or call
// with its delay slot once); a table entry outside the routine is a tail call.
void F_002726F8(lifted::Context& c) {
  u32 pc = game::kFireStart;
  for (;;) {
    lifted::LoopHead(c, pc);
    u32 next = pc + 4;
    switch (pc) {
      case 0x00272714: {  // beq v0, zero
        const bool take = c.gpr[kV0] == 0;
        FireDecisionOp(c, pc + 4);
        next = take ? 0x002727A4 : pc + 8;
        break;
      }
      case 0x00272730: {  // jr a0
        const u32 target = Lo(c, kA0);
        FireDecisionOp(c, pc + 4);
        if (lifted::EntryIndex(target, game::kFireStart) >= (kFireEnd - game::kFireStart) / 4) {
          lifted::TailCall(c, target);
          return;
        }
        next = target;
        break;
      }
      case 0x0027273C:
      case 0x0027275C: {  // beq v0, zero
        const bool take = c.gpr[kV0] == 0;
        FireDecisionOp(c, pc + 4);
        next = take ? 0x002727A4 : pc + 8;
        break;
      }
      case 0x00272750:  // b 0x272774
        FireDecisionOp(c, pc + 4);
        next = 0x00272774;
        break;
      case 0x00272774:  // jal F_00170F98
        FireDecisionOp(c, pc + 4);
        CallFrom(c, 0x00272774, game::kWindowAndChance);
        next = 0x0027277C;
        break;
      case 0x0027277C: {  // beq v0, zero
        const bool take = c.gpr[kV0] == 0;
        FireDecisionOp(c, pc + 4);
        next = take ? 0x002727A8 : pc + 8;
        break;
      }
      case 0x00272788:  // jal F_001618F8
        FireDecisionOp(c, pc + 4);
        CallFrom(c, 0x00272788, game::kLineOfFire);
        next = 0x00272790;
        break;
      case 0x00272790: {  // bne v0, zero
        const bool take = c.gpr[kV0] != 0;
        FireDecisionOp(c, pc + 4);
        next = take ? 0x002727A8 : pc + 8;
        break;
      }
      case 0x002727B0:  // jr ra
        FireDecisionOp(c, pc + 4);
        return;
      case 0x002727B4:  // reached as a target: the next routine follows
        FireDecisionOp(c, pc);
        lifted::TailCall(c, kFireEnd);
        return;
      default:
        FireDecisionOp(c, pc);
        break;
    }
    pc = next;
  }
}

// ============================================================================================
// Scanning sentry and range-keeping unit
// ============================================================================================

namespace {

constexpr u32 kIdleEntry = 0x0042AD10, kEngagedEntry = 0x0042AD30;
constexpr u64 kSideMask = 0xFFCFFFFFFFFFFFFFull, kSideOne = 0x0010000000000000ull;

}  // namespace

// Sentry init: the state routine installed, mode byte 8, the side field set to 1, body flag 1
// at +140, alert mode 0, the two mounted objects spawned, the release handler stored. v0 = the
// second object, v1 = the release handler.
void F_00272978(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 32);
  CallArgs(c, 0x0027298C, game::kSetState, {record, 0x00272A28});
  const u64 flags = R64(record + kFlags);
  W8(record + kMode, 8);
  const u32 body = R32(record + kBody);
  W64(record + kFlags, (flags & kSideMask) | kSideOne);
  W16(body + 140, R16(body + 140) | 1);
  W8(record + kBurst, 0);
  CallArgs(c, 0x002729E8, game::kSpawnMount, {record, 231, 16, body});
  W32(record + 28, Lo(c, kV0));
  CallArgs(c, 0x002729FC, game::kSpawnMount, {record, 231, 17});
  const u32 second = Lo(c, kV0);
  W32(record + 32, second);
  W32(record + 376, game::kReleaseBoth);
  Set(c, kV0, second);
  Set(c, kV1, game::kReleaseBoth);
}

// Sentry state: the kind routine while active, the shared update, the command word handed over.
// v0 = the word.
void F_00272A28(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  if ((R64(record + kFlags) & kActiveBit) != 0) CallArgs(c, 0x00272A54, 0x00272A88, {record, body});
  CallArgs(c, 0x00272A60, game::kUpdateStart, {record, body});
  const u32 command = R16(record + kCommand);
  W16(record + kCommand, 0);
  W16(record + kPrevCommand, command);
  Set(c, kV0, command);
}

// Sentry kind routine: the released test, the search every 60 ticks in scan mode (engaging a
// found unit in the clear within 20 in height), the refire in attack mode, the measure or the
// fire test by the selected weapon, and the behaviour entry's action. v0 = the action's, or
// 0x42AD10 when the entry had to be set, or 0 without an action.
void F_00272A88(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 situation = frame.Sp();
  const u32 area = R32(game::kObjectTableWord);
  W16(record + kCommand, 0);
  bool released = true;
  for (const u32 off : {34484u, 34868u, 35252u, 35636u}) {
    if (RS32(area + off) > 0) {
      released = false;
      break;
    }
  }
  if (released) W8(record + kBurst, 2);
  const i32 n = static_cast<i16>(R16(record + kStateCounter));
  c.lo = S32(static_cast<u32>(n / 60));
  c.hi = S32(static_cast<u32>(n % 60));
  i32 mode = RS8(record + kBurst);
  if (n % 60 == 0) {
    if (mode == 0) {
      const u32 w = R32(record + kRefire);
      c.fpr[12] = 0x43960000;
      c.fpr[13] = R32(0x00440474);
      c.fpr[14] = R32(0x00440478);
      CallArgs(c, 0x00272B68, game::kSearch, {body + 16, body + 32, (w >> 20) & 3, record + 64, 0, 0});
      const u32 found = Lo(c, kV0);
      W32(record + kAimTarget, found);
      bool engaged = false;
      if (found != 0) {
        CallArgs(c, 0x00272B7C, game::kLineOfFire, {body, found});
        if (Lo(c, kV0) == 0) {
          u32 d = FloatSub(R32(R32(record + kAimTarget) + 20), R32(body + 20));
          if (FloatBelow(d, 0)) d = FloatNeg(d);
          engaged = !FloatAbove(d, kTwenty);
        }
        if (engaged) {
          W8(record + kBand, 1);
          W32(record + kCurrentEntry, kEngagedEntry);
        } else {
          lifted::LoopHead(c, 0x00272BF4);
        }
      }
      if (!engaged) {
        if (RS8(record + kBurst) == 0) W32(record + kCurrentEntry, kIdleEntry);
        W8(record + kBand, 0);
      }
    } else if (mode == 1) {
      const u32 target = R32(record + kTarget);
      W8(record + kBand, 1);
      W32(record + kAimTarget, target);
      W32(record + kCurrentEntry, kEngagedEntry);
    } else if (mode == 2) {
      W8(record + kBand, 0);
      W32(record + kCurrentEntry, kEngagedEntry);
    }
    mode = RS8(record + kBurst);
  }
  if (mode == 1) {
    const i32 countdown = static_cast<i16>(R16(record + kRefire));
    if (countdown > 0) {
      W16(record + kRefire, static_cast<u32>(countdown - 1));
    } else {
      CallArgs(c, 0x00272C6C, game::kFire, {record, body, 0, 0, 0});
      W16(record + kRefire, R8(R32(body + kBlock) + 178));
    }
    mode = RS8(record + kBurst);
  }
  if (mode == 2) {
    const u32 aim = R32(record + kAimTarget);
    if (aim != 0) W32(record + kTarget, aim);
  }
  const i32 band = RS8(record + kBand);
  if (band == 0) {
    const u32 target = R32(record + kTarget);
    W32(record + kAimTarget, target);
    CallArgs(c, 0x00272CB8, game::kFillContext, {record, situation, target});
    W32(situation + 72, 0);
    W32(situation + 68, kOne);
    W32(situation + 76, 0);
    W32(situation + 80, 0);
    W32(situation + 84, 0);
  } else if (band == 1 && R32(record + kAimTarget) != 0) {
    c.fpr[12] = R32(0x0044047C);
    c.fpr[13] = generated::FloatMove(c.fpr[12]);
    CallArgs(c, 0x00272D04, game::kWindowAndChance, {record, body, situation, 0});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x00272D18, game::kLineOfFire, {body, R32(record + kAimTarget)});
      if (Lo(c, kV0) == 0) OrCommand(record, 0x8000);
    }
  }
  const u32 entry = R32(record + kCurrentEntry);
  if (entry == 0) {
    W32(record + kCurrentEntry, kIdleEntry);
    Set(c, kV0, kIdleEntry);
    return;
  }
  const u32 action = R32(entry + 28);
  if (action == 0) {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kA0, record);
  Set(c, kA1, situation);
  CallFrom(c, 0x00272D4C, action);
}

// Range-keeping init: the side field set to 1, body flag 1 at +140, flag bit 54 cleared; in game
// mode 19 the unit handed over to the kind set up by 0x17C060 (its state routine 0x17C160, by
// tail call); otherwise the state routine installed, the mount cells cleared, parts 4 and 6
// given their motion channels, the two mounted objects spawned and the release handler stored.
void F_00272D78(lifted::Context& c) {
  const u32 record = Lo(c, kA0), entry_body = Lo(c, kA1);
  const i32 mode = RS32(game::kMissionNumber);
  const u64 flags = R64(record + kFlags);
  const u32 body = R32(record + kBody);
  W64(record + kFlags, (flags & kSideMask) | kSideOne);
  W16(body + 140, R16(body + 140) | 1);
  W64(record + kFlags, R64(record + kFlags) & 0xFFBFFFFFFFFFFFFFull);
  if (mode == 19) {
    {
      Frame frame(c, 32);
      PutArgs(c, {record, entry_body, body});
      c.gpr[kA3] = 0xFFBFFFFFFFFFFFFFull;
      Set(c, kT0, 19);
      CallFrom(c, 0x00272E00, game::kHandOver);
    }
    PutArgs(c, {record, 0x0017C160});
    lifted::TailCall(c, game::kSetState);
    return;
  }
  Frame frame(c, 32);
  CallArgs(c, 0x00272E30, game::kSetState, {record, 0x00272EB8});
  for (u32 b = 11; b <= 14; ++b) W8(record + b, 0);
  W32(record + 20, 0);
  W32(record + 24, 0);
  CallArgs(c, 0x00272E58, game::kPartMask, {entry_body, 4, 3});
  CallArgs(c, 0x00272E68, game::kPartMask, {entry_body, 6, 5});
  CallArgs(c, 0x00272E78, game::kSpawnMount, {record, 231, 16});
  W32(record + 28, Lo(c, kV0));
  CallArgs(c, 0x00272E8C, game::kSpawnMount, {record, 231, 17});
  const u32 second = Lo(c, kV0);
  W32(record + 32, second);
  W32(record + 376, game::kReleaseBoth);
  Set(c, kV0, second);
  Set(c, kV1, game::kReleaseBoth);
}

// Range-keeping state: the kind routine while active, the shared update, the mount pass, the
// command word handed over. v0 = the word.
void F_00272EB8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  if ((R64(record + kFlags) & kActiveBit) != 0) CallArgs(c, 0x00272EE4, 0x00272FF8, {record, body});
  CallArgs(c, 0x00272EF0, game::kUpdateStart, {record, body});
  CallArgs(c, 0x00272EFC, 0x00272F28, {record, body});
  const u32 command = R16(record + kCommand);
  W16(record + kCommand, 0);
  W16(record + kPrevCommand, command);
  Set(c, kV0, command);
}

// Range-keeping mount pass: two mount entries from the template, to the entry walker; firing
// only while the selected weapon number is 1 (from its own call site).
void F_00272F28(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 entries = frame.Sp();
  const u32 fire = RS8(record + kBand) == 1 ? 1 : 0;
  for (u32 i = 0; i < 32; i += 8) W64(entries + i, R64(0x0043A260 + i));
  W32(entries + 4, record + 11);
  W32(entries + 8, record + 12);
  W32(entries + 12, record + 20);
  W32(entries + 20, record + 13);
  W32(entries + 24, record + 14);
  W32(entries + 28, record + 24);
  CallArgs(c, fire != 0 ? 0x00272FC4 : 0x00272FE0, game::kMountWalk, {record, body, entries, 2, fire});
}

// Range-keeping kind routine: asleep until a 1-in-60 roll wakes it; then the search with the
// three thresholds, and by the band the selected weapon, the chance fire, the side step, the
// aiming turn and the closing (0x40) or opening (0x10) bit.
void F_00272FF8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  if (static_cast<i16>(R16(record + 110)) == 0) {
    if (static_cast<i32>(RandomDraw(c, 0x00273018)) % 60 == 0) W16(record + 110, R16(record + 110) + 1);
    return;
  }
  CallArgs(c, 0x0027305C, game::kAimEvaluation, {record, body, 0x0042AD60, 3});
  const u32 found = R32(record + kAimTarget);
  if (found != 0) W32(record + kTarget, found);
  const i32 band = RS8(record + 372);
  if (band == 1) {
    W8(record + kBand, 1);
    CallArgs(c, 0x002730DC, game::kFireRoll, {record, body, 0});
    CallArgs(c, 0x002730E8, game::kSideways, {record, body});
    if (R32(record + kAimTarget) != 0) {
      c.fpr[12] = R32(0x00440480);
      Set(c, kA0, record);
      Set(c, kA1, body);
      CallFrom(c, 0x00273100, game::kBackSteer);
      OrCommand(record, 0x40);
    }
  } else if (band == 2) {
    W8(record + kBand, 2);
    CallArgs(c, 0x00273118, game::kSideways, {record, body});
    CallArgs(c, 0x00273128, game::kFireRoll, {record, body, 1});
  } else if (band == 0) {
    W8(record + kBand, 1);
    CallArgs(c, 0x002730B0, game::kFireRoll, {record, body, 0});
    if (R32(record + kAimTarget) != 0) OrCommand(record, 0x40);
  } else {
    W8(record + kBand, 0);
    CallArgs(c, 0x0027313C, game::kSideways, {record, body});
    OrCommand(record, 0x10);
  }
}

// ============================================================================================
// Commanded walker
// ============================================================================================

namespace {

constexpr u32 kPlusOne = 0x3F800000, kMinusOne = 0xBF800000, kTwo = 0x40000000, kThreeQuarters = 0x3F400000;
constexpr u32 kTurnInput = 48, kTurnRateW = 52, kForward = 56, kSide = 60, kFlagWord = 364;

// An input counts when it lies outside [-0.5, 0.5]; above +0.5 charges one unit at head.
bool InputHeld(Context& c, u32 value, u32 head) {
  if (FloatAbove(value, kHalf)) {
    if (head != 0) lifted::LoopHead(c, head);
    return true;
  }
  return FloatBelow(value, FloatNeg(kHalf));
}

}  // namespace

// Command decoder: the flag word +364 into the forward (+56), side (+60) and turn (+48) inputs,
// the action code (+8, the previous one in +9) and the fire request (+10); the flag word cleared.
// v0 = the previous code, v1 = the flag word, f0 = the last +-1.0 stored.
void F_00273168(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 flags = R32(record + kFlagWord);
  u32 code = 0;
  const auto put = [&](u32 field, u32 value) {
    W32(record + field, value);
    if (value != 0) c.fpr[0] = value;
  };
  if ((flags & 0x2) != 0) {
    put(kForward, 0);
    code = 2;
  } else if ((flags & 0x4) != 0) {
    put(kForward, 0);
    code = 3;
  } else if ((flags & 0x10000) != 0) {
    put(kForward, kPlusOne);
    code = 6;
  } else if ((flags & 0x20000) != 0) {
    put(kForward, kMinusOne);
    code = 7;
  } else {
    put(kForward, 0);
    code = 0;
  }
  if ((flags & 0x8) != 0) {
    code = 4;
  } else if ((flags & 0x10) != 0) {
    code = 5;
  } else if ((flags & 0x40000) != 0 || (R8(record + 12) & 0x80) != 0) {
    put(kSide, kPlusOne);
    code = 8;
  } else if ((flags & 0x80000) != 0) {
    put(kSide, kMinusOne);
    code = 9;
  } else {
    put(kSide, 0);
  }
  if ((flags & 0x20) != 0) {
    put(kTurnInput, kMinusOne);
    code = 1;
  } else if ((flags & 0x40) != 0) {
    put(kTurnInput, kPlusOne);
    code = 1;
  } else {
    put(kTurnInput, 0);
  }
  const u32 again = R32(record + kFlagWord);
  if ((again & 0x400) != 0) {
    W8(record + 10, 1);
  } else if ((again & 0x800) != 0) {
    W8(record + 10, 2);
  }
  const u32 old = R8(record + 8);
  W8(record + 8, code);
  W8(record + 9, old);
  W32(record + kFlagWord, 0);
  Set(c, kV0, old);
  Set(c, kV1, again);
}

// Commanded walker's mover: the action's motion started when the code changed, the turn rate
// and the yaw (wrapped, each pass charged), the forward and side pushes, the speed limit, the
// move by the velocity (walking) or by the motion, and weapon 0 fired on a request once the
// cooldown has run down.
void F_002732B0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 direction = frame.Sp(), before_walk = frame.Sp() + 16, before_motion = frame.Sp() + 32;
  const u32 aim = frame.Sp() + 48;
  const u32 velocity = record + kVelocity;
  const CallSites sites(0x002732B0 + 8);
  const i32 code = RS8(record + 8);
  if (code != RS8(record + 9)) CallArgs(c, sites.At(0), game::kMotionKeep, {body, static_cast<u32>(code), 80, 1});
  if (InputHeld(c, R32(record + kTurnInput), 0x00273340)) {
    const u32 rate = FloatAdd(R32(record + kTurnRateW), FloatMul(R32(record + kTurnInput), R32(0x00440484)));
    W32(record + kTurnRateW, rate);
    if (FloatBelow(rate, R32(0x00440488))) {
      W32(record + kTurnRateW, R32(0x00440488));
    } else if (FloatAbove(rate, R32(0x0044048C))) {
      W32(record + kTurnRateW, R32(0x0044048C));
    }
  } else {
    W32(record + kTurnRateW, FloatMul(R32(record + kTurnRateW), kHalf));
  }
  u32 yaw = FloatAdd(R32(body + kYaw), R32(record + kTurnRateW));
  W32(body + kYaw, yaw);
  if (FloatAbove(yaw, R32(0x00440490))) {
    while (FloatAbove(yaw, R32(0x00440490))) {
      lifted::LoopHead(c, 0x002733C8);
      yaw = FloatSub(yaw, R32(0x00440494));
    }
    W32(body + kYaw, yaw);
  }
  yaw = R32(body + kYaw);
  if (FloatBelow(yaw, R32(0x00440498))) {
    while (FloatBelow(yaw, R32(0x00440498))) {
      lifted::LoopHead(c, 0x00273408);
      yaw = FloatAdd(yaw, R32(0x0044049C));
    }
    W32(body + kYaw, yaw);
  }
  if (InputHeld(c, R32(record + kForward), 0x0027347C)) {
    c.fpr[12] = R32(body + kYaw);
    c.fpr[13] = R32(body + 32);
    CallArgs(c, sites.At(1), game::kDirection, {direction});
    c.fpr[12] = FloatMul(R32(record + kForward), R32(0x004404A0));
    CallArgs(c, sites.At(2), game::kScale, {direction, direction});
    CallArgs(c, sites.At(3), game::kAdd, {velocity, velocity, direction});
  }
  if (InputHeld(c, R32(record + kSide), 0x002734FC)) {
    CallArgs(c, sites.At(4), game::kCopyQuadword, {direction, body + kMatrix});
    c.fpr[12] = FloatMul(R32(record + kSide), R32(0x004404AC));
    CallArgs(c, sites.At(5), game::kScale, {direction, direction});
    CallArgs(c, sites.At(6), game::kAdd, {velocity, velocity, direction});
  }
  const u32 x = R32(velocity), z = R32(velocity + 8);
  const u32 speed = generated::FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  c.fpr[12] = FloatAbove(speed, kTwo) ? generated::FloatDiv(kTwo, speed) : R32(0x004404B0);
  CallArgs(c, sites.At(7), game::kScale, {velocity, velocity});
  bool walk = InputHeld(c, R32(record + kForward), 0);
  if (!walk) {
    walk = InputHeld(c, R32(record + kSide), 0);
    if (walk) {
      lifted::LoopHead(c, 0x00273664);
    } else if (FloatAtLeast(R32(record + kSide), 0)) {
      lifted::LoopHead(c, 0x002736AC);
    }
  }
  if (walk) {
    CallArgs(c, sites.At(8), game::kCopyQuadword, {before_walk, body + kPosition});
    c.fpr[12] = R32(0x004404B4);
    CallArgs(c, sites.At(9), game::kStageMove, {record, body, velocity});
    if ((Lo(c, kV0) & 3) != 0) W16(record + 362, 0);
    CallArgs(c, sites.At(10), game::kVectorSub, {velocity, body + kPosition, before_walk});
  } else {
    CallArgs(c, sites.At(11), game::kCopyQuadword, {before_motion, body + kPosition});
    c.fpr[12] = R32(0x004404B8);
    c.fpr[13] = kOne;
    CallArgs(c, sites.At(12), game::kMotionMove, {record, body + kPosition});
    CallArgs(c, sites.At(13), game::kVectorSub, {velocity, body + kPosition, before_motion});
  }
  const i32 cooldown = RS8(record + 11);
  if (cooldown > 0) {
    W8(record + 11, static_cast<u32>(cooldown - 1));
    return;
  }
  const i32 request = RS8(record + 10);
  if (request != 1 && request != 2) return;
  if (request == 1) lifted::LoopHead(c, 0x00273720);
  const u32 entry = R32(body + kBlock) + (request == 1 ? 176 : 192);
  const u32 target = R32(record + kAimTarget);
  if (target == 0) return;
  c.fpr[12] = kThreeQuarters;
  // game::kHeightPoint: a0 = result, a1 = body, f12 = fraction of its height
  CallArgs(c, sites.At(14), game::kHeightPoint, {aim, target});
  CallArgs(c, sites.At(15), game::kFire, {record, body, 0, aim, 0});
  W8(record + 10, 0);
  W8(record + 11, R8(entry + 2));
}

// Idle count: n = u16 a1+4 empty passes, each charged at its head. v0 = 0.
void F_00273780(lifted::Context& c) {
  const u32 n = R16(Lo(c, kA1) + 4);
  for (u32 i = 0; i < n; ++i) lifted::LoopHead(c, 0x00273790);
  Set(c, kV0, 0);
}

// ============================================================================================
// Frame-sync capture and its check display
// ============================================================================================

namespace {

constexpr u32 kMachineSize = 14560;
constexpr u32 kHistoryMachine = 720, kSyncRecord = 36;

// The machine's eight words +80..+108 into the record's +4..+32.
void CopyMachineWords(u32 machine, u32 record) {
  for (u32 i = 0; i < 8; ++i) W32(record + 4 + 4 * i, R32(machine + 80 + 4 * i));
}

}  // namespace

// Capture into the history: the frame counter advanced, both machines' entries moved one age
// on (entry 19 lost), and entry 0's eight words taken from the machines, the local one first.
void F_00270DF0(lifted::Context& c) {
  const u32 counter = R32(game::kHistoryFrameCounter);
  const u32 m = R32(game::kCurrentPlayer);
  W32(game::kHistoryFrameCounter, counter + 1);
  for (u32 j = 19; j >= 1; --j) {
    lifted::LoopHead(c, 0x00270DF0);
    for (u32 p = 0; p < 2; ++p) {
      const u32 to = game::kHistory + kHistoryMachine * p + kSyncRecord * j;
      for (u32 b = 0; b < kSyncRecord; b += 4) W32(to + b, R32(to - kSyncRecord + b));
    }
  }
  for (const u32 p : {m, 1 - m})
    CopyMachineWords(game::kMachine0 + kMachineSize * p, game::kHistory + kHistoryMachine * p);
}

// The outgoing record of the local machine: the frame stamp, the machine index (stored) and
// its machine's eight words. v0 = the index, v1 = its machine's address.
void F_00270FD8(lifted::Context& c) {
  Frame frame(c, 16);
  W16(game::kOutgoing + 2, R32(game::kHistoryFrameCounter));
  CallFrom(c, 0x00270FD8 + 8, game::kSide);
  const u32 m = Lo(c, kV0);
  W32(game::kCurrentPlayer, m);
  const u32 machine = game::kMachine0 + kMachineSize * m;
  CopyMachineWords(machine, game::kOutgoing);
  Set(c, kV0, m);
  Set(c, kV1, machine);
}

namespace {

u32 LocalMachine() { return R32(game::kCurrentPlayer); }
u32 PairRecord(u32 p) { return game::kPairRecords + kSyncRecord * p; }
u32 HistoryEntry(u32 p, u32 age) { return game::kHistory + kHistoryMachine * p + kSyncRecord * age; }

// The four floats of a record from field on, each converted to a double by its own call from the
// given sites, into a1, a2, a3 and t0.
void ConvertFour(Context& c, u32 record, u32 field, std::initializer_list<u32> returns) {
  u64 doubles[4];
  u32 i = 0;
  for (const u32 ra : returns) {
    c.fpr[12] = R32(record + field + 4 * i);
    CallFrom(c, ra - 8, game::kToDouble);
    doubles[i++] = c.gpr[kV0];
  }
  c.gpr[kA1] = doubles[0];
  c.gpr[kA2] = doubles[1];
  c.gpr[kA3] = doubles[2];
  c.gpr[kT0] = doubles[3];
}

// The index of the first of the four floats from field on where the two records differ (EE
// equality), 4 when they all agree.
u32 FirstDifference(u32 a, u32 b, u32 field) {
  for (u32 i = 0; i < 4; ++i) {
    const float x = generated::FloatValue(R32(a + field + 4 * i));
    const float y = generated::FloatValue(R32(b + field + 4 * i));
    if (!(x == y)) return i;
  }
  return 4;
}

i32 Stamp(u32 record) { return static_cast<i16>(R16(record + 2)); }

}  // namespace

// Check display of the frame records: each machine's pair record against its history entry of
// the local record's age, in four groups of four floats; a group that differs prints its history
// values and then its pair values. An age outside the 20 history entries compares nothing.
void F_00271060(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  // The age by the 16-bit stamp: the stamp is the counter's low half, so the age is the 16-bit
  // difference; one that is not an entry of the history leaves the display empty.
  const i32 age = static_cast<i16>(
      static_cast<u16>(R32(game::kHistoryFrameCounter) - static_cast<u32>(Stamp(PairRecord(LocalMachine())))));
  W32(sp + 16, static_cast<u32>(age));
  if (age < 0 || age > 19) return;
  const auto k = [&] { return R32(sp + 16); };
  const auto print = [&](u32 site, u32 format) {
    Set(c, kA0, format);
    CallFrom(c, site, game::kDebugPrint276FD8);
  };
  // Group A: the other machine's first four floats.
  {
    const u32 o = 1 - LocalMachine();
    const u32 first = FirstDifference(PairRecord(o), HistoryEntry(o, k()), 4);
    if (first < 4) {
      if (first > 0) lifted::LoopHead(c, 0x00271144);
      u32 m = LocalMachine(), h = HistoryEntry(1 - m, k());
      ConvertFour(c, h, 4, {0x00271180, 0x002711A0, 0x002711C0, 0x002711E0});
      m = LocalMachine();
      Set(c, kT1, R16(HistoryEntry(1 - m, k())));
      Set(c, kT2, R16(HistoryEntry(m, k())));
      Set(c, kT3, R32(game::kHistoryFrameCounter));
      print(0x00271220, 0x0043A140);
      m = LocalMachine();
      ConvertFour(c, PairRecord(1 - m), 4, {0x0027124C, 0x0027126C, 0x0027128C, 0x002712AC});
      m = LocalMachine();
      Set(c, kT1, R16(PairRecord(1 - m)));
      Set(c, kT2, R16(PairRecord(m)));
      Set(c, kT3, static_cast<u32>(Stamp(PairRecord(1 - m))));
      W32(sp, static_cast<u32>(Stamp(PairRecord(m))));
      print(0x002712F0, 0x0043A178);
    }
  }
  // Group B: the other machine's last four floats.
  {
    const u32 o = 1 - LocalMachine();
    const u32 first = FirstDifference(PairRecord(o), HistoryEntry(o, k()), 20);
    if (first < 4) {
      if (first > 0) lifted::LoopHead(c, 0x0027139C);
      ConvertFour(c, HistoryEntry(1 - LocalMachine(), k()), 20, {0x002713D0, 0x002713F0, 0x00271410, 0x00271430});
      print(0x00271444, 0x0043A1B0);
      ConvertFour(c, PairRecord(1 - LocalMachine()), 20, {0x00271474, 0x00271498, 0x002714BC, 0x002714E0});
      print(0x002714F0, 0x0043A1D8);
    }
  }
  // Group C: the local machine's first four floats.
  {
    const u32 m0 = LocalMachine();
    const u32 first = FirstDifference(PairRecord(m0), HistoryEntry(m0, k()), 4);
    if (first < 4) {
      if (first > 0) lifted::LoopHead(c, 0x00271594);
      u32 m = LocalMachine();
      ConvertFour(c, HistoryEntry(m, k()), 4, {0x002715C4, 0x002715E0, 0x002715FC, 0x00271618});
      m = LocalMachine();
      Set(c, kT1, R16(HistoryEntry(m, k())));
      Set(c, kT2, R16(HistoryEntry(1 - m, k())));
      Set(c, kT3, R32(game::kHistoryFrameCounter));
      print(0x0027165C, 0x0043A200);
      m = LocalMachine();
      W32(sp + 32, 1 - m);
      W32(sp + 36, PairRecord(1 - m));
      ConvertFour(c, PairRecord(m), 4, {0x00271680, 0x00271698, 0x002716B0, 0x002716C8});
      m = LocalMachine();
      const u32 other = R32(sp + 36);
      Set(c, kT1, R16(PairRecord(m)));
      Set(c, kT2, R16(other));
      Set(c, kT3, static_cast<u32>(Stamp(PairRecord(m))));
      W32(sp, static_cast<u32>(Stamp(other)));
      print(0x00271720, 0x0043A178);
    }
  }
  // Group D: the local machine's last four floats; its second print is the routine's tail.
  const u32 m0 = LocalMachine();
  const u32 first = FirstDifference(PairRecord(m0), HistoryEntry(m0, k()), 20);
  if (first == 4) return;
  if (first > 0) lifted::LoopHead(c, 0x002717C4);
  ConvertFour(c, HistoryEntry(LocalMachine(), k()), 20, {0x002717F8, 0x00271814, 0x00271830, 0x0027184C});
  print(0x0027185C, 0x0043A238);
  ConvertFour(c, PairRecord(LocalMachine()), 20, {0x0027188C, 0x002718A8, 0x002718C4, 0x002718E0});
  frame.Leave();
  Set(c, kA0, 0x0043A1D8);
  lifted::TailCall(c, game::kDebugPrint276FD8);
}

// ============================================================================================
// Altitude phase rating and action
// ============================================================================================

namespace {
constexpr u32 kPhase = 15;
i32 Phase(u32 record) { return static_cast<i8>(R8(record + kPhase)); }
}  // namespace

// Altitude phase rating (game mode 31 only): 1.0 and phase 1 when the unit is above 80 and its
// target more than 20 above it; the phase moved on below -20 and -40. f0 = the rating.
void F_002727B8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  c.fpr[0] = 0;
  if (RS32(game::kMissionNumber) != 31) return;
  const u32 target = R32(record + kTarget);
  const u32 y = R32(R32(record + kBody) + 20);
  if (target != 0) {
    if (FloatAbove(y, 0x42A00000) && FloatBelow(R32(target + 20), FloatSub(y, kTwenty))) {
      W8(record + kPhase, 1);
      W32(situation + 76, kOne);
      c.fpr[0] = kOne;
      return;
    }
    lifted::LoopHead(c, 0x00272838);
  }
  if (FloatBelow(R32(R32(record + kBody) + 20), 0xC1A00000)) {
    if (Phase(record) == 1) W8(record + kPhase, 2);
    if (Phase(record) == 3) {
      W8(record + kPhase, 0);
      W32(situation + 76, 0);
    }
  }
  if (FloatBelow(R32(R32(record + kBody) + 20), 0xC2200000)) W8(record + kPhase, 3);
  c.fpr[0] = 0;
}

// Altitude phase action: turn, then by the phase the boost press (1), steering toward the
// target with the four-way choice and the boost and forward bits (2), or the same with the
// forward bit alone (3).
void F_002728A8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), situation = Lo(c, kA1);
  Frame frame(c, 32);
  c.fpr[12] = R32(situation + 48);
  CallArgs(c, 0x002728C0, game::kTurn1612D0, {record});
  if (Phase(record) == 1) OrCommand(record, 0x4000);
  if (Phase(record) == 2) {
    c.fpr[12] = kTen;
    CallArgs(c, 0x00272904, game::kSteerTo, {record, R32(record + kTarget) + 16});
    CallArgs(c, 0x00272910, game::kChoice273C48, {record, situation});
    OrCommand(record, 0x4010);
  }
  if (Phase(record) != 3) return;
  c.fpr[12] = kTen;
  CallArgs(c, 0x00272944, game::kSteerTo, {record, R32(record + kTarget) + 16});
  CallArgs(c, 0x00272950, game::kChoice273C48, {record, situation});
  OrCommand(record, 0x10);
}

// ============================================================================================
// Steps of the shared unit update
// ============================================================================================

// Fires the selected weapon (u8 +9, 1 to 5) at the aim target's centre, and sets the refire
// countdown from the weapon entry's interval. v0 = 0 without a weapon, 1 without a target, else
// the weapon entry's offset address with v1 = the interval.
void F_00274210(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  if (R8(record + kWeapon) - 1 > 4) {
    Set(c, kV0, 0);
    return;
  }
  if (R32(record + kAimTarget) == 0) {
    Set(c, kV0, 1);
    return;
  }
  Frame frame(c, 48);
  const u32 point = frame.Sp();
  CallSites sites(game::kFireSelected + 8);
  c.fpr[12] = kHalf;
  CallArgs(c, sites.Next(), game::kHeightPoint, {point, R32(record + kAimTarget)});
  const i32 weapon = static_cast<i8>(R8(record + kWeapon));
  const u32 index = static_cast<u32>(weapon - 1);
  CallArgs(c, sites.Next(), game::kFire, {record, body, index, point, R32(record + kAimTarget)});
  const u32 entry = R32(body + kBlock) + 16 * index;
  const u32 interval = R8(entry + 178);
  W16(record + kRefire, interval);
  Set(c, kV0, entry);
  Set(c, kV1, interval);
}

// Accelerates the velocity toward the commanded direction code (u8 +91, low four bits) by f12,
// its horizontal speed kept to f13; code 8 (none) scales the velocity by the idle factor instead.
void F_002742A8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  const u32 accel = c.fpr[12], max = c.fpr[13];
  Frame frame(c, 64);
  const CallSites sites(game::kDrive + 8);
  const u32 code = R8(record + kMode) & 0x0F;
  if (code == 8) {
    c.fpr[12] = R32(kIdleFactor);
    CallArgs(c, sites.At(0), game::kScale, {record + kVelocity, record + kVelocity});
    return;
  }
  Drive(c, sites.At(1), record, body, kDirections + 16 * code, accel, max, frame.Sp());
}

// Accelerates the velocity along the fixed direction vector by f12, its horizontal speed kept to
// f13.
void F_002743D8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  const u32 accel = c.fpr[12], max = c.fpr[13];
  Frame frame(c, 64);
  Drive(c, 0x002743D8 + 8, record, body, kFixedDirection, accel, max, frame.Sp());
}

// The velocity's x, y and z scaled by f12 (a jump into the vector scale).
void F_002744D0(lifted::Context& c) {
  const u32 velocity = Lo(c, kA0) + kVelocity;
  PutArgs(c, {velocity, velocity});
  lifted::TailCall(c, game::kScale);
}

// Turn rate +172 accelerated by the input f12 times the block's turn acceleration (+72), kept
// within plus and minus the block's maximum (+76). f0 = the bound last used, f1 = the unclamped
// rate.
void F_002744E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), block = Lo(c, kA2);
  const u32 rate = FloatAdd(R32(record + kTurnRate), FloatMul(c.fpr[12], R32(block + 72)));
  W32(record + kTurnRate, rate);
  const u32 max = R32(block + 76);
  if (FloatAbove(rate, max)) {
    W32(record + kTurnRate, max);
    c.fpr[0] = max;
  } else {
    const u32 min = FloatNeg(max);
    c.fpr[0] = min;
    if (FloatBelow(rate, min)) W32(record + kTurnRate, min);
  }
  c.fpr[1] = rate;
}

// Step sounds: the sound of record a1 at the body's position for every inner key of the last
// part's track whose frame is the part's current frame.
void F_00274528(lifted::Context& c) {
  const u32 body = Lo(c, kA0), sound = Lo(c, kA1);
  if (body == 0) return;
  const u32 ra = Lo(c, kRa);
  const u32 last = R16(body + kParts) - 1;
  const u32 part = R32(body + kPartArray) + 256 * last;
  const u32 motion = R8(part + 185), frame = R16(part + 188);
  const u32 track = R32(R32(body + kHeader) + 376 + 4 * motion) + 48 * last;
  for (i32 i = 1; i < static_cast<i32>(R16(track)) - 1; ++i) {
    lifted::LoopHead(c, 0x00274598);
    const u32 key = R32(track + 4) + 128 * static_cast<u32>(i);
    if (R16(key) == frame) {
      c.fpr[12] = R32(sound + 4);
      CallArgs(c, game::kStepSound + 8, game::kSoundStart,
               {R16(sound), (R8(sound + 3) << 16) | R8(sound + 2), body + kPosition});
    }
  }
  Set(c, kRa, ra);
}

// ============================================================================================
// Ground probe and attached-object release
// ============================================================================================

// Ground height under the point a1 for body a0: the stage test from the point moved down by f12;
// without contact, the point's own y plus the miss offset. f0 = the height, v0 = the test's result.
void F_00274608(lifted::Context& c) {
  const u32 body = Lo(c, kA0), point = Lo(c, kA1);
  const u32 offset = c.fpr[12];
  Frame frame(c, 64);
  const u32 start = frame.Sp(), found = frame.Sp() + 16;
  CallArgs(c, game::kProbe274608 + 8, game::kCopyQuadword, {start, point});
  W32(start + 4, FloatAdd(R32(start + 4), offset));
  c.fpr[12] = R32(game::kProbeLength);
  c.fpr[13] = R32(body + kRadius);
  CallArgs(c, game::kProbe274608 + 16, game::kSurfaceSearch, {body, start, found});
  if (Lo(c, kV0) != 0) {
    c.fpr[0] = R32(found + 4);
    return;
  }
  c.fpr[1] = R32(kProbeMiss);
  W32(found + 4, FloatAdd(R32(point + 4), c.fpr[1]));
  c.fpr[0] = R32(found + 4);
}

// Release handler of the kinds with two attached objects: both objects (+28, +32) released.
void F_00274688(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 ra = Lo(c, kRa);
  CallArgs(c, game::kReleaseBoth + 8, game::kRelease, {R32(record + 28)});
  Set(c, kRa, ra);
  PutArgs(c, {R32(record + 32)});
  lifted::TailCall(c, game::kRelease);
}

// ============================================================================================
// The shared unit update
// ============================================================================================

namespace {

constexpr u32 kContactBits = 3u;  // bits 56 and 57 of the flag word, as bits 0 and 1 of its top byte

// The regions of the update that its tables can reach, by their first guest address: the frame
// step, the five case bodies of the per-state step, the action step with its nine case bodies
// and the call of the record's routine, the movement step with its six case bodies and the
// common move, the closing step, and the last instruction. Each stage after a case body begins
// at the return address of the call that ends the stretch before it (0x274CE0, 0x274E68,
// 0x27504C).
bool UpdateRegion(u32 a) {
  switch (a) {
    case game::kUpdateStart: case 0x002747A0: case 0x00274C74: case 0x00274C98: case 0x00274CB8:
    case 0x00274CD8: case 0x00274CE0: case 0x00274D50: case 0x00274D64: case 0x00274D98:
    case 0x00274DC0: case 0x00274DD8: case 0x00274DE4: case 0x00274DF0: case 0x00274E38:
    case 0x00274E44: case 0x00274E60: case 0x00274E68: case 0x00274E98: case 0x00274EE0:
    case 0x00274F00: case 0x00274F18: case 0x00274FB4: case 0x00274FF4: case 0x00275004:
    case 0x0027504C: case 0x0027516C:
      return true;
    default:
      return false;
  }
}

// The run of one region: guest instructions charged as straight runs from a cursor up to each
// named address the path reaches (calls with their delay slot as one run of two), the cursor
// set without a charge where the path jumps.
class UpdateRun {
 public:
  UpdateRun(Context& c, StretchEntry& entry) : c_(c), entry_(entry) {}
  // Starts a region at its first address (or where the table entered it).
  void Begin(u32 start, u32 end) { cursor_ = entry_.From(start, end); }
  // A jump inside the region: the path goes on at a without charging what lies between.
  void JumpTo(u32 a) { cursor_ = a; }
  // The straight run from the cursor up to a (nothing when the cursor is already past it).
  void To(u32 a) {
    if (a <= cursor_) return;
    lifted::ChargeStretch(c_, cursor_, (a - cursor_) / 4);
    cursor_ = a;
  }
  // A jump or call at site with its delay slot: one unit at site, the path going on at site + 8.
  void Branch(u32 site) {
    To(site);
    lifted::ChargeStretch(c_, site, 1);
    cursor_ = site + 8;
  }
  // The call at site.
  void Call(u32 site, u32 target) {
    Branch(site);
    CallFrom(c_, site, target);
  }

 private:
  Context& c_;
  StretchEntry& entry_;
  u32 cursor_ = 0;
};

}  // namespace

// The shared per-frame unit update, in the per-instruction form (its switch statements jump
// through three tables of its own addresses in guest data: the per-state table 0x43A2A0, the
// action table 0x43A2D0 and the movement table 0x43A300). The frame step copies the position,
// moves +312 and steps the selected weapon; the per-state step (command case, motion-end and
// fire-state cases) turns the command word into the direction code, the turn value, weapon use
// and state changes; the action step starts the new state's motion through an action record;
// the movement step drives, stops, launches or walks the body; the closing step turns the
// heading and tells the attached objects of the two-object kinds whether the boost is on. Every
// guest instruction charges one unit at its own address: the regions are charged as straight
// runs between the named addresses their paths reach, the two heading loops one unit a pass at
// their heads. A table entry inside the routine enters the region that holds it there (charged
// from that instruction, the region's step run from its start); one outside the routine, and
// running on from the last instruction, is a tail call. v0 = 0x274688.
void F_002746B8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  StretchEntry entry;
  UpdateRun run(c, entry);
  u32 block = 0, m0 = 0, s0 = 0, turn = 0, boost = 0, action = 0, d = 0;
  const auto mode = [&] { return R8(record + kMode); };
  const auto set_mode = [&](u32 v) { W8(record + kMode, v); };
  const auto state_with = [&](u32 high) { set_mode((mode() & 0x0F) | high); };
  // A jump through a table: the entry read at the jump; false when it left the routine.
  const auto jump = [&](u32 table, u32 index, u32 site, u32& at) {
    run.Branch(site);
    const u32 target = R32(table + 4 * index);
    if (entry.Jump(target, game::kUpdateStart, game::kUnitState, UpdateRegion, at)) return true;
    lifted::TailCall(c, target);
    return false;
  };
  u32 at = game::kUpdateStart;
  for (;;) {
    switch (at) {
      case game::kUpdateStart: {  // frame step
        run.Begin(0x002746B8, 0x002747A0);
        PutArgs(c, {record + 256, body + kPosition});
        run.Call(0x002746F4, game::kCopyQuadword);
        block = R32(body + kBlock);
        turn = 0;
        m0 = mode();
        s0 = m0 >> 4;
        const u32 command = R16(record + kCommand);
        if ((command & 0x0100) != 0) {
          W32(record + 312, FloatAdd(R32(record + 312), R32(0x00440548)));
        } else if ((command & 0x0200) != 0) {
          W32(record + 312, FloatSub(R32(record + 312), R32(0x0044054C)));
        }
        if ((command & ~R16(record + kPrevCommand) & 0x1000) != 0) {
          const u32 n = (R8(record + kWeapon) + 1) & 0xFF;
          W8(record + kWeapon, static_cast<i8>(n) < 6 ? n : 0);
        }
        if (s0 >= 9) {
          run.To(0x00274798);
          at = 0x00274CE0;
          break;
        }
        if (!jump(0x0043A2A0, s0, 0x00274798, at)) return;
        break;
      }
      case 0x002747A0: {  // command case
        run.Begin(0x002747A0, 0x00274C74);
        const u32 command = R16(record + kCommand);
        const bool f = (command & 0x0010) != 0, k = (command & 0x0040) != 0;
        const bool a = (command & 0x0400) != 0, sb = (command & 0x0800) != 0;
        d = f ? (a ? 1 : sb ? 7 : 0) : k ? (a ? 3 : sb ? 5 : 4) : a ? 2 : sb ? 6 : 8;
        set_mode((mode() & 0xF0) | d);
        if ((command & 0x00A0) != 0) {
          turn = (command & 0x0080) != 0 ? kMinusOne : kPlusOne;
          if ((mode() >> 4) == 0 && d == 8) set_mode(0x68);
          if ((mode() >> 4) == 6 && d != 8) set_mode(d);
        } else if (s0 == 6) {
          set_mode(mode() & 0x0F);
        }
        const i32 refire = static_cast<i16>(R16(record + kRefire));
        if (refire > 0) {
          W16(record + kRefire, static_cast<u32>(refire - 1));
        } else if ((command & 0x8000) != 0) {
          PutArgs(c, {record, body});
          run.Call(0x00274944, game::kFireSelected);
        }
        run.To(0x00274974);
        if ((command & 0x2000) != 0 && R16(block + 240) != 0) {
          PutArgs(c, {record, body, 4, 0, 0});
          run.Call(0x00274974, game::kFire);
          PutArgs(c, {record});
          run.Call(0x0027497C, game::kStopLoop);
          c.fpr[12] = kOne;
          PutArgs(c, {0x004412D8, body + kPosition, 0});
          run.Call(0x00274994, game::kSoundRecord);
          const u32 m = mode();
          set_mode((m & 0x0F) | ((m >> 4) == 3 ? 0x80 : 0x70));
          W32(record + kCounter16, 15);
        }
        const bool pressed = (command & 0x4000) != 0;
        const auto contact_test = [&] {
          if ((R64(record + kFlags) >> 56 & kContactBits) != 0) return;
          state_with(0x30);
          PutArgs(c, {record});
          run.Call(0x00274B34, game::kStopLoop);
        };
        if (s0 == 0 && pressed) {
          if ((mode() & 0x0F) != 8) {
            if ((R16(record + kPrevCommand) & 0x4000) == 0) {
              PutArgs(c, {record, body});
              run.Call(0x00274A2C, game::kOneShot);
            }
            PutArgs(c, {record, body});
            run.Call(0x00274A38, game::kStartLoopSound);
            state_with(0x10);
          } else if (generated::FloatValue(turn) == 0.0f) {
            set_mode(0x28);
          }
        } else if (s0 == 1) {
          const u32 dash = R16(record + 122);
          if (dash != 0) {
            W16(record + 122, dash - 1);
            if (dash - 1 == 0) {
              state_with(0x50);
              PutArgs(c, {record});
              run.Call(0x00274AFC, game::kStopLoop);
            } else if (pressed) {
              W16(record + 122, 0);
              state_with(0x30);
              PutArgs(c, {record});
              run.Call(0x00274B34, game::kStopLoop);
            }
          } else {
            boost = 1;
            if (!pressed) {
              W16(record + 122, 13);
              W8(record + 8, m0 & 0x0F);
              contact_test();
            } else if ((mode() & 0x0F) != 8) {
              contact_test();
            } else {
              set_mode(0x58);
              PutArgs(c, {record});
              run.Call(0x00274AFC, game::kStopLoop);
              W8(record + 8, m0 & 0x0F);
              contact_test();
            }
          }
        } else if (s0 == 3) {
          if (!pressed) {
            PutArgs(c, {record});
            run.Call(0x00274BC4, game::kStopLoop);
          } else if (FloatAbove(R32(block + 96), 0)) {
            const u32 v = FloatSub(R32(record + 160), FloatAdd(R32(record + 176), R32(block + 96)));
            W32(record + 160, v);
            const u32 limit = FloatNeg(R32(block + 100));
            if (FloatBelow(v, limit)) W32(record + 160, limit);
            if ((R16(record + kPrevCommand) & 0x4000) == 0) {
              PutArgs(c, {record, body});
              run.Call(0x00274BA8, game::kOneShot);
            }
            PutArgs(c, {record, body});
            run.Call(0x00274BB4, game::kStartLoopSound);
            boost = 1;
          }
        }
        const u64 contact = R64(record + kFlags) >> 56 & kContactBits;
        if (s0 == 3) {
          if (contact != 0) {
            PutArgs(c, {record});
            run.Call(0x00274BEC, game::kStopLoop);
            const u64 again = R64(record + kFlags) >> 56 & kContactBits;
            if (again == 2) {
              c.fpr[12] = R32(block + 124);
              PutArgs(c, {R16(block + 120), (R8(block + 123) << 16) | R8(block + 122), body + kPosition});
              run.Call(0x00274C24, game::kSoundStart);
              state_with(0x40);
            } else if (again == 1) {
              set_mode(mode() & 0x0F);
            }
          }
        } else if (contact == 0) {
          state_with(0x30);
        }
        run.To(0x00274C74);
        at = 0x00274CE0;
        break;
      }
      case 0x00274C74:    // motion end to airborne
      case 0x00274C98:    // motion end to ground
      case 0x00274CB8:    // fire state to ground
      case 0x00274CD8: {  // fire state to airborne
        const u32 end = at == 0x00274C74   ? 0x00274C98
                        : at == 0x00274C98 ? 0x00274CB8
                        : at == 0x00274CB8 ? 0x00274CD8
                                           : 0x00274CE0;
        run.Begin(at, end);
        if (at == 0x00274CB8) boost = 1;
        const u32 site = at == 0x00274CB8 ? 0x00274CBC : at;
        PutArgs(c, {R32(record + kBody)});
        run.Call(site, game::kChannel0Finished);
        const bool to_ground = at == 0x00274C98 || at == 0x00274CB8;
        if (Lo(c, kV0) != 0) {
          if (to_ground) {
            set_mode(mode() & 0x0F);
          } else {
            state_with(0x30);
          }
        }
        if (at == 0x00274CB8 || at == 0x00274CD8) {
          const i32 n = RS32(record + kCounter16);
          if (n > 0) W32(record + kCounter16, static_cast<u32>(n - 1));
        }
        run.To(end);
        at = 0x00274CE0;
        break;
      }
      case 0x00274CE0: {  // action step
        run.Begin(0x00274CE0, 0x00274D50);
        const u32 m = mode();
        d = m & 0x0F;
        if ((m == m0 && (m0 >> 4) != 3) || (m >> 4) >= 9) {
          run.To(0x00274D48);
          at = 0x00274E68;
          break;
        }
        if (!jump(0x0043A2D0, m >> 4, 0x00274D48, at)) return;
        break;
      }
      case 0x00274D50: case 0x00274D64: case 0x00274D98: case 0x00274DC0: case 0x00274DD8:
      case 0x00274DE4: case 0x00274DF0: case 0x00274E38: case 0x00274E44: {  // action cases
        const u32 start = at;
        const u32 end = start == 0x00274D50 ? 0x00274D64 : start == 0x00274D64 ? 0x00274D98
                      : start == 0x00274D98 ? 0x00274DC0 : start == 0x00274DC0 ? 0x00274DD8
                      : start == 0x00274DD8 ? 0x00274DE4 : start == 0x00274DE4 ? 0x00274DF0
                      : start == 0x00274DF0 ? 0x00274E38 : start == 0x00274E38 ? 0x00274E44 : 0x00274E60;
        run.Begin(start, end);
        bool chosen = true;
        switch (start) {
          case 0x00274D50: action = 0x0042AD70 + 16 * d; break;
          case 0x00274D64:
            if (FloatAbove(turn, 0)) {
              action = 0x0042B030;
            } else if (FloatBelow(turn, 0)) {
              action = 0x0042B040;
            } else {
              chosen = false;
            }
            break;
          case 0x00274D98:
            action = 0x0042AE20 + 16 * static_cast<u32>(R16(record + 122) != 0 ? RS8(record + 8) : static_cast<i32>(d));
            break;
          case 0x00274DC0: action = 0x0042AEB0 + 16 * static_cast<u32>(RS8(record + 8)); break;
          case 0x00274DD8: action = 0x0042B000; break;
          case 0x00274DE4: action = 0x0042AFF0; break;
          case 0x00274DF0:
            action = d != 8 ? 0x0042AF40 + 16 * d : FloatAbove(R32(record + 160), 0) ? 0x0042B020 : 0x0042B010;
            break;
          case 0x00274E38: action = 0x0042AFD0; break;
          default: action = 0x0042AFE0; break;
        }
        run.To(end);
        at = chosen ? 0x00274E60 : 0x00274E68;
        break;
      }
      case 0x00274E60: {  // the record's routine
        run.Begin(0x00274E60, 0x00274E68);
        const u32 routine = R32(action + 12);
        if (routine != 0) {
          PutArgs(c, {body, R32(action), R32(action + 4), R32(action + 8)});
          run.Call(0x00274E60, routine);
        }
        at = 0x00274E68;
        break;
      }
      case 0x00274E68: {  // movement step
        run.Begin(0x00274E68, 0x00274E98);
        const u32 m = mode();
        d = m & 0x0F;
        if ((m >> 4) >= 9) {
          run.To(0x00274E90);
          at = 0x0027504C;
          break;
        }
        if (!jump(0x0043A300, m >> 4, 0x00274E90, at)) return;
        break;
      }
      case 0x00274E98: {  // walking
        run.Begin(0x00274E98, 0x00274EE0);
        const u32 parts = R32(body + kPartArray);
        W32(parts + 148, R32(game::kDirectionAngles + 4 * d));
        c.fpr[12] = R32(0x00440550);
        c.fpr[13] = kOne;
        PutArgs(c, {record, parts});
        run.Call(0x00274EC0, game::kMotionMove);
        PutArgs(c, {R32(record + kBody), block + 112});
        run.Call(0x00274ED0, game::kStepSound);
        run.To(0x00274EE0);
        at = 0x0027504C;
        break;
      }
      case 0x00274EE0:    // first-mode driving
      case 0x00274F00: {  // slow-down
        const bool drive = at == 0x00274EE0;
        run.Begin(at, drive ? 0x00274F00 : 0x00274F18);
        PutArgs(c, {record, body});
        if (drive) {
          c.fpr[12] = R32(block + 80);
          c.fpr[13] = R32(block + 84);
          run.Call(0x00274EF0, game::kDrive);
        } else {
          c.fpr[12] = R32(0x00440554);
          run.Call(0x00274F08, game::kScaleStep);
        }
        run.To(drive ? 0x00274F00 : 0x00274F18);
        at = 0x00274FF4;
        break;
      }
      case 0x00274F18: {  // launch
        run.Begin(0x00274F18, 0x00274FB4);
        if (s0 == 2 || s0 == 1) {
          const u32 own = R32(record + kBody);
          W32(own + 20, FloatSub(R32(own + 20), FloatAdd(R32(block + 44), R32(record + 176))));
          W32(record + 160, s0 == 2 ? FloatNeg(R32(block + 68)) : FloatMul(R32(block + 96), 0xC1200000));
          run.To(0x00274FA4);
          at = 0x0027504C;
          break;
        }
        c.fpr[12] = R32(block + 88);
        c.fpr[13] = R32(block + 92);
        PutArgs(c, {record, body});
        run.Call(0x00274FA4, game::kDrive);
        run.To(0x00274FB4);
        at = 0x00274FF4;
        break;
      }
      case 0x00274FB4:    // fire state
      case 0x00275004: {  // fire state with its own scale
        const bool own_scale = at == 0x00275004;
        const u32 base = own_scale ? 0x00275004 : 0x00274FB4;
        run.Begin(base, own_scale ? 0x0027504C : 0x00274FF4);
        PutArgs(c, {record, body});
        if (RS32(record + kCounter16) > 0) {
          c.fpr[12] = 0x40400000;
          c.fpr[13] = 0x40400000;
          run.Call(base + 0x18, 0x002743D8);
        } else {
          run.JumpTo(base + 0x20);
          c.fpr[12] = 0;
          run.Call(base + 0x2C, game::kScaleStep);
        }
        if (!own_scale) {
          at = 0x00274FF4;
          break;
        }
        c.fpr[12] = R32(0x0044055C);
        PutArgs(c, {record, body, record + kVelocity});
        run.Call(0x00275044, game::kStageMove);
        at = 0x0027504C;
        break;
      }
      case 0x00274FF4: {  // common move
        run.Begin(0x00274FF4, 0x00275004);
        c.fpr[12] = R32(0x00440558);
        PutArgs(c, {record, body, record + kVelocity});
        run.Call(0x00274FF4, game::kStageMove);
        run.To(0x00275004);
        at = 0x0027504C;
        break;
      }
      case 0x0027504C: {  // closing step
        run.Begin(0x0027504C, 0x0027516C);
        if (generated::FloatValue(turn) != 0.0f) {
          c.fpr[12] = turn;
          PutArgs(c, {record, body, R32(body + kBlock)});
          run.Call(0x0027506C, game::kTurnRate);
        } else {
          W32(record + kTurnRate, FloatMul(R32(record + kTurnRate), 0x3F400000));
          run.To(0x0027506C);
          run.JumpTo(0x00275074);
        }
        u32 h = FloatAdd(R32(body + kYaw), R32(record + kTurnRate));
        W32(body + kYaw, h);
        run.To(0x002750B8);
        if (FloatAbove(h, R32(0x00440560))) {
          do {
            lifted::LoopHead(c, 0x002750B8);
            h = FloatSub(h, R32(0x00440564));
          } while (FloatAbove(h, R32(0x00440560)));
          W32(body + kYaw, h);
        }
        run.JumpTo(0x002750BC);
        h = R32(body + kYaw);
        if (FloatBelow(h, R32(0x00440568))) {
          do {
            lifted::LoopHead(c, 0x002750F8);
            h = FloatAdd(h, R32(0x0044056C));
          } while (FloatBelow(h, R32(0x00440568)));
          W32(body + kYaw, h);
        }
        run.JumpTo(0x002750FC);
        if (R32(record + 376) == game::kReleaseBoth) {
          const u32 first = R32(record + 28);
          if (first != 0) W32(first + 200, boost);
          const u32 second = R32(record + 32);
          if (second != 0) W32(second + 200, 0u - boost);
        }
        run.To(0x00275170);
        Set(c, kV0, game::kReleaseBoth);
        return;
      }
      default: {  // 0x27516C entered on its own: on into the next routine
        run.Begin(0x0027516C, 0x00275170);
        run.To(0x00275170);
        frame.Leave();
        lifted::TailCall(c, game::kUnitState);
        return;
      }
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00270DF0, F_00270DF0, nullptr, 488},
    {0x00270FD8, F_00270FD8, nullptr, 136},
    {0x00271060, F_00271060, nullptr, 2288},
    {0x00271950, F_00271950, nullptr, 8},
    {0x00271958, F_00271958, nullptr, 312},
    {0x00271A90, F_00271A90, nullptr, 88},
    {0x00271AE8, F_00271AE8, nullptr, 112},
    {0x00271B58, F_00271B58, nullptr, 192},
    {0x00271C18, F_00271C18, nullptr, 24},
    {0x00271C30, F_00271C30, nullptr, 304},
    {0x00271D60, F_00271D60, nullptr, 56},
    {0x00271D98, F_00271D98, nullptr, 168},
    {0x00271E40, F_00271E40, nullptr, 248},
    {0x00271F38, F_00271F38, nullptr, 88},
    {0x00271F90, F_00271F90, nullptr, 40},
    {0x00271FB8, F_00271FB8, nullptr, 608},
    {0x00272218, F_00272218, nullptr, 216},
    {0x002722F0, F_002722F0, nullptr, 208},
    {0x002723C0, F_002723C0, nullptr, 152},
    {0x00272458, F_00272458, nullptr, 224},
    {0x00272538, F_00272538, nullptr, 208},
    {0x00272608, F_00272608, nullptr, 216},
    {0x002726E0, F_002726E0, nullptr, 24},
    {0x002726F8, F_002726F8, nullptr, 192},
    {0x002727B8, F_002727B8, nullptr, 240},
    {0x002728A8, F_002728A8, nullptr, 208},
    {0x00272978, F_00272978, nullptr, 176},
    {0x00272A28, F_00272A28, nullptr, 96},
    {0x00272A88, F_00272A88, nullptr, 752},
    {0x00272D78, F_00272D78, nullptr, 320},
    {0x00272EB8, F_00272EB8, nullptr, 112},
    {0x00272F28, F_00272F28, nullptr, 208},
    {0x00272FF8, F_00272FF8, nullptr, 368},
    {0x00273168, F_00273168, nullptr, 328},
    {0x002732B0, F_002732B0, nullptr, 1232},
    {0x00273780, F_00273780, nullptr, 56},
    {0x002737B8, F_002737B8, nullptr, 128},
    {0x00273838, F_00273838, nullptr, 40},
    {0x00273860, F_00273860, nullptr, 648},
    {0x00273AE8, F_00273AE8, nullptr, 8},
    {0x00273AF0, F_00273AF0, nullptr, 72},
    {0x00273B38, F_00273B38, nullptr, 112},
    {0x00273BA8, F_00273BA8, nullptr, 160},
    {0x00273C48, F_00273C48, nullptr, 328},
    {0x00273D90, F_00273D90, nullptr, 96},
    {0x00273DF0, F_00273DF0, nullptr, 88},
    {0x00273E48, F_00273E48, nullptr, 104},
    {0x00273EB0, F_00273EB0, nullptr, 72},
    {0x00273EF8, F_00273EF8, nullptr, 16},
    {0x00273F08, F_00273F08, nullptr, 8},
    {0x00273F10, F_00273F10, nullptr, 128},
    {0x00273F90, F_00273F90, nullptr, 368},
    {0x00274100, F_00274100, nullptr, 88},
    {0x00274158, F_00274158, nullptr, 184},
    {0x00274210, F_00274210, nullptr, 152},
    {0x002742A8, F_002742A8, nullptr, 304},
    {0x002743D8, F_002743D8, nullptr, 248},
    {0x002744D0, F_002744D0, nullptr, 16},
    {0x002744E0, F_002744E0, nullptr, 72},
    {0x00274528, F_00274528, nullptr, 224},
    {0x00274608, F_00274608, nullptr, 128},
    {0x00274688, F_00274688, nullptr, 48},
    {0x002746B8, F_002746B8, nullptr, 2744},
};
// clang-format on
