// The message element builder: all 28 messages of both card slots in both screen states over a
// fixture layout table of the variant entries (the real text measurement, the window initialiser
// stood in for with the writes the routine makes), each element checked byte for byte and the
// rest of the work record left alone, against an independent model of the layout
// (00263698_message_model.py); a case worked out by hand and edge cases; table words inside a variant,
// inside the entry and outside the routine, and message numbers past the tables; the budget
// charged per variant and the budget sweep.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x4E00, kElements = kWork + 0x12F0;
constexpr u32 kTextPool = 0x00A10000;

// The variant entries, in the order A-N.
constexpr std::array<u32, 14> kVariants = {0x2646EC, 0x2646F4, 0x264700, 0x26470C, 0x264718, 0x26473C, 0x26474C,
                                           0x264758, 0x264768, 0x264780, 0x26479C, 0x2647B0, 0x2647C0, 0x2647CC};
// Instructions of each variant's code, up to the next entry (the last up to the join 0x2647dc).
constexpr std::array<i64, 14> kVariantUnits = {2, 3, 3, 3, 9, 4, 3, 4, 6, 7, 5, 4, 3, 4};
constexpr i64 kEntryUnits = 59, kJoinUnits = 121;

char Letter(u32 v) { return static_cast<char>('A' + v); }
u32 Element(u32 n) { return kElements + 384 * n; }

// Message n's variant in the fixture table: n mod 14, so every variant serves two messages.
u32 VariantOf(u32 n) { return n % 14; }

// The text of message n for slot s: digits (12.0 each) with a second line for every third
// message, so that widths fall on both sides of the 304.0 minimum.
std::string TextOf(u32 n, u32 s) {
  std::string t(n + 1 + 3 * s, '1');
  if (n % 3 == 0) t += "@/2";
  return t;
}
float WidthOf(u32 n, u32 s) { return 12.0f * static_cast<float>(n + 1 + 3 * s); }
float HeightOf(u32 n) { return n % 3 == 0 ? 48.0f : 24.0f; }

void LayFixture(u32 slot, u32 state) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put8(kWork + 0xDD6, slot);
  Put8(kWork + 0x0, state);
  for (u32 n = 0; n < 28; ++n) {
    for (u32 s = 0; s < 2; ++s) {
      const u32 text = kTextPool + 64 * (2 * n + s);
      PutString(text, TextOf(n, s));
      Put32(game::kTexts + 8 * n + 4 * s, text);
    }
    Put32(game::kLayoutTable + 4 * n, kVariants[VariantOf(n)]);
  }
  PutString(game::kWindowString, "win");
}

// The window initialiser's writes (the colours and strings left out): the rectangles, +96 16.0,
// +100 f16, the bytes +64, +66, +68, +69, +90, +92 = 0, +67 the kind, +89 = 1.
void StandInWindowInit(StandIns& s) {
  s.Add(game::kWindowInit, [](lifted::Context& c) {
    const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
    const u32 sp = static_cast<u32>(c.gpr[lifted::kSp]);
    Put32(e + 8, 0);
    Put32(e + 12, 0);
    for (u32 i = 0; i < 4; ++i) Put32(e + 16 + 4 * i, c.fpr[12 + i]);
    for (u32 i = 0; i < 3; ++i) Put32(e + 48 + 4 * i, c.fpr[17 + i]);
    Put32(e + 60, Get32(sp));
    PutF32(e + 96, 16.0f);
    Put32(e + 100, c.fpr[16]);
    for (u32 o : {64u, 66u, 68u, 69u, 90u, 92u}) Put8(e + o, 0);
    Put8(e + 67, static_cast<u32>(c.gpr[lifted::kA1]));
    Put8(e + 89, 1);
  });
}

