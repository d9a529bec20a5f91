// Tests of the pitch control and its reset (generated/guest/lifted_002/0013bfb0.cpp): the bounded
// additions it calls with their arguments, and, with stand-ins that add and bound as the clamps
// do, the pitch over several frames: hold, recentre, decay and the angle limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kReset = 0x0013E998;
constexpr u16 kUp = 0x0100, kDown = 0x0200;

// The three clamps as the game's do their work (exact binary fractions only, so no rounding).
void Capped(Context& c) {
  const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
  const float sum = GetF32(a) + Float(c.fpr[12]);
  // A sum equal to the cap is not reported as over. Register f0 gets the sum before capping, while
  // memory gets the capped value.
  const bool over = sum > Float(c.fpr[13]);
  PutF32(a, over ? Float(c.fpr[13]) : sum);
  c.gpr[lifted::kV0] = over ? 1 : 0;
  c.fpr[0] = Bits(sum);
}
void Floored(Context& c) {
  const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
  const float sum = GetF32(a) + Float(c.fpr[12]);
  const bool under = sum < Float(c.fpr[13]);
  PutF32(a, under ? Float(c.fpr[13]) : sum);
  c.gpr[lifted::kV0] = under ? 1 : 0;
  c.fpr[0] = Bits(sum);
}
void Bounded(Context& c) {
  const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
  float x = GetF32(a) + Float(c.fpr[12]);
  // The answer is signed: 1 at the upper bound, -1 at the lower, 0 between. Widening it to 64 bits
  // keeps -1 as all ones, so the caller can test it for non-zero or by sign.
  i64 r = 0;
  if (x > Float(c.fpr[14])) {
    x = Float(c.fpr[14]);
    r = 1;
  }
  if (x < Float(c.fpr[13])) {
    x = Float(c.fpr[13]);
    r = -1;
  }
  PutF32(a, x);
  c.gpr[lifted::kV0] = static_cast<u64>(r);
}

void LayAim(float hold = 3.75f) {
  // The hold time is a float but the counter is an integer, and the fraction is dropped: 3.75
  // gives 3 frames.
  PutF32(0x004299c8, hold);
  PutF32(game::kAccel, 0.25f);   // acceleration
  PutF32(game::kDecel, 0.125f);  // deceleration
  PutF32(game::kLimit, 1.0f);    // speed limit
  PutF32(0x004299d8, -2.0f);   // lowest angle
  PutF32(game::kAimPitchHigh, 1.5f);    // highest angle
}

struct Pitch {
  float angle, speed;
  i32 hold;
  // Compares floats exactly, which works because the test values are binary fractions that add
  // without rounding.
  bool operator==(const Pitch&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pitch& p) {
  return o << "{" << p.angle << ", " << p.speed << ", " << p.hold << "}";
}

void LayPitch(const Pitch& p) {
  PutF32(game::kMachine0 + 48, p.angle);
  PutF32(game::kMachine0 + 64, p.speed);
  Put32(game::kMachine0 + 36, static_cast<u32>(p.hold));
}
Pitch GetPitch() {
  return {GetF32(game::kMachine0 + 48), GetF32(game::kMachine0 + 64), static_cast<i32>(Get32(game::kMachine0 + 36))};
}

// Each frame starts with a new context, so whatever carries over from one frame to the next does
// so through the machine's fields.
void Frame(u16 held, u16 pressed) {
  Put16(game::kMachine0 + 180, held);
  Put16(game::kMachine0 + 184, pressed);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  CallGuest(ctx, game::kPitch);
}

class PitchControl : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kPitch);
    AddGameRow(table_, kReset);
    table_.Register();
    LayMachine();
    // The raise mask has two bits, and either one is enough to raise; one case below uses the
    // second bit alone.
    Put16(game::kMachine0 + 1860, kUp | 0x0001);
    Put16(game::kMachine0 + 1862, kDown);
    LayAim();
    s_.Add(game::kStepUp, Capped);
    s_.Add(game::kStepDown, Floored);
    s_.Add(game::kAddBounded, Bounded);
  }
  GuestTable table_;
  StandIns s_;
};

