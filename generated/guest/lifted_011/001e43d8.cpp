// The menu mode driver and two pieces of the menu dialogs (guest 0x1e43d8-0x1e9027): the dialog of
// the fourth kind (opener, update, close and the close-all), the choice cursor of the two-choice
// dialogs (constructor, update, draw, close and the decision), the menu mode set-up with its
// first-screen bodies, the menu frame loop with the menu mode exit, the menu exit work that
// rebuilds the two machine records from the menu data sets, and the menu resource file loader by
// mode.
//
// How these functions are written:
//  - The calls of a first-screen body of the set-up stand at the body's address + 8, ... The
//    frame loop's exit-flow frame is written apart from the main frame and has sites of its own.
//  - The set-up is in the per-instruction form: its entry and its seven first-screen bodies cut it
//    into stretches, each charged on arrival one unit for each of its instructions, the DMA poll's
//    further passes one unit each at the entry; a first-screen word inside the routine enters the
//    stretch that holds it there (the entry's step, the whole set-up, runs over again on the open
//    frame, with the mode and base it was given), a word outside it is a jump there with the
//    frame and the saved registers given back. Its frame holds s0-s3 and ra at the game's slots.
//  - The menu exit work is entered at its labels only: its entry, the return points of its calls
//    and the exit labels. Its budget points are those its stages name (the entry, every loop head,
//    every call return point, the exit labels), one unit each, not one per instruction: the
//    stages are given by their copies, not instruction by instruction. The mode table word leads
//    to one of those labels or, outside the routine, to a jump there with every register as the
//    dispatch left it; a word inside the routine that is no label stops the run naming it. Its
//    frame holds s0-s6 and ra as 64-bit values, read back at the exit; a return whose saved ra is
//    one of its own labels (the routine entered again through the table, on a frame of its own)
//    goes on at that label. The stage state lies where the game keeps it: s0, s1 and s2 (the
//    release loop, the record head, the row fill), s3-s6 the bases, the saved ra in the frame.
//  - The stage tails and the register moves between stages that no later stage or exit reads are
//    not modelled register by register; the stores, their order and the budget points are.
//  - The frame loop's tail clears 0x440b60 and 0x3f8040 and makes no heap release for them: the
//    releases of the two cleared words would free nothing.
//  - The dialog's and the cursor's constructors use the slot and the heap block they are handed
//    as the game does; the fourth kind's update and the cursor's passes read the record from its
//    pointer word once per call.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu object table and the menu services ----

// ---- menu words and the dialog globals ----

constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000, kLeft = 0x00800000, kRight = 0x00200000;

// ---- float words ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kFMinus1 = 0xBF800000, kF5 = 0x40A00000, kF10 = 0x41200000;
constexpr u32 kF16 = 0x41800000, kF17 = 0x41880000, kF20 = 0x41A00000, kF23 = 0x41B80000, kF32 = 0x42000000;
constexpr u32 kF40 = 0x42200000, kF44 = 0x42300000, kF48 = 0x42400000, kF50 = 0x42480000, kF52 = 0x42500000;
constexpr u32 kF64 = 0x42800000, kF66 = 0x42840000, kF76 = 0x42980000, kF85 = 0x42AA0000, kF96 = 0x42C00000;
constexpr u32 kF109 = 0x42DA0000, kF120 = 0x42F00000, kF128 = 0x43000000, kF144 = 0x43100000;
constexpr u32 kF160 = 0x43200000, kF180 = 0x43340000, kF196 = 0x43440000, kF200 = 0x43480000;
constexpr u32 kF210 = 0x43520000, kF220 = 0x435C0000, kF240 = 0x43700000, kF255 = 0x437F0000;

// ---- the dialog of the fourth kind ----

constexpr u32 kDialogSlot = 460, kBlockSize = 496;
// MenuDialogBlock.
constexpr u32 kMain = 0, kStrip = 80, kBody = 160, kChoiceParams = 240, kBox = 320, kText = 368;
constexpr u32 kFrames = 448, kSlot = 452, kExtra = 464, kHalf468 = 468, kBlockMode = 470, kByte471 = 471,
              kDestroy = 472;
// MenuDialogParams.
constexpr u32 kPInnerLeft = 16, kPInnerTop = 20, kPInnerRight = 24, kPInnerBottom = 28;
constexpr u32 kPBoxX = 32, kPBoxY = 36, kPTextX = 40, kPTextY = 44, kPFirstX = 48, kPFirstY = 52, kPSecondX = 56,
              kPSecondY = 60, kPMode = 68, kPBoxWord = 80, kPTextWord = 84;

// One window layout record at w: the corners, the fixed sizes, the colour, the two edge values,
// the id and the fixed words.
void FillWindow(u32 w, const u32 (&corners)[4], const u32 (&colour)[4], u32 e48, u32 e52, u32 id) {
  for (u32 i = 0; i < 4; ++i) W32(w + 4 * i, corners[i]);
  W32(w + 16, kF16);
  W32(w + 20, kF16);
  W32(w + 24, kF5);
  W32(w + 28, kF50);
  for (u32 i = 0; i < 4; ++i) W32(w + 32 + 4 * i, colour[i]);
  W32(w + 48, e48);
  W32(w + 52, e52);
  W32(w + 56, 0xFFFFFFFF);
  W32(w + 60, 0xFFFFFFFF);
  W32(w + 64, id);
  W32(w + 68, 1);
  W32(w + 72, 0xFFFFFFFF);
  W8(w + 76, 2);
  W8(w + 77, 0xFF);
}

}  // namespace

// Opens the dialog: a0 = MenuDialogParams.
void F_001E43D8(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kDialogOpen + 8, game::kSlotAllocate, {kDialogSlot});
  const u32 s = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * s, game::kDialogUpdate);
  W32(game::kCloseWords + 4 * s, game::kDialogClose);
  CallArgs(c, game::kDialogOpen + 16, game::kAllocate, {kBlockSize, 0});
  const u32 b = Lo(c, kV0);
  W32(game::kDialogBlock, b);

  W32(b + kSlot, s);
  W8(b + kBlockMode, R8(p + kPMode));
  W8(game::kDialogLevel, R8(p + kPMode));
  W32(game::kCleared, 0);
  W8(b + kByte471, 0);
  W32(b + kFrames, 0);
  W8(b + kDestroy, 0);
  W16(b + kHalf468, 0);

  const i32 mode = RS8(game::kDialogLevel);
  if (mode == 0 || mode == 1) {
    W32(b + kExtra, kF0);
  } else if (mode == 2) {
    const u32 q = b + kChoiceParams;
    const u32 x1 = R32(p + kPFirstX), y1 = R32(p + kPFirstY), x2 = R32(p + kPSecondX), y2 = R32(p + kPSecondY);
    W32(q + 0, x1);
    W32(q + 4, y1);
    W32(q + 8, FloatAdd(x1, kF44));
    W32(q + 12, FloatAdd(y1, kF20));
    W32(q + 16, x2);
    W32(q + 20, y2);
    W32(q + 24, FloatAdd(x2, kF120));
    W32(q + 28, FloatAdd(y2, kF20));
    const u32 texels[8] = {kF32, kF220, kF76, kF240, kF76, kF220, kF196, kF240};
    for (u32 i = 0; i < 8; ++i) W32(q + 32 + 4 * i, texels[i]);
    W32(q + 64, 3);
    W32(q + 68, 464);
    W32(b + kExtra, kF32);
  }

  W32(game::kInnerLeft, IntFromFloat(R32(p + kPInnerLeft)));
  W32(game::kInnerTop, IntFromFloat(R32(p + kPInnerTop)));
  W32(game::kInnerRight, IntFromFloat(R32(p + kPInnerRight)));
  W32(game::kInnerBottom, IntFromFloat(R32(p + kPInnerBottom)));

  const u32 il = R32(p + kPInnerLeft), it = R32(p + kPInnerTop), ir = R32(p + kPInnerRight),
            ib = R32(p + kPInnerBottom);
  FillWindow(b + kMain, {R32(p + 0), R32(p + 4), R32(p + 8), FloatAdd(R32(p + 12), R32(b + kExtra))},
             {kF20, kF20, kF20, kF64}, kF1, kFMinus1, 461);
  FillWindow(b + kStrip, {il, it, ir, FloatAdd(it, kF16)}, {kF23, kF66, kF109, kF128}, kF0, kF0, 462);
  FillWindow(b + kBody, {il, FloatAdd(it, kF16), ir, ib}, {kF17, kF52, kF85, kF128}, kF1, kFMinus1, 463);

  const u32 box = b + kBox;
  W32(box + 0, kF210);
  W32(box + 4, kF210);
  W32(box + 8, kF210);
  W32(box + 16, R32(p + kPBoxX));
  W32(box + 20, R32(p + kPBoxY));
  W32(box + 24, kF10);
  W32(box + 28, 466);
  W32(box + 32, R32(p + kPBoxWord));
  W8(box + 38, 0);

  const u32 text = b + kText;
  W32(text + 0, kF128);
  W32(text + 4, kF128);
  W32(text + 8, kF128);
  W32(text + 24, 467);
  W32(text + 28, 10);
  W32(text + 32, R32(p + kPTextX));
  W32(text + 36, R32(p + kPTextY));
  W32(text + 40, R32(p + kPTextWord));
}

