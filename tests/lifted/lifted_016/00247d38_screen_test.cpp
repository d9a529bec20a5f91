// The submenu screen's routines: the draw routine (its element groups, revealed text lines with
// their positions, colours, passes and ticks, list box, list rows and panels, against recording
// stand-ins, a case worked out by hand and the game's timing), the marker and panel icon pass, the list's
// row handler, and the field-text handler chained into the number-to-text routine over a fixture
// digit table, with a model of the byte copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using namespace menu2d;

constexpr u32 kIcons = 0x002482F0;
constexpr u32 kW = 0x00500000, kT = 0x00510000, kEntries = 0x00518000;

// Sets up just the pointers and the depth that the glyph drawer is expected to receive. Flags,
// counters and records are left to the individual test.
void LayScreen() {
  Put32(game::kSubmenuState, kW);
  Put32(game::kRevealTable, kT);
  Put32(game::kEntryTableWord441600, kEntries);
  PutF32(game::kGlyphDepth, 2.5f);
}
// Text line k: column, row, text; shown flag and counter.
void PutLine(u32 k, i16 column, i16 row, const std::string& text, u8 shown, u8 counter) {
  // A line is split over two places: its position and text are in a 48-byte record of the reveal
  // table, its flag and counter in byte arrays of the screen state. The text starts at +22, so
  // more than 25 characters and their zero byte run into the following records; a test with such
  // text must keep those lines hidden.
  Put16(kT + 48 * k + 16, static_cast<u16>(column));
  Put16(kT + 48 * k + 18, static_cast<u16>(row));
  PutString(kT + 48 * k + 22, text);
  Put8(kW + 0x19F4 + k, shown);
  Put8(kW + 0x19E6 + k, counter);
}

// One call of the third glyph set drawer as the draw routine made it.
struct GlyphCall {
  // The colour is held both as an address, which tells the two passes apart, and as the four words
  // found there at the time of the call.
  u32 text, count, colour_at, shadow;
  float x, y, depth;
  std::vector<u32> colour;
  u32 ra;
};

struct Screen {
  StandIns s;
  std::vector<GlyphCall> glyphs;
  Screen() {
    for (const u32 a : {game::kSpriteDrawer, game::kSound, game::kListBox, game::kListText, game::kDrawPanel}) s.Add(a);
    s.Add(game::kFont3Drawer, [this](lifted::Context& c) {
      // The colour words are copied here because the draw routine reuses the same two frame slots
      // for the next character; after the call they would show the last character's values.
      glyphs.push_back({static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]),
                        static_cast<u32>(c.gpr[lifted::kA2]), static_cast<u32>(c.gpr[lifted::kA3]), Float(c.fpr[12]),
                        Float(c.fpr[13]), Float(c.fpr[14]), GetWords(static_cast<u32>(c.gpr[lifted::kA2]), 4),
                        static_cast<u32>(c.gpr[lifted::kRa])});
    });
  }
};

