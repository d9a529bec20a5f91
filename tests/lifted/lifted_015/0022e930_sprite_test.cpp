// Tests of the animated sprite cell (generated/guest/lifted_015/0022e930.cpp): its constructor,
// the shown step with its selection requests and pulse mode, and the appearing and closing
// states, with the game's quadword copy and allocator and the game's float constants laid by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;

// A sprite made by the constructor in pool p with the rectangle given.
u32 MakeSprite(u32 pool, u32 mode, u32 style, std::initializer_list<float> rect, u32 request = 0) {
  // The constructor takes the rectangle by guest address, so it is laid in a heap with its own
  // start. That heap ends with the return; callers check the cell's copies at +32 and +48.
  FixtureHeap heap(0x01D00000);
  const u32 r = heap.Alloc(16);
  PutVec(r, rect);
  return static_cast<u32>(Call(game::kBoxCell, {pool, mode, style, r, 0x112233, 0xF4240, request}, Returns::kWord).v0);
}

// The bytes from +108 are mode, style, request, pulse direction, state and close request. The
// rectangle is stored twice: +48 is the place the sprite opens to and +32 the one it has now, so
// the steps can move one and keep the other.
TEST(SpriteCell, ConstructorStartsShownWithBothRectanglesAndItsFields) {
  Rows rows({game::kBoxCell, game::kTakeCell, game::kCopyQuadword});
  LayArena();
  const u32 c = MakeSprite(3, 0, 6, {10, 20, 30, 40}, 2);
  ASSERT_EQ(c, CellOf(3, 0));
  EXPECT_EQ(Get8(c), 4u);
  EXPECT_EQ(Get32(c + 4), game::kSpriteShown);
  EXPECT_EQ(GetVec(c + 48), (std::vector<float>{10, 20, 30, 40}));
  EXPECT_EQ(GetVec(c + 32), (std::vector<float>{10, 20, 30, 40}));
  EXPECT_EQ(Get32(c + 16), 0u);
  EXPECT_EQ(Get32(c + 88), 0x112233u);
  EXPECT_EQ(Get32(c + 92), 0xF4240u);
  EXPECT_EQ(Get32(c + 96), 128u);
  EXPECT_EQ(GetBytes(c + 108, 6), (std::vector<u8>{0, 6, 2, 1, 1, 0}));
  // Pulse mode takes pool 4 whatever a0 says.
  EXPECT_EQ(MakeSprite(0, 1, 0, {0, 0, 1, 1}), CellOf(4, 0));
  // A full pool: 0, nothing written.
  for (u32 i = 1; i < 16; ++i) Put8(CellOf(4, i) + 1, 1);
  // Cell 0 went to the pulse sprite above and 1 to 15 were marked by hand. a0 names pool 2, yet
  // the answer is 0, because mode 1 looks in pool 4.
  const MemorySnapshot before({{kArena, 0x40000}});
  EXPECT_EQ(MakeSprite(2, 1, 0, {0, 0, 1, 1}), 0u);
  EXPECT_EQ(before.Describe(), "");
}

// A row sets state (+112), request (+110), style (+109) and a linked cell at +16, then says what
// one step leaves. link_released means the linked cell's +2 is set and +16 is zero.
struct ShownCase {
  i8 state, request;
  u8 style;
  bool linked;
  i8 state_after;
  u32 colour_after;
  bool link_released;
  bool overlay_made;
};

