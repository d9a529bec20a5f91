// Tests of the two-choice answer pictures F_0024FDA0 (generated/guest/lifted_017/0024e498.cpp):
// the gates, the packet through the real sprite writer read back by the independent decoder
// 0024e498_gif_decoder.py, the pulse of the selected picture and the fade, the calls and the
// frame. The sprite writer and the packet send are not translated yet: the send is a recording
// stand-in, the sprite writer a stand-in that writes its quadwords as the routine does.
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
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kRecord = 0x00500000, kRecordSize = 384;
constexpr u32 kPacket = 0x00600000;

// The fixture's panel: kind 1, phase 1, +65 = 3, fade 128, +4 = 120, +8 = 440, +12 = 160,
// +16 = 100, +24 = 440, backdrop top 104 and height 220; set-up sizes (64, 24) and (80, 32).
void LayExample(u8 choice, u8 counter) {
  // Poison goes in first, so a field that is not laid below holds 0x5A bytes and a read of it
  // would stand out in the results.
  Poison(kRecord, kRecordSize, 0x5A);
  PutF32(kRecord + 4, 120);
  PutF32(kRecord + 8, 440);
  PutF32(kRecord + 12, 160);
  PutF32(kRecord + 16, 100);
  PutF32(kRecord + 24, 440);
  PutF32(kRecord + 36, 104);
  PutF32(kRecord + 44, 220);
  Put8(kRecord + 64, 1);
  Put8(kRecord + 65, 3);
  Put8(kRecord + 66, 0);
  Put8(kRecord + 67, 1);
  Put8(kRecord + 68, choice);
  Put8(kRecord + 88, counter);
  Put32(kRecord + 124, 128);
  // The words are u, v, width, height and then the far corner: 16 + 64 = 80 and 32 + 24 = 56 here,
  // 100 + 80 = 180 and 40 + 32 = 72 for the right picture.
  PutWords(game::kLeftPicture, {16, 32, 64, 24, 80, 56, 0, 0});
  PutWords(game::kRightPicture, {100, 40, 80, 32, 180, 72, 0, 0});
  PutF32(game::kLeftDepth, 1000.0f);
  // The fraction tells two stages apart: the sprite writer must receive 1200.75, while the packet
  // must hold the whole number 1200.
  PutF32(game::kRightDepth, 1200.75f);
  // Index 1 selects the second start word, so the packet must appear at kPacket; the first start
  // points elsewhere to expose a wrong choice.
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts + 4, kPacket);
  Put32(game::kBufferStarts, 0x00610000);
  Poison(kPacket, 512, 0xEE);
}

struct PictureRun {
  Rows rows{{game::kDrawIcon}};
  StandIns s;
  PictureRun() {
    s.Add(game::kSpriteWriter, panel::SpriteWriter);
    s.Add(game::kSender);
    s.Strict({game::kDrawIcon});
  }
  lifted::Context Call() {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kDrawIcon);
    return ctx;
  }
};

// The decoded packet: the header, then two sprites, with XYZ2 as the sprite writer places a
// corner: X = (x + 1728) x 16, Y = (y x 0.5 + 1936) x 16.
std::string Expected(const std::vector<u32>& left, const std::vector<u32>& right, u32 lx, u32 ly0, u32 lx1, u32 ly1,
                     u32 rx, u32 ry0, u32 rx1, u32 ry1) {
  auto rgba = [](const std::vector<u32>& c) {
    return "rgbaq " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + " " +
           std::to_string(c[3]) + "\n";
  };
  auto xyz = [](u32 x, u32 y, u32 z) {
    return "xyz2 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
  };
  // Eighteen quadwords in all: a tag and four register writes make 5, the second tag makes 6, and
  // two sprites of two corners, with three quadwords to a corner, add 12.
  return "gif 4 0 0 0x0 0 1\n"
         "ad 0x47 0x30003 0x0\n"
         "ad 0x42 0x48 0x0\n"
         "ad 0x14 0x0 0x0\n"
         "ad 0x6 0x21312bb0 0x80079106\n"
         "gif 4 1 1 0x156 0 3\n"
         "uv 16 32\n" + rgba(left) + xyz(lx, ly0, 1000) +
         "uv 80 56\n" + rgba(left) + xyz(lx1, ly1, 1000) +
         "uv 100 40\n" + rgba(right) + xyz(rx, ry0, 1200) +
         "uv 180 72\n" + rgba(right) + xyz(rx1, ry1, 1200) + "end 18\n";
}