// The element as the stand-in and the builder leave it, from a model row, over poison.
std::vector<u8> ExpectedElement(const std::vector<u32>& m) {
  std::vector<u8> e(384, 0xCD);
  const auto put32 = [&e](u32 o, u32 v) {
    for (u32 i = 0; i < 4; ++i) e[o + i] = static_cast<u8>(v >> (8 * i));
  };
  put32(8, 0);
  put32(12, 0);
  for (u32 i = 0; i < 4; ++i) put32(16 + 4 * i, m[6 + i]);
  for (u32 i = 0; i < 4; ++i) put32(48 + 4 * i, m[11 + i]);
  put32(96, 0x41800000);
  put32(100, m[10]);
  for (u32 o : {64u, 69u, 92u}) e[o] = 0;
  e[67] = static_cast<u8>(m[5]);
  e[90] = static_cast<u8>(m[1]);
  e[66] = static_cast<u8>(m[2]);
  e[68] = static_cast<u8>(m[3]);
  e[89] = m[4] != 0 ? 1 : 0;
  return e;
}

std::string ModelPath() {
  return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00263698_message_model.py";
}

TEST(MessageElementBuilder, EveryMessageOfBothSlotsAgreesWithTheModel) {
  Rows rows({game::kBuild, game::kMeasure});
  struct Run {
    u32 slot, state;
  };
  for (const Run run : {Run{0, 0}, Run{1, 2}}) {
    std::string input;
    for (u32 n = 0; n < 28; ++n) {
      char line[64];
      std::snprintf(line, sizeof line, "%c %u %g %g\\n", Letter(VariantOf(n)), run.state, WidthOf(n, run.slot),
                    HeightOf(n));
      input += line;
    }
    const auto model = HexRows(ModelText(ModelPath(), input));
    ASSERT_EQ(model.size(), 28u);
    for (u32 n = 0; n < 28; ++n) {
      SCOPED_TRACE("slot " + std::to_string(run.slot) + " message " + std::to_string(n));
      LayFixture(run.slot, run.state);
      StandIns s;
      StandInWindowInit(s);
      MemorySnapshot before({{kWork, kWorkBytes}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {n, 0x12345678});
      const GuestResult r = CallGuest(ctx, game::kBuild, Returns::kWord);
      EXPECT_EQ(r.v0, Element(n));
      const std::vector<u32>& m = model[n];
      ASSERT_EQ(m.size(), 15u);
      ASSERT_EQ(s.Calls(game::kWindowInit).size(), 1u);
      const RecordedCall& w = s.Calls(game::kWindowInit)[0];
      EXPECT_EQ(w.Ra(), game::kBuild + 24u);
      EXPECT_EQ(w.Arg(0), Element(n));
      EXPECT_EQ(w.Arg(1), m[5]);
      EXPECT_EQ(w.Arg(2), game::kWindowString);
      EXPECT_EQ(w.Arg(3), kTextPool + 64 * (2 * n + run.slot));
      for (u32 i = 0; i < 8; ++i) EXPECT_EQ(w.fpr[i], m[6 + i]) << "f" << 12 + i;
      EXPECT_EQ(w.Word(0), m[14]) << "the ninth argument";
      EXPECT_EQ(GetBytes(Element(n), 384), ExpectedElement(m));
      EXPECT_EQ(Get8(kWork + 0xDD7), n);
      EXPECT_EQ(before.ChangesOutside({{Element(n), 384}, {kWork + 0xDD7, 1}}), "");
    }
  }
}

// The measurement stood in for with a chosen text size.
void MeasuresAs(StandIns& s, float width, float height) {
  s.Add(game::kMeasure, [width, height](lifted::Context& c) {
    PutF32(static_cast<u32>(c.gpr[lifted::kA1]), width);
    PutF32(static_cast<u32>(c.gpr[lifted::kA2]), height);
  });
}

TEST(MessageElementBuilder, AHandWorkedCaseAndEdgeCases) {
  Rows rows({game::kBuild});
  struct Case {
    const char* what;
    u32 variant, state, n;
    float tw, th;
    u32 kind;
    std::array<float, 8> rect;  // text x, y, w, h, frame x, y, w; the ninth argument
    float ninth;
    u32 in_use, countdown, flag, keep_byte;
  };
  const Case cases[] = {
      {"a text 100 wide, variant D", 3, 0, 5, 100, 24, 3, {168, 188, 304, 72, 0, 160, 180, 320}, 88, 2, 15, 0, 1},
      {"empty text", 3, 0, 5, 0, 24, 3, {168, 188, 304, 72, 0, 160, 180, 320}, 88, 2, 15, 0, 1},
      {"width 300", 3, 0, 5, 300, 24, 3, {146, 188, 348, 72, 0, 138, 180, 364}, 88, 2, 15, 0, 1},
      {"variant E in state 2", 4, 2, 5, 100, 24, 3, {168, 248, 304, 72, 0, 160, 240, 320}, 88, 2, 0, 0, 1},
      {"variant E in state 3", 4, 3, 5, 100, 24, 3, {168, 188, 304, 72, 0, 160, 180, 320}, 88, 2, 0, 0, 1},
      {"kind 2 (G) 20 higher, 32 taller", 6, 0, 5, 100, 24, 1, {168, 168, 304, 72, 0, 160, 160, 320}, 120, 1, 0, 0, 1},
      {"variant B clears +89", 1, 0, 5, 100, 24, 3, {168, 188, 304, 72, 0, 160, 180, 320}, 88, 1, 15, 0, 0},
      {"variant A ignores the size", 0, 0, 5, 500, 96, 3, {140, 248, 360, 104, 0, 0, 0, 0}, 0, 2, 0, 0, 1},
      {"variant I at 248 with a band", 8, 0, 27, 100, 24, 1, {168, 248, 304, 72, 0, 160, 240, 320}, 120, 1, 0, 1, 1},
      {"variant M", 12, 0, 27, 100, 48, 1, {168, 156, 304, 96, 0, 160, 148, 320}, 144, 2, 45, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayFixture(0, k.state);
    Put32(game::kLayoutTable + 4 * k.n, kVariants[k.variant]);
    StandIns s;
    s.Strict({game::kBuild});
    MeasuresAs(s, k.tw, k.th);
    StandInWindowInit(s);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.n});
    const GuestResult r = CallGuest(ctx, game::kBuild, Returns::kWord);
    EXPECT_EQ(r.v0, Element(k.n));
    ASSERT_TRUE(CallsAre(s, {game::kMeasure, game::kWindowInit}));
    const RecordedCall& m = s.Calls(game::kMeasure)[0];
    EXPECT_EQ(m.Ra(), game::kBuild + 16u);
    EXPECT_EQ(m.Arg(0), kTextPool + 64 * (2 * k.n));
    EXPECT_EQ(m.Arg(1), m.Sp() + 16u);
    EXPECT_EQ(m.Arg(2), m.Sp() + 20u);
    EXPECT_EQ(m.Sp(), kTestSp - 176u);
    const RecordedCall& w = s.Calls(game::kWindowInit)[0];
    EXPECT_EQ(w.Arg(1), k.kind);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Float(w.fpr[i]), k.rect[i]) << "f" << 12 + i;
    EXPECT_EQ(Float(w.Word(0)), k.ninth);
    const u32 e = Element(k.n);
    EXPECT_EQ(Get8(e + 90), k.in_use);
    EXPECT_EQ(Get8(e + 66), k.countdown);
    EXPECT_EQ(Get8(e + 68), k.flag);
    EXPECT_EQ(Get8(e + 89), k.keep_byte);
    EXPECT_EQ(Get8(kWork + 0xDD7), k.n);
  }
  EXPECT_EQ(Element(27), kWork + 0x3B70);
}

