// The three panels of the record list screens (guest 0x215918-0x218b9f): the 3D preview panel
// (its 1648-byte `MenuPreviewPanel` record from menu heap 0, pointer word 0x4415b8) with its
// constructor, update, data loading, draw, mover and close handler; the record text panel
// (`MenuTextPanel`, pointer word 0x4415bc); and the cross-fading parameter panel (`MenuParamPanel`,
// pointer word 0x4415c0) with its drawing of the parameter lines. The panels' routines ignore the
// slot in a0 and read their pointer word again before each use.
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
//  - A data routine's sought block that the file lacks (the search answers -1 or -2) stops the run
//    (`lifted::UnknownCase`, the case 16 x id + n for the n-th block with that id); so does menu
//    heap 1 giving no block for a read (case 0x48000).
//  - Pointing the panel at a file while `has_second_model` is already set, without a 4th
//    part-tree block sought in this call, clears `has_second_model` and `second_model_tree` as the
//    path without a second model does.
//  - In the update, an id-0 or id-2 block the adopted file lacks stops the run
//    (`lifted::UnknownCase`, the case 16 x id + n as for the pointing at a file); the four passes
//    of the picture search and upload charge nothing.
//  - The draw's farz goes in the stack word at sp + 0 of its 16-byte frame.
//  - The part-tree draw and the single-matrix draw build L and S in a 144-byte frame (L at
//    sp + 16, S at sp + 80; ra not kept there). The part-tree draw passes a3 = 0 on to itself.
//  - The single-matrix draw, finding a mesh set whose first word is 0, ends the CALL packet it
//    has already appended with a RET (`F_001EECA8`, site entry + 48), so the display chain stays
//    well formed.
//  - The record text panel (`MenuTextPanel`, 112 bytes, pointer word 0x4415bc) handles a refused
//    slot or a missing heap block as the preview panel's constructor does (returns, nothing
//    stored), and its x setter does nothing while there is no panel. Its constructor's calls stand
//    at entry + 8 and + 16; its draw's at + 8 (TEST_1), + 16 (the packet call), + 24 (the six
//    lines of the current block), + 32 (those of the incoming block) and + 40 (the RET); its
//    close handler's free at + 8.
//  - The cross-fading parameter panel (`MenuParamPanel`, 112 bytes, pointer word 0x4415c0) does
//    the same with a refused slot, a missing block and a setter call without a panel; its
//    constructor's calls stand at entry + 8 and + 16, its close handler's free at + 8. The end of
//    its cross-fade copies the fourteen layer pairs byte by byte in the order of their table, as
//    plain straight code (no loop head is charged).
//  - The parameter list drawing `F_00218470` is in the per-instruction form: its entry
//    (0x218470) and its fourteen bodies are the stretches, each charged on arrival one unit an
//    instruction at its own address; each further pass of a body's line loop charges one unit at
//    the body's first address. The variant table's word names where the run goes on: a body runs
//    it; the entry starts the routine over with the registers as the call gave them; another
//    instruction inside a stretch enters that stretch there; an address outside the routine is a
//    jump there with the frame given back. It passes t0 = 0x4226a0 to every formatter of body 11.
//  - The parameter panel's draw calls stand at entry + 8 (TEST_1), + 16 and + 24 (the two layers)
//    and + 32 (the RET); the line placer's at + 8 (the width) and + 16 (the line).
//  - The scissor values of the draw hold only the four fields; TEST_1 is 0x7300F as a whole.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kPanelBytes = 1648;

// `MenuPreviewPanel` fields, by byte offset.
constexpr u32 kSlot = 0, kBaseA = 16, kBaseB = 80, kColour = 1488, kRotation = 1504, kTranslation = 1520;
constexpr u32 kAlphaBlend = 1536, kIndexMin = 1544, kIndexMax = 1548, kIndex = 1552;
constexpr u32 kScreenX = 1560, kScreenY = 1564, kDepth = 1568, kOffsetX = 1572, kOffsetY = 1576;
constexpr u32 kHomeX = 1580, kMinX = 1584, kMaxX = 1588, kHomeY = 1592, kMinY = 1596, kMaxY = 1600;
constexpr u32 kClipLeft = 1604, kClipRight = 1606, kUnnamed = 1608, kLoaded = 1612, kHasSecond = 1613;
constexpr u32 kMeshSet = 1616, kSecondMeshSet = 1620, kModelTree = 1624, kSecondModelTree = 1628, kShowState = 1632,
              kSlideDirection = 1633, kEntry = 1634;
constexpr u32 kInputLocked = 1635, kFadingOut = 1636, kFreeRequest = 1637, kFadeInDone = 1638, kReloadRequest = 1639;

constexpr u32 kSlideX = Imm(30.0f), kSlideY = Imm(20.0f);

}  // namespace

