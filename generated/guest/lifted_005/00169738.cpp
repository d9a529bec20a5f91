// Unit behaviour routines of the game (guest 0x169738-0x16dd07), translated: the searching kind
// (its set-up, frame routine and decision routines), the attached-unit set-up, the jumping walker
// update, the weapon fire and the mount aiming, the thrust, speed clamp, velocity scale and
// turn-rate routines of the two routine sets, the motion-key sound and the empty routines, the
// decision routines reached through guest data, the kind with a switchable decision routine,
// behaviour update B, the range-band decision routines, the distance rating and back-off
// routines, the home-holding routine, the decision routines with the bounds test and the
// two-band decision routine, and behaviour update C (0x16d340), built by its table of stages
// (its comment below lists the cases it stops at).
//
// How these functions are written:
//  - A routine that calls lowers sp by the guest frame the game's code gives it; the vectors passed
//    by address lie in that frame where the game's code places them. The thrust routines keep the
//    acceleration and the maximum speed in f20 and f21 across their calls, and the two behaviour
//    updates their turn sign in f20, with the caller's values saved in the frame and restored.
//  - The square root of the speed clamp and of the bounds test is the inline EE one, which never
//    gives a NaN, so the library square root is never called there; the searching kind's candidate
//    distance goes through the library square root it calls. Tables and float constants are read
//    from their guest addresses at each use; the immediates of the game's code (0.5, 0.75, 0.25,
//    3.0, -10.0, the rating inputs 1.0 ... 200.0, the distances 15.0, 60.0, 150.0, the bounds 10.0
//    and -240.0) are written in the code.
//  - Loop heads: the motion-key sound charges one unit per pass over the inner keys at its named
//    head (0x16bf2c, 0x16ad14), on arrival at the head after each pass. The decision routines
//    charge the one unit of their backward block joins at their known addresses (the shared roll
//    when the roll follows, the shared exit or bit test when a comparison fails; a blocked sight
//    line ends the attempt without it). The joins of the searching kind's two decision routines
//    (0x169908/0x16991c, 0x169cec/0x169d00) are known without the band that reaches them; they
//    are read as the band-3 path, as in the routines whose band is known. Nothing else of the
//    plain routines is charged.
//  - The two behaviour updates have the per-instruction form; their comments below say how.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kZero = 0x00000000, kOne = 0x3f800000, kHalf = 0x3f000000, kThreeQuarters = 0x3f400000;
constexpr u32 kQuarter = 0x3e800000;

// UnitRecord fields.
constexpr u32 kBandByte = 9, kMove = 91, kCountdown = 116, kCommand = 124, kVelocity = 144, kTurnRate = 172;
constexpr u32 kTarget = 304, kEvaluated = 368;
// UnitBody fields.
constexpr u32 kPosition = 16, kMatrix = 64, kParts = 160, kHeader = 164, kParams = 220;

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
  // The directed routines' text starts with the brake's call (at entry + 8), their thrust's
  // calls follow it; the forward thrust has no brake, its thrust's calls are its first.
  CallSites sites(direction ? entry + 16 : entry + 8);
  u32 vector = table;
  const u32 velocity = unit + kVelocity;
  if (direction) {
    const u32 d = R8(unit + kMove) & 0x0F;
    if (d == 8) {
      c.fpr[12] = R32(brake);
      CallArgs(c, entry + 8, game::kScale, {velocity, velocity});
      c.fpr[20] = R32(sp + save);
      c.fpr[21] = R32(sp + save + 8);
      return;
    }
    vector = table + 16 * d;
  }
  CallArgs(c, sites.At(0), game::kMatrixUpdate, {body});
  CallArgs(c, sites.At(1), game::kTransform, {sp, body + kMatrix, vector});
  CallArgs(c, sites.At(2), game::kNormalise, {sp, sp});
  c.fpr[12] = c.fpr[20];
  CallArgs(c, sites.At(3), game::kScale, {sp, sp});
  CallArgs(c, sites.At(4), game::kAdd, {velocity, velocity, sp});
  const u32 vx = R32(velocity), vz = R32(velocity + 8);
  const u32 s = FloatSqrt(FloatAdd(FloatMul(vx, vx), FloatMul(vz, vz)));
  if (FloatBelow(c.fpr[21], s)) {
    CallArgs(c, sites.At(5), game::kNormalise, {velocity, velocity});
    c.fpr[12] = c.fpr[21];
    CallArgs(c, sites.At(6), game::kScale, {velocity, velocity});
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
  if (FloatBelow(m, r)) {
    W32(unit + kTurnRate, m);
  } else {
    m = FloatNeg(m);
    if (FloatBelow(r, m)) W32(unit + kTurnRate, m);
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
      CallArgs(c, entry + 8, game::kSoundStart, {R16(sound), R8(sound + 2) | R8(sound + 3) << 16, object + kPosition});
    }
    ++j;
    lifted::LoopHead(c, head);
    count = static_cast<i32>(R16(track));
  }
}

// ============================================================================================
// Range-band decision routines
// ============================================================================================

// One band's attack decision: the sight flag and the action timer when asked, the two windows
// (heading +48 in (hl, hh), elevation +44 in (el, eh), each tested against its high limit, then
// its low one), then the chance roll from site; a success ORs bit into the command word. The
// heads a band's path charges (0: none): roll_head when the roll follows, fail_head when one of
// the first three comparisons fails, last_head when the last one fails.
struct Attack {
  u32 hl = 0, hh = 0, el = 0, eh = 0;
  u32 roll = 0, bit = 0, site = 0;
  bool sight = false, timer = false;
  u32 roll_head = 0, fail_head = 0, last_head = 0;
};
Attack Windows(u32 hl, u32 hh, u32 el, u32 eh, u32 roll, u32 bit, u32 site) {
  Attack a;
  a.hl = hl;
  a.hh = hh;
  a.el = el;
  a.eh = eh;
  a.roll = roll;
  a.bit = bit;
  a.site = site;
  return a;
}
Attack Sighted(Attack a) {
  a.sight = true;
  return a;
}
// The path counts one unit at roll_head when the roll follows and at fail_head when a comparison
// fails.
Attack Charged(Attack a, u32 roll_head, u32 fail_head) {
  a.roll_head = roll_head;
  a.fail_head = fail_head;
  a.last_head = fail_head;
  return a;
}
void Charge(Context& c, u32 head) {
  if (head != 0) lifted::LoopHead(c, head);
}
void BandAttack(Context& c, u32 unit, u32 body, u32 buffer, const Attack& a) {
  if (a.sight && R32(buffer + 60) == 0) return;
  if (a.timer && RS32(unit + 16) > 0) {
    Charge(c, a.fail_head);
    return;
  }
  const u32 heading = R32(buffer + 48), elevation = R32(buffer + 44);
  if (!(FloatBelow(heading, R32(a.hh)) && FloatBelow(R32(a.hl), heading) && FloatBelow(elevation, R32(a.eh)))) {
    Charge(c, a.fail_head);
    return;
  }
  if (!FloatBelow(R32(a.el), elevation)) {
    Charge(c, a.last_head);
    return;
  }
  Charge(c, a.roll_head);
  CallArgs(c, a.site, game::kChance, {unit, body, a.roll});
  if (c.gpr[kV0] != 0) W16(unit + kCommand, R16(unit + kCommand) | a.bit);
}

// The steps before the rating inputs: the evaluated body and the relation buffer.
void Relate(Context& c, u32 unit, u32 buffer, u32 ra) {
  const u32 target = R32(unit + kTarget);
  W32(unit + kEvaluated, target);
  CallArgs(c, ra - 8, game::kLookAhead, {unit, buffer, target});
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
  lifted::TailCall(c, game::kScale);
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
  CallArgs(c, 0x0016A738 + 8, game::kHeightPoint, {sp, R32(unit + kEvaluated)});
  const u32 b = static_cast<u32>(RS8(unit + kBandByte));
  CallArgs(c, 0x0016A738 + 16, game::kFire, {unit, body, b - 1, sp, R32(unit + kEvaluated)});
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
    CallArgs(c, 0x0016A948 + 8, game::kHeightPoint, {sp, aim});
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
    for (u32 part = 17; part < 20; ++part) CallArgs(c, 0x0016A7C8 + 8, game::kPartMask, {body, part, 1});
    PutArgs(c, {body, 20, 1});
    frame.Leave();
    lifted::TailCall(c, game::kPartMask);
    return;
  }
  CallArgs(c, 0x0016A7C8 + 16, game::kPartMask, {body, aimed, 0});
  for (u32 part : others) CallArgs(c, 0x0016A7C8 + 16, game::kPartMask, {body, part, 0});
  u32 parts = R32(body + kParts);
  c.fpr[12] = kQuarter;
  c.fpr[13] = kZero;
  CallArgs(c, 0x0016A7C8 + 24, game::kAimPart, {parts + 256 * aimed, parts + 832, parts + 848, point, 0x003CAF98});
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
  for (u32 part = 17; part <= 20; ++part) CallArgs(c, game::kAimMountAtTarget + 8, game::kPartMask, {body, part, 0});
  u32 parts = R32(body + kParts);
  const u32 target = R32(unit + kTarget);
  c.fpr[12] = kQuarter;
  c.fpr[13] = kZero;
  CallArgs(c, game::kAimMountAtTarget + 16, game::kAimPart,
           {parts + 4352, parts + 832, parts + 848, target + 16, 0x003CB448});
  parts = R32(body + kParts);
  for (u32 part = 18; part <= 20; ++part) {
    W32(parts + 256 * part + 144, kZero);
    W32(parts + 256 * part + 148, kZero);
    W32(parts + 256 * part + 152, kZero);
  }
  Set(c, kV0, parts);
}

// ---- motion-key sound and the empty routines ----

