// Tests of the character-entry screen's main step and its key-text lookup
// (generated/guest/lifted_016/0023bc40.cpp): over a hand-laid screen with stand-in grids, end key
// and entry field, frame by frame over the submenu pad flags (recording stand-ins of the sound
// call, the prompt constructor and the field slide; the real StringAppend), and page 0 built for
// real and typed on through a small walker of the layer pass, the text checked against Python's
// shift_jis codec (0023bc40_entry_model.py).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Drives the screen one frame at a time and reads the outcome back from guest memory. The fixture
// tests write pad counters and state bytes, call the main step, then compare the cell, the text
// owner's bytes and the recorded calls; the chain test lets the real set-up build the cell and
// reaches the same step through the pool walk. In the fixture the records are separate 256-byte
// blocks joined by the pointers written into them, while the text, its count and the flag bytes
// sit in the owner's block. The tests refresh the count after a frame, because the next frame's
// typing and deleting depend on it.
constexpr u32 kCell = 0x01C00000, kGridA = 0x01C00100, kGridB = 0x01C00200, kEndKey = 0x01C00300;
constexpr u32 kField = 0x01C00400, kPrompt = 0x01C00500, kKeyA = 0x01C00600;
constexpr u32 kOwner = 0x01D00000, kText = kOwner + 16, kCount = kOwner + 124, kSelector = kOwner + 126;
constexpr u32 kPageByte = kOwner + 127, kEnable = kOwner + 129, kChanged = kOwner + 131;
// The values are byte offsets from game::kUp, where Pad writes one counter per button. The
// highest, 14, stays inside the 16 bytes that Pad clears first.
enum Button : u32 { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kCross = 5, kSquare = 6, kCircle = 7, kL1 = 8,
                    kR1 = 11, kStart = 14 };

// The second result word is how many of the 12 grid slots were looked at. With no key it is 12,
// with the key in slot 7 it is 8, and once slot 3 has one too the search stops there and gives 4.
// The text pointer is the key's address plus 28.
TEST(KeyText, TheFirstGridWithAHighlightedKeyGivesItsText) {
  Rows rows({game::kFindKeyText});
  Poison(kCell, 256, 0);
  Poison(kGridA, 256, 0);
  Poison(kGridB, 256, 0);
  CallResult r = Call(game::kFindKeyText, {kCell}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(r.v1, 12u);
  Put32(kCell + 16 + 4 * 3, kGridA);
  // Grid A stays without a highlighted key (its word at 208 is 0), so this step shows that a
  // filled slot alone does not stop the search.
  Put32(kCell + 16 + 4 * 7, kGridB);
  Put32(kGridB + 208, kKeyA);
  r = Call(game::kFindKeyText, {kCell}, Returns::kWordPair);
  EXPECT_EQ(r.v0, kKeyA + 28);
  EXPECT_EQ(r.v1, 8u);
  Put32(kGridA + 208, 0x01C00700);
  r = Call(game::kFindKeyText, {kCell}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x01C00700u + 28);
  EXPECT_EQ(r.v1, 4u);
}

// A page-0 screen in its active state over two stand-in grids, an end key and an entry field.
class EntryMain : public testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(game::kSound);
    stand_ins_.Add(game::kPopupMake, StandIns::Returns(kPrompt));
    stand_ins_.Add(game::kOptionMove);
    stand_ins_.Capture(game::kPopupMake, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA2, 8)});
    for (u32 cell : {kCell, kGridA, kGridB, kEndKey, kField, kPrompt, kKeyA}) Poison(cell, 256, 0);
    Poison(kOwner, 256, 0);
    PutVec(game::kBoxRecord, {40.0f, 100.0f, 560.0f, 200.0f});
    // The numbers describe page 0: 16 columns by 8 rows, with the end key covering columns 8 and 9
    // of row 7. The grids take the first two of the twelve slots at offset 16, and byte 199 = 1 is
    // the active state. The pointers at 124 to 148 lead into the owner's block, so changes made
    // through them are read back there.
    PutRecord(kCell, {U8(1, 1), U32(4, game::kEntryMain), U32(16, kGridA), U32(20, kGridB), U32(100, kEndKey),
                      U32(104, kField), U32(124, kSelector), U32(128, kPageByte), U32(132, kText), U32(136, kCount),
                      U32(144, kChanged), U32(148, kEnable), U32(160, 16), U32(164, 8), U16(172, 8), U16(174, 9),
                      U16(176, 7), U8(199, 1)});
    // One two-byte Shift-JIS character and its terminator. Every key press that types therefore
    // adds two bytes, which is why Step halves the text size to get the count.
    PutBytes(kKeyA + 28, {0x82, 0xA0, 0});
    Put8(kEnable, 1);
  }
  // Each value is the number of frames the button has been held, so 1 is a fresh press. Unlisted
  // buttons go back to 0, and the values stay until the next call, so a test that steps twice
  // without a new Pad presents the same press again.
  void Pad(std::initializer_list<std::pair<Button, u8>> held) {
    Poison(game::kUp, 16, 0);
    for (const auto& [b, n] : held) Put8(game::kUp + b, n);
  }
  // The count is written after the call, so a frame sees the length as the previous frame left it.
  void Step() {
    Call(game::kEntryMain, {kCell});
    Put8(kCount, static_cast<u8>(GetString(kText).size() / 2));  // the owner keeps the count
  }
  // Writes the position alone. Byte 203, which says that the cursor is on the end key, has to be
  // set by the test when the start position is there.
  void Cursor(i16 col, i16 row) {
    Put16(kCell + 168, static_cast<u16>(col));
    Put16(kCell + 170, static_cast<u16>(row));
  }
  std::pair<i16, i16> CursorNow() const {
    return {static_cast<i16>(Get16(kCell + 168)), static_cast<i16>(Get16(kCell + 170))};
  }
  // The list covers every sound since the fixture was set up. Nothing clears it between steps, so
  // expected lists in looping tests hold the sounds of all their turns.
  std::vector<u64> Sounds() const {
    std::vector<u64> s;
    for (const RecordedCall& call : stand_ins_.Calls(game::kSound)) s.push_back(call.Arg(0));
    return s;
  }
  i8 State() const { return static_cast<i8>(Get8(kCell + 199)); }
  Rows rows_{game::kEntryMain, game::kFindKeyText, game::kStringAppend, 0x0029E790};
  StandIns stand_ins_;
};

