// The gauge elements of the hub submenu and of the save and load screens (guest
// 0x250b70-0x252c5f): the open and close animation of the gauge boxes of both screens, the save
// and load screen gauge element's initialiser and the empty routine beside it, the save and load
// gauge's frame and number drawer and its fill drawer, and the icon and marker sprite drawers of
// seven menu screens, and the hub gauge element's drawer (box, label, track and fill).
//
// How these functions are written:
//  - MenuElement of the save and load gauge kind (112 bytes) and of the hub gauge kind (144
//    bytes) are used through the byte offsets below.
//  - The initialiser stores its arguments in the game's order; it has no frame and no loop.
//  - The fill drawer keeps its colour quadword at 0(sp) of its 32-byte frame and passes its one
//    loop head, 0x2525f8, on the path of state 1. Its constants are immediates of its code, the
//    strip's depth is read from 0x44025c at each call.
//  - The open and close animation is one routine over the two record layouts. Its float cell for
//    the move-toward calls is 0(sp) of its 48-byte frame; its calls take the sites entry + 8 (the
//    opening fade), + 16 (the closing fade) and + 24 (the gauge count step) in the order its
//    steps list them. The start passes the loop head 0x250c38 or 0x251c6c.
//  - The frame and number drawer's 256-byte frame holds the colour quadword at 0(sp), the number's
//    text from +16, the bar's right end at +32 between its sprites 9 and 13 and the caller's
//    f20-f31 at +160, +168, ... +248; it passes its one loop head, 0x252060, on the path of
//    state 1.
//  - The hub gauge drawer keeps its colour quadword at 0(sp) of its 240-byte frame and the
//    caller's f20-f27 at +176, +184, ... +232. Its two loops charge their heads, 0x251890 (the
//    blocks) and 0x251960 (the slots), once at the start of each pass. Its call sites are the
//    game's. It stops the run (`lifted::UnknownCase`, the index being k) where what the game's
//    code does is not known: a units-per-block word k (+0x2C) of 0 or below where the split of
//    the count divides by it (outside slot mode) or the slot loop takes it, and in slot mode a
//    cap with no slot drawn before it (k = 1), which has no position.
//  - The icon and marker drawers keep their colour quadword at 0(sp) of a 32-byte frame; their
//    calls, the sprite writer and the send, take the sites entry + 8 and entry + 16. The packet's
//    header words are immediates of the code; the icon table is read from 0x427670 at run time.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// MenuElement, save and load gauge kind.
constexpr u32 kGaugeWidth = 8, kGaugeHeight = 12, kGaugeFinal = 16, kGaugeBar = 32, kGaugeState = 48,
              kGaugeDelay = 50, kGaugeValue = 52, kGaugeColour = 64, kGaugeAlpha = 76;

constexpr u32 kGaugeFinalWidth = 24, kGaugeFinalHeight = 28, kGaugeBarInset = 36, kGaugeBarLength = 40,
              kGaugeBarLeast = 44;

// The TEX0_1 setting of the gauges' packets.
constexpr u64 kMenuTex0 = 0x8007908621412B30ull;

// MenuIconTable: entry i is the icon's MenuSpriteSetup at 0x427670 + 64 i, the marker's 32 on.
constexpr u32 kMarkerTable = 0x00427690;
constexpr u32 kSetupWidth = 8, kSetupHeight = 12, kSetupAnchorX = 24, kSetupAnchorY = 28;
constexpr u32 kIconFrame = 32;

struct SpriteLook {
  u32 entry;  // the routine's address: its calls are made from entry + 8 and entry + 16
  u64 tex0;
  u32 tag_word1;
};

// One icon or marker packet: GS state, the sprite's tag, its two vertices, the send. colour is
// R, G, B, A; left and top the sprite's edges, depth the caller's f14.
void DrawIconSprite(lifted::Context& c, const SpriteLook& look, u32 setup, const u32 (&colour)[4], u32 left,
                    u32 top) {
  const u32 depth = c.fpr[14];
  const u32 p = GifPacketStart();
  WriteMenuGsHead(p, 0x48, look.tex0);
  W32(p + 80, 0x8002);
  W32(p + 84, look.tag_word1);
  W32(p + 88, 0x513);
  W32(p + 92, 0);
  const u32 sp = Sp(c);
  for (u32 n = 0; n < 4; ++n) W32(sp + 4 * n, colour[n]);
  const u32 width = generated::FloatFromInt(R32(setup + kSetupWidth));
  const u32 height = generated::FloatFromInt(R32(setup + kSetupHeight));
  PutArgs(c, {p + 96, setup, sp});
  const u32 end_site = look.entry + 16;
  CallFloats(c, look.entry + 8, game::kSpriteWriter, {left, top, width, height, depth});
  CallArgs(c, end_site, game::kSender, {Lo(c, kV0)});
}

// EE FPU comparisons: an operand of zero exponent counts as zero.
bool EeZero(u32 v) { return (v & 0x7F800000u) == 0; }

