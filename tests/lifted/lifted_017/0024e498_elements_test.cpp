// Tests of the box and text menu elements (generated/guest/lifted_017/0024e498.cpp): the box
// initialiser F_00250148, the box animator F_002501A8 frame by frame against the independent
// model of the panel motion (0024e498_handler_model.py: the box moves as the panel does, without
// the backdrop), its delay, phases and calls, the text initialiser F_00250AD8 through the real
// string copy and the empty routine F_00250AD0. The move-toward routine is a stand-in that moves
// the float as the routine does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/float.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_017/0024e498_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

// Runs the guest routines of the box and text elements on a record in guest memory, then checks
// the bytes and registers they leave. The record is first filled with 0x5A, so a byte that is
// missed or written needlessly shows up. The box tests lay a box with its initialiser and call the
// animator once a frame; it works from the phase at +32, the counter at +33 and the delay at +34.
// The motion is compared bit for bit with rows from the Python model, so the tuning constants in
// game memory must hold the model's values before the first frame.
constexpr u32 kEmpty = 0x00250AD0;
// The source text lies beyond the record's 128 bytes, so poisoning the record leaves it alone.
constexpr u32 kRecord = 0x00500000, kSize = 128, kText = 0x00501000;

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/0024e498_handler_model.py";

// The fifth float and the byte go to +36 and +35, which the animator must not touch; the defaults
// 3.5 and 17 are what the motion test looks for at its end.
void InitBox(float x, float y, float w, float h, u64 byte = 17) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, byte});
  for (int n = 0; n < 5; ++n) SetFloatArg(ctx, n, std::vector<float>{x, y, w, h, 3.5f}[n]);
  CallGuest(ctx, game::kBoxInit);
}

// The context is new for each frame, so whatever carries the motion from one frame to the next has
// to be in guest memory.
void Animate() {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kAdvancePanel);
}

// Floats are compared as their raw words, so a difference in the last bit fails; eight digits, a
// space and the terminator take 10 of the 12 bytes.
std::string Hex(const std::vector<u32>& w) {
  std::string s;
  char b[12];
  for (u32 v : w) {
    std::snprintf(b, sizeof b, "%08x ", v);
    s += b;
  }
  return s;
}

struct Box {
  Rows rows{{game::kBoxInit, game::kAdvancePanel}};
  StandIns s;
  Box() {
    s.Add(game::kMoveToward, panel::MoveToward);
    s.Strict({game::kBoxInit, game::kAdvancePanel});
  }
};

TEST(BoxElement, InitialiserStoresTheHeadAndColours) {
  Rows rows({game::kBoxInit});
  Poison(kRecord, kSize, 0x5A);
  lifted::Context ctx = NewGuestContext();
  // The byte argument is wider than a byte on purpose: of 0x104 only the low 8 bits may arrive, so
  // +35 must read 4.
  SetArgs(ctx, {kRecord, 0x104});
  for (int n = 0; n < 5; ++n) SetFloatArg(ctx, n, std::vector<float>{100, 200, 120, 80, 3.5f}[n]);
  MemorySnapshot memory({{kRecord, kSize}});
  CallGuest(ctx, game::kBoxInit);
  EXPECT_EQ(GetVec(kRecord + 16), (std::vector<float>{100, 200, 120, 80}));
  EXPECT_EQ(GetF32(kRecord + 36), 3.5f);
  EXPECT_EQ(GetWords(kRecord + 48, 8), (std::vector<u32>{5, 99, 119, 0, 2, 77, 99, 0}));
  EXPECT_EQ(Get8(kRecord + 32), 0);
  EXPECT_EQ(Get8(kRecord + 34), 0);
  EXPECT_EQ(Get8(kRecord + 35), 4);
  EXPECT_EQ(Get32(kRecord + 8), 0u);
  EXPECT_EQ(Get32(kRecord + 12), 0u);
  // The first range spans +8 to +35 and so lets +33 through, which is why that byte gets its own
  // check below. Bytes +40 to +47 lie in no range and must keep the poison.
  EXPECT_EQ(memory.ChangesOutside({{kRecord + 8, 28}, {kRecord + 36, 4}, {kRecord + 48, 32}}), "");
  EXPECT_EQ(Get8(kRecord + 33), 0x5A);
  // The registers the routine leaves behind are pinned too: they still hold colour values it has
  // just stored, and a0 still points at the record.
  EXPECT_EQ(ctx.gpr[lifted::kV0], 5u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 119u);
  EXPECT_EQ(ctx.gpr[lifted::kA2], 2u);
  EXPECT_EQ(ctx.gpr[lifted::kA3], 77u);
  EXPECT_EQ(ctx.gpr[lifted::kT0], 99u);
  EXPECT_EQ(ctx.gpr[lifted::kA0], kRecord);
}

