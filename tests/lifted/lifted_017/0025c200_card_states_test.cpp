// Tests of the memory-card states' enter, step, every-frame and draw routines of the first-screen
// submenu (generated/guest/lifted_017/0025c200.cpp), with recording stand-ins for the message
// builder, the card operation start, the card layer, the window constructor and the drawers.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kOperationEnter = 0x0025D808, kListEnter = 0x0025E400;
constexpr u32 kW = 0x01000000, kLayouts = 0x01380000;

// Window records are 384 bytes apart from W+4848, so window 1 is at W+5232 and the 28 the tests
// use end at W+15600, inside the 20000 poisoned bytes. Byte +90 of a record is zero while the
// window is hidden.
u32 Window(u32 n) { return kW + 4848 + 384 * n; }

// The two layout records as the game's table gives them, record 0's first word aside.
void ExpectLayouts(u32 first) {
  const std::vector<std::vector<float>> floats = {
      // clang-format off
      {Float(first), 24, 464, 40, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0},
      {16, 408, 624, 424, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0}};
      // clang-format on
  for (u32 r = 0; r < 2; ++r) {
    const u32 l = kLayouts + 80 * r;
    std::vector<float> got;
    for (u32 k = 0; k < 14; ++k) got.push_back(GetF32(l + 4 * k));
    EXPECT_EQ(got, floats[r]) << r;
    // The float comparison above cannot tell 0 from -0, so the first word is compared by its bits
    // as well.
    EXPECT_EQ(Get32(l + 0), r == 0 ? first : Bits(16.0f));
    EXPECT_EQ(Get32(l + 56), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(l + 60), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(l + 64), 10u + r);
    EXPECT_EQ(Get32(l + 68), 1u);
    EXPECT_EQ(Get32(l + 72), 0xFFFFFFFFu);
    EXPECT_EQ(Get8(l + 76), 0u);
    EXPECT_EQ(Get8(l + 77), 0xFFu);
  }
  EXPECT_EQ(Get8(kLayouts + 78), 0x5Au) << "the bytes after +77 are left alone";
}

// Passing a number outside 0 to 27, such as 99, demands that all 28 windows are hidden. The window
// named by shown is skipped, not checked, so a caller that cares about its state must test it
// separately.
void ExpectWindowsHiddenBut(u32 shown) {
  for (u32 n = 0; n < 28; ++n) {
    if (n != shown) {
      EXPECT_EQ(Get8(Window(n) + 90), 0u) << n;
    }
  }
}

class CardStates : public testing::Test {
 protected:
  void SetUp() override {
    Poison(kW, 20000, 0x3C);
    Poison(kLayouts, 160, 0x5A);
    Put32(game::kWorkWord, kW);
    Put32(game::kLayoutWord, kLayouts);
    // The step routines copy this word into the first word of layout record 0, and 96.5 differs
    // from record 1's fixed 16, so a mix-up of the two would show.
    Put32(kW + 8, Bits(96.5f));
    Put32(game::kImageBuffer + 0, 0x01500000);
    Put32(game::kImageBuffer + 4, 0x01600000);
  }
  Rows rows_{kOperationEnter, game::kOperationStep, game::kFirstScreenCardFrame, game::kCardMessageDraw, game::kDrawB2,
             kListEnter,      game::kSetUpA,      game::kListFrame};
};

TEST_F(CardStates, TheEnterRoutinesReturnOneAndTouchNothing) {
  StandIns s;
  const MemorySnapshot before({{kW, 20000}});
  EXPECT_EQ(Call(kOperationEnter, {}, Returns::kWord).v0, 1u);
  EXPECT_EQ(Call(kListEnter, {}, Returns::kWord).v0, 1u);
  EXPECT_TRUE(before.Changes().empty()) << before.Describe();
}

