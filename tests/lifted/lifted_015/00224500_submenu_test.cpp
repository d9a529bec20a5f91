// Tests of the submenu launchers and the nested submenu frame loops
// (generated/guest/lifted_015/00224500.cpp): the inits' state blocks, slot words and auto-repeat
// calls, the pass-A handlers' opening steps, close sequence and fade, the pass-B release, the
// loops' frame steps in order with their registers, and a chain of launcher 1's launch entry,
// init, handlers and the game's own screen passes under its nested loop, with the submenu's
// driver a stand-in that asks to end after two frames.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kInit1 = 0x002264E8, kPassA1 = 0x00226998, kPassB1 = 0x00226B20;
constexpr u32 kInit2 = 0x00226BE0, kPassA2 = 0x00227090, kPassB2 = 0x00227210;
constexpr u32 kInit3 = 0x002272D0;
constexpr u32 kBlock = 0x01C80000, kOldBlock = 0x01C81000, kWork = 0x01C90000;

// The order matters: the tests compare the third argument of the auto-repeat calls, on and off,
// with this list entry by entry.
const std::vector<u32> kMasks{0x10, 0x40, 0x80, 0x20, 0x400, 0x800};

// Registers what the inits and handlers call. The slot search answers with the given slot and the
// allocator with kBlock, so a test can compute every address it checks: slot 6 means the words at
// offset 24 of the two screen-pass tables.
void LauncherServices(StandIns& s, u32 slot) {
  for (u32 a : {game::kRepeatOff, game::kRepeatOn, game::kHeapFree, game::kFramedWindow, game::kCloseWindows}) s.Add(a);
  s.Add(game::kScreenSlot, StandIns::Returns(slot));
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
}

// The 80-byte window layout as the launchers fill it, over a poisoned block.
std::vector<u8> Layout(float x0, float y0, float x1, float y1, u32 id) {
  // Bytes that no later line sets stay 0xCD, here 78 and 79, so comparing with a poisoned block
  // also proves that the init leaves them alone.
  std::vector<u8> b(80, 0xCD);
  // Stores a word low byte first, as guest memory holds it: w(64, 10) puts 0A 00 00 00 in bytes 64
  // to 67.
  auto w = [&](u32 o, u32 v) {
    for (u32 i = 0; i < 4; ++i) b[o + i] = static_cast<u8>(v >> (8 * i));
  };
  const float floats[] = {x0, y0, x1, y1, 16, 16, 5, 50, 5, 125, 150, 128};
  for (u32 i = 0; i < 12; ++i) w(4 * i, Bits(floats[i]));
  w(48, 0);
  w(52, 0);
  w(56, 0xFFFFFFFF);
  w(60, 0xFFFFFFFF);
  w(64, id);
  w(68, 1);
  w(72, 0xFFFFFFFF);
  b[76] = 0;
  b[77] = 0xFF;
  return b;
}

