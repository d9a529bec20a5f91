// Answers font_reference.py's questions about the text functions and the embedded fonts, one
// request a line on standard input, one answer a line on standard output:
//   metrics FONT PX             -> ascent descent (VerticalMetrics)
//   measure FONT PX SPACING HEX -> MeasureText of the UTF-8 text given in hex
//   dump FONT PATH              -> writes the embedded font's bytes to PATH, answers its size
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "game/launcher/font_data.h"
#include "game/launcher/text.h"

namespace {

std::string FromHex(const std::string& hex) {
  std::string text;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    text.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return text;
}

}  // namespace

int main() {
  using kv2::ui::FontId;
  const unsigned char* data[] = {kv2::ui::kFontOrbitron700, kv2::ui::kFontOrbitron900, kv2::ui::kFontRajdhani600,
                                 kv2::ui::kFontRajdhani700};
  const std::size_t sizes[] = {kv2::ui::kFontOrbitron700Size, kv2::ui::kFontOrbitron900Size,
                               kv2::ui::kFontRajdhani600Size, kv2::ui::kFontRajdhani700Size};
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    std::string request;
    int font = 0;
    in >> request >> font;
    if (font < 0 || font > 3) {
      std::printf("error font %d\n", font);
      continue;
    }
    const FontId id = static_cast<FontId>(font);
    if (request == "metrics") {
      int px = 0;
      in >> px;
      float ascent = 0, descent = 0;
      kv2::ui::VerticalMetrics(id, px, &ascent, &descent);
      std::printf("%.9g %.9g\n", ascent, descent);
    } else if (request == "measure") {
      int px = 0;
      float spacing = 0;
      std::string hex;
      in >> px >> spacing >> hex;
      std::printf("%.9g\n", kv2::ui::MeasureText(id, px, spacing, FromHex(hex)));
    } else if (request == "dump") {
      std::string path;
      in >> path;
      std::FILE* out = std::fopen(path.c_str(), "wb");
      const bool ok = out != nullptr && std::fwrite(data[font], 1, sizes[font], out) == sizes[font];
      if (out != nullptr) std::fclose(out);
      if (ok) {
        std::printf("%zu\n", sizes[font]);
      } else {
        std::printf("error writing %s\n", path.c_str());
      }
    } else {
      std::printf("error request %s\n", request.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
