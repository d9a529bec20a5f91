// List screen 3's per-frame and pass-B routines and list screen 4's set-up, loading routines and
// per-frame routine (guest 0x21a7f8-0x21e2ff).
//
// How these functions are written:
//  - List screen 3's pass-B routine 0x21bb10 has no loop and charges no budget. It reads the
//    screen slot from the state record, not from a0. Its five calls stand at the sites its
//    description gives; the four auto-repeat calls get a0, a1 and a2 each, the free call a0 = the
//    record and a1 = the pass-A word table 0x4244c0, a2 left from the call before.
//  - List screen 4's set-up 0x21bba8 charges its six loop heads (0x21bd18, 0x21bdc0, 0x21bdf8,
//    0x21bf18, 0x21c760, 0x21c798) as its description places them, saves f20-f31 in its 304-byte
//    frame and loads them back before the return. It makes the text-width call of the first
//    dialog message line (site 0x21c89c, a1 = sp) as the game does and keeps its result nowhere:
//    the dialog block's +40 holds 116.0. It leaves the count of marked positions unbounded, as
//    the game does: more than 47 would write past the record's window area.
//  - The entry file routines: 0x21cb58 saves ra, s1 and s0 in its 48-byte frame (on both of its
//    ways out) and holds s0 = 0x420000, s1 = 0x421980 over its calls; 0x21ca30 lowers sp by 96
//    and writes nothing there. 0x21ca30 uses the kind-3 search's result unchecked, as the game
//    does: a file without a kind-3 part takes the word at +0x30 or +0x2c as the part's offset.
//    Its picture loop is charged at its head 0x21cb10.
//  - The page file routine 0x21cc08 saves s0-s5 and ra in its 112-byte frame and loads them
//    back on each way out. Its slot clearing loop charges 0x21cd88 once for each slot it clears;
//    part sizes are copied unchecked against the block sizes, as the game does.
//  - Not built here yet: 0x21a7f8, 0x21cea8.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

#include <initializer_list>
#include <tuple>

