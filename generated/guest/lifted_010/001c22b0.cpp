// The setup model object and the setup screen's shared widgets (guest 0x1c22b0-0x1c628f): the
// model object's create and close over its 1680-byte record `SetupModelRecord` (word 0x4414d4),
// the first parse of the screen's first part-data file and the start of a part-data read, the
// update and the draw with its part-tree and single-mesh draws; the item count tables' wrapping
// searches and flat-index sums; the part selection stepping; the caption line's two creators and
// the setup screen line's update over the 736-byte `CaptionLine` (word 0x4414d8); the direction
// arrow indicator `MenuIndicator` (table 0x1d1e900): create, update, draw, close and six setters;
// the part-change notices.
//
// How these functions are written:
//  - The create keeps the 128 bytes of base matrices A and B in a frame of its own, 144 bytes:
//    the matrices at sp + 0 and sp + 64, where the copy routine reads them.
//  - The create clears the four picture-copy words (+1636 to +1648) after the allocation, since
//    the close frees every non-zero one; and when object slot 11 is taken (the allocator answers
//    -1) it returns at once, before it installs anything or allocates.
//  - The update's calls stand at entry + 8 n, n counting the calls in the order its phases write
//    them: 1 the first parse, 2 and 3 the load step's read start and parameter rebuild, 4 the change
//    gate's read start; the block swap's 5 release of the old block, 6 first model search, 7 to 10
//    releases of the slot's first and second block and of pair 10's and pair 11's extra block, 11
//    and 12 the first copy's allocation and copy, 13 to 15 the second copy of slots 5 to 9, 16 to
//    19 the extra model's search, allocations (slot other than 10, slot 10) and copy; the tree
//    selection's 20 to 23 searches of the first to fourth tree and 24 the second tree of slots 10
//    to 13; the picture uploads' 25 search and 26 upload of the loop, 27 the menu picture and 28
//    the slot-10 picture; the picture copies' 29 to 31 re-uploads (copies, menu picture, slot-10
//    picture), 32 to 35 the release, search, allocation and copy of the copy loop, 36 to 39 the
//    slot-11 copy's search, release, allocation and copy; the base matrices' 40 to 43 identity and
//    rotation of tree 1 and tree 2, 44 and 45 their translations; 46 and 47 the walks of tree 1
//    and tree 2.
//  - The update walks a part tree only while its file word lies inside the current part-data
//    block (word 0x4414a0, 0x48000 bytes): a word left pointing into a released block, or 0, is
//    not walked (its counter reset and walk both left out, its matrices left as they were).
//  - The draw's calls stand at entry + 8 n in the order its steps write them: 1 the colour, 2 the
//    test register, 3 base matrix B, 4 the model's scissor, 5 and 6 the model's projection and
//    product, 7 and 8 the two tree draws, 9 the single-mesh draw, 10 and 11 the default projection
//    and product, 12 the full-screen scissor; the far plane lies in the stack word at sp + 0 of its
//    16-byte frame. The part-tree draw's: 1 and 2 the two products, 3 and 4 the uploads, 5 to 7 the
//    call tag, the mesh and the return tag, 8 and 9 the child and the sibling; the single-mesh
//    draw's: 1 and 2 the products, 3 and 4 the uploads, 5 the mesh set. Both keep their two local
//    matrices in a 144-byte frame, L0 at sp + 0 and L1 at sp + 64.
//  - The draw skips a tree whose file word lies outside the current part-data block, as the
//    update does. The single-mesh draw whose model data has a first word of 0 (no mesh packet
//    follows) sends its second upload as a plain one (a1 = 1, a2 = 0), not as the CALL into the
//    packet that nothing would fill or close.
//  - A caption line creator whose object slot is taken (the allocator answers -1) stops the run
//    (lifted::UnknownCase, the creator, index -1): what it does then is not known.
//  - The arrow's create refuses (returns before it writes anything) when all five table entries
//    are in use or the layout's slot is taken. The update, draw and close of a slot that no
//    registered arrow has return at once.
//  - The notices build their `DialogLayoutBlock` at sp + 0 of a 112-byte frame and keep the
//    centred x of a line in the float at sp + 96. Their texts are the lines of message group 2,
//    line n being the n-th text of the group. The mask notice's calls stand at entry + 8 (the
//    message search), + 16 and + 24 (centring, one-line dialog of mask 1), + 32, + 40, + 48 (the
//    multi-line dialogs of masks 3, 5, 7); the confirm notice's at entry + 8 (the search), + 16
//    (the centring of line 1: category 3 with a part in slot 4 and the type byte at 0x421f18 3
//    or 4), + 24, + 32, + 40 (category 2's lines 2, 4, 5), + 48, + 56 (line 6 for categories 10
//    and 11), + 64, + 72 (lines 7 and 8: no part before or now, the same part as before), + 80,
//    + 88 (line 4 for the two slot-3 corrections), + 96 (the two-line dialog) and + 104 (the
//    one-line dialog).
//  - The first parse's calls stand at entry + 8 (the picture search), + 16 (the copy's
//    allocation), + 24 (the copy), + 32, + 40, + 48 (the first, second and third part-tree
//    searches) and + 56 (the model-data search).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The menu object table and the routines of the menu object system.
constexpr u32 kRegTest1 = 0x47, kRegScissor1 = 0x40;

// The model object's routines and globals.
constexpr u32 kEmptyFile = 3780;
constexpr u32 kPictureCopySize = 0x18000, kBlockSize = 0x48000, kSkippedPicture = 119;
constexpr u32 kModelSlot = 11, kRecordSize = 1680;

// SetupModelRecord.
constexpr u32 kSlot = 0, kBaseA = 16, kBaseB = 80, kColour = 1488, kFade = 1500, kAngles = 1504,
              kTranslation = 1536, kAlphaNormal = 1552, kAlphaAdditive = 1560, kCentreX = 1568, kCentreY = 1572,
              kDepth = 1576, kOffsetX = 1580, kOffsetY = 1584, kRestX = 1588, kLeftX = 1592, kRightX = 1596,
              kRestY = 1600, kUpperY = 1604, kLowerY = 1608, kMeshEntry = 1624, kTree1 = 1628, kTree2 = 1632,
              kPictures = 1636, kTree1Matrices = 144, kTree2Matrices = 1168, kPartCounter = 1620;
constexpr u32 kSwapMode = 1661, kShownSlot = 1662, kSwapDirection = 1663, kExitLatch = 1664, kSlidIn = 1668,
              kChangeRequest = 1669;

// SelectionViewRecord.
constexpr u32 kViewDepth = 120, kViewX = 124, kViewY = 126;

// MenuDataBlock.
constexpr u32 kSlot10Flag = 0x8B50, kModelSlotTable = 0xA2F0, kSlot10Picture = 0xA360;

// PartDataBlock: the size and offset words of entry k.
constexpr u32 kEntrySizes = 0x14, kEntryOffsets = 0x34;
constexpr u32 kKindModel = 0, kKindPicture = 1, kKindTree = 2;

// EE single-precision bit patterns of the immediates.
constexpr u32 kF0 = 0x00000000, kF15 = 0x41700000, kF75 = 0x42960000, kF95 = 0x42BE0000, kF115 = 0x42E60000,
              kF128 = 0x43000000, kF4 = 0x40800000, kFMinus4 = 0xC0800000, kF6 = 0x40C00000, kFMinus6 = 0xC0C00000,
              kF1 = 0x3F800000, kF0_5 = 0x3F000000, kF512 = 0x44000000, kF1728 = 0x44D80000, kF1936 = 0x44F20000,
              kF2048 = 0x45000000, kF65536 = 0x47800000, kF142 = 0x430E0000, kF172 = 0x432C0000, kF202 = 0x434A0000;

// The position of the next entry of kind in block from position first on (the kind search).
i32 Search(Context& c, u32 site, u32 block, u32 first, u32 kind) {
  CallArgs(c, site, game::kFindEntry, {block, first, kind});
  return V0(c);
}

u32 EntryAddress(u32 block, i32 k) { return block + R32(block + kEntryOffsets + 4 * static_cast<u32>(k)); }
u32 EntrySize(u32 block, i32 k) { return R32(block + kEntrySizes + 4 * static_cast<u32>(k)); }

u32 Smaller(u32 a, u32 b) { return FloatBelow(b, a) ? b : a; }
u32 Larger(u32 a, u32 b) { return FloatBelow(a, b) ? b : a; }

u32 Record() { return R32(game::kRecordPtr); }
bool EmptySlot(u32 slot) { return RS32(game::kPartListA + 4 * slot) == -1; }

// The update's call sites: entry + 8 n (the slice's opening comment lists n).
constexpr u32 UpdateSite(u32 n) { return game::kModelUpdate + 8 * n; }

void Upload(Context& c, u32 site, u32 picture, u32 clut) { CallArgs(c, site, game::kUpload, {picture, 0, clut, 0, 0}); }

// One step of the coordinate field toward stop: up by a positive step to the smaller of the two,
// down by a negative one to the larger.
void Move(u32 field, u32 step, bool up, u32 stop) {
  const u32 moved = FloatAdd(R32(field), step);
  W32(field, up ? Smaller(moved, stop) : Larger(moved, stop));
}