void F_0016BE80(lifted::Context& c) { KeySound(c, game::kKeySound, 0x0016BF2C); }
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
  CallArgs(c, 0x0016C244 - 8, game::kChoose, {unit, 0x003CB598, 4, buf});
  CallArgs(c, 0x0016C25C - 8, game::kBand, {unit, 0x003CB618, 3, buf});
  switch (RS8(unit + kBandByte)) {
    case 1:
      BandAttack(c, unit, body, buf,
                 Charged(Sighted(Windows(0x0043E618, 0x0043E614, 0x0043E618, 0x0043E614, 0, 0x8000, 0x0016C3B8)),
                         0x0016C3B8, 0x0016C3CC));
      break;
    case 2:
      BandAttack(c, unit, body, buf,
                 Sighted(Windows(0x0043E620, 0x0043E61C, 0x0043E628, 0x0043E624, 1, 0x8000, 0x0016C3B8)));
      break;
    case 3:
      BandAttack(c, unit, body, buf,
                 Charged(Sighted(Windows(0x0043E630, 0x0043E62C, 0x0043E638, 0x0043E634, 2, 0x8000, 0x0016C3B8)),
                         0x0016C3B8, 0x0016C3CC));
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C3F0 - 8, game::kAction, {unit, body, buf});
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
  CallArgs(c, 0x0016C488 - 8, game::kChoose, {unit, 0x003CB628, 4, buf});
  CallArgs(c, 0x0016C4A0 - 8, game::kBand, {unit, 0x003CB6A8, 3, buf});
  const u32 raw = R8(unit + kBandByte);
  if (raw == 1) {
    W8(unit + kBandByte, 2);
  } else if (raw == 2) {
    W8(unit + kBandByte, 1);
  }
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E640, 0x0043E63C, 0x0043E640, 0x0043E63C, 4, 0x2000, 0x0016C548));
      break;
    case 1:
      BandAttack(c, unit, body, buf, Windows(0x0043E648, 0x0043E644, 0x0043E650, 0x0043E64C, 0, 0x8000, 0x0016C624));
      break;
    case 2:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E658, 0x0043E654, 0x0043E660, 0x0043E65C, 1, 0x8000, 0x0016C624), 0x0016C624,
                         0x0016C638));
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C65C - 8, game::kAction, {unit, body, buf});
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
  CallArgs(c, 0x0016C6F8 - 8, game::kChoose, {unit, 0x003CB6B8, 4, buf});
  CallArgs(c, 0x0016C710 - 8, game::kBand, {unit, 0x003CB738, 2, buf});
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E668, 0x0043E664, 0x0043E668, 0x0043E664, 4, 0x2000, 0x0016C794));
      break;
    case 1:
      BandAttack(c, unit, body, buf,
                 Sighted(Windows(0x0043E670, 0x0043E66C, 0x0043E678, 0x0043E674, 0, 0x8000, 0x0016C878)));
      break;
    case 2:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E680, 0x0043E67C, 0x0043E688, 0x0043E684, 1, 0x8000, 0x0016C878), 0x0016C878,
                         0x0016C88C));
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016C8B0 - 8, game::kAction, {unit, body, buf});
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
  CallArgs(c, 0x0016C92C - 8, game::kChoose, {unit, 0x003CB740, 4, buf});
  CallArgs(c, 0x0016C944 - 8, game::kBand, {unit, 0x003CB7C0, 3, buf});
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E694, 0x0043E690, 0x0043E694, 0x0043E690, 4, 0x2000, 0x0016C9C8));
      break;
    case 1:
      BandAttack(c, unit, body, buf,
                 Sighted(Windows(0x0043E69C, 0x0043E698, 0x0043E69C, 0x0043E698, 0, 0x8000, 0x0016CAA4)));
      break;
    case 2:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E6A4, 0x0043E6A0, 0x0043E6AC, 0x0043E6A8, 1, 0x8000, 0x0016CAA4), 0x0016CAA4,
                         0x0016CAB8));
      break;
    default:
      break;
  }
  CallArgs(c, 0x0016CADC - 8, game::kAction, {unit, body, buf});
}

// ---- decision routines with the bounds test, home holding, distance rating and back-off ----

// a1 = body: v0 = 1 inside the bounds cylinder (radius 0x43e704 about the y axis, 10.0 > y > -240.0).
void F_0016CFF0(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  const u32 x = R32(body + 16), z = R32(body + 24);
  const u32 d = FloatSqrt(FloatAdd(FloatMul(x, x), FloatMul(z, z)));
  u32 inside = 0;
  c.fpr[0] = R32(0x0043E704);
  if (FloatBelow(d, c.fpr[0])) {
    const u32 y = R32(body + 20);
    c.fpr[0] = 0x41200000;  // 10.0
    if (FloatBelow(y, c.fpr[0])) {
      c.fpr[0] = 0xc3700000;  // -240.0
      if (FloatBelow(c.fpr[0], y)) inside = 1;
    }
  }
  Set(c, kV0, inside);
}

namespace {

// The bounds test from site; outside, the body's position becomes the home point (copy from
// copy_site). True when the unit was put back.
bool PutBack(Context& c, u32 unit, u32 body, u32 site, u32 copy_site) {
  CallArgs(c, site, 0x0016CFF0, {unit, body});
  if (c.gpr[kV0] != 0) return false;
  CallArgs(c, copy_site, game::kCopyQuadword, {body + kPosition, unit + 128});
  return true;
}

}  // namespace

// a0 = unit, a1 = body: the bounds test, then bands 0-2 attack (band 1 with the sight line).
void F_0016CD98(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016CD98 + 8);
  const u32 bounds_site = sites.Next(), copy_site = sites.Next();
  if (PutBack(c, unit, body, bounds_site, copy_site)) return;
  Relate(c, unit, buf, sites.Next() + 8);
  const u32 k = R32(0x0043E6D4);
  PutInputs(buf, kHalf, k, R32(0x0043E6D4), kZero, R32(0x0043E6D8));
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB7F8, 3, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CB858, 3, buf});
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E6E0, 0x0043E6DC, 0x0043E6E0, 0x0043E6DC, 4, 0x2000, roll));
      break;
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E6E8, 0x0043E6E4, 0x0043E6F0, 0x0043E6EC, 0, 0x8000, roll)));
      break;
    case 2:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E6F8, 0x0043E6F4, 0x0043E700, 0x0043E6FC, 1, 0x8000, roll), 0x0016CFA0,
                         0x0016CFB4));
      break;
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: the bounds test in game mode 21 only, then band 1 attacks.
void F_0016D090(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016D090 + 8);
  const u32 bounds_site = sites.Next(), copy_site = sites.Next();
  if (RS32(game::kMissionNumber) == 21) {
    if (PutBack(c, unit, body, bounds_site, copy_site)) return;
    lifted::LoopHead(c, 0x0016D0DC);
  }
  Relate(c, unit, buf, sites.Next() + 8);
  const u32 k = R32(0x0043E708);
  PutInputs(buf, kHalf, k, R32(0x0043E708), kZero, R32(0x0043E70C));
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB868, 4, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CB8E8, 2, buf});
  const u32 roll = sites.Next();
  if (RS8(unit + kBandByte) == 1) {
    BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E714, 0x0043E710, 0x0043E71C, 0x0043E718, 0, 0x8000, roll)));
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: the band forced to 1, an attack with the sight line clear.
void F_0016D1F8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kEvaluated, R32(unit + kTarget));
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016D1F8 + 8);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kEvaluated)});
  PutInputs(buf, kHalf, kOne, kOne, kZero, R32(0x0043E720));
  W32(buf + 96, 0x43480000);   // 200.0
  W32(buf + 100, 0x42480000);  // 50.0
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB8F0, 5, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CB990, 2, buf});
  W8(unit + kBandByte, 1);
  BandAttack(c, unit, body, buf,
             Sighted(Windows(0x0043E728, 0x0043E724, 0x0043E728, 0x0043E724, 0, 0x8000, sites.Next())));
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: band 0 near the home point, 2 away from it; the turn toward the target
// and the steering home every frame. v0 = the steering's v0.
void F_0016CB58(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  W32(unit + kEvaluated, R32(unit + kTarget));
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016CB58 + 8);
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kTarget)});
  W8(unit + kBandByte, FloatBelow(R32(buf + 64), 0x41700000) ? 0 : 2);  // 15.0
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E6B8, 0x0043E6B4, 0x0043E6B8, 0x0043E6B4, 4, 0x2000, roll));
      break;
    case 2: {
      Attack a = Charged(Sighted(Windows(0x0043E6C8, 0x0043E6C4, 0x0043E6D0, 0x0043E6CC, 1, 0x8000, roll)),
                         0x0016CD3C, 0x0016CD50);
      a.timer = true;
      BandAttack(c, unit, body, buf, a);
      break;
    }
    default:
      break;
  }
  c.fpr[12] = R32(buf + 48);
  CallArgs(c, sites.Next(), game::kTurn1612D0, {unit});
  c.fpr[12] = kHalf;
  CallArgs(c, sites.Next(), game::kSteerTo, {unit, unit + 128});
}

// a0 = unit, a1 = relation buffer: f0 = the rating by horizontal distance, 1.0 up to 250.0, 0.0
// beyond 350.0.
void F_0016CAF0(lifted::Context& c) {
  const u32 buf = Lo(c, kA1);
  Frame frame(c, 16);
  c.fpr[12] = R32(buf + 36);
  c.fpr[13] = 0x43960000;  // 300.0
  c.fpr[14] = 0x42480000;  // 50.0
  CallFrom(c, 0x0016CAF0 + 8, game::kFalling);
}

// a0 = unit, a1 = relation buffer: the turn toward the target and the backward bit 0x40. v0 =
// the new command word.
void F_0016CB20(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), buf = Lo(c, kA1);
  Frame frame(c, 32);
  c.fpr[12] = R32(buf + 48);
  CallArgs(c, 0x0016CB20 + 8, game::kTurn1612D0, {unit});
  const u32 word = R16(unit + kCommand) | 0x40;
  W16(unit + kCommand, word);
  Set(c, kV0, word);
}

