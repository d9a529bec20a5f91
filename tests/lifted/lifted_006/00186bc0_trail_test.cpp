// Tests of the trail segment's init and update (generated/guest/lifted_006/00186bc0.cpp).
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

constexpr u32 kInit = 0x00188508, kUpdate = 0x00188570;
constexpr u32 kEffect = 0x002D4D00 + 256 * 30, kNewer = 0x002D4D00 + 256 * 31;

TEST(TrailSegment, InitSetsTheTypeAndDoublesTheScale) {
  Rows rows({kInit, game::kScale});
  StandIns stand_ins;
  stand_ins.Add(game::kScale);
  Poison(kEffect, 256);
  Put8(kEffect + 12, 0x41);
  Put32(kEffect + 224, Bits(1.5f));
  Put32(kEffect + 228, Bits(-2.0f));
  // This bit pattern is a NaN, which float arithmetic could alter. Finding it unchanged at 120
  // shows that the word was moved and not computed.
  Put32(kEffect + 232, 0x7F800001);  // copied as it is
  // The snapshot takes in the slots on both sides of the record, so a write at a wrong offset or
  // to a neighbour shows up as well.
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kInit, {Arg32(kEffect)});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kScale}));
  const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
  EXPECT_EQ(scale.Arg(0), kEffect + 160);
  EXPECT_EQ(scale.Arg(1), kEffect + 160);
  EXPECT_EQ(scale.fpr[0], Bits(2.0f));
  EXPECT_EQ(scale.Ra(), kReturnSentinel);  // a jump, not a call
  // 0x41 becomes 0x61: bit 0x20 is added and the bits already set survive.
  EXPECT_EQ(Get8(kEffect + 12), 0x61);
  EXPECT_EQ(Get16(kEffect + 8), 40);
  // The addresses stored at 48 and 56 are the update and draw routines that the next two tests
  // call directly.
  EXPECT_EQ(Get32(kEffect + 48), 0x00188570u);
  EXPECT_EQ(Get32(kEffect + 56), 0x001885E0u);
  EXPECT_EQ(Get32(kEffect + 112), Bits(1.5f));
  EXPECT_EQ(Get32(kEffect + 116), Bits(-2.0f));
  EXPECT_EQ(Get32(kEffect + 120), 0x7F800001u);
  EXPECT_EQ(Get32(kEffect + 124), Bits(1.0f));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 12, 1}, {kEffect + 48, 4}, {kEffect + 56, 4},
                                 {kEffect + 112, 16}}),
            "");
}

// The link is cut only when life is exactly 1 and a newer segment exists. It must be cut then
// because the newer segment's draw follows its word at 192 to this record's position; a zero there
// makes the draw skip the aiming.
TEST(TrailSegment, UpdateDriftsAndUnhooksTheNewerOnTheLastUpdate) {
  struct Case {
    u16 life;
    u32 newer;
    bool unhooked;
  };
  const Case cases[] = {{1, kNewer, true}, {2, kNewer, false}, {0, kNewer, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "life " << c.life << " newer " << std::hex << c.newer);
    Rows rows({kUpdate, game::kAdd});
    StandIns stand_ins;
    stand_ins.Add(game::kAdd);
    // 512 bytes cover this slot and the newer one, so the link at kNewer + 192 starts as filler
    // and a zero found there was written by the update.
    Poison(kEffect, 512);
    Put16(kEffect + 8, c.life);
    Put32(kEffect + 196, c.newer);
    // The first 256 bytes of memory are watched for the null case: an unhook without a null check
    // would write to address 192.
    MemorySnapshot snap({{0, 256}, {kEffect - 256, 1024}});
    Call(kUpdate, {Arg32(kEffect)});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAdd, game::kAdd}));
    // The position at 128 is moved twice in place, first by the record's own velocity at 112 and
    // then by a fixed vector in the game's data.
    const u32 second[2] = {kEffect + 112, 0x003CC380};
    for (int n = 0; n < 2; ++n) {
      const RecordedCall& add = stand_ins.Calls(game::kAdd)[static_cast<size_t>(n)];
      EXPECT_EQ(add.Arg(0), kEffect + 128) << n;
      EXPECT_EQ(add.Arg(1), kEffect + 128) << n;
      EXPECT_EQ(add.Arg(2), second[n]) << n;
      // A MIPS call returns 8 bytes past itself, after the delay slot, so these addresses place
      // the two calls at kUpdate + 8 and kUpdate + 16.
      EXPECT_EQ(add.Ra(), kUpdate + 16 + 8u * static_cast<u32>(n)) << n;
    }
    if (c.unhooked) {
      EXPECT_EQ(Get32(kNewer + 192), 0u);
      EXPECT_EQ(snap.ChangesOutside({{kNewer + 192, 4}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({}), "");
    }
  }
}

}  // namespace

