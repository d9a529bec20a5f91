// Host input through the window (see window.h): the keyboard by virtual-key code, the game and
// panel mouse, the controllers with their rumble, and the window's state queries. Scripted keys
// and mouse steps (dbc_scripts.cpp) take the place of the real keyboard and mouse.
#include <algorithm>

#include "host/window/dbc.h"
#include "host/window/window.h"

namespace zo2zori {
namespace {

// Each call loads the pointer afresh, so the functions below keep one result in a local: the null
// test and the call after it then see the same display even if g_display changes in between.
ps2gpu::Display* D() { return g_display.load(); }

// Just the two named kinds are cast through; any other number becomes kControllerOther, so no
// unknown value reaches the enumeration.
ControllerFamily Family(u8 kind) {
  return kind == kControllerPlayStation || kind == kControllerXbox ? static_cast<ControllerFamily>(kind)
                                                                   : kControllerOther;
}

// Shared by HostPad and WindowControllerPad, which call it once the display has delivered a pad;
// on failure they return false and leave the caller's state as it was.
void Fill(const ps2gpu::Display::PadState& pad, HostPadState* state) {
  state->buttons = pad.buttons;
  state->right_x = pad.right_x;
  state->right_y = pad.right_y;
  state->left_x = pad.left_x;
  state->left_y = pad.left_y;
  state->l2 = pad.l2;
  state->r2 = pad.r2;
  state->style = Family(pad.kind);
}

// Virtual-key code -> USB HID usage for the codes that are not in a run (letters, digits, F keys
// and the numeric keypad are computed).
struct KeyRow {
  u8 key;
  u8 scancode;
};
// The two zeros stand here because HID puts 0 after 9 while the key codes put it before 1: 48
// gives 39, one past the 38 of key 9, and numpad 96 gives 98.
constexpr KeyRow kKeyRows[] = {
    {8, 42},    {9, 43},    {13, 40},   {20, 57},   {27, 41},   {32, 44},   {33, 75},   {34, 78},
    {35, 77},   {36, 74},   {37, 80},   {38, 82},   {39, 79},   {40, 81},   {45, 73},   {46, 76},
    {48, 39},   {96, 98},   {106, 85},  {107, 87},  {109, 86},  {110, 99},  {111, 84},  {160, 225},
    {161, 229}, {162, 224}, {163, 228}, {164, 226}, {165, 230}, {186, 51},  {187, 46},  {188, 54},
    {189, 45},  {190, 55},  {191, 56},  {192, 53},  {219, 47},  {220, 49},  {221, 48},  {222, 52},
};

}  // namespace

// Each run is a constant shift: 49 gives 30, 65 gives 4, 97 gives 89 and 112 gives 58. The table
// is searched for the rest, and a code found nowhere gives -1, which HostKeyDown hands on to the
// display as it is.
int KeyScancode(int key) {
  if (key >= 49 && key <= 57) return key - 19;    // 1 to 9
  if (key >= 65 && key <= 90) return key - 61;    // A to Z
  if (key >= 97 && key <= 105) return key - 8;    // numpad 1 to 9
  if (key >= 112 && key <= 123) return key - 54;  // F1 to F12
  for (const KeyRow& row : kKeyRows) {
    if (row.key == key) return row.scancode;
  }
  return -1;
}

// While keys are scripted the real keyboard is not asked at all, and the answer needs no display.
bool HostKeyDown(int key) {
  if (KeysScripted()) return ScriptedKeyDown(key);
  ps2gpu::Display* d = D();
  return d != nullptr && d->KeyDown(KeyScancode(key));
}

std::vector<int> TakeHostKeyPresses() {
  ps2gpu::Display* d = D();
  if (d == nullptr) return {};
  // The display's presses are taken before the script test, so those made while a script runs are
  // thrown away and do not turn up once it ends.
  std::vector<int> presses = d->TakeKeyPresses();
  if (KeysScripted()) return {};
  return presses;
}

bool TakeHostMouse(HostMouseState* state) {
  if (ScriptedMouse(state)) return true;
  ps2gpu::Display* d = D();
  if (d == nullptr) return false;
  return d->TakeMouse(state);
}

bool TakePanelMouse(PanelMouseState* state) {
  u32 width = 0, height = 0;
  HostMouseState scripted;
  // The size is tested first because scripted positions are fractions of the window: x 0.5 in a
  // window 1280 wide becomes 640. With no display or an empty window the script is not asked.
  if (WindowPixelSize(&width, &height) && ScriptedMouse(&scripted)) {
    *state = PanelMouseState{scripted.inside, scripted.x * static_cast<float>(width),
                             scripted.y * static_cast<float>(height), 0, scripted.pressed, scripted.wheel,
                             scripted.moved};
    return true;
  }
  ps2gpu::Display* d = D();
  if (d == nullptr) return false;
  return d->TakePanelMouse(state);
}

void SetMouseCaptured(bool captured) {
  if (ps2gpu::Display* d = D()) d->SetMouseCaptured(captured);
}

bool HostPad(HostPadState* state) {
  ps2gpu::Display* d = D();
  ps2gpu::Display::PadState pad;
  if (d == nullptr || !d->Pad(&pad)) return false;
  Fill(pad, state);
  return true;
}

std::vector<HostDevice> WindowControllers() {
  std::vector<HostDevice> list;
  ps2gpu::Display* d = D();
  if (d == nullptr) return list;
  for (ps2gpu::Display::ControllerInfo& c : d->Controllers()) {
    list.push_back(HostDevice{c.id, std::move(c.name), Family(c.kind), std::move(c.path)});
  }
  return list;
}

bool WindowControllerPad(u32 id, HostPadState* state) {
  ps2gpu::Display* d = D();
  ps2gpu::Display::PadState pad;
  if (d == nullptr || !d->PadOf(id, &pad)) return false;
  Fill(pad, state);
  return true;
}

// The display's first motor value is the large motor's (SDL's low-frequency one).
void HostRumble(u8 large, u8 small) {
  // 257 spreads a byte over the whole 16-bit range: 0 stays 0, 128 becomes 32896 and 255 becomes
  // 65535, so the cast cuts nothing off.
  if (ps2gpu::Display* d = D()) d->SetRumble(static_cast<u16>(large * 257), static_cast<u16>(small * 257));
}

void HostRumbleOf(u32 id, u8 large, u8 small) {
  if (ps2gpu::Display* d = D()) d->SetRumbleOf(id, static_cast<u16>(large * 257), static_cast<u16>(small * 257));
}

void ReleaseController() {
  if (ps2gpu::Display* d = D()) d->ReleaseController();
}

bool WindowFocused() {
  ps2gpu::Display* d = D();
  return d != nullptr && d->Focused();
}

bool WindowMinimized() {
  ps2gpu::Display* d = D();
  return d != nullptr && d->Minimized();
}

ps2gpu::Gpu* WindowGpu() {
  ps2gpu::Display* d = D();
  return d != nullptr ? d->SharedGpu() : nullptr;
}

// WindowGpu gives null both without a display and for a display that shares no GPU; this is true
// for the second case alone.
bool WindowPixelsOnly() {
  ps2gpu::Display* d = D();
  return d != nullptr && d->SharedGpu() == nullptr;
}

bool WindowPixelSize(u32* width, u32* height) {
  ps2gpu::Display* d = D();
  if (d == nullptr) return false;
  // Negative sizes are raised to 0 before the cast, which would turn -1 into 4294967295. A zero
  // size is still written out though the result is false; without a display the outputs stay
  // untouched.
  const int w = std::max(d->PixelWidth(), 0), h = std::max(d->PixelHeight(), 0);
  *width = static_cast<u32>(w);
  *height = static_cast<u32>(h);
  return w != 0 && h != 0;
}

ps2gpu::Display* WindowDisplay() { return D(); }

void KeepWindowAnswering() {}

}  // namespace zo2zori
