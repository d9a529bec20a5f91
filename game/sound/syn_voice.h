// The synthesizer's internals shared by its two files: the channel operations of the input parser
// (game/sound/syn.cpp), and the voice engine (game/sound/syn_voice.cpp): the voice pool with its
// free, active and waiting lists, allocation with the end-hold scan, stealing, a voice's key-on
// set-up, pitch and volume, its release, and the voice pass at the end of each Tick. Tests go
// through the synthesizer's operations. All sound goes through the mixer interface.
#pragma once

#include "game/sound/syn.h"

namespace kv2::sound::syn {

// The records a note's selection accepted for one voice (IOP addresses) and the bank's
// sound-memory base.
struct Selection {
  u32 program = 0;
  u32 split = 0;
  u32 sample = 0;
  u32 sample_data = 0;
  u32 sample_base = 0;
};

// The channel operations of the input parser (game/sound/syn.cpp). A note-on starts a voice for
// every sample of every split that matches the note and velocity; a note-off with tag 0xFF
// matches every tag.
void NoteOn(Port& port, Channel& channel, u8 note, u8 velocity, u8 tag);
void NoteOff(Channel& channel, u8 note, u8 tag);
void ControlChange(Channel& channel, u8 number, u8 value);
void ProgramChange(Port& port, Channel& channel, u8 program);
void Bend(Channel& channel, u8 high, u8 low);

// Every list emptied, the 48 voices zeroed and put on their cores' free lists (voice 23 the
// oldest), the key-off masks 0, the scan token set.
void SetUpPool(Synth& s);
// Inserts at the front of the list and records the list in the voice (by the list's kind).
void PushHead(List& list, Voice& v);
// Takes the least recently freed voice of the core the routing bits choose; null when none.
Voice* AllocFree(u32 core_bits);
// Back to the free list: off its channel and voice lists, flags 0, the port's count lowered.
void Free(Voice& v);
// Starts one voice of a note for a sample the selection accepted; false when the port is at its
// voice limit and holds nothing to take (the whole note-on ends there).
bool StartVoice(Port& port, Channel& channel, const Selection& selection, u8 note, u8 velocity, u8 tag);
// The voice's bit in its core's key-off mask, and the mixer's key-off with the whole mask.
void KeyOffVoice(Voice& v);
// A voice that has just left its channel's on or damper list: freed when still waiting for its
// key-on, else keyed off and put on the release list.
void ReleaseVoice(Voice& v);
void KeyOn(Voice& v);
void UpdatePitch(Voice& v);
// Mixed volume from the voice's base volume and expression and its channel's volume.
void MixVolume(Voice& v);
// Pan factors from the voice's pan plus offset by the pan law (both unity in mono).
void PanFactors(Voice& v, i32 offset);
// The bend offset for a bend of -8192..8191 by the split's range.
void SetBendOffset(Voice& v, i32 bend);
// The voice pass at the end of Tick.
void VoicePass();

}  // namespace kv2::sound::syn
