// Unit behaviour routines of the game (guest 0x169738-0x16dd07), translated: the thrust, speed
// clamp, velocity scale and turn-rate routines of the two routine sets, the weapon fire and the
// mount aiming, the motion-key sound and the empty routines, and the range-band decision routines.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 and goes through zo2zori::Dispatch. Where the
//    routines' descriptions give the return addresses (the range-band decision routines) those
//    are used; elsewhere the calls a routine makes are read as made from entry + 8, + 16, ... in
//    the order in which they first occur in it (a call made again, in a loop or from the second
//    branch of the same step, keeps its site).
//  - A routine that calls lowers sp by the guest frame its description gives; the vectors passed
//    by address lie in that frame where the description places them. The thrust routines keep
//    the acceleration and the maximum speed in f20 and f21 across their calls, with the caller's
//    f20 and f21 saved in the frame at the places given and restored; the other routines' values
//    live in host locals and no callee-saved register is changed.
//  - Scalar float arithmetic and comparisons are the EE's, through the primitives of
//    generated/float.h. The square root of the speed clamp is the inline EE one, which never
//    gives a NaN, so the library square root is never called. Tables and float constants are
//    read from their guest addresses at each use; the immediates the descriptions give (0.5,
//    0.75, 0.25, the rating inputs 1.0, 15.0, 50.0, 80.0, 100.0, 150.0) are written in the code.
//  - Loop heads: the motion-key sound charges one unit per pass over the inner keys at its named
//    head (0x16bf2c, 0x16ad14), on arrival at the head after each pass. The range-band decision
//    routines charge the one unit of their attack paths at the addresses given (the roll's site
//    when the roll follows, the other address when a window comparison fails). Nothing else is
//    charged.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using generated::FloatAdd;
using generated::FloatMove;
using generated::FloatMul;
using generated::FloatNeg;
using generated::FloatSqrt;
using generated::FloatValue;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kT0;
using lifted::kT1;
using lifted::kT2;
using lifted::kV0;
using lifted::kV1;

constexpr u32 kZero = 0x00000000, kOne = 0x3f800000, kHalf = 0x3f000000, kThreeQuarters = 0x3f400000;
constexpr u32 kQuarter = 0x3e800000;

// Services.
constexpr u32 kRefreshMatrix = 0x0015CBB0, kTransform = 0x00276888, kNormalise = 0x002769E8;
constexpr u32 kScale = 0x00276970, kAdd = 0x00276910;
constexpr u32 kBodyPoint = 0x0015F548, kFire = 0x00161608, kPartMask = 0x001280E0, kAimPart = 0x001431E0;
constexpr u32 kPlaySound = 0x001988F8;
constexpr u32 kRelation = 0x00161088, kSelect = 0x0015E388, kBand = 0x0015E580, kChance = 0x0015DEF8;
constexpr u32 kRunAction = 0x00161428;

// UnitRecord fields.
constexpr u32 kBandByte = 9, kMove = 91, kCountdown = 116, kCommand = 124, kVelocity = 144, kTurnRate = 172;
constexpr u32 kTarget = 304, kEvaluated = 368;
// UnitBody fields.
constexpr u32 kPosition = 16, kMatrix = 64, kParts = 160, kHeader = 164, kParams = 220;

bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// ============================================================================================
// Thrust, speed clamp, velocity scale, turn rate
// ============================================================================================

// The thrust along the vector at `vector` (work vector at sp+0 of a frame of `frame` bytes, f20
// and f21 saved at `save` and `save` + 8), then the clamp of the horizontal speed to f21.
void ThrustAlong(Context& c, u32 entry, u32 frame_bytes, u32 save, bool direction, u32 table, u32 brake) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, frame_bytes);
  const u32 sp = frame.Sp();
  W32(sp + save, c.fpr[20]);
  W32(sp + save + 8, c.fpr[21]);
  c.fpr[20] = FloatMove(c.fpr[12]);
  c.fpr[21] = FloatMove(c.fpr[13]);
  CallSites sites(entry + 8);
  u32 vector = table;
  const u32 velocity = unit + kVelocity;
  if (direction) {
    const u32 d = R8(unit + kMove) & 0x0F;
    const u32 brake_site = sites.Next();
    if (d == 8) {
      c.fpr[12] = R32(brake);
      CallArgs(c, brake_site, kScale, {velocity, velocity});
      c.fpr[20] = R32(sp + save);
      c.fpr[21] = R32(sp + save + 8);
      return;
    }
    vector = table + 16 * d;
  }
  CallArgs(c, sites.Next(), kRefreshMatrix, {body});
  CallArgs(c, sites.Next(), kTransform, {sp, body + kMatrix, vector});
  const u32 normalise_site = sites.Next();
  CallArgs(c, normalise_site, kNormalise, {sp, sp});
  const u32 scale_site = sites.Next();
  c.fpr[12] = c.fpr[20];
  CallArgs(c, scale_site, kScale, {sp, sp});
  CallArgs(c, sites.Next(), kAdd, {velocity, velocity, sp});
  const u32 vx = R32(velocity), vz = R32(velocity + 8);
  const u32 s = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  if (Less(c.fpr[21], s)) {
    CallArgs(c, normalise_site, kNormalise, {velocity, velocity});
    c.fpr[12] = c.fpr[21];
    CallArgs(c, scale_site, kScale, {velocity, velocity});
  }
  c.fpr[20] = R32(sp + save);
  c.fpr[21] = R32(sp + save + 8);
}

