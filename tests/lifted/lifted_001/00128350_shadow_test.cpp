// Tests of the player shadow pass of the slice generated/guest/lifted_001/00128350.cpp: the GS
// set-up calls at their recorded sites, the players inside and outside the projection window
// (its edges included), the stage objects chosen as candidates (flags, circle test, the top
// height with equality), the candidates drawn in array order with f13 = 1000 (j + 1), the DMA
// waits charged at the entry, and the preserved f20/f21; every callee is a stand-in.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The object table and the stage block are written to the same globals that the stage preparations
// publish.
constexpr u32 kObjects = 0x01C00000, kBlock = 0x01000000;

struct Shadow {
  GuestTable table;
  StandIns stand_ins;
  // It needs an entry for each projection call, since the index is not checked. With no players it
  // can stay empty.
  std::vector<std::pair<i32, i32>> projections;  // per player, in call order

  explicit Shadow(u32 players) {
    AddGameRow(table, game::kShadowPass);
    table.Register();
    for (u32 a : {game::kKick, game::kSync, game::kTexaPreset, game::kAlphaPreset, game::kSetPixelTest,
                  game::kOffscreenTarget, game::kShadowChainUpdate, game::kDrawEnvRestore, game::kShadowMesh})
      stand_ins.Add(a);
    stand_ins.Add(game::kCopyQuadword, [](Context& c) {
      // The low four address bits are dropped, as the guest's quadword loads and stores do.
      const auto q = Get128(static_cast<u32>(c.gpr[lifted::kA1]) & ~15u);
      Put128(static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, q.first, q.second);
    });
    // Shared so that copies of the callable go on counting from the same place.
    auto n = std::make_shared<size_t>(0);
    stand_ins.Add(game::kProject, [this, n](Context& c) {
      const auto& p = projections[(*n)++];
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(p.first));
      Put32(static_cast<u32>(c.gpr[lifted::kA1]) + 4, static_cast<u32>(p.second));
    });
    Put32(game::kMachineCount, players);
    Put32(game::kObjectTableWord, kObjects);
    Put32(game::kStageData, kBlock);
    for (u32 j = 0; j < 2; ++j) {
      const u32 m = 0x002C2B00 + 384 * j;
      // The height at 20 is 99 and the shadow height at 256 is 5, far enough apart that using the
      // wrong one changes which objects qualify.
      PutRecord(m, {F32(16, 10.0f), F32(20, 99.0f), F32(24, 30.0f), F32(28, 1.0f), F32(256, 5.0f)});
    }
  }
};

// The kick at the front belongs to a nonzero chain; a test without one removes it.
const std::vector<u32> kOpening = {game::kKick, game::kSync, game::kTexaPreset, game::kAlphaPreset,
                                   game::kSetPixelTest};

TEST(ShadowPass, WithoutPlayersOnlyTheSetUpRunsAndTheChannelWaitIsCharged) {
  // The channel wait must happen with a chain and without one, so both runs expect the same three
  // register reads.
  for (u32 chain : {0x01D00000u, 0u}) {
    Shadow run(0);
    Put16(kBlock, 0);
    Put32(game::kShadowHead, chain);
    ScriptedRegister d1(0x10009000);
    // Two reads with bit 0x100 set keep the wait going and the third, 0, ends it.
    d1.Reads({0x100, 0x100, 0});
    Context ctx = NewGuestContext();
    // The calling convention makes the callee preserve f20 and f21, so two recognisable bit
    // patterns must come back unchanged.
    ctx.fpr[20] = 0x11111111;
    ctx.fpr[21] = 0x22222222;
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kShadowPass);
    std::vector<u32> want = kOpening;
    if (chain == 0) want.erase(want.begin());
    want.push_back(game::kSync);
    ASSERT_EQ(run.stand_ins.Order(), want);
    if (chain != 0) { EXPECT_EQ(run.stand_ins.Calls(game::kKick)[0].Arg(0), chain); }
    EXPECT_EQ(d1.ReadCount(), 3u);
    // One loop round is charged for each busy read; the third read leaves the loop without
    // another.
    EXPECT_EQ(heads.Count(game::kShadowPass), 2u);
    const auto& texa = run.stand_ins.Calls(game::kTexaPreset)[0];
    EXPECT_EQ((std::vector<u64>{texa.Arg(0), texa.Arg(1), texa.Arg(2), texa.Ra()}),
              (std::vector<u64>{128, 1, 128, 0x12C6BC}));
    const auto& alpha = run.stand_ins.Calls(game::kAlphaPreset)[0];
    EXPECT_EQ((std::vector<u64>{alpha.Arg(0), alpha.Arg(1), alpha.Arg(2), alpha.Arg(3), alpha.Arg(4), alpha.Arg(5),
                                alpha.Ra()}),
              (std::vector<u64>{2, 0, 0, 1, 0, 1, 0x12C6D8}));
    const auto& test = run.stand_ins.Calls(game::kSetPixelTest)[0];
    EXPECT_EQ((std::vector<u64>{test.Arg(0), test.Arg(1), test.Arg(2), test.Arg(3), test.Arg(4), test.Arg(5),
                                test.Arg(6), test.Arg(7), test.Word(0), test.Ra()}),
              (std::vector<u64>{1, 7, 0, 0, 0, 0, 1, 2, 1, 0x12C704}));
    EXPECT_EQ(run.stand_ins.Calls(game::kSync).back().Ra(), 0x12C988u);
    EXPECT_EQ(ctx.fpr[20], 0x11111111u);
    EXPECT_EQ(ctx.fpr[21], 0x22222222u);
  }
}

