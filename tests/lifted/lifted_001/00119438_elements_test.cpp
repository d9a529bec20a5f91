// Tests of the STATUS, HEAT NUM, TARGET AP, PITCH, SPEED, ALTITUDE, BL GAUGE and BL INFO elements of
// generated/guest/lifted_001/00119438.cpp: the shown test, the colour each sets (BL INFO's state colour and pulse from
// the phase table, ALTITUDE's copy of the player's row), the glyphs of both layouts with their sheets, the blend writes
// and the packet around them, ALTITUDE's clamped number handed to sprintf and the text routine named by its word,
// SPEED's needle, BL GAUGE's number and alpha threshold, STATUS's two bars (the gauge primitive runs for real, so the
// bars' ends are the ones the primitive draws). The 16-byte copy runs for real; the packet routines, sprintf and the
// text routines are recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kTextD = 0x00113200;
constexpr u32 kTextA = 0x00112ED8, kTextC = 0x001130A0;
// Bytes from player 0's machine block to player 1's. 14560 is 0x38E0, which is also the distance
// between the two literal blocks 0x2BB8F0 and 0x2BF1D0 in the STATUS bar test.
constexpr u32 kMachineStride = 14560;
// The values are arbitrary but distinct, so the value a glyph or a texture setup receives tells
// which of the three sheet words the element read.
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet1 = 0x5555666677778888ull, kSheet2 = 0x99990000AAAA0000ull;
// The element record handed to each routine as its argument. The tests use the shown byte at +0,
// the position at +16 and +20, and the four colour words the routine fills in at +32.
constexpr u32 kRecord = 0x3C2EA0;

// One recorded glyph call in plain numbers: place, size, texel origin and sheet. The defaulted
// comparison goes member by member, so whole lists can be checked with one EXPECT_EQ, order and
// count included.
struct Glyph {
  u32 x, y, w, h, u, v;
  u64 tex;
  bool operator==(const Glyph&) const = default;
};

// Fixture in which the element routines run as real lifted code over prepared guest memory, while
// the routines they call are recorded. A test sets up memory after Fresh, calls Run, then reads
// the recordings through Glyphs, Alphas and Sheets and the colour words from the record.
class Elements : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void Fresh() {
    stand_ins_.reset();
    table_.reset();
    ResetRuntime();
    table_ = std::make_unique<GuestTable>();
    for (u32 a : {game::kBlInfo, game::kAltitude, game::kSpeed, game::kBlGauge, game::kStatusElement, game::kHeatNum,
                  game::kTargetAp, game::kPitchRoutine, game::kGauge, game::kCopyQuad})
      AddGameRow(*table_, a);
    table_->Register();
    stand_ins_ = std::make_unique<StandIns>();
    for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend, game::kSprintf,
                  kTextA, game::kProportional, kTextC, game::kLine10D2B8, game::kThresholdSprite, game::kSetPixelTest,
                  game::kSprite1144A0, game::kFormatter, game::kScaled, kTextD}) {
      stand_ins_->Add(a);
    }
    // Records the 32 bytes behind the second argument along with the call, so a test can look at
    // the rectangle itself and not just at its address. Read as eight words, the two corners are
    // words 0 and 1 and words 4 and 5.
    stand_ins_->Capture(game::kSprite1144A0, {StandIns::AtRegister(lifted::kA1, 32)});
    // Two windows a call, in this order: windows[0] is the 32-byte rectangle and windows[1] the 16
    // bytes of four floats behind the third argument.
    stand_ins_->Capture(game::kThresholdSprite,
                        {StandIns::AtRegister(lifted::kA1, 32), StandIns::AtRegister(lifted::kA2, 16)});
    // Sine 0 and cosine 1 are the answers for angle 0, so by default SPEED's needle ends 32 pixels
    // to the right of its pivot on the same line. The needle test replaces both.
    stand_ins_->Add(game::kSine, StandIns::ReturnsFloat(0.0f));
    stand_ins_->Add(game::kCos, StandIns::ReturnsFloat(1.0f));
    stand_ins_->Capture(kTextC, {StandIns::AtRegister(lifted::kA1, 8)});
    stand_ins_->Capture(kTextD, {StandIns::AtRegister(lifted::kA1, 8)});
    // The register of the sixth argument, which points at the glyph's colour. The window keeps the
    // four colour words, while Arg(5) keeps the pointer.
    stand_ins_->Capture(game::kGlyph, {StandIns::AtRegister(lifted::kT1, 16)});
    stand_ins_->Capture(game::kProportional, {StandIns::AtRegister(lifted::kA1, 8)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet1, kSheet1);
    Put64(game::kHudSheet2, kSheet2);
    // The words hold different routines, so the recorded call shows which word an element went
    // through: ALTITUDE and BL GAUGE's whole part reach kProportional, SPEED and the tenths reach
    // kTextC, and PITCH reaches kTextD.
    Put32(game::kApNumber, kTextA);
    Put32(game::kTextRoutine2, game::kProportional);
    Put32(game::kTextRoutine3, kTextC);
    Put32(game::kTextRoutine4, kTextD);
    // The colour index of each player, 1 for player 0 and 3 for player 1. Colour rows are 16 bytes
    // long, so the rows lie (3 - 1) x 16 = 0x20 apart, at 0x3C2A30 and 0x3C2A50. A first word of
    // 0x10 or 0x30 in the record therefore names the player whose row was copied.
    Put8(game::kProgress + 23, 1);
    Put8(game::kPlayer2 + 23, 3);
    PutWords(0x3C2A30, {0x10, 0x11, 0x12, 0x13});
    PutWords(0x3C2A50, {0x30, 0x31, 0x32, 0x33});
    // Default record: shown, at x 100, y 200. Tests that depend on a different position write the
    // record again after Fresh.
    PutRecord(kRecord, {U8(0, 1), U32(16, 100), U32(20, 200)});
  }
  // Calls a routine in a new guest context with the record's address as its one argument. Tests
  // that watch loop heads build the context themselves, because the watcher has to be attached to
  // it before the call.
  void Run(u32 routine) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, routine);
  }
  std::vector<Glyph> Glyphs() const {
    std::vector<Glyph> out;
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) {
      // The texel origin arrives in the first two float registers, which are recorded as bit
      // patterns. They are copied into floats bit for bit and then cut to whole texels; converting
      // the register word directly would turn 168.0 into 0x43280000.
      float u, v;
      std::memcpy(&u, &g.fpr[0], 4);
      std::memcpy(&v, &g.fpr[1], 4);
      out.push_back({static_cast<u32>(g.Arg(0)), static_cast<u32>(g.Arg(1)), static_cast<u32>(g.Arg(2)),
                     static_cast<u32>(g.Arg(3)), static_cast<u32>(u), static_cast<u32>(v), g.Arg(4)});
    }
    return out;
  }
  // The five arguments of each blend write, in call order. An element that changes its blend
  // between passes gives more than one entry.
  std::vector<std::vector<u64>> Alphas() const {
    std::vector<std::vector<u64>> out;
    for (const RecordedCall& a : stand_ins_->Calls(game::kAlpha))
      out.push_back({a.Arg(0), a.Arg(1), a.Arg(2), a.Arg(3), a.Arg(4)});
    return out;
  }
  // The sheet of each texture setup, in call order. Glyphs that share a sheet share one setup, so
  // this list is usually shorter than Glyphs().
  std::vector<u64> Sheets() const {
    std::vector<u64> out;
    for (const RecordedCall& t : stand_ins_->Calls(game::kTexSetup)) out.push_back(t.Arg(0));
    return out;
  }
  std::unique_ptr<GuestTable> table_;
  std::unique_ptr<StandIns> stand_ins_;
};

TEST_F(Elements, HiddenCallsAndWritesNothing) {
  // TARGET AP is left out because it draws whatever the shown byte holds, as its own test below
  // demonstrates with a 0 there.
  for (u32 routine : {game::kBlInfo, game::kAltitude, game::kSpeed, game::kBlGauge, game::kStatusElement,
                      game::kHeatNum, game::kPitchRoutine}) {
    Fresh();
    Put8(kRecord, 0);
    // State 3 is the one in which BL INFO writes its pulsing colour, so a hidden BL INFO has
    // something it could wrongly write.
    Put16(game::kMachine0 + 0xD0, 3);
    // Fills the colour words with a pattern so that a stray colour copy would show as a change. It
    // has to come before the snapshot, or the pattern itself would count as one.
    Poison(kRecord + 32, 16);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {0x00F00000, 0x100000}});
    Run(routine);
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
    EXPECT_TRUE(stand_ins_->Order().empty());
  }
}

