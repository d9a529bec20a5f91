// Tests of the picture picker's step and its yes/no prompt step (generated/guest/lifted_016/
// 0023bc40.cpp), frame by frame over the submenu pad flags and the device input, with the real
// picture routine and recording stand-ins of its uploads and of every other callee (the disc
// read poll, the cache flush, the GS register, the cursor frame, the arrows and their pulse, the
// texts, the list group, the item cell and the sound); the picture picked is copied byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Every cell has 256 bytes to itself. Below, kFile and kRecord are odd addresses with different
// offsets, so the copy of a picked picture runs with neither side word-aligned.
constexpr u32 kCell = 0x01C00000, kOpener = 0x01C00100, kItem = 0x01C00200, kCursor = 0x01C00300;
constexpr u32 kUpArrow = 0x01C00400, kDownArrow = 0x01C00500, kPrompt = 0x01C00600, kDevice = 0x01C00700;
constexpr u32 kPictures = 0x01C10000, kFile = 0x01D00001, kRecord = 0x01C40003;

// Only the two step routines and the picture routine run for real. A test lays the picker's state,
// runs frames with chosen input, and reads the result from the cell and from the recorded calls.
class Picker : public testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kPoll, game::kFlushCache, game::kImageUpload, game::kGsRegister, game::kSetLevel,
                  game::kLabelText, game::kItemSlots, game::kSound, game::kBackUp, game::kAlphaFix})
      stand_ins_.Add(a);
    // Stands in for the picture cell constructor: each call hands out a new blank cell and keeps
    // the position from the record, x at + 44 and y at + 46, so the tests can follow where a
    // picture moves.
    stand_ins_.Add(game::kSpriteCell, [this](Context& c) {
      // Cells are reused after 64. The busiest test lays five screens of 8 and scrolls twice by 4,
      // 48 in all, so no live picture is overwritten.
      const u32 cell = kPictures + 256 * (made_++ % 64);
      Poison(cell, 256, 0);
      PutBytes(cell + 44, GetBytes(static_cast<u32>(c.gpr[lifted::kA1]) + 28, 4));
      c.gpr[lifted::kV0] = cell;
    });
    stand_ins_.Add(game::kPopUp, StandIns::Returns(kCursor));
    // The two arrows are told apart by the first argument, 36 for the up arrow.
    stand_ins_.Add(game::kMakeCursor,
                   [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] == 36 ? kUpArrow : kDownArrow; });
    stand_ins_.Add(game::kTextEntry, StandIns::Returns(0x01C30000));
    stand_ins_.Add(game::kGroupMake, StandIns::Returns(kPrompt));
    stand_ins_.Capture(game::kGroupMake, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA2, 8)});
    for (u32 a : {kCell, kOpener, kItem, kCursor, kUpArrow, kDownArrow, kPrompt, kDevice}) Poison(a, 256, 0);
    Poison(game::kUp, 16, 0);
    Put32(game::kAuxWord, kDevice);
    // The source of the prompt rectangle; its last value reaches the group as 80, 16 less than
    // here.
    PutVec(0x00436860, {20.0f, 40.0f, 300.0f, 96.0f});
    // Byte 185 at 7 is the opener state in which the picker may build its grid.
    PutRecord(kOpener, {U32(160, 3), U8(185, 7)});
    // The cell as the opening leaves it, state 0 and phase 0, with 25 as the pulse step at + 132.
    PutRecord(kCell, {U8(1, 1), U32(4, game::kPickStep), U32(16, kItem), U32(20, 0x01C20000), U32(24, kOpener + 160),
                      U32(28, kOpener + 164), U16(32, 15), U32(112, kOpener), U32(124, kFile), U32(128, Bits(28.0f)),
                      U32(132, Bits(25.0f)), U8(152, 2), U8(153, 1)});
    Put32(game::kReadDone, 0);
  }
  // A screen in state 1 with pictures scroll .. scroll + 7 shown and the arrows the scroll wants.
  void Browse(u32 scroll, u32 cursor) {
    // Arrows exist only where there is something to scroll to: up when scroll is above 0, down
    // while scroll + 8 is below the 40 pictures.
    PutRecord(kCell, {U8(36, 1), U32(108, kCursor), U32(136, 128), U32(144, scroll), U32(148, cursor),
                      U32(100, scroll > 0 ? kUpArrow : 0), U32(104, scroll + 8 < 40 ? kDownArrow : 0)});
    // The real routine fills the slots, four to a row, with 0 to 3 in row 1 and 4 to 7 in row 2.
    // Its new cells have alpha 0, so the next line raises them to full.
    for (u32 i = 0; i < 8; ++i) Call(game::kShowPicture, {kCell + 16, i, scroll + i, i / 4 + 1});
    for (u32 i = 0; i < 8; ++i) Put32(Get32(kCell + 52 + 4 * i) + 48, 128);
  }
  // Runs one frame. Flags hold the number of frames a button has been down, 1 meaning just
  // pressed, and they are cleared first so nothing carries over from the last frame.
  void Frame(std::initializer_list<std::pair<u32, u8>> held = {}, i16 steps = 0) {
    Poison(game::kUp, 16, 0);
    for (const auto& [a, n] : held) Put8(a, n);
    Put16(kDevice + 76, static_cast<u16>(steps));
    // The step is called through the cell's own step word, so a handover between browsing and the
    // prompt takes effect on the next frame without the test doing anything.
    Call(Get32(kCell + 4), {kCell});
  }
  std::vector<u64> Sounds() const {
    std::vector<u64> s;
    for (const RecordedCall& call : stand_ins_.Calls(game::kSound)) s.push_back(call.Arg(0));
    return s;
  }
  // Slots 0 to 7 are the grid; 8 to 11 hold the row leaving during a scroll.
  u32 Slot(u32 i) const { return Get32(kCell + 52 + 4 * i); }
  i8 State() const { return static_cast<i8>(Get8(kCell + 36)); }
  u32 Cursor() const { return Get32(kCell + 148); }
  Rows rows_{game::kPickStep, game::kPickPromptStep, game::kShowPicture};
  StandIns stand_ins_;
  u32 made_ = 0;
};

