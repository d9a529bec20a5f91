// The menu CLUT colour ramp at its interface: cases worked out by hand, then whole ramps against the
// independent model beside this test (001d8d90_ramp_model.py, the exact EE float rules of
// tests/oracle), on poisoned memory with an unaligned ramp address.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBase = 0x01C00000, kOut = 0x01C00100;

// The four bytes of logical entry i, which the GS keeps in slot i with bits 3 and 4 exchanged.
std::array<u32, 4> Entry(u32 out, u32 i) {
  const u32 slot = (i & ~0x18u) | ((i & 0x08u) << 1) | ((i & 0x10u) >> 1);
  const u32 a = out + 4 * slot;
  return {Get8(a), Get8(a + 1), Get8(a + 2), Get8(a + 3)};
}

CallResult Build(float r, float g, float b, u32 out, RecordList<u32>* heads = nullptr) {
  PutVec(kBase, {r, g, b});
  lifted::Context ctx = NewGuestContext();
  LoopHeads h(ctx);
  h.Refill(0);
  SetArgs(ctx, {kBase, out});
  CallResult result;
  static_cast<GuestResult&>(result) = CallGuest(ctx, game::kRamp, Returns::kWordPair);
  result.ctx = ctx;
  if (heads) *heads = h.Heads();
  return result;
}

TEST(MenuColourRamp, HandWorkedCases) {
  Rows rows({game::kRamp});
  struct Case {
    float r, g, b;
    u32 entry;
    std::array<u32, 4> bytes;
  };
  // clang-format off
  const Case cases[] = {
      {130, 60, 30, 0, {3, 3, 3, 0x80}},       {130, 60, 30, 1, {6, 4, 3, 0x80}},
      {130, 60, 30, 37, {126, 58, 29, 0x80}},  {130, 60, 30, 38, {129, 60, 29, 0x80}},
      {130, 60, 30, 39, {133, 64, 33, 0x80}},  {130, 60, 30, 63, {229, 160, 129, 0x80}},
      {200, 230, 30, 63, {254, 254, 129, 0x80}}, {300, 60, 30, 38, {43, 60, 29, 0x80}},
      {300, 60, 30, 62, {0, 156, 125, 0x80}},  {300, 60, 30, 63, {254, 160, 129, 0x80}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.r << " " << k.g << " " << k.b << " entry " << k.entry);
    Poison(kOut, 256);
    Build(k.r, k.g, k.b, kOut);
    EXPECT_EQ(Entry(kOut, k.entry), k.bytes);
  }
}

TEST(MenuColourRamp, ResultRegistersAndLoopHead) {
  Rows rows({game::kRamp});
  RecordList<u32> heads;
  const CallResult r = Build(130, 60, 30, kOut, &heads);
  EXPECT_EQ(r.v0, 129u) << "blue of entry 63";
  EXPECT_EQ(r.v1, 229u) << "red of entry 63";
  EXPECT_EQ(r.ctx.fpr[0], Bits(4.0f)) << "green second step (160 - 60) / 25";
  EXPECT_EQ(r.ctx.fpr[1], Bits(4.0f)) << "blue second step (130 - 30) / 25";
  EXPECT_EQ(heads, std::vector<u32>(64, 0x001D9908u));
}

TEST(MenuColourRamp, WholeRampsMatchTheModel) {
  Rows rows({game::kRamp});
  // clang-format off
  const std::vector<std::array<float, 3>> bases = {
      {130, 60, 30},  {0, 255, 128},   {-20, 3, 2.5f},  {17.3f, 91.7f, 154.99f},
      {155, 300, -1}, {1e10f, -1e10f, 1e-40f}, {225, 31.25f, 77.7f},
  };
  // clang-format on
  std::vector<std::string> commands;
  char line[64];
  for (const auto& b : bases) {
    std::snprintf(line, sizeof line, "%08x %08x %08x", Bits(b[0]), Bits(b[1]), Bits(b[2]));
    commands.push_back(line);
  }
  const std::vector<std::vector<u32>> model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001d8d90_ramp_model.py", commands);
  for (size_t n = 0; n < bases.size(); ++n) {
    SCOPED_TRACE(commands[n]);
    ASSERT_EQ(model[n].size(), 64u);
    // Byte-written: an odd ramp address, with its neighbours left alone.
    const u32 out = kOut + 1 + static_cast<u32>(n) * 0x120;
    Poison(out - 16, 256 + 32);
    Build(bases[n][0], bases[n][1], bases[n][2], out);
    for (u32 i = 0; i < 64; ++i) {
      const u32 w = Get8(out + 4 * i) | Get8(out + 4 * i + 1) << 8 | Get8(out + 4 * i + 2) << 16 |
                    static_cast<u32>(Get8(out + 4 * i + 3)) << 24;
      EXPECT_EQ(w, model[n][i]) << "slot " << i;
    }
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_EQ(Get8(out - 16 + i), 0xCDu);
      EXPECT_EQ(Get8(out + 256 + i), 0xCDu);
    }
    EXPECT_EQ(GetVec(kBase)[0], bases[n][0]) << "the base colour is only read";
  }
}

}  // namespace
}  // namespace zo2zori::testing