TEST_F(Elements, BlInfoStateColourPulseAndTheTwoPasses) {
  struct Case {
    const char* what;
    u32 player;
    i16 state;
    u32 frame;
    // The alpha that follows from it is trunc((phase + 1) x 64): -1 gives 0, 0 gives 64 and 1
    // gives 128. There is no upper limit at 128, as 1.5 gives 160.
    float phase;  // at entry 64 x (frame & 63)
    std::vector<u32> colour;
    // Alpha of the first pass's own grey. It equals the fourth word of the colour in both
    // branches, the pulse in state 3 and the constant 80 in the other states.
    u32 shade_alpha;
  };
  const Case cases[] = {
      {"state 3, phase -1", 0, 3, 5, -1.0f, {255, 70, 60, 0}, 0},
      {"state 3, phase 1", 0, 3, 6, 1.0f, {255, 70, 60, 128}, 128},
      {"state 3, phase 0, frame 64 + 7", 0, 3, 71, 0.0f, {255, 70, 60, 64}, 64},
      {"state 3, phase 1.5 unclamped", 1, 3, 63, 1.5f, {255, 70, 60, 160}, 160},
      {"state 3, phase 0.3", 0, 3, 0, 0.3f, {255, 70, 60, 83}, 83},  // 1.3 x 64 = 83.2
      {"state 2", 0, 2, 5, 1.0f, {80, 80, 80, 80}, 80},
      {"state -1", 1, -1, 5, 1.0f, {80, 80, 80, 80}, 80},
  };
  for (const Case& k : cases) {
    for (u32 variant : {0u, 1u}) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(variant);
      Fresh();
      Put32(game::kCurrentPlayer, k.player);
      // The state is a signed halfword in the current player's machine block. The cast stores -1
      // as 0xFFFF, which must land in the steady grey branch like state 2.
      Put16(game::kMachine0 + kMachineStride * k.player + 0xD0, static_cast<u16>(k.state));
      Put32(game::kFrameCounter, k.frame);
      // Gives the other phase steps a value that would show: 0.75 leads to alpha 112, which no
      // case expects. An entry is a 4-byte float, so 64 entries a frame make 256 bytes. The case's
      // own phase must be written after this loop or it would be overwritten.
      for (u32 e = 0; e < 64; ++e) PutF32(game::kSineTable + 256 * e, 0.75f);
      // Only the low six bits of the frame counter count, so frame 71 reads step 7, the same as
      // frame 7 would.
      PutF32(game::kSineTable + 256 * (k.frame & 63), k.phase);
      Put32(game::kHudVariant, variant);
      Poison(kRecord + 32, 16);
      MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kSineTable, 0x4000}});
      Run(game::kBlInfo);
      EXPECT_EQ(GetWords(kRecord + 32, 4), k.colour);
      EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
      // Both passes share one packet and one texture setup. Only the blend is set again between
      // the two glyphs, so moving either blend write would give a pass the other's mode.
      EXPECT_TRUE(CallsAre(*stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph,
                                         game::kAlpha, game::kGlyph, game::kSend}));
      // Read as the A, B, C, D and FIX selectors of the GS ALPHA register, the first pass takes
      // source x alpha away from the picture and the second adds it. The shade therefore has to
      // come first.
      EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{2, 0, 0, 1, 0}, {0, 2, 0, 1, 0}}));
      EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet2}));
      // The layouts differ by 4 pixels in x, 6 in y and one texel in u. Both passes draw the same
      // glyph at the same place, so one expected value serves for the pair.
      const Glyph g = variant != 0 ? Glyph{68, 375, 52, 28, 168, 216, kSheet2}
                                   : Glyph{64, 369, 52, 28, 169, 216, kSheet2};
      EXPECT_EQ(Glyphs(), (std::vector<Glyph>{g, g}));
      const auto& glyphs = stand_ins_->Calls(game::kGlyph);
      // The shading pass uses colour words of its own, not the record's. Its grey stays at 128 and
      // just the alpha follows the pulse, while the second pass points straight at the record's
      // colour.
      EXPECT_NE(glyphs[0].Arg(5), kRecord + 32u);
      EXPECT_EQ(WordsOf(glyphs[0].windows[0]), (std::vector<u32>{128, 128, 128, k.shade_alpha}));
      EXPECT_EQ(glyphs[1].Arg(5), kRecord + 32u);
    }
  }
}

TEST_F(Elements, AltitudeClampedNumberGlyphsAndText) {
  struct Case {
    // The number shown is trunc(value + offset) held within -99..999. For example 999.4 + 0.5 =
    // 999.9 gives 999, -98.5 gives -98 and -0.5 gives 0, since the cut is toward zero. Sums of 3e9
    // and -3e9 lie outside a 32-bit integer and must still end at 999 and -99.
    float value, offset;
    u32 player;
    i32 shown;
  };
  const Case cases[] = {
      {999.4f, 0.5f, 0, 999},  {990.0f, 10.0f, 0, 999}, {12345.0f, 0.0f, 1, 999}, {-99.4f, -0.5f, 0, -99},
      {-100.0f, 0.0f, 1, -99}, {-0.25f, -0.25f, 0, 0},  {3e9f, 0.0f, 0, 999},     {-3e9f, 0.0f, 0, -99},
      {41.0f, 1.75f, 1, 42},   {-98.0f, -0.5f, 0, -98},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    Fresh();
    Put32(game::kCurrentPlayer, k.player);
    PutF32(game::kMachines + 384 * k.player + 0x98, k.value);
    // The other player's record holds 500, a value inside the limits that no case expects, so
    // reading the wrong 384-byte record would show in the number.
    PutF32(game::kMachines + 384 * (1 - k.player) + 0x98, 500.0f);
    PutF32(0x43D580, k.offset);
    Run(game::kAltitude);
    const RecordedCall& s = stand_ins_->Calls(game::kSprintf).at(0);
    EXPECT_EQ(s.Arg(1), 0x4407E0u);
    // The argument is compared as a 64-bit signed number, so a negative number must have been
    // sign-extended through the whole register. A zero-extended -99 would fail here.
    EXPECT_EQ(static_cast<i64>(s.Arg(2)), k.shown);
    EXPECT_EQ(Get32(kRecord + 32), k.player == 0 ? 0x10u : 0x30u);
    const RecordedCall& t = stand_ins_->Calls(game::kProportional).at(0);
    EXPECT_EQ(t.Arg(0), kRecord + 32u);
    // The text routine must be given the very buffer that sprintf was given, which ties the number
    // above to the text drawn.
    EXPECT_EQ(t.Arg(2), s.Arg(0));
    EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{460, 108}));
  }
}

TEST_F(Elements, AltitudeLayouts) {
  struct Case {
    // The other layout is chosen by any non-zero word. 0x80000000 is negative as a signed number
    // and has its low bits clear, so a test for 1, for a set low bit or for a value above zero
    // would pick the wrong layout.
    u32 variant;
    std::vector<u32> order;
    std::vector<Glyph> glyphs;
    // The plain layout takes its glyphs from two sheets and so needs two setups. The other layout
    // draws three glyphs from one sheet and sets it once.
    std::vector<u64> sheets;
  };
  // clang-format off
  const Case cases[] = {
      {0,
       {game::kCopyQuad, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kTexSetup,
        game::kGlyph, game::kSend, game::kSprintf, game::kProportional},
       {{453, 102, 72, 26, 56, 142, kSheet1}, {502, 108, 12, 14, 120, 224, kSheet0}},
       {kSheet1, kSheet0}},
      {0x80000000,
       {game::kCopyQuad, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph, game::kGlyph,
        game::kSend, game::kSprintf, game::kProportional},
       {{452, 104, 8, 24, 132, 124, kSheet0}, {460, 124, 68, 4, 140, 144, kSheet0},
        {502, 108, 12, 14, 120, 224, kSheet0}},
       {kSheet0}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Fresh();
    stand_ins_->Add(game::kCopyQuad);  // recorded here to show its place; the colour is tested above
    Put32(game::kHudVariant, k.variant);
    Run(game::kAltitude);
    std::vector<u32> order(stand_ins_->Order().begin(), stand_ins_->Order().end());
    EXPECT_EQ(order, k.order);
    EXPECT_EQ(Glyphs(), k.glyphs);
    EXPECT_EQ(Sheets(), k.sheets);
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
  }
}

TEST_F(Elements, SpeedLayoutsPacketsAndTheNumbersPlace) {
  struct Case {
    u32 variant;
    std::vector<Glyph> glyphs;
    // Left edge of the number. It differs between the layouts, while its y stays at 324.
    u32 text_x;
  };
  const Case cases[] = {
      {0,
       {{38, 262, 38, 72, 214, 184, kSheet1}, {76, 320, 44, 14, 84, 128, kSheet1}, {109, 322, 4, 4, 252, 232, kSheet0}},
       73},
      {2,
       {{48, 248, 40, 92, 188, 0, kSheet1}, {88, 316, 28, 24, 228, 68, kSheet1}, {96, 323, 4, 4, 252, 232, kSheet0}},
       60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Fresh();
    Put32(game::kHudVariant, k.variant);
    // With the colour words poisoned, finding 0x10 to 0x13 there afterwards proves that the whole
    // row was copied, not just its first word.
    Poison(kRecord + 32, 16);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kMachine0, 0x8000}});
    Run(game::kSpeed);
    // The element sends two packets: the dial from sheet 1, then one small glyph from sheet 0. The
    // second packet has no blend write of its own. The number comes after both, and the needle is
    // drawn last.
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph,
                                       game::kSend, game::kOpenHudPacket, game::kTexSetup, game::kGlyph, game::kSend,
                                       game::kSprintf, kTextC, game::kSine, game::kCos, game::kLine10D2B8}));
    EXPECT_EQ(Glyphs(), k.glyphs);
    EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet1, kSheet0}));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
    EXPECT_EQ(GetWords(kRecord + 32, 4), (std::vector<u32>{0x10, 0x11, 0x12, 0x13}));
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
    const RecordedCall& t = stand_ins_->Calls(kTextC).at(0);
    EXPECT_EQ(t.Arg(0), kRecord + 32u);
    EXPECT_EQ(t.Arg(2), stand_ins_->Calls(game::kSprintf).at(0).Arg(0));
    EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{k.text_x, 324}));
    EXPECT_EQ(stand_ins_->Calls(game::kSprintf).at(0).Arg(1), 0x4407E0u);
    // Pitch 0: the needle straight right from the pivot.
    const RecordedCall& l = stand_ins_->Calls(game::kLine10D2B8).at(0);
    // The pivot of the needle in each layout, for the record at (100, 200): 49 left and 84 down in
    // the one, 61 left and 98 down in the plain one.
    const u32 cx = k.variant != 0 ? 51 : 39, cy = k.variant != 0 ? 284 : 298;
    EXPECT_EQ((std::vector<u64>{l.Arg(0), l.Arg(1), l.Arg(2), l.Arg(3), l.Arg(4), l.Arg(5)}),
              (std::vector<u64>{kRecord + 32, cx, cy, cx + 32, cy, 0xFFFFF0}));
  }
}

TEST_F(Elements, SpeedNumberAndNeedleFromThePitch) {
  struct Case {
    u32 player;
    float pitch, scale;
    float sine, cosine;  // what the math routines return
    // The number is trunc(pitch x scale), and a product beyond 32 bits stops at the nearest limit:
    // 3e7 x 100 gives 2147483647. The needle's end is the pivot plus the cosine and the sine, each
    // times 32 and cut toward zero, so 31.99 becomes 31 and -31.99 becomes -31.
    i32 number, dx, dy;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0.5f, 100.0f, 0.4f, 0.99968750f, 50, 31, 12},    // 0.4 x 32 = 12.8; 0.9996875 x 32 = 31.99
      {1, -0.25f, 57.3f, -0.99968750f, -0.5f, -14, -16, -31},  // -0.25 x 57.3 = -14.325
      {0, 3e7f, 100.0f, 0.0f, 1.0f, 2147483647, 32, 0},
      {1, -3e7f, 100.0f, 0.0f, 1.0f, -2147483647 - 1, 32, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pitch);
    Fresh();
    // Replaces the constant answers from Fresh, so it must come after that call. The values need
    // not belong to the pitch: the routine's use of the results is tested apart from the angle it
    // passes.
    stand_ins_->Add(game::kSine, StandIns::ReturnsFloat(k.sine));
    stand_ins_->Add(game::kCos, StandIns::ReturnsFloat(k.cosine));
    Put32(game::kCurrentPlayer, k.player);
    PutF32(game::kMachine0 + kMachineStride * k.player + 0x30, k.pitch);
    // A pitch of 9 in the other player's block would give a different number and angle if the
    // wrong block were read.
    PutF32(game::kMachine0 + kMachineStride * (1 - k.player) + 0x30, 9.0f);
    PutF32(0x43D57C, k.scale);
    Run(game::kSpeed);
    EXPECT_EQ(static_cast<i64>(stand_ins_->Calls(game::kSprintf).at(0).Arg(2)), k.number);
    // Both math routines get the pitch with its sign turned. The comparison is on the bits, so a
    // value that was merely close, or a zero of the wrong sign, would not pass.
    float neg = -k.pitch;
    u32 neg_bits;
    std::memcpy(&neg_bits, &neg, 4);
    EXPECT_EQ(stand_ins_->Calls(game::kSine).at(0).fpr[0], neg_bits);
    EXPECT_EQ(stand_ins_->Calls(game::kCos).at(0).fpr[0], neg_bits);
    const RecordedCall& l = stand_ins_->Calls(game::kLine10D2B8).at(0);
    // 39 and 298 are the pivot of the plain layout, which applies because Fresh leaves the layout
    // word at 0.
    EXPECT_EQ(static_cast<i64>(l.Arg(3)), 39 + k.dx);
    EXPECT_EQ(static_cast<i64>(l.Arg(4)), 298 + k.dy);
    EXPECT_EQ(Get32(kRecord + 32), k.player == 0 ? 0x10u : 0x30u);
  }
}

TEST_F(Elements, BlGaugeLayoutsTextsAndTheGaugeRectangle) {
  struct Case {
    u32 variant;
    std::vector<Glyph> glyphs;
    u32 tenths_x, whole_x;
    // Corners in the primitive's units, 16 to a pixel from 0x6C00 across and 8 to a pixel from
    // 0x7900 down. From (30, -6) the one layout's gauge begins 4 right and 4 down, at pixel (34,
    // -2), and the plain one's at (30, -8). Both are 80 pixels square.
    u32 x0, y0, x1, y1;  // at the record's (sx, sy) = (30, -6)
  };
  // clang-format off
  const Case cases[] = {
      {1,
       {{48, 344, 88, 88, 0, 168, kSheet1}, {136, 404, 56, 28, 200, 148, kSheet1},
        {152, 418, 32, 8, 220, 228, kSheet0}},
       140, 100, 0x6C00 + 16 * 34, 0x7900 + 8 * -2, 0x6C00 + 16 * 114, 0x7900 + 8 * 78},
      {0,
       {{44, 338, 88, 88, 88, 168, kSheet1}, {96, 406, 60, 26, 56, 142, kSheet1}, {156, 406, 44, 26, 84, 142, kSheet1},
        {159, 418, 32, 8, 220, 228, kSheet0}},
       147, 107, 0x6C00 + 16 * 30, 0x7900 + 8 * -8, 0x6C00 + 16 * 110, 0x7900 + 8 * 72},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Fresh();
    Put32(game::kHudVariant, k.variant);
    // A negative y shows that the position is taken as signed: the top edge must come out below
    // 0x7900 rather than wrap to a huge number.
    PutRecord(kRecord, {U8(0, 1), U32(16, 30), U32(20, static_cast<u32>(-6))});
    // 0.875 is 0x3F600000, the value expected below in the last two of the gauge's four texture
    // floats. The full scale after it must not be 0 here, since a zero divisor takes the special
    // results tested in the next test.
    PutF32(0x43D584, 0.875f);
    PutF32(0x43D588, 1000.0f);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kMachine0, 0x8000}, {0x440000, 0x2000}});
    Run(game::kBlGauge);
    // The plain layout has one more glyph on sheet 1. The list therefore names the calls common to
    // both layouts, and the total of 14 or 15 is checked on its own.
    EXPECT_TRUE(
        CallsInclude(*stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph,
                                   game::kTexSetup, game::kGlyph, game::kSend, game::kSprintf, kTextC, game::kSprintf,
                                   game::kProportional, game::kThresholdSprite, game::kSetPixelTest}));
    EXPECT_EQ(stand_ins_->Order().size(), 14u + (k.variant == 0 ? 1 : 0));
    EXPECT_EQ(Glyphs(), k.glyphs);
    EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet1, kSheet0}));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
    const auto& prints = stand_ins_->Calls(game::kSprintf);
    // The tenths are formatted and drawn first, the whole part second. The two use different
    // format strings and different text routines, so swapping them would change what appears on
    // both sides of the point.
    EXPECT_EQ(prints[0].Arg(1), 0x440800u);
    EXPECT_EQ(prints[1].Arg(1), 0x440808u);
    const RecordedCall& tenths = stand_ins_->Calls(kTextC).at(0);
    const RecordedCall& whole = stand_ins_->Calls(game::kProportional).at(0);
    EXPECT_EQ(WordsOf(tenths.windows[0]), (std::vector<u32>{k.tenths_x, 417}));
    EXPECT_EQ(WordsOf(whole.windows[0]), (std::vector<u32>{k.whole_x, 412}));
    EXPECT_EQ(tenths.Arg(2), prints[0].Arg(0));
    EXPECT_EQ(whole.Arg(2), prints[1].Arg(0));
    EXPECT_EQ(tenths.Arg(0), kRecord + 32u);
    const RecordedCall& gauge = stand_ins_->Calls(game::kThresholdSprite).at(0);
    EXPECT_EQ(gauge.Arg(0), kRecord + 32u);
    const std::vector<u32> rect = WordsOf(gauge.windows[0]);
    EXPECT_EQ((std::vector<u32>{rect[0], rect[1], rect[4], rect[5]}), (std::vector<u32>{k.x0, k.y0, k.x1, k.y1}));
    EXPECT_EQ(WordsOf(gauge.windows[1]), (std::vector<u32>{0, 0, 0x3F600000, 0x3F600000}));
    const RecordedCall& test = stand_ins_->Calls(game::kSetPixelTest).at(0);
    // After the gauge the pixel test is set again through nine arguments. Eight travel in
    // registers and the ninth is the first word on the stack, which is why it is read with
    // Word(0).
    EXPECT_EQ((std::vector<u64>{test.Arg(0), test.Arg(1), test.Arg(2), test.Arg(3), test.Arg(4), test.Arg(5),
                                test.Arg(6), test.Arg(7)}),
              (std::vector<u64>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(test.Word(0), 1u) << "the ninth argument";
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
  }
}

// g = trunc(v x 60 x 60 x 60 x 10 / 1000) (v x 2160), then L from 216 - g x 216 / M: an independent model of
// the EE rules (numpy, toward zero), run at authoring time.
TEST_F(Elements, BlGaugeNumberAndAlphaThreshold) {
  struct Case {
    u32 player;
    float speed, full_scale;
    // g divided by 10 and its remainder, both toward zero, so a negative speed gives two negative
    // parts: g -15 prints -1 and -5. A speed of 1e6 makes g stop at 2147483647, hence 214748364
    // and 7.
    i32 whole, tenths;
    // The result is kept within 1..216. For speed 0.25, g is 540 and 216 - 540 x 216 / 1000 =
    // 99.36, so 99; g 21600 runs far below and stops at 1. With a full scale of 0 the sign of g
    // decides: zero or positive gives 1, negative gives 216.
    u32 level;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0.0f, 1000.0f, 0, 0, 216},     {1, 0.25f, 1000.0f, 54, 0, 99},  // g 540
      {0, 0.125f, 1000.0f, 27, 0, 157},  {1, -0.00695f, 1000.0f, -1, -5, 216},
      {0, 10.0f, 1000.0f, 2160, 0, 1},   {0, 1e6f, 1000.0f, 214748364, 7, 1},
      {1, 0.1f, 0.0f, 21, 6, 1},          {0, 0.0f, 0.0f, 0, 0, 1},
      {0, -0.1f, 0.0f, -21, -6, 216},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.speed);
    Fresh();
    Put32(game::kCurrentPlayer, k.player);
    PutF32(game::kMachine0 + kMachineStride * k.player + 0xD80, k.speed);
    // The other player's speed of 3 would print 648 as its whole part, which no case expects.
    PutF32(game::kMachine0 + kMachineStride * (1 - k.player) + 0xD80, 3.0f);
    PutF32(0x43D588, k.full_scale);
    Run(game::kBlGauge);
    EXPECT_EQ(static_cast<i64>(stand_ins_->Calls(game::kSprintf).at(0).Arg(2)), k.tenths);
    EXPECT_EQ(static_cast<i64>(stand_ins_->Calls(game::kSprintf).at(1).Arg(2)), k.whole);
    EXPECT_EQ(stand_ins_->Calls(game::kThresholdSprite).at(0).Arg(3), k.level);
    EXPECT_EQ(Get32(kRecord + 32), k.player == 0 ? 0x10u : 0x30u);
  }
}

TEST_F(Elements, StatusLabelAndMarksOfBothLayouts) {
  struct Case {
    u32 variant;
    std::vector<Glyph> glyphs;
  };
  // clang-format off
  const Case cases[] = {
      {5,
       {{292, 356, 108, 8, 24, 120, kSheet0}, {404, 356, 8, 8, 214, 248, kSheet0},
        {280, 356, 8, 8, 200, 248, kSheet0}}},
      {0,
       {{304, 356, 112, 8, 24, 112, kSheet0}, {418, 356, 8, 8, 214, 248, kSheet0},
        {294, 356, 8, 8, 200, 248, kSheet0}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Fresh();
    Put32(game::kHudVariant, k.variant);
    // 600 lies above the threshold of 300, so two bars are drawn after the label's packet. With
    // these words left at zero there would be one bar and the call list would be shorter.
    Put32(game::kOwn + 8, 600);
    Put32(game::kOwn + 0xB40, 1000);
    Put32(game::kOwn + 0xB44, 300);
    Run(game::kStatusElement);
    EXPECT_TRUE(CallsAre(*stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph,
                                       game::kGlyph, game::kSend, game::kSprite1144A0, game::kSprite1144A0}));
    EXPECT_EQ(Glyphs(), k.glyphs);
    EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet0}));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
  }
}

// The bars as the real gauge primitive sends them: their colour and their rectangle from the
// element's position (x 100, y 200), the second X moved to first X + trunc(length x quotient).
TEST_F(Elements, StatusBarsFromTheOtherMachinesEnergy) {
  struct Bar {
    // True for the bar drawn in the player's colour from the record, false for the one drawn in
    // the fixed colour at 0x3C2940.
    bool own_colour;
    // A full bar is 1600 units in the one layout and 1664 in the plain one, 100 and 104 pixels. So
    // 0.59999996 x 1600 cuts to 959, not 960, and 1500 of 1000 gives 1.5 x 1664 = 2496: the length
    // is not limited to a full bar.
    u32 length;  // second X - first X
  };
  struct Case {
    const char* what;
    u32 player, variant;
    // Above the threshold there are two bars, energy / full in the player's colour and then
    // threshold / full in the fixed one. At or below it there is a single bar of energy / full in
    // the fixed colour. The test is strict, so 300 against 300 counts as below.
    i32 energy, full, threshold;
    // Bit 2 makes the full energy take the threshold's place. 600 of 1000 over 300 would give two
    // bars, but measured against 1000 it is below and gives one.
    u16 flags;
    std::vector<Bar> bars;
  };
  // 0.6 and 0.3 truncate to 0.59999996 and 0.29999998, 0.2 to 0.19999999.
  const Case cases[] = {
      {"600 of 1000 over 300", 0, 1, 600, 1000, 300, 0, {{true, 959}, {false, 479}}},
      {"500 of 1000 below 1000", 0, 1, 500, 1000, 1000, 0, {{false, 800}}},
      {"the same, plain", 0, 0, 500, 1000, 1000, 0, {{false, 832}}},
      {"200 of 1000 below 300", 2, 1, 200, 1000, 300, 0, {{false, 319}}},
      {"at the threshold", 1, 1, 300, 1000, 300, 0, {{false, 479}}},
      {"flag 4: the full energy as reference", 0, 1, 600, 1000, 300, 4, {{false, 959}}},
      {"all zero", 0, 1, 0, 0, 0, 0, {{false, 0}}},
      {"above full", 0, 0, 1500, 1000, 300, 0, {{true, 2496}, {false, 499}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    Put32(game::kCurrentPlayer, k.player);
    Put32(game::kHudVariant, k.variant);
    // The element shows the opponent's energy: player 0 reads the second block, and any other
    // index reads the first. Index 2 therefore shares player 1's block but has a colour row of its
    // own.
    const u32 m = k.player == 0 ? 0x2BF1D0 : 0x2BB8F0, not_m = k.player == 0 ? 0x2BB8F0 : 0x2BF1D0;
    Put32(m + 8, static_cast<u32>(k.energy));
    Put32(m + 0xB40, static_cast<u32>(k.full));
    Put32(m + 0xB44, static_cast<u32>(k.threshold));
    Put16(m + 0x10, k.flags);
    PutWords(game::kColourTable, {0x70, 0x71, 0x72, 0x73});
    // The block that must not be read holds 999 of 1000 over a threshold of 1, which would give
    // two bars, the first almost full.
    Put32(not_m + 8, 999);
    Put32(not_m + 0xB40, 1000);
    Put32(not_m + 0xB44, 1);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kMachine0, 0x8000}, {0x440000, 0x2000}});
    Run(game::kStatusElement);
    const auto& sprites = stand_ins_->Calls(game::kSprite1144A0);
    // An assert, because the loop below indexes the recorded sprites by the number of expected
    // bars.
    ASSERT_EQ(sprites.size(), k.bars.size());
    // The bar starts 12 pixels right of the element in the one layout (0x6CC0 is 0x6C00 + 16 x 12)
    // and 24 in the plain one. Vertically it covers 2 to 6 pixels below the element's y, at 8
    // units a pixel.
    const u32 x0 = 16 * 100 + (k.variant != 0 ? 0x6CC0 : 0x6D80);
    for (size_t b = 0; b < k.bars.size(); ++b) {
      SCOPED_TRACE(b);
      EXPECT_EQ(sprites[b].Arg(0), k.bars[b].own_colour ? kRecord + 32u : 0x3C2940u);
      const std::vector<u32> rect = WordsOf(sprites[b].windows[0]);
      EXPECT_EQ(rect[0], x0);
      EXPECT_EQ(rect[1], 8u * 200 + 0x7910);
      EXPECT_EQ(rect[4], x0 + k.bars[b].length);
      EXPECT_EQ(rect[5], 8u * 200 + 0x7930);
    }
    // Player index 2 reads the part data record after player 2's (colour index 0 there).
    EXPECT_EQ(Get32(kRecord + 32), k.player == 0   ? 0x10u
                                   : k.player == 1 ? 0x30u
                                                   : 0x70u)
        << "the drawn player's colour";
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
  }
}

// The fields HEAT NUM looks at in a unit. One with live 0 or with bit 0 of state set is left out
// of the count altogether. One with standing -1 or bit 2 of flags set stays in the total but does
// not pass.
struct Unit {
  u8 live;      // +7
  i8 standing;  // +90
  u16 flags;    // body +2
  u16 state;    // body +140
};

// Units at 0x324d80 + 384 i with their body records in a fixture heap; the stage block's count.
void PutUnits(const std::vector<Unit>& units) {
  // The heap object is local, yet the routine under test reads its records after this function has
  // returned, so the guest memory it fills has to outlast it.
  FixtureHeap heap;
  // The count is a halfword at +4 of the stage block and alone bounds the routine's loop. With an
  // empty list the block is still written, with a count of 0.
  const u32 stage = heap.Record(16, {U16(4, static_cast<u16>(units.size()))});
  Put32(game::kStageData, stage);
  for (size_t i = 0; i < units.size(); ++i) {
    const u32 body = heap.Record(160, {U16(2, units[i].flags), U16(140, units[i].state)});
    PutRecord(game::kUnitRecords + 384 * static_cast<u32>(i),
              {U32(0, body), U8(7, units[i].live), U8(90, static_cast<u8>(units[i].standing))});
  }
}

TEST_F(Elements, HeatNumShareOfPassingUnitsAndTheAlphaReference) {
  struct Case {
    const char* what;
    std::vector<Unit> units;
    // The bits of 100 x passing / counted. A total of 0 gives 0 rather than a division by zero,
    // whether the list is empty or holds only units that are left out.
    u32 percent;  // f12 to the formatter
    // The alpha reference given to both gauge sprites. It falls as the share rises: 216 at 0
    // percent, 192 at 14.28, 107 at 66.67 and 53 at 100.
    u32 level;
  };
  const Unit pass{1, 0, 0, 0}, standing{1, -1, 0, 0}, dead{0, 0, 0, 0}, gone{1, 0, 0, 1}, flagged{1, 0, 4, 0};
  const Unit other_bits{1, 127, 0xFFFB, 0xFFFE};  // passes: only bit 2 of +2 and bit 0 of +140 count
  // 2 x 100 / 3 = 66.666664 (0x42855555), 100 / 7 = 14.285714 (0x41649249): the EE model.
  const Case cases[] = {
      {"no units", {}, 0, 216},
      {"all skipped", {dead, gone}, 0, 216},
      {"two of three", {pass, pass, standing, dead, gone}, 0x42855555, 107},
      {"one of one", {other_bits}, 0x42C80000, 53},
      {"one of seven", {pass, standing, standing, flagged, flagged, flagged, flagged}, 0x41649249, 192},
      {"flagged only", {flagged}, 0, 216},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    PutUnits(k.units);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    {
      // Watches loop heads for this one call. The count equals the number of records, so units
      // that are left out still take a pass and an empty list takes none.
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kHeatNum);
      EXPECT_EQ(heads.Count(game::kHeatNum), k.units.size()) << "one pass a record";
    }
    const RecordedCall& f = stand_ins_->Calls(game::kFormatter).at(0);
    EXPECT_EQ(f.fpr[0], k.percent);
    const auto& gauges = stand_ins_->Calls(game::kThresholdSprite);
    // The gauge is made of two sprites, and both must carry the same reference or its two parts
    // would fill to different points.
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0].Arg(3), k.level);
    EXPECT_EQ(gauges[1].Arg(3), k.level);
  }
}

