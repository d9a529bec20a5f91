// The second parameter list panel's draw and row drawer at their interface: every category and
// variant through a fixture of the category table (the case addresses the draw's cases serve)
// with recording stand-ins for the formatters, the arguments and call sites of each, the 20-row
// cut, the layers skipped on alpha 0.0, -0.0 and content -1, an out-of-range category, both
// layers at the same rows, the rows' placement by the real text width, a table word outside the
// routine, and the budget sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kCaseAddresses[15] = {0x1ca164, 0x1ca1a4, 0x1ca1e4, 0x1ca2d4, 0x1ca314, 0x1ca354, 0x1ca394, 0x1ca3d4,
                                    0x1ca414, 0x1ca454, 0x1ca554, 0x1ca6b0, 0x1ca810, 0x1ca854, 0x1ca8f4};
constexpr u32 kFormatters[] = {0x002122E0, 0x00212710, 0x00212950, 0x00212B10, 0x00212F38, 0x00212048,
                               0x00211EE8, 0x00211BA0, 0x00211A30, 0x00211918, 0x002114A8, 0x00210B88,
                               0x002110B0, 0x00210CE8, 0x00210518, 0x00210338, 0x00210A68, 0x00210938,
                               0x0020FEC0, 0x0020FC88, 0x0020FA68, 0x002131A8};

void LayCases() {
  PutJumpTable(game::kCategoryCases, {kCaseAddresses[0], kCaseAddresses[1], kCaseAddresses[2], kCaseAddresses[3],
                        kCaseAddresses[4], kCaseAddresses[5], kCaseAddresses[6], kCaseAddresses[7],
                        kCaseAddresses[8], kCaseAddresses[9], kCaseAddresses[10], kCaseAddresses[11],
                        kCaseAddresses[12], kCaseAddresses[13], kCaseAddresses[14]});
}

struct Layer {
  float alpha;
  i32 content, category;
};

// The panel record with its two layers; rows start at y 60.
u32 LayPanel(FixtureHeap& heap, Layer l0, Layer l1) {
  const u32 r = heap.Alloc(112);
  Poison(r, 112, 0xCD);
  PutF32(r + 92, 60.0f);
  PutF32(r + 96, l0.alpha);
  PutF32(r + 100, l1.alpha);
  Put32(r + 76, static_cast<u32>(l0.content));
  Put32(r + 80, static_cast<u32>(l1.content));
  Put32(r + 84, static_cast<u32>(l0.category));
  Put32(r + 88, static_cast<u32>(l1.category));
  Put32(game::kListWord, r);
  PutF32(game::kRowRightEdge, 600.0f);
  return r;
}

// Formatters that give `rows` rows (text "AB") and then 0.
void AddFormatters(StandIns& s, u32 rows, u32 skip = 0) {
  for (u32 f : kFormatters) {
    if (f == skip) continue;
    s.Add(f, [rows](lifted::Context& c) {
      const u32 row = static_cast<u32>(c.gpr[lifted::kA0]);
      if (row < rows) PutString(static_cast<u32>(c.gpr[lifted::kA3]), "AB");
      c.gpr[lifted::kV0] = row < rows ? 1 : 0;
    });
  }
}

