// The submenu panel group at its interface: the creator's layouts as a table, the part creator's
// cells field by field (icons, label, pools full), the part routine's slide with the game's
// numbers and its going away, the item set-up, the re-layout's cases, and the group step driven
// frame by frame through a change of items and a close request as the cell pass runs it. The
// arena's allocator and constructors and the panel's opening and closing are stand-ins doing
// the routines' work (00229d60_arena.h); the item table and sprite rows are small
// fixtures at their game addresses.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/00229d60_arena.h"

namespace zo2zori::testing {
namespace {

using namespace submenu_arena;

// Ids() sign-extends a slot's item byte, so the empty marker 0xFF reads back as this value and can
// stand beside ordinary ids in the tables below.
constexpr u32 kNone = 0xFFFFFFFF;

// An item row is 24 bytes: the name from +0, a 16-bit icon count at +16, two icon row bytes at +18
// and +19, and a 32-bit width at +20. The row's address therefore doubles as the label's text
// pointer.
u32 Item(u32 id) { return game::kPanelItemTable + 24 * id; }

// Items: id -> icon count, icon rows, width.
void LayItems() {
  struct Entry {
    u32 id;
    u16 count;
    std::vector<u8> rows;
    u32 width;
  };
  const Entry entries[] = {{0, 2, {1, 2}, 96}, {3, 1, {3}, 64},       {6, 0, {}, 80},  {10, 0, {}, 100},
                           {11, 1, {0}, 40},   {12, 5, {1, 2}, 5}};  // 12: icon 2's row is the width's low byte
  for (const Entry& e : entries) {
    // Poison is given the whole row, so it has to come before the fields or it would wipe them.
    Poison(Item(e.id), 24);
    PutString(Item(e.id), "item");
    Put16(Item(e.id) + 16, e.count);
    PutBytes(Item(e.id) + 18, e.rows);
    Put32(Item(e.id) + 20, e.width);
  }
  for (u32 r = 0; r < 8; ++r) {
    // Byte i of row r is 16 * r + i, so two rows differ at the same offset and a cell built from
    // the wrong row fails its comparison. The largest value is 112 + 31 = 143, which still fits a
    // byte.
    for (u32 i = 0; i < 32; ++i) Put8(game::kSpriteRows + 32 * r + i, static_cast<u8>(16 * r + i));
  }
  PutVec(game::kBarRectangle, {8.0f, 20.0f, 620.0f, 44.0f});
}

std::vector<u32> Ids(u32 g) {
  std::vector<u32> out;
  for (u32 k = 0; k < 5; ++k) out.push_back(static_cast<u32>(static_cast<i8>(Get8(g + 36 + k))));
  return out;
}

// The call log in s_ grows through a whole test, and ResetArena() empties the cells but not the
// log. A test that loops over cases has to count calls from an earlier size.
class PanelGroup : public ::testing::Test {
 protected:
  PanelGroup() {
    AddArena(s_);
    // No body is given, because the tests need just the log of the arguments.
    s_.Add(game::kGsRegister);
    ResetArena();
    LayItems();
  }
  Rows rows_{game::kCreatePart, game::kPartRoutine, game::kGsState,  game::kPanelGroup,
             game::kItemSlots,  game::kRelayout,    game::kGroupStep};
  StandIns s_;
};

TEST_F(PanelGroup, TheCreatorsLayouts) {
  struct Case {
    i32 layout;
    std::vector<u32> ids;       // the slots' item ids at creation
    std::vector<float> xs;      // the x of each part, slot order
    float bar_left;
    std::vector<u32> wanted;    // the ids after the set-up call (empty: no call)
  };
  // Layouts -1 and 4 lie outside 0 to 3: they get layout 2's slots, but no set-up call follows, so
  // the ids from creation remain. The bar's left is 8 below layout 2, the negative one included,
  // and 16 from 2 up. In layout 2 the parts end at 628: 468 + 96 + 64.
  const Case cases[] = {
      {0, {kNone, 0, 3, kNone, 12}, {324, 420, 484}, 8.0f, {6, 0, 3, kNone, kNone}},
      {1, {kNone, 0, 3, kNone, 12}, {324, 420, 484}, 8.0f, {kNone, kNone, 0, 3, kNone}},
      {2, {kNone, kNone, 0, 3, kNone}, {468, 564}, 16.0f, {kNone, kNone, 0, 3, kNone}},
      {3, {kNone, kNone, kNone, kNone, kNone}, {}, 16.0f, {kNone, kNone, 10, kNone, kNone}},
      {-1, {kNone, kNone, 0, 3, kNone}, {468, 564}, 8.0f, {}},
      {4, {kNone, kNone, 0, 3, kNone}, {468, 564}, 16.0f, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.layout);
    ResetArena();
    const u32 calls_before = static_cast<u32>(s_.Calls(game::kTimedClose).size());
    // The layout is sign-extended to 64 bits, so -1 reaches the routine as a negative register
    // value.
    const CallResult r = Call(game::kPanelGroup, {static_cast<u64>(static_cast<i64>(t.layout))}, Returns::kWord);
    const u32 g = static_cast<u32>(r.v0);
    // This also pins an order: Take returns the lowest free cell, so the group's cell has to be
    // taken before those of its parts and its bar.
    ASSERT_EQ(g, kArena) << "the first cell of pool 0";
    EXPECT_EQ(Get8(g), 0u);
    EXPECT_EQ(Get32(g + 4), game::kGroupStep);
    EXPECT_EQ(Get8(g + 48), 0u);
    std::vector<float> xs;
    for (u32 k = 0; k < 5; ++k) {
      const u32 p = Get32(g + 16 + 4 * k);
      if (p == 0) continue;
      EXPECT_EQ(Get32(p + 4), game::kPartRoutine);
      // +32 is where the part is and +36 where it is going; equal values mean there is no slide to
      // run after creation.
      EXPECT_EQ(GetF32(p + 32), GetF32(p + 36));
      EXPECT_EQ(Get8(p + 46), 1u) << "at rest";
      xs.push_back(GetF32(p + 36));
    }
    EXPECT_EQ(xs, t.xs);
    const u32 bar = Get32(g + 44);
    ASSERT_NE(bar, 0u);
    EXPECT_EQ(Get8(bar), 4u);
    // The allocator sets byte 3 to 1, so a 0 here was written by the creator after the bar cell
    // was made.
    EXPECT_EQ(Get8(bar + 3), 0u) << "hidden until the step opens it";
    EXPECT_EQ(GetVec(bar + 48), (std::vector<float>{t.bar_left, 20.0f, 620.0f, 44.0f}));
    EXPECT_EQ((std::vector<u32>{Get32(bar + 88), Get32(bar + 92), Get8(bar + 108), Get8(bar + 109), Get8(bar + 110)}),
              (std::vector<u32>{0x57D96, 0xF4240, 0, 0, 0}));
    if (t.wanted.empty()) {
      EXPECT_EQ(Ids(g), t.ids);
      ASSERT_EQ(s_.Calls(game::kTimedClose).size(), calls_before);
    } else {
      // The set-up changes the wanted ids and leaves the parts alone. In layout 0, slot 0 now
      // wants item 6 without having a part, and slot 4 still has the part of item 12 but wants
      // none; the re-layout settles both later.
      EXPECT_EQ(Ids(g), t.wanted);
      ASSERT_EQ(s_.Calls(game::kTimedClose).size(), calls_before + 1);
      EXPECT_EQ(s_.Calls(game::kTimedClose).back().Arg(0), bar);
      EXPECT_EQ(Get8(g + 49), 0u);
    }
    EXPECT_EQ(GetVec(game::kBarRectangle)[0], 8.0f) << "the default rectangle is copied, not changed";
  }
  FillPool(0);
  EXPECT_EQ(Call(game::kPanelGroup, {0}, Returns::kWord).v0, 0u);
}

TEST_F(PanelGroup, APartsCellsIconsAndLabel) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {12});
  ctx.fpr[12] = Bits(500.0f);
  ctx.fpr[13] = Bits(628.0f);
  const u32 p = static_cast<u32>(CallGuest(ctx, game::kCreatePart, Returns::kWord).v0);
  ASSERT_NE(p, 0u);
  EXPECT_EQ(Get8(p), 0u);
  EXPECT_EQ(Get32(p + 4), game::kPartRoutine);
  // f12 carries the target x and f13 the x to start from; the part keeps them the other way round,
  // the start at +32 and the target at +36.
  EXPECT_EQ(GetF32(p + 32), 628.0f);
  EXPECT_EQ(GetF32(p + 36), 500.0f);
  // The exact quotient -8.5333... lies between the patterns ending in 88888 and 88889 and is
  // nearer the second, so this value pins rounding toward zero.
  EXPECT_EQ(Get32(p + 40), 0xC1088888u) << "-128 / 15, truncated";
  // Byte 46 is 6 for a part in motion, 1 at rest and 2 once it is going away.
  EXPECT_EQ((std::vector<u32>{Get8(p + 44), Get8(p + 45), Get8(p + 46)}), (std::vector<u32>{12, 0, 6}));
  // Item 12 asks for five icons, but a part has three icon words, at +16, +20 and +24, before the
  // label's at +28, so the creator stops at three.
  const u8 rows[3] = {1, 2, 5};
  for (u32 j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const u32 icon = Get32(p + 16 + 4 * j);
    ASSERT_NE(icon, 0u);
    // Masking to 4 KB accepts the first 16 cells of pool 3, enough for three icons taken from an
    // empty pool.
    EXPECT_EQ(icon & ~0xFFFu, (kArena + 0x2F000) & ~0xFFFu) << "pool 3";
    EXPECT_EQ(Get8(icon), 1u);
    EXPECT_EQ(GetBytes(icon + 16, 28), GetBytes(game::kSpriteRows + 32 * rows[j], 28));
    // Icon positions are in sixteenths of a unit: x is 628, 648 and 668 times 16, and y is 24 * 16
    // = 384.
    EXPECT_EQ((std::vector<u32>{Get16(icon + 44), Get16(icon + 46), Get32(icon + 48), Get32(icon + 52),
                                Get32(icon + 56), Get8(icon + 60)}),
              (std::vector<u32>{(628 + 20 * j) * 16, 384, 128, 128, 0xF5240, 0}));
  }
  const u32 label = Get32(p + 28);
  EXPECT_EQ(Get8(label), 2u);
  EXPECT_EQ(Get32(label + 4), game::kTextStep);
  // The label's position is in whole units, after the icons: 628 + 5 * 20 = 728. The item's full
  // count of five is used here, although three icons exist.
  EXPECT_EQ((std::vector<u32>{Get16(label + 16), Get16(label + 18), Get32(label + 20), Get32(label + 24),
                              Get32(label + 28), Get32(label + 32), Get8(label + 36), Get8(label + 37),
                              Get8(label + 38)}),
            (std::vector<u32>{728, 32, Item(12), 0x49DB9, 128, 0xF5240, 1, 0, 1}));

  // No icons, at rest; then pool 3 full: no icon or label cells; then pool 0 full: no part.
  ctx = NewGuestContext();
  SetArgs(ctx, {6});
  // Equal start and target give a step of 0 and the resting phase. Without icons the label stands
  // at x itself, 300.7 cut to 300.
  ctx.fpr[12] = ctx.fpr[13] = Bits(300.7f);
  const u32 q = static_cast<u32>(CallGuest(ctx, game::kCreatePart, Returns::kWord).v0);
  EXPECT_EQ(GetWords(q + 16, 3), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ(Get16(Get32(q + 28) + 16), 300u);
  EXPECT_EQ(Get8(q + 46), 1u);
  EXPECT_EQ(Get32(q + 40), 0u);
  FillPool(3);
  ctx = NewGuestContext();
  SetArgs(ctx, {0});
  // Pool 0 supplies the part and pool 3 its icons and label, so a part can exist with zeros in all
  // four words.
  const u32 e = static_cast<u32>(CallGuest(ctx, game::kCreatePart, Returns::kWord).v0);
  EXPECT_EQ(GetWords(e + 16, 4), (std::vector<u32>{0, 0, 0, 0}));
  FillPool(0);
  ctx = NewGuestContext();
  SetArgs(ctx, {0});
  EXPECT_EQ(CallGuest(ctx, game::kCreatePart, Returns::kWord).v0, 0u);
}

// Makes a part of item id that heads for x from x0. It needs room in pools 0 and 3; without it the
// result is 0 or a part with empty cell words.
u32 MakePart(u32 id, float x, float x0) {
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {id});
  ctx.fpr[12] = Bits(x);
  ctx.fpr[13] = Bits(x0);
  return static_cast<u32>(CallGuest(ctx, game::kCreatePart, Returns::kWord).v0);
}

