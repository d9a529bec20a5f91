// The pass-B routine 0x220cb0 of the 2608-byte work area in 0x440d64 (record list screen 5b) at its
// interface on poisoned memory: nothing happens while the close byte is 0 (any value of the rest of
// the work area); with the byte set the auto-repeat switch (mask 16, then 64) and the free are
// recording stand-ins, checked with their registers, call sites and frame, the slot words seen
// cleared and the pointer still set at the free, the pointer cleared last, and every other byte
// left alone.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x01C00000, kWorkSize = 2608;

struct Fixture {
  explicit Fixture(u8 close, u32 slot) {
    Poison(kWork, kWorkSize);
    Put32(kWork + 2576, slot);
    Put8(kWork + 2598, close);
    for (u32 k = 0; k < 10; ++k) {
      Put32(game::kMenuScreenPassA + 4 * k, 0x00214528 + k);
      Put32(game::kMenuScreenPassB + 4 * k, 0x00215828 + k);
    }
    Put32(game::kState5bWord, kWork);
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree, StandIns::Returns(0x77));
    s.Capture(game::kHeapFree, {StandIns::At(game::kMenuScreenPassA, 40), StandIns::At(game::kMenuScreenPassB, 40),
                                StandIns::At(game::kState5bWord, 4)});
  }
  Rows rows{{game::kPassB5b}};
  StandIns s;
};

TEST(ListScreen5bPassB, WaitsWhileTheCloseByteIsClear) {
  for (u32 slot : {0u, 4u, 9u}) {
    ResetRuntime();
    Fixture f(0, slot);
    MemorySnapshot snap(
        {{kWork, kWorkSize}, {game::kMenuScreenPassA, 40}, {game::kMenuScreenPassB, 40}, {game::kState5bWord, 4}});
    const CallResult r = Call(game::kPassB5b, {slot});
    EXPECT_TRUE(CallsAre(f.s, {}));
    EXPECT_EQ(snap.Describe(), "") << slot;
    EXPECT_EQ(r.v0, kWork) << "v0 is the work area's address";
  }
}

TEST(ListScreen5bPassB, TearsTheScreenDownOnceTheCloseByteIsSet) {
  // The close byte is signed: 1 and 0x80 both close. The slot comes from +2576, not from a0.
  for (u8 close : {u8{1}, u8{0x80}, u8{0xFF}}) {
    for (u32 slot : {0u, 3u, 9u}) {
      ResetRuntime();
      Fixture f(close, slot);
      MemorySnapshot snap(
          {{kWork, kWorkSize}, {game::kMenuScreenPassA, 40}, {game::kMenuScreenPassB, 40}, {game::kState5bWord, 4}});
      Call(game::kPassB5b, {7});
      ASSERT_TRUE(CallsAre(f.s, {game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
      const auto& off = f.s.Calls(game::kRepeatOff);
      for (size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(off[k].Arg(0), 0u);
        EXPECT_EQ(off[k].Arg(1), 0u);
        EXPECT_EQ(off[k].Arg(2), k == 0 ? 16u : 64u);
        EXPECT_EQ(off[k].Ra(), game::kPassB5b + 8 * (k + 1) + 8);
        EXPECT_EQ(off[k].Sp(), kTestSp - 16);
      }
      const RecordedCall& free = f.s.Calls(game::kHeapFree)[0];
      EXPECT_EQ(free.Arg(0), kWork);
      EXPECT_EQ(free.Ra(), game::kPassB5b + 24 + 8);
      EXPECT_EQ(free.Sp(), kTestSp - 16);
      // At the free: the slot's two words already 0, the other slots as they were, the pointer
      // still set.
      for (u32 k = 0; k < 10; ++k) {
        EXPECT_EQ(WordsOf(free.windows[0])[k], k == slot ? 0u : 0x00214528 + k);
        EXPECT_EQ(WordsOf(free.windows[1])[k], k == slot ? 0u : 0x00215828 + k);
      }
      EXPECT_EQ(WordsOf(free.windows[2])[0], kWork);
      EXPECT_EQ(Get32(game::kState5bWord), 0u);
      EXPECT_EQ(snap.ChangesOutside({{game::kMenuScreenPassA + 4 * slot, 4},
                                     {game::kMenuScreenPassB + 4 * slot, 4},
                                     {game::kState5bWord, 4}}),
                "")
          << int{close} << " " << slot;
    }
  }
}

TEST(ListScreen5bPassB, TakesTheWorkAreaAgainAfterTheAutoRepeatCalls) {
  // The pointer is read again after the two switches: a work area put there by them is the one
  // whose slot is freed.
  Fixture f(1, 2);
  constexpr u32 kOther = 0x01C10000;
  Poison(kOther, kWorkSize);
  Put32(kOther + 2576, 6);
  f.s.Add(game::kRepeatOff,
          StandIns::Script({StandIns::Returns(0), StandIns::Writes(game::kState5bWord, {0x00, 0x00, 0xC1, 0x01})}));
  Call(game::kPassB5b);
  ASSERT_EQ(f.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kOther);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 8), 0x00214528u + 2);
  EXPECT_EQ(Get32(game::kState5bWord), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
