// Tests of the card screens' list draw routines, second draw routines and idle handlers and of the
// window set-ups of screen B and the options screen (generated/guest/lifted_017/0025e770.cpp):
// the drawers and the window constructor are recording stand-ins (their registers, return
// addresses, float arguments and the colour rows they are handed), sprintf one that formats with
// the host's; the state record is poisoned and checked unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Guest entry points of the second draw routine and the idle handler of screens A and B. The other
// routines tested here are named in the game namespace.
constexpr u32 kFramesA = 0x0025EF48, kIdleA = 0x0025F030, kFramesB = 0x0025FCF8, kIdleB = 0x0025FDE0;
// The state record's guest address, the length that is poisoned and compared, and the address the
// window layouts are put at. The length must reach past the per-row slot bytes: that of row 7 is
// at 0x42F5 + 28 = 0x4311.
constexpr u32 kJ = 0x01000000, kStateBytes = 0x4400, kLayouts = 0x01380000;

// Eight rows of 160 bytes fill 0xDF0 to 0x12F0, so the panels begin right where row 8 would be. A
// row index above 7 would write into panel 0.
u32 Row(u32 r) { return kJ + 0xDF0 + 160 * r; }
u32 Panel(u32 i) { return kJ + 0x12F0 + 384 * i; }
// Each card has 8 slots of 48 bytes, which makes the 384-byte step from card to card. Slot 2 of
// card 1 is at 0x90 + 384 + 96 = 0x270 in the record.
u32 Entry(u32 card, u32 slot) { return kJ + 0x90 + 384 * card + 48 * slot; }

// The stack pointer a guest routine is entered with. Tests subtract the routine's frame size from
// it to know the addresses of its stack buffers beforehand.
u32 EntrySp() { return static_cast<u32>(NewGuestContext().gpr[lifted::kSp]); }

// A row element at (x, y) of the width given, in a state with a start delay and an alpha.
void PutRow(u32 r, u8 state, u8 delay, u32 alpha, u8 highlight = 0, float level = 0.0f) {
  // The position depends on the row number, so an expected coordinate also tells which row was
  // drawn: row 2 is at (120.5, 160.25). The fractions are exact in binary, which lets the tests
  // compare floats with plain equality.
  PutRecord(Row(r), {F32(16, 100.5f + 10.0f * r), F32(20, 80.25f + 40.0f * r), F32(24, 300.0f), U8(32, state),
                     U8(34, highlight), U8(35, delay), F32(36, level), U32(76, alpha)});
}

// Gives the slot that row r shows. The drawers go through this byte to find the entry, so row and
// slot numbers are kept different in the tests to catch a mix-up.
void PutSlot(u32 r, u8 slot) { Put8(kJ + 0x42F5 + 4 * r, slot); }

// The colour rows, the fourth words poisoned (never read), the texts' depths and the labels.
void PutDrawData() {
  // The last digit of each word is the row number: 11, 21, 31 can only be colour row 1. The
  // routines hand over a copy whose fourth word is the list row's alpha, so 0xDEADBEEF must not
  // turn up in a captured colour.
  for (u32 row = 0; row < 3; ++row) {
    PutWords(game::kListColours + 16 * row, {10 + row, 20 + row, 30 + row, 0xDEADBEEF});
  }
  // Four different depths, so the third float argument shows which one was loaded: 3.5 for a
  // filled row of screen A, 4.5 for its empty label, 5.5 for its marked label and 6.5 for the
  // marked label of screen B.
  PutF32(0x00440328, 3.5f);
  PutF32(0x0044032C, 4.5f);
  PutF32(0x00440330, 5.5f);
  PutF32(0x00440334, 6.5f);
}

class Draws : public testing::Test {
 protected:
  void SetUp() override {
    Poison(kJ, kStateBytes, 0x3C);
    Put32(game::kWorkWord, kJ);
    // A panel is drawn when its byte at + 90 is not zero. The poison has to be cleared from all 28
    // of them, so that just the panels a test sets are drawn. This must come after Poison.
    for (u32 i = 0; i < 28; ++i) Put8(Panel(i) + 90, 0);
    PutDrawData();
  }
  Rows rows_{game::kListDrawA, kFramesA, kIdleA, game::kWindowsB,
             game::kListDrawB, kFramesB, kIdleB, game::kWindowsOptions};
};

