// The game window. Stand-in until the window and its displays are built: the title is kept, no
// window ever opens, and a run that asks for one says so and goes on without it.
#include "host/window/window.h"

#include "host/base/notes.h"

namespace zo2zori {

namespace {
std::string& Title() {
  static std::string title;
  return title;
}
}  // namespace

void SetGameTitle(const std::string& title) { Title() = title; }
const std::string& GameTitle() { return Title(); }

bool OpenWindow(const wchar_t*, int, int) {
  Note("window stand-in", "the window is not built yet: the run goes on without one");
  return false;
}

bool WindowClosed() { return false; }
void EndLauncherWindow(bool) {}
void ReleaseController() {}

}  // namespace zo2zori