// Traces one line by hand. The centre is 112 + 16 * 10 = 272 and the top 76 + 16 * 3 = 124. "HI"
// is 8 + 4 = 12 wide, so 'H' starts at 272 - 6 = 266 and 'I' at 274. A character is drawn twice,
// first its highlight with the shadow flag set, then its main colour without it, so two characters
// make four calls.
TEST(SubMenuDraw, DrawsHAndIAndTicks) {
  Rows rows({game::kNextRoutine, game::kStringLength});
  LayScreen();
  Put8(kW + 0x19E5, 1);
  // Column 10, row 3, "HI": width 12, centred on 272; counter 6: two characters, a tick.
  PutLine(0, 10, 3, "HI", 1, 6);
  Screen sc;
  lifted::Context ctx = NewGuestContext();
  const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 336;
  // Two recognisable values are put in registers the routine has to preserve, so the slots where
  // it saves them in its 336-byte frame can be checked below.
  ctx.fpr[20] = 0x41200000;
  ctx.fpr[26] = 0x42000000;
  CallGuest(ctx, game::kNextRoutine);
  ASSERT_EQ(sc.glyphs.size(), 4u);
  const std::vector<u32> full = {180, 112, 64, 128}, half = {90, 56, 32, 128};
  const GlyphCall& h1 = sc.glyphs[0];
  EXPECT_EQ(h1.text, kT + 22);
  EXPECT_EQ(h1.count, 1u);
  EXPECT_EQ(h1.colour_at, frame + 80);
  EXPECT_EQ(h1.shadow, 1u);
  EXPECT_EQ(h1.x, 266.0f);
  EXPECT_EQ(h1.y, 124.0f);
  EXPECT_EQ(h1.depth, 2.5f);
  EXPECT_EQ(h1.colour, full) << "d = 6: the highlight at full";
  EXPECT_EQ(h1.ra, 0x0024809Cu);
  const GlyphCall& h2 = sc.glyphs[1];
  EXPECT_EQ(h2.colour_at, frame + 64);
  EXPECT_EQ(h2.shadow, 0u);
  EXPECT_EQ(h2.x, 266.0f);
  EXPECT_EQ(h2.colour, full);
  EXPECT_EQ(h2.ra, 0x002480BCu);
  EXPECT_EQ(sc.glyphs[2].text, kT + 23);
  EXPECT_EQ(sc.glyphs[2].x, 274.0f);
  // A character's age is the counter less three for each character before it. 'H' has age 6 and
  // full colour, 'I' has age 6 - 3 = 3 and so half of it: 180 * 3 / 6 = 90.
  EXPECT_EQ(sc.glyphs[2].colour, half) << "d = 3";
  EXPECT_EQ(sc.glyphs[3].colour, half);
  ASSERT_EQ(sc.s.Calls(game::kSound).size(), 1u);
  EXPECT_EQ(sc.s.Calls(game::kSound)[0].Arg(0), 1014u);
  EXPECT_EQ(sc.s.Calls(game::kSound)[0].Arg(1), 127u);
  EXPECT_EQ(sc.s.Calls(game::kSound)[0].Ra(), 0x00248188u);
  EXPECT_EQ(Get8(kW + 0x19E6), 7u);
  // The frame holds one x per line from +0 and one width per line from +32. The x moves on as
  // characters are drawn and ends at 274 + 4 = 278.
  EXPECT_EQ(GetF32(frame + 0), 278.0f) << "line 0's x after 'I'";
  EXPECT_EQ(GetF32(frame + 32), 12.0f) << "line 0's width";
  EXPECT_EQ(Get32(frame + 272), 0x41200000u) << "f20 kept at +272";
  EXPECT_EQ(Get32(frame + 320), 0x42000000u) << "f26 kept at +320";
  // The calls in the order of their sites.
  std::vector<u32> expected(4, game::kSpriteDrawer);
  // The tick comes after the line's glyphs and before the second group of elements. The twelve
  // sprites that follow are the second group's four and the third group's eight; the list box and
  // its rows come last, so they are drawn over the elements.
  expected.insert(expected.end(), {0x00249D78, 0x00249D78, 0x00249D78, 0x00249D78, game::kSound});
  expected.insert(expected.end(), 12, game::kSpriteDrawer);
  expected.insert(expected.end(), {game::kListBox, game::kListText});
  ASSERT_EQ(sc.s.Order(), expected);
  std::vector<u64> elements;
  for (const RecordedCall& r : sc.s.Calls(game::kSpriteDrawer)) elements.push_back(r.Arg(0));
  std::vector<u64> expected_elements;
  // The three groups lie one after the other in the state, 128 bytes an element: four from 0x1A30,
  // four from 0x1C30 and eight from 0x1E30.
  for (u32 j = 0; j < 4; ++j) expected_elements.push_back(kW + 0x1A30 + 128 * j);
  for (u32 j = 0; j < 4; ++j) expected_elements.push_back(kW + 0x1C30 + 128 * j);
  for (u32 j = 0; j < 8; ++j) expected_elements.push_back(kW + 0x1E30 + 128 * j);
  EXPECT_EQ(elements, expected_elements);
  EXPECT_EQ(sc.s.Calls(game::kSpriteDrawer)[0].Ra(), 0x00247D98u);
  EXPECT_EQ(sc.s.Calls(game::kSpriteDrawer)[4].Ra(), 0x002481E8u);
  EXPECT_EQ(sc.s.Calls(game::kSpriteDrawer)[8].Ra(), 0x00248218u);
}

