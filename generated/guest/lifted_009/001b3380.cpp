// The menus' shared services, guest 0x1b3380 up to 0x1b5360, as far as they are translated here:
// the game clock on timer 0 (its interrupt handler, reset and read), the menu camera update with
// the identity, rotation and projection matrices, the menu 3D scene object (creation, update,
// draw, close and removal), the menu data-file tokenizers (digit test, integer, fraction, quoted
// name, line and word), the menu 3D scene's draw packets (the GS register
// packet, the five VU1 uploads and the mesh packets), the resource packs (entry count and entry address, the five pack
// slots with their table load and single-entry load, and the file-region load beneath them), the two menu heaps (reset,
// allocation and release) and the three-slice menu window constructor.
//
// How these functions are written:
//  - The clock's period counter is the small-data word 0x440720; T0_COUNT and T0_MODE are 32-bit
//    device words, read and written in the order the routines give.
//  - The heaps' words are small-data words (the rovers at 0x441470 + 4h, the region-added flags at
//    0x441478 + 4h, the region starts at 0x440b74 and 0x440b78), their HeapRecords lie at
//    0x1d1d980 + 64h; every load and store is a 32-bit word, every address and size a 32-bit
//    unsigned value.
//  - Exhaustion of a heap: when the ring has been searched without a fit, the allocation hands the
//    heap its region again whatever the region-added flag says, as the game's routine does; a
//    request larger than the whole region so searches for ever (each pass charged, see below).
//  - The release finds the heap from the region ranges alone; the two HeapRecord addresses are
//    ignored like any other address outside both regions.
//  - The allocation's search and the release's ring walk charge one unit a pass at the routine's
//    entry; so do the window constructor's window-table scan.
//  - The camera update opens its 128-byte frame (the angle and then the translation vector at
//    sp + 0, the matrix at sp + 16). The rotation opens its 176-byte frame with the rotation
//    matrix at sp + 0; its six cosine and sine calls and the product stand at entry + 8 ...
//    + 56. The matrices are written as sixteen words in ascending order.
//  - The tokenizers read their text as bytes from a0 on; the number routines call the digit test
//    for every character they look at. Every loop of theirs charges one unit a pass at the
//    routine's entry. The copies stop only at their delimiters, as the game's do.
//  - The scene object's creation opens its 176-byte frame (the initial matrices L at sp + 0 and K
//    at sp + 64), its draw its 336-byte frame (the projection's far distance at sp + 0, the part
//    matrix at sp + 16, the part matrix times L at sp + 80, the zero vectors at sp + 144). The
//    draw's part loop charges one unit a pass at the routine's entry. Float comparisons are those
//    of the values the bit patterns stand for.
//  - The creation when slot 0 is taken (the slot allocator answers -1): nothing is created, so the
//    record, the word 0x440acc and slot 0's handler words stay as the existing object left them.
//  - The draw packets are written as words and doublewords in ascending order, data quadwords as
//    whole aligned quadwords. The mesh packets' group, strip and vertex loops charge one unit a
//    pass at the routine's entry.
//  - The window constructor opens its 128-byte frame and writes none of it. It continues at the
//    code address that the kind's word of the five-word table at 0x434f90 (game data, read at each
//    call) holds, and is written in the per-instruction form: its entry and the five region sets
//    (0x1b511c, 0x1b516c, 0x1b51bc, 0x1b5250, 0x1b52c4) cut it into stretches, each charged on
//    every arrival, one unit for each of its instructions up to the next named address (the
//    entry's 227, the sets' 20, 20, 37, 29 and 39); a table word inside a stretch enters it there
//    (charged from that instruction, its step run as from its first), and a word outside the
//    routine is a tail jump. The window-table scan charges each pass after the first one unit at
//    the entry. A region set's conversions count their sites from the set's address.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- menu windows ----

constexpr u32 kWindowEntries = 128;
constexpr u32 kWindowRecordBytes = 432;
constexpr u32 kCentre = 0x90, kLeftCap = 0xF0, kRightCap = 0x150;

// Single-precision constants of the window's arithmetic (bit patterns).
constexpr u32 kHalf = 0x3F000000, kOneF = 0x3F800000, kQuarter = 0x3E800000;
constexpr u32 k240 = 0x43700000, k110 = 0x42DC0000, k15 = 0x41700000;
constexpr u32 k96 = 0x42C00000, k112 = 0x42E00000, k144 = 0x43100000, k128 = 0x43000000;
constexpr u32 k180 = 0x43340000, k224 = 0x43600000;

// ---- game clock ----

constexpr u32 kT0Count = 0x10000000, kT0Mode = 0x10000010;
constexpr u32 kCountsPerPeriod = 60000, kEquf = 0x400;

// ---- menu camera ----

// ---- tokenizers ----

constexpr u32 k10 = 0x41200000, k48 = 0x42400000;
constexpr u64 kDouble10 = 0x4024000000000000ull;

// The digit test of the guest on the character at a, called from site.
bool IsDigit(Context& c, u32 site, u32 a) {
  CallArgs(c, site, game::kDigitTest, {R8(a)});
  return Lo(c, kV0) != 0;
}

// Where a number token's digits start: 1 past a sign, else 0.
u32 AfterSign(u32 c0) { return c0 == '+' || c0 == '-' ? 1 : 0; }

// acc x 10 + the digit's code - 48, in single precision.
u32 TakeDigit(u32 acc, u32 code) { return FloatSub(FloatAdd(FloatMul(acc, k10), FloatFromInt(code)), k48); }

// ---- menu 3D scene object ----

