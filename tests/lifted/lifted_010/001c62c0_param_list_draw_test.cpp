// The parameter list panel's draw at its interface: every part slot and kind byte through a
// fixture of `ParamListCaseTable` (the case addresses the draw's cases serve) with recording
// stand-ins for the formatters, the arguments and call sites of each (t0 of slots 10 and 11 on
// both layers), the six-line cut, the layers skipped on alpha 0.0, -0.0 and flag -1, a part slot
// out of range, both layers at the same lines, the lines' placement by the real line routine and
// text width at each right edge, the table words outside the routine and at its last
// instruction, the registers it keeps, and the budget sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCaseAddresses[14] = {0x1c8d9c, 0x1c8ddc, 0x1c8e1c, 0x1c8f0c, 0x1c8f68, 0x1c8fac, 0x1c8fec,
                                    0x1c902c, 0x1c906c, 0x1c90ac, 0x1c91ac, 0x1c9308, 0x1c9468, 0x1c94e8};
constexpr u32 kFormatters[] = {0x0020F360, 0x0020F528, 0x0020F648, 0x0020F748, 0x0020F8D8, 0x0020F258,
                               0x0020F188, 0x0020EF98, 0x0020EE78, 0x0020EDA8, 0x0020EBC0, 0x0020E9E8,
                               0x0020E848, 0x0020E778, 0x0020E4E8, 0x0020E408, 0x0020E688, 0x0020E700,
                               0x0020E230, 0x0020E108, 0x0020DFF8};

void LayCases() {
  for (u32 k = 0; k < 14; ++k) Put32(game::kCases + 4 * k, kCaseAddresses[k]);
}

struct Layer {
  float alpha;
  i32 flag, slot;
};

// The panel record with its two layers; lines start at y 60; the right edges 600, 500, 400, 300.
u32 LayPanel(FixtureHeap& heap, Layer l0, Layer l1) {
  const u32 r = heap.Alloc(112);
  Poison(r, 112, 0xCD);
  PutF32(r + 92, 60.0f);
  PutF32(r + 96, l0.alpha);
  PutF32(r + 100, l1.alpha);
  Put32(r + 76, static_cast<u32>(l0.flag));
  Put32(r + 80, static_cast<u32>(l1.flag));
  Put32(r + 84, static_cast<u32>(l0.slot));
  Put32(r + 88, static_cast<u32>(l1.slot));
  Put32(game::kListPanel, r);
  PutF32(game::kLineRightEdge, 600.0f);
  PutF32(game::kSlot12Edge, 500.0f);
  PutF32(game::kSlot13Kind2Edge, 400.0f);
  PutF32(game::kSlot13Edge, 300.0f);
  return r;
}

// Formatters that give `lines` lines (text "AB") and then 0.
void AddFormatters(StandIns& s, u32 lines) {
  for (u32 f : kFormatters) {
    s.Add(f, [lines](lifted::Context& c) {
      const u32 line = static_cast<u32>(c.gpr[lifted::kA0]);
      if (line < lines) PutString(static_cast<u32>(c.gpr[lifted::kA3]), "AB");
      c.gpr[lifted::kV0] = line < lines ? 1 : 0;
    });
  }
}

