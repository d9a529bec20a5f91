// The menu's element routines (guest 0x1b9710-0x1bb5a7): the textured strip panel, the menu
// sprite-font string drawer, the menu pad selector (constructor, update, draw and close, input
// hold and step request) and the menu text label (constructor, update, draw and close, and the
// six routines that act on a label by id), and the creator of the clipped box kind.
//
// How these functions are written:
//  - The string drawer is in the per-instruction form and, as the game's code counts it, charges
//    one unit for each of its guest instructions. Its entry, the 21 cases of its code table
//    (0x1ba008 + 8k, 0x1ba098, 0x1ba0a0 and the join 0x1ba0a8, the case of a byte that is its own
//    code) and the three return addresses of its calls (0x1ba2ec after a digit, 0x1ba418 after a
//    letter or symbol, 0x1ba510 after an icon) cut it into stretches, each charged on every
//    arrival, one unit for each of its instructions at its own address: the entry's 72 units once
//    a call (the set-up and the first character's start), a case's 2, the join's 145 for every
//    character (its class tests and the set-up of its glyph, up to the call), and after a call the
//    stretch at its return address (75, 62, 36 units). The character loop has no named head: every
//    character after the first charges one unit at the entry's address. A byte outside 0x21..0x5f
//    is its own code and goes to the join's stretch. Every instruction of the routine is a valid
//    target of the table: a word inside a stretch enters it there (charged from that instruction
//    on, its step run as from its first): inside the entry's stretch that starts the whole string
//    over, a case's second instruction gives that case's code, inside the join the byte itself,
//    inside a return stretch that call's advance with the byte itself as the code. A word outside
//    the routine is a jump there, the 16-byte frame left first.
//  - A glyph code that none of the drawer's classes takes (what the game's code does with it
//    is not known) stops the run (lifted::UnknownCase, 0x1b9ee8, the code).
//  - The label routines charge their budget points as loop heads: in an id search one unit at the
//    first point for every entry it reads, the first included, and one unit at the second for
//    every entry it passes over (a zero word or another id); the constructor's free entry search
//    one unit at 0x1bad38 for every word it reads; the update one unit at 0x1baf2c at its
//    fade-out test and one at 0x1baf74 when it fades in.
//  - What the game's code does in these cases is not known, so they stop the run
//    (lifted::UnknownCase with the routine and, as the index, the slot request or the id): a
//    construction with all 40 table entries in use, a slot request that no free slot answers or
//    that lies above 511, and an update, draw or close whose search finds no label of its slot.
//  - The pad selector's draw builds its MenuStringParams at the base of its 96-byte frame. What
//    the game's code does in these cases is not known, so they stop the run
//    (lifted::UnknownCase): a slot allocator answer of -1 in the constructor (index -1), more
//    than 20 choices (index the count), and a routine called while there is no selector (index
//    0).
//  - The clipped box creator's scan for a free entry of the 40-word box table is a loop charged
//    one unit an entry examined at the routine's entry. Finding every entry in use, it returns
//    v0 = 0 at once and writes nothing; so it does when the slot allocator gives -1 (no routine
//    word is written outside the menu object table).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kOne = 0x3F800000, k128 = 0x43000000;

}  // namespace

// ---- the textured strip panel ----

namespace {

// A colour component as the packet holds it: the low byte of the truncated float.
u32 Component(u32 f) { return IntFromFloat(f) & 0xFF; }

}  // namespace

