// The second machine model object (generated/guest/lifted_011/001e04b8.cpp): its create (the
// first object's slot borrowed word by word, the record's start values), its update (slide, turn,
// machine matrix, walks), its close request and close handler (the slot and the slide handed
// back), run frame by frame through the real object passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

// Slot shared by both objects: the first one is laid in it, the second takes it over and gives it
// back. The three routine tables hold one word per slot, so this slot's words lie 48 bytes in.
constexpr u32 kSlot = 12;
constexpr u32 kPack = 0x01B00000;

// Call it after LayMachineData, which zeroes the 0x3000 bytes from 0x8000 on and would wipe the
// slot number at 0xA2E0 and the entry number at 0xA43B.
void LayFirstObject() {
  Put32(game::kMenuDataBlock0 + 0xA2E0, kSlot);
  // Every other slot must be empty, because the object passes run over these tables and would call
  // whatever stale word they find.
  for (u32 s = 0; s < 512; ++s) {
    Put32(game::kUpdateWords + 4 * s, 0);
    Put32(game::kDrawWords + 4 * s, 0);
    Put32(game::kCloseWords + 4 * s, 0);
  }
  Put32(game::kUpdateWords + 4 * kSlot, game::kMenuMachineModelUpdate);
  Put32(game::kDrawWords + 4 * kSlot, game::kFirstDraw);
  Put32(game::kCloseWords + 4 * kSlot, game::kMenuMachineModelClose);
  // The menu pack: entry 3 is the body model, 0x200 bytes in.
  Put32(game::kMenuPackWord, kPack);
  Put32(kPack + 16 + 16 * 3 + 4, 0x200);
  Put8(game::kMenuDataBlock0 + 0xA43B, 3);
  // Each word carries its matrix in the top digit and its index in the low one, so a swapped
  // source or a shifted copy shows up in the comparison.
  for (u32 w = 0; w < 16; ++w) {
    Put32(game::kMenuBaseMatrixA + 4 * w, 0xA0000000 + w);
    Put32(game::kMenuBaseMatrixB + 4 * w, 0xB0000000 + w);
  }
}

// The four floats land in the record from 0x23F0 on in this order. The first two drive the slide;
// the hand pair is kept until the close handler passes it to the first object.
void Create(u32 direction, float target, float step, float hand_target, float hand_step) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {direction});
  for (const auto& [n, v] : {std::pair{0, target}, {1, step}, {2, hand_target}, {3, hand_step}}) SetFloatArg(ctx, n, v);
  CallGuest(ctx, game::kModel);
}

TEST(SecondModel, CreateBorrowsTheFirstObjectsSlot) {
  Rows rows({game::kModel, game::kCopyMatrix, game::kPackEntry});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, StandIns::Returns(kRecord));
  LayMachineData();
  // LayMachineData leaves this word pointing at kRecord, which the create would take for an
  // existing object and do nothing.
  Put32(0x00441538, 0);
  LayFirstObject();
  PutF32(game::kMenuDataBlock0 + 0x8440, 2.0f);
  // A non-zero fill tells the fields that the create sets to 0 from those it leaves untouched.
  Poison(kRecord, 9296, 0x5A);
  // The direction is wider than a byte on purpose: 0x1FF must be stored as 0xFF at 0x2441 without
  // spilling into the close flag at 0x2442.
  Create(0x1FF, 5.0f, 0.5f, -1.0f, 0.25f);
  EXPECT_EQ(Args(stand_ins.Calls(game::kAllocate)[0], 2), (std::vector<u64>{9296, 0}));
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Ra(), game::kModel + 16);
  EXPECT_EQ(Get32(0x00441538), kRecord);
  // The routines of the first object are saved here before the slot is overwritten; the close
  // handler depends on them to restore it.
  EXPECT_EQ(GetWords(game::kMenuDataBlock0 + 0xA368, 3),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * kSlot), Get32(game::kDrawWords + 4 * kSlot),
                              Get32(game::kCloseWords + 4 * kSlot)}),
            (std::vector<u32>{game::kSecondModelUpdate, game::kSecondModelDraw, game::kSecondClose}));
  EXPECT_EQ(GetVec(kRecord + 0x23F0), (std::vector<float>{5.0f, 0.5f, -1.0f, 0.25f}));
  EXPECT_EQ(Get8(kRecord + 0x2440), 1u) << "5.0 lies above x = 2.0";
  EXPECT_EQ(Get8(kRecord + 0x2441), 0xFFu);
  EXPECT_EQ(Get8(kRecord + 0x2442), 0u);
  EXPECT_EQ(Get32(kRecord + 0x2438), 0u);
  EXPECT_EQ(Get64(kRecord + 0x23E0), 68u);
  EXPECT_EQ(GetVec(kRecord + 0x2390), (std::vector<float>{128.0f, 128.0f, 128.0f, 128.0f}));
  for (u32 w = 0; w < 16; ++w) {
    ASSERT_EQ(Get32(kRecord + 0x10 + 4 * w), 0xA0000000 + w);
    ASSERT_EQ(Get32(kRecord + 0x50 + 4 * w), 0xB0000000 + w);
  }
  EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA364), kPack + 0x200);
  EXPECT_EQ(Get32(kRecord + 0x90), 0x5A5A5A5Au) << "the matrices are the walkers'";
  // A target equal to x gives direction 0; a second create while one exists changes nothing.
  Put32(0x00441538, 0);
  // The first create left the second object's routines in the slot. Without laying the first
  // object again, the next create would save those as the ones to restore.
  LayFirstObject();
  Create(0, 2.0f, -0.5f, 0, 0);
  EXPECT_EQ(Get8(kRecord + 0x2440), 0u);
  // A cleared target serves as the marker: a create that went ahead would write 9.0 here.
  Put32(kRecord + 0x23F0, 0);
  Create(0, 9.0f, 1.0f, 0, 0);
  EXPECT_EQ(Get32(kRecord + 0x23F0), 0u);
  EXPECT_EQ(GetWords(game::kMenuDataBlock0 + 0xA368, 3),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  // Three creates but two allocations, so the refused one stops before it asks for memory.
  EXPECT_EQ(stand_ins.Calls(game::kAllocate).size(), 2u);
}

