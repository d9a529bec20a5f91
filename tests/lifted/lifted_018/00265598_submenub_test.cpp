// Submenu B's page routines at their interface: the prepare routine on poisoned memory (through
// the real zero fill; the input reset and the node registration stood in for), byte for byte, and
// the every-frame routine's window openings and delayed re-creation of the first window as a
// table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The work area is 11616 bytes and the data block starts at the first byte after it, so one
// poisoned range covers both and a write running past the work area lands in checked memory. The
// window records at kT lie in a separate range, 80 bytes apart.
constexpr u32 kW = 0x00610000, kData = kW + 11616, kT = 0x00630000;

TEST(SubmenuBPage, PrepareClearsBothBuffersNumbersTheSlotsAndRegistersTheFirstChain) {
  Rows rows({game::kSubmenuBPrepare, game::kZeroFill});
  Poison(kW, 11616 + 1024, 0xCD);
  // These globals are the routine's inputs: the work area is found through kWorkPointer and the
  // data block through kBEnd.
  Put32(game::kWorkPointer, kW);
  Put32(game::kBEnd, kData);
  Put32(game::kMenuWordE4, 2);
  Put32(game::kSignal, 0);
  StandIns s;
  s.Add(game::kInputReset);
  s.Add(game::kRegisterChainNodes, StandIns::Returns(0));
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kSubmenuBPrepare, Returns::kWord).v0, 1u);
  // The zero fill runs for real, but this count is for the prepare routine alone: 2 passes over
  // the buffers, 2 x 32 clears of 160 bytes, and 2 x 34 slots.
  EXPECT_EQ(heads.Count(game::kSubmenuBPrepare), 2u + 64u + 68u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  // The expected bytes of the work area: untouched bytes keep the poison.
  std::vector<u8> expect(11616, 0xCD);
  const auto put32 = [&expect](u32 at, u32 v) {
    // The multiplication binds before the shift, so byte b takes bits 8b to 8b+7, lowest byte
    // first as the guest stores words.
    for (u32 b = 0; b < 4; ++b) expect[at + b] = static_cast<u8>(v >> 8 * b);
  };
  // The buffers fill +64 to +10303 without a gap, and the slot tables follow at +10304 and +10848.
  // A slot is 16 bytes, of which just the first two are written: a zero and the slot's number, 0
  // to 33. The other 14 must still hold the poison.
  for (u32 g = 0; g < 2; ++g) {
    for (u32 b = 0; b < 5120; ++b) expect[64 + 5120 * g + b] = 0;
    for (u32 n = 0; n < 34; ++n) {
      expect[10304 + 544 * g + 16 * n] = 0;
      expect[10305 + 544 * g + 16 * n] = static_cast<u8>(n);
    }
  }
  expect[11424] = 2;
  expect[36] = 0;
  expect[41] = 1;
  expect[42] = 0;
  expect[43] = 0;
  for (u32 b = 44; b < 48; ++b) expect[b] = 0;
  put32(48, 0);
  put32(52, kData);
  put32(56, kData + 512);
  put32(60, 0);
  const std::vector<u8> got = GetBytes(kW, 11616);
  for (u32 k = 0; k < 11616; ++k) ASSERT_EQ(got[k], expect[k]) << "byte +" << k;
  // The routine stores pointers to the data block's two 512-byte halves but must not write to the
  // block itself.
  EXPECT_EQ(GetBytes(kData, 1024), std::vector<u8>(1024, 0xCD));
  // 64 clears of 40 words, the input reset of both controllers, then the first chain's nodes.
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kInputReset, game::kRegisterChainNodes}));
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Ra(), game::kSubmenuBPrepare + 24);
  EXPECT_EQ(s.Calls(game::kRegisterChainNodes)[0].Arg(0), kData + 512);
  EXPECT_EQ(s.Calls(game::kRegisterChainNodes)[0].Ra(), game::kSubmenuBPrepare + 32);
}

