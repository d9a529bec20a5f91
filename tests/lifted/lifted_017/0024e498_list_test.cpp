// Tests of the list panel drawer F_0024E498 and its markers F_0024EA00
// (generated/guest/lifted_017/0024e498.cpp): the bands and their sprites for worked panels, the
// set-ups by the translucent byte and the moving test, the title text and icons, the markers by
// the list state, the gates and the cases that stop the run. The sprite writer, the send, the
// font drawer, the icon and the marker routines are stand-ins (the sprite writer's doing what
// the routine does).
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

constexpr u32 kRecord = 0x00500000, kSize = 128, kState = 0x00501000;
constexpr u32 kBuffer = 0x00600000;

// A worked open panel: (36, 272, 568, 152) at home, t = 16, phase 1, +33 = 5.
void LayPanel() {
  // Poisoning comes first, so record fields that are not laid below hold 0x5A bytes instead of a
  // convenient zero.
  Poison(kRecord, kSize, 0x5A);
  PutVec(kRecord, {36, 272, 568, 152});
  PutVec(kRecord + 16, {36, 272, 568, 152});
  // From +32: the phase, the byte at +33 that must be non-zero for markers, the delay, three bytes
  // that switch the icons and markers on one by one, and the translucent byte at +38.
  PutBytes(kRecord + 32, {1, 5, 0, 1, 1, 1, 0});
  PutString(kRecord + 48, "RECORDS");
  PutF32(kRecord + 64, 16);
  // The title colour starts at +80 and the body colour at +96. The body has only three words,
  // because the alpha at +92 serves both bands and the title text.
  PutWords(kRecord + 80, {11, 12, 13, 128, 21, 22, 23});
  // Six different depths, so that a mixed-up layer shows: 300 for the title band, 301 for the
  // body, 302 for text and icons, 303 to 305 for the three markers.
  for (u32 k = 0; k < 6; ++k) PutF32(0x004401C4 + 4 * k, 300.0f + k);
  PutWords(game::kTextColour, {201, 202, 203});
  // Index 0 selects the first buffer start, so the packet is built at kBuffer.
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, kBuffer);
  Poison(kBuffer, 0x400, 0xEE);
  Put8(kState + 23, 0);
  PutF32(kState + 24, 96.0f);
}

struct List {
  Rows rows{{game::kListBox, game::kMarkers}};
  StandIns s;
  List() {
    s.Add(game::kSpriteWriter, panel::SpriteWriter);
    s.Add(game::kSender);
    s.Add(game::kTitleText);
    s.Add(game::kIcon);
    s.Add(game::kMarker);
    // The colour is passed by address, so its 16 bytes are copied at the time of the call; the
    // memory may hold another colour by the time the test reads it.
    for (u32 a : {game::kSpriteWriter, game::kTitleText}) s.Capture(a, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Strict({game::kListBox, game::kMarkers});
  }
  void Panel() {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kListBox);
  }
  void Markers() {
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, kState});
    CallGuest(ctx, game::kMarkers);
  }
  // One line for each sprite call: set-up address, return address, x, y, width, height and depth,
  // then the four colour words.
  std::vector<std::string> Sprites() const {
    std::vector<std::string> out;
    for (const RecordedCall& call : s.Calls(game::kSpriteWriter)) {
      u32 colour[4];
      std::memcpy(colour, call.windows[0].data(), 16);
      char b[160];
      std::snprintf(b, sizeof b, "%x %x %g %g %g %g %g | %u %u %u %u", static_cast<u32>(call.Arg(1)), call.Ra(),
                    Float(call.fpr[0]), Float(call.fpr[1]), Float(call.fpr[2]), Float(call.fpr[3]),
                    Float(call.fpr[4]), colour[0], colour[1], colour[2], colour[3]);
      out.push_back(b);
    }
    return out;
  }
  // "kind x y depth [alpha] ra" of each icon or marker call.
  std::vector<std::string> Places(u32 routine) const {
    std::vector<std::string> out;
    for (const RecordedCall& call : s.Calls(routine)) {
      char b[120];
      // Only the marker routine takes a fourth float, so icons print 0 in the alpha column.
      std::snprintf(b, sizeof b, "%u %g %g %g %g %x", static_cast<u32>(call.Arg(0)), Float(call.fpr[0]),
                    Float(call.fpr[1]), Float(call.fpr[2]), routine == game::kMarker ? Float(call.fpr[3]) : 0.0f,
                    call.Ra());
      if (routine == game::kMarker) {
        EXPECT_EQ(call.Arg(1), kState);
      }
      out.push_back(b);
    }
    return out;
  }
};

