// The second entry screen of the menu mode, the one that opens machine screen variant 2 (guest
// 0x2058D8-0x208D8F): its set-up, which registers the screen in a menu screen slot, allocates and
// fills its 3824-byte state block (EntryScreen2State: window, box, bar, selector, text, value and
// sprite layout records and the control area at +3776), switches key repeat on, loads the screen's
// resource pack and uploads the current picture; its per-frame update, which builds the screen's
// widgets group by group, answers both pads (confirm and row actions, row moves, the three
// option rows), keeps the row bars of rows 4 and 5 and hands over twenty frames after a confirm;
// its pass-B release, which takes the screen down once the update has set the block's exit flag;
// and the item data parse, which loads the item
// record of each of the 14 item categories of the selected assembly into the item pair and
// current item tables.
//
// How these functions are written:
//  - The set-up keeps a 224-byte frame; it saves its argument in the frame's first word and the
//    float registers f20 to f24 in the slots sp+176, +184, +192, +200 and +208 (one register each
//    8 bytes across that range), and keeps the argument for the row cursor word in a host
//    local. The first name look-up stands at 0x2064DC and the first key-repeat call at 0x206B18
//    (their return addresses are 0x2064E4 and 0x206B20); every other call stands at entry + 8 x n,
//    n its place in calling order, the later-opening path's two calls before the first opening's.
//  - A slot index of -1 (no free screen slot) and a block address of 0 are used as the guest code
//    uses them: the routine words go to the words just below the two slot arrays, and the block's
//    stores to low guest memory.
//  - The update is in the per-instruction form: its one indirect jump, at 0x206D78, goes through
//    word i of the group table at 0x435AA0, read at run time. Its known addresses (its entry,
//    the opening pass's head 0x206D38 and jump 0x206D78, the eight lists' entries, their end
//    0x206FB8, the input switch-on, the gate, the handlers' named addresses, 0x2076D4, the tail
//    0x2076D8, the countdown 0x2078B8, the frame end's three entries and its restore and return)
//    cut it into stretches, each charged whole on its every arrival (their instructions are not
//    laid out one by one); an opening pass whose group is not due goes on through the stretch at
//    0x206FB8, which holds the pass's count. Only the eight list entries and 0x206FB8 are valid
//    words of the group table: another word inside the routine stops the run
//    (lifted::UnknownEntry), a word outside it is a jump there with the saved registers and the
//    frame given back. The saves stand in the game's frame slots and are read back from there;
//    s2, s3, s4 and the opening's counters s0 and s1 hold the game's values at the calls. Its
//    calls stand at entry + 8 x n in calling order (the opening's window and box first, then the
//    lists, the switch-on, the handlers, the tail and the countdown).
//  - On the release's path that does nothing v0 holds the block address, as the guest's load
//    leaves it.
//  - The parse is in the per-instruction form: each pass jumps through word k of the table at
//    0x435AD0, read at run time. Its entry, the fourteen record blocks' entries and the tail after
//    the last block (0x208D50, the release of the file buffer, the pass count and the return) cut
//    it into stretches. Each pass charges the entry's stretch (0x207BB8-0x207CD3, the prologue
//    and the pass's first steps, whose instructions are not laid out) whole, the block's stretch
//    on its arrival through the table (from the instruction the word names), each 32-byte turn
//    of the block's move to the current record one unit at the block's entry, and
//    the tail's stretch whole (from the word's instruction when the word names one inside it).
//    A word inside a block runs that block's step, with that block's record addresses; a word
//    inside the tail releases the buffer and goes on with the next pass; a word inside the
//    entry's stretch stops the run (lifted::UnknownEntry), the code there not being laid
//    out; a word outside the routine is a jump there with s5 and the frame given back. The pass
//    count lives in s5 at every call, as in the guest; s0-s6 and ra are saved in the game's frame
//    slots. Its calls stand at entry + 8 x n in calling order, every block's calls at the same six
//    sites.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// Menu object system, menu state and the screen's globals.
constexpr u32 kLaterWord = 0x0044159C;
constexpr u32 kValueY = 0x0043FF64, kValueX76 = 0x0043FF68, kValueX77 = 0x0043FF6C, kValueX78 = 0x0043FF70;

// EntryScreen2State: record offsets and the control area.
constexpr u32 kBoxes = 1840, kCursorBar = 2752, kSelector = 2944, kTexts = 3072, kValues = 3200;
constexpr u32 kSprites = 3392;
constexpr u32 kSlotIndex = 3776, kFrameCount = 3780, kLeaveCount = 3784, kLaterOpening = 3788;
constexpr u32 kPictureIndex = 3792, kPictureEntry = 3796, kRow4Flag = 3804, kRow4FlagPrev = 3805;
constexpr u32 kRow5Flag = 3806, kRow5FlagPrev = 3807, kExitFlag = 3808;

u32 Block() { return R32(game::kStateWord4415A0); }

// A WindowLayoutRecord in its usual arrangement: the rectangle, the fixed insets and factors, the
// four window parameters, the two words +48/+52, the group fields, the slot and the style.
void PutWindow(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 p0, u32 p1, u32 p2, u32 w48, u32 w52,
               u32 position, u32 order, u32 slot, u32 group, u32 style) {
  W32(record + 0, left);
  W32(record + 4, top);
  W32(record + 8, right);
  W32(record + 12, bottom);
  W32(record + 16, Imm(16.0f));
  W32(record + 20, Imm(16.0f));
  W32(record + 24, Imm(5.0f));
  W32(record + 28, Imm(50.0f));
  W32(record + 32, p0);
  W32(record + 36, p1);
  W32(record + 40, p2);
  W32(record + 44, Imm(128.0f));
  W32(record + 48, w48);
  W32(record + 52, w52);
  W32(record + 56, position);
  W32(record + 60, order);
  W32(record + 64, slot);
  W32(record + 68, 1);
  W32(record + 72, group);
  W8(record + 76, style);
  W8(record + 77, 0xFF);
}

// A WindowLayoutRecord in the alternative arrangement: two rectangles, four colour words, the
// slot and the word +76.
void PutAltWindow(u32 record, u32 l0, u32 t0, u32 r0, u32 b0, u32 l1, u32 t1, u32 r1, u32 b1, u32 c0, u32 c1,
                  u32 c2, u32 c3, u32 slot, u32 word) {
  W32(record + 0, l0);
  W32(record + 4, t0);
  W32(record + 8, r0);
  W32(record + 12, b0);
  W32(record + 16, Imm(16.0f));
  W32(record + 20, Imm(16.0f));
  W32(record + 24, l1);
  W32(record + 28, t1);
  W32(record + 32, r1);
  W32(record + 36, b1);
  W32(record + 40, Imm(5.0f));
  W32(record + 44, Imm(50.0f));
  W32(record + 48, c0);
  W32(record + 52, c1);
  W32(record + 56, c2);
  W32(record + 60, c3);
  W32(record + 64, 0);
  W32(record + 68, 0);
  W32(record + 72, slot);
  W32(record + 76, word);
}

