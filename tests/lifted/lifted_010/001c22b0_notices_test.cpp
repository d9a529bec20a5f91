// The part-change notices at their interface, with stand-ins for the message search (key 2 at
// record 5), the centring (it stores the line's record number as the x, so the block shows which
// line was centred) and the two dialog routines, whose layout block is captured at the call.
// Expected blocks are the game's layout table; the rules' cases are their edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kMenu = 0x00800000;
constexpr u32 kG = 5;

// Records are 76 bytes apart, so Line(1) is the base plus 76 * 6 = 456. The address follows kG,
// not the g given to AddStandIns; a case with another g must spell its addresses out.
u32 Line(u32 n) { return 0x00404C64 + 76 * (kG + n); }

// The dialogs answer differently, 3 and 4, so a result passed through tells which one ran.
void AddStandIns(StandIns& s, u32 g = kG) {
  s.Add(game::kFindMessage, StandIns::Returns(g));
  // Inverts Line: a0 = Line(4) gives (76 * 9) / 76 = 9.0, written through the pointer in a1.
  s.Add(game::kCentreText, [](lifted::Context& c) {
    PutF32(static_cast<u32>(c.gpr[lifted::kA1]),
           static_cast<float>((static_cast<u32>(c.gpr[lifted::kA0]) - 0x00404C64) / 76));
  });
  s.Add(game::kOpenDialog, StandIns::Returns(3));
  s.Add(game::kThreeLineDialog, StandIns::Returns(4));
  // 96 bytes reach past the last field checked, the byte at 92 of the multi-line block.
  s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 96)});
  s.Capture(game::kThreeLineDialog, {StandIns::AtRegister(lifted::kA0, 96)});
}

std::vector<u32> FloatBits(std::initializer_list<float> values) {
  std::vector<u32> out;
  for (float v : values) out.push_back(Bits(v));
  return out;
}

// The first 17 words are compared as float bits, and word 10 is the x the centring wrote. Only the
// low byte of word 19 is checked, at byte 76.
void ExpectOneLine(const std::vector<u8>& block, u32 line, float centred) {
  const std::vector<u32> words = WordsOf(block);
  std::vector<u32> floats(words.begin(), words.begin() + 17);
  EXPECT_EQ(floats,
            FloatBits({100, 180, 540, 268, 108, 188, 532, 260, 116, 192, centred, 220, 208, 222, 248, 222, 104}));
  EXPECT_EQ(words[17], 0u);
  EXPECT_EQ(words[18], 100u);
  EXPECT_EQ(block[76], 1u);
  EXPECT_EQ(words[20], 0x00440AD8u);
  EXPECT_EQ(words[21], line);
  EXPECT_EQ(block[88], 2u);
}

// A third of 0 means two lines: it selects the layout and is also the value word 22 must hold.
// Words 1 and 3 move apart by 16 each per added line, 180 and 268 for one, 164 and 284 for two,
// 148 and 300 for three, so their middle stays 224. Both x values stay at 116, as these lines are
// not centred.
void ExpectMultiLine(const std::vector<u8>& block, u32 first, u32 second, u32 third) {
  const std::vector<u32> words = WordsOf(block);
  std::vector<u32> floats(words.begin(), words.begin() + 17);
  if (third == 0) {
    EXPECT_EQ(floats, FloatBits({100, 164, 540, 284, 108, 172, 532, 276, 116, 176, 116, 204, 0, 0, 0, 0, 104}));
  } else {
    EXPECT_EQ(floats, FloatBits({100, 148, 540, 300, 108, 156, 532, 292, 116, 160, 116, 188, 0, 0, 0, 0, 104}));
  }
  EXPECT_EQ((std::vector<u32>{words[17], words[18], words[20], words[21], words[22]}),
            (std::vector<u32>{0, 100, first, second, third}));
  EXPECT_EQ(block[76], 1u);
  EXPECT_EQ(block[92], 2u);
}

