// The button prompts: the mode strings of "button_prompts" and its "BUTTON PROMPTS" row, the
// controller detection by family and name, the automatic choice over the fake display's
// controllers and the devices in use, a style applied only when it changed; the atlases (size,
// the empty row, the discs' coverage and colours, the key caps by binding, drawn once or when the
// table changes), the real texture pack's override under the texture's name, and the labels of
// the key-assignment screen in guest memory.
#include "game/prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/prompts_atlas.h"
#include "host/base/settings.h"
#include "host/bridge/texture_pack.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "tests/game/game_kit.h"
#include "zo2zori/memory.h"

namespace kv2::test {
namespace {

namespace bindings = zo2zori::bindings;
using zo2zori::testing::NextFrame;

// The menu table's slots.
constexpr int kL3 = 1, kR3 = 2, kUpSlot = 4, kRightSlot = 5, kDownSlot = 6, kLeftSlot = 7, kL2Slot = 8, kR2Slot = 9,
              kL1Slot = 10, kR1Slot = 11, kTriangleSlot = 12, kCircleSlot = 13, kCrossSlot = 14, kSquareSlot = 15;

// The menu table's defaults.
const bindings::Table kMenus = {0x08, 0, 0,    0x0D, 0x26, 0x27, 0x28, 0x25,
                                0x31, 0x33, 0x51, 0x45, 0x56, 0x43, 0x58, 0x5A};

// The image the texture pack holds under the prompt texture's name; null when none.
std::shared_ptr<const zo2zori::texture_pack::Image> Override() {
  zo2zori::texture_pack::Name name;
  EXPECT_TRUE(zo2zori::texture_pack::ParseName(kPromptTextureName, &name));
  bool found = false;
  return zo2zori::texture_pack::Find(name, &found);
}

std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  for (size_t j = 0; j < 14; ++j) labels.push_back(Label(j));
  return labels;
}

class Prompts : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    Write32(kKeyAssignTablePointer, kKeyAssignSlotAddrs[0]);
  }
  ps2gpu::Display::PadState& AddController(u32 id, const std::string& name, u8 kind) {
    ps2gpu::Display::ControllerInfo info;
    info.id = id;
    info.name = name;
    info.kind = kind;
    display_->controllers.push_back({info, {}});
    return display_->controllers.back().state;
  }
  // The style chosen at a pad read of port 0.
  PromptStyle Read(const bindings::Table& keys = kMenus) {
    UpdateButtonPrompts(keys);
    EXPECT_TRUE(testing::Prompts().initialized);
    return testing::Prompts().applied;
  }
  // Marks the label table, so that an application shows by rewriting it.
  static void MarkLabels() {
    for (const u32 address : kKeyAssignSlotAddrs) {
      Write32(address, 0x7a7a7a7a);
      Write32(address + 4, 0);
    }
  }
  static bool LabelsMarked() { return Label(0) == "zzzz"; }
};

// ---- the mode and its row ----

const zo2zori::PortOption* PromptRow() {
  for (const zo2zori::PortOption& row : zo2zori::testing::AddedPortOptions()) {
    if (row.label == "BUTTON PROMPTS") return &row;
  }
  return nullptr;
}

