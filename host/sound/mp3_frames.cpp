// One MP3 frame at a time on libmpg123 in feed mode. The frame's length comes from its own header
// (a header counts only when the next one, if any, sits where its length says); the frame's bytes
// are fed to one long-lived decoder handle, which keeps the bit reservoir across frames.
#include "host/sound/mp3_frames.h"

#include <mpg123.h>

#include <cstring>

namespace zo2zori {

namespace {

struct Header {
  int length = 0;
  int samples = 0;
  int channels = 0;
  int hz = 0;
};

constexpr int kBitrates[2][3][15] = {
    // MPEG 1: layer I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    // MPEG 2 and 2.5
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
constexpr int kRates[3] = {44100, 48000, 32000};

// The header at p (4 bytes there); false for anything that is not one (free format included).
bool ParseHeader(const uint8_t* p, Header* h) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = 4 - ((p[1] >> 1) & 3);  // 1..3; 4: reserved
  const int bitrate_index = p[2] >> 4;
  const int rate_index = (p[2] >> 2) & 3;
  if (version == 1 || layer == 4 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return false;
  const bool mpeg1 = version == 3;
  const int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrate_index] * 1000;
  const int hz = kRates[rate_index] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  const int padding = (p[2] >> 1) & 1;
  if (layer == 1) {
    h->length = (12 * bitrate / hz + padding) * 4;
    h->samples = 384;
  } else if (layer == 2 || mpeg1) {
    h->length = 144 * bitrate / hz + padding;
    h->samples = 1152;
  } else {
    h->length = 72 * bitrate / hz + padding;
    h->samples = 576;
  }
  h->channels = (p[3] >> 6) == 3 ? 1 : 2;
  h->hz = hz;
  return h->length > 4;
}

// A frame starts at p: its header parses, it fits, and a following frame (when there are bytes
// for one) has a header of the same version, layer and rate.
bool FrameAt(const uint8_t* p, size_t size, Header* h) {
  if (size < 4 || !ParseHeader(p, h) || static_cast<size_t>(h->length) > size) return false;
  const size_t rest = size - h->length;
  if (rest < 4) return true;
  Header next;
  const uint8_t* q = p + h->length;
  return ParseHeader(q, &next) && (q[1] & 0xFE) == (p[1] & 0xFE) && (q[2] & 0x0C) == (p[2] & 0x0C);
}

}  // namespace

struct Mp3Frames::Handle {
  mpg123_handle* mh = nullptr;
};

Mp3Frames::Mp3Frames() : handle_(new Handle) {
  int error = MPG123_OK;
  handle_->mh = mpg123_new(nullptr, &error);
  if (handle_->mh == nullptr) return;
  mpg123_param(handle_->mh, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(handle_->mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_IGNORE_INFOFRAME | MPG123_NO_READAHEAD, 0);
  mpg123_format_none(handle_->mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(handle_->mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(handle_->mh) != MPG123_OK) {
    mpg123_delete(handle_->mh);
    handle_->mh = nullptr;
  }
}

Mp3Frames::~Mp3Frames() {
  if (handle_->mh != nullptr) mpg123_delete(handle_->mh);
  delete handle_;
}

int Mp3Frames::Decode(const uint8_t* data, size_t size, int16_t* pcm, Mp3FrameInfo* info) {
  *info = Mp3FrameInfo{};
  // Skip to the first frame; bytes before it are used up with no samples.
  size_t skip = 0;
  Header h;
  while (skip + 4 <= size && !FrameAt(data + skip, size - skip, &h)) ++skip;
  if (skip + 4 > size) return 0;
  if (skip > 0) {
    info->frame_bytes = static_cast<int>(skip);
    return 0;
  }
  info->frame_bytes = h.length;
  info->channels = h.channels;
  info->hz = h.hz;
  if (pcm == nullptr) return h.samples;
  if (handle_->mh == nullptr || mpg123_feed(handle_->mh, data, h.length) != MPG123_OK) return 0;
  off_t num = 0;
  unsigned char* audio = nullptr;
  size_t bytes = 0;
  int result = mpg123_decode_frame(handle_->mh, &num, &audio, &bytes);
  if (result == MPG123_NEW_FORMAT) result = mpg123_decode_frame(handle_->mh, &num, &audio, &bytes);
  if (result != MPG123_OK || audio == nullptr) {
    // The decoder has not given this frame (its reservoir is missing): silence in its place.
    std::memset(pcm, 0, sizeof(int16_t) * h.samples * h.channels);
    return h.samples;
  }
  const size_t wanted = sizeof(int16_t) * h.samples * h.channels;
  std::memcpy(pcm, audio, bytes < wanted ? bytes : wanted);
  if (bytes < wanted) std::memset(reinterpret_cast<uint8_t*>(pcm) + bytes, 0, wanted - bytes);
  return h.samples;
}

}  // namespace zo2zori