// The swap animation's step and the direction input.
void SwapAnimation(Context& c) {
  const u32 r = Record();
  const u32 mode = R8(r + kSwapMode);
  if (R8(game::kDialog) != 0) return;
  const u32 direction = R8(r + kSwapDirection);
  if (mode == 1) {
    W32(r + kFade, Smaller(FloatAdd(R32(r + kFade), R32(game::kFadeInStep43FB2C)), kF128));
    switch (direction) {
      case 0: Move(r + kCentreY, kF4, true, R32(r + kRestY)); break;
      case 1: Move(r + kCentreY, kFMinus4, false, R32(r + kRestY)); break;
      case 2: Move(r + kCentreX, kFMinus6, false, R32(r + kRestX)); break;
      case 3: Move(r + kCentreX, kF6, true, R32(r + kRestX)); break;
      default: break;
    }
    if (FloatEqual(R32(r + kCentreX), R32(r + kRestX)) && FloatEqual(R32(r + kCentreY), R32(r + kRestY)) &&
        FloatEqual(R32(r + kFade), kF128)) {
      if (R8(r + kSlidIn) != 0) W32(game::kScreenState, 2);
      W8(r + kSlidIn, 1);
      W8(r + kSwapMode, 255);
    }
  } else if (mode == 0) {
    W32(r + kFade, Larger(FloatSub(R32(r + kFade), R32(game::kFadeOutStep43FB30)), kF0));
    switch (direction) {
      case 0: Move(r + kCentreY, kF4, true, R32(r + kLowerY)); break;
      case 1: Move(r + kCentreY, kFMinus4, false, R32(r + kUpperY)); break;
      case 2: Move(r + kCentreX, kFMinus6, false, R32(r + kLeftX)); break;
      case 3: Move(r + kCentreX, kF6, true, R32(r + kRightX)); break;
      default: break;
    }
    const u32 x = R32(r + kCentreX), y = R32(r + kCentreY);
    const bool at_bound = FloatEqual(y, R32(r + kUpperY)) || FloatEqual(y, R32(r + kLowerY)) ||
                          FloatEqual(x, R32(r + kRightX)) || FloatEqual(x, R32(r + kLeftX));
    if (at_bound && FloatEqual(R32(r + kFade), kF0) && RS8(game::kPartDataState) == 1) {
      W8(r + kSwapMode, 1);
      W8(game::kAssemblyCheckRequest, 1);
      switch (direction) {
        case 0: W32(r + kCentreY, R32(r + kUpperY)); break;
        case 1: W32(r + kCentreY, R32(r + kLowerY)); break;
        case 2: W32(r + kCentreX, R32(r + kRightX)); break;
        default: W32(r + kCentreX, R32(r + kLeftX)); break;
      }
    }
  }
}

void DirectionInput() {
  const u64 pad = R64(game::kMenuPadWord);
  constexpr u64 kBlocking = 0x30002000;
  const u64 bits[4] = {0x10, 0x40, 0x20, 0x80};
  for (u32 d = 0; d < 4; ++d) {
    if ((pad & (kBlocking | bits[d])) == bits[d] && R8(game::kDialog) == 0) {
      const u32 r = Record();
      W8(r + kSwapMode, 0);
      W8(r + kSwapDirection, d);
      W8(r + kChangeRequest, 1);
      return;
    }
  }
}

// The rebuild's block swap and model slot copies.
void BlockSwap(Context& c) {
  CallArgs(c, UpdateSite(5), game::kHeapFree, {R32(game::kCurrentBlock)});
  const u32 b = R32(game::kNewBlock);
  W32(game::kCurrentBlock, b);
  const i32 k0 = Search(c, UpdateSite(6), b, 0, kKindModel);
  const u32 s = R32(game::kPartSlot);
  W32(Record() + kMeshEntry, EntryAddress(b, k0));
  if (EmptySlot(s)) {
    W32(Record() + kDepth, kF15);
    return;
  }
  const u32 view = R32(game::kEntryTable + 4 * s);
  const u32 r = Record();
  W32(r + kOffsetX, FloatFromInt(static_cast<u32>(RS16(view + kViewX))));
  W32(r + kOffsetY, FloatFromInt(static_cast<u32>(RS16(view + kViewY))));
  W32(r + kDepth, R32(view + kViewDepth));
  const u32 t = R32(game::kDataWord) + kModelSlotTable;
  const bool pair_slot = s >= 5 && s <= 9;
  const bool second = RS8(game::kCurrentPairFlag) != 0;
  CallArgs(c, UpdateSite(7), game::kHeapFree, {R32(t + 8 * s)});
  if (pair_slot) {
    CallArgs(c, UpdateSite(8), game::kHeapFree, {R32(t + 8 * s + 4)});
  } else if (second) {
    if (s != 10) {
      CallArgs(c, UpdateSite(9), game::kHeapFree, {R32(t + 80)});
    } else {
      CallArgs(c, UpdateSite(10), game::kHeapFree, {R32(t + 88)});
    }
  }
  CallArgs(c, UpdateSite(11), game::kAllocate, {R32(game::kBlockSizes + 4 * s), 1});
  const u32 x = Lo(c, kV0);
  W32(t + 8 * s, x);
  CallArgs(c, UpdateSite(12), game::kMemCopy, {x, EntryAddress(b, k0), EntrySize(b, k0)});
  if (pair_slot) {
    const i32 k1 = Search(c, UpdateSite(13), b, static_cast<u32>(k0 + 1), kKindModel);
    CallArgs(c, UpdateSite(14), game::kAllocate, {R32(game::kBlockSizes + 4 * s), 1});
    const u32 y = Lo(c, kV0);
    W32(t + 8 * s + 4, y);
    CallArgs(c, UpdateSite(15), game::kMemCopy, {y, EntryAddress(b, k1), EntrySize(b, k1)});
  } else if (second) {
    const i32 k1 = Search(c, UpdateSite(16), b, static_cast<u32>(k0 + 1), kKindModel);
    u32 y = 0;
    if (s != 10) {
      CallArgs(c, UpdateSite(17), game::kAllocate, {R32(game::kBlockSizes + 40), 1});
      y = Lo(c, kV0);
      W32(t + 80, y);
    } else {
      CallArgs(c, UpdateSite(18), game::kAllocate, {R32(game::kBlockSizes + 44), 1});
      y = Lo(c, kV0);
      W32(t + 88, y);
    }
    CallArgs(c, UpdateSite(19), game::kMemCopy, {y, EntryAddress(b, k1), EntrySize(b, k1)});
  }
}

// The rebuild's part-tree selection.
void TreeSelection(Context& c) {
  const u32 s = R32(game::kPartSlot);
  if ((s >= 5 && s <= 8) || s > 13) return;
  if (RS32(game::kPartListB + 4 * s) == -1) return;
  const u32 b = R32(game::kCurrentBlock);
  const i32 k0 = Search(c, UpdateSite(20), b, 0, kKindTree);
  const bool second = RS8(game::kCurrentPairFlag) != 0;
  i32 first = k0, k3 = 0;
  if (s == 9 || second) {
    const i32 k1 = Search(c, UpdateSite(21), b, static_cast<u32>(k0 + 1), kKindTree);
    first = Search(c, UpdateSite(22), b, static_cast<u32>(k1 + 1), kKindTree);
    if (second) k3 = Search(c, UpdateSite(23), b, static_cast<u32>(first + 1), kKindTree);
  } else if (s >= 10) {
    first = Search(c, UpdateSite(24), b, static_cast<u32>(k0 + 1), kKindTree);
  }
  W32(Record() + kTree1, EntryAddress(R32(game::kCurrentBlock), first));
  if (second) W32(Record() + kTree2, EntryAddress(b, k3));
}

// The picture uploads at the end of a rebuild.
void RebuildUploads(Context& c) {
  const u32 i = R32(game::kPartSlot);
  const u32 direction = R8(Record() + kSwapDirection);
  const u32 menu = R32(game::kDataWord);
  if ((direction == 2 || direction == 3) && !EmptySlot(i)) {
    const u32 b = R32(game::kCurrentBlock);
    u32 start = 0;
    for (u32 n = 0; n < 4; ++n) {
      lifted::LoopHead(c, game::kModelUpdate);
      const i32 k = Search(c, UpdateSite(25), b, start, kKindPicture);
      if (k < 0) break;
      u32 clut = 1;
      if (i == 0 || i == 1 || i == 3) {
        clut = 0;
      } else if (i == 2) {
        clut = n == 3 ? 1 : 0;
      } else if (i == 4) {
        clut = R8(Record() + kShownSlot) == 3 ? 0 : 1;
      }
      Upload(c, UpdateSite(26), EntryAddress(b, k), clut);
      start = static_cast<u32>(k) + 1;
    }
    if (i == 2) Upload(c, UpdateSite(27), R32(game::kDataWord), 1);
  }
  if (RS8(game::kCurrentPairFlag) == 0 && RS8(game::kSlot10Enable) == 1 && i == 10) {
    const u32 q = R32(menu + kSlot10Picture);
    if (q != 0) Upload(c, UpdateSite(28), q, 1);
  }
}