TEST_F(PanelGroup, APartSlidesWithThePartsNumbers) {
  struct Case {
    float x, x0;
    u32 runs;  // the run that arrives
  };
  // The step is 128 / 15 rounded toward zero. Rising from 500, fifteen additions stop at
  // 627.99988, just short of 628, so a sixteenth run is needed; falling from 628 arrives on the
  // fifteenth.
  for (const Case& t : {Case{500.0f, 628.0f, 15}, Case{628.0f, 500.0f, 16}}) {
    SCOPED_TRACE(t.x);
    const u32 p = MakePart(0, t.x, t.x0);
    for (u32 run = 1; run <= t.runs; ++run) {
      Call(game::kPartRoutine, {p});
      if (run == 1) {
        // The cells get the whole part of x: 619 * 16 = 9904, not 619.46667 * 16 = 9911.
        const u32 at = t.x < t.x0 ? 619 : 508;  // 628 - 8.533333 = 619.46667, 500 + 8.533333
        EXPECT_EQ(Get16(Get32(p + 16) + 44), at * 16);
        EXPECT_EQ(Get16(Get32(p + 20) + 44), (at + 20) * 16);
        // Item 0 has two icons, so its label stands 2 * 20 = 40 to the right of the part's x.
        EXPECT_EQ(Get16(Get32(p + 28) + 16), at + 40);
      }
      if (run == 15 && t.runs == 16) {
        EXPECT_EQ(GetF32(p + 32), 627.99988f);
      }
      EXPECT_EQ(Get8(p + 46), run == t.runs ? 1u : 6u) << run;
    }
    // The arriving run leaves x at exactly the target with the step cleared, so no rounding
    // remainder carries into the next slide.
    EXPECT_EQ(GetF32(p + 32), t.x);
    EXPECT_EQ(GetF32(p + 40), 0.0f);
    const u32 at = static_cast<u32>(t.x);
    EXPECT_EQ(Get16(Get32(p + 16) + 44), at * 16);
    EXPECT_EQ(Get16(Get32(p + 28) + 16), at + 40);
    // At rest with a new target: it starts moving in the same run.
    PutF32(p + 36, t.x + 30.0f);
    // The step is worked out afresh from the distance, 30 / 15 = 2, and applied at once, so 500
    // becomes 502.
    Call(game::kPartRoutine, {p});
    EXPECT_EQ(Get8(p + 46), 6u);
    EXPECT_EQ(GetF32(p + 40), 2.0f);
    EXPECT_EQ(GetF32(p + 32), t.x + 2.0f);
  }
}

