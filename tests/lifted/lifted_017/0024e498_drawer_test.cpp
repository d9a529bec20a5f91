// Tests of the menu text panel drawer F_0024F488 (generated/guest/lifted_017/0024e498.cpp): the
// band cases with every sprite's set-up, place, size, depth and colour, the backdrop packet
// with its VFTOI4 corners, the blended and opaque set-ups, the gates, the text placement cases
// the game's table selects (a fixture at 0x436e00) with the jumps out of the routine, and the
// budget sweep. The sprite writer, the sends and the text routines are not translated yet:
// stand-ins (the sprite writer's doing what the routine does).
#include <gtest/gtest.h>

#include <cstring>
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

// The record sits apart from the two packet buffers, so the band test can snapshot it and show
// that drawing leaves it unchanged.
constexpr u32 kRecord = 0x00500000, kSize = 384;
constexpr u32 kBuffer1 = 0x00600000, kBuffer0 = 0x00610000;

// A panel at (60, 40) of current width 300, home (100, 50), full size (300, 200), bands 32 and 24.
void LayPanel(float height, u8 kind = 0) {
  // The poison shows through in any field not laid below, so a read of one gives a strange value
  // instead of a plausible zero.
  Poison(kRecord, kSize, 0x5A);
  PutVec(kRecord, {60, 40, 300, height});
  PutVec(kRecord + 16, {100, 50, 300, 200});
  // An all-zero backdrop means that no first packet is sent; the backdrop test overwrites this
  // vector after calling LayPanel.
  PutVec(kRecord + 32, {0, 0, 0, 0});
  Put8(kRecord + 64, 2);
  // With phase 2, a nonzero byte here selects the opaque set-up, so tests that keep this value
  // expect 0x46 and 0x308B4000 in the packet.
  Put8(kRecord + 65, 5);
  Put8(kRecord + 66, 0);
  Put8(kRecord + 67, kind);
  PutString(kRecord + 70, "NOTICE");
  PutF32(kRecord + 96, 32);
  PutF32(kRecord + 100, 24);
  PutWords(kRecord + 112, {10, 20, 30, 101, 40, 50, 60, 101});
  PutString(kRecord + 144, "Body");
  // Each depth entry has its own value, so an expected depth names the entry used: 100 for the top
  // band, 101 for the lone bottom line, 102 for the middle, 103 for the bottom band, 104 for the
  // title and 105 for the body text.
  for (u32 k = 0; k < 6; ++k) PutF32(0x004401E8 + 4 * k, 100.0f + k);
  PutWords(game::kTextColour, {201, 202, 203});
  PutWords(game::kListColours, {211, 212, 213});
  // The record's kind indexes these words. Entries 3 and 4 lead out of the drawing path, and kind
  // 7 lies past the six entries, which the text test uses to reach the case without a placement.
  PutWords(game::kPlacementTable, {0x0024FC3C, 0x0024FC84, 0x0024FCEC, 0x0024FD9C, 0x00123450, 0x0024FC3C});
  Put32(game::kBufferIndex, 1);
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Poison(kBuffer1, 0x600, 0xEE);
  Poison(kBuffer0, 0x600, 0xEE);
}

