// The submenu machine preview's mesh routines (guest 0x242b00-0x244367): the vertex projection of
// one mesh (positions through the matrix in vf1-vf4 to `ScreenVertex` and `VertexQ` tables, with
// the ADC mark of the out-of-range vertices) and the mesh lighting (each normal's colour from the
// three directional lights in vf5-vf10 and the ambient colour in vf11, times the model colour,
// capped by the ceiling vector and converted to integers) and the packet submit (the set-up
// packet, one GIF packet per textured primitive group with each vertex's ST, colour and position,
// and the closing packet, each sent through the menu packet sender 0x248778), and the part pose
// matrices (the matrix of one node of one part of the model for one pass: a matrix the preview
// record holds, or, for the parts 9 to 13 that the case table at 0x436a90 sends to a case, the
// parent matrix the case builds from the marker matrix and a record matrix, walked down the part's
// node tree into the frame's work array, of which the wanted node's slot is copied out).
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
//    drawn group of 0 vertices stops the run (lifted::UnknownCase, the case being the group's
//    address): the guest's vertex loop would not end before its cursor wrapped round the address
//    space, writing over all of memory.
//  - The pose matrices routine is in the per-instruction form: its computed jump through the case
//    table can land on any of its instructions, and it takes one unit before every instruction.
//    The addresses its stretches start at: the entry, the record-matrix path 0x243224, the
//    dispatch 0x243314 and the jump's empty delay slot 0x243340; case 0x243344 with its pass
//    test 0x243354, its pass-0 call 0x24335c, the returns of its calls 0x24336c, 0x24340c and
//    0x2434c4, its pass-1 path 0x2433fc and its walk 0x2434a0; the gates 0x2434cc and 0x243af0 and
//    the member choices 0x2434dc and 0x243b00; in each of the four slot-10/11 members (set-up
//    0x2434e4, 0x2437ec, 0x243b08, 0x243e0c) the steps at +0x0, +0xc, +0x8c, +0xe8, +0xf4,
//    +0x154, +0x18c, +0x1ac and, after the offset call, +0x1c0, +0x1cc, +0x23c, +0x260, +0x278,
//    +0x288, +0x28c, the veto test +0x2a8, the tests of the 208-byte record's byte +0x2b4 and
//    +0x2c0, +0x2c8, +0x2dc, +0x2ec and +0x2f0; case 0x244110 with its remainder test 0x244120,
//    0x244160, its 10.0 path 0x244168, 0x24417c and the join 0x244180; the walk tail 0x244220 and
//    0x24422c; case 0x244234 with its call 0x244244, 0x244258 and 0x24430c; the exit 0x244310,
//    the reload of ra 0x244338, the epilogue 0x24433c and the last delay slot 0x244364. Each
//    stretch is charged on every arrival, one unit an instruction from where it was entered to
//    the next named address; a stretch that ends with a branch or call counts it and its delay
//    slot as one unit (unless entered at the delay slot itself). The branches inside the
//    record-matrix path, the dispatch, the copy loops and the remainder test, whose places are not
//    known, have their delay slots counted as units of their own. The copy loops of the members
//    charge each further turn one unit at their stretch's first address. A case-table word inside
//    a stretch enters it there; a word outside the routine continues the guest there through the
//    dispatcher, the frame still open; 0x244364 entered alone releases the frame and continues at
//    0x244368.
//  - Its readings where the game's code is not known: the 0x243354, 0x24335c, 0x2433fc, 0x2434a0,
//    0x244120, 0x244168 and 0x244244 stretches and the members' test steps start where the
//    instruction counts of their steps put them (the gates are four instructions, the calls'
//    set-ups end at 0x243364, 0x243404, 0x2434bc, 0x244174 and 0x244250); the entry's branch on
//    part 1's code has its delay slot inside the entry (0x243220); the members S3 and S4, whose
//    offset selector 0.0 takes one instruction less, lie 4 bytes earlier from their offset call's
//    return on, and S5, whose copies are ordered differently, from its second copy on. The early exit at part 1's
//    code -1 and the return of the record-matrix path go through the reload at 0x244338; the
//    dispatch takes the part's source word from the table again (the register holding it is not
//    known) and keeps the case-table word it jumps to in no guest register.
//  - The divisions, conversions and no-ops go through lifted::Cop2Slow with their instruction
//    words; the products, sums and Q operations are done inline as VU0 macro FMAC operations, in
//    the order of the guest's pass.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// COP2 words the projection runs through lifted::Cop2Slow.
constexpr u32 kDivVf16 = 0x4BF003BC, kDivVf17 = 0x4BF103BC, kDivVf18 = 0x4BF203BC;
constexpr u32 kToFixedVf16 = 0x4BF0817D, kToFixedVf17 = 0x4BF1897D, kToFixedVf18 = 0x4BF2917D;
constexpr u32 kVnop = 0x4A0002FF;

constexpr u32 kLaneZMask = 0x2, kLanesXyz = 0xE, kLaneW = 0x1;

