// The angle and approach routines and the menu 2D element routines (guest 0x24a4d0-0x24e497):
// the strip-wise upload of a menu picture and its CLUTs and the step over one; the TEX0 base
// patchers of a menu picture and of a sprite table; the twelve integer approaches
// (signed byte, unsigned byte, signed halfword, word; fixed step and two percentage variants
// each); the float approach by a fixed, proportional and clamped proportional step and the three
// rate-limited turns built on it; the vector approaches of a point toward a target point and the
// three-angle turns built on them; the angle wrap, signed difference and distance; the word and
// byte fills, the word, byte and halfword copies, the round-up to a multiple and the empty
// routine; the panel, text-box and sprite `MenuElement` initialisers, their per-frame steps (the
// panel animator, the text box animation, the sprite element's grow and fade), the boxed
// element drawer, the framed window drawer and the framed sprite element drawer.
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
//  - The vector approaches keep their 16-byte scratch area (the displacement, then the old point)
//    at sp + 0 of a 16-byte frame, and give the remaining join points and call return addresses
//    the game's code uses; the three-angle turns charge each of their three passes at its top and
//    the branch into the shift when a non-negative difference is long.
//  - The panel animator F_0024C928 keeps its glide target at sp + 0, its glide point at sp + 16
//    and the stepped alpha at sp + 32 of a 48-byte frame (two aligned vectors and a float do not
//    fit the 16-byte reading). Its calls, whose sites are not known, take entry + 8 (the fade-in),
//    + 16 (the glide), + 24 (the fade-out) and + 32 (the highlight fade), in the routine's order;
//    the glide's loop head 0x24cbe8 is charged on the path where the left edges differ.
//  - The text box step F_0024E040 and the sprite step F_0024D9E8 keep their alpha slot at sp + 0 of
//    a 16-byte frame.
//  - The boxed element drawer F_0024CF00 keeps its colour block at sp + 0 of a 16-byte frame; its
//    calls take entry + 8 (the shadow), + 16 ... + 48 (top, bottom, left, right, interior) and
//    + 56 (the sender), whether or not the shadow is drawn.
//  - The sprite table walkers charge each entry and each record pass at their entry.
//  - The picture uploads call the path wait from entry + 8, a strip's set-up, FlushCache and start
//    from + 16, + 24, + 32 and a CLUT's from + 40, + 48, + 56, in a 16-byte frame; each strip,
//    each CLUT pass and each read of a completion poll is charged at the routine's entry. A
//    picture whose PSM is neither PSMT4 nor PSMT8, or one too narrow for a strip height (PSMT4
//    below 4 pixels, PSMT8 of 1 pixel), stops the run (`lifted::UnknownCase`, the case the
//    PSM) after the path wait: what the game's code does with its strips is not known.
//  - The framed window drawer F_0024D2C0 keeps its two colour blocks at sp + 0 and sp + 16 of a
//    32-byte frame (two aligned quadwords); its sprite calls take entry + 8 ... + 72 (the nine
//    pieces), + 80 ... + 104 (the four corners, the same sites on both passes) and the sender
//    + 112. It charges the two-pass loop's head 0x24d748 on each pass; the backward branches of
//    its visibility test (to 0x24d31c and 0x24d378) are not charged, since which of its tests
//    take them is not known.
//  - The framed sprite element drawer F_0024DB98 calls from entry + 8 (the body), + 16 (its
//    send), + 24 ... + 80 (the eight frame pieces) and + 88 (the frame's send), in a 16-byte frame.
//  - The round-up's zero divisor is the divide's trap, reported at the routine's entry.
#include "generated/guest/names.h"
#include "lifted/slice_helpers.h"

