// HUD anchoring and the F10 layout editor on the shared fake display: the element order, the
// settings keys with the game's default rows (whole keys and prefixes), the placement arithmetic,
// the cells, and the editor driven frame by frame by scripted and held keys with a fake HUD that
// reports what it draws, on the window's clock.
#include "host/window/hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/run/host.h"
#include "host/window/dbc.h"
#include "tests/window/window_kit.h"

namespace zo2zori::window_test {
namespace {

using hud::Anchor;
using hud::ElementId;
using testing::OutputCapture;

constexpr int kF10 = 0x79, kPageDown = 0x22, kPageUp = 0x21, kHome = 0x24, kEnd = 0x23, kInsert = 0x2D,
              kDelete = 0x2E, kPad8 = 0x68;

const ElementId kGauge{0x115078, 0x1160E0, "TL"};
const ElementId kRadar{0x115078, 0x116400, "TR"};
const ElementId kAmmo{0x115078, 0x116200, "BR"};

std::string Key(const ElementId& id) {
  char text[64];
  std::snprintf(text, sizeof text, "hud.%06X.%06X.%s", id.caller, id.slot, id.cell);
  return text;
}

TEST(HudAnchoring, ElementsOrderByRowColumnSlotAndCaller) {
  std::vector<ElementId> ids = {
      {1, 5, "BL"}, {1, 5, "TR"}, {2, 5, "TL"}, {1, 5, "TL"}, {1, 4, "TL"}, {1, 5, "MC"}, {1, 5, "?L"}, {1, 5, "T?"},
  };
  std::sort(ids.begin(), ids.end());
  const std::vector<std::string> expected = {"hud.000001.000004.TL", "hud.000001.000005.TL", "hud.000002.000005.TL",
                                             "hud.000001.000005.TR", "hud.000001.000005.T?", "hud.000001.000005.MC",
                                             "hud.000001.000005.BL", "hud.000001.000005.?L"};
  std::vector<std::string> keys;
  for (const ElementId& id : ids) keys.push_back(Key(id));
  EXPECT_EQ(keys, expected);
  EXPECT_FALSE(ElementId({7, 7, "TL"}) < ElementId({7, 7, "TL"}));
}

TEST(HudAnchoring, PlacementRoundsHalvesAwayFromZero) {
  struct Case {
    int x, centre, half;
    float scale;
    Anchor anchor;
    int placed;
  };
  const Case kCases[] = {
      {1, 0, 0, 0.5f, hud::kCentre, 1},        // 0.5
      {-1, 0, 0, 0.5f, hud::kCentre, -1},      // -0.5
      {3, 0, 0, 0.5f, hud::kCentre, 2},        // 1.5
      {-3, 0, 0, 0.5f, hud::kCentre, -2},      // -1.5
      {0x8000 + 1000, 0x8000, 0x1400, 0.75f, hud::kCentre, 0x8000 + 750},
      {0x8000 - 0x1400 + 101, 0x8000, 0x1400, 0.5f, hud::kLeft, 0x8000 - 0x1400 + 51},  // 50.5 -> 51
      {0x8000 + 0x1400 - 101, 0x8000, 0x1400, 0.5f, hud::kRight, 0x8000 + 0x1400 - 50},  // p - 50.5 -> p - 50
      {0x8123, 0x8000, 0x1400, 0.5f, hud::kStretch, 0x8123},
      {0x8123, 0x8000, 0x1400, 0.5f, static_cast<Anchor>(9), 0x8092},  // 0x91.8 -> 0x92: centre for others
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(hud::PlaceGs(c.x, c.centre, c.half, c.scale, c.anchor), c.placed) << c.x << " " << c.anchor;
  }
  EXPECT_FLOAT_EQ(hud::Place(100, 320, 320, 0.75f, hud::kLeft), 75);
  EXPECT_FLOAT_EQ(hud::Place(100, 320, 320, 0.75f, hud::kRight), 235);
  EXPECT_FLOAT_EQ(hud::Place(100, 320, 320, 0.75f, hud::kCentre), 155);
  EXPECT_FLOAT_EQ(hud::Place(100, 320, 320, 0.75f, hud::kStretch), 100);
}

TEST(HudAnchoring, CellsAreThirdsOfTheGamesScreen) {
  char cell[3] = {'x', 'x', 'x'};
  hud::CellOf(0, 447, cell);
  EXPECT_STREQ(cell, "BL") << "640 x 448 before SetGame";
  hud::Game game;
  game.width = 640;
  game.height = 224;
  hud::SetGame(game);
  const struct {
    float x, y;
    const char* cell;
  } kCases[] = {{0, 0, "TL"}, {213.3f, 74.6f, "TL"}, {640.0f / 3, 224.0f / 3, "MC"}, {426, 149, "MC"},
                {1280.0f / 3, 448.0f / 3, "BR"}, {639, 223, "BR"}, {-5, 300, "BL"}};
  for (const auto& c : kCases) {
    hud::CellOf(c.x, c.y, cell);
    EXPECT_STREQ(cell, c.cell) << c.x << "," << c.y;
  }
}

class HudTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    d_ = Open();
  }
  // One frame: the pad frame advances, the fake HUD reports what it draws, the editor steps with
  // exactly these keys held on the window's keyboard.
  void Frame(std::initializer_list<int> keys = {}) {
    DbcFrame();
    if (hud::EditorOn()) {
      for (const ElementId& id : drawn_) hud::Seen(id);
    }
    d_->keys_down.clear();
    for (int k : keys) d_->keys_down.insert(KeyScancode(k));
    hud::EditorInput();
  }
  void Tap(int key) {
    Frame({key});
    Frame();
  }
  std::vector<std::string> Lines() const { return zo2zori::testing::OverlayLines(); }
  std::string Title() const {
    std::string last;
    for (const std::string& call : d_->Calls()) {
      if (call.rfind("SetTitle(", 0) == 0) last = call.substr(9, call.size() - 10);
    }
    return last;
  }
  testing::FakeDisplay* d_ = nullptr;
  std::vector<ElementId> drawn_;
};