constexpr u32 kInitialK = 0x00434F50;
constexpr u32 kSceneKy = 0x0043FA7C, kSpinSpeeds = 0x0043FA80, kSpinUpper = 0x0043FA90, kSpinWrap = 0x0043FA94;
constexpr u32 kSpinLower = 0x0043FA98, kStepL01 = 0x0043FA9C, kStepL02 = 0x0043FAA0, kZoomIn = 0x0043FAA4;
constexpr u32 kZoomOut = 0x0043FAA8, kFlatten = 0x0043FAAC, kFadeIn01 = 0x0043FAB0, kFadeIn23 = 0x0043FAB4;
constexpr u32 kFadeOut01 = 0x0043FAB8, kFadeOut23 = 0x0043FABC, kSceneZn = 0x0043FAC0, kStandardZn = 0x0043FAC4;
constexpr u32 kMinusOne = 0xBF800000, k360 = 0x43B40000, k300 = 0x43960000;
constexpr u32 k290 = 0x43910000, k50 = 0x42480000, k100 = 0x42C80000, k65536 = 0x47800000;
constexpr u32 k2048 = 0x45000000, k512 = 0x44000000;
constexpr u32 kTest1 = 0x47, kTest1Value = 0x71001;

u32 Scene() { return R32(game::kSceneWord440ACC); }

// Clears slot s's three handler words, frees the record and clears the scene word.
void RemoveScene(Context& c, u32 site, u32 scene) {
  const u32 slot = R32(scene + 0);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, site, game::kHeapFree, {scene});
  W32(game::kSceneWord440ACC, 0);
}

// A projection into P from d, kx, ky, zn (ox = oy = 2048, zf = n = 1, f = 65536 at sp + 0).
void SetProjection(Context& c, u32 site, u32 sp, u32 d, u32 ky, u32 zn) {
  W32(sp, k65536);
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, site, game::kProjection, {d, kOneF, ky, k2048, k2048, kOneF, zn, kOneF});
}

// ---- menu 3D scene draw packets ----

constexpr u32 kFlush = 0x11000000, kMscalf = 0x15000000, kMscnt = 0x17000000;

// ADDR of a chain tag: the packet pointer when the link flag is set, else 0.
u32 LinkAddress(const Context& c, unsigned flag) { return c.gpr[flag] != 0 ? R32(game::kSecondPacket) : 0; }


// ---- resource packs ----

constexpr u32 kPackSlotBytes = 0x2080, kPackNameField = 0x2000;

u32 PackSlot(u32 slot) { return game::kPackSlots + kPackSlotBytes * slot; }

// ---- heaps ----

constexpr u32 kNext = 0, kSize = 4, kUnit = 64;
constexpr u32 kRegionUnits0 = 0x8000, kRegionUnits1 = 0x1E000;
constexpr u32 kRegionLast1 = 0x77FFFF;


bool WindowNamed(u32 t) {
  return t == game::kWindow || t == game::kSetRows72 || t == game::kSetRows88 || t == game::kSetRowsOffset ||
         t == game::kSetRows168 || t == game::kSetRows128;
}

// The three blocks of window w side by side: rows v0..v1 shared, columns a..b (left cap), b..d
// (centre), d..e (right cap).
void PutRegions(u32 w, u32 v0, u32 v1, u32 a, u32 b, u32 d, u32 e) {
  StoreFourWords(w + kLeftCap, a, v0, b, v1);
  StoreFourWords(w + kCentre, b, v0, d, v1);
  StoreFourWords(w + kRightCap, d, v0, e, v1);
}

}  // namespace

// Timer-0 compare handler: one more clock period, the compare flag acknowledged; v0 = the count.
void F_001B3380(lifted::Context& c) {
  const u32 periods = R32(game::kClockPeriods) + 1;
  W32(game::kClockPeriods, periods);
  W32(kT0Mode, R32(kT0Mode) | kEquf);
  Set(c, kV0, periods);
}

// Clock reset: the period counter, then T0_COUNT, to 0.
void F_001B33A8(lifted::Context&) {
  W32(game::kClockPeriods, 0);
  W32(kT0Count, 0);
}

// Clock read: v0 = T0_COUNT + periods x 60000, v1 = periods x 60000 (32 bits each).
void F_001B33B8(lifted::Context& c) {
  const u32 periods = R32(game::kClockPeriods);
  const u32 count = R32(kT0Count);
  const u32 base = periods * kCountsPerPeriod;
  Set(c, kV1, base);
  Set(c, kV0, count + base);
}