namespace {

using namespace lifted::slice;

// The angle wrap's constants.
constexpr u32 kWrapTop = 0x00440184, kWrapPeriodAbove = 0x00440188, kWrapBottom = 0x0044018C,
              kWrapPeriodBelow = 0x00440190;

// Routines.
constexpr u32 kTextFormat = 0x00440E70;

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
  const u32 target = CallFloats(c, turn.entry + 8, game::kWrap, {c.fpr[12]});
  const u32 current = CallFloats(c, turn.entry + 16, game::kWrap, {R32(a0)});
  const u32 d = FloatSub(target, current);
  u32 t = target;
  const bool non_negative = !FloatBelow(d, 0);
  const bool crosses = non_negative ? FloatBelow(R32(turn.constants), d)
                                    : FloatBelow(R32(turn.constants + 4), FloatNeg(d));
  if (crosses) {
    if (non_negative) lifted::LoopHead(c, turn.crossing);
    t = FloatBelow(current, target) ? FloatSub(target, R32(turn.constants + 8))
                                    : FloatAdd(R32(turn.constants + 12), target);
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
  if (FloatEqual(value, t)) {
    Set(c, kV0, 0xFFFFFFFFu);
    c.fpr[0] = value;
    return;
  }
  const u32 d = FloatSub(t, value);
  u32 s = FloatMul(d, c.fpr[13]);
  if (FloatBelow(s, 0)) s = FloatNeg(s);
  if (FloatBelow(s, c.fpr[14])) s = c.fpr[14];
  if (clamped && FloatBelow(c.fpr[15], s)) s = c.fpr[15];
  Frame frame(c, 16);
  CallFloats(c, entry + 8, game::kMoveToward, {t, s});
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

// ---- strip-wise picture upload ----

namespace {

constexpr u32 kPsmt8 = 0x13, kPsmt4 = 0x14;

// One transfer: set-up, FlushCache and start, from the sites at site, site + 8 and site + 16.
void Transfer(Context& c, u32 site, u32 record, u32 base, u32 width, u32 psm, u32 w, u32 h, u32 data) {
  CallArgs(c, site, game::kFillUpload, {record, base, width, psm, 0, 0, w, h});
  CallArgs(c, site + 8, game::kFlushCache, {0});
  CallArgs(c, site + 16, game::kRunLoadImage, {record, data});
}

// The picture at a0 sent to GS memory: its pixels in strips of 64 KiB to texture base, then its
// CLUTs to the CLUT base (given: the base word, else the picture's TBP0 and CBP); v0 the next
// picture, or 0 for a size word of 0.
void UploadPicture(Context& c, u32 entry, u32 record, bool given, u32 texture_base, u32 clut_base) {
  const u32 p = Lo(c, kA0);
  const u32 size = R32(p);
  if (size == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kSync, {0, 0});
  u64 tex0 = R64(p + 16);
  const u32 psm = static_cast<u32>(tex0 >> 20) & 0x3F;
  const u32 width = 1u << (static_cast<u32>(tex0 >> 26) & 0xF), height = 1u << (static_cast<u32>(tex0 >> 30) & 0xF);
  if (psm != kPsmt4 && psm != kPsmt8) lifted::UnknownCase(entry, psm);
  const u32 strip = ((psm == kPsmt4 ? 0x20000u : 0x10000u) / width) & 0xFFFE;
  if (strip == 0) lifted::UnknownCase(entry, psm);
  u32 base = given ? texture_base : static_cast<u32>(tex0) & 0x3FFF;
  u32 data = p + 32, remaining = height;
  do {
    lifted::LoopHead(c, entry);
    const u32 rows = remaining < strip ? remaining : strip;
    const u32 tbw = static_cast<u32>(tex0 >> 14) & 0x3F;
    Transfer(c, entry + 16, record, base, tbw, psm, width, rows, data);
    tex0 = R64(p + 16);
    const u32 psm_now = static_cast<u32>(tex0 >> 20) & 0x3F, tbw_now = static_cast<u32>(tex0 >> 14) & 0x3F;
    if (psm_now == kPsmt4) {
      data += rows * tbw_now * 32;
      base += (rows * tbw_now * 8) >> 6;
    } else if (psm_now == kPsmt8) {
      data += rows * tbw_now * 64;
      base += (rows * tbw_now * 16) >> 6;
    }
    remaining = (remaining - rows) & 0xFFFF;
  } while (remaining != 0);
  WaitGifIdle(c, entry);
  const u32 n = R32(p + 24) >> 21;
  const u32 clut = p + 32 + R32(p + 4);
  for (u32 j = 0; j <= n; ++j) {
    lifted::LoopHead(c, entry);
    tex0 = R64(p + 16);
    const u32 kind = static_cast<u32>(tex0 >> 20) & 0x3F;
    if (kind != kPsmt4 && kind != kPsmt8) continue;
    const u32 cbp = given ? clut_base : static_cast<u32>(tex0 >> 37) & 0x3FFF;
    const u32 cpsm = static_cast<u32>(tex0 >> 51) & 0xF;
    const bool csm2 = ((tex0 >> 55) & 1) != 0;
    u32 dest = 0, bw = 1, w = 0, h = 0, from = clut;
    if (kind == kPsmt8) {
      dest = csm2 ? cbp + j : cbp + 4 * j;
      bw = csm2 ? 4 : 1;
      w = csm2 ? 256 : 16;
      h = csm2 ? 1 : 16;
      if (!csm2) from = clut + 1024 * j;
    } else {
      dest = cbp + j;
      w = csm2 ? 16 : 8;
      h = csm2 ? 1 : 2;
      if (!csm2) from = clut + 64 * j;
    }
    Transfer(c, entry + 40, record, static_cast<u32>(static_cast<i32>(static_cast<i16>(dest))), bw, cpsm, w, h, from);
    WaitGifIdle(c, entry);
  }
  Set(c, kV0, p + size);
}

}  // namespace

// The picture at a0 to the bases its TEX0 names.
void F_0024A4D0(lifted::Context& c) { UploadPicture(c, game::kPictureUpload, 0x01D25F10, false, 0, 0); }

// The picture at a0 stepped over: v0 = a0 + its size word.
void F_0024AA50(lifted::Context& c) { Set(c, kV0, Lo(c, kA0) + R32(Lo(c, kA0))); }

// The picture at a0 to texture base a1 and CLUT base a2.
void F_0024AA60(lifted::Context& c) { UploadPicture(c, game::kUploadSync, 0x01D25F70, true, Lo(c, kA1), Lo(c, kA2)); }

// ---- TEX0 base patchers ----

namespace {

constexpr u64 kKeptBits = 0xFFF8001FFFFFC000ull;

// A TEX0 value with TBP0 and CBP set to tbp and cbp (each cut to 14 bits).
u64 SetBases(u64 tex0, u32 tbp, u32 cbp) {
  return (tex0 & kKeptBits) | (tbp & 0x3FFF) | (static_cast<u64>(cbp & 0x3FFF) << 37);
}

// A TEX0 value with TBP0 and CBP moved by tbp and cbp, each within its 14 bits.
u64 MoveBases(u64 tex0, u32 tbp, u32 cbp) {
  return SetBases(tex0, static_cast<u32>(tex0 & 0x3FFF) + tbp, static_cast<u32>((tex0 >> 37) & 0x3FFF) + cbp);
}

// The picture's TEX0 at a0 + 16 patched, the data cache written back; v0 = a0.
template <typename Patch>
void PatchPicture(Context& c, u32 entry, Patch patch) {
  const u32 picture = Lo(c, kA0);
  W64(picture + 16, patch(R64(picture + 16), Lo(c, kA1), Lo(c, kA2)));
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kFlushCache, {0});
  Set(c, kV0, picture);
}

// Every sprite record's TEX0 of the table at a0 patched; each entry and each record pass charged
// at the routine's entry.
template <typename Patch>
void PatchTable(Context& c, u32 entry, Patch patch) {
  const u32 table = Lo(c, kA0), a1 = Lo(c, kA1), a2 = Lo(c, kA2);
  const i32 n = RS32(table + 8);
  for (i32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, entry);
    const u32 e = table + 16 + 80 * static_cast<u32>(i);
    if (R16(e + 48) == 0) continue;
    u32 r = table + R32(e + 52);
    u32 k = 0;
    do {
      lifted::LoopHead(c, entry);
      const u32 blocks = R16(r);
      W64(r + 8, patch(R64(r + 8), a1, a2));
      ++k;
      r += 32 + 32 * blocks;
    } while (k < R16(e + 48));
  }
}

}  // namespace

void F_0024AFB8(lifted::Context& c) { PatchPicture(c, game::kPictureSetTex, SetBases); }
void F_0024B028(lifted::Context& c) { PatchPicture(c, game::kPictureMoveTex, MoveBases); }
void F_0024B0B8(lifted::Context& c) { PatchTable(c, game::kModelMoveTex, MoveBases); }
void F_0024B1A0(lifted::Context& c) { PatchTable(c, game::kModelSetTex, SetBases); }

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
void F_0024B5C8(lifted::Context& c) { IntegerPercent(c, Width::kWord, game::kMoveIntPercent, 0x0024B578, false); }
void F_0024B620(lifted::Context& c) { IntegerPercent(c, Width::kWord, 0x0024B620, 0x0024B578, true); }

// ---- float approaches and turns ----

