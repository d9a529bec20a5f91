// The submenu machine preview's mesh routines (guest 0x242b00-0x244367): the vertex projection of
// one mesh (positions through the matrix in vf1-vf4 to `ScreenVertex` and `VertexQ` tables, with
// the ADC mark of the out-of-range vertices) and the mesh lighting (each normal's colour from the
// three directional lights in vf5-vf10 and the ambient colour in vf11, times the model colour,
// capped by the ceiling vector and converted to integers) and the packet submit (the set-up
// packet, one GIF packet per textured primitive group with each vertex's ST, colour and position,
// and the closing packet, each sent through the menu packet sender 0x248778).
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
//  - The packet submit uses the `GifPacketBuffer` (index word 0x44071c, start table 0x4407a0), the
//    field word 0x440e68, the `PreviewPrimGroup`s (32-byte header: +0 n, +6 primitive word, +8
//    TEX0_1, +24 TEX1_1; n 32-byte `PreviewGroupVertex`es: +0 position index, +2 colour index, +8
//    s, +12 t, +28 kick marker). Its 176-byte frame holds the blend flag at +0 and s0-s7, fp and
//    ra at +16 ... +160; its sends return to 0x242fc4 (set-up) and 0x243130 (groups), the closing
//    packet's is a tail jump. Its loops charge at 0x242fe8 (groups) and 0x243088 (vertices). A
//    drawn group of 0 vertices stops the run (lifted::UndescribedCase, the case being the group's
//    address): the guest's vertex loop would not end before its cursor wrapped round the address
//    space, writing over all of memory.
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

// The packet submit's records and routines.
constexpr u32 kSubmit = 0x00242ED8, kSender = 0x00248778;
constexpr u32 kSetUpReturn = 0x00242FC4, kGroupReturn = 0x00243130;
constexpr u32 kGroupHead = 0x00242FE8, kVertexHead = 0x00243088;
constexpr u32 kBufferIndex = 0x0044071C, kBufferStarts = 0x004407A0, kFieldWord = 0x00440E68;
constexpr u32 kSubmitFrame = 176;
constexpr u32 kKickMarker = 0x437F0000;  // 255.0
constexpr u32 kRegTest1 = 0x47, kRegAlpha1 = 0x42, kRegXyOffset1 = 0x18, kRegTex1 = 0x14, kRegTex0 = 0x06;

u32 BufferStart() { return R32(kBufferStarts + 4 * R32(kBufferIndex)); }

void PutTag(u32 a, u32 w0) {
  W32(a, w0);
  W32(a + 4, 0x10000000);
  W32(a + 8, 0x0000000E);
  W32(a + 12, 0);
}
void PutAd(u32 a, u64 value, u32 reg) {
  W64(a, value);
  W64(a + 8, reg);
}
void CopyQuad(u32 to, u32 from) { StoreQuad(to, LoadQuad(from)); }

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

