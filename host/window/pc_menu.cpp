// The PC menu's screen, navigation, binding capture and mouse: the nine menu inputs read once per
// step from the keys and the first controller, the tabs and their rows, the text lines handed to
// the window's overlay, and the mouse mapped onto a panel rectangle centred in the window.
#include "host/window/pc_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/high_fps.h"
#include "host/bridge/texture_pack.h"
#include "host/sound/audio.h"
#include "host/window/dbc.h"
#include "host/window/window.h"

namespace zo2zori {

namespace {

// Runs the settings menu shown over the game's window. UpdatePcMenu reads the inputs, compares
// them with g_before to find new presses, and turns those into opening, closing, row moves, value
// changes through Change or, while g_binding names a row, a key capture in AwaitBinding. Tabs and
// rows are not stored: Tabs and Shown rebuild them on each call, so g_tab, g_row, g_scroll and
// g_binding are positions that must be brought back into range when a list shrinks. Draw turns the
// rows into overlay lines, and PanelMouse maps the pointer to the same rows through Geometry.
struct Tab {
  int kind;
  int index;
  std::string name;
};

// The kind says what index refers to: 0 an entry of Choices, 1 the volume, 2 an entry of Options,
// 3 a row of the current panel page, 4 a pad bit whose key is bound, 5 the Defaults row. Kinds 0
// to 4 match the tab kinds; 5 follows the rows of a panel page.
struct Row {
  int kind;
  int index;
};

struct RowText {
  std::string label;
  std::string value;
  std::string help;
  // The value can be stepped both ways, so a click at the left end of its box steps back.
  bool arrows = false;
  // A value of 0 or more marks a row with a bar that can be dragged; -1 means no bar.
  int percent = -1;
};

// The key and pad tables in ReadInputs follow this order, and kToggle must stay first because the
// pad loop there starts at 1.
enum Input { kToggle, kUp, kDown, kLeft, kRight, kEnter, kBack, kPrevTab, kNextTab, kInputs };

CustomPcMenu g_custom_menu;
bool g_open = false;
// Set when the menu closes and held until the menu inputs are all up. PcMenuOpen stays true
// meanwhile, so the press that closed the menu still counts as the menu's.
bool g_releasing = false;
int g_tab = 0;
int g_row = 0;
int g_scroll = 0;
u64 g_tick = 0;
// The position, in the list Shown returns, of the row waiting for a key or button; -1 when none
// is.
int g_binding = -1;
// False until the keys or buttons held at the start of the capture have been let go.
bool g_binding_armed = false;
u64 g_binding_until = 0;
bool g_sliding = false;
// The inputs as they were on the previous step; a press is an input that is down now and was up
// here.
bool g_before[kInputs] = {};

// Built on the first call, so options can be added from another file's static initialiser before
// this file's globals exist.
std::vector<PortOption>& Options() {
  static std::vector<PortOption> options;
  return options;
}

std::vector<bindings::PanelPage>& PanelPages() {
  static std::vector<bindings::PanelPage> pages;
  return pages;
}

// The lines last handed to the overlay, which Draw compares with to leave out needless updates.
std::vector<std::string>& ShownLines() {
  static std::vector<std::string> shown;
  return shown;
}

// Indexed by the bit number in the pad's button mask; the bit numbers in ReadInputs refer to the
// same order.
const char* const kPadNames[16] = {"SELECT", "L3", "R3", "START", "DPAD UP", "DPAD RIGHT", "DPAD DOWN", "DPAD LEFT",
                                   "L2", "R2", "L1", "R1", "TRIANGLE", "CIRCLE", "CROSS", "SQUARE"};

std::string PadName(int bit) { return bit >= 0 && bit < 16 ? kPadNames[bit] : "NONE"; }

std::string KeyText(int code) {
  const char* name = code != 0 ? bindings::KeyName(code) : nullptr;
  return name != nullptr ? name : "NONE";
}

// ---- tabs and rows ----

std::vector<std::string> Pages() {
  // Pages come in the order they first appear, and options of one page need not be added together:
  // pages A, B, A give A, B.
  std::vector<std::string> pages;
  for (const PortOption& o : Options())
    if (std::find(pages.begin(), pages.end(), o.page) == pages.end()) pages.push_back(o.page);
  return pages;
}

std::vector<Tab> Tabs() {
  // These two tabs are present whatever has been added, so the list is never empty and the clamp
  // in CurrentTab has a valid upper bound.
  std::vector<Tab> tabs = {{0, 0, "DISPLAY"}, {1, 0, "AUDIO"}};
  const std::vector<std::string> pages = Pages();
  for (size_t i = 0; i < pages.size(); ++i) tabs.push_back({2, static_cast<int>(i), pages[i]});
  for (size_t i = 0; i < PanelPages().size(); ++i) tabs.push_back({3, static_cast<int>(i), PanelPages()[i].name});
  if (!bindings::PortMapsKeyboard()) tabs.push_back({4, 0, "KEYBOARD"});
  return tabs;
}

Tab CurrentTab() {
  const std::vector<Tab> tabs = Tabs();
  // The stored tab may lie past the end if the list has become shorter since it was chosen.
  g_tab = std::clamp(g_tab, 0, static_cast<int>(tabs.size()) - 1);
  return tabs[g_tab];
}

void SwitchTab(int step) {
  const int n = static_cast<int>(Tabs().size());
  // The remainder of a negative number is negative in C++, hence the added n: with 5 tabs,
  // stepping -1 from tab 0 gives (-1 + 5) % 5 = 4.
  g_tab = ((g_tab + step) % n + n) % n;
  g_row = 0;
  g_scroll = 0;
  g_binding = -1;
  std::fprintf(stderr, "[pc menu] tab %s\n", CurrentTab().name.c_str());
}

// Choices are recognised by their exact label. "Frame rate" and "Frame rate " with a trailing
// space are two separate entries, and at most one of them shows, depending on the game's own rate.
// A label not named here is shown.
bool ShowsChoice(const Choice& c) {
  const std::string label = c.label;
  if (label == "Frame rate") return HighFpsOwnRate() == 30.0;
  if (label == "Frame rate ") return HighFpsOwnRate() == 60.0;
  if (label == "HD textures" || label == "HD texture scale") return texture_pack::UpscaleAvailable();
  if (label == "HDR peak brightness" || label == "HDR paper white") return SettingOn("hdr", false);
  if (label == "Texture pack") return texture_pack::Count() != 0;
  return true;
}

std::vector<Row> Shown() {
  const Tab tab = CurrentTab();
  std::vector<Row> rows;
  switch (tab.kind) {
    case 0: {
      const std::vector<Choice>& choices = Choices();
      for (size_t i = 0; i < choices.size(); ++i)
        if (ShowsChoice(choices[i])) rows.push_back({0, static_cast<int>(i)});
      break;
    }
    case 1:
      rows.push_back({1, 0});
      break;
    case 2:
      for (size_t i = 0; i < Options().size(); ++i)
        if (Options()[i].page == tab.name) rows.push_back({2, static_cast<int>(i)});
      break;
    case 3:
      for (size_t j = 0; j < PanelPages()[tab.index].rows.size(); ++j) rows.push_back({3, static_cast<int>(j)});
      // The Defaults row comes after the page's own rows, so their positions equal their indices.
      rows.push_back({5, 0});
      break;
    default:
      for (int bit : kKeyRows) rows.push_back({4, bit});
      break;
  }
  return rows;
}

// The binding page of the current tab (the tab is a binding page).
const bindings::PanelPage& CurrentPage() { return PanelPages()[CurrentTab().index]; }

// The position is compared with g_binding to show the prompt on the waiting row. Callers that need
// only the label pass -1.
RowText TextOf(const Row& row, int position) {
  RowText t;
  t.arrows = row.kind <= 2;
  switch (row.kind) {
    case 0: {
      const Choice& c = Choices()[row.index];
      t.label = c.label;
      t.value = c.get();
      // Searches from the end, so of duplicate values the last one names the label, the same one
      // Change steps from. A value outside the list is shown as it is.
      for (size_t i = c.values.size(); i-- > 0;) {
        if (c.values[i] == t.value) {
          t.value = c.value_labels[i];
          break;
        }
      }
      t.help = c.help != nullptr ? c.help : "";
      break;
    }
    case 1:
      t.label = "Master volume";
      t.percent = AudioVolume();
      t.value = std::to_string(t.percent) + "%";
      t.help = "The game's sound, from silent to full. Left / Right, or click or drag the bar.";
      break;
    case 2: {
      const PortOption& o = Options()[row.index];
      t.label = o.label;
      t.help = o.help;
      const int index = o.get != nullptr ? o.get() : 0;
      // An index the option's list does not cover shows "?" instead of reading past its end.
      t.value = index >= 0 && index < static_cast<int>(o.values.size()) ? o.values[index] : "?";
      break;
    }
    case 3: {
      const bindings::PanelPage& page = CurrentPage();
      const bool keyboard = page.device == bindings::Keyboard;
      t.label = page.rows[row.index].label;
      if (position == g_binding) {
        t.value = std::string("PRESS A ") + (keyboard ? "KEY" : "BUTTON");
      } else {
        const bindings::Table table = bindings::Load(page.device, page.table, page.defaults, false);
        const int button = page.rows[row.index].button;
        const int code = button >= 0 && button < 16 ? table[button] : -1;
        t.value = keyboard ? KeyText(code) : PadName(code);
      }
      t.help =
          keyboard
              ? "Enter (or a click), then the key for it. Esc leaves it as it was; a key another action had swaps them."
              : "Cross (or a click), then the button for it.";
      break;
    }
    case 4:
      t.label = PadName(row.index);
      t.value = position == g_binding ? "PRESS A KEY" : KeyText(bindings::GameKeys()[row.index]);
      t.help = "Enter (or a click), then the key for it. Esc leaves it as it was.";
      break;
    default:
      t.label = "Defaults";
      t.value = "RESET";
      t.help = "Every binding on this tab as it was at first.";
      break;
  }
  return t;
}

// ---- changes and captures ----

void Change(int step) {
  const std::vector<Row> rows = Shown();
  if (rows.empty()) return;
  const int position = std::min(g_row, static_cast<int>(rows.size()) - 1);
  const Row row = rows[position];
  switch (row.kind) {
    case 3:
    case 4:
      // Only starts the capture; AwaitBinding finishes it on a later step.
      g_binding = g_row;
      // Starts unarmed, so the Enter or Cross that chose the row is not itself taken as the new
      // binding.
      g_binding_armed = false;
      g_binding_until = g_tick + 300;
      std::fprintf(stderr, "[pc menu] %s: waiting for its key\n", TextOf(row, -1).label.c_str());
      break;
    case 2: {
      const PortOption& o = Options()[row.index];
      if (o.get == nullptr || o.set == nullptr || o.values.empty()) return;
      const int n = static_cast<int>(o.values.size());
      o.set(((o.get() + step) % n + n) % n);
      // Read back after setting, so the log gives what the option reports and not what was asked
      // for.
      const int now = o.get();
      std::fprintf(stderr, "[pc menu] %s: %s %s\n", o.page.c_str(), o.label.c_str(),
                   now >= 0 && now < n ? o.values[now].c_str() : "?");
      break;
    }
    case 1:
      SetAudioVolume(AudioVolume() + 5 * step);
      std::fprintf(stderr, "[pc menu] AUDIO: master volume %d%%\n", AudioVolume());
      break;
    case 5: {
      const bindings::PanelPage& page = CurrentPage();
      // A reset saves the page's default table over the current one, then tells the page as an
      // ordinary rebinding does.
      bindings::Save(page.device, page.table, page.defaults);
      if (page.on_change != nullptr) page.on_change();
      std::fprintf(stderr, "[pc menu] %s: the defaults again\n", page.name.c_str());
      break;
    }
    default: {
      const Choice& c = Choices()[row.index];
      const std::string current = c.get();
      // A current value missing from the list counts as the first, so a step right then selects
      // the second.
      int i = 0;
      for (size_t k = 0; k < c.values.size(); ++k)
        if (c.values[k] == current) i = static_cast<int>(k);
      const int n = static_cast<int>(c.values.size());
      const std::string& value = c.values[((i + step) % n + n) % n];
      c.set(value);
      std::fprintf(stderr, "[pc menu] %s: %s\n", c.label, value.c_str());
      break;
    }
  }
}

void EndCapture(const std::string& label) {
  std::fprintf(stderr, "[pc menu] %s: left as it was\n", label.c_str());
  g_binding = -1;
}

bool KeysReadable(ps2gpu::Display* d) { return (d != nullptr && d->Focused()) || KeysScripted(); }

// Advances a capture by one step: it ends on cancel or timeout, otherwise waits for everything to
// be released and then takes the first key or button pressed. Returning with g_binding unchanged
// means it keeps waiting.
void AwaitBinding(bool cancel) {
  const std::vector<Row> rows = Shown();
  // The list is rebuilt on every call and may have become shorter than the position being
  // captured.
  if (g_binding < 0 || g_binding >= static_cast<int>(rows.size())) {
    g_binding = -1;
    return;
  }
  const Row row = rows[g_binding];
  const std::string label = TextOf(row, -1).label;
  // A capture begun at tick 1000 is still alive at 1300 and ends at 1301.
  if (cancel || g_tick > g_binding_until) return EndCapture(label);
  ps2gpu::Display* d = g_display.load();
  const bool page_row = row.kind == 3;
  if (page_row && CurrentPage().device != bindings::Keyboard) {
    ps2gpu::Display::PadState pad;
    if (d == nullptr || !d->Pad(&pad)) return;
    if (!g_binding_armed) {
      // Arming takes a step of its own with no button down; the press is looked for from the next
      // step on.
      g_binding_armed = pad.buttons == 0;
      return;
    }
    if (pad.buttons == 0) return;
    // The lowest set bit wins when several buttons go down together: bits 13 and 14 give 13,
    // CIRCLE. The loop ends because the mask is known to be non-zero.
    int b = 0;
    while (!(pad.buttons & (1u << b))) ++b;
    const bindings::PanelPage& page = CurrentPage();
    bindings::Table table = bindings::Load(page.device, page.table, page.defaults, false);
    bindings::Bind(table, page.rows[row.index].button, b);
    bindings::Save(page.device, page.table, table);
    // Called after the save, so a callback that loads the table gets the new binding.
    if (page.on_change != nullptr) page.on_change();
    std::fprintf(stderr, "[pc menu] %s: %s\n", label.c_str(), PadName(b).c_str());
    g_binding = -1;
    return;
  }
  if (!KeysReadable(d)) return;
  if (!g_binding_armed) {
    g_binding_armed = !bindings::AnyKeyDown();
    return;
  }
  // Tested before the bindable keys, so Esc cancels the capture whether or not it is among them.
  if (HostKeyDown(0x1B)) return EndCapture(label);
  // With several keys down, the first in the order of BindableKeys is taken.
  for (int k : bindings::BindableKeys()) {
    if (!HostKeyDown(k)) continue;
    if (row.kind == 4) {
      bindings::SetGameKey(row.index, k);
    } else {
      const bindings::PanelPage& page = CurrentPage();
      bindings::Table table = bindings::Load(page.device, page.table, page.defaults, false);
      bindings::Bind(table, page.rows[row.index].button, k);
      bindings::Save(page.device, page.table, table);
      if (page.on_change != nullptr) page.on_change();
    }
    std::fprintf(stderr, "[pc menu] %s: %s\n", label.c_str(), KeyText(k).c_str());
    g_binding = -1;
    return;
  }
}

// ---- the panel rectangle ----

testing::PanelGeometry Geometry() {
  // Without a display the size falls back to 0 x 1080, which gives a scale of 1 and 10 visible
  // rows, so Draw can still work out the scroll.
  ps2gpu::Display* d = g_display.load();
  return testing::Panel(d != nullptr ? static_cast<int>(d->PixelWidth()) : 0,
                        d != nullptr ? static_cast<int>(d->PixelHeight()) : 1080);
}

void Close() {
  g_open = false;
  g_binding = -1;
  g_sliding = false;
  SetWindowOverlay({});
}

// ---- drawing ----

void Draw(bool force) {
  const std::vector<Row> rows = Shown();
  const int count = static_cast<int>(rows.size());
  g_row = std::clamp(g_row, 0, std::max(count - 1, 0));
  const int visible = Geometry().visible;
  int s = std::min(g_scroll, g_row);
  // Scrolls just far enough to bring the cursor into view: with 10 visible rows and the cursor on
  // row 12, the scroll becomes 3.
  if (g_row >= s + visible) s = g_row - visible + 1;
  // The outer max matters for a list shorter than the panel, where count - visible is negative.
  g_scroll = std::max(0, std::min(s, count - visible));
  std::vector<std::string> lines = {"PC SETTINGS > " + CurrentTab().name};
  for (int i = 0; i < count; ++i) {
    const RowText t = TextOf(rows[i], i);
    lines.push_back((i == g_row ? "> " : "  ") + t.label + "   < " + t.value + " >");
  }
  // Opening forces the update: Close emptied the overlay but left ShownLines as it was, so
  // unchanged text would otherwise not be sent again.
  if (force || lines != ShownLines()) {
    SetWindowOverlay(lines);
    ShownLines() = lines;
  }
}

// ---- the mouse ----

void FollowBar(double x, const testing::PanelGeometry& g) {
  // At scale 1 on a wide window the bar runs from 840 to 996, so x = 918 gives 50. Positions
  // beyond either end are clamped to 0 or 100.
  const double v = (x - g.bar_a) * 100.0 / (g.bar_b - g.bar_a);
  const int volume = std::clamp(static_cast<int>(std::lround(v)), 0, 100);
  // A drag that stays on the same percentage neither sets the volume nor logs again.
  if (volume == AudioVolume()) return;
  SetAudioVolume(volume);
  std::fprintf(stderr, "[pc menu] AUDIO: master volume %d%%\n", AudioVolume());
}

void PanelMouse() {
  PanelMouseState m;
  ps2gpu::Display* d = g_display.load();
  if (!TakePanelMouse(&m) || !m.inside || d == nullptr || d->PixelWidth() == 0 || d->PixelHeight() == 0) return;
  // This button backs out one level: it cancels a running capture, or closes the menu if there is
  // none.
  if (m.pressed & 4) {
    if (g_binding >= 0) AwaitBinding(true);
    else Close();
    return;
  }
  if (g_binding >= 0) return;
  const testing::PanelGeometry g = Geometry();
  // Panel-relative from here on, as are the horizontal and vertical positions in PanelGeometry
  // other than left and top.
  const double x = m.x - g.left, y = m.y - g.top;
  // Comes before the bounds checks, so a drag keeps following the pointer after it leaves the bar
  // or the panel.
  if (g_sliding) {
    g_sliding = (m.held & 1) != 0;
    if (g_sliding) return FollowBar(x, g);
  }
  const std::vector<Row> rows = Shown();
  const int count = static_cast<int>(rows.size());
  if (m.wheel != 0) {
    g_scroll = std::clamp(g_scroll - static_cast<int>(m.wheel), 0, std::max(0, count - g.visible));
    // Pulls the cursor into the rows now in view, otherwise Draw would scroll back to it. With 15
    // rows, 10 visible and scroll 5, it is kept within 5 to 14.
    g_row = std::clamp(g_row, g_scroll, std::min(g_scroll + g.visible, count) - 1);
  }
  if (x < 0 || y < 0 || x >= g.width || y >= g.height) return;
  if (x < g.tab_column) {
    if ((m.pressed & 1) && y >= g.header) {
      // Tabs are 44 units high below a 12 unit margin: at scale 1 with a header of 72, y = 130
      // gives 46 / 44, tab 1. Truncation towards zero makes the margin count as the first tab.
      const int tab = static_cast<int>((y - g.header - 12 * g.s) / (44 * g.s));
      if (tab >= 0 && tab < static_cast<int>(Tabs().size()) && tab != g_tab) {
        g_tab = tab;
        g_scroll = 0;
        g_row = 0;
      }
    }
    return;
  }
  if (y < g.y0) return;
  const int i = static_cast<int>((y - g.y0) / g.row_height);
  const int index = g_scroll + i;
  if (i >= g.visible || index >= count) return;
  // The cursor follows the pointer only when it moves, so a resting mouse does not undo the arrow
  // keys.
  if (m.moved) g_row = index;
  if (!(m.pressed & 1)) return;
  g_row = index;
  const RowText t = TextOf(rows[index], index);
  // The bar accepts a press slightly beyond each end, which makes 0 and 100 easier to hit.
  if (t.percent >= 0 && x >= g.bar_a - 8 * g.s && x <= g.bar_b + 8 * g.s) {
    g_sliding = true;
    return FollowBar(x, g);
  }
  // Only the first 44 scaled units of the value box step back. Elsewhere on the row a click steps
  // forward, which on a binding row starts its capture.
  Change(t.arrows && x >= g.box_left && x < g.box_left + 44 * g.s ? -1 : 1);
}

// ---- the inputs ----

void ReadInputs(bool now[kInputs]) {
  std::fill(now, now + kInputs, false);
  ps2gpu::Display* d = g_display.load();
  // Also returns before the pad is read, so a controller does not drive the menu while the window
  // is unfocused, unless keys are scripted.
  if (!KeysReadable(d)) return;
  static const int kKeys[kInputs][2] = {{0x78, 0},    {0x26, 0}, {0x28, 0}, {0x25, 0},   {0x27, 0},
                                         {0x0D, 0},    {0x1B, 0}, {0x21, 0x51}, {0x22, 0x45}};
  for (int i = 0; i < kInputs; ++i) now[i] = HostKeyDown(kKeys[i][0]) || (kKeys[i][1] != 0 && HostKeyDown(kKeys[i][1]));
  ps2gpu::Display::PadState pad;
  if (d == nullptr || !d->Pad(&pad)) return;
  const auto held = [&](int bit) { return (pad.buttons & (1u << bit)) != 0; };
  // The toggle on a pad is L3 and R3 held together (bits 1 and 2).
  now[kToggle] = now[kToggle] || (held(1) && held(2));
  // The -1 fills the toggle's place and must not reach the shift in held, so the loop below begins
  // at 1. Cross (14) enters, Circle (13) goes back, L1 and R1 change tabs.
  const int bits[kInputs] = {-1, 4, 6, 7, 5, 14, 13, 10, 11};
  for (int i = 1; i < kInputs; ++i) now[i] = now[i] || held(bits[i]);
}

// Also drops the added options and panel pages, which must be added again afterwards to reappear
// as tabs.
void ResetPcMenu() {
  g_custom_menu = CustomPcMenu{};
  g_open = g_releasing = g_binding_armed = g_sliding = false;
  g_tab = g_row = g_scroll = 0;
  g_tick = g_binding_until = 0;
  g_binding = -1;
  std::fill(g_before, g_before + kInputs, false);
  Options().clear();
  PanelPages().clear();
  ShownLines().clear();
}

const testing::ResetHook kReset("pc menu", 23, ResetPcMenu);

}  // namespace

void UpdatePcMenu() {
  if (g_custom_menu.update != nullptr) return g_custom_menu.update();
  // Counts whether or not the menu is open; the capture timeout is measured in these steps.
  ++g_tick;
  bool now[kInputs];
  ReadInputs(now);
  const bool toggle = now[kToggle] && !g_before[kToggle];
  const auto pressed = [&](int i) { return now[i] && !g_before[i]; };
  const bool was_open = g_open;
  bool go_on = true;
  // During a capture the other menu inputs are swallowed, so the arrows or Enter can be bound
  // without moving the cursor. The toggle alone drops the capture and goes on to close the menu.
  if (g_open && g_binding >= 0) {
    if (!toggle) {
      PanelMouse();
      // Tested again because the mouse may just have cancelled the capture.
      if (g_binding >= 0) AwaitBinding(false);
      // Recorded here too: an Esc that cancels the capture is still held on the next step, and
      // without this it would count as a new press and close the menu.
      std::copy(now, now + kInputs, g_before);
      if (g_open) Draw(false);
      go_on = false;
    } else {
      g_binding = -1;
    }
  }
  if (go_on) {
    g_binding = -1;
    if (toggle) {
      if (g_open) {
        Close();
      } else {
        g_open = true;
        g_scroll = g_row = g_tab = 0;
        Draw(true);
      }
    } else if (g_open) {
      if (pressed(kBack)) {
        Close();
      } else {
        const int count = static_cast<int>(Shown().size());
        if (count > 0) {
          // Adding count - 1 wraps upwards without a negative value: with 5 rows, row 0 goes to 4.
          if (pressed(kUp)) g_row = (g_row + count - 1) % count;
          if (pressed(kDown)) g_row = (g_row + 1) % count;
        }
        if (pressed(kLeft)) Change(-1);
        if (pressed(kRight) || pressed(kEnter)) Change(1);
        if (pressed(kPrevTab)) SwitchTab(-1);
        if (pressed(kNextTab)) SwitchTab(1);
        if (g_open) PanelMouse();
      }
    }
    std::copy(now, now + kInputs, g_before);
  }
  if (g_open != was_open) std::fprintf(stderr, "[pc menu] %s\n", g_open ? "open" : "closed");
  if (was_open && !g_open) g_releasing = true;
  // Evaluated on the closing step as well, so a close by mouse with no menu input held ends the
  // release wait at once.
  if (g_releasing) g_releasing = std::any_of(now, now + kInputs, [](bool b) { return b; });
  // The capture path has already drawn, hence the test of go_on.
  if (go_on && g_open) Draw(false);
}

bool PcMenuOpen() {
  // The two callbacks are tested separately, so a custom menu without is_open falls back to the
  // built-in state.
  if (g_custom_menu.is_open != nullptr) return g_custom_menu.is_open();
  return g_open || g_releasing;
}

void SetCustomPcMenu(const CustomPcMenu& menu) { g_custom_menu = menu; }

CustomPcMenu testing::CustomMenu() { return g_custom_menu; }

void AddPortOptions(const std::vector<PortOption>& options) {
  Options().insert(Options().end(), options.begin(), options.end());
}

void bindings::AddPanelPage(const PanelPage& page) { PanelPages().push_back(page); }

namespace testing {

PanelGeometry Panel(int width, int height) {
  PanelGeometry g;
  // Reaches its floor of 0.7 at a height of 756 and its ceiling of 1.4 at 1512.
  g.s = std::clamp(height / 1080.0, 0.7, 1.4);
  // Sizes of s truncated, with room for the rounding of s itself (660 × 0.7 is 462).
  const auto t = [s = g.s](double v) { return static_cast<int>(v * s + 1e-9); };
  // A 1280 x 720 window has scale 0.7 and gets a panel of 784 x 462 at left 248, top 129. The 32
  // keeps a margin in windows too small for the scaled size.
  g.width = std::min(std::min(width, 1312) - 32, t(1120));
  g.height = std::min(std::min(height, 752) - 32, t(660));
  g.left = (width - g.width) / 2;
  g.top = (height - g.height) / 2;
  g.header = t(72);
  g.y0 = t(72) + t(12);
  g.row_height = t(48);
  // Whole rows between y0 and a strip kept at the bottom: in a 1280 x 720 window, (462 - 64 - 58)
  // / 33 = 10. The minimum of 1 keeps the cursor row reachable in a tiny window.
  g.visible = std::max(1, (g.height - t(92) - g.y0) / g.row_height);
  g.tab_column = t(250);
  g.box_right = g.width - t(24);
  g.box_left = g.box_right - t(300);
  g.bar_a = t(44) + g.box_left;
  g.bar_b = g.width - t(24) - t(100);
  return g;
}

PcMenuState PcMenu() {
  return {g_open, g_releasing, g_tab, g_row, g_scroll, g_binding, g_open ? CurrentTab().name : std::string()};
}

const std::vector<PortOption>& AddedPortOptions() { return Options(); }
const std::vector<bindings::PanelPage>& AddedPanelPages() { return PanelPages(); }

}  // namespace testing

}  // namespace zo2zori
