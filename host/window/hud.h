// HUD element anchoring on pictures wider than 4:3, and the F10 layout editor. The game draws its
// HUD for a 4:3 picture; on a wider one the game layer compresses each element horizontally and
// pulls it towards the left edge, the right edge or the centre, or leaves it stretched. This module
// decides which, per element: the element's identity, the stored choice ("hud.%06X.%06X.%s"
// settings: caller, slot, cell), the game's default rows, the placement arithmetic, and the
// editor, which lists the elements drawn while it is open, lets the player pick one (Page Up /
// Page Down) and re-anchor it (Home left, Insert centre, End right, Delete stretch, or keypad 4, 5,
// 6, 8), and saves the choice at once. The editor's text goes to the window's overlay and title.
//
// The module knows nothing of the game: the game layer describes its HUD with SetGame, then per
// element it draws asks AnchoringOf, reports Seen and asks Hidden, and calls EditorInput once per
// frame. Everything runs on the EE thread, without locks (the settings store locks itself).
#pragma once

#include <cstddef>

#include "zo2zori/types.h"

namespace zo2zori::hud {

// One HUD element as drawn in one screen cell. slot 0: the element has no slot routine and is
// never anchored, listed or saved.
struct ElementId {
  u32 caller = 0;        // guest address of the HUD routine that drew it
  u32 slot = 0;          // guest address of the element's own routine
  char cell[3] = {'?', '?', 0};  // row T/M/B, column L/C/R, zero

  // Row by "TMB", column by "LCR" (a letter outside after those), then slot, then caller.
  bool operator<(const ElementId& other) const;
};

enum Anchor : u32 {
  kCentre = 0,
  kLeft = 1,
  kRight = 2,
  kStretch = 3,
};

struct Anchoring {
  Anchor anchor = kCentre;
  bool known = false;  // a stored setting or a default row decided it
};

// A default of the game: a whole settings key ("hud.115078.1160E0.TR"), or a prefix ending in '.'
// ("hud.115078.1160E0.") that covers every cell of the element. The last matching row wins.
struct DefaultAnchor {
  const char* key = "";
  Anchor anchor = kCentre;
};

// The game's HUD description, copied by SetGame.
struct Game {
  const DefaultAnchor* default_rows = nullptr;
  size_t default_count = 0;
  float width = 640.0f;   // the HUD coordinate space, divided into thirds for cells
  float height = 448.0f;
  const char* (*element_name)(const ElementId& id) = nullptr;  // the editor list's names; null: none
  bool pausable = false;  // the editor offers P to pause
  const char* game_name = "the game";
};

// Installs the HUD description and forgets every anchoring looked up so far.
void SetGame(const Game& game);
// The stored choice ("left", "right", "centre", "stretch", case-sensitive), else the last default
// row that matches, else centre not known; cached until the next SetGame.
Anchoring AnchoringOf(const ElementId& id);
Anchor AnchorOf(const ElementId& id);
// One x coordinate moved about its fixed point: centre - half_width for left, centre + half_width
// for right, centre otherwise: (x - p) x scale + p; stretch leaves x. PlaceGs is the same on
// integers (GS 12.4 coordinates, centre 0x8000), rounded to the nearest with halves away from 0.
float Place(float x, float centre, float half_width, float scale, Anchor anchor);
i32 PlaceGs(i32 x, i32 centre, i32 half_width, float scale, Anchor anchor);
// The cell of a point of the HUD coordinate space (thirds of the game's width and height).
void CellOf(float x, float y, char* cell);

// The editor's step of one frame (F10 opens it only on a picture wider than 4:3, or closes it).
void EditorInput();
bool EditorOn();
// While the editor is open: the element was drawn now (ids without a slot are ignored).
void Seen(const ElementId& id);
// The editor's selected element blinks: true in every other quarter second while it is open.
bool Hidden(const ElementId& id);

namespace testing {
// The editor's state, for tests.
struct EditorView {
  bool on = false;
  ElementId selected;
  size_t seen = 0;
  bool paused = false;
};
EditorView Editor();
}  // namespace testing

}  // namespace zo2zori::hud
