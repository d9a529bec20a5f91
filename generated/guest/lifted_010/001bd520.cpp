// The machine setup screen (guest 0x1bd520-0x1c22af): its initialisation, which takes a menu
// screen slot, installs the per-frame and pass-B routines, allocates and fills the
// `SetupScreenState` block with the screen's window, image, list and dialog layouts, the fourteen
// slot names and the four part lists of the current assembly, and turns pad auto-repeat on; its
// per-frame routine, a phase machine that gives empty slots their default parts, reads the
// machine's model file, builds the screen data and then runs the screen (element creation, the
// cursor and part selection, the part list window, the cancel, the assembly checks and the
// hand-over to the next screen); its assembly warnings, four pairs of image widgets kept in step
// with part list B, and its pass-B release routine, which frees the screen's `SetupScreenRecord`
// (word 0x4414cc) once the state machine has asked for it.
//
// How these functions are written:
//  - The initialisation keeps the centred x of the dialog text in the one float of its 16-byte
//    frame, at sp + 0, where `F_001EDC10` writes it.
//  - The initialisation uses the screen slot and the block address it is given as they come, as
//    the game does: a slot of -1 (no free slot) installs the routines in the words just below the
//    slot arrays, and a block address of 0 fills guest memory from 0.
//  - The steps at which the per-frame routine's 45 budget points stand are not known; its four
//    loops charge these: the phase-0 slot loop 0x1be648, the five-window loop of the element
//    creation 0x1c0b28, the line-record loop of the part list 0x1c1360 and the line-window loop
//    0x1c1408, one unit a pass, the first included. The other 41 are charged by nothing. The
//    screen-data build charges its 84 loop heads (201 units).
//  - The per-frame routine's calls shared by up and down or by right and left, and the confirm
//    sound of either number, keep one site each (the `CallSite` list).
//  - `F_001C1FA0` gets a0 = the state block address also at the end of phase 2.
//  - Confirm ends, as the game does, with the turn to the detail view when the part list is open
//    (list state 1) and list 3 differs from list 0 in the cursor slot: sound 1004, windows 26-45
//    closed, list state 2, the two detail panels. List 3 has just been copied from list 0, so this
//    is reached only when that copy does not make them equal.
//  - The warnings' calls stand at entry + 8 + 32 (k - 1) for warning k: the value routine, then the
//    banner and the icon creations, then the removal at + 16, + 24, + 32 from there.
//  - The release's eight auto-repeat calls stand at entry + 8 ... + 64 in their order, the free at
//    entry + 72.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

// ---- globals ----

constexpr u32 kStateSize = 4160;
constexpr u32 kMessageSize = 76, kNameSize = 44;
constexpr u32 kAssemblyRow = 42042, kAssemblyRows = 0x8000, kRowSize = 60;
constexpr u32 kSlots = 14;

// ---- SetupScreenState ----

constexpr u32 kSlotField = 4040, kFrameCount = 4044, kHandOver = 4048, kLastConfirm = 4072, kVariant = 4068;
constexpr u32 kArrayA = 4076, kArrayB = 4108;
constexpr u32 kPhase = 4140, kByte4141 = 4141, kByte4142 = 4142, kMessageFlags = 4143, kShown0 = 4144,
              kByte4148 = 4148, kCreationSwitch = 4149, kEndRequest = 4150;
constexpr u32 kList = 2080, kListTexts = 2116, kImages = 2208, kImageSize = 96, kDialog = 3936;

// ---- float immediates ----

constexpr u32 kFM1 = 0xBF800000, kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kF5 = 0x40A00000,
              kF10 = 0x41200000, kF16 = 0x41800000, kF20 = 0x41A00000, kF24 = 0x41C00000, kF32 = 0x42000000,
              kF36 = 0x42100000, kF40 = 0x42200000, kF44 = 0x42300000, kF45 = 0x42340000, kF50 = 0x42480000,
              kF52 = 0x42500000, kF57 = 0x42640000, kF59 = 0x426C0000, kF60 = 0x42700000, kF64 = 0x42800000,
              kF69 = 0x428A0000, kF76 = 0x42980000, kF82 = 0x42A40000, kF84 = 0x42A80000, kF88 = 0x42B00000,
              kF92 = 0x42B80000, kF99 = 0x42C60000, kF100 = 0x42C80000, kF104 = 0x42D00000, kF107 = 0x42D60000,
              kF108 = 0x42D80000, kF112 = 0x42E00000, kF114 = 0x42E40000, kF116 = 0x42E80000, kF119 = 0x42EE0000,
              kF125 = 0x42FA0000, kF128 = 0x43000000, kF134 = 0x43060000, kF146 = 0x43120000, kF150 = 0x43160000,
              kF160 = 0x43200000, kF178 = 0x43320000, kF180 = 0x43340000, kF184 = 0x43380000, kF188 = 0x433C0000,
              kF192 = 0x43400000, kF196 = 0x43440000, kF200 = 0x43480000, kF204 = 0x434C0000, kF208 = 0x43500000,
              kF210 = 0x43520000, kF220 = 0x435C0000, kF222 = 0x435E0000, kF248 = 0x43780000, kF255 = 0x437F0000,
              kF260 = 0x43820000, kF268 = 0x43860000, kF272 = 0x43880000, kF280 = 0x438C0000, kF284 = 0x438E0000,
              kF300 = 0x43960000, kF304 = 0x43980000, kF308 = 0x439A0000, kF348 = 0x43AE0000, kF352 = 0x43B00000,
              kF368 = 0x43B80000, kF372 = 0x43BA0000, kF376 = 0x43BC0000, kF392 = 0x43C40000, kF424 = 0x43D40000,
              kF532 = 0x44050000, kF540 = 0x44070000, kF564 = 0x440D0000, kF616 = 0x441A0000, kF624 = 0x441C0000;

// A WindowLayoutRecord at r from its y0 on (x0 is written by the caller): the corners, the colour,
// the words +48 and +52, the menu object slot and the byte +76; the rest is the same in every
// window of the screen.
void Window(u32 r, u32 y0, u32 x1, u32 y1, u32 red, u32 green, u32 blue, u32 w48, u32 w52, u32 slot, u32 b76) {
  W32(r + 4, y0);
  W32(r + 8, x1);
  W32(r + 12, y1);
  W32(r + 16, kF16);
  W32(r + 20, kF16);
  W32(r + 24, kF5);
  W32(r + 28, kF50);
  W32(r + 32, red);
  W32(r + 36, green);
  W32(r + 40, blue);
  W32(r + 44, kF128);
  W32(r + 48, w48);
  W32(r + 52, w52);
  W32(r + 56, 0xFFFFFFFF);
  W32(r + 60, 0xFFFFFFFF);
  W32(r + 64, slot);
  W32(r + 68, 1);
  W32(r + 72, 0xFFFFFFFF);
  W8(r + 76, b76);
  W8(r + 77, 0xFF);
}