// A held CROSS types at counter 1, then at 24 and each sixth frame after it. Twelve characters are
// in place at 24 + 6 * 10 = 84, so the repeats at 90 and 96 find the text full and give the
// refusal sound 1003 instead of 1006.
TEST_F(EntryMain, HeldCrossTypesOnPressThenEverySixFramesAfterTwentyFourUntilTwelve) {
  Put32(kGridB + 208, kKeyA);
  std::vector<int> typed_at;
  for (int counter = 1; counter <= 100; ++counter) {
    const size_t before = GetString(kText).size();
    Pad({{kCross, static_cast<u8>(counter)}});
    Step();
    if (GetString(kText).size() != before) typed_at.push_back(counter);
  }
  EXPECT_EQ(typed_at, (std::vector<int>{1, 24, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84}));
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "\x82\xA0";
  EXPECT_EQ(GetString(kText), twelve);
  EXPECT_EQ(Get8(kChanged), 1u);
  std::vector<u64> expected(12, 1006);
  expected.insert(expected.end(), {1003, 1003});  // counters 90 and 96
  EXPECT_EQ(Sounds(), expected);
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Arg(1), 127u);
  // The recorded return address tells which call site in the routine made the call, so a sound
  // with the right number from another branch would still fail here.
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), game::kEntryMain + 16);
  EXPECT_EQ(Get8(kField + 70), 1u) << "the field shows its cursor while the screen is active";
}

// Neither grid has a key at offset 208, so there is no text to append. DOWN is pressed in the same
// frame to show that the step returns before it reaches the cursor moves.
TEST_F(EntryMain, CrossWithoutAHighlightedKeyEndsTheFrame) {
  Cursor(3, 3);
  Pad({{kCross, 1}, {kDown, 1}});
  Step();
  EXPECT_EQ(CursorNow(), (std::pair<i16, i16>{3, 3})) << "no vertical move after it";
  EXPECT_TRUE(Sounds().empty());
}

