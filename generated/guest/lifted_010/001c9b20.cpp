// The panels of the machine setup menus (guest 0x1c9b20-0x1ce6e7): the machine preview panel,
// which takes over the setup screen's owner slot, poses the machine model and draws it, the second
// parameter list panel, the assembly totals panel and the setup window label, selected part label
// and text page panels.
//
// How it is written:
//  - The preview's creation installs its draw in the second slot only when the claim of slot 260
//    succeeded: with slot 260 in use (a claim of -1) the game would write the draw routine into
//    the word just below the draw array, the update word of slot 511; here the second draw is
//    left out and `secondSlot` keeps -1.
//  - The creation starts `modelCopyA` and `modelCopyB` at 0, so that the first update's release
//    step never releases a block address left over in the heap block.
//  - The second parameter list panel's creation makes no panel when its slot claim fails (-1):
//    the game would write the handler words one word before each handler array. When heap 0
//    gives 0 it clears the slot's three handler words again and keeps no record. It leaves
//    `refreshRequest` with the heap block's contents, as the game does.
//  - The preview's update: its frame is 80 bytes, the pose matrix at sp + 0 (16-byte aligned),
//    ra not written. Each load of the model work has its own search, allocation and copy sites.
//    The block copy of 32768 bytes and the copy of list 1 into `shownParts` charge a unit a
//    pass at the entry.
//  - The update owns each block through one word at a time: the pack arrival releases the
//    model copies it replaces; a load whose search finds nothing is skipped, and a destination
//    that was released for it is set to 0; the loads into `recordCopyB` release the block the
//    field holds first; the twin record B of slot 9 searches from one past the last entry
//    found in the same update, else from 0; the model hand-over with the pair byte set and an
//    old slot other than 10 or 11 leaves the setup record's words alone.
//  - The second parameter list draw jumps through the category table at 0x435180: its stretches
//    start at its entry and at the fifteen case entries. Its first stretch (the section opening
//    and the layer tests) is charged on arrival and one unit at the entry for the second layer;
//    each case stretch is charged on arrival and one unit at its start for every further row. A
//    table word inside the first stretch runs the draw again from its start; a word outside the
//    routine is a tail call. The calls stand at entry + 8 (opening), then per row list in
//    category order its formatter's call and its row drawer's call, then the closing.
//  - The assembly totals panel's creation refuses a failed claim of slot 80 and an empty heap 0
//    as the second parameter list panel's does. Its update's copy of the candidate totals
//    charges a unit a pass at the update's entry.
//  - The assembly totals panel's draw: rows 0-7 and rows 8-10 of each layer are two loops each,
//    charged a unit a pass at the draw's entry; each layer's calls stand at sites of their own.
//  - The setup window label panel's creation refuses a failed claim of slot 79 and an empty heap
//    0 as the other panels' do (no window is made then); its update and draw do nothing while
//    the pointer word is 0. The draw's eight lines charge a unit a pass at its entry.
//  - The selected part label panel's creation refuses a failed claim of slot 52 and an empty heap
//    0 as the other panels' do; its update and draw do nothing while the pointer word is 0.
//  - The text page panel's creation refuses a layout whose page count is not 1 to 20 before it
//    touches anything (the live panel stays), a failed slot claim and an empty heap 0 as the
//    other panels' do. Its copy of the page texts charges a unit a pass at the entry. Its draw's
//    frame is 80 bytes, the text block at sp + 0.
//  - The preview's draw: its frame and call sites are listed at the routine; it leaves out the
//    two skip rules of the category-12 tree, which test the panel record's address and never
//    skip.
//  - The close routines of the panel family and the list panel's close request do nothing while
//    their pointer word is 0 (no panel).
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

constexpr u32 kTotalsClose = 0x001CC380;
constexpr u32 kLabelClose = 0x001CB938;
constexpr u32 kPartLabelClose = 0x001CB460;
constexpr u32 kPageClose = 0x001CAF80;

// ---- globals ----

constexpr u32 kOffsetStep = 0x0043FC28, kOffsetLimit = 0x0043FC2C, kAngleStep = 0x0043FC30, kAngleHigh = 0x0043FC34,
              kAngleDown = 0x0043FC38, kAngleLow = 0x0043FC3C, kAngleUp = 0x0043FC40;
constexpr u32 kShownEdge = 0x0043FC08, kCandidateEdge = 0x0043FC18;
constexpr u32 kShortText = 0x00440AE8, kShortTextX = 0x0043FBF8, kLabelFadeOut = 0x0043FBF0, kLabelFadeIn = 0x0043FBF4;
constexpr u32 kPartLabelFadeOut = 0x0043FBE4, kPartLabelFadeDown = 0x0043FBE8, kPartLabelFadeUp = 0x0043FBEC;
constexpr u32 kPageFadeOut = 0x0043FBE0;
constexpr u32 kTotalsFadeOut = 0x0043FBFC, kTotalsFadeDown = 0x0043FC00, kTotalsFadeUp = 0x0043FC04;
constexpr u32 kFadeOutStep = 0x0043FBD0, kFadeDownStep = 0x0043FBD4, kFadeUpStep = 0x0043FBD8;

// ---- SetupDataRecord ----

constexpr u32 kColourData = 0x8000, kColourRecords = 0x8FE0, kOwnerSlot = 0xA2E0, kSavedUpdate = 0xA368,
              kSavedDraw = 0xA36C, kSavedClose = 0xA370, kModelIndex = 0xA43B, kSlotCache = 0x8100, kCacheStride = 80,
              kPairs = 0xA2F0, kModelEntry = 0xA364, kAngles = 0x8430, kOffset = 0x8440;
constexpr u32 kRecordBlock = 32768;

// ---- MenuPreviewPanel ----

constexpr u32 kPreviewSize = 15808;
constexpr u32 kExtraColourTable = 0x1400, kPanelOwnerSlot = 0x1900, kSecondSlot = 0x1904, kPanelMatrixA = 0x1910,
              kPanelMatrixB = 0x1950, kPartColours = 0x3CD0, kWord3d20 = 0x3D20, kFrameCount = 0x3D28,
              kRequestFrames = 0x3D2C, kSpare3d30 = 0x3D30, kSpare3d34 = 0x3D34, kModelEntrySeen = 0x3D70,
              kPartCounter = 0x3D74, kSetupWord = 0x3D7C, kCreatedSlot = 0x3D80, kFlag3d84 = 0x3D84,
              kModelCopyA = 0x3D90, kModelCopyB = 0x3D94, kRecordCopyA = 0x3DA0, kRecordCopyB = 0x3DA4,
              kFirstUpdate = 0x3DA8, kLeaveState = 0x3DA9, kDecidedSeen = 0x3DAA, kFlag3dab = 0x3DAB,
              kRequestState = 0x3DAC, kShownParts = 0x3D38, kFlag3dad = 0x3DAD, kShownSlot = 0x3DAE, kFlag3daf = 0x3DAF;

// ---- ParamListPanel2 ----

constexpr u32 kListSize = 112;
constexpr u32 kTextX = 0, kTextY = 4, kTextScale = 8, kTextR = 16, kTextG = 20, kTextB = 24, kTextAlpha = 28,
              kTextBlend = 32, kTextFix = 36, kTextExtra = 40, kFlag48 = 48, kFlag49 = 49, kListFrames = 64,
              kListSlot = 68, kLayerContent = 76, kLayerCategory = 84, kRowStartY = 92, kLayerAlpha = 96,
              kTextPtr = 44, kRefreshRequest = 104, kCloseState = 105, kListFinished = 106, kCrossFading = 107;

// ---- AssemblyTotalsPanel ----

constexpr u32 kTotalsSize = 192;
constexpr u32 kShownTotals = 64, kCandidateTotals = 108, kTotalsFrames = 152, kTotalsSlot = 156,
              kTotalsCloseRequest = 164, kRowBaseY = 168, kShownAlpha = 172, kCandidateAlpha = 176,
              kTotalsRefresh = 180, kTotalsFinished = 181, kTotalsCrossFading = 182;

// ---- SetupWindowPanel ----

constexpr u32 kLabelSize = 176;
constexpr u32 kLayout = 64, kLabelFrames = 144, kLabelSlot = 148, kLabelCloseRequest = 152, kLabelBaseY = 156,
              kLabelFinished = 160, kLabelFadingIn = 161;

// ---- PartLabelPanel ----

constexpr u32 kPartLabelSize = 128;
constexpr u32 kPartLabelSlot = 84, kPartLayerContent = 92, kPartLayerAlpha = 104, kPartRefresh = 112,
              kPartLayerText = 116, kPartLabelFinished = 124, kPartCrossFading = 125;

// ---- TextPagePanel ----

constexpr u32 kPageSize = 144;
constexpr u32 kPageColour = 0, kPageSlot = 20, kPageCount = 24, kShownPageAlpha = 28, kSelectedAlpha = 32,
              kFadeStep = 36, kPageX = 40, kPageY = 44, kMoveRequest = 48, kFocusGroup = 50, kFocusMember = 51,
              kInputHold = 52, kPageCloseRequest = 53, kPageFinished = 54, kPageTexts = 56, kTextMode = 136,
              kPageCrossFading = 137, kShownPage = 138, kSelectedPage = 139;

// ---- float immediates ----

constexpr u32 kFM1 = 0xBF800000, kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kF5 = 0x40A00000,
              kF16 = 0x41800000, kF24 = 0x41C00000, kF30 = 0x41F00000, kF40 = 0x42200000, kF48 = 0x42400000,
              kF50 = 0x42480000, kF56 = 0x42600000, kF60 = 0x42700000, kF64 = 0x42800000, kF70 = 0x428C0000,
              kF72 = 0x42900000, kF76 = 0x42980000, kF90 = 0x42B40000, kF99 = 0x42C60000, kF119 = 0x42EE0000,
              kF128 = 0x43000000, kF181 = 0x43350000, kF200 = 0x43480000, kF210 = 0x43520000, kF224 = 0x43600000,
              kF232 = 0x43680000, kF255 = 0x437F0000, kF368 = 0x43B80000, kF376 = 0x43BC0000, kF624 = 0x441C0000,
              kF1000 = 0x447A0000;

bool NoDialog() { return RS8(game::kDialog) == 0; }

