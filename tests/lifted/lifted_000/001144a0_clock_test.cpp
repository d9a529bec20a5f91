// Tests of the TIMER, HEAT and OVERBOOST elements of generated/guest/lifted_000/001144a0.cpp: the
// shown tests, the clock's minutes and seconds with the count-down by the mission-run byte, the
// glyphs and texture set-up of both designs, the heat number capped at 999 with its gauge bar
// record and fraction, the machine each element reads. The 16-byte copy runs for real; the
// packet routines, sprintf, the number routines and the gauge are recording stand-ins. One chain
// draws the TIMER glyphs through the real packet routines into the software GS in both designs.
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_000/001144a0_kit.h"

namespace {

using namespace hud_elements;

constexpr u32 kHeat = 0x00118050, kOverboost = 0x001182E0;
constexpr u32 kNumberA = 0x00112FE8, kNumberC = 0x00113450;  // fixture words name these
// The records lie 0x40 bytes apart, so a 192-byte window from the first covers all three.
constexpr u32 kTimerRecord = 0x3C2C60, kHeatRecord = 0x3C2CA0, kOverRecord = 0x3C2CE0;
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet1 = 0x5555666677778888ull;

// Shared set-up for the three elements: their routines and the 16-byte copy run for real, and what
// they call is recorded. As records pile up over a test, checks start from a saved count or take
// the newest call with back().
class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kHudTimer, kHeat, kOverboost, game::kCopyQuad}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kAlphaPreset, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend,
                  game::kSprintf, kNumberA, game::kHudNumbers12, kNumberC, game::kGauge}) {
      stand_ins_.Add(a);
    }
    for (u32 a : {kNumberA, game::kHudNumbers12, kNumberC})
      stand_ins_.Capture(a, {StandIns::AtRegister(lifted::kA1, 8)});
    // The gauge's record behind a1 is 32 bytes long: one corner at +0 and the other at +16, each
    // starting with x and y.
    stand_ins_.Capture(game::kGauge, {StandIns::AtRegister(lifted::kA1, 32)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet1, kSheet1);
    Put32(game::kTimerNumber, kNumberA);
    Put32(game::kTextRoutine3, game::kHudNumbers12);
    Put32(game::kTextRoutine4, kNumberC);
    // These are the divisors of the gauge fractions: 1000 for HEAT and 500 for OVERBOOST.
    PutF32(0x43D55C, 1000.0f);
    PutF32(0x43D560, 500.0f);
    // Index 1 selects the colour at 0x3C2A30 and index 2 the one 16 bytes on at 0x3C2A40. The
    // first words, 0x10 and 0x20, therefore tell the two players apart.
    Put8(game::kProgress + 23, 1);
    Put8(game::kPlayer2 + 23, 2);
    PutWords(0x3C2A30, {0x10, 0x11, 0x12, 0x13});
    PutWords(0x3C2A40, {0x20, 0x21, 0x22, 0x23});
    for (u32 r : {kTimerRecord, kHeatRecord, kOverRecord}) PutRecord(r, {U8(0, 1), U32(16, 10), U32(20, 20)});
    Put32(game::kHudVariant, 1);
  }
  void Run(u32 routine, u32 record) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    CallGuest(ctx, routine);
  }
  std::vector<Glyph> Glyphs(size_t from) const { return GlyphsFrom(stand_ins_, from); }
  GuestTable table_;
  StandIns stand_ins_;
};

// The timer is 500 and the count-down byte is set, so a shown TIMER would leave 499. The snapshot
// also covers the records, which proves that a hidden element does not refresh its colour either.
TEST_F(Clock, HiddenElementsCallNothingAndKeepTheTimer) {
  Put32(game::kTimerWord, 500);
  Put8(game::kFreshInputByte, 1);
  for (u32 r : {kTimerRecord, kHeatRecord, kOverRecord}) Put8(r, 0);
  MemorySnapshot snap({{kTimerRecord, 192}, {game::kTimerWord, 4}});
  Run(game::kHudTimer, kTimerRecord);
  Run(kHeat, kHeatRecord);
  Run(kOverboost, kOverRecord);
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_TRUE(snap.Changes().empty()) << snap.Describe();
}

