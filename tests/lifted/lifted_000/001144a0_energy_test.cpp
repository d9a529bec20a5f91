// Tests of the ENERGY element of generated/guest/lifted_000/001144a0.cpp: the shown test, the frame
// glyphs of both designs, the bar record moved by the element position, the gauge layers with
// their colours and fractions above and at the warning level, the blocked-energy flag, the zero
// capacity, and the warning reference with the beep after a fall of more than 800. The 16-byte
// copy runs for real; the presets, packet routines, gauge and sound are recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kRecord = 0x3C2B60;
constexpr u64 kSheet0 = 0x1111222233334444ull, kSheet2 = 0x9999AAAABBBBCCCCull;

// Truncated single-precision quotients (exact quotient stepped toward zero onto the float grid,
// computed with fractions and numpy at authoring time).
constexpr u32 kHalf = 0x3F000000, kPoint3 = 0x3E999999, kOne = 0x3F800000, k1_0001 = 0x3F800346;
constexpr u32 k5000 = 0x459C4000, k3000 = 0x453B8000;

// One gauge call: the guest address of its colour and the raw bits of the fraction in f0.
// Comparing bits rather than floats catches a quotient rounded to nearest, such as 0x3E99999A for
// 0.3 instead of 0x3E999999.
struct Layer {
  u32 colour, fraction;
  bool operator==(const Layer&) const = default;
};

class Energy : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kEnergy, game::kCopyQuad}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kAlphaPreset, game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend,
                  game::kGauge, game::kSound})
      stand_ins_.Add(a);
    // Keeps the 32 bytes a1 points at as they were when the gauge was called. The record is
    // rebuilt between gauges, so reading guest memory after the run could not show what an earlier
    // call received.
    stand_ins_.Capture(game::kGauge, {StandIns::AtRegister(lifted::kA1, 32)});
    Put64(game::kHudSheet0, kSheet0);
    Put64(game::kHudSheet2, kSheet2);
    Put8(game::kProgress + 0x17, 2);
    Put8(game::kPlayer2 + 0x17, 0xFE);  // -2: the entry 32 bytes before the table
    // The two colour entries hold different words, so the colour copied to the element at +32
    // tells which one was read.
    PutWords(0x3C2A40, {7, 7, 7, 7});
    PutWords(game::kHudScale, {5, 5, 5, 5});
    Machine(game::kMachine0, 10000, 5000, 3000, 0);
    // Byte 0 is the shown flag, words 16 and 20 are the element's x and y; its colour is copied to
    // +32.
    PutRecord(kRecord, {U8(0, 1), U32(16, 16), U32(20, 100)});
    Put32(game::kHudVariant, 1);
    Put32(game::kAlarmMarks, 0);
    Put32(game::kAlarmMarks + 4, 0);
  }
  static void Machine(u32 m, i32 capacity, i32 energy, i32 warning, u16 flags) {
    Put32(m + 0xB40, static_cast<u32>(capacity));
    Put32(m + 8, static_cast<u32>(energy));
    Put32(m + 0xB44, static_cast<u32>(warning));
    Put16(m + 0x10, flags);
  }
  // Returns the layers of this run alone, in call order, by skipping the gauge calls recorded
  // before it.
  std::vector<Layer> RunLayers() {
    const size_t before = stand_ins_.Calls(game::kGauge).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, game::kEnergy);
    std::vector<Layer> out;
    const auto& calls = stand_ins_.Calls(game::kGauge);
    for (size_t i = before; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(2), 1u) << "shortened along y";
      out.push_back({static_cast<u32>(calls[i].Arg(0)), calls[i].fpr[0]});
    }
    return out;
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Energy, HiddenDrawsAndChangesNothing) {
  Put8(kRecord, 0);
  // A mark unlike the fixture's energy of 5000: a shown element would replace it with 5000, so the
  // snapshot would reveal an update made while hidden.
  Put32(game::kAlarmMarks, 4321);
  MemorySnapshot snap({{kRecord, 64}, {game::kAlarmMarks, 8}});
  RunLayers();
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
}

