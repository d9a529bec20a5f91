// Tests of the preview screen's draw handlers F_002573B8 (first pass) and F_00257670 (second
// pass) (generated/guest/lifted_017/002551a8.cpp): which drawers run in which order over the
// work area's gates, with their records, call sites and float arguments; the number plate's
// position by the number box's state; the strict tests of the frame box's size; the work area
// word read again after each call; and nothing written outside the frames.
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

const std::vector<u32> kAll = {game::kBoxDrawer,      game::kDrawPanel,        game::kStriped,
                               game::kTextPanel,      game::kListBox,          game::kMarkers,
                               game::kDrawIcon,       game::kPreviewModelDraw, game::kPlate,
                               game::kListBoxPicture, game::kListText,         game::kFrameTexts,
                               game::kBrowserDraw,    game::kBrowserMarkers,   game::kSavedPictureUpload,
                               game::kPreviewUpload};
// The area laid here is 30080 bytes long and ends at 0x00607580, below the second area that a
// later test lays at 0x00680000.
constexpr u32 kWork = 0x00600000;

// The defaults describe an open preview with its prompt, text and picture windows shut. Cases name
// just the fields that differ; designated initialisers must keep the declaration order, so moving
// a field here can break them.
struct Gates {
  u8 done = 1, started = 1, n = 0, preview = 1, prompt = 0, text = 0, picture = 0;
  u8 box_state = 1, list_state = 1;
  u32 saved_picture = 1;
  // The sizes are raw float bits, so that a case can give a NaN, a denormal or -1.0 (0xBF800000)
  // exactly.
  u32 frame_w = 0x41200000, frame_h = 0x41200000;  // 10.0
};

// The poison has to come first, since it covers the fields set below; a handler that reads a field
// not set here gets 0xCD bytes. The saved picture word lies outside the area, so when two areas
// are laid the last call decides it.
void LayWork(u32 w, const Gates& g) {
  Poison(w, 30080, 0xCD);
  Put8(w + 2, g.done);
  Put8(w + 5, g.started);
  Put8(w + 19, g.n);
  Put16(w + 34, 0xFFF6);  // -10
  Put8(w + 26771, g.preview);
  Put8(w + 26772, g.prompt);
  Put8(w + 26774, g.text);
  Put8(w + 26775, g.picture);
  // The current position (100, 60) and the set position (300, 200) differ on both axes, so the
  // plate's floats show which pair was read.
  PutF32(w + 26800, 100.0f);
  PutF32(w + 26804, 60.0f);
  PutF32(w + 26816, 300.0f);
  PutF32(w + 26820, 200.0f);
  Put8(w + 26832, g.box_state);
  Put32(w + 26876, 0x55);
  Put32(w + 28888, g.frame_w);
  Put32(w + 28892, g.frame_h);
  Put8(w + 29888, g.list_state);
  Put32(w + 29948, 0xFFFFFFF0);  // -16
  Put32(w + 29964, 0x77);
  PutF32(w + 29872, 40.5f);
  PutF32(w + 29876, 180.0f);
  Put32(game::kMenuDataBlock0, g.saved_picture);
}

// The calls in order, with their return addresses.
std::vector<std::pair<u32, u32>> Drawers(u32 routine, const Gates& g) {
  ResetRuntime();
  Rows rows({routine});
  StandIns s;
  for (u32 a : kAll) s.Add(a);
  s.Strict({routine});
  Put32(game::kHubPreviewWork, kWork);
  LayWork(kWork, g);
  // Taken after the area is laid and before the call, so that any byte the handler changes in the
  // area, the saved picture block or the work area word shows up as a difference.
  MemorySnapshot before({{kWork, 30080}, {game::kMenuDataBlock0, 16}, {game::kHubPreviewWork, 4}});
  Call(routine);
  EXPECT_EQ(before.Describe(), "");
  std::vector<std::pair<u32, u32>> out;
  // The overall order holds addresses alone, while the records are kept per address. Counting the
  // occurrences joins the two: the third kDrawPanel in the order takes record 2 of that drawer.
  std::map<u32, size_t> next;
  for (u32 a : s.Order()) {
    const auto& calls = s.Calls(a);
    const size_t k = next[a]++;
    out.push_back({a, calls[k].Ra()});
  }
  return out;
}

