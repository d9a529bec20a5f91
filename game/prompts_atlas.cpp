// The button prompt atlases of the Xbox, Switch and keyboard styles (see prompts_atlas.h).
#include "game/prompts_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv2 {

namespace {

using zo2zori::prompt_art::Box;
using zo2zori::prompt_art::Canvas;
using zo2zori::prompt_art::Colour;

// Pad bits of the menu table.
constexpr int kSlotUp = 4, kSlotRight = 5, kSlotDown = 6, kSlotLeft = 7, kSlotL2 = 8, kSlotR2 = 9, kSlotL1 = 10,
              kSlotR1 = 11, kSlotTriangle = 12, kSlotCircle = 13, kSlotCross = 14, kSlotSquare = 15;

// Codes with a special drawing in KeyboardAtlas, plus Space, which is searched for to decide what
// an unbound CROSS shows.
constexpr int kKeyBackspace = 8, kKeyTab = 9, kKeyEscape = 27, kKeySpace = 32;

constexpr Colour kLabel{250, 252, 255};

// Positive margins shrink the box. Boxes are in atlas units, 16 to a cell, and canvas.scale turns
// them into pixels.
Box Inset(const Box& b, float left, float top, float right, float bottom) {
  return {b.x0 + left, b.y0 + top, b.x1 - right, b.y1 - bottom};
}
Box Inset(const Box& b, float all) { return Inset(b, all, all, all, all); }

void Text(Canvas& canvas, const char* text, const Box& b, Colour colour, float fill, float weight) {
  zo2zori::prompt_art::Text(canvas, text, b.x0, b.y0, b.x1, b.y1, colour, fill, weight);
}

void RoundedBox(Canvas& canvas, const Box& b, float radius, Colour colour) {
  canvas.RoundedBox(b.x0, b.y0, b.x1, b.y1, radius, colour);
}

// One filled circle, blended over the pixels with its coverage (premultiplied).
void Disc(Canvas& canvas, const Box& box, float cx, float cy, float radius, Colour colour) {
  // The loop covers the box in pixels plus one pixel on each side for the soft edge, clamped to
  // the canvas so that the index below stays in range.
  const float scale = static_cast<float>(canvas.scale);
  const int x_begin = std::max(0, static_cast<int>(std::floor(box.x0 * scale)) - 1);
  const int y_begin = std::max(0, static_cast<int>(std::floor(box.y0 * scale)) - 1);
  const int x_end = std::min(canvas.width, static_cast<int>(std::ceil(box.x1 * scale)) + 1);
  const int y_end = std::min(canvas.height, static_cast<int>(std::ceil(box.y1 * scale)) + 1);
  for (int y = y_begin; y < y_end; ++y) {
    // Distances are measured from the pixel's centre, hence the half, and converted back to atlas
    // units.
    const float dy = (static_cast<float>(y) + 0.5f) / scale - cy;
    for (int x = x_begin; x < x_end; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / scale - cx;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Gives an edge one pixel wide: coverage is 1 from half a pixel inside the radius, 0.5 on it
      // and 0 from half a pixel outside.
      const float coverage = std::min(1.0f, 0.5f - (d - radius) * scale);
      if (!(coverage > 0.0f)) continue;
      std::array<float, 4>& p = canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) +
                                              static_cast<size_t>(x)];
      // Colour channels run to 255 and alpha to 1. A channel of 200 at coverage 0.25 over an empty
      // pixel stores 50 with alpha 0.25; over a filled one, 0.75 of the old value is added.
      const float keep = 1.0f - coverage;
      p[0] = colour.r * coverage + p[0] * keep;
      p[1] = colour.g * coverage + p[1] * keep;
      p[2] = colour.b * coverage + p[2] * keep;
      p[3] = coverage + p[3] * keep;
    }
  }
}

// Cell 2 of row 1 with inset 0.85 spans x 32.85 to 47.15 and y 16.85 to 31.15.
Box CellBox(int cell, int row, float inset) {
  const float x = 16.0f * static_cast<float>(cell), y = 16.0f * static_cast<float>(row);
  return {x + inset, y + inset, x + 16.0f - inset, y + 16.0f - inset};
}

struct FaceLetter {
  const char* text;
  Colour colour;
};

