// Unit record routines of the game (guest 0x15b3d8-0x15cf8f), translated: the base matrix of a
// body from its placement (or, for a camera-facing body, from its roll and the view matrix), the
// model-matrices handlers of a unit's body on its own, on a carrier and on a mount point, the
// motion-step handler, the state setter of a unit record, and the easing of an angle toward a
// target with its range bounds, the limits of an aiming direction to pitch and yaw windows, the
// easing of three angles toward a matrix's, the moves and thrusts in a body's own frame, and the
// matrix transpose, the turn of a matrix about its own X axis and the object matrix builder; and
// the bulk removal of one kind of 3D object and the reset of the effect table; and the pad-driven
// value steppers and parameter list editors of the second controller; and the per-frame texture
// effects that scroll images in GS memory or lay two drifting half-transparent layers.
//
// How these functions are written:
//  - A guest call sets ra = the call site + 8 (the game's return addresses; the effect table
//    reset, whose sites are not known, calls from entry + 8 in its loop and from entry + 16 and
//    + 24 after it; the list editors, whose sites are not known either, call their cursor stepper
//    from entry + 8 and their value stepper from entry + 16) and goes through zo2zori::Dispatch
//    (the texture effects, whose sites are not known either, call from entry + 8 on, 8 bytes
//    apart in the order the calls are written; one whose only call is its rotation jumps there as
//    its last act, ra unchanged); the
//    closing jump of the base-matrix builder into the SDK's translate routine is a tail call after
//    its frame is closed.
//  - A routine that calls keeps ra in a guest frame of its own, lowered by as much as the locals
//    the game's code places at sp+0 upward need (the mount-point handler's local Matrix4 at sp+0,
//    the aiming limit's pitch, yaw and matrix at sp+0, sp+4 and sp+16, the moves' vectors at sp+0,
//    sp+16 and sp+32, the three target angles at sp+0, the layers' sprite record in 128 bytes).
//  - The wrap constants and the base and view matrices are read from guest data at every call.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest data and scratch.
constexpr u32 kWork = 0x70000000;        // the scratchpad work matrix
constexpr u32 kWrapOffset = 0x0043dec0, kWrapPeriod = 0x0043dec4;
constexpr u32 kRollOffset = 0x0043deb8, kRollPeriod = 0x0043debc;

// The diagonal of the matrix m times the scale vector: [0][0], [1][1], [2][2].
void ScaleDiagonal(u32 scale, u32 m = kWork) {
  for (u32 i = 0; i < 3; ++i) {
    const u32 at = m + 20 * i;
    W32(at, generated::FloatMul(R32(at), R32(scale + 4 * i)));
  }
}

// A rotation of the work matrix in place by f12 = angle.
void Rotate(Context& c, u32 site, u32 routine, u32 angle) {
  c.fpr[12] = angle;
  CallArgs(c, site, routine, {kWork, kWork});
}

// Part 0's matrix a copy of the base at body+64, then the hierarchy walk from part 1 when the model
// has two parts or more; v0 = 1 without the walk.
void PartMatrices(Context& c, u32 body, u32 copy_site, u32 walk_site, bool walk) {
  CallArgs(c, copy_site, game::kMatrixCopy, {R32(body + 160) + 64, body + 64});
  if (walk) {
    CallArgs(c, walk_site, game::kWalk, {R32(body + 160) + 256, body + 64});
  } else {
    Set(c, kV0, 1);
  }
}

// The record of the carrier of unit record u (s8 +8): 0x440730's table entry by its body's +280.
u32 CarrierRecord(u32 u) {
  const i32 k = static_cast<i8>(R8(u + 8));
  const u32 body = R32(game::kUnitRecords + static_cast<u32>(384 * k));
  // game::kObjectTableWord: word: table of 384-byte records by a body's u16 +280
  return R32(game::kObjectTableWord) + 384 * R16(body + 280);
}

}  // namespace

// ============================================================================================
// Per-frame texture effects
// ============================================================================================

namespace {

constexpr u32 kIndexed8 = 0x13;

// One rotation of a GS image of format PSMT8: base block, width, height, amount.
struct Rotation {
  u32 routine, base, width, height, amount;
};

void PutRotation(Context& c, const Rotation& r) { PutArgs(c, {r.base, r.width, r.height, kIndexed8, r.amount}); }

// A routine whose only call is its rotation: it jumps there with ra unchanged.
void RotateAsLastAct(Context& c, const Rotation& r) {
  PutRotation(c, r);
  lifted::TailCall(c, r.routine);
}

// A routine with a 16-byte frame that keeps ra at sp+0, and its call sites from entry + 8 on.
class EffectFrame {
 public:
  EffectFrame(Context& c, u32 entry) : sites(entry + 8), c_(c), frame_(c, 16) { W64(frame_.Sp(), c.gpr[lifted::kRa]); }
  void Rotate(u32 site, const Rotation& r) {
    PutRotation(c_, r);
    CallFrom(c_, site, r.routine);
  }
  void WaitForPaths(u32 site) { CallArgs(c_, site, game::kSync, {0}); }

  CallSites sites;

