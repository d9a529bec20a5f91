// The list state's entry table reload and entry list build at their interfaces: the background
// read started only on a reload, the table copy, which entries the progress value, the list-all
// switch and the flag bytes offer (the worked cases), the raise of the progress value when none
// is offered, and the 40 row elements' arguments. The word copy and the element initialiser are
// stand-ins (the initialiser records its registers); expected positions are computed from the
// game's formula in exact arithmetic (multiples of 0.5, exact in single precision).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00244368_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_module;

TEST(SubmenuReloadStart, StartsTheBackgroundReadOnlyOnAReload) {
  for (u8 reload : {0, 1}) {
    SCOPED_TRACE(reload);
    Rows rows({game::kReloadStart});
    StandIns s;
    s.Add(game::kReadFile, StandIns::Returns(1));  // a read already pending: reported as started all the same
    LayWorkArea();
    Put8(kWork + 18, reload);
    const auto r = Call(game::kReloadStart, {}, Returns::kWordPair);
    // The result follows the reload flag. The driver treats a step start of 0 as having no read to
    // poll for, so without a reload the next call goes straight on to the finish.
    EXPECT_EQ(r.v0, reload);
    if (reload == 0) {
      EXPECT_EQ(r.v1, 0u);
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kReadFile}));
    const auto& call = s.Calls(game::kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3)}),
              (std::vector<u64>{2100, kLoadBuffer, 0, 0}));
    EXPECT_EQ(call.Ra(), game::kReloadStart + 16);
    EXPECT_EQ(call.Sp(), kTestSp - 16);
  }
}

struct Build {
  StandIns s;
  Build() {
    AddCopyWords(s);
    // The initialiser is only recorded and writes nothing, so the row elements in the work area
    // keep their laid contents. The row tests therefore check its arguments and not memory.
    s.Add(game::kElementInit);
  }
};