// First arguments of the calls to one address, in call order, cut to 32 bits so that they compare
// with guest addresses even when the register was sign-extended.
std::vector<u32> Args0(const StandIns& s, u32 address) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(static_cast<u32>(call.Arg(0)));
  return out;
}

// Reads a captured window as text. The window has a fixed length and may hold no terminator, so
// the search for one stops at its end.
std::string GetStringOf(const std::vector<u8>& bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()),
                     strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Windows are numbered in the order they were given to Capture. A missing one throws from at()
// instead of reading out of range.
std::vector<u32> WordsOfWindow(const RecordedCall& call, size_t n) { return WordsOf(call.windows.at(n)); }

TEST_F(Draws, ScreenADrawsEachRowByItsSlotThenThePanels) {
  // Card 1: row 0 a filled slot, row 1 an empty slot that is also marked (the mark is not
  // read), row 2 a marked slot, row 3 in state 3, row 4 closing but still delayed.
  Put8(kJ + 0xDD6, 1);
  Put32(game::kRowCount, 5);
  PutRow(0, 1, 0, 128);
  PutRow(1, 2, 0, 64);
  PutRow(2, 1, 0, 100);
  PutRow(3, 3, 0, 128);
  PutRow(4, 2, 1, 128);
  PutSlot(0, 2);
  PutSlot(1, 5);
  PutSlot(2, 0);
  PutSlot(3, 1);
  PutSlot(4, 1);
  PutRecord(Entry(1, 2), {Text(0, "TITLE"), U32(36, 0), U32(40, 1234), U32(44, 7)});
  // All ones in the word at + 36 makes the slot empty. The 0 and 3 given to the other two entries
  // both count as in use.
  PutRecord(Entry(1, 5), {U32(36, 0xFFFFFFFF)});
  PutRecord(Entry(1, 0), {U32(36, 3)});
  Put8(kJ + 0x40 + 8 + 5, 1);
  Put8(kJ + 0x40 + 8 + 0, 1);
  Put8(kJ + 0x40 + 8 + 2, 0);
  Put8(kJ + 0x40 + 0 + 2, 1);  // card 0's mark of the same slot: not card 1's
  PutString(0x00437D98, "%d");
  PutString(0x004410F0, "No.%03d");
  // The first, a middle and the last panel, with the values 1, 14 and 28: a test for one
  // particular value or a loop one panel short would lose some of them.
  for (u32 i : {0u, 13u, 27u}) Put8(Panel(i) + 90, static_cast<u8>(i + 1));
  StandIns s;
  for (u32 a : {game::kBoxDrawer, game::kTitleText, game::kTextPicture, game::kRightText, game::kDrawPanel}) s.Add(a);
  // sprintf as the host's, on the format text in guest memory.
  s.Add(game::kSprintf, [](Context& c) {
    char out[64];
    const std::string format = GetString(static_cast<u32>(c.gpr[lifted::kA1]));
    std::snprintf(out, sizeof out, format.c_str(), static_cast<int>(c.gpr[lifted::kA2]));
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), out);
  });
  // The colours and texts live in the routine's own stack frame and are reused from call to call.
  // Both numbers are formatted into the buffer at sp, so "1234" is gone once "No.007" is written;
  // the bytes have to be copied at the moment of each call.
  s.Capture(game::kTitleText, {StandIns::AtRegister(lifted::kA2, 16)});
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16), StandIns::AtRegister(lifted::kA0, 8)});
  s.Capture(game::kRightText, {StandIns::AtRegister(lifted::kA2, 16), StandIns::AtRegister(lifted::kA0, 32)});
  const MemorySnapshot before({{kJ, kStateBytes}});
  Context ctx = NewGuestContext();
  // The routine's frame is 272 bytes. Within it the text buffer is at sp and the three colour
  // copies are at + 32, + 48 and + 64, one for each colour row.
  const u32 sp = EntrySp() - 272;
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kListDrawA);
    // One pass for each of the 5 rows and 28 panels; the total of 33 shows that no other loop head
    // was passed.
    EXPECT_EQ(heads.Count(0x0025ED08), 5u);
    EXPECT_EQ(heads.Count(0x0025EEE8), 28u);
    EXPECT_EQ(heads.Heads().size(), 33u);
  }
  EXPECT_EQ(before.Describe(), "");
  // Row by row: row 0 gives a box, the title and two pairs of format and text; row 1 a box and the
  // empty label; row 2 a box and the marked label; rows 3 and 4 a box alone. The panels come after
  // the last row.
  ASSERT_TRUE(CallsAre(s, {game::kBoxDrawer, game::kTextPicture, game::kSprintf, game::kRightText, game::kSprintf,
                           game::kRightText, game::kBoxDrawer, game::kTitleText, game::kBoxDrawer, game::kTextPicture,
                           game::kBoxDrawer, game::kBoxDrawer, game::kDrawPanel, game::kDrawPanel, game::kDrawPanel}));
  EXPECT_EQ(Args0(s, game::kBoxDrawer), (std::vector<u32>{Row(0), Row(1), Row(2), Row(3), Row(4)}));
  // The return address identifies the call site, so a call made from another place in the routine
  // fails even if its arguments are right.
  for (const RecordedCall& call : s.Calls(game::kBoxDrawer)) EXPECT_EQ(call.Ra(), 0x0025ED24u);
  EXPECT_EQ(Args0(s, game::kDrawPanel), (std::vector<u32>{Panel(0), Panel(13), Panel(27)}));
  for (const RecordedCall& call : s.Calls(game::kDrawPanel)) EXPECT_EQ(call.Ra(), 0x0025EF04u);

  // Row 0: the title, then the two numbers right-aligned at (300 + 100.5) - 8.
  const RecordedCall& title = s.Calls(game::kTextPicture)[0];
  EXPECT_EQ(title.Arg(0), Entry(1, 2));
  EXPECT_EQ(title.Arg(1), 255u);
  EXPECT_EQ(title.Arg(2), 0u);
  EXPECT_EQ(title.Arg(3), sp + 32);
  EXPECT_EQ(title.Ra(), 0x0025EE24u);
  // The title is inset by (8, 4) from the row: 100.5 + 8 = 108.5 and 80.25 + 4 = 84.25.
  EXPECT_EQ((std::vector<float>{Float(title.fpr[0]), Float(title.fpr[1]), Float(title.fpr[2])}),
            (std::vector<float>{108.5f, 84.25f, 3.5f}));
  EXPECT_EQ(WordsOfWindow(title, 0), (std::vector<u32>{10, 20, 30, 128}));
  const std::vector<std::vector<u64>> formats = {{sp, 0x00437D98, 1234}, {sp, 0x004410F0, 7}};
  const std::vector<u32> format_ra = {0x0025EE48, 0x0025EE94};
  for (size_t n = 0; n < 2; ++n) {
    const RecordedCall& call = s.Calls(game::kSprintf)[n];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2)}), formats[n]);
    EXPECT_EQ(call.Ra(), format_ra[n]);
  }
  const std::vector<std::string> numbers = {"1234", "No.007"};
  // The numbers stand 8 and 20 below the row's y of 80.25. Both end at x = 392.5 and use colour
  // row 2, while the title uses colour row 0.
  const std::vector<float> number_y = {88.25f, 100.25f};
  const std::vector<u32> number_ra = {0x0025EE74, 0x0025EEC8};
  for (size_t n = 0; n < 2; ++n) {
    const RecordedCall& call = s.Calls(game::kRightText)[n];
    EXPECT_EQ(call.Arg(0), sp);
    EXPECT_EQ(call.Arg(1), 255u);
    EXPECT_EQ(call.Arg(2), sp + 64);
    EXPECT_EQ(call.Ra(), number_ra[n]);
    EXPECT_EQ(Float(call.fpr[0]), 392.5f);
    EXPECT_EQ(Float(call.fpr[1]), number_y[n]);
    EXPECT_EQ(Float(call.fpr[2]), 3.5f);
    EXPECT_EQ(WordsOfWindow(call, 0), (std::vector<u32>{12, 22, 32, 128}));
    const std::vector<u8>& text = call.windows.at(1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data())), numbers[n]) << n;
  }
  // Row 1: the empty-slot label in colour row 2 with row 1's alpha.
  const RecordedCall& empty = s.Calls(game::kTitleText)[0];
  EXPECT_EQ(empty.Arg(0), 0x00437D78u);
  EXPECT_EQ(empty.Arg(1), 255u);
  EXPECT_EQ(empty.Arg(2), sp + 64);
  EXPECT_EQ(empty.Ra(), 0x0025EDA8u);
  EXPECT_EQ((std::vector<float>{Float(empty.fpr[0]), Float(empty.fpr[1]), Float(empty.fpr[2])}),
            (std::vector<float>{118.5f, 124.25f, 4.5f}));
  EXPECT_EQ(WordsOfWindow(empty, 0), (std::vector<u32>{12, 22, 32, 64}));
  // Row 2: the marked-slot label in colour row 1.
  const RecordedCall& marked = s.Calls(game::kTextPicture)[1];
  EXPECT_EQ(marked.Arg(0), 0x00437D88u);
  EXPECT_EQ(marked.Arg(1), 255u);
  EXPECT_EQ(marked.Arg(2), 1u);
  EXPECT_EQ(marked.Arg(3), sp + 48);
  EXPECT_EQ(marked.Ra(), 0x0025EDF0u);
  EXPECT_EQ((std::vector<float>{Float(marked.fpr[0]), Float(marked.fpr[1]), Float(marked.fpr[2])}),
            (std::vector<float>{128.5f, 164.25f, 5.5f}));
  EXPECT_EQ(WordsOfWindow(marked, 0), (std::vector<u32>{11, 21, 31, 100}));
}

