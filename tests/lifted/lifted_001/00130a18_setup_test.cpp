// The computer pilot's behaviour set-up from its parameter block, a routine of the
// per-instruction form: the weapon-record class comes through the game's table at 0x4339d0 of
// case addresses inside the routine (a fixture table here, filled from the game's cases:
// 0x133780 class 1, 0x133788 class 2, 0x133790 class 3, 0x133798 class 0). The slot and
// weapon-record builders are recording stand-ins. Expected scalars are the game's conversions
// (quotients by 100 from the EE float model where they round).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Kind codes 0 to 6 to the case addresses: 0 and 4-6 class 0, 1 class 2, 2 class 1, 3 class 3.
void PutClassTable() {
  PutJumpTable(game::kClassTable, {0x00133798, 0x00133788, 0x00133780, 0x00133790, 0x00133798, 0x00133798, 0x00133798});
}

struct Pilot {
  std::vector<u8> kinds = {0, 2, 9};
  u8 jitter = 25, evasion = 99;
  i16 height = -5;
};
void Lay(const Pilot& k) {
  Poison(game::kCpuPilotRecords, 12368);
  PutRecord(game::kCpuPilotRecords,
            {U32(36, 0x11111111), U32(40, 0x22222222), U32(44, 0x33333333), U32(48, 0x44444444)});
  PutRecord(game::kPilotParamBlocks, {U16(7168, 5), U16(7170, 45), U8(7172, k.jitter), U8(7173, k.evasion),
                     U16(7176, static_cast<u16>(k.height)), U8(7180, 50), U8(7181, 25), U8(7182, 100), U8(7183, 250)});
  Put8(game::kOwn + 0xB30, static_cast<u8>(k.kinds.size()));
  for (u32 i = 0; i < k.kinds.size(); ++i) Put8(game::kOwn + 0x8B6 + 128 * i, k.kinds[i]);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  Put32(game::kDriven, game::kOwn);
}

class BehaviourSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kBehaviourSetup);
    table_.Register();
    PutClassTable();
  }
  GuestTable table_;
};

TEST_F(BehaviourSetup, SlotsWeaponRecordsByClassAndScalars) {
  {
    Lay({});
    StandIns s;
    s.Add(game::kSlotSetup);
    s.Add(game::kWeaponSetup);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kPilotParamBlocks});
    CallGuest(ctx, game::kBehaviourSetup);
    const auto& slots = s.Calls(game::kSlotSetup);
    ASSERT_EQ(slots.size(), 32u);
    for (u32 i = 0; i < 32; ++i) {
      EXPECT_EQ(slots[i].Arg(0), game::kCpuPilotRecords + 304 + 272 * i);
      EXPECT_EQ(slots[i].Arg(1), game::kPilotParamBlocks + 64 * i);
    }
    const auto& weapons = s.Calls(game::kWeaponSetup);
    ASSERT_EQ(weapons.size(), 3u);
    const u32 classes[] = {0, 1, 0};  // kind 0, kind 2, kind 9 (7 and up: class 0 without the table)
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(weapons[i].Arg(0), game::kCpuPilotRecords + 9008 + 192 * i);
      EXPECT_EQ(weapons[i].Arg(1), game::kPilotParamBlocks + 2048 + 1280 * classes[i]) << i;
      EXPECT_EQ(weapons[i].Arg(2), game::kOwn + 0x8B0 + 128 * i);
    }
    EXPECT_EQ(s.Order().front(), game::kSlotSetup);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 80), game::kPilotParamBlocks);
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 56), 300.0f);
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 52), 0.25f);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 60), 0x3F7D70A3u);  // 99 / 100 truncated (model)
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 68), -5.0f);
    EXPECT_EQ(GetF32(game::kCpuPilotRecords + 72), -10.0f);
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 76), 5u);
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 78), 45u);
    const float prefs[] = {0.5f, 0.25f, 1.0f, 2.5f};
    for (u32 j = 0; j < 4; ++j) {
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 36 + 4 * j), 0u);
      EXPECT_EQ(GetF32(game::kCpuPilotRecords + 272 + 4 * j), prefs[j]);
      EXPECT_EQ(GetF32(game::kCpuPilotRecords + 20 + 4 * j), prefs[j]);
    }
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 64), 0xCDCDCDCDu);  // not a field of the set-up
  }

  for (auto [evasion, height, chance, h68, h72] :
       {std::tuple<u8, i16, u32, u32, u32>{100, 5, Bits(1.0f), Bits(-5.0f), Bits(-10.0f)},
        {250, 0, Bits(1.0f), 0x00000000, 0x80000000}}) {
    Lay({.kinds = {}, .evasion = evasion, .height = height});
    StandIns t;
    t.Add(game::kSlotSetup);
    t.Add(game::kWeaponSetup);
    Context c2 = NewGuestContext();
    SetArgs(c2, {game::kPilotParamBlocks});
    CallGuest(c2, game::kBehaviourSetup);
    EXPECT_TRUE(t.Calls(game::kWeaponSetup).empty());
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 60), chance);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 68), h68);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 72), h72);
  }
}

