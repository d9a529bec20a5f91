// The panel menu's two draw handlers at their interface, with recording stand-ins for the drawing
// routines. The first: every active row's box followed by its caption (text, limit, colour record
// on the frame, position from the box as drawn), the value box and its list text, the arrows. The
// second: which row windows get a frame and in what order, the value box markers' arguments, and
// the two arrow glows (shown or not, position, depth and alpha by the step direction) as a table
// of cases. Neither changes the record.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kW = 0x00610000;
constexpr u32 Element(u32 p, u32 j) { return kW + 64 + p * 5120 + j * 160; }

void LayRecord(u8 above, u8 below, u8 direction, float pulse) {
  Poison(kW, 11616, 0x00);
  Put32(game::kWorkPointer, kW);
  Put8(kW + 44, above);
  Put8(kW + 45, below);
  Put8(kW + 47, direction);
  PutF32(kW + 48, pulse);
  PutF32(0x004403D0, 0.25f);
  PutF32(0x004403D4, 0.75f);
}

TEST(PanelBoxDraw, EachActiveRowsBoxThenCaptionThenValueBoxListAndArrows) {
  Rows rows({game::kBoxDraw});
  StandIns s;
  for (u32 a : {game::kBoxDrawer, game::kTextPicture, game::kListBox, game::kListText, game::kIcon}) s.Add(a);
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  LayRecord(1, 3, 0, 0.0f);
  PutWords(game::kListColours, {11, 22, 33, 44});
  PutF32(0x004403C4, 0.5f);
  PutF32(0x004403C8, 1.5f);
  PutF32(0x004403CC, 2.5f);
  struct Row {
    u32 p, j;
    float x, top, height, full;  // +16, +4, +12, +28
    u32 alpha;                   // +76
    float cx, cy;                // the caption's position: x + 8, ((top + h/2) - full/2) + 4
  };
  const Row shown[] = {{0, 3, 16.0f, 100.0f, 30.0f, 32.0f, 128, 24.0f, 103.0f},
                       {0, 31, 16.0f, 52.0f, 0.0f, 32.0f, 0, 24.0f, 40.0f},
                       {1, 0, -4.0f, 7.25f, 3.5f, 10.0f, 0x12345678, 4.0f, 8.0f}};
  for (const Row& r : shown) {
    const u32 e = Element(r.p, r.j);
    Put32(e + 52, 1);
    PutF32(e + 16, r.x);
    PutF32(e + 4, r.top);
    PutF32(e + 12, r.height);
    PutF32(e + 28, r.full);
    Put32(e + 76, r.alpha);
    Put32(kW + 10320 + 544 * r.p + 16 * r.j + 4, 0x00700000 + 0x100 * r.j);
  }
  Put32(kW + 10320 + 16 * 4 + 4, 0x00777777);  // row 4 of page 0: slot filled, element inactive
  PutF32(kW + 11392 + 16, 36.0f);
  PutF32(kW + 11392 + 20, 92.0f);
  PutF32(kW + 11392 + 64, 1.0f);
  Put32(kW + 11392 + 92, 77);
  MemorySnapshot snap({{kW, 11616}});
  Call(game::kBoxDraw);
  ASSERT_TRUE(CallsAre(s, {game::kBoxDrawer, game::kTextPicture, game::kBoxDrawer, game::kTextPicture, game::kBoxDrawer,
                           game::kTextPicture, game::kListBox, game::kListText, game::kIcon, game::kIcon}));
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const Row& r = shown[n];
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[n].Arg(0), Element(r.p, r.j));
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[n].Ra(), game::kBoxDraw + 16);
    const RecordedCall& t = s.Calls(game::kTextPicture)[n];
    EXPECT_EQ(t.Arg(0), 0x00700000 + 0x100 * r.j + 16);
    EXPECT_EQ(t.Arg(1), 255u);
    EXPECT_EQ(t.Arg(3), t.Sp());  // the colour record at the base of the frame
    EXPECT_EQ(t.Sp(), kTestSp - 208);
    EXPECT_EQ(WordsOf(t.windows[0]), (std::vector<u32>{11, 22, 33, r.alpha}));
    EXPECT_EQ(t.fpr[0], Bits(r.cx));
    EXPECT_EQ(t.fpr[1], Bits(r.cy));
    EXPECT_EQ(t.fpr[2], Bits(0.5f));
    EXPECT_EQ(t.Ra(), game::kBoxDraw + 24);
  }
  EXPECT_EQ(s.Calls(game::kListBox)[0].Arg(0), kW + 11392);
  EXPECT_EQ(s.Calls(game::kListBox)[0].Ra(), game::kBoxDraw + 32);
  const RecordedCall& list = s.Calls(game::kListText)[0];
  EXPECT_EQ(list.Arg(0), kW + 11536);
  EXPECT_EQ(list.fpr[0], Bits(44.0f));
  EXPECT_EQ(list.fpr[1], Bits(97.0f));
  EXPECT_EQ(list.fpr[2], Bits(77.0f));
  EXPECT_EQ(list.Ra(), game::kBoxDraw + 40);
  for (u32 a = 0; a < 2; ++a) {
    const RecordedCall& icon = s.Calls(game::kIcon)[a];
    EXPECT_EQ(icon.Arg(0), a);
    EXPECT_EQ(icon.fpr[0], Bits(404.0f));
    EXPECT_EQ(icon.fpr[1], Bits(a == 0 ? 60.0f : 368.0f));
    EXPECT_EQ(icon.fpr[2], Bits(a == 0 ? 1.5f : 2.5f));
    EXPECT_EQ(icon.Ra(), game::kBoxDraw + 48 + 8 * a);
  }
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PanelBoxDraw, ArrowsOnlyWhenTheirFlagsAreSet) {
  Rows rows({game::kBoxDraw});
  for (auto [above, below] : {std::pair<u8, u8>{0, 0}, {0, 1}, {1, 0}}) {
    StandIns s;
    for (u32 a : {game::kBoxDrawer, game::kTextPicture, game::kListBox, game::kListText, game::kIcon}) s.Add(a);
    LayRecord(above, below, 0, 0.0f);
    Call(game::kBoxDraw);
    std::vector<u32> icons;
    for (const RecordedCall& call : s.Calls(game::kIcon)) icons.push_back(static_cast<u32>(call.Arg(0)));
    std::vector<u32> want;
    if (above != 0) want.push_back(0);
    if (below != 0) want.push_back(1);
    EXPECT_EQ(icons, want);
    EXPECT_TRUE(s.Calls(game::kBoxDrawer).empty());
    EXPECT_EQ(s.Calls(game::kListText).size(), 1u);
  }
}