// The fields of an ImageLayoutRecord at r: corners, colour, the blend selectors (the low byte of
// the doubleword at +48, its other bytes kept), the FIX byte +52 = 0, the texel rectangle, the
// picture, the slot and the byte +80 = 1.
void Image(u32 r, u32 x0, u32 y0, u32 x1, u32 y1, u32 red, u32 green, u32 blue, u32 blend, u32 tx0, u32 ty0,
           u32 tx1, u32 ty1, u32 picture, u32 slot) {
  W32(r + 0, x0);
  W32(r + 4, y0);
  W32(r + 16, x1);
  W32(r + 20, y1);
  W32(r + 32, red);
  W32(r + 36, green);
  W32(r + 40, blue);
  W64(r + 48, (R64(r + 48) & ~u64{0xFF}) | blend);
  W8(r + 52, 0);
  W32(r + 56, tx0);
  W32(r + 60, ty0);
  W32(r + 64, tx1);
  W32(r + 68, ty1);
  W32(r + 72, picture);
  W32(r + 76, slot);
  W8(r + 80, 1);
}

u32 ImageAt(u32 s, u32 k) { return s + kImages + kImageSize * k; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The initialisation: a0 = the machine screen variant the screen hands over to.
// ---------------------------------------------------------------------------------------------

void F_001BD520(lifted::Context& c) {
  const u32 variant = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 x_slot = frame.Sp();

  CallFrom(c, 0x001BD55C, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kFrameEntry);
  W32(game::kMenuScreenPassB + 4 * slot, game::kPassBRoutine);
  W32(game::kTreeSlot, 0);
  W32(game::kPartSlot, 0);
  W32(game::kSavedFlat, 0);
  W32(game::kCursorItem, 0);

  CallArgs(c, 0x001BD5B0, game::kAllocate, {kStateSize, 0});
  W32(game::kScreenRecordPtr, Lo(c, kV0));
  const u32 s = R32(game::kScreenRecordPtr);

  // The control fields.
  W8(s + kByte4148, 0);
  W32(s + kSlotField, slot);
  W32(s + kFrameCount, 0);
  W8(s + kByte4141, 0);
  W8(s + kByte4142, 0);
  W8(s + kCreationSwitch, 0);
  W32(s + kVariant, variant);
  W32(s + kHandOver, 0);
  W8(s + kMessageFlags, 0);
  W8(s + kPhase, 0);
  for (u32 k = 0; k < 4; ++k) W8(s + kShown0 + k, 0);
  W8(s + kEndRequest, 0);
  for (u32 k = 0; k < 8; ++k) {
    lifted::LoopHead(c, 0x001BD630);
    W32(s + kArrayA + 4 * k, 0xFFFFFFFF);
    W32(s + kArrayB + 4 * k, 0xFFFFFFFF);
  }

  // The windows: x0 of window 0 from the variant's left edge.
  W32(s + 0, R32(game::kLeftEdges + 4 * R32(s + kVariant)));
  Window(s + 0, kF24, kF392, kF40, kF5, kF125, kF150, kF0, kF0, 13, 0);
  W32(s + 80, kF16);
  Window(s + 80, kF52, kF196, kF76, kF5, kF125, kF150, kF32, kF0, 14, 1);
  W32(s + 160, kF40);
  Window(s + 160, kF84, kF304, kF108, kF2, kF99, kF119, kF0, kF0, 15, 2);
  W32(s + 240, kF40);
  Window(s + 240, kF272, kF304, kF376, kF2, kF99, kF119, kF1, kFM1, 16, 2);
  W32(s + 320, kF16);
  Window(s + 320, kF392, kF624, kF424, kF5, kF125, kF150, kF0, kF0, 17, 2);
  W32(s + 2000, kF40);
  Window(s + 2000, kF107, kF304, kF272, kF2, kF59, kF69, kF1, kFM1, 10, 2);

  // The text list of the fourteen slot names (the texts follow below).
  W32(s + kList + 0, kF210);
  W32(s + kList + 4, kF210);
  W32(s + kList + 8, kF210);
  W32(s + kList + 16, kF24);
  W32(s + kList + 20, kF57);
  W32(s + kList + 24, kF10);
  W32(s + kList + 28, kSlots);
  W32(s + kList + 32, 51);
  W8(s + kList + 116, 1);
  W8(s + kList + 117, 0xFF);
  W8(s + kList + 118, 0xFF);
  W8(s + kList + 119, 0);

  // The image records: the four corner marks, the four check indicators' pairs, the marker pair
  // and the four indicator widgets (whose kind byte +81 follows).
  Image(ImageAt(s, 0), kF20, kF92, kF36, kF108, kF255, kF134, kF45, 0x44, 0, 144, 16, 160, 1, 410);
  Image(ImageAt(s, 1), kF20, kF352, kF36, kF368, kF255, kF134, kF45, 0x44, 16, 144, 32, 160, 1, 411);
  Image(ImageAt(s, 2), kF44, kF184, kF60, kF200, kF255, kF134, kF45, 0x44, 32, 144, 48, 160, 1, 412);
  Image(ImageAt(s, 3), kF284, kF184, kF300, kF200, kF255, kF134, kF45, 0x44, 48, 144, 64, 160, 1, 413);
  Image(ImageAt(s, 4), kF308, kF114, kF564, kF146, kF128, kF128, kF128, 0x48, 0, 32, 256, 64, 9, 18);
  Image(ImageAt(s, 5), kF564, kF114, kF616, kF146, kF128, kF128, kF128, 0x48, 0, 128, 52, 160, 9, 19);
  Image(ImageAt(s, 6), kF308, kF178, kF564, kF210, kF128, kF128, kF128, 0x48, 0, 96, 256, 128, 9, 20);
  Image(ImageAt(s, 7), kF564, kF178, kF616, kF210, kF128, kF128, kF128, 0x48, 0, 128, 52, 160, 9, 21);
  Image(ImageAt(s, 8), kF308, kF82, kF564, kF114, kF128, kF128, kF128, 0x48, 0, 0, 256, 32, 9, 22);
  Image(ImageAt(s, 9), kF564, kF82, kF616, kF114, kF128, kF128, kF128, 0x48, 0, 128, 52, 160, 9, 23);
  Image(ImageAt(s, 10), kF308, kF146, kF564, kF178, kF128, kF128, kF128, 0x48, 0, 64, 256, 96, 9, 24);
  Image(ImageAt(s, 11), kF564, kF146, kF616, kF178, kF128, kF128, kF128, 0x48, 52, 128, 104, 160, 9, 25);
  Image(ImageAt(s, 12), kF44, kF112, kF300, kF180, kF128, kF128, kF128, 0x48, 0, 0, 256, 68, 10, 46);
  Image(ImageAt(s, 13), kF44, kF208, kF300, kF268, kF128, kF128, kF128, 0x48, 0, 68, 256, 128, 10, 47);
  Image(ImageAt(s, 14), kF16, kF88, kF40, kF112, kF255, kF160, kF128, 0x48, 0, 176, 24, 200, 3, 414);
  W8(ImageAt(s, 14) + 81, 0);
  Image(ImageAt(s, 15), kF16, kF348, kF40, kF372, kF255, kF160, kF128, 0x48, 24, 176, 48, 200, 3, 415);
  W8(ImageAt(s, 15) + 81, 1);
  Image(ImageAt(s, 16), kF40, kF180, kF64, kF204, kF255, kF160, kF128, 0x48, 48, 176, 72, 200, 3, 416);
  W8(ImageAt(s, 16) + 81, 3);
  Image(ImageAt(s, 17), kF280, kF180, kF304, kF204, kF255, kF160, kF128, 0x48, 72, 176, 96, 200, 3, 417);
  W8(ImageAt(s, 17) + 81, 2);

  // The message dialog: the text of message key 2, centred.
  CallArgs(c, 0x001BE2B0, game::kFindMessage, {2});
  const u32 text = game::kMessages + kMessageSize * Lo(c, kV0) + 4;
  CallArgs(c, 0x001BE2D0, game::kCentreText, {text, x_slot});
  const u32 d = s + kDialog;
  W32(d + 0, kF100);
  W32(d + 4, kF180);
  W32(d + 8, kF540);
  W32(d + 12, kF268);
  W32(d + 16, kF108);
  W32(d + 20, kF188);
  W32(d + 24, kF532);
  W32(d + 28, kF260);
  W32(d + 32, kF116);
  W32(d + 36, kF192);
  W32(d + 40, R32(x_slot));
  W32(d + 44, kF220);
  W32(d + 48, kF208);
  W32(d + 52, kF222);
  W32(d + 56, kF248);
  W32(d + 60, kF222);
  W32(d + 64, kF104);
  W32(d + 68, 0);
  W32(d + 72, 100);
  W8(d + 76, 1);
  W32(d + 80, game::kDialogTitle);
  W32(d + 84, text);
  W8(d + 88, 2);

  // The names of the text list: the name record of key 6 and the 13 after it.
  CallArgs(c, 0x001BE3A8, game::kFindName, {6});
  const u32 j = Lo(c, kV0);
  for (u32 k = 0; k < kSlots; ++k) {
    lifted::LoopHead(c, 0x001BE3D0);
    W32(s + kListTexts + 4 * k, game::kNames + kNameSize * (j + k) + 4);
  }

  // The four part lists from the current assembly row, counted in the cursor row word.
  const u32 p = R32(game::kDataWord);
  W32(game::kPartSlot, 0);
  for (;;) {
    lifted::LoopHead(c, 0x001BE428);
    const u32 i = R32(game::kPartSlot);
    const u32 r = static_cast<u32>(RS8(p + kAssemblyRow));
    const u32 v = R32(p + kAssemblyRows + kRowSize * r + 4 * i);
    W32(game::kPartSlot, i + 1);
    W32(game::kPartListA + 4 * i, v);
    W32(game::kPartListO + 4 * i, v);
    W32(game::kPartList2 + 4 * i, v);
    W32(game::kPartListB + 4 * i, v);
    if (!(static_cast<i32>(i + 1) < static_cast<i32>(kSlots))) break;
  }
  W32(game::kPartSlot, 0);

  // The remaining resets.
  W32(s + kLastConfirm, 0);
  W32(game::kCleared, 0);
  W8(game::kDialogLevel, 0xFF);
  W32(game::kListState, 0);
  W32(game::kListKeyLock, 0);
  W32(game::kCloseEnable, 0);
  W8(game::kDialog, 0);
  W8(game::kConfirmHeld, 0);
  W8(game::kPartDataState, 0);
  W8(game::kLoadState, 0);
  W8(game::kCurrentPairFlag, 0);
  W8(game::kSlot10Enable, 0);

  // Pad auto-repeat on for the four directions of both ports: first after 20 frames, then every 10.
  u32 site = 0x001BE4C4;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 button : {0x20u, 0x80u, 0x10u, 0x40u}) {
      CallArgs(c, site, game::kRepeatOn, {port, 0, button, 20, 10});
      site += 0x18;
    }
  }
}

