// Record list screens 5 and 6 (guest 0x220d28-0x2244ff): so far record list screen 5's row
// counter 0x220d28, which counts the items of one category row flagged in either owned-item
// table of the ItemFlagTables (the words 0x440bc0 and 0x440bc4, 64 bytes a row), and record list
// screen 6's first two loading routines: 0x2222d8 starts the background read of the cursor
// item's data file into a fresh 0x48000-byte block (address in 0x421984), and 0x2226c8, once
// the read has finished, uploads up to four of the file's pictures in place and hands its text
// entry to the menu's record text routine, and 0x222370 reads the companion data file of the
// category row +9238 (for row 10 also that of row 11) and keeps copies of its pictures and text
// block in blocks whose addresses the work area holds. Screen 6's other routines and its pass-B
// routine 0x2242c8 are not built here yet.
//
// How these functions are written:
//  - The row counter is in the plain form; it has no frame and calls nothing. Its loop has no
//    named head and charges one unit a pass at the routine's entry, all 64 passes (no early
//    exit). v1 is the last flag byte read, sign-extended: table A's byte of entry 63 when it is
//    non-zero, else table B's.
//  - The two loading routines are in the plain form with the standing 16-byte frame, no saves
//    written, and calls at entry + 8, + 16, ... in calling order. 0x2222d8's free, taken only
//    when an older block is there, keeps its call site. The picture loop of 0x2226c8 has no
//    named head and charges one unit a pass at the routine's entry; it ends the frame and jumps
//    to the record text routine 0x1f03f0, whose result it passes on.
//  - The companion routine 0x222370 is in the plain form with the standing 16-byte frame and
//    no saves written; its calls stand at entry + 8, + 16, ... in the order the description
//    gives them (allocate and read, the picture search, allocate and copy, the text search,
//    allocate, fill or copy, free), each with its own site. The picture loop and the slot
//    clearing have no named head and charge one unit a pass at the routine's entry; the picture
//    loop's bound 4 x (+9239) + 4 is read again on each pass.
//  - 0x2226c8 stops the run (lifted::UndescribedCase, 0x2226c8) when the item's file has no text
//    entry (the search's negative answer is the case): the address it would hand on is not
//    described.
#include "generated/accessors.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kRowCounter = 0x00220D28, kStartRead = 0x002222D8, kUploadItem = 0x002226C8;

// Callees.
constexpr u32 kAlloc = 0x001ED8E0, kFree = 0x001ED900, kFindEntry = 0x001EDEE0, kRecordText = 0x001F03F0;
constexpr u32 kReadFile = 0x001ADEC0, kUpload = 0x001FA2D8;

// The screen's words and work-area fields.
constexpr u32 kWorkWord = 0x00440D70, kLoadingState = 0x00440BD2, kCursorIndex = 0x00421980;
constexpr u32 kItemPack = 0x00421984, kItemPackCopy = 0x00421988, kRowFileBases = 0x003EEAA0;
constexpr u32 kCategoryRow = 9140, kPackSize = 0x48000, kItemHeap = 1;
constexpr u32 kPicture = 1, kText = 3, kMaxPictures = 4;

// The companion routine's words.
constexpr u32 kCompanion = 0x00222370;
constexpr u32 kCopy = 0x0029DF98, kFill = 0x0029E048;
constexpr u32 kGameRecord = 0x00440BCC, kCompanionLists = 0x00440BF8, kCompanionBusy = 0x00440D74;
constexpr u32 kCompanionPack = 0x004415DC, kReadDone = 0x002AD32C;
constexpr u32 kSelector = 42042, kRowWords = 32768, kFixedFile = 3780;
constexpr u32 kNextRow = 9238, kPasses = 9239, kPictureSlots = 9192, kTextBlocks = 9224;
constexpr u32 kPictureCopy = 0x18000, kTextCopy = 0x8000, kCopyHeap = 0, kLoaded = 30;

// A RecordDataPack entry's size in bytes.
u32 EntrySize(u32 pack, u32 i) { return R32(pack + 20 + 4 * i); }