// The picture copies' re-upload and refresh.
void PictureCopies(Context& c) {
  const bool confirm = (R64(game::kMenuPadWord) & 0x20000000) != 0;
  if (!(confirm && RS8(game::kConfirmHeld) == 0)) {
    if (R8(Record() + kShownSlot) == R32(game::kPartSlot)) return;
    if (R8(game::kAssemblyCheckRequest) != 2) return;
  }
  if (R8(game::kDialog) != 0) return;
  const u32 menu = R32(game::kDataWord);
  if (!confirm) {
    const u32 h = R8(Record() + kShownSlot);
    if (!EmptySlot(h)) {
      for (u32 n = 0; n < 4; ++n) {
        lifted::LoopHead(c, game::kModelUpdate);
        const u32 p = R32(Record() + kPictures + 4 * n);
        if (p != 0) Upload(c, UpdateSite(29), p, (h >= 4 || (h == 2 && n == 3)) ? 1 : 0);
      }
      Upload(c, UpdateSite(30), menu, 1);
    }
    if (RS8(game::kCurrentPairFlag) == 0 && RS8(game::kSlot10Enable) == 1 && R8(game::kSlot10Mark) != 1 && h == 10) {
      const u32 q = R32(menu + kSlot10Picture);
      if (q != 0) Upload(c, UpdateSite(31), q, 1);
    }
  }
  const u32 i = R32(game::kPartSlot);
  if (!EmptySlot(i)) {
    for (u32 n = 0; n < 4; ++n) {
      lifted::LoopHead(c, game::kModelUpdate);
      const u32 word = Record() + kPictures + 4 * n;
      if (R32(word) != 0) {
        CallArgs(c, UpdateSite(32), game::kHeapFree, {R32(word)});
        W32(word, 0);
      }
    }
    const u32 b = R32(game::kCurrentBlock);
    u32 start = 0;
    for (u32 n = 0; n < 4; ++n) {
      lifted::LoopHead(c, game::kModelUpdate);
      const i32 k = Search(c, UpdateSite(33), b, start, kKindPicture);
      if (k < 0) break;
      CallArgs(c, UpdateSite(34), game::kAllocate, {kPictureCopySize, 0});
      const u32 copy = Lo(c, kV0);
      W32(Record() + kPictures + 4 * n, copy);
      CallArgs(c, UpdateSite(35), game::kMemCopy, {copy, EntryAddress(b, k), EntrySize(b, k)});
      start = static_cast<u32>(k) + 1;
    }
    if (i == 11) {
      const i32 k = Search(c, UpdateSite(36), b, 0, kKindPicture);
      if (R32(menu + kSlot10Picture) != 0) CallArgs(c, UpdateSite(37), game::kHeapFree, {R32(menu + kSlot10Picture)});
      CallArgs(c, UpdateSite(38), game::kAllocate, {kPictureCopySize, 1});
      const u32 copy = Lo(c, kV0);
      W32(menu + kSlot10Picture, copy);
      CallArgs(c, UpdateSite(39), game::kMemCopy, {copy, EntryAddress(b, k), EntrySize(b, k)});
    }
  }
  W8(Record() + kShownSlot, R32(game::kPartSlot));
}

// The base matrices of the two trees.
void BaseMatrices(Context& c) {
  u32 r = Record();
  CallArgs(c, UpdateSite(40), game::kIdentity4, {r + kTree1Matrices});
  r = Record();
  CallArgs(c, UpdateSite(41), game::kRotate, {r + kTree1Matrices, r + kTree1Matrices, r + kAngles});
  if (RS8(game::kCurrentPairFlag) != 0) {
    r = Record();
    CallArgs(c, UpdateSite(42), game::kIdentity4, {r + kTree2Matrices});
    r = Record();
    CallArgs(c, UpdateSite(43), game::kRotate, {r + kTree2Matrices, r + kTree2Matrices, r + kAngles});
  }
  r = Record();
  W32(r + kTranslation + 8, R32(r + kDepth));
  CallArgs(c, UpdateSite(44), game::kTranslate, {r + kTree1Matrices, r + kTree1Matrices, r + kTranslation});
  if (RS8(game::kCurrentPairFlag) != 0) {
    r = Record();
    CallArgs(c, UpdateSite(45), game::kTranslate, {r + kTree2Matrices, r + kTree2Matrices, r + kTranslation});
  }
}

bool InCurrentBlock(u32 file) {
  const u32 b = R32(game::kCurrentBlock);
  return file >= b && file - b < kBlockSize;
}

// The part-tree posing: the walk of tree 1 and of tree 2.
void Posing(Context& c) {
  u32 r = Record();
  const u32 s = R8(r + kShownSlot);
  const u32 j = R32(game::kTreeSlot);
  if ((s < 5 || s - 9 < 5) && RS32(game::kPartListB + 4 * j) != -1 && InCurrentBlock(R32(r + kTree1))) {
    W32(game::kWalkCounter, 0);
    const u32 file = R32(r + kTree1);
    CallArgs(c, UpdateSite(46), game::kTreeWalk,
             {file, file + 16, r + kTree1Matrices, r + kTree1Matrices, 0, 0xFFFFFFFF});
  }
  r = Record();
  if (RS8(game::kCurrentPairFlag) != 0 && InCurrentBlock(R32(r + kTree2))) {
    W32(game::kWalkCounter, 0);
    const u32 file = R32(r + kTree2);
    CallArgs(c, UpdateSite(47), game::kTreeWalk,
             {file, file + 16, r + kTree2Matrices, r + kTree2Matrices, 0, 0xFFFFFFFF});
  }
}

// A menu projection centred on (cx, cy) with the far plane in the stack word, then the product.
void Projection(Context& c, u32 site, u32 sp, u32 cx, u32 cy, u32 zmax) {
  W32(sp, kF65536);
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, site, game::kProjection, {kF512, kF1, kF0_5, cx, cy, kF1, zmax, kF1});
  CallArgs(c, site + 8, game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView});
}

// Whether the part of pre-order index c is drawn while SetupSelectionState +4 is 3, by word 3 of
// part list B.
bool Slot3PartDrawn(i32 v, u32 c) {
  if (v <= 25) return true;
  if (c == 0) return true;
  switch (v) {
    case 26: return c == 1 || c == 2 || c == 3 || c == 7 || c == 8 || c == 9;
    case 27: return c == 4 || c == 5 || c == 10 || c == 11;
    case 28: return c == 6 || c == 12;
    default: return false;
  }
}

// The turntable and the exit fade.
void Turntable() {
  u32 r = Record();
  const u32 a = FloatAdd(R32(r + kAngles + 4), R32(game::kTurnStep));
  W32(r + kAngles + 4, a);
  if (FloatBelow(R32(game::kTurnUpper), a)) {
    W32(r + kAngles + 4, FloatSub(a, R32(game::kTurnDown)));
  } else if (FloatBelow(a, R32(game::kTurnLower))) {
    W32(r + kAngles + 4, FloatAdd(a, R32(game::kTurnUp)));
  }
  if (RS32(game::kSavedFlat) == 234) {
    const u32 b = R32(r + kAngles + 4);
    if (FloatBelow(R32(game::kTurnExtraUpper), b)) W32(r + kAngles + 4, FloatSub(b, R32(game::kTurnExtraDown)));
  }
  if (RS32(game::kDecided) != 0) W8(r + kExitLatch, 1);
  r = Record();
  if (RS8(r + kExitLatch) != 0) {
    const u32 v = FloatSub(R32(r + kFade), R32(game::kExitFadeStep));
    W32(r + kFade, FloatBelow(kF0, v) ? v : kF0);
  }
}

}  // namespace

