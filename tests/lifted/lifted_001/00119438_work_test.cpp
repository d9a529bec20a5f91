// Tests of the HUD work routines and the percentage text formatter of
// generated/guest/lifted_001/00119438.cpp: both players' three percentages from their machines'
// equipment entries, counters and armour (the two routines' limits told apart), the six stores and
// nothing beside them, one loop head per entry walked; the formatter's range test, truncated tenths,
// its two formats and the tail call of sprintf, once with sprintf and its engine run for real.
// Expected float words: an independent model of the EE rules (numpy, the double result stepped one
// unit toward zero when float32 rounding moved it away), run at authoring time.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kVersusWork = 0x0011A8E8;
constexpr u32 kMachine[2] = {0x2BB8F0, 0x2BF1D0};
constexpr u32 kFltMax = 0x7F7FFFFF;

struct Entry {
  u8 kind;
  u16 remaining, full;
};

struct Player {
  i32 counter;
  std::vector<Entry> entries;
  i32 armour, full_armour;
};

void PutPlayer(u32 p, const Player& m) {
  const u32 base = kMachine[p];
  Put32(game::kEvents + 4 * p, static_cast<u32>(m.counter));
  Put32(base + 4, static_cast<u32>(m.armour));
  Put32(base + 0x800, static_cast<u32>(m.full_armour));
  Put8(base + 0xB30, static_cast<u8>(m.entries.size()));
  for (size_t i = 0; i < m.entries.size(); ++i) {
    const u32 e = base + 0x8B0 + 128 * static_cast<u32>(i);
    Poison(e, 128, 0x77);
    Put8(e + 6, m.entries[i].kind);
    Put16(e + 24, m.entries[i].remaining);
    Put16(e + 26, m.entries[i].full);
  }
}

struct WorkCase {
  const char* what;
  Player player;
  u32 mission[3];  // counterPercent, ammunitionPercent, armourPercent from the mission routine
  u32 versus_counter;
};

// 3 x 100 / 7 = 42.857139 (0x422b6db6, one unit below the nearest single), 1 x 100 / 3 =
// 33.333332 (0x42055555), -10 x 100 / 100 = -10.0 (0xc1200000).
// clang-format off
const WorkCase kWorkCases[] = {
    {"no entries", {5, {}, 3, 7}, {0, 0, 0x422B6DB6}, 0},
    {"only kind 5", {5, {{5, 10, 20}, {5, 30, 40}}, 7, 7}, {0, 0, 0x42C80000}, 0},
    {"counter above the total, remaining above full", {200, {{1, 150, 100}}, 0, 0}, {0x42C80000, 0x43160000, kFltMax},
     0x42C80000},
    {"negative counter", {-10, {{2, 30, 100}}, 3, 7}, {0, 0x41F00000, 0x422B6DB6}, 0xC1200000},
    {"kind 5 between others", {7, {{1, 20, 40}, {5, 1000, 1000}, {3, 10, 60}}, 1, 3},
     {0x40E00000, 0x41F00000, 0x42055555}, 0x40E00000},
    {"inexact quotient", {1, {{0, 0, 3}}, -3, 7}, {0x42055555, 0, 0xC22B6DB6}, 0x42055555},
};
// clang-format on

TEST(HudWork, BothPlayersPercentagesAndOnlyTheSixWords) {
  for (u32 routine : {game::kStatistics, kVersusWork}) {
    for (const WorkCase& a : kWorkCases) {
      for (const WorkCase& b : kWorkCases) {
        SCOPED_TRACE(std::string(routine == game::kStatistics ? "mission " : "versus ") + a.what + " / " + b.what);
        ResetRuntime();
        GuestTable table;
        AddGameRow(table, routine);
        table.Register();
        Poison(game::kGaugeValues, 0x60, 0xEE);
        PutPlayer(0, a.player);
        PutPlayer(1, b.player);
        MemorySnapshot snap({{game::kGaugeValues - 0x40, 0x100}, {kMachine[0], 0x38E0 * 2}, {game::kEvents, 8}});
        Context ctx = NewGuestContext();
        {
          LoopHeads heads(ctx);
          CallGuest(ctx, routine);
          // Each entry walk is checked at its back edge: one unit for every entry after the
          // first, charged at the routine's entry (the loop's head is not named).
          auto back_edges = [](const WorkCase& w) {
            return w.player.entries.empty() ? 0 : w.player.entries.size() - 1;
          };
          EXPECT_EQ(heads.Count(routine), back_edges(a) + back_edges(b));
          EXPECT_EQ(heads.Heads().size(), heads.Count(routine));
        }
        const WorkCase* cs[2] = {&a, &b};
        for (u32 p = 0; p < 2; ++p) {
          const u32 counter = routine == game::kStatistics ? cs[p]->mission[0] : cs[p]->versus_counter;
          EXPECT_EQ(Get32(game::kGaugeValues + 12 * p), counter) << p;
          EXPECT_EQ(Get32(game::kGaugeValues + 12 * p + 4), cs[p]->mission[1]) << p;
          EXPECT_EQ(Get32(game::kGaugeValues + 12 * p + 8), cs[p]->mission[2]) << p;
        }
        EXPECT_EQ(snap.ChangesOutside({{game::kGaugeValues, 24}}), "");
      }
    }
  }
}