struct Drawer {
  Rows rows{{game::kDrawPanel}};
  StandIns s;
  Drawer() {
    s.Add(game::kSpriteWriter, panel::SpriteWriter);
    // The flip is what puts the body packet in kBuffer0 after a backdrop has been sent from
    // kBuffer1.
    s.Add(game::kSender, [](lifted::Context&) { Put32(game::kBufferIndex, Get32(game::kBufferIndex) ^ 1); });
    s.Add(game::kTitleText);
    // The measure returns its results through the two pointers: width 120 through the first and 30
    // through the second. The centred text case depends on that width.
    s.Add(game::kMeasure, [](lifted::Context& c) {
      PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 120.0f);
      PutF32(static_cast<u32>(c.gpr[lifted::kA2]), 30.0f);
    });
    s.Add(game::kTextPicture);
    s.Add(game::kDrawIcon);
    s.Add(0x00123450);
    // The colour is passed by pointer, in the fourth argument for the text picture and in the
    // third for the other two. Its 16 bytes are captured at the call, as the memory behind the
    // pointer may be reused before the test looks.
    for (u32 a : {game::kSpriteWriter, game::kTitleText, game::kTextPicture}) {
      s.Capture(a, {StandIns::AtRegister(a == game::kTextPicture ? lifted::kA3 : lifted::kA2, 16)});
    }
    s.Strict({game::kDrawPanel});
  }
  // The two registers are seeded because a kind past the table places the body text from whatever
  // they hold: x from f27, y from f24. A drawn bottom band replaces f24 with its top edge.
  lifted::Context Call(u32 f24 = Bits(-1.0f), u32 f27 = Bits(-2.0f)) {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    ctx.fpr[24] = f24;
    ctx.fpr[27] = f27;
    CallGuest(ctx, game::kDrawPanel);
    return ctx;
  }
  // "setup x y w h depth | r g b a" of each sprite.
  std::vector<std::string> Sprites() const {
    std::vector<std::string> out;
    for (const RecordedCall& call : s.Calls(game::kSpriteWriter)) {
      u32 colour[4];
      std::memcpy(colour, call.windows[0].data(), 16);
      char b[160];
      std::snprintf(b, sizeof b, "%x %g %g %g %g %g | %u %u %u %u", static_cast<u32>(call.Arg(1)), Float(call.fpr[0]),
                    Float(call.fpr[1]), Float(call.fpr[2]), Float(call.fpr[3]), Float(call.fpr[4]), colour[0],
                    colour[1], colour[2], colour[3]);
      out.push_back(b);
    }
    return out;
  }
};