namespace {

// Factors 0.5 and 0.25 (written at their guest addresses) and the distance 6.0 give exact
// products and quotient: 4 * 0.5 = 2, 8 * 0.5 = 4, 0.5 * 0.25 = 0.125, 6 / 1.5 = 4.
TEST(TrailSegment, DrawAimsAtTheOlderSegmentThenNarrowsAndFades) {
  constexpr u32 kDraw = 0x001885E0, kElevation = 0x00123C20;
  constexpr u32 kOlder = 0x002D4D00 + 256 * 29;
  // Narrowing and fading happen with or without a link; the aiming and the length at 168 need the
  // older segment.
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "linked" : "unlinked");
    Rows rows({kDraw});
    StandIns stand_ins;
    stand_ins.Add(game::kDistance, StandIns::ReturnsFloat(6.0f));
    stand_ins.Add(kElevation, StandIns::ReturnsFloat(0.75f));
    stand_ins.Add(game::kHeadingTo, StandIns::ReturnsFloat(-1.25f));
    Poison(kEffect, 256);
    Put32(0x0043F2D8, Bits(0.5f));
    Put32(0x0043F2DC, Bits(0.25f));
    Put32(kEffect + 192, linked ? kOlder : 0);
    Put32(kEffect + 160, Bits(4.0f));
    Put32(kEffect + 164, Bits(8.0f));
    Put32(kEffect + 188, Bits(0.5f));
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(kDraw, {Arg32(kEffect)});
    EXPECT_EQ(Get32(kEffect + 160), Bits(2.0f));
    EXPECT_EQ(Get32(kEffect + 164), Bits(4.0f));
    EXPECT_EQ(Get32(kEffect + 188), Bits(0.125f));
    if (linked) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kDistance, kElevation, game::kHeadingTo}));
      for (u32 fn : {game::kDistance, kElevation, game::kHeadingTo}) {
        const RecordedCall& call = stand_ins.Calls(fn)[0];
        // The older segment's position comes first and this one's second. Swapping them would
        // leave the distance alone but turn the angles around.
        EXPECT_EQ(call.Arg(0), kOlder + 128) << std::hex << fn;
        EXPECT_EQ(call.Arg(1), kEffect + 128) << std::hex << fn;
      }
      EXPECT_EQ(stand_ins.Calls(game::kDistance)[0].Ra(), kDraw + 16);
      EXPECT_EQ(stand_ins.Calls(kElevation)[0].Ra(), kDraw + 24);
      EXPECT_EQ(stand_ins.Calls(game::kHeadingTo)[0].Ra(), kDraw + 32);
      EXPECT_EQ(Get32(kEffect + 144), Bits(0.75f));
      EXPECT_EQ(Get32(kEffect + 148), Bits(-1.25f));
      EXPECT_EQ(Get32(kEffect + 152), 0u);
      EXPECT_EQ(Get32(kEffect + 156), Bits(1.0f));
      EXPECT_EQ(Get32(kEffect + 168), Bits(4.0f));
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 144, 16}, {kEffect + 160, 12}, {kEffect + 188, 4}}), "");
    } else {
      // With no older segment nothing is measured, and the snapshot shows that the old angles and
      // length stay as they were.
      ASSERT_TRUE(CallsAre(stand_ins, {}));
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 160, 8}, {kEffect + 188, 4}}), "");
    }
  }
}

}  // namespace