// Launches each of the three submenus through its stub over poisoned memory, then compares all 192
// bytes of the block, so a missing write and a stray one both show. A flag address of 0 marks
// launcher 3, which has no flag byte, makes no auto-repeat calls and returns 0.
TEST(LauncherInit, FillsTheStateBlockTheSlotAndTheAutoRepeat) {
  struct Case {
    u32 stub, init, state, pass_a, pass_b, prepared, flag;
    float x0;
    u64 v0;
  };
  const Case cases[] = {
      {game::kFirstLaunch, kInit1, game::kScreenRecord, kPassA1, kPassB1, 0x00440F74, 0x003F8653, 140, 1},
      {game::kSecondLaunch, kInit2, game::kScreenStateWord, kPassA2, kPassB2, 0x00440FA0, 0x003F8656, 100, 1},
      {game::kSubmenu1Setup, kInit3, game::kALayouts, 0x002276C8, 0x002277A0, 0x00441160, 0, 164, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.init);
    Rows rows({k.stub, k.init});
    StandIns s;
    LauncherServices(s, 6);
    Poison(kBlock, 192);
    // With no live block the init has nothing to release, which is why no auto-repeat-off call is
    // expected further down.
    Put32(k.state, 0);
    // This word and the two cursor words start non-zero, so finding 0 in them afterwards proves
    // that the init cleared them.
    Put32(k.prepared, 1);
    Put32(game::kCursorCopy, 9);
    Put32(game::kMenuCursorWord, 9);
    // The old flag value must turn up in the block's word at offset 172 before the flag becomes 1.
    // Having its top bit set, 0x83 also shows that the byte is widened without sign: the word is
    // 0x83, not 0xFFFFFF83.
    if (k.flag != 0) Put8(k.flag, 0x83);
    const CallResult r = Call(k.stub, {55}, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(Get32(k.state), kBlock);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 24), k.pass_a);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 24), k.pass_b);
    EXPECT_EQ(Get32(k.prepared), 0u);
    EXPECT_EQ(Get32(game::kCursorCopy), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    std::vector<u8> want = Layout(k.x0, 24, 464, 40, 10);
    const std::vector<u8> second = Layout(16, 408, 624, 424, 11);
    want.insert(want.end(), second.begin(), second.end());
    // After the two 80-byte layouts come four words: the slot at 160, the frame count at 164, the
    // fade count at 168 and the old flag at 172. Launcher 3 never writes the last one, so the
    // poison stays there.
    for (u32 v : {6u, 0u, 0u, k.flag != 0 ? 0x83u : 0xCDCDCDCDu}) {
      for (u32 i = 0; i < 4; ++i) want.push_back(static_cast<u8>(v >> (8 * i)));
    }
    // Byte 176 is set once the close sequence has run and byte 177 once the block may be released,
    // so both start at 0. Byte 179 and the 12 bytes after it are not written.
    want.insert(want.end(), {0, 0, 2, 0xCD});
    want.resize(192, 0xCD);
    EXPECT_EQ(GetBytes(kBlock, 192), want);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 192u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    // A MIPS call returns to the address 8 bytes after it, so checking the return address ties the
    // recorded call to one place in the routine. Here the slot search is the call at init + 64 and
    // the allocation the one at init + 72.
    EXPECT_EQ(s.Calls(game::kScreenSlot)[0].Ra(), k.init + 72);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), k.init + 80);
    EXPECT_TRUE(s.Calls(game::kRepeatOff).empty());
    if (k.flag != 0) {
      EXPECT_EQ(Get8(k.flag), 1u);
      ASSERT_EQ(s.Calls(game::kRepeatOn).size(), 6u);
      for (u32 i = 0; i < 6; ++i) {
        const RecordedCall& on = s.Calls(game::kRepeatOn)[i];
        EXPECT_EQ(on.Arg(0), 0u);
        EXPECT_EQ(on.Arg(1), 0u);
        EXPECT_EQ(on.Arg(2), kMasks[i]);
        EXPECT_EQ(on.Arg(3), 20u);
        EXPECT_EQ(on.Arg(4), 10u);
        EXPECT_EQ(on.Ra(), k.init + 88 + 8 * i);
      }
    } else {
      EXPECT_TRUE(s.Calls(game::kRepeatOn).empty());
    }
  }
}

TEST(LauncherInit, ALaunchOverALiveBlockReleasesItFirst) {
  Rows rows({kInit1});
  StandIns s;
  LauncherServices(s, 2);
  // The state word holds a single block address, so the init has to deal with the old block before
  // it stores the new one, or that address would be lost.
  Put32(game::kScreenRecord, kOldBlock);
  // The old block records slot 2, hence the table words at offset 8 set below.
  Put32(kOldBlock + 160, 2);
  Put32(game::kMenuScreenPassA + 8, kPassA1);
  Put32(game::kMenuScreenPassB + 8, kPassB1);
  Call(kInit1);
  ASSERT_EQ(s.Calls(game::kRepeatOff).size(), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(s.Calls(game::kRepeatOff)[i].Arg(2), kMasks[i]);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kOldBlock);
  // Calls 0 to 5 are the six auto-repeat-off calls, so the free is call 6 and the slot search call
  // 7: the release is complete before the new launch looks for a slot.
  EXPECT_EQ(s.Order()[6], game::kHeapFree);
  EXPECT_EQ(s.Order()[7], game::kScreenSlot);
  EXPECT_EQ(Get32(game::kScreenRecord), kBlock);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 8), kPassA1);
}

TEST(LauncherInit, NoFreeScreenSlotStops) {
  Rows rows({kInit2});
  StandIns s;
  LauncherServices(s, static_cast<u32>(-1));
  // The helper's u32 slot carries only 32 one bits. Registering the search again gives the full
  // 64-bit -1, the form a negative word has in a guest register.
  s.Add(game::kScreenSlot, StandIns::Returns(static_cast<u64>(-1)));
  // Without a slot there is no table entry to store the handlers in, so the init must stop with an
  // exception rather than go on with index -1.
  EXPECT_THROW(Call(kInit2), zo2zori::Unimplemented);
}

