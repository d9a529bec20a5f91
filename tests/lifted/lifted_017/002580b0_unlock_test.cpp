// The entry unlock pass at menu start: fixture entry records and progress fields against an
// independent model of its rules (order numbers byte for byte, the item marks with their
// registers in order, the result), worked edge cases, and its table words taken as jump
// targets (inside a block, inside another stretch, outside the routine).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecords = 0x00500000;
constexpr std::array<u32, 7> kAnyBlocks = {0x00259BFC, 0x00259C0C, 0x00259C20, 0x00259C38,
                                           0x00259C60, 0x00259C78, 0x00259C9C};
constexpr std::array<u32, 7> kAllBlocks = {0x00259CD4, 0x00259CF0, 0x00259D0C, 0x00259D24,
                                           0x00259D4C, 0x00259D60, 0x00259D84};
// The block of each condition type in both tables: A B C D E F F G F.
constexpr std::array<int, 9> kTypeBlock = {0, 1, 2, 3, 4, 5, 5, 6, 5};

struct Entry {
  bool empty = false;
  u8 mode = 0;
  std::array<u8, 9> enabled{};
  std::array<i32, 9> p{};
  std::array<i16, 32> items{};
  Entry() { items.fill(-1); }
};

struct Fixture {
  i16 e8 = 0, e14 = 0;
  std::array<i16, 4> counters{};
  std::array<u8, 16> s1{}, s2{};
  std::array<u8, 80> order{};
  std::array<Entry, 80> entries{};
};

void Lay(const Fixture& f) {
  Put16(game::kProgress + 0x08, static_cast<u16>(f.e8));
  Put16(game::kProgress + 0x14, static_cast<u16>(f.e14));
  for (u32 k = 0; k < 4; ++k) Put16(game::kProgress + 0x20 + 2 * k, static_cast<u16>(f.counters[k]));
  for (u32 k = 0; k < 16; ++k) {
    Put8(game::kProgress + 0xD0 + k, f.s1[k]);
    Put8(game::kProgress + 0x120 + k, f.s2[k]);
  }
  for (u32 i = 0; i < 80; ++i) Put8(game::kEntryFlags + i, f.order[i]);
  for (u32 t = 0; t < 9; ++t) {
    Put32(game::kAnyTable + 4 * t, kAnyBlocks[kTypeBlock[t]]);
    Put32(game::kAllTable + 4 * t, kAllBlocks[kTypeBlock[t]]);
  }
  Put32(game::kEntryTableWord, kRecords);
  for (u32 i = 0; i < 80; ++i) {
    const Entry& e = f.entries[i];
    const u32 r = kRecords + 528 * i;
    PutString(r, e.empty ? "" : "ENTRY " + std::to_string(i));
    Put8(r + 0x31, e.mode);
    for (u32 t = 0; t < 9; ++t) {
      Put8(r + 0x40 + t, e.enabled[t]);
      Put32(r + 0x50 + 4 * t, static_cast<u32>(e.p[t]));
    }
    for (u32 k = 0; k < 32; ++k) Put16(r + 0x90 + 2 * k, static_cast<u16>(e.items[k]));
  }
}

std::string ModelInput(const Fixture& f) {
  std::string in = "prog " + std::to_string(f.e8) + " " + std::to_string(f.e14);
  for (i16 v : f.counters) in += " " + std::to_string(v);
  for (u8 v : f.s1) in += " " + std::to_string(v);
  for (u8 v : f.s2) in += " " + std::to_string(v);
  for (u8 v : f.order) in += " " + std::to_string(v);
  in += "\\n";
  for (int mode = 0; mode < 2; ++mode) {
    in += "table " + std::to_string(mode);
    for (int b : kTypeBlock) in += std::string(" ") + static_cast<char>('A' + b) + (mode ? "&" : "|");
    in += "\\n";
  }
  for (const Entry& e : f.entries) {
    in += "entry " + std::to_string(e.empty ? 1 : 0) + " " + std::to_string(e.mode);
    for (u8 v : e.enabled) in += " " + std::to_string(v);
    for (i32 v : e.p) in += " " + std::to_string(v);
    for (i16 v : e.items) in += " " + std::to_string(v);
    in += "\\n";
  }
  return in;
}