constexpr u32 kFillLoopHead = 0x002525F8, kFillSendSite = 0x002529A4, kFillFrame = 32;
constexpr u32 kVftoi4Vf16 = 0x4BF0817D;
constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kF4 = 0x40800000, kFHalf = 0x3F000000,
              kF5 = 0x40A00000, kF6 = 0x40C00000, kF50 = 0x42480000, kF128 = 0x43000000,
              kF1728 = 0x44D80000, kF1936 = 0x44F20000, kF85 = 0x42AA0000, kF28 = 0x41E00000;

// The two record layouts of the open and close animation.
struct AnimKind {
  u32 entry, loop_head;
  u32 state, rest, delay, alpha, alpha_copy, count_n, step, overshoot, travel, vspeed, numerator;
  u32 c1, c2, c3;
  bool hub;
};
constexpr AnimKind kHubAnim{0x00250B70, 0x00250C38, 32, 33, 34, 92, 108, 112, 116, 120, 124, 128, 132,
                            0x00440220, 0x00440224, 0x00440228, true};
constexpr AnimKind kCardAnim{0x00251BB0, 0x00251C6C, 48, 49, 50, 76, 0, 80, 84, 88, 92, 96, 100,
                             0x0044024C, 0x00440250, 0x00440254, false};
constexpr u32 kHubCount = 36, kHubTarget = 40, kHubThresholdUp = 0x00440218, kHubThresholdDown = 0x0044021C;
constexpr u32 kAnimFrame = 48;

void WriteAlpha(const AnimKind& k, u32 e, u32 a, bool copy_first) {
  if (k.hub && copy_first) W32(e + k.alpha_copy, a);
  W32(e + k.alpha, a);
  if (k.hub && !copy_first) W32(e + k.alpha_copy, a);
}

void BumpRest(const AnimKind& k, u32 e) {
  const u32 r = R8(e + k.rest);
  W8(e + k.rest, r < 255 ? r + 1 : 255);
}

// Width and height from the edges: (final half + (final edge - edge)) doubled.
void SizeFromEdges(u32 e) {
  const u32 dx = generated::FloatSub(R32(e + 16), R32(e + 0));
  const u32 w = generated::FloatAdd(generated::FloatMul(R32(e + 24), kFHalf), dx);
  W32(e + 8, generated::FloatAdd(w, w));
  const u32 dy = generated::FloatSub(R32(e + 20), R32(e + 4));
  const u32 h = generated::FloatAdd(generated::FloatMul(R32(e + 28), kFHalf), dy);
  W32(e + 12, generated::FloatAdd(h, h));
}

// One move of the alpha toward target by step through the float cell at sp.
u32 FadeAlpha(lifted::Context& c, const AnimKind& k, u32 e, u32 site, u32 target, u32 step) {
  const u32 cell = Sp(c);
  W32(cell, generated::FloatFromInt(R32(e + k.alpha)));
  PutArgs(c, {cell});
  CallFloats(c, site, game::kMoveToward, {target, step});
  return generated::IntFromFloat(R32(cell));
}

