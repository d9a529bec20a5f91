// The movie's audio preload as a chain (generated/guest/lifted_018/00269478.cpp with the SDK's SIF
// DMA calls of lifted_020): the transfer steps move the EE ring's bytes in 512-byte units by the
// runtime's real SIF DMA into the IOP play buffer (IOP memory seen at 0x1c000000), wrapping at the
// ring's end, until the buffer has been filled once.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRing = 0x00900000, kIop = 0x00120000, kIopSeen = 0x1C000000;

TEST(MovieAudioChain, PreloadFillsTheIopBufferBySifDma) {
  Rows rows({game::kAudioStep, game::kPreloaded, game::kStretches, game::kTwoIntoTwo, game::kIopTransfer,
             game::kFlushCache, game::kSifSetDma, game::kSifDmaStat});
  // The ring holds 0x7000 bytes from offset 0xa000 on, wrapping at its end (0xc000).
  std::vector<u8> stream(0x7000);
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<u8>(i * 7 + (i >> 8));
  PutBytes(kRing + 0xA000, std::vector<u8>(stream.begin(), stream.begin() + 0x2000));
  PutBytes(kRing, std::vector<u8>(stream.begin() + 0x2000, stream.end()));
  Put32(game::kFmvAudioStream, 1);
  PutWords(game::kFmvAudioStream + 0x30, {kRing, 0x5000, 0x7000, 0xC000, 0x7000, kIop, 0x6000, 0, 0});
  PutBytes(kIopSeen + kIop, std::vector<u8>(0x6200, 0xEE));
  std::vector<u32> sent;
  for (int step = 0; step < 4 && Call(game::kPreloaded, {game::kFmvAudioStream}, Returns::kWord).v0 == 0; ++step)
    sent.push_back(static_cast<u32>(Call(game::kAudioStep, {game::kFmvAudioStream}, Returns::kWord).v0));
  EXPECT_EQ(sent, (std::vector<u32>{0x6000}));
  EXPECT_EQ(Call(game::kPreloaded, {game::kFmvAudioStream}, Returns::kWord).v0, 1u);
  EXPECT_EQ(GetBytes(kIopSeen + kIop, 0x6000), std::vector<u8>(stream.begin(), stream.begin() + 0x6000));
  EXPECT_EQ(GetBytes(kIopSeen + kIop + 0x6000, 0x200), std::vector<u8>(0x200, 0xEE)) << "nothing past the buffer";
  EXPECT_EQ(Get32(game::kFmvAudioStream + 0x38), 0x1000u) << "fill";
  EXPECT_EQ(Get32(game::kFmvAudioStream + 0x50), 0x6000u) << "sent";
  EXPECT_EQ(Get32(game::kFmvAudioStream + 0x4C), 0u) << "the IOP put offset is back at 0";
  EXPECT_EQ(Call(game::kAudioStep, {game::kFmvAudioStream}, Returns::kWord).v0, 0u) << "a full preload sends nothing";
}

}  // namespace