TEST_F(PanelGroup, APartGoesAwayOnceItsLabelHasFadedOut) {
  const u32 p = MakePart(0, 300.0f, 300.0f);
  const u32 icon0 = Get32(p + 16), icon1 = Get32(p + 20), label = Get32(p + 28);
  // The part's byte 3 is handed on to its icons and label when the routine runs, so hiding the
  // part hides its cells.
  Put8(p + 3, 0);
  Call(game::kPartRoutine, {p});
  EXPECT_EQ((std::vector<u32>{Get8(label + 3), Get8(icon0 + 3), Get8(icon1 + 3)}), (std::vector<u32>{0, 0, 0}));
  Put8(p + 3, 1);
  // Byte 45 asks the part to go away. The icons are released in that run, while the label is kept
  // until its level at +28 reaches 0, and the part has to outlive the label.
  Put8(p + 45, 1);
  Call(game::kPartRoutine, {p});
  EXPECT_EQ(GetWords(p + 16, 3), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ((std::vector<u32>{Get8(icon0 + 2), Get8(icon1 + 2)}), (std::vector<u32>{1, 1}));
  EXPECT_EQ(Get8(label + 37), 1u);
  // This word drops by one on the run that takes the request; the runs below must not lower it
  // again.
  EXPECT_EQ(Get32(label + 32), 0xF5240u - 1);
  EXPECT_EQ(Get8(p + 46), 2u);
  EXPECT_EQ(Get8(p + 2), 0u);
  EXPECT_EQ(Get8(label + 3), 1u) << "the shown flag was passed on before";
  // Going away already: the request changes nothing more while the label fades.
  for (u32 level : {103u, 3u}) {
    Put32(label + 28, level);
    Call(game::kPartRoutine, {p});
    EXPECT_EQ(Get32(label + 32), 0xF5240u - 1);
    EXPECT_EQ(Get8(p + 2), 0u);
  }
  Put32(label + 28, 0);
  // Label and part are released in the same run. Byte 2 just marks them: a later cell pass frees
  // the cells.
  Call(game::kPartRoutine, {p});
  EXPECT_EQ(Get8(label + 2), 1u);
  EXPECT_EQ(Get32(p + 28), 0u);
  EXPECT_EQ(Get8(p + 2), 1u);
}

TEST_F(PanelGroup, TheItemSetUpStoresLowBytesAndClosesTheBar) {
  const u32 g = Take(0);
  const u32 bar = Take(0);
  Put32(g + 44, bar);
  // Take does not write this byte, so setting it to 1 makes the clearing visible.
  Put8(g + 49, 1);
  // The slots are bytes: 0x12345606 is stored as 06, 0x1FF as FF (empty) and 0xABCD0A as 0A, which
  // is 10.
  Call(game::kItemSlots, {g, 0x12345606, 0x1FF, 3, 0xFFFFFFFF, 0xABCD0A});
  EXPECT_EQ(Ids(g), (std::vector<u32>{6, kNone, 3, kNone, 10}));
  ASSERT_EQ(s_.Calls(game::kTimedClose).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kTimedClose)[0].Arg(0), bar);
  EXPECT_EQ(s_.Calls(game::kTimedClose)[0].Ra(), game::kItemSlots + 16);
  EXPECT_EQ(Get8(g + 49), 0u);
  // Without a bar the closing call is skipped, but the ids and the status byte are still written.
  Put32(g + 44, 0);
  Put8(g + 49, 1);
  Call(game::kItemSlots, {g, 0, 0, 0, 0, 0});
  EXPECT_EQ(s_.Calls(game::kTimedClose).size(), 1u);
  EXPECT_EQ(Ids(g), (std::vector<u32>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Get8(g + 49), 0u);
}

TEST_F(PanelGroup, TheRelayoutKeepsReplacesDropsAndAddsParts) {
  const u32 g = Take(0);
  // Against the wanted ids, 6 stays 6, item 0 is to become 3, and item 10's slot is to become
  // empty. Slots 3 and 4 have no part and want items 11 and 0.
  const u32 keep = MakePart(6, 100.0f, 100.0f), replaced = MakePart(0, 200.0f, 190.0f),
            dropped = MakePart(10, 300.0f, 300.0f);
  PutWords(g + 16, {keep, replaced, dropped, 0, 0});
  PutBytes(g + 36, {6, 3, 0xFF, 11, 0});
  Call(game::kRelayout, {g});
  // Widths 80 + 64 + 40 + 96 = 280: the row starts at 348.
  EXPECT_EQ(Get32(g + 16), keep);
  // Each target adds the widths before it: 348, 348 + 80 = 428, 428 + 64 = 492, 492 + 40 = 532,
  // and 532 + 96 ends at 628. The empty slot takes no room.
  EXPECT_EQ(GetF32(keep + 36), 348.0f);
  EXPECT_EQ(Get8(keep + 45), 0u);
  const u32 n1 = Get32(g + 20);
  EXPECT_NE(n1, replaced);
  EXPECT_EQ(Get8(n1 + 44), 3u);
  EXPECT_EQ(GetF32(n1 + 36), 428.0f);
  // The old part's current x, 190, is used and not its target, 200, so the replacement does not
  // jump.
  EXPECT_EQ(GetF32(n1 + 32), 190.0f) << "starts where the old part is";
  EXPECT_EQ(Get8(replaced + 45), 1u);
  EXPECT_EQ(Get32(g + 24), 0u);
  EXPECT_EQ(Get8(dropped + 45), 1u);
  const u32 n3 = Get32(g + 28), n4 = Get32(g + 32);
  // Parts for slots that had none come in from the right: the first starts at 628 and the next at
  // 628 + 40, behind item 11's width.
  EXPECT_EQ((std::vector<float>{GetF32(n3 + 36), GetF32(n3 + 32), GetF32(n4 + 36), GetF32(n4 + 32)}),
            (std::vector<float>{492.0f, 628.0f, 532.0f, 668.0f}));
  EXPECT_EQ(Get8(n3 + 3), 0u) << "item 11 starts hidden";
  EXPECT_EQ(Get8(n4 + 3), 1u);
  // Pool 0 full: the slot stays 0 and the others keep their places.
  FillPool(0);
  PutWords(g + 16, {0, keep, 0, 0, 0});
  PutBytes(g + 36, {0, 6, 0xFF, 0xFF, 0xFF});
  Call(game::kRelayout, {g});
  EXPECT_EQ(GetWords(g + 16, 5), (std::vector<u32>{0, keep, 0, 0, 0}));
  // 628 - 80 = 548. Item 6 is last in the row, so its x is the same whether or not the width of
  // the part that could not be made is counted.
  EXPECT_EQ(GetF32(keep + 36), 548.0f);
}

TEST_F(PanelGroup, TheLoopsChargeOneUnitAPassAtTheirRoutinesEntry) {
  const u32 g = Take(0);
  PutWords(g + 16, {0, 0, 0, 0, 0});
  PutBytes(g + 36, {0xFF, 0, 0xFF, 0xFF, 0xFF});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {g});
  CallGuest(ctx, game::kRelayout);
  // Five slots twice; the one part made charges its three icon passes.
  std::vector<u32> expected(5, game::kRelayout);
  // The second walk takes slots 0 and 1, then slot 1's part runs the creator's three icon passes,
  // then slots 2 to 4 follow. Item 0 has two icons, yet that loop still passes three times.
  expected.push_back(game::kRelayout);
  expected.push_back(game::kRelayout);
  expected.insert(expected.end(), 3, game::kCreatePart);
  expected.insert(expected.end(), 3, game::kRelayout);
  EXPECT_EQ(heads.Heads(), expected);
}

