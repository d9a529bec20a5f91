// Synthetic music sequences for the sequencer's tests: MIDI data blocks (track events as bytes)
// laid out as the game's sequences are (the Vers, Sequ and Midi chunks with their tags, the
// highest data number and the table of block offsets) and written into IOP memory.
#pragma once

#include <initializer_list>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::sequence {

struct Data {
  u16 division = 480;
  std::vector<u8> events;  // delta times and events, as in a MIDI file track
};

// The sequence's bytes.
std::vector<u8> Image(const std::vector<Data>& data);

// Image written at an IOP address (the range must lie in the 2 MiB).
void Write(u32 address, const std::vector<Data>& data);

// A variable-length number as MIDI files write it.
std::vector<u8> VarLen(u32 value);

// Appends the bytes to events.
void Put(std::vector<u8>& events, std::initializer_list<u8> bytes);
// Appends a delta time and then the bytes.
void At(std::vector<u8>& events, u32 delta, std::initializer_list<u8> bytes);

}  // namespace zo2zori::testing::sequence