// The close routine of the fading panels: once the record's finished byte is set, the slot's
// three handler words are cleared, the record is released and the pointer word cleared.
void ClosePanel(Context& c, u32 entry, u32 pointer, u32 finished, u32 slot_word) {
  const u32 r = R32(pointer);
  if (r == 0 || R8(r + finished) == 0) return;
  const u32 slot = R32(R32(pointer) + slot_word);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  Frame frame(c, 16);
  CallArgs(c, entry + 8, game::kHeapFree, {R32(pointer)});
  W32(pointer, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The machine preview panel's creation (no arguments).
// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------
// The machine preview panel's update (a0 = slot, not read); v0 = 1.
// ---------------------------------------------------------------------------------------------

namespace {

constexpr u32 At(u32 n) { return game::kPreviewUpdate + 8 * n; }
u32 CacheEntry(u32 j) { return DataBlock() + kSlotCache + kCacheStride * j; }
u32 PairA(u32 k) { return DataBlock() + kPairs + 8 * k; }
u32 PairB(u32 k) { return DataBlock() + kPairs + 8 * k + 4; }
bool Occupied(u32 w) { return RS32(game::kPartListA + 4 * w) != -1; }
u32 BlockSize(u32 w) { return R32(game::kBlockSizes + 4 * w); }

i32 Search(Context& c, u32 site, u32 pack, i32 first, u32 kind) {
  CallArgs(c, site, game::kFindEntry, {pack, static_cast<u32>(first), kind});
  return V0(c);
}

// The load of pack entry i into a fresh heap-1 block of size bytes named by the word at dest:
// the block is stored before the copy; sites n (allocation) and n + 1 (copy).
void Load(Context& c, u32 n, u32 pack, i32 i, u32 size, u32 dest) {
  CallArgs(c, At(n), game::kAllocate, {size, 1});
  const u32 block = Lo(c, kV0);
  W32(dest, block);
  const u32 k = static_cast<u32>(i);
  CallArgs(c, At(n + 1), game::kMemCopy,
           {block, R32(game::kCurrentBlock) + R32(pack + 0x34 + 4 * k), R32(pack + 0x14 + 4 * k)});
}

// A search of kind from first at site n and the load of what it finds at n + 1; a failed search
// skips the load and leaves 0 in dest. The index found, or -1.
i32 SearchLoad(Context& c, u32 n, u32 pack, i32 first, u32 kind, u32 size, u32 dest) {
  const i32 i = Search(c, At(n), pack, first, kind);
  if (i < 0) {
    W32(dest, 0);
    return -1;
  }
  Load(c, n + 1, pack, i, size, dest);
  return i;
}

void Release(Context& c, u32 n, u32 block) { CallArgs(c, At(n), game::kHeapFree, {block}); }
// A word released if set: tested, released and cleared.
void ReleaseIfSet(Context& c, u32 n, u32 word) {
  if (R32(word) == 0) return;
  Release(c, n, R32(word));
  W32(word, 0);
}

// The 32768-byte copy made by the routine itself, 32 bytes a step in four 8-byte moves.
void BorrowCopy(Context& c, u32 n, u32 source_word, u32 dest) {
  CallArgs(c, At(n), game::kAllocate, {kRecordBlock, 1});
  const u32 block = Lo(c, kV0);
  W32(dest, block);
  const u32 from = R32(source_word);
  for (u32 o = 0; o < kRecordBlock; o += 32) {
    lifted::LoopHead(c, game::kPreviewUpdate);
    for (u32 k = 0; k < 32; k += 8) W64(block + o + k, R64(from + o + k));
  }
}

// The cache entries of slot w (9 to 13) from the pack; sites from n on (13 of them).
void ReloadSlotCache(Context& c, u32 n, u32 pack, u32 w) {
  if (w == 9) {
    Release(c, n, R32(CacheEntry(0)));
    Release(c, n + 1, R32(CacheEntry(1)));
    const i32 i = SearchLoad(c, n + 2, pack, 0, 2, kRecordBlock, CacheEntry(0));
    if (i >= 0) SearchLoad(c, n + 5, pack, i + 1, 2, kRecordBlock, CacheEntry(1));
    else W32(CacheEntry(1), 0);
    return;
  }
  ReleaseIfSet(c, n + 8, CacheEntry(w - 8));
  const i32 i = SearchLoad(c, n + 9, pack, 0, 2, kRecordBlock, CacheEntry(w - 8));
  if (RS8(game::kCurrentPairFlag) == 0) return;
  const u32 k2 = w == 10 ? 3 : 2;
  const i32 j = Search(c, At(n + 12), pack, i < 0 ? 0 : i + 1, 2);
  ReleaseIfSet(c, n + 13, CacheEntry(k2));
  if (i >= 0 && j >= 0) Load(c, n + 14, pack, j, kRecordBlock, CacheEntry(k2));
}

// The pair mirror of slots 10 and 11 into the partner slot; sites from n on.
void PairMirror(Context& c, u32 n, u32 w) {
  if (RS8(game::kCurrentPairFlag) != 0 || R8(game::kSlot10Enable) != 1 || (w != 10 && w != 11)) return;
  if (R32(PanelBlock() + kModelCopyB) == 0 || R32(PanelBlock() + kRecordCopyB) == 0) return;
  const u32 q = w == 10 ? 11 : 10, e = q == 11 ? 3 : 2;
  Release(c, n, R32(PairA(q)));
  Release(c, n + 1, R32(CacheEntry(e)));
  CallArgs(c, At(n + 2), game::kAllocate, {BlockSize(q), 1});
  const u32 block = Lo(c, kV0);
  W32(PairA(q), block);
  CallArgs(c, At(n + 3), game::kMemCopy, {block, R32(PanelBlock() + kModelCopyB), BlockSize(q)});
  BorrowCopy(c, n + 4, PanelBlock() + kRecordCopyB, CacheEntry(e));
}

}  // namespace

void F_001CC7A8(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 pose = frame.Sp();

  // Pack arrival.
  if (RS8(game::kLoadState) == 1 && R32(game::kReadDone) != 0) {
    W8(game::kLoadState, 5);
    W32(game::kNewBlock, R32(game::kCurrentBlock));
    const u32 w = R32(game::kPartSlot);
    ReleaseIfSet(c, 0, PanelBlock() + kModelCopyA);
    ReleaseIfSet(c, 1, PanelBlock() + kModelCopyB);
    if (!Occupied(w)) {
      W32(PanelBlock() + kModelCopyB, 0);
      W32(PanelBlock() + kModelCopyA, 0);
    } else {
      const u32 pack = R32(game::kCurrentBlock);
      SearchLoad(c, 2, pack, 0, 0, BlockSize(w), PanelBlock() + kModelCopyA);
      W32(PanelBlock() + kModelCopyB, 0);
    }
  }

  // Leave flag, request state and request timer.
  if (R8(PanelBlock() + kLeaveState) == 0) {
    if (R32(game::kDecided) != 0) W8(PanelBlock() + kLeaveState, 1);
    else if (R8(PanelBlock() + kRequestState) != 0) W8(PanelBlock() + kLeaveState, 2);
  }
  if (RS32(game::kListState) == 1) W8(PanelBlock() + kRequestState, 1);
  else if (RS32(game::kListState) == 2 && R8(PanelBlock() + kRequestState) == 1) W8(PanelBlock() + kRequestState, 2);
  if (R8(PanelBlock() + kRequestState) == 2) {
    if (R32(PanelBlock() + kRequestFrames) >= 10) {
      W8(PanelBlock() + kRequestState, 0);
      W32(PanelBlock() + kRequestFrames, 0);
    } else if (NoDialog()) {
      W32(PanelBlock() + kRequestFrames, R32(PanelBlock() + kRequestFrames) + 1);
    } else {
      W8(PanelBlock() + kRequestState, 0);
      W32(PanelBlock() + kRequestFrames, 0);
    }
  }

  // Machine model entry number from list 1's slots 1, 2 and 3.
  {
    const i32 a = RS32(game::kPartListB + 4), b = RS32(game::kPartListB + 8), e = RS32(game::kPartListB + 12);
    const u32 ua = static_cast<u32>(a), ub = static_cast<u32>(b), ue = static_cast<u32>(e);
    const u32 base = a < 2 ? 24 : ua < 4 ? 48 : 0;
    const u32 plus_b = b < 5 ? 8 : ub <= 8 ? 16 : 0;
    const u32 plus_c = e < 5 ? 1 : ue < 8 ? 2 : e < 11 ? 0 : e < 14 ? 4 : e < 16 ? 3 : e < 21 ? 5 : e < 26 ? 6 : 7;
    W8(DataBlock() + kModelIndex, base);
    W8(DataBlock() + kModelIndex, R8(DataBlock() + kModelIndex) + plus_b);
    W8(DataBlock() + kModelIndex, R8(DataBlock() + kModelIndex) + plus_c);
  }

  // Path choice.
  const u32 pack = R32(game::kCurrentBlock);
  const u32 w = R32(game::kPartSlot);
  const u32 mode = R8(game::kAssemblyCheckRequest);
  const bool confirm = (R64(game::kMenuPadWord) & 0x20000000) != 0;
  bool slot_work = false;
  if (RS8(PanelBlock() + kShownSlot) != static_cast<i32>(w) && mode == 2) slot_work = true;
  else if (R8(PanelBlock() + kFirstUpdate) != 0) slot_work = true;
  else if (confirm && RS8(game::kConfirmHeld) == 0) slot_work = true;
  if (slot_work && (!NoDialog() || RS8(game::kPartDataState) == 0)) slot_work = false;

  bool refresh = true;
  if (slot_work) {
    const bool first = R8(PanelBlock() + kFirstUpdate) != 0;
    const u32 p = R8(PanelBlock() + kShownSlot);
    const bool keep = !confirm && !first;
    // Record hand-over of the old slot.
    if (keep && p >= 9 && p <= 13) {
      if (p == 9) {
        Release(c, 4, R32(CacheEntry(0)));
        Release(c, 5, R32(CacheEntry(1)));
        W32(CacheEntry(0), R32(PanelBlock() + kRecordCopyA));
        W32(CacheEntry(1), R32(PanelBlock() + kRecordCopyB));
        W32(PanelBlock() + kRecordCopyB, 0);
        W32(PanelBlock() + kRecordCopyA, 0);
      } else {
        Release(c, 6, R32(CacheEntry(p - 8)));
        const u32 x = R32(PanelBlock() + kRecordCopyA);
        W32(PanelBlock() + kRecordCopyA, 0);
        W32(CacheEntry(p - 8), x);
        if (RS8(game::kSlot10Enable) != 0 && (p == 10 || p == 11)) {
          const u32 e = p == 10 ? 3 : 2;
          Release(c, 7, R32(CacheEntry(e)));
          const u32 y = R32(PanelBlock() + kRecordCopyB);
          W32(PanelBlock() + kRecordCopyB, 0);
          W32(CacheEntry(e), y);
        }
      }
    }
    // The cache entry of slots 0 to 3.
    if ((confirm || first) && w <= 3 && Occupied(w)) {
      ReleaseIfSet(c, 8, CacheEntry(7 + w));
      SearchLoad(c, 9, pack, 0, 2, kRecordBlock, CacheEntry(7 + w));
    }
    if (w >= 9 && w <= 13) {
      i32 last = -1;
      // Record A, and record B of slot 9.
      if (Occupied(w)) {
        ReleaseIfSet(c, 12, PanelBlock() + kRecordCopyA);
        ReleaseIfSet(c, 13, PanelBlock() + kRecordCopyB);
        const i32 i = SearchLoad(c, 14, pack, 0, 2, kRecordBlock, PanelBlock() + kRecordCopyA);
        if (i >= 0) last = i;
        if (w == 9 && i >= 0) {
          const i32 j = Search(c, At(17), pack, i + 1, 2);
          if (j >= 0) {
            ReleaseIfSet(c, 18, PanelBlock() + kRecordCopyB);
            Load(c, 19, pack, j, kRecordBlock, PanelBlock() + kRecordCopyB);
            last = j;
          }
        }
      }
      if (RS8(game::kCurrentPairFlag) != 0) {
        // Twin record B.
        const i32 j = Search(c, At(21), pack, last < 0 ? 0 : last + 1, 2);
        if (j >= 0) {
          ReleaseIfSet(c, 22, PanelBlock() + kRecordCopyB);
          Load(c, 23, pack, j, kRecordBlock, PanelBlock() + kRecordCopyB);
        }
      } else if ((w == 10 || w == 11) && Occupied(w == 10 ? 11 : 10)) {
        // Borrowed record B.
        ReleaseIfSet(c, 25, PanelBlock() + kRecordCopyB);
        BorrowCopy(c, 26, CacheEntry(w == 10 ? 3 : 2), PanelBlock() + kRecordCopyB);
      }
      if (Occupied(w)) ReloadSlotCache(c, 27, pack, w);
    }
    // Model hand-over of the old slot, then the release of what the panel still holds.
    if (keep) {
      const i32 k = RS8(PanelBlock() + kShownSlot);
      if (RS8(game::kSlot10Enable) == 0) {
        const u32 ku = static_cast<u32>(k);
        if (R32(PairA(ku)) != 0) Release(c, 43, R32(PairA(ku)));
        if (R32(PairB(ku)) != 0) Release(c, 44, R32(PairB(ku)));
        W32(PairA(ku), R32(PanelBlock() + kModelCopyA));
        W32(PairB(ku), R32(PanelBlock() + kModelCopyB));
        W32(PanelBlock() + kModelCopyB, 0);
        W32(PanelBlock() + kModelCopyA, 0);
      } else if (k == 10 || k == 11) {
        if (R32(PairA(10)) != 0) Release(c, 45, R32(PairA(10)));
        if (R32(PairA(11)) != 0) Release(c, 46, R32(PairA(11)));
        W32(PairA(k == 10 ? 10 : 11), R32(PanelBlock() + kModelCopyA));
        W32(PairA(k == 10 ? 11 : 10), R32(PanelBlock() + kModelCopyB));
        W32(PanelBlock() + kModelCopyB, 0);
        W32(PanelBlock() + kModelCopyA, 0);
      }
    }
    ReleaseIfSet(c, 47, PanelBlock() + kModelCopyA);
    ReleaseIfSet(c, 48, PanelBlock() + kModelCopyB);
    // Model A, model B, and the partner's model for slots 10 and 11.
    if (Occupied(w)) {
      ReleaseIfSet(c, 49, PanelBlock() + kModelCopyA);
      const i32 i = SearchLoad(c, 50, pack, 0, 0, BlockSize(w), PanelBlock() + kModelCopyA);
      if (i >= 0 && ((w >= 5 && w <= 9) || RS8(game::kCurrentPairFlag) != 0)) {
        const i32 j = Search(c, At(53), pack, i + 1, 0);
        if (j >= 0) {
          ReleaseIfSet(c, 54, PanelBlock() + kModelCopyB);
          Load(c, 55, pack, j, BlockSize(w), PanelBlock() + kModelCopyB);
        }
      }
    }
    if ((w == 10 || w == 11) && Occupied(w == 10 ? 11 : 10)) {
      ReleaseIfSet(c, 57, PanelBlock() + kModelCopyB);
      CallArgs(c, At(58), game::kAllocate, {BlockSize(w), 1});
      const u32 block = Lo(c, kV0);
      W32(PanelBlock() + kModelCopyB, block);
      CallArgs(c, At(59), game::kMemCopy, {block, R32(PairA(w == 10 ? 11 : 10)), BlockSize(w)});
    }
    W8(PanelBlock() + kFlag3daf, 0);
    W32(PanelBlock() + kSetupWord, R32(game::kCursorItem));
    W8(PanelBlock() + kShownSlot, R8(game::kPartSlot));
  } else if (mode != 2) {
    refresh = false;
  } else if (NoDialog() && w >= 9 && w <= 13) {
    // Browse reload.
    if (Occupied(w)) ReloadSlotCache(c, 60, pack, w);
    PairMirror(c, 76, w);
  }

  // Model entry refresh.
  if (refresh && mode == 2 && R8(game::kDialog) == 0) {
    W32(PanelBlock() + kSetupWord, R32(game::kCursorItem));
    if (R8(DataBlock() + kModelIndex) != R32(PanelBlock() + kModelEntrySeen)) {
      CallArgs(c, At(81), game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kModelIndex)});
      W32(DataBlock() + kModelEntry, Lo(c, kV0));
    }
  }

  // Pose, part-tree walk and end of the update.
  W8(PanelBlock() + kFirstUpdate, 0);
  {
    const u32 x = DataBlock() + kOffset;
    const u32 moved = FloatAdd(R32(x), R32(kOffsetStep));
    W32(x, FloatBelow(moved, R32(kOffsetLimit)) ? moved : R32(kOffsetLimit));
    const u32 y = DataBlock() + kAngles + 4;
    const u32 turned = FloatSub(R32(y), R32(kAngleStep));
    W32(y, turned);
    if (FloatAbove(turned, R32(kAngleHigh))) W32(y, FloatSub(turned, R32(kAngleDown)));
    else if (FloatBelow(turned, R32(kAngleLow))) W32(y, FloatAdd(turned, R32(kAngleUp)));
  }
  CallArgs(c, At(82), game::kIdentity4, {pose});
  CallArgs(c, At(83), game::kRotate, {pose, pose, DataBlock() + kAngles});
  CallArgs(c, At(84), game::kTranslate, {pose, pose, DataBlock() + kOffset});
  W32(PanelBlock() + kPartCounter, 0);
  if (R32(PanelBlock() + kFrameCount) == 0) {
    CallArgs(c, At(85), game::kPackEntry, {R32(game::kMenuPackWord), R8(DataBlock() + kModelIndex)});
    W32(DataBlock() + kModelEntry, Lo(c, kV0));
  }
  CallArgs(c, At(86), game::kWalkMachine, {R32(DataBlock() + kModelEntry) + 16, pose});
  W32(PanelBlock() + kPartCounter, 0);
  CallFrom(c, At(87), game::kMounts);
  W32(PanelBlock() + kModelEntrySeen, R8(DataBlock() + kModelIndex));
  if (R32(game::kDecided) == 0) {
    for (u32 k = 0; k < 14; ++k) {
      lifted::LoopHead(c, game::kPreviewUpdate);
      W32(PanelBlock() + kShownParts + 4 * k, R32(game::kPartListB + 4 * k));
    }
  }
  if (R32(PanelBlock() + kFrameCount) < 100000 && RS8(game::kDialog) == 0)
    W32(PanelBlock() + kFrameCount, R32(PanelBlock() + kFrameCount) + 1);
  if (R32(game::kDecided) != 0) W8(PanelBlock() + kDecidedSeen, 1);
  Set(c, kV0, 1);
}

