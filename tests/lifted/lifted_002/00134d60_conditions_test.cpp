// The fuzzy resource conditions with the real ramps, and the reference-point approach update
// with recording stand-ins. Expected truth values from an EE single-precision model.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kEntry = game::kCpuPilotRecords + 304;
constexpr u32 kChoice = 0x003C3868 + 2048 + 64, kDesc = kChoice + 8;
constexpr u32 kPoint = game::kCpuPilotRecords + 10272 + 32;

// Reads a little-endian word from captured bytes. The top byte is widened to u32 before its shift,
// as a byte of 0x80 or more would otherwise reach the sign bit of an int. The caller must keep off
// + 3 inside the vector.
u32 WordOf(const std::vector<u8>& v, u32 off) {
  return u32(v[off] | v[off + 1] << 8 | v[off + 2] << 16 | u32(v[off + 3]) << 24);
}

class Conditions : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x00136ED8u, 0x00136F60u, 0x00136FA0u, 0x00136CA0u, game::kRising, game::kFalling})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords();
  }
  GuestTable table_;
};

// Bytes 2 and 3 are percentages of the maximum: 25 and 10 of 200 give a centre of 50 and a half
// width of 20. An amount of 40 therefore falls to (70 - 40) / 40 = 0.75, or rises to (40 - 30) /
// 40 = 0.25 when byte 1 is zero.
TEST_F(Conditions, EquipmentAmountAndArmour) {
  struct Case {
    std::vector<u8> desc;
    u16 amount, most;
    u32 want;
  };
  // clang-format off
  const Case slot_cases[] = {
      {{0, 1, 25, 10}, 40, 200, Bits(0.75f)},     // 40 of 200 against 25 and 10
      {{1, 0x80, 25, 10}, 40, 200, Bits(0.75f)},  // a negative direction falls as well
      {{9, 0, 25, 10}, 40, 200, Bits(0.25f)},     // rising; byte 0 plays no part
      {{0, 0, 10, 5}, 7, 60, 0x3F2AAAAA},
      {{0, 0, 10, 5}, 3, 0, Bits(1.0f)},          // maximum 0: zero band, above it
  };
  // clang-format on
  Put8(game::kCpuPilotRecords + 288, 2);
  // For 7 of 60 the band is 6 plus or minus 3, so the result is 4 / 6 with the excess bits cut
  // off; rounding to nearest would end in AB.
  for (const Case& k : slot_cases) {
    PutBytes(kDesc, k.desc);
    PutRecord(game::kOwn + 2224 + 256, {U16(24, k.amount), U16(26, k.most)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDesc});
    EXPECT_EQ(CallGuest(ctx, 0x00136F60, Returns::kFloat).f0, k.want) << k.amount << " " << k.most;
  }
  // The value is signed: -5 lies below the band and gives 1.0, whereas an unsigned reading would
  // be huge and give 0.
  const std::tuple<i32, i32, u32> armour[] = {{40, 200, Bits(0.75f)}, {-5, 200, Bits(1.0f)}, {300, 200, 0}};
  PutBytes(kDesc, {0, 1, 25, 10});
  for (auto [value, most, want] : armour) {
    PutRecord(game::kOwn, {U32(4, static_cast<u32>(value)), U32(2048, static_cast<u32>(most))});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kDesc});
    EXPECT_EQ(CallGuest(ctx, 0x00136FA0, Returns::kFloat).f0, want) << value;
  }
}

