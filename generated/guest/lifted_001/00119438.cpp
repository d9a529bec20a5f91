// The second half of the mission HUD's element routines (guest 0x119438-0x11d838), translated:
// the elements STATUS, VS P1, VS P2, HEAT NUM, SPEED, ALTITUDE, TARGET AP, BL GAUGE, BL INFO and
// PITCH, the BANNER elements of rows 23 to 26, the two HUD work routines that keep both players'
// percentages, the percentage text formatter and the banner box.
//
// How these functions are written:
//  - The routines that call keep their caller's ra in a Frame and give it back on return. The
//    formatter ends in a tail call of sprintf.
//  - Frames: their sizes are recorded only for the row-25 banner (208 bytes), the banner box
//    (256) and the row-26 banner (192); the other routines open a frame just large enough for the
//    records they build. Where a record lies inside its frame is recorded only for the colour and
//    box vertices of rows 24 and 26 (the colour at the frame's start, the vertices right after it)
//    and for the pixel test's ninth argument (the first stack argument word, sp + 0); the other
//    records lie where each routine's comment says.
//  - Budgeted loops whose head has no address of its own (more than the rule for unnamed heads,
//    which charges nothing) charge at the routine's entry address: the entry walks of the work
//    routines at their back edge, one unit for every entry after the first; the unit walk of
//    HEAT NUM and the two glyph runs of TARGET AP on every arrival at a pass, the first included.
//  - The element routines test their record's shown byte first and return at once when it is 0;
//    TARGET AP leaves that test to the HUD render. STATUS and ALTITUDE read their inputs before the
//    test, as the game's code does.
//  - All float arithmetic goes through the EE float primitives; the round constants (1.0, 4.0,
//    5.0, 10.0, 32.0, 53.0, 60.0, 64.0, 100.0, 163.0, 216.0, 1000.0) are immediates of the code,
//    every other float is read from its game-data address at each use. The FPU condition word is
//    not written: which compare the guest code makes last is not recorded.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kHundred = 0x42C80000;  // 100.0f
constexpr u32 kTen = 0x41200000;      // 10.0f
constexpr u32 kOne = 0x3F800000;      // 1.0f
constexpr u32 kSixtyFour = 0x42800000;  // 64.0f
constexpr u32 kThirtyTwo = 0x42000000;  // 32.0f
constexpr u32 kSixty = 0x42700000;      // 60.0f
constexpr u32 kThousand = 0x447A0000;   // 1000.0f
constexpr u32 kGaugeTop = 0x43580000;   // 216.0f
constexpr u32 kHeatTop = 0x43230000;    // 163.0f
constexpr u32 kFour = 0x40800000;       // 4.0f
constexpr u32 kFive = 0x40A00000;       // 5.0f
constexpr u32 kHeatFloor = 0x42540000;  // 53.0f

// ---- players, machines and the HUD words ----

constexpr u32 kMachineStride = 14560;
constexpr u32 kPlayerPartStride = 656;
constexpr u32 kModelStride = 384;
constexpr u32 kAltitudeOffset = 0x43D580;  // float
constexpr u32 kPitchScale = 0x43D57C;      // float
constexpr u32 kTenthsFormat = 0x440800, kWholeFormat = 0x440808;
constexpr u32 kPitchBases = 0x3C3320;      // float per game mode
constexpr u32 kPitchBiasVariant = 0x43D58C, kPitchBiasPlain = 0x43D590;  // floats
constexpr u32 kPitchFormat = 0x440810;
constexpr u32 kHeatCoords = 0x43D56C;      // four floats
constexpr u32 kGaugeExtent = 0x43D584, kGaugeFullScale = 0x43D588;  // floats

// ---- callees ----

constexpr u32 kLineDepth = 0x00FFFFF0;

constexpr u32 kFormatWhole = 0x4407F8;  // the format of 100.0
constexpr u32 kFormatTenths = 0x433878;

constexpr u32 kBoxTagWord1 = 0x20234000;  // PRE, PRIM sprite + ABE, NREG 2
constexpr u32 kBoxDepth = 0x00FFFF28;

// ---- the work routines ----

// One player's three percentages; upper_only leaves out the counter's lower limit.
void PlayerPercentages(Context& c, u32 entry, u32 p, bool upper_only) {
  // game::kMachine0: MachineObject of player p at + 14560 * p
  const u32 m = game::kMachine0 + kMachineStride * p;
  const u32 n = R8(m + 0xB30);
  u32 full = 0, remaining = 0;
  for (u32 i = 0; i < n; ++i) {
    if (i > 0) lifted::LoopHead(c, entry);  // the walk's back edge, its head unnamed
    const u32 e = m + 0x8B0 + 128 * i;
    if (R8(e + 6) == 5) continue;
    full += R16(e + 26);
    remaining += R16(e + 24);
  }
  // game::kGaugeValues: three floats per player, 12 bytes apart
  const u32 out = game::kGaugeValues + 12 * p;
  u32 counter = 0;
  if (full != 0) {
    // game::kEvents: s32 per player
    counter = FloatDiv(FloatMul(FloatFromInt(R32(game::kEvents + 4 * p)), kHundred), FloatFromInt(full));
    if (FloatValue(counter) >= 100.0f) {
      counter = kHundred;
    } else if (!upper_only && FloatValue(counter) <= 0.0f) {
      counter = 0;
    }
  }
  W32(out, counter);
  W32(out + 4, full == 0 ? 0 : FloatDiv(FloatMul(FloatFromInt(remaining), kHundred), FloatFromInt(full)));
  W32(out + 8, FloatDiv(FloatMul(FloatFromInt(R32(m + 4)), kHundred), FloatFromInt(R32(m + 0x800))));
}

// ---- the comparison elements ----

struct VsLayout {
  u32 label_x, variant_u, variant_v, plain_u, plain_v;
  u32 tag_x, tag_u, tag_w;
  u32 constant, text_x;
  bool own_share;
};