namespace {

// ---- the per-frame routine ----

// The call sites.
constexpr u32 CallSite(u32 n) { return game::kFrameEntry + 8 + 8 * n; }
// clang-format off
enum : u32 {
  kSiteFirstAvailable, kSiteLoader, kSiteModelBuffer, kSiteDiscRead, kSitePackEntry, kSitePhase2Normalise,
  kSitePhase2Indicators, kSiteWindow, kSiteWindow2000, kSiteTextDisplay, kSitePreview, kSiteTextList,
  kSitePanel128, kSiteCompare, kSitePanel112, kSiteParameters, kSiteModel, kSiteImage0, kSiteImage1, kSiteImage2,
  kSiteImage3, kSiteIndicator0, kSiteIndicator1, kSiteIndicator2, kSiteIndicator3, kSiteIndicators,
  kSiteAllowed, kSiteMarker0, kSiteMarker1, kSiteAllowedAgain, kSiteMarkerFade, kSitePhaseSound,
  kSitePhaseMessage, kSiteConfirmMessage, kSiteConfirmSound, kSiteConfirmCheck, kSiteConfirmCheck11,
  kSiteConfirmCheck10, kSiteConfirmCopy2, kSiteConfirmCopy3, kSiteConfirmListSound, kSiteConfirmListClose,
  kSiteConfirmDetail1, kSiteConfirmDetail2, kSiteListSound0, kSiteListOpen78, kSiteListOpenLines, kSiteLineWindow,
  kSiteListPanel1, kSiteListPanel2, kSiteListSound1, kSiteListClose1, kSiteDetail1, kSiteDetail2,
  kSiteListSound2, kSiteListClose2, kSiteRowSound, kSiteRowNormalise, kSiteStepSound, kSiteStepNormalise,
  kSiteCancelSound, kSiteCancelClose1, kSiteCancelClose2, kSiteCancelCopy2, kSiteCancelCopy3, kSiteCheckSame,
  kSiteCheckSame11, kSiteCheckSame10, kSiteCheckPartner11, kSiteCheckPartner10, kSiteCheckPrevious,
  kSiteCheckCopy1, kSiteCheckCopy2, kSiteTaskSlot,
};
// clang-format on

// The loop heads this routine charges (of the 45 points its code gives).
constexpr u32 kHeadPhase0 = 0x001BE648, kHeadWindows = 0x001C0B28, kHeadLineRecords = 0x001C1360,
              kHeadLineWindows = 0x001C1408;

// Its globals.
constexpr u32 kNextArgument = game::kInitFlag + 24, kHandOver1 = game::kInitFlag + 660,
              kHandOver2 = game::kInitFlag + 664, kMenuCursor = game::kInitFlag + 668, kDecided = game::kInitFlag + 672;
constexpr u32 kCheckTableB = 0x003EE850;

// AssemblyRecord.
constexpr u32 kNoTail = 34344, kSlot3Kind = 34536, kPictureEntry = 41828, kRowHalves = 41844, kCheckArea = 42044,
              kPictureIndex = 42043;

// SetupScreenState fields of this routine.
constexpr u32 kCommitted = 4052, kSaved10 = 4056, kSaved11 = 4060, kCommittedFlat = 4064;

constexpr u32 kEmpty = 0xFFFFFFFF;
constexpr u32 kF77 = 0x429A0000, kF320 = 0x43A00000;

u32 St() { return R32(game::kScreenRecordPtr); }
u32 Entry(u32 list, i32 i) { return list + 4 * static_cast<u32>(i); }
i32 Item(u32 list, i32 i) { return RS32(Entry(list, i)); }
i32 Row() { return RS32(game::kPartSlot); }
bool Kind3Or4(u32 v) { return v == 3 || v == 4; }
void Sound(Context& c, u32 site, u32 sound) { PlaySound(c, CallSite(site), sound); }

// ---- phases 0 to 2 ----

// One frame of phase 0: the default part of the next empty slot among 0-7.
void Phase0(Context& c) {
  if (RS8(game::kLoadState) >= 8) {
    W8(St() + kPhase, 1);
    return;
  }
  for (;;) {
    lifted::LoopHead(c, kHeadPhase0);
    const i32 i = RS8(game::kLoadState);
    if (Item(game::kPartListA, i) != -1) {
      W32(Entry(game::kFilled, i), 1);
      W8(game::kLoadState, static_cast<u32>(i + 1));
      if (RS8(game::kLoadState) > 7) return;
      continue;
    }
    if (i == 4 && Item(game::kPartListA, 3) != -1 && Kind3Or4(R8(DataBlock() + kSlot3Kind))) {
      W8(game::kLoadState, 5);
      continue;
    }
    break;
  }
  W32(Entry(game::kFilled, RS8(game::kLoadState)), 0);
  CallArgs(c, CallSite(kSiteFirstAvailable), game::kFirstItem, {static_cast<u32>(RS8(game::kLoadState)), 0});
  const i32 item = V0(c);
  if (item == -1) {
    W8(game::kLoadState, R8(game::kLoadState) + 1);
    return;
  }
  W8(St() + kMessageFlags, R8(St() + kMessageFlags) | 1);
  W8(game::kBusy, 1);
  CallArgs(c, CallSite(kSiteLoader), game::kPartLoader,
           {static_cast<u32>(RS8(game::kLoadState)), static_cast<u32>(item)});
  if (V0(c) < 1) return;
  const i32 j = RS8(game::kLoadState) - 1;
  const u32 v = static_cast<u32>(item);
  W32(Entry(game::kPartListO, j), v);
  W32(Entry(game::kPartList2, j), v);
  W32(Entry(game::kPartListB, j), v);
  W32(Entry(game::kPartListA, j), v);
  if (j != 3) return;
  if (item >= 21 && Item(game::kPartListA, 4) != -1) W8(St() + kMessageFlags, R8(St() + kMessageFlags) | 2);
  if ((item == 22 || item == 23) && Item(game::kPartListA, 12) == 19) {
    W32(Entry(game::kPartListA, 12), kEmpty);
    W8(St() + kMessageFlags, R8(St() + kMessageFlags) | 4);
    return;
  }
  if (item == 23 && Item(game::kPartListA, 12) == 15) {
    W32(Entry(game::kPartListA, 12), kEmpty);
    W8(St() + kMessageFlags, R8(St() + kMessageFlags) | 4);
  }
}

// Phase 1: the model buffer and the background read of the machine's model file.
void Phase1(Context& c) {
  CallArgs(c, CallSite(kSiteModelBuffer), game::kAllocate, {0x48000, 1});
  const u32 buffer = Lo(c, kV0);
  W32(game::kCurrentBlock, buffer);
  const i32 first = Item(game::kPartListA, 0);
  const u32 file = first == -1 ? 3780 : R32(game::kPartFileBase) + static_cast<u32>(first);
  CallArgs(c, CallSite(kSiteDiscRead), game::kReadFile, {file, buffer, 0, 0});
  W8(St() + kPhase, 2);
  W8(game::kLoadState, 1);
}

// The screen-data build from the AssemblyRecord at a: each part record into its staging buffer,
// that into entry 1 of the record's two-entry table, entry 1 into entry 0, with the copies' loop
// heads (unaligned, aligned).
void ScreenDataBuild(Context& c, u32 a) {
  BlockMove(c, a + 0x8450, 0x01D1E000, 160, 0x001BE92C, 0x001BE9C4);
  BlockMove(c, 0x01D1E000, 0x00421A40, 160, 0x001BEA0C, 0x001BEA68);
  BlockMove(c, 0x00421A40, game::kPairs, 160, 0x001BEAB0, 0x001BEB0C);
  BlockMove(c, a + 0x84F0, 0x01D1E0A0, 176, 0x001BEB74, 0x001BEBE0);
  BlockMove(c, 0x01D1E0A0, 0x00421B90, 176, 0x001BEC48, 0x001BECA4);
  BlockMove(c, 0x00421B90, game::kCategory1, 176, 0x001BED0C, 0x001BED68);
  BlockMove(c, a + 0x85A0, 0x01D1E150, 192, 0x001BEDF0, 0x001BEE5C);
  BlockMove(c, 0x01D1E150, 0x00421D00, 192, 0x001BEEA4, 0x001BEF00);
  BlockMove(c, 0x00421D00, game::kTiltRecords, 192, 0x001BEF4C, 0x001BEFA8);
  BlockMove(c, a + 0x8660, 0x01D1E210, 208, 0x001BF010, 0x001BF07C);
  BlockMove(c, 0x01D1E210, 0x00421E90, 208, 0x001BF0E4, 0x001BF140);
  BlockMove(c, 0x00421E90, 0x00421DC0, 208, 0x001BF1A4, 0x001BF200);
  BlockMove(c, a + 0x8730, 0x01D1E2E0, 144, 0x001BF288, 0x001BF2F4);
  BlockMove(c, 0x01D1E2E0, 0x00421FF0, 144, 0x001BF35C, 0x001BF3B8);
  BlockMove(c, 0x00421FF0, 0x00421F60, 144, 0x001BF41C, 0x001BF478);
  BlockMove(c, a + 0x87C0, 0x01D1E370, 208, 0x001BF500, 0x001BF56C);
  BlockMove(c, 0x01D1E370, 0x00422150, 208, 0x001BF5D4, 0x001BF630);
  BlockMove(c, 0x00422150, game::kCategory5, 208, 0x001BF694, 0x001BF6F0);
  BlockMove(c, a + 0x8890, 0x01D1E440, 144, 0x001BF77C, 0x001BF7E8);
  BlockMove(c, 0x01D1E440, 0x004222B0, 144, 0x001BF850, 0x001BF8AC);
  BlockMove(c, 0x004222B0, 0x00422220, 144, 0x001BF910, 0x001BF96C);
  BlockMove(c, a + 0x8920, 0x01D1E4D0, 144, 0x001BF9FC, 0x001BFA68);
  BlockMove(c, 0x01D1E4D0, 0x004223D0, 144, 0x001BFAD0, 0x001BFB2C);
  BlockMove(c, 0x004223D0, 0x00422340, 144, 0x001BFB90, 0x001BFBEC);
  BlockMove(c, a + 0x89B0, 0x01D1E560, 144, 0x001BFC7C, 0x001BFCE8);
  BlockMove(c, 0x01D1E560, 0x004224F0, 144, 0x001BFD50, 0x001BFDAC);
  BlockMove(c, 0x004224F0, 0x00422460, 144, 0x001BFE10, 0x001BFE6C);
  BlockMove(c, a + 0x8A40, 0x01D1E5F0, 144, 0x001BFEFC, 0x001BFF68);
  BlockMove(c, 0x01D1E5F0, 0x00422610, 144, 0x001BFFD0, 0x001C002C);
  BlockMove(c, 0x00422610, 0x00422580, 144, 0x001C0090, 0x001C00EC);
  BlockMove(c, a + 0x8AD0, 0x01D1E680, 160, 0x001C017C, 0x001C01E8);
  BlockMove(c, 0x01D1E680, 0x00422740, 160, 0x001C0230, 0x001C028C);
  BlockMove(c, 0x00422740, 0x004226A0, 160, 0x001C02D8, 0x001C0334);
  BlockMove(c, a + 0x8B70, 0x01D1E720, 160, 0x001C03A4, 0x001C0410);
  BlockMove(c, 0x01D1E720, 0x00422880, 160, 0x001C0458, 0x001C04B4);
  BlockMove(c, 0x00422880, 0x004227E0, 160, 0x001C0500, 0x001C055C);
  BlockMove(c, a + 0x8C10, 0x01D1E7C0, 144, 0x001C05CC, 0x001C0638);
  BlockMove(c, 0x01D1E7C0, 0x004229B0, 144, 0x001C06A0, 0x001C06FC);
  BlockMove(c, 0x004229B0, 0x00422920, 144, 0x001C0764, 0x001C07C0);
  BlockMove(c, a + 0x8CA0, 0x01D1E850, 176, 0x001C0850, 0x001C08BC);
  BlockMove(c, 0x01D1E850, 0x00422AF0, 176, 0x001C0924, 0x001C0980);
  BlockMove(c, 0x00422AF0, game::kCategory13, 176, 0x001C09E8, 0x001C0A44);
}

// Phase 2: once the read is done, the screen data, the picture and the first cursor position.
void Phase2(Context& c) {
  if (R32(game::kReadDone) == 0) return;
  W8(St() + kPhase, 3);
  const u32 assembly = DataBlock();
  if (Kind3Or4(R8(assembly + kSlot3Kind))) {
    W32(Entry(game::kPartListA, 4), kEmpty);
    W32(Entry(game::kPartListO, 4), kEmpty);
    W32(Entry(game::kPartList2, 4), kEmpty);
    W32(Entry(game::kPartListB, 4), kEmpty);
  }
  ScreenDataBuild(c, assembly);

  // The picture index from slots 1, 2 and 3 of list 1.
  const u32 a = DataBlock();
  const i32 s1 = Item(game::kPartListB, 1), s2 = Item(game::kPartListB, 2), s3 = Item(game::kPartListB, 3);
  u32 p = s1 <= 1 ? 24 : s1 <= 3 ? 48 : 0;
  W8(a + kPictureIndex, p);
  const u32 mid = s2 <= 4 ? 8 : s2 <= 8 ? 16 : 0;
  if (mid != 0) {
    p += mid;
    W8(a + kPictureIndex, p);
  }
  const u32 low = s3 <= 4    ? 1
                  : s3 <= 7  ? 2
                  : s3 <= 10 ? 0
                  : s3 <= 13 ? 4
                  : s3 <= 15 ? 3
                  : s3 <= 20 ? 5
                  : s3 <= 25 ? 6
                             : 7;
  if (low != 0) {
    p += low;
    W8(a + kPictureIndex, p);
  }
  CallArgs(c, CallSite(kSitePackEntry), game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kPictureIndex)});
  const u32 entry = Lo(c, kV0);
  W32(game::kPartSlot, 0);
  W32(DataBlock() + kPictureEntry, entry);

  W32(St() + kLastConfirm, 0);
  CallArgs(c, CallSite(kSitePhase2Normalise), game::kNormaliseItem, {0, St()});
  W32(game::kSavedFlat, R32(game::kCursorItem));
  W32(St() + kCommitted, R32(Entry(game::kPartListA, Row())));
  W32(St() + kSaved10, R32(Entry(game::kPartListA, 10)));
  W32(St() + kCommittedFlat, R32(game::kCursorItem));
  W32(St() + kSaved11, R32(Entry(game::kPartListA, 11)));
  CallArgs(c, CallSite(kSitePhase2Indicators), game::kCheckIndicators, {St()});
}