// In these rows request 1 takes states 1 and 5 to 4, request 2 takes 4 to 5, and request 0 takes
// 3, 4 and 5 back to 1 with a colour chosen by style: 0x057D96 for 0 and 5, 0x026377 for 6 and 7.
// The link is let go on a change to 5 or to 1, not when the state stays.
TEST(SpriteCell, ShownStepFollowsTheSelectionRequests) {
  Rows rows({game::kSpriteShown, game::kBoxCell, game::kTakeCell, game::kCopyQuadword});
  constexpr u32 kOld = 0xABCDEF;
  const std::vector<ShownCase> cases = {
      {1, 2, 0, true, 1, kOld, false, false},      // request 2 outside state 4: nothing
      {4, 2, 0, true, 5, 0xFF862D, true, false},   // confirmed, link let go
      {1, 1, 0, false, 4, 0xF06E0F, false, true},  // highlighted, overlay made
      {5, 1, 0, false, 4, 0xF06E0F, false, true},
      {7, 1, 0, false, 7, kOld, false, true},  // other states keep state and colour, overlay all the same
      {7, 0, 0, true, 7, 0x023B45, false, false},
      {1, 0, 0, true, 1, kOld, false, false},  // plain stays plain, link stays
      {4, 0, 0, true, 1, 0x057D96, true, false},
      {4, 0, 6, false, 1, 0x026377, false, false},
      {5, 0, 7, false, 1, 0x026377, false, false},
      {3, 0, 5, true, 1, 0x057D96, true, false},
      {4, 3, 0, true, 4, kOld, false, false},  // other request values: nothing
  };
  for (const ShownCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "state " << int(k.state) << " request " << int(k.request));
    LayArena();
    const u32 c = MakeSprite(1, 0, k.style, {8, 16, 200, 100});
    // Moves the current rectangle off the target at +48, so the overlay check below shows which of
    // the two was copied.
    PutVec(c + 32, {9, 17, 201, 101});
    const u32 link = k.linked ? CellOf(2, 0) : 0;
    if (link != 0) Put8(link + 2, 0);
    PutRecord(c,
              {U32(16, link), U32(88, kOld), U8(112, static_cast<u8>(k.state)), U8(110, static_cast<u8>(k.request))});
    Call(game::kSpriteShown, {c});
    EXPECT_EQ(static_cast<i8>(Get8(c + 112)), k.state_after);
    EXPECT_EQ(Get32(c + 88), k.colour_after);
    if (link != 0) {
      EXPECT_EQ(Get8(link + 2), k.link_released ? 1u : 0u);
      EXPECT_EQ(Get32(c + 16), k.link_released ? 0u : link);
    }
    if (k.overlay_made) {
      const u32 o = Get32(c + 16);
      ASSERT_EQ(o, CellOf(4, 0));
      // Mode 1, the maker's style, request 1, then the constructor's 1, 1, 0. Mode 1 is what puts
      // the overlay in pool 4 and makes its own step pulse instead of reading the request.
      EXPECT_EQ(GetBytes(o + 108, 6), (std::vector<u8>{1, k.style, 1, 1, 1, 0}));
      EXPECT_EQ(Get32(o + 88), 0xBA8038u);
      EXPECT_EQ(Get32(o + 92), 0xF6240u);
      EXPECT_EQ(GetVec(o + 32), (std::vector<float>{9, 17, 201, 101}));
      // The next call copies the moved rectangle into the same overlay.
      PutVec(c + 32, {1, 2, 3, 4});
      Call(game::kSpriteShown, {c});
      EXPECT_EQ(Get32(c + 16), o);
      EXPECT_EQ(GetVec(o + 32), (std::vector<float>{1, 2, 3, 4}));
      // The second cell of pool 4 is still free: a step that finds a link reuses it and takes no
      // new cell.
      EXPECT_EQ(Get8(CellOf(4, 1) + 1), 0u);
    }
  }
}

// The highlight does not depend on getting an overlay: state and colour change all the same, and
// the link stays empty.
TEST(SpriteCell, HighlightWithPoolFourFullKeepsTheLinkZero) {
  Rows rows({game::kSpriteShown, game::kBoxCell, game::kTakeCell, game::kCopyQuadword});
  LayArena();
  const u32 c = MakeSprite(1, 0, 0, {0, 0, 10, 10});
  for (u32 i = 0; i < 16; ++i) Put8(CellOf(4, i) + 1, 1);
  PutRecord(c, {U8(110, 1)});
  Call(game::kSpriteShown, {c});
  EXPECT_EQ(Get8(c + 112), 4u);
  EXPECT_EQ(Get32(c + 88), 0xF06E0Fu);
  EXPECT_EQ(Get32(c + 16), 0u);
}

// The close byte at +113 wins over the pulse: alpha stays 77 instead of moving by a pulse step.
// +84 becomes the target's centre line, (10 + 30) / 2 = 20, where the closing step brings top and
// bottom together.
TEST(SpriteCell, CloseRequestStartsClosingInTheSameCallEvenInPulseMode) {
  Rows rows({game::kSpriteShown, game::kTimedClose});
  FixtureHeap heap;
  const u32 c = heap.Record(256, {U8(108, 1), U8(113, 1), U32(96, 77), F32(52, 10), F32(60, 30)});
  Call(game::kSpriteShown, {c});
  EXPECT_EQ(Get8(c + 112), 2u);
  EXPECT_EQ(Get32(c + 4), game::kSpriteClosing);
  EXPECT_EQ(Get32(c + 96), 77u);
  EXPECT_EQ(GetF32(c + 84), 20.0f);
  EXPECT_EQ(Get32(c + 100), 10u);
}

