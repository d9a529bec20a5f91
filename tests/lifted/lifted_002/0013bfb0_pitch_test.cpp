// Tests of the pitch control and its reset (generated/guest/lifted_002/0013bfb0.cpp): the bounded
// additions it calls with their arguments, and, with stand-ins that add and bound as the clamps'
// interface states, the pitch over several frames: hold, recentre, decay and the angle limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr u32 kPitch = 0x0013E9D0, kReset = 0x0013E998;
constexpr u32 kCapped = 0x00143828, kFloored = 0x00143858, kBounded = 0x00143888;
constexpr u16 kUp = 0x0100, kDown = 0x0200;

// The three clamps as their interface gives them (exact binary fractions only, so no rounding).
void Capped(Context& c) {
  const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
  const float sum = GetF32(a) + Float(c.fpr[12]);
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
  PutF32(0x004299c8, hold);
  PutF32(0x004299cc, 0.25f);   // acceleration
  PutF32(0x004299d0, 0.125f);  // deceleration
  PutF32(0x004299d4, 1.0f);    // speed limit
  PutF32(0x004299d8, -2.0f);   // lowest angle
  PutF32(0x004299dc, 1.5f);    // highest angle
}

struct Pitch {
  float angle, speed;
  i32 hold;
  bool operator==(const Pitch&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Pitch& p) {
  return o << "{" << p.angle << ", " << p.speed << ", " << p.hold << "}";
}

void LayPitch(const Pitch& p) {
  PutF32(kMachine + 48, p.angle);
  PutF32(kMachine + 64, p.speed);
  Put32(kMachine + 36, static_cast<u32>(p.hold));
}
Pitch GetPitch() { return {GetF32(kMachine + 48), GetF32(kMachine + 64), static_cast<i32>(Get32(kMachine + 36))}; }

void Frame(u16 held, u16 pressed) {
  Put16(kMachine + 180, held);
  Put16(kMachine + 184, pressed);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine});
  CallGuest(ctx, kPitch);
}

class PitchControl : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, kPitch);
    AddGameRow(table_, kReset);
    table_.Register();
    LayMachine();
    Put16(kMachine + 1860, kUp | 0x0001);
    Put16(kMachine + 1862, kDown);
    LayAim();
    s_.Add(kCapped, Capped);
    s_.Add(kFloored, Floored);
    s_.Add(kBounded, Bounded);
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
      {"raise", kUp, 0, {0.5f, 0.25f, 0}, {1.0f, 0.5f, 0}, {kCapped, kBounded}},
      {"raise by the mask's other bit", 0x0001, 0, {0.0f, 0.0f, 0}, {0.25f, 0.25f, 0}, {kCapped, kBounded}},
      {"raise at the speed limit", kUp, 0, {0.0f, 1.0f, 0}, {1.0f, 1.0f, 0}, {kCapped, kBounded}},
      {"lower", kDown, 0, {0.0f, 0.0f, 0}, {-0.25f, -0.25f, 0}, {kFloored, kBounded}},
      {"lower at the speed limit", kDown, 0, {0.0f, -1.0f, 0}, {-1.0f, -1.0f, 0}, {kFloored, kBounded}},
      {"both recentre", kUp | kDown, 0, {1.0f, 0.5f, 0}, {0.0f, 0.0f, 3}, {kBounded}},
      {"decay from above", 0, 0, {0.0f, 0.5f, 0}, {0.375f, 0.375f, 0}, {kFloored, kBounded}},
      {"decay from below", 0, 0, {0.0f, -0.5f, 0}, {-0.375f, -0.375f, 0}, {kCapped, kBounded}},
      {"decay stops at zero", 0, 0, {0.0f, 0.0625f, 0}, {0.0f, 0.0f, 0}, {kFloored, kBounded}},
      {"at rest stays at rest", 0, 0, {0.25f, 0.0f, 0}, {0.25f, 0.0f, 0}, {kCapped, kBounded}},
      {"angle at the upper limit", kUp, 0, {1.25f, 0.5f, 0}, {1.5f, 0.0f, 0}, {kCapped, kBounded}},
      {"angle at the lower limit", kDown, 0, {-1.875f, -0.5f, 0}, {-2.0f, 0.0f, 0}, {kFloored, kBounded}},
      {"held: counts down only", kUp, 0, {0.5f, 0.25f, 2}, {0.5f, 0.25f, 1}, {}},
      {"held at 1", 0, 0, {0.5f, 0.25f, 1}, {0.5f, 0.25f, 0}, {}},
      {"new press cancels the hold", kUp, kUp, {0.0f, 0.0f, 3}, {0.25f, 0.25f, 0}, {kCapped, kBounded}},
      {"press of both recentres", kUp | kDown, kDown, {1.0f, 0.5f, 2}, {0.0f, 0.0f, 3}, {kBounded}},
      {"press without hold", 0, kDown, {0.0f, 0.5f, 0}, {0.375f, 0.375f, 0}, {kFloored, kBounded}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayPitch(k.before);
    const size_t first = s_.Order().size();
    Frame(k.held, k.pressed);
    EXPECT_EQ(std::vector<u32>(s_.Order().begin() + static_cast<long>(first), s_.Order().end()), k.calls);
    EXPECT_EQ(GetPitch(), k.after);
  }
}