TEST_F(Conditions, CommonRoutinePassesTheScaledBand) {
  // The two ramps return different values, so the result also shows which one was chosen and that
  // it comes back unchanged.
  StandIns s;
  s.Add(game::kRising, StandIns::ReturnsFloat(0.125f));
  s.Add(game::kFalling, StandIns::ReturnsFloat(0.5f));
  PutBytes(kDesc, {0, 0, 50, 20});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {static_cast<u64>(-7), 30, kDesc});
  EXPECT_EQ(CallGuest(ctx, 0x00136ED8, Returns::kFloat).f0, Bits(0.125f));
  ASSERT_TRUE(CallsAre(s, {game::kRising}));
  EXPECT_EQ(s.Calls(game::kRising)[0].fpr[0], Bits(-7.0f));
  EXPECT_EQ(s.Calls(game::kRising)[0].fpr[1], Bits(15.0f));
  EXPECT_EQ(s.Calls(game::kRising)[0].fpr[2], Bits(6.0f));
}

TEST_F(Conditions, ApproachSteersHalfTheDistanceAndSideSteps) {
  PutF32(0x0043D93C, 0.125f);
  PutF32(0x0043D940, 0.3f);
  PutF32(0x0043D944, 0.4f);
  PutF32(0x0043D948, 0.3f);
  PutF32(0x0043D94C, 0.3f);
  PutRecord(kPoint, {F32(0, 10.0f), U32(4, 0x12345678), F32(8, 20.0f), F32(20, 0.7f)});
  struct Case {
    float far, near, first, second;
    u32 pad_after;
  };
  // Bit 0x0800 gives way to 0x0400 when far exceeds near and both angles are inside the limits. An
  // angle of exactly 0.3 in magnitude, or equal distances, leaves the pad as it was.
  const Case cases[] = {
      // clang-format off
      {300.0f, 200.0f, 0.1f, 0.0f, 0x0410}, {300.0f, 200.0f, -0.0f, 0.0f, 0x0410},
      {300.0f, 200.0f, -0.39f, 0.2f, 0x0810},
      {300.0f, 200.0f, 0.3f, 0.0f, 0x0810}, {300.0f, 200.0f, 0.1f, -0.3f, 0x0810},
      {200.0f, 200.0f, 0.1f, 0.0f, 0x0810}};
      // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x0810), F32(10248, k.far), F32(204, k.near), F32(264, k.first),
                                       F32(268, k.second), F32(10244, 30.0f), U32(12320, kPoint), F32(212, 77.0f)});
    StandIns s;
    s.Add(game::kTurnOffset);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kMoveToPoint);
    // Keeps the 16 bytes A0 points at, since the register alone would give just the address of the
    // computed point.
    s.Capture(game::kMoveToPoint, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Add(game::kFalling, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kActionChoice);
    Context ctx = NewGuestContext();
    ctx.fpr[20] = 0x0F0F0F0F;
    SetArgs(ctx, {kEntry, kEntry + 80});
    CallGuest(ctx, 0x00136CA0);
    EXPECT_EQ(ctx.fpr[20], 0x0F0F0F0Fu);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.pad_after) << k.first << " " << k.second;
    ASSERT_TRUE(CallsAre(s, {game::kTurnOffset, game::kSine, game::kCos, game::kMoveToPoint, game::kFalling,
                             game::kActionChoice}));
    EXPECT_EQ(s.Calls(game::kTurnOffset)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.7f));
    const auto& mv = s.Calls(game::kMoveToPoint)[0];
    // The factor 0.5 cannot be the falling ramp's scripted result, because that ramp is called
    // after the move.
    EXPECT_EQ(WordOf(mv.windows[0], 0), 0x41980000u);  // 10 + 30 x 0.6 x 0.5 = 19
    EXPECT_EQ(WordOf(mv.windows[0], 4), 0x12345678u);
    EXPECT_EQ(WordOf(mv.windows[0], 8), 0x42000000u);  // 20 + 30 x 0.8 x 0.5 = 32
    EXPECT_EQ(s.Calls(game::kFalling)[0].fpr[0], Bits(77.0f));
    EXPECT_EQ(s.Calls(game::kFalling)[0].fpr[2], Bits(k.far * 0.25f));
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(0), kEntry);
    EXPECT_EQ(s.Calls(game::kActionChoice)[0].Arg(1), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
