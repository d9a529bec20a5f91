// The stand-in game of the MPEG library tests: the library's routines stood in at their guest
// addresses (the guest kit's stand-ins, tests/support/guest_standins.h, with the demultiplexing
// routines and sceMpegAddStrCallback, which this game leaves to its own code, at addresses of the
// kit's choosing) and replaced by the native path by address, as the game layer installs them;
// the game's callbacks as guest functions; a movie's elementary stream in guest RAM, which only
// the kind-1 callback sends towards the IPU, one IPU_TO transfer (normal or chain mode) per call;
// and the game's thread context, on which every library call is made through the dispatcher.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "lifted/context.h"
#include "tests/movie/movie_kit.h"
#include "tests/support/fake_display.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_standins.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// The library's routines the game layer replaces.
inline constexpr u32 kMpegInit = 0x28ea78, kMpegCreate = 0x28eac8, kMpegDelete = 0x28ed08,
                     kMpegGetPicture = 0x28ed48, kMpegGetPictureRaw8 = 0x28ed90, kMpegSetDecodeMode = 0x28ee28,
                     kMpegIsEnd = 0x28ee60, kMpegIsRefIErr = 0x28ee70, kMpegReset = 0x28ee80,
                     kMpegAddCallback = 0x28ef28;
// The three the game leaves to its own code, at the kit's addresses.
inline constexpr u32 kMpegDemuxPss = 0x28f600, kMpegDemuxPssRing = 0x28f700, kMpegAddStrCallback = 0x28f800;

// The game's callbacks: the kind-1 feeder, a kind-4 and a kind-5 callback, a stream callback.
inline constexpr u32 kFeeder = 0x00300000, kKind4 = 0x00300100, kKind5 = 0x00300200, kStreamCallback = 0x00300300;

// Guest memory the game uses.
inline constexpr u32 kRecord = 0x00400000;       // the decoder record
inline constexpr u32 kWork = 0x00410000;         // its work area
inline constexpr u32 kWorkSize = 0x10000;
inline constexpr u32 kPictureBuffer = 0x00500000;  // the output buffer (up to 1.5 MiB)
inline constexpr u32 kChainTags = 0x00700000;
inline constexpr u32 kStreamData = 0x00800000;   // the elementary stream or program stream

class MpegGame {
 public:
  enum class Feed { kNormal, kChain };

  // The library's stand-ins and the callbacks in a registered table, and the native routines
  // installed over them by address.
  MpegGame();
  ~MpegGame();
  MpegGame(const MpegGame&) = delete;
  MpegGame& operator=(const MpegGame&) = delete;

  GuestStandIns& Kit() { return *kit_; }
  lifted::Context& Thread() { return ctx_; }

  // A library call from the game's thread through the dispatcher (the calling convention
  // checked); its v0.
  u64 Call(u32 routine, std::initializer_list<u64> args = {});
  // sceMpegInit, sceMpegCreate of kRecord with the work area and sceMpegAddCallback of the kind-1
  // feeder (data word kFeederData).
  void StartMovie();
  static constexpr u32 kFeederData = 0x80001234;

  // The stream at kStreamData, sent by the feeder `packet` bytes per call (whole quadwords). An
  // elementary stream without its sequence end code (ffmpeg writes none) gets one, as a movie's
  // stream ends.
  void LoadStream(const std::vector<u8>& bytes, Feed feed, u32 packet = 2048);
  // The feeder's calls so far that started a transfer, and whether it has sent everything.
  u32 Transfers() const { return transfers_; }
  bool AllSent() const { return next_ >= size_; }
  // What each feeder call saw in its callback block (64 bytes).
  const std::vector<std::vector<u8>>& FeederBlocks() const { return blocks_; }
  // Run inside every feeder call after it has done its work (may change registers as it likes).
  std::function<void(lifted::Context&)> after_feed;

  // The picture on show, from the fake display's YUV planes.
  Planes Shown();
  FakeDisplay& Display() { return display_; }

  u32 Read32(u32 address) const;
  u64 Read64(u32 address) const;

 private:
  void FeedNext(lifted::Context& ctx);

  GuestTable table_;
  std::unique_ptr<GuestStandIns> kit_;
  lifted::Context ctx_;
  FakeDisplay display_;
  Feed feed_ = Feed::kNormal;
  u32 packet_ = 2048;
  u64 size_ = 0;
  u64 next_ = 0;
  u32 transfers_ = 0;
  std::vector<std::vector<u8>> blocks_;
};

}  // namespace zo2zori::testing
