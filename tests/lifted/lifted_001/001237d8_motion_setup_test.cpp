// Tests of the motion set-ups of the geometry slice (generated/guest/lifted_001/001237d8.cpp): the
// general set-up (channels recorded, parts chosen by lock and mask, the start frame given,
// proportional, wrapped or clamped, the length, blend and v0), the wrappers' arguments, the
// frozen set-up, the direct set-up and the channel mask of one part. Expected fields are worked
// out by hand from the small fixture.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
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

// The set-ups reach all of this through the object: word +160 points to the parts, word +164 to
// the motion table, and the table's first words to the blocks. The regions must not overlap, since
// the tests compare whole parts byte for byte.
constexpr u32 kObject = 0x00700000, kTable = 0x00701000, kBlocks = 0x00702000, kParts = 0x00710000;

u32 Part(u32 i) { return kParts + 256 * i; }

// Three motions of 40, 80 and 0 frames; `parts` parts playing motion 0 at frame 10 of 40, channel 0.
void LayObject(u32 parts) {
  // A fill of 0 also clears the eight channel bytes at +264 to +271, so a channel that a set-up
  // leaves alone reads 0 afterwards.
  Poison(kObject, 512, 0);
  Put16(kObject + 4, static_cast<u16>(parts));
  Put32(kObject + 160, kParts);
  Put32(kObject + 164, kTable);
  Poison(kTable, 768, 0);
  // The motion count bounds the valid numbers to 0 to 2, which makes 3 the smallest number the
  // tests can use as past the count.
  Put8(kTable + 752, 3);
  const u32 frames[3] = {40, 80, 0};
  for (u32 m = 0; m < 3; ++m) {
    // Table word m points to block m, and the block keeps its frame count at +12. Motion 1 is thus
    // found at table +4, block kBlocks + 64, with 80 frames.
    Put32(kTable + 4 * m, kBlocks + 64 * m);
    Put32(kBlocks + 64 * m + 12, frames[m]);
  }
  Poison(kParts, 256 * parts, 0);
  for (u32 i = 0; i < parts; ++i) {
    Put8(Part(i) + 185, 0);
    Put8(Part(i) + 186, 1);
    Put16(Part(i) + 188, 10);
    Put16(Part(i) + 190, 40);
    // A running blend count of 3 shows whether a set-up keeps or clears it. The blend length at
    // +196 stays 0 from the fill, so a length found there later was written by the set-up.
    Put32(Part(i) + 192, 3);
    PutF32(Part(i) + 200, 0.5f);
  }
}

// The fields follow the order of the guest arguments after the object. A start of -1 asks for a
// proportional start and a blend of -1 for the motion's own length, so both must reach the guest
// as negative numbers.
struct Args {
  u64 mask;
  i32 motion, start, step, blend, loop;
};

// Each call gets a fresh context but works on the same guest memory, so the effects of earlier
// calls remain until LayObject runs again.
GuestResult CallSetUp(const Args& a, u32 object = kObject) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {object, a.mask, Arg32(static_cast<u32>(a.motion)), Arg32(static_cast<u32>(a.start)),
                Arg32(static_cast<u32>(a.step)), Arg32(static_cast<u32>(a.blend)), Arg32(static_cast<u32>(a.loop))});
  return CallGuest(ctx, game::kMotionSetUp127C10, Returns::kWord);
}