// An ImageLayoutRecord: the blend byte replaced inside the doubleword +48, the FIX byte +52
// cleared after it; the indicators' +81 is written by the caller.
void PutSprite(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 green, u32 blue, u32 blend, u32 u0,
               u32 v0, u32 u1, u32 v1, u32 kind, u32 slot) {
  W32(record + 0, left);
  W32(record + 4, top);
  W32(record + 16, right);
  W32(record + 20, bottom);
  W32(record + 32, Imm(255.0f));
  W32(record + 36, green);
  W32(record + 40, blue);
  W64(record + 48, (R64(record + 48) & ~u64{0xFF}) | blend);
  W8(record + 52, 0);
  W32(record + 56, u0);
  W32(record + 60, v0);
  W32(record + 64, u1);
  W32(record + 68, v1);
  W32(record + 72, kind);
  if (slot != kNone) W32(record + 76, slot);
  W8(record + 80, 1);
}

// A BoxLayoutRecord in colour 210.0 with fade 10.0.
void PutBox(u32 record, u32 x, u32 y, u32 id, u32 text, u32 shown) {
  W8(record + 38, shown);
  W32(record + 20, y);
  W32(record + 16, x);
  W32(record + 24, Imm(10.0f));
  W32(record + 32, text);
  W32(record + 28, id);
  W32(record + 0, Imm(210.0f));
  W32(record + 4, Imm(210.0f));
  W32(record + 8, Imm(210.0f));
}

// The control area and the globals of the first stage; the slot index i.
void PutControl(u32 slot) {
  W8(Block() + kRow4Flag, 0);
  W32(Block() + kSlotIndex, slot);
  W8(Block() + kRow4FlagPrev, 0);
  W8(Block() + kRow5Flag, 0);
  W8(Block() + kRow5FlagPrev, 0);
  const u32 later = R8(game::kPicturesLoaded);
  W8(Block() + kExitFlag, 0);
  W32(Block() + kLaterOpening, later);
  W32(Block() + kFrameCount, 0);
  W32(Block() + kLeaveCount, 0);

  W32(game::kMachineScreenPlayer, 0);
  const i32 row4 = RS8(game::kKeptA);
  W8(game::kLoadState, 0);
  W32(kLaterWord, 0);

  if (row4 == 2 && R8(game::kEntryFlag) == 0) {
    W16(game::kSavedPicture, R16(game::kSavedPicture) + 1);
    if (RS16(game::kSavedPicture) >= 8) W16(game::kSavedPicture, 0);
  }
  W32(Block() + kPictureIndex, static_cast<u32>(RS16(game::kSavedPicture)));

  const i32 saved4 = RS8(game::kKeptA), saved5 = RS8(game::kKeptB);
  W8(game::kEntryFlag, 1);
  W32(game::kOptionB, static_cast<u32>(saved5));
  W32(game::kOptionA, static_cast<u32>(saved4));
}

// Window records 0 to 14: the title strip, the seven list rows, the two player panels and the box.
void PutFirstWindows(Context& c) {
  const u32 blue0 = Imm(5.0f), blue1 = Imm(125.0f), blue2 = Imm(150.0f);
  const u32 grey0 = Imm(2.0f), grey1 = Imm(99.0f), grey2 = Imm(119.0f);
  const u32 zero = Imm(0.0f), one = Imm(1.0f), minus = Imm(-1.0f);
  PutWindow(Block() + 0, Imm(168.0f), Imm(24.0f), Imm(528.0f), Imm(40.0f), blue0, blue1, blue2, zero, zero, kNone,
            kNone, 15, kNone, 0);
  u32 top = Imm(52.0f), order = Imm(65.0f);
  for (u32 k = 0; k < 7; ++k) {
    lifted::LoopHead(c, 0x00205B48);
    PutWindow(Block() + 80 + 80 * k, Imm(16.0f), top, Imm(196.0f), FloatAdd(top, Imm(24.0f)), blue0, blue1, blue2, zero,
              zero, k, IntFromFloat(order), 16 + k, 0, 1);
    top = FloatAdd(top, Imm(36.0f));
    order = FloatSub(order, Imm(5.0f));
  }
  const u32 left = Imm(16.0f), right = Imm(312.0f), left2 = Imm(328.0f), right2 = Imm(624.0f);
  const u32 y0 = Imm(344.0f), y1 = Imm(360.0f), y2 = Imm(400.0f), y3 = Imm(424.0f);
  PutWindow(Block() + 640, left, y0, right, y1, blue0, blue1, blue2, zero, zero, kNone, kNone, 23, kNone, 2);
  PutWindow(Block() + 720, left, y1, right, y2, grey0, grey1, grey2, one, minus, kNone, kNone, 24, kNone, 2);
  PutWindow(Block() + 800, left, y2, right, y3, blue0, blue1, blue2, one, zero, kNone, kNone, 25, kNone, 2);
  PutWindow(Block() + 880, left2, y0, right2, y1, blue0, blue1, blue2, zero, zero, kNone, kNone, 26, kNone, 2);
  PutWindow(Block() + 960, left2, y1, right2, y2, grey0, grey1, grey2, one, minus, kNone, kNone, 27, kNone, 2);
  PutWindow(Block() + 1040, left2, y2, right2, y3, blue0, blue1, blue2, one, zero, kNone, kNone, 28, kNone, 2);
  PutWindow(Block() + 1120, Imm(228.0f), Imm(52.0f), Imm(476.0f), Imm(184.0f), grey0, grey1, grey2, one, minus, kNone,
            kNone, 29, kNone, 2);
}

