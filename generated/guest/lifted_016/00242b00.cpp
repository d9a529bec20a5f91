// The submenu machine preview's mesh routines (guest 0x242b00-0x244367): the vertex projection of
// one mesh (positions through the matrix in vf1-vf4 to `ScreenVertex` and `VertexQ` tables, with
// the ADC mark of the out-of-range vertices) and the mesh lighting (each normal's colour from the
// three directional lights in vf5-vf10 and the ambient colour in vf11, times the model colour,
// capped by the ceiling vector and converted to integers).
//
// Records, by guest address: the three 16-byte-strided tables the caller passes in a0 (source
// `Vector4`s), a1 (`ScreenVertex`: X, Y, Z, W words, bit 15 of W the ADC mark) and a2
// (`VertexQ`: 0, 0, Q, 0).
//
// How these functions are written:
//  - The projection keeps its array positions and count in host locals and writes back only v0
//    and v1; a0-a3 keep their entry values in the context. Its two loops charge one unit a pass,
//    the first included, at their heads 0x242b18 (three vertices a pass) and 0x242c78 (one).
//  - The lighting likewise keeps a1-a3 in host locals and writes back only v0 (1) and v1 (the
//    ceiling's address); its loops charge at 0x242d48 (three normals a pass) and 0x242e30 (one).
//  - The divisions, conversions and no-ops go through lifted::Cop2Slow with their instruction
//    words; the products, sums and Q operations are done inline as VU0 macro FMAC operations, in
//    the order of the guest's pass.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The loop heads of the projection.
constexpr u32 kTripleHead = 0x00242B18, kSingleHead = 0x00242C78;

// COP2 words the projection runs through lifted::Cop2Slow.
constexpr u32 kDivVf16 = 0x4BF003BC, kDivVf17 = 0x4BF103BC, kDivVf18 = 0x4BF203BC;
constexpr u32 kToFixedVf16 = 0x4BF0817D, kToFixedVf17 = 0x4BF1897D, kToFixedVf18 = 0x4BF2917D;
constexpr u32 kVnop = 0x4A0002FF;

constexpr u32 kLaneZMask = 0x2, kLanesXyz = 0xE, kLaneW = 0x1;

// The lighting's loop heads, its ceiling vector and its conversions.
constexpr u32 kLightTripleHead = 0x00242D48, kLightSingleHead = 0x00242E30;
constexpr u32 kCeiling = 0x00426DF0;
constexpr u32 kToIntVf16 = 0x4BF0817C, kToIntVf17 = 0x4BF1897C, kToIntVf18 = 0x4BF2917C;
constexpr u32 kAdcBit = 0x8000;

void Nops(Context& c, int n) {
  for (int i = 0; i < n; ++i) lifted::Cop2Slow(c, kVnop);
}

// vf fd = vf0 - vf0 (the zero vector).
void Zero(Context& c, unsigned fd) { VuFmac(c, kFmacSub, kFmacVector, false, fd, 0, 0); }
// vmulq.xyzw vf v, vf v, Q.
void TimesQ(Context& c, unsigned v) { VuFmac(c, kFmacMul, kFmacQ, false, v, v, 0); }
// vaddq.z vf e, vf e, Q.
void AddQz(Context& c, unsigned e) { VuFmac(c, kFmacAdd, kFmacQ, false, e, e, 0, kLaneZMask); }

// The range test of the `ScreenVertex` at s: Z (unsigned) 2^24 or more, else X or Y (unsigned)
// above 0xFFFF, sets bit 15 of W; W is written back either way. v1 takes the Y word when Z
// passed; scratch is what the guest's scratch register is left holding (1 when Z fails, else
// (X | Y) & ~0xFFFF on the sign-extended words).
void RangeTest(u32 s, u64& v1, u64& scratch) {
  const u32 w = R32(s + 12);
  const u64 z = S32(R32(s + 8));
  bool flagged;
  if (static_cast<u32>(z) >= 0x01000000u) {
    scratch = 1;
    flagged = true;
  } else {
    const u64 y = S32(R32(s + 4));
    v1 = y;
    const u64 x = S32(R32(s));
    scratch = (x | y) & 0xFFFFFFFFFFFF0000ull;
    flagged = scratch != 0;
  }
  W32(s + 12, flagged ? (w | kAdcBit) : w);
}