TEST_F(PitchControl, OneFrameByTheActions) {
  struct Case {
    const char* name;
    u16 held, pressed;
    Pitch before, after;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"raise", kUp, 0, {0.5f, 0.25f, 0}, {1.0f, 0.5f, 0}, {game::kStepUp, game::kAddBounded}},
      {"raise by the mask's other bit", 0x0001, 0, {0.0f, 0.0f, 0}, {0.25f, 0.25f, 0},
       {game::kStepUp, game::kAddBounded}},
      {"raise at the speed limit", kUp, 0, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 0}, {game::kStepUp, game::kAddBounded}},
      {"lower", kDown, 0, {0.0f, 0.0f, 0}, {-0.25f, -0.25f, 0}, {game::kStepDown, game::kAddBounded}},
      {"lower at the speed limit", kDown, 0, {0.0f, -1.0f, 0}, {-1.0f, -1.0f, 0}, {game::kStepDown, game::kAddBounded}},
      {"both recentre", kUp | kDown, 0, {1.0f, 0.5f, 0}, {0.0f, 0.0f, 3}, {game::kAddBounded}},
      {"decay from above", 0, 0, {0.0f, 0.5f, 0}, {0.375f, 0.375f, 0}, {game::kStepDown, game::kAddBounded}},
      {"decay from below", 0, 0, {0.0f, -0.5f, 0}, {-0.375f, -0.375f, 0}, {game::kStepUp, game::kAddBounded}},
      {"decay stops at zero", 0, 0, {0.0f, 0.0625f, 0}, {0.0f, 0.0f, 0}, {game::kStepDown, game::kAddBounded}},
      {"at rest stays at rest", 0, 0, {0.25f, 0.0f, 0}, {0.25f, 0.0f, 0}, {game::kStepUp, game::kAddBounded}},
      {"angle at the upper limit", kUp, 0, {1.25f, 0.5f, 0}, {1.5f, 0.0f, 0}, {game::kStepUp, game::kAddBounded}},
      {"angle at the lower limit", kDown, 0, {-1.875f, -0.5f, 0}, {-2.0f, 0.0f, 0},
       {game::kStepDown, game::kAddBounded}},
      {"held: counts down only", kUp, 0, {0.5f, 0.25f, 2}, {0.5f, 0.25f, 1}, {}},
      {"held at 1", 0, 0, {0.5f, 0.25f, 1}, {0.5f, 0.25f, 0}, {}},
      {"new press cancels the hold", kUp, kUp, {0.0f, 0.0f, 3}, {0.25f, 0.25f, 0}, {game::kStepUp, game::kAddBounded}},
      {"press of both recentres", kUp | kDown, kDown, {1.0f, 0.5f, 2}, {0.0f, 0.0f, 3}, {game::kAddBounded}},
      {"press without hold", 0, kDown, {0.0f, 0.5f, 0}, {0.375f, 0.375f, 0}, {game::kStepDown, game::kAddBounded}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPitch(k.before);
    // The call log spans the earlier cases, so only entries added after this point belong to the
    // current one.
    const size_t first = s_.Order().size();
    Frame(k.held, k.pressed);
    EXPECT_EQ(std::vector<u32>(s_.Order().begin() + static_cast<long>(first), s_.Order().end()), k.calls);
    EXPECT_EQ(GetPitch(), k.after);
  }
}

