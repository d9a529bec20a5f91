// The game window, as the start-up code and the run use it.
#pragma once

#include <string>

namespace zo2zori {

// The game's title, which replaces the title passed to OpenWindow.
void SetGameTitle(const std::string& title);
const std::string& GameTitle();

// Opens the game window; false when no display can be made.
bool OpenWindow(const wchar_t* title, int width, int height);
// True once the player has closed the window.
bool WindowClosed();
// Ends the launcher's use of the window before the game starts.
void EndLauncherWindow(bool renderer_changed);
// Asks the display to let go of the game controller (rumble, trigger effects).
void ReleaseController();

}  // namespace zo2zori