// The textured strip panel: a0 = MenuTextureList entry, a1 = MenuStripParams, a2 = DMA tag id;
// a 336-byte packet at the packet pointer.
void F_001B9710(lifted::Context& c) {
  const u32 entry = game::kTextureList + 16 * Lo(c, kA0), q = Lo(c, kA1);
  const u32 p = R32(game::kPacketPointer);
  W32(p + 0, Lo(c, kA2) << 28 | 20);
  W32(p + 4, 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, 0x11000000);
  W32(p + 28, 0x51000013);
  W64(p + 32, 0x1000000000000005ull);
  W64(p + 40, 0xE);
  W64(p + 48, R64(entry));
  W64(p + 56, 0x06);
  W64(p + 64, R64(entry + 8) & 0xFFF001803FDull);
  W64(p + 72, 0x14);
  W64(p + 80, 5);
  W64(p + 88, 0x08);
  W64(p + 96, u64{R8(q + 64)} | u64{R8(q + 68)} << 32);
  W64(p + 104, 0x42);
  W64(p + 112, 0);
  W64(p + 120, 0x49);
  W64(p + 128, R8(q + 88) != 0 ? 0xC0AE400000008001ull : 0xC08E400000008001ull);
  W64(p + 136, 0x413413413413ull);
  struct Vertex {
    u32 u, v, colour, x, y, z;
  };
  const u32 u1 = R32(q + 80) * 16, v1 = R32(q + 84) * 16;
  const Vertex vertices[4] = {
      {R32(q + 72) * 16 + 8, R32(q + 76) * 16 + 8, q + 32, q + 0, q + 4, q + 8},
      {u1, v1, q + 32, q + 0, q + 20, q + 24},
      {u1, v1, q + 48, q + 16, q + 4, q + 24},
      {u1, v1, q + 48, q + 16, q + 20, q + 24},
  };
  for (u32 i = 0; i < 4; ++i) {
    const Vertex& e = vertices[i];
    const u32 at = p + 144 + 48 * i;
    W32(at + 0, e.u);
    W32(at + 4, e.v);
    W32(at + 8, 0);
    W32(at + 12, 0);
    for (u32 k = 0; k < 4; ++k) W32(at + 16 + 4 * k, Component(R32(e.colour + 4 * k)));
    W32(at + 32, IntFromFloat(R32(e.x)) * 16 + 0x6C00);
    W32(at + 36, IntFromFloat(R32(e.y)) * 8 + 0x7900);
    W32(at + 40, IntFromFloat(R32(e.z)) * 16);
    W32(at + 44, 0);
  }
  W32(game::kPacketPointer, p + 336);
}

// ---- the string drawer ----

namespace {

constexpr u32 kFirstCase = 0x001BA008, kCase3A = 0x001BA098, kCase3B = 0x001BA0A0;
constexpr u32 kAfterDigit = 0x001BA2EC, kAfterGlyph = 0x001BA418, kAfterIcon = 0x001BA510;

// The drawer's float constants.
constexpr u32 k4 = 0x40800000, k8 = 0x41000000, k12 = 0x41400000, k16 = 0x41800000;

bool DrawerNamed(u32 t) {
  if (t == game::kDrawText || t == game::kJoin || t == kAfterDigit || t == kAfterGlyph || t == kAfterIcon) return true;
  return t >= kFirstCase && t < game::kJoin && (t - kFirstCase) % 8 == 0;
}

// The texel rows of the font sheet's rows A (0), B (1) and C (2) in the large or small font.
u32 RowTop(u32 row, bool large) { return large ? 16 * row : 48 + 8 * row; }

}  // namespace