// ---- the element creation ----

void CreateElements(Context& c) {
  const u32 frame = R32(St() + kFrameCount);
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, kHeadWindows);
    u32 key = 5;
    switch (k) {
      case 1:
        key = 10;
        break;
      case 2:
      case 3:
        key = 15;
        break;
      case 4:
        key = 20;
        break;
      default:
        break;
    }
    if (frame != key) continue;
    CallArgs(c, CallSite(kSiteWindow), game::kWindow, {St() + 80 * k});
    if (k == 3) CallArgs(c, CallSite(kSiteWindow2000), game::kWindow, {St() + 2000});
    if (k == 4) CallFrom(c, CallSite(kSiteTextDisplay), game::kTextDisplay);
  }
  if (frame == 0) CallArgs(c, CallSite(kSitePreview), game::kPreviewPanel, {St()});
  if (frame == 12) CallArgs(c, CallSite(kSiteTextList), game::kTextList, {St() + kList});
  if (frame == 17) {
    CallFrom(c, CallSite(kSitePanel128), game::kSetupPanel128);
    CallFrom(c, CallSite(kSiteCompare), game::kComparePanelCreate);
    CallFrom(c, CallSite(kSitePanel112), game::kSetupPanel112);
    CallFrom(c, CallSite(kSiteParameters), game::kParameterList);
  }
  if (frame == 15) CallArgs(c, CallSite(kSiteModel), game::kSetupModelCreate, {St()});
  if (frame == 17) {
    CallArgs(c, CallSite(kSiteImage0), game::kImage, {St() + 2208});
    CallArgs(c, CallSite(kSiteImage1), game::kImage, {St() + 2304});
    CallArgs(c, CallSite(kSiteImage2), game::kImage, {St() + 2400});
    CallArgs(c, CallSite(kSiteImage3), game::kImage, {St() + 2496});
  }
  if (frame == 35) {
    CallArgs(c, CallSite(kSiteIndicator0), game::kIndicator, {St() + 3552});
    CallArgs(c, CallSite(kSiteIndicator1), game::kIndicator, {St() + 3648});
    CallArgs(c, CallSite(kSiteIndicator2), game::kIndicator, {St() + 3744});
    CallArgs(c, CallSite(kSiteIndicator3), game::kIndicator, {St() + 3840});
  }
  if (R32(kDecided) == 0) {
    CallArgs(c, CallSite(kSiteIndicators), game::kCheckIndicators, {St()});
    CallArgs(c, CallSite(kSiteAllowed), game::kSlotAllowed, {R32(game::kPartSlot), kCheckTableB, game::kPartListB});
    if (Lo(c, kV0) == 0 && R8(game::kConfirmHeld) == 0) {
      CallArgs(c, CallSite(kSiteMarker0), game::kImage, {St() + 3360});
      CallArgs(c, CallSite(kSiteMarker1), game::kImage, {St() + 3456});
      W8(game::kConfirmHeld, 1);
    } else {
      CallArgs(c, CallSite(kSiteAllowedAgain), game::kSlotAllowed,
               {R32(game::kPartSlot), kCheckTableB, game::kPartListB});
      if (Lo(c, kV0) == 1 && R8(game::kConfirmHeld) != 0) {
        CallArgs(c, CallSite(kSiteMarkerFade), game::kImageRemove, {46, 47});
        W8(game::kConfirmHeld, 0);
      }
    }
  }
  if (frame == 20) {
    if (R8(St() + kMessageFlags) != 0) {
      Sound(c, kSitePhaseSound, 1017);
      CallArgs(c, CallSite(kSitePhaseMessage), game::kPhaseMessage, {static_cast<u32>(RS8(St() + kMessageFlags))});
      W8(game::kDialog, 1);
      W8(St() + kMessageFlags, 0);
    }
    W32(game::kScreenState, 1);
  } else if (frame == 40 && R32(kDecided) == 0) {
    W32(game::kScreenState, 2);
  }
}

