#include "tests/game/game_kit.h"

#include <stdlib.h>

#include <bit>

#include "game/prompts.h"
#include "zo2zori/memory.h"

namespace kv2::test {

namespace {
constexpr int kMaskBits[14] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}  // namespace

ActionMasks DistinctMasks() {
  ActionMasks masks{};
  for (int i = 0; i < 14; ++i) masks[i] = static_cast<u16>(1u << kMaskBits[i]);
  return masks;
}

void Write8(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 1); }
void Write16(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 2); }
void Write32(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 4); }
void WriteFloat(u32 address, float value) { Write32(address, std::bit_cast<u32>(value)); }
u32 Read32(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 4)); }
float ReadFloat(u32 address) { return std::bit_cast<float>(Read32(address)); }

std::string Label(size_t j) {
  std::string text;
  for (u32 k = 0; k < 8; ++k) {
    const char c = static_cast<char>(zo2zori::GuestMemory().Read(kKeyAssignSlotAddrs.at(j) + k, 1));
    if (c == 0) break;
    text += c;
  }
  return text;
}

void GameLayerTest::SetUp() {
  WindowTest::SetUp();
  StartLog();
  kit_ = std::make_unique<zo2zori::testing::GuestStandIns>();
  kit_->AddAll(table_, translated_blank_wait_);
  table_.Register();
}

void GameLayerTest::TearDown() {
  unsetenv("ZO2ZORI_NATIVE_VIDEO");
  WindowTest::TearDown();
  kit_.reset();
}

zo2zori::testing::FakeDisplay* GameLayerTest::OpenDisplay() {
  display_ = Open();
  return display_;
}

void GameLayerTest::LiveMission() {
  Write8(kGameMode, 0);
  Write8(kEventScene, 0);
  Write8(kSceneMode, 0);
  const ActionMasks masks = DistinctMasks();
  for (const u32 machine : {kMachine0, kMachine1}) {
    Write32(machine + 4, 100);
    for (int i = 0; i < 14; ++i) Write16(machine + 0x730 + 2 * i, masks[i]);
  }
  Write8(kCamera0, 0);
  Write8(kCamera0 + 256, 0);
}

u64 GameLayerTest::Input(u32 player, u64 pad, u32 ra) {
  lifted::Context ctx = zo2zori::testing::NewGuestContext();
  zo2zori::testing::SetArgs(ctx, {player, pad});
  zo2zori::testing::CallGuestFrom(ctx, kPlayerInput, ra);
  const auto& calls = kit_->Calls(kPlayerInput);
  return calls.empty() ? ~u64{0} : calls.back().entry.gpr[lifted::kA1];
}

u16 GameLayerTest::Frame(u16 pad) {
  const u16 got = static_cast<u16>(Input(0, pad));
  zo2zori::testing::NextFrame();
  return got;
}

}  // namespace kv2::test
