// The in-game settings panel: the settings screen over the running game, the game layer's
// replacement of the runtime's PC menu. F9, or L3 and R3 together on the controller, opens it and
// closes it again; leaving the screen (Escape, Circle, a right click, the BACK hint) closes it too.
// While it is open, and after closing until every navigation input is let go, it counts as open,
// so the runtime and the game layer keep the player's input from the game. The game is not paused.
//
// Its picture is the settings screen drawn with the launcher flag false on the launcher's frozen
// backdrop, sized to the window: the 1280 x 720 design, never scaled up, scaled down so that a
// window larger than 352 x 272 keeps 16 pixels free on each side, never below 320 x 240. It is
// drawn only when what it shows changes (its signature: selection, scroll, capture, window size,
// status message and the values of the tab on show) and handed to the window as an overlay
// centred over the game. With ZO2ZORI_PANEL_DUMP set to a folder, every picture is also written
// there as panel_000.bmp, panel_001.bmp, ... (a 32-bit top-down BMP; a name longer than 511 bytes
// is cut, a file that cannot be made is skipped).
//
// Everything runs on the EE thread, inside the window pump, without a lock.
#pragma once

#include "game/launcher/settings_state.h"
#include "host/window/pc_menu.h"

namespace kv2 {

// Writes the panel's update, is_open and open functions into the runtime's PC-menu hook record.
void RegisterSettingsPanel();

namespace testing {
// The hook record RegisterSettingsPanel writes.
zo2zori::CustomPcMenu SettingsPanelHooks();
// The panel's settings-screen state, and whether its picture is on the window (not only holding).
ui::SettingsScreenState& PanelScreenState();
bool PanelShown();
// One redraw decision of the open panel, as each of its frames makes it (force: draw in any case).
void DrawPanel(bool force);
}  // namespace testing

}  // namespace kv2