// One frame of the cell pass over pool 0 for the routines of this slice: the release test,
// then the step or part routine of each cell in use.
void PassPool0() {
  // Cells run in address order, so the group in cell 0 steps before its parts, and a part it makes
  // in a step already runs in the same pass. The frame counts below depend on this.
  for (u32 i = 0; i < 608; ++i) {
    const u32 cell = kArena + 256 * i;
    if (Get8(cell + 1) == 0) continue;
    if (Get8(cell + 2) != 0) {
      Put8(cell + 1, 0);
      continue;
    }
    const u32 r = Get32(cell + 4);
    // The bar's own routine is not run here, so the test has to write its finished phases, 1 and
    // 3, itself.
    if (r == game::kGroupStep || r == game::kPartRoutine) Call(r, {cell});
  }
}

TEST_F(PanelGroup, TheStepRunsAChangeOfItemsAndACloseRequestFrameByFrame) {
  const u32 g = static_cast<u32>(Call(game::kPanelGroup, {0}, Returns::kWord).v0);
  const u32 bar = Get32(g + 44);
  const u32 slot1 = Get32(g + 20), slot4 = Get32(g + 32);
  EXPECT_EQ(Get8(bar + 112), 2u) << "closing since the set-up";
  PassPool0();
  EXPECT_EQ(Get8(bar + 112), 2u);
  EXPECT_EQ(Get8(g + 49), 0u);
  Put8(bar + 112, 3);  // the bar has closed
  PassPool0();         // frame 2: re-layout for 6, 0, 3
  EXPECT_EQ(Get8(bar + 112), 7u);
  const u32 first = Get32(g + 16);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(Get8(first + 44), 6u);
  // 628 - (80 + 96 + 64) = 388 for the new part; the kept part of item 0 then goes to 388 + 80 =
  // 468.
  EXPECT_EQ(GetF32(first + 36), 388.0f);
  EXPECT_EQ(GetF32(slot1 + 36), 468.0f);
  EXPECT_EQ(Get8(slot4 + 45), 1u);
  EXPECT_EQ(Get32(g + 32), 0u);
  u32 frame = 2;
  // The limit of 40 ends the loop if the bar is never opened.
  while (s_.Calls(game::kBoxAppear).empty() && frame < 40) {
    PassPool0();
    ++frame;
  }
  // The part covers -240 in fifteen steps of -16, in frames 2 to 16. The group runs before its
  // parts, so it finds them at rest in frame 17.
  EXPECT_EQ(frame, 17u) << "the part moved 15 frames from 628 to 388; the step sees it at rest the next";
  EXPECT_EQ(s_.Calls(game::kBoxAppear)[0].Arg(0), bar);
  EXPECT_EQ(s_.Calls(game::kBoxAppear)[0].Ra(), game::kGroupStep + 32);
  // The bar's right edge is put 4 units before the first part: 388 - 4 = 384.
  EXPECT_EQ(GetF32(bar + 56), 384.0f);
  EXPECT_EQ(Get8(bar + 3), 1u);
  PassPool0();
  EXPECT_EQ(Get8(g + 49), 0u) << "opening";
  Put8(bar + 112, 1);
  PassPool0();
  EXPECT_EQ(Get8(g + 49), 1u);
  PassPool0();
  ASSERT_EQ(s_.Calls(game::kTimedClose).size(), 1u) << "ready: nothing";
  // Byte 48 is the close request. The bar closes as it does for a change of items, but once it is
  // closed the group ends with status 3 and no routine, where a change of items leads to phase 7
  // and a re-layout.
  Put8(g + 48, 1);
  PassPool0();
  ASSERT_EQ(s_.Calls(game::kTimedClose).size(), 2u);
  EXPECT_EQ(s_.Calls(game::kTimedClose)[1].Ra(), game::kGroupStep + 16);
  EXPECT_EQ(Get8(g + 49), 0u);
  Put8(bar + 112, 3);
  PassPool0();
  EXPECT_EQ(Get8(g + 49), 3u);
  EXPECT_EQ(Get32(g + 4), 0u);
  EXPECT_EQ(Get8(bar + 112), 3u) << "no re-layout";
  EXPECT_EQ(Get8(g + 1), 1u);
  EXPECT_EQ(Get8(bar + 1), 1u);
  EXPECT_EQ(Get8(first + 2), 0u) << "nothing released";
}