void Animate(lifted::Context& c, const AnimKind& k) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kAnimFrame);
  const u32 state = R8(e + k.state);
  const u32 fl = R32(e + 16), ft = R32(e + 20), fw = R32(e + 24), fh = R32(e + 28);
  if (state == 2) {
    const u32 delay = R8(e + k.delay);
    if (delay != 0) {
      W8(e + k.delay, delay - 1);
      return;
    }
    if (EeZero(R32(e + 12))) {
      BumpRest(k, e);
      return;
    }
    const u32 n = R32(e + k.count_n) + 1;
    W32(e + k.count_n, n);
    if (n == 1) {
      W32(e + k.vspeed, kF0);
      W32(e + k.travel, kF0);
    }
    const u32 m = FloatFromUnsigned((n + 1) * (n + 1));
    const u32 vx = FloatAdd(R32(e + k.travel), FloatMul(m, R32(k.c1)));
    const u32 vy = FloatAdd(R32(e + k.vspeed), R32(k.c2));
    W32(e + k.vspeed, vy);
    W32(e + k.travel, vx);
    W32(e + 0, FloatSub(R32(e + 0), vx));
    const u32 down = FloatAdd(R32(e + 4), vy), floor = FloatAdd(ft, FloatMul(fh, kFHalf));
    W32(e + 4, EeValue(down) < EeValue(floor) ? down : floor);
    SizeFromEdges(e);
    if (R32(e + k.alpha) != 0) {
      const u32 a = FadeAlpha(c, k, e, k.entry + 16, kF0, R32(k.c3));
      WriteAlpha(k, e, a, true);
      if (a == 0 && k.hub) W32(e + 12, kF0);
    } else if (k.hub) {
      W32(e + 12, kF0);
    }
    if (EeZero(R32(e + 12))) {
      BumpRest(k, e);
    } else {
      W8(e + k.rest, 0);
    }
    return;
  }
  if (state == 0) {
    const u32 hw = FloatMul(fw, kFHalf), hh = FloatMul(fh, kFHalf);
    const u32 step = FloatDiv(hw, kF6);
    W8(e + k.state, 1);
    W8(e + k.rest, 0);
    WriteAlpha(k, e, 0, false);
    W32(e + 0, FloatAdd(hw, fl));
    W32(e + 4, FloatSub(ft, hh));
    W32(e + 8, kF0);
    W32(e + 12, kF0);
    if (k.hub) W32(e + kHubCount, 0);
    W32(e + k.numerator, FloatMul(step, kF50));
    if (k.hub) W8(e + k.delay, 0);
    W32(e + k.travel, kF0);
    W32(e + k.step, step);
    W32(e + k.count_n, 0);
    lifted::LoopHead(c, k.loop_head);
  } else if (state != 1) {
    return;
  }
  const u32 delay = R8(e + k.delay);
  if (delay != 0) {
    W8(e + k.delay, delay - 1);
    return;
  }
  if (R8(e + k.rest) == 0) {
    const u32 step = R32(e + k.step);
    const u32 t = FloatAdd(R32(e + k.travel), step);
    const u32 x = FloatSub(R32(e + 0), step);
    W32(e + k.travel, t);
    if (EeValue(x) > EeValue(fl)) {
      const u32 b = FloatDiv(R32(e + k.numerator), t);
      W32(e + 0, x);
      W32(e + k.overshoot, b);
      W32(e + 4, FloatSub(ft, b));
    } else {
      W32(e + 0, fl);
      W32(e + 4, ft);
    }
    SizeFromEdges(e);
    if (R32(e + k.alpha) != 128) {
      const u32 a = FadeAlpha(c, k, e, k.entry + 8, kF128, FloatDiv(kF128, kF5));
      WriteAlpha(k, e, a, false);
    }
  }
  if (EeValue(R32(e + 8)) == EeValue(fw) && EeValue(R32(e + 12)) == EeValue(fh)) {
    BumpRest(k, e);
  } else {
    W8(e + k.rest, 0);
  }
  if (!k.hub) return;
  u32 d = FloatSub(R32(e + 8), fw);
  u32 threshold;
  if (EeValue(d) >= 0.0f) {
    threshold = R32(kHubThresholdUp);
  } else {
    d ^= 0x80000000u;
    threshold = R32(kHubThresholdDown);
  }
  if (EeValue(threshold) > EeValue(d))
    CallArgs(c, k.entry + 24, game::kMoveIntPercent, {R32(e + kHubTarget), e + kHubCount, 0, 2});
}

// Shown: the state and delay tests and the size tests of both drawers, the state-1 path passing
// the loop head.
bool GaugeShown(lifted::Context& c, u32 e, u32 loop_head) {
  const u32 state = R8(e + kGaugeState);
  if (state == 0) return false;
  if (state == 1) {
    lifted::LoopHead(c, loop_head);
    if (R8(e + kGaugeDelay) != 0) return false;
  }
  if (EeZero(R32(e + kGaugeWidth))) return false;
  return !EeZero(R32(e + kGaugeHeight));
}

// One vertex: the colour quadword at sp copied whole to p, then the XYZ2 quadword at p + 16.
void FillVertex(lifted::Context& c, u32 p, u32 x, u32 y, u32 depth) {
  StoreQuad(p, LoadQuad(Sp(c)));
  const u32 q = p + 16;
  W32(q + 12, 0);
  W32(q + 0, x);
  W32(q + 4, y);
  LoadVf(c, 16, q);
  lifted::Cop2Slow(c, kVftoi4Vf16);
  StoreVf(c, 16, q);
  W32(q + 8, generated::IntFromFloat(depth));
}

void PutColour(lifted::Context& c, u32 r, u32 g, u32 b, u32 a) {
  const u32 sp = Sp(c);
  W32(sp + 0, r);
  W32(sp + 4, g);
  W32(sp + 8, b);
  W32(sp + 12, a);
}

}  // namespace

// The hub gauge label element's open and close animation: a0 = record (144 bytes).
void F_00250B70(lifted::Context& c) { Animate(c, kHubAnim); }

// The save and load gauge element's open and close animation: a0 = record (112 bytes).
void F_00251BB0(lifted::Context& c) { Animate(c, kCardAnim); }

// The empty routine: returns at once.
void F_00251B60(lifted::Context&) {}

// The save and load gauge initialiser: a0 = record, a1-a3 = red, green, blue, t0 = value,
// t1 = delay (low byte), f12-f15 = final box, f16-f19 = the bar's left offset, inset, length and
// least height.
void F_00251B68(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  for (u32 n = 0; n < 4; ++n) W32(r + kGaugeFinal + 4 * n, c.fpr[12 + n]);
  for (u32 n = 0; n < 4; ++n) W32(r + kGaugeBar + 4 * n, c.fpr[16 + n]);
  W32(r + kGaugeColour + 0, Lo(c, kA1));
  W32(r + kGaugeColour + 4, Lo(c, kA2));
  W32(r + kGaugeColour + 8, Lo(c, kA3));
  W8(r + kGaugeDelay, Lo(c, kT1) & 0xFF);
  W32(r + kGaugeValue, Lo(c, kT0));
  W8(r + kGaugeState, 0);
  W32(r + kGaugeWidth, 0);
  W32(r + kGaugeHeight, 0);
  W32(r + kGaugeAlpha, 0);
}

