// The prompt art's stroke font (see prompt_art.h): 49 glyphs as polylines in a unit cell, the arcs
// made by Arc, and Text, which fits a line into a box and centres it.
#include <algorithm>
#include <initializer_list>

#include "host/window/prompt_art.h"

namespace zo2zori::prompt_art {
namespace {

// Points joined in order.
Stroke P(std::initializer_list<Point> points) { return Stroke(points); }
// The n + 1 points of an arc.
Stroke A(i32 n, float cx, float cy, float rx, float ry, float from, float to) {
  // Angles are in degrees with y growing downward, so the glyph table counts on 90 pointing down:
  // the arc of U runs from 180 to 0 through the bottom of the cell. When from is larger than to,
  // the arc is traced the other way round.
  return Arc(cx, cy, rx, ry, from, to, n);
}
// Pieces appended into one stroke.
Stroke J(std::initializer_list<Stroke> pieces) {
  Stroke joined;
  // Nothing separates the pieces, so the last point of one is joined to the first of the next by a
  // straight line. Several glyphs draw a visible part of the letter with that joint.
  for (const Stroke& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return joined;
}

}  // namespace

// Each glyph is built anew and returned by value, so Text may move its points in place. In the
// cell, y 0 is the top and 1 the baseline; a few tails reach 1.05. The second member, the advance,
// is the cell's width as a share of the unit width.
Glyph GlyphOf(char c) {
  switch (c) {
    case '\'': return {{P({{0.5f, 0}, {0.5f, 0.3f}})}, 0.3f};
    case '*':
      return {{P({{0.5f, 0.15f}, {0.5f, 0.85f}}), P({{0.2f, 0.32f}, {0.8f, 0.68f}}), P({{0.2f, 0.68f}, {0.8f, 0.32f}})},
              0.8f};
    case '+': return {{P({{0, 0.5f}, {1, 0.5f}}), P({{0.5f, 0.12f}, {0.5f, 0.88f}})}, 0.8f};
    case ',': return {{P({{0.55f, 0.8f}, {0.35f, 1.05f}})}, 0.35f};
    case '-': return {{P({{0.1f, 0.5f}, {0.9f, 0.5f}})}, 0.7f};
    // A stroke of one point instead of a line; the upper dot of ';' is made the same way.
    case '.': return {{P({{0.5f, 0.92f}})}, 0.3f};
    case '/': return {{P({{0.9f, 0}, {0.1f, 1}})}, 0.6f};
    // The same ellipse as the letter O; only the advance tells them apart, 0.75 here against 0.95.
    case '0': return {{A(36, 0.5f, 0.5f, 0.5f, 0.5f, 0, 360)}, 0.75f};
    case '1': return {{P({{0.15f, 0.25f}, {0.6f, 0}, {0.6f, 1}})}, 0.55f};
    // The arc ends near (0.91, 0.40), and the joint from there to (0, 1) is the diagonal of the 2.
    case '2': return {{J({A(24, 0.5f, 0.28f, 0.45f, 0.28f, -165, 25), P({{0, 1}, {1, 1}})})}, 0.8f};
    case '3':
      return {{J({A(24, 0.45f, 0.27f, 0.45f, 0.27f, -160, 90), A(24, 0.45f, 0.75f, 0.47f, 0.25f, -90, 160)})}, 0.8f};
    case '4': return {{P({{0.72f, 1}, {0.72f, 0}, {0, 0.68f}, {1, 0.68f}})}, 0.85f};
    case '5':
      return {{J({P({{0.92f, 0}, {0.15f, 0}, {0.07f, 0.5f}}), A(24, 0.48f, 0.67f, 0.47f, 0.33f, -150, 150)})}, 0.8f};
    case '6':
      // Both arcs share the centre (0.5, 0.68) and the x radius 0.45, so the tall one ends at
      // (0.05, 0.68), exactly on the left edge of the bowl. The 9 does the same from the right
      // edge of its bowl.
      return {{A(24, 0.5f, 0.68f, 0.45f, 0.68f, -60, -180), A(30, 0.5f, 0.68f, 0.45f, 0.32f, 0, 360)}, 0.8f};
    case '7': return {{P({{0, 0}, {1, 0}, {0.35f, 1}})}, 0.8f};
    case '8':
      return {{A(30, 0.5f, 0.26f, 0.4f, 0.26f, 0, 360), A(30, 0.5f, 0.74f, 0.47f, 0.26f, 0, 360)}, 0.8f};
    case '9':
      return {{A(30, 0.5f, 0.32f, 0.45f, 0.32f, 0, 360), A(24, 0.5f, 0.32f, 0.45f, 0.68f, 0, 120)}, 0.8f};
    case ';': return {{P({{0.5f, 0.3f}}), P({{0.5f, 0.8f}, {0.35f, 1.05f}})}, 0.35f};
    case '=': return {{P({{0, 0.33f}, {1, 0.33f}}), P({{0, 0.67f}, {1, 0.67f}})}, 0.8f};
    case 'A': return {{P({{0, 1}, {0.5f, 0}, {1, 1}}), P({{0.22f, 0.62f}, {0.78f, 0.62f}})}, 1.0f};
    case 'B':
      return {{J({P({{0, 1}, {0, 0}, {0.52f, 0}}), A(24, 0.52f, 0.25f, 0.4f, 0.25f, -90, 90), P({{0, 0.5f}})}),
               J({P({{0, 0.5f}, {0.56f, 0.5f}}), A(24, 0.56f, 0.75f, 0.44f, 0.25f, -90, 90), P({{0, 1}})})},
              0.8f};
    // The angle falls from -50 to -310, through the left side, which leaves the gap of 100 degrees
    // on the right.
    case 'C': return {{A(24, 0.55f, 0.5f, 0.5f, 0.5f, -50, -310)}, 0.85f};
    case 'D':
      return {{J({P({{0, 0}, {0, 1}, {0.4f, 1}}), A(24, 0.4f, 0.5f, 0.6f, 0.5f, 90, -90), P({{0, 0}})})}, 0.9f};
    case 'E': return {{P({{1, 0}, {0, 0}, {0, 1}, {1, 1}}), P({{0, 0.5f}, {0.8f, 0.5f}})}, 0.75f};
    case 'F': return {{P({{1, 0}, {0, 0}, {0, 1}}), P({{0, 0.5f}, {0.8f, 0.5f}})}, 0.72f};
    case 'G': return {{J({A(24, 0.5f, 0.5f, 0.5f, 0.5f, -40, -360), P({{0.55f, 0.5f}})})}, 0.9f};
    case 'H': return {{P({{0, 0}, {0, 1}}), P({{1, 0}, {1, 1}}), P({{0, 0.5f}, {1, 0.5f}})}, 0.85f};
    case 'I': return {{P({{0.5f, 0}, {0.5f, 1}}), P({{0.1f, 0}, {0.9f, 0}}), P({{0.1f, 1}, {0.9f, 1}})}, 0.5f};
    case 'J': return {{J({P({{0.85f, 0}, {0.85f, 0.68f}}), A(24, 0.45f, 0.68f, 0.4f, 0.32f, 0, 165)})}, 0.75f};
    case 'K': return {{P({{0, 0}, {0, 1}}), P({{0.95f, 0}, {0, 0.62f}}), P({{0.32f, 0.4f}, {1, 1}})}, 0.82f};
    case 'L': return {{P({{0, 0}, {0, 1}, {0.9f, 1}})}, 0.7f};
    case 'M': return {{P({{0, 1}, {0, 0}, {0.5f, 0.65f}, {1, 0}, {1, 1}})}, 1.05f};
    case 'N': return {{P({{0, 1}, {0, 0}, {1, 1}, {1, 0}})}, 0.88f};
    case 'O': return {{A(36, 0.5f, 0.5f, 0.5f, 0.5f, 0, 360)}, 0.95f};
    case 'P':
      return {{J({P({{0, 1}, {0, 0}, {0.56f, 0}}), A(24, 0.56f, 0.27f, 0.44f, 0.27f, -90, 90), P({{0, 0.54f}})})},
              0.8f};
    case 'Q': return {{A(36, 0.5f, 0.48f, 0.5f, 0.48f, 0, 360), P({{0.6f, 0.65f}, {1, 1.05f}})}, 0.95f};
    case 'R':
      return {{J({P({{0, 1}, {0, 0}, {0.6f, 0}}), A(24, 0.6f, 0.25f, 0.38f, 0.25f, -90, 90), P({{0, 0.5f}})}),
               P({{0.5f, 0.5f}, {1, 1}})},
              0.82f};
    case 'S':
      // The upper arc ends and the lower one starts at (0.5, 0.5), so the two turns meet without a
      // visible joint.
      return {{J({A(24, 0.5f, 0.25f, 0.45f, 0.25f, -20, -270), A(24, 0.5f, 0.75f, 0.48f, 0.25f, -90, 160)})}, 0.8f};
    case 'T': return {{P({{0, 0}, {1, 0}}), P({{0.5f, 0}, {0.5f, 1}})}, 0.85f};
    case 'U': return {{J({P({{0, 0}, {0, 0.62f}}), A(24, 0.5f, 0.62f, 0.5f, 0.38f, 180, 0), P({{1, 0}})})}, 0.85f};
    case 'V': return {{P({{0, 0}, {0.5f, 1}, {1, 0}})}, 1.0f};
    case 'W': return {{P({{0, 0}, {0.25f, 1}, {0.5f, 0.3f}, {0.75f, 1}, {1, 0}})}, 1.25f};
    case 'X': return {{P({{0, 0}, {1, 1}}), P({{1, 0}, {0, 1}})}, 1.0f};
    case 'Y': return {{P({{0, 0}, {0.5f, 0.5f}, {1, 0}}), P({{0.5f, 0.5f}, {0.5f, 1}})}, 1.0f};
    case 'Z': return {{P({{0, 0}, {1, 0}, {0, 1}, {1, 1}})}, 1.0f};
    case '[': return {{P({{0.8f, 0}, {0.3f, 0}, {0.3f, 1}, {0.8f, 1}})}, 0.5f};
    case '\\': return {{P({{0.1f, 0}, {0.9f, 1}})}, 0.6f};
    case ']': return {{P({{0.2f, 0}, {0.7f, 0}, {0.7f, 1}, {0.2f, 1}})}, 0.5f};
    case '`': return {{P({{0.3f, 0}, {0.65f, 0.3f}})}, 0.5f};
    // A space, a small letter or any character not listed draws nothing but still takes half a
    // unit of width.
    default: return {{}, 0.5f};
  }
}

// Measures the whole line first, then draws it letter by letter from the left edge that centres
// it. fill is the letter height as a share of the box height; a weight of 0 or less lets the line
// width follow the letter height.
void Text(Canvas& canvas, const std::string& text, float x0, float y0, float x1, float y1, Colour colour, float fill,
          float weight) {
  // This also keeps text.size() - 1 below from wrapping round to a huge number.
  if (text.empty()) return;
  // The letter height, the unit width and the spacing, then the line's natural width.
  const float h = (y1 - y0) * fill;
  const float u = 0.78f * h;
  const float s = 0.22f * h;
  float natural = 0;
  for (char c : text) natural += GlyphOf(c).advance * u;
  natural += static_cast<float>(text.size() - 1) * s;
  // Shrunk to 0.9 of the box width, never widened.
  const float available = 0.9f * (x1 - x0);
  // With a box 100 wide, 90 is available: a line of 120 gets 0.75, a line of 80 keeps 1. Height,
  // width and spacing all shrink by it, so the letters keep their proportions.
  const float fit = natural > available ? available / natural : 1.0f;
  const float hf = h * fit;
  const float uf = 0.78f * hf;
  const float sf = s * fit;
  const float width = natural * fit;
  // A given weight stays whole until fit drops below about 0.71, then thins: at a fit of 0.5 it is
  // 0.7 of the weight. The derived width has a floor of 0.45 so that tiny letters stay visible.
  const float w = weight > 0 ? std::min(1.4f * fit, 1.0f) * weight : std::max(0.17f * hf, 0.45f);
  float x = (x0 + x1) / 2 - width / 2;
  const float top = (y0 + y1) / 2 - hf / 2 + w / 2;
  for (char c : text) {
    Glyph glyph = GlyphOf(c);
    const float cell = glyph.advance * uf;
    if (!glyph.strokes.empty()) {
      for (Stroke& stroke : glyph.strokes) {
        // The points are the middle of the line, so they are held half a width inside the cell.
        // With a cell of 10 and w of 2, p.x 0 lands at x + 1 and p.x 1 at x + 9, and the line's
        // outer edges touch the cell's.
        for (Point& p : stroke) p = {x + w / 2 + p.x * (cell - w), top + p.y * (hf - w)};
      }
      canvas.Strokes(glyph.strokes, w, colour);
    }
    x += cell + sf;
  }
}

}  // namespace zo2zori::prompt_art