// The turn rate +172 integrated by drive f12 times the acceleration a2+72, held within a2+76.
void IntegrateTurn(Context& c) {
  const u32 unit = Lo(c, kA0), block = Lo(c, kA2);
  const u32 r = FloatAdd(R32(unit + kTurnRate), FloatMul(c.fpr[12], R32(block + 72)));
  W32(unit + kTurnRate, r);
  u32 m = R32(block + 76);
  c.fpr[1] = r;
  if (Less(m, r)) {
    W32(unit + kTurnRate, m);
  } else {
    m = FloatNeg(m);
    if (Less(r, m)) W32(unit + kTurnRate, m);
  }
  c.fpr[0] = m;
}

// ============================================================================================
// Motion-key sound
// ============================================================================================

// a0 = model object, a1 = sound descriptor: the sound started for each inner key of the last
// part's track whose frame is the part's current frame.
void KeySound(Context& c, u32 entry, u32 head) {
  const u32 object = Lo(c, kA0), sound = Lo(c, kA1);
  if (object == 0) return;
  Frame frame(c, 96);
  const u32 n = R16(object + 4);
  const u32 part = R32(object + kParts) + 256 * (n - 1);
  const u32 motion = R8(part + 185), now = R16(part + 188);
  const u32 data = R32(R32(object + kHeader) + 376 + 4 * motion);
  const u32 track = data + 48 * (n - 1);
  i32 count = static_cast<i32>(R16(track));
  for (i32 j = 1; j < count - 1;) {
    const u32 keys = R32(track + 4);
    if (R16(keys + 128 * static_cast<u32>(j)) == now) {
      c.fpr[12] = R32(sound + 4);
      CallArgs(c, entry + 8, kPlaySound, {R16(sound), R8(sound + 2) | R8(sound + 3) << 16, object + kPosition});
    }
    ++j;
    lifted::LoopHead(c, head);
    count = static_cast<i32>(R16(track));
  }
}

// ============================================================================================
// Range-band decision routines
// ============================================================================================

// One band's attack decision: the sight flag when asked, the two windows (heading +48 in
// (hl, hh), elevation +44 in (el, eh), tested high then low), then the chance roll from
// roll_site; a success ORs bit into the command word. With charge, the path counts one unit at
// roll_site when the roll follows and at fail_head when a comparison fails.
void BandAttack(Context& c, u32 unit, u32 body, u32 buffer, bool sight, u32 hl, u32 hh, u32 el, u32 eh,
                u32 roll, u32 bit, u32 roll_site, bool charge, u32 fail_head) {
  if (sight && R32(buffer + 60) == 0) return;
  const u32 heading = R32(buffer + 48), elevation = R32(buffer + 44);
  const bool inside = Less(heading, R32(hh)) && Less(R32(hl), heading) && Less(elevation, R32(eh)) &&
                      Less(R32(el), elevation);
  if (!inside) {
    if (charge) lifted::LoopHead(c, fail_head);
    return;
  }
  if (charge) lifted::LoopHead(c, roll_site);
  CallArgs(c, roll_site, kChance, {unit, body, roll});
  if (c.gpr[kV0] != 0) W16(unit + kCommand, R16(unit + kCommand) | bit);
}

// The steps before the rating inputs: the evaluated body and the relation buffer.
void Relate(Context& c, u32 unit, u32 buffer, u32 ra) {
  const u32 target = R32(unit + kTarget);
  W32(unit + kEvaluated, target);
  CallArgs(c, ra - 8, kRelation, {unit, buffer, target});
}