 private:
  Context& c_;
  Frame frame_;
};

u32 FrameCount() { return R32(game::kFrameCounter); }
// Seven steps in every 32 frames: K mod 32 = 0, 2, ..., 12.
bool InWindow(u32 k) { return (k & 1u) == 0 && (k & 0x1eu) < 14; }

// The alpha of a layer from the fade state byte and the signed 16-bit fade value.
u32 LayerAlpha() {
  const i32 s = static_cast<i8>(R8(game::kFadeState));
  const i32 v = static_cast<i16>(R16(game::kFadeValue));
  i32 alpha = 64;
  if (s == 1 || s == 6) alpha = 64 - v / 4;
  if (s == 4) alpha = 64 - (v - 500) / 4;
  if (alpha <= 0) alpha = 0;
  if (alpha >= 64) alpha = 64;
  return static_cast<u32>(alpha);
}

// The corners of a layer's sprite offset by the frame counter times the drift steps.
void PutLayerCorners(u32 sp, u32 step_x, u32 step_y) {
  const u32 k = FrameCount();
  const u32 dx = (step_x * k) % 640, dy = (step_y * k) % 224;
  W32(sp + 0, 0x6c00 - 16 * dx);
  W32(sp + 4, 0x6b00 + 16 * dy);
  W32(sp + 16, 0xbc00 - 16 * dx);
  W32(sp + 20, 0x8700 + 16 * dy);
}

// Two scrolling half-transparent full-screen layers from one texture: the sprite record at sp+0
// (vertices +0, texture coordinates +32, colour +48), drawn once with the texture repeating twice
// and drifting by (x1, y1) pixels a frame, then four times drifting by (x2, y2); then a wait for
// the GS paths.
void DrawLayers(Context& c, u32 entry, u64 tex0, u32 x1, u32 y1, u32 x2, u32 y2) {
  constexpr u32 kTwo = 0x40000000, kFour = 0x40800000;
  constexpr u32 kSpriteTag = 0x302b4000;
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  CallSites sites(entry + 8);
  CallArgs(c, sites.Next(), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  const auto draw = [&](u32 site) {
    PutArgs(c, {sp + 48, sp + 0, 0, sp + 32, kSpriteTag});
    c.gpr[kA2] = tex0;
    CallFrom(c, site, game::kSprite10C950);
  };
  PutLayerCorners(sp, x1, y1);
  W32(sp + 8, 0xfffff0);
  W32(sp + 12, 16);
  W32(sp + 24, 0xfffff0);
  W32(sp + 28, 16);
  W32(sp + 32, 0);
  W32(sp + 36, 0);
  W32(sp + 40, kTwo);
  W32(sp + 44, kTwo);
  for (u32 i = 0; i < 3; ++i) W32(sp + 48 + 4 * i, 128);
  W32(sp + 60, LayerAlpha());
  draw(sites.Next());
  for (u32 i = 0; i < 3; ++i) W32(sp + 48 + 4 * i, 128);
  W32(sp + 40, kFour);
  W32(sp + 44, kFour);
  PutLayerCorners(sp, x2, y2);
  W32(sp + 60, LayerAlpha());
  draw(sites.Next());
  CallArgs(c, sites.Next(), game::kSync, {0});
}

}  // namespace

void F_0015B3D8(lifted::Context& c) {
  EffectFrame f(c, 0x0015b3d8);
  f.WaitForPaths(f.sites.At(0));
  if (InWindow(FrameCount())) f.Rotate(f.sites.At(1), {game::kRotateLeft, 0x34c0, 256, 64, 16});
}

void F_0015B430(lifted::Context& c) {
  EffectFrame f(c, 0x0015b430);
  f.WaitForPaths(f.sites.At(0));
  f.Rotate(f.sites.At(1), {game::kRotateUp, 0x3240, 256, 256, 1});
}

void F_0015B468(lifted::Context& c) {
  EffectFrame f(c, 0x0015b468);
  f.WaitForPaths(f.sites.At(0));
  f.Rotate(f.sites.At(1), {game::kRotateUp, 0x3240, 256, 256, 1});
}

void F_0015B4A0(lifted::Context& c) {
  EffectFrame f(c, 0x0015b4a0);
  f.Rotate(f.sites.At(0), {game::kRotateUp, 0x3640, 128, 128, 1});
  f.Rotate(f.sites.At(1), {game::kRotateUp, 0x3540, 256, 256, 1});
  f.Rotate(f.sites.At(2), {game::kRotateUp, 0x3440, 256, 256, 1});
}

void F_0015B4F8(lifted::Context& c) { DrawLayers(c, 0x0015b4f8, 0x8007bf0621313640ull, 64, 2, 32, 1); }

void F_0015B830(lifted::Context& c) { DrawLayers(c, 0x0015b830, 0x8007c10621313380ull, 12, 6, 6, 3); }

void F_0015BB80(lifted::Context& c) { RotateAsLastAct(c, {game::kRotateUp, 0x32c0, 128, 128, 1}); }

void F_0015BB98(lifted::Context& c) {
  EffectFrame f(c, 0x0015bb98);
  f.Rotate(f.sites.At(0), {game::kRotateDown, 0x3360, 64, 64, 1});
  f.Rotate(f.sites.At(1), {game::kRotateUp, 0x32e0, 128, 128, 1});
  f.Rotate(f.sites.At(2), {game::kRotateLeft, 0x3380, 256, 64, 8});
}

void F_0015BBF0(lifted::Context& c) { RotateAsLastAct(c, {game::kRotateLeft, 0x3540, 256, 128, 8}); }

void F_0015BC08(lifted::Context& c) {
  if (InWindow(FrameCount())) RotateAsLastAct(c, {game::kRotateLeft, 0x3700, 256, 64, 32});
}

void F_0015BC40(lifted::Context& c) {
  EffectFrame f(c, 0x0015bc40);
  if (FrameCount() % 3 == 0) f.Rotate(f.sites.At(0), {game::kRotateDown, 0x2e60, 64, 64, 1});
  f.Rotate(f.sites.At(1), {game::kRotateDown, 0x3240, 256, 256, 1});
  f.Rotate(f.sites.At(2), {game::kRotateDown, 0x3340, 256, 256, 1});
  if ((FrameCount() & 1u) == 0) f.Rotate(f.sites.At(3), {game::kRotateDown, 0x3640, 128, 128, 1});
}

void F_0015BCE8(lifted::Context& c) { RotateAsLastAct(c, {game::kRotateDown, 0x3640, 128, 128, 1}); }

void F_0015BD00(lifted::Context& c) { RotateAsLastAct(c, {game::kRotateLeft, 0x3660, 256, 64, 1}); }

void F_0015BDC0(lifted::Context&) {}

// ============================================================================================
// Object-kind removal and effect table reset
// ============================================================================================

// Every in-use 3D object whose u16 id equals a0 (the whole register) freed: its state word, then
// its in-use byte, set to 0.
void F_0015BD18(lifted::Context& c) {
  const u64 id = c.gpr[kA0];
  for (u32 r = 0x00333580; r < 0x00353580; r += 256) {
    if (R8(r) == 0) continue;
    if (static_cast<u64>(R16(r + 2)) == id) {
      W32(r + 4, 0);
      W8(r, 0);
    }
  }
}

// The word 0x44064c, the 512 effect records and the two 32-byte blocks at 0x324d00 cleared through
// the word-clear routine.
void F_0015BD58(lifted::Context& c) {
  Frame frame(c, 32);
  W32(0x0044064c, 0);
  CallSites sites(0x0015bd60);
  const u32 loop_site = sites.Next();
  for (u32 r = 0x002d4d00; r < 0x002f4d00; r += 256) CallArgs(c, loop_site, game::kZeroWords, {r, 64});
  CallArgs(c, sites.Next(), game::kZeroWords, {0x00324d00, 8});
  CallArgs(c, sites.Next(), game::kZeroWords, {0x00324d20, 8});
}

// ============================================================================================
// Pad-driven value steppers and parameter list editors
// ============================================================================================

namespace {

i32 Sign(i64 d) { return d > 0 ? 1 : d < 0 ? -1 : 0; }

// The value x stepped by the pad bits in a0 against the masks a1 (up) and a2 (down), then held in
// [low, high] by wrapping or clamping; compared as given (signed, unsigned).
template <typename T>
T StepInRange(const Context& c, T x, T step, T low, T high, bool wrap) {
  const u32 m = Lo(c, kA0) & 0xffffu;
  if ((Lo(c, kA1) & m) != 0) x = static_cast<T>(x + step);
  if ((Lo(c, kA2) & m) != 0) x = static_cast<T>(x - step);
  if (x < low) x = wrap ? high : low;
  if (x > high) x = wrap ? low : high;
  return x;
}

// The list editors' common walk: the cursor word moved by newly pressed down and up past entries
// without a value address (a whole round without one ends the walk), then the selected entry
// handed to value(entry, held), which calls its stepper.
template <typename Value>
void EditList(Context& c, u32 table, u32 size, u32 cursor, u32 entry, Value value) {
  const i32 n = SLo(c, kA1);
  if (n <= 0) return;
  if (RS32(cursor) >= n) W32(cursor, static_cast<u32>(n - 1));
  u32 held = R32(game::kPadDown);
  for (i32 pass = 0; pass < n; ++pass) {
    CallArgs(c, entry + 8, game::kStepWord,
             {held & R32(game::kPadPrevious), 0x40, 0x10, cursor, 1, 0, static_cast<u32>(n - 1), 1});
    if (V0(c) == 0) break;
    if (R32(table + static_cast<u32>(RS32(cursor)) * size + 4) != 0) break;
    held = R32(game::kPadDown);
  }
  held = R32(game::kPadDown);
  value(table + static_cast<u32>(RS32(cursor)) * size, held);
}

}  // namespace

// The s32 word at a3 stepped by t0 within [t1, t2] (wrap when t3): v0 = the sign of the change.
void F_0015C1D0(lifted::Context& c) {
  const u32 at = Lo(c, kA3);
  if (c.gpr[kA3] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const i32 old = RS32(at);
  // The sum in 32 bits, then compared with the 64-bit bounds.
  const u32 m = Lo(c, kA0) & 0xffffu;
  u32 x = static_cast<u32>(old);
  if ((Lo(c, kA1) & m) != 0) x += Lo(c, kT0);
  if ((Lo(c, kA2) & m) != 0) x -= Lo(c, kT0);
  i64 v = static_cast<i32>(x);
  const i64 low = static_cast<i64>(c.gpr[kT1]), high = static_cast<i64>(c.gpr[kT2]);
  const bool wrap = c.gpr[kT3] != 0;
  if (v < low) v = wrap ? high : low;
  if (v > high) v = wrap ? low : high;
  W32(at, static_cast<u32>(v));
  Set(c, kV0, static_cast<u32>(Sign(static_cast<i64>(static_cast<i32>(static_cast<u32>(v))) - old)));
}

// The s16 halfword at a3, the same in 16 bits.
void F_0015C260(lifted::Context& c) {
  const u32 at = Lo(c, kA3);
  if (c.gpr[kA3] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const i16 old = static_cast<i16>(R16(at));
  const i16 x = StepInRange<i16>(c, old, static_cast<i16>(Lo(c, kT0)), static_cast<i16>(Lo(c, kT1)),
                                 static_cast<i16>(Lo(c, kT2)), c.gpr[kT3] != 0);
  W16(at, static_cast<u16>(x));
  Set(c, kV0, static_cast<u32>(Sign(x - old)));
}

// The u8 byte at a3, the same in 8 bits, unsigned.
void F_0015C318(lifted::Context& c) {
  const u32 at = Lo(c, kA3);
  if (c.gpr[kA3] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u8 old = static_cast<u8>(R8(at));
  const u8 x = StepInRange<u8>(c, old, static_cast<u8>(Lo(c, kT0)), static_cast<u8>(Lo(c, kT1)),
                               static_cast<u8>(Lo(c, kT2)), c.gpr[kT3] != 0);
  W8(at, x);
  Set(c, kV0, static_cast<u32>(Sign(static_cast<i32>(x) - static_cast<i32>(old))));
}

// The float at a3 stepped by f12 within [f13, f14] (wrap when t0): v0 = the sign of the change
// converted to an integer.
void F_0015C128(lifted::Context& c) {
  const u32 at = Lo(c, kA3);
  if (c.gpr[kA3] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 old = R32(at);
  const u32 m = Lo(c, kA0) & 0xffffu;
  u32 x = old;
  if ((Lo(c, kA1) & m) != 0) x = generated::FloatAdd(x, c.fpr[12]);
  if ((Lo(c, kA2) & m) != 0) x = generated::FloatSub(x, c.fpr[12]);
  const bool wrap = c.gpr[kT0] != 0;
  if (FloatAbove(c.fpr[13], x)) x = wrap ? c.fpr[14] : c.fpr[13];
  if (FloatAbove(x, c.fpr[14])) x = wrap ? c.fpr[13] : c.fpr[14];
  W32(at, x);
  Set(c, kV0, static_cast<u32>(Sign(static_cast<i32>(generated::IntFromFloat(generated::FloatSub(x, old))))));
}

// Editor of a table a0 of a1 16-byte entries of s16 values (wrap flag a3).
void F_0015BDC8(lifted::Context& c) {
  const u32 table = Lo(c, kA0), wrap = Lo(c, kA3);
  Frame frame(c, 48);
  EditList(c, table, 16, 0x004408d8, game::kShortMenu, [&](u32 e, u32 held) {
    c.gpr[kT0] = S32(static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(e + 8)))));
    c.gpr[kT1] = S32(static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(e + 10)))));
    c.gpr[kT2] = S32(static_cast<u32>(static_cast<i32>(static_cast<i16>(R16(e + 12)))));
    Set(c, kT3, wrap);
    CallArgs(c, 0x0015bdd8, game::kStepHalf, {held, 0x20, 0x80, R32(e + 4)});
  });
}