// Colours are sixths of {180, 112, 64}, rounded down, with the fourth word fixed at 128. The main
// colour rises with the age up to 6 and stays there. The highlight rises with it and then falls as
// 12 - age: at 7 it is 5 / 6, or 150, 93 and 53, and from 12 on it is zero. At zero the highlight
// is still drawn, so there are two calls in every case.
TEST(SubMenuDraw, ACharacterFadesInThenItsHighlightFadesOut) {
  struct Case {
    u8 n;
    std::vector<u32> main, highlight;
  };
  // clang-format off
  const Case cases[] = {
      {3, {90, 56, 32, 128}, {90, 56, 32, 128}},     {4, {120, 74, 42, 128}, {120, 74, 42, 128}},
      {5, {150, 93, 53, 128}, {150, 93, 53, 128}},   {6, {180, 112, 64, 128}, {180, 112, 64, 128}},
      {7, {180, 112, 64, 128}, {150, 93, 53, 128}},  {8, {180, 112, 64, 128}, {120, 74, 42, 128}},
      {9, {180, 112, 64, 128}, {90, 56, 32, 128}},   {10, {180, 112, 64, 128}, {60, 37, 21, 128}},
      {11, {180, 112, 64, 128}, {30, 18, 10, 128}},  {12, {180, 112, 64, 128}, {0, 0, 0, 128}},
      {40, {180, 112, 64, 128}, {0, 0, 0, 128}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.n));
    Rows rows({game::kNextRoutine, game::kStringLength});
    LayScreen();
    Put8(kW + 0x19E5, 1);
    PutLine(0, 0, 0, "W", 1, k.n);
    Screen sc;
    Call(game::kNextRoutine);
    ASSERT_EQ(sc.glyphs.size(), 2u) << "one character, past it nothing";
    EXPECT_EQ(sc.glyphs[0].colour, k.highlight);
    EXPECT_EQ(sc.glyphs[1].colour, k.main);
    EXPECT_EQ(sc.glyphs[0].x, 108.0f) << "centred on 112";
    EXPECT_EQ(sc.glyphs[0].y, 76.0f);
  }
}