namespace {

using namespace lifted::slice;

constexpr u32 kState3Word = 0x00440D48;
constexpr u32 kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kRepeatOff = 0x00277CB0, kFree = 0x001ED900;

// ListScreen3State fields.
constexpr u32 kState3Slot = 2496, kState3Close = 2517;

constexpr u32 kState4Word = 0x00440D58, kFlagTableA = 0x00440BC4, kFlagTableB = 0x00440BC0;
constexpr u32 kCursorWord0 = 0x0041EAD0, kCursorWord1 = 0x0041EAD4;
constexpr u32 kPageReadStarted = 0x004415D8, kLoadStep = 0x00440BD2, kPageCount = 0x004415CC;
constexpr u32 kPageFileIndex = 0x004415D4, kMoveState = 0x0042198D, kHandshake = 0x0042198C;
constexpr u32 kSlotWord4 = 0x00421980;
constexpr u32 kTakeScreenSlot = 0x001ED8A8, kAllocate = 0x001ED8E0, kFindList = 0x001EEB90;
constexpr u32 kFindName = 0x001EEB20, kFindMessage = 0x001EEB58, kTextCentre = 0x001EDC10;
constexpr u32 kRepeatOn = 0x00277C28, kScreenPass = 0x001DF070;
constexpr u32 kListTexts = 0x00407264, kNameTexts = 0x003FF464, kMessageTexts = 0x00404CB0;

// ListScreen4State fields.
constexpr u32 kBar4 = 0x1F40, kMarker4 = 0x1F80, kImages4 = 0x1FC0, kIndicators4 = 0x2080;
constexpr u32 kBoxes4 = 0x2140, kDialog4 = 0x2AA0, kSlot4 = 0x2B0C, kFrame4 = 0x2B10, kExit4 = 0x2B14;
constexpr u32 kEntry4 = 0x2B1C, kCategory4 = 0x2B20, kSavedCursor4 = 0x2B24, kMoveFrames4 = 0x2B54;
constexpr u32 kCount4 = 0x2B56, kVisible4 = 0x2B58, kReturnTop4 = 0x2B5A, kTop4 = 0x2B5B;
constexpr u32 kBottom4 = 0x2B5C, kCursor4 = 0x2B5D, kClosing4 = 0x2B5E, kClose4 = 0x2B60;

u32 State4() { return R32(kState4Word); }

// One WindowLayoutRecord of list screen 4 (the fields every entry shares included).
struct Window4 {
  u32 left, top, right, bottom;
  u32 inset = Imm(16.0f);
  u32 c32 = Imm(5.0f), c36 = Imm(125.0f), c40 = Imm(150.0f), c48 = 0, c52 = 0;
  u32 w56 = 0xFFFFFFFF, w60 = 0xFFFFFFFF, w72 = 0xFFFFFFFF;
  u32 b76 = 1;
};

void PutWindow4(u32 e, u32 id, const Window4& w) {
  const u32 r = State4() + 80 * e;
  W32(r + 0, w.left);
  W32(r + 4, w.top);
  W32(r + 8, w.right);
  W32(r + 12, w.bottom);
  W32(r + 16, w.inset);
  W32(r + 20, w.inset);
  W32(r + 24, Imm(5.0f));
  W32(r + 28, Imm(50.0f));
  W32(r + 32, w.c32);
  W32(r + 36, w.c36);
  W32(r + 40, w.c40);
  W32(r + 44, Imm(128.0f));
  W32(r + 48, w.c48);
  W32(r + 52, w.c52);
  W32(r + 56, w.w56);
  W32(r + 60, w.w60);
  W32(r + 64, id);
  W32(r + 68, 1);
  W32(r + 72, w.w72);
  W8(r + 76, w.b76);
  W8(r + 77, 255);
}

// An image (blend byte 68) or indicator (72) layout record of list screen 4.
void PutSprite4(u32 r, u32 x0, u32 y0, u32 x1, u32 y1, u32 g, u32 b, u32 blend,
                std::initializer_list<u32> texels, u32 kind, u32 id) {
  W32(r + 0, x0);
  W32(r + 4, y0);
  W32(r + 16, x1);
  W32(r + 20, y1);
  W32(r + 32, Imm(255.0f));
  W32(r + 36, g);
  W32(r + 40, b);
  W64(r + 48, (R64(r + 48) & ~u64{0xFF}) | blend);
  W8(r + 52, 0);
  u32 o = 56;
  for (u32 t : texels) {
    W32(r + o, t);
    o += 4;
  }
  W32(r + 72, kind);
  W32(r + 76, id);
  W8(r + 80, 1);
}

void PutBox4(u32 j, u32 x, u32 y, u32 id, u32 text) {
  const u32 b = State4() + kBoxes4 + 48 * j;
  W8(b + 38, 1);
  W32(b + 20, y);
  W32(b + 16, x);
  W32(b + 24, Imm(10.0f));
  W32(b + 28, id);
  W32(b + 0, Imm(210.0f));
  W32(b + 4, Imm(210.0f));
  W32(b + 8, Imm(210.0f));
  W32(b + 32, text);
}

constexpr u32 kEntryFileWord = 0x00421984, kShownFileWord = 0x00421988, kDiscDoneWord = 0x002AD32C;
constexpr u32 kCategoryFileBase = 0x003EEAA0;
constexpr u32 kReadFile = 0x001ADEC0, kFindPart = 0x001EDEE0, kCategoryRecord = 0x001F03F0;
constexpr u32 kUploadPicture = 0x001FA2D8;
constexpr u32 kRecordSlots4 = 0x2B4C, kPictureSlots4 = 0x2B2C;
constexpr u32 kPageFileWord = 0x004415C8, kPageFileTable = 0x00440BF8;
constexpr u32 kCopy = 0x0029DF98, kFill = 0x0029E048;

bool Marked(u32 a, u32 b, u32 at) { return RS8(a + at) != 0 || RS8(b + at) != 0; }

}  // namespace