// The setup model object's create: takes object slot 11, allocates and fills the record.
void F_001C3CB8(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 buffer = frame.Sp();
  for (u32 k = 0; k < 128; k += 8) W64(buffer + k, R64(game::kBaseMatrices + k));
  CallArgs(c, game::kSetupModelCreate + 8, game::kSlotAllocate, {kModelSlot});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) return;
  W32(game::kUpdateWords + 4 * slot, game::kModelUpdate);
  W32(game::kDrawWords + 4 * slot, game::kModelDraw);
  W32(game::kCloseWords + 4 * slot, game::kReleasePanel);
  CallArgs(c, game::kSetupModelCreate + 16, game::kAllocate, {kRecordSize, 0});
  const u32 r = Lo(c, kV0);
  W32(game::kRecordPtr, r);
  for (u32 j = 0; j < 4; ++j) W32(r + kPictures + 4 * j, 0);
  W32(r + kSlot, slot);
  W8(r + kSwapMode, 1);
  W8(r + kSlidIn, 0);
  W8(r + kExitLatch, 0);
  W8(r + kSwapDirection, 2);
  W32(r + kCentreX, kF142);
  W32(r + kCentreY, kF95);
  const u32 part_slot = R32(game::kPartSlot);
  W8(r + kShownSlot, part_slot);
  W8(r + kChangeRequest, 0);
  const u32 view = R32(game::kShownTable);
  W32(r + kOffsetX, FloatFromInt(static_cast<u32>(RS16(view + kViewX))));
  W32(r + kOffsetY, FloatFromInt(static_cast<u32>(RS16(view + kViewY))));
  W32(r + kDepth, R32(view + kViewDepth));
  if (RS32(game::kPartListA + 4 * part_slot) == -1) W32(r + kDepth, kF15);
  CallArgs(c, game::kSetupModelCreate + 24, game::kCopyMatrix, {r + kBaseA, buffer});
  CallArgs(c, game::kSetupModelCreate + 32, game::kCopyMatrix, {r + kBaseB, buffer + 64});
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
  Frame frame(c, 16);
  const u32 b = R32(game::kCurrentBlock);
  u32 count = 0;
  bool ran_out = false;
  i32 k = -1;
  for (; count < 4; ++count) {
    lifted::LoopHead(c, game::kFirstParse);
    k = Search(c, game::kFirstParse + 8, b, static_cast<u32>(k + 1), kKindPicture);
    if (k < 0) {
      ran_out = true;
      break;
    }
    if (R32(EntryAddress(b, k)) == kSkippedPicture) continue;
    CallArgs(c, game::kFirstParse + 16, game::kAllocate, {kPictureCopySize, 0});
    const u32 copy = Lo(c, kV0);
    W32(R32(game::kRecordPtr) + kPictures + 4 * count, copy);
    CallArgs(c, game::kFirstParse + 24, game::kMemCopy,
             {copy, EntryAddress(b, k), R32(b + kEntrySizes + 4 * static_cast<u32>(k))});
  }
  const u32 s = R32(game::kPartSlot);
  if ((s <= 4 || (s >= 9 && s <= 13)) && RS32(game::kPartListB + 4 * s) != -1) {
    i32 tree = Search(c, game::kFirstParse + 32, b, 0, kKindTree);
    if (s >= 9) tree = Search(c, game::kFirstParse + 40, b, static_cast<u32>(tree + 1), kKindTree);
    if (s == 9) tree = Search(c, game::kFirstParse + 48, b, static_cast<u32>(tree + 1), kKindTree);
    const u32 r = R32(game::kRecordPtr);
    W32(r + kTree2, 0);
    W32(r + kTree1, EntryAddress(b, tree));
  }
  if (ran_out) {
    for (; count < 4; ++count) {
      lifted::LoopHead(c, game::kFirstParse);
      W32(R32(game::kRecordPtr) + kPictures + 4 * count, 0);
    }
  }
  const i32 model = Search(c, game::kFirstParse + 56, b, 0, kKindModel);
  W32(R32(game::kRecordPtr) + kMeshEntry, EntryAddress(b, model));
}

// Starts the background read of the current slot's part-data file into a new heap-1 block; v0 = 2
// while the archive is busy, else the read routine's result.
void F_001C41E8(lifted::Context& c) {
  if (R32(game::kReadDone) == 0) {
    W8(game::kPartDataState, 2);
    Set(c, kV0, 2);
    return;
  }
  Frame frame(c, 16);
  CallArgs(c, game::kStartRead + 8, game::kAllocate, {kBlockSize, 1});
  const u32 block = Lo(c, kV0);
  W8(game::kPartDataState, 3);
  W32(game::kNewBlock, block);
  const u32 s = R32(game::kPartSlot);
  const u32 p = R32(game::kPartListA + 4 * s);
  const u32 file = p == 0xFFFFFFFF ? kEmptyFile : p + R32(game::kPartFileBase + 4 * s);
  CallArgs(c, game::kStartRead + 16, game::kReadFile, {file, block, 0, 0});
}

// The setup model object's update: a0 = the slot (ignored); one menu frame of the model.
void F_001C4290(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS8(game::kLoadState) == 5 && R32(game::kReadDone) != 0) {
    W8(game::kLoadState, 10);
    CallFrom(c, UpdateSite(1), game::kFirstParse);
  }
  if (RS8(game::kLoadState) < 10) return;
  SwapAnimation(c);
  DirectionInput();
  const i32 load = RS8(game::kPartDataState);
  if (load == 2) {
    CallFrom(c, UpdateSite(2), game::kStartRead);
  } else if (load == 3 && R32(game::kReadDone) != 0) {
    CallFrom(c, UpdateSite(3), game::kParameters);
    W8(game::kPartDataState, 1);
  }
  if (RS8(Record() + kChangeRequest) == 1 && RS8(game::kLoadState) >= 15) {
    W8(Record() + kChangeRequest, 0);
    CallFrom(c, UpdateSite(4), game::kStartRead);
  }
  if (R8(game::kAssemblyCheckRequest) == 2 && R8(game::kDialog) == 0) {
    BlockSwap(c);
    TreeSelection(c);
    RebuildUploads(c);
  }
  PictureCopies(c);
  BaseMatrices(c);
  Posing(c);
  Turntable();
}

namespace {

constexpr u32 kNoItem = 234;

// The wrapping search of the count table in the pointer word: a0 = category, a1 = start index.
void WrappingSearch(Context& c, u32 entry, u32 pointer) {
  const u32 category = Lo(c, kA0);
  const i32 n = RS32(game::kCategorySizes + 4 * category);
  if (n < 1) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  const u32 row = R32(pointer) + 64 * category;
  i32 i = SLo(c, kA1);
  for (i32 probe = 0; probe < n; ++probe) {
    lifted::LoopHead(c, entry);
    if (i == n) i = 0;
    if (R8(row + static_cast<u32>(i)) != 0) {
      Set(c, kV0, static_cast<u32>(i));
      return;
    }
    ++i;
  }
  Set(c, kV0, 0xFFFFFFFF);
}

// The sizes of categories 0..category-1, each pass charged at entry.
u32 SizesBefore(Context& c, u32 entry, i32 category) {
  u32 sum = 0;
  for (i32 k = 0; k < category; ++k) {
    lifted::LoopHead(c, entry);
    sum += R32(game::kCategorySizes + 4 * static_cast<u32>(k));
  }
  return sum;
}

// index added by counting up from 0: nothing for an index of 0 or below.
u32 CountedIndex(Context& c, u32 entry, i32 index) {
  u32 sum = 0;
  for (i32 k = 0; k < index; ++k) {
    lifted::LoopHead(c, entry);
    ++sum;
  }
  return sum;
}

}  // namespace

namespace {

u32 HeldCount(u32 category, i32 index) {
  return R8(R32(game::kFirstFlags) + 64 * category + static_cast<u32>(index));
}

i32 Normalised(u32 category, i32 s, i32 n) {
  if (category == 1) {
    if (s >= n) return 0;
    if (s < 0) return n - 1;
    return s;
  }
  if (s >= n) return -1;
  if (s < -1) return n - 1;
  return s;
}

bool Acceptable(u32 category, i32 s) {
  if (s == -1 || HeldCount(category, s) == 0) return false;
  if (category != 10 && category != 11) return true;
  return RS32(game::kPartListA + 40) != RS32(game::kPartListA + 44) || HeldCount(10, s) != 1 || s > 24;
}

// The L1/R1 jump backward over the group starts of row: the new selection.
i32 GroupJumpBack(Context& c, u32 entry, u32 category, u32 row, i32 s, i32 n, i32 o) {
  u32 start = 9;
  for (i32 k = 9; k >= 0; --k) {
    lifted::LoopHead(c, entry);
    const i32 e = RS8(row + static_cast<u32>(k));
    if (e != -2 && e <= s) {
      s = e;
      start = static_cast<u32>(k);
      break;
    }
  }
  u32 k = start;
  for (u32 visit = 0; visit < 10; ++visit, k = k == 0 ? 9 : k - 1) {
    lifted::LoopHead(c, entry);
    const i32 e = RS8(row + k);
    if (category != 1 && e == -1) return -1;
    const i32 next = RS8(row + k + 1);
    if (e == -2 || e == -1 || e == next || e == n || e == o) continue;
    for (i32 i = e; i != next && i != n && i != o; ++i) {
      lifted::LoopHead(c, entry);
      if (HeldCount(category, i) != 0) return i;
    }
  }
  return category == 1 ? o : -1;
}

}  // namespace