void F_001CC570(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites site(game::kPreviewPanel + 8);

  CallArgs(c, site.Next(), game::kSlotAllocate, {260});
  const i32 second = V0(c);

  // The owner slot's handlers are saved in the setup record and replaced by the panel's.
  const u32 setup = R32(game::kDataWord);
  const u32 owner = R32(setup + kOwnerSlot);
  W32(setup + kSavedUpdate, R32(game::kUpdateWords + 4 * owner));
  W32(setup + kSavedDraw, R32(game::kDrawWords + 4 * owner));
  W32(setup + kSavedClose, R32(game::kCloseWords + 4 * owner));
  W32(game::kDrawWords + 4 * owner, game::kPreviewDraw);
  W32(game::kUpdateWords + 4 * owner, game::kPreviewUpdate);
  W32(game::kCloseWords + 4 * owner, game::kPreviewClose);
  if (second >= 0) W32(game::kDrawWords + 4 * static_cast<u32>(second), game::kPreviewDraw);

  CallArgs(c, site.Next(), game::kAllocate, {kPreviewSize, 0});
  W32(game::kPanelWord, Lo(c, kV0));
  const u32 r = R32(game::kPanelWord);

  W8(r + kFlag3d84, 0);
  W32(r + kPanelOwnerSlot, R32(R32(game::kDataWord) + kOwnerSlot));
  W32(r + kSecondSlot, static_cast<u32>(second));
  W8(r + kFirstUpdate, 1);
  W32(r + kFrameCount, 0);
  W32(r + kRequestFrames, 0);
  W32(r + kSpare3d30, 0);
  W32(r + kSpare3d34, 0);
  W8(r + kLeaveState, 0);
  W8(r + kDecidedSeen, 0);
  W8(r + kFlag3dab, 0);
  W32(r + kPartCounter, 0);
  W8(r + kRequestState, 0);
  W32(r + kSetupWord, R32(game::kCursorItem));
  W32(r + kCreatedSlot, R32(game::kPartSlot));
  W8(r + kShownSlot, R8(game::kPartSlot));
  W8(r + kFlag3dad, 0);
  W8(r + kFlag3daf, 0);
  W32(r + kRecordCopyA, 0);
  W32(r + kRecordCopyB, 0);
  W32(r + kModelCopyA, 0);
  W32(r + kModelCopyB, 0);

  CallArgs(c, site.Next(), game::kCopyMatrix, {r + kPanelMatrixA, game::kMenuBaseMatrixA});
  CallArgs(c, site.Next(), game::kCopyMatrix, {r + kPanelMatrixB, game::kMenuBaseMatrixB});

  StoreFourWords(r + kPartColours + 0, kF128, kF128, kF128, kF30);
  StoreFourWords(r + kPartColours + 16, kF255, kF128, kF0, kF64);
  StoreFourWords(r + kPartColours + 32, kF76, kF181, kF232, kF64);
  StoreFourWords(r + kPartColours + 48, kF255, kF0, kF0, kF128);
  StoreFourWords(r + kPartColours + 64, kF128, kF128, kF128, kF128);
  W64(r + kWord3d20, 68);

  W32(r + kModelEntrySeen, R8(R32(game::kDataWord) + kModelIndex));

  CallArgs(c, site.Next(), game::kRamps, {r, R32(game::kDataWord) + kColourData});
  PutArgs(c, {r + kExtraColourTable, R32(game::kDataWord) + kColourRecords});
  frame.Leave();
  lifted::TailCall(c, game::kGradients);
}