// The same numbers through the game's own sprintf and its format engine.
TEST_F(Draws, ScreenAFormatsItsNumbersWithTheGamesSprintf) {
  struct Case {
    u32 first, second;
    std::string first_format, second_format, first_text, second_text;
  };
  // The second case gives a number with the top bit set and a width: 0xFFFFFFFF under "%5d" must
  // be read as signed and padded to five places, "   -1". It also puts text after the number.
  const std::vector<Case> cases = {
      {1234, 7, "%d", "No.%03d", "1234", "No.007"},
      {0xFFFFFFFF, 45, "%5d", "%d min", "   -1", "45 min"},
  };
  UseGameFunctions();
  libc::PutReent();
  libc::PutEngineData();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first_text);
    Put8(kJ + 0xDD6, 0);
    Put32(game::kRowCount, 1);
    PutRow(0, 1, 0, 128);
    PutSlot(0, 3);
    PutRecord(Entry(0, 3), {Text(0, "A"), U32(36, 0), U32(40, k.first), U32(44, k.second)});
    Put8(kJ + 0x40 + 3, 0);
    PutString(0x00437D98, k.first_format);
    PutString(0x004410F0, k.second_format);
    StandIns s;
    for (u32 a : {game::kBoxDrawer, game::kTextPicture, game::kRightText, game::kDrawPanel}) s.Add(a);
    s.Capture(game::kRightText, {StandIns::AtRegister(lifted::kA0, 32)});
    Call(game::kListDrawA);
    ASSERT_EQ(s.Calls(game::kRightText).size(), 2u);
    EXPECT_EQ(GetStringOf(s.Calls(game::kRightText)[0].windows[0]), k.first_text);
    EXPECT_EQ(GetStringOf(s.Calls(game::kRightText)[1].windows[0]), k.second_text);
  }
}