// The part selection stepping: a0 = the direction of the caller's change (-1, 0, +1).
void F_001C36F8(lifted::Context& c) {
  const i32 direction = SLo(c, kA0);
  const u32 category = R32(game::kPartSlot);
  const i32 n = RS32(game::kCategorySizes + 4 * category);
  const u32 word = game::kPartListA + 4 * category;
  const i32 o = RS32(word) + 1;
  W32(word, static_cast<u32>(Normalised(category, RS32(word), n)));
  if (direction != 0 && (R16(game::kMenuPadWord + 4) & 0x0C00) != 0) {
    const u32 row = game::kGroupStarts + 10 * category;
    const i32 s = RS32(word);
    if (direction > 0) {
      i32 result = category == 1 ? 0 : -1;
      for (u32 k = 0; k < 10; ++k) {
        lifted::LoopHead(c, game::kNormaliseItem);
        const i32 e = RS8(row + k);
        if (e >= s) {
          result = e;
          break;
        }
      }
      W32(word, static_cast<u32>(result));
    } else {
      W32(word, static_cast<u32>(GroupJumpBack(c, game::kNormaliseItem, category, row, s, n, o)));
    }
  }
  if (n < 1) {
    W32(word, 0xFFFFFFFF);
    W32(game::kCursorItem, kNoItem);
    return;
  }
  bool selected = false, stopped = false;
  for (i32 pass = 0; pass < n; ++pass) {
    lifted::LoopHead(c, game::kNormaliseItem);
    const i32 s = Normalised(category, RS32(word), n);
    W32(word, static_cast<u32>(s));
    W32(game::kCursorItem,
        s == -1 ? kNoItem : SizesBefore(c, game::kNormaliseItem, static_cast<i32>(category)) + static_cast<u32>(s));
    if (s == -1 && (category == 10 || category == 11) && PairedItem(RS32(game::kSavedFlat))) {
      if (RS32(game::kTreeSlot) == 10) W32(game::kPartListA + 44, 0xFFFFFFFF);
      if (RS32(game::kTreeSlot) == 11) W32(game::kPartListA + 40, 0xFFFFFFFF);
    }
    if (s == -1) {
      stopped = true;
      break;
    }
    if (Acceptable(category, s)) {
      selected = stopped = true;
      break;
    }
    W32(word, static_cast<u32>(s + direction));
  }
  if (!stopped) {
    W32(word, 0xFFFFFFFF);
    W32(game::kCursorItem, kNoItem);
  }
  if (selected && PairedItem(RS32(game::kCursorItem))) {
    if (category == 10) W32(game::kPartListA + 44, R32(game::kPartListA + 40));
    if (category == 11) W32(game::kPartListA + 40, R32(game::kPartListA + 44));
  }
}

// The wrapping search of HeldCounts: a0 = category, a1 = start; v0 = the item or -1.
void F_001C35E8(lifted::Context& c) { WrappingSearch(c, game::kFirstItem, game::kFirstFlags); }

// The wrapping search of SecondCounts.
void F_001C3670(lifted::Context& c) { WrappingSearch(c, game::kSecondItem, game::kSecondFlags); }

// The flat index of (a0, a1): a1 plus the sizes of the categories before a0.
void F_001C3C80(lifted::Context& c) {
  Set(c, kV0, SizesBefore(c, game::kFlatItem, SLo(c, kA0)) + Lo(c, kA1));
}

// The flat index of (a1, a2) by the table of words at a0: 234 when word a1 is -1.
void F_001C5B48(lifted::Context& c) {
  const u32 category = Lo(c, kA1);
  if (RS32(Lo(c, kA0) + 4 * category) == -1) {
    Set(c, kV0, kNoItem);
    return;
  }
  const u32 sum = SizesBefore(c, game::kFlatByWords, static_cast<i32>(category));
  Set(c, kV0, sum + CountedIndex(c, game::kFlatByWords, SLo(c, kA2)));
}

// The flat index of (a0, a1), the index counted (0 or below adds nothing).
void F_001C5BC8(lifted::Context& c) {
  const u32 sum = SizesBefore(c, game::kFlatCounted, SLo(c, kA0));
  Set(c, kV0, sum + CountedIndex(c, game::kFlatCounted, SLo(c, kA1)));
}

// The flat index of (a1, a2) by the table of halfwords at a0: 234 when halfword a1 is 0.
void F_001C5C28(lifted::Context& c) {
  const u32 category = Lo(c, kA1);
  if (R16(Lo(c, kA0) + 2 * category) == 0) {
    Set(c, kV0, kNoItem);
    return;
  }
  const u32 sum = SizesBefore(c, game::kFlatByHalves, static_cast<i32>(category));
  Set(c, kV0, sum + CountedIndex(c, game::kFlatByHalves, SLo(c, kA2)));
}

namespace {

constexpr u32 kCaptionSize = 736, kCaptionTextOffset = 41;
// CaptionLine.
constexpr u32 kCapSpare = 104, kCapSlot = 108, kCapNew = 116, kCapShown = 404, kCapLine = 692, kCapLines = 696,
              kCapText = 700, kCapShownAlpha = 712, kCapNewAlpha = 716, kCapNumber = 720, kCapRefresh = 722,
              kCapShownOn = 723, kCapNewOn = 724, kCapClose = 725, kCapSpareByte = 727, kCapFading = 728;
constexpr u32 kF1_0 = 0x3F800000, kF32_0 = 0x42000000, kF396 = 0x43C60000;

void CopyGlyphs(Context& c, u32 entry, u32 line) {
  for (u32 w = 0; w < 72; ++w) {
    lifted::LoopHead(c, entry);
    W32(line + kCapShown + 4 * w, R32(line + kCapNew + 4 * w));
  }
}

// The creators' common part: the slot, the handlers, the record and its fixed fields; the record.
u32 CaptionCreate(Context& c, u32 entry, u32 slot_wanted, u32 update) {
  CallArgs(c, entry + 8, game::kSlotAllocate, {slot_wanted});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) lifted::UnknownCase(entry, slot);
  W32(game::kUpdateWords + 4 * slot, update);
  W32(game::kDrawWords + 4 * slot, game::kFieldDraw);
  W32(game::kCloseWords + 4 * slot, game::kCaptionClose);
  CallArgs(c, entry + 16, game::kAllocate, {kCaptionSize, 0});
  const u32 line = Lo(c, kV0);
  W32(game::kCaptionPtr, line);
  W32(line + 8, kF1_0);
  W32(line + 24, kF1_0);
  W32(line + 32, kF128);
  W32(line + 36, kF128);
  W32(line + 40, kF128);
  W32(line + 44, kF0);
  W8(line + 48, 0x48);
  W8(line + 52, 0);
  W32(line + 96, kF32_0);
  W32(line + 100, kF396);
  W32(line + kCapSlot, slot);
  W32(line + kCapShownAlpha, kF0);
  W32(line + kCapNewAlpha, kF0);
  W8(line + kCapRefresh, 0);
  W8(line + kCapShownOn, 1);
  W8(line + kCapNewOn, 1);
  W8(line + kCapClose, 0);
  W8(line + kCapFading, 1);
  return line;
}

// The text of number k into the new glyph list, from the call site given.
void FetchText(Context& c, u32 site, u32 line, u32 k) {
  W32(line + kCapText, R32(game::kEntryTable + 4 * k) + kCaptionTextOffset);
  CallArgs(c, site, game::kCountedAscii, {R32(line + kCapText), line + kCapNew, 72});
}

}  // namespace

namespace {

constexpr u32 kIndicatorSize = 128;
constexpr u32 kRiseStep = 0x0043FB18, kFallStep = 0x0043FB1C, kHideStep = 0x0043FB20, kExitStep = 0x0043FB24;
constexpr u32 kF28 = 0x41E00000;
// MenuIndicator.
constexpr u32 kArrowAlpha = 60, kArrowFields = 64, kArrowFix = 68, kArrowBlend = 72, kArrowReserved96 = 96,
              kArrowSlot = 100, kArrowTexture = 104, kArrowReserved108 = 108, kArrowDirection = 112,
              kArrowLit = 113, kArrowReserved114 = 114, kArrowRising = 115, kArrowHideA = 116, kArrowHideB = 117,
              kArrowHold = 118, kArrowDestroy = 119;

// The table entry whose arrow has the slot, else 0; each entry looked at charged at entry.
u32 FindArrowEntry(Context& c, u32 entry, u32 slot) {
  for (u32 e = 0; e < 5; ++e) {
    lifted::LoopHead(c, entry);
    const u32 record = R32(game::kIndicatorTable + 4 * e);
    if (record != 0 && R32(record + kArrowSlot) == slot) return game::kIndicatorTable + 4 * e;
  }
  return 0;
}
u32 FindArrow(Context& c, u32 entry, u32 slot) {
  const u32 e = FindArrowEntry(c, entry, slot);
  return e == 0 ? 0 : R32(e);
}

// The arrow's pulse and fades, one frame.
void ArrowFrame(Context& c, u32 entry, u32 r) {
  for (u32 e = 0; e < 5; ++e) {
    lifted::LoopHead(c, entry);
    const u32 other = R32(game::kIndicatorTable + 4 * e);
    if (other != 0 && R8(other + kArrowLit) != 0) {
      W8(r + kArrowRising, 0);
      break;
    }
  }
  if (RS32(game::kDecided) != 0) {
    const u32 a = FloatSub(R32(r + kArrowAlpha), R32(kExitStep));
    if (FloatBelow(kF0, a)) {
      W32(r + kArrowAlpha, a);
    } else {
      W32(r + kArrowAlpha, kF0);
      W8(r + kArrowDestroy, 1);
    }
    return;
  }
  if (R8(game::kDialog) != 0) {
    W8(r + kArrowRising, 1);
    return;
  }
  if (R8(r + kArrowHideA) != 0 || R8(r + kArrowHideB) != 0) {
    const u32 a = FloatSub(R32(r + kArrowAlpha), R32(kHideStep));
    W32(r + kArrowAlpha, FloatBelow(kF0, a) ? a : kF0);
    return;
  }
  if (R8(r + kArrowHold) == 0) {
    const u64 pad = R64(game::kMenuPadWord);
    const i32 direction = RS8(r + kArrowDirection);
    const bool lit = ((pad & 0x0000001000000010ull) != 0 && direction == 0) ||
                     ((pad & 0x0000004000000040ull) != 0 && direction == 1) ||
                     ((pad & 0x0000002000000020ull) != 0 && direction == 2) ||
                     ((pad & 0x0000008000000080ull) != 0 && direction == 3);
    if (lit) {
      W8(r + kArrowRising, 0);
      W32(r + kArrowAlpha, kF128);
      W8(r + kArrowLit, 1);
      return;
    }
  }
  if (R8(r + kArrowLit) != 0) {
    W8(r + kArrowRising, 0);
    if (FloatEqual(R32(r + kArrowAlpha), kF28)) W8(r + kArrowLit, 0);
  }
  if (R8(r + kArrowRising) != 0) {
    const u32 a = FloatAdd(R32(r + kArrowAlpha), R32(kRiseStep));
    if (FloatBelow(a, kF128)) {
      W32(r + kArrowAlpha, a);
    } else {
      W32(r + kArrowAlpha, kF128);
      W8(r + kArrowRising, 0);
    }
  } else {
    const u32 a = FloatSub(R32(r + kArrowAlpha), R32(kFallStep));
    if (FloatBelow(kF28, a)) {
      W32(r + kArrowAlpha, a);
    } else {
      W32(r + kArrowAlpha, kF28);
      W8(r + kArrowRising, 1);
    }
  }
}

// A setter: the arrow with the slot in a0 gets its bytes; v0 = 1 when found, else 0 (for the hold).
u32 ArrowSetter(Context& c, u32 entry, std::initializer_list<std::pair<u32, u32>> bytes, bool clear_alpha) {
  const u32 r = FindArrow(c, entry, Lo(c, kA0));
  if (r == 0) return 0;
  for (const auto& [offset, value] : bytes) W8(r + offset, value);
  if (clear_alpha) W32(r + kArrowAlpha, kF0);
  return 1;
}

}  // namespace

