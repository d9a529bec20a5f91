// The launcher's backdrop and its tunnel rings: a dark blue picture with a soft glow, scan lines
// on every third row, a vignette, six faint perspective rays converging on the vanishing point and
// a one-pixel frame; and fourteen thin hexagonal rings that drift outwards from that point as the
// phase grows. Both are laid out for a 1280 x 720 design and scale to the canvas size.
//
// Each backdrop function keeps the last picture it made (one cache each, created empty on first
// use, kept to the end of the process): a call with the cached size returns it without work, a
// call with another size replaces it. The returned reference stays valid until the next call of
// the same function with another size; callers copy the pixels and draw on their copy. No locks:
// one thread draws at a time.
#pragma once

#include <vector>

#include "game/launcher/canvas.h"
#include "zo2zori/types.h"

namespace kv2::ui {

// The backdrop of width x height pixel words (empty for a size of 0).
const std::vector<u32>& GetSpaceBackdrop(int width, int height);
// The space backdrop with the rings drawn at phase 0 on it: the launcher's picture frozen, for
// the in-game panel.
const std::vector<u32>& GetStaticBackdrop(int width, int height);
// The rings at phase (one whole unit moves each ring into the next one's place; at phase 0 the
// innermost ring is drawn in full, above 0 it fades in as it emerges).
void DrawTunnelRings(Canvas& canvas, float phase);

}  // namespace kv2::ui