// VS P1 / VS P2. Frame: the text buffer at +0 (32 bytes), the text position pair at +32.
void DrawVs(Context& c, u32 entry, const VsLayout& l) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32;
  const u32 colour = record + 32;
  CallSites sites(entry + 8);
  // game::kCurrentPlayer: s32
  const u32 i = R32(game::kCurrentPlayer);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(i)});
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  // game::kHudVariant: s32
  if (RS32(game::kHudVariant) != 0) {
    // game::kHudSheet0, game::kHudSheet1, game::kHudSheet2, game::kHudSheet3: TEX0 values
    TexSetup(c, sites.At(3), game::kHudSheet0);
    GlyphAt(c, sites.At(4), l.label_x, 40, 60, 20, l.variant_u, l.variant_v, game::kHudSheet0, colour);
  } else {
    TexSetup(c, sites.At(5), game::kHudSheet1);
    GlyphAt(c, sites.At(6), l.label_x, 40, 60, 20, l.plain_u, l.plain_v, game::kHudSheet1, colour);
  }
  TexSetup(c, sites.At(7), game::kHudSheet0);
  GlyphAt(c, sites.At(8), l.tag_x, 62, l.tag_w, 8, l.tag_u, 248, game::kHudSheet0, colour);
  CallFrom(c, sites.At(9), game::kSend);
  const u32 own = game::kGaugeValues + 12 * i, other = game::kGaugeValues + (i == 0 ? 12 : 0);
  const u32 v = FloatAdd(FloatAdd(R32(own), R32(own + 4)), R32(own + 8));
  const u32 t = FloatAdd(FloatAdd(R32(other), R32(other + 4)), R32(other + 8));
  const u32 q = l.own_share ? FloatDiv(FloatMul(kHundred, v), FloatAdd(v, t))
                            : FloatDiv(FloatMul(kHundred, t), FloatAdd(t, v));
  c.fpr[12] = FloatAdd(q, R32(l.constant));
  CallArgs(c, sites.At(10), game::kFormatter, {text});
  W32(at, l.text_x);
  W32(at + 4, 44);
  // game::kTextRoutine2: word naming a HUD text routine
  CallArgs(c, sites.At(11), R32(game::kTextRoutine2), {colour, at, text});
}

// ---- the banner pieces ----

// The texture coordinates s0, t0, s1, t1 (register words) at st.
void PutCoords(u32 st, u32 s0, u32 t0, u32 s1, u32 t1) { StoreFourWords(st, s0, t0, s1, t1); }

// One banner sprite from site: the rectangle at rect from the record's position moved by (dx, dy)
// and the piece's constants, X = ((x + dx) << 4) + Kx, Y = ((y + dy) << 3) + Ky.
void BannerPiece(Context& c, u32 site, u32 record, u32 dx, u32 dy, u32 rect, u32 st, u32 colour, u64 tex0,
                 u32 kx0, u32 ky0, u32 kx1, u32 ky1) {
  const u32 x = R32(record + 16) + dx, y = R32(record + 20) + dy;
  W32(rect, (x << 4) + kx0);
  W32(rect + 4, (y << 3) + ky0);
  W32(rect + 16, (x << 4) + kx1);
  W32(rect + 20, (y << 3) + ky1);
  PutArgs(c, {colour, rect, 0, st});
  c.gpr[kA2] = tex0;
  CallFrom(c, site, game::kSpriteNear);
}

void SubtractiveBlend(Context& c, u32 site) { CallArgs(c, site, game::kAlphaPreset, {2, 0, 0, 1, 0, 1}); }

// The dark box of colour 64, 64, 64, 128 at colour, its vertices (x0, y0)-(x1, y1) right after it.
void DarkBox(Context& c, u32 site, u32 colour, u32 x0, u32 y0, u32 x1, u32 y1) {
  StoreFourWords(colour, 64, 64, 64, 128);
  StoreFourWords(colour + 16, x0, y0, kBoxDepth, 0x10);
  StoreFourWords(colour + 32, x1, y1, kBoxDepth, 0x10);
  CallArgs(c, site, game::kFlat, {colour, colour + 16, kBoxTagWord1});
}

// The four-piece strip of the row-25 banner and the banner box: constants from base on
// (base + 0 ... base + 24), moved by (dx, dy); its four calls at first, first + 8, ... first + 24.
void BannerStrip(Context& c, u32 first, u32 record, u32 dx, u32 dy, u32 rect, u32 st, u32 base) {
  const u32 colour = record + 32;
  const u64 tex0 = R64(game::kHudSheet3);
  auto k = [base](u32 n) { return R32(base + 4 * n); };
  PutCoords(st, k(0), 0, k(1), k(2));
  BannerPiece(c, first, record, dx, dy, rect, st, colour, tex0, 0x7540, 0x7900, 0x76C0, 0x79C0);
  PutCoords(st, k(5), k(3), k(0), k(4));
  BannerPiece(c, first + 8, record, dx, dy, rect, st, colour, tex0, 0x6DC0, 0x7940, 0x7240, 0x79C0);
  PutCoords(st, k(1), 0, k(6), k(2));
  BannerPiece(c, first + 16, record, dx, dy, rect, st, colour, tex0, 0x6C00, 0x7900, 0x6D80, 0x79C0);
  PutCoords(st, k(0), k(3), k(6), k(4));
  BannerPiece(c, first + 24, record, dx, dy, rect, st, colour, tex0, 0x7700, 0x7940, 0x7A00, 0x79C0);
}

}  // namespace

// STATUS: the other machine's energy as a two-colour gauge under a label and two marks. Frame: the
// bars' rectangle at +0.
void F_00119438(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 i = R32(game::kCurrentPlayer);
  const u32 m = i == 0 ? game::kMachine0 + kMachineStride : game::kMachine0;
  u32 full = R32(m + 0xB40);
  if (full == 0) full = 1;
  const u32 energy = R32(m + 8), threshold = R32(m + 0xB44);
  if (R8(record) == 0) return;
  Frame frame(c, 32);
  const u32 rect = frame.Sp(), colour = record + 32;
  CallSites sites(game::kStatusElement + 8);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(i)});
  const u32 reference = (R16(m + 0x10) & 4) != 0 ? full : threshold;
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  TexSetup(c, sites.At(3), game::kHudSheet0);
  if (RS32(game::kHudVariant) != 0) {
    GlyphAt(c, sites.At(4), 292, 356, 108, 8, 24, 120, game::kHudSheet0, colour);
    GlyphAt(c, sites.At(5), 404, 356, 8, 8, 214, 248, game::kHudSheet0, colour);
    GlyphAt(c, sites.At(6), 280, 356, 8, 8, 200, 248, game::kHudSheet0, colour);
  } else {
    GlyphAt(c, sites.At(7), 304, 356, 112, 8, 24, 112, game::kHudSheet0, colour);
    GlyphAt(c, sites.At(8), 418, 356, 8, 8, 214, 248, game::kHudSheet0, colour);
    GlyphAt(c, sites.At(9), 294, 356, 8, 8, 200, 248, game::kHudSheet0, colour);
  }
  CallFrom(c, sites.At(10), game::kSend);
  auto bar = [&](u32 site, u32 with, u32 amount) {
    const u32 x = R32(record + 16), y = R32(record + 20);
    const bool variant = RS32(game::kHudVariant) != 0;
    W32(rect, 16 * x + (variant ? 0x6CC0 : 0x6D80));
    W32(rect + 4, 8 * y + 0x7910);
    W32(rect + 16, 16 * x + (variant ? 0x7300 : 0x7400));
    W32(rect + 20, 8 * y + 0x7930);
    PutArgs(c, {with, rect, 0});
    c.fpr[12] = FloatDiv(FloatFromInt(amount), FloatFromInt(full));
    CallFrom(c, site, game::kGauge);
  };
  const u32 site_first = sites.At(11);
  if (static_cast<i32>(reference) < static_cast<i32>(energy)) bar(site_first, colour, energy);
  // game::kGaugeColour: 16 bytes of game data
  bar(sites.At(12), game::kGaugeColour, static_cast<i32>(energy) < static_cast<i32>(reference) ? energy : reference);
}

