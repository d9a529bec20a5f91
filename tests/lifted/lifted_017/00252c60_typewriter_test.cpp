// Tests of the typewriter drawing of a paged text box's page (generated/guest/lifted_017/
// 00252c60.cpp): frame by frame over a fixture text with escapes, an inserted string and a page
// marker, typed by the box's own update and turned by confirm, the pictures drawn (text address,
// colour record, pen, depth) from the independent model 00252c60_typewriter_model.py; then the
// width jumps out of the function, the budget sweep and the stop at a zero before the typing
// position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Lays a text box record and the colour, depth and width tables in guest memory, runs the guest's
// drawing function on them and checks the picture calls it makes. LayGameData rewrites both width
// tables in full, so a test that changes a width word must do so after it. DrawOnce makes the
// call, and Pictures turns the recorded picture calls into rows of nine words. The frame test
// compares these with rows from the model, which ModelLine feeds with the record's state. Recorded
// calls add up over a test, so repeated drawings have to skip the earlier ones.
constexpr u32 kRecord = 0x00500100, kText = 0x00500400;
constexpr float kLeft = 100.0f, kTop = 50.0f;
const std::vector<u32> kColourWords = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
const std::vector<u32> kDepths = {Bits(1.0f), Bits(2.0f), Bits(3.0f), Bits(4.0f), Bits(5.0f), Bits(6.0f)};

// Width kinds for 'I'..'t': 0 = 6.0, 1 = 10.0, 2 = 12.0.
std::string Kinds(std::initializer_list<std::pair<char, char>> set) {
  // 'I' to 't' inclusive is 44 characters, so 'I' is index 0, 'K' index 2 and 't' index 43.
  // Characters not named in the set keep kind 2, and a character outside the range would index
  // outside the string.
  std::string k(44, '2');
  for (auto [ch, v] : set) k[static_cast<size_t>(ch - 'I')] = v;
  return k;
}
// The two tables disagree on 'I' and 'J': 'I' is 10.0 wide in an inserted string and 6.0 in the
// main text. A lookup in the wrong table therefore moves the pen and shows up in the next picture.
const std::string kInsertKinds = Kinds({{'I', '1'}, {'J', '0'}});
const std::string kMainKinds = Kinds({{'I', '0'}, {'l', '1'}, {'J', '1'}});

void LayGameData() {
  PutWords(game::kListColours, {kColourWords[0], kColourWords[1], kColourWords[2]});
  PutWords(0x004271F0, {kColourWords[3], kColourWords[4], kColourWords[5]});
  for (u32 i = 0; i < 6; ++i) Put32(0x00440268 + 4 * i, kDepths[i]);
  for (u32 i = 0; i < 44; ++i) {
    const char ki = kInsertKinds[i], km = kMainKinds[i];
    // The table words are not widths but code addresses inside the drawing function, one for the
    // block that handles each width. Kind 2 leads to the same address from both tables.
    Put32(game::kInsertWidths + 4 * i, ki == '0' ? 0x002536AC : ki == '1' ? 0x002536BC : 0x002538D4);
    Put32(game::kMainWidths + 4 * i, km == '0' ? 0x002538B4 : km == '1' ? 0x002538C4 : 0x002538D4);
  }
}

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", v);
  return text;
}

std::string Joined(const std::vector<u8>& bytes) {
  std::string s;
  for (u8 b : bytes) s += (s.empty() ? "" : ",") + Hex(b);
  return s;
}

// The model's input line for the record as it stands.
std::string ModelLine(const std::vector<u8>& text, const std::vector<u8>& insert) {
  const u32 typing = Get32(kRecord + 8), resume = Get32(kRecord + 28);
  // While an inserted string is being typed, +8 points into the record's own buffer at +32 to +59
  // instead of into the text. The model gets a flag and an offset from whichever base applies.
  const bool in_buffer = typing >= kRecord + 32 && typing < kRecord + 60;
  std::string line = Joined(text) + " " + std::to_string(Get32(kRecord + 4) - kText) + " " + (in_buffer ? "1 " : "0 ") +
                     std::to_string(in_buffer ? typing - kRecord - 32 : typing - kText) + " " +
                     (resume == 0 ? std::string("-1") : std::to_string(resume - kText)) + " " +
                     std::to_string(static_cast<i32>(Get32(kRecord + 68))) + " " + Joined(insert);
  for (u32 w : kColourWords) line += " " + Hex(w);
  // DrawOnce passes 128.9, so a match with the model also shows that the fraction is dropped.
  line += " 128";
  for (u32 d : kDepths) line += " " + Hex(d);
  return line + " " + kInsertKinds + " " + kMainKinds;
}

