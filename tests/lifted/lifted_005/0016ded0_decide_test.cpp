// Tests of the four target decision handlers (generated/guest/lifted_005/0016ded0.cpp): the
// calls with their tables, the tuning words, the band fold, the windows and the command bits. The
// bearing windows are set to (-1, 1) and the elevation windows of the far bands to (-0.5, 0.5), so
// a case shows which window a band reads.
#include <gtest/gtest.h>

#include <bit>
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

// The three guest blocks lie 0x400 bytes apart, so a field offset used here, at most +368, cannot
// reach from the unit into the body or the target.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800;

// One row per band value as it stands after folding. The last four members are guest addresses of
// floats. A band 0 row names the same pair for bearing and elevation, so both angles are held to
// one window there.
struct Window {
  i32 band;
  u32 bearing_low, bearing_high, elevation_low, elevation_high;
};
struct Handler {
  // The two tables are checked as addresses and counts passed to the faked choose and band
  // routines; the test puts nothing in them.
  u32 entry, behaviours, behaviour_count, bands, band_count;
  std::vector<Window> windows;
  // tuning words: +68, +72 (= +76), +84 as addresses of floats or immediates
  u32 t68_at, t72_at, t84_at;
  // Expected immediate at block +72 when t72_at is 0; not looked at when the word is loaded from
  // an address.
  float t72;
  // True when the handler zeroes halfword +124 before setting its command bit, false when the bits
  // already there survive.
  bool clears;
};

// clang-format off
const std::vector<Handler> kHandlers = {
    {0x0016DED0, 0x003CBD20, 5, 0x003CBDC0, 2,
     {{0, 0x0043E784, 0x0043E780, 0x0043E784, 0x0043E780}, {1, 0x0043E78C, 0x0043E788, 0x0043E794, 0x0043E790}},
     0x0043E77C, 0x0043E778, 0, 0, false},
    {0x0016E550, 0x003CBE30, 5, 0x003CBED0, 3,
     {{0, 0x0043E7AC, 0x0043E7A8, 0x0043E7AC, 0x0043E7A8},
      {1, 0x0043E7B4, 0x0043E7B0, 0x0043E7BC, 0x0043E7B8},
      {2, 0x0043E7C4, 0x0043E7C0, 0x0043E7CC, 0x0043E7C8},
      {3, 0x0043E7D4, 0x0043E7D0, 0x0043E7DC, 0x0043E7D8}},
     0, 0, 0x0043E7A4, 1.0f, true},
    {0x0016FD10, 0x003CBF20, 6, 0x003CBFE0, 2,
     {{0, 0x0043E81C, 0x0043E818, 0x0043E81C, 0x0043E818},
      {1, 0x0043E824, 0x0043E820, 0x0043E82C, 0x0043E828},
      {2, 0x0043E834, 0x0043E830, 0x0043E83C, 0x0043E838}},
     0, 0, 0x0043E814, 1.0f, false},
    {0x0016FF48, 0x003CBFE8, 5, 0x003CC088, 3,
     {{0, 0x0043E848, 0x0043E844, 0x0043E848, 0x0043E844},
      {1, 0x0043E850, 0x0043E84C, 0x0043E858, 0x0043E854},
      {3, 0x0043E870, 0x0043E86C, 0x0043E878, 0x0043E874}},
     0, 0, 0x0043E840, 1.0f, false},
};
// clang-format on

struct Case {
  const char* name;
  u32 entry;
  i8 band;       // what the band routine stores
  i8 kept;       // +9 afterwards
  float bearing, elevation;
  u32 sight;
  u64 roll;
  // From 0 up, this is the index expected as the roll's third argument.
  i32 chance;    // -1: no roll
  // Expected bit in halfword +124; 0 when the window, the sight or the roll stops the command.
  u16 bit;
};