// List screen 3's pass-B routine: once the close request is set it turns off the auto-repeat of
// Up and Down on both pad ports, clears the screen's slot words, frees the state record and
// clears its pointer. v0 and v1: the record's address and 0 while nothing closes, else what the
// free routine leaves.
void F_0021BB10(lifted::Context& c) {
  u32 s = R32(kState3Word);
  const i32 close = RS8(s + kState3Close);
  Set(c, kV0, s);
  Set(c, kV1, static_cast<u32>(close));
  if (close == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x0021BB2C, kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x0021BB3C, kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x0021BB4C, kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x0021BB5C, kRepeatOff, {1, 0, 0x40});
  s = R32(kState3Word);
  const u32 slot = R32(s + kState3Slot);
  W32(kPassA + 4 * slot, 0);
  W32(kPassB + 4 * slot, 0);
  Set(c, kV0, kPassA + 4 * slot);
  Set(c, kV1, kPassB + 4 * slot);
  Set(c, kA0, s);
  Set(c, kA1, kPassA);
  CallFrom(c, 0x0021BB8C, kFree);
  W32(kState3Word, 0);
}

// List screen 4's set-up: a0 = the entry chosen in list screen 3, a1 = its window top to return
// to. Takes a screen slot, fills ListScreen4State with every layout record, counts the marked
// positions of the category and selects the first, clears the loading state, turns on the
// auto-repeat of Up and Down and creates the screen-pass object. Registers other than sp, ra and
// f20-f31 end as the last call leaves them.
void F_0021BBA8(lifted::Context& c) {
  const u64 entry = c.gpr[kA0];
  const u32 L = Lo(c, kA0), a1 = Lo(c, kA1);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 304);
  for (u32 k = 0; k < 12; ++k) W32(sp + 208 + 8 * k, c.fpr[20 + k]);

  CallFrom(c, 0x0021BC08, kTakeScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(kPassA + 4 * slot, 0x0021CEA8);
  W32(kPassB + 4 * slot, 0x0021E300);
  CallArgs(c, 0x0021BC4C, kAllocate, {11120, 0});
  W32(kState4Word, Lo(c, kV0));

  W8(State4() + kCursor4, 0);
  W32(State4() + kSlot4, slot);
  W32(State4() + kFrame4, 0);
  W32(State4() + kExit4, 0);
  W16(State4() + kMoveFrames4, 0);
  W8(State4() + kClosing4, 0);
  W8(State4() + kTop4, 0);
  W8(State4() + kBottom4, 11);
  W8(State4() + kReturnTop4, a1);
  W32(State4() + kSavedCursor4, R32(kCursorWord0));
  W32(State4() + kSavedCursor4 + 4, R32(kCursorWord1));
  W32(kCursorWord1, 0);
  W32(kPageReadStarted, 0);
  W8(kLoadStep, 0);
  W32(kCursorWord0, 0);
  W32(kPageCount, 0);
  W32(kPageFileIndex, 0);
  W8(State4() + kClose4, 0);
  W32(State4() + kCategory4, L);
  W32(State4() + kEntry4, L);
  if (static_cast<i64>(entry) >= 11) W32(State4() + kCategory4, L + 1);

  // The marked positions of the category.
  W16(State4() + kCount4, 0);
  const u32 row = R32(State4() + kCategory4) << 6;
  const u32 ta = R32(kFlagTableA), tb = R32(kFlagTableB);
  for (u32 q = 0; q < 64; ++q) {
    lifted::LoopHead(c, 0x0021BD18);
    if (Marked(ta, tb, row + q)) W16(State4() + kCount4, R16(State4() + kCount4) + 1);
  }
  const u32 n16 = R16(State4() + kCount4);
  W16(State4() + kVisible4, n16);
  if (RS16(State4() + kCount4) > 12) W16(State4() + kVisible4, 12);
  W8(kMoveState, 0);
  W8(kHandshake, 0);

  u32 first = 0;
  if (!Marked(ta, tb, 64 * R32(State4() + kCategory4))) {
    for (;;) {
      ++first;
      lifted::LoopHead(c, 0x0021BDC0);
      if (first > 63) {
        first = 64;
        break;
      }
      if (Marked(ta, tb, 64 * R32(State4() + kCategory4) + first)) {
        lifted::LoopHead(c, 0x0021BDF8);
        break;
      }
    }
  }
  W32(kSlotWord4, first);

  // The windows: header, the rows, the bottom line and the four on the right.
  PutWindow4(0, 15, {.left = Imm(164.0f), .top = Imm(24.0f), .right = Imm(464.0f), .bottom = Imm(40.0f), .b76 = 0});
  u32 top = Imm(52.0f);
  for (i32 i = 0; i < RS16(State4() + kCount4); ++i) {
    lifted::LoopHead(c, 0x0021BF18);
    const u32 n = static_cast<u32>(RS16(State4() + kCount4));
    const u32 bottom = generated::FloatAdd(top, Imm(24.0f));
    const u32 ui = static_cast<u32>(i);
    PutWindow4(1 + ui, 16 + ui,
               {.left = Imm(16.0f), .top = top, .right = Imm(196.0f), .bottom = bottom, .w56 = ui, .w60 = 0, .w72 = 0});
    PutWindow4(n + 2 + ui, n + 17 + ui,
               {.left = Imm(200.0f), .top = top, .right = Imm(224.0f), .bottom = bottom, .inset = Imm(5.0f)});
    top = generated::FloatAdd(top, Imm(28.0f));
  }
  const u32 n = static_cast<u32>(RS16(State4() + kCount4));
  PutWindow4(n + 1, n + 16,
             {.left = Imm(16.0f), .top = Imm(392.0f), .right = Imm(624.0f), .bottom = Imm(424.0f), .b76 = 2});
  PutWindow4(2 * n + 2, 2 * n + 17,
             {.left = Imm(264.0f), .top = Imm(52.0f), .right = Imm(444.0f), .bottom = Imm(76.0f)});
  PutWindow4(2 * n + 3, 2 * n + 18,
             {.left = Imm(288.0f), .top = Imm(84.0f), .right = Imm(552.0f), .bottom = Imm(108.0f),
              .c32 = Imm(2.0f), .c36 = Imm(99.0f), .c40 = Imm(119.0f), .b76 = 2});
  PutWindow4(2 * n + 4, 2 * n + 19,
             {.left = Imm(288.0f), .top = Imm(108.0f), .right = Imm(552.0f), .bottom = Imm(272.0f),
              .c32 = Imm(2.0f), .c36 = Imm(59.0f), .c40 = Imm(69.0f), .c48 = Imm(1.0f), .c52 = Imm(-1.0f), .b76 = 2});
  PutWindow4(2 * n + 5, 2 * n + 20,
             {.left = Imm(288.0f), .top = Imm(272.0f), .right = Imm(552.0f), .bottom = Imm(376.0f),
              .c32 = Imm(2.0f), .c36 = Imm(99.0f), .c40 = Imm(119.0f), .c48 = Imm(1.0f), .c52 = Imm(-1.0f), .b76 = 2});

  // The bar and the marker.
  for (const auto& [at, x0, x1, w32, id] : {std::tuple{kBar4, Imm(12.0f), Imm(200.0f), 12u, 165u},
                                            std::tuple{kMarker4, Imm(196.0f), Imm(228.0f), n, 166u}}) {
    const u32 r = State4() + at;
    W32(r + 0, x0);
    W32(r + 4, Imm(48.0f));
    W32(r + 8, x1);
    W32(r + 12, Imm(80.0f));
    W32(r + 16, Imm(28.0f));
    W32(r + 32, w32);
    W32(r + 36, 0xFFFFFFFF);
    W32(r + 40, 0xFFFFFFFF);
    W32(r + 44, id);
    W8(r + 48, 1);
    W8(r + 49, 1);
  }
  PutSprite4(State4() + kImages4, Imm(228.0f), Imm(60.0f), Imm(244.0f), Imm(76.0f), Imm(134.0f), Imm(45.0f), 68,
             {0, 144, 16, 160}, 1, 167);
  PutSprite4(State4() + kImages4 + 96, Imm(228.0f), Imm(360.0f), Imm(244.0f), Imm(376.0f), Imm(134.0f), Imm(45.0f),
             68, {16, 144, 32, 160}, 1, 168);
  PutSprite4(State4() + kIndicators4, Imm(224.0f), Imm(56.0f), Imm(248.0f), Imm(80.0f), Imm(160.0f), Imm(128.0f),
             72, {0, 176, 24, 200}, 3, 410);
  W8(State4() + kIndicators4 + 81, 0);
  PutSprite4(State4() + kIndicators4 + 96, Imm(224.0f), Imm(356.0f), Imm(248.0f), Imm(380.0f), Imm(160.0f),
             Imm(128.0f), 72, {24, 176, 48, 200}, 3, 411);
  W8(State4() + kIndicators4 + 96 + 81, 1);

  // The boxes: one per marked position with its list record's text, then the category name.
  c.gpr[kA0] = entry;
  CallFrom(c, 0x0021C700, kFindList);
  const u32 k = Lo(c, kV0);
  if (RS16(State4() + kCount4) > 0) {
    u32 j = 0, y = Imm(57.0f), text = kListTexts + 32 * k;
    for (u32 q = 0;; ++q) {
      lifted::LoopHead(c, 0x0021C760);
      const u32 at = 64 * R32(State4() + kCategory4) + q;
      bool hit = RS8(R32(kFlagTableA) + at) != 0;
      if (!hit && RS8(R32(kFlagTableB) + at) != 0) {
        lifted::LoopHead(c, 0x0021C798);
        hit = true;
      }
      if (hit) {
        PutBox4(j, Imm(24.0f), y, 115 + j, text);
        ++j;
        y = generated::FloatAdd(y, Imm(28.0f));
      }
      text += 32;
      if (static_cast<i32>(j) >= RS16(State4() + kCount4)) break;
    }
  }
  CallArgs(c, 0x0021C7F0, kFindName, {20});
  const u32 m = Lo(c, kV0);
  const u32 nb = static_cast<u32>(RS16(State4() + kCount4));
  PutBox4(nb, Imm(272.0f), Imm(57.0f), nb + 115, kNameTexts + 44 * (m + L));

  // The refusal dialog's parameters.
  CallArgs(c, 0x0021C884, kFindMessage, {3});
  const u32 r = Lo(c, kV0);
  CallArgs(c, 0x0021C89C, kTextCentre, {kMessageTexts + 76 * r, sp});
  const u32 d = State4() + kDialog4;
  W32(d + 0, Imm(100.0f));
  W32(d + 4, Imm(148.0f));
  W32(d + 8, Imm(540.0f));
  W32(d + 12, Imm(300.0f));
  W32(d + 16, Imm(108.0f));
  W32(d + 20, Imm(156.0f));
  W32(d + 24, Imm(532.0f));
  W32(d + 28, Imm(292.0f));
  W32(d + 32, Imm(116.0f));
  W32(d + 36, Imm(160.0f));
  W32(d + 40, Imm(116.0f));
  W32(d + 44, Imm(188.0f));
  for (u32 o = 48; o < 64; o += 4) W32(d + o, 0);
  W32(d + 64, Imm(104.0f));
  W32(d + 68, 0);
  W32(d + 72, 100);
  W8(d + 76, 1);
  W32(d + 80, kMessageTexts + 76 * r);
  W32(d + 84, kMessageTexts + 0x4C + 76 * r);
  W32(d + 88, kMessageTexts + 0x98 + 76 * r);
  W8(d + 92, 2);

  CallArgs(c, 0x0021C998, kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, 0x0021C9B0, kRepeatOn, {0, 0, 0x40, 20, 10});
  W32(kPageFileIndex, R32(State4() + kCategory4));
  CallArgs(c, 0x0021C9C4, kScreenPass, {0});
  for (u32 f = 0; f < 12; ++f) c.fpr[20 + f] = R32(sp + 208 + 8 * f);
  CloseFrame(c, 304);
  c.gpr[kRa] = ra;
}