// Lighting step A of the normal in vf r: r = vf5 * r.x + vf6 * r.y + vf7 * r.z.
void LightDirections(Context& c, unsigned r) {
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 5, r);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 6, r);
  VuFmac(c, kFmacMadd, kFmacLaneZ, false, r, 7, r);
}
// Step B: every lane below vf0.x (0.0) becomes 0.0.
void LightClampBelow(Context& c, unsigned r) { VuFmac(c, kFmacMax, kFmacLaneX, false, r, r, 0); }
// Step C: r.xyz = vf8 * r.x + vf9 * r.y + vf10 * r.z.
void LightColours(Context& c, unsigned r) {
  VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 8, r, kLanesXyz);
  VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 9, r, kLanesXyz);
  VuFmac(c, kFmacMadd, kFmacLaneZ, false, r, 10, r, kLanesXyz);
}
// Step D: r.w = r.w + vf0.w.
void LightAlpha(Context& c, unsigned r) { VuFmac(c, kFmacAdd, kFmacVector, false, r, r, 0, kLaneW); }
// Step E: r.xyz = vf11 + r.
void LightAmbient(Context& c, unsigned r) { VuFmac(c, kFmacAdd, kFmacVector, false, r, 11, r, kLanesXyz); }
// Step F: r = r * vf26 (the model colour).
void LightModelColour(Context& c, unsigned r) { VuFmac(c, kFmacMul, kFmacVector, false, r, r, 26); }
// Step G: r = min(r, vf27) (the ceiling).
void LightCeiling(Context& c, unsigned r) { VuFmac(c, kFmacMin, kFmacVector, false, r, r, 27); }

}  // namespace

// Preview vertex projection: a3 vertices from a0 through the matrix in vf1-vf4, each divided by
// its w and stored as fixed point at a1 with Q = 1/w at a2; out-of-range vertices get ADC.
void F_00242B00(lifted::Context& c) {
  u32 src = Lo(c, kA0), scr = Lo(c, kA1), qs = Lo(c, kA2);
  i64 count = static_cast<i64>(c.gpr[kA3]);
  u64 v0 = 1, v1 = c.gpr[kV1];
  if (count >= 3) {
    do {
      lifted::LoopHead(c, kTripleHead);
      LoadVf(c, 16, src);
      VuTransformPoint(c, 16);
      Zero(c, 26);
      LoadVf(c, 17, src + 16);
      VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 1, 17);
      lifted::Cop2Slow(c, kDivVf16);
      VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 2, 17);
      VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, 3, 17);
      VuFmac(c, kFmacMadd, kFmacLaneW, false, 17, 4, 17);
      Zero(c, 27);
      LoadVf(c, 18, src + 32);
      Nops(c, 1);
      TimesQ(c, 16);
      AddQz(c, 26);
      lifted::Cop2Slow(c, kDivVf17);
      VuFmac(c, kFmacMul, kFmacLaneX, true, 0, 1, 18);
      lifted::Cop2Slow(c, kToFixedVf16);
      VuFmac(c, kFmacMadd, kFmacLaneY, true, 0, 2, 18);
      VuFmac(c, kFmacMadd, kFmacLaneZ, true, 0, 3, 18);
      VuFmac(c, kFmacMadd, kFmacLaneW, false, 18, 4, 18);
      Zero(c, 28);
      TimesQ(c, 17);
      AddQz(c, 27);
      lifted::Cop2Slow(c, kDivVf18);
      Nops(c, 1);
      lifted::Cop2Slow(c, kToFixedVf17);
      StoreVf(c, 26, qs);
      StoreVf(c, 16, scr);
      StoreVf(c, 27, qs + 16);
      StoreVf(c, 17, scr + 16);
      TimesQ(c, 18);
      AddQz(c, 28);
      Nops(c, 2);
      lifted::Cop2Slow(c, kToFixedVf18);
      Nops(c, 2);
      StoreVf(c, 28, qs + 32);
      StoreVf(c, 18, scr + 32);
      u64 scratch = 0;
      RangeTest(scr, v1, scratch);
      RangeTest(scr + 16, v1, scratch);
      RangeTest(scr + 32, v1, scratch);
      src += 48;
      scr += 48;
      qs += 48;
      count = static_cast<i64>(S32(static_cast<u32>(count) - 3));
    } while (count >= 3);
  }
  if (count > 0) {
    do {
      lifted::LoopHead(c, kSingleHead);
      LoadVf(c, 16, src);
      VuTransformPoint(c, 16);
      Zero(c, 26);
      Nops(c, 2);
      lifted::Cop2Slow(c, kDivVf16);
      Nops(c, 6);
      TimesQ(c, 16);
      AddQz(c, 26);
      Nops(c, 2);
      lifted::Cop2Slow(c, kToFixedVf16);
      Nops(c, 2);
      StoreVf(c, 26, qs);
      StoreVf(c, 16, scr);
      RangeTest(scr, v1, v0);
      src += 16;
      scr += 16;
      qs += 16;
      count = static_cast<i64>(S32(static_cast<u32>(count) - 1));
    } while (count > 0);
  }
  c.gpr[kV0] = v0;
  c.gpr[kV1] = v1;
}