// Window records 15 to 20, the four sprite records, window records 21 (first opening) and 22 and
// the cursor bar.
void PutRowsSpritesAndBar(Context& c) {
  const u32 grey0 = Imm(2.0f), grey1 = Imm(99.0f), grey2 = Imm(119.0f);
  u32 left = Imm(228.0f), order = Imm(65.0f);
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x00205FB8);
    const u32 right = FloatAdd(left, Imm(80.0f));
    const u32 position = IntFromFloat(order);
    PutWindow(Block() + 1200 + 80 * i, left, Imm(196.0f), right, Imm(220.0f), grey0, grey1, grey2, 0, 0, i, position,
              30 + i, 1, 1);
    order = FloatSub(order, Imm(5.0f));
    PutWindow(Block() + 1440 + 80 * i, left, Imm(232.0f), right, Imm(256.0f), grey0, grey1, grey2, 0, 0, i, position,
              33 + i, 2, 1);
    left = FloatAdd(left, Imm(84.0f));
  }

  const u32 top = Imm(164.0f), bottom = Imm(180.0f), amber_g = Imm(134.0f), amber_b = Imm(45.0f);
  PutSprite(Block() + kSprites, Imm(204.0f), top, Imm(220.0f), bottom, amber_g, amber_b, 0x44, 32, 144, 48, 160, 1, 80);
  PutSprite(Block() + kSprites + 96, Imm(484.0f), top, Imm(500.0f), bottom, amber_g, amber_b, 0x44, 48, 144, 64, 160, 1,
            81);
  const u32 itop = Imm(160.0f), ibottom = Imm(184.0f), pale_g = Imm(160.0f), pale_b = Imm(128.0f);
  PutSprite(Block() + kSprites + 192, Imm(200.0f), itop, Imm(224.0f), ibottom, pale_g, pale_b, 0x48, 48, 176, 72, 200,
            3, 415);
  W8(Block() + kSprites + 192 + 81, 3);
  PutSprite(Block() + kSprites + 288, Imm(480.0f), itop, Imm(504.0f), ibottom, pale_g, pale_b, 0x48, 72, 176, 96, 200,
            3, kNone);
  W8(Block() + kSprites + 288 + 81, 2);

  const u32 later = R32(Block() + kLaterOpening);
  W32(Block() + kSprites + 288 + 76, 416);
  if (later == 0) {
    PutAltWindow(Block() + 1680, Imm(16.0f), Imm(24.0f), Imm(164.0f), Imm(40.0f), Imm(96.0f), Imm(168.0f), Imm(244.0f),
                 Imm(184.0f), Imm(5.0f), Imm(125.0f), Imm(150.0f), Imm(128.0f), 4, 1);
  }
  const u32 bar = Block() + kCursorBar;
  W8(bar + 48, 0);
  PutAltWindow(Block() + 1760, Imm(240.0f), Imm(56.0f), Imm(464.0f), Imm(160.0f), 0, 0, Imm(224.0f), Imm(104.0f),
               Imm(128.0f), Imm(128.0f), Imm(128.0f), Imm(128.0f), 66, 7);
  W32(bar + 0, Imm(12.0f));
  W32(bar + 4, Imm(48.0f));
  W32(bar + 8, Imm(200.0f));
  W32(bar + 12, Imm(80.0f));
  W32(bar + 16, Imm(36.0f));
  W32(bar + 32, 8);
  W32(bar + 36, kNone);
  W32(bar + 40, kNone);
  W8(bar + 49, 1);
  W32(bar + 44, 410);
}

// The list's row n takes record b + m(n): 0, 18, 19, 2, 3, 4, 5.
u32 ListText(u32 n) { return n == 0 ? 0 : n < 3 ? 17 + n : n - 1; }

// A ValueLayoutRecord in colour 210.0.
void PutValue(u32 record, u32 x, u32 y, u32 id, u32 shown) {
  W32(record + 0, Imm(210.0f));
  W32(record + 4, Imm(210.0f));
  W32(record + 8, Imm(210.0f));
  W32(record + 16, x);
  W32(record + 20, y);
  W32(record + 24, id);
  W32(record + 28, 10);
  W32(record + 32, shown);
  W32(record + 36, 1);
}

// The nineteen boxes, the selector, the two name texts and the four values.
void PutTextsSelectorAndValues(Context& c, auto site) {
  CallArgs(c, 0x002064DC, game::kFindName, {4});
  const u32 b1 = Lo(c, kV0);
  u32 y = Imm(57.0f);
  for (u32 n = 0; n < 7; ++n) {
    lifted::LoopHead(c, 0x00206530);
    PutBox(Block() + kBoxes + 48 * n, Imm(24.0f), y, 40 + n, NameText(b1 + ListText(n)), 1);
    y = FloatAdd(y, Imm(36.0f));
  }

  CallArgs(c, site(4), game::kFindName, {4});
  const u32 b2 = Lo(c, kV0);
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, 0x002065E8);
    const u32 x = j == 0 ? Imm(232.0f) : j == 1 ? Imm(316.0f) : Imm(412.0f);
    PutBox(Block() + kBoxes + 48 * (7 + j), x, Imm(201.0f), 47 + j, NameText(b2 + 6 + j), 1);
  }

  CallArgs(c, site(5), game::kFindName, {4});
  const u32 b3 = Lo(c, kV0);
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, 0x002066B8);
    const u32 x = k == 0 ? Imm(246.0f) : k == 1 ? Imm(330.0f) : Imm(400.0f);
    PutBox(Block() + kBoxes + 48 * (10 + k), x, Imm(237.0f), 50 + k, NameText(b3 + 9 + k), 1);
  }
  PutBox(Block() + kBoxes + 48 * 13, Imm(24.0f), Imm(348.0f), 53, NameText(b3 + 20), 0);
  PutBox(Block() + kBoxes + 48 * 14, Imm(336.0f), Imm(348.0f), 54, NameText(b3 + 21), 0);
  PutBox(Block() + kBoxes + 48 * 15, Imm(48.0f), Imm(410.0f), 55, NameText(b3 + 14), 0);
  PutBox(Block() + kBoxes + 48 * 16, Imm(196.0f), Imm(410.0f), 56, NameText(b3 + 15), 0);
  PutBox(Block() + kBoxes + 48 * 17, Imm(360.0f), Imm(410.0f), 57, NameText(b3 + 14), 0);
  PutBox(Block() + kBoxes + 48 * 18, Imm(508.0f), Imm(410.0f), 58, NameText(b3 + 15), 0);

  const u32 selector = Block() + kSelector;
  W32(selector + 16, Imm(240.0f));
  W32(selector + 20, Imm(165.0f));
  W32(selector + 24, Imm(5.0f));
  W32(selector + 28, 8);
  W32(selector + 0, Imm(210.0f));
  W32(selector + 4, Imm(210.0f));
  W32(selector + 8, Imm(210.0f));
  W8(selector + 116, 1);
  W8(selector + 119, 3);
  W8(selector + 117, 0xFF);
  W8(selector + 118, 2);
  W32(selector + 32, 59);
  CallArgs(c, site(6), game::kFindName, {24});
  const u32 b4 = Lo(c, kV0);
  i32 s = RS32(Block() + kPictureIndex);
  for (u32 k = 0; k < 8; ++k) {
    lifted::LoopHead(c, 0x00206988);
    if (s >= 8) s = 0;
    W32(Block() + kSelector + 36 + 4 * k, NameText(b4 + static_cast<u32>(s)));
    ++s;
  }

  for (u32 t = 0; t < 2; ++t) {
    const u32 text = Block() + kTexts + 64 * t;
    W32(text + 0, Imm(128.0f));
    W32(text + 4, Imm(128.0f));
    W32(text + 8, Imm(128.0f));
    W32(text + 24, 70 + t);
    W32(text + 28, 10);
    W32(text + 32, t == 0 ? Imm(20.0f) : Imm(332.0f));
    W32(text + 36, Imm(368.0f));
    // game::kProgress, game::kPlayer2: PlayerDataRecord, 656 bytes each
    W32(text + 40, (t == 0 ? game::kProgress : game::kPlayer2) + 0x30);
  }

  const u32 value_y = R32(kValueY);
  const i32 p1_64 = RS16(game::kProgress + 0x64), p1_62 = RS16(game::kProgress + 0x62);
  const i32 p2_64 = RS16(game::kPlayer2 + 0x64), p2_62 = RS16(game::kPlayer2 + 0x62);
  PutValue(Block() + kValues, Imm(115.0f), value_y, 75, static_cast<u32>(p1_64));
  PutValue(Block() + kValues + 48, R32(kValueX76), value_y, 76, static_cast<u32>(p1_62 - p1_64));
  PutValue(Block() + kValues + 96, R32(kValueX77), value_y, 77, static_cast<u32>(p2_64));
  PutValue(Block() + kValues + 144, R32(kValueX78), value_y, 78, static_cast<u32>(p2_62 - p2_64));
}