// A shown line gains a character every three counts, up to 32 characters. It ticks when the
// counter is a multiple of three and counter / 3 is not above the text's length. The counter then
// goes up by one and holds at 255. With the line hidden or the text flag off, nothing is drawn and
// the counter stays as it was.
TEST(SubMenuDraw, LinesTickAndCountAsTheirFlagsAndCountersSay) {
  const std::string long40(40, 'M'), long85(85, 'M');
  struct Case {
    const char* what;
    std::string text;
    u8 shown, n, text_flag;
    size_t glyph_calls, sounds;
    u8 after;
  };
  const Case cases[] = {
      {"empty text, counter 0: a tick", "", 1, 0, 1, 0, 1, 1},
      {"empty text, counter 3: no tick", "", 1, 3, 1, 0, 0, 4},
      {"counter 1", "AB", 1, 1, 1, 0, 0, 2},
      {"counter 2", "AB", 1, 2, 1, 0, 0, 3},
      {"counter 3: the first character and a tick", "AB", 1, 3, 1, 2, 1, 4},
      {"counter 9 past the end: a tick only while n / 3 <= length", "AB", 1, 9, 1, 4, 0, 10},
      {"counter 255 stays", "AB", 1, 255, 1, 4, 0, 255},
      {"40 bytes: 32 characters", long40, 1, 255, 1, 64, 0, 255},
      {"85 bytes at 255 still tick", long85, 1, 255, 1, 64, 1, 255},
      {"not shown", "AB", 0, 6, 1, 0, 0, 6},
      {"text flag off", "AB", 1, 6, 0, 0, 0, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kNextRoutine, game::kStringLength});
    LayScreen();
    Put8(kW + 0x19E5, k.text_flag);
    PutLine(3, 2, 1, k.text, k.shown, k.n);
    Screen sc;
    Call(game::kNextRoutine);
    EXPECT_EQ(sc.glyphs.size(), k.glyph_calls);
    EXPECT_EQ(sc.s.Calls(game::kSound).size(), k.sounds);
    EXPECT_EQ(Get8(kW + 0x19E6 + 3), k.after);
    // With the text flag on, three groups give 4 + 4 + 8 = 16 elements; with it off the group of
    // eight is left out.
    EXPECT_EQ(sc.s.Calls(game::kSpriteDrawer).size(), k.text_flag != 0 ? 16u : 8u);
    for (u32 other = 0; other < 8; ++other)
      if (other != 3) {
        EXPECT_EQ(Get8(kW + 0x19E6 + other), 0u) << "hidden lines keep their counters";
      }
  }
}

TEST(SubMenuDraw, EachLineKeepsItsOwnPosition) {
  Rows rows({game::kNextRoutine, game::kStringLength});
  LayScreen();
  Put8(kW + 0x19E5, 1);
  PutLine(0, 0, 0, "AAAA", 0, 30);
  PutLine(5, 4, 2, "II", 1, 3);
  Screen sc;
  lifted::Context ctx = NewGuestContext();
  const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 336;
  CallGuest(ctx, game::kNextRoutine);
  ASSERT_EQ(sc.glyphs.size(), 2u);
  EXPECT_EQ(sc.glyphs[0].text, kT + 48 * 5 + 22);
  EXPECT_EQ(sc.glyphs[0].x, 172.0f) << "centred on 176, width 8";
  EXPECT_EQ(sc.glyphs[0].y, 108.0f);
  // The x starts at 176 - 4 = 172 and moves 4 past the one 'I' drawn at counter 3. That it equals
  // the line's centre is chance; the second 'I' has not been reached yet.
  EXPECT_EQ(GetF32(frame + 4 * 5), 176.0f) << "line 5's own x slot";
  EXPECT_EQ(GetF32(frame + 32 + 4 * 5), 8.0f);
}

