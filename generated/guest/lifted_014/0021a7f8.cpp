// List screen 3's per-frame and pass-B routines and list screen 4's set-up, loading routines and
// per-frame routine (guest 0x21a7f8-0x21e2ff).
//
// How these functions are written:
//  - List screen 3's pass-B routine 0x21bb10 has no loop and charges no budget. It reads the
//    screen slot from the state record, not from a0. Its five calls stand at the game's sites;
//    the four auto-repeat calls get a0, a1 and a2 each, the free call a0 = the record and a1 =
//    the pass-A word table 0x4244c0, a2 left from the call before.
//  - List screen 4's set-up 0x21bba8 charges its six loop heads (0x21bd18, 0x21bdc0, 0x21bdf8,
//    0x21bf18, 0x21c760, 0x21c798) as the game's code places them, saves f20-f31 in its 304-byte
//    frame and loads them back before the return. It makes the text-width call of the first
//    dialog message line (site 0x21c89c, a1 = sp) as the game does and keeps its result nowhere:
//    the dialog block's +40 holds 116.0. It leaves the count of marked positions unbounded, as
//    the game does: more than 47 would write past the record's window area.
//  - The entry file routines: 0x21cb58 saves ra, s1 and s0 in its 48-byte frame (on both of its
//    ways out) and holds s0 = 0x420000, s1 = 0x421980 over its calls; 0x21ca30 lowers sp by 96
//    and writes nothing there. 0x21ca30 uses the kind-3 search's result unchecked, as the game
//    does: a file without a kind-3 part takes the word at +0x30 or +0x2c as the part's offset.
//    Its picture loop is charged at its head 0x21cb10.
//  ---- list screen 4's per-frame routine 0x21cea8 ----
//  - It is in the per-instruction form, 1301 instructions (0x21cea8-0x21e2fb). Its stretches
//    start at its known addresses: the prologue, the load gate 0x21cedc, the schedule 0x21cfa4,
//    the jump 0x21d048 and its empty delay slot, the step bodies 0x21d050, 0x21d060 and 0x21d1b4
//    + 0x4c(r - 2) for rows r = 2 ... 12, the join's entries 0x21d4f0, 0x21d4f4 and 0x21d4f8,
//    the completion 0x21d518, the loop end 0x21d61c, the frame logic's steps 0x21d648, 0x21d65c,
//    0x21d69c, 0x21d78c, 0x21d804, the refusal 0x21d8c0, 0x21d924, the moves' entries 0x21d940,
//    0x21d944, 0x21dcac and 0x21dcb0, the cancel step's 0x21e038 and 0x21e03c, 0x21e090,
//    0x21e1d4, 0x21e1fc, the frame end 0x21e2a8, the epilogue's entries 0x21e2c8 and 0x21e2cc,
//    the return 0x21e2f4 and its delay slot 0x21e2f8, and 0x21d8ec, where the refusal's block
//    ends and the way back to the second table goes on with its colour and sound calls (the one
//    address of this list that is a reading). Each stretch is charged on every arrival, one unit
//    an instruction, from where a table word entered it; the unnamed loops (the build loop, the
//    highlight scan, the confirm step's two passes, the moves' slot scans, the animation's two
//    passes and its rows) charge each further pass one unit at their stretch's first address.
//  - Readings where a detail of the game's code is not known: the call sites are entry + 8k for
//    the k-th call in address order; the load gate's wait for the disc leaves through 0x21e2cc
//    (ra reloaded in its branch's delay slot) and its return after the entry file call through
//    0x21e2c8; a table word outside the routine (or not aligned) is a jump there with the frame
//    still open. Entered at the return's delay slot 0x21e2f8 alone, the run would go on at
//    0x21e2fc, past the routine's end, where the code is not known: that entry stops
//    (lifted::UnknownEntry).
//  - As the game does: category 10's confirm moves change category 11's bytes of the slot
//    without testing them; step 1 hands the window and box layout addresses for any record count
//    on unchecked (past the layout areas from 48 and 50 entries); an exit with every special
//    slot taken overwrites slot 0.
//  - The page file routine 0x21cc08 saves s0-s5 and ra in its 112-byte frame and loads them
//    back on each way out. Its slot clearing loop charges 0x21cd88 once for each slot it clears;
//    part sizes are copied unchecked against the block sizes, as the game does.
//  - List screen 3's per-frame routine 0x21a7f8 is in the per-instruction form (this block and
//    the routine's own block below are its part of the slice). Its stretches start at its known
//    addresses (the schedule, every body entry with its shifted entry, the shared box call
//    0x21b174, the steps 0x21b1d0, 0x21b230, 0x21b244, 0x21b420, 0x21b604, 0x21b800 and the whole
//    animation and exit index from 0x21b854 on) and at the instructions where the known code must
//    branch or has a delay slot entered alone (0x21a828, 0x21a82c, 0x21a844, 0x21a848, 0x21a880,
//    0x21a884, each row body's plain path at entry + 16, 0x21af78, 0x21af7c, 0x21afa8, 0x21afe0,
//    0x21b17c, 0x21b19c, 0x21b1b0, 0x21b1bc, 0x21b8c4, 0x21baec). Each stretch is charged on every
//    arrival, one unit an instruction to the next named address, from the instruction entered; the
//    entry (12 units to its branch, 14 without the cancel) and the schedule's head (4) count a
//    branch and its delay slot once. The steps whose inner addresses are not known (confirm, the
//    two moves, the variant tests) are charged whole on every arrival, whichever way they leave;
//    each further pass of the confirm step's 64-pass scan charges one unit at the step's first
//    address 0x21b244; each further pass of an animation row loop charges its 11 instructions again
//    from its named head. A table word inside a stretch enters it there and runs its step from the
//    stretch's start; a word outside the routine is a tail call with the frame still open. A row
//    body's shifted path forms its first layout address from v0, the top its entry computed, as the
//    game does: entered there directly, v0 still holds the table's address and the layout address
//    lands elsewhere in guest memory.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

#include <initializer_list>
#include <tuple>

namespace {

using namespace lifted::slice;

// ListScreen3State fields.
constexpr u32 kState3Slot = 2496, kState3Close = 2517;

constexpr u32 kPageReadStarted = 0x004415D8, kPageCount = 0x004415CC;
constexpr u32 kPageFileIndex = 0x004415D4;

// ListScreen4State fields.
constexpr u32 kBar4 = 0x1F40, kMarker4 = 0x1F80, kImages4 = 0x1FC0, kIndicators4 = 0x2080;
constexpr u32 kBoxes4 = 0x2140, kDialog4 = 0x2AA0, kSlot4 = 0x2B0C, kFrame4 = 0x2B10, kExit4 = 0x2B14;
constexpr u32 kEntry4 = 0x2B1C, kCategory4 = 0x2B20, kSavedCursor4 = 0x2B24, kMoveFrames4 = 0x2B54;
constexpr u32 kCount4 = 0x2B56, kVisible4 = 0x2B58, kReturnTop4 = 0x2B5A, kTop4 = 0x2B5B;
constexpr u32 kBottom4 = 0x2B5C, kCursor4 = 0x2B5D, kClosing4 = 0x2B5E, kClose4 = 0x2B60;

u32 State4() { return R32(game::kState4Word); }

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

constexpr u32 kRecordSlots4 = 0x2B4C, kPictureSlots4 = 0x2B2C;
constexpr u32 kPageFileWord = 0x004415C8;

bool Marked(u32 a, u32 b, u32 at) { return RS8(a + at) != 0 || RS8(b + at) != 0; }

}  // namespace

// ==== list screen 3's per-frame routine 0x21a7f8 ====

