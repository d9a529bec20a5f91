// The hub cursor object's draw, close and item-state routines and the hub return sequence at
// their interface, with recording stand-ins for the display-list section, the sprite primitive,
// the free and the hub object creators (the creators' own slices are not translated yet): the
// draw's packets in order with each sprite block's blend word as the primitive saw it (the
// trail revealed by the step counter against the set-up's thresholds, a negative threshold, the
// subtractive passes only while the hub phase word is 0), the removal on the flag, the item
// states as a table, and the return task followed by 36 frames of its controller's two passes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kS = 0x01C10000;

// Blocks 0 to 5 belong to the items and 6 to 55 to the trail, so the last one ends at 0x10 + 0x60
// * 56 = 0x1510, just before the step counter at +0x1514. The blend word is at +0x40 in a block.
u32 Block(u32 k) { return kS + 0x10 + 0x60 * k; }

// A cursor state with the set-up's thresholds 0.5 n, the blend words poisoned.
void PutCursor(u32 counter, std::vector<i32> states) {
  Put32(game::kHubCursor, kS);
  // Poison also fills the blend words, so the bytes a draw must leave alone can be recognised
  // afterwards.
  Poison(kS, 5984);
  for (u32 n = 0; n < 50; ++n) PutF32(kS + 0x1654 + 4 * n, 0.5f * static_cast<float>(n));
  Put32(kS + 0x1514, counter);
  for (u32 j = 0; j < 6; ++j) Put32(kS + 0x1530 + 4 * j, static_cast<u32>(states[j]));
}

// The sprite calls: "block:selectors" with the blend word's other bytes checked alongside.
std::string Sprites(const StandIns& s) {
  std::ostringstream out;
  for (const RecordedCall& r : s.Calls(game::kSprite)) {
    // The block's index is recovered from the address the primitive received: kS + 0x10 + 0x60 * 7
    // gives 7.
    const u32 b = static_cast<u32>(r.Arg(1));
    out << (b - kS - 0x10) / 0x60 << ":" << std::hex << int(r.windows[0][0]) << std::dec << " ";
    EXPECT_EQ(r.Arg(0), 3u);
    EXPECT_EQ(r.Arg(2), 1u);
    // These are bytes 1 to 7 of the blend word. The zero is byte 4, the FIX value, which the draw
    // must clear; the others keep their poison.
    const std::vector<u8> rest = {0xCD, 0xCD, 0xCD, 0, 0xCD, 0xCD, 0xCD};
    EXPECT_EQ(std::vector<u8>(r.windows[0].begin() + 1, r.windows[0].end()), rest) << b;
  }
  return out.str();
}

// The blend bytes are copied at each sprite call, since an item's block is drawn up to three times
// with its selector changed in between, and afterwards it holds just the last one.
struct DrawFixture {
  DrawFixture() {
    for (u32 a : {game::kOpenSection, game::kSprite, game::kCloseSection}) s.Add(a);
    s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 8, 0x40)});
  }
  Rows rows{{game::kHighlightDraw}};
  StandIns s;
};

TEST(HubCursorDraw, ItemsWithoutTheTrailWhileThePhaseIsZero) {
  DrawFixture f;
  // A counter of 30 would reveal the whole trail in another phase, so its absence comes from the
  // phase word. Any nonzero state shows an item, -1 and 2 included.
  PutCursor(30, {1, 0, -1, 0, 0, 2});
  Put32(game::kOutro, 0);
  Call(game::kHighlightDraw, {9});
  const RecordedCall& open = f.s.Calls(game::kOpenSection).at(0);
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  // In phase 0 a shown item is drawn twice with 0x42, which subtracts, and then once with 0x48,
  // which adds.
  EXPECT_EQ(Sprites(f.s), "0:42 0:42 0:48 2:42 2:42 2:48 5:42 5:42 5:48 ");
  EXPECT_EQ(f.s.Order().front(), game::kOpenSection);
  EXPECT_EQ(f.s.Order().back(), game::kCloseSection);
  EXPECT_EQ(Get8(Block(0) + 0x40), 0x48u);
  EXPECT_EQ(Get8(Block(1) + 0x40), 0xCDu) << "a hidden item's block is left alone";
}

