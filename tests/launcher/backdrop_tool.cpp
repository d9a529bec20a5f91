// Writes the launcher's backdrop as a 32-bit top-down BMP for backdrop_model.py to read:
//   launcher_backdrop_tool OUT.bmp WIDTH HEIGHT
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/launcher/backdrop.h"

// Exits with 2 for a wrong argument count, 1 when the file can't be opened or fully written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: launcher_backdrop_tool OUT.bmp WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const std::vector<u32>& pixels = kv2::ui::GetSpaceBackdrop(width, height);
  unsigned char header[54] = {'B', 'M'};
  // Stores the value low byte first, whatever the host's byte order: 54 becomes 0x36, 0, 0, 0.
  const auto put = [&](int at, unsigned value) {
    for (int i = 0; i < 4; ++i) header[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(2, 54 + static_cast<unsigned>(pixels.size() * 4));
  put(10, 54);
  put(14, 40);
  put(18, static_cast<unsigned>(width));
  // A negative height marks the rows as top-down, so the pixels need no flipping.
  put(22, static_cast<unsigned>(-height));
  header[26] = 1;
  header[28] = 32;
  put(34, static_cast<unsigned>(pixels.size() * 4));
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  const bool ok = std::fwrite(header, 1, 54, out) == 54 &&
                  std::fwrite(pixels.data(), 4, pixels.size(), out) == pixels.size();
  // fclose stands first so it runs even after a failed write; its final flush can fail too.
  return std::fclose(out) == 0 && ok ? 0 : 1;
}
