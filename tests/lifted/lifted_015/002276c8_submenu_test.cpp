// The third and fourth nested submenus (generated/guest/lifted_015/002276c8.cpp) at their
// interfaces: both pairs of screen handlers (the one-time close request, the twenty closing frames
// by decision 1 and 5, the frame counter's stop, the teardown), the fourth set-up (a leftover
// instance torn down, the record's 192 bytes) through the launcher stub, and the frame loop's
// passes in order with recording stand-ins for every callee.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// kRecord stands for a submenu's 192-byte record, and kWork for the block whose byte 4 carries the
// close request.
constexpr u32 kRecord = 0x01000000, kWork = 0x01001000;

// Both submenus keep the same set of words at different addresses, so one test body can run
// against either pair: the record pointer, the flag that the driver has started, and the work
// block pointer.
struct Pair {
  u32 pass_a, pass_b, record_word, started, work_word;
};
constexpr Pair kPairs[] = {{0x002276C8, 0x002277A0, 0x00440D84, 0x00441160, 0x00441164},
                           {0x00227C58, 0x00227D30, 0x00440D88, 0x0044116C, 0x00441170}};

// Record words used here: 160 is the screen slot, 164 the frame counter and 168 the count of
// closing frames. Byte 176 latches the close request and byte 177 says the closing is finished.
// The decision word is left alone, so a test that depends on it sets it itself.
void Lay(const Pair& p, bool started, u8 close) {
  Poison(kRecord, 192, 0);
  Put32(p.record_word, kRecord);
  Put32(p.started, started ? 1 : 0);
  Put32(p.work_word, kWork);
  Put8(kWork + 4, close);
  Put32(kRecord + 160, 4);
}

TEST(NestedSubmenuPassA, TheOneTimeCloseRequestCountsAtOnceAndFinishesOnTheTwentiethFrame) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.pass_a);
    Rows rows({p.pass_a});
    Lay(p, true, 1);
    // Nonzero values go in first, so that the zeroes checked below must have been written by the
    // request.
    PutWords(game::kScreenState, {7});
    Put32(game::kMenuWordE4, 9);
    const CallResult first = Call(p.pass_a, {4}, Returns::kWordPair);
    EXPECT_EQ(first.v0, 1u);
    EXPECT_EQ(first.v1, 0u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get8(kRecord + 176), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    EXPECT_EQ(Get32(kRecord + 168), 1u) << "the frame of the request already counts";
    // The latch: the request does not run again although the close byte stays set.
    Put32(game::kDecided, 0);
    // The state is set to 3 again because a second run of the request would clear it, as the first
    // one cleared the 7. With the decision at 0 neither the request nor the closing count moves.
    Put32(game::kScreenState, 3);
    Call(p.pass_a, {4});
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kScreenState), 3u);
    EXPECT_EQ(Get32(kRecord + 168), 1u) << "counting pauses";
    Put32(game::kDecided, 5);
    // The request frame counted as 1 and the paused call added nothing, so frames 2 to 20 bring
    // the count to 20. The finished byte is checked before each call, which shows it is still 0
    // going into the twentieth.
    for (int frame = 2; frame <= 20; ++frame) {
      EXPECT_EQ(Get8(kRecord + 177), 0u) << frame;
      Call(p.pass_a, {4});
    }
    EXPECT_EQ(Get8(kRecord + 177), 1u);
    EXPECT_EQ(Get32(game::kDecided), 0u) << "a value-5 close sets the decision back";
    EXPECT_EQ(Get32(kRecord + 168), 20u);
    // The frame counter does not pause with the closing count: 1 for the request, 1 for the paused
    // call and 19 in the loop give 21.
    EXPECT_EQ(Get32(kRecord + 164), 21u);
  }
}

