// Tests of the list screen's draw handlers F_002551A8 (entries, number box, icons, windows and
// picture) and F_002555A8 (the entries' window frames, pictures and markers)
// (generated/guest/lifted_017/002551a8.cpp): the drawers called in order with their records,
// call sites, colour blocks and float arguments worked out from the handlers' formulas; the
// screen test and the state test of the elements; the list's end and its 80-entry bound with its
// loop charges; the markers' alphas; and nothing written outside the frames.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

const std::vector<u32> kAll = {game::kBoxDrawer,      game::kTextPicture, game::kPlate,        game::kRightText,
                               game::kIcon,           game::kDrawPanel,   game::kPanelPicture, game::kFrameDrawer,
                               game::kPulsingPicture, game::kMarker};
constexpr u32 kWork = 0x00600000, kRecords = 0x00540000;

struct Element {
  float y = 100.0f, h = 40.0f, x = 50.0f, w = 200.0f, set_h = 24.0f;
  u32 state = 1;  // the word +32
  u8 frame = 1;   // the byte +34 (its own byte of the word above is replaced)
  u32 alpha = 0x60;
};

void PutElement(u32 e, const Element& el) {
  PutF32(e + 4, el.y);
  PutF32(e + 12, el.h);
  PutF32(e + 16, el.x);
  PutF32(e + 24, el.w);
  PutF32(e + 28, el.set_h);
  Put32(e + 32, el.state);
  Put8(e + 34, el.frame);
  Put32(e + 76, el.alpha);
}

u32 Label(u32 i) { return kWork + 64 + 160 * i; }
u32 Index(u32 i) { return kWork + 12864 + 160 * i; }

// The work area: the gates open, entries of the given kinds (text index 7 + i), each with the
// default elements, the number box and the windows closed, the icons and markers off.
void LayWork(const std::vector<u8>& kinds) {
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kEntriesWord, kRecords);
  Poison(kWork, 26900, 0xCD);
  Put8(kWork + 2, 1);
  Put8(kWork + 5, 1);
  Put32(kWork + 12, 0x12345);
  Put16(kWork + 34, 0xFFFE);
  Put8(kWork + 40, 0);
  Put8(kWork + 41, 0);
  Put8(kWork + 43, 0);
  PutF32(kWork + 44, 77.0f);
  for (u32 i = 0; i < 80; ++i) {
    Put8(kWork + 26436 + 4 * i, i < kinds.size() ? kinds[i] : 0);
    Put8(kWork + 26437 + 4 * i, static_cast<u8>(7 + i));
    PutElement(Label(i), {});
    PutElement(Index(i), {});
  }
  Put8(kWork + 26756, 0x11);  // past entry 79: never read
  Put8(kWork + 26832, 0);
  Put8(kWork + 26112, 0);
  PutWords(game::kListColours, {11, 12, 13});
  PutWords(game::kTextColour, {21, 22, 23});
  PutF32(0x00440288, 1.0f);
  PutF32(0x0044028C, 2.0f);
  PutF32(0x00440290, 3.0f);
  PutF32(0x00440294, 4.0f);
  PutF32(0x00440298, 5.0f);
  PutF32(0x0044029C, 6.0f);
}

using Seq = std::vector<std::pair<u32, u32>>;  // target, ra

struct Drawn {
  Seq calls;
  RecordList<u32> heads;
  u64 v0 = 0;
};

// Calls routine with every drawer stood in; setup runs on the laid work area first.
Drawn Draw(u32 routine, StandIns& s) {
  MemorySnapshot before({{kWork, 26900}, {game::kHubPreviewWork, 4}});
  lifted::Context ctx = NewGuestContext();
  Drawn r;
  {
    LoopHeads loop(ctx);
    r.v0 = CallGuest(ctx, routine).v0;
    r.heads = loop.Heads();
  }
  EXPECT_EQ(before.Describe(), "");
  std::map<u32, size_t> next;
  for (u32 a : s.Order()) r.calls.push_back({a, s.Calls(a)[next[a]++].Ra()});
  return r;
}

void StandInAll(StandIns& s, u32 routine) {
  for (u32 a : kAll) s.Add(a);
  s.Strict({routine});
}

