// Sound test material: an ADPCM block encoder (the console's 16-byte, 28-sample format), the
// "SShd/SSbd" container that ffmpeg's "ads" demuxer reads (so ffmpeg's adpcm_psx decoder can
// check ours), ffmpeg's decode of such a file, and small signal measures.
//
// The encoder is the tests' own: it picks, per block, the filter (0-4) and shift (0-12) whose
// greedy nibbles come closest, simulating the decoder the format describes (prediction
// (f0 * s1 + f1 * s2 + 32) >> 6, clamped samples as history).
#pragma once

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

// 10 log10(signal energy / error energy) over the common length.
double SnrDb(const std::vector<i16>& reference, const std::vector<i16>& decoded);

}  // namespace zo2zori::testing::adpcm