// The pictures a drawing made, as the model writes them: 9 words each.
std::vector<u32> Pictures(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(game::kTextPicture)) {
    // The drawing keeps inserted characters in a buffer in its own stack frame, at sp + 64. Those
    // addresses become 0x1000 plus the offset, which cannot be mistaken for an offset into the
    // short fixture text.
    const u32 a0 = static_cast<u32>(call.Arg(0)), buffer = call.Sp() + 64;
    out.push_back(a0 >= buffer && a0 < buffer + 32 ? 0x1000 + (a0 - buffer) : a0 - kText);
    out.push_back(static_cast<u32>(call.Arg(2)));
    const std::vector<u32> record = WordsOf(call.windows[0]);
    out.insert(out.end(), record.begin(), record.end());
    out.push_back(call.fpr[0]);
    out.push_back(call.fpr[1]);
    out.push_back(call.fpr[2]);
    // The second argument is the same for the pictures of these tests, so it is checked here and
    // left out of the row.
    EXPECT_EQ(call.Arg(1), 1u);
  }
  return out;
}

void DrawOnce() {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  SetFloatArg(ctx, 0, kLeft);
  SetFloatArg(ctx, 1, kTop);
  SetFloatArg(ctx, 2, 128.9f);
  CallGuest(ctx, game::kListText);
}

TEST(TypewriterDrawing, FrameByFrameTheRevealedPartIsDrawnAsTheModelDraws) {
  Rows rows({game::kListText, game::kListUpdate});
  StandIns s;
  s.Strict({game::kListText, game::kListUpdate});
  s.Add(game::kSound);
  s.Add(game::kTextPicture);
  // The 16 bytes at a3 are the colour record, four words that become entries 2 to 5 of a row.
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  const std::vector<u8> insert = {'1', 'I', ' ', 0x0A, 0x90, 'J'};
  // The 3 is the digit of the text's @x3 escape. The box's update calls this handler to fill the
  // record's buffer, and the drawing calls it for its stack buffer.
  s.Add(game::kInsertHandler, [&insert](Context& c) {
    EXPECT_EQ(c.gpr[lifted::kA0], 3u);
    std::vector<u8> bytes = insert;
    bytes.push_back(0);
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]), bytes);
  });
  std::vector<u8> text;
  for (char ch : std::string("AI@c1l@/B")) text.push_back(static_cast<u8>(ch));
  for (u8 b : {0x82, 0xA0, 0x20, 0x0A, 0xE0, 0x41, 0xA1, 0xDF}) text.push_back(b);
  // 'H' and 'u' are the neighbours just outside the width tables' range, while the 'I' and 't' in
  // this text are its two ends.
  for (char ch : std::string("@x3Hu@gxt@zq@@w1@*J@c0K@c1M")) text.push_back(static_cast<u8>(ch));
  LayGameData();
  Poison(kText, 128, 0xEE);
  std::vector<u8> stored = text;
  stored.push_back(0);
  PutBytes(kText, stored);
  Poison(kRecord, 80, 0);
  PutWords(kRecord, {kText, kText, kText});
  Put8(kRecord + 13, 1);
  Put32(kRecord + 60, game::kInsertHandler);
  std::vector<std::string> lines;
  std::vector<std::vector<u32>> drawn;
  for (int frame = 0; frame < 50; ++frame) {
    // Confirm is pressed only once the page-end byte is set, so it turns the page. Pressed
    // earlier, it would reveal the rest of the page at once and skip the typing frames.
    Put64(game::kMenuPadWord, Get8(kRecord + 18) != 0 ? 0x20000000 : 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, 0});
    CallGuest(ctx, game::kListUpdate);
    const std::vector<u8> record_before = GetBytes(kRecord, 80);
    const size_t first = s.Calls(game::kTextPicture).size();
    DrawOnce();
    // Drawing must leave the record as it was. ModelLine below also relies on this, since it reads
    // the record after the drawing.
    EXPECT_EQ(GetBytes(kRecord, 80), record_before) << frame;
    std::vector<u32> all = Pictures(s);
    // Pictures returns the rows of all frames so far. With 5 pictures recorded before this frame,
    // its own rows start at word 45.
    drawn.push_back(std::vector<u32>(all.begin() + 9 * first, all.end()));
    lines.push_back(ModelLine(text, insert));
  }
  EXPECT_EQ(Get8(kRecord + 12), 1u);  // the text was typed to its end
  EXPECT_EQ(Get8(kRecord + 16), 1u);  // over two pages
  const auto model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/00252c60_typewriter_model.py", lines);
  size_t faded = 0, inserted = 0;
  for (size_t f = 0; f < drawn.size(); ++f) {
    EXPECT_EQ(drawn[f], model[f]) << "frame " << f << ": " << lines[f];
    for (size_t k = 0; k + 9 <= drawn[f].size(); k += 9) {
      // Entry 5 is the last word of the colour record, which is 128 for a character at full
      // strength.
      faded += drawn[f][k + 5] != 128;
      inserted += drawn[f][k] >= 0x1000;
    }
  }
  // These two bounds keep the comparison from passing on a run that had hardly any faded or
  // inserted characters.
  EXPECT_GT(faded, 20u);
  EXPECT_GT(inserted, 10u);
}

