// The item screen's two draw passes over fixture kind tables of their block addresses, the
// drawers stood in for: the calls in order with their registers (every kind's block, the labels'
// shown condition, the pairs' texts and the help texts' alphas capped by the window's),
// counts of 0 and below, kinds outside 7-13, a kind twice; table words inside a block, inside
// the item step, and outside the routine; the budget charged per stretch, and the budget sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// Lays a work record, item windows and tables in guest memory, runs a draw pass over them with its
// drawers replaced, and compares the recorded calls, written out as text, with text built from the
// same fixture. LayItems has to run before an expectation is built, because Label, PairText and
// HelpText read back the guest memory it fills. StandInDrawers has to run before RunPass, which
// returns the call text together with the budget spent. CallsText, Line and TextLine share one
// line format, so a change to one must be made in the others.
constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x5000;
constexpr u32 kElsewhere = 0x00300000;

// The blocks by kind 7-13 in the fixture tables: panel A, panel B, the join, pairs 1-4.
constexpr u32 kBlocks0[] = {0x00261008, 0x00261020, 0x002612B0, 0x00261038, 0x002610D8, 0x00261178, 0x00261218};
// Entry k - 7 serves kind k, and kind 9's entry is the join itself, so the table is not in address
// order. The gaps in both tables agree with the budget figures at 4 bytes a unit: pass 0's panel A
// runs from 0x00261008 to 0x00261020, 24 bytes or 6 units.
constexpr u32 kBlocks1[] = {0x0026143C, 0x00261454, 0x00261520, 0x0026146C, 0x00261498, 0x002614C8, 0x002614F8};

// There is room for six item windows: 0x4330 + 6 * 160 = 0x46F0, which is the record handed to the
// drawer for kind 7. A seventh item laid here would write over it.
u32 Window(u32 i) { return kWork + 0x4330 + 160 * i; }
// Two windows of 160 bytes make a pair, hence the step of 0x140. Four pairs end at 0x47D0 + 4 *
// 0x140 = 0x4CD0, where the help window starts.
u32 PairWindow(u32 p, u32 j) { return kWork + 0x47D0 + 0x140 * p + 160 * j; }
constexpr u32 kHelpWindow = kWork + 0x4CD0;
// The text words as the fixture leaves them (the tables overlap from kind 14 on, as in the game's
// data: the help table follows the 14 rows of the text table).
u32 Label(u32 k) { return Get32(game::kItemTexts + 12 * k); }
// A row holds three words: the label first, then the two pair texts, so j = 0 reads the word at
// offset 4 and j = 1 the one at offset 8.
u32 PairText(u32 k, u32 j) { return Get32(game::kItemTexts + 12 * k + 4 * (j + 1)); }
u32 HelpText(u32 k) { return Get32(game::kHelpTexts + 4 * k); }