TEST(HubCursorDraw, TrailRevealedByTheStepCounter) {
  struct Case {
    u32 counter;
    u32 shown;  // trail blocks 6 .. 6 + shown - 1, drawn from the highest down
  };
  // A trail block shows while its threshold's whole part is not above the counter: counter 1 shows
  // 0, 0.5, 1 and 1.5 but not 2, four blocks. The last case needs an unsigned comparison, since
  // 0x80000000 read as a negative number would show none.
  for (const Case& k : {Case{0, 2}, Case{1, 4}, Case{3, 8}, Case{23, 48}, Case{24, 50}, Case{0x80000000, 50}}) {
    DrawFixture f;
    PutCursor(k.counter, {0, 0, 0, 1, 0, 0});
    Put32(game::kOutro, 1);
    Call(game::kHighlightDraw, {9});
    std::string want;
    // Sprites drawn later lie on top, so the order matters: counter 0 gives "7:48 6:48 3:48 ",
    // with the item after its trail and without the subtracting passes.
    for (u32 n = k.shown; n-- > 0;) want += std::to_string(6 + n) + ":48 ";
    want += "3:48 ";
    EXPECT_EQ(Sprites(f.s), want) << k.counter;
  }
}

TEST(HubCursorDraw, NegativeThresholdHidesItsBlockAndAnEmptySectionIsOpenAndRet) {
  DrawFixture f;
  // Counter 5 would show twelve blocks, 6 to 17. The threshold of -1 belongs to block 6, which
  // drops out and leaves eleven.
  PutCursor(5, {0, 0, 0, 0, 0, 0});
  PutF32(kS + 0x1654, -1.0f);
  Put32(game::kOutro, 7);
  Call(game::kHighlightDraw, {9});
  EXPECT_EQ(Sprites(f.s), "17:48 16:48 15:48 14:48 13:48 12:48 11:48 10:48 9:48 8:48 7:48 ");

  PutCursor(5, {0, 0, 0, 0, 0, 0});
  Put32(game::kOutro, 0);
  const size_t before = f.s.Order().size();
  Call(game::kHighlightDraw, {9});
  EXPECT_EQ(std::vector<u32>(f.s.Order().begin() + static_cast<long>(before), f.s.Order().end()),
            (std::vector<u32>{game::kOpenSection, game::kCloseSection}));
}

TEST(HubCursorClose, RemovesOnlyOnTheFlag) {
  Rows rows({game::kRemove});
  StandIns s;
  s.Add(game::kHeapFree);
  Put32(game::kHubCursor, kS);
  Put32(kS, 9);
  // The word for slot 9 is at 4 * 9 = 36 in each table.
  for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(base + 36, 0x00200000);
  Put8(kS + 0x1751, 0);
  MemorySnapshot quiet({{0x00422CC0, 0x1800}, {game::kHubCursor, 4}});
  Call(game::kRemove, {9});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(quiet.Describe(), "");
  Put8(kS + 0x1751, 1);
  // The argument 3 differs from the slot 9 stored in the record, which shows that the routine
  // clears the record's slot and not the one it is passed.
  Call(game::kRemove, {3});
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kS);
  EXPECT_EQ(quiet.ChangesOutside(
                {{0x00422CC0 + 36, 4}, {game::kDrawWords + 36, 4}, {game::kCloseWords + 36, 4}, {game::kHubCursor, 4}}),
            "");
  for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(base + 36), 0u);
  EXPECT_EQ(Get32(game::kHubCursor), 0u);
}

