// Tests of the options screen's per-frame update (generated/guest/lifted_017/0025e770.cpp),
// frame by frame over pad words on a poisoned state record and option record, with the four
// switch tables laid in guest memory with the game's case addresses of each kind, and recording
// stand-ins: the element animators (state 0 becomes 1, the rest byte set by the test), a model
// of the easing, the sounds, the key repeat, the sound driver's command and the window close.
// The option bytes are checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_017/0024e498_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Addresses in the record are laid edge to edge: six items of 160 bytes end at slider A, the pairs
// end at the frame element, and that ends at the glow floats. The last glow word ends at 0x4D88,
// inside the 0x4E00 bytes that are poisoned.
constexpr u32 kW = 0x01000000, kStateBytes = 0x4E00;

constexpr u64 kUp = 0x10, kRight = 0x20, kDown = 0x40, kLeft = 0x80, kConfirmBit = 0x20000000, kCancelBit = 0x40000000;

// Item numbers count from 0, while the cursor in Screen counts from 1, so cursor 4 is Item(3).
u32 Item(u32 i) { return kW + 0x4330 + 160 * i; }
constexpr u32 kFrameElement = kW + 0x4CD0, kSliderA = kW + 0x46F0, kSliderB = kW + 0x4760;
// A pair is two 160-byte elements, the second at Pair(kind) + 160. A kind other than 9, 10 or 11
// falls through to kind 13's address, so call this only for the four kinds that have pairs.
u32 Pair(u32 kind) { return kW + (kind == 9 ? 0x47D0 : kind == 10 ? 0x4910 : kind == 11 ? 0x4A50 : 0x4B90); }
u32 Glow(u32 i) { return kW + 0x4D70 + 4 * i; }

// The four switch tables, each word the game's case of that kind.
void PutTables() {
  // Slot i serves kind 7 + i, so the seven words cover kinds 7 to 13. In the table at 0x00437E60,
  // kinds 9, 10, 11 and 13 share one case, which is why the input test expects the same toggle
  // from all four.
  PutJumpTable(0x00437E40, {0x260434, 0x26044C, 0x260464, 0x260490, 0x2604C0, 0x260518, 0x2604F0});
  PutJumpTable(0x00437E60, {0x260718, 0x26079C, 0x260804, 0x260804, 0x260804, 0x2608B8, 0x260804});
  PutJumpTable(0x00437E80, {0x2609D8, 0x2609F0, 0x260A14, 0x260A98, 0x260B20, 0x260C28, 0x260BA8});
  PutJumpTable(0x00437EA0, {0x260D64, 0x260D78, 0x260D94, 0x260DD0, 0x260E08, 0x260E68, 0x260E38});
}

// The defaults describe an open, unlocked screen that is not closing, with the cursor on the first
// item. A test changes just the fields its case is about and then calls PutScreen.
struct Screen {
  std::vector<u8> kinds = {7, 8, 9, 10, 11, 12};
  // Zero means the screen is not closing; a non-zero value sends the update down the closing path,
  // where input is ignored.
  u8 close_timer = 0;
  // Zero here makes a finished close return 1, while a non-zero code is returned as it is.
  u8 exit_code = 0;
  // Cancel is accepted from 16 on, so the default of 100 never holds it back.
  u32 open_timer = 100;
  i16 cursor = 1;
  u8 locked = 0;
  // Set, this makes the update choose the key repeat for the cursor's item even when no direction
  // is pressed.
  u8 moved = 0;
  u8 state = 1;  // every element's state byte
  // Bytes 0 to 4 belong to kinds 7 to 11 in that order. Kind 13 keeps its byte elsewhere, in
  // setting13.
  std::vector<u8> options = {50, 60, 0, 1, 2};
  u8 setting13 = 0;
};