// A RecordDataPack entry's offset from the start of the pack.
u32 EntryOffset(u32 pack, u32 i) { return R32(pack + 52 + 4 * i); }

// The ItemFlagTables' words and a row's length.
constexpr u32 kTableA = 0x00440BC0, kTableB = 0x00440BC4, kRowBytes = 64;

}  // namespace

// ---- record list screen 5's row counter ----

// a0 = category row; v0 = the entries of the row flagged in table A or table B (0 .. 64).
void F_00220D28(lifted::Context& c) {
  const u32 a = R32(kTableA), b = R32(kTableB);
  const u32 base = kRowBytes * Lo(c, kA0);
  u32 count = 0;
  i32 last = 0;
  for (u32 j = 0; j < kRowBytes; ++j) {
    lifted::LoopHead(c, kRowCounter);
    last = RS8(a + base + j);
    if (last == 0) last = RS8(b + base + j);
    if (last != 0) ++count;
  }
  Set(c, kV0, count);
  Set(c, kV1, static_cast<u32>(last));
}

// ---- record list screen 6's data files ----

// Loading state 1, the older item pack freed, a new one allocated and the cursor item's file
// read into it in the background; v0 = 1.
void F_002222D8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(kStartRead + 8);

  // 1., 2.
  W8(kLoadingState, 1);
  const u32 free_site = sites.Next();
  if (R32(kItemPack) != 0) CallArgs(c, free_site, kFree, {R32(kItemPack)});

  // 3. The new block.
  CallArgs(c, sites.Next(), kAlloc, {kPackSize, kItemHeap});
  const u32 block = Lo(c, kV0);
  W32(kItemPack, block);

  // 4., 5. The file, read in the background.
  const u32 w = R32(kWorkWord);
  const u32 number = R32(kRowFileBases + 4 * R32(w + kCategoryRow)) + R32(kCursorIndex);
  CallArgs(c, sites.Next(), kReadFile, {number, block, 0, 0});

  // 6.
  Set(c, kV0, 1);
}

// The item pack's first four pictures uploaded in place, then a tail call of the record text
// routine with the category row, the text entry, W and the pack.
void F_002226C8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(kUploadItem + 8);

  // 1.
  const u32 p = R32(kItemPack);
  W32(kItemPackCopy, p);

  // 2. The pictures.
  const u32 find_site = sites.Next(), upload_site = sites.Next();
  u32 j = 0;
  for (u32 n = 0; n < kMaxPictures; ++n) {
    lifted::LoopHead(c, kUploadItem);
    CallArgs(c, find_site, kFindEntry, {p, j, kPicture});
    const i32 i = V0(c);
    if (i < 0) break;
    CallArgs(c, upload_site, kUpload, {p + EntryOffset(p, static_cast<u32>(i)), 0, 1});
    j = static_cast<u32>(i) + 1;
  }

  // 3. The text entry.
  CallArgs(c, sites.Next(), kFindEntry, {p, 0, kText});
  if (V0(c) < 0) lifted::UndescribedCase(kUploadItem, Lo(c, kV0));
  const u32 t = Lo(c, kV0);

  // 4. The record text routine, as a tail call.
  const u32 w = R32(kWorkWord);
  const u32 copy = R32(kItemPackCopy);
  const u32 row = static_cast<u32>(static_cast<i32>(static_cast<i8>(R32(w + kCategoryRow))));
  PutArgs(c, {row, copy + EntryOffset(p, t), w, copy});
  frame.Leave();
  lifted::TailCall(c, kRecordText);
}

// Whether the companion passes so far finish the loading (step 10): one pass of a row other than
// 10 (+9238 not 11 after it), or two passes. Stores 30 in the loading state if so.
bool FinishIfLoaded(u32 w) {
  const i32 n = RS8(w + kPasses);
  if ((n == 1 && RS8(w + kNextRow) != 11) || n == 2) {
    W8(kLoadingState, kLoaded);
    return true;
  }
  return false;
}

