// Tests of the picture editor's entry menu routines (generated/guest/lifted_016/00234dd0.cpp): the
// buffer list's back-and-forth rotation over counts 0, 1 and 3 and positions past the cycle, with
// its loop heads, and the two widget looks by the zoom and mode the display cells show.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMenu = 0x01C00000;

// Fills eight words from two before the list to w5, each with a distinct value, so a move that
// runs over either end shows up.
void PutList(u32 count, u32 position) {
  Poison(kMenu, 256, 0);
  Put32(kMenu + 160, count);
  Put32(kMenu + 164, position);
  for (u32 i = 0; i < 8; ++i) Put32(game::kGridWord - 8 + 4 * i, 0xA0000000 + i);  // w0 = 0xa0000002 at 0x440d98
}
// The value that starts in list entry i, whatever entry it has moved to since.
u32 W(u32 i) { return 0xA0000002 + i; }

// A count of n means n + 1 buffers and a cycle of 2n calls: n forward, then n back. Here that is
// one swap and its undoing.
TEST(MenuRotation, CountOneSwapsTheTwoBuffers) {
  Rows rows({game::kRunRotation});
  PutList(1, 0);
  const MemorySnapshot list({{game::kGridWord - 8, 32}, {kMenu, 256}});
  // Position 0 -> 1 swapped, 1 -> 2 back, 2 restarts at 0 -> 1 swapped.
  const u32 fronts[] = {W(1), W(0), W(1)}, positions[] = {1, 2, 1};
  for (u32 n = 0; n < 3; ++n) {
    Call(game::kRunRotation, {kMenu});
    EXPECT_EQ(Get32(game::kGridWord), fronts[n]) << n;
    EXPECT_EQ(Get32(game::kGridWord + 4), fronts[n] == W(1) ? W(0) : W(1)) << n;
    EXPECT_EQ(Get32(kMenu + 164), positions[n]) << n;
  }
  // Only count + 1 = 2 list words and the position may change; the count itself is read only.
  EXPECT_EQ(list.ChangesOutside({{game::kGridWord, 8}, {kMenu + 164, 4}}), "");
}

// Position 3 lies beyond the two-step cycle of count 1, so it is treated as 0: the call swaps and
// leaves 1.
TEST(MenuRotation, PositionPastTheCycleRestarts) {
  Rows rows({game::kRunRotation});
  PutList(1, 3);
  Call(game::kRunRotation, {kMenu});
  EXPECT_EQ(Get32(game::kGridWord), W(1));
  EXPECT_EQ(Get32(game::kGridWord + 4), W(0));
  EXPECT_EQ(Get32(kMenu + 164), 1u);
}

TEST(MenuRotation, CountZeroMovesNothing) {
  Rows rows({game::kRunRotation});
  struct Case {
    u32 position, after;
  };
  // The position is compared as signed. 0 and 5 are at or past the empty cycle and end at 0, while
  // -1 and -16 lie below it and still step up by one, to 0 and -15.
  for (const Case& k : {Case{0, 0}, Case{5, 0}, Case{0xFFFFFFFF, 0}, Case{0xFFFFFFF0, 0xFFFFFFF1}}) {
    SCOPED_TRACE(k.position);
    PutList(0, k.position);
    const MemorySnapshot list({{game::kGridWord - 8, 32}});
    Call(game::kRunRotation, {kMenu});
    EXPECT_EQ(list.Describe(), "");
    EXPECT_EQ(Get32(kMenu + 164), k.after);
  }
}

