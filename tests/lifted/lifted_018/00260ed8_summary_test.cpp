// The record summary screen's header panel contents and box texts. The panel through the real
// sprite writer with the send stood in for (the packet it is handed checked word for word
// against the game's table and the writer's vertex rule), the format and the text drawers stood
// in for (their registers, the colour quadword they are shown and the call sites); state 0
// drawing nothing. The boxes: the rows' labels, formats, values and positions, worked percentage
// cases as a table, the third box's flag count, the loop heads, and state 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBuffer0 = 0x00B00000, kBuffer1 = 0x00B10000;
constexpr u32 kElement = 0x00A00000;

// Red, green and blue come from these three shared words, while the fourth colour word comes from
// the element under test: +76 for the header, +60 for a box.
void LayCommon() {
  Put32(game::kTextColour, 200);
  Put32(0x00427204, 150);
  Put32(0x00427208, 100);
  Put32(game::kRecordWord, game::kPlayer2);
  // The poison makes a read from a wrong record offset show up as a wrong value, so a test has to
  // write the fields its routine reads.
  Poison(game::kPlayer2, 656);
  // Filled with 0 instead of the usual poison, so that the count box finds just the flags a case
  // sets.
  Poison(game::kFlagBytes, 40, 0);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 0x200);
  Poison(kBuffer1, 0x200);
}

// Strict stand-ins stay for the whole test, so every routine under test here runs for real.
void StandInTexts(StandIns& s) {
  s.Strict({game::kPanelDrawer, game::kDrawPanelTwo, game::kDrawPanelThree, game::kCountBox, game::kSpriteWriter});
  for (u32 a : {game::kSender, game::kSprintf, game::kFont1Right, game::kTitleText, game::kRightText}) {
    s.Add(a);
    // The sender's window is the whole packet, 12 quadwords or 192 bytes from the start of buffer
    // 1. The text drawers' window is the colour quadword that a2 points to, copied at the call
    // because it lives in the caller's stack frame. The format's a2 is a value to print, so its
    // window is not compared anywhere.
    s.Capture(a, {a == game::kSender ? StandIns::At(kBuffer1, 192) : StandIns::AtRegister(lifted::kA2, 16)});
  }
}

std::vector<u32> ColourOf(const RecordedCall& c) { return WordsOf(c.windows[0]); }

