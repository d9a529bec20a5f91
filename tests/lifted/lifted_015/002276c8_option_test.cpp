// The option box widget (generated/guest/lifted_015/002276c8.cpp) in the real cell arena: the
// control cell, box and label as made, the opening and closing stepped by the walker with the real
// box animations and label fades, the selection and dimmed looks, and the release or keeping of
// the three cells by the close request.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

constexpr u32 kRect = 0x01100000;

u32 Make(u32 place, u32 kind, u32 style = 1) {
  PutVec(kRect, {8.7f, 20.2f, 100.0f, 40.0f});
  return static_cast<u32>(
      Call(game::kLabel, {place, kRect, 1, 8, 10, game::kFirstLabelText, style, kind}, Returns::kWord).v0);
}

TEST(OptionBox, MakesTheControlCellTheBoxAndTheLabelShown) {
  Chain chain;
  struct Case {
    u32 place, kind, pool, colour, depth;
  };
  for (const Case& k : {Case{0, 2, 0, 0xFF862D, 0xF42C0}, Case{0, 1, 0, 0x057D96, 0xF42C0},
                        Case{1, 0, 3, 0x057D96, 0xF523F}}) {
    SCOPED_TRACE(::testing::Message() << k.place << " " << k.kind);
    LayArena();
    const u32 o = Make(k.place, k.kind, 4);
    ASSERT_EQ(o, CellOf(0, 0));
    const u32 box = CellOf(k.pool, k.pool == 0 ? 1 : 0), label = CellOf(0, k.pool == 0 ? 2 : 1);
    EXPECT_EQ(Get8(o), 0u);
    EXPECT_EQ(Get32(o + 4), game::kObShown);
    EXPECT_EQ(GetWords(o + 16, 2), (std::vector<u32>{box, label}));
    EXPECT_EQ(GetBytes(o + 24, 3), (std::vector<u8>{0, static_cast<u8>(k.kind), 1}));
    EXPECT_EQ(Get8(box), 4u);
    EXPECT_EQ(GetVec(box + 48), (std::vector<float>{8.7f, 20.2f, 100.0f, 40.0f}));
    EXPECT_EQ(GetWords(box + 88, 2), (std::vector<u32>{k.colour, k.depth}));
    EXPECT_EQ(GetBytes(box + 108, 5), (std::vector<u8>{0, 1, static_cast<u8>(k.kind), 1, 1}));
    EXPECT_EQ(Get8(label), 2u);
    EXPECT_EQ(Get16(label + 16), 16u);
    EXPECT_EQ(Get16(label + 18), 30u);
    EXPECT_EQ(GetWords(label + 20, 4), (std::vector<u32>{game::kFirstLabelText, 210, 128, 0xF42CC}));
    EXPECT_EQ(GetBytes(label + 36, 3), (std::vector<u8>{4, 0, 1}));
  }
  LayArena();
  FillPool(0);
  EXPECT_EQ(Make(0, 0), 0u);
}

// Walks until the option box's phase leaves `phase`, at most 100 frames; the frames walked.
int WalkWhile(u32 o, u8 phase) {
  int n = 0;
  while (Get8(o + 26) == phase && n < 100) {
    WalkFrame();
    ++n;
  }
  return n;
}

TEST(OptionBox, OpensAfterBothChildrenAndClosesThenReleasesAllThree) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  const u32 o = Make(0, 0);
  const u32 box = Get32(o + 16), label = Get32(o + 20);
  Call(game::kLabelAppear, {o});
  EXPECT_EQ(Get8(o + 26), 0u);
  EXPECT_EQ(Get32(o + 4), game::kObOpening);
  EXPECT_EQ(Get8(box + 112), 0u);
  EXPECT_EQ(Get8(label + 38), 0u);
  EXPECT_EQ(Get32(label + 28), 0u);
  Put8(o + 24, 1);  // a close request during the opening waits
  for (u32 k = 1; k <= 8; ++k) {
    WalkFrame();
    EXPECT_EQ(Get32(label + 28), 16 * k);
  }
  // The control cell is stepped first: it sees the children as the frame before left them.
  int guard = 0;
  while (Get8(o + 26) == 0 && guard++ < 100) {
    const bool ready = Get8(label + 38) == 1 && Get8(box + 112) == 1;
    WalkFrame();
    EXPECT_EQ(Get8(o + 26) == 1, ready);
  }
  ASSERT_EQ(Get8(o + 26), 1u);
  EXPECT_EQ(Get32(o + 4), game::kObShown);
  WalkFrame();  // the close request acts in the first frame after the opening
  EXPECT_EQ(Get8(o + 26), 2u);
  EXPECT_EQ(Get32(o + 4), game::kObClosing);
  EXPECT_EQ(Get8(label + 38), 2u);
  EXPECT_EQ(Get32(label + 28), 103u) << "the label, stepped after the control cell, fades in the same frame";
  for (u32 level : {78u, 53u, 28u, 3u, 0u}) {
    EXPECT_EQ(Get8(o + 26), 2u);
    WalkFrame();
    EXPECT_EQ(Get32(label + 28), level);
  }
  WalkWhile(o, 2);
  EXPECT_EQ(Get8(o + 26), 3u);
  EXPECT_EQ(Get32(o + 4), 0u);
  EXPECT_EQ(GetWords(o + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get8(o + 2), 1u);
  WalkFrame();
  EXPECT_EQ((std::vector<u32>{Get8(o + 1), Get8(box + 1), Get8(label + 1)}), (std::vector<u32>{0, 0, 0}));
}

