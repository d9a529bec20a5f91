// The second parameter list panel's draw as a chain through the real formatters: every category
// and variant that has rows, on a random fixture of the category tables (the formatters' own kit,
// tests/lifted/lifted_014/second_list_kit.h), with the formatters, the C library, the name lookup,
// the row drawer and the text width run for real and stand-ins only for the display-list section,
// the text draw and the object descriptor float. The texts drawn, in order, are the lines the
// independent model 0020fa68_lines_model.py gives for the formatter the category reaches, on the
// drawn side's own record (and the category's table in t0), cut at 20.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/lifted/lifted_014/second_list_kit.h"

namespace zo2zori::testing {
namespace {

// The texts a formatter writes on a side's own record, from the model's lines (in the kit's
// order of formatters, sides and records).
std::vector<std::string> ModelTexts(const std::vector<std::vector<u32>>& model, u32 formatter, u32 own, u32 side) {
  size_t row = 0;
  for (const second_list::Formatter& fm : second_list::Formatters()) {
    for (u32 s = 0; s < 2; ++s) {
      for (u32 record = 0; record < 2; ++record) {
        std::vector<std::string> texts;
        for (u32 line = 0; line < 20 && row < model.size(); ++line) {
          const std::vector<u32>& want = model[row++];
          if (want.size() < 5 || want[4] == 0) break;
          std::string text;
          for (size_t i = 5; i < want.size(); ++i) text += static_cast<char>(want[i]);
          texts.push_back(text);
        }
        if (fm.address == formatter && fm.own == own && s == side && record == 0) return texts;
      }
    }
  }
  ADD_FAILURE() << "no model lines for formatter " << formatter;
  return {};
}

TEST(ParamRowsChain, EveryCategoryDrawsTheRealFormattersLines) {
  struct Case {
    u32 category;
    int variant;  // -1: none
    u32 layer;
    u32 formatter;
    u32 record;  // the side's own record (the category's table plus the side's size)
  };
  // clang-format off
  const Case cases[] = {
      {0, -1, 0, 0x002122E0, 0x004219A0},  {1, -1, 1, 0x00212710, 0x00421AE0 + 176},
      {2, 0, 0, 0x00212950, 0x00421C40},   {2, 1, 1, 0x00212B10, 0x00421C40 + 192},
      {2, 2, 0, 0x00212F38, 0x00421C40},   {3, -1, 1, 0x00212048, 0x00421DC0 + 208},
      {4, -1, 0, 0x00211EE8, 0x00421F60},  {5, -1, 1, 0x00211BA0, 0x00422080 + 208},
      {6, -1, 0, 0x00211A30, 0x00422220},  {7, -1, 1, 0x00211918, 0x00422340 + 144},
      {8, -1, 0, 0x002114A8, 0x00422460},  {9, 0, 0, 0x00210B88, 0x00422580},
      {9, 1, 1, 0x00210B88, 0x00422580 + 144}, {9, 2, 0, 0x002110B0, 0x00422580},
      {9, 3, 0, 0x00210CE8, 0x00422580},   {9, 4, 1, 0x00210CE8, 0x00422580 + 144},
      {10, 0, 0, 0x00210518, 0x004226A0},  {10, 1, 1, 0x00210338, 0x004226A0 + 160},
      {10, 2, 0, 0x00210A68, 0x004226A0},  {10, 3, 0, 0x00210938, 0x004226A0},
      {11, 0, 1, 0x00210518, 0x004227E0 + 160}, {11, 1, 0, 0x00210338, 0x004227E0},
      {11, 2, 0, 0x00210A68, 0x004227E0},  {11, 4, 0, 0x00210938, 0x004227E0},
      {12, -1, 1, 0x0020FEC0, 0x00422920 + 144}, {13, 2, 0, 0x0020FC88, 0x00422A40},
      {13, 0, 1, 0x0020FA68, 0x00422A40 + 176}, {14, -1, 0, 0x002131A8, 0},
  };
  // clang-format on
  second_list::UseLibrary();
  StandIns s;
  second_list::AddObjectFloat(s);
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  std::vector<std::string> drawn;
  s.Add(game::kDrawText, [&drawn](lifted::Context& c) {
    const u32 p = static_cast<u32>(c.gpr[lifted::kA0]);
    EXPECT_EQ(Get32(p + 44), game::kRowText);
    drawn.push_back(GetString(Get32(p + 44)));
  });
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "category " << t.category << " variant " << t.variant << " layer "
                                      << t.layer);
    second_list::Fixture f = second_list::Make(7 + t.category);
    if (t.variant >= 0) {
      const u32 offset = t.category == 2 ? 136 : (t.category == 10 || t.category == 11) ? 129 : 128;
      f.tables[t.record - game::kPairs + offset] = static_cast<u8>(t.variant);
    }
    const std::vector<std::vector<u32>> model = second_list::ModelLines(f);
    u32 table = 0;
    for (const second_list::Formatter& fm : second_list::Formatters()) {
      if (fm.address == t.formatter && (t.category == 14 || t.record == fm.own + fm.size * t.layer)) table = fm.own;
    }
    const std::vector<std::string> want = ModelTexts(model, t.formatter, table, t.layer);
    second_list::LayFixture(f);
    PutJumpTable(game::kCategoryCases, {0x1ca164, 0x1ca1a4, 0x1ca1e4, 0x1ca2d4, 0x1ca314, 0x1ca354, 0x1ca394, 0x1ca3d4,
                                        0x1ca414, 0x1ca454, 0x1ca554, 0x1ca6b0, 0x1ca810, 0x1ca854, 0x1ca8f4});
    FixtureHeap heap{0x01E00000, 0x1000};
    const u32 r = heap.Alloc(112);
    Poison(r, 112, 0xCD);
    PutF32(r + 92, 60.0f);
    PutF32(r + 96 + 4 * t.layer, 128.0f);
    PutF32(r + 96 + 4 * (1 - t.layer), 0.0f);
    Put32(r + 76, 1);
    Put32(r + 80, 1);
    Put32(r + 84 + 4 * t.layer, t.category);
    Put32(r + 84 + 4 * (1 - t.layer), 0);
    Put32(game::kListWord, r);
    PutF32(game::kRowRightEdge, 600.0f);
    drawn.clear();
    Call(game::kDrawStart, {99});
    ASSERT_FALSE(want.empty()) << "the model gives rows";
    EXPECT_EQ(drawn, want);
    EXPECT_EQ(GetF32(r + 4), 60.0f + 16.0f * static_cast<float>(want.size())) << "one row step per drawn line";
  }
}

}  // namespace
}  // namespace zo2zori::testing