// Editor of a table a0 of a1 20-byte entries of s32 values (wrap flag a3).
void F_0015BED8(lifted::Context& c) {
  const u32 table = Lo(c, kA0), wrap = Lo(c, kA3);
  Frame frame(c, 64);
  EditList(c, table, 20, 0x004408dc, game::kWordMenu, [&](u32 e, u32 held) {
    CallArgs(c, 0x0015bee8, game::kStepWord,
             {held, 0x20, 0x80, R32(e + 4), R32(e + 8), R32(e + 12), R32(e + 16), wrap});
  });
}

// Editor of a table a0 of a1 20-byte entries of float values (wrap flag a3, passed in t0).
void F_0015BFF8(lifted::Context& c) {
  const u32 table = Lo(c, kA0), wrap = Lo(c, kA3);
  Frame frame(c, 64);
  EditList(c, table, 20, 0x004408e0, 0x0015bff8, [&](u32 e, u32 held) {
    c.fpr[12] = R32(e + 8);
    c.fpr[13] = R32(e + 12);
    c.fpr[14] = R32(e + 16);
    CallArgs(c, 0x0015c008, game::kFloat, {held, 0x20, 0x80, R32(e + 4), wrap});
  });
}

// The float editor with clamping: a2 = 0x4408e8, a3 = 0, into F_0015BFF8.
void F_0015C118(lifted::Context& c) {
  Set(c, kA2, 0x004408e8);
  Set(c, kA3, 0);
  lifted::TailCall(c, 0x0015bff8);
}