TEST(TypewriterDrawing, NothingIsDrawnWhenTheTypingPositionIsThePageStart) {
  Rows rows({game::kListText});
  StandIns s;
  s.Strict({game::kListText});
  s.Add(game::kTextPicture);
  LayGameData();
  PutString(kText, "ABC");
  Poison(kRecord, 80, 0);
  PutWords(kRecord, {kText, kText + 1, kText + 1});
  // A high count in +68 rules out fading as the reason for an empty drawing. 'A' lies before the
  // page start, and the typing position equals the page start.
  Put32(kRecord + 68, 9999);
  const MemorySnapshot before({{kRecord, 80}, {kText, 16}});
  DrawOnce();
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

TEST(TypewriterDrawing, AWidthWordOutsideTheFunctionIsATailJumpWithTheFrameGivenBack) {
  Rows rows({game::kListText});
  StandIns s;
  s.Strict({game::kListText});
  s.Add(game::kTextPicture);
  s.Add(game::kRanking);
  LayGameData();
  // 'K' has index 2, so this replaces the word at offset 8 of the main table with the address of
  // another function.
  Put32(game::kMainWidths + 4 * ('K' - 'I'), game::kRanking);
  PutString(kText, "AK");
  Poison(kRecord, 80, 0);
  PutWords(kRecord, {kText, kText, kText + 2});
  Put32(kRecord + 68, 9999);
  DrawOnce();
  ASSERT_EQ(s.Calls(game::kRanking).size(), 1u);
  // The caller's stack pointer and return address must be back in place before the jump, because
  // the function jumped to returns straight to the caller.
  EXPECT_EQ(s.Calls(game::kRanking)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(game::kRanking)[0].Ra(), kReturnSentinel);
  // Both 'A' and 'K' are drawn, so the jump through the width word comes after the character's
  // picture.
  EXPECT_EQ(s.Calls(game::kTextPicture).size(), 2u);
}

TEST(TypewriterDrawing, AWidthWordInsideAStretchEntersItThere) {
  // 'K' jumps to the second instruction of the 10.0 block: the block's step runs (pen + 10.0).
  Rows rows({game::kListText});
  StandIns s;
  s.Strict({game::kListText});
  s.Add(game::kTextPicture);
  LayGameData();
  Put32(game::kMainWidths + 4 * ('K' - 'I'), 0x002538C8);
  PutString(kText, "KA");
  Poison(kRecord, 80, 0);
  PutWords(kRecord, {kText, kText, kText + 2});
  Put32(kRecord + 68, 9999);
  DrawOnce();
  ASSERT_EQ(s.Calls(game::kTextPicture).size(), 2u);
  // 'K' is drawn at 100.0 and moves the pen by 10.0. With its usual kind 2 the second picture
  // would be at 112.0.
  EXPECT_EQ(s.Calls(game::kTextPicture)[1].fpr[0], Bits(110.0f));
}

TEST(TypewriterDrawing, StoppedAtAnyUnitAndResumedItDrawsTheSame) {
  Rows rows({game::kListText});
  StandIns s;
  s.Strict({game::kListText});
  s.Add(game::kTextPicture);
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  // 'I' takes its width from the insert table, while 'z' lies beyond the range that table covers.
  s.Add(game::kInsertHandler, [](Context& c) { PutString(static_cast<u32>(c.gpr[lifted::kA1]), "Iz"); });
  const auto units = BudgetSweep(
      [&s](Context& ctx) {
        LayGameData();
        PutBytes(kText,
                 {'A', 'I', 0x40, 0x63, 0x31, 0x82, 0xA0, 0x20, 0x0A, 0x40, 0x2F, 'l', 0x40, 0x78, 0x31, 'B', 0});
        Poison(kRecord, 80, 0);
        // Offset 16 is the closing zero, so the whole text counts as typed and each kind of unit
        // in it is passed.
        PutWords(kRecord, {kText, kText, kText + 16});
        Put32(kRecord + 60, game::kInsertHandler);
        Put32(kRecord + 68, 12);
        const size_t first = s.Calls(game::kTextPicture).size();
        SetArgs(ctx, {kRecord});
        SetFloatArg(ctx, 0, kLeft);
        SetFloatArg(ctx, 1, kTop);
        SetFloatArg(ctx, 2, 128.0f);
        CallGuest(ctx, game::kListText);
        std::vector<u32> all = Pictures(s);
        std::string d;
        // Only the pictures of this run go into the string, since the sweep runs the function
        // again and again with the same recorder.
        for (size_t k = 9 * first; k < all.size(); ++k) d += Hex(all[k]) + " ";
        return d;
      },
      game::kListText, game::kRanking);
  EXPECT_EQ(units.front(), game::kListText);
  EXPECT_EQ(units.back(), 0x00253954u);  // the return's stretch, to the last instruction
}

TEST(TypewriterDrawing, AZeroOfTheMainTextBeforeTheTypingPositionStopsTheRun) {
  Rows rows({game::kListText});
  StandIns s;
  s.Strict({game::kListText});
  s.Add(game::kTextPicture);
  LayGameData();
  PutBytes(kText, {'A', 0, 'B', 0});
  Poison(kRecord, 80, 0);
  // The typing position is offset 3, but a zero already stands at offset 1. The run has to end in
  // an exception rather than return with only 'A' drawn.
  PutWords(kRecord, {kText, kText, kText + 3});
  EXPECT_ANY_THROW(DrawOnce());
}

}  // namespace