// The halfword at + 34 counts the phases of state 0: 0 while reading, 1 once loaded, 2 when the
// grid is built and fading in.
TEST_F(Picker, LoadsBuildsAndFadesInBeforeBrowsing) {
  Frame();
  Frame();
  EXPECT_EQ(stand_ins_.Calls(game::kPoll).size(), 2u);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  Put32(game::kReadDone, 3801);
  Put8(kOpener + 185, 6);
  Frame();
  EXPECT_EQ(Get16(kCell + 34), 1u) << "loaded";
  EXPECT_TRUE(stand_ins_.Calls(game::kSpriteCell).empty()) << "the opener is not ready";
  Put8(kOpener + 185, 7);
  Frame();
  // The poll that found the read done was the third; the building frame polls no more.
  EXPECT_EQ(stand_ins_.Calls(game::kPoll).size(), 3u);
  EXPECT_EQ(Get16(kCell + 34), 2u);
  EXPECT_EQ(stand_ins_.Calls(game::kFlushCache)[0].Arg(0), 0u);
  // Eight pictures with two uploads each, so the pixel uploads are the even records.
  ASSERT_EQ(stand_ins_.Calls(game::kImageUpload).size(), 16u);
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(stand_ins_.Calls(game::kImageUpload)[2 * i].Arg(0), kFile + 17440 * i + 32) << i;
    EXPECT_EQ(Get16(Slot(i) + 44), 640 + 2304 * (i % 4));
    EXPECT_EQ(Get16(Slot(i) + 46), i < 4 ? 1216u : 3648u);
  }
  EXPECT_EQ(std::vector<u64>(
                {stand_ins_.Calls(game::kGsRegister)[0].Arg(0), stand_ins_.Calls(game::kGsRegister)[0].Arg(1)}),
            (std::vector<u64>{63, static_cast<u64>(-1)}));
  const RecordedCall& frame = stand_ins_.Calls(game::kPopUp)[0];
  EXPECT_EQ(std::vector<u64>({frame.Arg(0), frame.Arg(1), frame.Arg(2), frame.Arg(3), frame.Arg(4)}),
            (std::vector<u64>{40, 76, 128, 128, 1}));
  EXPECT_EQ(Get32(kCell + 108), kCursor);
  ASSERT_EQ(stand_ins_.Calls(game::kMakeCursor).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kMakeCursor)[0].Arg(2), 368u);
  EXPECT_EQ(Get32(kCell + 104), kDownArrow);
  EXPECT_EQ(Get32(kCell + 100), 0u);
  std::vector<u32> fades;
  for (int f = 0; f < 9; ++f) {
    Frame({{game::kPadCross, 1}});
    fades.push_back(Get32(Slot(5) + 48));
  }
  // The fade rises by 16 and stops at 128, and the button held throughout changes nothing.
  EXPECT_EQ(fades, (std::vector<u32>{16, 32, 48, 64, 80, 96, 112, 128, 128}));
  EXPECT_EQ(State(), 0) << "waits for the item cell";
  // Full alpha is not enough to start browsing; the item cell must report ready as well.
  Put8(kItem + 49, 1);
  Frame({{game::kPadCross, 1}});
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  const RecordedCall& text = stand_ins_.Calls(game::kLabelText)[0];
  EXPECT_EQ(std::vector<u64>({text.Arg(0), text.Arg(1), text.Arg(2)}), (std::vector<u64>{0x01C20000, 15, 1}));
  EXPECT_TRUE(stand_ins_.Calls(game::kGroupMake).empty()) << "no input before browsing";
}