// The dialog's update: its elements on the first frame, then the frame counter.
void F_001E4898(lifted::Context& c) {
  const u32 b = R32(game::kDialogBlock);
  Frame frame(c, 16);
  if (R32(b + kFrames) == 0) {
    W8(game::kDialog, 1);
    CallArgs(c, game::kDialogUpdate + 8, game::kBorderedWindow, {b + kMain});
    CallArgs(c, game::kDialogUpdate + 16, game::kWindow, {b + kStrip});
    CallArgs(c, game::kDialogUpdate + 24, game::kWindow, {b + kBody});
    CallArgs(c, game::kDialogUpdate + 32, game::kBox, {b + kBox});
    CallArgs(c, game::kDialogUpdate + 40, game::kNewText, {b + kText});
    // game::kVignetteWord: the draw word of slot 511
    W32(game::kVignetteWord, game::kClipped);
  }
  const u32 n = R32(b + kFrames);
  if (n <= 999999) W32(b + kFrames, n + 1);
}

// The dialog's close routine: frees the dialog once its destroy request is set.
void F_001E4930(lifted::Context& c) {
  const u32 b = R32(game::kDialogBlock);
  if (R8(b + kDestroy) == 0) return;
  Frame frame(c, 16);
  ClearMenuSlot(R32(b + kSlot));
  CallArgs(c, game::kDialogClose + 8, game::kHeapFree, {b});
  W32(game::kDialogBlock, 0);
}

// Removes the dialog and its elements at once.
void F_001E4998(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kCloseAll + 8, game::kDestroyWindows, {461, 463});
  CallArgs(c, game::kCloseAll + 16, game::kDestroyBox, {466});
  CallArgs(c, game::kCloseAll + 24, game::kDestroyText, {467});
  const u32 b = R32(game::kDialogBlock);
  ClearMenuSlot(R32(b + kSlot));
  CallArgs(c, game::kCloseAll + 32, game::kHeapFree, {b});
  W8(game::kDialog, 0);
  W32(game::kScreenState, 2);
  W32(game::kDialogBlock, 0);
}

// ---- the dialog choice cursor ----

namespace {

constexpr u32 kCursorSize = 224;
// MenuChoiceCursor: the two labels' MenuSpriteParams, then the cursor's own fields.
constexpr u32 kFirstLabel = 0, kSecondLabel = 96;
constexpr u32 kCounter = 192, kCursorSlot = 196, kTexture = 200, kChoiceByte = 209, kFirstRising = 213,
              kSecondRising = 214, kFadeOut = 216, kFinished = 217;
// MenuSpriteParams.
constexpr u32 kColour = 48, kAlpha = 60, kBlend = 64, kFix = 68, kBlendOn = 72;
constexpr u32 kChoiceSound = 1001;

constexpr u32 kFirstLit[4] = {kF255, kF160, kF144, kF255}, kFirstDim[4] = {kF64, kF48, kF40, kF128};
constexpr u32 kSecondLit[4] = {kF128, kF180, kF200, kF255}, kSecondDim[4] = {kF48, kF64, kF64, kF128};

void PutColour(u32 label, const u32 (&colour)[4]) {
  for (u32 i = 0; i < 4; ++i) W32(label + kColour + 4 * i, colour[i]);
}

// One label's sprite parameters from the corners at q + corners and the texel rectangle at
// q + texels, converted one by one: four calls from the site first on.
void FillLabel(Context& c, u32 first, u32 label, u32 q, u32 corners, u32 texels, const u32 (&colour)[4]) {
  W32(label + 16, R32(q + corners + 0));
  W32(label + 20, R32(q + corners + 4));
  W32(label + 24, kF1);
  W32(label + 32, R32(q + corners + 8));
  W32(label + 36, R32(q + corners + 12));
  W32(label + 40, kF1);
  for (u32 i = 0; i < 4; ++i) {
    CallFloats(c, first + 8 * i, game::kToUnsigned, {R32(q + texels + 4 * i)});
    W32(label + 4 * i, Lo(c, kV0));
  }
  W8(label + kBlendOn, 1);
  PutColour(label, colour);
  W8(label + kBlend, 0x48);
  W8(label + kFix, 0);
}

}  // namespace

// Creates the cursor: a0 = MenuChoiceParams.
void F_001E4A20(lifted::Context& c) {
  const u32 q = Lo(c, kA0);
  Frame frame(c, 16);
  const CallSites sites(game::kNewCursor + 8);
  CallArgs(c, sites.At(0), game::kSlotAllocate, {R32(q + 68)});
  const u32 s = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * s, game::kCursorUpdate);
  W32(game::kDrawWords + 4 * s, game::kCursorDraw);
  W32(game::kCloseWords + 4 * s, game::kCursorClose);
  CallArgs(c, sites.At(1), game::kAllocate, {kCursorSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kCursorRecord, r);
  W8(r + kFadeOut, 0);
  W32(r + kCursorSlot, s);
  W32(r + kCounter, 0);
  W8(r + kFinished, 0);
  W32(r + kTexture, R32(q + 64));
  W8(r + kFirstRising, 1);
  W8(r + kChoiceByte, 0);
  W8(game::kAnswer, 1);
  W32(game::kDialogChoice, 0);
  FillLabel(c, sites.At(2), r + kFirstLabel, q, 0, 32, kFirstLit);
  FillLabel(c, sites.At(6), r + kSecondLabel, q, 16, 48, kSecondDim);
}

