// The radar and the versus HUD's element routines (guest 0x11d838-0x1237d8), translated: the radar
// model of each player (the blip list and its offsets in the machine's heading frame), the radar's
// blips and area-bound outlines, the split-screen versus HUD's elements (radar, AP, energy,
// weapon, lamps, heat, BL, extension, the two warnings, timer and shares), the replay HUD's AP
// panel, the START element and the banners of HUD slots 28 to 32 with the corner scaling they
// use, the versus enemy AP readout and the half-scale HUD preview panel of the menus.
//
// How these functions are written:
//  - The routines that call keep their caller's ra in a Frame and give it back on return.
//  - Frames: their sizes are not recorded; each routine opens a frame just large enough for the
//    records it builds, which lie where each routine's comment says.
//  - The radar model update keeps the range in f20 for the whole update, as the game's code does
//    in a callee-saved register, and gives f20 back on return. The heading frame transform loads
//    each blip's offset into vf5 (the register is not recorded) beside the matrix rows in vf1-vf4.
//  - The glyph primitive does not read t0; the elements pass it as 0.
//  - The warning pulses take the frame counter as an unsigned number: below 2^31 through CVT.S.W,
//    above it halved (its low bit kept), converted and doubled.
//  - The area-limit warning keeps its band in f20 as the game's code does: when the machine lies
//    beyond none of the warning box's faces the band is the value f20 held on entry.
//  - All float arithmetic goes through the EE float primitives; the round constants (1.0, 44.0,
//    -44.0) are immediates of the code, every other float is read from its game-data address at
//    each use. The square root of the outline clip comes from the processor's square root, which
//    never gives a value that is not a number, so the library's square root behind that test is
//    reached only if it did.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kOne = 0x3F800000;          // 1.0f
constexpr u32 kRadarScale = 0x42300000;   // 44.0f
constexpr u32 kRadarFlip = 0xC2300000;    // -44.0f

// ---- players, machines and the radar's words ----

constexpr u32 kMachineStride = 14560;
constexpr u32 kUnitStride = 384;
constexpr u32 kBlipListStride = 6144;
constexpr u32 kBlipStride = 48;
constexpr i32 kBlipLimit = 127;
constexpr u32 kModelWrapOffset = 0x43D6C4, kModelWrapPeriod = 0x43D6C8;    // floats
constexpr u32 kOutlineWrapOffset = 0x43D6E8, kOutlineWrapPeriod = 0x43D6EC;  // floats
constexpr u32 kOutlineShift = 0x43D6F0;   // float
constexpr u32 kBlipColourLevel = 0x3C3520, kBlipColourAbove = 0x3C3510, kBlipColourBelow = 0x3C3500;
constexpr u32 kBlipTexCoords = 0x43D6D8;   // four floats: kinds other than 0
constexpr u32 kBlipTexCoords0 = 0x43D6CC;  // floats at +0 (V0, U1), +4 (U0), +8 (V1): kind 0

// ---- callees ----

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

