// The button prompts' style choice and its application (see prompts.h).
#include "game/prompts.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/prompts_atlas.h"
#include "game/widescreen_memory.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/bridge/texture_pack.h"
#include "host/kernel/pacing.h"
#include "host/window/dbc.h"
#include "host/window/pc_menu.h"
#include "zo2zori/memory.h"

namespace kv2 {

// Entry j is the guest address of label j. The addresses fall by 8 bytes, so UP is the highest at
// 0x441080 and R3 the lowest at 0x441018. ApplyPromptStyle also compares the guest's table pointer
// with entry 0, so the order here is fixed.
const std::array<u32, 14> kKeyAssignSlotAddrs = {0x441080, 0x441078, 0x441070, 0x441068, 0x441060,
                                                 0x441058, 0x441050, 0x441048, 0x441040, 0x441038,
                                                 0x441030, 0x441028, 0x441020, 0x441018};

namespace {

namespace bindings = zo2zori::bindings;

// Prompt modes: the option row's index.
enum PromptMode : int { kModeAuto = 0, kModePlayStation = 1, kModeXbox = 2, kModeSwitch = 3, kModeKeyboard = 4 };

// Devices as the game layer reports them and the host's pad data tells them.
constexpr int kNoDevice = 0, kController = 1, kKeyboardOrMouse = 2;

// Pad bits of the menu table.
constexpr int kSlotL3 = 1, kSlotR3 = 2, kSlotUp = 4, kSlotRight = 5, kSlotDown = 6, kSlotLeft = 7, kSlotL2 = 8,
              kSlotR2 = 9, kSlotL1 = 10, kSlotR1 = 11, kSlotTriangle = 12, kSlotCircle = 13, kSlotCross = 14,
              kSlotSquare = 15;
// The table's pad slots in the order of the game's labels.
constexpr std::array<int, 14> kLabelSlots = {kSlotUp,     kSlotDown,  kSlotLeft,     kSlotRight, kSlotL1,
                                             kSlotR1,     kSlotL2,    kSlotR2,       kSlotCircle, kSlotCross,
                                             kSlotTriangle, kSlotSquare, kSlotL3,    kSlotR3};
// Shown for CIRCLE and CROSS when the menu table leaves them at 0; see KeyAssignLabels.
constexpr int kKeyEscape = 27, kKeySpace = 32;

// The device last reported through the two Notify functions. It is paired with the frame number
// below, which UpdateButtonPrompts weighs against the host's own record.
int g_override_device = kNoDevice;
u64 g_override_device_frame = 0;
// The last controller style found. It outlives a disconnect, so automatic mode can keep showing it
// while a controller is still the device last used.
PromptStyle g_active_controller_style = kPromptXbox;
bool g_has_active_controller_style = false;
// Makes the next UpdateButtonPrompts apply a style even when it equals the applied one.
bool g_force_refresh = false;
bool g_initialized = false;
PromptStyle g_applied_style = kPromptPlayStation;
// The key table of the last application. A difference from it matters only while the keyboard
// style is chosen.
bindings::Table g_applied_menu_keys{};
bool g_applied_has_keys = false;

// The atlases drawn so far: Xbox and Switch once, the keyboard's for the table it shows.
std::shared_ptr<const zo2zori::texture_pack::Image> g_xbox_image;
std::shared_ptr<const zo2zori::texture_pack::Image> g_switch_image;
std::shared_ptr<const zo2zori::texture_pack::Image> g_keyboard_image;
// The table the cached keyboard atlas was drawn with. Returning to the keyboard style with equal
// keys reuses the image instead of drawing it again.
bindings::Table g_keyboard_image_keys{};
bool g_keyboard_image_valid = false;

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Plain substring search, case-sensitive, so callers pass text already lowered and lower-case
// words.
bool Contains(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return text.find(w) != std::string::npos; });
}