// Follows one header from element to output. The icon hangs off the pair at +0 and +4, (100, 50),
// and the two texts off the pair at +16 and +20, (120, 172), so a mix-up of the two positions
// shows in the numbers.
TEST(HeaderPanel, DrawsTheIconTheNumberAndTheText) {
  Rows rows({game::kPanelDrawer, game::kSpriteWriter});
  LayCommon();
  // Index 1 picks buffer 1 for the packet, which is why buffer 0 can sit in the snapshot of memory
  // that must not change.
  Put32(game::kBufferIndex, 1);
  // Words 0 to 3 and 4 to 7 travel as the two corners' UV quadwords. Words 2 and 3 also serve as
  // the icon's width and height, hence real sizes there and arbitrary distinct values elsewhere.
  PutWords(game::kIconSetup, {0x111, 0x222, 32, 24, 0x333, 0x444, 0x555, 0x666});
  PutF32(0x0044037C, 3.0f);
  Put32(game::kPlayer2, 0x80000005);  // passed on as a negative number
  Poison(kElement, 160);
  PutRecord(kElement, {F32(0, 100.0f), F32(4, 50.0f), F32(16, 120.0f), F32(20, 172.0f), U8(32, 3), U32(76, 77)});
  StandIns s;
  StandInTexts(s);
  MemorySnapshot before({{kElement, 160}, {game::kPlayer2, 656}, {kBuffer0, 0x200}});
  // The drawer's frame is 128 bytes: the colour quadword at +0, the formatted number at +16, and
  // the saved float registers from +96, 8 bytes apart.
  const u32 sp = kTestSp - 128;
  Call(game::kPanelDrawer, {kElement});
  EXPECT_EQ(before.Describe(), "");
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kSender, game::kSprintf, game::kFont1Right, game::kTitleText}));
  const RecordedCall& send = s.Calls(game::kSender)[0];
  // The sender receives the address just past the packet, not its start.
  EXPECT_EQ(send.Arg(0), kBuffer1 + 192);
  // The return addresses step by 8 through the drawer's call sites: +24 for the send, +32 for the
  // format, +40 for the number and +48 for the text.
  EXPECT_EQ(send.Ra(), game::kPanelDrawer + 24);
  const std::vector<u32> colour = {200, 150, 100, 77};
  // clang-format off
  const std::vector<u32> packet = {
      4, 0x10000000, 0xE, 0,                        // A+D tag, NLOOP 4
      0x30003, 0, 0x47, 0,                          // TEST_1
      0x48, 0, 0x42, 0,                             // ALPHA_1
      0, 0, 0x14, 0,                                // TEX1_1
      0x21412B30, 0x80079086, 0x06, 0,              // TEX0_1
      0x8002, 0x30AB4000, 0x513, 0,                 // the sprite tag
      0x111, 0x222, 32, 24,                         // first corner's UV quadword
      200, 150, 100, 77,                            // colour
      (108 + 1728) * 16, (55 * 8 + 1936 * 16), 3, 0,  // X = (x0 + 8) + 1728, Y = (y0 + 5) / 2 + 1936
      0x333, 0x444, 0x555, 0x666,                   // second corner's UV quadword
      200, 150, 100, 77,                            //
      (108 + 1728 + 32) * 16, (79 * 8 + 1936 * 16), 3, 0,
  };
  // clang-format on
  EXPECT_EQ(WordsOf(send.windows[0]), packet);
  const RecordedCall& format = s.Calls(game::kSprintf)[0];
  EXPECT_EQ(format.Arg(0), sp + 16);
  EXPECT_EQ(format.Arg(1), 0x004410F8u);
  EXPECT_EQ(format.Arg(2), Arg32(0x80000005));
  EXPECT_EQ(format.Ra(), game::kPanelDrawer + 32);
  const RecordedCall& number = s.Calls(game::kFont1Right)[0];
  const RecordedCall& text = s.Calls(game::kTitleText)[0];
  EXPECT_EQ(number.Arg(0), sp + 16);
  EXPECT_EQ(text.Arg(0), 0x00441100u);
  for (const RecordedCall* c : {&number, &text}) {
    EXPECT_EQ(c->Arg(1), 255u);
    EXPECT_EQ(c->Arg(2), sp);
    EXPECT_EQ(ColourOf(*c), colour);
    EXPECT_EQ(c->fpr[0], Bits(420.0f));  // (120 + 216) + 84
    EXPECT_EQ(c->fpr[2], Bits(3.0f));
  }
  // Both texts share x 420 and differ in height: 172 + 5 = 177 for the number and 172 + 10 = 182
  // for the fixed text.
  EXPECT_EQ(number.fpr[1], Bits(177.0f));
  EXPECT_EQ(text.fpr[1], Bits(182.0f));
  EXPECT_EQ(number.Ra(), game::kPanelDrawer + 40);
  EXPECT_EQ(text.Ra(), game::kPanelDrawer + 48);
  EXPECT_EQ(Get32(game::kBufferIndex), 1u);  // the stand-in send does not flip it
  EXPECT_EQ(Get32(sp + 96), FloatCanary(20));
  EXPECT_EQ(Get32(sp + 120), FloatCanary(23));
}

TEST(HeaderPanel, StateZeroDrawsNothing) {
  Rows rows({game::kPanelDrawer, game::kSpriteWriter});
  LayCommon();
  Put32(game::kBufferIndex, 0);
  Poison(kElement, 160);
  Put8(kElement + 32, 0);
  StandIns s;
  StandInTexts(s);
  // Stood in here, unlike in the test above, so that even a bare call to the sprite writer would
  // appear in the recorded order.
  s.Add(game::kSpriteWriter);
  MemorySnapshot before({{kElement, 160}, {kBuffer0, 0x200}, {kBuffer1, 0x200}, {game::kBufferIndex, 4}});
  Call(game::kPanelDrawer, {kElement});
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
}

