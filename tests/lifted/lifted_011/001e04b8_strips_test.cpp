// The menu text strips of generated/guest/lifted_011/001e04b8.cpp: the seven strips created at
// menu mode start, and strips run frame by frame through the real menu frame start and object
// passes (layout choices, the entry queue, the slide in 15 steps, fading in and out, the release
// at menu exit), their draws as text segments through a recording text drawer, hide and show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

constexpr u32 kBlocks = 0x01200000;  // record n at kBlocks + 0x100 n

// Empties the three handler words of the 512 slots and ten entries of the strip table, so that a
// test starts with no object left by an earlier one.
void ClearObjects() {
  for (u32 s = 0; s < 512; ++s) {
    Put32(game::kUpdateWords + 4 * s, 0);
    Put32(game::kDrawWords + 4 * s, 0);
    Put32(game::kCloseWords + 4 * s, 0);
  }
  Poison(game::kStripTable, 40, 0);
}

StandIns::Behaviour Blocks() {
  // The counter lives in the lambda, so a new call of Blocks starts again at record 0. Finding
  // strip n at record n works because the strips are created in number order.
  return [n = 0u](Context& c) mutable { c.gpr[lifted::kV0] = kBlocks + 0x100 * n++; };
}

void LayColours() {
  // Two colours of three floats: colour 0 is 10, 11, 12 and colour 1 is 13, 14, 15, so a single
  // value tells which colour and component was copied.
  for (u32 w = 0; w < 6; ++w) PutF32(game::kStripColours + 4 * w, 10.0f + w);
}

TEST(TextStrips, TheSevenStripsOfTheMenuMode) {
  Rows rows({game::kPersistent, game::kTextStripCreate, game::kSlotAllocate});
  StandIns stand_ins;
  stand_ins.Add(game::kAllocate, Blocks());
  ClearObjects();
  Put32(game::kDrawWords + 4 * 480, 0x1234);  // slot 480 taken: the strips take 481 on
  LayColours();
  // 0xEE marks the bytes that creation leaves alone; with a zero fill, written zeros and untouched
  // memory would look the same. 0x700 covers the seven records.
  Poison(kBlocks, 0x700, 0xEE);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kPersistent);
  struct Strip {
    u32 segments;
    std::vector<u32> labels;
  } strips[7] = {{4, {0x440C00, 0x440C08, 0x440C10, 0x440C18}}, {2, {0x440C20, 0x425B70}}, {2, {0x440C28, 0x440C30}},
                 {2, {0x440C28, 0x440C38}}, {2, {0x440C00, 0x440C08}}, {2, {0x440C10, 0x440C18}},
                 {2, {0x440C00, 0x440C40}}};
  for (u32 n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    const u32 r = kBlocks + 0x100 * n;
    EXPECT_EQ(Get32(game::kStripTable + 4 * n), r);
    EXPECT_EQ(Get32(r), 481 + n);
    EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 4 * (481 + n)), Get32(game::kDrawWords + 4 * (481 + n)),
                                Get32(game::kCloseWords + 4 * (481 + n))}),
              (std::vector<u32>{game::kStripUpdate, game::kTextStripDraw, game::kStripClose}));
    EXPECT_EQ(Get32(r + 0x54), strips[n].segments);
    EXPECT_EQ(Get32(r + 0x58), n);
    EXPECT_EQ((std::vector<u32>{Get32(r + 4), Get32(r + 0x48), Get32(r + 0x4C), Get32(r + 0x50), Get32(r + 0x5C)}),
              (std::vector<u32>(5, 0)));
    EXPECT_EQ((std::vector<u32>{Get8(r + 0x74), Get8(r + 0x75), Get8(r + 0x76)}), (std::vector<u32>{0, 0, 0}));
    // A record has room for four segments: the 16-byte colour blocks run from 0x08 up to 0x48, the
    // single bytes from 0x60 to 0x64 and the label words from 0x64 to 0x74, where the flags begin.
    for (u32 j = 0; j < strips[n].segments; ++j) {
      const float base = j % 2 == 0 ? 13.0f : 10.0f;  // colour 1 on even segments, 0 on odd ones
      EXPECT_EQ(GetVec(r + 0x08 + 16 * j), (std::vector<float>{base, base + 1, base + 2, 0.0f})) << j;
      EXPECT_EQ(Get32(r + 0x64 + 4 * j), strips[n].labels[j]);
      EXPECT_EQ(Get8(r + 0x60 + j), 0u);
    }
    if (strips[n].segments == 2) {
      EXPECT_EQ(Get32(r + 0x28), 0xEEEEEEEEu) << "segment 2's block is not written";
      EXPECT_EQ(Get32(r + 0x6C), 0xEEEEEEEEu);
      EXPECT_EQ(Get8(r + 0x62), 0xEEu);
    }
  }
  EXPECT_EQ(Get32(game::kStripTable + 28), 0u);
  EXPECT_EQ(heads.Count(game::kTextStripCreate), 4u + 6 * 2) << "one pass a segment";
}