TEST(ShadowPass, TheCandidatesUnderAProjectedMachineAreDrawnInArrayOrder) {
  struct Obj {
    // Bits 0x0001 and 0x0020 in the first word and 0x0002 in the second rule an object out.
    // Objects 0 and 6 carry 0x8000 and 0x00FD, which has every low bit but 0x0002, and still pass.
    u16 flags2, flags170;
    bool outside;  // the circle test's answer
    float top;     // centre y; height 1.0 is added
  };
  // P.y = 5.0 (the machine's shadow height): tops 6.0 (object 0) and 5.0 (object 6) take the
  // shadow, 4.5 (object 5) does not; objects 1-3 are flagged out, object 4 lies outside its circle.
  const std::vector<Obj> objs = {{0x8000, 0x0000, false, 5.0f}, {0x0000, 0x0002, false, 5.0f},
                                 {0x0020, 0x0000, false, 5.0f}, {0x0001, 0x0000, false, 5.0f},
                                 {0x0000, 0x0000, true, 5.0f},  {0x0000, 0x0000, false, 3.5f},
                                 {0x0000, 0x00FD, false, 4.0f}};
  // One player is a single unit outside in x; the other stands on two edges at once, which shows
  // that both limits are inclusive.
  Shadow run(2);
  // Player 0 outside the window (x 0x5fff); player 1 at its corner (0x6000, 0xe000).
  run.projections = {{0x5FFF, 0x8000}, {0x6000, 0xE000}};
  Put16(kBlock, static_cast<u16>(objs.size()));
  // Without an opening chain, the first recorded kick is the one made for player 1.
  Put32(game::kShadowHead, 0);
  // One chain word per player. The kick must use the second word, since just player 1 is inside
  // the window.
  Put32(game::kShadowChains, 0x01D10000);
  Put32(0x00440704, 0x01D20000);
  for (u32 i = 0; i < objs.size(); ++i) {
    const u32 o = kObjects + 384 * i, d = kBlock + 0x6A280 + 64 * i;
    PutRecord(o, {U16(2, objs[i].flags2), U16(170, objs[i].flags170), U32(192, d), U32(248, 0x01E00000 + 0x100 * i)});
    // The top is the centre at 20 plus the height at 28, so object 6 reaches 4.0 + 1.0 = 5.0,
    // exactly the shadow height, and counts. Object 5 reaches 4.5 and does not.
    PutRecord(d, {F32(20, objs[i].top), F32(28, 1.0f), F32(52, 2.5f)});
  }
  run.stand_ins.Add(game::kCircle, [&](Context& c) {
    // The object is worked out from its address, because flagged objects never reach the test and
    // a call counter would pick the wrong entry.
    const u32 i = (static_cast<u32>(c.gpr[lifted::kA0]) - kObjects) / 384;
    c.gpr[lifted::kV0] = objs[i].outside ? 1 : 0;
  });
  run.stand_ins.Capture(game::kCircle, {StandIns::AtRegister(lifted::kA1, 16)});
  // A stale 77 shows that the candidate count is started afresh; added to, it would end at 79.
  Put32(0x0044074C, 77);
  MemorySnapshot snap({{kObjects, 384 * 7}, {kBlock + 0x6A280, 64 * 7}, {game::kMachines, 768}, {0x002D3B00, 0x40}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kShadowPass);

  // Player 0 stops after the copy and the projection; these further calls follow for the player
  // inside the window.
  const std::vector<u32> player1 = {game::kCopyQuadword,      game::kProject, game::kOffscreenTarget,
                                    game::kShadowChainUpdate, game::kSync,    game::kKick};
  std::vector<u32> want = {game::kSync,         game::kTexaPreset,   game::kAlphaPreset,
                           game::kSetPixelTest, game::kCopyQuadword, game::kProject};
  want.insert(want.end(), player1.begin(), player1.end());
  for (int n = 0; n < 4; ++n) want.push_back(game::kCircle);  // objects 0, 4, 5 and 6 reach the test
  for (u32 a : {game::kSync, game::kDrawEnvRestore, game::kSync, game::kSetPixelTest, game::kSync, game::kShadowMesh,
                game::kShadowMesh, game::kSync})
    want.push_back(a);
  ASSERT_EQ(run.stand_ins.Order(), want);
  EXPECT_EQ(run.stand_ins.Calls(game::kShadowChainUpdate)[0].Arg(0), 1u);
  EXPECT_EQ(run.stand_ins.Calls(game::kKick)[0].Arg(0), 0x01D20000u);
  // The shadow point: the machine's position with y replaced by its shadow height.
  const std::vector<u8> p = run.stand_ins.Calls(game::kCircle)[0].windows[0];
  std::vector<u8> want_p = GetBytes(game::kMachines + 384 + 16, 16);
  // A scratch address clear of the tables is used to replace the y value in guest byte order.
  PutBytes(0x01C80000, want_p);
  PutF32(0x01C80004, 5.0f);
  EXPECT_EQ(p, GetBytes(0x01C80000, 16));
  // The circle test's first float is 6.5, which is 4.0 more than the 2.5 stored at descriptor
  // offset 52.
  for (const RecordedCall& k : run.stand_ins.Calls(game::kCircle)) EXPECT_EQ(k.fpr[0], Bits(6.5f));
  EXPECT_EQ(Get32(0x0044074C), 2u);
  // The list holds object addresses in array order without gaps: object 6 at 0x01C00900 comes
  // directly after object 0.
  EXPECT_EQ(Get32(0x002D3B00), kObjects);
  EXPECT_EQ(Get32(0x002D3B04), kObjects + 384 * 6);
  const auto& meshes = run.stand_ins.Calls(game::kShadowMesh);
  ASSERT_EQ(meshes.size(), 2u);
  // The mesh comes from offset 248 of each listed object, so object 6 gives 0x01E00000 + 0x600.
  EXPECT_EQ(meshes[0].Arg(0), 0x01E00000u);
  EXPECT_EQ(meshes[1].Arg(0), 0x01E00600u);
  for (const RecordedCall& m : meshes) {
    EXPECT_EQ(m.Arg(1), 0x002C2B00u + 384);
    EXPECT_EQ(m.fpr[0], Bits(0.25f));
    // For player j = 1 the value is 1000 * (1 + 1) = 2000.
    EXPECT_EQ(m.fpr[1], Bits(2000.0f));
    EXPECT_EQ(m.Ra(), 0x12C958u);
  }
  // Index 0 is the opening's pixel test; this one is set after the drawing environment is restored
  // and before the meshes.
  const auto& second_test = run.stand_ins.Calls(game::kSetPixelTest)[1];
  EXPECT_EQ((std::vector<u64>{second_test.Arg(0), second_test.Arg(1), second_test.Arg(2), second_test.Arg(3),
                              second_test.Arg(4), second_test.Arg(5), second_test.Arg(6), second_test.Arg(7),
                              second_test.Word(0)}),
            (std::vector<u64>{1, 0, 0, 1, 0, 0, 1, 2, 1}));
  // Two candidates take two words, so within the watched ranges just these 8 bytes may change;
  // objects, descriptors and machines are left as they were.
  EXPECT_EQ(snap.ChangesOutside({{0x002D3B00, 8}}), "");
}

}  // namespace