// game::kMachine0: MachineObject of machine i at + 14560 * i
// game::kBlipCounts: s32 per player
u32 BlipCount(u32 p) { return game::kBlipCounts + 4 * p; }
// game::kBlipLists: 128 blips of 48 bytes per player
u32 Blip(u32 p, u32 i) { return game::kBlipLists + kBlipListStride * p + kBlipStride * i; }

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
    CallArgs(c, site, game::kCopyQuadword, {w, position});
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
    const u32 filter = R8(MachineAt(p) + 0x7A8);
    W32(BlipCount(p), 0);
    ModelPass pass{c, p, range, frame.Sp(), Blip(p, 0)};
    const u32 machine_test = sites.Next(), machine_copy = sites.Next();
    // game::kMachineCount: s32
    for (u32 i = 0; static_cast<i32>(i) < RS32(game::kMachineCount); ++i) {
      if (i == p) continue;
      const u32 m = MachineAt(i);
      if (R8(m + 0x1E) != 0) continue;
      if (FilteredOut(R16(R32(m + 0xC44) + 140), filter)) continue;
      if (!pass.InRange(m + 0x50, machine_test)) continue;
      pass.Append(2, m + 0x50, machine_copy);
    }
    const u32 unit_test = sites.Next(), unit_copy = sites.Next();
    // game::kStageData: word: the stage data block's address
    const u32 units = R16(R32(game::kStageData) + 4);
    for (u32 k = 0; k < units; ++k) {
      // game::kUnitRecords: 384 bytes each
      const u32 r = game::kUnitRecords + kUnitStride * k;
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
    // game::kDrawCount: s32
    for (u32 j = 0; static_cast<i32>(j) < RS32(game::kDrawCount); ++j) {
      // game::kDrawList: words: entry addresses
      const u32 e = R32(game::kDrawList + 4 * j);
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
  CallArgs(c, 0x0011EE20 + 8, game::kFlatDistance, {point, MachineAt(p) + 0x50});
  const u32 d = c.fpr[0];
  W32(result, d);
  Set(c, lifted::kV0, FloatBelow(range, d) ? 1 : 0);
}

// Every valid blip of player a0: its offset from the machine turned into the machine's heading
// frame, at +32. Frame: the rotation at +0, the offset at +64.
void F_0011EE78(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 rotation = frame.Sp(), offset = rotation + 64;
  CallSites sites(0x0011EE78 + 8);
  const u32 m = MachineAt(p);
  c.fpr[12] = ReduceAngle(R32(m + 0x64), R32(kModelWrapOffset), R32(kModelWrapPeriod));
  // game::kBaseMatrix: Matrix4 of game data
  CallArgs(c, sites.Next(), game::kRotateY, {rotation, game::kBaseMatrix});
  CallArgs(c, sites.Next(), game::kLoadMatrixRegisters, {rotation});
  const u32 site = sites.Next();
  for (u32 i = 0; static_cast<i32>(i) < RS32(BlipCount(p)); ++i) {
    const u32 blip = Blip(p, i);
    CallArgs(c, site, game::kVectorSub, {offset, blip, m + 0x50});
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
  CallSites sites(game::kBlips + 8);
  // game::kCurrentPlayer: s32
  u32 p = R32(game::kCurrentPlayer);
  // game::kRadarBlips: RadarViewRecord, 32 bytes per player
  c.fpr[12] = R32(game::kRadarBlips + 32 * p);
  CallFrom(c, sites.Next(), kDrawBlips);
  p = R32(game::kCurrentPlayer);
  u32 range = R32(game::kRadarBlips + 32 * p);
  u32 stage = R32(game::kStageData);
  StoreFourWords(colour, 255, 255, 128, 96);
  c.fpr[12] = range;
  CallArgs(c, sites.Next(), kOutline, {colour, stage + 0x170, stage + 0x180});
  p = R32(game::kCurrentPlayer);
  range = R32(game::kRadarBlips + 32 * p);
  stage = R32(game::kStageData);
  StoreFourWords(colour, 255, 128, 128, 96);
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
  CallArgs(c, sites.Next(), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  if (RS32(BlipCount(R32(game::kCurrentPlayer))) <= 0) return;
  const u32 colour_site = sites.Next(), sprite_site = sites.Next();
  for (u32 i = 0;; ++i) {
    const u32 p = R32(game::kCurrentPlayer);
    if (static_cast<i32>(i) >= RS32(BlipCount(p))) break;
    const u32 blip = Blip(p, i);
    const u32 qx = FloatDiv(FloatMul(R32(blip + 32), kRadarFlip), range);
    const u32 qz = FloatDiv(FloatMul(kRadarScale, R32(blip + 40)), range);
    StoreFourWords(pair, IntFromFloat(qx) - 4, IntFromFloat(qz) - 4, 0, 0);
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
  if (FloatBelow(0, y)) {
    source = kBlipColourAbove;
    h = y;
  } else {
    source = kBlipColourBelow;
    h = FloatNeg(y);
  }
  const u32 span = R32(game::kRadarBlips + 32 * R32(game::kCurrentPlayer) + 8);
  const u32 u = FloatBelow(span, h) ? span : h;
  const u32 t = FloatDiv(u, span);
  c.fpr[12] = FloatSub(kOne, t);
  CallArgs(c, sites.Next(), game::kScale, {level, kBlipColourLevel});
  c.fpr[12] = t;
  CallArgs(c, sites.Next(), game::kScale, {toward, source});
  CallArgs(c, sites.Next(), game::kAdd, {level, toward, level});
  for (u32 n = 0; n < 4; ++n) W32(out + 4 * n, IntFromFloat(R32(level + 4 * n)));
}

// One blip sprite in colour a0 at the offset pair a1 from the radar centre, kind a2. Frame: the
// corner record at +0, the texture rectangle at +32.
void F_0011F230(lifted::Context& c) {
  const u32 colour = Lo(c, kA0), pair = Lo(c, kA1), kind = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), rect = corners + 32;
  // game::kHudSheet0: TEX0 value
  const u64 tex0 = R64(game::kHudSheet0);
  if (kind != 0) {
    StoreFourWords(rect, R32(kBlipTexCoords), R32(kBlipTexCoords + 4), R32(kBlipTexCoords + 8),
                   R32(kBlipTexCoords + 12));
  } else {
    StoreFourWords(rect, R32(kBlipTexCoords0 + 4), R32(kBlipTexCoords0), R32(kBlipTexCoords0),
                   R32(kBlipTexCoords0 + 8));
  }
  // game::kRadarCentreX, game::kRadarCentreY: s32
  const u32 x = R32(game::kRadarCentreX) + R32(pair), y = R32(game::kRadarCentreY) + R32(pair + 4);
  W32(corners, (x + 1) * 16 + 0x6C00);
  W32(corners + 4, (y + 1) * 8 + 0x7900);
  W32(corners + 16, (x + 9) * 16 + 0x6C00);
  W32(corners + 20, (y + 9) * 8 + 0x7900);
  PutArgs(c, {colour, corners, 0, rect});
  c.gpr[kA2] = tex0;
  CallFrom(c, 0x0011F230 + 8, game::kSpriteNear);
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
    CallArgs(c, sites.At(0), game::kCopyQuadword, {p, e.p_from});
    CallArgs(c, sites.At(1), game::kCopyQuadword, {q, e.q_from});
    W32((e.patch_q ? q : p) + e.word, R32(e.patch_from + e.word));
    c.fpr[12] = range;
    CallArgs(c, sites.At(2), e.clip, {p, q});
    const u32 draw_site = sites.At(3);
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
  if (IsNan(h)) {
    c.fpr[12] = arg;
    CallFrom(c, site, game::kSqrt);
    h = c.fpr[0];
  }
  return h;
}

// P and Q swapped through the 16-byte temporary at tmp: three copies at first, first + 8 and
// first + 16.
void SwapEnds(Context& c, u32 p, u32 q, u32 tmp, u32 first) {
  CallArgs(c, first, game::kCopyQuadword, {tmp, p});
  CallArgs(c, first + 8, game::kCopyQuadword, {p, q});
  CallArgs(c, first + 16, game::kCopyQuadword, {q, tmp});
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
  const u32 m = MachineAt(R32(game::kCurrentPlayer));
  const u32 centre_run = R32(m + 0x50 + run), centre_fixed = R32(m + 0x50 + fixed);
  const u32 f0 = R32(p + fixed);
  if (FloatBelow(f0, FloatSub(centre_fixed, range)) || FloatBelow(FloatAdd(centre_fixed, range), f0)) {
    Set(c, lifted::kV0, 1);
    return;
  }
  const u32 root_site = sites.At(0);
  u32 h = 0;
  if (root_first) h = HalfChord(c, range, FloatSub(centre_fixed, f0), root_site);
  if (FloatBelow(R32(q + run), R32(p + run))) SwapEnds(c, p, q, tmp, sites.At(1));
  if (!root_first) h = HalfChord(c, range, FloatSub(centre_fixed, f0), root_site);
  const u32 low = FloatSub(centre_run, h);
  if (!FloatBelow(low, R32(p + run))) W32(p + run, low);
  const u32 high = FloatAdd(centre_run, h);
  if (!FloatBelow(R32(q + run), high)) W32(q + run, high);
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
  const u32 m = MachineAt(R32(game::kCurrentPlayer));
  c.fpr[12] = ReduceAngle(R32(m + 0x64), R32(kOutlineWrapOffset), R32(kOutlineWrapPeriod));
  CallArgs(c, sites.Next(), game::kRotateY, {rotation, game::kBaseMatrix});
  const u32 pos = m + 0x50;
  CallArgs(c, sites.Next(), game::kVectorSub, {p, p, pos});
  CallArgs(c, sites.Next(), game::kVectorSub, {q, q, pos});
  CallArgs(c, sites.Next(), game::kTransform, {p, rotation, p});
  CallArgs(c, sites.Next(), game::kTransform, {q, rotation, q});
  const u32 cx = R32(game::kRadarCentreX), cy = R32(game::kRadarCentreY);
  u32 end = corners;
  for (u32 e : {p, q}) {
    const u32 ex = FloatSub(FloatMul(FloatDiv(R32(e), range), kRadarScale), R32(kOutlineShift));
    const u32 ez = FloatAdd(FloatMul(FloatDiv(R32(e + 8), range), kRadarScale), R32(kOutlineShift));
    StoreFourWords(end, (cx + IntFromFloat(ex) + 2) * 16 + 0x6C00, (cy + IntFromFloat(ez) - 1) * 8 + 0x7900, 0, 0);
    end += 16;
  }
  CallArgs(c, sites.Next(), kLine, {colour, corners});
}

// Clips the edge P (a0) - Q (a1) along x at P's z to range f12.
void F_0011F678(lifted::Context& c) { Clip(c, 0x0011F678, 0, 8, false); }

// Clips the edge P (a0) - Q (a1) along z at P's x to range f12.
void F_0011F7B8(lifted::Context& c) { Clip(c, 0x0011F7B8, 8, 0, true); }

// ---- the versus elements ----

namespace {


constexpr u32 kSixtyFour = 0x42800000;   // 64.0f
constexpr u32 kHundred = 0x42C80000;     // 100.0f
constexpr u32 kOneTwentyEight = 0x43000000;  // 128.0f
constexpr u32 kEightyEight = 0x42B00000;  // 88.0f
constexpr u32 kTwentyFour = 0x41C00000;   // 24.0f
constexpr u32 kSeventyNine = 0x429E0000;  // 79.0f

constexpr u32 kPartStride = 656;
constexpr u32 kTextRoutine6 = 0x3C2980;  // words
constexpr u32 kApFrameCoords = 0x43D6F4;  // four floats
constexpr u32 kHeatFull = 0x43D704;       // float
constexpr u32 kOvershootStart = 0x43D708;  // float
constexpr u32 kShareOffset = 0x43D70C;    // float
constexpr u32 kReplayCoords = 0x43D710;   // four floats

constexpr u32 kIndicatorLamp = 0x00113DD8;
constexpr u32 kSubweaponLamp = 0x00113FA8;

// A glyph of the HUD packet from site: rectangle (x, y, w, h), texel corner (u, v), colour.
void Glyph(Context& c, u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v, u32 colour) {
  PutArgs(c, {x, y, w, h, 0, colour});
  c.fpr[12] = FloatFromInt(u);
  c.fpr[13] = FloatFromInt(v);
  CallFrom(c, site, game::kGlyph);
}

// The HUD packet's ALPHA_1 write (a, b, cc, d, FIX 0) and the preset sent at once.
void Blend(Context& c, u32 site, u32 a, u32 b, u32 cc, u32 d) { CallArgs(c, site, game::kAlpha, {a, b, cc, d, 0}); }
void Preset(Context& c, u32 site, u32 a, u32 b, u32 cc, u32 d) {
  CallArgs(c, site, game::kAlphaPreset, {a, b, cc, d, 0, 1});
}

// The counter as an unsigned 32-bit number in float: CVT.S.W below 2^31, else the halved value
// (its low bit kept) converted and doubled.
u32 UnsignedToFloat(u32 n) {
  if (static_cast<i32>(n) >= 0) return FloatFromInt(n);
  const u32 h = FloatFromInt((n >> 1) | (n & 1));
  return FloatAdd(h, h);
}

// The 64-frame pulse: trunc((sine[64 (c & 63)] + 1) * 64).
u32 Pulse64(u32 counter) {
  // game::kSineTable: 4096 floats of game data
  const u32 s = R32(game::kSineTable + 256 * (counter & 63));
  return IntFromFloat(FloatMul(FloatAdd(s, kOne), kSixtyFour));
}

// The 32-frame warning pulse: the entry trunc(c * 128) mod 4096; red and alpha.
void WarningPulse(u32 counter, u32* red, u32* alpha) {
  const u32 i = IntFromFloat(FloatMul(UnsignedToFloat(counter), kOneTwentyEight));
  const u32 t = FloatAdd(R32(game::kSineTable + 4 * (i & 4095)), kOne);
  *red = IntFromFloat(FloatAdd(FloatMul(t, kEightyEight), kSeventyNine));
  *alpha = IntFromFloat(FloatAdd(FloatMul(t, kTwentyFour), kSeventyNine));
}

// The two-pass label of the warning elements: subtractive in the neutral colour, additive in the
// element's, at (x, y), 108 x 10 texels from (u, v) of sheet 2; seven calls at first, first + 8,
// ... first + 48.
void WarningLabel(Context& c, u32 first, u32 neutral, u32 colour, u32 x, u32 y, u32 u, u32 v) {
  CallFrom(c, first, game::kOpenHudPacket);
  Blend(c, first + 8, 2, 0, 0, 1);
  // game::kHudSheet1, game::kHudSheet2, game::kHudSheet3: TEX0 values
  TexSetup(c, first + 16, game::kHudSheet2);
  Glyph(c, first + 24, x, y, 108, 10, u, v, neutral);
  Blend(c, first + 32, 0, 2, 0, 1);
  Glyph(c, first + 40, x, y, 108, 10, u, v, colour);
  CallFrom(c, first + 48, game::kSend);
}

struct Piece {
  u32 x, w, h, u, v;
};

}  // namespace

// VS RADAR: the radar disc and its frame. Frame: the disc's position pair at +32.
void F_0011F8E8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 pair = frame.Sp() + 32, colour = record + 32;
  CallSites sites(0x0011F8E8 + 8);
  const u32 p = R32(game::kCurrentPlayer);
  CallArgs(c, sites.Next(), game::kCopyQuad, {colour, PlayerColourEntry(p)});
  W32(pair, (R32(game::kRadarCentreX) + R32(record + 16)) * 16 + 0x4D40);
  W32(pair + 4, R32(record + 20) * 8 + 0x82E0);
  CallArgs(c, sites.Next(), game::kRadarDial, {colour, pair, R8(MachineAt(p) + 0x7A7)});
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  Blend(c, sites.Next(), 0, 1, 0, 1);
  const u32 tex_site = sites.Next(), glyph_site = sites.Next();
  // game::kHudVariant: s32
  if (RS32(game::kHudVariant) != 0) {
    TexSetup(c, tex_site, game::kHudSheet0);
    Glyph(c, glyph_site, 352, 320, 112, 112, 64, 0, colour);
  } else {
    TexSetup(c, tex_site, game::kHudSheet3);
    Glyph(c, glyph_site, 352, 320, 112, 112, 144, 52, colour);
  }
  CallFrom(c, sites.Next(), game::kSend);
}

// VS AP: the banner, the frame sprite and the AP number. Frame: the text at +0, the frame
// sprite's corners (later the text's position pair) at +32, its texture coordinates at +64.
void F_0011FA50(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 80);
  const u32 text = frame.Sp(), corners = text + 32, coords = text + 64, colour = record + 32;
  CallSites sites(0x0011FA50 + 8);
  const u32 p = R32(game::kCurrentPlayer);
  const u32 m = MachineAt(p);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(p)});
  const u32 fixed_site = sites.At(1);
  if ((R16(m + 0x10) & 0x8) != 0) CallArgs(c, fixed_site, game::kCopyQuad, {colour, game::kColourFixed});
  const bool second = p != 0;
  const bool styled = RS32(game::kHudVariant) != 0;
  const u32 sheet = second ? game::kHudSheet2 : (styled ? game::kHudSheet0 : game::kHudSheet3);
  CallFrom(c, sites.At(2), game::kOpenHudPacket);
  Blend(c, sites.At(3), 0, 1, 0, 1);
  TexSetup(c, sites.At(4), sheet);
  static constexpr Piece kSecondStyled[] = {{304, 80, 44, 92, 212}, {384, 80, 44, 96, 212}};
  static constexpr Piece kSecondPlain[] = {{304, 48, 40, 0, 208}, {352, 40, 48, 8, 208}, {392, 72, 48, 20, 208}};
  static constexpr Piece kFirstStyled[] = {{176, 32, 44, 216, 64}, {208, 32, 44, 220, 64}, {240, 32, 44, 220, 64},
                                           {272, 32, 44, 220, 64}, {304, 32, 44, 224, 64}};
  static constexpr Piece kFirstPlain[] = {{176, 20, 48, 24, 52}, {196, 64, 48, 32, 52}, {260, 32, 40, 60, 52},
                                          {292, 44, 40, 60, 52}};
  const Piece* pieces = second ? (styled ? kSecondStyled : kSecondPlain) : (styled ? kFirstStyled : kFirstPlain);
  const u32 count = second ? (styled ? 2 : 3) : (styled ? 5 : 4);
  for (u32 i = 0; i < count; ++i) {
    const Piece& g = pieces[i];
    Glyph(c, sites.At(5), g.x, 16, g.w, g.h, g.u, g.v, colour);
  }
  TexSetup(c, sites.At(6), game::kHudSheet0);
  CallFrom(c, sites.At(7), game::kSend);
  for (u32 n = 0; n < 16; n += 4) W32(coords + n, R32(kApFrameCoords + n));
  const u32 xb = second ? 288 : 160;
  const u32 d = second ? (styled ? 0x740 : 0x743) : (styled ? 0x6C5 : 0x6C8);
  const u32 e = styled ? 0x7910 : 0x7A18;
  const u32 x0 = (R32(record + 16) + xb + d) * 16, y0 = R32(record + 20) * 8 + e;
  W32(corners, x0);
  W32(corners + 4, y0);
  W32(corners + 16, x0 + 384);
  W32(corners + 20, y0 + 64);
  PutArgs(c, {colour, corners, 0, coords});
  c.gpr[kA2] = R64(game::kHudSheet0);
  CallFrom(c, sites.At(8), game::kFrameSprite);
  const i32 n = static_cast<i32>(R32(m + 4) + 3) / 4;
  CallArgs(c, sites.At(9), game::kSprintf, {text, game::kApFormat, static_cast<u32>(n)});
  W32(corners, xb + 21);
  W32(corners + 4, RS32(game::kHudVariant) != 0 ? 28 : 20);
  CallArgs(c, sites.At(10), R32(game::kApNumber), {colour, corners, text});
}

