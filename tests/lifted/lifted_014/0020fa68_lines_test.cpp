// The parameter text formatters of categories 13 and 14 as the list's draw routine runs them
// (a0 = line 0, 1, 2 ... until v0 = 0, a1 = side, a2 = category record, a3 = the line buffer), on
// a fixture of the category tables, a separate record, the name records and the number format,
// with each formatter's jump table laid from its bodies in address order; the C library's
// formatted print and string copy and the name lookup run for real. The lines are checked against
// the independent model 0020fa68_lines_model.py (numbers through Python's own formatting of the
// fixture format), with every byte outside the line buffer left as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kTables = 0x00422A40, kTableBytes = 640, kOther = 0x01C30000, kBuffer = 0x01D1DE60;
constexpr u32 kNames = 0x003FF460;

// A formatter, its jump table and its bodies in address order.
struct Formatter {
  u32 address, table;
  std::vector<u32> bodies;
};
const std::vector<Formatter>& Formatters() {
  static const std::vector<Formatter> all = {
      {0x0020FA68, 0x00435E30, {0x20FAA4, 0x20FACC, 0x20FAF8, 0x20FB04, 0x20FB20, 0x20FB50, 0x20FB80, 0x20FBB0,
                                0x20FBE0, 0x20FC20, 0x20FC68}},
      {0x0020FC88, 0x00435E60, {0x20FCC4, 0x20FCEC, 0x20FD18, 0x20FD24, 0x20FD40, 0x20FD70, 0x20FDA0, 0x20FDD0,
                                0x20FE00, 0x20FE54, 0x20FE9C}},
      {0x002131A8, 0, {}},
  };
  return all;
}

void LayTables() {
  for (const Formatter& f : Formatters()) {
    for (u32 k = 0; k < f.bodies.size(); ++k) Put32(f.table + 4 * k, f.bodies[k]);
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

// Name record n keyed key, the others keyed 1000 + n; texts "N<n>".
void LayNames(i32 n7, i32 n9) {
  for (u32 i = 0; i < 512; ++i) {
    const i32 n = static_cast<i32>(i);
    Put32(kNames + 44 * i, n == n7 ? 7 : n == n9 ? 9 : 1000 + i);
    PutString(kNames + 44 * i + 4, "N" + std::to_string(i));
  }
}

const u32 kFloatCases[] = {Bits(2.9f),   Bits(-2.9f),  Bits(0.5f),  Bits(3.0e9f), Bits(-3.0e9f), 0x00000001,
                           0x7FC00000,   0xFF800000,   Bits(-0.7f), Bits(1.0e10f), Bits(100.0f), Bits(-1.5e6f)};

struct Fixture {
  std::vector<u8> tables = std::vector<u8>(kTableBytes), other = std::vector<u8>(176);
  i32 n7 = 0, n9 = 0;
};

Fixture Make(u32 seed) {
  std::mt19937 random(seed);
  Fixture f;
  for (u8& b : f.tables) b = static_cast<u8>(random());
  for (u8& b : f.other) b = static_cast<u8>(random());
  for (u32 side = 0; side < 2; ++side) {
    const u32 r = 176 * side;
    // A divisor of 384120 never 0 here (the trap has its own test); the float from the cases.
    f.tables[r + 130] = static_cast<u8>(1 + random() % 255);
    const u32 bits = kFloatCases[random() % 12];
    for (u32 k = 0; k < 4; ++k) f.tables[r + 172 + k] = static_cast<u8>(bits >> (8 * k));
  }
  // Name indexes stay inside the 512 records: key 9 offset by any s8, key 7 by 15 or 16.
  f.n9 = static_cast<i32>(128 + random() % 256);
  f.n7 = static_cast<i32>(random() % 400);
  if (f.n7 == f.n9) ++f.n7;
  return f;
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

TEST(SecondListFormatters, LinesAsTheDrawRoutineRunsThemFollowTheModel) {
  UseLibrary();
  for (u32 seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("fixture " + std::to_string(seed));
    const Fixture f = Make(seed);
    const std::string command = "c " + Hex(f.tables) + " " + Hex(f.other) + " " + std::to_string(f.n7) + " " +
                                std::to_string(f.n9);
    const std::vector<std::vector<u32>> model = ModelRows(
        std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/0020fa68_lines_model.py", command + "\\n");
    PutBytes(kTables, f.tables);
    PutBytes(kOther, f.other);
    LayNames(f.n7, f.n9);
    PutString(0x00440CF8, "[%5d]");
    PutString(0x00440D00, "%s");
    PutString(0x00440D08, "none");
    LayTables();
    size_t row = 0;
    for (const Formatter& fm : Formatters()) {
      for (u32 side = 0; side < 2; ++side) {
        for (u32 record = 0; record < 2; ++record) {
          SCOPED_TRACE("formatter " + std::to_string(fm.address) + " side " + std::to_string(side) + " record " +
                       std::to_string(record));
          const u32 a2 = record == 0 ? kTables + 176 * side : kOther;
          PutString(kBuffer, "previous");
          for (u32 line = 0; line < 20; ++line) {
            ASSERT_LT(row, model.size());
            const std::vector<u32>& want = model[row++];
            ASSERT_GE(want.size(), 5u);
            ASSERT_EQ(want[0], fm.address);
            ASSERT_EQ(want[3], line);
            const std::string before = GetString(kBuffer);
            MemorySnapshot memory({{kNames, 512 * 44},
                                   {0x00421900, 0x1400},
                                   {0x00435E00, 0x100},
                                   {0x00440CF0, 0x40},
                                   {kBuffer - 0x100, 0x300},
                                   {kOther, 0x100}});
            const CallResult r = Call(fm.address, {line, side, a2, kBuffer}, Returns::kWord);
            EXPECT_EQ(r.v0, want[4]) << "line " << line;
            if (want[4] == 0) {
              EXPECT_EQ(memory.Describe(), "") << "the end body writes nothing";
              break;
            }
            std::string text;
            for (size_t i = 5; i < want.size(); ++i) text += static_cast<char>(want[i]);
            EXPECT_EQ(GetString(kBuffer), text) << "line " << line;
            EXPECT_EQ(memory.ChangesOutside({{kBuffer, static_cast<u32>(text.size()) + 1}}), "") << "line " << line;
          }
        }
      }
    }
    EXPECT_EQ(row, model.size());
  }
}

}  // namespace
}  // namespace zo2zori::testing