// ---------------------------------------------------------------------------------------------
// The second parameter list panel: a0 = slot request, a1 = part category of both layers.
// ---------------------------------------------------------------------------------------------

void F_001C9B20(lifted::Context& c) {
  const u32 category = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(game::kRowParamPanel + 8);
  CallFrom(c, site.Next(), game::kSlotAllocate);
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(game::kUpdateWords + 4 * slot, game::kListUpdate1C9C78);
  W32(game::kDrawWords + 4 * slot, game::kDrawStart);
  W32(game::kCloseWords + 4 * slot, game::kSecondListClose);
  CallArgs(c, site.Next(), game::kAllocate, {kListSize, 0});
  const u32 block = Lo(c, kV0);
  if (block == 0) {
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    return;
  }
  W32(game::kListWord, block);
  const u32 r = R32(game::kListWord);
  W8(r + kCloseState, 0);
  W32(r + kListSlot, slot);
  W32(r + kListFrames, 0);
  W8(r + kListFinished, 0);
  W8(r + kCrossFading, 1);
  W8(r + kFlag49, 1);
  W32(r + kLayerAlpha, kF0);
  W32(r + kLayerAlpha + 4, kF0);
  W32(r + kLayerContent + 4, 1);
  W32(r + kLayerContent, 1);
  W8(r + kFlag48, 0);
  W32(r + kRowStartY, kF60);
  W32(r + kTextScale, kF1);
  W32(r + kTextR, kF210);
  W32(r + kTextX, kF0);
  W64(r + kTextBlend, (R64(r + kTextBlend) & ~u64{0xFF}) | 0x48);
  W32(r + kLayerCategory + 4, category);
  W32(r + kLayerCategory, category);
  W32(r + kTextY, kF60);
  W32(r + kTextB, kF210);
  W8(r + kTextFix, 0);
  W32(r + kTextG, kF210);
  W32(r + kTextAlpha, kF0);
  W32(r + kTextExtra, 0);
}

// Its update (a0 = slot, not read): triangle, Up and Down, the refresh, the fades and the frame
// count.
void F_001C9C78(lifted::Context&) {
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x30000000) == 0x10000000 && NoDialog()) {
    W8(R32(game::kListWord) + kCloseState, R8(R32(game::kListWord) + kCloseState) != 0 ? 2 : 1);
  } else if ((pad & 0x5000000000) != 0 && NoDialog()) {
    W8(R32(game::kListWord) + kRefreshRequest, 1);
  }
  if (R8(R32(game::kListWord) + kRefreshRequest) != 0 && R8(game::kLoadState) == 100) {
    W8(R32(game::kListWord) + kRefreshRequest, 0);
    W8(R32(game::kListWord) + kCrossFading, 1);
    W32(R32(game::kListWord) + kLayerContent + 4, 1);
  }
  if (R32(game::kDecided) != 0 || R8(R32(game::kListWord) + kCloseState) == 2) {
    const u32 step = R32(kFadeOutStep);
    for (u32 layer = 0; layer < 2; ++layer) {
      const u32 a = R32(game::kListWord) + kLayerAlpha + 4 * layer;
      const u32 d = FloatSub(R32(a), step);
      W32(a, FloatValue(d) > 0.0f ? d : kF0);
    }
    if (FloatValue(R32(R32(game::kListWord) + kLayerAlpha)) == 0.0f &&
        FloatValue(R32(R32(game::kListWord) + kLayerAlpha + 4)) == 0.0f)
      W8(R32(game::kListWord) + kListFinished, 1);
  } else if (R8(R32(game::kListWord) + kCrossFading) != 0 && NoDialog()) {
    const u32 a0 = R32(game::kListWord) + kLayerAlpha, a1 = a0 + 4;
    const u32 down = FloatSub(R32(a0), R32(kFadeDownStep));
    W32(a0, FloatValue(down) > 0.0f ? down : kF0);
    const u32 up = FloatAdd(R32(a1), R32(kFadeUpStep));
    W32(a1, FloatBelow(up, kF128) ? up : kF128);
    if (FloatValue(R32(a0)) == 0.0f && FloatEqual(R32(a1), kF128)) {
      const u32 r = R32(game::kListWord);
      W8(r + kCrossFading, 0);
      W32(r + kLayerAlpha + 4, kF0);
      W32(r + kLayerContent, R32(r + kLayerContent + 4));
      W32(r + kLayerAlpha, kF128);
    }
  }
  if (R32(R32(game::kListWord) + kListFrames) <= 999999 && NoDialog())
    W32(R32(game::kListWord) + kListFrames, R32(R32(game::kListWord) + kListFrames) + 1);
}

// ---------------------------------------------------------------------------------------------
// The second parameter list panel's rows.
// ---------------------------------------------------------------------------------------------

namespace {

// The case entry of category k (the stretch the table's word for k leads to); past the last, the
// routine's end.
u32 CaseEntry(u32 k) {
  switch (k) {
    case 0: return 0x001CA164;
    case 1: return 0x001CA1A4;
    case 2: return 0x001CA1E4;
    case 3: return 0x001CA2D4;
    case 4: return 0x001CA314;
    case 5: return 0x001CA354;
    case 6: return 0x001CA394;
    case 7: return 0x001CA3D4;
    case 8: return 0x001CA414;
    case 9: return 0x001CA454;
    case 10: return 0x001CA554;
    case 11: return 0x001CA6B0;
    case 12: return 0x001CA810;
    case 13: return 0x001CA854;
    case 14: return 0x001CA8F4;
    default: return game::kSecondListClose;
  }
}

bool DrawNamed(u32 a) {
  if (a == game::kDrawStart) return true;
  for (u32 k = 0; k < 15; ++k)
    if (a == CaseEntry(k)) return true;
  return false;
}

// The row list case k draws from record d: its formatter and its number among the 26 row lists
// (formatter 0 when the variant byte selects none).
struct RowList {
  u32 formatter, number;
};
RowList CaseRowList(u32 k, u32 d) {
  switch (k) {
    case 0: return {0x002122E0, 0};
    case 1: return {0x00212710, 1};
    case 2:
      switch (R8(d + 136)) {
        case 0: return {0x00212950, 2};
        case 1: return {0x00212B10, 3};
        case 2: return {0x00212F38, 4};
        default: return {0, 0};
      }
    case 3: return {0x00212048, 5};
    case 4: return {0x00211EE8, 6};
    case 5: return {0x00211BA0, 7};
    case 6: return {0x00211A30, 8};
    case 7: return {0x00211918, 9};
    case 8: return {0x002114A8, 10};
    case 9:
      switch (R8(d + 128)) {
        case 0: case 1: return {0x00210B88, 11};
        case 2: return {0x002110B0, 12};
        case 3: case 4: return {0x00210CE8, 13};
        default: return {0, 0};
      }
    case 10:
    case 11: {
      const u32 first = k == 10 ? 14 : 18;
      switch (R8(d + 129)) {
        case 0: return {0x00210518, first};
        case 1: return {0x00210338, first + 1};
        case 2: return {0x00210A68, first + 2};
        case 3: case 4: return {0x00210938, first + 3};
        default: return {0, 0};
      }
    }
    case 12: return {0x0020FEC0, 22};
    case 13: return R8(d + 128) == 2 ? RowList{0x0020FC88, 23} : RowList{0x0020FA68, 24};
    default: return {0x002131A8, 25};
  }
}

constexpr u32 DrawSite(u32 n) { return game::kDrawStart + 8 * n; }

}  // namespace

// The row drawer (no arguments): the row text right-aligned at the right edge, then one row down.
void F_001C9EA8(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kRowDrawer + 8, game::kTextWidth, {R32(R32(game::kListWord) + kTextPtr)});
  const u32 width = Lo(c, kV0);
  W32(R32(game::kListWord) + kTextX, FloatSub(R32(game::kRowRightEdge), FloatFromInt(width)));
  CallArgs(c, game::kRowDrawer + 16, game::kDrawText, {R32(game::kListWord)});
  W32(R32(game::kListWord) + kTextY, FloatAdd(R32(R32(game::kListWord) + kTextY), kF16));
}