// Which formatter each part slot and kind byte reaches, the line list's number in part slot order
// (which gives its call sites) and the record.
TEST(ParamListDraw, EverySlotAndKindReachesItsFormatter) {
  struct Case {
    u32 slot;
    int kind;  // -1: none
    u32 layer;
    u32 formatter;  // 0: no lines
    u32 list;
    u32 record;
  };
  // clang-format off
  const Case cases[] = {
      {0, -1, 0, 0x0020F360, 0, 0x004219A0},  {1, -1, 1, 0x0020F528, 1, 0x00421AE0 + 176},
      {2, 0, 0, 0x0020F648, 2, 0x00421C40},   {2, 1, 1, 0x0020F748, 3, 0x00421C40 + 192},
      {2, 2, 0, 0x0020F8D8, 4, 0x00421C40},   {2, 3, 0, 0, 0, 0x00421C40},
      {3, -1, 1, 0x0020F258, 5, 0x00421DC0 + 208}, {4, -1, 0, 0x0020F188, 6, 0x00421F60},
      {5, -1, 1, 0x0020EF98, 7, 0x00422080 + 208}, {6, -1, 0, 0x0020EE78, 8, 0x00422220},
      {7, -1, 1, 0x0020EDA8, 9, 0x00422340 + 144}, {8, -1, 0, 0x0020EBC0, 10, 0x00422460},
      {9, 2, 0, 0x0020E9E8, 11, 0x00422580},  {9, 3, 0, 0x0020E848, 12, 0x00422580},
      {9, 4, 1, 0x0020E848, 12, 0x00422580 + 144}, {9, 0, 0, 0x0020E778, 13, 0x00422580},
      {9, 1, 1, 0x0020E778, 13, 0x00422580 + 144}, {9, 5, 0, 0, 0, 0x00422580},
      {9, 255, 0, 0, 0, 0x00422580},
      {10, 0, 0, 0x0020E4E8, 14, 0x004226A0}, {10, 1, 1, 0x0020E408, 15, 0x004226A0 + 160},
      {10, 3, 0, 0x0020E688, 16, 0x004226A0}, {10, 4, 1, 0x0020E688, 16, 0x004226A0 + 160},
      {10, 2, 0, 0x0020E700, 17, 0x004226A0}, {10, 5, 0, 0, 0, 0x004226A0},
      {11, 0, 1, 0x0020E4E8, 18, 0x004227E0 + 160}, {11, 1, 0, 0x0020E408, 19, 0x004227E0},
      {11, 4, 0, 0x0020E688, 20, 0x004227E0}, {11, 2, 1, 0x0020E700, 21, 0x004227E0 + 160},
      {11, 7, 0, 0, 0, 0x004227E0},           {12, -1, 1, 0x0020E230, 22, 0x00422920 + 144},
      {13, 2, 0, 0x0020E108, 23, 0x00422A40}, {13, 0, 1, 0x0020DFF8, 24, 0x00422A40 + 176},
      {13, 9, 0, 0x0020DFF8, 24, 0x00422A40},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "slot " << t.slot << " kind " << t.kind << " layer " << t.layer);
    Rows rows({game::kListDraw});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(game::kParamLine);
    s.Add(game::kTextWidth, StandIns::Returns(24));
    s.Add(game::kDrawText);
    AddFormatters(s, 2);
    FixtureHeap heap;
    LayCases();
    const Layer on{128, 1, static_cast<i32>(t.slot)}, off{0, 1, 0};
    LayPanel(heap, t.layer == 0 ? on : off, t.layer == 1 ? on : off);
    if (t.kind >= 0) {
      const u32 offset = t.slot == 2 ? 136 : (t.slot == 10 || t.slot == 11) ? 129 : 128;
      Put8(t.record + offset, static_cast<u8>(t.kind));
    }
    Call(game::kListDraw, {56});
    if (t.formatter == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
      continue;
    }
    const bool own = t.slot >= 12;
    const u32 site = t.list < 22 ? game::kListDraw + 8 * (2 + 2 * t.list)
                                 : game::kListDraw + 8 * (46 + 3 * (t.list - 22));
    if (own) {
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, t.formatter, game::kTextWidth, game::kDrawText, t.formatter,
                               game::kTextWidth, game::kDrawText, t.formatter, game::kCloseSection}));
      EXPECT_EQ(s.Calls(game::kTextWidth)[0].Ra(), site + 16);
      EXPECT_EQ(s.Calls(game::kDrawText)[0].Ra(), site + 24);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, t.formatter, game::kParamLine, t.formatter, game::kParamLine,
                               t.formatter, game::kCloseSection}));
      EXPECT_EQ(s.Calls(game::kParamLine)[0].Ra(), site + 16);
    }
    for (u32 line = 0; line < 3; ++line) {
      const RecordedCall& f = s.Calls(t.formatter)[line];
      EXPECT_EQ(f.Arg(0), line);
      EXPECT_EQ(f.Arg(1), t.layer);
      EXPECT_EQ(f.Arg(2), t.record);
      EXPECT_EQ(f.Arg(3), game::kLineBuffer);
      if (t.slot == 10 || t.slot == 11) {
        EXPECT_EQ(f.Arg(4), t.slot == 10 ? 0x004226A0u : 0x004227E0u) << "element 0 on both layers";
      }
      EXPECT_EQ(f.Ra(), site + 8);
    }
  }
}