TEST(OptionBox, ARequestTakenBackKeepsTheCellsAndTheBoxOpensAgain) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  const u32 o = Make(0, 0);
  const u32 box = Get32(o + 16), label = Get32(o + 20);
  Put8(o + 24, 1);
  WalkFrame();
  EXPECT_EQ(Get8(o + 26), 2u);
  Put8(o + 24, 0);
  WalkWhile(o, 2);
  EXPECT_EQ(Get8(o + 26), 3u);
  EXPECT_EQ(Get32(o + 4), 0u);
  EXPECT_EQ(GetWords(o + 16, 2), (std::vector<u32>{box, label}));
  EXPECT_EQ((std::vector<u32>{Get8(o + 2), Get8(box + 2), Get8(label + 2)}), (std::vector<u32>{0, 0, 0}));
  Call(game::kLabelAppear, {o});
  WalkWhile(o, 0);
  EXPECT_EQ(Get8(o + 26), 1u);
  EXPECT_EQ(Get32(label + 28), 128u);
}

TEST(OptionBox, TheShownStepShowsTheKindAndTheDimmedLook) {
  Rows rows({game::kObShown});
  constexpr u32 kO = 0x01200000, kBox = 0x01200100, kLabel = 0x01200200;
  struct Case {
    u8 phase, kind, box_state;
    u32 box_state_after, box_colour, box_kind, label_colour;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 1, 1, 0x111111, 0, 210},      {1, 1, 4, 4, 0x111111, 1, 250},
      {1, 2, 7, 1, 0x057D96, 2, 250},      // undimming: the plain colour for every kind
      {7, 2, 1, 7, 0x111111, 9, 144},      // dimmed: the kind byte is not copied
      {7, 0, 7, 7, 0x111111, 9, 144},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.phase) << " " << int(k.kind) << " " << int(k.box_state));
    Poison(kO, 0x300, 0);
    PutWords(kO + 16, {kBox, kLabel});
    PutBytes(kO + 24, {0, k.kind, k.phase});
    Put8(kBox + 112, k.box_state);
    Put8(kBox + 110, 9);
    Put32(kBox + 88, 0x111111);
    Put32(kLabel + 24, 0x2222);
    const MemorySnapshot before({{kO, 0x300}});
    Call(game::kObShown, {kO});
    EXPECT_EQ(Get8(kBox + 112), k.box_state_after);
    EXPECT_EQ(Get32(kBox + 88), k.box_colour);
    EXPECT_EQ(Get8(kBox + 110), k.box_kind);
    EXPECT_EQ(Get32(kLabel + 24), k.label_colour);
    EXPECT_EQ(before.ChangesOutside({{kBox + 88, 4}, {kBox + 110, 1}, {kBox + 112, 1}, {kLabel + 24, 4}}), "");
  }
}

TEST(OptionBox, TheOpeningAndClosingStepsActOnlyInTheirPhase) {
  Rows rows({game::kObOpening, game::kObClosing});
  constexpr u32 kO = 0x01200000, kBox = 0x01200100, kLabel = 0x01200200;
  Poison(kO, 0x300, 0);
  PutWords(kO + 16, {kBox, kLabel});
  Put8(kBox + 112, 1);
  Put8(kLabel + 38, 1);
  for (u8 phase : {1, 2, 7}) {
    Put8(kO + 26, phase);
    const MemorySnapshot before({{kO, 0x300}});
    Call(game::kObOpening, {kO});
    EXPECT_EQ(before.Describe(), "") << int(phase);
  }
  Put8(kBox + 112, 3);
  Put8(kLabel + 38, 3);
  for (u8 phase : {0, 1, 3}) {
    Put8(kO + 26, phase);
    const MemorySnapshot before({{kO, 0x300}});
    Call(game::kObClosing, {kO});
    EXPECT_EQ(before.Describe(), "") << int(phase);
  }
  Put8(kO + 26, 2);
  Put8(kLabel + 38, 2);  // the label not faded out yet
  Call(game::kObClosing, {kO});
  EXPECT_EQ(Get8(kO + 26), 2u);
}

}  // namespace
}  // namespace zo2zori::testing