// The draw (a0 = slot, not read): the rows of both layers inside one display-list section.
void F_001C9F00(lifted::Context& c) {
  Frame frame(c, 16);
  StretchEntry entry;
  u32 d = 0;
restart:
  entry.Charge(c, game::kDrawStart, CaseEntry(0));
  CallArgs(c, DrawSite(1), game::kOpenSection, {0x47, 0x30000, 5, 1});
  for (u32 layer = 0; layer < 2; ++layer) {
    if (layer == 1) lifted::LoopHead(c, game::kDrawStart);
    const u32 p = R32(game::kListWord);
    const u32 alpha = R32(p + kLayerAlpha + 4 * layer);
    if (FloatValue(alpha) == 0.0f) continue;
    if (RS32(p + kLayerContent + 4 * layer) == -1) continue;
    W32(p + kTextY, R32(p + kRowStartY));
    const u32 category = R32(p + kLayerCategory + 4 * layer);
    W32(p + kTextAlpha, alpha);
    if (category <= 13) d = PartPairBase(category) + PartPairSize(category) * layer;
    W32(p + kTextPtr, game::kRowText);
    if (category >= 15) continue;
    const u32 target = R32(game::kCategoryCases + 4 * category);
    u32 at = 0;
    if (!entry.Jump(target, game::kDrawStart, game::kSecondListClose, DrawNamed, at)) {
      frame.Leave();
      lifted::TailCall(c, target);
      return;
    }
    if (at == game::kDrawStart) goto restart;
    u32 k = 0;
    while (CaseEntry(k) != at) ++k;
    entry.Charge(c, at, CaseEntry(k + 1));
    const RowList list = CaseRowList(k, d);
    if (list.formatter == 0) continue;
    for (u32 row = 0; row < 20; ++row) {
      if (row > 0) lifted::LoopHead(c, at);
      if (k == 10 || k == 11) {
        CallArgs(c, DrawSite(2 + 2 * list.number), list.formatter, {row, layer, d, game::kRowText, PartPairBase(k)});
      } else {
        CallArgs(c, DrawSite(2 + 2 * list.number), list.formatter, {row, layer, d, game::kRowText});
      }
      if (Lo(c, kV0) == 0) break;
      CallFrom(c, DrawSite(3 + 2 * list.number), game::kRowDrawer);
    }
  }
  CallFrom(c, DrawSite(54), game::kCloseSection);
}

// ---------------------------------------------------------------------------------------------
// The assembly totals panel.
// ---------------------------------------------------------------------------------------------

// The creation (no arguments): slot 80, the record and its shown totals.
void F_001CB9A0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kDetailPanel2 + 8, game::kSlotAllocate, {80});
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(game::kUpdateWords + 4 * slot, game::kTotalsUpdate);
  W32(game::kDrawWords + 4 * slot, game::kTotalsDraw);
  W32(game::kCloseWords + 4 * slot, kTotalsClose);
  CallArgs(c, game::kDetailPanel2 + 16, game::kAllocate, {kTotalsSize, 0});
  const u32 block = Lo(c, kV0);
  if (block == 0) {
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    return;
  }
  W32(game::kTotalsWord, block);
  const u32 r = R32(game::kTotalsWord);
  W8(r + kTotalsRefresh, 0);
  W32(r + kTotalsSlot, slot);
  W32(r + kTotalsFrames, 0);
  W8(r + kTotalsFinished, 0);
  W32(r + kTotalsCloseRequest, 0);
  W8(r + kTotalsCrossFading, 1);
  W8(r + kFlag49, 1);
  W32(r + kShownAlpha, kF0);
  W32(r + kCandidateAlpha, kF0);
  W8(r + kFlag48, 0);
  W32(r + kRowBaseY, kF232);
  W32(r + kTextScale, kF1);
  W32(r + kTextR, kF210);
  W64(r + kTextBlend, (R64(r + kTextBlend) & ~u64{0xFF}) | 0x48);
  W32(r + kTextX, kF0);
  W8(r + kTextFix, 0);
  W32(r + kTextY, kF232);
  W32(r + kTextB, kF210);
  W32(r + kTextG, kF210);
  W32(r + kTextAlpha, kF0);
  W32(r + kTextExtra, 0);
  PutArgs(c, {r + kShownTotals, game::kEntryTable, game::kPartListA});
  frame.Leave();
  lifted::TailCall(c, game::kTotals);
}

// The update (a0 = slot, not read): triangle, directions, the fades and the frame count.
void F_001CBAF8(lifted::Context& c) {
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x30000000) == 0x10000000 && R32(R32(game::kTotalsWord) + kTotalsFrames) != 0 && NoDialog()) {
    W32(R32(game::kTotalsWord) + kTotalsCloseRequest, 1);
  } else if ((pad & 0xF0) != 0 && NoDialog()) {
    W8(R32(game::kTotalsWord) + kTotalsRefresh, 1);
  }
  if (R8(R32(game::kTotalsWord) + kTotalsRefresh) != 0 && R8(game::kPartDataState) == 1) {
    W8(R32(game::kTotalsWord) + kTotalsRefresh, 0);
    W8(R32(game::kTotalsWord) + kTotalsCrossFading, 1);
  }
  if (R32(game::kDecided) != 0 || R32(R32(game::kTotalsWord) + kTotalsCloseRequest) != 0) {
    const u32 step = R32(kTotalsFadeOut);
    for (u32 alpha : {kShownAlpha, kCandidateAlpha}) {
      const u32 a = R32(game::kTotalsWord) + alpha;
      const u32 d = FloatSub(R32(a), step);
      W32(a, FloatValue(d) > 0.0f ? d : kF0);
    }
    if (FloatValue(R32(R32(game::kTotalsWord) + kShownAlpha)) == 0.0f &&
        FloatValue(R32(R32(game::kTotalsWord) + kCandidateAlpha)) == 0.0f)
      W8(R32(game::kTotalsWord) + kTotalsFinished, 1);
  } else if (R8(R32(game::kTotalsWord) + kTotalsCrossFading) != 0 && NoDialog()) {
    const u32 shown = R32(game::kTotalsWord) + kShownAlpha, candidate = R32(game::kTotalsWord) + kCandidateAlpha;
    const u32 down = FloatSub(R32(shown), R32(kTotalsFadeDown));
    W32(shown, FloatValue(down) > 0.0f ? down : kF0);
    const u32 up = FloatAdd(R32(candidate), R32(kTotalsFadeUp));
    W32(candidate, FloatBelow(up, kF128) ? up : kF128);
    if (FloatValue(R32(shown)) == 0.0f && FloatEqual(R32(candidate), kF128)) {
      const u32 r = R32(game::kTotalsWord);
      W8(r + kTotalsCrossFading, 0);
      W32(r + kShownAlpha, kF128);
      W32(r + kCandidateAlpha, kF0);
      for (u32 k = 0; k < 11; ++k) {
        lifted::LoopHead(c, game::kTotalsUpdate);
        W32(R32(game::kTotalsWord) + kShownTotals + 4 * k, R32(R32(game::kTotalsWord) + kCandidateTotals + 4 * k));
      }
    }
  }
  if (R32(R32(game::kTotalsWord) + kTotalsFrames) <= 999999 && NoDialog())
    W32(R32(game::kTotalsWord) + kTotalsFrames, R32(R32(game::kTotalsWord) + kTotalsFrames) + 1);
}

// The draw (a0 = slot, not read): both layers of totals, right-aligned, the limited ones in red
// above their limits.
namespace {

// One row: total `total` printed into the row text and drawn with its right end at `edge`
// (less `shift`); sites n (print), n + 1 (width), n + 2 (draw); `colour` runs before the draw.
template <typename Colour>
void TotalsRow(Context& c, u32 n, u32 total, u32 edge, u32 shift, Colour colour) {
  CallArgs(c, game::kTotalsDraw + 8 * n, game::kSprintf, {game::kTotalsText, game::kTotalsFormat, total});
  W32(R32(game::kTotalsWord) + kTextPtr, game::kTotalsText);
  CallArgs(c, game::kTotalsDraw + 8 * (n + 1), game::kTextWidth, {game::kTotalsText});
  const u32 w = FloatFromInt(Lo(c, kV0));
  const u32 x = FloatSub(edge, w);
  W32(R32(game::kTotalsWord) + kTextX, shift == 0 ? x : FloatSub(x, shift));
  colour();
  CallArgs(c, game::kTotalsDraw + 8 * (n + 2), game::kDrawText, {R32(game::kTotalsWord)});
}

void Grey() {
  W32(R32(game::kTotalsWord) + kTextR, kF210);
  W32(R32(game::kTotalsWord) + kTextB, kF210);
  W32(R32(game::kTotalsWord) + kTextG, kF210);
}

// The eleven rows of the layer whose totals are at +totals and whose edges start at `edges`;
// sites from n on (six).
void TotalsLayer(Context& c, u32 n, u32 totals, u32 edges) {
  const u32 edge = R32(edges);
  for (u32 j = 0; j < 8; ++j) {
    lifted::LoopHead(c, game::kTotalsDraw);
    TotalsRow(c, n, R32(R32(game::kTotalsWord) + totals + 4 * j), edge, 0, [] {});
    const u32 y = R32(game::kTotalsWord) + kTextY;
    W32(y, FloatAdd(R32(y), j == 1 || j == 4 ? kF24 : kF16));
  }
  const u32 offsets[3] = {kF40, kF56, kF72};
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kTotalsDraw);
    W32(R32(game::kTotalsWord) + kTextY, FloatAdd(R32(R32(game::kTotalsWord) + kRowBaseY), offsets[k]));
    const u32 row = 8 + k, limit = 2 + k;
    TotalsRow(c, n + 3, R32(R32(game::kTotalsWord) + totals + 4 * row), R32(edges + 4 + 4 * k), kF70, [&] {
      const u32 r = R32(game::kTotalsWord);
      if (RS32(r + totals + 4 * limit) < RS32(r + totals + 4 * row)) {
        W32(r + kTextG, kF50);
        W32(r + kTextR, kF200);
        W32(r + kTextB, kF50);
      } else {
        Grey();
      }
    });
  }
}

}  // namespace

void F_001CBD20(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kTotalsDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  if (FloatValue(R32(R32(game::kTotalsWord) + kShownAlpha)) != 0.0f) {
    W32(R32(game::kTotalsWord) + kTextY, R32(R32(game::kTotalsWord) + kRowBaseY));
    Grey();
    W32(R32(game::kTotalsWord) + kTextAlpha, R32(R32(game::kTotalsWord) + kShownAlpha));
    TotalsLayer(c, 2, kShownTotals, kShownEdge);
  }
  if (FloatValue(R32(R32(game::kTotalsWord) + kCandidateAlpha)) != 0.0f) {
    W32(R32(game::kTotalsWord) + kTextAlpha, R32(R32(game::kTotalsWord) + kCandidateAlpha));
    W32(R32(game::kTotalsWord) + kTextY, R32(R32(game::kTotalsWord) + kRowBaseY));
    Grey();
    CallArgs(c, game::kTotalsDraw + 8 * 8, game::kTotals,
             {R32(game::kTotalsWord) + kCandidateTotals, game::kEntryTable, game::kPartListA});
    TotalsLayer(c, 9, kCandidateTotals, kCandidateEdge);
  }
  CallFrom(c, game::kTotalsDraw + 8 * 15, game::kCloseSection);
}

