// The test music player: one MP3 track, read whole, measured once, decoded frame by frame as it
// plays and mixed into the game's 48 kHz frames with linear resampling and a 10 ms fade-in.
#include "host/sound/music.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "host/sound/audio.h"
#include "host/sound/mp3_frames.h"

namespace zo2zori {

namespace {

// One track with its read state. byte_pos is the next undecoded byte of the file; frame_index plus
// frac is the read position inside pcm, counted from its current front; play_pos and track_len
// count source samples from the track's start. The decoder sits behind a unique_ptr because
// Mp3Frames cannot be copied, and that lets a finished Song be moved into the player.
struct Song {
  std::vector<u8> bytes;
  u64 byte_pos = 0;
  std::unique_ptr<Mp3Frames> decoder = std::make_unique<Mp3Frames>();
  std::vector<int16_t> scratch = std::vector<int16_t>(kMp3MaxSamples * 2);
  i32 song_channels = 2;
  i32 song_rate = 44100;
  std::vector<float> pcm;  // left, right
  u64 frame_index = 0;
  double frac = 0;
  bool finished = false;
  double play_pos = 0;
  double track_len = 0;
};

// The player's shared state, read and written under mutex. The gain climbs from gain_now to
// gain_target in MusicMix.
struct Music {
  std::mutex mutex;
  bool loaded = false;
  bool on_hold = false;
  Song song;
  float gain_target = 1.0f;
  float gain_now = 0.0f;
};

Music& M() {
  static Music music;
  return music;
}

std::vector<u8> ReadWhole(const std::string& path) {
  std::vector<u8> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  u8 block[65536];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  if (std::ferror(f)) bytes.clear();
  std::fclose(f);
  return bytes;
}

// Appends the next frame's samples to pcm as stereo floats, doubling a mono channel. Decode uses
// up garbage bytes with zero samples, hence the loop; false means the data ended or holds no
// further frame.
bool DecodeMore(Song& song) {
  Mp3FrameInfo info;
  int samples = 0;
  do {
    if (song.byte_pos >= song.bytes.size()) return false;
    samples = song.decoder->Decode(song.bytes.data() + song.byte_pos, song.bytes.size() - song.byte_pos,
                                   song.scratch.data(), &info);
    if (info.frame_bytes < 1) return false;
    song.byte_pos += info.frame_bytes;
  } while (samples < 1);
  song.song_channels = info.channels;
  song.song_rate = info.hz;
  const int ch = info.channels;
  for (int i = 0; i < samples; ++i) {
    const float left = song.scratch[i * ch] / 32768.0f;
    song.pcm.push_back(left);
    song.pcm.push_back(ch > 1 ? song.scratch[i * ch + 1] / 32768.0f : left);
  }
  return true;
}

}  // namespace

bool MusicPlay(const std::string& path, double start_seconds, bool on_hold) {
  Song song;
  song.bytes = ReadWhole(path);
  const u64 size = song.bytes.size();
  const u8* b = song.bytes.data();
  if (size >= 10 && b[0] == 0x49 && b[1] == 0x44 && b[2] == 0x33) {
    // An ID3v2 tag gives its size in four bytes of 7 bits each, without its own 10-byte header: 00
    // 00 02 01 is 2 * 128 + 1 = 257, so 267 bytes are skipped. A footer adds 10 more, and a tag
    // longer than the file stops at the file's end.
    u64 tag = ((u64(b[6] & 0x7F) << 21) | (u64(b[7] & 0x7F) << 14) | (u64(b[8] & 0x7F) << 7) | (b[9] & 0x7F)) + 10;
    if (b[5] & 0x10) tag += 10;
    song.byte_pos = std::min(tag, size);
  }
  // The length pass: every frame measured, nothing decoded.
  Mp3FrameInfo info;
  int rate = 44100;
  for (u64 pos = song.byte_pos; pos < size;) {
    const int samples = song.decoder->Decode(b + pos, size - pos, nullptr, &info);
    if (info.frame_bytes < 1) break;
    if (samples > 0 && info.hz > 0) {
      song.track_len += samples;
      rate = info.hz;
    }
    pos += info.frame_bytes;
  }
  // Seeking skips whole frames while they end at or before the target. At 44100 Hz, 1 second is
  // sample 44100: 38 frames of 1152 give 43776, a 39th would pass it, so play starts at 43776.
  if (start_seconds > 0 && song.track_len > 0) {
    const double target = rate * start_seconds;
    double counted = 0;
    while (song.byte_pos < size) {
      const int samples = song.decoder->Decode(b + song.byte_pos, size - song.byte_pos, nullptr, &info);
      if (info.frame_bytes < 1 || counted + samples > target) break;
      counted += samples;
      song.byte_pos += info.frame_bytes;
    }
    song.play_pos = counted;
  }
  // The first frame is decoded before the lock is taken, so a long file read does not hold up
  // MusicMix. A failed load still replaces the track that was playing.
  const bool loaded = song.track_len > 0 && DecodeMore(song);
  Music& m = M();
  std::lock_guard<std::mutex> lock(m.mutex);
  m.loaded = loaded;
  m.on_hold = on_hold;
  m.gain_now = 0.0f;
  m.song = loaded ? std::move(song) : Song{};
  if (!loaded) std::fprintf(stderr, "[music] %s: no MP3 frames to play\n", path.c_str());
  return loaded;
}

bool MusicMixing() {
  Music& m = M();
  std::lock_guard<std::mutex> lock(m.mutex);
  return m.loaded && !m.song.finished;
}

void MusicMix(int16_t* frames, uint32_t count) {
  Music& m = M();
  std::lock_guard<std::mutex> lock(m.mutex);
  Song& s = m.song;
  if (!m.loaded || m.on_hold || s.finished || count == 0) return;
  const double step = s.song_rate / 48000.0;
  for (uint32_t n = 0; n < count; ++n) {
    // Interpolation reads the frames at frame_index and frame_index + 1, so pcm must hold both.
    if (s.pcm.size() / 2 < s.frame_index + 2 && !DecodeMore(s)) {
      s.finished = true;
      return;
    }
    // 480 steps of 1/480 at 48 kHz make the 10 ms fade; min and max stop it exactly on the target.
    if (m.gain_now < m.gain_target) m.gain_now = std::min(m.gain_target, m.gain_now + 1.0f / 480.0f);
    else if (m.gain_now > m.gain_target) m.gain_now = std::max(m.gain_target, m.gain_now - 1.0f / 480.0f);
    const float f = static_cast<float>(s.frac);
    const float* a = &s.pcm[2 * s.frame_index];
    for (int c = 0; c < 2; ++c) {
      const float music = (a[c] + (a[c + 2] - a[c]) * f) * m.gain_now * 32767.0f;
      const long sum = static_cast<long>(frames[2 * n + c]) + std::lround(music);
      frames[2 * n + c] = static_cast<int16_t>(std::clamp(sum, -32768L, 32767L));
    }
    // A 44100 Hz track has a step of 0.91875: from frac 0.5 the position moves to 1.41875, one
    // frame on with 0.41875 left.
    s.frac += step;
    const double whole = std::floor(s.frac);
    s.frame_index += static_cast<u64>(whole);
    s.frac -= whole;
    s.play_pos += step;
    // Played samples are dropped in batches, as an erase moves the rest of the buffer down.
    if (s.frame_index > 4096) {
      s.pcm.erase(s.pcm.begin(), s.pcm.begin() + 2 * s.frame_index);
      s.frame_index = 0;
    }
  }
}

void MusicBlank() {
  if (AudioActive()) return;
  Music& m = M();
  std::lock_guard<std::mutex> lock(m.mutex);
  Song& s = m.song;
  if (!m.loaded || m.on_hold || s.finished || s.song_rate == 0) return;
  // At 44100 Hz one blank is worth about 735.7 source samples.
  s.play_pos += s.song_rate / 59.94;
  if (s.play_pos >= s.track_len) s.finished = true;
}

namespace testing {

MusicState Music() {
  // In this namespace the name Music means the function, so auto stands for the type.
  auto& m = M();
  std::lock_guard<std::mutex> lock(m.mutex);
  return {m.loaded,         m.song.finished,      m.song.track_len, m.song.play_pos,
          m.song.song_rate, m.song.song_channels, m.gain_now};
}

}  // namespace testing

}  // namespace zo2zori