// Menu camera update: V from MenuCamera, then W = V x P.
void F_001B3B10(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 v = frame.Sp(), m = frame.Sp() + 16;
  W32(v + 0, FloatNeg(R32(game::kMenuCamera + 0)));
  W32(v + 4, FloatNeg(R32(game::kMenuCamera + 4)));
  W32(v + 8, FloatNeg(R32(game::kMenuCamera + 8)));
  W32(v + 12, R32(game::kMenuCamera + 12));
  CallArgs(c, 0x001B3B18, game::kIdentity, {m});
  CallArgs(c, 0x001B3B20, game::kRotate1B3C40, {m, m, v});
  W32(v + 0, FloatNeg(R32(game::kMenuCamera + 16)));
  W32(v + 4, FloatNeg(R32(game::kMenuCamera + 20)));
  W32(v + 8, FloatNeg(R32(game::kMenuCamera + 24)));
  W32(v + 12, R32(game::kMenuCamera + 28));
  CallArgs(c, 0x001B3B28, game::kTransform, {v, m, v});
  CallArgs(c, 0x001B3B30, game::kTranslate, {game::kWorldView, m, v});
  CallArgs(c, 0x001B3B38, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

// Identity matrix at a0.
void F_001B3BF0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  for (u32 i = 0; i < 16; ++i) W32(m + 4 * i, i % 5 == 0 ? kOneF : 0);
}

// a0 = a1 x R(ax, ay, az), the angles at a2.
void F_001B3C40(lifted::Context& c) {
  const u32 out = Lo(c, kA0), in = Lo(c, kA1), angles = Lo(c, kA2);
  Frame frame(c, 176);
  const u32 r = frame.Sp();
  const u32 cx = CallFloats(c, 0x001B3C48, game::kCos, {R32(angles + 0)});
  const u32 cy = CallFloats(c, 0x001B3C50, game::kCos, {R32(angles + 4)});
  const u32 cz = CallFloats(c, 0x001B3C58, game::kCos, {R32(angles + 8)});
  const u32 sx = CallFloats(c, 0x001B3C60, game::kSine, {R32(angles + 0)});
  const u32 sy = CallFloats(c, 0x001B3C68, game::kSine, {R32(angles + 4)});
  const u32 sz = CallFloats(c, 0x001B3C70, game::kSine, {R32(angles + 8)});
  const u32 sxsy = FloatMul(sx, sy), cxsy = FloatMul(cx, sy);
  W32(r + 0, FloatMul(cy, cz));
  W32(r + 4, FloatAdd(FloatMul(sxsy, cz), FloatMul(sz, cx)));
  W32(r + 8, FloatSub(FloatMul(sz, sx), FloatMul(cz, cxsy)));
  W32(r + 12, 0);
  W32(r + 16, FloatNeg(FloatMul(sz, cy)));
  W32(r + 20, FloatSub(FloatMul(cz, cx), FloatMul(sxsy, sz)));
  W32(r + 24, FloatAdd(FloatMul(cz, sx), FloatMul(cxsy, sz)));
  W32(r + 28, 0);
  W32(r + 32, sy);
  W32(r + 36, FloatNeg(FloatMul(cy, sx)));
  W32(r + 40, FloatMul(cx, cy));
  W32(r + 44, 0);
  W32(r + 48, 0);
  W32(r + 52, 0);
  W32(r + 56, 0);
  W32(r + 60, kOneF);
  CallArgs(c, 0x001B3C78, game::kProduct, {out, r, in});
}

// View-to-screen matrix at a0 from d, kx, ky, ox, oy, zf, zn, n (f12-f19) and f (sp + 0).
void F_001B3D90(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 d = c.fpr[12], kx = c.fpr[13], ky = c.fpr[14], ox = c.fpr[15], oy = c.fpr[16];
  const u32 zf = c.fpr[17], zn = c.fpr[18], n = c.fpr[19], f = R32(Sp(c));
  const u32 depth = FloatSub(f, n);
  for (u32 i = 0; i < 16; ++i) W32(m + 4 * i, 0);
  W32(m + 0, FloatMul(d, kx));
  W32(m + 20, FloatMul(d, ky));
  W32(m + 32, ox);
  W32(m + 36, oy);
  W32(m + 40, FloatDiv(FloatAdd(FloatMul(f, zf), FloatMul(n, FloatNeg(zn))), depth));
  W32(m + 44, kOneF);
  W32(m + 56, FloatDiv(FloatMul(FloatSub(zn, zf), FloatMul(n, f)), depth));
}

// Integer token at a0: v0 = its value, [a1] = the characters used.
void F_001B3780(lifted::Context& c) {
  const u32 text = Lo(c, kA0), count = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 c0 = R8(text);
  u32 i = AfterSign(c0), n = 0;
  for (;;) {
    lifted::LoopHead(c, game::kParseNumber);
    if (!IsDigit(c, 0x001B3788, text + i)) break;
    n = n * 10 + R8(text + i) - 48;
    ++i;
  }
  W32(count, i);
  Set(c, kV0, c0 == '-' ? 0 - n : n);
}

// Fraction token at a0: f0 = its value, [a1] = the characters used, v0 = 0.
void F_001B3838(lifted::Context& c) {
  const u32 text = Lo(c, kA0), count = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 c0 = R8(text);
  u32 i = AfterSign(c0), acc = 0;
  for (;;) {
    lifted::LoopHead(c, 0x001B3838);
    if (!IsDigit(c, 0x001B3840, text + i)) break;
    acc = TakeDigit(acc, R8(text + i));
    ++i;
  }
  if (R8(text + i) == '.') ++i;
  u32 scale = kOneF;
  for (;;) {
    lifted::LoopHead(c, 0x001B3838);
    if (!IsDigit(c, 0x001B3848, text + i)) break;
    acc = TakeDigit(acc, R8(text + i));
    c.fpr[12] = scale;
    CallFrom(c, 0x001B3850, game::kToDouble);
    c.gpr[kA0] = c.gpr[kV0];
    c.gpr[kA1] = kDouble10;
    CallFrom(c, 0x001B3858, game::kDoubleMul);
    c.gpr[kA0] = c.gpr[kV0];
    CallFrom(c, 0x001B3860, game::kToFloat);
    scale = c.fpr[0];
    ++i;
  }
  W32(count, i);
  if (c0 == '-') acc = FloatNeg(acc);
  c.fpr[0] = FloatDiv(acc, scale);
  Set(c, kV0, 0);
}

// Quoted name at a0: "sim:" and the name to a2; v0 = 1, or -1 without a leading quote.
void F_001B39A8(lifted::Context& c) {
  const u32 text = Lo(c, kA0), count = Lo(c, kA1), out = Lo(c, kA2);
  if (R8(text) != '"') {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  W8(out + 0, 's');
  W8(out + 1, 'i');
  W8(out + 2, 'm');
  W8(out + 3, ':');
  u32 l = 0;
  for (;;) {
    lifted::LoopHead(c, 0x001B39A8);
    const u32 ch = R8(text + 1 + l);
    if (ch == '"') break;
    W8(out + 4 + l, ch);
    ++l;
  }
  W32(count, l + 2);
  W8(out + 4 + l, 0);
  Set(c, kV0, 1);
}

// Line at a0, copied to a2 without its newline; [a1] = v0 = the characters used.
void F_001B3A30(lifted::Context& c) {
  const u32 text = Lo(c, kA0), count = Lo(c, kA1), out = Lo(c, kA2);
  u32 l = 0;
  for (;;) {
    lifted::LoopHead(c, game::kCopyLine);
    const u32 ch = R8(text + l);
    if (ch == '\n') break;
    W8(out + l, ch);
    ++l;
  }
  W32(count, l + 1);
  W8(out + l, 0);
  Set(c, kV0, l + 1);
}

// Word at a0, copied to a2 with a blank for every '^'; [a1] = v0 = the characters used.
void F_001B3A88(lifted::Context& c) {
  const u32 text = Lo(c, kA0), count = Lo(c, kA1), out = Lo(c, kA2);
  u32 l = 0;
  for (;;) {
    lifted::LoopHead(c, game::kCopyWord);
    const u32 ch = R8(text + l);
    if (ch == '\n' || ch == ' ') break;
    W8(out + l, ch == '^' ? ' ' : ch);
    ++l;
  }
  W32(count, l + 1);
  W8(out + l, 0);
  Set(c, kV0, l + 1);
}

// Digit test: v0 = 1 when the low byte of a0 is '0' to '9'.
void F_001B3AF8(lifted::Context& c) { Set(c, kV0, ((Lo(c, kA0) - 0x30) & 0xFF) < 10 ? 1 : 0); }

// Menu 3D scene object creation: the record from heap 0, the handlers in slot 0.
void F_001B3E20(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  CallArgs(c, 0x001B3E28, game::kFill, {sp, 0, 64});
  for (u32 i = 0; i < 64; i += 16) StoreQuad(sp + 64 + i, LoadQuad(kInitialK + i));
  W32(sp + 4, kOneF);
  W32(sp + 8, kMinusOne);
  W32(sp + 32, kMinusOne);
  CallArgs(c, 0x001B3E30, game::kSlotAllocate, {0});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFFu) return;
  W32(game::kUpdateWords + 4 * slot, game::kSceneUpdate);
  W32(game::kDrawWords + 4 * slot, game::kMenuSceneDraw);
  W32(game::kCloseWords + 4 * slot, game::kSceneClose);
  CallArgs(c, 0x001B3E38, game::kAllocate, {400, 0});
  const u32 scene = Lo(c, kV0);
  W32(game::kSceneWord440ACC, scene);
  W8(scene + 384, 0);
  W32(scene + 0, slot);
  W32(scene + 372, R32(kSceneKy));
  for (u32 j = 0; j < 4; ++j) W32(scene + 212 + 4 * j, R32(kSpinSpeeds + 4 * j));
  W32(scene + 208, 0);
  W32(scene + 368, 0);
  CallArgs(c, 0x001B3E40, game::kCopyMatrix, {scene + 16, sp});
  CallArgs(c, 0x001B3E48, game::kCopyMatrix, {scene + 80, sp + 64});
  for (u32 j = 0; j < 4; ++j) {
    W32(scene + 304 + 16 * j, 0);
    W32(scene + 308 + 16 * j, k360);
    W32(scene + 312 + 16 * j, k300);
  }
  for (u32 j = 0; j < 4; ++j) {
    W32(scene + 240 + 16 * j, 0);
    W32(scene + 244 + 16 * j, 0);
    W32(scene + 248 + 16 * j, 0);
    W32(scene + 252 + 16 * j, kOneF);
  }
  for (u32 j = 0; j < 4; ++j) {
    W32(scene + 144 + 16 * j, 0);
    W32(scene + 148 + 16 * j, 0);
    W32(scene + 152 + 16 * j, 0);
    W32(scene + 156 + 16 * j, k128);
  }
  W32(game::kCreatedFlag, 1);
}

// Menu 3D scene update: spin, matrix L, zoom, fade and the done flag.
void F_001B4078(lifted::Context&) {
  const u32 s = Scene();
  const i32 exit = RS32(game::kExitWord);
  for (u32 j = 0; j < 4; ++j) {
    const u32 at = s + 244 + 16 * j;
    const u32 y = FloatAdd(R32(at), R32(s + 212 + 4 * j));
    W32(at, y);
    if (FloatAbove(y, R32(kSpinUpper))) {
      W32(at, FloatSub(y, R32(kSpinWrap)));
    } else if (FloatAbove(R32(kSpinLower), y)) {
      W32(at, FloatAdd(y, R32(kSpinWrap)));
    }
  }
  const u32 l01 = FloatAdd(R32(s + 20), R32(kStepL01));
  W32(s + 20, FloatAbove(l01, 0) ? l01 : 0);
  const u32 l02 = FloatAdd(R32(s + 24), R32(kStepL02));
  W32(s + 24, FloatAbove(0, l02) ? l02 : 0);
  if (exit == 0) {
    const u32 d = FloatAdd(R32(s + 368), R32(kZoomIn));
    W32(s + 368, FloatAbove(k290, d) ? d : k290);
  } else {
    const u32 d = FloatSub(R32(s + 368), R32(kZoomOut));
    if (FloatAbove(d, k50)) {
      W32(s + 368, d);
      const u32 ky = FloatSub(R32(s + 372), R32(kFlatten));
      W32(s + 372, FloatAbove(ky, 0) ? ky : 0);
    } else {
      W32(s + 368, k50);
    }
  }
  const i32 n = RS32(s + 208);
  for (u32 j = 0; j < 4; ++j) {
    const u32 colour = s + 144 + 16 * j;
    if (exit != 0) {
      const u32 step = R32(j < 2 ? kFadeOut01 : kFadeOut23);
      const u32 r = FloatSub(R32(colour), step);
      if (FloatAbove(r, 0)) {
        W32(colour + 0, r);
        W32(colour + 4, FloatSub(R32(colour + 4), step));
        W32(colour + 8, FloatSub(R32(colour + 8), step));
      } else {
        W32(colour + 0, 0);
        W32(colour + 4, 0);
        W32(colour + 8, 0);
      }
    } else if (n <= 64) {
      const u32 step = R32(j < 2 ? kFadeIn01 : kFadeIn23);
      for (u32 k = 0; k < 12; k += 4) W32(colour + k, FloatAdd(R32(colour + k), step));
    } else if (n == 65) {
      for (u32 k = 0; k < 12; k += 4) W32(colour + k, j < 2 ? k50 : k100);
    }
  }
  if (exit != 0 && generated::FloatValue(R32(s + 144)) == 0 && generated::FloatValue(R32(s + 176)) == 0) {
    W8(s + 384, 1);
  }
  W32(s + 208, static_cast<u32>(n + 1));
}

// Menu 3D scene draw: the scene's projection, the four parts' uploads and meshes, then the
// standard menu projection back.
void F_001B4348(lifted::Context& c) {
  Frame frame(c, 336);
  const u32 sp = frame.Sp();
  for (u32 i = 144; i < 176; i += 4) W32(sp + i, 0);
  CallArgs(c, 0x001B4350, game::kZerosUpload, {sp + 144});
  CallArgs(c, 0x001B4358, game::kRegister, {kTest1, kTest1Value, 1, 0});
  SetProjection(c, 0x001B4360, sp, R32(Scene() + 368), R32(Scene() + 372), R32(kSceneZn));
  CallArgs(c, 0x001B4368, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
  CallArgs(c, 0x001B4370, game::kMatrixS80, {Scene() + 80, 1, 0});
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kMenuSceneDraw);
    CallArgs(c, 0x001B4378, game::kRegister, {kTest1, kTest1Value, 1, 0});
    CallArgs(c, 0x001B4380, game::kUploadColour, {Scene() + 144 + 16 * j, 1, 0});
    CallArgs(c, 0x001B4388, game::kIdentity, {sp + 16});
    CallArgs(c, 0x001B4390, game::kRotate1B3C40, {sp + 16, sp + 16, Scene() + 240 + 16 * j});
    CallArgs(c, 0x001B4398, game::kTranslate, {sp + 16, sp + 16, Scene() + 304 + 16 * j});
    CallArgs(c, 0x001B43A0, game::kProduct, {sp + 80, Scene() + 16, sp + 16});
    CallArgs(c, 0x001B43A8, game::kProduct, {sp + 16, game::kWorldToScreen, sp + 16});
    CallArgs(c, 0x001B43B0, game::kView, {sp + 16, 1, 0});
    CallArgs(c, 0x001B43B8, game::kUploadScene, {sp + 80, 5, 1});
    CallArgs(c, 0x001B43C0, game::kPackEntry, {R32(game::kPackWord), j});
    CallArgs(c, 0x001B43C8, game::kMeshPackets, {Lo(c, kV0)});
  }
  SetProjection(c, 0x001B43D0, sp, k512, kHalf, R32(kStandardZn));
  CallArgs(c, 0x001B43D8, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

// Menu 3D scene close: removes the object once its done flag is set.
void F_001B4588(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = Scene();
  if (R8(s + 384) != 0) RemoveScene(c, 0x001B4590, s);
}

// Menu 3D scene removal, at once, when the object exists.
void F_001B45F0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = Scene();
  if (s != 0) RemoveScene(c, 0x001B45F8, s);
}

// GS register packet: a0 register address, a1 value, a2 tag ID, a3 link flag.
void F_001B4650(lifted::Context& c) {
  const u32 p = R32(game::kSecondChain3F8940);
  StoreDmaTag(p, Lo(c, kA2) << 28 | 3, LinkAddress(c, kA3));
  W32(p + 16, 0);
  W32(p + 20, 0);
  W32(p + 24, kFlush);
  W32(p + 28, 0x51000002);
  StorePair(p + 32, 0x1000000000008001ull, 0xE);
  StorePair(p + 48, c.gpr[kA1], Lo(c, kA0));
  W32(game::kSecondChain3F8940, p + 64);
}

// VU1 upload of S's matrix at +80: quadwords 8-11.
void F_001B4750(lifted::Context& c) { WriteVu1UploadOfArgs(c, game::kSecondChain3F8940, game::kSecondPacket, 4, 8); }

// VU1 upload of the part's colour: quadword 7.
void F_001B4800(lifted::Context& c) { WriteVu1UploadOfArgs(c, game::kSecondChain3F8940, game::kSecondPacket, 1, 7); }

// VU1 upload of the part's view matrix: quadwords 0-3.
void F_001B4898(lifted::Context& c) { WriteVu1UploadOfArgs(c, game::kSecondChain3F8940, game::kSecondPacket, 4, 0); }

// VU1 upload of rows 0-2 of the part's scene matrix: quadwords 4-6.
void F_001B4948(lifted::Context& c) { WriteVu1UploadOfArgs(c, game::kSecondChain3F8940, game::kSecondPacket, 3, 4); }

// VU1 upload of two vectors: quadwords 12-13, always a CNT tag without link.
void F_001B49F0(lifted::Context& c) { WriteVu1Upload(game::kSecondChain3F8940, 0x10000003, 0, 2, 12, Lo(c, kA0)); }

// Mesh packets of the MenuSceneMesh at a0: one strip batch per strip, then the RET tag.
void F_001B4A58(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 groups = R32(m + 8);
  for (u32 i = 0; i < groups; ++i) {
    lifted::LoopHead(c, game::kMeshPackets);
    const u32 g = m + 16 + 80 * i;
    const u32 strips = R16(g + 48);
    u32 st = m + R32(g + 52);
    const u32 table_a = m + R32(g + 60), table_b = m + R32(g + 68);
    for (u32 s = 0; s < strips; ++s) {
      lifted::LoopHead(c, game::kMeshPackets);
      const u32 n = R16(st);
      const u32 p = R32(game::kSecondPacket);
      StoreDmaTag(p, 0x10000000 | (3 * n + 8), 0);
      W32(p + 16, 0);
      W32(p + 20, 0);
      W32(p + 24, kFlush);
      W32(p + 28, 0x6C00C000 | (3 * n + 6) << 16);
      StorePair(p + 32, 0x1000400000000004ull | static_cast<u64>(R16(st + 6) & 0x7FF) << 47, 0xE);
      StorePair(p + 48, R64(st + 8), 0x06);
      StorePair(p + 64, R64(st + 24), 0x14);
      StorePair(p + 80, static_cast<u64>(R8(st + 4)) | static_cast<u64>(R8(st + 5)) << 32, 0x42);
      StorePair(p + 96, 0, 0x49);
      StorePair(p + 112, 0x3000000000008000ull | n, 0x412);
      W32(game::kSecondPacket, p + 128);
      st += 32;
      for (u32 v = 0; v < n; ++v) {
        lifted::LoopHead(c, game::kMeshPackets);
        const u32 out = p + 128 + 48 * v;
        StoreQuad(out, LoadQuad(table_a + 16 * R16(st + 0)));
        StoreQuad(out + 16, LoadQuad(table_b + 16 * R16(st + 2)));
        W32(out + 32, R32(st + 8));
        W32(out + 36, R32(st + 12));
        W32(out + 40, kOneF);
        W32(out + 44, 0);
        st += 32;
      }
      const u32 end = p + 128 + 48 * n;
      W32(end + 0, s == 0 ? kMscalf : kMscnt);
      W32(end + 4, 0);
      W32(end + 8, 0);
      W32(end + 12, 0);
      W32(game::kSecondPacket, end + 16);
    }
  }
  const u32 p = R32(game::kSecondPacket);
  StoreDmaTag(p, 0x60000000, 0);
  W32(game::kSecondPacket, p + 16);
}

// Pack entry count: the word at +12.
void F_001B3468(lifted::Context& c) { Set(c, kV0, R32(Lo(c, kA0) + 12)); }

// Pack entry address: the pack plus entry a1's offset word.
void F_001B3470(lifted::Context& c) {
  const u32 pack = Lo(c, kA0);
  Set(c, kV0, pack + R32(pack + 16 + 16 * Lo(c, kA1) + 4));
}

// File-region load: a3 bytes from byte a2 of the file named a0 into a1.
void F_001B33D8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 name = Lo(c, kA0), destination = Lo(c, kA1), offset = Lo(c, kA2), count = Lo(c, kA3);
  CallArgs(c, 0x001B33E0, game::kNamedRead, {name, destination, 0, offset, count});
}