// The cursor's update, once per frame.
void F_001E4CE8(lifted::Context& c) {
  const u32 r = R32(game::kCursorRecord);
  Frame frame(c, 16);
  if (R32(game::kDecided) != 0 || R8(r + kFadeOut) != 0) {
    const u32 step = R32(game::kFadeStep43FDD8);
    for (u32 label : {r + kFirstLabel, r + kSecondLabel}) {
      const u32 a = FloatSub(R32(label + kAlpha), step);
      if (FloatValue(a) > 0.0f) {
        W32(label + kAlpha, a);
      } else {
        W32(label + kAlpha, kF0);
        W8(r + kFinished, 1);
      }
    }
  } else {
    const u32 step = R32(game::kPulseStep43FDD0);
    for (u32 pass = 0; pass < 2; ++pass) {
      const u32 pad = R32(game::kMenuPadWord);
      if ((pad & kConfirm) != 0 && R32(r + kCounter) != 0) continue;
      if ((pad & (kConfirm | kCancel | kLeft)) == kLeft) {
        PlaySound(c, game::kCursorUpdate + 8, kChoiceSound);
        W8(r + kFirstRising, 1);
        PutColour(r + kFirstLabel, kFirstLit);
        PutColour(r + kSecondLabel, kSecondDim);
        W8(r + kSecondRising, 0);
        W8(r + kChoiceByte, 0);
        W32(game::kDialogChoice, 0);
      } else if ((pad & (kConfirm | kCancel | kRight)) == kRight) {
        PlaySound(c, game::kCursorUpdate + 16, kChoiceSound);
        W8(r + kFirstRising, 0);
        PutColour(r + kFirstLabel, kFirstDim);
        PutColour(r + kSecondLabel, kSecondLit);
        W8(r + kSecondRising, 1);
        W8(r + kChoiceByte, 1);
        W32(game::kDialogChoice, 1);
      } else if (R8(r + kChoiceByte) == pass) {
        const u32 label = pass == 0 ? r + kFirstLabel : r + kSecondLabel;
        const u32 direction = pass == 0 ? r + kFirstRising : r + kSecondRising;
        const u32 alpha = R32(label + kAlpha);
        if (R8(direction) != 0) {
          const u32 a = FloatAdd(alpha, step);
          if (FloatValue(a) < 255.0f) {
            W32(label + kAlpha, a);
          } else {
            W32(label + kAlpha, kF255);
            W8(direction, 0);
          }
        } else {
          const u32 a = FloatSub(alpha, step);
          if (FloatValue(a) > 96.0f) {
            W32(label + kAlpha, a);
          } else {
            W32(label + kAlpha, kF96);
            W8(direction, 1);
          }
        }
      }
    }
  }
  const u32 n = R32(r + kCounter);
  if (n <= 999999) W32(r + kCounter, n + 1);
}

// The cursor's draw: both labels, in every state.
void F_001E5040(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kCursorDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 r = R32(game::kCursorRecord);
  CallArgs(c, game::kCursorDraw + 16, game::kSprite, {R32(r + kTexture), r + kFirstLabel, 1});
  CallArgs(c, game::kCursorDraw + 24, game::kSprite, {R32(r + kTexture), r + kSecondLabel, 1});
  CallFrom(c, game::kCursorDraw + 32, game::kCloseSection);
}

// The cursor's close routine: removes the cursor once it has finished.
void F_001E5098(lifted::Context& c) {
  const u32 r = R32(game::kCursorRecord);
  if (R8(r + kFinished) == 0) return;
  Frame frame(c, 16);
  ClearMenuSlot(R32(r + kCursorSlot));
  CallArgs(c, game::kCursorClose + 8, game::kHeapFree, {r});
  W32(game::kCursorRecord, 0);
}

// Decides the dialog: the answer byte, the screen's answer routine, the fade-out; v0 = 1.
void F_001E5100(lifted::Context& c) {
  Frame frame(c, 16);
  if ((R32(game::kMenuPadWord) & kCancel) != 0) {
    W8(game::kAnswer, 1);
  } else {
    W8(game::kAnswer, R8(R32(game::kCursorRecord) + kChoiceByte));
  }
  CallFrom(c, game::kDeliver + 8, R32(game::kAnswerRoutine));
  W8(R32(game::kCursorRecord) + kFadeOut, 1);
  Set(c, kV0, 1);
}

// ---- the menu mode set-up ----