// Call this before any single-byte override in a test, since it rewrites the fields, elements,
// glows and option bytes. It does not restore the poison, so bytes outside those it names keep
// what an earlier frame left.
void PutScreen(const Screen& s) {
  // Slots past the last item hold 0xEE, which has no case in the tables, so a loop that ran past
  // the item count would not find a plausible kind there.
  for (u32 i = 0; i < 6; ++i) Put8(kW + 0x4327 + i, i < s.kinds.size() ? s.kinds[i] : 0xEE);
  Put32(game::kItemCount, static_cast<u32>(s.kinds.size()));
  // Byte 0 is the value a frame returns while the screen stays up, hence the 0x5E in the expected
  // results. The cursor is stored twice, from 0 at 0x4320 and from 1 at 0x4322, and the two must
  // agree.
  PutRecord(kW, {U8(0, 0x5E), U8(3, s.close_timer), U8(0x10, s.exit_code), U32(0x18, s.open_timer),
                 U16(0x4320, static_cast<u16>(s.cursor - 1)), U16(0x4322, static_cast<u16>(s.cursor)), U8(0x4324, 0),
                 U8(0x4325, s.locked), U8(0x4326, s.moved)});
  std::vector<u32> elements = {kFrameElement};
  // All six items are laid whatever the item count, so a test can check that those beyond the
  // count stay untouched.
  for (u32 i = 0; i < 6; ++i) elements.push_back(Item(i));
  for (u32 kind : {9u, 10u, 11u, 13u}) {
    elements.push_back(Pair(kind));
    elements.push_back(Pair(kind) + 160);
  }
  // The 9 in the start delay and the 7 in the lit byte are values the update does not write, so a
  // 0 or 1 found there afterwards proves a write.
  for (u32 e : elements) PutRecord(e, {U8(0x20, s.state), U8(0x21, 3), U8(0x22, 0), U8(0x23, 9), U8(0x2C, 7)});
  // Byte 0x31 is left out on purpose and keeps the poison 0x3C, which the close test reads back
  // between the two bytes that change.
  for (u32 e : {kSliderA, kSliderB}) PutRecord(e, {U8(0x30, s.state), U8(0x32, 9), U32(0x34, 0x77)});
  for (u32 i = 0; i < 6; ++i) PutF32(Glow(i), 0.0f);
  PutBytes(game::kProgress + 0x200, s.options);
  Put8(game::kProgress + 0x60, s.setting13);
}

class OptionsUpdate : public testing::Test {
 protected:
  // The state record and the option record get different fill bytes, so a stray copy between them
  // would show. The pad word starts at 0, which gives a test no input unless it sets some, and the
  // tables are laid anew because one test overwrites them.
  void SetUp() override {
    Poison(kW, kStateBytes, 0x3C);
    Poison(game::kProgress, 0x290, 0x3D);
    Put32(game::kWorkWord, kW);
    Put32(game::kRecordWord, game::kProgress);
    Put64(game::kMenuPadWord, 0);
    PutTables();
  }
  // The stand-ins; the animator leaves every element's rest byte at rest.
  void AddStandIns(StandIns& s, u8 rest = 3) {
    // States other than 0 pass through unchanged, so a test's chosen state survives the frame. The
    // rest byte is captured by value because the callback runs after AddStandIns has returned.
    s.Add(game::kAnimate, [rest](Context& c) {
      const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
      if (Get8(e + 0x20) == 0) Put8(e + 0x20, 1);
      Put8(e + 0x21, rest);
    });
    s.Add(game::kMoveToward, panel::MoveToward);
    for (u32 a : {game::kSpriteAnimate, game::kSound, game::kSetKeyRepeat, game::kSoundCommand, game::kCloseWindows})
      s.Add(a);
  }
  Rows rows_{game::kOptionsScreenUpdate};
};

// Returns the sound numbers in call order and checks on the way that each call's second argument
// is 127.
std::vector<u64> Sounds(const StandIns& s) {
  std::vector<u64> out;
  for (const RecordedCall& call : s.Calls(game::kSound)) {
    EXPECT_EQ(call.Arg(1), 127u);
    out.push_back(call.Arg(0));
  }
  return out;
}

std::vector<u32> Args0(const StandIns& s, u32 address) {
  std::vector<u32> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(static_cast<u32>(call.Arg(0)));
  return out;
}

u32 Result() { return static_cast<u32>(Call(game::kOptionsScreenUpdate, {}, Returns::kWord).v0); }