// Preview packet submit: the set-up packet, one packet per textured group of the mesh at a2/a3,
// the closing packet; each sent through 0x248778.
void F_00242ED8(lifted::Context& c) {
  const u64 entry_sp = c.gpr[kSp];
  const u32 sp = OpenFrame(c, kSubmitFrame);
  // Save i of the frame (at +16 + 16i): s0-s7, then fp, then ra.
  const auto saved = [](unsigned i) -> unsigned { return i < 8 ? kS0 + i : i == 8 ? kFp : kRa; };
  for (unsigned i = 0; i < 10; ++i) W64(sp + 16 + 16 * i, c.gpr[saved(i)]);
  W32(sp, R32(sp + 184));
  const u32 qs = R32(sp + 176);
  const u32 mesh_entry = Lo(c, kA2), buffers = Lo(c, kA3);
  const u32 tag = Lo(c, kT0), tex_tag = Lo(c, kT1), screens = Lo(c, kT2), colours = Lo(c, kT3);
  c.gpr[kS4] = S32(qs);
  Set(c, kS0, kBufferStarts);
  Set(c, kFp, kBufferStarts);
  c.gpr[kS1] = c.gpr[kA3];
  c.gpr[kS2] = c.gpr[kA2];
  c.gpr[kS3] = c.gpr[kT0];
  c.gpr[kS5] = c.gpr[kT3];
  c.gpr[kS6] = c.gpr[kT2];
  c.gpr[kS7] = c.gpr[kT1];

  u32 b = BufferStart();
  PutTag(b, 0x00008003);
  PutAd(b + 16, 0x7000F, kRegTest1);
  PutAd(b + 32, 0x44, kRegAlpha1);
  PutAd(b + 48, (static_cast<u64>(S32(R32(kFieldWord))) << 35) + 0x00007C0000006000ull, kRegXyOffset1);
  CallArgs(c, kSetUpReturn - 8, kSender, {b + 64});

  u32 count = R16(mesh_entry + 48);
  u32 g = R32(buffers + 12);
  b = BufferStart();
  Set(c, kS2, count);
  Set(c, kS1, g);
  while (count != 0) {
    lifted::LoopHead(c, kGroupHead);
    const u32 n = R16(g);
    const u32 prim = R16(g + 6);
    count -= 1;
    Set(c, kS2, count);
    u32 v = g + 32;
    const u32 end = v + 32 * n;
    if ((prim & 0x10) != 0) {
      if (n == 0) lifted::UndescribedCase(kSubmit, g);
      W32(tag, n | 0x8000);
      W32(tag + 4, (prim << 15) | 0x30004000);
      if (R32(sp) != 0) W32(tag + 4, (prim << 15) | 0x30204000);
      CopyQuad(b, tex_tag);
      PutAd(b + 16, R64(g + 24), kRegTex1);
      PutAd(b + 32, R64(g + 8), kRegTex0);
      CopyQuad(b + 48, tag);
      u32 out = b + 64;
      u32 h = 0;
      Set(c, lifted::kAt, kKickMarker);
      c.fpr[1] = kKickMarker;
      do {
        lifted::LoopHead(c, kVertexHead);
        const u32 pi = R16(v), ci = R16(v + 2);
        LoadVf(c, 17, v);
        VuFmac(c, kFmacAdd, kFmacLaneZ, false, 17, 0, 17, 0x8);
        VuFmac(c, kFmacAdd, kFmacLaneW, false, 17, 0, 17, 0x4);
        LoadVf(c, 18, qs + 16 * pi);
        Nops(c, 2);
        VuFmac(c, kFmacMul, kFmacLaneZ, false, 16, 17, 18, 0xC);
        VuFmac(c, kFmacAdd, kFmacLaneZ, false, 16, 0, 18, kLaneZMask);
        const Quad screen = LoadQuad(screens + 16 * pi);
        const Quad colour = LoadQuad(colours + 16 * ci);
        c.gpr[kA2] = screen.lo;
        c.gpr_hi[kA2] = screen.hi;
        c.gpr[kA3] = colour.lo;
        c.gpr_hi[kA3] = colour.hi;
        StoreVf(c, 16, out);
        StoreQuad(out + 32, screen);
        StoreQuad(out + 16, colour);
        const u32 w = R32(out + 44);
        h = ((h << 1) & 6) | ((w >> 15) & 1);
        if (h != 0) {
          W32(out + 44, w | 0x8000);
        } else {
          c.fpr[0] = R32(v + 28);
          if (FloatValue(c.fpr[0]) == FloatValue(kKickMarker)) W32(out + 44, w | 0x8000);
        }
        v += 32;
        out += 48;
      } while (v != end);
      CallArgs(c, kGroupReturn - 8, kSender, {out});
      b = BufferStart();
    }
    g = end;
    Set(c, kS1, g);
  }

  b = BufferStart();
  PutTag(b, 0x00008001);
  PutAd(b + 16, (static_cast<u64>(S32(R32(kFieldWord))) << 35) + 0x0000790000006C00ull, kRegXyOffset1);
  for (unsigned i = 0; i < 10; ++i) c.gpr[saved(i)] = R64(sp + 16 + 16 * i);
  c.gpr[kSp] = entry_sp;
  Set(c, kA0, b + 32);
  lifted::TailCall(c, kSender);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00242B00, F_00242B00, nullptr, 552},
    {0x00242D28, F_00242D28, nullptr, 432},
    {0x00242ED8, F_00242ED8, nullptr, 768},
};
