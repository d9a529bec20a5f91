// The settings screen's layout and its input: the navigation inputs, the key capture, the slider
// drag, the wheel and the mouse hit tests, with the steps and resets they lead to.
#include "game/launcher/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/launcher/text.h"
#include "game/launcher/ui_strings.h"
#include "host/window/bindings.h"
#include "host/window/dbc.h"
#include "host/window/window.h"

namespace kv2::ui {
namespace {

namespace bindings = zo2zori::bindings;

constexpr int kVkEscape = 0x1B;
// Bits of the held_buttons and clicks masks. The right button is bit 2, so its mask is 4, not 2.
constexpr unsigned kLeftButton = 1u;
constexpr unsigned kRightButton = 4u;

// The right and bottom edges lie outside, so two rectangles that share an edge never both claim
// the same point.
bool Inside(const RectF& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Turns a rectangle of the 1280 x 720 design into pixels at scale s.
RectF Scaled(float x, float y, float w, float h, float s) { return {x * s, y * s, w * s, h * s}; }

// C++ gives a remainder the sign of its dividend, hence the second step: Wrap(-1, 5) goes from -1
// to 4. The count must not be zero, which callers check first.
int Wrap(int value, int count) { return ((value % count) + count) % count; }

// a / b rounded towards minus infinity (b > 0).
long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Switches to another tab with the selection and view at the top and any capture or drag ended.
void SwitchTab(SettingsScreenState& state, int tab, int count) {
  state.tab = Wrap(tab, count);
  state.row = 0;
  state.scroll = 0;
  state.capture = -1;
  state.dragging = false;
  state.drag_row = -1;
}

// The expiry is counted in state.tick, which the caller of HandleSettingsInput has to advance each
// frame; otherwise the message never runs out.
void SetStatus(SettingsScreenState& state, std::string text) {
  state.status = std::move(text);
  state.status_is_error = false;
  state.status_until = state.tick + kStatusTicks;
}

// The number under the pointer's x on the slider of row r, applied when its text differs from the
// value in effect.
void MoveSlider(SettingsScreenState& state, const ActiveTab& tab, int r, float x, const SettingsLayout& layout,
                bool launcher) {
  // A drag remembers its row by index while the tabs are built anew each frame, so the index is
  // checked again here.
  if (r < 0 || r >= static_cast<int>(tab.rows.size())) return;
  const CatalogRow& row = *tab.rows[static_cast<size_t>(r)];
  if (row.kind != RowKind::Number || row.step <= 0) return;
  // A pointer past either end counts as that end, and the lower bound of 1 on the width keeps the
  // division defined.
  const float t = std::clamp((x - layout.slider_x0) / std::max(layout.slider_x1 - layout.slider_x0, 1.0f), 0.0f, 1.0f);
  // Rounds to the nearest step counted from min. With 0 to 100 in steps of 5, t = 0.33 gives 6.6,
  // rounded to 7, so 35. Rounding can overshoot when the range is no multiple of the step: 0 to 10
  // in steps of 4 gives 12 at the right end, which the clamp brings back to 10.
  long n = row.min + std::lroundf(static_cast<float>(row.max - row.min) * t / static_cast<float>(row.step)) * row.step;
  n = std::clamp<long>(n, row.min, row.max);
  const std::string text = std::to_string(n);
  // A held drag comes through here every frame; the comparison avoids applying the same value
  // again and again.
  if (text != CurrentSettingValue(row, launcher)) ApplySetting(row, text, launcher);
}

// Binds key code k to the capture row (one step of a running capture).
void BindCapturedKey(SettingsScreenState& state, const ActiveTab& tab, int k) {
  // Needs 0 <= capture < row count; HandleSettingsInput and CaptureStep check the two ends before
  // this is called.
  const CatalogRow& row = *tab.rows[static_cast<size_t>(state.capture)];
  std::string family;
  int slot = 0;
  if (!ParseBindKey(row.key, &family, &slot)) {
    state.capture = -1;
    return;
  }
  // One slot is changed within the family's whole table, so the table in effect is loaded first
  // and then saved against the defaults.
  const bindings::Table defaults = DefaultKeysOf(family);
  bindings::Table table = bindings::Load(bindings::Keyboard, family, defaults, false);
  bindings::Bind(table, slot, k);
  SaveBindTableMinimal(family, table, defaults);
  const char* name = bindings::KeyName(k);
  SetStatus(state, std::string(row.label) + " bound to " + (name != nullptr ? name : "KEY") + ".");
  std::fprintf(stderr, "[settings] %s = %s\n", row.key, name != nullptr ? name : "?");
  state.capture = -1;
}

// One frame of a running key capture.
void CaptureStep(SettingsScreenState& state, const ActiveTab& tab, int count, bool pointer_present, unsigned clicks) {
  if ((clicks & kRightButton) != 0 && pointer_present) {
    state.capture = -1;
    return;
  }
  // The row can be gone after the tabs were rebuilt, which ends the capture just as running out of
  // time does.
  if (state.capture >= count || state.tick > state.capture_deadline) {
    state.capture = -1;
    return;
  }
  // Keys typed into another window must not be bound. The deadline check stands above this line,
  // so the time keeps running while the focus is away.
  if (!zo2zori::WindowFocused() && !zo2zori::KeysScripted()) return;
  // The key that started the capture may still be down and would bind itself. Keys count only from
  // the frame after one in which none was down.
  if (!state.capture_armed) {
    state.capture_armed = !bindings::AnyKeyDown();
    return;
  }
  // Tested ahead of the bindable keys, so Escape cancels even if that list contains it.
  if (zo2zori::HostKeyDown(kVkEscape)) {
    state.capture = -1;
    return;
  }
  // With several keys down at once, the first in the order of this list wins.
  for (int k : bindings::BindableKeys()) {
    if (zo2zori::HostKeyDown(k)) {
      BindCapturedKey(state, tab, k);
      return;
    }
  }
}

}  // namespace

SettingsLayout ComputeSettingsLayout(int width, int height, const std::vector<ActiveTab>& tabs) {
  SettingsLayout l;
  // The smaller ratio makes the whole design fit: 640 x 480 gives min(0.5, 0.667) = 0.5.
  const float s = std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f);
  l.width = width;
  l.height = height;
  l.scale = s;
  l.panel = Scaled(36, 88, 884, 520, s);
  l.help_panel = Scaled(944, 88, 300, 520, s);
  l.band = Scaled(36, 622, 1208, 38, s);
  l.footer = Scaled(36, 672, 1208, 30, s);
  l.prev_tab = Scaled(56, 109, 36, 24, s);
  // The font stops shrinking at 9 pixels. At scale 0.5 the design size would round to 7, so the
  // labels are measured at the size used here and the tabs widen to hold them.
  const int px = std::max(9, static_cast<int>(std::lround(13.5f * s)));
  float x = 98 * s;
  for (const ActiveTab& tab : tabs) {
    const float w = std::max(MeasureText(FontId::Orbitron700, px, 1.2f * s, tab.tab->label) + 32 * s, 78 * s);
    // Pushed in the order of tabs, because the hit test takes an index into this list as the tab
    // number.
    l.tabs.push_back({x, 104 * s, w, 34 * s});
    x += w + 6 * s;
  }
  l.next_tab = {x, 109 * s, 36 * s, 24 * s};
  l.list = Scaled(56, 148, 844, 396, s);
  l.row_height = 44 * s;
  // 396 / 44 is 9 at every scale; the small margin keeps a quotient a rounding below 9 at 9.
  l.visible_rows = std::max(1, static_cast<int>(l.list.h / l.row_height + 1e-4f));
  // At scale 1 the value column starts at 56 + 844 - 306 = 594, and the slider runs from 638 to
  // 766.
  l.value_x = l.list.x + l.list.w - 300 * s - 6 * s;
  l.value_w = 300 * s;
  l.arrow_w = 32 * s;
  l.slider_x0 = l.value_x + l.arrow_w + 12 * s;
  l.slider_x1 = l.slider_x0 + 128 * s;
  l.reset_tab = {l.list.x + l.list.w - 162 * s, 556 * s, 162 * s, 38 * s};
  l.reset_row = Scaled(912, 672, 118, 30, s);
  l.back = Scaled(1148, 672, 96, 30, s);
  return l;
}

void StepSettingsRow(SettingsScreenState& state, const ActiveTab& tab, int direction, bool launcher) {
  // The selection may also stand on the reset button, one past the last row, where a step does
  // nothing.
  if (state.row < 0 || state.row >= static_cast<int>(tab.rows.size())) return;
  const CatalogRow& row = *tab.rows[static_cast<size_t>(state.row)];
  switch (row.kind) {
    case RowKind::Choice: {
      const int n = row.value_count;
      if (n < 1) return;
      const std::string v = CurrentSettingValue(row, launcher);
      // A value missing from the list counts as the first one, so a step right from it leads to
      // the second.
      int i = 0;
      for (int j = 0; j < n; ++j) {
        if (v == row.values[j]) {
          i = j;
          break;
        }
      }
      ApplySetting(row, row.values[Wrap(i + direction, n)], launcher);
      return;
    }
    case RowKind::Number: {
      if (row.step <= 0) return;
      const long v = std::strtol(CurrentSettingValue(row, launcher).c_str(), nullptr, 10);
      // The next point of the grid min + k * step in the direction: from a value off the grid the
      // nearest one on that side. A value beyond the range comes back to its end either way.
      const long from = std::clamp<long>(v, row.min - row.step, row.max + row.step) - row.min;
      // With min 0, max 100 and step 10, 37 goes up to 40 and down to 30, while 40 goes up to 50
      // and down to 30. A value of 250 is first held to 110, and both directions then end at 100.
      const long k = direction < 0 ? -FloorDiv(-from, row.step) - 1 : FloorDiv(from, row.step) + 1;
      const long n = std::clamp<long>(row.min + k * row.step, row.min, row.max);
      if (n != v) ApplySetting(row, std::to_string(n), launcher);
      return;
    }
    case RowKind::KeyBinding:
      // Only starts the capture; CaptureStep does the binding in later frames.
      state.capture = state.row;
      state.capture_armed = false;
      state.capture_deadline = state.tick + kCaptureTicks;
      return;
    case RowKind::Path:
      return;
  }
}

void ResetSettingsTab(SettingsScreenState& state, const ActiveTab& tab, bool launcher) {
  for (const CatalogRow* row : tab.rows) ResetSetting(*row, launcher);
  SetStatus(state, std::string(tab.tab->label) + " settings are back to their defaults.");
  std::fprintf(stderr, "[settings] reset tab %s\n", tab.tab->label);
}

void ResetSettingsRow(SettingsScreenState& state, const ActiveTab& tab, bool launcher) {
  const int count = static_cast<int>(tab.rows.size());
  // The position after the last row is the reset button, so a row reset there covers the whole
  // tab.
  if (state.row >= count) {
    ResetSettingsTab(state, tab, launcher);
    return;
  }
  if (state.row < 0) return;
  const CatalogRow& row = *tab.rows[static_cast<size_t>(state.row)];
  ResetSetting(row, launcher);
  SetStatus(state, std::string(row.label) + " reset to default.");
}

// Returns true when the screen should close. pressed holds new presses only, fired also the
// repeats of a held input. A running capture takes the whole frame; otherwise the navigation
// inputs act first and the pointer after them.
bool HandleSettingsInput(SettingsScreenState& state, bool launcher, const std::array<bool, kNavInputCount>& pressed,
                         const std::array<bool, kNavInputCount>& fired, bool pointer_present, float x, float y,
                         unsigned held_buttons, unsigned clicks, float wheel, bool moved, int width, int height) {
  const std::vector<ActiveTab> tabs = BuildSettingsTabs(launcher);
  if (tabs.empty()) return pressed[kNavBack];
  const int tab_count = static_cast<int>(tabs.size());
  state.tab = std::clamp(state.tab, 0, tab_count - 1);
  const ActiveTab* tab = &tabs[static_cast<size_t>(state.tab)];
  int count = static_cast<int>(tab->rows.size());
  // count itself is allowed: it is the reset button below the rows.
  state.row = std::clamp(state.row, 0, count);

  // Returning here keeps Back from closing the screen, so an Escape that cancels a capture does
  // nothing more.
  if (state.capture >= 0) {
    CaptureStep(state, *tab, count, pointer_present, clicks);
    return false;
  }
  if (pressed[kNavBack]) return true;
  // Adding count is one step back modulo count + 1: with 9 rows, row 0 goes to the button at 9,
  // and 9 goes to 18 % 10 = 8.
  if (fired[kNavUp]) state.row = (state.row + count) % (count + 1);
  if (fired[kNavDown]) state.row = (state.row + 1) % (count + 1);
  if (fired[kNavLeft]) StepSettingsRow(state, *tab, -1, launcher);
  if (fired[kNavRight]) StepSettingsRow(state, *tab, +1, launcher);
  if (pressed[kNavAccept]) {
    if (state.row < count) {
      StepSettingsRow(state, *tab, +1, launcher);
    } else {
      ResetSettingsTab(state, *tab, launcher);
    }
  }
  // Must come before the tab switches, since tab still points at the tab selected at the start of
  // the frame.
  if (pressed[kNavReset]) ResetSettingsRow(state, *tab, launcher);
  if (pressed[kNavPrevTab]) SwitchTab(state, state.tab - 1, tab_count);
  if (pressed[kNavNextTab]) SwitchTab(state, state.tab + 1, tab_count);

  if (!pointer_present) return false;
  if ((clicks & kRightButton) != 0) return true;
  // The keys may have changed the tab: the pointer acts on the one now selected.
  tab = &tabs[static_cast<size_t>(state.tab)];
  count = static_cast<int>(tab->rows.size());
  const SettingsLayout layout = ComputeSettingsLayout(width, height, tabs);
  const float s = layout.scale;
  const bool left_click = (clicks & kLeftButton) != 0;

  // While the button is held the drag owns the pointer, so it may wander off the slider without
  // touching other controls. On release the code goes on to the ordinary hit tests.
  if (state.dragging) {
    state.dragging = (held_buttons & kLeftButton) != 0;
    if (state.dragging) {
      MoveSlider(state, *tab, state.drag_row, x, layout, launcher);
      return false;
    }
    state.drag_row = -1;
  }
  if (wheel != 0 && count > layout.visible_rows) {
    // A positive wheel value scrolls up. With 14 rows and 9 visible, scroll stays within 0 to 5.
    state.scroll = std::clamp(state.scroll - static_cast<int>(std::lround(wheel)), 0, count - layout.visible_rows);
    if (state.row < count) {
      // Keeps the selected row in view: at scroll 3 with 9 visible rows it is held to 3 to 11. A
      // selection on the reset button is left alone.
      state.row = std::clamp(state.row, state.scroll, std::min(state.scroll + layout.visible_rows - 1, count - 1));
    }
  }
  if (!(x >= 0 && x < static_cast<float>(width) && y >= 0 && y < static_cast<float>(height))) return false;

  if (left_click) {
    if (Inside(layout.prev_tab, x, y)) {
      SwitchTab(state, state.tab - 1, tab_count);
      return false;
    }
    if (Inside(layout.next_tab, x, y)) {
      SwitchTab(state, state.tab + 1, tab_count);
      return false;
    }
    for (int j = 0; j < static_cast<int>(layout.tabs.size()); ++j) {
      if (!Inside(layout.tabs[static_cast<size_t>(j)], x, y)) continue;
      if (j != state.tab) {
        state.tab = j;
        state.row = 0;
        state.scroll = 0;
      }
      return false;
    }
    if (Inside(layout.back, x, y)) return true;
    if (Inside(layout.reset_row, x, y)) {
      // Acts on the selected row, as the reset input does, since the pointer is over the button
      // and not over a row.
      ResetSettingsRow(state, *tab, launcher);
      return false;
    }
  }
  if (Inside(layout.reset_tab, x, y)) {
    // The pointer selects only when it moved; a resting one would otherwise undo each selection
    // made by keys.
    if (moved) state.row = count;
    if (left_click) {
      state.row = count;
      ResetSettingsTab(state, *tab, launcher);
    }
    return false;
  }
  if (Inside(layout.list, x, y)) {
    const int i = static_cast<int>((y - layout.list.y) / layout.row_height);
    const int r = state.scroll + i;
    // A tab with few rows leaves empty space in the list, where a click does nothing.
    if (r < 0 || r >= count || i >= layout.visible_rows) return false;
    if (moved) state.row = r;
    if (!left_click) return false;
    state.row = r;
    const CatalogRow& row = *tab->rows[static_cast<size_t>(r)];
    if (row.kind == RowKind::Number && x >= layout.slider_x0 - 6 * s && x <= layout.slider_x1 + 6 * s) {
      state.dragging = true;
      // Later frames move this row, whichever row the pointer is over by then.
      state.drag_row = r;
      MoveSlider(state, *tab, r, x, layout, launcher);
    } else if (row.kind == RowKind::KeyBinding) {
      StepSettingsRow(state, *tab, +1, launcher);
    } else if (x >= layout.value_x && x < layout.value_x + layout.arrow_w + 6 * s) {
      // This zone ends 38 design pixels into the value column, exactly where the slider's 6 pixel
      // margin begins, so the two never overlap.
      StepSettingsRow(state, *tab, -1, launcher);
    } else {
      // Everywhere else on the row, the label included, a click steps forward.
      StepSettingsRow(state, *tab, +1, launcher);
    }
  }
  return false;
}

std::string SavedToText(const std::string& path) {
  if (path.empty()) return "Saved to pc_settings.ini";
  // A path of 59 bytes or more keeps its last 55 behind three dots, 58 in all, so the path part
  // never exceeds the longest one shown whole.
  if (path.size() >= 59) return "Saved to ..." + path.substr(path.size() - 55);
  return "Saved to " + path;
}

}  // namespace kv2::ui