// ---------------------------------------------------------------------------------------------
// The text page panel.
// ---------------------------------------------------------------------------------------------

// The creation: a0 = the `TextPageLayout`.
void F_001CA9E0(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  const i32 count = RS32(layout + 28);
  if (count < 1 || count > 20) return;
  Frame frame(c, 16);
  if (R32(game::kTextPageWord) != 0) {
    const u32 old = R32(R32(game::kTextPageWord) + kPageSlot);
    W32(game::kUpdateWords + 4 * old, 0);
    W32(game::kDrawWords + 4 * old, 0);
    W32(game::kCloseWords + 4 * old, 0);
    CallArgs(c, game::kTextList + 8, game::kHeapFree, {R32(game::kTextPageWord)});
    W32(game::kTextPageWord, 0);
  }
  CallArgs(c, game::kTextList + 16, game::kSlotAllocate, {R32(layout + 32)});
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(game::kUpdateWords + 4 * slot, game::kPageUpdate);
  W32(game::kDrawWords + 4 * slot, game::kPageDraw);
  W32(game::kCloseWords + 4 * slot, kPageClose);
  CallArgs(c, game::kTextList + 24, game::kAllocate, {kPageSize, 0});
  const u32 block = Lo(c, kV0);
  W32(game::kTextPageWord, block);
  if (block == 0) {
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    return;
  }
  const u32 r = R32(game::kTextPageWord);
  W8(r + kMoveRequest, 0);
  W32(r + kPageSlot, slot);
  W8(r + kInputHold, 0);
  W8(r + kFocusGroup, R8(layout + 117));
  W8(r + kFocusMember, R8(layout + 118));
  W8(r + kPageCloseRequest, 0);
  W8(r + kPageFinished, 0);
  W8(r + kPageCrossFading, 1);
  W32(r + kShownPageAlpha, kF0);
  W32(r + kSelectedAlpha, kF0);
  StoreQuad(r + kPageColour, LoadQuad(layout));
  W32(r + kPageX, R32(layout + 16));
  W32(r + kPageY, R32(layout + 20));
  W8(r + kTextMode, R8(layout + 116));
  W32(r + kPageColour + 12, kF0);
  W32(r + kPageCount, R32(layout + 28));
  W8(r + kShownPage, 0);
  W8(r + kSelectedPage, 0);
  W32(r + kFadeStep, FloatDiv(kF128, R32(layout + 24)));
  for (i32 j = 0; j < RS32(R32(game::kTextPageWord) + kPageCount); ++j) {
    lifted::LoopHead(c, game::kTextList);
    W32(R32(game::kTextPageWord) + kPageTexts + 4 * static_cast<u32>(j), R32(layout + 36 + 4 * static_cast<u32>(j)));
  }
}

// The update (a0 = slot, not read): close-all, Up and Down, page moves and the fades.
void F_001CABC0(lifted::Context&) {
  if (R32(game::kLeave) != 0) W8(R32(game::kTextPageWord) + kPageCloseRequest, 1);
  const i32 group = RS8(R32(game::kTextPageWord) + kFocusGroup);
  const bool focus = group == -1 || RS32(game::kCursorCopy + 4 * static_cast<u32>(group)) ==
                                        RS8(R32(game::kTextPageWord) + kFocusMember);
  if (focus && NoDialog() && R8(R32(game::kTextPageWord) + kInputHold) == 0) {
    const u64 pad = R64(game::kMenuPadWord);
    if ((pad & 0x30000040) == 0x40) W8(R32(game::kTextPageWord) + kMoveRequest, 1);
    else if ((pad & 0x30000010) == 0x10) W8(R32(game::kTextPageWord) + kMoveRequest, 2);
  }
  if (R8(R32(game::kTextPageWord) + kMoveRequest) != 0 && R8(game::kPartDataState) == 1) {
    const u32 r = R32(game::kTextPageWord);
    const u32 selected = R8(r + kSelectedPage);
    if (R8(r + kMoveRequest) == 1) {
      W8(r + kSelectedPage, static_cast<i32>(selected) >= RS32(r + kPageCount) - 1 ? 0 : selected + 1);
    } else {
      W8(r + kSelectedPage, (selected != 0 ? selected : R8(r + kPageCount)) - 1);
    }
    W8(R32(game::kTextPageWord) + kPageCrossFading, 1);
    W8(R32(game::kTextPageWord) + kMoveRequest, 0);
  }
  if (R32(game::kDecided) != 0 || R8(R32(game::kTextPageWord) + kPageCloseRequest) != 0) {
    const u32 step = R32(kPageFadeOut);
    for (u32 alpha : {kShownPageAlpha, kSelectedAlpha}) {
      const u32 a = R32(game::kTextPageWord) + alpha;
      const u32 d = FloatSub(R32(a), step);
      W32(a, FloatValue(d) > 0.0f ? d : kF0);
    }
    if (FloatValue(R32(R32(game::kTextPageWord) + kShownPageAlpha)) == 0.0f &&
        FloatValue(R32(R32(game::kTextPageWord) + kSelectedAlpha)) == 0.0f)
      W8(R32(game::kTextPageWord) + kPageFinished, 1);
    return;
  }
  if (R8(R32(game::kTextPageWord) + kPageCrossFading) != 0 && NoDialog()) {
    const u32 r = R32(game::kTextPageWord);
    const u32 down = FloatSub(R32(r + kShownPageAlpha), R32(r + kFadeStep));
    W32(r + kShownPageAlpha, FloatValue(down) > 0.0f ? down : kF0);
    const u32 up = FloatAdd(R32(r + kSelectedAlpha), R32(r + kFadeStep));
    W32(r + kSelectedAlpha, FloatBelow(up, kF128) ? up : kF128);
    if (FloatValue(R32(r + kShownPageAlpha)) == 0.0f && FloatEqual(R32(r + kSelectedAlpha), kF128)) {
      W8(r + kPageCrossFading, 0);
      W8(r + kShownPage, R8(r + kSelectedPage));
      W32(r + kSelectedAlpha, kF0);
      W32(r + kShownPageAlpha, kF128);
    }
  }
}

// The draw (a0 = slot, not read): the shown page and the selected page through a text block in
// the frame.
void F_001CAE50(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 b = frame.Sp();
  CallArgs(c, game::kPageDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 r = R32(game::kTextPageWord);
  W32(b + kTextX, R32(r + kPageX));
  W32(b + kTextY, R32(r + kPageY));
  W32(b + kTextScale, kF1);
  W32(b + kTextR, R32(r + kPageColour + 0));
  W32(b + kTextG, R32(r + kPageColour + 4));
  W32(b + kTextB, R32(r + kPageColour + 8));
  W8(b + kTextBlend, 0x48);
  W8(b + kTextFix, 0);
  W32(b + kTextExtra, 0);
  W8(b + kFlag48, R8(r + kTextMode));
  W8(b + kFlag49, 1);
  if (FloatValue(R32(r + kShownPageAlpha)) != 0.0f) {
    W32(b + kTextAlpha, R32(r + kShownPageAlpha));
    W32(b + kTextPtr, R32(r + kPageTexts + 4 * R8(r + kShownPage)));
    CallArgs(c, game::kPageDraw + 16, game::kDrawText, {b});
  }
  const u32 q = R32(game::kTextPageWord);
  if (FloatValue(R32(q + kSelectedAlpha)) != 0.0f) {
    W32(b + kTextAlpha, R32(q + kSelectedAlpha));
    W32(b + kTextPtr, R32(q + kPageTexts + 4 * R8(q + kSelectedPage)));
    CallArgs(c, game::kPageDraw + 24, game::kDrawText, {b});
  }
  CallFrom(c, game::kPageDraw + 32, game::kCloseSection);
}

// ---------------------------------------------------------------------------------------------
// The selected part label panel.
// ---------------------------------------------------------------------------------------------

// The creation (no arguments): slot 52 and the record, with the texts of the selected slot.
void F_001CAFE8(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kSetupPanel128 + 8, game::kSlotAllocate, {52});
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(game::kUpdateWords + 4 * slot, game::kPartLabelUpdate);
  W32(game::kDrawWords + 4 * slot, game::kPartLabelDraw);
  W32(game::kCloseWords + 4 * slot, kPartLabelClose);
  CallArgs(c, game::kSetupPanel128 + 16, game::kAllocate, {kPartLabelSize, 0});
  const u32 block = Lo(c, kV0);
  if (block == 0) {
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    return;
  }
  W32(game::kPartLabelWord, block);
  const u32 r = R32(game::kPartLabelWord);
  const u32 s = R32(game::kPartSlot);
  W8(r + kPartRefresh, 0);
  W32(r + kPartLabelSlot, slot);
  W8(r + kPartLabelFinished, 0);
  W8(r + kPartCrossFading, 1);
  W32(r + kPartLayerAlpha, kF0);
  W32(r + kPartLayerAlpha + 4, kF0);
  W32(r + kPartLayerText, R32(game::kShownTable + 4 * s));
  W8(r + kFlag49, 1);
  W32(r + kPartLayerText + 4, R32(game::kEntryTable + 4 * s));
  W32(r + kPartLayerContent, 1);
  W32(r + kPartLayerContent + 4, 1);
  W32(r + kTextX, kF48);
  W32(r + kTextY, kF90);
  W32(r + kTextScale, kF1);
  W32(r + kTextR, kF210);
  W32(r + kTextB, kF210);
  W64(r + kTextBlend, (R64(r + kTextBlend) & ~u64{0xFF}) | 0x48);
  W8(r + kTextFix, 0);
  W32(r + kTextG, kF210);
  W32(r + kTextAlpha, kF0);
  W32(r + kTextExtra, 0);
  W8(r + kFlag48, 1);
  if (RS32(game::kPartListA + 4 * s) == -1) W8(R32(game::kPartLabelWord) + kPartCrossFading, 0);
}

