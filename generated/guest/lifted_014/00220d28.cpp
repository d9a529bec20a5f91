// Record list screens 5 and 6 (guest 0x220d28-0x2244ff): record list screen 5's row
// counter 0x220d28, which counts the items of one category row flagged in either owned-item
// table of the ItemFlagTables (the words 0x440bc0 and 0x440bc4, 64 bytes a row), and record list
// screen 6's first two loading routines: 0x2222d8 starts the background read of the cursor
// item's data file into a fresh 0x48000-byte block (address in 0x421984), and 0x2226c8, once
// the read has finished, uploads up to four of the file's pictures in place and hands its text
// entry to the menu's record text routine, and 0x222370 reads the companion data file of the
// category row +9238 (for row 10 also that of row 11) and keeps copies of its pictures and text
// block in blocks whose addresses the work area holds. Screen 6's start-up 0x220d80 claims a
// menu screen slot for the update 0x2227b8 and the pass-B routine 0x2242c8, allocates and fills
// the 9264-byte work area (defaults, the category's count over the item flag tables, the list
// cursor, the window, bar, sprite, box and dialog layout records), turns on pad auto-repeat for
// up and down and has the panel pictures built. Screen 6's pass-B routine 0x2242c8 ends the
// screen once its exit request is set: the current assembly's panel pictures, the loaded
// pictures uploaded and freed, the data blocks handed to the category data routine and freed,
// the auto-repeat off, the slot emptied and the work area freed. Screen 6's frame update
// 0x2227b8 runs the loading steps, then the staged build (one group of elements every third
// frame), the input chain (confirm and its dialogs, the view toggle, the held up and down cursor
// steps), the panel slide into the parameter view or back, and the frame tail (cancel, row-step
// animation, second step byte, closing countdown with the hand-over to screen 5, frame counter).
//
// How these functions are written:
//  - The row counter is in the plain form; it has no frame and calls nothing. Its loop has no
//    named head and charges one unit a pass at the routine's entry, all 64 passes (no early
//    exit). v1 is the last flag byte read, sign-extended: table A's byte of entry 63 when it is
//    non-zero, else table B's.
//  - The two loading routines are in the plain form. The picture loop of 0x2226c8 has no named
//    head and charges one unit a pass at the routine's entry; it ends the frame and jumps to
//    the record text routine 0x1f03f0, whose result it passes on.
//  - The companion routine 0x222370 is in the plain form. The picture loop and the slot clearing
//    have no named head and charge one unit a pass at the routine's entry; the picture loop's bound
//    4 x (+9239) + 4 is read again on each pass.
//  - The start-up 0x220d80 is in the plain form with its 304-byte frame; f31 .. f20 are saved
//    at sp+296 .. sp+208 and reloaded before the return, and v0 is what the panel picture
//    builder leaves. The loops of the list-row windows and of the item boxes charge at their
//    named heads 0x221778 and 0x221dc8; the others (the slot clearing, the count, the cursor
//    search, the item-row windows) have no named head and charge one unit a pass at the
//    routine's entry.
//  - 0x220d80 stops the run (lifted::UnknownCase, 0x220d80) when no screen slot is free
//    (the slot routine's negative answer is the case), and when the category has more than 44
//    present items (the count is the case), for which the layout records have no room: what
//    the game's code does in both is not known.
//  - 0x2226c8 stops the run (lifted::UnknownCase, 0x2226c8) when the item's file has no text
//    entry (the search's negative answer is the case): the address it would hand on is not
//    known.
//  - The frame update 0x2227b8 is in the plain form: the guest ranges of its stretches are known
//    but not the code addresses of the build groups behind the 14-entry table at 0x436470, so
//    the group of build step s is chosen on s by the build's table of steps (13 and above: no
//    group). Its 192-byte frame saves s0 .. s6 and ra as doublewords at sp+32 .. sp+144 and f20
//    .. f23 as words at sp+160 .. sp+184; the registers the guest sets in between (s0 .. s6, f20
//    .. f23) are given back by its epilogue, so the host code keeps those values in locals and
//    leaves the registers as they came. None of its loops has a named head: the build's step
//    loop, the toggle's window and flag loops, the cursor search and the tail's row-step passes
//    charge one unit a pass at the routine's entry.
//  - 0x2227b8 stops the run (lifted::UnknownCase, 0x2227b8) when a cursor step finds no
//    present item among the 64 candidates (the starting cursor word is the case): the cursor
//    word it would leave must not index the flag tables and what the game's code does then
//    is not known.
//  - Two choices where the game's code is not known: confirm on an empty list (cursor word above
//    63) plays the sound and does nothing else, so no flag outside the category's row is read;
//    and while the category has no item (N < 1, the build made no list panels and no preview)
//    both slides leave out the panel and preview calls, so nothing is written through the panel
//    pointer words. A second toggle into the parameter view calls the two parameter panel
//    constructors again as the game does; they take their fixed slots and do nothing when a slot
//    is still taken.
//  - The pass-B routine 0x2242c8 is in the plain form. Its picture and data-block loops have no
//    named head and charge one unit a pass at the routine's entry.
#include <bit>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The screen's words and work-area fields.
constexpr u32 kCategoryRow = 9140, kPackSize = 0x48000, kItemHeap = 1;
constexpr u32 kPicture = 1, kText = 3, kMaxPictures = 4;

// The companion routine's words.
constexpr u32 kSelector = 42042, kRowWords = 32768, kFixedFile = 3780;
constexpr u32 kNextRow = 9238, kPasses = 9239, kPictureSlots = 9192, kTextBlocks = 9224;
constexpr u32 kPictureCopy = 0x18000, kTextCopy = 0x8000, kCopyHeap = 0, kLoaded = 30;

// The ItemFlagTables' words and a row's length.
constexpr u32 kRowBytes = 64;

}  // namespace

// ---- record list screen 5's row counter ----

// a0 = category row; v0 = the entries of the row flagged in table A or table B (0 .. 64).
void F_00220D28(lifted::Context& c) {
  const u32 a = R32(game::kFirstFlags), b = R32(game::kSecondFlags);
  const u32 base = kRowBytes * Lo(c, kA0);
  u32 count = 0;
  i32 last = 0;
  for (u32 j = 0; j < kRowBytes; ++j) {
    lifted::LoopHead(c, game::kGroupCount);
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
  CallSites sites(game::kStartRead2222D8 + 8);

  // Loading from now on; the previous entry's pack given back to the heap.
  W8(game::kLoadState, 1);
  const u32 free_site = sites.Next();
  if (R32(game::kDataFileWord) != 0) CallArgs(c, free_site, game::kHeapFree, {R32(game::kDataFileWord)});

  // The new block.
  CallArgs(c, sites.Next(), game::kAllocate, {kPackSize, kItemHeap});
  const u32 block = Lo(c, kV0);
  W32(game::kDataFileWord, block);

  // The file, read in the background.
  const u32 w = R32(game::kListScreen6Word);
  const u32 number = R32(game::kPartFileBase + 4 * R32(w + kCategoryRow)) + R32(game::kCursorEntry);
  CallArgs(c, sites.Next(), game::kReadFile, {number, block, 0, 0});

  // v0 = 1: the read has started.
  Set(c, kV0, 1);
}

// The item pack's first four pictures uploaded in place, then a tail call of the record text
// routine with the category row, the text entry, W and the pack.
void F_002226C8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kUploadItem + 8);

  // The loaded pack, handed on as the incoming file.
  const u32 p = R32(game::kDataFileWord);
  W32(game::kIncomingFileWord, p);

  // The pictures.
  const u32 find_site = sites.Next(), upload_site = sites.Next();
  u32 j = 0;
  for (u32 n = 0; n < kMaxPictures; ++n) {
    lifted::LoopHead(c, game::kUploadItem);
    CallArgs(c, find_site, game::kFindEntry, {p, j, kPicture});
    const i32 i = V0(c);
    if (i < 0) break;
    CallArgs(c, upload_site, game::kUpload, {p + PackEntryOffset(p, static_cast<u32>(i)), 0, 1});
    j = static_cast<u32>(i) + 1;
  }

  // The text entry.
  CallArgs(c, sites.Next(), game::kFindEntry, {p, 0, kText});
  if (V0(c) < 0) lifted::UnknownCase(game::kUploadItem, Lo(c, kV0));
  const u32 t = Lo(c, kV0);

  // The record text routine, as a tail call.
  const u32 w = R32(game::kListScreen6Word);
  const u32 copy = R32(game::kIncomingFileWord);
  const u32 row = static_cast<u32>(static_cast<i32>(static_cast<i8>(R32(w + kCategoryRow))));
  PutArgs(c, {row, copy + PackEntryOffset(p, t), w, copy});
  frame.Leave();
  lifted::TailCall(c, game::kRecordText);
}