TEST_F(Picker, HeldRightMovesOnPressThenEverySixAfterTwentyFourAndStopsAtColumnThree) {
  Browse(0, 0);
  std::vector<int> moved_at;
  for (int counter = 1; counter <= 40; ++counter) {
    const u32 before = Cursor();
    Frame({{game::kRight, static_cast<u8>(counter)}});
    if (Cursor() != before) moved_at.push_back(counter);
  }
  // A held direction moves at 1, then on multiples of 6 from 24. It would move again at 36, but
  // the cursor is at column 3 by then.
  EXPECT_EQ(moved_at, (std::vector<int>{1, 24, 30}));
  EXPECT_EQ(Cursor(), 3u);
  // Cursor places are 144 apart across and 152 down, starting at (40, 76), so index 3 is at (472,
  // 76) and index 7 at (472, 228).
  EXPECT_EQ(Get32(kCursor + 32), 40u + 3 * 144);
  EXPECT_EQ(Get32(kCursor + 36), 76u);
  Frame({{game::kDown, 1}});
  EXPECT_EQ(Cursor(), 7u);
  EXPECT_EQ(Get32(kCursor + 36), 228u);
  Frame({{game::kLeft, 1}});
  EXPECT_EQ(Cursor(), 6u);
  // Three moves right, one down and one left; the refused moves at column 3 make no sound.
  EXPECT_EQ(Sounds(), std::vector<u64>(5, 1001));
}

TEST_F(Picker, DownOnTheBottomRowScrollsUntilTheLastPicture) {
  Browse(32, 7);
  Frame({{game::kDown, 1}});
  EXPECT_EQ(State(), 1) << "pictures 32-39 shown: nothing below";
  EXPECT_TRUE(Sounds().empty());
  Browse(28, 7);
  // Taken before the scroll, since the same four cells must turn up again in slots 8 to 11.
  const std::vector<u32> top = {Slot(0), Slot(1), Slot(2), Slot(3)};
  Frame({{game::kDown, 1}});
  EXPECT_EQ(State(), 6);
  EXPECT_EQ(Get32(kCell + 144), 32u);
  // The cursor keeps its place on screen, so it now points at picture 32 + 7 = 39 instead of 35.
  EXPECT_EQ(Cursor(), 7u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(Slot(8 + i), top[i]) << "the top row leaves";
    EXPECT_EQ(Get16(Slot(4 + i) + 46), 6080u) << "the new row below";
  }
  const auto& uploads = stand_ins_.Calls(game::kImageUpload);
  EXPECT_EQ(uploads[uploads.size() - 2].Arg(0), kFile + 17440 * 39 + 32);
  EXPECT_EQ(Get8(kCell + 154), 1u);
  EXPECT_EQ(Get8(kCell + 152), 1u);
  // The distance still to scroll, one row of 152 units, used up by 8 frames of 19.
  EXPECT_EQ(Get32(kCell + 140), 152u);
  EXPECT_EQ(Get32(kCell + 104), 0u) << "no down arrow at the last row";
  EXPECT_EQ(Get8(kDownArrow + 32), 1u);
  // The animation: 8 frames of 19 units, the fade done after 4.
  std::vector<u32> ys;
  for (int f = 0; f < 8; ++f) {
    Frame({{game::kPadCross, 1}});
    ys.push_back(Get16(Slot(4) + 46));
    if (f == 0) {
      // Alpha changes by 32 a frame, up for the new row and down for the leaving one, so both are
      // done after four frames.
      EXPECT_EQ(Get32(Slot(4) + 48), 32u);
      EXPECT_EQ(Get32(Slot(8) + 48), 96u);
    }
  }
  std::vector<u32> expected;
  // After eight frames the new row is at 6080 - 2432 = 3648, exactly the place of row 2.
  for (int f = 1; f <= 8; ++f) expected.push_back(6080 - 16 * 19 * f);
  EXPECT_EQ(ys, expected);
  EXPECT_EQ(State(), 1);
  for (u32 i = 0; i < 4; ++i) {
    // The leaving cells are marked for release and their slots cleared together, so nothing keeps
    // the address of a freed cell.
    EXPECT_EQ(Get8(top[i] + 2), 1u);
    EXPECT_EQ(Slot(8 + i), 0u);
  }
  EXPECT_TRUE(stand_ins_.Calls(game::kGroupMake).empty()) << "no input during the scroll";
}

