// Tests of the selection screen's cell constructor (generated/guest/lifted_016/0023bc40.cpp)
// against a recording stand-in of the pool allocator: the record byte for byte and a full pool.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Pins down which bytes of a pool cell the constructor writes and which it leaves alone, by
// filling the cell with 0xEE before the call and comparing it afterwards. The same cell then
// serves to show that a failed allocation writes nothing.
constexpr u32 kCell = 0x01C00000;

TEST(SelectCell, RecordsItsArgumentsAndClearsTheStepRoutinesFields) {
  Rows rows({game::kTwoOptionMake});
  StandIns stand_ins;
  stand_ins.Add(game::kTakeCell, StandIns::Returns(kCell));
  Poison(kCell, 256, 0xEE);
  const MemorySnapshot before({{kCell, 256}});
  const CallResult r = Call(game::kTwoOptionMake,
                            {0x1FF, 0x01C10000, 0x01D0007E, 0x01D0007F, 0x01D00030, 0x01D0007C, 0x01D00084, 0x01D00081},
                            Returns::kWord);
  EXPECT_EQ(r.v0, kCell);
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Arg(0), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kTakeCell)[0].Ra(), game::kTwoOptionMake + 16);
  EXPECT_EQ(Get8(kCell), 0u);
  EXPECT_EQ(Get32(kCell + 4), 0x00240268u);
  // The arguments are not stored in call order: the fifth lands at +44, ahead of the third at +48
  // and the fourth at +52.
  EXPECT_EQ(WordsOf(GetBytes(kCell + 16, 52)),
            (std::vector<u32>{0x01C10000, 0, 0, 0, 0, 0, 0, 0x01D00030, 0x01D0007E, 0x01D0007F, 0x01D0007C,
                              0x01D00084, 0x01D00081}));
  // Only the low byte of the first argument is kept, so 0x1FF ends as 0xFF at +73.
  EXPECT_EQ(GetBytes(kCell + 68, 6), (std::vector<u8>{0, 0, 0, 0, 0, 0xFF}));
  // Bytes 1 to 3 and 8 to 15 must stay as they were, the cell's in-use byte at +1 among them.
  EXPECT_EQ(before.ChangesOutside({{kCell, 1}, {kCell + 4, 4}, {kCell + 16, 58}}), "");
  stand_ins.Add(game::kTakeCell, StandIns::Returns(0));
  Poison(kCell, 256, 0xEE);
  const MemorySnapshot full({{kCell, 256}});
  EXPECT_EQ(Call(game::kTwoOptionMake, {1, 2, 3, 4, 5, 6, 7, 8}, Returns::kWord).v0, 0u);
  EXPECT_EQ(full.Describe(), "");
}

}  // namespace