TEST(BoxElement, OpensAndClosesFrameByFrameAsTheModel) {
  struct Case {
    float home[4];
    float k[3];
  };
  const Case cases[] = {{{100, 200, 120, 80}, {0.25f, 1.5f, 20}}, {{156, 96, 328, 244}, {0.3f, 2.25f, 12.5f}},
                        {{33.3f, 71.7f, 97.1f, 41.9f}, {1.1f, 0.7f, 3.3f}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.home[2]);
    ResetRuntime();
    Box box;
    Poison(kRecord, kSize, 0x5A);
    InitBox(k.home[0], k.home[1], k.home[2], k.home[3]);
    PutF32(game::kBoxAccel, k.k[0]);
    PutF32(game::kBoxFall, k.k[1]);
    PutF32(game::kBoxFadeStep, k.k[2]);
    constexpr int kOpening = 9, kClosing = 14;
    char line[256];
    // Nine significant digits are enough to bring a float back exactly, so the model starts from
    // the same bits. The four zeros take the place of the backdrop rectangle, which a box does not
    // have.
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g 0 0 0 0 %.9g %.9g %.9g %d %d\\n", k.home[0], k.home[1],
                  k.home[2], k.home[3], k.k[0], k.k[1], k.k[2], kOpening, kClosing);
    const auto expected = ModelRows(kModel, line);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kOpening + kClosing));
    for (int f = 0; f < kOpening + kClosing; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f + 1));
      // The animator goes from phase 0 to 1 by itself, but closing is asked for from outside by
      // writing 2 before the tenth call.
      if (f == kOpening) Put8(kRecord + 32, 2);
      Animate();
      std::vector<u32> got = GetWords(kRecord, 4);
      got.push_back(Get32(kRecord + 60));
      // The initialiser leaves +33 at 0x5A, so the animator has to bring this counter to the
      // model's value itself.
      got.push_back(Get8(kRecord + 33));
      // A model row holds the rectangle in words 0 to 3, the backdrop in 4 to 7, the fade in 8 and
      // the counter in 9; words 4 to 7 are skipped here.
      std::vector<u32> want(expected[f].begin(), expected[f].begin() + 4);
      want.push_back(expected[f][8]);
      want.push_back(expected[f][9]);
      EXPECT_EQ(Hex(got), Hex(want));
      EXPECT_EQ(Get32(kRecord + 76), Get32(kRecord + 60));
    }
    const auto& moves = box.s.Calls(game::kMoveToward);
    ASSERT_GE(moves.size(), 6u);
    for (size_t i = 0; i < moves.size(); ++i) {
      // The opening step 0x41CCCCCC is just under 25.6, so five steps stay short of 128 and a
      // sixth call is needed to reach it. Calls after those come from the closing branch, with its
      // own return address and step.
      EXPECT_EQ(moves[i].Ra(), i < 6 ? 0x002503BCu : 0x002505A8u);
      // The routine moves a float in the animator's stack frame, not the record's fade word, which
      // is an integer.
      EXPECT_EQ(moves[i].Arg(0), kTestSp - 48);
      EXPECT_EQ(moves[i].fpr[1], i < 6 ? 0x41CCCCCCu : Bits(k.k[2]));
    }
    // The fields the box drawer and the screens own stay.
    EXPECT_EQ(Get8(kRecord + 35), 17);
    EXPECT_EQ(GetF32(kRecord + 36), 3.5f);
    EXPECT_EQ(GetWords(kRecord + 48, 3), (std::vector<u32>{5, 99, 119}));
  }
}

TEST(BoxElement, LayoutWorkWordsAndLoopHead) {
  Box box;
  Poison(kRecord, kSize, 0x5A);
  InitBox(100, 200, 120, 80);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kAdvancePanel);
  EXPECT_EQ(heads.Heads(), std::vector<u32>({0x00250268}));
  EXPECT_EQ(Get32(kRecord + 80), 0u);
  EXPECT_EQ(GetF32(kRecord + 84), 10.0f);
  EXPECT_EQ(GetF32(kRecord + 100), 500.0f);
  EXPECT_EQ(GetF32(kRecord + 92), 10.0f);
  EXPECT_EQ(GetF32(kRecord + 88), 50.0f);
  for (int f = 0; f < 2; ++f) Animate();
  // After the first frame +88 is 500 / 10 = 50; after the third it is 500 / 30, so the divisor has
  // grown from 10 to 30 while the 500 at +100 is what gets divided.
  EXPECT_EQ(GetF32(kRecord + 88), 500.0f / 30.0f);
}

TEST(BoxElement, PhasesThreeAndAboveChangeNothing) {
  for (u8 phase : {u8{3}, u8{255}}) {
    ResetRuntime();
    Box box;
    Poison(kRecord, kSize, 0x5A);
    Put8(kRecord + 32, phase);
    // Taken after the phase byte is written, so the snapshot holds only what the animator itself
    // changes.
    MemorySnapshot memory({{kRecord, kSize}});
    Animate();
    EXPECT_EQ(memory.Describe(), "");
  }
}

