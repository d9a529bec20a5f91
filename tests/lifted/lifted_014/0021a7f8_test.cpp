// List screen 3's pass-B routine at its interface, with recording stand-ins for the pad
// auto-repeat switch and the menu heap free: nothing happens while the close request is 0; once
// it is set, the four auto-repeat calls in order, the slot named by the record (not a0) cleared
// before the free, the record pointer cleared last, the frame and the result registers.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPassB3 = 0x0021BB10, kRepeatOff = 0x00277CB0, kFree = 0x001ED900;
constexpr u32 kState3Word = 0x00440D48, kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kS3 = 0x01C20000;

void LayScreen3(u32 slot, u8 close) {
  Poison(kS3, 2528);
  Put32(kState3Word, kS3);
  Put32(kS3 + 2496, slot);
  Put8(kS3 + 2517, close);
  for (u32 k = 0; k < 10; ++k) {
    Put32(kPassA + 4 * k, 0xAAAA0000 + k);
    Put32(kPassB + 4 * k, 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, DoesNothingWhileTheCloseRequestIsClear) {
  Rows rows{{kPassB3}};
  StandIns s;
  s.Add(kRepeatOff);
  s.Add(kFree);
  LayScreen3(4, 0);
  const auto before = GetBytes(kS3, 2528);
  for (int frame = 0; frame < 3; ++frame) {
    const auto r = Call(kPassB3, {4});
    EXPECT_EQ(r.v0, kS3);
    EXPECT_EQ(r.v1, 0u);
  }
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Get32(kState3Word), kS3);
  EXPECT_EQ(GetBytes(kS3, 2528), before);
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(Get32(kPassA + 4 * k), 0xAAAA0000 + k);
    EXPECT_EQ(Get32(kPassB + 4 * k), 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, EndsTheScreenOnceTheCloseRequestIsSet) {
  // {slot in the record, a0, close request byte}: the slot comes from the record whatever a0
  // holds; the request is a signed byte, any non-zero value closes.
  struct Case {
    u32 slot, a0;
    u8 close;
  };
  for (const Case& k : {Case{4, 4, 1}, Case{7, 2, 0x80}, Case{0, 9, 0xFF}}) {
    SCOPED_TRACE(k.slot);
    Rows rows{{kPassB3}};
    StandIns s;
    s.Add(kRepeatOff);
    s.Capture(kFree, {StandIns::At(kPassA, 40), StandIns::At(kPassB, 40), StandIns::At(kState3Word, 4)});
    s.Add(kFree, StandIns::ReturnsPair(0x1111, 0x2222));
    LayScreen3(k.slot, k.close);
    const auto before = GetBytes(kS3, 2528);
    const auto r = Call(kPassB3, {k.a0});

    ASSERT_TRUE(CallsAre(s, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kFree}));
    const auto& off = s.Calls(kRepeatOff);
    const u32 expect[4][4] = {{0, 0, 0x10, 0x21BB34}, {0, 0, 0x40, 0x21BB44},
                              {1, 0, 0x10, 0x21BB54}, {1, 0, 0x40, 0x21BB64}};
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(off[n].Arg(0), expect[n][0]) << n;
      EXPECT_EQ(off[n].Arg(1), expect[n][1]) << n;
      EXPECT_EQ(off[n].Arg(2), expect[n][2]) << n;
      EXPECT_EQ(off[n].Ra(), expect[n][3]) << n;
      EXPECT_EQ(off[n].Sp(), kTestSp - 16) << n;
    }
    const auto& free = s.Calls(kFree)[0];
    EXPECT_EQ(free.Arg(0), kS3);
    EXPECT_EQ(free.Arg(1), kPassA);
    EXPECT_EQ(free.Ra(), 0x21BB94u);
    EXPECT_EQ(free.Sp(), kTestSp - 16);
    // At the free both slot words of the record's slot are 0, the others and the pointer are not.
    for (u32 j = 0; j < 10; ++j) {
      const auto word = [&](int w) {
        const auto& b = free.windows[w];
        return static_cast<u32>(b[4 * j] | b[4 * j + 1] << 8 | b[4 * j + 2] << 16 | b[4 * j + 3] << 24);
      };
      EXPECT_EQ(word(0), j == k.slot ? 0u : 0xAAAA0000 + j) << j;
      EXPECT_EQ(word(1), j == k.slot ? 0u : 0xBBBB0000 + j) << j;
    }
    EXPECT_EQ(free.windows[2], (std::vector<u8>{0x00, 0x00, 0xC2, 0x01}));

    EXPECT_EQ(Get32(kState3Word), 0u);
    EXPECT_EQ(Get32(kPassA + 4 * k.slot), 0u);
    EXPECT_EQ(Get32(kPassB + 4 * k.slot), 0u);
    EXPECT_EQ(GetBytes(kS3, 2528), before);  // the record itself is left to the heap
    EXPECT_EQ(r.v0, 0x1111u);
    EXPECT_EQ(r.v1, 0x2222u);
    EXPECT_EQ(r.ctx.gpr[lifted::kSp], kTestSp);
  }
}

}  // namespace
}  // namespace zo2zori::testing
