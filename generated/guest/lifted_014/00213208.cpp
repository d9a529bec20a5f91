// Record list screen 1 (guest 0x213208-0x215917): its initialisation 0x213208, its loading step
// 0x214308, its per-frame update 0x214528 and its close routine 0x215828. The initialisation takes
// a menu screen slot, installs the update 0x214528 and the close routine 0x215828 in it, allocates
// the 8176-byte list screen 1 state record (address in the word 0x4415b4), sets its control fields,
// counts the list of item category 14, and fills the window layout table (top bar, row windows, row
// box windows, bottom bar, right-hand windows, gauge cells), the box, bar, marker, sprite and
// dialog parameter blocks, the list state words and pad auto-repeat for Up and Down on both ports.
// The loading step starts the background read of the cursor entry's ListEntryFile once per screen
// and, in the frame the read has completed, uploads the entry's picture, requests the machine
// assembly check for case 14 and copies the entry's 136-byte ListEntryInfo to 0x422c30 with its two
// text fields cut. The per-frame update 0x214528 hands loading frames to the loading step;
// otherwise it creates the opening's items one every three frames (for item indices below 13
// continuing at the block its step table at 0x436290 names), then runs the input gate, the confirm
// step that marks entries against the capacity, the cursor up and down steps with their scroll
// markers and scrolls, the cancel step, the row slide, the pulse byte and the leave countdown that
// queues the machine screen's initialisation on the 20th frame, and advances its frame counter. The
// close routine 0x215828 takes the screen down in the frame in which the update has raised the
// close request.
//
// How these functions are written:
//  - The initialisation and the loading step are in the plain form.
//  - The initialisation opens its 208-byte frame and writes f20, f21 and f22 to sp + 176, 184
//    and 192 (the game's slots); it changes none of them, nor any other saved register: its
//    values live in host locals. The gauge-cell loop charges its head 0x213b40 on each pass; the
//    list count, the first-entry search, the row loop and the list-entry loop have no named head
//    and charge one unit a pass at the routine's entry. It reads the record's address again
//    from 0x4415b4 before each group of stores, as the routine does, and bounds neither the list
//    length nor the capacity (entries beyond the record's areas are written as the routine
//    writes them).
//  - The initialisation stops the run (lifted::UnknownCase, 0x213208) when no screen slot is
//    free (the slot search's -1, index -1): the routine does not test the result and what it
//    then does is not known.
//  - The loading step opens its 64-byte frame and writes none of the saves (their slots are not known);
//    its values live in host locals and the registers come back as they were.
//  - The 136-byte copy is one straight run of 17 doubleword stores to the 8-byte aligned
//    destination, each from the eight source bytes at its offset (any source alignment); it
//    charges no loop head.
//  - The step stops the run (lifted::UnknownCase, 0x214308) when the id search finds no
//    picture (id 1) or no ListEntryInfo (id 3) in the file (the search's negative answer is the
//    index): what the step then does is not known.
//  - The update is in the per-instruction form (its step table holds addresses of its own code):
//    its stretches run from one named address to the next and are charged one unit an
//    instruction from where they are entered. The named addresses are the blocks' starts
//    (0x214528, 0x2145b8, the loop 0x2145d4, the twelve creation blocks, the marker steps 0x214aac,
//    the join 0x214b80 and 0x214b84, 0x214b94, 0x214c5c, 0x214c7c, 0x214f00, 0x215214, 0x21552c,
//    0x215590, 0x2156b8, 0x2156e0, 0x2157d4) and the addresses the branches enter (0x214f04,
//    0x215210, 0x215530, 0x215540, 0x215594). A step table word inside the routine continues at
//    the stretch that holds it, one outside it is a jump to that routine once the registers and
//    the frame are given back. The item loop's increment goes back into the stretch 0x2145d4,
//    charged again from its start (no address of the pass's first instruction is given), without
//    repeating the loop's range test. The creation blocks end at the join 0x214b84 with v0 = the
//    record, the block of threshold 12 at 0x214b80.
//  - The update opens its 176-byte frame, writes ra, fp, s7 to s0 and f21, f20 to the game's slots
//    and gives them all back at the common exit and before the hand-over. Its loop registers s1 to
//    s4, the base registers s7, s6 and fp, the panel block's f20 = 280.0, f21 = 308.0, s0 = 160
//    and its gauge counter in s2 are kept in the guest registers; a0 (pad word at 0x214f04 and
//    0x215214), a2 (the record at 0x214f00) and v0 (pad word at 0x215530) carry what the game's
//    code hands between blocks.
//  - The update's calls count their sites from the start of their stretch.
//  - The update's loops with no named head (gauge cells, mark display, the entry searches, the
//    slide's rows) charge one unit a pass at the routine's entry.
//  - The update stops the run (lifted::UnknownCase, 0x214528, index the cursor entry) when a
//    cursor up move finds none of the 64 entries available: the entry it then keeps is not
//    known. The down move's search after 64 failed probes stores the entry after the last
//    probe, as the game's code does.
//  - The down step's marker tests are alternatives, the last row tested first: with 13 entries
//    the move onto row 12 switches the lower marker off and leaves the upper one off although
//    row 0 scrolls out (the up step likewise on the move onto row 0), as the routine does.
//  - The close handler works in a 16-byte frame and leaves the model fade pass's v0 as its own.
#include <bit>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kGaugeLoop = 0x00213B40;

// The list state and the loading words.
constexpr u32 kPartList = 42044;
constexpr u32 kEntryInfoSize = 136, kSecondField = 41;
constexpr u32 kBufferSize = 0x48000, kNoUpload = 119;

// The initialisation's words.
constexpr u32 kCategoryFlags = 896;
constexpr u32 kSlotIndex = 42042, kSavedTotals = 41844, kCapacity = 34172, kRecordSize = 8176;
constexpr u32 kCapacityText = 0x01D24590, kCapacityFormat = 0x00440D20, kCapacityY = 0x0043FF88;
constexpr u32 kDialogLabel = 0x00440D28;

// One WindowLayoutRecord's fields as the screen fills them.
struct Window {
  u32 left, top, right, bottom, inset, red, green, blue, w48, w52, selection, follow, slot, word, style;
};
void PutWindow(u32 e, const Window& w) {
  W8(e + 76, w.style);
  W32(e + 0, w.left);
  W32(e + 4, w.top);
  W32(e + 8, w.right);
  W32(e + 12, w.bottom);
  W32(e + 16, w.inset);
  W32(e + 20, w.inset);
  W32(e + 24, Imm(5.0f));
  W32(e + 28, Imm(50.0f));
  W8(e + 77, 255);
  W32(e + 56, w.selection);
  W32(e + 60, w.follow);
  W32(e + 32, w.red);
  W32(e + 36, w.green);
  W32(e + 40, w.blue);
  W32(e + 44, Imm(128.0f));
  W32(e + 48, w.w48);
  W32(e + 52, w.w52);
  W32(e + 64, w.slot);
  W32(e + 68, 1);
  W32(e + 72, w.word);
}