// The timer counts 60 units a second: 12307 / 60 is 205 whole seconds, which is 3 minutes 25. The
// text is made from the value before the count-down, since 360000 prints 100 minutes and 0 seconds
// although 359999 is stored afterwards. Minutes are not capped at 99, and only a positive timer
// with the run byte set is lowered, so 0 and -5 stay as they are.
TEST_F(Clock, TimerPrintsSecondsThenMinutesAndCountsDown) {
  struct Case {
    i32 timer;
    u8 run;
    u32 seconds, minutes;
    i32 after;
  };
  const Case cases[] = {
      {12307, 1, 25, 3, 12306}, {7199, 0, 59, 1, 7199}, {0, 1, 0, 0, 0},
      {-5, 1, 0, 0, -5},        {-1, 1, 0, 0, -1},      {360000, 1, 0, 100, 359999},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.timer);
    Put32(game::kTimerWord, static_cast<u32>(k.timer));
    Put8(game::kFreshInputByte, k.run);
    const size_t order0 = stand_ins_.Order().size(), s0 = stand_ins_.Calls(game::kSprintf).size();
    const size_t n0 = stand_ins_.Calls(kNumberA).size();
    Run(game::kHudTimer, kTimerRecord);
    EXPECT_EQ(static_cast<i32>(Get32(game::kTimerWord)), k.after);
    EXPECT_EQ(
        std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0), stand_ins_.Order().end()),
        (std::vector<u32>{game::kAlphaPreset, game::kSprintf, kNumberA, game::kSprintf, kNumberA, game::kOpenHudPacket,
                          game::kGlyph, game::kGlyph, game::kGlyph, game::kGlyph, game::kSend}));
    const auto& s = stand_ins_.Calls(game::kSprintf);
    EXPECT_EQ(s[s0].Arg(1), 0x4407E8u);
    EXPECT_EQ(s[s0].Arg(2), k.seconds);
    EXPECT_EQ(s[s0 + 1].Arg(2), k.minutes);
    const auto& n = stand_ins_.Calls(kNumberA);
    // Seconds are drawn first, at x 324; the minutes follow at x 262, to their left.
    EXPECT_EQ(Word(n[n0].windows[0], 0), 324u);
    EXPECT_EQ(Word(n[n0].windows[0], 4), 40u);
    EXPECT_EQ(Word(n[n0 + 1].windows[0], 0), 262u);
    EXPECT_EQ(n[n0].Arg(0), kTimerRecord + 32);
    EXPECT_EQ(n[n0].Arg(2), s[s0].Arg(0)) << "the text sprintf wrote";
  }
  const RecordedCall& preset = stand_ins_.Calls(game::kAlphaPreset).back();
  EXPECT_EQ((std::vector<u64>{preset.Arg(0), preset.Arg(1), preset.Arg(2), preset.Arg(3), preset.Arg(4),
                              preset.Arg(5)}),
            (std::vector<u64>{0, 1, 0, 1, 0, 1}));
}