// Whether the companion passes so far finish the loading: one pass of a row other than
// 10 (+9238 not 11 after it), or two passes. Stores 30 in the loading state if so.
bool FinishIfLoaded(u32 w) {
  const i32 n = RS8(w + kPasses);
  if ((n == 1 && RS8(w + kNextRow) != 11) || n == 2) {
    W8(game::kLoadState, kLoaded);
    return true;
  }
  return false;
}

// One companion pass: 255 while its read is pending, 1 once its copies are made, 2 or 30 for a
// row without companion file.
void F_00222370(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(game::kCompanion + 8);
  const u32 w = R32(game::kListScreen6Word);

  // The row's record-block word.
  const u32 rec = R32(game::kDataWord);
  const i32 sel = RS8(rec + kSelector);
  const u32 e = R32(rec + kRowWords + 60 * static_cast<u32>(sel) + 4 * static_cast<u32>(RS8(w + kNextRow)));

  // No companion file.
  if (e == 0xFFFFFFFF) {
    W8(w + kPasses, R8(w + kPasses) + 1);
    W8(w + kNextRow, R8(w + kNextRow) + 1);
    Set(c, kV0, FinishIfLoaded(w) ? kLoaded : 2);
    return;
  }

  // The read, started once.
  const u32 alloc_site = sites.Next(), read_site = sites.Next();
  if (R32(game::kCompanionBusy) == 0) {
    W32(game::kCompanionBusy, 1);
    CallArgs(c, alloc_site, game::kAllocate, {kPackSize, kItemHeap});
    const u32 block = Lo(c, kV0);
    W32(game::kCompanionPack, block);
    const u32 r = static_cast<u32>(RS8(w + kNextRow));
    const u32 o = R32(R32(game::kPartListWord) + 4 * r);
    const u32 number = o == 0xFFFFFFFF ? kFixedFile : R32(game::kPartFileBase + 4 * r) + o;
    CallArgs(c, read_site, game::kReadFile, {number, block, 0, 0});
  }

  // Still reading.
  if (R32(game::kReadDone) == 0) {
    Set(c, kV0, 255);
    return;
  }

  // The picture copies.
  const u32 p = R32(game::kCompanionPack);
  const u32 find_site = sites.Next(), picture_alloc_site = sites.Next(), picture_copy_site = sites.Next();
  i32 k = 4 * RS8(w + kPasses);
  u32 j = 0;
  while (k < 4 * RS8(w + kPasses) + 4) {
    lifted::LoopHead(c, game::kCompanion);
    CallArgs(c, find_site, game::kFindEntry, {p, j, kPicture});
    const i32 i = V0(c);
    if (i < 0) break;
    CallArgs(c, picture_alloc_site, game::kAllocate, {kPictureCopy, kCopyHeap});
    const u32 block = Lo(c, kV0);
    W32(w + kPictureSlots + 4 * static_cast<u32>(k), block);
    const u32 at = static_cast<u32>(i);
    CallArgs(c, picture_copy_site, game::kMemCopy, {block, p + PackEntryOffset(p, at), PackEntrySize(p, at)});
    j = at + 1;
    ++k;
  }

  // The slots not filled, up to slot 7.
  for (; k <= 7; ++k) {
    lifted::LoopHead(c, game::kCompanion);
    W32(w + kPictureSlots + 4 * static_cast<u32>(k), 0);
  }

  // The text copy.
  CallArgs(c, sites.Next(), game::kFindEntry, {p, 0, kText});
  const i32 t = V0(c);
  CallArgs(c, sites.Next(), game::kAllocate, {kTextCopy, kCopyHeap});
  const u32 text = Lo(c, kV0);
  W32(w + kTextBlocks + 4 * static_cast<u32>(RS8(w + kPasses)), text);
  const u32 fill_site = sites.Next(), text_copy_site = sites.Next();
  if (t < 0) {
    CallArgs(c, fill_site, game::kFill, {text, 0, kTextCopy});
  } else {
    const u32 at = static_cast<u32>(t);
    CallArgs(c, text_copy_site, game::kMemCopy, {text, p + PackEntryOffset(p, at), PackEntrySize(p, at)});
  }

  // The companion pack freed.
  CallArgs(c, sites.Next(), game::kHeapFree, {R32(game::kCompanionPack)});
  W32(game::kCompanionPack, 0);

  // The next row and the pass counted, the loading state 30 when these passes finish the load,
  // the companion loader free again; v0 = 1.
  W8(w + kNextRow, R8(w + kNextRow) + 1);
  W8(w + kPasses, R8(w + kPasses) + 1);
  FinishIfLoaded(w);
  W32(game::kCompanionBusy, 0);
  Set(c, kV0, 1);
}

// ---- record list screen 6's start-up ----

namespace {

constexpr u32 kFloat8 = 0x0043FFF8, kFloatC = 0x0043FFFC;
// The most present items the start-up lays out. Two bounds are known: the work area's layout
// records hold 44 (the last row window then ends at +5679, the byte before the bar record), the
// menu object slots 43 (from 44 on the window ids reach the first box id 85). The reading here
// is the records' bound: 44 items are laid out as for any smaller count, and the stop comes only
// where the records would overlap.
constexpr u32 kWorkBytes = 9264, kStartFrame = 304, kMaxItems = 44;
constexpr u32 kRowLoop = 0x00221778, kBoxLoop = 0x00221DC8;

// The ListScreen6WorkArea's fields.
constexpr u32 kSlot = 9120, kCount = 9234, kVisible = 9236, kTableSel = 9242;
constexpr u32 kBar = 5680, kSprites = 5744, kBoxes = 6512, kDialogs = 8912;

constexpr u32 kMinus1 = 0xFFFFFFFF;

// Whether item i of category row r is present, with the count's table choice (selector non-zero:
// table A, failing that table B; zero: table C).
bool Present(u32 sel, u32 r, u32 i) {
  if (sel != 0) return RS8(R32(game::kFirstFlags) + 64 * r + i) != 0 || RS8(R32(game::kSecondFlags) + 64 * r + i) != 0;
  return RS8(R32(game::kThirdFlags) + 64 * r + i) != 0;
}

// One WindowLayoutRecord: the rectangle, colour, +48/+52, highlight index and gate, id, group
// and kind; the end pieces and the texture-register entry as every entry of the screen has them.
struct Window {
  u32 left, top, right, bottom;
  u32 red, green, blue, alpha;
  u32 f48, f52;
  u32 index, gate, id, group, kind;
};

void PutWindow(u32 e, const Window& w) {
  W32(e + 0, w.left);
  W32(e + 4, w.top);
  W32(e + 8, w.right);
  W32(e + 12, w.bottom);
  W32(e + 16, Imm(16.0f));
  W32(e + 20, Imm(16.0f));
  W32(e + 24, Imm(5.0f));
  W32(e + 28, Imm(50.0f));
  W32(e + 32, w.red);
  W32(e + 36, w.green);
  W32(e + 40, w.blue);
  W32(e + 44, w.alpha);
  W32(e + 48, w.f48);
  W32(e + 52, w.f52);
  W32(e + 56, w.index);
  W32(e + 60, w.gate);
  W32(e + 64, w.id);
  W32(e + 68, 1);
  W32(e + 72, w.group);
  W8(e + 76, w.kind);
}

// One SpriteLayoutRecord of the marker sprites.
struct Sprite {
  float corners[4];  // x, y of the first corner, x, y of the opposite one
  u32 texture[4];    // left u, top v, right u, bottom v
  float colour[3];
  u32 f, kind, id;
  i32 lower;  // +81, -1 for the images (not written)
};

void PutSprite(u32 a, const Sprite& s) {
  W64(a + 48, (R64(a + 48) & ~u64{0xFF}) | 0x40 | (u64{s.f} << 2));
  W8(a + 52, 0);
  W32(a + 0, std::bit_cast<u32>(s.corners[0]));
  W32(a + 4, std::bit_cast<u32>(s.corners[1]));
  W32(a + 16, std::bit_cast<u32>(s.corners[2]));
  W32(a + 20, std::bit_cast<u32>(s.corners[3]));
  for (u32 j = 0; j < 4; ++j) W32(a + 56 + 4 * j, s.texture[j]);
  for (u32 j = 0; j < 3; ++j) W32(a + 32 + 4 * j, std::bit_cast<u32>(s.colour[j]));
  W32(a + 72, s.kind);
  W32(a + 76, s.id);
  W8(a + 80, 1);
  if (s.lower >= 0) W8(a + 81, static_cast<u32>(s.lower));
}

// One BoxLayoutRecord.
void PutBox(u32 b, u32 x, u32 y, u32 id, u32 text, u32 flag) {
  W8(b + 38, flag);
  W32(b + 20, y);
  W32(b + 16, x);
  W32(b + 24, Imm(10.0f));
  W32(b + 28, id);
  W32(b + 0, Imm(210.0f));
  W32(b + 4, Imm(210.0f));
  W32(b + 8, Imm(210.0f));
  W32(b + 32, text);
}

// One DialogLayoutRecord: the ten rectangle and point floats, the text's y, +48 .. +60, +68 and
// the text address; the rest as both records have it.
void PutDialog(u32 d, std::initializer_list<float> outer, std::initializer_list<float> inner,
               std::initializer_list<float> point, u32 x, float y, std::initializer_list<float> marks, u32 kind,
               u32 text) {
  u32 o = 0;
  for (float v : outer) W32(d + (o += 4) - 4, std::bit_cast<u32>(v));
  for (float v : inner) W32(d + (o += 4) - 4, std::bit_cast<u32>(v));
  for (float v : point) W32(d + (o += 4) - 4, std::bit_cast<u32>(v));
  W32(d + 40, x);
  W32(d + 44, std::bit_cast<u32>(y));
  o = 48;
  for (float v : marks) W32(d + (o += 4) - 4, std::bit_cast<u32>(v));
  W32(d + 64, Imm(104.0f));
  W32(d + 68, kind);
  W32(d + 72, 100);
  W8(d + 76, 1);
  W32(d + 80, game::kDialogOwner);
  W32(d + 84, text);
  W8(d + 88, 2);
}

}  // namespace

