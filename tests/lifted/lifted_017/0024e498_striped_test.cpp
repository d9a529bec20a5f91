// Tests of the striped box drawer F_00250600 (generated/guest/lifted_017/0024e498.cpp): the
// stripes, their sprites and packets for worked boxes, the blended and opaque set-ups, the gates,
// the frame and the loop heads. The sprite writer is a stand-in that writes its quadwords as the
// routine does; the packet send a stand-in that flips the buffer index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_017/0024e498_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRecord = 0x00500000, kSize = 128;
constexpr u32 kBuffer1 = 0x00600000, kBuffer0 = 0x00610000;

// The box is four floats at +0, the stripe height u is at +36, and the two stripe colours are the
// quadwords at +48 and +64. The defaults, phase 2 with finished 3, pass the gates and give the
// opaque set-up.
void LayBox(float x, float y, float w, float h, float u, u8 phase = 2, u8 finished = 3) {
  Poison(kRecord, kSize, 0x5A);
  PutVec(kRecord, {x, y, w, h});
  Put8(kRecord + 32, phase);
  Put8(kRecord + 33, finished);
  Put8(kRecord + 34, 0);
  PutF32(kRecord + 36, u);
  PutWords(kRecord + 48, {5, 99, 119, 128, 2, 77, 99, 100});
  PutF32(game::kStripedDepth, 2048.0f);
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer1, 0x400, 0xEE);
  Poison(kBuffer0, 0x400, 0xEE);
  // Gives the five set-ups, 32 bytes apart, different UVs so that a packet shows which one was
  // used. Number 1, for example, runs from (1, 2) to (9, 10).
  for (u32 k = 0; k < 5; ++k) PutWords(game::kTopEdge + 32 * k, {k, 2 * k, 0, 0, k + 8, 2 * k + 8, 0, 0});
}

struct Drawer {
  Rows rows{{game::kStriped}};
  StandIns s;
  Drawer() {
    s.Add(game::kSpriteWriter, panel::SpriteWriter);
    // Without this flip all stripes would land in one buffer, and the alternating addresses
    // expected from Sends would not appear.
    s.Add(game::kSender, [](lifted::Context&) { Put32(game::kBufferIndex, Get32(game::kBufferIndex) ^ 1); });
    s.Capture(game::kSpriteWriter, {StandIns::AtRegister(lifted::kSp, 64, 176)});
    s.Strict({game::kStriped});
  }
  lifted::Context Call() {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kStriped);
    return ctx;
  }
  // Collects the end address passed to each send, in call order, and checks on the way that they
  // all return to the same place.
  std::vector<u32> Sends() const {
    std::vector<u32> out;
    for (const RecordedCall& call : s.Calls(game::kSender)) {
      EXPECT_EQ(call.Ra(), 0x00250A60u);
      out.push_back(static_cast<u32>(call.Arg(0)));
    }
    return out;
  }
};

