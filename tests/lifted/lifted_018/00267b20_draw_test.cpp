// The panel menu's second draw handler at its interface, with recording stand-ins for the frame
// glow, the value box markers and the marker sprite: which row windows get a frame and in what
// order, the value box markers' arguments, and the two arrow glows (shown or not, their position,
// depth and alpha by the step direction) as a table of cases; nothing in the record changes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kFrameDraw = 0x002682D8, kFrameGlow = 0x0024D2C0, kBoxMarkers = 0x0024EA00, kMarker = 0x00252B00;
constexpr u32 kWorkPointer = 0x00441170, kW = 0x00610000;
constexpr u32 Element(u32 p, u32 j) { return kW + 64 + p * 5120 + j * 160; }

void LayRecord(u8 above, u8 below, u8 direction, float pulse) {
  Poison(kW, 11616, 0x00);
  Put32(kWorkPointer, kW);
  Put8(kW + 44, above);
  Put8(kW + 45, below);
  Put8(kW + 47, direction);
  PutF32(kW + 48, pulse);
  PutF32(0x004403D0, 0.25f);
  PutF32(0x004403D4, 0.75f);
}

TEST(PanelFrameDraw, DrawsTheVisibleRowWindowsPage0FirstThenTheValueBoxMarkers) {
  Rows rows({kFrameDraw});
  StandIns s;
  s.Add(kFrameGlow);
  s.Add(kBoxMarkers);
  s.Add(kMarker);
  LayRecord(0, 0, 0, 0.0f);
  Put32(kW + 60, 1);  // the page on display does not matter
  const std::vector<std::pair<u32, u32>> visible = {{0, 0}, {0, 7}, {0, 31}, {1, 2}, {1, 30}};
  for (auto [p, j] : visible) Put32(Element(p, j) + 52, p == 0 && j == 7 ? 0xFFFFFFFFu : 1);
  Put8(Element(1, 5) + 32, 1);  // a row with a state but not visible
  MemorySnapshot snap({{kW, 11616}});
  Call(kFrameDraw);
  std::vector<u32> drawn;
  for (const RecordedCall& call : s.Calls(kFrameGlow)) {
    drawn.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(call.Ra(), kFrameDraw + 16);
  }
  std::vector<u32> want;
  for (auto [p, j] : visible) want.push_back(Element(p, j));
  EXPECT_EQ(drawn, want);
  ASSERT_EQ(s.Calls(kBoxMarkers).size(), 1u);
  EXPECT_EQ(s.Calls(kBoxMarkers)[0].Arg(0), kW + 11392);
  EXPECT_EQ(s.Calls(kBoxMarkers)[0].Arg(1), kW + 11536);
  EXPECT_EQ(s.Calls(kBoxMarkers)[0].Ra(), kFrameDraw + 24);
  EXPECT_EQ(s.Order().back(), kBoxMarkers);  // no arrow shown: the markers are the last call
  EXPECT_TRUE(s.Calls(kMarker).empty());
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PanelFrameDraw, ArrowGlowsByStepDirection) {
  Rows rows({kFrameDraw});
  struct Case {
    u8 above, below, direction;
    float pulse;
    std::vector<float> alphas;  // upper first, for the arrows shown
  };
  const Case cases[] = {
      {1, 1, 0, 128.0f, {128.0f, 128.0f}}, {1, 1, 1, 128.0f, {128.0f, 28.0f}}, {1, 1, 2, 64.5f, {28.0f, 64.5f}},
      {1, 1, 3, 128.0f, {28.0f, 28.0f}},   {1, 1, 255, 90.0f, {28.0f, 28.0f}}, {0, 1, 0, 50.0f, {50.0f}},
      {2, 0, 1, 77.0f, {77.0f}},           {1, 1, 0, 0.0f, {0.0f, 0.0f}},     {0, 0, 0, 99.0f, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.above) << int(k.below) << " dir " << int(k.direction));
    StandIns s;
    s.Add(kFrameGlow);
    s.Add(kBoxMarkers);
    s.Add(kMarker);
    LayRecord(k.above, k.below, k.direction, k.pulse);
    Call(kFrameDraw);
    const auto& calls = s.Calls(kMarker);
    ASSERT_EQ(calls.size(), k.alphas.size());
    size_t n = 0;
    for (int arrow = 0; arrow < 2; ++arrow) {
      if ((arrow == 0 ? k.above : k.below) == 0) continue;
      const RecordedCall& call = calls[n];
      EXPECT_EQ(call.Arg(0), static_cast<u32>(arrow));
      EXPECT_EQ(call.fpr[0], Bits(404.0f));
      EXPECT_EQ(call.fpr[1], Bits(arrow == 0 ? 60.0f : 368.0f));
      EXPECT_EQ(call.fpr[2], Bits(arrow == 0 ? 0.25f : 0.75f));
      EXPECT_EQ(call.fpr[3], Bits(k.alphas[n]));
      EXPECT_EQ(call.Ra(), kFrameDraw + (arrow == 0 ? 32 : 40));
      ++n;
    }
    if (!k.alphas.empty()) {
      EXPECT_EQ(s.Order().back(), kMarker);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
