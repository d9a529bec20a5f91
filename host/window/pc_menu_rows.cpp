// The PC menu's DISPLAY rows: the runtime's display and graphics settings, each with its values
// and captions, a getter of the current value and a setter that stores and applies a new one.
#include <cctype>
#include <cstdlib>
#include <string>

#include "host/base/settings.h"
#include "host/bridge/gpu_bridge.h"
#include "host/bridge/texture_pack.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"

namespace zo2zori {

namespace {

// Builds one constant table of menu rows, in which a value travels as text both ways: a getter
// returns the current one and a setter receives the chosen one. The table holds no current value
// itself; getters read the settings, the live display, the texture pack or the window's HDR
// numbers when called. Some setters write the setting here, others hand the value to a window
// function. The small helpers turn flags and numbers into the texts the rows list, and back into
// numbers for the HDR rows.
std::string OnOff(bool on) { return on ? "on" : "off"; }

// Leading blanks and a sign allowed, digits up to the first other character; 0 without a digit.
int Decimal(const std::string& text) {
  // The casts to unsigned char matter: the character tests are undefined for a negative char,
  // which a byte above 127 can be. For example " -12 nits" skips the blank, takes the sign,
  // gathers 1 and then 12, stops at the next blank and gives -12.
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // Either sign is stepped over, but only '-' sets the flag; a second sign then ends the number at
  // once, so "+-5" gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1000000000L) value = 1000000000L;
  }
  return static_cast<int>(negative ? -value : value);
}

// Shared by both frame rate rows. The setting is stored even when there is no display yet; the
// display, if there is one, is also told whether to keep its refresh, with true going into
// KeepRefresh for 144, display and unlocked, and false for 30, 60 and 120.
void SetFrameRate(const std::string& v) {
  SetSetting("frame_rate", v);
  if (ps2gpu::Display* d = g_display.load())
    d->SetKeepRefresh(KeepRefresh(v == "144" || v == "display" || v == "unlocked"));
}

// Counts up from first and includes last when the steps land on it: 400 to 2000 by 100 gives 17
// texts, 100 to 400 by 25 gives 13. The step must be positive, or the loop would not end normally.
std::vector<std::string> Range(int first, int last, int step, const char* suffix) {
  std::vector<std::string> out;
  for (int v = first; v <= last; v += step) out.push_back(std::to_string(v) + suffix);
  return out;
}

// The initialisers follow the field order of Choice. Within a row, values, value_labels and
// captions are parallel lists, so an entry added to one needs its partner at the same position in
// the other two. The lambdas must stay free of captures to convert to the plain function pointers
// get and set, so they cannot use the lists declared here.
std::vector<Choice> Build() {
  const std::vector<std::string> off_on = {"off", "on"}, on_off = {"on", "off"};
  const std::vector<std::string> Off_On = {"Off", "On"}, On_Off = {"On", "Off"};
  const std::vector<std::string> OFF_ON = {"OFF", "ON"}, ON_OFF = {"ON", "OFF"};
  std::vector<Choice> c;
  c.push_back({"Resolution", {"original", "2x", "3x", "4x", "5x", "6x", "display"},
               {"Original (640x448)", "2x", "3x", "4x", "5x", "6x (4K)", "The screen's"},
               [] { return Setting("resolution", "original"); },
               [](const std::string& v) { SetSetting("resolution", v); }, "RESOLUTION",
               {"1X", "2X", "3X", "4X", "5X", "6X", "AUTO"}, "The resolution the game is drawn at (6X: 4K)."});
  // The getter reads the "aspect" setting while the setter only calls the window, so the row shows
  // a new choice only once that call has stored it.
  c.push_back({"Aspect ratio", {"4:3", "16:9", "auto"}, {"4:3", "16:9", "Fill the window"},
               [] { return Setting("aspect", "4:3"); }, [](const std::string& v) { SetWindowAspect(v); }, "ASPECT",
               {"4:3", "16:9", "FILL"}, "The picture's shape: 4:3, 16:9 or the window's."});
  c.push_back({"Fullscreen", off_on, Off_On,
               [] {
                 // The live display's state wins over the saved setting, which answers only while
                 // no display exists. The pointer is loaded once, so the null test and the call
                 // use the same one.
                 ps2gpu::Display* d = g_display.load();
                 return OnOff(d != nullptr ? d->Fullscreen() : SettingOn("fullscreen", false));
               },
               [](const std::string& v) { SetWindowFullscreen(v == "on"); }, "FULLSCREEN", OFF_ON,
               "Play in a window or on the whole screen."});
  c.push_back({"Fullscreen mode", {"borderless", "exclusive"}, {"Borderless", "Exclusive (60/120 Hz)"},
               [] { return Setting("fullscreen_mode", "borderless"); },
               [](const std::string& v) { SetWindowFullscreenMode(v); }, "FULLSCREEN MODE", {"BORDERLESS", "EXCLUSIVE"},
               "Borderless: no flicker, other screens usable. Exclusive: 60 or 120 Hz, no judder."});
  c.push_back({"V-sync", off_on, Off_On,
               [] {
                 ps2gpu::Display* d = g_display.load();
                 return OnOff(d != nullptr ? d->Vsync() : SettingOn("vsync", false));
               },
               [](const std::string& v) { SetWindowVsync(v == "on"); }, "V-SYNC", OFF_ON,
               "Wait for the screen's refresh: no tearing."});
  // Any text other than "on" is stored as "off".
  c.push_back({"Frame pacing", on_off, On_Off, [] { return OnOff(SettingOn("frame_pacing", true)); },
               [](const std::string& v) { SetSetting("frame_pacing", v == "on" ? "on" : "off"); }, "PACING", ON_OFF,
               "Frame pacing: pictures shown at an even pace."});
  c.push_back({"Frame rate",
               {"30", "60", "120", "144", "display", "unlocked"},
               {"30 (the game's)", "60", "120", "144", "The screen's", "Unlocked"},
               [] { return Setting("frame_rate", "30"); },
               SetFrameRate,
               "FRAME RATE",
               {"30", "60", "120", "144", "DISPLAY", "UNLOCKED"},
               "Pictures a second; the game still steps at its own pace."});
  // Works on the same "frame_rate" setting as the row before, but without the 30 entry and with 60
  // as the fallback when nothing is stored. The trailing blank in the label keeps the two labels
  // distinct as strings, though the titles are equal.
  c.push_back({"Frame rate ",
               {"60", "120", "144", "display", "unlocked"},
               {"60 (the game's)", "120", "144", "The screen's", "Unlocked"},
               [] { return Setting("frame_rate", "60"); },
               SetFrameRate,
               "FRAME RATE",
               {"60", "120", "144", "DISPLAY", "UNLOCKED"},
               "Pictures a second; the game still steps at its own pace."});
  c.push_back({"HD textures", on_off, On_Off, [] { return OnOff(texture_pack::UpscaleEnabled()); },
               [](const std::string& v) {
                 texture_pack::SetUpscaleEnabled(v == "on");
                 SetSetting("hd_textures", OnOff(v == "on"));
               },
               "HD TEXTURES", ON_OFF, "Built-in HD texture mod: neural/edge-aware GPU upscaling."});
  // Only 2 is tested, so any other scale shows as "4x"; the setter mirrors this by turning every
  // text but "2x" into 4.
  c.push_back({"HD texture scale", {"2x", "4x"}, {"2x", "4x"},
               [] { return std::string(texture_pack::UpscaleScale() == 2 ? "2x" : "4x"); },
               [](const std::string& v) {
                 texture_pack::SetUpscaleScale(v == "2x" ? 2 : 4);
                 SetSetting("hd_texture_scale", v);
               },
               "HD SCALE", {"2X", "4X"}, "Upscale factor for the built-in HD texture pack mod."});
  c.push_back({"Texture pack", on_off, On_Off, [] { return OnOff(texture_pack::Enabled()); },
               [](const std::string& v) {
                 texture_pack::SetEnabled(v == "on");
                 SetSetting("texture_pack", OnOff(v == "on"));
               },
               "TEXTURES", ON_OFF, "The texture pack's textures, or the game's own."});
  c.push_back({"VRR", off_on, Off_On, [] { return OnOff(SettingOn("vrr", false)); },
               [](const std::string& v) { SetWindowVrr(v == "on"); }, "VRR", OFF_ON,
               "A G-Sync or FreeSync screen: its refresh follows the pictures."});
  c.push_back({"GPU boost", on_off, On_Off, [] { return OnOff(SettingOn("gpu_boost", true)); },
               [](const std::string& v) { SetWindowGpuBoost(v == "on"); }, "GPU BOOST", ON_OFF,
               "The GPU's clocks kept up: no hitch at a new scene. Off saves battery."});
  c.push_back({"Native renderer", on_off, On_Off, [] { return OnOff(SettingOn("native_renderer", true)); },
               [](const std::string& v) {
                 // Stored first because the call after it takes no argument and so is not handed
                 // the new value.
                 SetSetting("native_renderer", OnOff(v == "on"));
                 ApplyNativeRendererSetting();
               },
               "NATIVE RENDERER", ON_OFF, "The GPU draws rooms and characters itself: lit per pixel, less CPU."});
  c.push_back({"HDR", off_on, Off_On, [] { return OnOff(SettingOn("hdr", false)); },
               [](const std::string& v) { SetWindowHdr(v == "on"); }, "HDR", OFF_ON,
               "High dynamic range (HDR10 / scRGB) where the display supports it; falls back to SDR otherwise."});
  // The values are bare numbers so that they can equal the getter's text and be parsed by Decimal;
  // " nits" appears only in the labels. A current peak between the steps, such as 450, equals no
  // entry.
  c.push_back({"HDR peak brightness", Range(400, 2000, 100, ""), Range(400, 2000, 100, " nits"),
               [] { return std::to_string(WindowHdrPeakNits()); },
               [](const std::string& v) { SetWindowHdrPeakNits(Decimal(v)); }, "HDR PEAK", Range(400, 2000, 100, ""),
               "Peak display luminance in nits for HDR highlights and HDR10 metadata."});
  c.push_back({"HDR paper white", Range(100, 400, 25, ""), Range(100, 400, 25, " nits"),
               [] { return std::to_string(WindowHdrPaperWhite()); },
               [](const std::string& v) { SetWindowHdrPaperWhite(Decimal(v)); }, "HDR WHITE", Range(100, 400, 25, ""),
               "Reference SDR diffuse white and UI brightness in nits when HDR is active."});
  return c;
}

}  // namespace

const std::vector<Choice>& Choices() {
  // A function-local static is built once, on the first call, even if threads race to it; later
  // calls return the same vector, so references to its rows stay valid while the program runs.
  static const std::vector<Choice> choices = Build();
  return choices;
}

}  // namespace zo2zori