namespace {

// 1.5 + 0.25 = 1.75 and 0.5 + 0.125 = 0.625 are exact in float.
TEST(ConvergingEffect, UpdateSpeedsUpMovesBackAndRaisesTheAlpha) {
  Rows rows({game::kSumUpdate, game::kScale, game::kAdd});
  StandIns stand_ins;
  stand_ins.Add(game::kScale);
  stand_ins.Add(game::kAdd);
  Poison(kEffect, 256);
  Put32(kEffect + 20, Bits(1.5f));
  Put32(kEffect + 224, Bits(0.25f));
  Put32(kEffect + 188, Bits(0.5f));
  Put32(kEffect + 232, Bits(0.125f));
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(game::kSumUpdate, {Arg32(kEffect)});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kScale, game::kAdd}));
  const RecordedCall& scale = stand_ins.Calls(game::kScale)[0];
  EXPECT_EQ(scale.Arg(0), kEffect + 112);
  EXPECT_EQ(scale.Arg(1), kEffect + 96);
  // The speed is raised before it is used: the scale gets 1.75, not the 1.5 the record started
  // with, and the same value is stored back at 20.
  EXPECT_EQ(scale.fpr[0], Bits(1.75f));
  EXPECT_EQ(scale.Ra(), game::kSumUpdate + 16);
  const RecordedCall& add = stand_ins.Calls(game::kAdd)[0];
  EXPECT_EQ(add.Arg(0), kEffect + 128);
  EXPECT_EQ(add.Arg(1), kEffect + 128);
  // The position moves by the vector at 112 that the scale call has just been told to fill, so the
  // two calls can't change places.
  EXPECT_EQ(add.Arg(2), kEffect + 112);
  EXPECT_EQ(add.Ra(), game::kSumUpdate + 24);
  EXPECT_EQ(Get32(kEffect + 20), Bits(1.75f));
  EXPECT_EQ(Get32(kEffect + 188), Bits(0.625f));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 20, 4}, {kEffect + 188, 4}}), "");
}

}  // namespace

namespace {

// 0.5 - 0.125 = 0.375 is exact in float.
TEST(DriftingEffect, UpdateStepsMovesBendsInOrderAndFades) {
  constexpr u32 kFn = 0x00189400;
  struct Case {
    u32 flag200, flag204;
    std::vector<u32> bends;  // third arguments of the velocity adds, in order
  };
  // Either flag counts as set for any nonzero word. 0x80000000 would equal zero if compared as a
  // float, so it shows an integer test. With both set, the vector for 204 is added before the one
  // for 200.
  const Case cases[] = {{0, 0, {}}, {1, 0, {0x003CC380}}, {0, 0x80000000, {0x003CC390}},
                        {5, 7, {0x003CC390, 0x003CC380}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flag200 << " " << c.flag204);
    Rows rows({kFn, game::kSpeedChange, game::kAdd});
    StandIns stand_ins;
    stand_ins.Add(game::kSpeedChange);
    stand_ins.Add(game::kAdd);
    Poison(kEffect, 256);
    Put32(kEffect + 200, c.flag200);
    Put32(kEffect + 204, c.flag204);
    Put32(kEffect + 188, Bits(0.5f));
    Put32(kEffect + 228, Bits(0.125f));
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(kFn, {Arg32(kEffect)});
    ASSERT_EQ(stand_ins.Order().size(), 2 + c.bends.size());
    EXPECT_EQ(stand_ins.Order()[0], game::kSpeedChange);
    EXPECT_EQ(stand_ins.Calls(game::kSpeedChange)[0].Arg(0), kEffect);
    EXPECT_EQ(stand_ins.Calls(game::kSpeedChange)[0].Ra(), kFn + 16);
    const auto& adds = stand_ins.Calls(game::kAdd);
    ASSERT_EQ(adds.size(), 1 + c.bends.size());
    EXPECT_EQ(adds[0].Arg(0), kEffect + 128);
    // The move comes before the bends, so a bend made in this update first affects the position in
    // the next one.
    EXPECT_EQ(adds[0].Arg(2), kEffect + 112);
    for (size_t n = 0; n < c.bends.size(); ++n) {
      EXPECT_EQ(adds[n + 1].Arg(0), kEffect + 112) << n;
      EXPECT_EQ(adds[n + 1].Arg(1), kEffect + 112) << n;
      EXPECT_EQ(adds[n + 1].Arg(2), c.bends[n]) << n;
    }
    EXPECT_EQ(Get32(kEffect + 188), Bits(0.375f));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 188, 4}}), "");
  }
}

}  // namespace

