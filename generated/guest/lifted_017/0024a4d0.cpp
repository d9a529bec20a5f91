// The angle and approach routines and the menu 2D element routines (guest 0x24a4d0-0x24e497):
// the angle wrap, signed difference and distance; the float approach by a fixed, proportional and
// clamped proportional step and the three rate-limited turns built on it; the twelve integer
// approaches (signed byte, unsigned byte, signed halfword, word; fixed step and two percentage
// variants each); the word and byte fills, the word, byte and halfword copies, the round-up to a
// multiple and the empty routine; the panel, text-box and sprite `MenuElement` initialisers.
//
// Records, by offset from a0: the panel `MenuElement` (+8, +12 current size, +16..+28 target
// rectangle, +32 state, +34 highlight phase, +35 start delay, +40 glide speed, +44..+48 switches,
// +52, +64..+72 colour 1, +76 alpha, +80..+88 colour 2, +92 second alpha, +112..+124 fourth
// colour), the text box (+8, +12, +16..+28, +32 state, +34 delay, +38, +48 text, +64 float,
// +80..+92 colour 1, +96..+108 colour 2) and the sprite (+8, +12, +16, +20 position, +24 depth,
// +28, +32 size, +36 UV address, +40 TEX0_1, +48 TEX1_1, +56 TEST_1, +64 ALPHA_1, +72 state,
// +75 delay, +76 frame switch, +78 PRIM, +80 ease factor, +84 sound, +96..+108 body colour,
// +112..+124 frame colour; the ninth and later arguments in the caller's 8-byte stack slots).
//
// How these functions are written:
//  - The wrap's bounds and periods (0x440184-0x440190) and the turns' thresholds and corrections
//    (0x44013c-0x440168) are read at each use.
//  - Budget checks: the backward branches of the float approach (0x24b6e8, taken when the value
//    lies below the target and is farther than one step) and of the three turns' crossing blocks
//    (0x24b854, 0x24b91c, 0x24b9f4, taken when a non-negative difference crosses the seam); each
//    element of a fill or copy charges one unit at its routine's entry.
//  - The routines that call keep their values across the calls in host locals: f20 to f23 of the
//    turns and the record address of the text-box initialiser are given back as they were, and
//    no register save is written to the stack.
//  - The round-up's zero divisor is the divide's trap, reported at the routine's entry.
#include "lifted/slice_helpers.h"

namespace {

using namespace lifted::slice;

// The angle wrap's constants.
constexpr u32 kWrapTop = 0x00440184, kWrapPeriodAbove = 0x00440188, kWrapBottom = 0x0044018C,
              kWrapPeriodBelow = 0x00440190;

// Routines.
constexpr u32 kWrap = 0x0024C630, kApproach = 0x0024B680, kApproachMin = 0x0024B710, kApproachClamp = 0x0024B770;
constexpr u32 kPrint = 0x0029E2B0, kTextFormat = 0x00440E70;

bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }
bool Equal(u32 a, u32 b) { return FloatValue(a) == FloatValue(b); }

// The turns' four constants: the thresholds for a non-negative and a negative difference, the
// correction subtracted when the target lies above the angle and the one added otherwise.
struct TurnData {
  u32 entry;
  u32 crossing;
  u32 constants;
};

// The common part of the three turns: the target wrapped (first call), the angle at a0 wrapped
// (second call), the target moved a full turn when the short way crosses the seam, the wrapped
// angle stored; the target to hand on.
u32 TurnTarget(Context& c, const TurnData& turn) {
  const u32 a0 = Lo(c, kA0);
  const u32 target = CallFloats(c, turn.entry + 8, kWrap, {c.fpr[12]});
  const u32 current = CallFloats(c, turn.entry + 16, kWrap, {R32(a0)});
  const u32 d = FloatSub(target, current);
  u32 t = target;
  const bool non_negative = !Less(d, 0);
  const bool crosses = non_negative ? Less(R32(turn.constants), d) : Less(R32(turn.constants + 4), FloatNeg(d));
  if (crosses) {
    if (non_negative) lifted::LoopHead(c, turn.crossing);
    t = Less(current, target) ? FloatSub(target, R32(turn.constants + 8)) : FloatAdd(R32(turn.constants + 12), target);
  }
  W32(a0, current);
  return t;
}