TEST(ListScreenDraw, ClosedGatesDrawNothing) {
  for (int gate : {2, 5}) {
    ResetRuntime();
    Rows rows({game::kListScreen});
    StandIns s;
    StandInAll(s, game::kListScreen);
    LayWork({1, 1});
    Put8(kWork + 26832, 1);
    Put8(kWork + 40, 1);
    Put8(kWork + 26112, 1);
    Put8(kWork + gate, 0);
    const Drawn r = Draw(game::kListScreen, s);
    EXPECT_EQ(r.calls, Seq{}) << gate;
    EXPECT_EQ(r.v0, 0u);
  }
}

// No entries: the number box with its plate, both icons, both windows and the picture.
TEST(ListScreenDraw, WithoutEntriesTheRestIsDrawn) {
  Rows rows({game::kListScreen});
  StandIns s;
  StandInAll(s, game::kListScreen);
  s.Add(game::kPanelPicture, StandIns::Returns(0x1234));
  LayWork({});
  Put8(kWork + 26832, 1);
  PutF32(kWork + 26800, 30.0f);
  PutF32(kWork + 26804, 40.0f);
  Put32(kWork + 26876, 0x99);
  Put8(kWork + 40, 1);
  Put8(kWork + 41, 1);
  Put8(kWork + 26112, 2);
  const Drawn r = Draw(game::kListScreen, s);
  const u32 e = game::kListScreen;
  EXPECT_EQ(r.calls, (Seq{{game::kBoxDrawer, e + 56},
                          {game::kPlate, e + 64},
                          {game::kIcon, e + 72},
                          {game::kIcon, e + 80},
                          {game::kDrawPanel, e + 88},
                          {game::kDrawPanel, e + 96},
                          {game::kPanelPicture, e + 104}}));
  EXPECT_EQ(r.heads, std::vector<u32>{});
  EXPECT_EQ(r.v0, 0x1234u);
  EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Arg(0), kWork + 26800);
  const RecordedCall& plate = s.Calls(game::kPlate)[0];
  EXPECT_EQ(plate.Arg(0), static_cast<u64>(-2));
  EXPECT_EQ(plate.Arg(1), 0x99u);
  EXPECT_EQ(plate.fpr[0], Bits(38.0f));
  EXPECT_EQ(plate.fpr[1], Bits(58.0f));
  const auto& icons = s.Calls(game::kIcon);
  EXPECT_EQ(icons[0].Arg(0), 0u);
  EXPECT_EQ(std::vector<u32>(icons[0].fpr.begin(), icons[0].fpr.begin() + 3),
            (std::vector<u32>{Bits(580.0f), Bits(52.0f), Bits(3.0f)}));
  EXPECT_EQ(icons[1].Arg(0), 1u);
  EXPECT_EQ(std::vector<u32>(icons[1].fpr.begin(), icons[1].fpr.begin() + 3),
            (std::vector<u32>{Bits(580.0f), Bits(376.0f), Bits(4.0f)}));
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Arg(0), kWork + 25664);
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Sp(), kTestSp - 256);
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Word(8), kWork + 25664);  // the frame word +32
  EXPECT_EQ(s.Calls(game::kDrawPanel)[1].Arg(0), kWork + 26048);
  EXPECT_EQ(s.Calls(game::kPanelPicture)[0].Arg(0), kWork + 26048);
}

TEST(ListScreenDraw, NumberBoxAndPictureByTheirStates) {
  const struct {
    u8 box, window;
    bool box_drawn, picture;
  } cases[] = {{0, 0, false, false}, {1, 1, true, true}, {2, 3, false, false}, {3, 2, false, true}};
  for (const auto& t : cases) {
    ResetRuntime();
    Rows rows({game::kListScreen});
    StandIns s;
    StandInAll(s, game::kListScreen);
    s.Add(game::kPanelPicture, StandIns::Returns(0x55));
    LayWork({});
    Put8(kWork + 26832, t.box);
    Put8(kWork + 26112, t.window);
    const Drawn r = Draw(game::kListScreen, s);
    EXPECT_EQ(s.Calls(game::kBoxDrawer).size(), t.box_drawn ? 1u : 0u) << int(t.box);
    EXPECT_EQ(s.Calls(game::kPlate).size(), t.box_drawn ? 1u : 0u) << int(t.box);
    EXPECT_EQ(s.Calls(game::kDrawPanel).size(), 2u);
    EXPECT_EQ(s.Calls(game::kPanelPicture).size(), t.picture ? 1u : 0u) << int(t.window);
    EXPECT_EQ(r.v0, t.picture ? 0x55u : 0u) << int(t.window);
  }
}

