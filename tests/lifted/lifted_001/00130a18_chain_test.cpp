// The computer pilot as a chain: the set-up and then the per-frame step over scripted states of
// the two machines, with every routine of the pilot real, and real clamped steps, angle sums,
// math, soft-double, memset, rand and model search routines. Only the behaviour-slot and
// weapon-record builders of the second share (not built here) and the stage segment test are
// stand-ins. The pilot's machine is given one equipment slot that it does not show selected, no
// behaviour entries and no part records, so the game's rules leave exactly one press: the
// TRIANGLE tap of the weapon choice, down on one frame and up on the next, which passes no run
// queue and so reaches the word in its own frame (the set-up's choice made the first tap).
#include <gtest/gtest.h>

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

// Real callees outside the slice: memset, rand, atanf, sqrtf, the model search, the angle sum and
// clamped steps, the vector routines, and the soft-double routines with their helpers.
constexpr u32 kReal[] = {0x0029E048, 0x0029E1B8, 0x00297010, 0x002978D8, 0x001239C0, 0x001438C8, 0x00143828,
                         0x00143858, 0x00276440, 0x00276940, 0x00276910, 0x00276888, 0x0029AE80, 0x0029B9F0,
                         0x0029BB20, 0x0029BBC0, 0x0029BE00, 0x0029BE58, 0x0029BEC0, 0x0029C168, 0x0029C2D0,
                         0x0029C3E8, 0x0029C660, 0x0029C690, 0x0029C6E8, 0x0029C7F8, 0x0029D258, 0x0029D288};

TEST(PilotChain, SetUpThenFramesOverScriptedMachines) {
  GuestTable table;
  const FunctionEntry* rows = GameRows();
  for (u64 i = 0; i < GameRowCount(); ++i) {
    if (rows[i].address >= 0x00130A18 && rows[i].address < 0x00134D60) AddGameRow(table, rows[i].address);
  }
  for (u32 a : kReal) AddGameRow(table, a);
  table.Register();
  StandIns s;
  s.Add(game::kSlotSetup, StandIns::Returns(0));
  s.Add(game::kBuildSlot, StandIns::Returns(0));
  s.Add(game::kWeaponSetup);
  s.Add(game::kSegment, StandIns::Returns(0));

  // The pilot's data: delay level 0, no stored delay bytes, snapshot delay 2, chances 0.
  PutBytes(game::kPilotParamBlocks, std::vector<u8>(8192, 0));
  Put16(game::kPilotParamBlocks + 7168, 2);
  // Angle and pilot constants the routines read (round fixtures).
  PutRecord(0x0043D7F4, {F32(0, 3.25f), F32(4, 6.5f), F32(8, -3.25f), F32(12, 6.5f), F32(16, 0), F32(20, 0),
                         F32(24, 0), F32(28, 0), F32(32, 3.25f), F32(36, 6.5f), F32(40, -3.25f), F32(44, 6.5f)});
  PutRecord(0x0043DB30, {F32(0, 3.25f), F32(4, 6.5f), F32(8, -3.25f), F32(12, 6.5f)});
  PutRecord(0x004299C8, {F32(0, 5), F32(4, 0.01f), F32(8, 0.01f), F32(12, 0.05f), F32(16, -1), F32(20, 1)});
  PutRecord(0x004290C0, {F32(0, 1), F32(4, 90)});
  PutF32(0x0043D8A0, 3.0f);
  PutF32(0x0043D868, 0.1f);
  Put32(game::kDrawCount, 0);  // no drawn models
  // The weapon class table: the four case addresses of the behaviour set-up.
  PutJumpTable(game::kClassTable, {0x00133798, 0x00133780, 0x00133788, 0x00133790, 0x00133798, 0x00133798, 0x00133798});
  // The machines: the pilot's (index 1) with one equipment slot, shown slot 7; the opponent.
  PutBytes(game::kOwn, std::vector<u8>(14560, 0));
  PutBytes(game::kMachine0, std::vector<u8>(14560, 0));
  PutRecord(game::kOwn, {U32(0, 1), U32(8, 500), U8(28, 7), U8(29, 7), F32(0x50, 0), F32(0x58, 0), U16(0xBC, 4),
                   U16(0x8B0 + 24, 10), U16(0x8B0 + 26, 10), U8(0xB30, 1), U32(0xB40, 1000), F32(0xB6C, 0.01f),
                   F32(0xB70, 0.05f), F32(0xC30, 2)});
  PutRecord(game::kMachine0, {U32(0, 0), F32(0x50, 0), F32(0x58, 100), F32(0x5C, 1), U8(0xB30, 0), F32(0xC30, 2)});
  Put32(game::kOwn + 0x770, 0x00530000);
  Put8(0x00530000 + 136, 0);  // no tactic: kind 3

  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, game::kOwn});
  CallGuest(ctx, game::kPilotSetUp);
  EXPECT_EQ(Get16(game::kOwn + 0xBC), 0u);
  EXPECT_EQ(Get8(game::kCpuPilotRecords + 9776), 3u);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 12320), game::kCpuPilotRecords + 10272 + 64);
  EXPECT_EQ(s.Calls(game::kWeaponSetup).size(), 1u);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 10212), 0u);  // no slots: the change to index 0 goes ahead
  // The set-up's own weapon choice already taps TRIANGLE into +12 (cleared before it), so the
  // first frame sees it as last frame's word and does not press.
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0x1000u);

  std::vector<u32> words;
  for (u32 frame = 1; frame <= 6; ++frame) {
    Put32(game::kFrameCounter, frame);
    // The opponent walks towards the pilot along z.
    PutF32(game::kMachine0 + 0x58, 100.0f - static_cast<float>(frame));
    PutF32(game::kMachine0 + 0x98, -1.0f);
    Context f = NewGuestContext();
    SetArgs(f, {0});
    words.push_back(static_cast<u32>(CallGuest(f, game::kPilotStep, Returns::kWordPair).v0));
  }
  EXPECT_EQ(words, (std::vector<u32>{0, 0x1000, 0, 0x1000, 0, 0x1000}));
  // The seen opponent is the one of two frames before: z 96 after frame 6, horizontal distance 96.
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xD4), 96.0f);
  EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x303A), 0u);  // it moves faster than the standing speed
}

}  // namespace
}  // namespace zo2zori::testing