TEST_F(Elements, HeatNumLayoutsTextAndGaugeSprites) {
  for (u32 variant : {1u, 0u}) {
    SCOPED_TRACE(variant);
    Fresh();
    PutUnits({});
    Put32(game::kHudVariant, variant);
    PutRecord(kRecord, {U8(0, 1), U32(16, 40), U32(20, static_cast<u32>(-10))});
    // Four neighbouring floats that differ just in their last bits, so the bit comparisons below
    // show which word went into which texture coordinate. The first belongs to the first sprite,
    // the other three to the second.
    PutWords(0x43D56C, {0x3E000001, 0x3E000002, 0x3E000003, 0x3E000004});
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kUnitRecords, 0x1000}, {0x440000, 0x2000}, {0x43D000, 0x1000}});
    Run(game::kHeatNum);
    // Two packets: the first holds five glyphs from sheets 1 and 2, the second a single one from
    // sheet 0 without a blend write of its own. The text and the gauge sprites follow once both
    // are sent, and the pixel test is set again at the end.
    EXPECT_TRUE(CallsAre(*stand_ins_,
                         {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kGlyph, game::kGlyph,
                          game::kGlyph, game::kTexSetup, game::kGlyph, game::kSend, game::kOpenHudPacket,
                          game::kTexSetup, game::kGlyph, game::kSend, game::kFormatter, game::kProportional,
                          game::kThresholdSprite, game::kThresholdSprite, game::kSetPixelTest}));
    // The layout changes just the texel column of the first four glyphs. Their places and sizes,
    // the last two glyphs, the text and the gauge are common to both.
    const bool a = variant != 0;
    EXPECT_EQ(Glyphs(), (std::vector<Glyph>{{452, 388, 36, 16, a ? 164u : 128u, 152, kSheet1},
                                            {488, 390, 36, 16, a ? 204u : 140u, 128, kSheet1},
                                            {524, 390, 36, 16, a ? 204u : 140u, 128, kSheet1},
                                            {560, 384, 64, 20, a ? 192u : 128u, 128, kSheet1},
                                            {452, 406, 116, 8, 140, 68, kSheet2},
                                            {613, 405, 12, 8, 232, 238, kSheet0}}));
    EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet1, kSheet2, kSheet0}));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
    const RecordedCall& t = stand_ins_->Calls(game::kProportional).at(0);
    EXPECT_EQ(t.Arg(0), kRecord + 32u);
    EXPECT_EQ(t.Arg(2), stand_ins_->Calls(game::kFormatter).at(0).Arg(0));
    EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{573, 400}));
    // Pixels x ex - 4 .. ex + 124, y ey + 12 .. ey + 24; then ex + 124 .. ex + 160, ey + 12 .. ey + 18.
    const auto& gauges = stand_ins_->Calls(game::kThresholdSprite);
    const std::vector<u32> r1 = WordsOf(gauges[0].windows[0]), r2 = WordsOf(gauges[1].windows[0]);
    EXPECT_EQ((std::vector<u32>{r1[0], r1[1], r1[4], r1[5]}),
              (std::vector<u32>{0x6C00 + 16 * 36, 0x7900 + 8 * 2, 0x6C00 + 16 * 164, 0x7900 + 8 * 14}));
    EXPECT_EQ((std::vector<u32>{r2[0], r2[1], r2[4], r2[5]}),
              (std::vector<u32>{0x6C00 + 16 * 164, 0x7900 + 8 * 2, 0x6C00 + 16 * 200, 0x7900 + 8 * 8}));
    EXPECT_EQ(WordsOf(gauges[0].windows[1]), (std::vector<u32>{0, 0x3E000001, 0x3F800000, 0x3F800000}));
    EXPECT_EQ(WordsOf(gauges[1].windows[1]), (std::vector<u32>{0, 0x3E000002, 0x3E000003, 0x3E000004}));
    EXPECT_EQ(gauges[0].Arg(0), kRecord + 32u);
    const RecordedCall& test = stand_ins_->Calls(game::kSetPixelTest).at(0);
    EXPECT_EQ((std::vector<u64>{test.Arg(0), test.Arg(1), test.Arg(2), test.Arg(3), test.Arg(4), test.Arg(5),
                                test.Arg(6), test.Arg(7)}),
              (std::vector<u64>{0, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(test.Word(0), 1u);
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
  }
}

TEST_F(Elements, TargetApFrameGlyphsOfBothLayouts) {
  struct Case {
    u32 variant;
    std::vector<Glyph> glyphs;
  };
  // Both frames run from x 196 to 444, with the end pieces drawn last. In the first layout the
  // pieces meet without a gap, as in 208 + 8 = 216 and 216 + 32 = 248. The plain one leaves 4
  // pixels in the middle, where 296 + 22 = 318 and the next piece starts at 322.
  const Case cases[] = {
      {0xFFFFFFFF,
       {{208, 16, 8, 20, 0, 92, kSheet0},
        {216, 16, 32, 20, 32, 92, kSheet0},
        {248, 16, 32, 20, 32, 92, kSheet0},
        {280, 16, 32, 20, 32, 92, kSheet0},
        {312, 16, 16, 20, 8, 92, kSheet0},
        {328, 16, 32, 20, 32, 92, kSheet0},
        {360, 16, 32, 20, 32, 92, kSheet0},
        {392, 16, 32, 20, 32, 92, kSheet0},
        {424, 16, 8, 20, 24, 92, kSheet0},
        {196, 18, 12, 16, 0, 112, kSheet0},
        {432, 18, 12, 16, 12, 112, kSheet0}}},
      {0,
       {{212, 16, 24, 20, 208, 128, kSheet0},
        {236, 16, 20, 20, 212, 128, kSheet0},
        {256, 16, 20, 20, 212, 128, kSheet0},
        {276, 16, 20, 20, 212, 128, kSheet0},
        {296, 16, 22, 20, 214, 128, kSheet0},
        {322, 16, 24, 20, 204, 108, kSheet0},
        {346, 16, 20, 20, 212, 128, kSheet0},
        {366, 16, 20, 20, 212, 128, kSheet0},
        {386, 16, 20, 20, 212, 128, kSheet0},
        {406, 16, 22, 20, 210, 108, kSheet0},
        {196, 16, 16, 20, 220, 148, kSheet0},
        {428, 16, 16, 20, 236, 148, kSheet0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Fresh();
    Put32(game::kHudVariant, k.variant);
    Put8(kRecord, 0);  // the render tests the shown byte, this routine does not
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    {
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kTargetAp);
      EXPECT_EQ(heads.Count(game::kTargetAp), 6u) << "two runs of three glyphs";
      // The total over all heads is 6 as well, so the two glyph runs are the only loops reached
      // and the six bars are not drawn by one.
      EXPECT_EQ(heads.Heads().size(), 6u);
    }
    EXPECT_EQ(Glyphs(), k.glyphs);
    EXPECT_EQ(Sheets(), (std::vector<u64>{kSheet0}));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>{{0, 1, 0, 1, 0}}));
    for (const RecordedCall& g : stand_ins_->Calls(game::kGlyph)) EXPECT_EQ(g.Arg(5), kRecord + 32u);
    EXPECT_EQ(stand_ins_->Order().front(), game::kOpenHudPacket);
    // The last seven calls are the send and the six bar sprites, so the send sits seventh from the
    // end.
    EXPECT_EQ(stand_ins_->Order()[stand_ins_->Order().size() - 7], game::kSend) << "the glyphs go out before the bars";
    EXPECT_EQ(stand_ins_->Calls(game::kSprite1144A0).size(), 6u);
  }
}

// The bars as the real gauge primitive sends them, at the element's (x 100, y 60): the own
// player's three anchored at x + 118 growing left, the other's at x + 130 growing right.
TEST_F(Elements, TargetApBarsOfBothPlayers) {
  struct Case {
    u32 player;
    // 100 percent is 1600 units, with the sign turned for the three bars on the left. For player
    // 0, 50 percent gives -800 there and 25 percent gives 400 on the right. 150 percent gives
    // 2400, as nothing limits the length, and a negative value makes a bar grow the opposite way.
    std::vector<i32> lengths;  // X1 - X0 of bars 1..6
  };
  // Work area: record 0 = 50, 100, 0; record 1 = 25, 150, -10 (percent). -10 / 100 is
  // -0.099999994 toward zero, so 1600 x it truncates to -159.
  const Case cases[] = {
      {0, {-800, -1600, 0, 400, 2400, -159}},
      {1, {-400, -2400, 159, 800, 1600, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.player);
    Fresh();
    Put32(game::kCurrentPlayer, k.player);
    PutRecord(kRecord, {U8(0, 1), U32(16, 100), U32(20, 60)});
    // Two records of three floats, one record a player. Swapping the current player swaps which
    // record goes to the left side, not the order of the values within it.
    PutWords(game::kGaugeValues, {0x42480000, 0x42C80000, 0, 0x41C80000, 0x43160000, 0xC1200000});
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kGaugeValues, 0x100}, {0x440000, 0x2000}});
    Run(game::kTargetAp);
    const auto& bars = stand_ins_->Calls(game::kSprite1144A0);
    ASSERT_EQ(bars.size(), 6u);
    for (u32 b = 0; b < 6; ++b) {
      SCOPED_TRACE(b + 1);
      const std::vector<u32> rect = WordsOf(bars[b].windows[0]);
      const u32 x0 = 16 * (100 + (b < 3 ? 118 : 130)) + 0x6C00;
      EXPECT_EQ(rect[0], x0);
      // The three bars of a side are 6 pixels apart and 4 high, starting 2 pixels below the
      // element's y: 62, 68 and 74 for y 60.
      EXPECT_EQ(rect[1], 8 * (60 + 2 + 6 * (b % 3)) + 0x7900);
      // The subtraction is unsigned and wraps for a bar that grows left; the cast to i32 turns it
      // back into the negative length.
      EXPECT_EQ(static_cast<i32>(rect[4] - x0), k.lengths[b]);
      EXPECT_EQ(rect[5], 8 * (60 + 6 + 6 * (b % 3)) + 0x7900);
      EXPECT_EQ(bars[b].Arg(0), kRecord + 32u);
    }
    EXPECT_EQ(Get32(kRecord + 32), k.player == 0 ? 0x10u : 0x30u);
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
  }
}

