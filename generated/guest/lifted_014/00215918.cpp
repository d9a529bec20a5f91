// The 3D preview panel of the record list screens (guest 0x215918-0x21845f): its 1648-byte
// `MenuPreviewPanel` record from menu heap 0, reached only through the pointer word 0x4415b8, with
// the constructor, the mover and the close handler; and, further on, the record text panel and the
// cross-fading parameter panel. The panel's routines ignore the slot in a0 and read the pointer
// word again on every call.
//
// How it is written:
//  - The constructor copies the two default matrices at 0x4362d0 into a local block of its frame
//    and hands that copy to the matrix copy: its frame is 144 bytes, the block at sp + 16 (ra is
//    not kept in it). Its calls stand at entry + 8 (the slot), + 16 (the block), + 24 and + 32
//    (the two matrix copies).
//  - A constructor whose slot is refused (the slot allocator answers -1) returns v0 = 0 at once:
//    no handler word is stored and nothing is allocated. When menu heap 0 gives no block it
//    clears the three handler words it has just stored and returns v0 = 0, writing no field and
//    leaving the pointer word as it was.
//  - The mover does nothing while there is no panel (pointer word 0), instead of writing into
//    guest memory below 0x700.
//  - The close handler's two frees stand at entry + 8 (the record) and + 16 (the data file).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kSlotAlloc = 0x001ED820, kHeapAlloc = 0x001ED8E0, kHeapFree = 0x001ED900, kMatrixCopy = 0x001ED958;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kPanelWord = 0x004415B8, kDataFileWord = 0x00421984;
constexpr u32 kDefaultMatrices = 0x004362D0, kEntryTable = 0x003EEA60;
constexpr u32 kUpdate = 0x00215F40, kDraw = 0x00216948, kClose = 0x00216D00;
constexpr u32 kPanelBytes = 1648;

// `MenuPreviewPanel` fields, by byte offset.
constexpr u32 kSlot = 0, kBaseA = 16, kBaseB = 80, kColour = 1488, kRotation = 1504, kTranslation = 1520;
constexpr u32 kAlphaBlend = 1536, kIndexMin = 1544, kIndexMax = 1548, kIndex = 1552;
constexpr u32 kScreenX = 1560, kScreenY = 1564, kDepth = 1568, kOffsetX = 1572, kOffsetY = 1576;
constexpr u32 kHomeX = 1580, kMinX = 1584, kMaxX = 1588, kHomeY = 1592, kMinY = 1596, kMaxY = 1600;
constexpr u32 kClipLeft = 1604, kClipRight = 1606, kUnnamed = 1608, kLoaded = 1612, kHasSecond = 1613;
constexpr u32 kMeshSet = 1616, kSecondMeshSet = 1620, kShowState = 1632, kSlideDirection = 1633, kEntry = 1634;
constexpr u32 kInputLocked = 1635, kFadingOut = 1636, kFreeRequest = 1637, kFadeInDone = 1638, kReloadRequest = 1639;

constexpr u32 kSlideX = Imm(30.0f), kSlideY = Imm(20.0f);

void PutVector(u32 at, u32 x, u32 y, u32 z, u32 w) {
  W32(at, x);
  W32(at + 4, y);
  W32(at + 8, z);
  W32(at + 12, w);
}

}  // namespace

