// The PC menu: the runtime's own settings screen over the running game (F9, or L3 and R3
// together on a controller). It shows one tab at a time as the window's overlay text lines: a
// title line and one line per row (label and value). Left and Right or a click step a row and
// apply the value at once; binding rows capture a key or a controller button instead. Tabs:
// DISPLAY (the built-in rows), AUDIO, the game layer's port-option pages, its binding pages, and
// KEYBOARD (the game's pad buttons on keys) unless the game layer maps the keyboard itself.
//
// The game layer extends the menu (AddPortOptions, bindings::AddPanelPage) or replaces it
// (SetCustomPcMenu) during start-up, before the first pump. Everything runs on the EE thread
// inside the window pump. Calls: window, bindings and pad data (dbc), settings, sound (the master
// volume), gs (texture packs, high-frame-rate rate, the native renderer switch).
#pragma once

#include <string>
#include <vector>

#include "host/window/bindings.h"

namespace zo2zori {

// One step of the menu; called by the window pump once per pump.
void UpdatePcMenu();
// The menu holds the screen and the game's input: open, or closed while some of its inputs are
// still held; with a custom menu, its is_open's answer.
bool PcMenuOpen();

// The game layer's replacement of the whole menu. Once update is set it runs in place of the
// built-in step; is_open must answer true as long as the game must get no input. open is kept
// for the game layer; the runtime never calls it.
struct CustomPcMenu {
  void (*update)() = nullptr;
  bool (*is_open)() = nullptr;
  void (*open)() = nullptr;
};
void SetCustomPcMenu(const CustomPcMenu& menu);

// One option row of the game layer; rows with the same page share a tab, tabs in the order
// their first row was added. get null: index 0; set null: the row cannot be changed.
struct PortOption {
  std::string page;
  std::string label;
  std::string help;
  std::vector<std::string> values;
  int (*get)() = nullptr;
  void (*set)(int index) = nullptr;
};
// Appends copies of the rows (each call appends).
void AddPortOptions(const std::vector<PortOption>& options);

namespace bindings {

// One binding tab of the game layer: a table in the settings ("bind.<device>.<table>.*"), its
// defaults, the rows (a pad slot and its label), and what to call after the table was saved.
struct PanelPage {
  struct Row {
    int button = 0;
    std::string label;
  };
  std::string name;
  std::string table;
  Device device = Keyboard;
  Table defaults{};
  std::vector<Row> rows;
  void (*on_change)() = nullptr;
};
void AddPanelPage(const PanelPage& page);

}  // namespace bindings

// ---- the DISPLAY tab's rows ----
// One built-in row: the setting's values with their captions, a getter of the current value and
// a setter that stores and applies one; title and captions name the same in upper case.
struct Choice {
  const char* label;
  std::vector<std::string> values;
  std::vector<std::string> value_labels;
  std::string (*get)();
  void (*set)(const std::string& value);
  const char* title;
  std::vector<std::string> captions;
  const char* help;
};
// The 17 rows, built on first use.
const std::vector<Choice>& Choices();

// The KEYBOARD tab's rows: the pad bits in the order shown.
inline constexpr int kKeyRows[16] = {4, 6, 7, 5, 14, 13, 15, 12, 10, 11, 8, 9, 1, 2, 3, 0};

namespace testing {
// The panel rectangle and its zones for a window of width × height pixels, as the mouse maps the
// pointer onto it; positions relative to the window's top left unless said otherwise.
struct PanelGeometry {
  double s = 1;
  int left = 0, top = 0, width = 0, height = 0;
  int header = 0, y0 = 0, row_height = 0, visible = 0;  // y0 relative to the panel's top
  int tab_column = 0;                                    // tabs: x below this, relative to the panel
  int box_left = 0, box_right = 0;                       // the value box, relative to the panel
  int bar_a = 0, bar_b = 0;                              // the volume bar, relative to the panel
};
PanelGeometry Panel(int width, int height);
// The current tab and row, and whether a capture runs.
struct PcMenuState {
  bool open = false;
  bool releasing = false;
  int tab = 0, row = 0, scroll = 0, binding = -1;
  std::string tab_name;
};
PcMenuState PcMenu();
// The game layer's replacement of the menu as last set (all null when none).
CustomPcMenu CustomMenu();
// The game layer's option rows and binding pages as added, in order.
const std::vector<PortOption>& AddedPortOptions();
const std::vector<bindings::PanelPage>& AddedPanelPages();
}  // namespace testing

}  // namespace zo2zori