// Entry 0 of kind 3 with both elements shown; entry 1 with its label off the screen and its index
// element's byte +35 set; entry 2 ends the list.
TEST(ListScreenDraw, EntriesWithTextPlateAndFixedText) {
  Rows rows({game::kListScreen});
  StandIns s;
  StandInAll(s, game::kListScreen);
  s.Capture(game::kTextPicture, {StandIns::AtRegister(lifted::kA3, 16)});
  s.Capture(game::kRightText, {StandIns::AtRegister(lifted::kA2, 16)});
  LayWork({3, 2});
  PutElement(Label(0), {.y = 100.0f, .h = 40.0f, .x = 50.0f, .w = 200.0f, .set_h = 24.0f, .state = 1, .alpha = 0x61});
  PutElement(Index(0), {.y = 90.0f, .h = 30.0f, .x = 300.0f, .set_h = 20.0f, .state = 0x00FF0002, .alpha = 0x71});
  PutElement(Label(1), {.y = 448.0f});
  PutElement(Index(1), {.state = 0x01000001});
  const Drawn r = Draw(game::kListScreen, s);
  const u32 e = game::kListScreen;
  EXPECT_EQ(r.calls, (Seq{{game::kBoxDrawer, e + 16},
                          {game::kTextPicture, e + 24},
                          {game::kBoxDrawer, e + 32},
                          {game::kPlate, e + 40},
                          {game::kRightText, e + 48},
                          {game::kBoxDrawer, e + 32},
                          {game::kDrawPanel, e + 88},
                          {game::kDrawPanel, e + 96}}));
  EXPECT_EQ(r.heads, std::vector<u32>(2, game::kListScreen));
  const auto& boxes = s.Calls(game::kBoxDrawer);
  EXPECT_EQ(boxes[0].Arg(0), Label(0));
  EXPECT_EQ(boxes[1].Arg(0), Index(0));
  EXPECT_EQ(boxes[2].Arg(0), Index(1));
  const RecordedCall& text = s.Calls(game::kTextPicture)[0];
  EXPECT_EQ(text.Arg(0), kRecords + 64 * 7);
  EXPECT_EQ(text.Arg(1), 255u);
  EXPECT_EQ(text.Arg(2), 0u);
  EXPECT_EQ(text.Arg(3), kTestSp - 256);
  EXPECT_EQ(text.windows[0], (std::vector<u8>{11, 0, 0, 0, 12, 0, 0, 0, 13, 0, 0, 0, 0x61, 0, 0, 0}));
  // f13 = ((100 + 0.5 x 40) - 0.5 x 24) + 4.
  EXPECT_EQ(std::vector<u32>(text.fpr.begin(), text.fpr.begin() + 3),
            (std::vector<u32>{Bits(58.0f), Bits(112.0f), Bits(1.0f)}));
  // c = (90 + 15) - 10 = 95: the plate at (308, 113), the fixed text ending at 250 - 8 = 242,
  // y = (95 + 12) + 4 = 111.
  const RecordedCall& plate = s.Calls(game::kPlate)[0];
  EXPECT_EQ(plate.Arg(0), 1u);
  EXPECT_EQ(plate.Arg(1), 0x71u);
  EXPECT_EQ(plate.fpr[0], Bits(308.0f));
  EXPECT_EQ(plate.fpr[1], Bits(113.0f));
  const RecordedCall& fixed = s.Calls(game::kRightText)[0];
  EXPECT_EQ(fixed.Arg(0), 0x00440EC8u);
  EXPECT_EQ(fixed.Arg(1), 255u);
  EXPECT_EQ(fixed.Arg(2), kTestSp - 256);
  EXPECT_EQ(fixed.windows[0], (std::vector<u8>{21, 0, 0, 0, 22, 0, 0, 0, 23, 0, 0, 0, 0x71, 0, 0, 0}));
  EXPECT_EQ(std::vector<u32>(fixed.fpr.begin(), fixed.fpr.begin() + 3),
            (std::vector<u32>{Bits(242.0f), Bits(111.0f), Bits(2.0f)}));
}

