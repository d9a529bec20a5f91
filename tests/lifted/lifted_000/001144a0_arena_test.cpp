// Tests of the ARENA BAR element of generated/guest/lifted_000/001144a0.cpp: the shown and slot
// count tests, the other machine's list from its chosen slot with kind 5 left out, the row colours,
// the bar rows with the colour set offset, the positions, the frame of both designs by the option
// bits, the design A marks by remapped kind, the design B marks through the mark table (a fixture
// table holding the case addresses) with their pairs, the table words past the routine and inside
// it, and the per-instruction charges with the budget sweep. The 16-byte copy runs for real; the
// packet routines, bar, sprintf and number routine are recording stand-ins.
#include <cstring>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_000/001144a0_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace hud_elements;

constexpr u32 kNumber = 0x00113450;  // the fixture word names it
constexpr u32 kRecord = 0x3C2D20;
// The three sheet words differ from each other and in their high and low halves, so a swapped
// sheet or a word cut to 32 bits fails every comparison with these constants.
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet1 = 0x5555666677778888ull, kSheet3 = 0xDDDDEEEEFFFF0000ull;
constexpr u32 kEmpty = 0xE0, kFirst = 0xC0, kOther = 0x50;  // R words of the colour records

// Fixture data for one slot. Slots() writes kind as the byte at +6 and left as the 16-bit value at
// +0x18 of a 128-byte guest slot.
struct Slot {
  u8 kind;
  u16 left;
};

// Guest instructions are 4 bytes long, so this gives the address of each one in [from, to). The
// end address is left out, which lets neighbouring stretches be joined without a duplicate.
std::vector<u32> Units(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}

class Arena : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kArenaBar);
    AddGameRow(table_, game::kCopyQuad);
    table_.Register();
    for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kScaled, game::kSend,
                  game::kWeaponBar, game::kSprintf, kNumber})
      stand_ins_.Add(a);
    // These captures fix what windows[] means further down: for a glyph, window 0 is the colour
    // record behind t1; for a bar, window 0 is the colour record behind a0 and window 1 the
    // position behind a1; for the number routine, window 0 is the position behind a1.
    stand_ins_.Capture(game::kGlyph, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins_.Capture(game::kWeaponBar, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    stand_ins_.Capture(kNumber, {StandIns::AtRegister(lifted::kA1, 8)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet1, kSheet1);
    Put64(game::kHudSheet3, kSheet3);
    Put32(game::kTextRoutine4, kNumber);
    // Each colour record gets its own R word, so reading word 0 of a captured record is enough to
    // tell which of the three the routine picked.
    PutWords(game::kColourFixed, {kEmpty, 0, 0, 0});
    PutWords(game::kChosenColour, {kFirst, 0, 0, 0});
    PutWords(game::kListColour, {kOther, 0, 0, 0});
    // Index 1 in this byte goes with the colour words at 0x3C2A30 just below, which is why 0x31 is
    // the element colour expected after a shown run.
    Put8(game::kProgress + 0x17, 1);
    PutWords(0x3C2A30, {0x31, 0x32, 0x33, 0x34});
    // game::kArenaCase0, game::kArenaCase1, game::kArenaCase2, game::kArenaCase3: the mark cases
    PutJumpTable(0x433860, {game::kArenaCase0, game::kArenaCase1, game::kArenaCase2, game::kArenaCase3,
                            game::kArenaCase0, game::kArenaCase0});
    // Byte 0 is the shown flag. The words at +16 and +20 are the X and Y from which the bar
    // positions are worked out.
    PutRecord(kRecord, {U8(0, 1), U32(16, 100), U32(20, 300)});
    Put32(game::kHudVariant, 1);
    // 0x9 joins bit 0x8, which turns on the rows, and bit 0x1, which turns on the marks; each bit
    // also brings its own part of the frame.
    Options(0, 0x9);
  }
  // The players' blocks lie 656 bytes apart, with the option word at +0x1C of each.
  static void Options(u32 player, u32 bits) { Put32(game::kProgress + 656 * player + 0x1C, bits); }
  // Lays out a machine's slot list: the count at +0xB30, the chosen index at +0x1D and the slots
  // from +0x8B0. The byte at +0x1C gets 0xEE, a value far outside any list used here, so reading
  // it in place of the chosen index would show up as wrong rows.
  static void Slots(u32 m, u8 chosen, const std::vector<Slot>& slots) {
    Put8(m + 0xB30, static_cast<u8>(slots.size()));
    Put8(m + 0x1D, chosen);
    Put8(m + 0x1C, 0xEE);
    for (size_t j = 0; j < slots.size(); ++j) {
      const u32 q = m + 0x8B0 + 128 * static_cast<u32>(j);
      Put8(q + 6, slots[j].kind);
      Put16(q + 0x18, slots[j].left);
    }
  }
  void Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kArenaBar);
  }
  std::vector<u32> OrderFrom(size_t from) const {
    return std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(from), stand_ins_.Order().end());
  }
  std::vector<Glyph> Glyphs(size_t from) const { return GlyphsFrom(stand_ins_, from); }
  GuestTable table_;
  StandIns stand_ins_;
};