// The arrow's create: a0 = an IndicatorLayoutRecord.
void F_001C2D28(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  u32 entry = 0;
  for (u32 e = 0; e < 5 && entry == 0; ++e) {
    lifted::LoopHead(c, game::kIndicator);
    if (R32(game::kIndicatorTable + 4 * e) == 0) entry = game::kIndicatorTable + 4 * e;
  }
  if (entry == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kIndicator + 8, game::kSlotAllocate, {R32(layout + 76)});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) return;
  W32(game::kUpdateWords + 4 * slot, game::kArrowUpdate);
  W32(game::kDrawWords + 4 * slot, game::kArrowDraw);
  W32(game::kCloseWords + 4 * slot, game::kArrowClose);
  CallArgs(c, game::kIndicator + 16, game::kAllocate, {kIndicatorSize, 0});
  const u32 r = Lo(c, kV0);
  W32(r + kArrowSlot, slot);
  W32(entry, r);
  W32(r + 0, R32(layout + 56));
  W32(r + 4, R32(layout + 60));
  W32(r + 8, R32(layout + 64));
  W32(r + 12, R32(layout + 68));
  W32(r + 16, R32(layout + 0));
  W32(r + 20, R32(layout + 4));
  W32(r + 24, kF1);
  W32(r + 32, R32(layout + 16));
  W32(r + 36, R32(layout + 20));
  W32(r + 40, kF1);
  W32(r + 48, R32(layout + 32));
  W32(r + 52, R32(layout + 36));
  W32(r + 56, R32(layout + 40));
  W32(r + kArrowAlpha, kF0);
  const u64 source = R8(layout + 48);
  for (u32 field = 0; field < 4; ++field) {
    const u64 mask = 3ull << (2 * field);
    W64(r + kArrowFields, (R64(r + kArrowFields) & ~mask) | (source & mask));
  }
  W8(r + kArrowFix, R8(layout + 52));
  W8(r + kArrowBlend, R8(layout + 80));
  W32(r + kArrowReserved96, 0);
  W32(r + kArrowTexture, R32(layout + 72));
  W32(r + kArrowReserved108, 0);
  W8(r + kArrowDirection, R8(layout + 81));
  W8(r + kArrowLit, 0);
  W8(r + kArrowReserved114, 0);
  W8(r + kArrowRising, 0);
  W8(r + kArrowHideA, 0);
  W8(r + kArrowHideB, 0);
  W8(r + kArrowHold, 0);
  W8(r + kArrowDestroy, 0);
}

// The arrow's update: a0 = the slot.
void F_001C2F60(lifted::Context& c) {
  const u32 r = FindArrow(c, game::kArrowUpdate, Lo(c, kA0));
  if (r != 0) ArrowFrame(c, game::kArrowUpdate, r);
}

// The arrow's draw: a0 = the slot.
void F_001C3288(lifted::Context& c) {
  const u32 r = FindArrow(c, game::kArrowDraw, Lo(c, kA0));
  if (r == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kArrowDraw + 8, game::kOpenSection, {kRegTest1, 0x30000, 5, 1});
  CallArgs(c, game::kArrowDraw + 16, game::kSprite, {R32(r + kArrowTexture), r, 1});
  CallFrom(c, game::kArrowDraw + 24, game::kCloseSection);
}

// The arrow's close: a0 = the slot; frees the arrow once its exit fade has ended.
void F_001C3328(lifted::Context& c) {
  const u32 e = FindArrowEntry(c, game::kArrowClose, Lo(c, kA0));
  if (e == 0) return;
  const u32 r = R32(e);
  if (R8(r + kArrowDestroy) == 0) return;
  Frame frame(c, 16);
  const u32 s = R32(r + kArrowSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, game::kArrowClose + 8, game::kHeapFree, {r});
  W32(e, 0);
}

// The arrow's setters: a0 = the slot.
void F_001C33E0(lifted::Context& c) { ArrowSetter(c, game::kIndicatorOff, {{kArrowHideA, 1}, {kArrowLit, 0}}, false); }
void F_001C3430(lifted::Context& c) { ArrowSetter(c, game::kMarkHide2, {{kArrowHideB, 1}, {kArrowLit, 0}}, false); }
void F_001C3480(lifted::Context& c) { ArrowSetter(c, game::kIndicatorOn, {{kArrowHideA, 0}, {kArrowRising, 1}}, true); }
void F_001C34D8(lifted::Context& c) { ArrowSetter(c, game::kMarkShow2, {{kArrowHideB, 0}}, true); }
void F_001C3528(lifted::Context& c) { Set(c, kV0, ArrowSetter(c, game::kIndicatorClose, {{kArrowHold, 1}}, false)); }
void F_001C3598(lifted::Context& c) { ArrowSetter(c, game::kIndicatorKeep, {{kArrowHold, 0}}, false); }

namespace {

constexpr u32 kMessageSize = 76;
constexpr u32 kNoticeFrame = 112, kCentredX = 96;
constexpr u32 kType3 = 0x00421F18, kType2 = 0x00421D88;

u32 Line(u32 g, u32 n) { return game::kMessageTexts + kMessageSize * (g + n); }
// The one-line layout at block: the title and the line at the centred x the frame holds.
void OneLine(u32 block, u32 line) {
  W32(block + 0, FloatFromInt(100));
  W32(block + 4, FloatFromInt(180));
  W32(block + 8, FloatFromInt(540));
  W32(block + 12, FloatFromInt(268));
  W32(block + 16, FloatFromInt(108));
  W32(block + 20, FloatFromInt(188));
  W32(block + 24, FloatFromInt(532));
  W32(block + 28, FloatFromInt(260));
  W32(block + 32, FloatFromInt(116));
  W32(block + 36, FloatFromInt(192));
  W32(block + 40, R32(block + kCentredX));
  W32(block + 44, FloatFromInt(220));
  W32(block + 48, FloatFromInt(208));
  W32(block + 52, FloatFromInt(222));
  W32(block + 56, FloatFromInt(248));
  W32(block + 60, FloatFromInt(222));
  W32(block + 64, FloatFromInt(104));
  W32(block + 68, 0);
  W32(block + 72, 100);
  W8(block + 76, 1);
  W32(block + 80, game::kDialogTitle);
  W32(block + 84, line);
  W8(block + 88, 2);
}

// The two- or three-line layout at block (third = 0: two lines).
void MultiLine(u32 block, u32 first, u32 second, u32 third) {
  if (third == 0) {
    W32(block + 0, FloatFromInt(100));
    W32(block + 4, FloatFromInt(164));
    W32(block + 8, FloatFromInt(540));
    W32(block + 12, FloatFromInt(284));
    W32(block + 16, FloatFromInt(108));
    W32(block + 20, FloatFromInt(172));
    W32(block + 24, FloatFromInt(532));
    W32(block + 28, FloatFromInt(276));
    W32(block + 32, FloatFromInt(116));
    W32(block + 36, FloatFromInt(176));
    W32(block + 40, FloatFromInt(116));
    W32(block + 44, FloatFromInt(204));
  } else {
    W32(block + 0, FloatFromInt(100));
    W32(block + 4, FloatFromInt(148));
    W32(block + 8, FloatFromInt(540));
    W32(block + 12, FloatFromInt(300));
    W32(block + 16, FloatFromInt(108));
    W32(block + 20, FloatFromInt(156));
    W32(block + 24, FloatFromInt(532));
    W32(block + 28, FloatFromInt(292));
    W32(block + 32, FloatFromInt(116));
    W32(block + 36, FloatFromInt(160));
    W32(block + 40, FloatFromInt(116));
    W32(block + 44, FloatFromInt(188));
  }
  W32(block + 48, FloatFromInt(0));
  W32(block + 52, FloatFromInt(0));
  W32(block + 56, FloatFromInt(0));
  W32(block + 60, FloatFromInt(0));
  W32(block + 64, FloatFromInt(104));
  W32(block + 68, 0);
  W32(block + 72, 100);
  W8(block + 76, 1);
  W32(block + 80, first);
  W32(block + 84, second);
  W32(block + 88, third);
  W8(block + 92, 2);
}

i32 PartA(u32 slot) { return RS32(game::kPartListA + 4 * slot); }

}  // namespace