TEST_F(Prompts, TheModeIsReadFromTheSettingInAnyCase) {
  RegisterPromptOverrides();
  ASSERT_EQ(zo2zori::testing::AddedPortOptions().size(), 1u) << "one row and nothing else";
  const zo2zori::PortOption* row = PromptRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->page, "CONTROLS");
  EXPECT_EQ(row->help,
            "Which button icons appear in menus and Key Assign. AUTO switches live between Keyboard, PlayStation, "
            "Xbox, and Nintendo Switch as you use them.");
  EXPECT_EQ(row->values, (std::vector<std::string>{"AUTO", "PLAYSTATION", "XBOX", "SWITCH", "KEYBOARD"}));
  struct Case {
    const char* value;
    int mode;
  };
  const Case cases[] = {{"auto", 0},    {"playstation", 1}, {"PS", 1},       {"ps2", 1},  {"PS2", 1},
                        {"DualShock", 1}, {"xbox", 2},      {"XBox", 2},     {"switch", 3}, {"NINTENDO", 3},
                        {"keyboard", 4}, {"kb", 4},         {"KBM", 4},      {"", 0},     {"ps4", 0},
                        {"x-box", 0},   {"keyboard ", 0},   {"nintendo switch", 0}};
  for (const Case& c : cases) {
    zo2zori::SetSetting("button_prompts", c.value);
    EXPECT_EQ(row->get(), c.mode) << "\"" << c.value << "\"";
  }
  // A choice writes its value and applies at the next pad read, also when the style stays.
  const char* const written[] = {"auto", "auto", "playstation", "xbox", "switch", "keyboard", "keyboard"};
  for (int i = -1; i <= 5; ++i) {
    row->set(i);
    EXPECT_EQ(zo2zori::Setting("button_prompts", "?"), written[i + 1]) << i;
    EXPECT_TRUE(testing::Prompts().force_refresh);
  }
  Read();
  MarkLabels();
  Read();
  EXPECT_TRUE(LabelsMarked()) << "unchanged: not applied again";
  row->set(4);
  Read();
  EXPECT_EQ(Label(0), "a") << "the choice applied again";
  EXPECT_FALSE(testing::Prompts().force_refresh);
}

// ---- detection ----

TEST(PromptDetection, ControllersAreKnownByFamilyThenByName) {
  struct Case {
    u8 family;
    const char* name;
    PromptStyle style;
  };
  const Case cases[] = {
      {1, "Xbox Wireless Controller", kPromptPlayStation},
      {2, "Nintendo Switch Pro Controller", kPromptXbox},
      {0, "Nintendo Switch Pro Controller", kPromptSwitch},
      {0, "PRO CONTROLLER", kPromptSwitch},
      {0, "Joy-Con (L)", kPromptSwitch},
      {0, "JoyCon pair", kPromptSwitch},
      {0, "NS Pro", kPromptSwitch},
      {0, "HORI Pokken Tournament", kPromptSwitch},
      {0, "GameCube adapter", kPromptSwitch},
      {0, "Wii U Pro", kPromptSwitch},
      {0, "Sony Switch-style pad", kPromptSwitch},
      {0, "Sony Interactive Entertainment", kPromptPlayStation},
      {0, "DualSense Wireless Controller", kPromptPlayStation},
      {0, "PLAYSTATION(R)3 Controller", kPromptPlayStation},
      {0, "DUALSHOCK 4", kPromptPlayStation},
      {0, "PS1 adapter", kPromptPlayStation},
      {0, "ps5 pad", kPromptPlayStation},
      {0, "Xbox 360 Controller", kPromptXbox},
      {0, "Microsoft X-Box One pad", kPromptXbox},
      {0, "XInput Controller", kPromptXbox},
      {0, "8BitDo SN30", kPromptXbox},
      {0, "", kPromptXbox},
      {7, "", kPromptXbox},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectControllerStyle(static_cast<zo2zori::ControllerFamily>(c.family), c.name), c.style)
        << int{c.family} << " \"" << c.name << "\"";
  }
}

// ---- the automatic choice ----

TEST_F(Prompts, WithoutInputAWindowShowsKeysAndNoDisplayThePlayStationArt) {
  EXPECT_EQ(Read(), kPromptPlayStation) << "no display";
  OpenDisplay();
  EXPECT_EQ(Read(), kPromptKeyboard) << "a window";
  display_->closed = true;
  zo2zori::PumpWindow();
  ASSERT_TRUE(zo2zori::WindowClosed());
  EXPECT_EQ(Read(), kPromptPlayStation) << "the window closed";
}