// Key repeat switched on (on) or off for up, down, right and left on pad ports 0 and 1, slot 0;
// the n-th call stands at site(n).
void PadRepeat(Context& c, bool on, auto site) {
  u32 n = 0;
  for (u32 port = 0; port < 2; ++port) {
    for (u32 mask : {0x10u, 0x40u, 0x20u, 0x80u}) {
      if (on) {
        CallArgs(c, site(n), game::kRepeatOn, {port, 0, mask, 20, 10});
      } else {
        CallArgs(c, site(n), game::kRepeatOff, {port, 0, mask});
      }
      ++n;
    }
  }
}

}  // namespace

// The second entry screen's set-up: a0 = the row the cursor starts on; v0 = 1.
void F_002058D8(lifted::Context& c) {
  const u32 row = Lo(c, kA0);
  Frame frame(c, 224);
  W32(frame.Sp() + 0, row);
  for (u32 k = 0; k < 5; ++k) W32(frame.Sp() + 176 + 8 * k, c.fpr[20 + k]);
  auto site = [](u32 n) { return game::kEntryInit2 + 8 * n; };

  CallFrom(c, site(1), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kSecondEntryScreenUpdate);
  W32(game::kMenuScreenPassB + 4 * slot, game::kEntryScreen2Release);
  CallArgs(c, site(2), game::kAllocate, {3824, 0});
  W32(game::kStateWord4415A0, Lo(c, kV0));

  PutControl(slot);
  PutFirstWindows(c);
  PutRowsSpritesAndBar(c);
  PutTextsSelectorAndValues(c, site);

  PadRepeat(c, true, [&](u32 n) { return n == 0 ? 0x00206B18 : site(7 + n); });
  if (R32(Block() + kLaterOpening) == 0) {
    CallFrom(c, site(15), game::kScene);
    CallFrom(c, site(16), game::kVignette);
  }
  W32(game::kCursorCopy, row);

  if (R8(game::kPicturesLoaded) != 0) {
    W32(kLaterWord, 1);
    CallArgs(c, site(17), game::kPackEntry, {R32(game::kPack440BA0), R32(Block() + kPictureIndex)});
    const u32 entry = Lo(c, kV0);
    W32(Block() + kPictureEntry, entry);
    CallArgs(c, site(18), game::kUpload, {entry, 0, 1});
  } else {
    CallArgs(c, site(19), game::kAllocate, {0x48000, 0});
    const u32 pack = Lo(c, kV0);
    W32(game::kPack440BA0, pack);
    CallArgs(c, site(20), game::kReadFile, {3102, pack, 0, 1});
    CallArgs(c, site(21), game::kPackEntry, {R32(game::kPack440BA0), R32(Block() + kPictureIndex)});
    const u32 entry = Lo(c, kV0);
    W32(Block() + kPictureEntry, entry);
    CallArgs(c, site(22), game::kUpload, {entry, 0, 1});
    CallFrom(c, site(23), game::kParse);
    CallFrom(c, site(24), game::kMusic);
  }
  W8(game::kPicturesLoaded, 1);
  Set(c, kV0, 1);
}

// The second entry screen's pass-B release: once the exit flag is set, key repeat off for the four
// directions of both pads, the slot's two routine words cleared, the block freed and its word
// cleared.
void F_00207AE0(lifted::Context& c) {
  const u32 block = Block();
  Set(c, kV0, block);
  if (RS8(block + kExitFlag) == 0) return;
  Frame frame(c, 16);
  PadRepeat(c, false, [](u32 n) { return game::kEntryScreen2Release + 8 * (n + 1); });
  const u32 state = Block();
  const u32 slot = R32(state + kSlotIndex);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, game::kEntryScreen2Release + 72, game::kHeapFree, {state});
  W32(game::kStateWord4415A0, 0);
}

// ---- the per-frame update ----