namespace {

constexpr u32 kEntryScreen1 = 0x001E5470, kEntryScreen2 = 0x001E54C0, kNestedTwo = 0x001E553C,
              kNestedOne = 0x001E55B8, kNestedThree = 0x001E5624, kSubmenus = 0x001E567C, kHub = 0x001E56F4;

bool SetUpNamed(u32 t) {
  switch (t) {
    case game::kMenuModeSetUp:
    case kEntryScreen1:
    case kEntryScreen2:
    case kNestedTwo:
    case kNestedOne:
    case kNestedThree:
    case kSubmenus: case kHub:
      return true;
    default:
      return false;
  }
}

constexpr u32 kWorkStart = 0x003F8954;
constexpr u32 kDmaBlockWord = 0x00441554, kVif1Chcr = 0x10009000;

constexpr u32 kPictureFile = 3350;

// The frame of the set-up.
constexpr u32 kSetUpFrame = 0x50;

// The nested first-screen menu of the bodies 0x1e553c and 0x1e55b8 from its scene on, its six
// calls from the site first on.
void NestedMenu(Context& c, u32 first) {
  CallFrom(c, first, game::kScene);
  CallFrom(c, first + 8, game::kVignette);
  CallFrom(c, first + 16, game::kPersistent);
  W32(game::kSignal, 1);
  W32(game::kMenuWordE4, 7);
  CallArgs(c, first + 24, game::kVsync, {0});
  CallArgs(c, first + 32, game::kFirstScreen, {0});
  CallFrom(c, first + 40, game::kSubmenuLoop);
  W32(game::kExitWord, 1);
}

// A first-screen body; each body numbers its calls from its own address.
void Body(Context& c, u32 body) {
  const CallSites sites(body + 8);
  const bool first = R8(game::kSkipByte) == 0;
  switch (body) {
    case kEntryScreen1:
      if (R8(game::kSkipByte) == 0) CallArgs(c, sites.At(0), game::kReadWhole, {kPictureFile, game::kMenuDataBlock0});
      CallArgs(c, sites.At(1), game::kUpload, {game::kMenuDataBlock0, 0, 1, 0, 0});
      CallArgs(c, sites.At(2), game::kEntryInit1, {0});
      CallFrom(c, sites.At(3), game::kPersistent);
      break;
    case kEntryScreen2:
      if (first) {
        CallArgs(c, sites.At(0), game::kReadWhole, {kPictureFile, game::kMenuDataBlock0});
        CallArgs(c, sites.At(1), game::kReadWhole, {kPictureFile, game::kMenuDataBlock1});
      }
      CallArgs(c, sites.At(2), game::kUpload, {game::kMenuDataBlock0, 0, 1, 0, 0});
      CallArgs(c, sites.At(3), game::kUpload, {game::kMenuDataBlock1, 0, 1, 0, 0});
      CallArgs(c, sites.At(4), game::kEntryInit2, {0});
      CallFrom(c, sites.At(5), game::kPersistent);
      break;
    case kNestedTwo:
      W32(game::kRecordWord, game::kProgress);
      W32(game::kPictureWord, game::kMenuDataBlock0);
      W32(game::kReloaded, 2);
      W32(game::kModeWord, 0);
      NestedMenu(c, sites.At(0));
      W32(game::kExitKind, R32(game::kReloaded) != 0 ? 5 : 3);
      break;
    case kNestedOne:
      W32(game::kRecordWord, game::kProgress);
      W32(game::kPictureWord, game::kMenuDataBlock0);
      W32(game::kModeWord, 0);
      W32(game::kNested4, 1);
      NestedMenu(c, sites.At(0));
      W32(game::kExitKind, 8);
      break;
    case kNestedThree:
      W32(game::kRecordWord, game::kProgress);
      W32(game::kPictureWord, game::kMenuDataBlock0);
      W32(game::kModeWord, 0);
      W32(game::kReloaded, 3);
      CallFrom(c, sites.At(0), game::kVignette);
      CallArgs(c, sites.At(1), game::kVsync, {0});
      CallArgs(c, sites.At(2), game::kFirstScreen, {0});
      CallFrom(c, sites.At(3), game::kSubmenuLoop);
      CallFrom(c, sites.At(4), game::kEndVignette);
      W32(game::kExitKind, 3);
      W32(game::kExitWord, 1);
      break;
    case kSubmenus: {
      CallFrom(c, sites.At(0), game::kScene);
      CallFrom(c, sites.At(1), game::kVignette);
      CallFrom(c, sites.At(2), game::kFirstSubmenu);
      const i32 i = RS8(R32(game::kDataWord) + 0xA43A);
      CallArgs(c, sites.At(3), game::kRunner, {1, game::kPlayerName, game::kSlotNames + static_cast<u32>(48 * i)});
      CallFrom(c, sites.At(4), game::kEndVignette);
      CallFrom(c, sites.At(5), game::kSceneEnd);
      CallArgs(c, sites.At(6), game::kReadWhole, {kPictureFile, game::kMenuDataBlock0});
      break;
    }
    default:  // the hub screen
      CallArgs(c, sites.At(0), game::kUpload, {game::kMenuDataBlock0, 0, 1, 0, 0});
      CallFrom(c, sites.At(1), game::kHubInit);
      CallFrom(c, sites.At(2), game::kPersistent);
      break;
  }
}

// The set-up for mode and base, up to the first-screen dispatch.
void SetUpSteps(Context& c, u32 a0, u32 base) {
  CallSites sites(game::kMenuModeSetUp + 8);
  CallArgs(c, sites.Next(), game::kFill, {base, 0, 0xC00000});
  const u32 mode = R32(game::kTitleWord) != 0 ? 6 : a0;
  W32(game::kSecondFlags, 0x004139F0);
  W32(game::kThirdFlags, 0x00413DF0);
  W32(game::kFirstFlags, 0x004135F0);
  const u32 flags_site = sites.Next(), flags_site_5 = sites.Next();
  if (R8(game::kSkipByte) == 0) {
    CallArgs(c, flags_site, game::kItemFlags, {0});
    if (mode == 5) CallArgs(c, flags_site_5, game::kItemFlags, {1});
  }
  CallArgs(c, sites.Next(), game::kRanking, {0});
  CallArgs(c, sites.Next(), game::kWorkTable, {base});
  const u32 p = Lo(c, kV0);
  CallFrom(c, sites.Next(), game::kUnlock);
  W8(game::kNoticeByte, Lo(c, kV0));
  W32(kWorkStart, p);
  W32(game::kMenuState, mode);
  if (mode == 5) {
    W32(game::kExitKind, 4);
    W8(game::kPadMode, 1);
  } else if (mode == 4) {
    W32(game::kExitKind, 6);
    W16(game::kRecord0Half22, 25);
    W8(game::kPadMode, 0);
    W32(game::kEntryWord, 0);
  } else if (mode == 6) {
    W32(game::kExitKind, 0);
    W8(game::kPadMode, 1);
  } else {
    W8(game::kPadMode, 0);
  }
  CallFrom(c, sites.Next(), game::kBuffers);
  CallFrom(c, sites.Next(), game::kMenuBaseView);
  CallFrom(c, sites.Next(), game::kHeapReset);
  CallArgs(c, sites.Next(), game::kSoundBank, {p});
  CallArgs(c, sites.Next(), game::kSoundData, {3, p});
  W32(game::kMainPacketBase, p + 0x990000);
  W32(game::kMainChainBase, p + 0x980000);
  W32(game::kSecondPacketBase, p + 0xBD1000);
  W32(game::kSecondChainBase, p + 0xBD0000);
  W32(game::kHeap1RegionStart, p + 0x200000);
  W32(0x00440B9C, p + 0xC00000);
  W32(game::kHeap0RegionStart, p);
  for (u32 a = 0x00440B88; a <= 0x00440B98; a += 4) W32(a, p + 0xC00000);
  const u32 first_site = sites.Next();
  if (R8(game::kSkipByte) == 0) CallFrom(c, first_site, game::kFirst);
  CallFrom(c, sites.Next(), game::kEverySetUp);
  auto tables_wanted = [] {
    const u32 m = R32(game::kMenuState);
    return m == 4 || (R8(game::kSkipByte) == 0 && (m == 5 || m == 6));
  };
  const u32 tables_site = sites.Next();
  if (tables_wanted()) CallFrom(c, tables_site, game::kTables);
  CallFrom(c, sites.Next(), game::kStateReset);
  const u32 numbers_site = sites.Next();
  if (tables_wanted()) CallFrom(c, numbers_site, game::kNumberTables);
  CallFrom(c, sites.Next(), game::kDataLoad);
  CallArgs(c, sites.Next(), game::kChannel, {1});
  const u32 r = Lo(c, kV0);
  W32(kDmaBlockWord, r);
  W32(r, R32(r) | 0x40);
  CallArgs(c, sites.Next(), game::kChainSend, {r, 0x002A67F0});
  // The poll has no bound: its further passes are charged at the entry.
  while ((R32(kVif1Chcr) & 0x100) != 0) lifted::LoopHead(c, game::kMenuModeSetUp);
  W32(game::kScreenState, 0);
  W32(game::kFlipIndex, 0);
}

}  // namespace

// The menu mode set-up: a0 = menu mode, a1 = work-area base; v0 = 1.
void F_001E5170(lifted::Context& c) {
  const u32 mode = Lo(c, kA0), base = Lo(c, kA1);
  const lifted::Context entry_state = c;
  Frame frame(c, kSetUpFrame);
  const u32 sp = frame.Sp();
  W64(sp + 0x00, c.gpr[kS0]);
  W64(sp + 0x10, c.gpr[kS1]);
  W64(sp + 0x20, c.gpr[kS2]);
  W64(sp + 0x30, c.gpr[kS3]);
  W64(sp + 0x40, c.gpr[kRa]);
  auto give_back = [&] {
    for (unsigned r : {kS0, kS1, kS2, kS3}) c.gpr[r] = entry_state.gpr[r];
  };
  StretchEntry entry;
  u32 at = game::kMenuModeSetUp;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kFrameLoop, SetUpNamed));
    if (at == game::kMenuModeSetUp) {
      SetUpSteps(c, mode, base);
      const u32 k = R32(game::kMenuState) - 4;
      if (k >= 6) {
        at = kHub;
        continue;
      }
      const u32 t = R32(game::kFirstScreens + 4 * k);
      if (!entry.Jump(t, game::kMenuModeSetUp, game::kFrameLoop, SetUpNamed, at)) {
        give_back();
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      continue;
    }
    Body(c, at);
    break;
  }
  give_back();
  Set(c, kV0, 1);
  W8(game::kSkipByte, 1);
}