// ---- the input ----

void CopyList0(Context& c, u32 site, u32 to) { CallArgs(c, CallSite(site), game::kListCopy, {game::kPartListA, to}); }

void Confirm(Context& c) {
  const i32 row = Row();
  CallFrom(c, CallSite(kSiteConfirmMessage), game::kConfirmMessage);
  Sound(c, kSiteConfirmSound, Lo(c, kV0) != 0 ? 1017 : 1009);
  W32(St() + kCommitted, R32(Entry(game::kPartListA, row)));
  if (row == 1) {
    const u32 record = R32(game::kPartListWord);
    if (RS32(record + 4) != Item(game::kPartListA, 1)) {
      W32(record + 56, 0);
      const u32 a = DataBlock();
      W16(a + kRowHalves + 2 * static_cast<u32>(RS8(a + kAssemblyRow)), 0);
    }
  }
  if (row == 10) W32(St() + kSaved11, R32(Entry(game::kPartListA, 11)));
  if (row == 11) W32(St() + kSaved10, R32(Entry(game::kPartListA, 10)));
  CallArgs(c, CallSite(kSiteConfirmCheck), game::kCheck,
           {static_cast<u32>(row), game::kEntryTable, DataBlock() + kCheckArea, 0});
  if (row == 10) {
    CallArgs(c, CallSite(kSiteConfirmCheck11), game::kCheck, {11, game::kEntryTable, DataBlock() + kCheckArea, 0});
  }
  if (row == 11) {
    CallArgs(c, CallSite(kSiteConfirmCheck10), game::kCheck, {10, game::kEntryTable, DataBlock() + kCheckArea, 0});
  }
  W32(St() + kLastConfirm, static_cast<u32>(row));
  if (row == 2 && Item(game::kPartListA, 2) == -1) {
    W32(Entry(game::kPartListA, 13), kEmpty);
    W32(Entry(game::kPartListA, 9), kEmpty);
    W32(Entry(game::kPartListB, 13), kEmpty);
    W32(Entry(game::kPartListA, 12), kEmpty);
    W32(Entry(game::kPartListB, 9), kEmpty);
    W32(Entry(game::kPartListB, 12), kEmpty);
  }
  if (R8(DataBlock() + kNoTail) != 0) {
    W32(Entry(game::kPartListB, 13), kEmpty);
    W32(Entry(game::kPartListA, 13), kEmpty);
    W32(Entry(game::kPartListA, 12), kEmpty);
    W32(Entry(game::kPartListB, 12), kEmpty);
  }
  const bool slot2_empty = Item(game::kPartListA, 2) == -1;
  if ((slot2_empty && (row == 9 || row == 12 || row == 13)) ||
      (!slot2_empty && R8(DataBlock() + kNoTail) != 0 && (row == 12 || row == 13))) {
    W32(St() + kCommitted, kEmpty);
  }
  CopyList0(c, kSiteConfirmCopy2, game::kPartList2);
  CopyList0(c, kSiteConfirmCopy3, game::kPartListO);
  W32(St() + kCommittedFlat, R32(game::kCursorItem));
  // With the part list open, a committed item that list 3 does not hold turns to the detail view.
  if (RS32(game::kListState) == 1 && Item(game::kPartListO, row) != Item(game::kPartListA, row)) {
    Sound(c, kSiteConfirmListSound, 1004);
    CallArgs(c, CallSite(kSiteConfirmListClose), game::kCloseWindows, {26, 45});
    W32(game::kListState, 2);
    CallFrom(c, CallSite(kSiteConfirmDetail1), game::kLabelCreate);
    CallFrom(c, CallSite(kSiteConfirmDetail2), game::kDetailPanel2);
  }
}