// The walker leaves 31 in the word at 0x2438, so the check in the poses passes only if the update
// clears the word a second time between the two calls.
void StandInsForUpdate(StandIns& s) {
  for (const u32 a : {game::kIdentity4, game::kRotate, game::kTranslate}) s.Add(a);
  s.Add(game::kWalker, [](Context&) {
    EXPECT_EQ(Get32(kRecord + 0x2438), 0u) << "cleared before the body walk";
    Put32(kRecord + 0x2438, 31);
  });
  s.Add(game::kAttachedPoses,
        [](Context&) { EXPECT_EQ(Get32(kRecord + 0x2438), 0u) << "cleared again before the poses"; });
}

TEST(SecondModel, UpdateSlidesTurnsAndWalks) {
  Rows rows({game::kSecondModelUpdate});
  struct Case {
    std::string what;
    u8 direction;
    float x, step, target, expected;
  } cases[] = {
      {"up, short of the target", 1, 1.0f, 0.5f, 5.0f, 1.5f},
      {"up, overshoot lands on the target", 1, 4.75f, 0.5f, 5.0f, 5.0f},
      {"up, reaching it exactly lands on it", 1, 4.5f, 0.5f, 5.0f, 5.0f},
      {"up, a step away from it goes on without limit", 1, 1.0f, -0.5f, 5.0f, 0.5f},
      {"down, short of the target", 0, 3.0f, -0.5f, -7.0f, 2.5f},
      {"down, overshoot", 0, -6.75f, -0.5f, -7.0f, -7.0f},
      {"down at the target with a negative step holds it", 0, 2.0f, -0.5f, 2.0f, 2.0f},
      {"down at the target with a positive step moves on", 0, 2.0f, 0.5f, 2.0f, 2.5f},
  };
  // The step is added first and the sum is then held against the target: going up, 4.75 + 0.5 =
  // 5.25 is cut to 5.0; going down, -6.75 - 0.5 = -7.25 is raised to -7.0. The direction byte
  // picks the comparison, not the sign of the step.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayMachineData();
    PutF32(game::kMenuDataBlock0 + 0x8440, k.x);
    PutF32(kRecord + 0x23F0, k.target);
    PutF32(kRecord + 0x23F4, k.step);
    Put8(kRecord + 0x2440, k.direction);
    Put32(kRecord + 0x2438, 5);
    // No turn and bounds far from the angle 0 keep the angle correction out of the slide cases.
    PutF32(0x0043FD98, 0.0f);
    PutF32(0x0043FD9C, 100.0f);
    PutF32(0x0043FDA4, -100.0f);
    Call(game::kSecondModelUpdate, {kSlot});
    EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0x8440), k.expected);
    EXPECT_EQ(Get32(kRecord + 0x2438), 0u);
  }
}

TEST(SecondModel, UpdateTurnCorrectsOnceAndBuildsTheMachineMatrix) {
  Rows rows({game::kSecondModelUpdate});
  struct Case {
    float angle, expected;
  } cases[] = {{1.0f, 0.75f}, {3.25f, 3.0f}, {3.5f, -3.0f}, {20.0f, 13.5f}, {-3.0f, -3.25f}, {-3.25f, 2.5f}};
  // The turn of 0.25 comes off first, then at most one correction follows: 20.0 gives 19.75, then
  // 13.5, still above the bound. A result equal to a bound is kept, as 3.25 to 3.0 and -3.0 to
  // -3.25 show. The two correction amounts differ so that a mix-up would change the result.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    StandIns stand_ins;
    StandInsForUpdate(stand_ins);
    LayMachineData();
    PutF32(game::kMenuDataBlock0 + 0x8434, k.angle);
    PutF32(0x0043FD98, 0.25f);
    PutF32(0x0043FD9C, 3.0f);   // upper bound
    PutF32(0x0043FDA0, 6.25f);  // taken off above it
    PutF32(0x0043FDA4, -3.25f); // lower bound
    PutF32(0x0043FDA8, 6.0f);   // added below it
    Call(game::kSecondModelUpdate, {kSlot});
    EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0x8434), k.expected);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kIdentity4, game::kRotate, game::kTranslate, game::kWalker, game::kAttachedPoses}));
    // The matrix address is the routine's own choice, so it is read from the first call; the later
    // calls must work on that same matrix in place.
    const u64 m = stand_ins.Calls(game::kIdentity4)[0].Arg(0);
    EXPECT_EQ(Args(stand_ins.Calls(game::kRotate)[0], 3), (std::vector<u64>{m, m, game::kMenuDataBlock0 + 0x8430}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kTranslate)[0], 3), (std::vector<u64>{m, m, game::kMenuDataBlock0 + 0x8440}));
    // The walk starts 16 bytes into the body data, where LayTree also puts the root part.
    EXPECT_EQ(Args(stand_ins.Calls(game::kWalker)[0], 3), (std::vector<u64>{kBodyData + 16, m, kRecord}));
  }
}