// Each run fails just one condition: the first has a slot but a cleared shown byte, the second is
// shown but has an empty list. The 0x5A at +32 must survive both, because a shown run with slots
// overwrites that word with the player's colour.
TEST_F(Arena, HiddenOrNoSlotsCallNothingAndKeepTheColour) {
  Put32(kRecord + 32, 0x5A);
  Slots(game::kOwn, 0, {{1, 3}});
  Put8(kRecord, 0);
  Run();
  Put8(kRecord, 1);
  Slots(game::kOwn, 0, {});
  Run();
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_EQ(Get32(kRecord + 32), 0x5Au);
}

// Rows start at the chosen slot and wrap round: with five slots and slot 3 chosen the order is 3,
// 4, 0, 1, 2. The low part of a2 is the slot index, plus 4 when the current player equals
// mode_player, so slot 3 gives 0x10007 for player 0 and slot 1 gives 0x10001 for player 1. An
// empty slot takes the empty colour even when chosen, and a chosen slot of kind 5 does not pass
// its colour on to the next row.
TEST_F(Arena, ListOfTheOtherMachineFromItsChosenSlot) {
  struct Case {
    u32 player;
    u8 mode;
    u32 mode_player;
    u8 chosen;
    std::vector<Slot> slots;
    std::vector<u32> bars;     // a2 of the bars in order
    std::vector<u32> colours;  // their colour record's R word
    std::vector<u32> counts;   // the counts sprintf got
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 0, 2, {{1, 3}, {2, 4}, {3, 5}}, {0x10006, 0x10004, 0x10005}, {kFirst, kOther, kOther}, {5, 3, 4}},
      {0, 0, 0, 2, {{1, 3}, {2, 4}, {3, 0}}, {0x10006, 0x10004, 0x10005}, {kEmpty, kOther, kOther}, {0, 3, 4}},
      {0, 0, 0, 0, {{5, 3}, {2, 4}, {3, 6}}, {0x10005, 0x10006}, {kOther, kOther}, {4, 6}},  // chosen of kind 5
      {0, 0, 0, 3, {{1, 1}, {2, 2}, {3, 3}, {1, 4}, {2, 5}}, {0x10007, 0x10008, 0x10004, 0x10005, 0x10006},
       {kFirst, kOther, kOther, kOther, kOther}, {4, 5, 1, 2, 3}},
      {1, 0, 0, 1, {{1, 9}, {2, 65535}}, {0x10001, 0x10000}, {kFirst, kOther}, {65535, 9}},
      {1, 1, 1, 0, {{1, 9}}, {0x10004}, {kFirst}, {9}},
      {0, 1, 1, 0, {{1, 9}}, {0x10000}, {kFirst}, {9}},
  };
  // clang-format on
  for (const Case& k : cases) {
    // The int casts make the byte fields print as numbers; a u8 streamed as it stands would come
    // out as a character.
    SCOPED_TRACE(testing::Message() << k.player << " " << int{k.mode} << " " << int{k.chosen} << " " << k.slots.size());
    Put32(game::kCurrentPlayer, k.player);
    Put8(game::kGameMode, k.mode);
    Put32(game::kModePlayer, k.mode_player);
    // Only mode_player's block has the row bit. Reading the options from the other player's block
    // would draw no rows at all.
    Options(k.mode_player, 0x8);
    Options(1 - k.mode_player, 0x0);
    Slots(k.player == 0 ? game::kOwn : game::kMachine0, k.chosen, k.slots);
    // The machine that must not be read gets six drawable slots, more than any case expects, so
    // using it changes the row count. The sixth slot begins at +0xB30, the address of the count,
    // but its two written fields land at +0xB36 and +0xB48 and leave the count intact.
    Slots(k.player == 0 ? game::kMachine0 : game::kOwn, 0, {{1, 77}, {1, 77}, {1, 77}, {1, 77}, {1, 77}, {1, 77}});
    const size_t b0 = stand_ins_.Calls(game::kWeaponBar).size(), s0 = stand_ins_.Calls(game::kSprintf).size();
    Run();
    const auto& bars = stand_ins_.Calls(game::kWeaponBar);
    const auto& prints = stand_ins_.Calls(game::kSprintf);
    ASSERT_EQ(bars.size() - b0, k.bars.size());
    for (size_t r = 0; r < k.bars.size(); ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(bars[b0 + r].Arg(2), k.bars[r]);
      EXPECT_EQ(Word(bars[b0 + r].windows[0], 0), k.colours[r]);
      EXPECT_EQ(prints[s0 + r].Arg(1), 0x4407F0u);
      // The 65535 case needs the count to be read as unsigned 16 bits; with sign extension sprintf
      // would receive -1.
      EXPECT_EQ(prints[s0 + r].Arg(2), k.counts[r]);
    }
  }
}

