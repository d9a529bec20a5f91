// The radar and the versus HUD's element routines (guest 0x11d838-0x1237d8), translated: the radar
// model of each player (the blip list and its offsets in the machine's heading frame), the radar's
// blips and area-bound outlines, and the versus elements. The other routines of this stretch are
// not in this file yet.
//
// How these functions are written:
//  - Guest registers live in the context at every call; the routines that call keep their caller's
//    ra in a Frame and give it back on return. Call sites are not recorded: each call stands at a
//    site of its own inside its routine, entry + 8, entry + 16, ... in the order the calls are
//    written (a call repeated in a loop keeps its site).
//  - Frames: their sizes are not recorded; each routine opens a frame just large enough for the
//    records it builds, which lie where each routine's comment says.
//  - The radar model update keeps the range in f20 for the whole update, as the game's code does
//    in a callee-saved register, and gives f20 back on return. The heading frame transform loads
//    each blip's offset into vf5 (the register is not recorded) beside the matrix rows in vf1-vf4.
//  - No loop here has a named head: the loops charge nothing.
//  - All float arithmetic goes through the EE float primitives; the round constants (1.0, 44.0,
//    -44.0) are immediates of the code, every other float is read from its game-data address at
//    each use. The square root of the outline clip comes from the processor's square root, which
//    never gives a value that is not a number, so the library's square root behind that test is
//    reached only if it did.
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
using generated::FloatAdd;
using generated::FloatDiv;
using generated::FloatMul;
using generated::FloatNeg;
using generated::FloatSqrt;
using generated::FloatSub;
using generated::FloatValue;
using generated::IntFromFloat;

constexpr u32 kOne = 0x3F800000;          // 1.0f
constexpr u32 kRadarScale = 0x42300000;   // 44.0f
constexpr u32 kRadarFlip = 0xC2300000;    // -44.0f

// ---- players, machines and the radar's words ----

constexpr u32 kCurrentPlayer = 0x440728;  // s32
constexpr u32 kMachines = 0x2BB8F0;       // MachineObject of machine i at + 14560 * i
constexpr u32 kMachineStride = 14560;
constexpr u32 kMachineCount = 0x440724;   // s32
constexpr u32 kStageData = 0x440764;      // word: the stage data block's address
constexpr u32 kUnitRecords = 0x324D80;    // 384 bytes each
constexpr u32 kUnitStride = 384;
constexpr u32 kModelCount = 0x4407C4;     // s32
constexpr u32 kModelList = 0x3C1780;      // words: entry addresses
constexpr u32 kBlipLists = 0x1C7DC40;     // 128 blips of 48 bytes per player
constexpr u32 kBlipListStride = 6144;
constexpr u32 kBlipStride = 48;
constexpr u32 kBlipCounts = 0x441338;     // s32 per player
constexpr i32 kBlipLimit = 127;
constexpr u32 kRadarViews = 0x1C7DBF8;    // RadarViewRecord, 32 bytes per player
constexpr u32 kBaseMatrix = 0x2AC180;     // Matrix4 of game data
constexpr u32 kModelWrapOffset = 0x43D6C4, kModelWrapPeriod = 0x43D6C8;    // floats
constexpr u32 kOutlineWrapOffset = 0x43D6E8, kOutlineWrapPeriod = 0x43D6EC;  // floats
constexpr u32 kOutlineShift = 0x43D6F0;   // float
constexpr u32 kRadarCentreX = 0x441340, kRadarCentreY = 0x441344;  // s32
constexpr u32 kSheet0 = 0x3C2988;         // TEX0 value
constexpr u32 kBlipColourLevel = 0x3C3520, kBlipColourAbove = 0x3C3510, kBlipColourBelow = 0x3C3500;
constexpr u32 kBlipTexCoords = 0x43D6D8;   // four floats: kinds other than 0
constexpr u32 kBlipTexCoords0 = 0x43D6CC;  // floats at +0 (V0, U1), +4 (U0), +8 (V1): kind 0