// a0 = the category number as the caller counts it, a1 = the table selector; the screen's slot,
// work area and layout records set up; v0 as the panel picture builder leaves it.
void F_00220D80(lifted::Context& c) {
  Frame frame(c, kStartFrame);
  CallSites sites(game::kScreen6SetUp + 8);
  const u32 sp = frame.Sp();
  const i32 a0 = SLo(c, kA0);
  const u32 a1 = Lo(c, kA1);

  // f31 .. f20 saved.
  for (u32 j = 0; j < 12; ++j) W32(sp + 296 - 8 * j, c.fpr[31 - j]);

  // The slot and its routines.
  CallArgs(c, sites.Next(), game::kScreenSlot, {});
  const i32 s = V0(c);
  if (s < 0) lifted::UnknownCase(game::kScreen6SetUp, Lo(c, kV0));
  W32(game::kMenuScreenPassA + 4 * static_cast<u32>(s), game::kListScreen6Update);
  W32(game::kMenuScreenPassB + 4 * static_cast<u32>(s), game::kExitPass);

  // The work area.
  CallArgs(c, sites.Next(), game::kAllocate, {kWorkBytes, 0});
  const u32 w = Lo(c, kV0);
  W32(game::kListScreen6Word, w);

  // Defaults.
  W32(w + kSlot, static_cast<u32>(s));
  W32(w + 9124, 0);
  W32(w + 9128, 0);
  W16(w + 9232, 0);
  for (u32 o : {9239u, 9240u, 9241u, 9243u, 9245u, 9246u, 9248u}) W8(w + o, 0);
  W8(w + 9244, 11);
  W8(w + kTableSel, a1 & 0xFF);
  const u32 f8 = R32(kFloat8);
  W32(w + 9152, Imm(304.0f));
  W32(w + 9156, Imm(280.0f));
  W32(w + 9160, Imm(272.0f));
  W32(w + 9164, Imm(296.0f));
  W32(w + 9168, f8);
  W32(w + 9172, Imm(532.0f));
  W32(w + 9176, Imm(296.0f));
  W32(w + 9180, f8);
  W32(w + 9184, Imm(420.0f));
  W32(w + 9188, Imm(532.0f));
  for (u32 o = 9220; o >= 9192; o -= 4) {
    lifted::LoopHead(c, game::kScreen6SetUp);
    W32(w + o, 0);
  }
  W32(w + 9224, 0);
  W32(w + 9228, 0);

  // The saved highlight words and the loading state.
  W32(w + 9144, R32(game::kCursorCopy));
  W32(w + 9148, R32(game::kCursorCopy + 4));
  W32(game::kCursorCopy, 0);
  W32(game::kCursorCopy + 4, 0);
  W8(game::kLoadState, 0);

  // The category row.
  W32(w + kCategoryRow, static_cast<u32>(a0 < 11 ? a0 : a0 + 1));
  W8(w + kNextRow, R32(w + kCategoryRow) & 0xFF);
  const u32 r = R32(w + kCategoryRow);

  // The count.
  W16(w + kCount, 0);
  const u32 sel = R8(w + kTableSel);
  for (u32 i = 0; i < 64; ++i) {
    lifted::LoopHead(c, game::kScreen6SetUp);
    if (Present(sel, r, i)) W16(w + kCount, R16(w + kCount) + 1);
  }
  const i32 n = RS16(w + kCount);
  if (n > static_cast<i32>(kMaxItems)) lifted::UnknownCase(game::kScreen6SetUp, static_cast<u32>(n));
  const u32 un = static_cast<u32>(n);

  // The rows shown, at most 12, and the two cursor bytes cleared.
  W16(w + kVisible, n > 12 ? 12 : un);
  W8(game::kCursorEntry + 13, 0);
  W8(game::kCursorEntry + 12, 0);

  // The list cursor.
  u32 first = 0;
  for (; first < 64; ++first) {
    lifted::LoopHead(c, game::kScreen6SetUp);
    if (Present(sel, r, first)) break;
  }
  W32(game::kCursorEntry, first);

  // Layout records 0 .. N+6.
  const u32 f5 = Imm(5.0f), f125 = Imm(125.0f), f150 = Imm(150.0f), f128 = Imm(128.0f);
  PutWindow(w, {Imm(116.0f), Imm(24.0f), Imm(392.0f), Imm(40.0f), f5, f125, f150, f128, 0, 0, kMinus1, kMinus1, 15,
                kMinus1, 0});
  u32 y = Imm(52.0f);
  for (u32 k = 0; k < un; ++k) {
    lifted::LoopHead(c, game::kScreen6SetUp);
    PutWindow(w + 80 * (k + 1), {Imm(16.0f), y, Imm(196.0f), FloatAdd(y, Imm(24.0f)), f5, f125, f150, f128, 0, 0, k,
                                 0, k + 16, 0, 1});
    y = FloatAdd(y, Imm(28.0f));
  }
  const u32 f2 = Imm(2.0f), f99 = Imm(99.0f), f119 = Imm(119.0f), f1 = Imm(1.0f), fm1 = Imm(-1.0f);
  // clang-format off
  const Window fixed[] = {
      {Imm(16.0f), Imm(392.0f), Imm(464.0f), Imm(424.0f), f5, f125, f150, f128, 0, 0, kMinus1, kMinus1, 0, kMinus1, 2},
      {Imm(264.0f), Imm(52.0f), Imm(444.0f), Imm(76.0f), f5, f125, f150, f128, 0, 0, kMinus1, kMinus1, 0, kMinus1, 1},
      {Imm(288.0f), Imm(84.0f), Imm(552.0f), Imm(108.0f), f2, f99, f119, f128, 0, 0, kMinus1, kMinus1, 0, kMinus1, 2},
      {Imm(288.0f), Imm(108.0f), Imm(552.0f), Imm(272.0f), f2, Imm(59.0f), Imm(69.0f), f128, f1, fm1, kMinus1,
       kMinus1, 0, kMinus1, 2},
      {Imm(288.0f), Imm(272.0f), Imm(552.0f), Imm(376.0f), f2, f99, f119, f128, f1, fm1, kMinus1, kMinus1, 0,
       kMinus1, 2},
      {Imm(472.0f), Imm(400.0f), Imm(624.0f), Imm(424.0f), f5, f125, f150, f128, 0, 0, kMinus1, kMinus1, 0, kMinus1,
       1},
  };
  // clang-format on
  for (u32 j = 0; j < 6; ++j) {
    Window e = fixed[j];
    e.id = un + 16 + j;
    PutWindow(w + 80 * (un + 1 + j), e);
  }

  // The list-row windows N+7 .. N+26 (loop head 0x221778).
  y = Imm(56.0f);
  for (u32 row = 0; row < 20; ++row) {
    lifted::LoopHead(c, kRowLoop);
    const bool odd = (row & 1) != 0;
    PutWindow(w + 80 * (un + 7 + row), {Imm(320.0f), y, Imm(624.0f), FloatAdd(y, Imm(16.0f)), f2,
                                        odd ? Imm(77.0f) : f99, odd ? f99 : f119, f128, row == 0 ? 0 : f1,
                                        row == 19 ? 0 : fm1, kMinus1, 0, un + 22 + row, kMinus1, 2});
    y = FloatAdd(y, Imm(16.0f));
  }

  // The bar.
  const u32 bar = w + kBar;
  W32(bar + 0, Imm(12.0f));
  W32(bar + 4, Imm(48.0f));
  W32(bar + 8, Imm(200.0f));
  W32(bar + 12, Imm(80.0f));
  W32(bar + 16, Imm(28.0f));
  W32(bar + 32, 12);
  W32(bar + 36, kMinus1);
  W32(bar + 40, kMinus1);
  W32(bar + 44, 163);
  W8(bar + 48, 1);
  W8(bar + 49, 1);

  // The marker sprites.
  const Sprite sprites[] = {
      {{200, 60, 216, 76}, {0, 144, 16, 160}, {255, 134, 45}, 1, 1, 155, -1},
      {{200, 360, 216, 376}, {16, 144, 32, 160}, {255, 134, 45}, 1, 1, 156, -1},
      {{20, 92, 36, 108}, {0, 144, 16, 160}, {255, 134, 45}, 1, 1, 157, -1},
      {{20, 352, 36, 368}, {16, 144, 32, 160}, {255, 134, 45}, 1, 1, 158, -1},
      {{196, 56, 220, 80}, {0, 176, 24, 200}, {255, 160, 128}, 2, 3, 159, 0},
      {{196, 356, 220, 380}, {24, 176, 48, 200}, {255, 160, 128}, 2, 3, 160, 1},
      {{16, 88, 40, 112}, {0, 176, 24, 200}, {255, 160, 128}, 2, 3, 161, 0},
      {{16, 348, 40, 372}, {24, 176, 48, 200}, {255, 160, 128}, 2, 3, 162, 1},
  };
  for (u32 k = 0; k < 8; ++k) PutSprite(w + kSprites + 96 * k, sprites[k]);

  // Text boxes: 1. the category's list record.
  CallArgs(c, sites.Next(), game::kFindList, {static_cast<u32>(a0)});
  const u32 l = Lo(c, kV0);

  // The item boxes (loop head 0x221dc8).
  const i32 box_sel = RS8(w + kTableSel);
  const u32 row_r = R32(w + kCategoryRow);
  if (n > 0) {
    u32 k = 0, i = 0;
    u32 by = Imm(57.0f);
    do {
      lifted::LoopHead(c, kBoxLoop);
      const bool present = box_sel == 0   ? RS8(R32(game::kThirdFlags) + 64 * row_r + i) != 0
                           : box_sel == 1 ? Present(1, row_r, i)
                                          : true;
      if (present) {
        PutBox(w + kBoxes + 48 * k, Imm(24.0f), by, k + 85, game::kListTexts + 32 * (l + i), 1);
        ++k;
        by = FloatAdd(by, Imm(28.0f));
      }
      ++i;
    } while (k < un);
  }

  // The fixed boxes.
  CallArgs(c, sites.Next(), game::kFindName, {20});
  const u32 t = Lo(c, kV0);
  CallArgs(c, sites.Next(), game::kFindName, {19});
  const u32 u = Lo(c, kV0);
  CallArgs(c, sites.Next(), game::kFindName, {19});
  const u32 u2 = Lo(c, kV0);
  const u32 boxes = w + kBoxes + 48 * un;
  PutBox(boxes, Imm(272.0f), Imm(57.0f), un + 85, game::kNameTexts + 44 * (t + static_cast<u32>(a0)), 1);
  PutBox(boxes + 48, Imm(476.0f), R32(kFloatC), un + 86, game::kNameTexts + 44 * (u + 2), 1);
  PutBox(boxes + 96, Imm(604.0f), Imm(410.0f), un + 87, game::kNameTexts + 44 * (u + 3), 0);
  PutBox(boxes + 144, Imm(532.0f), Imm(96.0f), 174, game::kNameTexts + 44 * (u2 + 3), 0);

  // The message text and its centred x.
  CallArgs(c, sites.Next(), game::kFindMessage, {1});
  const u32 e = game::kMessageTexts + 76 * Lo(c, kV0);
  CallArgs(c, sites.Next(), game::kCentreText, {e, sp});
  const u32 x = R32(sp + 0);

  // The dialog layouts.
  PutDialog(w + kDialogs, {130, 158, 510, 246}, {138, 166, 502, 238}, {146, 170}, x, 198, {188, 246, 370, 246}, 2, e);
  PutDialog(w + kDialogs + 104, {130, 180, 510, 268}, {138, 188, 502, 260}, {146, 192}, x, 220, {220, 244, 340, 244},
            0, 0);

  // Pad auto-repeat for up and down.
  CallArgs(c, sites.Next(), game::kRepeatOn, {0, 0, 16, 20, 10});
  CallArgs(c, sites.Next(), game::kRepeatOn, {0, 0, 64, 20, 10});

  // Started.
  W8(game::kStarted, 1);

  // The panel pictures.
  const u32 p = R32(game::kDataWord);
  const u32 set = static_cast<u32>(RS8(p + kSelector));
  Set(c, kA0, p + 36832 + 768 * set);
  Set(c, kA2, 768);
  CallFrom(c, sites.Next(), game::kPanelPictures);

  // f20 .. f31 reloaded.
  for (u32 j = 0; j < 12; ++j) c.fpr[20 + j] = R32(sp + 208 + 8 * j);
}