TEST_F(CardStates, TheOperationStepPreparesTheScreenAndStartsTheOperationOfTheActionCode) {
  struct Case {
    u8 code, request;
    int kind;  // -1: no operation
  };
  // Codes 1 and 2 give kind 0, codes 3 and 4 give kind 1, and 0 and 5 start nothing. The request
  // varies separately: just the value 1 opens window 21 and becomes 2, while 0, 2 and 7 stay as
  // they were.
  const std::vector<Case> cases = {{2, 1, 0}, {1, 0, 0}, {4, 2, 1}, {3, 7, 1}, {0, 1, -1}, {5, 0, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.code));
    StandIns s;
    s.Add(game::kBuild, [](Context&) { Put8(Window(21) + 90, 2); });
    s.Add(game::kStartOperation, [](Context&) { Put32(kW + 32, 0x01700000); });
    // The previous case left its results here, so the area is poisoned again. This wipes the
    // fixture's W+8 too, which is why that word is written once more afterwards.
    Poison(kW, 20000, 0x3C);
    Put32(kW + 8, Bits(96.5f));
    Put8(kW + 17, k.code);
    Put8(kW + 20, k.request);
    Put32(kW + 36, 0x01234567);
    const MemorySnapshot before({{kW, 20000}});
    EXPECT_EQ(Call(game::kOperationStep, {}, Returns::kWord).v0, 1u);
    ExpectLayouts(Bits(96.5f));
    ExpectWindowsHiddenBut(k.request == 1 ? 21 : 99);
    EXPECT_EQ(Get8(kW + 16), 0u);
    EXPECT_EQ(Get32(kW + 3552), 0u);
    EXPECT_EQ(Get32(kW + 3556), 0u);
    EXPECT_EQ(Get8(kW + 3543), 0u);
    EXPECT_EQ(Get16(kW + 3536), 0u);
    EXPECT_EQ(Get16(kW + 3538), 1u);
    // The second byte, W+3542, must keep its poison: it holds the port, which the list step and
    // the second draw read, so this step may not clear it along with its neighbours.
    EXPECT_EQ(GetBytes(kW + 3541, 8), (std::vector<u8>{1, 0x3C, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Get8(kW + 20), k.request == 1 ? 2u : k.request);
    if (k.request == 1) {
      ASSERT_EQ(s.Calls(game::kBuild).size(), 1u);
      EXPECT_EQ(s.Calls(game::kBuild)[0].Arg(0), 21u);
      EXPECT_EQ(s.Calls(game::kBuild)[0].Ra(), game::kOperationStep + 16);
    } else {
      EXPECT_TRUE(s.Calls(game::kBuild).empty());
    }
    if (k.kind < 0) {
      EXPECT_TRUE(s.Calls(game::kStartOperation).empty());
      EXPECT_EQ(Get32(kW + 32), 0x01234567u) << "W+36 copied";
      // Ranges are address and length pairs, and a changed byte outside them fails the test. Some
      // are wider than what is written, for example W+3541 to W+3548 includes the untouched
      // W+3542, so the exact checks above are still needed.
      EXPECT_EQ(before.ChangesOutside({{kW + 16, 1}, {kW + 20, 1}, {kW + 32, 4}, {kW + 3536, 4}, {kW + 3541, 8},
                                       {kW + 3552, 8}, {kW + 4848, 384 * 28}}),
                "");
      EXPECT_EQ(Get8(kW + 50), 0x3Cu);
      EXPECT_EQ(Get32(kW + 80), 0x3C3C3C3Cu);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kStartOperation).size(), 1u);
    EXPECT_EQ(s.Calls(game::kStartOperation)[0].Arg(0), static_cast<u32>(k.kind));
    // Return addresses number the call sites in a routine: +16 for the first, +24 for the second.
    // The start is expected at +24 even when the request is not 1 and the message build was
    // skipped.
    EXPECT_EQ(s.Calls(game::kStartOperation)[0].Ra(), game::kOperationStep + 24);
    EXPECT_EQ(Get32(kW + 32), 0x01700000u);
    EXPECT_EQ(Get8(kW + 50), 0xFFu);
    EXPECT_EQ(Get8(kW + 51), 0xFFu);
    const u32 buffer = k.kind == 0 ? 0x01500000 : 0x01600000;
    // Both blocks lie beyond the 20000 poisoned bytes, 0x6C80 being 27776, so just their addresses
    // are compared.
    const u32 block = kW + (k.kind == 0 ? 0x6C80 : 0x10C80);
    EXPECT_EQ(before.ChangesOutside({{kW + 16, 1}, {kW + 20, 1}, {kW + 32, 4}, {kW + 50, 2}, {kW + 80, 16},
                                     {kW + 112, 16}, {kW + 3536, 4}, {kW + 3541, 8}, {kW + 3552, 8},
                                     {kW + 4848, 384 * 28}}),
              "");
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(Get32(kW + 80 + 32 * i), buffer);
      for (u32 o : {4u, 8u, 12u}) EXPECT_EQ(Get32(kW + 80 + 32 * i + o), block);
      EXPECT_EQ(Get32(kW + 96 + 32 * i), 0x3C3C3C3Cu) << "+16..+31 not written";
    }
  }
}