// The loads of the integer approaches, extended to 64 bits, and their stores.
enum class Width { kSignedByte, kUnsignedByte, kHalf, kWord };

u64 LoadValue(Width w, u32 a) {
  switch (w) {
    case Width::kSignedByte: return static_cast<u64>(static_cast<i64>(ReadS8(a)));
    case Width::kUnsignedByte: return ReadU8(a);
    case Width::kHalf: return static_cast<u64>(static_cast<i64>(ReadS16(a)));
    case Width::kWord: return S32(ReadU32(a));
  }
  return 0;
}

void StoreValue(Width w, u32 a, u64 v) {
  if (w == Width::kHalf) {
    Write16(a, static_cast<u16>(v));
  } else if (w == Width::kWord) {
    Write32(a, static_cast<u32>(v));
  } else {
    Write8(a, static_cast<u8>(v));
  }
}

// A base routine: the value at a1 toward the target a0 by the step a2.
void IntegerApproach(Context& c, Width w) {
  const u32 a1 = Lo(c, kA1);
  const u64 target = c.gpr[kA0], step = c.gpr[kA2];
  const u64 value = LoadValue(w, a1);
  if (target == value) {
    c.gpr[kV0] = ~u64{0};
    c.gpr[kV1] = target;
    return;
  }
  const i64 d = static_cast<i64>(S32(static_cast<u32>(target) - static_cast<u32>(value)));
  const i64 m = d < 0 ? static_cast<i64>(S32(0u - static_cast<u32>(d))) : d;
  if (m <= static_cast<i64>(step)) {
    StoreValue(w, a1, target);
    c.gpr[kV0] = 1;
  } else {
    StoreValue(w, a1, d >= 0 ? value + step : value - step);
    c.gpr[kV0] = 0;
  }
  c.gpr[kV1] = value;
}

// A percentage variant: the step max(|a2 * d / 100|, a3), cut to t0 when clamped, handed to the
// base routine.
void IntegerPercent(Context& c, Width w, u32 entry, u32 base, bool clamped) {
  const u32 a1 = Lo(c, kA1);
  const u64 target = c.gpr[kA0];
  const u64 value = LoadValue(w, a1);
  if (target == value) {
    c.gpr[kV0] = ~u64{0};
    c.gpr[kV1] = c.gpr[kA2];
    return;
  }
  const u32 product = Lo(c, kA2) * (static_cast<u32>(target) - static_cast<u32>(value));
  const i32 q = static_cast<i32>(product) / 100;
  i64 s = q < 0 ? static_cast<i64>(S32(0u - static_cast<u32>(q))) : q;
  if (s <= static_cast<i64>(c.gpr[kA3])) s = static_cast<i64>(c.gpr[kA3]);
  if (clamped && static_cast<i64>(c.gpr[kT0]) < s) s = static_cast<i64>(c.gpr[kT0]);
  Frame frame(c, 16);
  c.gpr[kA2] = static_cast<u64>(s);
  CallFrom(c, entry + 8, base);
}

// The proportional float approaches: the step |(t - c) * k| raised to f14, cut to f15 when
// clamped, handed to the fixed-step approach.
void FloatProportional(Context& c, u32 entry, bool clamped) {
  const u32 a0 = Lo(c, kA0);
  const u32 t = c.fpr[12];
  const u32 value = R32(a0);
  if (Equal(value, t)) {
    Set(c, kV0, 0xFFFFFFFFu);
    c.fpr[0] = value;
    return;
  }
  const u32 d = FloatSub(t, value);
  u32 s = FloatMul(d, c.fpr[13]);
  if (Less(s, 0)) s = FloatNeg(s);
  if (Less(s, c.fpr[14])) s = c.fpr[14];
  if (clamped && Less(c.fpr[15], s)) s = c.fpr[15];
  Frame frame(c, 16);
  CallFloats(c, entry + 8, kApproach, {t, s});
}

