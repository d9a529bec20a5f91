/*
 * Makes ADPCM test streams and compares decoders on them. Encode searches for the best form of 28
 * samples at a time and has Block pack the result; LoopedSine and FfmpegCheckBlocks build whole
 * streams on it. For a comparison, AdsFile wraps the blocks, WriteFile stores them, FfmpegDecode
 * turns the file into samples, and CompareSamplesWithFfmpeg checks a decoder against those. The
 * functions share no mutable state; random material depends on the caller's seed.
 */
#include "tests/support/adpcm_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include <random>

#include "tests/support/capture.h"

namespace zo2zori::testing::adpcm {
namespace {

// Prediction weights in 64ths, indexed by filter number; the first applies to the latest sample.
// Filter 1 predicts 60/64 of it.
constexpr int kFilters[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};

// Appends v low byte first whatever the host's byte order: 0x18 becomes 18 00 00 00.
void Put32(std::vector<u8>& out, u32 v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(v >> (8 * i)));
}

}  // namespace

// Missing nibbles stay 0 and those past the 28th are ignored. Filter 2 with shift 5 gives the
// header byte 0x25.
std::vector<u8> Block(u8 shift, u8 filter, u8 flags, const std::vector<u8>& nibbles) {
  std::vector<u8> block(16, 0);
  block[0] = static_cast<u8>((filter << 4) | (shift & 0xF));
  block[1] = flags;
  // Nibble 5 lands in the high half of byte 4.
  for (size_t i = 0; i < 28 && i < nibbles.size(); ++i)
    block[2 + i / 2] |= static_cast<u8>((nibbles[i] & 0xF) << (4 * (i & 1)));
  return block;
}

