#include "tests/support/adpcm_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "tests/support/capture.h"

namespace zo2zori::testing::adpcm {
namespace {

constexpr int kFilters[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

void Put32(std::vector<u8>& out, u32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

}  // namespace

std::vector<u8> Block(u8 shift, u8 filter, u8 flags, const std::vector<u8>& nibbles) {
  std::vector<u8> block(16, 0);
  block[0] = static_cast<u8>((filter << 4) | (shift & 0xF));
  block[1] = flags;
  for (size_t i = 0; i < 28 && i < nibbles.size(); ++i) block[2 + i / 2] |= static_cast<u8>((nibbles[i] & 0xF) << (4 * (i & 1)));
  return block;
}

std::vector<u8> Encode(const std::vector<i16>& samples, std::vector<i16>* decoded, int loop_block) {
  std::vector<u8> out;
  int s1 = 0;
  int s2 = 0;
  for (size_t first = 0; first < samples.size(); first += 28) {
    double best_error = std::numeric_limits<double>::infinity();
    std::vector<u8> best;
    std::vector<i16> best_decoded;
    int best_s1 = 0;
    int best_s2 = 0;
    const int filters = static_cast<int>(first / 28) == loop_block ? 1 : 5;
    for (int filter = 0; filter < filters; ++filter) {
      for (int shift = 0; shift <= 12; ++shift) {
        const int step = 1 << (12 - shift);
        int p1 = s1;
        int p2 = s2;
        double error = 0;
        std::vector<u8> nibbles;
        std::vector<i16> values;
        for (size_t i = 0; i < 28; ++i) {
          const int x = first + i < samples.size() ? samples[first + i] : 0;
          const int prediction = (kFilters[filter][0] * p1 + kFilters[filter][1] * p2 + 32) >> 6;
          const int n = std::clamp(static_cast<int>(std::lround(static_cast<double>(x - prediction) / step)), -8, 7);
          const int s = std::clamp(n * step + prediction, -32768, 32767);
          error += static_cast<double>(s - x) * (s - x);
          nibbles.push_back(static_cast<u8>(n & 0xF));
          values.push_back(static_cast<i16>(s));
          p2 = p1;
          p1 = s;
        }
        if (error < best_error) {
          best_error = error;
          best = Block(static_cast<u8>(shift), static_cast<u8>(filter), 0, nibbles);
          best_decoded = values;
          best_s1 = p1;
          best_s2 = p2;
        }
      }
    }
    out.insert(out.end(), best.begin(), best.end());
    if (decoded != nullptr) decoded->insert(decoded->end(), best_decoded.begin(), best_decoded.end());
    s1 = best_s1;
    s2 = best_s2;
  }
  return out;
}

std::vector<u8> AdsFile(const std::vector<u8>& blocks) {
  std::vector<u8> out = {'S', 'S', 'h', 'd'};
  Put32(out, 0x18);        // the header's size after this word
  Put32(out, 0x10);        // codec: PSX ADPCM
  Put32(out, 48000);       // sample rate
  Put32(out, 1);           // channels
  Put32(out, 16);          // interleave: one block
  Put32(out, 0xFFFFFFFF);  // no loop
  Put32(out, 0xFFFFFFFF);
  out.insert(out.end(), {'S', 'S', 'b', 'd'});
  Put32(out, static_cast<u32>(blocks.size()));
  out.insert(out.end(), blocks.begin(), blocks.end());
  return out;
}

bool WriteFile(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<u8> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<i16> FfmpegDecode(const std::string& ffmpeg, const std::string& path, std::string* error) {
  const std::string raw = path + ".s16";
  int status = 0;
  const std::string out = CommandOutput(ffmpeg + " -v error -y -f ads -i '" + path + "' -f s16le -acodec pcm_s16le '" + raw +
                                            "' 2>&1",
                                        &status);
  if (status != 0) {
    *error = "ffmpeg failed (" + std::to_string(status) + "): " + out;
    return {};
  }
  const std::vector<u8> bytes = ReadFile(raw);
  std::vector<i16> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

double SnrDb(const std::vector<i16>& reference, const std::vector<i16>& decoded) {
  double signal = 0;
  double noise = 0;
  for (size_t i = 0; i < std::min(reference.size(), decoded.size()); ++i) {
    signal += static_cast<double>(reference[i]) * reference[i];
    noise += static_cast<double>(reference[i] - decoded[i]) * (reference[i] - decoded[i]);
  }
  return noise == 0 ? std::numeric_limits<double>::infinity() : 10.0 * std::log10(signal / noise);
}

}  // namespace zo2zori::testing::adpcm