// Left picture at (140, 290) size (64, 24); right at (420, 286) size (80, 32).
constexpr u32 kLX = (140 + 1728) * 16, kLY = (145 + 1936) * 16, kLX1 = (204 + 1728) * 16, kLY1 = (157 + 1936) * 16;
// Screen y is halved before scaling, so 286 gives 143 and the height of 32 adds 16, which makes
// 159. Both pictures are centred on y = 302: 290 + 12 on the left, 286 + 16 on the right.
constexpr u32 kRX = (420 + 1728) * 16, kRY = (143 + 1936) * 16, kRX1 = (500 + 1728) * 16, kRY1 = (159 + 1936) * 16;

// Checks colours, positions, call registers and memory limits in one pass. At counter 30 the
// selected picture has alpha 204 and the other 128; at fade 64 both have 64, so the pulse no
// longer shows.
TEST(AnswerPictures, PacketOfTheFixturesPanel) {
  struct Case {
    const char* name;
    u8 choice;
    u32 fade;
    std::vector<u32> left, right;
  };
  const Case cases[] = {
      {"first choice", 0, 128, {255, 160, 144, 204}, {48, 64, 64, 128}},
      {"second choice", 1, 128, {64, 48, 40, 128}, {128, 180, 200, 204}},
      {"choice 7 as 1", 7, 128, {64, 48, 40, 128}, {128, 180, 200, 204}},
      {"fading", 0, 64, {255, 160, 144, 64}, {48, 64, 64, 64}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    PictureRun run;
    LayExample(k.choice, 30);
    // Has to follow LayExample, which writes a fade of 128 to the same word.
    Put32(kRecord + 124, k.fade);
    // Taken after the last write to the record, so a difference found later comes from the call.
    MemorySnapshot record({{kRecord, kRecordSize}});
    const lifted::Context ctx = run.Call();
    EXPECT_EQ(panel::DecodedPacket(kPacket, 18), Expected(k.left, k.right, kLX, kLY, kLX1, kLY1, kRX, kRY, kRX1, kRY1));
    // Nothing past the 18 quadwords; the record untouched.
    for (u32 w : GetWords(kPacket + 288, 32)) EXPECT_EQ(w, 0xEEEEEEEEu);
    EXPECT_EQ(record.Describe(), "");
    const auto& sends = run.s.Calls(game::kSender);
    ASSERT_EQ(sends.size(), 1u);
    // The send receives the address just past the packet: 18 quadwords x 16 bytes = 288.
    EXPECT_EQ(sends[0].Arg(0), kPacket + 288);
    EXPECT_EQ(sends[0].Ra(), 0x00250130u);
    EXPECT_EQ(sends[0].Sp(), kTestSp - 64);
    const auto& sprites = run.s.Calls(game::kSpriteWriter);
    ASSERT_EQ(sprites.size(), 2u);
    // The first sprite follows the six quadwords of set-up and tag, and the second starts 96 bytes
    // after it.
    EXPECT_EQ(sprites[0].Arg(0), kPacket + 96);
    EXPECT_EQ(sprites[0].Arg(1), game::kLeftPicture);
    EXPECT_EQ(sprites[0].Arg(2), kTestSp - 64);
    EXPECT_EQ(sprites[0].Ra(), 0x00250008u);
    EXPECT_EQ(sprites[0].fpr[4], Bits(1000.0f));
    EXPECT_EQ(sprites[1].Arg(0), kPacket + 192);
    EXPECT_EQ(sprites[1].Arg(1), game::kRightPicture);
    EXPECT_EQ(sprites[1].Ra(), 0x00250128u);
    EXPECT_EQ(sprites[1].fpr[4], Bits(1200.75f));
    EXPECT_EQ(std::vector<u32>(sprites[1].fpr.begin(), sprites[1].fpr.begin() + 4),
              (std::vector<u32>{Bits(420), Bits(286), Bits(80), Bits(32)}));
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  }
}

TEST(AnswerPictures, PulseOfTheSelectedPicture) {
  // The expected alphas follow a triangle between 128 and 255 with its peak at 50. Counter 30
  // gives 128 + 30 x 127 / 50 = 204.2, cut to 204; counter 75 gives 255 - 25 x 127 / 50 = 191.5,
  // cut to 191.
  const u32 counters[][2] = {{0, 128}, {30, 204}, {50, 255}, {51, 252}, {75, 191}, {99, 130}};
  for (const auto& k : counters) {
    SCOPED_TRACE(k[0]);
    ResetRuntime();
    PictureRun run;
    LayExample(0, static_cast<u8>(k[0]));
    run.Call();
    // Skips the sprite's UV quadword (16 bytes) and three colour words (12 bytes) to reach alpha.
    // The unselected picture below must stay at 128 for all counters tried.
    EXPECT_EQ(Get32(kPacket + 96 + 16 + 12), k[1]);
    EXPECT_EQ(Get32(kPacket + 192 + 16 + 12), 128u);
  }
}

// Starts from a record that draws and changes one field per case. Negative zero and a denormal
// size count as zero, but a width of -440 (0xC3DC0000) still draws, so the size gate is not a test
// of sign.
TEST(AnswerPictures, GatesDrawNothing) {
  struct Case {
    const char* name;
    u32 offset;
    u32 value;
    int width;  // 1, 4 (byte, word)
    bool drawn;
  };
  const Case cases[] = {
      {"phase 0", 64, 0, 1, false},
      {"phase 1 with a delay", 66, 5, 1, false},
      {"width 0.0", 8, 0, 4, false},
      {"width -0.0", 8, 0x80000000, 4, false},
      {"height denormal", 12, 0x00000001, 4, false},
      {"finished counter 0", 65, 0, 1, false},
      {"kind 0", 67, 0, 1, false},
      {"kind 3", 67, 3, 1, false},
      {"phase 2", 64, 2, 1, true},
      {"phase 255", 64, 255, 1, true},
      {"negative width", 8, 0xC3DC0000, 4, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    PictureRun run;
    LayExample(0, 30);
    if (k.width == 1) {
      Put8(kRecord + k.offset, static_cast<u8>(k.value));
    } else {
      Put32(kRecord + k.offset, k.value);
    }
    const lifted::Context ctx = run.Call();
    EXPECT_EQ(run.s.Calls(game::kSender).size(), k.drawn ? 1u : 0u);
    // The first packet word keeps its poison when a gate closes, which proves that the header is
    // not written before the gates have been passed.
    EXPECT_EQ(Get32(kPacket) == 0xEEEEEEEEu, !k.drawn);
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  }
  // Phase 2 draws also with a delay.
  ResetRuntime();
  PictureRun run;
  LayExample(0, 30);
  Put8(kRecord + 64, 2);
  Put8(kRecord + 66, 5);
  run.Call();
  EXPECT_EQ(run.s.Calls(game::kSender).size(), 1u);
}

TEST(AnswerPictures, LoopHeadOnlyOnThePhaseOnePath) {
  for (u8 phase : {u8{1}, u8{2}}) {
    ResetRuntime();
    PictureRun run;
    LayExample(0, 30);
    Put8(kRecord + 64, phase);
    lifted::Context ctx = NewGuestContext();
    // Attached to the context before the call so that it can record the heads passed;
    // PictureRun::Call makes its own context, so the call is spelled out here.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kDrawIcon);
    EXPECT_EQ(heads.Count(0x0024FDF0), phase == 1 ? 1u : 0u);
  }
}

}  // namespace
