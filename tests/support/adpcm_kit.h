// Sound test material: an ADPCM block encoder (the console's 16-byte, 28-sample format), the
// "SShd/SSbd" container that ffmpeg's "ads" demuxer reads (so ffmpeg's adpcm_psx decoder can
// check ours), ffmpeg's decode of such a file, and small signal measures.
//
// The encoder is the tests' own: it picks, per block, the filter (0-4) and shift (0-12) whose
// greedy nibbles come closest, simulating the decoder the format describes (prediction
// (f0 * s1 + f1 * s2 + 32) >> 6, clamped samples as history).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::adpcm {

// Encodes samples (padded with zeros to whole blocks) into 16-byte blocks; byte 1 of each block
// is flags (0 unless set later). decoded, when given, receives what the blocks decode to. The
// block numbered loop_block is encoded without prediction (filter 0), as a loop's first block
// must be: a voice comes back to it with other history than the start's.
std::vector<u8> Encode(const std::vector<i16>& samples, std::vector<i16>* decoded = nullptr, int loop_block = -1);
// A block with the given header byte and 28 nibbles (values 0-15, low nibble first).
std::vector<u8> Block(u8 shift, u8 filter, u8 flags, const std::vector<u8>& nibbles);

// The "SShd/SSbd" container: PSX ADPCM (codec 0x10), mono, 48000 Hz, the blocks as its data.
std::vector<u8> AdsFile(const std::vector<u8>& blocks);

// Writes bytes to a file; false when it cannot.
bool WriteFile(const std::string& path, const std::vector<u8>& bytes);
std::vector<u8> ReadFile(const std::string& path);

// ffmpeg's decode of an "ads" file as signed 16-bit samples; empty with *error on failure.
std::vector<i16> FfmpegDecode(const std::string& ffmpeg, const std::string& path, std::string* error);

// The blocks a decoder is checked on against ffmpeg: random blocks (shift 0-12, filter 0-4,
// flags 0) and the encoder's blocks of a sine and of noise.
std::vector<u8> FfmpegCheckBlocks(u32 seed);

// ffmpeg 5.1's adpcm_psx divides the prediction by 64 truncating toward zero and keeps the
// unclamped sum as history, where the console rounds ((p + 32) >> 6) and keeps the clamped
// sample, so whole streams drift apart once a filter predicts. Each sample of ffmpeg's decode y
// of blocks is therefore checked on its own: first_sample(block, h1, h2) is given a block whose
// first nibble is that sample's, with ffmpeg's two previous samples as history (h1 the latest),
// and must return ffmpeg's sample moved by exactly the rounding difference. Samples next to a
// clamped value (where ffmpeg's history is not its output) are left out. Mismatches are test
// failures; the result is the number of samples checked.
size_t CompareSamplesWithFfmpeg(const std::vector<u8>& blocks, const std::vector<i16>& y,
                                const std::function<i32(const u8* block, i32 h1, i32 h2)>& first_sample);

// A looping sine of 48 samples a cycle at amplitude: 336 samples (12 blocks, seven cycles), the
// first block unpredicted and marked as the loop point, the last marked to repeat from it.
// decoded, when given, receives what the blocks decode to.
std::vector<u8> LoopedSine(double amplitude, std::vector<i16>* decoded = nullptr);

// Frequency by positive-going zero crossings, each placed by linear interpolation.
double Frequency(const std::vector<double>& x, double rate);

// 10 log10(signal energy / error energy) over the common length.
double SnrDb(const std::vector<i16>& reference, const std::vector<i16>& decoded);

}  // namespace zo2zori::testing::adpcm