// The lighting's loop heads, its ceiling vector and its conversions.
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
// Step B: every lane below vf0.x (0.0) becomes 0.0.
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
constexpr u32 kSetUpReturn = 0x00242FC4, kGroupReturn = 0x00243130;
constexpr u32 kSubmitFrame = 176;
constexpr u32 kKickMarker = 0x437F0000;  // 255.0
constexpr u32 kRegTest1 = 0x47, kRegAlpha1 = 0x42, kRegXyOffset1 = 0x18, kRegTex1 = 0x14, kRegTex0 = 0x06;

void PutTag(u32 a, u32 w0) {
  W32(a, w0);
  W32(a + 4, 0x10000000);
  W32(a + 8, 0x0000000E);
  W32(a + 12, 0);
}

}  // namespace

// Preview vertex projection: a3 vertices from a0 through the matrix in vf1-vf4, each divided by
// its w and stored as fixed point at a1 with Q = 1/w at a2; out-of-range vertices get ADC.
void F_00242B00(lifted::Context& c) {
  u32 src = Lo(c, kA0), scr = Lo(c, kA1), qs = Lo(c, kA2);
  i64 count = static_cast<i64>(c.gpr[kA3]);
  u64 v0 = 1, v1 = c.gpr[kV1];
  if (count >= 3) {
    do {
      lifted::LoopHead(c, game::kTripleHead);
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
      lifted::LoopHead(c, game::kSingleHead);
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
  LoadVf(c, 27, game::kCeiling);
  u32 normals = Lo(c, kA1), colours = Lo(c, kA2);
  i64 count = static_cast<i64>(c.gpr[kA3]);
  if (count >= 3) {
    do {
      lifted::LoopHead(c, game::kLightTripleHead);
      LoadVf(c, 16, normals);
      VuLightDirections(c, 16);
      LoadVf(c, 17, normals + 16);
      VuLightDirections(c, 17);
      LoadVf(c, 18, normals + 32);
      VuLightDirections(c, 18);
      for (unsigned r = 16; r <= 18; ++r) VuClampBelowZero(c, r);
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
    lifted::LoopHead(c, game::kLightSingleHead);
    LoadVf(c, 16, normals);
    VuLightDirections(c, 16);
    Nops(c, 2);
    VuClampBelowZero(c, 16);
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
  Set(c, kV1, game::kCeiling);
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
  Set(c, kS0, game::kBufferStarts);
  Set(c, kFp, game::kBufferStarts);
  c.gpr[kS1] = c.gpr[kA3];
  c.gpr[kS2] = c.gpr[kA2];
  c.gpr[kS3] = c.gpr[kT0];
  c.gpr[kS5] = c.gpr[kT3];
  c.gpr[kS6] = c.gpr[kT2];
  c.gpr[kS7] = c.gpr[kT1];

  u32 b = GifPacketStart();
  PutTag(b, 0x00008003);
  StorePair(b + 16, 0x7000F, kRegTest1);
  StorePair(b + 32, 0x44, kRegAlpha1);
  StorePair(b + 48, (static_cast<u64>(S32(R32(game::kFieldWord))) << 35) + 0x00007C0000006000ull, kRegXyOffset1);
  CallArgs(c, kSetUpReturn - 8, game::kSender, {b + 64});

  u32 count = R16(mesh_entry + 48);
  u32 g = R32(buffers + 12);
  b = GifPacketStart();
  Set(c, kS2, count);
  Set(c, kS1, g);
  while (count != 0) {
    lifted::LoopHead(c, game::kGroupHead);
    const u32 n = R16(g);
    const u32 prim = R16(g + 6);
    count -= 1;
    Set(c, kS2, count);
    u32 v = g + 32;
    const u32 end = v + 32 * n;
    if ((prim & 0x10) != 0) {
      if (n == 0) lifted::UnknownCase(game::kSubmit, g);
      W32(tag, n | 0x8000);
      W32(tag + 4, (prim << 15) | 0x30004000);
      if (R32(sp) != 0) W32(tag + 4, (prim << 15) | 0x30204000);
      CopyQuad(b, tex_tag);
      StorePair(b + 16, R64(g + 24), kRegTex1);
      StorePair(b + 32, R64(g + 8), kRegTex0);
      CopyQuad(b + 48, tag);
      u32 out = b + 64;
      u32 h = 0;
      Set(c, lifted::kAt, kKickMarker);
      c.fpr[1] = kKickMarker;
      do {
        lifted::LoopHead(c, game::kVertexHead);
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
          if (FloatEqual(c.fpr[0], kKickMarker)) W32(out + 44, w | 0x8000);
        }
        v += 32;
        out += 48;
      } while (v != end);
      CallArgs(c, kGroupReturn - 8, game::kSender, {out});
      b = GifPacketStart();
    }
    g = end;
    Set(c, kS1, g);
  }

  b = GifPacketStart();
  PutTag(b, 0x00008001);
  StorePair(b + 16, (static_cast<u64>(S32(R32(game::kFieldWord))) << 35) + 0x0000790000006C00ull, kRegXyOffset1);
  for (unsigned i = 0; i < 10; ++i) c.gpr[saved(i)] = R64(sp + 16 + 16 * i);
  c.gpr[kSp] = entry_sp;
  Set(c, kA0, b + 32);
  lifted::TailCall(c, game::kSender);
}

namespace {

// ---- the part pose matrices ----

constexpr u32 kPoseFrame = 1840;
constexpr u32 kOne = 0x3F800000;

// The saved registers, in the entry's order of stores (i = 0 ... 9), and their frame slots.
constexpr unsigned SavedInOrder(unsigned i) {
  switch (i) {
    case 0: return kFp;
    case 1: return kS7;
    case 2: return kS2;
    case 3: return kS1;
    case 4: return kS0;
    case 5: return kRa;
    default: return kS6 + 6 - i;  // s6, s5, s4, s3
  }
}
constexpr u32 SaveSlot(unsigned r) {
  switch (r) {
    case kS0: return 1680;
    case kS1: return 1696;
    case kS2: return 1712;
    case kS3: return 1728;
    case kS4: return 1744;
    case kS5: return 1760;
    case kS6: return 1776;
    case kS7: return 1792;
    case kFp: return 1808;
    default: return 1824;  // ra
  }
}
// The epilogue's order of reloads after ra (i = 0 ... 8): fp, s7, s6, ..., s0.
constexpr unsigned ReloadedInOrder(unsigned i) { return i == 0 ? kFp : kS7 + 1 - i; }

// The named addresses outside the slot-10/11 family.
constexpr u32 kPRecord = 0x00243224, kPDispatch = 0x00243314, kPJumpSlot = 0x00243340;
constexpr u32 kPAPassTest = 0x00243354, kPAPassZero = 0x0024335C, kPAFirst = 0x0024336C, kPAOther = 0x002433FC,
              kPAOtherBack = 0x0024340C, kPAWalk = 0x002434A0, kPAWalkBack = 0x002434C4;
constexpr u32 kPChooseTen = 0x002434DC, kPChooseEleven = 0x00243B00;
constexpr u32 kPDRemainder = 0x00244120, kPDHigh = 0x00244160, kPDLow = 0x00244168, kPDLowBack = 0x0024417C,
              kPDJoin = 0x00244180, kPTail = 0x00244220, kPTailBack = 0x0024422C;
constexpr u32 kPECall = 0x00244244, kPEBack = 0x00244258, kPWalkBack = 0x0024430C;
constexpr u32 kPExit = 0x00244310, kPReloadRa = 0x00244338, kPEpilogue = 0x0024433C, kPLastSlot = 0x00244364;

// One member of the slot-10/11 family: its set-up address, the record word of its 160-byte
// record, whether s6 takes 4 x the pass, the offset selector, its scratch matrix, its two angles,
// and from which offset (in the first member's layout) its code lies 4 bytes earlier.
struct Member {
  u32 base, record;
  bool pass_offset;
  u32 selector, scratch, angle_two, angle_three, shift_from;
};
constexpr u32 kNoShift = 0x400;
constexpr Member kMembers[] = {
    {0x002434E4, 672, false, 0x40000000, 1424, 0x004400B0, 0x004400B4, kNoShift},
    {0x002437EC, 672, true, 0x00000000, 1488, 0x004400B8, 0x004400BC, 0x1C0},
    {0x00243B08, 736, false, 0x00000000, 1552, 0x004400C0, 0x004400C4, 0x1C0},
    {0x00243E0C, 736, true, 0x40000000, 1616, 0x004400C8, 0x004400CC, 0xE8},
};
constexpr u32 kMemberEnds[] = {0x002437EC, 0x00243AF0, 0x00243E0C, 0x00244110};

// The member's steps, by offset from its set-up address in the first member's layout.
// clang-format off
enum MemberStep : u32 {
  kMSetUp = 0x000, kMFirstUnaligned = 0x00C, kMFirstAligned = 0x08C, kMSecond = 0x0E8,
  kMSecondUnaligned = 0x0F4, kMSecondAligned = 0x154, kMLast16 = 0x18C, kMOffset = 0x1AC,
  kMOffsetBack = 0x1C0, kMProduct = 0x1CC, kMKindTwo = 0x23C, kMRotateTwo = 0x260,
  kMRotateTwoBack = 0x278, kMKindTwoDone = 0x288, kMKindThree = 0x28C, kMVetoTest = 0x2A8,
  kMSecondRecordTest = 0x2B4, kMOneTest = 0x2C0, kMRotateThree = 0x2C8,
  kMRotateThreeBack = 0x2DC, kMHandOver = 0x2EC, kMHandOverRest = 0x2F0,
};
// clang-format on
constexpr bool IsMemberStep(u32 off) {
  switch (off) {
    case kMSetUp: case kMFirstUnaligned: case kMFirstAligned: case kMSecond: case kMSecondUnaligned:
    case kMSecondAligned: case kMLast16: case kMOffset: case kMOffsetBack: case kMProduct: case kMKindTwo:
    case kMRotateTwo: case kMRotateTwoBack: case kMKindTwoDone: case kMKindThree: case kMVetoTest:
    case kMSecondRecordTest: case kMOneTest: case kMRotateThree:
    case kMRotateThreeBack: case kMHandOver: case kMHandOverRest:
      return true;
    default:
      return false;
  }
}
// The guest address of step off of member m.
constexpr u32 MemberPc(const Member& m, u32 off) { return m.base + off - (off >= m.shift_from ? 4 : 0); }
// The member whose code holds t, or -1.
int MemberAt(u32 t) {
  for (int k = 0; k < 4; ++k)
    if (t >= kMembers[k].base && t < kMemberEnds[k]) return k;
  return -1;
}
// The step offset (first member's layout) of the address t inside member m.
constexpr u32 MemberOffset(const Member& m, u32 t) {
  const u32 off = t - m.base;
  return m.shift_from != kNoShift && off >= m.shift_from - 4 ? off + 4 : off;
}

// Whether the member step at off ends with a branch or call and its delay slot.
constexpr bool MemberStepEndsInDelaySlot(u32 off) {
  switch (off) {
    case kMSetUp: case kMFirstUnaligned: case kMSecond: case kMSecondUnaligned: case kMOffset: case kMKindTwo:
    case kMRotateTwo: case kMRotateTwoBack: case kMKindThree: case kMVetoTest: case kMSecondRecordTest:
    case kMOneTest: case kMRotateThree: case kMRotateThreeBack: case kMHandOverRest:
      return true;
    default:
      return false;
  }
}

bool PoseNamed(u32 t);

// Whether the stretch at the named address s ends with a branch or call and its delay slot, which
// count one unit together.
bool EndsInDelaySlot(u32 s) {
  switch (s) {
    case game::kPEntry: case game::kPSlotTwoA: case kPAPassTest: case kPAPassZero: case kPAFirst: case kPAOther:
    case kPAWalk:
    case kPAWalkBack:
    case game::kPGateTen:
    case kPChooseTen:
    case game::kPGateEleven:
    case kPChooseEleven:
    case game::kPSlotTwoD: case kPDRemainder: case kPDHigh: case kPDLow: case kPTail: case kPTailBack:
    case game::kPSlotTwoE: case kPECall: case kPEBack:
      return true;
    default:
      break;
  }
  const int k = MemberAt(s);
  return k >= 0 && MemberStepEndsInDelaySlot(MemberOffset(kMembers[k], s));
}

bool PoseNamed(u32 t) {
  switch (t) {
    case game::kPEntry: case kPRecord: case kPDispatch: case kPJumpSlot: case game::kPSlotTwoA: case kPAPassTest:
    case kPAPassZero: case kPDRemainder: case kPECall: case kPAFirst:
    case kPAOther: case kPAOtherBack: case kPAWalk: case kPAWalkBack: case game::kPGateTen: case kPChooseTen:
    case game::kPGateEleven: case kPChooseEleven: case game::kPSlotTwoD: case kPDHigh: case kPDLow: case kPDLowBack:
    case kPDJoin: case kPTail: case kPTailBack: case game::kPSlotTwoE: case kPEBack: case kPWalkBack: case kPExit:
    case kPReloadRa: case kPEpilogue: case kPLastSlot:
      return true;
    default:
      break;
  }
  const int k = MemberAt(t);
  return k >= 0 && IsMemberStep(MemberOffset(kMembers[k], t));
}

// The 128-bit register r from / to the aligned quadword at a (LQ, SQ).
void LoadQuadReg(Context& c, unsigned r, u32 a) {
  const Quad q = LoadQuad(a);
  c.gpr[r] = q.lo;
  c.gpr_hi[r] = q.hi;
}
void StoreQuadReg(const Context& c, unsigned r, u32 a) { StoreQuad(a, {c.gpr[r], c.gpr_hi[r]}); }

// The 64 bytes at from to to through a2, a3, t0 and t1, all four loaded before the first store.
void CopyMatrixThroughRegs(Context& c, u32 from, u32 to) {
  constexpr unsigned regs[] = {kA2, kA3, kT0, kT1};
  for (unsigned i = 0; i < 4; ++i) LoadQuadReg(c, regs[i], from + 16 * i);
  for (unsigned i = 0; i < 4; ++i) StoreQuadReg(c, regs[i], to + 16 * i);
}

// R = O x M: vf16-vf19 = M's rows, vf22-vf25 = O's rows, row i of the result = vf(22+i) through
// M, stored at out.
void PoseProduct(Context& c, u32 m, u32 o, u32 out) {
  for (unsigned i = 0; i < 4; ++i) LoadVf(c, 16 + i, m + 16 * i);
  for (unsigned i = 0; i < 4; ++i) LoadVf(c, 22 + i, o + 16 * i);
  for (unsigned i = 0; i < 4; ++i) VuTransformPoint(c, 22 + i, 16);
  for (unsigned i = 0; i < 4; ++i) StoreVf(c, 22 + i, out + 16 * i);
}

// One 32-byte block from s to d as four doublewords through the registers r, all loaded first.
void MoveBlock(Context& c, u32 s, u32 d, const unsigned (&r)[4]) {
  for (unsigned i = 0; i < 4; ++i) c.gpr[r[i]] = R64(s + 8 * i);
  for (unsigned i = 0; i < 4; ++i) W64(d + 8 * i, c.gpr[r[i]]);
}

// The gate on the part code at s0 + field: on -1, v0 = -1 and, with ra reloaded in the branch's
// delay slot, the epilogue next (or, without, the reload of ra).
u32 Gate(Context& c, u32 field, u32 open, bool reload = true) {
  const u32 sp = Sp(c), s0 = Lo(c, kS0);
  Set(c, kV1, static_cast<u32>(RS16(s0 + field)));
  Set(c, kV0, 0xFFFFFFFFu);
  if (c.gpr[kV1] == c.gpr[kV0]) {
    if (!reload) return kPReloadRa;
    c.gpr[kRa] = R64(sp + SaveSlot(kRa));
    return kPEpilogue;
  }
  return open;
}

// F_001F8AC8 from the call at site with a0 = sp, a1 = the word at s0 + field, f12 = selector.
void MarkerMatrix(Context& c, u32 site, u32 field, u32 selector) {
  Set(c, lifted::kAt, selector);
  c.fpr[12] = selector;
  Set(c, kA1, R32(Lo(c, kS0) + field));
  Set(c, kA0, Sp(c));
  CallFrom(c, site, game::kMarkerMatrix);
}

// 1.0 into the w lane of O's row 3 (sp+76), through at and f0.
void OffsetW(Context& c) {
  Set(c, lifted::kAt, kOne);
  c.fpr[0] = kOne;
  W32(Sp(c) + 76, c.fpr[0]);
}

// One step of member m at offset off; the next address.
u32 MemberStepRun(Context& c, const Member& m, u32 off, u32 at) {
  const u32 sp = Sp(c);
  switch (off) {
    case kMSetUp:
      Set(c, kV0, Lo(c, kV1) & 7);
      Set(c, kA0, sp + 1056);
      return MemberPc(m, Lo(c, kV0) == 0 ? kMFirstAligned : kMFirstUnaligned);
    case kMFirstUnaligned:
    case kMFirstAligned: {
      const u32 s0 = Lo(c, kS0);
      Set(c, kS4, Lo(c, kS1) << 6);
      Set(c, kA1, R32(s0 + 224));
      Set(c, kA2, Lo(c, kV1) + 160);
      Set(c, kS3, sp + 16);
      Set(c, kS1, sp + 96);
      Set(c, kS5, s0 + 16);
      Set(c, kS6, m.pass_offset ? Lo(c, kS2) << 2 : 0);
      Set(c, kV0, sp + 1216);
      Set(c, kS2, s0 + 1600);
      bool first = true;
      do {
        if (!first) lifted::LoopHead(c, at);
        first = false;
        MoveBlock(c, Lo(c, kV1), Lo(c, kA0), {kA3, kT0, kT1, kT2});
        Set(c, kV1, Lo(c, kV1) + 32);
        Set(c, kA0, Lo(c, kA0) + 32);
      } while (Lo(c, kV1) != Lo(c, kA2));
      c.gpr[kA0] = c.gpr[kV0];
      return MemberPc(m, kMSecond);
    }
    case kMSecond:
      Set(c, kV0, Lo(c, kA1) & 7);
      c.gpr[kV1] = c.gpr[kA1];
      return MemberPc(m, Lo(c, kV0) == 0 ? kMSecondAligned : kMSecondUnaligned);
    case kMSecondUnaligned:
    case kMSecondAligned: {
      Set(c, kV0, Lo(c, kA1) + 192);
      bool first = true;
      do {
        if (!first) lifted::LoopHead(c, at);
        first = false;
        if (off == kMSecondUnaligned)
          MoveBlock(c, Lo(c, kV1), Lo(c, kA0), {kA1, kA2, kA3, kT0});
        else
          MoveBlock(c, Lo(c, kV1), Lo(c, kA0), {kT1, kT2, kA1, kA2});
        Set(c, kV1, Lo(c, kV1) + 32);
        Set(c, kA0, Lo(c, kA0) + 32);
      } while (Lo(c, kV1) != Lo(c, kV0));
      return MemberPc(m, kMLast16);
    }
    case kMLast16:
      c.gpr[kA3] = R64(Lo(c, kV1));
      c.gpr[kT0] = R64(Lo(c, kV1) + 8);
      W64(Lo(c, kA0), c.gpr[kA3]);
      W64(Lo(c, kA0) + 8, c.gpr[kT0]);
      return MemberPc(m, kMOffset);
    case kMOffset:
      if (m.selector != 0) Set(c, lifted::kAt, m.selector);
      c.fpr[12] = m.selector;
      Set(c, kA0, sp);
      Set(c, kA1, R32(Lo(c, kS0) + 72));
      CallFrom(c, MemberPc(m, kMOffsetBack) - 8, game::kMarkerMatrix);
      return MemberPc(m, kMOffsetBack);
    case kMOffsetBack:
      OffsetW(c);
      return MemberPc(m, kMProduct);
    case kMProduct:
      PoseProduct(c, Lo(c, kS2), Lo(c, kS3), Lo(c, kS1));
      return MemberPc(m, kMKindTwo);
    case kMKindTwo: {
      Set(c, kV0, R16(sp + 1188));
      Set(c, kA1, 2);
      Set(c, kA0, R32(game::kPartDataWord));
      Set(c, kV0, Lo(c, kV0) << 7);
      W32(game::kWalkCounter, 0);
      Set(c, kV0, Lo(c, kA0) + Lo(c, kV0));
      Set(c, kV1, static_cast<u32>(RS8(Lo(c, kV0) + 3)));
      const bool two = c.gpr[kV1] == c.gpr[kA1];
      Set(c, kV0, R16(sp + 1188));
      return MemberPc(m, two ? kMRotateTwo : kMKindThree);
    }
    case kMRotateTwo:
    case kMRotateThree: {
      const bool two = off == kMRotateTwo;
      if (two) Set(c, kS0, sp + m.scratch);
      Set(c, kA1, game::kBaseMatrix);
      c.fpr[12] = R32(two ? m.angle_two : m.angle_three);
      c.gpr[kA0] = c.gpr[kS0];
      const u32 back = MemberPc(m, two ? kMRotateTwoBack : kMRotateThreeBack);
      CallFrom(c, back - 8, game::kRotateX);
      return back;
    }
    case kMRotateTwoBack:
    case kMRotateThreeBack: {
      c.gpr[kA2] = c.gpr[kS0];
      c.gpr[kA0] = c.gpr[kS1];
      c.gpr[kA1] = c.gpr[kA0];
      const u32 back = MemberPc(m, off == kMRotateTwoBack ? kMKindTwoDone : kMHandOver);
      CallFrom(c, back - 8, game::kMatrixProduct);
      return back;
    }
    case kMKindTwoDone:
      Set(c, kV0, R16(sp + 1188));
      return MemberPc(m, kMKindThree);
    case kMKindThree: {
      Set(c, kA1, 3);
      Set(c, kA0, R32(game::kPartDataWord));
      Set(c, kV0, Lo(c, kV0) << 7);
      Set(c, kV0, Lo(c, kA0) + Lo(c, kV0));
      Set(c, kV1, static_cast<u32>(RS8(Lo(c, kV0) + 3)));
      const bool three = c.gpr[kV1] == c.gpr[kA1];
      Set(c, kV0, Lo(c, kS4) + Lo(c, kS6));
      return MemberPc(m, three ? kMVetoTest : kMHandOverRest);
    }
    case kMVetoTest: {
      Set(c, kV0, R8(sp + 1184));
      const bool veto = c.gpr[kV0] != 0;
      Set(c, kV0, Lo(c, kS4) + Lo(c, kS6));
      return MemberPc(m, veto ? kMHandOverRest : kMSecondRecordTest);
    }
    case kMSecondRecordTest: {
      Set(c, kV1, R8(sp + 1352));
      const bool zero = c.gpr[kV1] == 0;
      Set(c, kV0, 1);
      return MemberPc(m, zero ? kMHandOver : kMOneTest);
    }
    case kMOneTest: {
      const bool one = c.gpr[kV1] == c.gpr[kV0];
      Set(c, kS0, sp + m.scratch);
      return MemberPc(m, one ? kMHandOver : kMRotateThree);
    }
    case kMHandOver:
      Set(c, kV0, Lo(c, kS4) + Lo(c, kS6));
      return MemberPc(m, kMHandOverRest);
    default:  // kMHandOverRest
      Set(c, kA2, sp + 96);
      Set(c, kV0, Lo(c, kV0) + Lo(c, kS5));
      c.gpr[kA3] = c.gpr[kA2];
      Set(c, kA0, R32(Lo(c, kV0)));
      c.gpr[kT0] = 0;
      return kPTail;
  }
}

// The walk call at site, a0 holding the root node word: a1 = a0 + 16 in the call's delay slot.
void Walk(Context& c, u32 site, u32 walker) {
  Set(c, kA1, Lo(c, kA0) + 16);
  CallFrom(c, site, walker);
}

}  // namespace

// Part pose matrices: a0 = the preview record, a1 = the part index, a2 = the pass, a3 = the node
// index, t0 = the output Matrix4; v0 = the address copied from, or -1 when nothing was written.
void F_002431D8(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kPEntry;
  for (;;) {
    // The stretch from where it was entered, a branch or call and its delay slot one unit.
    const u32 to = NextNamed(at, game::kPreviewAreas, PoseNamed), from = entry.From(at, to);
    const u32 units = (to - from) / 4;
    lifted::ChargeStretch(c, from, units > 1 && EndsInDelaySlot(at) ? units - 1 : units);
    const int member = MemberAt(at);
    if (member >= 0) {
      const Member& m = kMembers[member];
      at = MemberStepRun(c, m, MemberOffset(m, at), at);
      continue;
    }
    const u32 sp = Sp(c);
    const u32 s0 = Lo(c, kS0);
    switch (at) {
      case game::kPEntry: {
        const u32 low = OpenFrame(c, kPoseFrame);
        Set(c, kV0, 0xFFFFFFFFu);
        for (unsigned i = 0; i < 10; ++i) W64(low + SaveSlot(SavedInOrder(i)), c.gpr[SavedInOrder(i)]);
        c.gpr[kFp] = c.gpr[kT0];
        c.gpr[kS7] = c.gpr[kA3];
        c.gpr[kS2] = c.gpr[kA2];
        c.gpr[kS0] = c.gpr[kA0];
        c.gpr[kS1] = c.gpr[kA1];
        Set(c, kA0, static_cast<u32>(RS16(Lo(c, kS0) + 112)));
        at = c.gpr[kA0] == c.gpr[kV0] ? kPReloadRa : kPRecord;
        break;
      }
      case kPRecord: {
        const i32 t = RS32(game::kSourceTable + 4 * Lo(c, kS1));
        if (t <= 0) {
          at = kPDispatch;
          break;
        }
        u32 source;
        if (Lo(c, kS1) != 4) {
          source = s0 + 1408 + 64 * (Lo(c, kS7) + static_cast<u32>(t));
        } else {
          const i32 r = SLo(c, kA0) % 100;
          source = s0 + (r == 0 || r == 3 || r == 4 ? 1920 : 2048) + 64 * Lo(c, kS7);
        }
        CopyMatrixThroughRegs(c, source, Lo(c, kFp));
        Set(c, kV0, source);
        at = kPReloadRa;
        break;
      }
      case kPDispatch: {
        const i32 t = RS32(game::kSourceTable + 4 * Lo(c, kS1));
        Set(c, kV1, Lo(c, kS7) << 6);
        if (t < 0) {
          at = kPExit;
          break;
        }
        const u32 index = Lo(c, kS1) - 9;
        if (index >= 5) {
          at = kPWalkBack;
          break;
        }
        const u32 target = R32(game::kCaseTable436A90 + 4 * index);
        if (!entry.Jump(target, game::kPEntry, game::kPreviewAreas, PoseNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case kPJumpSlot:
        at = game::kPSlotTwoA;
        break;
      case game::kPSlotTwoA:
        at = Gate(c, 176, kPAPassTest);
        break;
      case kPAPassTest:
        Set(c, kA1, R32(s0 + 136));
        at = c.gpr[kA2] != 0 ? kPAOther : kPAPassZero;
        break;
      case kPAPassZero:
        MarkerMatrix(c, kPAFirst - 8, 136, 0x40C00000);
        at = kPAFirst;
        break;
      case kPAFirst:
      case kPAOtherBack:
        OffsetW(c);
        Set(c, kA0, s0 + (at == kPAFirst ? 2496 : 2240));
        Set(c, kV1, sp + 16);
        Set(c, kA2, sp + 96);
        PoseProduct(c, Lo(c, kA0), Lo(c, kV1), Lo(c, kA2));
        Set(c, kV0, Lo(c, kS1) << 6);
        if (at == kPAOtherBack) Set(c, kV0, Lo(c, kV0) + (Lo(c, kS2) << 2));
        at = kPAWalk;
        break;
      case kPAOther:
        MarkerMatrix(c, kPAOtherBack - 8, 136, 0x40800000);
        at = kPAOtherBack;
        break;
      case kPAWalk:
        Set(c, kT2, R32(s0 + 160));
        Set(c, kV0, Lo(c, kV0) + s0);
        c.gpr[kA3] = c.gpr[kA2];
        Set(c, kA0, R32(Lo(c, kV0) + 16));
        c.gpr[kT0] = 0;
        W32(game::kWalkCounter, 0);
        c.gpr[kT1] = 0;
        Walk(c, kPAWalkBack - 8, game::kWalkWithRecord);
        at = kPAWalkBack;
        break;
      case kPAWalkBack:
        Set(c, kV1, Lo(c, kS7) << 6);
        at = kPExit;
        break;
      case game::kPGateTen:
      case game::kPGateEleven:
        at = Gate(c, 240, at == game::kPGateTen ? kPChooseTen : kPChooseEleven);
        break;
      case kPChooseTen:
      case kPChooseEleven: {
        const bool ten = at == kPChooseTen;
        Set(c, kV1, R32(s0 + (ten ? 672 : 736)));
        const int k = (ten ? 0 : 2) + (c.gpr[kS2] != 0 ? 1 : 0);
        at = kMembers[k].base;
        break;
      }
      case game::kPSlotTwoD: {
        at = Gate(c, 176, kPDRemainder, false);
        Set(c, kV1, 100);
        break;
      }
      case kPDRemainder: {
        Set(c, kA1, Lo(c, kS1) << 6);
        Set(c, kV0, Lo(c, kA1) + s0);
        Set(c, kA0, static_cast<u32>(RS16(Lo(c, kV0) + 48)));
        const i32 divisor = SLo(c, kV1), dividend = SLo(c, kA0);
        if (divisor == 0) lifted::Trap(0x0024412C);
        c.lo = S32(static_cast<u32>(dividend / divisor));
        c.hi = S32(static_cast<u32>(dividend % divisor));
        Set(c, kV0, static_cast<u32>(c.hi) - 21);
        Set(c, kV0, c.gpr[kV0] < 3 ? 1 : 0);
        c.gpr[kS4] = c.gpr[kA1];
        if (Lo(c, kV0) == 0) {
          at = kPDLow;
          break;
        }
        MarkerMatrix(c, kPDHigh - 8, 136, 0x41300000);
        at = kPDHigh;
        break;
      }
      case kPDHigh:
        Set(c, lifted::kAt, kOne);
        at = kPDJoin;
        break;
      case kPDLow:
        MarkerMatrix(c, kPDLowBack - 8, 136, 0x41200000);
        at = kPDLowBack;
        break;
      case kPDLowBack:
        Set(c, lifted::kAt, kOne);
        at = kPDJoin;
        break;
      case kPDJoin:
        c.fpr[0] = Lo(c, lifted::kAt);
        Set(c, kA0, s0 + 2688);
        Set(c, kV1, sp + 16);
        Set(c, kA2, sp + 96);
        W32(sp + 76, c.fpr[0]);
        PoseProduct(c, Lo(c, kA0), Lo(c, kV1), Lo(c, kA2));
        Set(c, kV0, Lo(c, kS2) << 2);
        W32(game::kWalkCounter, 0);
        Set(c, kV0, Lo(c, kS4) + Lo(c, kV0));
        c.gpr[kA3] = c.gpr[kA2];
        Set(c, kV0, Lo(c, kV0) + s0);
        c.gpr[kT0] = 0;
        Set(c, kA0, R32(Lo(c, kV0) + 16));
        at = kPTail;
        break;
      case kPTail:
        Set(c, kT1, 0xFFFFFFFFu);
        Walk(c, kPTailBack - 8, game::kTreeWalk);
        at = kPTailBack;
        break;
      case kPTailBack:
        Set(c, kV1, Lo(c, kS7) << 6);
        at = kPExit;
        break;
      case game::kPSlotTwoE:
        at = Gate(c, 176, kPECall);
        break;
      case kPECall:
        MarkerMatrix(c, kPEBack - 8, 136, 0x41000000);
        at = kPEBack;
        break;
      case kPEBack:
        OffsetW(c);
        Set(c, kA0, s0 + 2368);
        Set(c, kV1, sp + 16);
        Set(c, kA2, sp + 96);
        PoseProduct(c, Lo(c, kA0), Lo(c, kV1), Lo(c, kA2));
        Set(c, kV0, Lo(c, kS2) << 2);
        Set(c, kV1, Lo(c, kS1) << 6);
        Set(c, kV0, Lo(c, kV1) + Lo(c, kV0));
        W32(game::kWalkCounter, 0);
        Set(c, kV0, Lo(c, kV0) + s0);
        c.gpr[kA3] = c.gpr[kA2];
        Set(c, kA0, R32(Lo(c, kV0) + 16));
        c.gpr[kT0] = 0;
        Set(c, kT1, 0xFFFFFFFFu);
        Walk(c, kPWalkBack - 8, game::kTreeWalk);
        at = kPWalkBack;
        break;
      case kPWalkBack:
        Set(c, kV1, Lo(c, kS7) << 6);
        at = kPExit;
        break;
      case kPExit:
        Set(c, kV0, sp + 96 + Lo(c, kV1));
        CopyMatrixThroughRegs(c, Lo(c, kV0), Lo(c, kFp));
        at = kPReloadRa;
        break;
      case kPReloadRa:
        c.gpr[kRa] = R64(sp + SaveSlot(kRa));
        at = kPEpilogue;
        break;
      case kPEpilogue:
        for (unsigned i = 0; i < 9; ++i) c.gpr[ReloadedInOrder(i)] = R64(sp + SaveSlot(ReloadedInOrder(i)));
        CloseFrame(c, kPoseFrame);
        return;
      default:  // kPLastSlot, entered alone
        CloseFrame(c, kPoseFrame);
        lifted::TailCall(c, game::kPreviewAreas);
        return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00242B00, F_00242B00, nullptr, 552},
    {0x00242D28, F_00242D28, nullptr, 432},
    {0x00242ED8, F_00242ED8, nullptr, 768},
    {0x002431D8, F_002431D8, nullptr, 4496},
};