// The rows are placed from the list box's own fields, so they follow the box when it moves: with
// the box at 100 and 50 they start at 108 and 64, and the integer 77 arrives as the float 77.0.
// Panels need both a state other than 0 and their own flag.
TEST(SubMenuDraw, TheListRowsAndThePanelsFollowTheBoxAndTheFlags) {
  struct Case {
    u8 state;
    u8 flags[3];
    std::vector<u64> panels;
  };
  // State 0 hides the panels even with their flags set. In state 1 the middle one is off, leaving
  // the first and the third, 2 * 384 = 768 bytes on. State 2 with no flags still walks the three
  // panels but draws none.
  const Case cases[] = {{0, {1, 1, 1}, {}}, {1, {1, 0, 1}, {kW + 0x22C0, kW + 0x22C0 + 768}}, {2, {0, 0, 0}, {}}};
  for (const Case& k : cases) {
    Rows rows({game::kNextRoutine});
    LayScreen();
    PutF32(kW + 0x2230 + 16, 100.0f);
    PutF32(kW + 0x2230 + 20, 50.0f);
    PutF32(kW + 0x2230 + 64, 10.0f);
    Put32(kW + 0x2230 + 92, 77);
    Put8(kW + 0x19E2, k.state);
    for (u32 j = 0; j < 3; ++j) Put8(kW + 0x22C0 + 384 * j + 0x5A, k.flags[j]);
    Screen sc;
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, game::kNextRoutine);
    EXPECT_EQ(sc.s.Calls(game::kListBox).at(0).Arg(0), kW + 0x2230);
    EXPECT_EQ(sc.s.Calls(game::kListBox).at(0).Ra(), 0x00248230u);
    const RecordedCall& r = sc.s.Calls(game::kListText).at(0);
    EXPECT_EQ(r.Arg(0), kW + 0x2740);
    EXPECT_EQ(Float(r.fpr[0]), 108.0f);
    EXPECT_EQ(Float(r.fpr[1]), 64.0f);
    EXPECT_EQ(Float(r.fpr[2]), 77.0f);
    EXPECT_EQ(r.Ra(), 0x0024826Cu);
    std::vector<u64> panels;
    for (const RecordedCall& p : sc.s.Calls(game::kDrawPanel)) {
      panels.push_back(p.Arg(0));
      EXPECT_EQ(p.Ra(), 0x0024829Cu);
    }
    EXPECT_EQ(panels, k.panels);
    std::vector<u32> expected(4, 0x00247D88);
    expected.insert(expected.end(), 4, 0x002481D8);
    if (k.state != 0) expected.insert(expected.end(), 3, 0x00248280);
    EXPECT_EQ(heads.Heads(), expected) << "the text flag is off: no line and no third group";
  }
}

// The marker call does not depend on the state and gets both the list box and the list. The icons
// follow the same rule as the panels: in state 0 the loop is not entered at all, otherwise it
// takes three turns and calls for the panels whose flag is set.
TEST(SubMenuIcons, MarkersAlwaysAndTheShownPanelsIconsInOrder) {
  struct Case {
    u8 state;
    u8 flags[3];
    std::vector<u64> panels;
  };
  const Case cases[] = {{0, {1, 1, 1}, {}},
                        {1, {1, 1, 1}, {kW + 0x22C0, kW + 0x22C0 + 384, kW + 0x22C0 + 768}},
                        {3, {0, 1, 0}, {kW + 0x22C0 + 384}}};
  for (const Case& k : cases) {
    Rows rows({kIcons});
    LayScreen();
    Put8(kW + 0x19E2, k.state);
    for (u32 j = 0; j < 3; ++j) Put8(kW + 0x22C0 + 384 * j + 0x5A, k.flags[j]);
    StandIns s;
    s.Add(game::kMarkers);
    s.Add(game::kDrawIcon);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, kIcons);
    ASSERT_EQ(s.Calls(game::kMarkers).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(0), kW + 0x2230);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(1), kW + 0x2740);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Ra(), 0x00248310u);
    std::vector<u64> panels;
    for (const RecordedCall& p : s.Calls(game::kDrawIcon)) {
      panels.push_back(p.Arg(0));
      EXPECT_EQ(p.Ra(), 0x00248344u);
    }
    EXPECT_EQ(panels, k.panels);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.state != 0 ? 3 : 0, 0x00248328));
  }
}

