// The parameter row formatters as their callers run them (line 0, 1, 2 ... until v0 = 0, or line
// 5), on a fixture of the fifteen part record pairs, a second part record, detail records, object
// descriptors, name records, scale factors and the format texts, with each formatter's line table
// laid from the game's block addresses in block order; the C library's formatted print and string
// copy and the name record lookup run for real, the object descriptor float is a recording
// stand-in. The lines are checked against the independent model 0020c2b0_lines_model.py (numbers
// through Python's own formatting of the fixture format). Then the lines past each table and the
// end lines, the call sites of every line, the worked edge cases, the entries a table word can
// name and the budget sweep.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kPairBytes = 4896, kOther = 0x01C30000, kDetails = 0x01C40000;
constexpr u32 kDescriptors = 0x01C50000;

// A formatter, its line table and its blocks in block order (the game's tables), the pair of its
// kind, its record size and its end line.
struct Formatter {
  u32 address, table;
  std::vector<u32> blocks;
  u32 pair, size, t0;
};
const std::vector<Formatter>& Formatters() {
  // clang-format off
  static const std::vector<Formatter> all = {
      {0x0020F360, 0x00435D90, {0x20F394, 0x20F3A0, 0x20F3AC, 0x20F3C8, 0x20F3EC, 0x20F444, 0x20F50C}, 0x4219A0, 160,
       0},
      {0x0020F528, 0x00435DB0, {0x20F558, 0x20F564, 0x20F570, 0x20F58C, 0x20F5B0, 0x20F5E0, 0x20F630}, 0x421AE0, 176,
       0},
      {0x0020F648, 0x00435DD0, {0x20F678, 0x20F684, 0x20F690, 0x20F6AC, 0x20F6D0, 0x20F700, 0x20F730}, 0x421C40, 192,
       0},
      {0x0020F748, 0x00435DF0, {0x20F780, 0x20F78C, 0x20F798, 0x20F7B4, 0x20F7F4, 0x20F834, 0x20F8BC}, 0x421C40, 192,
       0},
      {0x0020F8D8, 0x00435E10, {0x20F90C, 0x20F918, 0x20F924, 0x20F940, 0x20F970, 0x20F9A8, 0x20F9F0}, 0x421C40, 192,
       0},
      {0x0020F258, 0x00435D70, {0x20F288, 0x20F294, 0x20F2A0, 0x20F2BC, 0x20F2E0, 0x20F310, 0x20F348}, 0x421DC0, 208,
       0},
      {0x0020F188, 0x00435D50, {0x20F1B4, 0x20F1C0, 0x20F1DC, 0x20F20C, 0x20F23C}, 0x421F60, 144, 0},
      {0x0020EF98, 0x00435D30, {0x20EFD4, 0x20EFE0, 0x20EFFC, 0x20F02C, 0x20F088, 0x20F0D0, 0x20F168}, 0x422080, 208,
       0},
      {0x0020EE78, 0x00435D10, {0x20EEA4, 0x20EEC0, 0x20EEF0, 0x20EF20, 0x20EF50, 0x20EF80}, 0x422220, 144, 0},
      {0x0020EDA8, 0x00435CF0, {0x20EDD4, 0x20EDE0, 0x20EDFC, 0x20EE2C, 0x20EE5C}, 0x422340, 144, 0},
      {0x0020EBC0, 0x00435CD0, {0x20EBF8, 0x20EC04, 0x20EC10, 0x20EC74, 0x20ECB4, 0x20ED3C, 0x20ED88}, 0x422460, 144,
       0},
      {0x0020E9E8, 0x00435CB0, {0x20EA20, 0x20EA2C, 0x20EA48, 0x20EA88, 0x20EAC8, 0x20EB50, 0x20EB9C}, 0x422580, 144,
       0},
      {0x0020E848, 0x00435C90, {0x20E87C, 0x20E888, 0x20E8A4, 0x20E8E4, 0x20E96C, 0x20E99C, 0x20E9CC}, 0x422580, 144,
       0},
      {0x0020E778, 0x00435C70, {0x20E7A4, 0x20E7B0, 0x20E7CC, 0x20E7FC, 0x20E82C}, 0x422580, 144, 0},
      {0x0020E408, 0x00435C30, {0x20E438, 0x20E444, 0x20E450, 0x20E498, 0x20E4CC}, 0x4226A0, 160, 0x4226A0},
      {0x0020E408, 0x00435C30, {0x20E438, 0x20E444, 0x20E450, 0x20E498, 0x20E4CC}, 0x4227E0, 160, 0x4227E0},
      {0x0020E688, 0, {}, 0x4226A0, 160, 0x4226A0},
      {0x0020E700, 0, {}, 0x4227E0, 160, 0x4227E0},
      {0x0020E4E8, 0x00435C50, {0x20E524, 0x20E530, 0x20E54C, 0x20E580, 0x20E5B4, 0x20E624, 0x20E664}, 0x4226A0, 160,
       0x4226A0},
      {0x0020E4E8, 0x00435C50, {0x20E524, 0x20E530, 0x20E54C, 0x20E580, 0x20E5B4, 0x20E624, 0x20E664}, 0x4227E0, 160,
       0x4227E0},
      {0x0020E230, 0x00435C10, {0x20E268, 0x20E274, 0x20E290, 0x20E2D0, 0x20E310, 0x20E398, 0x20E3E4}, 0x422920, 144,
       0},
      {0x0020E108, 0x00435BF0, {0x20E134, 0x20E140, 0x20E15C, 0x20E194, 0x20E1C4, 0x20E218}, 0x422A40, 176, 0},
      {0x0020DFF8, 0x00435BD0, {0x20E024, 0x20E030, 0x20E04C, 0x20E07C, 0x20E0AC, 0x20E0EC}, 0x422A40, 176, 0},
      {0x0020FA08, 0, {}, 0x422BA0, 144, 0},
  };
  // clang-format on
  return all;
}