TEST(MessageElementBuilder, TableWordsInsideAVariantEnterItAndOthersStopOrJump) {
  Rows rows({game::kBuild});
  // A word two instructions into variant K: K's values.
  {
    LayFixture(0, 0);
    Put32(game::kLayoutTable + 4 * 3, kVariants[10] + 8);
    StandIns s;
    MeasuresAs(s, 100, 24);
    StandInWindowInit(s);
    lifted::Context ctx = NewGuestContext();
    ctx.budget = kTestBudget;
    SetArgs(ctx, {3});
    CallGuest(ctx, game::kBuild, Returns::kWord);
    EXPECT_EQ(Float(s.Calls(game::kWindowInit)[0].fpr[1]), 248.0f);
    EXPECT_EQ(Get8(Element(3) + 66), 15u);
    EXPECT_EQ(kTestBudget - ctx.budget, kEntryUnits + kVariantUnits[10] - 2 + kJoinUnits);
  }
  // A word past the routine: a jump there with the frame open, ra the measurement's return.
  {
    constexpr u32 kElsewhere = 0x00250000;
    LayFixture(0, 0);
    Put32(game::kLayoutTable + 4 * 3, kElsewhere);
    StandIns s;
    MeasuresAs(s, 100, 24);
    s.Add(kElsewhere);
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {3});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kBuild, Returns::kNothing, &slips);
    ASSERT_TRUE(CallsAre(s, {game::kMeasure, kElsewhere}));
    EXPECT_EQ(s.Calls(kElsewhere)[0].Sp(), kTestSp - 176u);
    EXPECT_EQ(s.Calls(kElsewhere)[0].Ra(), game::kBuild + 16u);
    EXPECT_EQ(before.Describe(), "");
  }
  // A word inside the entry's stretch or at the join, and message numbers past the tables, stop.
  struct Stop {
    u32 n, word;
    const char* text;
  };
  for (const Stop k : {Stop{3, game::kBuild + 0x40, "case 2508352"}, Stop{3, 0x2647DC, "case 2508764"},
                       Stop{28, 0, "case 28"}, Stop{0xFFFFFFFF, 0, "case 4294967295"}}) {
    SCOPED_TRACE(k.text);
    LayFixture(0, 0);
    if (k.word != 0) Put32(game::kLayoutTable + 4 * k.n, k.word);
    StandIns s;
    MeasuresAs(s, 100, 24);
    MemorySnapshot before({{kWork, kWorkBytes}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.n});
    std::string text;
    try {
      CallGuest(ctx, game::kBuild);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("0x00264600"), std::string::npos) << text;
    EXPECT_NE(text.find(k.text), std::string::npos) << text;
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(s.Calls(game::kMeasure).size(), k.word != 0 ? 1u : 0u);
  }
}

