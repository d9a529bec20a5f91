// Tests of the attachment instances (generated/guest/lifted_003/0014b1d8.cpp): the random draws by
// exact count, the approach step, creation, the per-frame advance through growth, flicker and
// fade, placement, reset and copy. Float results come from an independent model of the EE's
// single-precision arithmetic (exact rational result truncated toward zero to float32, numpy),
// run when the test was written; each value names the operation it stands for.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSigned = 0x0014B248;
constexpr u32 kInst = 0x00600000, kProf = 0x00601000, kEffect = 0x00602000, kMatrix = 0x00603000;

// The game's constants as the tests lay them: divisors 2047.0 and 1024.0, reset threshold 1.0,
// flicker threshold 0.01.
void PutConstants() {
  PutF32(0x0043DC08, 2047.0f);
  PutF32(0x0043DC0C, 1024.0f);
  PutF32(0x0043DC10, 1.0f);
  PutF32(0x0043DC14, 0.01f);
}

// Quadword copy and vector scale as the routines do them.
void VecCopy(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  for (u32 i = 0; i < 16; i += 4) Put32(to + i, Get32(from + i));
}

TEST(AttachmentRandom, DrawsByExactCountAndForm) {
  struct Case {
    u32 routine;
    float f12, f13;
    std::vector<u64> draws;  // what the random routine returns, in order
    u32 f0;
    size_t calls;
  } cases[] = {
      // a + (r & 0x7FF) * (b - a) / 2047: r = 0x12345 keeps 0x345.
      // clang-format off
      {game::kRandomToward, 1.0f, 3.0f, {0x12345}, 0x3FE8AD15, 1},
      // b < a: the difference is negative, r & 0x7FF = 2047 reaches b (truncated toward zero).
      {game::kRandomToward, 0.3f, -0.7f, {0x7FF}, 0xBF333333, 1},
      {game::kRandomToward, 2.5f, 2.5f, {}, Bits(2.5f), 0},          // d = 0: no draw
      {game::kRandomToward, 2.5f, 2.5f + 0.0f, {}, Bits(2.5f), 0},
      // Bounds swapped to (1.5, 5.0); 1.5 + 0x3FF * 3.5 / 1024; sign draw with 0x100 set: positive.
      {kSigned, 5.0f, 1.5f, {0x3FF, 0x100}, 0x409FE400, 2},
      {kSigned, 5.0f, 1.5f, {0x3FF, 0x0FF}, 0x409FE400 | 0x80000000u, 2},
      // Equal bounds: only the sign draw.
      {kSigned, 7.0f, 7.0f, {0x000}, Bits(-7.0f), 1},
      {kSigned, -0.0f, 0.0f, {0x100}, Bits(-0.0f), 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.f12 << " " << k.f13);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    PutConstants();
    StandIns s;
    std::vector<StandIns::Behaviour> script;
    for (u64 v : k.draws) script.push_back(StandIns::Returns(v));
    if (script.empty()) script.push_back(StandIns::Returns(0));
    s.Add(game::kRandom, StandIns::Script(script));
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.f12);
    SetFloatArg(ctx, 1, k.f13);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(ctx.fpr[0], k.f0);
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.calls);
  }
}

TEST(AttachmentApproach, StepsByTheRateAndStoresBack) {
  struct Case {
    float v, target, rate;
    u32 want;
  } cases[] = {
      // clang-format off
      {10.0f, 0.1f, 0.3f, 0x40E0F5C3},   // 10 + 0.3 * (0.1 - 10), each step toward zero
      {0.2f, 128.0f, 0.05f, 0x40D2E146},
      {3.0f, 128.0f, 1.0f, Bits(128.0f)},  // rate 1.0 reaches the target
      {3.0f, 128.0f, 0.0f, Bits(3.0f)},    // rate 0.0 never moves
      // clang-format on
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kApproach);
    table.Register();
    PutF32(kInst, k.v);
    Put32(kInst + 4, 0xDEADBEEF);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kInst});
    SetFloatArg(ctx, 0, k.target);
    SetFloatArg(ctx, 1, k.rate);
    CallGuest(ctx, game::kApproach);
    EXPECT_EQ(Get32(kInst), k.want);
    EXPECT_EQ(ctx.fpr[0], k.want);
    EXPECT_EQ(Get32(kInst + 4), 0xDEADBEEFu);
  }
}

// A profile: colour (0.5, 0.25, 1.0), kind 7, active target (2, 3, 4, w 0.995), rest (0.5, 0.5,
// 0.5), flicker lower bounds (1, 1.5, 4), rates 0.5 / 0.25 active, 0.125 / 0.75 inactive.
void PutProfile() {
  PutRecord(kProf, {F32(0, 0.5f), F32(4, 0.25f), F32(8, 1.0f), U32(12, 7), F32(16, 2.0f), F32(20, 3.0f),
                    F32(24, 4.0f), F32(28, 0.995f), F32(32, 0.5f), F32(36, 0.5f), F32(40, 0.5f),
                    F32(48, 1.0f), F32(52, 1.5f), F32(56, 4.0f), F32(64, 0.5f), F32(68, 0.25f),
                    F32(72, 0.125f), F32(76, 0.75f)});
}