TEST(ParamListDraw, OpensAndClosesTheSectionAndSkipsEmptyLayers) {
  struct Case {
    const char* what;
    Layer l0, l1;
    bool written;
  };
  const Case cases[] = {
      {"alpha 0.0 (the fade-out's last frame)", {0, 1, 0}, {0, 1, 0}, false},
      {"alpha -0.0 and a flushed alpha", {-0.0f, 1, 0}, {1e-40f, 1, 0}, false},
      {"flag -1 with alphas set", {128, -1, 0}, {64, -1, 0}, false},
      {"part slot 14 and -1", {128, 1, 14}, {64, 1, -1}, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kListDraw});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(game::kParamLine);
    AddFormatters(s, 2);
    FixtureHeap heap;
    LayCases();
    const u32 r = LayPanel(heap, t.l0, t.l1);
    const MemorySnapshot before({{r, 112}});
    Call(game::kListDraw, {0});
    ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
    const RecordedCall& open = s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(open.Arg(0), 0x47u);
    EXPECT_EQ(open.Arg(1), 0x30000u);
    EXPECT_EQ(open.Arg(2), 5u);
    EXPECT_EQ(open.Arg(3), 1u);
    EXPECT_EQ(open.Ra(), game::kListDraw + 16);
    EXPECT_EQ(s.Calls(game::kCloseSection)[0].Ra(), game::kListDraw + 8 * 55 + 8);
    if (!t.written) {
      EXPECT_EQ(before.ChangesOutside({}), "");
    } else {
      EXPECT_EQ(Get32(r + 4), Bits(60.0f));
      EXPECT_EQ(Get32(r + 28), Bits(64.0f)) << "layer 1 last";
      EXPECT_EQ(Get32(r + 44), game::kLineBuffer);
      EXPECT_EQ(before.ChangesOutside({{r + 4, 4}, {r + 28, 4}, {r + 44, 4}}), "");
    }
  }
}

float F32At(const std::vector<u8>& b, u32 o) {
  u32 v = 0;
  for (u32 i = 0; i < 4; ++i) v |= u32{b[o + i]} << (8 * i);
  return Float(v);
}

// The lines through the real line routine and text width (4 for ' ', '$' and 'I', 12 for other
// bytes): right-aligned at each slot's edge, 16 apart, at most six; both layers at the same lines
// with their own alphas.
TEST(ParamListDraw, LinesAreRightAlignedSixteenApartAtMostSix) {
  struct Case {
    const char* what;
    Layer l0, l1;
    u8 kind13;
    float edge0, edge1;
  };
  const Case cases[] = {
      {"slots 0 and 12", {100, 1, 0}, {28, 1, 12}, 0, 600, 500},
      {"slot 13 kind 2 and slot 11", {100, 1, 13}, {28, 1, 11}, 2, 400, 600},
      {"slot 13 kind 0 and slot 5", {100, 1, 13}, {28, 1, 5}, 0, 300, 600},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kListDraw, game::kParamLine, game::kTextWidth});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
    s.Add(game::kDrawText);
    // Layer 0: "120" on every line asked for (a seventh would exist); layer 1: "I $" and "" then
    // the end.
    for (u32 f : kFormatters) {
      s.Add(f, [](lifted::Context& c) {
        const u32 line = static_cast<u32>(c.gpr[lifted::kA0]);
        const u32 layer = static_cast<u32>(c.gpr[lifted::kA1]);
        const u32 lines = layer == 0 ? 1000 : 2;
        const char* text = layer == 0 ? "120" : (line == 0 ? "I $" : "");
        if (line < lines) PutString(static_cast<u32>(c.gpr[lifted::kA3]), text);
        c.gpr[lifted::kV0] = line < lines ? 1 : 0;
      });
    }
    FixtureHeap heap;
    LayCases();
    Put8(game::kCategory13 + 128, t.kind13);
    const u32 r = LayPanel(heap, t.l0, t.l1);
    Call(game::kListDraw, {0});
    const auto& drawn = s.Calls(game::kDrawText);
    ASSERT_EQ(drawn.size(), 8u);
    for (u32 k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      const u32 line = k < 6 ? k : k - 6;
      const std::vector<u8>& b = drawn[k].windows[0];
      EXPECT_EQ(drawn[k].Arg(0), r);
      const float width = k < 6 ? 36.0f : (k == 6 ? 12.0f : 0.0f);
      EXPECT_EQ(F32At(b, 0), (k < 6 ? t.edge0 : t.edge1) - width);
      EXPECT_EQ(F32At(b, 4), 60.0f + 16.0f * static_cast<float>(line));
      EXPECT_EQ(F32At(b, 28), k < 6 ? 100.0f : 28.0f);
      EXPECT_EQ(Bits(F32At(b, 44)), game::kLineBuffer);
    }
    EXPECT_EQ(GetF32(r + 4), 60.0f + 32.0f) << "the empty line still moves down";
  }
}