// Treats a style other than Xbox as Switch, so the caller must pass one of the two. The cells keep
// the same button order as KeyboardAtlas, because the game picks its icons by position in the
// texture.
void ControllerAtlas(Canvas& canvas, PromptStyle style) {
  const bool xbox = style == kPromptXbox;
  // Row 0: the face buttons CROSS, CIRCLE, TRIANGLE, SQUARE.
  const Colour rim = xbox ? Colour{126, 132, 140} : Colour{194, 200, 210};
  const Colour fill = xbox ? Colour{36, 40, 46} : Colour{40, 44, 52};
  const std::array<FaceLetter, 4> xbox_letters = {
      {{"A", {92, 224, 96}}, {"B", {248, 92, 92}}, {"Y", {248, 214, 72}}, {"X", {88, 170, 255}}}};
  const Colour white{250, 252, 255};
  // Ordered by the game's buttons like the Xbox letters, so CROSS shows B and CIRCLE shows A,
  // matching KeyAssignLabels.
  const std::array<FaceLetter, 4> switch_letters = {{{"B", white}, {"A", white}, {"X", white}, {"Y", white}}};
  for (int c = 0; c < 4; ++c) {
    const float x = 16.0f * static_cast<float>(c);
    DrawCircleDisc(canvas, {x + 0.75f, 0.75f, x + 15.25f, 15.25f}, rim, fill);
    const FaceLetter& letter = xbox ? xbox_letters[c] : switch_letters[c];
    // The letter's box is 10.5 units square and sits 0.1 below the disc's centre.
    Text(canvas, letter.text, {x + 2.75f, 2.85f, x + 13.25f, 13.35f}, letter.colour, 0.82f, 1.12f);
  }
  // Row 1: L1, L2, R1, R2; the second and fourth are triggers.
  const std::array<const char*, 4> shoulders =
      xbox ? std::array<const char*, 4>{"LB", "LT", "RB", "RT"} : std::array<const char*, 4>{"L", "ZL", "R", "ZR"};
  // The order L1, L2, R1, R2 differs from the key-assignment labels, which run L1, R1, L2, R2; do
  // not copy one list to the other.
  for (int c = 0; c < 4; ++c) {
    const float x = 16.0f * static_cast<float>(c);
    DrawShoulderBadge(canvas, {x + 0.75f, 16.75f, x + 15.25f, 31.25f}, shoulders[c], c == 1 || c == 3);
  }
  // Row 2: up, down, left, right, an outer arrow and an inner one.
  const std::array<int, 4> directions = {0, 2, 3, 1};
  for (int c = 0; c < 4; ++c) {
    const float x = 16.0f * static_cast<float>(c);
    // The light arrow is drawn first and the smaller dark one over it, both centred in the cell,
    // which leaves a light outline.
    zo2zori::prompt_art::ArrowMark(canvas, {x + 1.33f, 33.33f, x + 14.67f, 46.67f}, directions[c], {160, 166, 174});
    zo2zori::prompt_art::ArrowMark(canvas, {x + 3.07f, 35.07f, x + 12.93f, 44.93f}, directions[c], {72, 76, 84});
  }
}

// Ties a cell of the atlas grid to the pad slot whose bound key is drawn there.
struct Cap {
  int cell, row, slot;
};