// ---- record list screen 6's frame update ----

namespace {

constexpr u32 kUpdateFrame = 192;

// The globals the update reads and writes.
constexpr u32 kPanelFloat = 0x00440000, kSlideFloatB = 0x00440004, kSlideFloatC = 0x00440008;
constexpr u32 kBackFloatB = 0x0044000C, kBackFloatC = 0x00440010;

// The work area's fields the update uses.
constexpr u32 kFrames = 9124, kClosingFrames = 9128, kSavedHighlight = 9144, kSavedRow = 9148;
constexpr u32 kStepCounter = 9232, kView = 9240, kSliding = 9241, kFirstRow = 9243, kLastRow = 9244;
constexpr u32 kCursorRow = 9245, kClosing = 9246, kCloseRequest = 9248;

constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kToggle = 0x10000000;
constexpr u64 kUpHeld = 0x1000000000, kDownHeld = 0x4000000000;

// The update's call sites.
enum UpdateSite : u32 {
  kAtStartRead = 1,
  kAtUploadItem,
  kAtCompanion,
  kAtLastWindow,
  kAtTextField,
  kAtTitle,
  kAtFirstRow,
  kAtFrame1,
  kAtFrame2,
  kAtFrame3,
  kAtFrame4,
  kAtFirstBox,
  kAtBoxN,
  kAtPanel167,
  kAtPanel166,
  kAtBoxLast,
  kAtPreview,
  kAtPanel168,
  kAtPanel169,
  kAtPanel177,
  kAtRowWindow,
  kAtRowBox,
  kAtBar,
  kAtShowRows,
  kAtImage155,
  kAtImage156,
  kAtMark159,
  kAtMark160,
  kAtImage157,
  kAtImage158,
  kAtMark161,
  kAtMark162,
  kAtHide155,
  kAtHide159,
  kAtHide157,
  kAtHide161,
  kAtHide2157,
  kAtHide2158,
  kAtHide2161,
  kAtHide2162,
  kAtHide156,
  kAtHide160,
  kAtHide158,
  kAtHide162,
  kAtConfirmSound,
  kAtQuestionKey,
  kAtQuestionWidth,
  kAtQuestionOpen,
  kAtMessageKey,
  kAtMessageWidth,
  kAtMessageOpen,
  kAtToggleSound,
  kAtExtraWindow,
  kAtParamPanel,
  kAtRowParamPanel,
  kAtOnRowWindow,
  kAtOnRowBox,
  kAtBarOn,
  kAtOnImageUsed,
  kAtOnImageHide,
  kAtOnImageUsed2,
  kAtOnImageShow,
  kAtOnMarkUsed,
  kAtOnMarkHide,
  kAtOnMarkUsed2,
  kAtOnMarkShow,
  kAtExtraClose,
  kAtOffRowWindow,
  kAtOffRowBox,
  kAtBarOff,
  kAtOffImageUsed,
  kAtOffImageShow,
  kAtOffImageUsed2,
  kAtOffImageHide,
  kAtOffMarkUsed,
  kAtOffMarkShow,
  kAtOffMarkUsed2,
  kAtOffMarkHide,
  kAtUpSound,
  kAtUpMark1,
  kAtUpMark2,
  kAtUpMark3,
  kAtUpMark4,
  kAtUpShow1,
  kAtUpShow2,
  kAtUpShow3,
  kAtUpShow4,
  kAtUpWindow,
  kAtUpWindowShow,
  kAtUpWindowClose,
  kAtUpWindowFlag,
  kAtUpBox,
  kAtUpBoxClose,
  kAtUpBoxShow,
  kAtDownSound,
  kAtDownMark1,
  kAtDownMark2,
  kAtDownMark3,
  kAtDownMark4,
  kAtDownShow1,
  kAtDownShow2,
  kAtDownShow3,
  kAtDownShow4,
  kAtDownWindow,
  kAtDownWindowShow,
  kAtDownWindowClose,
  kAtDownWindowFlag,
  kAtDownBox,
  kAtDownBoxClose,
  kAtDownBoxShow,
  kAtSlideSpan17,
  kAtSlideSpan18,
  kAtSlideSpan19,
  kAtSlideSpan20,
  kAtSlideBoxN,
  kAtSlidePanel167,
  kAtSlidePanel166,
  kAtSlideBox174,
  kAtSlidePanel168,
  kAtSlidePanel169,
  kAtSlidePanel177,
  kAtSlidePreview,
  kAtBackSpan17,
  kAtBackSpan18,
  kAtBackSpan19,
  kAtBackSpan20,
  kAtBackBoxN,
  kAtBackPanel167,
  kAtBackPanel166,
  kAtBackBox174,
  kAtBackPanel168,
  kAtBackPanel169,
  kAtBackPanel177,
  kAtBackEnd,
  kAtBackPreview,
  kAtCancelSound,
  kAtDownStepWindow,
  kAtDownStepBox,
  kAtUpStepWindow,
  kAtUpStepBox,
  kAtTask,
};

u32 At(UpdateSite s) { return game::kListScreen6Update + 8 * static_cast<u32>(s); }

// The work area, read again from 0x440d70.
u32 Work() { return R32(game::kListScreen6Word); }

// N, the visible-row count R, the category halfword and byte (all read signed).
i32 Items() { return RS16(Work() + kCount); }
i32 Visible() { return RS16(Work() + kVisible); }
u32 CategoryHalf() { return static_cast<u32>(RS16(Work() + kCategoryRow)); }
u32 CategoryByte() { return static_cast<u32>(RS8(Work() + kCategoryRow)); }

void Call1(Context& c, UpdateSite at, u32 target, u32 a0) { CallArgs(c, At(at), target, {a0}); }

// ---- staged build ----

// The group of build step s (0 .. 12), as the step table names it.
void BuildGroup(Context& c, i32 s) {
  const i32 n = Items();
  if (s == 0) {
    Call1(c, kAtTitle, game::kWindow, Work());
    return;
  }
  if (s == 1) {
    if (n < 1) return;
    const u32 un = static_cast<u32>(n);
    Call1(c, kAtFirstRow, game::kWindow, Work() + 80);
    Call1(c, kAtFrame1, game::kWindow, Work() + 160 + 80 * un);
    Call1(c, kAtFrame2, game::kWindow, Work() + 240 + 80 * un);
    Call1(c, kAtFrame3, game::kWindow, Work() + 320 + 80 * un);
    Call1(c, kAtFrame4, game::kWindow, Work() + 400 + 80 * un);
    Call1(c, kAtFirstBox, game::kBox, Work() + kBoxes);
    Call1(c, kAtBoxN, game::kBox, Work() + kBoxes + 48 * un);
    const u32 f20 = Imm(90.0f), f21 = Imm(296.0f), f22 = R32(kPanelFloat), f23 = Imm(280.0f);
    PutArgs(c, {CategoryHalf(), 167});
    CallFloats(c, At(kAtPanel167), game::kPanelC, {f21, f20});
    PutArgs(c, {CategoryHalf(), 166});
    CallFloats(c, At(kAtPanel166), game::kPanel166, {f22, f20});
    Call1(c, kAtBoxLast, game::kBox, Work() + 6656 + 48 * un);
    PutArgs(c, {CategoryByte(), 0, un - 1, 164});
    CallFloats(c, At(kAtPreview), game::kPreview, {Imm(420.0f), Imm(95.0f)});
    PutArgs(c, {168});
    CallFloats(c, At(kAtPanel168), game::kPanelA, {f21, f23});
    PutArgs(c, {CategoryByte(), 169});
    CallFloats(c, At(kAtPanel169), game::kPanelB, {f22, f23});
    CallArgs(c, At(kAtPanel177), game::kPanelD, {177, CategoryByte()});
    return;
  }
  if (n < s) return;
  const u32 k = static_cast<u32>(s);
  Call1(c, kAtRowWindow, game::kWindow, Work() + 80 * k);
  Call1(c, kAtRowBox, game::kBox, Work() + kBoxes + 48 * (k - 1));
}

// The last step's group: the row windows' display flags, the eight marks and their hide flags.
void BuildMarks(Context& c) {
  CallArgs(c, At(kAtShowRows), game::kShow, {16, static_cast<u32>(Visible() + 15)});
  Call1(c, kAtImage155, game::kImage, Work() + 5744);
  Call1(c, kAtImage156, game::kImage, Work() + 5840);
  Call1(c, kAtMark159, game::kIndicator, Work() + 6128);
  Call1(c, kAtMark160, game::kIndicator, Work() + 6224);
  Call1(c, kAtImage157, game::kImage, Work() + 5936);
  Call1(c, kAtImage158, game::kImage, Work() + 6032);
  Call1(c, kAtMark161, game::kIndicator, Work() + 6320);
  Call1(c, kAtMark162, game::kIndicator, Work() + 6416);
  Call1(c, kAtHide155, game::kImageClose, 155);
  Call1(c, kAtHide159, game::kIndicatorOff, 159);
  Call1(c, kAtHide157, game::kImageClose, 157);
  Call1(c, kAtHide161, game::kIndicatorOff, 161);
  Call1(c, kAtHide2157, game::kImageHide2, 157);
  Call1(c, kAtHide2158, game::kImageHide2, 158);
  Call1(c, kAtHide2161, game::kMarkHide2, 161);
  Call1(c, kAtHide2162, game::kMarkHide2, 162);
  if (Items() < 13) {
    Call1(c, kAtHide156, game::kImageClose, 156);
    Call1(c, kAtHide160, game::kIndicatorOff, 160);
    Call1(c, kAtHide158, game::kImageClose, 158);
    Call1(c, kAtHide162, game::kIndicatorOff, 162);
  }
}

// Build step s, run on the frame whose counter is 3s + 5.
void BuildStep(Context& c, i32 s) {
  const i32 r = Visible();
  if (s == r + 1) {
    Call1(c, kAtLastWindow, game::kWindow, Work() + 80 + 80 * static_cast<u32>(Items()));
    CallArgs(c, At(kAtTextField), game::kTextField, {CategoryHalf(), 165, static_cast<u32>(Items())});
    W32(game::kScreenState, 2);
  }
  if (static_cast<u32>(s) < 14 && s != 13) BuildGroup(c, s);
  if (s == Visible()) Call1(c, kAtBar, game::kBar, Work() + kBar);
  if (s == Visible() + 1) BuildMarks(c);
}

// Every build step whose turn has come by the frame counter (one at most).
void Build(Context& c) {
  for (i32 s = 0; s < Visible() + 2; ++s) {
    lifted::LoopHead(c, game::kListScreen6Update);
    if (RS32(Work() + kFrames) == 3 * s + 5) BuildStep(c, s);
  }
}

// ---- confirm and its dialogs ----

// The buy (k = 0) or sell (k = 1) question, its answer routine installed after it has opened.
void Question(Context& c, u32 k, u32 answer) {
  const u32 sp = Sp(c);
  Call1(c, kAtQuestionKey, game::kFindMessage, 1);
  const u32 t = game::kMessageTexts + 76 * (Lo(c, kV0) + k);
  CallArgs(c, At(kAtQuestionWidth), game::kCentreText, {t, sp});
  W32(Work() + 8996, t);
  W32(Work() + 8952, R32(sp));
  Call1(c, kAtQuestionOpen, game::kOpenDialog, Work() + kDialogs);
  W32(game::kAnswerRoutine, answer);
}

// The message that the item cannot be bought.
void Refusal(Context& c) {
  const u32 sp = Sp(c);
  Call1(c, kAtMessageKey, game::kFindMessage, 1);
  const u32 t = game::kMessageTexts + 76 * (Lo(c, kV0) + 2);
  CallArgs(c, At(kAtMessageWidth), game::kCentreText, {t, sp + 16});
  W32(Work() + 9100, t);
  W32(Work() + 9056, R32(sp + 16));
  Call1(c, kAtMessageOpen, game::kOpenDialog, Work() + 9016);
}

void Confirm(Context& c) {
  PlaySound(c, At(kAtConfirmSound), 1017);
  const u32 r = R32(Work() + kCategoryRow), i = R32(game::kCursorEntry);
  // An empty list leaves the cursor at 64, which names no item: the sound alone.
  if (i > 63) return;
  const u32 at = 64 * r + i;
  if (RS8(Work() + kTableSel) != 0) {
    if (RS8(R32(game::kFirstFlags) + at) != 0 || RS8(R32(game::kSecondFlags) + at) != 0)
      Question(c, 1, game::kSellAnswer);
    return;
  }
  const i32 price = RS32(R32(game::kEntryTable + 4 * r) + 36);
  if (RS32(game::kProgress) < price || RS8(R32(game::kThirdFlags) + at) == 0) {
    Refusal(c);
    return;
  }
  Question(c, 0, game::kBuyAnswer);
}

// ---- view toggle ----

// Visible rows j = t+1 .. t+V: their window flag and box display byte, set or cleared.
void RowFlags(Context& c, UpdateSite window_at, u32 window, UpdateSite box_at, u32 box) {
  for (i32 j = RS8(Work() + kFirstRow) + 1; j <= RS8(Work() + kFirstRow) + Visible(); ++j) {
    lifted::LoopHead(c, game::kListScreen6Update);
    Call1(c, window_at, window, static_cast<u32>(j + 15));
    Call1(c, box_at, box, static_cast<u32>(j + 84));
  }
}

// For j in the pair, the flag call on 155 + j and then on 157 + j, each only while its slot is in use.
void MarkPair(Context& c, u32 first, UpdateSite used_at, UpdateSite a_at, u32 a, UpdateSite used2_at,
              UpdateSite b_at, u32 b) {
  for (u32 j = first; j < first + 2; ++j) {
    lifted::LoopHead(c, game::kListScreen6Update);
    Call1(c, used_at, game::kSlotUsed, 155 + j);
    if (Lo(c, kV0) != 0) Call1(c, a_at, a, 155 + j);
    Call1(c, used2_at, game::kSlotUsed, 157 + j);
    if (Lo(c, kV0) != 0) Call1(c, b_at, b, 157 + j);
  }
}

void Toggle(Context& c) {
  PlaySound(c, At(kAtToggleSound), 1004);
  W32(game::kScreenState, 0);
  W8(Work() + kSliding, 1);
  W8(Work() + kView, R8(Work() + kView) + 1);
  W8(Work() + kView, R8(Work() + kView) & 1);
  if (R8(Work() + kView) != 0) {
    for (u32 i = 0; i < 20; ++i) {
      lifted::LoopHead(c, game::kListScreen6Update);
      Call1(c, kAtExtraWindow, game::kWindow, Work() + 560 + 80 * (static_cast<u32>(Items()) + i));
    }
    Call1(c, kAtParamPanel, game::kParamPanel, 175);
    CallArgs(c, At(kAtRowParamPanel), game::kRowParamPanel, {176, R32(Work() + kCategoryRow)});
    RowFlags(c, kAtOnRowWindow, game::kWindowFlagOn, kAtOnRowBox, game::kBoxShowOn);
    Call1(c, kAtBarOn, game::kBarFlagOn, 163);
    MarkPair(c, 0, kAtOnImageUsed, kAtOnImageHide, game::kImageHide2, kAtOnImageUsed2, kAtOnImageShow,
             game::kImageShow2);
    MarkPair(c, 4, kAtOnMarkUsed, kAtOnMarkHide, game::kMarkHide2, kAtOnMarkUsed2, kAtOnMarkShow, game::kMarkShow2);
    return;
  }
  const u32 n = static_cast<u32>(Items());
  CallArgs(c, At(kAtExtraClose), game::kCloseWindows, {n + 22, n + 41});
  RowFlags(c, kAtOffRowWindow, game::kWindowFlagOff, kAtOffRowBox, game::kBoxShowOff);
  Call1(c, kAtBarOff, game::kBarFlagOff, 163);
  MarkPair(c, 0, kAtOffImageUsed, kAtOffImageShow, game::kImageShow2, kAtOffImageUsed2, kAtOffImageHide,
           game::kImageHide2);
  MarkPair(c, 4, kAtOffMarkUsed, kAtOffMarkShow, game::kMarkShow2, kAtOffMarkUsed2, kAtOffMarkHide, game::kMarkHide2);
}

// ---- cursor step on held up or down ----

// What the up step (index 0) and the down step (index 1) use.
struct CursorStep {
  i32 direction;
  UpdateSite sound, marks[4], shows[4], window, window_show, window_close, window_flag, box, box_close, box_show;
  u32 hide_ids[4], show_ids[4];
  u32 scroll_byte, top, bottom, box_y;
};

constexpr CursorStep kUp{-1,
                         kAtUpSound,
                         {kAtUpMark1, kAtUpMark2, kAtUpMark3, kAtUpMark4},
                         {kAtUpShow1, kAtUpShow2, kAtUpShow3, kAtUpShow4},
                         kAtUpWindow,
                         kAtUpWindowShow,
                         kAtUpWindowClose,
                         kAtUpWindowFlag,
                         kAtUpBox,
                         kAtUpBoxClose,
                         kAtUpBoxShow,
                         {155, 159, 157, 161},
                         {156, 160, 158, 162},
                         1,
                         Imm(52.0f),
                         Imm(76.0f),
                         Imm(57.0f)};

constexpr CursorStep kDown{1,
                           kAtDownSound,
                           {kAtDownMark1, kAtDownMark2, kAtDownMark3, kAtDownMark4},
                           {kAtDownShow1, kAtDownShow2, kAtDownShow3, kAtDownShow4},
                           kAtDownWindow,
                           kAtDownWindowShow,
                           kAtDownWindowClose,
                           kAtDownWindowFlag,
                           kAtDownBox,
                           kAtDownBoxClose,
                           kAtDownBoxShow,
                           {156, 160, 158, 162},
                           {155, 159, 157, 161},
                           2,
                           Imm(360.0f),
                           Imm(384.0f),
                           Imm(366.0f)};

// The four mark calls (image, indicator, image, indicator) on the ids, hiding or showing.
void Marks(Context& c, const UpdateSite (&at)[4], const u32 (&ids)[4], bool hide) {
  for (u32 k = 0; k < 4; ++k) {
    const u32 target = (k % 2 == 0) ? (hide ? game::kImageClose : game::kImageFadeIn)
                                    : (hide ? game::kIndicatorOff : game::kIndicatorOn);
    Call1(c, at[k], target, ids[k]);
  }
}

void Step(Context& c, const CursorStep& d) {
  const bool up = d.direction < 0;
  // The neighbouring present item, with wrap-around.
  const u32 sel = static_cast<u32>(RS8(Work() + kTableSel)), row = R32(Work() + kCategoryRow);
  const i32 start = RS32(game::kCursorEntry);
  i32 candidate = start;
  bool found = false;
  for (u32 n = 0; n < 64; ++n) {
    lifted::LoopHead(c, game::kListScreen6Update);
    candidate += d.direction;
    if (candidate < 0) candidate = 63;
    if (candidate > 63) candidate = 0;
    if (Present(sel, row, static_cast<u32>(candidate))) {
      found = true;
      break;
    }
  }
  if (!found) lifted::UnknownCase(game::kListScreen6Update, static_cast<u32>(start));
  W32(game::kCursorEntry, static_cast<u32>(candidate));
  // The move's sound, slide byte 3 and the screen state cleared.
  PlaySound(c, At(d.sound), 1001);
  W8(game::kSlide, 3);
  W32(game::kScreenState, 0);
  // The cursor row.
  const i32 n = Items();
  u32 cursor = (R8(Work() + kCursorRow) + static_cast<u32>(d.direction)) & 0xFF;
  if (up && static_cast<i8>(cursor) < 0) cursor = 0;
  if (!up && static_cast<i8>(cursor) > n - 1) cursor = (static_cast<u32>(n) & 0xFF) - 1;
  W8(Work() + kCursorRow, cursor);
  // The highlight and the on-screen row.
  W32(game::kCursorCopy, R8(Work() + kCursorRow));
  i32 on_screen = RS32(game::kOptionA) + d.direction;
  if (up && on_screen < 0) on_screen = 0;
  if (!up && on_screen >= Visible()) on_screen = Visible() - 1;
  W32(game::kOptionA, static_cast<u32>(on_screen));
  // The marks.
  const i32 r = RS8(Work() + kCursorRow);
  if (Items() >= 12) {
    const i32 edge = up ? 0 : Items() - 1, back = up ? Items() - 13 : 12;
    if (r == edge) {
      Marks(c, d.marks, d.hide_ids, true);
    } else if (r == back) {
      const bool scrolls = up ? r < RS8(Work() + kFirstRow) : RS8(Work() + kLastRow) < 12;
      if (!scrolls) return;
      Marks(c, d.shows, d.show_ids, false);
    }
  }
  // The scroll test.
  if (up ? !(r < RS8(Work() + kFirstRow)) : !(RS8(Work() + kLastRow) < r)) return;
  // The scroll's slide byte and the rows shown moved by one.
  W8(game::kSlide, d.scroll_byte);
  if (up) {
    W8(Work() + kFirstRow, static_cast<u32>(r));
    W8(Work() + kLastRow, R8(Work() + kLastRow) - 1);
  } else {
    W8(Work() + kLastRow, static_cast<u32>(r));
    W8(Work() + kFirstRow, R8(Work() + kFirstRow) + 1);
  }
  // The new row's window, the old edge row's window closed.
  const u32 ur = static_cast<u32>(r);
  const u32 record = Work() + 80 + 80 * ur;
  W32(record + 4, d.top);
  W32(record + 12, d.bottom);
  Call1(c, d.window, game::kWindow, record);
  CallArgs(c, At(d.window_show), game::kShow, {ur + 16, ur + 16});
  const u32 gone = static_cast<u32>(up ? RS8(Work() + kLastRow) + 17 : RS8(Work() + kFirstRow) + 15);
  CallArgs(c, At(d.window_close), game::kCloseWindows, {gone, gone});
  if (R8(Work() + kView) != 0) Call1(c, d.window_flag, game::kWindowFlagOn, ur + 16);
  // Its box, the old edge row's box closed.
  const u32 box = Work() + kBoxes + 48 * ur;
  W32(box + 20, d.box_y);
  Call1(c, d.box, game::kBoxB3, box);
  const i32 gone_box = up ? RS8(Work() + kLastRow) + 86 : RS8(Work() + kFirstRow) + 84;
  Call1(c, d.box_close, game::kBoxClose, static_cast<u32>(gone_box));
  if (R8(Work() + kView) != 0) Call1(c, d.box_show, game::kBoxShowOn, ur + 85);
}

// ---- panel slides ----

// One float of a slide step: +24.0 toward an upper bound or -24.0 toward a lower one; the value
// stored, read back.
u32 SlideFloat(u32 field, u32 bound, bool back) {
  const u32 a = Work() + field;
  const u32 v = back ? FloatAdd(R32(a), Imm(24.0f)) : FloatSub(R32(a), Imm(24.0f));
  const bool keep = back ? FloatBelow(v, bound) : FloatAbove(v, bound);
  W32(a, keep ? v : bound);
  return R32(Work() + field);
}

// Whether the panels of the build's step 1 exist (the category has an item).
bool HasPanels() { return Items() >= 1; }

// Sites of one slide's calls.
struct SlideSites {
  UpdateSite span17, span18, span19, span20, box_n, panel167, panel166, box174, panel168, panel169, panel177;
};

constexpr SlideSites kIntoSites{kAtSlideSpan17,   kAtSlideSpan18,   kAtSlideSpan19,   kAtSlideSpan20,
                                kAtSlideBoxN,     kAtSlidePanel167, kAtSlidePanel166, kAtSlideBox174,
                                kAtSlidePanel168, kAtSlidePanel169, kAtSlidePanel177};
constexpr SlideSites kBackSites{kAtBackSpan17,   kAtBackSpan18,   kAtBackSpan19,   kAtBackSpan20,
                                kAtBackBoxN,     kAtBackPanel167, kAtBackPanel166, kAtBackBox174,
                                kAtBackPanel168, kAtBackPanel169, kAtBackPanel177};

// A panel call with f12 = v, skipped while the category has no item (no panel of this screen).
void PanelX(Context& c, UpdateSite at, u32 target, u32 v) {
  if (HasPanels()) CallFloats(c, At(at), target, {v});
}

// Rows 1 to 9 of one slide step (back: toward the upper bounds).
void SlideRows(Context& c, const SlideSites& s, bool back) {
  u32 v = SlideFloat(9156, back ? Imm(280.0f) : Imm(32.0f), back);
  Set(c, kA0, static_cast<u32>(Items() + 17));
  CallFloats(c, At(s.span17), game::kWindowSpan, {v, FloatSub(FloatAdd(v, Imm(180.0f)), Imm(32.0f))});
  SlideFloat(9152, back ? Imm(304.0f) : Imm(56.0f), back);
  const UpdateSite spans[3] = {s.span18, s.span19, s.span20};
  for (u32 k = 0; k < 3; ++k) {
    v = R32(Work() + 9152);
    Set(c, kA0, static_cast<u32>(Items() + 18 + static_cast<i32>(k)));
    CallFloats(c, At(spans[k]), game::kWindowSpan, {v, FloatSub(FloatAdd(v, Imm(264.0f)), Imm(32.0f))});
  }
  v = SlideFloat(9160, back ? Imm(272.0f) : Imm(24.0f), back);
  Set(c, kA0, static_cast<u32>(Items() + 85));
  CallFloats(c, At(s.box_n), game::kBoxX, {v});
  PanelX(c, s.panel167, game::kPanel167X, SlideFloat(9164, back ? Imm(296.0f) : Imm(48.0f), back));
  PanelX(c, s.panel166, game::kPanel166X, SlideFloat(9168, R32(back ? kBackFloatB : kSlideFloatB), back));
  v = SlideFloat(9172, back ? Imm(532.0f) : Imm(284.0f), back);
  Set(c, kA0, 174);
  CallFloats(c, At(s.box174), game::kBoxX, {v});
  PanelX(c, s.panel168, game::kPanel168X, SlideFloat(9176, back ? Imm(296.0f) : Imm(48.0f), back));
  PanelX(c, s.panel169, game::kPanel169X, SlideFloat(9180, R32(back ? kBackFloatC : kSlideFloatC), back));
  PanelX(c, s.panel177, game::kPanel177X, SlideFloat(9188, back ? Imm(532.0f) : Imm(284.0f), back));
}

// The preview moved to the centre +9184 and the left edge +9152 - 16.0.
void MovePreview(Context& c, UpdateSite at) {
  if (HasPanels())
    CallFloats(c, At(at), game::kPreviewMove, {R32(Work() + 9184), FloatSub(R32(Work() + 9152), Imm(16.0f))});
}

// One step of the slide into view 1; at 172.0 the slide ends and the pad is given back.
void SlideInto(Context& c) {
  SlideRows(c, kIntoSites, false);
  const u32 v = FloatSub(R32(Work() + 9184), Imm(24.0f));
  if (FloatValue(v) > 172.0f) {
    W32(Work() + 9184, v);
  } else {
    W8(Work() + kSliding, 0);
    W32(Work() + 9184, Imm(172.0f));
    W32(game::kScreenState, 2);
  }
  MovePreview(c, kAtSlidePreview);
}

// One step of the slide back into view 0; it ends once window N+22 is gone.
void SlideBack(Context& c) {
  SlideRows(c, kBackSites, true);
  SlideFloat(9184, Imm(420.0f), true);
  Call1(c, kAtBackEnd, game::kSlotUsed, static_cast<u32>(Items() + 22));
  if (Lo(c, kV0) == 0) {
    W8(Work() + kSliding, 0);
    W32(game::kScreenState, 2);
  }
  MovePreview(c, kAtBackPreview);
}

// ---- frame tail ----

void Tail(Context& c) {
  // Cancel.
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & (kConfirm | kCancel)) == kCancel && R32(game::kScreenState) != 0 && R8(game::kDialog) == 0) {
    PlaySound(c, At(kAtCancelSound), 1003);
    W32(game::kScreenState, 0);
    W8(Work() + kClosing, 1);
    W32(game::kDecided, 5);
  }
  // The row steps, in two passes.
  if (R8(game::kSlide) != 0) {
    for (u32 pass = 0; pass < 2; ++pass) {
      lifted::LoopHead(c, game::kListScreen6Update);
      const u32 b = R8(game::kSlide);
      if (b == 1 || b == 2) {
        const i32 from = b == 1 ? 2 : 1, to = b == 1 ? 13 : 12;
        const UpdateSite window_at = b == 1 ? kAtDownStepWindow : kAtUpStepWindow;
        const UpdateSite box_at = b == 1 ? kAtDownStepBox : kAtUpStepBox;
        for (i32 j = RS8(Work() + kFirstRow) + from; j < RS8(Work() + kFirstRow) + to; ++j) {
          lifted::LoopHead(c, game::kListScreen6Update);
          CallArgs(c, At(window_at), game::kWindowMove, {static_cast<u32>(15 + j), b == 1 ? 2u : 1u});
          CallArgs(c, At(box_at), game::kBoxMove, {static_cast<u32>(84 + j), b == 1 ? 2u : 1u});
        }
      }
      W16(Work() + kStepCounter, R16(Work() + kStepCounter) + 1);
      if (RS16(Work() + kStepCounter) >= 14) {
        W8(game::kSlide, 0);
        W16(Work() + kStepCounter, 0);
      }
    }
  }
  // The second step byte.
  if (R8(game::kPulse) == 1) {
    W8(game::kPulse, 2);
  } else if (R8(game::kPulse) == 2) {
    W8(game::kPulse, 0);
  }
  // The closing countdown and the hand-over to record list screen 5.
  if (R32(game::kDecided) == 5) {
    W32(Work() + kClosingFrames, R32(Work() + kClosingFrames) + 1);
    if (R32(Work() + kClosingFrames) == 20) {
      W32(game::kDecided, 0);
      W8(Work() + kCloseRequest, 1);
      W32(game::kSignal, 1);
      W32(game::kMenuWordE4, 7);
      const u32 w = Work();
      W32(game::kCursorCopy, R32(w + kSavedHighlight));
      W32(game::kOptionA, R32(w + kSavedRow));
      CallArgs(c, At(kAtTask), game::kFreeTask, {});
      const u32 i = Lo(c, kV0);
      W32(game::kTaskRoutines + 4 * i, game::kNextScreen);
      W32(game::kTaskArguments + 4 * i, static_cast<u32>(RS8(Work() + kTableSel)));
    }
  }
  // The frame counter, held past 99999.
  if (RS32(Work() + kFrames) <= 99999) W32(Work() + kFrames, R32(Work() + kFrames) + 1);
}

}  // namespace

