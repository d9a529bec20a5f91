// The sound driver's RPC front end (namespace kv2::sound::tq), server 0x1010, and the native
// sound's registration. The game's EE code drives its sound through two IOP servers of its own
// sound modules; the native drivers answer both instead: this one (the sound driver) decodes each
// request and calls the synthesizer (game/sound/syn.h), the sequencer (game/sound/seq.h), the
// stream player (game/sound/ads.h) and the mixer (game/sound/mixer.h); game/sound/sdr.h is the
// sound remote. It owns the driver tick, which runs the sequencer and then the synthesizer every
// 4194671 ns of sound time on the sound clock's ticker (host/iop/iop_sound.h), and the state the
// game sees of its four music players.
//
// Requests are little-endian: a1..a5 at offsets 4..20 (0 beyond the request's end). Replies are
// 16 bytes (the i32 result, then zeros), 160 for the status procedure 0x81020. Runs on the thread
// that runs the IOP model, one call at a time, without locks.
#pragma once

#include <vector>

#include "zo2zori/types.h"

namespace kv2::sound {

// Installs the native sound drivers, once at start-up: the mixer's backend (KV2_SOUND_SPU2), the
// stream player's self-check when KV2_SOUND_SELFCHECK is set (its result printed, then the process
// ends: 0 passed, 1 not), the servers 0x1010 and 0x80000701, the sound state's native flag, and
// the driver's two IOP buffers.
void RegisterNativeSound();

}  // namespace kv2::sound

namespace kv2::sound::tq {

// bgm_state: the low nibble of a player's state byte (0 nothing loaded, 1 ready or stopped,
// 2 playing, 3 paused) and bit 4, its pan messages forced to the centre.
constexpr u8 kCentredPans = 0x10;

// tick_state.
constexpr u32 kNotTicking = 0;
constexpr u32 kTicking = 1;
constexpr u32 kTickerStopped = 2;

struct Driver {
  u32 se_buffer = 0;  // IOP address of the 1024-byte MIDI input buffer
  u32 packet = 0;     // IOP address of the 16 KiB bulk-copy buffer
  u8 bgm_state[4] = {0, 0, 0, 0};
  i32 loop_request[4] = {-1, -1, -1, -1};  // -1 once, 0 for ever, n plays in all
  u16 core1_volume = 0x3FFF;
  u16 out_stereo = 1;
  u32 tick_state = kNotTicking;
};
Driver& TheDriver();

// The server of 0x1010.
std::vector<u8> Rpc(u32 type, const std::vector<u8>& request);
// The driver tick: the sequencer, the synthesizer, then the players' loop counts.
void Tick();
// The pan rule of every message the sequencer sends (status bits 0-7, data 8-15 and 16-23): a
// controller 10 message gets the value 63 when the output is mono or the player's pans are
// centred; anything else is returned unchanged.
u32 ChannelMessage(u32 player, u32 message);

}  // namespace kv2::sound::tq