// The sprite-font string drawer: a0 = MenuStringParams; v0 = the width drawn.
void F_001B9EE8(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 b = game::kSpriteBlock;
  Frame frame(c, 16);
  StretchEntry entry;
  u32 at = game::kDrawText;
  u32 s = 0;     // the string pointer
  u32 code = 0;  // the current character's glyph code
  u32 byte = 0;  // and its byte

  // Start of a character: y0, the 0x8e prefix, the byte; false when the table's word leads out of
  // the routine (a tail call to outside).
  u32 outside = 0;
  auto start_character = [&]() -> bool {
    W32(b + 20, R32(p + 4));
    if (R8(s) == 0x8E) ++s;
    byte = R8(s);
    code = byte;
    if (byte >= 0x21 && byte <= 0x5F) {
      const u32 t = R32(game::kCodeTable + 4 * (byte - 0x21));
      if (!entry.Jump(t, game::kDrawText, game::kSelector, DrawerNamed, at)) {
        outside = t;
        return false;
      }
      return true;
    }
    at = game::kJoin;
    return true;
  };

  // The glyph's sprite: cell, far corner and the call from site.
  auto glyph = [&](u32 u0, u32 v0, u32 u1, u32 v1, u32 x1, u32 y1, u32 texture, u32 site) {
    W32(b + 0, u0);
    W32(b + 4, v0);
    W32(b + 8, u1);
    W32(b + 12, v1);
    W32(b + 32, x1);
    W32(b + 36, y1);
    W32(b + 40, R32(b + 24));
    CallArgs(c, site, game::kSprite, {texture, b, 1});
  };

  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kSelector, DrawerNamed));
    if (at == game::kDrawText) {
      StoreQuad(b + 16, LoadQuad(p));
      StoreQuad(b + 48, LoadQuad(p + 16));
      W8(b + 72, R8(p + 49));
      W64(b + 64, (R64(b + 64) & ~u64{0xFF}) | (R64(p + 32) & 0xFF));
      W8(b + 68, R8(p + 36));
      s = R32(p + 44);
      if (!start_character()) {
        frame.Leave();
        lifted::TailCall(c, outside);
        return;
      }
      continue;
    }
    if (at >= kFirstCase && at < game::kJoin) {
      code = at == kCase3A ? 0x3A : at == kCase3B ? 0x3B : 0x21 + (at - kFirstCase) / 8;
      at = game::kJoin;
      continue;
    }
    if (at == game::kJoin) {
      const u32 x = R32(b + 16), y = R32(p + 4), d = R32(p + 40);
      const bool large = RS8(p + 48) != 0;
      auto tall = [&](u32 top) { return large ? FloatAdd(FloatAdd(top, k8), k8) : FloatAdd(top, k8); };
      if (code == 0) {
        Set(c, kV0, IntFromFloat(FloatSub(R32(b + 16), R32(p + 0))));
        return;
      }
      if (code >= 'A' && code <= 'Z') {
        const u32 row = code <= 'U' ? 0 : 1, column = code <= 'U' ? code - 'A' : code - 'V';
        const bool narrow = code == 'I';
        const u32 u0 = narrow ? 12 * column + 4 : 12 * column, u1 = narrow ? 12 * column + 8 : u0 + 12;
        u32 x1 = FloatAdd(k12, x);
        if (narrow) x1 = FloatSub(x1, k8);
        const u32 y1 = tall(y);
        W32(b + 20, FloatAdd(d, y));
        glyph(u0, RowTop(row, large), u1, RowTop(row, large) + (large ? 16 : 8), x1, FloatSub(y1, d), 1,
              kAfterGlyph - 8);
        at = kAfterGlyph;
        continue;
      }
      if (code >= '0' && code <= '9' && byte >= '0' && byte <= '9') {
        const u32 column = 5 + (code - '0');
        const bool one = code == '1';
        const u32 u0 = one ? 76 : 12 * column, u1 = one ? 80 : u0 + 12;
        u32 x1 = FloatAdd(k12, x);
        if (one) {
          x1 = FloatSub(x1, k4);
          W32(b + 16, FloatAdd(k4, x));
        }
        const u32 y1 = tall(y);
        W32(b + 20, FloatAdd(d, y));
        glyph(u0, RowTop(1, large), u1, RowTop(1, large) + (large ? 16 : 8), x1, FloatSub(y1, d), 1,
              kAfterDigit - 8);
        at = kAfterDigit;
        continue;
      }
      if (code >= 0x21 && code <= 0x3B) {
        const u32 row = code <= 0x26 ? 1 : 2, column = code <= 0x26 ? code - 0x12 : code - 0x27;
        const bool narrow = code == 0x22;
        const u32 u0 = narrow ? 196 : 12 * column, u1 = narrow ? 200 : u0 + 12;
        u32 x1 = FloatAdd(k12, x);
        if (narrow) x1 = FloatSub(x1, k8);
        glyph(u0, RowTop(row, large), u1, RowTop(row, large) + (large ? 16 : 8), x1, tall(y), 1, kAfterGlyph - 8);
        at = kAfterGlyph;
        continue;
      }
      if (code >= 0xB1 && code <= 0xB8) {
        const u32 n = code - 0xB1;
        const u32 u0 = 16 * (n < 4 ? n : n - 4), v0 = n < 4 ? 0 : 16;
        const u32 y0 = FloatSub(y, k8);
        W32(b + 20, y0);
        ++s;
        glyph(u0, v0, u0 + 16, v0 + 16, FloatAdd(k16, x), FloatAdd(k16, y0), 2, kAfterIcon - 8);
        at = kAfterIcon;
        continue;
      }
      if (code == 0x20) {
        W32(b + 16, FloatAdd(k4, x));
        ++s;
      } else {
        lifted::UnknownCase(game::kDrawText, code);
      }
    } else if (at == kAfterDigit) {
      u32 x = FloatAdd(R32(b + 16), k12);
      if (code == '1') x = FloatSub(x, k4);
      W32(b + 16, x);
      ++s;
    } else if (at == kAfterGlyph) {
      u32 x = FloatAdd(R32(b + 16), k12);
      if (code == 'I' || code == 0x22) x = FloatSub(x, k8);
      W32(b + 16, x);
      ++s;
    } else {  // kAfterIcon
      W32(b + 16, FloatAdd(k16, R32(b + 16)));
      W32(b + 20, FloatAdd(k8, R32(b + 20)));
    }
    // The next character.
    lifted::LoopHead(c, game::kDrawText);
    if (!start_character()) {
      frame.Leave();
      lifted::TailCall(c, outside);
      return;
    }
  }
}