// Reads the setting anew on each call, so a change takes effect without being told here. Spelling
// is case-insensitive, and an unknown value counts as automatic.
int CurrentPromptMode() {
  const std::string mode = Lower(zo2zori::Setting("button_prompts", "auto"));
  if (mode == "playstation" || mode == "ps" || mode == "ps2" || mode == "dualshock") return kModePlayStation;
  if (mode == "xbox") return kModeXbox;
  if (mode == "switch" || mode == "nintendo") return kModeSwitch;
  if (mode == "keyboard" || mode == "kb" || mode == "kbm") return kModeKeyboard;
  return kModeAuto;
}

// With the centre at 128, values from 177 up or 79 down count as moved; 80 to 176 is rest, which
// keeps small drift from looking like input.
bool StickAway(u8 value) { return value >= 128 + 49 || value <= 128 - 49; }

// A button held, a trigger past 64 or a stick at least 49 from its centre.
bool Active(const zo2zori::HostPadState& s) {
  return s.buttons != 0 || s.l2 > 64 || s.r2 > 64 || StickAway(s.right_x) || StickAway(s.right_y) ||
         StickAway(s.left_x) || StickAway(s.left_y);
}

// Whether a controller is connected; its style in out: the first one in use, else the first.
bool QueryConnectedControllerStyle(PromptStyle* out) {
  const std::vector<zo2zori::HostDevice> devices = zo2zori::WindowControllers();
  if (devices.empty()) return false;
  const zo2zori::HostDevice* chosen = &devices.front();
  // The scan stops at the first controller in use. One whose pad cannot be read is passed over,
  // and if none is in use the first in the list stays chosen.
  for (const zo2zori::HostDevice& device : devices) {
    zo2zori::HostPadState state;
    if (zo2zori::WindowControllerPad(device.id, &state) && Active(state)) {
      chosen = &device;
      break;
    }
  }
  *out = DetectControllerStyle(chosen->style, chosen->name);
  return true;
}

// ---- labels ----

// The key-assignment label of a key code.
std::string KeyLabel(int code) {
  // Letters and digits have their own ASCII code as key code. The two ranges below are computed:
  // 96 to 105 give N0 to N9, and 112 to 123 give F1 to F12, for example 121 - 111 = 10 for F10.
  // Results must stay within 7 characters that LabelCharacter accepts, or WriteKeyAssignLabels
  // alters them.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
  if (code >= 96 && code <= 105) return "N" + std::to_string(code - 96);
  if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
  switch (code) {
    case 8: return "BS";
    case 9: return "TAB";
    case 13: return "ENT";
    case 20: return "CAP";
    case 27: return "ESC";
    case 32: return "SPC";
    case 33: return "PGU";
    case 34: return "PGD";
    case 35: return "END";
    case 36: return "HOM";
    case 37: return "c";  // the arrows show as the game's direction glyphs
    case 38: return "a";
    case 39: return "d";
    case 40: return "b";
    case 45: return "INS";
    case 46: return "DEL";
    case 106: return "MUL";
    // Paired codes are two keys with one meaning, such as keypad and main-row plus or left and
    // right shift, and share a label.
    case 107:
    case 187: return "PLS";
    case 109:
    case 189: return "-";
    case 110:
    case 190: return "DOT";
    case 111:
    case 191: return "/";
    case 160:
    case 161: return "SHF";
    case 162:
    case 163: return "CTL";
    case 164:
    case 165: return "ALT";
    case 186: return "SEM";
    case 188: return "COM";
    case 192: return "GRV";
    case 219: return "LBR";
    case 220: return "BSL";
    case 221: return "RBR";
    case 222: return "QOT";
    default: return "-";
  }
}

// Lower-case letters past h are refused, because a to h are drawn as glyphs and not as letters.
// WriteKeyAssignLabels puts "-" in place of a refused character.
bool LabelCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '%' || c == '-' || c == '/' ||
         (c >= 'a' && c <= 'h');
}