TEST_F(Picker, TheStepCountMovesTheCursorAndScrollsAtTheEdges) {
  struct Case {
    u32 scroll, cursor;
    i16 steps;
    u32 to_scroll, to_cursor;
    bool sound;
    i8 state;
  };
  // The count is subtracted from scroll + cursor and the result is kept within 0 to 39. From 28 +
  // 7 = 35, a count of -1 leads to 36, shown as scroll 32 and cursor 4; from 4 + 1 = 5, a count of
  // 3 leads to 2. From 1, a count of 3 stops at 0 without a sound.
  for (const Case& k : {Case{28, 7, -1, 32, 4, true, 6}, Case{32, 7, -1, 32, 7, false, 1},
                        Case{0, 1, 3, 0, 0, false, 1}, Case{4, 1, 3, 0, 2, true, 6}, Case{0, 2, -3, 0, 5, true, 1}}) {
    const size_t sounds = Sounds().size();
    Browse(k.scroll, k.cursor);
    // Right is pressed in the same frame, but a non-zero count takes its place: from 2, a count of
    // -3 gives 5 and not 6.
    Frame({{game::kRight, 1}}, k.steps);
    EXPECT_EQ(Get32(kCell + 144), k.to_scroll) << k.scroll << " " << k.cursor << " " << k.steps;
    EXPECT_EQ(Cursor(), k.to_cursor);
    EXPECT_EQ(Sounds().size() - sounds, k.sound ? 1u : 0u);
    EXPECT_EQ(State(), k.state);
  }
}

TEST_F(Picker, ConfirmOpensTheYesNoPromptAndHandsOverItsStep) {
  Browse(8, 5);
  // With both buttons pressed in one frame, confirm wins over cancel.
  Frame({{game::kPadCross, 1}, {game::kPadCircle, 1}});
  EXPECT_EQ(Sounds(), (std::vector<u64>{1017}));
  EXPECT_EQ(Get32(kCell + 116), kPrompt);
  EXPECT_EQ(Get32(kCell + 4), game::kPickPromptStep);
  // The prompt step uses the same state byte and starts it from 0, so the value has to be reset
  // when the step word is switched.
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(Get16(kCell + 34), 1u);
  // 0 stands for yes, so the prompt opens with yes chosen.
  EXPECT_EQ(Get8(kCell + 155), 0u);
  const RecordedCall& group = stand_ins_.Calls(game::kGroupMake)[0];
  EXPECT_EQ(WordsOf(group.windows[0]), (std::vector<u32>{Bits(20.0f), Bits(40.0f), Bits(300.0f), Bits(80.0f)}));
  EXPECT_EQ(WordsOf(group.windows[1]), (std::vector<u32>{0xFFFFFFFF, 0x01C30000}));
  const RecordedCall& entry = stand_ins_.Calls(game::kTextEntry)[0];
  EXPECT_EQ(std::vector<u64>({entry.Arg(0), entry.Arg(1), entry.Arg(2)}), (std::vector<u64>{0x01C20000, 15, 2}));
  EXPECT_TRUE(stand_ins_.Calls(game::kSetLevel).empty()) << "the rest of the frame is skipped";
}