// ---- the menu pad selector ----

namespace {

// The current selector's record; what a routine called while there is none does is not known.
u32 Selector(u32 routine) {
  const u32 r = R32(game::kCurrentSelector);
  if (r == 0) lifted::UnknownCase(routine, 0);
  return r;
}

}  // namespace

// The pad selector's constructor: a0 = MenuPadSelectorParams; no result.
void F_001BA5A0(lifted::Context& c) {
  const u32 params = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 old = R32(game::kCurrentSelector);
  if (old != 0) {
    const u32 slot = R32(old + 20);
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    CallArgs(c, 0x001BA600, game::kHeapFree, {old});
    W32(game::kCurrentSelector, 0);
  }
  CallArgs(c, 0x001BA60C, game::kSlotAllocate, {R32(params + 32)});
  const u32 slot = Lo(c, kV0);
  if (V0(c) == -1) lifted::UnknownCase(game::kSelector, slot);
  W32(game::kUpdateWords + 4 * slot, game::kSelectorUpdate);
  W32(game::kDrawWords + 4 * slot, game::kSelectorDraw);
  W32(game::kCloseWords + 4 * slot, game::kSelectorClose);
  CallArgs(c, 0x001BA65C, game::kAllocate, {144, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kCurrentSelector, r);
  W8(r + 48, 0);
  W32(r + 20, slot);
  W32(r + 16, 0);
  W8(r + 51, 0);
  W8(r + 49, R8(params + 117));
  W8(r + 50, R8(params + 118));
  W8(r + 52, 0);
  W8(r + 53, 0);
  W8(r + 137, 1);
  W32(r + 28, 0);
  W32(r + 32, 0);
  StoreQuad(r, LoadQuad(params));
  W32(r + 40, R32(params + 16));
  W32(r + 44, R32(params + 20));
  W8(r + 136, R8(params + 116));
  W8(r + 140, R8(params + 119));
  W32(r + 12, 0);
  W8(r + 138, 0);
  W8(r + 139, 0);
  W32(r + 24, R32(params + 28));
  W32(r + 36, FloatDiv(k128, R32(params + 24)));
  for (i32 i = 0;; ++i) {
    lifted::LoopHead(c, 0x001BA738);
    if (i >= RS32(r + 24)) break;
    // The record holds 20 text addresses; what more choices do is not known.
    if (i == 20) lifted::UnknownCase(game::kSelector, R32(r + 24));
    W32(r + 56 + 4 * static_cast<u32>(i), R32(params + 36 + 4 * static_cast<u32>(i)));
  }
  CallArgs(c, 0x001BA76C, game::kRepeatOn, {0, 0, 0x20, 20, 10});
  CallArgs(c, 0x001BA784, game::kRepeatOn, {0, 0, 0x80, 20, 10});
  CallArgs(c, 0x001BA79C, game::kRepeatOn, {1, 0, 0x20, 20, 10});
  PutArgs(c, {1, 0, 0x80, 20, 10});
  frame.Leave();
  lifted::TailCall(c, game::kRepeatOn);
}

// The pad selector's update: a0 = slot (not read).
void F_001BA7D8(lifted::Context& c) {
  const u32 r = Selector(game::kSelectorUpdate);
  if (R32(game::kLeave) != 0) W8(r + 52, 1);
  const i32 gate = RS8(r + 49);
  const bool open = (gate == -1 || RS32(game::kCursorCopy + 4 * static_cast<u32>(gate)) == RS8(r + 50)) &&
                    RS8(game::kDialog) == 0 && R8(r + 51) == 0;
  if (open) {
    const u32 pad = static_cast<u32>(R64(game::kMenuPadWord));
    const u32 kind = R8(r + 140);
    const bool forward = (kind == 0 && (pad & 0x30400000) == 0x00400000) || (kind == 1 && (pad & 0x00200000) != 0) ||
                         (kind == 2 && (pad & 0x10000000) != 0) || (kind == 3 && RS8(r + 48) > 0);
    if (forward) {
      const i32 n = RS32(r + 24);
      const i32 p = static_cast<i32>(R8(r + 139));
      W8(r + 139, p < n - 1 ? static_cast<u32>(p + 1) : 0);
      W8(r + 137, 1);
      W8(r + 48, 0);
    } else if (R8(r + 51) == 0) {
      const bool backward = (kind == 0 && (pad & 0x30100000) == 0x00100000) ||
                            (kind == 1 && (pad & 0x00800000) != 0) || (kind == 3 && RS8(r + 48) < 0);
      if (backward) {
        u32 p = R8(r + 139);
        if (p == 0) p = R32(r + 24) & 0xFF;
        W8(r + 139, p - 1);
        W8(r + 137, 1);
        W8(r + 48, 0);
      }
    }
  }
  if (R32(game::kDecided) != 0 || R8(r + 52) != 0) {
    const u32 step = R32(game::kSelectorFadeOutStep);
    for (u32 at : {r + 28, r + 32}) {
      lifted::LoopHead(c, 0x001BA9B0);
      FadeWordDown(at, step);
    }
    if (FloatValue(R32(r + 28)) == 0.0f && FloatValue(R32(r + 32)) == 0.0f) W8(r + 53, 1);
  } else if (R8(r + 137) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(r + 28, R32(r + 36));
    const u32 b = FloatAdd(R32(r + 32), R32(r + 36));
    W32(r + 32, FloatBelow(b, k128) ? b : k128);
    if (FloatValue(R32(r + 28)) == 0.0f && FloatValue(R32(r + 32)) == 128.0f) {
      W8(r + 137, 0);
      W8(r + 138, R8(r + 139));
      W32(r + 32, 0);
      W32(r + 28, k128);
    }
  }
  const u32 age = R32(r + 16);
  if (age < 1000000) W32(r + 16, age + 1);
}

// The pad selector's draw: a0 = slot (not read); the MenuStringParams at the frame's base.
void F_001BAAF0(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001BAB08, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 r = Selector(game::kSelectorDraw);
  W32(sp + 0, R32(r + 40));
  W32(sp + 4, R32(r + 44));
  W32(sp + 8, kOne);
  W32(sp + 16, R32(r + 0));
  W32(sp + 20, R32(r + 4));
  W32(sp + 24, R32(r + 8));
  W32(sp + 28, R32(r + 28));
  W64(sp + 32, (R64(sp + 32) & ~u64{0xFF}) | 0x48);
  W8(sp + 36, 0);
  W32(sp + 40, 0);
  W32(sp + 44, R32(r + 56 + 4 * R8(r + 138)));
  W8(sp + 48, R8(r + 136));
  W8(sp + 49, 1);
  if (!FloatEqual(R32(r + 28), R32(sp + 40))) CallArgs(c, 0x001BABC8, game::kDrawText, {sp});
  const u32 again = Selector(game::kSelectorDraw);
  if (FloatValue(R32(again + 32)) != 0.0f) {
    W32(sp + 28, R32(again + 32));
    W32(sp + 44, R32(again + 56 + 4 * R8(again + 139)));
    CallArgs(c, 0x001BABFC, game::kDrawText, {sp});
  }
  CallFrom(c, 0x001BAC04, game::kCloseSection);
}

// The pad selector's close: a0 = slot (not read); removes a finished selector.
void F_001BAC20(lifted::Context& c) {
  const u32 r = Selector(game::kSelectorClose);
  if (R8(r + 53) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x001BAC3C, game::kRepeatOff, {0, 0, 0x20});
  CallArgs(c, 0x001BAC4C, game::kRepeatOff, {0, 0, 0x80});
  CallArgs(c, 0x001BAC5C, game::kRepeatOff, {1, 0, 0x20});
  CallArgs(c, 0x001BAC6C, game::kRepeatOff, {1, 0, 0x80});
  const u32 again = Selector(game::kSelectorClose);
  const u32 slot = R32(again + 20);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, 0x001BACAC, game::kHeapFree, {again});
  W32(game::kCurrentSelector, 0);
}

