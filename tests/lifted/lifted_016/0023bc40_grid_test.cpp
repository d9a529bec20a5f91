// Tests of the character grid (generated/guest/lifted_016/0023bc40.cpp): the two-byte code
// advance over a table of worked cases, the constructor against a recording stand-in of the key
// constructor (with the real bounded string copy and code advance), the row slide, the step
// routine state by state over hand-laid grids and keys, and a grid among its real keys and their
// children walked frame by frame as the submenu layer pass steps pool 0.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA3;

constexpr u32 kSlide = 0x0023E360;
// The 48 key cells take 0x3000 bytes from kKeys and end at 0x01C04000, clear of the string and the
// cursor. The tests also place children at 0x100000 steps above a key, beyond all of these.
constexpr u32 kGrid = 0x01C00000, kKeys = 0x01C01000, kString = 0x01C20000, kCursor = 0x01C30000;

u32 KeyAt(u32 i) { return kKeys + 256 * i; }

// The cases cover the jumps as well as the plain step: 0x7E goes to 0x80, a trail of 0xFC carries
// into the lead and restarts at 0x40, and a lead of 0xFF wraps to 0. A trail of 0xFF wraps without
// a carry.
TEST(CodeAdvance, FollowsTheTrailByteTable) {
  Rows rows({game::kCodeAdvance});
  struct Case {
    u16 from, to;
  };
  for (const Case& k : {Case{0x837E, 0x8380}, Case{0x82FC, 0x8340}, Case{0x839E, 0x839F}, Case{0x829E, 0x82A0},
                        Case{0x8754, 0x8755}, Case{0x839F, 0x83A0}, Case{0xFFFC, 0x0040}, Case{0x83FF, 0x8300},
                        Case{0x827D, 0x827E}}) {
    // The code is stored lead byte first and at an odd address, so it has to be handled byte by
    // byte. The 0x11 and 0x22 around it show a write that strays.
    PutBytes(kString, {0x11, static_cast<u8>(k.from >> 8), static_cast<u8>(k.from), 0x22});
    Call(game::kCodeAdvance, {kString + 1});
    EXPECT_EQ(GetBytes(kString, 4), (std::vector<u8>{0x11, static_cast<u8>(k.to >> 8), static_cast<u8>(k.to), 0x22}))
        << std::hex << k.from;
  }
}

// The constructor with the key constructor stood in for: each key made is a cell of kKeys.
class GridMake : public testing::Test {
 protected:
  // The fills are chosen for the checks: 0x01 makes each key's byte +3 nonzero, so a hidden key is
  // one the constructor wrote, and 0xEE marks key slots it left alone.
  void SetUp() override {
    Poison(kGrid, 256, 0xEE);
    for (u32 i = 0; i < 48; ++i) Poison(KeyAt(i), 256, 0x01);
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kGrid));
    // A failed key still advances made_, so the keys after it keep the cell that belongs to their
    // own index.
    stand_ins_.Add(game::kMakeKey, [this](Context& c) {
      c.gpr[lifted::kV0] = fail_key_ == made_ ? 0 : KeyAt(made_);
      ++made_;
    });
    // The three bytes are copied at the moment of each call. The constructor reuses one buffer, so
    // reading it afterwards would give the last key's character for all of them.
    stand_ins_.Capture(game::kMakeKey, {StandIns::AtRegister(kA3, 3)});
  }
  u32 Make(u32 x, u32 y, u32 cols, u32 rows, u32 col0, u32 row0, u32 mode, u32 source) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {x, y, cols, rows, col0, row0, kCursor, kCursor + 2});
    SetStackArg(ctx, 0, mode);
    SetStackArg(ctx, 1, source);
    return static_cast<u32>(CallGuest(ctx, game::kMakeGrid, Returns::kWord).v0);
  }
  Rows rows_{game::kMakeGrid, game::kCodeAdvance, game::kBoundedCopy};
  StandIns stand_ins_;
  // 99 is higher than the number of keys a test makes, so no key fails unless a test picks one.
  u32 made_ = 0, fail_key_ = 99;
};

