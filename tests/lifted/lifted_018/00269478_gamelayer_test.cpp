// The movie player under the game layer (generated/guest/lifted_018/00269478.cpp with
// game/overrides.cpp and game/widescreen.cpp): the vertical-blank handler builds nothing itself,
// so its two field kicks reach the layer's replacement of 0x26b320 from their own call sites,
// 0x26b414 for field B and 0x26b450 for field A; the replacement lowers the field A chain's two V
// values (UV words at +0x1a4a0 and +0x1a4c0, built here by the real chain builder) and then stores
// D2_TADR and D2_CHCR (0x105) in that order. The entry runs inside the layer's wrap of 0x269500
// and always runs the translation.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/overrides.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kElement = 0x00A00000, kPicture = 0x20C00000;

TEST(MovieGameLayer, FieldKicksReachTheReplacementFromTheirCallSites) {
  GuestTable table;
  for (u32 a : {game::kVblank, game::kFieldChain, game::kFieldKick, game::kTexturedSprite, game::kDmaTagWrite,
                game::kGifTagWrite, game::kAdWrite, game::kTexflushWrite, game::kTex1Write, game::kTex0Write,
                game::kPrimWrite, game::kUvWrite, game::kXyz2Write, game::kBitbltbufWrite, game::kTrxposWrite,
                game::kTrxregWrite, game::kTrxdirWrite})
    AddGameRow(table, a);
  table.Register();
  RegisterGameOverrides();
  PutWords(game::kFmvDisplay + 0x28, {0, 70, 0, 0, 640, 448, 640, 448});
  Call(game::kFieldChain, {game::kFmvDisplay, kElement + 0x40, kPicture, 0});
  Call(game::kFieldChain, {game::kFmvDisplay, kElement + 0x1AB40, kPicture, 1});
  ASSERT_EQ(Get32(kElement + 0x40 + 0x1A4A0), 0x00180008u);
  ASSERT_EQ(Get32(kElement + 0x40 + 0x1A4C0), 0x1C182808u);
  const u32 field_b_uv = Get32(kElement + 0x1AB40 + 0x60);
  StandIns s;
  s.Add(game::kSync, StandIns::Returns(0));
  s.Add(game::kFrameQueueOldest, StandIns::Returns(kElement));
  s.Add(game::kShowFrameBuffer);
  ScriptedRegister csr(0x12001000), tadr(0x1000A030), chcr(0x1000A000);
  Put32(game::kDisplayRunning, 1);
  Put32(kElement, 2);
  auto writes_of = [](size_t from) {
    std::vector<std::pair<u32, u64>> out;
    for (size_t k = from; k < DeviceLog().size(); ++k)
      if (DeviceLog()[k].width != 0 && DeviceLog()[k].address != 0x12001000)
        out.emplace_back(DeviceLog()[k].address, DeviceLog()[k].value);
    return out;
  };

  csr.Reads({0});
  size_t from = DeviceLog().size();
  Call(game::kVblank);
  EXPECT_EQ(writes_of(from), (std::vector<std::pair<u32, u64>>{{0x1000A030, kElement + 0x1AB40}, {0x1000A000, 0x105}}));
  EXPECT_EQ(Get32(kElement), 1u);
  EXPECT_EQ(Get32(kElement + 0x40 + 0x1A4A0), 0x00180008u) << "field B's kick changes no chain";
  EXPECT_EQ(Get32(kElement + 0x1AB40 + 0x60), field_b_uv);

  csr.Reads({1 << 13});
  from = DeviceLog().size();
  Call(game::kVblank);
  EXPECT_EQ(writes_of(from), (std::vector<std::pair<u32, u64>>{{0x1000A030, kElement + 0x40}, {0x1000A000, 0x105}}));
  EXPECT_EQ(Get32(kElement), 0u);
  EXPECT_EQ(Get32(kElement + 0x40 + 0x1A4A0), 0x00080008u) << "V 1.5 lowered to 0.5";
  EXPECT_EQ(Get32(kElement + 0x40 + 0x1A4C0), 0x1C082808u) << "V 449.5 lowered to 448.5";
}

TEST(MovieGameLayer, TheEntryRunsInsideTheLayersWrap) {
  GuestTable table;
  for (u32 a : {game::kMoviePlayer, game::kArenaInit, game::kCarve}) AddGameRow(table, a);
  table.Register();
  RegisterGameOverrides();
  StandIns s;
  s.Add(game::kGetThreadId, StandIns::Returns(4));
  s.Add(game::kChangeThreadPriority);
  s.Add(game::kPlayback);
  const CallResult r = Call(game::kMoviePlayer, {0x00300000, 0x00800000, 0x00A00000, 1}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kGetThreadId, game::kChangeThreadPriority, game::kPlayback}));
  EXPECT_EQ(s.Calls(game::kPlayback)[0].Arg(0), 0x00300000u);
  EXPECT_EQ(s.Calls(game::kPlayback)[0].Arg(1), 1u);
  EXPECT_EQ(Get32(game::kFmvBufferTable + 40), 0x00800000u + 0x9A3980u);
}

}  // namespace