// The kind 5 slot sits between drawn ones to show that rows close up over it: r counts drawn rows,
// while a2 keeps the slot's own index. With X = 100 the bar's x is 1600 + 0x7080 = 0x76C0, and
// each row adds 8 * 12 = 0x60 to y. The counts use constant positions that take no part of X or Y.
TEST_F(Arena, BarsFollowTheElementAndCountsStayPut) {
  Options(0, 0x8);
  Slots(game::kOwn, 0, {{1, 1}, {5, 1}, {2, 1}, {3, 1}});
  Run();
  const auto& bars = stand_ins_.Calls(game::kWeaponBar);
  const auto& numbers = stand_ins_.Calls(kNumber);
  ASSERT_EQ(bars.size(), 3u);
  // X = 100, Y = 300: x 16 * 100 + 0x7080, y 8 (300 + 28 + 12 r) + 0x7900; counts at (408, 384 + 12 r).
  const u32 want_y[] = {0x8340, 0x83A0, 0x8400};
  for (u32 r = 0; r < 3; ++r) {
    EXPECT_EQ(Word(bars[r].windows[1], 0), 0x76C0u);
    EXPECT_EQ(Word(bars[r].windows[1], 4), want_y[r]);
    EXPECT_EQ(Word(numbers[r].windows[0], 0), 408u);
    EXPECT_EQ(Word(numbers[r].windows[0], 4), 384 + 12 * r);
    EXPECT_EQ(numbers[r].Arg(0), bars[r].Arg(0)) << "colour record A";
    EXPECT_EQ(numbers[r].Arg(2), stand_ins_.Calls(game::kSprintf)[r].Arg(0)) << "the text buffer";
  }
  EXPECT_EQ(bars[1].Arg(2), 0x10006u) << "slot 2 keeps its own row";
  EXPECT_EQ(Get32(kRecord + 32), 0x31u) << "the element colour of the current player";
}