TEST(MessageElementBuilder, ChargesTheEntryItsVariantAndTheJoin) {
  Rows rows({game::kBuild});
  for (u32 v = 0; v < 14; ++v) {
    SCOPED_TRACE(Letter(v));
    LayFixture(0, 0);
    Put32(game::kLayoutTable + 4 * 7, kVariants[v]);
    StandIns s;
    MeasuresAs(s, 100, 24);
    StandInWindowInit(s);
    lifted::Context ctx = NewGuestContext();
    ctx.budget = kTestBudget;
    SetArgs(ctx, {7});
    CallGuest(ctx, game::kBuild, Returns::kWord);
    EXPECT_EQ(kTestBudget - ctx.budget, kEntryUnits + kVariantUnits[v] + kJoinUnits);
  }
}

TEST(MessageElementBuilder, StoppedAtAnyUnitAndResumedItBuildsAsInOneRun) {
  Rows rows({game::kBuild});
  for (const u32 n : {4u, 13u, 20u}) {
    SCOPED_TRACE(n);
    const auto run = [n](lifted::Context& ctx) {
      LayFixture(1, 2);
      StandIns s;
      MeasuresAs(s, WidthOf(n, 1), HeightOf(n));
      StandInWindowInit(s);
      SetArgs(ctx, {n});
      const GuestResult r = CallGuest(ctx, game::kBuild, Returns::kWord);
      std::string out = std::to_string(r.v0);
      for (const u8 b : GetBytes(Element(n), 384)) out += " " + std::to_string(b);
      return out;
    };
    BudgetSweep(run, game::kBuild, game::kCardStep);
  }
}

}  // namespace
}  // namespace zo2zori::testing
