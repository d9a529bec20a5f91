// Unit behaviour routines 6 (guest 0x183b10-0x186bbf), translated: the steering and weapon-action
// routines 0x183b10 and 0x183e80 of the kind 0x182c10; the init, the per-frame state routine, the
// behaviour body, the three manoeuvres, the mode step, the fire decision and the hit reaction of
// the behaviour kind 0x184150; the init and the target-and-fire state routine of the stationary
// kind 0x184e18; the init, the per-frame routine, the release routine, the two weapon fire
// decisions, the mount-point fire walk and the idle-motion restart of the mounted-object kind
// 0x185228; the init, the waypoint patrol, the root-motion state routine and the lead aim and fire
// of the patrol kind 0x186168; the empty routine 0x184148; the init and the waypoint steering of
// the circling kind 0x186880 and the forward step without collision 0x186818.
//
// How these functions are written:
//  - 0x183b10 and 0x183e80 use their own known return addresses; they lower sp by 96 (the step
//    vector at sp + 0) and 48, and charge the loop heads 0x183c34, 0x183ef8, 0x183f7c, 0x183ff4,
//    0x184000 and 0x1840c4 on the paths that pass them. The mounted-object kind's per-frame routine
//    0x185400 uses its own return addresses from its heading turn on; the calls of its target
//    choice are read as made from entry + 8 ... + 56 (the seven calls of one record, the same on
//    every iteration).
//  - The waypoint steering lowers sp by 32, its step vector at sp + 0. 0x185400 keeps f20-f27 in
//    its frame and loads them back from there.
//  - The constants the routines name by address are read from guest data at every use, 500.0,
//    -500.0, 100.0, -10.0, 1.5, 200.0, 40.0, 50.0, 5.0 and 2147483648.0 are immediates. A square
//    root of a sum of squares is the inline EE one, which never gives a value that is not a number,
//    so the library square root 0x2978d8 is never called.
//  - Loop budget: the target-and-fire routine charges one unit at each of its named points
//    (0x184f34 on the near-below path of the machine test, 0x185038 at the head of each of the
//    five body-table iterations, 0x185110 or 0x1850c0 after an evaluated first test). Its stack
//    vector, the subtraction's result, lies at sp + 0 of its 32-byte frame; the calls inside the
//    scan keep their sites on every iteration.
//    The mounted-object kind's per-frame routine charges at its record-search head 0x185480,
//    after the angle part of its first two acceptance tests (0x18559c, 0x185538, 0x185568), at
//    0x1859dc, at 0x185a68 and 0x185a80 on the ways that branch into its mounted-object flag
//    steps, at its body-walk head 0x185ac0 and at 0x185e14 before a second-window clear.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 k500 = 0x43fa0000, kMinus500 = 0xc3fa0000;

// Routines called.
constexpr u32 kPatrolWaypoints = 0x003cc320;
constexpr u32 kOne = 0x3f800000;
constexpr u32 kFour = 0x40800000;
constexpr u32 kHalf = 0x3f000000;
constexpr u32 k200 = 0x43480000;
constexpr u32 kMountTemplates = 0x00434238;

constexpr u32 k100 = 0x42c80000, kMinus10 = 0xc1200000, kOneAndHalf = 0x3fc00000, kNoDistance = 0x4f000000;

constexpr u64 kBit52 = 0x0010000000000000ull, kBit53 = 0x0020000000000000ull;
constexpr u64 kBit54 = 0x0040000000000000ull;

// The opposite point (-500 sin a, -500 cos a) or the circle point (500 sin a, 500 cos a) at angle
// a, stored at R+60 and R+64, x first; the sine from first, the cosine from first + 8.
void StorePoint(Context& c, u32 first, u32 unit, u32 a, u32 radius) {
  W32(unit + 60, FloatMul(radius, CallFloats(c, first, game::kSine, {a})));
  W32(unit + 64, FloatMul(radius, CallFloats(c, first + 8, game::kCos, {a})));
}

// A draw below 5 from the low half of rand(): ((v0 AND 0xFFFF) * 5) >> 16.
u32 DrawFive(Context& c, u32 site) {
  return DrawBelow(RandomDraw(c, site), 5);
}
// (b - 1) / 3 of the variant byte, truncated toward zero.
i32 SideClass(u32 unit) { return (static_cast<i32>(R8(unit + 6)) - 1) / 3; }

}  // namespace

// Nothing: an empty routine.
void F_00184148(lifted::Context&) {}

// ============================================================================================
// The behaviour kind 0x184150: init, per-frame routine and fire decision
// ============================================================================================

namespace {
constexpr u64 kBit51 = 0x0008000000000000ull;
// A countdown from the pair r1, r2: ((r1 & 0xFFFF) * (base + 5 * (((r2 & 0xFFFF) * m) >> 16))) >> 16,
// the draws from first and first + 8.
u32 PairCountdown(Context& c, u32 first, u32 body, u32 base_offset, u32 m) {
  const u32 r1 = RandomDraw(c, first) & 0xffffu;
  const u32 r2 = RandomDraw(c, first + 8) & 0xffffu;
  const u32 n = R8(R32(body + 220) + base_offset) + 5 * ((r2 * m) >> 16);
  return (r1 * n) >> 16;
}
}  // namespace

// Init: five countdowns from ten draws, the mode step's start, the state installed, the object on
// mount 16, the release and hit routines and B+316 = 200.
void F_00184150(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  CallSites s(0x00184150 + 8);
  W32(unit + 16, PairCountdown(c, s.At(0), body, 178, 15));
  W32(unit + 20, PairCountdown(c, s.At(2), body, 194, 5));
  W32(unit + 24, PairCountdown(c, s.At(4), body, 210, 6));
  W32(unit + 36, PairCountdown(c, s.At(6), body, 226, 6));
  const u32 fifth = PairCountdown(c, s.At(8), body, 242, 6);
  W8(unit + 10, 120);
  W32(unit + 32, 0);
  W8(unit + 15, 0);
  W8(unit + 11, 0);
  W32(unit + 40, fifth);
  CallArgs(c, s.At(10), game::kSetState, {unit, game::kBehaviourFrame});
  CallArgs(c, s.At(11), game::kSpawnMount, {unit, 236, 16});
  const u32 object = Lo(c, kV0);
  W32(unit + 376, game::kBehaviourRelease);
  W32(body + 316, k200);
  W32(unit + 44, object);
  W32(body + 132, game::kBehaviourHit);
}

// Per frame: the behaviour body while bit 51 is set, the shared update, then the command word
// moved to +126 and cleared; v0 = the command word.
void F_00184320(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  if ((R64(unit + 112) & kBit51) != 0) CallArgs(c, game::kBehaviourFrame + 8, game::kBehaviourBody, {unit, body});
  CallArgs(c, game::kBehaviourFrame + 16, game::kCommandDrivenUpdate, {unit, body});
  const u32 command = R16(unit + 124);
  W16(unit + 124, 0);
  W16(unit + 126, command);
  Set(c, kV0, command);
}

namespace {
}  // namespace

// Point steering: sideways and forward/back bits from the heading error toward (R+60, R+64).
void F_001846B0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  const u32 dx = FloatSub(R32(unit + 60), R32(body + 16)), dz = FloatSub(R32(unit + 64), R32(body + 24));
  W32(v + 0, dx);
  W32(v + 8, dz);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, game::kPointSteer + 8, game::kAtan2);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(0x0043f15c));
  CallFrom(c, game::kPointSteer + 16, game::kWrap);
  const u32 h = c.fpr[0];
  W32(unit + 48, h);
  c.fpr[12] = h;
  c.fpr[13] = R32(body + 36);
  CallFrom(c, game::kPointSteer + 24, game::kAngleDiff);
  const u32 u = c.fpr[0];
  if (EeValue(u) < EeValue(R32(0x0043f160))) {
    OrCommand(unit, 0x0400);
  } else if (EeValue(R32(0x0043f164)) < EeValue(u)) {
    OrCommand(unit, 0x0800);
  }
  const bool positive = EeValue(u) > 0.0f;
  const u32 magnitude = positive ? u : FloatNeg(u);
  if (EeValue(magnitude) < EeValue(R32(positive ? 0x0043f168 : 0x0043f16c))) {
    OrCommand(unit, 0x0010);
  } else {
    if (positive) lifted::LoopHead(c, 0x0018479c);
    if (EeValue(R32(positive ? 0x0043f170 : 0x0043f174)) < EeValue(magnitude)) OrCommand(unit, 0x0040);
  }
  CallArgs(c, game::kPointSteer + 32, game::kModeStep, {unit, body});
  W8(unit + 12, 0);
}

// Side-step: 0x0410 for side 1, else 0x0810; the mode step; selector 1.
void F_00184810(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  OrCommand(unit, RS8(unit + 13) == 1 ? 0x0410 : 0x0810);
  CallArgs(c, game::kSideStep + 8, game::kModeStep, {unit, body});
  W8(unit + 12, 1);
}

// Straight ahead: 0x0010; the mode step; selector 2.
void F_00184860(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  OrCommand(unit, 0x0010);
  CallArgs(c, game::kStraight + 8, game::kModeStep, {unit, body});
  W8(unit + 12, 2);
}