TEST(TextStrips, HideShowAndTheCloseHandlerWaitForTheirFlags) {
  Rows rows({game::kHideStarts, game::kShowStarts, game::kStripClose, game::kHeapFree});
  StandIns stand_ins;
  stand_ins.Add(game::kFree);
  ClearObjects();
  Call(game::kHideStarts);
  Call(game::kShowStarts);  // no strip: nothing changes
  const u32 r = kBlocks;
  Poison(r, 0x84, 0);
  // Word 0 holds the slot, which is what the close handler is given. The strip sits in table entry
  // 3, so the lookups must go past the empty entries 0 to 2.
  Put32(r, 490);
  Put32(game::kStripTable + 12, r);
  Put32(game::kUpdateWords + 4 * 490, game::kStripUpdate);
  Call(game::kHideStarts);
  EXPECT_EQ(Get8(r + 0x74), 1u);
  Call(game::kShowStarts);
  EXPECT_EQ(Get8(r + 0x74), 0u);
  Call(game::kStripClose, {490});
  EXPECT_EQ(Get32(game::kStripTable + 12), r) << "no release request";
  Call(game::kStripClose, {491});  // no strip has slot 491
  Put8(r + 0x76, 1);
  Call(game::kStripClose, {490});
  EXPECT_EQ(Get32(game::kStripTable + 12), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 490), 0u);
  // A single free in total also proves that the two earlier close calls freed nothing.
  ASSERT_EQ(stand_ins.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kFree)[0].Arg(0), r);
}

// Two strips run through the frames of a menu.
class StripFrames : public ::testing::Test {
 protected:
  // Strip 0 is created first and so gets record 0 and slot 480; X, Alpha and the release checks
  // depend on that order.
  void SetUp() override {
    stand_ins_.Add(game::kAllocate, Blocks());
    stand_ins_.Add(game::kOpenSection);
    stand_ins_.Add(game::kCloseSection);
    stand_ins_.Add(game::kDrawText, StandIns::Returns(24));
    // The 52 bytes behind the first argument are kept with the call, so they can be read after the
    // frame. They reach past offset 0x31, the last one checked.
    stand_ins_.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 52)});
    stand_ins_.Add(game::kFree);
    ClearObjects();
    LayColours();
    // Strips 0 (two segments) and 1 (one segment).
    const u32 layout = 0x01100000;
    // Word 0 is the segment count, the words from 4 on are the colour of each segment, 0x14 is the
    // strip number, 0x18 on the labels and 0x28 on the font variants.
    PutRecord(layout, {U32(0, 2), U32(4, 1), U32(8, 0), U32(0x14, 0), U32(0x18, 0x440C00), U32(0x1C, 0x440C08),
                       U8(0x28, 0), U8(0x29, 1)});
    Call(game::kTextStripCreate, {layout});
    // The same layout address can be filled again because creation copied strip 0's values into
    // its own record.
    PutRecord(layout, {U32(0, 1), U32(0x14, 1), U32(0x18, 0x440C20)});
    Call(game::kTextStripCreate, {layout});
    // Row 2: strip 0 at 100.0, strip 1 at 300.0, a pair listing nothing; row 3: strip 1 only.
    PutVec(game::kStripPlacement + 48, {0.0f, 100.0f, 1.0f, 300.0f, 5.0f, 0.0f});
    // A row is three pairs of strip number and x, 24 bytes, so row 3 starts at 72. Strip 1 is
    // listed twice to show which pair wins, and the negative x of the last pair leaves strip 0
    // unlisted.
    PutVec(game::kStripPlacement + 72, {1.0f, 300.0f, 1.0f, 500.0f, 0.0f, -1.0f});
    Put32(game::kStripWidths, 200);
    PutF32(0x0043FD8C, 400.0f);  // entry threshold
    PutF32(0x0043FD90, 16.0f);   // fade-out step
    PutF32(0x0043FD94, 32.0f);   // fade-in step
    Put32(game::kExitWord, 0);
  }
  // Runs one menu frame. A layout of 0 or more is requested between the frame start and the
  // passes, so the update of the same frame already acts on it; -1 requests nothing.
  void Frame(i32 layout = -1) {
    Call(game::kFrameStart);
    if (layout >= 0) {
      Put32(game::kMenuWordE4, static_cast<u32>(layout));
      Put32(game::kSignal, 1);
    }
    for (const u32 pass : {game::kUpdatePass, game::kDrawPass, game::kClosePass}) Call(pass);
  }
  static float X(u32 n) { return GetF32(kBlocks + 0x100 * n + 0x48); }
  // Alpha is the fourth float of a segment's colour block: 0x08 + 12 = 0x14.
  static float Alpha(u32 n, u32 j = 0) { return GetF32(kBlocks + 0x100 * n + 0x14 + 16 * j); }

  Rows rows_{{game::kTextStripCreate, game::kSlotAllocate, game::kFrameStart, game::kUpdatePass, game::kDrawPass,
              game::kClosePass, game::kStripUpdate, game::kTextStripDraw, game::kStripClose, game::kHeapFree,
              game::kHideStarts, game::kShowStarts}};
  StandIns stand_ins_;
};