TEST(AttachmentInstance, CreateFillsTheInstanceAndMakesTheEffect) {
  for (u32 effect : {kEffect, 0u}) {
    GuestTable table;
    AddGameRow(table, game::kCreateInstance);
    table.Register();
    PutProfile();
    Poison(kInst, 112);
    StandIns s;
    s.Add(game::kMatrixCopy);
    s.Add(game::kAttached, StandIns::Returns(effect));
    s.Capture(game::kAttached, {StandIns::At(kInst, 48)});
    MemorySnapshot snap({{kInst, 112}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kInst, kProf});
    CallGuest(ctx, game::kCreateInstance, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kMatrixCopy, game::kAttached}));
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(0), Arg32(kInst + 48));
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), Arg32(0x002AC180));
    const auto& ne = s.Calls(game::kAttached)[0];
    EXPECT_EQ(ne.Arg(0), 7u);
    EXPECT_EQ(ne.Arg(1), Arg32(kInst + 16));
    EXPECT_EQ(ne.Arg(2), Arg32(kInst + 48));
    // By the time the effect is made, the instance is filled.
    const std::vector<u8>& w = ne.windows[0];
    auto word = [&](u32 off) {
      return u32{w[off]} | u32{w[off + 1]} << 8 | u32{w[off + 2]} << 16 | u32{w[off + 3]} << 24;
    };
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(word(4), kProf);
    EXPECT_EQ(word(16), Bits(0.5f));
    EXPECT_EQ(word(20), Bits(0.25f));
    EXPECT_EQ(word(24), Bits(1.0f));
    for (u32 off : {28u, 32u, 36u, 40u}) EXPECT_EQ(word(off), 0u) << off;
    EXPECT_EQ(word(44), Bits(1.0f));
    EXPECT_EQ(Get32(kInst + 8), effect);
    EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(effect));
    EXPECT_EQ(snap.ChangesOutside({{kInst, 12}, {kInst + 16, 32}}), "") << "bytes 1-3, 12-15 and the matrix stay";
  }
}

struct Instance {
  float alpha;
  float scale[3];
  u8 flicker;
};

void PutInstance(const Instance& i) {
  Put8(kInst, i.flicker);
  Put32(kInst + 4, kProf);
  Put32(kInst + 8, kEffect);
  PutF32(kInst + 28, i.alpha);
  for (u32 k = 0; k < 3; ++k) PutF32(kInst + 32 + 4 * k, i.scale[k]);
  PutF32(kInst + 44, 1.0f);
}

TEST(AttachmentInstance, AdvanceGrowsFlickersAndFades) {
  // With the real approach and random draws as a stand-in: each case's alpha, scale, flag.
  struct Case {
    const char* what;
    u32 flag;
    Instance before;
    std::vector<u64> draws;
    u32 alpha;
    u32 scale[3];
    u8 flicker;
  } cases[] = {
      // Active, alpha below the reset threshold: scale restarts from 0, grows by half toward the
      // active target (1, 1.5, 2); alpha 0.5 + 0.125 * 127.5 = 16.4375. x - w = 1 - 0.995 =
      // 0.004999995 <= 0.01: the flag is set.
      // clang-format off
      {"regrow", 1, {0.5f, {9.0f, 9.0f, 9.0f}, 0}, {}, Bits(16.4375f), {Bits(1.0f), Bits(1.5f), Bits(2.0f)}, 1},
      // Active (any nonzero flag), grown: x 1.99 + 0.5 * 0.01 = 0x3FFF5C29, minus w = 1.0 > 0.01:
      // the flag stays clear.
      {"grown", 7, {64.0f, {1.99f, 3.0f, 4.0f}, 0}, {}, Bits(72.0f), {0x3FFF5C29, Bits(3.0f), Bits(4.0f)}, 0},
      // Flickering: targets 1 + 1024 * (2 - 1) / 2047 = 0x3FC00801 (x draws first, r & 0x7FF =
      // 1024) and 1.5 + 512 * 1.5 / 2047 = 0x3FF00600 (y second, 512), one draw per axis; the z
      // axis has equal bounds (4, 4) and draws nothing. The scale moves half way from (2, 3, 4)
      // to them.
      {"flicker", 1, {128.0f, {2.0f, 3.0f, 4.0f}, 1}, {0x400, 0x10200}, Bits(128.0f),
       {0x3FE00400, 0x401C0180, Bits(4.0f)}, 1},
      // Inactive: alpha 100 - 0.75 * 100 = 25, scale 0.25 of the way to 0.5; the flag stays set.
      {"fade", 0, {100.0f, {2.5f, 0.5f, 4.5f}, 1}, {}, Bits(25.0f), {Bits(2.0f), Bits(0.5f), Bits(3.5f)}, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    AddGameRow(table, game::kAdvance);
    AddGameRow(table, game::kApproach);
    AddGameRow(table, game::kRandomToward);
    table.Register();
    PutConstants();
    PutProfile();
    Poison(kInst, 112);
    PutInstance(k.before);
    StandIns s;
    std::vector<StandIns::Behaviour> script;
    for (u64 v : k.draws) script.push_back(StandIns::Returns(v));
    script.push_back(StandIns::Returns(0));
    s.Add(game::kRandom, StandIns::Script(script));
    MemorySnapshot snap({{kInst, 112}, {kProf, 80}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kInst, k.flag});
    CallGuest(ctx, game::kAdvance, Returns::kWord);
    EXPECT_EQ(Get32(kInst + 28), k.alpha);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(kInst + 32 + 4 * i), k.scale[i]) << i;
    EXPECT_EQ(Get32(kInst + 44), Bits(1.0f));
    EXPECT_EQ(Get8(kInst), k.flicker);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.flicker);
    EXPECT_EQ(s.Calls(game::kRandom).size(), k.draws.size());
    EXPECT_EQ(snap.ChangesOutside({{kInst, 1}, {kInst + 28, 20}}), "");
  }
}