TEST_F(OptionsUpdate, ClosingFramesAnimateEverythingAndEndWithTheExitCode) {
  struct Case {
    u8 timer, exit_code, state, rest;
    u32 result;
    u8 timer_after;
  };
  // A close ends once the timer reaches 16 and the elements are in state 2 with a non-zero rest
  // byte. Timer 14 becomes 15 and the screen stays; 15 becomes 16 and it ends. At 255 the timer
  // holds instead of wrapping to 0, and at 40 either a rest byte of 0 or state 1 keeps the screen
  // up.
  const std::vector<Case> cases = {
      {15, 0, 2, 1, 1, 16},   {15, 6, 2, 1, 6, 16},    {14, 6, 2, 1, 0x5E, 15},
      {255, 0, 2, 1, 1, 255}, {40, 0, 2, 0, 0x5E, 41}, {40, 0, 1, 1, 0x5E, 41},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "timer " << int{k.timer} << " state " << int{k.state});
    Screen screen;
    // Kind 3 lies outside the tables: its own item is still animated, but it brings no slider or
    // pair.
    screen.kinds = {7, 13, 12, 9, 3};
    screen.close_timer = k.timer;
    screen.exit_code = k.exit_code;
    screen.state = k.state;
    PutScreen(screen);
    for (u32 i = 0; i < 5; ++i) PutF32(Glow(i), 20.0f);
    // These buttons would move the cursor, confirm or cancel on an open screen; the empty sound
    // list below shows that a closing frame ignores them.
    Put64(game::kMenuPadWord, kCancelBit | kConfirmBit | kUp);
    StandIns s;
    AddStandIns(s, k.rest);
    EXPECT_EQ(Result(), k.result);
    EXPECT_EQ(Get8(kW + 3), k.timer_after);
    // Order matters here: each item is followed by its own pair, and the frame element comes last.
    EXPECT_EQ(Args0(s, game::kAnimate), (std::vector<u32>{Item(0), Item(1), Pair(13), Pair(13) + 160, Item(2), Item(3),
                                                    Pair(9), Pair(9) + 160, Item(4), kFrameElement}));
    EXPECT_EQ(Args0(s, game::kSpriteAnimate), std::vector<u32>{kSliderA});
    EXPECT_EQ(Args0(s, game::kMoveToward), (std::vector<u32>{Glow(0), Glow(1), Glow(2), Glow(3), Glow(4)}));
    for (const RecordedCall& call : s.Calls(game::kMoveToward)) {
      EXPECT_EQ(Float(call.fpr[0]), 0.0f);
      EXPECT_EQ(Float(call.fpr[1]), 16.0f);
    }
    // One step of 16 from 20 toward 0 leaves 4.
    EXPECT_EQ(GetF32(Glow(0)), 4.0f);
    EXPECT_TRUE(s.Calls(game::kSound).empty());
    EXPECT_EQ(Get8(kSliderA + 0x30), k.state) << "values and states are not touched while closing";
  }
}

