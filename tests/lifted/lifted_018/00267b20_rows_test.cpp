// The panel menu's row window list and its descent at their interface: building a row window (its
// initialiser's arguments, the visible word and the disabled look), removing a row, the row step
// over laid-out pages (band positions, closing, rebuilding with staggered delays, the other page's
// removal, the settled flag, loop heads), the listing of a tree level in row order, the row
// registration, the descent step into a branch and into a leaf, and the back step out of a value
// list, up a level and on the root level. The element initialiser, the
// animation step, the zero fill, the text element and list set-ups and the window close are stood
// in for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kW = 0x00600000, kJ = kW + 11616;

constexpr u32 Element(u32 p, u32 j) { return kW + 64 + p * 5120 + j * 160; }
constexpr u32 Slot(u32 p, u32 j) { return kW + 10320 + p * 544 + j * 16; }

// A fresh record: poisoned, pointer and node block word set, page p current, cursor (row, index).
void LayWork(u32 page, i16 cursor_row = 0, i16 cursor_index = 1) {
  Poison(kW, 11616 + 4096, 0xCD);
  for (u32 p = 0; p < 2; ++p)
    for (u32 j = 0; j < 34; ++j) {
      Put8(kW + 10304 + p * 544 + j * 16, 0);
      Put8(kW + 10304 + p * 544 + j * 16 + 1, static_cast<u8>(j));
    }
  Put32(game::kWorkPointer, kW);
  Put32(kW + 52, kJ);
  Put32(kW + 60, page);
  Put16(kW + 32, static_cast<u16>(cursor_row));
  Put16(kW + 34, static_cast<u16>(cursor_index));
}

// A row in use: slot j of page p names the node and the element, the element has state, end
// counter and delay.
void LayRow(u32 p, u32 j, u32 node, u8 state, u8 end, u8 delay = 0) {
  Put8(Slot(p, j), 1);
  Put32(Slot(p, j) + 4, node);
  Put32(Slot(p, j) + 8, Element(p, j));
  Put8(Element(p, j) + 32, state);
  Put8(Element(p, j) + 33, end);
  Put8(Element(p, j) + 35, delay);
  Put32(Element(p, j) + 52, 1);
}

// Stand-ins with the routines' effects, as far as these routines rely on them. The initialiser
// stores the colours, delay, rectangle and float and clears the state, end-free bytes and the
// visible word; the animation step turns state 0 into 1 and then, in states 1 and 2, counts the
// delay down and otherwise takes the animation as ended at once (end counter + 1).
void AddElementStandIns(StandIns& s) {
  s.Add(game::kElementInit, [](Context& c) {
    const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
    Put32(e + 64, static_cast<u32>(c.gpr[lifted::kA1]));
    Put32(e + 68, static_cast<u32>(c.gpr[lifted::kA2]));
    Put32(e + 72, static_cast<u32>(c.gpr[lifted::kA3]));
    Put32(e + 80, static_cast<u32>(c.gpr[lifted::kT0]));
    Put32(e + 84, static_cast<u32>(c.gpr[lifted::kT1]));
    Put32(e + 88, static_cast<u32>(c.gpr[lifted::kT2]));
    Put8(e + 35, static_cast<u8>(c.gpr[lifted::kT3]));
    for (u32 k = 0; k < 4; ++k) Put32(e + 16 + 4 * k, c.fpr[12 + k]);
    Put32(e + 40, c.fpr[16]);
    Put32(e + 112, 2);
    Put32(e + 116, 77);
    Put32(e + 120, 99);
    Put8(e + 44, 1);
    for (u32 w : {8u, 12u, 52u, 76u, 92u, 124u}) Put32(e + w, 0);
    for (u32 b : {32u, 34u, 45u, 46u, 47u, 48u}) Put8(e + b, 0);
  });
  s.Add(game::kAnimate, [](Context& c) {
    const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
    u8 state = Get8(e + 32);
    if (state == 0) {
      Put8(e + 32, 1);
      Put8(e + 33, 0);
      state = 1;
    }
    if (state != 1 && state != 2) return;
    if (Get8(e + 35) != 0) {
      Put8(e + 35, static_cast<u8>(Get8(e + 35) - 1));
      return;
    }
    Put8(e + 33, static_cast<u8>(std::min(Get8(e + 33) + 1, 255)));
  });
  s.Add(game::kZeroFill, [](Context& c) {
    for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA1]); ++k)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k, 0);
    c.gpr[lifted::kV0] = ~0ull;
  });
}