TEST_F(Elements, PitchFrameGlyphsOfBothLayoutsAndThePackets) {
  const std::vector<Glyph> variant = {{212, 84, 24, 4, 168, 244, kSheet2},
                                      {404, 84, 24, 4, 168, 244, kSheet2},
                                      {212, 344, 24, 4, 168, 252, kSheet2},
                                      {404, 344, 24, 4, 168, 252, kSheet2}};
  // Two columns of nine pieces that cover y 0 to 448 without a gap, ending with 416 + 32. Each
  // column steps inward between y 136 and 280, and the right one uses the left one's texel columns
  // the other way round.
  const std::vector<Glyph> plain = {
      {224, 0, 4, 68, 232, 156, kSheet2},   {224, 68, 4, 68, 232, 156, kSheet2},  {224, 136, 12, 12, 244, 244, kSheet2},
      {232, 148, 4, 60, 248, 156, kSheet2}, {232, 208, 4, 60, 248, 156, kSheet2}, {224, 268, 12, 12, 232, 244, kSheet2},
      {224, 280, 4, 68, 232, 156, kSheet2}, {224, 348, 4, 68, 232, 156, kSheet2}, {224, 416, 4, 32, 232, 156, kSheet2},
      {412, 0, 4, 68, 248, 156, kSheet2},   {412, 68, 4, 68, 248, 156, kSheet2},  {404, 136, 12, 12, 232, 244, kSheet2},
      {404, 148, 4, 60, 232, 156, kSheet2}, {404, 208, 4, 60, 232, 156, kSheet2}, {404, 268, 12, 12, 244, 244, kSheet2},
      {412, 280, 4, 68, 248, 156, kSheet2}, {412, 348, 4, 68, 248, 156, kSheet2}, {412, 416, 4, 32, 248, 156, kSheet2}};
  for (u32 flag : {3u, 0u}) {
    SCOPED_TRACE(flag);
    Fresh();
    Put32(game::kHudVariant, flag);
    MemorySnapshot snap({{0x3C2000, 0x2000}, {game::kMachines, 0x400}, {0x440000, 0x2000}});
    Run(game::kPitchRoutine);
    EXPECT_EQ(Glyphs(), flag != 0 ? variant : plain);
    const auto& order = stand_ins_->Order();
    std::vector<u32> head(order.begin(), order.begin() + 3);
    EXPECT_EQ(head, (std::vector<u32>{game::kOpenHudPacket, game::kAlpha, game::kTexSetup}));
    // The plain frame goes out in a packet of its own and the strips open a second one with their
    // own blend and sheet. In the other layout the four frame glyphs share the strips' packet.
    EXPECT_EQ(stand_ins_->Calls(game::kSend).size(), flag != 0 ? 1u : 2u);
    EXPECT_EQ(stand_ins_->Calls(game::kOpenHudPacket).size(), flag != 0 ? 1u : 2u);
    EXPECT_EQ(Sheets(), std::vector<u64>(flag != 0 ? 1 : 2, kSheet2));
    EXPECT_EQ(Alphas(), (std::vector<std::vector<u64>>(flag != 0 ? 1 : 2, {0, 1, 0, 1, 0})));
    if (flag == 0) {
      // Three setup calls and eighteen glyphs come first, so the send has index 21 and the next
      // packet opens at 22.
      EXPECT_EQ(order[3 + 18], game::kSend) << "the plain frame goes out before the strips";
      EXPECT_EQ(order[3 + 19], game::kOpenHudPacket);
    }
    // r = 0 here: 14 strip pieces, the send, then six sprintf and text pairs.
    EXPECT_EQ(stand_ins_->Calls(game::kScaled).size(), 14u);
    for (const RecordedCall& g : stand_ins_->Calls(game::kScaled)) {
      EXPECT_EQ(g.Arg(4), kSheet2);
      EXPECT_EQ(g.Arg(5), kRecord + 32u);
    }
    // The last thirteen calls are the strips' send and six pairs of sprintf and text, so the
    // labels are drawn after the strips have gone out.
    std::vector<u32> tail(order.end() - 13, order.end());
    EXPECT_EQ(tail, (std::vector<u32>{game::kSend, game::kSprintf, kTextD, game::kSprintf, kTextD, game::kSprintf,
                                      kTextD, game::kSprintf, kTextD, game::kSprintf, kTextD, game::kSprintf, kTextD}));
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 32, 16}}), "");
  }
}

// One piece of a scrolling strip: its rectangle in pixels and its texture corners as left, top,
// right and bottom, the order of the four float registers.
struct Strip {
  i32 x, y, w, h;
  float ul, vt, ur, vb;
  bool operator==(const Strip&) const = default;
};

// The strip pieces from the scroll r, as the steps of the element build them: a model of those
// steps for the whole list, beside the spot values the edge cases give.
std::vector<Strip> StripModel(i32 r, i32 t_left, i32 t_right, float ul, float ur) {
  // 1 when r is odd, else 0. Added to the bottom piece it keeps that height even: r 21 gives 21 -
  // 20 + 1 = 2. As r stays below 40 in size, 124 - r is positive and the remainder cannot be
  // negative.
  const i32 p = (124 - r) % 2;
  std::vector<Strip> out;
  // Adds the left piece and then the right one. They share rows and height but may start at
  // different texel rows, which is why the two tile origins are passed separately.
  auto both = [&](i32 y, i32 h, i32 from, i32 to) {
    out.push_back({224, y, 8, h, ul, static_cast<float>(t_left + from), ur, static_cast<float>(t_left + to)});
    out.push_back({408, y, 8, h, ul, static_cast<float>(t_right + from), ur, static_cast<float>(t_right + to)});
  };
  // The strip is a column of 40-pixel tiles moved up by r. The top tile loses its first r rows so
  // that it still starts at y 84, and five whole tiles follow from 124 - r.
  both(84, 40 - r, r, 40);
  for (i32 k = 0; k < 5; ++k) both(124 - r + 40 * k, 40, 0, 40);
  // What remains down to y 344 is r + 20 pixels, or one more for odd r. Up to r 20 that fits in
  // one 40-pixel tile; beyond it a whole tile and a remainder are needed, which makes 16 pieces
  // instead of 14.
  if (r > 20) {
    both(324 - r, 40, 0, 40);
    both(364 - r, r - 20 + p, 0, r - 20 + p);
  } else {
    both(324 - r, r + 20 + p, 0, r + 20 + p);
  }
  return out;
}