constexpr u32 kFrameLoopHead = 0x00252060, kFrameSize = 256;
constexpr u32 kNumberFormat = 0x00440E78;
constexpr u32 kBarInside = 0x00427A50;
constexpr u32 kF8 = 0x41000000;

// The save and load gauge's box, bar frame and number: a0 = record.
void F_00251FE8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFrameSize);
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 12; ++k) W32(sp + 160 + 8 * k, c.fpr[20 + k]);
  if (GaugeShown(c, e, kFrameLoopHead)) {
    const u32 w = R32(e + kGaugeWidth), h = R32(e + kGaugeHeight);
    const u32 p = GifPacketStart();
    const u32 moving = R16(e + kGaugeState);
    const bool blended = moving == 1 || moving == 2;
    WriteMenuGsHead(p, blended ? 0x48 : 0x46, kMenuTex0);
    const u32 final_width = R32(e + kGaugeFinalWidth);
    const u32 sx = generated::FloatDiv(generated::FloatMul(w, R32(e + kGaugeBar)), final_width);
    const u32 sy = generated::FloatDiv(generated::FloatMul(h, R32(e + kGaugeBarInset)), R32(e + kGaugeFinalHeight));
    const u32 len = generated::FloatDiv(generated::FloatMul(w, R32(e + kGaugeBarLength)), final_width);
    u32 t = kF0;
    const u32 least = R32(e + kGaugeBarLeast);
    if (!(EeValue(least) > EeValue(h))) {
      t = least;
      if (EeValue(len) < EeValue(kF4)) t = kF0;
    }
    const bool bar = !EeZero(t);
    W32(p + 80, bar ? 0x801A : 0x800C);
    W32(p + 84, blended ? 0x30AB4000 : 0x308B4000);
    W32(p + 88, 0x513);
    W32(p + 92, 0);
    for (u32 n = 0; n < 4; ++n) W32(sp + 4 * n, R32(e + kGaugeColour + 4 * n));
    const u32 d = R32(game::kFrameDepth);
    const u32 x = R32(e + 0), y = R32(e + 4);
    u32 q = p + 96;
    auto sprite = [&](u32 ret, u32 setup, u32 left, u32 top, u32 width, u32 height) {
      PutArgs(c, {q, setup, sp});
      CallFloats(c, ret - 8, game::kSpriteWriter, {left, top, width, height, d});
      q = Lo(c, kV0);
    };
    const u32 y1 = FloatAdd(y, sy), y2 = FloatSub(FloatAdd(y, h), sy);
    const u32 bh = FloatSub(y2, y1);
    const u32 right_gap = FloatSub(w, FloatAdd(sx, len));
    const u32 xr = FloatSub(FloatAdd(x, w), right_gap);
    sprite(0x00252268, game::kTopEdge, x, y, w, kF1);
    sprite(0x002522A0, game::kBottomEdge, x, FloatSub(FloatAdd(y, h), kF1), w, kF1);
    sprite(0x002522CC, game::kLeftEdge, x, FloatAdd(y, kF1), kF1, FloatSub(h, kF2));
    sprite(0x00252304, game::kRightEdge, FloatSub(FloatAdd(x, w), kF1), FloatAdd(y, kF1), kF1, FloatSub(h, kF2));
    sprite(0x00252334, game::kBodyFill, FloatAdd(x, kF1), FloatAdd(y, kF1), FloatSub(w, kF2), FloatSub(sy, kF1));
    sprite(0x00252370, game::kBodyFill, FloatAdd(x, kF1), y2, FloatSub(w, kF2), FloatSub(sy, kF1));
    if (bar) {
      sprite(0x002523BC, game::kBodyFill, FloatAdd(x, kF1), y1, FloatSub(sx, kF1), bh);
      sprite(0x00252400, game::kBodyFill, xr, y1, FloatSub(right_gap, kF1), bh);
      W32(sp + 32, xr);
      const u32 bar_left = FloatAdd(x, sx);
      sprite(0x0025243C, game::kBottomEdge, bar_left, y1, len, kF1);
      sprite(0x00252460, game::kTopEdge, bar_left, FloatSub(y2, kF1), len, kF1);
      sprite(0x00252484, game::kRightEdge, bar_left, FloatAdd(y1, kF1), kF1, FloatSub(bh, kF2));
      sprite(0x002524B0, kBarInside, FloatAdd(bar_left, kF1), FloatAdd(y1, kF1), FloatSub(len, kF2),
             FloatSub(bh, kF2));
      sprite(0x002524F0, game::kLeftEdge, FloatSub(R32(sp + 32), kF1), FloatAdd(y1, kF1), kF1, FloatSub(bh, kF2));
    }
    CallArgs(c, 0x002524F4, game::kSender, {q});
    for (u32 n = 0; n < 3; ++n) W32(sp + 4 * n, R32(game::kTextColour + 4 * n));
    W32(sp + 12, R32(e + kGaugeAlpha));
    CallArgs(c, 0x00252534, game::kSprintf, {sp + 16, kNumberFormat, R32(e + kGaugeValue), R32(game::kTextColour + 8),
                                     R32(e + kGaugeAlpha)});
    PutArgs(c, {sp + 16, 255, sp});
    CallFloats(c, 0x00252568, game::kRightText,
               {FloatSub(FloatAdd(R32(e + kGaugeFinal), R32(e + kGaugeFinalWidth)), kF8),
                FloatAdd(R32(e + kGaugeFinal + 4), kF8), d});
  }
  for (u32 k = 0; k < 12; ++k) c.fpr[20 + k] = R32(sp + 160 + 8 * k);
}

