// The menu machine model's frame update (generated/guest/lifted_011/001dcf78.cpp): cancel and
// fade, slide and spin, the root matrix, the variant index and its pack entry, the walks with
// their part counter, the frame count; and the model's life frame by frame through the real
// object passes, from its creation through the fade-in, a cancel and the fade-out to its removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;

// Tests the frame update in two ways: alone, with its callees replaced by recorders, and then
// inside the real update, draw and close passes. LayUpdate gives a neutral state in which nothing
// slides or spins, and each case then overwrites the few fields it is about, so LayUpdate has to
// come first. The update keeps its state between frames in the model record and the work block.
// The cancel sets the close request, the request turns the fade downwards, and a level of 0 raises
// the byte that lets the close pass remove the model.
constexpr u32 kPartList = 0x01370000;

// Records the update's callees and, where order matters, checks the record at the moment of the
// call instead of afterwards.
void StandInsForUpdate(StandIns& s) {
  for (const u32 a : {game::kIdentity4, game::kRotate, game::kTranslate, game::kPlacement}) s.Add(a);
  // The bits above the low byte show that the result is cut down to a byte: 0x1FF27 must be stored
  // as 0x27, which is 39.
  s.Add(game::kVariant, StandIns::Returns(0x1FF27));
  s.Add(game::kPackEntry, [](Context& c) {
    c.gpr[lifted::kV0] = kPack + 0x100 * (static_cast<u32>(c.gpr[lifted::kA1]) + 1);
  });
  s.Add(game::kBodyWalker, [](Context&) {
    EXPECT_EQ(Get32(kModel + 0x23AC), 0u) << "partCounter cleared before the walk";
    Put32(kModel + 0x23AC, 31);
  });
  s.Add(game::kPlacement, [](Context&) { EXPECT_EQ(Get32(kModel + 0x23AC), 0u) << "and again before the placement"; });
}

// The work block, the model, a part list of (w1, w2, w3) and quiet spin and slide constants.
void LayUpdate(i32 w1 = 0, i32 w2 = 0, i32 w3 = 0) {
  LayWork();
  LayModel();
  // The count starts at 1 because an update with count 0 ignores the cancel button.
  Put32(kModel + 0x23A8, 1);
  PutF32(kModel + 0x239C, 0.0f);
  Put32(game::kMenuPackWord, kPack);
  // The fill makes all 14 words of the list -1. Words 1 to 3 are then set by the caller.
  Poison(kPartList, 56, 0xFF);
  Put32(kPartList + 4, static_cast<u32>(w1));
  Put32(kPartList + 8, static_cast<u32>(w2));
  Put32(kPartList + 12, static_cast<u32>(w3));
  Put32(game::kPartListWord, kPartList);
  // With 0 the index is worked out in place; with 1 the update calls kVariant instead.
  Put8(game::kReloadRequest, 0);
  Put32(game::kMenuPadWord, 0);
  Put8(game::kInitFlag, 0);
  Put8(game::kSetUpByte, 0);
  PutF32(game::kFadeIn, 8.0f);
  PutF32(game::kFadeOut, 16.0f);
  // The five values are the step, the upper limit, the amount taken off above it, the lower limit
  // and the amount added below it. A step of 0 leaves the angle as it is.
  PutVec(game::kSpinStep43FD2C, {0.0f, 100.0f, 0.0f, -100.0f, 0.0f});
}