// ---- attached-unit set-up ----

// a0 = carrier, a1 = unit number, a2 = mount slot: the unit attached. v0 = its record or 0, v1 =
// its body's new flags +2.
void F_00169D58(lifted::Context& c) {
  const u32 carrier = Lo(c, kA0), slot = Lo(c, kA2);
  Frame frame(c, 32);
  CallArgs(c, game::kAttachUnit + 8, game::kUnitLookup, {Lo(c, kA1)});
  const u32 u = Lo(c, kV0);
  if (u == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(u + 192, 0);
  const u32 body = R32(u);
  W32(u + 200, 0x0015CC78);
  W8(u + 9, slot & 0xff);
  W8(u + 8, R8(carrier + 6));
  W16(body + 140, R16(body + 140) | 0x5000);
  const u32 flags = R16(body + 2) | 0x200;
  W16(body + 2, flags);
  Set(c, kV0, u);
  Set(c, kV1, flags);
}

// ---- decision routines reached through guest data ----

// a0 = unit, a1 = body: band 3 near (below 60.0), else 1; both attack.
void F_0016AD48(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016AD48 + 8);
  W32(unit + kEvaluated, R32(unit + kTarget));
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kEvaluated)});
  PutInputs(buf, kOne, kHalf, kHalf, kZero, R32(0x0043E56C));
  W32(buf + 96, 0x42c80000);   // 100.0
  W32(buf + 100, 0x42480000);  // 50.0
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB070, 4, buf});
  W8(unit + kBandByte, FloatBelow(R32(buf + 36), 0x42700000) ? 3 : 1);  // 60.0
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 3:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E584, 0x0043E580, 0x0043E58C, 0x0043E588, 2, 0x8000, roll), 0x0016AECC,
                         0x0016AEE0));
      break;
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E574, 0x0043E570, 0x0043E57C, 0x0043E578, 0, 0x8000, roll)));
      break;
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: the range band, band 1 changed to 2 one time in ten, bands 0-2 attack.
void F_0016BF60(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016BF60 + 8);
  W32(unit + kEvaluated, R32(unit + kTarget));
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kEvaluated)});
  PutInputs(buf, kHalf, kOne, R32(0x0043E5E8), kZero, R32(0x0043E5EC));
  W32(buf + 96, 0x42c80000);   // 100.0
  W32(buf + 100, 0x42480000);  // 50.0
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB510, 4, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CB590, 2, buf});
  const u32 rand_site = sites.Next();
  if (RS8(unit + kBandByte) == 1) {
    const i32 r = SignedDraw(c, rand_site) % 0x190000;
    if (r <= 0x27FFF) W8(unit + kBandByte, 2);
  }
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E5F4, 0x0043E5F0, 0x0043E5F4, 0x0043E5F0, 4, 0x2000, roll));
      break;
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E5FC, 0x0043E5F8, 0x0043E5FC, 0x0043E5F8, 0, 0x8000, roll)));
      break;
    case 2: {
      Attack a = Charged(Sighted(Windows(0x0043E604, 0x0043E600, 0x0043E60C, 0x0043E608, 0, 0x8000, roll)),
                         0x0016C188, 0x0016C1A8);
      a.last_head = 0x0016C188;
      BandAttack(c, unit, body, buf, a);
      break;
    }
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// ---- the searching kind and the family of decision routines ----

// a0 = unit: the kind's frame routine installed (not run), the movement byte set to 8. v1 = 8.
void F_00169958(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x00169958 + 8, game::kSetState, {unit, 0x00169990});
  W8(unit + kMove, 8);
  Set(c, kV1, 8);
}

// a0 = unit, a1 = body: the decision while the decision flag is set, behaviour update A, the
// mounts; the command word moved to the previous one. v0 = the word moved.
void F_00169990(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  if ((R64(unit + 112) >> 51 & 1) != 0) CallArgs(c, 0x00169990 + 8, 0x00169A00, {unit, body});
  CallArgs(c, 0x00169990 + 16, game::kUpdA, {unit, body});
  CallArgs(c, 0x00169990 + 24, 0x00169D38, {unit, body});
  const u32 word = R16(unit + kCommand);
  W16(unit + 126, word);
  W16(unit + kCommand, 0);
  Set(c, kV0, word);
}

// a0 = unit, a1 = body: the target search with the area and 150.0 rule, then bands 1-3 attack.
void F_00169A00(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 176);
  const u32 buf = frame.Sp();
  CallSites sites(0x00169A00 + 8);
  c.fpr[12] = R32(0x0043E518);
  c.fpr[13] = R32(0x0043E51C);
  c.fpr[14] = R32(0x0043E520);
  const u32 side = static_cast<u32>(R64(unit + 112) >> 52 & 3);
  CallArgs(c, sites.Next(), game::kSearch, {body + kPosition, body + 32, side, 0, 0, 0});
  const u32 candidate = Lo(c, kV0);
  W32(unit + kEvaluated, candidate);
  const u32 area_site = sites.Next(), sub_site = sites.Next(), sqrt_site = sites.Next();
  if (candidate == 0) {
    W32(unit + kEvaluated, R32(unit + kTarget));
  } else {
    CallArgs(c, area_site, game::kRectangleTest, {R32(unit + kTarget) + kPosition, R32(game::kStageData) + 368});
    if (c.gpr[kV0] == 0) {
      const u32 v = buf + 112;
      CallArgs(c, sub_site, game::kVectorSub, {v, R32(unit + kTarget) + kPosition, candidate + kPosition});
      const u32 x = R32(v), y = R32(v + 4), z = R32(v + 8);
      c.fpr[12] = FloatAdd(FloatAdd(FloatMul(x, x), FloatMul(y, y)), FloatMul(z, z));
      CallFrom(c, sqrt_site, game::kSqrt);
      if (FloatBelow(0x43160000, c.fpr[0])) W32(unit + kEvaluated, R32(unit + kTarget));  // 150.0
    }
  }
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kEvaluated)});
  PutInputs(buf, kOne, kZero, kOne, kZero, kZero);
  W32(buf + 96, 0x42a00000);   // 80.0
  W32(buf + 100, 0x42480000);  // 50.0
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CAF08, 4, buf});
  const u32 band_site = sites.Next();
  if (R32(unit + kEvaluated) == R32(unit + kTarget)) {
    W8(unit + kBandByte, 3);
  } else {
    CallArgs(c, band_site, game::kBand, {unit, 0x003CAF88, 3, buf});
    if (RS8(unit + kBandByte) == 2 && (R64(unit + 112) >> 56 & 3) == 0) W8(unit + kBandByte, 1);
  }
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E528, 0x0043E524, 0x0043E530, 0x0043E52C, 0, 0x8000, roll)));
      break;
    case 2:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E538, 0x0043E534, 0x0043E538, 0x0043E534, 1, 0x8000, roll)));
      break;
    case 3:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E540, 0x0043E53C, 0x0043E540, 0x0043E53C, 2, 0x8000, roll), 0x00169CEC,
                         0x00169D00));
      break;
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: the target evaluated, bands 1-3 attack (bands 1 and 3 with the sight line).
void F_00169738(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x00169738 + 8);
  Relate(c, unit, buf, sites.Next() + 8);
  PutInputs(buf, kZero, kOne, kOne, kZero, R32(0x0043E4EC));
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CACA0, 5, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CAD40, 2, buf});
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E4F4, 0x0043E4F0, 0x0043E4F4, 0x0043E4F0, 0, 0x8000, roll)));
      break;
    case 2:
      BandAttack(c, unit, body, buf, Windows(0x0043E4FC, 0x0043E4F8, 0x0043E504, 0x0043E500, 1, 0x8000, roll));
      break;
    case 3:
      BandAttack(c, unit, body, buf,
                 Charged(Sighted(Windows(0x0043E50C, 0x0043E508, 0x0043E514, 0x0043E510, 2, 0x8000, roll)),
                         0x00169908, 0x0016991C));
      break;
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// a0 = unit, a1 = body: bands 1 and 2 attack with the sight line clear.
void F_0016DD08(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016DD08 + 8);
  Relate(c, unit, buf, sites.Next() + 8);
  W32(buf + 68, kHalf);
  W32(buf + 72, R32(0x0043E754));
  W32(buf + 76, R32(0x0043E758));
  W32(buf + 84, R32(0x0043E75C));
  W32(buf + 96, 0x43480000);   // 200.0
  W32(buf + 100, 0x42480000);  // 50.0
  W32(buf + 80, kZero);
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CBC78, 5, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CBD18, 2, buf});
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 1:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E764, 0x0043E760, 0x0043E764, 0x0043E760, 0, 0x8000, roll)));
      break;
    case 2:
      BandAttack(c, unit, body, buf, Sighted(Windows(0x0043E76C, 0x0043E768, 0x0043E774, 0x0043E770, 1, 0x8000, roll)));
      break;
    default:
      break;
  }
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
}

// ---- the kind with a switchable decision routine ----

// a0 = unit, a1 = body: the decision while the flag is set, then behaviour update B; the command
// word moved to the previous one. v0 = the word moved.
void F_0016AF18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  if ((R64(unit + 112) >> 51 & 1) != 0) CallArgs(c, 0x0016AF18 + 8, 0x0016AF78, {unit, body});
  CallArgs(c, 0x0016AF18 + 16, game::kSharedUpdate, {unit, body});
  const u32 word = R16(unit + kCommand);
  W16(unit + kCommand, 0);
  W16(unit + 126, word);
  Set(c, kV0, word);
}