// Bit 0x8 and bit 0x1 each add glyphs to the first packet. Design A goes on to open and send a
// second packet whatever the bits are, and the figure is drawn in it only with bit 0x1. Design B
// opens a second one only with bit 0x1; it stays empty here because the single slot is of kind 5.
TEST_F(Arena, FrameOfBothDesignsByTheOptionBits) {
  struct Case {
    u32 variant, options;
    std::vector<u32> order;
    std::vector<Glyph> glyphs;
  };
  // The gap between the first two glyphs, from 272 + 24 = 296 up to 416, is filled by the separate
  // scaled call at x 296 with width 120.
  const Glyph a8[] = {{272, 380, 24, 52, 228, 0, kSheet1}, {416, 380, 4, 52, 232, 0, kSheet1},
                      {420, 380, 24, 52, 232, 0, kSheet1}};
  // The pieces join without a gap: 200 + 28 = 228, 228 + 16 = 244 and 244 + 8 = 252. Changing one
  // width means moving every piece to its right.
  const Glyph a1[] = {{200, 356, 28, 76, 176, 180, kSheet1}, {228, 356, 16, 76, 188, 180, kSheet1},
                      {244, 356, 8, 76, 188, 180, kSheet1},  {252, 356, 24, 76, 188, 180, kSheet1}};
  const Glyph b8[] = {{260, 380, 48, 52, 48, 104, kSheet3}, {308, 380, 32, 52, 64, 104, kSheet3},
                      {340, 380, 32, 52, 64, 104, kSheet3}, {372, 380, 32, 52, 64, 104, kSheet3},
                      {404, 380, 40, 52, 64, 104, kSheet3}};
  const Glyph b1[] = {{208, 354, 28, 28, 216, 196, kSheet0}, {248, 354, 28, 28, 216, 196, kSheet0},
                      {228, 376, 28, 28, 216, 196, kSheet0}, {208, 398, 28, 28, 216, 196, kSheet0}};
  const Glyph figure = {216, 365, 50, 60, 206, 0, kSheet0};
  // clang-format off
  const Case cases[] = {
      {1, 0x8,
       {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kScaled, game::kGlyph, game::kGlyph,
        game::kSend, game::kOpenHudPacket, game::kTexSetup, game::kSend},
       {a8[0], a8[1], a8[2]}},
      {1, 0x1,
       {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph, game::kGlyph, game::kGlyph,
        game::kSend, game::kOpenHudPacket, game::kTexSetup, game::kGlyph, game::kSend},
       {a1[0], a1[1], a1[2], a1[3], figure}},
      {1, 0x0,
       {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kSend, game::kOpenHudPacket, game::kTexSetup,
        game::kSend}, {}},
      {0, 0x8,
       {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph, game::kGlyph, game::kGlyph,
        game::kGlyph, game::kSend}, {b8[0], b8[1], b8[2], b8[3], b8[4]}},
      {0, 0x1,
       {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kTexSetup, game::kGlyph, game::kGlyph, game::kGlyph,
        game::kGlyph, game::kSend, game::kOpenHudPacket, game::kTexSetup, game::kSend},
       {b1[0], b1[1], b1[2], b1[3]}},
      {0, 0x0, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kSend}, {}},
  };
  // clang-format on
  Slots(game::kOwn, 0, {{5, 1}});  // a slot that draws neither row nor mark
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.variant << " " << k.options);
    Put32(game::kHudVariant, k.variant);
    Options(0, k.options);
    const size_t order0 = stand_ins_.Order().size(), g0 = stand_ins_.Calls(game::kGlyph).size();
    const size_t t0 = stand_ins_.Calls(game::kTexSetup).size(), sc0 = stand_ins_.Calls(game::kScaled).size();
    Run();
    EXPECT_EQ(OrderFrom(order0), k.order);
    EXPECT_EQ(Glyphs(g0), k.glyphs);
    EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[t0].Arg(0), k.variant != 0 ? kSheet1 : kSheet3);
    // Among these cases only design A with bit 0x8 makes the scaled call, so the check is skipped
    // when no new one was recorded.
    if (stand_ins_.Calls(game::kScaled).size() > sc0) {
      const RecordedCall& s = stand_ins_.Calls(game::kScaled).back();
      float f[4];
      // The recorded float registers are raw 32-bit words. Copying 16 bytes takes four of them at
      // once and turns the bits into floats without converting their value.
      std::memcpy(f, &s.fpr[0], 16);
      EXPECT_EQ((std::vector<u64>{s.Arg(0), s.Arg(1), s.Arg(2), s.Arg(3), s.Arg(4)}),
                (std::vector<u64>{296, 380, 120, 52, kSheet1}));
      EXPECT_EQ((std::vector<float>{f[0], f[1], f[2], f[3]}), (std::vector<float>{232, 0, 251, 52}));
    }
  }
}