// The float at a0 toward f12 by at most f13: v0 = -1 already there, 1 arrived, 0 one step moved.
void F_0024B680(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0);
  const u32 t = c.fpr[12], s = c.fpr[13];
  const u32 value = R32(a0);
  if (FloatEqual(value, t)) {
    Set(c, kV0, 0xFFFFFFFFu);
    c.fpr[0] = value;
    return;
  }
  const u32 d = FloatSub(t, value);
  c.fpr[1] = d;
  const bool below = FloatBelow(d, 0);
  if (!below) {
    if (!FloatBelow(s, d)) {
      W32(a0, t);
      Set(c, kV0, 1);
      c.fpr[0] = 0;
      return;
    }
    lifted::LoopHead(c, 0x0024B6E8);
  } else {
    const u32 e = FloatNeg(d);
    c.fpr[0] = e;
    if (!FloatBelow(s, e)) {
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

void F_0024B710(lifted::Context& c) { FloatProportional(c, game::kApproachMin, false); }
void F_0024B770(lifted::Context& c) { FloatProportional(c, game::kApproachClamp, true); }

// The rate-limited turn of the angle at a0 toward f12 by at most f13.
void F_0024B7E0(lifted::Context& c) {
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  {
    Frame frame(c, 16);
    const u32 step = c.fpr[13];
    c.fpr[21] = step;
    const u32 t = TurnTarget(c, {0x0024B7E0, 0x0024B854, 0x0044013C});
    c.fpr[20] = t;
    CallFloats(c, game::kTurnTo + 24, game::kMoveToward, {t, step});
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
    CallFloats(c, 0x0024B8A0 + 24, game::kApproachMin, {t, factor, minimum});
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
    CallFloats(c, 0x0024B970 + 24, game::kApproachClamp, {t, factor, minimum, maximum});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
  c.fpr[23] = f23;
}

// ---- vector approaches and three-angle turns ----

namespace {

constexpr u32 kVnop = 0x4A0002FF;

// One vector approach: its snap distance, step rule, call return addresses and join points.
struct VectorApproach {
  u32 atan_pitch;  // return addresses of the six calls, in calling order
  u32 atan_yaw;
  u32 cos_pitch;
  u32 sin_yaw;
  u32 cos_yaw;
  u32 sin_pitch;
  u32 joins[4];    // the zero test's join, then the clamp's joins of x, y and z
};

// The 16 bytes at from copied to to through a2 (LQ, SQ).
void CopyThroughA2(Context& c, u32 from, u32 to) {
  const Quad q = LoadQuad(from);
  c.gpr[kA2] = q.lo;
  c.gpr_hi[kA2] = q.hi;
  StoreQuad(to, q);
}

// The point a1 toward the target a0: v0 = -1 already there, 1 snapped, 0 one step moved. snap is
// the snap distance; step(len) the step the routine takes for the distance len.
template <typename StepRule>
void ApproachPoint(Context& c, const VectorApproach& v, u32 snap, StepRule step_rule) {
  const u32 target = Lo(c, kA0), point = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 scratch = frame.Sp();
  LoadVf(c, 17, target);
  LoadVf(c, 16, point);
  VuFmac(c, lifted::kFmacSub, lifted::kFmacVector, false, 16, 16, 17, 0xE);
  for (int k = 0; k < 3; ++k) lifted::Cop2Slow(c, kVnop);
  StoreVf(c, 16, scratch);
  const u32 dx = R32(scratch), dy = R32(scratch + 4), dz = R32(scratch + 8);
  if (FloatEqual(dx, 0)) {
    if (FloatEqual(dy, 0) && FloatEqual(dz, 0)) {
      Set(c, kV0, 0xFFFFFFFFu);
      return;
    }
    lifted::LoopHead(c, v.joins[0]);
  }
  const u32 len = FloatSqrt(FloatAdd(FloatAdd(FloatMul(dx, dx), FloatMul(dy, dy)), FloatMul(dz, dz)));
  if (!FloatBelow(snap, len)) {
    CopyThroughA2(c, target, point);
    Set(c, kV0, 1);
    return;
  }
  const u32 step = step_rule(len);
  const u32 h = FloatSqrt(FloatAdd(FloatMul(dx, dx), FloatMul(dz, dz)));
  const u32 pitch = CallFloats(c, v.atan_pitch - 8, game::kAtan2, {dy, h});
  const u32 yaw = CallFloats(c, v.atan_yaw - 8, game::kAtan2, {dx, dz});
  CopyThroughA2(c, point, scratch);
  const u32 cp = FloatMul(step, CallFloats(c, v.cos_pitch - 8, game::kCos, {pitch}));
  const u32 sy = CallFloats(c, v.sin_yaw - 8, game::kSine, {yaw});
  W32(point, FloatSub(R32(point), FloatMul(cp, sy)));
  const u32 cy = CallFloats(c, v.cos_yaw - 8, game::kCos, {yaw});
  W32(point + 8, FloatSub(R32(point + 8), FloatMul(cp, cy)));
  const u32 sp = CallFloats(c, v.sin_pitch - 8, game::kSine, {pitch});
  W32(point + 4, FloatSub(R32(point + 4), FloatMul(step, sp)));
  for (u32 k = 0; k < 3; ++k) {
    const u32 now = R32(point + 4 * k), old = R32(scratch + 4 * k), goal = R32(target + 4 * k);
    if (FloatBelow(old, now)) {
      if (FloatBelow(goal, now)) {
        W32(point + 4 * k, goal);
      } else {
        lifted::LoopHead(c, v.joins[k + 1]);
      }
    } else if (FloatBelow(now, old) && FloatBelow(now, goal)) {
      W32(point + 4 * k, goal);
    }
  }
  Set(c, kV0, 0);
}

}  // namespace

// By the fixed step f12 (also the snap distance).
void F_0024BA50(lifted::Context& c) {
  const u32 step = c.fpr[12];
  ApproachPoint(c, {0x0024BB7C, 0x0024BB8C, 0x0024BBA0, 0x0024BBAC, 0x0024BBC4, 0x0024BBDC,
                    {0x0024BAE8, 0x0024BC14, 0x0024BC64, 0x0024BCB4}},
                step, [step](u32) { return step; });
}

// By the fraction f12 of the distance, at least f13 (the snap distance).
void F_0024BD08(lifted::Context& c) {
  const u32 k = c.fpr[12], minimum = c.fpr[13];
  ApproachPoint(c, {0x0024BE4C, 0x0024BE5C, 0x0024BE70, 0x0024BE7C, 0x0024BE94, 0x0024BEAC,
                    {0x0024BDA4, 0x0024BEE4, 0x0024BF34, 0x0024BF84}},
                minimum, [k, minimum](u32 len) {
                  const u32 s = FloatMul(k, len);
                  return FloatBelow(s, minimum) ? minimum : s;
                });
}

// As F_0024BD08, then at most f14.
void F_0024BFD8(lifted::Context& c) {
  const u32 k = c.fpr[12], minimum = c.fpr[13], maximum = c.fpr[14];
  ApproachPoint(c, {0x0024C130, 0x0024C140, 0x0024C154, 0x0024C160, 0x0024C178, 0x0024C190,
                    {0x0024C078, 0x0024C1C8, 0x0024C218, 0x0024C268}},
                minimum, [k, minimum, maximum](u32 len) {
                  u32 s = FloatMul(k, len);
                  if (FloatBelow(s, minimum)) s = minimum;
                  return FloatBelow(maximum, s) ? maximum : s;
                });
}

namespace {

// One three-angle turn: its pass head, shift branch, wrap return addresses, constants T and S and
// approach routine with its return address.
struct AngleTurn {
  u32 pass;
  u32 shift;
  u32 wrap_target;
  u32 wrap_current;
  u32 constants;
  u32 approach;
  u32 approach_return;
  unsigned floats;  // float arguments passed on
};

void TurnAngles(Context& c, const AngleTurn& t) {
  const u32 target = Lo(c, kA0), current = Lo(c, kA1);
  u32 args[3] = {c.fpr[12], c.fpr[13], c.fpr[14]};
  const u32 f20 = c.fpr[20], f21 = c.fpr[21], f22 = c.fpr[22];
  {
    Frame frame(c, 16);
    for (unsigned k = 0; k < t.floats; ++k) c.fpr[20 + k] = args[k];
    for (u32 i = 0; i < 3; ++i) {
      lifted::LoopHead(c, t.pass);
      u32 a = CallFloats(c, t.wrap_target - 8, game::kWrap, {R32(target + 4 * i)});
      const u32 b = CallFloats(c, t.wrap_current - 8, game::kWrap, {R32(current + 4 * i)});
      const u32 limit = R32(t.constants), shift = R32(t.constants + 4);
      const u32 d = FloatSub(a, b);
      const bool non_negative = !FloatBelow(d, 0);
      if (non_negative ? FloatBelow(limit, d) : FloatBelow(limit, FloatNeg(d))) {
        if (non_negative) lifted::LoopHead(c, t.shift);
        a = FloatBelow(b, a) ? FloatSub(a, shift) : FloatAdd(a, shift);
      }
      W32(target + 4 * i, a);
      W32(current + 4 * i, b);
    }
    Set(c, kA0, target);
    Set(c, kA1, current);
    for (unsigned k = 0; k < t.floats; ++k) c.fpr[12 + k] = args[k];
    CallFrom(c, t.approach_return - 8, t.approach);
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  c.fpr[22] = f22;
}

}  // namespace

void F_0024C2B8(lifted::Context& c) {
  TurnAngles(c, {0x0024C310, 0x0024C360, 0x0024C318, 0x0024C324, 0x0044016C, 0x0024BA50, 0x0024C39C, 1});
}
void F_0024C3D0(lifted::Context& c) {
  TurnAngles(c, {0x0024C430, 0x0024C480, 0x0024C438, 0x0024C444, 0x00440174, 0x0024BD08, 0x0024C4C0, 2});
}
void F_0024C4F8(lifted::Context& c) {
  TurnAngles(c, {0x0024C560, 0x0024C5B0, 0x0024C568, 0x0024C574, 0x0044017C, 0x0024BFD8, 0x0024C5F4, 3});
}

// ---- the panel element animator ----

namespace {

constexpr u32 kRise = 0x00440194, kFall = 0x00440198, kLeftGrowth = 0x0044019C, kDownGrowth = 0x004401A0,
              kAlphaFade = 0x004401A4, kHighlightFade = 0x004401A8;

void CountSettled(u32 e) {
  const u32 n = R8(e + 33);
  if (n < 255) W8(e + 33, n + 1);
}

// One edge's size: 0.5 * target size, plus or minus the edge's distance to the target's, doubled.
u32 EdgeSize(u32 target_edge, u32 edge, u32 target_size) {
  const u32 half = FloatMul(Imm(0.5f), target_size);
  const u32 w = FloatBelow(edge, target_edge) ? FloatAdd(half, FloatSub(target_edge, edge))
                                        : FloatSub(half, FloatSub(edge, target_edge));
  return FloatAdd(w, w);
}

void SizeUpdate(u32 e) {
  W32(e + 8, EdgeSize(R32(e + 16), R32(e + 0), R32(e + 24)));
  W32(e + 12, EdgeSize(R32(e + 20), R32(e + 4), R32(e + 28)));
}

}  // namespace

// The per-frame step of a panel element at a0.
void F_0024C928(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 32);
  if (state > 2) return;
  Frame frame(c, 48);
  const u32 glide_target = frame.Sp(), glide_point = frame.Sp() + 16, alpha = frame.Sp() + 32;
  if (state == 2) {
    const u32 delay = R8(e + 35);
    if (delay != 0) {
      W8(e + 35, delay - 1);
      return;
    }
    if (FloatEqual(R32(e + 12), 0)) {
      CountSettled(e);
      return;
    }
    const u32 n = R32(e + 128) + 1;
    W32(e + 128, n);
    if (n == 1) {
      W32(e + 144, 0);
      W32(e + 140, 0);
    }
    const u32 m = R32(e + 128) + 1;
    const u32 k = FloatFromUnsigned(m * m);
    const u32 ax = FloatMul(k, R32(kLeftGrowth));
    const u32 fall = FloatAdd(R32(e + 144), R32(kDownGrowth));
    const u32 left = FloatAdd(R32(e + 140), ax);
    W32(e + 144, fall);
    W32(e + 140, left);
    W32(e + 0, FloatSub(R32(e + 0), left));
    const u32 lower = FloatAdd(R32(e + 4), fall);
    const u32 centre = FloatAdd(FloatMul(Imm(0.5f), R32(e + 28)), R32(e + 20));
    W32(e + 4, FloatBelow(lower, centre) ? lower : centre);
    W32(e + 8, EdgeSize(R32(e + 16), R32(e + 0), R32(e + 24)));
    const u32 old_alpha = R32(e + 76);
    W32(e + 12, EdgeSize(R32(e + 20), R32(e + 4), R32(e + 28)));
    if (old_alpha != 0) {
      W32(alpha, FloatFromInt(old_alpha));
      Set(c, kA0, alpha);
      CallFloats(c, game::kAnimate + 24, game::kMoveToward, {0, R32(kAlphaFade)});
      const u32 v = IntFromFloat(R32(alpha));
      W32(e + 92, v);
      W32(e + 76, v);
      if (v == 0) W32(e + 12, 0);
    } else {
      W32(e + 12, 0);
    }
    if (FloatEqual(R32(e + 12), 0)) {
      CountSettled(e);
    } else {
      W8(e + 33, 0);
    }
    if (R8(e + 34) != 0) {
      Set(c, kA0, e + 36);
      CallFloats(c, game::kAnimate + 32, game::kMoveToward, {0, R32(kHighlightFade)});
    } else {
      W32(e + 36, 0);
    }
    return;
  }
  if (state == 0) {
    const u32 hw = FloatMul(R32(e + 24), Imm(0.5f)), hh = FloatMul(R32(e + 28), Imm(0.5f));
    const u32 step = FloatDiv(hw, Imm(6.0f));
    W8(e + 44, 1);
    W8(e + 32, 1);
    W8(e + 33, 0);
    W32(e + 76, 0);
    W32(e + 0, FloatAdd(hw, R32(e + 16)));
    W32(e + 4, FloatSub(R32(e + 20), hh));
    W32(e + 92, 0);
    W32(e + 8, 0);
    W32(e + 12, 0);
    W32(e + 148, FloatMul(step, Imm(50.0f)));
    W32(e + 140, 0);
    W32(e + 132, step);
    W32(e + 128, 0);
    W8(e + 34, 0);
    lifted::LoopHead(c, 0x0024C9F0);
  }
  const u32 delay = R8(e + 35);
  if (delay != 0) {
    W8(e + 35, delay - 1);
    return;
  }
  if (R8(e + 44) == 0 && R8(e + 34) > 1) W8(e + 34, 1);
  if (R8(e + 33) == 0) {
    const u32 s = R32(e + 132);
    const u32 nx = FloatSub(R32(e + 0), s);
    const u32 sum = FloatAdd(R32(e + 140), s);
    W32(e + 140, sum);
    if (FloatBelow(R32(e + 16), nx)) {
      const u32 d = FloatDiv(R32(e + 148), sum);
      W32(e + 0, nx);
      W32(e + 4, FloatSub(R32(e + 20), d));
      W32(e + 136, d);
    } else {
      W32(e + 0, R32(e + 16));
      W32(e + 4, R32(e + 20));
    }
    SizeUpdate(e);
    if (R32(e + 76) != 128) {
      W32(alpha, FloatFromInt(R32(e + 76)));
      Set(c, kA0, alpha);
      CallFloats(c, game::kAnimate + 8, game::kMoveToward, {Imm(128.0f), FloatDiv(Imm(128.0f), Imm(5.0f))});
      const u32 v = IntFromFloat(R32(alpha));
      W32(e + 76, v);
      W32(e + 92, v);
    }
  }
  if (!FloatEqual(R32(e + 8), R32(e + 24)) || !FloatEqual(R32(e + 12), R32(e + 28))) {
    W8(e + 33, 0);
  } else {
    CountSettled(e);
    const bool x_differs = !FloatEqual(R32(e + 0), R32(e + 16));
    if (x_differs || !FloatEqual(R32(e + 4), R32(e + 20))) {
      if (x_differs) lifted::LoopHead(c, 0x0024CBE8);
      W32(glide_target, R32(e + 16));
      W32(glide_target + 4, R32(e + 20));
      W32(glide_target + 8, 0);
      W32(glide_point, R32(e + 0));
      W32(glide_point + 4, R32(e + 4));
      W32(glide_point + 8, 0);
      Set(c, kA0, glide_target);
      Set(c, kA1, glide_point);
      CallFloats(c, game::kAnimate + 16, game::kVecStep, {R32(e + 40)});
      W32(e + 0, R32(glide_point));
      W32(e + 4, R32(glide_point + 4));
    }
  }
  const u32 phase = R8(e + 34);
  if (phase == 2) {
    const u32 l = FloatAdd(R32(e + 36), R32(kRise));
    if (FloatBelow(l, Imm(128.0f))) {
      W32(e + 36, l);
    } else {
      W32(e + 36, Imm(128.0f));
      W8(e + 34, 3);
    }
  } else if (phase == 3) {
    const u32 l = FloatSub(R32(e + 36), R32(kFall));
    if (FloatBelow(Imm(64.0f), l)) {
      W32(e + 36, l);
    } else {
      W8(e + 34, 2);
      W32(e + 36, Imm(64.0f));
    }
  } else if (phase == 1) {
    W8(e + 34, 2);
    W32(e + 36, Imm(128.0f));
  } else {
    W32(e + 36, 0);
  }
}

// ---- the text box animation and the sprite element step ----

namespace {

constexpr u32 kCloseLeftGrowth = 0x004401B8, kCloseDownGrowth = 0x004401BC, kCloseAlphaStep = 0x004401C0,
              kSpriteFade = 0x004401B4;

// The settled-count byte at a counted up to 255 (count) or cleared.
void Settle(u32 a, bool count) {
  if (!count) {
    W8(a, 0);
  } else if (R8(a) < 255) {
    W8(a, R8(a) + 1);
  }
}

// The alpha word at from as a float in the slot, stepped toward goal by step; the result
// truncated.
u32 FadeAlpha(Context& c, u32 slot, u32 alpha, u32 site, u32 goal, u32 step) {
  W32(slot, FloatFromInt(alpha));
  Set(c, kA0, slot);
  CallFloats(c, site, game::kMoveToward, {goal, step});
  return IntFromFloat(R32(slot));
}

}  // namespace

// The per-frame step of a text box at a0.
void F_0024E040(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 32);
  if (state > 2) return;
  Frame frame(c, 16);
  const u32 slot = frame.Sp();
  if (state == 2) {
    const u32 delay = R8(e + 34);
    if (delay != 0) {
      W8(e + 34, delay - 1);
      return;
    }
    if (FloatEqual(R32(e + 12), 0)) {
      Settle(e + 33, true);
      return;
    }
    const u32 n = R32(e + 112) + 1;
    W32(e + 112, n);
    if (n == 1) {
      W32(e + 128, 0);
      W32(e + 124, 0);
    }
    const u32 t = n + 1;
    const u32 ax = FloatMul(FloatFromUnsigned(t * t), R32(kCloseLeftGrowth));
    const u32 vy = FloatAdd(R32(e + 128), R32(kCloseDownGrowth));
    const u32 ny = FloatAdd(R32(e + 4), vy);
    W32(e + 128, vy);
    const u32 lim = FloatAdd(R32(e + 20), FloatMul(R32(e + 28), Imm(0.5f)));
    const u32 acc = FloatAdd(R32(e + 124), ax);
    W32(e + 124, acc);
    W32(e + 0, FloatSub(R32(e + 0), acc));
    W32(e + 4, FloatBelow(ny, lim) ? ny : lim);
    W32(e + 8, EdgeSize(R32(e + 16), R32(e + 0), R32(e + 24)));
    const u32 a = R32(e + 92);
    W32(e + 12, EdgeSize(R32(e + 20), R32(e + 4), R32(e + 28)));
    if (a != 0) {
      const u32 v = FadeAlpha(c, slot, a, game::kBoxAnimate + 16, 0, R32(kCloseAlphaStep));
      W32(e + 108, v);
      W32(e + 92, v);
      if (v == 0) W32(e + 12, 0);
    } else {
      W32(e + 12, 0);
    }
    Settle(e + 33, FloatEqual(R32(e + 12), 0));
    return;
  }
  if (state == 0) {
    const u32 hw = FloatMul(R32(e + 24), Imm(0.5f)), hh = FloatMul(R32(e + 28), Imm(0.5f));
    const u32 step = FloatDiv(hw, Imm(6.0f));
    W8(e + 32, 1);
    W32(e + 92, 0);
    W32(e + 108, 0);
    W32(e + 8, 0);
    W32(e + 0, FloatAdd(hw, R32(e + 16)));
    W32(e + 4, FloatSub(R32(e + 20), hh));
    W32(e + 12, 0);
    W8(e + 33, 0);
    W32(e + 124, 0);
    W32(e + 132, FloatMul(step, Imm(50.0f)));
    W32(e + 116, step);
    W32(e + 112, 0);
    lifted::LoopHead(c, 0x0024E100);
  }
  const u32 delay = R8(e + 34);
  if (delay != 0) {
    W8(e + 34, delay - 1);
    return;
  }
  if (R8(e + 33) == 0) {
    const u32 nx = FloatSub(R32(e + 0), R32(e + 116));
    const u32 acc = FloatAdd(R32(e + 124), R32(e + 116));
    W32(e + 124, acc);
    if (FloatBelow(R32(e + 16), nx)) {
      const u32 q = FloatDiv(R32(e + 132), acc);
      W32(e + 0, nx);
      W32(e + 120, q);
      W32(e + 4, FloatSub(R32(e + 20), q));
    } else {
      W32(e + 0, R32(e + 16));
      W32(e + 4, R32(e + 20));
    }
    SizeUpdate(e);
    const u32 a = R32(e + 92);
    if (a != 128) {
      const u32 v = FadeAlpha(c, slot, a, game::kBoxAnimate + 8, Imm(128.0f), FloatDiv(Imm(128.0f), Imm(5.0f)));
      W32(e + 92, v);
      W32(e + 108, v);
    }
  }
  Settle(e + 33, FloatEqual(R32(e + 8), R32(e + 24)) && FloatEqual(R32(e + 12), R32(e + 28)));
}

// The per-frame step of a sprite element at a0.
void F_0024D9E8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 72);
  if (state > 2) return;
  Frame frame(c, 16);
  const u32 slot = frame.Sp();
  if (state == 2) {
    const u32 delay = R8(e + 75);
    if (delay != 0) {
      W8(e + 75, delay - 1);
      return;
    }
    const u32 a = R32(e + 108);
    if (a != 0) {
      const u32 v = FadeAlpha(c, slot, a, game::kSpriteStep + 24, 0, R32(kSpriteFade));
      W32(e + 124, v);
      W32(e + 108, v);
      Settle(e + 73, v == 0);
    } else {
      Settle(e + 73, true);
    }
    return;
  }
  if (state == 0) {
    const u32 sound = static_cast<u32>(RS16(e + 84));
    W8(e + 72, 1);
    W32(e + 8, 0);
    W32(e + 12, 0);
    W8(e + 73, 0);
    if (sound != 0xFFFFFFFFu) PlaySound(c, game::kSpriteStep + 8, sound);
    lifted::LoopHead(c, 0x0024DA54);
  }
  const u32 delay = R8(e + 75);
  if (delay != 0) {
    W8(e + 75, delay - 1);
    return;
  }
  if (!FloatEqual(R32(e + 8), R32(e + 28))) {
    Set(c, kA0, e + 8);
    CallFloats(c, game::kSpriteStep + 16, game::kApproachMin, {R32(e + 28), R32(e + 80), Imm(4.0f)});
    const u32 w = R32(e + 28), cw = R32(e + 8), h = R32(e + 32);
    const u32 cy = FloatAdd(R32(e + 20), FloatMul(h, Imm(0.5f)));
    const u32 r = FloatDiv(cw, w);
    const u32 ch = FloatMul(h, r);
    const u32 cx = FloatAdd(R32(e + 16), FloatMul(w, Imm(0.5f)));
    W32(e + 12, ch);
    W32(e + 0, FloatSub(cx, FloatMul(cw, Imm(0.5f))));
    W32(e + 4, FloatSub(cy, FloatMul(ch, Imm(0.5f))));
  }
  Settle(e + 73, FloatEqual(R32(e + 8), R32(e + 28)) && FloatEqual(R32(e + 12), R32(e + 32)));
}