// Item i at (100 + i, 50 + 30i), shown (state 1, delay 0), alpha 20 + i; the pairs at
// (200 + p, 60 + 10j), 80 wide; the help window at (300, 320), alpha 128; help
// text alphas 128 for item 0, else 16 i.
void LayItems(std::initializer_list<u8> kinds) {
  // The poison covers the whole record, so it has to come before the fields are put; whatever is
  // not laid afterwards keeps it.
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put32(game::kItemCount, static_cast<u32>(kinds.size()));
  u32 i = 0;
  for (u8 k : kinds) {
    Put8(kWork + 0x4327 + i, k);
    PutRecord(Window(i), {F32(16, 100.0f + static_cast<float>(i)), F32(20, 50.0f + 30.0f * static_cast<float>(i)),
                          U8(32, 1), U8(35, 0), U32(76, 20 + i)});
    // These floats are the help texts' own alphas, one per item. They begin at 0x4D70, right
    // behind the help window's 160 bytes.
    PutF32(kWork + 0x4D70 + 4 * i, i == 0 ? 128.0f : 16.0f * static_cast<float>(i));
    ++i;
  }
  for (u32 p = 0; p < 4; ++p) {
    for (u32 j = 0; j < 2; ++j) {
      const float x = 200.0f + static_cast<float>(p), y = 60.0f + 10.0f * static_cast<float>(j);
      PutRecord(PairWindow(p, j), {F32(16, x), F32(20, y), F32(24, 80.0f)});
    }
  }
  PutRecord(kHelpWindow, {F32(16, 300.0f), F32(20, 320.0f), U32(76, 128)});
  for (u32 k = 0; k < 7; ++k) {
    Put32(game::kP0KindTable + 4 * k, kBlocks0[k]);
    Put32(game::kP1KindTable + 4 * k, kBlocks1[k]);
  }
  // This loop has to precede the help loop, which overwrites the text rows from 14 on where the
  // two tables overlap. Label(14) therefore reads 0x00C10000, the first help word, and not
  // 0x00C00E00.
  for (u32 k = 0; k < 256; ++k) {
    Put32(game::kItemTexts + 12 * k, 0x00C00000 + 0x100 * k);
    Put32(game::kItemTexts + 12 * k + 4, 0x00C00010 + 0x100 * k);
    Put32(game::kItemTexts + 12 * k + 8, 0x00C00020 + 0x100 * k);
  }
  for (u32 k = 0; k < 256; ++k) Put32(game::kHelpTexts + 4 * k, 0x00C10000 + 0x100 * k);
  PutWords(game::kTextColour, {200, 150, 100});
  PutWords(game::kListColours, {10, 20, 30});
  // Six different depths, so that a text drawn with the wrong one shows up: labels expect 1, pairs
  // 1-4 expect 2 to 5, and help texts 6.
  for (u32 k = 0; k < 6; ++k) PutF32(0x00440338 + 4 * k, 1.0f + static_cast<float>(k));
}

// The text drawers receive their colour by address, so its four words are captured with the call:
// through a2 for the small and centred texts, through a3 for the text picture. kElsewhere is added
// as well, to give a jump out of the routine somewhere to land.
void StandInDrawers(StandIns& s) {
  s.Strict({game::kItemPass0, game::kItemPass1});
  for (u32 a : {game::kBoxDrawer, game::kValuePanel, game::kFrameDrawer, game::kFilledRect, kElsewhere}) s.Add(a);
  for (u32 a : {game::kSmallText, game::kCentred}) {
    s.Add(a);
    s.Capture(a, {StandIns::AtRegister(lifted::kA2, 16)});
  }
  s.Add(game::kTextPicture);
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
}

// Every call as "drawer a0 [f12 f13 f14] [colour]".
std::string CallsText(const StandIns& s) {
  // Calls are stored per drawer while Order gives only the sequence of addresses, so a running
  // index per drawer merges the two. For the order box, text, box this takes box call 0, text call
  // 0, then box call 1.
  std::map<u32, size_t> seen;
  std::string out;
  for (u32 a : s.Order()) {
    const RecordedCall& c = s.Calls(a)[seen[a]++];
    char line[160];
    std::snprintf(line, sizeof line, "%06x %08x", a, static_cast<u32>(c.Arg(0)));
    out += line;
    if (a == game::kSmallText || a == game::kCentred || a == game::kTextPicture) {
      std::snprintf(line, sizeof line, " %g %g %g", Float(c.fpr[0]), Float(c.fpr[1]), Float(c.fpr[2]));
      out += line;
      for (u32 w : WordsOf(c.windows[0])) out += " " + std::to_string(w);
      // The second argument of the three text drawers is checked here and not printed, so a wrong
      // value fails this line and leaves the compared text unchanged.
      EXPECT_EQ(c.Arg(1), 255u);
    }
    out += "\n";
  }
  return out;
}

std::string Line(u32 a, u32 a0) {
  char line[40];
  std::snprintf(line, sizeof line, "%06x %08x\n", a, a0);
  return line;
}
std::string TextLine(u32 a, u32 text, float x, float y, float depth, std::vector<u32> colour) {
  char line[120];
  std::snprintf(line, sizeof line, "%06x %08x %g %g %g", a, text, x, y, depth);
  std::string out = line;
  for (u32 w : colour) out += " " + std::to_string(w);
  return out + "\n";
}

// Pass 0's calls for item i of kind k, with its label shown or not.
std::string Item0(u32 i, u32 k, bool label) {
  const float x = 100.0f + static_cast<float>(i), y = 50.0f + 30.0f * static_cast<float>(i);
  const std::vector<u32> colour = {200, 150, 100, 20 + i};
  std::string out = Line(game::kBoxDrawer, Window(i));
  // The label sits 8 right and 5 down from the window's corner and takes its alpha from the
  // window's word at offset 76. Item 1 thus gives (109, 85) with alpha 21.
  if (label) out += TextLine(game::kSmallText, Label(k), x + 8.0f, y + 5.0f, 1.0f, colour);
  if (k == 7 || k == 8) out += Line(game::kValuePanel, kWork + (k == 7 ? 0x46F0 : 0x4760));
  if (k >= 10 && k <= 13) {
    // The kind picks the pair's windows and depth, while the colour keeps the item's alpha. The x
    // is the middle of a window 80 wide: kind 11 gives p = 1, x = 201 + 40 = 241, y = 65 and 75,
    // depth 3.
    const u32 p = k - 10;
    for (u32 j = 0; j < 2; ++j) {
      out += Line(game::kBoxDrawer, PairWindow(p, j));
      out += TextLine(game::kCentred, PairText(k, j), 240.0f + static_cast<float>(p),
                      65.0f + 10.0f * static_cast<float>(j), 2.0f + static_cast<float>(p), colour);
    }
  }
  return out;
}

std::string HelpTexts0(std::initializer_list<u8> kinds, u32 cap = 128) {
  std::string out = Line(game::kBoxDrawer, kHelpWindow);
  u32 i = 0;
  for (u8 k : kinds) {
    // The smaller of the item's own alpha and the cap is used. With a cap of 20, the first three
    // items' 128, 16 and 32 become 20, 16 and 20.
    const u32 alpha = std::min(i == 0 ? 128u : 16 * i, cap);
    out += TextLine(game::kTextPicture, HelpText(k), 316.0f, 324.0f, 6.0f, {10, 20, 30, alpha});
    ++i;
  }
  return out;
}

// Pass 1 draws only frames and filled rectangles, with no texts and no help window, so an item of
// a kind outside the table, or of kind 9, yields just its own frame.
std::string Item1(u32 i, u32 k) {
  std::string out = Line(game::kFrameDrawer, Window(i));
  if (k == 7 || k == 8) out += Line(game::kFilledRect, kWork + (k == 7 ? 0x46F0 : 0x4760));
  if (k >= 10 && k <= 13) {
    for (u32 j = 0; j < 2; ++j) out += Line(game::kFrameDrawer, PairWindow(k - 10, j));
  }
  return out;
}

struct ItemRun {
  std::string calls;
  i64 units;
};
// The drawers must already be stood in for when this is called. The snapshot taken before the run
// holds the pass to leaving the work record unchanged, and the units are what the run took from
// the budget.
ItemRun RunPass(u32 pass, StandIns& s) {
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  ctx.budget = kTestBudget;
  SetArgs(ctx, {pass, 3});
  CallGuest(ctx, pass);
  EXPECT_EQ(before.Describe(), "");
  return {CallsText(s), kTestBudget - ctx.budget};
}