// Runs each real handler with its five callees faked. The fakes supply angles, sight, band and
// roll, and the recorded calls show what the handler built and which way it branched.
TEST(DecisionHandlers, BandWindowsRollAndCommandBit) {
  // Bands above 0 need a nonzero sight word, band 0 does not. The elevation 0.75 lies inside (-1,
  // 1) but outside (-0.5, 0.5), so it passes in band 0 and fails in band 1. The bounds themselves
  // are outside the window.
  const std::vector<Case> cases = {
      {"DED0 band 0, blocked sight still rolls", 0x0016DED0, 0, 0, 0.5f, 0.75f, 0, 1, 4, 0x2000},
      {"DED0 band 1", 0x0016DED0, 1, 1, -0.9f, 0.4f, 1, 1, 0, 0x8000},
      {"DED0 band 2 read as 1", 0x0016DED0, 2, 1, 0.0f, 0.0f, 1, 1, 0, 0x8000},
      {"DED0 band 3 has no row", 0x0016DED0, 3, 3, 0.0f, 0.0f, 1, 1, -1, 0},
      {"DED0 band 1 blocked", 0x0016DED0, 1, 1, 0.0f, 0.0f, 0, 1, -1, 0},
      {"DED0 band 1 elevation outside its own window", 0x0016DED0, 1, 1, 0.0f, 0.75f, 1, 1, -1, 0},
      {"DED0 bearing on the upper bound", 0x0016DED0, 0, 0, 1.0f, 0.0f, 1, 1, -1, 0},
      {"DED0 elevation on the lower bound", 0x0016DED0, 0, 0, 0.0f, -1.0f, 1, 1, -1, 0},
      {"DED0 roll fails", 0x0016DED0, 0, 0, 0.0f, 0.0f, 1, 0, 4, 0},
      {"E550 band 0 from a cleared word", 0x0016E550, 0, 0, 0.0f, 0.0f, 0, 1, 4, 0x2000},
      {"E550 band 2", 0x0016E550, 2, 2, 0.0f, 0.0f, 1, 1, 1, 0x8000},
      {"E550 band 3", 0x0016E550, 3, 3, 0.0f, -0.25f, 1, 1, 2, 0x8000},
      {"E550 band 4 has no row", 0x0016E550, 4, 4, 0.0f, 0.0f, 1, 1, -1, 0},
      {"FD10 band 2", 0x0016FD10, 2, 2, 0.0f, 0.0f, 1, 1, 1, 0x8000},
      {"FD10 band -1 has no row", 0x0016FD10, -1, -1, 0.0f, 0.0f, 1, 1, -1, 0},
      {"FF48 band 2 read as 3", 0x0016FF48, 2, 3, 0.0f, 0.0f, 1, 1, 2, 0x8000},
      {"FF48 band 1", 0x0016FF48, 1, 1, 0.0f, 0.0f, 1, 1, 0, 0x8000},
      {"FF48 band 0", 0x0016FF48, 0, 0, -0.5f, 0.9f, 0, 1, 4, 0x2000},
  };
  GuestTable table;
  for (const Handler& h : kHandlers) AddGameRow(table, h.entry);
  table.Register();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Handler* h = nullptr;
    for (const Handler& x : kHandlers) {
      if (x.entry == k.entry) h = &x;
    }
    ASSERT_NE(h, nullptr);
    for (const Window& w : h->windows) {
      PutF32(w.bearing_low, -1.0f);
      PutF32(w.bearing_high, 1.0f);
      // Band 0 has no elevation floats of its own: writing -0.5 and 0.5 there would overwrite the
      // bearing bounds just stored.
      if (w.band != 0) {
        PutF32(w.elevation_low, -0.5f);
        PutF32(w.elevation_high, 0.5f);
      }
    }
    // Three different values, so a word loaded from the wrong address shows up in the block.
    if (h->t68_at != 0) PutF32(h->t68_at, 3.5f);
    if (h->t72_at != 0) PutF32(h->t72_at, 4.5f);
    if (h->t84_at != 0) PutF32(h->t84_at, 5.5f);
    StandIns s;
    // Fills the block through a1, as the handler will read it back: elevation at +44, bearing at
    // +48, sight at +60.
    s.Add(game::kLookAhead, [&](Context& c) {
      const u32 b = static_cast<u32>(c.gpr[lifted::kA1]);
      PutF32(b + 36, 100.0f);
      PutF32(b + 44, k.elevation);
      PutF32(b + 48, k.bearing);
      Put32(b + 60, k.sight);
    });
    s.Add(game::kChoose);
    // The block lives in the handler's frame, so its bytes have to be copied while the call is in
    // progress. 0x58 bytes reach just past the last tuning word at +84.
    s.Capture(game::kChoose, {StandIns::AtRegister(lifted::kA3, 0x58)});
    // Stores the raw band in the unit's byte +9. The handler then folds it in place, so the byte
    // holds k.kept at the end.
    s.Add(game::kBand, [&](Context& c) { Put8(static_cast<u32>(c.gpr[lifted::kA0]) + 9, static_cast<u8>(k.band)); });
    s.Add(game::kChance, StandIns::Returns(k.roll));
    // A sign-extended 64-bit value, so a handler that truncated or rebuilt the action routine's
    // result would be noticed.
    s.Add(game::kAction, StandIns::Returns(0xFFFFFFFF80000007ull));
    Put32(kUnit + 304, kTarget);
    // A junk value, so finding kTarget here afterwards proves that the handler copied word +304
    // into +368.
    Put32(kUnit + 368, 0x12345678);
    // Bits set beforehand tell clearing from merging: band 0 with a won roll leaves 0x2101 in DED0
    // but 0x2000 in E550.
    Put16(kUnit + 124, 0x0101);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).v0, 0xFFFFFFFF80000007ull);
    // The action routine runs in every case, even when no roll was made or the roll failed; the
    // chance call alone is conditional.
    std::vector<u32> order = {game::kLookAhead, game::kChoose, game::kBand};
    if (k.chance >= 0) order.push_back(game::kChance);
    order.push_back(game::kAction);
    ASSERT_EQ(s.Order(), order);
    const RecordedCall& sense = s.Calls(game::kLookAhead)[0];
    const u32 block = static_cast<u32>(sense.Arg(1));
    EXPECT_EQ(sense.Arg(0), kUnit);
    EXPECT_EQ(block, sense.Sp()) << "the block is the frame's start";
    EXPECT_EQ(block % 16, 0u);
    EXPECT_EQ(sense.Arg(2), kTarget);
    const RecordedCall& choose = s.Calls(game::kChoose)[0];
    EXPECT_EQ(choose.Arg(1), h->behaviours);
    EXPECT_EQ(choose.Arg(2), h->behaviour_count);
    EXPECT_EQ(choose.Arg(3), block);
    const std::vector<u8>& b = choose.windows.at(0);
    // Reads a little-endian word from the copied bytes. Each byte is widened to u32 first, because
    // a u8 promotes to int and a shift by 24 could reach the sign bit.
    const auto word = [&](u32 at) {
      return static_cast<u32>(b[at]) | static_cast<u32>(b[at + 1]) << 8 | static_cast<u32>(b[at + 2]) << 16 |
             static_cast<u32>(b[at + 3]) << 24;
    };
    EXPECT_EQ(word(68), h->t68_at != 0 ? Bits(3.5f) : 0u);
    EXPECT_EQ(word(72), h->t72_at != 0 ? Bits(4.5f) : Bits(h->t72));
    // The handler stores one tuning value twice, at +72 and +76.
    EXPECT_EQ(word(76), word(72));
    EXPECT_EQ(word(80), 0u);
    EXPECT_EQ(word(84), h->t84_at != 0 ? Bits(5.5f) : 0u);
    const RecordedCall& band = s.Calls(game::kBand)[0];
    EXPECT_EQ(band.Arg(1), h->bands);
    EXPECT_EQ(band.Arg(2), h->band_count);
    EXPECT_EQ(band.Arg(3), block);
    if (k.chance >= 0) {
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(s.Calls(game::kChance)[0].Arg(2), static_cast<u32>(k.chance));
    }
    const RecordedCall& run = s.Calls(game::kAction)[0];
    EXPECT_EQ(run.Arg(0), kUnit);
    EXPECT_EQ(run.Arg(1), kBody);
    EXPECT_EQ(run.Arg(2), block);
    // Read as signed, since the FD10 case keeps band -1.
    EXPECT_EQ(static_cast<i8>(Get8(kUnit + 9)), k.kept);
    EXPECT_EQ(Get32(kUnit + 368), kTarget);
    EXPECT_EQ(Get16(kUnit + 124), (h->clears ? 0u : 0x0101u) | k.bit);
  }
}

