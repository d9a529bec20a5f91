// The MIDI sequencer (namespace kv2::sound::seq): the native replacement of the game's IOP
// sequencer module. Four players, 0-3, each play one MIDI data block of a sequence that lies in
// IOP memory (read in place, game/sound/iop_data.h): standard MIDI-file track events with running
// status, except that a note-off carries one data byte, with tempo changes, loops marked by NRPN
// controllers, saved controller state resent on play, and seeking. Their messages go to the
// synthesizer's input streams (game/sound/syn.h) of ports 0-3 (by default player n to port n),
// which the synthesizer parses in its own tick right after the sequencer's. A tick of Tick is
// 533376 / 128 = 4167 microseconds of music time.
//
// Results are signed 32-bit: 0 success, -1 refused (a player above 3, nothing loaded or
// selected). Malformed data never fails: it ends playback. Runs in the sound context of the IOP
// side, one call at a time, without locks.
#pragma once

#include "zo2zori/types.h"

namespace kv2::sound::seq {

// Player flags.
constexpr u32 kLoaded = 0x1;
constexpr u32 kPlaying = 0x2;
constexpr u32 kEnded = 0x4;

// The controller slots saved per channel, in order: bank (0), program (0x100), then controllers.
constexpr u16 kSaved[10] = {0, 0x100, 1, 2, 5, 7, 10, 11, 64, 65};

struct LoopPoint {
  u8 id = 0xFF;     // 0xFF free
  u8 count = 0xFF;  // 0xFF not started
  u8 running_status = 0;
  u32 time = 0;           // ticks
  u32 read_position = 0;  // IOP address just past the loop-start event
};

struct Player {
  u32 midi_chunk = 0;  // IOP address of the sequence's Midi chunk, 0 none
  i32 selected = -1;   // the MIDI data number, -1 none
  u32 flags = 0;
  u32 current_time = 0;  // ticks
  u16 routes[16] = {};   // per MIDI channel, the ports 0-3 (bit n port n) it goes to
  u32 data_start = 0;    // IOP address of the first event
  u32 read_position = 0;
  u32 next_event_time = 0;
  u32 accumulator = 0;  // 1/128 us not yet turned into ticks
  u32 step = 1;         // 1/128 us a tick
  u32 division = 0;     // ticks a quarter note
  u32 tempo = 500000;   // us a quarter note
  u8 running_status = 0;
  u8 no_delta = 0;  // the last channel message had a data byte with bit 7 set
  u8 nrpn_high = 0xFF;
  u8 loop_id = 0xFF;
  u16 used_channels = 0;
  u8 saved[16][10] = {};  // by kSaved; 0xFF never set
  u16 saved_bend[16] = {};  // high x 256 + low; 0xFFFF never set
  LoopPoint loops[8];
};

// The four players.
Player* Players();

// Every player empty, routed to its own port; the synthesizer's streams 0-3 emptied.
void Init();
// The sequence at the IOP address: its tags checked, the player loaded (not selected).
i32 Load(u32 player, u32 address);
// Selects MIDI data number n and puts the player at its start (stopping it when it played).
i32 SelectMidi(u32 player, u32 n);
// On: resends the saved controllers and plays; off: damper and notes off, stopped. 0.
i32 PlaySwitch(u32 player, bool on);
// Moves to a tick, replaying silently from the start when it lies before the current time.
i32 SetLocation(u32 player, u32 tick);
// One driver tick of every playing player.
void Tick();
// The flags; 0 for a player above 3.
u32 Status(u32 player);

}  // namespace kv2::sound::seq