// Deleting clears both bytes of the last character. The second call still finds two characters in
// the text but a count of 0, and refuses, which shows that the count byte decides and not the
// string.
TEST_F(EntryMain, SquareDeletesTheLastCharacterOrRefuses) {
  PutBytes(kText, {0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0});
  Put8(kCount, 3);
  Pad({{kSquare, 1}});
  Call(game::kEntryMain, {kCell});
  EXPECT_EQ(GetBytes(kText, 7), (std::vector<u8>{0x82, 0xA0, 0x82, 0xA2, 0, 0, 0}));
  EXPECT_EQ(Get8(kChanged), 1u);
  Put8(kChanged, 0);
  Put8(kCount, 0);
  Call(game::kEntryMain, {kCell});
  EXPECT_EQ(Get8(kChanged), 0u);
  EXPECT_EQ(Sounds(), (std::vector<u64>{1006, 1003}));
}

TEST_F(EntryMain, TheCursorWrapsAndCrossesTheEndKey) {
  struct Case {
    i16 col, row;
    Button b;
    i16 to_col, to_row;
    u8 on_end;
  };
  // The end key is one stop two columns wide: RIGHT from column 8 goes to 10 and LEFT from 9 goes
  // to 7. Elsewhere columns wrap between 0 and 15 and rows between 0 and 7.
  for (const Case& k : {Case{7, 7, kRight, 8, 7, 1}, Case{8, 7, kRight, 10, 7, 0}, Case{9, 7, kLeft, 7, 7, 0},
                        Case{0, 3, kLeft, 15, 3, 0}, Case{15, 3, kRight, 0, 3, 0}, Case{4, 0, kUp, 4, 7, 0},
                        Case{4, 7, kDown, 4, 0, 0}, Case{8, 6, kDown, 8, 7, 1}}) {
    Cursor(k.col, k.row);
    // Each case starts at a position the step did not reach by itself, so the flag is made to
    // agree with it; otherwise it would still hold the value left by the previous case.
    Put8(kCell + 203, (k.row == 7 && (k.col == 8 || k.col == 9)) ? 1 : 0);
    Pad({{k.b, 1}});
    Step();
    EXPECT_EQ(CursorNow(), (std::pair<i16, i16>{k.to_col, k.to_row})) << k.col << "," << k.row << " " << int(k.b);
    EXPECT_EQ(Get8(kCell + 203), k.on_end);
    // The end key's own byte 42 has to follow the cell's flag in both directions, on entering and
    // on leaving.
    EXPECT_EQ(Get8(kEndKey + 42), k.on_end);
  }
  EXPECT_EQ(Sounds(), std::vector<u64>(8, 1001));
  // Page 1: from the end key (columns 10-11 of 12), RIGHT gives column 0.
  PutRecord(kCell, {U32(160, 12), U32(164, 6), U16(172, 10), U16(174, 11), U16(176, 5), U8(203, 1)});
  // Here the column past the end key is 10 + 2 = 12, which is the page's width, so skipping the
  // key and wrapping to column 0 happen in one move.
  Cursor(10, 5);
  Pad({{kRight, 1}});
  Step();
  EXPECT_EQ(CursorNow(), (std::pair<i16, i16>{0, 5}));
  EXPECT_EQ(Get8(kCell + 203), 0u);
}