// Height 20 with stripe height 8 gives stripes of 8, 8 and 4. The top edge takes one line from the
// first and the bottom edge one from the last, which leaves side and middle pieces 7, 8 and 3
// high.
TEST(StripedBox, ThreeStripesOfAHandWorkedBox) {
  Drawer d;
  LayBox(100, 50, 60, 20, 8);
  const lifted::Context ctx = d.Call();
  std::vector<std::string> sprites;
  for (const RecordedCall& call : d.s.Calls(game::kSpriteWriter)) {
    char b[120];
    std::snprintf(b, sizeof b, "%x %x %g %g %g %g", static_cast<u32>(call.Arg(1)), call.Ra(), Float(call.fpr[0]),
                  Float(call.fpr[1]), Float(call.fpr[2]), Float(call.fpr[3]));
    sprites.push_back(b);
  }
  // Fields are set-up address, return address, x, y, width and height. The sides are 1 wide at x
  // 100 and 159, so the middle starts at 101 and is 60 - 2 = 58 wide. The last stripe draws the
  // bottom edge at 50 + 20 - 1 = 69 before its sides.
  EXPECT_EQ(sprites, (std::vector<std::string>{
                         "4274b0 250890 100 50 60 1", "4274f0 2508b4 100 51 1 7", "427510 2508e4 159 51 1 7",
                         "427530 250a58 101 51 58 7", "4274f0 2509f4 100 58 1 8", "427510 250a28 159 58 1 8",
                         "427530 250a58 101 58 58 8", "4274d0 250978 100 69 60 1", "4274f0 2509f4 100 66 1 3",
                         "427510 250a28 159 66 1 3", "427530 250a58 101 66 58 3"}));
  // Each end is the buffer start plus a 16-byte tag and 96 bytes per sprite; the first also has
  // the 80-byte header. The ends are thus 480, 304 and 400 bytes into their buffers.
  EXPECT_EQ(d.Sends(), (std::vector<u32>{kBuffer1 + 80 + 16 + 4 * 96, kBuffer0 + 16 + 3 * 96, kBuffer1 + 16 + 4 * 96}));
  // Stripe 1's packet: its tag, then colour 2 in every sprite; stripe 2 in the first buffer again.
  EXPECT_EQ(GetWords(kBuffer0, 4), (std::vector<u32>{0x8006, 0x308B4000, 0x513, 0}));
  for (u32 k = 0; k < 3; ++k) {
    // A sprite's colour quadword follows its UV quadword, hence the extra 16. The middle stripe
    // takes the second colour, and the third returns to the first colour, as checked below.
    EXPECT_EQ(GetWords(kBuffer0 + 16 + 96 * k + 16, 4), (std::vector<u32>{2, 77, 99, 100}));
  }
  // The third stripe has overwritten the header here, so its own tag is at the buffer start. The
  // low bits of 0x8008 count eight corners, two for each of four sprites; the middle stripe's
  // 0x8006 counts six for three.
  EXPECT_EQ(GetWords(kBuffer1, 4), (std::vector<u32>{0x8008, 0x308B4000, 0x513, 0}));
  EXPECT_EQ(GetWords(kBuffer1 + 32, 4), (std::vector<u32>{5, 99, 119, 128}));
  // The bottom edge's UV and corners: set-up 0x4274d0 at (100, 69), 60 x 1.
  EXPECT_EQ(GetWords(kBuffer1 + 16, 4), (std::vector<u32>{1, 2, 0, 0}));
  // The y term uses 69 x 8 because y is halved and then multiplied by 16. The far corner adds the
  // size: x 100 + 60 = 160, y 69 + 1 = 70.
  EXPECT_EQ(GetWords(kBuffer1 + 48, 4), (std::vector<u32>{(100 + 1728) * 16, 1936 * 16 + 69 * 8, 2048, 0}));
  EXPECT_EQ(GetWords(kBuffer1 + 96, 4), (std::vector<u32>{(160 + 1728) * 16, 1936 * 16 + 70 * 8, 2048, 0}));
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  // Three sends flip the index 1, 0, 1, 0.
  EXPECT_EQ(Get32(game::kBufferIndex), 0u);
  // f20-f26 saved at sp + 176, + 184, ... as the call saw them.
  const std::vector<u8>& saved = d.s.Calls(game::kSpriteWriter)[0].windows[0];
  for (u32 f = 0; f < 7; ++f) {
    u32 word;
    std::memcpy(&word, saved.data() + 8 * f, 4);
    EXPECT_EQ(word, FloatCanary(20 + f)) << "f" << 20 + f;
  }
}

// The phase and finished bytes act as one 16-bit value: 1 and 2 select blending, so finished must
// be 0. Phase 2 with finished 1 reads as 0x0102 and is opaque, as is phase 3.
TEST(StripedBox, HeaderBlendedOrOpaque) {
  struct Case {
    u8 phase, finished;
    u64 alpha;
    u32 prim;
  };
  const Case cases[] = {{1, 0, 0x48, 0x30AB4000}, {2, 0, 0x48, 0x30AB4000}, {1, 4, 0x46, 0x308B4000},
                        {3, 0, 0x46, 0x308B4000}, {2, 1, 0x46, 0x308B4000}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.phase) + " " + std::to_string(k.finished));
    ResetRuntime();
    Drawer d;
    LayBox(100, 50, 60, 8, 8, k.phase, k.finished);
    d.Call();
    EXPECT_EQ(GetWords(kBuffer1, 4), (std::vector<u32>{4, 0x10000000, 0xE, 0}));
    // The set-up is read as 64-bit pairs, a value followed by its register number.
    EXPECT_EQ(Get64(kBuffer1 + 16), 0x30003u);
    EXPECT_EQ(Get64(kBuffer1 + 24), 0x47u);
    EXPECT_EQ(Get64(kBuffer1 + 32), k.alpha);
    EXPECT_EQ(Get64(kBuffer1 + 40), 0x42u);
    EXPECT_EQ(Get64(kBuffer1 + 48), 0u);
    EXPECT_EQ(Get64(kBuffer1 + 56), 0x14u);
    EXPECT_EQ(Get64(kBuffer1 + 64), 0x8007908621412B30u);
    EXPECT_EQ(Get64(kBuffer1 + 72), 6u);
    EXPECT_EQ(GetWords(kBuffer1 + 80, 4), (std::vector<u32>{0x8008, k.prim, 0x513, 0}));
    // One stripe (H = U): the first stripe alone, no bottom edge.
    EXPECT_EQ(d.s.Calls(game::kSpriteWriter).size(), 4u);
    EXPECT_EQ(d.Sends(), std::vector<u32>({kBuffer1 + 96 + 4 * 96}));
  }
}