namespace {

constexpr u32 kGroupTable = 0x00435AA0;
constexpr u32 kLoadRow = 0x002076D4, kTail = 0x002076D8;

u32 USite(u32 n) { return game::kSecondEntryScreenUpdate + 8 * n; }

// The update's known addresses: they cut it into stretches.
bool UpdateNamed(u32 t) {
  switch (t) {
    case game::kSecondEntryScreenUpdate:
    case 0x00206D38:
    case 0x00206D78:
    case 0x00206D80:
    case 0x00206DB0:
    case 0x00206DD0:
    case 0x00206DE4: case 0x00206EA4: case 0x00206EF4: case 0x00206F20: case 0x00206F4C: case game::kEndOfLists:
    case 0x00206FEC: case 0x00207018: case 0x00207028: case 0x0020705C: case 0x002070D4: case 0x00207170:
    case 0x00207178: case 0x002071D8: case 0x002072C0: case 0x002072F0: case 0x00207344: case 0x00207398:
    case 0x002073F0: case 0x002073F4: case 0x002074D0: case 0x002074D4: case 0x00207604: case kLoadRow:
    case kTail: case 0x002078B8: case 0x00207A80: case 0x00207A84: case 0x00207A88: case 0x00207ABC:
    case 0x00207AD8:
      return true;
    default:
      return false;
  }
}

// A named stretch charged whole on its arrival.
void Arrive(Context& c, u32 at) {
  lifted::ChargeStretch(c, at, (NextNamed(at, game::kEntryScreen2Release, UpdateNamed) - at) / 4);
}

// The group lists' entries, the valid words of the group table besides the end of the lists.
bool ListEntry(u32 t) {
  switch (t) {
    case 0x00206D80: case 0x00206DB0: case 0x00206DD0: case 0x00206DE4: case 0x00206EA4: case 0x00206EF4:
    case 0x00206F20: case 0x00206F4C:
      return true;
    default:
      return false;
  }
}

void Create(Context& c, u32 n, u32 routine, u32 offset) { CallArgs(c, USite(n), routine, {Block() + offset}); }
void ById(Context& c, u32 n, u32 routine, u32 id) { CallArgs(c, USite(n), routine, {id}); }

// One group's creation list, from its entry to its jump to the end of the lists.
void RunList(Context& c, u32 list) {
  Arrive(c, list);
  switch (list) {
    case 0x00206D80:
      if (R32(Block() + kLaterOpening) == 0) Create(c, 3, game::kAltWindow, 0x690);
      W32(game::kMenuWordE4, 21);
      W32(game::kSignal, 1);
      return;
    case 0x00206DB0:
      Create(c, 4, game::kBorderedWindow, 0x460);
      Create(c, 5, game::kAltWindow, 0x6E0);
      return;
    case 0x00206DD0:
      Create(c, 6, game::kSelector, 0xB80);
      return;
    case 0x00206DE4:
      Create(c, 7, game::kWindow, 0x4B0);
      Create(c, 8, game::kWindow, 0x500);
      Create(c, 9, game::kWindow, 0x550);
      Create(c, 10, game::kBox, 0x880);
      Create(c, 11, game::kBox, 0x8B0);
      Create(c, 12, game::kBox, 0x8E0);
      Create(c, 13, game::kImage, 0xD40);
      Create(c, 14, game::kImage, 0xDA0);
      Create(c, 15, game::kIndicator, 0xE00);
      Create(c, 16, game::kIndicator, 0xE60);
      if (R8(game::kKeptA) != 0) {
        ById(c, 17, game::kImageClose, 80);
        ById(c, 18, game::kImageClose, 81);
        ById(c, 19, game::kIndicatorOff, 415);
        ById(c, 20, game::kIndicatorOff, 416);
      }
      ById(c, 21, game::kIndicatorClose, 415);
      ById(c, 22, game::kIndicatorClose, 416);
      return;
    case 0x00206EA4:
      Create(c, 23, game::kWindow, 0x5A0);
      Create(c, 24, game::kWindow, 0x5F0);
      Create(c, 25, game::kWindow, 0x640);
      Create(c, 26, game::kBox, 0x910);
      Create(c, 27, game::kBox, 0x940);
      Create(c, 28, game::kBox, 0x970);
      return;
    case 0x00206EF4:
      Create(c, 29, game::kWindow, 0x370);
      Create(c, 30, game::kBox, 0x9A0);
      Create(c, 31, game::kBox, 0x9D0);
      return;
    case 0x00206F20:
      Create(c, 32, game::kWindow, 0x3C0);
      Create(c, 33, game::kText, 0xC00);
      Create(c, 34, game::kText, 0xC40);
      return;
    default:  // 0x206F4C
      Create(c, 35, game::kWindow, 0x410);
      Create(c, 36, game::kBox, 0xA00);
      Create(c, 37, game::kBox, 0xA30);
      Create(c, 38, game::kBox, 0xA60);
      Create(c, 39, game::kBox, 0xA90);
      Create(c, 40, game::kValueBox, 0xC80);
      Create(c, 41, game::kValueBox, 0xCB0);
      Create(c, 42, game::kValueBox, 0xCE0);
      Create(c, 43, game::kValueBox, 0xD10);
      return;
  }
}

// The registers the update saved, back from its frame.
void RestoreSaved(Context& c, u32 sp) {
  c.gpr[kS0] = R64(sp + 0);
  c.gpr[kS1] = R64(sp + 16);
  c.gpr[kS2] = R64(sp + 32);
  c.gpr[kS3] = R64(sp + 48);
  c.gpr[kS4] = R64(sp + 64);
  c.fpr[20] = R32(sp + 96);
  c.fpr[21] = R32(sp + 104);
}

// The opening pass; false when the group table led out of the routine (the jump made) or to an
// instruction of the routine that is no list entry (kept in unknown, for the caller's stop).
bool Opening(Context& c, Frame& frame, u32& unknown) {
  for (u32 i = 0; i < 11; ++i) {
    Set(c, kS0, i);
    Set(c, kS1, 3 * i);
    Arrive(c, 0x00206D38);
    const bool due = RS32(Block() + kFrameCount) == static_cast<i32>(3 * i + 5);
    if (due) {
      Create(c, 1, game::kWindow, 80 * i);
      Arrive(c, 0x00206D78);
      const u32 t = R32(kGroupTable + 4 * i);
      if (lifted::EntryIndex(t, game::kSecondEntryScreenUpdate) >=
          (game::kEntryScreen2Release - game::kSecondEntryScreenUpdate) / 4) {
        RestoreSaved(c, frame.Sp());
        frame.Leave();
        lifted::TailCall(c, t);
        return false;
      }
      if (t != game::kEndOfLists && !ListEntry(t)) {
        unknown = t;
        return false;
      }
      if (t != game::kEndOfLists) RunList(c, t);
    }
    Arrive(c, game::kEndOfLists);
    if (due && i - 1 < 7) Create(c, 2, game::kBox, 0x700 + 48 * i);
  }
  Set(c, kS0, 11);
  Set(c, kS1, 33);
  Arrive(c, 0x00206FEC);
  if (RS32(Block() + kFrameCount) == 35) {
    W32(game::kScreenState, 2);
    Create(c, 44, game::kBar, kCursorBar);
  }
  Set(c, kA0, game::kMenuPadWord);
  return true;
}

// The held guard of the option rows: right alone or left alone held on a pad.
bool HeldGuard() {
  return R16(game::kMenuPadHeld1) == 0x20 || R16(game::kMenuPadHeld2) == 0x20 || R16(game::kMenuPadHeld1) == 0x80 ||
         R16(game::kMenuPadHeld2) == 0x80;
}

// One option row's step of the value word at `value` through 0..n-1 (sound first); the direction,
// +1 right, -1 left, 0 none.
i32 StepOption(Context& c, u32 site, u32 value, i32 n) {
  i32 direction = 0;
  if ((R64(game::kMenuPadWord) & 0x20) != 0 || (R64(game::kMenuPadWord2) & 0x20) != 0) {
    direction = 1;
  } else if ((R64(game::kMenuPadWord) & 0x80) != 0 || (R64(game::kMenuPadWord2) & 0x80) != 0) {
    direction = -1;
  }
  if (direction == 0) return 0;
  PlaySound(c, USite(site), 1001);
  const i32 v = RS32(value) + direction;
  W32(value, static_cast<u32>(direction > 0 ? (v < n ? v : 0) : (v >= 0 ? v : n - 1)));
  return direction;
}

void Row3(Context& c) {
  Arrive(c, 0x002073F4);
  const i32 direction = StepOption(c, 60, Block() + kPictureIndex, 8);
  if (direction != 0) CallArgs(c, USite(61), game::kSelectorStep, {direction > 0 ? 1u : kNone});
  CallArgs(c, USite(62), game::kPackEntry, {R32(game::kPack440BA0), R32(Block() + kPictureIndex)});
  const u32 entry = Lo(c, kV0);
  W32(Block() + kPictureEntry, entry);
  CallArgs(c, USite(63), game::kUpload, {entry, 0, 1, 0, 0});
  ById(c, 64, game::kIndicatorKeep, 415);
  ById(c, 65, game::kIndicatorKeep, 416);
}

// Rows 4 and 5 from their tests (0x2074D4, 0x207604); a row that gives up goes on to the next test.
void Rows4And5(Context& c) {
  Arrive(c, 0x002074D4);
  if (RS32(game::kCursorCopy) == 4 && !DialogOpen() && HeldGuard()) {
    StepOption(c, 66, game::kOptionA, 3);
    if (R32(game::kOptionA) != 0) {
      ById(c, 67, game::kImageClose, 80);
      ById(c, 68, game::kImageClose, 81);
      ById(c, 69, game::kIndicatorOff, 415);
      ById(c, 70, game::kIndicatorOff, 416);
    } else {
      ById(c, 71, game::kImageFadeIn, 80);
      ById(c, 72, game::kImageFadeIn, 81);
      ById(c, 73, game::kIndicatorOn, 415);
      ById(c, 74, game::kIndicatorOn, 416);
    }
    Arrive(c, kLoadRow);
    return;
  }
  Arrive(c, 0x00207604);
  if (RS32(game::kCursorCopy) == 5 && !DialogOpen() && HeldGuard()) {
    StepOption(c, 75, game::kOptionB, 3);
    Arrive(c, kLoadRow);
  }
}

// Up, down, the row-3 entry tests and the option rows.
void Moves(Context& c) {
  Arrive(c, 0x002072F0);
  if (((R64(game::kMenuPadWord) & 0x10) != 0 || (R64(game::kMenuPadWord2) & 0x10) != 0) && !DialogOpen()) {
    PlaySound(c, USite(58), 1001);
    const i32 row = RS32(game::kCursorCopy) - 1;
    W32(game::kCursorCopy, static_cast<u32>(row));
    if (row < 0) W32(game::kCursorCopy, 6);
    Arrive(c, kLoadRow);
    return;
  }
  Arrive(c, 0x00207344);
  if (((R64(game::kMenuPadWord) & 0x40) != 0 || (R64(game::kMenuPadWord2) & 0x40) != 0) && !DialogOpen()) {
    PlaySound(c, USite(59), 1001);
    const i32 row = RS32(game::kCursorCopy) + 1;
    W32(game::kCursorCopy, static_cast<u32>(row));
    if (row >= 7) W32(game::kCursorCopy, 0);
    Arrive(c, kLoadRow);
    return;
  }
  Arrive(c, 0x00207398);
  if (RS32(game::kCursorCopy) != 3) {
    Arrive(c, 0x002074D0);
  } else if (R32(game::kOptionA) == 0 && !DialogOpen()) {
    // The held guard's four tests; the second and the fourth go through 0x2073F0.
    const u32 held1 = R16(game::kMenuPadHeld1), held2 = R16(game::kMenuPadHeld2);
    const bool direct = held1 == 0x20 || (held2 != 0x20 && held1 == 0x80);
    const bool through = !direct && (held2 == 0x20 || held2 == 0x80);
    if (direct || through) {
      if (through) Arrive(c, 0x002073F0);
      Row3(c);
      Arrive(c, kLoadRow);
      return;
    }
  }
  Rows4And5(c);
}

// The accepted confirm of row `row`.
void Accept(Context& c, u32 row) {
  Arrive(c, 0x00207178);
  PlaySound(c, USite(51), 1002);
  Set(c, kS0, game::kInitFlag);
  Set(c, kS1, 1);
  W32(game::kScreenState, 0);
  W32(game::kDecided, 1);
  CallArgs(c, USite(52), game::kCloseWindows, {15, 35});
  CallArgs(c, USite(53), game::kCloseWindows, {66, 66});
  W16(game::kSavedPicture, R32(Block() + kPictureIndex));
  W8(game::kKeptB, R32(game::kOptionB));
  W8(game::kKeptA, R32(game::kOptionA));
  if (row == 0) {
    Arrive(c, 0x002071D8);
    CallArgs(c, USite(54), game::kHeapFree, {R32(game::kPack440BA0)});
    W32(game::kPack440BA0, 0);
    W32(game::kExitWord, 1);
    CallArgs(c, USite(55), game::kCloseWindows, {4, 4});
    const i32 option = RS8(game::kKeptB);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    if (option == 0) {
      // game::kRecord0Half22, game::kMachineTime: MachineRecord 0 +34, +104
      W32(game::kMachineTime, 7200);
    } else if (option == 1) {
      W32(game::kMachineTime, 18000);
    } else if (option == 2) {
      W32(game::kMachineTime, 0);
    }
    if (RS8(game::kKeptA) == 1) {
      const i32 p = SignedDraw(c, USite(56)) % 8;
      W16(game::kSavedPicture, static_cast<u32>(p));
      W16(game::kRecord0Half22, static_cast<u32>(p + 50));
    } else {
      W16(game::kRecord0Half22, R16(game::kSavedPicture) + 50);
    }
    Arrive(c, kLoadRow);
    return;
  }
  Arrive(c, 0x002072C0);
  if (row != 6) return;
  W32(game::kExitWord, 1);
  W32(game::kExitKind, 3);
  CallArgs(c, USite(57), game::kCloseWindows, {4, 4});
  W32(game::kSignal, 1);
  W32(game::kMenuWordE4, 0);
  Arrive(c, kLoadRow);
}

// One assembly check of row 0 with the dialog's position in f12 and f13; its v0.
i32 AssemblyCheck(Context& c, u32 site, u32 entry, u32 data, u32 message) {
  c.fpr[12] = c.fpr[20];
  c.fpr[13] = c.fpr[21];
  CallArgs(c, USite(site), game::kThreeLine, {entry, data, message});
  return V0(c);
}

// The input handlers of an interactive frame.
void Handlers(Context& c) {
  Arrive(c, 0x00207028);
  if ((R64(game::kMenuPadWord) & 0xA0) != 0 || (R64(game::kMenuPadWord2) & 0xA0) != 0) {
    ById(c, 45, game::kIndicatorClose, 415);
    ById(c, 46, game::kIndicatorClose, 416);
  }
  Arrive(c, 0x0020705C);
  constexpr u64 kConfirm = 0x20000000;
  const u64 port0 = R64(game::kMenuPadWord) & kConfirm;
  if ((port0 == 0 && (R64(game::kMenuPadWord2) & kConfirm) == 0) || DialogOpen()) return Moves(c);
  const u32 row = R32(game::kCursorCopy);
  if (row >= 3 && row != 6) return Moves(c);
  if (port0 != 0 && row == 2) return;
  if ((R64(game::kMenuPadWord2) & kConfirm) != 0 && row == 1) return;
  u32 refusal = 0;
  if (row == 0) {
    Arrive(c, 0x002070D4);
    CallArgs(c, USite(47), game::kFindMessage, {7});
    const u32 k1 = Lo(c, kV0);
    c.fpr[20] = Imm(100.0f);
    c.fpr[21] = Imm(540.0f);
    Set(c, kS1, 60);
    Set(c, kS0, 0x0040A110);
    const u32 first = 0x00412110 + static_cast<u32>(60 * RS8(0x0041454A));
    if (AssemblyCheck(c, 48, first, 0x0041434C, k1) == -1) {
      refusal = 1;
    } else {
      CallArgs(c, USite(49), game::kFindMessage, {7});
      const u32 k2 = Lo(c, kV0);
      const u32 second = 0x0041C590 + static_cast<u32>(60 * RS8(0x0041E9CA));
      refusal = AssemblyCheck(c, 50, second, 0x0041E9CC, k2 + 5) == -1 ? 2 : 0;
    }
  }
  Arrive(c, 0x00207170);
  if (refusal == 0) Accept(c, row);
}

// A row bar's edges: created on the frame the cursor arrives on its row, asked to close on the
// frame it leaves.
void RowBar(Context& c, u32 pair_shift, u32 record, u32 top, u32 bottom, u32 follows, u32 id, u32 site) {
  const u32 pair = static_cast<u32>(R64(Block() + 0xED8) >> pair_shift) & 0xFFFF;
  if (pair == 0x0001) {
    const u32 bar = Block() + record;
    W32(bar + 0, Imm(224.0f));
    W32(bar + 4, top);
    W32(bar + 8, Imm(312.0f));
    W32(bar + 12, bottom);
    W32(bar + 16, Imm(84.0f));
    W32(bar + 32, 3);
    W32(bar + 36, kNone);
    W32(bar + 40, kNone);
    W8(bar + 48, follows);
    W8(bar + 49, 0);
    W32(bar + 44, id);
    CallArgs(c, USite(site), game::kFindBar, {id});
    if (V0(c) > 0) CallArgs(c, USite(site + 1), game::kDestroyBar, {id});
    CallArgs(c, USite(site + 2), game::kBar, {Block() + record});
  } else if (pair == 0x0100) {
    CallArgs(c, USite(site + 3), game::kCloseBar, {id});
  }
}

// The tail: the row flags and the two row bars.
void Tail(Context& c) {
  Set(c, kV1, R32(game::kCursorCopy));
  Arrive(c, kTail);
  W8(Block() + kRow4Flag, RS32(game::kCursorCopy) == 4 ? 1 : 0);
  W8(Block() + kRow5Flag, RS32(game::kCursorCopy) == 5 ? 1 : 0);
  RowBar(c, 32, 0xB00, Imm(192.0f), Imm(224.0f), 1, 411, 76);
  RowBar(c, 48, 0xB40, Imm(228.0f), Imm(260.0f), 2, 412, 80);
}

// The leaving countdown and the hand-over; the frame end's entry it leaves into.
u32 Decided(Context& c) {
  Set(c, kS1, game::kInitFlag);
  Arrive(c, 0x002078B8);
  if (RS32(game::kDecided) != 1) return 0x00207A84;
  const i32 count = RS32(Block() + kLeaveCount) + 1;
  W32(Block() + kLeaveCount, static_cast<u32>(count));
  if (count != 20) return 0x00207A80;
  const u32 row = R32(game::kCursorCopy);
  W32(game::kDecided, 0);
  W32(game::kEntryChoice, row);
  CallFrom(c, USite(84), game::kFreeTask);
  const u32 task = Lo(c, kV0);
  W8(Block() + kExitFlag, 1);
  const i32 chosen = RS32(game::kEntryChoice);
  if (chosen == 1 || chosen == 2) {
    const bool second = chosen == 2;
    W32(game::kTaskRoutines + 4 * task, game::kMachineScreen2Init);
    W32(game::kTaskArguments + 4 * task, 0);
    W32(game::kMenuWordE4, 1);
    if (!second) W32(game::kSignal, 1);
    W8(game::kPadMode, second ? 2 : 0);
    W32(game::kMachineScreenPlayer, second ? 1 : 0);
    W32(game::kDataWord, second ? 0x00414390 : 0x00409F10);
    const i32 selected = RS8(second ? game::kAssemblySelection : game::kSlotByte);
    W32(game::kPartListWord, (second ? 0x0041C390 : 0x00411F10) + static_cast<u32>(60 * selected));
    W32(0x00440BFC, second ? game::kPlayer2 : game::kProgress);
    W32(game::kFirstFlags, second ? 0x0041DA70 : 0x004135F0);
    W32(game::kSecondFlags, second ? 0x0041DE70 : 0x004139F0);
    W32(game::kThirdFlags, second ? 0x0041E270 : 0x00413DF0);
    return 0x00207A80;
  }
  if (chosen == 0) {
    CallArgs(c, USite(85), game::kHeapFree, {R32(game::kPack440BA0)});
    W32(game::kPack440BA0, 0);
    return 0x00207A80;
  }
  return 0x00207A88;
}

}  // namespace