// VS ENERGY: three labels, the gauge in the element's colour above the warning level and the
// warning part below it, and the energy alarm. Frame: the gauge's corners at +0.
void F_00120358(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 corners = frame.Sp(), colour = record + 32;
  CallSites sites(0x00120358 + 8);
  const u32 p = R32(game::kCurrentPlayer);
  const u32 m = MachineAt(p);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(p)});
  const bool styled = RS32(game::kHudVariant) != 0;
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  Blend(c, sites.At(2), 0, 1, 0, 1);
  TexSetup(c, sites.At(3), styled ? game::kHudSheet0 : game::kHudSheet2);
  struct Label {
    u32 y, w, h, u, v;
  };
  static constexpr Label kStyled[] = {{252, 24, 64, 176, 0}, {316, 24, 48, 176, 16}, {364, 28, 68, 176, 44}};
  static constexpr Label kPlain[] = {{252, 20, 84, 232, 140}, {336, 20, 32, 232, 156}, {368, 24, 64, 232, 176}};
  for (const Label& l : styled ? kStyled : kPlain) Glyph(c, sites.At(4), 180, l.y, l.w, l.h, l.u, l.v, colour);
  CallFrom(c, sites.At(5), game::kSend);
  const i32 energy = RS32(m + 8);
  const i32 capacity = RS32(m + 0xB40);
  const i32 warning = RS32(m + 0xB44);
  const i32 k = capacity == 0 ? 1 : capacity;
  const i32 threshold = (R16(m + 0x10) & 0x4) != 0 ? k : warning;
  const u32 ex = R32(record + 16), ey = R32(record + 20);
  auto gauge = [&](u32 site, u32 gauge_colour, i32 value) {
    W32(corners, 16 * ex + 0x7680);
    W32(corners + 4, 8 * ey + 0x82E0);
    W32(corners + 16, 16 * ex + 0x7740);
    W32(corners + 20, 8 * ey + 0x7E40);
    c.fpr[12] = FloatDiv(FloatFromInt(static_cast<u32>(value)), FloatFromInt(static_cast<u32>(k)));
    CallArgs(c, site, game::kGauge, {gauge_colour, corners, 1});
  };
  const u32 upper_site = sites.At(6), sound_site = sites.At(7), lower_site = sites.At(8);
  i32 shown;
  if (energy > threshold) {
    gauge(upper_site, colour, energy);
    shown = threshold;
  } else {
    // game::kAlarmMarks: s32 per player
    const u32 mark = game::kAlarmMarks + 4 * p;
    if (RS32(mark) < energy) W32(mark, static_cast<u32>(energy));
    if (static_cast<i32>(R32(mark) - static_cast<u32>(energy)) > 800) {
      W32(mark, static_cast<u32>(energy));
      PlaySound(c, sound_site, 22);
    }
    shown = energy;
  }
  gauge(lower_site, game::kGaugeColour, shown);
}

// VS WEAPON: the chosen slot's large label and ammunition, then the other slots' small ones in
// cyclic order. Frame: the text at +0, the colour record at +16, the position pair at +32.
void F_001206C8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 p = R32(game::kCurrentPlayer);
  const u32 m = MachineAt(p);
  const u32 chosen = R8(m + 0x1D), n = R8(m + 0xB30);
  if (R8(record) == 0 || n == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), colour = text + 16, pair = text + 32;
  CallSites sites(0x001206C8 + 8);
  Preset(c, sites.Next(), 0, 1, 0, 1);
  const u32 ex = R32(record + 16), ey = R32(record + 20);
  u32 e = m + 0x8B0 + 128 * chosen;
  CallArgs(c, sites.Next(), game::kCopyQuad, {colour, R16(e + 0x18) != 0 ? game::kChosenColour : game::kColourFixed});
  W32(pair, 16 * ex + 0x6200);
  W32(pair + 4, 8 * ey + 0x76C0);
  CallArgs(c, sites.Next(), game::kWeaponBar, {colour, pair, 4 * p + chosen});
  CallArgs(c, sites.Next(), game::kSprintf, {text, game::kAmmoFormat, R16(e + 0x18), R16(e + 0x1A)});
  W32(pair, 356);
  W32(pair + 4, 76);
  CallArgs(c, sites.Next(), R32(game::kTextRoutine3), {colour, pair, text});
  if (n < 2) return;
  const u32 copy_site = sites.Next(), label_site = sites.Next(), format_site = sites.Next(), text_site = sites.Next();
  u32 row = 0;
  for (u32 i = 1; i < n; ++i) {
    const u32 k = (chosen + i) % n;
    e = m + 0x8B0 + 128 * k;
    if (R8(e + 6) == 5) continue;
    // game::kListColour: colour records of game data
    CallArgs(c, copy_site, game::kCopyQuad, {colour, R16(e + 0x18) != 0 ? game::kListColour : game::kColourFixed});
    W32(pair, 16 * ex + 0x65C0);
    W32(pair + 4, 8 * (ey + row) + 0x77A0);
    CallArgs(c, label_site, game::kWeaponBar, {colour, pair, 0x10000 | (4 * p + k)});
    CallArgs(c, format_site, game::kSprintf, {text, game::kAmmoFormat, R16(e + 0x18), R16(e + 0x1A)});
    W32(pair, 392);
    W32(pair + 4, 102 + row);
    row += 24;
    CallArgs(c, text_site, R32(game::kTextRoutine4), {colour, pair, text});
  }
}