TEST_F(Picker, CancelFadesTheGridOutAndFinishes) {
  Browse(4, 2);
  Frame({{game::kPadCircle, 1}});
  EXPECT_EQ(Sounds(), (std::vector<u64>{1003}));
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kCursor + 58), 1u);
  EXPECT_EQ(Get8(kUpArrow + 32), 1u);
  EXPECT_EQ(Get8(kDownArrow + 32), 1u);
  const RecordedCall& r = stand_ins_.Calls(game::kItemSlots)[0];
  EXPECT_EQ(std::vector<u64>({r.Arg(0), r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(4), r.Arg(5)}),
            (std::vector<u64>{kItem, 6, 0, 3, static_cast<u64>(-1), 5}));
  EXPECT_EQ(stand_ins_.Calls(game::kSetLevel).size(), 2u) << "the end of the frame still runs";
  // A prompt pointer planted here checks that finishing also releases a prompt still held, as
  // happens when yes hands back to the fade.
  Put32(kCell + 116, kPrompt);
  const std::vector<u32> shown = {Slot(0), Slot(7)};
  int frames = 0;
  while (State() == 2 && frames < 20) {
    Frame();
    ++frames;
  }
  // 128 / 10 is 12.8, so the thirteenth frame brings the fade to its end. The frame that took the
  // cancel does not count.
  EXPECT_EQ(frames, 13) << "128 down by 10 a frame";
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kCell + 37), 1u);
  for (u32 cell : shown) EXPECT_EQ(Get8(cell + 2), 1u);
  EXPECT_EQ(GetBytes(kCell + 52, 32), std::vector<u8>(32, 0));
  EXPECT_EQ(Get8(kPrompt + 2), 1u);
  EXPECT_EQ(Get32(kCell + 116), 0u);
}

TEST_F(Picker, ThePulseRunsBetweenTwentyEightAndOneTwentyEight) {
  Browse(4, 0);
  // Starts at 60 and falling. Steps of 25 give 35, then 10, which is held at 28; there the
  // direction turns and the pulse climbs to 128, where it turns again.
  PutRecord(kCell, {U32(128, Bits(60.0f)), U8(153, 1), U8(152, 0)});
  std::vector<float> pulses;
  for (int f = 0; f < 7; ++f) {
    Frame();
    pulses.push_back(Float(Get32(kCell + 128)));
  }
  EXPECT_EQ(pulses, (std::vector<float>{35.0f, 28.0f, 53.0f, 78.0f, 103.0f, 128.0f, 103.0f}));
  const auto& calls = stand_ins_.Calls(game::kSetLevel);
  // Two calls each frame, the up arrow first and the down arrow second; the arrow that rests is
  // given 28.
  ASSERT_EQ(calls.size(), 14u);
  EXPECT_EQ(calls[0].Arg(0), kUpArrow);
  EXPECT_EQ(Float(calls[0].fpr[0]), 35.0f) << "the up arrow pulses";
  EXPECT_EQ(Float(calls[1].fpr[0]), 28.0f) << "the down arrow rests";
  EXPECT_EQ(Get8(kCell + 152), 2u) << "both pulse after the pulse touched 28";
  EXPECT_EQ(Float(calls[13].fpr[0]), 103.0f);
}