// The top band is clipped to the current height: at 20 its sides are 19 high below a 1-high line.
// At 100 the middle runs from 40 + 32 = 72 to the closing line at 139. The bottom band starts at
// 40 + 200 - 24 = 216, so it appears at 190, where the current bottom is 230: its sides are 230 -
// 216 - 1 = 13 high, while its line stays at 239, placed by the full height.
TEST(TextPanelDrawer, BandsFollowTheCurrentHeight) {
  struct Case {
    float height;
    // Two loops per sprite, one for each corner: 4, 8 and 11 sprites give 8, 16 and 22.
    u32 loops;
    std::vector<std::string> sprites;
  };
  // The top and bottom bands share the record's first colour; the middle band and the lone closing
  // line at height 100 use the second.
  const std::string top = " | 10 20 30 101", middle = " | 40 50 60 101";
  // clang-format off
  const Case cases[] = {
      {20, 8,
       {"4274b0 60 40 300 1 100" + top, "4274f0 60 41 1 19 100" + top, "427510 359 41 1 19 100" + top,
        "427530 61 41 298 19 100" + top}},
      {100, 16,
       {"4274b0 60 40 300 1 100" + top, "4274f0 60 41 1 31 100" + top, "427510 359 41 1 31 100" + top,
        "427530 61 41 298 31 100" + top, "4274d0 60 139 300 1 101" + middle, "4274f0 60 72 1 67 102" + middle,
        "427510 359 72 1 67 102" + middle, "427530 61 72 298 67 102" + middle}},
      {190, 22,
       {"4274b0 60 40 300 1 100" + top, "4274f0 60 41 1 31 100" + top, "427510 359 41 1 31 100" + top,
        "427530 61 41 298 31 100" + top, "4274f0 60 72 1 144 102" + middle, "427510 359 72 1 144 102" + middle,
        "427530 61 72 298 144 102" + middle, "4274d0 60 239 300 1 103" + top, "4274f0 60 216 1 13 103" + top,
        "427510 359 216 1 13 103" + top, "427530 61 216 298 13 103" + top}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    ResetRuntime();
    Drawer d;
    LayPanel(k.height);
    MemorySnapshot record({{kRecord, kSize}});
    d.Call();
    EXPECT_EQ(d.Sprites(), k.sprites);
    // No backdrop: the body packet in the current buffer, its tag after the header.
    EXPECT_EQ(GetWords(kBuffer1 + 80, 4), (std::vector<u32>{0x8000 + k.loops, 0x308B4000, 0x513, 0}));
    // Offset 32 holds the value of the second register write in the header, the one to 0x42, which
    // differs between the opaque and the blended set-up.
    EXPECT_EQ(Get64(kBuffer1 + 32), 0x46u);
    ASSERT_EQ(d.s.Calls(game::kSender).size(), 1u);
    // The sender receives the end of the packet, not its start: 96 bytes of header and tags, then
    // 96 per sprite. Eleven sprites end at 96 + 1056 = 1152, inside the 0x600 poisoned bytes.
    EXPECT_EQ(d.s.Calls(game::kSender)[0].Arg(0), kBuffer1 + 96 + 96 * k.sprites.size());
    EXPECT_EQ(record.Describe(), "");
    // The decoder walks the header and exactly the sprites the tag announces, to the send's end.
    const u32 quadwords = 6 + 6 * static_cast<u32>(k.sprites.size());
    const std::string decoded = panel::DecodedPacket(kBuffer1, quadwords);
    EXPECT_NE(decoded.find("gif 4 0 0 0x0 0 1\nad 0x47 0x30003 0x0\nad 0x42 0x46 0x0\nad 0x14 0x0 0x0\n"
                           "ad 0x6 0x21412b30 0x80079086\ngif " + std::to_string(k.loops) + " 1 1 0x116 0 3\n"),
              std::string::npos)
        << decoded;
    EXPECT_NE(decoded.find("end " + std::to_string(quadwords) + "\n"), std::string::npos) << decoded;
  }
}

// The corners are 12.4 fixed point with y halved, so 30.25 becomes 15.125 and the far edge is
// (30.25 + 100) / 2 = 65.125. The fractions are chosen so that a conversion dropping the four
// fractional bits would fail.
TEST(TextPanelDrawer, BackdropPacketThenTheBodyInTheOtherBuffer) {
  Drawer d;
  LayPanel(20);
  PutVec(kRecord + 32, {50.5f, 30.25f, 320, 100});
  d.Call();
  const std::vector<u32> expected = {
      // clang-format off
      2, 0x10000000, 0xE, 0, 0x30003, 0, 0x47, 0, 0x44, 0, 0x42, 0, 0x8002, 0x20234000, 0x51, 0,
      0, 0, 0, 50,
      // (1728 + 50.5) x 16, (1936 + 15.125) x 16
      28456, 31218, 0x00FFFFFF, 0,
      0, 0, 0, 50,
      // (1778.5 + 320) x 16, (1936 + 65.125) x 16
      33576, 32018, 0x00FFFFFF, 0};
      // clang-format on
  EXPECT_EQ(GetWords(kBuffer1, 32), expected);
  const auto& sends = d.s.Calls(game::kSender);
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[0].Arg(0), kBuffer1 + 128);
  // Return addresses follow 8 * n + 8 for call site n, as in the title check, so 16 is the first
  // site.
  EXPECT_EQ(sends[0].Ra(), game::kDrawPanel + 16);
  EXPECT_EQ(sends[1].Arg(0), kBuffer0 + 96 + 4 * 96);
  EXPECT_EQ(GetWords(kBuffer0, 4), (std::vector<u32>{4, 0x10000000, 0xE, 0}));
  // A backdrop of height 0: no packet 1.
  ResetRuntime();
  Drawer e;
  LayPanel(20);
  // The width stays at 320, so the zero height alone has to suppress the backdrop.
  PutVec(kRecord + 32, {50.5f, 30.25f, 320, 0});
  e.Call();
  ASSERT_EQ(e.s.Calls(game::kSender).size(), 1u);
  // No send has flipped the index, so the body is in kBuffer1. Its header begins with 4 register
  // writes, where a backdrop's would begin with 2.
  EXPECT_EQ(Get32(kBuffer1), 4u);
}

