// The settings catalog's rows: every setting the player changes from the launcher's SYSTEM screen
// and the in-game settings panel, in its tab and order, with its label, values and the texts shown
// for them, default, range and help text, and the six tabs over them.
#include <cstddef>

#include "game/launcher/settings_catalog.h"

namespace kv2::ui {
namespace {

// A choice's value count, from its two lists, which must be as long as each other.
template <std::size_t N, std::size_t M>
constexpr i32 Count(const char* const (&)[N], const char* const (&)[M]) {
  // Both lengths come from the array types, so a list that gained a value without its text stops
  // the build. Without this check DisplaySettingLabel, which walks value_count entries and takes
  // the label at the same index, could read past the end of the shorter list.
  static_assert(N == M, "a choice has one text for each value");
  // The cast matches value_count's type. Seven resolutions with seven labels give 7.
  return static_cast<i32>(N);
}

// These words are what the settings file holds, so renaming one turns a stored choice into an
// unknown value, shown as its raw text. ApplySetting has no branch for this key and just stores
// the word.
constexpr const char* kResolutionValues[] = {"original", "2x", "3x", "4x", "5x", "6x", "display"};
// Each size is the factor times 640x448: 3x gives 1920x1344, 5x gives 3200x2240. The last entry
// has no fixed size, so its text names none.
constexpr const char* kResolutionLabels[] = {"1x (640x448)", "2x (1280x896)", "3x (1920x1344)", "4x (2560x1792)",
    "5x (3200x2240)", "6x (3840x2688, 4K)", "Match the screen"};
// ApplySetting spells out "144", "display" and "unlocked" to work out whether the refresh is kept.
// A new or renamed rate has to be considered there too, or it is treated like "60" and "120".
constexpr const char* kFrameRateValues[] = {"60", "120", "144", "display", "unlocked"};
constexpr const char* kFrameRateLabels[] = {"60 (Original)", "120", "144", "Display", "Unlocked"};
// Not a closed list: a ratio outside it, such as "5:4", is read back from the store unchanged and
// shown as itself, because DisplaySettingLabel finds no label for it.
constexpr const char* kAspectValues[] = {"4:3", "16:10", "16:9", "21:9", "32:9", "auto"};
constexpr const char* kAspectLabels[] = {"4:3", "16:10", "16:9", "21:9", "32:9", "Auto (fill window)"};
// The default comes first. The word is stored as it is, and in a running game ApplyHudLayout
// follows at once.
constexpr const char* kHudLayoutValues[] = {"corners", "centered"};
constexpr const char* kHudLayoutLabels[] = {"Corners", "Centered (4:3)"};
// Shares "centered" with the HUD's list but not the first word, so the two rows cannot share a
// list. Applying this one only stores it.
constexpr const char* kMenuLayoutValues[] = {"extended", "centered"};
constexpr const char* kMenuLayoutLabels[] = {"Extended", "Centered (4:3)"};
// For the rows whose default is "off", as kOnOffValues is for those whose default is "on"; each
// puts the default first. The words must stay as OnOff returns them, lower case, or the current
// value would find no label.
constexpr const char* kOffOnValues[] = {"off", "on"};
// Count compares lengths only. Swapping these two texts would still build and show every setting
// of this kind the wrong way round, so the order must follow kOffOnValues.
constexpr const char* kOffOnLabels[] = {"Off", "On"};
// The word itself goes to SetWindowFullscreenMode; it is separate from the "fullscreen" row, which
// passes an on/off state.
constexpr const char* kFullscreenModeValues[] = {"borderless", "exclusive"};
constexpr const char* kFullscreenModeLabels[] = {"Borderless", "Exclusive (60/120 Hz)"};
// The same two words as kOffOnValues in the opposite order. Either list would store and label
// correctly; the difference is the order in which a screen steps through them.
constexpr const char* kOnOffValues[] = {"on", "off"};
constexpr const char* kOnOffLabels[] = {"On", "Off"};
// Here "off" is one mode among three, not half of a switch: the text goes to SetWindowAntiAliasing
// as it is, without IsOnValue.
constexpr const char* kAntialiasingValues[] = {"off", "fxaa", "smaa"};
constexpr const char* kAntialiasingLabels[] = {"Off", "FXAA", "SMAA"};
// Stored as text, "off" included, before the running game is told to apply its graphics settings.
constexpr const char* kMsaaValues[] = {"off", "2x", "4x", "8x"};
constexpr const char* kMsaaLabels[] = {"Off", "2x", "4x", "8x"};
// CurrentSettingValue and ApplySetting know just these two. A third, say "8x", would set a scale
// of 4 in the game and read back there as "4x" until both were extended.
constexpr const char* kHdTextureScaleValues[] = {"2x", "4x"};
constexpr const char* kHdTextureScaleLabels[] = {"2x", "4x"};
// Stored only; ApplySetting makes no call into the running game for it.
constexpr const char* kControllerLayoutValues[] = {"classic", "modern"};
constexpr const char* kControllerLayoutLabels[] = {"Classic", "Modern"};
// The stored word need not resemble the text: "switch" is shown as "Nintendo Switch". Only the
// position ties the two together.
constexpr const char* kButtonPromptsValues[] = {"auto", "playstation", "xbox", "switch", "keyboard"};
constexpr const char* kButtonPromptsLabels[] = {"Auto", "PlayStation", "Xbox", "Nintendo Switch", "Keyboard"};
// For the renderer row with platform bit 0 set, the one a settings screen shows.
constexpr const char* kRendererValues[] = {"auto", "vulkan", "sdl"};
constexpr const char* kRendererLabels[] = {"Automatic", "Vulkan", "Software (SDL)"};
// Differs from kRendererValues by "d3d11" in third place, which moves "sdl" to the fourth. It
// belongs to the row with platforms 2, which Shown leaves out.
constexpr const char* kRendererOtherPlatformValues[] = {"auto", "vulkan", "d3d11", "sdl"};
constexpr const char* kRendererOtherPlatformLabels[] = {"Automatic", "Vulkan", "Direct3D 11", "Software (SDL)"};

}  // namespace

// The size is written three times: here, in the header and as the row count in kCatalogTabs. Raise
// all three when adding a row; a size without its row leaves an entry with an empty key, which
// Shown would let through. Fields left out keep the header's defaults, and those given must follow
// its order. In the number rows the default should lie on the steps: the peak runs from 400 to
// 2000 by 100, 17 values with 1000 the seventh; paper white from 100 to 400 by 25, 13 values with
// 200 the fifth.
const CatalogRow kTab0Rows[13] = {
    {.key = "resolution", .label = "Resolution", .kind = RowKind::Choice, .values = kResolutionValues,
     .value_labels = kResolutionLabels, .value_count = Count(kResolutionValues, kResolutionLabels),
     .default_value = "original",
     .help = "The resolution the game is drawn at. Higher is sharper and costs more GPU; 6x is 4K."},
    {.key = "frame_rate", .label = "Frame rate", .kind = RowKind::Choice, .values = kFrameRateValues,
     .value_labels = kFrameRateLabels, .value_count = Count(kFrameRateValues, kFrameRateLabels),
     .default_value = "60",
     .help = "Target pictures a second during gameplay. Simulation and physics stay at 60 Hz; Unlocked removes the "
            "frame cap."},
    {.key = "aspect", .label = "Aspect ratio", .kind = RowKind::Choice, .values = kAspectValues,
     .value_labels = kAspectLabels, .value_count = Count(kAspectValues, kAspectLabels), .default_value = "4:3",
     .help = "Arbitrary aspect ratio scaling (Hor+ for widescreen, Vert+ for narrower ratios) with aspect-corrected "
            "HUD and menus. Custom W:H also works in pc_settings.ini."},
    {.key = "hud_layout", .label = "HUD layout", .kind = RowKind::Choice, .values = kHudLayoutValues,
     .value_labels = kHudLayoutLabels, .value_count = Count(kHudLayoutValues, kHudLayoutLabels),
     .default_value = "corners",
     .help = "Corners pushes outer in-game HUD elements (AP, Energy, Radar, Weapon, Heat) to the screen corners; "
            "Centered keeps them in the 4:3 safe area. Press F10 in-game to customize individual elements."},
    {.key = "menu_layout", .label = "Menu layout", .kind = RowKind::Choice, .values = kMenuLayoutValues,
     .value_labels = kMenuLayoutLabels, .value_count = Count(kMenuLayoutValues, kMenuLayoutLabels),
     .default_value = "extended",
     .help = "Extended stretches menu header/footer bars across the full width and anchors Garage and Assembly "
            "panels to the screen edges; Centered keeps menu panels in the 4:3 safe area."},
    {.key = "fullscreen", .label = "Fullscreen", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "Play in a window or on the whole screen. F11 also switches it."},
    {.key = "fullscreen_mode", .label = "Fullscreen mode", .kind = RowKind::Choice, .values = kFullscreenModeValues,
     .value_labels = kFullscreenModeLabels, .value_count = Count(kFullscreenModeValues, kFullscreenModeLabels),
     .default_value = "borderless",
     .help = "Borderless doesn't flicker and keeps other screens usable. Exclusive switches the screen to 60 or 120 "
            "Hz for no judder."},
    {.key = "vsync", .label = "V-sync", .kind = RowKind::Choice, .values = kOffOnValues, .value_labels = kOffOnLabels,
     .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "Wait for the screen's refresh so the picture never tears."},
    {.key = "vrr", .label = "VRR", .kind = RowKind::Choice, .values = kOffOnValues, .value_labels = kOffOnLabels,
     .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "For a G-Sync or FreeSync screen: its refresh follows the game's pictures."},
    {.key = "frame_pacing", .label = "Frame pacing", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Shows the pictures at an even pace, so motion stays smooth."},
    {.key = "hdr", .label = "HDR output", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "Outputs HDR10 (PQ / Rec.2020) or scRGB where the display supports it, expanding bright highlights "
            "while keeping menus at paper white. Falls back to SDR on SDR displays."},
    {.key = "hdr_peak_nits", .label = "HDR peak brightness", .kind = RowKind::Number, .min = 400, .max = 2000,
     .step = 100, .suffix = " nits", .default_value = "1000",
     .help = "Peak display luminance in nits for HDR highlight expansion and HDR10 metadata. Match your monitor or "
            "TV's peak HDR brightness."},
    {.key = "hdr_paper_white", .label = "HDR paper white", .kind = RowKind::Number, .min = 100, .max = 400,
     .step = 25, .suffix = " nits", .default_value = "200",
     .help = "Reference SDR white and UI brightness in nits when HDR is active. 200 nits is the BT.2408 standard; "
            "raise it for bright rooms or lower it for dark rooms."},
};

// The four rows with home screen "mods" are not in the launcher's settings, which leaves three
// there: anti-aliasing, MSAA and GPU boost. In the game Shown decides by key instead: the two
// upscaler rows need UpscaleAvailable, the texture-pack row a loaded pack, so the tab has three to
// six rows. The folder row is a path and appears in neither; its empty default is shown as "NONE".
// A new "mods" row would stay hidden in the game as well, until Shown gets a test for its key.
const CatalogRow kTab1Rows[7] = {
    {.key = "antialiasing", .label = "Anti-aliasing", .kind = RowKind::Choice, .values = kAntialiasingValues,
     .value_labels = kAntialiasingLabels, .value_count = Count(kAntialiasingValues, kAntialiasingLabels),
     .default_value = "off",
     .help = "Smooths edges over the finished picture: FXAA is soft and cheap, SMAA is sharper."},
    {.key = "msaa", .label = "MSAA", .kind = RowKind::Choice, .values = kMsaaValues, .value_labels = kMsaaLabels,
     .value_count = Count(kMsaaValues, kMsaaLabels), .default_value = "off",
     .help = "Draws the 3D's edges with 2 to 8 samples a pixel for clean, steady edges. Costs GPU."},
    {.key = "gpu_boost", .label = "GPU boost", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Keeps an NVIDIA GPU's clocks up so a new scene doesn't hitch. Off saves battery."},
    {.key = "hd_textures", .label = "HD Texture Pack (Built-in)", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Built-in HD texture mod: neural/edge-aware GPU upscaling of all game textures with mipmaps and 16x "
            "anisotropic filtering. Press Tab in-game to compare.",
     .home_screen = "mods"},
    {.key = "hd_texture_scale", .label = "HD texture scale", .kind = RowKind::Choice, .values = kHdTextureScaleValues,
     .value_labels = kHdTextureScaleLabels, .value_count = Count(kHdTextureScaleValues, kHdTextureScaleLabels),
     .default_value = "4x",
     .help = "Upscale factor for the built-in HD texture pack mod. 4x gives the sharpest mech armor and HUD detail.",
     .home_screen = "mods"},
    {.key = "texture_pack", .label = "Texture pack", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Use the texture pack's textures instead of the game's own. Tab switches it in game.",
     .home_screen = "mods"},
    {.key = "texture_pack_dir", .label = "Texture pack folder", .kind = RowKind::Path, .default_value = "",
     .help = "Where the texture pack is. Empty means the \"texture pack\" folder beside the settings file.",
     .home_screen = "mods"},
};

// From 0 to 100 by 5 makes 21 values, with the default 50 in the middle. The suffix belongs to the
// shown text alone: "50" is stored and "50%" displayed. In the game the value is read from the
// audio side instead of the store, so the number shown there is the one in effect, whatever the
// file says.
const CatalogRow kTab2Rows[1] = {
    {.key = "master_volume", .label = "Master volume", .kind = RowKind::Number, .min = 0, .max = 100, .step = 5,
     .suffix = "%", .default_value = "50",
     .help = "The game's sound, from silent to full."},
};

// Of these rows only the mouse camera reaches into the running game when applied: switching it off
// releases the mouse. The others are just stored. The three on/off rows must also be in the plain
// lists of settings_catalog.cpp, on the side that matches their default here; a key missing there
// would be read as raw text, so that "TRUE" in the file would match no label. Sensitivity runs
// from 10 to 200 by 10, 20 values, with 100 the tenth.
const CatalogRow kTab3Rows[6] = {
    {.key = "controller_layout", .label = "Controller layout", .kind = RowKind::Choice,
     .values = kControllerLayoutValues, .value_labels = kControllerLayoutLabels,
     .value_count = Count(kControllerLayoutValues, kControllerLayoutLabels), .default_value = "classic",
     .help = "Modern is an KV6-style twin-stick layout for missions and the arena: left stick moves, right stick "
            "looks, R2 fires, L2 blade. Menus stay normal."},
    {.key = "invert_look_y", .label = "Invert look Y", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "With the Modern controller layout, pushing the right stick up looks down."},
    {.key = "mouse_look", .label = "Mouse camera", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Native raw mouse camera in missions and the arena: moves KV yaw and pitch directly (not emulated), LMB "
            "fires, RMB blade/event, wheel swaps weapon, MMB centers camera. Releases cursor in menus and pause."},
    {.key = "mouse_sensitivity", .label = "Mouse sensitivity", .kind = RowKind::Number, .min = 10, .max = 200,
     .step = 10, .suffix = "%", .default_value = "100",
     .help = "Native mouse camera speed (10% to 200%)."},
    {.key = "invert_mouse_y", .label = "Invert mouse Y", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "With native mouse camera on, moving the mouse up looks down."},
    {.key = "button_prompts", .label = "Button prompts", .kind = RowKind::Choice, .values = kButtonPromptsValues,
     .value_labels = kButtonPromptsLabels, .value_count = Count(kButtonPromptsValues, kButtonPromptsLabels),
     .default_value = "auto",
     .help = "Which button icons appear in menus and Key Assign. Auto switches live between Keyboard (reflecting "
            "your current keybindings), PlayStation, Xbox, and Nintendo Switch as you use them."},
};

// Thirteen "play" rows, then sixteen "game" rows, one for each pad slot; "play" has no row for L2,
// R2 and R1. The last part of a key must be one of kSlotWords, or ParseBindKey fails and the row
// is treated as plain text. The default given here does not decide the binding: the value in
// effect and a reset both go by DefaultKeysOf. The two have to be kept alike by hand. The same key
// may serve both families, as "C" and "E" do, since each family has its own table.
const CatalogRow kTab4Rows[29] = {
    {.key = "bind.keyboard.play.up", .label = "Move forward", .kind = RowKind::KeyBinding, .default_value = "W",
     .help = "Moves your KV forward in missions and the arena."},
    {.key = "bind.keyboard.play.down", .label = "Move back", .kind = RowKind::KeyBinding, .default_value = "S",
     .help = "Moves your KV backward in missions and the arena."},
    {.key = "bind.keyboard.play.left", .label = "Strafe left", .kind = RowKind::KeyBinding, .default_value = "A",
     .help = "Strafes left in missions and the arena."},
    {.key = "bind.keyboard.play.right", .label = "Strafe right", .kind = RowKind::KeyBinding, .default_value = "D",
     .help = "Strafes right in missions and the arena."},
    {.key = "bind.keyboard.play.cross", .label = "Boost / jump", .kind = RowKind::KeyBinding,
     .default_value = "SPACE",
     .help = "Jumps and fires boosters in missions and the arena."},
    {.key = "bind.keyboard.play.l3", .label = "Over boost", .kind = RowKind::KeyBinding,
     .default_value = "LEFT SHIFT",
     .help = "Activates Over Boost in missions and the arena."},
    {.key = "bind.keyboard.play.square", .label = "Fire weapon (also LMB)", .kind = RowKind::KeyBinding,
     .default_value = "F",
     .help = "Fires the active weapon. Left mouse button also fires when Mouse camera is on."},
    {.key = "bind.keyboard.play.circle", .label = "Blade / event (also RMB)", .kind = RowKind::KeyBinding,
     .default_value = "E",
     .help = "Swings the laser blade and activates switches/doors. Right mouse button also activates this."},
    {.key = "bind.keyboard.play.triangle", .label = "Change weapon (also wheel)", .kind = RowKind::KeyBinding,
     .default_value = "Q",
     .help = "Cycles equipped weapons. The mouse wheel also swaps weapons."},
    {.key = "bind.keyboard.play.l1", .label = "Extension", .kind = RowKind::KeyBinding, .default_value = "R",
     .help = "Triggers your KV's equipped Extension part."},
    {.key = "bind.keyboard.play.r3", .label = "Center camera (also MMB)", .kind = RowKind::KeyBinding,
     .default_value = "C",
     .help = "Resets vertical camera pitch to level. Middle mouse button also centers the camera."},
    {.key = "bind.keyboard.play.select", .label = "Map", .kind = RowKind::KeyBinding, .default_value = "M",
     .help = "Opens and closes the mission map overlay."},
    {.key = "bind.keyboard.play.start", .label = "Pause (also Esc)", .kind = RowKind::KeyBinding,
     .default_value = "ENTER",
     .help = "Pauses a mission or skips dialogue cutscenes. Esc also pauses and resumes."},
    {.key = "bind.keyboard.game.up", .label = "Menu up", .kind = RowKind::KeyBinding, .default_value = "UP ARROW",
     .help = "Moves up in menus (W also moves up unless rebound)."},
    {.key = "bind.keyboard.game.down", .label = "Menu down", .kind = RowKind::KeyBinding,
     .default_value = "DOWN ARROW",
     .help = "Moves down in menus (S also moves down unless rebound)."},
    {.key = "bind.keyboard.game.left", .label = "Menu left", .kind = RowKind::KeyBinding,
     .default_value = "LEFT ARROW",
     .help = "Moves left in menus (A also moves left unless rebound)."},
    {.key = "bind.keyboard.game.right", .label = "Menu right", .kind = RowKind::KeyBinding,
     .default_value = "RIGHT ARROW",
     .help = "Moves right in menus (D also moves right unless rebound)."},
    {.key = "bind.keyboard.game.cross", .label = "Menu confirm (Cross)", .kind = RowKind::KeyBinding,
     .default_value = "X",
     .help = "Confirms in menus (Space also confirms unless rebound)."},
    {.key = "bind.keyboard.game.circle", .label = "Menu back (Circle)", .kind = RowKind::KeyBinding,
     .default_value = "C",
     .help = "Goes back or cancels in menus (Esc also goes back)."},
    {.key = "bind.keyboard.game.square", .label = "Menu Square", .kind = RowKind::KeyBinding, .default_value = "Z",
     .help = "Presses Square in menus."},
    {.key = "bind.keyboard.game.triangle", .label = "Menu Triangle", .kind = RowKind::KeyBinding,
     .default_value = "V",
     .help = "Presses Triangle in menus."},
    {.key = "bind.keyboard.game.l1", .label = "Menu L1", .kind = RowKind::KeyBinding, .default_value = "Q",
     .help = "Presses L1 in menus (switches tabs / rotates KV in Garage)."},
    {.key = "bind.keyboard.game.r1", .label = "Menu R1", .kind = RowKind::KeyBinding, .default_value = "E",
     .help = "Presses R1 in menus (switches tabs / rotates KV in Garage)."},
    {.key = "bind.keyboard.game.l2", .label = "Menu L2", .kind = RowKind::KeyBinding, .default_value = "1",
     .help = "Presses L2 in menus."},
    {.key = "bind.keyboard.game.r2", .label = "Menu R2", .kind = RowKind::KeyBinding, .default_value = "3",
     .help = "Presses R2 in menus."},
    {.key = "bind.keyboard.game.l3", .label = "Menu L3", .kind = RowKind::KeyBinding, .default_value = "NONE",
     .help = "Presses L3 in menus."},
    {.key = "bind.keyboard.game.r3", .label = "Menu R3", .kind = RowKind::KeyBinding, .default_value = "NONE",
     .help = "Presses R3 in menus."},
    {.key = "bind.keyboard.game.start", .label = "Menu Start", .kind = RowKind::KeyBinding, .default_value = "ENTER",
     .help = "Presses Start on the title screen and in menus."},
    {.key = "bind.keyboard.game.select", .label = "Menu Select", .kind = RowKind::KeyBinding,
     .default_value = "BACKSPACE",
     .help = "Presses Select in menus."},
};

// "renderer" is here twice, and the order matters: FindCatalogRow ignores the platforms and
// returns the first, so the row with bit 0 set must stay ahead of the one with platforms 2. Shown
// drops the second, which leaves eight of the nine rows on screen, the same eight in the launcher
// and in the game. Both rows share one stored entry, so a file may hold "d3d11" while the shown
// row has no such value; it is then displayed as that word. Rows that leave platforms out get 0xFF
// and pass.
const CatalogRow kTab5Rows[9] = {
    {.key = "renderer", .label = "Renderer", .kind = RowKind::Choice, .values = kRendererValues,
     .value_labels = kRendererLabels, .value_count = Count(kRendererValues, kRendererLabels), .default_value = "auto",
     .help = "The graphics backend. Automatic tries Vulkan first; Software is slow and only for a GPU that can't run "
            "Vulkan.",
     .platforms = 1},
    {.key = "renderer", .label = "Renderer", .kind = RowKind::Choice, .values = kRendererOtherPlatformValues,
     .value_labels = kRendererOtherPlatformLabels, .value_count = Count(kRendererOtherPlatformValues,
     kRendererOtherPlatformLabels), .default_value = "auto",
     .help = "The graphics backend. Automatic tries Vulkan, then Direct3D 11; Software is slow and a last resort.",
     .platforms = 2},
    {.key = "fps_counter", .label = "FPS counter", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "Shows the pictures a second in a corner. F1 also switches it."},
    {.key = "fps_detail", .label = "FPS detail", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "With the FPS counter on, also shows how busy the CPU threads and GPU are."},
    {.key = "fast_loading", .label = "Fast loading", .kind = RowKind::Choice, .values = kOffOnValues,
     .value_labels = kOffOnLabels, .value_count = Count(kOffOnValues, kOffOnLabels), .default_value = "off",
     .help = "Reads the disc as fast as the PC can instead of at a PS2 drive's speed. Off is the console's timing."},
    {.key = "vu_fast", .label = "VU1 fast mode", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Skips flag work no VU1 program reads. Checked identical across KV2's missions; off is exact and slower."},
    {.key = "native_video", .label = "Native MPEG-2 video", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Decodes FMVs natively to a progressive GPU texture instead of emulating the PS2 IPU and interlaced GS "
            "field uploads. Off falls back to software IPU emulation."},
    {.key = "refresh_lock", .label = "Refresh lock", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Locks the game's frames to the screen's refresh for even motion. Ignored with VRR on."},
    {.key = "update_check", .label = "Check for updates", .kind = RowKind::Choice, .values = kOnOffValues,
     .value_labels = kOnOffLabels, .value_count = Count(kOnOffValues, kOnOffLabels), .default_value = "on",
     .help = "Automatically check GitHub for newer Orvane releases when the launcher opens. You can still check "
            "manually in UPDATES."},
};

// The counts are typed by hand and not checked against the arrays: too high a number reads past
// the end of a table, too low a one hides its last rows from the screens and from FindCatalogRow.
// They add up to 65 rows. The order here is the order of the tabs on screen and of the search by
// key. The tables hold constants alone, so they are ready before any code runs and can be used
// from other files' start-up code.
const CatalogTab kCatalogTabs[kCatalogTabCount] = {
    {"display", "DISPLAY", kTab0Rows, 13},  {"graphics", "GRAPHICS", kTab1Rows, 7},
    {"audio", "AUDIO", kTab2Rows, 1},       {"controls", "CONTROLS", kTab3Rows, 6},
    {"keyboard", "KEYBOARD", kTab4Rows, 29}, {"system", "SYSTEM", kTab5Rows, 9},
};

}  // namespace kv2::ui
