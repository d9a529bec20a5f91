// The part tallies of the previewed machine: the model index over part slots 1-3 (cases
// worked by hand and a sweep of class keys against an independent model) and the slot bytes of
// slots 2 and 3.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kMachine = 0x00120000;

void PutParts(i32 h1, i32 h2, i32 h3) {
  Put32(game::kMachineWord, kMachine);
  Put16(kMachine + 50, static_cast<u16>(h1));
  Put16(kMachine + 52, static_cast<u16>(h2));
  Put16(kMachine + 54, static_cast<u16>(h3));
}

TEST(PreviewPartTallies, ModelIndexOfHandWorkedCases) {
  Rows rows({game::kModelEntry});
  struct Case {
    i32 h1, h2, h3;
    i32 index;
  };
  // clang-format off
  const Case cases[] = {
      {-1, -1, -1, 0},
      {101, 205, 313, 24 + 16 + 4},
      {1203, 1304, 1425, 48 + 8 + 6},
      {100, 199, 299, 24 + 0 + 7},
      {3, 8, 26, 48 + 16 + 7},
      {-2, -2, -2, 24 + 8 + 1},
      {-150, -1, -1, 24},        // key -50: the first class
      {-1, -1, 9, 0},            // key 9 adds nothing, as an empty slot 3
      {-1, -1, 14, 3},           // one less than key 11
      {-1, -1, 11, 4},
      {99, 99, -1, 0},           // keys 99 add nothing in slots 1 and 2
      {-1, -1, 0x7FFF, 7},       // 32767: key 67
      {-32768, -1, -1, 24},      // key -68
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(std::to_string(t.h1) + " " + std::to_string(t.h2) + " " + std::to_string(t.h3));
    PutParts(t.h1, t.h2, t.h3);
    MemorySnapshot before({{kMachine, 0x100}, {game::kSlotRecords, 0x500}, {game::kMachineWord - 0x100, 0x200}});
    EXPECT_EQ(Call(game::kModelEntry, {}, Returns::kWord).Word(), t.index);
    EXPECT_EQ(before.Describe(), "") << "the routine writes nothing";
  }
}

TEST(PreviewPartTallies, ModelIndexOverEveryClassBoundaryAgreesWithTheModel) {
  Rows rows({game::kModelEntry});
  // Part numbers on and beside every class boundary of the three slots, with the hundreds and
  // signs that the key drops.
  const std::vector<i32> parts = {-1, -2, -99, -100, -101, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15,
                                  16, 20, 21, 25, 26, 99, 100, 104, 1105, 3208, 32767};
  std::vector<std::string> commands;
  std::vector<std::array<i32, 3>> combos;
  for (i32 a : parts) {
    for (i32 b : {-1, 4, 5, 8, 9, 1099, -7}) {
      for (i32 s : parts) {
        commands.push_back("machine " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(s));
        combos.push_back({a, b, s});
      }
    }
  }
  const auto expected = ModelRows(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_017/002580b0_tally_model.py", commands);
  for (size_t i = 0; i < combos.size(); ++i) {
    PutParts(combos[i][0], combos[i][1], combos[i][2]);
    ASSERT_EQ(expected[i].size(), 1u);
    ASSERT_EQ(static_cast<u32>(Call(game::kModelEntry, {}, Returns::kWord).Word()), expected[i][0]) << commands[i];
  }
}

TEST(PreviewPartTallies, SlotBytesReadTheDataRecordThroughTheSlotTable) {
  Rows rows({game::kSlotTwoByte, game::kSlotThreeByte});
  // Slot records placed as the preview handler leaves them; the data records inside part files.
  const u32 data2 = 0x00130000, data3 = 0x00131000;
  Put32(game::kSlotEntries + 16 * 2, game::kSlotRecords + 64 * 2);
  Put32(game::kSlotEntries + 16 * 3, game::kSlotRecords + 64 * 3);
  Put32(game::kSlotRecords + 64 * 2 + 32, data2);
  Put32(game::kSlotRecords + 64 * 3 + 32, data3);
  Put8(data2 + 136, 0xFF);
  Put8(data3 + 136, 0x2A);
  Put8(data2 + 135, 0x11);
  Put8(data2 + 137, 0x22);
  struct Case {
    const char* name;
    i32 h2, h3;
    i32 slot2, slot3;
  };
  const Case cases[] = {
      {"both filled, the byte unsigned", 205, 313, 255, 42},
      {"slot 2 empty", -1, 0, 0, 42},
      {"slot 3 empty", 0, -1, 255, 0},
      {"a negative part number other than -1 is a part", -2, -100, 255, 42},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    PutParts(7, t.h2, t.h3);
    EXPECT_EQ(Call(game::kSlotTwoByte, {}, Returns::kWord).Word(), t.slot2);
    EXPECT_EQ(Call(game::kSlotThreeByte, {}, Returns::kWord).Word(), t.slot3);
  }
}

TEST(PreviewPartTallies, AnEmptySlotIsNotReadThroughItsTableEntry) {
  Rows rows({game::kSlotTwoByte, game::kSlotThreeByte});
  // Table entries that would lead out of guest memory if they were followed.
  Put32(game::kSlotEntries + 16 * 2, 0xFFFFFF00);
  Put32(game::kSlotEntries + 16 * 3, 0xFFFFFF00);
  PutParts(1, -1, -1);
  EXPECT_EQ(Call(game::kSlotTwoByte, {}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Call(game::kSlotThreeByte, {}, Returns::kWord).Word(), 0);
}

}  // namespace
}  // namespace zo2zori::testing