TEST_F(GridMake, AFiveByTwoGridLaysItsKeysThirtySixUnitsApart) {
  std::vector<u8> text;
  for (u32 i = 0; i < 10; ++i) text.insert(text.end(), {0x82, static_cast<u8>(0x9F + i)});
  text.push_back(0);
  PutBytes(kString, text);
  // In mode 0 the characters are copied out of the source, and the source must come back
  // unchanged.
  const MemorySnapshot before({{kString, 64}});
  EXPECT_EQ(Make(30, 116, 5, 2, 5, 0, 0, kString), kGrid);
  EXPECT_EQ(before.Describe(), "");
  const auto& keys = stand_ins_.Calls(game::kMakeKey);
  ASSERT_EQ(keys.size(), 10u);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(keys[i].Arg(0), 0u);
    EXPECT_EQ(keys[i].Arg(1), 30 + 36 * (i % 5)) << i;
    EXPECT_EQ(keys[i].Arg(2), 116 + 36 * (i / 5)) << i;
    EXPECT_EQ(keys[i].Arg(4), 0u);
    EXPECT_EQ(keys[i].windows[0], (std::vector<u8>{0x82, static_cast<u8>(0x9F + i), 0})) << i;
    EXPECT_EQ(keys[i].Arg(3), keys[0].Arg(3)) << "one buffer serves every key";
    EXPECT_EQ(keys[i].Ra(), game::kMakeGrid + 32);
    EXPECT_EQ(Get32(kGrid + 16 + 4 * i), KeyAt(i));
    EXPECT_EQ(Get8(KeyAt(i) + 3), 0u) << "hidden until its row is shown";
  }
  EXPECT_EQ(keys[0].Arg(3), keys[0].Sp()) << "the buffer at the base of the constructor's frame";
  // Key 7 is column 2 of row 1, which gives x = 30 + 2 * 36 = 102 and y = 116 + 36 = 152.
  EXPECT_EQ(Get32(kGrid + 16 + 4 * 7), KeyAt(7));
  EXPECT_EQ(keys[7].Arg(1), 102u);
  EXPECT_EQ(keys[7].Arg(2), 152u);
  EXPECT_EQ(Get8(kGrid), 0u);
  EXPECT_EQ(Get32(kGrid + 4), game::kCharacterGridStep);
  EXPECT_EQ(Get32(kGrid + 208), 0u);
  // Apart from the two cursor pointers these words are pairs of halves, low half first: first
  // column 5 and row 0, end column 10 and row 2, size 5 by 2, last highlight at -1, -1, then
  // target and current position, both 30 and 116, and no slide step. The ends are exclusive.
  EXPECT_EQ(WordsOf(GetBytes(kGrid + 212, 36)),
            (std::vector<u32>{0x00000005, 0x0002000A, kCursor, kCursor + 2, 0x00020005, 0xFFFFFFFF, 0x0074001E,
                              0x0074001E, 0}));
  // The three bytes are the key count, the close request and the state; state 0 is the appearing
  // one.
  EXPECT_EQ(GetBytes(kGrid + 248, 3), (std::vector<u8>{10, 0, 0}));
  // Key 10 was not made, so its fill value must survive.
  EXPECT_EQ(Get8(KeyAt(10) + 3), 1u);
  EXPECT_EQ(Get32(kGrid + 16 + 40), 0xEEEEEEEEu) << "only the first key-count slots are written";
}

TEST_F(GridMake, CodeSequenceModeAdvancesTheStartCodeOncePerKey) {
  PutBytes(kString, {0x83, 0x9F, 0x55});
  EXPECT_EQ(Make(398, 116, 6, 2, 10, 0, 12, kString), kGrid);
  const auto& keys = stand_ins_.Calls(game::kMakeKey);
  ASSERT_EQ(keys.size(), 12u);
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(keys[i].windows[0], (std::vector<u8>{0x83, static_cast<u8>(0x9F + i), 0})) << i;
  }
  // The source itself is the running code: each key takes the current value and then moves it on,
  // so 12 keys take 0x839F to 0x83AB. A caller must therefore pass writable memory, and a second
  // grid from the same source would go on from there.
  EXPECT_EQ(GetBytes(kString, 3), (std::vector<u8>{0x83, 0xAB, 0x55}));
  EXPECT_EQ(stand_ins_.Calls(game::kMakeKey)[11].Arg(1), 398u + 5 * 36);
}

// The patched character starts at byte 2 * 14 = 28. It is written even though this grid has a
// single key, so a mode 0 source that begins with 0x83 0x41 needs at least 30 writable bytes. Both
// bytes must match, and a nonzero mode skips the patch.
TEST_F(GridMake, AStringThatBeginsWithKatakanaAGetsSoAsItsFifteenthCharacter) {
  struct Case {
    u8 lead, trail;
    u32 mode;
    bool patched;
  };
  for (const Case& k : {Case{0x83, 0x41, 0, true}, Case{0x83, 0x42, 0, false}, Case{0x82, 0x41, 0, false},
                        Case{0x83, 0x41, 18, false}}) {
    Poison(kString, 32, 0x77);
    PutBytes(kString, {k.lead, k.trail});
    Make(0, 0, 1, 1, 0, 0, k.mode, kString);
    EXPECT_EQ(GetBytes(kString + 28, 2), k.patched ? (std::vector<u8>{0x83, 0x5C}) : (std::vector<u8>{0x77, 0x77}))
        << int(k.lead) << " " << int(k.trail) << " " << k.mode;
  }
}

// The cell is taken before the source is touched. The string begins with the bytes that trigger
// the patch and the second call uses the advancing mode, so either change made too early would
// show.
TEST_F(GridMake, AFullPoolMakesNoGridAndLeavesTheCodeAlone) {
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  PutBytes(kString, {0x83, 0x41, 0x83, 0x42});
  const MemorySnapshot before({{kString, 32}, {kGrid, 256}});
  EXPECT_EQ(Make(0, 0, 5, 2, 0, 0, 0, kString), 0u);
  EXPECT_EQ(Make(0, 0, 5, 2, 0, 0, 12, kString), 0u);
  EXPECT_EQ(before.Describe(), "");
  EXPECT_TRUE(stand_ins_.Calls(game::kMakeKey).empty());
}

// The slot of the failed key holds 0, which the step routine has to pass over later. The code
// still advances for it, four times in all from 0x9F to 0xA3, so the following keys keep their
// proper characters.
TEST_F(GridMake, AKeyThatCannotBeMadeLeavesItsSlotEmptyAndTheRestFollow) {
  fail_key_ = 2;
  PutBytes(kString, {0x83, 0x9F});
  Make(0, 0, 4, 1, 0, 0, 1, kString);
  EXPECT_EQ(stand_ins_.Calls(game::kMakeKey).size(), 4u);
  EXPECT_EQ(WordsOf(GetBytes(kGrid + 16, 16)), (std::vector<u32>{KeyAt(0), KeyAt(1), 0, KeyAt(3)}));
  EXPECT_EQ(GetBytes(kString, 2), (std::vector<u8>{0x83, 0xA3}));
}

TEST_F(GridMake, ZeroColumnsOrRowsMakeAGridWithoutKeys) {
  for (const auto& [cols, rows] : std::vector<std::pair<u32, u32>>{{0, 3}, {4, 0}}) {
    EXPECT_EQ(Make(0, 0, cols, rows, 0, 0, 0, kString), kGrid);
    EXPECT_EQ(Get8(kGrid + 248), 0u);
  }
  EXPECT_TRUE(stand_ins_.Calls(game::kMakeKey).empty());
}