// Input hold on and off, and the step request (the low byte of a0).
void F_001BACC8(lifted::Context&) { W8(Selector(0x001BACC8) + 51, 1); }

void F_001BACD8(lifted::Context&) { W8(Selector(0x001BACD8) + 51, 0); }

void F_001BACE8(lifted::Context& c) { W8(Selector(game::kSelectorStep) + 48, Lo(c, kA0)); }

// ---- the menu text label ----

namespace {

constexpr u32 kBoxEntries = 40;

// The table entry of the first label whose id is id, or kBoxEntries when none has it: one unit at
// read for every entry read, one at pass for every entry passed over.
u32 FindLabel(Context& c, i32 id, u32 read, u32 pass) {
  for (u32 i = 0; i < kBoxEntries; ++i) {
    lifted::LoopHead(c, read);
    const u32 box = R32(game::kBoxTable + 4 * i);
    if (box != 0 && RS32(box + 44) == id) return i;
    lifted::LoopHead(c, pass);
  }
  return kBoxEntries;
}

// The label of an object routine's slot: what the routine does with a slot without one is not
// known.
u32 SlotLabel(Context& c, u32 routine, u32 read, u32 pass) {
  const i32 slot = SLo(c, kA0);
  const u32 i = FindLabel(c, slot, read, pass);
  if (i == kBoxEntries) lifted::UnknownCase(routine, static_cast<u32>(slot));
  return i;
}

// An id routine: the store on the label found, v0 = 1 and v1 = its MenuBox; v0 = 0 for none.
template <typename Store>
void ById(Context& c, u32 read, u32 pass, Store store) {
  const u32 i = FindLabel(c, SLo(c, kA0), read, pass);
  if (i == kBoxEntries) {
    Set(c, kV0, 0);
    return;
  }
  const u32 box = R32(game::kBoxTable + 4 * i);
  store(box);
  Set(c, kV0, 1);
  Set(c, kV1, box);
}

}  // namespace