// Pack slot fill: the first 8192 bytes of the file named a1 into slot a0, then its name.
void F_001B3400(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 slot = PackSlot(Lo(c, kA0)), name = Lo(c, kA1);
  CallArgs(c, 0x001B3408, game::kNamedRead, {name, slot, 0, 0, 8192});
  CallArgs(c, 0x001B3410, game::kStringCopy, {slot + kPackNameField, name});
  Set(c, kV0, slot + kPackNameField);
}

// Single-entry load: entry a1 of slot a0's pack into a new block of heap 0.
void F_001B3488(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 slot = PackSlot(Lo(c, kA0));
  const u32 entry = slot + 16 + 16 * Lo(c, kA1);
  const u32 length = R32(entry), offset = R32(entry + 4);
  CallArgs(c, 0x001B3490, game::kHeapAlloc, {length, 0});
  const u32 block = Lo(c, kV0);
  CallArgs(c, 0x001B3498, game::kRegionLoad, {slot + kPackNameField, block, offset, length});
  Set(c, kV0, block);
}

// Heap reset: both heaps back to unset.
void F_001B3508(lifted::Context&) {
  W32(game::kRovers, 0);
  W32(game::kRovers + 4, 0);
  W32(game::kRegionAdded, 0);
  W32(game::kRegionAdded + 4, 0);
}