TEST(SpriteCell, PulseModeBreathesBetweenSixtyFourAndOneTwentyEight) {
  Rows rows({game::kSpriteShown});
  PutF32(game::kPulseDown, 20.0f);
  PutF32(game::kPulseUp, 25.0f);
  FixtureHeap heap;
  const u32 c = heap.Record(256, {U8(108, 1), U8(111, 1), U32(96, 128), U8(110, 1)});
  // Down 20 a call: 128, 108, 88, 68, then 48 is held at 64 and the direction byte turns to 0. Up
  // 25: 89, 114, then 139 is held at 128 and the byte turns back to 1. The new direction first
  // moves the alpha in the following call.
  const std::vector<std::pair<u32, u8>> course = {{108, 1}, {88, 1}, {68, 1}, {64, 0}, {89, 0},
                                                  {114, 0}, {128, 1}, {108, 1}};
  for (const auto& [alpha, dir] : course) {
    Call(game::kSpriteShown, {c});
    EXPECT_EQ(Get32(c + 96), alpha);
    EXPECT_EQ(Get8(c + 111), dir);
  }
  EXPECT_EQ(Get32(c + 16), 0u);  // selection requests are not looked at
}

// The opening strip is 32 wide about the centre 148, so 132 to 164. Each side then has 32 to go in
// eight calls, which is the 4 at +64. The 200 at +80 divided by the distance moved, 4k, gives the
// vertical overshoot of 50 / k.
TEST(SpriteAppearing, OpensFromTheCentreStripWithTheOvershootOfThePart) {
  Rows rows({game::kBoxAppear, game::kSpriteAppearing, game::kCopyQuadword});
  FixtureHeap heap;
  const u32 link = heap.Record(256, {U8(3, 0)});
  const u32 c = heap.Record(256, {F32(48, 100), F32(52, 40), F32(56, 196), F32(60, 80), U32(16, link), U32(96, 99),
                                  U8(112, 1), U32(4, game::kSpriteShown)});
  Call(game::kBoxAppear, {c});
  EXPECT_EQ(GetF32(c + 32), 132.0f);
  EXPECT_EQ(GetF32(c + 40), 164.0f);
  EXPECT_EQ(GetF32(c + 64), 4.0f);
  EXPECT_EQ(GetF32(c + 80), 200.0f);
  EXPECT_EQ(Get32(c + 96), 0u);
  EXPECT_EQ(Get8(c + 112), 0u);
  EXPECT_EQ(Get32(c + 4), game::kSpriteAppearing);
  EXPECT_EQ(Get8(link + 3), 1u);
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    Call(game::kSpriteAppearing, {c});
    EXPECT_EQ(GetF32(c + 32), 148.0f - 16 - 4.0f * k);
    EXPECT_EQ(GetF32(c + 40), 148.0f + 16 + 4.0f * k);
    // The box starts too tall and settles: -10 to 130 in the first call, about 32.9 to 87.1 in the
    // seventh. Thirds and sevenths are not exact in binary, hence the tolerance.
    EXPECT_NEAR(GetF32(c + 36), 40.0 - 50.0 / k, 1e-4);
    EXPECT_NEAR(GetF32(c + 44), 80.0 + 50.0 / k, 1e-4);
    EXPECT_EQ(Get32(c + 96), 16u * k);
    EXPECT_EQ(Get32(c + 4), game::kSpriteAppearing);
  }
  // The eighth call brings x0 to 132 - 32 = 100, the target, so the rectangle must equal +48
  // exactly, with no overshoot left, and alpha 128 turns the sprite shown.
  Call(game::kSpriteAppearing, {c});
  EXPECT_EQ(GetVec(c + 32), (std::vector<float>{100, 40, 196, 80}));
  EXPECT_EQ(Get32(c + 96), 128u);
  EXPECT_EQ(Get8(c + 112), 1u);
  EXPECT_EQ(Get32(c + 4), game::kSpriteShown);
  // Another state byte: left alone.
  PutRecord(c, {U8(112, 4)});
  const MemorySnapshot before({{c, 256}});
  Call(game::kSpriteAppearing, {c});
  EXPECT_EQ(before.Describe(), "");
}

TEST(SpriteAppearing, ANarrowTargetSnapsAtOnceAndTurnsShownWithTheAlpha) {
  Rows rows({game::kBoxAppear, game::kSpriteAppearing, game::kCopyQuadword});
  FixtureHeap heap;
  // The target is as wide as the opening strip: centre 26 less 16 is already 10. The rectangle is
  // therefore final from the first call, but state 1 still waits for the alpha, 16 a call up to
  // 128.
  const u32 c = heap.Record(256, {F32(48, 10), F32(52, 5), F32(56, 42), F32(60, 25)});
  Call(game::kBoxAppear, {c});
  for (int k = 1; k <= 8; ++k) {
    Call(game::kSpriteAppearing, {c});
    EXPECT_EQ(GetVec(c + 32), (std::vector<float>{10, 5, 42, 25})) << k;
    EXPECT_EQ(Get8(c + 112), k == 8 ? 1u : 0u) << k;
  }
}