// The second entry screen's per-frame update (a0 = the screen slot, not used; no result): the
// opening's widget groups, the input of both pads, the row bars, the leaving countdown and the
// frame end.
void F_00206D00(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kS3]);
  W64(sp + 64, c.gpr[kS4]);
  W64(sp + 80, c.gpr[kRa]);
  W32(sp + 96, c.fpr[20]);
  W32(sp + 104, c.fpr[21]);
  Arrive(c, game::kSecondEntryScreenUpdate);
  Set(c, kS4, 0x00400000);
  Set(c, kS3, 0x00400000);
  Set(c, kS2, 0x00420000);
  Set(c, kS1, 0);
  Set(c, kS0, 0);
  u32 unknown = 0;
  if (!Opening(c, frame, unknown)) {
    if (unknown != 0) lifted::UnknownEntry(game::kSecondEntryScreenUpdate, unknown);
    return;
  }
  Arrive(c, 0x00207018);
  if (RS32(game::kScreenState) == 2) {
    Handlers(c);
  }
  Tail(c);
  const u32 end = Decided(c);
  for (u32 at = end; at < game::kEntryScreen2Release; at = NextNamed(at, game::kEntryScreen2Release, UpdateNamed)) {
    if (at == 0x00207ABC) {
      W8(Block() + kRow4FlagPrev, R8(Block() + kRow4Flag));
      W8(Block() + kRow5FlagPrev, R8(Block() + kRow5Flag));
      const i32 frames = RS32(Block() + kFrameCount);
      if (!(99999 < frames)) W32(Block() + kFrameCount, static_cast<u32>(frames + 1));
      RestoreSaved(c, sp);
    }
    Arrive(c, at);
  }
}