// The update (a0 = slot, not read): directions, the change, the fades.
void F_001CB190(lifted::Context&) {
  if (R32(game::kPartLabelWord) == 0) return;
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0xF0) != 0 && (pad & 0x10000000) == 0 && NoDialog()) W8(R32(game::kPartLabelWord) + kPartRefresh, 1);
  if (R8(R32(game::kPartLabelWord) + kPartRefresh) != 0 && R8(game::kPartDataState) == 1) {
    W8(R32(game::kPartLabelWord) + kPartRefresh, 0);
    W8(R32(game::kPartLabelWord) + kPartCrossFading, 1);
    const u32 s = R32(game::kPartSlot);
    W32(R32(game::kPartLabelWord) + kPartLayerText + 4, R32(game::kEntryTable + 4 * s));
    W32(R32(game::kPartLabelWord) + kPartLayerContent + 4, RS32(game::kPartListA + 4 * s) == -1 ? 0xFFFFFFFF : 1);
  }
  if (R32(game::kDecided) != 0) {
    const u32 step = R32(kPartLabelFadeOut);
    for (u32 layer = 0; layer < 2; ++layer) {
      const u32 a = R32(game::kPartLabelWord) + kPartLayerAlpha + 4 * layer;
      const u32 d = FloatSub(R32(a), step);
      W32(a, FloatValue(d) > 0.0f ? d : kF0);
    }
    if (FloatValue(R32(R32(game::kPartLabelWord) + kPartLayerAlpha)) == 0.0f &&
        FloatValue(R32(R32(game::kPartLabelWord) + kPartLayerAlpha + 4)) == 0.0f)
      W8(R32(game::kPartLabelWord) + kPartLabelFinished, 1);
    return;
  }
  if (R8(R32(game::kPartLabelWord) + kPartCrossFading) != 0 && NoDialog()) {
    const u32 a0 = R32(game::kPartLabelWord) + kPartLayerAlpha, a1 = a0 + 4;
    const u32 down = FloatSub(R32(a0), R32(kPartLabelFadeDown));
    W32(a0, FloatValue(down) > 0.0f ? down : kF0);
    const u32 up = FloatAdd(R32(a1), R32(kPartLabelFadeUp));
    W32(a1, FloatBelow(up, kF128) ? up : kF128);
    if (FloatValue(R32(a0)) == 0.0f && FloatEqual(R32(a1), kF128)) {
      const u32 r = R32(game::kPartLabelWord);
      W8(r + kPartCrossFading, 0);
      W32(r + kPartLayerAlpha + 4, kF0);
      W32(r + kPartLayerText, R32(game::kShownTable + 4 * R32(game::kPartSlot)));
      W32(r + kPartLayerContent, R32(r + kPartLayerContent + 4));
      W32(r + kPartLayerAlpha, kF128);
    }
  }
}

// The draw (a0 = slot, not read): the two layers' texts at their alphas.
void F_001CB3C0(lifted::Context& c) {
  if (R32(game::kPartLabelWord) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kPartLabelDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  for (u32 layer = 0; layer < 2; ++layer) {
    const u32 r = R32(game::kPartLabelWord);
    const u32 alpha = R32(r + kPartLayerAlpha + 4 * layer);
    if (IntFromFloat(alpha) == 0 || RS32(r + kPartLayerContent + 4 * layer) == -1) continue;
    W32(R32(game::kPartLabelWord) + kTextAlpha, alpha);
    W32(R32(game::kPartLabelWord) + kTextPtr, R32(R32(game::kPartLabelWord) + kPartLayerText + 4 * layer));
    CallArgs(c, game::kPartLabelDraw + 16 + 8 * layer, game::kDrawText, {R32(game::kPartLabelWord)});
  }
  CallFrom(c, game::kPartLabelDraw + 32, game::kCloseSection);
}

// ---------------------------------------------------------------------------------------------
// The setup window label panel.
// ---------------------------------------------------------------------------------------------

// The creation (no arguments): slot 79, the record and its window layout, then the window.
void F_001CB4C8(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kLabelCreate + 8, game::kSlotAllocate, {79});
  const i32 claimed = V0(c);
  if (claimed < 0) return;
  const u32 slot = static_cast<u32>(claimed);
  W32(game::kUpdateWords + 4 * slot, game::kLabelUpdate1CB6C8);
  W32(game::kDrawWords + 4 * slot, game::kLabelDraw1CB818);
  W32(game::kCloseWords + 4 * slot, kLabelClose);
  CallArgs(c, game::kLabelCreate + 16, game::kAllocate, {kLabelSize, 0});
  const u32 block = Lo(c, kV0);
  if (block == 0) {
    W32(game::kUpdateWords + 4 * slot, 0);
    W32(game::kDrawWords + 4 * slot, 0);
    W32(game::kCloseWords + 4 * slot, 0);
    return;
  }
  W32(game::kWindowLabelWord, block);
  const u32 r = R32(game::kWindowLabelWord);
  W8(r + kLabelFinished, 0);
  W32(r + kLabelSlot, slot);
  W32(r + kLabelFrames, 0);
  W32(r + kLabelCloseRequest, 0);
  W8(r + kLabelFadingIn, 1);
  W8(r + kFlag49, 1);
  W8(r + kFlag48, 0);
  W32(r + kLabelBaseY, kF232);
  W32(r + kTextR, kF210);
  W32(r + kTextX, kF376);
  W32(r + kTextY, kF232);
  W32(r + kTextScale, kF1);
  W64(r + kTextBlend, (R64(r + kTextBlend) & ~u64{0xFF}) | 0x48);
  W32(r + kTextB, kF210);
  W32(r + kTextG, kF210);
  W32(r + kTextAlpha, kF0);
  W32(r + kTextExtra, 0);
  W8(r + kTextFix, 0);
  const u32 l = r + kLayout;
  W8(l + 76, 2);
  W32(l + 0, kF368);
  W32(l + 4, kF224);
  W32(l + 8, kF624);
  W32(l + 12, kF376);
  W32(l + 20, kF16);
  W32(l + 24, kF5);
  W32(l + 28, kF50);
  W32(l + 16, kF16);
  W32(l + 56, 0xFFFFFFFF);
  W8(l + 77, 0xFF);
  W32(l + 60, 0xFFFFFFFF);
  W32(l + 64, 78);
  W32(l + 32, kF2);
  W32(l + 36, kF99);
  W32(l + 40, kF119);
  W32(l + 44, kF64);
  W32(l + 48, kF1);
  W32(l + 52, kFM1);
  W32(l + 72, 0xFFFFFFFF);
  W32(l + 68, 1);
  PutArgs(c, {l});
  frame.Leave();
  lifted::TailCall(c, game::kBorderedWindow);
}

// The update (a0 = slot, not read): triangle, fades and frame count.
void F_001CB6C8(lifted::Context&) {
  if (R32(game::kWindowLabelWord) == 0) return;
  if ((R64(game::kMenuPadWord) & 0x30000000) == 0x10000000 && R32(R32(game::kWindowLabelWord) + kLabelFrames) != 0 &&
      NoDialog())
    W32(R32(game::kWindowLabelWord) + kLabelCloseRequest, 1);
  const u32 alpha = R32(game::kWindowLabelWord) + kTextAlpha;
  if (R32(game::kDecided) != 0 || R32(R32(game::kWindowLabelWord) + kLabelCloseRequest) != 0) {
    const u32 d = FloatSub(R32(alpha), R32(kLabelFadeOut));
    W32(alpha, FloatValue(d) > 0.0f ? d : kF0);
    if (FloatValue(R32(alpha)) == 0.0f) W8(R32(game::kWindowLabelWord) + kLabelFinished, 1);
  } else if (R8(R32(game::kWindowLabelWord) + kLabelFadingIn) != 0 && NoDialog()) {
    const u32 up = FloatAdd(R32(alpha), R32(kLabelFadeIn));
    W32(alpha, FloatBelow(up, kF128) ? up : kF128);
  }
  if (R32(R32(game::kWindowLabelWord) + kLabelFrames) <= 999999 && NoDialog())
    W32(R32(game::kWindowLabelWord) + kLabelFrames, R32(R32(game::kWindowLabelWord) + kLabelFrames) + 1);
}

// The draw (a0 = slot, not read): the eight label lines and the short text on lines 2 to 4.
void F_001CB818(lifted::Context& c) {
  if (R32(game::kWindowLabelWord) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kLabelDraw1CB818 + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  W32(R32(game::kWindowLabelWord) + kTextY, R32(R32(game::kWindowLabelWord) + kLabelBaseY));
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kLabelDraw1CB818);
    W32(R32(game::kWindowLabelWord) + kTextPtr, game::kNameTexts + 44 * i);
    CallArgs(c, game::kLabelDraw1CB818 + 16, game::kDrawText, {R32(game::kWindowLabelWord)});
    if (i >= 2 && i <= 4) {
      const u32 kept = R32(R32(game::kWindowLabelWord) + kTextX);
      W32(R32(game::kWindowLabelWord) + kTextX, R32(kShortTextX));
      W32(R32(game::kWindowLabelWord) + kTextPtr, kShortText);
      CallArgs(c, game::kLabelDraw1CB818 + 24, game::kDrawText, {R32(game::kWindowLabelWord)});
      W32(R32(game::kWindowLabelWord) + kTextX, kept);
    }
    const u32 y = R32(game::kWindowLabelWord) + kTextY;
    W32(y, FloatAdd(R32(y), i == 1 || i == 4 ? kF24 : kF16));
  }
  CallFrom(c, game::kLabelDraw1CB818 + 32, game::kCloseSection);
}

// The totals: a0 = block of eleven words, a1 = part record table, a2 = part list.
void F_001CC3E8(lifted::Context& c) {
  const u32 block = Lo(c, kA0), table = Lo(c, kA1), list = Lo(c, kA2);
  Frame frame(c, 16);
  CallSites site(game::kTotals + 8);
  auto occupied = [list](u32 s) { return RS32(list + 4 * s) != -1; };
  auto part = [table](u32 s) { return R32(table + 4 * s); };
  CallArgs(c, site.Next(), game::kD580, {list, table});
  W32(block + 0, Lo(c, kV0));
  CallArgs(c, site.Next(), game::kFirstTotal, {list, table, 1});
  W32(block + 4, Lo(c, kV0));
  W32(block + 8, occupied(6) ? R16(part(6) + 128) : 0);
  W32(block + 12, occupied(3) ? R16(part(3) + 138) : 0);
  W32(block + 16, R16(part(1) + 136));
  CallArgs(c, site.Next(), game::kD200, {list, table});
  W32(block + 20, Lo(c, kV0));
  CallArgs(c, site.Next(), game::kD168, {list, table});
  W32(block + 24, Lo(c, kV0));
  const u32 ratio_site = site.Next();
  u32 seventh = 0;
  if (occupied(3)) {
    seventh = 10 * (R16(part(3) + 140) + R16(part(3) + 158));
    if (occupied(4)) {
      CallArgs(c, ratio_site, game::kFirstTotal, {game::kPartList2, table, 1});
      const u32 d = Lo(c, kV0);
      const u32 f = R16(part(4) + 128);
      const u32 q = FloatDiv(FloatFromInt(f), FloatFromInt(d));
      seventh += IntFromFloat(FloatMul(kF1000, q));
    }
  }
  W32(block + 28, seventh);
  CallArgs(c, site.Next(), game::kThirdTotal, {list, table});
  W32(block + 32, Lo(c, kV0));
  CallArgs(c, site.Next(), game::kFirstTotal, {list, table, 0});
  W32(block + 36, Lo(c, kV0));
  CallArgs(c, site.Next(), game::kSecondTotal, {list, table});
  W32(block + 40, Lo(c, kV0));
}