// ---- callees ----

constexpr u32 kQuadCopy = 0x00276440;
constexpr u32 kLoadMatrix = 0x00276460;
constexpr u32 kSubXyz = 0x00276940;
constexpr u32 kScaleXyz = 0x00276970;
constexpr u32 kAddXyz = 0x00276910;
constexpr u32 kTransform = 0x00276888;
constexpr u32 kRotateY = 0x0028AA50;
constexpr u32 kFlatDistance = 0x00123B90;
constexpr u32 kLibrarySqrt = 0x002978D8;
constexpr u32 kAlphaPreset = 0x001104A0;
constexpr u32 kSpriteNear = 0x00112E88;
constexpr u32 kLine = 0x00114460;

// Functions of this slice that the others call.
constexpr u32 kRangeTest = 0x0011EE20;
constexpr u32 kHeadingFrame = 0x0011EE78;
constexpr u32 kDrawBlips = 0x0011EFD8;
constexpr u32 kBlipColour = 0x0011F128;
constexpr u32 kBlipSprite = 0x0011F230;
constexpr u32 kOutline = 0x0011F2E8;
constexpr u32 kDrawEdge = 0x0011F468;
constexpr u32 kClipAlongX = 0x0011F678;
constexpr u32 kClipAlongZ = 0x0011F7B8;

u32 Machine(u32 i) { return kMachines + kMachineStride * i; }
u32 BlipCount(u32 p) { return kBlipCounts + 4 * p; }
u32 Blip(u32 p, u32 i) { return kBlipLists + kBlipListStride * p + kBlipStride * i; }

bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }
bool NotANumber(u32 a) { return (a & 0x7F800000u) == 0x7F800000u && (a & 0x007FFFFFu) != 0; }

void PutWords4(u32 a, u32 w0, u32 w1, u32 w2, u32 w3) {
  W32(a, w0);
  W32(a + 4, w1);
  W32(a + 8, w2);
  W32(a + 12, w3);
}

// ---- the radar model ----

// One candidate of player p's list: the range test on position, then (below the limit, where
// limited) the append of kind at w. False when the pass ends here.
struct ModelPass {
  Context& c;
  u32 p;
  u32 range;
  u32 distance;  // the range test's float in the frame
  u32 w;         // the write slot

  bool InRange(u32 position, u32 site) {
    PutArgs(c, {position, distance, p});
    c.fpr[12] = range;
    CallFrom(c, site, kRangeTest);
    return V0(c) == 0;
  }
  void Append(u32 kind, u32 position, u32 site) {
    W32(w + 16, kind);
    W32(w + 20, R32(distance));
    CallArgs(c, site, kQuadCopy, {w, position});
    w += kBlipStride;
    W32(BlipCount(p), R32(BlipCount(p)) + 1);
  }
};

// Bodies flagged for the radar's filter bits 0x08 (flag 0x0400) and 0x04 (flag 0x0200).
bool FilteredOut(u32 g, u32 filter) {
  if ((g & 0x0400) != 0 && (filter & 0x08) == 0) return true;
  if ((g & 0x0200) != 0 && (filter & 0x04) == 0) return true;
  return false;
}

}  // namespace