// VS IND L: the lit indicator lamps, each darkened in grey and then added in the element's colour
// with the lamp's alpha. Frame: the colour record at +0, the position pair at +16.
void F_00120998(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 neutral = frame.Sp(), pair = neutral + 16;
  CallSites sites(0x00120998 + 8);
  const u32 sub_site = sites.Next(), dark_site = sites.Next(), add_site = sites.Next(), lamp_site = sites.Next();
  for (u32 j = 0; j < 8; ++j) {
    // game::kBoostRows, game::kSubRows: 12 s16 per player
    const i32 level = RS16(game::kBoostRows + 24 * R32(game::kCurrentPlayer) + 2 * j);
    if (level == 0) continue;
    const u32 alpha = level >= 8 ? 128 : 16 * static_cast<u32>(level);
    W32(record + 44, alpha);
    StoreFourWords(neutral, 128, 128, 128, alpha);
    Preset(c, sub_site, 2, 0, 0, 1);
    W32(pair, 16 * R32(record + 16) + 0x8040);
    W32(pair + 4, 8 * R32(record + 20) + 0x7B48);
    CallArgs(c, dark_site, kIndicatorLamp, {neutral, pair, j});
    Preset(c, add_site, 0, 2, 0, 1);
    CallArgs(c, lamp_site, kIndicatorLamp, {record + 32, pair, j});
  }
}

// VS SUBWPN: the lit sub-weapon lamps, pulsing every 64 frames. Frame as VS IND L's.
void F_00120AD0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 neutral = frame.Sp(), pair = neutral + 16;
  CallSites sites(0x00120AD0 + 8);
  const u32 sub_site = sites.Next(), dark_site = sites.Next(), add_site = sites.Next(), lamp_site = sites.Next();
  for (u32 j = 0; j < 6; ++j) {
    const u32 lit = R16(game::kSubRows + 24 * R32(game::kCurrentPlayer) + 2 * j);
    // game::kFrameCounter: s32
    const u32 counter = R32(game::kFrameCounter);
    if (lit == 0) continue;
    const u32 alpha = Pulse64(counter);
    W32(record + 44, alpha);
    StoreFourWords(neutral, 128, 128, 128, alpha);
    Preset(c, sub_site, 2, 0, 0, 1);
    W32(pair, 16 * R32(record + 16) + 0x5740);
    W32(pair + 4, 8 * R32(record + 20) + 0x7208);
    CallArgs(c, dark_site, kSubweaponLamp, {neutral, pair, j});
    Preset(c, add_site, 0, 2, 0, 1);
    CallArgs(c, lamp_site, kSubweaponLamp, {record + 32, pair, j});
  }
}

// VS HEAT: the label, the end caps and the heat bar. Frame: the bar's corners at +0.
void F_00120C38(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 p = R32(game::kCurrentPlayer);
  const i32 heat = static_cast<i32>(IntFromFloat(R32(MachineAt(p) + 0xA0)));
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 corners = frame.Sp(), colour = record + 32;
  CallSites sites(0x00120C38 + 8);
  CallArgs(c, sites.Next(), game::kCopyQuad, {colour, PlayerColourEntry(p)});
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  Blend(c, sites.Next(), 0, 1, 0, 1);
  TexSetup(c, sites.Next(), game::kHudSheet2);
  bool styled = RS32(game::kHudVariant) != 0;
  Glyph(c, sites.Next(), styled ? 208 : 204, 266, 8, 108, styled ? 108 : 116, 0, colour);
  TexSetup(c, sites.Next(), game::kHudSheet0);
  styled = RS32(game::kHudVariant) != 0;
  const u32 cap_x = styled ? 208 : 204;
  Glyph(c, sites.Next(), cap_x, 256, 8, 8, 232, 248, colour);
  Glyph(c, sites.Next(), cap_x, 376, 8, 8, 224, 248, colour);
  CallFrom(c, sites.Next(), game::kSend);
  styled = RS32(game::kHudVariant) != 0;
  const u32 x0 = 16 * (R32(record + 16) + (styled ? 1478 : 1474));
  const u32 y = R32(record + 20);
  W32(corners, x0);
  W32(corners + 4, 8 * y + 0x7928);
  W32(corners + 16, x0 + 64);
  W32(corners + 20, 8 * y + 0x7608);
  const i32 v = heat < 1000 ? heat : 999;
  c.fpr[12] = FloatDiv(FloatFromInt(static_cast<u32>(v)), R32(kHeatFull));
  CallArgs(c, sites.Next(), game::kGauge, {colour, corners, 1});
}

// VS BL: the BL label, red and pulsing while the BL state is 3, else dim. Frame: the neutral
// colour record at +0.
void F_00120ED0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 16);
  const u32 neutral = frame.Sp(), colour = record + 32;
  CallSites sites(0x00120ED0 + 8);
  u32 alpha;
  if (RS16(MachineAt(R32(game::kCurrentPlayer)) + 0xD0) == 3) {
    alpha = Pulse64(R32(game::kFrameCounter));
    StoreFourWords(colour, 255, 70, 60, alpha);
  } else {
    alpha = 80;
    StoreFourWords(colour, 80, 80, 80, 80);
  }
  StoreFourWords(neutral, 128, 128, 128, alpha);
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  Blend(c, sites.Next(), 2, 0, 0, 1);
  TexSetup(c, sites.Next(), game::kHudSheet2);
  Glyph(c, sites.Next(), 270, 406, 88, 10, 0, 138, neutral);
  Blend(c, sites.Next(), 0, 2, 0, 1);
  Glyph(c, sites.Next(), 270, 406, 88, 10, 0, 138, colour);
  CallFrom(c, sites.Next(), game::kSend);
}

// VS EXT: the extension label and count (or the spare cell), each darkened in grey and then
// added in the element's colour. Frame: the text at +0, the neutral colour at +48, the position
// pair at +64.
void F_00121060(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 80);
  const u32 text = frame.Sp(), neutral = text + 48, pair = text + 64, colour = record + 32;
  CallSites sites(0x00121060 + 8);
  const u32 m = MachineAt(R32(game::kCurrentPlayer));
  u32 alpha;
  if (R8(record + 1) != 0) {
    W32(record + 32, 255);
    W32(record + 44, 128);
    alpha = 128;
  } else {
    alpha = 80;
    W32(record + 32, 80);
    W32(record + 44, 80);
  }
  StoreFourWords(neutral, 128, 128, 128, alpha);
  // The empty cell in place of the number: three calls at first, first + 8 and first + 16.
  auto spare_cell = [&](u32 first) {
    CallFrom(c, first, game::kOpenHudPacket);
    Glyph(c, first + 8, 180, 422, 20, 10, 212, 200, neutral);
    CallFrom(c, first + 16, game::kSend);
  };
  CallFrom(c, sites.At(0), game::kOpenHudPacket);
  Blend(c, sites.At(1), 2, 0, 0, 1);
  TexSetup(c, sites.At(2), game::kHudSheet2);
  Glyph(c, sites.At(3), 270, 423, 68, 10, 0, 128, neutral);
  CallFrom(c, sites.At(4), game::kSend);
  if (R16(m + 0xACA) != 0) {
    CallArgs(c, sites.At(5), game::kSprintf, {text, game::kExtFormat, R16(m + 0xAC8)});
    W32(pair, 336);
    W32(pair + 4, 422);
    CallArgs(c, sites.At(6), R32(kTextRoutine6), {neutral, pair, text});
  } else {
    spare_cell(sites.At(7));
  }
  CallFrom(c, sites.At(10), game::kOpenHudPacket);
  Blend(c, sites.At(11), 0, 2, 0, 1);
  Glyph(c, sites.At(12), 270, 423, 68, 10, 0, 128, colour);
  CallFrom(c, sites.At(13), game::kSend);
  if (R16(m + 0xACA) != 0) {
    W32(pair, 336);
    W32(pair + 4, 422);
    CallArgs(c, sites.At(14), R32(kTextRoutine6), {colour, pair, text});
  } else {
    spare_cell(sites.At(15));
  }
}

// VS WARN: the area-limit warning: the overshoot past the warning box towards the limit box sets
// the beep interval, the label pulses; dim without the alert byte. Frame: the copies of the four
// corners and of the position at +0 .. +79, the neutral colour at +80. The band starts from what
// f20 holds on entry, which the routine keeps and gives back.
void F_001212A8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 96);
  const u32 upper_w = frame.Sp(), lower_w = upper_w + 16, upper_l = upper_w + 32, lower_l = upper_w + 48,
            pos = upper_w + 64, neutral = upper_w + 80;
  CallSites sites(0x001212A8 + 8);
  const u32 p = R32(game::kCurrentPlayer);
  u32 alpha;
  if (R8(record + 1) == 0) {
    alpha = 80;
    W32(record + 32, 80);
    W32(record + 44, 80);
  } else {
    const u32 stage = R32(game::kStageData);
    CallArgs(c, sites.At(0), game::kCopyQuadword, {upper_w, stage + 0x170});
    CallArgs(c, sites.At(1), game::kCopyQuadword, {lower_w, stage + 0x180});
    CallArgs(c, sites.At(2), game::kCopyQuadword, {upper_l, stage + 0x190});
    CallArgs(c, sites.At(3), game::kCopyQuadword, {lower_l, stage + 0x1A0});
    CallArgs(c, sites.At(4), game::kCopyQuadword, {pos, 0x2C2B10 + 384 * p});
    u32 d = R32(kOvershootStart);
    u32 band = c.fpr[20];
    for (u32 axis = 0; axis < 12; axis += 4) {
      const u32 pv = R32(pos + axis), uw = R32(upper_w + axis);
      if (FloatBelow(uw, pv)) {
        const u32 o = FloatSub(pv, uw);
        if (FloatBelow(o, d)) {
          d = o;
          band = FloatSub(R32(upper_l + axis), uw);
        }
      }
    }
    for (u32 axis = 0; axis < 12; axis += 4) {
      const u32 pv = R32(pos + axis), lw = R32(lower_w + axis);
      if (FloatBelow(pv, lw)) {
        const u32 o = FloatSub(lw, pv);
        if (FloatBelow(o, d)) {
          d = o;
          band = FloatSub(lw, R32(lower_l + axis));
        }
      }
    }
    const i32 k = static_cast<i32>(IntFromFloat(FloatDiv(FloatMul(FloatMul(d, kSixtyFour), d), FloatMul(band, band))));
    i32 interval = static_cast<i32>(68u - static_cast<u32>(k));
    if (interval < 6) interval = 6;
    if (interval > 64) interval = 64;
    // game::kBeepTimes: s32 per player
    const u32 beep = game::kBeepTimes + 4 * p;
    const u32 now = R32(game::kFrameCounter);
    const u64 elapsed = S32(now - R32(beep));
    const u32 sound_site = sites.At(5);
    if (elapsed >= static_cast<u64>(interval)) {
      W32(beep, now);
      CallArgs(c, sound_site, game::kSound, {21, 0x3C0050});
    }
    u32 red;
    WarningPulse(R32(game::kFrameCounter), &red, &alpha);
    W32(record + 32, red);
    W32(record + 44, alpha);
  }
  StoreFourWords(neutral, 128, 128, 128, alpha);
  WarningLabel(c, sites.At(6), neutral, record + 32, 368, 296, 124, 178);
}