// ---- the menu frame loop ----

namespace {

constexpr u32 kMainHead = 0x001E5780, kExitFlowHead = 0x001E58E8, kAfterExitFlow = 0x001E59B4;

// One menu frame from the menu frame start on. The game's code has two copies of it, main_loop
// picks one: the main loop's reads the pad; the exit flow's reads none and runs the close pass
// before screen pass B. Each copy's calls stand one after another from the site first on (18
// calls in the main loop's, 17 in the exit flow's).
void MenuFrame(Context& c, u32 first, bool main_loop) {
  CallFrom(c, first, game::kFrameStart);
  CallFrom(c, first + 8, game::kEmpty);
  if (main_loop) CallFrom(c, first + 16, game::kPadRead);
  const u32 s = main_loop ? first + 24 : first + 16;  // the camera's site, then the rest of the copy
  CallFrom(c, s, game::kCamera);
  CallFrom(c, s + 8, game::kScreenPassA);
  CallFrom(c, s + 16, game::kUpdatePass);
  CallFrom(c, s + 24, game::kDrawPass);
  if (main_loop) {
    CallFrom(c, s + 32, game::kScreenPassB);
    CallFrom(c, s + 40, game::kClosePass);
  } else {
    CallFrom(c, s + 32, game::kClosePass);
    CallFrom(c, s + 40, game::kScreenPassB);
  }
  CallFrom(c, s + 48, game::kTaskPass);
  CallFrom(c, s + 56, game::kSpecialPass);
  CallArgs(c, s + 64, game::kSync, {0, 0});
  CallArgs(c, s + 72, game::kVsync, {0});
  const u32 f = Lo(c, kV0);
  const u32 i = R32(game::kFlipIndex);
  CallArgs(c, s + 80, game::kDrawOffset, {i == 1 ? game::kDrawEnv1 : game::kDrawEnv0, 2048, 2048, f == 0 ? 1u : 0u});
  CallArgs(c, s + 88, game::kFlushCache, {0});
  CallArgs(c, s + 96, game::kFlip, {game::kDoubleBuffer, R32(game::kFlipIndex)});
  W32(game::kFlipIndex, 1 - R32(game::kFlipIndex));
  CallFrom(c, s + 104, game::kSecondChain);
  CallFrom(c, s + 112, game::kMainChain);
}

}  // namespace

// The menu frame loop: no arguments; v0 = the menu result word at the end.
void F_001E5740(lifted::Context& c) {
  Frame frame(c, 16);
  const CallSites sites(game::kFrameLoop + 8);
  u32 stop_passes = 0;
  for (;;) {
    lifted::LoopHead(c, kMainHead);
    CallFrom(c, sites.At(0), game::kPoll);
    if (R32(game::kMenuState) != 4) {
      CallFrom(c, sites.At(1), game::kSoundTick);
      MenuFrame(c, sites.At(2), true);
    }
    if (R32(game::kExitWord) == 0 && R32(game::kMenuState) != 4) continue;
    if (stop_passes == 100) break;
    ++stop_passes;
  }
  CallFrom(c, sites.At(20), game::kMenuExitWork);
  CallFrom(c, sites.At(21), game::kSoundStep);
  CallFrom(c, sites.At(22), game::kSoundHandOver);
  const u32 result = R32(game::kExitKind);
  if (R32(game::kMenuState) == 6 && result != 3 && result != 8) {
    Set(c, kV0, 0x003F0000);
    Set(c, kV1, result);
    CallFrom(c, sites.At(23), game::kExitFlow);
    if (Lo(c, kV0) != 0) {
      for (u32 n = 0; n < 300; ++n) {
        lifted::LoopHead(c, kExitFlowHead);
        MenuFrame(c, sites.At(24), false);
      }
      lifted::LoopHead(c, kAfterExitFlow);
      W32(game::kExitKind, 3);
    }
  }
  W32(game::kMenuPackWord, 0);
  W32(game::kPackWord, 0);
  if (R32(game::kExitKind) == 3) W8(game::kSkipByte, 0);
  CallFrom(c, sites.At(41), game::kEndVignette);
  Set(c, kV0, R32(game::kExitKind));
}

// ---- the menu exit work ----

