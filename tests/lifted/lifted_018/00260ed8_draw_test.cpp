// The button assignment screen's two draw passes with their drawers stood in for: which lines
// of which groups are drawn by the line list in use and by the drawn rectangles (the on-screen
// edge cases as a table), the texts with their strings, positions, depths and colours (the
// shared function codes in the warning colour), the icons and the message window in order; the
// framed windows, the markers' alphas by the active marker, the pictures' highlight and alpha;
// the loop heads; and that neither pass writes guest memory outside its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x7000;
constexpr u32 kGroups[] = {19888, 22288, 24688, 24848};
constexpr u32 kCounts[] = {15, 15, 1, 15};

u32 Slot(u32 g, u32 j) { return kWork + kGroups[g] + 160 * j; }
u32 LabelText(u32 k) { return 0x00C00000 + 16 * k; }
u32 FunctionText(u32 c) { return 0x00C10000 + 16 * c; }

// Every element on screen: drawn at y(j) = 56 + 28j (lines 12-14 below: 392, 420, 448 - the
// last off screen), 48 by 24; layout x 16 + g, y y(j), width 40; alpha 10 + j. Both lists hold
// lines 0-14.
void LayScreen(u32 view) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  Put32(game::kRecordWord, game::kProgress);
  for (u32 g = 0; g < 4; ++g) {
    for (u32 j = 0; j < kCounts[g]; ++j) {
      const float y = 56.0f + 28.0f * static_cast<float>(j);
      PutRecord(Slot(g, j), {F32(4, y), F32(8, 48.0f), F32(12, 24.0f), F32(16, 16.0f + static_cast<float>(g)),
                             F32(20, y), F32(24, 40.0f), U32(76, 10 + j)});
    }
  }
  for (u32 k = 0; k < 17; ++k) {
    Put8(kWork + 27632 + 4 * k, k >= 1 && k <= 15);
    Put8(kWork + 27700 + 4 * k, k >= 1 && k <= 15);
  }
  Put8(kWork + 19862, static_cast<u8>(view));
  Put8(kWork + 19863, 0);
  Put8(kWork + 19864, 0);
  Put8(kWork + 19865, 0);
  Put16(kWork + 19874, 6);
  Put16(kWork + 19858, 3);
  for (u32 k = 0; k < 17; ++k) Put32(game::kLabels + 4 * k, LabelText(k));
  for (u32 c = 0; c < 14; ++c) Put32(game::kFunctions + 4 * c, FunctionText(c));
  for (u32 k = 0; k < 15; ++k) Put16(game::kProgress + 512 + 18 + 2 * k, static_cast<u16>(k == 14 ? 3 : k));
  Put32(game::kTextColour, 200);
  Put32(0x00427204, 150);
  Put32(0x00427208, 100);
  for (u32 k = 0; k < 7; ++k) PutF32(0x00440358 + 4 * k, 1.0f + static_cast<float>(k));
}

// Element e off screen.
void Hide(u32 e) { PutF32(e + 8, 0.0f); }

void StandInDrawers(StandIns& s) {
  s.Strict({game::kButtonScreenDrawPass0, game::kButtonScreenDrawPass1});
  for (u32 a : {game::kBoxDrawer, game::kIcon, game::kDrawPanel, game::kFrameDrawer, game::kMarker}) s.Add(a);
  s.Add(game::kButtons, StandIns::Returns(0));
  for (u32 a : {game::kSmallText, game::kCentred}) {
    s.Add(a);
    s.Capture(a, {StandIns::AtRegister(lifted::kA2, 16)});
  }
}