TEST_F(PitchControl, ArgumentsOfTheClamps) {
  LayPitch({0.5f, 0.25f, 0});
  Frame(kDown, 0);
  const RecordedCall& f = s_.Calls(game::kStepDown).back();
  EXPECT_EQ(A(f, 0), game::kMachine0 + 64);
  EXPECT_EQ(F12(f), -0.25f);
  EXPECT_EQ(F13(f), -1.0f);
  const RecordedCall& b = s_.Calls(game::kAddBounded).back();
  EXPECT_EQ(A(b, 0), game::kMachine0 + 48);
  // Lowering takes 0.25 from a speed of 0.25, so the angle is given 0, not the speed the frame
  // began with.
  EXPECT_EQ(F12(b), 0.0f) << "f12 = the speed after its step";
  EXPECT_EQ(F13(b), -2.0f);
  EXPECT_EQ(F14(b), 1.5f);
  LayPitch({0.0f, 0.5f, 0});
  Frame(0, 0);
  EXPECT_EQ(F12(s_.Calls(game::kStepDown).back()), -0.125f);
  EXPECT_EQ(F13(s_.Calls(game::kStepDown).back()), 0.0f);
  LayPitch({0.0f, -0.5f, 0});
  Frame(0, 0);
  EXPECT_EQ(A(s_.Calls(game::kStepUp).back(), 0), game::kMachine0 + 64);
  EXPECT_EQ(F12(s_.Calls(game::kStepUp).back()), 0.125f);
  EXPECT_EQ(F13(s_.Calls(game::kStepUp).back()), 0.0f);
}

TEST_F(PitchControl, HoldingBothRecentresAgainAfterTheHold) {
  LayAim(2.9f);  // counter 2
  LayPitch({1.0f, 0.5f, 0});
  std::vector<Pitch> seen;
  for (int i = 0; i < 5; ++i) {
    Frame(kUp | kDown, 0);
    seen.push_back(GetPitch());
  }
  // The hold lasts its two frames with the buttons still down; once the counter is 0, the fourth
  // frame recentres again and reloads it.
  EXPECT_EQ(seen, (std::vector<Pitch>{{0, 0, 2}, {0, 0, 1}, {0, 0, 0}, {0, 0, 2}, {0, 0, 1}}));
}

TEST_F(PitchControl, HoldBelowOneHoldsNothing) {
  LayAim(0.75f);
  LayPitch({1.0f, 0.5f, 0});
  Frame(kUp | kDown, 0);
  // 0.75 drops to a counter of 0, so the recentre still happens but the very next frame can move
  // the pitch.
  EXPECT_EQ(GetPitch(), (Pitch{0, 0, 0}));
  Frame(kUp, 0);
  EXPECT_EQ(GetPitch(), (Pitch{0.25f, 0.25f, 0}));
}

TEST_F(PitchControl, OnlyThePitchFieldsChange) {
  LayPitch({0.5f, 0.25f, 0});
  MemorySnapshot snap({{game::kMachine0, kMachineSize}, {0x004299c8, 24}});
  Frame(kUp, 0);
  // The two button fields are allowed because Frame writes them after the snapshot. The counter at
  // +36 is not, so a frame without a hold must leave it alone.
  EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 48, 4},
                                 {game::kMachine0 + 64, 4},
                                 {game::kMachine0 + 180, 2},
                                 {game::kMachine0 + 184, 2}}),
            "");
}

TEST_F(PitchControl, ResetWritesBothVectorsAndTheHold) {
  // Fills the area with a non-zero pattern so that the zeros expected below can only come from the
  // reset.
  Poison(game::kMachine0, 128, 0xCD);
  MemorySnapshot snap({{game::kMachine0, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0, 0x12345678});
  CallGuest(ctx, kReset);
  EXPECT_EQ(Get32(game::kMachine0 + 32), 0x12345678u);
  EXPECT_EQ(Get32(game::kMachine0 + 36), 0u);
  const float expect[8] = {0, 0, 0, 1, 0, 0, 0, 1};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(game::kMachine0 + 48 + 4 * i), Bits(expect[i])) << i;
  // The eight bytes from +40 lie between the two allowed ranges and must keep the pattern.
  EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 32, 8}, {game::kMachine0 + 48, 32}}), "");
  EXPECT_TRUE(s_.Order().empty());
}

}  // namespace
