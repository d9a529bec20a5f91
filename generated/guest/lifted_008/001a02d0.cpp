// The script text overlay and the routines beside it (guest 0x1a02d0-0x1a1588), translated: the
// overlay's window bar, the digit texture coordinates, the countdown step, the empty routines,
// the overlay's text renderer, the translucent rectangle, the two clear routines of the overlay record, the overlay's
// per-frame driver, and the part value total with its bonus collection and raised values.
//
// How these functions are written:
//  - Frames are opened at the sizes the routines have, with the records passed by address and the
//    registers the routines save in them.
//  - In the per-instruction form a call whose site is not recorded counts from the stretch that
//    makes it.
//  - The bar's wait charges its loop head on every pass; the rectangle's wait, whose head is not
//    recorded, charges every pass one unit at the routine's entry.
//  - The overlay driver continues through the typing table of the game's data and is written in
//    stretches: its entry and the table's six targets (five actions and the clamp) are its
//    recorded addresses; each stretch is charged one unit for each of its instructions up to the
//    next recorded address (the last up to the routine's end) on every arrival, a target inside
//    a stretch enters it there and runs its step as from its first, and a target outside the
//    routine is a tail call. The draw that ends the frame lies in the clamp's stretch: the delay
//    and pause paths reach it without a further charge, and its two calls stand at the clamp's
//    address + 8 and + 16.
//  - The text renderer continues through the command table of the game's data and is written in
//    stretches the same way: its recorded addresses are its entry, each call and its return,
//    the five command blocks and the loop's continuation. Each path charges the stretches it
//    runs through in full: the loop's test and its next command are the continuation's stretch
//    (after the set-up they are the set-up's own), a full-width glyph's sprite and the tail of a
//    half-width one share the stretch after the half-width sprite, the half-width character test
//    is the stretch after the add-blend return; each further pass of a wait charges one unit at
//    the start of the stretch that holds it.
//  - EE single precision only through the float primitives.
#include <initializer_list>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kDmaChcr = 0x1000A000, kGifStat = 0x10003020;

}  // namespace

// ---- the window bar ----

// Window bar: a0 = x, a1 = y, a2 = height (bit 8 set: nothing drawn).
void F_001A02D0(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  W32(sp + 208, c.fpr[20]);
  W32(sp + 216, c.fpr[21]);
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), h = Lo(c, kA2);
  if ((h & 0x100) == 0) {
    const u32 t1 = FloatMul(FloatMul(FloatFromInt(h), R32(0x0043F850)), 0x3C800000);
    const u32 t0 = R32(0x0043F854);
    c.fpr[20] = t0;
    c.fpr[21] = t1;
    CallArgs(c, 0x001A0350, game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
    for (u32 i = 0; i < 4; ++i) W32(sp + 4 * i, 0x70);
    struct Piece {
      u32 x0, x1, s0, s1, site;
    };
    const Piece pieces[] = {
        {0x6C00, 0x7000, R32(0x0043F858), R32(0x0043F85C), 0x001A03FC},
        {0x7000, 0x8900, 0x3F000000, R32(0x0043F860), 0x001A0474},
        {0x8900, 0x8B00, 0x3F400000, R32(0x0043F864), 0x001A04EC},
    };
    for (const Piece& p : pieces) {
      W32(sp + 16, x * 16 + p.x0);
      W32(sp + 20, y * 16 + 0x7900);
      W32(sp + 24, 0x0124F7F0);
      W32(sp + 28, 0);
      W32(sp + 32, x * 16 + p.x1);
      W32(sp + 36, (y + h + 0x790) * 16);
      W32(sp + 40, 0x0124F7F0);
      W32(sp + 44, 0);
      W32(sp + 48, p.s0);
      W32(sp + 52, t0);
      W32(sp + 56, p.s1);
      W32(sp + 60, t1);
      PutArgs(c, {sp, sp + 16, 0, sp + 48, 0x302B4000, 1});
      c.gpr[kA2] = 0x4007F805DD30B940ull;
      CallFrom(c, p.site, game::kSetUpSprite);
    }
    WaitGifIdle(c, 0x001A0508);
  }
  c.fpr[20] = R32(sp + 208);
  c.fpr[21] = R32(sp + 216);
}

