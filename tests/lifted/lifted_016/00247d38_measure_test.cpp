// The menu text measurement: texts of every class (line breaks, icons, dropped '@', two-byte
// characters, blanks, the table's range, other bytes, the end after '@' or a lead byte) against an
// independent model of the advance rules (00247d38_measure_model.py) over a fixture width table of
// the game's case addresses; cases worked out by hand; the registers it leaves; table words at the empty
// step, inside a case's stretch and outside the routine; the budget charged; and the budget sweep.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00247d38_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kText = 0x00360000, kWidth = 0x00361000, kHeight = 0x00361004;

// The fixture table: 'I', 'l' and 'j' narrow ('j' through the empty step), 'M', 'W' and 'm'
// middle, the rest wide; as the model's class letters.
std::string LayWidthTable() {
  std::string classes;
  for (u32 ch = 0x49; ch <= 0x74; ++ch) {
    u32 target = game::kMeasureWide;
    char cls = 'w';
    if (ch == 'I' || ch == 'l') target = game::kMeasureNarrow, cls = 'n';
    if (ch == 'j') target = game::kMeasureEmpty, cls = 'n';
    if (ch == 'M' || ch == 'W' || ch == 'm') target = game::kMeasureMiddle, cls = 'm';
    Put32(game::kWidthTable + 4 * (ch - 0x49), target);
    classes += cls;
  }
  return classes;
}

struct Measured {
  float width, height;
  lifted::Context ctx;
};
Measured Measure(const std::string& text) {
  PutString(kText, text);
  Poison(kWidth, 16);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kText, kWidth, kHeight});
  CallGuest(ctx, game::kMeasure);
  return {GetF32(kWidth), GetF32(kHeight), ctx};
}

TEST(MenuTextMeasure, HandWorkedCases) {
  Rows rows({game::kMeasure});
  LayWidthTable();
  struct Case {
    std::string text;
    float width, height;
  };
  // clang-format off
  const Case cases[] = {
      {"", 0, 24},           {"12", 24, 24},          {"AB@/CDE", 36, 48},      {"12@/", 24, 48},
      {"@/@/", 0, 72},       {"@A@D", 48, 24},        {"@E1", 24, 24},          {"@@/", 24, 24},
      {"\x82\xA0", 24, 24},  {"\x81\x40", 24, 24},    {"\x80\x41\xA0\x41\xFF\x41", 72, 24},
      {"\xA1\xDF", 24, 24},  {"1234@/1", 48, 48},     {"12@/34", 24, 48},       {"1@", 12, 24},
      {"1\x81", 36, 24},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const Measured m = Measure(k.text);
    EXPECT_EQ(m.width, k.width);
    EXPECT_EQ(m.height, k.height);
  }
}

TEST(MenuTextMeasure, TextsOfEveryClassAgreeWithTheModel) {
  Rows rows({game::kMeasure});
  const std::string classes = LayWidthTable();
  // clang-format off
  const std::vector<std::string> texts = {
      "IIlj",         "MWm mmm",      "Hello World",    "Il@/jj@/MMMM",     "@I@M@@",
      "\x82\xA0I\x81\x40M", "t\x74u\x75\x48H", "@B text @C@/@D", "@Z@jI",         "ab@/@/cd@",
      "\xE0\x9F\x88", "~!#$%^&*()",   "\x01\x1F\x7F\xA1\xDF", "line@/longer line@/x",
  };
  // clang-format on
  std::vector<std::string> commands;
  for (const std::string& t : texts) {
    std::string line = classes;
    for (const unsigned char b : t) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %x", b);
      line += hex;
    }
    commands.push_back(line);
  }
  const auto rows_out =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00247d38_measure_model.py", commands);
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    ASSERT_EQ(rows_out[i].size(), 2u);
    Measure(texts[i]);
    EXPECT_EQ(Get32(kWidth), rows_out[i][0]);
    EXPECT_EQ(Get32(kHeight), rows_out[i][1]);
  }
}

