// The window's text on stb_easy_font (see window_text.h).
#include "host/window/window_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace zo2zori {
namespace {

// The font covers the printable ASCII characters only (it indexes its tables by the byte): any
// other byte but the line feed is drawn as '?'.
std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (c != '\n' && (b < 32 || b > 126)) c = '?';
  }
  return out;
}

}  // namespace

int TextWidth(const std::string& text) {
  std::string printable = Printable(text);
  return stb_easy_font_width(printable.data());
}

void DrawText(u32* picture, int width, int height, const std::string& text, int left, int top, int scale,
              u32 colour) {
  std::string printable = Printable(text);
  // At most about 16 rectangles of 64 bytes a character.
  thread_local std::vector<char> quads;
  quads.resize((printable.size() + 1) * 16 * 64);
  const int count = stb_easy_font_print(0, 0, printable.data(), nullptr, quads.data(), static_cast<int>(quads.size()));
  for (int q = 0; q < count; ++q) {
    // Four vertices of 16 bytes each: x, y, z as floats and the colour; the first is the top left,
    // the third the bottom right.
    const float* first = reinterpret_cast<const float*>(quads.data() + q * 64);
    const float* third = reinterpret_cast<const float*>(quads.data() + q * 64 + 32);
    const int x0 = std::max(0, left + static_cast<int>(std::lround(first[0] * scale)));
    const int y0 = std::max(0, top + static_cast<int>(std::lround(first[1] * scale)));
    const int x1 = std::min(width, left + static_cast<int>(std::lround(third[0] * scale)));
    const int y1 = std::min(height, top + static_cast<int>(std::lround(third[1] * scale)));
    if (x0 >= x1) continue;
    for (int y = y0; y < y1; ++y) {
      std::fill(picture + static_cast<size_t>(y) * width + x0, picture + static_cast<size_t>(y) * width + x1, colour);
    }
  }
}

}  // namespace zo2zori