TEST(MaskNotice, OpensTheDialogOfEachAcceptedMaskAndNothingForTheOthers) {
  Rows rows({game::kPhaseMessage});
  // 9 and 0xFFFFFFFF have bit 0 set and are still refused, so a test of that bit alone would not
  // pass. The message search runs even for a refused mask.
  for (u32 mask : {0u, 2u, 4u, 6u, 8u, 0xFFFFFFFFu, 9u}) {
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Call(game::kPhaseMessage, {mask}, Returns::kWord).v0, 7u) << mask;
    ASSERT_TRUE(CallsAre(s, {game::kFindMessage}));
  }
  {
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Call(game::kPhaseMessage, {1}, Returns::kWord).v0, 3u);
    ASSERT_TRUE(CallsAre(s, {game::kFindMessage, game::kCentreText, game::kOpenDialog}));
    EXPECT_EQ(s.Calls(game::kFindMessage)[0].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kCentreText)[0].Arg(0), Line(0));
    ExpectOneLine(s.Calls(game::kOpenDialog)[0].windows[0], Line(0), 5.0f);
  }
  struct Case {
    u32 mask, second, third;
  };
  // Line(0) comes first in each; 2 in the mask adds Line(1) and 4 adds Line(3), so 7 shows all
  // three.
  for (const Case& k : {Case{3, Line(1), 0}, Case{5, Line(3), 0}, Case{7, Line(1), Line(3)}}) {
    SCOPED_TRACE(k.mask);
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Call(game::kPhaseMessage, {k.mask}, Returns::kWord).v0, 4u);
    ASSERT_TRUE(CallsAre(s, {game::kFindMessage, game::kThreeLineDialog}));
    ExpectMultiLine(s.Calls(game::kThreeLineDialog)[0].windows[0], Line(0), k.second, k.third);
  }
  {
    StandIns s;
    // Record 0 is a valid search result, and the lines must follow it instead of a fixed record 5.
    AddStandIns(s, 0);
    Call(game::kPhaseMessage, {3});
    ExpectMultiLine(s.Calls(game::kThreeLineDialog)[0].windows[0], 0x00404C64, 0x00404C64 + 76, 0);
  }
}