// List screen 4's entry file: hands its kind-3 part to the category record routine and uploads up
// to four kind-1 parts as pictures. v0: 0 after four pictures, else the search's negative result.
void F_0021CA30(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 file = R32(kEntryFileWord);
  W32(kShownFileWord, file);
  CallArgs(c, 0x0021CA6C, kFindPart, {file, 0, 3});
  const u32 j = Lo(c, kV0);
  W32(State4() + kRecordSlots4 + 4, 0);
  W32(State4() + kRecordSlots4, 0);
  const u32 category = static_cast<u32>(static_cast<i8>(R8(State4() + kCategory4)));
  CallArgs(c, 0x0021CA94, kCategoryRecord, {category, R32(kShownFileWord) + R32(file + 0x34 + 4 * j)});
  u32 start = 0;
  for (u32 n = 0;; ++n) {
    lifted::LoopHead(c, 0x0021CB10);
    if (n >= 4) {
      Set(c, kV0, 0);
      return;
    }
    CallArgs(c, 0x0021CB24, kFindPart, {R32(kEntryFileWord), start, 1});
    const u32 k = Lo(c, kV0);
    if (static_cast<i32>(k) < 0) return;
    const u32 picture = R32(kEntryFileWord) + R32(file + 0x34 + 4 * k);
    if (R32(State4() + kEntry4) < 4)
      CallArgs(c, 0x0021CAD4, kUploadPicture, {picture, 0, 0, 0, 0});
    else
      CallArgs(c, 0x0021CB00, kUploadPicture, {picture, 0, 1, 0, 0});
    start = k + 1;
  }
}