// One step of the five-mode cycle (mode s8 +15, countdown +10), with the fire decision in modes
// 0, 1, 3 and 4 (a tail call in 3 and 4). s0, s1, s2 and ra are saved at +0, +16, +32, +48.
void F_001848A8(lifted::Context& c) {
  constexpr u32 k47 = 0x423c0000;
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W64(sp + 0, c.gpr[lifted::kS0]);
  W64(sp + 16, c.gpr[lifted::kS1]);
  W64(sp + 32, c.gpr[lifted::kS2]);
  W64(sp + 48, c.gpr[lifted::kRa]);
  const auto tail = [&]() {
    frame.Leave();
    PutArgs(c, {unit, body});
    lifted::TailCall(c, game::kDecide);
  };
  const i32 m = RS8(unit + 15);
  if (m == 1) {
    CallArgs(c, 0x00184950 - 8, game::kDecide, {unit, body});
    const i32 count = RS8(unit + 10);
    if (count != 0) {
      W8(unit + 10, static_cast<u32>(count - 1) & 0xffu);
    } else {
      const u32 r1 = RandomDraw(c, 0x00184970 - 8) & 0xffffu;
      if (((r1 * 10u) >> 16) == 0) {
        const i32 toggle = RS8(unit + 11);
        const u32 k = R8(R32(body + 220) + 178);
        W8(unit + 10, 120);
        W32(unit + 16, k);
        W8(unit + 15, 0);
        if (toggle != 0) W16(unit + 124, R16(unit + 124) | 0x0004);
      } else {
        const u32 r2 = RandomDraw(c, 0x001849b8 - 8) & 0xffffu;
        if ((r2 & 0xfffeu) > 0x5555u) {
          W8(unit + 10, 120);
        } else {
          const u32 target = R32(unit + 304);
          if (FloatBelow(R32(target + 20), FloatAdd(R32(body + 20), kMinus10))) {
            const u32 w = R32(0x0043f178);
            W8(unit + 10, 10);
            W8(unit + 15, 2);
            W32(unit + 68, w);
          }
        }
      }
    }
    const u32 u = R16(unit + 124);
    if ((u & 0x0c50u) != 0) {
      const u32 o = R32(unit + 44);
      W16(unit + 124, u | 0x4000);
      if (o != 0) W32(o + 200, 1);
    }
    if (FloatBelow(R32(body + 20), k47)) W8(unit + 15, 4);
    return;
  }
  if (m == 0) {
    if (R8(R32(body + 160) + 185) == 11) return;
    CallArgs(c, 0x0018491c - 8, game::kDecide, {unit, body});
    const i32 count = RS8(unit + 10);
    if (count != 0) {
      W8(unit + 10, static_cast<u32>(count - 1) & 0xffu);
    } else {
      W8(unit + 15, 1);
      W8(unit + 10, 120);
    }
    return;
  }
  if (m == 2) {
    const u32 next = (R8(unit + 10) - 1) & 0xffu;
    W8(unit + 10, next);
    if (next == 0) {
      W8(unit + 15, 3);
      W8(unit + 10, 120);
    }
    return;
  }
  if (m == 3) {
    const u32 target = R32(unit + 304);
    const u32 y = R32(body + 20);
    const u32 t = FloatAdd(R32(target + 20), kMinus10);
    if (FloatBelow(y, t) || FloatBelow(y, kMinus10)) {
      const u32 w = R32(0x0043f17c);
      W8(unit + 10, 120);
      W8(unit + 15, 4);
      W32(unit + 68, w);
    }
    const u32 o = R32(unit + 44);
    W16(unit + 124, R16(unit + 124) | 0x4000);
    if (o != 0) W32(o + 200, 1);
    tail();
    return;
  }
  const u32 o = R32(unit + 44);
  if (m < 0) lifted::LoopHead(c, 0x00184b0c);
  if (o != 0) W32(o + 200, 0);
  if (FloatAbove(R32(body + 20), R32(0x0043f180))) {
    W8(unit + 15, 0);
    return;
  }
  tail();
}

// Weapon 1, or weapon 2 first while R+100 is below half of P+4: a chance roll, the shot at the
// target, the fired flag +14 and the weapon's cooldown (+20 or +24) reloaded.
void F_00184B68(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  const i32 fired = RS8(unit + 14);
  if (fired != 0) {
    Set(c, kV0, static_cast<u32>(fired));
    return;
  }
  Frame frame(c, 48);
  const i32 m = RS32(R32(body + 220) + 4);
  const i32 h = RS16(unit + 100);
  u32 weapon = 1, base = 194, factor = 5, field = unit + 20;
  u32 chance_ra = 0x00184c34, fire_ra = 0x00184c4c, rand_ra = 0x00184c54;
  if (h < m / 2) {
    if (RS32(unit + 24) != 0) {
      const i32 c1 = RS32(unit + 20);
      lifted::LoopHead(c, 0x00184c1c);
      if (c1 != 0) {
        Set(c, kV0, static_cast<u32>(c1));
        return;
      }
    } else {
      weapon = 2, base = 210, factor = 6, field = unit + 24;
      chance_ra = 0x00184bc8, fire_ra = 0x00184be0, rand_ra = 0x00184be8;
    }
  } else {
    const i32 c1 = RS32(unit + 20);
    if (c1 != 0) {
      Set(c, kV0, static_cast<u32>(c1));
      return;
    }
  }
  Set(c, kA0, unit);
  Set(c, kA1, body);
  Set(c, kA2, weapon);
  CallFrom(c, chance_ra - 8, game::kChance);
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 target = R32(unit + 304);
  CallArgs(c, fire_ra - 8, game::kUnitFire, {unit, body, weapon, target});
  const u32 r = RandomDraw(c, rand_ra - 8) & 0xffffu;
  const u32 k = R8(R32(body + 220) + base);
  W8(unit + 14, 1);
  const u32 q = (r * factor) >> 16;
  W32(field, 5 * q + k);
  Set(c, kV0, weapon == 1 ? 5 * q : q);
  Set(c, kV1, weapon == 1 ? q : 5 * q);
}

// Hit routine of the body (a0 = body, a1 = event, a2 = effect): with the effect inside the
// elevation window and near the body's heading, chance 3 and weapon 3 of the acting record at
// 0x324d80, aimed at the effect. The frame keeps f20 at +80 and a2..t3 at +160..+200.
void F_00184C98(lifted::Context& c) {
  const u32 body = Lo(c, kA0);
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  W32(sp + 80, c.fpr[20]);
  for (u32 k = 0; k < 6; ++k) W64(sp + 160 + 8 * k, c.gpr[k < 2 ? kA2 + k : lifted::kT0 + (k - 2)]);
  if (Lo(c, kA1) != 1) {
    Set(c, kV0, 1);
    return;
  }
  const u32 effect = R32(sp + 160);
  if (effect == 0) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, 0x00184cec - 8, game::kVectorSub, {sp, effect + 128, body + 16});
  const u32 dx = R32(sp + 0), dy = R32(sp + 4), dz = R32(sp + 8);
  const u32 dist = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  c.fpr[12] = FloatDiv(dy, dist);
  CallFrom(c, 0x00184d48 - 8, game::kArcSin);
  const u32 e = c.fpr[0];
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, 0x00184d58 - 8, game::kAtan2);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(0x0043f184));
  CallFrom(c, 0x00184d64 - 8, game::kWrap);
  const u32 h = c.fpr[0];
  if (EeValue(e) > 0.0f) {
    if (!(EeValue(R32(0x0043f188)) > EeValue(e))) return;
    lifted::LoopHead(c, 0x00184dac);
  } else if (!(EeValue(R32(0x0043f18c)) > EeValue(FloatNeg(e)))) {
    return;
  }
  c.fpr[12] = h;
  c.fpr[13] = R32(body + 36);
  CallFrom(c, 0x00184db4 - 8, game::kAngleDist);
  if (!(EeValue(R32(0x0043f190)) > EeValue(c.fpr[0]))) {
    Set(c, kV0, 0x00320000);
    return;
  }
  CallArgs(c, 0x00184ddc - 8, game::kChance, {game::kUnitRecords, body, 3});
  if (Lo(c, kV0) != 0) CallArgs(c, 0x00184df8 - 8, game::kFire, {game::kUnitRecords, body, 3, 0, effect});
}

// ============================================================================================
// The stationary kind 0x184e18
// ============================================================================================

// Init: +192 = 0, the target-and-fire routine installed, the fire countdown drawn.
void F_00184E18(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  W32(unit + 192, 0);
  CallArgs(c, 0x00184e18 + 8, game::kSetState, {unit, game::kTargetFire});
  const u32 d = DrawFive(c, 0x00184e18 + 16);
  W32(unit + 16, 5 * d + R8(R32(body + 220) + 178));
  Set(c, kV0, 5 * d);
  Set(c, kV1, d);
}