TEST(PanelRowBuild, InitialisesTheElementOfTheCurrentPage) {
  Rows rows({game::kBuildRow});
  struct Case {
    u32 page, j;
    u8 kind;
  };
  for (const Case& k : {Case{0, 0, 1}, Case{1, 3, 0}, Case{0, 31, 0}, Case{1, 31, 2}}) {
    SCOPED_TRACE(k.j);
    LayWork(k.page);
    const u32 node = kJ + 600;
    Put8(node, k.kind);
    StandIns s;
    s.Add(game::kElementInit);
    MemorySnapshot snap({{kW, 11616}});
    const CallResult r = Call(game::kBuildRow, {k.j, node}, Returns::kWord);
    const u32 e = Element(k.page, k.j);
    EXPECT_EQ(static_cast<u32>(r.v0), e);
    ASSERT_EQ(s.Calls(game::kElementInit).size(), 1u);
    const RecordedCall& call = s.Calls(game::kElementInit)[0];
    EXPECT_EQ(call.Ra(), game::kBuildRow + 16);
    const u32 args[8] = {e, 2, 99, 119, 255, 134, 45, k.j * 5 + 15};
    for (int a = 0; a < 8; ++a) EXPECT_EQ(call.Arg(a), args[a]) << a;
    const float floats[5] = {16.0f, 52.0f + 44.0f * static_cast<float>(k.j), 376.0f, 32.0f, 4.0f};
    for (int f = 0; f < 5; ++f) EXPECT_EQ(call.fpr[f], Bits(floats[f])) << "f" << 12 + f;
    EXPECT_EQ(Get32(e + 52), 1u);
    if (k.kind == 0) {
      EXPECT_EQ(Get8(e + 47), 1);
      EXPECT_EQ(GetWords(e + 96, 3), (std::vector<u32>{2, 77, 99}));
      EXPECT_EQ(snap.ChangesOutside({{e + 52, 4}, {e + 47, 1}, {e + 96, 12}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{e + 52, 4}}), "");
    }
  }
}

TEST(PanelRowRemove, FreesTheSlotAndSwitchesTheWindowOff) {
  Rows rows({game::kRemoveRow});
  struct Case {
    u8 in_use;
    u32 element;
    u32 v0;
  };
  const u32 e = Element(0, 5);
  for (const Case& k : {Case{0, e, 0}, Case{1, e, e}, Case{1, 0, 0}, Case{7, e, e}}) {
    LayWork(0);
    Put8(Slot(0, 5), k.in_use);
    Put32(Slot(0, 5) + 4, kJ + 700);
    Put32(Slot(0, 5) + 8, k.element);
    Put32(e + 52, 1);
    Put8(e + 32, 1);
    MemorySnapshot snap({{kW, 11616}});
    EXPECT_EQ(static_cast<u32>(Call(game::kRemoveRow, {Slot(0, 5)}, Returns::kWord).v0), k.v0);
    if (k.in_use == 0) {
      EXPECT_EQ(snap.Describe(), "");
    } else {
      EXPECT_EQ(Get8(Slot(0, 5)), 0);
      EXPECT_EQ(Get32(e + 52), k.element != 0 ? 0u : 1u);
      EXPECT_EQ(snap.ChangesOutside({{Slot(0, 5), 1}, {e + 52, 4}}), "");
    }
  }
}

