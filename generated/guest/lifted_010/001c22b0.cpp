// The setup model object and the setup screen's shared widgets (guest 0x1c22b0-0x1c628f): the
// model object's create and close over its 1680-byte record `SetupModelRecord` (word 0x4414d4),
// the first parse of the screen's first part-data file and the start of a part-data read.
//
// How these functions are written:
//  - The create keeps the 128 bytes of base matrices A and B in a frame of its own, 144 bytes:
//    the matrices at sp + 0 and sp + 64 (the copy routine reads them there), ra at sp + 128.
//  - The create clears the four picture-copy words (+1636 to +1648) after the allocation, since
//    the close frees every non-zero one; and when object slot 11 is taken (the allocator answers
//    -1) it returns at once, before it installs anything or allocates.
//  - The first parse's calls stand at entry + 8 (the picture search), + 16 (the copy's
//    allocation), + 24 (the copy), + 32, + 40, + 48 (the first, second and third part-tree
//    searches) and + 56 (the model-data search).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The menu object table and the routines of the menu object system.
constexpr u32 kObjectUpdate = 0x00422CC0, kObjectDraw = 0x004234C0, kObjectClose = 0x00423CC0;
constexpr u32 kSlotAllocate = 0x001ED820, kHeapAllocate = 0x001ED8E0, kHeapFree = 0x001ED900,
              kCopyMatrix = 0x001ED958, kKindSearch = 0x001EDEE0, kPictureUpload = 0x001FA2D8;
constexpr u32 kReadFile = 0x001ADEC0, kCopyBytes = 0x0029DF98;

// The model object's routines and globals.
constexpr u32 kModelUpdate = 0x001C4290, kModelDraw = 0x001C53B0, kModelClose = 0x001C59B0;
constexpr u32 kModelRecordPtr = 0x004414D4, kCloseEnable = 0x0044149C, kPartSlot = 0x00441480;
constexpr u32 kMenuDataPtr = 0x00440BCC, kViewRecordPtr = 0x003EEA20, kBaseMatrices = 0x004350B0;
constexpr u32 kPartListA = 0x01D1DF00, kPartListB = 0x01D1DF38;
constexpr u32 kCurrentBlock = 0x004414A0, kNewBlock = 0x004414C0, kLoadState = 0x00440BD1;
constexpr u32 kReadDone = 0x002AD32C, kSlotFiles = 0x003EEAA0, kEmptyFile = 3780;
constexpr u32 kPictureCopySize = 0x18000, kBlockSize = 0x48000, kSkippedPicture = 119;
constexpr u32 kSlot10Mode = 0x004227C0;
constexpr u32 kModelSlot = 11, kRecordSize = 1680;

// SetupModelRecord.
constexpr u32 kSlot = 0, kBaseA = 16, kBaseB = 80, kColour = 1488, kFade = 1500, kAngles = 1504,
              kTranslation = 1536, kAlphaNormal = 1552, kAlphaAdditive = 1560, kCentreX = 1568, kCentreY = 1572,
              kDepth = 1576, kOffsetX = 1580, kOffsetY = 1584, kRestX = 1588, kLeftX = 1592, kRightX = 1596,
              kRestY = 1600, kUpperY = 1604, kLowerY = 1608, kMeshEntry = 1624, kTree1 = 1628, kTree2 = 1632,
              kPictures = 1636;
constexpr u32 kSwapMode = 1661, kShownSlot = 1662, kSwapDirection = 1663, kExitLatch = 1664, kSlidIn = 1668,
              kChangeRequest = 1669;

// SelectionViewRecord.
constexpr u32 kViewDepth = 120, kViewX = 124, kViewY = 126;

// MenuDataBlock.
constexpr u32 kSlot10Flag = 0x8B50, kSlot10Picture = 0xA360;

// PartDataBlock: the size and offset words of entry k.
constexpr u32 kEntrySizes = 0x14, kEntryOffsets = 0x34;
constexpr u32 kKindModel = 0, kKindPicture = 1, kKindTree = 2;