// The first two glyphs are the same in both designs, and only the last two, the labels, change
// place and sheet. Design A makes no texture set-up at all, while design B makes one just before
// its labels.
TEST_F(Clock, TimerGlyphsOfBothDesignsInThePlayersColour) {
  Put32(game::kCurrentPlayer, 1);
  Put32(game::kHudVariant, 1);
  Run(game::kHudTimer, kTimerRecord);
  EXPECT_EQ(Glyphs(0), (std::vector<Glyph>{{318, 40, 4, 20, 252, 236, kSheet0},
                                           {280, 63, 80, 8, 80, 248, kSheet0},
                                           {252, 58, 28, 12, 136, 112, kSheet0},
                                           {360, 58, 28, 12, 164, 112, kSheet0}}));
  EXPECT_TRUE(stand_ins_.Calls(game::kTexSetup).empty());
  EXPECT_EQ(Get32(kTimerRecord + 32), 0x20u) << "player 2's colour entry 2";
  EXPECT_EQ(stand_ins_.Calls(game::kGlyph)[0].Arg(5), kTimerRecord + 32);
  Put32(game::kHudVariant, 0);
  Run(game::kHudTimer, kTimerRecord);
  EXPECT_EQ(Glyphs(4), (std::vector<Glyph>{{318, 40, 4, 20, 252, 236, kSheet0},
                                           {280, 63, 80, 8, 80, 248, kSheet0},
                                           {260, 62, 20, 8, 236, 60, kSheet1},
                                           {360, 62, 20, 8, 236, 52, kSheet1}}));
  ASSERT_EQ(stand_ins_.Calls(game::kTexSetup).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[0].Arg(0), kSheet1);
  const auto& order = stand_ins_.Order();
  EXPECT_EQ(order[order.size() - 4], game::kTexSetup) << "after the two fixed glyphs";
}

// The float is cut toward zero and then capped at 999, so 123.75 gives 123 and -3.9 gives -3;
// there is no lower limit. The fraction comes from that whole number rather than from the float,
// and it may pass 1, as 999 / 500 does. The two elements read opposite machines: for player 0 HEAT
// takes kMachine0 and OVERBOOST takes kOwn.
TEST_F(Clock, HeatNumberGaugeAndMachine) {
  struct Case {
    u32 routine, record, player, machine;
    float heat;
    u32 number, fraction;  // fraction: the float bits handed to the gauge
  };
  // Fractions: the exact quotient truncated onto the float32 grid (Python fractions at authoring time).
  // clang-format off
  const Case cases[] = {
      {kHeat, kHeatRecord, 0, game::kMachine0, 123.75f, 123, 0x3DFBE76C},       // 123 / 1000
      {kHeat, kHeatRecord, 1, game::kOwn, 2500.7f, 999, 0x3F7FBE76},       // 999 / 1000
      {kHeat, kHeatRecord, 0, game::kMachine0, -3.9f, 0xFFFFFFFD, 0xBB449BA5},  // -3 / 1000
      {kOverboost, kOverRecord, 0, game::kOwn, 250.0f, 250, 0x3F000000},   // 250 / 500
      {kOverboost, kOverRecord, 1, game::kMachine0, 1e10f, 999, 0x3FFFBE76},    // saturated, then 999 / 500
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.heat);
    Put32(game::kCurrentPlayer, k.player);
    // Both machines get 7 before the expected one is overwritten, so an element that reads the
    // wrong machine prints 7.
    PutF32(game::kMachine0 + 0xA0, 7.0f);
    PutF32(game::kOwn + 0xA0, 7.0f);
    PutF32(k.machine + 0xA0, k.heat);
    Run(k.routine, k.record);
    const RecordedCall& s = stand_ins_.Calls(game::kSprintf).back();
    EXPECT_EQ(s.Arg(1), 0x4407E0u);
    // Only the low 32 bits are compared, which lets -3 match 0xFFFFFFFD however the upper half of
    // the register is filled.
    EXPECT_EQ(static_cast<u32>(s.Arg(2)), k.number);
    const RecordedCall& g = stand_ins_.Calls(game::kGauge).back();
    // Comparing bits instead of floats catches a quotient that was rounded up: truncation and
    // rounding to nearest can differ in the last bit.
    EXPECT_EQ(g.fpr[0], k.fraction);
    EXPECT_EQ(g.Arg(2), 0u);
    EXPECT_EQ(g.Arg(0), k.record + 32);
    EXPECT_EQ(Get32(k.record + 32), k.player == 0 ? 0x10u : 0x20u) << "the current player's colour";
  }
}