TEST(SubmenuBPage, EveryFrameOpensWindowsAndRecreatesTheFirst) {
  Rows rows({game::kSubmenuBWindows});
  // A count of 5 opens the first record and 11 the second; 17 and 23 open nothing. Independently,
  // the counter rests at 0, steps up from 1 to 14, and on 14 re-creates the first window and
  // returns to 0. Values of 15 and above stay put.
  struct Case {
    i32 count;
    u8 counter, wide;
    std::vector<u64> windows;  // the records opened, in order
    u8 counter_after;
    u32 v0;
    bool rewritten;
  };
  // clang-format off
  const Case cases[] = {
      {5, 0, 0, {kT}, 0, 14, false},
      {11, 0, 0, {kT + 80}, 0, 14, false},
      {17, 0, 0, {}, 0, 14, false},
      {23, 0, 0, {}, 0, 14, false},
      {-1, 0, 0, {}, 0, 14, false},
      {0, 1, 0, {}, 2, 2, false},
      {0, 13, 0, {}, 14, 14, false},
      {0, 14, 0, {kT}, 0, 0x5150, true},
      {0, 14, 3, {kT}, 0, 0x5150, true},
      {5, 14, 0, {kT, kT}, 0, 0x5150, true},
      {0, 15, 0, {}, 15, 15, false},
      {0, 255, 0, {}, 255, 255, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.count) + "/" + std::to_string(k.counter) + "/" + std::to_string(k.wide));
    Poison(kW, 11616, 0xCD);
    Poison(kT, 240, 0xEE);
    Put32(game::kWorkPointer, kW);
    Put32(game::kBLayouts, kT);
    Put32(kW + 24, static_cast<u32>(k.count));
    Put8(kW + 43, k.counter);
    Put8(kW + 42, k.wide);
    StandIns s;
    s.Add(game::kWindow, StandIns::Returns(0x5150));
    // The snapshot has to follow all the setup writes, or they would be reported as changes made
    // by the routine.
    MemorySnapshot snap({{kW, 11616}, {kT, 240}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kSubmenuBWindows, Returns::kWord);
    // Two passes in every case, so the third 80-byte record at kT + 160 is never considered.
    EXPECT_EQ(heads.Count(game::kSubmenuBWindows), 2u);
    ASSERT_EQ(s.Calls(game::kWindow).size(), k.windows.size());
    for (size_t n = 0; n < k.windows.size(); ++n) EXPECT_EQ(s.Calls(game::kWindow)[n].Arg(0), k.windows[n]);
    if (k.rewritten) {
      EXPECT_EQ(s.Calls(game::kWindow).back().Ra(), game::kSubmenuBWindows + 24);
      // A nonzero byte at +42 makes the third word 488 rather than 464. The floats are compared as
      // bit patterns.
      const std::vector<u32> words = {Bits(164.0f), Bits(24.0f), Bits(k.wide == 0 ? 464.0f : 488.0f), Bits(40.0f),
                                      Bits(16.0f), Bits(16.0f), Bits(5.0f), Bits(50.0f), Bits(5.0f), Bits(125.0f),
                                      Bits(150.0f), Bits(128.0f), 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 10, 1, 0xFFFFFFFF};
      EXPECT_EQ(GetWords(kT, 19), words);
      EXPECT_EQ(Get8(kT + 76), 0);
      EXPECT_EQ(Get8(kT + 77), 255);
      // The rewrite covers 19 words and two bytes, 78 in all, so the record's last two bytes and
      // both later records must be unchanged.
      EXPECT_EQ(snap.ChangesOutside({{kT, 78}, {kW + 43, 1}}), "");
    } else {
      if (!k.windows.empty()) {
        EXPECT_EQ(s.Calls(game::kWindow)[0].Ra(), game::kSubmenuBWindows + 16);
      }
      EXPECT_EQ(snap.ChangesOutside({{kW + 43, 1}}), "");
    }
    EXPECT_EQ(Get8(kW + 43), k.counter_after);
    EXPECT_EQ(static_cast<u32>(r.v0), k.v0);
  }
}

}  // namespace
}  // namespace zo2zori::testing
