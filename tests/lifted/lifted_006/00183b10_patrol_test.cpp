// Tests of the patrol kind's init and of the empty routine 0x184148
// (generated/guest/lifted_006/00183b10.cpp), against recording stand-ins; the delays and the
// waypoint index are worked out by hand from ((5k + b) * r1) >> 16, k = (r2 * 5) >> 16 and
// i = (r3 * 9) >> 16.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kInit = 0x00186168, kPatrol = 0x001862B8, kRootWalk = 0x00186490, kEmpty = 0x00184148;
constexpr u32 kRand = 0x0029E1B8, kSetState = 0x0015FC30, kSound = 0x0015E1A8;
constexpr u32 kUnit = 0x00324D80, kBody = 0x01000000, kParams = 0x01001000;

TEST(PatrolInit, StateWaypointDelayAndSoundByMode) {
  struct Case {
    i32 mode;
    u8 base;
    u32 r1, r2, r3;
    u32 delay, start;  // start: the waypoint entry, 99 = none
    u32 voice, voice_byte;
  };
  const Case cases[] = {
      // k = (0xCCCD * 5) >> 16 = 4: (20 + 30) * 0x8000 >> 16 = 25; i = 0xFFFF * 9 >> 16 = 8.
      {3, 30, 0xAAAA8000, 0x0000CCCD, 0x0001FFFF, 25, 8, 0x12345, 0x45},
      // base 0, k 0: delay 0; i = 0x8000 * 9 >> 16 = 4.
      {0, 0, 0x0000FFFF, 0x00000000, 0x00008000, 0, 4, 0, 0},
      // mode 26: two draws, no waypoint; (0 + 200) * 0xFFFF >> 16 = 199.
      {26, 200, 0x0000FFFF, 0x00000000, 0, 199, 99, 0x80, 0x80},
  };
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    Put32(0x00440654, static_cast<u32>(k.mode));
    for (u32 i = 0; i < 12; ++i) {
      PutF32(0x003CC320 + 8 * i, 100.0f + static_cast<float>(i));
      PutF32(0x003CC324 + 8 * i, -50.0f - static_cast<float>(i));
    }
    Put32(kUnit, kBody);
    Put64(kUnit + 112, 0x00C0000000000001ull);
    Put32(kUnit + 36, 0xEEEEEEEE);
    Put8(kUnit + 121, 0xEE);
    Put16(kBody + 2, 0x0004);
    PutF32(kBody + 16, 1.0f);
    PutF32(kBody + 20, 2.0f);
    PutF32(kBody + 24, 3.0f);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base);
    MemorySnapshot snap({{kUnit, 512}, {kBody, 384}, {kParams, 256}, {0x003CC320, 96}});
    StandIns s;
    s.Add(kRand, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3)}));
    s.Add(kSetState);
    s.Add(kSound, StandIns::Returns(k.voice));
    s.Capture(kSound, {StandIns::At(kBody + 16, 12)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kInit);
    const bool root = k.mode == 26;
    if (root) {
      ASSERT_TRUE(CallsAre(s, {kRand, kRand, kSetState, kSound}));
    } else {
      ASSERT_TRUE(CallsAre(s, {kRand, kRand, kSetState, kRand, kSound}));
    }
    const std::vector<u32> ras = root ? std::vector<u32>{0x1861C4, 0x1861CC, 0x186220, 0x186298}
                                      : std::vector<u32>{0x1861C4, 0x1861CC, 0x186238, 0x186240, 0x186298};
    std::vector<u32> seen;
    for (const RecordedCall& r : s.Calls(kRand)) seen.push_back(r.Ra());
    seen.insert(seen.begin() + 2, s.Calls(kSetState)[0].Ra());
    seen.push_back(s.Calls(kSound)[0].Ra());
    EXPECT_EQ(seen, ras);
    EXPECT_EQ(s.Calls(kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(kSetState)[0].Arg(1), root ? kRootWalk : kPatrol);
    const RecordedCall& sound = s.Calls(kSound)[0];
    EXPECT_EQ(sound.Arg(0), kParams + 112);
    EXPECT_EQ(sound.Arg(1), kBody + 16);
    EXPECT_EQ(sound.Arg(2), 1u);
    EXPECT_EQ(sound.fpr[0], 0x3F800000u);
    const float x = root ? 1.0f : 100.0f + static_cast<float>(k.start);
    const float z = root ? 3.0f : -50.0f - static_cast<float>(k.start);
    std::vector<u8> position(12);
    for (u32 i = 0; i < 3; ++i) {
      const u32 w = std::bit_cast<u32>(i == 0 ? x : i == 1 ? 2.0f : z);
      for (u32 b = 0; b < 4; ++b) position[4 * i + b] = static_cast<u8>(w >> (8 * b));
    }
    EXPECT_EQ(sound.windows[0], position);  // the waypoint is placed before the sound starts
    EXPECT_EQ(Get32(kUnit + 16), k.delay);
    EXPECT_EQ(Get32(kUnit + 36), root ? 0u : k.start + 1);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_byte);
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    EXPECT_EQ(Get64(kUnit + 112), 0x0080000000000001ull);
    EXPECT_EQ(Get16(kBody + 2), 0x0204u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4},
                                   {kUnit + 36, 4},
                                   {kUnit + 112, 8},
                                   {kUnit + 121, 1},
                                   {kUnit + 192, 4},
                                   {kBody + 2, 2},
                                   {kBody + 16, 4},
                                   {kBody + 24, 4}}),
              "");
  }
}

TEST(EmptyRoutine, ReturnsWithRaZeroExtended) {
  GuestTable table;
  AddGameRow(table, kEmpty);
  table.Register();
  StandIns s;
  Context ctx = NewGuestContext();
  MemorySnapshot snap({{kUnit, 512}});
  CallGuest(ctx, kEmpty);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace
