// The prompt art's key symbols, key caps and button badges (see prompt_art.h). Sizes are shares
// of m, the smaller side of the box; a square sub-box of side k is k x m centred on the box, and
// shapes are given as points of such a sub-box (Placed).
#include <algorithm>
#include <string>

#include "host/window/prompt_art.h"

namespace zo2zori::prompt_art {

// Both tables are indexed by button number. Button reads only entries 1, 2 and 8 to 11, since it
// draws 0, 3, 4 to 7 and 12 to 15 by other means.
const char* const kPlayStation[12] = {"SEL", "L3", "R3", "ST", "", "", "", "", "L2", "R2", "L1", "R1"};
const char* const kXbox[12] = {"", "LS", "RS", "", "", "", "", "", "LT", "RT", "LB", "RB"};

namespace {

Colour BaseColour(Tint tint) {
  switch (tint) {
    case kTintDark: return {68, 69, 69};
    case kTintLight: return {180, 180, 180};
    case kTintNearWhite: return {250, 250, 250};
    default: return {255, 255, 255};
  }
}

// Whether the face buttons show their own colours; under the other tints they take the base colour
// like the rest.
bool FaceColours(Tint tint) { return tint == kTintPlain || tint == kTintNearWhite; }

float Side(const Box& b) { return std::min(b.x1 - b.x0, b.y1 - b.y0); }

// A sub-box w x h centred on the box.
Box Centred(const Box& b, float w, float h) {
  // The size is not limited to the box, so a caller that must stay inside has to bound w and h
  // itself.
  const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
  return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

Box Square(const Box& b, float k) {
  const float side = k * Side(b);
  return Centred(b, side, side);
}

// Draws one open line through the unit points. A closed outline has to repeat its first point at
// the end, as the triangle and the Shift arrow do.
void Line(Canvas& c, const Box& b, const std::vector<Point>& unit, float width, Colour colour) {
  c.Strokes({Placed(b, unit)}, width, colour);
}

// The key cap's label text; empty for a symbol or a code without a label ("?" then).
std::string Label(i32 key) {
  // For digits and capital letters the key code equals the ASCII code, so it is the label itself.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  // Keypad digits: 96 gives "0" and 105 gives "9". The function keys below work alike, 112 giving
  // "F1" and 123 "F12".
  if (key >= 96 && key <= 105) return std::string(1, static_cast<char>('0' + key - 96));
  if (key >= 112 && key <= 123) return "F" + std::to_string(key - 111);
  switch (key) {
    case 20: return "CAPS";
    case 33: return "PGUP";
    case 34: return "PGDN";
    case 35: return "END";
    case 36: return "HOME";
    case 45: return "INS";
    case 46: return "DEL";
    case 106: return "*";
    case 107: return "+";
    case 109: return "-";
    case 110: return ".";
    case 111: return "/";
    case 162: case 163: return "CTRL";
    case 164: case 165: return "ALT";
    case 186: return ";";
    case 187: return "=";
    case 188: return ",";
    case 189: return "-";
    case 190: return ".";
    case 191: return "/";
    case 192: return "`";
    case 219: return "[";
    case 220: return "\\";
    case 221: return "]";
    case 222: return "'";
    default: return "?";
  }
}

// Keypad keys share their labels with keys of the main block (107 and 187 aside), for example 111
// and 191 are both "/". KeyCap uses this test to tell them apart with a "NUM" line.
bool Keypad(i32 key) { return (key >= 96 && key <= 107) || (key >= 109 && key <= 111); }

// The face buttons 12-15: the PlayStation shape's colour and the Xbox letter with its colour.
struct Face {
  Colour shape;
  const char* letter;
  Colour letter_colour;
};
// Indexed by button - 12, so the order must stay that of the button bits: triangle, circle, cross,
// square.
constexpr Face kFaces[4] = {
    {{107, 201, 204}, "Y", {245, 215, 90}},   // triangle
    {{255, 141, 166}, "B", {255, 120, 120}},  // circle
    {{169, 197, 255}, "A", {120, 210, 100}},  // cross
    {{250, 164, 251}, "X", {110, 170, 255}},  // square
};

// Takes only buttons 0, 3 and 12 to 15. Any other number would index outside kFaces; Button sorts
// those out before the call.
void XboxBadge(Canvas& c, const Box& box, i32 button, Tint tint, float width) {
  const Colour base = BaseColour(tint);
  if (button == 0) {  // view: two overlapping windows
    const Box sub = Square(box, 0.74f);
    // RoundedOutline wants corners in canvas coordinates, so the two unit corners go through
    // Placed first.
    const std::vector<Point> back = Placed(sub, {{0, 0}, {0.66f, 0.66f}});
    c.RoundedOutline(back[0].x, back[0].y, back[1].x, back[1].y, 0, width, base);
    // The front window is left open: its line starts on the bottom edge of the back one and ends
    // on its right edge, so the corner that would lie inside the back window is not drawn.
    Line(c, sub, {{0.46f, 0.66f}, {0.46f, 0.98f}, {0.98f, 0.98f}, {0.98f, 0.46f}, {0.66f, 0.46f}}, width, base);
  } else if (button == 3) {  // menu: three bars
    const Box sub = Square(box, 0.66f);
    std::vector<Stroke> bars;
    for (float v : {0.2f, 0.5f, 0.8f}) bars.push_back(Placed(sub, {{0.1f, v}, {0.9f, v}}));
    c.Strokes(bars, width, base);
  } else {
    const Face& face = kFaces[button - 12];
    // Y sits one canvas unit lower than the other letters. Both box edges move together, so its
    // size does not change.
    const float down = face.letter[0] == 'Y' ? 1.0f : 0.0f;
    Text(c, face.letter, box.x0, box.y0 + down, box.x1, box.y1 + down, FaceColours(tint) ? face.letter_colour : base,
         0.9f, 1.2f * width);
  }
}

// Has the same limits on button as XboxBadge. The dark tint fills SELECT and START; the four face
// shapes are outlines under every tint.
void PlayStationBadge(Canvas& c, const Box& box, i32 button, Tint tint, float width) {
  const Colour base = BaseColour(tint);
  const bool filled = tint == kTintDark;
  if (button == 0) {  // SELECT: a flat rectangle
    // The tighter of the two limits decides: a box of 40 x 20 gives min(34.4, 24) = 24, so a
    // rectangle of 24 x 14.88.
    const float k = std::min(0.86f * (box.x1 - box.x0), 1.2f * (box.y1 - box.y0));
    const Box r = Centred(box, k, 0.62f * k);
    if (filled) {
      c.RoundedBox(r.x0, r.y0, r.x1, r.y1, 0, base);
    } else {
      c.RoundedOutline(r.x0, r.y0, r.x1, r.y1, 0, width, base);
    }
    return;
  }
  if (button == 3) {  // START: a triangle pointing right
    const Box sub = Square(box, 0.86f);
    const float h = 0.84f * (sub.x1 - sub.x0);
    const float cx = (sub.x0 + sub.x1) / 2, cy = (sub.y0 + sub.y1) / 2;
    // The triangle is shifted right by 0.05 h, since its bulk lies towards its left edge.
    const Box t = {cx - 0.45f * h, cy - h / 2, cx + 0.55f * h, cy + h / 2};
    if (filled) {
      c.Polygon(Placed(t, {{0, 0}, {1, 0.5f}, {0, 1}}), base);
    } else {
      Line(c, t, {{0, 0}, {1, 0.5f}, {0, 1}, {0, 0}}, width, base);
    }
    return;
  }
  const Colour colour = FaceColours(tint) ? kFaces[button - 12].shape : base;
  switch (button) {
    case 12:
      Line(c, Square(box, 0.86f), {{0.5f, 0.06f}, {0.98f, 0.9f}, {0.02f, 0.9f}, {0.5f, 0.06f}}, width, colour);
      break;
    case 13: {
      const Box sub = Square(box, 0.84f);
      const float side = sub.x1 - sub.x0;
      // Half the line width comes off the radius so that the outer edge stays in the sub-box: a
      // side of 20 and a width of 2 give a radius of 9, and the line reaches out to 10.
      c.Ring((sub.x0 + sub.x1) / 2, (sub.y0 + sub.y1) / 2, side / 2 - width / 2, width, colour);
      break;
    }
    case 14: {
      const Box sub = Square(box, 0.8f);
      c.Strokes({Placed(sub, {{0, 0}, {1, 1}}), Placed(sub, {{1, 0}, {0, 1}})}, width, colour);
      break;
    }
    default: {
      const Box sub = Square(box, 0.8f);
      c.RoundedOutline(sub.x0, sub.y0, sub.x1, sub.y1, 0, width, colour);
      break;
    }
  }
}

}  // namespace

void BackspaceMark(Canvas& canvas, const Box& box, Colour colour, float width) {
  const float k = 0.85f * Side(box);
  const Box sub = Centred(box, 1.4f * k, k);
  // The shaft runs to 0.3, a little past the base of the head at 0.35, so no gap shows between
  // them.
  Line(canvas, sub, {{1, 0.5f}, {0.3f, 0.5f}}, width, colour);
  canvas.Polygon(Placed(sub, {{0, 0.5f}, {0.35f, 0.15f}, {0.35f, 0.85f}}), colour);
}

// direction counts quarter turns clockwise from up: 0 up, 1 right, 2 down, 3 left. Larger values
// wrap round, and a negative one counts as up.
void ArrowMark(Canvas& canvas, const Box& box, i32 direction, Colour colour) {
  std::vector<Point> arrow = {{0.5f, 0.1f}, {0.95f, 0.85f}, {0.05f, 0.85f}};
  for (i32 turn = direction > 0 ? direction % 4 : 0; turn > 0; --turn) {
    // One quarter turn about the centre of the cell: the tip (0.5, 0.1) goes to (0.9, 0.5), which
    // points right. The new point is complete before it is assigned, so p.x is still the old value
    // when it is read.
    for (Point& p : arrow) p = {1 - p.y, p.x};
  }
  canvas.Polygon(Placed(Square(box, 0.62f), arrow), colour);
}

void SpaceMark(Canvas& canvas, const Box& box, Colour colour, float width) {
  // Bounded by both sides of the box, so a wide key does not get an overlong bracket and a narrow
  // one is not overrun.
  const float w = std::min(1.1f * (box.y1 - box.y0), 0.86f * (box.x1 - box.x0));
  Line(canvas, Centred(box, w, 0.32f * w), {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, width, colour);
}

// Keys with a symbol of their own return from the switch; the rest fall through to a text label,
// on two lines for the keypad.
void KeyCap(Canvas& canvas, const Box& box, i32 key, Tint tint, float width) {
  const Colour base = BaseColour(tint);
  switch (key) {
    case 8: return BackspaceMark(canvas, box, base, width);
    case 13: {
      const Box sub = Square(box, 0.8f);
      Line(canvas, sub, {{0.85f, 0.1f}, {0.85f, 0.6f}, {0.3f, 0.6f}}, width, base);
      canvas.Polygon(Placed(sub, {{0, 0.6f}, {0.35f, 0.3f}, {0.35f, 0.9f}}), base);
      return;
    }
    case 32: return SpaceMark(canvas, box, base, width);
    // The arrow key codes run left, up, right, down while ArrowMark counts from up, hence 3, 0, 1,
    // 2.
    case 37: return ArrowMark(canvas, box, 3, base);
    case 38: return ArrowMark(canvas, box, 0, base);
    case 39: return ArrowMark(canvas, box, 1, base);
    case 40: return ArrowMark(canvas, box, 2, base);
    case 160:
    case 161:
      // Both Shift keys get the same hollow arrow, closed by its repeated first point and drawn
      // with a thinner line than the other symbols.
      return Line(canvas, Square(box, 0.78f),
                  {{0.5f, 0.02f}, {0.98f, 0.5f}, {0.72f, 0.5f}, {0.72f, 0.98f}, {0.28f, 0.98f}, {0.28f, 0.5f},
                   {0.02f, 0.5f}, {0.5f, 0.02f}},
                  0.8f * width, base);
    default: break;
  }
  const std::string label = Label(key);
  if (Keypad(key)) {
    // The upper 36 percent holds "NUM" and the rest the label: in a cap 50 high that is 18 and 32.
    // The weight of 0 lets Text choose a line width for each size.
    const float split = box.y0 + 0.36f * (box.y1 - box.y0);
    Text(canvas, "NUM", box.x0, box.y0, box.x1, split, base, 0.8f, 0);
    Text(canvas, label, box.x0, split, box.x1, box.y1, base, 0.82f, 0);
    return;
  }
  Text(canvas, label, box.x0, box.y0, box.x1, box.y1, base, tint == kTintLight ? 0.85f : 0.78f, 0);
}

void Button(Canvas& canvas, const Box& box, i32 button, bindings::Style style, Tint tint, float width) {
  // Besides ignoring unknown numbers, this bounds the table lookups below.
  if (button < 0 || button > 15) return;
  const bool xbox = style == bindings::Xbox;
  const Colour base = BaseColour(tint);
  // The direction buttons 4 to 7 are up, right, down, left, the very order ArrowMark counts in.
  if (button >= 4 && button <= 7) return ArrowMark(canvas, box, button - 4, base);
  if (button == 1 || button == 2 || (button >= 8 && button <= 11)) {
    Text(canvas, xbox ? kXbox[button] : kPlayStation[button], box.x0, box.y0, box.x1, box.y1, base, 0.7f, 0);
    return;
  }
  // Only 0, 3 and 12 to 15 are left at this point, which is what both badge functions require.
  if (xbox) return XboxBadge(canvas, box, button, tint, width);
  PlayStationBadge(canvas, box, button, tint, width);
}

}  // namespace zo2zori::prompt_art
