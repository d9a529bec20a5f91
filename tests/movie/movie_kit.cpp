// The movie tests' shared helpers.
#include "tests/movie/movie_kit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace zo2zori::testing {

// A file that cannot be opened throws, which keeps it apart from an empty file, whose result is an
// empty vector.
std::vector<u8> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Yuv420Frame> DecodeAll(const std::vector<u8>& stream, const std::vector<std::size_t>& chunks) {
  Mpeg2Decoder decoder;
  std::vector<Yuv420Frame> frames;
  Yuv420Frame frame;
  std::size_t pos = 0;
  std::size_t k = 0;
  while (pos < stream.size()) {
    // The sizes are used in turn and start again at the end of the list: {1, 5} cuts 12 bytes into
    // 1, 5, 1 and 5.
    std::size_t n = chunks.empty() ? stream.size() : chunks[k++ % chunks.size()];
    // A size of 0 is raised to 1, or pos would never advance; the last chunk is cut to what is
    // left of the stream.
    n = std::min(std::max<std::size_t>(n, 1), stream.size() - pos);
    decoder.Feed(stream.data() + pos, n, 0, false);
    pos += n;
    while (decoder.DecodeNextFrame(&frame)) frames.push_back(frame);
  }
  while (decoder.Flush(&frame)) frames.push_back(frame);
  return frames;
}

// Copies row by row because a stride may be larger than the visible width. The result has no
// padding, so planes from different sources can be compared index by index.
Planes DisplayPlanes(const Yuv420Frame& frame) {
  Planes p;
  p.width = frame.width;
  p.height = frame.height;
  // Odd sizes round up: a width of 5 has 3 chroma samples per row.
  const u32 cw = (frame.width + 1) / 2, ch = (frame.height + 1) / 2;
  for (u32 r = 0; r < frame.height; ++r) {
    const u8* row = frame.y.data() + std::size_t{r} * frame.y_stride;
    p.plane[0].insert(p.plane[0].end(), row, row + frame.width);
  }
  for (u32 r = 0; r < ch; ++r) {
    const u8* b = frame.cb.data() + std::size_t{r} * frame.c_stride;
    const u8* c = frame.cr.data() + std::size_t{r} * frame.c_stride;
    p.plane[1].insert(p.plane[1].end(), b, b + cw);
    p.plane[2].insert(p.plane[2].end(), c, c + cw);
  }
  return p;
}

std::vector<Planes> ReadRawYuv(const std::string& path, u32 width, u32 height) {
  const std::vector<u8> bytes = ReadBytes(path);
  const std::size_t cw = (width + 1) / 2, ch = (height + 1) / 2;
  const std::size_t luma = std::size_t{width} * height, chroma = cw * ch;
  // At 640 x 448 this is 286720 + 2 * 71680 = 430080 bytes.
  const std::size_t frame = luma + 2 * chroma;
  std::vector<Planes> out;
  // An incomplete picture at the end of the file is dropped.
  for (std::size_t at = 0; at + frame <= bytes.size(); at += frame) {
    Planes p;
    p.width = width;
    p.height = height;
    const u8* base = bytes.data() + at;
    p.plane[0].assign(base, base + luma);
    p.plane[1].assign(base + luma, base + luma + chroma);
    p.plane[2].assign(base + luma + chroma, base + frame);
    out.push_back(std::move(p));
  }
  return out;
}

// The size in each PGM header is that of the padded planes, while width and height give the part
// to keep, so every row is cut to the display area.
std::vector<Planes> ReadPgmPipe(const std::string& path, u32 width, u32 height) {
  const std::vector<u8> bytes = ReadBytes(path);
  std::vector<Planes> out;
  std::size_t pos = 0;
  // Skips white space, then reads decimal digits, leaving pos on the first byte after them; the
  // header fields must therefore be read in file order.
  const auto number = [&]() {
    while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\n' || bytes[pos] == '\r' || bytes[pos] == '\t'))
      ++pos;
    std::size_t v = 0;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') v = v * 10 + (bytes[pos++] - '0');
    return v;
  };
  while (pos + 2 < bytes.size() && bytes[pos] == 'P' && bytes[pos + 1] == '5') {
    pos += 2;
    const std::size_t w = number(), h = number();
    number();  // maximum value
    ++pos;     // the one white-space byte before the samples
    // A picture whose samples are cut short ends the reading; those before it are still returned.
    if (pos + w * h > bytes.size()) break;
    const u8* image = bytes.data() + pos;
    // The chroma rows add half the luma height again, so luma takes two thirds: 672 rows in the
    // image are 448 of luma and 224 of chroma.
    const std::size_t luma_rows = h * 2 / 3;
    const u32 cw = (width + 1) / 2, ch = (height + 1) / 2;
    Planes p;
    p.width = width;
    p.height = height;
    for (u32 r = 0; r < height; ++r) p.plane[0].insert(p.plane[0].end(), image + r * w, image + r * w + width);
    for (u32 r = 0; r < ch; ++r) {
      const u8* row = image + (luma_rows + r) * w;
      p.plane[1].insert(p.plane[1].end(), row, row + cw);
      // Cr starts at half the image's own width, not after the cw visible samples: with 638
      // visible columns in a 640 wide image it starts at 320, while cw is 319.
      p.plane[2].insert(p.plane[2].end(), row + w / 2, row + w / 2 + cw);
    }
    out.push_back(std::move(p));
    pos += w * h;
  }
  return out;
}

// The lowest PSNR is the worst, whereas for absolute errors it is the largest.
double Difference::WorstPsnr() const { return std::min({psnr[0], psnr[1], psnr[2]}); }
int Difference::WorstAbs() const { return std::max({max_abs[0], max_abs[1], max_abs[2]}); }

Difference Compare(const Planes& a, const Planes& b) {
  Difference d;
  for (int k = 0; k < 3; ++k) {
    // Only the samples both planes have are measured; a difference in size is reported through
    // max_abs below.
    const std::size_t n = std::min(a.plane[k].size(), b.plane[k].size());
    double sum = 0;
    int worst = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const int e = int{a.plane[k][i]} - int{b.plane[k][i]};
      sum += double(e) * e;
      worst = std::max(worst, std::abs(e));
    }
    // No two bytes differ by more than 255, so 256 marks a size mismatch and makes Equal() false
    // even if all shared samples match.
    if (a.plane[k].size() != b.plane[k].size()) worst = 256;
    const double mse = n ? sum / double(n) : 0.0;
    // Equal samples would divide by zero, hence the infinity. A mean squared error of 1 gives
    // about 48.13 dB.
    d.psnr[k] = mse == 0 ? std::numeric_limits<double>::infinity() : 10.0 * std::log10(255.0 * 255.0 / mse);
    d.max_abs[k] = worst;
  }
  return d;
}

}  // namespace zo2zori::testing