// Heap allocation: a0 bytes from heap a1, first fit from the rover, cut from a block's tail.
void F_001B3520(lifted::Context& c) {
  const u32 units = ((Lo(c, kA0) + 63) >> 6) + 1;
  const u32 heap = Lo(c, kA1);
  const u32 rover = game::kRovers + 4 * heap;
  if (R32(rover) == 0) {
    const u32 record = game::kHeapRecords + kUnit * heap;
    W32(record + kSize, 0);
    W32(rover, record);
    W32(record + kNext, record);
  }
  u32 prev = R32(rover);
  u32 p = R32(prev + kNext);
  for (;;) {
    lifted::LoopHead(c, game::kHeapAlloc);
    if (R32(p + kSize) >= units) break;
    if (p == R32(rover)) {
      const u32 region = R32(heap == 0 ? game::kHeap0RegionStart : game::kHeap1RegionStart);
      W32(region + kSize, heap == 0 ? kRegionUnits0 : kRegionUnits1);
      Frame frame(c, 16);
      CallArgs(c, 0x001B3528, game::kFree, {region + kUnit});
      p = R32(rover);
      W32(game::kRegionAdded + 4 * heap, 1);
    }
    prev = p;
    p = R32(p + kNext);
  }
  const u32 size = R32(p + kSize);
  if (size == units) {
    W32(prev + kNext, R32(p + kNext));
  } else {
    const u32 front = size - units;
    W32(p + kSize, front);
    p += front * kUnit;
    W32(p + kSize, units);
  }
  W32(rover, prev);
  Set(c, kV0, p + kUnit);
}

