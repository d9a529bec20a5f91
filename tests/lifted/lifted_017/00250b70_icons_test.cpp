// Tests of the icon and marker sprite drawers F_002529B8 and F_00252B00
// (generated/guest/lifted_017/00250b70.cpp): the whole packet each one hands to the send, word for
// word, with the real sprite writer, the table entry an index selects, the marker's anchor and
// its alpha conversion, and the calls' registers. The send is a stand-in that records the packet.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;

// Entry 3 of the icon table: the icon's set-up (24 x 12, UV (64, 32)-(88, 44)) and the marker's
// (16 x 20, anchor (10, 6), UV (128, 0)-(144, 20)).
void LayTable() {
  Poison(game::kIconTable427670, 64 * 5, 0xCD);
  PutWords(game::kIconTable427670 + 64 * 3, {64 * 16, 32 * 16, 24, 12, 88 * 16, 44 * 16, 0x11, 0x22});
  PutWords(game::kIconTable427670 + 64 * 3 + 32, {128 * 16, 0, 16, 20, 144 * 16, 20 * 16, 10, 6});
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer0, 256, 0xEE);
  Poison(kBuffer1, 256, 0xEE);
}

// The packet, from its words and the sprite writer's vertex rule; xy are the two corners' X x
// 16, Y x 16 worked out by hand.
std::vector<u32> Packet(u64 tex0, u32 tag1, const std::vector<u32>& setup, const std::vector<u32>& colour,
                        const std::vector<u32>& xy, u32 depth) {
  std::vector<u32> w = {4, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, 0x48, 0, 0x42, 0, 0, 0, 0x14, 0,
                        static_cast<u32>(tex0), static_cast<u32>(tex0 >> 32), 0x06, 0, 0x8002, tag1, 0x513, 0};
  for (int v = 0; v < 2; ++v) {
    w.insert(w.end(), setup.begin() + 4 * v, setup.begin() + 4 * v + 4);
    w.insert(w.end(), colour.begin(), colour.end());
    w.insert(w.end(), {xy[2 * v], xy[2 * v + 1], depth, 0});
  }
  return w;
}

struct Sent {
  std::vector<u32> packet;
  u32 a0, ra, sp;
};

Sent Draw(u32 routine, u64 index, std::vector<float> floats) {
  Rows rows({routine, game::kSpriteWriter});
  StandIns s;
  std::vector<u32> packet;
  s.Add(game::kSender, [&](lifted::Context&) { packet = GetWords(kBuffer1, 48); });
  s.Strict({routine, game::kSpriteWriter});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {index});
  for (size_t n = 0; n < floats.size(); ++n) SetFloatArg(ctx, static_cast<int>(n), floats[n]);
  const lifted::Context before = ctx;
  CallGuest(ctx, routine);
  EXPECT_EQ(ctx.gpr[lifted::kSp], before.gpr[lifted::kSp]);
  for (unsigned f = 20; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
  const auto& calls = s.Calls(game::kSender);
  EXPECT_EQ(calls.size(), 1u);
  if (calls.empty()) return {};
  return {packet, static_cast<u32>(calls[0].Arg(0)), calls[0].Ra(), calls[0].Sp()};
}

TEST(IconSprite, PacketOfIconThree) {
  LayTable();
  const Sent sent = Draw(game::kIcon, 3, {100.0f, 50.0f, 5.0f});
  // Corners: ((100 + 1728) x 16, (50 / 2 + 1936) x 16) and ((1828 + 24) x 16, (62 / 2 + 1936) x 16).
  EXPECT_EQ(sent.packet, Packet(0x8007908621412B30ull, 0x308B4000,
                                {64 * 16, 32 * 16, 24, 12, 88 * 16, 44 * 16, 0x11, 0x22}, {255, 134, 45, 128},
                                {29248, 31376, 29632, 31472}, 5));
  EXPECT_EQ(sent.a0, kBuffer1 + 192);
  EXPECT_EQ(sent.ra, game::kIcon + 24);
  EXPECT_EQ(sent.sp, kTestSp - 32);
  EXPECT_EQ(Get32(kBuffer1 + 192), 0xEEEEEEEEu);
  EXPECT_EQ(GetWords(kBuffer0, 4), std::vector<u32>(4, 0xEEEEEEEE));
}

// The anchor (10, 6) moves the marker's top-left corner from (100, 50) to (90, 44).
TEST(MarkerSprite, PacketOfMarkerThreeWithAnchor) {
  LayTable();
  const Sent sent = Draw(game::kMarker, 3, {100.0f, 50.0f, 5.0f, 64.0f});
  EXPECT_EQ(sent.packet, Packet(0x8007910621312BB0ull, 0x30AB4000, {128 * 16, 0, 16, 20, 144 * 16, 20 * 16, 10, 6},
                                {255, 160, 128, 64}, {29088, 31328, 29344, 31488}, 5));
  EXPECT_EQ(sent.a0, kBuffer1 + 192);
  EXPECT_EQ(sent.ra, game::kMarker + 24);
  EXPECT_EQ(sent.sp, kTestSp - 32);
}

TEST(MarkerSprite, AlphaTruncatesTowardZero) {
  const struct {
    float alpha;
    u32 word;
  } cases[] = {{128.9f, 128}, {0.99f, 0}, {64.5f, 64}, {3.0e9f, 0x7FFFFFFF}, {-1.5f, 0xFFFFFFFF}};
  for (const auto& k : cases) {
    LayTable();
    const Sent sent = Draw(game::kMarker, 3, {100.0f, 50.0f, 5.0f, k.alpha});
    ASSERT_EQ(sent.packet.size(), 48u);
    EXPECT_EQ(sent.packet[24 + 7], k.word) << k.alpha;
    EXPECT_EQ(sent.packet[36 + 7], k.word) << k.alpha;
  }
}

// Index 0 reads the records at 0x427670 (icon) and 0x427690 (marker).
TEST(IconSprite, IndexZeroReadsTableStart) {
  LayTable();
  PutWords(game::kIconTable427670, {1, 2, 8, 8, 3, 4, 0, 0});
  PutWords(game::kIconTable427670 + 32, {5, 6, 8, 8, 7, 9, 0, 0});
  const Sent icon = Draw(game::kIcon, 0, {0.0f, 0.0f, 1.0f});
  ASSERT_EQ(icon.packet.size(), 48u);
  EXPECT_EQ(std::vector<u32>(icon.packet.begin() + 24, icon.packet.begin() + 28), (std::vector<u32>{1, 2, 8, 8}));
  EXPECT_EQ(std::vector<u32>(icon.packet.begin() + 36, icon.packet.begin() + 40), (std::vector<u32>{3, 4, 0, 0}));
  const Sent marker = Draw(game::kMarker, 0, {0.0f, 0.0f, 1.0f, 1.0f});
  ASSERT_EQ(marker.packet.size(), 48u);
  EXPECT_EQ(std::vector<u32>(marker.packet.begin() + 24, marker.packet.begin() + 28),
            (std::vector<u32>{5, 6, 8, 8}));
}

}  // namespace