// ---- the item data parse ----

namespace {

constexpr u32 kParseTail = 0x00208D50;
constexpr u32 kEntryUnits = (0x00207CD4 - 0x00207BB8) / 4;

// A record block of the parse: its code [start, end), record A at d, the record size s and the
// current record e.
struct ParseBlock {
  u32 start, end, d, s, e;
};

// The block that holds the instruction t (t from the first block's entry up to the tail).
ParseBlock BlockHolding(u32 t) {
  if (t < 0x00207DF4) return {0x00207CD4, 0x00207DF4, 0x004219A0, 160, 0x0041C7E0};
  if (t < 0x00207F1C) return {0x00207DF4, 0x00207F1C, 0x00421AE0, 176, 0x0041C880};
  if (t < 0x0020803C) return {0x00207F1C, 0x0020803C, 0x00421C40, 192, 0x0041C930};
  if (t < 0x00208164) return {0x0020803C, 0x00208164, 0x00421DC0, 208, 0x0041C9F0};
  if (t < 0x0020828C) return {0x00208164, 0x0020828C, 0x00421F60, 144, 0x0041CAC0};
  if (t < 0x002083B4) return {0x0020828C, 0x002083B4, 0x00422080, 208, 0x0041CB50};
  if (t < 0x002084DC) return {0x002083B4, 0x002084DC, 0x00422220, 144, 0x0041CC20};
  if (t < 0x00208620) return {0x002084DC, 0x00208620, 0x00422340, 144, 0x0041CCB0};
  if (t < 0x00208764) return {0x00208620, 0x00208764, 0x00422460, 144, 0x0041CD40};
  if (t < 0x0020888C) return {0x00208764, 0x0020888C, 0x00422580, 144, 0x0041CDD0};
  if (t < 0x002089AC) return {0x0020888C, 0x002089AC, 0x004226A0, 160, 0x0041CE60};
  if (t < 0x00208ACC) return {0x002089AC, 0x00208ACC, 0x004227E0, 160, 0x0041CF00};
  if (t < 0x00208C10) return {0x00208ACC, 0x00208C10, 0x00422920, 144, 0x0041CFA0};
  return {0x00208C10, kParseTail, 0x00422A40, 176, 0x0041D030};
}

// The named addresses: the entry, the fourteen block entries and the tail after the last block.
bool ParseNamed(u32 t) {
  return t == game::kParse || t == kParseTail || (t >= 0x00207CD4 && t < kParseTail && BlockHolding(t).start == t);
}

u32 ParseSite(u32 n) { return game::kParse + 8 * n; }

// A record block's step: the section copied into records A and B, the four text fields cut, and
// record A moved to the current record as the game's inlined block move.
void RunParseBlock(Context& c, StretchEntry& entry, const ParseBlock& b, u32 block, u32 section) {
  entry.Charge(c, b.start, b.end);
  const u32 offset = R32(block + 52 + 4 * section), length = R32(block + 20 + 4 * section);
  CallArgs(c, ParseSite(5), game::kMemCopy, {b.d, block + offset, length});
  CallArgs(c, ParseSite(6), game::kMemCopy, {b.d + b.s, block + offset, length});
  CallArgs(c, ParseSite(7), game::kCut, {b.d});
  CallArgs(c, ParseSite(8), game::kCut, {b.d + b.s});
  CallArgs(c, ParseSite(9), game::kCut, {b.d + 41});
  CallArgs(c, ParseSite(10), game::kCut, {b.d + b.s + 41});
  BlockMove(c, b.d, b.e, b.s, b.start, b.start);
}

}  // namespace