struct Drawn {
  u32 drawer, text;
  float x, y, depth;
  std::vector<u32> colour;
  bool operator==(const Drawn&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Drawn& d) {
  o << std::hex << d.drawer << " " << d.text << std::dec << " (" << d.x << ", " << d.y << ") " << d.depth << " [";
  for (u32 w : d.colour) o << w << " ";
  return o << "]";
}

// The texts drawn, in order.
std::vector<Drawn> TextsOf(const StandIns& s) {
  std::vector<Drawn> out;
  size_t n[2] = {0, 0};
  for (u32 a : s.Order()) {
    if (a != game::kSmallText && a != game::kCentred) continue;
    const RecordedCall& c = s.Calls(a)[n[a == game::kCentred]++];
    EXPECT_EQ(c.Arg(1), 255u);
    out.push_back({a, static_cast<u32>(c.Arg(0)), Float(c.fpr[0]), Float(c.fpr[1]), Float(c.fpr[2]),
                   WordsOf(c.windows[0])});
  }
  return out;
}

std::vector<u32> BoxesOf(const StandIns& s, u32 drawer) {
  std::vector<u32> out;
  for (const RecordedCall& c : s.Calls(drawer)) out.push_back(static_cast<u32>(c.Arg(0)));
  return out;
}

std::vector<u32> Ordinary(u32 alpha) { return {200, 150, 100, alpha}; }
std::vector<u32> Warning(u32 alpha) { return {240, 16, 16, alpha}; }

struct Pass0Run {
  RecordList<u32> heads;
};
Pass0Run RunPass0(StandIns& s) {
  MemorySnapshot before({{kWork, kWorkBytes}, {game::kProgress, 656}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kButtonScreenDrawPass0, 7});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kButtonScreenDrawPass0);
  EXPECT_EQ(before.Describe(), "");
  return {heads.Heads()};
}

TEST(ButtonScreenDrawPass0, FirstViewLinesWithSharedCodesInTheWarningColour) {
  Rows rows({game::kButtonScreenDrawPass0});
  LayScreen(0);
  for (u32 g : {2u, 3u}) {
    for (u32 j = 0; j < kCounts[g]; ++j) Hide(Slot(g, j));
  }
  // Buttons 2 and 5 hold 7 (with button 7: three times), buttons 9, 11 and 13 hold 0 (button
  // 0's code); line 14 holds 3, button 3's code, and is never searched.
  Put16(game::kProgress + 512 + 18 + 4, 7);
  Put16(game::kProgress + 512 + 18 + 10, 7);
  for (u32 b : {9u, 11u, 13u}) Put16(game::kProgress + 512 + 18 + 2 * b, 0);
  PutF32(Slot(0, 14) + 4, 447.0f);  // the fifteenth line moved on screen
  StandIns s;
  StandInDrawers(s);
  const Pass0Run r = RunPass0(s);
  const u32 sp = kTestSp - 256;
  std::vector<Drawn> expected;
  std::vector<u32> boxes;
  for (u32 j = 0; j < 15; ++j) {
    boxes.push_back(Slot(0, j));
    const float y = 56.0f + 28.0f * static_cast<float>(j) + 5.0f;
    if (j < 14) {
      expected.push_back({game::kCentred, LabelText(j + 1), 36.0f, y, 1.0f, Ordinary(10 + j)});
    } else {
      expected.push_back({game::kSmallText, LabelText(15), 24.0f, y, 2.0f, Ordinary(24)});
    }
  }
  for (u32 j = 0; j < 14; ++j) {  // group 1's line 14 lies at y = 448: off screen
    boxes.push_back(Slot(1, j));
    const u32 code = j == 2 || j == 5 ? 7 : (j == 9 || j == 11 || j == 13 ? 0 : j);
    const bool shared = j == 0 || j == 2 || j == 5 || j == 7 || j == 9 || j == 11 || j == 13;
    const float y = 56.0f + 28.0f * static_cast<float>(j) + 5.0f;
    expected.push_back(
        {game::kSmallText, FunctionText(code), 25.0f, y, 3.0f, shared ? Warning(10 + j) : Ordinary(10 + j)});
  }
  EXPECT_EQ(TextsOf(s), expected);
  EXPECT_EQ(BoxesOf(s, game::kBoxDrawer), boxes);
  for (const u32 a : {game::kSmallText, game::kCentred}) {
    for (const RecordedCall& c : s.Calls(a)) {
      EXPECT_TRUE(c.Arg(2) == sp + 16 || c.Arg(2) == sp + 32);
    }
  }
  EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Ra(), game::kButtonScreenDrawPass0 + 16);
  EXPECT_EQ(s.Calls(game::kCentred)[0].Ra(), game::kButtonScreenDrawPass0 + 24);
  EXPECT_EQ(s.Calls(game::kSmallText)[0].Ra(), game::kButtonScreenDrawPass0 + 32);  // group 0's fifteenth line
  EXPECT_EQ(s.Calls(game::kSmallText)[1].Ra(), game::kButtonScreenDrawPass0 + 40);  // group 1
  EXPECT_TRUE(s.Calls(game::kIcon).empty());
  EXPECT_TRUE(s.Calls(game::kDrawPanel).empty());
  EXPECT_EQ(Get32(sp + 48), kWork + 27248);
  EXPECT_EQ(Get32(sp + 56), game::kProgress + 512);
  // Heads: four groups; 15 lines each of groups 0, 1 and 3 and one of group 2; group 1's 14
  // searches (line 14 none): button 0's compares with buttons 1-9 (the match), every other line
  // with button 0 first; then 1-13 up to the match.
  size_t searches = 0, firsts = 0, passes = 0;
  for (u32 h : r.heads) {
    searches += h == 0x002627F0;
    firsts += h == 0x002627F4;
    passes += h == 0x00262828;
  }
  EXPECT_EQ(std::count(r.heads.begin(), r.heads.end(), 0x002625A0u), 4);
  EXPECT_EQ(std::count(r.heads.begin(), r.heads.end(), 0x00262678u), 46);
  EXPECT_EQ(searches, 14u);
  EXPECT_EQ(firsts, 13u);
  // Passes over 1-13 until the match: j = 0: 9; 1: 13; 2: 5; 3, 4: 13; 5: 2 (button 2), then
  // 6: 13, 7: 2 (button 2), 8: 13, 9: none (button 0), 10: 13, 11, 13: none, 12: 13.
  EXPECT_EQ(passes, 9u + 13 + 5 + 13 + 13 + 2 + 13 + 2 + 13 + 0 + 13 + 0 + 13 + 0);
}