TEST_F(Prompts, TheArtFollowsTheDeviceLastUsed) {
  OpenDisplay();
  AddController(3, "Wireless Controller", 1);
  EXPECT_EQ(Read(), kPromptPlayStation) << "a connected controller, no input yet";
  // A key: keyboard art at the next read.
  NotifyKeyboardMouseActivity();
  EXPECT_EQ(Read(), kPromptKeyboard);
  // A stick moved by 48 is no activity, by 49 it is.
  zo2zori::HostPadState state;
  state.left_x = 128 + 48;
  NextFrame();
  NotifyControllerActivity(state);
  EXPECT_EQ(Read(), kPromptKeyboard);
  state.left_x = 128 - 49;
  NotifyControllerActivity(state);
  EXPECT_EQ(Read(), kPromptPlayStation);
  // A trigger past 64.
  NotifyKeyboardMouseActivity();
  EXPECT_EQ(Read(), kPromptKeyboard);
  state = {};
  state.r2 = 65;
  NotifyControllerActivity(state);
  EXPECT_EQ(Read(), kPromptPlayStation);

  // Of two controllers the one in use decides, else the first.
  AddController(4, "Pro Controller", 0).buttons = 0x4000;
  EXPECT_EQ(Read(), kPromptSwitch);
  display_->controllers[1].state.buttons = 0;
  EXPECT_EQ(Read(), kPromptPlayStation);

  // A press the host saw later than the layer's report: the host's device.
  NotifyKeyboardMouseActivity();
  EXPECT_EQ(Read(), kPromptKeyboard);
  NextFrame();
  display_->controllers[0].state.buttons = 0x4000;
  u8 data[18];
  zo2zori::PadData(0, data);
  u64 frame = 0;
  ASSERT_EQ(zo2zori::LastInputDevice(&frame), 1);
  EXPECT_EQ(Read(), kPromptPlayStation);

  // The fixed modes, whatever the device.
  for (const auto& [mode, style] : {std::pair{"xbox", kPromptXbox}, {"switch", kPromptSwitch},
                                    {"keyboard", kPromptKeyboard}, {"ps2", kPromptPlayStation}}) {
    zo2zori::SetSetting("button_prompts", mode);
    EXPECT_EQ(Read(), style) << mode;
  }
}

TEST_F(Prompts, AControllerGoneLeavesItsStyleOrXbox) {
  OpenDisplay();
  // The host saw a controller's press but the layer was never told: no style known.
  AddController(3, "Wireless Controller", 1).buttons = 0x4000;
  NextFrame();
  u8 data[18];
  zo2zori::PadData(0, data);
  display_->controllers.clear();
  EXPECT_EQ(Read(), kPromptXbox);
  // A controller reported by its state alone: its family's style stays once it is gone.
  zo2zori::HostPadState state;
  state.buttons = 0x2000;
  state.style = zo2zori::kControllerPlayStation;
  NotifyControllerActivity(state);
  EXPECT_EQ(Read(), kPromptPlayStation);
  NextFrame();
  EXPECT_EQ(Read(), kPromptPlayStation);
}

TEST_F(Prompts, AStyleIsAppliedOnlyWhenItOrTheKeysChange) {
  OpenDisplay();
  EXPECT_EQ(Read(), kPromptKeyboard);
  MarkLabels();
  EXPECT_EQ(Read(), kPromptKeyboard);
  EXPECT_TRUE(LabelsMarked());
  bindings::Table keys = kMenus;
  keys[kCrossSlot] = 'K';
  EXPECT_EQ(Read(keys), kPromptKeyboard);
  EXPECT_EQ(Label(9), "K") << "another table: applied again";
  // A controller style ignores the table until keys are shown again.
  zo2zori::SetSetting("button_prompts", "xbox");
  EXPECT_EQ(Read(keys), kPromptXbox);
  keys[kCrossSlot] = 'J';
  MarkLabels();
  NotifyMenuKeysChanged(keys);
  EXPECT_TRUE(LabelsMarked());
  EXPECT_TRUE(testing::Prompts().force_refresh);
  EXPECT_EQ(Read(keys), kPromptXbox);
  EXPECT_EQ(Label(9), "A") << "the refresh asked for applies at the next read";
  zo2zori::SetSetting("button_prompts", "keyboard");
  EXPECT_EQ(Read(keys), kPromptKeyboard);
  EXPECT_EQ(Label(9), "J");
  // With keys shown a change of the table redraws them at once.
  keys[kCrossSlot] = 'H';
  NotifyMenuKeysChanged(keys);
  EXPECT_EQ(Label(9), "H");
  EXPECT_FALSE(testing::Prompts().force_refresh);
}