// List screen 4's loading step 0: once the disc reader is free, frees the previous entry file,
// allocates a new block and starts the background read of the entry under the cursor. v0: 1
// when the read started, -1 (v1 = 0) while the reader is busy.
void F_0021CB58(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 48);
  W64(sp + 32, ra);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 0, c.gpr[kS0]);
  const auto leave = [&] {
    c.gpr[kRa] = R64(sp + 32);
    c.gpr[kS1] = R64(sp + 16);
    c.gpr[kS0] = R64(sp + 0);
    CloseFrame(c, 48);
  };
  if (R32(kDiscDoneWord) == 0) {
    W8(kLoadStep, 0);
    Set(c, kV0, 0xFFFFFFFF);
    Set(c, kV1, 0);
    leave();
    return;
  }
  W8(kLoadStep, 1);
  Set(c, kV0, 1);
  Set(c, kS0, 0x00420000);
  Set(c, kS1, kSlotWord4);
  if (R32(kEntryFileWord) != 0) CallArgs(c, 0x0021CB9C, kFree, {R32(kEntryFileWord)});
  CallArgs(c, 0x0021CBAC, kAllocate, {0x48000, 1});
  const u32 block = Lo(c, kV0);
  W32(kEntryFileWord, block);
  const u32 number = R32(kSlotWord4) + R32(kCategoryFileBase + 4 * R32(State4() + kCategory4));
  CallArgs(c, 0x0021CBE4, kReadFile, {number, block, 0, 0});
  Set(c, kV0, 1);
  leave();
}