// Line window i of the part list: its WindowLayoutRecord at state + 400 + 80 i, field by field.
void LineRecord(u32 i) {
  const u32 r = St() + 400 + 80 * i;
  const u32 y = FloatFromInt(56 + 16 * i);
  const bool odd = (i & 1) != 0;
  W8(r + 76, 2);
  W32(r + 4, y);
  W32(r + 0, kF320);
  W32(r + 8, kF624);
  W32(r + 12, FloatAdd(y, kF16));
  W32(r + 16, kF16);
  W32(r + 20, kF16);
  W32(r + 24, kF5);
  W32(r + 28, kF50);
  W8(r + 77, 0xFF);
  W32(r + 56, kEmpty);
  W32(r + 60, kEmpty);
  W32(r + 32, kF2);
  W32(r + 64, 26 + i);
  W32(r + 68, 1);
  W32(r + 36, odd ? kF77 : kF99);
  W32(r + 72, kEmpty);
  W32(r + 44, kF128);
  W32(r + 40, odd ? kF99 : kF119);
  W32(r + 48, i == 0 ? kF0 : kF1);
  W32(r + 52, i == 19 ? kF0 : kFM1);
}

void ListKey(Context& c) {
  switch (RS32(game::kListState)) {
    case 0:
      Sound(c, kSiteListSound0, 1004);
      CallArgs(c, CallSite(kSiteListOpen78), game::kWindowsOpen, {78, 78});
      if (Lo(c, kV0) != 0) return;
      CallArgs(c, CallSite(kSiteListOpenLines), game::kWindowsOpen, {26, 45});
      if (Lo(c, kV0) != 0) return;
      W32(game::kListState, 1);
      for (u32 i = 0; i < 20; ++i) {
        lifted::LoopHead(c, kHeadLineRecords);
        LineRecord(i);
      }
      for (u32 i = 0; i < 20; ++i) {
        lifted::LoopHead(c, kHeadLineWindows);
        CallArgs(c, CallSite(kSiteLineWindow), game::kWindow, {St() + 400 + 80 * i});
      }
      CallFrom(c, CallSite(kSiteListPanel1), game::kListPanel1);
      CallFrom(c, CallSite(kSiteListPanel2), game::kListPanel2);
      return;
    case 1:
      Sound(c, kSiteListSound1, 1004);
      CallArgs(c, CallSite(kSiteListClose1), game::kCloseWindows, {26, 45});
      W32(game::kListState, 2);
      CallFrom(c, CallSite(kSiteDetail1), game::kLabelCreate);
      CallFrom(c, CallSite(kSiteDetail2), game::kDetailPanel2);
      return;
    case 2:
      Sound(c, kSiteListSound2, 1005);
      CallArgs(c, CallSite(kSiteListClose2), game::kCloseWindows, {78, 78});
      W32(game::kListState, 0);
      return;
    default:
      return;
  }
}

