// HUD element anchoring and the F10 layout editor (see hud.h). The editor's clock is the window's
// monotonic clock (the one its pump uses), its keys are read through host input with the input
// scripts first, and its text is the window's overlay and status.
#include "host/window/hud.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/window/dbc.h"
#include "host/window/window.h"

namespace zo2zori::hud {
namespace {

// Decides where each HUD element is anchored and runs the in-window editor that changes it.
// AnchoringOf resolves an element from the default rows and the settings store, then keeps the
// answer in g_anchors under the same text key the store uses; Place and PlaceGs are plain
// arithmetic on the result. While the editor is on, Seen stamps the drawn elements into
// g_editor.seen_at, and EditorInput then expires old ones, moves the selection, saves a new anchor
// and has ShowStatus rebuild the text. A saved anchor goes to both the store and the cache, so the
// next lookup returns it.
constexpr u64 kExpiryNs = 500000000;  // an element not drawn for more than this leaves the list
constexpr u64 kBlinkNs = 250000000;

// The key groups, each read once per press.
enum Group { kToggle, kNext, kPrevious, kGroupLeft, kGroupCentre, kGroupRight, kGroupStretch, kPause, kGroups };
// The rows must stay in the order of Group, because EditorInput uses one index for both. A 0 means
// the group has no second key.
constexpr int kGroupKeys[kGroups][2] = {
    {0x79, 0},     // F10
    {0x22, 0},     // Page Down
    {0x21, 0},     // Page Up
    {0x24, 0x64},  // Home, keypad 4
    {0x2D, 0x65},  // Insert, keypad 5
    {0x23, 0x66},  // End, keypad 6
    {0x2E, 0x68},  // Delete, keypad 8
    {0x50, 0},     // P
};

// Indexed by Rank, so the words must keep the order of the letters in "TMB", and those of kColumns
// the order of "LCR".
constexpr const char* kRows[3] = {"top", "middle", "bottom"};
constexpr const char* kColumns[3] = {"left", "centre", "right"};

struct Editor {
  bool on = false;
  ElementId selected;
  // The map's order is both the order of the listed lines and the order Page Up and Page Down
  // walk.
  std::map<ElementId, u64> seen_at;  // ns of the window's clock
  bool latches[kGroups] = {};
  // -1 differs from any real size, so nothing counts as listed until ShowStatus stores a count.
  i64 listed_count = -1;
  bool paused = false;
};

Game g_game;
std::map<std::string, Anchoring> g_anchors;
Editor g_editor;

// 0, 1, 2 by the letter's place in the set; 3 outside it.
int Rank(char letter, const char* set) {
  // strchr matches the terminating zero when asked for a zero letter, so that letter is excluded
  // first and ranks as outside the set.
  const char* at = letter != 0 ? std::strchr(set, letter) : nullptr;
  return at != nullptr ? static_cast<int>(at - set) : 3;
}

bool Same(const ElementId& a, const ElementId& b) {
  return a.caller == b.caller && a.slot == b.slot && a.cell[0] == b.cell[0] && a.cell[1] == b.cell[1];
}

std::string KeyOf(const ElementId& id) {
  char key[64];
  // Caller 0x115078, slot 0x1160E0 and cell "TR" give "hud.115078.1160E0.TR". Saved settings are
  // found by this text, so changing the format orphans them.
  std::snprintf(key, sizeof key, "hud.%06X.%06X.%.2s", id.caller, id.slot, id.cell);
  return key;
}

// These words must match the ones AnchoringOf compares with, since EditorInput stores them as the
// setting's value.
const char* Word(Anchor anchor) {
  switch (anchor) {
    case kLeft: return "left";
    case kRight: return "right";
    case kStretch: return "stretch";
    default: return "centre";
  }
}

// "top left" ...; valid until the next call.
const char* CellName(const char* cell) {
  static char name[24];
  const int row = Rank(cell[0], "TMB");
  const int column = Rank(cell[1], "LCR");
  std::snprintf(name, sizeof name, "%s %s", row < 3 ? kRows[row] : "?", column < 3 ? kColumns[column] : "?");
  return name;
}

u64 Now() { return zo2zori::testing::WindowNeighbours().now_ns(); }

// A 16:9 picture gives about 0.75 and passes; a 4:3 one gives about 1 and does not.
bool WiderThan43() { return (4.0f / 3.0f) / PictureAspect() < 1.0f; }

// Leaves the latches alone: the toggle key is still held when this runs, and a cleared latch would
// make it fire again on the next frame.
void ResetSelection() {
  g_editor.paused = false;
  g_editor.seen_at.clear();
  g_editor.selected = ElementId{};
  g_editor.listed_count = -1;
}

void ResetHud() {
  g_game = Game{};
  g_anchors.clear();
  g_editor = Editor{};
}

const zo2zori::testing::ResetHook kReset("hud", 30, ResetHud);

}  // namespace

// With these ranks TL sorts before TR, and TR before ML, so the editor's list reads across the
// screen and then down.
bool ElementId::operator<(const ElementId& other) const {
  const int row = Rank(cell[0], "TMB"), other_row = Rank(other.cell[0], "TMB");
  if (row != other_row) return row < other_row;
  const int column = Rank(cell[1], "LCR"), other_column = Rank(other.cell[1], "LCR");
  if (column != other_column) return column < other_column;
  if (slot != other.slot) return slot < other.slot;
  return caller < other.caller;
}

void SetGame(const Game& game) {
  // Only the struct is copied. The default rows and names it points to are read later, so they
  // must outlive this call.
  g_game = game;
  if (g_game.game_name == nullptr) g_game.game_name = "the game";
  // Cached answers may rest on the previous game's default rows.
  g_anchors.clear();
}

Anchoring AnchoringOf(const ElementId& id) {
  if (id.slot == 0) return {kCentre, false};
  const std::string key = KeyOf(id);
  const auto cached = g_anchors.find(key);
  if (cached != g_anchors.end()) return cached->second;
  Anchoring result;
  // There is no break on a match, so a later row overrides an earlier one. A row ending in '.'
  // matches as a prefix; any other must equal the whole key.
  for (size_t i = 0; i < g_game.default_count && g_game.default_rows != nullptr; ++i) {
    const DefaultAnchor& row = g_game.default_rows[i];
    if (row.key == nullptr) continue;
    const size_t n = std::strlen(row.key);
    const bool prefix = n > 0 && row.key[n - 1] == '.' && key.compare(0, n, row.key) == 0;
    if (key == row.key || prefix) result = {row.anchor, true};
  }
  // A stored word overrides the default row; an empty or unrecognised one leaves the default
  // result standing.
  const std::string stored = Setting(key, "");
  if (stored == "left") {
    result = {kLeft, true};
  } else if (stored == "right") {
    result = {kRight, true};
  } else if (stored == "centre") {
    result = {kCentre, true};
  } else if (stored == "stretch") {
    result = {kStretch, true};
  }
  // Undecided results are cached too, so a setting changed elsewhere is not noticed until SetGame
  // clears the map.
  g_anchors[key] = result;
  return result;
}

Anchor AnchorOf(const ElementId& id) { return AnchoringOf(id).anchor; }

float Place(float x, float centre, float half_width, float scale, Anchor anchor) {
  if (anchor == kStretch) return x;
  // With centre 320, half width 320 and scale 0.75, x = 20 becomes 15 for left (p = 0), 95 for
  // centre (p = 320) and 175 for right (p = 640).
  const float p = anchor == kLeft ? centre - half_width : anchor == kRight ? centre + half_width : centre;
  return (x - p) * scale + p;
}

i32 PlaceGs(i32 x, i32 centre, i32 half_width, float scale, Anchor anchor) {
  if (anchor == kStretch) return x;
  const i32 p = anchor == kLeft ? centre - half_width : anchor == kRight ? centre + half_width : centre;
  const float placed = static_cast<float>(x - p) * scale + static_cast<float>(p);
  return static_cast<i32>(std::lround(placed));
}

void CellOf(float x, float y, char* cell) {
  const float w = g_game.width, h = g_game.height;
  // At the default 640 x 448 the columns split at about 213.3 and 426.7, the rows at about 149.3
  // and 298.7. Points outside the space fall into the nearest outer cell. The buffer needs room
  // for three characters.
  cell[0] = y < h / 3 ? 'T' : y < (2 * h) / 3 ? 'M' : 'B';
  cell[1] = x < w / 3 ? 'L' : x < (2 * w) / 3 ? 'C' : 'R';
  cell[2] = 0;
}

bool EditorOn() { return g_editor.on; }

void Seen(const ElementId& id) {
  if (!g_editor.on || id.slot == 0) return;
  g_editor.seen_at[id] = Now();
}

// Time is cut into 250 ms slices and the odd ones hide: 0 to 249 ms shown, 250 to 499 ms hidden.
bool Hidden(const ElementId& id) { return g_editor.on && Same(id, g_editor.selected) && (Now() / kBlinkNs) % 2 == 1; }

namespace {

// The editor's overlay lines and the window's status text, rebuilt.
void ShowStatus() {
  if (!g_editor.on) {
    SetWindowOverlay({});
    SetWindowStatus("");
    return;
  }
  std::vector<std::string> lines;
  std::string title = "HUD EDITOR  (F10 closes)";
  if (g_game.pausable) {
    title += g_editor.paused ? "   - PAUSED (P resumes)" : std::string("   P pauses ") + g_game.game_name;
  }
  lines.push_back(title);
  lines.push_back("PgUp/PgDn choose   Home left   Insert centre   End right   Delete stretch");
  lines.push_back("");
  // Positions count from 1, so 0 in the status, as in "HUD EDIT 0/5", means the selection is not
  // in the list.
  size_t position = 0, index = 0;
  for (const auto& [id, when] : g_editor.seen_at) {
    ++index;
    const bool selected = Same(id, g_editor.selected);
    if (selected) position = index;
    const char* word = Word(AnchoringOf(id).anchor);
    char line[160];
    if (g_game.element_name != nullptr) {
      const char* name = g_game.element_name(id);
      std::snprintf(line, sizeof line, "%s %-13s %-10s %06X/%06X   %s", selected ? ">" : " ", CellName(id.cell),
                    name != nullptr ? name : "", id.slot, id.caller, word);
    } else {
      std::snprintf(line, sizeof line, "%s %-13s %06X/%06X   %s", selected ? ">" : " ", CellName(id.cell), id.slot,
                    id.caller, word);
    }
    lines.push_back(line);
  }
  if (g_editor.seen_at.empty()) lines.push_back("  (no HUD drawn)");
  // EditorInput compares this with the current size to tell when the list needs rebuilding.
  g_editor.listed_count = static_cast<i64>(g_editor.seen_at.size());
  char status[64];
  std::snprintf(status, sizeof status, "HUD EDIT %zu/%zu", position, g_editor.seen_at.size());
  SetWindowStatus(status);
  SetWindowOverlay(lines);
}

}  // namespace

void EditorInput() {
  // Every group's latch follows its keys each frame, so an action happens once per press.
  const bool readable = WindowFocused() || KeysScripted();
  bool fired[kGroups] = {};
  for (int g = 0; g < kGroups; ++g) {
    bool held = false;
    // Without focus or scripted keys a group reads as released, which also clears its latch.
    for (int key : kGroupKeys[g]) held = held || (readable && key != 0 && HostKeyDown(key));
    fired[g] = held && !g_editor.latches[g];
    g_editor.latches[g] = held;
  }

  // 1. Open or close.
  if (fired[kToggle]) {
    const bool wide = WiderThan43();
    // An open editor closes whatever the picture's shape; a closed one opens only on a wide
    // picture.
    g_editor.on = !g_editor.on && wide;
    ResetSelection();
    std::fprintf(stderr, "[hud] editor %s\n", g_editor.on ? "on" : wide ? "off" : "off (a 4:3 picture)");
    ShowStatus();
  }
  if (!g_editor.on) return;

  // 3. Elements not drawn for more than half a second leave the list.
  const u64 now = Now();
  for (auto it = g_editor.seen_at.begin(); it != g_editor.seen_at.end();) {
    // The first comparison guards the unsigned subtraction, which would wrap for a stamp later
    // than now. An age of exactly 500 ms stays.
    it = now > it->second && now - it->second > kExpiryNs ? g_editor.seen_at.erase(it) : std::next(it);
  }
  if (static_cast<i64>(g_editor.seen_at.size()) != g_editor.listed_count) ShowStatus();

  // 4, 5. The selection moves through the list in its order; next wins over previous.
  std::vector<ElementId> list;
  list.reserve(g_editor.seen_at.size());
  for (const auto& entry : g_editor.seen_at) list.push_back(entry.first);
  if ((fired[kNext] || fired[kPrevious]) && !list.empty()) {
    const size_t n = list.size();
    // n stands for a selection that is not in the list, either none yet or one that has expired.
    // Next then takes the first entry and previous the last.
    size_t at = n;
    for (size_t i = 0; i < n; ++i) {
      if (Same(list[i], g_editor.selected)) at = i;
    }
    size_t chosen;
    if (fired[kNext]) {
      chosen = at < n ? (at + 1) % n : 0;
    } else {
      // Adding n - 1 steps back without going below zero: with 3 entries, 0 becomes 2.
      chosen = at < n ? (at + n - 1) % n : n - 1;
    }
    g_editor.selected = list[chosen];
    ShowStatus();
  }

  // 6, 7. The anchor keys, the last in the order left, centre, right, stretch winning.
  bool anchored = false;
  Anchor chosen = kCentre;
  const std::pair<Group, Anchor> kAnchorGroups[4] = {
      {kGroupLeft, kLeft}, {kGroupCentre, kCentre}, {kGroupRight, kRight}, {kGroupStretch, kStretch}};
  for (const auto& [group, anchor] : kAnchorGroups) {
    if (!fired[group]) continue;
    anchored = true;
    chosen = anchor;
  }
  // The selection survives its entry's expiry, so an element no longer listed can still be
  // anchored. Slot 0 means nothing has been chosen.
  if (anchored && g_editor.selected.slot != 0) {
    const std::string key = KeyOf(g_editor.selected);
    SetSetting(key, Word(chosen));
    // AnchoringOf answers from the cache first, so without this line the old anchor would stay in
    // use.
    g_anchors[key] = {chosen, true};
    std::fprintf(stderr, "[hud] %s anchored %s\n", key.c_str(), Word(chosen));
    ShowStatus();
  }

  // P pauses and resumes, when the game offers it.
  if (g_game.pausable && fired[kPause]) {
    g_editor.paused = !g_editor.paused;
    std::fprintf(stderr, "[hud] %s %s\n", g_game.game_name, g_editor.paused ? "paused" : "resumed");
    ShowStatus();
  }
}

testing::EditorView testing::Editor() {
  return {g_editor.on, g_editor.selected, g_editor.seen_at.size(), g_editor.paused};
}

}  // namespace zo2zori::hud