TEST_F(Energy, LayersAndReferenceByLevel) {
  struct Case {
    i32 capacity, energy, warning;
    u16 flags;
    // The alarm mark of the first player. It follows the energy up, and down when the fall exceeds
    // 800; a smaller fall leaves it, so slow losses add up against the same mark.
    i32 reference_before, reference_after;
    bool beep;
    std::vector<Layer> layers;
  };
  const u32 element = kRecord + 32;
  // Above the level there are two layers, energy / capacity in the element's colour and then level
  // / capacity in the gauge colour: 5000 / 10000 = 0.5 and 3000 / 10000 = 0.3. At or below it one
  // layer remains, 2000 / 10000 = 0.2. From a mark of 2900 the fall to 2000 is 900 and beeps; from
  // 2800 it is exactly 800, so it is silent and the mark stays.
  const Case cases[] = {
      {10000, 5000, 3000, 0, 0, 5000, false, {{element, kHalf}, {game::kGaugeColour, kPoint3}}},
      {10000, 3000, 3000, 0, 0, 3000, false, {{game::kGaugeColour, kPoint3}}},  // at the level
      {10000, 2000, 3000, 0, 2900, 2000, true, {{game::kGaugeColour, 0x3E4CCCCC}}},
      {10000, 2000, 3000, 0, 2800, 2800, false, {{game::kGaugeColour, 0x3E4CCCCC}}},
      {10000, 2000, 3000, 0, 1000, 2000, false, {{game::kGaugeColour, 0x3E4CCCCC}}},
      {10000, 5000, 3000, 4, 0, 5000, false, {{game::kGaugeColour, kHalf}}},  // blocked: the level is the capacity
      {10000, 10001, 3000, 4, 0, 10001, false, {{element, k1_0001}, {game::kGaugeColour, kOne}}},
      {0, 5000, 3000, 0, 0, 5000, false, {{element, k5000}, {game::kGaugeColour, k3000}}},  // divisor 1
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.capacity << " " << k.energy << " " << k.warning << " " << k.flags << " "
                                    << k.reference_before);
    Machine(game::kMachine0, k.capacity, k.energy, k.warning, k.flags);
    Put32(game::kAlarmMarks, static_cast<u32>(k.reference_before));
    const size_t sounds = stand_ins_.Calls(game::kSound).size();
    const size_t order0 = stand_ins_.Order().size();
    EXPECT_EQ(RunLayers(), k.layers);
    EXPECT_EQ(static_cast<i32>(Get32(game::kAlarmMarks)), k.reference_after);
    // Fatal on purpose: the lines below take back() of the sound calls, which must not be empty.
    ASSERT_EQ(stand_ins_.Calls(game::kSound).size(), sounds + (k.beep ? 1 : 0));
    if (k.beep) {
      EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Arg(0), 22u);
      EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Arg(1), 127u);
      // The last two calls are enough because the beeping case is below the warning level and
      // draws a single gauge. A beeping case with two layers would end in two gauges and need a
      // longer tail.
      const std::vector<u32> tail(stand_ins_.Order().end() - 2, stand_ins_.Order().end());
      EXPECT_EQ(tail, (std::vector<u32>{game::kSound, game::kGauge})) << "the beep before the gauge";
    }
    EXPECT_EQ(stand_ins_.Order()[order0], game::kAlphaPreset);
  }
}

TEST_F(Energy, BarRecordFollowsTheElementPositionAndIsRebuilt) {
  Put32(kRecord + 16, 50);
  Put32(kRecord + 20, 200);
  // The first gauge shortens the record it is given; the second must see it whole again.
  stand_ins_.Add(game::kGauge, [](Context& ctx) { Put32(static_cast<u32>(ctx.gpr[lifted::kA1]) + 20, 0xDEAD); });
  ASSERT_EQ(RunLayers().size(), 2u);
  for (const RecordedCall& g : stand_ins_.Calls(game::kGauge)) {
    const auto& w = g.windows[0];
    // Little-endian word from the captured bytes. The cast keeps the top byte's shift unsigned,
    // since a u8 would otherwise promote to int.
    auto word = [&w](size_t at) {
      return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
    };
    // Coordinates are in sixteenths, offset by 1728 and 1936, with y halved. 0x6F60 / 16 - 1728 =
    // 54, which is x 50 + 4; 0x8920 / 16 - 1936 = 258, half of y 200 + 316. The second corner
    // works out to x + 16 and y + 16, so the bar is 12 wide and 300 high, and its first corner is
    // the lower one.
    EXPECT_EQ(word(0), 0x6F60u);
    EXPECT_EQ(word(4), 0x8920u);
    EXPECT_EQ(word(16), 0x7020u);
    EXPECT_EQ(word(20), 0x7FC0u);
  }
}