// Runs the pass on the fixture and checks it against the model.
void CheckAgainstModel(const Fixture& f) {
  ResetRuntime();
  Rows rows({game::kUnlock, game::kStringLength});
  StandIns s;
  s.Add(game::kGiveItem);
  s.Strict({game::kUnlock, game::kStringLength});
  Lay(f);
  MemorySnapshot before({{game::kProgress, 656}, {kRecords, 528 * 80}, {game::kAnyTable, 72}});
  const GuestResult r = Call(game::kUnlock, {}, Returns::kWord);
  const auto rows_out = HexRows(ModelText(ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_017/002580b0_unlock_model.py",
                                          ModelInput(f)));
  ASSERT_GE(rows_out.size(), 2u);
  ASSERT_EQ(rows_out[0].size(), 80u);
  for (u32 i = 0; i < 80; ++i) EXPECT_EQ(Get8(game::kEntryFlags + i), rows_out[0][i]) << "order byte " << i;
  EXPECT_EQ(r.v0, rows_out[1][0]);
  EXPECT_EQ(before.ChangesOutside({{game::kEntryFlags, 80}}), "") << "only order bytes change";
  const auto& calls = s.Calls(game::kGiveItem);
  ASSERT_EQ(calls.size(), rows_out.size() - 2);
  for (size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE("mark " + std::to_string(k));
    EXPECT_EQ(calls[k].Arg(0), 0u);
    EXPECT_EQ(calls[k].Arg(1), Arg32(rows_out[2 + k][0]));
    EXPECT_EQ(calls[k].Arg(2), Arg32(rows_out[2 + k][1]));
    EXPECT_EQ(calls[k].Ra(), 0x00259E1Cu);
  }
}

Fixture RandomFixture(u32 seed) {
  std::mt19937 g(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  Fixture f;
  f.e8 = static_cast<i16>(pick(-3, 3));
  f.e14 = static_cast<i16>(pick(-100, 100));
  for (auto& v : f.counters) v = static_cast<i16>(pick(-5, 40));
  for (auto& v : f.s1) v = static_cast<u8>(pick(0, 255));
  for (auto& v : f.s2) v = static_cast<u8>(pick(0, 255));
  for (auto& v : f.order) v = pick(0, 9) < 2 ? static_cast<u8>(pick(0, 0x9F)) : 0;
  const i16 codes[] = {1234, 13005, -150, 0, 99, -1, 2500, -20000, 32767, -32768};
  for (Entry& e : f.entries) {
    e.empty = pick(0, 9) == 0;
    e.mode = pick(0, 1) ? static_cast<u8>(pick(1, 255)) : 0;
    for (u32 t = 0; t < 9; ++t) {
      e.enabled[t] = pick(0, 9) < 3 ? static_cast<u8>(pick(1, 255)) : 0;
      switch (kTypeBlock[t]) {
        case 4: e.p[t] = f.e8 + pick(0, 1); break;
        case 5: e.p[t] = f.counters[t == 8 ? 3 : t - 5] + pick(-1, 1); break;
        case 6: e.p[t] = f.e14 + pick(-1, 1); break;
        default: e.p[t] = pick(0, 15); break;
      }
    }
    for (auto& c : e.items) c = pick(0, 3) == 0 ? codes[pick(0, 9)] : -1;
  }
  return f;
}

TEST(EntryUnlockPass, FixtureProgressAgainstTheModel) {
  for (u32 seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    CheckAgainstModel(RandomFixture(seed));
  }
}

TEST(EntryUnlockPass, WorkedEdgeCasesAgainstTheModel) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> make;
  };
  auto unlockable = [](Entry& e, u8 mode) {
    e.mode = mode;
    e.enabled[7] = 1;  // block G, p = 0 >= e14 = 0
  };
  const Case cases[] = {
      {"all 80 already unlocked", [](Fixture& f) { f.order.fill(3); }},
      {"mode all with block D, bit 0 set, unlocks; mode any does not",
       [](Fixture& f) {
         f.s2[4] = 1;
         for (u32 i : {0u, 1u}) {
           f.entries[i].mode = i == 0 ? 1 : 0;
           f.entries[i].enabled[3] = 1;
           f.entries[i].p[3] = 4;
         }
       }},
      {"item codes, -1 anywhere",
       [&](Fixture& f) {
         unlockable(f.entries[5], 0);
         f.entries[5].items[1] = 1234;
         f.entries[5].items[3] = 13005;
         f.entries[5].items[4] = -150;
         f.entries[5].items[31] = 7;
       }},
      {"two entries numbered in index order after 0x80",
       [&](Fixture& f) {
         f.order[0] = 0x80;
         unlockable(f.entries[3], 0);
         unlockable(f.entries[7], 1);
       }},
      {"a number of 128 is stored as 0x80",
       [&](Fixture& f) {
         f.order[10] = 0xFF;  // 127 with bit 7
         unlockable(f.entries[2], 0);
         unlockable(f.entries[4], 0);
       }},
      {"no enabled condition, or an empty text, stays locked",
       [&](Fixture& f) {
         f.entries[0].mode = 1;
         unlockable(f.entries[1], 1);
         f.entries[1].empty = true;
       }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Fixture f;
    f.e14 = 0;
    t.make(f);
    CheckAgainstModel(f);
  }
}

