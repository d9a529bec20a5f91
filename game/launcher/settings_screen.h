// The settings screen: the catalog's tabs over a scrolling list of settings, a help panel for the
// selected row, a status band and a footer, drawn in software onto a canvas of any size (laid out
// for 1280 x 720, every coordinate scaled by s = min(width / 1280, height / 720)), and one frame of
// keyboard, controller and mouse input: step a choice or a number, drag a number's slider, bind a
// new key to a keyboard row, reset one setting or a whole tab.
//
// Two hosts use it, each with its own SettingsScreenState: the launcher as its SYSTEM screen, and
// the in-game panel. Every frame the host reads the navigation inputs, derives the pressed and
// repeated arrays, calls HandleSettingsInput and draws with RenderSettingsOnCanvas when the picture
// must change. The screen changes settings only through the catalog, passing the launcher flag on.
// Mouse hit rectangles include their left and top edges and exclude their right and bottom edges.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/launcher/canvas.h"
#include "game/launcher/nav_inputs.h"
#include "game/launcher/settings_catalog.h"
#include "game/launcher/settings_state.h"

namespace kv2::ui {

// Ticks a status message shows, and a key capture waits.
inline constexpr u64 kStatusTicks = 240;
inline constexpr u64 kCaptureTicks = 360;

// The geometry for one canvas size (canvas pixels). Before ComputeSettingsLayout fills it: rows
// 44 high, 9 in view, the value column at 0 and 290 wide, arrows 34 wide, zero elsewhere.
struct SettingsLayout {
  int width = 0;
  int height = 0;
  float scale = 0;
  RectF panel;       // the list panel
  RectF help_panel;
  RectF band;        // the status band
  RectF footer;
  RectF prev_tab;    // the L1 badge left of the tabs
  RectF next_tab;    // the R1 badge after the last tab
  std::vector<RectF> tabs;
  RectF list;
  float row_height = 44;
  int visible_rows = 9;
  float value_x = 0;
  float value_w = 290;
  float arrow_w = 34;
  float slider_x0 = 0;
  float slider_x1 = 0;
  RectF reset_tab;   // the RESET TAB button
  RectF reset_row;   // the footer's DEFAULT hint
  RectF back;        // the footer's BACK hint
};

SettingsLayout ComputeSettingsLayout(int width, int height, const std::vector<ActiveTab>& tabs);

// Draws the screen over what the canvas holds (nothing with no tab to show), clamping the state's
// tab, row and scroll; the layout used goes to layout_out when it is not null.
void RenderSettingsOnCanvas(Canvas& canvas, SettingsScreenState& state, bool launcher, SettingsLayout* layout_out);

// One frame of input: the navigation inputs pressed (edges) and fired (with repeats), then the
// pointer in canvas pixels (held and clicks: bit 0 left, bit 2 right; wheel steps positive away from
// the player). width x height is the canvas the screen is drawn on. True when the player asked to
// leave the screen.
bool HandleSettingsInput(SettingsScreenState& state, bool launcher, const std::array<bool, kNavInputCount>& pressed,
                         const std::array<bool, kNavInputCount>& fired, bool pointer_present, float x, float y,
                         unsigned held_buttons, unsigned clicks, float wheel, bool moved, int width, int height);

// The steps of HandleSettingsInput on the selected row of tab: a choice cycles, a number moves one
// step along its grid, a binding row starts a key capture; on the RESET TAB position nothing.
void StepSettingsRow(SettingsScreenState& state, const ActiveTab& tab, int direction, bool launcher);
// Resets every row of the tab as shown, with the status and a log line.
void ResetSettingsTab(SettingsScreenState& state, const ActiveTab& tab, bool launcher);
// Resets the selected row (the whole tab on the RESET TAB position), with the status.
void ResetSettingsRow(SettingsScreenState& state, const ActiveTab& tab, bool launcher);

// The footer's text for the settings file's path: "Saved to " and the path ("pc_settings.ini"
// when empty; a path of 59 bytes or more as "..." and its last 55 bytes).
std::string SavedToText(const std::string& path);

}  // namespace kv2::ui