// The item data parse: for each of the 14 item categories the item file of the selected
// assembly's entry read, and its item record stored as records A and B of the category and as
// its current record; v0 = 0.
void F_00207BB8(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kS3]);
  W64(sp + 64, c.gpr[kS4]);
  W64(sp + 80, c.gpr[kS5]);
  W64(sp + 96, c.gpr[kS6]);
  W64(sp + 112, c.gpr[kRa]);
  const u64 s5 = c.gpr[kS5];
  StretchEntry entry;
  for (i32 k = 0; k < 14; ++k) {
    Set(c, kS5, static_cast<u32>(k));
    lifted::ChargeStretch(c, game::kParse, kEntryUnits);
    CallArgs(c, ParseSite(1), game::kAllocate, {0x48000, 1});
    const u32 block = Lo(c, kV0);
    const u32 word = game::kAssemblyItemTable + 60 * R8(game::kAssemblySelection) + 4 * static_cast<u32>(k);
    const i32 item = RS32(word);
    if (item == -1) {
      CallArgs(c, ParseSite(2), game::kReadFile, {3780, block, 0, 1});
    } else {
      const u32 file = R32(game::kPartFileBase + 4 * static_cast<u32>(k)) + static_cast<u32>(item);
      CallArgs(c, ParseSite(3), game::kReadFile, {file, block, 0, 1});
    }
    if (RS32(word) != -1) {
      CallArgs(c, ParseSite(4), game::kFindEntry, {block, 0, 3});
      const u32 section = Lo(c, kV0);
      const u32 t = R32(game::kParseTable + 4 * static_cast<u32>(k));
      u32 at = 0;
      if (!entry.Jump(t, game::kParse, game::kMachineScreen2Init, ParseNamed, at)) {
        c.gpr[kS5] = s5;
        frame.Leave();
        lifted::TailCall(c, t);
        return;
      }
      if (at < 0x00207CD4) lifted::UnknownEntry(game::kParse, t);
      if (at != kParseTail) RunParseBlock(c, entry, BlockHolding(at), block, section);
    }
    entry.Charge(c, kParseTail, game::kMachineScreen2Init);
    CallArgs(c, ParseSite(11), game::kHeapFree, {block});
  }
  c.gpr[kS5] = s5;
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002058D8, F_002058D8, nullptr, 5160},
    {0x00206D00, F_00206D00, nullptr, 3552},
    {0x00207AE0, F_00207AE0, nullptr, 216},
    {0x00207BB8, F_00207BB8, nullptr, 4568},
};