TEST(BoxElement, DelaysAndAClosingBeforeAnyOpening) {
  Box box;
  Poison(kRecord, kSize, 0x5A);
  InitBox(100, 200, 120, 80);
  Put8(kRecord + 34, 3);
  // The first call both enters phase 1 and takes one off the delay, 3 to 2, so a delay of 3 costs
  // three calls with the width still 0 and the fourth moves.
  for (u8 left : {u8{2}, u8{1}, u8{0}}) {
    Animate();
    EXPECT_EQ(Get8(kRecord + 32), 1);
    EXPECT_EQ(Get8(kRecord + 34), left);
    EXPECT_EQ(Get32(kRecord + 8), 0u);
  }
  Animate();
  EXPECT_EQ(GetF32(kRecord + 8), 20.0f);
  // Closing with a delay of 3: three calls count down, the fourth moves.
  Put8(kRecord + 32, 2);
  Put8(kRecord + 34, 3);
  for (int f = 0; f < 3; ++f) Animate();
  EXPECT_EQ(Get32(kRecord + 80), 0u);
  Animate();
  EXPECT_EQ(Get32(kRecord + 80), 1u);
  // A box put into phase 2 right after its initialiser only counts.
  Poison(kRecord, kSize, 0x5A);
  InitBox(100, 200, 120, 80);
  Put8(kRecord + 32, 2);
  Put8(kRecord + 33, 254);
  MemorySnapshot memory({{kRecord, kSize}});
  Animate();
  Animate();
  // The address is +33. Two calls give a single change, 254 to 255, because the counter stops at
  // 255 instead of wrapping to 0; with width and height still 0 nothing else moves.
  EXPECT_EQ(memory.Describe(), "0x00500021: FE -> FF\n");
}

TEST(TextElement, InitialiserStoresItsFieldsAndCopiesTheText) {
  // The empty text checks that the terminator alone is copied.
  for (const std::string text : {"SELECT MACHINE", ""}) {
    SCOPED_TRACE(text);
    ResetRuntime();
    Rows rows({game::kTextElementInit, game::kStringCopy});
    Poison(kRecord, kSize, 0x5A);
    PutString(kText, text);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, 0x11223344, 0x55667788, kText});
    for (int n = 0; n < 4; ++n) SetFloatArg(ctx, n, std::vector<float>{10, 20, 30, 40}[n]);
    MemorySnapshot memory({{kRecord, kSize}});
    const GuestResult result = CallGuest(ctx, game::kTextElementInit);
    EXPECT_EQ(GetWords(kRecord + 8, 2), (std::vector<u32>{0, 0}));
    EXPECT_EQ(GetVec(kRecord + 16), (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(Get8(kRecord + 32), 0);
    EXPECT_EQ(Get8(kRecord + 34), 0);
    EXPECT_EQ(Get8(kRecord + 35), 0);
    EXPECT_EQ(GetWords(kRecord + 36, 3), (std::vector<u32>{0, 0x11223344, 0x55667788}));
    EXPECT_EQ(GetString(kRecord + 48), text);
    EXPECT_EQ(GetWords(kRecord + 80, 8), (std::vector<u32>{5, 99, 119, 128, 211, 148, 76, 128}));
    // The range at +48 ends with the terminator: for the 14 letters of the first text, +48 to +62
    // may change and +63 to +79 must keep the poison, so the copy may not pad.
    EXPECT_EQ(memory.ChangesOutside({{kRecord + 8, 8}, {kRecord + 16, 16}, {kRecord + 32, 1}, {kRecord + 34, 14},
                                     {kRecord + 48, static_cast<u32>(text.size()) + 1}, {kRecord + 80, 32}}),
              "");
    EXPECT_EQ(Get8(kRecord + 33), 0x5A);
    // v0 is the destination of the text, as a string copy returns it.
    EXPECT_EQ(result.v0, kRecord + 48);
  }
}

TEST(TextElement, CopyCallAndStateByteAfterIt) {
  Rows rows({game::kTextElementInit});
  StandIns s;
  // Seen from inside the copy call, the state byte is still poison, so the initialiser may clear
  // it only after the copy has returned.
  s.Add(game::kStringCopy, [](lifted::Context&) { EXPECT_EQ(Get8(kRecord + 32), 0x5A); });
  s.Strict({game::kTextElementInit});
  Poison(kRecord, kSize, 0x5A);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 1, 2, kText});
  CallGuest(ctx, game::kTextElementInit);
  const auto& calls = s.Calls(game::kStringCopy);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), kRecord + 48);
  EXPECT_EQ(calls[0].Arg(1), kText);
  EXPECT_EQ(calls[0].Ra(), 0x00250B5Cu);
  EXPECT_EQ(calls[0].Sp(), kTestSp - 32);
  EXPECT_EQ(Get8(kRecord + 32), 0);
}

TEST(EmptyElementRoutine, ChangesNothing) {
  Rows rows({kEmpty});
  Poison(kRecord, kSize, 0x5A);
  // The stack is watched as well, so even a saved register would show as a change.
  MemorySnapshot memory({{kRecord, kSize}, {kTestStackLow, kTestStackTop - kTestStackLow}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord, 1, 2, 3});
  const lifted::Context before = ctx;
  CallGuest(ctx, kEmpty);
  for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  for (unsigned f = 0; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
  EXPECT_EQ(memory.Describe(), "");
}

}  // namespace
