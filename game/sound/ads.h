// The disc stream player (namespace kv2::sound::ads): the native replacement of the stream part of
// the game's IOP sound driver. Two channels play long sounds straight from disc sectors: each owns
// a double buffer in IOP memory (from the IOP heap) that the mixer plays in a loop as one SPU2
// core's input stream (channel 0 core 0, channel 1 core 1), and each time playback enters one half
// the player refills the other with the next sectors of the guest disc (host/disc/disc.h). A
// stream on disc is a header sector, whose word at byte 36 is the number of data bytes, then the
// data sectors (16-bit PCM in 1024-byte blocks of 512 bytes left, 512 right).
//
// Results are signed 32-bit, 0 success and -1 refused, unless said otherwise. A failed read never
// stops a stream: its bytes are zeroed. Runs in the sound context of the IOP side (the half
// handler inside the mixer's advance), one call at a time, without locks.
#pragma once

#include "zo2zori/types.h"

namespace kv2::sound::ads {

// Flags.
constexpr u32 kPauseRequested = 0x1;
constexpr u32 kVolumePending = 0x2;
constexpr u32 kLoop = 0x80;
constexpr u32 kLastChunk = 0x100;
constexpr u32 kLastHalf = 0x8000;

// States.
constexpr u32 kClosed = 0;
constexpr u32 kHeaderRead = 0x11;
constexpr u32 kPreloaded = 0x16;
constexpr u32 kReady = 2;
constexpr u32 kPlaying = 3;
constexpr u32 kStopped = 4;
constexpr u32 kPaused = 5;

struct StreamChannel {
  u32 buffer = 0;        // IOP address of the double buffer, 0 none
  u32 half = 0;          // bytes in one half
  u32 read = 0;          // data bytes read so far
  u32 start_sector = 0;  // the header's sector, then the first data sector
  u32 next_sector = 0;
  u32 total = 0;  // data bytes, from the header
  u32 state = 0;
  u32 flags = 0;
  u16 volume_left = 0x7FFF;
  u16 volume_right = 0x7FFF;
};

// The two channels (for the driver's effect procedure and tests).
StreamChannel* Channels();

// Both channels closed (buffers freed), volumes 0x7FFF, no set-up pending.
void Reset();
// Opens a stream at a sector with a buffer of size bytes (a multiple of 4096): its header read.
i32 SetWithLsn(u32 channel, u32 sector, u32 size);
// One set-up step of each channel; 1 when none was pending, else 0.
i32 Sync();
// From ready or paused: plays (mode 1 also loops).
i32 Start(u32 channel, u32 mode);
i32 Stop(u32 channel);
// While playing: pauses at the next half boundary.
i32 Pause(u32 channel);
i32 Close(u32 channel);
// Stored; while playing, given to the mixer at the next half boundary. 0.
i32 Volume(u32 channel, u16 left, u16 right);
u32 State(u32 channel);
// While playing: the mixer's stream started again (after the driver stopped both for a pause).
void Restart(u32 channel, bool with_volume);
// The half handler of SPU2 core n: refills the half that is not playing.
void OnHalf(u32 core);
// The scripted check on an in-memory disc (it replaces the guest disc); true when it passed.
bool SelfCheck();

}  // namespace kv2::sound::ads