// Per frame: player 1's machine or one of five body-table records as the target, weapon 0 fired
// at it when the countdown has run out and the chance roll allows.
void F_00184E88(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  CallSites s(game::kTargetFire + 8);
  const u32 machine = R32(game::kPlayerBody);
  W32(unit + 60, 0);
  W32(unit + 36, 0);
  W32(unit + 64, kNoDistance);
  CallArgs(c, s.At(0), game::kVectorSub, {v, machine + 16, body + 16});
  {
    const u32 dx = R32(v + 0), dy = R32(v + 4), dz = R32(v + 8);
    const u32 q = FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx));
    const u32 a = CallFloats(c, s.At(1), game::kAtan2, {dx, dz});
    bool candidate = FloatAbove(q, k100);
    if (!candidate && FloatBelow(dy, kMinus10)) {
      lifted::LoopHead(c, 0x00184f34);
      candidate = true;
    }
    if (candidate && FloatAbove(R32(0x0043f194), q)) {
      const u32 b = R8(unit + 6);
      const i32 k = SideClass(unit);
      const u32 h = R32(R32(game::kObjectTableWord) + 99456 + 384 * (b >> 4) + 36);
      const u32 side = CallFloats(c, s.At(2), game::kAngleDiff, {a, h});
      const bool odd = (k & 1) != 0;
      if ((odd && FloatValue(side) > 0.0f) || (!odd && FloatValue(side) < 0.0f)) {
        W32(unit + 36, R32(game::kPlayerBody));
      }
    }
    if (R32(unit + 36) != 0) {
      W32(unit + 64, q);
      W32(unit + 60, a);
    }
  }
  // The scan's calls, the same on every pass, are the routine's calls 3 to 14.
  if ((SideClass(unit) & 1) != 0) {
    const u32 off = R32(0x0043f198);
    for (u32 i = 0; i < 5; ++i) {
      lifted::LoopHead(c, 0x00185038);
      const u32 record = R32(game::kObjectTableWord) + 94464 + 384 * i;
      if (R16(record + 2) != 0) continue;
      CallArgs(c, s.At(3), game::kVectorSub, {v, record + 16, body + 16});
      const u32 dx = R32(v + 0), dz = R32(v + 8);
      const u32 q = FloatAdd(FloatMul(dz, dz), FloatMul(dx, dx));
      const u32 a = CallFloats(c, s.At(4), game::kAtan2, {dx, dz});
      const u32 w = CallFloats(c, s.At(5), game::kWrap, {FloatAdd(a, off)});
      const u32 g = CallFloats(c, s.At(6), game::kAngleDist, {w, R32(body + 36)});
      bool take = false;
      if (FloatAbove(R32(unit + 64), q)) {
        const u32 mine = CallFloats(c, s.At(7), game::kSine, {g});
        const u32 theirs = CallFloats(c, s.At(8), game::kSine, {R32(unit + 60)});
        take = FloatAbove(mine, theirs);
        lifted::LoopHead(c, take ? 0x00185110 : 0x001850c0);
      }
      if (!take) {
        const u32 far = R32(unit + 64);
        if (!FloatAbove(FloatAdd(far, far), q)) continue;
        const u32 mine = CallFloats(c, s.At(9), game::kSine, {g});
        const u32 theirs = CallFloats(c, s.At(10), game::kSine, {R32(unit + 60)});
        if (!FloatAbove(mine, FloatDiv(theirs, kOneAndHalf))) continue;
      }
      // The bearing stored twice, into +48 and +52, two pairs of calls of their own.
      const u32 bearing_sites[2][2] = {{s.At(11), s.At(12)}, {s.At(13), s.At(14)}};
      for (u32 k = 0; k < 2; ++k) {
        const u32 field = unit + 48 + 4 * k;
        const u32 raw = CallFloats(c, bearing_sites[k][0], game::kAtan2, {R32(v + 0), R32(v + 8)});
        W32(field, raw);
        W32(field, CallFloats(c, bearing_sites[k][1], game::kWrap, {FloatAdd(raw, off)}));
      }
      W32(unit + 60, g);
      W32(unit + 64, q);
      W32(unit + 36, R32(game::kObjectTableWord) + 94464 + 384 * i);
    }
  }
  const u32 target = R32(unit + 36);
  if (target == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (FloatAbove(R32(unit + 64), R32(0x0043f19c))) {
    Set(c, kV0, target);
    return;
  }
  const i32 count = RS32(unit + 16);
  if (count > 0) {
    W32(unit + 16, static_cast<u32>(count - 1));
    Set(c, kV0, static_cast<u32>(count - 1));
    return;
  }
  CallArgs(c, s.At(15), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 aim = R32(unit + 36);
  W32(unit + 304, aim);
  CallArgs(c, s.At(16), game::kUnitFire, {unit, body, 0, aim});
  const u32 d = DrawFive(c, s.At(17));
  W32(unit + 16, 5 * d + R8(R32(body + 220) + 178));
  Set(c, kV0, 5 * d);
}

// ============================================================================================
// The mounted-object kind 0x185228: init and release
// ============================================================================================

// Init: flags, the two weapon countdowns (four draws), the state installed, the object on mount
// 16, the release routine, and the motion channels of parts 4 and 6 (the second a tail call).
void F_00185228(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallSites s(0x00185228 + 8);
    W32(unit + 192, game::kBodyRoutine);
    const u32 owner = R32(unit);
    W64(unit + 112, (R64(unit + 112) & ~(kBit52 | kBit53)) | kBit52);
    W16(owner + 140, R16(owner + 140) | 0x0001);
    W16(body + 2, R16(body + 2) | 0x0200);
    W64(unit + 112, R64(unit + 112) & ~kBit54);
    const u32 r1 = RandomDraw(c, s.Next());
    const u32 r2 = RandomDraw(c, s.Next());
    u32 j = ((r2 & 0xffffu) * 5u) >> 16;
    u32 n = R8(R32(body + 220) + 178) + 5 * j;
    W32(unit + 16, ((r1 & 0xffffu) * n) >> 16);
    const u32 r3 = RandomDraw(c, s.Next());
    const u32 r4 = RandomDraw(c, s.Next());
    const u32 base = R8(R32(body + 220) + 194);
    const u32 model = R8(unit + 6);
    W32(unit + 28, 0);
    W32(unit + 32, 0);
    j = ((r4 & 0xffffu) * 5u) >> 16;
    n = base + 5 * j;
    W32(unit + 20, ((r3 & 0xffffu) * n) >> 16);
    W8(unit + 11, model == 2 ? 1 : 5);
    W8(R32(body + 160) + 698, 0);
    W8(R32(body + 160) + 954, 0);
    W8(R32(body + 160) + 1210, 0);
    CallArgs(c, s.Next(), game::kSetState, {unit, game::kMountedFrame});
    CallArgs(c, s.Next(), game::kSpawnMount, {unit, 236, 16});
    const u32 object = Lo(c, kV0);
    W32(unit + 44, 0);
    W8(unit + 12, 0);
    W8(unit + 13, 0);
    W8(unit + 14, 0);
    W8(unit + 15, 0);
    W32(unit + 40, 0);
    W32(unit + 24, object);
    W32(unit + 376, game::kMountedRelease);
    CallArgs(c, s.Next(), game::kPartMask, {body, 4, 3});
  }
  PutArgs(c, {body, 6, 5});
  lifted::TailCall(c, game::kPartMask);
}

// Release: the mounted object at +24 (a tail call).
void F_001853F8(lifted::Context& c) {
  Set(c, kA0, R32(Lo(c, kA0) + 24));
  lifted::TailCall(c, game::kRelease);
}

namespace {
// The three aim tests of a weapon, each passing when not above its limit (k = the limits' address);
// the two angle tests from first and first + 8.
bool AimWithin(Context& c, u32 first, u32 unit, u32 body, u32 k) {
  if (FloatAbove(R32(unit + 64), R32(k))) return false;
  if (FloatAbove(CallFloats(c, first, game::kAngleDist, {R32(unit + 52), R32(body + 32)}), R32(k + 4))) return false;
  return !FloatAbove(CallFloats(c, first + 8, game::kAngleDist, {R32(unit + 48), R32(body + 36)}), R32(k + 8));
}
}  // namespace

// Weapon 0: a burst of five shots (on 32, 24, 16, 8 and 0 of the counter +28), started by the
// chance roll once the countdown +16 has run out and the aim is within the limits at 0x43f22c.
void F_00185F78(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites s(game::kBurstFire + 8);
  const i32 h = RS32(unit + 28);
  if (h > 0) {
    W32(unit + 28, static_cast<u32>(h - 1));
    if (((h - 1) & 7) == 0) CallArgs(c, s.At(0), game::kUnitFire, {unit, body, 0, R32(unit + 304)});
    if (RS32(unit + 28) == 0) {
      const u32 d = DrawFive(c, s.At(1));
      W32(unit + 16, 5 * d + R8(R32(body + 220) + 178));
    }
    return;
  }
  if (RS32(unit + 16) > 0) return;
  if (!AimWithin(c, s.At(2), unit, body, 0x0043f22c)) return;
  CallArgs(c, s.At(4), game::kChance, {unit, body, 0});
  if (Lo(c, kV0) != 0) W32(unit + 28, 40);
}

