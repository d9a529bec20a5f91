// Text drawn into the window's own pictures (the overlay, the preparation screen) with the
// stb_easy_font line font: each character a few rectangles on a 12-pixel line, scaled by a whole
// number and filled in one colour, clipped to the picture. Pixels are 0xAARRGGBB words, rows top
// to bottom.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// The text's width in font pixels: the largest sum of character advances over its parts
// separated by line feeds, rounded up.
int TextWidth(const std::string& text);
// Draws the text with its top left at (left, top), each font pixel scale x scale picture pixels.
void DrawText(u32* picture, int width, int height, const std::string& text, int left, int top, int scale,
              u32 colour);

}  // namespace zo2zori