TEST_F(Draws, ScreenAReadsTheRowCountAgainAfterEveryRow) {
  struct Case {
    i32 count;
    std::vector<u32> boxes;
  };
  // The count is signed: 0 and -1 both draw no row. The panel must appear in each case, as the
  // panel loop does not depend on the rows.
  for (const Case& k : std::vector<Case>{{0, {}}, {-1, {}}, {1, {Row(0)}}}) {
    StandIns s;
    s.Add(game::kBoxDrawer);
    s.Add(game::kDrawPanel);
    Put32(game::kRowCount, static_cast<u32>(k.count));
    // All eight rows are made drawable, whatever the count, so a pass too many would be recorded
    // as an extra box. In state 0 a row of screen A gets its box and nothing else, so no text
    // drawers are needed.
    for (u32 r = 0; r < 8; ++r) PutRow(r, 0, 0, 128);
    Put8(Panel(4) + 90, 2);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kListDrawA);
    EXPECT_EQ(Args0(s, game::kBoxDrawer), k.boxes) << k.count;
    EXPECT_EQ(Args0(s, game::kDrawPanel), std::vector<u32>{Panel(4)}) << k.count;
    EXPECT_EQ(heads.Count(0x0025ED08), k.boxes.size());
  }
  // A count that drops while the rows are drawn ends the loop at once.
  StandIns s;
  s.Add(game::kBoxDrawer, [](Context&) { Put32(game::kRowCount, 2); });
  s.Add(game::kDrawPanel);
  // The first box lowers the count from 6 to 2. Row 1 is still below the new count and is drawn,
  // then the loop stops; a count kept from the entry would give six boxes.
  Put32(game::kRowCount, 6);
  Call(game::kListDrawA);
  EXPECT_EQ(Args0(s, game::kBoxDrawer), (std::vector<u32>{Row(0), Row(1)}));
}

