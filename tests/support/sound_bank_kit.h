// Synthetic sound banks for the synthesizer's tests: a bank given by its programs, splits,
// sample sets, samples and sample-data records is laid out as the game's banks are (the Vers,
// Head, Prog, Sset, Smpl and Vagi chunks, each with its highest index and its table of entry
// offsets) and written into IOP memory. Absent entries (std::nullopt) get the offset 0xFFFFFFFF.
#pragma once

#include <optional>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::bank {

struct Split {
  u16 set = 0;  // sample-set index
  u8 note_low = 0;
  u8 note_high = 127;
  u16 bend_down = 0;  // bend ranges, 1/128 semitone at full bend
  u16 bend_up = 0;
  i8 pan_follow = 0;
  u8 pan_centre = 64;
  u8 volume = 127;
  u8 pan = 64;
  i8 transpose = 0;
  i8 fine = 0;
};

struct Program {
  u8 volume = 127;
  u8 pan = 64;
  i8 transpose = 0;
  i8 fine = 0;
  i8 pan_follow = 0;
  u8 pan_centre = 64;
  std::vector<Split> splits;
};

struct SampleSet {
  u8 velocity_low = 0;
  u8 velocity_high = 127;
  std::vector<u16> samples;  // sample indices
};

// Key scalings of a sample's envelope, in the record's order: attack rate, decay rate, sustain
// rate, release rate, sustain level.
enum Scaling { kAttack, kDecay, kSustainRate, kRelease, kSustainLevel };

struct Sample {
  u16 data = 0;  // sample-data index
  u8 velocity_low = 0;
  u8 velocity_high = 127;
  u8 root = 60;
  i8 fine = 0;
  u8 pan = 64;
  u8 priority = 0;
  u8 volume = 127;
  u16 adsr1 = 0x000F;  // attack at once, sustain level 15
  u16 adsr2 = 0x0000;
  i8 scale[5] = {0, 0, 0, 0, 0};  // by Scaling
  u8 centre[5] = {60, 60, 60, 60, 60};
  u8 routing = 0x0F;  // dry and effect, left and right, either core
};

struct SampleData {
  u32 offset = 0;  // from the bank's sound-memory base; 0xFFFFFFFF no data
  u16 rate = 48000;
};

struct Bank {
  std::vector<std::optional<Program>> programs;
  std::vector<std::optional<SampleSet>> sets;
  std::vector<std::optional<Sample>> samples;
  std::vector<std::optional<SampleData>> data;
};

// Where the image put things, as offsets from its start (0 for absent entries).
struct Layout {
  u32 prog = 0, sset = 0, smpl = 0, vagi = 0;  // the chunks
  std::vector<u32> program, set, sample, data;  // the records
  std::vector<u32> split;                       // each program's split table
};

// One program with one split over every note, one sample set and one sample (root 60) with its
// data at offset 0 and the given rate.
Bank OneSample(u16 rate = 48000);

// The bank's bytes; layout, when given, receives where its parts are.
std::vector<u8> Image(const Bank& bank, Layout* layout = nullptr);

// Writes bytes into IOP memory at an IOP address (the range must lie in the 2 MiB).
void PutIop(u32 address, const std::vector<u8>& bytes);

// Image and PutIop in one; returns the layout.
Layout Write(u32 address, const Bank& bank);

}  // namespace zo2zori::testing::bank
