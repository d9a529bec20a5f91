// The pad data of a port (see dbc.h): the keyboard (the game keyboard table, or the game layer's
// mapper), the scripted presses, the host controllers and scripted controllers merged through
// the controller filter, the PC menu's neutral data, the scripted stick directions, the pressure
// bytes, the replay and the recording; and the report of the device used last.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "host/base/reset.h"
#include "host/window/dbc.h"

namespace zo2zori {
namespace {

constexpr u16 kL2 = 1 << 8;
constexpr u16 kR2 = 1 << 9;
// The button bit of each pressure byte 6-17.
constexpr int kPressureBits[12] = {5, 7, 4, 6, 12, 13, 14, 15, 10, 11, 8, 9};

// What the previous composition of a port saw, for the last-input report.
struct PortMemory {
  u16 keys = 0;
  u16 raw = 0;
  bool moved = false;
};

struct PadState {
  u16 (*mapper)() = nullptr;
  void (*filter)(HostPadState*) = nullptr;
  int last_device = 0;
  u64 last_frame = 0;
  PortMemory ports[2];
  bool keys_loaded = false;
  bindings::Table keys{};
  int script_controller = -1;  // ZO2ZORI_SCRIPT_CONTROLLER, read on first need; -1 not yet
};

PadState g_pad;

const testing::ResetHook kReset("dbc pad", 25, [] { g_pad = PadState{}; });

const bindings::Table kGameKeyDefaults = {8, 0, 0, 13, 38, 39, 40, 37, 49, 51, 81, 69, 86, 67, 88, 90};

bool ScriptController() {
  if (g_pad.script_controller < 0) g_pad.script_controller = std::getenv("ZO2ZORI_SCRIPT_CONTROLLER") != nullptr;
  return g_pad.script_controller != 0;
}

int Off(u8 stick) { return std::abs(static_cast<int>(stick) - 0x80); }

bool Centred(const HostPadState& s) {
  return Off(s.right_x) <= 16 && Off(s.right_y) <= 16 && Off(s.left_x) <= 16 && Off(s.left_y) <= 16;
}

// Step 1: the keyboard's button bits.
u16 KeyboardBits() {
  if (g_pad.mapper != nullptr) return g_pad.mapper();
  const bindings::Table& table = bindings::GameKeys();
  if (!WindowFocused() && !KeysScripted()) return 0;
  u16 keys = 0;
  for (int slot = 0; slot < 16; ++slot) {
    if (table[slot] != 0 && HostKeyDown(table[slot])) keys |= static_cast<u16>(1 << slot);
  }
  return keys;
}

}  // namespace

void NeutralPadData(u8* out) {
  out[0] = out[1] = 0xFF;
  std::memset(out + 2, 0x80, 4);
  std::memset(out + 6, 0, 12);
}

void PadData(u32 port, u8* out) {
  if (port != 0) {
    NeutralPadData(out);
    return;
  }
  const u64 frame = PadFrame();
  const std::vector<scripts::Press>& presses = scripts::Presses();
  // 1-2. The keyboard.
  u8 pressure[16] = {};
  const u16 keys = KeyboardBits();
  for (int bit = 0; bit < 16; ++bit) {
    if ((keys >> bit & 1) != 0) pressure[bit] = 255;
  }
  u16 buttons = static_cast<u16>(~keys);
  // 3. Scripted presses of the main pad: pressed at once, or a scripted controller.
  const bool script_controller = ScriptController();
  HostPadState scripted;
  for (const scripts::Press& p : presses) {
    if (p.controller != 0 || p.button >= 16 || !scripts::Active(p, frame)) continue;
    const u16 bit = static_cast<u16>(1 << p.button);
    if (!script_controller) {
      buttons &= static_cast<u16>(~bit);
      pressure[p.button] = std::max(pressure[p.button], p.pressure);
    } else {
      scripted.buttons |= bit;
      if (bit == kL2) scripted.l2 = p.pressure;
      if (bit == kR2) scripted.r2 = p.pressure;
    }
  }
  // 4. The host controllers.
  std::vector<HostPadState> list;
  for (const HostDevice& device : WindowControllers()) {
    HostPadState state;
    if (WindowControllerPad(device.id, &state)) list.push_back(state);
  }
  // 5-6. The scripted main controller, then the numbered ones.
  if (script_controller && list.empty()) list.push_back(scripted);
  std::set<u32> numbers;
  for (const scripts::Press& p : presses) {
    if (p.controller != 0) numbers.insert(p.controller);
  }
  for (const u32 number : numbers) {
    HostPadState state;
    for (const scripts::Press& p : presses) {
      if (p.controller != number || p.button >= 16 || !scripts::Active(p, frame)) continue;
      state.buttons |= static_cast<u16>(1 << p.button);
      if (p.button == 8) state.l2 = p.pressure;
      if (p.button == 9) state.r2 = p.pressure;
    }
    list.push_back(state);
  }
  // 7. Each record's port and pressures, the filter, the merge.
  bool moved = false;
  u16 raw = 0;
  HostPadState combined;
  for (size_t i = 0; i < list.size(); ++i) {
    HostPadState& r = list[i];
    r.port = static_cast<u8>(port);
    if (Off(r.right_x) > 80 || Off(r.right_y) > 80 || Off(r.left_x) > 80 || Off(r.left_y) > 80) moved = true;
    raw |= r.buttons;
    for (int bit = 0; bit < 16; ++bit) {
      if ((r.buttons >> bit & 1) != 0) r.pressure[bit] = 255;
    }
    if ((r.buttons & kL2) != 0) r.pressure[8] = r.l2 != 0 ? r.l2 : 1;
    if ((r.buttons & kR2) != 0) r.pressure[9] = r.r2 != 0 ? r.r2 : 1;
    if (g_pad.filter != nullptr) g_pad.filter(&r);
    if (i == 0) {
      combined = r;
      continue;
    }
    combined.buttons |= r.buttons;
    for (int bit = 0; bit < 16; ++bit) combined.pressure[bit] = std::max(combined.pressure[bit], r.pressure[bit]);
    if (Centred(combined)) {
      combined.right_x = r.right_x;
      combined.right_y = r.right_y;
      combined.left_x = r.left_x;
      combined.left_y = r.left_y;
    }
  }
  // 8. The controllers' buttons over the keyboard's.
  for (int bit = 0; bit < 16; ++bit) {
    if ((combined.buttons >> bit & 1) != 0) pressure[bit] = std::max(pressure[bit], combined.pressure[bit]);
  }
  buttons &= static_cast<u16>(~combined.buttons);
  // 9. The device used last; a controller wins over the keyboard in the same frame.
  PortMemory& memory = g_pad.ports[port < 2 ? port : 0];
  if ((keys & ~memory.keys) != 0) {
    g_pad.last_device = 2;
    g_pad.last_frame = frame;
  }
  if (!list.empty() && ((raw & ~memory.raw) != 0 || (moved && !memory.moved))) {
    g_pad.last_device = 1;
    g_pad.last_frame = frame;
  }
  memory = PortMemory{keys, raw, moved};
  // 10. The PC menu holds the game's input.
  if (testing::WindowNeighbours().pc_menu_open()) {
    NeutralPadData(out);
  } else {
    out[0] = static_cast<u8>(buttons);
    out[1] = static_cast<u8>(buttons >> 8);
    out[2] = combined.right_x;
    out[3] = combined.right_y;
    out[4] = combined.left_x;
    out[5] = combined.left_y;
  }
  // 11. Scripted stick directions, even over the PC menu.
  for (const scripts::Press& p : presses) {
    if (p.controller != 0 || p.button < 16 || p.button > 23 || !scripts::Active(p, frame)) continue;
    out[2 + (p.button - 16) / 2] = (p.button & 1) == 0 ? 0xFF : 0x00;
  }
  // 12. The pressures of the buttons pressed in the output.
  const u16 shown = static_cast<u16>(~(out[0] | out[1] << 8));
  for (int i = 0; i < 12; ++i) {
    const int bit = kPressureBits[i];
    out[6 + i] = (shown >> bit & 1) != 0 ? pressure[bit] : 0;
  }
  // 13-14. A replay overrides everything; the recording takes what the game gets.
  scripts::Replay(frame, out);
  scripts::Record(frame, out);
}

int LastInputDevice(u64* frame) {
  if (frame != nullptr) *frame = g_pad.last_frame;
  return g_pad.last_device;
}

void SetKeyboardMapper(u16 (*mapper)()) { g_pad.mapper = mapper; }
void SetControllerFilter(void (*filter)(HostPadState* state)) { g_pad.filter = filter; }

bindings::Table& bindings::GameKeys() {
  if (!g_pad.keys_loaded) {
    g_pad.keys = Load(Keyboard, "game", kGameKeyDefaults, false);
    g_pad.keys_loaded = true;
  }
  return g_pad.keys;
}

void bindings::SetGameKey(int slot, int key) {
  Table& table = GameKeys();
  Bind(table, slot, key);
  Save(Keyboard, "game", table);
}

bool bindings::PortMapsKeyboard() { return g_pad.mapper != nullptr; }

}  // namespace zo2zori
