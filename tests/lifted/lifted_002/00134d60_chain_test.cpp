// The pilot's behaviour and equipment set-up as a chain: the set-up of the rest of the AI
// calls the real entry builder, slot set-up, classification, setters, memset and two kinds'
// init routines, over a fixture kind table, setter table, class table and item-id table; then
// the installed weight and use routines run through the words the set-up stored.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

TEST(PilotSetUpChain, BuildsEntriesAndInstallsUseKinds) {
  GuestTable table;
  for (u32 a :
       {game::kBehaviourSetup, game::kSlotSetup, game::kWeaponSetup, game::kClassify, 0x001381F0u, 0x001382A8u,
        0x00138360u,           0x00138588u,      0x001386C0u,        0x00137A58u,     0x00137770u, 0x00138000u,
        game::kFill,           0x00136660u,      0x00136758u,        0x00138210u,     0x00137368u, game::kRising,
        game::kFalling,        game::kCloseness, game::kTowardHalf,  game::kFuzzyOr})
    AddGameRow(table, a);
  table.Register();
  Poison(game::kCpuPilotRecords, 12368);
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  Put32(game::kDriven, game::kOwn);
  // Kind 4: the climb behaviour's init, entry weight, update; kind 2: no init.
  PutWords(game::kKindTable + 24 * 4, {0x00136660, 0x00136758, 0x00136800, 0, 0x001368A0, 0x00134D60});
  PutWords(game::kKindTable + 24 * 2, {0, 0x00136E48, 0x00136E58, 0, 0x001359D8, 0});
  PutWords(game::kSetterTable, {0, 0x00137770, 0x001382A8, 0x00137A58, 0x001381F0, 0x00138360, 0x00138588, 0x001386C0,
                          0x00138000});
  PutJumpTable(game::kClassTable, {0x00133798, 0x00133780, 0x00133788, 0x00133790, 0x00133798, 0x00133798, 0x00133798});
  PutJumpTable(game::kItemTable, {0x001389AC, 0x001389A4, 0x0013899C, 0x00138994, 0x0013898C, 0x0013898C, 0x00138994});
  // Descriptors: 0 climb (defaults), 1 empty, 2 kind 2; the rest empty.
  for (u32 i = 0; i < 32; ++i) Put8(game::kPilotParamBlocks + 64 * i, 0);
  PutRecord(game::kPilotParamBlocks, {U8(0, 4), U8(1, 0), Bytes(4, {50, 100, 0, 25})});
  PutRecord(game::kPilotParamBlocks + 128, {U8(0, 2), Bytes(24, {0xF6, 0, 0, 0})});
  PutRecord(game::kPilotParamBlocks + 7168,
            {U16(0, 5), U16(2, 45), U8(4, 25), U8(5, 99), U16(8, 0), Bytes(12, {50, 25, 100, 250})});
  // Two equipment slots: class 1 (use params 1, kind by sub-class 1: 2) and class 3 with item 119
  // (use params 3, kind 5).
  Put8(game::kOwn + 2864, 2);
  PutRecord(game::kOwn + 2224, {U32(0, 1), U8(4, 1), U8(6, 1), U8(11, 0), U8(12, 0), F32(32, 400.0f)});
  PutRecord(game::kOwn + 2224 + 128, {U32(0, 119), U8(4, 0), U8(6, 3), U8(11, 2), U8(12, 6), F32(32, 200.0f)});
  PutF32(0x0043D9A0, 2.0f);
  for (u32 k : {1u, 2u, 3u}) {
    PutRecord(game::kPilotParamBlocks + 2048 + 1280 * k,
              {U8(1024, 0), U8(1025, 50), U8(1026, 10), U8(1027, 90), U16(1028, 3), U16(1030, 9), U8(1032, 40),
               U8(1033, 5), U16(1034, 0), U8(1036, 0), U8(1037, 0), U8(1038, 20)});
  }
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kPilotParamBlocks});
  CallGuest(ctx, game::kBehaviourSetup);

  // Entry 0: the climb behaviour with its defaults and float parameters.
  const u32 e0 = game::kCpuPilotRecords + 304;
  EXPECT_EQ(Get8(e0), 4u);
  EXPECT_EQ(Get32(e0 + 240), 0x00136660u);
  EXPECT_EQ(Get32(e0 + 256), 0x001368A0u);
  EXPECT_EQ(Get32(e0 + 260), 0x00134D60u);
  EXPECT_EQ(Get32(e0 + 244), 0u);  // the descriptor builder stores no weights
  EXPECT_EQ(Get32(e0 + 28), Bits(0.5f));
  EXPECT_EQ(Get32(e0 + 40), Bits(0.25f));
  EXPECT_EQ(GetBytes(game::kPilotParamBlocks + 28, 4), (std::vector<u8>{70, 20, 30, 10}));
  EXPECT_EQ(Get32(e0 + 80), 0x3F333333u);
  EXPECT_EQ(GetF32(e0 + 80 + 16), 150.0f);
  EXPECT_EQ(GetF32(e0 + 80 + 24), 50.0f);
  // Entry 1: empty, cleared.
  for (u32 off = 0; off < 272; off += 4) EXPECT_EQ(Get32(e0 + 272 + off), 0u);
  // Entry 2: kind 2 without an init; its signed parameter.
  EXPECT_EQ(Get8(e0 + 544), 2u);
  EXPECT_EQ(Get32(e0 + 544 + 44), 0xBDCCCCCCu);
  EXPECT_EQ(Get32(e0 + 544 + 256), 0x001359D8u);

  // Slot 0: use params 1, kind 2 (plain chance); slot 1: use params 3, item 119: kind 5.
  const u32 s0 = game::kCpuPilotRecords + 9008, s1 = s0 + 192;
  EXPECT_EQ(Get32(s0 + 176), game::kPilotParamBlocks + 2048 + 1280 * 1);
  EXPECT_EQ(Get32(s0 + 184), 0x00138210u);
  EXPECT_EQ(Get32(s0 + 188), 0x00138288u);
  EXPECT_EQ(GetF32(s0 + 28), 300.0f);
  EXPECT_EQ(Get32(s0 + 16), 0x3ECCCCCCu);  // 40 / 100, no divisor
  EXPECT_EQ(Get32(s1 + 176), game::kPilotParamBlocks + 2048 + 1280 * 3);
  EXPECT_EQ(Get32(s1 + 184), 0x001382C8u);
  EXPECT_EQ(Get32(s1 + 188), 0x00138340u);
  EXPECT_EQ(GetF32(s1 + 28), 150.0f);
  EXPECT_EQ(Get32(s1 + 16), 0x3ECCCCCCu);  // (0.4 / 2) x 2, each step truncated
  EXPECT_EQ(Get8(game::kPilotParamBlocks + 2048 + 1280 * 1 + 1036), 30u);
  EXPECT_EQ(Get8(game::kPilotParamBlocks + 2048 + 1280 * 2 + 1036), 0u);

  // The installed routines run through their words: the climb entry weight and a slot's use.
  PutRecord(game::kCpuPilotRecords, {F32(228, 40.0f), F32(208, 0.8f), F32(212, 150.0f), U32(12, 0x10)});
  PutRecord(game::kOwn, {F32(3496, 100.0f), F32(3120, 45.0f)});
  Context w = NewGuestContext();
  SetArgs(w, {e0, e0 + 80});
  EXPECT_EQ(CallGuest(w, Get32(game::kKindTable + 24 * 4 + 4), Returns::kFloat).f0,
            0x3F400001u);  // model: ramp of 0.8 across 0.7 +- 0.2, closeness 1
  StandIns s;
  s.Add(game::kToDouble);
  s.Add(game::kRandom, StandIns::Returns(0));
  s.Add(game::kDoubleMul);
  s.Add(game::kCompare, StandIns::Returns(1));
  Context u = NewGuestContext();
  SetArgs(u, {s0, Get32(s0 + 176), game::kOwn + 2224, s0 + 48});
  EXPECT_EQ(CallGuest(u, Get32(s0 + 184), Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), 0x8010u);
  EXPECT_TRUE(CallsAre(s, {game::kToDouble, game::kRandom, game::kToDouble, game::kDoubleMul, game::kCompare}));
}

}  // namespace
}  // namespace zo2zori::testing