// The radar model of player a0 within range f12: other machines, unit bodies and listed models,
// then their offsets in the machine's heading frame. Frame: the range test's float at +0.
void F_0011EAE0(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 range = c.fpr[12];
  const u32 kept = c.fpr[20];
  c.fpr[20] = range;
  {
    Frame frame(c, 16);
    CallSites sites(0x0011EAE0 + 8);
    const u32 filter = R8(Machine(p) + 0x7A8);
    W32(BlipCount(p), 0);
    ModelPass pass{c, p, range, frame.Sp(), Blip(p, 0)};
    const u32 machine_test = sites.Next(), machine_copy = sites.Next();
    for (u32 i = 0; static_cast<i32>(i) < RS32(kMachineCount); ++i) {
      if (i == p) continue;
      const u32 m = Machine(i);
      if (R8(m + 0x1E) != 0) continue;
      if (FilteredOut(R16(R32(m + 0xC44) + 140), filter)) continue;
      if (!pass.InRange(m + 0x50, machine_test)) continue;
      pass.Append(2, m + 0x50, machine_copy);
    }
    const u32 unit_test = sites.Next(), unit_copy = sites.Next();
    const u32 units = R16(R32(kStageData) + 4);
    for (u32 k = 0; k < units; ++k) {
      const u32 r = kUnitRecords + kUnitStride * k;
      if ((R8(r + 90) & 0x80) != 0) continue;
      const u32 body = R32(r);
      const u32 flags = R16(body + 2);
      if ((flags & 0x0001) != 0) continue;
      if ((flags & 0x0004) != 0) continue;
      const u32 g = R16(body + 140);
      if ((g & 0x4000) != 0) continue;
      if (FilteredOut(g, filter)) continue;
      if (!pass.InRange(body + 16, unit_test)) continue;
      if (RS32(BlipCount(p)) >= kBlipLimit) break;
      pass.Append(1, body + 16, unit_copy);
    }
    const u32 model_test = sites.Next(), model_copy = sites.Next();
    for (u32 j = 0; static_cast<i32>(j) < RS32(kModelCount); ++j) {
      const u32 e = R32(kModelList + 4 * j);
      const u32 f = R8(e + 2);
      if ((f & 0xA0) == 0) continue;
      if ((f & 0x20) != 0) {
        if ((filter & 0x01) == 0) continue;
      } else if (RS8(e + 45) == static_cast<i32>(p)) {
        continue;
      }
      if (!pass.InRange(e + 128, model_test)) continue;
      if (RS32(BlipCount(p)) >= kBlipLimit) break;
      pass.Append(1, e + 128, model_copy);
    }
    CallArgs(c, sites.Next(), kHeadingFrame, {p});
  }
  c.fpr[20] = kept;
}

// The range test: the horizontal distance of the point at a0 from player a2's machine, stored at
// a1; v0 = 1 when it is greater than f12.
void F_0011EE20(lifted::Context& c) {
  const u32 point = Lo(c, kA0), result = Lo(c, kA1), p = Lo(c, kA2);
  const u32 range = c.fpr[12];
  Frame frame(c, 16);
  CallArgs(c, 0x0011EE20 + 8, kFlatDistance, {point, Machine(p) + 0x50});
  const u32 d = c.fpr[0];
  W32(result, d);
  Set(c, lifted::kV0, Less(range, d) ? 1 : 0);
}

// Every valid blip of player a0: its offset from the machine turned into the machine's heading
// frame, at +32. Frame: the rotation at +0, the offset at +64.
void F_0011EE78(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 rotation = frame.Sp(), offset = rotation + 64;
  CallSites sites(0x0011EE78 + 8);
  const u32 m = Machine(p);
  c.fpr[12] = ReduceAngle(R32(m + 0x64), R32(kModelWrapOffset), R32(kModelWrapPeriod));
  CallArgs(c, sites.Next(), kRotateY, {rotation, kBaseMatrix});
  CallArgs(c, sites.Next(), kLoadMatrix, {rotation});
  const u32 site = sites.Next();
  for (u32 i = 0; static_cast<i32>(i) < RS32(BlipCount(p)); ++i) {
    const u32 blip = Blip(p, i);
    CallArgs(c, site, kSubXyz, {offset, blip, m + 0x50});
    LoadVf(c, 5, offset);
    VuTransformPoint(c, 5);
    StoreVf(c, 5, blip + 32);
  }
}

// ---- the radar's drawing ----