TEST(MotionSetUp, StartsTheMotionOnTheChosenParts) {
  GuestTable table;
  AddGameRow(table, game::kMotionSetUp127C10);
  table.Register();
  // Expected values follow from part 0 at frame 10 of 40. Proportional start into 80 frames: 10 *
  // 80 / 40 = 20. Start 170 looped: 170 - 2 * 80 = 10; held, it stops at 80. A motion of 0 frames
  // gets length 1. v0 is 1 where the blend count has reached the blend length: 3 of 3 gives 1, 3
  // of 4 gives 0.
  struct Case {
    std::string what;
    Args args;
    u16 frame, length;
    i32 blend_count, blend_length;
    u8 loop, step;
    u64 v0;
  } cases[] = {
      {"given frame", {1, 1, 5, 1, 8, 1}, 5, 80, 0, 8, 1, 1, 0},
      {"proportional", {1, 1, -1, 1, 0, 0}, 20, 80, 0, 0, 0, 1, 1},
      {"past the end, looped", {1, 1, 170, 2, 0, 1}, 10, 80, 0, 0, 1, 2, 1},
      {"past the end, held", {1, 1, 170, 0, 0, 0}, 80, 80, 0, 0, 0, 0, 1},
      {"no frames", {1, 2, 0, 1, -1, 0}, 0, 1, 0, 1, 0, 1, 0},
      {"blend of the motion's length", {1, 1, 0, 1, -1, 0}, 0, 80, 0, 80, 0, 1, 0},
      {"already playing: kept", {1, 0, 30, 1, 3, 1}, 10, 40, 3, 3, 1, 1, 1},
      {"already playing: blend pending", {1, 0, 30, 1, 4, 0}, 10, 40, 3, 4, 0, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayObject(3);
    // Part 1 still has channel 0 in its mask, so only the lock can exclude it. Part 2 is unlocked,
    // so only its mask can: 1 & 2 = 0.
    Put8(Part(1) + 184, 1);   // locked
    Put8(Part(2) + 186, 2);   // channel 1 only
    // The copies must be taken after the two edits above, or the comparisons after the call would
    // fail on the test's own writes.
    const std::vector<u8> locked = GetBytes(Part(1), 256), other = GetBytes(Part(2), 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, k.args.mask, Arg32(static_cast<u32>(k.args.motion)), Arg32(static_cast<u32>(k.args.start)),
                  Arg32(static_cast<u32>(k.args.step)), Arg32(static_cast<u32>(k.args.blend)),
                  Arg32(static_cast<u32>(k.args.loop))});
    EXPECT_EQ(CallGuest(ctx, game::kMotionSetUp127C10, Returns::kWord).v0, k.v0);
    EXPECT_EQ(Get8(Part(0) + 185), static_cast<u32>(k.args.motion));
    EXPECT_EQ(Get16(Part(0) + 188), k.frame);
    EXPECT_EQ(Get16(Part(0) + 190), k.length);
    EXPECT_EQ(static_cast<i32>(Get32(Part(0) + 192)), k.blend_count);
    EXPECT_EQ(static_cast<i32>(Get32(Part(0) + 196)), k.blend_length);
    EXPECT_EQ(Get8(Part(0) + 187), k.loop);
    EXPECT_EQ(Get8(Part(0) + 204), k.step);
    // The value at +200 is cleared only when the motion changes. The cases with motion 0 find it
    // already playing and keep the 0.5 of the fixture, along with the frame and the blend count.
    EXPECT_EQ(GetF32(Part(0) + 200), k.args.motion == 0 ? 0.5f : 0.0f);
    EXPECT_EQ(GetBytes(Part(1), 256), locked);
    EXPECT_EQ(GetBytes(Part(2), 256), other);
    EXPECT_EQ(Get8(kObject + 264), static_cast<u32>(k.args.motion));
    EXPECT_EQ(Get8(kObject + 265), 0u) << "channel 1 not in the mask";
    // The channel loop makes eight passes whatever the mask, and the part loop below visits all
    // three parts, counting the two it skips.
    EXPECT_EQ(heads.Count(0x127C60), 8u);
    EXPECT_EQ(heads.Count(0x127CA0), 3u);
  }
}