TEST(TextPanelDrawer, BlendedWhileMoving) {
  // Columns are the phase, the byte at 65, the value for register 0x42 and the high tag word.
  // Blending needs phase 1 or 2 with that byte zero. The two tag words differ in one bit, the
  // alpha blend flag of the primitive field.
  const u32 cases[][4] = {{1, 0, 0x48, 0x30AB4000}, {2, 0, 0x48, 0x30AB4000}, {1, 1, 0x46, 0x308B4000},
                          {3, 0, 0x46, 0x308B4000}};
  for (const auto& k : cases) {
    ResetRuntime();
    Drawer d;
    LayPanel(20);
    Put8(kRecord + 64, static_cast<u8>(k[0]));
    Put8(kRecord + 65, static_cast<u8>(k[1]));
    d.Call();
    EXPECT_EQ(Get64(kBuffer1 + 32), k[2]);
    EXPECT_EQ(Get32(kBuffer1 + 84), k[3]);
  }
}

TEST(TextPanelDrawer, GatesDrawNothing) {
  struct Case {
    const char* name;
    u8 phase, delay;
    float w, h;
  };
  // Negative zero and a denormal must both count as zero size, as the guest's float unit treats
  // them; a host comparison of 1e-40f with zero would let the panel through.
  const Case cases[] = {{"phase 0", 0, 0, 300, 20}, {"phase 1 with a delay", 1, 2, 300, 20},
                        {"width 0", 2, 0, 0, 20},   {"height -0", 2, 0, 300, -0.0f},
                        {"width denormal", 2, 0, 1e-40f, 20}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Drawer d;
    LayPanel(k.h);
    PutF32(kRecord + 8, k.w);
    Put8(kRecord + 64, k.phase);
    Put8(kRecord + 66, k.delay);
    const lifted::Context ctx = d.Call();
    EXPECT_TRUE(d.s.Order().empty());
    // The buffer still holds its poison, so the gate is taken before even the packet header is
    // written.
    EXPECT_EQ(Get32(kBuffer1), 0xEEEEEEEEu);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
  }
}

// Text is placed from the home position (100, 50), not the current (60, 40), so it does not slide
// with the panel. The centred case gives x = 100 + (300 - 120) / 2 = 190. For kind 7 the seeded
// registers show through: x is -2, and y is -1 with two bands or 216, the bottom band's top, once
// that is drawn.
TEST(TextPanelDrawer, TitleAndBodyTextByKind) {
  struct Case {
    const char* name;
    u8 kind;
    float height;
    float x, y;
  };
  // clang-format off
  const Case cases[] = {
      {"one line", 0, 190, 108, 154},
      {"centred", 1, 190, 190, 151},
      {"bottom line", 2, 190, 229 - 121, 229},
      {"kind 7, a bottom band drawn", 7, 190, -2, 216},
      {"kind 7, two bands", 7, 100, -2, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Drawer d;
    LayPanel(k.height, k.kind);
    d.Call();
    const auto& titles = d.s.Calls(game::kTitleText);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].Arg(0), kRecord + 70);
    EXPECT_EQ(titles[0].Arg(1), 255u);
    EXPECT_EQ(titles[0].Ra(), game::kDrawPanel + 8 * 15 + 8);  // the fifteenth site
    EXPECT_EQ(titles[0].fpr[0], Bits(108.0f));
    EXPECT_EQ(titles[0].fpr[1], Bits(55.0f));
    EXPECT_EQ(titles[0].fpr[2], Bits(104.0f));
    u32 colour[4];
    std::memcpy(colour, titles[0].windows[0].data(), 16);
    // The three colour words come from the game's table, while the fourth, 101, comes from the
    // record's band colours.
    EXPECT_EQ(std::vector<u32>(colour, colour + 4), (std::vector<u32>{201, 202, 203, 101}));
    const auto& texts = d.s.Calls(game::kTextPicture);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Arg(0), kRecord + 144);
    EXPECT_EQ(texts[0].Arg(1), 255u);
    EXPECT_EQ(texts[0].Arg(2), 1u);
    // The routine's frame is 176 bytes, with the text colour at its base and the two measure
    // results at 16 and 20 above it.
    EXPECT_EQ(texts[0].Arg(3), kTestSp - 176);
    EXPECT_EQ(Float(texts[0].fpr[0]), k.x);
    EXPECT_EQ(Float(texts[0].fpr[1]), k.y);
    EXPECT_EQ(texts[0].fpr[2], Bits(105.0f));
    std::memcpy(colour, texts[0].windows[0].data(), 16);
    EXPECT_EQ(std::vector<u32>(colour, colour + 4), (std::vector<u32>{211, 212, 213, 101}));
    const auto& measures = d.s.Calls(game::kMeasure);
    // Only the centred kind needs the text's size, so the other kinds must not call the measure at
    // all.
    ASSERT_EQ(measures.size(), k.kind == 1 ? 1u : 0u);
    if (!measures.empty()) {
      EXPECT_EQ(measures[0].Arg(0), kRecord + 144);
      EXPECT_EQ(measures[0].Arg(1), kTestSp - 176 + 16);
      EXPECT_EQ(measures[0].Arg(2), kTestSp - 176 + 20);
    }
  }
}