// Kind 4 draws the marks of kinds 1 and 2 together, kind 6 draws that of kind 0, and kinds 7 and
// 255 draw nothing. Design A puts each mark in a packet of its own, so kind 4 adds two open,
// glyph, send triples to the 12 calls of the frame and makes 18.
TEST_F(Arena, DesignAMarksByTheRemappedKind) {
  Options(0, 0x1);
  struct Case {
    u8 kind;
    std::vector<Glyph> marks;
  };
  const Glyph k0 = {208, 388, 12, 40, 204, 64, kSheet0}, k1 = {249, 363, 8, 6, 248, 196, kSheet0};
  const Glyph k2 = {225, 363, 8, 6, 248, 196, kSheet0}, k3 = {237, 376, 8, 6, 248, 196, kSheet0};
  const Case cases[] = {{0, {k0}}, {1, {k1}}, {2, {k2}}, {3, {k3}}, {4, {k1, k2}}, {6, {k0}}, {7, {}}, {255, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int{k.kind});
    // Nothing is left in the slot, so its mark must take the empty colour although the slot is the
    // chosen one.
    Slots(game::kOwn, 0, {{k.kind, 0}});
    const size_t g0 = stand_ins_.Calls(game::kGlyph).size(), order0 = stand_ins_.Order().size();
    Run();
    std::vector<Glyph> glyphs = Glyphs(g0);
    // The erase below is only valid with at least five glyphs: four for the frame and one for the
    // figure.
    ASSERT_GE(glyphs.size(), 5u);
    glyphs.erase(glyphs.begin(), glyphs.begin() + 5);  // the frame and the figure
    EXPECT_EQ(glyphs, k.marks);
    std::vector<u32> tail(stand_ins_.Order().end() - static_cast<std::ptrdiff_t>(3 * k.marks.size()),
                          stand_ins_.Order().end());
    for (size_t i = 0; i < k.marks.size(); ++i) {
      EXPECT_EQ((std::vector<u32>(tail.begin() + 3 * i, tail.begin() + 3 * i + 3)),
                (std::vector<u32>{game::kOpenHudPacket, game::kGlyph, game::kSend}));
    }
    EXPECT_EQ(OrderFrom(order0).size(), 12 + 3 * k.marks.size());
    if (!k.marks.empty()) {
      EXPECT_EQ(Word(stand_ins_.Calls(game::kGlyph).back().windows[0], 0), kEmpty) << "colour B";
    }
  }
}