// VS P1: the own player's share of both players' summed percentages.
void F_00119780(lifted::Context& c) {
  DrawVs(c, 0x00119780,
         {.label_x = 196,
          .variant_u = 4,
          .variant_v = 52,
          .plain_u = 128,
          .plain_v = 64,
          .tag_x = 195,
          .tag_u = 192,
          .tag_w = 32,
          .constant = 0x43D564,
          .text_x = 200,
          .own_share = true});
}

// VS P2: the other player's share.
void F_00119990(lifted::Context& c) {
  DrawVs(c, 0x00119990,
         {.label_x = 384,
          .variant_u = 4,
          .variant_v = 72,
          .plain_u = 128,
          .plain_v = 84,
          .tag_x = 405,
          .tag_u = 152,
          .tag_w = 40,
          .constant = 0x43D568,
          .text_x = 388,
          .own_share = false});
}

// HEAT NUM: the share of the counted units that pass their flag tests, as glyphs, a percentage
// text and two alpha-threshold gauge sprites. Frame: the pixel test's ninth argument at +0, the
// text buffer at +16 (32 bytes), the text position and later the gauge sprite record at +48, the
// sprite's texture coordinates at +80.
void F_00119BA8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 96);
  const u32 ninth = frame.Sp(), text = ninth + 16, at = ninth + 48, uv = ninth + 80;
  const u32 colour = record + 32;
  CallSites sites(game::kHeatNum + 8);
  CallArgs(c, sites.Next(), game::kCopyQuad, {colour, PlayerColourEntry(R32(game::kCurrentPlayer))});
  // game::kStageData: word: the StageDataBlock's address
  const u32 n = R16(R32(game::kStageData) + 4);
  u32 p = 0;
  if (n != 0) {
    u32 total = 0, passing = 0;
    for (u32 i = 0; i < n; ++i) {
      lifted::LoopHead(c, game::kHeatNum);
      // game::kUnitRecords: 384 bytes each
      const u32 r = game::kUnitRecords + 384 * i;
      if (R8(r + 7) == 0) continue;
      const u32 body = R32(r);
      if ((R16(body + 140) & 1) != 0) continue;
      ++total;
      if (RS8(r + 90) < 0) continue;
      if ((R16(body + 2) & 4) == 0) ++passing;
    }
    if (total != 0) p = FloatDiv(FloatMul(FloatFromInt(passing), kHundred), FloatFromInt(total));
  }
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  CallArgs(c, sites.Next(), game::kAlpha, {0, 1, 0, 1, 0});
  TexSetup(c, sites.Next(), game::kHudSheet1);
  const bool a = RS32(game::kHudVariant) != 0;
  GlyphAt(c, sites.Next(), 452, 388, 36, 16, a ? 164 : 128, 152, game::kHudSheet1, colour);
  GlyphAt(c, sites.Next(), 488, 390, 36, 16, a ? 204 : 140, 128, game::kHudSheet1, colour);
  GlyphAt(c, sites.Next(), 524, 390, 36, 16, a ? 204 : 140, 128, game::kHudSheet1, colour);
  GlyphAt(c, sites.Next(), 560, 384, 64, 20, a ? 192 : 128, 128, game::kHudSheet1, colour);
  TexSetup(c, sites.Next(), game::kHudSheet2);
  GlyphAt(c, sites.Next(), 452, 406, 116, 8, 140, 68, game::kHudSheet2, colour);
  CallFrom(c, sites.Next(), game::kSend);
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  TexSetup(c, sites.Next(), game::kHudSheet0);
  GlyphAt(c, sites.Next(), 613, 405, 12, 8, 232, 238, game::kHudSheet0, colour);
  CallFrom(c, sites.Next(), game::kSend);
  PutArgs(c, {text});
  c.fpr[12] = p;
  CallFrom(c, sites.Next(), game::kFormatter);
  W32(at, 573);
  W32(at + 4, 400);
  CallArgs(c, sites.Next(), R32(game::kTextRoutine2), {colour, at, text});
  u32 t = FloatAdd(generated::FloatSub(kHeatTop, FloatDiv(FloatMul(p, kHeatTop), kHundred)), kHeatFloor);
  if (FloatValue(t) < 53.0f) t = kHeatFloor;
  if (FloatValue(t) > 216.0f) t = kGaugeTop;
  const u32 level = generated::IntFromFloat(t);
  const u32 sprite = at;
  auto gauge = [&](u32 site, u32 kx0, u32 ky0, u32 kx1, u32 ky1, u32 v0, u32 u1, u32 v1) {
    const u32 ex = R32(record + 16), ey = R32(record + 20);
    W32(sprite, 16 * ex + kx0);
    W32(sprite + 4, 8 * ey + ky0);
    W32(sprite + 16, 16 * ex + kx1);
    W32(sprite + 20, 8 * ey + ky1);
    StoreFourWords(uv, 0, v0, u1, v1);
    CallArgs(c, site, game::kThresholdSprite, {colour, sprite, uv, level});
  };
  gauge(sites.Next(), 0x6BC0, 0x7960, 0x73C0, 0x79C0, R32(kHeatCoords), kOne, kOne);
  gauge(sites.Next(), 0x73C0, 0x7960, 0x7600, 0x7990, R32(kHeatCoords + 4), R32(kHeatCoords + 8),
        R32(kHeatCoords + 12));
  W32(ninth, 1);
  CallArgs(c, sites.Next(), game::kSetPixelTest, {0, 0, 0, 0, 0, 0, 1, 1});
}

