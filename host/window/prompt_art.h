// Prompt art: the button prompts, key caps and controller badges the program draws itself. A
// small floating-point RGBA canvas with a resolution scale and four anti-aliased primitives
// (polylines, convex polygons, rounded boxes, box outlines) and its conversion to the GS's 32-bit
// texels (prompt_art.cpp); a built-in stroke font of 49 glyphs and text fitted and centred in a
// box (prompt_art_font.cpp); the key symbols, the key cap of any Windows virtual-key code and the
// badge of any PS2 pad button in the PlayStation or the Xbox style (prompt_art_keys.cpp).
//
// Coordinates are canvas units, y growing downwards; a pixel (x, y) is sampled at the point
// ((x + 0.5) / scale, (y + 0.5) / scale). Every primitive touches only its pixel window, so
// whatever lies outside the canvas is clipped. Nothing here keeps static state: one thread draws
// into one canvas at a time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/window/bindings.h"
#include "zo2zori/types.h"

namespace zo2zori::prompt_art {

struct Point {
  float x = 0;
  float y = 0;
};

// The top-left corner, then the bottom-right corner.
struct Box {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
};

// 0..255 per channel; the coverage of a shape gives the alpha.
struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
};

// The base colour of key caps and badges: 0 and 1 white, 2 dark grey (68, 69, 69), 3 light grey
// (180, 180, 180), 4 near white (250, 250, 250), any other value white. 0 and 4 also give the
// face buttons their own colours, 2 fills the PlayStation SELECT and START badges, 3 writes key
// cap labels larger.
enum Tint : int {
  kTintPlain = 0,
  kTintWhite = 1,
  kTintDark = 2,
  kTintLight = 3,
  kTintNearWhite = 4,
};

using Stroke = std::vector<Point>;

struct Canvas {
  i32 scale = 1;   // pixels per canvas unit
  i32 width = 0;   // pixels
  i32 height = 0;
  // width x height entries, row-major: red, green and blue premultiplied by the coverage
  // (0..255 x coverage), then the coverage (0..1). The caller makes it all zeros (transparent).
  std::vector<std::array<float, 4>> pixels;

  // Polylines with round ends and joins, width units wide; a stroke of one point is a round dot,
  // an empty one draws nothing. A stroke is closed only when its last point repeats its first.
  void Strokes(const std::vector<Stroke>& strokes, float width, Colour colour);
  // A convex polygon, either winding (a concave list fills the intersection of its edges'
  // half-planes).
  void Polygon(const std::vector<Point>& points, Colour colour);
  void RoundedBox(float x0, float y0, float x1, float y1, float radius, Colour colour);
  // A line width units wide whose outer edge lies on the box.
  void RoundedOutline(float x0, float y0, float x1, float y1, float radius, float width, Colour colour);
  // A circle line width units wide around the centre line of that radius (the PlayStation
  // circle badge).
  void Ring(float cx, float cy, float radius, float width, Colour colour);
  // width x height words red | green << 8 | blue << 16 | alpha << 24, row-major: the colour
  // un-premultiplied, alpha 128 for full coverage (the GS's opaque texel), 0 for none.
  std::vector<u32> Pixels() const;
};

// segments + 1 points of the ellipse arc from start to end (degrees; growing angles run clockwise
// on the screen). segments must be at least 1.
std::vector<Point> Arc(float cx, float cy, float rx, float ry, float start, float end, i32 segments);
// Points of a unit box (0..1) mapped into the box.
std::vector<Point> Placed(const Box& box, const std::vector<Point>& points);

// ---- the stroke font (prompt_art_font.cpp) ----

// Strokes in glyph coordinates: x 0 (the cell's left edge) to 1 (its right edge), y 0 (the top of
// a capital) to 1 (the baseline), a few points to 1.05. advance: the cell's width in unit widths.
struct Glyph {
  std::vector<Stroke> strokes;
  float advance = 0.5f;
};
// The glyph of a byte, built afresh: ' * + , - . / 0-9 ; = A-Z [ \ ] `; every other byte (the
// space, lower case ...) is blank, 0.5 wide.
Glyph GlyphOf(char c);
// Draws the text on one line centred in the box: fill is the share of the box height the letters
// take, shrunk (never widened) to fit 0.9 of the box width; weight the stroke width in units, 0
// or less for one that follows the letter height.
void Text(Canvas& canvas, const std::string& text, float x0, float y0, float x1, float y1, Colour colour, float fill,
          float weight);

// ---- key caps and badges (prompt_art_keys.cpp) ----

// Labels of the pad buttons 0-11 (12-15 are shapes or letters): PlayStation "SEL" "L3" "R3" "ST"
// "" "" "" "" "L2" "R2" "L1" "R1"; Xbox "" "LS" "RS" "" "" "" "" "" "LT" "RT" "LB" "RB".
extern const char* const kPlayStation[12];
extern const char* const kXbox[12];

// The Backspace arrow, the arrow key (0 up, 1 right, 2 down, 3 left, each further value a
// further quarter turn clockwise, 0 or less up) and the Space bracket, in the box.
void BackspaceMark(Canvas& canvas, const Box& box, Colour colour, float width);
void ArrowMark(Canvas& canvas, const Box& box, i32 direction, Colour colour);
void SpaceMark(Canvas& canvas, const Box& box, Colour colour, float width);
// The symbol or label of a key cap (not its frame) for a Windows virtual-key code; a code without
// a label draws "?" (Tab and Escape too).
void KeyCap(Canvas& canvas, const Box& box, i32 key, Tint tint, float width);
// The whole badge of a pad button 0-15 (the pad word's bit); any other number draws nothing.
void Button(Canvas& canvas, const Box& box, i32 button, bindings::Style style, Tint tint, float width);

}  // namespace zo2zori::prompt_art