TEST_F(Draws, ScreenBDrawsPicturesPlaceholdersAndLabels) {
  // Card 0: row 0 empty, fully shown and highlighted (placeholder in the second colour, the
  // highlight level as its alpha); row 1 empty at alpha 127 with the highlight set (first
  // colour); row 2 a marked slot; row 3 a filled slot in state 0 (screen B has no state test).
  Put8(kJ + 0xDD6, 0);
  Put32(game::kRowCount, 4);
  PutRow(0, 1, 0, 128, 1, 77.9f);
  PutRow(1, 1, 0, 127, 1, 90.0f);
  // State 3 with a delay of 5 would leave this row without its label on screen A; here the label
  // is still expected.
  PutRow(2, 3, 5, 96);
  PutRow(3, 0, 0, 128);
  PutSlot(0, 4);
  PutSlot(1, 6);
  PutSlot(2, 1);
  PutSlot(3, 7);
  PutRecord(Entry(0, 4), {U32(36, 0xFFFFFFFF)});
  PutRecord(Entry(0, 6), {U32(36, 0xFFFFFFFF)});
  PutRecord(Entry(0, 1), {U32(36, 0)});
  PutRecord(Entry(0, 7), {U32(32, 0x01500000), U32(36, 5)});
  Put8(kJ + 0x40 + 1, 1);
  Put8(kJ + 0x40 + 7, 0);
  // One alpha for each card, at 0xDE0 + 4 * card. Card 0 is chosen, so the current game's picture
  // must get 127 (127.9 cut, not rounded); a 50 would mean the other card's value was read.
  PutF32(kJ + 0xDE0, 127.9f);
  PutF32(kJ + 0xDE4, 50.0f);
  Put32(game::kPictureWord, 0x01600000);
  Put32(0x01600000, 1);
  Put8(Panel(9) + 90, 1);
  StandIns s;
  for (u32 a : {game::kBoxDrawer, game::kDrawFilePicture, game::kTextPicture, game::kDrawPanel}) s.Add(a);
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  const MemorySnapshot before({{kJ, kStateBytes}});
  Context ctx = NewGuestContext();
  const u32 sp = EntrySp() - 192;
  {
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kListDrawB);
    EXPECT_EQ(heads.Count(0x0025FB20), 4u);
    EXPECT_EQ(heads.Count(0x0025FCA8), 28u);
  }
  EXPECT_EQ(before.Describe(), "");
  ASSERT_TRUE(CallsAre(s, {game::kBoxDrawer, game::kDrawFilePicture, game::kBoxDrawer, game::kDrawFilePicture,
                           game::kBoxDrawer, game::kTextPicture, game::kBoxDrawer, game::kDrawFilePicture,
                           game::kDrawFilePicture, game::kDrawPanel}));
  for (const RecordedCall& call : s.Calls(game::kBoxDrawer)) EXPECT_EQ(call.Ra(), 0x0025FB3Cu);
  struct Picture {
    u32 a0, a1, a2;
    float x, y;
    u32 ra;
  };
  // In call order: the placeholders of rows 0 and 1, the picture of row 3 and the current game's.
  // A placeholder has address 0. Row 0 takes its level 77.9 as 77 and the second colour because
  // its alpha is 128; at 127 row 1 keeps its own alpha and the first colour. Row pictures are
  // inset by (4, 4), while the last one stands at a fixed place.
  const std::vector<Picture> pictures = {
      {0, 77, 1, 104.5f, 84.25f, 0x0025FBCC},
      {0, 127, 0, 114.5f, 124.25f, 0x0025FBCC},
      {0x01500000, 128, 0, 134.5f, 204.25f, 0x0025FC40},
      {0x01600000, 127, 0, 28.0f, 232.0f, 0x0025FC9C},
  };
  ASSERT_EQ(s.Calls(game::kDrawFilePicture).size(), pictures.size());
  for (size_t n = 0; n < pictures.size(); ++n) {
    const RecordedCall& call = s.Calls(game::kDrawFilePicture)[n];
    const Picture& p = pictures[n];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2)}), (std::vector<u64>{p.a0, p.a1, p.a2})) << n;
    EXPECT_EQ(Float(call.fpr[0]), p.x) << n;
    EXPECT_EQ(Float(call.fpr[1]), p.y) << n;
    EXPECT_EQ(call.Ra(), p.ra) << n;
  }
  const RecordedCall& marked = s.Calls(game::kTextPicture)[0];
  EXPECT_EQ((std::vector<u64>{marked.Arg(0), marked.Arg(1), marked.Arg(2), marked.Arg(3)}),
            (std::vector<u64>{0x00437E08, 255, 1, sp + 16}));
  // Row 2's label is inset by (4, 28) here: 120.5 + 4 = 124.5 and 160.25 + 28 = 188.25.
  EXPECT_EQ((std::vector<float>{Float(marked.fpr[0]), Float(marked.fpr[1]), Float(marked.fpr[2])}),
            (std::vector<float>{124.5f, 188.25f, 6.5f}));
  EXPECT_EQ(marked.Ra(), 0x0025FC18u);
  EXPECT_EQ(WordsOfWindow(marked, 0), (std::vector<u32>{11, 21, 31, 96}));
  EXPECT_EQ(Args0(s, game::kDrawPanel), std::vector<u32>{Panel(9)});
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Ra(), 0x0025FCC4u);
}