// VS WARN2: the lock-on warning strip, pulsing while the other machine holds a flagged target.
// Frame: the neutral colour at +0.
void F_00121690(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 16);
  const u32 neutral = frame.Sp();
  CallSites sites(0x00121690 + 8);
  const u32 other = R32(game::kCurrentPlayer) == 0 ? MachineAt(1) : MachineAt(0);
  if (R32(other + 0x130) != 0 && (R16(other + 0x13E) & 0x2) != 0) {
    u32 red, alpha;
    WarningPulse(R32(game::kFrameCounter), &red, &alpha);
    W32(record + 32, red);
    W32(record + 44, alpha);
    W32(neutral + 12, alpha);
  } else {
    W32(record + 32, 80);
    W32(record + 44, 80);
    W32(neutral + 12, 80);
  }
  W32(neutral + 8, 128);
  W32(neutral, 128);
  W32(neutral + 4, 128);
  WarningLabel(c, sites.At(0), neutral, record + 32, 368, 308, 124, 188);
}

// VS TIMER: the match time (counted down one frame per call), both players' panels and shares.
// Frame: the text at +0, the position pair at +32.
void F_00121888(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), pair = text + 32, colour = record + 32;
  CallSites sites(0x00121888 + 8);
  // game::kTimerWord: s32
  const i32 time = RS32(game::kTimerWord);
  u32 minutes = 0, seconds = 0;
  if (time >= 0) {
    minutes = static_cast<u32>(time / 3600);
    seconds = static_cast<u32>((time / 60) % 60);
    if (time != 0) W32(game::kTimerWord, static_cast<u32>(time) - 1);
  }
  Preset(c, sites.At(0), 0, 1, 0, 1);
  CallArgs(c, sites.At(1), game::kSprintf, {text, game::kTimeFormat, seconds});
  W32(pair, 324);
  W32(pair + 4, 16);
  CallArgs(c, sites.At(2), R32(game::kTimerNumber), {colour, pair, text});
  CallArgs(c, sites.At(3), game::kSprintf, {text, game::kTimeFormat, minutes});
  W32(pair, 262);
  W32(pair + 4, 16);
  CallArgs(c, sites.At(4), R32(game::kTimerNumber), {colour, pair, text});
  CallFrom(c, sites.At(5), game::kOpenHudPacket);
  Glyph(c, sites.At(6), 318, 16, 4, 20, 252, 236, colour);
  Glyph(c, sites.At(7), 280, 39, 80, 8, 80, 248, colour);
  struct Sprite {
    u32 x, y, w, h, u, v;
  };
  static constexpr Sprite kGroup[] = {{240, 25, 12, 8, 232, 238}, {195, 39, 56, 8, 156, 228}, {243, 39, 8, 8, 8, 248},
                                      {428, 25, 12, 8, 232, 238}, {389, 39, 56, 8, 156, 228}, {437, 39, 8, 8, 16, 248}};
  for (u32 pass = 0; pass < 2; ++pass) {
    for (const Sprite& g : kGroup) Glyph(c, sites.At(8), g.x, g.y, g.w, g.h, g.u, g.v, colour);
  }
  // clang-format off
  static constexpr Sprite kPanels[2][2][2] = {
      {{{260, 38, 20, 8, 236, 60}, {196, 16, 60, 20, 128, 64}},
       {{252, 34, 28, 12, 136, 112}, {196, 16, 60, 20, 4, 52}}},
      {{{360, 38, 20, 8, 236, 52}, {384, 16, 60, 20, 128, 84}},
       {{360, 34, 28, 12, 164, 112}, {384, 16, 60, 20, 4, 72}}},
  };
  // clang-format on
  for (u32 player = 0; player < 2; ++player) {
    const bool styled = RS8(R32(MachineAt(player) + 0x768) + 40) != 0;
    TexSetup(c, sites.At(9), styled ? game::kHudSheet0 : game::kHudSheet1);
    for (const Sprite& g : kPanels[player][styled ? 1 : 0])
      Glyph(c, sites.At(10), g.x, g.y, g.w, g.h, g.u, g.v, colour);
  }
  CallFrom(c, sites.At(11), game::kSend);
  // game::kGaugeValues: three floats per player
  const u32 j = FloatAdd(FloatAdd(R32(game::kGaugeValues), R32(game::kGaugeValues + 4)), R32(game::kGaugeValues + 8));
  const u32 i =
      FloatAdd(FloatAdd(R32(game::kGaugeValues + 12), R32(game::kGaugeValues + 16)), R32(game::kGaugeValues + 20));
  c.fpr[12] = FloatAdd(FloatDiv(FloatMul(kHundred, j), FloatAdd(j, i)), R32(kShareOffset));
  CallArgs(c, sites.At(12), game::kFormatter, {text});
  W32(pair, 200);
  W32(pair + 4, 20);
  CallArgs(c, sites.At(13), R32(game::kTextRoutine2), {colour, pair, text});
  c.fpr[12] = FloatAdd(FloatDiv(FloatMul(kHundred, i), FloatAdd(i, j)), R32(kShareOffset));
  CallArgs(c, sites.At(14), game::kFormatter, {text});
  W32(pair, 388);
  W32(pair + 4, 20);
  CallArgs(c, sites.At(15), R32(game::kTextRoutine2), {colour, pair, text});
}

// REPLAY: one side's (a1) panel, frame sprite and AP. Frame: the text at +0, the vertex pair
// (later the text's position pair) at +32, the texture rectangle at +64.
void F_00121E38(lifted::Context& c) {
  const u32 record = Lo(c, kA0), side = Lo(c, kA1);
  if (R8(record) == 0) return;
  Frame frame(c, 80);
  const u32 text = frame.Sp(), vertices = text + 32, coords = text + 64, colour = record + 32;
  CallSites sites(0x00121E38 + 8);
  const u32 xoff = side != 0 ? 448 : 0;
  const u32 m = MachineAt(side);
  W32(game::kHudVariant, static_cast<u32>(RS8(R32(m + 0x768) + 40)));
  const u32 copy_site = sites.At(0);
  if ((R16(m + 0x10) & 0x8) != 0) {
    CallArgs(c, copy_site, game::kCopyQuad, {colour, game::kColourFixed});
  } else {
    CallArgs(c, copy_site, game::kCopyQuad, {colour, PlayerColourEntry(side)});
  }
  bool styled = RS32(game::kHudVariant) != 0;
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  Blend(c, sites.At(2), 0, 1, 0, 1);
  TexSetup(c, sites.At(3), styled ? game::kHudSheet0 : game::kHudSheet3);
  static constexpr Piece kStyled[] = {{16, 32, 44, 216, 64}, {48, 32, 44, 220, 64}, {80, 32, 44, 220, 64},
                                      {112, 32, 44, 220, 64}, {144, 32, 44, 224, 64}};
  static constexpr Piece kPlain[] = {{16, 20, 48, 24, 52}, {36, 64, 48, 32, 52}, {100, 32, 40, 60, 52},
                                     {132, 44, 40, 60, 52}};
  const Piece* pieces = styled ? kStyled : kPlain;
  for (u32 n = 0, count = styled ? 5 : 4; n < count; ++n) {
    const Piece& g = pieces[n];
    Glyph(c, sites.At(4), xoff + g.x, 16, g.w, g.h, g.u, g.v, colour);
  }
  TexSetup(c, sites.At(5), game::kHudSheet0);
  CallFrom(c, sites.At(6), game::kSend);
  for (u32 n = 0; n < 16; n += 4) W32(coords + n, R32(kReplayCoords + n));
  const u32 ex = R32(record + 16), ey = R32(record + 20);
  styled = RS32(game::kHudVariant) != 0;
  const u32 x0 = (ex + xoff + (styled ? 5 : 8)) * 16 + 0x6C00, y0 = ey * 8 + (styled ? 0x7910 : 0x7A18);
  W32(vertices, x0);
  W32(vertices + 4, y0);
  W32(vertices + 16, x0 + 384);
  W32(vertices + 20, y0 + 64);
  PutArgs(c, {colour, vertices, 0, coords});
  c.gpr[kA2] = R64(game::kHudSheet0);
  CallFrom(c, sites.At(7), game::kFrameSprite);
  const i32 n = static_cast<i32>(R32(m + 4) + 3) / 4;
  CallArgs(c, sites.At(8), game::kSprintf, {text, game::kApFormat, static_cast<u32>(n)});
  W32(vertices, xoff + 21);
  W32(vertices + 4, RS32(game::kHudVariant) != 0 ? 28 : 20);
  CallArgs(c, sites.At(9), R32(game::kApNumber), {colour, vertices, text});
}

