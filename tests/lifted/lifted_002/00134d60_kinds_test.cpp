// The use and weight routines of the five further use kinds: the gated chance use with its
// re-use gate (the real vector difference and square root), the plain chance use, the
// hold-window use with its debug line (the print a recording stand-in) and the close-range use.
// The random numbers are scripted and counted; the soft-double routines are the guest's own.
#include <bit>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kHeading = 0x002C3000;
constexpr u32 kSlot = game::kCpuPilotRecords + 9008, kWin = kSlot + 48, kEquip = game::kOwn + 2224,
              kParams = 0x003C3868 + 2048;

class Kinds : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kReuseGate,   0x001380E8u,       0x001381B0u,       0x00138210u,       0x00138288u,
                  0x001382C8u,        0x00138340u,       0x00138380u,       0x00138568u,       0x001385A8u,
                  0x001386A0u,        0x001386E0u,       0x00137368u,       game::kFalling,    game::kCloseness,
                  game::kTowardHalf,  game::kFuzzyOr,    game::kVectorSub,  game::kSqrt,       game::kToDouble,
                  game::kDoubleMul,   game::kCompare,    game::kMultiply64, game::kPack29B9F0, game::kUnpack,
                  game::kCompareStep, game::kDFromParts, game::kSUnpack})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords();
    Put32(game::kCpuPilotRecords + 12, 0x0030);
  }
  // Calls a use routine with the random numbers given; v0 and the number of random calls.
  std::pair<i64, size_t> Use(u32 fn, std::vector<u32> randoms, StandIns* extra = nullptr) {
    std::unique_ptr<StandIns> own;
    StandIns* s = extra;
    if (s == nullptr) {
      own = std::make_unique<StandIns>();
      s = own.get();
      s->Add(game::kPrintf);
    }
    std::vector<StandIns::Behaviour> script;
    for (u32 n : randoms) script.push_back(StandIns::Returns(n));
    s->Add(game::kRandom, StandIns::Script(script));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot, kParams, kEquip, kWin, kEquip, game::kOwn});
    const GuestResult r = CallGuest(ctx, fn, Returns::kWord);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12) & ~0x8000u, 0x0030u);
    random_returns_ = ReturnAddresses(s->Calls(game::kRandom));
    return {static_cast<i64>(r.v0), s->Calls(game::kRandom).size()};
  }
  bool Pressed() { return (Get32(game::kCpuPilotRecords + 12) & 0x8000) != 0; }
  GuestTable table_;
  std::vector<u32> random_returns_;  // the draws' return addresses of the last Use
};

TEST_F(Kinds, PlainChanceUse) {
  const std::tuple<float, u32, i64> cases[] = {
      {1.0f, 0xFFFF, 1}, {0.0f, 0, 0}, {0.5f, 0x8000, 0}, {0.5f, 0x7FFF, 1}, {0.5f, 0x12348000, 0}};
  for (u32 fn : {0x00138210u, 0x001382C8u}) {
    for (auto [chance, n, want] : cases) {
      Put32(game::kCpuPilotRecords + 12, 0x0030);
      PutF32(kSlot + 16, chance);
      EXPECT_EQ(Use(fn, {n}), std::make_pair(want, size_t{1})) << chance << " " << n;
      EXPECT_EQ(Pressed(), want == 1);
    }
  }
}

TEST_F(Kinds, ReuseGate) {
  // Point (3, 4, 12) from the machine at the origin: distance 13.
  PutRecord(game::kOwn, {F32(80, 0.0f), F32(84, 0.0f), F32(88, 0.0f)});
  PutRecord(kWin, {U32(0, 300), F32(16, 3.0f), F32(20, 4.0f), F32(24, 12.0f)});
  const std::tuple<u32, float, i32> cases[] = {{300, 12.9f, 1}, {300, 13.0f, 0}, {301, 99.0f, 1}};
  for (auto [counter, r, want] : cases) {
    Put32(kWin, counter);
    StandIns sq;
    sq.Add(game::kSqrt, StandIns::ReturnsFloat(13.0f));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kWin, 300});
    SetFloatArg(ctx, 0, r);
    EXPECT_EQ(CallGuest(ctx, game::kReuseGate, Returns::kWord).Word(), want) << counter << " " << r;
    if (counter == 300) {
      ASSERT_EQ(sq.Calls(game::kSqrt).size(), 1u);
      EXPECT_EQ(sq.Calls(game::kSqrt)[0].fpr[0], Bits(169.0f));
      EXPECT_EQ(ctx.fpr[0], Bits(13.0f));
    } else {
      EXPECT_TRUE(sq.Calls(game::kSqrt).empty());
    }
  }
}