TEST(MotionSetUp, InvalidArgumentsAndEmptyMasks) {
  GuestTable table;
  AddGameRow(table, game::kMotionSetUp127C10);
  table.Register();
  LayObject(2);
  const std::vector<u8> before = GetBytes(kParts, 512);
  // Only the missing object answers 0. The other refusals answer 1, the same value as a finished
  // blend, so v0 alone does not tell a caller that a motion was started.
  EXPECT_EQ(CallSetUp({1, 1, 0, 1, 0, 0}, 0).v0, 0u) << "no object";
  EXPECT_EQ(CallSetUp({1, -1, 0, 1, 0, 0}).v0, 1u) << "negative motion";
  EXPECT_EQ(CallSetUp({1, 3, 0, 1, 0, 0}).v0, 1u) << "motion past the count";
  // A blend of 9 would make v0 0 if a part were set up, as its count could not have reached 9. The
  // 1 shows that none was chosen.
  EXPECT_EQ(CallSetUp({0, 1, 0, 1, 9, 0}).v0, 1u) << "no channel";
  EXPECT_EQ(GetBytes(kParts, 512), before);
  // This has to come before the next call, which does write channel bytes.
  EXPECT_EQ(GetBytes(kObject + 264, 8), std::vector<u8>(8, 0));
  // Channels without a listening part still record the motion.
  EXPECT_EQ(CallSetUp({0x84, 2, 0, 1, 0, 0}).v0, 1u);
  // Mask 0x84 has bits 2 and 7 set, so the motion goes to bytes 264 + 2 and 264 + 7. Both parts
  // listen on channel 0 only and stay as they were.
  EXPECT_EQ(Get8(kObject + 266), 2u);
  EXPECT_EQ(Get8(kObject + 271), 2u);
  EXPECT_EQ(GetBytes(kParts, 512), before);
  Put16(kObject + 4, 0);
  EXPECT_EQ(CallSetUp({1, 1, 0, 1, 9, 0}).v0, 1u) << "no parts";
}

TEST(MotionSetUp, WrappersPassTheirArguments) {
  GuestTable table;
  for (const u32 a : {game::kMotionAt, game::kMotionChannel, game::kMotionStart, game::kPoseMotion, game::kMaskMotion,
                      game::kMotionStartAt, game::kMotionKeep, game::kMotionFromRecord})
    AddGameRow(table, a);
  table.Register();
  // Received a1..t1 = 11..15; expected a1..t2 at the set-up.
  struct Case {
    u32 wrapper;
    std::vector<u64> expected;
  } cases[] = {
      // clang-format off
      {0x001280F8, {11, 12, 13, 1, 14, 15}}, {0x00128120, {11, 12, 13, 0, 14, 15}},
      {0x00128148, {1, 11, 0, 1, 12, 13}},   {0x00128178, {1, 11, 0, 0, 12, 13}},
      {0x001281A8, {11, 12, 0, 1, 13, 14}},  {0x001281D0, {1, 11, 12, 1, 13, 14}},
      {0x00128208, {1, 11, ~u64{0}, 1, 12, 13}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.wrapper));
    StandIns stand_ins;
    // The value 0x77 is one the test chose, so finding it in v0 shows that the wrapper hands back
    // the set-up's result unchanged.
    stand_ins.Add(game::kMotionSetUp127C10, StandIns::Returns(0x77));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject, 11, 12, 13, 14, 15});
    EXPECT_EQ(CallGuest(ctx, k.wrapper, Returns::kWord).v0, 0x77u);
    ASSERT_EQ(stand_ins.Calls(game::kMotionSetUp127C10).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kMotionSetUp127C10)[0];
    EXPECT_EQ(call.Arg(0), kObject);
    for (int a = 0; a < 6; ++a) EXPECT_EQ(call.Arg(a + 1), k.expected[a]) << "argument " << a + 1;
    // The set-up is entered with the wrapper's own 16-byte stack frame still in place.
    EXPECT_EQ(call.Sp(), kTestSp - 16);
  }
  // The frozen set-up: channel 0 at the motion's length, step 0, blend a2, no loop; checked first.
  LayObject(1);
  // One recorder serves all four calls, so the single recorded call checked after the loop proves
  // that the three refused ones never reached the set-up.
  StandIns stand_ins;
  stand_ins.Add(game::kMotionSetUp127C10, StandIns::Returns(1));
  for (const auto& [object, motion, v0] : std::vector<std::tuple<u32, i32, u64>>{
           // clang-format off
           {0, 1, 0}, {kObject, -1, 0}, {kObject, 3, 0}, {kObject, 1, 1}}) {
           // clang-format on
    Context ctx = NewGuestContext();
    SetArgs(ctx, {object, Arg32(static_cast<u32>(motion)), 6});
    EXPECT_EQ(CallGuest(ctx, game::kMotionFromRecord, Returns::kWord).v0, v0);
  }
  ASSERT_EQ(stand_ins.Calls(game::kMotionSetUp127C10).size(), 1u);
  const RecordedCall& call = stand_ins.Calls(game::kMotionSetUp127C10)[0];
  // In order: object, mask 1, motion 1, start 80 (the frame count of motion 1), step 0, blend 6
  // and loop 0.
  const std::vector<u64> expected = {kObject, 1, 1, 80, 0, 6, 0};
  for (int a = 0; a < 7; ++a) EXPECT_EQ(call.Arg(a), expected[a]) << a;
}