// The gauge corners hold 16 * X and 8 * Y plus a constant, which makes both terms 160 for X = 10
// and Y = 20. The HEAT bar spans 1600 / 16 = 100 across and 64 / 8 = 8 down. OVERBOOST is 4 high
// and grows from 100 to 104 wide in design B, in step with its first glyph going from 108 to 112.
TEST_F(Clock, HeatAndOverboostLayoutsOfBothDesigns) {
  struct Case {
    u32 routine, record, variant;
    std::vector<Glyph> glyphs;
    size_t setups;
    u32 number, nx, ny;
    u32 x0, y0, x1, y1;  // the gauge record with X = 10, Y = 20
  };
  // clang-format off
  const Case cases[] = {
      {kHeat, kHeatRecord, 1,
       {{461, 420, 108, 12, 128, 116, kSheet1}, {620, 421, 4, 4, 252, 232, kSheet0},
        {572, 422, 8, 8, 232, 248, kSheet0}, {452, 422, 8, 8, 224, 248, kSheet0}},
       2, game::kHudNumbers12, 584, 422, 160 + 27696, 160 + 31440, 160 + 29296, 160 + 31504},
      {kHeat, kHeatRecord, 0,
       {{462, 420, 108, 12, 128, 104, kSheet1}, {620, 421, 4, 4, 252, 232, kSheet0},
        {572, 422, 8, 8, 232, 248, kSheet0}, {452, 422, 8, 8, 224, 248, kSheet0}},
       2, game::kHudNumbers12, 584, 422, 160 + 27696, 160 + 31440, 160 + 29296, 160 + 31504},
      {kOverboost, kOverRecord, 1,
       {{292, 368, 108, 8, 24, 120, kSheet0}, {439, 367, 4, 4, 252, 232, kSheet0},
        {404, 368, 8, 8, 232, 248, kSheet0}, {280, 368, 8, 8, 224, 248, kSheet0}},
       1, kNumberC, 416, 368, 160 + 27840, 160 + 31000, 160 + 29440, 160 + 31032},
      {kOverboost, kOverRecord, 0,
       {{292, 368, 112, 8, 24, 112, kSheet0}, {439, 367, 4, 4, 252, 232, kSheet0},
        {404, 368, 8, 8, 232, 248, kSheet0}, {280, 368, 8, 8, 224, 248, kSheet0}},
       1, kNumberC, 416, 368, 160 + 27840, 160 + 31000, 160 + 29504, 160 + 31032},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " " << k.variant);
    Put32(game::kHudVariant, k.variant);
    const size_t g0 = stand_ins_.Calls(game::kGlyph).size(), t0 = stand_ins_.Calls(game::kTexSetup).size();
    const size_t order0 = stand_ins_.Order().size();
    Run(k.routine, k.record);
    EXPECT_EQ(Glyphs(g0), k.glyphs);
    ASSERT_EQ(stand_ins_.Calls(game::kTexSetup).size(), t0 + k.setups);
    EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[t0].Arg(0), k.glyphs[0].tex);
    // HEAT takes its first glyph from sheet 1 and the other three from sheet 0, so it needs a
    // second set-up between them. OVERBOOST stays on sheet 0 throughout.
    if (k.setups == 2) {
      EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[t0 + 1].Arg(0), kSheet0);
    }
    // The glyph packet must be sent before the text is formatted, the number drawn and the gauge
    // called, in that order.
    std::vector<u32> want = {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph};
    if (k.setups == 2) want.push_back(game::kTexSetup);
    want.insert(want.end(),
                {game::kGlyph, game::kGlyph, game::kGlyph, game::kSend, game::kSprintf, k.number, game::kGauge});
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              want);
    const RecordedCall& n = stand_ins_.Calls(k.number).back();
    EXPECT_EQ(Word(n.windows[0], 0), k.nx);
    EXPECT_EQ(Word(n.windows[0], 4), k.ny);
    const RecordedCall& g = stand_ins_.Calls(game::kGauge).back();
    // Words 0 and 4 are the first corner; the second begins 16 bytes in, hence offsets 16 and 20.
    EXPECT_EQ((std::vector<u32>{Word(g.windows[0], 0), Word(g.windows[0], 4), Word(g.windows[0], 16),
                                Word(g.windows[0], 20)}),
              (std::vector<u32>{k.x0, k.y0, k.x1, k.y1}));
    const RecordedCall& a = stand_ins_.Calls(game::kAlpha).back();
    EXPECT_EQ((std::vector<u64>{a.Arg(0), a.Arg(1), a.Arg(2), a.Arg(3), a.Arg(4)}), (std::vector<u64>{0, 1, 0, 1, 0}));
  }
}