// The screen test (strict) and the state test, on the label element of a single entry.
TEST(ListScreenDraw, ScreenAndStateTests) {
  const struct {
    float y, h;
    u32 state;
    size_t boxes, texts;
  } cases[] = {
      // clang-format off
      {448.0f, 10.0f, 1, 0, 0},  {447.5f, 1.0f, 1, 1, 1},   {-20.0f, 20.0f, 1, 0, 0}, {-20.0f, 20.5f, 2, 1, 1},
      {100.0f, 0.0f, 1, 0, 0},   {100.0f, -1.0f, 1, 0, 0},  {100.0f, 5.0f, 0, 1, 0},  {100.0f, 5.0f, 3, 1, 0},
      {100.0f, 5.0f, 0x01000001, 1, 0}, {100.0f, 5.0f, 0x00FFFF02, 1, 1},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.y) + " " + std::to_string(t.h) + " " + std::to_string(t.state));
    ResetRuntime();
    Rows rows({game::kListScreen});
    StandIns s;
    StandInAll(s, game::kListScreen);
    LayWork({1});
    PutElement(Label(0), {.y = t.y, .h = t.h, .state = t.state});
    PutElement(Index(0), {.h = 0.0f});
    Draw(game::kListScreen, s);
    EXPECT_EQ(s.Calls(game::kBoxDrawer).size(), t.boxes);
    EXPECT_EQ(s.Calls(game::kTextPicture).size(), t.texts);
  }
}

// 80 entries: 80 passes, the last plate shows 80, and the kind byte after entry 79 is not read.
TEST(ListScreenDraw, EightyEntriesAtMost) {
  Rows rows({game::kListScreen});
  StandIns s;
  StandInAll(s, game::kListScreen);
  LayWork(std::vector<u8>(80, 1));
  const Drawn r = Draw(game::kListScreen, s);
  EXPECT_EQ(r.heads, std::vector<u32>(80, game::kListScreen));
  const auto& plates = s.Calls(game::kPlate);
  ASSERT_EQ(plates.size(), 80u);
  EXPECT_EQ(plates[5].Arg(0), 6u);
  EXPECT_EQ(plates[79].Arg(0), 80u);
}

// ---- the entry windows and markers ----

TEST(EntryWindowsDraw, ClosedGatesDrawNothing) {
  for (int gate : {2, 5}) {
    ResetRuntime();
    Rows rows({game::kEntryWindows});
    StandIns s;
    StandInAll(s, game::kEntryWindows);
    LayWork({2});
    Put8(kWork + 40, 1);
    Put8(kWork + 41, 1);
    Put8(kWork + gate, 0);
    EXPECT_EQ(Draw(game::kEntryWindows, s).calls, Seq{}) << gate;
  }
}

// Top 100, height 40, +28 = 24 and kind 2 put the picture at (460, 120); a
// label with state 2 and no frame byte gets its picture but no frame. Entry 1's label is off the
// screen, its index frame is still drawn; its kind 2 with state byte +35 set gives no picture.
TEST(EntryWindowsDraw, FramesAndPictures) {
  Rows rows({game::kEntryWindows});
  StandIns s;
  StandInAll(s, game::kEntryWindows);
  LayWork({2, 2, 1});
  PutElement(Label(0), {.y = 100.0f, .h = 40.0f, .set_h = 24.0f, .state = 0x00FFFF02, .frame = 0});
  Put32(Index(0) + 76, 128);
  PutElement(Label(1), {.y = -20.0f, .h = 20.0f});
  PutElement(Label(2), {.state = 0x01000001});
  PutElement(Index(2), {.frame = 0});
  const Drawn r = Draw(game::kEntryWindows, s);
  const u32 e = game::kEntryWindows;
  EXPECT_EQ(r.calls, (Seq{{game::kPulsingPicture, e + 24},
                          {game::kFrameDrawer, e + 32},
                          {game::kFrameDrawer, e + 32},
                          {game::kFrameDrawer, e + 16}}));
  EXPECT_EQ(r.heads, std::vector<u32>(3, game::kEntryWindows));
  const RecordedCall& pulse = s.Calls(game::kPulsingPicture)[0];
  EXPECT_EQ(pulse.Arg(0), 128u);
  EXPECT_EQ(pulse.Arg(1), 0x12345u);
  EXPECT_EQ(pulse.fpr[0], Bits(460.0f));
  EXPECT_EQ(pulse.fpr[1], Bits(120.0f));
  EXPECT_EQ(pulse.Sp(), kTestSp - 160);
  const auto& frames = s.Calls(game::kFrameDrawer);
  EXPECT_EQ(frames[0].Arg(0), Index(0));
  EXPECT_EQ(frames[1].Arg(0), Index(1));
  EXPECT_EQ(frames[2].Arg(0), Label(2));
}