// The copies: count elements from a1 to a0 ascending, each read just before it is written; v0 the
// last one read (unchanged for none), v1 = -1.
void Copy(Context& c, u32 entry, u32 size) {
  const u32 to = Lo(c, kA0), from = Lo(c, kA1), count = Lo(c, kA2);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    const u32 s = from + size * i, d = to + size * i;
    if (size == 4) {
      const u32 v = ReadU32(s);
      Write32(d, v);
      Set(c, kV0, v);
    } else if (size == 2) {
      const u16 v = ReadU16(s);
      Write16(d, v);
      c.gpr[kV0] = v;
    } else {
      const u8 v = ReadU8(s);
      Write8(d, v);
      c.gpr[kV0] = v;
    }
  }
  c.gpr[kV1] = ~u64{0};
}

// The fills: count zero elements from a0 ascending; v0 = -1, v1 = -1 unless the count is 0.
void Fill(Context& c, u32 entry, u32 size) {
  const u32 to = Lo(c, kA0), count = Lo(c, kA1);
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    if (size == 4) {
      Write32(to + 4 * i, 0);
    } else {
      Write8(to + i, 0);
    }
  }
  c.gpr[kV0] = ~u64{0};
  if (count != 0) c.gpr[kV1] = ~u64{0};
}

}  // namespace

// ---- integer approaches ----

void F_0024B260(lifted::Context& c) { IntegerApproach(c, Width::kSignedByte); }
void F_0024B2B0(lifted::Context& c) { IntegerPercent(c, Width::kSignedByte, 0x0024B2B0, 0x0024B260, false); }
void F_0024B308(lifted::Context& c) { IntegerPercent(c, Width::kSignedByte, 0x0024B308, 0x0024B260, true); }
void F_0024B368(lifted::Context& c) { IntegerApproach(c, Width::kUnsignedByte); }
void F_0024B3B8(lifted::Context& c) { IntegerPercent(c, Width::kUnsignedByte, 0x0024B3B8, 0x0024B368, false); }
void F_0024B410(lifted::Context& c) { IntegerPercent(c, Width::kUnsignedByte, 0x0024B410, 0x0024B368, true); }
void F_0024B470(lifted::Context& c) { IntegerApproach(c, Width::kHalf); }
void F_0024B4C0(lifted::Context& c) { IntegerPercent(c, Width::kHalf, 0x0024B4C0, 0x0024B470, false); }
void F_0024B518(lifted::Context& c) { IntegerPercent(c, Width::kHalf, 0x0024B518, 0x0024B470, true); }
void F_0024B578(lifted::Context& c) { IntegerApproach(c, Width::kWord); }
void F_0024B5C8(lifted::Context& c) { IntegerPercent(c, Width::kWord, 0x0024B5C8, 0x0024B578, false); }
void F_0024B620(lifted::Context& c) { IntegerPercent(c, Width::kWord, 0x0024B620, 0x0024B578, true); }

// ---- float approaches and turns ----

