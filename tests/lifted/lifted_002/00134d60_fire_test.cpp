// The lock-on and aim-window use kind, the aimed fire test and the aimed use kind, with the real
// use-timing test, range weight, ramps and soft-double routines; the random numbers scripted and
// counted. Chance outcomes follow from p > n / 65536; windows are byte x K / 180 x (r - d) / r
// with K = 180 chosen so that they come out exact.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kStage = 0x00300000;
constexpr u32 kSlot = game::kCpuPilotRecords + 9008, kEquip = game::kOwn + 2224, kParams = 0x003C3868 + 2048;

// The defaults sit just inside every window limit: (400 - 100) / 400 = 0.75 makes bytes 20 and 40
// into windows of 15 and 30, against angles of 14.9 and -29.9. A case then changes the field it is
// about. The threshold of -1 keeps the refill out of the way, since the second chance is above it.
struct Fire {
  float d = 100.0f, r = 400.0f;
  u32 gate = 1;
  bool lock = false;
  u16 hold = 50;
  u8 fewest = 0, always = 10;
  float chance = 0.5f, second = 0.5f, threshold = -1.0f;
  u8 e12 = 1, b36 = 20, b37 = 40;
  u32 id = 5;
  i16 other = 0;
  float a260 = 14.9f, a256 = -29.9f;
  u32 previous = 0;
  u16 state = 0;
  u32 flags = 0;
  std::vector<u32> randoms = {};
  u32 mask = 0;  // the stage test's result, for the aimed kind
};
// v0 keeps the full return register because some early exits leave the record's address there
// instead of 0 or 1. The whole pad word is kept beside the press bit so that tests can see
// movement bits being cleared.
struct Fired {
  i64 v0;
  bool pressed;
  u16 hold;
  size_t randoms;
  u32 pad;
};

class FireKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kLockUse,    game::kAimedFire, game::kPlainAimed,  game::kFlagAimed,  0x00137450u,
                  0x00137710u,       0x00137770u,      0x00137D48u,        0x00137FE0u,       0x00138000u,
                  0x001373E8u,       0x00137368u,      game::kFalling,     game::kCloseness,  game::kTowardHalf,
                  game::kFuzzyOr,    game::kToDouble,  game::kDoubleMul,   game::kCompare,    game::kMultiply64,
                  game::kPack29B9F0, game::kUnpack,    game::kCompareStep, game::kDFromParts, game::kSUnpack})
      AddGameRow(table_, a);
    table_.Register();
  }
  Fired Run(u32 fn, const Fire& k, const std::vector<u32>& extra_calls = {}) {
    LayRecords(true);
    Put32(game::kStageData, kStage);
    // The threshold and the divisor 180 are each stored at two addresses, so both the lock-on use
    // and the aimed fire test see the same values when a test loops over the two.
    PutF32(0x0043D954, k.threshold);
    PutF32(0x0043D958, 180.0f);
    PutF32(0x0043D97C, k.threshold);
    PutF32(0x0043D980, 180.0f);
    // Fills eight consecutive floats: the four below 0x0043D96C get 10, the state-14 windows, and
    // the other four get 20, the windows used outside that state.
    for (u32 a = 0x0043D95C; a <= 0x0043D978; a += 4) PutF32(a, a < 0x0043D96C ? 10.0f : 20.0f);
    PutF32(0x00433AF0 - 0, 0.0f);
    Put64(0x00433AF0, 0x3FE0000000000000ull);  // the double 0.5
    // The pad starts with 0x0450 set and the press bit 0x8000 clear, so both a new press and a
    // removal of the movement bits show up afterwards.
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x0450), U32(16, k.previous), F32(204, k.d), F32(256, k.a256),
                                       F32(260, k.a260), U32(10252, k.gate), U32(10208, k.flags), U16(12346, 0)});
    PutRecord(game::kOwn, {U16(12, k.state), U32(304, k.lock ? 1 : 0), U16(318, k.lock ? 2 : 0)});
    PutRecord(kOther, {U16(3212, static_cast<u16>(k.other))});
    PutRecord(kSlot, {F32(16, k.chance), F32(20, k.second), U16(36, k.hold)});
    PutRecord(kParams, {U8(1036, k.b36), U8(1037, k.b37), U8(1039, k.fewest), U8(1040, k.always), U8(1041, 255),
                        U16(1042, 0)});
    PutRecord(kEquip, {U32(0, k.id), U8(12, k.e12), F32(32, k.r)});
    StandIns s;
    std::vector<StandIns::Behaviour> script;
    for (u32 n : k.randoms) script.push_back(StandIns::Returns(n));
    // The number of draws is part of the expected outcome: a case without scripted values expects
    // the routine to leave before its chance test.
    s.Add(game::kRandom, StandIns::Script(script));
    s.Add(game::kSides, StandIns::Returns(k.mask));
    // Extra routines are replaced by one returning 7, a value unlike the 0 and 1 of the real
    // outcomes, so a passed-through result can be recognised.
    for (u32 a : extra_calls) s.Add(a, StandIns::Returns(7));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot, kParams, kEquip, kSlot + 48});
    // Registers f20 to f22 belong to the caller under the guest's calling convention, so the
    // routine must restore them on whichever path it returns.
    ctx.fpr[20] = 0x01020304;
    ctx.fpr[21] = 0x05060708;
    ctx.fpr[22] = 0x090A0B0C;
    const GuestResult r = CallGuest(ctx, fn, Returns::kWord);
    EXPECT_EQ(ctx.fpr[20], 0x01020304u);
    EXPECT_EQ(ctx.fpr[21], 0x05060708u);
    EXPECT_EQ(ctx.fpr[22], 0x090A0B0Cu);
    // The stage test's arguments are checked only for the kind without the flag outside action
    // state 14, and only if the call happened, since several cases leave earlier.
    if (fn == game::kPlainAimed && k.state != 14) {
      if (!s.Calls(game::kSides).empty()) {
        EXPECT_EQ(s.Calls(game::kSides)[0].Arg(0), game::kOwn + 80);
        EXPECT_EQ(s.Calls(game::kSides)[0].Arg(1), kStage + 368);
        EXPECT_EQ(s.Calls(game::kSides)[0].fpr[0], Bits(-10.0f));
      }
    }
    calls_ = s.Order();
    random_returns_ = ReturnAddresses(s.Calls(game::kRandom));
    const u32 pad = Get32(game::kCpuPilotRecords + 12);
    return {static_cast<i64>(r.v0), (pad & 0x8000) != 0, Get16(kSlot + 36), s.Calls(game::kRandom).size(), pad};
  }
  GuestTable table_;
  RecordList<u32> calls_;
  std::vector<u32> random_returns_;
};

// The line number of the calling case is streamed into each failure, which otherwise would point
// into this shared helper.
void Expect(const Fired& got, i64 v0, bool pressed, u16 hold, size_t randoms, int line) {
  EXPECT_EQ(got.v0, v0) << line;
  EXPECT_EQ(got.pressed, pressed) << line;
  EXPECT_EQ(got.hold, hold) << line;
  EXPECT_EQ(got.randoms, randoms) << line;
}

// A use through the timing test resets the hold counter from 50 to 0, while a failed draw leaves
// it. A draw of 0x8000 is exactly 0.5 and fails, as the comparison is strict. With a hold of 0
// against a minimum of 5, no number is drawn.
TEST_F(FireKinds, LockOnWayAfterTheTimingTest) {
  Expect(Run(game::kLockUse, {.lock = true, .randoms = {0}}), 1, true, 0, 1, __LINE__);
  Expect(Run(game::kLockUse, {.lock = true, .randoms = {0x8000}}), 0, false, 50, 1, __LINE__);
  Expect(Run(game::kLockUse, {.lock = true, .hold = 0, .fewest = 5}), 0, false, 0, 0, __LINE__);
  // The lock-on way ignores the windows and the previous frame's square.
  Expect(Run(game::kLockUse, {.lock = true, .a260 = 99.0f, .previous = 0x8000, .randoms = {0}}), 1, true, 0, 1,
         __LINE__);
  // Beyond reach: the record's address; no gate: 0.
  Expect(Run(game::kLockUse, {.d = 400.5f, .lock = true}), game::kCpuPilotRecords, false, 50, 0, __LINE__);
  Expect(Run(game::kLockUse, {.gate = 0, .lock = true}), 0, false, 50, 0, __LINE__);
}