TEST(ButtonScreenDrawPass0, SecondViewCaptionFunctionsIconsAndWindow) {
  Rows rows({game::kButtonScreenDrawPass0});
  LayScreen(1);
  for (u32 j = 0; j < 15; ++j) {
    Hide(Slot(0, j));
    Hide(Slot(1, j));
  }
  for (u32 k = 15; k < 17; ++k) Put8(kWork + 27700 + 4 * k, 0);  // list B: lines 0-13
  PutF32(Slot(3, 13) + 4, -24.0f);  // wholly above the screen (y + height = 0)
  Put8(kWork + 19863, 1);
  Put8(kWork + 19864, 2);
  Put8(kWork + 19865, 3);
  StandIns s;
  StandInDrawers(s);
  RunPass0(s);
  std::vector<Drawn> expected = {{game::kCentred, LabelText(6), 38.0f, 61.0f, 4.0f, Ordinary(10)}};
  std::vector<u32> boxes = {Slot(2, 0)};
  for (u32 j = 0; j < 13; ++j) {
    boxes.push_back(Slot(3, j));
    expected.push_back({game::kSmallText, FunctionText(j), 27.0f, 56.0f + 28.0f * static_cast<float>(j) + 5.0f, 5.0f,
                        Ordinary(10 + j)});
  }
  EXPECT_EQ(TextsOf(s), expected);
  EXPECT_EQ(BoxesOf(s, game::kBoxDrawer), boxes);
  EXPECT_EQ(s.Calls(game::kCentred)[0].Ra(), game::kButtonScreenDrawPass0 + 48);
  EXPECT_EQ(s.Calls(game::kSmallText)[0].Ra(), game::kButtonScreenDrawPass0 + 56);
  const std::vector<u32> tail(s.Order().end() - 3, s.Order().end());
  EXPECT_EQ(tail, (std::vector<u32>{game::kIcon, game::kIcon, game::kDrawPanel}));
  const auto& icons = s.Calls(game::kIcon);
  EXPECT_EQ(icons[0].Arg(0), 0u);
  EXPECT_EQ(icons[1].Arg(0), 1u);
  EXPECT_EQ(icons[0].fpr[0], Bits(252.0f));
  EXPECT_EQ(icons[0].fpr[1], Bits(64.0f));
  EXPECT_EQ(icons[0].fpr[2], Bits(6.0f));
  EXPECT_EQ(icons[1].fpr[1], Bits(364.0f));
  EXPECT_EQ(icons[1].fpr[2], Bits(7.0f));
  EXPECT_EQ(icons[0].Ra(), game::kButtonScreenDrawPass0 + 64);
  EXPECT_EQ(icons[1].Ra(), game::kButtonScreenDrawPass0 + 72);
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Arg(0), kWork + 27248);
  EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Ra(), game::kButtonScreenDrawPass0 + 80);
}

