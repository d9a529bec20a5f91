// The counted use kind: its setter, its use routine with the count window and the chance test
// (the guest's own soft-double routines and ramps, the random numbers scripted), and its weight.
// Chance outcomes follow from p > n / 65536; scaled chances from an EE single-precision model.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kSlot = game::kCpuPilotRecords + 9008, kWindow = kSlot + 48, kEquip = game::kOwn + 2224,
              kParams = 0x003C3868 + 2048;
constexpr u32 kSetter = 0x00137A58;

class Counted : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kUse, game::kWeight, kSetter, game::kTowardHalf, game::kRising, game::kFalling, game::kToDouble,
                  game::kDoubleMul, game::kCompare, game::kMultiply64, game::kPack29B9F0, game::kUnpack,
                  game::kCompareStep, game::kDFromParts, game::kSUnpack})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords(true);
  }
  GuestTable table_;
};

TEST_F(Counted, SetterOpensTheWindow) {
  Put32(kSlot + 180, kEquip);
  Put8(kEquip + 12, 6);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot, kParams, kWindow});
  const GuestResult r = CallGuest(ctx, kSetter, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 6u);
  EXPECT_EQ(Get32(kSlot + 184), 0x00137790u);
  EXPECT_EQ(Get32(kSlot + 188), 0x001379E0u);
  for (auto [off, want] : {std::pair<u32, u32>{0, 0}, {4, 0}, {8, 6}, {12, 0}}) EXPECT_EQ(Get32(kWindow + off), want);
}

struct Use {
  // count window before: highest, last, limit, current
  u32 w0, w4, w8, w12;
  bool direct;       // m+304 and bit 1 of m+318
  u16 count = 7;     // m+250
  u16 window = 0;    // m+252
  i16 match_skip = 0;
  u16 amount = 7;    // e+24
  u8 start = 12;     // e+12
  u32 id = 5;
  float fuel = 300.0f;
  u32 sight = 1;
  u64 other_flags = 0x1000000;
  float chance = 0.5f;
  std::vector<u32> randoms = {};
};
struct Outcome {
  i64 v0;
  bool pressed;
  u32 w0, w4, w8, w12;
  size_t randoms;
};

Outcome RunUse(const Use& u, std::vector<u32>* random_returns = nullptr) {
  PutRecord(kWindow, {U32(0, u.w0), U32(4, u.w4), U32(8, u.w8), U32(12, u.w12)});
  PutRecord(kSlot, {F32(16, u.chance)});
  PutRecord(game::kOwn, {U32(304, u.direct ? 1 : 0), U16(318, u.direct ? 2 : 0xFFFD), U16(250, u.count),
                         U16(252, u.window), U16(314, static_cast<u16>(u.match_skip)), F32(3496, u.fuel)});
  PutRecord(kEquip, {U32(0, u.id), U8(12, u.start), U16(24, u.amount)});
  PutRecord(game::kCpuPilotRecords, {U32(12, 0x0010), U32(10252, u.sight)});
  Put64(kOther + 1952, u.other_flags);
  StandIns s;
  std::vector<StandIns::Behaviour> script;
  for (u32 n : u.randoms) script.push_back(StandIns::Returns(n));
  s.Add(game::kRandom, StandIns::Script(script));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot, kParams, kEquip, kWindow});
  ctx.fpr[20] = 0x13572468;
  const GuestResult r = CallGuest(ctx, game::kUse, Returns::kWord);
  EXPECT_EQ(ctx.fpr[20], 0x13572468u);
  const u32 pad = Get32(game::kCpuPilotRecords + 12);
  EXPECT_EQ(pad & ~0x8000u, 0x0010u);
  if (random_returns != nullptr) *random_returns = ReturnAddresses(s.Calls(game::kRandom));
  return {static_cast<i64>(r.v0), (pad & 0x8000) != 0, Get32(kWindow), Get32(kWindow + 4), Get32(kWindow + 8),
          Get32(kWindow + 12), s.Calls(game::kRandom).size()};
}

void Expect(const Outcome& got, const Outcome& want, int line) {
  EXPECT_EQ(got.v0, want.v0) << line;
  EXPECT_EQ(got.pressed, want.pressed) << line;
  EXPECT_EQ(got.w0, want.w0) << line;
  EXPECT_EQ(got.w4, want.w4) << line;
  EXPECT_EQ(got.w8, want.w8) << line;
  EXPECT_EQ(got.w12, want.w12) << line;
  EXPECT_EQ(got.randoms, want.randoms) << line;
}

TEST_F(Counted, PlainPathCountsAndChances) {
  // Direct update: current 7, highest raised to 7; a pass raises the limit 2 -> 3.
  Expect(RunUse({.w0 = 3, .w4 = 0, .w8 = 2, .w12 = 0, .direct = true, .randoms = {0x1000}}),
         {1, true, 7, 0, 3, 7, 1}, __LINE__);
  // A failed chance (0xC000 / 65536 = 0.75 is not below 0.5) leaves pad and limit.
  Expect(RunUse({.w0 = 3, .w4 = 0, .w8 = 2, .w12 = 0, .direct = true, .randoms = {0x7FFFC000}}),
         {0, false, 7, 0, 2, 7, 1}, __LINE__);
  // Exactly one half fails.
  Expect(RunUse({.w0 = 9, .w4 = 0, .w8 = 2, .w12 = 0, .direct = true, .randoms = {0x8000}}),
         {0, false, 9, 0, 2, 7, 1}, __LINE__);
  // No direct update: a pending current count moves to last and the limit restarts at last - 1.
  Expect(RunUse({.w0 = 2, .w4 = 9, .w8 = 8, .w12 = 4, .direct = false, .randoms = {0}}),
         {1, true, 2, 4, 3, 0, 1}, __LINE__);
  // Both zero: limit 1; the limit stays when it is not below the highest.
  Expect(RunUse({.w0 = 1, .w4 = 0, .w8 = 8, .w12 = 0, .direct = false, .randoms = {0}}),
         {1, true, 1, 0, 1, 0, 1}, __LINE__);
}