TEST_F(Arena, DesignBMarksThroughTheMarkTableInOnePacket) {
  Put32(game::kHudVariant, 0);
  Options(0, 0x1);
  // Slots 0-4 of kinds 2, 4, 7, 3, 6 with the chosen slot 0: pairs of kind 2, kind 1 then 2, none,
  // kind 3, kind 0, all between one open (with the sheet 1 set-up) and one send.
  Slots(game::kOwn, 0, {{2, 1}, {4, 1}, {7, 1}, {3, 0}, {6, 1}});
  const size_t order0 = stand_ins_.Order().size();
  Run();
  const std::vector<u32> order = OrderFrom(order0);
  std::vector<u32> want = {game::kOpenHudPacket, game::kAlpha,         game::kTexSetup, game::kTexSetup,
                           game::kGlyph,         game::kGlyph,         game::kGlyph,    game::kGlyph,
                           game::kSend,          game::kOpenHudPacket, game::kTexSetup};
  // Every mark is a pair: one glyph in the neutral colour and the same glyph again in the slot's
  // colour, with a blend change ahead of each. The five slots give 1 + 2 + 0 + 1 + 1 = 5 pairs.
  for (int i = 0; i < 5; ++i) want.insert(want.end(), {game::kAlpha, game::kGlyph, game::kAlpha, game::kGlyph});
  want.push_back(game::kSend);
  EXPECT_EQ(order, want);
  EXPECT_EQ(stand_ins_.Calls(game::kTexSetup).back().Arg(0), kSheet1);
  const std::vector<Glyph> glyphs = Glyphs(4);
  const Glyph p2 = {212, 358, 20, 20, 20, 128, kSheet0}, p1 = {252, 358, 20, 20, 0, 128, kSheet0};
  const Glyph p3 = {232, 380, 20, 20, 0, 148, kSheet0}, p0 = {212, 402, 20, 20, 20, 148, kSheet0};
  EXPECT_EQ(glyphs, (std::vector<Glyph>{p2, p2, p1, p1, p2, p2, p3, p3, p0, p0}));
  const auto& g = stand_ins_.Calls(game::kGlyph);
  // Odd entries follow the slots: the chosen slot 0 is kFirst, slot 1 gives kOther twice for its
  // two marks, slot 3 has nothing left and is kEmpty, and slot 4 is kOther.
  const u32 want_colour[] = {128, kFirst, 128, kOther, 128, kOther, 128, kEmpty, 128, kOther};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Word(g[4 + i].windows[0], 0), want_colour[i]) << i;
  EXPECT_EQ(Word(g[4].windows[0], 12), 128u) << "the neutral record";
  // Call 0 set the blend for the frame, so calls 1 and 2 belong to the first pair.
  const auto& a = stand_ins_.Calls(game::kAlpha);
  EXPECT_EQ((std::vector<u64>{a[1].Arg(0), a[1].Arg(1), a[2].Arg(0), a[2].Arg(1)}), (std::vector<u64>{2, 0, 0, 2}));
  // A table that sends kind 2 to the kind 0 body draws the kind 0 pair in its place.
  PutJumpTable(0x433860, {game::kArenaCase0, game::kArenaCase1, game::kArenaCase0, game::kArenaCase3});
  Slots(game::kOwn, 0, {{2, 1}});
  const size_t g1 = stand_ins_.Calls(game::kGlyph).size() + 4;  // after the frame glyphs
  Run();
  EXPECT_EQ(Glyphs(g1), (std::vector<Glyph>{p0, p0}));
}

// A table word is followed as a real jump target. One that names a routine outside this one passes
// control there for good; one that points into this routine but not at a known case start must
// throw.
TEST_F(Arena, TableWordsPastTheRoutineJumpAndUnlistedOnesStop) {
  stand_ins_.Add(game::kStatusElement);
  Put32(game::kHudVariant, 0);
  Options(0, 0x1);
  Slots(game::kOwn, 0, {{1, 1}, {2, 1}});
  PutJumpTable(0x433860, {game::kArenaCase0, game::kStatusElement});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kArenaBar);
  ASSERT_EQ(stand_ins_.Calls(game::kStatusElement).size(), 1u);
  // The return address is still the one the arena routine was given, so the target returns
  // straight to the outer caller and the remaining slot is never visited.
  EXPECT_EQ(stand_ins_.Calls(game::kStatusElement)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(stand_ins_.Calls(game::kSend).size(), 1u) << "the marks packet is left to the jump";
  // Four bytes into case 1 is a valid instruction address but no case start.
  PutJumpTable(0x433860, {game::kArenaCase0, game::kArenaCase1 + 4});
  EXPECT_THROW(Run(), zo2zori::Unimplemented);
}