// ============================================================================================
// Angle easing and aiming-direction limits
// ============================================================================================

namespace {

constexpr u32 kOne = 0x3f800000;  // 1.0, built into the easing's code
constexpr u32 kUpper = 0x0043dea0, kUpperStep = 0x0043dea4, kLower = 0x0043dea8, kLowerStep = 0x0043deac;

// f0 of the arc tangent of (f13, f12) called from site.
u32 ArcTangent(Context& c, u32 site, u32 y, u32 x) {
  c.fpr[12] = y;
  c.fpr[13] = x;
  CallFrom(c, site, game::kAtan2);
  return c.fpr[0];
}

}  // namespace

// a0 = the angle, f12 = target, f13 = divisor: the angle moved by (the shorter difference) /
// divisor and brought back below U and above B.
void F_0015C3B8(lifted::Context& c) {
  const u32 angle = Lo(c, kA0), target = c.fpr[12], divisor = c.fpr[13];
  if (FloatAtMost(divisor, kOne)) {
    W32(angle, target);
    return;
  }
  Frame frame(c, 16);
  c.fpr[12] = target;
  c.fpr[13] = R32(angle);
  CallFrom(c, 0x0015c3ec, game::kDifference);
  u32 v = generated::FloatAdd(R32(angle), generated::FloatDiv(c.fpr[0], divisor));
  W32(angle, v);
  if (FloatAbove(v, R32(kUpper))) {
    do {
      lifted::LoopHead(c, 0x0015c428);
      v = generated::FloatSub(v, R32(kUpperStep));
    } while (FloatAbove(v, R32(kUpper)));
    W32(angle, v);
  }
  v = R32(angle);
  if (FloatAbove(R32(kLower), v)) {
    do {
      lifted::LoopHead(c, 0x0015c468);
      v = generated::FloatAdd(v, R32(kLowerStep));
    } while (FloatAbove(R32(kLower), v));
    W32(angle, v);
  }
}