// a0 = unit, a1 = body: the command word cleared, the behaviour chosen and run, then the band
// (2 read as 3) and the attack of bands 0, 1 and 3.
void F_0016AF78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 160);
  const u32 buf = frame.Sp();
  CallSites sites(0x0016AF78 + 8);
  W16(unit + kCommand, 0);
  W32(unit + kEvaluated, R32(unit + kTarget));
  CallArgs(c, sites.Next(), game::kLookAhead, {unit, buf, R32(unit + kEvaluated)});
  W32(buf + 76, R32(0x0043E590));
  W32(buf + 68, kHalf);
  W32(buf + 72, R32(0x0043E590));
  W32(buf + 80, kZero);
  W32(buf + 84, kZero);
  CallArgs(c, sites.Next(), game::kChoose, {unit, 0x003CB3E0, 3, buf});
  CallArgs(c, sites.Next(), game::kAction, {unit, body, buf});
  CallArgs(c, sites.Next(), game::kBand, {unit, 0x003CB440, 2, buf});
  if (R8(unit + kBandByte) == 2) W8(unit + kBandByte, 3);
  const u32 roll = sites.Next();
  switch (RS8(unit + kBandByte)) {
    case 0:
      BandAttack(c, unit, body, buf, Windows(0x0043E598, 0x0043E594, 0x0043E598, 0x0043E594, 4, 0x2000, roll));
      break;
    case 1:
      BandAttack(c, unit, body, buf, Windows(0x0043E5A0, 0x0043E59C, 0x0043E5A8, 0x0043E5A4, 0, 0x8000, roll));
      break;
    case 3:
      BandAttack(c, unit, body, buf,
                 Charged(Windows(0x0043E5B0, 0x0043E5AC, 0x0043E5B8, 0x0043E5B4, 2, 0x8000, roll), 0x0016B180,
                         0x0016B194));
      break;
    default:
      break;
  }
}

// ---- behaviour update B (per-instruction form) ----
//
// The three table jumps (state entry 0x433e50, motion 0x433e80, movement 0x433eb0) may land on
// any instruction of the routine. Its named addresses cut it into stretches, each the step that
// starts there; the glue after a block (the motion test and its table jump, the descriptor call
// and the movement table jump, the turning and the heading) runs with the block that leads to it
// and is charged with the stretch that was entered. Each stretch is charged on every arrival, one
// unit an instruction from where it was entered; a target inside a stretch runs its step from the
// first instruction; a target outside the routine is a tail call (the frame left first, f20 given
// back), and the last instruction, the return's delay slot, counts its unit and goes on at the
// next routine through the dispatcher. The heading-wrap loops
// charge each further pass one unit at the first address of the last stretch (0x16bafc).
namespace {

// The named addresses in order; the stretch of each ends at the next one.
u32 UpdBNext(u32 at) {
  switch (at) {
    case game::kSharedUpdate: return game::kBCommands;
    case game::kBCommands: return game::kBEndAir;
    case game::kBEndAir: return game::kBEndWalk;
    case game::kBEndWalk: return game::kBActWalk;
    case game::kBActWalk: return game::kBActAir;
    case game::kBActAir: return game::kBMWalk;
    case game::kBMWalk: return game::kBMTurn;
    case game::kBMTurn: return game::kBMDash;
    case game::kBMDash: return game::kBMDashEnd;
    case game::kBMDashEnd: return game::kBM390;
    case game::kBM390: return game::kBM380;
    case game::kBM380: return game::kBMAir;
    case game::kBMAir: return game::kBM360;
    case game::kBM360: return game::kBM370;
    case game::kBM370: return game::kBVDash;
    case game::kBVDash: return game::kBVWalk;
    case game::kBVWalk: return game::kBVSlide;
    case game::kBVSlide: return game::kBVAir;
    case game::kBVAir: return game::kBVGround;
    case game::kBVGround: return game::kBVAirAct;
    default: return game::kAimMountAtTarget;
  }
}
bool UpdBNamed(u32 t) {
  return t == game::kSharedUpdate || UpdBNext(t) != game::kAimMountAtTarget || t == game::kBVAirAct;
}

// Call sites, one per call of the routine in the order they first occur.
constexpr u32 kBSiteCopy = game::kSharedUpdate + 8, kBSiteFireBand = game::kSharedUpdate + 16,
              kBSiteFire4 = game::kSharedUpdate + 24;
constexpr u32 kBSiteStopLoop = game::kSharedUpdate + 32, kBSiteActionSound = game::kSharedUpdate + 40,
              kBSiteOneShot = game::kSharedUpdate + 48;
constexpr u32 kBSiteLoop = game::kSharedUpdate + 56, kBSiteLanding = game::kSharedUpdate + 64,
              kBSiteMotionEnd = game::kSharedUpdate + 72;
constexpr u32 kBSiteMotion = game::kSharedUpdate + 80, kBSiteMotionMove = game::kSharedUpdate + 88,
              kBSiteKeySound = game::kSharedUpdate + 96;
constexpr u32 kBSiteThrust = game::kSharedUpdate + 104, kBSiteScale = game::kSharedUpdate + 112,
              kBSiteForward = game::kSharedUpdate + 120;
constexpr u32 kBSiteCollide = game::kSharedUpdate + 128, kBSiteTurn = game::kSharedUpdate + 136;

constexpr u32 kMinusOne = 0xbf800000, kMinusTen = 0xc1200000, kThree = 0x40400000, kSeventyFive = 0x3f400000;

struct UpdB {
  Context& c;
  u32 unit, body, block = 0, entry_byte = 0, entry_state = 0, turn = kZero;
  u32 Move() const { return R8(unit + kMove); }
  u32 Index() const { return Move() & 0x0F; }
  u32 State() const { return Move() >> 4; }
  void SetMove(u32 v) { W8(unit + kMove, v); }
  u32 Cmd() const { return R16(unit + kCommand); }
  bool Held(u32 bit) const { return (Cmd() & bit) != 0; }
  bool Newly(u32 bit) const { return Held(bit) && (R16(unit + 126) & bit) == 0; }
  u32 Contacts() const { return static_cast<u32>(R64(unit + 112) >> 56 & 3); }
  void SetTurn(u32 t) {
    turn = t;
    c.fpr[20] = t;
  }
  void StopLoop() { CallArgs(c, kBSiteStopLoop, game::kStopLoop, {unit}); }
  bool MotionEnded() {
    CallArgs(c, kBSiteMotionEnd, game::kChannel0Finished, {R32(unit)});
    return c.gpr[kV0] != 0;
  }
  void Collide(u32 factor) {
    c.fpr[12] = R32(factor);
    CallArgs(c, kBSiteCollide, game::kStageMove, {unit, body, unit + kVelocity});
  }

  // The frame's start: the position copied, the entry byte and state read, the turn cleared, the
  // word +312 moved by a held 0x100 or 0x200, and the band byte stepped on a new 0x1000.
  void Start() {
    CallArgs(c, kBSiteCopy, game::kCopyQuadword, {unit + 256, body + kPosition});
    block = R32(body + kParams);
    entry_byte = Move();
    entry_state = entry_byte >> 4;
    SetTurn(kZero);
    if (Held(0x100)) {
      W32(unit + 312, FloatAdd(R32(unit + 312), R32(0x0043E5BC)));
    } else if (Held(0x200)) {
      W32(unit + 312, generated::FloatSub(R32(unit + 312), R32(0x0043E5C0)));
    }
    if (Newly(0x1000)) {
      W8(unit + kBandByte, R8(unit + kBandByte) + 1);
      if (RS8(unit + kBandByte) >= 6) W8(unit + kBandByte, 0);
    }
  }

  // The command handling.
  void Commands() {
    u32 idx = 8;
    if (Held(0x10)) {
      idx = Held(0x400) ? 1 : Held(0x800) ? 7 : 0;
    } else if (Held(0x40)) {
      idx = Held(0x400) ? 3 : Held(0x800) ? 5 : 4;
    } else if (Held(0x400)) {
      idx = 2;
    } else if (Held(0x800)) {
      idx = 6;
    }
    SetMove((Move() & 0xF0) | idx);
    // 4b
    if (Held(0x80) || Held(0x20)) {
      SetTurn(Held(0x80) ? kMinusOne : kOne);
      if (State() == 0 && Index() == 8) SetMove(0x68);
      if (State() == 6 && Index() != 8) SetMove(Index());
    } else {
      SetTurn(kZero);
      if (entry_state == 6) SetMove(Index());
    }
    // 4c
    const i32 countdown = RS16(unit + kCountdown);
    if (countdown > 0) {
      W16(unit + kCountdown, static_cast<u32>(countdown - 1));
    } else if (Held(0x8000)) {
      CallArgs(c, kBSiteFireBand, 0x0016A738, {unit, body});
    }
    // 4d
    if (Held(0x2000) && R16(block + 240) != 0) {
      CallArgs(c, kBSiteFire4, game::kFire, {unit, body, 4, 0, 0});
      StopLoop();
      c.fpr[12] = kOne;
      CallArgs(c, kBSiteActionSound, game::kSoundRecord, {0x004409B0, body + kPosition, 0});
      SetMove((State() == 3 ? 0x80 : 0x70) | Index());
      W32(unit + 16, 15);
    }
    // 4e
    switch (entry_state) {
      case 0:
        if (!Held(0x4000)) break;
        if (Index() != 8) {
          if (Newly(0x4000)) CallArgs(c, kBSiteOneShot, game::kOneShot, {unit, body});
          CallArgs(c, kBSiteLoop, game::kStartLoopSound, {unit, body});
          SetMove(0x10 | Index());
        } else if (FloatValue(turn) == 0.0f) {
          SetMove(0x28);
        }
        break;
      case 1: {
        const u32 timer = R16(unit + 122);
        if (timer != 0) {
          W16(unit + 122, timer - 1);
          if (R16(unit + 122) == 0) {
            SetMove(0x50 | Index());
            StopLoop();
          } else if (Held(0x4000)) {
            W16(unit + 122, 0);
            SetMove(0x30 | Index());
            StopLoop();
          }
          break;
        }
        if (!Held(0x4000)) {
          W16(unit + 122, 13);
          W8(unit + 8, entry_byte & 0x0F);
        } else if (Index() == 8) {
          SetMove(0x58);
          StopLoop();
          W8(unit + 8, entry_byte & 0x0F);
        }
        if (Contacts() == 0) {
          SetMove(0x30 | Index());
          StopLoop();
        }
        break;
      }
      case 3:
        if (Held(0x4000)) {
          const u32 jump = R32(block + 96);
          if (FloatBelow(kZero, jump)) {
            W32(unit + 160, generated::FloatSub(R32(unit + 160), FloatAdd(R32(unit + 176), jump)));
            const u32 ceiling = FloatNeg(R32(block + 100));
            if (FloatBelow(R32(unit + 160), ceiling)) W32(unit + 160, ceiling);
            if (Newly(0x4000)) CallArgs(c, kBSiteOneShot, game::kOneShot, {unit, body});
            CallArgs(c, kBSiteLoop, game::kStartLoopSound, {unit, body});
          }
        } else {
          StopLoop();
        }
        break;
      default:
        break;
    }
    // 4f
    if (entry_state == 3) {
      const u32 contacts = Contacts();
      if (contacts != 0) {
        StopLoop();
        if (contacts == 2) {
          c.fpr[12] = R32(block + 124);
          CallArgs(c, kBSiteLanding, game::kSoundStart,
                   {R16(block + 120), R8(block + 123) << 16 | R8(block + 122), body + kPosition});
          SetMove(0x40 | Index());
        } else if (contacts == 1) {
          SetMove(Index());
        }
      }
    } else if (Contacts() == 0) {
      SetMove(0x30 | Index());
    }
  }