TEST(NestedSubmenuPassA, WaitsForTheDriverAndCountsADecisionOneClose) {
  const Pair& p = kPairs[1];
  Rows rows({p.pass_a});
  // The close byte is already 1 but the started word is 0, so the request has to wait.
  Lay(p, false, 1);
  Put32(game::kDecided, 0);
  Call(p.pass_a, {0});
  EXPECT_EQ(Get8(kRecord + 176), 0u) << "no request before the driver's first call";
  EXPECT_EQ(Get32(game::kDecided), 0u);
  Put32(p.started, 1);
  Put8(kWork + 4, 0);
  // Here the decision is set from outside and the close byte is 0. The closing count runs on the
  // decision alone, so byte 176 is still 0 at the end.
  Put32(game::kDecided, 1);
  for (int frame = 1; frame <= 20; ++frame) {
    EXPECT_EQ(Get8(kRecord + 177), 0u) << frame;
    Call(p.pass_a, {0});
  }
  EXPECT_EQ(Get8(kRecord + 177), 1u);
  EXPECT_EQ(Get32(game::kDecided), 1u) << "a value-1 close leaves the decision";
  EXPECT_EQ(Get8(kRecord + 176), 0u);
}

TEST(NestedSubmenuPassA, TheFrameCounterStopsAt100000AndANegativeValueStays) {
  const Pair& p = kPairs[0];
  Rows rows({p.pass_a});
  struct Case {
    u32 before, after;
  };
  // The cases are the last value that still counts, the limit itself, and a negative value, which
  // is below the limit when signed but must not be counted up.
  for (const Case& k : {Case{99999, 100000}, Case{100000, 100000}, Case{0x80000000u, 0x80000000u}}) {
    Lay(p, false, 0);
    Put32(game::kDecided, 0);
    Put32(kRecord + 164, k.before);
    const MemorySnapshot before({{kRecord, 192}, {game::kDecided, 4}});
    const CallResult r = Call(p.pass_a, {0}, Returns::kWordPair);
    EXPECT_EQ(Get32(kRecord + 164), k.after) << k.before;
    // With no start and no decision, the frame counter is the one word of the record that may
    // change.
    EXPECT_EQ(before.ChangesOutside({{kRecord + 164, 4}}), "");
    EXPECT_EQ(r.v1, static_cast<u64>(static_cast<i64>(static_cast<i32>(k.before))));
    // The sum is worked out before the limit is tested, so v0 holds it even when it is not stored:
    // 100000 stays in memory while v0 is 100001. v1 keeps the old value, sign-extended.
    EXPECT_EQ(static_cast<u32>(r.v0), k.before + 1);
  }
}

TEST(NestedSubmenuPassB, TearsDownOnlyOnceFinished) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.pass_b);
    Rows rows({p.pass_b});
    StandIns s;
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    Lay(p, true, 0);
    // Every table entry gets its own value, so clearing the wrong slot would show.
    for (u32 i = 0; i < 10; ++i) {
      Put32(game::kMenuScreenPassA + 4 * i, 0x100 + i);
      Put32(game::kMenuScreenPassB + 4 * i, 0x200 + i);
    }
    // The first call finds byte 177 at 0 and must leave the record, the tables and the record
    // pointer as they are.
    const MemorySnapshot idle({{kRecord, 192}, {game::kMenuScreenPassA, 80}, {p.record_word, 4}});
    Call(p.pass_b, {4});
    EXPECT_EQ(idle.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
    Put8(kRecord + 177, 1);
    const MemorySnapshot before({{kRecord, 192}, {game::kMenuScreenPassA, 80}});
    Call(p.pass_b, {4});
    // Slot 4 is entry 4 of each table, 16 bytes in. The record itself is released without being
    // written to.
    EXPECT_EQ(before.ChangesOutside({{game::kMenuScreenPassA + 16, 4}, {game::kMenuScreenPassB + 16, 4}}), "");
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
    EXPECT_EQ(Get32(p.record_word), 0u);
    ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                             game::kRepeatOff, game::kHeapFree}));
    const u32 buttons[] = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};
    for (u32 i = 0; i < 6; ++i) {
      const RecordedCall& call = s.Calls(game::kRepeatOff)[i];
      EXPECT_EQ(call.Arg(0), 0u);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(2), buttons[i]);
      // The calls lie 8 bytes apart, so the return addresses run from 16 to 56 past the entry, and
      // the release that follows returns at 64.
      EXPECT_EQ(call.Ra(), p.pass_b + 8 * (i + 1) + 8);
    }
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), p.pass_b + 64);
  }
}