namespace {

constexpr u32 kAfterFirstFree = 0x001E5A68, kAfterBlockFree = 0x001E5A98, kAfterCost = 0x001E5B40;
constexpr u32 kSet1Pictures = 0x001E8C64, kUploadSet0 = 0x001E8C78, kUploadSet1 = 0x001E8C90,
              kRowFill = 0x001E8CAC;
constexpr u32 kCheck = 0x001E8D20, kDispatch = 0x001E8D30;
// Places of the routine that no jump enters: the release loop's turns, the record head, and the
// two ways out.
constexpr u32 kReleaseTurn = 0x001E5A70, kReleaseInner = 0x001E5A78, kRecordHead = 0x001E5AB4;
constexpr u32 kFinalJump = 0, kPlainReturn = 4;
constexpr u32 kExit0 = 0x001E8D5C, kAfterReload0 = 0x001E8D78, kExit2 = 0x001E8D80, kCommonTail = 0x001E8D88;

bool ExitLabel(u32 t) {
  switch (t) {
    case game::kMenuExitWork: case kAfterFirstFree: case kAfterBlockFree: case kAfterCost: case kSet1Pictures:
    case kUploadSet0: case kUploadSet1: case kRowFill: case kDispatch: case kExit0: case kAfterReload0:
    case kExit2: case kCommonTail:
      return true;
    default:
      return false;
  }
}

constexpr u32 kSlotWords0 = 0x0041434C;
constexpr u32 kTargets = 0x0041E7CC;
constexpr u32 kTakenCopy = 0x003B8F16;
constexpr u32 kBlock10Flag = 0x0041CEE0;
constexpr u32 kExitFrame = 128;

// The block moves of MachineRecord 0's sub-records 1 to 13 from MenuSlotRecords.
void Record0Moves(Context& c) {
  BlockMove(c, 0x00412400, 0x002B9510, 176, 0x001E5C18, 0x001E5C74);
  BlockMove(c, 0x004124B0, 0x002B95C0, 192, 0x001E5CF0, 0x001E5D50);
  BlockMove(c, 0x00412570, 0x002B9680, 208, 0x001E5DAC, 0x001E5E08);
  BlockMove(c, 0x00412640, 0x002B9750, 144, 0x001E5E84, 0x001E5EE4);
  BlockMove(c, 0x004126D0, 0x002B97E0, 208, 0x001E5F60, 0x001E5FC0);
  BlockMove(c, 0x004127A0, 0x002B98B0, 144, 0x001E603C, 0x001E609C);
  BlockMove(c, 0x00412830, 0x002B9940, 144, 0x001E6118, 0x001E6178);
  BlockMove(c, 0x004128C0, 0x002B99D0, 144, 0x001E61F4, 0x001E6254);
  BlockMove(c, 0x00412950, 0x002B9A60, 144, 0x001E62D0, 0x001E6330);
  BlockMove(c, 0x004129E0, 0x002B9AF0, 160, 0x001E63AC, 0x001E640C);
  BlockMove(c, 0x00412A80, 0x002B9B90, 160, 0x001E6468, 0x001E64C4);
  BlockMove(c, 0x00412B20, 0x002B9C30, 144, 0x001E6520, 0x001E657C);
  BlockMove(c, 0x00412BB0, 0x002B9CC0, 176, 0x001E65F8, 0x001E6658);
}

// The block moves of MachineRecord 1's sub-records 0 to 13 from the menu-side blocks of set 1.
void Record1Moves(Context& c) {
  BlockMove(c, 0x0041C7E0, 0x002BA6F0, 160, 0x001E8100, 0x001E8160);
  BlockMove(c, 0x0041C880, 0x002BA790, 176, 0x001E81BC, 0x001E8218);
  BlockMove(c, 0x0041C930, 0x002BA840, 192, 0x001E8294, 0x001E82F4);
  BlockMove(c, 0x0041C9F0, 0x002BA900, 208, 0x001E8350, 0x001E83AC);
  BlockMove(c, 0x0041CAC0, 0x002BA9D0, 144, 0x001E8428, 0x001E8488);
  BlockMove(c, 0x0041CB50, 0x002BAA60, 208, 0x001E8504, 0x001E8564);
  BlockMove(c, 0x0041CC20, 0x002BAB30, 144, 0x001E85E0, 0x001E8640);
  BlockMove(c, 0x0041CCB0, 0x002BABC0, 144, 0x001E86BC, 0x001E871C);
  BlockMove(c, 0x0041CD40, 0x002BAC50, 144, 0x001E8798, 0x001E87F8);
  BlockMove(c, 0x0041CDD0, 0x002BACE0, 144, 0x001E8874, 0x001E88D4);
  BlockMove(c, 0x0041CE60, 0x002BAD70, 160, 0x001E8950, 0x001E89B0);
  BlockMove(c, 0x0041CF00, 0x002BAE10, 160, 0x001E8A0C, 0x001E8A68);
  BlockMove(c, 0x0041CFA0, 0x002BAEB0, 144, 0x001E8AC4, 0x001E8B20);
  BlockMove(c, 0x0041D030, 0x002BAF40, 176, 0x001E8B9C, 0x001E8BFC);
}

// The slot copy pair of slot k: the block RecordSourceSlots word k names into sub-record k of
// MachineRecord 1 (d, n bytes), then on to the block MenuRecordTargets word k names, read first.
void SlotPair(Context& c, u32 k, u32 d, u32 n, u32 u1, u32 a1, u32 u2, u32 a2) {
  const u32 p = R32(game::kSourceSlots + 4 * k);
  if (p == 0) return;
  const u32 q = R32(kTargets + 4 * k);
  BlockMove(c, p, d, n, u1, a1);
  BlockMove(c, d, q, n, u2, a2);
}

void SlotPairs(Context& c) {
  SlotPair(c, 0, 0x002BA6F0, 160, 0x001E683C, 0x001E68A4, 0x001E68EC, 0x001E6948);
  SlotPair(c, 1, 0x002BA790, 176, 0x001E69BC, 0x001E6A24, 0x001E6A8C, 0x001E6AE8);
  SlotPair(c, 2, 0x002BA840, 192, 0x001E6B7C, 0x001E6BE4, 0x001E6C30, 0x001E6C8C);
  SlotPair(c, 3, 0x002BA900, 208, 0x001E6D00, 0x001E6D68, 0x001E6DD0, 0x001E6E2C);
  SlotPair(c, 4, 0x002BA9D0, 144, 0x001E6EC0, 0x001E6F28, 0x001E6F90, 0x001E6FEC);
  SlotPair(c, 5, 0x002BAA60, 208, 0x001E7080, 0x001E70E8, 0x001E7150, 0x001E71AC);
  SlotPair(c, 6, 0x002BAB30, 144, 0x001E7240, 0x001E72A8, 0x001E7310, 0x001E736C);
  SlotPair(c, 7, 0x002BABC0, 144, 0x001E7400, 0x001E7468, 0x001E74D0, 0x001E752C);
  SlotPair(c, 8, 0x002BAC50, 144, 0x001E75C0, 0x001E7628, 0x001E7690, 0x001E76EC);
  SlotPair(c, 9, 0x002BACE0, 144, 0x001E7780, 0x001E77E8, 0x001E7850, 0x001E78AC);
  SlotPair(c, 10, 0x002BAD70, 160, 0x001E7940, 0x001E79A8, 0x001E79F4, 0x001E7A50);
  SlotPair(c, 11, 0x002BAE10, 160, 0x001E7AC4, 0x001E7B2C, 0x001E7B78, 0x001E7BD4);
  SlotPair(c, 12, 0x002BAEB0, 144, 0x001E7C48, 0x001E7CB0, 0x001E7D18, 0x001E7D74);
  SlotPair(c, 13, 0x002BAF40, 176, 0x001E7E08, 0x001E7E70, 0x001E7ED8, 0x001E7F34);
}

// The head of a MachineRecord from the selected part row: the 14 slot halfwords (each turn
// charged at head), then +0x20 from the value byte, then +0x1c from row word 14 (the index read
// again).
void RecordHead(Context& c, u32 record, u32 rows, u32 index, u32 value, u32 head) {
  const u32 row = rows + static_cast<u32>(60 * RS8(index));
  for (u32 k = 0; k < 14; ++k) {
    lifted::LoopHead(c, head);
    W16(record + 2 * k, R16(row + 4 * k) + 1);
  }
  W16(record + 0x20, R8(value) + 1);
  W32(record + 0x1C, R32(rows + static_cast<u32>(60 * RS8(index)) + 56));
}

// The value-1 path: MachineRecord 1's head from the record at 0x427dc8, row 0 of set 1, the slot
// copy pairs and the block 11 update.
void TakeOverPath(Context& c) {
  W8(game::kAssemblySelection, 0);
  const u32 h = R16(game::kTakenHalf);
  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, 0x001E67A0);
    const i32 x = RS16(game::kTaken + 0x30 + 2 * i);
    const i32 q = x % 100;
    W32(game::kAssemblyItemTable + 4 * i, static_cast<u32>(q));
    W16(game::kMachineRecord1 + 2 * i, static_cast<u32>(q + 1));
  }
  const u32 b = R8(game::kTaken + 0xA7), half = R16(game::kTaken + 0x4C);
  W16(kTakenCopy, b);
  W32(game::kMachineRecord1 + 0x1C, half);
  W16(game::kMachineRecord1 + 0x20, h + 1);
  Set(c, kT3, 0x00420000);
  SlotPairs(c);
  // Slot 13's second move carries its tail's first value in t3.
  if (R32(game::kSourceSlots + 4 * 13) != 0) c.gpr[kT3] = R64(0x002BAF40 + 160);
  // Block 11 takes over block 10 when block 10's flag byte is set.
  if (R8(kBlock10Flag) != 0) {
    W32(game::kAssemblyItemTable + 4 * 11, R32(game::kAssemblyItemTable + 4 * 10));
    BlockMove(c, 0x0041CE60, 0x0041CF00, 160, 0x001E7FBC, 0x001E8018);
  }
}

// The value-4 path up to the set-0 picture call: MachineRecord 1's head from set 1's selected
// part row and its 14 sub-records from the menu-side blocks.
void MenuSetPath(Context& c) {
  RecordHead(c, game::kMachineRecord1, game::kAssemblyItemTable, game::kAssemblySelection, game::kMenuDataBlock1Variant,
             0x001E8090);
  Record1Moves(c);
}