// A box at (40, 212), 300 wide.
void LayBox(u32 state) {
  Poison(kElement, 112);
  PutRecord(kElement, {F32(16, 40.0f), F32(20, 212.0f), F32(24, 300.0f), U8(32, static_cast<u8>(state)),
                       U32(60, 90)});
}

// What differs between the two four-row boxes: the routine, its loop head, the address of its four
// label pointers, the addresses of its label and value depths, and the record offsets of its two
// tallies.
struct Member {
  u32 entry, head, labels, label_depth, value_depth, total, part;
};
// The label tables are adjacent: four pointers from 0x004281B8 end where the third panel's begin,
// and those end at 0x004281D8, the count box's single label pointer.
constexpr Member kMembers[] = {{game::kDrawPanelTwo, 0x00263088, 0x004281B8, 0x00440380, 0x00440384, 12, 14},
                               {game::kDrawPanelThree, 0x00263300, 0x004281C8, 0x00440388, 0x0044038C, 16, 18}};

// With a total of 3 and a part of 2 the rows print a fixed string, then 3, then 2 with 66 percent,
// then the remaining 1 with 34 percent. The last percentage is 100 - 66, not a division of its
// own, which would give 33.
TEST(SummaryBoxTexts, FourRowsOfLabelsAndValues) {
  Rows rows({game::kDrawPanelTwo, game::kDrawPanelThree});
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.entry);
    LayCommon();
    LayBox(1);
    // Label pointers 0x10 apart let each row's argument tell which table entry it came from.
    for (u32 j = 0; j < 4; ++j) Put32(m.labels + 4 * j, 0x00C00000 + 0x10 * j);
    PutF32(m.label_depth, 5.0f);
    PutF32(m.value_depth, 6.0f);
    Put16(game::kPlayer2 + m.total, 3);
    Put16(game::kPlayer2 + m.part, 2);
    StandIns s;
    StandInTexts(s);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kElement});
    LoopHeads heads(ctx);
    CallGuest(ctx, m.entry);
    // One charge of the loop head per row, the first pass included.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(4, m.head));
    const u32 sp = kTestSp - 336;
    const auto& labels = s.Calls(game::kTitleText);
    const auto& formats = s.Calls(game::kSprintf);
    const auto& values = s.Calls(game::kRightText);
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_EQ(formats.size(), 4u);
    ASSERT_EQ(values.size(), 4u);
    const u32 fmts[] = {0x004410D0, 0x00437F20, 0x00437F30, 0x00437F30};
    const u64 a2[] = {0x00441008, 3, 2, 1}, a3[] = {0, 0, 66, 34};  // a3 is not set in rows 0 and 1
    for (u32 j = 0; j < 4; ++j) {
      SCOPED_TRACE(j);
      // The first row sits 4 below the box top, 212 + 4 = 216, and the others follow 16 apart.
      // Labels start at 40 + 8 = 48, with rows 1 to 3 indented by a further 16, and values are
      // placed at the right edge less 8: 40 + 300 - 8 = 332.
      const float y = 216.0f + 16.0f * static_cast<float>(j);
      EXPECT_EQ(labels[j].Arg(0), 0x00C00000u + 0x10 * j);
      EXPECT_EQ(labels[j].fpr[0], Bits(j == 0 ? 48.0f : 64.0f));
      EXPECT_EQ(values[j].fpr[0], Bits(332.0f));
      EXPECT_EQ(labels[j].fpr[2], Bits(5.0f));
      EXPECT_EQ(values[j].fpr[2], Bits(6.0f));
      EXPECT_EQ(values[j].Arg(0), sp + 16);
      for (const RecordedCall* c : {&labels[j], &values[j]}) {
        EXPECT_EQ(c->fpr[1], Bits(y));
        EXPECT_EQ(c->Arg(1), 255u);
        EXPECT_EQ(c->Arg(2), sp);
        EXPECT_EQ(ColourOf(*c), (std::vector<u32>{200, 150, 100, 90}));
      }
      EXPECT_EQ(formats[j].Arg(0), sp + 16);
      EXPECT_EQ(formats[j].Arg(1), fmts[j]);
      EXPECT_EQ(formats[j].Arg(2), a2[j]);
      if (j >= 2) {
        EXPECT_EQ(formats[j].Arg(3), a3[j]);
      }
      // The rows run through one loop body, so the same three return addresses recur in each of
      // them.
      EXPECT_EQ(labels[j].Ra(), m.entry + 16);
      EXPECT_EQ(formats[j].Ra(), m.entry + 24);
      EXPECT_EQ(values[j].Ra(), m.entry + 32);
    }
    EXPECT_EQ(s.Order(), (std::vector<u32>{game::kTitleText, game::kSprintf, game::kRightText, game::kTitleText,
                                           game::kSprintf, game::kRightText, game::kTitleText, game::kSprintf,
                                           game::kRightText, game::kTitleText, game::kSprintf, game::kRightText}));
  }
}