// EE single-precision bit patterns of the immediates.
constexpr u32 kF0 = 0x00000000, kF15 = 0x41700000, kF75 = 0x42960000, kF95 = 0x42BE0000, kF115 = 0x42E60000,
              kF128 = 0x43000000, kF142 = 0x430E0000, kF172 = 0x432C0000, kF202 = 0x434A0000;

// The position of the next entry of kind in block from position first on (the kind search).
i32 Search(Context& c, u32 site, u32 block, u32 first, u32 kind) {
  CallArgs(c, site, kKindSearch, {block, first, kind});
  return V0(c);
}

u32 EntryAddress(u32 block, i32 k) { return block + R32(block + kEntryOffsets + 4 * static_cast<u32>(k)); }

}  // namespace

// The setup model object's create: takes object slot 11, allocates and fills the record.
void F_001C3CB8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C3CB8;
  Frame frame(c, 144);
  const u32 buffer = frame.Sp();
  for (u32 k = 0; k < 128; k += 8) W64(buffer + k, R64(kBaseMatrices + k));
  CallArgs(c, kEntry + 8, kSlotAllocate, {kModelSlot});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) return;
  W32(kObjectUpdate + 4 * slot, kModelUpdate);
  W32(kObjectDraw + 4 * slot, kModelDraw);
  W32(kObjectClose + 4 * slot, kModelClose);
  CallArgs(c, kEntry + 16, kHeapAllocate, {kRecordSize, 0});
  const u32 r = Lo(c, kV0);
  W32(kModelRecordPtr, r);
  for (u32 j = 0; j < 4; ++j) W32(r + kPictures + 4 * j, 0);
  W32(r + kSlot, slot);
  W8(r + kSwapMode, 1);
  W8(r + kSlidIn, 0);
  W8(r + kExitLatch, 0);
  W8(r + kSwapDirection, 2);
  W32(r + kCentreX, kF142);
  W32(r + kCentreY, kF95);
  const u32 part_slot = R32(kPartSlot);
  W8(r + kShownSlot, part_slot);
  W8(r + kChangeRequest, 0);
  const u32 view = R32(kViewRecordPtr);
  W32(r + kOffsetX, FloatFromInt(static_cast<u32>(RS16(view + kViewX))));
  W32(r + kOffsetY, FloatFromInt(static_cast<u32>(RS16(view + kViewY))));
  W32(r + kDepth, R32(view + kViewDepth));
  if (RS32(kPartListA + 4 * part_slot) == -1) W32(r + kDepth, kF15);
  CallArgs(c, kEntry + 24, kCopyMatrix, {r + kBaseA, buffer});
  CallArgs(c, kEntry + 32, kCopyMatrix, {r + kBaseB, buffer + 64});
  W32(r + kLeftX, kF142);
  W32(r + kRestY, kF95);
  W32(r + kColour, kF128);
  W32(r + kRestX, kF172);
  W32(r + kRightX, kF202);
  W32(r + kUpperY, kF75);
  W32(r + kLowerY, kF115);
  W32(r + kColour + 8, kF128);
  W32(r + kColour + 4, kF128);
  W32(r + kFade, kF0);
  W32(r + kTranslation, kF0);
  W32(r + kTranslation + 4, kF0);
  W32(r + kAngles, kF0);
  W32(r + kAngles + 4, kF0);
  W32(r + kAngles + 8, kF0);
  W64(r + kAlphaNormal, 0x44);
  W64(r + kAlphaAdditive, 0x48);
  W32(r + kMeshEntry, 0);
}

