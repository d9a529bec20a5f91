// The PSS demultiplexer: an MPEG-2 program stream (or an MPEG-1 system stream) fed in pieces of
// any size, its video payloads and its private stream 1 payloads handed to two callbacks in
// stream order with their presentation time stamps. It never reports an error: bytes that form
// no packet are skipped, and a packet is handed out only once it is complete.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "zo2zori/types.h"

namespace zo2zori {

class PssDemuxer {
 public:
  // (payload, size, time stamp, has time stamp): a video stream packet's payload, whole.
  using VideoCallback = std::function<void(const u8* data, std::size_t size, u64 pts, bool has_pts)>;
  // (sub-stream number, data, size, time stamp, has time stamp): a private stream 1 payload
  // after its sub-stream byte and the three bytes that follow it.
  using AudioCallback = std::function<void(u8 sub_stream, const u8* data, std::size_t size, u64 pts, bool has_pts)>;

  PssDemuxer();
  ~PssDemuxer();
  PssDemuxer(const PssDemuxer&) = delete;
  PssDemuxer& operator=(const PssDemuxer&) = delete;

  // Forgets the bytes held and the end code; the callbacks stay.
  void Reset();
  // An empty function turns that kind of delivery off.
  void SetVideoCallback(VideoCallback callback);
  void SetAudioCallback(AudioCallback callback);
  // Parses what the bytes complete; the callbacks run inside, and their pointers are valid only
  // during the call. Null data or size 0 does nothing.
  void Feed(const u8* data, std::size_t size);
  // The program end code has been seen (until Reset).
  bool Ended() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace zo2zori