// The row byte fill of MachineRecord 1 from s0 + 0x13260 on, groups from s2 on (the loop tests
// s2 after its body).
void RowFill(Context& c) {
  const u32 t3 = Lo(c, kS0) + 0x13320;
  auto times12 = [&](u32 s2) {
    const i64 product = static_cast<i64>(static_cast<i32>(s2)) * 12;
    c.lo = S32(static_cast<u32>(product));
    c.hi = S32(static_cast<u32>(static_cast<u64>(product) >> 32));
    return static_cast<u32>(product);
  };
  times12(Lo(c, kS2));
  do {
    lifted::LoopHead(c, 0x001E8CC8);
    const u32 s2 = Lo(c, kS2);
    u32 a3 = t3 + 12 * s2, a2 = game::kMachineRecord1 + 0x54 + 3 * s2;
    Set(c, kS1, 2);
    do {
      lifted::LoopHead(c, 0x001E8CE8);
      const u32 b0 = R8(a3 - 192);
      Set(c, kS1, Lo(c, kS1) - 1);
      const u32 b1 = R8(a3 - 128), b2 = R8(a3 - 64), b3 = R8(a3);
      W8(a2 - 48, b0);
      a3 += 4;
      W8(a2 - 32, b1);
      W8(a2 - 16, b2);
      W8(a2, b3);
      a2 += 1;
    } while (SLo(c, kS1) >= 0);
    Set(c, kT0, s2 + 1);
    Set(c, kS2, s2 + 1);
    Set(c, kV0, times12(s2 + 1));
  } while (SLo(c, kS2) < 5);
}

// The exit's test of the menu result word: v0, a0 and v1 as the guest leaves them, ra from the
// frame; true when the word is 1.
bool ResultIsOne(Context& c) {
  Set(c, kV0, game::kInitFlag);
  Set(c, kA0, 1);
  Set(c, kV1, R32(game::kExitKind));
  c.gpr[kRa] = R64(Sp(c) + 112);
  return SLo(c, kV1) == 1;
}

// s6 ... s0 back from the frame and the frame released.
void LeaveExitFrame(Context& c) {
  const u32 sp = Sp(c);
  c.gpr[kS6] = R64(sp + 96);
  c.gpr[kS5] = R64(sp + 80);
  c.gpr[kS4] = R64(sp + 64);
  c.gpr[kS3] = R64(sp + 48);
  c.gpr[kS2] = R64(sp + 32);
  c.gpr[kS1] = R64(sp + 16);
  c.gpr[kS0] = R64(sp + 0);
  CloseFrame(c, kExitFrame);
}

}  // namespace

// The menu exit work: no arguments, no result (or those of the reload it ends with).
void F_001E5A28(lifted::Context& c) {
  u32 at = game::kMenuExitWork;
  for (;;) {
    switch (at) {
      case game::kMenuExitWork: {
        lifted::LoopHead(c, game::kMenuExitWork);
        const u32 sp = OpenFrame(c, kExitFrame);
        Set(c, kA0, R32(game::kMenuPackWord));
        W64(sp + 96, c.gpr[kS6]);
        Set(c, kS6, 0x00400000);
        W64(sp + 80, c.gpr[kS5]);
        Set(c, kS5, 0x002C0000);
        W64(sp + 64, c.gpr[kS4]);
        Set(c, kS4, 0x00410000);
        W64(sp + 48, c.gpr[kS3]);
        Set(c, kS3, 0x8000);
        W64(sp + 32, c.gpr[kS2]);
        Set(c, kS2, 0);
        W64(sp + 112, c.gpr[kRa]);
        W64(sp + 16, c.gpr[kS1]);
        W64(sp + 0, c.gpr[kS0]);
        CallFrom(c, kAfterFirstFree - 8, game::kHeapFree);
        at = kAfterFirstFree;
        break;
      }
      case kAfterFirstFree:
        lifted::LoopHead(c, kAfterFirstFree);
        W32(game::kMenuPackWord, 0);
        at = kReleaseTurn;
        break;
      case kAfterBlockFree:
        lifted::LoopHead(c, kAfterBlockFree);
        Set(c, kS0, Lo(c, kS0) + 4);
        if (SLo(c, kS1) >= 0) {
          at = kReleaseInner;
        } else {
          Set(c, kS2, Lo(c, kS2) + 1);
          Set(c, kV0, SLo(c, kS2) < 14 ? 1 : 0);
          at = SLo(c, kS2) < 14 ? kReleaseTurn : kRecordHead;
        }
        break;
      case kReleaseTurn:
        Set(c, kS0, 8 * Lo(c, kS2));
        Set(c, kS1, 1);
        lifted::LoopHead(c, kReleaseTurn);
        at = kReleaseInner;
        break;
      case kReleaseInner: {
        lifted::LoopHead(c, kReleaseInner);
        const u32 v0 = R32(game::kDataWord) + Lo(c, kS3) + Lo(c, kS0);
        Set(c, kV0, v0);
        Set(c, kA0, R32(v0 + 0x22F0));
        Set(c, kS1, Lo(c, kS1) - 1);
        if (Lo(c, kA0) != 0) CallFrom(c, kAfterBlockFree - 8, game::kHeapFree);
        at = kAfterBlockFree;
        break;
      }
      case kRecordHead: {
        const u32 row = game::kSlotParts + static_cast<u32>(60 * RS8(game::kSlotByte));
        Set(c, kS2, 13);
        for (u32 k = 0; k < 14; ++k) {
          lifted::LoopHead(c, 0x001E5AD8);
          W16(game::kMachineRecord0 + 2 * k, R16(row + 4 * k) + 1);
          Set(c, kS2, Lo(c, kS2) - 1);
        }
        Set(c, kS1, game::kSlotParts);
        const i64 product = static_cast<i64>(RS8(game::kSlotByte)) * 60;
        c.lo = S32(static_cast<u32>(product));
        c.hi = S32(static_cast<u32>(static_cast<u64>(product) >> 32));
        const u32 row2 = game::kSlotParts + static_cast<u32>(product);
        Set(c, kS0, game::kMachineRecord0);
        W16(game::kMachineRecord0 + 0x20, R8(game::kMenuDataBlock0Variant) + 1);
        W32(game::kMachineRecord0 + 0x1C, R32(row2 + 56));
        CallArgs(c, kAfterCost - 8, game::kCost, {row2, kSlotWords0});
        at = kAfterCost;
        break;
      }
      case kAfterCost: {
        lifted::LoopHead(c, kAfterCost);
        W32(game::kMachineRecord0 + 0x64, Lo(c, kV0));
        BlockMove(c, Lo(c, kS1) + 0x450, Lo(c, kS0) + 0x80, 160, 0x001E5B5C, 0x001E5BBC);
        Record0Moves(c);
        // The byte rows from the selected 768-byte entry.
        const u32 entry = game::kSlotRows + static_cast<u32>(768 * RS8(game::kSlotByte));
        for (u32 g = 0; g < 5; ++g) {
          Set(c, kS2, g);
          lifted::LoopHead(c, 0x001E66E0);
          for (u32 k = 0; k < 3; ++k) {
            lifted::LoopHead(c, 0x001E6700);
            const u32 i = 3 * g + k;
            u32 b[4];
            for (u32 r = 0; r < 4; ++r) b[r] = R8(entry + 64 * r + 4 * i);
            for (u32 r = 0; r < 4; ++r) W8(game::kMachineRecord0 + 0x24 + 16 * r + i, b[r]);
          }
        }
        Set(c, kS2, 5);
        Set(c, kS1, 0xFFFFFFFF);
        const i32 w = RS32(game::kExitKind);
        if (w == 1) {
          TakeOverPath(c);
          at = kCheck;
        } else if (w == 4) {
          MenuSetPath(c);
          Set(c, kS0, 0x00409F10);
          CallArgs(c, kSet1Pictures - 8, game::kPictures, {0, 0, 0});
          at = kSet1Pictures;
        } else {
          at = kCheck;
        }
        break;
      }
      case kSet1Pictures:
        lifted::LoopHead(c, kSet1Pictures);
        Set(c, kS2, 0);
        CallArgs(c, kUploadSet0 - 8, game::kPictures, {1536, 64, 1});
        at = kUploadSet0;
        break;
      case kUploadSet0:
        lifted::LoopHead(c, kUploadSet0);
        CallArgs(c, kUploadSet1 - 8, game::kUpload, {Lo(c, kS0), 0, 1, 0, 0});
        at = kUploadSet1;
        break;
      case kUploadSet1:
        lifted::LoopHead(c, kUploadSet1);
        CallArgs(c, kRowFill - 8, game::kUpload, {game::kMenuDataBlock1, 0, 1, 1536, 64});
        at = kRowFill;
        break;
      case kRowFill:
        lifted::LoopHead(c, kRowFill);
        RowFill(c);
        at = kCheck;
        break;
      case kCheck:
        CallArgs(c, kDispatch - 8, game::kValidate, {game::kMachineRecord0});
        at = kDispatch;
        break;
      case kDispatch: {
        lifted::LoopHead(c, kDispatch);
        const u32 mode = R32(game::kMenuState);
        Set(c, kV1, mode);
        Set(c, kV0, 0x00430000);
        if (mode >= 7) {
          at = kCommonTail;
          break;
        }
        Set(c, kV0, game::kModeTable435440);
        Set(c, kV1, game::kModeTable435440 + 4 * mode);
        const u32 t = R32(game::kModeTable435440 + 4 * mode);
        Set(c, kA0, t);
        if (ExitLabel(t)) {
          at = t;
          break;
        }
        if (lifted::EntryIndex(t, game::kMenuExitWork) < (game::kReload - game::kMenuExitWork) / 4)
          lifted::UnknownEntry(game::kMenuExitWork, t);
        lifted::TailCall(c, t);
        return;
      }
      case kExit0:
        lifted::LoopHead(c, kExit0);
        if (ResultIsOne(c)) {
          at = kFinalJump;
          break;
        }
        CallArgs(c, kAfterReload0 - 8, game::kReload, {0});
        at = kAfterReload0;
        break;
      case kAfterReload0:
        lifted::LoopHead(c, kAfterReload0);
        at = ResultIsOne(c) ? kFinalJump : kPlainReturn;
        break;
      case kExit2:
        lifted::LoopHead(c, kExit2);
        CallArgs(c, kExit2, game::kReload, {2});
        at = kCommonTail;
        break;
      case kCommonTail:
        lifted::LoopHead(c, kCommonTail);
        at = ResultIsOne(c) ? kFinalJump : kPlainReturn;
        break;
      default: {
        // The final jump into the reload, or the plain return. A saved ra that is a label of
        // this routine (it was entered again through the mode table) goes on at that label.
        const bool reload = at == kFinalJump;
        LeaveExitFrame(c);
        const u32 ra = Lo(c, kRa);
        if (reload) Set(c, kA0, 1);
        if (ExitLabel(ra)) {
          if (reload) lifted::Call(c, game::kReload);
          at = ra;
          break;
        }
        if (reload) lifted::TailCall(c, game::kReload);
        return;
      }
    }
  }
}