TEST(ListPanel, AWorkedOpenPanel) {
  List l;
  LayPanel();
  // The drawer must only read the record; the snapshot is compared at the end of the test.
  MemorySnapshot record({{kRecord, kSize}});
  l.Panel();
  const std::string title = " | 11 12 13 128", body = " | 21 22 23 128";
  // A band is an edge line, two sides and a filling. The right side is at 36 + 568 - 1 = 603 and
  // the filling is 568 - 2 = 566 wide. The title sides are 16 - 1 = 15 high. The body starts at
  // 272 + 16 = 288, its sides are 152 - 16 - 1 = 135 high, and its edge lies at 272 + 152 - 1 =
  // 423.
  EXPECT_EQ(l.Sprites(), (std::vector<std::string>{
                             "4274b0 24e704 36 272 568 1 300" + title, "4274f0 24e730 36 273 1 15 300" + title,
                             "427510 24e764 603 273 1 15 300" + title, "427530 24e79c 37 273 566 15 300" + title,
                             "4274d0 24e814 36 423 568 1 301" + body, "4274f0 24e840 36 288 1 135 301" + body,
                             "427510 24e878 603 288 1 135 301" + body, "427530 24e8b4 37 288 566 135 301" + body}));
  EXPECT_EQ(Get64(kBuffer + 32), 0x46u);
  // The low 15 bits of 0x8010 are the loop count, 16: two corners for each of the eight sprites.
  // The top bit of that half-word marks the end of the packet.
  EXPECT_EQ(GetWords(kBuffer + 80, 4), (std::vector<u32>{0x8010, 0x308B4000, 0x513, 0}));
  EXPECT_EQ(GetWords(kBuffer, 4), (std::vector<u32>{4, 0x10000000, 0xE, 0}));
  EXPECT_EQ(Get64(kBuffer + 64), 0x8007908621412B30u);
  ASSERT_EQ(l.s.Calls(game::kSender).size(), 1u);
  // The sender gets the end of the packet: 96 bytes of set-up and tag, then 8 sprites of 96 bytes,
  // 864 in all.
  EXPECT_EQ(l.s.Calls(game::kSender)[0].Arg(0), kBuffer + 864);
  EXPECT_EQ(l.s.Calls(game::kSender)[0].Ra(), 0x0024E8C0u);
  const auto& font = l.s.Calls(game::kTitleText);
  ASSERT_EQ(font.size(), 1u);
  EXPECT_EQ(font[0].Arg(0), kRecord + 48);
  EXPECT_EQ(font[0].Arg(1), 255u);
  EXPECT_EQ(font[0].Ra(), 0x0024E928u);
  // The title starts 8 to the right of the panel's left edge and 5 below its top: 36 + 8 = 44 and
  // 272 + 5 = 277.
  EXPECT_EQ(std::vector<u32>(font[0].fpr.begin(), font[0].fpr.begin() + 3),
            (std::vector<u32>{Bits(44), Bits(277), Bits(302)}));
  u32 colour[4];
  std::memcpy(colour, font[0].windows[0].data(), 16);
  // Three words come from the text colour in guest memory, and the fourth is the record's alpha.
  EXPECT_EQ(std::vector<u32>(colour, colour + 4), (std::vector<u32>{201, 202, 203, 128}));
  EXPECT_EQ(l.Places(game::kIcon), (std::vector<std::string>{"0 16 280 302 0 24e954", "1 16 400 302 0 24e990",
                                                      "4 604 400 302 0 24e9d8"}));
  EXPECT_EQ(l.s.Order().back(), game::kIcon);
  EXPECT_EQ(record.Describe(), "");
}