// a0 = output, a1 = direction, f12/f13 = pitch window, f14/f15 = yaw window: v0 = 1 and a0 = the
// direction turned into both windows with its length kept, or v0 = 0 when it lies inside.
void F_0015C4A0(lifted::Context& c) {
  const u32 out = Lo(c, kA0), in = Lo(c, kA1);
  const u32 pitch_low = c.fpr[12], pitch_high = c.fpr[13], yaw_low = c.fpr[14], yaw_high = c.fpr[15];
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  const auto square = [](u32 v) { return generated::FloatMul(v, v); };
  const u32 h = generated::FloatSqrt(generated::FloatAdd(square(R32(in)), square(R32(in + 8))));
  W32(sp, ArcTangent(c, 0x0015c528, generated::FloatNeg(R32(in + 4)), h));
  W32(sp + 4, ArcTangent(c, 0x0015c538, R32(in), R32(in + 8)));
  bool limited = false;
  const auto clamp = [&](u32 at, u32 low, u32 high) {
    if (FloatAbove(low, R32(at))) {
      W32(at, low);
      limited = true;
    }
    if (FloatAbove(R32(at), high)) {
      W32(at, high);
      limited = true;
    }
  };
  clamp(sp, pitch_low, pitch_high);
  clamp(sp + 4, yaw_low, yaw_high);
  if (!limited) {
    Set(c, kV0, 0);
    return;
  }
  c.fpr[12] = R32(sp);
  CallArgs(c, 0x0015c5c0, game::kRotateX, {sp + 16, game::kBaseMatrix});
  c.fpr[12] = R32(sp + 4);
  CallArgs(c, 0x0015c5d0, game::kRotateY, {sp + 16, sp + 16});
  const u32 length = generated::FloatSqrt(
      generated::FloatAdd(generated::FloatAdd(square(R32(in)), square(R32(in + 4))), square(R32(in + 8))));
  c.fpr[12] = length;
  CallArgs(c, 0x0015c624, game::kScale, {out, sp + 48});
  Set(c, kV0, 1);
}

// ============================================================================================
// Matrix transpose, X rotation and object matrix
// ============================================================================================

// a0 = the transpose of the Matrix4 at a1, built on the stack and copied.
void F_0015C660(lifted::Context& c) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, 0x0015c670);
    for (u32 k = 0; k < 4; ++k) {
      lifted::LoopHead(c, 0x0015c688);
      W32(sp + 16 * j + 4 * k, R32(from + 4 * j + 16 * k));
    }
  }
  CallArgs(c, 0x0015c6b4, game::kMatrixCopy, {to, sp});
}

// a0 = (base turned about X by f12) x the Matrix4 at a1.
void F_0015C6C8(lifted::Context& c) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x0015c6e8, game::kRotateX, {sp, game::kBaseMatrix});
  CallArgs(c, 0x0015c6f8, game::kProduct, {to, from, sp});
}