// Weapon 1: one shot when the countdown +20 has run out, the chance roll allows and the aim is
// within the limits at 0x43f238; the countdown reloaded at once.
void F_00186088(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites s(game::kSingle + 8);
  if (RS32(unit + 20) > 0) return;
  CallArgs(c, s.At(0), game::kChance, {unit, body, 1});
  if (Lo(c, kV0) == 0) return;
  if (!AimWithin(c, s.At(1), unit, body, 0x0043f238)) return;
  CallArgs(c, s.At(3), game::kUnitFire, {unit, body, 1, R32(unit + 304)});
  const u32 d = DrawFive(c, s.At(4));
  W32(unit + 20, 5 * d + R8(R32(body + 220) + 194));
}

// The mount-point walk over the two entries built at sp + 0 (templates 0x434238 and 0x434248 with
// the flag and word addresses of the record), in firing mode.
void F_00185EB0(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 e = frame.Sp();
  for (u32 k = 0; k < 4; ++k) W64(e + 8 * k, R64(kMountTemplates + 8 * k));
  W32(e + 8, unit + 13);
  W32(e + 12, unit + 40);
  W32(e + 20, unit + 14);
  W32(e + 4, unit + 12);
  W32(e + 24, unit + 15);
  W32(e + 28, unit + 44);
  CallArgs(c, game::kFireWalk + 8, game::kMountWalk, {unit, body, e, 2, 1});
}

// Motion 0 restarted on body a1 when its first part plays another motion (a tail call).
void F_00185F50(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  const u32 parts = R32(body + 160);
  if (R8(parts + 185) != 0) {
    PutArgs(c, {body, 0, 300, 1});
    lifted::TailCall(c, game::kMotionStart);
    return;
  }
  Set(c, kV0, parts);
  Set(c, kV1, 0);
  Set(c, kA0, body);
  Set(c, kA1, 0);
}

// ============================================================================================
// The mounted-object kind 0x185228: per-frame routine
// ============================================================================================

namespace {
constexpr u32 kFive = 0x40a00000, kFifty = 0x42480000, kForty = 0x42200000;
constexpr u64 kBit50 = 0x0004000000000000ull;

// The target choice over the unit records 1..11 (not 2, 6 and 7): the running choice in +36,
// +48, +52, +60 and +64, replaced by a nearer and better-aimed record by the three acceptance
// tests.
void ChooseTarget(Context& c, u32 unit, u32 body, u32 v) {
  W32(unit + 36, 0);
  W32(unit + 60, kNoDistance);
  W32(unit + 64, kNoDistance);
  const u32 offset = R32(0x0043f1a0);
  for (u32 i = 1; i < 12; ++i) {
    lifted::LoopHead(c, 0x00185480);
    if (i == 2 || i == 6 || i == 7) continue;
    const u32 record = game::kUnitRecords + 384 * i;
    if (RS8(record + 90) < 0) continue;
    const u64 flags = R64(record + 112);
    if ((flags & kBit50) == 0 || (flags & kBit51) == 0) continue;
    CallSites l(game::kMountedFrame + 8);
    CallArgs(c, l.Next(), game::kVectorSub, {v, R32(record) + 16, body + 16});
    const u32 dx = R32(v + 0), dz = R32(v + 8);
    const u32 d2 = FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz));
    const u32 arc = CallFloats(c, l.Next(), game::kAtan2, {dx, dz});
    const u32 bearing = CallFloats(c, l.Next(), game::kWrap, {FloatAdd(arc, offset)});
    const u32 a = FloatMove(CallFloats(c, l.Next(), game::kAngleDist, {FloatMove(bearing), R32(body + 36)}));
    const u32 limit = R32(unit + 64);
    bool take = false;
    if (FloatBelow(d2, limit)) {
      take = FloatBelow(a, R32(unit + 60));
      lifted::LoopHead(c, take ? 0x0018559c : 0x00185538);
    }
    if (!take && FloatBelow(d2, FloatAdd(limit, limit))) {
      take = FloatBelow(a, FloatDiv(R32(unit + 60), kOneAndHalf));
      lifted::LoopHead(c, take ? 0x0018559c : 0x00185568);
    }
    if (!take) take = FloatBelow(d2, FloatMul(limit, kHalf)) && FloatBelow(a, FloatMul(R32(unit + 60), kOneAndHalf));
    if (!take) continue;
    const u32 x = R32(v + 0), y = R32(v + 4), z = R32(v + 8);
    const u32 r2 = FloatAdd(FloatAdd(FloatMul(y, y), FloatMul(x, x)), FloatMul(z, z));
    W32(unit + 52, CallFloats(c, l.Next(), game::kArcSin, {FloatDiv(y, FloatSqrt(r2))}));
    const u32 raw = CallFloats(c, l.Next(), game::kAtan2, {x, z});
    W32(unit + 48, raw);
    const u32 heading = CallFloats(c, l.Next(), game::kWrap, {FloatAdd(raw, offset)});
    const u32 target = R32(record);
    W32(unit + 48, heading);
    W32(unit + 60, a);
    W32(unit + 64, d2);
    W32(unit + 36, target);
  }
  if (R8(game::kAltFlag) != 0 && R32(unit + 36) == 0) W32(unit + 48, 0);
}

// The aiming stage with a target: the pitch limited, parts 2, 3 and 4 turned toward it, the
// fire target set and one weapon routine by the countdowns and the distance; the signed heading
// difference toward the aim heading.
u32 AimAndFire(Context& c, u32 unit, u32 body) {
  const u32 pitch = R32(unit + 52), low = R32(0x0043f1b0);
  if (FloatBelow(pitch, low)) {
    W32(unit + 52, low);
  } else {
    const u32 high = R32(0x0043f1b4);
    if (FloatBelow(high, pitch)) W32(unit + 52, high);
  }
  const u32 part_ra[3] = {0x001857a4, 0x001857bc, 0x001857d4};
  for (u32 k = 0; k < 3; ++k) {
    const u32 step = R32(R32(body + 220) + 76);
    c.fpr[12] = R32(unit + 52);
    c.fpr[13] = step;
    CallArgs(c, part_ra[k] - 8, game::kTurnTo, {R32(body + 160) + 656 + 256 * k});
  }
  const u32 target = R32(unit + 36);
  const u32 single = R32(unit + 20);
  W32(unit + 304, target);
  if (single == 0) {
    if (R32(unit + 16) == 0) {
      Set(c, kV0, 0);
      if (FloatBelow(R32(0x0043f1b8), R32(unit + 64))) {
        CallArgs(c, 0x00185810 - 8, game::kSingle, {unit, body});
      } else {
        CallArgs(c, 0x00185820 - 8, game::kBurstFire, {unit, body});
      }
    }
  } else if (R32(unit + 16) == 0) {
    Set(c, kV0, 0);
    CallArgs(c, 0x00185840 - 8, game::kBurstFire, {unit, body});
  }
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(body + 36);
  CallFrom(c, 0x0018584c - 8, game::kAngleDiff);
  return c.fpr[0];
}

// The mounted object's flag word: 0 (the clear step) or, with the command word, 1 (the set step).
void ClearMountFlag(u32 object) {
  if (object != 0) W32(object + 200, 0);
}
void SetMountFlag(u32 unit, u32 command, u32 object) {
  W16(unit + 124, command);
  if (object != 0) W32(object + 200, 1);
}

// The value tested on the heading difference's side (d itself when above 0, else -d) and the
// constant of the pair for that side.
struct Side {
  bool positive;
  u32 value, limit;
};
Side SideOf(u32 d, u32 positive_limit, u32 negative_limit) {
  if (FloatAbove(d, 0)) return {true, d, R32(positive_limit)};
  return {false, FloatNeg(d), R32(negative_limit)};
}

// Command bits from the heading difference d and the squared distance: a turn bit alone when
// near, else the sideways and forward/back bits by the distance band, then bit 0x4000 with the
// mounted object's flag.
void CommandBits(Context& c, u32 unit, u32 body, u32 difference) {
  const u32 d = FloatMove(difference);
  if (FloatBelow(R32(unit + 64), R32(0x0043f1bc))) {
    OrCommand(unit, FloatBelow(d, R32(0x004409d0)) ? 0x0080 : 0x0020);
    return;
  }
  if (FloatBelow(d, R32(0x0043f1c0))) {
    OrCommand(unit, 0x0400);
  } else if (FloatBelow(R32(0x0043f1c4), d)) {
    OrCommand(unit, 0x0800);
  }
  const u32 radius = FloatAdd(FloatMul(FloatFromInt(R8(unit + 6)), kFive), kFifty);
  const u32 d2 = FloatMove(R32(unit + 64));
  const u32 band = FloatMul(radius, radius);
  if (FloatBelow(band, d2)) {
    const Side near = SideOf(d, 0x0043f1c8, 0x0043f1cc);
    if (FloatBelow(near.value, near.limit)) {
      OrCommand(unit, 0x0010);
    } else {
      const Side far = SideOf(d, 0x0043f1d0, 0x0043f1d4);
      if (FloatBelow(far.limit, far.value)) OrCommand(unit, 0x0040);
    }
  } else {
    const Side near = SideOf(d, 0x0043f1d8, 0x0043f1dc);
    if (FloatBelow(near.value, near.limit)) {
      OrCommand(unit, 0x0040);
    } else {
      if (near.positive) lifted::LoopHead(c, 0x001859dc);
      const Side far = SideOf(d, 0x0043f1e0, 0x0043f1e4);
      if (FloatBelow(far.limit, far.value)) OrCommand(unit, 0x0010);
    }
  }
  if (!FloatBelow(R32(0x0043f1e8), d2)) {
    ClearMountFlag(R32(unit + 24));
    return;
  }
  if (!FloatAtMost(R32(unit + 204), R32(body + 20))) {
    const u32 object = R32(unit + 24);
    lifted::LoopHead(c, 0x00185a80);
    ClearMountFlag(object);
    return;
  }
  const u32 command = R16(unit + 124);
  const u32 object = R32(unit + 24);
  if ((command & 0x0c50u) == 0) {
    lifted::LoopHead(c, 0x00185a80);
    ClearMountFlag(object);
    return;
  }
  SetMountFlag(unit, command | 0x4000, object);
}