void PutInputs(u32 buffer, u32 a68, u32 a72, u32 a76, u32 a80, u32 a84) {
  W32(buffer + 68, a68);
  W32(buffer + 72, a72);
  W32(buffer + 76, a76);
  W32(buffer + 80, a80);
  W32(buffer + 84, a84);
}

}  // namespace

// ---- thrust and turn rate ----

// a0 = unit, a1 = body, f12 = acceleration, f13 = maximum horizontal speed: thrust along the
// direction of +91's low nibble through direction table A, or the brake on index 8.
void F_0016A9E8(lifted::Context& c) { ThrustAlong(c, 0x0016A9E8, 112, 96, true, 0x003CAFE0, 0x0043E568); }
// The same with direction table B and brake factor B.
void F_0016BD08(lifted::Context& c) { ThrustAlong(c, 0x0016BD08, 112, 96, true, 0x003CB490, 0x0043E5E4); }
// Forward thrust along the fixed vector, with the clamp; no brake.
void F_0016AB18(lifted::Context& c) { ThrustAlong(c, 0x0016AB18, 96, 80, false, 0x003CB060, 0); }

// a0 = unit, f12 = factor: velocity.xyz scaled (a tail call of the vector scale).
void F_0016AC10(lifted::Context& c) {
  const u32 velocity = Lo(c, kA0) + kVelocity;
  Set(c, kA0, velocity);
  Set(c, kA1, velocity);
  lifted::TailCall(c, kScale);
}

void F_0016AC20(lifted::Context& c) { IntegrateTurn(c); }
void F_0016BE38(lifted::Context& c) { IntegrateTurn(c); }

// ---- weapon fire and mount aiming ----

// a0 = unit, a1 = body: the weapon of the range band fired at the evaluated body's middle, its
// countdown started.
void F_0016A738(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  if (RS8(unit + kBandByte) <= 0) return;
  if (R32(unit + kEvaluated) == 0) return;
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  c.fpr[12] = kHalf;
  CallArgs(c, 0x0016A738 + 8, kBodyPoint, {sp, R32(unit + kEvaluated)});
  const u32 b = static_cast<u32>(RS8(unit + kBandByte));
  CallArgs(c, 0x0016A738 + 16, kFire, {unit, body, b - 1, sp, R32(unit + kEvaluated)});
  const u32 block = R32(body + kParams);
  W16(unit + kCountdown, R8(block + 176 + 16 * (b - 1) + 2));
}

// a0 = unit, a1 = body: the mounts aimed at the evaluated body in band 1, released otherwise.
void F_00169D38(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  const i32 b = RS8(unit + kBandByte);
  Set(c, kA2, b == 1 ? R32(unit + kEvaluated) : 0);
  Set(c, kV0, 1);
  Set(c, kV1, static_cast<u32>(b));
  lifted::TailCall(c, 0x0016A948);
}

// a0 = unit, a1 = body, a2 = aim body or 0: both mount groups aimed at its point at 0.75 of its
// height, or released.
void F_0016A948(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1), aim = Lo(c, kA2);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  u32 point = 0;
  if (aim != 0) {
    c.fpr[12] = kThreeQuarters;
    CallArgs(c, 0x0016A948 + 8, kBodyPoint, {sp, aim});
    point = sp;
  }
  CallArgs(c, 0x0016A948 + 16, 0x0016A7C8, {unit, body, 17, 18, 19, 20, point});
  CallArgs(c, 0x0016A948 + 24, 0x0016A7C8, {unit, body, 13, 14, 15, 16, point});
}

// a1 = body, a2 = part to aim, a3/t0/t1 = the group's other parts, t2 = aim point or 0.
void F_0016A7C8(lifted::Context& c) {
  const u32 body = Lo(c, kA1), aimed = Lo(c, kA2), point = Lo(c, kT2);
  const u32 others[3] = {Lo(c, kA3), Lo(c, kT0), Lo(c, kT1)};
  Frame frame(c, 128);
  if (point == 0) {
    for (u32 part = 17; part < 20; ++part) CallArgs(c, 0x0016A7C8 + 8, kPartMask, {body, part, 1});
    PutArgs(c, {body, 20, 1});
    frame.Leave();
    lifted::TailCall(c, kPartMask);
    return;
  }
  CallArgs(c, 0x0016A7C8 + 16, kPartMask, {body, aimed, 0});
  for (u32 part : others) CallArgs(c, 0x0016A7C8 + 16, kPartMask, {body, part, 0});
  u32 parts = R32(body + kParts);
  c.fpr[12] = kQuarter;
  c.fpr[13] = kZero;
  CallArgs(c, 0x0016A7C8 + 24, kAimPart, {parts + 256 * aimed, parts + 832, parts + 848, point, 0x003CAF98});
  parts = R32(body + kParts);
  for (u32 part : others) {
    W32(parts + 256 * part + 152, kZero);
    W32(parts + 256 * part + 144, kZero);
    W32(parts + 256 * part + 148, kZero);
  }
}

