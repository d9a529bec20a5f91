// The machine's parameter record and equipment slots (guest 0x1468c8-0x14b1d7), translated: the
// routines that the record builder calls while it turns a player's machine record into the
// machine's parameter record (the part sum limits and the three ratings, the kind code, the
// copied and merged part blocks, the percentage raises and the five equipment entries).
//
// How these functions are written:
//  - Guest registers live in the context; values a routine keeps across a call are host locals,
//    since no other routine reads them. A routine that calls keeps ra in a 16-byte guest frame of
//    its own; no callee-saved register is changed.
//  - The routines' call sites are not given, so each call stands at a site of its own inside its
//    routine, entry + 8, entry + 16, ... in the order of the calls; ra thus always names the
//    calling routine. A routine whose last act is a call of another jumps there, ra unchanged.
//  - The part blocks are reached through the part-block words the builder set, the equipment
//    type and object descriptor tables through their table words; the game's constant words
//    and modifier words are read from their guest address at every use. The only constants in
//    the code are the immediates of the routines (64.0, 180.0, the limits).
//  - Scalar float arithmetic is the EE's, through the primitives of generated/float.h.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;
using lifted::Context;
using lifted::kA0;
using lifted::kA1;
using lifted::kA2;
using lifted::kA3;
using lifted::kV0;

namespace fl = generated;

// Part-block words, by position.
constexpr u32 kBlock0 = 0x0044084c, kBlock1 = 0x00440850, kBlock2 = 0x00440858, kBlock3 = 0x00440854,
              kBlock4 = 0x0044086c, kBlock5 = 0x00440870, kBlock6 = 0x00440874, kBlock7 = 0x00440878,
              kBlock8 = 0x0044087c, kBlock9 = 0x00440880, kBlock10 = 0x00440860, kBlock11 = 0x0044085c,
              kBlock12 = 0x00440868, kBlock13 = 0x00440864;

// Modifier words the builder prepares.
constexpr u32 kPercent1 = 0x00441358, kPercent2 = 0x0044135c, kFlagCopy = 0x00441360;
constexpr u32 kModConvert = 0x00441364, kModRating1 = 0x00441368, kModRating2 = 0x0044136c,
              kModBase = 0x00441370, kModRatio = 0x00441374, kModCount = 0x00441378, kModRange = 0x00441380,
              kModByte11 = 0x00441384, kModScaled = 0x00441388, kModCost = 0x0044138c, kModPrimary = 0x00441390,
              kModConvert2 = 0x0044139c;

// Table words.
constexpr u32 kTypeTable = 0x00440754, kDescriptorTable = 0x0044075c;

// Routines called.
constexpr u32 kClampedFactor = 0x00146220, kMemoryFill = 0x0029e048;
constexpr u32 kMerge = 0x00146b70, kFillEntry = 0x001473e0, kEntryCount = 0x00146f10, kFillSubBlock = 0x00147670;

constexpr u32 kFloat64 = 0x42800000, kFloat180 = 0x43340000, kFloatZero = 0;

u32 Block(u32 word) { return R32(word); }
u32 Fl(u32 addr) { return R32(addr); }
u32 FromInt(i32 n) { return fl::FloatFromInt(static_cast<u32>(n)); }
i32 Trunc(u32 f) { return static_cast<i32>(fl::IntFromFloat(f)); }
bool Greater(u32 a, u32 b) { return fl::FloatValue(a) > fl::FloatValue(b); }

// F_00146220 from the site: f0 = the clamped factor of x.
u32 ClampedFactor(Context& c, u32 site, u32 x, u32 slope, u32 lower, u32 upper) {
  c.fpr[12] = x;
  c.fpr[13] = slope;
  c.fpr[14] = lower;
  c.fpr[15] = upper;
  CallFrom(c, site, kClampedFactor);
  return c.fpr[0];
}

void CopyBytes(u32 to, u32 from, u32 n) {
  for (u32 i = 0; i < n; ++i) W8(to + i, R8(from + i));
}

// The 1-to-45 rating of the field summed over the blocks of positions 0 to 3.
void Rating45(Context& c, u32 field, u32 multiplier, u32 reference) {
  const u32 sum = Lo(c, kA1) + R16(Block(kBlock0) + field) + R16(Block(kBlock1) + field) +
                  R16(Block(kBlock2) + field) + R16(Block(kBlock3) + field);
  const i32 t = Trunc(fl::FloatMul(FromInt(static_cast<i32>(sum)), Fl(multiplier))) - Trunc(Fl(reference));
  const i32 q = static_cast<i32>(static_cast<u32>(t) << 12) / 50;
  const i32 r = static_cast<i32>(184320u - static_cast<u32>(q)) >> 12;
  Set(c, kV0, static_cast<u32>(r >= 46 ? 45 : (r <= 1 ? 1 : r)));
}

}  // namespace