namespace {

constexpr u32 kDialogSlotWord3 = 0x00440D50;

// ListScreen3State fields.
constexpr u32 kFrame3 = 2500, kExit3 = 2504, kMoveFrames3 = 2512, kMove3 = 2514, kCursor3 = 2515;
constexpr u32 kCancel3 = 2516;

// The routine's named addresses: the starts of its stretches. Below 0x21b1d0 they follow the
// build schedule and the bodies; from 0x21b854 on, the animation and exit index.
constexpr u32 kCancelSlot3 = 0x0021A828, kClearLoop3 = 0x0021A82C, kBuildHead3 = 0x0021A834, kCountSlot3 = 0x0021A844;
constexpr u32 kBuildMatch3 = 0x0021A848, kBuildJump3 = 0x0021A880, kJumpSlot3 = 0x0021A884, kStep03 = 0x0021A888;
constexpr u32 kStep10A03 = 0x0021AF78, kStep10Extra3 = 0x0021AF7C, kStep10Upper3 = 0x0021AFA8;
constexpr u32 kStep10Lower3 = 0x0021AFE0, kSharedBox3 = 0x0021B174, kSharedNext3 = 0x0021B17C;
constexpr u32 kStep13 = 0x0021B184, kStep13Plain3 = 0x0021B19C, kStep13Shown3 = 0x0021B1B0;
constexpr u32 kLoopCount3 = 0x0021B1BC, kLoopEnd3 = 0x0021B1C0;
constexpr u32 kOpening3 = 0x0021B1D0, kGate3 = 0x0021B230, kConfirm3 = 0x0021B244, kPrevMove3 = 0x0021B420;
constexpr u32 kNextMove3 = 0x0021B604, kNextMoveV03 = 0x0021B608, kCancelStep3 = 0x0021B800;
constexpr u32 kAnimation3 = 0x0021B854, kAnimationP3 = 0x0021B858, kPasses3 = 0x0021B864, kPassHead3 = 0x0021B878;
constexpr u32 kSlideDown3 = 0x0021B888, kSlideDownRow3 = 0x0021B898, kSlideDownEnd3 = 0x0021B8C4;
constexpr u32 kStateTwo3 = 0x0021B8CC, kSlideUp3 = 0x0021B8D4, kSlideUpRow3 = 0x0021B8E8, kSlideUpEnd3 = 0x0021B914;
constexpr u32 kMoveCount3 = 0x0021B918, kMoveDone3 = 0x0021B934, kPassEnd3 = 0x0021B944;
constexpr u32 kForward3 = 0x0021B954, kForwardCall3 = 0x0021B990, kCancelA03 = 0x0021B9E4, kCancelExit3 = 0x0021B9E8;
constexpr u32 kCancelCall3 = 0x0021BA20, kVariantTests3 = 0x0021BA28, kTaskArg3 = 0x0021BABC;
constexpr u32 kFrameEnd3 = 0x0021BAD4, kCounterStep3 = 0x0021BAEC, kReload3 = 0x0021BAF4;

// The body entry of row step k (1 ... 12): 0xb0 bytes apart, step 1 0xac and step 10 0x154.
u32 Row3Entry(u32 k) {
  if (k == 1) return 0x0021A898;
  if (k <= 10) return 0x0021A944 + 0xB0 * (k - 2);
  return 0x0021B018 + 0xB0 * (k - 11);
}
// Row step k's parts: its t test (entry), the plain path (entry + 16) and the shifted path (+ 48).
constexpr u32 kRow3Plain = 16, kRow3Shifted = 48;

// The row step whose entry, plain path or shifted path starts at t, with that part's offset; 0
// when t starts none.
u32 Row3At(u32 t, u32& part) {
  if (t < 0x0021A898 || t > 0x0021B0F8) return 0;
  for (u32 k = 1; k <= 12; ++k) {
    for (u32 p : {0u, kRow3Plain, kRow3Shifted}) {
      if (Row3Entry(k) + p == t) {
        part = p;
        return k;
      }
    }
  }
  return 0;
}

bool Frame3Named(u32 t) {
  u32 part = 0;
  if (t == kCounterStep3) return true;
  if (Row3At(t, part) != 0) return true;
  switch (t) {
    case game::kFrame3Start: case kCancelSlot3: case kClearLoop3: case kBuildHead3: case kCountSlot3: case kBuildMatch3:
    case kBuildJump3: case kJumpSlot3: case kStep03: case kStep10A03: case kStep10Extra3: case kStep10Upper3:
    case kStep10Lower3: case kSharedBox3: case kSharedNext3: case kStep13: case kStep13Plain3: case kStep13Shown3:
    case kLoopCount3: case kLoopEnd3: case kOpening3: case kGate3: case kConfirm3: case kPrevMove3: case kNextMove3:
    case kNextMoveV03: case kCancelStep3: case kAnimation3: case kAnimationP3: case kPasses3: case kPassHead3:
    case kSlideDown3: case kSlideDownRow3: case kSlideDownEnd3: case kStateTwo3: case kSlideUp3: case kSlideUpRow3:
    case kSlideUpEnd3: case kMoveCount3: case kMoveDone3: case kPassEnd3: case kForward3: case kForwardCall3:
    case kCancelA03: case kCancelExit3: case kCancelCall3: case kVariantTests3: case kTaskArg3: case kFrameEnd3:
    case kReload3:
      return true;
    default:
      return false;
  }
}

// The sites of the calls whose sites are not known (the opening, confirm, move and cancel steps).
// clang-format off
enum Frame3Site : u32 {
  kSiteBar3 = game::kFrame3Start + 8, kSiteChosen3 = game::kFrame3Start + 16, kSiteMessage3 = game::kFrame3Start + 24,
  kSiteCentre3 = game::kFrame3Start + 32, kSiteRefusal3 = game::kFrame3Start + 40,
  kSiteDialog3 = game::kFrame3Start + 48,
  kSitePrev3 = game::kFrame3Start + 56,   // ten sites, 8 apart: the previous-entry move
  kSiteNext3 = game::kFrame3Start + 136,  // ten sites, 8 apart: the next-entry move
  kSiteCancel3 = game::kFrame3Start + 216,
};
// clang-format on

u32 State3() { return R32(game::kState3Word); }
u32 Top3() { return static_cast<u32>(RS8(game::kTop3)); }
u32 Bottom3() { return static_cast<u32>(RS8(game::kBottom3)); }

// A float field of a layout record less f1, with the EE's subtraction.
void LessF1Of3(const Context& c, u32 a) { W32(a, FloatSub(R32(a), c.fpr[1])); }

// One move of the cursor (the previous-entry move when up, else the next-entry move) from its
// sound on, its start test passed.
void CursorMove3(Context& c, bool up) {
  CallSites site(up ? kSitePrev3 : kSiteNext3);
  PlaySound(c, site.Next(), 1001);
  if (up) {
    W8(State3() + kMove3, 3);
    W32(game::kScreenState, 0);
  } else {
    W32(game::kScreenState, 0);
    W8(State3() + kMove3, 3);
  }
  const u32 p = State3();
  W8(p + kCursor3, static_cast<u32>(RS8(p + kCursor3) + (up ? -1 : 1)));
  const i32 moved = RS8(p + kCursor3);
  if (up ? moved < 0 : moved >= 13) W8(p + kCursor3, up ? 0 : 12);
  W32(game::kCursorCopy, static_cast<u32>(RS8(State3() + kCursor3)));
  const i32 row = static_cast<i32>(R32(game::kOptionA)) + (up ? -1 : 1);
  W32(game::kOptionA, static_cast<u32>(up ? (row < 0 ? 0 : row) : (row >= 12 ? 11 : row)));
  const i32 end = up ? 0 : 12;
  const u32 off_image = up ? 167 : 168, off_indicator = up ? 410 : 411;
  const u32 on_image = up ? 168 : 167, on_indicator = up ? 411 : 410;
  const u32 off_image_site = site.Next(), off_indicator_site = site.Next();
  const u32 on_image_site = site.Next(), on_indicator_site = site.Next();
  if (RS8(State3() + kCursor3) == end) {
    CallArgs(c, off_image_site, game::kImageClose, {off_image});
    CallArgs(c, off_indicator_site, game::kIndicatorOff, {off_indicator});
    if (RS8(State3() + kCursor3) == end) {
      if (up ? RS8(game::kTop3) <= 0 : RS8(game::kBottom3) >= 12) return;
      CallArgs(c, on_image_site, game::kImageFadeIn, {on_image});
      CallArgs(c, on_indicator_site, game::kIndicatorOn, {on_indicator});
    }
  }
  const i32 cursor = RS8(State3() + kCursor3);
  if (up ? cursor >= RS8(game::kTop3) : RS8(game::kBottom3) >= cursor) return;
  W8(State3() + kMove3, up ? 1 : 2);
  if (up) {
    W8(game::kBottom3, Bottom3() - 1);
    W8(game::kTop3, static_cast<u32>(cursor));
  } else {
    W8(game::kTop3, Top3() + 1);
    W8(game::kBottom3, static_cast<u32>(cursor));
  }
  const u32 w = State3() + 80 * static_cast<u32>(cursor + 1);
  W32(w + 4, up ? Imm(56.0f) : Imm(364.0f));
  W32(w + 12, up ? Imm(80.0f) : Imm(388.0f));
  CallArgs(c, site.Next(), game::kWindow, {w});
  const u32 shown = (up ? Top3() : Bottom3()) + 16;
  CallArgs(c, site.Next(), game::kShow, {shown, shown});
  const u32 gone = up ? Bottom3() + 17 : Top3() + 15;
  CallArgs(c, site.Next(), game::kCloseWindows, {gone, gone});
  const u32 b = State3() + 1728 + 48 * (up ? Top3() : Bottom3());
  W32(b + 20, up ? Imm(61.0f) : Imm(370.0f));
  CallArgs(c, site.Next(), game::kBoxB3, {b});
  CallArgs(c, site.Next(), game::kBoxClose, {up ? Bottom3() + 116 : Top3() + 114});
}

// The confirm step once its test passed: the entry's category scanned, then the choice or the
// refusal with its message dialog at sp.
void Confirm3(Context& c, u32 sp) {
  i32 category = static_cast<i32>(R32(game::kCursorCopy));
  if (category >= 11) ++category;
  bool any = false;
  for (u32 i = 0; i < 64; ++i) {
    if (i != 0) lifted::LoopHead(c, kConfirm3);
    const u32 at = static_cast<u32>(category) * 64 + i;
    if (RS8(R32(game::kSecondFlags) + at) != 0 || RS8(R32(game::kFirstFlags) + at) != 0) any = true;
  }
  if (any) {
    W32(game::kScreenState, 0);
    W32(game::kDecided, 1);
    PlaySound(c, kSiteChosen3, 1002);
    return;
  }
  CallArgs(c, kSiteMessage3, game::kFindMessage, {3});
  const u32 text = game::kMessageTexts + 76 * Lo(c, kV0);
  CallArgs(c, kSiteCentre3, game::kCentreText, {text, sp + 112});
  PlaySound(c, kSiteRefusal3, 1017);
  const u32 corners[] = {Imm(100.0f), Imm(180.0f), Imm(540.0f), Imm(268.0f),
                         Imm(108.0f), Imm(188.0f), Imm(532.0f), Imm(260.0f)};
  for (u32 k = 0; k < 8; ++k) W32(sp + 4 * k, corners[k]);
  W32(sp + 32, Imm(116.0f));
  W32(sp + 36, Imm(192.0f));
  W32(sp + 40, R32(sp + 112));
  W32(sp + 44, Imm(220.0f));
  W32(sp + 48, Imm(220.0f));
  W32(sp + 52, Imm(244.0f));
  W32(sp + 56, Imm(340.0f));
  W32(sp + 60, Imm(244.0f));
  W32(sp + 64, Imm(104.0f));
  W32(sp + 68, 0);
  W32(sp + 72, 100);
  W8(sp + 76, 1);
  W32(sp + 80, kDialogSlotWord3);
  W32(sp + 84, text);
  W8(sp + 88, 2);
  CallArgs(c, kSiteDialog3, game::kOpenDialog, {sp});
}

// One pass's row slide: the rows n = first ... while n < ListWindowTop + bound, each window then
// box by 2.0 in direction d (1 up, 2 down), from the calls' given sites.
void SlideRows3(Context& c, u32 head, u32 first, i32 bound, u32 d, u32 window_ret, u32 box_ret) {
  Set(c, kS0, first);
  for (bool again = false;; again = true) {
    if (again) lifted::ChargeStretch(c, head, 11);
    const u32 n = Lo(c, kS0);
    CallArgs(c, window_ret - 8, game::kWindowMove, {n + 15, d});
    CallArgs(c, box_ret - 8, game::kBoxMove, {n + 114, d});
    Set(c, kS0, n + 1);
    if (!(SLo(c, kS0) < RS8(game::kTop3) + bound)) return;
  }
}

}  // namespace