TEST_F(Energy, FrameGlyphsOfBothDesigns) {
  struct Glyph {
    u32 x, y, w, h, u, v;
    bool operator==(const Glyph&) const = default;
  };
  struct Case {
    u32 variant;
    u64 sheet;
    std::vector<Glyph> glyphs;
  };
  // The pieces stack without gaps, y plus h giving the next y: 100 + 60 = 160, 160 + 40 = 200.
  // Both designs end at 432, so a changed height must move the pieces below it too.
  const Case cases[] = {
      {1,
       kSheet0,
       {{16, 100, 24, 60, 176, 0},
        {16, 160, 24, 40, 176, 20},
        {16, 200, 24, 40, 176, 20},
        {16, 240, 28, 36, 176, 60},
        {16, 276, 28, 20, 176, 76},
        {16, 296, 28, 20, 176, 76},
        {16, 316, 28, 20, 176, 76},
        {16, 336, 28, 20, 176, 76},
        {16, 356, 28, 20, 176, 76},
        {16, 376, 28, 20, 176, 76},
        {16, 396, 28, 36, 176, 76}}},
      {0,
       kSheet2,
       {{16, 100, 20, 84, 232, 140},
        {16, 184, 20, 64, 232, 156},
        {16, 248, 20, 64, 232, 156},
        {16, 312, 24, 60, 232, 156},
        {16, 372, 24, 32, 232, 192},
        {16, 404, 24, 28, 232, 212}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.variant);
    Put32(game::kHudVariant, k.variant);
    const size_t g0 = stand_ins_.Calls(game::kGlyph).size(), t0 = stand_ins_.Calls(game::kTexSetup).size();
    const size_t order0 = stand_ins_.Order().size();
    RunLayers();
    std::vector<Glyph> got;
    const auto& calls = stand_ins_.Calls(game::kGlyph);
    for (size_t i = g0; i < calls.size(); ++i) {
      float u, v;
      // The recorded registers hold raw bits, so they are copied into floats rather than converted
      // as integers.
      std::memcpy(&u, &calls[i].fpr[0], 4);
      std::memcpy(&v, &calls[i].fpr[1], 4);
      EXPECT_EQ(calls[i].Arg(4), k.sheet);
      EXPECT_EQ(static_cast<u32>(calls[i].Arg(5)), kRecord + 32);
      got.push_back({static_cast<u32>(calls[i].Arg(0)), static_cast<u32>(calls[i].Arg(1)),
                     static_cast<u32>(calls[i].Arg(2)), static_cast<u32>(calls[i].Arg(3)), static_cast<u32>(u),
                     static_cast<u32>(v)});
    }
    EXPECT_EQ(got, k.glyphs);
    ASSERT_EQ(stand_ins_.Calls(game::kTexSetup).size(), t0 + 1);
    EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[t0].Arg(0), k.sheet);
    // The texture is set up once, ahead of the glyphs that use it, and the frame's packet is sent
    // before the gauges start. Two gauges follow because the fixture's energy is above the warning
    // level.
    std::vector<u32> want = {game::kAlphaPreset, game::kOpenHudPacket, game::kAlpha, game::kTexSetup};
    for (size_t i = 0; i < k.glyphs.size(); ++i) want.push_back(game::kGlyph);
    want.insert(want.end(), {game::kSend, game::kGauge, game::kGauge});
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              want);
  }
  const RecordedCall& preset = stand_ins_.Calls(game::kAlphaPreset)[0];
  for (int r = 0; r < 6; ++r) EXPECT_EQ(preset.Arg(r), (r == 1 || r == 3 || r == 5) ? 1u : 0u) << r;
}

TEST_F(Energy, SecondPlayerUsesItsMachineColourAndReference) {
  Put32(game::kCurrentPlayer, 1);
  // A decoy: reading the first player's block here would give a single layer with fraction 1.
  Machine(game::kMachine0, 1, 1, 1, 0);
  Machine(game::kOwn, 10000, 5000, 3000, 0);
  Put32(game::kAlarmMarks, 777);
  EXPECT_EQ(RunLayers(), (std::vector<Layer>{{kRecord + 32, kHalf}, {game::kGaugeColour, kPoint3}}));
  EXPECT_EQ(Get32(game::kAlarmMarks + 4), 5000u);
  EXPECT_EQ(Get32(game::kAlarmMarks), 777u);
  // The index byte 0xFE must be read as signed: -2 entries of 16 bytes reach 32 bytes back, while
  // 254 would land 4064 bytes past the table's start.
  EXPECT_EQ(Get32(kRecord + 32), 5u) << "colour index -2 of player 2";
}

}  // namespace
