// Synthetic music sequences in IOP memory.
#include "tests/support/sequence_kit.h"

#include <cstring>

#include "tests/support/sound_bank_kit.h"

namespace zo2zori::testing::sequence {

namespace {

// Builds a sequence image in a byte vector that grows with zeros as words and tags are placed.
// Image lays down the chunk headers and offset table, then appends one aligned block per Data, and
// Write copies the result into IOP memory. VarLen, Put and At prepare the event bytes beforehand.
void Word(std::vector<u8>& out, size_t at, u32 value) {
  if (out.size() < at + 4) out.resize(at + 4, 0);
  std::memcpy(out.data() + at, &value, 4);
}

void Tag(std::vector<u8>& out, size_t at, const char* tag) {
  if (out.size() < at + 8) out.resize(at + 8, 0);
  std::memcpy(out.data() + at, tag, 8);
}

}  // namespace

std::vector<u8> Image(const std::vector<Data>& data) {
  std::vector<u8> out;
  constexpr u32 kSequ = 16, kMidi = 48;
  Tag(out, 0, "IECSsreV");
  Word(out, 8, kSequ);
  Tag(out, kSequ, "IECSuqeS");
  Word(out, kSequ + 20, kMidi);
  Tag(out, kMidi, "IECSidiM");
  Word(out, kMidi + 12, static_cast<u32>(data.size()) - 1);
  u32 at = kMidi + 16 + 4 * static_cast<u32>(data.size());
  for (size_t n = 0; n < data.size(); ++n) {
    at = (at + 3) & ~3u;
    // Offsets count from the Midi chunk: with two blocks the first starts at 72 and is stored as
    // 24.
    Word(out, kMidi + 16 + 4 * n, at - kMidi);
    Word(out, at, 8);  // the first event follows the division
    // Ends the buffer exactly where the events start, since the insert below appends.
    out.resize(at + 8, 0);
    out[at + 4] = static_cast<u8>(data[n].division);
    out[at + 5] = static_cast<u8>(data[n].division >> 8);
    out.insert(out.end(), data[n].events.begin(), data[n].events.end());
    at = static_cast<u32>(out.size());
  }
  return out;
}

void Write(u32 address, const std::vector<Data>& data) { bank::PutIop(address, Image(data)); }

std::vector<u8> VarLen(u32 value) {
  // The last byte keeps bit 7 clear. 480 gives 0x60 here, then 0x83 goes in front.
  std::vector<u8> out{static_cast<u8>(value & 0x7F)};
  while (value >>= 7) out.insert(out.begin(), static_cast<u8>(0x80 | (value & 0x7F)));
  return out;
}

void Put(std::vector<u8>& events, std::initializer_list<u8> bytes) { events.insert(events.end(), bytes); }

void At(std::vector<u8>& events, u32 delta, std::initializer_list<u8> bytes) {
  const std::vector<u8> d = VarLen(delta);
  events.insert(events.end(), d.begin(), d.end());
  Put(events, bytes);
}

}  // namespace zo2zori::testing::sequence