// ---- the digit coordinates, the countdown step and the empty routines ----

void F_001A0568(lifted::Context&) {}

// Digit texture coordinates: a0 = SpriteTexCoords, a1 = character; v0 = 1 for '8' and '9'.
void F_001A0570(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const u32 d = (Lo(c, kA1) & 0xFF) - 48;
  u32 second_row = 0;
  if (d < 8) {
    W32(record + 4, 0x00000000);
    W32(record + 12, 0x3EC00000);
  } else if (d < 10) {
    W32(record + 4, 0x3F000000);
    W32(record + 12, 0x3F600000);
    second_row = 1;
  }
  const u32 s0 = FloatMul(FloatFromInt(d), 0x3E000000);
  const u32 s1 = FloatAdd(s0, 0x3E000000);
  W32(record + 0, s0);
  W32(record + 8, s1);
  c.fpr[0] = s1;
  c.fpr[1] = s0;
  Set(c, kV0, second_row);
}

// Countdown step: 2 (a0 not 0) or 6 off the countdown, the reload at 0 or below; the word 60.
void F_001A05E0(lifted::Context& c) {
  W16(game::kModeRecord, static_cast<u32>(RS16(game::kModeRecord)) - (Lo(c, kA0) != 0 ? 2 : 6));
  if (RS16(game::kModeRecord) <= 0) W16(game::kModeRecord, R16(game::kModeRecord + 2));
  W32(0x00440A70, 60);
  Set(c, kV0, 60);
}

void F_001A0C88(lifted::Context&) {}
void F_001A0C90(lifted::Context&) {}
void F_001A0C98(lifted::Context&) {}
void F_001A0CA0(lifted::Context&) {}
void F_001A0CA8(lifted::Context&) {}
void F_001A0CB0(lifted::Context&) {}
void F_001A0CB8(lifted::Context&) {}
void F_001A0CC0(lifted::Context&) {}

// ---- the overlay text renderer ----

namespace {
constexpr u32 kTextEnd = 0x001A0C88, kCommandTable = 0x00434A00;
constexpr u32 kShadowColour = 0x004349F0;
constexpr u64 kFullTex0 = 0x4007FF8555307B20ull, kHalfTex0 = 0x4007FF8551307B20ull;
constexpr u64 kMarkerTex0 = 0x4007F9059D30BA00ull;
constexpr u32 kGlyphTag = 0x306B4000, kGlyphDepth = 0x0124F800;

// The renderer's recorded addresses: its entry, its calls and their returns, the five command
// blocks and the loop's continuation.
bool TextNamed(u32 t) {
  switch (t) {
    case game::kOverlayText: case 0x001A0684: case 0x001A068C: case 0x001A0780: case 0x001A07C8: case 0x001A07D0:
    case 0x001A07D8: case 0x001A07F0: case 0x001A07F8: case 0x001A0868: case 0x001A0870: case 0x001A0884:
    case 0x001A088C: case 0x001A0920: case 0x001A0928: case 0x001A0930: case 0x001A09A0: case 0x001A09A8:
    case 0x001A0A1C: case 0x001A0A24: case 0x001A0A74: case 0x001A0AA4: case 0x001A0AC0: case 0x001A0AD0:
    case 0x001A0AEC: case 0x001A0B48: case 0x001A0B50: case 0x001A0C14: case 0x001A0C1C:
      return true;
    default:
      return false;
  }
}

// A sprite's two corners from the pen box (x0, y0) to (x1, y1) at the depth word, into the frame.
void PutCorners(u32 sp, u32 x0, u32 y0, u32 x1, u32 y1, u32 depth) {
  W32(sp + 0, (x0 + 1728) * 16);
  W32(sp + 4, (y0 + 1936) * 16);
  W32(sp + 8, depth);
  W32(sp + 16, (x1 + 1728) * 16);
  W32(sp + 20, (y1 + 1936) * 16);
  W32(sp + 24, depth);
}

void BlendArgs(Context& c, u32 a, u32 b) { PutArgs(c, {a, b, 0, 1, 0, 1}); }

void SpriteArgs(Context& c, u32 colour, u32 corners, u64 tex0, u32 coords, u32 tag) {
  PutArgs(c, {colour, corners, 0, coords, tag, 1});
  c.gpr[kA2] = tex0;
}
}  // namespace