// Byte 17 set means that a list is already in place. The table is still copied, but no slot, count
// or progress value may change and no row is initialised. The only byte of the work area that may
// change is the reload flag at +18.
TEST(SubmenuListBuild, CopiesTheTableOnAReloadAndKeepsAPreselectedListAsItIs) {
  Rows rows({game::kListBuild});
  Build b;
  LayWorkArea();
  Poison(kBufferBase, 0xA00);
  for (u32 i = 0; i < 2560; ++i) Put8(kLoadBuffer + i, static_cast<u8>(i * 13 + 1));
  Put8(kWork + 17, 1);
  Poison(kWork + 0x1930, 168);
  const MemorySnapshot before({{kWork, kWorkSize}, {game::kOfferedCountWord, 4}, {game::kProgress3B8C88, 2}});
  EXPECT_EQ(Call(game::kListBuild, {}, Returns::kWord).Word(), 1);
  EXPECT_EQ(GetBytes(kBufferBase, 2560), GetBytes(kLoadBuffer, 2560));
  EXPECT_EQ(before.ChangesOutside({{kWork + 18, 1}}), "");
  EXPECT_EQ(Get8(kWork + 18), 0u);
  ASSERT_TRUE(CallsAre(b.s, {game::kCopyWords}));
  const auto& copy = b.s.Calls(game::kCopyWords)[0];
  // 640 words are the whole table of 40 records of 64 bytes, 2560 bytes in all.
  EXPECT_EQ((std::vector<u64>{copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
            (std::vector<u64>{kBufferBase, kLoadBuffer, 640}));
  EXPECT_EQ(copy.Ra(), game::kListBuild + 16);
}

// The fixture table for the offered-entry cases: entries 0..39 never offered (+33 = 0) but those
// a case lays.
struct Offer {
  const char* name;
  i16 list_all, progress;
  // The byte at +32 is the first progress value of the entry's window and the one at +33 its
  // length. The entry is offered while first <= progress < first + length, so a length of 0 never
  // offers it.
  std::vector<std::tuple<u32, u8, u8, u8>> entries;  // entry, +32, +33, flag byte
  // An empty list stands for all forty entries. It cannot express that none is listed, which does
  // not arise because the progress is raised until something is offered.
  std::vector<u32> listed;
  u16 progress_after;
};

TEST(SubmenuListBuild, ListsTheEntriesTheProgressOffers) {
  const std::vector<Offer> cases = {
      {"window 3..5 holds 5", 0, 5, {{4, 3, 3, 0}}, {4}, 5},
      {"window 3..4 does not", 0, 5, {{4, 3, 2, 0}, {9, 5, 1, 0}}, {9}, 5},
      {"flag bit 2 leaves out", 0, 5, {{2, 5, 1, 0x02}, {3, 5, 1, 0xFD}, {6, 4, 2, 0}}, {3, 6}, 5},
      {"list-all ignores window and flags", 1, 5, {{0, 200, 1, 0x02}, {17, 0, 0, 0}, {39, 9, 3, 0}}, {0, 39}, 5},
      {"none offered: the value is raised", 0, 5, {{8, 9, 2, 0}, {11, 9, 1, 0}, {12, 10, 4, 0}}, {8, 11}, 9},
      {"raise wraps through 16 bits", 0, -2, {{5, 0, 1, 0}}, {5}, 0},
      {"all forty", 1, 0, {}, {}, 0},
  };
  for (const Offer& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kListBuild});
    Build b;
    LayWorkArea();
    // Without a reload the build takes the table from the buffer as the case laid it, instead of
    // copying the load buffer over it.
    Put8(kWork + 18, 0);
    for (u32 i = 0; i < 40; ++i) {
      PutEntry(kBufferBase, i, 0, std::string(k.name) == "all forty" ? 1 : 0);
      Put8(game::kFlagBytes + i, 0);
    }
    for (auto [i, first, count, flags] : k.entries) {
      PutEntry(kBufferBase, i, first, count);
      Put8(game::kFlagBytes + i, flags);
    }
    Put16(game::kListAll, static_cast<u16>(k.list_all));
    // In the raise case 5 goes up by one at a time to 9, where the windows 9..10 and 9..9 open
    // together; entry 12 starts at 10 and stays out. In the wrap case 0xFFFE goes through 0xFFFF
    // to 0.
    Put16(game::kProgress3B8C88, static_cast<u16>(k.progress));
    Poison(kWork + 0x1930, 168);
    Poison(kWork + 36, 12);
    Put32(game::kOfferedCountWord, 0xDDDDDDDD);
    Call(game::kListBuild);
    std::vector<u32> listed = k.listed;
    if (listed.empty())
      for (u32 i = 0; i < 40; ++i) listed.push_back(i);
    // The build clears the present byte of all 42 slots, then fills from slot 1. Slot 0 and the
    // slots behind the last entry stay absent, which is what ends the row walk. The other bytes
    // must still hold the poison 0xCD.
    std::vector<u8> slots(168, 0xCD);
    for (u32 j = 0; j < 42; ++j) slots[4 * j] = 0;
    for (size_t q = 0; q < listed.size(); ++q) {
      slots[4 * (q + 1)] = 1;
      slots[4 * (q + 1) + 1] = static_cast<u8>(listed[q]);
    }
    EXPECT_EQ(GetBytes(kWork + 0x1930, 168), slots);
    EXPECT_EQ(Get32(game::kOfferedCountWord), listed.size());
    EXPECT_EQ(Get16(game::kProgress3B8C88), k.progress_after);
    // Bytes 38 and 39 are the only ones in this stretch that the build leaves alone. The last four
    // are the marker alpha at +44, reset to 0.
    EXPECT_EQ(GetBytes(kWork + 36, 12), (std::vector<u8>{0, 1, 0xCD, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0}));
  }
}

TEST(SubmenuListBuild, AProgressNoEntryCanReachStopsNamingTheRoutine) {
  Rows rows({game::kListBuild});
  Build b;
  LayWorkArea();
  Put8(kWork + 18, 0);
  for (u32 i = 0; i < 40; ++i) {
    PutEntry(kBufferBase, i, 3, i == 4 ? 2 : 0);
    // Every entry carries the flag that leaves it out, so raising the progress can never help, not
    // even for entry 4 with its open window. The value would wrap through 16 bits without end,
    // which is why the routine has to stop with an error.
    Put8(game::kFlagBytes + i, 0x02);
  }
  Put16(game::kListAll, 0);
  // The text stays empty if the call returns without throwing, so the search below fails in that
  // case as well.
  std::string text;
  try {
    Call(game::kListBuild);
  } catch (const Unimplemented& stop) {
    text = stop.text;
  }
  EXPECT_NE(text.find("245330"), std::string::npos) << text;
}