TEST_F(BehaviourSetup, ChargesEveryInstructionOfItsStretches) {
  Lay({});
  StandIns s;
  s.Add(game::kSlotSetup);
  s.Add(game::kWeaponSetup);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {game::kPilotParamBlocks});
  CallGuest(ctx, game::kBehaviourSetup);
  std::vector<u32> want;
  for (u32 a = game::kBehaviourSetup; a < 0x00133780; a += 4) want.push_back(a);  // the entry stretch
  want.insert(want.end(), 31, game::kBehaviourSetup);                               // the slot loop's further passes
  for (u32 a = 0x00133798; a < game::kRampTravelSum; a += 4) want.push_back(a);     // class 0 and the rest
  want.insert(want.end(), {0x00133780, 0x00133784, 0x00133798});     // class 1 case, a further pass
  want.push_back(0x00133798);                                        // kind 9: class 0 directly
  EXPECT_EQ(heads.Heads(), want);
}

TEST_F(BehaviourSetup, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  const auto run = [](Context& ctx) {
    Lay({.kinds = {3, 1}});
    StandIns s;
    s.Add(game::kSlotSetup);
    s.Add(game::kWeaponSetup);
    SetArgs(ctx, {game::kPilotParamBlocks});
    CallGuest(ctx, game::kBehaviourSetup);
    std::string out;
    for (const RecordedCall& call : s.Calls(game::kWeaponSetup)) out += std::to_string(call.Arg(1)) + " ";
    for (u32 a = game::kCpuPilotRecords; a < game::kCpuPilotRecords + 300; a += 4)
      out += std::to_string(Get32(a)) + " ";
    return out;
  };
  const auto units = BudgetSweep(run, game::kBehaviourSetup, game::kRampTravelSum);
  EXPECT_EQ(units.size(), 40u + 31u + 2u + 94u + 2u + 1u);
}

TEST_F(BehaviourSetup, TableWordsInsideAStretchAndOutsideTheRoutine) {
  // A word inside the class-1 case enters it at its second instruction.
  Lay({.kinds = {6}});
  Put32(game::kClassTable + 4 * 6, 0x00133784);
  {
    StandIns s;
    s.Add(game::kSlotSetup);
    s.Add(game::kWeaponSetup);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {game::kPilotParamBlocks});
    CallGuest(ctx, game::kBehaviourSetup);
    ASSERT_EQ(s.Calls(game::kWeaponSetup).size(), 1u);
    EXPECT_EQ(s.Calls(game::kWeaponSetup)[0].Arg(1), game::kPilotParamBlocks + 2048 + 1280);
    EXPECT_EQ(heads.Count(0x00133780), 0u);
    EXPECT_EQ(heads.Count(0x00133784), 1u);
  }
  // A word outside the routine leaves through the dispatcher, the frame given back.
  Lay({.kinds = {6}});
  Put32(game::kClassTable + 4 * 6, 0x00250000);
  StandIns s;
  s.Add(game::kSlotSetup);
  s.Add(game::kWeaponSetup);
  s.Add(0x00250000);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kPilotParamBlocks});
  CallGuest(ctx, game::kBehaviourSetup);
  ASSERT_EQ(s.Calls(0x00250000).size(), 1u);
  EXPECT_EQ(s.Calls(0x00250000)[0].Sp(), kTestSp);
  EXPECT_EQ(s.Calls(0x00250000)[0].Ra(), kReturnSentinel);
  EXPECT_TRUE(s.Calls(game::kWeaponSetup).empty());
}

}  // namespace
}  // namespace zo2zori::testing