// The float at a0 toward f12 by at most f13: v0 = -1 already there, 1 arrived, 0 one step moved.
void F_0024B680(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0);
  const u32 t = c.fpr[12], s = c.fpr[13];
  const u32 value = R32(a0);
  if (Equal(value, t)) {
    Set(c, kV0, 0xFFFFFFFFu);
    c.fpr[0] = value;
    return;
  }
  const u32 d = FloatSub(t, value);
  c.fpr[1] = d;
  const bool below = Less(d, 0);
  if (!below) {
    if (!Less(s, d)) {
      W32(a0, t);
      Set(c, kV0, 1);
      c.fpr[0] = 0;
      return;
    }
    lifted::LoopHead(c, 0x0024B6E8);
  } else {
    const u32 e = FloatNeg(d);
    c.fpr[0] = e;
    if (!Less(s, e)) {
      W32(a0, t);
      Set(c, kV0, 1);
      return;
    }
  }
  const u32 again = R32(a0);
  const u32 n = FloatAdd(again, below ? FloatNeg(s) : s);
  W32(a0, n);
  Set(c, kV0, 0);
  c.fpr[0] = n;
}

void F_0024B710(lifted::Context& c) { FloatProportional(c, 0x0024B710, false); }
void F_0024B770(lifted::Context& c) { FloatProportional(c, 0x0024B770, true); }

// The rate-limited turn of the angle at a0 toward f12 by at most f13.
void F_0024B7E0(lifted::Context& c) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  {
    Frame frame(c, 16);
    const u32 step = c.fpr[13];
    c.fpr[21] = step;
    const u32 t = TurnTarget(c, {0x0024B7E0, 0x0024B854, 0x0044013C});
    c.fpr[20] = t;
    CallFloats(c, 0x0024B7E0 + 24, kApproach, {t, step});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
}

// The turn by the proportional step: factor f13, minimum f14.
void F_0024B8A0(lifted::Context& c) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  {
    Frame frame(c, 16);
    const u32 factor = c.fpr[13], minimum = c.fpr[14];
    c.fpr[21] = factor;
    c.fpr[22] = minimum;
    const u32 t = TurnTarget(c, {0x0024B8A0, 0x0024B91C, 0x0044014C});
    c.fpr[20] = t;
    CallFloats(c, 0x0024B8A0 + 24, kApproachMin, {t, factor, minimum});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
}

// The turn by the clamped proportional step: factor f13, minimum f14, maximum f15.
void F_0024B970(lifted::Context& c) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22], f23 = c.fpr[23];
  {
    Frame frame(c, 16);
    const u32 factor = c.fpr[13], minimum = c.fpr[14], maximum = c.fpr[15];
    c.fpr[21] = factor;
    c.fpr[22] = minimum;
    c.fpr[23] = maximum;
    const u32 t = TurnTarget(c, {0x0024B970, 0x0024B9F4, 0x0044015C});
    c.fpr[20] = t;
    CallFloats(c, 0x0024B970 + 24, kApproachClamp, {t, factor, minimum, maximum});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
  c.fpr[23] = f23;
}

// ---- angles ----

// The angle f12 into (bottom, top]: f0.
void F_0024C630(lifted::Context& c) {
  u32 x = c.fpr[12];
  const u32 top = R32(kWrapTop);
  if (Less(top, x)) {
    const u32 above = R32(kWrapPeriodAbove);
    const u32 q = FloatDiv(FloatAdd(x, top), above);
    const u32 n = IntFromFloat(q);
    x = FloatSub(x, FloatMul(FloatFromInt(n), above));
    c.fpr[1] = q;
    Set(c, kV0, n);
  }
  if (!Less(R32(kWrapBottom), x)) {
    const u32 below = R32(kWrapPeriodBelow);
    const u32 q = FloatDiv(FloatAdd(FloatNeg(x), R32(kWrapTop)), below);
    const u32 n = IntFromFloat(q);
    x = FloatAdd(x, FloatMul(FloatFromInt(n), below));
    c.fpr[1] = q;
    Set(c, kV0, n);
  }
  c.fpr[0] = x;
}