// The on-screen test of both passes: each case is group 0's line 0.
struct Rect {
  float y, width, height;
  bool drawn;
};
// clang-format off
constexpr Rect kRects[] = {
    {100.0f, 10.0f, 10.0f, true}, {100.0f, 0.0f, 10.0f, false}, {100.0f, 10.0f, 0.0f, false},
    {100.0f, -1.0f, 10.0f, false}, {100.0f, 10.0f, -1.0f, false}, {-10.0f, 10.0f, 20.0f, true},
    {-20.0f, 10.0f, 20.0f, false}, {447.0f, 10.0f, 10.0f, true}, {448.0f, 10.0f, 10.0f, false},
};
// clang-format on

TEST(ButtonScreenDrawPasses, DrawOnlyLinesOnScreen) {
  Rows rows({game::kButtonScreenDrawPass0, game::kButtonScreenDrawPass1});
  for (const Rect& k : kRects) {
    SCOPED_TRACE(::testing::Message() << k.y << " " << k.width << " " << k.height);
    LayScreen(0);
    PutRecord(Slot(0, 0), {F32(4, k.y), F32(8, k.width), F32(12, k.height)});
    StandIns s;
    StandInDrawers(s);
    Call(game::kButtonScreenDrawPass0);
    Call(game::kButtonScreenDrawPass1);
    for (u32 drawer : {game::kBoxDrawer, game::kFrameDrawer}) {
      const std::vector<u32> got = BoxesOf(s, drawer);
      EXPECT_EQ(!got.empty() && got[0] == Slot(0, 0), k.drawn);
      EXPECT_EQ(got.size(), (k.drawn ? 1u : 0u) + 13 + 14 + 1 + 14);  // line 14 of each group at y = 448
    }
  }
}

TEST(ButtonScreenDrawPasses, TheLineListEndsEachGroup) {
  Rows rows({game::kButtonScreenDrawPass0, game::kButtonScreenDrawPass1});
  struct Case {
    u32 view;
    u32 cleared;  // the first entry cleared (line cleared - 1)
    size_t per_group;
  };
  const Case cases[] = {{0, 5, 4}, {1, 5, 4}, {0, 1, 0}, {1, 1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.view << " " << k.cleared);
    LayScreen(k.view);
    const u32 list = kWork + (k.view == 0 ? 27632 : 27700), other = kWork + (k.view == 0 ? 27700 : 27632);
    Put8(list + 4 * k.cleared, 0);
    Put8(other + 4, 0);  // the other list is not read
    StandIns s;
    StandInDrawers(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kButtonScreenDrawPass1);
    std::vector<u32> expected;
    for (u32 g = 0; g < 4; ++g) {
      for (u32 j = 0; j < std::min<size_t>(k.per_group, kCounts[g]); ++j) expected.push_back(Slot(g, j));
    }
    EXPECT_EQ(BoxesOf(s, game::kFrameDrawer), expected);
    EXPECT_EQ(heads.Count(0x00262A20), 4u);
    EXPECT_EQ(heads.Count(0x00262AC8), k.per_group == 0 ? 0u : 3 * k.per_group + 1);
    Call(game::kButtonScreenDrawPass0);
    EXPECT_EQ(BoxesOf(s, game::kBoxDrawer), expected);
  }
}