// Preview mesh lighting: a3 normals from a1 lit by the lights in vf5-vf11, times the model colour
// at a0, capped by the ceiling at 0x426df0, stored as integer colours at a2.
void F_00242D28(lifted::Context& c) {
  LoadVf(c, 26, Lo(c, kA0));
  LoadVf(c, 27, kCeiling);
  u32 normals = Lo(c, kA1), colours = Lo(c, kA2);
  i64 count = static_cast<i64>(c.gpr[kA3]);
  if (count >= 3) {
    do {
      lifted::LoopHead(c, kLightTripleHead);
      LoadVf(c, 16, normals);
      LightDirections(c, 16);
      LoadVf(c, 17, normals + 16);
      LightDirections(c, 17);
      LoadVf(c, 18, normals + 32);
      LightDirections(c, 18);
      for (unsigned r = 16; r <= 18; ++r) LightClampBelow(c, r);
      for (unsigned r = 16; r <= 18; ++r) LightColours(c, r);
      for (void (*step)(Context&, unsigned) :
           {LightAlpha, LightAmbient, LightModelColour, LightCeiling}) {
        step(c, 16);
        step(c, 17);
        Nops(c, 1);
        step(c, 18);
      }
      lifted::Cop2Slow(c, kToIntVf16);
      lifted::Cop2Slow(c, kToIntVf17);
      Nops(c, 1);
      lifted::Cop2Slow(c, kToIntVf18);
      Nops(c, 1);
      StoreVf(c, 16, colours);
      StoreVf(c, 17, colours + 16);
      StoreVf(c, 18, colours + 32);
      normals += 48;
      colours += 48;
      count = static_cast<i64>(S32(static_cast<u32>(count) - 3));
    } while (count >= 3);
  }
  while (count > 0) {
    lifted::LoopHead(c, kLightSingleHead);
    LoadVf(c, 16, normals);
    LightDirections(c, 16);
    Nops(c, 2);
    LightClampBelow(c, 16);
    Nops(c, 3);
    LightColours(c, 16);
    LightAlpha(c, 16);
    Nops(c, 2);
    LightAmbient(c, 16);
    Nops(c, 3);
    LightModelColour(c, 16);
    Nops(c, 3);
    LightCeiling(c, 16);
    Nops(c, 3);
    lifted::Cop2Slow(c, kToIntVf16);
    Nops(c, 3);
    StoreVf(c, 16, colours);
    normals += 16;
    colours += 16;
    count = static_cast<i64>(S32(static_cast<u32>(count) - 1));
  }
  Set(c, kV0, 1);
  Set(c, kV1, kCeiling);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00242B00, F_00242B00, nullptr, 552},
    {0x00242D28, F_00242D28, nullptr, 432},
};