// Which formatter each category and variant reaches, its row list's number in category order
// (which gives its call site) and the record.
TEST(ParamRows, EveryCategoryAndVariantReachesItsFormatter) {
  struct Case {
    u32 category;
    int variant;  // -1: none
    u32 layer;
    u32 formatter;  // 0: no rows
    u32 list;
    u32 record;
  };
  // clang-format off
  const Case cases[] = {
      {0, -1, 0, 0x002122E0, 0, 0x004219A0},  {1, -1, 1, 0x00212710, 1, 0x00421AE0 + 176},
      {2, 0, 0, 0x00212950, 2, 0x00421C40},   {2, 1, 1, 0x00212B10, 3, 0x00421C40 + 192},
      {2, 2, 0, 0x00212F38, 4, 0x00421C40},   {2, 3, 0, 0, 0, 0x00421C40},
      {3, -1, 1, 0x00212048, 5, 0x00421DC0 + 208}, {4, -1, 0, 0x00211EE8, 6, 0x00421F60},
      {5, -1, 1, 0x00211BA0, 7, 0x00422080 + 208}, {6, -1, 0, 0x00211A30, 8, 0x00422220},
      {7, -1, 1, 0x00211918, 9, 0x00422340 + 144}, {8, -1, 0, 0x002114A8, 10, 0x00422460},
      {9, 0, 0, 0x00210B88, 11, 0x00422580},  {9, 1, 1, 0x00210B88, 11, 0x00422580 + 144},
      {9, 2, 0, 0x002110B0, 12, 0x00422580},  {9, 3, 0, 0x00210CE8, 13, 0x00422580},
      {9, 4, 1, 0x00210CE8, 13, 0x00422580 + 144}, {9, 5, 0, 0, 0, 0x00422580},
      {10, 0, 0, 0x00210518, 14, 0x004226A0}, {10, 1, 1, 0x00210338, 15, 0x004226A0 + 160},
      {10, 2, 0, 0x00210A68, 16, 0x004226A0}, {10, 3, 0, 0x00210938, 17, 0x004226A0},
      {10, 4, 1, 0x00210938, 17, 0x004226A0 + 160}, {10, 5, 0, 0, 0, 0x004226A0},
      {11, 0, 1, 0x00210518, 18, 0x004227E0 + 160}, {11, 1, 0, 0x00210338, 19, 0x004227E0},
      {11, 2, 0, 0x00210A68, 20, 0x004227E0}, {11, 4, 0, 0x00210938, 21, 0x004227E0},
      {11, 7, 0, 0, 0, 0x004227E0},           {12, -1, 1, 0x0020FEC0, 22, 0x00422920 + 144},
      {13, 2, 0, 0x0020FC88, 23, 0x00422A40}, {13, 0, 1, 0x0020FA68, 24, 0x00422A40 + 176},
      {13, 9, 0, 0x0020FA68, 24, 0x00422A40}, {14, -1, 0, 0x002131A8, 25, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "category " << t.category << " variant " << t.variant << " layer "
                                      << t.layer);
    Rows rows({game::kDrawStart});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(game::kRowDrawer);
    AddFormatters(s, 2);
    FixtureHeap heap;
    LayCases();
    const Layer on{128, 1, static_cast<i32>(t.category)}, off{0, 1, 0};
    LayPanel(heap, t.layer == 0 ? on : off, t.layer == 1 ? on : off);
    if (t.variant >= 0) {
      const u32 offset = t.category == 2 ? 136 : (t.category == 10 || t.category == 11) ? 129 : 128;
      Put8(t.record + offset, static_cast<u8>(t.variant));
    }
    Call(game::kDrawStart, {99});
    if (t.formatter == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kOpenSection, t.formatter, game::kRowDrawer, t.formatter, game::kRowDrawer,
                             t.formatter, game::kCloseSection}));
    for (u32 row = 0; row < 3; ++row) {
      const RecordedCall& f = s.Calls(t.formatter)[row];
      EXPECT_EQ(f.Arg(0), row);
      EXPECT_EQ(f.Arg(1), t.layer);
      if (t.category != 14) {
        EXPECT_EQ(f.Arg(2), t.record);
      }
      EXPECT_EQ(f.Arg(3), game::kRowText);
      if (t.category == 10 || t.category == 11) {
        EXPECT_EQ(f.Arg(4), t.category == 10 ? 0x004226A0u : 0x004227E0u);
      }
      EXPECT_EQ(f.Ra(), game::kDrawStart + 8 * (2 + 2 * t.list) + 8);
    }
    EXPECT_EQ(s.Calls(game::kRowDrawer)[0].Ra(), game::kDrawStart + 8 * (3 + 2 * t.list) + 8);
  }
}