TEST_F(OptionsUpdate, TheCursorMovesWithWrapAndSetsTheKeyRepeatOfItsItem) {
  struct Case {
    std::vector<u8> kinds;
    i16 from;
    u64 pad;
    u8 moved;
    i16 to;
    size_t sounds;
    bool fast;  // key repeat 20, 1 (a slider) or the defaults
    bool repeat;
  };
  // Up from 1 wraps to 3 and down from 3 wraps to 1. Up and down together go 2, 1, 2, giving two
  // sounds but one setting of the key repeat, for the item finally reached. A single item wraps
  // onto itself and still sounds. In the last row the moved flag alone sets the repeat, silently.
  const std::vector<Case> cases = {
      {{9, 7, 12}, 1, kUp, 0, 3, 1, false, true},  {{9, 7, 12}, 3, kDown, 0, 1, 1, false, true},
      {{9, 7, 12}, 1, kDown, 0, 2, 1, true, true}, {{9, 7, 8}, 2, kUp | kDown, 0, 2, 2, true, true},
      {{12}, 1, kUp, 0, 1, 1, false, true},        {{9, 8}, 1, 0, 0, 1, 0, false, false},
      {{9, 8}, 2, 0, 1, 2, 0, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << k.from << " pad " << k.pad);
    Screen screen;
    screen.kinds = k.kinds;
    screen.cursor = k.from;
    screen.moved = k.moved;
    PutScreen(screen);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Result(), 0x5Eu);
    EXPECT_EQ(Sounds(s), std::vector<u64>(k.sounds, 1001));
    EXPECT_EQ(static_cast<i16>(Get16(kW + 0x4322)), k.to);
    EXPECT_EQ(static_cast<i16>(Get16(kW + 0x4320)), k.to - 1);
    // The flag is cleared in the same frame that sets the repeat, so the repeat is not set again
    // on the next frame.
    EXPECT_EQ(Get8(kW + 0x4326), 0u);
    std::vector<std::vector<u64>> repeats;
    for (const RecordedCall& call : s.Calls(game::kSetKeyRepeat)) {
      repeats.push_back({call.Arg(0), call.Arg(1), call.Arg(2)});
    }
    // This is -1 sign-extended to the full 64-bit register, the form in which the recorded
    // arguments are compared.
    const u64 m1 = 0xFFFFFFFFFFFFFFFFull;
    const std::vector<std::vector<u64>> expected = !k.repeat ? std::vector<std::vector<u64>>{}
                                                   : k.fast  ? std::vector<std::vector<u64>>{{4, 20, 1}, {8, 20, 1}}
                                                             : std::vector<std::vector<u64>>{{4, m1, m1}, {8, m1, m1}};
    EXPECT_EQ(repeats, expected);
  }
}

TEST_F(OptionsUpdate, TheItemUnderTheCursorTakesTheInput) {
  struct Case {
    std::vector<u8> kinds;
    i16 cursor;
    u64 pad;
    std::vector<u8> options;
    u8 setting13;
    std::vector<u8> options_after;
    u8 setting13_after;
    std::vector<u64> sounds;
    std::vector<u64> command;  // a2 of the driver's volume command, when sent
  };
  // Kind 7 stays within 1 to 127 when pressed and sounds even at a limit; confirm acts like right,
  // so left with confirm takes 1 to 1 and then 2. Its command is sent once a frame, even without
  // input, as value x 129: 50 gives 6450 and 127 gives 16383. Choice kinds flip once however many
  // buttons are down, and any non-zero byte becomes 0.
  const std::vector<Case> cases = {
      {{7}, 1, kLeft, {1, 5, 0, 0, 0}, 0, {1, 5, 0, 0, 0}, 0, {1012}, {129}},
      {{7}, 1, kRight, {127, 5, 0, 0, 0}, 0, {127, 5, 0, 0, 0}, 0, {1012}, {16383}},
      {{7}, 1, kLeft | kRight, {50, 5, 0, 0, 0}, 0, {50, 5, 0, 0, 0}, 0, {1012, 1012}, {6450}},
      {{7}, 1, kLeft | kConfirmBit, {1, 5, 0, 0, 0}, 0, {2, 5, 0, 0, 0}, 0, {1012, 1012}, {258}},
      {{7}, 1, 0, {0, 5, 0, 0, 0}, 0, {0, 5, 0, 0, 0}, 0, {}, {0}},
      {{9, 8}, 2, kRight, {3, 0, 0, 0, 0}, 0, {3, 1, 0, 0, 0}, 0, {1012}, {}},
      {{9, 8}, 2, kLeft, {3, 200, 0, 0, 0}, 0, {3, 199, 0, 0, 0}, 0, {1012}, {}},
      {{9}, 1, kLeft | kRight | kConfirmBit, {1, 1, 2, 0, 0}, 0, {1, 1, 0, 0, 0}, 0, {1001}, {}},
      {{8, 10}, 2, kConfirmBit, {1, 1, 0, 0, 0}, 0, {1, 1, 0, 1, 0}, 0, {1001}, {}},
      {{11}, 1, kRight, {1, 1, 0, 0, 0}, 0, {1, 1, 0, 0, 1}, 0, {1001}, {}},
      {{13}, 1, kLeft, {1, 1, 0, 0, 0}, 5, {1, 1, 0, 0, 0}, 0, {1001}, {}},
      {{12}, 1, kLeft | kRight, {1, 1, 1, 1, 1}, 0, {1, 1, 1, 1, 1}, 0, {}, {}},
      {{14}, 1, kLeft | kRight | kConfirmBit, {1, 1, 1, 1, 1}, 0, {1, 1, 1, 1, 1}, 0, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int{k.kinds[static_cast<size_t>(k.cursor - 1)]} << " pad "
                                      << k.pad);
    Screen screen;
    screen.kinds = k.kinds;
    screen.cursor = k.cursor;
    screen.options = k.options;
    screen.setting13 = k.setting13;
    PutScreen(screen);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Result(), 0x5Eu);
    EXPECT_EQ(GetBytes(game::kProgress + 0x200, 5), k.options_after);
    // The four bytes after the options must still hold the poison, which catches a write past the
    // fifth option.
    EXPECT_EQ(GetBytes(game::kProgress + 0x205, 4), std::vector<u8>(4, 0x3D));
    EXPECT_EQ(Get8(game::kProgress + 0x60), k.setting13_after);
    EXPECT_EQ(Sounds(s), k.sounds);
    std::vector<u64> command;
    for (const RecordedCall& call : s.Calls(game::kSoundCommand)) {
      EXPECT_EQ(call.Arg(0), 1u);
      EXPECT_EQ(call.Arg(1), 0x30u);
      command.push_back(call.Arg(2));
    }
    EXPECT_EQ(command, k.command);
    EXPECT_EQ(Get8(kW + 3), 0u);
  }
}