// The close routines of the panel family (a0 = slot, not read).
void F_001CA968(lifted::Context& c) {
  ClosePanel(c, game::kSecondListClose, game::kListWord, kListFinished, kListSlot);
}
void F_001CAF80(lifted::Context& c) { ClosePanel(c, 0x001CAF80, game::kTextPageWord, 54, 20); }
void F_001CB460(lifted::Context& c) { ClosePanel(c, 0x001CB460, game::kPartLabelWord, 124, 84); }
void F_001CB938(lifted::Context& c) { ClosePanel(c, 0x001CB938, game::kWindowLabelWord, 160, 148); }
void F_001CC380(lifted::Context& c) { ClosePanel(c, 0x001CC380, game::kTotalsWord, 181, 156); }

// The second parameter list panel's close request (no arguments).
void F_001CA9D0(lifted::Context&) {
  const u32 r = R32(game::kListWord);
  if (r != 0) W8(R32(game::kListWord) + kCloseState, 2);
}

// ---------------------------------------------------------------------------------------------
// The preview panel's draw: a0 = the slot the draw pass calls it for. Frame 288 bytes, the
// matrices M0, M1 and M2 at sp + 0, + 64 and + 128; the loop over the four groups of the taken-over
// slot charges a unit a pass at the entry. The two skip rules of the category-12 tree whose tested
// value is the panel record's address never skip and are left out.
// ---------------------------------------------------------------------------------------------

namespace {

constexpr u32 kHideCounter = 0x3D2C, kItemMatrix = 0x3C90, kItemColour = 0x3D00, kSecondGroup = 0x3DAE;
constexpr u64 kTest1 = 0x7100F;
constexpr u64 kNarrowScissor = 304u | 639ull << 16 | 0ull << 32 | 223ull << 48;
constexpr u64 kFullScissor = 0u | 639ull << 16 | 0ull << 32 | 223ull << 48;

// The two tables of palette group `from` of the record sent to the GS addresses of entry `to`.
void Palettes(Context& c, u32 site, u32 from, u32 to) {
  const u32 entry = game::kClutTable + 4 * to;
  CallArgs(c, site, game::kLinkPicture,
           {from, static_cast<u32>(RS16(entry)), 1, 0, 0, 0, 16, 16});
  CallArgs(c, site + 8, game::kLinkPicture,
           {from + 1024, static_cast<u32>(RS16(entry + 2)), 1, 0, 0, 0, 16, 4});
}

bool Group(i32 g) { return g >= 0 && g <= 3; }

}  // namespace

void F_001CDF18(lifted::Context& c) {
  const u32 slot = Lo(c, kA0);
  if (RS32(game::kListState) == 1) return;
  if (R32(PanelBlock() + kHideCounter) != 0) return;
  Frame frame(c, 288);
  const u32 entry = game::kPreviewDraw;
  const u32 m0 = frame.Sp(), m1 = m0 + 64, m2 = m0 + 128;
  ChainRegister(c, entry + 8, 0x47, kTest1);
  CallArgs(c, entry + 16, game::kVuBase, {PanelBlock() + kPanelMatrixB, 1, 0});
  CallArgs(c, entry + 24, game::kIdentity4, {m0});
  CallArgs(c, entry + 32, game::kRotate, {m0, m0, DataBlock() + kAngles});
  CallArgs(c, entry + 40, game::kTranslate, {m0, m0, DataBlock() + kOffset});
  if (R32(PanelBlock() + kFrameCount) > 18) ChainRegister(c, entry + 48, 0x40, kNarrowScissor);

  auto S = [] { return RS32(game::kPartSlot); };
  auto B = [] { return RS8(PanelBlock() + kSecondGroup); };
  if (slot != R32(PanelBlock() + kSecondSlot)) {
    for (u32 i = 0; i < 4; ++i) {
      lifted::LoopHead(c, entry);
      if (static_cast<i32>(i) == S()) continue;
      Palettes(c, entry + 56, PanelBlock() + 1280 * i, i);
    }
  } else {
    if (Group(S())) Palettes(c, entry + 72, PanelBlock() + kExtraColourTable, static_cast<u32>(S()));
    if (B() != S() && Group(B())) Palettes(c, entry + 88, PanelBlock() + kExtraColourTable, static_cast<u32>(B()));
  }

  W32(PanelBlock() + kPartCounter, 0);
  CallArgs(c, entry + 104, game::kMachineDraw, {R32(DataBlock() + kModelEntry) + 16, m0, slot});

  auto word = [](u32 cat) { return RS32(PanelBlock() + kShownParts + 4 * cat); };
  auto k_is = [](i32 cat) { return RS32(game::kTreeSlot) == cat ? 1u : 0u; };
  auto tree = [&](u32 site, u32 data_offset, u32 array, u32 cat, u32 variant, u32 flag) {
    W32(PanelBlock() + kPartCounter, 0);
    const u32 w = R32(DataBlock() + data_offset);
    CallArgs(c, site, game::kTreeDraw, {w, w + 16, PanelBlock() + array, cat, variant, flag, slot});
  };
  if (word(2) != -1 && word(9) != -1 && (R8(game::kMountFlags) & 1) != 0)
    tree(entry + 112, 0x8100, 0x2610, 9, 0, k_is(9));
  if (word(2) != -1 && word(9) != -1 && (R8(game::kMountFlags) & 1) != 0)
    tree(entry + 120, 0x8150, 0x29D0, 9, 1, k_is(9));
  if (word(2) != -1 && word(12) != -1 && R8(game::kModeByte) == 0) tree(entry + 128, 0x8240, 0x3510, 12, 0, k_is(12));
  if (word(2) != -1 && word(13) != -1 && (R8(game::kMountFlags) & 2) != 0)
    tree(entry + 136, 0x8290, 0x38D0, 13, 0, k_is(13));
  if (word(10) != -1) tree(entry + 144, 0x81A0, 0x2D90, 10, 0, RS8(game::kCurrentPairFlag) != 0 ? 1 : k_is(10));
  if (word(11) != -1) tree(entry + 152, 0x81F0, 0x3150, 11, 0, RS8(game::kCurrentPairFlag) != 0 ? 1 : k_is(11));

  const i32 k = RS32(game::kTreeSlot);
  if (static_cast<u32>(k - 5) <= 3 &&
      RS32(PanelBlock() + kShownParts + 4 * static_cast<u32>(RS32(game::kTreeSlot))) != -1) {
    CallArgs(c, entry + 160, game::kProduct, {m1, PanelBlock() + kPanelMatrixA, PanelBlock() + kItemMatrix});
    CallArgs(c, entry + 168, game::kProduct, {m2, game::kWorldToScreen, PanelBlock() + kItemMatrix});
    CallArgs(c, entry + 176, game::kVuPart, {m2, 1, 0});
    CallArgs(c, entry + 184, game::kVuRows, {m1, 1, 0});
    CallArgs(c, entry + 192, game::kVuColour, {PanelBlock() + kItemColour, 1, 0});
    CallFrom(c, entry + 200, game::kCallTag);
    CallArgs(c, entry + 208, game::kMeshPacket,
             {R32(DataBlock() + kPairs + 4 + 8 * static_cast<u32>(RS32(game::kTreeSlot))), 0, 0, 0, 0});
    CallFrom(c, entry + 216, game::kCloseSection);
  }

  if (slot == R32(PanelBlock() + kSecondSlot)) {
    if (Group(S())) Palettes(c, entry + 224, PanelBlock() + 1280 * static_cast<u32>(S()), static_cast<u32>(S()));
    if (B() != S() && Group(B()))
      Palettes(c, entry + 240, PanelBlock() + 1280 * static_cast<u32>(B()), static_cast<u32>(B()));
  }
  if (R32(PanelBlock() + kFrameCount) >= 19) ChainRegister(c, entry + 256, 0x40, kFullScissor);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C9B20, F_001C9B20, nullptr, 344},
    {0x001C9C78, F_001C9C78, nullptr, 560},
    {0x001C9EA8, F_001C9EA8, nullptr, 88},
    {0x001C9F00, F_001C9F00, nullptr, 2664},
    {0x001CA968, F_001CA968, nullptr, 104},
    {0x001CA9D0, F_001CA9D0, nullptr, 16},
    {0x001CA9E0, F_001CA9E0, nullptr, 480},
    {0x001CABC0, F_001CABC0, nullptr, 656},
    {0x001CAE50, F_001CAE50, nullptr, 304},
    {0x001CAF80, F_001CAF80, nullptr, 104},
    {0x001CAFE8, F_001CAFE8, nullptr, 424},
    {0x001CB190, F_001CB190, nullptr, 560},
    {0x001CB3C0, F_001CB3C0, nullptr, 160},
    {0x001CB460, F_001CB460, nullptr, 104},
    {0x001CB4C8, F_001CB4C8, nullptr, 512},
    {0x001CB6C8, F_001CB6C8, nullptr, 336},
    {0x001CB818, F_001CB818, nullptr, 288},
    {0x001CB938, F_001CB938, nullptr, 104},
    {0x001CB9A0, F_001CB9A0, nullptr, 344},
    {0x001CBAF8, F_001CBAF8, nullptr, 552},
    {0x001CBD20, F_001CBD20, nullptr, 1632},
    {0x001CC380, F_001CC380, nullptr, 104},
    {0x001CC3E8, F_001CC3E8, nullptr, 392},
    {0x001CC570, F_001CC570, nullptr, 568},
    {0x001CC7A8, F_001CC7A8, nullptr, 6000},
    {0x001CDF18, F_001CDF18, nullptr, 2000},
};
// clang-format on
