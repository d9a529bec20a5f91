// The disc stream player: two channels of sector double buffers in IOP memory, refilled on each
// half, with set-up, loop, pause, stop and the scripted self-check.
#include "game/sound/ads.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/sound/iop_data.h"
#include "game/sound/mixer.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/iop_vm.h"

namespace kv2::sound::ads {

namespace {

namespace mixer = kv2::sound::mixer;

// Plays long sounds from disc on two channels by keeping a looping double buffer one half ahead of
// the mixer. SetWithLsn allocates the buffer and reads the header sector, repeated Sync calls fill
// the buffer and make the channel ready, and Start hands it to the mixer. From then on the mixer
// calls OnHalf at each half boundary, and that handler does the refills, applies pending volumes
// and pauses, and ends the stream. The two channel records and the set-up flag are shared by all
// of these, and a stopped channel must be closed before it can be opened again.
constexpr u32 kSector = 2048;

StreamChannel g_channels[2];
// True from a successful SetWithLsn until a Sync call finds no channel in set-up, or until both
// channels are closed; while false, Sync returns 1 at once.
bool g_setup_alive = false;

const zo2zori::testing::ResetHook kReset("sound streams", 46, [] {
  for (StreamChannel& c : g_channels) c = StreamChannel();
  g_setup_alive = false;
});

// count sectors from sector into the IOP bytes [address, address + count x 2048) when they fit in
// IOP memory; a failed read zeroes them. Nothing when they do not fit.
void ReadSectors(u32 sector, u32 count, u32 address) {
  u8* p = IopBlock(address, count * kSector);
  if (p == nullptr) return;
  if (!zo2zori::GuestDisc().Read(sector, count, p)) std::memset(p, 0, static_cast<size_t>(count) * kSector);
}

void StopCoreStream(u32 c) {
  mixer::StartStream(c, 2, 0, 0);
  mixer::SetCoreStreamVolume(c, 0, 0);
}

}  // namespace

StreamChannel* Channels() { return g_channels; }

void Reset() {
  for (StreamChannel& c : g_channels) {
    if (c.buffer != 0) zo2zori::iop::Free(c.buffer);
    c = StreamChannel();
  }
  g_setup_alive = false;
}

i32 SetWithLsn(u32 channel, u32 sector, u32 size) {
  const u32 c = channel & 1;
  StreamChannel& s = g_channels[c];
  // A zero size would pass the multiple test, so it is refused by itself. A multiple of 4096 makes
  // each half a whole number of sectors, which the refill in OnHalf relies on.
  if (s.state != kClosed || size == 0 || size % 4096 != 0) return -1;
  s.buffer = zo2zori::iop::Allocate(size);
  if (s.buffer == 0) return -1;
  s.half = size / 2;
  s.start_sector = s.next_sector = sector;
  if ((s.buffer & (kIopMemorySize - 1)) <= kIopMemorySize - kSector) ReadSectors(sector, 1, s.buffer);
  s.state = kHeaderRead;
  s.flags = 0;
  s.read = 0;
  mixer::SetStreamHalfHandler(c, OnHalf);
  g_setup_alive = true;
  return 0;
}

// One stream takes three calls: the first reads the length and fills the buffer, the second marks
// it ready, the third finds nothing to do and clears the flag but still returns 0. Only the fourth
// returns 1.
i32 Sync() {
  if (!g_setup_alive) return 1;
  bool work = false;
  for (StreamChannel& s : g_channels) {
    if (s.state == kHeaderRead) {
      work = true;
      s.total = IopRead32(s.buffer + 36);
      s.next_sector = ++s.start_sector;
      // The whole buffer, whatever the total.
      if (s.half >= 1024) ReadSectors(s.next_sector, s.half / 1024, s.buffer);
      s.state = kPreloaded;
    } else if (s.state == kPreloaded) {
      work = true;
      s.state = kReady;
      // May exceed total for a short stream; OnHalf treats the negative difference as nothing
      // left.
      s.read = 2 * s.half;
      s.next_sector += s.half / 1024;
    }
  }
  if (!work) g_setup_alive = false;
  return 0;
}

i32 Start(u32 channel, u32 mode) {
  const u32 c = channel & 1;
  StreamChannel& s = g_channels[c];
  if (s.state != kReady && s.state != kPaused) return -1;
  mixer::StartStream(c, 16, s.buffer, 2 * s.half);
  mixer::SetCoreStreamVolume(c, s.volume_left, s.volume_right);
  s.state = kPlaying;
  if (mode == 1) s.flags |= kLoop;
  return 0;
}

i32 Stop(u32 channel) {
  const u32 c = channel & 1;
  StreamChannel& s = g_channels[c];
  // During set-up a stop is accepted but changes nothing, so Sync still carries the channel to
  // ready.
  if (s.state == kHeaderRead || s.state == kPreloaded) return 0;
  if (s.state != kPlaying && s.state != kPaused) return -1;
  StopCoreStream(c);
  s.state = kStopped;
  s.flags = 0;
  return 0;
}

i32 Pause(u32 channel) {
  StreamChannel& s = g_channels[channel & 1];
  if (s.state != kPlaying) return -1;
  s.flags |= kPauseRequested;
  return 0;
}

i32 Close(u32 channel) {
  const u32 c = channel & 1;
  StreamChannel& s = g_channels[c];
  mixer::SetCoreStreamVolume(c, 0, 0);
  if (s.state == kPlaying) mixer::StartStream(c, 2, 0, 0);
  if (s.buffer != 0) zo2zori::iop::Free(s.buffer);
  s.buffer = 0;
  s.state = kClosed;
  if (g_channels[0].state == kClosed && g_channels[1].state == kClosed) g_setup_alive = false;
  return 0;
}

i32 Volume(u32 channel, u16 left, u16 right) {
  StreamChannel& s = g_channels[channel & 1];
  s.volume_left = left;
  s.volume_right = right;
  if (s.state == kPlaying) s.flags |= kVolumePending;
  return 0;
}

u32 State(u32 channel) { return g_channels[channel & 1].state; }

void Restart(u32 channel, bool with_volume) {
  const u32 c = channel & 1;
  const StreamChannel& s = g_channels[c];
  if (s.state != kPlaying) return;
  mixer::StartStream(c, 16, s.buffer, 2 * s.half);
  if (with_volume) mixer::SetCoreStreamVolume(c, s.volume_left, s.volume_right);
}

void OnHalf(u32 core) {
  const u32 c = core & 1;
  StreamChannel& s = g_channels[c];
  if (s.state != kPlaying) return;
  // After the last chunk: the half that was playing, then the one holding the last data.
  if (s.flags & kLastChunk) {
    if (s.flags & kLastHalf) {
      StopCoreStream(c);
      s.state = kStopped;
      s.flags = 0;
    } else {
      s.flags |= kLastHalf;
    }
    return;
  }
  if (s.flags & kVolumePending) {
    mixer::SetCoreStreamVolume(c, s.volume_left, s.volume_right);
    s.flags &= ~kVolumePending;
  }
  // The half that is not playing.
  const u32 target = (mixer::StreamStatus(c) & (1u << 24)) != 0 ? s.buffer : s.buffer + s.half;
  // With half 0x8000 and 0x18400 data bytes, 0x10000 are preloaded. The first call has 0x8400 left
  // and reads a full half; the second has 0x400 left, reads one sector and takes the other branch.
  // The signed clamp gives 0 when the preload has already passed total.
  const u32 remaining = static_cast<u32>(std::max<i32>(static_cast<i32>(s.total - s.read), 0));
  // Strictly less: when exactly one half is left, it is read in the other branch, so that the end
  // or the loop is noted in the same call.
  if (s.half < remaining) {
    ReadSectors(s.next_sector, s.half / kSector, target);
    s.next_sector += s.half / kSector;
    s.read += s.half;
  } else {
    // Rounded up to whole sectors; the bytes past the data are zeroed below, so whatever pads the
    // last sector is not heard.
    const u32 length = (remaining + kSector - 1) / kSector * kSector;
    if (remaining > 0) ReadSectors(s.next_sector, length / kSector, target);
    if (s.flags & kLoop) {
      s.next_sector = s.start_sector;
      s.read = 0;
    } else {
      s.flags |= kLastChunk;
    }
    if (u8* rest = IopBlock(target + remaining, s.half - remaining)) std::memset(rest, 0, s.half - remaining);
  }
  if (s.flags & kPauseRequested) {
    StopCoreStream(c);
    s.state = kPaused;
    s.flags &= ~kPauseRequested;
  }
}

bool SelfCheck() {
  bool ok = true;
  auto expect = [&ok](bool condition) { ok = ok && condition; };
  // 50 sectors: the header ("SShd", 99,328 data bytes), then sector k filled with k.
  std::vector<u8> image(50 * kSector, 0);
  std::memcpy(image.data(), "SShd", 4);
  const u32 total = 99328;
  std::memcpy(image.data() + 36, &total, 4);
  for (u32 k = 1; k < 50; ++k) std::memset(image.data() + k * kSector, static_cast<int>(k), kSector);
  zo2zori::GuestDisc().Use(std::move(image));
  Reset();
  StreamChannel& s = g_channels[1];
  auto open = [&] {
    expect(SetWithLsn(1, 0, 0x10000) == 0);
    expect(SetWithLsn(1, 0, 0x10000) == -1);
    for (int i = 0; i < 3; ++i) expect(Sync() == 0);
    expect(Sync() != 0);
    // Sector 33 is next: the header is sector 0 and the 0x10000-byte buffer took sectors 1 to 32,
    // whose numbers are the first and last bytes checked below.
    expect(s.state == kReady && s.total == total && s.next_sector == 33);
    expect(IopRead8(s.buffer) == 1 && IopRead8(s.buffer + 0xFFFF) == 32);
  };
  // The refilled half: the one not playing.
  auto refilled = [&] { return (mixer::StreamStatus(1) & (1u << 24)) != 0 ? s.buffer : s.buffer + s.half; };

  open();
  expect(Start(1, 0) == 0);
  OnHalf(1);
  expect(s.read == 0x18000 && s.next_sector == 49);
  const u32 target = refilled();
  OnHalf(1);
  expect((s.flags & kLastChunk) != 0);
  expect(IopRead8(target) == 49 && IopRead8(target + 0x3FF) == 49);
  expect(IopRead8(target + 0x400) == 0 && IopRead8(target + 0x7FFF) == 0);
  OnHalf(1);
  expect(s.state == kPlaying);
  OnHalf(1);
  expect(s.state == kStopped);
  Close(1);

  expect(Sync() != 0);
  open();
  expect(Start(1, 1) == 0);
  OnHalf(1);
  OnHalf(1);
  // The second call had only 0x400 bytes left, so the loop flag sent the position back to sector 1
  // instead of marking the last chunk.
  expect(s.read == 0 && s.next_sector == 1 && (s.flags & kLastChunk) == 0 && s.state == kPlaying);
  Volume(1, 0x1000, 0x1000);
  expect((s.flags & kVolumePending) != 0);
  OnHalf(1);
  expect((s.flags & kVolumePending) == 0 && s.read == 0x8000 && s.next_sector == 17);
  Stop(1);
  Close(1);
  zo2zori::GuestDisc().Use({});
  return ok;
}

}  // namespace kv2::sound::ads