// A launched state block at slot 3 for the handlers.
void Launched(u32 state, u32 prepared, u32 work_word) {
  Put32(state, kBlock);
  // Filling with 0 instead of poison gives the handlers a block whose frame count, fade count,
  // close byte and release byte all start at 0.
  Poison(kBlock, 192, 0);
  Put32(kBlock + 160, 3);
  // The submenu counts as prepared, with a work area that has not yet asked to end; a test sets
  // the byte at kWork + 4 when it wants the close sequence.
  Put32(prepared, 1);
  Put32(work_word, kWork);
  Put8(kWork + 4, 0);
}

TEST(LauncherPassA, OpeningStepsAtFrames20And25And45) {
  struct Case {
    u32 pass_a, row;
  };
  for (const Case& k : {Case{kPassA1, 1}, Case{kPassA2, 4}}) {
    Rows rows({k.pass_a});
    StandIns s;
    LauncherServices(s, 3);
    Launched(k.pass_a == kPassA1 ? game::kScreenRecord : game::kScreenStateWord,
             k.pass_a == kPassA1 ? game::kSetUpDone : game::kSetUpWord,
             k.pass_a == kPassA1 ? game::kHubPreviewWork : game::kWorkAreaWord);
    Put32(game::kScreenState, 0);
    // The block starts with count 0, so n is the frame count that the handler finds on entry. The
    // call that finds 20 sets the screen state to 1, the one that finds 25 opens the framed
    // window, and the one that finds 45 sets the state to 2.
    for (u32 n = 0; n < 46; ++n) {
      Call(k.pass_a, {3});
      const u32 want = n < 20 ? 0 : n < 45 ? 1 : 2;
      ASSERT_EQ(Get32(game::kScreenState), want) << n;
      ASSERT_EQ(s.Calls(game::kFramedWindow).size(), n < 25 ? 0u : 1u) << n;
    }
    EXPECT_EQ(s.Calls(game::kFramedWindow)[0].Arg(0), k.row);
    EXPECT_EQ(s.Calls(game::kFramedWindow)[0].Ra(), k.pass_a + 16);
    EXPECT_EQ(Get32(kBlock + 164), 46u);
    // The count stops at 100000: the first call takes 99999 to 100000 and the second leaves it
    // there.
    Put32(kBlock + 164, 99999);
    Call(k.pass_a, {3});
    Call(k.pass_a, {3});
    EXPECT_EQ(Get32(kBlock + 164), 100000u);
  }
}

TEST(LauncherPassA, ALeaveWordAt45HoldsTheSecondOpeningStep) {
  Rows rows({kPassA1});
  StandIns s;
  LauncherServices(s, 3);
  Launched(game::kScreenRecord, game::kSetUpDone, game::kHubPreviewWork);
  // Count 45 with screen state 1 is just where the second opening step would set 2; the non-zero
  // leave word must hold it back.
  Put32(kBlock + 164, 45);
  Put32(game::kScreenState, 1);
  Put32(game::kDecided, 3);
  Call(kPassA1);
  EXPECT_EQ(Get32(game::kScreenState), 1u);
}