// Overlay text renderer: a0 = style (bit 8 borderless, bit 4 no more marker). Written in
// stretches between its recorded addresses (see the opening comment).
void F_001A0620(lifted::Context& c) {
  constexpr u32 R = game::kOverlay;
  StretchEntry entry;
  u32 sp = Sp(c);
  const u32 style = Lo(c, kA0) & 0xFFFF;
  const bool borderless = (style & 0x100) != 0;
  u32 x = 124, y = 159, last = 0xFF, next = 0, count = 0, parameter = 0;
  bool full = false;
  u32 at = game::kOverlayText;
  for (;;) {
    const u32 to = NextNamed(at, kTextEnd, TextNamed);
    entry.Charge(c, at, to);
    u32 target = 0;
    bool jump = false;
    switch (at) {
      case game::kOverlayText: {
        sp = OpenFrame(c, 272);
        for (u32 i = 0; i < 8; ++i) W64(sp + 112 + 16 * i, c.gpr[kS0 + i]);
        W64(sp + 240, c.gpr[lifted::kFp]);
        W64(sp + 256, c.gpr[kRa]);
        BlendArgs(c, 0, 1);
        at = 0x001A0684;
        continue;
      }
      case 0x001A0684: CallFrom(c, at, game::kAlphaPreset); at = 0x001A068C; continue;
      case 0x001A068C: {
        const u32 alpha = borderless ? static_cast<u32>(RS16(R + 0x18)) : 0x80;
        W32(game::kPrinterColour + 0, 0x80);
        W32(game::kPrinterColour + 4, 0x80);
        W32(game::kPrinterColour + 8, 0x80);
        W32(game::kPrinterColour + 12, alpha);
        W64(sp + 64, R64(kShadowColour));
        W64(sp + 72, R64(kShadowColour + 8));
        W32(sp + 76, alpha);
        W32(sp + 32, 0);
        W32(sp + 36, 0);
        W32(sp + 40, 0x3F400000);
        W32(sp + 44, 0x3F400000);
        W32(sp + 12, 0);
        W32(sp + 28, 0);
        x = 124;
        y = 159;
        last = 0xFF;
        count = borderless ? R32(R + 4) : static_cast<u32>(RS16(R + 0x0C));
        next = 0;
        break;  // on to the loop test
      }
      case 0x001A0780: {
        const u32 font = R32(game::kFontBank);
        full = (parameter >> 8) != 0;
        if (full) {
          const u32 row = parameter >> 8, column = parameter & 0xFF;
          PutArgs(c, {font + 0x800 + 576 * ((row - 1) * 42 + (column - 1)), font, last != 0x10 ? 0x11u : 0x10u});
          at = 0x001A07C8;
        } else {
          at = 0x001A088C;
        }
        continue;
      }
      case 0x001A07C8: CallFrom(c, at, game::kGlyphUpload); at = 0x001A07D0; continue;
      case 0x001A07D0: CallFrom(c, at, game::kTexFlush); at = 0x001A07D8; continue;
      case 0x001A07D8:
        if (borderless) {
          BlendArgs(c, 2, 0);
          at = 0x001A07F0;
        } else {
          at = 0x001A09A8;
        }
        continue;
      case 0x001A07F0: CallFrom(c, at, game::kAlphaPreset); at = 0x001A07F8; continue;
      case 0x001A07F8:
        PutCorners(sp, x + 2, y + 1, x + 26, y + 13, kGlyphDepth);
        SpriteArgs(c, sp + 64, sp, kFullTex0, sp + 32, kGlyphTag);
        at = 0x001A0868;
        continue;
      case 0x001A0868: CallFrom(c, at, game::kSetUpSprite); at = 0x001A0870; continue;
      case 0x001A0870: BlendArgs(c, 0, 2); at = 0x001A0884; continue;
      case 0x001A0884: CallFrom(c, at, game::kAlphaPreset); at = 0x001A088C; continue;
      case 0x001A088C: {
        if (full) {
          at = 0x001A09A8;
          continue;
        }
        // A half-width character: space, digits and letters.
        const u32 ch = parameter & 0xFF;
        u32 glyph = 0;
        if (ch == 0x20) {
          x += 12;
          break;
        }
        if (ch >= '0' && ch <= '9') glyph = ch - 48;
        else if (ch >= 'A' && ch <= 'Z') glyph = ch - 55;
        else if (ch >= 'a' && ch <= 'z') glyph = ch - 61;
        else break;
        const u32 font = R32(game::kFontBank);
        PutArgs(c, {font + 0xB1B00 + 384 * glyph, font + 0x400, last != 0x20 ? 0x21u : 0x20u});
        at = 0x001A0920;
        continue;
      }
      case 0x001A0920: CallFrom(c, at, game::kGlyphUpload); at = 0x001A0928; continue;
      case 0x001A0928: CallFrom(c, at, game::kTexFlush); at = 0x001A0930; continue;
      case 0x001A0930:
        PutCorners(sp, x, y, x + 12, y + 12, kGlyphDepth);
        SpriteArgs(c, game::kPrinterColour, sp, kHalfTex0, sp + 32, kGlyphTag);
        at = 0x001A09A0;
        continue;
      case 0x001A09A0: CallFrom(c, at, game::kSetUpSprite); at = 0x001A09A8; full = false; continue;
      case 0x001A09A8:
        if (full) {
          PutCorners(sp, x, y, x + 24, y + 12, kGlyphDepth);
          SpriteArgs(c, game::kPrinterColour, sp, kFullTex0, sp + 32, kGlyphTag);
          at = 0x001A0A1C;
          continue;
        }
        x += 12;
        last = 0x20;
        break;
      case 0x001A0A1C: CallFrom(c, at, game::kSetUpSprite); at = 0x001A0A24; continue;
      case 0x001A0A24:
        while ((R32(kDmaChcr) & 0x100) != 0 || (R32(kGifStat) & 0xC00) != 0) lifted::LoopHead(c, at);
        x += 24;
        last = 0x10;
        break;
      case 0x001A0A74:
        W32(game::kPrinterColour + 0, (parameter & 0xF00) >> 5);
        W32(game::kPrinterColour + 4, (parameter & 0x0F0) >> 1);
        W32(game::kPrinterColour + 8, (parameter & 0x00F) << 3);
        break;
      case 0x001A0AA4:
        W32(game::kPrinterColour + 0, 96);
        W32(game::kPrinterColour + 4, 96);
        W32(game::kPrinterColour + 8, 96);
        break;
      case 0x001A0AC0:
        x = 124;
        y += 12;
        break;
      case 0x001A0AD0:
        x = 124 + static_cast<u32>(static_cast<i32>(384 - 12 * parameter) >> 1);
        break;
      case 0x001A0AEC:
        break;
      case 0x001A0B48: CallFrom(c, at, game::kAlphaPreset); at = 0x001A0B50; continue;
      case 0x001A0B50: {
        const u32 k = R32(game::kFrameCounter) & 63;
        const u32 p = k < 32 ? k : 64 - k;
        W32(sp + 48, p + 48);
        W32(sp + 52, p + 80);
        W32(sp + 56, p + 96);
        W32(sp + 60, 0x80);
        W32(sp + 0, 0x8C00);
        W32(sp + 4, 0x8500);
        W32(sp + 8, 0x0124F830);
        W32(sp + 12, 0);
        W32(sp + 16, 0x8E00);
        W32(sp + 20, 0x8600);
        W32(sp + 24, 0x0124F830);
        W32(sp + 28, 0);
        const u32 m = R32(0x0043F868);
        W32(sp + 80, 0x3F400000);
        W32(sp + 84, 0x3F000000);
        W32(sp + 88, m);
        W32(sp + 92, m);
        SpriteArgs(c, sp + 48, sp, kMarkerTex0, sp + 80, 0x302B4000);
        at = 0x001A0C14;
        continue;
      }
      case 0x001A0C14: CallFrom(c, at, game::kSetUpSprite); at = 0x001A0C1C; continue;
      default: {  // 0x1a0c1c: the last wait, the registers back and the return
        while ((R32(kDmaChcr) & 0x100) != 0 || (R32(kGifStat) & 0xC00) != 0) lifted::LoopHead(c, 0x001A0C1C);
        for (u32 i = 0; i < 8; ++i) c.gpr[kS0 + i] = R64(sp + 112 + 16 * i);
        c.gpr[lifted::kFp] = R64(sp + 240);
        c.gpr[kRa] = R64(sp + 256);
        CloseFrame(c, 272);
        return;
      }
    }
    // The loop's test, the next command and its table jump, or after the last the marker test.
    if (at != 0x001A068C) {
      if (at != 0x001A0AEC) entry.Charge(c, 0x001A0AEC, 0x001A0B48);
    }
    if (static_cast<i32>(next) < static_cast<i32>(count)) {
      const u32 word = R32(R + 0x40 + 4 * next);
      next += 1;
      parameter = word & 0xFFFF;
      const u32 kind = word >> 16;
      if (kind >= 7) {
        at = 0x001A0AEC;
        continue;
      }
      target = R32(kCommandTable + 4 * kind);
      jump = true;
    } else if (R32(R + 4) == static_cast<u32>(RS16(R + 0x0C)) && R32(R) == 1 && (style & 0x10) == 0) {
      BlendArgs(c, 0, 1);
      at = 0x001A0B48;
      continue;
    } else {
      at = 0x001A0C1C;
      continue;
    }
    if (jump) {
      if (!entry.Jump(target, game::kOverlayText, kTextEnd, TextNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
    }
  }
}

// ---- the translucent rectangle ----

// Translucent rectangle: a0, a1 = corner, a2, a3 = size, t0 = 0xRRGGBB, t1 = alpha; v0 = 0.
void F_001A0CC8(lifted::Context& c) {
  constexpr u32 kStaging = 0x70000090, kWrite = 0x700000E0;
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), w = Lo(c, kA2), h = Lo(c, kA3);
  const u32 rgb = Lo(c, kT0), alpha = Lo(c, kT1);
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001A0CC8 + 8, game::kAlphaPreset, {0, 1, 0, 1, 0, 0});
  const u32 colour[4] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha};
  const u32 corners[2][2] = {{x * 16 + 0x6C00, y * 16 + 0x7900}, {(x + w) * 16 + 0x6C00, (y + h) * 16 + 0x7900}};
  for (u32 i = 0; i < 4; ++i) W32(sp + 4 * i, colour[i]);
  for (u32 k = 0; k < 2; ++k) {
    W32(sp + 16 + 16 * k, corners[k][0]);
    W32(sp + 20 + 16 * k, corners[k][1]);
    W32(sp + 24 + 16 * k, 0);
    W32(sp + 28 + 16 * k, 0);
  }
  const u32 start = GifPacketStart();
  W32(kWrite, start);
  const u32 tag[4] = {0x00008002, 0x20234000, 0x00000041, 0x00000000};
  for (u32 i = 0; i < 4; ++i) W32(kStaging + 4 * i, tag[i]);
  const u64 tag_words[2] = {R64(kStaging), R64(kStaging + 8)};
  u32 p = R32(kWrite);
  for (u32 half = 0; half < 2; ++half) {
    const u32 at = p + 8 * half;
    if ((at & 7) == 0) {
      W64(at, tag_words[half]);
    } else {
      for (u32 b = 0; b < 8; ++b) W8(at + b, static_cast<u32>(tag_words[half] >> (8 * b)) & 0xFF);
    }
  }
  W32(kWrite, p + 16);
  for (u32 k = 0; k < 2; ++k) {
    p = R32(kWrite);
    for (u32 i = 0; i < 4; ++i) W32(p + 16 + 4 * i, R32(sp + 16 + 16 * k + 4 * i));
    W32(kWrite, p + 32);
    for (u32 i = 0; i < 4; ++i) W32(p + 4 * i, R32(sp + 4 * i));
  }
  const u32 base = GifPacketStart();
  const u32 size = p + 32 - base;
  if (size >= 16) {
    CallArgs(c, 0x001A0CC8 + 16, game::kGifSend, {base, size >> 4});
    W32(game::kBufferIndex, R32(game::kBufferIndex) == 0 ? 1 : 0);
  }
  WaitGifIdle(c, 0x001A0CC8);
  Set(c, kV0, 0);
  Set(c, kV1, kGifStat);
}

