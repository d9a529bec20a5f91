// The machine setup screen (guest 0x1bd520-0x1c22af): its initialisation, which takes a menu
// screen slot, installs the per-frame and pass-B routines, allocates and fills the
// `SetupScreenState` block with the screen's window, image, list and dialog layouts, the fourteen
// slot names and the four part lists of the current assembly, and turns pad auto-repeat on; its
// assembly warnings, four pairs of image widgets kept in step with part list B, and its pass-B
// release routine, which frees the screen's `SetupScreenRecord` (word 0x4414cc) once the state
// machine has asked for it.
//
// How these functions are written:
//  - The initialisation keeps the centred x of the dialog text in the one float of its 16-byte
//    frame, at sp + 0, where `F_001EDC10` writes it.
//  - The initialisation uses the screen slot and the block address it is given as they come, as
//    the game does: a slot of -1 (no free slot) installs the routines in the words just below the
//    slot arrays, and a block address of 0 fills guest memory from 0.
//  - The warnings' calls stand at entry + 8 + 32 (k - 1) for warning k: the value routine, then the
//    banner and the icon creations, then the removal at + 16, + 24, + 32 from there.
//  - The release's eight auto-repeat calls stand at entry + 8 ... + 64 in their order, the free at
//    entry + 72.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

constexpr u32 kFreeScreenSlot = 0x001ED8A8, kMenuAllocate = 0x001ED8E0, kMessageIndex = 0x001EEB58,
              kCentreText = 0x001EDC10, kNameIndex = 0x001EEB20, kPadRepeat = 0x00277C28;
constexpr u32 kFrameRoutine = 0x001BE5B8, kPassBRoutine = 0x001C1EC8;

// ---- globals ----

constexpr u32 kPassAWords = 0x004244C0, kPassBWords = 0x004244F0;
constexpr u32 kStateWord = 0x004414CC, kStateSize = 4160;
constexpr u32 kCursorRow = 0x00441480, kCheckSlot = 0x00441484, kCursorItem = 0x00441488,
              kCommittedItem = 0x0044148C, kListState = 0x00441490, kListKeyLock = 0x00441494,
              kSetupWord = 0x0044149C;
constexpr u32 kPairFlags = 0x004414C8, kPreviousPairFlags = 0x004414C9, kMarkerShown = 0x004414CA;
constexpr u32 kSetupByte = 0x00440BD1, kPhase0Slot = 0x00440BD2;
constexpr u32 kDialogFrames = 0x00421974, kDialogLevel = 0x00421979, kMessageOpen = 0x0042197A;
constexpr u32 kLeftEdges = 0x003EEC18;
constexpr u32 kMessageTable = 0x00404C60, kMessageSize = 76, kNameTable = 0x003FF460, kNameSize = 44;
constexpr u32 kDialogAddress = 0x00440AD8;
constexpr u32 kAssemblyWord = 0x00440BCC, kAssemblyRow = 42042, kAssemblyRows = 0x8000, kRowSize = 60;
constexpr u32 kPartList0 = 0x01D1DF00, kPartList1 = 0x01D1DF38, kPartList2 = 0x01D1DF70, kPartList3 = 0x01D1DFA8;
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

  CallFrom(c, 0x001BD55C, kFreeScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(kPassAWords + 4 * slot, kFrameRoutine);
  W32(kPassBWords + 4 * slot, kPassBRoutine);
  W32(kCheckSlot, 0);
  W32(kCursorRow, 0);
  W32(kCommittedItem, 0);
  W32(kCursorItem, 0);

  CallArgs(c, 0x001BD5B0, kMenuAllocate, {kStateSize, 0});
  W32(kStateWord, Lo(c, kV0));
  const u32 s = R32(kStateWord);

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
  W32(s + 0, R32(kLeftEdges + 4 * R32(s + kVariant)));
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
  CallArgs(c, 0x001BE2B0, kMessageIndex, {2});
  const u32 text = kMessageTable + kMessageSize * Lo(c, kV0) + 4;
  CallArgs(c, 0x001BE2D0, kCentreText, {text, x_slot});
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
  W32(d + 80, kDialogAddress);
  W32(d + 84, text);
  W8(d + 88, 2);

  // The names of the text list: the name record of key 6 and the 13 after it.
  CallArgs(c, 0x001BE3A8, kNameIndex, {6});
  const u32 j = Lo(c, kV0);
  for (u32 k = 0; k < kSlots; ++k) {
    lifted::LoopHead(c, 0x001BE3D0);
    W32(s + kListTexts + 4 * k, kNameTable + kNameSize * (j + k) + 4);
  }

  // The four part lists from the current assembly row, counted in the cursor row word.
  const u32 p = R32(kAssemblyWord);
  W32(kCursorRow, 0);
  for (;;) {
    lifted::LoopHead(c, 0x001BE428);
    const u32 i = R32(kCursorRow);
    const u32 r = static_cast<u32>(RS8(p + kAssemblyRow));
    const u32 v = R32(p + kAssemblyRows + kRowSize * r + 4 * i);
    W32(kCursorRow, i + 1);
    W32(kPartList0 + 4 * i, v);
    W32(kPartList3 + 4 * i, v);
    W32(kPartList2 + 4 * i, v);
    W32(kPartList1 + 4 * i, v);
    if (!(static_cast<i32>(i + 1) < static_cast<i32>(kSlots))) break;
  }
  W32(kCursorRow, 0);

  // The remaining resets.
  W32(s + kLastConfirm, 0);
  W32(kDialogFrames, 0);
  W8(kDialogLevel, 0xFF);
  W32(kListState, 0);
  W32(kListKeyLock, 0);
  W32(kSetupWord, 0);
  W8(kMessageOpen, 0);
  W8(kMarkerShown, 0);
  W8(kSetupByte, 0);
  W8(kPhase0Slot, 0);
  W8(kPairFlags, 0);
  W8(kPreviousPairFlags, 0);

  // Pad auto-repeat on for the four directions of both ports: first after 20 frames, then every 10.
  u32 site = 0x001BE4C4;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 button : {0x20u, 0x80u, 0x10u, 0x40u}) {
      CallArgs(c, site, kPadRepeat, {port, 0, button, 20, 10});
      site += 0x18;
    }
  }
}

