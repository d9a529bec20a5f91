// The state of the settings screen for one host (the launcher's SYSTEM screen, the in-game panel),
// created with these defaults and kept for the life of the host.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace kv2::ui {

struct SettingsScreenState {
  int tab = 0;                 // the selected tab among the tabs shown
  int row = 0;                 // the selected row; the tab's row count is its RESET TAB button
  int scroll = 0;              // the first row in view
  int capture = -1;            // the row waiting for a key to bind, -1 when none
  bool capture_armed = false;  // every key was up once since the capture began
  u64 capture_deadline = 0;    // the last tick on which the capture still waits
  u64 tick = 0;                // the host's frame counter, advanced once per frame
  bool dragging = false;       // a number slider is being dragged with the left button
  int drag_row = -1;           // the dragged slider's row
  std::string status;          // the last status message
  bool status_is_error = false;
  u64 status_until = 0;        // the last tick on which the message shows
};

}  // namespace kv2::ui