TEST(MachineModelUpdate, CancelAndFade) {
  Rows rows({game::kMenuMachineModelUpdate});
  // The cancel is handled before the fade: with level 64 and step 16 the same update already gives
  // 48, where the other order would give 72. Both ends are clamped: 125 + 8 = 133 becomes 128, and
  // 10 - 16 = -6 becomes 0 and raises the faded-out byte. 16.5 - 16 = 0.5 is still above 0, so
  // that byte stays 0.
  struct Case {
    std::string what;
    i32 frames;
    u32 pad;
    u8 byte_a, byte_b, close;
    float level;
    u8 close_after;
    float level_after;
    u8 faded_out;
    i32 frames_after;
  } cases[] = {
      {"first update ignores the cancel button", 0, 0x40000000, 0, 0, 0, 0.0f, 0, 8.0f, 0, 1},
      {"cancel falls in the same update", 1, 0x40000000, 0, 0, 0, 64.0f, 1, 48.0f, 0, 2},
      {"cancel while byte 0x3f8650 is set", 1, 0x40000000, 1, 0, 0, 64.0f, 0, 72.0f, 0, 2},
      {"cancel while byte 0x3f865a is set", 1, 0x40000000, 0, 1, 0, 64.0f, 0, 72.0f, 0, 2},
      {"other buttons", 1, 0xBFFFFFFF, 0, 0, 0, 64.0f, 0, 72.0f, 0, 2},
      {"cancel while fading out", 5, 0x40000000, 0, 0, 1, 40.0f, 1, 24.0f, 0, 6},
      {"fade-in reaching 128 exactly", 1, 0, 0, 0, 0, 120.0f, 0, 128.0f, 0, 2},
      {"fade-in passing 128", 1, 0, 0, 0, 0, 125.0f, 0, 128.0f, 0, 2},
      {"shown", 1, 0, 0, 0, 0, 128.0f, 0, 128.0f, 0, 2},
      {"fade-out reaching 0 exactly", 1, 0, 0, 0, 1, 16.0f, 1, 0.0f, 1, 2},
      {"fade-out passing 0", 1, 0, 0, 0, 1, 10.0f, 1, 0.0f, 1, 2},
      {"fade-out just above 0", 1, 0, 0, 0, 1, 16.5f, 1, 0.5f, 0, 2},
      {"the frame count stops at 100000", 99999, 0, 0, 0, 0, 0.0f, 0, 8.0f, 0, 100000},
      {"and stays there", 100000, 0, 0, 0, 0, 0.0f, 0, 8.0f, 0, 100000},
      {"a negative count stays", -5, 0, 0, 0, 0, 0.0f, 0, 8.0f, 0, -5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayUpdate();
    // The case's values replace the defaults just laid, and the snapshot follows them, so it shows
    // the update's own writes.
    Put32(kModel + 0x23A8, static_cast<u32>(k.frames));
    Put32(game::kMenuPadWord, k.pad);
    Put8(game::kInitFlag, k.byte_a);
    Put8(game::kSetUpByte, k.byte_b);
    Put8(kModel + 0x23B2, k.close);
    PutF32(kModel + 0x239C, k.level);
    MemorySnapshot snap({{kModel, 9152}});
    Call(game::kMenuMachineModelUpdate, {12});
    EXPECT_EQ(Get8(kModel + 0x23B2), k.close_after);
    EXPECT_EQ(GetF32(kModel + 0x239C), k.level_after);
    EXPECT_EQ(Get8(kModel + 0x23B3), k.faded_out);
    EXPECT_EQ(static_cast<i32>(Get32(kModel + 0x23A8)), k.frames_after);
    // The 8 bytes at +0x23A8 cover the frame count and the part counter. The 2 bytes at +0x23B2
    // cover the close request and the faded-out byte, so the hide byte before them must not
    // change.
    EXPECT_EQ(snap.ChangesOutside({{kModel + 0x239C, 4}, {kModel + 0x23A8, 8}, {kModel + 0x23B2, 2}}), "");
  }
}

TEST(MachineModelUpdate, SlideAndSpin) {
  Rows rows({game::kMenuMachineModelUpdate});
  // Direction 1 adds the step and stops at the target from below: 4.75 + 0.5 = 5.25 becomes 5.0.
  // Direction 0 subtracts: -6.75 - 0.5 = -7.25 becomes -7.0. A position already past the target,
  // such as 7.0 or -9.0, is set to the target in one update.
  struct Slide {
    u8 direction;
    float x, step, target, expected;
  } slides[] = {{1, 1.0f, 0.5f, 5.0f, 1.5f},   {1, 4.75f, 0.5f, 5.0f, 5.0f}, {1, 4.5f, 0.5f, 5.0f, 5.0f},
                {1, 7.0f, 0.5f, 5.0f, 5.0f},   {0, 3.0f, 0.5f, -7.0f, 2.5f}, {0, -6.75f, 0.5f, -7.0f, -7.0f},
                {0, -9.0f, 0.5f, -7.0f, -7.0f}, {0, 2.0f, 0.0f, 2.0f, 2.0f}};
  for (const Slide& k : slides) {
    SCOPED_TRACE(std::to_string(k.direction) + " " + std::to_string(k.x));
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayUpdate();
    PutF32(kWork + 0x8440, k.x);
    PutF32(kWork + 0xA2E4, k.target);
    PutF32(kWork + 0xA2E8, k.step);
    Put8(kWork + 0xA474, k.direction);
    Call(game::kMenuMachineModelUpdate, {12});
    EXPECT_EQ(GetF32(kWork + 0x8440), k.expected);
  }
  // Both limits are strict: 3.25 - 0.25 = 3.0 stays, while 3.5 - 0.25 = 3.25 is above 3.0 and
  // becomes -3.0. On the other side -3.25 - 0.25 = -3.5 becomes 2.5. The correction is made once
  // per update, since 20.0 goes to 19.75 and then to 13.5, still above the limit.
  struct Spin {
    float angle, expected;
  } spins[] = {{1.0f, 0.75f}, {3.25f, 3.0f}, {3.5f, -3.0f}, {20.0f, 13.5f}, {-3.0f, -3.25f}, {-3.25f, 2.5f}};
  for (const Spin& k : spins) {
    SCOPED_TRACE(k.angle);
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayUpdate();
    // The angle is the second float of the vector at +0x8430, the one handed to kRotate.
    PutF32(kWork + 0x8434, k.angle);
    // Step 0.25; above 3.0 take 6.25 off; below -3.25 add 6.0.
    PutVec(game::kSpinStep43FD2C, {0.25f, 3.0f, 6.25f, -3.25f, 6.0f});
    Call(game::kMenuMachineModelUpdate, {12});
    EXPECT_EQ(GetF32(kWork + 0x8434), k.expected);
  }
}

TEST(MachineModelUpdate, RootMatrixVariantAndWalks) {
  Rows rows({game::kMenuMachineModelUpdate});
  // The variant index, worked out by hand in place.
  struct Case {
    i32 w1, w2, w3;
    u32 variant;
  } cases[] = {{1, 4, 30, 39}, {3, 6, 9, 64}, {5, 9, 15, 3}, {-1, -3, -2, 33}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayUpdate(k.w1, k.w2, k.w3);
    Call(game::kMenuMachineModelUpdate, {12});
    // The matrix must be complete before the walk that uses it, and the pack lookup has to come
    // before the walk because it supplies the entry.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kIdentity4, game::kRotate, game::kTranslate, game::kPackEntry,
                                     game::kBodyWalker, game::kPlacement}));
    const RecordedCall& identity = stand_ins.Calls(game::kIdentity4)[0];
    // The address is taken from the first call and then required in the rotation, the translation
    // and the walk, so all of them must work on the same matrix.
    const u64 root = identity.Arg(0);
    EXPECT_EQ(root, kTestSp - 160) << "the root matrix at sp+0 of a 160-byte frame";
    EXPECT_EQ(identity.Ra(), 0x001DEDBCu);
    EXPECT_EQ(Args(stand_ins.Calls(game::kRotate)[0], 3), (std::vector<u64>{root, root, kWork + 0x8430}));
    EXPECT_EQ(stand_ins.Calls(game::kRotate)[0].Ra(), 0x001DEDD4u);
    EXPECT_EQ(Args(stand_ins.Calls(game::kTranslate)[0], 3), (std::vector<u64>{root, root, kWork + 0x8440}));
    EXPECT_EQ(stand_ins.Calls(game::kTranslate)[0].Ra(), 0x001DEDECu);
    EXPECT_EQ(Get8(kWork + 0xA43B), k.variant);
    EXPECT_EQ(Args(stand_ins.Calls(game::kPackEntry)[0], 2), (std::vector<u64>{kPack, k.variant}));
    EXPECT_EQ(stand_ins.Calls(game::kPackEntry)[0].Ra(), 0x001DEFACu);
    const u32 entry = kPack + 0x100 * (k.variant + 1);
    EXPECT_EQ(Get32(kWork + 0xA364), entry);
    // The walker gets the address 16 bytes into the entry, while the work block keeps the start of
    // the entry.
    EXPECT_EQ(Args(stand_ins.Calls(game::kBodyWalker)[0], 3), (std::vector<u64>{entry + 16, root, kModel}));
    EXPECT_EQ(stand_ins.Calls(game::kBodyWalker)[0].Ra(), 0x001DEFCCu);
    EXPECT_EQ(stand_ins.Calls(game::kPlacement)[0].Ra(), 0x001DEFD8u);
  }
  // The variant routine instead: its v0's low byte, the same pack lookup.
  StandIns stand_ins;
  // The parts (1, 4, 30) gave 39 in place and 0x27 is 39 too, so both ways reach the same entry
  // here. The kVariant call in the list shows which way was taken.
  StandInsForUpdate(stand_ins);
  LayUpdate(1, 4, 30);
  Put8(game::kReloadRequest, 1);
  Call(game::kMenuMachineModelUpdate, {12});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kIdentity4, game::kRotate, game::kTranslate, game::kVariant, game::kPackEntry,
                                   game::kBodyWalker, game::kPlacement}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kVariant)[0], 1), (std::vector<u64>{kPartList}));
  EXPECT_EQ(stand_ins.Calls(game::kVariant)[0].Ra(), 0x001DEF84u);
  EXPECT_EQ(Get8(kWork + 0xA43B), 0x27u);
  EXPECT_EQ(stand_ins.Calls(game::kPackEntry)[0].Arg(1), 0x27u);
}