// ---- the option row ----

int PromptModeGet() { return CurrentPromptMode(); }

// The values stand in the order of PromptMode and of the row's choices. An index outside 0 to 4 is
// clamped to the nearest end, so the array is never read out of bounds.
void PromptModeSet(int index) {
  static const char* const kValues[] = {"auto", "playstation", "xbox", "switch", "keyboard"};
  zo2zori::SetSetting("button_prompts", kValues[std::clamp(index, 0, 4)]);
  g_force_refresh = true;
}

// Puts the variables above back to their initial values and drops the cached atlases. A new state
// variable needs a line here too, or it would survive a reset.
void ResetPrompts() {
  g_override_device = kNoDevice;
  g_override_device_frame = 0;
  g_active_controller_style = kPromptXbox;
  g_has_active_controller_style = false;
  g_force_refresh = false;
  g_initialized = false;
  g_applied_style = kPromptPlayStation;
  g_applied_menu_keys = {};
  g_applied_has_keys = false;
  g_xbox_image.reset();
  g_switch_image.reset();
  g_keyboard_image.reset();
  g_keyboard_image_keys = {};
  g_keyboard_image_valid = false;
}

const zo2zori::testing::ResetHook kReset("kv2 prompts", 44, ResetPrompts);

std::shared_ptr<const zo2zori::texture_pack::Image> Atlas(PromptStyle style, const bindings::Table& menu_keys) {
  return zo2zori::texture_pack::MakeImage(RenderButtonAtlasPixels(style, menu_keys), kAtlasSize, kAtlasSize);
}

// Applies a style without asking whether it changed; that decision belongs to the callers. The
// image stays null for PlayStation, and passing null to SetOverride is what removes the
// replacement.
void ApplyPromptStyle(PromptStyle style, const bindings::Table& menu_keys) {
  // 1. The texture.
  std::shared_ptr<const zo2zori::texture_pack::Image> image;
  switch (style) {
    case kPromptXbox:
      if (!g_xbox_image) g_xbox_image = Atlas(style, menu_keys);
      image = g_xbox_image;
      break;
    case kPromptSwitch:
      if (!g_switch_image) g_switch_image = Atlas(style, menu_keys);
      image = g_switch_image;
      break;
    case kPromptKeyboard:
      // Unlike the two controller atlases, this one depends on the bound keys, so a different
      // table forces a new drawing.
      if (!g_keyboard_image_valid || g_keyboard_image_keys != menu_keys) {
        g_keyboard_image = Atlas(style, menu_keys);
        g_keyboard_image_keys = menu_keys;
        g_keyboard_image_valid = true;
      }
      image = g_keyboard_image;
      break;
    default: break;  // PlayStation: the game's own art
  }
  zo2zori::texture_pack::SetOverride(kPromptTextureName, image);
  // 2. The labels, where the game's table is where this layout has it.
  u32 table = 0;
  // The labels go to fixed guest addresses, so they are written only when the game's pointer can
  // be read and names the expected table. Otherwise just the labels are skipped; the texture is
  // already set.
  if (PeekU32(kKeyAssignTablePointer, &table) && table == kKeyAssignSlotAddrs[0]) {
    WriteKeyAssignLabels(KeyAssignLabels(style, menu_keys));
  }
  // 3. Applied.
  g_applied_style = style;
  g_applied_menu_keys = menu_keys;
  g_applied_has_keys = true;
  g_initialized = true;
}

}  // namespace