// ---- the HUD rectangle scaling ----

namespace {

constexpr u32 kTwo = 0x40000000;  // 2.0f

// The corners of the HudSpriteCorners record at a0 moved about their centre: hw = a1 / 2 and
// hh = a2 / 2 (toward zero), U and V the truncated products of the factors with them.
void ScaleCorners(Context& c, u32 fx, u32 fy) {
  const u32 corners = Lo(c, kA0);
  const u32 hw = static_cast<u32>(SLo(c, kA1) / 2), hh = static_cast<u32>(SLo(c, kA2) / 2);
  const u32 u = IntFromFloat(FloatMul(fx, FloatFromInt(hw)));
  const u32 v = IntFromFloat(FloatMul(fy, FloatFromInt(hh)));
  W32(corners, R32(corners) + 16 * (hw - u));
  W32(corners + 20, R32(corners + 20) + 8 * (v - hh));
  W32(corners + 16, R32(corners + 16) + 16 * (u - hw));
  W32(corners + 4, R32(corners + 4) + 8 * (hh - v));
}

}  // namespace

// The rectangle of a sprite's corner record grown or shrunk about its centre by f12.
void F_00123688(lifted::Context& c) { ScaleCorners(c, c.fpr[12], c.fpr[12]); }

// Its twin: the width scaled by 2.0 - f12, the height by f12.
void F_00123720(lifted::Context& c) { ScaleCorners(c, FloatSub(kTwo, c.fpr[12]), c.fpr[12]); }

// Three empty routines.
void F_001237C0(lifted::Context&) {}
void F_001237C8(lifted::Context&) {}
void F_001237D0(lifted::Context&) {}

// ---- the START element and the banners of slots 28 to 32 ----

namespace {


constexpr u32 kBannerShown = 0x3C31A0;  // shown byte of record 28
constexpr u32 kScaleCorners = 0x00123688;
constexpr u32 kStartCoords = 0x43D68C, kStartHoldCoords = 0x43D694;  // T0, T1 floats
constexpr u32 kBanner28Coords = 0x43D69C, kBanner29Coords = 0x43D6A8;  // three floats each
constexpr u32 kBanner30Coords = 0x43D6B4;  // T0, S1
constexpr u32 kBanner32Top = 0x43D6BC, kBanner32TopLate = 0x43D6C0;
constexpr u32 kCellTable = 0x433890, kPieceTable = 0x4338D0;  // 64 bytes each

constexpr u32 kEighth = 0x3E000000;       // 0.125f
constexpr u32 kSixtyFourth = 0x3C800000;  // 0.015625f
constexpr u32 kOneTwentyEighth = 0x3C000000;  // 0.0078125f
constexpr u32 kFour = 0x40800000, kTen = 0x41200000, kFifteen = 0x41700000, kNineteen = 0x41980000,
              kTwenty = 0x41A00000, kTwentySix = 0x41D00000, kForty = 0x42200000, kSixty = 0x42700000,
              kEightyFour = 0x42A80000, kEightySix = 0x42AC0000, kHundredFour = 0x42D00000,
              kTwoFiftyFive = 0x437F0000;

u32 Clamp128(u32 a) {
  const i32 s = static_cast<i32>(a);
  return s < 0 ? 0 : (s > 128 ? 128 : a);
}

// trunc((float(n) / d) * 128.0)
u32 Ramp(u32 n, u32 d) { return IntFromFloat(FloatMul(FloatDiv(FloatFromInt(n), d), kOneTwentyEight)); }

// The alpha word of a colour record: the value, then the value clamped to 0..128.
u32 PutAlpha(u32 colour, u32 a) {
  W32(colour + 12, a);
  const u32 clamped = Clamp128(a);
  W32(colour + 12, clamped);
  return clamped;
}

void PutCorners(u32 corners, u32 x0, u32 y0, u32 x1, u32 y1) {
  W32(corners, x0);
  W32(corners + 4, y0);
  W32(corners + 16, x1);
  W32(corners + 20, y1);
}

void Scale(Context& c, u32 site, u32 corners, u32 w, u32 h, u32 s) {
  PutArgs(c, {corners, w, h});
  c.fpr[12] = s;
  CallFrom(c, site, kScaleCorners);
}

// One sprite sent at once from the sheet of the banners.
void BannerSprite(Context& c, u32 site, u32 colour, u32 corners, u64 tex0, u32 coords) {
  PutArgs(c, {colour, corners, 0, coords});
  c.gpr[kA2] = tex0;
  CallFrom(c, site, game::kSpriteNear);
}

// The opening common to the element: the blend preset, the sheet and the counter advanced on a
// ticked frame.
u64 BannerStart(Context& c, u32 site, u32 record) {
  Preset(c, site, 0, 1, 0, 1);
  const u64 tex0 = R64(game::kHudSheet3);
  // game::kFreshInputByte: GameModeFlags byte
  if (R8(game::kFreshInputByte) != 0) W32(record + 48, R32(record + 48) + 1);
  return tex0;
}

// The end of a run: counter and shown byte back to 0.
void BannerEnd(u32 record) {
  W32(record + 48, 0);
  W8(record, 0);
}

// A banner step's result from the counter value count: at last or beyond, the run ended and
// v0 = 0; else v0 = 1.
void BannerDone(Context& c, u32 record, i32 count, i32 last) {
  if (count >= last) {
    BannerEnd(record);
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, 1);
}

// S of a START cell's edge: (float(j) * 26.0 + base) / 255.0.
u32 CellEdge(u32 j, u32 base) { return FloatDiv(FloatAdd(FloatMul(FloatFromInt(j), kTwentySix), base), kTwoFiftyFive); }

}  // namespace

// START: five cells that grow in one after another, stand, and fade out; at the end element 28
// is shown. Frame: the corners at +0, the texture coordinates at +32.
void F_0011D838(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), coords = corners + 32, colour = record + 32;
  CallSites sites(0x0011D838 + 8);
  // game::kInputBlock: GameModeFlags byte: 1 while START draws
  W8(game::kInputBlock, 1);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 scale_site = sites.Next(), grow_site = sites.Next(), hold_site = sites.Next();
  if (RS32(record + 48) < 20) {
    for (u32 j = 0; j < 5; ++j) {
      const u32 count = R32(record + 48), x = R32(record + 16), y = R32(record + 20);
      const u32 a =
          PutAlpha(colour, IntFromFloat(FloatMul(FloatMul(FloatFromInt(count - 3 * j), kEighth), kOneTwentyEight)));
      const u32 s = FloatMul(FloatFromInt(a), kOneTwentyEighth);
      PutCorners(corners, (x + 50 * j) * 16 + 0x6C00, y * 8 + 0x7900, (x + 50 * j) * 16 + 0x6F20, y * 8 + 0x7A20);
      StoreFourWords(coords, CellEdge(j, kSixty), R32(kStartCoords), CellEdge(j, kEightySix), R32(kStartCoords + 4));
      Scale(c, scale_site, corners, 50, 36, s);
      BannerSprite(c, grow_site, colour, corners, tex0, coords);
    }
  } else {
    const u32 t0 = R32(kStartHoldCoords);
    for (u32 j = 0; j < 5; ++j) {
      const u32 count = R32(record + 48), x = R32(record + 16), y = R32(record + 20);
      PutAlpha(colour, Ramp(50 - count, kTen));
      PutCorners(corners, (x + 50 * j) * 16 + 0x6C00, y * 8 + 0x7900, (x + 50 * j) * 16 + 0x6F20, y * 8 + 0x7A20);
      StoreFourWords(coords, CellEdge(j, kSixty), t0, CellEdge(j, kEightySix), R32(kStartHoldCoords + 4));
      BannerSprite(c, hold_site, colour, corners, tex0, coords);
    }
  }
  if (RS32(record + 48) >= 51) {
    W8(kBannerShown, 1);
    BannerEnd(record);
  }
  Set(c, kV0, 1);
}

// BANNER of row 28, after START: grows in while fading in, holds, grows on while fading out.
// Frame: the corners at +0, the texture coordinates at +32.
void F_0011DBD8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), coords = corners + 32, colour = record + 32;
  CallSites sites(0x0011DBD8 + 8);
  W8(game::kInputBlock, 0);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 x = R32(record + 16), y = R32(record + 20);
  PutCorners(corners, x * 16 + 0x6C00, y * 8 + 0x7900, x * 16 + 0x7500, y * 8 + 0x7A60);
  StoreFourWords(coords, R32(kBanner28Coords), R32(kBanner28Coords + 4), kOne, R32(kBanner28Coords + 8));
  const u32 count = R32(record + 48);
  const bool first = static_cast<i32>(count) < 15;
  const u32 a = PutAlpha(colour, first ? Ramp(count, kFifteen) : Ramp(75 - count, kTwenty));
  const u32 s = first ? FloatMul(FloatFromInt(a), kOneTwentyEighth)
                      : FloatAdd(FloatMul(FloatFromInt(128 - a), kSixtyFourth), kOne);
  Scale(c, sites.Next(), corners, 144, 44, s);
  BannerSprite(c, sites.Next(), colour, corners, tex0, coords);
  BannerDone(c, record, RS32(record + 48), 76);
}