TEST(PanelFrameDraw, DrawsTheVisibleRowWindowsPage0FirstThenTheValueBoxMarkers) {
  Rows rows({game::kFrameDraw});
  StandIns s;
  s.Add(game::kFrameDrawer);
  s.Add(game::kMarkers);
  s.Add(game::kMarker);
  LayRecord(0, 0, 0, 0.0f);
  Put32(kW + 60, 1);  // the page on display does not matter
  const std::vector<std::pair<u32, u32>> visible = {{0, 0}, {0, 7}, {0, 31}, {1, 2}, {1, 30}};
  for (auto [p, j] : visible) Put32(Element(p, j) + 52, p == 0 && j == 7 ? 0xFFFFFFFFu : 1);
  Put8(Element(1, 5) + 32, 1);  // a row with a state but not visible
  MemorySnapshot snap({{kW, 11616}});
  Call(game::kFrameDraw);
  std::vector<u32> drawn;
  for (const RecordedCall& call : s.Calls(game::kFrameDrawer)) {
    drawn.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(call.Ra(), game::kFrameDraw + 16);
  }
  std::vector<u32> want;
  for (auto [p, j] : visible) want.push_back(Element(p, j));
  EXPECT_EQ(drawn, want);
  ASSERT_EQ(s.Calls(game::kMarkers).size(), 1u);
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(0), kW + 11392);
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(1), kW + 11536);
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Ra(), game::kFrameDraw + 24);
  EXPECT_EQ(s.Order().back(), game::kMarkers);  // no arrow shown: the markers are the last call
  EXPECT_TRUE(s.Calls(game::kMarker).empty());
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PanelFrameDraw, ArrowGlowsByStepDirection) {
  Rows rows({game::kFrameDraw});
  struct Case {
    u8 above, below, direction;
    float pulse;
    std::vector<float> alphas;  // upper first, for the arrows shown
  };
  // clang-format off
  const Case cases[] = {
      {1, 1, 0, 128.0f, {128.0f, 128.0f}}, {1, 1, 1, 128.0f, {128.0f, 28.0f}}, {1, 1, 2, 64.5f, {28.0f, 64.5f}},
      {1, 1, 3, 128.0f, {28.0f, 28.0f}},   {1, 1, 255, 90.0f, {28.0f, 28.0f}}, {0, 1, 0, 50.0f, {50.0f}},
      {2, 0, 1, 77.0f, {77.0f}},           {1, 1, 0, 0.0f, {0.0f, 0.0f}},     {0, 0, 0, 99.0f, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.above) << int(k.below) << " dir " << int(k.direction));
    StandIns s;
    s.Add(game::kFrameDrawer);
    s.Add(game::kMarkers);
    s.Add(game::kMarker);
    LayRecord(k.above, k.below, k.direction, k.pulse);
    Call(game::kFrameDraw);
    const auto& calls = s.Calls(game::kMarker);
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
      EXPECT_EQ(call.Ra(), game::kFrameDraw + (arrow == 0 ? 32 : 40));
      ++n;
    }
    if (!k.alphas.empty()) {
      EXPECT_EQ(s.Order().back(), game::kMarker);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
