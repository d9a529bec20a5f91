// Writes the two pictures gs_bmp_check.py opens with PIL and ImageMagick: a 640x448 CT32
// gradient and a CT16 pattern of 0x7FFF and pure red squares, each drawn into GS memory, read
// out through the display circuit and written as BMP, as the GS's own screenshot does.
//
//   gs_bmp_sample FOLDER     writes FOLDER/ct32.bmp and FOLDER/ct16.bmp; exit 1 on failure
#include <cstdio>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"

using namespace zo2zori::gs;

namespace {

// The gradient: red follows x, green falls with y, blue is fixed, alpha 0x80.
u32 Gradient(u32 x, u32 y) { return (x & 0xFF) | (255 - (y & 0xFF)) << 8 | 0x33u << 16 | 0x80u << 24; }
// 8x8 squares, white (0x7FFF) where x / 8 + y / 8 is even, red (0x001F) elsewhere.
u32 Pattern(u32 x, u32 y) { return ((x / 8 + y / 8) & 1) ? 0x001F : 0x7FFF; }

bool Write(const std::string& path, u32 psm, u32 (*pixel)(u32, u32)) {
  Memory memory;
  const u32 fbp = 70, fbw = 10;
  std::vector<u32> row(640);
  for (u32 y = 0; y < 448; ++y) {
    for (u32 x = 0; x < 640; ++x) row[x] = pixel(x, y);
    memory.WriteRun(fbp * 32, fbw, 0, y, psm, row.data(), 640);
  }
  DisplayRegisters regs;
  regs.pmode = 1;
  regs.dispfb1 = fbp | fbw << 9 | psm << 15;
  regs.display1 = u64{639} << 32 | u64{447} << 44;
  PictureSource source;
  if (!ChoosePicture(regs, &source)) return false;
  std::vector<u32> pixels;
  ReadPicture(memory, source, &pixels);
  return WriteBmpFile(path, pixels.data(), source.width, source.height);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: gs_bmp_sample FOLDER\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  bool ok = Write(folder + "/ct32.bmp", kPsmCt32, Gradient);
  ok = Write(folder + "/ct16.bmp", kPsmCt16, Pattern) && ok;
  return ok ? 0 : 1;
}