TEST_F(CardStates, TheListStepBuildsEightRowsShowsMessageSevenAndAsksForTheCard) {
  StandIns s;
  s.Add(game::kElementInit);
  s.Add(game::kBuild, [](Context&) { Put8(Window(7) + 90, 2); });
  // 0x01400004 rounded up to a multiple of 16 is 0x01400010. The request must receive this aligned
  // address, and its own result then replaces W+32.
  s.Add(game::kRoundUp, StandIns::Returns(0x01400010));
  s.Add(game::kCardRequest, StandIns::Returns(0x01400010 + 139520));
  s.Add(game::kInputReset);
  Put32(kW + 32, 0x01400004);
  Put8(kW + 3542, 1);
  const MemorySnapshot before({{kW, 20000}});
  EXPECT_EQ(Call(game::kSetUpA, {}, Returns::kWord).v0, 1u);
  ASSERT_TRUE(CallsAre(s, {game::kElementInit, game::kElementInit, game::kElementInit, game::kElementInit,
                           game::kElementInit, game::kElementInit, game::kElementInit, game::kElementInit, game::kBuild,
                           game::kRoundUp, game::kCardRequest, game::kInputReset}));
  ExpectLayouts(Bits(96.5f));
  const auto& rows = s.Calls(game::kElementInit);
  for (u32 i = 0; i < 8; ++i) {
    const RecordedCall& r = rows[i];
    // Rows are 160 bytes apart, so the eighth starts at W+4688 and ends at W+4848, exactly where
    // window 0 begins. A ninth row would overwrite that window.
    EXPECT_EQ(r.Arg(0), kW + 3568 + 160 * i);
    EXPECT_EQ(std::vector<u64>({r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(4), r.Arg(5), r.Arg(6), r.Arg(7)}),
              std::vector<u64>({2, 99, 119, 255, 134, 45, 3 * (i + 1)}));
    EXPECT_EQ(std::vector<float>({Float(r.fpr[0]), Float(r.fpr[1]), Float(r.fpr[2]), Float(r.fpr[3]),
                                  Float(r.fpr[4])}),
              std::vector<float>({132, 80.0f + 40.0f * static_cast<float>(i), 480, 32, 4}));
    EXPECT_EQ(r.Ra(), game::kSetUpA + 16);
  }
  EXPECT_EQ(s.Calls(game::kBuild)[0].Arg(0), 7u);
  ExpectWindowsHiddenBut(7);
  EXPECT_EQ(Get8(Window(7) + 90), 2u);
  EXPECT_EQ(s.Calls(game::kRoundUp)[0].Arg(0), 0x01400004u);
  EXPECT_EQ(s.Calls(game::kRoundUp)[0].Arg(1), 16u);
  EXPECT_EQ(s.Calls(game::kCardRequest)[0].Arg(0), 2u) << "the port counted from 1";
  EXPECT_EQ(s.Calls(game::kCardRequest)[0].Arg(1), 0x01400010u);
  EXPECT_EQ(s.Calls(game::kCardRequest)[0].Ra(), game::kSetUpA + 40);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
  EXPECT_EQ(Get32(kW + 32), 0x01400010u + 139520);
  EXPECT_EQ(GetBytes(kW + 3541, 8), (std::vector<u8>{1, 1, 0x3C, 0, 0x3C, 0, 0, 0}));
  // Two runs of eight records, 48 bytes apart, get -1 in one word each; the second run starts 384
  // bytes after the first. The change check below lists these words singly, so a write to a
  // neighbouring word would fail.
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(Get32(kW + 180 + 48 * i), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(kW + 564 + 48 * i), 0xFFFFFFFFu);
  }
  EXPECT_EQ(GetBytes(kW + 64, 16), std::vector<u8>(16, 0));
  EXPECT_EQ(before.ChangesOutside({{kW + 32, 4},
                                   {kW + 64, 16},
                                   {kW + 180, 4},   {kW + 228, 4},   {kW + 276, 4},   {kW + 324, 4},
                                   {kW + 372, 4},   {kW + 420, 4},   {kW + 468, 4},   {kW + 516, 4},
                                   {kW + 564, 4},   {kW + 612, 4},   {kW + 660, 4},   {kW + 708, 4},
                                   {kW + 756, 4},   {kW + 804, 4},   {kW + 852, 4},   {kW + 900, 4},
                                   {kW + 3541, 1},  {kW + 3544, 5},  {kW + 4848, 384 * 28}}),
            "");
}

