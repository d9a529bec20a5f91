// Tests of the VIF1 set-up chain sends of generated/guest/lifted_000/0010f1a0.cpp: the chains in
// their order, TTE set before each start and the wait on STR with a loop head per pass (stand-ins
// for the SDK's channel routines, D1_CHCR scripted); then fixture chains of tagged UNPACKs and an
// MPG through the SDK's own routines, the real DMA channel 1 and VIF1 into VU1 data and micro
// memory, the mode-dependent chain after the four.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "host/vu/vif.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/vu/vif_kit.h"
#include "zo2zori/vu.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
namespace vif = zo2zori::testing::vif;

constexpr u32 kD1Chcr = 0x10009000;

struct ChainCase {
  const char* name;
  u32 routine, size;
  std::vector<u32> chains;
};
const ChainCase kChainCases[] = {
    {"DisplaySetup", game::kSendVu1Microcode, 336, {0x00431430, 0x00430F30, 0x00431CC0, 0x00432810}},
    {"TwoPlayers", game::kTwoPlayers, 96, {0x00432880}},
    {"OtherModes", game::kOtherModes, 96, {0x00431430}},
};

// One routine a test: the register log is the run's.
class SetupChains : public ::testing::TestWithParam<ChainCase> {};
INSTANTIATE_TEST_SUITE_P(Routines, SetupChains, ::testing::ValuesIn(kChainCases),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

TEST_P(SetupChains, EachChainStartsWithTteAfterThePreviousOneHasEnded) {
  {
    const ChainCase& k = GetParam();
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kChannel, StandIns::ReturnsPair(kD1Chcr, game::kChannelTable + 4));
    stand_ins.Add(game::kChainSend);
    ScriptedRegister chcr(kD1Chcr);
    // Per chain: the read for TTE (other bits set that must stay), then STR busy for k + 1 polls.
    std::vector<u64> reads;
    for (size_t i = 0; i < k.chains.size(); ++i) {
      reads.push_back(0x00000004);
      for (size_t b = 0; b <= i; ++b) reads.push_back(0x145);
      reads.push_back(0x45);
    }
    chcr.Reads(reads);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, k.routine);
    std::vector<u32> order;
    for (size_t i = 0; i < k.chains.size(); ++i) order.insert(order.end(), {game::kChannel, game::kChainSend});
    ASSERT_EQ(stand_ins.Order(), order);
    ASSERT_EQ(stand_ins.Calls(game::kChainSend).size(), k.chains.size());
    size_t expected_heads = 0;
    for (size_t i = 0; i < k.chains.size(); ++i) {
      EXPECT_EQ(stand_ins.Calls(game::kChannel)[i].Arg(0), 1u);
      EXPECT_EQ(stand_ins.Calls(game::kChainSend)[i].Arg(0), kD1Chcr);
      EXPECT_EQ(stand_ins.Calls(game::kChainSend)[i].Arg(1), k.chains[i]) << "chain " << i;
      expected_heads += i + 2;  // every poll, the one that sees STR clear included
    }
    const std::vector<RegisterAccess> writes = chcr.Writes();
    ASSERT_EQ(writes.size(), k.chains.size());
    for (const RegisterAccess& w : writes) EXPECT_EQ(w.value, 0x44u) << "TTE set, the other bits kept";
    // The poll's head is not named: each pass is charged at the routine's entry.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(expected_heads, k.routine));
    EXPECT_EQ(chcr.ReadCount(), reads.size()) << "no poll after STR cleared";
  }
}

// ---- the real channel, VIF1 and VU1 ----

std::vector<u32> Tag(u32 qwc, u32 id, u32 code0, u32 code1) { return {qwc | id << 28, 0, code0, code1}; }

// A chain of three cnt tags and an end tag: its number to VU1 data quadword 0x10 + n, its number
// to the shared quadword 0x3F0, and two instruction pairs of its own to micro address 0x100 + 16 n.
void LayChain(u32 at, u32 n) {
  const std::vector<u32> chain = vif::Join({
      Tag(1, 1, vif::Stcycl(4, 4), vif::Unpack(0xC, 1, 0x10 + n)),
      {n, at, 0x600D0000 | n, 0xFFFFFFFF},
      Tag(1, 1, vif::Nop(), vif::Unpack(0xC, 1, 0x3F0)),
      {n, at, 0, 0},
      Tag(1, 1, vif::Nop(), vif::Code(0x4A, 2, (0x100 + 16 * n) / 8)),
      {0xC0DE0000 | n, 0x1000 + n, 0x2000 + n, 0x3000 + n},
      Tag(0, 7, vif::Nop(), vif::Nop()),
  });
  PutWords(at, chain);
}

class RealChains : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kSendVu1Microcode, game::kTwoPlayers, game::kOtherModes, game::kChannel, game::kChainSend})
      AddGameRow(table_, a);
    table_.Register();
    zo2zori::InstallDevices();
    for (u32 c = 0; c < 10; ++c) Put32(game::kChannelTable + 4 * c, 0x10008000 + 0x1000 * c);
    Put32(kD1Chcr, 0);
    for (u32 n = 0; n < 5; ++n) LayChain(kChains[n], n);
  }
  void Run(u32 routine) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000);
    CallGuest(ctx, routine);
    EXPECT_EQ(Get32(kD1Chcr) & 0x140, 0x40u) << "TTE kept, STR clear";
  }
  static u32 DataWord(u32 quad, u32 lane) { return zo2zori::Vu1().Quad(quad)[lane]; }
  static u32 MicroWord(u32 byte) {
    u32 w;
    std::memcpy(&w, zo2zori::Vu1().micro.bytes + byte, 4);
    return w;
  }
  static constexpr u32 kChains[5] = {0x00431430, 0x00430F30, 0x00431CC0, 0x00432810, 0x00432880};
  GuestTable table_;
};

TEST_F(RealChains, TheFourSetupChainsReachVu1AndTheLastOneSentWins) {
  Run(game::kSendVu1Microcode);
  for (u32 n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(DataWord(0x10 + n, 0), n);
    EXPECT_EQ(DataWord(0x10 + n, 2), 0x600D0000u | n);
    EXPECT_EQ(MicroWord(0x100 + 16 * n), 0xC0DE0000u | n);
    EXPECT_EQ(MicroWord(0x100 + 16 * n + 12), 0x3000u + n);
  }
  EXPECT_EQ(DataWord(0x14, 2), 0u) << "the two-player chain is not part of the set-up";
  EXPECT_EQ(DataWord(0x3F0, 1), 0x00432810u) << "0x432810 is sent last";
}

TEST_F(RealChains, TheModeChainFollowsTheFour) {
  Run(game::kSendVu1Microcode);
  Run(game::kOtherModes);
  EXPECT_EQ(DataWord(0x3F0, 1), 0x00431430u) << "0x431430 sent again after 0x432810";
  Run(game::kTwoPlayers);
  EXPECT_EQ(DataWord(0x3F0, 1), 0x00432880u);
  EXPECT_EQ(DataWord(0x14, 2), 0x600D0004u);
  EXPECT_EQ(MicroWord(0x140), 0xC0DE0004u);
}

}  // namespace