namespace {

// ---- the menu resource file loader ----

constexpr u32 kPackBlockSize = 0x28000;

// The four pictures of the pack in block uploaded, the loop's head at head, its calls from sites
// head and upload.
void UploadPictures(Context& c, u32 block, u32 head, u32 upload) {
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, head);
    CallArgs(c, head, game::kPackEntry, {block, i});
    CallArgs(c, upload, game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
  }
}

}  // namespace

// The menu resource file loader: a0 = mode 0, 1 or 2; the packs 3002 + mode and 3001, the
// composers of the mode's players, the saves of mode 1.
void F_001E8DE8(lifted::Context& c) {
  const u32 mode = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x001E8E08, game::kAllocate, {kPackBlockSize, 0});
  const u32 first = Lo(c, kV0);
  if (mode == 0) lifted::LoopHead(c, 0x001E8E54);
  // Any other mode reads no first pack and writes nothing back, yet uploads the block's four
  // entries all the same, and runs no composer.
  if (mode <= 2) {
    CallArgs(c, mode == 2 ? 0x001E8E80 : 0x001E8E5C, game::kReadWhole, {3002 + mode, first});
    CallArgs(c, mode == 2 ? 0x001E8E88 : 0x001E8E64, game::kFlushCache, {0});
  }
  UploadPictures(c, first, 0x001E8E9C, 0x001E8EB8);
  CallArgs(c, 0x001E8ED0, game::kFree, {first});
  CallArgs(c, 0x001E8EE0, game::kAllocate, {kPackBlockSize, 0});
  const u32 second = Lo(c, kV0);
  CallArgs(c, 0x001E8EF8, game::kReadWhole, {3001, second});
  CallArgs(c, 0x001E8F00, game::kFlushCache, {0});
  UploadPictures(c, second, 0x001E8F10, 0x001E8F2C);
  if (mode == 0) {
    CallArgs(c, 0x001E8F74, game::kSlotLabels, {0});
    CallArgs(c, 0x001E8F7C, game::kShortLabels, {0});
    CallArgs(c, 0x001E8F84, game::kCellStrip, {0});
  } else if (mode == 1) {
    CallArgs(c, 0x001E8F98, game::kHudSheets, {0, R32(game::kImageArchive)});
    // The game's code makes each player's four calls from places of their own.
    for (u32 player : {0u, 1u}) {
      const u32 at = 0x001E8FA0 + 32 * player;
      CallArgs(c, at, game::kSlotLabels, {player});
      CallArgs(c, at + 8, game::kShortLabels, {player});
      CallArgs(c, at + 16, game::kCellStrip, {player});
      CallArgs(c, at + 24, game::kSaveHudPage, {player});
    }
  } else if (mode == 2) {
    for (u32 player : {0u, 1u}) {
      const u32 at = 0x001E8FE8 + 16 * player;
      CallArgs(c, at, game::kSlotLabels, {player});
      CallArgs(c, at + 8, game::kShortLabels, {player});
    }
  }
  CallArgs(c, 0x001E9008, game::kFree, {second});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001E43D8, F_001E43D8, nullptr, 1216},
    {0x001E4898, F_001E4898, nullptr, 152},
    {0x001E4930, F_001E4930, nullptr, 104},
    {0x001E4998, F_001E4998, nullptr, 136},
    {0x001E4A20, F_001E4A20, nullptr, 712},
    {0x001E4CE8, F_001E4CE8, nullptr, 856},
    {0x001E5040, F_001E5040, nullptr, 88},
    {0x001E5098, F_001E5098, nullptr, 104},
    {0x001E5100, F_001E5100, nullptr, 112},
    {0x001E5170, F_001E5170, nullptr, 1488},
    {0x001E5740, F_001E5740, nullptr, 744},
    {0x001E5A28, F_001E5A28, nullptr, 13248},
    {0x001E8DE8, F_001E8DE8, nullptr, 576},
};
// clang-format on