TEST(LauncherPassA, TheEndRequestClosesAndTheTwentiethFadeFrameReleases) {
  struct Case {
    u32 pass_a, state, prepared, work;
    i32 selection;
    u32 leave_after, cursor_after;
  };
  // With nothing chosen (-1) launcher 1 leaves 0 in the leave word and sets the cursor to 1. With
  // selection 2 it sets the leave word to 5 and keeps the cursor at 77. Launcher 2 ends with 0 and
  // cursor 4 even though its selection is also 2.
  const Case cases[] = {
      {kPassA1, game::kScreenRecord, 0x00440F74, 0x00440F78, -1, 0, 1},
      {kPassA1, game::kScreenRecord, 0x00440F74, 0x00440F78, 2, 5, 77},
      {kPassA2, game::kScreenStateWord, 0x00440FA0, 0x00440FA4, 2, 0, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.pass_a << std::dec << " " << k.selection);
    Rows rows({k.pass_a});
    StandIns s;
    LauncherServices(s, 3);
    Launched(k.state, k.prepared, k.work);
    const u32 flag = k.pass_a == kPassA1 ? 0x003F8653 : 0x003F8656;
    Put8(flag, 1);
    Put32(game::kChosen, static_cast<u32>(k.selection));
    Put32(game::kMenuCursorWord, 77);
    Put32(game::kDecided, 0);
    // Count 30 lies between the opening steps at 25 and 45, so during the next two calls the
    // screen state changes only through the test or the close sequence.
    Put32(kBlock + 164, 30);
    Put32(game::kScreenState, 0);
    Put8(kWork + 4, 1);
    Call(k.pass_a);  // the screen-state word is 0: the request waits
    EXPECT_EQ(Get8(kBlock + 176), 0u);
    // Any opening step would have made this word non-zero by now; with that, the end request still
    // pending in the work area is taken on the next call.
    Put32(game::kScreenState, 2);
    Put32(game::kMenuWordE4, 9);
    Call(k.pass_a);
    EXPECT_EQ(Get8(kBlock + 176), 1u);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 0u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get8(flag), 0u);
    // The call that runs the close sequence also counts the first fade frame.
    EXPECT_EQ(Get32(kBlock + 168), 1u);
    // Windows 10 and 11 carry the ids that the init wrote into the two layouts; only launcher 2
    // closes them here.
    if (k.pass_a == kPassA2) {
      ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
      EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 11u);
    } else {
      EXPECT_TRUE(s.Calls(game::kCloseWindows).empty());
    }
    // n is the fade count each call reaches. These 18 calls bring it from 1 to 19 with the release
    // byte still 0, and the call after the loop makes it 20 and sets the byte.
    for (u32 n = 2; n < 20; ++n) {
      Call(k.pass_a);
      ASSERT_EQ(Get8(kBlock + 177), 0u) << n;
    }
    Call(k.pass_a);
    EXPECT_EQ(Get8(kBlock + 177), 1u);
    EXPECT_EQ(Get32(kBlock + 168), 20u);
    EXPECT_EQ(Get32(game::kDecided), k.leave_after);
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.cursor_after);
  }
}

TEST(LauncherPassB, ReleasesOnlyOnceTheReleaseByteIsSet) {
  Rows rows({kPassB2});
  StandIns s;
  LauncherServices(s, 3);
  Launched(game::kScreenStateWord, game::kSetUpWord, game::kWorkAreaWord);
  // Slot 3, as recorded in the block, puts its handler words at offset 12 of both tables.
  Put32(game::kMenuScreenPassA + 12, kPassA2);
  Put32(game::kMenuScreenPassB + 12, kPassB2);
  // The snapshot spans 0x00400000 to 0x0044FFFF and the whole block, so an empty description means
  // that the handler wrote nothing there while the release byte was 0.
  const MemorySnapshot before({{0x00400000, 0x50000}, {kBlock, 192}});
  Call(kPassB2, {3});
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
  Put8(kBlock + 177, 1);
  Call(kPassB2, {3});
  ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                           game::kRepeatOff, game::kHeapFree}));
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(s.Calls(game::kRepeatOff)[i].Arg(2), kMasks[i]);
    EXPECT_EQ(s.Calls(game::kRepeatOff)[i].Ra(), kPassB2 + 16 + 8 * i);
  }
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0u);
  // The nested loop runs until this pointer is 0, so clearing it is what ends the submenu.
  EXPECT_EQ(Get32(game::kScreenStateWord), 0u);
}

// ---- the nested frame loops ----

struct Member {
  u32 loop, state, input, driver, draw;
};
// Launchers 1 and 2 share one input routine, while launcher 3 has its own; the driver and draw
// routines differ for all three.
const Member kMembers[] = {{game::kFirstLoop, game::kScreenRecord, 0x001ECF58, 0x00253CB0, 0x00253ED8},
                           {game::kSecondLoop, game::kScreenStateWord, 0x001ECF58, 0x00259EF8, 0x0025A120},
                           {game::kSubmenu1Run, game::kALayouts, 0x00268E90, 0x002656C8, 0x002658F0}};

// The driver and the vsync wait are left out because each test scripts them itself. Passing false
// for passes also leaves out the two screen passes, so that the game's own can run and call the
// handlers.
void LoopServices(StandIns& s, const Member& m, bool passes = true) {
  for (u32 a : {game::kCamera, game::kUpdatePass, game::kDrawPass, game::kTaskPass, game::kSpecialPass,
                game::kClosePass, game::kSoundTick, game::kSync, game::kDrawOffset, game::kFlushCache, game::kFlip,
                game::kSecondChain, game::kMainChain, game::kFrameStart, m.input, m.draw}) {
    s.Add(a);
  }
  if (passes) {
    s.Add(game::kScreenPassA);
    s.Add(game::kScreenPassB);
  }
}