// One BoxLayoutRecord.
void PutBox(u32 b, u32 x, u32 y, u32 slot, u32 text, u32 flag) {
  W32(b + 0, Imm(210.0f));
  W32(b + 4, Imm(210.0f));
  W32(b + 8, Imm(210.0f));
  W32(b + 16, x);
  W32(b + 20, y);
  W32(b + 24, Imm(10.0f));
  W32(b + 28, slot);
  W32(b + 32, text);
  W8(b + 38, flag);
}

// One BarLayoutRecord.
void PutBar(u32 b, u32 left, u32 right, u32 rows, u32 id) {
  W32(b + 0, left);
  W32(b + 4, Imm(48.0f));
  W32(b + 8, right);
  W32(b + 12, Imm(80.0f));
  W32(b + 16, Imm(28.0f));
  W32(b + 32, rows);
  W32(b + 36, 0xFFFFFFFF);
  W32(b + 40, 0xFFFFFFFF);
  W32(b + 44, id);
  W8(b + 48, 1);
  W8(b + 49, 1);
}

// One SpriteLayoutRecord; indicator: the +81 byte is written (with lower).
struct Sprite {
  float x0, y0, x1, y1, red, green, blue;
  u32 alpha, left, top, right, bottom, picture, id;
  bool indicator, lower;
};
void PutSprite(u32 b, const Sprite& s) {
  W32(b + 0, std::bit_cast<u32>(s.x0));
  W32(b + 4, std::bit_cast<u32>(s.y0));
  W32(b + 16, std::bit_cast<u32>(s.x1));
  W32(b + 20, std::bit_cast<u32>(s.y1));
  W32(b + 32, std::bit_cast<u32>(s.red));
  W32(b + 36, std::bit_cast<u32>(s.green));
  W32(b + 40, std::bit_cast<u32>(s.blue));
  W64(b + 48, (R64(b + 48) & ~u64{0xFF}) | s.alpha);
  W8(b + 52, 0);
  W32(b + 56, s.left);
  W32(b + 60, s.top);
  W32(b + 64, s.right);
  W32(b + 68, s.bottom);
  W32(b + 72, s.picture);
  W32(b + 76, s.id);
  W8(b + 80, 1);
  if (s.indicator) W8(b + 81, s.lower ? 1 : 0);
}

u32 Record() { return R32(game::kStateWord4415B4); }
i32 ListLength() { return RS16(Record() + 8154); }

}  // namespace

// ---- the initialisation ----