// The mask notice: a0 = the notice mask; v0 = the dialog's result, or 7 when none opened.
void F_001C29B8(lifted::Context& c) {
  const u32 mask = Lo(c, kA0);
  Frame frame(c, kNoticeFrame);
  const u32 block = frame.Sp();
  CallArgs(c, game::kPhaseMessage + 8, game::kFindMessage, {2});
  const u32 g = Lo(c, kV0);
  if (mask - 1 > 6 || (mask & 1) == 0) {
    Set(c, kV0, 7);
    return;
  }
  switch (mask) {
    case 1:
      CallArgs(c, game::kPhaseMessage + 16, game::kCentreText, {Line(g, 0), block + kCentredX});
      OneLine(block, Line(g, 0));
      CallArgs(c, game::kPhaseMessage + 24, game::kOpenDialog, {block});
      break;
    case 3:
      MultiLine(block, Line(g, 0), Line(g, 1), 0);
      CallArgs(c, game::kPhaseMessage + 32, game::kThreeLineDialog, {block});
      break;
    case 5:
      MultiLine(block, Line(g, 0), Line(g, 3), 0);
      CallArgs(c, game::kPhaseMessage + 40, game::kThreeLineDialog, {block});
      break;
    default:
      MultiLine(block, Line(g, 0), Line(g, 1), Line(g, 3));
      CallArgs(c, game::kPhaseMessage + 48, game::kThreeLineDialog, {block});
      break;
  }
}

// The confirm notice: the current category's compatibility rules; v0 = 1 when a notice was shown.
void F_001C22B0(lifted::Context& c) {
  Frame frame(c, kNoticeFrame);
  const u32 block = frame.Sp();
  CallArgs(c, game::kConfirmMessage + 8, game::kFindMessage, {2});
  const u32 g = Lo(c, kV0);
  u32 notice = 0;
  const auto choose = [&](u32 n, u32 site) {
    notice = n;
    CallArgs(c, site, game::kCentreText, {Line(g, n), block + kCentredX});
  };
  const u32 cat = R32(game::kPartSlot);
  const u32 menu = R32(game::kDataWord);
  const u32 t3 = R8(kType3);
  if (cat == 3 && PartA(4) != -1 && (t3 == 3 || t3 == 4)) {
    W32(game::kPartListA + 16, 0xFFFFFFFF);
    choose(1, game::kConfirmMessage + 16);
  } else {
    if (cat == 2 && (PartA(2) == -1 || (R8(menu + 0x8628) == 0 && R8(kType2) != 0))) {
      if (PartA(12) != -1 && PartA(13) != -1) {
        choose(2, game::kConfirmMessage + 24);
      } else if (PartA(12) != -1) {
        choose(4, game::kConfirmMessage + 32);
      } else if (PartA(13) != -1) {
        choose(5, game::kConfirmMessage + 40);
      }
    }
    if (notice == 0) {
      const bool pair_bytes = R8(menu + 0x8B50) != 0 && R8(menu + 0x8BF0) != 0;
      if (cat == 10 && pair_bytes && R8(game::kTwoModelFlag10) == 0 && PartA(10) != -1) {
        choose(6, game::kConfirmMessage + 48);
      } else if (cat == 11 && pair_bytes && R8(game::kTwoModelFlag11) == 0 && PartA(11) != -1) {
        choose(6, game::kConfirmMessage + 56);
      }
    }
    if (notice == 0) {
      const i32 o = RS32(game::kPartListO + 4 * cat), w = PartA(cat);
      if (o == -1 && w == -1) {
        choose(7, game::kConfirmMessage + 64);
      } else if (w == o) {
        choose(8, game::kConfirmMessage + 72);
      }
    }
  }
  if (cat == 3 && (PartA(3) == 22 || PartA(3) == 23) && PartA(12) == 19) {
    W32(game::kPartListA + 48, 0xFFFFFFFF);
    choose(4, game::kConfirmMessage + 80);
  }
  if (cat == 3 && PartA(3) == 23 && PartA(12) == 15) {
    W32(game::kPartListA + 48, 0xFFFFFFFF);
    choose(4, game::kConfirmMessage + 88);
  }
  if (notice == 0) {
    Set(c, kV0, 0);
    return;
  }
  if (notice == 2) {
    MultiLine(block, Line(g, 2), Line(g, 3), 0);
    CallArgs(c, game::kConfirmMessage + 96, game::kThreeLineDialog, {block});
  } else {
    OneLine(block, Line(g, notice));
    CallArgs(c, game::kConfirmMessage + 104, game::kOpenDialog, {block});
  }
  Set(c, kV0, 1);
}

// The setup screen's caption line: object slot 81, the current category's text.
void F_001C5CA0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 line = CaptionCreate(c, game::kTextDisplay, 81, 0x001C5E70);
  const u32 category = R32(game::kPartSlot);
  if (EmptySlot(category)) {
    W8(line + kCapShownOn, 0);
    W8(line + kCapNewOn, 0);
  } else {
    FetchText(c, game::kTextDisplay + 24, line, category);
  }
  CopyGlyphs(c, game::kTextDisplay, line);
}

// The setup screen caption line's update: a0 = the slot (ignored).
void F_001C5E70(lifted::Context& c) {
  Frame frame(c, 16);
  u32 line = R32(game::kCaptionPtr);
  if ((R16(game::kMenuPadWord) & 0xF0) != 0 && R8(game::kDialog) == 0) W8(line + kCapRefresh, 1);
  if (R8(line + kCapRefresh) != 0 && RS8(game::kPartDataState) == 1) {
    W8(line + kCapRefresh, 0);
    W8(line + kCapFading, 1);
    const u32 category = R32(game::kPartSlot);
    FetchText(c, game::kSetupCaptionUpdate + 8, line, category);
    line = R32(game::kCaptionPtr);
    W8(line + kCapNewOn, EmptySlot(category) ? 0xFF : 1);
  }
  line = R32(game::kCaptionPtr);
  if (RS32(game::kDecided) != 0) {
    const u32 step = R32(game::kClosingStep43FB6C);
    W32(line + kCapShownAlpha, Larger(FloatSub(R32(line + kCapShownAlpha), step), kF0));
    W32(line + kCapNewAlpha, Larger(FloatSub(R32(line + kCapNewAlpha), step), kF0));
    if (IntFromFloat(R32(line + kCapShownAlpha)) == 0 && IntFromFloat(R32(line + kCapNewAlpha)) == 0) {
      W8(line + kCapClose, 1);
    }
    return;
  }
  if (R8(line + kCapFading) == 0 || R8(game::kDialog) != 0) return;
  W32(line + kCapShownAlpha, Larger(FloatSub(R32(line + kCapShownAlpha), R32(game::kOldTextStep)), kF0));
  W32(line + kCapNewAlpha, Smaller(FloatAdd(R32(line + kCapNewAlpha), R32(game::kNewTextStep)), kF128));
  if (IntFromFloat(R32(line + kCapShownAlpha)) == 0 && IntFromFloat(R32(line + kCapNewAlpha)) == 128) {
    W8(line + kCapFading, 0);
    W32(line + kCapShownAlpha, kF128);
    W32(line + kCapNewAlpha, kF0);
    CopyGlyphs(c, game::kSetupCaptionUpdate, line);
    W8(line + kCapShownOn, R8(line + kCapNewOn));
  }
}

// A record list screen's caption line: a0 = text number, a1 = object slot, a2 = line count.
void F_001C60F8(lifted::Context& c) {
  const u32 number = Lo(c, kA0), slot = Lo(c, kA1), lines = Lo(c, kA2);
  Frame frame(c, 16);
  const u32 line = CaptionCreate(c, game::kTextField, slot, 0x001C62C0);
  // Two fields only this creator clears (nothing reads them); the setup screen's leaves both as
  // the heap gave them.
  W32(line + kCapSpare, 0);
  W8(line + kCapSpareByte, 0);
  W32(line + kCapLines, lines);
  W32(line + kCapLine, 0);
  W16(line + kCapNumber, number);
  FetchText(c, game::kTextField + 24, line, static_cast<u32>(RS16(line + kCapNumber)));
  CopyGlyphs(c, game::kTextField, line);
}