// Heap release: the block at a0 back into its heap's ring in address order, merged with free
// neighbours on both sides.
void F_001B3658(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  u32 heap;
  const u32 r0 = R32(game::kHeap0RegionStart);
  if (r0 <= a && a <= r0 + game::kIopEnd) {
    heap = 0;
  } else {
    const u32 r1 = R32(game::kHeap1RegionStart);
    if (!(r1 <= a && a <= r1 + kRegionLast1)) return;
    heap = 1;
  }
  const u32 bp = a - kUnit;
  u32 p = R32(game::kRovers + 4 * heap);
  for (;;) {
    lifted::LoopHead(c, game::kFree);
    const u32 next = R32(p + kNext);
    if (p < bp && bp < next) break;
    if (p >= next && (bp > p || bp < next)) break;
    p = next;
  }
  const u32 next = R32(p + kNext);
  if (bp + R32(bp + kSize) * kUnit == next) {
    W32(bp + kSize, R32(bp + kSize) + R32(next + kSize));
    W32(bp + kNext, R32(next + kNext));
  } else {
    W32(bp + kNext, next);
  }
  if (p + R32(p + kSize) * kUnit == bp) {
    W32(p + kSize, R32(p + kSize) + R32(bp + kSize));
    W32(p + kNext, R32(bp + kNext));
  } else {
    W32(p + kNext, bp);
  }
  W32(game::kRovers + 4 * heap, p);
}