// A grid laid by hand: 5 x 2 keys at (30, 116), first column 5, first row 0, every key active.
class GridStep : public testing::Test {
 protected:
  // The record repeats what the constructor would leave for this grid, except that the keys are
  // already shown. Byte +43 of each key is 1 and its character is filled with 0x40, so a restart
  // is visible as zeros.
  void SetUp() override {
    stand_ins_.Add(game::kBoxAppear);
    Poison(kGrid, 256, 0);
    PutRecord(kGrid, {U8(1, 1), U32(4, game::kCharacterGridStep), U32(208, 0), U16(212, 5), U16(214, 0), U16(216, 10),
                      U16(218, 2), U32(220, kCursor), U32(224, kCursor + 2), U16(228, 5), U16(230, 2), U16(232, 0xFFFF),
                      U16(234, 0xFFFF), U16(236, 30), U16(238, 116), U16(240, 30), U16(242, 116), U8(248, 10)});
    for (u32 i = 0; i < 10; ++i) {
      Poison(KeyAt(i), 256, 0);
      PutRecord(KeyAt(i), {U8(1, 1), U8(3, 1), U32(16, KeyAt(i) + 0x100000), U32(20, KeyAt(i) + 0x200000),
                           U32(32, 30 + 36 * (i % 5)), U32(36, 116 + 36 * (i / 5)), U8(43, 1)});
      Poison(KeyAt(i) + 0x200000, 64, 0x40);
      Put16(kGrid + 0, 0x0100);
      Put32(kGrid + 16 + 4 * i, KeyAt(i));
    }
    Cursor(5, 0);
  }
  // The grid holds pointers to these two halves and not copies, so writing here is all it takes to
  // move the cursor. They are signed, and places before the first column or row are allowed.
  void Cursor(i16 col, i16 row) {
    Put16(kCursor, static_cast<u16>(col));
    Put16(kCursor + 2, static_cast<u16>(row));
  }
  void State(u8 s) { Put8(kGrid + 250, s); }
  i8 State() const { return static_cast<i8>(Get8(kGrid + 250)); }
  void Step() { Call(game::kCharacterGridStep, {kGrid}); }
  std::vector<u8> Highlights() const {
    std::vector<u8> h;
    for (u32 i = 0; i < 10; ++i) h.push_back(Get8(KeyAt(i) + 42));
    return h;
  }
  // The restart and the slide run for real; only the box's own appearing is replaced by a
  // recorder.
  Rows rows_{game::kCharacterGridStep, game::kRestartKey, kSlide};
  StandIns stand_ins_;
};

TEST_F(GridStep, AppearingShowsOneRowAFrameAndRestartsItsKeys) {
  for (u32 i = 0; i < 10; ++i) Put8(KeyAt(i) + 3, 0);
  Step();
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(Get8(KeyAt(i) + 3), i < 5 ? 1u : 0u) << i;
  ASSERT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[i].Arg(0), KeyAt(i) + 0x100000);
    EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[i].Ra(), game::kRestartKey + 16);
    EXPECT_EQ(static_cast<i8>(Get8(KeyAt(i) + 43)), 0) << "the key appears again";
    EXPECT_EQ(Get32(KeyAt(i) + 0x200000 + 28), 0u) << "the character from alpha 0";
    EXPECT_EQ(Get8(KeyAt(i) + 0x200000 + 38), 0u);
  }
  EXPECT_EQ(State(), 0);
  Step();
  for (u32 i = 5; i < 10; ++i) EXPECT_EQ(Get8(KeyAt(i) + 3), 1u) << i;
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 10u);
  EXPECT_EQ(State(), 0);
  // Column 7, row 1 lies 2 columns and 1 row into the grid, so the key is 1 * 5 + 2 = 7. The
  // cursor is moved before the third frame to show that the frame which switches state does not
  // look at it yet.
  Cursor(7, 1);
  Step();
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear).size(), 10u) << "the third frame only switches state";
  EXPECT_EQ(Highlights(), std::vector<u8>(10, 0));
  Step();
  EXPECT_EQ(Get8(KeyAt(7) + 42), 1u) << "the fourth frame highlights";
}

// The rows are counted before one is shown, so an empty grid never reaches for a key.
TEST_F(GridStep, AGridOfNoRowsIsActiveAtOnce) {
  Put16(kGrid + 230, 0);
  Step();
  EXPECT_EQ(State(), 1);
  EXPECT_TRUE(stand_ins_.Calls(game::kBoxAppear).empty());
}