TEST(HubCursorItemStates, SelectedBecomesOneAndTheOldOneMinusOne) {
  struct Case {
    i32 selected;
    std::vector<i32> before, after;
  };
  // Only a 1 turns into -1; other values such as 5, 2 and -1 stay. Selections 6 and -1 match no
  // item, so each 1 is demoted and none is set. An item that is already selected keeps its 1.
  for (const Case& k : {Case{2, {1, 0, 0, -1, 5, 1}, {-1, 0, 1, -1, 5, -1}},
                        Case{0, {-1, 1, 0, 0, 0, 0}, {1, -1, 0, 0, 0, 0}},
                        Case{6, {0, 1, 0, 0, 0, 0}, {0, -1, 0, 0, 0, 0}},
                        Case{-1, {1, 1, 2, 0, 0, 0}, {-1, -1, 2, 0, 0, 0}},
                        Case{4, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}}}) {
    Rows rows({game::kItemStates});
    Put32(game::kHubCursor, kS);
    Put32(game::kHubItem, static_cast<u32>(k.selected));
    for (u32 j = 0; j < 6; ++j) Put32(kS + 0x1530 + 4 * j, static_cast<u32>(k.before[j]));
    EXPECT_EQ(Call(game::kItemStates, {}, Returns::kWord).v0, 0u);
    for (u32 j = 0; j < 6; ++j) {
      EXPECT_EQ(static_cast<i32>(Get32(kS + 0x1530 + 4 * j)), k.after[j]) << k.selected << " " << j;
    }
  }
}

TEST(HubCursorLoops, EveryPassChargedAtTheEntry) {
  {
    DrawFixture f;
    PutCursor(0, {1, 0, 0, 0, 0, 0});
    for (u32 phase : {0u, 1u}) {
      Put32(game::kOutro, phase);
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      CallGuest(ctx, game::kHighlightDraw);
      // Hidden entries count as loop passes too: six items in phase 0, and 50 trail blocks plus
      // six items, 56, in phase 1, although just one item is shown.
      EXPECT_EQ(heads.Heads(), std::vector<u32>(phase == 0 ? 6 : 56, game::kHighlightDraw)) << phase;
    }
  }
  Rows rows({game::kItemStates});
  Put32(game::kHubCursor, kS);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kItemStates);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(6, game::kItemStates));
}

// The creators do nothing but record, so what the routine had set up by each call must be captured
// then: the re-entry byte, the outro word and the item at the hub create, and the item again at
// the model object.
struct ReturnFixture {
  ReturnFixture() {
    s.Add(game::kAllocate, StandIns::Returns(kBlock));
    for (u32 a : {game::kHeapFree, game::kHubCreate, game::kCenterCreate, game::kModelObject, game::kSpriteObject,
                  game::kItemObject, game::kSlotNineObject})
      s.Add(a);
    s.Capture(game::kHubCreate,
              {StandIns::At(game::kReentry, 1), StandIns::At(game::kOutro, 4), StandIns::At(game::kHubItem, 4)});
    s.Capture(game::kModelObject, {StandIns::At(game::kHubItem, 4)});
  }
  static constexpr u32 kBlock = 0x01C20000;
  Rows rows{{game::kReentryRoutine, game::kReturnPassA, game::kReturnPassB, game::kScreenSlot}};
  StandIns s;
};

TEST(HubReturn, TaskRebuildsTheMainObjectsAndInstallsTheController) {
  ReturnFixture f;
  // Slot 0 of the pass A table is occupied, so the controller is expected in slot 1, at +4 in both
  // tables.
  Put32(game::kMenuScreenPassA, 0x00100000);
  Put32(game::kOutro, 3);
  // A value other than the requested 4 shows when the item is written: the model object's creator
  // must still see 0x55.
  Put32(game::kHubItem, 0x55);
  Poison(ReturnFixture::kBlock, 16);
  Call(game::kReentryRoutine, {4});
  ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kHubCreate, game::kCenterCreate, game::kModelObject}));
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(0), 16u);
  EXPECT_EQ(f.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(f.s.Calls(game::kHubCreate)[0].windows[0], std::vector<u8>{1});
  EXPECT_EQ(f.s.Calls(game::kHubCreate)[0].windows[1], (std::vector<u8>{0, 0, 0, 0}));
  EXPECT_EQ(WordsOf(f.s.Calls(game::kModelObject)[0].windows[0])[0], 0x55u) << "the item is written after the creators";
  EXPECT_EQ(Get32(game::kHubItem), 4u);
  EXPECT_EQ(Get32(game::kHubReturn), ReturnFixture::kBlock);
  // The block holds its slot 1, a frame count of 0 and the item 4. The mark at +12 is a single
  // byte, so the three bytes after it keep their poison.
  EXPECT_EQ(GetWords(ReturnFixture::kBlock, 3), (std::vector<u32>{1, 0, 4}));
  EXPECT_EQ(GetBytes(ReturnFixture::kBlock + 12, 4), (std::vector<u8>{0, 0xCD, 0xCD, 0xCD}));
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), game::kReturnPassA);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 4), game::kReturnPassB);
}