// A track already started is stopped first, whatever row is chosen. Row 0 ends there; a later row
// starts its track if the marker test accepts it, with the row less one as the track number, so
// row 3 asks for track 2. Stopping leaves the started flag set, and a start sets it.
TEST(SubMenuList, TheRowHandlerStopsThenStartsTheRowsTrack) {
  struct Case {
    const char* what;
    u8 flag;
    u32 row;
    u32 marker;
    i8 entry;
    std::vector<u32> order;
    u8 flag_after;
  };
  const Case cases[] = {
      {"row 0 stops a started track", 1, 0, 1, 5, {game::kStreamStop}, 1},
      {"row 0, nothing started", 0, 0, 1, 5, {}, 0},
      {"row 3 with '*'", 1, 3, 1, 5, {game::kStreamStop, game::kMarkerTest, game::kStartTrack}, 1},
      {"row 3 with '*', nothing started", 0, 3, 1, 5, {game::kMarkerTest, game::kStartTrack}, 1},
      {"row 3 without '*'", 1, 3, 0, 5, {game::kStreamStop, game::kMarkerTest}, 1},
      {"row 3 without '*', nothing started", 0, 3, 0, 5, {game::kMarkerTest}, 0},
      {"no entry chosen asks for group -1", 0, 1, 1, -1, {game::kMarkerTest, game::kStartTrack}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kListHandler});
    LayScreen();
    Put8(kW + 0x19E1, k.flag);
    // The chosen entry is a signed byte, so -1 must reach the start call sign-extended to a full
    // register instead of as 255.
    Put8(kW + 19, static_cast<u8>(k.entry));
    StandIns s;
    s.Add(game::kStreamStop);
    s.Add(game::kMarkerTest, StandIns::Returns(k.marker));
    // The 7 differs from the handler's own result, which makes the check for 1 below prove that
    // the start routine's return value is not passed on.
    s.Add(game::kStartTrack, StandIns::Returns(7));
    const CallResult r = Call(game::kListHandler, {k.row});
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(Get8(kW + 0x19E1), k.flag_after);
    if (!s.Calls(game::kStreamStop).empty()) {
      EXPECT_EQ(s.Calls(game::kStreamStop)[0].Ra(), 0x00248384u);
    }
    if (!s.Calls(game::kMarkerTest).empty()) {
      EXPECT_EQ(s.Calls(game::kMarkerTest)[0].Arg(0), kW + 0x2740);
      EXPECT_EQ(s.Calls(game::kMarkerTest)[0].Ra(), 0x00248398u);
    }
    if (!s.Calls(game::kStartTrack).empty()) {
      EXPECT_EQ(s.Calls(game::kStartTrack)[0].Arg(0), Arg32(static_cast<u32>(static_cast<i32>(k.entry))));
      EXPECT_EQ(s.Calls(game::kStartTrack)[0].Arg(1), k.row - 1);
      EXPECT_EQ(s.Calls(game::kStartTrack)[0].Ra(), 0x002483ACu);
      EXPECT_EQ(r.v0, 1u);
    }
  }
}

// Digit d's character at its own scattered address.
constexpr u32 kDigits = 0x00530000;
// The addresses are 7 bytes apart, so the routine has to follow the table's pointers; taking the
// digits as a run of adjacent characters would give wrong text.
void LayDigits() {
  for (u32 d = 0; d < 10; ++d) {
    Put8(kDigits + 7 * d, static_cast<u8>('0' + d));
    Put32(game::kDigitTable + 4 * d, kDigits + 7 * d);
  }
}