const hud::DefaultAnchor kRows[] = {
    {"hud.115078.1160E0.", hud::kLeft},
    {"hud.115078.1160E0.TR", hud::kRight},
    {"hud.115078.116400.T", hud::kStretch},  // not ending in '.': only this very key
    {"", hud::kStretch},
};

TEST_F(HudTest, StoredWordsOverDefaultRowsMatchedByKeyOrPrefix) {
  hud::Game game;
  game.default_rows = kRows;
  game.default_count = 4;
  hud::SetGame(game);
  const struct {
    ElementId id;
    Anchor anchor;
    bool known;
  } kCases[] = {
      {{0x115078, 0x1160E0, "TR"}, hud::kRight, true},  // both rows match, the later one wins
      {{0x115078, 0x1160E0, "BL"}, hud::kLeft, true},   // the prefix
      {{0x115078, 0x116400, "TR"}, hud::kCentre, false},
      {{0x115079, 0x1160E0, "TR"}, hud::kCentre, false},
      {{0x115078, 0, "TR"}, hud::kCentre, false},  // no slot
  };
  for (const auto& c : kCases) {
    const hud::Anchoring a = hud::AnchoringOf(c.id);
    EXPECT_EQ(a.anchor, c.anchor) << Key(c.id);
    EXPECT_EQ(a.known, c.known) << Key(c.id);
  }
  // The rows' order decides: the prefix after the whole key wins.
  const hud::DefaultAnchor reversed[] = {kRows[1], kRows[0]};
  game.default_rows = reversed;
  game.default_count = 2;
  hud::SetGame(game);
  EXPECT_EQ(hud::AnchorOf({0x115078, 0x1160E0, "TR"}), hud::kLeft);
  // Stored words, case-sensitive, over the defaults; read once until the next SetGame.
  SetSetting("hud.115078.1160E0.TR", "stretch");
  SetSetting("hud.115078.1160E0.BL", "Right");
  SetSetting("hud.115078.116400.TR", "centre");
  EXPECT_EQ(hud::AnchorOf({0x115078, 0x1160E0, "TR"}), hud::kLeft) << "cached";
  hud::SetGame(game);
  EXPECT_EQ(hud::AnchorOf({0x115078, 0x1160E0, "TR"}), hud::kStretch);
  EXPECT_EQ(hud::AnchorOf({0x115078, 0x1160E0, "BL"}), hud::kLeft) << "\"Right\" is not a word";
  const hud::Anchoring centre = hud::AnchoringOf({0x115078, 0x116400, "TR"});
  EXPECT_EQ(centre.anchor, hud::kCentre);
  EXPECT_TRUE(centre.known);
  SetSetting("hud.115078.000000.TR", "left");
  EXPECT_FALSE(hud::AnchoringOf({0x115078, 0, "TR"}).known) << "an id without a slot is never anchored";
}