// One frame of record list screen 6: the loading steps, then the staged build, the input chain,
// the panel slides and the frame tail.
void F_002227B8(lifted::Context& c) {
  Frame frame(c, kUpdateFrame);
  const u32 sp = frame.Sp();
  // The saves.
  for (u32 k = 0; k < 7; ++k) W64(sp + 32 + 16 * k, c.gpr[kS0 + k]);
  W64(sp + 144, c.gpr[kRa]);
  for (u32 k = 0; k < 4; ++k) W32(sp + 160 + 8 * k, c.fpr[20 + k]);
  // The close-word test.
  if (R32(game::kDecided) == 5) W32(game::kScreenState, 0);
  // The loading steps, unless the screen is closing.
  if (RS8(Work() + kClosing) == 0) {
    const i32 b = RS8(game::kLoadState);
    if (b == 1) {
      if (R32(game::kReadDone) == 0) return;
      CallFrom(c, At(kAtUploadItem), game::kUploadItem);
      W8(game::kLoadState, 2);
      return;
    }
    if (b == 0) {
      CallFrom(c, At(kAtStartRead), game::kStartRead2222D8);
      return;
    }
    if (b == 2) {
      if (R32(game::kReadDone) == 0) return;
      if (R32(Work() + kCategoryRow) == 14) {
        W8(Work() + kNextRow, R8(Work() + kNextRow) + 1);
        W8(Work() + kPasses, R8(Work() + kPasses) + 1);
        W8(game::kLoadState, kLoaded);
        return;
      }
      CallFrom(c, At(kAtCompanion), game::kCompanion);
      return;
    }
    // The staged build.
    Build(c);
  }
  // The input chain, while the screen takes input.
  if (R32(game::kScreenState) == 2) {
    const u64 pad = R64(game::kMenuPadWord);
    const bool no_dialog = R8(game::kDialog) == 0;
    const i32 cursor = RS8(Work() + kCursorRow);
    if ((pad & kConfirm) != 0 && no_dialog) {
      Confirm(c);
    } else if ((pad & (kToggle | kCancel)) == kToggle && no_dialog) {
      Toggle(c);
    } else if ((pad & (kUpHeld | kCancel)) == kUpHeld && R8(game::kSlide) == 0 && no_dialog && cursor >= 1) {
      Step(c, kUp);
    } else if ((pad & (kDownHeld | kCancel)) == kDownHeld && R8(game::kSlide) == 0 && no_dialog &&
               RS8(Work() + kCursorRow) < Items() - 1) {
      Step(c, kDown);
    }
  }
  // The join: one step of a running slide.
  if (RS8(Work() + kSliding) != 0) {
    if (R8(Work() + kView) != 0) {
      SlideInto(c);
    } else {
      SlideBack(c);
    }
  }
  // The frame tail.
  Tail(c);
}