// Takes a screen slot, allocates and fills the list screen 1 state record; a0 = the machine
// screen variant to return to. No result.
void F_00213208(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  W32(sp + 176, c.fpr[20]);
  W32(sp + 184, c.fpr[21]);
  W32(sp + 192, c.fpr[22]);
  CallSites sites(game::kRecordListInit + 8);
  const u32 arg = Lo(c, kA0);

  // The slot and its routines.
  CallFrom(c, sites.Next(), game::kScreenSlot);
  if (V0(c) < 0) lifted::UnknownCase(game::kRecordListInit, Lo(c, kV0));
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kListScreen1Update);
  W32(game::kMenuScreenPassB + 4 * slot, game::kListScreen1Close);

  // The record.
  CallArgs(c, sites.Next(), game::kAllocate, {kRecordSize, 0});
  W32(game::kStateWord4415B4, Lo(c, kV0));

  // Control fields and flags.
  u32 rec = Record();
  W8(rec + 8166, 0);
  W32(rec + 8136, slot);
  W32(rec + 8144, 0);
  W8(rec + 8171, 0);
  W16(rec + 8152, 1);
  W8(rec + 8168, 0);
  W8(rec + 8167, 0);
  W32(rec + 8140, arg);
  W32(rec + 8148, 0);
  W16(rec + 8158, 0);
  W16(rec + 8164, 0);
  W8(game::kReadStarted, 0);
  W8(game::kLoadState, 0);

  // The list count.
  const u32 flags = R32(game::kFirstFlags) + kCategoryFlags;
  rec = Record();
  W16(rec + 8154, 0);
  for (u32 k = 0; k < 64; ++k) {
    lifted::LoopHead(c, game::kRecordListInit);
    if (R8(flags + k) != 0) W16(rec + 8154, R16(rec + 8154) + 1);
  }

  // Rows shown, close request, top and bottom.
  const u32 v16 = R16(rec + 8154);
  W16(rec + 8156, v16);
  if (static_cast<i16>(v16) >= 13) W16(rec + 8156, 12);
  const u32 shown = R16(rec + 8156);
  W8(rec + 8169, 0);
  W16(rec + 8160, 0);
  W16(rec + 8162, shown - 1);

  // The box word, the pulse, slide and capacity total.
  W32(game::kLeave, 0);
  const u32 big = R32(game::kDataWord);
  W8(game::kPulse, 0);
  W32(game::kCursorEntry, 0);
  const u32 saved = R16(big + kSavedTotals + 2 * static_cast<u32>(RS8(big + kSlotIndex)));
  W8(game::kSlide, 0);
  W16(game::kCapacityTotal, saved);

  // The cursor entry: the first available item, 64 when there is none.
  u32 first = 0;
  if (R8(flags) == 0) {
    for (first = 1; first < 64; ++first) {
      lifted::LoopHead(c, game::kRecordListInit);
      if (R8(flags + first) != 0) break;
    }
  }
  W32(game::kCursorEntry, first);

  // The top bar.
  constexpr u32 kC1r = Imm(5.0f), kC1g = Imm(125.0f), kC1b = Imm(150.0f);
  constexpr u32 kNone = 0xFFFFFFFF;
  PutWindow(Record(), {R32(game::kLeftEdges + 4 * arg), Imm(24.0f), Imm(464.0f), Imm(40.0f), Imm(16.0f), kC1r, kC1g,
                       kC1b, 0, 0, kNone, kNone, 15, kNone, 0});

  // Row windows and row box windows.
  if (ListLength() > 0) {
    i32 y = 52, d = 35;
    for (i32 r = 0; r < ListLength(); ++r) {
      lifted::LoopHead(c, game::kRecordListInit);
      const u32 y0 = FloatFromInt(static_cast<u32>(y)), y1 = FloatAdd(y0, Imm(24.0f));
      const i32 next = static_cast<i32>(IntFromFloat(FloatAdd(y0, Imm(28.0f))));
      rec = Record();
      const u32 ur = static_cast<u32>(r);
      PutWindow(rec + 80 * (ur + 1), {Imm(16.0f), y0, Imm(196.0f), y1, Imm(16.0f), kC1r, kC1g, kC1b, 0, 0, ur,
                                      static_cast<u32>(d > 0 ? d : 0), ur + 16, 0, 1});
      const u32 v = static_cast<u32>(ListLength());
      PutWindow(rec + 80 * (v + 2 + ur), {Imm(200.0f), y0, Imm(224.0f), y1, Imm(5.0f), kC1r, kC1g, kC1b, 0, 0, kNone,
                                          kNone, v + 17 + ur, kNone, 1});
      y = next;
      d -= 5;
    }
  }

  // The fixed entries.
  {
    constexpr u32 kC2r = Imm(2.0f), kC2g = Imm(99.0f), kC2b = Imm(119.0f);
    constexpr u32 kC3r = Imm(2.0f), kC3g = Imm(59.0f), kC3b = Imm(69.0f);
    constexpr u32 kOne = Imm(1.0f), kMinusOne = Imm(-1.0f), kI = Imm(16.0f);
    u32 v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (v + 1), {Imm(16.0f), Imm(392.0f), Imm(624.0f), Imm(424.0f), kI, kC1r, kC1g, kC1b, 0, 0,
                                        kNone, kNone, v + 16, kNone, 2});
    v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (2 * v + 2), {Imm(276.0f), Imm(52.0f), Imm(456.0f), Imm(76.0f), kI, kC1r, kC1g, kC1b, 0,
                                            0, kNone, kNone, 2 * v + 17, kNone, 1});
    v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (2 * v + 3), {Imm(300.0f), Imm(84.0f), Imm(564.0f), Imm(108.0f), kI, kC2r, kC2g, kC2b, 0,
                                            0, kNone, kNone, 2 * v + 18, kNone, 2});
    v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (2 * v + 4), {Imm(300.0f), Imm(108.0f), Imm(564.0f), Imm(272.0f), kI, kC3r, kC3g, kC3b,
                                            kOne, kMinusOne, kNone, kNone, 2 * v + 19, kNone, 2});
    v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (2 * v + 5), {Imm(300.0f), Imm(272.0f), Imm(564.0f), Imm(296.0f), kI, kC2r, kC2g, kC2b,
                                            kOne, kMinusOne, kNone, kNone, 2 * v + 20, kNone, 2});
    v = static_cast<u32>(ListLength());
    PutWindow(Record() + 80 * (2 * v + 6), {Imm(372.0f), Imm(304.0f), Imm(564.0f), Imm(328.0f), kI, kC1r, kC1g, kC1b, 0,
                                            0, kNone, kNone, 2 * v + 21, kNone, 0});
  }

  // The gauge cells.
  if (R8(big + kCapacity) != 0) {
    u32 x = 556;
    for (u32 j = 0; j < R8(R32(game::kDataWord) + kCapacity); ++j) {
      lifted::LoopHead(c, kGaugeLoop);
      const u32 left = FloatFromInt(x);
      const u32 k = 2 * static_cast<u32>(ListLength()) + 7 + j;
      PutWindow(Record() + 80 * k, {left, Imm(328.0f), FloatAdd(left, Imm(8.0f)), Imm(344.0f), Imm(2.0f), Imm(2.0f),
                                    Imm(77.0f), Imm(99.0f), 0, 0, kNone, kNone, k + 15, 0, 1});
      x = IntFromFloat(FloatSub(left, Imm(8.0f)));
    }
  }

  // Scroll marker layouts.
  rec = Record();
  PutSprite(rec + 7584, {228, 60, 244, 76, 255, 134, 45, 0x44, 0, 144, 16, 160, 1, 140, false, false});
  PutSprite(rec + 7680, {228, 360, 244, 376, 255, 134, 45, 0x44, 16, 144, 32, 160, 1, 141, false, false});
  PutSprite(rec + 7776, {224, 56, 248, 80, 255, 160, 128, 0x48, 0, 176, 24, 200, 3, 415, true, false});
  PutSprite(rec + 7872, {224, 356, 248, 380, 255, 160, 128, 0x48, 24, 176, 48, 200, 3, 416, true, true});

  // Cursor bar and row marker.
  rec = Record();
  PutBar(rec + 7456, Imm(12.0f), Imm(200.0f), 12, 410);
  PutBar(rec + 7520, Imm(196.0f), Imm(228.0f), static_cast<u32>(ListLength()), 411);

  // Name texts.
  CallArgs(c, sites.Next(), game::kFindName, {18});
  const u32 r = Lo(c, kV0);
  rec = Record();
  PutBox(rec + 6400, Imm(284.0f), Imm(57.0f), 100, game::kNameTexts + 44 * r, 1);
  PutBox(rec + 6448, Imm(408.0f), Imm(314.0f), 101, game::kNameTexts + 44 * (r + 1), 0);

  // Capacity text.
  const u32 capacity = R8(R32(game::kDataWord) + kCapacity);
  CallArgs(c, sites.Next(), game::kSprintf, {kCapacityText, kCapacityFormat, capacity});
  CallArgs(c, sites.Next(), game::kTextWidth, {kCapacityText});
  const u32 width = Lo(c, kV0);
  PutBox(Record() + 6496, FloatSub(Imm(400.0f), FloatFromInt(width)), R32(kCapacityY), 102, kCapacityText, 1);

  // List entries.
  CallArgs(c, sites.Next(), game::kFindList, {13});
  const u32 b0 = Lo(c, kV0);
  if (ListLength() > 0) {
    u32 i = 0, s = 0, t = game::kListTexts + 32 * b0;
    i32 y = 57;
    do {
      lifted::LoopHead(c, game::kRecordListInit);
      if (R8(R32(game::kFirstFlags) + kCategoryFlags + s) != 0) {
        PutBox(Record() + 6544 + 48 * i, Imm(24.0f), FloatFromInt(static_cast<u32>(y)), 106 + i, t, 1);
        ++i;
        y = static_cast<i32>(IntFromFloat(FloatAdd(FloatFromInt(static_cast<u32>(y)), Imm(28.0f))));
      }
      ++s;
      t += 32;
    } while (static_cast<i32>(i) < ListLength());
  }

  // Capacity dialog.
  CallArgs(c, sites.Next(), game::kFindMessage, {0});
  const u32 message = game::kMessageTexts + 76 * Lo(c, kV0);
  CallArgs(c, sites.Next(), game::kCentreText, {message, sp});
  const u32 centre = R32(sp);
  const u32 g = Record() + 8032;
  W32(g + 0, Imm(130.0f));
  W32(g + 4, Imm(180.0f));
  W32(g + 8, Imm(510.0f));
  W32(g + 12, Imm(268.0f));
  W32(g + 16, Imm(138.0f));
  W32(g + 20, Imm(188.0f));
  W32(g + 24, Imm(502.0f));
  W32(g + 28, Imm(260.0f));
  W32(g + 32, Imm(146.0f));
  W32(g + 36, Imm(192.0f));
  W32(g + 40, centre);
  W32(g + 44, Imm(220.0f));
  W32(g + 48, Imm(208.0f));
  W32(g + 52, Imm(222.0f));
  W32(g + 56, Imm(248.0f));
  W32(g + 60, Imm(222.0f));
  W32(g + 64, Imm(104.0f));
  W32(g + 68, 0);
  W32(g + 72, 100);
  W8(g + 76, 1);
  W32(g + 80, kDialogLabel);
  W32(g + 84, message);
  W8(g + 88, 2);

  // Screen-pass object, cursor word and place.
  CallArgs(c, sites.Next(), game::kPassObject, {0});
  W32(game::kCursorCopy, 0);
  W32(game::kOptionA, 0);

  // Pad auto-repeat for up and down on both ports: four calls, each of its own site.
  CallArgs(c, sites.Next(), game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, sites.Next(), game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, sites.Next(), game::kRepeatOn, {1, 0, 0x10, 20, 10});
  CallArgs(c, sites.Next(), game::kRepeatOn, {1, 0, 0x40, 20, 10});
}