TEST(MotionSetUp, TheDirectSetUpRestartsEveryUnlockedPart) {
  GuestTable table;
  AddGameRow(table, game::kStartMotion);
  AddGameRow(table, game::kPartMask);
  table.Register();
  LayObject(3);
  Put8(Part(1) + 184, 1);
  Put8(Part(2) + 186, 0);  // on no channel: still set up
  const std::vector<u8> locked = GetBytes(Part(1), 256);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  // The third argument is the loop flag, stored as a byte: 0x101 leaves 1 at +187.
  SetArgs(ctx, {kObject, 0, 0x101});
  EXPECT_EQ(CallGuest(ctx, game::kStartMotion, Returns::kWord).v0, 1u) << "the part already playing 0 is restarted";
  for (const u32 i : {0u, 2u}) {
    // The general set-up would have kept frame 10 and blend count 3 for a motion already playing;
    // here both go back to 0.
    EXPECT_EQ(Get16(Part(i) + 188), 0u);
    EXPECT_EQ(Get16(Part(i) + 190), 40u);
    EXPECT_EQ(Get32(Part(i) + 192), 0u);
    EXPECT_EQ(Get32(Part(i) + 196), 0u);
    EXPECT_EQ(GetF32(Part(i) + 200), 0.0f);
    EXPECT_EQ(Get8(Part(i) + 187), 1u);
    EXPECT_EQ(Get8(Part(i) + 204), 1u);
  }
  EXPECT_EQ(GetBytes(Part(1), 256), locked);
  EXPECT_EQ(heads.Count(0x128270), 8u);
  EXPECT_EQ(heads.Count(0x1282A8), 3u);
  // Unlike the general set-up, which answers 1 to a bad motion number, this one answers 0 to all
  // three refusals.
  for (const auto& [object, motion] : std::vector<std::pair<u32, i32>>{{0, 1}, {kObject, -1}, {kObject, 3}}) {
    Context bad = NewGuestContext();
    SetArgs(bad, {object, Arg32(static_cast<u32>(motion)), 0});
    EXPECT_EQ(CallGuest(bad, game::kStartMotion, Returns::kWord).v0, 0u);
  }
  // The motion with no frames gets length 1; the channel mask of one part.
  Context again = NewGuestContext();
  SetArgs(again, {kObject, 2, 0});
  CallGuest(again, game::kStartMotion, Returns::kWord);
  EXPECT_EQ(Get16(Part(0) + 190), 1u);
  EXPECT_EQ(Get8(kObject + 264), 2u);
  Context mask = NewGuestContext();
  // The second argument is a part index here, not a motion. Only the low byte of 0x1F5 fits the
  // mask, leaving 0xF5.
  SetArgs(mask, {kObject, 2, 0x1F5});
  // The result is the start of the part array, not the address of the part that was changed.
  EXPECT_EQ(CallGuest(mask, game::kPartMask, Returns::kWord).v0, kParts);
  EXPECT_EQ(Get8(Part(2) + 186), 0xF5u);
  // Motion 2 comes from the direct set-up just before, so that call must stay ahead of this one;
  // setting the mask leaves the motion byte alone.
  EXPECT_EQ(Get8(Part(2) + 185), 2u);
}

}  // namespace