TEST_F(OptionsUpdate, ExitAndCancelStartTheClose) {
  struct Case {
    std::vector<u8> kinds;
    u64 pad;
    u32 open_timer;
    u8 locked;
    bool closes;
    u8 exit_code;
    std::vector<u64> sounds;
  };
  // Confirm on kind 12 closes with code 6 even at open timer 0, and wins when cancel is down too.
  // Cancel needs an open timer of at least 16 and leaves the code 0. A locked screen ignores
  // confirm but still obeys cancel, as the last row shows.
  const std::vector<Case> cases = {
      {{12, 11, 7, 3}, kConfirmBit, 0, 0, true, 6, {1002}},
      {{12, 11, 7, 3}, kConfirmBit | kCancelBit, 100, 0, true, 6, {1002}},
      {{12, 11, 7, 3}, kCancelBit, 15, 0, false, 0, {}},
      {{12, 11, 7, 3}, kCancelBit, 16, 0, true, 0, {1003}},
      {{12, 11, 7, 3}, kCancelBit | kConfirmBit, 16, 1, true, 0, {1003}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "pad " << k.pad << " open " << k.open_timer);
    Screen screen;
    screen.kinds = k.kinds;
    screen.open_timer = k.open_timer;
    screen.locked = k.locked;
    PutScreen(screen);
    // PutScreen has just written 0 here, so a distinct value is needed to show that closing leaves
    // the byte alone.
    Put8(kW + 0x4324, 0x42);
    Put64(game::kMenuPadWord, k.pad);
    StandIns s;
    AddStandIns(s);
    EXPECT_EQ(Result(), 0x5Eu);
    EXPECT_EQ(Sounds(s), k.sounds);
    EXPECT_EQ(Get8(kW + 0x10), k.exit_code);
    if (!k.closes) {
      EXPECT_EQ(Get8(kW + 3), 0u);
      EXPECT_TRUE(s.Calls(game::kCloseWindows).empty());
      continue;
    }
    // The frame that starts the close already sets the timer to 1, which puts the next frame on
    // the closing path.
    EXPECT_EQ(Get8(kW + 3), 1u);
    ASSERT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
    EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(0), 10u);
    EXPECT_EQ(s.Calls(game::kCloseWindows)[0].Arg(1), 10u);
    EXPECT_TRUE(s.Calls(game::kAnimate).empty()) << "no item loop on the close-start frame";
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(Get8(Item(i) + 0x20), 2u) << i;
      EXPECT_EQ(Get8(Item(i) + 0x23), 0u) << i;
    }
    EXPECT_EQ(Get8(Item(4) + 0x20), 1u) << "only N items";
    // Kind 11 runs on into kind 13's pair; kind 7's slider; the others are left alone.
    for (u32 kind : {11u, 13u}) {
      for (u32 e : {Pair(kind), Pair(kind) + 160}) {
        EXPECT_EQ(Get8(e + 0x20), 2u) << kind;
        EXPECT_EQ(Get8(e + 0x23), 0u) << kind;
      }
    }
    for (u32 kind : {9u, 10u}) EXPECT_EQ(Get8(Pair(kind) + 0x20), 1u) << kind;
    // The three bytes are the state, now 2, an untouched poison byte, and the start delay, cleared
    // from 9.
    EXPECT_EQ(GetBytes(kSliderA + 0x30, 3), (std::vector<u8>{2, 0x3C, 0}));
    EXPECT_EQ(Get8(kSliderB + 0x30), 1u);
    EXPECT_EQ(Get8(kFrameElement + 0x20), 2u);
    EXPECT_EQ(Get8(kFrameElement + 0x23), 9u) << "the frame's start delay is left";
    EXPECT_EQ(Get8(kW + 0x4325), k.locked) << "inputLocked is not written";
    EXPECT_EQ(Get8(kW + 0x4324), 0x42u) << "openedFlag is not written";
  }
}