// ============================================================================================
// Part sums and clamped ratings
// ============================================================================================

void F_001468C8(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  const u32 b3 = Block(kBlock3), b6 = Block(kBlock6);
  u32 sum = 0;
  for (u32 word : {kBlock0, kBlock1, kBlock2, kBlock3, kBlock5, kBlock6}) sum += R16(Block(word) + 116);
  for (u32 word : {kBlock4, kBlock7, kBlock8, kBlock9, kBlock11, kBlock12, kBlock13}) {
    if (Block(word) != 0) sum += R16(Block(word) + 116);
  }
  if (Block(kBlock10) != 0 && R8(Block(kBlock10) + 128) == 0) sum += R16(Block(kBlock10) + 116);

  const u32 c1 = Fl(0x004291cc), c0 = Fl(0x004291c8);
  i32 w1048 = Trunc(fl::FloatMul(FromInt(static_cast<i32>(n)), c1));
  if (w1048 < 1) w1048 = 1;
  W32(rec + 1048, static_cast<u32>(w1048));

  const u32 d1 = R16(b3 + 116) + R16(b6 + 128) - sum - R16(b3 + 150);
  const i32 v = Trunc(fl::FloatMul(c0, FromInt(static_cast<i32>(d1))));
  const i32 m = Trunc(Fl(0x00429380));
  i32 w1052 = v > m ? v : m;
  if (w1052 > 384) w1052 = 384;
  W32(rec + 1052, static_cast<u32>(w1052));

  const u32 d2 = R16(b6 + 128) - sum;
  const i32 w = Trunc(fl::FloatMul(c0, FromInt(static_cast<i32>(d2))));
  i32 w1056 = w > 1 ? w : 1;
  if (w1056 > 192) w1056 = 192;
  W32(rec + 1056, static_cast<u32>(w1056));

  if (R8(rec + 113) >= 5) {
    W32(rec + 1056, static_cast<u32>(2 * RS32(rec + 1056)));
    W32(rec + 1048, static_cast<u32>(RS32(rec + 1048) >> 1));
    W32(rec + 1052, static_cast<u32>(2 * RS32(rec + 1052)));
  }
  const i32 b = RS32(rec + 1048);
  if (b < RS32(rec + 1052)) W32(rec + 1052, static_cast<u32>((b + RS32(rec + 1052)) / 2));
  if (b < RS32(rec + 1056)) W32(rec + 1056, static_cast<u32>((b + RS32(rec + 1056)) / 2));

  const u32 b1 = Block(kBlock1);
  W32(rec + 1044, R16(b6 + 132));
  W32(rec + 1068, static_cast<u32>(Trunc(fl::FloatMul(c1, FromInt(static_cast<i32>(R16(b1 + 146)))))));
  W32(rec + 1040, static_cast<u32>(Trunc(fl::FloatAdd(FromInt(static_cast<i32>(R16(b6 + 130))), Fl(kModBase)))));
  W32(rec + 1064, static_cast<u32>(Trunc(fl::FloatMul(c1, FromInt(static_cast<i32>(R16(b1 + 144)))))));
  if (Block(kBlock9) != 0) W32(rec + 1072, R16(Block(kBlock9) + 132));
}

void F_00146C98(lifted::Context& c) { Rating45(c, 130, kModRating1, 0x00429384); }

void F_00146D40(lifted::Context& c) { Rating45(c, 132, kModRating2, 0x00429388); }

void F_00146DE8(lifted::Context& c) {
  const u32 entry = 0x00146DE8;
  const u32 rec = Lo(c, kA0);
  const u32 n = Lo(c, kA1);
  Frame frame(c, 16);
  const i32 k = Trunc(fl::FloatAdd(FromInt(static_cast<i32>(n + R16(Block(kBlock3) + 146))), Fl(kModRatio)));
  const u32 f1 = ClampedFactor(c, entry + 8, fl::FloatDiv(FromInt(k), Fl(0x0042921c)), Fl(0x00429220),
                               Fl(0x00429224), Fl(0x00429228));
  const u32 f2 = ClampedFactor(c, entry + 16,
                               fl::FloatDiv(FromInt(static_cast<i32>(R16(Block(kBlock0) + 138))), Fl(0x0042922c)),
                               Fl(0x00429230), Fl(0x00429234), Fl(0x00429238));
  const u32 f3 = ClampedFactor(c, entry + 24, fl::FloatDiv(FromInt(RS32(rec + 216)), Fl(0x00429190)),
                               Fl(0x0042923c), Fl(0x00429240), Fl(0x00429244));
  const i32 v = Trunc(fl::FloatMul(fl::FloatMul(fl::FloatMul(f1, f2), f3), kFloat64));
  Set(c, kV0, static_cast<u32>(v < 33 ? 32 : (v >= 256 ? 255 : v)));
}

