// Tests of the save and load screen gauge's box, bar frame and number drawer F_00251FE8
// (generated/guest/lifted_017/00250b70.cpp): each sprite's set-up and rectangle against the
// independent model beside it (00250b70_frame_model.py), the packet's set-up and tag words, the
// hidden cases, the send, the number's formatting and drawing calls with their registers, for
// both of the screens' record addresses. The sprite writer, the send, the print and the text
// drawer are recording stand-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kBuffer0 = 0x70000000, kBuffer1 = 0x70001000;
constexpr u32 kWorkArea = 0x00600000;
constexpr u32 kRecords[] = {kWorkArea + 0x46F0, kWorkArea + 0x4760};
// Return addresses in call order, so entry i belongs to sprite i. A gauge drawn with fewer than 13
// sprites is checked against the first entries.
const u32 kSpriteReturns[] = {0x252268, 0x2522A0, 0x2522CC, 0x252304, 0x252334, 0x252370, 0x2523BC,
                              0x252400, 0x25243C, 0x252460, 0x252484, 0x2524B0, 0x2524F0};

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/00250b70_frame_model.py";

// The ten floats feed both the model and the record. State, delay and rest go to the record alone,
// and drawn says whether the gates let the case through.
struct Case {
  const char* name;
  float f[10];  // x y w h final_width final_height bar_left inset length least
  int state, delay, rest;
  bool drawn;
};

const Case kCases[] = {
    {"at rest, final size", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 9, true},
    {"opening", {230.5f, 44.25f, 101.3f, 13.7f, 208, 24, 16, 8, 129, 10}, 1, 0, 0, true},
    {"closing", {210, 41, 150, 20, 208, 24, 16, 8, 129, 10}, 2, 0, 0, true},
    {"state 1 at rest", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 1, 0, 1, true},
    {"below least height", {204, 40, 208, 9.5f, 208, 24, 16, 8, 129, 10}, 3, 0, 0, true},
    {"least 0", {204, 40, 208, 24, 208, 24, 16, 8, 129, 0}, 3, 0, 0, true},
    {"short bar", {204, 40, 6, 24, 208, 24, 16, 8, 129, 10}, 2, 0, 0, true},
    {"bar of exactly 4.0", {204, 40, 208, 24, 208, 24, 16, 8, 4, 10}, 3, 0, 0, true},
    {"state 0", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 0, 0, 0, false},
    {"state 1 with delay", {204, 40, 208, 24, 208, 24, 16, 8, 129, 10}, 1, 2, 0, false},
    {"zero width", {204, 40, 0, 24, 208, 24, 16, 8, 129, 10}, 3, 0, 0, false},
    {"denormal height", {204, 40, 208, 1e-40f, 208, 24, 16, 8, 129, 10}, 3, 0, 0, false},
};

// Sends bit patterns in hex so that the model works on exactly the floats stored in the record. No
// state is passed, since the expected rectangles depend on the floats alone.
std::string ModelInput(const Case& k) {
  std::string s;
  char b[16];
  for (float v : k.f) {
    std::snprintf(b, sizeof b, "%08x ", Bits(v));
    s += b;
  }
  return s + "\\n";
}