// The text label's constructor: a0 = BoxLayoutRecord; v0 = v1 = the new MenuBox.
void F_001BACF8(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  u32 j = 0;
  for (;; ++j) {
    if (j == kBoxEntries) lifted::UnknownCase(game::kBox, kBoxEntries);
    lifted::LoopHead(c, 0x001BAD38);
    if (R32(game::kBoxTable + 4 * j) == 0) break;
  }
  const i32 request = RS32(layout + 28);
  if (request > 511) lifted::UnknownCase(game::kBox, static_cast<u32>(request));
  Frame frame(c, 16);
  CallArgs(c, 0x001BAD54, game::kSlotAllocate, {static_cast<u32>(request)});
  u32 slot = Lo(c, kV0);
  if (V0(c) == -1) {
    if (request < 0) lifted::UnknownCase(game::kBox, static_cast<u32>(request));
    slot = static_cast<u32>(request);
    CallArgs(c, 0x001BAD78, game::kHeapFree, {R32(game::kBoxTable + 4 * j)});
    W32(game::kBoxTable + 4 * j, 0);
  }
  W32(game::kUpdateWords + 4 * slot, game::kMenuBoxUpdate);
  W32(game::kDrawWords + 4 * slot, game::kMenuBoxDraw);
  W32(game::kCloseWords + 4 * slot, game::kMenuBoxClose);
  CallArgs(c, 0x001BADD4, game::kAllocate, {64, 0});
  const u32 box = Lo(c, kV0);
  W32(box + 44, slot);
  W32(box + 32, 0);
  W32(game::kBoxTable + 4 * j, box);
  W8(box + 52, 0);
  W8(box + 53, 1);
  W8(box + 54, 0);
  W8(box + 56, 0);
  W8(box + 55, 0);
  W32(box + 0, R32(layout + 16));
  W32(box + 36, R32(layout + 32));
  W32(box + 4, R32(layout + 20));
  W32(box + 16, R32(layout + 0));
  W32(box + 20, R32(layout + 4));
  W32(box + 28, 0);
  W32(box + 24, R32(layout + 8));
  W8(box + 40, R8(layout + 38));
  W32(box + 48, FloatDiv(k128, R32(layout + 24)));
  Set(c, kV0, box);
  Set(c, kV1, box);
}

