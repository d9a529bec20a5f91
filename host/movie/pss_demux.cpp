// The PSS demultiplexer: packs (MPEG-1 and MPEG-2), the packets skipped by their length, PES
// packets with both header forms and their time stamps, delivery by stream kind, and the input
// that keeps an incomplete packet until the rest arrives.
//
// A feed that arrives while nothing is held is parsed where the caller has it; only the
// unfinished packet at its end is copied, so a stream fed one pack at a time moves no bytes.
// A callback may feed, reset or set callbacks: what it feeds is parsed after the bytes in
// progress, a reset ends the parse in progress, and a callback it sets takes over once it returns.
#include "host/movie/pss_demux.h"

#include <optional>
#include <utility>
#include <vector>

namespace zo2zori {
namespace {

// Parsing compacts the held bytes only once this many of them have been parsed.
constexpr std::size_t kCompactAfter = 32768;
// Parse's answer when a Reset from inside a callback ended the parse.
constexpr std::size_t kAbandoned = ~std::size_t{0};

// The 33-bit time stamp of five PES bytes; false when a marker bit is 0.
bool ParsePesPts(const u8* t, u64* pts) {
  if ((t[0] & 1) == 0 || (t[2] & 1) == 0 || (t[4] & 1) == 0) return false;
  *pts = u64{(t[0] >> 1) & 7u} << 30 | u64{t[1]} << 22 | static_cast<u64>(t[2] >> 1) << 15 | u64{t[3]} << 7 |
         static_cast<u64>(t[4] >> 1);
  return true;
}

bool SkippedByLength(u8 code) {
  return code == 0xBB || code == 0xBE || code == 0xBF || code == 0xF0 || code == 0xF1 || code == 0xFF;
}

bool PesPacket(u8 code) { return code == 0xBD || (code >= 0xC0 && code <= 0xEF); }

}  // namespace

struct PssDemuxer::Impl {
  std::vector<u8> input;
  std::size_t scan_pos = 0;
  VideoCallback video;
  AudioCallback audio;
  bool ended = false;

  // While a callback runs (depth above 0), a Feed only queues its bytes in pending, a Reset
  // counts up generation, which ends the parse in progress when the callback returns, and a
  // callback set waits in next_video / next_audio until the running one has returned.
  int depth = 0;
  u64 generation = 0;
  std::vector<u8> pending;
  std::optional<VideoCallback> next_video;
  std::optional<AudioCallback> next_audio;

  void ApplyDeferred() {
    if (next_video) video = std::move(*std::exchange(next_video, std::nullopt));
    if (next_audio) audio = std::move(*std::exchange(next_audio, std::nullopt));
  }

  // Parses bytes[j, n); the position parsing stopped at (the start of what is incomplete, or
  // just past an end code), or kAbandoned.
  std::size_t Parse(const u8* bytes, std::size_t n, std::size_t j);
  // One complete PES packet of 6 + length bytes at p; false when a Reset came from a callback.
  bool Packet(const u8* p, std::size_t length);
  // Parses one feed's bytes after what is held.
  void Take(const u8* data, std::size_t size);
};

namespace {

// Counts a callback as running for the scope, also when it throws.
class InCallback {
 public:
  explicit InCallback(int& depth) : depth_(depth) { ++depth_; }
  ~InCallback() { --depth_; }
  InCallback(const InCallback&) = delete;
  InCallback& operator=(const InCallback&) = delete;