// With byte +40 set the key shows a picture in place of a character. Its character pointer is 0
// here, so the restart has to take the other pointer, at +24, and clear the alpha at +48.
TEST_F(GridStep, ThePictureKeyRestartsFromAlphaZero) {
  const u32 key = KeyAt(0), pic = KeyAt(0) + 0x300000;
  PutRecord(key, {U8(40, 1), U32(20, 0), U32(24, pic), U8(43, 1)});
  Put32(pic + 48, 128);
  Call(game::kRestartKey, {key});
  EXPECT_EQ(Get32(pic + 48), 0u);
  EXPECT_EQ(Get8(key + 43), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kBoxAppear)[0].Arg(0), key + 0x100000);
}

// The last highlighted place is kept relative to the grid and survives while the cursor is
// outside. Columns 10 and 4 and row 2 are each just past an edge, so they test the exclusive end
// and the lower bound.
TEST_F(GridStep, TheHighlightFollowsTheCursorInsideTheGrid) {
  State(1);
  struct Frame {
    i16 col, row;
    u32 lit;
    i16 lit_col, lit_row;
    std::vector<u8> highlights;
  };
  auto only = [](int i) {
    std::vector<u8> h(10, 0);
    if (i >= 0) h[i] = 1;
    return h;
  };
  // clang-format off
  const std::vector<Frame> frames = {
      {7, 1, KeyAt(7), 2, 1, only(7)}, {7, 1, KeyAt(7), 2, 1, only(7)},  {8, 1, KeyAt(8), 3, 1, only(8)},
      {10, 1, 0, 3, 1, only(-1)},      {7, 2, 0, 3, 1, only(-1)},        {4, 0, 0, 3, 1, only(-1)},
      {5, 0, KeyAt(0), 0, 0, only(0)}, {9, 1, KeyAt(9), 4, 1, only(9)},
  };
  // clang-format on
  for (size_t f = 0; f < frames.size(); ++f) {
    const Frame& k = frames[f];
    Cursor(k.col, k.row);
    // The place kept from the earlier frames is column 3, row 1, which is key 1 * 5 + 3 = 8.
    if (k.col == 4) Put8(KeyAt(8) + 42, 1);  // the old key is written 0 again every frame outside
    Step();
    EXPECT_EQ(Get32(kGrid + 208), k.lit) << f;
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 232)), k.lit_col) << f;
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 234)), k.lit_row) << f;
    EXPECT_EQ(Highlights(), k.highlights) << f;
  }
  EXPECT_EQ(State(), 1);
}

// The last place starts at -1, -1, meaning that there is no old key to switch off. Key 0 is lit by
// hand to catch a write made without that check.
TEST_F(GridStep, TheFirstActiveFrameUnhighlightsNothing) {
  State(1);
  Put8(KeyAt(0) + 42, 1);
  Cursor(0, 0);  // outside: column -5
  Step();
  EXPECT_EQ(Get8(KeyAt(0) + 42), 1u);
  EXPECT_EQ(Get32(kGrid + 208), 0u);
}

