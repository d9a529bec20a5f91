// The settings screen's drawing: the header, the list panel with the tabs, the rows in view with
// their values, arrows and sliders, the scroll bar and the RESET TAB button, the help panel (with
// the aspect preview on the aspect row), the status band and the footer.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/launcher/decorations.h"
#include "game/launcher/settings_screen.h"
#include "game/launcher/text.h"
#include "game/launcher/ui_strings.h"
#include "host/base/settings.h"

namespace kv2::ui {
namespace {

// One call paints one complete frame. RenderSettingsOnCanvas rebuilds the tab list, brings the
// tab, row and scroll in the caller's state into range, and only then draws, since the helpers
// index the rows with that state without testing it again. One layout gives the panels, the rows
// and the buttons their places. Setting values travel as text: CurrentSettingValue reads one,
// DisplaySettingLabel turns it into what the player sees, and the number slider parses it. Later
// calls paint over earlier ones, so each background comes before its text.
constexpr Rgba kCyan{95, 224, 255, 255};
constexpr Rgba kSteel{44, 159, 196, 255};
constexpr Rgba kPanelFill{14, 52, 66, 148};
constexpr Rgba kPale{214, 236, 245, 255};
constexpr Rgba kLabel{207, 230, 240, 255};
constexpr Rgba kBody{169, 199, 212, 255};

Rgba Sky(u8 alpha) { return {63, 180, 255, alpha}; }
Rgba WithAlpha(Rgba c, u8 alpha) { return {c.r, c.g, c.b, alpha}; }

// A font size: the scaled design size rounded (halves away from zero), at least floor.
int Px(int floor, float size) { return std::max(floor, static_cast<int>(std::lround(size))); }

// Drops the fraction rather than rounding. Positions and sizes are cut separately, so an edge may
// land a pixel short: x 10.6 with width 5.6 gives 10 and 5, ending at 15 and not 16.
int I(float v) { return static_cast<int>(v); }

std::string ToLower(const std::string& text) {
  std::string lower = text;
  // std::tolower is undefined for negative values other than EOF, and a char above 127 may be
  // negative, hence the unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A one-pixel border inside the rectangle.
void Border(Canvas& canvas, int x, int y, int w, int h, Rgba colour) {
  if (w <= 0 || h <= 0) return;
  canvas.FillRect(x, y, w, 1, colour);
  // The size tests paint each border pixel once, so a translucent colour is not laid down twice.
  // The sides skip the rows of the top and bottom lines: h = 5 gives sides of 3 pixels, h = 2
  // gives none.
  if (h > 1) canvas.FillRect(x, y + h - 1, w, 1, colour);
  if (h > 2) {
    canvas.FillRect(x, y + 1, 1, h - 2, colour);
    if (w > 1) canvas.FillRect(x + w - 1, y + 1, 1, h - 2, colour);
  }
}

// The value column's arrows of a row at y: triangles pointing outwards.
void DrawArrows(Canvas& canvas, const SettingsLayout& l, float y, bool selected) {
  const float s = l.scale;
  const float cy = y + l.row_height / 2;
  const Rgba colour = selected ? kAmber : WithAlpha(kAmber, 68);
  // The centres of the two arrow cells, at the ends of the value column. At scale 1 with value_x
  // 0, value_w 290 and arrow_w 34 they are 17 and 273; the tips then lie at 12.05 and 277.95.
  const float left = l.value_x + l.arrow_w / 2;
  const float right = l.value_x + l.value_w - l.arrow_w / 2;
  const Canvas::Pt lp[3] = {{left - 4.95f * s, cy},
                            {left + 4.05f * s, cy - 6.5f * s},
                            {left + 4.05f * s, cy + 6.5f * s}};
  const Canvas::Pt rp[3] = {
      // clang-format off
      {right + 4.95f * s, cy}, {right - 4.05f * s, cy - 6.5f * s}, {right - 4.05f * s, cy + 6.5f * s}};
      // clang-format on
  canvas.FillPolygon(lp, 3, colour);
  canvas.FillPolygon(rp, 3, colour);
}

void DrawNumberValue(Canvas& canvas, const SettingsLayout& l, const CatalogRow& row, const std::string& value, float y,
                     bool selected) {
  const float s = l.scale;
  DrawArrows(canvas, l, y, selected);
  // The track is thinner than the row but at least 6 pixels high, so its border and fill stay
  // visible on a small canvas.
  const float th = std::max(11 * s, 6.0f);
  const int tx = I(l.slider_x0), ty = I(y + (l.row_height - th) / 2);
  const int tw = I(l.slider_x1 - l.slider_x0), thi = I(th);
  canvas.FillRect(tx, ty, tw, thi, {2, 10, 18, 215});
  Border(canvas, tx, ty, tw, thi, selected ? kCyan : kSteel);
  // Reads the leading digits; text without a number counts as 0.
  const long v = std::strtol(value.c_str(), nullptr, 10);
  // The value's share of the range. The divisor is at least 1, so a row with min equal to max does
  // not divide by zero, and the clamp keeps a value outside the range from drawing past the track.
  const float f = std::clamp(static_cast<float>(v - row.min) / static_cast<float>(std::max(row.max - row.min, 1)), 0.0f,
                             1.0f);
  // Two pixels at each end stay free for the border and a gap: with tw 204 and a value of 25 in 0
  // to 100, the fill is 50 of 200 pixels.
  const int fill = static_cast<int>(std::lround(static_cast<float>(tw - 4) * f));
  canvas.FillRect(tx + 2, ty + 2, fill, std::max(thi, 5) - 4, selected ? kCyan : Sky(255));
  // The number gets the room between the slider's end and the right arrow's cell.
  const float box_x = l.slider_x1 + 8 * s;
  DrawTextCentered(canvas, FontId::Orbitron700, Px(9, 13.5f * s), 0.8f * s, DisplaySettingLabel(row, value), box_x, y,
                   l.value_x + l.value_w - l.arrow_w - box_x, l.row_height, kWhite);
}

// The dashes of one side of the preview's outline, counted from its first pixel.
template <typename Plot>
void DashedRun(int length, int dash, int gap, Plot plot) {
  for (int p = 0; p < length; ++p) {
    // Starts with a dash: length 12, dash 5 and gap 3 plot pixels 0 to 4 and 8 to 11, the last
    // dash being cut by the end.
    if (p % (dash + gap) < dash) plot(p);
  }
}

// The aspect row's picture: the chosen shape inside a 16:9 screen.
void DrawAspectPreview(Canvas& canvas, const SettingsLayout& l, const CatalogRow& row, const std::string& value) {
  const float s = l.scale;
  const RectF& hp = l.help_panel;
  const int bx = I(hp.x + 18 * s), by = I(hp.y + 54 * s), bw = I(hp.w - 36 * s), bh = I(148 * s);
  canvas.FillRect(bx, by, bw, bh, {5, 13, 26, 255});
  Border(canvas, bx, by, bw, bh, kSteel);
  float a = 0, b = 0;
  int ix = bx, iy = by, iw = bw, ih = bh;
  // Both numbers must parse and be positive. Otherwise the inner picture keeps the whole box, and
  // no division by a zero height or ratio takes place.
  if (std::sscanf(value.c_str(), "%f:%f", &a, &b) == 2 && a > 0 && b > 0 && bw > 0 && bh > 0) {
    const float ratio = a / b;
    // Fits the shape inside the box. A box narrower than the shape limits the height, any other
    // box limits the width. For "4:3" in a box of 263 x 148, the width becomes 197 and the picture
    // starts 33 pixels in.
    if (static_cast<float>(bw) / static_cast<float>(bh) < ratio) {
      ih = I(static_cast<float>(bw) / ratio);
    } else {
      iw = I(static_cast<float>(bh) * ratio);
    }
    ix = bx + (bw - iw) / 2;
    iy = by + (bh - ih) / 2;
  }
  // The gradient fills only the inside of the one-pixel outline, so a picture 2 pixels high or
  // less gets none.
  const int rows = ih - 2;
  for (int r = 0; r < rows; ++r) {
    // Runs from 0 on the first line to 1 on the last, taking the colour from (14, 42, 70) to (29,
    // 18, 16). A single line uses 0, as rows - 1 would be a zero divisor.
    const float t = rows > 1 ? static_cast<float>(r) / static_cast<float>(rows - 1) : 0.0f;
    const Rgba c{static_cast<u8>(std::lround(14 + 15 * t)), static_cast<u8>(std::lround(42 - 24 * t)),
                 static_cast<u8>(std::lround(70 - 54 * t)), 255};
    canvas.FillRect(ix + 1, iy + 1 + r, iw - 2, 1, c);
  }
  int dash = static_cast<int>(std::lround(5 * s)), gap = static_cast<int>(std::lround(3 * s));
  // The minimums keep the dashes readable, and keep the sum that DashedRun divides by above zero:
  // at scale 0.1 the rounded sizes 1 and 0 become 3 and 2.
  if (dash < 4) dash = 3;
  if (gap < 3) gap = 2;
  if (iw > 0 && ih > 0) {
    // Opposite sides are plotted in the same pass, so their dashes line up. The corners can be
    // plotted by both passes, which does not show because the colour is opaque.
    DashedRun(iw, dash, gap, [&](int p) {
      canvas.FillRect(ix + p, iy, 1, 1, kCyan);
      canvas.FillRect(ix + p, iy + ih - 1, 1, 1, kCyan);
    });
    DashedRun(ih, dash, gap, [&](int p) {
      canvas.FillRect(ix, iy + p, 1, 1, kCyan);
      canvas.FillRect(ix + iw - 1, iy + p, 1, 1, kCyan);
    });
  }
  const int px = Px(8, 9.5f * s);
  const float fbx = static_cast<float>(bx), fbw = static_cast<float>(bw);
  DrawTextCenteredV(canvas, FontId::Orbitron700, px, s, ToUpper(DisplaySettingLabel(row, value)), fbx + 8 * s,
                    static_cast<float>(by) + 1.5f * s, 14 * s, kAmber, fbw - 16 * s);
  const char* screen = "SCREEN 16:9";
  // Measured first because the text is placed by its right end, 8 scaled pixels inside the box.
  const float sw = MeasureText(FontId::Orbitron700, px, s, screen);
  DrawTextCenteredV(canvas, FontId::Orbitron700, px, s, screen, fbx + fbw - 8 * s - sw,
                    static_cast<float>(by + bh) - 15.5f * s, 14 * s, kAmber);
}

// One of the help panel's NOW and DEFAULT lines at y.
void DrawValueLine(Canvas& canvas, float x, float y, float w, float s, const char* name, const std::string& value,
                   Rgba colour) {
  canvas.FillRect(I(x), I(y), I(w), 1, Sky(42));
  const int px = Px(9, 12.5f * s);
  DrawTextCenteredV(canvas, FontId::Rajdhani600, px, 2.2f * s, name, x, y, 28 * s, kMute);
  // The value may take 65% of the line, leaving the rest to the name on the left. The width is
  // measured after the cut, so a shortened value still ends at the right edge.
  const std::string cut = TruncateText(FontId::Orbitron700, px, 0.8f * s, value, 0.65f * w);
  const float vw = MeasureText(FontId::Orbitron700, px, 0.8f * s, cut);
  DrawTextCenteredV(canvas, FontId::Orbitron700, px, 0.8f * s, cut, x + w - vw, y, 28 * s, colour);
}

void DrawHelpPanel(Canvas& canvas, const SettingsLayout& l, const SettingsScreenState& state, const ActiveTab& tab,
                   bool launcher) {
  const float s = l.scale;
  const RectF& hp = l.help_panel;
  canvas.DrawChamferPanel(hp.x, hp.y, hp.w, hp.h, 16 * s, kPanelFill, kSteel, true);
  const int count = static_cast<int>(tab.rows.size());
  const bool on_reset = state.row >= count;
  // Null on the RESET TAB position, where state.row equals the row count and is no valid index.
  // That case returns below before the row is used.
  const CatalogRow* row = on_reset ? nullptr : tab.rows[static_cast<size_t>(state.row)];
  const int title_px = Px(9, 14 * s);
  const std::string title = TruncateText(FontId::Rajdhani700, title_px, 2 * s,
                                         ToUpper(on_reset ? tab.tab->label : row->label), hp.w - 72 * s);
  const float title_w = MeasureText(FontId::Rajdhani700, title_px, 2 * s, title);
  // The box grows with the title up to the panel's inner width. At scale 1 in a panel 300 wide, a
  // title of the full 228 asks for 268 and gets 264.
  canvas.DrawRightSlantBox(hp.x + 18 * s, hp.y + 16 * s, std::min(title_w + 40 * s, hp.w - 36 * s), 26 * s, 13 * s,
                           WithAlpha(kSteel, 95), WithAlpha(kSteel, 70), kSteel);
  DrawTextCenteredV(canvas, FontId::Rajdhani700, title_px, 2 * s, title, hp.x + 30 * s, hp.y + 16 * s, 26 * s, kWhite);

  const float bx = hp.x + 18 * s, bw = hp.w - 36 * s;
  const int body_px = Px(10, 15.5f * s);
  if (on_reset) {
    DrawTextWrapped(canvas, FontId::Rajdhani600, body_px, 21 * s,
                    "RESET TAB puts every " + ToLower(tab.tab->label) + " setting back to its default value.", bx,
                    hp.y + 58 * s, bw, 200 * s, kBody);
    return;
  }
  const std::string value = CurrentSettingValue(*row, launcher);
  float text_top = hp.y + 54 * s;
  if (std::string(row->key) == "aspect") {
    DrawAspectPreview(canvas, l, *row, value);
    // Moves the help text below the preview: its height of 148 and a gap of 14.
    text_top += 162 * s;
  }
  // The lower block hangs from the panel's bottom edge: NOW at 0, DEFAULT at 32, a rule at 64 and
  // the note from 74 to 120, which leaves 12 below it. The help text above gets what remains, at
  // least two lines of 21.
  const float y0 = hp.y + hp.h - 132 * s;
  DrawTextWrapped(canvas, FontId::Rajdhani600, body_px, 21 * s, row->help, bx, text_top, bw,
                  std::max(y0 - text_top - 12 * s, 42 * s), kBody);
  // capture is -1 when nothing waits and the row is 0 or more here, so an idle screen does not
  // match.
  const bool capturing = state.capture == state.row;
  DrawValueLine(canvas, bx, y0, bw, s, "NOW", capturing ? "PRESS A KEY" : ToUpper(DisplaySettingLabel(*row, value)),
                capturing ? kAmber : kWhite);
  DrawValueLine(canvas, bx, y0 + 32 * s, bw, s, "DEFAULT", ToUpper(DisplaySettingLabel(*row, row->default_value)),
                kPale);
  canvas.FillRect(I(bx), I(y0 + 64 * s), I(bw), 1, Sky(42));
  const char* note = nullptr;
  Rgba note_colour = kMute;
  if (row->kind == RowKind::KeyBinding) {
    note = "Press Enter or click the row, then the new key. Esc cancels.";
  } else if (std::string(row->key) == "renderer" || std::string(row->key) == "vu_fast") {
    note = launcher ? "Saved immediately. Applies when you sortie."
                    : "Saved immediately. Applies the next time the game starts.";
    note_colour = kAmber;
  }
  if (note != nullptr) {
    DrawTextWrapped(canvas, FontId::Rajdhani600, Px(9, 14 * s), 18 * s, note, bx, y0 + 74 * s, bw, 46 * s, note_colour);
  }
}

std::string BandText(const SettingsScreenState& state, const ActiveTab& tab, bool* alert) {
  *alert = false;
  const int count = static_cast<int>(tab.rows.size());
  // A live message outranks the other texts, and only it can raise the alert. The last tick
  // counts: with status_until 240 it shows on tick 240 and is gone on 241.
  if (!state.status.empty() && state.tick <= state.status_until) {
    *alert = state.status_is_error;
    return state.status;
  }
  // Must come before the row is looked up, as the RESET TAB position has none.
  if (state.row >= count) return "RESET TAB restores every " + ToLower(tab.tab->label) + " setting to default.";
  const CatalogRow& row = *tab.rows[static_cast<size_t>(state.row)];
  if (state.capture >= 0) {
    // Holds the index inside this tab's rows; count is at least 1 here, because the selected row
    // exists.
    const int capture = std::min(state.capture, count - 1);
    return std::string("Press the key for ") + tab.rows[static_cast<size_t>(capture)]->label + ". Esc cancels.";
  }
  if (row.kind == RowKind::Choice) {
    std::string text = std::string(row.label) + ": ";
    for (int i = 0; i < row.value_count; ++i) text += (i > 0 ? ", " : "") + std::string(row.value_labels[i]);
    return text + ".";
  }
  if (row.kind == RowKind::Number) {
    return std::string(row.label) + ": " + std::to_string(row.min) + " to " + std::to_string(row.max) + row.suffix +
           ".";
  }
  return std::string(row.label) + ": press Enter or click, then the key to use.";
}

void DrawFooter(Canvas& canvas, const SettingsLayout& l) {
  const float s = l.scale;
  const RectF& f = l.footer;
  // The limit of 660 cuts a long path short instead of letting it run on towards the hints, the
  // first of which starts at 912.
  DrawTextCenteredV(canvas, FontId::Rajdhani600, Px(10, 15 * s), 0.6f * s, SavedToText(zo2zori::SettingsPath()), f.x,
                    f.y, f.h, kMute, 660 * s);
  const struct {
    float x;
    char kind;
    const char* word;
  } hints[] = {{912, 't', "DEFAULT"}, {1038, 'x', "SELECT"}, {1152, 'o', "BACK"}};
  for (const auto& hint : hints) {
    // Measured from the canvas's left edge, not from the footer's own x.
    const float x = hint.x * s;
    DrawFooterGlyph(canvas, x + 11 * s, f.y + f.h / 2, 11 * s, hint.kind, s);
    DrawTextCenteredV(canvas, FontId::Orbitron700, Px(9, 13 * s), 1.4f * s, hint.word, x + 30 * s, f.y, f.h, kCyan);
  }
}

}  // namespace

void RenderSettingsOnCanvas(Canvas& canvas, SettingsScreenState& state, bool launcher, SettingsLayout* layout_out) {
  const std::vector<ActiveTab> tabs = BuildSettingsTabs(launcher);
  // Returns before the state is clamped and before layout_out is written, so the caller's layout
  // keeps its old contents.
  if (tabs.empty()) return;
  state.tab = std::clamp(state.tab, 0, static_cast<int>(tabs.size()) - 1);
  const ActiveTab& tab = tabs[static_cast<size_t>(state.tab)];
  const int count = static_cast<int>(tab.rows.size());
  // The upper bound is count and not count - 1, because count stands for the RESET TAB button.
  state.row = std::clamp(state.row, 0, count);
  const SettingsLayout l = ComputeSettingsLayout(canvas.width, canvas.height, tabs);
  const int visible = l.visible_rows;
  // While RESET TAB is selected, the last row stands in for it, which keeps the end of the list in
  // view. With no rows this is -1, hence the separate case below.
  const int selected = std::min(state.row, count - 1);
  if (count == 0) {
    state.scroll = 0;
  } else {
    state.scroll = std::min(state.scroll, selected);
    // Scrolls only as far as needed to show the selection. With 20 rows, 9 in view and scroll 0,
    // selecting row 12 gives scroll 4, so rows 4 to 12 show. The clamp then leaves no blank space
    // after the last row.
    if (selected > state.scroll + visible - 1) state.scroll = selected - visible + 1;
    state.scroll = std::clamp(state.scroll, 0, std::max(count - visible, 0));
  }
  if (layout_out != nullptr) *layout_out = l;
  const float s = l.scale;

  DrawHeaderStrip(canvas, "SYSTEM", "SETTINGS", s);
  canvas.DrawChamferPanel(l.panel.x, l.panel.y, l.panel.w, l.panel.h, 16 * s, kPanelFill, kSteel, true);

  // The tabs between the L1 and R1 badges.
  const int tab_px = Px(9, 13.5f * s);
  DrawShoulderGlyph(canvas, l.prev_tab, "L1", s);
  for (size_t j = 0; j < tabs.size(); ++j) {
    const RectF& r = l.tabs[j];
    const bool on = static_cast<int>(j) == state.tab;
    canvas.DrawSlantBox(r.x, r.y, r.w, r.h, 9 * s, on ? kCyan : Rgba{9, 32, 44, 110}, on ? kCyan : Sky(74), 1.1f);
    DrawTextCentered(canvas, FontId::Orbitron700, tab_px, 1.2f * s, tabs[j].tab->label, r.x + 4 * s, r.y, r.w - 8 * s,
                     r.h, on ? Rgba{2, 16, 24, 255} : kMute);
  }
  DrawShoulderGlyph(canvas, l.next_tab, "R1", s);

  // The rows in view.
  const RectF& list = l.list;
  const int label_px = Px(11, 18.5f * s);
  const int value_px = Px(9, 13.5f * s);
  const float label_x = list.x + 14 * s;
  for (int i = state.scroll; i < std::min(count, state.scroll + visible); ++i) {
    const CatalogRow& row = *tab.rows[static_cast<size_t>(i)];
    const float y = list.y + static_cast<float>(i - state.scroll) * l.row_height;
    const bool sel = i == state.row;
    if (sel) {
      // One pixel shorter than the row, leaving the bottom line to the divider.
      canvas.FillRectGradH(I(list.x), I(y), I(list.w), I(l.row_height - 1), Sky(92), Sky(10));
      canvas.FillRect(I(list.x), I(y + 2), std::max(2, static_cast<int>(std::lround(3 * s))), I(l.row_height - 5),
                      kCyan);
    }
    canvas.FillRect(I(list.x), I(y + l.row_height - 1), I(list.w), 1, Sky(34));
    // The 24 kept free before the value column holds the marker of a changed setting: a gap of 10
    // and a square of 6 at scale 1.
    const std::string label = TruncateText(FontId::Rajdhani600, label_px, 1.2f * s, ToUpper(row.label),
                                           l.value_x - label_x - 24 * s);
    DrawTextCenteredV(canvas, FontId::Rajdhani600, label_px, 1.2f * s, label, label_x, y, l.row_height,
                      sel ? kWhite : kLabel);
    const std::string value = CurrentSettingValue(row, launcher);
    // Compares the stored texts, not the labels, so two spellings of the same number count as
    // different.
    if (value != row.default_value) {
      const int m = std::max(4, static_cast<int>(std::lround(6 * s)));
      const float mx = label_x + MeasureText(FontId::Rajdhani600, label_px, 1.2f * s, label) + 10 * s;
      canvas.FillRect(I(mx), I(y + (l.row_height - static_cast<float>(m)) / 2), m, m, kAmber);
    }
    switch (row.kind) {
      case RowKind::Number:
        DrawNumberValue(canvas, l, row, value, y, sel);
        break;
      case RowKind::Choice:
      case RowKind::Path:
        DrawArrows(canvas, l, y, sel);
        DrawTextCentered(canvas, FontId::Orbitron700, value_px, s, ToUpper(DisplaySettingLabel(row, value)),
                         l.value_x + l.arrow_w + 4 * s, y, l.value_w - 2 * l.arrow_w - 8 * s, l.row_height,
                         sel ? kWhite : kPale);
        break;
      case RowKind::KeyBinding: {
        const bool capturing = state.capture == i;
        const std::string shown = capturing ? "PRESS A KEY" : ToUpper(DisplaySettingLabel(row, value));
        DrawTextCentered(canvas, FontId::Orbitron700, value_px, 1.1f * s, shown, l.value_x + l.arrow_w, y,
                         l.value_w - 2 * l.arrow_w, l.row_height,
                         capturing ? kAmber : shown == "NONE" ? kMute : kWhite);
        break;
      }
    }
  }

  // The scroll bar.
  if (count > visible) {
    const float tx = list.x + list.w + 5 * s, ty = list.y + 2 * s, th = list.h - 4 * s;
    const int tw = std::max(3, static_cast<int>(std::lround(4 * s)));
    canvas.FillRect(I(tx), I(ty), tw, I(th), Sky(36));
    // The thumb's share of the track is the share of rows in view, but never under 26 scaled
    // pixels, so a long list still has a visible thumb.
    const float thumb = std::max(static_cast<float>(visible) * th / static_cast<float>(count), 26 * s);
    // Spreads the scroll over the track left free by the thumb, so the last position ends flush
    // with the track. With 18 rows, 9 in view and a track of 392, the thumb is 196 and scroll 9
    // puts it 196 down.
    const float at =
        ty + static_cast<float>(state.scroll) * (th - thumb) / static_cast<float>(std::max(count - visible, 1));
    canvas.FillRect(I(tx), I(at), tw, I(thumb), kSteel);
  }

  // RESET TAB.
  const bool on_reset = state.row >= count;
  const RectF& rt = l.reset_tab;
  if (on_reset) {
    canvas.DrawSlantBox(rt.x, rt.y, rt.w, rt.h, 10 * s, Sky(145), kAmber, 2.0f);
  } else {
    canvas.DrawSlantBox(rt.x, rt.y, rt.w, rt.h, 10 * s, WithAlpha(kSteel, 78), kSteel, 1.1f);
  }
  DrawTextCentered(canvas, FontId::Orbitron700, Px(9, 13.5f * s), 1.6f * s, "RESET TAB", rt.x, rt.y, rt.w, rt.h,
                   on_reset ? kWhite : kPale);

  DrawHelpPanel(canvas, l, state, tab, launcher);
  bool alert = false;
  const std::string band = BandText(state, tab, &alert);
  DrawBand(canvas, l.band, band, alert, s);
  DrawFooter(canvas, l);
}

}  // namespace kv2::ui