// With the flag byte 0x2b70a1 set: sideways and forward/back bits from the body's own heading
// while its z is beyond the threshold, with bit 0x4000 and the mounted object's flag; else the
// flag cleared. zero is the frame's 0.0 word.
void HeadingBits(Context& c, u32 unit, u32 body, u32 zero_word) {
  const bool beyond = FloatBelow(R32(0x0043f1a4), R32(body + 24));
  const u32 zero = R32(zero_word);
  if (!beyond) {
    const u32 object = R32(unit + 24);
    lifted::LoopHead(c, 0x00185a80);
    ClearMountFlag(object);
    return;
  }
  const u32 y = R32(body + 36);
  const bool positive = FloatBelow(zero, y);
  OrCommand(unit, positive ? 0x0400 : 0x0800);
  if (positive) {
    OrCommand(unit, FloatBelow(y, R32(0x0043f1a8)) ? 0x0010 : 0x0040);
  } else {
    OrCommand(unit, FloatBelow(FloatNeg(y), R32(0x0043f1ac)) ? 0x0010 : 0x0040);
  }
  const u32 command = R16(unit + 124) | 0x4000;
  const u32 object = R32(unit + 24);
  lifted::LoopHead(c, 0x00185a68);
  SetMountFlag(unit, command, object);
}

// The withdrawal walk over body-table entries 0..28 (not 21) while any of 0x10, 0x40, 0x400 and
// 0x800 is set: for a body no more than 40 beyond the unit in x and z, its bearing against the
// heading clears one bit in one of two windows of the case the command word selects.
void WithdrawNearBodies(Context& c, u32 unit, u32 body, u32 v) {
  if ((R16(unit + 124) & 0x0c50u) == 0) return;
  const u32 offset = R32(0x0043f1ec);
  const u32 split_a = R32(0x0043f1f0), split_b = R32(0x0043f1f4), split_c = R32(0x0043f1f8);
  for (u32 i = 0; i < 29; ++i) {
    lifted::LoopHead(c, 0x00185ac0);
    if (i == 21) continue;
    const u32 other = R32(game::kObjectTableWord) + 384 * i;
    const u32 x = R32(body + 16);
    const u32 dx = FloatSub(R32(other + 16), x);
    W32(v + 0, dx);
    if (FloatBelow(kForty, dx)) continue;
    const u32 oz = R32(other + 24);
    const u32 dz = FloatSub(oz, R32(body + 24));
    W32(v + 8, dz);
    if (FloatBelow(kForty, dz)) continue;
    c.fpr[12] = dx;
    c.fpr[13] = dz;
    CallFrom(c, 0x00185b1c - 8, game::kAtan2);
    c.fpr[12] = FloatAdd(c.fpr[0], offset);
    CallFrom(c, 0x00185b24 - 8, game::kWrap);
    c.fpr[12] = FloatMove(c.fpr[0]);
    c.fpr[13] = R32(body + 36);
    CallFrom(c, 0x00185b30 - 8, game::kAngleDiff);
    const u32 bearing = FloatMove(c.fpr[0]);
    const u32 command = R16(unit + 124);
    u32 lower, split, upper, first, second;
    if ((command & 0x0410u) != 0) {
      lower = 0x0043f208, split = split_a, upper = 0x0043f20c, first = 0xfbff, second = 0xffef;
    } else if ((command & 0x0800u) != 0) {
      lower = 0x0043f210, split = split_b, upper = 0x0043f214, first = 0xffef, second = 0xf7ff;
    } else if ((command & 0x0040u) != 0) {
      lower = 0x0043f218, split = split_c, upper = 0x0043f21c, first = 0xffbf, second = 0xfbff;
    } else {
      continue;
    }
    if (FloatBelow(R32(lower), bearing) && FloatAtMost(bearing, split)) W16(unit + 124, command & first);
    if (FloatBelow(split, bearing) && FloatBelow(bearing, R32(upper))) {
      const u32 cleared = R16(unit + 124) & second;
      lifted::LoopHead(c, 0x00185e14);
      W16(unit + 124, cleared);
    }
  }
}
}  // namespace

// Per frame: the target among the unit records, the heading turned toward it and the look-ahead
// run; then the command word from the aim (or, with the flag byte 0x2b70a1 set, from the body's
// own heading), its bits withdrawn near other bodies, the two countdowns, the shared update, the
// command word handed over to +126 and the mount-point fire walk. A 320-byte frame: the
// difference vector at sp + 0, the look-ahead work area at sp + 32, the words 1.0 and four zeros
// at sp + 100, and f20-f27 kept at sp + 256 ... sp + 312 and given back from there.
void F_00185400(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 320);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 8; ++k) W32(sp + 256 + 8 * k, c.fpr[20 + k]);
  ChooseTarget(c, unit, body, sp);
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallArgs(c, 0x00185664 - 8, game::kTurnTo, {body + 36});
  const u32 target = R32(unit + 36);
  W16(unit + 124, 0);
  W32(unit + 368, target);
  CallArgs(c, 0x00185680 - 8, game::kLookAhead, {unit, sp + 32, target});
  W32(sp + 100, kOne);
  for (u32 off = 104; off <= 116; off += 4) W32(sp + off, 0);
  if (R8(game::kAltFlag) != 0) {
    HeadingBits(c, unit, body, sp + 104);
  } else if (R32(unit + 36) != 0) {
    CommandBits(c, unit, body, AimAndFire(c, unit, body));
  }
  WithdrawNearBodies(c, unit, body, sp);
  for (u32 off : {16u, 20u}) {
    const u32 t = R32(unit + off);
    Set(c, kV0, t - 1);
    if (t != 0) W32(unit + off, t - 1);
  }
  CallArgs(c, 0x00185e54 - 8, game::kCommandDrivenUpdate, {unit, body});
  const u32 command = R16(unit + 124);
  W16(unit + 124, 0);
  W16(unit + 126, command);
  CallArgs(c, 0x00185e6c - 8, game::kFireWalk, {unit, body});
  for (u32 k = 8; k-- > 0;) c.fpr[20 + k] = R32(sp + 256 + 8 * k);
}

// ============================================================================================
// The patrol kind 0x186168: init
// ============================================================================================

// Init: the state by the game mode (root motion in mode 26, else the patrol from a random one of
// waypoints 0..8), the first fire delay and the kind's sound at the body. The call sites are the
// guest's own (ra 0x1861c4, 0x1861cc, 0x186220 or 0x186238, 0x186240, 0x186298).
void F_00186168(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 16);
  W32(unit + 192, game::kBodyRoutine);
  W16(body + 2, R16(body + 2) | 0x0200);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  const u32 r1 = RandomDraw(c, 0x001861c4 - 8) & 0xffffu;
  const u32 r2 = RandomDraw(c, 0x001861cc - 8) & 0xffffu;
  const u32 base = R8(R32(body + 220) + 178);
  const i32 mode = RS32(game::kMissionNumber);
  W32(unit + 36, 0);
  const u32 k = (r2 * 5u) >> 16;
  W32(unit + 16, ((5 * k + base) * r1) >> 16);
  if (mode == 26) {
    CallArgs(c, 0x00186220 - 8, game::kSetState, {unit, game::kRootWalk});
  } else {
    CallArgs(c, 0x00186238 - 8, game::kSetState, {unit, game::kPatrol});
    const u32 i = DrawBelow(RandomDraw(c, 0x00186240 - 8), 9);
    const u32 x = R32(kPatrolWaypoints + 8 * i);
    W32(unit + 36, i + 1);
    W32(body + 16, x);
    W32(body + 24, R32(kPatrolWaypoints + 4 + 8 * i));
  }
  c.fpr[12] = kOne;
  CallArgs(c, 0x00186298 - 8, game::kSoundRecord, {R32(body + 220) + 112, body + 16, 1});
  W8(unit + 121, Lo(c, kV0) & 0xffu);
}

namespace {
// The waypoint coordinate w lies between the old o and the new n, bounds included, with the loop
// checks of the guest's two branch pairs.
bool Swept(Context& c, u32 o, u32 w, u32 n, u32 pass_head, u32 second_head) {
  if (FloatAtMost(o, w)) {
    if (FloatAtMost(w, n)) {
      lifted::LoopHead(c, pass_head);
      return true;
    }
    lifted::LoopHead(c, second_head);
  }
  return FloatAtMost(n, w) && FloatAtMost(w, o);
}
}  // namespace