 private:
  int& depth_;
};

}  // namespace

bool PssDemuxer::Impl::Packet(const u8* p, std::size_t length) {
  const u8 code = p[3];
  const std::size_t end = 6 + length;
  std::size_t start = 6;
  u64 pts = 0;
  bool has_pts = false;
  if (length >= 3 && (p[6] >> 6) == 2) {
    // MPEG-2 header: flags, header data length, then the optional fields.
    const std::size_t header = p[8];
    if (header + 3 <= length && header >= 5 && (p[7] & 0x80) != 0) has_pts = ParsePesPts(p + 9, &pts);
    start = 6 + 3 + header;
  } else {
    // MPEG-1 header: stuffing, the STD buffer fields, then PTS / PTS and DTS / 0x0F.
    while (start < end && p[start] == 0xFF) ++start;
    if (start + 2 <= end && (p[start] >> 6) == 1) start += 2;
    if (start < end) {
      const u8 b = p[start];
      if ((b >> 4) == 3 && start + 10 <= end) {
        has_pts = ParsePesPts(p + start, &pts);
        start += 10;
      } else if ((b >> 4) == 2 && start + 5 <= end) {
        has_pts = ParsePesPts(p + start, &pts);
        start += 5;
      } else if (b == 0x0F) {
        start += 1;
      }
    }
  }
  if (start >= end) return true;
  const u64 at_generation = generation;
  if (code >= 0xE0) {
    if (video) {
      InCallback scope(depth);
      video(p + start, end - start, pts, has_pts);
    }
  } else if (code == 0xBD && end - start >= 5) {
    if (audio) {
      InCallback scope(depth);
      audio(p[start], p + start + 4, end - start - 4, pts, has_pts);
    }
  }
  if (depth == 0) ApplyDeferred();
  return generation == at_generation;
}

std::size_t PssDemuxer::Impl::Parse(const u8* b, std::size_t n, std::size_t j) {
  while (j + 4 <= n) {
    if (b[j] != 0 || b[j + 1] != 0 || b[j + 2] != 1) {
      // No start code at j; with b[j + 2] above 1 none at j + 1 or j + 2 either.
      j += b[j + 2] > 1 ? 3 : 1;
      continue;
    }
    const u8 code = b[j + 3];
    if (code == 0xB9) {
      ended = true;
      return j + 4;
    }
    if (code == 0xBA) {
      // The fifth byte tells the forms apart; an MPEG-2 header's stuffing length is its 14th.
      if (j + 5 > n) return j;
      std::size_t length = 12;
      if ((b[j + 4] >> 6) == 1) {
        if (j + 14 > n) return j;
        length = 14 + (b[j + 13] & 7);
      }
      if (n - j < length) return j;
      j += length;
      continue;
    }
    if (SkippedByLength(code) || PesPacket(code)) {
      if (n - j < 6) return j;
      const std::size_t length = std::size_t{b[j + 4]} << 8 | b[j + 5];
      if (n - j - 6 < length) return j;
      if (PesPacket(code) && !Packet(b + j, length)) return kAbandoned;
      j += 6 + length;
      continue;
    }
    // Not a packet of this layer: scanning resumes at the code byte.
    j += 3;
  }
  return j;
}

void PssDemuxer::Impl::Take(const u8* data, std::size_t size) {
  if (scan_pos == input.size()) {
    input.clear();
    scan_pos = 0;
  }
  if (input.empty()) {
    const std::size_t j = Parse(data, size, 0);
    if (j == kAbandoned) return;
    input.assign(data + j, data + size);
    return;
  }
  input.insert(input.end(), data, data + size);
  const std::size_t j = Parse(input.data(), input.size(), scan_pos);
  if (j == kAbandoned || j == 0) return;
  if (j >= input.size()) {
    input.clear();
    scan_pos = 0;
  } else if (j >= kCompactAfter) {
    input.erase(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(j));
    scan_pos = 0;
  } else {
    scan_pos = j;
  }
}

PssDemuxer::PssDemuxer() : impl_(std::make_unique<Impl>()) {}
PssDemuxer::~PssDemuxer() = default;

void PssDemuxer::Reset() {
  impl_->input.clear();
  impl_->scan_pos = 0;
  impl_->ended = false;
  impl_->pending.clear();
  ++impl_->generation;
}

void PssDemuxer::SetVideoCallback(VideoCallback callback) {
  if (impl_->depth > 0) {
    impl_->next_video = std::move(callback);
  } else {
    impl_->video = std::move(callback);
  }
}

void PssDemuxer::SetAudioCallback(AudioCallback callback) {
  if (impl_->depth > 0) {
    impl_->next_audio = std::move(callback);
  } else {
    impl_->audio = std::move(callback);
  }
}

void PssDemuxer::Feed(const u8* data, std::size_t size) {
  if (data == nullptr || size == 0) return;
  Impl& m = *impl_;
  if (m.depth > 0) {
    m.pending.insert(m.pending.end(), data, data + size);
    return;
  }
  m.Take(data, size);
  while (!m.pending.empty()) {
    std::vector<u8> more = std::move(m.pending);
    m.pending.clear();
    m.Take(more.data(), more.size());
  }
}

bool PssDemuxer::Ended() const { return impl_->ended; }

}  // namespace zo2zori