namespace {

// Table entries chosen distinct and exactly representable; with T = 4096 an angle is its own
// index (q = angle * 4096 / 4096), so pitch -1024 reads index 3072 (-1024 AND 0xFFF).
TEST(DriftingEffect, InitTakesItsParametersAndTheDirectionFromTheAngles) {
  constexpr u32 kFn = 0x00189320;
  struct Case {
    float pitch, yaw;
    u32 ip, iy;
  };
  // The first case uses index 0 for both angles; the second uses two different indices, so a
  // mix-up of pitch and yaw would change the result.
  const Case cases[] = {{0.0f, 0.0f, 0, 0}, {-1024.0f, 512.0f, 3072, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
    Rows rows({kFn, game::kCopyQuadword});
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword);
    Poison(kEffect, 256);
    Put32(0x0043F2F0, Bits(4096.0f));
    Put32(game::kSineTable + 4 * c.ip, Bits(0.5f));
    Put32(game::kCosine + 4 * c.ip, Bits(0.25f));
    // When both angles share an index, writing the yaw entries would overwrite the pitch entries
    // just stored, so the first case uses 0.5 and 0.25 for both.
    if (c.iy != c.ip) {
      Put32(game::kSineTable + 4 * c.iy, Bits(0.75f));
      Put32(game::kCosine + 4 * c.iy, Bits(-2.0f));
    }
    const float s_y = c.iy != c.ip ? 0.75f : 0.5f, c_y = c.iy != c.ip ? -2.0f : 0.25f;
    Put32(kEffect + 144, Bits(c.pitch));
    Put32(kEffect + 148, Bits(c.yaw));
    Put32(kEffect + 192, 0x00010003);  // life: the low halfword alone
    Put32(kEffect + 224, 0x7F800001);  // copied as words
    Put32(kEffect + 232, Bits(-0.5f));
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(kFn, {Arg32(kEffect)});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kCopyQuadword}));
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), kEffect + 112);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), kEffect + 96);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Ra(), kFn + 16);
    EXPECT_EQ(Get32(kEffect + 48), 0x00189400u);
    // The life word is 0x00010003 but only its low half is taken, giving 3.
    EXPECT_EQ(Get16(kEffect + 8), 3);
    EXPECT_EQ(Get32(kEffect + 20), 0x7F800001u);
    EXPECT_EQ(Get32(kEffect + 24), Bits(-0.5f));
    // x is sin(yaw) * cos(pitch), y is sin(pitch) and z is cos(pitch) * cos(yaw). The second case
    // gives 0.75 * 0.25 = 0.1875, 0.5 and 0.25 * -2 = -0.5.
    EXPECT_EQ(Get32(kEffect + 96), Bits(s_y * 0.25f));
    EXPECT_EQ(Get32(kEffect + 100), Bits(0.5f));
    EXPECT_EQ(Get32(kEffect + 104), Bits(0.25f * c_y));
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 8}, {kEffect + 48, 4}, {kEffect + 96, 12}}), "");
  }
}

}  // namespace