// The faked look-ahead writes nothing, so the bytes seen by the choose routine are those the
// handler itself zeroed. Angles of 0 lie inside the band 0 window and that band ignores sight, so
// the roll is still made.
TEST(DecisionHandlers, WithoutATargetTheBlockReadsAsZero) {
  GuestTable table;
  AddGameRow(table, 0x0016E550);
  table.Register();
  PutF32(0x0043E7AC, -1.0f);
  PutF32(0x0043E7A8, 1.0f);
  StandIns s;
  s.Add(game::kLookAhead);
  s.Add(game::kChoose);
  // 0x44 is 68, so the copy ends just before the tuning words, which are not all zero.
  s.Capture(game::kChoose, {StandIns::AtRegister(lifted::kA3, 0x44)});
  s.Add(game::kBand);  // leaves +9 at 0: band 0
  s.Add(game::kChance, StandIns::Returns(1));
  s.Add(game::kAction);
  Put32(kUnit + 304, 0);
  // A stale target, so the zero found afterwards shows that an empty +304 is copied as well.
  Put32(kUnit + 368, kTarget);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, 0x0016E550, Returns::kWord);
  EXPECT_EQ(Get32(kUnit + 368), 0u);
  EXPECT_EQ(s.Calls(game::kLookAhead)[0].Arg(2), 0u);
  EXPECT_EQ(s.Calls(game::kChoose)[0].windows.at(0), std::vector<u8>(0x44, 0));
  EXPECT_TRUE(CallsAre(s, {game::kLookAhead, game::kChoose, game::kBand, game::kChance, game::kAction}));
  EXPECT_EQ(Get16(kUnit + 124), 0x2000u);
}

}  // namespace