// ---- the loading step ----

// Starts the cursor entry's file read once; -1 while it runs; in the frame it has completed, the
// picture, the assembly check and the entry's ListEntryInfo; 1.
void F_00214308(lifted::Context& c) {
  Frame frame(c, 64);
  CallSites sites(game::kLoadingStep + 8);

  // The read, started once per screen.
  const u32 alloc_site = sites.Next(), read_site = sites.Next();
  if (RS8(game::kReadStarted) == 0) {
    W8(game::kReadStarted, 1);
    CallArgs(c, alloc_site, game::kAllocate, {kBufferSize, 1});
    const u32 buffer = Lo(c, kV0);
    const u32 number = R32(game::kCursorEntry) + R32(game::kFileBase);
    W32(game::kDataFileWord, buffer);
    CallArgs(c, read_site, game::kReadFile, {number, buffer, 0, 0});
  }

  // Still reading.
  if (R32(game::kReadDone) == 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }

  // The read has completed: load state 30, and the pack handed on as the incoming file.
  W8(game::kLoadState, 30);
  const u32 file = R32(game::kDataFileWord);
  W32(game::kIncomingFileWord, file);

  // The picture.
  CallArgs(c, sites.Next(), game::kFindEntry, {file, 0, 1});
  if (V0(c) < 0) lifted::UnknownCase(game::kLoadingStep, Lo(c, kV0));
  const u32 picture = R32(game::kDataFileWord) + PackEntryOffset(file, Lo(c, kV0));
  const u32 upload_site = sites.Next();
  if (R32(picture) != kNoUpload) CallArgs(c, upload_site, game::kUpload, {picture, 0, 1});

  // The ListEntryInfo's position.
  CallArgs(c, sites.Next(), game::kFindEntry, {file, 0, 3});
  if (V0(c) < 0) lifted::UnknownCase(game::kLoadingStep, Lo(c, kV0));
  const u32 j = Lo(c, kV0);

  // The assembly check.
  CallArgs(c, sites.Next(), game::kCheck, {14, R32(game::kDataWord) + kPartList, game::kEntryTable, 1});

  // The copy.
  const u32 from = R32(game::kIncomingFileWord) + PackEntryOffset(file, j);
  for (u32 at = 0; at < kEntryInfoSize; at += 8) {
    u64 d = 0;
    for (u32 b = 0; b < 8; ++b) d |= static_cast<u64>(R8(from + at + b)) << (8 * b);
    W64(game::kEntryInfo + at, d);
  }

  // The two text fields.
  CallArgs(c, sites.Next(), game::kCut, {game::kEntryInfo});
  CallArgs(c, sites.Next(), game::kCut, {game::kEntryInfo + kSecondField});
  Set(c, kV0, 1);
}

namespace {

// The update's named addresses: its entry, the stages of its blocks and the addresses its
// branches and the step table enter.
constexpr u32 kLeaveTest = 0x002145B8, kItemLoop = 0x002145D4, kStep1 = 0x00214684, kStep2 = 0x002146EC;
constexpr u32 kStep3 = 0x002148B8, kStep10 = 0x00214A78, kMarkerSteps = 0x00214AAC, kStep11 = 0x00214B08;
constexpr u32 kStep12 = 0x00214B48, kJoin = 0x00214B80, kJoinLoaded = 0x00214B84, kLastItem = 0x00214B94;
constexpr u32 kIncrement = 0x00214C5C, kRest = 0x00214C7C, kUpStep = 0x00214F00, kUpLoaded = 0x00214F04;
constexpr u32 kToDown = 0x00215210, kDownStep = 0x00215214, kTail = 0x0021552C, kCancelTest = 0x00215530;
constexpr u32 kCancelDialog = 0x00215540, kSlideStep = 0x00215590, kSlideLoaded = 0x00215594;
constexpr u32 kPulseStep = 0x002156B8, kCountdown = 0x002156E0, kCommonExit = 0x002157D4;

// The blocks of thresholds 4 to 9: 64 bytes each from 0x2148f8.
constexpr u32 kStep4 = 0x002148F8;
// The threshold of the creation block that starts at t, or 0.
u32 StepThreshold(u32 t) {
  if (t == kStep1) return 1;
  if (t == kStep2) return 2;
  if (t == kStep3) return 3;
  if (t >= kStep4 && t <= kStep10 && (t - kStep4) % 64 == 0) return 4 + (t - kStep4) / 64;
  if (t == kStep11) return 11;
  if (t == kStep12) return 12;
  return 0;
}
bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kListScreen1Update: case kLeaveTest: case kItemLoop: case kMarkerSteps: case kJoin: case kJoinLoaded:
    case kLastItem: case kIncrement: case kRest: case kUpStep: case kUpLoaded: case kToDown: case kDownStep:
    case kTail: case kCancelTest: case kCancelDialog: case kSlideStep: case kSlideLoaded: case kPulseStep:
    case kCountdown: case kCommonExit:
      return true;
    default:
      return StepThreshold(t) != 0;
  }
}

// The update's words.
constexpr u32 kMarkWords = 32824, kSlotBytes = 60;

// The state record's fields.
constexpr u32 kArg = 8140, kCounter = 8144, kCountdownField = 8148, kV = 8154, kShown = 8156, kCursorRow = 8158;
constexpr u32 kTop = 8160, kBottom = 8162, kSlideCount = 8164, kMoved = 8167, kCloseRequest = 8169, kLeave = 8171;
constexpr u32 kDialogRecord = 8032, kBoxes = 6400;

constexpr u64 kConfirm = 0x20000000, kCancel = 0x40000000, kTriangle = 0x10000000;
constexpr u64 kUpHeld = 0x1000000000, kDownHeld = 0x4000000000;