namespace {

// wrap(wrap(a) - wrap(b)) of f12 and f13, f20 and f21 given back.
u32 AngleDifference(Context& c, u32 entry) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  u32 result = 0;
  {
    Frame frame(c, 16);
    c.fpr[21] = c.fpr[13];
    const u32 a = CallFloats(c, entry + 8, kWrap, {c.fpr[12]});
    c.fpr[20] = a;
    const u32 b = CallFloats(c, entry + 16, kWrap, {c.fpr[21]});
    result = CallFloats(c, entry + 24, kWrap, {FloatSub(a, b)});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  return result;
}

}  // namespace

void F_0024C6B8(lifted::Context& c) { c.fpr[0] = AngleDifference(c, 0x0024C6B8); }

void F_0024C6F8(lifted::Context& c) {
  const u32 d = AngleDifference(c, 0x0024C6F8);
  c.fpr[1] = 0;
  c.fpr[0] = Less(d, 0) ? FloatNeg(d) : d;
}

// ---- fills, copies and the round-up ----

void F_0024C750(lifted::Context& c) { Fill(c, 0x0024C750, 4); }
void F_0024C788(lifted::Context& c) { Fill(c, 0x0024C788, 1); }
void F_0024C7C0(lifted::Context& c) { Copy(c, 0x0024C7C0, 4); }
void F_0024C7F8(lifted::Context& c) { Copy(c, 0x0024C7F8, 1); }
void F_0024C830(lifted::Context& c) { Copy(c, 0x0024C830, 2); }

// a0 rounded up to a multiple of a1 (unsigned 32-bit remainder).
void F_0024C868(lifted::Context& c) {
  const u32 a = Lo(c, kA0), m = Lo(c, kA1);
  if (m == 0) lifted::Trap(0x0024C868);
  const u32 r = a % m;
  c.gpr[kV0] = r == 0 ? c.gpr[kA0] : S32(a + m - r);
}

void F_0024C898(lifted::Context&) {}

// ---- element initialisers ----

// The panel: a0 record, a1-a3 colour 1, t0-t2 colour 2, t3 delay, f12-f15 target, f16 speed.
void F_0024C8A0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  W32(e + 8, 0);
  W32(e + 12, 0);
  W32(e + 16, c.fpr[12]);
  W32(e + 20, c.fpr[13]);
  W32(e + 24, c.fpr[14]);
  W32(e + 28, c.fpr[15]);
  W32(e + 40, c.fpr[16]);
  W32(e + 52, 0);
  W32(e + 64, Lo(c, kA1));
  W32(e + 68, Lo(c, kA2));
  W32(e + 72, Lo(c, kA3));
  W32(e + 76, 0);
  W32(e + 80, Lo(c, kT0));
  W32(e + 84, Lo(c, kT1));
  W32(e + 88, Lo(c, kT2));
  W32(e + 92, 0);
  W32(e + 112, 2);
  W32(e + 116, 77);
  W32(e + 120, 99);
  W32(e + 124, 0);
  W8(e + 32, 0);
  W8(e + 34, 0);
  W8(e + 35, Lo(c, kT3) & 0xFF);
  W8(e + 44, 1);
  W8(e + 45, 0);
  W8(e + 46, 0);
  W8(e + 47, 0);
  W8(e + 48, 0);
}

// The sprite: a0 record, a1-a3 body colour, t0-t2 frame colour, t3 TEST_1, f12-f15 rectangle,
// f16 depth, f17 ease factor, the caller's stack slots 1-8.
void F_0024D938(lifted::Context& c) {
  const u32 e = Lo(c, kA0), sp = Sp(c);
  W32(e + 8, 0);
  W32(e + 12, 0);
  W32(e + 16, c.fpr[12]);
  W32(e + 20, c.fpr[13]);
  W32(e + 24, c.fpr[16]);
  W32(e + 28, c.fpr[14]);
  W32(e + 32, c.fpr[15]);
  W32(e + 36, R32(sp + 32));
  W64(e + 40, R64(sp + 8));
  W64(e + 48, R64(sp + 16));
  W64(e + 56, c.gpr[kT3]);
  W64(e + 64, R64(sp + 0));
  W8(e + 72, 0);
  W8(e + 75, R32(sp + 56) & 0xFF);
  W8(e + 76, R32(sp + 40) & 0xFF);
  W16(e + 78, R16(sp + 24));
  W32(e + 80, c.fpr[17]);
  W16(e + 84, R32(sp + 48) & 0xFFFF);
  W32(e + 96, Lo(c, kA1));
  W32(e + 100, Lo(c, kA2));
  W32(e + 104, Lo(c, kA3));
  W32(e + 108, 128);
  W32(e + 112, Lo(c, kT0));
  W32(e + 116, Lo(c, kT1));
  W32(e + 120, Lo(c, kT2));
  W32(e + 124, 128);
}