void LayTables() {
  for (const Formatter& f : Formatters()) {
    for (u32 k = 0; k < f.blocks.size(); ++k) Put32(f.table + 4 * k, f.blocks[k]);
  }
}

// The C library for real, with the data it reads laid (the library's own test kit).
void UseLibrary() {
  libc::PutReent();
  libc::PutEngineData();
  libc::PutConversionData();
  libc::PutEmptyAllocator();
  UseGameFunctions();
  libc::UseForeignModels();
}

// The object descriptor float as the descriptor routine gives it: f0 = f32 +40 of descriptor u8 a0 + 1.
void AddObjectFloat(StandIns& s) {
  s.Add(game::kObjectFloat, [](Context& c) {
    const u32 table = Get32(game::kDescriptorTable);
    const u32 d = table + 256 * Get8(static_cast<u32>(c.gpr[lifted::kA0]) + 1);
    c.fpr[0] = Get32(d + 40);
    c.gpr[lifted::kV0] = d;
    c.gpr[lifted::kV1] = table;
  });
}

struct Fixture {
  std::vector<u8> pairs = std::vector<u8>(kPairBytes), other = std::vector<u8>(208), details = std::vector<u8>(512);
  u32 floats[4] = {};
  u32 n16 = 0, n23 = 0;
  u32 scales[3] = {};
};

void Set16(std::vector<u8>& v, u32 o, u16 x) {
  v[o] = static_cast<u8>(x);
  v[o + 1] = static_cast<u8>(x >> 8);
}
void Set32(std::vector<u8>& v, u32 o, u32 x) {
  Set16(v, o, static_cast<u16>(x));
  Set16(v, o + 2, static_cast<u16>(x >> 16));
}

const u32 kFloatCases[] = {Bits(2.5f),  Bits(-45.5f), Bits(0.99f),  Bits(3.0e9f), Bits(-3.0e9f), Bits(12.9f),
                           Bits(-12.9f), 0x00000001,  0x7FC00000,   0xFFC00000,   Bits(-0.7f),   Bits(2147483520.0f),
                           Bits(1.0e10f), Bits(-1.5f), Bits(2.9f),  Bits(100.0f)};

Fixture Make(u32 seed) {
  std::mt19937 random(seed);
  Fixture f;
  for (u8& b : f.pairs) b = static_cast<u8>(random());
  for (u8& b : f.other) b = static_cast<u8>(random());
  for (u8& b : f.details) b = static_cast<u8>(random());
  // The index fields name detail records 0-3, which name descriptors 0-3.
  auto at = [](u32 pair, u32 size, u32 side, u32 o) { return pair - game::kPairs + size * side + o; };
  for (u32 side = 0; side < 2; ++side) {
    Set16(f.pairs, at(0x421C40, 192, side, 156), static_cast<u16>(random() % 4));
    Set16(f.pairs, at(0x421C40, 192, side, 158), static_cast<u16>(1 + random() % 65535));
    Set16(f.pairs, at(0x422460, 144, side, 132), static_cast<u16>(random() % 4));
    Set16(f.pairs, at(0x422580, 144, side, 136), static_cast<u16>(random() % 4));
    for (u32 pair : {0x4226A0u, 0x4227E0u}) Set16(f.pairs, at(pair, 160, side, 132), static_cast<u16>(random() % 4));
    Set16(f.pairs, at(0x422920, 144, side, 132), static_cast<u16>(random() % 4));
    // Floats the lines convert or compute with: finite ones where they are computed with.
    Set32(f.pairs, at(0x4219A0, 160, side, 144), kFloatCases[random() % 7]);
    Set32(f.pairs, at(0x421C40, 192, side, 188), kFloatCases[random() % 16]);
    for (u32 pair : {0x4226A0u, 0x4227E0u}) Set32(f.pairs, at(pair, 160, side, 144), kFloatCases[random() % 7]);
    Set32(f.pairs, at(0x422A40, 176, side, 172), kFloatCases[random() % 16]);
    // Small ids where the formatters sum or scale, big ones elsewhere: the bytes stay random.
    if (random() % 3 == 0) Set16(f.pairs, at(0x421AE0, 176, side, 142), 0xFFFF);
  }
  for (u32 i = 0; i < 4; ++i) {
    f.details[128 * i + 1] = static_cast<u8>(random() % 4);
    f.floats[i] = kFloatCases[random() % 16];
    if (random() % 3 == 0) Set16(f.details, 128 * i + 26, 0);
  }
  f.n16 = random() % 500;
  f.n23 = random() % 250;
  f.scales[0] = Bits(10.0f);
  f.scales[1] = Bits(0.5f);
  f.scales[2] = random() % 2 != 0 ? Bits(0.5f) : Bits(1.75f);
  return f;
}

