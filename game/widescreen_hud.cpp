// The game's HUD for the layout editor, the remembered anchorings of the rewrite, and the HUD
// texel fixes' helpers (see widescreen_hud.h).
#include "game/widescreen_hud.h"

#include <cstring>

#include "game/guest_calls.h"
#include "game/widescreen.h"
#include "game/widescreen_memory.h"
#include "host/base/reset.h"

namespace kv2 {

namespace g = guest;
using zo2zori::hud::kLeft;
using zo2zori::hud::kRight;

// Describes the game's HUD elements by the address of the routine that draws them and answers, for
// each batch or scissor the GIF rewrite handles, which edge its element belongs to. ApplyHudLayout
// hands the default anchors and the name lookup to the layout editor's side; HudAnchorOf then asks
// that side once per element and cell and remembers the answer. Remembered answers hold only until
// ForgetHudAnchors, which has to follow each change of layout. The last two functions serve the
// texel fixes and share nothing with the anchors.
const std::array<HudSlot, 34> kHudSlots = {{
    {0x115ca8, g::F_00115CA8, "RADAR", "TR", 2},
    {0x1160e0, g::F_001160E0, "AP", "TL", 1},
    {0x1164e0, g::F_001164E0, "ENEMY AP", "TL", 1},
    {0x116908, g::F_00116908, "ENERGY", "ML", 1},
    {0x116e30, g::F_00116E30, "WEAPON", "MR", 2},
    {0x117258, g::F_00117258, "BOOST IND", "ML", 1},
    {0x1173e0, g::F_001173E0, "SUB WEAPON", "MR", 2},
    {0x117d80, g::F_00117D80, "TIMER", "TC", 0},
    {0x118050, g::F_00118050, "HEAT", "BR", 2},
    {0x1182e0, g::F_001182E0, "OVERBOOST", "BC", 0},
    {0x118568, g::F_00118568, "ARENA BAR", "BC", 0},
    {0x119438, g::F_00119438, "STATUS", "BC", 0},
    {0x119780, g::F_00119780, "VS P1", "TC", 0},
    {0x119990, g::F_00119990, "VS P2", "TC", 0},
    {0x119ba8, g::F_00119BA8, "HEAT NUM", "BR", 2},
    {0x11a130, g::F_0011A130, "SPEED", "ML", 1},
    {0x11a498, g::F_0011A498, "ALTITUDE", "TR", 2},
    {0x11aaf8, g::F_0011AAF8, "TARGET AP", "TC", 0},
    {0x11b160, g::F_0011B160, "BL GAUGE", "BL", 1},
    {0x11b5c0, g::F_0011B5C0, "BL INFO", "BL", 1},
    {0x117b30, g::F_00117B30, "EXTENSION", "TR", 2},
    {0x117550, g::F_00117550, "AREA WARN", "TR", 2},
    {0x117938, g::F_00117938, "WARN BOX", "TR", 2},
    {0x11c5c8, g::F_0011C5C8, "BANNER", "MC", 0},
    {0x11c9e0, g::F_0011C9E0, "BANNER", "MC", 0},
    {0x11cea0, g::F_0011CEA0, "BANNER", "MC", 0},
    {0x11d3d0, g::F_0011D3D0, "BANNER", "MC", 0},
    {0x11d838, g::F_0011D838, "START", "MC", 0},
    {0x11dbd8, g::F_0011DBD8, "BANNER", "MC", 0},
    {0x11de08, g::F_0011DE08, "BANNER", "MC", 0},
    {0x11e070, g::F_0011E070, "BANNER", "MC", 0},
    {0x11e308, g::F_0011E308, "BANNER", "MC", 0},
    {0x11e5c0, g::F_0011E5C0, "BANNER", "MC", 0},
    {0x11b7d0, g::F_0011B7D0, "PITCH", "MC", 0},
}};

// Searched after kHudSlots by HudElementName. The array size has to match the rows: a larger one
// would leave zeroed rows at the end, and those match an element whose slot is 0.
const std::array<HudSlot, 13> kVsSlots = {{
    {0x11f8e8, g::F_0011F8E8, "VS RADAR", "TR", 2},
    {0x11fa50, g::F_0011FA50, "VS AP", "TL", 1},
    {0x120358, g::F_00120358, "VS ENERGY", "ML", 1},
    {0x1206c8, g::F_001206C8, "VS WEAPON", "MR", 2},
    {0x120998, g::F_00120998, "VS IND L", "ML", 1},
    {0x120ad0, g::F_00120AD0, "VS SUBWPN", "MR", 2},
    {0x120c38, g::F_00120C38, "VS HEAT", "BR", 2},
    {0x120ed0, g::F_00120ED0, "VS BL", "BL", 1},
    {0x121060, g::F_00121060, "VS EXT", "TR", 2},
    {0x1212a8, g::F_001212A8, "VS WARN", "TR", 2},
    {0x121690, g::F_00121690, "VS WARN2", "TR", 2},
    {0x121888, g::F_00121888, "VS TIMER", "TC", 0},
    {0x121e38, g::F_00121E38, "REPLAY", "TL", 1},
}};

// Each key is the caller and the routine in upper-case hex, with no cell after the last dot. The
// rows agree with the two tables above: a slot ending in 1 is listed as left, one ending in 2 as
// right, and one ending in 0 is absent. Keep them in step when adding an element.
const std::array<zo2zori::hud::DefaultAnchor, 28> kCornerDefaults = {{
    {"hud.115078.1160E0.", kLeft},  {"hud.115078.1164E0.", kLeft},  {"hud.115078.116908.", kLeft},
    {"hud.115078.117258.", kLeft},  {"hud.115078.11A130.", kLeft},  {"hud.115078.11B160.", kLeft},
    {"hud.115078.11B5C0.", kLeft},  {"hud.115078.115CA8.", kRight}, {"hud.115078.116E30.", kRight},
    {"hud.115078.1173E0.", kRight}, {"hud.115078.118050.", kRight}, {"hud.115078.119BA8.", kRight},
    {"hud.115078.11A498.", kRight}, {"hud.115078.117B30.", kRight}, {"hud.115078.117550.", kRight},
    {"hud.115078.117938.", kRight}, {"hud.115250.11FA50.", kLeft},  {"hud.115250.120358.", kLeft},
    {"hud.115250.120998.", kLeft},  {"hud.115250.120ED0.", kLeft},  {"hud.115250.121E38.", kLeft},
    {"hud.115250.11F8E8.", kRight}, {"hud.115250.1206C8.", kRight}, {"hud.115250.120AD0.", kRight},
    {"hud.115250.120C38.", kRight}, {"hud.115250.121060.", kRight}, {"hud.115250.1212A8.", kRight},
    {"hud.115250.121690.", kRight},
}};

// The caller is looked at first, so everything drawn from one of these screens gets that screen's
// name whatever its slot. An unknown element gives an empty string, not null.
const char* HudElementName(const zo2zori::hud::ElementId& id) {
  switch (id.caller) {
    case 0x1030a0: return "PAUSE";
    case 0x107410: return "TITLE";
    case 0x199af8: return "MESSAGE";
    case 0x19ede0: return "SPLASH";
    case 0x232688:
    case 0x232689: return "MENU";
    default: break;
  }
  for (const HudSlot& slot : kHudSlots) {
    if (slot.routine == id.slot) return slot.name;
  }
  for (const HudSlot& slot : kVsSlots) {
    if (slot.routine == id.slot) return slot.name;
  }
  return "";
}

// The setting ApplyHudLayout last applied; the per-frame hook can tell a change by comparing with
// it.
bool g_last_hud_corners = true;
i32 g_hud_clamp_depth = 0;
i32 g_menu_header_text_depth = 0;

namespace {

// The anchorings asked since the last editor step, in an open-addressed table; a new generation
// empties it at once. A frame's HUD has a few dozen elements in a few cells each.
struct RememberedAnchor {
  zo2zori::hud::ElementId id;
  zo2zori::hud::Anchor anchor = zo2zori::hud::kCentre;
  // The entry counts only while this equals g_generation. That starts at 1, so untouched entries,
  // at 0, are empty.
  u32 generation = 0;
};
// The lookup wraps its index with a mask of this size less one, which works only for a power of
// two.
constexpr u32 kRemembered = 512;  // a power of two
constexpr u32 kProbes = 16;
// There is no lock here. The PATH2 filter may run on another thread, but its scope is a menu
// scope, for which the walk does not call HudAnchorOf; keep it so.
RememberedAnchor g_remembered[kRemembered];
u32 g_generation = 1;

// Compares the whole key, cell included, since one element may be anchored differently in
// different cells.
bool SameElement(const zo2zori::hud::ElementId& a, const zo2zori::hud::ElementId& b) {
  return a.slot == b.slot && a.caller == b.caller && a.cell[0] == b.cell[0] && a.cell[1] == b.cell[1];
}

u32 Hash(const zo2zori::hud::ElementId& id) {
  const u32 cell = static_cast<u8>(id.cell[0]) << 8 | static_cast<u8>(id.cell[1]);
  u32 h = id.slot * 0x9E3779B1u ^ id.caller * 0x85EBCA77u ^ cell * 0xC2B2AE3Du;
  // The table index uses only the low bits, so the high ones are folded into them.
  return h ^ h >> 15;
}

void ResetHudLayout() {
  g_last_hud_corners = true;
  g_hud_clamp_depth = 0;
  g_menu_header_text_depth = 0;
  ForgetHudAnchors();
}

const zo2zori::testing::ResetHook kReset("kv2 widescreen hud", 41, ResetHudLayout);

}  // namespace

void ApplyHudLayout() {
  const bool corners = HudCornersEnabled();
  g_last_hud_corners = corners;
  zo2zori::hud::Game game;
  // Without corners no defaults are passed at all, as a null pointer with a count of 0.
  game.default_rows = corners ? kCornerDefaults.data() : nullptr;
  game.default_count = corners ? kCornerDefaults.size() : 0;
  game.width = kGameScreenWidth;
  game.height = kGameScreenHeight;
  game.element_name = HudElementName;
  game.pausable = false;
  game.game_name = "the game";
  zo2zori::hud::SetGame(game);
  // Remembered anchors were worked out from the previous defaults and would keep elements at their
  // old edges.
  ForgetHudAnchors();
}

zo2zori::hud::Anchor HudAnchorOf(const zo2zori::hud::ElementId& id) {
  const u32 h = Hash(id);
  for (u32 probe = 0; probe < kProbes; ++probe) {
    // Looks at up to 16 neighbouring entries, wrapping at the end: a hash ending at 510 tries 510,
    // 511, 0 and so on.
    RememberedAnchor& entry = g_remembered[(h + probe) & (kRemembered - 1)];
    // An entry of an older generation ends the search. Entries are not removed one by one, so
    // within a generation the element cannot lie beyond a free place, and it is stored here.
    if (entry.generation != g_generation) {
      entry = {id, zo2zori::hud::AnchoringOf(id).anchor, g_generation};
      return entry.anchor;
    }
    if (SameElement(entry.id, id)) return entry.anchor;
  }
  // All the probed places belong to other elements. The answer is still right, only worked out
  // again at each call.
  return zo2zori::hud::AnchoringOf(id).anchor;
}

void ForgetHudAnchors() {
  // Raising the number empties the table without touching it. When it wraps to 0, the entries are
  // cleared by hand, or those left from a much earlier generation would count as current again.
  if (++g_generation == 0) {
    for (RememberedAnchor& entry : g_remembered) entry.generation = 0;
    g_generation = 1;
  }
}

// The share of a texture's size that leaves out its last texel: 8 means 256 texels and gives
// 255/256. The argument must be below 32 for the shift to be valid.
float HudSizeFactor(u32 log2_size) {
  const float size = static_cast<float>(1u << log2_size);
  return (size - 1.0f) / size;
}

void FixHudSpriteStPacket(u32 packet) {
  for (const u32 offset : {16u, 20u, 64u, 68u}) {
    float value = 0;
    if (!PeekFloat(packet + offset, &value)) continue;
    // Only values that look like normalised coordinates are scaled, by 255/256, so 1.0 becomes
    // 0.99609375. The packet is changed in place, and a second call on the same data would shrink
    // it again.
    if (value >= 0.0f && value <= 1.01f) PokeFloat(packet + offset, value * 0.99609375f);
  }
}

}  // namespace kv2