// The blips of the HUD player's radar, then the warning box and the limit box. Frame: the colour
// record at +0.
void F_0011EA18(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 colour = frame.Sp();
  CallSites sites(0x0011EA18 + 8);
  u32 p = R32(kCurrentPlayer);
  c.fpr[12] = R32(kRadarViews + 32 * p);
  CallFrom(c, sites.Next(), kDrawBlips);
  p = R32(kCurrentPlayer);
  u32 range = R32(kRadarViews + 32 * p);
  u32 stage = R32(kStageData);
  PutWords4(colour, 255, 255, 128, 96);
  c.fpr[12] = range;
  CallArgs(c, sites.Next(), kOutline, {colour, stage + 0x170, stage + 0x180});
  p = R32(kCurrentPlayer);
  range = R32(kRadarViews + 32 * p);
  stage = R32(kStageData);
  PutWords4(colour, 255, 128, 128, 96);
  c.fpr[12] = range;
  CallArgs(c, sites.Next(), kOutline, {colour, stage + 0x190, stage + 0x1A0});
}

// The blending for the blips, then every blip of the HUD player's list within range f12. Frame:
// the offset pair at +0, the colour record at +16.
void F_0011EFD8(lifted::Context& c) {
  const u32 range = c.fpr[12];
  Frame frame(c, 32);
  const u32 pair = frame.Sp(), colour = pair + 16;
  CallSites sites(0x0011EFD8 + 8);
  CallArgs(c, sites.Next(), kAlphaPreset, {0, 1, 0, 1, 0, 1});
  if (RS32(BlipCount(R32(kCurrentPlayer))) <= 0) return;
  const u32 colour_site = sites.Next(), sprite_site = sites.Next();
  for (u32 i = 0;; ++i) {
    const u32 p = R32(kCurrentPlayer);
    if (static_cast<i32>(i) >= RS32(BlipCount(p))) break;
    const u32 blip = Blip(p, i);
    const u32 qx = FloatDiv(FloatMul(R32(blip + 32), kRadarFlip), range);
    const u32 qz = FloatDiv(FloatMul(kRadarScale, R32(blip + 40)), range);
    PutWords4(pair, IntFromFloat(qx) - 4, IntFromFloat(qz) - 4, 0, 0);
    c.fpr[12] = R32(blip + 36);
    CallArgs(c, colour_site, kBlipColour, {colour});
    CallArgs(c, sprite_site, kBlipSprite, {colour, pair, R32(blip + 16)});
  }
}

// The colour of a blip at height f12 into the record at a0: the level colour blended towards the
// colour above or below by the height's share of the span. Frame: L' at +0, C' at +16.
void F_0011F128(lifted::Context& c) {
  const u32 out = Lo(c, kA0);
  const u32 y = c.fpr[12];
  Frame frame(c, 48);
  const u32 level = frame.Sp(), toward = level + 16;
  CallSites sites(0x0011F128 + 8);
  u32 source, h;
  if (Less(0, y)) {
    source = kBlipColourAbove;
    h = y;
  } else {
    source = kBlipColourBelow;
    h = FloatNeg(y);
  }
  const u32 span = R32(kRadarViews + 32 * R32(kCurrentPlayer) + 8);
  const u32 u = Less(span, h) ? span : h;
  const u32 t = FloatDiv(u, span);
  c.fpr[12] = FloatSub(kOne, t);
  CallArgs(c, sites.Next(), kScaleXyz, {level, kBlipColourLevel});
  c.fpr[12] = t;
  CallArgs(c, sites.Next(), kScaleXyz, {toward, source});
  CallArgs(c, sites.Next(), kAddXyz, {level, toward, level});
  for (u32 n = 0; n < 4; ++n) W32(out + 4 * n, IntFromFloat(R32(level + 4 * n)));
}