// The percentage f12 as its whole percent and tenths digit, through sprintf (a tail call).
void F_0011A0A0(lifted::Context& c) {
  u32 p = c.fpr[12];
  if (FloatValue(p) > 100.0f || FloatValue(p) < 0.0f) p = 0;
  const i32 h = static_cast<i32>(generated::IntFromFloat(FloatMul(p, kTen)));
  Set(c, kA1, h == 1000 ? kFormatWhole : kFormatTenths);
  Set(c, kA2, static_cast<u32>(h / 10));
  Set(c, kA3, static_cast<u32>(h % 10));
  c.gpr[kT0] = c.gpr[kA0];
  lifted::TailCall(c, game::kSprintf);
}

// SPEED: the aim pitch as glyphs, a number and a needle line. Frame: the text buffer at +0 (32
// bytes), the text position pair at +32.
void F_0011A130(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32, colour = record + 32;
  auto pitch = []() { return R32(game::kMachine0 + kMachineStride * R32(game::kCurrentPlayer) + 0x30); };
  auto variant = []() { return RS32(game::kHudVariant) != 0; };
  CallSites sites(game::kSpeed + 8);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(R32(game::kCurrentPlayer))});
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  TexSetup(c, sites.At(3), game::kHudSheet1);
  if (variant()) {
    GlyphAt(c, sites.At(4), 48, 248, 40, 92, 188, 0, game::kHudSheet1, colour);
    GlyphAt(c, sites.At(5), 88, 316, 28, 24, 228, 68, game::kHudSheet1, colour);
  } else {
    GlyphAt(c, sites.At(6), 38, 262, 38, 72, 214, 184, game::kHudSheet1, colour);
    GlyphAt(c, sites.At(7), 76, 320, 44, 14, 84, 128, game::kHudSheet1, colour);
  }
  CallFrom(c, sites.At(8), game::kSend);
  CallFrom(c, sites.At(9), game::kOpenHudPacket);
  TexSetup(c, sites.At(10), game::kHudSheet0);
  if (variant()) {
    GlyphAt(c, sites.At(11), 96, 323, 4, 4, 252, 232, game::kHudSheet0, colour);
  } else {
    GlyphAt(c, sites.At(12), 109, 322, 4, 4, 252, 232, game::kHudSheet0, colour);
  }
  CallFrom(c, sites.At(13), game::kSend);
  const u32 n = generated::IntFromFloat(FloatMul(pitch(), R32(kPitchScale)));
  // game::kExtFormat: also SPEED's
  CallArgs(c, sites.At(14), game::kSprintf, {text, game::kExtFormat, n});
  W32(at, variant() ? 60 : 73);
  W32(at + 4, 324);
  // game::kTextRoutine3: word naming a HUD text routine
  CallArgs(c, sites.At(15), R32(game::kTextRoutine3), {colour, at, text});
  const bool v = variant();
  const u32 cx = v ? 51 : 39, cy = v ? 284 : 298;
  c.fpr[12] = generated::FloatNeg(pitch());
  CallFrom(c, sites.At(16), game::kSine);
  const u32 sine = FloatMul(c.fpr[0], kThirtyTwo);
  c.fpr[12] = generated::FloatNeg(pitch());
  CallFrom(c, sites.At(17), game::kCos);
  const u32 cosine = FloatMul(c.fpr[0], kThirtyTwo);
  CallArgs(c, sites.At(18), game::kLine10D2B8,
           {colour, cx, cy, cx + generated::IntFromFloat(cosine), cy + generated::IntFromFloat(sine), kLineDepth});
}

// ALTITUDE: the model object's height plus the offset, clamped to -99..999, with its glyphs. Frame:
// the text buffer at +0 (32 bytes), the text position pair at +32.
void F_0011A498(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 i = R32(game::kCurrentPlayer);
  // game::kMachines: ModelObject of player p at + 384 * p
  const i32 n = static_cast<i32>(
      generated::IntFromFloat(FloatAdd(R32(game::kMachines + kModelStride * i + 0x98), R32(kAltitudeOffset))));
  const i32 shown = n >= 1000 ? 999 : n <= -99 ? -99 : n;
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32, colour = record + 32;
  CallSites sites(game::kAltitude + 8);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(i)});
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  if (RS32(game::kHudVariant) == 0) {
    TexSetup(c, sites.At(3), game::kHudSheet1);
    GlyphAt(c, sites.At(4), 453, 102, 72, 26, 56, 142, game::kHudSheet1, colour);
    TexSetup(c, sites.At(5), game::kHudSheet0);
  } else {
    TexSetup(c, sites.At(6), game::kHudSheet0);
    GlyphAt(c, sites.At(7), 452, 104, 8, 24, 132, 124, game::kHudSheet0, colour);
    GlyphAt(c, sites.At(8), 460, 124, 68, 4, 140, 144, game::kHudSheet0, colour);
  }
  GlyphAt(c, sites.At(9), 502, 108, 12, 14, 120, 224, game::kHudSheet0, colour);
  CallFrom(c, sites.At(10), game::kSend);
  CallArgs(c, sites.At(11), game::kSprintf, {text, game::kExtFormat, static_cast<u32>(shown)});
  W32(at, 460);
  W32(at + 4, 108);
  CallArgs(c, sites.At(12), R32(game::kTextRoutine2), {colour, at, text});
}

// The mission and replay HUDs' work routine: both players' percentages, the counter's held in
// 0..100.
void F_0011A6A8(lifted::Context& c) {
  PlayerPercentages(c, game::kStatistics, 0, false);
  PlayerPercentages(c, game::kStatistics, 1, false);
}

// The versus HUD's work routine: the same, the counter's held only below 100.
void F_0011A8E8(lifted::Context& c) {
  PlayerPercentages(c, 0x0011A8E8, 0, true);
  PlayerPercentages(c, 0x0011A8E8, 1, true);
}