// The calls a closing from an alpha takes, and the alpha after each.
TEST(SpriteClosing, EndsInTheFirstCallThatLeavesAlphaMinusTenAtZeroOrBelow) {
  Rows rows({game::kTimedClose, game::kSpriteClosing, game::kCopyQuadword});
  PutF32(game::kSpriteCloseSpeed, 1.0f);
  PutF32(game::kSpriteCloseSpread, 0.5f);
  // Each call takes 10 off and ends if a further 10 would reach zero or less. From 20 the first
  // call makes 10, and 10 - 10 is 0, so it ends there; 21 makes 11 and lasts one call more. This
  // is why 18 is followed by 0 and not by 8.
  const std::vector<std::pair<i32, std::vector<i32>>> cases = {
      {128, {118, 108, 98, 88, 78, 68, 58, 48, 38, 28, 18, 0}},
      {64, {54, 44, 34, 24, 14, 0}},
      {21, {11, 0}},
      {20, {0}},
      {0, {0}},
  };
  for (const auto& [start, course] : cases) {
    SCOPED_TRACE(start);
    FixtureHeap heap;
    const u32 link = heap.Record(256);
    const u32 c = heap.Record(256, {F32(32, 0), F32(36, 0), F32(40, 100), F32(44, 100), F32(52, 0), F32(60, 100),
                                    U32(96, static_cast<u32>(start)), U32(16, link)});
    Call(game::kTimedClose, {c});
    EXPECT_EQ(Get32(c + 96), static_cast<u32>(start));
    for (size_t k = 0; k < course.size(); ++k) {
      Call(game::kSpriteClosing, {c});
      EXPECT_EQ(static_cast<i32>(Get32(c + 96)), course[k]) << k;
      const bool last = k + 1 == course.size();
      // Until the last call the linked cell mirrors rectangle and alpha. The last one cuts the
      // link and sets the linked cell's +2 instead, so there is nothing to compare.
      if (!last) {
        EXPECT_EQ(GetVec(link + 32), GetVec(c + 32));
        EXPECT_EQ(Get32(link + 96), Get32(c + 96));
        EXPECT_EQ(Get8(c + 112), 2u);
      }
    }
    EXPECT_EQ(Get8(c + 112), 3u);
    EXPECT_EQ(Get32(c + 4), 0u);
    EXPECT_EQ(Get32(c + 16), 0u);
    EXPECT_EQ(Get8(link + 2), 1u);
  }
}

TEST(SpriteClosing, SqueezesWithGrowingSpeedAndSpreadsBySquares) {
  Rows rows({game::kTimedClose, game::kSpriteClosing, game::kCopyQuadword});
  // These values keep every sum exact in float, so whole rectangles can be compared for equality.
  // After three calls the box spans 88.5 to 211.5 across and 12 to 88 down.
  PutF32(game::kSpriteCloseSpeed, 2.0f);
  PutF32(game::kSpriteCloseSpread, 0.25f);
  FixtureHeap heap;
  const u32 c = heap.Record(256, {F32(32, 100), F32(36, 0), F32(40, 200), F32(44, 100), F32(52, 0), F32(60, 100),
                                  U32(96, 128)});
  Call(game::kTimedClose, {c});
  // Spreads 4h, then 4h + 9h, then 4h + 9h + 16h; speeds 2, 4, 6.
  const float spread[] = {1.0f, 3.25f, 7.25f};
  const float speed[] = {2, 4, 6};
  float x0 = 100, x1 = 200, y0 = 0, y1 = 100;
  for (int k = 0; k < 3; ++k) {
    Call(game::kSpriteClosing, {c});
    x0 -= spread[k];
    x1 += spread[k];
    y0 += speed[k];
    y1 -= speed[k];
    EXPECT_EQ(GetVec(c + 32), (std::vector<float>{x0, y0, x1, y1})) << k;
  }
  // A flat rectangle at the centre line: y0 = y1 = centre, x unchanged.
  PutVec(c + 32, {100, 50, 200, 50});
  // The spread goes with the squeeze: once top and bottom have met at 50, the sides stop moving
  // too.
  Call(game::kSpriteClosing, {c});
  EXPECT_EQ(GetVec(c + 32), (std::vector<float>{100, 50, 200, 50}));
  // Another state byte: left alone.
  PutRecord(c, {U8(112, 1)});
  const MemorySnapshot before({{c, 256}});
  Call(game::kSpriteClosing, {c});
  EXPECT_EQ(before.Describe(), "");
}

}  // namespace