TEST(EntryWindowsDraw, PictureOnlyForKindTwoAndShownLabels) {
  const struct {
    u8 kind;
    u32 state;
    bool picture;
  } cases[] = {{2, 1, true}, {2, 2, true}, {2, 0, false}, {2, 3, false}, {2, 0x01000001, false},
               {2, 0x00FFFF01, true}, {1, 1, false}, {3, 2, false}, {0x82, 1, false}};
  for (const auto& t : cases) {
    ResetRuntime();
    Rows rows({game::kEntryWindows});
    StandIns s;
    StandInAll(s, game::kEntryWindows);
    LayWork({t.kind});
    PutElement(Label(0), {.state = t.state});
    Draw(game::kEntryWindows, s);
    EXPECT_EQ(s.Calls(game::kPulsingPicture).size(), t.picture ? 1u : 0u) << int(t.kind) << " " << t.state;
  }
}

TEST(EntryWindowsDraw, EightyEntriesAtMost) {
  Rows rows({game::kEntryWindows});
  StandIns s;
  StandInAll(s, game::kEntryWindows);
  LayWork(std::vector<u8>(80, 1));
  const Drawn r = Draw(game::kEntryWindows, s);
  EXPECT_EQ(r.heads, std::vector<u32>(80, game::kEntryWindows));
  EXPECT_EQ(s.Calls(game::kFrameDrawer).size(), 160u);
}

TEST(EntryWindowsDraw, MarkersAndTheirAlphas) {
  const u32 a = Bits(77.0f), k28 = Bits(28.0f);
  const struct {
    u8 upper, lower, which;
    std::vector<std::pair<u32, u32>> markers;  // row, alpha
  } cases[] = {
      // clang-format off
      {1, 1, 0, {{0, a}, {1, a}}},     {1, 1, 1, {{0, a}, {1, k28}}}, {1, 1, 2, {{0, k28}, {1, a}}},
      {1, 1, 3, {{0, k28}, {1, k28}}}, {0, 1, 0, {{1, a}}},           {1, 0, 2, {{0, k28}}},
      {0, 0, 0, {}},
      // clang-format on
  };
  for (const auto& t : cases) {
    ResetRuntime();
    Rows rows({game::kEntryWindows});
    StandIns s;
    StandInAll(s, game::kEntryWindows);
    LayWork({});
    Put8(kWork + 40, t.upper);
    Put8(kWork + 41, t.lower);
    Put8(kWork + 43, t.which);
    Draw(game::kEntryWindows, s);
    const auto& m = s.Calls(game::kMarker);
    ASSERT_EQ(m.size(), t.markers.size());
    for (size_t k = 0; k < m.size(); ++k) {
      const bool upper = t.markers[k].first == 0;
      EXPECT_EQ(m[k].Arg(0), t.markers[k].first);
      EXPECT_EQ(std::vector<u32>(m[k].fpr.begin(), m[k].fpr.begin() + 4),
                (std::vector<u32>{Bits(580.0f), upper ? Bits(52.0f) : Bits(376.0f), upper ? Bits(5.0f) : Bits(6.0f),
                                  t.markers[k].second}));
      EXPECT_EQ(m[k].Ra(), game::kEntryWindows + (upper ? 40 : 48));
    }
  }
}

}  // namespace