// List screen 4's loading step 2: starts the read of the next page file, and once it has ended
// copies its pictures and record part into blocks of the state record, frees the file and moves
// the page counters on (step 30 when loading is done). v0: -1 while the read is to start or is
// pending (v1 = 2 when the reader was busy, else 0), 1 once a page is taken (v1 = the new file
// index, a1 = the new page count).
void F_0021CC08(lifted::Context& c) {
  const u32 sp = OpenFrame(c, 112);
  for (u32 r = 0; r < 6; ++r) W64(sp + 16 * r, c.gpr[kS0 + r]);
  W64(sp + 96, c.gpr[kRa]);
  const auto leave = [&] {
    for (u32 r = 0; r < 6; ++r) c.gpr[kS0 + r] = R64(sp + 16 * r);
    c.gpr[kRa] = R64(sp + 96);
    CloseFrame(c, 112);
  };
  if (R32(kPageReadStarted) == 0) {
    if (R32(kDiscDoneWord) == 0) {
      W8(kLoadStep, 2);
      Set(c, kV0, 0xFFFFFFFF);
      Set(c, kV1, 2);
      leave();
      return;
    }
    W32(kPageReadStarted, 1);
    CallArgs(c, 0x0021CC60, kAllocate, {0x48000, 1});
    const u32 block = Lo(c, kV0);
    W32(kPageFileWord, block);
    const u32 i = R32(kPageFileIndex);
    const u32 z = R32(R32(kPageFileTable) + 4 * i);
    if (z == 0xFFFFFFFF)
      CallArgs(c, 0x0021CCBC, kReadFile, {3780, block, 0, 0});
    else
      CallArgs(c, 0x0021CCA4, kReadFile, {z + R32(kCategoryFileBase + 4 * i), block, 0, 0});
    lifted::LoopHead(c, 0x0021CCC8);
  }
  if (R32(kDiscDoneWord) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    Set(c, kV1, 0);
    leave();
    return;
  }
  const u32 file = R32(kPageFileWord);
  u32 slot = 4 * R32(kPageCount), start = 0;
  for (;;) {
    lifted::LoopHead(c, 0x0021CD44);
    if (static_cast<i32>(slot) >= static_cast<i32>(4 * R32(kPageCount) + 4)) break;
    CallArgs(c, 0x0021CD5C, kFindPart, {file, start, 1});
    const u32 k = Lo(c, kV0);
    if (static_cast<i32>(k) < 0) break;
    CallArgs(c, 0x0021CCFC, kAllocate, {0x18000, 0});
    const u32 block = Lo(c, kV0);
    W32(State4() + kPictureSlots4 + 4 * slot, block);
    CallArgs(c, 0x0021CD34, kCopy, {block, R32(kPageFileWord) + R32(file + 0x34 + 4 * k), R32(file + 0x14 + 4 * k)});
    ++slot;
    start = k + 1;
  }
  for (; static_cast<i32>(slot) < 8; ++slot) {
    lifted::LoopHead(c, 0x0021CD88);
    W32(State4() + kPictureSlots4 + 4 * slot, 0);
  }
  CallArgs(c, 0x0021CDAC, kFindPart, {file, 0, 3});
  const u32 j = Lo(c, kV0);
  if (static_cast<i32>(j) >= 0) {
    CallArgs(c, 0x0021CDC0, kAllocate, {0x8000, 0});
    const u32 record = Lo(c, kV0);
    W32(State4() + kRecordSlots4 + 4 * R32(kPageCount), record);
    CallArgs(c, 0x0021CDF8, kCopy, {record, R32(kPageFileWord) + R32(file + 0x34 + 4 * j), R32(file + 0x14 + 4 * j)});
  } else {
    CallArgs(c, 0x0021CE08, kAllocate, {0x8000, 0});
    const u32 record = Lo(c, kV0);
    W32(State4() + kRecordSlots4 + 4 * R32(kPageCount), record);
    CallArgs(c, 0x0021CE2C, kFill, {record, 0, 0x8000});
  }
  CallArgs(c, 0x0021CE34, kFree, {R32(kPageFileWord)});
  W32(kPageFileWord, 0);
  const u32 count = R32(kPageCount), index = R32(kPageFileIndex);
  W32(kPageCount, count + 1);
  W32(kPageFileIndex, index + 1);
  if (count == 1 || (count == 0 && index != 10)) {
    W8(kLoadStep, 30);
  } else {
    if (count == 0) lifted::LoopHead(c, 0x0021CE6C);
    W32(kPageReadStarted, 0);
  }
  Set(c, kV0, 1);
  Set(c, kV1, index + 1);
  Set(c, kA1, count + 1);
  leave();
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0021BB10, F_0021BB10, nullptr, 152},
    {0x0021BBA8, F_0021BBA8, nullptr, 3720},
    {0x0021CA30, F_0021CA30, nullptr, 296},
    {0x0021CB58, F_0021CB58, nullptr, 176},
    {0x0021CC08, F_0021CC08, nullptr, 672},
};