// The name is consulted only when the family is neither PlayStation nor Xbox. An empty or unknown
// name ends as Xbox, which NotifyControllerActivity relies on when it passes "".
PromptStyle DetectControllerStyle(zo2zori::ControllerFamily family, const std::string& name) {
  if (family == zo2zori::kControllerPlayStation) return kPromptPlayStation;
  if (family == zo2zori::kControllerXbox) return kPromptXbox;
  const std::string lower = Lower(name);
  if (Contains(lower, {"nintendo", "switch", "joy-con", "joycon", "pro controller", "ns pro", "pokken", "gamecube",
                       "wii"})) {
    return kPromptSwitch;
  }
  if (Contains(lower, {"playstation", "dualshock", "dualsense", "sony", "ps1", "ps2", "ps3", "ps4", "ps5"})) {
    return kPromptPlayStation;
  }
  return kPromptXbox;
}

void NotifyControllerActivity(const zo2zori::HostPadState& state) {
  // A resting controller is ignored, so its steady reads do not take the prompts away from the
  // keyboard.
  if (!Active(state)) return;
  PromptStyle style = kPromptXbox;
  // With no controller listed by the window, the state's own family decides, without a name.
  if (!QueryConnectedControllerStyle(&style)) style = DetectControllerStyle(state.style, "");
  g_active_controller_style = style;
  g_has_active_controller_style = true;
  g_override_device = kController;
  g_override_device_frame = zo2zori::FrameNumber();
}

// Does no filtering of its own: a call counts as real input and makes keyboard or mouse the
// current device.
void NotifyKeyboardMouseActivity() {
  g_override_device = kKeyboardOrMouse;
  g_override_device_frame = zo2zori::FrameNumber();
}

// Settles the device, then the style, and leaves early when nothing visible would change. This
// matters because it runs at every pad read, while applying may draw an atlas and write guest
// memory.
void UpdateButtonPrompts(const bindings::Table& menu_keys) {
  const int mode = CurrentPromptMode();
  u64 host_frame = 0;
  const int host_device = zo2zori::LastInputDevice(&host_frame);
  // The newer report wins, and a tie goes to the game layer: a report from frame 120 beats a host
  // frame of 120 but loses to 121.
  const int device =
      g_override_device != kNoDevice && g_override_device_frame >= host_frame ? g_override_device : host_device;
  PromptStyle style = kPromptPlayStation;
  switch (mode) {
    case kModePlayStation: style = kPromptPlayStation; break;
    case kModeXbox: style = kPromptXbox; break;
    case kModeSwitch: style = kPromptSwitch; break;
    case kModeKeyboard: style = kPromptKeyboard; break;
    default: {
      PromptStyle connected = kPromptXbox;
      bool known = false;
      // The style is refreshed even while the keyboard is in use, so it is ready when the player
      // picks up the controller.
      if (QueryConnectedControllerStyle(&connected)) {
        g_active_controller_style = connected;
        g_has_active_controller_style = true;
        known = true;
      } else {
        // With none connected, the remembered style counts only if a controller was the last
        // device.
        known = device == kController && g_has_active_controller_style;
      }
      if (device == kKeyboardOrMouse) {
        style = kPromptKeyboard;
      } else if (device == kController) {
        style = known ? g_active_controller_style : kPromptXbox;
      } else if (known) {
        style = g_active_controller_style;
      } else {
        // Neither a device nor a controller is known: an open window suggests a keyboard, and
        // without one the game's own art stays.
        style = zo2zori::WindowOpen() ? kPromptKeyboard : kPromptPlayStation;
      }
      break;
    }
  }
  const bool keys_changed = !g_applied_has_keys || g_applied_menu_keys != menu_keys;
  // A changed key table alone does not pass this test for controller styles, whose atlas and
  // labels do not depend on it.
  if (g_initialized && style == g_applied_style && !g_force_refresh && !(style == kPromptKeyboard && keys_changed)) {
    return;
  }
  g_force_refresh = false;
  ApplyPromptStyle(style, menu_keys);
}

void NotifyMenuKeysChanged(const bindings::Table& menu_keys) {
  g_force_refresh = true;
  // Keyboard prompts on screen are redrawn at once and the request is cleared. Under another style
  // the request stays set, so the next UpdateButtonPrompts applies again.
  if (g_initialized && g_applied_style == kPromptKeyboard) {
    ApplyPromptStyle(kPromptKeyboard, menu_keys);
    g_force_refresh = false;
  }
}