using Seq = std::vector<std::pair<u32, u32>>;
// These two calls come before the done and started gates, so they are expected even when either
// gate is zero.
Seq Head() { return {{game::kBoxDrawer, game::kPreviewScreen + 16}, {game::kPlate, game::kPreviewScreen + 24}}; }
Seq Windows() {
  return {{game::kDrawPanel, game::kPreviewScreen + 32},
          {game::kDrawPanel, game::kPreviewScreen + 40},
          {game::kStriped, game::kPreviewScreen + 48}};
}
// Six calls with return addresses from +64 to +104 in steps of 8, one site each, so a loop over a
// single call site would not match.
Seq Panels() {
  Seq s;
  for (u32 j = 0; j < 6; ++j) s.push_back({game::kTextPanel, game::kPreviewScreen + 64 + 8 * j});
  return s;
}
Seq Join(std::initializer_list<Seq> parts) {
  Seq out;
  for (const Seq& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(PreviewScreenDraw, DrawersByTheGates) {
  // With the steps done and started, the frame texts need both sizes above zero: 0, -1.0, the
  // smallest denormal and NaN all skip them. The preview gate lets the model draw run, and its
  // upload also needs +19 to be 0. List states 1 and 2 draw the list text; 0 and 3 do not.
  const struct {
    const char* name;
    Gates g;
    // The site tells apart two ways to the list box picture: +136 when +19 is non-zero, whatever
    // the saved word, and +152 after the saved picture's upload when +19 is 0. With +19 at 0 and
    // no saved picture, neither is expected.
    Seq want;
  } cases[] = {
      // clang-format off
      {"steps not done", {.done = 0}, Head()},
      {"steps not started", {.started = 0}, Head()},
      {"everything, +19 = 0",
       {.prompt = 1, .text = 1, .picture = 1},
       Join({Head(), Windows(), {{game::kFrameTexts, game::kPreviewScreen + 56}}, Panels(),
             {{game::kPreviewUpload, game::kPreviewScreen + 112}, {game::kPreviewModelDraw, game::kPreviewScreen + 120},
              {game::kListBox, game::kPreviewScreen + 128},
              {game::kSavedPictureUpload, game::kPreviewScreen + 144},
              {game::kListBoxPicture, game::kPreviewScreen + 152}, {game::kListText, game::kPreviewScreen + 160},
              {game::kDrawPanel, game::kPreviewScreen + 168}, {game::kDrawPanel, game::kPreviewScreen + 176},
              {game::kDrawPanel, game::kPreviewScreen + 184},
              {game::kBrowserDraw, game::kPreviewScreen + 192}}})},
      {"+19 non-zero: no uploads, picture without the saved word",
       {.n = 3, .list_state = 2, .saved_picture = 0},
       Join({Head(), Windows(), {{game::kFrameTexts, game::kPreviewScreen + 56}}, Panels(),
             {{game::kPreviewModelDraw, game::kPreviewScreen + 120}, {game::kListBox, game::kPreviewScreen + 128},
              {game::kListBoxPicture, game::kPreviewScreen + 136},
              {game::kListText, game::kPreviewScreen + 160}}})},
      {"no saved picture, no preview, zero-width frame, text window only",
       {.preview = 0, .text = 1, .saved_picture = 0, .frame_w = 0},
       Join({Head(), Windows(), Panels(),
             {{game::kListBox, game::kPreviewScreen + 128}, {game::kListText, game::kPreviewScreen + 160},
                                           {game::kDrawPanel, game::kPreviewScreen + 176}}})},
      {"list box closed, negative frame height",
       {.list_state = 0, .frame_h = 0xBF800000},
       Join({Head(), Windows(), Panels(),
             {{game::kPreviewUpload, game::kPreviewScreen + 112}, {game::kPreviewModelDraw, game::kPreviewScreen + 120},
              {game::kListBox, game::kPreviewScreen + 128}}})},
      {"list box state 3, denormal frame height, picture window",
       {.picture = 1, .list_state = 3, .frame_h = 0x00000001},
       Join({Head(), Windows(), Panels(),
             {{game::kPreviewUpload, game::kPreviewScreen + 112}, {game::kPreviewModelDraw, game::kPreviewScreen + 120},
              {game::kListBox, game::kPreviewScreen + 128},
              {game::kDrawPanel, game::kPreviewScreen + 184}, {game::kBrowserDraw, game::kPreviewScreen + 192}}})},
      {"NaN frame width",
       {.preview = 0, .list_state = 0, .frame_w = 0x7FC00000},
       Join({Head(), Windows(), Panels(), {{game::kListBox, game::kPreviewScreen + 128}}})},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    // Comparing whole sequences makes a missing, extra or reordered call fail, as well as a call
    // from another site.
    EXPECT_EQ(Drawers(game::kPreviewScreen, t.g), t.want);
  }
}

TEST(PreviewScreenDraw, RecordsAndFloatsOfEveryCall) {
  Rows rows({game::kPreviewScreen});
  StandIns s;
  for (u32 a : kAll) s.Add(a);
  s.Strict({game::kPreviewScreen});
  Put32(game::kHubPreviewWork, kWork);
  LayWork(kWork, {.prompt = 1, .text = 1, .picture = 1});
  Call(game::kPreviewScreen);
  const u32 w = kWork;
  EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Arg(0), w + 26800);
  const RecordedCall& plate = s.Calls(game::kPlate)[0];
  // The halfword 0xFFF6 must arrive sign-extended to 64 bits; a zero-extended read would give
  // 65526.
  EXPECT_EQ(plate.Arg(0), static_cast<u64>(-10));
  EXPECT_EQ(plate.Arg(1), 0x55u);
  // The plate sits 8 right of and 18 below the box's current position: 100 + 8 and 60 + 18.
  EXPECT_EQ(plate.fpr[0], Bits(108.0f));
  EXPECT_EQ(plate.fpr[1], Bits(78.0f));
  const auto& windows = s.Calls(game::kDrawPanel);
  ASSERT_EQ(windows.size(), 5u);
  // The records are 384 bytes apart. The first two windows are drawn whenever the steps are done
  // and started; the other three belong to the prompt, text and picture gates, in that order.
  const u32 window_records[] = {26960, 27344, 27728, 28112, 28496};
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(windows[k].Arg(0), w + window_records[k]) << k;
  // The frame's record starts at +28880, which puts the width and height tested for the frame
  // texts at its +8 and +12.
  EXPECT_EQ(s.Calls(game::kStriped)[0].Arg(0), w + 28880);
  EXPECT_EQ(s.Calls(game::kFrameTexts)[0].Arg(0), w + 28880);
  const auto& panels = s.Calls(game::kTextPanel);
  ASSERT_EQ(panels.size(), 6u);
  // Six records of 144 bytes fill +28992 up to +29856, where the list box record begins.
  for (u32 j = 0; j < 6; ++j) EXPECT_EQ(panels[j].Arg(0), w + 28992 + 144 * j) << j;
  EXPECT_EQ(s.Calls(game::kPreviewModelDraw)[0].Arg(0), 0x01D264A0u);
  EXPECT_EQ(s.Calls(game::kListBox)[0].Arg(0), w + 29856);
  const RecordedCall& picture = s.Calls(game::kListBoxPicture)[0];
  EXPECT_EQ(picture.Arg(0), 0x77u);
  EXPECT_EQ(picture.fpr[0], Bits(32.0f));
  EXPECT_EQ(picture.fpr[1], Bits(188.0f));
  const RecordedCall& list = s.Calls(game::kListText)[0];
  EXPECT_EQ(list.Arg(0), w + 30000);
  // The list text starts 16 right of and 12 below the list box position (40.5, 180).
  EXPECT_EQ(list.fpr[0], Bits(56.5f));
  EXPECT_EQ(list.fpr[1], Bits(192.0f));
  // The word 0xFFFFFFF0 is converted as a signed integer, giving -16.0 and not a huge positive
  // float.
  EXPECT_EQ(list.fpr[2], Bits(-16.0f));
  // The frame's word +0 holds the last window's address while its drawer runs.
  EXPECT_EQ(windows[4].Sp(), kTestSp - 176);
  EXPECT_EQ(windows[4].Word(0), w + 28496);
  EXPECT_EQ(windows[0].Word(0), w + 28496);
}

// While the number box closes the plate stays at its set position; in every other state it
// follows the current one.
TEST(PreviewScreenDraw, PlatePositionByTheBoxState) {
  // State 2 takes the set position, 300 + 8 and 200 + 18. The value 255 checks that states outside
  // the small range fall to the current position as well.
  const struct {
    u8 state;
    float x, y;
  } cases[] = {{2, 308.0f, 218.0f}, {0, 108.0f, 78.0f}, {1, 108.0f, 78.0f}, {3, 108.0f, 78.0f}, {255, 108.0f, 78.0f}};
  for (const auto& t : cases) {
    ResetRuntime();
    Rows rows({game::kPreviewScreen});
    StandIns s;
    for (u32 a : kAll) s.Add(a);
    s.Strict({game::kPreviewScreen});
    Put32(game::kHubPreviewWork, kWork);
    // With done at 0 the handler stops after the box and the plate, which shows that the position
    // does not depend on the later gates.
    LayWork(kWork, {.done = 0, .box_state = t.state});
    Call(game::kPreviewScreen);
    ASSERT_EQ(s.Calls(game::kPlate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kPlate)[0].fpr[0], Bits(t.x)) << int(t.state);
    EXPECT_EQ(s.Calls(game::kPlate)[0].fpr[1], Bits(t.y)) << int(t.state);
  }
}

// The work area word is read again after each call: the gates and the number come from the
// area it names then, the records and their fields from the one read on entry.
TEST(PreviewScreenDraw, GatesFromTheWordReadLastRecordsFromTheEntry) {
  constexpr u32 kOther = 0x00680000;
  Rows rows({game::kPreviewScreen});
  StandIns s;
  for (u32 a : kAll) s.Add(a);
  // The switch happens inside the first call, so every gate tested after it should come from the
  // other area.
  s.Add(game::kBoxDrawer, [](lifted::Context&) { Put32(game::kHubPreviewWork, kOther); });
  s.Strict({game::kPreviewScreen});
  Put32(game::kHubPreviewWork, kWork);
  // If the gates were read from this entry area, done = 0 would end the run after the plate and
  // none of the later drawers would be seen.
  LayWork(kWork, {.done = 0, .preview = 0});
  LayWork(kOther, {.n = 1, .prompt = 1, .list_state = 0, .frame_w = 0});
  // This must follow LayWork, which puts -10 in the same halfword.
  Put16(kOther + 34, 42);
  Put8(kWork + 29888, 1);
  Call(game::kPreviewScreen);
  EXPECT_EQ(s.Calls(game::kPlate)[0].Arg(0), 42u);
  EXPECT_EQ(s.Calls(game::kPlate)[0].fpr[0], Bits(108.0f));
  EXPECT_EQ(s.Calls(game::kFrameTexts).size(), 1u);   // the entry area's frame is 10 x 10
  EXPECT_EQ(s.Calls(game::kPreviewModelDraw).size(), 1u);        // +26771 of the later area
  EXPECT_EQ(s.Calls(game::kPreviewUpload).size(), 0u);  // +19 of the later area is 1
  ASSERT_EQ(s.Calls(game::kListBoxPicture).size(), 1u);      // the entry area's list box is open
  EXPECT_EQ(s.Calls(game::kListBox)[0].Arg(0), kWork + 29856);
  // Two fixed windows plus the prompt window: its gate is set in the later area alone, yet its
  // record must still lie in the entry area.
  ASSERT_EQ(s.Calls(game::kDrawPanel).size(), 3u);
  EXPECT_EQ(s.Calls(game::kDrawPanel)[2].Arg(0), kWork + 27728);
}

// The second pass draws nothing at all until the steps are done and started, unlike the first,
// which still draws the box and the plate. After that the markers come first, and each window gate
// adds one call at its own site, so a closed prompt leaves the text icon at +32.
TEST(PreviewOverlayDraw, DrawersByTheGates) {
  const struct {
    const char* name;
    Gates g;
    Seq want;
  } cases[] = {
      // clang-format off
      {"steps not done", {.done = 0, .prompt = 1, .text = 1, .picture = 1}, {}},
      {"steps not started", {.started = 0, .prompt = 1}, {}},
      {"markers only", {}, {{game::kMarkers, game::kPreviewOverlay + 16}}},
      {"all three windows",
       {.prompt = 1, .text = 1, .picture = 1},
       {{game::kMarkers, game::kPreviewOverlay + 16}, {game::kDrawIcon, game::kPreviewOverlay + 24},
        {game::kDrawIcon, game::kPreviewOverlay + 32}, {game::kBrowserMarkers, game::kPreviewOverlay + 40}}},
      {"text window and picture window", {.text = 1, .picture = 1},
       {{game::kMarkers, game::kPreviewOverlay + 16}, {game::kDrawIcon, game::kPreviewOverlay + 32},
        {game::kBrowserMarkers, game::kPreviewOverlay + 40}}},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(Drawers(game::kPreviewOverlay, t.g), t.want);
  }
}

TEST(PreviewOverlayDraw, Records) {
  Rows rows({game::kPreviewOverlay});
  StandIns s;
  for (u32 a : kAll) s.Add(a);
  s.Strict({game::kPreviewOverlay});
  Put32(game::kHubPreviewWork, kWork);
  LayWork(kWork, {.prompt = 1, .text = 1});
  Call(game::kPreviewOverlay);
  // The markers get the same list box record and list text record that the first pass hands to its
  // two list drawers.
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(0), kWork + 29856);
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(1), kWork + 30000);
  EXPECT_EQ(s.Calls(game::kMarkers)[0].Sp(), kTestSp - 48);
  ASSERT_EQ(s.Calls(game::kDrawIcon).size(), 2u);
  // The icons reuse the prompt and text window records of the first pass, so both passes depend on
  // the same offsets.
  EXPECT_EQ(s.Calls(game::kDrawIcon)[0].Arg(0), kWork + 27728);
  EXPECT_EQ(s.Calls(game::kDrawIcon)[1].Arg(0), kWork + 28112);
}

}  // namespace