// TARGET AP: a frame of glyphs and six gauge bars of both players' percentages; the shown byte is
// the render's to test. The glyph runs charge one unit a pass at the entry. Frame: the bar record
// at +0.
void F_0011AAF8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 bar = frame.Sp(), colour = record + 32;
  CallSites sites(game::kTargetAp + 8);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(R32(game::kCurrentPlayer))});
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  TexSetup(c, sites.At(3), game::kHudSheet0);
  auto glyph = [&](u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v) {
    GlyphAt(c, site, x, y, w, h, u, v, game::kHudSheet0, colour);
  };
  auto run = [&](u32 site, u32 x0, u32 y, u32 w, u32 h, u32 u, u32 v, u32 step) {
    for (u32 k = 0; k < 3; ++k) {
      lifted::LoopHead(c, game::kTargetAp);
      glyph(site, x0 + step * k, y, w, h, u, v);
    }
  };
  if (RS32(game::kHudVariant) != 0) {
    glyph(sites.At(4), 208, 16, 8, 20, 0, 92);
    run(sites.At(5), 216, 16, 32, 20, 32, 92, 32);
    glyph(sites.At(6), 312, 16, 16, 20, 8, 92);
    run(sites.At(7), 328, 16, 32, 20, 32, 92, 32);
    glyph(sites.At(8), 424, 16, 8, 20, 24, 92);
    glyph(sites.At(9), 196, 18, 12, 16, 0, 112);
    glyph(sites.At(10), 432, 18, 12, 16, 12, 112);
  } else {
    glyph(sites.At(11), 212, 16, 24, 20, 208, 128);
    run(sites.At(12), 236, 16, 20, 20, 212, 128, 20);
    glyph(sites.At(13), 296, 16, 22, 20, 214, 128);
    glyph(sites.At(14), 322, 16, 24, 20, 204, 108);
    run(sites.At(15), 346, 16, 20, 20, 212, 128, 20);
    glyph(sites.At(16), 406, 16, 22, 20, 210, 108);
    glyph(sites.At(17), 196, 16, 16, 20, 220, 148);
    glyph(sites.At(18), 428, 16, 16, 20, 236, 148);
  }
  CallFrom(c, sites.At(19), game::kSend);
  // The game's code has six calls of the gauge, one a bar: each pass takes its bar's site.
  const u32 gauge_sites[] = {sites.At(20), sites.At(21), sites.At(22), sites.At(23), sites.At(24), sites.At(25)};
  for (u32 b = 0; b < 6; ++b) {
    const u32 i = R32(game::kCurrentPlayer);
    const u32 ex = R32(record + 16), ey = R32(record + 20);
    const bool own = b < 3;
    const u32 percent = own ? game::kGaugeValues + 12 * i + 4 * b
                            : game::kGaugeValues + (i == 0 ? 12 : 0) + 4 * (b - 3);
    const u32 row = 0x30 * (b % 3);
    W32(bar, 16 * ex + (own ? 0x7360 : 0x7420));
    W32(bar + 4, 8 * ey + 0x7910 + row);
    W32(bar + 16, 16 * ex + (own ? 0x6D20 : 0x7A60));
    W32(bar + 20, 8 * ey + 0x7930 + row);
    PutArgs(c, {colour, bar, 0});
    c.fpr[12] = FloatDiv(R32(percent), kHundred);
    CallFrom(c, gauge_sites[b], game::kGauge);
  }
}

// BL GAUGE: the smoothed speed as a number with one decimal and as an alpha-threshold gauge in a
// frame of glyphs. Frame: the pixel test's ninth argument at +0, the text buffer at +16 (32
// bytes), the text position pair at +48, the gauge rectangle at +64, its texture corners at +96.
void F_0011B160(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 112);
  const u32 ninth = frame.Sp(), text = ninth + 16, at = ninth + 48, rect = ninth + 64, uv = ninth + 96;
  const u32 colour = record + 32;
  auto variant = []() { return RS32(game::kHudVariant) != 0; };
  CallSites sites(game::kBlGauge + 8);
  const u32 p = R32(game::kCurrentPlayer);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(p)});
  const u32 v = R32(game::kMachine0 + kMachineStride * p + 0xD80);
  const u32 d = FloatDiv(FloatMul(FloatMul(FloatMul(FloatMul(v, kSixty), kSixty), kSixty), kTen), kThousand);
  const i32 g = static_cast<i32>(generated::IntFromFloat(d));
  const i32 q = g / 10, r = g - 10 * q;
  CallFrom(c, sites.At(1), game::kOpenHudPacket);
  CallArgs(c, sites.At(2), game::kAlpha, {0, 1, 0, 1, 0});
  TexSetup(c, sites.At(3), game::kHudSheet1);
  if (variant()) {
    GlyphAt(c, sites.At(4), 48, 344, 88, 88, 0, 168, game::kHudSheet1, colour);
    GlyphAt(c, sites.At(5), 136, 404, 56, 28, 200, 148, game::kHudSheet1, colour);
  } else {
    GlyphAt(c, sites.At(6), 44, 338, 88, 88, 88, 168, game::kHudSheet1, colour);
    GlyphAt(c, sites.At(7), 96, 406, 60, 26, 56, 142, game::kHudSheet1, colour);
    GlyphAt(c, sites.At(8), 156, 406, 44, 26, 84, 142, game::kHudSheet1, colour);
  }
  TexSetup(c, sites.At(9), game::kHudSheet0);
  GlyphAt(c, sites.At(10), variant() ? 152 : 159, 418, 32, 8, 220, 228, game::kHudSheet0, colour);
  CallFrom(c, sites.At(11), game::kSend);
  CallArgs(c, sites.At(12), game::kSprintf, {text, kTenthsFormat, static_cast<u32>(r)});
  W32(at, variant() ? 140 : 147);
  W32(at + 4, 417);
  CallArgs(c, sites.At(13), R32(game::kTextRoutine3), {colour, at, text});
  CallArgs(c, sites.At(14), game::kSprintf, {text, kWholeFormat, static_cast<u32>(q)});
  W32(at, variant() ? 100 : 107);
  W32(at + 4, 412);
  CallArgs(c, sites.At(15), R32(game::kTextRoutine2), {colour, at, text});
  const u32 sx = R32(record + 16), sy = R32(record + 20);
  if (variant()) {
    W32(rect, 0x6C40 + 16 * sx);
    W32(rect + 4, 0x7920 + 8 * sy);
    W32(rect + 16, 0x7140 + 16 * sx);
    W32(rect + 20, 0x7BA0 + 8 * sy);
  } else {
    W32(rect, 0x6C00 + 16 * sx);
    W32(rect + 4, 0x78F0 + 8 * sy);
    W32(rect + 16, 0x7100 + 16 * sx);
    W32(rect + 20, 0x7B70 + 8 * sy);
  }
  const u32 extent = R32(kGaugeExtent);
  StoreFourWords(uv, 0, 0, extent, extent);
  const u32 a = FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(g)), kGaugeTop), R32(kGaugeFullScale));
  u32 x = generated::FloatSub(kGaugeTop, a);
  if (FloatValue(x) < 1.0f) x = kOne;
  const u32 level = FloatValue(x) > 216.0f ? 216 : generated::IntFromFloat(x);
  CallArgs(c, sites.At(16), game::kThresholdSprite, {colour, rect, uv, level});
  W32(ninth, 1);
  CallArgs(c, sites.At(17), game::kSetPixelTest, {0, 0, 0, 0, 0, 0, 1, 1});
}

