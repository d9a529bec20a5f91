// Tests of card screen B's set-up (generated/guest/lifted_017/0025e770.cpp) on poisoned memory:
// the two window layouts, the eight grid cells through the game's real element set-up, the
// panels, bytes and file slots, the card buffer through recording stand-ins of the round-up
// (doing what the routine does), the card request and the menu input, the loop heads and the
// frame.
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

constexpr u32 kJ = 0x01000000, kStateBytes = 0x4400, kLayouts = 0x01380000;

u32 Cell(u32 k) { return kJ + 0xDF0 + 160 * k; }
u32 Panel(u32 i) { return kJ + 0x12F0 + 384 * i; }

class SetUpB : public testing::Test {
 protected:
  void SetUp() override {
    Poison(kJ, kStateBytes, 0x3C);
    Poison(kLayouts, 160, 0x5A);
    Put32(game::kWorkWord, kJ);
    Put32(game::kLayoutWord, kLayouts);
    PutF32(kJ + 8, 96.5f);
  }
  // Runs the set-up with the buffer word, the current card and the card request's answer.
  RecordList<u32> RunSetUp(StandIns& s, u32 buffer, u8 card, u32 answer) {
    Put32(kJ + 0x20, buffer);
    Put8(kJ + 0xDD6, card);
    s.Add(game::kBuild, [](Context&) { Put8(kJ + 0xDD7, 7); });
    s.Add(game::kRoundUp, [](Context& c) {
      const u32 v = static_cast<u32>(c.gpr[lifted::kA0]), m = static_cast<u32>(c.gpr[lifted::kA1]);
      c.gpr[lifted::kV0] = Arg32(v % m == 0 ? v : v + m - v % m);
    });
    s.Add(game::kCardRequest, StandIns::Returns(Arg32(answer)));
    s.Add(game::kInputReset);
    Context ctx = NewGuestContext();
    sp_ = static_cast<u32>(ctx.gpr[lifted::kSp]) - 192;
    Poison(sp_, 192, 0xAB);
    s.Capture(game::kBuild, {StandIns::At(sp_ + 160, 32)});
    for (u32 f = 0; f < 4; ++f) ctx.fpr[20 + f] = 0x40000000u + f;
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kSetUpB, Returns::kWord).v0, 1u);
    return heads.Heads();
  }
  Rows rows_{game::kSetUpB, game::kElementInit};
  u32 sp_ = 0;
};