TEST(ItemScreenDrawPasses, EveryKindInItsItemsPlace) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  // The lists cover the pairs out of order, kind 9 and kinds outside the table, which get a label
  // and a help text but no block, and kind 11 twice, which draws the same pair windows again with
  // the second item's alpha.
  for (const auto& kinds : {std::vector<u8>{7, 8, 10, 11, 12}, std::vector<u8>{7, 8, 11, 13, 12},
                            std::vector<u8>{13, 9, 0, 6, 14, 255}, std::vector<u8>{11, 11}}) {
    SCOPED_TRACE(kinds.size());
    // LayItems takes an initializer list and cannot be given a vector, so it is called empty for
    // the tables, pairs and help window. The loop below then lays the items with the same values
    // it would have used.
    LayItems({});
    Put32(game::kItemCount, static_cast<u32>(kinds.size()));
    for (u32 i = 0; i < kinds.size(); ++i) {
      Put8(kWork + 0x4327 + i, kinds[i]);
      PutRecord(Window(i), {F32(16, 100.0f + static_cast<float>(i)), F32(20, 50.0f + 30.0f * static_cast<float>(i)),
                            U8(32, 1), U8(35, 0), U32(76, 20 + i)});
      PutF32(kWork + 0x4D70 + 4 * i, i == 0 ? 128.0f : 16.0f * static_cast<float>(i));
    }
    {
      StandIns s;
      StandInDrawers(s);
      std::string want;
      for (u32 i = 0; i < kinds.size(); ++i) want += Item0(i, kinds[i], true);
      want += Line(game::kBoxDrawer, kHelpWindow);
      for (u32 i = 0; i < kinds.size(); ++i) {
        want += TextLine(game::kTextPicture, HelpText(kinds[i]), 316.0f, 324.0f, 6.0f,
                         {10, 20, 30, i == 0 ? 128u : 16 * i});
      }
      EXPECT_EQ(RunPass(game::kItemPass0, s).calls, want);
    }
    {
      StandIns s;
      StandInDrawers(s);
      std::string want;
      for (u32 i = 0; i < kinds.size(); ++i) want += Item1(i, kinds[i]);
      EXPECT_EQ(RunPass(game::kItemPass1, s).calls, want);
    }
  }
}

TEST(ItemScreenDrawPasses, TheCallSites) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  LayItems({7, 8, 10, 11, 12, 13});
  std::vector<u32> sites;
  {
    StandIns s;
    StandInDrawers(s);
    RunPass(game::kItemPass0, s);
    for (u32 a : {game::kBoxDrawer, game::kSmallText, game::kValuePanel, game::kCentred, game::kTextPicture}) {
      // A site is the return address less the pass's start and 8, which tells apart calls made to
      // one drawer from different places. The sites are gathered drawer by drawer, so the expected
      // lists are in call order only within a drawer.
      for (const RecordedCall& c : s.Calls(a)) sites.push_back(c.Ra() - game::kItemPass0 - 8);
    }
  }
  EXPECT_EQ(sites, (std::vector<u32>{8, 8, 8, 40, 40, 8, 56, 56, 8, 72, 72, 8, 88, 88, 104,  // boxes
                                     16, 16, 16, 16, 16, 16,                                // labels
                                     24, 32,                                                // panels
                                     48, 48, 64, 64, 80, 80, 96, 96,                        // pair texts
                                     112, 112, 112, 112, 112, 112}));
  StandIns s1;
  StandInDrawers(s1);
  RunPass(game::kItemPass1, s1);
  sites.clear();
  for (u32 a : {game::kFrameDrawer, game::kFilledRect}) {
    for (const RecordedCall& c : s1.Calls(a)) sites.push_back(c.Ra() - game::kItemPass1 - 8);
  }
  EXPECT_EQ(sites, (std::vector<u32>{8, 8, 8, 32, 32, 8, 40, 40, 8, 48, 48, 8, 56, 56, 16, 24}));
}

TEST(ItemScreenDrawPasses, LabelsOnlyWhileShownAndHelpTextsCapped) {
  Rows rows({game::kItemPass0});
  struct Case {
    u8 state, delay;
    bool label;
  };
  // A label is shown only in state 1 or 2 with a delay of 0. The first item is of kind 10 so that
  // its pair windows and texts are seen to be drawn even while its label is hidden.
  const Case cases[] = {{1, 0, true}, {2, 0, true}, {0, 0, false}, {3, 0, false}, {1, 1, false}, {2, 15, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.state} << " " << int{k.delay});
    LayItems({10, 8});
    PutRecord(Window(0), {U8(32, k.state), U8(35, k.delay)});
    // The float alpha is cut towards zero, so 127.9 becomes 127. An alpha of 0 does not suppress
    // the call: the second help text is still drawn.
    PutF32(kWork + 0x4D70, 127.9f);
    PutF32(kWork + 0x4D74, 0.0f);
    StandIns s;
    StandInDrawers(s);
    std::string want = Item0(0, 10, k.label) + Item0(1, 8, true) + Line(game::kBoxDrawer, kHelpWindow);
    want += TextLine(game::kTextPicture, HelpText(10), 316.0f, 324.0f, 6.0f, {10, 20, 30, 127});
    want += TextLine(game::kTextPicture, HelpText(8), 316.0f, 324.0f, 6.0f, {10, 20, 30, 0});
    EXPECT_EQ(RunPass(game::kItemPass0, s).calls, want);
  }
  // The help window's alpha caps every help text's.
  LayItems({7, 8, 12});
  Put32(kHelpWindow + 76, 20);
  StandIns s;
  StandInDrawers(s);
  EXPECT_EQ(RunPass(game::kItemPass0, s).calls, Item0(0, 7, true) + Item0(1, 8, true) + Item0(2, 12, true) +
                                          HelpTexts0({7, 8, 12}, 20));
}