TEST(AttachmentInstance, PlaceScalesRowsAndPassesTheColour) {
  for (u32 effect : {kEffect, 0u}) {
    GuestTable table;
    AddGameRow(table, game::kPlace14B580);
    table.Register();
    PutInstance({64.0f, {2.0f, 0.5f, 3.0f}, 0});
    Put32(kInst + 8, effect);
    StandIns s;
    s.Add(game::kCopyQuadword, VecCopy);
    s.Add(game::kScale);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kInst, kMatrix});
    CallGuest(ctx, game::kPlace14B580);
    std::vector<u32> order = {game::kCopyQuadword, game::kScale, game::kScale, game::kScale};
    if (effect != 0) order.push_back(game::kCopyQuadword);
    ASSERT_EQ(s.Order(), order);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), Arg32(kInst + 96));
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), Arg32(kMatrix + 48));
    const float scale[] = {2.0f, 0.5f, 3.0f};
    for (int i = 0; i < 3; ++i) {
      const auto& call = s.Calls(game::kScale)[static_cast<size_t>(i)];
      EXPECT_EQ(call.Arg(0), Arg32(kInst + 48 + 16 * static_cast<u32>(i)));
      EXPECT_EQ(call.Arg(1), Arg32(kMatrix + 16 * static_cast<u32>(i)));
      EXPECT_EQ(call.fpr[0], Bits(scale[i]));
    }
    if (effect != 0) {
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(0), Arg32(kEffect + 176));
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(1), Arg32(kInst + 16));
    }
  }
}

TEST(AttachmentInstance, ResetZeroesAlphaAndScaleAndTheEffects) {
  for (u32 effect : {kEffect, 0u}) {
    GuestTable table;
    AddGameRow(table, game::kReset);
    table.Register();
    Poison(kInst, 112);
    Poison(kEffect, 256);
    PutInstance({64.0f, {2.0f, 0.5f, 3.0f}, 1});
    Put32(kInst + 8, effect);
    PutF32(kInst + 44, 7.0f);
    MemorySnapshot snap({{kInst, 112}, {kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kInst});
    CallGuest(ctx, game::kReset);
    EXPECT_EQ(Get32(kInst + 28), 0u);
    for (u32 off : {32u, 36u, 40u}) EXPECT_EQ(Get32(kInst + off), 0u);
    EXPECT_EQ(Get32(kInst + 44), Bits(1.0f));
    EXPECT_EQ(Get8(kInst), 1) << "the flicker flag stays";
    if (effect != 0) {
      EXPECT_EQ(Get32(kEffect + 188), 0u);
      EXPECT_EQ(Get128(kEffect + 160), (std::pair<u64, u64>{0, u64{Bits(1.0f)} << 32}));
      EXPECT_EQ(snap.ChangesOutside({{kInst + 28, 20}, {kEffect + 160, 16}, {kEffect + 188, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{kInst + 28, 20}}), "");
    }
  }
}

TEST(AttachmentInstance, CopyTakesScaleThenColour) {
  GuestTable table;
  AddGameRow(table, game::kCopyLook);
  table.Register();
  StandIns s;
  s.Add(game::kCopyQuadword, VecCopy);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kInst + 112, kInst});
  CallGuest(ctx, game::kCopyLook);
  ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kCopyQuadword}));
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), Arg32(kInst + 144));
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), Arg32(kInst + 32));
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(0), Arg32(kInst + 128));
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(1), Arg32(kInst + 16));
}

}  // namespace