TEST(EntryUnlockPass, WorkedItemCodesAndOrderNumbers) {
  Fixture f;
  f.order[0] = 0xFF;
  for (u32 i : {3u, 7u}) f.entries[i].enabled[7] = 1;
  for (u32 k : {0u, 2u, 3u}) f.entries[3].items[k] = k == 0 ? 1234 : k == 2 ? 13005 : -150;
  Rows rows({game::kUnlock, game::kStringLength});
  StandIns s;
  s.Add(game::kGiveItem);
  s.Strict({game::kUnlock, game::kStringLength});
  Lay(f);
  EXPECT_EQ(Call(game::kUnlock, {}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get8(game::kEntryFlags + 3), 0x80);
  EXPECT_EQ(Get8(game::kEntryFlags + 7), 0x81);
  const auto& calls = s.Calls(game::kGiveItem);
  ASSERT_EQ(calls.size(), 3u);
  const i64 expected[3][2] = {{12, 34}, {-126, 5}, {-1, -50}};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(static_cast<i64>(calls[k].Arg(1)), expected[k][0]);
    EXPECT_EQ(static_cast<i64>(calls[k].Arg(2)), expected[k][1]);
  }
}

TEST(EntryUnlockPass, ItemMarksReachTheRealItemFlagTables) {
  // The chain with the translated item marker: selector 0's table at the word 0x440bc8, the other
  // two tables present and clear.
  Rows rows({game::kUnlock, game::kStringLength, game::kGiveItem});
  const u32 tables[3] = {0x00710000, 0x00711000, 0x00712000};
  Put32(game::kThirdFlags, tables[0]);
  Put32(game::kFirstFlags, tables[1]);
  Put32(game::kSecondFlags, tables[2]);
  Fixture f;
  f.entries[2].enabled[7] = 1;
  f.entries[2].items[0] = 1234;  // category 12, item 34: once
  f.entries[2].items[5] = 1005;  // category 10, item 5: twice, and twice in partner category 11
  Lay(f);
  MemorySnapshot before({{tables[0], 0x1000}, {tables[1], 0x1000}, {tables[2], 0x1000}});
  EXPECT_EQ(Call(game::kUnlock, {}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Get8(tables[0] + 12 * 64 + 34), 1);
  EXPECT_EQ(Get8(tables[0] + 10 * 64 + 5), 2);
  EXPECT_EQ(Get8(tables[0] + 11 * 64 + 5), 2);
  EXPECT_EQ(before.ChangesOutside({{tables[0] + 12 * 64 + 34, 1}, {tables[0] + 10 * 64 + 5, 1},
                                   {tables[0] + 11 * 64 + 5, 1}}),
            "");
}

TEST(EntryUnlockPass, TableWordsAreJumpTargets) {
  // One locked entry with one enabled condition of type 0 in mode any.
  auto run = [](u32 word, StandIns& s) {
    Fixture f;
    f.s1[2] = 2;
    f.entries[0].enabled[0] = 1;
    f.entries[0].p[0] = 2;
    Lay(f);
    Put32(game::kAnyTable, word);
    s.Add(game::kGiveItem);
    return Call(game::kUnlock, {}, Returns::kNothing);
  };
  {
    SCOPED_TRACE("inside block A's stretch: block A runs");
    ResetRuntime();
    Rows rows({game::kUnlock, game::kStringLength});
    StandIns s;
    s.Strict({game::kUnlock, game::kStringLength});
    EXPECT_EQ(run(kAnyBlocks[0] + 8, s).v0, 1u);
    EXPECT_EQ(Get8(game::kEntryFlags), 1);
  }
  {
    SCOPED_TRACE("inside the stretch after the item call: the item loop's next code, then on");
    // Entry 0 reaches it with the item counter at 0: codes 1-31 are marked, code 0 is not. Entry 1
    // reaches it with the counter where entry 0's loop ended: no code. Neither gets an order
    // number; both count as unlocked.
    ResetRuntime();
    Rows rows({game::kUnlock, game::kStringLength});
    StandIns s;
    s.Add(game::kGiveItem);
    s.Strict({game::kUnlock, game::kStringLength});
    Fixture f;
    for (u32 i : {0u, 1u}) f.entries[i].enabled[0] = 1;
    f.entries[0].items[0] = 1234;
    f.entries[0].items[1] = 505;
    f.entries[0].items[31] = -707;
    f.entries[1].items[0] = 808;
    f.entries[1].items[5] = 909;
    Lay(f);
    Put32(game::kAnyTable, 0x00259E20);
    lifted::Context ctx = NewGuestContext();
    RecordList<u32> heads;
    {
      LoopHeads recorder(ctx);
      EXPECT_EQ(CallGuest(ctx, game::kUnlock, Returns::kWord).v0, 1u);
      heads = recorder.Heads();
    }
    EXPECT_EQ(Get8(game::kEntryFlags + 0), 0);
    EXPECT_EQ(Get8(game::kEntryFlags + 1), 0);
    const auto& calls = s.Calls(game::kGiveItem);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Arg(1), 5u);
    EXPECT_EQ(calls[0].Arg(2), 5u);
    EXPECT_EQ(static_cast<i64>(calls[1].Arg(1)), -7);
    EXPECT_EQ(static_cast<i64>(calls[1].Arg(2)), -7);
    // The stretch entered at 0x259e20 twice, then run whole after each of the two marks.
    EXPECT_EQ(std::count(heads.begin(), heads.end(), 0x00259E1Cu), 2 + 31) << "and the item loop's 31 passes";
    EXPECT_EQ(std::count(heads.begin(), heads.end(), 0x00259E20u), 4);
  }
  {
    SCOPED_TRACE("outside the routine: a jump there");
    ResetRuntime();
    Rows rows({game::kUnlock, game::kStringLength});
    StandIns s;
    s.Add(0x00120000, StandIns::Returns(77));
    s.Strict({game::kUnlock, game::kStringLength});
    Fixture f;
    f.entries[0].enabled[0] = 1;
    Lay(f);
    Put32(game::kAnyTable, 0x00120000);
    s.Add(game::kGiveItem);
    lifted::Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    zo2zori::Dispatch(ctx, game::kUnlock);
    ASSERT_EQ(s.Calls(0x00120000).size(), 1u);
    EXPECT_EQ(s.Calls(0x00120000)[0].Sp(), sp - 16) << "the frame still open";
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), 77u);
  }
}