// The edge cases of the percentage. 3 of 7 is 42.86 and is cut to 42, but 1 of 200, half a
// percent, shows as 1. Row 3 takes 100 less row 2's figure, so 7 of 5 gives 140 and -40. A total
// of 0 gives 0 in both rows, while the negative totals give 0 and 100.
TEST(SummaryBoxTexts, PercentagesOfTheTallies) {
  Rows rows({game::kDrawPanelTwo, game::kDrawPanelThree});
  struct Case {
    i32 t, p;
    i32 part, percent, rest, rest_percent;  // row 2's a2, a3; row 3's a2, a3
  };
  // clang-format off
  const Case cases[] = {
      {200, 1, 1, 1, 199, 99},  {3, 2, 2, 66, 1, 34},   {10, 0, 0, 0, 10, 100},   {0, 5, 5, 0, -5, 0},
      {-4, 1, 1, 0, -5, 100},   {5, 7, 7, 140, -2, -40}, {100, 100, 100, 100, 0, 0}, {7, 3, 3, 42, 4, 58},
      {-32768, -32768, -32768, 0, 0, 100},
  };
  // clang-format on
  for (const Member& m : kMembers) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << m.entry << " " << k.t << " " << k.p);
      LayCommon();
      LayBox(2);
      // The tallies are signed halfwords in the record: -4 is stored as 0xFFFC and must reach the
      // format sign-extended.
      Put16(game::kPlayer2 + m.total, static_cast<u16>(k.t));
      Put16(game::kPlayer2 + m.part, static_cast<u16>(k.p));
      StandIns s;
      StandInTexts(s);
      Call(m.entry, {kElement});
      const auto& formats = s.Calls(game::kSprintf);
      ASSERT_EQ(formats.size(), 4u);
      EXPECT_EQ(formats[1].Arg(2), Arg32(static_cast<u32>(k.t)));
      EXPECT_EQ(formats[2].Arg(2), Arg32(static_cast<u32>(k.part)));
      EXPECT_EQ(formats[2].Arg(3), Arg32(static_cast<u32>(k.percent)));
      EXPECT_EQ(formats[3].Arg(2), Arg32(static_cast<u32>(k.rest)));
      EXPECT_EQ(formats[3].Arg(3), Arg32(static_cast<u32>(k.rest_percent)));
    }
  }
}