// ============================================================================================
// Kind code, copied part blocks and percentage raises
// ============================================================================================

void F_00146FB8(lifted::Context& c) {
  const u32 b13 = Block(kBlock13);
  u32 kind;
  if (b13 != 0) {
    const u32 k = R8(b13 + 128);
    kind = k <= 2 ? k : 3;
  } else {
    kind = R8(Block(kBlock2) + 136) == 2 ? 0 : 3;
  }
  Set(c, kV0, kind);
}

void F_00147030(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  W8(rec + 358, 0);
  W16(rec + 352, 0);
  W16(rec + 354, 0);
  CopyBytes(rec + 368, rec + 352, 8);
  const u32 b13 = Block(kBlock13);
  const u32 b2 = Block(kBlock2);
  if (b13 != 0 && R8(b13 + 128) < 2) {
    CopyBytes(rec + 352, b13 + 136, 8);
    CopyBytes(rec + 368, b13 + 152, 8);
  } else if (R8(b2 + 136) == 2) {
    CopyBytes(rec + 352, b2 + 164, 8);
    CopyBytes(rec + 368, b2 + 178, 8);
  }
  W16(rec + 354, static_cast<u32>(Trunc(fl::FloatMul(FromInt(static_cast<i32>(R16(rec + 354))), Fl(kModPrimary)))));
  const i32 product = static_cast<i32>(R16(Block(kBlock2) + 138) * R16(rec + 354));
  W16(rec + 354, static_cast<u32>(product / 100));
  CopyBytes(rec + 360, rec + 352, 8);
  W16(rec + 362, static_cast<u32>(Trunc(fl::FloatMul(FromInt(static_cast<i32>(R16(rec + 362))), Fl(0x0042938c)))));
}

void F_00147150(lifted::Context& c) {
  const u32 entry = 0x00147150;
  const u32 block = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, kMemoryFill, {block, 0, 48});
  W8(block + 1, 2);
  W8(block + 2, 4);
  W8(block + 0, 4);
  W8(block + 3, 0);
  const u32 b5 = Block(kBlock5);
  W32(block + 4, R32(b5 + 136));
  const u32 k = Fl(0x0043dbc4);
  const u32 a = fl::FloatDiv(fl::FloatMul(k, FromInt(static_cast<i16>(R16(b5 + 140)))), kFloat180);
  W32(block + 8, a);
  W32(block + 16, a);
  W16(block + 26, 1);
  W16(block + 28, 0);
  W16(block + 24, 0);
  const u32 d = fl::FloatDiv(fl::FloatMul(k, FromInt(static_cast<i16>(R16(b5 + 142)))), kFloat180);
  W32(block + 12, d);
  W32(block + 20, d);
}

void F_00147208(lifted::Context& c) {
  const u32 entry = 0x00147208;
  const u32 rec = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x = fl::FloatDiv(Fl(0x0042931c), FromInt(static_cast<i32>(R16(Block(kBlock13) + 148))));
  const u32 f = ClampedFactor(c, entry + 8, x, Fl(0x00429324), Fl(0x00429328), Fl(0x0042932c));
  W32(rec + 1188, fl::FloatMul(Fl(0x00429320), f));
}

void F_00147898(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const i32 p1 = SLo(c, kA1), p2 = SLo(c, kA2);
  if (p1 == 0 && p2 == 0) return;
  const u32 v = R16(e + 26);
  const u32 flags = R16(e + 44);
  if (flags & 0x10) W16(e + 26, v + static_cast<u32>((static_cast<i32>(static_cast<u32>(p1) * v) + 99) / 100));
  if (flags & 0x20) {
    W16(e + 26, R16(e + 26) + static_cast<u32>((static_cast<i32>(static_cast<u32>(p2) * v) + 99) / 100));
  }
  const u32 full = R16(e + 26);
  W16(e + 24, full);
  Set(c, kV0, full);
}

// ============================================================================================
// Merged part block
// ============================================================================================