// Unlike the lock-on way, a press here leaves the hold counter at 50.
TEST_F(FireKinds, AimWindowWayNarrowsWithDistance) {
  // q = 0.75: windows 15 (offset +260) and 30 (offset +256).
  Expect(Run(game::kLockUse, {.randoms = {0}}), 1, true, 50, 1, __LINE__);
  Expect(Run(game::kLockUse, {.randoms = {0xFFFF}}), 0, false, 50, 1, __LINE__);
  // An angle equal to its window counts as outside and costs no draw.
  Expect(Run(game::kLockUse, {.a260 = 15.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kLockUse, {.a256 = 30.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kLockUse, {.a260 = -14.9f, .a256 = -0.0f, .randoms = {0}}), 1, true, 50, 1, __LINE__);
  Expect(Run(game::kLockUse, {.previous = 0x8000}), 0, false, 50, 0, __LINE__);
  // At exactly the full reach the windows shrink to zero, so even an angle of zero is not inside.
  Expect(Run(game::kLockUse, {.d = 400.0f, .a260 = 0.0f, .a256 = 0.0f}), 0, false, 50, 0, __LINE__);
  // Item 75: the opponent's value 120 halves the chance 0.5 to 0.25.
  Expect(Run(game::kLockUse, {.id = 75, .other = 120, .randoms = {0x4000}}), 0, false, 50, 1, __LINE__);
  Expect(Run(game::kLockUse, {.id = 75, .other = 120, .randoms = {0x3FFF}}), 1, true, 50, 1, __LINE__);
  // At 240 the chance has fallen to zero, so even a draw of 0 fails, but the number is still
  // drawn. At -5 the ramp leaves the full 0.5, which 0x7FFF just passes.
  Expect(Run(game::kLockUse, {.id = 75, .other = 240, .randoms = {0}}), 0, false, 50, 1, __LINE__);
  Expect(Run(game::kLockUse, {.id = 75, .other = -5, .randoms = {0x7FFF}}), 1, true, 50, 1, __LINE__);
}

// The draw 0xBFFF lies just below 0.75, so it passes only if the refilled chance is used in the
// same call. Before the refill the chance is 0 and the windows are 1 x 0.75, which would reject
// both the draw and the angles of 18.7.
TEST_F(FireKinds, AimWindowRefill) {
  // Second chance at the threshold: refilled from the use chance, windows 25 x 0.75 = 18.75.
  Fire k{.chance = 0.75f, .second = 0.0f, .threshold = 0.0f, .e12 = 0, .b36 = 1, .b37 = 1, .a260 = 18.7f,
         .a256 = 18.7f, .randoms = {0xBFFF}};
  for (u32 fn : {game::kLockUse, game::kAimedFire}) {
    Expect(Run(fn, k), 1, true, 50, 1, __LINE__);
    EXPECT_EQ(Get8(kParams + 1036), 25u);
    EXPECT_EQ(Get8(kParams + 1037), 25u);
    EXPECT_EQ(GetF32(kSlot + 20), 0.75f);
  }
  // With a nonzero byte at +12 nothing is refilled: the angles miss the narrow windows, no number
  // is drawn and the stored bytes stay at 1.
  k.e12 = 1;
  for (u32 fn : {game::kLockUse, game::kAimedFire}) {
    Expect(Run(fn, k), 0, false, 50, 0, __LINE__);
    EXPECT_EQ(Get8(kParams + 1036), 1u);
    EXPECT_EQ(GetF32(kSlot + 20), 0.0f);
  }
}

TEST_F(FireKinds, AimedFireTestModes) {
  // Timing mode by the word alone.
  Expect(Run(game::kAimedFire, {.lock = true, .a260 = 99.0f, .randoms = {0}}), 1, true, 0, 1, __LINE__);
  Expect(Run(game::kAimedFire, {.lock = true, .hold = 0, .fewest = 5}), 0, false, 0, 0, __LINE__);
  // Window mode.
  Expect(Run(game::kAimedFire, {.randoms = {0}}), 1, true, 50, 1, __LINE__);
  // The use chance is still 0.5 here, which 0x4000 would pass; the failure shows that window mode
  // tests the second chance, 0.25.
  Expect(Run(game::kAimedFire, {.second = 0.25f, .randoms = {0x4000}}), 0, false, 50, 1, __LINE__);
  Expect(Run(game::kAimedFire, {.a260 = 15.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kAimedFire, {.a256 = -30.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kAimedFire, {.previous = 0x8000}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kAimedFire, {.b36 = 0, .a260 = 0.0f}), 0, false, 50, 0, __LINE__);
  // Beyond reach the factor is (400 - 500) / 400 = -0.25, so no window is left for a zero angle to
  // fall inside.
  Expect(Run(game::kAimedFire, {.d = 500.0f, .a260 = 0.0f, .a256 = 0.0f}), 0, false, 50, 0, __LINE__);
}

// The reach is inclusive here: at 400.0 the aimed fire test is called, at 400.5 it is not. A
// closed gate also stops the call.
TEST_F(FireKinds, AimedKindWithTheFlag) {
  Run(game::kFlagAimed, {.d = 400.0f}, {game::kAimedFire});
  EXPECT_EQ(calls_, std::vector<u32>{game::kAimedFire});
  Expect(Run(game::kFlagAimed, {.d = 400.5f}, {game::kAimedFire}), 0, false, 50, 0, __LINE__);
  EXPECT_TRUE(calls_.empty());
  Expect(Run(game::kFlagAimed, {.gate = 0}, {game::kAimedFire}), 0, false, 50, 0, __LINE__);
  EXPECT_TRUE(calls_.empty());
}

// No random number is drawn in these cases. A nonzero stage mask, the previous frame's square or a
// use chance of zero prevents the press, and so does a distance equal to the reach, which the kind
// with the flag accepts.
TEST_F(FireKinds, AimedKindWithoutTheFlag) {
  // Windows 20 outside action state 14; a press reports no use.
  Expect(Run(game::kPlainAimed, {.a260 = 19.0f, .a256 = -19.0f}), 0, true, 50, 0, __LINE__);
  Expect(Run(game::kPlainAimed, {.a260 = 20.0f, .a256 = -19.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kPlainAimed, {.a260 = 19.0f, .a256 = -19.0f, .previous = 0x8000}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kPlainAimed, {.a260 = 19.0f, .a256 = -19.0f, .mask = 4}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kPlainAimed, {.d = 400.0f, .a260 = 19.0f, .a256 = -19.0f}), 0, false, 50, 0, __LINE__);
  Expect(Run(game::kPlainAimed, {.chance = 0.0f, .a260 = 19.0f, .a256 = -19.0f}), 0, false, 50, 0, __LINE__);
  EXPECT_TRUE(calls_.empty());
  Expect(Run(game::kPlainAimed, {.a260 = 19.0f, .a256 = -19.0f, .flags = 1}), 1, false, 50, 0, __LINE__);
  EXPECT_TRUE(calls_.empty());
}

// Outside the windows the result is 0 and the draw decides just whether the movement bits 0x0450
// are cleared: 0x7FFF clears them, 0x8000 keeps them. A nonzero stage mask keeps them without
// drawing.
TEST_F(FireKinds, AimedKindInActionState14) {
  // Inside the state-14 windows (10): the movement bits go, then the aimed fire test.
  Fired f = Run(game::kPlainAimed, {.a260 = 9.0f, .a256 = 9.0f, .state = 14}, {game::kAimedFire});
  EXPECT_EQ(f.v0, 7);
  EXPECT_EQ(f.pad, 0u);
  EXPECT_EQ(calls_, std::vector<u32>{game::kAimedFire});
  // Outside: the stage test, then the stop by chance (n / 65536 against 0.5).
  f = Run(game::kPlainAimed, {.a260 = 11.0f, .a256 = 9.0f, .state = 14, .randoms = {0x7FFF}}, {game::kAimedFire});
  EXPECT_EQ(f.v0, 0);
  EXPECT_EQ(f.pad, 0u);
  EXPECT_EQ(f.randoms, 1u);
  f = Run(game::kPlainAimed, {.a260 = 11.0f, .a256 = 9.0f, .state = 14, .randoms = {0x8000}}, {game::kAimedFire});
  EXPECT_EQ(f.pad, 0x0450u);
  f = Run(game::kPlainAimed, {.a260 = 11.0f, .a256 = 9.0f, .state = 14, .mask = 2}, {game::kAimedFire});
  EXPECT_EQ(f.pad, 0x0450u);
  EXPECT_EQ(f.randoms, 0u);
}

TEST_F(FireKinds, SettersAndWeights) {
  // The slot is filled with 0xCD first, so the expected words at +184 and +188 must have been
  // written by the setter and cannot be leftovers.
  Poison(kSlot, 192);
  Context c1 = NewGuestContext();
  SetArgs(c1, {kSlot});
  EXPECT_EQ(CallGuest(c1, 0x00137770, Returns::kWordPair).v0, 0u);
  EXPECT_EQ(c1.gpr[lifted::kV1], 0x00137710u);
  EXPECT_EQ(Get32(kSlot + 184), 0x00137460u);
  EXPECT_EQ(Get32(kSlot + 188), 0x00137710u);
  // The slot is not poisoned again: both words still hold the addresses from the previous setter,
  // so reading zero proves they were cleared.
  Context c2 = NewGuestContext();
  SetArgs(c2, {kSlot});
  CallGuest(c2, 0x00137450, Returns::kWord);
  EXPECT_EQ(Get32(kSlot + 184), 0u);
  EXPECT_EQ(Get32(kSlot + 188), 0u);
  // The second flag word has every bit set except 0x20000, so the choice of routines must depend
  // on that bit alone. The word at slot + 48 must keep its poison, as this setter does not touch
  // the window it is given.
  for (auto [flags, use, weight] : {std::tuple<u64, u32, u32>{0x20000, 0x00137D68, 0x00137FE0},
                                    {0xFFFFFFFFFFFDFFFFull, 0x00137A90, 0x00137D48}}) {
    Put32(game::kDriven, game::kOwn);
    Put64(game::kOwn + 1952, flags);
    Poison(kSlot, 192);
    Context c = NewGuestContext();
    SetArgs(c, {kSlot, kParams, kSlot + 48});
    EXPECT_EQ(CallGuest(c, 0x00138000, Returns::kWordPair).v0, 1u);
    EXPECT_EQ(c.gpr[lifted::kV1], use);
    EXPECT_EQ(Get32(kSlot + 184), use);
    EXPECT_EQ(Get32(kSlot + 188), weight);
    EXPECT_EQ(Get32(kSlot + 48), 0xCDCDCDCDu);
  }
  // The three weights are the range weight: 1.0 at three quarters of the reach.
  Put32(game::kCurrentRecord, game::kCpuPilotRecords);
  PutF32(kEquip + 32, 400.0f);
  PutF32(game::kCpuPilotRecords + 204, 300.0f);
  // The weights also leave the pilot record's address in v0, which is checked because a caller
  // could observe that register.
  for (u32 fn : {0x00137710u, 0x00137D48u, 0x00137FE0u}) {
    Context c = NewGuestContext();
    SetArgs(c, {kSlot, kEquip, kSlot + 48});
    EXPECT_EQ(CallGuest(c, fn, Returns::kFloat).f0, Bits(1.0f));
    EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kV0]), game::kCpuPilotRecords);
  }
}


// Each way's chance test is five calls of its own: the draw, the second of them, returns to the
// lock-on way's site or to the window way's, after the timing test's, the ramp's (the window
// way's only) and the other way's five.
TEST_F(FireKinds, EachWaysChanceDrawsFromItsOwnSite) {
  struct Case {
    const char* name;
    u32 fn;
    Fire k;
    u32 offset;  // the draw's return address - entry
  } cases[] = {
      {"lock-on use, held lock-on", game::kLockUse, {.lock = true, .randoms = {0}}, 32},
      {"lock-on use, aim windows", game::kLockUse, {.randoms = {0}}, 80},
      {"lock-on use, item 75's ramp first", game::kLockUse, {.id = 75, .other = 120, .randoms = {0}}, 80},
      {"aimed fire, held lock-on", game::kAimedFire, {.lock = true, .randoms = {0}}, 32},
      {"aimed fire, aim windows", game::kAimedFire, {.randoms = {0}}, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.fn, c.k);
    // Comparing with a one-element list checks the number of draws as well as the site. Item 75's
    // extra ramp must not move the draw away from entry + 80.
    EXPECT_EQ(random_returns_, std::vector<u32>{c.fn + c.offset});
  }
}

}  // namespace
}  // namespace zo2zori::testing