TEST(ParamRows, OpensAndClosesTheSectionAndSkipsEmptyLayers) {
  struct Case {
    const char* what;
    Layer l0, l1;
    bool written;
  };
  const Case cases[] = {
      {"alpha 0.0", {0, 1, 0}, {0, 1, 0}, false},
      {"alpha -0.0 and a flushed alpha", {-0.0f, 1, 0}, {1e-40f, 1, 0}, false},
      {"content -1", {128, -1, 0}, {64, -1, 0}, false},
      {"category 15 and -1", {128, 1, 15}, {64, 1, -1}, true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    Rows rows({game::kDrawStart});
    StandIns s;
    s.Add(game::kOpenSection);
    s.Add(game::kCloseSection);
    s.Add(game::kRowDrawer);
    AddFormatters(s, 2);
    FixtureHeap heap;
    LayCases();
    const u32 r = LayPanel(heap, t.l0, t.l1);
    const MemorySnapshot before({{r, 112}});
    Call(game::kDrawStart, {0});
    ASSERT_TRUE(CallsAre(s, {game::kOpenSection, game::kCloseSection}));
    const RecordedCall& open = s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(open.Arg(0), 0x47u);
    EXPECT_EQ(open.Arg(1), 0x30000u);
    EXPECT_EQ(open.Arg(2), 5u);
    EXPECT_EQ(open.Arg(3), 1u);
    EXPECT_EQ(open.Ra(), game::kDrawStart + 16);
    EXPECT_EQ(s.Calls(game::kCloseSection)[0].Ra(), game::kDrawStart + 8 * 54 + 8);
    if (!t.written) {
      EXPECT_EQ(before.ChangesOutside({}), "");
    } else {
      EXPECT_EQ(Get32(r + 4), Bits(60.0f));
      EXPECT_EQ(Get32(r + 28), Bits(64.0f)) << "layer 1 last";
      EXPECT_EQ(Get32(r + 44), game::kRowText);
      EXPECT_EQ(before.ChangesOutside({{r + 4, 4}, {r + 28, 4}, {r + 44, 4}}), "");
    }
  }
}

// The rows through the real row drawer and text width: right-aligned, 16 apart, at most 20;
// both layers at the same rows with their own alphas.
TEST(ParamRows, RowsAreRightAlignedSixteenApartAtMostTwenty) {
  Rows rows({game::kDrawStart, game::kRowDrawer, game::kTextWidth});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
  s.Add(game::kDrawText);
  AddFormatters(s, 1000, 0x00212710);
  s.Add(0x00212710, [](lifted::Context& c) {  // category 1: "I AM" and "" then the end
    const u32 row = static_cast<u32>(c.gpr[lifted::kA0]);
    if (row < 2) PutString(static_cast<u32>(c.gpr[lifted::kA3]), row == 0 ? "I AM" : "");
    c.gpr[lifted::kV0] = row < 2 ? 1 : 0;
  });
  FixtureHeap heap;
  LayCases();
  const u32 r = LayPanel(heap, {100, 1, 0}, {28, 1, 1});
  Call(game::kDrawStart, {0});
  EXPECT_EQ(s.Calls(0x002122E0).size(), 20u) << "row 20 never asked for";
  const auto& drawn = s.Calls(game::kDrawText);
  ASSERT_EQ(drawn.size(), 22u);
  for (u32 k = 0; k < 22; ++k) {
    SCOPED_TRACE(k);
    const u32 row = k < 20 ? k : k - 20;
    const std::vector<u8>& b = drawn[k].windows[0];
    auto f32 = [&b](u32 o) {
      u32 v = 0;
      for (u32 i = 0; i < 4; ++i) v |= u32{b[o + i]} << (8 * i);
      return Float(v);
    };
    EXPECT_EQ(drawn[k].Arg(0), r);
    const float width = k < 20 ? 24.0f : (k == 20 ? 32.0f : 0.0f);
    EXPECT_EQ(f32(0), 600.0f - width);
    EXPECT_EQ(f32(4), 60.0f + 16.0f * static_cast<float>(row));
    EXPECT_EQ(f32(28), k < 20 ? 100.0f : 28.0f);
    EXPECT_EQ(drawn[k].Ra(), game::kRowDrawer + 24);
  }
  EXPECT_EQ(GetF32(r + 4), 60.0f + 32.0f) << "the empty row still moves down";
}

// A table word outside the routine leaves it as a tail call.
TEST(ParamRows, ATableWordOutsideTheRoutineIsATailCall) {
  Rows rows({game::kDrawStart});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(0x00300000);
  FixtureHeap heap;
  LayCases();
  Put32(game::kCategoryCases + 4 * 3, 0x00300000);
  LayPanel(heap, {128, 1, 3}, {0, 1, 0});
  const CallResult r = Call(game::kDrawStart, {0});
  ASSERT_TRUE(CallsAre(s, {game::kOpenSection, 0x00300000}));
  EXPECT_EQ(s.Calls(0x00300000)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(0x00300000)[0].Sp(), static_cast<u32>(r.ctx.gpr[lifted::kSp]));
}

// Stopped at any one unit and resumed, the draw leaves what one run leaves; the units: the first
// stretch, category 0's stretch and one more pass for each further row, one unit at the entry
// for the second layer, then category 12's stretch and its passes.
TEST(ParamRows, TheBudgetSweep) {
  Rows rows({game::kDrawStart});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Add(game::kRowDrawer);
  AddFormatters(s, 2);
  const auto units = BudgetSweep(
      [&s](lifted::Context& ctx) {
        FixtureHeap heap;
        LayCases();
        const u32 r = LayPanel(heap, {128, 1, 0}, {64, 1, 12});
        const size_t mark = s.Calls(0x002122E0).size() + s.Calls(0x0020FEC0).size();
        SetArgs(ctx, {0});
        CallGuest(ctx, game::kDrawStart);
        std::string out = std::to_string(s.Calls(0x002122E0).size() + s.Calls(0x0020FEC0).size() - mark) + "\n";
        for (u8 b : GetBytes(r, 112)) out += std::to_string(b) + " ";
        return out;
      },
      game::kDrawStart, game::kSecondListClose);
  std::vector<u32> expected;
  for (u32 a = game::kDrawStart; a < 0x1ca164; a += 4) expected.push_back(a);
  for (u32 a = 0x1ca164; a < 0x1ca1a4; a += 4) expected.push_back(a);
  expected.insert(expected.end(), 2, 0x1ca164);
  expected.push_back(game::kDrawStart);
  for (u32 a = 0x1ca810; a < 0x1ca854; a += 4) expected.push_back(a);
  expected.insert(expected.end(), 2, 0x1ca810);
  EXPECT_EQ(units, expected);
}

}  // namespace
}  // namespace zo2zori::testing
