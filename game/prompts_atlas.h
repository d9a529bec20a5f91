// The art of the button prompts: the replacement of the game's prompt texture, drawn on the host at
// 8 times the texture's resolution. Its design space is 64 x 64 units in a 4 x 4 grid of 16-unit
// cells: row 0 the face buttons in the order CROSS, CIRCLE, TRIANGLE, SQUARE, row 1 the shoulder
// buttons L1, L2, R1, R2, row 2 the directions up, down, left, right; row 3 stays transparent.
// Xbox and Switch draw their own discs, badges and arrows; the keyboard draws a key cap of the menu
// table's key for each of the twelve buttons.
//
// Drawing keeps no state: one thread draws one atlas at a time.
#pragma once

#include <vector>

#include "game/prompts.h"
#include "host/window/prompt_art.h"
#include "zo2zori/types.h"

namespace kv2 {

inline constexpr int kAtlasScale = 8;
inline constexpr int kAtlasSize = 512;  // pixels each way

// The 512 x 512 RGBA pixels of the replacement for the Xbox, Switch or keyboard style (alpha 128
// is opaque); the PlayStation style (the game's own art) draws an empty atlas.
std::vector<u32> RenderButtonAtlasPixels(PromptStyle style, const zo2zori::bindings::Table& menu_keys);

// A disc centred in the box, of half the box's smaller side: the rim colour at that radius, then
// the fill 0.85 units inside it (at least 1 unit); anti-aliased by the pixel centre's distance.
void DrawCircleDisc(zo2zori::prompt_art::Canvas& canvas, const zo2zori::prompt_art::Box& box,
                    zo2zori::prompt_art::Colour rim, zo2zori::prompt_art::Colour fill);
// A shoulder button's badge with its text: a bumper, or a trigger (squarer, lighter rim).
void DrawShoulderBadge(zo2zori::prompt_art::Canvas& canvas, const zo2zori::prompt_art::Box& box, const char* text,
                       bool trigger);

}  // namespace kv2