// Patrol: turn toward waypoint +36 of the twelve at 0x3cc320, step with stage collision, advance
// the index (12 -> 0) when the step swept the waypoint, then the lead aim and fire.
void F_001862B8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  CallArgs(c, 0x001862f4 - 8, game::kCopyQuadword, {unit + 256, body + 16});
  u32 way = kPatrolWaypoints + 8 * static_cast<u32>(RS32(unit + 36));
  c.fpr[12] = FloatSub(R32(way + 0), R32(body + 16));
  c.fpr[13] = FloatSub(R32(way + 4), R32(body + 24));
  CallFrom(c, 0x00186320 - 8, game::kAtan2);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(R32(0x0043f244), c.fpr[0]);
  CallFrom(c, 0x00186330 - 8, game::kWrap);
  W32(unit + 48, c.fpr[0]);
  Set(c, kA0, body + 36);
  c.fpr[12] = c.fpr[0];
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallFrom(c, 0x00186348 - 8, game::kTurnTo);
  u32 speed = FloatNeg(R32(R32(body + 220) + 84));
  c.fpr[12] = R32(body + 36);
  CallFrom(c, 0x0018635c - 8, game::kSine);
  W32(v + 0, FloatMul(c.fpr[0], speed));
  speed = FloatNeg(R32(R32(body + 220) + 84));
  c.fpr[12] = R32(body + 36);
  CallFrom(c, 0x00186378 - 8, game::kCos);
  W32(v + 8, FloatMul(c.fpr[0], speed));
  c.fpr[12] = FloatMul(kHalf, R32(body + 216));
  CallArgs(c, 0x001863a0 - 8, game::kStageMove, {unit, body, v});
  const i32 i = RS32(unit + 36);
  way = kPatrolWaypoints + 8 * static_cast<u32>(i);
  if (Swept(c, R32(unit + 256), R32(way + 0), R32(body + 16), 0x001863f8, 0x001863d8) &&
      Swept(c, R32(unit + 264), R32(way + 4), R32(body + 24), 0x00186450, 0x00186430)) {
    const i32 j = i + 1;
    W32(unit + 36, static_cast<u32>(j));
    if (j == 12) W32(unit + 36, 0);
  }
  CallArgs(c, 0x0018646c - 8, game::kLeadAim, {unit, body});
}

// Root motion: the frame's motion displacement through the body matrix; frozen (+196 = 0, not
// moved) while the displaced position overlaps the target above the body's foot, else the motion
// step restored and the body moved; y = 4.0, then the lead aim and fire.
void F_00186490(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 64);
  const u32 v = frame.Sp();
  CallArgs(c, 0x001864b4 - 8, game::kRootChange, {body, v});
  Set(c, kA0, unit + 144);
  Set(c, kA1, body);
  c.fpr[12] = R32(v + 0);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, 0x001864c8 - 8, game::kMatrixStep);
  const u32 px = FloatSub(R32(body + 16), R32(unit + 144));
  const u32 pz = FloatSub(R32(body + 24), R32(unit + 152));
  const u32 target = R32(unit + 304);
  const u32 ex = FloatSub(px, R32(target + 16)), ez = FloatSub(pz, R32(target + 24));
  const u32 r = FloatAdd(R32(body + 212), R32(target + 212));
  W32(v + 0, px);
  W32(v + 8, pz);
  W32(v + 16, ex);
  W32(v + 24, ez);
  W32(v + 20, r);
  const u32 foot = FloatSub(R32(body + 20), R32(body + 216));
  const bool blocked =
      FloatBelow(FloatAdd(FloatMul(ex, ex), FloatMul(ez, ez)), FloatMul(r, r)) && FloatBelow(foot, R32(target + 20));
  if (blocked) {
    const u32 x = R32(v + 0), z = R32(v + 8);
    for (u32 j = 0; j < 4; ++j) {
      lifted::LoopHead(c, 0x00186570);
      if (j == R8(unit + 6)) continue;
      const u32 record = game::kUnitRecords + 384 * j;
      if (RS8(record + 90) >= 0) {
        const u32 other = R32(record);
        const u32 dx = FloatSub(x, R32(other + 16)), dz = FloatSub(z, R32(other + 24));
        const u32 sum = FloatAdd(R32(body + 212), R32(other + 212));
        W32(v + 16, dx);
        W32(v + 24, dz);
        W32(v + 20, sum);
        if (FloatBelow(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)), FloatMul(sum, sum)) &&
            FloatBelow(FloatSub(R32(body + 20), R32(body + 216)), R32(other + 20))) {
          break;
        }
      }
      lifted::LoopHead(c, 0x001865f4);
    }
    W32(unit + 196, 0);
  } else {
    W32(unit + 196, game::kMotion);
    Set(c, kA0, unit);
    Set(c, kA2, 0);
    CallFrom(c, 0x00186624 - 8, game::kRootMove);
  }
  W32(body + 20, kFour);
  CallArgs(c, 0x0018663c - 8, game::kLeadAim, {unit, body});
}

// Lead aim: within 200 of the target, the aim point +272 is extrapolated by d / K, pitch +52
// and yaw +48 toward it are measured, and only with both inside their tolerances the fire
// countdown runs (chance roll, weapon 0, reload); then +272 takes the target's centre.
void F_00186650(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 v = frame.Sp();
  CallArgs(c, 0x00186674 - 8, game::kTargetDistance, {unit});
  const u32 d = c.fpr[0];
  W32(unit + 56, d);
  if (FloatAbove(d, k200)) return;
  c.fpr[12] = FloatDiv(d, R32(0x0043f248));
  CallArgs(c, 0x001866b0 - 8, game::kLead, {unit});
  CallArgs(c, 0x001866c0 - 8, game::kVectorSub, {v, unit + 272, body + 16});
  const u32 vx = R32(v + 0), vy = R32(v + 4), vz = R32(v + 8);
  const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatMul(vx, vx), FloatMul(vy, vy)), FloatMul(vz, vz)));
  c.fpr[12] = FloatDiv(vy, len);
  CallFrom(c, 0x0018671c - 8, game::kArcSin);
  W32(unit + 52, c.fpr[0]);
  c.fpr[12] = vx;
  c.fpr[13] = vz;
  CallFrom(c, 0x0018672c - 8, game::kAtan2);
  const u32 yaw = c.fpr[0];
  W32(unit + 48, yaw);
  c.fpr[12] = FloatAdd(R32(0x0043f24c), yaw);
  CallFrom(c, 0x0018673c - 8, game::kWrap);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = R32(unit + 52);
  c.fpr[13] = R32(body + 32);
  CallFrom(c, 0x0018674c - 8, game::kAngleDist);
  if (FloatBelow(R32(0x0043f250), c.fpr[0])) return;
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(body + 36);
  CallFrom(c, 0x0018676c - 8, game::kAngleDist);
  if (FloatBelow(R32(0x0043f254), c.fpr[0])) return;
  const i32 t = RS32(unit + 16);
  if (t >= 1) {
    W32(unit + 16, static_cast<u32>(t - 1));
  } else {
    CallArgs(c, 0x001867a4 - 8, game::kChance, {unit, body, 0});
    if (Lo(c, kV0) != 0) {
      CallArgs(c, 0x001867bc - 8, game::kUnitFire, {unit, body, 0, R32(unit + 304)});
      const u32 k = DrawFive(c, 0x001867c4 - 8);
      W32(unit + 16, 5 * k + R8(R32(body + 220) + 178));
    }
  }
  CallArgs(c, 0x001867f8 - 8, game::kCentre, {unit + 272, R32(unit + 304)});
}

// ============================================================================================
// The circling kind 0x186880 and the forward step 0x186818
// ============================================================================================

// Moves body a1 forward along (-sin h, -cos h) by its kind's speed, without collision.
void F_00186818(lifted::Context& c) {
  const u32 body = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites s(0x00186818 + 8);
  const u32 sine = CallFloats(c, s.Next(), game::kSine, {R32(body + 36)});
  W32(body + 16, FloatSub(R32(body + 16), FloatMul(sine, R32(R32(body + 220) + 84))));
  const u32 cosine = CallFloats(c, s.Next(), game::kCos, {R32(body + 36)});
  W32(body + 24, FloatSub(R32(body + 24), FloatMul(cosine, R32(R32(body + 220) + 84))));
}

// Init of the circling kind: +192 = the unit routine, bit 54 set, the steering installed, +32 = 0.
void F_00186880(lifted::Context& c) {
  const u32 unit = Lo(c, kA0);
  Frame frame(c, 16);
  const u64 flags = R64(unit + 112);
  W32(unit + 192, game::kBodyRoutine);
  W64(unit + 112, flags | kBit54);
  CallArgs(c, 0x00186880 + 8, game::kSetState, {unit, game::kCircleSteer});
  W32(unit + 32, 0);
}

