// The toolkit's shared decorations over the canvas and the text functions: the header strip (a
// glowing title, a section label and a bar between them), the translucent message band, and the
// shoulder-button and face-button badges. Laid out for a 1280 x 720 design; each takes a scale (1
// in the launcher). The backdrop and the tunnel rings are in backdrop.h.
#pragma once

#include <string_view>

#include "game/launcher/canvas.h"

namespace kv2::ui {

// The accent cyan and the panel edge colour the decorations and screens share.
inline constexpr Rgba kAccentCyan{95, 224, 255, 255};
inline constexpr Rgba kPanelEdge{44, 159, 196, 255};

// The title in Orbitron Black at the top left, dark letters with a cyan rim and halo; "ORVANE / "
// and the section (upper-cased) ending at x 1244; a bar from after the title towards the label.
// An empty title draws only the label and the bar.
void DrawHeaderStrip(Canvas& canvas, std::string_view title, std::string_view section, float scale);
// A translucent band with a one-pixel border (orange with alert, else the panel edge) and its text
// on one line, cut with "..." at the right margin. The text is drawn even when the rectangle is
// too small for a fill or border.
void DrawBand(Canvas& canvas, const RectF& rect, std::string_view text, bool alert, float scale);
// An octagonal badge with label centred in it (the settings screen's "L1" and "R1"). label must not
// be null.
void DrawShoulderGlyph(Canvas& canvas, const RectF& rect, const char* label, float scale);
// A round face-button badge of radius r at (cx, cy) with its mark by kind: 'o' a circle, 't' a
// triangle, 'x' a cross; any other kind draws the badge alone.
void DrawFooterGlyph(Canvas& canvas, float cx, float cy, float r, char kind, float scale);

}  // namespace kv2::ui
