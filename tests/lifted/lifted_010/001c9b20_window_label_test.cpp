// The setup window label panel at its interface: the 176-byte record and its window layout over
// poison byte for byte, the tail call into the window constructor, the refusals, the update frame
// by frame as a table of states, and the draw's eleven texts as the text drawer receives them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Writes the value in host byte order at any alignment; the caller keeps offset + 4 within the
// image.
void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

TEST(WindowLabel, CreationFillsTheRecordAndMakesTheWindow) {
  Rows rows({game::kLabelCreate});
  StandIns s;
  FixtureHeap heap;
  const u32 r = heap.Alloc(176);
  Poison(r, 176, 0xCD);
  Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
  const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}});
  s.Add(game::kSlotAllocate, StandIns::Returns(79));
  s.Add(game::kAllocate, StandIns::Returns(r));
  s.Add(game::kBorderedWindow);
  const CallResult res = Call(game::kLabelCreate, {});
  std::vector<u8> b(176, 0xCD);
  // Pairs of record offset and float value. The offsets are stored as floats as well, which is
  // exact for numbers this small, and are cast back below.
  const float text[][2] = {{0, 376}, {4, 232}, {8, 1}, {16, 210}, {20, 210}, {24, 210}, {28, 0}, {156, 232}};
  for (const auto& t : text) Word(b, static_cast<u32>(t[0]), Bits(t[1]));
  b[32] = 0x48;
  b[36] = 0;
  Word(b, 40, 0);
  b[48] = 0;
  b[49] = 1;
  // Fourteen consecutive floats from +64 to +119; the integer words and two bytes that follow
  // continue the same block.
  const float layout[] = {368, 224, 624, 376, 16, 16, 5, 50, 2, 99, 119, 64, 1, -1};
  for (u32 k = 0; k < 14; ++k) Word(b, 64 + 4 * k, Bits(layout[k]));
  Word(b, 64 + 56, 0xFFFFFFFF);
  Word(b, 64 + 60, 0xFFFFFFFF);
  Word(b, 64 + 64, 78);
  Word(b, 64 + 68, 1);
  Word(b, 64 + 72, 0xFFFFFFFF);
  b[64 + 76] = 2;
  b[64 + 77] = 0xFF;
  Word(b, 144, 0);
  Word(b, 148, 79);
  Word(b, 152, 0);
  b[160] = 0;
  b[161] = 1;
  EXPECT_EQ(GetBytes(r, 176), b);
  EXPECT_EQ(Get32(game::kWindowLabelWord), r);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 79), game::kLabelUpdate1CB6C8);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 79), game::kLabelDraw1CB818);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 79), 0x001CB938u);
  // 316 is 4 x 79: one entry in each of the three slot arrays may change and nothing else in the
  // range.
  EXPECT_EQ(before.ChangesOutside(
                {{game::kUpdateWords + 316, 4}, {game::kDrawWords + 316, 4}, {game::kCloseWords + 316, 4}}),
            "");
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kBorderedWindow}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 79u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 176u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  const RecordedCall& window = s.Calls(game::kBorderedWindow)[0];
  EXPECT_EQ(window.Arg(0), r + 64);
  // The constructor returns directly to creation's caller, with creation's own stack frame already
  // released.
  EXPECT_EQ(window.Ra(), kReturnSentinel);
  EXPECT_EQ(window.Sp(), static_cast<u32>(res.ctx.gpr[lifted::kSp]));
}

TEST(WindowLabel, CreationRefusesAFailedClaimAndAnEmptyHeap) {
  Rows rows({game::kLabelCreate});
  // With 0xFFFFFFFF creation stops before it asks for memory; with 79 it goes on and stops at the
  // allocator's 0, before the window constructor.
  for (u32 claim : {0xFFFFFFFFu, 79u}) {
    SCOPED_TRACE(claim);
    StandIns s;
    Poison(game::kUpdateWords - 16, 0x1810, 0xEE);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 316, 0);
    Put32(game::kWindowLabelWord, 0);
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1810}, {game::kWindowLabelWord, 4}});
    s.Add(game::kSlotAllocate, StandIns::Returns(claim));
    s.Add(game::kAllocate, StandIns::Returns(0));
    s.Add(game::kBorderedWindow);
    Call(game::kLabelCreate, {});
    if (claim == 79) {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    } else {
      EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate}));
    }
    EXPECT_EQ(before.ChangesOutside({}), "");
  }
}