// START puts the cursor on the end key's first column and opens the prompt in the same frame.
// RIGHT is held with it and must have no effect, or the cursor would end at column 10. The byte at
// 208 chooses the prompt's text.
TEST_F(EntryMain, StartJumpsToTheEndKeyAndOpensTheFirstPrompt) {
  for (const auto& [variant, text] : std::vector<std::pair<u8, u32>>{{0, 0x00426AC8}, {2, 0x00426B48}}) {
    Put8(kCell + 208, variant);
    Put8(kCell + 199, 1);
    // A value other than 0, so that the check below sees the step reset it; 0 marks the first
    // prompt and 1 the second.
    Put16(kCell + 196, 5);
    Cursor(2, 2);
    Pad({{kStart, 1}, {kRight, 1}});
    Step();
    EXPECT_EQ(CursorNow(), (std::pair<i16, i16>{8, 7}));
    EXPECT_EQ(Get8(kCell + 203), 1u);
    EXPECT_EQ(Get8(kEndKey + 42), 1u);
    EXPECT_EQ(State(), 7);
    EXPECT_EQ(Get16(kCell + 196), 0u);
    EXPECT_EQ(Get32(kCell + 120), kPrompt);
    const RecordedCall& prompt = stand_ins_.Calls(game::kPopupMake).back();
    EXPECT_EQ(prompt.Arg(1), 1u);
    EXPECT_EQ(prompt.Arg(3), 0u);
    // The box and the pair of words with the text are passed from the caller's stack frame. The
    // box is a copy whose last value is 200 - 16 = 184, and the shared record must keep its 200.
    EXPECT_EQ(prompt.Arg(0), prompt.Sp());
    EXPECT_EQ(prompt.Arg(2), prompt.Sp() + 16);
    EXPECT_EQ(prompt.Ra(), game::kEntryMain + 24);
    EXPECT_EQ(WordsOf(prompt.windows[0]), (std::vector<u32>{Bits(40.0f), Bits(100.0f), Bits(560.0f), Bits(184.0f)}));
    EXPECT_EQ(WordsOf(prompt.windows[1]), (std::vector<u32>{0xFFFFFFFF, text}));
  }
  EXPECT_EQ(Sounds(), (std::vector<u64>{1017, 1017})) << "nothing else in that frame";
  EXPECT_EQ(GetVec(game::kBoxRecord), (std::vector<float>{40.0f, 100.0f, 560.0f, 200.0f})) << "the game's record stays";
}

// Counters 24 and 30 would repeat a character on an ordinary key. On the end key only a fresh
// press counts, so holding CROSS after the prompt has gone must not open another.
TEST_F(EntryMain, CrossOnTheEndKeyOpensThePromptOnce) {
  Cursor(9, 7);
  Put8(kCell + 203, 1);
  Pad({{kCross, 1}});
  Step();
  EXPECT_EQ(State(), 7);
  Put8(kPrompt + 27, 0);
  Put8(kCell + 199, 1);
  Put32(kCell + 120, 0);
  for (u8 counter : {2, 24, 30}) {
    Pad({{kCross, counter}});
    Step();
  }
  EXPECT_EQ(stand_ins_.Calls(game::kPopupMake).size(), 1u);
  EXPECT_EQ(State(), 1);
}

// DOWN is held beside each button, and the unmoved cursor shows that the refused button still ends
// the frame. The refusals are silent: the one sound at the end belongs to SQUARE on an empty text.
TEST_F(EntryMain, WithoutTheActionEnableCircleStartAndCrossEndTheFrame) {
  Put8(kEnable, 2);
  Put32(kGridB + 208, kKeyA);
  for (Button b : {kCircle, kStart, kCross}) {
    Cursor(3, 3);
    Pad({{b, 1}, {kDown, 1}});
    Step();
    EXPECT_EQ(CursorNow(), (std::pair<i16, i16>{3, 3})) << int(b);
  }
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Get8(kCell + 200), 0u);
  EXPECT_EQ(GetString(kText), "");
  Pad({{kSquare, 1}});
  Step();
  EXPECT_EQ(Sounds(), (std::vector<u64>{1003})) << "SQUARE does not look at it";
}

// Closing spans several frames. CIRCLE asks the grids and the end key to close and starts the
// field's slide; after that the step waits for byte 43 of the end key, then byte 250 of the grids,
// to reach 3 before it marks them for release, clears their slots and enters state 3.
TEST_F(EntryMain, CircleClosesTheKeyboardAndSlidesTheFieldHome) {
  Pad({{kCircle, 1}});
  Step();
  EXPECT_EQ(Sounds(), (std::vector<u64>{1003}));
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kGridA + 249), 1u);
  EXPECT_EQ(Get8(kGridB + 249), 1u);
  EXPECT_EQ(Get8(kEndKey + 41), 1u);
  EXPECT_EQ(Get8(kField + 70), 0u);
  ASSERT_EQ(stand_ins_.Calls(game::kOptionMove).size(), 1u);
  const RecordedCall& slide = stand_ins_.Calls(game::kOptionMove)[0];
  EXPECT_EQ(std::vector<u64>({slide.Arg(0), slide.Arg(1), slide.Arg(2)}), (std::vector<u64>{kField, 296, 56}));
  EXPECT_EQ(slide.Ra(), game::kEntryMain + 48);
  EXPECT_EQ(Get8(kCell + 202), 0u);
  // Closing: the end key first, then the grids in word order.
  Pad({});
  // Both grids are already finished while the end key is one step short at 2, so the grids'
  // release can be held back by nothing but the end key.
  Put8(kGridA + 250, 3);
  Put8(kGridB + 250, 3);
  Put8(kEndKey + 43, 2);
  Step();
  EXPECT_EQ(Get8(kGridA + 2), 0u) << "the end key holds the grids back";
  Put8(kEndKey + 43, 3);
  Step();
  EXPECT_EQ(Get8(kEndKey + 2), 1u);
  EXPECT_EQ(Get32(kCell + 100), 0u);
  EXPECT_EQ(Get8(kGridA + 2), 0u) << "grids from the next frame on";
  // Taking one grid back to 2 shows that a single unfinished grid keeps the screen in state 2.
  Put8(kGridA + 250, 2);
  Step();
  EXPECT_EQ(State(), 2);
  Put8(kGridA + 250, 3);
  Step();
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kGridA + 2), 1u);
  EXPECT_EQ(Get8(kGridB + 2), 1u);
  EXPECT_EQ(GetBytes(kCell + 16, 48), std::vector<u8>(48, 0));
}