// List screen 3's per-frame routine: a0 = the slot index (not read). Runs the build schedule
// (one body of ListScreen3BuildTable every third frame), the opening frames, the confirm and
// cancel steps, the entry moves, the move animation, the exit steps and the frame counter.
void F_0021A7F8(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kFrame3Start;
  u32 sp = Sp(c);
  auto charge = [&](u32 from) { entry.Charge(c, from, NextNamed(from, game::kListScreen3Close, Frame3Named)); };
  for (;;) {
    u32 part = 0;
    if (const u32 k = Row3At(at, part); k != 0) {
      const u32 e = Row3Entry(k);
      charge(e + part);
      if (part == 0) {
        Set(c, kV0, static_cast<u32>(static_cast<i32>(static_cast<i8>(Lo(c, kA1)))));
        at = SLo(c, kV0) != 0 ? e + kRow3Shifted : e + kRow3Plain;
      } else if (part == kRow3Plain) {
        CallArgs(c, e + 0x14, game::kWindow, {State3() + 80 * k});
        CallArgs(c, e + 0x20, game::kBox, {State3() + 1728 + 48 * (k - 1)});
        if (k == 10) {
          Set(c, kA0, State3());
          at = kStep10Extra3;
        } else {
          Set(c, kS1, Lo(c, kS1) + 1);
          at = kLoopEnd3;
        }
      } else {
        const u32 w = State3() + 80 * (Lo(c, kV0) + k);  // t from a1, the later ones re-read
        Set(c, kS0, 48);
        LessF1Of3(c, w + 4);
        LessF1Of3(c, w + 12);
        const u32 b = State3() + 1728 + 48 * (Top3() + k - 1);
        LessF1Of3(c, b + 20);
        CallArgs(c, e + (k == 1 ? 0x98 : 0x9C) - 8, game::kWindow, {w});
        Set(c, kA0, State3() + 1728 + 48 * (Top3() + k - 1));
        if (k == 10) {
          CallFrom(c, 0x0021AF70, game::kBox);
          at = kStep10A03;
        } else {
          at = kSharedBox3;
        }
      }
      continue;
    }
    switch (at) {
      case game::kFrame3Start: {
        entry.Charge(c, game::kFrame3Start, kCancelSlot3);
        sp = OpenFrame(c, 224);
        const u32 p = State3();
        Set(c, kV1, p);
        W64(sp + 192, c.gpr[kS4]);
        W64(sp + 176, c.gpr[kS3]);
        Set(c, kS4, 0x00400000);
        W64(sp + 208, c.gpr[kRa]);
        Set(c, kS3, 0x00400000);
        W64(sp + 160, c.gpr[kS2]);
        W64(sp + 144, c.gpr[kS1]);
        W64(sp + 128, c.gpr[kS0]);
        Set(c, kV0, static_cast<u32>(RS8(p + kCancel3)));
        Set(c, kA1, p);
        at = SLo(c, kV0) != 0 ? kGate3 : kClearLoop3;
        break;
      }
      case kCancelSlot3:
        charge(kCancelSlot3);
        Set(c, kA1, Lo(c, kV1));
        at = kClearLoop3;
        break;
      case kClearLoop3:
        charge(kClearLoop3);
        Set(c, kS1, 0);
        Set(c, kS2, 0);
        at = kBuildHead3;
        break;
      case kBuildHead3: {
        entry.Charge(c, kBuildHead3, kCountSlot3);
        const i32 counter = RS32(Lo(c, kA1) + kFrame3);
        Set(c, kV1, static_cast<u32>(counter));
        Set(c, kV0, Lo(c, kS2) + 5);
        if (counter != SLo(c, kV0)) {
          Set(c, kS1, Lo(c, kS1) + 1);
          at = kLoopEnd3;
        } else {
          at = kBuildMatch3;
        }
        break;
      }
      case kCountSlot3:
        charge(kCountSlot3);
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kBuildMatch3;
        break;
      case kBuildMatch3: {
        charge(kBuildMatch3);
        const i32 top = RS8(game::kTop3);
        Set(c, kV0, static_cast<u32>(top));
        Set(c, kV1, Lo(c, kS1) < 14 ? 1 : 0);
        c.fpr[1] = Imm(28.0f);
        c.fpr[0] = FloatFromInt(static_cast<u32>(top));
        Set(c, kA1, R8(game::kTop3));
        c.fpr[1] = FloatMul(c.fpr[0], c.fpr[1]);
        if (Lo(c, kV1) == 0) {
          at = kLoopCount3;
          break;
        }
        Set(c, kV1, game::kBuildTable3 + 4 * Lo(c, kS1));
        Set(c, kV0, game::kBuildTable3);
        Set(c, kA0, R32(Lo(c, kV1)));
        at = kBuildJump3;
        break;
      }
      case kBuildJump3: {
        charge(kBuildJump3);
        const u32 t = Lo(c, kA0);
        if (!entry.Jump(t, game::kFrame3Start, game::kListScreen3Close, Frame3Named, at)) {
          lifted::TailCall(c, t);
          return;
        }
        break;
      }
      case kJumpSlot3:
        charge(kJumpSlot3);
        at = kStep03;
        break;
      case kStep03:
        charge(kStep03);
        CallArgs(c, 0x0021A888, game::kWindow, {State3()});
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopEnd3;
        break;
      case kStep10A03:
        charge(kStep10A03);
        Set(c, kA0, State3());
        at = kStep10Extra3;
        break;
      case kStep10Extra3:
        charge(kStep10Extra3);
        CallArgs(c, 0x0021AF7C, game::kImage, {Lo(c, kA0) + 1344});
        CallArgs(c, 0x0021AF88, game::kImage, {State3() + 1440});
        CallArgs(c, 0x0021AF94, game::kIndicator, {State3() + 1536});
        CallArgs(c, 0x0021AFA0, game::kIndicator, {State3() + 1632});
        at = kStep10Upper3;
        break;
      case kStep10Upper3: {
        charge(kStep10Upper3);
        const u32 p = State3();
        Set(c, kV1, p);
        if (RS8(p + kCursor3) < 12 && RS8(game::kBottom3) < 12) {
          CallArgs(c, 0x0021AFC8, game::kImageClose, {167});
          CallArgs(c, 0x0021AFD0, game::kIndicatorOff, {410});
          Set(c, kS1, Lo(c, kS1) + 1);
          at = kLoopEnd3;
        } else {
          at = kStep10Lower3;
        }
        break;
      }
      case kStep10Lower3:
        charge(kStep10Lower3);
        if (RS8(State3() + kCursor3) >= 2 && RS8(game::kTop3) >= 2) {
          CallArgs(c, 0x0021B000, game::kImageClose, {168});
          CallArgs(c, 0x0021B008, game::kIndicatorOff, {411});
        }
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopEnd3;
        break;
      case kSharedBox3:
        charge(kSharedBox3);
        CallFrom(c, kSharedBox3, game::kBox);
        at = kSharedNext3;
        break;
      case kSharedNext3:
        charge(kSharedNext3);
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopEnd3;
        break;
      case kStep13:
        charge(kStep13);
        CallArgs(c, 0x0021B188, game::kWindow, {State3() + 1200});
        Set(c, kA0, Top3());
        Set(c, kA1, Bottom3());
        at = SLo(c, kA0) == 0 ? kStep13Plain3 : kStep13Shown3;
        break;
      case kStep13Plain3:
        charge(kStep13Plain3);
        CallArgs(c, 0x0021B1A0, game::kShow, {16, 27});
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopEnd3;
        break;
      case kStep13Shown3:
        charge(kStep13Shown3);
        CallArgs(c, 0x0021B1B4, game::kShow, {Lo(c, kA0) + 16, Lo(c, kA1) + 16});
        at = kLoopCount3;
        break;
      case kLoopCount3:
        charge(kLoopCount3);
        Set(c, kS1, Lo(c, kS1) + 1);
        at = kLoopEnd3;
        break;
      case kLoopEnd3:
        charge(kLoopEnd3);
        Set(c, kS2, Lo(c, kS2) + 3);
        Set(c, kV0, SLo(c, kS1) < 14 ? 1 : 0);
        Set(c, kA1, State3());
        at = Lo(c, kV0) != 0 ? kBuildHead3 : kOpening3;
        break;
      case kOpening3: {
        charge(kOpening3);
        const u32 f = R32(Lo(c, kA1) + kFrame3);
        if (f == 20) {
          W32(game::kScreenState, 1);
        } else if (f == 45 && R32(game::kDecided) == 0) {
          CallArgs(c, kSiteBar3, game::kBar, {Lo(c, kA1) + 1280});
          W32(game::kScreenState, 2);
        } else if (f < 45) {
          W32(game::kScreenState, 0);
        }
        at = kGate3;
        break;
      }
      case kGate3:
        charge(kGate3);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = R32(game::kScreenState) != 2 ? kCancelStep3 : kConfirm3;
        break;
      case kConfirm3:
        charge(kConfirm3);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        if ((R64(game::kMenuPadWord) & 0x20000000u) == 0 || RS8(game::kDialog) != 0) {
          at = kPrevMove3;
          break;
        }
        Confirm3(c, sp);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = kCancelStep3;
        break;
      case kPrevMove3: {
        charge(kPrevMove3);
        const u32 p = State3();
        if ((c.gpr[kV0] & 0x40000010u) != 0x10 || RS8(p + kMove3) != 0 || RS8(game::kDialog) != 0 ||
            RS8(p + kCursor3) < 1) {
          at = kNextMove3;
          break;
        }
        CursorMove3(c, true);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = kCancelStep3;
        break;
      }
      case kNextMove3:
        charge(kNextMove3);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = kNextMoveV03;
        break;
      case kNextMoveV03: {
        charge(kNextMoveV03);
        const u32 p = State3();
        if ((c.gpr[kV0] & 0x40000040u) == 0x40 && RS8(p + kMove3) == 0 && RS8(game::kDialog) == 0 &&
            RS8(p + kCursor3) < 12) {
          CursorMove3(c, false);
        }
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = kCancelStep3;
        break;
      }
      case kCancelStep3:
        charge(kCancelStep3);
        if ((c.gpr[kV0] & 0x60000000u) == 0x40000000u && R32(game::kScreenState) != 0 && RS8(game::kDialog) == 0) {
          PlaySound(c, kSiteCancel3, 1003);
          W32(game::kScreenState, 0);
          W8(State3() + kCancel3, 1);
          W32(game::kDecided, 5);
        }
        at = kAnimation3;
        break;
      case kAnimation3:
        charge(kAnimation3);
        Set(c, kV0, State3());
        at = kAnimationP3;
        break;
      case kAnimationP3:
        charge(kAnimationP3);
        Set(c, kA1, Lo(c, kV0));
        at = RS8(Lo(c, kV0) + kMove3) == 0 ? kForward3 : kPasses3;
        break;
      case kPasses3:
        charge(kPasses3);
        Set(c, kS3, game::kMenuPadWord);
        Set(c, kS1, 0);
        Set(c, kS2, 2);
        at = kPassHead3;
        break;
      case kPassHead3: {
        charge(kPassHead3);
        const i32 m = RS8(State3() + kMove3);
        Set(c, kV0, static_cast<u32>(m));
        Set(c, kS1, Lo(c, kS1) + 1);
        at = m == 1 ? kSlideDown3 : kStateTwo3;
        break;
      }
      case kSlideDown3:
        charge(kSlideDown3);
        Set(c, kS0, Top3() + 2);
        at = kSlideDownRow3;
        break;
      case kSlideDownRow3:
        charge(kSlideDownRow3);
        SlideRows3(c, kSlideDownRow3, Lo(c, kS0), 13, 2, 0x0021B8A0, 0x0021B8AC);
        at = kSlideDownEnd3;
        break;
      case kSlideDownEnd3:
        charge(kSlideDownEnd3);
        Set(c, kA0, State3());
        at = kMoveCount3;
        break;
      case kStateTwo3:
        charge(kStateTwo3);
        Set(c, kA0, State3());
        at = RS8(Lo(c, kA0) + kMove3) == 2 ? kSlideUp3 : kMoveCount3;
        break;
      case kSlideUp3:
        charge(kSlideUp3);
        Set(c, kS0, Top3() + 1);
        at = kSlideUpRow3;
        break;
      case kSlideUpRow3:
        charge(kSlideUpRow3);
        SlideRows3(c, kSlideUpRow3, Lo(c, kS0), 12, 1, 0x0021B8F0, 0x0021B8FC);
        at = kSlideUpEnd3;
        break;
      case kSlideUpEnd3:
        charge(kSlideUpEnd3);
        Set(c, kA0, State3());
        at = kMoveCount3;
        break;
      case kMoveCount3: {
        charge(kMoveCount3);
        const u32 p = State3();
        const u32 count = R16(p + kMoveFrames3) + 1;
        W16(p + kMoveFrames3, count);
        at = static_cast<i16>(count) >= 14 ? kMoveDone3 : kPassEnd3;
        break;
      }
      case kMoveDone3:
        charge(kMoveDone3);
        W8(State3() + kMove3, 0);
        W32(game::kScreenState, Lo(c, kS2));
        W16(State3() + kMoveFrames3, 0);
        at = kPassEnd3;
        break;
      case kPassEnd3:
        charge(kPassEnd3);
        Set(c, kA1, State3());
        at = SLo(c, kS1) < 2 ? kPassHead3 : kForward3;
        break;
      case kForward3: {
        charge(kForward3);
        Set(c, kS1, game::kInitFlag);
        Set(c, kS0, R32(game::kDecided));
        Set(c, kA0, game::kInitFlag);
        if (Lo(c, kS0) != 1) {
          at = kCancelExit3;
          break;
        }
        const u32 p = State3();
        const u32 count = R32(p + kExit3) + 1;
        W32(p + kExit3, count);
        if (count != 20) {
          at = kCancelA03;
          break;
        }
        W32(game::kDecided, 0);
        W32(game::kChoicePair, R32(game::kCursorCopy));
        at = kForwardCall3;
        break;
      }
      case kForwardCall3: {
        charge(kForwardCall3);
        W8(State3() + kState3Close, Lo(c, kS0));
        CallFrom(c, kForwardCall3, game::kFreeSpecial);
        const u32 i = Lo(c, kV0);
        W32(game::kSpecialArguments + 8 * i, R32(game::kChoicePair));
        W32(game::kSpecialArguments + 8 * i + 4, Top3());
        W32(game::kSpecialRoutines + 4 * i, 0x0021BBA8);
        W32(game::kMenuWordE4, 7);
        W32(game::kSignal, 1);
        at = kCancelA03;
        break;
      }
      case kCancelA03:
        charge(kCancelA03);
        Set(c, kA0, game::kInitFlag);
        at = kCancelExit3;
        break;
      case kCancelExit3: {
        charge(kCancelExit3);
        if (R32(game::kDecided) != 5) {
          at = kFrameEnd3;
          break;
        }
        const u32 p = State3();
        const u32 count = R32(p + kExit3) + 1;
        W32(p + kExit3, count);
        if (count != 20) {
          at = kFrameEnd3;
          break;
        }
        Set(c, kS0, 1);
        W32(game::kDecided, 0);
        W8(State3() + kState3Close, 1);
        W32(game::kMenuWordE4, 1);
        at = kCancelCall3;
        break;
      }
      case kCancelCall3:
        charge(kCancelCall3);
        W32(game::kSignal, 1);
        CallFrom(c, kCancelCall3, game::kFreeTask);
        at = kVariantTests3;
        break;
      case kVariantTests3: {
        charge(kVariantTests3);
        const u32 j = Lo(c, kV0);
        const i32 variant = RS8(game::kVariant3);
        if (variant == 1) {
          W32(game::kTaskRoutines + 4 * j, 0x00202B98);
        } else if (variant == 0) {
          W32(game::kTaskRoutines + 4 * j, 0x001DB8D0);
        } else if (variant == 2) {
          W32(game::kTaskRoutines + 4 * j, 0x00208D90);
        }
        at = kTaskArg3;
        break;
      }
      case kTaskArg3:
        charge(kTaskArg3);
        W32(game::kTaskArguments + 4 * Lo(c, kV0), R32(game::kMachineArg));
        at = kFrameEnd3;
        break;
      case kFrameEnd3: {
        charge(kFrameEnd3);
        const u32 counter = R32(State3() + kFrame3);
        Set(c, kV1, counter);
        c.gpr[kRa] = R64(sp + 208);
        at = 99999 < counter ? kReload3 : kCounterStep3;
        break;
      }
      case kCounterStep3:
        charge(kCounterStep3);
        W32(State3() + kFrame3, Lo(c, kV1) + 1);
        at = kReload3;
        break;
      case kReload3:
        entry.Charge(c, kReload3, game::kListScreen3Close - 4);
        c.gpr[kS4] = R64(sp + 192);
        c.gpr[kS3] = R64(sp + 176);
        c.gpr[kS2] = R64(sp + 160);
        c.gpr[kS1] = R64(sp + 144);
        c.gpr[kS0] = R64(sp + 128);
        CloseFrame(c, 224);
        return;
      default:  // every named address has its step: a fault of this translation
        lifted::Unreachable(game::kFrame3Start, at);
    }
  }
}