void F_00146B70(lifted::Context& c) {
  const u32 rec = Lo(c, kA0), m = Lo(c, kA1);
  W8(rec + 120, R8(rec + 120) | R8(m + 12));
  if (Greater(R32(m + 0), R32(rec + 132))) {
    W32(rec + 132, R32(m + 0));
    W8(rec + 119, R8(m + 13));
  }
  if (Greater(R32(m + 4), R32(rec + 136))) W32(rec + 136, R32(m + 4));
  const u32 a = R16(m + 8);
  if (a != 0 && a < R16(rec + 130)) W16(rec + 130, a);
  const u32 b = R16(m + 10);
  if (b != 0 && b < R16(rec + 128)) W16(rec + 128, b);
}

void F_00146C10(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const u32 p = Block(kBlock0);
  W8(rec + 122, R8(p + 143));
  W16(rec + 124, R16(p + 136));
  W16(rec + 126, R16(p + 138));
  W8(rec + 118, R8(p + 141));
  W8(rec + 116, R8(p + 140) & 0x0f);
  W8(rec + 121, (R32(p + 140) >> 4) & 1);
  W8(rec + 117, R8(p + 142));
  W8(rec + 120, 0);
  W8(rec + 119, 0);
  W16(rec + 128, 999);
  W32(rec + 132, kFloatZero);
  W32(rec + 136, kFloatZero);
  W16(rec + 130, 999);
  PutArgs(c, {rec, p + 144});
  lifted::TailCall(c, kMerge);
}

// ============================================================================================
// Equipment parameter entries
// ============================================================================================

void F_00147378(lifted::Context& c) {
  const u32 entry = 0x00147378;
  const u32 rec = Lo(c, kA0), id = Lo(c, kA1), mode = Lo(c, kA2);
  Frame frame(c, 16);
  const u32 n = R8(rec + 1024);
  const u32 e = rec + 384 + 128 * n;
  CallArgs(c, entry + 8, kFillEntry, {rec, e, id, mode});
  if (Lo(c, kV0) != 0) {
    W8(rec + 1024, n + 1);
    Set(c, kV0, e);
  } else {
    Set(c, kV0, 0);
  }
}