// ---- screen 6's exit pass ----

namespace {

constexpr u32 kExitRequest = 0x2420, kExitSlotField = 0x23A0, kExitCategory = 0x23B4;

// The current assembly's index (the signed byte +0xa43a of the assembly block).
u32 ExitAssemblyIndex(u32 a) { return static_cast<u32>(RS8(a + 0xA43A)); }

}  // namespace

// Screen 6's pass B: once the exit request is set, the panel pictures built, the loaded pictures
// uploaded and freed, the data blocks handed over and freed, the auto-repeat off, the slot
// emptied and the work area freed.
void F_002242C8(lifted::Context& c) {
  u32 s = R32(game::kListScreen6Word);
  if (RS8(s + kExitRequest) == 0) return;
  Frame f(c, 16);
  CallSites sites(game::kExitPass + 8);
  const u32 a = R32(game::kDataWord);
  CallArgs(c, sites.Next(), game::kPanelPictures, {a + 0x8DE0 + ExitAssemblyIndex(a) * 0x300, 0x8DE0, a});
  const u32 upload = sites.Next(), free_picture = sites.Next(), hand_over = sites.Next(), free_data = sites.Next();
  s = R32(game::kListScreen6Word);
  const i32 k = RS32(s + kExitCategory);
  if (k != 14) {
    u32 q = static_cast<u32>(k);
    for (u32 j = 0; j < 8; ++j) {
      lifted::LoopHead(c, game::kExitPass);
      if (j == 4) q += 1;
      const u32 p = R32(s + kPictureSlots + 4 * j);
      if (p == 0) continue;
      const u32 flag = q >= 4 || (j == 3 && q == 2) ? 1 : 0;
      CallArgs(c, upload, game::kUpload, {p, 0, flag, 0, 0});
      s = R32(game::kListScreen6Word);
      if (R32(s + kPictureSlots + 4 * j) != 0) {
        CallArgs(c, free_picture, game::kHeapFree, {R32(s + kPictureSlots + 4 * j)});
        s = R32(game::kListScreen6Word);
        W32(s + kPictureSlots + 4 * j, 0);
      }
    }
    for (u32 n = 0; n < 2; ++n) {
      lifted::LoopHead(c, game::kExitPass);
      s = R32(game::kListScreen6Word);
      const u32 d = R32(s + kTextBlocks + 4 * n);
      if (d == 0) continue;
      const i32 cat = RS32(s + kExitCategory);
      const u32 g = R32(game::kDataWord);
      const i32 w = RS32(g + 0x8000 + ExitAssemblyIndex(g) * 60 + static_cast<u32>(cat) * 4);
      if (w != -1)
        CallArgs(c, hand_over, game::kMenuRecordStore, {static_cast<u32>(cat) + n, d, static_cast<u32>(cat)});
      s = R32(game::kListScreen6Word);
      if (R32(s + kTextBlocks + 4 * n) != 0) {
        CallArgs(c, free_data, game::kHeapFree, {R32(s + kTextBlocks + 4 * n)});
        s = R32(game::kListScreen6Word);
        W32(s + kTextBlocks + 4 * n, 0);
      }
    }
  }
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, sites.Next(), game::kRepeatOff, {0, 0, 0x40});
  s = R32(game::kListScreen6Word);
  const u32 slot = R32(s + kExitSlotField);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, sites.Next(), game::kHeapFree, {s, game::kMenuScreenPassA});
  W32(game::kListScreen6Word, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00220D28, F_00220D28, nullptr, 88},
    {0x00220D80, F_00220D80, nullptr, 5464},
    {0x002222D8, F_002222D8, nullptr, 152},
    {0x00222370, F_00222370, nullptr, 856},
    {0x002226C8, F_002226C8, nullptr, 240},
    {0x002227B8, F_002227B8, nullptr, 6924},
    {0x002242C8, F_002242C8, nullptr, 568},
};
// clang-format on