// The record as the set-up leaves it, from the record's table: 192 bytes, the unwritten ones kept.
std::vector<u8> ExpectedRecord(u32 slot, u8 poison) {
  // Bytes that the set-up does not write keep the fill value: 78 and 79 of each 80-byte block,
  // then 172 to 175 and 179 to 191 of the record. Comparing all 192 bytes therefore also catches a
  // stray write.
  std::vector<u8> r(192, poison);
  auto word = [&](u32 at, u32 v) {
    // Guest words are little-endian, so the lowest byte goes first.
    for (u32 k = 0; k < 4; ++k) r[at + k] = static_cast<u8>(v >> (8 * k));
  };
  const float edges[2][4] = {{164.0f, 24.0f, 464.0f, 40.0f}, {16.0f, 408.0f, 624.0f, 424.0f}};
  for (u32 j = 0; j < 2; ++j) {
    const u32 b = 80 * j;
    for (u32 k = 0; k < 4; ++k) word(b + 4 * k, Bits(edges[j][k]));
    const float rest[] = {16.0f, 16.0f, 5.0f, 50.0f, 5.0f, 125.0f, 150.0f, 128.0f};
    for (u32 k = 0; k < 8; ++k) word(b + 16 + 4 * k, Bits(rest[k]));
    word(b + 48, 0);
    word(b + 52, 0);
    word(b + 56, 0xFFFFFFFF);
    word(b + 60, 0xFFFFFFFF);
    // Apart from the four edges, this is the one word in which the two blocks differ: 10 in the
    // first and 11 in the second.
    word(b + 64, 10 + j);
    word(b + 68, 1);
    word(b + 72, 0xFFFFFFFF);
    r[b + 76] = 0;
    r[b + 77] = 255;
  }
  word(160, slot);
  word(164, 0);
  word(168, 0);
  r[176] = 0;
  r[177] = 0;
  r[178] = 2;
  return r;
}

TEST(NestedSubmenuSetUp, ThroughTheStubTearsALeftoverDownAndFillsTheRecord) {
  Rows rows({game::kSubmenu2Setup, 0x00227860});
  StandIns s;
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  // The new slot, 6, differs from the leftover's slot 4, so the entries cleared by the teardown
  // and those filled by the set-up can be told apart.
  s.Add(game::kScreenSlot, StandIns::Returns(6));
  constexpr u32 kNew = 0x01002000;
  s.Add(game::kAllocate, StandIns::Returns(kNew));
  // The fill is nonzero because the set-up writes many zeroes, which could not be seen in cleared
  // memory.
  Poison(kNew, 192, 0xA5);
  Lay(kPairs[1], true, 0);
  Put32(game::kMenuScreenPassA + 16, 0x1234);
  Put32(game::kMenuScreenPassB + 16, 0x5678);
  PutWords(game::kCursorCopy, {9});
  Put32(game::kMenuCursorWord, 9);
  Put32(0x0044116C, 1);
  // The argument 77 matches no slot; the entries cleared are those of slot 4, the number kept in
  // the leftover record.
  const CallResult r = Call(game::kSubmenu2Setup, {77}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  // The teardown has to come first: it needs the record pointer, which the new allocation then
  // replaces.
  ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                           game::kRepeatOff, game::kHeapFree, game::kScreenSlot, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kRepeatOff)[5].Arg(2), 0x800u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 192u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x00227860u + 80);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), 0x00227C58u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), 0x00227D30u);
  EXPECT_EQ(Get32(game::kBLayouts), kNew);
  EXPECT_EQ(GetBytes(kNew, 192), ExpectedRecord(6, 0xA5));
  EXPECT_EQ(Get32(game::kCursorCopy), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
  // The started word goes back to 0, so pass A ignores close requests until the driver has run for
  // the new instance.
  EXPECT_EQ(Get32(0x0044116C), 0u);
}