TEST_F(StripFrames, EnterQueueSlideFadeAndRelease) {
  Frame();
  EXPECT_EQ(X(0), 0.0f) << "idle until a layout lists it";
  EXPECT_EQ(Alpha(0), 0.0f);
  Frame(2);
  EXPECT_EQ(GetF32(kBlocks + 0x4C), 100.0f);
  EXPECT_EQ(GetF32(kBlocks + 0x50), 36.0f) << "(640 - 100) / 15";
  EXPECT_EQ(X(0), 604.0f);
  EXPECT_EQ(X(1), 804.0f) << "queued one width behind strip 0: 640 + 200, then a step of 36";
  EXPECT_EQ(Alpha(0, 0), 32.0f);
  EXPECT_EQ(Alpha(0, 1), 32.0f);
  std::vector<float> xs, alphas;
  // Frame(2) took the first step, so xs[0] is 568 after the second and xs[13] is 640 - 15 * 36 =
  // 100. The last pass shows that the strip stops there.
  for (int f = 0; f < 15; ++f) {
    Frame();
    xs.push_back(X(0));
    alphas.push_back(Alpha(0));
  }
  EXPECT_EQ(xs[13], 100.0f) << "15 equal steps in all";
  EXPECT_EQ(xs[14], 100.0f);
  // Strip 1 starts 200 further out but also travels 540, from 840 to 300, so both strips arrive
  // together.
  EXPECT_EQ(X(1), 300.0f);
  // The alpha gains 32 a frame and is capped at 128, reached in the fourth frame, long before the
  // slide ends.
  EXPECT_EQ((std::vector<float>(alphas.begin(), alphas.begin() + 4)),
            (std::vector<float>{64.0f, 96.0f, 128.0f, 128.0f}));
  // One count for the frame that listed the strip and 15 for the loop.
  EXPECT_EQ(Get32(kBlocks + 4), 16u);
  // Row 3 lists strip 1 only: strip 0 fades out where it is; strip 1 keeps its first pair.
  Frame(3);
  EXPECT_EQ(Get8(kBlocks + 0x75), 0u);
  EXPECT_EQ(Alpha(0), 112.0f);
  EXPECT_EQ(GetF32(kBlocks + 0x100 + 0x4C), 300.0f) << "the first listing pair counts";
  EXPECT_EQ(GetF32(kBlocks + 0x100 + 0x50), 0.0f);
  // Seven more steps of 16 take the alpha from 112 to 0.
  for (int f = 0; f < 7; ++f) Frame();
  EXPECT_EQ(Alpha(0), 0.0f);
  EXPECT_EQ(Get32(kBlocks + 4), 0u) << "idle: the counter back at 0";
  EXPECT_EQ(Get8(kBlocks + 0x76), 0u) << "no release while the menu goes on";
  // Menu exit: the idle strip asks for release and its close pass frees it; the showing one stays.
  Put32(game::kExitWord, 1);
  // One frame is enough, because the close pass runs after the update pass that makes the request.
  Frame();
  EXPECT_EQ(Get32(game::kStripTable), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 480), 0u);
  EXPECT_EQ(Get32(game::kStripTable + 4), kBlocks + 0x100);
  ASSERT_EQ(stand_ins_.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), kBlocks);
}