// BL INFO: the machine-state glyph, subtracted in the shade colour and then added in the element
// colour (red with a pulsing alpha in state 3, else grey). Frame: the shade colour at +0.
void F_0011B5C0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 16);
  const u32 shade = frame.Sp(), colour = record + 32;
  const u32 m = game::kMachine0 + kMachineStride * R32(game::kCurrentPlayer);
  if (RS16(m + 0xD0) == 3) {
    // game::kSineTable: 4096 floats of game data
    // game::kFrameCounter: u32
    const u32 pulse = R32(game::kSineTable + 256 * (R32(game::kFrameCounter) & 63));
    W32(colour + 8, 60);
    W32(colour, 255);
    W32(colour + 4, 70);
    const u32 alpha = generated::IntFromFloat(FloatMul(FloatAdd(pulse, kOne), kSixtyFour));
    W32(colour + 12, alpha);
    W32(shade + 12, alpha);
  } else {
    W32(shade + 12, 80);
    StoreFourWords(colour, 80, 80, 80, 80);
  }
  W32(shade, 128);
  W32(shade + 4, 128);
  W32(shade + 8, 128);
  CallSites sites(game::kBlInfo + 8);
  CallFrom(c, sites.Next(), game::kOpenHudPacket);
  CallArgs(c, sites.Next(), game::kAlpha, {2, 0, 0, 1, 0});
  TexSetup(c, sites.Next(), game::kHudSheet2);
  const bool variant = RS32(game::kHudVariant) != 0;
  const u32 x = variant ? 68 : 64, y = variant ? 375 : 369, u = variant ? 168 : 169;
  GlyphAt(c, sites.Next(), x, y, 52, 28, u, 216, game::kHudSheet2, shade);
  CallArgs(c, sites.Next(), game::kAlpha, {0, 2, 0, 1, 0});
  GlyphAt(c, sites.Next(), x, y, 52, 28, u, 216, game::kHudSheet2, colour);
  CallFrom(c, sites.Next(), game::kSend);
}

// PITCH: the frame glyphs, two strips of a tile scrolled by the model's height and six labels on
// the tile boundaries. Frame: the text buffer at +0 (32 bytes), the text position pair at +32.
void F_0011B7D0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 text = frame.Sp(), at = text + 32, colour = record + 32;
  CallSites sites(game::kPitchRoutine + 8);
  CallArgs(c, sites.At(0), game::kCopyQuad, {colour, PlayerColourEntry(R32(game::kCurrentPlayer))});
  const u64 tex0 = R64(game::kHudSheet2);
  // A packet opened with its blend and texture: three calls at first, first + 8 and first + 16.
  auto begin = [&](u32 first) {
    CallFrom(c, first, game::kOpenHudPacket);
    CallArgs(c, first + 8, game::kAlpha, {0, 1, 0, 1, 0});
    c.gpr[kA0] = tex0;
    CallFrom(c, first + 16, game::kTexSetup);
  };
  auto glyph = [&](u32 site, u32 x, u32 y, u32 w, u32 h, u32 u, u32 v) {
    PutArgs(c, {x, y, w, h, 0, colour});
    c.gpr[kT0] = tex0;
    c.fpr[12] = FloatFromInt(u);
    c.fpr[13] = FloatFromInt(v);
    CallFrom(c, site, game::kGlyph);
  };
  begin(sites.At(1));
  const bool variant = RS32(game::kHudVariant) != 0;
  if (variant) {
    glyph(sites.At(4), 212, 84, 24, 4, 168, 244);
    glyph(sites.At(5), 404, 84, 24, 4, 168, 244);
    glyph(sites.At(6), 212, 344, 24, 4, 168, 252);
    glyph(sites.At(7), 404, 344, 24, 4, 168, 252);
  } else {
    glyph(sites.At(8), 224, 0, 4, 68, 232, 156);
    glyph(sites.At(9), 224, 68, 4, 68, 232, 156);
    glyph(sites.At(10), 224, 136, 12, 12, 244, 244);
    glyph(sites.At(11), 232, 148, 4, 60, 248, 156);
    glyph(sites.At(12), 232, 208, 4, 60, 248, 156);
    glyph(sites.At(13), 224, 268, 12, 12, 232, 244);
    glyph(sites.At(14), 224, 280, 4, 68, 232, 156);
    glyph(sites.At(15), 224, 348, 4, 68, 232, 156);
    glyph(sites.At(16), 224, 416, 4, 32, 232, 156);
    glyph(sites.At(17), 412, 0, 4, 68, 248, 156);
    glyph(sites.At(18), 412, 68, 4, 68, 248, 156);
    glyph(sites.At(19), 404, 136, 12, 12, 232, 244);
    glyph(sites.At(20), 404, 148, 4, 60, 232, 156);
    glyph(sites.At(21), 404, 208, 4, 60, 232, 156);
    glyph(sites.At(22), 404, 268, 12, 12, 244, 244);
    glyph(sites.At(23), 412, 280, 4, 68, 248, 156);
    glyph(sites.At(24), 412, 348, 4, 68, 248, 156);
    glyph(sites.At(25), 412, 416, 4, 32, 248, 156);
    CallFrom(c, sites.At(26), game::kSend);
    begin(sites.At(27));
  }
  auto height = []() { return R32(game::kMachines + kModelStride * R32(game::kCurrentPlayer) + 0x14); };
  // game::kMissionNumber: word
  auto base = []() { return R32(kPitchBases + 4 * R32(game::kMissionNumber)); };
  const u32 bias = R32(variant ? kPitchBiasVariant : kPitchBiasPlain);
  const u32 sum = FloatAdd(FloatAdd(height(), bias), base());
  const i32 n = static_cast<i32>(generated::IntFromFloat(
      FloatDiv(FloatFromInt(generated::IntFromFloat(FloatMul(sum, kFour))), kFive)));
  const i32 r = n - 40 * (n / 40);
  const i32 p = (124 - r) % 2;
  const u32 ul = variant ? 224 : 124, ur = variant ? 232 : 132;
  const i32 top_left = variant ? 176 : 68, top_right = variant ? 216 : 68;
  // One piece of both columns at y, h lines tall, from tile row `from` down to row `to`: one call
  // at site, made for each column.
  auto pieces = [&](u32 site, i32 y, i32 h, i32 from, i32 to) {
    for (u32 right = 0; right < 2; ++right) {
      const i32 t = right != 0 ? top_right : top_left;
      PutArgs(c, {right != 0 ? 408u : 224u, static_cast<u32>(y), 8, static_cast<u32>(h), 0, colour});
      c.gpr[kT0] = tex0;
      c.fpr[12] = FloatFromInt(ul);
      c.fpr[13] = FloatFromInt(static_cast<u32>(t + from));
      c.fpr[14] = FloatFromInt(ur);
      c.fpr[15] = FloatFromInt(static_cast<u32>(t + to));
      CallFrom(c, site, game::kScaled);
    }
  };
  pieces(sites.At(30), 84, 40 - r, r, 40);
  for (i32 k = 0; k < 5; ++k) pieces(sites.At(31), 124 - r + 40 * k, 40, 0, 40);
  if (r > 20) {
    pieces(sites.At(32), 324 - r, 40, 0, 40);
    pieces(sites.At(33), 364 - r, r - 20 + p, 0, r - 20 + p);
  } else {
    pieces(sites.At(34), 324 - r, r + 20 + p, 0, r + 20 + p);
  }
  CallFrom(c, sites.At(35), game::kSend);
  const i32 v = static_cast<i32>(generated::IntFromFloat(FloatAdd(height(), base())));
  const i32 d = v / 50, m = v - 50 * d;
  i32 first;
  if (m != 0) {
    first = 50 * d + (v >= 0 ? 150 : 100);
  } else if (r == 0) {
    first = v + 100;
  } else {
    first = v + (v >= 0 ? 150 : 100);
  }
  for (i32 k = 0; k < 6; ++k) {
    CallArgs(c, sites.At(36), game::kSprintf, {text, kPitchFormat, static_cast<u32>(first - 50 * k)});
    W32(at, 418);
    W32(at + 4, static_cast<u32>(124 - r + 40 * k));
    // game::kTextRoutine4: word naming a HUD text routine
    CallArgs(c, sites.At(37), R32(game::kTextRoutine4), {colour, at, text});
  }
}