TEST_F(PitchControl, ArgumentsOfTheClamps) {
  LayPitch({0.5f, 0.25f, 0});
  Frame(kDown, 0);
  const RecordedCall& f = s_.Calls(kFloored).back();
  EXPECT_EQ(A(f, 0), kMachine + 64);
  EXPECT_EQ(F12(f), -0.25f);
  EXPECT_EQ(F13(f), -1.0f);
  const RecordedCall& b = s_.Calls(kBounded).back();
  EXPECT_EQ(A(b, 0), kMachine + 48);
  EXPECT_EQ(F12(b), 0.0f) << "f12 = the speed after its step";
  EXPECT_EQ(F13(b), -2.0f);
  EXPECT_EQ(F14(b), 1.5f);
  LayPitch({0.0f, 0.5f, 0});
  Frame(0, 0);
  EXPECT_EQ(F12(s_.Calls(kFloored).back()), -0.125f);
  EXPECT_EQ(F13(s_.Calls(kFloored).back()), 0.0f);
  LayPitch({0.0f, -0.5f, 0});
  Frame(0, 0);
  EXPECT_EQ(A(s_.Calls(kCapped).back(), 0), kMachine + 64);
  EXPECT_EQ(F12(s_.Calls(kCapped).back()), 0.125f);
  EXPECT_EQ(F13(s_.Calls(kCapped).back()), 0.0f);
}

TEST_F(PitchControl, HoldingBothRecentresAgainAfterTheHold) {
  LayAim(2.9f);  // counter 2
  LayPitch({1.0f, 0.5f, 0});
  std::vector<Pitch> seen;
  for (int i = 0; i < 5; ++i) {
    Frame(kUp | kDown, 0);
    seen.push_back(GetPitch());
  }
  EXPECT_EQ(seen, (std::vector<Pitch>{{0, 0, 2}, {0, 0, 1}, {0, 0, 0}, {0, 0, 2}, {0, 0, 1}}));
}

TEST_F(PitchControl, HoldBelowOneHoldsNothing) {
  LayAim(0.75f);
  LayPitch({1.0f, 0.5f, 0});
  Frame(kUp | kDown, 0);
  EXPECT_EQ(GetPitch(), (Pitch{0, 0, 0}));
  Frame(kUp, 0);
  EXPECT_EQ(GetPitch(), (Pitch{0.25f, 0.25f, 0}));
}

TEST_F(PitchControl, OnlyThePitchFieldsChange) {
  LayPitch({0.5f, 0.25f, 0});
  MemorySnapshot snap({{kMachine, kMachineSize}, {0x004299c8, 24}});
  Frame(kUp, 0);
  EXPECT_EQ(snap.ChangesOutside({{kMachine + 48, 4}, {kMachine + 64, 4}, {kMachine + 180, 2}, {kMachine + 184, 2}}),
            "");
}

TEST_F(PitchControl, ResetWritesBothVectorsAndTheHold) {
  Poison(kMachine, 128, 0xCD);
  MemorySnapshot snap({{kMachine, kMachineSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine, 0x12345678});
  CallGuest(ctx, kReset);
  EXPECT_EQ(Get32(kMachine + 32), 0x12345678u);
  EXPECT_EQ(Get32(kMachine + 36), 0u);
  const float expect[8] = {0, 0, 0, 1, 0, 0, 0, 1};
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(kMachine + 48 + 4 * i), Bits(expect[i])) << i;
  EXPECT_EQ(snap.ChangesOutside({{kMachine + 32, 8}, {kMachine + 48, 32}}), "");
  EXPECT_TRUE(s_.Order().empty());
}

}  // namespace