TEST(HubReturn, ASecondTaskEndsTheOldControllerFirst) {
  ReturnFixture f;
  const u32 old = 0x01C30000;
  Put32(game::kHubReturn, old);
  // The old controller's slot is read from its own block: 4, which is +16 in both tables.
  Put32(old, 4);
  Put32(game::kMenuScreenPassA + 16, game::kReturnPassA);
  Put32(game::kMenuScreenPassB + 16, game::kReturnPassB);
  Call(game::kReentryRoutine, {2});
  ASSERT_TRUE(
      CallsAre(f.s, {game::kHeapFree, game::kAllocate, game::kHubCreate, game::kCenterCreate, game::kModelObject}));
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), game::kReturnPassA) << "slot 0 is free again (slot 4 was cleared)";
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
}

TEST(HubReturn, ControllerBuildsTheRestOverThirtySixFramesAndGoes) {
  ReturnFixture f;
  Call(game::kReentryRoutine, {3});
  // The task's own calls are left out of the order compared below.
  const size_t after_task = f.s.Order().size();
  for (u32 frame = 1; frame <= 36; ++frame) {
    ASSERT_EQ(Get32(game::kHubReturn), ReturnFixture::kBlock) << frame;
    Call(game::kReturnPassA, {0});
    Call(game::kReturnPassB, {0});
    EXPECT_EQ(Get32(ReturnFixture::kBlock + 4), frame);
  }
  const std::vector<u32> calls(f.s.Order().begin() + static_cast<long>(after_task), f.s.Order().end());
  // The sprite object, the entry models and the highlight are each created once over the 36
  // frames, and the free comes last.
  EXPECT_EQ(calls, (std::vector<u32>{game::kSpriteObject, game::kItemObject, game::kSlotNineObject, game::kHeapFree}));
  EXPECT_EQ(f.s.Calls(game::kItemObject)[0].Arg(0), 3u);
  EXPECT_EQ(f.s.Calls(game::kSlotNineObject)[0].Arg(0), 3u);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), ReturnFixture::kBlock);
  EXPECT_EQ(Get32(game::kHubReturn), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0u);
}

TEST(HubReturn, BlockReadAgainAfterEveryCall) {
  ReturnFixture f;
  const u32 a = 0x01C40000, b = 0x01C50000;
  Put32(game::kHubReturn, a);
  // A count of 35 makes the next pass A the thirty-sixth, the one that calls the slot-8 creator.
  // The items 1 and 2 show which block is read afterwards.
  PutRecord(a, {U32(0, 0), U32(4, 35), U32(8, 1), U8(12, 0)});
  PutRecord(b, {U32(0, 0), U32(4, 35), U32(8, 2), U8(12, 0)});
  // The slot-8 creator moves the controller to b: the cursor set-up takes b's item, b is marked.
  f.s.Add(game::kItemObject, [b](Context&) { Put32(game::kHubReturn, b); });
  Call(game::kReturnPassA, {0});
  EXPECT_EQ(f.s.Calls(game::kSlotNineObject)[0].Arg(0), 2u);
  EXPECT_EQ(Get8(b + 12), 1u);
  EXPECT_EQ(Get32(b + 4), 36u);
  // The first block's count stays at 35, so the increment went through the pointer as it stood
  // after the creator.
  EXPECT_EQ(Get32(a + 4), 35u);
  // A creator that moves the count on skips the cursor set-up.
  f.s.Add(game::kItemObject, [](Context&) { Put32(Get32(game::kHubReturn) + 4, 40); });
  Put32(b + 4, 35);
  Put8(b + 12, 0);
  Call(game::kReturnPassA, {0});
  // The one call recorded is from the first pass. The count of 40 left by the creator no longer
  // matches, so nothing is marked, yet it is still raised to 41.
  EXPECT_EQ(f.s.Calls(game::kSlotNineObject).size(), 1u);
  EXPECT_EQ(Get8(b + 12), 0u);
  EXPECT_EQ(Get32(b + 4), 41u);
}

}  // namespace
}  // namespace zo2zori::testing