// One whole frame is 25 calls. The state pointer is tested right after the driver, so a frame in
// which it is found 0 ends after the first three.
std::vector<u32> Cycle(const Member& m) {
  return {m.input,
          game::kCamera,
          m.driver,
          game::kScreenPassA,
          game::kUpdatePass,
          game::kDrawPass,
          game::kTaskPass,
          game::kSpecialPass,
          game::kClosePass,
          game::kScreenPassB,
          game::kSoundTick,
          game::kSync,
          game::kVsync,
          game::kDrawOffset,
          game::kFlushCache,
          game::kFlip,
          game::kSecondChain,
          game::kSync,
          m.draw,
          game::kSync,
          game::kMainChain,
          game::kSync,
          m.draw,
          game::kSync,
          game::kFrameStart};
}

TEST(SubmenuLoop, RunsWholeFramesInOrderUntilTheStatePointerIsZero) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(::testing::Message() << std::hex << m.loop);
    Rows rows({m.loop});
    StandIns s;
    LoopServices(s, m);
    // The first frame gets 0 and the second 1, so both values of the field flag are covered; the
    // flag is 1 when the wait returned 0.
    s.Add(game::kVsync, StandIns::Script({StandIns::Returns(0), StandIns::Returns(1)}));
    // The driver clears the state pointer on its third call and leaves v0 = 0x1234, v1 = 0x55.
    s.Add(m.driver, StandIns::Script({StandIns::ReturnsPair(0x1234, 0x55), StandIns::ReturnsPair(0x1234, 0x55),
                                      StandIns::Writes(m.state, {0, 0, 0, 0}, StandIns::ReturnsPair(0x1234, 0x55))}));
    Put32(m.state, kBlock);
    Put32(game::kFlipIndex, 0);
    lifted::Context ctx = NewGuestContext();
    RecordList<u32> heads;
    GuestResult r;
    {
      LoopHeads hook(ctx);
      r = CallGuest(ctx, m.loop, Returns::kWordPair);
      heads = hook.Heads();
    }
    // Two whole frames and the cut-off third make 2 * 25 + 3 = 53 calls.
    std::vector<u32> want = Cycle(m);
    const std::vector<u32> again = Cycle(m);
    want.insert(want.end(), again.begin(), again.end());
    want.insert(want.end(), {m.input, game::kCamera, m.driver});
    ASSERT_EQ(s.Order(), want);
    // The loop head is reached three times, since the third frame starts before the driver clears
    // the pointer.
    EXPECT_EQ(heads, std::vector<u32>(3, m.loop));
    // The final zero pointer is left in v1 by launcher 3's loop and in v0 by the other two; the
    // other register still holds what the driver returned.
    if (m.loop == game::kSubmenu1Run) {
      EXPECT_EQ(r.v0, 0x1234u);
      EXPECT_EQ(r.v1, 0u);
    } else {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(r.v1, 0x55u);
    }
    // Frame 1: index 0, field flag 1 (vsync 0); frame 2: index 1, field flag 0.
    const auto& offset = s.Calls(game::kDrawOffset);
    EXPECT_EQ(offset[0].Arg(0), 0x003EFAC0u);
    EXPECT_EQ(offset[1].Arg(0), 0x003EFBB0u);
    for (int f = 0; f < 2; ++f) {
      EXPECT_EQ(offset[f].Arg(1), 2048u);
      EXPECT_EQ(offset[f].Arg(2), 2048u);
      EXPECT_EQ(offset[f].Arg(3), f == 0 ? 1u : 0u);
      EXPECT_EQ(s.Calls(game::kFlip)[f].Arg(0), 0x003EFA60u);
      EXPECT_EQ(s.Calls(game::kFlip)[f].Arg(1), static_cast<u64>(f));
      // The draw routine runs twice a frame, first with 0 and then with 1, so frame f owns calls
      // 2f and 2f + 1.
      for (int d = 0; d < 2; ++d) {
        EXPECT_EQ(s.Calls(m.draw)[2 * f + d].Arg(0), static_cast<u64>(d));
        EXPECT_EQ(s.Calls(m.draw)[2 * f + d].Arg(1), f == 0 ? 1u : 0u);
      }
    }
    // The index went 0, 1, 0; the third frame ended before the flip and did not change it.
    EXPECT_EQ(Get32(game::kFlipIndex), 0u);
    for (const RecordedCall& w : s.Calls(game::kSync)) {
      EXPECT_EQ(w.Arg(0), 0u);
      EXPECT_EQ(w.Arg(1), 0u);
    }
    EXPECT_EQ(s.Calls(game::kVsync)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kFlushCache)[0].Arg(0), 0u);
    EXPECT_EQ(s.Calls(m.input)[0].Ra(), m.loop + 16);
    // The 25 calls sit 8 bytes apart, and the first returns to loop + 16, so the last returns to
    // 16 + 8 * 24 = 208, which is 8 * 25 + 8.
    EXPECT_EQ(s.Calls(game::kFrameStart)[0].Ra(), m.loop + 8 * 25 + 8);
  }
}