TEST(ItemScreenDrawPasses, CountsOfZeroAndBelow) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  // The count is taken as signed, so 0xFFFFFFFF is -1 and 0x80000000 the lowest value, and both
  // act like 0. Kind 7 stays in the first slot, so a loop entered by mistake would show in the
  // calls. Pass 0 still draws the help window and pays for its entry and join, 76 + 69 = 145
  // units.
  for (const u32 n : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    LayItems({7});
    Put32(game::kItemCount, n);
    {
      StandIns s;
      StandInDrawers(s);
      const ItemRun r0 = RunPass(game::kItemPass0, s);
      EXPECT_EQ(r0.calls, Line(game::kBoxDrawer, kHelpWindow));
      EXPECT_EQ(r0.units, 76 + 69);
    }
    StandIns s1;
    StandInDrawers(s1);
    const ItemRun r1 = RunPass(game::kItemPass1, s1);
    EXPECT_EQ(r1.calls, "");
    EXPECT_EQ(r1.units, 10 + 11);
  }
}

// Units: pass 0's entry 76 (each further item 1), panels 6, pairs 40 (pair 4: 38), the join 69
// on each arrival (each further help text 1); pass 1's entry 10, item step 19,
// rectangles 6, pair blocks 3, 4, 4, 4 with their loops 8, 8, 8, 6 a pass, the join 11.
TEST(ItemScreenDrawPasses, TheBudgetChargedPerStretch) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  LayItems({7, 8, 10, 11, 12, 13});
  StandIns s;
  StandInDrawers(s);
  // Six items reach the join, hence 6 * 69, and the two fives are the further items and the
  // further help texts; the sum is 670. In pass 1 a pair's loop runs twice, so kind 10 costs 3 + 2
  // * 8 = 19, and the sum is 277.
  EXPECT_EQ(RunPass(game::kItemPass0, s).units, 76 + 5 + 6 + 6 + 40 + 40 + 40 + 38 + 6 * 69 + 5);
  EXPECT_EQ(RunPass(game::kItemPass1, s).units, 10 + 6 * (19 + 11) + 6 + 6 + (3 + 16) + (4 + 16) + (4 + 16) + (4 + 12));
}