// The count is the word at record +24 plus the number of flag bytes with bit 1 set, and the
// percentage is count x 100 / 66, truncated. In the first case 10 + 12 flags = 22, and 2200 / 66
// gives 33.
TEST(SummaryBoxTexts, TheThirdBoxCountsTheFlaggedEntries) {
  Rows rows({game::kCountBox});
  struct Case {
    u32 base;
    std::vector<u32> flagged;  // indices given 0x02 or 0xFF
    std::vector<u32> odd;      // indices given 0x01 or 0xFD (bit 1 clear)
    i32 percent, count;
  };
  // clang-format off
  const Case cases[] = {
      {10, {0, 3, 5, 8, 13, 21, 22, 30, 34, 37, 38, 39}, {1, 2}, 33, 22},
      {26, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
            28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39},
       {}, 100, 66},
      {0, {}, {0, 39}, 0, 0},
      {0xFFFFFFFF, {}, {}, -1, -1},              // -100 / 66 truncated toward zero
      {21474837, {}, {}, -32537630, 21474837},  // the product wraps to -2147483596
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    LayCommon();
    LayBox(1);
    Put32(0x004281D8, 0x00C00040);
    PutF32(0x00440390, 7.0f);
    PutF32(0x00440394, 8.0f);
    Put32(game::kPlayer2 + 24, k.base);
    // Alternating 0x02 with 0xFF, and 0x01 with 0xFD below, shows that bit 1 alone decides: a
    // non-zero byte without it does not count.
    for (size_t n = 0; n < k.flagged.size(); ++n) Put8(game::kFlagBytes + k.flagged[n], n % 2 ? 0xFF : 0x02);
    for (size_t n = 0; n < k.odd.size(); ++n) Put8(game::kFlagBytes + k.odd[n], n % 2 ? 0xFD : 0x01);
    StandIns s;
    StandInTexts(s);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kElement});
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kCountBox);
    // The first head is charged once, for the single row, and the second 40 times, once per flag
    // byte.
    std::vector<u32> expected_heads(41, 0x002635E0);
    expected_heads[0] = 0x00263568;
    EXPECT_EQ(heads.Heads(), expected_heads);
    const u32 sp = kTestSp - 288;
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTitleText, game::kSprintf, game::kRightText}));
    const RecordedCall& label = s.Calls(game::kTitleText)[0];
    const RecordedCall& format = s.Calls(game::kSprintf)[0];
    const RecordedCall& value = s.Calls(game::kRightText)[0];
    EXPECT_EQ(label.Arg(0), 0x00C00040u);
    EXPECT_EQ(label.fpr[0], Bits(48.0f));
    EXPECT_EQ(label.fpr[1], Bits(216.0f));
    EXPECT_EQ(label.fpr[2], Bits(7.0f));
    EXPECT_EQ(format.Arg(0), sp + 16);
    EXPECT_EQ(format.Arg(1), 0x00441108u);
    // The percentage comes first here and the count second, the reverse of the rows in the other
    // two boxes.
    EXPECT_EQ(format.Arg(2), Arg32(static_cast<u32>(k.percent)));
    EXPECT_EQ(format.Arg(3), Arg32(static_cast<u32>(k.count)));
    EXPECT_EQ(value.Arg(0), sp + 16);
    EXPECT_EQ(value.fpr[0], Bits(332.0f));
    EXPECT_EQ(value.fpr[1], Bits(216.0f));
    EXPECT_EQ(value.fpr[2], Bits(8.0f));
    for (const RecordedCall* c : {&label, &value}) {
      EXPECT_EQ(c->Arg(1), 255u);
      EXPECT_EQ(c->Arg(2), sp);
      EXPECT_EQ(ColourOf(*c), (std::vector<u32>{200, 150, 100, 90}));
    }
    EXPECT_EQ(label.Ra(), game::kCountBox + 16);
    EXPECT_EQ(format.Ra(), game::kCountBox + 24);
    EXPECT_EQ(value.Ra(), game::kCountBox + 32);
  }
}

TEST(SummaryBoxTexts, AClosedBoxGetsNoText) {
  Rows rows({game::kDrawPanelTwo, game::kDrawPanelThree, game::kCountBox});
  for (const auto& [entry, frame] :
       {std::pair{game::kDrawPanelTwo, 336u}, {game::kDrawPanelThree, 336u}, {game::kCountBox, 288u}}) {
    SCOPED_TRACE(entry);
    LayCommon();
    LayBox(0);
    // The frame area is part of the snapshot, so a closed box must return before it stores
    // anything there. Poisoning it first keeps leftovers of an earlier call from hiding a store of
    // the same value.
    Poison(kTestSp - frame, frame);
    StandIns s;
    StandInTexts(s);
    MemorySnapshot before({{kElement, 112}, {kTestSp - frame, frame}, {kBuffer0, 0x200}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kElement});
    LoopHeads heads(ctx);
    CallGuest(ctx, entry);
    EXPECT_TRUE(heads.Heads().empty());
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
