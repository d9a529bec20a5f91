// The in-game settings panel (settings_panel.h): the panel's state, its per-frame update with the
// panel key and the key repeat, opening and closing with the holding phase, the size rule, the
// signature that decides a redraw, the drawing with its dumps, and the registration.
#include "game/launcher/settings_panel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/launcher/backdrop.h"
#include "game/launcher/canvas.h"
#include "game/launcher/nav_inputs.h"
#include "game/launcher/settings_catalog.h"
#include "game/launcher/settings_screen.h"
#include "host/base/reset.h"
#include "host/window/window.h"

namespace kv2 {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRepeatDelay = std::chrono::milliseconds(340);
constexpr auto kRepeatEvery = std::chrono::milliseconds(95);

struct InGamePanelState {
  bool open = false;
  bool holding = false;  // closed, and a navigation input has stayed held since
  ui::SettingsScreenState state;
  std::string signature;  // what the picture on the window shows; empty when none is
};

InGamePanelState g_st;
// The update's memory: the inputs of the previous call, and when each held input fires again.
std::array<bool, ui::kNavInputCount> g_before{};
std::array<Clock::time_point, ui::kNavInputCount> g_next_repeat{};
// The dump folder (ZO2ZORI_PANEL_DUMP, read at the first redraw; null when unset) and the number
// of the next dump file.
bool g_dump_read = false;
const char* g_dump = nullptr;
int g_dump_number = 0;

const zo2zori::testing::ResetHook kReset("settings panel", 91, [] {
  g_st = InGamePanelState{};
  g_before = {};
  g_next_repeat = {};
  g_dump_read = false;
  g_dump = nullptr;
  g_dump_number = 0;
});

// The window's size in pixels; 1280 x 720 without a display.
void WindowSize(u32* w, u32* h) {
  if (ps2gpu::Display* display = zo2zori::WindowDisplay()) {
    *w = static_cast<u32>(display->PixelWidth());
    *h = static_cast<u32>(display->PixelHeight());
  } else {
    *w = 1280;
    *h = 720;
  }
}

// The panel for a window of w x h: the 1280 x 720 design scaled to leave 16 pixels on each side,
// at most 1, at least 320 x 240.
void PanelSize(u32 w, u32 h, int* pw, int* ph) {
  const float aw = w > 352 ? static_cast<float>(std::min(w, 1312u) - 32) : 320.0f;
  const float ah = h > 272 ? static_cast<float>(std::min(h, 752u) - 32) : 240.0f;
  const float s = std::min(aw / 1280.0f, ah / 720.0f);
  *pw = std::max(static_cast<int>(std::lround(1280.0f * s)), 320);
  *ph = std::max(static_cast<int>(std::lround(720.0f * s)), 240);
}

void PutLe(u8* at, u32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<u8>(value >> (8 * i));
}

// The picture as a top-down 32-bit BMP file; a file that cannot be made is skipped.
void WriteDump(const char* path, const std::vector<u32>& pixels, int pw, int ph) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return;
  const u32 bytes = static_cast<u32>(pw) * static_cast<u32>(ph) * 4u;
  u8 header[54];
  std::memset(header, 0, sizeof header);
  header[0] = 'B';
  header[1] = 'M';
  PutLe(header + 2, 54 + bytes, 4);
  PutLe(header + 10, 54, 4);
  PutLe(header + 14, 40, 4);
  PutLe(header + 18, static_cast<u32>(pw), 4);
  PutLe(header + 22, static_cast<u32>(-ph), 4);
  PutLe(header + 26, 1, 2);
  PutLe(header + 28, 32, 2);
  PutLe(header + 34, bytes, 4);
  std::fwrite(header, 1, sizeof header, file);
  std::fwrite(pixels.data(), sizeof(u32), pixels.size(), file);
  std::fclose(file);
}