TEST_F(Counted, ItemFiltersReturnWithoutAPress) {
  Expect(RunUse({.w0 = 0, .w4 = 0, .w8 = 0, .w12 = 0, .direct = true, .id = 68, .fuel = 150.0f}),
         {83, false, 7, 0, 0, 7, 0}, __LINE__);
  Expect(RunUse({.w0 = 0, .w4 = 0, .w8 = 0, .w12 = 0, .direct = true, .id = 83, .fuel = 199.9f}),
         {game::kCpuPilotRecords, false, 7, 0, 0, 7, 0}, __LINE__);
  Expect(RunUse({.w0 = 0, .w4 = 0, .w8 = 0, .w12 = 0, .direct = true, .id = 83, .fuel = 200.0f, .sight = 0,
                 .randoms = {0}}),
         {1, true, 7, 0, 1, 7, 1}, __LINE__);
  Expect(RunUse({.w0 = 0, .w4 = 0, .w8 = 0, .w12 = 0, .direct = true, .id = 70, .sight = 0}),
         {game::kCpuPilotRecords, false, 7, 0, 0, 7, 0}, __LINE__);
}

TEST_F(Counted, CountWindowPathScalesTheChance) {
  // Count 9 of start 12: q = 0.75, factor 0.875, chance 0.4375 = 0x7000 / 65536.
  Use u{
      .w0 = 0, .w4 = 0, .w8 = 12, .w12 = 0, .direct = true, .count = 9, .window = 1, .amount = 9, .randoms = {0x7000}};
  Expect(RunUse(u), {0, false, 9, 0, 12, 9, 1}, __LINE__);
  u.randoms = {0x6FFF};
  Expect(RunUse(u), {1, true, 9, 0, 12, 9, 1}, __LINE__);
  // The amount must match unless m+314 is 1.
  u.amount = 8;
  Expect(RunUse(u), {0, false, 9, 0, 12, 9, 0}, __LINE__);
  u.match_skip = 1;
  Expect(RunUse(u), {1, true, 9, 0, 12, 9, 1}, __LINE__);
  // Without the opponent's flag no chance is rolled.
  u.other_flags = 0xFEFFFFFFull;
  Expect(RunUse(u), {0, false, 9, 0, 12, 9, 0}, __LINE__);
  // A zero start byte: the largest float passes any chance above zero.
  u.other_flags = 0x1000000;
  u.start = 0;
  u.chance = 0.01f;
  u.randoms = {0xFFFF};
  Expect(RunUse(u), {1, true, 9, 0, 12, 9, 1}, __LINE__);
  // Limit not above the current count: the plain path, whatever the window.
  Expect(RunUse({.w0 = 0, .w4 = 0, .w8 = 7, .w12 = 0, .direct = true, .window = 1, .amount = 1, .randoms = {0}}),
         {1, true, 7, 0, 7, 7, 1}, __LINE__);
}

TEST_F(Counted, WeightByDistance) {
  const std::tuple<i16, i16, u32, float, float, u32> cases[] = {
      {0, 0, 71, 120.0f, 100.0f, 0x3ECCCCCE},
      {0, 0, 5, 125.0f, 0.0f, Bits(0.75f)},
      {0, 0, 5, 40.0f, 0.0f, 0},
      {1, 0, 5, 125.0f, 0.0f, 0},
      {0, -1, 71, 0.0f, 100.0f, 0},
  };
  for (auto [held, other_held, id, d, range, want] : cases) {
    PutRecord(game::kOwn, {U16(3212, static_cast<u16>(held))});
    PutRecord(kOther, {U16(3220, static_cast<u16>(other_held))});
    PutRecord(kEquip, {U32(0, id), F32(32, range)});
    PutF32(game::kCpuPilotRecords + 204, d);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot, kEquip, kWindow});
    EXPECT_EQ(CallGuest(ctx, game::kWeight, Returns::kFloat).f0, want) << id << " " << d;
  }
}


// The count window's chance test and the plain path's are five calls each at sites of their own:
// the draw returns to entry + 32 on the window path, entry + 72 on the plain one.
TEST_F(Counted, EachPathsChanceDrawsFromItsOwnSite) {
  std::vector<u32> returns;
  RunUse(
      {.w0 = 0, .w4 = 0, .w8 = 12, .w12 = 0, .direct = true, .count = 9, .window = 1, .amount = 9, .randoms = {0x6FFF}},
      &returns);
  EXPECT_EQ(returns, std::vector<u32>{game::kUse + 32}) << "the count window";
  RunUse({.w0 = 3, .w4 = 0, .w8 = 2, .w12 = 0, .direct = true, .randoms = {0x1000}}, &returns);
  EXPECT_EQ(returns, std::vector<u32>{game::kUse + 72}) << "the plain path";
}

}  // namespace
}  // namespace zo2zori::testing