// ---- the boxed element drawer ----

namespace {

constexpr u32 kShadowDepth = 0x004401AC, kBoxDepth = 0x004401B0;
constexpr u64 kBoxTex0 = 0x8007908621412B30ull;
constexpr u32 kRegTex0 = 0x06, kRegTex1 = 0x14, kRegAlpha = 0x42, kRegTest = 0x47;

// A quadword of four words at a.
void PutQuad(u32 a, u32 w0, u32 w1, u32 w2, u32 w3) {
  W64(a, static_cast<u64>(w1) << 32 | w0);
  W64(a + 8, static_cast<u64>(w3) << 32 | w2);
}

// The A+D tag and the four state registers at s, all four values the caller's: TEST_1, ALPHA_1,
// TEX1_1, TEX0_1 (the sprite element's own settings; the boxes' and frames' head, TEST_1 0x30003
// and TEX1_1 0, is WriteMenuGsHead).
void PutStateHead(u32 s, u64 test, u64 alpha, u64 tex1, u64 tex0) {
  PutQuad(s, 4, 0x10000000, 0x0000000E, 0);
  StorePair(s + 16, test, kRegTest);
  StorePair(s + 32, alpha, kRegAlpha);
  StorePair(s + 48, tex1, kRegTex1);
  StorePair(s + 64, tex0, kRegTex0);
}

}  // namespace