TEST_F(Elements, PitchStripsScrollWithTheModelHeight) {
  struct Case {
    u32 flag;
    float height, bias, base;  // s = (height + bias) + base; n = trunc(trunc(4 s) / 5)
    // The remainder of n by 40, with the sign of n. Height 40 with base 8.75 gives 195 / 5 = 39,
    // height 50 gives n 40 and so r 0, and -26.25 gives -21. A height of 50 thus moves the strip
    // by exactly one tile.
    i32 r;
    // For a negative r the bottom piece can shrink to nothing or below: r -21 gives height 0 at y
    // 345 and r -24 gives -4 at y 348. The piece is still sent, so the number of pieces stays at
    // 14.
    i32 last_y, last_h;  // the bottom piece
  };
  // clang-format off
  const Case cases[] = {
      {1, 0.0f, 0.0f, 0.0f, 0, 324, 20},      {0, 25.0f, 0.0f, 0.0f, 20, 304, 40},
      {1, 20.0f, 6.25f, 0.0f, 21, 343, 2},    {0, 40.0f, 0.0f, 8.75f, 39, 325, 20},
      {1, 50.0f, 0.0f, 0.0f, 0, 324, 20},     {0, -26.25f, 0.0f, 0.0f, -21, 345, 0},
      {1, 0.0f, 0.0f, -30.0f, -24, 348, -4},  {0, 76.25f, 0.0f, 0.0f, 21, 343, 2},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.r);
    Fresh();
    Put32(game::kHudVariant, k.flag);
    Put32(game::kCurrentPlayer, 1);
    PutF32(game::kMachines + 384 + 0x14, k.height);
    PutF32(game::kMachines + 0x14, 1000.0f);
    // The base comes from a table of floats indexed by the mission number, so mission 3 reads the
    // word at +12.
    Put32(game::kMissionNumber, 3);
    PutF32(0x3C3320 + 12, k.base);
    // Each layout has its own bias word, and the two words are neighbours.
    PutF32(k.flag != 0 ? 0x43D58C : 0x43D590, k.bias);
    PutF32(k.flag != 0 ? 0x43D590 : 0x43D58C, 500.0f);
    Run(game::kPitchRoutine);
    std::vector<Strip> got;
    for (const RecordedCall& g : stand_ins_->Calls(game::kScaled)) {
      float f[4];
      // The recorded float registers are consecutive 32-bit words, so one 16-byte copy fetches the
      // four texture corners.
      std::memcpy(f, &g.fpr[0], 16);
      got.push_back({static_cast<i32>(g.Arg(0)), static_cast<i32>(g.Arg(1)), static_cast<i32>(g.Arg(2)),
                     static_cast<i32>(g.Arg(3)), f[0], f[1], f[2], f[3]});
    }
    const bool a = k.flag != 0;
    // In the one layout the two strips use different tile rows, 176 and 216; in the plain one they
    // share row 68. The texture is 8 texels wide in both, the same as the piece on the screen.
    EXPECT_EQ(got, StripModel(k.r, a ? 176 : 68, a ? 216 : 68, a ? 224.0f : 124.0f, a ? 232.0f : 132.0f));
    ASSERT_GE(got.size(), 14u);
    ASSERT_EQ(got.size(), k.r > 20 ? 16u : 14u);
    EXPECT_EQ(got.back().y, k.last_y);
    EXPECT_EQ(got.back().h, k.last_h);
    // A negative scroll makes the top piece taller than a tile, for example 64 pixels at r -24.
    EXPECT_EQ(got[0].h, 40 - k.r);
    EXPECT_EQ(Get32(kRecord + 32), 0x30u) << "player 2's colour";
    // The labels on the tile boundaries.
    const auto& texts = stand_ins_->Calls(kTextD);
    ASSERT_EQ(texts.size(), 6u);
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(WordsOf(texts[i].windows[0]),
                (std::vector<u32>{418, static_cast<u32>(124 - k.r + 40 * static_cast<i32>(i))}));
      EXPECT_EQ(texts[i].Arg(0), kRecord + 32u);
      EXPECT_EQ(texts[i].Arg(2), stand_ins_->Calls(game::kSprintf)[i].Arg(0));
    }
  }
}

TEST_F(Elements, PitchLabelValues) {
  struct Case {
    float height, bias;  // base 0; v = trunc(height), r from height + bias
    // The topmost of six labels that go down in steps of 50. When v is a multiple of 50 the scroll
    // decides: v + 150 for r above 0, otherwise v + 100, so v 0 gives 150 at r 21 and 100 at r 0.
    // Between multiples, v 49 gives 150, v 51 gives 200 and v -1 gives 100.
    i32 first;
  };
  // clang-format off
  const Case cases[] = {
      {49.5f, 0.0f, 150},   // v 49, m != 0
      {51.0f, 0.0f, 200},   {-1.5f, 0.0f, 100},  {-50.0f, 0.0f, 50},  {-50.0f, 10.0f, 50},
      {0.0f, 0.0f, 100},    // v 0, r 0
      {0.0f, 26.25f, 150},  // v 0, r 21
      {100.0f, 0.0f, 200},  // v 100, n 80, r 0
      {100.0f, 2.5f, 250},  // n 82, r 2
      {-100.0f, 1.25f, 0},  // v -100, m 0, r -39: v + 100
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    SCOPED_TRACE(k.bias);
    Fresh();
    Put32(game::kHudVariant, 1);
    PutF32(game::kMachines + 0x14, k.height);
    // The bias changes the scroll but not v, which is how a case can hold the height on a multiple
    // of 50 and still vary r.
    PutF32(0x43D58C, k.bias);
    Run(game::kPitchRoutine);
    const auto& prints = stand_ins_->Calls(game::kSprintf);
    ASSERT_EQ(prints.size(), 6u);
    for (u32 i = 0; i < 6; ++i) {
      EXPECT_EQ(prints[i].Arg(1), 0x440810u);
      EXPECT_EQ(static_cast<i64>(prints[i].Arg(2)), k.first - 50 * static_cast<i32>(i));
    }
  }
}

// With every callee a stand-in (the colour copy and the gauge too), each call returns to the site
// of its own written call, entry + 8 + 8n, in both layouts: a layout's calls have their places
// whether the other layout's run or not, a call in a loop keeps its site on every pass, and TARGET
// AP's six gauge bars, six calls of the game's code, have six.
TEST_F(Elements, EachCallReturnsToTheSiteOfItsWrittenCall) {
  // Joins runs of call places into one list, so that the part common to both PITCH layouts is
  // written once.
  const auto seq = [](std::initializer_list<std::vector<u32>> parts) {
    std::vector<u32> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // With r 0 the top pair comes from place 30, the five whole tiles of both strips from 31 and the
  // bottom pair from 34; 32 and 33 are not reached. Place 35 is the send, and the label loop
  // alternates between 36 and 37.
  const std::vector<u32> pitch_tail =
      seq({{30, 30}, std::vector<u32>(10, 31), {34, 34, 35}, {36, 37, 36, 37, 36, 37, 36, 37, 36, 37, 36, 37}});
  struct Case {
    const char* name;
    u32 routine;
    u32 variant;
    // A gap in a list is a call that was not made in that run; the places after it keep their
    // numbers. STATUS uses 4 to 6 in the one layout and 7 to 9 in the other, and both continue at
    // 10.
    std::vector<u32> calls;  // the places n of the calls made, in order
  } cases[] = {
      {"STATUS, variant", game::kStatusElement, 1, {0, 1, 2, 3, 4, 5, 6, 10, 12}},
      {"STATUS, plain", game::kStatusElement, 0, {0, 1, 2, 3, 7, 8, 9, 10, 12}},
      {"SPEED, variant", game::kSpeed, 1, {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}},
      {"SPEED, plain", game::kSpeed, 0, {0, 1, 2, 3, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18}},
      {"ALTITUDE, plain", game::kAltitude, 0, {0, 1, 2, 3, 4, 5, 9, 10, 11, 12}},
      {"ALTITUDE, variant", game::kAltitude, 1, {0, 1, 2, 6, 7, 8, 9, 10, 11, 12}},
      {"BL GAUGE, variant", game::kBlGauge, 1, {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"BL GAUGE, plain", game::kBlGauge, 0, {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {"TARGET AP, variant", game::kTargetAp, 1, {0, 1, 2, 3,  4,  5,  5,  5,  6,  7,  7,
                                                  7, 8, 9, 10, 19, 20, 21, 22, 23, 24, 25}},
      {"TARGET AP, plain", game::kTargetAp, 0, {0,  1,  2,  3,  11, 12, 12, 12, 13, 14, 15, 15,
                                                15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"PITCH, variant", game::kPitchRoutine, 1, seq({{0, 1, 2, 3, 4, 5, 6, 7}, pitch_tail})},
      {"PITCH, plain", game::kPitchRoutine, 0,
       seq({{0, 1, 2, 3},
            {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
            {26, 27, 28, 29},
            pitch_tail})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    // With the copy and the gauge recorded instead of run, calls made from inside the gauge
    // primitive do not appear, so the return addresses compared are those of the element's own
    // calls.
    stand_ins_->Add(game::kCopyQuad);
    stand_ins_->Add(game::kGauge);
    Put32(game::kHudVariant, k.variant);
    Run(k.routine);
    std::vector<u32> returns;
    // A call returns 8 bytes past itself, after the jump and its delay slot. The call with place n
    // lies at entry + 8 + 8n, so place 0 returns to entry + 16 and place 3 to entry + 40.
    for (u32 n : k.calls) returns.push_back(k.routine + 16 + 8 * n);
    EXPECT_EQ(ReturnAddresses(*stand_ins_), returns);
  }
}

}  // namespace