// Draws the panel and hands it to the window when its signature changed, or always with force.
void DrawIfNeeded(bool force) {
  u32 w = 0, h = 0;
  WindowSize(&w, &h);
  const std::vector<ui::ActiveTab> tabs = ui::BuildSettingsTabs(false);
  if (tabs.empty()) return;
  ui::SettingsScreenState& state = g_st.state;
  state.tab = std::clamp(state.tab, 0, static_cast<int>(tabs.size()) - 1);
  std::string signature = std::to_string(state.tab) + "/" + std::to_string(state.row) + "/" +
                          std::to_string(state.scroll) + "/" + std::to_string(state.capture) + "/" +
                          std::to_string(w) + "x" + std::to_string(h) + "/";
  if (!state.status.empty() && state.tick <= state.status_until) signature += state.status;
  for (const ui::CatalogRow* row : tabs[static_cast<size_t>(state.tab)].rows) {
    signature += "|" + ui::CurrentSettingValue(*row, false);
  }
  if (!force && signature == g_st.signature) return;
  g_st.signature = std::move(signature);

  int pw = 0, ph = 0;
  PanelSize(w, h, &pw, &ph);
  std::vector<u32> pixels = ui::GetStaticBackdrop(pw, ph);
  ui::Canvas canvas(pw, ph, &pixels);
  ui::RenderSettingsOnCanvas(canvas, state, false, nullptr);
  if (!g_dump_read) {
    g_dump_read = true;
    g_dump = std::getenv("ZO2ZORI_PANEL_DUMP");
  }
  if (g_dump != nullptr) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/panel_%03d.bmp", g_dump, g_dump_number++);
    WriteDump(path, pixels, pw, ph);
  }
  zo2zori::SetWindowPanel(std::move(pixels), static_cast<u32>(pw), static_cast<u32>(ph));
}

void Open() {
  g_st.open = true;
  g_st.state.capture = -1;
  g_st.state.dragging = false;
  g_st.state.drag_row = -1;
  g_st.state.status.clear();
  g_st.signature.clear();
  std::fprintf(stderr, "[settings] open\n");
  DrawIfNeeded(true);
}

// Closes the panel: a waiting key capture ends with nothing bound and the picture leaves the window.
void Close() {
  g_st.open = false;
  g_st.state.capture = -1;
  g_st.state.dragging = false;
  g_st.state.drag_row = -1;
  g_st.signature.clear();
  zo2zori::SetWindowPanel({}, 0, 0);
}

void UpdateSettingsPanel() {
  g_st.state.tick += 1;
  const Clock::time_point now = Clock::now();
  const std::array<bool, ui::kNavInputCount> in = ui::ReadNavInputs();
  const bool was_open = g_st.open;
  std::array<bool, ui::kNavInputCount> pressed{}, fired{};
  for (int i = 0; i < ui::kNavInputCount; ++i) {
    pressed[i] = in[i] && !g_before[i];
    if (pressed[i]) {
      fired[i] = true;
      g_next_repeat[i] = now + kRepeatDelay;
    } else if (in[i] && now >= g_next_repeat[i]) {
      fired[i] = true;
      g_next_repeat[i] = now + kRepeatEvery;
    }
  }
  if (pressed[ui::kNavPanel]) {
    if (g_st.open) {
      Close();
    } else {
      Open();
    }
  } else if (g_st.open) {
    u32 w = 0, h = 0;
    WindowSize(&w, &h);
    int pw = 0, ph = 0;
    PanelSize(w, h, &pw, &ph);
    bool present = false;
    float x = 0, y = 0, wheel = 0;
    u32 held = 0, clicks = 0;
    bool moved = false;
    zo2zori::PanelMouseState mouse;
    if (zo2zori::WindowDisplay() != nullptr && w != 0 && h != 0 && zo2zori::TakePanelMouse(&mouse) && mouse.inside) {
      present = true;
      x = mouse.x - static_cast<float>((static_cast<int>(w) - pw) / 2);
      y = mouse.y - static_cast<float>((static_cast<int>(h) - ph) / 2);
      held = mouse.held;
      clicks = mouse.pressed;
      wheel = mouse.wheel;
      moved = mouse.moved;
    }
    if (ui::HandleSettingsInput(g_st.state, false, pressed, fired, present, x, y, held, clicks, wheel, moved, pw, ph)) {
      Close();
    }
  }
  g_before = in;
  if (was_open && !g_st.open) g_st.holding = true;
  if (g_st.holding) g_st.holding = std::any_of(in.begin(), in.end(), [](bool b) { return b; });
  if (g_st.open) DrawIfNeeded(false);
}

bool SettingsPanelOpen() { return g_st.open || g_st.holding; }

void OpenPanel() {
  if (!g_st.open) Open();
}

}  // namespace

void RegisterSettingsPanel() { zo2zori::SetCustomPcMenu(testing::SettingsPanelHooks()); }

zo2zori::CustomPcMenu testing::SettingsPanelHooks() {
  zo2zori::CustomPcMenu hooks;
  hooks.update = UpdateSettingsPanel;
  hooks.is_open = SettingsPanelOpen;
  hooks.open = OpenPanel;
  return hooks;
}

ui::SettingsScreenState& testing::PanelScreenState() { return g_st.state; }

bool testing::PanelShown() { return g_st.open; }

void testing::DrawPanel(bool force) { DrawIfNeeded(force); }

}  // namespace kv2