TEST_F(OptionsUpdate, TheItemLoopShowsTheValuesAndTheChosenChoices) {
  Screen screen;
  screen.kinds = {7, 8, 9, 10, 11, 13};
  screen.cursor = 4;  // kind 10
  // 200 checks that a slider's value is widened without a sign, and 0 that a stored value below
  // the pressed minimum of 1 is shown as it is. The 2 and 0xFF check that the choices test for
  // non-zero and not for 1.
  screen.options = {0, 200, 2, 0, 0xFF};
  screen.setting13 = 0;
  screen.locked = 1;
  PutScreen(screen);
  // Both presets must follow PutScreen, which zeroes these bytes. Their values 3 and 2 differ from
  // the 1 that starts a highlight, so a restart would be seen.
  Put8(Pair(10) + 160 + 0x22, 3);  // a running pulse on the chosen element is kept
  Put8(Item(3) + 0x22, 2);
  StandIns s;
  AddStandIns(s);
  EXPECT_EQ(Result(), 0x5Eu);
  EXPECT_EQ(Get32(kSliderA + 0x34), 0u);
  EXPECT_EQ(Get32(kSliderB + 0x34), 200u);
  EXPECT_EQ(Args0(s, game::kSpriteAnimate), (std::vector<u32>{kSliderA, kSliderB}));
  struct Expect {
    u32 kind;
    u8 first_highlight, second_highlight, lit;
  };
  // 9: byte 2 chooses the second; 10: byte 0 chooses the second (kept at 3); 11: byte 0xFF
  // chooses the first; 13: byte 0 chooses the first. Only kind 10 is the cursor's.
  for (const Expect& e : {Expect{9, 0, 1, 0}, Expect{10, 0, 3, 1}, Expect{11, 1, 0, 0}, Expect{13, 1, 0, 0}}) {
    SCOPED_TRACE(e.kind);
    EXPECT_EQ(Get8(Pair(e.kind) + 0x22), e.first_highlight);
    EXPECT_EQ(Get8(Pair(e.kind) + 160 + 0x22), e.second_highlight);
    EXPECT_EQ(Get8(Pair(e.kind) + 0x2C), e.lit);
    EXPECT_EQ(Get8(Pair(e.kind) + 160 + 0x2C), e.lit);
  }
  // Item 3 is under the cursor and keeps its running 2, while the other items are held at 0.
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get8(Item(i) + 0x22), i == 3 ? 2u : 0u) << i;
  EXPECT_EQ(Args0(s, game::kAnimate),
            (std::vector<u32>{Item(0), Item(1), Item(2), Pair(9), Pair(9) + 160, Item(3), Pair(10), Pair(10) + 160,
                              Item(4), Pair(11), Pair(11) + 160, Item(5), Pair(13), Pair(13) + 160, kFrameElement}));
  EXPECT_TRUE(s.Calls(game::kSound).empty()) << "locked";
}