// The panel element at a0 as a bordered box (shadow, four strips, interior) in one packet.
void F_0024CF00(lifted::Context& c) {
  constexpr u32 entry = 0x0024CF00;
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 32);
  if (state == 0) return;
  if (state == 1) {
    if (R8(e + 35) != 0) return;
    lifted::LoopHead(c, 0x0024CF44);
  }
  const u32 x = R32(e + 0), y = R32(e + 4), w = R32(e + 8), h = R32(e + 12);
  if (FloatEqual(w, 0) || FloatEqual(h, 0)) return;
  Frame frame(c, 16);
  const u32 colour = frame.Sp();
  const u32 s = GifPacketStart();
  const u32 state16 = R16(e + 32);
  const bool blend = R8(e + 45) != 0 || state16 == 1 || state16 == 2;
  const bool shadow = R8(e + 47) != 0;
  WriteMenuGsHead(s, blend ? 0x48 : 0x46, kBoxTex0);
  PutQuad(s + 80, shadow ? 0x800C : 0x800A, blend ? 0x30AB4000 : 0x308B4000, 0x00000513, 0);
  const i32 alpha = R8(e + 45) != 0 ? (2 * RS32(e + 76)) / 3 : RS32(e + 76);
  const u32 one = Imm(1.0f), two = Imm(2.0f);
  u32 at = s + 96;
  if (shadow) {
    PutQuad(colour, R32(e + 96), R32(e + 100), R32(e + 104), static_cast<u32>(alpha));
    at = WriteSprite(c, entry + 8, at, game::kBodyFill, colour, FloatAdd(x, Imm(8.0f)), FloatAdd(y, Imm(4.0f)), w, h,
                     R32(kShadowDepth));
  }
  const u32 base = R8(e + 34) != 0 && R8(e + 46) == 0 ? e + 80 : e + 64;
  PutQuad(colour, R32(base), R32(base + 4), R32(base + 8), static_cast<u32>(alpha));
  const u32 depth = R32(kBoxDepth);
  at = WriteSprite(c, entry + 16, at, game::kTopEdge, colour, x, y, w, one, depth);
  at = WriteSprite(c, entry + 24, at, game::kBottomEdge, colour, x, FloatSub(FloatAdd(y, h), one), w, one, depth);
  at = WriteSprite(c, entry + 32, at, game::kLeftEdge, colour, x, FloatAdd(y, one), one, FloatSub(h, two), depth);
  at = WriteSprite(c, entry + 40, at, game::kRightEdge, colour, FloatSub(FloatAdd(x, w), one), FloatAdd(y, one), one,
                   FloatSub(h, two), depth);
  at = WriteSprite(c, entry + 48, at, game::kBodyFill, colour, FloatAdd(x, one), FloatAdd(y, one), FloatSub(w, two),
                   FloatSub(h, two), depth);
  CallArgs(c, entry + 56, game::kSender, {at});
}