TEST(ItemScreenDrawPasses, TableWordsInsideABlockOrElsewhere) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  {
    // Into pair 2's block of pass 0 and its loop of pass 1, two instructions in.
    LayItems({7});
    // The block entered decides the windows and the depth, but the texts still follow the item's
    // kind. Kind 7 therefore draws pair 2's windows at depth 3 with the texts of row 7, and its
    // value panel is not drawn.
    Put32(game::kP0KindTable, 0x002610D8 + 8);
    Put32(game::kP1KindTable, 0x002614A8 + 8);
    std::string want = Line(game::kBoxDrawer, Window(0)) +
                       TextLine(game::kSmallText, Label(7), 108.0f, 55.0f, 1.0f, {200, 150, 100, 20});
    for (u32 j = 0; j < 2; ++j) {
      want += Line(game::kBoxDrawer, PairWindow(1, j));
      want += TextLine(game::kCentred, PairText(7, j), 241.0f, 65.0f + 10.0f * static_cast<float>(j), 3.0f,
                       {200, 150, 100, 20});
    }
    {
      StandIns s;
      StandInDrawers(s);
      const ItemRun r0 = RunPass(game::kItemPass0, s);
      EXPECT_EQ(r0.calls, want + HelpTexts0({7}));
      EXPECT_EQ(r0.units, 76 + 38 + 69);
    }
    StandIns s1;
    StandInDrawers(s1);
    const ItemRun r1 = RunPass(game::kItemPass1, s1);
    EXPECT_EQ(r1.calls, Line(game::kFrameDrawer, Window(0)) + Line(game::kFrameDrawer, PairWindow(1, 0)) +
                            Line(game::kFrameDrawer, PairWindow(1, 1)));
    // The loop is entered two instructions late, so its first round costs 8 - 2 = 6 units and its
    // second the full 8, 54 in all.
    EXPECT_EQ(r1.units, 10 + 19 + 6 + 8 + 11);
  }
  {
    // The join's own address: nothing more for the item.
    LayItems({7});
    Put32(game::kP1KindTable, 0x00261520);
    StandIns s;
    StandInDrawers(s);
    EXPECT_EQ(RunPass(game::kItemPass1, s).calls, Line(game::kFrameDrawer, Window(0)));
  }
  {
    // Outside the routine: a jump there with the frame open.
    LayItems({7, 8});
    Put32(game::kP0KindTable, kElsewhere);
    Put32(game::kP1KindTable, kElsewhere);
    // The stack pointer seen at the target is lower by the pass's frame, 208 or 64 bytes, because
    // the jump leaves the frame in place. The target is reached once and is the last call, so
    // neither the second item nor the help window is drawn.
    for (const auto& [pass, frame] : {std::pair{game::kItemPass0, 208u}, std::pair{game::kItemPass1, 64u}}) {
      StandIns s;
      StandInDrawers(s);
      Call(pass);
      ASSERT_EQ(s.Calls(kElsewhere).size(), 1u);
      EXPECT_EQ(s.Calls(kElsewhere)[0].Sp(), kTestSp - frame);
      EXPECT_EQ(s.Order().back(), kElsewhere);
    }
  }
  // Into the entry or the item step: the run stops naming the routine and the word.
  for (const auto& [pass, table, word] : {std::tuple{game::kItemPass0, game::kP0KindTable, game::kItemPass0 + 8},
                                          std::tuple{game::kItemPass0, game::kP0KindTable, game::kItemPass0 + 0x120},
                                          std::tuple{game::kItemPass1, game::kP1KindTable, game::kItemPass1 + 4},
                                          std::tuple{game::kItemPass1, game::kP1KindTable, 0x002613F0u + 12}}) {
    SCOPED_TRACE(word);
    LayItems({7});
    Put32(table, word);
    StandIns s;
    StandInDrawers(s);
    lifted::Context ctx = NewGuestContext();
    std::string text;
    try {
      CallGuest(ctx, pass);
    } catch (const Unimplemented& stop) {
      // If nothing is thrown the text stays empty and both searches below fail. The pass is looked
      // for in hexadecimal, the table word in decimal after "case ".
      text = stop.text;
    }
    char want[32];
    std::snprintf(want, sizeof want, "0x%08X", pass);
    EXPECT_NE(text.find(want), std::string::npos) << text;
    EXPECT_NE(text.find("case " + std::to_string(word)), std::string::npos) << text;
  }
}

TEST(ItemScreenDrawPasses, StoppedAtAnyUnitAndResumedTheyActAsInOneRun) {
  Rows rows({game::kItemPass0, game::kItemPass1});
  for (const u32 pass : {game::kItemPass0, game::kItemPass1}) {
    SCOPED_TRACE(pass);
    const auto run = [pass](lifted::Context& ctx) {
      LayItems({7, 8, 10, 11, 13, 3});
      // Entry 4 is kind 11's, redirected part way into its own pair: three instructions into pass
      // 0's block, one into pass 1's loop. The sweep thereby also covers stops in a stretch that
      // was entered in its middle.
      Put32(pass == game::kItemPass0 ? game::kP0KindTable + 4 * 4 : game::kP1KindTable + 4 * 4,
            pass == game::kItemPass0 ? 0x002610D8 + 12 : 0x002614A8 + 4);
      StandIns s;
      StandInDrawers(s);
      CallGuest(ctx, pass);
      return CallsText(s);
    };
    BudgetSweep(run, pass, pass == game::kItemPass0 ? game::kItemPass0End : game::kItemPass1End);
  }
}

}  // namespace
}  // namespace zo2zori::testing