// The setup model object's draw: a0 = the slot (ignored); v0 = 1 before the model is loaded, 0
// while the screen's flag hides slot 0.
void F_001C53B0(lifted::Context& c) {
  const auto site = [](u32 n) { return game::kModelDraw + 8 * n; };
  if (RS8(game::kLoadState) <= 9) {
    Set(c, kV0, 1);
    return;
  }
  if (RS8(game::kBusy) != 0 && R32(game::kPartSlot) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 16);
  const u32 sp = frame.Sp();
  CallArgs(c, site(1), game::kVuColour, {Record() + kColour, 1, 0});
  ChainRegister(c, site(2), kRegTest1, 0x7100F);
  CallArgs(c, site(3), game::kVuBase, {Record() + kBaseB, 1, 0});
  ChainRegister(c, site(4), kRegScissor1, ScissorValue(40, 303, 54, 135));
  const u32 r = Record();
  const u32 cx = FloatAdd(FloatAdd(R32(r + kCentreX), kF1728), R32(r + kOffsetX));
  const u32 cy = FloatAdd(FloatAdd(R32(r + kCentreY), kF1936), R32(r + kOffsetY));
  Projection(c, site(5), sp, cx, cy, R32(game::kModelZMax));
  const u32 n = R8(Record() + kShownSlot);
  const u32 j = R32(game::kTreeSlot);
  if ((n <= 4 || (n >= 9 && n <= 13)) && RS32(game::kPartListB + 4 * j) != -1) {
    u32 rec = Record();
    const u32 t1 = R32(rec + kTree1);
    if (InCurrentBlock(t1)) {
      W32(rec + kPartCounter, 0);
      CallArgs(c, site(7), game::kTreeDraw1C56F0, {t1, t1 + 16, rec + kTree1Matrices, n, n == 9 ? 1u : 0u});
    }
    if (RS8(game::kCurrentPairFlag) != 0) {
      rec = Record();
      const u32 t2 = R32(rec + kTree2);
      if (InCurrentBlock(t2)) {
        W32(rec + kPartCounter, 0);
        CallArgs(c, site(8), game::kTreeDraw1C56F0,
                 {t2, t2 + 16, rec + kTree2Matrices, R32(game::kTreeSlot) == 10 ? 11u : 10u, 0});
      }
    }
  } else {
    const i32 index = RS8(Record() + kShownSlot);
    const bool normal = RS32(game::kPartListB + 4 * static_cast<u32>(index)) != -1;
    CallArgs(c, site(9), game::kMeshDraw, {Record() + (normal ? kAlphaNormal : kAlphaAdditive)});
  }
  Projection(c, site(10), sp, kF2048, kF2048, R32(game::kDefaultZMax));
  ChainRegister(c, site(12), kRegScissor1, ScissorValue(0, 639, 0, 223));
}

// The part-tree draw: a0 = the file, a1 = the part, a2 = the tree's matrices, a3 = mode, t0 = the
// model data word (0 or 1); the part, then its child subtree, then its sibling's.
void F_001C56F0(lifted::Context& c) {
  const auto site = [](u32 n) { return game::kTreeDraw1C56F0 + 8 * n; };
  const u32 file = Lo(c, kA0), part = Lo(c, kA1), matrices = Lo(c, kA2), mode = Lo(c, kA3), word = Lo(c, kT0);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  if (R16(part + 4) != 0xFFFF) {
    const u32 r = Record();
    const u32 world = matrices + 64 * R32(r + kPartCounter);
    CallArgs(c, site(1), game::kProduct, {sp + 64, r + kBaseA, world});
    CallArgs(c, site(2), game::kProduct, {sp, game::kWorldToScreen, matrices + 64 * R32(Record() + kPartCounter)});
    CallArgs(c, site(3), game::kVuPart, {sp, 1, 0});
    CallArgs(c, site(4), game::kVuRows, {sp + 64, 1, 0});
    const u32 index = R32(Record() + kPartCounter);
    if (RS32(game::kTreeSlot) != 3 || Slot3PartDrawn(RS32(game::kPartListB + 12), index)) {
      CallFrom(c, site(5), game::kCallTag);
      const u32 set = R32(R32(game::kDataWord) + kModelSlotTable + 8 * mode + 4 * word);
      CallArgs(c, site(6), game::kMeshPacket, {set, R32(Record() + kPartCounter), 1, 0, Record() + kAlphaNormal});
      CallFrom(c, site(7), game::kCloseSection);
    }
  }
  W32(Record() + kPartCounter, R32(Record() + kPartCounter) + 1);
  if (R32(part + 56) != 0)
    CallArgs(c, site(8), game::kTreeDraw1C56F0, {file, file + R32(part + 56), matrices, mode, word});
  if (R32(part + 60) != 0)
    CallArgs(c, site(9), game::kTreeDraw1C56F0, {file, file + R32(part + 60), matrices, mode, word});
}

// The single-mesh draw: a0 = the address of the ALPHA_1 value; every mesh of the model data at
// record +1624 with part matrix 0.
void F_001C5910(lifted::Context& c) {
  const auto site = [](u32 n) { return game::kMeshDraw + 8 * n; };
  const u32 alpha = Lo(c, kA0);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  u32 r = Record();
  CallArgs(c, site(1), game::kProduct, {sp + 64, r + kBaseA, r + kTree1Matrices});
  r = Record();
  CallArgs(c, site(2), game::kProduct, {sp, game::kWorldToScreen, r + kTree1Matrices});
  CallArgs(c, site(3), game::kVuPart, {sp, 1, 0});
  const u32 m = R32(Record() + kMeshEntry);
  const bool meshes = R32(m) != 0;
  CallArgs(c, site(4), game::kVuRows, {sp + 64, meshes ? 5u : 1u, meshes ? 1u : 0u});
  if (meshes) CallArgs(c, site(5), game::kMeshSet, {m, alpha});
}

// The setup model object's close: a0 = the slot (ignored); acts only once word 0x44149c is set.
void F_001C59B0(lifted::Context& c) {
  if (R32(game::kCloseEnable) == 0) return;
  Frame frame(c, 16);
  const u32 r = R32(game::kRecordPtr);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kReleasePanel);
    const u32 p = R32(r + kPictures + 4 * j);
    if (p == 0) continue;
    const u32 i = R32(game::kPartSlot);
    const u32 clut = (i >= 4 || (i == 2 && j == 3)) ? 1 : 0;
    CallArgs(c, game::kReleasePanel + 8, game::kUpload, {p, 0, clut, 0, 0});
    CallArgs(c, game::kReleasePanel + 16, game::kHeapFree, {R32(r + kPictures + 4 * j)});
    W32(r + kPictures + 4 * j, 0);
  }
  const u32 menu = R32(game::kDataWord);
  CallArgs(c, game::kReleasePanel + 24, game::kUpload, {menu, 0, 1, 0, 0});
  if (RS32(game::kPartSlot) == 10 && R8(game::kTwoModelFlag10) == 1 && R8(menu + kSlot10Flag) != 1 &&
      R32(menu + kSlot10Picture) != 0) {
    CallArgs(c, game::kReleasePanel + 32, game::kUpload, {R32(menu + kSlot10Picture), 0, 1, 0, 0});
  }
  const u32 s = R32(r + kSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, game::kReleasePanel + 40, game::kHeapFree, {r});
  W32(game::kRecordPtr, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C22B0, F_001C22B0, nullptr, 1800},
    {0x001C29B8, F_001C29B8, nullptr, 880},
    {0x001C2D28, F_001C2D28, nullptr, 568},
    {0x001C2F60, F_001C2F60, nullptr, 808},
    {0x001C3288, F_001C3288, nullptr, 160},
    {0x001C3328, F_001C3328, nullptr, 184},
    {0x001C33E0, F_001C33E0, nullptr, 80},
    {0x001C3430, F_001C3430, nullptr, 80},
    {0x001C3480, F_001C3480, nullptr, 88},
    {0x001C34D8, F_001C34D8, nullptr, 80},
    {0x001C3528, F_001C3528, nullptr, 112},
    {0x001C3598, F_001C3598, nullptr, 80},
    {0x001C35E8, F_001C35E8, nullptr, 136},
    {0x001C3670, F_001C3670, nullptr, 136},
    {0x001C36F8, F_001C36F8, nullptr, 1416},
    {0x001C3C80, F_001C3C80, nullptr, 56},
    {0x001C3CB8, F_001C3CB8, nullptr, 768},
    {0x001C3FB8, F_001C3FB8, nullptr, 560},
    {0x001C41E8, F_001C41E8, nullptr, 168},
    {0x001C4290, F_001C4290, nullptr, 4384},
    {0x001C53B0, F_001C53B0, nullptr, 832},
    {0x001C56F0, F_001C56F0, nullptr, 544},
    {0x001C5910, F_001C5910, nullptr, 160},
    {0x001C59B0, F_001C59B0, nullptr, 408},
    {0x001C5B48, F_001C5B48, nullptr, 128},
    {0x001C5BC8, F_001C5BC8, nullptr, 96},
    {0x001C5C28, F_001C5C28, nullptr, 120},
    {0x001C5CA0, F_001C5CA0, nullptr, 464},
    {0x001C5E70, F_001C5E70, nullptr, 648},
    {0x001C60F8, F_001C60F8, nullptr, 456},
};
// clang-format on