// ---- the overlay record: the clears and the per-frame driver ----

namespace {
// The clear of the overlay record's state, counters and fade fields.
void ClearOverlay(Context& c) {
  W32(game::kOverlay + 0x00, 0);
  W16(game::kOverlay + 0x1A, 0);
  W32(game::kOverlay + 0x04, 0);
  W16(game::kOverlay + 0x0E, 0);
  W16(game::kOverlay + 0x10, 0);
  W16(game::kOverlay + 0x12, 0);
  W16(game::kOverlay + 0x18, 0);
  Set(c, kV0, game::kOverlay);
  Set(c, kV1, 0x003F0000);
}
}  // namespace

void F_001A0F08(lifted::Context& c) { ClearOverlay(c); }

void F_001A0F30(lifted::Context& c) { ClearOverlay(c); }

namespace {
constexpr u32 kTypingTable = 0x00434A20;
constexpr u32 kRevealUnlessFrozen = 0x001A128C, kRestartDelay = 0x001A12A4, kRevealNow = 0x001A12B4;
constexpr u32 kPause = 0x001A12C0, kSetSpeed = 0x001A12CC, kClamp = 0x001A12E0;
constexpr u32 kCircle = 0x2000;

bool DriverNamed(u32 t) {
  return t == game::kTextOverlayDriver || t == kRevealUnlessFrozen || t == kRestartDelay || t == kRevealNow ||
         t == kPause || t == kSetSpeed || t == kClamp;
}

// The bar word for a 16-bit level: the style's high byte over the level, sign-extended.
u32 BarWord(u32 level) { return (R16(game::kOverlay + 8) & 0xFF00) | static_cast<u32>(static_cast<i16>(level)); }

void DrawBar(Context& c, u32 site, u32 level) { CallArgs(c, site, game::kWindowBar, {72, 152, BarWord(level)}); }

void AddRevealed(u32 n) { W16(game::kOverlay + 0x0C, R16(game::kOverlay + 0x0C) + n); }

// The close of the typing path: the block gone, folded away or held by the style's bit 4.
void CloseText() { W32(game::kOverlay, (R16(game::kOverlay + 8) & 0x10) != 0 ? 2 : 3); }
}  // namespace