// a0 = unit, a1 = body: parts 17-20 off the motion, part 17 aimed at the target's position.
void F_0016BC30(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  for (u32 part = 17; part <= 20; ++part) CallArgs(c, 0x0016BC30 + 8, kPartMask, {body, part, 0});
  u32 parts = R32(body + kParts);
  const u32 target = R32(unit + kTarget);
  c.fpr[12] = kQuarter;
  c.fpr[13] = kZero;
  CallArgs(c, 0x0016BC30 + 16, kAimPart, {parts + 4352, parts + 832, parts + 848, target + 16, 0x003CB448});
  parts = R32(body + kParts);
  for (u32 part = 18; part <= 20; ++part) {
    W32(parts + 256 * part + 144, kZero);
    W32(parts + 256 * part + 148, kZero);
    W32(parts + 256 * part + 152, kZero);
  }
  Set(c, kV0, parts);
}

// ---- motion-key sound and the empty routines ----

void F_0016BE80(lifted::Context& c) { KeySound(c, 0x0016BE80, 0x0016BF2C); }
void F_0016AC68(lifted::Context& c) { KeySound(c, 0x0016AC68, 0x0016AD14); }
void F_0016A9E0(lifted::Context&) {}
void F_0016BD00(lifted::Context&) {}

// ---- range-band decision routines ----

// a0 = unit, a1 = body: bands 1-3 attack with the sight line clear.
void F_0016C1E0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  Relate(c, unit, buf, 0x0016C20C);
  const u32 k = R32(0x0043E610);
  PutInputs(buf, kZero, kOne, k, kZero, kZero);
  c.fpr[0] = kOne;
  c.fpr[1] = R32(0x0043E610);
  CallArgs(c, 0x0016C244 - 8, kSelect, {unit, 0x003CB598, 4, buf});
  CallArgs(c, 0x0016C25C - 8, kBand, {unit, 0x003CB618, 3, buf});
  switch (RS8(unit + kBandByte)) {
    case 1:
      BandAttack(c, unit, body, buf, true, 0x0043E618, 0x0043E614, 0x0043E618, 0x0043E614, 0, 0x8000, 0x0016C3B8,
                 true, 0x0016C3CC);
      break;
    case 2:
      BandAttack(c, unit, body, buf, true, 0x0043E620, 0x0043E61C, 0x0043E628, 0x0043E624, 1, 0x8000, 0x0016C3B8,
                 false, 0);
      break;
    case 3:
      BandAttack(c, unit, body, buf, true, 0x0043E630, 0x0043E62C, 0x0043E638, 0x0043E634, 2, 0x8000, 0x0016C3B8,
                 true, 0x0016C3CC);
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C3F0 - 8, kRunAction, {unit, body, buf});
}

// a0 = unit, a1 = body: bands 1 and 2 exchanged, then bands 0-2 attack without the sight test.
void F_0016C408(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  Relate(c, unit, buf, 0x0016C434);
  PutInputs(buf, kOne, kOne, kOne, kZero, 0x41700000);
  W32(buf + 96, 0x42c80000);
  W32(buf + 100, 0x42a00000);
  c.fpr[0] = kOne;
  c.fpr[1] = 0x42a00000;
  c.fpr[2] = 0x42c80000;
  c.fpr[3] = 0x41700000;
  CallArgs(c, 0x0016C488 - 8, kSelect, {unit, 0x003CB628, 4, buf});
  CallArgs(c, 0x0016C4A0 - 8, kBand, {unit, 0x003CB6A8, 3, buf});
  const u32 raw = R8(unit + kBandByte);
  if (raw == 1) {
    W8(unit + kBandByte, 2);
  } else if (raw == 2) {
    W8(unit + kBandByte, 1);
  }
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, false, 0x0043E640, 0x0043E63C, 0x0043E640, 0x0043E63C, 4, 0x2000, 0x0016C548,
                 false, 0);
      break;
    case 1:
      BandAttack(c, unit, body, buf, false, 0x0043E648, 0x0043E644, 0x0043E650, 0x0043E64C, 0, 0x8000, 0x0016C624,
                 false, 0);
      break;
    case 2:
      BandAttack(c, unit, body, buf, false, 0x0043E658, 0x0043E654, 0x0043E660, 0x0043E65C, 1, 0x8000, 0x0016C624,
                 true, 0x0016C638);
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C65C - 8, kRunAction, {unit, body, buf});
}