TEST(ButtonScreenDrawPass1, MarkersAndPictures) {
  Rows rows({game::kButtonScreenDrawPass1});
  struct Case {
    u32 active;
    float upper, lower;  // the alphas
  };
  const Case cases[] = {{0, 77.5f, 77.5f}, {1, 77.5f, 28.0f}, {2, 28.0f, 77.5f}, {3, 28.0f, 28.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.active);
    LayScreen(0);
    Put8(kWork + 19864, 1);
    Put8(kWork + 19865, 1);
    Put8(kWork + 19867, static_cast<u8>(k.active));
    PutF32(kWork + 19868, 77.5f);
    PutF32(0x00440374, 9.0f);
    PutF32(0x00440378, 10.0f);
    PutF32(kWork + 19876, 127.9f);
    StandIns s;
    StandInDrawers(s);
    MemorySnapshot before({{kWork, kWorkBytes}, {kTestStackLow, kTestSp - kTestStackLow}});
    EXPECT_EQ(Call(game::kButtonScreenDrawPass1, {game::kButtonScreenDrawPass1, 7}, Returns::kWord).v0, 0u);
    EXPECT_EQ(before.Describe(), "");
    const std::vector<u32> tail(s.Order().end() - 3, s.Order().end());
    EXPECT_EQ(tail, (std::vector<u32>{game::kMarker, game::kMarker, game::kButtons}));
    const auto& m = s.Calls(game::kMarker);
    EXPECT_EQ(m[0].Arg(0), 0u);
    EXPECT_EQ(m[1].Arg(0), 1u);
    const float floats[2][4] = {{252.0f, 64.0f, 9.0f, k.upper}, {252.0f, 364.0f, 10.0f, k.lower}};
    for (int n = 0; n < 2; ++n) {
      for (int f = 0; f < 4; ++f) EXPECT_EQ(m[n].fpr[f], Bits(floats[n][f])) << n << " f" << 12 + f;
    }
    EXPECT_EQ(m[0].Ra(), game::kButtonScreenDrawPass1 + 24);
    EXPECT_EQ(m[1].Ra(), game::kButtonScreenDrawPass1 + 32);
    const RecordedCall& p = s.Calls(game::kButtons)[0];
    EXPECT_EQ(p.Arg(0), 2u);  // cursor line 3 of the first view
    EXPECT_EQ(p.Arg(1), 127u);
    EXPECT_EQ(p.Ra(), game::kButtonScreenDrawPass1 + 40);
    EXPECT_EQ(s.Calls(game::kFrameDrawer)[0].Ra(), game::kButtonScreenDrawPass1 + 16);
  }
  // The selected entry and the alpha; the view switches the field.
  struct Pick {
    u32 view;
    u16 cursor, kept;
    float alpha;
    u64 a0, a1;
  };
  const Pick picks[] = {{0, 0, 6, 128.0f, Arg32(0xFFFFFFFF), 128},
                        {0, 1, 6, -0.5f, 0, 0},
                        {1, 3, 14, 3e9f, 13, 0x7FFFFFFF},
                        {1, 3, 0, -3e9f, Arg32(0xFFFFFFFF), Arg32(0x80000000)}};
  for (const Pick& k : picks) {
    SCOPED_TRACE(k.cursor);
    LayScreen(k.view);
    Put16(kWork + 19858, k.cursor);
    Put16(kWork + 19874, k.kept);
    PutF32(kWork + 19876, k.alpha);
    StandIns s;
    StandInDrawers(s);
    Call(game::kButtonScreenDrawPass1);
    EXPECT_TRUE(s.Calls(game::kMarker).empty());
    ASSERT_EQ(s.Calls(game::kButtons).size(), 1u);
    EXPECT_EQ(s.Calls(game::kButtons)[0].Arg(0), k.a0);
    EXPECT_EQ(s.Calls(game::kButtons)[0].Arg(1), k.a1);
  }
}

}  // namespace
}  // namespace zo2zori::testing