// The save and load gauge's fill: a0 = record. A strip shaded from (255, 92, 29) toward
// (255, 177, 57), value pixels long, inside the bar.
void F_002525C8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kFillFrame);
  if (!GaugeShown(c, e, kFillLoopHead)) return;
  const u32 w = R32(e + kGaugeWidth), h = R32(e + kGaugeHeight);
  const u32 p = GifPacketStart();
  const u32 moving = R16(e + kGaugeState);
  const bool blended = moving == 1 || moving == 2;
  WriteMenuGsHead(p, blended ? 0x48 : 0x46, kMenuTex0);
  const u32 final_width = R32(e + kGaugeFinalWidth);
  const u32 sx = generated::FloatDiv(generated::FloatMul(w, R32(e + kGaugeBar)), final_width);
  const u32 len = generated::FloatDiv(generated::FloatMul(w, R32(e + kGaugeBarLength)), final_width);
  const u32 sy = generated::FloatDiv(generated::FloatMul(h, R32(e + kGaugeBarInset)), R32(e + kGaugeFinalHeight));
  u32 t = kF0;
  const u32 least = R32(e + kGaugeBarLeast);
  if (EeValue(least) <= EeValue(h)) {
    t = least;
    if (EeValue(len) < EeValue(kF4)) t = kF0;
  }
  if (EeZero(t)) return;
  W32(p + 80, 0x8004);
  W32(p + 84, blended ? 0x20264000 : 0x20064000);
  W32(p + 88, 0x51);
  W32(p + 92, 0);
  const u32 x = R32(e + 0), y = R32(e + 4);
  const u32 fill = generated::FloatFromInt(R32(e + kGaugeValue));
  const u32 left = generated::FloatAdd(x, sx);
  const u32 xl = generated::FloatAdd(generated::FloatAdd(left, kF1728), kF1);
  const u32 yt =
      generated::FloatAdd(generated::FloatMul(generated::FloatAdd(generated::FloatAdd(sy, y), kF1), kFHalf), kF1936);
  const u32 yb = generated::FloatAdd(
      generated::FloatMul(generated::FloatSub(generated::FloatSub(generated::FloatAdd(y, h), sy), kF1), kFHalf),
      kF1936);
  const u32 xr =
      generated::FloatSub(generated::FloatAdd(generated::FloatAdd(fill, generated::FloatAdd(left, kF2)), kF1728), kF1);
  const u32 a = R32(e + kGaugeAlpha);
  const u32 share = generated::FloatDiv(fill, generated::FloatSub(R32(e + kGaugeBarLength), kF2));
  const u32 depth = R32(game::kFillDepth);
  PutColour(c, 255, 92, 29, a);
  FillVertex(c, p + 96, xl, yt, depth);
  FillVertex(c, p + 128, xl, yb, depth);
  PutColour(c, 255 + generated::IntFromFloat(generated::FloatMul(share, kF0)),
            92 + generated::IntFromFloat(generated::FloatMul(share, kF85)),
            29 + generated::IntFromFloat(generated::FloatMul(share, kF28)), a);
  FillVertex(c, p + 160, xr, yt, depth);
  FillVertex(c, p + 192, xr, yb, depth);
  CallArgs(c, kFillSendSite, game::kSender, {p + 224});
}

// Icon a0 at (f12, f13), depth f14: orange, not blended, from the 4-bit texture page.
void F_002529B8(lifted::Context& c) {
  Frame frame(c, kIconFrame);
  const u32 setup = game::kIconTable427670 + 64 * Lo(c, kA0);
  const u32 colour[4] = {255, 134, 45, 128};
  DrawIconSprite(c, {0x002529B8, 0x8007908621412B30ull, 0x308B4000}, setup, colour, c.fpr[12],
                 c.fpr[13]);
}

