// Tests of the Shift-JIS to EUC-JP character conversion and the decimal number text
// (generated/guest/lifted_015/0022e930.cpp) against Python's shift_jis and euc_jp codecs and its
// own decimal formatting (0022e930_text_model.py), and worked cases where the codecs know no
// character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kSource = 0x01C00000, kDest = 0x01C00010, kBuffer = 0x01C00100;

std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_015/0022e930_text_model.py"; }

std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

// v0 and the destination's first bytes after converting the pair.
std::pair<u32, std::vector<u8>> Convert(u8 lead, u8 trail) {
  PutBytes(kSource, {lead, trail});
  Poison(kDest, 4);
  const u32 v0 = static_cast<u32>(Call(game::kShiftJisToEucJp, {kSource, kDest}, Returns::kWord).v0);
  return {v0, GetBytes(kDest, 4)};
}

TEST(ShiftJisToEucJp, CharactersTheCodecsKnowAgreeWithThem) {
  Rows rows({game::kShiftJisToEucJp});
  const std::vector<std::pair<u8, u8>> pairs = {
      // clang-format off
      {0x82, 0xA0}, {0x88, 0x9F}, {0x81, 0x40}, {0xEA, 0xA4}, {0x83, 0x40}, {0x83, 0x96}, {0x82, 0x9F},
      {0x81, 0x7E}, {0x81, 0x80}, {0x89, 0x9E}, {0x9F, 0xFC}, {0xE0, 0x40}, {0x00, 0x41}, {0x00, 0x7E},
      {0x00, 0xB1}, {0x00, 0xA1}, {0x00, 0xDF}};
      // clang-format on
  std::vector<std::string> commands;
  for (const auto& [lead, trail] : pairs) commands.push_back("sjis " + Hex(lead) + " " + Hex(trail));
  const std::vector<std::vector<u32>> expected = ModelRows(Model(), commands);
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(commands[i]);
    const auto [v0, out] = Convert(pairs[i].first, pairs[i].second);
    EXPECT_EQ(v0, 1u);
    ASSERT_FALSE(expected[i].empty());
    for (size_t k = 0; k < expected[i].size(); ++k) EXPECT_EQ(out[k], expected[i][k]) << k;
    EXPECT_EQ(out[expected[i].size()], 0xCDu);  // nothing past the character
  }
}

TEST(ShiftJisToEucJp, WorkedCases) {
  Rows rows({game::kShiftJisToEucJp});
  struct Case {
    u8 lead, trail;
    u32 v0;
    std::vector<u8> out;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0xEF, 0xFC, 1, {0xFE, 0xFE, 0xCD}},  // row 94, cell 94: no character, written all the same
      {0x41, 0x40, 0, {0xCD, 0xCD}},        // rows outside 0x20..0x7e: rejected, nothing written
      {0xA5, 0x40, 0, {0xCD, 0xCD}},
      {0xA0, 0x40, 0, {0xCD, 0xCD}},        // 0xa0, the first lead byte of the second formula
      {0xF0, 0x40, 0, {0xCD, 0xCD}},
      {0x80, 0x9F, 1, {0xA0, 0xA1}},        // lead 0x80 with a high trail: row 0x20
      {0x70, 0xB0, 1, {0x32, 0xCD}},        // row 0: the single byte trail - 0x7e
      {0xB0, 0xB0, 1, {0x32, 0xCD}},
      {0x81, 0x3E, 0, {0xCD, 0xCD}},        // cell 0x1f, outside: rejected
      {0x81, 0x3F, 1, {0xA1, 0xA0}},        // cell 0x20: inside the range, written
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(k.lead) << " " << int(k.trail));
    const auto [v0, out] = Convert(k.lead, k.trail);
    EXPECT_EQ(v0, k.v0);
    for (size_t i = 0; i < k.out.size(); ++i) EXPECT_EQ(out[i], k.out[i]) << i;
  }
}

TEST(NumberText, AgreesWithPythonsSignAwarePaddedFormatting) {
  Rows rows({game::kFormatNumber});
  struct Case {
    i32 value;
    u32 plus;
    i32 width;
  };
  const std::vector<Case> cases = {{7, 0, 1},     {7, 1, 1},      {-5, 0, 4},  {123, 0, 5},         {12345, 0, 2},
                                   {0, 1, 3},     {0, 0, 0},      {0, 0, -3},  {-2147483647 - 1, 0, 1},
                                   {2147483647, 1, 14}, {-1, 1, 3}, {42, 7, 6}, {9, 0, -2},          {-10, 0, 3}};
  std::vector<std::string> commands;
  for (const Case& k : cases)
    commands.push_back("num " + std::to_string(k.value) + " " + std::to_string(k.plus) + " " + std::to_string(k.width));
  const std::vector<std::vector<u32>> expected = ModelRows(Model(), commands);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(commands[i]);
    Poison(kBuffer, 32);
    Call(game::kFormatNumber,
         {kBuffer, Arg32(static_cast<u32>(cases[i].value)), cases[i].plus, Arg32(static_cast<u32>(cases[i].width))});
    const std::vector<u8> out = GetBytes(kBuffer, static_cast<u32>(expected[i].size()) + 1);
    for (size_t k = 0; k < expected[i].size(); ++k) EXPECT_EQ(out[k], expected[i][k]) << k;
    EXPECT_EQ(out[expected[i].size()], 0xCDu);
  }
}

}  // namespace