// A zero result is stored like any other, so W+32 ends as 0 rather than keeping the aligned
// address or its old contents.
TEST_F(CardStates, TheCardRequestRefusedLeavesZero) {
  StandIns s;
  for (u32 a : {game::kElementInit, game::kBuild, game::kInputReset}) s.Add(a);
  s.Add(game::kRoundUp, StandIns::Returns(0x01400010));
  s.Add(game::kCardRequest, StandIns::Returns(0));
  Put8(kW + 3542, 0);
  Call(game::kSetUpA);
  EXPECT_EQ(s.Calls(game::kCardRequest)[0].Arg(0), 1u);
  EXPECT_EQ(Get32(kW + 32), 0u);
}

TEST_F(CardStates, TheWindowCuesOpenWindowTenAtFrameFiveAndElevenAtEleven) {
  struct Case {
    // Byte W+21 matters to one routine only: with 0x80 at frame 5 the card frame routine opens
    // nothing and returns the work area's address, while the list routine still opens its window
    // with 1 or 0xFF there.
    u32 routine;
    i32 frame;
    u8 exit;
    std::vector<u32> opened;
    u32 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {game::kFirstScreenCardFrame, 5, 0, {kLayouts}, 0},      {game::kFirstScreenCardFrame, 11, 0, {kLayouts + 80}, 0},
      {game::kFirstScreenCardFrame, 17, 0, {}, 0},             {game::kFirstScreenCardFrame, 4, 0, {}, 0},
      {game::kFirstScreenCardFrame, 5, 0x80, {}, kW},          {game::kListFrame, 5, 1, {kLayouts}, 0},
      {game::kListFrame, 11, 0xFF, {kLayouts + 80}, 0},  {game::kListFrame, 65, 0, {}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kWindow);
    Put32(kW + 28, static_cast<u32>(k.frame));
    Put8(kW + 21, k.exit);
    EXPECT_EQ(Call(k.routine, {}, Returns::kWord).v0, k.v0);
    std::vector<u32> opened;
    for (const RecordedCall& call : s.Calls(game::kWindow)) {
      opened.push_back(static_cast<u32>(call.Arg(0)));
      EXPECT_EQ(call.Ra(), k.routine + 16);
    }
    EXPECT_EQ(opened, k.opened) << k.routine << " " << k.frame;
  }
}

TEST_F(CardStates, TheFirstDrawDrawsEveryShownWindowInNumberOrder) {
  StandIns s;
  s.Add(game::kDrawPanel);
  for (u32 n = 0; n < 28; ++n) Put8(Window(n) + 90, 0);
  Call(game::kCardMessageDraw);
  ASSERT_TRUE(CallsAre(s, {}));
  Put8(Window(27) + 90, 1);
  Put8(Window(3) + 90, 2);
  // Any non-zero byte counts as shown, 0xFF included. The windows are marked in the order 27, 3, 0
  // to prove that drawing follows the number.
  Put8(Window(0) + 90, 0xFF);
  Call(game::kCardMessageDraw);
  std::vector<u32> drawn;
  for (const RecordedCall& call : s.Calls(game::kDrawPanel)) drawn.push_back(static_cast<u32>(call.Arg(0)));
  EXPECT_EQ(drawn, (std::vector<u32>{Window(0), Window(3), Window(27)}));
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Ra(), game::kCardMessageDraw + 16);
}