TEST(MenuTextMeasure, LeavesItsRegistersAsTheGameDoes) {
  Rows rows({game::kMeasure});
  LayWidthTable();
  const Measured m = Measure("12@/345");
  EXPECT_EQ(m.ctx.gpr[lifted::kV0], 0u);
  EXPECT_EQ(m.ctx.gpr[lifted::kV1], 0u);
  EXPECT_EQ(m.ctx.gpr[lifted::kA3], kText + 7) << "at the terminating zero";
  EXPECT_EQ(m.ctx.gpr[lifted::kT0], 2u);
  EXPECT_EQ(Float(m.ctx.fpr[0]), 48.0f);
  EXPECT_EQ(Float(m.ctx.fpr[1]), 24.0f);
  EXPECT_EQ(Float(m.ctx.fpr[2]), 36.0f);
  EXPECT_EQ(GetBytes(kWidth + 8, 8), std::vector<u8>(8, 0xCD)) << "only the two words";
}

TEST(MenuTextMeasure, TableWordsInsideACaseEnterItAndOutsideAreJumps) {
  Rows rows({game::kMeasure});
  LayWidthTable();
  // 'K' to inside the 10.0 case, 'L' to inside the 12.0 case: each still adds its case's width.
  Put32(game::kWidthTable + 4 * ('K' - 0x49), game::kMeasureMiddle + 8);
  Put32(game::kWidthTable + 4 * ('L' - 0x49), game::kMeasureWide + 40);
  lifted::Context ctx = NewGuestContext();
  PutString(kText, "K");
  SetArgs(ctx, {kText, kWidth, kHeight});
  CallGuest(ctx, game::kMeasure);
  EXPECT_EQ(GetF32(kWidth), 10.0f);
  PutString(kText, "LL");
  SetArgs(ctx, {kText, kWidth, kHeight});
  CallGuest(ctx, game::kMeasure);
  EXPECT_EQ(GetF32(kWidth), 24.0f);
  // A word past the routine: a tail jump with the scan's state in the registers.
  constexpr u32 kElsewhere = 0x00250000;
  Put32(game::kWidthTable + 4 * ('N' - 0x49), kElsewhere);
  StandIns s;
  s.Add(kElsewhere);
  Poison(kWidth, 8);
  PutString(kText, "12 N");
  SetArgs(ctx, {kText, kWidth, kHeight});
  CallGuest(ctx, game::kMeasure);
  ASSERT_EQ(s.Calls(kElsewhere).size(), 1u);
  const RecordedCall& r = s.Calls(kElsewhere)[0];
  EXPECT_EQ(r.Ra(), kReturnSentinel);
  EXPECT_EQ(r.gpr[lifted::kA3], kText + 3);
  EXPECT_EQ(r.gpr[lifted::kT0], 0u);
  EXPECT_EQ(GetBytes(kWidth, 8), std::vector<u8>(8, 0xCD)) << "nothing stored";
}

TEST(MenuTextMeasure, ChargesItsStretchesAndLoopPasses) {
  Rows rows({game::kMeasure});
  LayWidthTable();
  struct Case {
    std::string text;
    i64 units;
  };
  // The entry's stretch 77 units; a further pass 1; the 6.0 and 10.0 cases 4 each, the empty step
  // 1 more; the 12.0 case 24.
  const Case cases[] = {
      {"", 77},
      {"I", 77 + 4},
      {"j", 77 + 1 + 4},
      {"M", 77 + 4},
      {"1", 77 + 24},
      {" \x82\xA0", 77 + 1},
      {"I1@/M", 77 + 4 + 1 + 24 + 1 + 1 + 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    PutString(kText, k.text);
    lifted::Context ctx = NewGuestContext();
    ctx.budget = kTestBudget;
    SetArgs(ctx, {kText, kWidth, kHeight});
    CallGuest(ctx, game::kMeasure);
    EXPECT_EQ(kTestBudget - ctx.budget, k.units);
  }
}

TEST(MenuTextMeasure, StoppedAtAnyUnitAndResumedItMeasuresAsInOneRun) {
  Rows rows({game::kMeasure});
  LayWidthTable();
  const auto run = [](lifted::Context& ctx) {
    PutString(kText, "Ij1 @A\x81\x40@/M@Z");
    Poison(kWidth, 8);
    SetArgs(ctx, {kText, kWidth, kHeight});
    CallGuest(ctx, game::kMeasure);
    char out[64];
    std::snprintf(out, sizeof out, "%08x %08x", Get32(kWidth), Get32(kHeight));
    return std::string(out);
  };
  BudgetSweep(run, game::kMeasure, game::kSmallText);
}

}  // namespace
}  // namespace zo2zori::testing