TEST(SubmenuListBuild, InitialisesTheFortyRowsFromTheCursorPosition) {
  struct Case {
    i16 slot, row;
    i32 m;
  };
  // The base m is slot - 1 - row, as slots count from 1: slot 20 shown on screen row 2 gives 17.
  // That many rows lie above the top of the screen list.
  for (const Case& k : {Case{1, 0, 0}, Case{5, 1, 3}, Case{9, 8, 0}, Case{20, 2, 17}}) {
    SCOPED_TRACE(k.slot);
    Rows rows({game::kListBuild});
    Build b;
    LayWorkArea();
    Put8(kWork + 18, 0);
    for (u32 i = 0; i < 40; ++i) PutEntry(kBufferBase, i, 0, 1);
    Put16(game::kListAll, 0);
    Put16(game::kProgress3B8C88, 0);
    Put16(kWork + 34, static_cast<u16>(k.slot));
    Put16(kWork + 32, static_cast<u16>(k.row));
    Put32(kWork + 44, Bits(77.0f));
    Call(game::kListBuild);
    EXPECT_EQ(Get32(kWork + 44), 0u);
    const auto& calls = b.s.Calls(game::kElementInit);
    ASSERT_EQ(calls.size(), 40u);
    for (u32 r = 0; r < 40; ++r) {
      SCOPED_TRACE(r);
      const auto& call = calls[r];
      EXPECT_EQ((std::vector<u64>{call.Arg(0), call.Arg(1), call.Arg(2), call.Arg(3), call.Arg(4), call.Arg(5),
                                  call.Arg(6)}),
                (std::vector<u64>{kWork + 48 + 160 * r, 2, 99, 119, 255, 134, 45}));
      // Only the low byte is compared, because the delay goes below zero for rows far above the
      // top: with m = 17, row 0 gets 15 - 85 = -70, which is 186 as a byte.
      EXPECT_EQ(call.Arg(7) & 0xFF, static_cast<u8>(15 + 5 * (static_cast<i32>(r) - k.m)));
      // Row m lands at y = 46 and its neighbours 40.5 apart, which puts the cursor's entry on the
      // screen row stored at +32.
      const double y = 46.0 - 40.5 * k.m + 40.5 * r;
      EXPECT_EQ((std::vector<float>{Float(call.fpr[0]), Float(call.fpr[1]), Float(call.fpr[2]), Float(call.fpr[3]),
                                    Float(call.fpr[4])}),
                (std::vector<float>{68.0f, static_cast<float>(y), 504.0f, 32.0f, 4.0f}));
      EXPECT_EQ(call.Ra(), game::kListBuild + 24);
      EXPECT_EQ(call.Sp(), kTestSp - 64);
      EXPECT_EQ(call.Word(12), FloatCanary(20)) << "f20 saved at +48";
      EXPECT_EQ(call.Word(14), FloatCanary(21)) << "f21 saved at +56";
    }
  }
}

TEST(SubmenuListBuild, WorkedRowPositionsAndDelays) {
  struct Case {
    i16 slot, row;
    u32 k;
    float y;
    u8 delay;
  };
  // Literal results, independent of the formula in the test above. Slot 5 on row 1 gives m = 3, so
  // row 0 lies at 46 - 121.5 = -75.5 with a delay of 15 - 15 = 0, and row 3 is the first at the
  // normal position.
  for (const Case& k : {Case{1, 0, 0, 46.0f, 15}, Case{1, 0, 1, 86.5f, 20}, Case{1, 0, 39, 1625.5f, 210},
                        Case{5, 1, 0, -75.5f, 0}, Case{5, 1, 3, 46.0f, 15}}) {
    SCOPED_TRACE(k.k);
    Rows rows({game::kListBuild});
    Build b;
    LayWorkArea();
    Put8(kWork + 18, 0);
    for (u32 i = 0; i < 40; ++i) PutEntry(kBufferBase, i, 0, 1);
    Put16(game::kListAll, 0);
    Put16(game::kProgress3B8C88, 0);
    Put16(kWork + 34, static_cast<u16>(k.slot));
    Put16(kWork + 32, static_cast<u16>(k.row));
    Call(game::kListBuild);
    const auto& call = b.s.Calls(game::kElementInit)[k.k];
    EXPECT_EQ(Float(call.fpr[1]), k.y);
    EXPECT_EQ(call.Arg(7) & 0xFF, k.delay);
  }
}

}  // namespace
}  // namespace zo2zori::testing