// ---- the framed window drawer ----

namespace {

constexpr u64 kFrameTex0 = 0x8007910621312BB0ull;

// The packet head at at: the A+D tag, the four state registers (ALPHA_1 alpha) and the sprite
// tag of nloop sprites' vertices.
void PutFrameHead(u32 at, u64 alpha, u32 nloop) {
  WriteMenuGsHead(at, alpha, kFrameTex0);
  PutQuad(at + 80, 0x8000 | nloop, 0x30AB4000, 0x00000513, 0);
}

}  // namespace

// The panel element at a0 framed: nine pieces, or four corners in two passes.
void F_0024D2C0(lifted::Context& c) {
  constexpr u32 entry = 0x0024D2C0;
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 32);
  if (state == 0) return;
  if (state == 1 && R8(e + 35) != 0) return;
  const u32 x = R32(e + 0), w = R32(e + 8);
  if (FloatEqual(w, 0)) return;
  const u32 h = R32(e + 12);
  if (FloatEqual(h, 0)) return;
  if (R8(e + 44) == 0) return;
  const u32 again = R8(e + 32);
  if (again == 1 && R8(e + 33) == 0) return;
  if (again != 1 && again != 2) return;
  const u32 y = R32(e + 4);
  Frame frame(c, 32);
  const u32 first = frame.Sp(), second = frame.Sp() + 16;
  const u32 style = R8(e + 46);
  const u32 p = GifPacketStart();
  const u32 level = R32(e + 36);
  const u32 f4 = Imm(4.0f), f8 = Imm(8.0f), f16 = Imm(16.0f);
  u32 at = p + 96;
  if (style == 0) {
    PutFrameHead(p, 0x48, 18);
    PutQuad(first, 255, 160, 128, IntFromFloat(level));
    const u32 left = FloatSub(x, f4), top = FloatSub(y, f4);
    const u32 inner_x = FloatAdd(FloatSub(x, f4), f8), inner_y = FloatAdd(FloatSub(y, f4), f8);
    const u32 inner_w = FloatSub(FloatAdd(w, f8), f16), inner_h = FloatSub(FloatAdd(h, f8), f16);
    const u32 right = FloatSub(FloatAdd(FloatAdd(x, w), f4), f8), bottom = FloatSub(FloatAdd(FloatAdd(y, h), f4), f8);
    u32 site = entry + 8;
    auto piece = [&](u32 uv, u32 px, u32 py, u32 pw, u32 ph) {
      at = WriteSprite(c, site, at, uv, first, px, py, pw, ph, 0);
      site += 8;
    };
    piece(0x00427550, inner_x, top, inner_w, f8);
    piece(0x00427570, inner_x, bottom, inner_w, f8);
    piece(0x00427590, left, inner_y, f8, inner_h);
    piece(0x004275B0, right, inner_y, f8, inner_h);
    piece(0x004275D0, left, top, f8, f8);
    piece(0x004275F0, right, top, f8, f8);
    piece(0x00427610, left, bottom, f8, f8);
    piece(0x00427630, right, bottom, f8, f8);
    piece(0x00427650, inner_x, inner_y, inner_w, inner_h);
  } else {
    PutQuad(second, 255, 255, 255, IntFromFloat(FloatMul(level, Imm(0.5f))));
    PutQuad(first, 255, 200, 160, IntFromFloat(level));
    const u32 f12 = Imm(12.0f), f28 = Imm(28.0f);
    at = p;
    for (u32 pass = 0; pass < 2; ++pass) {
      lifted::LoopHead(c, 0x0024D748);
      PutFrameHead(at, pass == 0 ? 0x42 : 0x48, 8);
      at += 96;
      const u32 colour = pass == 0 ? second : first;
      const u32 left = FloatSub(x, f12), top = FloatSub(y, f12);
      const u32 right = FloatSub(FloatAdd(FloatAdd(x, w), f8), f28);
      const u32 bottom = FloatSub(FloatAdd(FloatAdd(y, h), f8), f28);
      at = WriteSprite(c, entry + 80, at, 0x00427A70, colour, left, top, f28, f28, 0);
      at = WriteSprite(c, entry + 88, at, 0x00427A90, colour, right, top, f28, f28, 0);
      at = WriteSprite(c, entry + 96, at, 0x00427AB0, colour, left, bottom, f28, f28, 0);
      at = WriteSprite(c, entry + 104, at, 0x00427AD0, colour, right, bottom, f28, f28, 0);
    }
  }
  CallArgs(c, entry + 112, game::kSender, {at});
}