TEST_F(Draws, ScreenBDrawsTheCurrentGameOnlyWhenItsWordPointsAtData) {
  struct Case {
    u32 word, pointed, card;
    float alpha;
    std::vector<u64> args;  // a0, a1 of the current game's picture; empty: none
  };
  // No picture for a zero word, nor for a word that points at a zero word. The float alpha is cut
  // to an integer and held within the signed 32-bit range: 64.99 gives 64, and -3.0e9 gives the
  // lowest value, 0x80000000, sign-extended in the 64-bit register.
  const std::vector<Case> cases = {
      {0, 1, 0, 128.0f, {}},
      {0x01600000, 0, 0, 128.0f, {}},
      {0x01600000, 7, 1, -3.0e9f, {0x01600000, 0xFFFFFFFF80000000ull}},
      {0x01600000, 7, 0, 64.99f, {0x01600000, 64}},
  };
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kDrawFilePicture);
    s.Add(game::kDrawPanel);
    Put32(game::kRowCount, 0);
    Put8(kJ + 0xDD6, static_cast<u8>(k.card));
    PutF32(kJ + 0xDE0 + 4 * k.card, k.alpha);
    // The card not chosen gets 1.0, so an alpha read with the wrong index would show up as 1.
    PutF32(kJ + 0xDE4 - 4 * k.card, 1.0f);
    Put32(game::kPictureWord, k.word);
    Put32(0x01600000, k.pointed);
    Call(game::kListDrawB);
    std::vector<u64> got;
    for (const RecordedCall& call : s.Calls(game::kDrawFilePicture)) got = {call.Arg(0), call.Arg(1)};
    EXPECT_EQ(got, k.args) << k.word << " " << k.pointed;
  }
}