// Marker a0 with its anchor at (f12, f13), depth f14, alpha f15: blended, from the 8-bit page.
void F_00252B00(lifted::Context& c) {
  Frame frame(c, kIconFrame);
  const u32 setup = kMarkerTable + 64 * Lo(c, kA0);
  const u32 colour[4] = {255, 160, 128, generated::IntFromFloat(c.fpr[15])};
  const u32 left = generated::FloatSub(c.fpr[12], generated::FloatFromInt(R32(setup + kSetupAnchorX)));
  const u32 top = generated::FloatSub(c.fpr[13], generated::FloatFromInt(R32(setup + kSetupAnchorY)));
  DrawIconSprite(c, {0x00252B00, 0x8007910621312BB0ull, 0x30AB4000}, setup, colour, left, top);
}

// The hub gauge element's drawer: MenuElement of the hub gauge kind, the 240-byte frame.
constexpr u32 kHubState = 0x20, kHubDelay = 0x22, kHubSlotMode = 0x23, kHubCountN = 0x24, kHubPerBlock = 0x2C,
              kHubLabel = 0x30, kHubBoxColour = 0x50, kHubBoxAlpha = 0x5C, kHubGaugeColour = 0x60,
              kHubGaugeAlpha = 0x6C, kHubFinal = 0x10;
constexpr u32 kHubFrame = 240, kHubSaves = 176;
constexpr u32 kFillDepth2 = 0x00440230, kBarDepth = 0x00440234, kLabelDepth = 0x00440238, kTrackDepth = 0x0044023C,
              kBlockDepth = 0x00440240, kSlotDepth = 0x00440244, kCapDepth = 0x00440248;
// MenuSpriteSetup entries 36 to 44.
constexpr u32 kBarUpper = 0x00427930, kBarLower = 0x00427950, kSlot = 0x00427970, kBlock = 0x00427990,
              kBlock20 = 0x004279B0, kRampSlot = 0x004279D0, kTrackTop = 0x004279F0, kTrackMiddle = 0x00427A10,
              kTrackBottom = 0x00427A30;
constexpr u32 kPieceWidth = 0x08, kPieceHeight = 0x0C, kPiecePitch = 0x18;
constexpr u32 kF3 = 0x40400000, kF7 = 0x40E00000, kF12 = 0x41400000, kF13 = 0x41500000, kF14 = 0x41600000,
              kF16 = 0x41800000, kF23 = 0x41B80000, kF24 = 0x41C00000, kF29 = 0x41E80000;

namespace {

// The packet write pointer, the colour quadword at sp and the sprite writer's calls.
struct HubPacket {
  lifted::Context& c;
  u32 sp;
  u32 q = 0;