// Per frame: distance to the target, the waypoint on the circle of 500 about the origin (planned
// every 481st run, corrected in between), the turn toward it and the step with stage collision.
void F_001868D8(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 32);
  const u32 v = frame.Sp();
  CallSites s(game::kCircleSteer + 8);
  W64(unit + 112, R64(unit + 112) & ~kBit54);
  CallArgs(c, s.At(0), game::kTargetDistance, {unit});
  const u32 distance = c.fpr[0];
  const i32 n = RS32(unit + 32);
  W32(unit + 56, distance);
  if (n != 0) {
    const u32 x = R32(body + 16), z = R32(body + 24), k = R32(0x0043f258);
    const u32 sum = FloatAdd(FloatMul(x, x), FloatMul(z, z));
    W32(unit + 32, static_cast<u32>(n - 1));
    if (FloatBelow(sum, k)) {
      const u32 bearing = CallFloats(c, s.At(1), game::kAtan2, {FloatNeg(x), FloatNeg(z)});
      u32 a = CallFloats(c, s.At(2), game::kWrap, {FloatAdd(bearing, R32(0x0043f25c))});
      const u32 d = CallFloats(c, s.At(3), game::kAngleDist, {a, R32(body + 36)});
      if (FloatBelow(d, R32(0x0043f260))) {
        const u32 e = CallFloats(c, s.At(4), game::kWrap, {FloatSub(R32(body + 36), a)});
        const u32 o = FloatValue(e) < 0.0f ? R32(0x0043f268) : R32(0x0043f264);
        a = FloatAdd(a, o);
        StorePoint(c, s.At(5), unit, a, kMinus500);
      }
    }
  } else {
    const u32 target = R32(unit + 304), c6 = R32(0x0043f26c);
    const u32 toward = CallFloats(c, s.At(7), game::kAtan2, {R32(target + 16), R32(target + 24)});
    u32 a = CallFloats(c, s.At(8), game::kWrap, {FloatAdd(toward, c6)});
    StorePoint(c, s.At(9), unit, a, k500);
    const u32 x = R32(body + 16), z = R32(body + 24);
    const u32 home = CallFloats(c, s.At(11), game::kAtan2, {FloatNeg(x), FloatNeg(z)});
    const u32 b = CallFloats(c, s.At(12), game::kWrap, {FloatAdd(home, c6)});
    const u32 way = CallFloats(c, s.At(13), game::kAtan2, {FloatSub(R32(unit + 60), x), FloatSub(R32(unit + 64), z)});
    const u32 w = CallFloats(c, s.At(14), game::kWrap, {FloatAdd(way, c6)});
    const u32 d = CallFloats(c, s.At(15), game::kAngleDist, {w, b});
    if (FloatBelow(d, R32(0x0043f270))) {
      const u32 e = CallFloats(c, s.At(16), game::kAngleDiff, {w, b});
      const u32 o = FloatValue(e) < 0.0f ? R32(0x0043f278) : R32(0x0043f274);
      a = FloatAdd(a, o);
      StorePoint(c, s.At(17), unit, a, kMinus500);
    }
    W32(unit + 32, 480);
  }
  const u32 x = R32(body + 16), z = R32(body + 24);
  const u32 g = CallFloats(c, s.At(19), game::kAtan2, {FloatSub(R32(unit + 60), x), FloatSub(R32(unit + 64), z)});
  W32(unit + 48, g);
  const u32 heading = CallFloats(c, s.At(20), game::kWrap, {FloatAdd(g, R32(0x0043f27c))});
  W32(unit + 48, heading);
  Set(c, kA0, body + 36);
  CallFloats(c, s.At(21), game::kTurnTo, {heading, R32(R32(body + 220) + 76)});
  const u32 sine = CallFloats(c, s.At(22), game::kSine, {R32(body + 36)});
  W32(v + 0, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), sine));
  const u32 cosine = CallFloats(c, s.At(23), game::kCos, {R32(body + 36)});
  W32(v + 8, FloatMul(FloatNeg(R32(R32(body + 220) + 84)), cosine));
  CallArgs(c, s.At(24), game::kStageMove, {unit, body, v});
}

// ============================================================================================
// Steering and weapon actions of the kind 0x182c10 (called from its per-frame routine only)
// ============================================================================================

namespace {
constexpr u32 kEight = 0x41000000, k45 = 0x42340000;
// The five weapon actions: reload timer, base reload byte of the parameter block, span K.
struct WeaponAction {
  u32 timer;
  u32 base;
  u32 span;
};
constexpr WeaponAction kWeaponActions[5] = {
    // clang-format off
    {.timer = 16, .base = 178, .span = 5}, {.timer = 20, .base = 194, .span = 7},
    {.timer = 24, .base = 210, .span = 6}, {.timer = 36, .base = 226, .span = 6},
    {.timer = 40, .base = 242, .span = 6}};
    // clang-format on
// One shot of action i, its calls returning to roll_ra, fire_ra and rand_ra: the chance roll
// (nothing more on a failure), the fire routine, the shot flag where set_flag, the follow-up
// counter for action 3 and the new reload time.
void WeaponShot(Context& c, u32 unit, u32 body, u32 i, u32 roll_ra, u32 fire_ra, u32 rand_ra, bool set_flag) {
  const WeaponAction& w = kWeaponActions[i];
  CallArgs(c, roll_ra - 8, game::kChance, {unit, body, i});
  if (Lo(c, kV0) == 0) return;
  CallArgs(c, fire_ra - 8, game::kUnitFire, {unit, body, i, R32(unit + 304)});
  if (set_flag) W8(unit + 8, 1);
  if (i == 3) W32(unit + 28, 56);
  const u32 part = DrawBelow(RandomDraw(c, rand_ra - 8), w.span);
  W32(unit + w.timer, part * 5 + R8(R32(body + 220) + w.base));
}
bool TimerZero(u32 unit, u32 i) { return R32(unit + kWeaponActions[i].timer) == 0; }
}  // namespace

// Steering toward (R+60, R+64): travel heading, one of motions 4, 5 and 2 by the turn, speed up,
// the collision move with a 96-byte frame whose first 16 bytes hold the step, then at most one
// shot of actions 3, 4, 0, 1 unless the shot flag is set.
void F_00183B10(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 96);
  const u32 v = frame.Sp();
  const u32 dx = FloatSub(R32(unit + 60), R32(body + 16)), dz = FloatSub(R32(unit + 64), R32(body + 24));
  W32(v + 0, dx);
  W32(v + 8, dz);
  c.fpr[12] = dx;
  c.fpr[13] = dz;
  CallFrom(c, 0x00183b60 - 8, game::kAtan2);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(game::kGpValue - 25420));
  CallFrom(c, 0x00183b70 - 8, game::kWrap);
  const u32 h = c.fpr[0];
  W32(unit + 48, h);
  c.fpr[12] = h;
  c.fpr[13] = R32(body + 36);
  CallFrom(c, 0x00183b80 - 8, game::kAngleDiff);
  const u32 d = c.fpr[0];
  u32 m = 2, start = game::kGpValue - 25400, motion_ra = 0x00183c28;
  if (EeValue(R32(game::kGpValue - 25416)) > EeValue(d)) {
    m = 4, start = game::kGpValue - 25412, motion_ra = 0x00183bb8;
  } else if (EeValue(d) > EeValue(R32(game::kGpValue - 25408))) {
    m = 5, start = game::kGpValue - 25404, motion_ra = 0x00183bf8;
  }
  if (R8(R32(body + 160) + 185) != m) {
    CallArgs(c, motion_ra - 8, game::kMotionStart, {body, m, 300, 1});
    W32(unit + 68, R32(start));
  } else {
    if (m != 2) lifted::LoopHead(c, 0x00183c34);
    const u32 s = R32(unit + 68);
    if (EeValue(R32(R32(body + 220) + 84)) > EeValue(FloatMul(R32(game::kGpValue - 25396), s)))
      W32(unit + 68, FloatAdd(R32(game::kGpValue - 25392), s));
  }
  const u32 a = FloatMul(R32(game::kGpValue - 25388), FloatNeg(R32(unit + 68)));
  c.fpr[12] = R32(unit + 48);
  CallFrom(c, 0x00183c7c - 8, game::kSine);
  W32(v + 0, FloatMul(c.fpr[0], a));
  const u32 b = FloatMul(FloatNeg(R32(unit + 68)), R32(game::kGpValue - 25388));
  c.fpr[12] = R32(unit + 48);
  CallFrom(c, 0x00183c98 - 8, game::kCos);
  W32(v + 8, FloatMul(c.fpr[0], b));
  c.fpr[12] = FloatMul(R32(body + 216), kHalf);
  CallArgs(c, 0x00183cc0 - 8, game::kStageMove, {unit, body, v});
  if (R8(unit + 8) != 0) return;
  if (TimerZero(unit, 3)) {
    WeaponShot(c, unit, body, 3, 0x00183ce8, 0x00183d00, 0x00183d0c, false);
  } else if (TimerZero(unit, 4)) {
    WeaponShot(c, unit, body, 4, 0x00183d50, 0x00183d68, 0x00183d70, false);
  } else if (TimerZero(unit, 0)) {
    WeaponShot(c, unit, body, 0, 0x00183db4, 0x00183dcc, 0x00183dd4, false);
  } else if (TimerZero(unit, 1)) {
    WeaponShot(c, unit, body, 1, 0x00183e18, 0x00183e30, 0x00183e38, false);
  }
}

