// Tests of the model-kind test 0x148198 and the held-volley standby state 0x149680 of the slice
// generated/guest/lifted_003/001468c8.cpp, the two routines whose tables (0x433cb0, 0x433cd0)
// lead to code addresses that are not known: the cases whose results are known, and the stop,
// naming the routine and the index, for every case whose result is not. Each charges one unit at
// its entry and writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kEntry = 0x00600000, kMachine = 0x00610000, kSlot = 0x00620000;

// The text of the stop a call ends with ("" when it came back).
std::string StopOf(lifted::Context& ctx, u32 address) {
  try {
    CallGuest(ctx, address, Returns::kWord);
  } catch (const Unimplemented& stop) {
    return stop.text;
  }
  return "";
}

TEST(ModelKindTest, ModesFromSevenOnAnswerZeroAndTheTableModesStop) {
  GuestTable table;
  AddGameRow(table, game::kModelTest);
  table.Register();
  for (u32 mode : {7u, 8u, 200u, 255u}) {
    SCOPED_TRACE(mode);
    Poison(kEntry, 128);
    Put8(kEntry + 6, static_cast<u8>(mode));
    const std::vector<u8> before = GetBytes(kEntry, 128);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    SetArgs(ctx, {kEntry});
    EXPECT_EQ(CallGuest(ctx, game::kModelTest, Returns::kWord).v0, 0u);
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kModelTest});
    EXPECT_EQ(GetBytes(kEntry, 128), before);
  }
  for (u32 mode = 0; mode < 7; ++mode) {
    SCOPED_TRACE(mode);
    Poison(kEntry, 128);
    Put8(kEntry + 6, static_cast<u8>(mode));
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry});
    const std::string text = StopOf(ctx, game::kModelTest);
    EXPECT_NE(text.find("case " + std::to_string(mode) + " "), std::string::npos) << text;
    EXPECT_NE(text.find("0x00148198"), std::string::npos) << text;
  }
}

TEST(StandbyState, EasesTheModelsThenReturnsOrStopsAtTheTable) {
  struct Case {
    const char* name;
    u8 ready;          // u8 M+3309
    u16 pressed, mask; // u16 M+184, M+1852
    u16 action;        // u16 M+12
    bool stops;
  };
  // clang-format off
  const Case cases[] = {
      {"machine not ready", 0, 0xffff, 0xffff, 3, false},
      {"fire not newly pressed", 1, 0x00f0, 0x0f0f, 3, false},
      {"action state 16", 1, 0x0010, 0x0010, 16, false},
      {"action state 0x8000", 1, 0x0010, 0x0010, 0x8000, false},
      {"action state 0", 1, 0x0010, 0x0030, 0, true},
      {"action state 14", 1, 0x8000, 0x8000, 14, true},
      {"action state 15", 1, 0x0001, 0x0001, 15, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kStandby);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kEaseModels);
    Poison(kMachine, 4096);
    Poison(kSlot, 512);
    PutRecord(kMachine, {U8(3309, k.ready), U16(184, k.pressed), U16(1852, k.mask), U16(12, k.action)});
    const std::vector<u8> machine = GetBytes(kMachine, 4096), slot = GetBytes(kSlot, 512);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(kTestBudget);
    SetArgs(ctx, {kMachine, kSlot});
    if (k.stops) {
      const std::string text = StopOf(ctx, game::kStandby);
      EXPECT_NE(text.find("case " + std::to_string(k.action) + " "), std::string::npos) << text;
      EXPECT_NE(text.find("0x00149680"), std::string::npos) << text;
    } else {
      CallGuest(ctx, game::kStandby);
    }
    EXPECT_EQ(heads.Heads(), std::vector<u32>{game::kStandby});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kEaseModels}));
    const RecordedCall& ease = stand_ins.Calls(game::kEaseModels)[0];
    EXPECT_EQ(ease.Arg(0), kMachine);
    EXPECT_EQ(ease.Arg(1), kSlot);
    EXPECT_EQ(ease.Arg(2), 0u);
    EXPECT_EQ(ease.Ra(), game::kStandby + 16);
    EXPECT_EQ(GetBytes(kMachine, 4096), machine) << "M+3308 and the action state are left";
    EXPECT_EQ(GetBytes(kSlot, 512), slot);
  }
}

}  // namespace
}  // namespace zo2zori::testing