  // The motion block at `at`: the descriptor it gives, 0 for none.
  u32 Descriptor(u32 at) const {
    const u32 idx = Index();
    switch (at) {
      case game::kBMWalk: return 0x003CB100 + 16 * idx;
      case game::kBMTurn:
        if (FloatBelow(kZero, turn)) return 0x003CB3C0;
        if (FloatBelow(turn, kZero)) return 0x003CB3D0;
        return 0;
      case game::kBMDash:
        return 0x003CB1B0 + 16 * (R16(unit + 122) != 0 ? static_cast<u32>(RS8(unit + 8)) : idx);
      case game::kBMDashEnd: return 0x003CB240 + 16 * static_cast<u32>(RS8(unit + 8));
      case game::kBM390: return 0x003CB390;
      case game::kBM380: return 0x003CB380;
      case game::kBMAir:
        if (idx != 8) return 0x003CB2D0 + 16 * idx;
        return FloatBelow(kZero, R32(unit + 160)) ? 0x003CB3B0 : 0x003CB3A0;
      case game::kBM360: return 0x003CB360;
      default: return 0x003CB370;
    }
  }

  void StartMotion(u32 d) {
    if (d == 0) return;
    const u32 routine = R32(d + 12);
    if (routine == 0) return;
    CallArgs(c, kBSiteMotion, routine, {body, R32(d), R32(d + 4), R32(d + 8)});
  }

  void Lift() {
    W32(body + 20, generated::FloatSub(R32(body + 20), FloatAdd(R32(block + 44), R32(unit + 176))));
  }

  // The movement block at `at`.
  void Movement(u32 at) {
    switch (at) {
      case game::kBVDash: {
        W32(R32(body + kParts) + 148, R32(0x003CB190 + 4 * Index()));
        c.fpr[12] = R32(0x0043E5C4);
        c.fpr[13] = kOne;
        CallArgs(c, kBSiteMotionMove, game::kMotionMove, {unit, R32(body + kParts)});
        CallArgs(c, kBSiteKeySound, game::kKeySound, {R32(unit), block + 112});
        return;
      }
      case game::kBVWalk:
        c.fpr[12] = R32(block + 80);
        c.fpr[13] = R32(block + 84);
        CallArgs(c, kBSiteThrust, 0x0016BD08, {unit, body});
        Collide(0x0043E5CC);
        return;
      case game::kBVSlide:
        c.fpr[12] = R32(0x0043E5C8);
        CallArgs(c, kBSiteScale, 0x0016AC10, {unit, body});
        Collide(0x0043E5CC);
        return;
      case game::kBVAir:
        if (entry_state == 2) {
          Lift();
          W32(unit + 160, FloatNeg(R32(block + 68)));
        } else if (entry_state == 1) {
          Lift();
          W32(unit + 160, FloatMul(kMinusTen, R32(block + 96)));
        } else {
          c.fpr[12] = R32(block + 88);
          c.fpr[13] = R32(block + 92);
          CallArgs(c, kBSiteThrust, 0x0016BD08, {unit, body});
          Collide(0x0043E5CC);
        }
        return;
      default:  // the ground action and the air action
        if (RS32(unit + 16) > 0) {
          c.fpr[12] = kThree;
          c.fpr[13] = kThree;
          CallArgs(c, kBSiteForward, 0x0016AB18, {unit, body});
        } else {
          c.fpr[12] = kZero;
          CallArgs(c, kBSiteScale, 0x0016AC10, {unit, body});
        }
        Collide(at == game::kBVGround ? 0x0043E5CC : 0x0043E5D0);
        return;
    }
  }

  // The turn (without one, the turn rate times 0.75), then the heading brought into range.
  void TurnAndHeading() {
    if (FloatValue(turn) != 0.0f) {
      c.fpr[12] = turn;
      CallArgs(c, kBSiteTurn, 0x0016BE38, {unit, body, block});
    } else {
      W32(unit + kTurnRate, FloatMul(R32(unit + kTurnRate), kSeventyFive));
    }
    u32 h = FloatAdd(R32(body + 36), R32(unit + kTurnRate));
    W32(body + 36, h);
    if (FloatBelow(R32(0x0043E5D4), h)) {
      bool first = true;
      while (FloatBelow(R32(0x0043E5D4), h)) {
        if (!first) lifted::LoopHead(c, game::kBVAirAct);
        first = false;
        h = generated::FloatSub(h, R32(0x0043E5D8));
      }
      W32(body + 36, h);
    }
    h = R32(body + 36);
    if (FloatBelow(h, R32(0x0043E5DC))) {
      bool first = true;
      while (FloatBelow(h, R32(0x0043E5DC))) {
        if (!first) lifted::LoopHead(c, game::kBVAirAct);
        first = false;
        h = FloatAdd(h, R32(0x0043E5E0));
      }
      W32(body + 36, h);
    }
  }
};

}  // namespace