TEST_F(EntryMain, ThePageButtonsStepThePageAndCloseWithoutTheField) {
  struct Case {
    Button b;
    u8 from, to;
  };
  // There are two pages, so either button turns 0 into 1 and 1 into 0. The 0x7F case shows that R1
  // does not bring every larger value back to 0: the sum 0x80, which is -128 as a signed byte, is
  // stored as it is.
  for (const Case& k : {Case{kR1, 1, 0}, Case{kR1, 0, 1}, Case{kL1, 0, 1}, Case{kL1, 1, 0}, Case{kR1, 0x7F, 0x80}}) {
    // The previous case ends in state 2 with the close and page bytes set, so each case starts
    // again from the active state.
    PutRecord(kCell, {U8(199, 1), U8(200, 0), U8(207, 0)});
    Put8(kField + 70, 0);
    Put8(kPageByte, k.from);
    Pad({{k.b, 1}});
    Step();
    EXPECT_EQ(Get8(kPageByte), k.to) << int(k.b) << " " << int(k.from);
    EXPECT_EQ(Get8(kCell + 207), 1u);
    EXPECT_EQ(Get8(kCell + 200), 1u);
    EXPECT_EQ(State(), 1);
    Pad({});
    Step();
    EXPECT_EQ(State(), 2) << "the close runs at the next frame";
    // The active frame set this byte to 1, and the close by CIRCLE clears it. That it is still 1
    // tells a page change from leaving the screen.
    EXPECT_EQ(Get8(kField + 70), 1u) << "the entry field is not touched by the close";
  }
  EXPECT_TRUE(stand_ins_.Calls(game::kOptionMove).empty());
}