TEST_F(Draws, TheSecondDrawRoutinesDrawRowWindowsTheCardPanelAndTheIcons) {
  struct Routine {
    u32 entry, window_ra, panel_ra, icon_ra, row_head, panel_head;
  };
  // Both screens' routines must behave alike, so one set of cases runs on each; just the addresses
  // of the call sites and loop heads differ.
  for (const Routine& r : {Routine{kFramesA, 0x0025EF88, 0x0025EFEC, 0x0025F00C, 0x0025EF78, 0x0025EFF0},
                           Routine{kFramesB, 0x0025FD38, 0x0025FD9C, 0x0025FDBC, 0x0025FD28, 0x0025FDA0}}) {
    struct Case {
      i32 rows;
      u8 card, picture;
      float alpha;
      u64 a1, a3;
    };
    // The picture byte is signed: 0xFE and 0x80 arrive sign-extended to 64 bits, 5 stays 5. The
    // alpha is cut towards zero, so 127.9 gives 127 and -0.5 gives 0, and 3.0e9 is held at
    // 0x7FFFFFFF. A count of -2 draws no row window, like 0.
    for (const Case& k : std::vector<Case>{{3, 1, 0xFE, 127.9f, 0xFFFFFFFFFFFFFFFEull, 127},
                                           {0, 0, 5, 3.0e9f, 5, 0x7FFFFFFF},
                                           {-2, 1, 0x80, -0.5f, 0xFFFFFFFFFFFFFF80ull, 0}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << r.entry << " rows " << std::dec << k.rows);
      StandIns s;
      s.Add(game::kFrameDrawer);
      s.Add(game::kPanel);
      s.Add(game::kDrawIcon);
      Put32(game::kRowCount, static_cast<u32>(k.rows));
      Put8(kJ + 0xDD6, k.card);
      Put8(kJ + 0x32 + k.card, k.picture);
      // The other card's picture byte; a 9 in the arguments would mean the wrong card was used.
      Put8(kJ + 0x33 - k.card, 9);
      PutF32(kJ + 0xDE0 + 4 * k.card, k.alpha);
      PutF32(kJ + 0xDE4 - 4 * k.card, 1.0f);
      for (u32 i = 0; i < 28; ++i) Put8(Panel(i) + 90, i == 2 || i == 20 ? 1 : 0);
      const MemorySnapshot before({{kJ, kStateBytes}});
      Context ctx = NewGuestContext();
      // Recognisable values in the saved registers, to be found again in the routine's stack frame
      // below.
      ctx.gpr[lifted::kS0] = 0x1111;
      ctx.gpr[lifted::kS1] = 0x2222;
      ctx.gpr[lifted::kS2] = 0x3333;
      const u32 ra = static_cast<u32>(ctx.gpr[lifted::kRa]);
      {
        LoopHeads heads(ctx);
        CallGuest(ctx, r.entry);
        EXPECT_EQ(heads.Count(r.row_head), k.rows > 0 ? static_cast<size_t>(k.rows) : 0u);
        EXPECT_EQ(heads.Count(r.panel_head), 28u);
      }
      EXPECT_EQ(before.Describe(), "");
      std::vector<u32> windows;
      for (i32 row = 0; row < k.rows; ++row) windows.push_back(Row(static_cast<u32>(row)));
      EXPECT_EQ(Args0(s, game::kFrameDrawer), windows);
      for (const RecordedCall& call : s.Calls(game::kFrameDrawer)) EXPECT_EQ(call.Ra(), r.window_ra);
      ASSERT_EQ(s.Calls(game::kPanel).size(), 1u);
      const RecordedCall& panel = s.Calls(game::kPanel)[0];
      EXPECT_EQ((std::vector<u64>{panel.Arg(0), panel.Arg(1), panel.Arg(2), panel.Arg(3)}),
                (std::vector<u64>{k.card, k.a1, 0, k.a3}));
      EXPECT_EQ(
          (std::vector<float>{Float(panel.fpr[0]), Float(panel.fpr[1]), Float(panel.fpr[2]), Float(panel.fpr[3])}),
          (std::vector<float>{28.0f, 72.0f, 16.0f, 56.0f}));
      EXPECT_EQ(panel.Ra(), r.panel_ra);
      // The saves at sp + 0, + 16, + 32 and + 48 of the 64-byte frame.
      EXPECT_EQ(panel.Sp() + 64, EntrySp());
      // Word takes an index of 4-byte words, so 0, 4, 8 and 12 are the byte offsets 0, 16, 32 and
      // 48.
      EXPECT_EQ((std::vector<u32>{panel.Word(0), panel.Word(4), panel.Word(8), panel.Word(12)}),
                (std::vector<u32>{0x1111, 0x2222, 0x3333, ra}));
      EXPECT_EQ(Args0(s, game::kDrawIcon), (std::vector<u32>{Panel(2), Panel(20)}));
      for (const RecordedCall& call : s.Calls(game::kDrawIcon)) EXPECT_EQ(call.Ra(), r.icon_ra);
      EXPECT_TRUE(CallsInclude(s, {game::kPanel, game::kDrawIcon, game::kDrawIcon}));
      // Besides the row windows there are exactly three calls, the card panel and two icons. With
      // the first call checked below, this leaves no room for anything else.
      ASSERT_EQ(s.Order().size(), windows.size() + 3);
      if (!windows.empty()) {
        EXPECT_EQ(s.Order().front(), game::kFrameDrawer);
      }
    }
  }
}

