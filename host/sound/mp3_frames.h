// MP3 frames decoded one at a time, on libmpg123: each call takes the bytes from a frame's start
// to the end of the data and answers how many bytes that frame used (garbage skipped before it
// counts too), how many samples per channel it gave, its channel count and its sample rate. Gapless
// trimming is off, so every frame gives its full sample count, as the music player's length pass
// counts them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zo2zori {

struct Mp3FrameInfo {
  int frame_bytes = 0;  // bytes used; 0: no further frame in the data
  int channels = 0;
  int hz = 0;
};

class Mp3Frames {
 public:
  Mp3Frames();
  ~Mp3Frames();
  Mp3Frames(const Mp3Frames&) = delete;
  Mp3Frames& operator=(const Mp3Frames&) = delete;

  // Decodes the frame at the start of data (size bytes to the end). With pcm null the frame is
  // only measured (nothing decoded, the decoder state untouched); otherwise pcm receives up to
  // 1152 × 2 interleaved samples. Returns the samples per channel the frame gives.
  int Decode(const uint8_t* data, size_t size, int16_t* pcm, Mp3FrameInfo* info);

 private:
  struct Handle;
  Handle* handle_;
};

// Samples per channel of the largest frame, and the scratch space one frame needs.
inline constexpr int kMp3MaxSamples = 1152;

}  // namespace zo2zori