struct FormatCase {
  u32 value;  // f12
  bool whole;
  u32 percent, tenths;
};

// 33.3 (0x42053333) x 10 = 332.99997 and 0.7 (0x3f333333) x 10 = 6.9999995 toward zero; 12.39
// (0x41463d71) gives 123.9, 99.99 (0x42c7fae1) 999.89996.
// clang-format off
const FormatCase kFormatCases[] = {
    {0x42C80000, true, 100, 0},   // 100.0
    {0x42C8051F, false, 0, 0},    // 100.01
    {kFltMax, false, 0, 0},
    {0xBF000000, false, 0, 0},    // -0.5
    {0x80000000, false, 0, 0},    // -0.0 passes
    {0x41463D71, false, 12, 3},   // 12.39
    {0x3DB851EC, false, 0, 0},    // 0.09
    {0x42053333, false, 33, 2},   // 33.3
    {0x3F333333, false, 0, 6},    // 0.7
    {0x42C7FAE1, false, 99, 9},   // 99.99
    {0x00400000, false, 0, 0},    // a denormal reads as zero
};
// clang-format on

TEST(PercentText, RangeTruncatedTenthsAndTheFormatThenATailCall) {
  for (const FormatCase& k : kFormatCases) {
    SCOPED_TRACE(k.value);
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kFormatter);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSprintf, StandIns::Returns(4));
    MemorySnapshot snap({{0x01C00000, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01C00040});
    SetFloatBits(ctx, 0, k.value);
    const GuestResult r = CallGuest(ctx, game::kFormatter, Returns::kWord);
    ASSERT_EQ(stand_ins.Calls(game::kSprintf).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kSprintf)[0];
    EXPECT_EQ(call.Arg(0), 0x01C00040u);
    EXPECT_EQ(call.Arg(1), k.whole ? 0x4407F8u : 0x433878u);
    EXPECT_EQ(call.Arg(2), k.percent);
    EXPECT_EQ(call.Arg(3), k.tenths);
    EXPECT_EQ(call.Arg(4), 0x01C00040u) << "the destination once more";
    EXPECT_EQ(call.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(r.Word(), 4);
    EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
  }
}

// The game's formats are fixtures here ("%d.%d" and "%d" as the ones a caller would see); sprintf
// and its formatting engine are the translated library's, with the library's data and the models
// of its foreign callees as its own tests lay them.
TEST(PercentText, TextAndCountThroughTheLibrarysSprintf) {
  struct Case {
    u32 value;
    const char* text;
  };
  for (const Case& k : {Case{0x41463D71, "12.3"}, Case{0x42C80000, "100"}, Case{0xC2C80000, "0.0"},
                        Case{0x42053333, "33.2"}}) {
    SCOPED_TRACE(k.text);
    ResetRuntime();
    libc::PutReent();
    libc::PutEngineData();
    libc::PutConversionData();
    libc::PutEmptyAllocator();
    UseGameFunctions();
    libc::UseForeignModels();
    PutString(0x433878, "%d.%d");
    PutString(0x4407F8, "%d");
    Poison(0x01C00040, 32);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01C00040});
    SetFloatBits(ctx, 0, k.value);
    const GuestResult r = CallGuest(ctx, game::kFormatter, Returns::kWord);
    EXPECT_EQ(GetString(0x01C00040, 32), k.text);
    EXPECT_EQ(r.Word(), static_cast<i32>(std::strlen(k.text)));
    EXPECT_EQ(Get8(0x01C00040 + static_cast<u32>(std::strlen(k.text)) + 1), 0xCD) << "nothing past the NUL";
  }
}

}  // namespace
