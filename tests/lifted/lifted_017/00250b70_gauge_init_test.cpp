// Tests of the save and load screen gauge element's initialiser F_00251B68 and the empty routine
// F_00251B60 (generated/guest/lifted_017/00250b70.cpp): the record image byte for byte after the
// screens' own call, through both of the screens' record addresses, the delay's low byte, the
// fields left alone, a second call starting the element over, and the empty routine leaving
// everything as it was.
#include <gtest/gtest.h>

#include <cstring>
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

constexpr u32 kEmpty = 0x00251B60;
constexpr u32 kWorkArea = 0x00600000, kSize = 112;
constexpr u32 kRecords[] = {kWorkArea + 0x46F0, kWorkArea + 0x4760};
constexpr u8 kFill = 0xA5;

struct InitArgs {
  u64 red, green, blue, value, delay;
  float box[4];
  float bar[4];
};

// The screens' init call (f13 and t1 are its own: 40.0 and 3 here).
const InitArgs kScreenCall{2, 99, 119, 0, 3, {204.0f, 40.0f, 208.0f, 24.0f}, {16.0f, 8.0f, 129.0f, 10.0f}};

void Init(u32 record, const InitArgs& a) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {record, a.red, a.green, a.blue, a.value, a.delay});
  for (int n = 0; n < 4; ++n) SetFloatArg(ctx, n, a.box[n]);
  for (int n = 0; n < 4; ++n) SetFloatArg(ctx, 4 + n, a.bar[n]);
  CallGuest(ctx, game::kSpriteSetUp);
}

void PutWord(std::vector<u8>& image, u32 offset, u32 value) { std::memcpy(&image[offset], &value, 4); }
void PutFloat(std::vector<u8>& image, u32 offset, float value) { std::memcpy(&image[offset], &value, 4); }

// The record after the call, from the layout's table: the written fields over the old bytes.
std::vector<u8> Expected(const std::vector<u8>& old, const InitArgs& a) {
  std::vector<u8> image = old;
  PutFloat(image, 8, 0.0f);
  PutFloat(image, 12, 0.0f);
  for (u32 n = 0; n < 4; ++n) PutFloat(image, 16 + 4 * n, a.box[n]);
  for (u32 n = 0; n < 4; ++n) PutFloat(image, 32 + 4 * n, a.bar[n]);
  image[48] = 0;
  image[50] = static_cast<u8>(a.delay);
  PutWord(image, 52, static_cast<u32>(a.value));
  PutWord(image, 64, static_cast<u32>(a.red));
  PutWord(image, 68, static_cast<u32>(a.green));
  PutWord(image, 72, static_cast<u32>(a.blue));
  PutWord(image, 76, 0);
  return image;
}

TEST(GaugeInit, ScreenCallForBothRecordsByteForByte) {
  Rows rows({game::kSpriteSetUp});
  StandIns s;
  s.Strict({game::kSpriteSetUp});
  for (u32 record : kRecords) {
    Poison(kWorkArea + 0x4600, 0x300, kFill);
    const std::vector<u8> old = GetBytes(record, kSize);
    MemorySnapshot around({{kWorkArea + 0x4600, record - (kWorkArea + 0x4600)},
                           {record + kSize, kWorkArea + 0x4900 - (record + kSize)},
                           {kTestStackLow, kTestStackTop - kTestStackLow}});
    Init(record, kScreenCall);
    EXPECT_EQ(GetBytes(record, kSize), Expected(old, kScreenCall)) << std::hex << record;
    EXPECT_EQ(around.Describe(), "") << std::hex << record;
  }
}

// Arguments beyond the screens' call: only the low byte of t1 and the low 32 bits of t0 and the
// colour words are stored; negative values and floats go in as their bit patterns.
TEST(GaugeInit, ArgumentWidths) {
  Rows rows({game::kSpriteSetUp});
  // clang-format off
  const InitArgs cases[] = {
      {0xFFFFFFFF00000005ull, 0x123456789Aull, 0x80, 0xFFFFFFFFFFFFFF85ull, 0x105,
       {-1.5f, 0.0f, 1e30f, -0.0f}, {0.25f, -8.0f, 3.0f, 0.0f}},
      {0, 0, 0, 0x7FFFFFFF, 0xFFFFFFFFFFFFFF00ull, {1.0f, 2.0f, 3.0f, 4.0f}, {5.0f, 6.0f, 7.0f, 8.0f}},
  };
  // clang-format on
  for (const InitArgs& a : cases) {
    Poison(kRecords[0], kSize, kFill);
    const std::vector<u8> old = GetBytes(kRecords[0], kSize);
    Init(kRecords[0], a);
    EXPECT_EQ(GetBytes(kRecords[0], kSize), Expected(old, a));
  }
  EXPECT_EQ(Get8(kRecords[0] + 50), 0);
  Poison(kRecords[0], kSize, kFill);
  InitArgs t1 = kScreenCall;
  t1.delay = 0x105;
  Init(kRecords[0], t1);
  EXPECT_EQ(Get8(kRecords[0] + 50), 5);
}

// An element that ran keeps its edges, rest count and animation fields; a second call starts it
// over from state 0 with zero size and alpha.
TEST(GaugeInit, SecondCallStartsOverAndKeepsAnimationFields) {
  Rows rows({game::kSpriteSetUp});
  const u32 r = kRecords[1];
  Poison(r, kSize, kFill);
  Init(r, kScreenCall);
  PutF32(r + 0, 210.0f);
  PutF32(r + 4, 38.0f);
  PutF32(r + 8, 200.0f);
  PutF32(r + 12, 20.0f);
  Put8(r + 48, 2);
  Put8(r + 49, 7);
  Put32(r + 76, 128);
  for (u32 o = 80; o <= 100; o += 4) Put32(r + o, 0x11110000 + o);
  const std::vector<u8> old = GetBytes(r, kSize);
  InitArgs again = kScreenCall;
  again.value = 57;
  Init(r, again);
  EXPECT_EQ(GetBytes(r, kSize), Expected(old, again));
  EXPECT_EQ(GetF32(r + 0), 210.0f);
  EXPECT_EQ(Get8(r + 49), 7);
  EXPECT_EQ(Get32(r + 92), 0x11110000u + 92);
  EXPECT_EQ(Get8(r + 48), 0);
  EXPECT_EQ(GetF32(r + 8), 0.0f);
  EXPECT_EQ(Get32(r + 76), 0u);
}

TEST(GaugeEmptyRoutine, ChangesNothing) {
  Rows rows({kEmpty});
  Poison(kRecords[0], kSize, kFill);
  MemorySnapshot memory({{kRecords[0], kSize}, {kTestStackLow, kTestStackTop - kTestStackLow}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecords[0], 1, 2, 3, 4, 5});
  SetFloatArg(ctx, 0, 1.5f);
  const lifted::Context before = ctx;
  CallGuest(ctx, kEmpty);
  for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  for (unsigned f = 0; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
  EXPECT_EQ(memory.Describe(), "");
}

}  // namespace