// Table words: outside the routine a tail call with the frame given back; the last instruction
// gives the frame back and goes on at 0x1c9634; a word inside the first stretch runs the draw
// again from its start.
TEST(ParamListDraw, TableWordsOutsideAndAtTheEdgesOfTheRoutine) {
  struct Case {
    const char* what;
    u32 word, target;
  };
  const Case cases[] = {
      {"outside", 0x00300000, 0x00300000},
      {"below the routine", 0x001C8B34, 0x001C8B34},
      {"the last instruction", 0x001C9630, 0x001C9634},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kListDraw});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(t.target);
    FixtureHeap heap;
    LayCases();
    Put32(game::kCases + 4 * 3, t.word);
    LayPanel(heap, {128, 1, 3}, {0, 1, 0});
    const CallResult r = Call(game::kListDraw, {0});
    ASSERT_TRUE(CallsAre(s, {game::kOpenSection, t.target}));
    EXPECT_EQ(s.Calls(t.target)[0].Sp(), static_cast<u32>(r.ctx.gpr[lifted::kSp]));
  }
  Rows rows({game::kListDraw});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  AddFormatters(s, 1);
  s.Add(game::kParamLine);
  FixtureHeap heap;
  LayCases();
  Put32(game::kCases + 4 * 3, game::kListDraw + 12);
  Put32(game::kCases, kCaseAddresses[0]);
  const u32 r = LayPanel(heap, {128, 1, 3}, {0, 1, 0});
  // The second run finds layer 0 on slot 0.
  int opened = 0;
  s.Add(game::kOpenSection, [r, &opened](lifted::Context&) {
    if (++opened == 2) Put32(r + 84, 0);
  });
  Call(game::kListDraw, {0});
  EXPECT_TRUE(CallsAre(s, {game::kOpenSection, game::kOpenSection, 0x0020F360, game::kParamLine, 0x0020F360,
                           game::kCloseSection}));
}

// The registers the draw keeps, and the stack words it leaves.
TEST(ParamListDraw, KeepsSavedRegisters) {
  Rows rows({game::kListDraw});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(game::kParamLine);
  AddFormatters(s, 3);
  FixtureHeap heap;
  LayCases();
  LayPanel(heap, {128, 1, 10}, {64, 1, 4});
  lifted::Context ctx = NewGuestContext();
  for (u32 i = 0; i < 6; ++i) ctx.gpr[lifted::kS0 + i] = 0x1111 * (i + 1);
  const u64 sp = ctx.gpr[lifted::kSp];
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kListDraw);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(ctx.gpr[lifted::kS0 + i], 0x1111u * (i + 1)) << "s" << i;
  EXPECT_EQ(ctx.gpr[lifted::kSp], sp);
  EXPECT_EQ(s.Calls(0x0020E4E8).size(), 4u);
  EXPECT_EQ(s.Calls(0x0020F188).size(), 4u);
}

// Stopped at any one unit and resumed, the draw leaves what one run leaves; the units: the first
// stretch, slot 0's stretch and one more pass for each further line, one unit at the entry for
// the second layer, then slot 12's stretch and its passes.
TEST(ParamListDraw, TheBudgetSweep) {
  Rows rows({game::kListDraw});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(game::kParamLine);
  s.Add(game::kTextWidth, StandIns::Returns(24));
  s.Add(game::kDrawText);
  AddFormatters(s, 2);
  const auto units = BudgetSweep(
      [&s](lifted::Context& ctx) {
        FixtureHeap heap;
        LayCases();
        const u32 r = LayPanel(heap, {128, 1, 0}, {64, 1, 12});
        const size_t mark = s.Calls(0x0020F360).size() + s.Calls(0x0020E230).size();
        SetArgs(ctx, {0});
        CallGuest(ctx, game::kListDraw);
        std::string out = std::to_string(s.Calls(0x0020F360).size() + s.Calls(0x0020E230).size() - mark) + "\n";
        for (u8 b : GetBytes(r, 112)) out += std::to_string(b) + " ";
        return out;
      },
      game::kListDraw, game::kListDrawEnd);
  std::vector<u32> expected;
  for (u32 a = game::kListDraw; a < 0x1c8d9c; a += 4) expected.push_back(a);
  for (u32 a = 0x1c8d9c; a < 0x1c8ddc; a += 4) expected.push_back(a);
  expected.insert(expected.end(), 2, 0x1c8d9c);
  expected.push_back(game::kListDraw);
  for (u32 a = 0x1c9468; a < 0x1c94e8; a += 4) expected.push_back(a);
  expected.insert(expected.end(), 2, 0x1c9468);
  EXPECT_EQ(units, expected);
}

}  // namespace
}  // namespace zo2zori::testing