TEST(ListPanel, BandCasesAndSetUps) {
  struct Case {
    const char* name;
    float w, h, t;
    u8 phase, finished, translucent;
    i32 alpha;
    u64 alpha_reg;
    u32 loops, prim;
    std::vector<std::string> sprites;
    // How many title text calls are expected; three icons go with each.
    size_t texts;
  };
  // clang-format off
  const Case cases[] = {
      {"opening", 300, 10, 16, 1, 0, 0, 128, 0x48, 0x8008, 0x30AB4000,
       {"4274b0 24e704 36 272 300 1 300 | 11 12 13 128", "4274f0 24e730 36 273 1 9 300 | 11 12 13 128",
        "427510 24e764 335 273 1 9 300 | 11 12 13 128", "427530 24e79c 37 273 298 9 300 | 11 12 13 128"},
       0},
      {"h = t", 568, 16, 16, 1, 5, 0, 128, 0x46, 0x8008, 0x308B4000,
       {"4274b0 24e704 36 272 568 1 300 | 11 12 13 128", "4274f0 24e730 36 273 1 15 300 | 11 12 13 128",
        "427510 24e764 603 273 1 15 300 | 11 12 13 128", "427530 24e79c 37 273 566 15 300 | 11 12 13 128"},
       1},
      {"no title band", 568, 100, 1, 3, 0, 0, 128, 0x46, 0x8010, 0x308B4000,
       {"4274b0 24e704 36 272 568 1 300 | 21 22 23 128", "4274f0 24e730 36 273 1 0 300 | 21 22 23 128",
        "427510 24e764 603 273 1 0 300 | 21 22 23 128", "427530 24e79c 37 273 566 0 300 | 21 22 23 128",
        "4274d0 24e814 36 371 568 1 301 | 21 22 23 128", "4274f0 24e840 36 273 1 98 301 | 21 22 23 128",
        "427510 24e878 603 273 1 98 301 | 21 22 23 128", "427530 24e8b4 37 273 566 98 301 | 21 22 23 128"},
       0},
      {"translucent", 568, 16, 16, 1, 5, 1, 128, 0x44, 0x8008, 0x30AB4000,
       {"4274b0 24e704 36 272 568 1 300 | 11 12 13 85", "4274f0 24e730 36 273 1 15 300 | 11 12 13 85",
        "427510 24e764 603 273 1 15 300 | 11 12 13 85", "427530 24e79c 37 273 566 15 300 | 11 12 13 85"},
       1},
      {"translucent at 100", 568, 16, 16, 2, 0, 1, 100, 0x44, 0x8008, 0x30AB4000,
       {"4274b0 24e704 36 272 568 1 300 | 11 12 13 66", "4274f0 24e730 36 273 1 15 300 | 11 12 13 66",
        "427510 24e764 603 273 1 15 300 | 11 12 13 66", "427530 24e79c 37 273 566 15 300 | 11 12 13 66"},
       0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    List l;
    LayPanel();
    PutF32(kRecord + 8, k.w);
    PutF32(kRecord + 12, k.h);
    PutF32(kRecord + 64, k.t);
    PutBytes(kRecord + 32, {k.phase, k.finished});
    Put8(kRecord + 38, k.translucent);
    // The word at +92 is the shared alpha.
    Put32(kRecord + 92, static_cast<u32>(k.alpha));
    l.Panel();
    EXPECT_EQ(l.Sprites(), k.sprites);
    EXPECT_EQ(Get64(kBuffer + 32), k.alpha_reg);
    EXPECT_EQ(GetWords(kBuffer + 80, 2), (std::vector<u32>{k.loops, k.prim}));
    // Four sprites end the packet at 96 + 384 = 480 and eight at 864.
    EXPECT_EQ(l.s.Calls(game::kSender)[0].Arg(0), kBuffer + 96 + 96 * k.sprites.size());
    ASSERT_EQ(l.s.Calls(game::kTitleText).size(), k.texts);
    EXPECT_EQ(l.s.Calls(game::kIcon).size(), 3 * k.texts);
    if (k.texts != 0) {
      u32 colour[4];
      std::memcpy(colour, l.s.Calls(game::kTitleText)[0].windows[0].data(), 16);
      // The text keeps the full alpha even when the bands are translucent: 128 here while the
      // sprites carry 85.
      EXPECT_EQ(colour[3], static_cast<u32>(k.alpha));
    }
  }
}

TEST(ListPanel, GatesDrawNothing) {
  struct Case {
    const char* name;
    u8 phase, delay;
    float w, h;
    bool drawn;
  };
  // A delay holds back phase 1 but not phase 2, and a height of -0 counts as zero.
  const Case cases[] = {{"phase 0", 0, 0, 568, 152, false},       {"phase 1 with a delay", 1, 20, 568, 152, false},
                        {"phase 2 with a delay", 2, 20, 568, 152, true}, {"width 0", 1, 0, 0, 152, false},
                        {"height -0", 1, 0, 568, -0.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetRuntime();
    List l;
    LayPanel();
    PutBytes(kRecord + 32, {k.phase, 5, k.delay});
    PutF32(kRecord + 8, k.w);
    PutF32(kRecord + 12, k.h);
    l.Panel();
    l.Markers();
    EXPECT_EQ(l.s.Calls(game::kSender).size(), k.drawn ? 1u : 0u);
    EXPECT_EQ(l.s.Calls(game::kMarker).size(), k.drawn ? 3u : 0u);
    // The first packet word still being poison shows that a closed gate returns before the packet
    // is begun, not merely before it is sent.
    EXPECT_EQ(Get32(kBuffer) == 0xEEEEEEEEu, !k.drawn);
  }
}

TEST(ListPanel, MarkersByTheListState) {
  struct Case {
    u8 highlight;
    float a0, a1, a4;
  };
  // State 0 gives the three markers the alpha 96 from the list state. 1, 2 and 3 keep it for one
  // marker and drop the others to 28, and 7 matches none, so all three get 28.
  const Case cases[] = {{0, 96, 96, 96}, {1, 96, 28, 28}, {2, 28, 96, 28}, {3, 28, 28, 96}, {7, 28, 28, 28}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.highlight);
    ResetRuntime();
    List l;
    LayPanel();
    Put8(kState + 23, k.highlight);
    l.Markers();
    char b[3][64];
    std::snprintf(b[0], 64, "0 16 280 303 %g 24eac0", k.a0);
    std::snprintf(b[1], 64, "1 16 400 304 %g 24eb24", k.a1);
    std::snprintf(b[2], 64, "4 604 400 305 %g 24eb94", k.a4);
    EXPECT_EQ(l.Places(game::kMarker), (std::vector<std::string>{b[0], b[1], b[2]}));
    for (const RecordedCall& call : l.s.Calls(game::kMarker)) EXPECT_EQ(call.Sp(), kTestSp - 64);
  }
  // No markers while moving, and none whose byte is clear.
  ResetRuntime();
  List l;
  LayPanel();
  // A zero at +33 suppresses the markers even though their three bytes are still set.
  Put8(kRecord + 33, 0);
  l.Markers();
  EXPECT_TRUE(l.s.Order().empty());
  Put8(kRecord + 33, 5);
  // Only the middle byte is set, so just marker 1 may appear. The earlier call recorded nothing,
  // so the list needs no clearing.
  PutBytes(kRecord + 35, {0, 1, 0});
  l.Markers();
  EXPECT_EQ(l.Places(game::kMarker), (std::vector<std::string>{"1 16 400 304 96 24eb24"}));
}

TEST(ListPanel, LoopHeadsOnThePhaseOnePath) {
  List l;
  LayPanel();
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kRecord, kState});
  CallGuest(ctx, game::kListBox);
  // The arguments are set again because the first routine is free to change its argument
  // registers.
  SetArgs(ctx, {kRecord, kState});
  CallGuest(ctx, game::kMarkers);
  // One head from each routine, in the order they were called.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x0024E4E0, 0x0024EA3C}));
}

TEST(ListPanel, CountsTheTagCannotAnnounceStopTheRun) {
  // A t of 0 or below must stop the run with an exception, whereas the band cases show that t = 1
  // still draws.
  for (float t : {0.0f, -4.0f}) {
    ResetRuntime();
    List l;
    LayPanel();
    PutF32(kRecord + 64, t);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    EXPECT_ANY_THROW(zo2zori::Dispatch(ctx, game::kListBox));
  }
  ResetRuntime();
  List l;
  LayPanel();
  // A height of zero is gated and draws nothing, but -5 is not zero, so it gets past that gate and
  // must end in an exception.
  PutF32(kRecord + 12, -5.0f);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  EXPECT_ANY_THROW(zo2zori::Dispatch(ctx, game::kListBox));
}

}  // namespace