// One pass per case and record address covers the sprites, the tag, the send and the number,
// together with the stack pointer and the float registers.
TEST(GaugeFrame, SpritesSendAndNumber) {
  const u32 depth = Bits(100.0f);
  for (u32 record : kRecords) {
    for (const Case& k : kCases) {
      SCOPED_TRACE(k.name);
      // The model's row is flat, five words to a sprite: set-up address, x, y, width and height.
      const std::vector<u32> model = HexRows(ModelText(kModel, ModelInput(k))).at(0);
      Rows rows({game::kValuePanel});
      StandIns s;
      // Writes nothing and returns the address 96 bytes on, the size of one sprite, masked to 32
      // bits. The addresses expected below grow by the same step.
      s.Add(game::kSpriteWriter,
            [](lifted::Context& c) { c.gpr[lifted::kV0] = (c.gpr[lifted::kA0] + 96) & 0xFFFFFFFF; });
      s.Add(game::kSender);
      s.Add(game::kSprintf);
      s.Add(game::kRightText);
      s.Strict({game::kValuePanel});
      // Index 1 selects kBuffer1, so that is the buffer poisoned and examined.
      Put32(game::kBufferIndex, 1);
      Put32(game::kBufferStarts, kBuffer0);
      Put32(game::kBufferStarts + 4, kBuffer1);
      Put32(game::kFrameDepth, depth);
      // Three different components make a swapped or repeated colour word visible; the fourth word
      // of the text colour comes from the record instead.
      PutWords(game::kTextColour, {0x80, 0x81, 0x82});
      Poison(kBuffer1, 128, 0xEE);
      Poison(record, 112, 0x5A);
      for (u32 n = 0; n < 4; ++n) PutF32(record + 4 * n, k.f[n]);
      // The final position at +16 is the same for all cases, while the current x and y at +0 vary.
      // In the opening case x is 230.5 against 204 here, so the number's place shows which
      // rectangle was used.
      PutF32(record + 16, 204.0f);
      PutF32(record + 20, 40.0f);
      for (u32 n = 0; n < 6; ++n) PutF32(record + 24 + 4 * n, k.f[4 + n]);
      Put8(record + 48, static_cast<u8>(k.state));
      Put8(record + 49, static_cast<u8>(k.rest));
      Put8(record + 50, static_cast<u8>(k.delay));
      Put32(record + 52, 87);
      // The sprite colour at +64; its last word, at +76, is the alpha 77 that must come back as
      // the fourth word of the text colour.
      PutWords(record + 64, {2, 99, 119, 77});
      MemorySnapshot record_bytes({{record, 112}});
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {record});
      // Gives the float registers from f20 up distinct values, so a register restored from the
      // wrong slot is noticed. This must come before the copy in before.
      for (int f = 20; f < 32; ++f) ctx.fpr[f] = 0x41000000u + f;
      const lifted::Context before = ctx;
      CallGuest(ctx, game::kValuePanel);
      EXPECT_EQ(ctx.gpr[lifted::kSp], before.gpr[lifted::kSp]);
      for (unsigned f = 20; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << f;
      EXPECT_EQ(record_bytes.Describe(), "");
      const auto& sprites = s.Calls(game::kSpriteWriter);
      if (!k.drawn) {
        EXPECT_TRUE(sprites.empty());
        EXPECT_TRUE(s.Calls(game::kSender).empty());
        EXPECT_TRUE(s.Calls(game::kSprintf).empty());
        EXPECT_TRUE(s.Calls(game::kRightText).empty());
        // All 32 poisoned words are intact, so the gates are passed before the set-up is written.
        EXPECT_EQ(GetWords(kBuffer1, 32), std::vector<u32>(32, 0xEEEEEEEE));
        continue;
      }
      // A drawn case must have 13 sprites or the shorter set of 6. The tag counts two corners for
      // each: 26 is 0x1A and 12 is 0x0C in the low bits of 0x801A and 0x800C.
      const u32 count = static_cast<u32>(model.size() / 5);
      ASSERT_EQ(sprites.size(), count);
      // Rest is the high byte of a 16-bit value, so "state 1 at rest" gives 1 + 256 = 257 and is
      // opaque, while "opening" gives 1 and is blended.
      const u32 mv = k.state + 256 * k.rest;
      const bool blended = mv == 1 || mv == 2;
      EXPECT_EQ(GetWords(kBuffer1, 24),
                (std::vector<u32>{4, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, blended ? 0x48u : 0x46u, 0, 0x42, 0, 0,
                                  0, 0x14, 0, 0x21412B30, 0x80079086, 0x06, 0, count == 13 ? 0x801Au : 0x800Cu,
                                  blended ? 0x30AB4000u : 0x308B4000u, 0x513, 0}));
      for (u32 i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        const auto& c = sprites[i];
        // Sprites start after 96 bytes, five set-up quadwords and the tag, and follow one another
        // without gaps.
        EXPECT_EQ(c.Arg(0), kBuffer1 + 96 + 96 * i);
        EXPECT_EQ(c.Arg(1), model[5 * i]);
        EXPECT_EQ(c.Arg(2), kTestSp - 256);
        EXPECT_EQ(std::vector<u32>(c.fpr.begin(), c.fpr.begin() + 5),
                  (std::vector<u32>{model[5 * i + 1], model[5 * i + 2], model[5 * i + 3], model[5 * i + 4], depth}));
        EXPECT_EQ(c.Ra(), kSpriteReturns[i]);
      }
      ASSERT_EQ(s.Calls(game::kSender).size(), 1u);
      // The end address depends on the sprite count: 96 + 96 x 13 = 1344 bytes for the long form
      // and 96 + 96 x 6 = 672 for the short one.
      EXPECT_EQ(s.Calls(game::kSender)[0].Arg(0), kBuffer1 + 96 + 96 * count);
      EXPECT_EQ(s.Calls(game::kSender)[0].Ra(), 0x002524FCu);
      ASSERT_EQ(s.Calls(game::kSprintf).size(), 1u);
      const auto& print = s.Calls(game::kSprintf)[0];
      // The text goes 16 bytes above the frame's base, just past the colour quadword that Word(0)
      // and Word(3) check below; writing it lower would overwrite the colour.
      EXPECT_EQ(print.Arg(0), kTestSp - 256 + 16);
      EXPECT_EQ(print.Arg(1), 0x00440E78u);
      EXPECT_EQ(print.Arg(2), 87u);
      EXPECT_EQ(print.Arg(3), 0x82u);
      EXPECT_EQ(print.Arg(4), 77u);
      EXPECT_EQ(print.Ra(), 0x0025253Cu);
      EXPECT_EQ(print.Word(0), 0x80u);
      EXPECT_EQ(print.Word(3), 77u);
      ASSERT_EQ(s.Calls(game::kRightText).size(), 1u);
      const auto& text = s.Calls(game::kRightText)[0];
      // The text drawer must receive the same buffer that the print filled, with the colour at the
      // frame's base as its third argument.
      EXPECT_EQ(text.Arg(0), kTestSp - 256 + 16);
      EXPECT_EQ(text.Arg(1), 255u);
      EXPECT_EQ(text.Arg(2), kTestSp - 256);
      // Right edge (204 + 208) - 8, top 40 + 8, from the final rectangle whatever the current size.
      EXPECT_EQ(std::vector<u32>(text.fpr.begin(), text.fpr.begin() + 3),
                (std::vector<u32>{Bits(404.0f), Bits(48.0f), depth}));
      EXPECT_EQ(text.Ra(), 0x00252570u);
    }
  }
}

}  // namespace