TEST(ConfirmNotice, AppliesTheRulesInTheirOrderAndShowsTheChosenNotice) {
  Rows rows({game::kConfirmMessage});
  // A notice of 0 means no dialog and a result of 0. Words missing from w are laid as 0, which
  // differs from the empty value -1.
  struct Case {
    const char* name;
    u32 cat;
    std::vector<std::pair<u32, i32>> w;  // part list A words
    i32 o;                               // O[cat]
    u8 t3, t2, t10, t11, b8628, b8b50, b8bf0;
    u32 notice;
    std::vector<u32> cleared;  // words set to -1
  };
  // Several cases meet more than one rule, which pins the order. With slot 3 at 22 and slot 12 at
  // 19, both slots 4 and 12 are cleared but only notice 4 is shown, not rule 1's notice 1.
  // Category 11 has equal words of 1 yet gives 6, ahead of the same-part notice 8; with one byte 0
  // it falls back to 8. Two words of -1 are equal too, but give 7.
  for (const Case& k : {
           // clang-format off
           Case{"nothing applies", 5, {{5, 3}}, 4, 0, 0, 0, 0, 0, 0, 0, 0, {}},
           Case{"rule 1", 3, {{4, 2}, {3, 1}}, 9, 4, 0, 0, 0, 0, 0, 0, 1, {4}},
           Case{"rule 1 then the slot-12 correction", 3, {{4, 2}, {3, 22}, {12, 19}}, 9, 4, 0, 0, 0, 0, 0, 0, 4,
                {4, 12}},
           Case{"type 2 does not empty slot 4", 3, {{4, 2}, {3, 1}}, 1, 2, 0, 0, 0, 0, 0, 0, 8, {}},
           Case{"23 with 15", 3, {{3, 23}, {12, 15}}, 0, 0, 0, 0, 0, 0, 0, 0, 4, {12}},
           Case{"22 with 15", 3, {{3, 22}, {12, 15}}, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}},
           Case{"category 2 empty, both", 2, {{2, -1}, {12, 1}, {13, 1}}, 5, 0, 0, 0, 0, 0, 0, 0, 2, {}},
           Case{"category 2, type, only 12", 2, {{2, 1}, {12, 1}, {13, -1}}, 5, 0, 1, 0, 0, 0, 0, 0, 4, {}},
           Case{"category 2 empty, only 13", 2, {{2, -1}, {12, -1}, {13, 1}}, 5, 0, 0, 0, 0, 0, 0, 0, 5, {}},
           Case{"category 2 empty, neither: general rule", 2, {{2, -1}, {12, -1}, {13, -1}}, -1, 0, 0, 0, 0, 0, 0, 0,
                7, {}},
           Case{"category 2 with P+0x8628 set", 2, {{2, 1}, {12, 1}, {13, 1}}, 1, 0, 1, 0, 0, 1, 0, 0, 8, {}},
           Case{"category 10", 10, {{10, 1}}, 7, 0, 0, 0, 0, 0, 1, 1, 6, {}},
           Case{"category 10, type set", 10, {{10, 1}}, 7, 0, 0, 1, 0, 0, 1, 1, 0, {}},
           Case{"category 11", 11, {{11, 1}}, 1, 0, 0, 1, 0, 0, 2, 3, 6, {}},
           Case{"category 11, one byte 0", 11, {{11, 1}}, 1, 0, 0, 0, 0, 0, 0, 3, 8, {}},
           Case{"both -1", 7, {{7, -1}}, -1, 0, 0, 0, 0, 0, 0, 0, 7, {}},
           Case{"same part", 7, {{7, 6}}, 6, 0, 0, 0, 0, 0, 0, 0, 8, {}},
           // clang-format on
       }) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddStandIns(s);
    for (u32 w = 0; w < 14; ++w) Put32(game::kPartListA + 4 * w, 0);
    for (const auto& [word, value] : k.w) Put32(game::kPartListA + 4 * word, static_cast<u32>(value));
    Put32(game::kPartListO + 4 * k.cat, static_cast<u32>(k.o));
    Put32(game::kPartSlot, k.cat);
    Put8(0x00421F18, k.t3);
    Put8(0x00421D88, k.t2);
    Put8(game::kTwoModelFlag10, k.t10);
    Put8(game::kTwoModelFlag11, k.t11);
    // The three menu bytes are reached through this pointer, so it has to be laid along with them.
    Put32(game::kDataWord, kMenu);
    Put8(kMenu + 0x8628, k.b8628);
    Put8(kMenu + 0x8B50, k.b8b50);
    Put8(kMenu + 0x8BF0, k.b8bf0);
    std::vector<u32> before = GetWords(game::kPartListA, 14);
    EXPECT_EQ(Call(game::kConfirmMessage, {}, Returns::kWord).v0, k.notice != 0 ? 1u : 0u);
    std::vector<u32> expected = before;
    for (u32 w : k.cleared) expected[w] = 0xFFFFFFFF;
    // Comparing all 14 words also catches a clear of the wrong slot.
    EXPECT_EQ(GetWords(game::kPartListA, 14), expected);
    if (k.notice == 0) {
      EXPECT_TRUE(s.Calls(game::kOpenDialog).empty());
      EXPECT_TRUE(s.Calls(game::kThreeLineDialog).empty());
    } else if (k.notice == 2) {
      ASSERT_EQ(s.Calls(game::kThreeLineDialog).size(), 1u);
      ExpectMultiLine(s.Calls(game::kThreeLineDialog)[0].windows[0], Line(2), Line(3), 0);
    } else {
      ASSERT_EQ(s.Calls(game::kOpenDialog).size(), 1u);
      // The notice number is also the line number: notice 4 shows Line(4), centred at 5 + 4 = 9.0.
      ExpectOneLine(s.Calls(game::kOpenDialog)[0].windows[0], Line(k.notice), static_cast<float>(kG + k.notice));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