TEST_F(CardStates, TheSecondDrawDrawsTheSlotsThenTheIcons) {
  PutVec(game::kSlotPositions, {100.0f, 340.0f, 200.0f, 210.0f});
  for (u32 n = 0; n < 28; ++n) Put8(Window(n) + 90, 0);
  struct Case {
    u8 slot0, slot1, port;
    float v0, v1;
    std::vector<u64> a3;       // per drawn slot
    std::vector<u64> chosen;   // per drawn slot
    std::vector<u64> index;    // per drawn slot
  };
  // A slot byte of 0xFF skips the slot, while 0xFE is drawn and passed as -2. Values are cut
  // toward zero and clamped to 32 bits, then sign-extended: 2.9 gives 2, -2.9 gives -2, and 3.0e9
  // gives 0x7FFFFFFF. The chosen flag is 1 where the slot number equals the port, so port 2 marks
  // neither.
  const std::vector<Case> cases = {
      {0xFF, 0xFF, 0, 0, 0, {}, {}, {}},
      {0, 3, 1, 2.9f, -2.9f, {2, 0xFFFFFFFFFFFFFFFEull}, {0, 1}, {0, 1}},
      {0xFE, 0xFF, 0, 3.0e9f, 0, {0x7FFFFFFF}, {1}, {0}},
      {0xFF, 1, 2, 0, -3.0e9f, {0xFFFFFFFF80000000ull}, {0}, {1}},
      {5, 5, 0, 128.0f, 64.5f, {128, 64}, {1, 0}, {0, 1}},
  };
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kPanel);
    s.Add(game::kDrawIcon);
    PutRecord(kW, {U8(50, k.slot0), U8(51, k.slot1), U8(3542, k.port), F32(3552, k.v0), F32(3556, k.v1)});
    Call(game::kDrawB2);
    const auto& calls = s.Calls(game::kPanel);
    ASSERT_EQ(calls.size(), k.a3.size());
    for (size_t j = 0; j < calls.size(); ++j) {
      // A skipped slot leaves no call, so the call number is not the slot number: in the fourth
      // case call 0 belongs to slot 1.
      const u32 i = static_cast<u32>(k.index[j]);
      EXPECT_EQ(calls[j].Arg(0), i);
      EXPECT_EQ(calls[j].Arg(1), static_cast<u64>(static_cast<i64>(static_cast<i8>(i == 0 ? k.slot0 : k.slot1))));
      EXPECT_EQ(calls[j].Arg(2), k.chosen[j]);
      EXPECT_EQ(calls[j].Arg(3), k.a3[j]);
      EXPECT_EQ(Float(calls[j].fpr[0]), i == 0 ? 100.0f : 340.0f);
      EXPECT_EQ(Float(calls[j].fpr[1]), 104.0f);
      EXPECT_EQ(Float(calls[j].fpr[2]), i == 0 ? 200.0f : 210.0f);
      EXPECT_EQ(Float(calls[j].fpr[3]), 88.0f);
      EXPECT_EQ(calls[j].Ra(), game::kDrawB2 + 16);
      // The copies of the position table in the frame.
      EXPECT_EQ(Float(calls[j].Word(0)), 100.0f);
      EXPECT_EQ(Float(calls[j].Word(1)), 340.0f);
      EXPECT_EQ(Float(calls[j].Word(4)), 200.0f);
      EXPECT_EQ(Float(calls[j].Word(5)), 210.0f);
      // The stack pointer seen by the callee is 112 bytes below its starting value, which fixes
      // the size of the routine's frame.
      EXPECT_EQ(calls[j].Sp() + 112, static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
    }
    EXPECT_TRUE(s.Calls(game::kDrawIcon).empty());
  }
  StandIns s;
  s.Add(game::kPanel);
  s.Add(game::kDrawIcon);
  // Windows stayed hidden through the cases above, so no icon was drawn there. With 5 and 21
  // shown, the icons must follow the single panel in ascending window order.
  Put8(Window(21) + 90, 1);
  Put8(Window(5) + 90, 2);
  PutRecord(kW, {U8(50, 0), U8(51, 0xFF)});
  Call(game::kDrawB2);
  ASSERT_TRUE(CallsAre(s, {game::kPanel, game::kDrawIcon, game::kDrawIcon}));
  EXPECT_EQ(s.Calls(game::kDrawIcon)[0].Arg(0), Window(5));
  EXPECT_EQ(s.Calls(game::kDrawIcon)[1].Arg(0), Window(21));
  EXPECT_EQ(s.Calls(game::kDrawIcon)[0].Ra(), game::kDrawB2 + 24);
}

}  // namespace