TEST(EntryUnlockPass, WordsInsideTheEntryOrTheLengthTestsStretchRunItAgainForEver) {
  // Entry 0's one condition names a word inside the entry's stretch (the routine from its start: a
  // second frame, the length of entry 0 again) or inside the stretch after the length call (the
  // length test and the conditions from type 0 again, the length not asked again). The recorder
  // ends the run after 2000 units.
  struct Case {
    u32 word;
    size_t lengths;  // the length calls made
    bool frames;     // a frame each arrival
  };
  for (const Case& t : {Case{0x00259B00, 0, true}, Case{0x00259B90, 1, false}}) {
    SCOPED_TRACE(std::to_string(t.word));
    ResetRuntime();
    Rows rows({game::kUnlock});
    StandIns s;
    s.Add(game::kStringLength, StandIns::Returns(7));
    s.Add(game::kGiveItem);
    s.Strict({game::kUnlock});
    Fixture f;
    f.entries[0].enabled[0] = 1;
    f.entries[0].items[0] = 101;
    Lay(f);
    Put32(game::kAnyTable, t.word);
    MemorySnapshot before({{game::kProgress, 656}, {kRecords, 528 * 80}});
    lifted::Context ctx = NewGuestContext();
    bool aborted = false;
    {
      LoopHeads recorder(ctx);
      recorder.Limit(2000);
      try {
        CallGuest(ctx, game::kUnlock, Returns::kWord);
      } catch (const lifted::Abort&) {
        aborted = true;
      }
    }
    EXPECT_TRUE(aborted);
    const auto& lengths = s.Calls(game::kStringLength);
    if (t.frames) {
      ASSERT_GE(lengths.size(), 3u);
      for (size_t k = 0; k < lengths.size(); ++k) {
        EXPECT_EQ(lengths[k].Sp(), kTestSp - 16 * (k + 1)) << k;
        EXPECT_EQ(lengths[k].Arg(0), kRecords) << k;
      }
    } else {
      EXPECT_EQ(lengths.size(), t.lengths);
      EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kSp]), kTestSp - 16);
    }
    EXPECT_TRUE(s.Calls(game::kGiveItem).empty());
    EXPECT_EQ(before.Describe(), "") << "no order byte";
  }
}