// The prompt's answers, from state 7 with the prompt finished.
TEST_F(EntryMain, ThePromptAnswersFinishTheScreenAsTheOutcomeTableSays) {
  // The answer is -1 for cancel, 0 for the first entry and 1 for the second; the value called
  // second is 0 for the first prompt and 1 for the second. Cancelling either prompt, or taking the
  // first prompt's second entry, returns to state 1 with the changed flag kept. Either entry of
  // the second prompt finishes the screen and clears that flag, and the answer flag tells them
  // apart.
  struct Case {
    const char* name;
    u8 variant, changed, selector;
    i16 second;
    i8 answer;
    u8 state, close, finished, answer_flag, changed_after;
    bool second_prompt;
  };
  const std::vector<Case> cases = {
      {"cancel", 0, 1, 0, 0, -1, 1, 0, 0, 0, 1, false},
      {"first prompt, second entry", 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, false},
      {"first entry, variant 1", 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, false},
      {"first entry, unchanged", 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, false},
      {"first entry, changed", 0, 1, 1, 0, 0, 7, 0, 0, 0, 1, true},
      {"second prompt, first entry", 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, false},
      {"second prompt, second entry", 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, false},
      {"second prompt cancelled", 0, 1, 0, 1, -1, 1, 0, 0, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const size_t prompts = stand_ins_.Calls(game::kPopupMake).size();
    PutRecord(kCell, {U8(199, 7), U32(120, kPrompt), U8(200, 0), U8(202, 0), U8(204, 0), U8(208, k.variant),
                      U16(196, static_cast<u16>(k.second))});
    Put8(kChanged, k.changed);
    Put8(kSelector, k.selector);
    Put8(kPrompt + 2, 0);
    Put8(kPrompt + 25, static_cast<u8>(k.answer));
    // The answer is already stored while the prompt's byte 27 is one short of 3, so the first step
    // shows that the wait is on that byte and not on the answer.
    Put8(kPrompt + 27, 2);
    Step();
    EXPECT_EQ(State(), 7) << "waits for the prompt";
    Put8(kPrompt + 27, 3);
    Step();
    EXPECT_EQ(State(), static_cast<i8>(k.state));
    EXPECT_EQ(Get8(kCell + 200), k.close);
    EXPECT_EQ(Get8(kCell + 202), k.finished);
    EXPECT_EQ(Get8(kCell + 204), k.answer_flag);
    EXPECT_EQ(Get8(kChanged), k.changed_after);
    EXPECT_EQ(Get8(kPrompt + 2), 1u) << "the answered prompt is released";
    ASSERT_EQ(stand_ins_.Calls(game::kPopupMake).size() - prompts, k.second_prompt ? 1u : 0u);
    if (k.second_prompt) {
      EXPECT_EQ(Get16(kCell + 196), 1u);
      EXPECT_EQ(Get32(kCell + 120), kPrompt);
      EXPECT_EQ(WordsOf(stand_ins_.Calls(game::kPopupMake).back().windows[1]),
                (std::vector<u32>{0xFFFFFFFF, 0x00426B08}));
    } else {
      EXPECT_EQ(Get32(kCell + 120), 0u);
    }
  }
}

// Variant 1 closes the field through its byte 71 and never slides it, even with the selector at 1.
// The other variants slide it to the line the selector names: y = 56 for 0 and 112 for 1, the tops
// of the two rectangles that the chain test lays down.
TEST_F(EntryMain, AFinishedScreenClosesTheFieldOrSlidesItDown) {
  struct Case {
    u8 variant, selector;
    bool slides;
    u32 y;
  };
  for (const Case& k : {Case{1, 1, false, 0}, Case{0, 1, true, 112}, Case{3, 0, true, 56}}) {
    PutRecord(kCell, {U8(199, 1), U8(200, 1), U8(202, 1), U8(207, 0), U8(208, k.variant)});
    Put8(kSelector, k.selector);
    Put8(kField + 71, 0);
    const size_t slides = stand_ins_.Calls(game::kOptionMove).size();
    Pad({});
    Step();
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Get8(kField + 70), 0u);
    EXPECT_EQ(Get8(kField + 71), k.slides ? 0u : 1u);
    ASSERT_EQ(stand_ins_.Calls(game::kOptionMove).size() - slides, k.slides ? 1u : 0u);
    if (k.slides) {
      EXPECT_EQ(stand_ins_.Calls(game::kOptionMove).back().Arg(2), k.y);
    }
  }
}