// Entry 3 lands on the delay slot of the return: the stack pointer is restored there, but the
// return itself is skipped and control runs on into kDrawIcon. Entry 4 leaves with the 176-byte
// frame still open, hence the lower stack pointer.
TEST(TextPanelDrawer, TableWordsLeavingTheRoutine) {
  struct Case {
    const char* name;
    u8 kind;
    u32 landing, sp;
  };
  const Case cases[] = {{"the return's delay slot", 3, game::kDrawIcon, kTestSp},
                        {"a word outside the routine", 4, 0x00123450, kTestSp - 176}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    Drawer d;
    LayPanel(100, k.kind);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    zo2zori::Dispatch(ctx, game::kDrawPanel);
    ASSERT_EQ(d.s.Calls(k.landing).size(), 1u);
    EXPECT_EQ(d.s.Calls(k.landing)[0].Sp(), k.sp);
    EXPECT_TRUE(d.s.Calls(game::kTextPicture).empty());
    // The title is drawn before the table jump, so it appears even though the body text is
    // skipped.
    EXPECT_EQ(d.s.Calls(game::kTitleText).size(), 1u);
  }
}

// Height 190 draws all three bands, and kinds 0 to 3 cover the three placements and the exit into
// kDrawIcon.
TEST(TextPanelDrawer, BudgetSweep) {
  for (u8 kind : {u8{0}, u8{1}, u8{2}, u8{3}}) {
    SCOPED_TRACE(kind);
    ResetRuntime();
    Drawer d;
    BudgetSweep(
        [&](lifted::Context& ctx) {
          // Laying the panel inside the callback restores the buffer index and the poison, so
          // every run starts from the same state.
          LayPanel(190, kind);
          // The call log keeps growing from run to run, so only the calls made after this mark
          // belong to the current result.
          const size_t mark = d.s.Order().size();
          SetArgs(ctx, {kRecord});
          zo2zori::Dispatch(ctx, game::kDrawPanel);
          std::string left;
          // 0x180 words are the whole 0x600 bytes of the poisoned buffer, so a stray write past
          // the packet's end also changes the result.
          for (u32 w : GetWords(kBuffer1, 0x180)) left += std::to_string(w) + " ";
          for (size_t i = mark; i < d.s.Order().size(); ++i) left += " " + std::to_string(d.s.Order()[i]);
          return left + " " + std::to_string(ctx.gpr[lifted::kSp]);
        },
        game::kDrawPanel, game::kDrawIcon);
  }
}

}  // namespace