// Tries up to 65 filter and shift pairs per block, choosing each nibble greedily. Results are
// appended to decoded, padding included, without clearing it; empty input gives no blocks.
std::vector<u8> Encode(const std::vector<i16>& samples, std::vector<i16>* decoded, int loop_block) {
  std::vector<u8> out;
  int s1 = 0;
  int s2 = 0;
  for (size_t first = 0; first < samples.size(); first += 28) {
    // Starting at infinity lets the first candidate win, so best is filled for every block.
    double best_error = std::numeric_limits<double>::infinity();
    std::vector<u8> best;
    std::vector<i16> best_decoded;
    int best_s1 = 0;
    int best_s2 = 0;
    // The default loop_block of -1 matches no block, leaving all five filters open.
    const int filters = static_cast<int>(first / 28) == loop_block ? 1 : 5;
    for (int filter = 0; filter < filters; ++filter) {
      for (int shift = 0; shift <= 12; ++shift) {
        // The value of one nibble unit: 4096 at shift 0, 1 at shift 12.
        const int step = 1 << (12 - shift);
        int p1 = s1;
        int p2 = s2;
        double error = 0;
        std::vector<u8> nibbles;
        std::vector<i16> values;
        for (size_t i = 0; i < 28; ++i) {
          const int x = first + i < samples.size() ? samples[first + i] : 0;
          // With filter 1, p1 = 100 and p2 = 0 this is 6032 >> 6 = 94.
          const int prediction = (kFilters[filter][0] * p1 + kFilters[filter][1] * p2 + 32) >> 6;
          // Continuing with x = 1000 and step 256: 906 / 256 rounds to 4, which decodes to 1118.
          const int n = std::clamp(static_cast<int>(std::lround(static_cast<double>(x - prediction) / step)), -8, 7);
          const int s = std::clamp(n * step + prediction, -32768, 32767);
          // Squared in double, since a difference near 65535 would overflow an int.
          error += static_cast<double>(s - x) * (s - x);
          nibbles.push_back(static_cast<u8>(n & 0xF));
          values.push_back(static_cast<i16>(s));
          p2 = p1;
          p1 = s;
        }
        // Strictly less, so a tie keeps the lower filter, then the lower shift; silence becomes an
        // all-zero block.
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
    // The next block predicts from the winner's decoded samples, as a decoder will, not from the
    // input.
    s1 = best_s1;
    s2 = best_s2;
  }
  return out;
}

// The first size word, 0x18, covers the six words after it; the data starts at byte 40.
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

// A failed open leaves the stream in a failed state, so the result is false.
bool WriteFile(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty vector, just like an empty file.
std::vector<u8> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The decode stays on disk beside the input as path + ".s16". path goes between single quotes in
// the command, so it must not contain one. error must not be null.
std::vector<i16> FfmpegDecode(const std::string& ffmpeg, const std::string& path, std::string* error) {
  const std::string raw = path + ".s16";
  int status = 0;
  const std::string out = CommandOutput(ffmpeg + " -v error -y -threads 1 -f ads -i '" + path +
                                            "' -f s16le -acodec pcm_s16le '" + raw + "' 2>&1",
                                        &status);
  if (status != 0) {
    *error = "ffmpeg failed (" + std::to_string(status) + "): " + out;
    return {};
  }
  const std::vector<u8> bytes = ReadFile(raw);
  // An odd last byte is dropped. The copy below takes the host to be little-endian, like s16le.
  std::vector<i16> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// Gives 300 random blocks, 100 of sine and 100 of noise: 14000 samples.
std::vector<u8> FfmpegCheckBlocks(u32 seed) {
  std::mt19937 random(seed);
  std::vector<u8> blocks;
  for (int b = 0; b < 300; ++b) {
    std::vector<u8> nibbles(28);
    for (u8& n : nibbles) n = static_cast<u8>(random() & 15);
    const std::vector<u8> block = Block(static_cast<u8>(random() % 13), static_cast<u8>(random() % 5), 0, nibbles);
    blocks.insert(blocks.end(), block.begin(), block.end());
  }
  std::vector<i16> sine(28 * 100), noise(28 * 100);
  for (size_t i = 0; i < sine.size(); ++i) {
    sine[i] = static_cast<i16>(std::lround(12000 * std::sin(2 * 3.14159265358979323846 * 440.0 * i / 48000.0)));
    // Range -10000 to 10000; the cast comes before the subtraction, which would wrap in unsigned
    // arithmetic.
    noise[i] = static_cast<i16>(static_cast<int>(random() % 20001) - 10000);
  }
  for (const auto* signal : {&sine, &noise}) {
    const std::vector<u8> encoded = Encode(*signal);
    blocks.insert(blocks.end(), encoded.begin(), encoded.end());
  }
  return blocks;
}

// A wrong length is reported, but the common part is still compared. The first mismatch ends the
// walk.
size_t CompareSamplesWithFfmpeg(const std::vector<u8>& blocks, const std::vector<i16>& y,
                                const std::function<i32(const u8* block, i32 h1, i32 h2)>& first_sample) {
  EXPECT_EQ(y.size(), blocks.size() / 16 * 28);
  size_t checked = 0;
  auto clamped = [](int v) { return v == 32767 || v == -32768; };
  for (size_t n = 0; n < std::min(y.size(), blocks.size() / 16 * 28); ++n) {
    const u8* block = &blocks[n / 28 * 16];
    const size_t k = n % 28;
    const int h1 = n >= 1 ? y[n - 1] : 0, h2 = n >= 2 ? y[n - 2] : 0;
    if (clamped(h1) || clamped(h2) || clamped(y[n])) continue;
    const int filter = (block[0] >> 4) & 7;
    const int p = kFilters[filter][0] * h1 + kFilters[filter][1] * h2;
    // For p = -100 this is -2 - (-1) = -1; for p = 40 it is 1 - 0 = 1.
    const int rounding = ((p + 32) >> 6) - p / 64;  // the console's rounding minus ffmpeg's
    // Sample k's nibble moves to the first position under the same header, with flags cleared.
    u8 one[16] = {block[0], 0};
    one[2] = static_cast<u8>((block[2 + k / 2] >> (4 * (k & 1))) & 0xF);
    const i32 got = first_sample(one, h1, h2);
    if (got != std::clamp(y[n] + rounding, -32768, 32767)) {
      ADD_FAILURE() << "sample " << n << " (filter " << filter << "): " << got << ", ffmpeg " << y[n] << " moved by "
                    << rounding;
      return checked;
    }
    ++checked;
  }
  return checked;
}

// 336 is a multiple of both 28 and 48, so the loop's end meets its start at the same phase.
std::vector<u8> LoopedSine(double amplitude, std::vector<i16>* decoded) {
  std::vector<i16> samples(336);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<i16>(std::lround(amplitude * std::sin(2 * 3.14159265358979323846 * i / 48.0)));
  }
  std::vector<u8> blocks = Encode(samples, decoded, 0);
  blocks[1] |= 4;
  // Byte 177 of 192: the last block's flags.
  blocks[blocks.size() - 16 + 1] |= 3;
  return blocks;
}

// Crossings at 10, 110 and 210 at 48000 Hz give 2 * 48000 / 200 = 480. Fewer than two give 0.
double Frequency(const std::vector<double>& x, double rate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      // Values -1 then 3 cross a quarter of the way; the divisor is above zero by the test before.
      const double t = static_cast<double>(i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

// Identical or empty input gives infinity; energies of 10000 and 100 give 20 dB.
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