// One blip sprite in colour a0 at the offset pair a1 from the radar centre, kind a2. Frame: the
// corner record at +0, the texture rectangle at +32.
void F_0011F230(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), pair = Lo(c, kA1), kind = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), rect = corners + 32;
  const u64 tex0 = R64(kSheet0);
  if (kind != 0) {
    PutWords4(rect, R32(kBlipTexCoords), R32(kBlipTexCoords + 4), R32(kBlipTexCoords + 8), R32(kBlipTexCoords + 12));
  } else {
    PutWords4(rect, R32(kBlipTexCoords0 + 4), R32(kBlipTexCoords0), R32(kBlipTexCoords0), R32(kBlipTexCoords0 + 8));
  }
  const u32 x = R32(kRadarCentreX) + R32(pair), y = R32(kRadarCentreY) + R32(pair + 4);
  W32(corners, (x + 1) * 16 + 0x6C00);
  W32(corners + 4, (y + 1) * 8 + 0x7900);
  W32(corners + 16, (x + 9) * 16 + 0x6C00);
  W32(corners + 20, (y + 9) * 8 + 0x7900);
  PutArgs(c, {colour, corners, 0, rect});
  c.gpr[kA2] = tex0;
  CallFrom(c, 0x0011F230 + 8, kSpriteNear);
}

// ---- the area-bound outlines ----

// The four edges of the rectangle spanned by corners a1 and a2 in colour a0, each clipped to range
// f12 and drawn. Frame: P at +0, Q at +16.
void F_0011F2E8(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), a = Lo(c, kA1), b = Lo(c, kA2);
  const u32 range = c.fpr[12];
  Frame frame(c, 32);
  const u32 p = frame.Sp(), q = p + 16;
  CallSites sites(0x0011F2E8 + 8);
  struct Edge {
    u32 p_from, q_from;
    bool patch_q;  // the patched word is Q's (else P's)
    u32 word;      // +0 x, +8 z
    u32 patch_from;
    u32 clip;
  };
  const Edge edges[4] = {
      {a, a, true, 0, b, kClipAlongX},
      {b, b, false, 0, a, kClipAlongX},
      {a, a, true, 8, b, kClipAlongZ},
      {b, b, false, 8, a, kClipAlongZ},
  };
  for (const Edge& e : edges) {
    CallArgs(c, sites.Next(), kQuadCopy, {p, e.p_from});
    CallArgs(c, sites.Next(), kQuadCopy, {q, e.q_from});
    W32((e.patch_q ? q : p) + e.word, R32(e.patch_from + e.word));
    c.fpr[12] = range;
    CallArgs(c, sites.Next(), e.clip, {p, q});
    const u32 draw_site = sites.Next();
    if (V0(c) == 0) {
      c.fpr[12] = range;
      CallArgs(c, draw_site, kDrawEdge, {colour, p, q});
    }
  }
}

namespace {

// The half chord h = sqrt(s * s - d * d) of the radar circle at distance d from the machine.
u32 HalfChord(Context& c, u32 range, u32 d, u32 site) {
  const u32 arg = FloatSub(FloatMul(range, range), FloatMul(d, d));
  u32 h = FloatSqrt(arg);
  if (NotANumber(h)) {
    c.fpr[12] = arg;
    CallFrom(c, site, kLibrarySqrt);
    h = c.fpr[0];
  }
  return h;
}

// P and Q swapped through the 16-byte temporary at tmp.
void SwapEnds(Context& c, u32 p, u32 q, u32 tmp, CallSites& sites) {
  CallArgs(c, sites.Next(), kQuadCopy, {tmp, p});
  CallArgs(c, sites.Next(), kQuadCopy, {p, q});
  CallArgs(c, sites.Next(), kQuadCopy, {q, tmp});
}

// One of the two clips: the edge P-Q runs along the coordinate at +run, its fixed coordinate at
// +fixed; v0 = 1 when it lies outside the radar's band. The half chord comes before the ordering
// where root_first.
void Clip(Context& c, u32 entry, u32 run, u32 fixed, bool root_first) {
  const u32 p = Lo(c, kA0), q = Lo(c, kA1);
  const u32 range = c.fpr[12];
  Frame frame(c, 32);
  const u32 tmp = frame.Sp();
  CallSites sites(entry + 8);
  const u32 m = Machine(R32(kCurrentPlayer));
  const u32 centre_run = R32(m + 0x50 + run), centre_fixed = R32(m + 0x50 + fixed);
  const u32 f0 = R32(p + fixed);
  if (Less(f0, FloatSub(centre_fixed, range)) || Less(FloatAdd(centre_fixed, range), f0)) {
    Set(c, lifted::kV0, 1);
    return;
  }
  const u32 root_site = sites.Next();
  u32 h = 0;
  if (root_first) h = HalfChord(c, range, FloatSub(centre_fixed, f0), root_site);
  if (Less(R32(q + run), R32(p + run))) SwapEnds(c, p, q, tmp, sites);
  if (!root_first) h = HalfChord(c, range, FloatSub(centre_fixed, f0), root_site);
  const u32 low = FloatSub(centre_run, h);
  if (!Less(low, R32(p + run))) W32(p + run, low);
  const u32 high = FloatAdd(centre_run, h);
  if (!Less(R32(q + run), high)) W32(q + run, high);
  Set(c, lifted::kV0, 0);
}

}  // namespace