TEST(SecondModel, FrameByFrameThroughTheObjectPasses) {
  Rows rows({game::kModel, game::kSecondModelUpdate, game::kSecondModelDraw, game::kSecondClose, game::kModelRequest,
             game::kCopyMatrix, game::kPackEntry, game::kHeapFree, game::kUpdatePass, game::kDrawPass,
             game::kClosePass});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, StandIns::Returns(kRecord));
  for (const u32 a : {game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose, game::kOpenSection,
                      game::kVuBase, game::kBodyDraw1E1D18, game::kTreeDraw1E2650})
    stand_ins.Add(a);
  StandInsForUpdate(stand_ins);
  stand_ins.Add(game::kFree);  // the heap release
  LayMachineData();
  Put32(0x00441538, 0);
  LayFirstObject();
  PutF32(game::kMenuDataBlock0 + 0x8440, 0.0f);
  PutF32(0x0043FD98, 0.0f);
  PutF32(0x0043FD9C, 100.0f);
  PutF32(0x0043FDA4, -100.0f);
  Put32(game::kMenuDataBlock0 + 0xA2E4, 0);
  // The close pass comes last, so a request made between frames still lets the object update once
  // more before it is released.
  const auto frame = [&] {
    for (const u32 pass : {game::kUpdatePass, game::kDrawPass, game::kClosePass}) Call(pass);
  };
  // One frame with the first object alone gives its routines one call each, the baseline for the
  // counts below.
  frame();
  EXPECT_EQ(stand_ins.Calls(game::kMenuMachineModelUpdate).size(), 1u);
  Create(0, 1.0f, 0.375f, 9.0f, 0.125f);
  const size_t first_frames = stand_ins.Calls(game::kMenuMachineModelUpdate).size();
  std::vector<float> xs;
  for (int f = 0; f < 4; ++f) {
    frame();
    xs.push_back(GetF32(game::kMenuDataBlock0 + 0x8440));
  }
  // The third sum, 1.125, passes the target and is cut to 1.0; the fourth frame adds the step
  // again and is cut back the same way.
  EXPECT_EQ(xs, (std::vector<float>{0.375f, 0.75f, 1.0f, 1.0f}));
  EXPECT_EQ(stand_ins.Calls(game::kMenuMachineModelUpdate).size(), first_frames)
      << "the first object is neither updated";
  EXPECT_TRUE(stand_ins.Calls(game::kFirstDraw).size() == 1u) << "nor drawn";
  EXPECT_EQ(stand_ins.Calls(game::kOpenSection).size(), 4u);
  EXPECT_EQ(Get32(0x00441538), kRecord) << "the close pass waits for the request";
  // The request just raises the flag; slot and record stay as they are until the next close pass.
  Call(game::kModelRequest);
  EXPECT_EQ(Get8(kRecord + 0x2442), 1u);
  frame();
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * kSlot), Get32(game::kDrawWords + 4 * kSlot),
                              Get32(game::kCloseWords + 4 * kSlot)}),
            (std::vector<u32>{game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose}));
  // The hand target and step given to the create arrive in the first object's data, where they
  // were carried through the whole life of the second.
  EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0xA2E4), 9.0f);
  EXPECT_EQ(GetF32(game::kMenuDataBlock0 + 0xA2E8), 0.125f);
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 0xA474), 0u);
  EXPECT_EQ(Get32(0x00441538), 0u);
  ASSERT_EQ(stand_ins.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kFree)[0].Arg(0), kRecord);
  frame();
  EXPECT_EQ(stand_ins.Calls(game::kMenuMachineModelUpdate).size(), first_frames + 1) << "the first object runs again";
  // One call from the frame before the create and one from this frame; none came while the slot
  // was borrowed.
  EXPECT_EQ(stand_ins.Calls(game::kMenuMachineModelClose).size(), 2u);
  // With the object word at 0, both routines must return early; a second release of the record
  // would raise the count below.
  Call(game::kModelRequest);  // without an object: nothing is written
  Call(game::kSecondClose, {kSlot});
  EXPECT_EQ(stand_ins.Calls(game::kFree).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