void KeyboardAtlas(Canvas& canvas, const zo2zori::bindings::Table& keys) {
  const std::array<Cap, 12> caps = {{{0, 0, kSlotCross},
                                     {1, 0, kSlotCircle},
                                     {2, 0, kSlotTriangle},
                                     {3, 0, kSlotSquare},
                                     {0, 1, kSlotL1},
                                     {1, 1, kSlotL2},
                                     {2, 1, kSlotR1},
                                     {3, 1, kSlotR2},
                                     {0, 2, kSlotUp},
                                     {1, 2, kSlotDown},
                                     {2, 2, kSlotLeft},
                                     {3, 2, kSlotRight}}};
  // The same rule as in KeyAssignLabels, so the icons and the key-assignment screen agree about an
  // unbound CROSS.
  const bool space_bound = std::find(keys.begin(), keys.end(), kKeySpace) != keys.end();
  for (const Cap& cap : caps) {
    const Box b = CellBox(cap.cell, cap.row, 0.85f);
    // Three boxes are stacked from back to front. The second stops 0.85 short of the bottom, so a
    // darker strip remains as the key's front edge, and the dark face on top leaves a light
    // border.
    RoundedBox(canvas, b, 2.2f, {92, 98, 110});
    RoundedBox(canvas, Inset(b, 0, 0, 0, 0.85f), 2.0f, {168, 176, 188});
    RoundedBox(canvas, Inset(b, 0.78f, 0.72f, 0.78f, 1.62f), 1.25f, {38, 42, 50});
    // The larger bottom margin keeps the label on the face, above the front edge.
    const Box label = Inset(b, 1.3f, 1.2f, 1.3f, 2.05f);
    const int code = keys[cap.slot];
    // 0 means no key is bound. CROSS then shows the space mark if Space is free, CIRCLE shows ESC
    // and other slots a dash; the continue keeps code 0 away from the key drawing.
    if (code == 0) {
      if (cap.slot == kSlotCross && !space_bound) {
        zo2zori::prompt_art::SpaceMark(canvas, label, kLabel, 1.05f);
      } else if (cap.slot == kSlotCircle) {
        Text(canvas, "ESC", label, kLabel, 0.68f, 0.95f);
      } else {
        Text(canvas, "-", label, kLabel, 0.7f, 1.05f);
      }
      continue;
    }
    switch (code) {
      case kKeyBackspace:
        zo2zori::prompt_art::BackspaceMark(canvas, Inset(label, 1.2f, 1.0f, 1.2f, 1.0f), kLabel, 1.05f);
        break;
      case kKeyTab: Text(canvas, "TAB", label, kLabel, 0.68f, 0.95f); break;
      case kKeyEscape: Text(canvas, "ESC", label, kLabel, 0.68f, 0.95f); break;
      // Other keys, a bound Space among them, are left to the shared key-cap drawing.
      default: zo2zori::prompt_art::KeyCap(canvas, label, code, zo2zori::prompt_art::kTintNearWhite, 1.05f); break;
    }
  }
}

}  // namespace

// The shorter side sets the radius, so the circle fits a box that is not square. The fill covers
// the middle of the rim and leaves a ring: a 14.5-unit box gives a rim of radius 7.25 and a fill
// of 6.4.
void DrawCircleDisc(Canvas& canvas, const Box& box, Colour rim, Colour fill) {
  const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) / 2;
  Disc(canvas, box, cx, cy, radius, rim);
  Disc(canvas, box, cx, cy, std::max(radius - 0.85f, 1.0f), fill);
}

void DrawShoulderBadge(Canvas& canvas, const Box& box, const char* text, bool trigger) {
  // Triggers come out taller and slightly narrower than bumpers: a 14.5-unit box becomes 13.9 by
  // 14 for a trigger and 14.4 by 11.9 for a bumper.
  const Box outer = trigger ? Inset(box, 0.3f, 0.25f, 0.3f, 0.25f) : Inset(box, 0.05f, 1.3f, 0.05f, 1.3f);
  const float radius = trigger ? 2.3f : 2.6f;
  const Colour rim = trigger ? Colour{184, 192, 204} : Colour{168, 176, 186};
  const Colour face = trigger ? Colour{36, 40, 48} : Colour{44, 48, 56};
  RoundedBox(canvas, outer, radius, rim);
  // The face's radius shrinks nearly as much as its box, 2.3 to 1.55 for a trigger, so the rim
  // keeps an even width round the corners.
  RoundedBox(canvas, Inset(outer, 0.78f), std::max(radius - 0.75f, 0.7f), face);
  Text(canvas, text, Inset(outer, 1.15f), {246, 248, 252}, 0.74f, 0.88f);
}

std::vector<u32> RenderButtonAtlasPixels(PromptStyle style, const zo2zori::bindings::Table& menu_keys) {
  // Scale, size and pixels must be set before drawing, since Disc divides by the scale and indexes
  // pixels by the width.
  Canvas canvas;
  canvas.scale = kAtlasScale;
  canvas.width = kAtlasSize;
  canvas.height = kAtlasSize;
  canvas.pixels.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, {0, 0, 0, 0});
  // PlayStation matches neither test and returns the canvas still fully transparent. The key table
  // affects only the keyboard style.
  if (style == kPromptXbox || style == kPromptSwitch) ControllerAtlas(canvas, style);
  if (style == kPromptKeyboard) KeyboardAtlas(canvas, menu_keys);
  return canvas.Pixels();
}

}  // namespace kv2