// a0 = unit, a1 = body: bands 0-2 attack, band 1 with the sight line clear.
void F_0016C670(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  Relate(c, unit, buf, 0x0016C69C);
  PutInputs(buf, kOne, kOne, kOne, kZero, kOne);
  W32(buf + 88, 0x42c80000);
  W32(buf + 92, 0x43160000);
  W32(buf + 96, 0x43160000);
  W32(buf + 100, 0x42480000);
  c.fpr[0] = kOne;
  c.fpr[1] = 0x42c80000;
  c.fpr[2] = 0x42480000;
  c.fpr[3] = 0x43160000;
  CallArgs(c, 0x0016C6F8 - 8, kSelect, {unit, 0x003CB6B8, 4, buf});
  CallArgs(c, 0x0016C710 - 8, kBand, {unit, 0x003CB738, 2, buf});
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, false, 0x0043E668, 0x0043E664, 0x0043E668, 0x0043E664, 4, 0x2000, 0x0016C794,
                 false, 0);
      break;
    case 1:
      BandAttack(c, unit, body, buf, true, 0x0043E670, 0x0043E66C, 0x0043E678, 0x0043E674, 0, 0x8000, 0x0016C878,
                 false, 0);
      break;
    case 2:
      BandAttack(c, unit, body, buf, false, 0x0043E680, 0x0043E67C, 0x0043E688, 0x0043E684, 1, 0x8000, 0x0016C878,
                 true, 0x0016C88C);
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C8B0 - 8, kRunAction, {unit, body, buf});
}

// a0 = unit, a1 = body: bands 0-2 attack, band 1 with the sight line clear.
void F_0016C8C8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  Relate(c, unit, buf, 0x0016C8F4);
  const u32 k = R32(0x0043E68C);
  PutInputs(buf, kOne, kOne, kOne, kZero, k);
  c.fpr[0] = kOne;
  c.fpr[1] = R32(0x0043E68C);
  CallArgs(c, 0x0016C92C - 8, kSelect, {unit, 0x003CB740, 4, buf});
  CallArgs(c, 0x0016C944 - 8, kBand, {unit, 0x003CB7C0, 3, buf});
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, false, 0x0043E694, 0x0043E690, 0x0043E694, 0x0043E690, 4, 0x2000, 0x0016C9C8,
                 false, 0);
      break;
    case 1:
      BandAttack(c, unit, body, buf, true, 0x0043E69C, 0x0043E698, 0x0043E69C, 0x0043E698, 0, 0x8000, 0x0016CAA4,
                 false, 0);
      break;
    case 2:
      BandAttack(c, unit, body, buf, false, 0x0043E6A4, 0x0043E6A0, 0x0043E6AC, 0x0043E6A8, 1, 0x8000, 0x0016CAA4,
                 true, 0x0016CAB8);
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016CADC - 8, kRunAction, {unit, body, buf});
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00169D38, F_00169D38, nullptr, 32},
    {0x0016A738, F_0016A738, nullptr, 140},
    {0x0016A7C8, F_0016A7C8, nullptr, 384},
    {0x0016A948, F_0016A948, nullptr, 152},
    {0x0016A9E0, F_0016A9E0, nullptr, 8},
    {0x0016A9E8, F_0016A9E8, nullptr, 300},
    {0x0016AB18, F_0016AB18, nullptr, 244},
    {0x0016AC10, F_0016AC10, nullptr, 12},
    {0x0016AC20, F_0016AC20, nullptr, 68},
    {0x0016AC68, F_0016AC68, nullptr, 220},
    {0x0016BC30, F_0016BC30, nullptr, 208},
    {0x0016BD00, F_0016BD00, nullptr, 8},
    {0x0016BD08, F_0016BD08, nullptr, 300},
    {0x0016BE38, F_0016BE38, nullptr, 68},
    {0x0016BE80, F_0016BE80, nullptr, 220},
    {0x0016C1E0, F_0016C1E0, nullptr, 548},
    {0x0016C408, F_0016C408, nullptr, 616},
    {0x0016C670, F_0016C670, nullptr, 596},
    {0x0016C8C8, F_0016C8C8, nullptr, 552},
};