// The request is looked at before the cursor: the move to key 9 in the same frame has no effect,
// and key 1, from column 6 - 5, stays lit.
TEST_F(GridStep, ACloseRequestClosesEveryKeyAndLeavesTheHighlight) {
  State(1);
  Cursor(6, 0);
  Step();
  Put8(kGrid + 249, 1);
  Cursor(9, 1);
  Step();
  EXPECT_EQ(State(), 2);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(Get8(KeyAt(i) + 41), 1u) << i;
  EXPECT_EQ(Highlights(), (std::vector<u8>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Get32(kGrid + 208), KeyAt(1));
}

// A key counts as closed when its byte +43 is 3. The release takes the slots from index 0 and
// stops at the first key that is not ready, so keys 1 to 9 wait for key 0 although they are done.
TEST_F(GridStep, ClosingReleasesTheKeysInIndexOrder) {
  State(2);
  for (u32 i = 1; i < 10; ++i) Put8(KeyAt(i) + 43, 3);
  Put8(KeyAt(0) + 43, 2);
  Step();
  EXPECT_EQ(State(), 2);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(Get8(KeyAt(i) + 2), 0u) << "key 0 holds back the rest";
  Put8(KeyAt(0) + 43, 3);
  Put32(kGrid + 16 + 12, 0);  // an empty slot is passed over
  Step();
  EXPECT_EQ(State(), 3);
  for (u32 i = 0; i < 10; ++i) {
    // Key 3 keeps a 0 because its slot was emptied before the step, so the grid had no pointer to
    // reach it.
    EXPECT_EQ(Get8(KeyAt(i) + 2), i == 3 ? 0u : 1u) << i;
    EXPECT_EQ(Get32(kGrid + 16 + 4 * i), 0u);
  }
  Put8(kGrid + 248, 0);
  State(2);
  Step();
  EXPECT_EQ(State(), 3) << "no keys: closed in the first closing frame";
}

// Argument 0 moves the grid one row up: the row range goes from 0..2 to -1..1 and the target y
// from 116 to 116 - 36 = 80. With steps of -4 the distance takes 9 frames, after which the grid is
// active again.
TEST_F(GridStep, ARowSlideUpTakesNineFramesOfFourUnits) {
  Put8(KeyAt(3) + 42, 1);
  Put32(kGrid + 208, KeyAt(3));
  Put16(kGrid + 232, 3);
  Put16(kGrid + 234, 0);
  Call(kSlide, {kGrid, 0});
  EXPECT_EQ(static_cast<i16>(Get16(kGrid + 214)), -1);
  EXPECT_EQ(Get16(kGrid + 218), 1u);
  EXPECT_EQ(Get16(kGrid + 238), 80u);
  EXPECT_EQ(static_cast<i16>(Get16(kGrid + 246)), -4);
  EXPECT_EQ(Get16(kGrid + 244), 0u);
  EXPECT_EQ(Get8(KeyAt(3) + 42), 0u);
  EXPECT_EQ(Get32(kGrid + 208), 0u);
  EXPECT_EQ(Get16(kGrid + 232), 3u) << "the last highlight's place stays";
  EXPECT_EQ(State(), 6);
  std::vector<u32> ys;
  for (int f = 0; f < 9; ++f) {
    EXPECT_EQ(State(), 6) << f;
    Step();
    ys.push_back(Get16(kGrid + 242));
  }
  EXPECT_EQ(ys, (std::vector<u32>{112, 108, 104, 100, 96, 92, 88, 84, 80}));
  EXPECT_EQ(State(), 1);
  // The slide moves the keys with the grid: each key is placed at the grid's current position plus
  // 36 for each column and row.
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(Get32(KeyAt(i) + 32), 30 + 36 * (i % 5)) << i;
    EXPECT_EQ(Get32(KeyAt(i) + 36), (i < 5 ? 80u : 116u)) << i;
  }
}

TEST_F(GridStep, TheRowSlideStepsTowardItsTarget) {
  struct Case {
    u16 x, y, target_x;
    u32 a1;
    u16 target_y;
    i16 step_x, step_y;
  };
  // Argument 0 means up, and both 1 and 7 mean down. The steps agree with a ninth of the distance
  // cut toward zero: 36 / 9 = 4, and -25 / 9 gives -2, where rounding down would give -3.
  for (const Case& k : {Case{30, 116, 30, 0, 80, 0, -4}, Case{30, 116, 30, 1, 152, 0, 4},
                        Case{55, 116, 30, 1, 152, -2, 4}, Case{30, 100, 55, 7, 136, 2, 4}}) {
    Put16(kGrid + 240, k.x);
    Put16(kGrid + 242, k.y);
    Put16(kGrid + 236, k.target_x);
    Call(kSlide, {kGrid, k.a1});
    EXPECT_EQ(Get16(kGrid + 238), k.target_y);
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 244)), k.step_x);
    EXPECT_EQ(static_cast<i16>(Get16(kGrid + 246)), k.step_y);
  }
  // A second slide counts from the current y, not from the first target.
  Put16(kGrid + 242, 116);
  Call(kSlide, {kGrid, 0});
  Step();
  Call(kSlide, {kGrid, 0});
  // One step brings y to 112, and 112 - 36 = 76; counting from the first target would give 80 - 36
  // = 44.
  EXPECT_EQ(Get16(kGrid + 238), 76u);
}