// --key 0x79@5 with the aspect 16:9 opens the editor at pad frame 5 (held to 10, acting once), without
// the window's focus; the fake HUD's elements are listed in their order.
TEST_F(HudTest, F10FromTheCommandLineOpensTheEditorAndListsWhatIsDrawn) {
  const char* argv[] = {"kv2", "--key", "0x79@5"};
  Options options;
  ASSERT_EQ(ParseCommandLine(3, const_cast<char**>(argv), &options), -1);
  RunSetting("aspect", "16:9");  // what the run makes of --setting aspect=16:9
  hud::Game game;
  game.element_name = [](const ElementId& id) -> const char* { return id.slot == 0x1160E0 ? "GAUGE" : ""; };
  hud::SetGame(game);
  d_->focused = false;
  drawn_ = {kAmmo, kGauge, kRadar, {0x115078, 0, "TL"}};
  OutputCapture err;
  for (int frame = 1; frame <= 4; ++frame) Frame();
  EXPECT_FALSE(hud::EditorOn());
  Frame();
  EXPECT_TRUE(hud::EditorOn());
  EXPECT_EQ(err.Text(), "[hud] editor on\n");
  const std::vector<std::string> empty = {
      "HUD EDITOR  (F10 closes)", "PgUp/PgDn choose   Home left   Insert centre   End right   Delete stretch", "",
      "  (no HUD drawn)"};
  EXPECT_EQ(Lines(), empty);
  EXPECT_EQ(Title(), "PS2 port  -  HUD EDIT 0/0");
  for (int frame = 6; frame <= 12; ++frame) Frame();
  EXPECT_TRUE(hud::EditorOn()) << "held F10 acts once";
  const std::vector<std::string> listed = {
      "  top left      GAUGE      1160E0/115078   centre",
      "  top right                116400/115078   centre",
      "  bottom right             116200/115078   centre",
  };
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), listed);
  EXPECT_EQ(Title(), "PS2 port  -  HUD EDIT 0/3");
  EXPECT_EQ(err.Text(), "[hud] editor on\n");
}