TEST_F(Draws, TheIdleHandlersReturnOneAndZeroExtendRa) {
  for (u32 entry : {kIdleA, kIdleB}) {
    const MemorySnapshot before({{kJ, kStateBytes}});
    Context ctx = NewGuestContext();
    // Dispatched directly so that the return address can be given a set upper half. The handler
    // must come back with the low 32 bits alone, and a0 must not affect the result of 1.
    ctx.gpr[lifted::kRa] = 0xFFFFFFFF00401234ull;
    ctx.gpr[lifted::kA0] = 5;
    zo2zori::Dispatch(ctx, entry);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
    EXPECT_EQ(ctx.gpr[lifted::kRa], 0x00401234u);
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(Call(entry, {}, Returns::kWord).v0, 1u);
  }
}

TEST_F(Draws, TheWindowSetUpsCreateEachWindowAtItsStep) {
  struct Case {
    u32 entry;
    i32 step;
    u8 closing;
    std::vector<u32> records;
  };
  // Screen B opens record 0 at step 5 and record 1 at step 11, and it does so even with the
  // closing byte set. The options screen opens record 0 at step 5 and nothing at 11. Steps in
  // between, past the end or negative open nothing.
  const std::vector<Case> cases = {
      {game::kWindowsB, 5, 0, {0}},       {game::kWindowsB, 11, 0, {1}},     {game::kWindowsB, 17, 0, {}},
      {game::kWindowsB, 23, 0, {}},       {game::kWindowsB, -1, 0, {}},      {game::kWindowsB, 5, 1, {0}},
      {game::kWindowsOptions, 5, 0, {0}}, {game::kWindowsOptions, 8, 0, {}}, {game::kWindowsOptions, 11, 0, {}},
      {game::kWindowsOptions, 0, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.entry << std::dec << " step " << k.step);
    StandIns s;
    s.Add(game::kWindow);
    Put32(game::kLayoutWord, kLayouts);
    Put32(kJ + 0x1C, static_cast<u32>(k.step));
    Put8(kJ + 3, k.closing);
    // Two layout records of 80 bytes are watched along with the state, as the set-ups hand out
    // their addresses but must not write to them.
    const MemorySnapshot before({{kJ, kStateBytes}, {kLayouts, 160}});
    Context ctx = NewGuestContext();
    {
      LoopHeads heads(ctx);
      EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).v0, 0u);
      // The parentheses build a vector of n copies of one address: 11 passes for screen B, 32 for
      // the options screen. The number of passes is the same at every step, so the loop does not
      // stop once its window is open.
      EXPECT_EQ(heads.Heads(), std::vector<u32>(k.entry == game::kWindowsB ? 11 : 32,
                                                k.entry == game::kWindowsB ? 0x0025F3C0u : 0x00260318u));
    }
    EXPECT_EQ(before.Describe(), "");
    std::vector<u32> opened;
    for (const RecordedCall& call : s.Calls(game::kWindow)) {
      // Turns the layout address back into a record number: kLayouts + 80 is record 1.
      opened.push_back((static_cast<u32>(call.Arg(0)) - kLayouts) / 80);
      EXPECT_EQ(call.Ra(), k.entry + 16);
      EXPECT_EQ(call.Sp() + (k.entry == game::kWindowsB ? 64u : 48u), EntrySp());
    }
    EXPECT_EQ(opened, k.records);
  }
}

TEST_F(Draws, TheOptionsWindowSetUpLeavesAtOnceWhileClosing) {
  StandIns s;
  s.Add(game::kWindow);
  Put32(game::kLayoutWord, kLayouts);
  // Step 5 opens a window when the closing byte is zero, so the empty call list below is due to
  // that byte alone.
  Put32(kJ + 0x1C, 5);
  Put8(kJ + 3, 200);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kWindowsOptions, Returns::kWordPair);
  // On this early way out the result is not the 0 of a full pass: v0 still holds the state
  // record's address and v1 the closing byte.
  EXPECT_EQ(r.v0, kJ);
  EXPECT_EQ(r.v1, 200u);
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_TRUE(CallsAre(s, {}));
}

}  // namespace