  void Start() { q = GifPacketStart(); }
  void Tag(u32 w0, u32 w1, u32 w2) {
    W32(q + 0, w0);
    W32(q + 4, w1);
    W32(q + 8, w2);
    W32(q + 12, 0);
    q += 16;
  }
  void Colour(u32 from) {
    for (u32 n = 0; n < 4; ++n) W32(sp + 4 * n, R32(from + 4 * n));
  }
  // One sprite, its call returning to ret.
  void Sprite(u32 ret, u32 setup, u32 left, u32 top, u32 width, u32 height, u32 depth) {
    PutArgs(c, {q, setup, sp});
    CallFloats(c, ret - 8, game::kSpriteWriter, {left, top, width, height, depth});
    q = Lo(c, kV0);
  }
  void Send(u32 ret, u32 end) { CallArgs(c, ret - 8, game::kSender, {end}); }
  // The track's GS state: TEST_1 alpha not equal to 0, ALPHA_1 (Cs - Cd) x As + Cd.
  void TrackState() {
    Tag(2, 0x10000000, 0xE);
    W64(q + 0, 0x3000F);
    W64(q + 8, 0x47);
    W64(q + 16, 0x44);
    W64(q + 24, 0x42);
    q += 32;
  }
};

void DrawHubGauge(lifted::Context& c, u32 e, u32 sp) {
  const u32 state = R8(e + kHubState);
  if (state == 0) return;
  if (state == 1 && R8(e + kHubDelay) != 0) return;
  const u32 x = R32(e + 0), y = R32(e + 4), w = R32(e + 8), h = R32(e + 12);
  if (EeZero(w) || EeZero(h)) return;
  const u32 moving = R16(e + kHubState);
  const u32 sprite_prim = moving == 1 || moving == 2 ? 0x30AB4000 : 0x308B4000;
  HubPacket p{c, sp};

  // The frame of the box's bottom bar.
  p.Start();
  WriteMenuGsHead(p.q, moving == 1 || moving == 2 ? 0x48 : 0x46, kMenuTex0);
  p.q += 80;
  p.Tag(0x800A, sprite_prim, 0x513);
  p.Colour(e + kHubBoxColour);
  const bool tall = EeValue(h) > 14.0f;
  const u32 bar_h = tall ? kF14 : h;
  const u32 bar_y = tall ? FloatSub(FloatAdd(y, h), kF14) : y;
  const u32 d1 = R32(game::kDepths), d2 = R32(kFillDepth2);
  p.Sprite(0x00251288, game::kTopEdge, x, bar_y, FloatSub(w, kF24), kF1, d1);
  p.Sprite(0x002512C0, game::kBottomEdge, x, FloatSub(FloatAdd(bar_y, bar_h), kF1), w, kF1, d1);
  p.Sprite(0x002512E4, game::kLeftEdge, x, FloatAdd(bar_y, kF1), kF1, FloatSub(bar_h, kF2), d1);
  p.Sprite(0x00251314, game::kRightEdge, FloatSub(FloatAdd(x, w), kF1), FloatAdd(bar_y, kF1), kF1, FloatSub(bar_h, kF2),
           d1);
  p.Sprite(0x00251340, game::kBodyFill, FloatAdd(x, kF1), FloatAdd(bar_y, kF1), FloatSub(w, kF2), FloatSub(bar_h, kF2),
           d2);
  p.Send(0x00251348, p.q);

  // The right-hand bar.
  p.Start();
  p.Tag(1, 0x10000000, 0xE);
  W64(p.q + 0, kMenuTex0);
  W64(p.q + 8, 0x06);
  p.q += 16;
  p.Tag(0x8004, sprite_prim, 0x513);
  p.Colour(e + kHubBoxColour);
  u32 upper = EeValue(h) > 13.0f ? FloatSub(h, kF13) : kF0;
  if (EeValue(upper) > 16.0f) upper = kF16;
  const u32 lower = EeValue(h) > 29.0f ? FloatSub(h, kF29) : kF0;
  const u32 d3 = R32(kBarDepth);
  const u32 bar_x = FloatSub(FloatAdd(x, w), kF24);
  p.Sprite(0x00251480, kBarUpper, bar_x, y, kF23, upper, d3);
  p.Sprite(0x002514DC, kBarLower, bar_x, FloatAdd(y, kF16), kF23, lower, d3);
  p.Send(0x002514E4, p.q);

  // The label.
  for (u32 n = 0; n < 3; ++n) W32(sp + 4 * n, R32(game::kTextColour + 4 * n));
  W32(sp + 12, R32(e + kHubBoxAlpha));
  const u32 tx = R32(e + kHubFinal), ty = R32(e + kHubFinal + 4),
            th = R32(e + kHubFinal + 12);
  PutArgs(c, {e + kHubLabel, 255, sp});
  CallFloats(c, 0x0025154C - 8, game::kTitleText,
             {FloatAdd(tx, kF8), FloatAdd(FloatSub(FloatAdd(ty, th), kF12), kF1), R32(kLabelDepth)});

  // The track.
  p.Start();
  p.TrackState();
  p.Tag(0x8006, 0x30AB4000, 0x513);
  W32(sp + 0, 0);
  W32(sp + 4, 0);
  W32(sp + 8, 0);
  W32(sp + 12, static_cast<u32>(static_cast<i32>(R32(e + kHubGaugeAlpha)) / 4));
  const u32 rx = FloatAdd(R32(e + kHubFinal), R32(e + kHubFinal + 8));
  const u32 by = FloatAdd(R32(e + kHubFinal + 4), R32(e + kHubFinal + 12));
  const u32 d4 = R32(kTrackDepth);
  const u32 w1 = FloatOfWord(kTrackBottom + kPieceWidth), h1 = FloatOfWord(kTrackBottom + kPieceHeight);
  const u32 track_x = FloatAdd(FloatSub(FloatSub(rx, kF4), w1), kF1);
  const u32 y1 = FloatSub(FloatSub(by, kF1), h1);
  p.Sprite(0x00251660, kTrackBottom, track_x, y1, w1, h1, d3);
  const i32 n = static_cast<i32>(R32(e + kHubCountN));
  u32 middle = kF0;
  if (n >= 2) {
    const u32 m = generated::FloatFromInt(static_cast<u32>(n - 1));
    middle = FloatAdd(m, m);
  }
  const u32 y2 = FloatSub(y1, middle);
  p.Sprite(0x002516C0, kTrackMiddle, track_x, y2, FloatOfWord(kTrackMiddle + kPieceWidth), middle, d4);
  const u32 h3 = FloatOfWord(kTrackTop + kPieceHeight);
  p.Sprite(0x002516F0, kTrackTop, track_x, FloatSub(y2, h3), FloatOfWord(kTrackTop + kPieceWidth), h3, d4);
  p.Send(0x002516F8, p.q);

  // The mode test and the lone state packet.
  if (R16(e + kHubState) == 1 || R8(e + kHubState) == 2) return;
  p.Start();
  p.TrackState();
  p.Send(0x00251774, p.q);

  // The fill.
  p.Colour(e + kHubGaugeColour);
  const u32 slot_mode = R8(e + kHubSlotMode);
  const u32 count = R32(e + kHubCountN);
  const i32 k = static_cast<i32>(R32(e + kHubPerBlock));
  i32 blocks = 0;
  i32 rest = static_cast<i32>(count);
  if (slot_mode == 0) {
    if (k <= 0) lifted::UnknownCase(game::kTextPanel, static_cast<u32>(k));
    u32 quotient = static_cast<u32>(static_cast<i32>(count) / k);
    if (count - quotient * static_cast<u32>(k) == 0) quotient -= 1;
    blocks = static_cast<i32>(quotient);
    rest = static_cast<i32>(count - quotient * static_cast<u32>(k));
  }
  const u32 block = k == 20 ? kBlock20 : kBlock;
  const u32 fx = FloatSub(FloatSub(FloatAdd(R32(e + kHubFinal), R32(e + kHubFinal + 8)), kF7),
                          FloatOfWord(block + kPieceWidth));
  u32 fy = FloatSub(by, kF3);
  if (blocks >= 1) {
    p.Start();
    p.Tag(0x8000 + 2 * static_cast<u32>(blocks), 0x30AB4000, 0x513);
    fy = FloatSub(fy, FloatOfWord(block + kPieceHeight));
    for (i32 b = 0; b < blocks; ++b) {
      lifted::LoopHead(c, game::kHubBlockHead);
      p.Sprite(0x002518BC, block, fx, fy, FloatOfWord(block + kPieceWidth), FloatOfWord(block + kPieceHeight),
               R32(kBlockDepth));
      fy = FloatSub(fy, FloatOfWord(block + kPiecePitch));
    }
    fy = FloatAdd(fy, FloatOfWord(block + kPiecePitch));
    p.Send(0x002518F4, p.q);
  }
  if (rest <= 0) return;
  if (blocks == 0) {
    fy = FloatSub(fy, FloatSub(FloatOfWord(kSlot + kPieceHeight), kF2));
  } else if (blocks > 0) {
    fy = FloatSub(fy, kF1);
    if (k != 20) fy = FloatSub(fy, kF1);
  }
  u32 piece = kSlot;
  bool drawn = false;
  u32 last_y = 0;
  const i32 slots = static_cast<i32>(2 * static_cast<u32>(rest));
  for (i32 i = 0; i < slots; ++i) {
    lifted::LoopHead(c, game::kHubSlotHead);
    const i32 per = static_cast<i32>(R32(e + kHubPerBlock));
    if (per <= 0) lifted::UnknownCase(game::kTextPanel, static_cast<u32>(per));
    const i32 run = static_cast<i32>(2 * static_cast<u32>(per));
    if (i % run < static_cast<i32>(static_cast<u32>(run) - 2)) {
      p.Start();
      p.Tag(0x8002, 0x30AB4000, 0x513);
      if (slot_mode != 0) {
        const u32 u = static_cast<u32>(i);
        W32(sp + 0, 68 + static_cast<u32>(static_cast<i32>(160 * u) / 199));
        W32(sp + 4, 154 + static_cast<u32>(static_cast<i32>(0u - 16 * u) / 199));
        W32(sp + 8, 128 + static_cast<u32>(static_cast<i32>(0u - 86 * u) / 199));
        piece = kRampSlot;
      }
      p.Sprite(0x00251A60, piece, fx, fy, FloatOfWord(piece + kPieceWidth), FloatOfWord(piece + kPieceHeight),
               R32(kSlotDepth));
      drawn = true;
      last_y = fy;
      fy = FloatSub(fy, FloatOfWord(piece + kPiecePitch));
      p.Send(0x00251A8C, p.q);
    } else {
      fy = FloatSub(fy, FloatOfWord(piece + kPiecePitch));
    }
  }
  if (slot_mode == 0) return;
  // A cap with no slot drawn before it (k = 1) has no position.
  if (!drawn) lifted::UnknownCase(game::kTextPanel, static_cast<u32>(k));
  p.Start();
  p.Tag(0x8002, 0x30AB4000, 0x513);
  p.Sprite(0x00251B08, kSlot, fx, last_y, FloatOfWord(kSlot + kPieceWidth), FloatOfWord(kSlot + kPieceHeight),
           R32(kCapDepth));
  p.Send(0x00251B10, p.q);
}

}  // namespace

// The hub gauge element's drawer: a0 = record (144 bytes). The box's bottom-bar frame, its
// right-hand bar, the label, the gauge's track and, once the box is open, the fill.
void F_00251048(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kHubFrame);
  const u32 sp = Sp(c);
  for (u32 k = 0; k < 8; ++k) W32(sp + kHubSaves + 8 * k, c.fpr[20 + k]);
  DrawHubGauge(c, e, sp);
  for (u32 k = 0; k < 8; ++k) c.fpr[20 + k] = R32(sp + kHubSaves + 8 * k);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00250B70, F_00250B70, nullptr, 1240},
    {0x00251048, F_00251048, nullptr, 2840},
    {0x00251B60, F_00251B60, nullptr, 8},
    {0x00251B68, F_00251B68, nullptr, 72},
    {0x00251BB0, F_00251BB0, nullptr, 1080},
    {0x00251FE8, F_00251FE8, nullptr, 1504},
    {0x002525C8, F_002525C8, nullptr, 1008},
    {0x002529B8, F_002529B8, nullptr, 328},
    {0x00252B00, F_00252B00, nullptr, 352},
};
// clang-format on