TEST_F(PanelGroup, AGroupWithoutABarOrWithNoPartsWaits) {
  const u32 g = Take(0);
  Put8(g + 49, 0);
  Put32(g + 44, 0);
  const MemorySnapshot before({{g, 256}});
  Call(game::kGroupStep, {g});
  EXPECT_EQ(before.Describe(), "");
  const u32 bar = Take(0);
  Put32(g + 44, bar);
  Put8(bar + 112, 7);
  PutWords(g + 16, {0, 0, 0, 0, 0});
  // Phase 7 waits for the parts to come to rest; with no parts at all the bar stays unopened.
  Call(game::kGroupStep, {g});
  EXPECT_TRUE(s_.Calls(game::kBoxAppear).empty());
  for (u8 phase : {0, 2}) {
    Put8(bar + 112, phase);
    Call(game::kGroupStep, {g});
    // Neither moving phase, opening (0) or closing (2), may raise the status.
    EXPECT_EQ(Get8(g + 49), 0u);
  }
}

TEST_F(PanelGroup, TheGsStateRoutine) {
  const CallResult r = Call(game::kGsState);
  ASSERT_EQ(s_.Calls(game::kGsRegister).size(), 3u);
  const auto& calls = s_.Calls(game::kGsRegister);
  // The shade routine in the message window tests is expected to begin with these same three
  // pairs, in this order.
  EXPECT_EQ((std::vector<u64>{calls[0].Arg(0), calls[0].Arg(1), calls[1].Arg(0), calls[1].Arg(1), calls[2].Arg(0),
                              calls[2].Arg(1)}),
            (std::vector<u64>{0x14, 0x60, 0x42, 0x42, 0x47, 0x31001}));
  EXPECT_EQ(calls[0].Ra(), game::kGsState + 16);
  EXPECT_EQ(calls[1].Ra(), game::kGsState + 24);
  EXPECT_EQ(calls[2].Ra(), static_cast<u32>(r.ctx.gpr[lifted::kRa])) << "a tail call: the caller's ra";
  EXPECT_EQ(calls[2].Sp(), static_cast<u32>(r.ctx.gpr[lifted::kSp])) << "the tail call runs on the caller's frame";
}

}  // namespace
}  // namespace zo2zori::testing