// At most one shot, chosen from the vertical distance to the target (near below 8.0), the body's
// height above 45.0 and the reload timers; a 48-byte frame with nothing stored in it.
void F_00183E80(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 48);
  const auto shot = [&](u32 i) {
    switch (i) {
      case 2: WeaponShot(c, unit, body, 2, 0x00183f2c, 0x00183f44, 0x00183f50, true); break;
      case 1: WeaponShot(c, unit, body, 1, 0x00183f94, 0x00183fac, 0x00183fb8, true); break;
      case 0: WeaponShot(c, unit, body, 0, 0x0018400c, 0x00184024, 0x00184030, true); break;
      case 4: WeaponShot(c, unit, body, 4, 0x00184074, 0x0018408c, 0x00184098, true); break;
      default: WeaponShot(c, unit, body, 3, 0x001840dc, 0x001840f4, 0x00184108, true); break;
    }
  };
  const u32 dy = FloatSub(R32(body + 20), R32(R32(unit + 304) + 20));
  const bool above = EeValue(dy) > 0.0f;
  const bool near = above ? EeValue(dy) < EeValue(kEight) : EeValue(FloatNeg(dy)) < EeValue(kEight);
  if (near) {
    const u32 y = R32(body + 20);
    if (above) lifted::LoopHead(c, 0x00183ef8);
    bool rest = false;
    if (EeValue(y) > EeValue(k45)) {
      if (TimerZero(unit, 2)) {
        shot(2);
      } else {
        const bool one = TimerZero(unit, 1);
        lifted::LoopHead(c, 0x00183f7c);
        if (one) {
          shot(1);
        } else {
          rest = true;
        }
      }
    } else if (TimerZero(unit, 1)) {
      shot(1);
    } else {
      rest = true;
    }
    if (!rest) return;
    if (TimerZero(unit, 0)) {
      lifted::LoopHead(c, 0x00184000);
      shot(0);
    } else {
      const bool three = TimerZero(unit, 3);
      lifted::LoopHead(c, 0x001840c4);
      if (three) shot(3);
    }
    return;
  }
  const bool zero = TimerZero(unit, 0);
  if (above) lifted::LoopHead(c, 0x00183ff4);
  if (zero) {
    shot(0);
  } else if (TimerZero(unit, 4)) {
    shot(4);
  } else if (TimerZero(unit, 3)) {
    shot(3);
  }
}

// ============================================================================================
// The behaviour kind 0x184150: behaviour body
// ============================================================================================

namespace {
constexpr u32 kThree = 0x40400000, kTen = 0x41200000, k80 = 0x42a00000, k150 = 0x43160000;
constexpr u32 k1120 = 0x448c0000;
constexpr u32 kMachineY = 0x002bb944;
}  // namespace

// One frame of the behaviour: command word cleared, target data, the five countdowns, bearing
// and two turns toward it, then the attack command, the straight-ahead manoeuvre, a new side or
// the selected manoeuvre (each of the last three followed by the fire decision). 128-byte frame:
// the look-ahead work area at sp + 0 (words +68 to +84 set here), the vector at sp + 96.
void F_00184380(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), body = Lo(c, kA1);
  Frame frame(c, 128);
  const u32 w = frame.Sp(), v = frame.Sp() + 96;
  constexpr u32 e = 0x00184380;
  W16(unit + 124, 0);
  const u32 target = R32(unit + 304);
  W32(unit + 368, target);
  CallArgs(c, e + 8, game::kLookAhead, {unit, w, target});
  W32(w + 68, R32(0x0043f148));
  W32(w + 72, R32(0x0043f14c));
  W32(w + 76, 0);
  W32(w + 80, 0);
  W32(w + 84, 0);
  for (u32 off : {16u, 20u, 24u, 36u, 40u}) {
    const u32 n = R32(unit + off);
    if (n != 0) W32(unit + off, n - 1);
  }
  W8(unit + 14, 0);
  CallArgs(c, e + 16, game::kTargetDistance, {unit});
  W32(unit + 56, c.fpr[0]);
  CallArgs(c, e + 24, game::kVectorSub, {v, R32(unit + 304) + 16, body + 16});
  c.fpr[12] = R32(v + 0);
  c.fpr[13] = R32(v + 8);
  CallFrom(c, e + 32, game::kAtan2);
  W32(unit + 48, c.fpr[0]);
  c.fpr[12] = FloatAdd(c.fpr[0], R32(0x0043f150));
  CallFrom(c, e + 40, game::kWrap);
  const u32 h = c.fpr[0];
  W32(unit + 48, h);
  u32 step = R32(R32(body + 220) + 76);
  if (RS8(unit + 11) > 89) step = FloatMul(step, kThree);
  c.fpr[12] = h;
  c.fpr[13] = step;
  CallArgs(c, e + 48, game::kTurnTo, {body + 36});
  c.fpr[12] = R32(unit + 48);
  c.fpr[13] = R32(R32(body + 220) + 76);
  CallArgs(c, e + 56, game::kTurnTo, {body + 36});
  if (R32(unit + 16) == 0) {
    const u32 y = FloatSub(R32(body + 20), R32(kMachineY));
    const bool above = EeValue(y) > 0.0f;
    const bool level = above ? EeValue(y) < EeValue(kTen) : EeValue(FloatNeg(y)) < EeValue(kTen);
    if (level) {
      if (above) lifted::LoopHead(c, 0x00184514);
      c.fpr[12] = R32(unit + 48);
      c.fpr[13] = R32(body + 36);
      CallFrom(c, e + 64, game::kAngleDist);
      if (!(EeValue(R32(0x0043f154)) <= EeValue(c.fpr[0]))) {
        if (EeValue(R32(unit + 56)) <= EeValue(k80)) {
          W16(unit + 124, R16(unit + 124) | 0x2000);
          W32(unit + 16, R8(R32(body + 220) + 178));
          return;
        }
        if (RS8(unit + 11) == 0 && (R16(unit + 126) & 0x4000) != 0) W16(unit + 124, R16(unit + 124) | 0x0004);
      }
    }
    lifted::LoopHead(c, 0x00184590);
  }
  if (RS8(unit + 11) == 50) {
    if (EeValue(R32(unit + 56)) < EeValue(k150)) {
      CallArgs(c, e + 72, game::kStraight, {unit, body});
      CallArgs(c, e + 80, game::kDecide, {unit, body});
      return;
    }
    lifted::LoopHead(c, 0x001845cc);
  }
  const i32 m = RS32(unit + 32);
  if (m == 0) {
    W32(unit + 32, 120);
    const u32 t = R32(unit + 304);
    const u32 x = FloatNeg(R32(t + 16)), z = FloatSub(k1120, R32(t + 24));
    W32(v + 0, x);
    W32(v + 8, z);
    c.fpr[12] = x;
    c.fpr[13] = z;
    CallFrom(c, e + 88, game::kAtan2);
    c.fpr[12] = FloatAdd(c.fpr[0], R32(0x0043f158));
    CallFrom(c, e + 96, game::kWrap);
    c.fpr[12] = c.fpr[0];
    c.fpr[13] = R32(game::kPlayerHeading);
    CallFrom(c, e + 104, game::kAngleDiff);
    W8(unit + 13, EeValue(c.fpr[0]) < 0.0f ? 0xffu : 1u);
    CallArgs(c, e + 112, game::kSideStep, {unit, body});
    CallArgs(c, e + 120, game::kDecide, {unit, body});
    return;
  }
  const i32 sel = RS8(unit + 12);
  W32(unit + 32, static_cast<u32>(m - 1));
  if (sel != 0) {
    CallArgs(c, e + 128, game::kSideStep, {unit, body});
  } else {
    CallArgs(c, e + 136, game::kPointSteer, {unit, body});
  }
  CallArgs(c, e + 144, game::kDecide, {unit, body});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00183B10, F_00183B10, nullptr, 880},
    {0x00183E80, F_00183E80, nullptr, 708},
    {0x00184148, F_00184148, nullptr, 8},
    {0x00184150, F_00184150, nullptr, 464},
    {0x00184320, F_00184320, nullptr, 96},
    {0x00184380, F_00184380, nullptr, 816},
    {0x001846B0, F_001846B0, nullptr, 352},
    {0x00184810, F_00184810, nullptr, 80},
    {0x00184860, F_00184860, nullptr, 72},
    {0x001848A8, F_001848A8, nullptr, 704},
    {0x00184B68, F_00184B68, nullptr, 304},
    {0x00184C98, F_00184C98, nullptr, 380},
    {0x00184E18, F_00184E18, nullptr, 112},
    {0x00184E88, F_00184E88, nullptr, 928},
    {0x00185228, F_00185228, nullptr, 464},
    {0x001853F8, F_001853F8, nullptr, 8},
    {0x00185400, F_00185400, nullptr, 2736},
    {0x00185EB0, F_00185EB0, nullptr, 160},
    {0x00185F50, F_00185F50, nullptr, 40},
    {0x00185F78, F_00185F78, nullptr, 272},
    {0x00186088, F_00186088, nullptr, 224},
    {0x00186168, F_00186168, nullptr, 336},
    {0x001862B8, F_001862B8, nullptr, 472},
    {0x00186490, F_00186490, nullptr, 448},
    {0x00186650, F_00186650, nullptr, 456},
    {0x00186818, F_00186818, nullptr, 104},
    {0x00186880, F_00186880, nullptr, 84},
    {0x001868D8, F_001868D8, nullptr, 740},
};
// clang-format on