// The overlay's per-frame driver: opens, closes and holds the window, types the text out and
// draws the bar and the text; v0 = 0 off, 1 opening or closing, else the state.
void F_001A0F58(lifted::Context& c) {
  constexpr u32 R = game::kOverlay;
  StretchEntry entry;
  u32 sp = Sp(c);
  bool opened = false;
  u32 parameter = 0;
  auto leave = [&](u32 result) {
    c.gpr[kS0] = R64(sp + 0);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kRa] = R64(sp + 32);
    CloseFrame(c, 48);
    Set(c, kV0, result);
  };
  u32 at = game::kTextOverlayDriver;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kPartsTotal, DriverNamed));
    bool draw = false;
    switch (at) {
      case game::kTextOverlayDriver: {
        sp = OpenFrame(c, 48);
        W64(sp + 0, c.gpr[kS0]);
        W64(sp + 16, c.gpr[kS1]);
        W64(sp + 32, c.gpr[kRa]);
        opened = false;
        if (R32(R) == 0) return leave(0);
        if (RS16(R + 0x0C) == 0 && R32(R) == 1) {
          if (RS16(R + 0x12) == 0) {
            W16(R + 0x1A, 1);
            W16(R + 0x18, 0);
          }
          W16(R + 0x12, R16(R + 0x12) + 8);
          DrawBar(c, game::kTextOverlayDriver + 8, R16(R + 0x12));
          if (RS16(R + 0x12) < 64) return leave(1);
          opened = true;
        }
        if (R32(R) == 3 && RS16(R + 0x0C) == 0 && R32(R + 4) != 0) {
          W16(R + 0x12, 64);
          W32(R, 1);
        }
        if (R32(R) == 2) {
          const u32 h = R16(R + 0x12) - 8;
          W16(R + 0x12, h);
          DrawBar(c, game::kTextOverlayDriver + 16, h);
          if (static_cast<i16>(h) < 8) {
            W32(R, 0);
            return leave(0);
          }
          return leave(1);
        }
        if (R32(R) == 3) {
          DrawBar(c, game::kTextOverlayDriver + 24, 0x40);
          return leave(R32(R));
        }
        // The close rule.
        const u32 mode = R16(R + 8) & 0xFF;
        if (mode == 0 || mode == 16) {
          if ((R32(game::kFrameLoopButtons) & R32(game::kNotHeld0) & kCircle) != 0) {
            if (RS16(R + 0x0C) != RS32(R + 4)) {
              W16(R + 0x0C, R32(R + 4));
            } else {
              W32(R + 4, 0);
              W16(R + 0x0C, 0);
              CloseText();
            }
          }
        } else if (mode == 1 || mode == 17) {
          if (RS16(R + 0x0C) != RS32(R + 4)) {
            W16(R + 0x0E, 0);
          } else {
            const i32 counted = RS16(R + 0x0E);
            if (RS16(R + 0x0A) < counted + 16 && RS16(R + 0x1A) == 1) W16(R + 0x1A, 2);
            W16(R + 0x0E, static_cast<u32>(counted) + 1);
            if (RS16(R + 0x0A) < counted) {
              W32(R + 4, 0);
              W16(R + 0x0E, 0);
              W16(R + 0x0C, 0);
              CloseText();
            }
          }
        }
        // The text fade.
        if (RS16(R + 0x1A) == 1) {
          const u32 a = R16(R + 0x18) + 8;
          W16(R + 0x18, static_cast<i16>(a) >= 128 ? 128 : a);
        }
        if (RS16(R + 0x1A) == 2) {
          const u32 a = R16(R + 0x18) - 8;
          W16(R + 0x18, static_cast<i16>(a) <= 0 ? 0 : a);
        }
        // The entry under the typing position, and the typing.
        const u32 revealed = R16(R + 0x0C);
        const u32 word = R32(R + 0x40 + 4 * static_cast<u32>(static_cast<i32>(static_cast<i16>(revealed))));
        parameter = word & 0xFFFF;
        const u32 kind = word >> 16;
        if (RS16(R + 0x14) > 0) {
          W16(R + 0x14, R16(R + 0x14) - 1);
          draw = true;
          break;
        }
        if (R16(R + 0x10) != 0) {
          const u32 left = R16(R + 0x10) - 1;
          W16(R + 0x10, left);
          if (static_cast<i16>(left) <= 0) {
            W16(R + 0x10, 0);
            W16(R + 0x0C, revealed + 1);
          }
          draw = true;
          break;
        }
        if (kind >= 7) {
          at = kClamp;
          continue;
        }
        const u32 target = R32(kTypingTable + 4 * kind);
        if (!entry.Jump(target, game::kTextOverlayDriver, game::kPartsTotal, DriverNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      case kRevealUnlessFrozen:
        if (R32(game::kFreeze) == 0) AddRevealed(1);
        at = kRestartDelay;
        continue;
      case kRestartDelay:
        W16(R + 0x14, R16(R + 0x16));
        at = kClamp;
        continue;
      case kRevealNow:
        AddRevealed(1);
        at = kClamp;
        continue;
      case kPause:
        W16(R + 0x10, parameter);
        at = kClamp;
        continue;
      case kSetSpeed:
        W16(R + 0x16, parameter);
        AddRevealed(1);
        at = kClamp;
        continue;
      default:
        if (RS16(R + 0x0C) >= RS32(R + 4)) W16(R + 0x0C, R32(R + 4));
        draw = true;
        break;
    }
    if (draw) {
      if (!opened) DrawBar(c, kClamp + 8, 0x40);
      CallArgs(c, kClamp + 16, game::kOverlayText, {static_cast<u32>(static_cast<i16>(R16(R + 8)))});
      return leave(R32(R));
    }
  }
}

// ---- the part value total ----

// Part value total: a0-a3, t0 = part records or 0; v0 = the total.
void F_001A1368(lifted::Context& c) {
  const u32 parts[5] = {Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), Lo(c, kA3), Lo(c, kT0)};
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  CallSites sites(game::kPartsTotal + 8);
  W32(sp + 4, 0);
  W32(sp + 0, 0);
  CallArgs(c, sites.At(0), game::kBonuses, {parts[1], sp, sp + 4});
  CallArgs(c, sites.At(1), game::kBonuses, {parts[2], sp, sp + 4});
  // One part's raised value, called from site.
  auto raised = [&](u32 site, u32 index) {
    CallArgs(c, site, game::kRaised, {index, R32(sp + 0), R32(sp + 4)});
    return Lo(c, kV0);
  };
  u32 total = 0;
  if (parts[0] != 0 && R8(parts[0] + 136) == 1) total = raised(sites.At(2), R16(parts[0] + 156));
  else if (parts[3] != 0) total = raised(sites.At(3), R16(parts[3] + 132));
  // The a1 part's and the a2 part's, a call of their own each.
  const u32 part_sites[] = {sites.At(4), sites.At(5)};
  for (u32 k = 1; k <= 2; ++k)
    if (parts[k] != 0 && R8(parts[k] + 129) == 0) total += raised(part_sites[k - 1], R16(parts[k] + 132));
  if (parts[4] != 0 && R8(parts[4] + 128) != 0 && R8(parts[4] + 128) != 1) {
    total += raised(sites.At(6), R16(parts[4] + 136));
  }
  Set(c, kV0, total);
}