// BANNER of row 29, a match result: shrinks in from large while fading in, holds, shrinks on
// while fading out; in the split screen it stands on the half the result byte names. Frame: the
// corners at +0, the texture coordinates at +32.
void F_0011DE08(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), coords = corners + 32, colour = record + 32;
  CallSites sites(0x0011DE08 + 8);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 x = R32(record + 16), y = R32(record + 20);
  u32 left = 0x6C00, right = 0x7340;
  // game::kGameMode: GameModeFlags byte: 3 = split screen
  if (R8(game::kGameMode) == 3) {
    // game::kMatchResult: GameModeFlags byte
    if (R8(game::kMatchResult) != 0) {
      left = 0x6200, right = 0x6940;
    } else {
      left = 0x7600, right = 0x7D40;
    }
  }
  PutCorners(corners, x * 16 + left, y * 8 + 0x7900, x * 16 + right, y * 8 + 0x7A40);
  StoreFourWords(coords, 0, R32(kBanner29Coords), R32(kBanner29Coords + 4), R32(kBanner29Coords + 8));
  const u32 count = R32(record + 48);
  const bool first = static_cast<i32>(count) < 40;
  const u32 a = PutAlpha(colour, first ? Ramp(count, kForty) : Ramp(120 - count, kTwenty));
  const u32 fa = FloatFromInt(a);
  const u32 s = first ? FloatSub(kFour, FloatDiv(FloatAdd(fa, fa), kEightyFour)) : FloatMul(fa, kOneTwentyEighth);
  Scale(c, sites.Next(), corners, 58, 20, s);
  BannerSprite(c, sites.Next(), colour, corners, tex0, coords);
  BannerDone(c, record, RS32(record + 48), 120);
}

// BANNER of row 30, the other match result: grows in from half size while fading in, holds, widens
// while fading out. Frame: the corners at +0, the texture coordinates at +32.
void F_0011E070(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 48);
  const u32 corners = frame.Sp(), coords = corners + 32, colour = record + 32;
  CallSites sites(0x0011E070 + 8);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 count = R32(record + 48);
  StoreFourWords(coords, 0, R32(kBanner30Coords), R32(kBanner30Coords + 4), kOne);
  const u32 x = R32(record + 16), y = R32(record + 20);
  if (R8(game::kGameMode) != 3) {
    PutCorners(corners, 16 * x + 0x6C00, 8 * y + 0x79A0, 16 * x + 0x78C0, 8 * y + 0x7AE0);
  } else if (R8(game::kMatchResult) == 0) {
    PutCorners(corners, 16 * x + 0x6200, 8 * y + 0x7900, 16 * x + 0x6EC0, 8 * y + 0x7A40);
  } else {
    PutCorners(corners, 16 * x + 0x7600, 8 * y + 0x7900, 16 * x + 0x82C0, 8 * y + 0x7A40);
  }
  u32 a = 0, s = 0;
  if (static_cast<i32>(count) < 40) {
    a = Clamp128(Ramp(count, kForty));
    s = FloatMul(FloatFromInt(a), kOneTwentyEighth);
  } else {
    a = Clamp128(Ramp(120 - count, kTwenty));
    const u32 fa = FloatFromInt(a);
    s = FloatSub(kFour, FloatDiv(FloatAdd(fa, fa), kEightyFour));
  }
  W32(colour + 12, a);
  Scale(c, sites.Next(), corners, 102, 20, s);
  BannerSprite(c, sites.Next(), colour, corners, tex0, coords);
  BannerDone(c, record, static_cast<i32>(count), 120);
}

// BANNER of row 31, the tie: four cells that fade in one after another and out together, in a
// copy of the record's colour. Frame: the cell table's copy at +0, the corners at +64, the
// texture coordinates at +96, the colour's copy at +112.
void F_0011E308(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 128);
  const u32 table = frame.Sp(), corners = table + 64, coords = table + 96, colour = table + 112;
  CallSites sites(0x0011E308 + 8);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 count = R32(record + 48);
  for (u32 n = 0; n < 64; n += 4) W32(table + n, R32(kCellTable + n));
  CallArgs(c, sites.Next(), game::kCopyQuad, {colour, record + 32});
  const u32 sprite_site = sites.Next();
  for (u32 j = 0; j < 4; ++j) {
    const u32 u = R32(table + 16 * j), v = R32(table + 16 * j + 4);
    const u32 x = R32(record + 16), y = R32(record + 20);
    PutCorners(corners, 16 * (x + 50 * j) + 0x6C00, 8 * y + 0x7900, 16 * (x + 50 * j) + 0x6F00, 8 * y + 0x7A20);
    StoreFourWords(coords, FloatDiv(u, kTwoFiftyFive), FloatDiv(v, kTwoFiftyFive),
              FloatDiv(FloatAdd(u, kTwentyFour), kTwoFiftyFive), FloatDiv(FloatAdd(v, kNineteen), kTwoFiftyFive));
    u32 a = 128;
    if (static_cast<i32>(count) < 40) {
      a = Clamp128(Ramp(count - 8 * j, kTwenty));
    } else if (static_cast<i32>(count) > 90) {
      a = Clamp128(Ramp(120 - count, kTwenty));
    }
    W32(colour + 12, a);
    BannerSprite(c, sprite_site, colour, corners, tex0, coords);
  }
  BannerDone(c, record, static_cast<i32>(count), 120);
}

// BANNER of row 32, the match end: seven pieces of one strip that fade in one after another, then
// fade out together. Frame: the piece table's copy at +0 (edges E at +0, texel edges B at +32),
// the corners at +64, the texture coordinates at +96.
void F_0011E5C0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 112);
  const u32 table = frame.Sp(), corners = table + 64, coords = table + 96, colour = record + 32;
  CallSites sites(0x0011E5C0 + 8);
  const u64 tex0 = BannerStart(c, sites.Next(), record);
  const u32 count = R32(record + 48);
  for (u32 n = 0; n < 64; n += 4) W32(table + n, R32(kPieceTable + n));
  const bool early = static_cast<i32>(count) < 40;
  const u32 t0 = R32(early ? kBanner32Top : kBanner32TopLate);
  if (!early) W32(colour + 12, Clamp128(Ramp(120 - count, kSixty)));
  const u32 sprite_site = sites.Next();
  for (u32 i = 0; i < 7; ++i) {
    const u32 e0 = R32(table + 4 * i), e1 = R32(table + 4 * i + 4);
    const u32 b0 = R32(table + 32 + 4 * i), b1 = R32(table + 32 + 4 * i + 4);
    const u32 x = R32(record + 16) + IntFromFloat(e0), y = R32(record + 20);
    const u32 w = IntFromFloat(FloatSub(e1, e0));
    PutCorners(corners, 16 * x + 0x6C00, 8 * y + 0x7900, 16 * (x + w) + 0x6C00, 8 * y + 0x79E0);
    StoreFourWords(coords, FloatDiv(FloatAdd(kHundredFour, b0), kTwoFiftyFive), t0,
              FloatDiv(FloatAdd(kHundredFour, b1), kTwoFiftyFive), kOne);
    if (early)
      W32(colour + 12,
          Clamp128(IntFromFloat(FloatMul(FloatMul(FloatFromInt(count - 5 * i), kEighth), kOneTwentyEight))));
    BannerSprite(c, sprite_site, colour, corners, tex0, coords);
  }
  BannerDone(c, record, static_cast<i32>(count), 120);
}

// ---- the versus enemy AP readout ----

namespace {

struct Label {
  u32 x, y, w, h, u, v;
};

}  // namespace

// The opponent's AP for the half being drawn: the frame of labels and the AP number. The record's
// shown byte is not tested. Frame: the text at +0, its position pair at +32.
void F_0011FF60(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 text = frame.Sp(), pair = text + 32, colour = record + 32;
  CallSites sites(0x0011FF60 + 8);
  const bool second = RS32(game::kCurrentPlayer) != 0;
  const u32 b = second ? 288 : 160;
  const u32 other = MachineAt(second ? 0 : 1);
  CallArgs(c, sites.At(0), game::kCopyQuad,
           {colour, (R16(other + 0x10) & 0x8) != 0 ? game::kColourFixed : game::kListColour});
  const bool styled = RS32(game::kHudVariant) != 0;
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  Blend(c, sites.At(2), 0, 1, 0, 1);
  TexSetup(c, sites.At(3), styled ? game::kHudSheet0 : game::kHudSheet3);
  static constexpr Label kStyled[] = {{16, 60, 8, 20, 232, 108}, {24, 76, 64, 4, 140, 144},  {88, 76, 20, 4, 140, 144},
                                      {108, 76, 8, 8, 240, 124}, {116, 80, 52, 4, 140, 144}, {168, 60, 8, 24, 248, 108},
                                      {27, 64, 88, 8, 120, 238}};
  static constexpr Label kPlain[] = {{16, 64, 32, 14, 112, 158}, {48, 64, 24, 14, 120, 158}, {72, 64, 24, 14, 120, 158},
                                     {96, 64, 12, 14, 120, 158}, {108, 54, 40, 24, 0, 132},  {148, 54, 28, 24, 20, 132},
                                     {21, 68, 88, 8, 120, 238}};
  const Label* labels = styled ? kStyled : kPlain;
  for (u32 n = 0; n < 6; ++n) {
    const Label& g = labels[n];
    Glyph(c, sites.At(4), b + g.x, g.y, g.w, g.h, g.u, g.v, colour);
  }
  const u32 last_tex_site = sites.At(5);
  if (!styled) TexSetup(c, last_tex_site, game::kHudSheet0);
  const Label& g = labels[6];
  Glyph(c, sites.At(6), b + g.x, g.y, g.w, g.h, g.u, g.v, colour);
  CallFrom(c, sites.At(7), game::kSend);
  const i32 shown = static_cast<i32>(R32(other + 4) + 3) / 4;
  CallArgs(c, sites.At(8), game::kSprintf, {text, game::kApFormat, static_cast<u32>(shown)});
  W32(pair, styled ? b + 120 : b + 122);
  W32(pair + 4, styled ? 64 : 60);
  CallArgs(c, sites.At(9), R32(game::kTextRoutine2), {colour, pair, text});
}