// The preview panel's constructor: a0 the entry (low byte), a1 and a2 the index bounds, a3 the
// slot asked for, f12 and f13 the centre; v0 the record.
void F_00215918(lifted::Context& c) {
  constexpr u32 kAt = 0x00215918;
  const u32 x = c.fpr[12], y = c.fpr[13];
  const u32 entry = Lo(c, kA0) & 0xFF, index_min = Lo(c, kA1), index_max = Lo(c, kA2);
  Frame frame(c, 144);
  const u32 local = frame.Sp() + 16;
  for (u32 k = 0; k < 128; k += 8) W64(local + k, R64(kDefaultMatrices + k));

  CallArgs(c, kAt + 8, kSlotAlloc, {Lo(c, kA3)});
  const i32 slot = V0(c);
  if (slot < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 s = static_cast<u32>(slot);
  W32(kUpdateWords + 4 * s, kUpdate);
  W32(kDrawWords + 4 * s, kDraw);
  W32(kCloseWords + 4 * s, kClose);

  CallArgs(c, kAt + 16, kHeapAlloc, {kPanelBytes, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    W32(kUpdateWords + 4 * s, 0);
    W32(kDrawWords + 4 * s, 0);
    W32(kCloseWords + 4 * s, 0);
    Set(c, kV0, 0);
    return;
  }
  W32(kPanelWord, p);

  W8(p + kShowState, 1);
  W32(p + kSlot, s);
  W32(p + kUnnamed, 0);
  W8(p + kLoaded, 0);
  W8(p + kFadeInDone, 0);
  W8(p + kEntry, entry);
  W8(p + kHasSecond, 0);
  W32(p + kIndexMin, index_min);
  W32(p + kIndexMax, index_max);
  W32(p + kIndex, 0);
  W8(p + kInputLocked, 0);
  W16(p + kClipLeft, 288);
  W16(p + kClipRight, 552);
  W8(p + kFreeRequest, 0);
  W8(p + kFadingOut, 0);
  W8(p + kSlideDirection, 2);
  W32(p + kScreenX, x);
  W32(p + kScreenY, y);
  W8(p + kReloadRequest, 0);

  const u32 record = R32(kEntryTable + 4 * static_cast<u32>(static_cast<i32>(static_cast<i8>(entry))));
  W32(p + kOffsetX, FloatFromInt(static_cast<u32>(RS16(record + 124))));
  W32(p + kOffsetY, FloatFromInt(static_cast<u32>(RS16(record + 126))));
  W32(p + kDepth, R32(record + 120));

  CallArgs(c, kAt + 24, kMatrixCopy, {p + kBaseA, local});
  CallArgs(c, kAt + 32, kMatrixCopy, {p + kBaseB, local + 64});

  W32(p + kHomeX, x);
  W32(p + kHomeY, y);
  PutVector(p + kColour, Imm(128.0f), Imm(128.0f), Imm(128.0f), 0);
  PutVector(p + kRotation, 0, 0, 0, Imm(1.0f));
  W64(p + kAlphaBlend, 0x44);
  W32(p + kMinX, FloatSub(x, kSlideX));
  W32(p + kMaxX, FloatAdd(x, kSlideX));
  W32(p + kMinY, FloatSub(y, kSlideY));
  W32(p + kMaxY, FloatAdd(y, kSlideY));
  W32(p + kTranslation, 0);
  W32(p + kTranslation + 4, 0);
  W32(p + kTranslation + 12, Imm(1.0f));
  W32(p + kMeshSet, 0);
  W32(p + kSecondMeshSet, 0);
  Set(c, kV0, p);
}

// The preview panel's mover: f12 the new x of the centre, f13 the first column of the window.
void F_00216ED8(lifted::Context& c) {
  const u32 p = R32(kPanelWord);
  if (p == 0) return;
  const u32 x = c.fpr[12], left = c.fpr[13];
  W16(p + kClipLeft, IntFromFloat(left));
  W32(p + kMinX, FloatSub(x, kSlideX));
  W32(p + kScreenX, x);
  W32(p + kHomeX, x);
  W32(p + kMaxX, FloatAdd(x, kSlideX));
  W16(p + kClipRight, IntFromFloat(FloatSub(FloatAdd(left, Imm(264.0f)), Imm(1.0f))));
}

// The preview panel's close handler: releases the panel (and the current data file) in a frame in
// which its free request is set.
void F_00216D00(lifted::Context& c) {
  constexpr u32 kAt = 0x00216D00;
  const u32 p = R32(kPanelWord);
  if (R8(p + kFreeRequest) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(p + kSlot);
  W32(kUpdateWords + 4 * s, 0);
  W32(kDrawWords + 4 * s, 0);
  W32(kCloseWords + 4 * s, 0);
  CallArgs(c, kAt + 8, kHeapFree, {p});
  W32(kPanelWord, 0);
  const u32 file = R32(kDataFileWord);
  if (file != 0) {
    CallArgs(c, kAt + 16, kHeapFree, {file});
    W32(kDataFileWord, 0);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00215918, F_00215918, nullptr, 728},
    {0x00216D00, F_00216D00, nullptr, 144},
    {0x00216ED8, F_00216ED8, nullptr, 88},
};