// Checks the exact sequence of charged instruction addresses. The case bodies lie in memory in the
// order 0, 1, 2, 3, but the charges follow the slots: kind 4 first, then 3, then 0. Each further
// loop pass is charged at the routine's own address, so three rows add two such entries and each
// mark after the first slot adds one.
TEST_F(Arena, UnitsAreChargedStretchByStretch) {
  Put32(game::kHudVariant, 0);
  Options(0, 0x9);
  Slots(game::kOwn, 0, {{4, 1}, {3, 1}, {0, 1}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kArenaBar);
  std::vector<u32> want = Units(game::kArenaBar, game::kArenaCase0);
  want.insert(want.end(), {game::kArenaBar, game::kArenaBar});  // the list's further passes
  for (u32 a : Units(game::kArenaCase1, game::kArenaCase3)) want.push_back(a);  // kind 4: case 1, then case 2
  want.push_back(game::kArenaBar);
  for (u32 a : Units(game::kArenaCase3, game::kStatusElement)) want.push_back(a);
  want.push_back(game::kArenaBar);
  for (u32 a : Units(game::kArenaCase0, game::kArenaCase1)) want.push_back(a);
  EXPECT_EQ(heads.Heads(), want);
}

// One complete run for the budget sweep, reduced to a string of the call order, the glyph
// positions and the final element colour, so that two runs can be compared as text. The context
// comes from the caller.
std::string RunArena(Context& ctx) {
  Put32(game::kHudVariant, 0);
  Put32(game::kProgress + 0x1C, 0x9);
  Put32(game::kTextRoutine4, kNumber);
  // The recorder is local, so the string holds only the calls of this run.
  StandIns s;
  for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kScaled, game::kSend,
                game::kWeaponBar, game::kSprintf, kNumber})
    s.Add(a);
  SetArgs(ctx, {kRecord});
  CallGuest(ctx, game::kArenaBar);
  std::string out;
  for (u32 a : s.Order()) out += std::to_string(a) + " ";
  for (const RecordedCall& g : s.Calls(game::kGlyph))
    out += std::to_string(g.Arg(0)) + "," + std::to_string(g.Arg(1)) + " ";
  out += std::to_string(Get32(kRecord + 32));
  return out;
}

// This test has no fixture and must register the table and lay out the record and slots itself.
// Kinds 4 and 3 take the sweep through cases 1, 2 and 3, and with the options RunArena sets, both
// the row loop and the mark loop make a second pass.
TEST(ArenaBudget, StoppedAtAnyUnitAndResumedLeavesOneRunsEffects) {
  GuestTable table;
  AddGameRow(table, game::kArenaBar);
  AddGameRow(table, game::kCopyQuad);
  table.Register();
  PutJumpTable(0x433860, {game::kArenaCase0, game::kArenaCase1, game::kArenaCase2, game::kArenaCase3, game::kArenaCase0,
                          game::kArenaCase0});
  Put8(game::kProgress + 0x17, 1);
  PutRecord(kRecord, {U8(0, 1), U32(16, 100), U32(20, 300)});
  Put8(game::kOwn + 0xB30, 2);
  Put8(game::kOwn + 0x1D, 1);
  Put8(game::kOwn + 0x8B0 + 6, 4);
  Put8(game::kOwn + 0x8B0 + 128 + 6, 3);
  const auto units = BudgetSweep(RunArena, game::kArenaBar, game::kStatusElement);
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(units.front(), game::kArenaBar);
}

}  // namespace