// Three-slice menu window: a MenuWindow record from the WindowLayoutRecord at a0, registered in
// the window table, its handlers in its object slot; v0 = the slot.
void F_001B4D90(lifted::Context& c) {
  const u32 l = Lo(c, kA0);
  Frame frame(c, 128);
  StretchEntry entry;
  u32 at = game::kWindow;
  u32 s = 0, w = 0;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kWindowUpdate, WindowNamed));
    if (at == game::kWindow) {
      u32 i = 0;
      while (i < kWindowEntries && R32(game::kMenuWindowTable + 4 * i) != 0) {
        ++i;
        lifted::LoopHead(c, game::kWindow);
      }
      const u32 request = R32(l + 0x40);
      CallArgs(c, 0x001B4D98, game::kSlotAllocate, {request});
      s = Lo(c, kV0) == 0xFFFFFFFFu ? request : Lo(c, kV0);
      W32(game::kUpdateWords + 4 * s, game::kWindowUpdate);
      W32(game::kDrawWords + 4 * s, game::kWindowDraw);
      W32(game::kCloseWords + 4 * s, game::kWindowClose);
      CallArgs(c, 0x001B4DA0, game::kAllocate, {kWindowRecordBytes, 0});
      w = Lo(c, kV0);
      W32(w + 0x00, s);
      W32(game::kMenuWindowTable + 4 * i, w);
      W32(w + 0x0c, R32(l + 0x44));
      W32(w + 0x04, 0);
      W32(w + 0x08, 0);
      W32(w + 0x3c, 0);
      W32(w + 0x74, R32(l + 0x3c));
      W32(w + 0x78, R32(l + 0x48));
      W32(w + 0x64, R32(l + 0x20));
      W32(w + 0x68, R32(l + 0x24));
      W32(w + 0x6c, R32(l + 0x28));
      W32(w + 0x70, R32(l + 0x2c));
      W8(w + 0x7c, 0);
      W8(w + 0x7d, 1);
      W8(w + 0x7e, 0);
      W8(w + 0x7f, 0);
      W8(w + 0x81, R8(l + 0x4c));
      W8(w + 0x82, R8(l + 0x38));
      W8(w + 0x83, 0);
      W8(w + 0x84, 0);
      W8(w + 0x85, 0);
      const i32 kind = RS8(l + 0x4c);
      if (kind >= 0 && kind <= 4) {
        W32(w + 0x48, R32(l + 0x10));
        W32(w + 0x4c, R32(l + 0x14));
      }
      const u32 left = R32(w + 0x48), right = R32(w + 0x4c), n = R32(l + 0x18);
      const u32 xl = FloatAdd(R32(l + 0x00), left);
      W32(w + 0x10, xl);
      W32(w + 0x14, R32(l + 0x04));
      const u32 xr = FloatSub(R32(l + 0x08), right);
      W32(w + 0x18, xr);
      W32(w + 0x1c, R32(l + 0x0c));
      const u32 half = FloatMul(kHalf, FloatSub(xr, xl));
      const u32 centre = FloatMul(kHalf, FloatAdd(xr, xl));
      const u32 step = FloatDiv(half, FloatAdd(kOneF, n));
      W32(w + 0x30, step);
      W32(w + 0x44, FloatMul(step, R32(l + 0x1c)));
      W32(w + 0x50, FloatDiv(R32(w + 0x70), n));
      W32(w + 0x54, FloatMul(kQuarter, FloatSub(k240, R32(w + 0x64))));
      W32(w + 0x58, FloatMul(kQuarter, FloatSub(k110, R32(w + 0x68))));
      W32(w + 0x5c, FloatMul(kQuarter, FloatSub(k15, R32(w + 0x6c))));
      const u32 b = w + kCentre;
      W32(b + 0x10, centre);
      W32(b + 0x20, centre);
      W32(b + 0x14, R32(l + 0x04));
      W32(b + 0x24, R32(l + 0x0c));
      W32(b + 0x18, kOneF);
      W32(b + 0x28, kOneF);
      W32(b + 0x30, R32(w + 0x64));
      W32(b + 0x34, R32(w + 0x68));
      W32(b + 0x38, R32(w + 0x6c));
      W32(b + 0x3c, 0);
      W8(b + 0x48, 1);
      u64 selectors = R64(b + 0x40);
      selectors = (selectors & ~u64{0x03}) | 0;
      selectors = (selectors & ~u64{0x0c}) | u64{1} << 2;
      selectors = (selectors & ~u64{0x30}) | 0;
      selectors = (selectors & ~u64{0xc0}) | u64{1} << 6;
      W64(b + 0x40, selectors);
      W8(b + 0x44, 0);
      CallArgs(c, 0x001B4DA8, game::kCopyBlock, {w + kLeftCap, b});
      CallArgs(c, 0x001B4DB0, game::kCopyBlock, {w + kRightCap, b});
      if (kind >= 0 && kind <= 4) {
        const u32 target = R32(game::kRegionSets + 4 * static_cast<u32>(kind));
        if (!entry.Jump(target, game::kWindow, game::kWindowUpdate, WindowNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        continue;
      }
      Set(c, kV0, s);
      return;
    }
    const u32 left = R32(w + 0x48), right = R32(w + 0x4c);
    switch (at) {
      case game::kSetRows72:
      case game::kSetRows88: {
        const u32 u1 = ToUnsigned(c, at + 8, left), u2 = ToUnsigned(c, at + 16, FloatSub(k96, right));
        PutRegions(w, at == game::kSetRows72 ? 72 : 88, at == game::kSetRows72 ? 88 : 112, 0, u1, u2, 96);
        break;
      }
      case game::kSetRowsOffset: {
        const u32 v0 = ToUnsigned(c, at + 8, FloatAdd(k112, R32(l + 0x30)));
        const u32 v1 = ToUnsigned(c, at + 16, FloatAdd(k144, R32(l + 0x34)));
        const u32 u1 = ToUnsigned(c, at + 24, left), u2 = ToUnsigned(c, at + 32, FloatSub(k96, left));
        PutRegions(w, v0, v1, 0, u1, u2, 96);
        break;
      }
      case game::kSetRows168: {
        const u32 u1 = ToUnsigned(c, at + 8, FloatAdd(k128, left)), u2 = ToUnsigned(c, at + 16, FloatSub(k224, right));
        PutRegions(w, 168, 224, 128, u1, u2, 224);
        break;
      }
      default: {  // kSetRows128
        const u32 u1 = ToUnsigned(c, at + 8, FloatAdd(k128, left)), u2 = ToUnsigned(c, at + 16, FloatSub(k180, right));
        PutRegions(w, 128, 168, 128, u1, u2, 180);
        break;
      }
    }
    Set(c, kV0, s);
    return;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001B3380, F_001B3380, nullptr, 40},
    {0x001B33A8, F_001B33A8, nullptr, 16},
    {0x001B33B8, F_001B33B8, nullptr, 32},
    {0x001B33D8, F_001B33D8, nullptr, 40},
    {0x001B3400, F_001B3400, nullptr, 104},
    {0x001B3468, F_001B3468, nullptr, 8},
    {0x001B3470, F_001B3470, nullptr, 24},
    {0x001B3488, F_001B3488, nullptr, 128},
    {0x001B3508, F_001B3508, nullptr, 24},
    {0x001B3520, F_001B3520, nullptr, 312},
    {0x001B3658, F_001B3658, nullptr, 296},
    {0x001B3780, F_001B3780, nullptr, 184},
    {0x001B3838, F_001B3838, nullptr, 368},
    {0x001B39A8, F_001B39A8, nullptr, 136},
    {0x001B3A30, F_001B3A30, nullptr, 88},
    {0x001B3A88, F_001B3A88, nullptr, 112},
    {0x001B3AF8, F_001B3AF8, nullptr, 24},
    {0x001B3B10, F_001B3B10, nullptr, 224},
    {0x001B3BF0, F_001B3BF0, nullptr, 80},
    {0x001B3C40, F_001B3C40, nullptr, 336},
    {0x001B3D90, F_001B3D90, nullptr, 144},
    {0x001B3E20, F_001B3E20, nullptr, 600},
    {0x001B4078, F_001B4078, nullptr, 720},
    {0x001B4348, F_001B4348, nullptr, 576},
    {0x001B4588, F_001B4588, nullptr, 104},
    {0x001B45F0, F_001B45F0, nullptr, 96},
    {0x001B4650, F_001B4650, nullptr, 256},
    {0x001B4750, F_001B4750, nullptr, 176},
    {0x001B4800, F_001B4800, nullptr, 152},
    {0x001B4898, F_001B4898, nullptr, 176},
    {0x001B4948, F_001B4948, nullptr, 168},
    {0x001B49F0, F_001B49F0, nullptr, 104},
    {0x001B4A58, F_001B4A58, nullptr, 824},
    {0x001B4D90, F_001B4D90, nullptr, 1488},
};
// clang-format on