// The handler returns 0 when it has written a number, -1 for a negative value, which leaves an
// empty text, and 1 for a field it does not handle, where the buffer is untouched. The largest
// value tried is 999999999, nine digits.
TEST(SubMenuList, FieldsShowTheEntrysNumbersAsDecimalText) {
  struct Case {
    const char* what;
    u32 field;
    i32 value;
    std::string text;
    i64 v0;
  };
  // clang-format off
  const Case cases[] = {
      {"305", 0, 305, "305", 0},         {"0", 0, 0, "0", 0},           {"7", 1, 7, "7", 0},
      {"10", 1, 10, "10", 0},            {"4096", 0, 4096, "4096", 0},  {"999999999", 1, 999999999, "999999999", 0},
      {"-1: an empty text", 0, -1, "", -1}, {"field 2 writes nothing", 2, 5, "keep", 1},
      {"field 9 writes nothing", 9, 5, "keep", 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kInsertHandler, game::kNumberText});
    // A model of the byte copy (not translated yet): a2 bytes from a1 to a0.
    StandIns s;
    s.Add(game::kCopyBytes, [](lifted::Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(to + i, Get8(from + i));
    });
    LayScreen();
    LayDigits();
    Put8(kW + 19, 2);
    // Entry 2 begins 128 bytes into the table, as entries are 64 bytes long. Its two number
    // fields, at +36 and +40, both receive the value.
    Put32(kEntries + 128 + 36, static_cast<u32>(k.value));
    Put32(kEntries + 128 + 40, static_cast<u32>(k.value));
    constexpr u32 kBuffer = 0x00540000;
    Poison(kBuffer, 16);
    PutString(kBuffer, "keep");
    // The expected bytes start as a copy of the prepared buffer and are changed just where text is
    // due. For -1 that is the first byte alone, so the rest of "keep" must still be there after
    // the zero.
    std::vector<u8> expected = GetBytes(kBuffer, 16);
    const CallResult r = Call(game::kInsertHandler, {k.field, kBuffer}, Returns::kWord);
    EXPECT_EQ(static_cast<i64>(r.Word()), k.v0);
    if (k.field < 2) {
      for (size_t i = 0; i <= k.text.size(); ++i) expected[i] = i < k.text.size() ? k.text[i] : 0;
    }
    EXPECT_EQ(GetBytes(kBuffer, 16), expected) << "the text and its zero byte, nothing else";
  }
}

// The ten digit pointers are first copied into the routine's frame, and the poisoned word at +40
// shows that the copy ends there. The digits then go out from the highest, one byte each: 305
// makes three copies, for 3, 0 and 5. The first loop finishes its three turns before the second
// begins.
TEST(SubMenuList, TheNumberTextCopiesTheTableAndChargesItsLoops) {
  Rows rows({game::kNumberText});
  LayDigits();
  StandIns s;
  s.Add(game::kCopyBytes);
  lifted::Context ctx = NewGuestContext();
  const u32 frame = static_cast<u32>(ctx.gpr[lifted::kSp]) - 160;
  Poison(frame, 160);
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {305, 0x00540000, 0x1234});
  EXPECT_EQ(CallGuest(ctx, game::kNumberText, Returns::kWord).v0, 0u);
  for (u32 d = 0; d < 10; ++d) EXPECT_EQ(Get32(frame + 4 * d), kDigits + 7 * d);
  EXPECT_EQ(Get32(frame + 40), 0xCDCDCDCDu);
  ASSERT_EQ(s.Calls(game::kCopyBytes).size(), 3u);
  const u32 digits[3] = {3, 0, 5};
  for (u32 i = 0; i < 3; ++i) {
    const RecordedCall& r = s.Calls(game::kCopyBytes)[i];
    EXPECT_EQ(r.Arg(0), 0x00540000u + i);
    EXPECT_EQ(r.Arg(1), kDigits + 7 * digits[i]);
    EXPECT_EQ(r.Arg(2), 1u);
    EXPECT_EQ(r.Ra(), 0x00248534u);
  }
  EXPECT_EQ(Get8(0x00540003), 0u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x002484B0, 0x002484B0, 0x002484B0, 0x00248500, 0x00248500, 0x00248500}));
}

// A tenth digit is beyond what the translated routine handles. The run stops before the first
// digit is copied, so the output buffer still holds its poison and no partial number is left
// behind.
TEST(SubMenuList, ValuesFromAThousandMillionStopTheRun) {
  Rows rows({game::kNumberText});
  LayDigits();
  StandIns s;
  s.Add(game::kCopyBytes);
  Poison(0x00540000, 16);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {1000000000, 0x00540000});
  const std::string outcome = Outcome([&] { CallGuest(ctx, game::kNumberText, Returns::kWord); });
  EXPECT_EQ(outcome.rfind("Unimplemented", 0), 0u) << outcome;
  EXPECT_TRUE(s.Calls(game::kCopyBytes).empty());
  EXPECT_EQ(GetBytes(0x00540000, 16), std::vector<u8>(16, 0xCD));
}

}  // namespace
}  // namespace zo2zori::testing