// One clipped edge P (a1) - Q (a2) in colour a0, range f12: turned into the heading frame, scaled
// to the radar and sent as a line. Frame: the rotation at +0, the line's corner record at +64.
void F_0011F468(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), p = Lo(c, kA1), q = Lo(c, kA2);
  const u32 range = c.fpr[12];
  Frame frame(c, 96);
  const u32 rotation = frame.Sp(), corners = rotation + 64;
  CallSites sites(0x0011F468 + 8);
  const u32 m = Machine(R32(kCurrentPlayer));
  c.fpr[12] = ReduceAngle(R32(m + 0x64), R32(kOutlineWrapOffset), R32(kOutlineWrapPeriod));
  CallArgs(c, sites.Next(), kRotateY, {rotation, kBaseMatrix});
  const u32 pos = m + 0x50;
  CallArgs(c, sites.Next(), kSubXyz, {p, p, pos});
  CallArgs(c, sites.Next(), kSubXyz, {q, q, pos});
  CallArgs(c, sites.Next(), kTransform, {p, rotation, p});
  CallArgs(c, sites.Next(), kTransform, {q, rotation, q});
  const u32 cx = R32(kRadarCentreX), cy = R32(kRadarCentreY);
  u32 end = corners;
  for (u32 e : {p, q}) {
    const u32 ex = FloatSub(FloatMul(FloatDiv(R32(e), range), kRadarScale), R32(kOutlineShift));
    const u32 ez = FloatAdd(FloatMul(FloatDiv(R32(e + 8), range), kRadarScale), R32(kOutlineShift));
    PutWords4(end, (cx + IntFromFloat(ex) + 2) * 16 + 0x6C00, (cy + IntFromFloat(ez) - 1) * 8 + 0x7900, 0, 0);
    end += 16;
  }
  CallArgs(c, sites.Next(), kLine, {colour, corners});
}

// Clips the edge P (a0) - Q (a1) along x at P's z to range f12.
void F_0011F678(lifted::Context& c) { Clip(c, 0x0011F678, 0, 8, false); }

// Clips the edge P (a0) - Q (a1) along z at P's x to range f12.
void F_0011F7B8(lifted::Context& c) { Clip(c, 0x0011F7B8, 8, 0, true); }

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0011EA18, F_0011EA18, nullptr, 200},
    {0x0011EAE0, F_0011EAE0, nullptr, 832},
    {0x0011EE20, F_0011EE20, nullptr, 88},
    {0x0011EE78, F_0011EE78, nullptr, 352},
    {0x0011EFD8, F_0011EFD8, nullptr, 336},
    {0x0011F128, F_0011F128, nullptr, 264},
    {0x0011F230, F_0011F230, nullptr, 184},
    {0x0011F2E8, F_0011F2E8, nullptr, 384},
    {0x0011F468, F_0011F468, nullptr, 528},
    {0x0011F678, F_0011F678, nullptr, 320},
    {0x0011F7B8, F_0011F7B8, nullptr, 304},
};