TEST(NestedSubmenuSetUp, WithoutALeftoverTakesTheSlotAtOnce) {
  Rows rows({0x00227860});
  StandIns s;
  // The teardown's callees are recorded here too, so that a teardown run without a leftover would
  // appear in the order below.
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  s.Add(game::kScreenSlot, StandIns::Returns(0));
  s.Add(game::kAllocate, StandIns::Returns(kRecord));
  Poison(kRecord, 192, 0);
  // A zero record pointer means there is no leftover to tear down.
  Put32(game::kBLayouts, 0);
  Call(0x00227860);
  ASSERT_TRUE(CallsAre(s, {game::kScreenSlot, game::kAllocate}));
  // The slot call returns at 72 and the allocation at 80, so the two calls follow each other
  // directly.
  EXPECT_EQ(s.Calls(game::kScreenSlot)[0].Ra(), 0x00227860u + 72);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0x00227C58u);
  EXPECT_EQ(GetBytes(kRecord, 192), ExpectedRecord(0, 0));
}

// ---- the frame loop ----

const std::vector<u32> kFrame = {game::kInput,       game::kCamera,      game::kSubmenuBDriver, game::kScreenPassA,
                                 game::kUpdatePass,  game::kDrawPass,    game::kTaskPass,       game::kSpecialPass,
                                 game::kClosePass,   game::kScreenPassB, game::kSoundTick,      game::kSync,
                                 game::kVsync,       game::kDrawOffset,  game::kFlushCache,     game::kFlip,
                                 game::kSecondChain, game::kSync,        game::kSubmenuBDraw,   game::kSync,
                                 game::kMainChain,   game::kSync,        game::kSubmenuBDraw,   game::kSync,
                                 game::kFrameStart};

// The driver, the blank wait and screen pass B are left out because each test gives them its own
// results or side effects.
void AddLoopStandIns(StandIns& s) {
  for (u32 a :
       {game::kInput, game::kCamera, game::kScreenPassA, game::kUpdatePass, game::kDrawPass, game::kTaskPass,
        game::kSpecialPass, game::kClosePass, game::kSoundTick, game::kSync, game::kDrawOffset, game::kFlushCache,
        game::kFlip, game::kSecondChain, game::kSubmenuBDraw, game::kMainChain, game::kFrameStart})
    s.Add(a);
}

TEST(NestedSubmenuLoop, RunsWholeFramesUntilTheRecordIsGoneThenTheDriverOnceMore) {
  Rows rows({game::kSubmenu2Run});
  StandIns s;
  AddLoopStandIns(s);
  // A different result for each pass shows which driver call left its value in v0.
  s.Add(game::kSubmenuBDriver, StandIns::Script({StandIns::Returns(11), StandIns::Returns(12), StandIns::Returns(13)}));
  s.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
  int passes_b = 0;
  s.Add(game::kScreenPassB, [&](lifted::Context&) {
    // The record pointer is cleared in the middle of the second frame, yet that frame runs to its
    // end, because the pointer is tested after the driver and not again until the next pass.
    if (++passes_b == 2) Put32(game::kBLayouts, 0);
  });
  Put32(game::kBLayouts, kRecord);
  Put32(game::kFlipIndex, 1);
  const CallResult r = Call(game::kSubmenu2Run, {}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 13u) << "what the driver left on its last call";
  EXPECT_EQ(r.v1, 0u);
  std::vector<u32> expected = kFrame;
  expected.insert(expected.end(), kFrame.begin(), kFrame.end());
  // The third pass ends at the test that follows the driver, so no screen pass, drawing or flip
  // runs.
  expected.insert(expected.end(), {game::kInput, game::kCamera, game::kSubmenuBDriver});
  ASSERT_EQ(s.Order(), expected);
  EXPECT_EQ(Get32(game::kFlipIndex), 1u) << "flipped once per full frame";
  // Frame 1: buffer index 1 chooses the second draw environment; the blank's v0 = 0 sets the flag.
  const auto& offsets = s.Calls(game::kDrawOffset);
  ASSERT_EQ(offsets.size(), 2u);
  // The index goes 1, 0, 1: frame 1 uses the environment at 0x003EFBB0, and frame 2 the one 240
  // bytes below it.
  EXPECT_EQ(offsets[0].Arg(0), 0x003EFBB0u);
  EXPECT_EQ(offsets[1].Arg(0), 0x003EFAC0u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(offsets[k].Arg(1), 2048u);
    EXPECT_EQ(offsets[k].Arg(2), 2048u);
    // The flag is 1 exactly when the blank wait returned 0, which the script does in the first
    // frame only.
    EXPECT_EQ(offsets[k].Arg(3), k == 0 ? 1u : 0u);
  }
  const auto& draws = s.Calls(game::kSubmenuBDraw);
  ASSERT_EQ(draws.size(), 4u);
  for (u32 k = 0; k < 4; ++k) {
    // Each frame draws twice, first with 0 and then with 1, and both draws get the flag of that
    // frame.
    EXPECT_EQ(draws[k].Arg(0), k % 2);
    EXPECT_EQ(draws[k].Arg(1), k < 2 ? 1u : 0u) << "the same pass's flag";
    EXPECT_EQ(draws[k].Ra(), game::kSubmenu2Run + (k % 2 == 0 ? 160u : 192u));
  }
  const auto& flips = s.Calls(game::kFlip);
  EXPECT_EQ(flips[0].Arg(0), 0x003EFA60u);
  // The flip gets the index as it was during the frame, before it is changed for the next one.
  EXPECT_EQ(flips[0].Arg(1), 1u);
  EXPECT_EQ(flips[1].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
  for (const RecordedCall& idle : s.Calls(game::kSync)) {
    EXPECT_EQ(idle.Arg(0), 0u);
    EXPECT_EQ(idle.Arg(1), 0u);
  }
  EXPECT_EQ(s.Calls(game::kVsync)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kInput)[0].Ra(), game::kSubmenu2Run + 16);
  EXPECT_EQ(s.Calls(game::kFrameStart)[0].Ra(), game::kSubmenu2Run + 208);
}