// Bonus collection: a0 = part record or 0, a1, a2 = bonus A and B; v0 = 1 when one was added.
void F_001A14A8(lifted::Context& c) {
  const u32 part = Lo(c, kA0), a = Lo(c, kA1), b = Lo(c, kA2);
  if (part == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 kind = R8(part + 129);
  if (kind == 4) {
    W32(a, R32(a) + static_cast<u32>(RS16(part + 134)));
  } else if (kind == 3) {
    const u32 p = static_cast<u32>(RS16(part + 134));
    W32(a, R32(a) + p);
    W32(b, R32(b) + p);
  } else {
    Set(c, kV0, 0);
    return;
  }
  Set(c, kV0, 1);
}

// Raised value: a0 = table index (0: none), a1, a2 = bonus A and B percentages.
void F_001A1510(lifted::Context& c) {
  const u32 index = Lo(c, kA0);
  if (index == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 r = R32(game::kPartDataWord) + 128 * index;
  const u32 base = R16(r + 4);
  const u32 flags = R16(r + 24) & 0xFF;
  auto raise = [](u32 value, u32 percent) {
    return value + static_cast<u32>(static_cast<i32>(percent * value + 99) / 100);
  };
  u32 v = base;
  if ((flags & 0x10) != 0) v = raise(base, Lo(c, kA1));
  if ((flags & 0x20) != 0) v = raise(v, Lo(c, kA2));
  Set(c, kV0, v);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001A02D0, F_001A02D0, nullptr, 664},
    {0x001A0568, F_001A0568, nullptr, 8},
    {0x001A0570, F_001A0570, nullptr, 112},
    {0x001A05E0, F_001A05E0, nullptr, 64},
    {0x001A0620, F_001A0620, nullptr, 1640},
    {0x001A0C88, F_001A0C88, nullptr, 8},
    {0x001A0C90, F_001A0C90, nullptr, 8},
    {0x001A0C98, F_001A0C98, nullptr, 8},
    {0x001A0CA0, F_001A0CA0, nullptr, 8},
    {0x001A0CA8, F_001A0CA8, nullptr, 8},
    {0x001A0CB0, F_001A0CB0, nullptr, 8},
    {0x001A0CB8, F_001A0CB8, nullptr, 8},
    {0x001A0CC0, F_001A0CC0, nullptr, 8},
    {0x001A0CC8, F_001A0CC8, nullptr, 576},
    {0x001A0F08, F_001A0F08, nullptr, 40},
    {0x001A0F30, F_001A0F30, nullptr, 40},
    {0x001A0F58, F_001A0F58, nullptr, 1040},
    {0x001A1368, F_001A1368, nullptr, 320},
    {0x001A14A8, F_001A14A8, nullptr, 104},
    {0x001A1510, F_001A1510, nullptr, 120},
};
// clang-format on