// With an x step of 0 the position could never reach a different target by stepping, so x is set
// to it outright. The y step of 4 must not be added, since y is already at its target of 116.
TEST_F(GridStep, ASlideWithNoXStepSnapsXToItsTarget) {
  Put16(kGrid + 240, 50);
  Put16(kGrid + 236, 30);
  Put16(kGrid + 238, 116);
  Put16(kGrid + 244, 0);
  Put16(kGrid + 246, 4);
  State(6);
  Step();
  EXPECT_EQ(Get16(kGrid + 240), 30u);
  EXPECT_EQ(State(), 1) << "y was at its target already";
  // Key 6 is column 1 of row 1, so it lands at 30 + 36 = 66 and 116 + 36 = 152, which shows that
  // the keys are placed from the snapped x.
  EXPECT_EQ(Get32(KeyAt(6) + 32), 66u);
  EXPECT_EQ(Get32(KeyAt(6) + 36), 152u);
}

TEST_F(GridStep, OtherStatesTouchNothing) {
  // The close request is set so that the test also shows it is ignored in these states.
  Put8(kGrid + 249, 1);
  for (u8 s : {3, 4, 5, 7, 0x80}) {
    State(s);
    const MemorySnapshot before({{kGrid, 256}, {kKeys, 2560}});
    Step();
    EXPECT_EQ(before.Describe(), "") << int(s);
  }
  EXPECT_TRUE(stand_ins_.Calls(game::kBoxAppear).empty());
}

// A grid of real keys with their real children, stepped as the layer pass steps pool 0.
TEST(GridChain, AppearsRowByRowFollowsTheCursorAndReleasesEveryKey) {
  using namespace submenu_kit;
  UseGameFunctions();
  LayArena();
  std::vector<u8> text;
  for (u32 i = 0; i < 6; ++i) text.insert(text.end(), {0x82, static_cast<u8>(0xA0 + 2 * i)});
  PutBytes(kString, text);
  // Column 1, row 1 of a grid three wide is key 1 * 3 + 1 = 4, the one read into lit below.
  Put16(kCursor, 1);
  Put16(kCursor + 2, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {30, 116, 3, 2, 0, 0, kCursor, kCursor + 2});
  SetStackArg(ctx, 0, 0);
  SetStackArg(ctx, 1, kString);
  const u32 grid = static_cast<u32>(CallGuest(ctx, game::kMakeGrid, Returns::kWord).v0);
  ASSERT_EQ(grid, CellOf(0, 0));
  // Each key took three cells after the grid's: key, box, text.
  for (u32 i = 0; i < 6; ++i) {
    const u32 key = Get32(grid + 16 + 4 * i);
    ASSERT_EQ(key, CellOf(0, 1 + 3 * i)) << i;
    EXPECT_EQ(GetBytes(key + 28, 3), (std::vector<u8>{0x82, static_cast<u8>(0xA0 + 2 * i), 0}));
  }
  const u32 lit = Get32(grid + 16 + 4 * 4);
  // Two frames show the two rows and the third only switches the state to active.
  WalkFrame();
  WalkFrame();
  WalkFrame();
  EXPECT_EQ(Get8(grid + 250), 1u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get8(Get32(grid + 16 + 4 * i) + 3), 1u);
  for (int f = 0; f < 30; ++f) WalkFrame();
  EXPECT_EQ(Get32(grid + 208), lit);
  EXPECT_EQ(Get8(lit + 42), 1u);
  EXPECT_EQ(Get8(Get32(lit + 16) + 112), 4u) << "the highlighted key's box shows its highlight";
  Put8(grid + 249, 1);
  // The limit turns a grid that never finishes closing into a failed check instead of an endless
  // test.
  int frames = 0;
  while (Get8(grid + 250) != 3 && frames < 200) {
    WalkFrame();
    ++frames;
  }
  EXPECT_EQ(Get8(grid + 250), 3u);
  // One more frame lets the released keys and their children give up their cells. The grid took
  // cell 0 and six keys took three cells each, so cells 1 to 18 must be free.
  WalkFrame();
  for (u32 n = 1; n < 19; ++n) EXPECT_EQ(Get8(CellOf(0, n) + 1), 0u) << "cell " << n << " freed";
  EXPECT_EQ(Get8(grid + 1), 1u) << "the grid waits for its owner";
}

}  // namespace