// a0 = the object matrix of the position a1, angles a2 and scale a3 from the base at 0x2ac180;
// s0-s3 hold a0, a3, a2, a1 and f20, f21 the period and the offset while it runs.
void F_0015C718(lifted::Context& c) {
  const u32 to = Lo(c, kA0), position = Lo(c, kA1), angles = Lo(c, kA2), scale = Lo(c, kA3);
  const u64 saved_s[4] = {c.gpr[lifted::kS0], c.gpr[lifted::kS1], c.gpr[lifted::kS2], c.gpr[lifted::kS3]};
  const u32 saved_f[2] = {c.fpr[20], c.fpr[21]};
  Frame frame(c, 64);
  Set(c, lifted::kS0, to);
  Set(c, lifted::kS1, scale);
  Set(c, lifted::kS2, angles);
  Set(c, lifted::kS3, position);
  CallArgs(c, 0x0015c74c, game::kMatrixCopy, {to, game::kBaseMatrix});
  const u32 b = R32(0x0043deb0), p = R32(0x0043deb4);
  c.fpr[20] = p;
  c.fpr[21] = b;
  ScaleDiagonal(scale, to);
  c.fpr[12] = ReduceAngle(R32(angles + 8), b, p);
  CallArgs(c, 0x0015c7c0, game::kRotZ, {to, to});
  c.fpr[12] = ReduceAngle(R32(angles), b, p);
  CallArgs(c, 0x0015c7fc, game::kRotateX, {to, to});
  c.fpr[12] = ReduceAngle(R32(angles + 4), b, p);
  CallArgs(c, 0x0015c838, game::kRotateY, {to, to});
  c.gpr[lifted::kS0] = saved_s[0];
  c.gpr[lifted::kS1] = saved_s[1];
  c.gpr[lifted::kS2] = saved_s[2];
  c.gpr[lifted::kS3] = saved_s[3];
  c.fpr[20] = saved_f[0];
  c.fpr[21] = saved_f[1];
  frame.Leave();
  PutArgs(c, {to, to, position});
  lifted::TailCall(c, game::kTranslate);
}

// ============================================================================================
// Aim angles eased toward a matrix
// ============================================================================================

// a0 = three angles, a1 = a Matrix4, f12 = divisor: each angle eased toward the matrix's.
void F_0015CAD0(lifted::Context& c) {
  const u32 angles = Lo(c, kA0), divisor = c.fpr[12];
  Frame frame(c, 32);
  const u32 local = frame.Sp();
  CallArgs(c, 0x0015caf4, game::kAngles142D18, {local, Lo(c, kA1)});
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x0015cb08);
    c.fpr[12] = R32(local + 4 * i);
    c.fpr[13] = divisor;
    CallArgs(c, 0x0015cb14, game::kEase, {angles + 4 * i});
  }
}

// ============================================================================================
// Body model matrices
// ============================================================================================

// a0 = body, a1 = position, a2 = angles, a3 = scale: the base matrix at body+64.
void F_0015C870(lifted::Context& c) {
  const u32 body = Lo(c, kA0), position = Lo(c, kA1), angles = Lo(c, kA2), scale = Lo(c, kA3);
  Frame frame(c, 16);
  if ((R16(body + 170) & 0x0004) == 0) {
    const u32 b = R32(kWrapOffset);
    // game::kObjectBaseMatrix: every build starts from it
    CallArgs(c, 0x0015c998, game::kMatrixCopy, {kWork, game::kObjectBaseMatrix});
    const u32 p = R32(kWrapPeriod);
    ScaleDiagonal(scale);
    Rotate(c, 0x0015ca20, game::kRotZ, ReduceAngle(R32(angles + 8), b, p));
    Rotate(c, 0x0015ca5c, game::kRotateX, ReduceAngle(R32(angles), b, p));
    Rotate(c, 0x0015ca98, game::kRotateY, ReduceAngle(R32(angles + 4), b, p));
    frame.Leave();
    PutArgs(c, {body + 64, kWork, position});
    lifted::TailCall(c, game::kTranslate);
    return;
  }
  CallArgs(c, 0x0015c8b4, game::kMatrixCopy, {kWork, game::kObjectBaseMatrix});
  const u32 b = R32(kRollOffset), p = R32(kRollPeriod);
  ScaleDiagonal(scale);
  Rotate(c, 0x0015c940, game::kRotZ, ReduceAngle(R32(body + 40), b, p));
  CallArgs(c, 0x0015c954, game::kProduct, {kWork, game::kInverseView, kWork});
  frame.Leave();
  PutArgs(c, {body + 64, kWork, body + 16});
  lifted::TailCall(c, game::kTranslate);
}

// Motion-step handler: straight into the motion step with every register as it came.
void F_0015CBA8(lifted::Context& c) { lifted::TailCall(c, game::kMotionStep); }