TEST(StripedBox, StripeCountsAndSkippedStripes) {
  {
    // H = 10, U = 3.5: four stripes, the last with rem = -0.5 is not drawn.
    Drawer d;
    // The third stripe starts at 50 + 2 x 3.5 = 57 and keeps its full height of 3.5. Four sprites
    // for the first stripe and three for each of the next two make ten; the bottom edge belongs to
    // the undrawn fourth.
    LayBox(100, 50, 60, 10, 3.5f);
    d.Call();
    ASSERT_EQ(d.s.Calls(game::kSpriteWriter).size(), 10u);
    const RecordedCall& last = d.s.Calls(game::kSpriteWriter)[9];
    EXPECT_EQ(Float(last.fpr[1]), 57.0f);
    EXPECT_EQ(Float(last.fpr[3]), 3.5f);
    EXPECT_EQ(d.Sends().size(), 3u);
    for (const RecordedCall& call : d.s.Calls(game::kSpriteWriter)) EXPECT_NE(call.Arg(1), game::kBottomEdge);
  }
  {
    // H = 0.5: no stripe; the header stays unsent, the index unchanged.
    ResetRuntime();
    Drawer d;
    LayBox(100, 50, 60, 0.5f, 8);
    const lifted::Context ctx = d.Call();
    EXPECT_TRUE(d.s.Order().empty());
    // The first header word is present although nothing was sent, so the header is written before
    // the stripes are counted out.
    EXPECT_EQ(Get32(kBuffer1), 4u);
    EXPECT_EQ(Get32(game::kBufferIndex), 1u);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x0301u);  // the 16-bit phase value minus 1
  }
}

// A delay holds back phase 1 alone among the phases tried with one; 2 and 7 draw regardless.
// Negative zero and denormal heights count as zero.
TEST(StripedBox, GatesDrawNothing) {
  struct Case {
    const char* name;
    u8 phase, delay;
    float w, h;
    bool drawn;
  };
  // clang-format off
  const Case cases[] = {
      {"phase 0", 0, 0, 60, 20, false},      {"phase 1 with a delay", 1, 3, 60, 20, false},
      {"phase 2 with a delay", 2, 3, 60, 20, true}, {"phase 7 with a delay", 7, 3, 60, 20, true},
      {"width 0", 2, 0, 0, 20, false},       {"height -0", 2, 0, 60, -0.0f, false},
      {"height denormal", 2, 0, 60, 1e-40f, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Drawer d;
    LayBox(100, 50, k.w, k.h, 8, k.phase);
    // Follows LayBox, which clears the delay byte, and precedes the snapshot so that this write is
    // not reported as a change.
    Put8(kRecord + 34, k.delay);
    MemorySnapshot memory({{kRecord, kSize}});
    d.Call();
    EXPECT_EQ(d.s.Calls(game::kSender).empty(), !k.drawn);
    EXPECT_EQ(Get32(kBuffer1) == 0xEEEEEEEEu, !k.drawn);
    EXPECT_EQ(memory.Describe(), "");
  }
}

TEST(StripedBox, LoopHeads) {
  Drawer d;
  LayBox(100, 50, 60, 20, 8, 1, 0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kStriped);
  // The order matters as well as the count. 0x002507E8 appears three times, matching the three
  // stripes of this 20-high box.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00250670, 0x002507E8, 0x00250A50, 0x002507E8, 0x002507E8, 0x002509E0}));
}

// A stripe height of 0.5 must end in an exception, so Dispatch is called directly inside the
// assertion.
TEST(StripedBox, StripeHeightBelowOneStopsTheRun) {
  Drawer d;
  LayBox(100, 50, 60, 20, 0.5f);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_ANY_THROW(zo2zori::Dispatch(ctx, game::kStriped));
}

}  // namespace