// The first parse of the current part-data block (word 0x4414a0): picture copies, the part tree
// of the current slot and the model data.
void F_001C3FB8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C3FB8;
  Frame frame(c, 16);
  const u32 b = R32(kCurrentBlock);
  u32 count = 0;
  bool ran_out = false;
  i32 k = -1;
  for (; count < 4; ++count) {
    k = Search(c, kEntry + 8, b, static_cast<u32>(k + 1), kKindPicture);
    if (k < 0) {
      ran_out = true;
      break;
    }
    if (R32(EntryAddress(b, k)) == kSkippedPicture) continue;
    CallArgs(c, kEntry + 16, kHeapAllocate, {kPictureCopySize, 0});
    const u32 copy = Lo(c, kV0);
    W32(R32(kModelRecordPtr) + kPictures + 4 * count, copy);
    CallArgs(c, kEntry + 24, kCopyBytes, {copy, EntryAddress(b, k), R32(b + kEntrySizes + 4 * static_cast<u32>(k))});
  }
  const u32 s = R32(kPartSlot);
  if ((s <= 4 || (s >= 9 && s <= 13)) && RS32(kPartListB + 4 * s) != -1) {
    i32 tree = Search(c, kEntry + 32, b, 0, kKindTree);
    if (s >= 9) tree = Search(c, kEntry + 40, b, static_cast<u32>(tree + 1), kKindTree);
    if (s == 9) tree = Search(c, kEntry + 48, b, static_cast<u32>(tree + 1), kKindTree);
    const u32 r = R32(kModelRecordPtr);
    W32(r + kTree2, 0);
    W32(r + kTree1, EntryAddress(b, tree));
  }
  if (ran_out) {
    for (; count < 4; ++count) W32(R32(kModelRecordPtr) + kPictures + 4 * count, 0);
  }
  const i32 model = Search(c, kEntry + 56, b, 0, kKindModel);
  W32(R32(kModelRecordPtr) + kMeshEntry, EntryAddress(b, model));
}

// Starts the background read of the current slot's part-data file into a new heap-1 block; v0 = 2
// while the archive is busy, else the read routine's result.
void F_001C41E8(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C41E8;
  if (R32(kReadDone) == 0) {
    W8(kLoadState, 2);
    Set(c, kV0, 2);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, kEntry + 8, kHeapAllocate, {kBlockSize, 1});
  const u32 block = Lo(c, kV0);
  W8(kLoadState, 3);
  W32(kNewBlock, block);
  const u32 s = R32(kPartSlot);
  const u32 p = R32(kPartListA + 4 * s);
  const u32 file = p == 0xFFFFFFFF ? kEmptyFile : p + R32(kSlotFiles + 4 * s);
  CallArgs(c, kEntry + 16, kReadFile, {file, block, 0, 0});
}

// The setup model object's close: a0 = the slot (ignored); acts only once word 0x44149c is set.
void F_001C59B0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001C59B0;
  if (R32(kCloseEnable) == 0) return;
  Frame frame(c, 16);
  const u32 r = R32(kModelRecordPtr);
  for (u32 j = 0; j < 4; ++j) {
    const u32 p = R32(r + kPictures + 4 * j);
    if (p == 0) continue;
    const u32 i = R32(kPartSlot);
    const u32 clut = (i >= 4 || (i == 2 && j == 3)) ? 1 : 0;
    CallArgs(c, kEntry + 8, kPictureUpload, {p, 0, clut, 0, 0});
    CallArgs(c, kEntry + 16, kHeapFree, {R32(r + kPictures + 4 * j)});
    W32(r + kPictures + 4 * j, 0);
  }
  const u32 menu = R32(kMenuDataPtr);
  CallArgs(c, kEntry + 24, kPictureUpload, {menu, 0, 1, 0, 0});
  if (RS32(kPartSlot) == 10 && R8(kSlot10Mode) == 1 && R8(menu + kSlot10Flag) != 1 &&
      R32(menu + kSlot10Picture) != 0) {
    CallArgs(c, kEntry + 32, kPictureUpload, {R32(menu + kSlot10Picture), 0, 1, 0, 0});
  }
  const u32 s = R32(r + kSlot);
  W32(kObjectUpdate + 4 * s, 0);
  W32(kObjectDraw + 4 * s, 0);
  W32(kObjectClose + 4 * s, 0);
  CallArgs(c, kEntry + 40, kHeapFree, {r});
  W32(kModelRecordPtr, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C3CB8, F_001C3CB8, nullptr, 768},
    {0x001C3FB8, F_001C3FB8, nullptr, 560},
    {0x001C41E8, F_001C41E8, nullptr, 168},
    {0x001C59B0, F_001C59B0, nullptr, 408},
};