TEST_F(Kinds, GatedChanceUseCountsFromTenThousand) {
  PutRecord(game::kOwn, {F32(80, 0.0f), F32(84, 0.0f), F32(88, 0.0f)});
  PutRecord(kWin, {U32(0, 0), F32(16, 3.0f), F32(20, 4.0f), F32(24, 12.0f)});
  PutF32(kSlot + 16, 0.5f);
  const auto gated = [this](u32 n) {
    StandIns sq;
    sq.Add(game::kSqrt, StandIns::ReturnsFloat(13.0f));
    return Use(0x001380E8, {n}, &sq);
  };
  // 0 becomes 10000: the gate passes at once; a press restarts the count.
  EXPECT_EQ(gated(0), std::make_pair(i64{1}, size_t{1}));
  EXPECT_TRUE(Pressed());
  EXPECT_EQ(Get32(kWin), 0u);
  Put32(game::kCpuPilotRecords + 12, 0x0030);
  EXPECT_EQ(gated(0x9000), std::make_pair(i64{0}, size_t{1}));
  EXPECT_EQ(Get32(kWin), 10000u);
  EXPECT_EQ(gated(0x9000), std::make_pair(i64{0}, size_t{1}));
  EXPECT_EQ(Get32(kWin), 10001u);
  // A negative count wraps to 10000 as well; a count near the top wraps below and is raised.
  Put32(kWin, 0x7FFFFFFF);
  EXPECT_EQ(gated(0x9000), std::make_pair(i64{0}, size_t{1}));
  EXPECT_EQ(Get32(kWin), 10000u);
}

struct Hold {
  float dot_x = -1.0f;  // W+96 x velocity x (1.0)
  float yaw = 0.5f, distance = 100.0f, band = 10.0f;
  u16 hold = 0, counter = 0, limit = 150;
  u8 fewest = 0, always = 0, threshold = 255;
};

TEST_F(Kinds, HoldWindowUse) {
  PutF32(0x0043D98C, 2.0f);
  PutF32(0x0043D990, 0.3f);
  PutF32(0x0043D994, 0.4f);
  struct Case {
    Hold h;
    i64 v0;
    u16 hold_after;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {{}, 1, 1},
      {{.dot_x = 1.0f, .hold = 7}, 0, 7},          // moving with the heading: left alone
      {{.dot_x = 0.0f, .hold = 7}, 0, 7},
      {{.yaw = 0.3f, .hold = 7}, 0, 0},            // on the yaw limit: reset
      {{.yaw = -0.41f, .hold = 7}, 1, 8},
      {{.yaw = -0.4f, .hold = 7}, 0, 0},
      {{.distance = 150.0f, .hold = 7}, 0, 0},
      {{.band = -5.0f, .hold = 7}, 0, 0},
      {{.band = 200.0f, .hold = 7}, 0, 0},
      {{.hold = 1, .fewest = 3, .always = 9}, 0, 2},
      {{.hold = 2, .fewest = 3, .always = 9}, 0, 3},   // held, not yet always, counter below
      {{.hold = 8, .fewest = 3, .always = 9}, 1, 9},
      {{.hold = 2, .counter = 40, .fewest = 3, .always = 9, .threshold = 40}, 1, 3},
      {{.hold = 0xFFFF}, 1, 0},                   // the count wraps to 0
  };
  // clang-format on
  for (const Case& k : cases) {
    Put32(game::kCpuPilotRecords + 12, 0x0030);
    Put32(game::kOwn + 3140, kHeading);
    PutRecord(kHeading, {F32(96, k.h.dot_x), F32(104, 0.0f)});
    PutRecord(game::kOwn, {F32(144, 1.0f), F32(152, 5.0f)});
    PutRecord(game::kCpuPilotRecords,
              {F32(256, k.h.yaw), F32(212, k.h.distance), F32(228, k.h.band), U16(12346, k.h.counter)});
    PutRecord(kSlot, {U16(36, k.h.hold)});
    PutRecord(kParams, {U8(1039, k.h.fewest), U8(1040, k.h.always), U8(1041, k.h.threshold), U16(1042, k.h.limit)});
    StandIns s;
    s.Add(game::kPrintf);
    EXPECT_EQ(Use(0x00138380, {}, &s).first, k.v0) << k.h.yaw << " " << k.h.hold;
    EXPECT_EQ(Pressed(), k.v0 == 1);
    EXPECT_EQ(Get16(kSlot + 36), k.hold_after);
    ASSERT_EQ(s.Calls(game::kPrintf).size(), 1u);
    const auto& p = s.Calls(game::kPrintf)[0];
    EXPECT_EQ(p.Arg(0), 0x00433AF8u);
    EXPECT_EQ(p.Arg(1), std::bit_cast<u64>(static_cast<double>(k.h.distance)));
    EXPECT_EQ(p.Arg(3), std::bit_cast<u64>(static_cast<double>(k.h.band)));
    EXPECT_EQ(p.Arg(4), k.h.hold);
    EXPECT_EQ(p.Arg(5), k.h.counter);
  }
  // The yaw printed: 0.5 x 180 / 2 = 45.
  PutRecord(game::kCpuPilotRecords, {F32(256, 0.5f)});
  StandIns s;
  s.Add(game::kPrintf);
  Use(0x00138380, {}, &s);
  EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(2), std::bit_cast<u64>(45.0));
}