// BANNER (row 23): the nine-piece frame at the record. Frame: the rectangle at +0, the texture
// coordinates at +32.
void F_0011C5C8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 48);
  const u32 rect = frame.Sp(), st = rect + 32, colour = record + 32;
  CallSites sites(0x0011C5C8 + 8);
  BlendPreset(c, sites.Next());
  const u64 tex0 = R64(game::kHudSheet3);
  auto k = [](u32 a) { return R32(a); };
  auto piece = [&](u32 site, u32 kx0, u32 ky0, u32 kx1, u32 ky1) {
    BannerPiece(c, site, record, 0, 0, rect, st, colour, tex0, kx0, ky0, kx1, ky1);
  };
  PutCoords(st, k(0x43D59C), k(0x43D598), k(0x43D594), k(0x43D5A0));
  piece(sites.Next(), 0x6C00, 0x7940, 0x6CC0, 0x7A60);
  PutCoords(st, k(0x43D59C), k(0x43D5A4), k(0x43D594), k(0x43D5A8));
  piece(sites.Next(), 0x6C00, 0x7A60, 0x6CC0, 0x7AE0);
  PutCoords(st, k(0x43D594), k(0x43D598), kOne, k(0x43D5A0));
  piece(sites.Next(), 0x7940, 0x7940, 0x7A00, 0x7A60);
  PutCoords(st, k(0x43D594), k(0x43D5A4), kOne, k(0x43D5A8));
  piece(sites.Next(), 0x7940, 0x7A60, 0x7A00, 0x7AE0);
  PutCoords(st, 0, 0, k(0x43D5B4), k(0x43D5AC));
  piece(sites.Next(), 0x6D20, 0x7900, 0x78E0, 0x79E0);
  PutCoords(st, k(0x43D5B8), k(0x43D5BC), k(0x43D5C0), k(0x43D598));
  piece(sites.Next(), 0x6CC0, 0x7AA0, 0x6F60, 0x7AE0);
  piece(sites.Next(), 0x76A0, 0x7AA0, 0x7940, 0x7AE0);
  PutCoords(st, 0, k(0x43D5AC), k(0x43D5C4), k(0x43D5B0));
  piece(sites.Next(), 0x6E80, 0x7A40, 0x7740, 0x7A80);
  PutCoords(st, k(0x43D5C8), k(0x43D5AC), k(0x43D5CC), k(0x43D5B0));
  piece(sites.Next(), 0x6F80, 0x7AA0, 0x7680, 0x7AE0);
}

// BANNER (row 24): the dark box, then the nine-piece frame, its bar and middle bottom piece at
// alpha 48. Frame: the colour at +0, the box vertices and later the rectangle at +16, the
// texture coordinates at +48.
void F_0011C9E0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 64);
  const u32 copy = frame.Sp(), rect = copy + 16, st = copy + 48, colour = record + 32;
  CallSites sites(0x0011C9E0 + 8);
  SubtractiveBlend(c, sites.Next());
  DarkBox(c, sites.Next(), copy, 0x78C0, 0x7EA0, 0x8380, 0x80C0);
  BlendPreset(c, sites.Next());
  const u64 tex0 = R64(game::kHudSheet3);
  auto k = [](u32 a) { return R32(a); };
  auto piece = [&](u32 site, u32 with, u32 kx0, u32 ky0, u32 kx1, u32 ky1) {
    BannerPiece(c, site, record, 0, 0, rect, st, with, tex0, kx0, ky0, kx1, ky1);
  };
  PutCoords(st, k(0x43D5D8), k(0x43D5D4), k(0x43D5D0), k(0x43D5DC));
  piece(sites.Next(), colour, 0x6C00, 0x7940, 0x6CC0, 0x7A60);
  PutCoords(st, k(0x43D5D8), k(0x43D5E0), k(0x43D5D0), k(0x43D5E4));
  piece(sites.Next(), colour, 0x6C00, 0x7A60, 0x6CC0, 0x7AE0);
  PutCoords(st, k(0x43D5D0), k(0x43D5D4), kOne, k(0x43D5DC));
  piece(sites.Next(), colour, 0x7940, 0x7940, 0x7A00, 0x7A60);
  PutCoords(st, k(0x43D5D0), k(0x43D5E0), kOne, k(0x43D5E4));
  piece(sites.Next(), colour, 0x7940, 0x7A60, 0x7A00, 0x7AE0);
  PutCoords(st, 0, 0, k(0x43D5F0), k(0x43D5E8));
  piece(sites.Next(), colour, 0x6D20, 0x7900, 0x78E0, 0x79E0);
  PutCoords(st, k(0x43D5F4), k(0x43D5F8), k(0x43D5FC), k(0x43D5D4));
  piece(sites.Next(), colour, 0x6CC0, 0x7AA0, 0x6F40, 0x7AE0);
  piece(sites.Next(), colour, 0x76C0, 0x7AA0, 0x7940, 0x7AE0);
  CallArgs(c, sites.Next(), game::kCopyQuad, {copy, colour});
  W32(copy + 12, 48);
  PutCoords(st, 0, k(0x43D5E8), k(0x43D600), k(0x43D5EC));
  piece(sites.Next(), copy, 0x6E80, 0x7A40, 0x7740, 0x7A80);
  PutCoords(st, 0, k(0x43D5EC), k(0x43D604), k(0x43D608));
  piece(sites.Next(), copy, 0x6F50, 0x7AA0, 0x7690, 0x7AE0);
}