// a0 = unit, a1 = body: behaviour update B, one frame.
void F_0016B1C0(lifted::Context& c) {
  UpdB u{c, Lo(c, kA0), Lo(c, kA1)};
  Frame frame(c, 128);
  const u32 saved_f20 = c.fpr[20];
  W32(frame.Sp() + 112, saved_f20);
  StretchEntry entry;
  enum class Then { kJump, kMotion, kMovement, kTurning, kGone };
  u32 at = game::kSharedUpdate;
  for (;;) {
    entry.Charge(c, at, UpdBNext(at));
    Then then = Then::kMotion;
    u32 target = 0;
    switch (at) {
      case game::kSharedUpdate:
        u.Start();
        if (u.entry_state >= 9) {
          then = Then::kMotion;
        } else {
          target = R32(0x00433E50 + 4 * u.entry_state);
          then = Then::kJump;
        }
        break;
      case game::kBCommands:
        u.Commands();
        break;
      case game::kBEndAir:
      case game::kBActAir:
        if (u.MotionEnded()) u.SetMove(0x30 | u.Index());
        if (at == game::kBActAir && RS32(u.unit + 16) > 0) W32(u.unit + 16, static_cast<u32>(RS32(u.unit + 16) - 1));
        break;
      case game::kBEndWalk:
      case game::kBActWalk:
        if (u.MotionEnded()) u.SetMove(u.Index());
        if (at == game::kBActWalk && RS32(u.unit + 16) > 0) W32(u.unit + 16, static_cast<u32>(RS32(u.unit + 16) - 1));
        break;
      case game::kBMWalk:
      case game::kBMTurn:
      case game::kBMDash:
      case game::kBMDashEnd:
      case game::kBM390:
      case game::kBM380:
      case game::kBMAir:
      case game::kBM360:
      case game::kBM370:
        u.StartMotion(u.Descriptor(at));
        then = Then::kMovement;
        break;
      default:  // the movement blocks
        u.Movement(at);
        then = Then::kTurning;
        break;
    }
    if (then == Then::kMotion) {
      then = Then::kMovement;
      if (u.Move() != u.entry_byte || u.entry_state == 3) {
        if (u.State() < 9) {
          target = R32(0x00433E80 + 4 * u.State());
          then = Then::kJump;
        }
      }
    }
    if (then == Then::kMovement) {
      then = Then::kTurning;
      if (u.State() < 9) {
        target = R32(0x00433EB0 + 4 * u.State());
        then = Then::kJump;
      }
    }
    if (then == Then::kJump) {
      if (target == game::kAimMountAtTarget - 4) {
        // The last instruction, the return's delay slot: it runs and the run goes on at the next
        // routine through the dispatcher.
        lifted::LoopHead(c, target);
        target = game::kAimMountAtTarget;
      }
      if (!entry.Jump(target, game::kSharedUpdate, game::kAimMountAtTarget, UpdBNamed, at)) {
        c.fpr[20] = saved_f20;
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    break;
  }
  u.TurnAndHeading();
  c.fpr[20] = R32(frame.Sp() + 112);
}

// ---- the jumping walker update (per-instruction form) ----
//
// The same scheme as behaviour update B: the named addresses (the case bodies, the motion step at
// 0x16a398, the motion cases, the movement bodies and the turning step at 0x16a624) cut the
// routine into stretches; the case bodies go on at the motion step and the movement bodies at the
// turning step, each charged on arrival; the descriptor call and the movement table jump run with
// the motion case that leads to them. The heading-wrap loops charge each further pass one unit at
// 0x16a624. The routine ends with a tail call of the attached-object setter.
namespace {

u32 UpdANext(u32 at) {
  switch (at) {
    case game::kUpdA: return game::kACommands;
    case game::kACommands: return game::kACaseA;
    case game::kACaseA: return game::kACaseB;
    case game::kACaseB: return game::kACaseC;
    case game::kACaseC: return game::kACaseD;
    case game::kACaseD: return game::kAMotion;
    case game::kAMotion: return game::kAMA;
    case game::kAMA: return game::kAMB;
    case game::kAMB: return game::kAMC;
    case game::kAMC: return game::kAMD;
    case game::kAMD: return game::kAME;
    case game::kAME: return game::kAMF;
    case game::kAMF: return game::kAMG;
    case game::kAMG: return game::kAV1;
    case game::kAV1: return game::kAV2;
    case game::kAV2: return game::kAV3;
    case game::kAV3: return game::kAV4;
    case game::kAV4: return game::kATurn;
    default: return game::kUpdAEnd;
  }
}
bool UpdANamed(u32 t) { return t == game::kATurn || UpdANext(t) != game::kUpdAEnd; }

constexpr u32 kASiteCopy = game::kUpdA + 8, kASiteFire4 = game::kUpdA + 16, kASiteStopLoop = game::kUpdA + 24;
constexpr u32 kASiteFireSound = game::kUpdA + 32, kASiteOneShot = game::kUpdA + 40, kASiteLoop = game::kUpdA + 48;
constexpr u32 kASiteScale = game::kUpdA + 56, kASiteLanding = game::kUpdA + 64, kASiteMotionEnd = game::kUpdA + 72;
constexpr u32 kASiteMotion = game::kUpdA + 80, kASiteThrust = game::kUpdA + 88, kASiteForward = game::kUpdA + 96;
constexpr u32 kASiteCollide = game::kUpdA + 104, kASiteTurn = game::kUpdA + 112, kASiteAttached = game::kUpdA + 120;

struct UpdA {
  Context& c;
  u32 unit, body, block = 0, entry_byte = 0, entry_state = 0, turn = kZero, thrust = 0;
  u32 Move() const { return R8(unit + kMove); }
  u32 Index() const { return Move() & 0x0F; }
  u32 State() const { return Move() >> 4; }
  void SetMove(u32 v) { W8(unit + kMove, v); }
  bool Held(u32 bit) const { return (R16(unit + kCommand) & bit) != 0; }
  bool HeldBefore(u32 bit) const { return (R16(unit + 126) & bit) != 0; }
  u32 Contacts() const { return static_cast<u32>(R64(unit + 112) >> 56 & 3); }
  void SetTurn(u32 t) {
    turn = t;
    c.fpr[20] = t;
  }
  void StopLoop() { CallArgs(c, kASiteStopLoop, game::kStopLoop, {unit}); }
  void Stop() {
    c.fpr[12] = kZero;
    CallArgs(c, kASiteScale, 0x0016AC10, {unit, body});
  }
  void Collide(u32 factor) {
    c.fpr[12] = R32(factor);
    CallArgs(c, kASiteCollide, game::kStageMove, {unit, body, unit + kVelocity});
  }
  void JumpSpeed() { W32(unit + 160, FloatMul(R32(block + 96), kMinusTen)); }

  void Start() {
    CallArgs(c, kASiteCopy, game::kCopyQuadword, {unit + 256, body + kPosition});
    block = R32(body + kParams);
    thrust = 0;
    SetTurn(kZero);
    entry_byte = Move();
    entry_state = entry_byte >> 4;
    if (Held(0x100) && Held(0x200)) {
      W32(unit + 312, kZero);
    } else if (Held(0x100)) {
      W32(unit + 312, FloatAdd(R32(unit + 312), R32(0x0043E544)));
    } else if (Held(0x200)) {
      W32(unit + 312, generated::FloatSub(R32(unit + 312), R32(0x0043E548)));
    }
    if (Held(0x1000) && !HeldBefore(0x1000)) {
      W8(unit + kBandByte, R8(unit + kBandByte) + 1);
      if (RS8(unit + kBandByte) >= 6) W8(unit + kBandByte, 0);
    }
  }

  void Commands() {
    u32 idx = 8;
    if (Held(0x10)) {
      idx = Held(0x400) ? 1 : Held(0x800) ? 7 : 0;
    } else if (Held(0x40)) {
      idx = Held(0x400) ? 3 : Held(0x800) ? 5 : 4;
    } else if (Held(0x400)) {
      idx = 2;
    } else if (Held(0x800)) {
      idx = 6;
    }
    SetMove((Move() & 0xF0) | idx);
    if (Held(0x80) || Held(0x20)) {
      SetTurn(Held(0x80) ? kMinusOne : kOne);
      if (State() == 0 && Index() == 8) SetMove(0x68);
      if (State() == 6 && Index() != 8) SetMove(Index());
    } else {
      SetTurn(kZero);
      if (entry_state == 6) SetMove(Index());
    }
    if (Held(0x2000) && R16(block + 240) != 0) {
      CallArgs(c, kASiteFire4, game::kFire, {unit, body, 4, 0, 0});
      StopLoop();
      c.fpr[12] = kOne;
      CallArgs(c, kASiteFireSound, game::kSoundRecord, {0x004409A8, body + kPosition, 0});
      SetMove((State() == 3 ? 0x80 : 0x70) | Index());
      W32(unit + 16, 15);
    }
    if (entry_state == 0) {
      if (!Held(0x4000)) {
        StopLoop();
      } else if (Index() != 8) {
        if (!HeldBefore(0x4000)) CallArgs(c, kASiteOneShot, game::kOneShot, {unit, body});
        CallArgs(c, kASiteLoop, game::kStartLoopSound, {unit, body});
        JumpSpeed();
        SetMove(0x30 | Index());
      } else if (FloatValue(turn) == 0.0f) {
        if (FloatBelow(kZero, R32(block + 68))) {
          SetMove(0x28);
          Stop();
        } else {
          SetMove(0x38);
          if (!HeldBefore(0x4000)) CallArgs(c, kASiteOneShot, game::kOneShot, {unit, body});
          JumpSpeed();
        }
      }
    } else if (entry_state == 3) {
      if (!Held(0x4000)) {
        StopLoop();
      } else {
        const u32 p = R32(block + 96);
        if (FloatBelow(kZero, p)) {
          W32(unit + 160, generated::FloatSub(R32(unit + 160), FloatAdd(R32(unit + 176), p)));
          const u32 ceiling = FloatNeg(R32(block + 100));
          if (FloatBelow(R32(unit + 160), ceiling)) W32(unit + 160, ceiling);
          if (!HeldBefore(0x4000)) CallArgs(c, kASiteOneShot, game::kOneShot, {unit, body});
          CallArgs(c, kASiteLoop, game::kStartLoopSound, {unit, body});
          thrust = 1;
        }
      }
    }
    const u32 k = Contacts();
    if (entry_state == 3) {
      if (k == 2) {
        c.fpr[12] = R32(block + 124);
        CallArgs(c, kASiteLanding, game::kSoundStart,
                 {R16(block + 120), R8(block + 123) << 16 | R8(block + 122), body + kPosition});
        SetMove(0x40 | Index());
        Stop();
      } else if (k == 1) {
        SetMove(Index());
      }
    } else if (k == 0) {
      SetMove(0x30 | Index());
    }
  }

  bool MotionEnded() {
    CallArgs(c, kASiteMotionEnd, game::kChannel0Finished, {R32(unit)});
    return c.gpr[kV0] != 0;
  }
  void TimerStep() {
    const i32 t = RS32(unit + 16);
    if (t > 0) W32(unit + 16, static_cast<u32>(t - 1));
  }

  // The motion case at `at`: the descriptor row it picks, -1 for none.
  i32 Row(u32 at) const {
    const u32 d = Index();
    switch (at) {
      case game::kAMA: return static_cast<i32>(d);
      case game::kAMB:
        if (FloatBelow(kZero, turn)) return 26;
        if (FloatBelow(turn, kZero)) return 27;
        return -1;
      case game::kAMC: return 23;
      case game::kAMD: return 22;
      case game::kAME:
        if (d == 8) return FloatBelow(kZero, R32(unit + 160)) ? 25 : 24;
        return static_cast<i32>(11 + d);
      case game::kAMF: return 20;
      default: return 21;
    }
  }

  void StartMotion(i32 row) {
    if (row < 0) return;
    const u32 d = 0x003CAD48 + 16 * static_cast<u32>(row);
    const u32 routine = R32(d + 12);
    if (routine == 0) return;
    CallArgs(c, kASiteMotion, routine, {body, R32(d), R32(d + 4), R32(d + 8)});
  }

  void Movement(u32 at) {
    switch (at) {
      case game::kAV1:
        if (Index() != 8) {
          c.fpr[12] = R32(block + 80);
          c.fpr[13] = R32(block + 84);
          CallArgs(c, kASiteThrust, 0x0016A9E8, {unit, body});
        } else {
          c.fpr[12] = R32(0x0043E54C);
          CallArgs(c, kASiteScale, 0x0016AC10, {unit, body});
        }
        Collide(0x0043E550);
        return;
      case game::kAV2:
        if (entry_state == 2) {
          const u32 b = R32(unit);
          W32(b + 20, generated::FloatSub(R32(b + 20), FloatAdd(R32(block + 44), R32(unit + 176))));
          W32(unit + 160, FloatNeg(R32(block + 68)));
        } else if (entry_state < 2) {
          W32(unit + 160, FloatNeg(R32(block + 96)));
        } else {
          c.fpr[12] = R32(block + 88);
          c.fpr[13] = R32(block + 92);
          CallArgs(c, kASiteThrust, 0x0016A9E8, {unit, body});
          Collide(0x0043E550);
        }
        return;
      default:
        if (RS32(unit + 16) > 0) {
          c.fpr[12] = kThree;
          c.fpr[13] = kThree;
          CallArgs(c, kASiteForward, 0x0016AB18, {unit, body});
        } else {
          Stop();
        }
        Collide(at == game::kAV3 ? 0x0043E550 : 0x0043E554);
        return;
    }
  }

  void TurnAndHeading() {
    if (FloatValue(turn) == 0.0f) {
      W32(unit + kTurnRate, FloatMul(R32(unit + kTurnRate), kSeventyFive));
    } else {
      c.fpr[12] = turn;
      CallArgs(c, kASiteTurn, game::kYawRate, {unit, body, block});
    }
    u32 h = FloatAdd(R32(body + 36), R32(unit + kTurnRate));
    W32(body + 36, h);
    if (FloatBelow(R32(0x0043E558), h)) {
      bool first = true;
      while (FloatBelow(R32(0x0043E558), h)) {
        if (!first) lifted::LoopHead(c, game::kATurn);
        first = false;
        h = generated::FloatSub(h, R32(0x0043E55C));
      }
      W32(body + 36, h);
    }
    h = R32(body + 36);
    if (FloatBelow(h, R32(0x0043E560))) {
      bool first = true;
      while (FloatBelow(h, R32(0x0043E560))) {
        if (!first) lifted::LoopHead(c, game::kATurn);
        first = false;
        h = FloatAdd(h, R32(0x0043E564));
      }
      W32(body + 36, h);
    }
    CallArgs(c, kASiteAttached, 0x00171A60, {R32(unit + 20), thrust});
  }
};

}  // namespace

// a0 = unit, a1 = body: the jumping walker's update, one frame.
void F_00169DD0(lifted::Context& c) {
  UpdA u{c, Lo(c, kA0), Lo(c, kA1)};
  Frame frame(c, 160);
  const u32 saved_f20 = c.fpr[20];
  W32(frame.Sp() + 144, saved_f20);
  StretchEntry entry;
  enum class Then { kJump, kMotion, kMovement, kTurning };
  u32 at = game::kUpdA;
  for (;;) {
    entry.Charge(c, at, UpdANext(at));
    Then then = Then::kMotion;
    u32 target = 0;
    switch (at) {
      case game::kUpdA:
        u.Start();
        if (u.entry_state < 9) {
          target = R32(0x00433DC0 + 4 * u.entry_state);
          then = Then::kJump;
        }
        break;
      case game::kACommands:
        u.Commands();
        break;
      case game::kACaseA:
      case game::kACaseD:
        if (u.MotionEnded()) u.SetMove(u.Index() | 0x30);
        if (at == game::kACaseD) u.TimerStep();
        break;
      case game::kACaseB:
      case game::kACaseC:
        if (u.MotionEnded()) u.SetMove(u.Index());
        if (at == game::kACaseC) u.TimerStep();
        break;
      case game::kAMotion: {
        then = Then::kMovement;
        const u32 b = u.Move();
        if ((b != u.entry_byte || u.entry_state == 3) && (b >> 4) < 9) {
          target = R32(0x00433DF0 + 4 * (b >> 4));
          then = Then::kJump;
        }
        break;
      }
      case game::kAMA:
      case game::kAMB:
      case game::kAMC:
      case game::kAMD:
      case game::kAME:
      case game::kAMF:
      case game::kAMG:
        u.StartMotion(u.Row(at));
        then = Then::kMovement;
        break;
      case game::kATurn:
        then = Then::kTurning;
        break;
      default:  // the movement bodies
        u.Movement(at);
        target = game::kATurn;
        then = Then::kJump;
        break;
    }
    if (then == Then::kMotion) {
      // The case bodies go on at the motion step.
      at = game::kAMotion;
      continue;
    }
    if (then == Then::kMovement) {
      if (u.State() < 9) {
        target = R32(0x00433E20 + 4 * u.State());
      } else {
        target = game::kATurn;
      }
      then = Then::kJump;
    }
    if (then == Then::kJump) {
      if (!entry.Jump(target, game::kUpdA, game::kUpdAEnd, UpdANamed, at)) {
        c.fpr[20] = saved_f20;
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    break;
  }
  u.TurnAndHeading();
  const u32 second = R32(u.unit + 24), flag = 0u - u.thrust;
  c.fpr[20] = R32(frame.Sp() + 144);
  frame.Leave();
  PutArgs(c, {second, flag});
  lifted::TailCall(c, 0x00171A60);
}

// ---- behaviour update C (plain form, by its table of stages) ----
//
// The routine jumps through three tables of its own code addresses (the state entries at
// 0x433ee0, the motion blocks at 0x433f10, the movement blocks at 0x433f40), whose targets are not
// known: the table words are not read, and each stage is chosen by the movement state as the
// pairing its branches imply (entry: 0, 1, 3 and 6 the command handling, 2 the motion end to
// airborne, 5 the motion end to walk, 7 the action end to walk, 8 the action end to airborne;
// motion: 0 walk, 1 dash, 3 airborne, 5 dash end, 6 turn; movement: 0 walk, 1 dash, 3 airborne).
// The cases that pairing does not settle stop the run (lifted::UnknownCase), numbered by table:
// the state entry of state 4 is case 4; the motion block of the states 2, 4, 7 and 8 (which fixed
// descriptor is theirs) is case 10 + state; the movement block of the states 2, 4, 5 and 6 (walk or
// slide) and 7 and 8 (which action block) is case 20 + state. One budget unit is charged per call
// at the entry; the heading-wrap loops charge nothing more. Calls stand at their own sites from
// entry + 8 in the order of the routine's list of callees.
namespace {

constexpr u32 kCSiteCopy = game::kUpdC + 8, kCSiteFire4 = game::kUpdC + 16, kCSiteStopLoop = game::kUpdC + 24;
constexpr u32 kCSiteActionSound = game::kUpdC + 32, kCSiteOneShot = game::kUpdC + 40, kCSiteLoop = game::kUpdC + 48;
constexpr u32 kCSiteMotionEnd = game::kUpdC + 56, kCSiteMotion = game::kUpdC + 64, kCSiteThrust = game::kUpdC + 72;
constexpr u32 kCSiteForward = game::kUpdC + 80, kCSiteScale = game::kUpdC + 88, kCSiteTurn = game::kUpdC + 96;
constexpr u32 kCSiteCollide = game::kUpdC + 104;

constexpr u32 kCMinusOne = 0xbf800000, kCMinusTen = 0xc1200000, kCThree = 0x40400000;

struct UpdC {
  Context& c;
  u32 unit, body, block = 0, entry_byte = 0, entry_state = 0, turn = kZero;
  u32 Move() const { return R8(unit + kMove); }
  u32 Index() const { return Move() & 0x0F; }
  u32 State() const { return Move() >> 4; }
  void SetMove(u32 v) { W8(unit + kMove, v); }
  u32 Cmd() const { return R16(unit + kCommand); }
  bool Held(u32 bit) const { return (Cmd() & bit) != 0; }
  bool Newly(u32 bit) const { return Held(bit) && (R16(unit + 126) & bit) == 0; }
  u32 Contacts() const { return static_cast<u32>(R64(unit + 112) >> 56 & 3); }
  void SetTurn(u32 t) {
    turn = t;
    c.fpr[20] = t;
  }
  void StopLoop() { CallArgs(c, kCSiteStopLoop, game::kStopLoop, {unit}); }
  bool MotionEnded() {
    CallArgs(c, kCSiteMotionEnd, game::kChannel0Finished, {R32(unit)});
    return c.gpr[kV0] != 0;
  }
  void Collide(u32 factor) {
    c.fpr[12] = R32(factor);
    CallArgs(c, kCSiteCollide, game::kStageMove, {unit, body, unit + kVelocity});
  }
  void Steer() {
    c.fpr[12] = R32(block + 88);
    c.fpr[13] = R32(block + 92);
    CallArgs(c, kCSiteThrust, 0x0016A9E8, {unit, body});
    Collide(0x0043E73C);
  }
  void Scale(u32 factor) {
    c.fpr[12] = factor;
    CallArgs(c, kCSiteScale, 0x0016AC10, {unit, body});
  }
  void Lift() {
    W32(body + 20, generated::FloatSub(R32(body + 20), FloatAdd(R32(block + 44), R32(unit + 176))));
  }
  void CountDownAction() {
    if (RS32(unit + 16) > 0) W32(unit + 16, static_cast<u32>(RS32(unit + 16) - 1));
  }

  // The frame's start, as update B's.
  void Start() {
    CallArgs(c, kCSiteCopy, game::kCopyQuadword, {unit + 256, body + kPosition});
    block = R32(body + kParams);
    entry_byte = Move();
    entry_state = entry_byte >> 4;
    SetTurn(kZero);
    if (Held(0x100)) {
      W32(unit + 312, FloatAdd(R32(unit + 312), R32(0x0043E72C)));
    } else if (Held(0x200)) {
      W32(unit + 312, generated::FloatSub(R32(unit + 312), R32(0x0043E730)));
    }
    if (Newly(0x1000)) {
      W8(unit + kBandByte, R8(unit + kBandByte) + 1);
      if (RS8(unit + kBandByte) >= 6) W8(unit + kBandByte, 0);
    }
  }

  // The command handling.
  void Commands() {
    u32 idx = 8;
    if (Held(0x10)) {
      idx = Held(0x400) ? 1 : Held(0x800) ? 7 : 0;
    } else if (Held(0x40)) {
      idx = Held(0x400) ? 3 : Held(0x800) ? 5 : 4;
    } else if (Held(0x400)) {
      idx = 2;
    } else if (Held(0x800)) {
      idx = 6;
    }
    SetMove((Move() & 0xF0) | idx);
    // 4b
    if (Held(0x80) || Held(0x20)) {
      SetTurn(Held(0x80) ? kCMinusOne : kOne);
      if (State() == 0 && Index() == 8) SetMove(0x68);
      if (State() == 6 && Index() != 8) SetMove(Index());
    } else {
      SetTurn(kZero);
      if (entry_state == 6) SetMove(Index());
    }
    // 4c
    if (Held(0x2000) && R16(block + 240) != 0) {
      CallArgs(c, kCSiteFire4, game::kFire, {unit, body, 4, 0, 0});
      StopLoop();
      c.fpr[12] = kOne;
      CallArgs(c, kCSiteActionSound, game::kSoundRecord, {0x004409B8, body + kPosition, 0});
      SetMove((State() == 3 ? 0x80 : 0x70) | Index());
      W32(unit + 16, 15);
    }
    // 4d
    switch (entry_state) {
      case 0:
        if (!Held(0x4000)) break;
        if (Index() != 8) {
          if (Newly(0x4000)) CallArgs(c, kCSiteOneShot, game::kOneShot, {unit, body});
          CallArgs(c, kCSiteLoop, game::kStartLoopSound, {unit, body});
          SetMove(0x10 | Index());
        } else if (FloatValue(turn) == 0.0f) {
          SetMove(0x38);
        }
        break;
      case 1: {
        const u32 timer = R16(unit + 122);
        if (timer != 0) {
          W16(unit + 122, timer - 1);
          if (R16(unit + 122) == 0) {
            SetMove(0x50 | Index());
            StopLoop();
          } else if (Held(0x4000)) {
            W16(unit + 122, 0);
            SetMove(0x30 | Index());
            StopLoop();
          }
          break;
        }
        if (!Held(0x4000)) {
          W16(unit + 122, 13);
          W8(unit + 8, entry_byte & 0x0F);
        } else if (Index() == 8) {
          SetMove(0x58);
          StopLoop();
          W8(unit + 8, entry_byte & 0x0F);
        }
        if (Contacts() == 0) {
          SetMove(0x30 | Index());
          StopLoop();
        }
        break;
      }
      case 3:
        if (Held(0x4000)) {
          const u32 boost = R32(block + 96);
          if (FloatBelow(kZero, boost)) {
            W32(unit + 160, generated::FloatSub(R32(unit + 160), FloatAdd(R32(unit + 176), boost)));
            const u32 ceiling = FloatNeg(R32(block + 100));
            if (FloatBelow(R32(unit + 160), ceiling)) W32(unit + 160, ceiling);
            if (Newly(0x4000)) CallArgs(c, kCSiteOneShot, game::kOneShot, {unit, body});
            CallArgs(c, kCSiteLoop, game::kStartLoopSound, {unit, body});
          }
        } else {
          StopLoop();
        }
        break;
      default:
        break;
    }
    // 4e
    if (entry_state == 3) {
      if (Contacts() != 0) {
        StopLoop();
        SetMove(Index());
      }
    } else if (Contacts() == 0) {
      SetMove(0x30 | Index());
    }
  }

  // Past the command table: the stage of the entry state.
  void Entry() {
    switch (entry_state) {
      case 0:
      case 1:
      case 3:
      case 6:
        Commands();
        return;
      case 2:
      case 8:
        if (MotionEnded()) SetMove(0x30 | Index());
        if (entry_state == 8) CountDownAction();
        return;
      case 5:
      case 7:
        if (MotionEnded()) SetMove(Index());
        if (entry_state == 7) CountDownAction();
        return;
      default:
        lifted::UnknownCase(game::kUpdC, entry_state);
    }
  }

  // The motion block of the current state gives a descriptor, 0 for none.
  u32 Descriptor(u32 state) const {
    const u32 idx = Index();
    switch (state) {
      case 0: return 0x003CB998 + 16 * idx;
      case 1: return 0x003CBA48 + 16 * (R16(unit + 122) != 0 ? static_cast<u32>(RS8(unit + 8)) : idx);
      case 3:
        if (idx != 8) return 0x003CBB68 + 16 * idx;
        return FloatBelow(kZero, R32(unit + 160)) ? 0x003CBC48 : 0x003CBC38;
      case 5: return 0x003CBAD8 + 16 * static_cast<u32>(RS8(unit + 8));
      case 6:
        if (FloatBelow(kZero, turn)) return 0x003CBA28;
        if (FloatBelow(turn, kZero)) return 0x003CBA38;
        return 0;
      default:
        lifted::UnknownCase(game::kUpdC, 10 + state);
    }
  }

  void StartMotion(u32 d) {
    if (d == 0) return;
    const u32 routine = R32(d + 12);
    if (routine == 0) return;
    CallArgs(c, kCSiteMotion, routine, {body, R32(d), R32(d + 4), R32(d + 8)});
  }

  // The movement block of the current state.
  void Movement(u32 state) {
    switch (state) {
      case 0:
        if (Index() == 8) {
          Scale(R32(0x0043E734));
          Collide(0x0043E73C);
        } else {
          Steer();
        }
        return;
      case 1:
        c.fpr[12] = R32(block + 80);
        c.fpr[13] = R32(block + 84);
        CallArgs(c, kCSiteThrust, 0x0016A9E8, {unit, body});
        Collide(0x0043E73C);
        return;
      case 3:
        if (entry_state == 2) {
          Lift();
          W32(unit + 160, FloatNeg(R32(block + 68)));
        } else if (entry_state == 1) {
          Lift();
          W32(unit + 160, FloatMul(kCMinusTen, R32(block + 96)));
        } else if (entry_state == 0) {
          W32(unit + 160, FloatNeg(R32(block + 96)));
        } else {
          Steer();
        }
        return;
      default:
        lifted::UnknownCase(game::kUpdC, 20 + state);
    }
  }

  // The turn (without one, the turn rate times three quarters), then the heading brought into range.
  void TurnAndHeading() {
    if (FloatValue(turn) != 0.0f) {
      c.fpr[12] = turn;
      CallArgs(c, kCSiteTurn, game::kYawRate, {unit, body, block});
    } else {
      W32(unit + kTurnRate, FloatMul(R32(unit + kTurnRate), kThreeQuarters));
    }
    u32 h = FloatAdd(R32(body + 36), R32(unit + kTurnRate));
    W32(body + 36, h);
    while (FloatBelow(R32(0x0043E744), h)) h = generated::FloatSub(h, R32(0x0043E748));
    W32(body + 36, h);
    if (FloatBelow(h, R32(0x0043E74C))) {
      while (FloatBelow(h, R32(0x0043E74C))) h = FloatAdd(h, R32(0x0043E750));
      W32(body + 36, h);
    }
  }
};

}  // namespace

// a0 = unit, a1 = body: behaviour update C, one frame.
void F_0016D340(lifted::Context& c) {
  lifted::LoopHead(c, game::kUpdC);
  UpdC u{c, Lo(c, kA0), Lo(c, kA1)};
  Frame frame(c, 128);
  const u32 saved_f20 = c.fpr[20];
  W32(frame.Sp() + 112, saved_f20);
  u.Start();
  if (u.entry_state < 9) u.Entry();
  if ((u.Move() != u.entry_byte || u.entry_state == 3) && u.State() < 9) u.StartMotion(u.Descriptor(u.State()));
  if (u.State() < 9) u.Movement(u.State());
  u.TurnAndHeading();
  c.fpr[20] = R32(frame.Sp() + 112);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00169738, F_00169738, nullptr, 540},
    {0x00169958, F_00169958, nullptr, 52},
    {0x00169990, F_00169990, nullptr, 108},
    {0x00169A00, F_00169A00, nullptr, 824},
    {0x00169D38, F_00169D38, nullptr, 32},
    {0x00169D58, F_00169D58, nullptr, 120},
    {0x00169DD0, F_00169DD0, nullptr, 2404},
    {0x0016A738, F_0016A738, nullptr, 140},
    {0x0016A7C8, F_0016A7C8, nullptr, 384},
    {0x0016A948, F_0016A948, nullptr, 152},
    {0x0016A9E0, F_0016A9E0, nullptr, 8},
    {0x0016A9E8, F_0016A9E8, nullptr, 300},
    {0x0016AB18, F_0016AB18, nullptr, 244},
    {0x0016AC10, F_0016AC10, nullptr, 12},
    {0x0016AC20, F_0016AC20, nullptr, 68},
    {0x0016AC68, F_0016AC68, nullptr, 220},
    {0x0016AD48, F_0016AD48, nullptr, 464},
    {0x0016AF18, F_0016AF18, nullptr, 96},
    {0x0016AF78, F_0016AF78, nullptr, 580},
    {0x0016B1C0, F_0016B1C0, nullptr, 2672},
    {0x0016BC30, F_0016BC30, nullptr, 208},
    {0x0016BD00, F_0016BD00, nullptr, 8},
    {0x0016BD08, F_0016BD08, nullptr, 300},
    {0x0016BE38, F_0016BE38, nullptr, 68},
    {0x0016BE80, F_0016BE80, nullptr, 220},
    {0x0016BF60, F_0016BF60, nullptr, 640},
    {0x0016C1E0, F_0016C1E0, nullptr, 548},
    {0x0016C408, F_0016C408, nullptr, 616},
    {0x0016C670, F_0016C670, nullptr, 596},
    {0x0016C8C8, F_0016C8C8, nullptr, 552},
    {0x0016CAF0, F_0016CAF0, nullptr, 44},
    {0x0016CB20, F_0016CB20, nullptr, 52},
    {0x0016CB58, F_0016CB58, nullptr, 576},
    {0x0016CD98, F_0016CD98, nullptr, 596},
    {0x0016CFF0, F_0016CFF0, nullptr, 160},
    {0x0016D090, F_0016D090, nullptr, 360},
    {0x0016D1F8, F_0016D1F8, nullptr, 328},
    {0x0016D340, F_0016D340, nullptr, 2504},
    {0x0016DD08, F_0016DD08, nullptr, 452},
};
// clang-format on