// ==== end of list screen 3's per-frame routine ====

// List screen 3's pass-B routine: once the close request is set it turns off the auto-repeat of
// Up and Down on both pad ports, clears the screen's slot words, frees the state record and
// clears its pointer. v0 and v1: the record's address and 0 while nothing closes, else what the
// free routine leaves.
void F_0021BB10(lifted::Context& c) {
  u32 s = R32(game::kState3Word);
  const i32 close = RS8(s + kState3Close);
  Set(c, kV0, s);
  Set(c, kV1, static_cast<u32>(close));
  if (close == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x0021BB2C, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x0021BB3C, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x0021BB4C, game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x0021BB5C, game::kRepeatOff, {1, 0, 0x40});
  s = R32(game::kState3Word);
  const u32 slot = R32(s + kState3Slot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  Set(c, kV0, game::kMenuScreenPassA + 4 * slot);
  Set(c, kV1, game::kMenuScreenPassB + 4 * slot);
  Set(c, kA0, s);
  Set(c, kA1, game::kMenuScreenPassA);
  CallFrom(c, 0x0021BB8C, game::kHeapFree);
  W32(game::kState3Word, 0);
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

  CallFrom(c, 0x0021BC08, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, 0x0021CEA8);
  W32(game::kMenuScreenPassB + 4 * slot, 0x0021E300);
  CallArgs(c, 0x0021BC4C, game::kAllocate, {11120, 0});
  W32(game::kState4Word, Lo(c, kV0));

  W8(State4() + kCursor4, 0);
  W32(State4() + kSlot4, slot);
  W32(State4() + kFrame4, 0);
  W32(State4() + kExit4, 0);
  W16(State4() + kMoveFrames4, 0);
  W8(State4() + kClosing4, 0);
  W8(State4() + kTop4, 0);
  W8(State4() + kBottom4, 11);
  W8(State4() + kReturnTop4, a1);
  W32(State4() + kSavedCursor4, R32(game::kCursorCopy));
  W32(State4() + kSavedCursor4 + 4, R32(game::kOptionA));
  W32(game::kOptionA, 0);
  W32(kPageReadStarted, 0);
  W8(game::kLoadState, 0);
  W32(game::kCursorCopy, 0);
  W32(kPageCount, 0);
  W32(kPageFileIndex, 0);
  W8(State4() + kClose4, 0);
  W32(State4() + kCategory4, L);
  W32(State4() + kEntry4, L);
  if (static_cast<i64>(entry) >= 11) W32(State4() + kCategory4, L + 1);

  // The marked positions of the category.
  W16(State4() + kCount4, 0);
  const u32 row = R32(State4() + kCategory4) << 6;
  const u32 ta = R32(game::kSecondFlags), tb = R32(game::kFirstFlags);
  for (u32 q = 0; q < 64; ++q) {
    lifted::LoopHead(c, 0x0021BD18);
    if (Marked(ta, tb, row + q)) W16(State4() + kCount4, R16(State4() + kCount4) + 1);
  }
  const u32 n16 = R16(State4() + kCount4);
  W16(State4() + kVisible4, n16);
  if (RS16(State4() + kCount4) > 12) W16(State4() + kVisible4, 12);
  W8(game::kSlide, 0);
  W8(game::kPulse, 0);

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
  W32(game::kCursorEntry, first);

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
  CallFrom(c, 0x0021C700, game::kFindList);
  const u32 k = Lo(c, kV0);
  if (RS16(State4() + kCount4) > 0) {
    u32 j = 0, y = Imm(57.0f), text = game::kListTexts + 32 * k;
    for (u32 q = 0;; ++q) {
      lifted::LoopHead(c, 0x0021C760);
      const u32 at = 64 * R32(State4() + kCategory4) + q;
      bool hit = RS8(R32(game::kSecondFlags) + at) != 0;
      if (!hit && RS8(R32(game::kFirstFlags) + at) != 0) {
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
  CallArgs(c, 0x0021C7F0, game::kFindName, {20});
  const u32 m = Lo(c, kV0);
  const u32 nb = static_cast<u32>(RS16(State4() + kCount4));
  PutBox4(nb, Imm(272.0f), Imm(57.0f), nb + 115, game::kNameTexts + 44 * (m + L));

  // The refusal dialog's parameters.
  CallArgs(c, 0x0021C884, game::kFindMessage, {3});
  const u32 r = Lo(c, kV0);
  CallArgs(c, 0x0021C89C, game::kCentreText, {game::kMessageTexts1 + 76 * r, sp});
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
  W32(d + 80, game::kMessageTexts1 + 76 * r);
  W32(d + 84, game::kMessageTexts1 + 0x4C + 76 * r);
  W32(d + 88, game::kMessageTexts1 + 0x98 + 76 * r);
  W8(d + 92, 2);

  CallArgs(c, 0x0021C998, game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, 0x0021C9B0, game::kRepeatOn, {0, 0, 0x40, 20, 10});
  W32(kPageFileIndex, R32(State4() + kCategory4));
  CallArgs(c, 0x0021C9C4, game::kPassObject, {0});
  for (u32 f = 0; f < 12; ++f) c.fpr[20 + f] = R32(sp + 208 + 8 * f);
  CloseFrame(c, 304);
  c.gpr[kRa] = ra;
}

// List screen 4's entry file: hands its kind-3 part to the category record routine and uploads up
// to four kind-1 parts as pictures. v0: 0 after four pictures, else the search's negative result.
void F_0021CA30(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 file = R32(game::kDataFileWord);
  W32(game::kIncomingFileWord, file);
  CallArgs(c, 0x0021CA6C, game::kFindEntry, {file, 0, 3});
  const u32 j = Lo(c, kV0);
  W32(State4() + kRecordSlots4 + 4, 0);
  W32(State4() + kRecordSlots4, 0);
  const u32 category = static_cast<u32>(static_cast<i8>(R8(State4() + kCategory4)));
  CallArgs(c, 0x0021CA94, game::kRecordText, {category, R32(game::kIncomingFileWord) + R32(file + 0x34 + 4 * j)});
  u32 start = 0;
  for (u32 n = 0;; ++n) {
    lifted::LoopHead(c, 0x0021CB10);
    if (n >= 4) {
      Set(c, kV0, 0);
      return;
    }
    CallArgs(c, 0x0021CB24, game::kFindEntry, {R32(game::kDataFileWord), start, 1});
    const u32 k = Lo(c, kV0);
    if (static_cast<i32>(k) < 0) return;
    const u32 picture = R32(game::kDataFileWord) + R32(file + 0x34 + 4 * k);
    if (R32(State4() + kEntry4) < 4)
      CallArgs(c, 0x0021CAD4, game::kUpload, {picture, 0, 0, 0, 0});
    else
      CallArgs(c, 0x0021CB00, game::kUpload, {picture, 0, 1, 0, 0});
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
  if (R32(game::kReadDone) == 0) {
    W8(game::kLoadState, 0);
    Set(c, kV0, 0xFFFFFFFF);
    Set(c, kV1, 0);
    leave();
    return;
  }
  W8(game::kLoadState, 1);
  Set(c, kV0, 1);
  Set(c, kS0, 0x00420000);
  Set(c, kS1, game::kCursorEntry);
  if (R32(game::kDataFileWord) != 0) CallArgs(c, 0x0021CB9C, game::kHeapFree, {R32(game::kDataFileWord)});
  CallArgs(c, 0x0021CBAC, game::kAllocate, {0x48000, 1});
  const u32 block = Lo(c, kV0);
  W32(game::kDataFileWord, block);
  const u32 number = R32(game::kCursorEntry) + R32(game::kPartFileBase + 4 * R32(State4() + kCategory4));
  CallArgs(c, 0x0021CBE4, game::kReadFile, {number, block, 0, 0});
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
    if (R32(game::kReadDone) == 0) {
      W8(game::kLoadState, 2);
      Set(c, kV0, 0xFFFFFFFF);
      Set(c, kV1, 2);
      leave();
      return;
    }
    W32(kPageReadStarted, 1);
    CallArgs(c, 0x0021CC60, game::kAllocate, {0x48000, 1});
    const u32 block = Lo(c, kV0);
    W32(kPageFileWord, block);
    const u32 i = R32(kPageFileIndex);
    const u32 z = R32(R32(game::kPartListWord) + 4 * i);
    if (z == 0xFFFFFFFF)
      CallArgs(c, 0x0021CCBC, game::kReadFile, {3780, block, 0, 0});
    else
      CallArgs(c, 0x0021CCA4, game::kReadFile, {z + R32(game::kPartFileBase + 4 * i), block, 0, 0});
    lifted::LoopHead(c, 0x0021CCC8);
  }
  if (R32(game::kReadDone) == 0) {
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
    CallArgs(c, 0x0021CD5C, game::kFindEntry, {file, start, 1});
    const u32 k = Lo(c, kV0);
    if (static_cast<i32>(k) < 0) break;
    CallArgs(c, 0x0021CCFC, game::kAllocate, {0x18000, 0});
    const u32 block = Lo(c, kV0);
    W32(State4() + kPictureSlots4 + 4 * slot, block);
    CallArgs(c, 0x0021CD34, game::kMemCopy,
             {block, R32(kPageFileWord) + R32(file + 0x34 + 4 * k), R32(file + 0x14 + 4 * k)});
    ++slot;
    start = k + 1;
  }
  for (; static_cast<i32>(slot) < 8; ++slot) {
    lifted::LoopHead(c, 0x0021CD88);
    W32(State4() + kPictureSlots4 + 4 * slot, 0);
  }
  CallArgs(c, 0x0021CDAC, game::kFindEntry, {file, 0, 3});
  const u32 j = Lo(c, kV0);
  if (static_cast<i32>(j) >= 0) {
    CallArgs(c, 0x0021CDC0, game::kAllocate, {0x8000, 0});
    const u32 record = Lo(c, kV0);
    W32(State4() + kRecordSlots4 + 4 * R32(kPageCount), record);
    CallArgs(c, 0x0021CDF8, game::kMemCopy,
             {record, R32(kPageFileWord) + R32(file + 0x34 + 4 * j), R32(file + 0x14 + 4 * j)});
  } else {
    CallArgs(c, 0x0021CE08, game::kAllocate, {0x8000, 0});
    const u32 record = Lo(c, kV0);
    W32(State4() + kRecordSlots4 + 4 * R32(kPageCount), record);
    CallArgs(c, 0x0021CE2C, game::kFill, {record, 0, 0x8000});
  }
  CallArgs(c, 0x0021CE34, game::kHeapFree, {R32(kPageFileWord)});
  W32(kPageFileWord, 0);
  const u32 count = R32(kPageCount), index = R32(kPageFileIndex);
  W32(kPageCount, count + 1);
  W32(kPageFileIndex, index + 1);
  if (count == 1 || (count == 0 && index != 10)) {
    W8(game::kLoadState, 30);
  } else {
    if (count == 0) lifted::LoopHead(c, 0x0021CE6C);
    W32(kPageReadStarted, 0);
  }
  Set(c, kV0, 1);
  Set(c, kV1, index + 1);
  Set(c, kA1, count + 1);
  leave();
}

// ---- list screen 4's per-frame routine (0x21cea8) ----
namespace {

// The routine's known addresses: its stretches start there.
constexpr u32 k4Gate = 0x0021CEDC, k4Build = 0x0021CFA4, k4Jump = 0x0021D048, k4JumpSlot = 0x0021D04C,
              k4Step0 = 0x0021D050, k4Step1 = 0x0021D060, k4Row2 = 0x0021D1B4, k4RowStride = 0x4C, k4Join = 0x0021D4F0,
              k4JoinA0 = 0x0021D4F4, k4JoinV0 = 0x0021D4F8, k4Completion = 0x0021D518, k4LoopEnd = 0x0021D61C,
              k4Logic = 0x0021D648, k4Confirm = 0x0021D65C, k4IntoFirst = 0x0021D69C, k4RefusalTest = 0x0021D78C,
              k4BackSecond = 0x0021D804, k4Refusal = 0x0021D8C0, k4SecondTail = 0x0021D8EC, k4Toggle = 0x0021D924,
              k4Previous = 0x0021D940, k4PreviousV0 = 0x0021D944, k4Next = 0x0021DCAC, k4NextV0 = 0x0021DCB0,
              k4Cancel = 0x0021E038, k4CancelV0 = 0x0021E03C, k4Animation = 0x0021E090, k4Handshake = 0x0021E1D4,
              k4Exit = 0x0021E1FC, k4FrameEnd = 0x0021E2A8, k4Restore = 0x0021E2C8, k4RestoreRa = 0x0021E2CC,
              k4Return = 0x0021E2F4, k4ReturnSlot = 0x0021E2F8;

constexpr bool IsRow4(u32 t) { return t >= k4Row2 && t < k4Join && (t - k4Row2) % k4RowStride == 0; }

bool Named4(u32 t) {
  if (IsRow4(t)) return true;
  switch (t) {
    case game::k4Routine: case k4Gate: case k4Build: case k4Jump: case k4JumpSlot: case k4Step0: case k4Step1:
    case k4Join: case k4JoinA0: case k4JoinV0: case k4Completion: case k4LoopEnd: case k4Logic: case k4Confirm:
    case k4IntoFirst: case k4RefusalTest: case k4BackSecond: case k4Refusal: case k4SecondTail: case k4Toggle:
    case k4Previous: case k4PreviousV0: case k4Next: case k4NextV0: case k4Cancel: case k4CancelV0:
    case k4Animation: case k4Handshake: case k4Exit: case k4FrameEnd: case k4Restore: case k4RestoreRa:
    case k4Return: case k4ReturnSlot:
      return true;
    default:
      return false;
  }
}

// The routine's call sites, none of which is known: entry + 8k for its k-th call in address
// order.
constexpr u32 Site4(u32 k) { return game::k4Routine + 8 * k; }

constexpr u32 kExitCount4 = 0x2B14, kWindowBottom4 = 0x2B5C, kCloseRequest4 = 0x2B60;

constexpr u32 kFrame4Bytes = 160;

u32 Count4() { return static_cast<u32>(RS16(State4() + kCount4)); }
u32 Visible4() { return static_cast<u32>(RS16(State4() + kVisible4)); }
i32 Cursor4() { return RS8(State4() + kCursor4); }
i32 Top4() { return RS8(State4() + kTop4); }
i32 Bottom4() { return RS8(State4() + kWindowBottom4); }
u32 Category4() { return R32(State4() + kCategory4); }
u32 Category16() { return static_cast<u32>(static_cast<i16>(Category4())); }
u32 Category8() { return static_cast<u32>(static_cast<i8>(Category4())); }
// The flag-table byte of slot s in the current category of the table whose address is t.
u32 FlagAt(u32 t, u32 s) { return t + (Category4() << 6) + s; }
// A flag-table byte changed as the game does: loaded unsigned, d added, the low 8 bits stored.
void AddByte(u32 a, u32 d) { W8(a, R8(a) + d); }

// The registers the routine's frame holds, given back; sp stays lowered.
void ReloadRa4(Context& c) { c.gpr[kRa] = R64(Sp(c) + 128); }
void ReloadSaved4(Context& c) {
  const u32 sp = Sp(c);
  for (u32 r = 8; r-- > 0;) c.gpr[kS0 + r] = R64(sp + 16 * r);
  c.fpr[21] = R32(sp + 152);
  c.fpr[20] = R32(sp + 144);
}
void Restore4(Context& c) {
  ReloadRa4(c);
  ReloadSaved4(c);
  CloseFrame(c, kFrame4Bytes);
}

// The build schedule's step s (held in s1): with the frame counter at 5 + 3s, the final step's
// own objects, then the jump to the step's body (or the join for s of 14 and above).
u32 BuildStep4(Context& c) {
  const u32 s = Lo(c, kS1);
  if (s == Visible4() + 1) {
    CallArgs(c, Site4(2), game::kWindow, {State4() + 80 * (Count4() + 1)});
    CallArgs(c, Site4(3), game::kTextField, {Category16(), 170, Count4()});
    W32(game::kScreenState, 2);
  }
  if (s < 14) {
    Set(c, kA0, R32(game::kBuildTable4 + 4 * s));
    return k4Jump;
  }
  Set(c, kV0, 0x00430000);
  return k4Join;
}

// The build loop from step s1 on: each further pass is charged one unit at the schedule's start.
u32 BuildScan4(Context& c, bool again) {
  for (;;) {
    const u32 s = Lo(c, kS1);
    if (static_cast<i32>(s) >= static_cast<i32>(Visible4() + 2)) {
      Set(c, kA1, State4());
      Set(c, kT0, State4());
      return k4Logic;
    }
    if (again) lifted::LoopHead(c, k4Build);
    again = true;
    if (R32(State4() + kFrame4) == 5 + 3 * s) return BuildStep4(c);
    Set(c, kS1, s + 1);
  }
}

// One list row of the window: its two windows and its box (build steps 2 to 12).
void BuildRow4(Context& c, u32 r) {
  const u32 base = 18 + 3 * (r - 2);
  CallArgs(c, Site4(base), game::kWindow, {State4() + 80 * r});
  CallArgs(c, Site4(base + 1), game::kWindow, {State4() + 80 * (r + 1) + 80 * Count4()});
  CallArgs(c, Site4(base + 2), game::kBox, {State4() + kBoxes4 + 48 * (r - 1)});
}

// Step 1's fixed frame: row 1, the four further windows, the extra box and the five panels.
void BuildFrame4(Context& c) {
  CallArgs(c, Site4(5), game::kWindow, {State4() + 80});
  c.fpr[20] = Imm(296.0f);
  c.fpr[21] = Imm(280.0f);
  CallArgs(c, Site4(6), game::kWindow, {State4() + 160 + 80 * Count4()});
  Set(c, kS0, 160);
  for (u32 k = 0; k < 4; ++k) CallArgs(c, Site4(7 + k), game::kWindow, {State4() + 160 + 80 * k + 160 * Count4()});
  CallArgs(c, Site4(11), game::kBox, {State4() + kBoxes4});
  CallArgs(c, Site4(12), game::kBox, {State4() + kBoxes4 + 48 * Count4()});
  PutArgs(c, {Category16(), 171});
  CallFloats(c, Site4(13), game::kPanelC, {generated::FloatMove(c.fpr[20]), Imm(90.0f)});
  PutArgs(c, {172});
  CallFloats(c, Site4(14), game::kPanelA, {generated::FloatMove(c.fpr[20]), generated::FloatMove(c.fpr[21])});
  PutArgs(c, {Category8(), 173});
  CallFloats(c, Site4(15), game::kPanelB, {R32(game::kPanelFloat4), generated::FloatMove(c.fpr[21])});
  CallArgs(c, Site4(16), game::kPanelD, {174, Category8()});
  PutArgs(c, {Category8(), 0, Count4() - 1, 169});
  CallFloats(c, Site4(17), game::kPreview, {Imm(420.0f), Imm(95.0f)});
}

// The build's completion: the row windows' display flag, the images and indicators, the end
// markers hidden, and the marker flag and highlight of every entry the first table marks.
void Completion4(Context& c) {
  CallArgs(c, Site4(53), game::kShow, {16, Visible4() + 15});
  CallArgs(c, Site4(54), game::kImage, {State4() + kImages4});
  CallArgs(c, Site4(55), game::kImage, {State4() + kImages4 + 96});
  CallArgs(c, Site4(56), game::kIndicator, {State4() + kIndicators4});
  CallArgs(c, Site4(57), game::kIndicator, {State4() + kIndicators4 + 96});
  CallArgs(c, Site4(58), game::kImageClose, {167});
  CallArgs(c, Site4(59), game::kIndicatorOff, {410});
  if (static_cast<i32>(Count4()) < 13) {
    CallArgs(c, Site4(60), game::kImageClose, {168});
    CallArgs(c, Site4(61), game::kIndicatorOff, {411});
  }
  u32 k = 0;
  for (u32 i = 0; i < 64; ++i) {
    if (i != 0) lifted::LoopHead(c, k4Completion);
    const u32 row = Category4() << 6;
    if (RS8(R32(game::kFirstFlags) + row + i) != 0) {
      CallArgs(c, Site4(62), game::kMarkerFlag, {166, k});
      const u32 id = Count4() + 17 + k;
      CallArgs(c, Site4(63), game::kColour, {id, id, 255, 134, 45});
      ++k;
    } else if (RS8(R32(game::kSecondFlags) + row + i) != 0) {
      ++k;
    }
  }
}

// The colour call of the entry under the cursor's second window.
void Colour4(Context& c, u32 site, u32 r, u32 g, u32 b) {
  const u32 id = Count4() + 17 + R32(game::kCursorCopy);
  CallArgs(c, site, game::kColour, {id, id, r, g, b});
}

// A move's slot scan, in direction d (-1 or +1), from ListScreen4SlotWord: the next slot either
// table marks, charged one unit at head for each candidate after the first.
void ScanSlot4(Context& c, i32 d, u32 head) {
  const u32 t2 = R32(game::kSecondFlags), t1 = R32(game::kFirstFlags);
  const auto wrap = [](i32 s) { return s < 0 ? 63 : s >= 64 ? 0 : s; };
  i32 s = wrap(RS32(game::kCursorEntry) + d);
  u32 k = 0;
  for (;;) {
    const u32 row = Category4() << 6;
    if (RS8(t2 + row + static_cast<u32>(s)) != 0 || RS8(t1 + row + static_cast<u32>(s)) != 0) break;
    ++k;
    s += d;
    if (k == 64) break;
    s = wrap(s);
    lifted::LoopHead(c, head);
  }
  Set(c, kS1, k);
  Set(c, kA3, static_cast<u32>(s));
  W32(game::kCursorEntry, static_cast<u32>(s));
}

// The end of a move's start: sound, move state 3, the input closed.
void StartMove4(Context& c, u32 site) {
  PlaySound(c, site, 1001);
  Set(c, kS0, game::kCursorEntry);
  W8(game::kSlide, 3);
  W32(game::kScreenState, 0);
}

// What a scroll gives its new row: the site of the first of its eight calls, the move state, the
// windows' y from y0 to y1 and the box's y.
struct Scroll4 {
  u32 site;
  u32 state, y0, y1, box_y;
};

// A scroll by one position (previous: toward the start): the window bytes moved, the new row p
// (the new top or bottom) created with its windows and box and highlighted when the first table
// marks its slot, and the objects of the row that left asked to close, with q the window's other
// end: first window q + leaving_first, second window n + leaving_second + q, box q + leaving_box.
void ScrollRow4(Context& c, const Scroll4& s, u32 leaving_first, u32 leaving_second, u32 leaving_box,
                bool previous) {
  W8(game::kSlide, s.state);
  Set(c, kS0, 80);
  c.fpr[20] = s.y0;
  c.fpr[21] = s.y1;
  if (previous) {
    W8(State4() + kTop4, R8(State4() + kCursor4));
    W8(State4() + kWindowBottom4, R8(State4() + kWindowBottom4) - 1);
  } else {
    W8(State4() + kWindowBottom4, R8(State4() + kCursor4));
    W8(State4() + kTop4, R8(State4() + kTop4) + 1);
  }
  // The new row p (the new top or bottom) and the far end q of the window, read again at each use.
  const auto p = [&] { return static_cast<u32>(previous ? Top4() : Bottom4()); };
  const auto q = [&] { return static_cast<u32>(previous ? Bottom4() : Top4()); };
  u32 e = State4() + 80 * (p() + 1);
  W32(e + 4, c.fpr[20]);
  W32(e + 12, c.fpr[21]);
  CallArgs(c, s.site, game::kWindow, {State4() + 80 * p() + 80});
  CallArgs(c, s.site + 8, game::kShow, {p() + 16, p() + 16});
  CallArgs(c, s.site + 16, game::kCloseWindows, {q() + leaving_first, q() + leaving_first});
  e = State4() + 80 * (Count4() + 2 + p());
  W32(e + 4, c.fpr[20]);
  W32(e + 12, c.fpr[21]);
  CallArgs(c, s.site + 24, game::kWindow, {State4() + 80 * (p() + Count4() + 2)});
  const u32 w2 = Count4() + leaving_second + q();
  CallArgs(c, s.site + 32, game::kCloseWindows, {w2, w2});
  if (RS8(FlagAt(R32(game::kFirstFlags), R32(game::kCursorEntry))) != 0) Colour4(c, s.site + 40, 255, 134, 45);
  c.fpr[0] = s.box_y;
  W32(State4() + kBoxes4 + 48 * p() + 20, c.fpr[0]);
  CallArgs(c, s.site + 48, game::kBoxB3, {State4() + kBoxes4 + 48 * p()});
  CallArgs(c, s.site + 56, game::kBoxClose, {q() + leaving_box});
}

}  // namespace

// List screen 4's per-frame routine (pass A; a0 = the slot index, not read): drives the load steps
// while the files load, then runs the build schedule, one build step every third frame, and the
// frame logic: the confirm step's moves between the flag tables, the entry moves with the window
// scrolling, the cancel step, the move animation, the preview panel handshake, the exit to list
// screen 3 and the frame counter.
void F_0021CEA8(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::k4Routine;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::k4End, Named4));
    if (IsRow4(at)) {
      const u32 r = 2 + (at - k4Row2) / k4RowStride;
      if (static_cast<i32>(Count4()) < static_cast<i32>(r)) {
        Set(c, kV0, Visible4());
        at = k4JoinV0;
        continue;
      }
      BuildRow4(c, r);
      if (r < 12) {
        Set(c, kA0, State4());
        at = k4JoinA0;
      } else {
        at = k4Join;
      }
      continue;
    }
    switch (at) {
      case game::k4Routine: {
        const u32 sp = OpenFrame(c, kFrame4Bytes);
        for (u32 r = 0; r < 8; ++r) W64(sp + 16 * r, c.gpr[kS0 + r]);
        W64(sp + 128, c.gpr[kRa]);
        W32(sp + 144, c.fpr[20]);
        W32(sp + 152, c.fpr[21]);
        Set(c, kV0, State4());
        at = k4Gate;
        break;
      }
      case k4Gate: {
        if (RS8(State4() + kClosing4) != 0) {
          at = k4Build;
          break;
        }
        const i32 step = RS8(game::kLoadState);
        if (step == 0 || step == 2) {
          Restore4(c);
          lifted::TailCall(c, step == 0 ? game::kStartEntryFile : game::kPageFiles);
          return;
        }
        if (step != 1) {
          at = k4Build;
          break;
        }
        if (R32(game::kReadDone) == 0) {
          at = k4RestoreRa;
          ReloadRa4(c);
          break;
        }
        CallFrom(c, Site4(1), game::kEntryFile);
        W8(game::kLoadState, 2);
        at = k4Restore;
        break;
      }
      case k4Build:
        Set(c, kS6, 0x00400000);
        Set(c, kS5, 0x00420000);
        Set(c, kS7, 0x00400000);
        Set(c, kA1, State4());
        if (RS8(State4() + kClosing4) != 0) {
          Set(c, kT0, State4());
          at = k4Logic;
          break;
        }
        Set(c, kS1, 0);
        at = BuildScan4(c, false);
        break;
      case k4Jump: {
        const u32 target = Lo(c, kA0);
        if (!entry.Jump(target, game::k4Routine, game::k4End, Named4, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case k4JumpSlot:
        at = k4Step0;
        break;
      case k4Step0:
        CallArgs(c, Site4(4), game::kWindow, {State4()});
        Set(c, kA0, State4());
        at = k4JoinA0;
        break;
      case k4Step1:
        if (static_cast<i32>(Count4()) <= 0) {
          at = k4Join;
          break;
        }
        BuildFrame4(c);
        Set(c, kA0, State4());
        at = k4JoinA0;
        break;
      case k4Join:
        Set(c, kA0, State4());
        at = k4JoinA0;
        break;
      case k4JoinA0:
        Set(c, kV0, Visible4());
        at = k4JoinV0;
        break;
      case k4JoinV0: {
        const u32 s = Lo(c, kS1);
        if (s == Visible4()) {
          CallArgs(c, Site4(51), game::kBar, {State4() + kBar4});
          CallArgs(c, Site4(52), game::kConstruct, {State4() + kMarker4});
        }
        at = s == Visible4() + 1 ? k4Completion : k4LoopEnd;
        break;
      }
      case k4Completion:
        Completion4(c);
        at = k4LoopEnd;
        break;
      case k4LoopEnd:
        Set(c, kS1, Lo(c, kS1) + 1);
        at = BuildScan4(c, true);
        break;

      // The frame logic: the input gate and the confirm step.
      case k4Logic:
        LoadMenuPad(c);
        at = RS32(game::kScreenState) != 2 ? k4CancelV0 : k4Confirm;
        break;
      case k4Confirm: {
        if ((c.gpr[kV0] & 0x20000000) == 0) {
          at = k4Previous;
          break;
        }
        LoadMenuPad(c);
        if (RS8(game::kDialog) != 0) {
          at = k4PreviousV0;
          break;
        }
        Set(c, kS0, 0);
        at = RS8(FlagAt(R32(game::kSecondFlags), R32(game::kCursorEntry))) != 0 ? k4IntoFirst : k4RefusalTest;
        break;
      }
      case k4IntoFirst:
        PlaySound(c, Site4(64), 1002);
        for (u32 pass = 1;; --pass) {
          Set(c, kS1, pass);
          if (RS8(FlagAt(R32(game::kSecondFlags), R32(game::kCursorEntry))) != 0) {
            AddByte(FlagAt(R32(game::kSecondFlags), R32(game::kCursorEntry)), 0xFF);
            AddByte(FlagAt(R32(game::kFirstFlags), R32(game::kCursorEntry)), 1);
            if (Category4() == 10) {
              AddByte(R32(game::kSecondFlags) + 704 + R32(game::kCursorEntry), 0xFF);
              AddByte(R32(game::kFirstFlags) + 704 + R32(game::kCursorEntry), 1);
            }
          }
          if (pass == 0) break;
          lifted::LoopHead(c, k4IntoFirst);
        }
        Colour4(c, Site4(65), 255, 134, 45);
        Set(c, kV0, 2);
        at = k4Toggle;
        break;
      case k4RefusalTest: {
        const u32 d = R32(game::kDataWord), cat = Category4(), s = R32(game::kCursorEntry);
        for (u32 j = 0; j < 3; ++j) {
          const u32 r = d + 0x8000 + 60 * j;
          if (cat != 10) {
            if (R32(r + 4 * cat) == s) Set(c, kS0, 2);
          } else {
            if (R32(r + 40) == s) Set(c, kS0, 2);
            if (R32(r + 44) == s) Set(c, kS0, 2);
          }
        }
        at = Lo(c, kS0) == 2 ? k4Refusal : k4BackSecond;
        break;
      }
      case k4BackSecond:
        for (u32 pass = 0; pass < 2; ++pass) {
          if (pass != 0) lifted::LoopHead(c, k4BackSecond);
          Set(c, kS1, pass);
          if (RS8(FlagAt(R32(game::kFirstFlags), R32(game::kCursorEntry))) != 0) {
            AddByte(FlagAt(R32(game::kSecondFlags), R32(game::kCursorEntry)), 1);
            AddByte(FlagAt(R32(game::kFirstFlags), R32(game::kCursorEntry)), 0xFF);
            if (Category4() == 10) {
              AddByte(R32(game::kFirstFlags) + 704 + R32(game::kCursorEntry), 0xFF);
              AddByte(R32(game::kSecondFlags) + 704 + R32(game::kCursorEntry), 1);
            }
          }
        }
        Set(c, kS1, 2);
        at = k4SecondTail;
        break;
      case k4Refusal:
        PlaySound(c, Site4(66), 1017);
        CallArgs(c, Site4(67), game::kThreeLineDialog, {State4() + kDialog4});
        Set(c, kV0, 2);
        at = k4Toggle;
        break;
      case k4SecondTail:
        Colour4(c, Site4(68), 5, 125, 150);
        PlaySound(c, Site4(69), 1002);
        Set(c, kV0, 2);
        at = k4Toggle;
        break;
      case k4Toggle:
        if (Lo(c, kS0) == 2) {
          at = k4Cancel;
          break;
        }
        CallArgs(c, Site4(70), game::kMarkerFlag, {166, R32(game::kCursorCopy)});
        LoadMenuPad(c);
        at = k4CancelV0;
        break;

      // The entry moves.
      case k4Previous:
        LoadMenuPad(c);
        at = k4PreviousV0;
        break;
      case k4PreviousV0: {
        if ((c.gpr[kV0] & 0x1050000000) != 0x1000000000 || RS8(game::kSlide) != 0 || RS8(game::kDialog) != 0) {
          LoadMenuPad(c);
          at = k4NextV0;
          break;
        }
        if (Cursor4() < 1) {
          at = k4Next;
          break;
        }
        ScanSlot4(c, -1, k4PreviousV0);
        StartMove4(c, Site4(71));
        W8(State4() + kCursor4, R8(State4() + kCursor4) - 1);
        if (Cursor4() < 0) W8(State4() + kCursor4, 0);
        W32(game::kCursorCopy, static_cast<u32>(Cursor4()));
        W32(game::kOptionA, R32(game::kOptionA) - 1);
        if (RS32(game::kOptionA) < 0) W32(game::kOptionA, 0);
        const i32 n = static_cast<i32>(Count4());
        if (n >= 12) {
          if (Cursor4() == 0) {
            CallArgs(c, Site4(72), game::kImageClose, {167});
            CallArgs(c, Site4(73), game::kIndicatorOff, {410});
          } else if (Cursor4() == n - 13) {
            if (Cursor4() >= Top4()) {
              LoadMenuPad(c);
              at = k4CancelV0;
              break;
            }
            CallArgs(c, Site4(74), game::kImageFadeIn, {168});
            CallArgs(c, Site4(75), game::kIndicatorOn, {411});
          }
        }
        if (Cursor4() >= Top4()) {
          at = k4Cancel;
          break;
        }
        ScrollRow4(c, {Site4(76), 1, Imm(52.0f), Imm(76.0f), Imm(57.0f)}, 17, 18, 116, true);
        LoadMenuPad(c);
        at = k4CancelV0;
        break;
      }
      case k4Next:
        LoadMenuPad(c);
        at = k4NextV0;
        break;
      case k4NextV0: {
        if ((c.gpr[kV0] & 0x4050000000) != 0x4000000000 || RS8(game::kSlide) != 0 || RS8(game::kDialog) != 0) {
          LoadMenuPad(c);
          at = k4CancelV0;
          break;
        }
        if (Cursor4() >= static_cast<i32>(Count4()) - 1) {
          at = k4Cancel;
          break;
        }
        ScanSlot4(c, 1, k4NextV0);
        StartMove4(c, Site4(84));
        W8(State4() + kCursor4, R8(State4() + kCursor4) + 1);
        if (Cursor4() > static_cast<i32>(Count4()) - 1) W8(State4() + kCursor4, (Count4() & 0xFF) - 1);
        W32(game::kCursorCopy, static_cast<u32>(Cursor4()));
        W32(game::kOptionA, R32(game::kOptionA) + 1);
        if (RS32(game::kOptionA) >= static_cast<i32>(Visible4())) W32(game::kOptionA, Visible4() - 1);
        const i32 n = static_cast<i32>(Count4());
        if (n >= 12) {
          if (Cursor4() == n - 1) {
            CallArgs(c, Site4(85), game::kImageClose, {168});
            CallArgs(c, Site4(86), game::kIndicatorOff, {411});
          } else if (Cursor4() == 12) {
            if (Bottom4() >= 12) {
              LoadMenuPad(c);
              at = k4CancelV0;
              break;
            }
            CallArgs(c, Site4(87), game::kImageFadeIn, {167});
            CallArgs(c, Site4(88), game::kIndicatorOn, {410});
          }
        }
        if (Bottom4() >= Cursor4()) {
          at = k4Cancel;
          break;
        }
        ScrollRow4(c, {Site4(89), 2, Imm(360.0f), Imm(384.0f), Imm(366.0f)}, 15, 16, 114, false);
        at = k4Cancel;
        break;
      }

      // The cancel step, the move animation, the handshake, the exit and the frame end.
      case k4Cancel:
        LoadMenuPad(c);
        at = k4CancelV0;
        break;
      case k4CancelV0:
        Set(c, kS0, game::kMenuPadWord);
        if ((c.gpr[kV0] & 0x60000000) == 0x40000000 && RS32(game::kScreenState) != 0 && RS8(game::kDialog) == 0) {
          PlaySound(c, Site4(97), 1003);
          W32(game::kScreenState, 0);
          W8(State4() + kClosing4, 1);
          W32(game::kDecided, 5);
        }
        at = k4Animation;
        break;
      case k4Animation: {
        i32 m = RS8(game::kSlide);
        if (m == 0) {
          at = k4Handshake;
          break;
        }
        Set(c, kS2, game::kCursorEntry);
        Set(c, kS3, 2);
        for (u32 pass = 0; pass < 2; ++pass) {
          Set(c, kS0, pass);
          if (pass != 0) {
            lifted::LoopHead(c, k4Animation);
            m = RS8(game::kSlide);
          }
          if (m == 1 || m == 2) {
            const u32 way = m == 1 ? 2 : 1, first = m == 1 ? 2 : 1, last = m == 1 ? 13 : 12;
            const u32 site = m == 1 ? Site4(98) : Site4(102);
            u32 k = static_cast<u32>(Top4()) + first;
            Set(c, kS1, k);
            for (bool again = false; static_cast<i32>(k) < Top4() + static_cast<i32>(last); again = true) {
              if (again) lifted::LoopHead(c, k4Animation);
              CallArgs(c, site, game::kWindowMove, {k + 15, way});
              CallArgs(c, site + 8, game::kWindowMove, {Count4() + 16 + k, way});
              CallArgs(c, site + 16, game::kBoxMove, {k + 114, way});
              Set(c, kS1, ++k);
            }
            CallArgs(c, site + 24, game::kMarkerMove, {166, way});
          }
          const u32 frames = R16(State4() + kMoveFrames4) + 1;
          W16(State4() + kMoveFrames4, frames);
          if (RS16(State4() + kMoveFrames4) >= 14) {
            W8(game::kSlide, 0);
            W16(State4() + kMoveFrames4, 0);
          }
        }
        at = k4Handshake;
        break;
      }
      case k4Handshake: {
        const i32 b = RS8(game::kPulse);
        if (b == 1) W8(game::kPulse, 2);
        else if (b == 2) W8(game::kPulse, 0);
        at = k4Exit;
        break;
      }
      case k4Exit: {
        at = k4FrameEnd;
        if (RS32(game::kDecided) != 5) break;
        W32(State4() + kExitCount4, R32(State4() + kExitCount4) + 1);
        if (R32(State4() + kExitCount4) != 20) break;
        W32(game::kMenuWordE4, 7);
        W32(game::kDecided, 0);
        W32(game::kSignal, 1);
        W8(State4() + kCloseRequest4, 1);
        W32(game::kCursorCopy, R32(State4() + kSavedCursor4));
        W32(game::kOptionA, R32(State4() + kSavedCursor4 + 4));
        CallFrom(c, Site4(106), game::kFreeSpecial);
        const u32 i = Lo(c, kV0);
        W32(game::kSpecialRoutines + 4 * i, game::kRecordListsInit);
        const u32 variant = static_cast<u32>(RS8(game::kVariant3)), top = static_cast<u32>(RS8(State4() + kReturnTop4));
        W32(game::kSpecialArguments + 8 * i, top);
        W32(game::kSpecialArguments + 8 * i + 4, variant);
        break;
      }
      case k4FrameEnd: {
        const u32 r = State4();
        if (R32(r + kFrame4) <= 99999) W32(r + kFrame4, R32(r + kFrame4) + 1);
        at = k4Restore;
        break;
      }
      case k4Restore:
        ReloadRa4(c);
        at = k4RestoreRa;
        break;
      case k4RestoreRa:
        ReloadSaved4(c);
        at = k4Return;
        break;
      case k4Return:
        CloseFrame(c, kFrame4Bytes);
        return;
      case k4ReturnSlot:
        // Entered at the return's delay slot alone, the run would go on past the routine's end,
        // at an instruction that is not known.
        lifted::UnknownEntry(game::k4Routine, k4ReturnSlot);
      default:  // every named address has its step: a fault of this translation
        lifted::Unreachable(game::k4Routine, at);
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0021A7F8, F_0021A7F8, nullptr, 4888},
    {0x0021BB10, F_0021BB10, nullptr, 152},
    {0x0021BBA8, F_0021BBA8, nullptr, 3720},
    {0x0021CA30, F_0021CA30, nullptr, 296},
    {0x0021CB58, F_0021CB58, nullptr, 176},
    {0x0021CC08, F_0021CC08, nullptr, 672},
    {0x0021CEA8, F_0021CEA8, nullptr, 5204},
};
// clang-format on