TEST(MachineModelUpdate, TheModelsLifeThroughTheObjectPasses) {
  Rows rows({game::kMachineModel, game::kMenuMachineModelUpdate, game::kMenuMachineModelClose, game::kSlotAllocate,
             game::kCopyMatrix, game::kUpdatePass, game::kDrawPass, game::kClosePass});
  StandIns stand_ins;
  StandInsForUpdate(stand_ins);
  stand_ins.Add(game::kAllocate, StandIns::Returns(kModel));
  stand_ins.Add(game::kHeapFree);
  stand_ins.Add(game::kFirstDraw);
  LayUpdate(1, 4, 30);
  // All slots are emptied after LayUpdate, which had installed slot 12, so the passes have nothing
  // but the model to call.
  for (u32 s = 0; s < 512; ++s) PutSlotWords(s, 0, 0, 0);
  // Without this, creation would find the model laid by LayUpdate and remove it first.
  Put32(game::kModelWord, 0);
  PutF32(game::kFadeIn, 32.0f);
  PutF32(game::kFadeOut, 48.0f);
  Call(game::kMachineModel);
  // One frame runs the passes in the order update, draw, close, so a model that finishes fading is
  // still drawn before it is removed.
  const auto frame = [](u32 pad) {
    Put32(game::kMenuPadWord, pad);
    for (const u32 pass : {game::kUpdatePass, game::kDrawPass, game::kClosePass}) Call(pass);
  };
  std::vector<float> levels;
  // The press in the first frame is ignored because the frame count is still 0. The level climbs
  // by 32 to 128 and is held there, and the press in the sixth frame lowers it at once: 128 - 48 =
  // 80.
  for (const u32 pad : {0x40000000u, 0u, 0u, 0u, 0u, 0x40000000u}) {
    frame(pad);
    levels.push_back(GetF32(kModel + 0x239C));
  }
  EXPECT_EQ(levels, (std::vector<float>{32.0f, 64.0f, 96.0f, 128.0f, 128.0f, 80.0f}));
  EXPECT_EQ(stand_ins.Calls(game::kFirstDraw).size(), 6u);
  EXPECT_EQ(Get32(game::kModelWord), kModel);
  frame(0);
  EXPECT_EQ(GetF32(kModel + 0x239C), 32.0f);
  EXPECT_TRUE(stand_ins.Calls(game::kHeapFree).empty());
  // The level was 32, and 32 - 48 = -16 is clamped to 0. The close pass of the same frame sees the
  // faded-out byte and frees the record.
  frame(0);
  EXPECT_EQ(Get8(kModel + 0x23B3), 1u);
  EXPECT_EQ(Get32(game::kModelWord), 0u) << "removed in the close pass of the frame that faded out";
  EXPECT_EQ(SlotWords(12), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree).size(), 1u);
  // Six frames and two more make eight. The last frame counts for both draw and walk, since its
  // removal came after them.
  EXPECT_EQ(stand_ins.Calls(game::kFirstDraw).size(), 8u);
  EXPECT_EQ(stand_ins.Calls(game::kBodyWalker).size(), 8u);
}

}  // namespace
}  // namespace zo2zori::testing