// Up (-1) or down (+1): the slot left goes back to its committed item, the cursor moves round.
void MoveRow(Context& c, i32 step) {
  Sound(c, kSiteRowSound, 1006);
  W32(game::kScreenState, 0);
  i32 row = Row();
  W32(Entry(game::kPartListA, row), R32(St() + kCommitted));
  if (row == 10) W32(Entry(game::kPartListA, 11), R32(St() + kSaved11));
  if (row == 11) W32(Entry(game::kPartListA, 10), R32(St() + kSaved10));
  row += step;
  if (row < 0) row = 13;
  if (row == 14) row = 0;
  W32(game::kPartSlot, static_cast<u32>(row));
  CallArgs(c, CallSite(kSiteRowNormalise), game::kNormaliseItem, {0});
  row = Row();
  W32(St() + kCommittedFlat, R32(game::kCursorItem));
  W32(St() + kCommitted, R32(Entry(game::kPartListA, row)));
  if (row == 10) W32(St() + kSaved11, R32(Entry(game::kPartListA, 11)));
  if (row == 11) W32(St() + kSaved10, R32(Entry(game::kPartListA, 10)));
}

// Right (+1) or left (-1): the next or previous available item of the cursor slot.
void StepItem(Context& c, i32 step) {
  Sound(c, kSiteStepSound, 1006);
  const i32 row = Row();
  const bool no_slot2 = Item(game::kPartListA, 2) == -1;
  if (((row == 12 || row == 13) && (no_slot2 || R8(DataBlock() + kNoTail) != 0)) || (row == 9 && no_slot2)) {
    W32(game::kScreenState, 0);
    return;
  }
  W32(game::kScreenState, 0);
  W32(Entry(game::kPartListA, row), R32(Entry(game::kPartListA, row)) + static_cast<u32>(step));
  CallArgs(c, CallSite(kSiteStepNormalise), game::kNormaliseItem, {static_cast<u32>(step)});
  if (!PairedItem(RS32(game::kSavedFlat)) || PairedItem(RS32(game::kCursorItem))) return;
  if (row == 10) {
    const i32 v = RS32(St() + kSaved11);
    W32(Entry(game::kPartListA, 11), v > 24 ? kEmpty : static_cast<u32>(v));
  } else if (row == 11) {
    const i32 v = RS32(St() + kSaved10);
    W32(Entry(game::kPartListA, 10), v > 24 ? kEmpty : static_cast<u32>(v));
  }
}

void Input(Context& c) {
  if ((MenuPad() & 0x20000000) != 0) {
    if (R8(game::kConfirmHeld) != 0) return;
    if (DialogOpen()) {
      W8(game::kBusy, 0);
      return;
    }
    Confirm(c);
    return;
  }
  if ((MenuPad() & 0x50000000) == 0x10000000 && R32(game::kListKeyLock) == 0 && !DialogOpen()) {
    ListKey(c);
    return;
  }
  if ((MenuPad() & 0x50000010) == 0x10 && !DialogOpen()) {
    MoveRow(c, -1);
  } else if ((MenuPad() & 0x50000040) == 0x40 && !DialogOpen()) {
    MoveRow(c, 1);
  } else if ((MenuPad() & 0x50000020) == 0x20 && !DialogOpen()) {
    StepItem(c, 1);
  } else if ((MenuPad() & 0x50000080) == 0x80 && !DialogOpen()) {
    StepItem(c, -1);
  }
}

// ---- the cancel and the assembly check ----

void Cancel(Context& c) {
  if (((MenuPad() >> 29) & 3) != 2) return;
  Sound(c, kSiteCancelSound, 1003);
  if (DialogOpen() && RS8(game::kDialogLevel) == 0) {
    W8(game::kBusy, 0);
    return;
  }
  const i32 row = Row();
  const u32 v = R32(St() + kCommitted);
  W32(Entry(game::kPartListA, row), v);
  W32(Entry(game::kPartListB, row), v);
  if (row == 10) W32(Entry(game::kPartListA, 11), R32(St() + kSaved11));
  if (row == 11) W32(Entry(game::kPartListA, 10), R32(St() + kSaved10));
  W32(kDecided, 5);
  W32(game::kCursorItem, R32(St() + kCommittedFlat));
  W32(game::kScreenState, 0);
  W32(game::kSavedFlat, R32(St() + kCommittedFlat));
  const i32 list_state = RS32(game::kListState);
  if (list_state == 1) {
    CallArgs(c, CallSite(kSiteCancelClose1), game::kCloseWindows, {26, 45});
    W32(game::kListState, 0);
  } else if (list_state == 2) {
    CallArgs(c, CallSite(kSiteCancelClose2), game::kCloseWindows, {78, 78});
    W32(game::kListState, 0);
  }
  CopyList0(c, kSiteCancelCopy2, game::kPartList2);
  CopyList0(c, kSiteCancelCopy3, game::kPartListO);
}

void CheckRequest(Context& c) {
  const u32 r = R8(game::kAssemblyCheckRequest);
  if (r == 2) {
    W8(game::kAssemblyCheckRequest, 0);
    return;
  }
  if (r != 1 || DialogOpen()) return;
  const i32 row = Row(), prev = RS32(game::kTreeSlot);
  if (prev == row) {
    CallArgs(c, CallSite(kSiteCheckSame), game::kCheck, {static_cast<u32>(row), game::kEntryTable, kCheckTableB, 1});
    if (row == 10) CallArgs(c, CallSite(kSiteCheckSame11), game::kCheck, {11, game::kEntryTable, kCheckTableB, 0});
    if (row == 11) CallArgs(c, CallSite(kSiteCheckSame10), game::kCheck, {10, game::kEntryTable, kCheckTableB, 0});
  } else {
    if (prev == 10 && R8(game::kSlot10Mark) != 0)
      CallArgs(c, CallSite(kSiteCheckPartner11), game::kCheck, {11, DataBlock() + kCheckArea, kCheckTableB, 1});
    if (prev == 11 && R8(game::kGateB) != 0)
      CallArgs(c, CallSite(kSiteCheckPartner10), game::kCheck, {10, DataBlock() + kCheckArea, kCheckTableB, 1});
    CallArgs(c, CallSite(kSiteCheckPrevious), game::kCheck,
             {static_cast<u32>(prev), DataBlock() + kCheckArea, kCheckTableB, 1});
  }
  W32(game::kTreeSlot, static_cast<u32>(row));
  W8(game::kAssemblyCheckRequest, 2);
  W32(game::kSavedFlat, R32(game::kCursorItem));
  W32(game::kMountRecord, 1);
  CopyList0(c, kSiteCheckCopy1, game::kPartListB);
  CopyList0(c, kSiteCheckCopy2, game::kPartList2);
  if (row == 2) {
    if (Item(game::kPartListA, 2) == -1) {
      W32(Entry(game::kPartList2, 13), kEmpty);
      W32(Entry(game::kPartList2, 9), kEmpty);
      W32(Entry(game::kPartList2, 12), kEmpty);
    } else if (R8(game::kModeByte) != 0) {
      W32(Entry(game::kPartList2, 13), kEmpty);
      W32(Entry(game::kPartList2, 12), kEmpty);
    }
  }
  W8(game::kSlot10Enable, R8(game::kCurrentPairFlag));
  const bool pair = (row == 10 && R8(game::kTwoModelFlag10) == 1 && Item(game::kPartListA, 10) != -1) ||
                    (row == 11 && R8(game::kTwoModelFlag11) == 1 && Item(game::kPartListA, 11) != -1);
  W8(game::kCurrentPairFlag, pair ? 1 : 0);
}