void RegisterPromptOverrides() {
  // The choices must keep the order of PromptMode, since PromptModeGet and PromptModeSet exchange
  // plain indices with this row.
  zo2zori::AddPortOptions({{"CONTROLS",
                            "BUTTON PROMPTS",
                            "Which button icons appear in menus and Key Assign. AUTO switches live between Keyboard, "
                            "PlayStation, Xbox, and Nintendo Switch as you use them.",
                            {"AUTO", "PLAYSTATION", "XBOX", "SWITCH", "KEYBOARD"},
                            PromptModeGet,
                            PromptModeSet}});
}

// The result has 14 labels in the order of kLabelSlots, which is also the order of
// kKeyAssignSlotAddrs. The letters a to d are the direction glyphs in the three controller lists,
// and PlayStation also uses e to h for its face buttons.
std::vector<std::string> KeyAssignLabels(PromptStyle style, const bindings::Table& menu_keys) {
  static const std::array<const char*, 14> kPlayStation = {"a",  "b", "c", "d", "L1", "R1", "L2",
                                                           "R2", "e", "f", "g", "h",  "L3", "R3"};
  static const std::array<const char*, 14> kXbox = {"a",  "b", "c", "d", "LB", "RB", "LT",
                                                    "RT", "B", "A", "Y", "X",  "LS", "RS"};
  // Names follow the game's button, not the printed letter: CIRCLE is A and CROSS is B here, the
  // reverse of the Xbox list.
  static const std::array<const char*, 14> kSwitch = {"a",  "b", "c", "d", "L", "R",  "ZL",
                                                      "ZR", "A", "B", "X", "Y", "LS", "RS"};
  std::vector<std::string> labels;
  labels.reserve(14);
  if (style != kPromptKeyboard) {
    const auto& names = style == kPromptXbox ? kXbox : style == kPromptSwitch ? kSwitch : kPlayStation;
    labels.assign(names.begin(), names.end());
    return labels;
  }
  // Looks through the whole table, because Space bound to another slot must not also be shown for
  // an unbound CROSS, which then gets "-".
  const bool space_bound = std::find(menu_keys.begin(), menu_keys.end(), kKeySpace) != menu_keys.end();
  for (const int slot : kLabelSlots) {
    int code = menu_keys[slot];
    if (code == 0 && slot == kSlotCircle) code = kKeyEscape;
    if (code == 0 && slot == kSlotCross && !space_bound) code = kKeySpace;
    labels.push_back(code == 0 ? "-" : KeyLabel(code));
  }
  return labels;
}

void WriteKeyAssignLabels(const std::vector<std::string>& labels) {
  // The loop indexes the address table by label, so a different count would run past it or leave
  // old labels behind.
  if (labels.size() != kKeyAssignSlotAddrs.size()) return;
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  for (size_t j = 0; j < labels.size(); ++j) {
    // All 8 bytes are written, so a shorter label leaves nothing of a longer one: "ESC" is
    // followed by five zeros. The eighth byte is always zero, which ends even a 7-character label.
    for (u32 k = 0; k < 8; ++k) {
      u8 byte = 0;
      if (k < 7 && k < labels[j].size()) byte = LabelCharacter(labels[j][k]) ? static_cast<u8>(labels[j][k]) : '-';
      memory.Write(kKeyAssignSlotAddrs[j] + k, byte, 1);
    }
  }
}

namespace testing {
// The values are listed in the field order of PromptState; reordering that struct means reordering
// this list.
PromptState Prompts() {
  return {g_override_device, g_override_device_frame, g_active_controller_style, g_has_active_controller_style,
          g_force_refresh,   g_initialized,           g_applied_style};
}
}  // namespace testing

}  // namespace kv2