TEST(EntryUnlockPass, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  // Entries 2, 5, 9 and 12 locked: 2 in mode any over blocks A and E with three item codes, 5 in
  // mode all over block D with its bit 0 set (kept) and block G, 9 with an empty text, 12 in mode
  // all with a failing block B; type 4's word of mode any lies inside block E's stretch.
  Rows rows({game::kUnlock});
  StandIns s;
  s.Add(game::kStringLength, [](lifted::Context& c) {
    c.gpr[lifted::kV0] = GetString(static_cast<u32>(c.gpr[lifted::kA0])).size();
  });
  s.Add(game::kGiveItem);
  s.Strict({game::kUnlock});
  Fixture f;
  f.order.fill(4);
  f.e8 = 3;
  f.s1[6] = 2;
  f.s2[7] = 1;
  for (u32 i : {2u, 5u, 9u, 12u}) f.order[i] = 0;
  f.entries[2].enabled = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  f.entries[2].p = {6, 0, 0, 0, 3, 0, 0, 0, 0};
  f.entries[2].items[0] = 1234, f.entries[2].items[4] = -150, f.entries[2].items[31] = 13005;
  f.entries[5].mode = 1;
  f.entries[5].enabled = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  f.entries[5].p = {0, 0, 0, 7, 0, 0, 0, 0, 0};
  f.entries[5].items[2] = 77;
  f.entries[9].empty = true;
  f.entries[9].enabled[7] = 1;
  f.entries[12].mode = 1;
  f.entries[12].enabled = {0, 1, 0, 0, 0, 0, 0, 1, 0};
  f.entries[12].p = {0, 5, 0, 0, 0, 0, 0, 0, 0};
  BudgetSweep(
      [&](lifted::Context& ctx) {
        Lay(f);
        Put32(game::kAnyTable + 16, kAnyBlocks[4] + 4);
        const size_t mark = s.Calls(game::kGiveItem).size();
        const GuestResult r = CallGuest(ctx, game::kUnlock, Returns::kWord);
        std::string out = std::to_string(r.v0);
        for (u32 i = 0; i < 80; ++i) out += " " + std::to_string(Get8(game::kEntryFlags + i));
        const auto& marks = s.Calls(game::kGiveItem);
        for (size_t k = mark; k < marks.size(); ++k) {
          out += " " + std::to_string(marks[k].Arg(1)) + "," + std::to_string(marks[k].Arg(2));
        }
        return out;
      },
      game::kUnlock, game::kHubSubmenu2SetUp);
}

TEST(EntryUnlockPass, ChargesEveryArrivalOneUnitAnInstruction) {
  // Every entry unlocked already: the set-up stretch (37 instructions) and 79 further passes of
  // each of the two loops at the entry.
  Rows rows({game::kUnlock});
  Fixture f;
  f.order.fill(1);
  Lay(f);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kUnlock, Returns::kWord);
  EXPECT_EQ(heads.Count(game::kUnlock), 1u + 79u + 79u);
  EXPECT_EQ(heads.Heads().size(), 37u + 79u + 79u);
}

}  // namespace
}  // namespace zo2zori::testing