// ---- the texture ----

TEST_F(Prompts, TheOverrideIsRegisteredAndRemovedUnderTheTexturesName) {
  OpenDisplay();
  zo2zori::SetSetting("button_prompts", "xbox");
  Read();
  const auto xbox = Override();
  ASSERT_NE(xbox, nullptr);
  EXPECT_EQ(xbox->width, 512u);
  EXPECT_EQ(xbox->height, 512u);
  zo2zori::SetSetting("button_prompts", "playstation");
  Read();
  EXPECT_EQ(Override(), nullptr) << "the game's own art";
  EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "c", "d", "L1", "R1", "L2", "R2", "e", "f", "g", "h", "L3",
                                                "R3"}));
  zo2zori::SetSetting("button_prompts", "xbox");
  Read();
  EXPECT_EQ(Override(), xbox) << "drawn once";
  zo2zori::SetSetting("button_prompts", "switch");
  Read();
  const auto nintendo = Override();
  ASSERT_NE(nintendo, nullptr);
  EXPECT_NE(nintendo->id, xbox->id);

  // The keyboard's atlas is drawn again only for another table.
  zo2zori::SetSetting("button_prompts", "keyboard");
  Read();
  const auto keys = Override();
  ASSERT_NE(keys, nullptr);
  NotifyMenuKeysChanged(kMenus);
  EXPECT_EQ(Override(), keys) << "the same table";
  bindings::Table other = kMenus;
  other[kCrossSlot] = 'K';
  NotifyMenuKeysChanged(other);
  const auto redrawn = Override();
  ASSERT_NE(redrawn, nullptr);
  EXPECT_NE(redrawn->id, keys->id);
  NotifyMenuKeysChanged(other);
  EXPECT_EQ(Override(), redrawn);
}

TEST_F(Prompts, AnotherDataLayoutGetsTheTextureButNoLabels) {
  Write32(kKeyAssignTablePointer, 0x441088);
  MarkLabels();
  zo2zori::SetSetting("button_prompts", "switch");
  EXPECT_EQ(Read(), kPromptSwitch);
  EXPECT_NE(Override(), nullptr);
  EXPECT_TRUE(LabelsMarked());
}

// ---- the labels ----

TEST_F(Prompts, LabelsAreTheStylesOrTheBoundKeysNames) {
  struct Style {
    const char* mode;
    std::vector<std::string> labels;
  };
  const Style styles[] = {
      {"xbox", {"a", "b", "c", "d", "LB", "RB", "LT", "RT", "B", "A", "Y", "X", "LS", "RS"}},
      {"switch", {"a", "b", "c", "d", "L", "R", "ZL", "ZR", "A", "B", "X", "Y", "LS", "RS"}},
      {"playstation", {"a", "b", "c", "d", "L1", "R1", "L2", "R2", "e", "f", "g", "h", "L3", "R3"}},
  };
  for (const Style& s : styles) {
    zo2zori::SetSetting("button_prompts", s.mode);
    Read();
    EXPECT_EQ(Labels(), s.labels) << s.mode;
  }
  zo2zori::SetSetting("button_prompts", "keyboard");
  bindings::Table keys{};
  keys[kUpSlot] = 38;         // the Up arrow: the game's glyph
  keys[kDownSlot] = 121;      // F10
  keys[kLeftSlot] = 103;      // keypad 7
  keys[kRightSlot] = 27;      // Escape
  keys[kL1Slot] = 'Q';
  keys[kR1Slot] = 186;        // ;
  keys[kL2Slot] = 250;        // no name
  keys[kR2Slot] = 191;        // /
  keys[kTriangleSlot] = '7';
  keys[kSquareSlot] = 8;      // Backspace
  keys[kL3] = 165;            // right Alt
  keys[kR3] = 107;            // keypad +
  // CIRCLE unbound: Escape; CROSS unbound with Space bound nowhere: Space.
  Read(keys);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "F10", "N7", "ESC", "Q", "SEM", "-", "/", "ESC", "SPC", "7", "BS",
                                                "ALT", "PLS"}));
  // The label bytes: the characters, then zeros.
  const u8 f10[8] = {'F', '1', '0', 0, 0, 0, 0, 0};
  for (u32 k = 0; k < 8; ++k) {
    EXPECT_EQ(zo2zori::GuestMemory().Read(kKeyAssignSlotAddrs[1] + k, 1), f10[k]) << k;
  }
  // Space bound elsewhere: an unbound CROSS shows "-".
  keys[kSquareSlot] = 32;
  Read(keys);
  EXPECT_EQ(Label(9), "-");
  EXPECT_EQ(Label(11), "SPC");
}