// Model-matrices handler of a unit's body a0: its base matrix on its own or on the carrier that
// its unit record's +232 names, then its part matrices.
void F_0015CBB0(lifted::Context& c) {
  const u32 body = Lo(c, kA0);
  const u32 unit = R32(body + 12);
  if (unit == 0) return;
  Frame frame(c, 16);
  if (R32(unit + 232) != 0) {
    CallArgs(c, 0x0015cbe0, game::kBuildBase, {body, unit + 128, body + 32, body + 48});
    CallArgs(c, 0x0015cbfc, game::kProduct, {body + 64, R32(unit + 232) + 64, body + 64});
    CallArgs(c, 0x0015cc08, game::kCopyQuadword, {body + 16, body + 112});
  } else {
    CallArgs(c, 0x0015cc24, game::kBuildBase, {body, body + 16, body + 32, body + 48});
  }
  PartMatrices(c, body, 0x0015cc38, 0x0015cc58, R16(body + 4) >= 2);
}

// Model-matrices handler of a rider a0 on the mount point (s8 +9) of unit (s8 +8): its base
// matrix in the mount point's frame, its part matrices, and the carrier's area byte and flag
// 0x0020; v0 = the new flags and v1 = that bit, or v0 = 0 without a mount point or its parent.
void F_0015CC78(lifted::Context& c) {
  const u32 body = Lo(c, kA0);
  const u32 unit = R32(body + 12);
  if (unit == 0) return;
  Frame frame(c, 96);
  const u32 local = frame.Sp();
  const auto signed_byte = [](u32 a) { return static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(a)))); };
  CallArgs(c, 0x0015cca4, game::kMountPoint, {signed_byte(unit + 8), signed_byte(unit + 9)});
  const u32 mount = Lo(c, kV0);
  if (mount == 0 || R32(mount + 64) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, 0x0015cccc, game::kBuildBase, {body, body + 16, body + 32, body + 48});
  CallArgs(c, 0x0015cce0, game::kProduct, {local, R32(mount + 64), mount});
  CallArgs(c, 0x0015ccf0, game::kProduct, {body + 64, local, body + 64});
  PartMatrices(c, body, 0x0015cd00, 0x0015cd20, R16(body + 4) > 1);
  W8(R32(body + 188) + 60, R8(R32(CarrierRecord(unit) + 188) + 60));
  const u32 flag = R16(CarrierRecord(unit) + 2) & 0x0020;
  const u32 old = R16(body + 2);
  const u32 flags = flag != 0 ? (old | 0x0020) : (old & 0xffdf);
  W16(body + 2, flags);
  Set(c, kV0, flags);
  Set(c, kV1, flag);
}

// ============================================================================================
// UnitRecord state setter
// ============================================================================================

// a0 = unit record, a1 = the new state routine (0: no change), a2 = run it now: the previous
// routine and counters kept, the new state entered with both counters 0; v0 = 1, or 0 for a1 = 0.
void F_0015CB48(lifted::Context& c) {
  if (c.gpr[kA1] == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 unit = Lo(c, kA0), routine = Lo(c, kA1);
  const u32 previous = R32(unit + 184);
  const u32 step = R16(unit + 110);
  const u32 count = R16(unit + 108);
  W32(unit + 188, previous);
  W16(unit + 114, step);
  W16(unit + 112, count);
  W32(unit + 184, routine);
  W16(unit + 110, 0);
  W16(unit + 108, 0);
  Set(c, kV1, step);
  if (c.gpr[kA2] != 0) {
    Frame frame(c, 16);
    Set(c, kA1, R32(unit));
    Set(c, kA3, unit);
    Set(c, kT0, routine);
    Set(c, kV0, previous);
    CallFrom(c, 0x0015cb8c, routine);
  }
  Set(c, kV0, 1);
}

// ============================================================================================
// Body-frame moves and thrust
// ============================================================================================

namespace {

// The body's matrices rebuilt, the vector at from turned into its frame at sp+0 and added to the
// velocity of unit; the velocity scaled by limit / speed when speed, from the lanes that speed()
// reads, is above the limit.
template <typename Speed>
void Thrust(Context& c, u32 unit, u32 from, u32 limit, u32 sp, const u32 sites[4], Speed speed) {
  const u32 body = R32(unit);
  CallArgs(c, sites[0], game::kMatrixUpdate, {body});
  CallArgs(c, sites[1], game::kTransform, {sp, body + 64, from});
  CallArgs(c, sites[2], game::kAdd, {unit + 144, unit + 144, sp});
  const u32 s = speed();
  if (FloatAbove(s, limit)) {
    c.fpr[12] = generated::FloatDiv(limit, s);
    CallArgs(c, sites[3], game::kScale, {unit + 144, unit + 144});
  }
}

}  // namespace

// a0 = body, a1 = a vector in the body's frame: the body's position moved by it.
void F_0015CDC0(lifted::Context& c) {
  const u32 body = Lo(c, kA0), from = Lo(c, kA1);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  CopyFourWords(sp + 16, from);
  CallArgs(c, 0x0015cdf4, game::kMatrixUpdate, {body});
  CallArgs(c, 0x0015ce04, game::kTransform, {sp, body + 64, sp + 16});
  CallArgs(c, 0x0015ce18, game::kAdd, {body + 16, body + 16, sp});
}

// a0 = body, f12 = distance: moved along its own z axis.
void F_0015CE30(lifted::Context& c) {
  Frame frame(c, 32);
  StoreFourWords(frame.Sp(), 0, 0, c.fpr[12], 0);
  CallArgs(c, 0x0015ce48, game::kFrameMove, {Lo(c, kA0), frame.Sp()});
}

// a0 = body, f12 = dx, f13 = dz: moved along its own x and z axes.
void F_0015CE60(lifted::Context& c) {
  Frame frame(c, 32);
  StoreFourWords(frame.Sp(), c.fpr[12], 0, c.fpr[13], 0);
  CallArgs(c, 0x0015ce78, game::kFrameMove, {Lo(c, kA0), frame.Sp()});
}

// a0 = unit, a1 = a vector in its body's frame, f12 = speed limit: the velocity pushed by it and
// kept to the limit.
void F_0015CE90(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), from = Lo(c, kA1), limit = c.fpr[12];
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  CopyFourWords(sp + 16, from);
  static constexpr u32 kSites[4] = {0x0015cee0, 0x0015cef0, 0x0015cf00, 0x0015cf64};
  Thrust(c, unit, sp + 16, limit, sp, kSites, [unit] {
    const u32 x = R32(unit + 144), y = R32(unit + 148), z = R32(unit + 152);
    return generated::FloatSqrt(generated::FloatAdd(
        generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(y, y)), generated::FloatMul(z, z)));
  });
}