TEST_F(HudTest, SelectAnchorSaveAndExpire) {
  SetSetting("aspect", "16:9");
  drawn_ = {kAmmo, kGauge, kRadar};
  Tap(kF10);
  ASSERT_TRUE(hud::EditorOn());
  Frame();
  // With nothing selected, Page Up takes the last element, Page Down the first; held, once.
  Tap(kPageUp);
  EXPECT_EQ(Key(hud::testing::Editor().selected), Key(kAmmo));
  Frame({kPageDown});
  Frame({kPageDown});
  Frame({kPageDown});
  EXPECT_EQ(Key(hud::testing::Editor().selected), Key(kGauge)) << "from the last round to the first";
  Frame();
  Tap(kPageDown);
  EXPECT_EQ(Key(hud::testing::Editor().selected), Key(kRadar));
  Tap(kPageUp);
  Frame({kPageDown, kPageUp});
  EXPECT_EQ(Key(hud::testing::Editor().selected), Key(kRadar)) << "next wins over previous";
  Frame();
  Tap(kPageUp);
  EXPECT_EQ(Title(), "PS2 port  -  HUD EDIT 1/3");
  EXPECT_EQ(Lines()[3], "> top left      1160E0/115078   centre");

  // Home and End in one frame save "right" at once.
  OutputCapture err;
  Frame({kHome, kEnd});
  EXPECT_EQ(err.Text(), "[hud] hud.115078.1160E0.TL anchored right\n");
  EXPECT_NE(ReadSettingsFile().find("hud.115078.1160E0.TL=right\n"), std::string::npos) << ReadSettingsFile();
  const hud::Anchoring a = hud::AnchoringOf(kGauge);
  EXPECT_EQ(a.anchor, hud::kRight);
  EXPECT_TRUE(a.known);
  EXPECT_EQ(Lines()[3], "> top left      1160E0/115078   right");
  Frame();
  // The keypad keys: 8 stretch, and Delete with Insert: stretch is last in the order.
  Tap(kPad8);
  EXPECT_EQ(hud::AnchorOf(kGauge), hud::kStretch);
  Frame({kInsert, kDelete});
  EXPECT_EQ(Setting("hud.115078.1160E0.TL", ""), "stretch");
  Frame();
  Tap(kInsert);
  EXPECT_EQ(Setting("hud.115078.1160E0.TL", ""), "centre");

  // The selected element blinks a quarter second off, a quarter second on.
  S().now = 40 * 250000000ull + 1;
  EXPECT_FALSE(hud::Hidden(kGauge));
  S().now += 250000000;
  EXPECT_TRUE(hud::Hidden(kGauge));
  EXPECT_FALSE(hud::Hidden(kRadar));

  // Not drawn for more than half a second: it leaves the list, stays selected at position 0.
  Frame();  // all three drawn now
  drawn_ = {kAmmo, kRadar};
  S().now += 500000000;
  Frame();
  EXPECT_EQ(hud::testing::Editor().seen, 3u) << "exactly half a second is not more";
  S().now += 1;
  Frame();
  EXPECT_EQ(hud::testing::Editor().seen, 2u);
  EXPECT_EQ(Title(), "PS2 port  -  HUD EDIT 0/2");
  EXPECT_EQ(Key(hud::testing::Editor().selected), Key(kGauge));
  // An anchor key still stores the selection's choice.
  Tap(kHome);
  EXPECT_EQ(Setting("hud.115078.1160E0.TL", ""), "left");

  // F10 closes: the overlay goes, the title is the window's own again.
  {
    OutputCapture closing;
    Tap(kF10);
    EXPECT_EQ(closing.Text(), "[hud] editor off\n");
  }
  EXPECT_FALSE(hud::EditorOn());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Title(), "PS2 port");
  EXPECT_FALSE(hud::Hidden(kGauge));
  hud::Seen(kAmmo);
  EXPECT_EQ(hud::testing::Editor().seen, 0u) << "nothing is recorded while closed";
  EXPECT_EQ(hud::AnchorOf(kGauge), hud::kLeft) << "closing keeps the cache";
}

TEST_F(HudTest, A43PictureKeepsTheEditorClosed) {
  SetSetting("aspect", "4:3");
  OutputCapture err;
  Tap(kF10);
  EXPECT_FALSE(hud::EditorOn());
  EXPECT_EQ(err.Text(), "[hud] editor off (a 4:3 picture)\n");
  // Without the focus and without scripts, keys are not read.
  SetSetting("aspect", "21:9");
  d_->focused = false;
  Tap(kF10);
  EXPECT_FALSE(hud::EditorOn());
  d_->focused = true;
  Tap(kF10);
  EXPECT_TRUE(hud::EditorOn());
  // Anchor keys with nothing selected store nothing.
  const std::string before = ReadSettingsFile();
  Tap(kEnd);
  EXPECT_EQ(ReadSettingsFile(), before);
}

TEST_F(HudTest, APausableGameGetsThePKey) {
  SetSetting("aspect", "16:9");
  hud::Game game;
  game.pausable = true;
  game.game_name = "Karvath";
  hud::SetGame(game);
  Tap(kF10);
  EXPECT_EQ(Lines()[0], "HUD EDITOR  (F10 closes)   P pauses Karvath");
  OutputCapture err;
  Tap(0x50);
  EXPECT_TRUE(hud::testing::Editor().paused);
  EXPECT_EQ(err.Text(), "[hud] Karvath paused\n");
  EXPECT_EQ(Lines()[0], "HUD EDITOR  (F10 closes)   - PAUSED (P resumes)");
  Tap(kF10);
  EXPECT_FALSE(hud::testing::Editor().paused) << "closing resumes";
}

}  // namespace
}  // namespace zo2zori::window_test