TEST_F(SetUpB, LeavesTheLayoutsTheGridAndTheOpeningState) {
  Put8(kJ + 0xDD6, 1);
  const MemorySnapshot before({{kJ, kStateBytes}, {kLayouts, 160}});
  StandIns s;
  const auto heads = RunSetUp(s, 0x1001, 1, 0x01500000);

  for (u32 i = 0; i < 28; ++i) {
    EXPECT_EQ(Get8(Panel(i) + 90), 0u) << i;
    Put8(Panel(i) + 90, 0x3C);
  }
  for (u32 card = 0; card < 2; ++card) {
    for (u32 slot = 0; slot < 8; ++slot) {
      const u32 e = kJ + 0x90 + 384 * card + 48 * slot;
      EXPECT_EQ(Get32(e + 36), 0xFFFFFFFFu);
      Put32(e + 36, 0x3C3C3C3C);
      EXPECT_EQ(Get32(e + 32), 0x3C3C3C3Cu) << "only the empty-slot word";
      EXPECT_EQ(Get8(kJ + 0x40 + 8 * card + slot), 0u);
    }
  }
  // Only the fields the set-up writes changed (the panels' in-use bytes and the slots' empty words, checked
  // above, put back).
  EXPECT_EQ(before.ChangesOutside({{kLayouts, 78},
                                   {kLayouts + 80, 78},
                                   {kJ + 0x20, 4},
                                   {kJ + 0x40, 16},
                                   {kJ + 0xDD5, 1},
                                   {kJ + 0xDD7, 2},
                                   {kJ + 0xDDA, 3},
                                   {Cell(0), 8 * 160}}),
            "");
  for (u32 off : {0xDD8u, 0xDDAu, 0xDDBu, 0xDDCu}) EXPECT_EQ(Get8(kJ + off), 0u) << off;
  EXPECT_EQ(Get8(kJ + 0xDD5), 1u);
  EXPECT_EQ(Get8(kJ + 0xDD7), 7u);
  EXPECT_EQ(Get8(kJ + 0xDD9), 0x3Cu);
  EXPECT_EQ(Get32(kJ + 0x20), 0x01500000u);

  // The layouts, as their table gives them.
  const std::vector<std::vector<float>> floats = {{96.5f, 24, 464, 40, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0},
                                                  {16, 408, 624, 424, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0}};
  for (u32 r = 0; r < 2; ++r) {
    const u32 l = kLayouts + 80 * r;
    std::vector<float> got;
    for (u32 k = 0; k < 14; ++k) got.push_back(GetF32(l + 4 * k));
    EXPECT_EQ(got, floats[r]) << r;
    EXPECT_EQ(GetWords(l + 56, 5), (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 10 + r, 1, 0xFFFFFFFF})) << r;
    EXPECT_EQ(GetBytes(l + 76, 4), (std::vector<u8>{0, 0xFF, 0x5A, 0x5A})) << r;
  }

  // The cells, through the element set-up and the three flag bytes written after it.
  for (u32 k = 0; k < 8; ++k) {
    const u32 e = Cell(k);
    const float x = 164.0f + 112.0f * static_cast<float>(k % 4), y = 116.0f + 112.0f * static_cast<float>(k / 4);
    EXPECT_EQ((std::vector<float>{GetF32(e + 16), GetF32(e + 20), GetF32(e + 24), GetF32(e + 28), GetF32(e + 40)}),
              (std::vector<float>{x, y, 104.0f, 104.0f, 4.0f}))
        << k;
    EXPECT_EQ(GetWords(e + 64, 3), (std::vector<u32>{2, 99, 119})) << k;
    EXPECT_EQ(GetWords(e + 80, 3), (std::vector<u32>{0, 0, 0})) << k;
    EXPECT_EQ(GetBytes(e + 32, 4), (std::vector<u8>{0, 0x3C, 0, static_cast<u8>(3 * (k + 1))})) << k;
    EXPECT_EQ(GetBytes(e + 44, 3), (std::vector<u8>{0, 1, 1})) << k;
  }

  // The calls, from entry + 16, + 24, + 32 and + 40.
  ASSERT_TRUE(CallsAre(s, {game::kBuild, game::kRoundUp, game::kCardRequest, game::kInputReset}));
  const RecordedCall& panel = s.Calls(game::kBuild)[0];
  EXPECT_EQ(panel.Arg(0), 7u);
  EXPECT_EQ(panel.Arg(1), 0xFFFFFFFFFFFFFFFFull);
  EXPECT_EQ(panel.Ra(), game::kSetUpB + 24);
  EXPECT_EQ(panel.Sp(), sp_);
  // f20-f23 saved at sp + 160, + 168, + 176 and + 184, one word each.
  EXPECT_EQ(WordsOf(panel.windows[0]), (std::vector<u32>{0x40000000, 0xABABABAB, 0x40000001, 0xABABABAB, 0x40000002,
                                                         0xABABABAB, 0x40000003, 0xABABABAB}));
  const RecordedCall& round = s.Calls(game::kRoundUp)[0];
  EXPECT_EQ((std::vector<u64>{round.Arg(0), round.Arg(1), round.Ra()}),
            (std::vector<u64>{0x1001, 16, game::kSetUpB + 32}));
  const RecordedCall& request = s.Calls(game::kCardRequest)[0];
  EXPECT_EQ((std::vector<u64>{request.Arg(0), request.Arg(1), request.Ra()}),
            (std::vector<u64>{2, 0x1010, game::kSetUpB + 40}));
  const RecordedCall& input = s.Calls(game::kInputReset)[0];
  EXPECT_EQ((std::vector<u64>{input.Arg(0), input.Ra()}), (std::vector<u64>{0, game::kSetUpB + 48}));

  // The loop heads: grid rows and cells, panels, cards and slots.
  std::vector<u32> expected;
  for (u32 row = 0; row < 2; ++row) {
    expected.push_back(0x0025F1D8);
    for (u32 column = 0; column < 4; ++column) expected.push_back(0x0025F1F8);
  }
  for (u32 k = 0; k < 28; ++k) expected.push_back(0x0025F278);
  for (u32 card = 0; card < 2; ++card) {
    expected.push_back(0x0025F2E0);
    for (u32 slot = 0; slot < 8; ++slot) expected.push_back(0x0025F2F8);
  }
  EXPECT_EQ(heads, expected);
}

TEST_F(SetUpB, RegistersTheAlignedBufferOnTheCurrentCardsPort) {
  struct Case {
    u32 buffer;
    u8 card;
    u32 answer;
    u32 aligned;
  };
  for (const Case& k :
       std::vector<Case>{{0x1001, 0, 0x1010, 0x1010}, {0x2000, 1, 0x2000 + 139520, 0x2000}, {0x0FFF, 1, 0, 0x1000}}) {
    StandIns s;
    RunSetUp(s, k.buffer, k.card, k.answer);
    const RecordedCall& request = s.Calls(game::kCardRequest)[0];
    EXPECT_EQ(request.Arg(0), k.card + 1u);
    EXPECT_EQ(request.Arg(1), k.aligned);
    EXPECT_EQ(Get32(kJ + 0x20), k.answer) << "the request's answer is kept, 0 (busy) included";
  }
}

}  // namespace