TEST(MenuRotation, CountThreeRunsForthAndBack) {
  Rows rows({game::kRunRotation});
  PutList(3, 0);
  // The routine's order: w1, w2, w3, then w2, w1, w0 at the front, then w1 again.
  const std::vector<u32> fronts = {W(1), W(2), W(3), W(2), W(1), W(0), W(1)};
  // Each forward call rotates the four words left by one and each backward call rotates them
  // right, so the sixth call restores the starting order. The seventh repeats the first, so only
  // its front is checked.
  const std::vector<std::vector<u32>> lists = {{W(1), W(2), W(3), W(0)}, {W(2), W(3), W(0), W(1)},
                                               {W(3), W(0), W(1), W(2)}, {W(2), W(3), W(0), W(1)},
                                               {W(1), W(2), W(3), W(0)}, {W(0), W(1), W(2), W(3)}};
  for (size_t n = 0; n < fronts.size(); ++n) {
    SCOPED_TRACE(n);
    // A new context for each call keeps the loop-head counts separate, while the list and position
    // carry over in guest memory.
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kMenu});
    CallGuest(ctx, game::kRunRotation);
    EXPECT_EQ(Get32(game::kGridWord), fronts[n]);
    if (n < lists.size()) {
      EXPECT_EQ(GetWords(game::kGridWord, 4), lists[n]);
    }
    EXPECT_EQ(Get32(game::kGridWord + 16), 0xA0000006u);  // the word after count + 1 stays
    // The forward loop runs count = 3 times on calls 0 to 2, and again on call 6, where position 6
    // has wrapped to 0. The backward loop does the same on calls 3 to 5.
    EXPECT_EQ(heads.Count(0x00236758), n < 3 || n == 6 ? 3u : 0u);
    EXPECT_EQ(heads.Count(0x002367B0), n >= 3 && n < 6 ? 3u : 0u);
  }
}

// The widget cells of the look, each its own fixture cell.
constexpr u32 kH = 0x01C01000, kJ = 0x01C01100, kP = 0x01C01200, kS = 0x01C01300, kM = 0x01C01400,
              kK = 0x01C01500, kB = 0x01C01600;

// Mode 0 gives look 0 at either zoom tried. Mode 1 gives it only below zoom 3, compared as signed,
// so -4 counts as small. The other modes tried, -1 included, give look 1.
TEST(MenuLook, ZoomAndModeChooseTheLook) {
  Rows rows({game::kLook});
  struct Case {
    i32 zoom, mode;
    int look;
  };
  for (const Case& k : {Case{1, 0, 0}, Case{8, 0, 0}, Case{1, 1, 0}, Case{2, 1, 0}, Case{-4, 1, 0}, Case{3, 1, 1},
                        Case{4, 1, 1}, Case{8, 1, 1}, Case{1, 4, 1}, Case{2, 8, 1}, Case{1, -1, 1}}) {
    SCOPED_TRACE(k.zoom * 100 + k.mode);
    Poison(kMenu, 256, 0);
    // 0x700 bytes cover all seven widget cells, which lie 0x100 apart.
    Poison(kH, 0x700, 0xEE);
    PutRecord(kMenu, {U32(116, kH), U32(120, kJ), U32(124, kP), U32(128, kS), U32(132, kM), U32(140, kK)});
    // The menu has no direct pointer to kB; the routine must reach it through the word at kH +
    // 112.
    Put32(kH + 112, kB);
    Put32(kK + 20, static_cast<u32>(k.zoom));
    Put32(kS + 20, static_cast<u32>(k.mode));
    const MemorySnapshot cells({{kH, 0x700}, {kMenu, 256}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kMenu});
    CallGuest(ctx, game::kLook);
    EXPECT_EQ(Get8(kB + 3), k.look == 0 ? 0u : 1u);
    EXPECT_EQ(Get8(kJ + 26), k.look == 0 ? 7u : 1u);
    const u32 level = k.look == 0 ? 144 : 210;
    EXPECT_EQ(Get32(kP + 24), level);
    EXPECT_EQ(Get32(kS + 32), level);
    EXPECT_EQ(Get32(kM + 32), level);
    // The menu and the zoom and mode words are inside the snapshot too, so this also proves that
    // the routine only reads them.
    EXPECT_EQ(cells.ChangesOutside({{kB + 3, 1}, {kJ + 26, 1}, {kP + 24, 4}, {kS + 32, 4}, {kM + 32, 4}}), "");
    // This head is passed once on the way to look 0 and not at all for look 1, so the count
    // confirms the branch taken apart from the bytes written.
    EXPECT_EQ(heads.Count(0x0023682C), k.look == 0 ? 1u : 0u);
  }
}

}  // namespace