TEST_F(Prompts, LabelsAreCutToSevenCharactersOfTheGamesSet) {
  MarkLabels();
  std::vector<std::string> labels(14, "OK");
  labels[0] = "ABCDEFGHIJ";
  labels[1] = "Az%/ i?";
  labels[2] = "\xC3\xA9t";
  labels[3] = "";
  WriteKeyAssignLabels(labels);
  EXPECT_EQ(Label(0), "ABCDEFG");
  EXPECT_EQ(zo2zori::GuestMemory().Read(kKeyAssignSlotAddrs[0] + 7, 1), 0u) << "the eighth byte";
  EXPECT_EQ(Label(1), "A-%/ --");
  EXPECT_EQ(Label(2), "---");
  EXPECT_EQ(zo2zori::GuestMemory().Read(kKeyAssignSlotAddrs[3], 8), 0u);
  EXPECT_EQ(Label(13), "OK");
  // Any other count writes nothing.
  MarkLabels();
  WriteKeyAssignLabels(std::vector<std::string>(13, "X"));
  WriteKeyAssignLabels(std::vector<std::string>(15, "X"));
  EXPECT_TRUE(LabelsMarked());
}

// ---- the atlases ----

u32 Alpha(u32 pixel) { return pixel >> 24; }

// The sum of the coverage (alpha / 128) over a square of pixels.
double Coverage(const std::vector<u32>& pixels, int x0, int y0, int size) {
  double sum = 0;
  for (int y = y0; y < y0 + size; ++y) {
    for (int x = x0; x < x0 + size; ++x) sum += Alpha(pixels[static_cast<size_t>(y) * 512 + x]) / 128.0;
  }
  return sum;
}

std::vector<u32> CellPixels(const std::vector<u32>& pixels, int cell, int row) {
  std::vector<u32> out;
  for (int y = 128 * row; y < 128 * row + 128; ++y) {
    for (int x = 128 * cell; x < 128 * cell + 128; ++x) out.push_back(pixels[static_cast<size_t>(y) * 512 + x]);
  }
  return out;
}

TEST(PromptAtlas, AtlasesAre512SquareWithTheirLastRowEmpty) {
  for (const PromptStyle style : {kPromptXbox, kPromptSwitch, kPromptKeyboard}) {
    SCOPED_TRACE(style);
    const std::vector<u32> pixels = RenderButtonAtlasPixels(style, kMenus);
    ASSERT_EQ(pixels.size(), 512u * 512u);
    bool row3_empty = true;
    for (size_t i = 384 * 512; i < pixels.size(); ++i) row3_empty = row3_empty && pixels[i] == 0;
    EXPECT_TRUE(row3_empty);
    for (int row = 0; row < 3; ++row) {
      for (int cell = 0; cell < 4; ++cell) {
        EXPECT_GT(Coverage(pixels, 128 * cell, 128 * row, 128), 1000.0) << "cell " << cell << " row " << row;
      }
    }
  }
  const std::vector<u32> none = RenderButtonAtlasPixels(kPromptPlayStation, kMenus);
  ASSERT_EQ(none.size(), 512u * 512u);
  EXPECT_EQ(Coverage(none, 0, 0, 512), 0.0);
}