// ---- the framed sprite element drawer ----

// The sprite element at a0: its body in its own GS state, then the eight-piece frame when asked.
void F_0024DB98(lifted::Context& c) {
  constexpr u32 entry = 0x0024DB98;
  const u32 e = Lo(c, kA0);
  const u32 state = R8(e + 72);
  if (state == 0 || state == 3) return;
  if (state == 1 && R8(e + 75) != 0) return;
  const u32 x = R32(e + 0), y = R32(e + 4), w = R32(e + 8), h = R32(e + 12);
  if (FloatEqual(w, 0)) return;
  if (FloatEqual(h, 0)) return;
  Frame frame(c, 16);
  const u32 depth = R32(e + 24);
  const u32 s = GifPacketStart();
  PutStateHead(s, R64(e + 56), R64(e + 64), R64(e + 48), R64(e + 40));
  PutQuad(s + 80, 0x8002, 0x30004000u | (R16(e + 78) << 15), 0x513, 0);
  u32 at = WriteSprite(c, entry + 8, s + 96, R32(e + 36), e + 96, x, y, w, h, depth);
  CallArgs(c, entry + 16, game::kSender, {at});
  if (R8(e + 76) == 0) return;
  const u32 s2 = GifPacketStart();
  PutQuad(s2, 2, 0x10000000, 0x0000000E, 0);
  StorePair(s2 + 16, 0, kRegTex1);
  StorePair(s2 + 32, kFrameTex0, kRegTex0);
  PutQuad(s2 + 48, 0x8010, 0x30AB4000, 0x513, 0);
  const u32 f5 = Imm(5.0f), f11 = Imm(11.0f), f16 = Imm(16.0f), f22 = Imm(22.0f);
  const u32 left = FloatSub(x, f5), top = FloatSub(y, f5);
  const u32 inner_x = FloatAdd(FloatSub(x, f5), f16), edge_w = FloatSub(w, f22), edge_h = FloatSub(h, f22);
  const u32 right = FloatSub(FloatAdd(x, w), f11), bottom = FloatSub(FloatAdd(y, h), f11);
  const u32 inner_y = FloatAdd(y, f11);
  at = s2 + 64;
  u32 site = entry + 24;
  auto piece = [&](u32 uv, u32 px, u32 py, u32 pw, u32 ph) {
    at = WriteSprite(c, site, at, uv, e + 112, px, py, pw, ph, depth);
    site += 8;
  };
  piece(0x004277D0, left, top, f16, f16);
  piece(0x004277F0, inner_x, top, edge_w, f16);
  piece(0x00427810, right, top, f16, f16);
  piece(0x00427830, left, bottom, f16, f16);
  piece(0x00427850, inner_x, bottom, edge_w, f16);
  piece(0x00427870, right, bottom, f16, f16);
  piece(0x00427890, left, inner_y, f16, edge_h);
  piece(0x004278B0, right, inner_y, f16, edge_h);
  CallArgs(c, entry + 88, game::kSender, {at});
}