// The text box: a0 record, a1 the text's argument, a2 delay, f12-f15 target, f16 the float.
void F_0024DFA0(lifted::Context& c) {
  const u32 e = Lo(c, kA0), text = Lo(c, kA1);
  Frame frame(c, 16);
  W8(e + 34, Lo(c, kA2) & 0xFF);
  W32(e + 8, 0);
  W32(e + 12, 0);
  W8(e + 38, 0);
  W32(e + 16, c.fpr[12]);
  W32(e + 20, c.fpr[13]);
  W32(e + 24, c.fpr[14]);
  W32(e + 28, c.fpr[15]);
  W32(e + 64, c.fpr[16]);
  W32(e + 80, 5);
  W32(e + 84, 125);
  W32(e + 88, 150);
  W32(e + 96, 2);
  W32(e + 100, 99);
  W32(e + 104, 119);
  W32(e + 108, 128);
  W32(e + 92, 128);
  CallArgs(c, 0x0024DFA0 + 8, kPrint, {e + 48, kTextFormat, text});
  W8(e + 32, 0);
}

// ---- rows ----

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0024B260, F_0024B260, nullptr, 80},
    {0x0024B2B0, F_0024B2B0, nullptr, 88},
    {0x0024B308, F_0024B308, nullptr, 96},
    {0x0024B368, F_0024B368, nullptr, 80},
    {0x0024B3B8, F_0024B3B8, nullptr, 88},
    {0x0024B410, F_0024B410, nullptr, 96},
    {0x0024B470, F_0024B470, nullptr, 80},
    {0x0024B4C0, F_0024B4C0, nullptr, 88},
    {0x0024B518, F_0024B518, nullptr, 96},
    {0x0024B578, F_0024B578, nullptr, 80},
    {0x0024B5C8, F_0024B5C8, nullptr, 88},
    {0x0024B620, F_0024B620, nullptr, 96},
    {0x0024B680, F_0024B680, nullptr, 144},
    {0x0024B710, F_0024B710, nullptr, 96},
    {0x0024B770, F_0024B770, nullptr, 112},
    {0x0024B7E0, F_0024B7E0, nullptr, 192},
    {0x0024B8A0, F_0024B8A0, nullptr, 208},
    {0x0024B970, F_0024B970, nullptr, 224},
    {0x0024C630, F_0024C630, nullptr, 136},
    {0x0024C6B8, F_0024C6B8, nullptr, 64},
    {0x0024C6F8, F_0024C6F8, nullptr, 88},
    {0x0024C750, F_0024C750, nullptr, 56},
    {0x0024C788, F_0024C788, nullptr, 56},
    {0x0024C7C0, F_0024C7C0, nullptr, 56},
    {0x0024C7F8, F_0024C7F8, nullptr, 56},
    {0x0024C830, F_0024C830, nullptr, 56},
    {0x0024C868, F_0024C868, nullptr, 48},
    {0x0024C898, F_0024C898, nullptr, 8},
    {0x0024C8A0, F_0024C8A0, nullptr, 136},
    {0x0024D938, F_0024D938, nullptr, 176},
    {0x0024DFA0, F_0024DFA0, nullptr, 160},
};