// Page 0 built for real and typed on: the walker steps pools 0, 1 and 3-5 a frame at a time, keeps
// the owner's count byte, and presses buttons one frame each.
TEST(EntryMainChain, TypesTheHighlightedKeysAndDeletesThenLeavesWithCircle) {
  using namespace submenu_kit;
  // The arguments 0 3 8 are the keys to be typed. The first row returned is the grid's text and
  // the second the bytes that typing those keys must give.
  const std::vector<std::vector<u32>> model = HexRows(
      ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/0023bc40_entry_model.py", "0 3 8\\n"));
  ASSERT_EQ(model.size(), 2u);
  std::vector<u8> grid_text(model[0].begin(), model[0].end());
  std::vector<u8> expected(model[1].begin(), model[1].end());
  UseGameFunctions();
  StandIns stand_ins;
  stand_ins.Add(game::kSound);
  LayArena();
  PutBytes(0x00436880, grid_text);
  for (u32 at : {0x00436898u, 0x004368B0u, 0x004368C8u, 0x004368E8u, 0x00436908u, 0x00440DC8u}) {
    // Thirty bytes fill the largest of these grids, 5 by 3 keys of two bytes. Some blocks overlap,
    // which does no harm as they hold the same value; the first starts 24 bytes after the checked
    // text and leaves the characters of its 5 by 2 grid alone.
    PutBytes(at, std::vector<u8>(30, 0x82));
  }
  PutVec(game::kFieldRects, {296.0f, 56.0f, 600.0f, 108.0f, 296.0f, 112.0f, 600.0f, 164.0f});
  Poison(kOwner, 256, 0);
  Put8(kEnable, 1);
  const u32 field = static_cast<u32>(Call(game::kOptionMake, {0, kText, kCount, 0}, Returns::kWord).v0);
  ASSERT_NE(field, 0u);
  Context ctx = NewGuestContext();
  // The last four register arguments and the last two stack arguments point at the owner's
  // selector, page, text, count, changed and enable bytes; stack arguments 0 and 1 are the
  // starting column and row.
  SetArgs(ctx, {0, 0, field, 0, kSelector, kPageByte, kText, kCount});
  SetStackArg(ctx, 0, 0);
  SetStackArg(ctx, 1, 0);
  SetStackArg(ctx, 2, kChanged);
  SetStackArg(ctx, 3, kEnable);
  const u32 cell = static_cast<u32>(CallGuest(ctx, game::kPageTwoMake, Returns::kWord).v0);
  auto frame = [&](std::initializer_list<std::pair<Button, u8>> held) {
    Poison(game::kUp, 16, 0);
    for (const auto& [b, n] : held) Put8(game::kUp + b, n);
    WalkFrame();
    Put8(kCount, static_cast<u8>(GetString(kText).size() / 2));
  };
  // The limit keeps a build-up that never hands over from hanging the test; the assertion after
  // the loop then reports it.
  for (int f = 0; f < 40 && Get32(cell + 4) != game::kEntryMain; ++f) frame({});
  ASSERT_EQ(Get32(cell + 4), game::kEntryMain);
  frame({});
  frame({{kCross, 1}});
  frame({});
  // The idle frame after each press brings the counter back to 0 and lets the grids step before
  // the next button. Three moves reach column 3, and DOWN then gives row 1, which is key 1 * 5 + 3
  // = 8 of the five-column grid.
  for (int i = 0; i < 3; ++i) {
    frame({{kRight, 1}});
    frame({});
  }
  frame({{kCross, 1}});
  frame({{kDown, 1}});
  frame({});
  frame({{kCross, 1}});
  frame({});
  ASSERT_EQ(GetBytes(kText, static_cast<u32>(expected.size())), expected) << "keys 0, 3 and 8 of the first grid";
  EXPECT_EQ(Get8(kCount), 3u);
  EXPECT_EQ(Get8(field + 70), 1u);
  frame({{kSquare, 1}});
  frame({});
  EXPECT_EQ(GetBytes(kText, 6), (std::vector<u8>{expected[0], expected[1], expected[2], expected[3], 0, 0}));
  frame({{kCircle, 1}});
  EXPECT_EQ(Get8(cell + 199), 2u);
  for (int f = 0; f < 100 && Get8(cell + 199) != 3; ++f) frame({});
  EXPECT_EQ(Get8(cell + 199), 3u);
  EXPECT_EQ(GetBytes(cell + 16, 48), std::vector<u8>(48, 0));
  EXPECT_EQ(Get32(cell + 100), 0u);
  EXPECT_EQ(Get8(field + 68), 1u) << "the field slid home to (296, 56), where it stood";
  EXPECT_EQ(Get8(field + 70), 0u);
  std::vector<u64> sounds;
  for (const RecordedCall& c : stand_ins.Calls(game::kSound)) sounds.push_back(c.Arg(0));
  // In order: the first key, three moves right, the second key, the move down, the third key, the
  // deletion, and CIRCLE. Deleting uses the same sound as typing.
  EXPECT_EQ(sounds, (std::vector<u64>{1006, 1001, 1001, 1001, 1006, 1001, 1006, 1006, 1003}));
  frame({});
  u32 in_use = 0;
  // The count covers the whole of pool 0, so a grid, key or end key that was marked for release
  // but kept its cell would raise it above 4.
  for (u32 n = 0; n < 608; ++n) in_use += Get8(CellOf(0, n) + 1) == 1 ? 1 : 0;
  EXPECT_EQ(in_use, 4u) << "the screen's own cell, for its owner to release, and the field's box and texts";
}

}  // namespace