TEST(SubmenuLoop, AnIndexOtherThanOneSelectsBuffer0AndIsReplacedByOneMinusIt) {
  const Member& m = kMembers[0];
  Rows rows({m.loop});
  StandIns s;
  LoopServices(s, m);
  s.Add(game::kVsync, StandIns::Returns(1));
  // The second driver call clears the pointer, so exactly one whole frame reaches the flip.
  s.Add(m.driver, StandIns::Script({StandIns::Returns(0), StandIns::Writes(m.state, {0, 0, 0, 0})}));
  Put32(m.state, kBlock);
  // With 7 the buffer choice falls to buffer 0 because only 1 selects the other one, the flip
  // still receives the raw 7, and the new index is 1 - 7 = -6.
  Put32(game::kFlipIndex, 7);
  Call(m.loop);
  EXPECT_EQ(s.Calls(game::kDrawOffset)[0].Arg(0), 0x003EFAC0u);
  EXPECT_EQ(s.Calls(game::kFlip)[0].Arg(1), 7u);
  EXPECT_EQ(static_cast<i32>(Get32(game::kFlipIndex)), -6);
}

// Launcher 1 launched and run by its nested loop: the game's own screen passes call its handlers;
// the driver prepares the submenu on its first frame and asks to end on its second.
TEST(SubmenuLoop, LauncherOneRunsItsSubmenuToTheEndOfItsFade) {
  const Member& m = kMembers[0];
  // The screen passes and the slot search run as the game's own code here, so the handlers are
  // reached through the table words that the init stored.
  Rows rows({game::kFirstLaunch, kInit1, kPassA1, kPassB1, m.loop, game::kScreenPassA, game::kScreenPassB,
             game::kScreenSlot});
  StandIns s;
  LoopServices(s, m, false);
  for (u32 a :
       {game::kRepeatOff, game::kRepeatOn, game::kHeapFree, game::kFramedWindow, game::kCloseWindows, game::kVsync})
    s.Add(a);
  s.Add(game::kAllocate, StandIns::Returns(kBlock));
  u32 frames = 0;
  s.Add(m.driver, [&frames](lifted::Context&) {
    ++frames;
    Put32(game::kSetUpDone, 1);
    Put32(game::kHubPreviewWork, kWork);
    // From the second frame on the request stays set, as nothing in the driver takes it back.
    if (frames == 2) Put8(kWork + 4, 1);
  });
  Put32(game::kChosen, 0xFFFFFFFF);
  // A state of 0 makes the request of frame 2 wait until the opening step at count 20 sets the
  // word.
  Put32(game::kScreenState, 0);
  Call(game::kFirstLaunch);
  EXPECT_EQ(Get8(0x003F8653), 1u);
  Call(m.loop);
  // The request waits for the screen-state word, which the pass-A call that sees frame_count 20
  // sets; that call runs the close sequence and counts the first of the 20 fade frames.
  EXPECT_EQ(frames, 20u + 19u + 1u + 1u);
  // In frame 40 pass A sets the release byte and pass B frees the block, and the sound tick still
  // follows. The 41st driver call then finds the pointer 0, so no further tick comes.
  EXPECT_EQ(s.Calls(game::kSoundTick).size(), 40u);
  EXPECT_EQ(Get32(game::kScreenRecord), 0u);
  for (u32 slot = 0; slot < 10; ++slot) {
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * slot), 0u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * slot), 0u);
  }
  // Pass A runs 19 more times after the close sequence at count 20, yet the window of the opening
  // step at count 25 is not opened.
  EXPECT_TRUE(s.Calls(game::kFramedWindow).empty());
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 1u);
  EXPECT_EQ(Get8(0x003F8653), 0u);
  EXPECT_EQ(s.Calls(game::kRepeatOff).size(), 6u);
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kBlock);
}

}  // namespace