// ---- angles ----

// The angle f12 into (bottom, top]: f0.
void F_0024C630(lifted::Context& c) {
  u32 x = c.fpr[12];
  const u32 top = R32(kWrapTop);
  if (FloatBelow(top, x)) {
    const u32 above = R32(kWrapPeriodAbove);
    const u32 q = FloatDiv(FloatAdd(x, top), above);
    const u32 n = IntFromFloat(q);
    x = FloatSub(x, FloatMul(FloatFromInt(n), above));
    c.fpr[1] = q;
    Set(c, kV0, n);
  }
  if (!FloatBelow(R32(kWrapBottom), x)) {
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
    const u32 a = CallFloats(c, entry + 8, game::kWrap, {c.fpr[12]});
    c.fpr[20] = a;
    const u32 b = CallFloats(c, entry + 16, game::kWrap, {c.fpr[21]});
    result = CallFloats(c, entry + 24, game::kWrap, {FloatSub(a, b)});
  }
  c.fpr[20] = f20;
  c.fpr[21] = f21;
  return result;
}

}  // namespace

void F_0024C6B8(lifted::Context& c) { c.fpr[0] = AngleDifference(c, game::kAngleDiff); }

void F_0024C6F8(lifted::Context& c) {
  const u32 d = AngleDifference(c, game::kAngleDist);
  c.fpr[1] = 0;
  c.fpr[0] = FloatBelow(d, 0) ? FloatNeg(d) : d;
}

// ---- fills, copies and the round-up ----

void F_0024C750(lifted::Context& c) { Fill(c, game::kZeroFill, 4); }
void F_0024C788(lifted::Context& c) { Fill(c, game::kFillZero, 1); }
void F_0024C7C0(lifted::Context& c) { Copy(c, game::kCopyWords, 4); }
void F_0024C7F8(lifted::Context& c) { Copy(c, game::kCopyBytes, 1); }
void F_0024C830(lifted::Context& c) { Copy(c, 0x0024C830, 2); }

// a0 rounded up to a multiple of a1 (unsigned 32-bit remainder).
void F_0024C868(lifted::Context& c) {
  const u32 a = Lo(c, kA0), m = Lo(c, kA1);
  if (m == 0) lifted::Trap(game::kRoundUp);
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
  CallArgs(c, game::kTextInit + 8, game::kSprintf, {e + 48, kTextFormat, text});
  W8(e + 32, 0);
}

// ---- rows ----

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0024A4D0, F_0024A4D0, nullptr, 1408},
    {0x0024AA50, F_0024AA50, nullptr, 16},
    {0x0024AA60, F_0024AA60, nullptr, 1368},
    {0x0024AFB8, F_0024AFB8, nullptr, 112},
    {0x0024B028, F_0024B028, nullptr, 144},
    {0x0024B0B8, F_0024B0B8, nullptr, 232},
    {0x0024B1A0, F_0024B1A0, nullptr, 192},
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
    {0x0024BA50, F_0024BA50, nullptr, 696},
    {0x0024BD08, F_0024BD08, nullptr, 720},
    {0x0024BFD8, F_0024BFD8, nullptr, 736},
    {0x0024C2B8, F_0024C2B8, nullptr, 280},
    {0x0024C3D0, F_0024C3D0, nullptr, 296},
    {0x0024C4F8, F_0024C4F8, nullptr, 312},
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
    {0x0024C928, F_0024C928, nullptr, 1496},
    {0x0024CF00, F_0024CF00, nullptr, 960},
    {0x0024D2C0, F_0024D2C0, nullptr, 1656},
    {0x0024D938, F_0024D938, nullptr, 176},
    {0x0024D9E8, F_0024D9E8, nullptr, 432},
    {0x0024DB98, F_0024DB98, nullptr, 1032},
    {0x0024DFA0, F_0024DFA0, nullptr, 160},
    {0x0024E040, F_0024E040, nullptr, 1112},
};
// clang-format on