// ---- the hand-over, the message close and the frame counter ----

void HandOver(Context& c) {
  if (RS32(kDecided) != 5) return;
  const u32 n = R32(St() + kHandOver);
  W32(St() + kHandOver, n + 1);
  if (n != 19) return;
  W32(kMenuCursor, 0);
  W32(kDecided, 0);
  W32(kHandOver2, 1);
  W32(kHandOver1, 1);
  W8(St() + kEndRequest, 1);
  CallFrom(c, CallSite(kSiteTaskSlot), game::kFreeTask);
  const u32 slot = Lo(c, kV0);
  switch (RS32(St() + kVariant)) {
    case 0:
      W32(game::kTaskRoutines + 4 * slot, game::kMachineInit);
      break;
    case 1:
      W32(game::kTaskRoutines + 4 * slot, game::kMachineSetUp);
      break;
    case 2:
      W32(game::kTaskRoutines + 4 * slot, game::kMachineScreen2Init);
      break;
    default:
      break;
  }
  W32(game::kTaskArguments + 4 * slot, R32(kNextArgument));
}

void MessageClose() {
  if (!DialogOpen()) return;
  if (R32(game::kCleared) <= 99999) W32(game::kCleared, R32(game::kCleared) + 1);
  if (RS8(game::kDialogLevel) == 0 && R32(game::kCleared) == 180) {
    W8(game::kDialog, 0);
    W8(game::kBusy, 0);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The per-frame routine: a0 = the screen slot (not read).
// ---------------------------------------------------------------------------------------------

void F_001BE5B8(lifted::Context& c) {
  Frame frame(c, 16);
  switch (RS8(St() + kPhase)) {
    case 0:
      Phase0(c);
      return;
    case 1:
      Phase1(c);
      return;
    case 2:
      Phase2(c);
      return;
    default:
      break;
  }
  if (R8(St() + kCreationSwitch) == 0) CreateElements(c);
  if (RS32(game::kScreenState) == 2) Input(c);
  if (RS32(game::kScreenState) != 0) Cancel(c);
  CheckRequest(c);
  HandOver(c);
  MessageClose();
  const u32 s = St();
  if (R32(s + kFrameCount) < 1000000) W32(s + kFrameCount, R32(s + kFrameCount) + 1);
}

namespace {

// ---- the assembly warnings, the image pairs and the release ----

constexpr u32 kPartData = 0x003EE850;

// SetupScreenRecord.
constexpr u32 kScreenSlot = 0xFC8, kCloseRequest = 0x1036;

// One assembly warning: its value routine, the list word that enables its limit (-1: no limit, the
// test is value != 0), the limit's address, its layout records, flag and first object slot.
struct Warning {
  u32 routine;
  int list_word;
  u32 limit;
  u32 banner, icon, flag, slot;
};

bool Raised(Context& c, u32 site, const Warning& w) {
  if (w.list_word < 0) {
    CallArgs(c, site, w.routine, {game::kPartListB, kPartData});
    return Lo(c, kV0) != 0;
  }
  const u32 limit = RS32(game::kPartListB + 4 * static_cast<u32>(w.list_word)) != -1 ? R16(w.limit) : 0;
  if (w.routine == 0x0020D6C0) {
    CallArgs(c, site, w.routine, {game::kPartListB, kPartData, 0});
  } else {
    CallArgs(c, site, w.routine, {game::kPartListB, kPartData});
  }
  return V0(c) > static_cast<i32>(limit);
}

}  // namespace

// The assembly warnings: each created when its condition starts to hold, removed when it stops.
void F_001C1FA0(lifted::Context& c) {
  const Warning warnings[4] = {
      {0x0020D6C0, 3, 0x01D1E29A, 0xA20, 0xA80, 0x1030, 18},
      {0x0020D5F0, 1, 0x01D1E128, 0xAE0, 0xB40, 0x1031, 20},
      {0x0020D398, 6, 0x01D1E4C0, 0xBA0, 0xC00, 0x1032, 22},
      {0x0020D0A0, -1, 0, 0xC60, 0xCC0, 0x1033, 24},
  };
  Frame frame(c, 16);
  for (u32 k = 0; k < 4; ++k) {
    const Warning& w = warnings[k];
    const u32 base = game::kCheckIndicators + 8 + 32 * k;
    const bool raised = Raised(c, base, w);
    const u32 r = R32(game::kScreenRecordPtr);
    if (raised && R8(r + w.flag) == 0) {
      CallArgs(c, base + 8, game::kImage, {r + w.banner});
      CallArgs(c, base + 16, game::kImage, {R32(game::kScreenRecordPtr) + w.icon});
    } else if (!raised && R8(r + w.flag) != 0) {
      CallArgs(c, base + 24, game::kImageRemove, {w.slot, w.slot + 1});
    }
    W8(R32(game::kScreenRecordPtr) + w.flag, raised ? 1 : 0);
  }
}

// The setup screen's pass-B routine: a0 = the screen slot (not used); releases the screen once its
// close request is set.
void F_001C1EC8(lifted::Context& c) {
  if (RS8(R32(game::kScreenRecordPtr) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  const u32 masks[4] = {0x20, 0x80, 0x10, 0x40};
  u32 site = game::kPassBRoutine + 8;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 mask : masks) {
      CallArgs(c, site, game::kRepeatOff, {port, 0, mask});
      site += 8;
    }
  }
  const u32 r = R32(game::kScreenRecordPtr);
  const u32 s = R32(r + kScreenSlot);
  W32(game::kMenuScreenPassA + 4 * s, 0);
  W32(game::kMenuScreenPassB + 4 * s, 0);
  CallArgs(c, game::kPassBRoutine + 72, game::kHeapFree, {r});
  W32(game::kScreenRecordPtr, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001BD520, F_001BD520, nullptr, 4248},
    {0x001BE5B8, F_001BE5B8, nullptr, 14608},
    {0x001C1EC8, F_001C1EC8, nullptr, 216},
    {0x001C1FA0, F_001C1FA0, nullptr, 784},
};