TEST_F(Picker, YesCopiesThePictureIntoTheRecordAndHandsBackForTheFade) {
  // Scroll 8 and cursor 5 select picture 13, whose entry is filled below.
  Browse(8, 5);
  std::vector<u8> entry(17440);
  // The pattern repeats only every 256 bytes, so a copy from a slightly wrong offset cannot match.
  for (u32 i = 0; i < entry.size(); ++i) entry[i] = static_cast<u8>(i * 13 + 5);
  PutBytes(kFile + 17440 * 13, entry);
  // Eight bytes past the record are poisoned as well, to catch a copy that runs too far.
  Poison(kRecord, 17440 + 8, 0xEE);
  Put32(game::kGridWord, kRecord);
  PutRecord(kCell, {U32(4, game::kPickPromptStep), U8(36, 0), U32(116, kPrompt), U16(34, 1)});
  Frame();
  EXPECT_EQ(State(), 0);
  // Prompt byte 85 is the state the step waits on: 2 when it is open and 3 when it has closed.
  Put8(kPrompt + 85, 2);
  Frame({{game::kPadCross, 1}});
  EXPECT_EQ(State(), 1) << "the frame that sees the prompt takes no input";
  Frame({{game::kRight, 1}, {game::kPadCross, 1}});
  EXPECT_EQ(Get8(kCell + 155), 1u) << "a toggle frame never confirms";
  // A count of -2 toggles the answer once, not twice, and brings it back to yes.
  Frame({}, -2);
  EXPECT_EQ(Get8(kCell + 155), 0u);
  EXPECT_EQ(Get8(kPrompt + 83), 0u);
  Frame({{game::kPadCross, 1}, {game::kPadCircle, 1}});
  EXPECT_EQ(GetBytes(kRecord, 32), std::vector<u8>(32, 0xEE)) << "the head stays";
  // 0x4400 is 17440 - 32, the pixels and the palette without the head of the entry.
  EXPECT_EQ(GetBytes(kRecord + 32, 0x4400), std::vector<u8>(entry.begin() + 32, entry.end()));
  EXPECT_EQ(GetBytes(kRecord + 17440, 8), std::vector<u8>(8, 0xEE));
  EXPECT_EQ(Sounds(), (std::vector<u64>{1001, 1001, 1002}));
  ASSERT_TRUE(CallsInclude(stand_ins_, {game::kBackUp, game::kAlphaFix, game::kFlushCache, game::kItemSlots}));
  const RecordedCall& settle = stand_ins_.Calls(game::kBackUp)[0];
  EXPECT_EQ(std::vector<u64>({settle.Arg(0), settle.Arg(1)}), (std::vector<u64>{kOpener + 160, kOpener + 164}));
  // 0x4020 is 16416, the start of the palette in the copied record.
  EXPECT_EQ(stand_ins_.Calls(game::kAlphaFix)[0].Arg(0), kRecord + 0x4020);
  EXPECT_EQ(stand_ins_.Calls(game::kItemSlots).back().Arg(5), 5u);
  EXPECT_EQ(Get8(kPrompt + 84), 1u);
  EXPECT_EQ(Get8(kCursor + 58), 1u);
  EXPECT_EQ(Get8(kUpArrow + 32), 1u);
  // State 2 is the fade-out of the browsing step, the same one cancel uses, so from here the grid
  // closes in the same way.
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get32(kCell + 4), game::kPickStep);
  EXPECT_EQ(Get16(kCell + 34), 1u) << "the phase counter stays raised";
  EXPECT_EQ(stand_ins_.Calls(game::kSound)[0].Ra(), game::kPickPromptStep + 16);
  EXPECT_EQ(settle.Ra(), game::kPickPromptStep + 24);
}

TEST_F(Picker, NoClosesThePromptAndGoesBackToBrowsing) {
  Browse(8, 5);
  // Starts inside the open prompt with byte 155 at 1, which is no.
  PutRecord(kCell, {U32(4, game::kPickPromptStep), U8(36, 1), U32(116, kPrompt), U16(34, 1), U8(155, 1)});
  Frame({{game::kPadCross, 1}});
  EXPECT_EQ(Sounds(), (std::vector<u64>{1003}));
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get16(kCell + 34), 0u);
  EXPECT_EQ(Get8(kPrompt + 84), 1u);
  EXPECT_EQ(Get32(kCell + 4), game::kPickPromptStep);
  Frame();
  // The prompt was asked to close but has not reported 3 yet, so the step keeps waiting.
  EXPECT_EQ(State(), 2);
  Put8(kPrompt + 85, 3);
  Frame();
  // The state byte is set to 1 along with the step word, so browsing resumes at once without
  // loading or fading in again.
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Get32(kCell + 4), game::kPickStep);
  EXPECT_EQ(Get8(kPrompt + 2), 1u);
  EXPECT_EQ(Get32(kCell + 116), 0u);
  EXPECT_EQ(Cursor(), 5u);
  EXPECT_TRUE(stand_ins_.Calls(game::kBackUp).empty());
}

}  // namespace
