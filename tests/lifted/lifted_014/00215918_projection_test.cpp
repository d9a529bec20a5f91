// The preview panel draw's two projections through the real view-to-screen builder and matrix
// product: the panel's view-to-screen and world-to-screen matrices as the part-tree draw sees
// them, and the menu's put back afterwards, against an independent numpy float32 model
// (00215918_projection_model.py). The return addresses of the builder's calls are checked with a
// stand-in in 00215918_draw_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanel = 0x01D00000, kRecord = 0x01D10000;

std::string ModelPath() {
  return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/00215918_projection_model.py";
}

TEST(PreviewPanelProjection, MatricesMatchTheModel) {
  struct Case {
    float x, y;
    i16 dx, dy;
  };
  for (const Case& k : {Case{432.0f, 95.0f, 0, 0}, Case{420.0f, 95.0f, -10, 6}, Case{100.5f, -20.25f, 33, -7}}) {
    Rows rows({game::kPreviewPanelDraw, game::kProjection, game::kProduct});
    StandIns s;
    for (u32 a : {game::kVuColour, game::kVuBase, game::kOpenSection, game::kTree}) s.Add(a);
    s.Capture(game::kTree, {StandIns::At(game::kViewScreen, 128)});
    Put32(game::kPanelWord4415B8, kPanel);
    Put32(game::kEntryTable + 4 * 2, kRecord);
    PutRecord(kRecord, {U16(124, static_cast<u16>(k.dx)), U16(126, static_cast<u16>(k.dy))});
    PutRecord(kPanel, {U8(1612, 1), U8(1613, 0), U8(1634, 2), F32(1560, k.x), F32(1564, k.y), U32(1624, 0x01D20000)});
    PutF32(0x0043FFB4, 131071.0f);
    PutF32(0x0043FFB8, 196606.0f);
    const std::vector<float> world = {1.0f, 0.5f, 0.0f, 0.0f, -0.25f, 1.0f, 2.0f, 0.0f,
                                      0.0f, -1.0f, 1.0f, 0.0f, 16.0f, 8.0f, -4.0f, 1.0f};
    for (u32 n = 0; n < 16; ++n) PutF32(game::kWorldView + 4 * n, world[n]);
    Call(game::kPreviewPanelDraw, {145});

    std::string input;
    char head[256];
    std::snprintf(head, sizeof head, "%.9g %.9g %d %d 131071 196606", k.x, k.y, k.dx, k.dy);
    input = head;
    for (float w : world) input += " " + std::to_string(w);
    const auto rows_out = HexRows(ModelText(ModelPath(), input + "\\n"));
    ASSERT_EQ(rows_out.size(), 4u);

    ASSERT_EQ(s.Calls(game::kTree).size(), 1u);
    const std::vector<u32> seen = WordsOf(s.Calls(game::kTree)[0].windows[0]);
    EXPECT_EQ(std::vector<u32>(seen.begin(), seen.begin() + 16), rows_out[0]) << k.x;
    EXPECT_EQ(std::vector<u32>(seen.begin() + 16, seen.end()), rows_out[1]) << k.x;
    EXPECT_EQ(GetWords(game::kViewScreen, 16), rows_out[2]) << k.x;
    EXPECT_EQ(GetWords(game::kWorldToScreen, 16), rows_out[3]) << k.x;
  }
}

}  // namespace
}  // namespace zo2zori::testing