namespace {

// ---- the assembly warnings, the image pairs and the release ----

constexpr u32 kScreenRecordPtr = 0x004414CC;
constexpr u32 kPartListB = 0x01D1DF38, kPartData = 0x003EE850;
constexpr u32 kImageCreate = 0x001BB790, kImageRemove = 0x001BBC50, kHeapFree = 0x001ED900,
              kRepeatOff = 0x00277CB0;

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
    CallArgs(c, site, w.routine, {kPartListB, kPartData});
    return Lo(c, kV0) != 0;
  }
  const u32 limit = RS32(kPartListB + 4 * static_cast<u32>(w.list_word)) != -1 ? R16(w.limit) : 0;
  if (w.routine == 0x0020D6C0) {
    CallArgs(c, site, w.routine, {kPartListB, kPartData, 0});
  } else {
    CallArgs(c, site, w.routine, {kPartListB, kPartData});
  }
  return V0(c) > static_cast<i32>(limit);
}

}  // namespace

// The assembly warnings: each created when its condition starts to hold, removed when it stops.
void F_001C1FA0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C1FA0;
  const Warning warnings[4] = {
      {0x0020D6C0, 3, 0x01D1E29A, 0xA20, 0xA80, 0x1030, 18},
      {0x0020D5F0, 1, 0x01D1E128, 0xAE0, 0xB40, 0x1031, 20},
      {0x0020D398, 6, 0x01D1E4C0, 0xBA0, 0xC00, 0x1032, 22},
      {0x0020D0A0, -1, 0, 0xC60, 0xCC0, 0x1033, 24},
  };
  Frame frame(c, 16);
  for (u32 k = 0; k < 4; ++k) {
    const Warning& w = warnings[k];
    const u32 base = kEntry + 8 + 32 * k;
    const bool raised = Raised(c, base, w);
    const u32 r = R32(kScreenRecordPtr);
    if (raised && R8(r + w.flag) == 0) {
      CallArgs(c, base + 8, kImageCreate, {r + w.banner});
      CallArgs(c, base + 16, kImageCreate, {R32(kScreenRecordPtr) + w.icon});
    } else if (!raised && R8(r + w.flag) != 0) {
      CallArgs(c, base + 24, kImageRemove, {w.slot, w.slot + 1});
    }
    W8(R32(kScreenRecordPtr) + w.flag, raised ? 1 : 0);
  }
}

// The setup screen's pass-B routine: a0 = the screen slot (not used); releases the screen once its
// close request is set.
void F_001C1EC8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C1EC8;
  if (RS8(R32(kScreenRecordPtr) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  const u32 masks[4] = {0x20, 0x80, 0x10, 0x40};
  u32 site = kEntry + 8;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 mask : masks) {
      CallArgs(c, site, kRepeatOff, {port, 0, mask});
      site += 8;
    }
  }
  const u32 r = R32(kScreenRecordPtr);
  const u32 s = R32(r + kScreenSlot);
  W32(kPassAWords + 4 * s, 0);
  W32(kPassBWords + 4 * s, 0);
  CallArgs(c, kEntry + 72, kHeapFree, {r});
  W32(kScreenRecordPtr, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001BD520, F_001BD520, nullptr, 4248},
    {0x001C1EC8, F_001C1EC8, nullptr, 216},
    {0x001C1FA0, F_001C1FA0, nullptr, 784},
};