TEST(PanelRowStep, LaysTheBandOutAndClosesRowsOutsideIt) {
  Rows rows({game::kRowStep, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddElementStandIns(s);
  LayWork(0, 0, 1);  // first = 0
  // Rows 0-10 in use on page 0 but row 3, all open and at rest.
  for (u32 j = 0; j <= 10; ++j)
    if (j != 3) LayRow(0, j, kJ + 512 + 16 * j, 1, 5);
  EXPECT_EQ(Call(game::kRowStep, {}, Returns::kWord).Word(), 1);
  // The k-th row in use sits at 52 + 44k: rows 0,1,2,4..8 in the band (52.0 ... 360.0).
  u32 k = 0;
  for (u32 j = 0; j <= 10; ++j) {
    if (j == 3) {
      EXPECT_EQ(Get8(Element(0, 3) + 32), 0xCD);
      continue;
    }
    SCOPED_TRACE(j);
    if (k < 8) {
      EXPECT_EQ(GetF32(Element(0, j) + 20), 52.0f + 44.0f * static_cast<float>(k));
      EXPECT_EQ(Get8(Element(0, j) + 32), 1);
    } else {
      EXPECT_EQ(Get8(Element(0, j) + 32), 2);
      EXPECT_EQ(Get32(Element(0, j) + 20), 0xCDCDCDCDu);
    }
    EXPECT_EQ(Get8(Slot(0, j)), 1);  // rows of the current page are never removed here
    ++k;
  }
  // One animation step per row in use, in row order, and nothing else.
  ASSERT_EQ(s.Calls(game::kAnimate).size(), 10u);
  EXPECT_EQ(s.Calls(game::kAnimate)[3].Arg(0), Element(0, 4));
  EXPECT_EQ(s.Calls(game::kAnimate)[0].Ra(), game::kRowStep + 24);
  EXPECT_TRUE(s.Calls(game::kElementInit).empty());
}

TEST(PanelRowStep, TheBandFollowsTheCursor) {
  Rows rows({game::kRowStep, game::kBuildRow, game::kRemoveRow});
  struct Case {
    i16 row, index;
    float y0;  // where row 0 goes
  };
  // first = index - row - 1; row 0 at 52 - 44 first.
  for (const Case& k : {Case{0, 2, 8.0f}, Case{7, 8, 52.0f}, Case{2, 10, -256.0f}, Case{3, 1, 184.0f}}) {
    SCOPED_TRACE(k.index);
    StandIns s;
    AddElementStandIns(s);
    LayWork(1, k.row, k.index);
    for (u32 j = 0; j < 12; ++j) LayRow(1, j, kJ + 512, 1, 3);
    Call(game::kRowStep, {}, Returns::kWord);
    for (u32 j = 0; j < 12; ++j) {
      const float y = k.y0 + 44.0f * static_cast<float>(j);
      const bool in_band = y >= 52.0f && y <= 360.0f;
      EXPECT_EQ(Get8(Element(1, j) + 32), in_band ? 1 : 2) << j;
      if (in_band) {
        EXPECT_EQ(GetF32(Element(1, j) + 20), y) << j;
      }
    }
  }
}

TEST(PanelRowStep, RebuildsClosedRowsThatComeBackWithStaggeredDelays) {
  Rows rows({game::kRowStep, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddElementStandIns(s);
  LayWork(0, 0, 1);
  LayRow(0, 0, kJ + 512, 2, 9);
  LayRow(0, 1, kJ + 528, 1, 9);
  LayRow(0, 2, kJ + 544, 2, 0);
  LayRow(0, 5, kJ + 560, 2, 4);
  Put8(kJ + 560, 0);  // row 5's node: disabled look
  for (u32 n : {512u, 528u, 544u}) Put8(kJ + n, 1);
  EXPECT_EQ(Call(game::kRowStep, {}, Returns::kWord).Word(), 0);  // rebuilt rows open with end counter 0
  ASSERT_EQ(s.Calls(game::kElementInit).size(), 3u);
  const u32 rebuilt[3] = {0, 2, 5};
  for (u32 n = 0; n < 3; ++n) {
    const u32 j = rebuilt[n];
    SCOPED_TRACE(j);
    EXPECT_EQ(s.Calls(game::kElementInit)[n].Arg(0), Element(0, j));
    // Delay 0, 2, 4 in the order rebuilt, the first of them run down by the step at once.
    EXPECT_EQ(Get8(Element(0, j) + 35), n == 0 ? 0 : 2 * n - 1);
    EXPECT_EQ(Get8(Element(0, j) + 32), 1);
    EXPECT_EQ(Get32(Element(0, j) + 52), 1u);
    // y as built (52 + 44j), not the band position.
    EXPECT_EQ(GetF32(Element(0, j) + 20), 52.0f + 44.0f * static_cast<float>(j));
  }
  EXPECT_EQ(Get8(Element(0, 5) + 47), 1);
  EXPECT_EQ(Get8(Element(0, 2) + 47), 0);
  EXPECT_EQ(GetF32(Element(0, 1) + 20), 96.0f);
  EXPECT_EQ(s.Calls(game::kElementInit)[0].Ra(), game::kBuildRow + 16);
}

TEST(PanelRowStep, ClosesTheOtherPageAndRemovesRowsOnceClosed) {
  Rows rows({game::kRowStep, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddElementStandIns(s);
  LayWork(1, 0, 1);
  LayRow(0, 0, kJ + 512, 1, 7);     // open: closes, its end counter already counts: removed
  LayRow(0, 1, kJ + 512, 2, 0, 3);  // closing, delay running: stays
  LayRow(0, 4, kJ + 512, 0, 0);     // just built: closes without opening, ends at once: removed
  LayRow(1, 0, kJ + 512, 1, 0, 6);  // current page, still opening: not settled
  EXPECT_EQ(Call(game::kRowStep, {}, Returns::kWord).Word(), 0);
  EXPECT_EQ(Get8(Slot(0, 0)), 0);
  EXPECT_EQ(Get32(Element(0, 0) + 52), 0u);
  EXPECT_EQ(Get8(Element(0, 0) + 32), 2);
  EXPECT_EQ(Get8(Slot(0, 1)), 1);
  EXPECT_EQ(Get32(Element(0, 1) + 52), 1u);
  EXPECT_EQ(Get8(Element(0, 1) + 35), 2);
  EXPECT_EQ(Get8(Slot(0, 4)), 0);
  EXPECT_EQ(Get8(Element(0, 4) + 32), 2);
  EXPECT_EQ(Get8(Slot(1, 0)), 1);
  // Page 0 is stepped before page 1.
  ASSERT_EQ(s.Calls(game::kAnimate).size(), 4u);
  EXPECT_EQ(s.Calls(game::kAnimate)[3].Arg(0), Element(1, 0));
}

TEST(PanelRowStep, SettledWithNothingOpeningAndChargesEveryPass) {
  Rows rows({game::kRowStep, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddElementStandIns(s);
  LayWork(0, 0, 1);
  LayRow(1, 9, kJ + 512, 2, 0, 5);  // only a closing row of the other page, its delay still running
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kRowStep, Returns::kWord).Word(), 1);
  EXPECT_EQ(heads.Count(game::kRowStep), 2u + 64u);
  EXPECT_EQ(Get8(Slot(1, 9)), 1);
  EXPECT_EQ(Get8(Element(1, 9) + 35), 4);
}

// A node block: the offset table at kJ and nodes at kJ + 512 + 256 n for table index n + 1 ... The
// node of table index i lies at Node(i); node fields kind, row, own index, next, child, parent.
constexpr u32 Node(u32 i) { return kJ + 512 + 256 * i; }
void LayNode(u32 i, u8 kind, u8 row, i16 next, i16 child, i16 parent) {
  Put32(kJ + 4 * i, Node(i) - kJ);
  PutRecord(Node(i), {U8(0, kind), U8(1, row), U16(2, static_cast<u16>(i)), U16(4, static_cast<u16>(next)),
                      U16(6, static_cast<u16>(child)), U16(8, static_cast<u16>(parent))});
}

TEST(PanelListing, RegistersTheChainInRowOrder) {
  Rows rows({game::kRegisterChainNodes, game::kRegisterRow, game::kBuildRow});
  struct Case {
    const char* name;
    std::vector<u8> chain_rows;  // rows of nodes 1, 2, ... chained in that order
    std::vector<u32> built;      // rows built, in order
    u32 count;
  };
  const std::vector<Case> cases = {
      {"rows 3, 1, 2", {3, 1, 2}, {1, 2, 3}, 3},
      {"rows 0, 2, 5", {0, 2, 5}, {0, 2, 5}, 3},
      {"a row of 100 or more", {1, 100, 255, 0}, {0, 1}, 2},
      {"two nodes on one row", {4, 4}, {4, 4}, 2},
      {"one node", {31}, {31}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayWork(1);
    const u32 n = static_cast<u32>(k.chain_rows.size());
    for (u32 i = 1; i <= n; ++i) LayNode(i, 2, k.chain_rows[i - 1], static_cast<i16>(i < n ? i + 1 : 0), 0, 0);
    Put32(game::kRowCount441648, 77);
    StandIns s;
    s.Add(game::kElementInit);
    const CallResult r = Call(game::kRegisterChainNodes, {Node(1)}, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(Get32(game::kRowCount441648), k.count);
    std::vector<u32> built;
    for (const RecordedCall& call : s.Calls(game::kElementInit))
      built.push_back((static_cast<u32>(call.Arg(0)) - Element(1, 0)) / 160);
    EXPECT_EQ(built, k.built);
    for (u32 j = 0; j < 32; ++j) {
      const bool used = std::find(k.built.begin(), k.built.end(), j) != k.built.end();
      EXPECT_EQ(Get8(Slot(1, j)), used ? 1 : 0) << j;
      EXPECT_EQ(Get8(Slot(0, j)), 0) << j;
      if (used) {
        // The last node of the chain on that row owns the slot.
        u32 owner = 0;
        for (u32 i = 1; i <= n; ++i)
          if (k.chain_rows[i - 1] == j) owner = i;
        EXPECT_EQ(Get32(Slot(1, j) + 4), Node(owner)) << j;
        EXPECT_EQ(Get32(Slot(1, j) + 8), Element(1, j)) << j;
        EXPECT_EQ(Get32(Element(1, j) + 52), 1u) << j;
      }
    }
    EXPECT_EQ(Get8(kW + 10304 + 544), 0);  // entries 0 and 33 stay out of use
    EXPECT_EQ(Get8(Slot(1, 32)), 0);
  }
}

TEST(PanelListing, ARowWithoutAPageRowStops) {
  Rows rows({game::kRegisterChainNodes, game::kRegisterRow, game::kBuildRow});
  LayWork(0);
  LayNode(1, 2, 0, 2, 0, 0);
  LayNode(2, 2, 40, 0, 0, 0);
  StandIns s;
  s.Add(game::kElementInit);
  std::string text;
  try {
    Call(game::kRegisterChainNodes, {Node(1)});
  } catch (const Unimplemented& stop) {
    text = stop.text;
  }
  EXPECT_NE(text.find("0x00268670"), std::string::npos) << text;
  EXPECT_EQ(s.Calls(game::kElementInit).size(), 1u);  // row 0 was registered first
}

TEST(PanelRowRegister, FillsTheSlotAndReturnsTheBuildsResult) {
  Rows rows({game::kRegisterRow});
  LayWork(1);
  StandIns s;
  s.Add(game::kBuildRow, StandIns::ReturnsPair(0x00123450, 0x0000ABCD));
  MemorySnapshot snap({{kW, 11616}});
  const CallResult r = Call(game::kRegisterRow, {6, Node(3)}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x00123450u);
  EXPECT_EQ(r.v1, 0xABCDu);
  ASSERT_EQ(s.Calls(game::kBuildRow).size(), 1u);
  EXPECT_EQ(s.Calls(game::kBuildRow)[0].Arg(0), 6u);
  EXPECT_EQ(s.Calls(game::kBuildRow)[0].Arg(1), Node(3));
  EXPECT_EQ(s.Calls(game::kBuildRow)[0].Ra(), game::kRegisterRow + 16);
  EXPECT_EQ(Get8(Slot(1, 6)), 1);
  EXPECT_EQ(Get32(Slot(1, 6) + 4), Node(3));
  EXPECT_EQ(Get32(Slot(1, 6) + 8), 0x00123450u);
  EXPECT_EQ(snap.ChangesOutside({{Slot(1, 6), 1}, {Slot(1, 6) + 4, 8}}), "");
}

// The descent fixture: page 0 on display with rows 0-2 (row 1's element inactive), page 1 holding
// stale rows; the root chain nodes 1 (branch, children 4-6 on rows 0, 2, 5) and 2 (leaf).
void LayDescent(u32 current) {
  LayWork(0, 1, 2);
  for (u32 j = 0; j < 3; ++j) LayRow(0, j, Node(1), 1, 3);
  Put32(Element(0, 1) + 52, 0);
  LayRow(1, 0, Node(2), 1, 3);
  LayRow(1, 7, Node(2), 2, 3);
  LayNode(1, 2, 0, 2, 4, -1);
  LayNode(2, 1, 1, 0, 0, -1);
  LayNode(4, 0, 0, 5, 0, 1);
  LayNode(5, 2, 2, 6, 0, 1);
  LayNode(6, 2, 5, 0, 0, 1);
  Put32(kW + 56, Node(current));
  Put32(game::kRowCount441648, 2);
  Put8(kW + 42, 0);
  Put8(kW + 43, 0);
  Put32(game::kMenuWordE4, 7);
  Put32(game::kSignal, 0);
}

void AddDescentStandIns(StandIns& s) {
  AddElementStandIns(s);
  s.Add(game::kTextInit);
  s.Add(game::kListInit);
  s.Add(game::kCloseWindows, StandIns::Returns(1));
}

// A page after a descent or back step: only the rows in used are in use, every other element is
// zero but its state byte 2.
void ExpectNewPageOf(u32 page, const std::vector<u32>& used) {
  for (u32 j = 0; j < 32; ++j) {
    SCOPED_TRACE(j);
    const bool in_use = std::find(used.begin(), used.end(), j) != used.end();
    EXPECT_EQ(Get8(Slot(page, j)), in_use ? 1 : 0);
    if (in_use) continue;
    std::vector<u8> want(160, 0);
    want[32] = 2;
    EXPECT_EQ(GetBytes(Element(page, j), 160), want);
  }
}

TEST(PanelDescent, IntoABranchListsItsChildren) {
  Rows rows({game::kDescend, game::kRegisterChainNodes, game::kRegisterRow, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddDescentStandIns(s);
  LayDescent(1);
  Call(game::kDescend);
  // The page on display retired: active rows closing, the inactive one left alone.
  EXPECT_EQ(Get8(Element(0, 0) + 32), 2);
  EXPECT_EQ(Get8(Element(0, 1) + 32), 1);
  EXPECT_EQ(Get8(Element(0, 2) + 32), 2);
  EXPECT_EQ(Get8(Slot(0, 0)), 1);
  EXPECT_EQ(Get32(kW + 60), 1u);
  EXPECT_EQ(Get32(kW + 56), Node(4));
  EXPECT_EQ(Get32(game::kRowCount441648), 3u);
  ExpectNewPageOf(1, {0, 2, 5});
  EXPECT_EQ(Get32(Slot(1, 5) + 4), Node(6));
  EXPECT_EQ(Get8(Element(1, 0) + 47), 1);  // node 4's kind byte is 0
  EXPECT_EQ(Get8(kW + 42), 0);
  EXPECT_EQ(Get8(kW + 43), 0);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_TRUE(s.Calls(game::kTextInit).empty());
  EXPECT_TRUE(s.Calls(game::kCloseWindows).empty());
  // The new page emptied row by row: zero fill of 40 words from its own site.
  ASSERT_EQ(s.Calls(game::kZeroFill).size(), 32u);
  for (u32 j = 0; j < 32; ++j) {
    EXPECT_EQ(s.Calls(game::kZeroFill)[j].Arg(0), Element(1, j));
    EXPECT_EQ(s.Calls(game::kZeroFill)[j].Arg(1), 40u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[j].Ra(), game::kDescend + 24);
  }
}

TEST(PanelDescent, IntoALeafOpensItsValueList) {
  Rows rows({game::kDescend, game::kOpenValueBox, game::kRegisterRow, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddDescentStandIns(s);
  LayDescent(2);
  Put32(kW + 60, 1);  // from page 1 to page 0
  LayRow(1, 3, Node(2), 1, 3);
  LayRow(0, 4, Node(2), 2, 3);
  Call(game::kDescend);
  EXPECT_EQ(Get32(kW + 60), 0u);
  EXPECT_EQ(Get8(Element(1, 3) + 32), 2);
  EXPECT_EQ(Get32(kW + 56), Node(2));
  EXPECT_EQ(Get32(game::kRowCount441648), 2u);  // the level left's count stays
  for (u32 j = 0; j < 32; ++j) EXPECT_EQ(Get8(Slot(0, j)), j == 0 ? 1 : 0) << j;
  EXPECT_EQ(Get32(Slot(0, 0) + 4), Node(2));
  EXPECT_EQ(Get8(kW + 42), 1);
  EXPECT_EQ(Get8(kW + 43), 1);
  EXPECT_EQ(Get32(game::kMenuWordE4), 20u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
  ASSERT_TRUE(CallsInclude(s, {game::kElementInit, game::kTextInit, game::kListInit, game::kCloseWindows}));
  const RecordedCall& close = s.Calls(game::kCloseWindows)[0];
  EXPECT_EQ(close.Arg(0), 10u);
  EXPECT_EQ(close.Arg(1), 10u);
  EXPECT_EQ(close.Ra(), game::kDescend + 48);
  const RecordedCall& text = s.Calls(game::kTextInit)[0];
  EXPECT_EQ(text.Arg(0), kW + 11392);
  EXPECT_EQ(text.Arg(1), 0x00441168u);
  EXPECT_EQ(text.Arg(2), 20u);
  const float box[5] = {36.0f, 92.0f, 564.0f, 304.0f, 1.0f};
  for (int f = 0; f < 5; ++f) EXPECT_EQ(text.fpr[f], Bits(box[f])) << f;
  EXPECT_EQ(text.Ra(), game::kOpenValueBox + 16);
  EXPECT_EQ(Get8(kW + 11430), 1);
  const RecordedCall& list = s.Calls(game::kListInit)[0];
  EXPECT_EQ(list.Arg(0), kW + 11536);
  EXPECT_EQ(list.Arg(1), Node(2) + 208);
  EXPECT_EQ(list.Arg(2), 1u);
  EXPECT_EQ(list.Arg(3), 0u);
  EXPECT_EQ(list.Arg(4), 0u);
  EXPECT_EQ(list.Ra(), game::kOpenValueBox + 24);
}

TEST(PanelDescent, TwoStepsReturnToTheFirstPage) {
  Rows rows({game::kDescend, game::kRegisterChainNodes, game::kRegisterRow, game::kBuildRow, game::kRemoveRow});
  StandIns s;
  AddDescentStandIns(s);
  LayDescent(1);
  Put16(Node(4) + 6, 5);  // node 4 becomes a branch-like kind with child chain 5, 6
  Put8(Node(4), 3);
  Call(game::kDescend);
  Call(game::kDescend);
  EXPECT_EQ(Get32(kW + 60), 0u);
  EXPECT_EQ(Get32(kW + 56), Node(5));
  EXPECT_EQ(Get32(game::kRowCount441648), 2u);
  for (u32 j = 0; j < 32; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(Get8(Slot(0, j)), j == 2 || j == 5 ? 1 : 0);
    if (j != 2 && j != 5) {
      std::vector<u8> want(160, 0);
      want[32] = 2;
      EXPECT_EQ(GetBytes(Element(0, j), 160), want);
    }
  }
}

// A three-level tree for the back step: root chain 1 (row 0), 2 (row 5), 3 (row 12); node 2's
// children 4 (row 1), 5 (row 3); node 5's children 6 (row 0, a leaf), 7 (row 9); node 3's child 8
// (row 2). The offset table holds index 0 = node 1, the head of the root level.
void LayTree() {
  LayNode(1, 2, 0, 2, 0, -1);
  LayNode(2, 2, 5, 3, 4, -1);
  LayNode(3, 1, 12, 0, 8, -1);
  LayNode(4, 2, 1, 5, 0, 2);
  LayNode(5, 2, 3, 0, 6, 2);
  LayNode(6, 1, 0, 7, 0, 5);
  LayNode(7, 2, 9, 0, 0, 5);
  LayNode(8, 2, 2, 0, 0, 3);
  Put32(kJ, Node(1) - kJ);
}

struct BackCase {
  const char* name;
  u32 current;
  u8 value_list_open;
  std::vector<u32> listed;  // rows of the level listed
  u32 cursor_row, cursor_index, node_after;
};

TEST(PanelBackStep, ListsTheLevelItReturnsToAndPlacesTheCursor) {
  Rows rows({game::kBack, game::kRegisterChainNodes, game::kRegisterRow, game::kBuildRow, game::kRemoveRow});
  const std::vector<BackCase> cases = {
      {"second level to the root, parent on row 5", 4, 0, {0, 5, 12}, 5, 6, 2},
      {"third level to the second", 7, 0, {1, 3}, 3, 4, 5},
      {"second level to the root, parent on row 12", 8, 0, {0, 5, 12}, 7, 13, 3},
      {"leaving a value list of the third level", 6, 1, {0, 9}, 0, 1, 6},
      {"leaving a value list of the root level", 3, 1, {0, 5, 12}, 7, 13, 3},
  };
  for (const BackCase& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddDescentStandIns(s);
    LayWork(1, 2, 9);
    LayTree();
    LayRow(1, 0, Node(1), 1, 3);
    LayRow(1, 1, Node(1), 1, 3);
    Put32(Element(1, 1) + 52, 0);
    LayRow(0, 6, Node(1), 1, 3);
    Put32(kW + 56, Node(k.current));
    Put8(kW + 42, k.value_list_open);
    Put8(kW + 43, 0);
    Put8(kW + 11424, 1);
    Put32(game::kMenuWordE4, 20);
    Put32(game::kSignal, 0);
    Put8(kW + 10304, 0x3C);  // entry 0 of page 0
    Put8(kW + 10304 + 33 * 16, 0x3D);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kBack, Returns::kWord).Word(), 0);
    EXPECT_EQ(Get32(kW + 60), 0u);
    EXPECT_EQ(Get8(Element(1, 0) + 32), 2);
    EXPECT_EQ(Get8(Element(1, 1) + 32), 1);
    ExpectNewPageOf(0, k.listed);
    EXPECT_EQ(Get32(game::kRowCount441648), k.listed.size());
    EXPECT_EQ(Get16(kW + 32), k.cursor_row);
    EXPECT_EQ(Get16(kW + 34), k.cursor_index);
    EXPECT_EQ(Get32(kW + 56), Node(k.node_after));
    EXPECT_EQ(Get8(kW + 10304), 0x3C);
    EXPECT_EQ(Get8(kW + 10304 + 33 * 16), 0x3D);
    if (k.value_list_open != 0) {
      EXPECT_EQ(Get8(kW + 42), 0);
      EXPECT_EQ(Get8(kW + 43), 1);
      EXPECT_EQ(Get8(kW + 11424), 2);
      EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
      EXPECT_EQ(Get32(game::kSignal), 1u);
      ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 10u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Ra(), game::kBack + 32);
    } else {
      EXPECT_EQ(Get8(kW + 43), 0);
      EXPECT_EQ(Get8(kW + 11424), 1);
      EXPECT_EQ(Get32(game::kMenuWordE4), 20u);
      EXPECT_EQ(Get32(game::kSignal), 0u);
      EXPECT_TRUE(s.Calls(game::kCloseWindows).empty());
    }
    ASSERT_EQ(s.Calls(game::kZeroFill).size(), 32u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Ra(), game::kBack + 24);
  }
}

TEST(PanelBackStep, OnTheRootLevelReportsMinusOneWithTheNewPageEmpty) {
  Rows rows({game::kBack, game::kRemoveRow});
  for (u32 page : {0u, 1u, 5u}) {
    SCOPED_TRACE(page);
    StandIns s;
    AddDescentStandIns(s);
    s.Add(game::kRegisterChainNodes);
    LayWork(page, 3, 4);
    LayTree();
    if (page <= 1) {
      LayRow(page, 2, Node(1), 1, 3);
      LayRow(1 - page, 4, Node(1), 1, 3);
    }
    Put32(kW + 56, Node(2));
    Put8(kW + 42, 0);
    Put32(game::kRowCount441648, 3);
    EXPECT_EQ(Call(game::kBack, {}, Returns::kWord).Word(), -1);
    const u32 now = page == 0 ? 1 : 0;
    EXPECT_EQ(Get32(kW + 60), now);
    if (page <= 1) {
      EXPECT_EQ(Get8(Element(page, 2) + 32), 2);
    }
    ExpectNewPageOf(now, {});
    EXPECT_EQ(Get16(kW + 32), 3);
    EXPECT_EQ(Get16(kW + 34), 4);
    EXPECT_EQ(Get32(kW + 56), Node(2));
    EXPECT_EQ(Get32(game::kRowCount441648), 3u);
    EXPECT_TRUE(s.Calls(game::kRegisterChainNodes).empty());
    EXPECT_TRUE(s.Calls(game::kCloseWindows).empty());
    ASSERT_EQ(s.Calls(game::kZeroFill).size(), 32u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