// The preview panel's constructor: a0 the entry (low byte), a1 and a2 the index bounds, a3 the
// slot asked for, f12 and f13 the centre; v0 the record.
void F_00215918(lifted::Context& c) {
  const u32 x = c.fpr[12], y = c.fpr[13];
  const u32 entry = Lo(c, kA0) & 0xFF, index_min = Lo(c, kA1), index_max = Lo(c, kA2);
  Frame frame(c, 144);
  const u32 local = frame.Sp() + 16;
  for (u32 k = 0; k < 128; k += 8) W64(local + k, R64(game::kDefaultMatrices + k));

  CallArgs(c, game::kPreview + 8, game::kSlotAllocate, {Lo(c, kA3)});
  const i32 slot = V0(c);
  if (slot < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 s = static_cast<u32>(slot);
  W32(game::kUpdateWords + 4 * s, game::kPreviewPanelUpdate);
  W32(game::kDrawWords + 4 * s, game::kPreviewPanelDraw);
  W32(game::kCloseWords + 4 * s, game::kPreviewPanelClose);

  CallArgs(c, game::kPreview + 16, game::kAllocate, {kPanelBytes, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    W32(game::kUpdateWords + 4 * s, 0);
    W32(game::kDrawWords + 4 * s, 0);
    W32(game::kCloseWords + 4 * s, 0);
    Set(c, kV0, 0);
    return;
  }
  W32(game::kPanelWord4415B8, p);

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

  const u32 record = R32(game::kEntryTable + 4 * static_cast<u32>(static_cast<i32>(static_cast<i8>(entry))));
  W32(p + kOffsetX, FloatFromInt(static_cast<u32>(RS16(record + 124))));
  W32(p + kOffsetY, FloatFromInt(static_cast<u32>(RS16(record + 126))));
  W32(p + kDepth, R32(record + 120));

  CallArgs(c, game::kPreview + 24, game::kCopyMatrix, {p + kBaseA, local});
  CallArgs(c, game::kPreview + 32, game::kCopyMatrix, {p + kBaseB, local + 64});

  W32(p + kHomeX, x);
  W32(p + kHomeY, y);
  StoreFourWords(p + kColour, Imm(128.0f), Imm(128.0f), Imm(128.0f), 0);
  StoreFourWords(p + kRotation, 0, 0, 0, Imm(1.0f));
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
  const u32 p = R32(game::kPanelWord4415B8);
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
  const u32 p = R32(game::kPanelWord4415B8);
  if (R8(p + kFreeRequest) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(p + kSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, game::kPreviewPanelClose + 8, game::kHeapFree, {p});
  W32(game::kPanelWord4415B8, 0);
  const u32 file = R32(game::kDataFileWord);
  if (file != 0) {
    CallArgs(c, game::kPreviewPanelClose + 16, game::kHeapFree, {file});
    W32(game::kDataFileWord, 0);
  }
}

// ---- the preview panel's data loading ----

namespace {

constexpr u32 kDataFileBytes = 0x48000;

// The n-th block with id (n from 1) of the file, searched from the site at: each search one past
// the previous result; a missing block (a negative answer) stops the run, the case the block id
// times 16 plus n.
u32 NthBlock(Context& c, u32 function, u32 at, u32 file, u32 id, u32 n, u32& from) {
  CallArgs(c, at, game::kFindEntry, {file, from, id});
  const i32 i = V0(c);
  if (i < 0) lifted::UnknownCase(function, 16 * id + n);
  from = static_cast<u32>(i) + 1;
  return static_cast<u32>(i);
}

}  // namespace

// Starts the background read of the selected list entry's data file into a new block of menu
// heap 1; v0 40 while the disc reader is busy, else the read's result.
void F_00215BF0(lifted::Context& c) {
  if (R32(game::kReadDone) == 0) {
    W8(game::kLoadState, 40);
    Set(c, kV0, 40);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kStartEntryFileRead + 8, game::kAllocate, {kDataFileBytes, 1});
  const u32 block = Lo(c, kV0);
  if (block == 0) lifted::UnknownCase(game::kStartEntryFileRead, kDataFileBytes);
  W32(game::kIncomingFileWord, block);
  W8(game::kLoadState, 41);
  const u32 p = R32(game::kPanelWord4415B8);
  const u32 file = R32(game::kPartFileBase + 4 * static_cast<u32>(RS8(p + kEntry))) + R32(game::kCursorEntry);
  CallArgs(c, game::kStartEntryFileRead + 16, game::kReadFile, {file, block, 0, 0});
}

// Processes the incoming data file: the assembly check for the panel's entry, then the menu text
// fill from the file's text block (its result is v0).
void F_00215C78(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 f = R32(game::kIncomingFileWord);
  u32 from = 0;
  const u32 b = NthBlock(c, game::kPreviewFileProcess, game::kPreviewFileProcess + 8, f, 3, 1, from);
  const u32 entry = static_cast<u32>(RS8(R32(game::kPanelWord4415B8) + kEntry));
  CallArgs(c, game::kPreviewFileProcess + 16, game::kCheck,
           {entry, R32(game::kDataWord) + 0xA43C, game::kEntryTable, 1});
  CallArgs(c, game::kPreviewFileProcess + 24, game::kRecordText, {entry, f + PackEntryOffset(f, b)});
}

// Points the panel at the current data file's part trees and mesh sets and marks it loaded.
void F_00215D08(lifted::Context& c) {
  if (R32(game::kReadDone) == 0) return;
  Frame frame(c, 16);
  u32 p = R32(game::kPanelWord4415B8);
  W8(game::kLoadState, 29);
  W8(p + kLoaded, 1);
  const u32 f = R32(game::kDataFileWord);
  const u32 u = R8(p + kEntry);
  if (u <= 4 || (u >= 9 && u <= 13)) {
    u32 from = 0;
    const u32 i0 = NthBlock(c, game::kPoint, game::kPoint + 8, f, 2, 1, from);
    const i32 e = RS8(p + kEntry);
    const bool variant = R8(game::kTwoModelFlag10) != 0;
    u32 t = i0;
    bool second = false;
    u32 t2 = 0;
    if (e == 12 || e == 13 || (e == 10 && !variant)) {
      t = NthBlock(c, game::kPoint, game::kPoint + 16, f, 2, 2, from);
    } else if (e == 9 || (e == 10 && variant)) {
      NthBlock(c, game::kPoint, game::kPoint + 16, f, 2, 2, from);
      t = NthBlock(c, game::kPoint, game::kPoint + 24, f, 2, 3, from);
      if (R8(game::kTwoModelFlag10) != 0 && e == 10) {
        t2 = NthBlock(c, game::kPoint, game::kPoint + 32, f, 2, 4, from);
        p = R32(game::kPanelWord4415B8);
        W8(p + kHasSecond, 1);
        second = true;
      }
    }
    p = R32(game::kPanelWord4415B8);
    W32(p + kModelTree, R32(game::kDataFileWord) + PackEntryOffset(f, t));
    if (second) {
      W32(p + kSecondModelTree, R32(game::kDataFileWord) + PackEntryOffset(f, t2));
    } else {
      W8(p + kHasSecond, 0);
      W32(p + kSecondModelTree, 0);
    }
  }
  u32 from = 0;
  const u32 k = NthBlock(c, game::kPoint, game::kPoint + 40, f, 0, 1, from);
  p = R32(game::kPanelWord4415B8);
  W32(p + kMeshSet, R32(game::kDataFileWord) + PackEntryOffset(f, k));
  if (RS8(p + kHasSecond) != 0 || RS8(p + kEntry) == 9) {
    const u32 m = NthBlock(c, game::kPoint, game::kPoint + 48, f, 0, 2, from);
    p = R32(game::kPanelWord4415B8);
    W32(p + kSecondMeshSet, R32(game::kDataFileWord) + PackEntryOffset(f, m));
  }
}

// ---- the preview panel's draw ----

namespace {

constexpr u32 kPanelZmax = 0x0043FFB4, kMenuZmax = 0x0043FFB8;
constexpr u32 kPartMatrices = 144, kSecondPartMatrices = 1168, kDrawPartIndex = 1556;
constexpr u32 kRegTest1 = 0x47, kRegScissor1 = 0x40;

// A view-to-screen matrix with centre (cx, cy) and far bound zmax, farz in the stack word at sp,
// then the world-to-screen matrix rebuilt from it.
void Projection(Context& c, u32 site, u32 sp, u32 cx, u32 cy, u32 zmax) {
  W32(sp, Imm(65536.0f));
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, site, game::kProjection, {Imm(512.0f), Imm(1.0f), Imm(0.5f), cx, cy, Imm(1.0f), zmax, Imm(1.0f)});
  CallArgs(c, site + 8, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

// L = m · `base_matrix_a` at l and S = m · the world-to-screen matrix at s, from the sites at and
// at + 8.
void PartMatrices(Context& c, u32 at, u32 p, u32 m, u32 l, u32 s) {
  CallArgs(c, at, game::kProduct, {l, p + kBaseA, m});
  CallArgs(c, at + 8, game::kProduct, {s, game::kWorldToScreen, m});
}

}  // namespace

// The preview panel's draw: a0 the slot (not read).
void F_00216948(lifted::Context& c) {
  const u32 p = R32(game::kPanelWord4415B8);
  if (R8(p + kLoaded) == 0) return;
  Frame frame(c, 16);
  const u32 sp = frame.Sp();
  CallArgs(c, game::kPreviewPanelDraw + 8, game::kVuColour, {p + kColour, 1, 0});
  ChainRegister(c, game::kPreviewPanelDraw + 16, kRegTest1, 0x7300F);
  CallArgs(c, game::kPreviewPanelDraw + 24, game::kVuBase, {p + kBaseB, 1, 0});
  ChainRegister(c, game::kPreviewPanelDraw + 32, kRegScissor1,
                ScissorValue(R16(p + kClipLeft) & 0x7FF, R16(p + kClipRight) & 0x7FF, 54, 135));

  const u32 record = R32(game::kEntryTable + 4 * static_cast<u32>(RS8(p + kEntry)));
  W32(p + kOffsetX, FloatFromInt(static_cast<u32>(RS16(record + 124))));
  W32(p + kOffsetY, FloatFromInt(static_cast<u32>(RS16(record + 126))));
  W32(p + kDepth, R32(record + 120));
  const u32 cx = FloatAdd(FloatAdd(R32(p + kScreenX), Imm(1728.0f)), R32(p + kOffsetX));
  const u32 cy = FloatAdd(FloatAdd(R32(p + kScreenY), Imm(1936.0f)), R32(p + kOffsetY));
  Projection(c, game::kPreviewPanelDraw + 40, sp, cx, cy, R32(kPanelZmax));

  const u32 e = R8(p + kEntry);
  if (e <= 4 || (e >= 9 && e <= 13)) {
    W32(p + kDrawPartIndex, 0);
    const u32 tree = R32(p + kModelTree);
    CallArgs(c, game::kPreviewPanelDraw + 56, game::kTree, {tree, tree + 16, p + kPartMatrices, 0, e == 9 ? 1u : 0u});
    if (R8(p + kHasSecond) != 0 && (e == 10 || e == 11)) {
      W32(p + kDrawPartIndex, 0);
      const u32 second = R32(p + kSecondModelTree);
      CallArgs(c, game::kPreviewPanelDraw + 64, game::kTree, {second, second + 16, p + kSecondPartMatrices, 0, 1});
    }
  } else {
    CallArgs(c, game::kPreviewPanelDraw + 72, game::kSingleDraw, {p + kAlphaBlend});
  }

  Projection(c, game::kPreviewPanelDraw + 80, sp, Imm(2048.0f), Imm(2048.0f), R32(kMenuZmax));
  ChainRegister(c, game::kPreviewPanelDraw + 96, kRegScissor1, ScissorValue(0, 639, 0, 223));
}

// The single-matrix draw: a0 the address of `alpha_blend`; every mesh of `mesh_set` under
// element 0 of `part_matrices`.
void F_00216C68(lifted::Context& c) {
  const u32 alpha = Lo(c, kA0);
  Frame frame(c, 144);
  const u32 l = frame.Sp() + 16, s = frame.Sp() + 80;
  const u32 p = R32(game::kPanelWord4415B8);
  PartMatrices(c, game::kSingleDraw + 8, p, p + kPartMatrices, l, s);
  CallArgs(c, game::kSingleDraw + 24, game::kVuPart, {s, 1, 0});
  CallArgs(c, game::kSingleDraw + 32, game::kVuRows, {l, 5, 1});
  const u32 set = R32(p + kMeshSet);
  if (R32(set) != 0) {
    CallArgs(c, game::kSingleDraw + 40, game::kMeshSet, {set, alpha});
  } else {
    CallFrom(c, game::kSingleDraw + 48, game::kCloseSection);
  }
}

// The part-tree draw: a0 the tree's base, a1 the part, a2 the matrix array, t0 0 for `mesh_set`
// or 1 for `second_mesh_set`; the part, its descendants and its next siblings, in pre-order.
void F_00216D90(lifted::Context& c) {
  const u32 base = Lo(c, kA0), node = Lo(c, kA1), matrices = Lo(c, kA2), set = Lo(c, kT0);
  Frame frame(c, 144);
  const u32 l = frame.Sp() + 16, s = frame.Sp() + 80;
  const u32 p = R32(game::kPanelWord4415B8);
  if (R16(node + 4) != 0xFFFF) {
    const u32 i = R32(p + kDrawPartIndex);
    PartMatrices(c, game::kTree + 8, p, matrices + 64 * i, l, s);
    CallArgs(c, game::kTree + 24, game::kVuPart, {s, 1, 0});
    CallArgs(c, game::kTree + 32, game::kVuRows, {l, 1, 0});
    CallFrom(c, game::kTree + 40, game::kCallTag);
    CallArgs(c, game::kTree + 48, game::kMeshPacket, {R32(p + kMeshSet + 4 * set), i, 1, 0, p + kAlphaBlend});
    CallFrom(c, game::kTree + 56, game::kCloseSection);
  }
  W32(p + kDrawPartIndex, R32(p + kDrawPartIndex) + 1);
  const u32 child = R32(node + 56);
  if (child != 0) CallArgs(c, game::kTree + 64, game::kTree, {base, base + child, matrices, 0, set});
  const u32 sibling = R32(node + 60);
  if (sibling != 0) CallArgs(c, game::kTree + 72, game::kTree, {base, base + sibling, matrices, 0, set});
}

// ---- the record text panel ----

namespace {

constexpr u32 kFadeOutStep = 0x0043FFBC, kCurrentStep = 0x0043FFC0, kIncomingStep = 0x0043FFC4;

// `MenuTextPanel` fields, by byte offset.
constexpr u32 kTpX = 0, kTpLineY = 4, kTpLineAlpha = 28, kTpBlend = 32, kTpFix = 36, kTpText = 44;
constexpr u32 kTpFrames = 64, kTpSlot = 68, kTpCurrent = 76, kTpIncoming = 80, kTpBaseY = 84;
constexpr u32 kTpCurrentAlpha = 96, kTpIncomingAlpha = 100, kTpPending = 104, kTpDestroy = 107, kTpRunning = 108;

// One block of six lines of menu text entry `entry` at alpha, from the site at.
void TextBlock(Context& c, u32 at, u32 p, u32 alpha, i32 entry) {
  if (FloatValue(alpha) == 0.0f || entry == -1) return;
  W32(p + kTpLineAlpha, alpha);
  W32(p + kTpLineY, R32(p + kTpBaseY));
  for (u32 j = 0; j < 6; ++j) {
    W32(p + kTpText, game::kMenuTexts + 200 * static_cast<u32>(entry) + 32 * j);
    CallArgs(c, at, game::kDrawText, {p});
    W32(p + kTpLineY, FloatAdd(R32(p + kTpLineY), Imm(16.0f)));
  }
}

// alpha - step, or 0.0 when that is not above 0.0.
u32 FadeDown(u32 alpha, u32 step) {
  const u32 v = FloatSub(alpha, step);
  return FloatValue(v) > 0.0f ? v : 0;
}

}  // namespace

// The record text panel's constructor: a0 the slot asked for, f12 x, f13 the base y.
void F_00216F30(lifted::Context& c) {
  const u32 x = c.fpr[12], y = c.fpr[13];
  Frame frame(c, 16);
  CallArgs(c, game::kPanelA + 8, game::kSlotAllocate, {Lo(c, kA0)});
  const i32 slot = V0(c);
  if (slot < 0) return;
  const u32 s = static_cast<u32>(slot);
  W32(game::kUpdateWords + 4 * s, game::kTextUpdate);
  W32(game::kDrawWords + 4 * s, game::kTextDraw);
  W32(game::kCloseWords + 4 * s, game::kTextClose);
  CallArgs(c, game::kPanelA + 16, game::kAllocate, {112, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    W32(game::kUpdateWords + 4 * s, 0);
    W32(game::kDrawWords + 4 * s, 0);
    W32(game::kCloseWords + 4 * s, 0);
    return;
  }
  W32(game::kTextPanelWord, p);
  const u32 e = R32(R32(game::kDataFileWord) + 84);
  W32(p + kTpX, x);
  W32(p + kTpLineY, y);
  W32(p + 8, Imm(1.0f));
  W32(p + 16, Imm(210.0f));
  W32(p + 20, Imm(210.0f));
  W32(p + 24, Imm(210.0f));
  W32(p + kTpLineAlpha, 0);
  W64(p + kTpBlend, (R64(p + kTpBlend) & ~u64{0xFF}) | 0x48);
  W8(p + kTpFix, 0);
  W32(p + 40, 0);
  W8(p + 48, 0);
  W8(p + 49, 1);
  W32(p + kTpFrames, 0);
  W32(p + kTpSlot, s);
  W32(p + kTpCurrent, e);
  W32(p + kTpIncoming, e);
  W32(p + kTpBaseY, y);
  W32(p + kTpCurrentAlpha, 0);
  W32(p + kTpIncomingAlpha, 0);
  W8(p + kTpPending, 0);
  W8(p + kTpDestroy, 0);
  W8(p + kTpRunning, 1);
}

// The record text panel's update: the change request, the new entry, the fades, the frame count.
void F_00217088(lifted::Context& c) {
  const u32 p = R32(game::kTextPanelWord);
  const bool dialog = R8(game::kDialog) != 0;
  if ((R16(game::kMenuPadHeld1) & 0x50) != 0 && !dialog) W8(p + kTpPending, 1);
  if (R8(p + kTpPending) != 0 && RS8(game::kLoadState) == 100) {
    W8(p + kTpPending, 0);
    W8(p + kTpRunning, 1);
    W32(p + kTpIncoming, R32(R32(game::kIncomingFileWord) + 84));
  }
  if (R32(game::kDecided) != 0) {
    const u32 k = R32(kFadeOutStep);
    W32(p + kTpCurrentAlpha, FadeDown(R32(p + kTpCurrentAlpha), k));
    W32(p + kTpIncomingAlpha, FadeDown(R32(p + kTpIncomingAlpha), k));
    if (FloatValue(R32(p + kTpCurrentAlpha)) == 0.0f && FloatValue(R32(p + kTpIncomingAlpha)) == 0.0f) {
      W8(p + kTpDestroy, 1);
    }
  } else if (R8(p + kTpRunning) != 0 && !dialog) {
    W32(p + kTpCurrentAlpha, FadeDown(R32(p + kTpCurrentAlpha), R32(kCurrentStep)));
    const u32 v = FloatAdd(R32(p + kTpIncomingAlpha), R32(kIncomingStep));
    W32(p + kTpIncomingAlpha, FloatValue(v) < 128.0f ? v : Imm(128.0f));
    if (FloatValue(R32(p + kTpCurrentAlpha)) == 0.0f && FloatValue(R32(p + kTpIncomingAlpha)) == 128.0f) {
      W8(p + kTpRunning, 0);
      W32(p + kTpIncomingAlpha, 0);
      W32(p + kTpCurrent, R32(p + kTpIncoming));
      W32(p + kTpCurrentAlpha, Imm(128.0f));
    }
  }
  if (R32(p + kTpFrames) <= 999999 && !dialog) W32(p + kTpFrames, R32(p + kTpFrames) + 1);
}

// The record text panel's draw: the current block, then the incoming block over it.
void F_00217270(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 p = R32(game::kTextPanelWord);
  PutArgs(c, {0x47, 0x30000, 1, 0});
  CallFrom(c, game::kTextDraw + 8, game::kOpenSection);
  CallFrom(c, game::kTextDraw + 16, game::kCallTag);
  TextBlock(c, game::kTextDraw + 24, p, R32(p + kTpCurrentAlpha), RS32(p + kTpCurrent));
  TextBlock(c, game::kTextDraw + 32, p, R32(p + kTpIncomingAlpha), RS32(p + kTpIncoming));
  CallFrom(c, game::kTextDraw + 40, game::kCloseSection);
}

// The record text panel's close handler: frees the panel in a frame in which it asked to be.
void F_002173D0(lifted::Context& c) {
  const u32 p = R32(game::kTextPanelWord);
  if (R8(p + kTpDestroy) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(p + kTpSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, game::kTextClose + 8, game::kHeapFree, {p});
  W32(game::kTextPanelWord, 0);
}

// Sets the record text panel's x to f12.
void F_00217438(lifted::Context& c) {
  const u32 p = R32(game::kTextPanelWord);
  if (p != 0) W32(p + kTpX, c.fpr[12]);
}

// ---- the preview panel's update ----

namespace {

constexpr u32 kFadeInStep = 0x0043FF94, kLeaveStep = 0x0043FF98, kTurnStep = 0x0043FF9C, kTurnHigh = 0x0043FFA0;
constexpr u32 kTurnDown = 0x0043FFA4, kTurnLow = 0x0043FFA8, kTurnUp = 0x0043FFAC, kMenuFadeStep = 0x0043FFB0;
constexpr u32 kFade = 1500, kTurn = 1508, kDepthZ = 1528;

u32 FloatMin(u32 a, u32 b) { return FloatBelow(a, b) ? a : b; }
u32 FloatMax(u32 a, u32 b) { return FloatAbove(a, b) ? a : b; }

// A block search of the adopted file that must find its block (the case 16 x id + n otherwise).
u32 Found(Context& c, u32 at, u32 file, u32 from, u32 id, u32 n) {
  CallArgs(c, at, game::kFindEntry, {file, from, id});
  const i32 i = V0(c);
  if (i < 0) lifted::UnknownCase(game::kPreviewPanelUpdate, 16 * id + n);
  return static_cast<u32>(i);
}

// The show animation of one frame.
void ShowStep(u32 p) {
  const u32 state = R8(p + kShowState), direction = R8(p + kSlideDirection);
  if (state == 1) {
    W32(p + kFade, FloatMin(FloatAdd(R32(p + kFade), R32(kFadeInStep)), Imm(128.0f)));
    if (direction == 0) W32(p + kScreenY, FloatMin(FloatAdd(R32(p + kScreenY), Imm(4.0f)), R32(p + kHomeY)));
    if (direction == 1) W32(p + kScreenY, FloatMax(FloatSub(R32(p + kScreenY), Imm(4.0f)), R32(p + kHomeY)));
    if (direction == 2) W32(p + kScreenX, FloatMax(FloatSub(R32(p + kScreenX), Imm(6.0f)), R32(p + kHomeX)));
    if (direction == 3) W32(p + kScreenX, FloatMin(FloatAdd(R32(p + kScreenX), Imm(6.0f)), R32(p + kHomeX)));
    if (FloatEqual(R32(p + kScreenX), R32(p + kHomeX)) && FloatEqual(R32(p + kScreenY), R32(p + kHomeY)) &&
        FloatEqual(R32(p + kFade), Imm(128.0f))) {
      if (R8(p + kFadeInDone) != 0) W32(game::kScreenState, 2);
      W8(p + kFadeInDone, 1);
      W8(p + kShowState, 255);
    }
  } else if (state == 0) {
    W32(p + kFade, FloatMax(FloatSub(R32(p + kFade), R32(kLeaveStep)), 0));
    if (direction == 0) W32(p + kScreenY, FloatMin(FloatAdd(R32(p + kScreenY), Imm(4.0f)), R32(p + kMaxY)));
    if (direction == 1) W32(p + kScreenY, FloatMax(FloatSub(R32(p + kScreenY), Imm(4.0f)), R32(p + kMinY)));
    if (direction == 2) W32(p + kScreenX, FloatMax(FloatSub(R32(p + kScreenX), Imm(6.0f)), R32(p + kMinX)));
    if (direction == 3) W32(p + kScreenX, FloatMin(FloatAdd(R32(p + kScreenX), Imm(6.0f)), R32(p + kMaxX)));
    const bool out = FloatEqual(R32(p + kScreenY), R32(p + kMinY)) || FloatEqual(R32(p + kScreenY), R32(p + kMaxY)) ||
                     FloatEqual(R32(p + kScreenX), R32(p + kMaxX)) || FloatEqual(R32(p + kScreenX), R32(p + kMinX));
    if (out && FloatEqual(R32(p + kFade), 0) && RS8(game::kLoadState) == 100) {
      W8(p + kShowState, 1);
      W8(game::kPulse, 1);
      if (direction == 0) {
        W32(p + kScreenY, R32(p + kMinY));
      } else if (direction == 1) {
        W32(p + kScreenY, R32(p + kMaxY));
      } else if (direction == 2) {
        W32(p + kScreenX, R32(p + kMaxX));
      } else {
        W32(p + kScreenX, R32(p + kMinX));
      }
    }
  }
}

}  // namespace

// The preview panel's update: data set-up, show animation, Up and Down, disc load, adoption of an
// incoming data file, model matrices, and the menu's fade-out.
void F_00215F40(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS8(game::kLoadState) == 30) CallFrom(c, game::kPreviewPanelUpdate + 8, game::kPoint);
  const bool dialog = RS8(game::kDialog) != 0;
  if (!dialog) ShowStep(R32(game::kPanelWord4415B8));

  {
    u32 p = R32(game::kPanelWord4415B8);
    const u64 b = R64(game::kMenuPadWord);
    const auto allowed = [&](u64 mask, u64 want) { return (b & mask) == want && !dialog && R8(p + kInputLocked) == 0; };
    if (allowed(0x1070000000ull, 0x1000000000ull) && RS32(p + kIndex) > RS32(p + kIndexMin)) {
      W8(p + kShowState, 0);
      W32(p + kIndex, R32(p + kIndex) - 1);
      W8(p + kSlideDirection, 0);
      W8(p + kReloadRequest, 1);
    } else if (allowed(0x4070000000ull, 0x4000000000ull) && RS32(p + kIndex) < RS32(p + kIndexMax)) {
      W8(p + kShowState, 0);
      W32(p + kIndex, R32(p + kIndex) + 1);
      W8(p + kSlideDirection, 1);
      W8(p + kReloadRequest, 1);
    }
    p = R32(game::kPanelWord4415B8);
    W8(p + kInputLocked, R8(game::kSlide) != 0 ? 1 : 0);
  }

  const i32 load = RS8(game::kLoadState);
  if (load == 40) {
    CallFrom(c, game::kPreviewPanelUpdate + 16, game::kStartEntryFileRead);
  } else if (load == 41 && R32(game::kReadDone) != 0) {
    CallFrom(c, game::kPreviewPanelUpdate + 24, game::kPreviewFileProcess);
    W8(game::kLoadState, 100);
  }
  {
    const u32 p = R32(game::kPanelWord4415B8);
    if (R8(p + kReloadRequest) == 1 && R8(p + kLoaded) != 0) {
      W8(p + kReloadRequest, 0);
      CallFrom(c, game::kPreviewPanelUpdate + 32, game::kStartEntryFileRead);
    }
  }

  if (RS8(game::kPulse) == 2 && !dialog) {
    u32 p = R32(game::kPanelWord4415B8);
    const i32 e = RS8(p + kEntry);
    W8(p + kHasSecond, e == 10 && R8(game::kTwoModelFlag10) == 1 ? 1 : 0);
    const u32 old = R32(game::kDataFileWord);
    if (old != 0) CallArgs(c, game::kPreviewPanelUpdate + 40, game::kHeapFree, {old});
    const u32 f = R32(game::kIncomingFileWord);
    W32(game::kDataFileWord, f);
    const u32 i = Found(c, game::kPreviewPanelUpdate + 48, f, 0, 0, 1);
    p = R32(game::kPanelWord4415B8);
    W32(p + kMeshSet, f + PackEntryOffset(f, i));
    if (R8(p + kHasSecond) != 0 || e == 9) {
      const u32 j = Found(c, game::kPreviewPanelUpdate + 56, f, i + 1, 0, 2);
      W32(R32(game::kPanelWord4415B8) + kSecondMeshSet, f + PackEntryOffset(f, j));
    }
    p = R32(game::kPanelWord4415B8);
    const u32 record = R32(game::kEntryTable + 4 * static_cast<u32>(e));
    W32(p + kOffsetX, FloatFromInt(static_cast<u32>(RS16(record + 124))));
    W32(p + kOffsetY, FloatFromInt(static_cast<u32>(RS16(record + 126))));
    W32(p + kDepth, R32(record + 120));
    const u32 u = static_cast<u32>(e) & 0xFF;
    u32 k = 0;
    for (u32 n = 0; n < 4; ++n) {
      CallArgs(c, game::kPreviewPanelUpdate + 64, game::kFindEntry, {f, k, 1});
      const i32 found = V0(c);
      if (found < 0) break;
      k = static_cast<u32>(found);
      CallArgs(c, game::kPreviewPanelUpdate + 72, game::kUpload,
               {f + PackEntryOffset(f, k), 0, u >= 4 ? 1u : 0u, 0, 0});
      k = k + 1;
    }
    if (u <= 4 || (u >= 9 && u <= 13)) {
      u32 m = Found(c, game::kPreviewPanelUpdate + 80, f, 0, 2, 1);
      const bool second = R8(R32(game::kPanelWord4415B8) + kHasSecond) != 0;
      u32 t2 = 0;
      if (e == 9 || second) {
        m = Found(c, game::kPreviewPanelUpdate + 88, f, m + 1, 2, 2);
        m = Found(c, game::kPreviewPanelUpdate + 96, f, m + 1, 2, 3);
        if (second) t2 = Found(c, game::kPreviewPanelUpdate + 104, f, m + 1, 2, 4);
      } else if (e >= 10 && e <= 13) {
        m = Found(c, game::kPreviewPanelUpdate + 112, f, m + 1, 2, 2);
      }
      p = R32(game::kPanelWord4415B8);
      W32(p + kModelTree, f + PackEntryOffset(f, m));
      if (second) W32(p + kSecondModelTree, f + PackEntryOffset(f, t2));
    }
  }

  u32 p = R32(game::kPanelWord4415B8);
  if (R8(p + kLoaded) == 0) return;
  const bool second = R8(p + kHasSecond) != 0;
  CallArgs(c, game::kPreviewPanelUpdate + 120, game::kIdentity4, {p + kPartMatrices});
  p = R32(game::kPanelWord4415B8);
  CallArgs(c, game::kPreviewPanelUpdate + 128, game::kRotate, {p + kPartMatrices, p + kPartMatrices, p + kRotation});
  if (second) {
    p = R32(game::kPanelWord4415B8);
    CallArgs(c, game::kPreviewPanelUpdate + 136, game::kIdentity4, {p + kSecondPartMatrices});
    p = R32(game::kPanelWord4415B8);
    CallArgs(c, game::kPreviewPanelUpdate + 144, game::kRotate,
             {p + kSecondPartMatrices, p + kSecondPartMatrices, p + kRotation});
  }
  p = R32(game::kPanelWord4415B8);
  W32(p + kDepthZ, R32(p + kDepth));
  CallArgs(c, game::kPreviewPanelUpdate + 152, game::kTranslate,
           {p + kPartMatrices, p + kPartMatrices, p + kTranslation});
  if (second) {
    p = R32(game::kPanelWord4415B8);
    CallArgs(c, game::kPreviewPanelUpdate + 160, game::kTranslate,
             {p + kSecondPartMatrices, p + kSecondPartMatrices, p + kTranslation});
  }
  p = R32(game::kPanelWord4415B8);
  const u32 u = R8(p + kEntry);
  if (u <= 4 || (u >= 9 && u <= 13)) {
    W32(game::kWalkCounter, 0);
    const u32 tree = R32(p + kModelTree);
    CallArgs(c, game::kPreviewPanelUpdate + 168, game::kTreeWalk,
             {tree, tree + 16, p + kPartMatrices, p + kPartMatrices, 0, 0xFFFFFFFF});
  }
  p = R32(game::kPanelWord4415B8);
  if (R8(p + kHasSecond) != 0 && (u == 10 || u == 11)) {
    W32(game::kWalkCounter, 0);
    const u32 tree = R32(p + kSecondModelTree);
    CallArgs(c, game::kPreviewPanelUpdate + 176, game::kTreeWalk,
             {tree, tree + 16, p + kSecondPartMatrices, p + kSecondPartMatrices, 0, 0xFFFFFFFF});
  }
  p = R32(game::kPanelWord4415B8);
  const u32 r = FloatAdd(R32(p + kTurn), R32(kTurnStep));
  W32(p + kTurn, r);
  if (FloatAbove(r, R32(kTurnHigh))) {
    W32(p + kTurn, FloatSub(r, R32(kTurnDown)));
  } else if (FloatBelow(r, R32(kTurnLow))) {
    W32(p + kTurn, FloatAdd(r, R32(kTurnUp)));
  }
  if (R32(game::kDecided) != 0) W8(p + kFadingOut, 1);
  if (R8(p + kFadingOut) != 0) W32(p + kFade, FloatMax(FloatSub(R32(p + kFade), R32(kMenuFadeStep)), 0));
  if (R32(game::kDecided) != 0) W8(p + kFreeRequest, 1);
}

// ---- the cross-fading parameter panel ----

namespace {

constexpr u32 kClosingStep = 0x0043FFC8, kParamFadeOutStep = 0x0043FFCC, kParamFadeInStep = 0x0043FFD0;
constexpr u32 kPpRightX = 88, kPpVariant = 105, kPpUnused = 106;

}  // namespace

// The parameter panel's constructor: a0 the variant (low byte), a1 the slot asked for, f12 the
// right edge x, f13 the y.
void F_00217448(lifted::Context& c) {
  const u32 right = c.fpr[12], y = c.fpr[13];
  const u32 variant = Lo(c, kA0) & 0xFF;
  Frame frame(c, 16);
  CallArgs(c, game::kPanelB + 8, game::kSlotAllocate, {Lo(c, kA1)});
  const i32 slot = V0(c);
  if (slot < 0) return;
  const u32 s = static_cast<u32>(slot);
  W32(game::kUpdateWords + 4 * s, game::kParamUpdate);
  W32(game::kDrawWords + 4 * s, game::kParamDraw);
  W32(game::kCloseWords + 4 * s, game::kParamClose);
  CallArgs(c, game::kPanelB + 16, game::kAllocate, {112, 0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    W32(game::kUpdateWords + 4 * s, 0);
    W32(game::kDrawWords + 4 * s, 0);
    W32(game::kCloseWords + 4 * s, 0);
    return;
  }
  W32(game::kParamPanelWord, p);
  W8(p + kTpPending, 0);
  W32(p + kTpSlot, s);
  W32(p + kTpFrames, 0);
  W8(p + kPpUnused, 0);
  W32(p + kPpRightX, right);
  W8(p + kTpDestroy, 0);
  W8(p + kPpVariant, variant);
  W8(p + kTpRunning, 1);
  W8(p + 49, 1);
  W32(p + kTpCurrentAlpha, 0);
  W32(p + kTpIncomingAlpha, 0);
  W32(p + kTpIncoming, 1);
  W32(p + kTpCurrent, 1);
  W32(p + kTpBaseY, y);
  W32(p + kTpLineY, y);
  W32(p + 8, Imm(1.0f));
  W32(p + 16, Imm(210.0f));
  W8(p + 48, 0);
  W32(p + kTpX, 0);
  W32(p + 24, Imm(210.0f));
  W64(p + kTpBlend, (R64(p + kTpBlend) & ~u64{0xFF}) | 0x48);
  W32(p + 20, Imm(210.0f));
  W8(p + kTpFix, 0);
  W32(p + kTpLineAlpha, 0);
  W32(p + 40, 0);
}

// The parameter panel's update: the change request, the start, the closing fade or the
// cross-fade (with the copy of layer 1 into layer 0 at its end), the frame count.
void F_002175C0(lifted::Context& c) {
  const u32 p = R32(game::kParamPanelWord);
  const bool dialog = R8(game::kDialog) != 0;
  if ((R16(game::kMenuPadHeld1) & 0x50) != 0 && !dialog) W8(p + kTpPending, 1);
  if (R8(p + kTpPending) != 0 && R8(game::kLoadState) == 100) {
    W8(p + kTpPending, 0);
    W8(p + kTpRunning, 1);
    W32(p + kTpIncoming, 1);
  }
  if (R32(game::kDecided) != 0) {
    const u32 k = R32(kClosingStep);
    W32(p + kTpCurrentAlpha, FadeDown(R32(p + kTpCurrentAlpha), k));
    W32(p + kTpIncomingAlpha, FadeDown(R32(p + kTpIncomingAlpha), k));
    if (FloatValue(R32(p + kTpCurrentAlpha)) == 0.0f && FloatValue(R32(p + kTpIncomingAlpha)) == 0.0f) {
      W8(p + kTpDestroy, 1);
    }
  } else if (R8(p + kTpRunning) != 0 && !dialog) {
    W32(p + kTpCurrentAlpha, FadeDown(R32(p + kTpCurrentAlpha), R32(kParamFadeOutStep)));
    const u32 v = FloatAdd(R32(p + kTpIncomingAlpha), R32(kParamFadeInStep));
    W32(p + kTpIncomingAlpha, FloatValue(v) < 128.0f ? v : Imm(128.0f));
    if (FloatValue(R32(p + kTpCurrentAlpha)) == 0.0f && FloatValue(R32(p + kTpIncomingAlpha)) == 128.0f) {
      W8(p + kTpRunning, 0);
      W32(p + kTpCurrent, R32(p + kTpIncoming));
      CopyBytewise(0x004219A0, 0x00421A40, 160);
      CopyBytewise(0x00421AE0, 0x00421B90, 176);
      CopyBytewise(0x00421C40, 0x00421D00, 192);
      CopyBytewise(0x00421DC0, 0x00421E90, 208);
      CopyBytewise(0x00421F60, 0x00421FF0, 144);
      CopyBytewise(0x00422080, 0x00422150, 208);
      CopyBytewise(0x00422220, 0x004222B0, 144);
      CopyBytewise(0x00422340, 0x004223D0, 144);
      CopyBytewise(0x00422460, 0x004224F0, 144);
      CopyBytewise(0x00422580, 0x00422610, 144);
      CopyBytewise(0x004226A0, 0x00422740, 160);
      CopyBytewise(0x00422920, 0x004229B0, 144);
      CopyBytewise(0x00422A40, 0x00422AF0, 176);
      CopyBytewise(0x00422BA0, 0x00422C30, 144);
      W32(p + kTpCurrentAlpha, Imm(128.0f));
      W32(p + kTpIncomingAlpha, 0);
    }
  }
  if (R32(p + kTpFrames) < 1000000 && !dialog) W32(p + kTpFrames, R32(p + kTpFrames) + 1);
}

// The parameter panel's close handler: frees the panel in a frame in which it asked to be.
void F_002183F8(lifted::Context& c) {
  const u32 p = R32(game::kParamPanelWord);
  if (R8(p + kTpDestroy) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(p + kTpSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, game::kParamClose + 8, game::kHeapFree, {p});
  W32(game::kParamPanelWord, 0);
}

// Sets the parameter panel's right edge x to f12.
void F_00218460(lifted::Context& c) {
  const u32 p = R32(game::kParamPanelWord);
  if (p != 0) W32(p + kPpRightX, c.fpr[12]);
}

// ---- the parameter panel's drawing ----

namespace {

// The bodies of the parameter list drawing, in the order of their code.
constexpr u32 kBody1 = 0x002184F4, kBody2 = 0x00218534, kBody3 = 0x00218574, kBody4 = 0x00218664;
constexpr u32 kBody5 = 0x002186D4, kBody6 = 0x00218714, kBody7 = 0x00218754, kBody8 = 0x00218794;
constexpr u32 kBody9 = 0x002187D4, kBody10 = 0x00218814, kBody11 = 0x00218914, kBody12 = 0x00218A68;
constexpr u32 kBody13 = 0x00218AA4, kBody14 = 0x00218B3C;

bool ListNamed(u32 t) {
  switch (t) {
    case game::kListStart: case kBody1: case kBody2: case kBody3: case kBody4: case kBody5: case kBody6: case kBody7:
    case kBody8: case kBody9: case kBody10: case kBody11: case kBody12: case kBody13: case kBody14:
      return true;
    default:
      return false;
  }
}

// A body's formatter (0: no lines) and its call site; every body's draw call stands at the site
// after its last formatter's.
struct BodyCall {
  u32 formatter, site, draw_site;
};

// The bodies' call sites.
constexpr u32 ListSite(u32 n) { return game::kListStart + 8 * n; }

// The formatter body starting at at chooses for the layer (selector bytes read once, at the
// body's start).
BodyCall ChooseFormatter(u32 at, u32 layer) {
  switch (at) {
    case kBody1: return {0x0020F360, ListSite(1), ListSite(2)};
    case kBody2: return {0x0020F528, ListSite(3), ListSite(4)};
    case kBody3: {
      const u32 k = R8(game::kTiltRecords + layer * 192 + 136);
      if (k == 0) return {0x0020F648, ListSite(5), ListSite(8)};
      if (k == 1) return {0x0020F748, ListSite(6), ListSite(8)};
      if (k == 2) return {0x0020F8D8, ListSite(7), ListSite(8)};
      return {0, 0, 0};
    }
    case kBody4: return {0x0020F258, ListSite(9), ListSite(10)};
    case kBody5: return {0x0020F188, ListSite(11), ListSite(12)};
    case kBody6: return {0x0020EF98, ListSite(13), ListSite(14)};
    case kBody7: return {0x0020EE78, ListSite(15), ListSite(16)};
    case kBody8: return {0x0020EDA8, ListSite(17), ListSite(18)};
    case kBody9: return {0x0020EBC0, ListSite(19), ListSite(20)};
    case kBody10: {
      const u32 k = R8(0x00422580 + layer * 144 + 128);
      if (k == 2) return {0x0020E9E8, ListSite(21), ListSite(24)};
      if (k == 3 || k == 4) return {0x0020E848, ListSite(22), ListSite(24)};
      if (k == 0 || k == 1) return {0x0020E778, ListSite(23), ListSite(24)};
      return {0, 0, 0};
    }
    case kBody11: {
      const u32 k = R8(0x004226A0 + layer * 160 + 129);
      if (k == 0) return {0x0020E4E8, ListSite(25), ListSite(29)};
      if (k == 1) return {0x0020E408, ListSite(26), ListSite(29)};
      if (k == 3 || k == 4) return {0x0020E688, ListSite(27), ListSite(29)};
      if (k == 2) return {0x0020E700, ListSite(28), ListSite(29)};
      return {0, 0, 0};
    }
    case kBody12: return {0x0020E230, ListSite(30), ListSite(31)};
    case kBody13: {
      const u32 k = R8(game::kCategory13 + layer * 176 + 128);
      return k == 2 ? BodyCall{0x0020E108, ListSite(32), ListSite(34)}
                    : BodyCall{0x0020DFF8, ListSite(33), ListSite(34)};
    }
    default: return {0x0020FA08, ListSite(35), ListSite(36)};
  }
}

}  // namespace

// The parameter panel's draw: a CALL section with TEST_1, then layer 0 and layer 1 where visible,
// then the RET.
void F_002182D0(lifted::Context& c) {
  Frame frame(c, 16);
  PutArgs(c, {0x47, 0x30000, 5, 1});
  CallFrom(c, game::kParamDraw + 8, game::kOpenSection);
  for (u32 i = 0; i < 2; ++i) {
    const u32 p = R32(game::kParamPanelWord);
    const u32 alpha = R32(p + (i == 0 ? kTpCurrentAlpha : kTpIncomingAlpha));
    const i32 entry = RS32(p + (i == 0 ? kTpCurrent : kTpIncoming));
    if (FloatValue(alpha) == 0.0f || entry == -1) continue;
    W32(p + kTpLineY, R32(p + kTpBaseY));
    W32(p + kTpText, game::kParamLineBuffer);
    W32(p + kTpLineAlpha, alpha);
    CallArgs(c, game::kParamDraw + 16 + 8 * i, game::kListStart,
             {static_cast<u32>(RS8(p + kPpVariant)), i, game::kParamLineBuffer, p});
  }
  CallFrom(c, game::kParamDraw + 32, game::kCloseSection);
}

// Places one line of the parameter panel right-aligned at its right edge, draws it and moves the
// line y down by 16.
void F_002183A0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kLinePlace + 8, game::kTextWidth, {R32(R32(game::kParamPanelWord) + kTpText)});
  const u32 width = FloatFromInt(Lo(c, kV0));
  u32 p = R32(game::kParamPanelWord);
  W32(p + kTpX, FloatSub(R32(p + kPpRightX), width));
  CallArgs(c, game::kLinePlace + 16, game::kDrawText, {R32(game::kParamPanelWord)});
  p = R32(game::kParamPanelWord);
  W32(p + kTpLineY, FloatAdd(R32(p + kTpLineY), Imm(16.0f)));
}

// The parameter list drawing: a0 the variant, a1 the layer, a2 the line buffer. Per-instruction
// form: the entry and the fourteen bodies are its stretches; the variant table's word is followed
// to any instruction of the routine, or out of it as a jump.
void F_00218470(lifted::Context& c) {
  Frame frame(c, 16);
  StretchEntry entry;
  u32 at = game::kListStart;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kListScreen2Init, ListNamed));
    const i32 variant = static_cast<i8>(Lo(c, kA0) & 0xFF);
    const i32 layer = static_cast<i8>(Lo(c, kA1) & 0xFF);
    const u32 buffer = Lo(c, kA2);
    const u32 record = R32((layer == 0 ? game::kShownTable : game::kEntryTable) + 4 * static_cast<u32>(variant));
    if (at == game::kListStart) {
      if (static_cast<u32>(variant) >= 15) return;
      const u32 t = R32(game::kVariantTable + 4 * static_cast<u32>(variant));
      if (!entry.Jump(t, game::kListStart, game::kListScreen2Init, ListNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      continue;
    }
    const u32 body = at;
    const BodyCall call = ChooseFormatter(body, static_cast<u32>(layer));
    if (call.formatter == 0) return;
    for (u32 line = 0; line < 6; ++line) {
      if (line != 0) lifted::ChargeStretch(c, body, 1);
      PutArgs(c, {line, static_cast<u32>(layer), record, buffer});
      if (body == kBody11) Set(c, kT0, 0x004226A0);
      CallFrom(c, call.site, call.formatter);
      if (V0(c) == 0) break;
      CallFrom(c, call.draw_site, game::kLinePlace);
    }
    return;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00215918, F_00215918, nullptr, 728},
    {0x00215BF0, F_00215BF0, nullptr, 136},
    {0x00215C78, F_00215C78, nullptr, 144},
    {0x00215D08, F_00215D08, nullptr, 568},
    {0x00215F40, F_00215F40, nullptr, 2568},
    {0x00216948, F_00216948, nullptr, 800},
    {0x00216C68, F_00216C68, nullptr, 152},
    {0x00216D00, F_00216D00, nullptr, 144},
    {0x00216D90, F_00216D90, nullptr, 328},
    {0x00216ED8, F_00216ED8, nullptr, 88},
    {0x00216F30, F_00216F30, nullptr, 344},
    {0x00217088, F_00217088, nullptr, 488},
    {0x00217270, F_00217270, nullptr, 352},
    {0x002173D0, F_002173D0, nullptr, 104},
    {0x00217438, F_00217438, nullptr, 16},
    {0x00217448, F_00217448, nullptr, 376},
    {0x002175C0, F_002175C0, nullptr, 3344},
    {0x002182D0, F_002182D0, nullptr, 208},
    {0x002183A0, F_002183A0, nullptr, 88},
    {0x002183F8, F_002183F8, nullptr, 104},
    {0x00218460, F_00218460, nullptr, 16},
    {0x00218470, F_00218470, nullptr, 1840},
};
// clang-format on