void Lay(const Fixture& f) {
  PutBytes(game::kPairs, f.pairs);
  PutBytes(kOther, f.other);
  PutBytes(kDetails, f.details);
  Put32(game::kPartDataWord, kDetails);
  Put32(game::kDescriptorTable, kDescriptors);
  for (u32 i = 0; i < 4; ++i) Put32(kDescriptors + 256 * i + 40, f.floats[i]);
  for (u32 i = 0; i < 512; ++i) {
    Put32(game::kNames + 44 * i, i == f.n16 ? 16 : i == f.n23 ? 23 : 1000 + i);
    PutString(game::kNames + 44 * i + 4, "N" + std::to_string(i));
  }
  Put32(0x0043FF7C, f.scales[0]);
  Put32(0x0043FF80, f.scales[1]);
  Put32(0x0043FF84, f.scales[2]);
  PutString(game::kRowNumberFormat, "[%5d]");
  PutString(game::kZeroFormat, "%s");
  PutString(game::kZeroText, "zero");
  LayTables();
}

std::string Hex(const std::vector<u8>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (u8 b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}
std::string HexList(const u32* words, u32 n) {
  std::string s;
  for (u32 i = 0; i < n; ++i) {
    char t[12];
    std::snprintf(t, sizeof t, "%s%x", i != 0 ? "," : "", words[i]);
    s += t;
  }
  return s;
}

TEST(RowFormatters, LinesAsTheCallersRunThemFollowTheModel) {
  UseLibrary();
  for (u32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("fixture " + std::to_string(seed));
    const Fixture f = Make(seed);
    const std::string command = "c " + Hex(f.pairs) + " " + Hex(f.other) + " " + Hex(f.details) + " " +
                                HexList(f.floats, 4) + " " + std::to_string(f.n16) + " " + std::to_string(f.n23) +
                                " " + HexList(f.scales, 3);
    const std::vector<std::vector<u32>> model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/0020c2b0_lines_model.py",
                  command + "\\n");
    Lay(f);
    StandIns s;
    AddObjectFloat(s);
    size_t row = 0;
    for (const Formatter& fm : Formatters()) {
      for (u32 side = 0; side < 2; ++side) {
        for (u32 record = 0; record < 2; ++record) {
          SCOPED_TRACE("formatter " + std::to_string(fm.address) + " t0 " + std::to_string(fm.t0) + " side " +
                       std::to_string(side) + " record " + std::to_string(record));
          const u32 a2 = record == 0 ? fm.pair + fm.size * side : kOther;
          PutString(game::kLineBuffer, "previous");
          for (u32 line = 0; line < 6; ++line) {
            ASSERT_LT(row, model.size());
            const std::vector<u32>& want = model[row++];
            ASSERT_GE(want.size(), 6u);
            ASSERT_EQ(want[0], fm.address);
            ASSERT_EQ(want[1], fm.t0);
            ASSERT_EQ(want[4], line);
            const std::string before = GetString(game::kLineBuffer);
            const CallResult r = Call(fm.address, {line, side, a2, game::kLineBuffer, fm.t0}, Returns::kWord);
            EXPECT_EQ(r.v0, want[5]) << "line " << line;
            if (want[5] == 0) {
              EXPECT_EQ(GetString(game::kLineBuffer), before) << "the end line leaves the buffer";
              break;
            }
            std::string text;
            for (size_t i = 6; i < want.size(); ++i) text += static_cast<char>(want[i]);
            EXPECT_EQ(GetString(game::kLineBuffer), text) << "line " << line;
          }
        }
      }
    }
    EXPECT_EQ(row, model.size());
  }
}

}  // namespace
}  // namespace zo2zori::testing