TEST_F(StripFrames, AFadingStripListedAgainEntersAnew) {
  Frame(2);
  for (int f = 0; f < 15; ++f) Frame();
  Frame(3);
  Frame();
  EXPECT_EQ(Alpha(0), 96.0f);
  EXPECT_EQ(X(0), 100.0f);
  // Strip 0 is partway through its fade, neither idle nor showing. Being listed again restarts the
  // slide from the right edge, while the alpha climbs from its present value, 96 + 32 = 128.
  Frame(2);
  EXPECT_EQ(X(0), 604.0f) << "back at 640.0, one step in";
  EXPECT_EQ(Alpha(0), 128.0f) << "the alpha goes on from where the fade left it";
  EXPECT_EQ(X(1), 300.0f) << "a showing strip keeps its place";
  EXPECT_EQ(GetF32(kBlocks + 0x100 + 0x50), 0.0f);
}

TEST_F(StripFrames, DrawsItsSegmentsAsOneLine) {
  Frame(2);
  // The two strips' draws: strip 0's two segments, then strip 1's one.
  const auto& draws = stand_ins_.Calls(game::kDrawText);
  ASSERT_EQ(draws.size(), 3u);
  // Joins four captured bytes into a word, low byte first, as the guest stores them.
  const auto f = [](const RecordedCall& c, u32 at) {
    u32 w = 0;
    for (u32 k = 0; k < 4; ++k) w |= static_cast<u32>(c.windows[0][at + k]) << (8 * k);
    return w;
  };
  EXPECT_EQ(Float(f(draws[0], 0)), 604.0f);
  EXPECT_EQ(Float(f(draws[1], 0)), 628.0f) << "x + the drawn width";
  EXPECT_EQ(Float(f(draws[0], 4)), 32.0f);
  EXPECT_EQ(Float(f(draws[0], 8)), 1.0f);
  EXPECT_EQ(Float(f(draws[0], 0x10)), 13.0f) << "segment 0: colour 1";
  EXPECT_EQ(Float(f(draws[1], 0x10)), 10.0f) << "segment 1: colour 0";
  // The word after the three colour components is the alpha, here a single fade-in step.
  EXPECT_EQ(Float(f(draws[0], 0x1C)), 32.0f);
  EXPECT_EQ(draws[0].windows[0][0x20], 0x48);
  EXPECT_EQ(draws[0].windows[0][0x24], 0);
  EXPECT_EQ(f(draws[0], 0x28), 0u);
  EXPECT_EQ(f(draws[0], 0x2C), 0x440C00u);
  EXPECT_EQ(f(draws[1], 0x2C), 0x440C08u);
  EXPECT_EQ(draws[1].windows[0][0x30], 1) << "segment 1's font variant";
  EXPECT_EQ(draws[0].windows[0][0x31], 1);
  // A section is opened for each strip, not for each segment: three texts, two sections.
  ASSERT_EQ(stand_ins_.Calls(game::kOpenSection).size(), 2u);
  EXPECT_EQ(Args(stand_ins_.Calls(game::kOpenSection)[0], 4), (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(stand_ins_.Calls(game::kCloseSection).size(), 2u);
  // Hidden: no section, no text; the update still runs.
  Call(game::kHideStarts);
  Frame();
  EXPECT_EQ(stand_ins_.Calls(game::kOpenSection).size(), 2u);
  EXPECT_EQ(stand_ins_.Calls(game::kDrawText).size(), 3u);
  // The hidden strip still took its step, 604 - 36, so it reappears where it would have been
  // anyway.
  EXPECT_EQ(X(0), 568.0f);
  Call(game::kShowStarts);
  Frame();
  EXPECT_EQ(stand_ins_.Calls(game::kDrawText).size(), 6u);
}

}  // namespace
}  // namespace zo2zori::testing