// The label's update: a0 = its slot.
void F_001BAE98(lifted::Context& c) {
  const u32 box = R32(game::kBoxTable + 4 * SlotLabel(c, game::kMenuBoxUpdate, 0x001BAEC8, 0x001BAEB0));
  if (R32(game::kLeave) != 0) W8(box + 56, 1);
  const bool closing = R32(game::kDecided) != 0 || R8(box + 56) != 0 || R8(box + 54) != 0;
  lifted::LoopHead(c, 0x001BAF2C);
  if (closing && R8(box + 53) != 0) {
    const u32 a = FloatSub(R32(box + 28), R32(game::kFadeOutStep));
    if (FloatValue(a) > 0.0f) {
      W32(box + 28, a);
    } else {
      W32(box + 28, 0);
      W8(box + 55, 1);
    }
  } else {
    lifted::LoopHead(c, 0x001BAF74);
    const u32 a = FloatAdd(R32(box + 28), R32(box + 48));
    W32(box + 28, FloatBelow(a, k128) ? a : k128);
  }
  const u32 age = R32(box + 32);
  if (age < 1000000) W32(box + 32, age + 1);
}

// The label's draw: a0 = its slot.
void F_001BAFD8(lifted::Context& c) {
  const u32 box = R32(game::kBoxTable + 4 * SlotLabel(c, game::kMenuBoxDraw, 0x001BB010, 0x001BAFF8));
  if (R8(box + 52) != 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x001BB04C, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 r = game::kLabelParams;
  const u64 selectors = R64(r + 32);
  W8(r + 49, 1);
  W64(r + 32, (selectors & ~u64{0xFF}) | 0x48);
  W8(r + 36, 0);
  W32(r + 0, R32(box + 0));
  W32(r + 8, kOne);
  W32(r + 4, R32(box + 4));
  W32(r + 16, R32(box + 16));
  W32(r + 20, R32(box + 20));
  W32(r + 24, R32(box + 24));
  W32(r + 40, 0);
  W32(r + 28, R32(box + 28));
  W8(r + 48, R8(box + 40));
  W32(r + 44, R32(box + 36));
  CallArgs(c, 0x001BB0F4, game::kDrawText, {r});
  CallFrom(c, 0x001BB0FC, game::kCloseSection);
}

// The label's close: a0 = its slot; destroys the label once its fade-out has ended.
void F_001BB118(lifted::Context& c) {
  const u32 i = SlotLabel(c, game::kMenuBoxClose, 0x001BB150, 0x001BB138);
  const u32 box = R32(game::kBoxTable + 4 * i);
  if (R8(box + 55) == 0) return;
  ClearMenuSlot(R32(box + 44));
  Frame frame(c, 16);
  CallArgs(c, 0x001BB1B4, game::kHeapFree, {box});
  W32(game::kBoxTable + 4 * i, 0);
}

// Close request by id a0.
void F_001BB1D0(lifted::Context& c) {
  ById(c, 0x001BB204, 0x001BB208, [](u32 box) { W8(box + 54, 1); });
}

// Destroys the label of id a0 at once.
void F_001BB240(lifted::Context& c) {
  const u32 id = Lo(c, kA0);
  const u32 i = FindLabel(c, static_cast<i32>(id), 0x001BB278, 0x001BB2BC);
  if (i == kBoxEntries) return;
  const u32 box = R32(game::kBoxTable + 4 * i);
  ClearMenuSlot(id);
  Frame frame(c, 16);
  CallArgs(c, 0x001BB2A8, game::kHeapFree, {box});
  W32(game::kBoxTable + 4 * i, 0);
}

// Hides the label of id a0.
void F_001BB2D8(lifted::Context& c) {
  ById(c, 0x001BB30C, 0x001BB310, [](u32 box) { W8(box + 52, 1); });
}

// Shows the label of id a0 again.
void F_001BB348(lifted::Context& c) {
  ById(c, 0x001BB378, 0x001BB364, [](u32 box) { W8(box + 52, 0); });
}

// Sets the fade-out flag of the label of id a0 to the low byte of a1.
void F_001BB398(lifted::Context& c) {
  const u32 value = Lo(c, kA1);
  ById(c, 0x001BB3C8, 0x001BB3B4, [value](u32 box) { W8(box + 53, value); });
}

// Sets the x of the label of id a0 to the bits of f12.
void F_001BB3E8(lifted::Context& c) {
  const u32 x = c.fpr[12];
  ById(c, 0x001BB418, 0x001BB404, [x](u32 box) { W32(box + 0, x); });
}

namespace {

// ---- the clipped box creator ----

// BoxLayoutRecord.
constexpr u32 kLayoutRed = 0, kLayoutGreen = 4, kLayoutBlue = 8, kLayoutX = 16, kLayoutY = 20, kLayoutFrames = 24,
              kLayoutSlot = 28, kLayoutText = 32, kLayoutStyle = 38;

constexpr u32 kF0 = 0x00000000, kF128 = 0x43000000;

}  // namespace

// Creator of the clipped box kind: a0 = a BoxLayoutRecord; v0 = the new MenuBox.
void F_001BB438(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  u32 e = 0;
  for (u32 i = 0; i < kBoxEntries; ++i) {
    lifted::LoopHead(c, game::kBoxB3);
    if (R32(game::kBoxTable + 4 * i) == 0) {
      e = game::kBoxTable + 4 * i;
      break;
    }
  }
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kBoxB3 + 8, game::kSlotAllocate, {R32(layout + kLayoutSlot)});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) {
    Set(c, kV0, 0);
    return;
  }
  W32(game::kUpdateWords + 4 * slot, 0x001BAE98);
  W32(game::kDrawWords + 4 * slot, 0x001BB5A8);
  W32(game::kCloseWords + 4 * slot, 0x001BB118);
  CallArgs(c, game::kBoxB3 + 16, game::kAllocate, {64, 0});
  const u32 box = Lo(c, kV0);
  W32(box + 44, slot);
  W32(e, box);
  W8(box + 52, 0);
  W8(box + 53, 1);
  W32(box + 32, 0);
  W8(box + 54, 0);
  W8(box + 56, 0);
  W8(box + 55, 0);
  W32(box + 0, R32(layout + kLayoutX));
  W32(box + 36, R32(layout + kLayoutText));
  W32(box + 4, R32(layout + kLayoutY));
  W32(box + 16, R32(layout + kLayoutRed));
  W32(box + 20, R32(layout + kLayoutGreen));
  W32(box + 28, kF0);
  W32(box + 24, R32(layout + kLayoutBlue));
  W8(box + 40, R8(layout + kLayoutStyle));
  W32(box + 48, FloatDiv(kF128, R32(layout + kLayoutFrames)));
  Set(c, kV0, box);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001B9710, F_001B9710, nullptr, 2008},
    {0x001B9EE8, F_001B9EE8, nullptr, 1720},
    {0x001BA5A0, F_001BA5A0, nullptr, 568},
    {0x001BA7D8, F_001BA7D8, nullptr, 788},
    {0x001BAAF0, F_001BAAF0, nullptr, 300},
    {0x001BAC20, F_001BAC20, nullptr, 164},
    {0x001BACC8, F_001BACC8, nullptr, 16},
    {0x001BACD8, F_001BACD8, nullptr, 12},
    {0x001BACE8, F_001BACE8, nullptr, 12},
    {0x001BACF8, F_001BACF8, nullptr, 416},
    {0x001BAE98, F_001BAE98, nullptr, 320},
    {0x001BAFD8, F_001BAFD8, nullptr, 320},
    {0x001BB118, F_001BB118, nullptr, 184},
    {0x001BB1D0, F_001BB1D0, nullptr, 112},
    {0x001BB240, F_001BB240, nullptr, 152},
    {0x001BB2D8, F_001BB2D8, nullptr, 112},
    {0x001BB348, F_001BB348, nullptr, 80},
    {0x001BB398, F_001BB398, nullptr, 80},
    {0x001BB3E8, F_001BB3E8, nullptr, 80},
    {0x001BB438, F_001BB438, nullptr, 368},
};
// clang-format on