// Closing wins over the fade-in: with a request pending, 40 goes down to 24 rather than up to 48.
// A dialog freezes triangle, fade-in and count, yet a nonzero kDecided still fades out beneath it,
// and finished is set in the frame that finds or brings the alpha to 0.
TEST(WindowLabel, UpdateFrameTable) {
  Rows rows({game::kLabelUpdate1CB6C8});
  struct State {
    u32 close_request;
    u8 finished;
    float alpha;
    u32 frames;
  };
  struct Case {
    const char* what;
    u64 pad;
    u8 dialog;
    u32 decided;
    State before, after;
  };
  constexpr u64 kTriangle = 0x10000000, kConfirm = 0x20000000;
  const Case cases[] = {
      {"triangle on the first frame ignored", kTriangle, 0, 0, {0, 0, 0, 0}, {0, 0, 8, 1}},
      {"triangle later fades out", kTriangle, 0, 0, {0, 0, 128, 4}, {1, 0, 112, 5}},
      {"triangle with confirm: fade-in goes on", kTriangle | kConfirm, 0, 0, {0, 0, 40, 4}, {0, 0, 48, 5}},
      {"fade-in clamps at 128", 0, 0, 0, {0, 0, 124, 4}, {0, 0, 128, 5}},
      {"fade-in keeps 128", 0, 0, 0, {0, 0, 128, 4}, {0, 0, 128, 5}},
      {"dialog: triangle, fade-in and count stand", kTriangle, 1, 0, {0, 0, 40, 4}, {0, 0, 40, 4}},
      {"decided from alpha 0 finishes at once, under a dialog", 0, 1, 3, {0, 0, 0, 4}, {0, 1, 0, 4}},
      {"close request during the fade-in", 0, 0, 0, {1, 0, 40, 4}, {1, 0, 24, 5}},
      {"count stops at 1000000", 0, 0, 0, {0, 0, 128, 999999}, {0, 0, 128, 1000000}},
      {"count at 1000000 stays", 0, 0, 0, {0, 0, 128, 1000000}, {0, 0, 128, 1000000}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    FixtureHeap heap;
    // The step of the fade-out, 128 to 112 in one frame; the next word is the step of the fade-in,
    // 40 to 48, with 124 + 8 held at 128.
    PutF32(0x0043FBF0, 16.0f);
    PutF32(0x0043FBF4, 8.0f);
    const u32 r = heap.Alloc(176);
    Poison(r, 176, 0xCD);
    Put32(r + 152, t.before.close_request);
    Put8(r + 160, t.before.finished);
    // Set to 1 as creation leaves it. The byte is missing from the allowed ranges below, so the
    // update must not touch it.
    Put8(r + 161, 1);
    PutF32(r + 28, t.before.alpha);
    Put32(r + 144, t.before.frames);
    Put32(game::kWindowLabelWord, r);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put32(game::kDecided, t.decided);
    const MemorySnapshot before({{r, 176}});
    Call(game::kLabelUpdate1CB6C8, {79});
    EXPECT_EQ(Get32(r + 152), t.after.close_request);
    EXPECT_EQ(Get8(r + 160), t.after.finished);
    EXPECT_EQ(GetF32(r + 28), t.after.alpha);
    EXPECT_EQ(Get32(r + 144), t.after.frames);
    EXPECT_EQ(before.ChangesOutside({{r + 28, 4}, {r + 144, 4}, {r + 152, 4}, {r + 160, 1}}), "");
  }
}

// The routine moves a single record from text to text, so every call passes the same address r.
// The positions can be told apart only because the first 48 bytes are captured at the moment of
// each call.
TEST(WindowLabel, DrawsEightLabelsAndTheShortTextOnLines2To4) {
  Rows rows({game::kLabelDraw1CB818});
  StandIns s;
  s.Add(game::kOpenSection);
  s.Add(game::kCloseSection);
  s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 48)});
  s.Add(game::kDrawText);
  FixtureHeap heap;
  const u32 r = heap.Alloc(176);
  Poison(r, 176, 0xCD);
  PutF32(r + 0, 376.0f);
  PutF32(r + 156, 232.0f);
  PutF32(0x0043FBF8, 500.0f);
  Put32(game::kWindowLabelWord, r);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {79});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kLabelDraw1CB818);
  struct Text {
    float x, y;
    u32 ptr, ra;
  };
  std::vector<Text> expected;
  // Lines are 16 apart, with 8 more after the second and the fifth: 248 to 272 and 304 to 328.
  const float y[] = {232, 248, 272, 288, 304, 328, 344, 360};
  for (u32 i = 0; i < 8; ++i) {
    expected.push_back({376, y[i], 0x003FF464 + 44 * i, game::kLabelDraw1CB818 + 24});
    if (i >= 2 && i <= 4) expected.push_back({500, y[i], 0x00440AE8, game::kLabelDraw1CB818 + 32});
  }
  const auto& calls = s.Calls(game::kDrawText);
  // Must hold before the loop, which indexes both lists with k.
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    const std::vector<u8>& w = calls[k].windows[0];
    // Builds the word from little-endian bytes. The text pointer at +44 is the last word of the
    // 48-byte window.
    auto word = [&w](u32 o) { return u32{w[o]} | u32{w[o + 1]} << 8 | u32{w[o + 2]} << 16 | u32{w[o + 3]} << 24; };
    EXPECT_EQ(Float(word(0)), expected[k].x);
    EXPECT_EQ(Float(word(4)), expected[k].y);
    EXPECT_EQ(word(44), expected[k].ptr);
    EXPECT_EQ(calls[k].Ra(), expected[k].ra);
    EXPECT_EQ(calls[k].Arg(0), r);
  }
  // The short texts are drawn at 500, so x has to be put back to 376 before the next label, and it
  // stands there at the end too.
  EXPECT_EQ(GetF32(r + 0), 376.0f);
  // The y left behind is one step past the last line: 232 + 8 x 16 + 2 x 8 = 376.
  EXPECT_EQ(GetF32(r + 4), 376.0f) << "eight lines down";
  EXPECT_EQ(s.Order().front(), game::kOpenSection);
  EXPECT_EQ(s.Order().back(), game::kCloseSection);
  EXPECT_EQ(s.Calls(game::kOpenSection)[0].Arg(1), 0x30000u);
  // One loop head for each line; the three short texts add no passes of their own.
  EXPECT_EQ(heads.Heads(), std::vector<u32>(8, game::kLabelDraw1CB818));
}

}  // namespace
}  // namespace zo2zori::testing