TEST_F(OptionsUpdate, TheOpeningTestUnlocksAndTheGlowFollowsTheCursor) {
  struct Case {
    u8 rest;
    u8 frame_state;
    i16 cursor;
    u8 locked_after, opened_after;
    std::vector<float> glows;
  };
  // Unlocking needs rest byte 3 on the elements and state 1 on the frame; otherwise the lock, the
  // opened byte and the glows stay as they were. The glow moves in the unlocking frame itself: 20
  // falls to 4, and 120 rises to 128, where it is capped. With cursor 9 no item matches, so 120
  // falls to 104.
  const std::vector<Case> cases = {
      {3, 1, 2, 0, 1, {4.0f, 128.0f, 0.0f}},
      {0, 1, 2, 1, 0x42, {20.0f, 120.0f, 0.0f}},
      {3, 2, 2, 1, 0x42, {20.0f, 120.0f, 0.0f}},
      {3, 1, 9, 0, 1, {4.0f, 104.0f, 0.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "rest " << int{k.rest} << " cursor " << k.cursor);
    Screen screen;
    screen.kinds = {12, 12, 12};
    screen.cursor = 2;
    screen.locked = 1;
    PutScreen(screen);
    // Just the copy that counts from 0 is changed, and the one at 0x4322 stays 2, which shows that
    // the glow follows 0x4320.
    Put16(kW + 0x4320, static_cast<u16>(k.cursor - 1));
    Put8(kW + 0x4324, 0x42);
    PutF32(Glow(0), 20.0f);
    PutF32(Glow(1), 120.0f);
    Put8(kFrameElement + 0x20, k.frame_state);
    StandIns s;
    AddStandIns(s, k.rest);
    EXPECT_EQ(Result(), 0x5Eu);
    EXPECT_EQ(Get8(kW + 0x4325), k.locked_after);
    EXPECT_EQ(Get8(kW + 0x4324), k.opened_after);
    EXPECT_EQ((std::vector<float>{GetF32(Glow(0)), GetF32(Glow(1)), GetF32(Glow(2))}), k.glows);
  }
  // No items: the frame element alone decides.
  Screen screen;
  screen.kinds = {};
  screen.locked = 1;
  PutScreen(screen);
  StandIns s;
  AddStandIns(s);
  EXPECT_EQ(Result(), 0x5Eu);
  EXPECT_EQ(Get8(kW + 0x4325), 0u);
  EXPECT_EQ(Args0(s, game::kAnimate), std::vector<u32>{kFrameElement});
}

TEST_F(OptionsUpdate, TableWordsOutsideTheRoutineAndAtItsLastSlotLeaveIt) {
  Screen screen;
  // Kind 9 reads slot 2, the third word of the table, so the two words before it can be 0.
  screen.kinds = {9};
  // Locking keeps the frame from switching on the input first, so the item loop's table is the one
  // that decides.
  screen.locked = 1;
  std::vector<std::string> slips;
  {
    PutScreen(screen);
    // The target is registered as a recorded routine below, so the jump out of the update is
    // caught as a call together with its registers.
    PutJumpTable(0x00437E80, {0, 0, 0x00300000});
    StandIns s;
    AddStandIns(s);
    s.Add(0x00300000);
    Context ctx = NewGuestContext();
    CallGuestChecked(ctx, game::kOptionsScreenUpdate, Returns::kNothing, &slips);
    ASSERT_EQ(s.Calls(0x00300000).size(), 1u);
    const RecordedCall& jump = s.Calls(0x00300000)[0];
    EXPECT_EQ(jump.gpr[lifted::kA0], 0x00300000u);
    // This is the slot's address: 0x00437E80 + 4 x 2.
    EXPECT_EQ(jump.gpr[lifted::kV1], 0x00437E88u);
    EXPECT_EQ(jump.gpr[lifted::kFp], kFrameElement);
    EXPECT_EQ(jump.gpr[lifted::kS6], game::kProgress + 0x200);
    // The stack pointer is still 0xA0 below its entry value, as the jump leaves before the
    // epilogue gives the frame back.
    EXPECT_EQ(jump.Sp() + 0xA0, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
  }

  // The first call has changed the record, so the same screen is laid again before the second.
  PutScreen(screen);
  // The word now names the routine's last instruction. It gives back the 0xA0 bytes of stack, and
  // control then runs on to 0x00260ED4 with the stack pointer at its entry value.
  PutJumpTable(0x00437E80, {0, 0, 0x00260ED0});
  StandIns t;
  AddStandIns(t);
  t.Add(0x00260ED4);
  Context second = NewGuestContext();
  CallGuestChecked(second, game::kOptionsScreenUpdate, Returns::kNothing, &slips);
  ASSERT_EQ(t.Calls(0x00260ED4).size(), 1u);
  EXPECT_EQ(t.Calls(0x00260ED4)[0].Sp(), static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
}

TEST_F(OptionsUpdate, EachStretchIsChargedOnArrivalAndAStoppedFrameLeavesWhatOneRunLeaves) {
  // A locked frame with no items: entry, cursor block (locked), cancel test, loop head, opening
  // test, return and epilogue.
  RecordList<u32> heads;
  {
    Screen screen;
    screen.kinds = {};
    screen.locked = 1;
    PutScreen(screen);
    StandIns s;
    AddStandIns(s);
    Context ctx = NewGuestContext();
    LoopHeads recorded(ctx);
    CallGuest(ctx, game::kOptionsScreenUpdate, Returns::kWord);
    // The list is copied out because the recorder ends with this block.
    heads = recorded.Heads();
  }
  std::vector<u32> expected;
  // Adds each instruction address from the first up to, but not including, the second: 0x260360 to
  // 0x2603A4 gives 17 entries.
  const auto stretch = [&](u32 from, u32 to) {
    for (u32 a = from; a < to; a += 4) expected.push_back(a);
  };
  stretch(0x260360, 0x2603A4);
  stretch(0x2605B8, 0x2606E4);
  stretch(0x2608E8, 0x2608EC);
  stretch(0x2608EC, 0x260924);
  stretch(0x260924, 0x260938);
  stretch(0x260C3C, 0x260CFC);
  stretch(0x260E9C, 0x260EA4);
  stretch(0x260EA4, 0x260EA8);
  stretch(0x260EA8, 0x260ED0);
  EXPECT_EQ(heads, expected);

  // The sweep calls this repeatedly, so it must rebuild all it depends on: poison, screen, pad
  // word and recorders. Anything carried over from an earlier run would make the results differ
  // for the wrong reason.
  const auto run = [this](Context& c) {
    Poison(kW, kStateBytes, 0x3C);
    Screen frame;
    frame.kinds = {7, 9, 13};
    frame.cursor = 2;
    frame.moved = 1;
    PutScreen(frame);
    // Down takes the cursor from item 2 to item 3, so the frame goes through a move as well as a
    // press of right.
    Put64(game::kMenuPadWord, kRight | kDown);
    StandIns stand_ins;
    AddStandIns(stand_ins);
    const GuestResult r = CallGuest(c, game::kOptionsScreenUpdate, Returns::kWord);
    // The text gathers the result, the five options, the cursor, kind 13's first highlight and the
    // order of the calls, so that two runs can be compared as one string.
    std::string out = std::to_string(r.v0);
    for (u32 b : GetBytes(game::kProgress + 0x200, 5)) out += " " + std::to_string(b);
    out += " " + std::to_string(Get16(kW + 0x4322)) + " " + std::to_string(Get8(Pair(13) + 0x22));
    for (u32 a : stand_ins.Order()) out += " " + std::to_string(a);
    return out;
  };
  EXPECT_FALSE(BudgetSweep(run).empty());
}

}  // namespace