// One companion pass: 255 while its read is pending, 1 once its copies are made, 2 or 30 for a
// row without companion file.
void F_00222370(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(kCompanion + 8);
  const u32 w = R32(kWorkWord);

  // 1. The row's record-block word.
  const u32 rec = R32(kGameRecord);
  const i32 sel = RS8(rec + kSelector);
  const u32 e = R32(rec + kRowWords + 60 * static_cast<u32>(sel) + 4 * static_cast<u32>(RS8(w + kNextRow)));

  // 2. No companion file.
  if (e == 0xFFFFFFFF) {
    W8(w + kPasses, R8(w + kPasses) + 1);
    W8(w + kNextRow, R8(w + kNextRow) + 1);
    Set(c, kV0, FinishIfLoaded(w) ? kLoaded : 2);
    return;
  }

  // 3. The read, started once.
  const u32 alloc_site = sites.Next(), read_site = sites.Next();
  if (R32(kCompanionBusy) == 0) {
    W32(kCompanionBusy, 1);
    CallArgs(c, alloc_site, kAlloc, {kPackSize, kItemHeap});
    const u32 block = Lo(c, kV0);
    W32(kCompanionPack, block);
    const u32 r = static_cast<u32>(RS8(w + kNextRow));
    const u32 o = R32(R32(kCompanionLists) + 4 * r);
    const u32 number = o == 0xFFFFFFFF ? kFixedFile : R32(kRowFileBases + 4 * r) + o;
    CallArgs(c, read_site, kReadFile, {number, block, 0, 0});
  }

  // 4. Still reading.
  if (R32(kReadDone) == 0) {
    Set(c, kV0, 255);
    return;
  }

  // 5. The picture copies.
  const u32 p = R32(kCompanionPack);
  const u32 find_site = sites.Next(), picture_alloc_site = sites.Next(), picture_copy_site = sites.Next();
  i32 k = 4 * RS8(w + kPasses);
  u32 j = 0;
  while (k < 4 * RS8(w + kPasses) + 4) {
    lifted::LoopHead(c, kCompanion);
    CallArgs(c, find_site, kFindEntry, {p, j, kPicture});
    const i32 i = V0(c);
    if (i < 0) break;
    CallArgs(c, picture_alloc_site, kAlloc, {kPictureCopy, kCopyHeap});
    const u32 block = Lo(c, kV0);
    W32(w + kPictureSlots + 4 * static_cast<u32>(k), block);
    const u32 at = static_cast<u32>(i);
    CallArgs(c, picture_copy_site, kCopy, {block, p + EntryOffset(p, at), EntrySize(p, at)});
    j = at + 1;
    ++k;
  }

  // 6. The slots not filled, up to slot 7.
  for (; k <= 7; ++k) {
    lifted::LoopHead(c, kCompanion);
    W32(w + kPictureSlots + 4 * static_cast<u32>(k), 0);
  }

  // 7. The text copy.
  CallArgs(c, sites.Next(), kFindEntry, {p, 0, kText});
  const i32 t = V0(c);
  CallArgs(c, sites.Next(), kAlloc, {kTextCopy, kCopyHeap});
  const u32 text = Lo(c, kV0);
  W32(w + kTextBlocks + 4 * static_cast<u32>(RS8(w + kPasses)), text);
  const u32 fill_site = sites.Next(), text_copy_site = sites.Next();
  if (t < 0) {
    CallArgs(c, fill_site, kFill, {text, 0, kTextCopy});
  } else {
    const u32 at = static_cast<u32>(t);
    CallArgs(c, text_copy_site, kCopy, {text, p + EntryOffset(p, at), EntrySize(p, at)});
  }

  // 8. The companion pack freed.
  CallArgs(c, sites.Next(), kFree, {R32(kCompanionPack)});
  W32(kCompanionPack, 0);

  // 9.-11.
  W8(w + kNextRow, R8(w + kNextRow) + 1);
  W8(w + kPasses, R8(w + kPasses) + 1);
  FinishIfLoaded(w);
  W32(kCompanionBusy, 0);
  Set(c, kV0, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00220D28, F_00220D28, nullptr, 88},
    {0x002222D8, F_002222D8, nullptr, 152},
    {0x00222370, F_00222370, nullptr, 856},
    {0x002226C8, F_002226C8, nullptr, 240},
};