i32 RecordS16(u32 field) { return RS16(Record() + field); }
// The slot's mark word and its address.
u32 MarkAddress() {
  const u32 g = DataBlock();
  return g + kMarkWords + kSlotBytes * static_cast<u32>(RS8(g + kSlotIndex));
}
bool Marked(u32 entry) { return ((R32(MarkAddress()) >> (entry & 31)) & 1) != 0; }
bool Available(u32 entry) { return R8(R32(game::kFirstFlags) + kCategoryFlags + entry) != 0; }
u32 Capacity() { return R8(DataBlock() + kCapacity); }

}  // namespace

// List screen 1's per-frame update: a0 the screen slot (not read); no result.
void F_00214528(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  // The saves: s0 to s7, fp and ra at sp + 16 * r.
  const auto saved = [](u32 r) -> unsigned { return r < 8 ? kS0 + r : r == 8 ? kFp : kRa; };
  for (u32 r = 0; r < 10; ++r) W64(sp + 16 * r, c.gpr[saved(r)]);
  W32(sp + 160, c.fpr[20]);
  W32(sp + 168, c.fpr[21]);
  const auto give_back = [&] {
    for (u32 r = 0; r < 10; ++r) c.gpr[saved(r)] = R64(sp + 16 * r);
    c.fpr[20] = R32(sp + 160);
    c.fpr[21] = R32(sp + 168);
  };
  const auto window = [&](u32 site, u32 layout) { CallArgs(c, site, game::kWindow, {layout}); };
  const auto colour = [&](u32 site, u32 from, u32 to, u32 r, u32 g, u32 b) {
    CallArgs(c, site, game::kColour, {from, to, r, g, b});
  };
  // The row pair of threshold K: the row box window and the row box of row K - 1.
  const auto row_pair = [&](u32 block, u32 k) {
    const u32 v = static_cast<u32>(RecordS16(kV));
    window(block + 8, Record() + 80 * v + 80 * (k + 1));
    CallArgs(c, block + 16, game::kBoxB3, {Record() + kBoxes + 48 * (k + 2)});
  };
  const auto loop_registers = [&] {
    Set(c, kS4, Lo(c, kS2) + 3);
    Set(c, kS3, Lo(c, kS1) + 1);
  };

  StretchEntry entry;
  u32 at = game::kListScreen1Update;
  bool looping = false;  // the item loop entered again from its increment
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kListScreen1Close, UpdateNamed));
    const u32 k = StepThreshold(at);
    if (at == game::kListScreen1Update) {
      // Entry test and hand-over.
      const i32 loading = RS8(game::kLoadState);
      const u32 record = Record();
      Set(c, kS7, 0x00400000);
      Set(c, kS6, 0x00420000);
      Set(c, kFp, 0x00400000);
      if (loading == 0 && R8(record + kLeave) == 0) {
        give_back();
        frame.Leave();
        lifted::TailCall(c, game::kLoadingStep);
        return;
      }
      at = kLeaveTest;
    } else if (at == kLeaveTest) {
      const u32 record = Record();
      Set(c, kA2, record);
      at = R8(record + kLeave) != 0 ? kRest : kItemLoop;
      looping = false;
    } else if (at == kItemLoop) {
      // The loop's range, on the first pass.
      if (!looping) {
        if (RecordS16(kShown) + 2 <= 0) {
          Set(c, kA2, Record());
          at = kRest;
          continue;
        }
        Set(c, kS1, 0);
        Set(c, kS2, 0);
      }
      looping = false;
      const u32 i = Lo(c, kS1);
      loop_registers();
      // Nothing for this item in this frame.
      if (R32(Record() + kCounter) != Lo(c, kS2) + 5) {
        at = kIncrement;
        continue;
      }
      // The item's window and, for the last item, the text field.
      if (static_cast<i32>(i) < 13) {
        window(kItemLoop + 8, Record() + 80 * i);
      } else {
        window(kItemLoop + 16, Record() + 80 + 80 * static_cast<u32>(RecordS16(kV)));
      }
      if (static_cast<i32>(i) == RecordS16(kShown) + 1) {
        CallArgs(c, kItemLoop + 24, game::kTextField, {14, 146, static_cast<u32>(RecordS16(kV))});
      }
      // The step table.
      if (i >= 13) {
        at = kJoin;
        continue;
      }
      const u32 target = R32(game::kStepTable436290 + 4 * i);
      if (!entry.Jump(target, game::kListScreen1Update, game::kListScreen1Close, UpdateNamed, at)) {
        give_back();
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
    } else if (at == kStep1) {
      loop_registers();
      if (RecordS16(kV) > 0) row_pair(kStep1, 1);
      window(kStep1 + 24, Record() + 160 + 160 * static_cast<u32>(RecordS16(kV)));
      CallArgs(c, kStep1 + 32, game::kBox, {Record() + kBoxes});
      Set(c, kV0, Record());
      at = kJoinLoaded;
    } else if (at == kStep2) {
      loop_registers();
      c.fpr[20] = Imm(280.0f);
      c.fpr[21] = Imm(308.0f);
      Set(c, kS0, 160);
      CallSites sites(kStep2 + 24);
      const auto v = [] { return static_cast<u32>(RecordS16(kV)); };
      if (RecordS16(kV) >= 2) row_pair(kStep2, 2);
      window(sites.Next(), Record() + 240 + 160 * v());
      window(sites.Next(), Record() + 320 + 160 * v());
      window(sites.Next(), Record() + 400 + 160 * v());
      PutArgs(c, {104});
      CallFloats(c, sites.Next(), game::kPanelA, {Imm(308.0f), Imm(280.0f)});
      PutArgs(c, {14, 105});
      CallFloats(c, sites.Next(), game::kPanelB, {R32(game::kPanelX), Imm(280.0f)});
      PutArgs(c, {14, 103});
      CallFloats(c, sites.Next(), game::kPanelC, {Imm(308.0f), Imm(90.0f)});
      PutArgs(c, {14, 0, v() - 1, 145});
      CallFloats(c, sites.Next(), game::kPreview, {Imm(432.0f), Imm(95.0f)});
      window(sites.Next(), Record() + 480 + 160 * v());
      CallArgs(c, sites.Next(), game::kBox, {Record() + kBoxes + 48});
      CallArgs(c, sites.Next(), game::kBox, {Record() + kBoxes + 96});
      // The gauge cells.
      const u32 cell_site = sites.Next(), colour_site = sites.Next();
      if (Capacity() != 0) {
        for (u32 j = 0;;) {
          if (j != 0) lifted::LoopHead(c, game::kListScreen1Update);
          Set(c, kS2, j);
          window(cell_site, Record() + 80 * (2 * v() + 7 + j));
          ++j;
          Set(c, kS2, j);
          if (static_cast<i32>(j) >= static_cast<i32>(Capacity())) break;
        }
      }
      // The filled cells.
      const i32 total = RS16(game::kCapacityTotal);
      if (total != 0) colour(colour_site, 2 * v() + 22, static_cast<u32>(total) + 2 * v() + 21, 255, 134, 45);
      Set(c, kV0, Record());
      at = kJoinLoaded;
    } else if (at == kStep10 || at == kMarkerSteps) {
      if (at == kStep10 && RecordS16(kV) >= 10) row_pair(kStep10, 10);
      loop_registers();
      if (RecordS16(kV) >= 13) {
        CallSites sites(kMarkerSteps + 8);
        CallArgs(c, sites.Next(), game::kImage, {Record() + 7584});
        CallArgs(c, sites.Next(), game::kImage, {Record() + 7680});
        CallArgs(c, sites.Next(), game::kIndicator, {Record() + 7776});
        CallArgs(c, sites.Next(), game::kIndicator, {Record() + 7872});
        CallArgs(c, sites.Next(), game::kImageClose, {140});
        CallArgs(c, sites.Next(), game::kIndicatorOff, {415});
      }
      Set(c, kV0, Record());
      at = kJoinLoaded;
    } else if (k != 0) {
      // The blocks of thresholds 3 to 9, 11 and 12.
      loop_registers();
      if (RecordS16(kV) >= static_cast<i32>(k)) row_pair(at, k);
      Set(c, kV0, Record());
      at = k == 12 ? kJoin : kJoinLoaded;
    } else if (at == kJoin || at == kJoinLoaded) {
      Set(c, kV0, Record());
      at = static_cast<i32>(Lo(c, kS1)) == RecordS16(kShown) + 1 ? kLastItem : kIncrement;
    } else if (at == kLastItem) {
      CallSites sites(kLastItem + 8);
      CallArgs(c, sites.Next(), game::kShow, {16, static_cast<u32>(RecordS16(kShown)) + 15});
      CallArgs(c, sites.Next(), game::kBar, {Record() + 7456});
      CallArgs(c, sites.Next(), game::kConstruct, {Record() + 7520});
      W32(game::kScreenState, 2);
      const u32 toggle_site = sites.Next(), colour_site = sites.Next();
      u32 row = 0;
      for (u32 e = 0; e < 32; ++e) {
        if (e != 0) lifted::LoopHead(c, game::kListScreen1Update);
        if (((R32(MarkAddress()) >> e) & 1) != 0) {
          CallArgs(c, toggle_site, game::kMarkerFlag, {411, row});
          const u32 id = static_cast<u32>(RecordS16(kV)) + 17 + row;
          colour(colour_site, id, id, 255, 134, 45);
          ++row;
        } else if (Available(e)) {
          ++row;
        }
      }
      at = kIncrement;
    } else if (at == kIncrement) {
      Set(c, kS1, Lo(c, kS3));
      Set(c, kS2, Lo(c, kS4));
      if (static_cast<i32>(Lo(c, kS1)) < RecordS16(kShown) + 2) {
        looping = true;
        at = kItemLoop;
      } else {
        Set(c, kA2, Record());
        at = kRest;
      }
    } else if (at == kRest) {
      // The input gate.
      const u64 pad = R64(game::kMenuPadWord);
      if (RS32(game::kScreenState) != 2) {
        c.gpr[kV0] = pad;
        at = kCancelTest;
        continue;
      }
      if ((pad & kConfirm) == 0) {
        at = kUpStep;
        continue;
      }
      if (R8(game::kDialog) != 0) {
        c.gpr[kA0] = pad;
        at = kUpLoaded;
        continue;
      }
      // The confirm step.
      CallSites sites(kRest + 8);
      const u32 refused_sound = sites.Next(), dialog_site = sites.Next(), mark_sound = sites.Next();
      const u32 unmark_sound = sites.Next(), unmark_colour = sites.Next(), mark_colour = sites.Next();
      const u32 toggle_site = sites.Next(), filled_site = sites.Next(), empty_site = sites.Next();
      const u32 entry_index = R32(game::kCursorEntry);
      const u32 cost = R8(game::kCost422CB0);
      const u32 total = R16(game::kCapacityTotal);
      W16(game::kCapacityTotal, Marked(entry_index) ? total - cost : total + cost);
      const i32 stored = RS16(game::kCapacityTotal);
      if (static_cast<i32>(Capacity()) < stored) {
        PlaySound(c, refused_sound, 1017);
        W16(game::kCapacityTotal, static_cast<u32>(stored) - cost);
        CallArgs(c, dialog_site, game::kOpenDialog, {Record() + kDialogRecord});
      } else {
        if (Marked(entry_index)) {
          CallArgs(c, unmark_sound, game::kSound, {1009, 80});
        } else {
          PlaySound(c, mark_sound, 1009);
        }
        const u32 id = static_cast<u32>(RecordS16(kV)) + 17 + R32(game::kCursorCopy);
        if (Marked(entry_index)) {
          colour(unmark_colour, id, id, 5, 125, 150);
        } else {
          colour(mark_colour, id, id, 255, 134, 45);
        }
        const u32 mark = MarkAddress();
        W32(mark, R32(mark) ^ (1u << (entry_index & 31)));
        CallArgs(c, toggle_site, game::kMarkerFlag, {411, R32(game::kCursorCopy)});
      }
      // The gauge.
      const u32 now = static_cast<u32>(RS16(game::kCapacityTotal)), cells = Capacity();
      const u32 first = 2 * static_cast<u32>(RecordS16(kV)) + 22;
      colour(filled_site, first, first - 1 + now, 255, 134, 45);
      if (now != cells) colour(empty_site, first + now, first - 1 + cells, 2, 77, 99);
      at = kTail;
    } else if (at == kUpStep || at == kUpLoaded) {
      if (at == kUpStep) c.gpr[kA0] = R64(game::kMenuPadWord);
      const u64 pad = c.gpr[kA0];
      // The up step's tests: up held without triangle, no dialog, no cancel, no slide running.
      if ((pad & (kUpHeld | kTriangle)) != kUpHeld || R8(game::kDialog) != 0 || (pad & kCancel) != 0 ||
          RS8(game::kSlide) != 0) {
        at = kDownStep;
        continue;
      }
      if (RS16(Lo(c, kA2) + kCursorRow) <= 0) {
        at = kToDown;
        continue;
      }
      // The move to the previous available entry.
      CallSites sites(kUpLoaded + 8);
      PlaySound(c, sites.Next(), 1001);
      W8(game::kLoadState, 0);
      const u32 from = R32(game::kCursorEntry);
      u32 e = static_cast<i32>(from - 1) < 0 ? 63 : from - 1;
      for (u32 probe = 0; !Available(e); ++probe) {
        if (probe == 63) lifted::UnknownCase(game::kListScreen1Update, from);
        lifted::LoopHead(c, game::kListScreen1Update);
        e = static_cast<i32>(e - 1) < 0 ? 63 : e - 1;
      }
      W32(game::kCursorEntry, e);
      W16(Record() + kCursorRow, R16(Record() + kCursorRow) - 1);
      if (RecordS16(kCursorRow) < 0) W16(Record() + kCursorRow, 0);
      W32(game::kCursorCopy, static_cast<u32>(RecordS16(kCursorRow)));
      const u32 place = R32(game::kOptionA) - 1;
      W32(game::kOptionA, static_cast<i32>(place) < 0 ? 0 : place);
      W32(game::kScreenState, 0);
      W8(Record() + kMoved, 1);
      // The scroll markers.
      const u32 upper_off = sites.Next(), upper_indicator_off = sites.Next();
      const u32 lower_on = sites.Next(), lower_indicator_on = sites.Next();
      const i32 v = RecordS16(kV);
      if (v >= 13) {
        const i32 cursor = RecordS16(kCursorRow);
        if (cursor == 0) {
          CallArgs(c, upper_off, game::kImageClose, {140});
          CallArgs(c, upper_indicator_off, game::kIndicatorOff, {415});
        } else if (cursor == v - 13) {
          if (cursor >= RecordS16(kTop)) {
            c.gpr[kV0] = R64(game::kMenuPadWord);
            at = kCancelTest;
            continue;
          }
          CallArgs(c, lower_on, game::kImageFadeIn, {141});
          CallArgs(c, lower_indicator_on, game::kIndicatorOn, {416});
        }
      }
      // Scrolling up by one row.
      if (RecordS16(kCursorRow) >= RecordS16(kTop)) {
        at = kTail;
        continue;
      }
      W16(Record() + kTop, R16(Record() + kCursorRow));
      W16(Record() + kBottom, R16(Record() + kBottom) - 1);
      W8(game::kSlide, 1);
      const u32 first = static_cast<u32>(RecordS16(kTop)), last = static_cast<u32>(RecordS16(kBottom));
      const u32 row_window = Record() + 80 * (first + 1);
      W32(row_window + 4, Imm(52.0f));
      W32(row_window + 12, Imm(76.0f));
      window(sites.Next(), row_window);
      CallArgs(c, sites.Next(), game::kShow, {16 + first, 16 + first});
      CallArgs(c, sites.Next(), game::kCloseWindows, {17 + last, 17 + last});
      const u32 box_window = Record() + 80 * (static_cast<u32>(RecordS16(kV)) + 2 + first);
      W32(box_window + 4, Imm(52.0f));
      W32(box_window + 12, Imm(76.0f));
      window(sites.Next(), box_window);
      const u32 out = static_cast<u32>(RecordS16(kV)) + 18 + last;
      CallArgs(c, sites.Next(), game::kCloseWindows, {out, out});
      const u32 marked_site = sites.Next();
      if (Marked(R32(game::kCursorEntry))) {
        const u32 id = static_cast<u32>(RecordS16(kV)) + 17 + static_cast<u32>(RecordS16(kCursorRow));
        colour(marked_site, id, id, 255, 134, 45);
      }
      W32(Record() + kBoxes + 48 * (first + 3) + 20, Imm(57.0f));
      CallArgs(c, sites.Next(), game::kBoxB3, {Record() + 6544 + 48 * first});
      CallArgs(c, sites.Next(), game::kBoxClose, {107 + last});
      at = kTail;
    } else if (at == kToDown || at == kDownStep) {
      if (at == kToDown) c.gpr[kA0] = R64(game::kMenuPadWord);
      const u64 pad = c.gpr[kA0];
      // The down step's guard: down held without triangle and no dialog.
      if ((pad & (kDownHeld | kTriangle)) != kDownHeld || R8(game::kDialog) != 0) {
        c.gpr[kV0] = pad;
        at = kCancelTest;
        continue;
      }
      if ((pad & kCancel) != 0) {
        Set(c, kV0, 0x00420000);
        at = kCancelDialog;
        continue;
      }
      if (RS8(game::kSlide) != 0 || RecordS16(kCursorRow) >= RecordS16(kV) - 1) {
        c.gpr[kV0] = pad;
        at = kCancelTest;
        continue;
      }
      // The move to the next available entry.
      CallSites sites(kDownStep + 8);
      PlaySound(c, sites.Next(), 1001);
      W8(game::kLoadState, 0);
      u32 e = R32(game::kCursorEntry) + 1;
      for (u32 probe = 0; probe < 64; ++probe) {
        if (probe != 0) lifted::LoopHead(c, game::kListScreen1Update);
        if (static_cast<i32>(e) >= 64) e = 0;
        if (Available(e)) break;
        ++e;
      }
      W32(game::kCursorEntry, e);
      W16(Record() + kCursorRow, R16(Record() + kCursorRow) + 1);
      if (RecordS16(kCursorRow) >= RecordS16(kV)) W16(Record() + kCursorRow, static_cast<u32>(RecordS16(kV)) - 1);
      W32(game::kCursorCopy, static_cast<u32>(RecordS16(kCursorRow)));
      const u32 place = R32(game::kOptionA) + 1;
      const i32 shown = RecordS16(kShown);
      W32(game::kOptionA, static_cast<i32>(place) >= shown ? static_cast<u32>(shown) - 1 : place);
      W32(game::kScreenState, 0);
      W8(Record() + kMoved, 1);
      // The scroll markers.
      const u32 lower_off = sites.Next(), lower_indicator_off = sites.Next();
      const u32 upper_on = sites.Next(), upper_indicator_on = sites.Next();
      const i32 v = RecordS16(kV);
      if (v >= 13) {
        const i32 word = RS32(game::kCursorCopy);
        if (word == v - 1) {
          CallArgs(c, lower_off, game::kImageClose, {141});
          CallArgs(c, lower_indicator_off, game::kIndicatorOff, {416});
        } else if (word == 12 && RecordS16(kBottom) < RecordS16(kCursorRow)) {
          CallArgs(c, upper_on, game::kImageFadeIn, {140});
          CallArgs(c, upper_indicator_on, game::kIndicatorOn, {415});
        }
      }
      // Scrolling down by one row.
      if (RecordS16(kBottom) >= RecordS16(kCursorRow)) {
        c.gpr[kV0] = R64(game::kMenuPadWord);
        at = kCancelTest;
        continue;
      }
      W16(Record() + kBottom, R16(Record() + kCursorRow));
      W16(Record() + kTop, R16(Record() + kTop) + 1);
      W8(game::kSlide, 2);
      const u32 b = static_cast<u32>(RecordS16(kBottom)), t = static_cast<u32>(RecordS16(kTop));
      const u32 row_window = Record() + 80 * (b + 1);
      W32(row_window + 12, Imm(384.0f));
      W32(row_window + 4, Imm(360.0f));
      window(sites.Next(), row_window);
      CallArgs(c, sites.Next(), game::kShow, {b + 16, b + 16});
      CallArgs(c, sites.Next(), game::kCloseWindows, {t + 15, t + 15});
      const u32 box_window = Record() + 80 * (static_cast<u32>(RecordS16(kV)) + 2 + b);
      W32(box_window + 4, Imm(360.0f));
      W32(box_window + 12, Imm(384.0f));
      window(sites.Next(), box_window);
      const u32 out = static_cast<u32>(RecordS16(kV)) + 16 + t;
      CallArgs(c, sites.Next(), game::kCloseWindows, {out, out});
      const u32 marked_site = sites.Next();
      if (Marked(R32(game::kCursorEntry))) {
        const u32 id = static_cast<u32>(RecordS16(kV)) + 17 + R32(game::kCursorCopy);
        colour(marked_site, id, id, 255, 134, 45);
      }
      const u32 box = Record() + kBoxes + 48 * (b + 3);
      W32(box + 20, R32(game::kLastRowY));
      CallArgs(c, sites.Next(), game::kBoxB3, {box});
      CallArgs(c, sites.Next(), game::kBoxClose, {t + 105});
      c.gpr[kV0] = R64(game::kMenuPadWord);
      at = kCancelTest;
    } else if (at == kTail || at == kCancelTest || at == kCancelDialog) {
      // The cancel step.
      if (at == kTail) c.gpr[kV0] = R64(game::kMenuPadWord);
      if (at != kCancelDialog && (c.gpr[kV0] & kCancel) == 0) {
        at = kSlideStep;
        continue;
      }
      if (R8(game::kDialog) != 0) {
        Set(c, kV0, game::kCursorEntry);
        at = kSlideLoaded;
        continue;
      }
      if ((R64(game::kMenuPadWord) & kConfirm) != 0 || R32(game::kScreenState) == 0) {
        at = kSlideStep;
        continue;
      }
      PlaySound(c, kCancelDialog + 8, 1003);
      W32(game::kScreenState, 0);
      W8(Record() + kLeave, 1);
      W32(game::kDecided, 5);
      at = kSlideStep;
    } else if (at == kSlideStep || at == kSlideLoaded) {
      // The row slide.
      if (at == kSlideStep) Set(c, kV0, game::kCursorEntry);
      const i32 slide = RS8(game::kSlide);
      if (slide != 0) {
        const u32 dir = slide == 1 ? 2 : 1;
        const u32 base = slide == 1 ? kSlideLoaded + 8 : kSlideLoaded + 40;
        if (slide == 1 || slide == 2) {
          const u32 start = slide == 1 ? 2 : 1, span = slide == 1 ? 13 : 12;
          for (i32 s = RecordS16(kTop) + static_cast<i32>(start), pass = 0;; ++pass) {
            if (pass != 0) lifted::LoopHead(c, game::kListScreen1Update);
            const u32 u = static_cast<u32>(s);
            CallArgs(c, base, game::kWindowMove, {u + 15, dir});
            CallArgs(c, base + 8, game::kWindowMove, {static_cast<u32>(RecordS16(kV)) + 16 + u, dir});
            CallArgs(c, base + 16, game::kBoxMove, {u + 105, dir});
            ++s;
            if (s >= RecordS16(kTop) + static_cast<i32>(span)) break;
          }
          CallArgs(c, base + 24, game::kMarkerMove, {411, dir});
        }
        W16(Record() + kSlideCount, R16(Record() + kSlideCount) + 1);
        if (R16(Record() + kSlideCount) >= 14) {
          W8(game::kSlide, 0);
          W16(Record() + kSlideCount, 0);
        }
      }
      at = kPulseStep;
    } else if (at == kPulseStep) {
      const i32 pulse = RS8(game::kPulse);
      if (pulse == 1) W8(game::kPulse, 2);
      if (pulse == 2) W8(game::kPulse, 0);
      at = kCountdown;
    } else if (at == kCountdown) {
      if (RS32(game::kDecided) == 5) {
        const u32 n = R32(Record() + kCountdownField) + 1;
        W32(Record() + kCountdownField, n);
        if (n == 20) {
          W32(game::kMenuCursorWord, 0);
          W32(game::kDecided, 0);
          W32(game::kSignal, 1);
          W32(game::kMenuWordE4, 1);
          W8(Record() + kCloseRequest, 1);
          CallFrom(c, kCountdown + 8, game::kFreeTask);
          const u32 slot = Lo(c, kV0);
          const i32 variant = RS32(Record() + kArg);
          if (variant == 0) W32(game::kTaskRoutines + 4 * slot, game::kMachineInit);
          if (variant == 1) W32(game::kTaskRoutines + 4 * slot, game::kMachineSetUp);
          if (variant == 2) W32(game::kTaskRoutines + 4 * slot, game::kMachineScreen2Init);
          W32(game::kTaskArguments + 4 * slot, R32(game::kMachineArg));
        }
      }
      at = kCommonExit;
    } else if (at == kCommonExit) {
      const u32 counter = R32(Record() + kCounter);
      if (counter <= 99999) W32(Record() + kCounter, counter + 1);
      give_back();
      return;
    } else {
      // Every named address has its step above: a fault of this translation.
      lifted::Unreachable(game::kListScreen1Update, at);
    }
  }
}
// List screen 1's close handler: a0 the screen slot (not read).
void F_00215828(lifted::Context& c) {
  const u32 state = R32(game::kStateWord4415B4), work = R32(game::kDataWord);
  if (R8(state + 0x1FE9) == 0) return;
  Frame frame(c, 16);
  const i32 context = RS8(work + 0xA43A);
  W16(work + 0xA374 + 2 * static_cast<u32>(context), R16(game::kCapacityTotal));
  CallArgs(c, game::kListScreen1Close + 8, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, game::kListScreen1Close + 16, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, game::kListScreen1Close + 24, game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, game::kListScreen1Close + 32, game::kRepeatOff, {1, 0, 0x40});
  const u32 slot = R32(state + 0x1FC8);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, game::kListScreen1Close + 40, game::kHeapFree, {state});
  W32(game::kStateWord4415B4, 0);
  const u32 file = R32(game::kDataFileWord);
  if (file != 0) CallArgs(c, game::kListScreen1Close + 48, game::kHeapFree, {file});
  W32(game::kDataFileWord, 0);
  CallArgs(c, game::kListScreen1Close + 56, game::kPassObject, {1});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00213208, F_00213208, nullptr, 4352},
    {0x00214308, F_00214308, nullptr, 544},
    {0x00214528, F_00214528, nullptr, 4864},
    {0x00215828, F_00215828, nullptr, 240},
};