// ---- the HUD preview panel ----

namespace {

constexpr u32 kLayoutSelector = 0x412388;  // s8
// The TEX0 values of the panel's two sheets, immediates of the code: a 256 x 256 and a
// 128 x 128 8-bit sheet, each with its 32-bit palette.
constexpr u64 kPanelSheetA = 0x8007910621313140ull, kPanelSheetB = 0x8007a405dd30b240ull;

// One piece: screen rectangle, then the texel origin (sheet A) or the u and v ranges (sheet B).
struct PanelPiece {
  u32 x, y, w, h, u0, v0, u1, v1;
};

// Both layouts' pieces, immediates of the routine's code, in the order they are drawn: the
// frame's, then those of bits 0 to 10; in each group the sheet-A pieces before the sheet-B ones.
constexpr PanelPiece kPanelPieces[2][24] = {
    // clang-format off
    {{276, 100, 80, 32, 0, 0, 0, 0},       {276, 140, 12, 168, 0, 88, 0, 0},    {396, 112, 64, 16, 28, 84, 0, 0},
     {492, 100, 88, 56, 80, 0, 0, 0},      {492, 300, 88, 8, 124, 216, 0, 0},   {492, 100, 32, 40, 0, 0, 64, 80},
     {520, 160, 60, 72, 136, 0, 256, 144}, {372, 268, 36, 40, 220, 152, 0, 0},  {372, 270, 32, 34, 0, 144, 64, 212},
     {408, 276, 84, 4, 0, 72, 0, 0},       {412, 270, 68, 4, 0, 68, 0, 0},      {398, 280, 52, 28, 124, 160, 0, 0},
     {450, 280, 40, 28, 140, 160, 0, 0},   {412, 284, 76, 24, 104, 144, 256, 192}, {492, 284, 88, 16, 124, 128, 0, 0},
     {288, 225, 40, 36, 212, 56, 0, 0},    {492, 140, 40, 16, 212, 120, 0, 0},  {364, 100, 128, 12, 124, 232, 0, 0},
     {364, 112, 32, 16, 100, 104, 0, 0},   {460, 112, 32, 16, 132, 104, 0, 0},  {288, 260, 48, 48, 120, 56, 0, 0},
     {336, 292, 32, 16, 88, 56, 0, 0},     {364, 128, 24, 140, 28, 116, 0, 0},  {468, 128, 24, 140, 52, 116, 0, 0}},
    {{276, 100, 80, 36, 0, 32, 0, 0},      {276, 140, 16, 168, 12, 88, 0, 0},   {392, 112, 72, 16, 28, 100, 0, 0},
     {492, 100, 88, 56, 168, 0, 0, 0},     {492, 300, 88, 8, 124, 224, 0, 0},   {492, 100, 32, 44, 64, 0, 128, 88},
     {520, 160, 60, 72, 136, 0, 256, 144}, {368, 268, 40, 40, 216, 192, 0, 0},  {372, 272, 28, 32, 0, 80, 56, 144},
     {408, 276, 84, 4, 0, 80, 0, 0},       {408, 270, 68, 4, 0, 76, 0, 0},      {404, 280, 52, 28, 124, 188, 0, 0},
     {456, 280, 36, 28, 144, 188, 0, 0},   {412, 284, 76, 24, 104, 144, 256, 192}, {492, 284, 88, 16, 124, 144, 0, 0},
     {292, 216, 36, 48, 180, 168, 0, 0},   {492, 144, 40, 12, 212, 136, 0, 0},  {364, 100, 128, 12, 124, 244, 0, 0},
     {364, 112, 32, 16, 164, 104, 0, 0},   {460, 112, 32, 16, 196, 104, 0, 0},  {292, 264, 44, 44, 168, 56, 0, 0},
     {336, 292, 28, 16, 92, 72, 0, 0},     {364, 132, 24, 132, 76, 124, 0, 0},  {468, 132, 24, 132, 100, 124, 0, 0}}};
    // clang-format on
// The groups, alike in both layouts: the frame (group 0) with five sheet-A and two sheet-B
// pieces, then bits 0 to 10; bits 0 and 3 have one sheet-B piece, bits 3, 8, 9 and 10 two
// sheet-A pieces.
u32 PanelCountA(u32 g) { return g == 0 ? 5 : (g == 4 || g == 9 || g == 10 || g == 11 ? 2 : 1); }
u32 PanelCountB(u32 g) { return g == 0 ? 2 : (g == 1 || g == 4 ? 1 : 0); }

}  // namespace

// The half-scale HUD preview of a menu: a darkened box, the layout's frame and the pieces of
// every set feature bit 0-10, each group a HUD packet of its own; returns once the GS paths are
// idle. a0, a1: the panel's offsets, a2: its alpha. Frame: the test preset's stack argument at
// +0, colour A at +16, colour B at +32.
void F_00122258(lifted::Context& c) {
  const u32 ox = Lo(c, kA0), oy = Lo(c, kA1), alpha = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 colour_a = frame.Sp() + 16, colour_b = frame.Sp() + 32;
  CallSites sites(game::kHudText + 8);
  const u32 layout = RS8(kLayoutSelector) != 0 ? 1 : 0;
  // game::kColourSelect: s8
  const u32 table = game::kColourTable + 16 * static_cast<u32>(RS8(game::kColourSelect));
  StoreFourWords(colour_a, R32(table), R32(table + 4), R32(table + 8), alpha);
  StoreFourWords(colour_b, 128, 128, 128, alpha);
  W32(frame.Sp(), 1);
  CallArgs(c, sites.At(0), game::kSetPixelTest, {1, 1, 0, 0, 0, 0, 1, 1});
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  Blend(c, sites.At(2), 2, 0, 0, 1);
  CallArgs(c, sites.At(3), game::kWhiteSprite, {ox + 268, oy + 92, 320, 224, alpha});
  CallFrom(c, sites.At(4), game::kSend);
  for (u32 g = 0, pieces = 0; g < 12; ++g) {
    // One group's calls, made for every group from the same sites.
    const u32 open_site = sites.At(5), blend_site = sites.At(6), tex_a_site = sites.At(7), piece_a_site = sites.At(8),
              tex_b_site = sites.At(9), piece_b_site = sites.At(10), send_site = sites.At(11);
    const u32 first = pieces;
    pieces += PanelCountA(g) + PanelCountB(g);
    // game::kOptionWord: u32
    if (g != 0 && (R32(game::kOptionWord) & (1u << (g - 1))) == 0) continue;
    const u32 count_a = PanelCountA(g), count_b = PanelCountB(g);
    CallFrom(c, open_site, game::kOpenHudPacket);
    if (g == 0) Blend(c, blend_site, 0, 2, 0, 1);
    c.gpr[kA0] = kPanelSheetA;
    CallFrom(c, tex_a_site, game::kTexSetup);
    for (u32 n = 0; n < count_a; ++n) {
      const PanelPiece& p = kPanelPieces[layout][first + n];
      Glyph(c, piece_a_site, ox + p.x, oy + p.y, p.w, p.h, p.u0, p.v0, colour_a);
    }
    if (count_b != 0) {
      c.gpr[kA0] = kPanelSheetB;
      CallFrom(c, tex_b_site, game::kTexSetup);
      for (u32 n = 0; n < count_b; ++n) {
        const PanelPiece& p = kPanelPieces[layout][first + count_a + n];
        PutArgs(c, {ox + p.x, oy + p.y, p.w, p.h, 0, colour_b});
        c.fpr[12] = FloatFromInt(p.u0);
        c.fpr[13] = FloatFromInt(p.v0);
        c.fpr[14] = FloatFromInt(p.u1);
        c.fpr[15] = FloatFromInt(p.v1);
        CallFrom(c, piece_b_site, game::kScaled);
      }
    }
    CallFrom(c, send_site, game::kSend);
  }
  CallArgs(c, sites.At(12), game::kSync, {0});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0011D838, F_0011D838, nullptr, 928},
    {0x0011DBD8, F_0011DBD8, nullptr, 560},
    {0x0011DE08, F_0011DE08, nullptr, 616},
    {0x0011E070, F_0011E070, nullptr, 664},
    {0x0011E308, F_0011E308, nullptr, 696},
    {0x0011E5C0, F_0011E5C0, nullptr, 1112},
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
    {0x0011F8E8, F_0011F8E8, nullptr, 360},
    {0x0011FA50, F_0011FA50, nullptr, 1296},
    {0x0011FF60, F_0011FF60, nullptr, 1016},
    {0x00120358, F_00120358, nullptr, 880},
    {0x001206C8, F_001206C8, nullptr, 720},
    {0x00120998, F_00120998, nullptr, 312},
    {0x00120AD0, F_00120AD0, nullptr, 360},
    {0x00120C38, F_00120C38, nullptr, 664},
    {0x00120ED0, F_00120ED0, nullptr, 400},
    {0x00121060, F_00121060, nullptr, 584},
    {0x001212A8, F_001212A8, nullptr, 1000},
    {0x00121690, F_00121690, nullptr, 504},
    {0x00121888, F_00121888, nullptr, 1456},
    {0x00121E38, F_00121E38, nullptr, 1056},
    {0x00122258, F_00122258, nullptr, 5168},
    {0x00123688, F_00123688, nullptr, 152},
    {0x00123720, F_00123720, nullptr, 160},
    {0x001237C0, F_001237C0, nullptr, 8},
    {0x001237C8, F_001237C8, nullptr, 8},
    {0x001237D0, F_001237D0, nullptr, 8},
};
// clang-format on