TEST(PromptAtlas, EachFaceDiscCoversItsCircle) {
  // Discs of radius 7.25 units, 58 pixels.
  const double area = std::numbers::pi * 58.0 * 58.0;
  for (const PromptStyle style : {kPromptXbox, kPromptSwitch}) {
    const std::vector<u32> pixels = RenderButtonAtlasPixels(style, kMenus);
    for (int cell = 0; cell < 4; ++cell) {
      EXPECT_NEAR(Coverage(pixels, 128 * cell, 0, 128), area, 0.01 * area) << style << " cell " << cell;
    }
  }
}

TEST(PromptAtlas, ADiscIsItsFillInsideItsRimAndAntiAliasedAtTheEdge) {
  zo2zori::prompt_art::Canvas canvas;
  canvas.scale = 8;
  canvas.width = 160;
  canvas.height = 160;
  canvas.pixels.assign(160 * 160, {0, 0, 0, 0});
  DrawCircleDisc(canvas, {1, 1, 19, 19}, {126, 132, 140}, {36, 40, 46});
  const std::vector<u32> pixels = canvas.Pixels();
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 160 + x]; };
  // The four centre pixels: the fill exactly, opaque.
  for (const auto& [x, y] : {std::pair{79, 79}, {80, 79}, {79, 80}, {80, 80}}) {
    EXPECT_EQ(at(x, y), 36u | 40u << 8 | 46u << 16 | 128u << 24) << x << "," << y;
  }
  // Between the fill (radius 8.15) and the rim's edge (9): the rim exactly.
  EXPECT_EQ(at(80, 80 - 68), 126u | 132u << 8 | 140u << 16 | 128u << 24);
  // Outside: nothing; the whole: the circle's area.
  EXPECT_EQ(at(80, 5), 0u);
  EXPECT_EQ(at(5, 5), 0u);
  double sum = 0;
  for (const u32 p : pixels) sum += Alpha(p) / 128.0;
  EXPECT_NEAR(sum, std::numbers::pi * 72.0 * 72.0, 0.01 * std::numbers::pi * 72.0 * 72.0);
}

TEST(PromptAtlas, KeyCapsShowTheBoundKeys) {
  const std::vector<u32> base = RenderButtonAtlasPixels(kPromptKeyboard, kMenus);
  // Another key for CROSS changes its cap alone.
  bindings::Table other = kMenus;
  other[kCrossSlot] = 'K';
  const std::vector<u32> changed = RenderButtonAtlasPixels(kPromptKeyboard, other);
  EXPECT_NE(CellPixels(base, 0, 0), CellPixels(changed, 0, 0));
  for (int row = 0; row < 3; ++row) {
    for (int cell = row == 0 ? 1 : 0; cell < 4; ++cell) {
      EXPECT_EQ(CellPixels(base, cell, row), CellPixels(changed, cell, row)) << cell << "," << row;
    }
  }
  // CIRCLE unbound draws the cap of Escape.
  bindings::Table unbound = kMenus;
  unbound[kCircleSlot] = 0;
  bindings::Table escape = kMenus;
  escape[kCircleSlot] = 27;
  EXPECT_EQ(CellPixels(RenderButtonAtlasPixels(kPromptKeyboard, unbound), 1, 0),
            CellPixels(RenderButtonAtlasPixels(kPromptKeyboard, escape), 1, 0));
  // CROSS unbound: the Space symbol, but "-" like any unbound cap once Space is bound elsewhere.
  bindings::Table cross = kMenus;
  cross[kCrossSlot] = 0;
  cross[kL1Slot] = 0;
  const std::vector<u32> space = RenderButtonAtlasPixels(kPromptKeyboard, cross);
  EXPECT_NE(CellPixels(space, 0, 0), CellPixels(space, 0, 1));
  cross[kSquareSlot] = 32;
  const std::vector<u32> dash = RenderButtonAtlasPixels(kPromptKeyboard, cross);
  EXPECT_EQ(CellPixels(dash, 0, 0), CellPixels(dash, 0, 1));
}

}  // namespace
}  // namespace kv2::test