// a0 = unit, f12 = push, f13 = horizontal speed limit: the velocity pushed along the body's -z axis
// and kept to the limit on x and z.
void F_0015CF90(lifted::Context& c) {
  const u32 unit = Lo(c, kA0), limit = c.fpr[13];
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  StoreFourWords(sp + 32, 0x80000000u, 0, generated::FloatNeg(c.fpr[12]), 0);
  static constexpr u32 kSites[4] = {0x0015cfe4, 0x0015cff4, 0x0015d004, 0x0015d05c};
  Thrust(c, unit, sp + 32, limit, sp, kSites, [unit] {
    const u32 z = R32(unit + 152), x = R32(unit + 144);
    return generated::FloatSqrt(generated::FloatAdd(generated::FloatMul(x, x), generated::FloatMul(z, z)));
  });
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0015B3D8, F_0015B3D8, nullptr, 88},
    {0x0015B430, F_0015B430, nullptr, 56},
    {0x0015B468, F_0015B468, nullptr, 56},
    {0x0015B4A0, F_0015B4A0, nullptr, 88},
    {0x0015B4F8, F_0015B4F8, nullptr, 824},
    {0x0015B830, F_0015B830, nullptr, 848},
    {0x0015BB80, F_0015BB80, nullptr, 24},
    {0x0015BB98, F_0015BB98, nullptr, 88},
    {0x0015BBF0, F_0015BBF0, nullptr, 24},
    {0x0015BC08, F_0015BC08, nullptr, 56},
    {0x0015BC40, F_0015BC40, nullptr, 168},
    {0x0015BCE8, F_0015BCE8, nullptr, 24},
    {0x0015BD00, F_0015BD00, nullptr, 24},
    {0x0015BD18, F_0015BD18, nullptr, 64},
    {0x0015BD58, F_0015BD58, nullptr, 104},
    {0x0015BDC0, F_0015BDC0, nullptr, 8},
    {0x0015BDC8, F_0015BDC8, nullptr, 272},
    {0x0015BED8, F_0015BED8, nullptr, 288},
    {0x0015BFF8, F_0015BFF8, nullptr, 288},
    {0x0015C118, F_0015C118, nullptr, 16},
    {0x0015C128, F_0015C128, nullptr, 168},
    {0x0015C1D0, F_0015C1D0, nullptr, 144},
    {0x0015C260, F_0015C260, nullptr, 184},
    {0x0015C318, F_0015C318, nullptr, 160},
    {0x0015C3B8, F_0015C3B8, nullptr, 232},
    {0x0015C4A0, F_0015C4A0, nullptr, 448},
    {0x0015C660, F_0015C660, nullptr, 104},
    {0x0015C6C8, F_0015C6C8, nullptr, 80},
    {0x0015C718, F_0015C718, nullptr, 344},
    {0x0015C870, F_0015C870, nullptr, 608},
    {0x0015CAD0, F_0015CAD0, nullptr, 120},
    {0x0015CB48, F_0015CB48, nullptr, 96},
    {0x0015CBA8, F_0015CBA8, nullptr, 8},
    {0x0015CBB0, F_0015CBB0, nullptr, 200},
    {0x0015CC78, F_0015CC78, nullptr, 328},
    {0x0015CDC0, F_0015CDC0, nullptr, 112},
    {0x0015CE30, F_0015CE30, nullptr, 48},
    {0x0015CE60, F_0015CE60, nullptr, 48},
    {0x0015CE90, F_0015CE90, nullptr, 256},
    {0x0015CF90, F_0015CF90, nullptr, 248},
};
// clang-format on