void F_001473E0(lifted::Context& c) {
  const u32 entry = 0x001473E0;
  const u32 rec = Lo(c, kA0), e = Lo(c, kA1), id = Lo(c, kA2), mode = Lo(c, kA3);
  if (id == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 t = R32(kTypeTable) + 128 * id;
  const u32 b = Block(kBlock5);
  W8(e + 6, mode & 0xff);
  W32(e + 0, id);
  W8(e + 14, R8(t + 18));
  W8(e + 15, R8(t + 19));
  W8(e + 16, R8(t + 20));
  W8(e + 17, R8(t + 2));
  W8(e + 7, R8(t + 12));
  W8(e + 8, R8(t + 13));
  W8(e + 9, R8(t + 14));
  W8(e + 12, R8(t + 10) < R8(b + 130) ? R8(t + 10) : R8(b + 130));
  W8(e + 13, R8(t + 15));
  W8(e + 4, R8(t + 0));
  W8(e + 5, R8(t + 3));
  W8(e + 102, R8(t + 23));
  W8(e + 11, R8(t + 16));
  W32(e + 16, (R32(e + 16) & ~0x20000u) | ((R32(kFlagCopy) & 0x1000) != 0 ? 0x20000u : 0));
  W32(e + 16, (R32(e + 16) & ~0x40000u) | ((R8(t + 21) & 1) << 18));
  if (R8(Block(kBlock2) + 136) != 0) W32(e + 16, R32(e + 16) & ~0x40000u);
  W32(e + 16, (R32(e + 16) & ~0x10000u) | ((R8(t + 22) & 1) << 16));
  W16(e + 20, R8(t + 1));
  W16(e + 24, R16(t + 4));
  W16(e + 26, R16(t + 4));
  W16(e + 28, R16(t + 6));
  const u32 o = R32(kDescriptorTable) + 256 * R8(t + 1);
  W32(e + 32, R32(o + 40));
  W16(e + 22, R16(o + 34));
  if (R8(b + 132) < R16(e + 22)) W16(e + 22, R8(b + 132));
  W32(e + 36, R32(o + 36));
  if (R8(e + 4) == 2) {
    CallArgs(c, entry + 8, kEntryCount, {rec, R8(t + 17)});
    W32(e + 40, Lo(c, kV0));
  } else {
    W32(e + 40, 0);
  }
  CopyBytes(e + 44, t + 24, 8);
  W16(e + 104, R16(t + 32));
  W16(e + 106, R16(t + 34));
  if (R16(e + 44) & 0x20) {
    W8(e + 11, static_cast<u32>(Trunc(fl::FloatMul(FromInt(static_cast<i32>(R8(e + 11))), Fl(kModByte11)))));
    W16(e + 46, static_cast<u32>(Trunc(fl::FloatMul(FromInt(static_cast<i32>(R16(e + 46))), Fl(kModRange)))));
    W16(e + 28, static_cast<u32>(Trunc(fl::FloatMul(FromInt(static_cast<i32>(R16(e + 28))), Fl(kModCost)))));
  }
  CallArgs(c, entry + 16, kFillSubBlock, {e + 52, t});
  W16(e + 100, R16(e + 76));
  Set(c, kV0, 1);
}

void F_00146F10(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const i32 k = SLo(c, kA1);
  const i32 cnt = Trunc(Fl(kModCount));
  const u32 d = R16(Block(kBlock3) + 146);
  const i32 f = RS32(rec + 216);
  const u32 j = R16(Block(kBlock0) + 138);
  const u32 q1 = fl::FloatDiv(Fl(0x0042922c), FromInt(static_cast<i32>(j)));
  const u32 q2 = fl::FloatDiv(Fl(0x0042921c), FromInt(static_cast<i32>(static_cast<u32>(cnt) + d)));
  const u32 q3 = fl::FloatDiv(Fl(0x00429190), FromInt(f));
  const i32 v = Trunc(fl::FloatMul(FromInt(k), fl::FloatMul(q3, fl::FloatMul(q1, q2))));
  Set(c, kV0, static_cast<u32>(v <= 0 ? 1 : (v >= 65 ? 64 : v)));
}

void F_00147670(lifted::Context& c) {
  const u32 d = Lo(c, kA0), t = Lo(c, kA1);
  const u32 b = Block(kBlock5);
  const u32 o = R32(kDescriptorTable) + 256 * R8(t + 1);
  const u32 r = R8(t + 8);
  const u32 w = b + 144 + 16 * r;
  W8(d + 0, R8(t + 0));
  W8(d + 1, R8(b + 40));
  W8(d + 2, R8(t + 9));
  W8(d + 3, R8(b + 129));
  W32(d + 4, R32(w + 0));
  if (Greater(R32(d + 4), R32(o + 40))) W32(d + 4, R32(o + 40));
  if (r == 4) {
    W32(d + 8, kFloatZero);
    W16(d + 24, 1);
    W32(d + 12, kFloatZero);
    W32(d + 16, kFloatZero);
    W32(d + 20, kFloatZero);
    W16(d + 28, 0);
  } else {
    const u32 a = Fl(0x0043dbc8), g = Fl(kModConvert);
    for (u32 i = 0; i < 4; ++i) {
      const u32 value = FromInt(static_cast<i16>(R16(w + 4 + 2 * i)));
      W32(d + 8 + 4 * i, fl::FloatMul(fl::FloatDiv(fl::FloatMul(a, value), kFloat180), g));
    }
    const u32 h = Fl(kModConvert2);
    for (u32 off : {16u, 20u, 8u, 12u}) W32(d + off, fl::FloatMul(h, R32(d + off)));
    const u32 s = Fl(kModScaled);
    W16(d + 24, static_cast<u32>(Trunc(fl::FloatMul(s, FromInt(static_cast<i32>(R8(b + 131)))))));
    const i32 x = static_cast<i16>(static_cast<u16>((static_cast<i16>(R16(w + 12)) * static_cast<i32>(R8(t + 11))) / 100));
    W16(d + 28, static_cast<u32>(Trunc(fl::FloatMul(s, FromInt(x)))));
  }
  const u32 v = R8(t + 10) < R8(b + 130) ? R8(t + 10) : R8(b + 130);
  W16(d + 26, v);
  Set(c, kV0, v);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001468C8, F_001468C8, nullptr, 680},
    {0x00146B70, F_00146B70, nullptr, 160},
    {0x00146C10, F_00146C10, nullptr, 136},
    {0x00146C98, F_00146C98, nullptr, 168},
    {0x00146D40, F_00146D40, nullptr, 168},
    {0x00146DE8, F_00146DE8, nullptr, 296},
    {0x00146F10, F_00146F10, nullptr, 168},
    {0x00146FB8, F_00146FB8, nullptr, 120},
    {0x00147030, F_00147030, nullptr, 288},
    {0x00147150, F_00147150, nullptr, 184},
    {0x00147208, F_00147208, nullptr, 112},
    {0x00147378, F_00147378, nullptr, 104},
    {0x001473E0, F_001473E0, nullptr, 656},
    {0x00147670, F_00147670, nullptr, 552},
    {0x00147898, F_00147898, nullptr, 136},
};