// TIMER's glyphs drawn for real: design A draws its labels from the sheet the GS already holds
// (sheet 0, red), design B sets up sheet 1 (green) for them; the separator always uses the
// current sheet. The number routines are stand-ins.
TEST(TimerToGs, LabelsTakeTheirDesignsSheet) {
  constexpr u32 kRed = 0x800000FF, kGreen = 0x8000FF00, kFill = 0x11223344;
  // A TEX0 value for a 256 by 256 sheet, the two sizes being given as powers of two (8), with the
  // decal function selected. Decal passes the texel through without mixing in the glyph's colour,
  // which is what allows the pixel checks below to compare with the exact sheet colour.
  constexpr u64 kTex0Sheet0 = 0x1000 | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34 | u64{1} << 35;
  constexpr u64 kTex0Sheet1 = 0x1800 | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34 | u64{1} << 35;
  for (u32 variant : {1u, 0u}) {
    SCOPED_TRACE(variant);
    // Both designs run in one test, so the runtime is reset each time; otherwise pixels and the
    // current sheet left by design A could pass for output of design B.
    ResetRuntime();
    GuestTable table;
    for (u32 a : {game::kHudTimer, game::kCopyQuad, game::kOpenHudPacket, game::kTexSetup, game::kGlyph, game::kSend,
                  game::kGifSend})
      AddGameRow(table, a);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kAlphaPreset, game::kSprintf, kNumberA}) stand_ins.Add(a);
    zo2zori::gs::Gs& gs = HudGs();
    // Design A never selects a sheet, so its labels and the separator depend on this register
    // write.
    gs.WriteRegister(0x06, kTex0Sheet0);  // the sheet the GS holds before the packet
    // The area round the clock is filled with a colour found on neither sheet, so a pixel nobody
    // drew can be recognised.
    for (u32 y = 0; y < 40; ++y) {
      for (u32 x = 240; x < 400; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
    }
    PaintSheets(gs, kRed, kGreen);
    Put64(game::kHudSheet0, kTex0Sheet0);
    Put64(game::kHudSheet1, kTex0Sheet1);
    Put32(game::kTimerNumber, kNumberA);
    // With index 0 the packet is built from 0x70000400, in the scratchpad range; the other start
    // lies 0x1000 bytes further on.
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70000400);
    Put32(0x4407a4, 0x70001400);
    PutWords(game::kColourTable, {0x80, 0x80, 0x80, 0x80});
    PutRecord(kTimerRecord, {U8(0, 1)});
    Put32(game::kHudVariant, variant);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTimerRecord});
    CallGuest(ctx, game::kHudTimer);
    // Drawing has to be complete before the pixels are read, so both finishing calls come ahead of
    // the first Read.
    gs.Finish();
    gs.FinishJobs();
    // Separator x 318-321, GS y 20-29; label 3a x 252-279, GS y 29-34; label 3b x 260-279, GS y 31-34.
    EXPECT_EQ(gs.memory.Read(0, 10, 319, 25, 0), kRed);
    EXPECT_EQ(gs.memory.Read(0, 10, 270, 33, 0), variant != 0 ? kRed : kGreen);
    EXPECT_EQ(gs.memory.Read(0, 10, 254, 30, 0), variant != 0 ? kRed : kFill);
    EXPECT_EQ(gs.memory.Read(0, 10, 300, 10, 0), kFill) << "above the clock";
  }
}

}  // namespace