// BANNER (row 25): the four-piece strip at the record, in the record's colour. Frame (208 bytes):
// the rectangle at +0, the texture coordinates at +32.
void F_0011CEA0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 208);
  const u32 rect = frame.Sp(), st = rect + 32;
  CallSites sites(0x0011CEA0 + 8);
  BlendPreset(c, sites.At(0));
  BannerStrip(c, sites.At(1), record, 0, 0, rect, st, 0x43D60C);
}

// The banner box: record a0's colour (fixed outside the one-player game, else the player's), then
// the four-piece strip moved by (a1, a2). Frame (256 bytes): the rectangle at +0, the texture
// coordinates at +32.
void F_0011D0D8(lifted::Context& c) {
  const u32 record = Lo(c, kA0), dx = Lo(c, kA1), dy = Lo(c, kA2);
  Frame frame(c, 256);
  const u32 rect = frame.Sp(), st = rect + 32;
  CallSites sites(game::kBannerBox + 8);
  const u32 site_copy = sites.At(0);
  // game::kGameMode: s8
  if (RS8(game::kGameMode) != 0) {
    StoreFourWords(record + 32, 208, 143, 24, 128);
  } else {
    CallArgs(c, site_copy, game::kCopyQuad, {record + 32, PlayerColourEntry(R32(game::kCurrentPlayer))});
  }
  BlendPreset(c, sites.At(1));
  BannerStrip(c, sites.At(2), record, dx, dy, rect, st, 0x43D628);
}

// BANNER (row 26): the dark band, the banner box at the row-25 record, then the eight-piece frame
// at the own record. Frame (192 bytes): the colour at +0, the box vertices and later the rectangle
// at +16, the texture coordinates at +48.
void F_0011D3D0(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (R8(record) == 0) return;
  Frame frame(c, 192);
  const u32 copy = frame.Sp(), rect = copy + 16, st = copy + 48, colour = record + 32;
  CallSites sites(0x0011D3D0 + 8);
  SubtractiveBlend(c, sites.Next());
  DarkBox(c, sites.Next(), copy, 0x7500, 0x7E60, 0x8B00, 0x8100);
  CallArgs(c, sites.Next(), game::kBannerBox, {game::kBannerRecord25, 0, 0});
  BlendPreset(c, sites.Next());
  const u64 tex0 = R64(game::kHudSheet3);
  auto k = [](u32 a) { return R32(a); };
  auto piece = [&](u32 site, u32 with, u32 kx0, u32 ky0, u32 kx1, u32 ky1) {
    BannerPiece(c, site, record, 0, 0, rect, st, with, tex0, kx0, ky0, kx1, ky1);
  };
  PutCoords(st, 0, k(0x43D650), k(0x43D654), k(0x43D658));
  piece(sites.Next(), colour, 0x6D00, 0x7900, 0x7400, 0x79E0);
  PutCoords(st, 0, k(0x43D660), k(0x43D664), k(0x43D668));
  piece(sites.Next(), colour, 0x7400, 0x7900, 0x8080, 0x79E0);
  PutCoords(st, 0, k(0x43D64C), k(0x43D648), k(0x43D644));
  piece(sites.Next(), colour, 0x6C00, 0x7940, 0x6CC0, 0x7B60);
  PutCoords(st, k(0x43D66C), k(0x43D64C), k(0x43D670), k(0x43D644));
  piece(sites.Next(), colour, 0x80C0, 0x7940, 0x8180, 0x7B60);
  PutCoords(st, 0, k(0x43D644), k(0x43D648), k(0x43D65C));
  piece(sites.Next(), colour, 0x6CC0, 0x7B20, 0x6FC0, 0x7B60);
  PutCoords(st, 0, k(0x43D644), k(0x43D648), k(0x43D65C));
  piece(sites.Next(), colour, 0x7DC0, 0x7B20, 0x80C0, 0x7B60);
  CallArgs(c, sites.Next(), game::kCopyQuad, {copy, colour});
  PutCoords(st, 0, k(0x43D674), k(0x43D678), k(0x43D67C));
  piece(sites.Next(), copy, 0x7010, 0x7B20, 0x78D0, 0x7B60);
  PutCoords(st, 0, k(0x43D680), k(0x43D684), k(0x43D688));
  piece(sites.Next(), copy, 0x7910, 0x7B20, 0x7D90, 0x7B60);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00119438, F_00119438, nullptr, 840},
    {0x00119780, F_00119780, nullptr, 528},
    {0x00119990, F_00119990, nullptr, 536},
    {0x00119BA8, F_00119BA8, nullptr, 1272},
    {0x0011A0A0, F_0011A0A0, nullptr, 144},
    {0x0011A130, F_0011A130, nullptr, 872},
    {0x0011A498, F_0011A498, nullptr, 528},
    {0x0011A6A8, F_0011A6A8, nullptr, 576},
    {0x0011A8E8, F_0011A8E8, nullptr, 528},
    {0x0011AAF8, F_0011AAF8, nullptr, 1640},
    {0x0011B160, F_0011B160, nullptr, 1120},
    {0x0011B5C0, F_0011B5C0, nullptr, 528},
    {0x0011B7D0, F_0011B7D0, nullptr, 3576},
    {0x0011C5C8, F_0011C5C8, nullptr, 1048},
    {0x0011C9E0, F_0011C9E0, nullptr, 1216},
    {0x0011CEA0, F_0011CEA0, nullptr, 568},
    {0x0011D0D8, F_0011D0D8, nullptr, 760},
    {0x0011D3D0, F_0011D3D0, nullptr, 1128},
};
// clang-format on