TEST(NestedSubmenuLoop, ChargesOneUnitAPassAtItsEntry) {
  Rows rows({game::kSubmenu2Run});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(game::kSubmenuBDriver);
  s.Add(game::kVsync);
  int passes_b = 0;
  s.Add(game::kScreenPassB, [&](lifted::Context&) {
    if (++passes_b == 3) Put32(game::kBLayouts, 0);
  });
  Put32(game::kBLayouts, kRecord);
  lifted::Context ctx = NewGuestContext();
  // The recorder is tied to a context, so the context is made here by hand and passed to the call.
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSubmenu2Run);
  // Pass B clears the pointer in the third frame, so the head is reached a fourth time to find it
  // gone. Each pass charges at the routine's own address.
  EXPECT_EQ(heads.Heads(),
            (std::vector<u32>{game::kSubmenu2Run, game::kSubmenu2Run, game::kSubmenu2Run, game::kSubmenu2Run}))
      << "three frames and the last test";
}

TEST(NestedSubmenuLoop, WithoutARecordRunsOnlyInputCameraAndDriver) {
  Rows rows({game::kSubmenu2Run});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(game::kSubmenuBDriver, StandIns::Returns(5));
  s.Add(game::kVsync);
  s.Add(game::kScreenPassB);
  Put32(game::kBLayouts, 0);
  EXPECT_EQ(Call(game::kSubmenu2Run, {}, Returns::kWordPair).v0, 5u);
  EXPECT_TRUE(CallsAre(s, {game::kInput, game::kCamera, game::kSubmenuBDriver}));
}

TEST(NestedSubmenuLoop, OnlyIndexOneChoosesTheSecondDrawEnvironment) {
  Rows rows({game::kSubmenu2Run});
  StandIns s;
  AddLoopStandIns(s);
  s.Add(game::kSubmenuBDriver);
  s.Add(game::kVsync, StandIns::Returns(1));
  s.Add(game::kScreenPassB, [](lifted::Context&) { Put32(game::kBLayouts, 0); });
  Put32(game::kBLayouts, kRecord);
  // The value 2 lies outside the usual pair of 0 and 1. It picks the same environment as 0, so the
  // test is for equality with 1 and not for nonzero.
  Put32(game::kFlipIndex, 2);
  Call(game::kSubmenu2Run);
  EXPECT_EQ(s.Calls(game::kDrawOffset)[0].Arg(0), 0x003EFAC0u);
  EXPECT_EQ(s.Calls(game::kDrawOffset)[0].Arg(3), 0u);
  // The flip is a subtraction: 1 - 2 gives -1, where toggling the lowest bit would have given 3.
  EXPECT_EQ(Get32(game::kFlipIndex), 0xFFFFFFFFu) << "1 - 2 in 32 bits";
}

}  // namespace
}  // namespace zo2zori::testing