TEST_F(Kinds, CloseRangeChanceUse) {
  PutF32(0x0043D998, -1.0f);
  PutF32(0x0043D99C, 0.2f);
  PutF32(kSlot + 16, 1.0f);
  const std::tuple<float, float, float, i64, size_t> cases[] = {
      // clang-format off
      {30.0f, 3.0f, 0.2f, 1, 1}, {30.01f, 0.0f, 0.5f, 0, 0}, {10.0f, -1.01f, 0.5f, 0, 0},
      {10.0f, 3.01f, 0.5f, 0, 0}, {10.0f, -1.0f, -0.2f, 1, 1}, {10.0f, 0.0f, -0.19f, 0, 0}};
      // clang-format on
  for (auto [d, band, yaw, v0, randoms] : cases) {
    Put32(game::kCpuPilotRecords + 12, 0x0030);
    PutRecord(game::kCpuPilotRecords, {F32(212, d), F32(228, band), F32(256, yaw)});
    EXPECT_EQ(Use(0x001385A8, {0}), std::make_pair(v0, randoms)) << d << " " << band << " " << yaw;
    EXPECT_EQ(Pressed(), v0 == 1);
  }
}

TEST_F(Kinds, WeightsAreTheRangeWeightAndTheConstant) {
  PutF32(kEquip + 32, 400.0f);
  PutF32(game::kCpuPilotRecords + 204, 250.0f);
  for (u32 fn : {0x001381B0u, 0x00138288u, 0x00138340u, 0x00138568u, 0x001386A0u}) {
    Context c = NewGuestContext();
    SetArgs(c, {kSlot, kEquip, kWin});
    EXPECT_EQ(CallGuest(c, fn, Returns::kFloat).f0, Bits(0.875f)) << fn;
  }
  Context c = NewGuestContext();
  EXPECT_EQ(CallGuest(c, 0x001386E0, Returns::kFloat).f0, Bits(1.0f));
}


// The chance test's draw is its second call: the plain uses make it first, at entry + 16 (return
// entry + 24); the gated use after its re-use gate, at entry + 24.
TEST_F(Kinds, ChanceDrawsFromTheRoutinesOwnSite) {
  PutF32(kSlot + 16, 0.5f);
  for (u32 fn : {0x00138210u, 0x001382C8u}) {
    Use(fn, {0});
    EXPECT_EQ(random_returns_, std::vector<u32>{fn + 24}) << std::hex << fn;
  }
  PutRecord(game::kOwn, {F32(80, 0.0f), F32(84, 0.0f), F32(88, 0.0f)});
  PutRecord(kWin, {U32(0, 0), F32(16, 3.0f), F32(20, 4.0f), F32(24, 12.0f)});
  StandIns sq;
  sq.Add(game::kSqrt, StandIns::ReturnsFloat(13.0f));
  Use(0x001380E8, {0}, &sq);
  EXPECT_EQ(random_returns_, std::vector<u32>{0x001380E8 + 32});
}

}  // namespace
}  // namespace zo2zori::testing
