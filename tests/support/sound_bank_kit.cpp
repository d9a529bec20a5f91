// Synthetic sound banks laid out in the game's bank format.
#include "tests/support/sound_bank_kit.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "zo2zori/memory.h"

namespace zo2zori::testing::bank {

namespace {

// Serializes a Bank into one byte image and copies it into IOP memory. Image goes chunk by chunk:
// Chunk reserves the header and table, then Record appends each entry and enters its offset in
// that table. Space is only ever added at the end, and the setters write by offset without growing
// the buffer, so a range must be reserved before it is filled. The same pass collects the Layout
// that tests use to find the parts.
class Writer {
 public:
  std::vector<u8> bytes;

  u32 Here() const { return static_cast<u32>(bytes.size()); }
  void Align() {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
  }
  u32 Reserve(u32 n) {
    const u32 at = Here();
    bytes.resize(bytes.size() + n, 0);
    return at;
  }
  void Tag(u32 at, const char* tag) { std::memcpy(bytes.data() + at, tag, 8); }
  void U8(u32 at, u8 v) { bytes[at] = v; }
  void U16(u32 at, u16 v) { std::memcpy(bytes.data() + at, &v, 2); }
  void U32(u32 at, u32 v) { std::memcpy(bytes.data() + at, &v, 4); }
};

// A chunk: tag, a size word, the highest index and the table; returns its offset.
template <typename T>
u32 Chunk(Writer& w, const char* tag, const std::vector<std::optional<T>>& entries) {
  w.Align();
  // At least one table slot is reserved, so an empty list still gets highest index 0 and a slot
  // marked absent. Three entries take 16 + 12 = 28 bytes and store 2.
  const u32 at = w.Reserve(16 + 4 * static_cast<u32>(std::max<size_t>(entries.size(), 1)));
  w.Tag(at, tag);
  w.U32(at + 12, entries.empty() ? 0 : static_cast<u32>(entries.size() - 1));
  if (entries.empty()) w.U32(at + 16, 0xFFFFFFFF);
  return at;
}

// Entry i of a chunk: a record of size bytes (its offset, entered in the chunk's table), or 0 with
// the table entry 0xFFFFFFFF when absent.
u32 Record(Writer& w, u32 chunk, size_t i, bool present, u32 size) {
  const u32 slot = chunk + 16 + 4 * static_cast<u32>(i);
  if (!present) {
    w.U32(slot, 0xFFFFFFFF);
    // 0 can't be mistaken for a record, because the image header occupies the start.
    return 0;
  }
  w.Align();
  const u32 at = w.Reserve(size);
  // The table holds offsets from the chunk, while the returned offset counts from the image start.
  w.U32(slot, at - chunk);
  return at;
}

}  // namespace

Bank OneSample(u16 rate) {
  Bank b;
  Program p;
  // Every index in this bank is 0, so the defaults link split, set, sample and data together.
  p.splits.push_back(Split{});
  b.programs.push_back(p);
  b.sets.push_back(SampleSet{0, 127, {0}});
  b.samples.push_back(Sample{});
  b.data.push_back(SampleData{0, rate});
  return b;
}

std::vector<u8> Image(const Bank& bank, Layout* layout) {
  Writer w;
  Layout l;
  w.Reserve(64);
  w.Tag(0, "IECSsreV");
  w.Tag(16, "IECSdaeH");

  l.prog = Chunk(w, "IECSgorP", bank.programs);
  for (size_t i = 0; i < bank.programs.size(); ++i) {
    const std::optional<Program>& p = bank.programs[i];
    const u32 at = Record(w, l.prog, i, p.has_value(), 12);
    l.program.push_back(at);
    // The splits follow the 12-byte program record directly, which is also why 12 is stored in its
    // first word.
    l.split.push_back(at == 0 ? 0 : at + 12);
    if (!p) continue;
    w.U32(at + 0, 12);
    // The count is one byte, so a program can hold at most 255 splits.
    w.U8(at + 4, static_cast<u8>(p->splits.size()));
    w.U8(at + 6, p->volume);
    w.U8(at + 7, p->pan);
    w.U8(at + 8, static_cast<u8>(p->transpose));
    w.U8(at + 9, static_cast<u8>(p->fine));
    w.U8(at + 10, static_cast<u8>(p->pan_follow));
    w.U8(at + 11, p->pan_centre);
    for (const Split& s : p->splits) {
      // Reserved without aligning: 20 bytes keep the alignment, so split n sits at at + 12 + 20 *
      // n. All of them must be added before the next Record call, or the table would not be
      // contiguous.
      const u32 sp = w.Reserve(20);
      w.U16(sp + 0, s.set);
      w.U8(sp + 2, s.note_low);
      w.U8(sp + 4, s.note_high);
      w.U16(sp + 6, s.bend_down);
      w.U16(sp + 8, s.bend_up);
      w.U8(sp + 14, static_cast<u8>(s.pan_follow));
      w.U8(sp + 15, s.pan_centre);
      w.U8(sp + 16, s.volume);
      w.U8(sp + 17, s.pan);
      w.U8(sp + 18, static_cast<u8>(s.transpose));
      w.U8(sp + 19, static_cast<u8>(s.fine));
    }
  }

  l.sset = Chunk(w, "IECStesS", bank.sets);
  for (size_t i = 0; i < bank.sets.size(); ++i) {
    const std::optional<SampleSet>& s = bank.sets[i];
    // The size depends on the sample count, so an absent set must not be dereferenced here. Three
    // samples make 10 bytes, and the next Align pads them to 12.
    const u32 at = Record(w, l.sset, i, s.has_value(), s ? 4 + 2 * static_cast<u32>(s->samples.size()) : 0);
    l.set.push_back(at);
    if (!s) continue;
    w.U8(at + 1, s->velocity_low);
    w.U8(at + 2, s->velocity_high);
    w.U8(at + 3, static_cast<u8>(s->samples.size()));
    for (size_t k = 0; k < s->samples.size(); ++k) w.U16(at + 4 + 2 * static_cast<u32>(k), s->samples[k]);
  }

  l.smpl = Chunk(w, "IECSlpmS", bank.samples);
  for (size_t i = 0; i < bank.samples.size(); ++i) {
    const std::optional<Sample>& m = bank.samples[i];
    const u32 at = Record(w, l.smpl, i, m.has_value(), 44);
    l.sample.push_back(at);
    if (!m) continue;
    w.U16(at + 0, m->data);
    w.U8(at + 2, m->velocity_low);
    w.U8(at + 4, m->velocity_high);
    w.U8(at + 11, m->root);
    w.U8(at + 12, static_cast<u8>(m->fine));
    w.U8(at + 13, m->pan);
    w.U8(at + 15, m->priority);
    w.U8(at + 16, m->volume);
    w.U16(at + 18, m->adsr1);
    w.U16(at + 20, m->adsr2);
    // Scale and centre alternate per Scaling value: attack at 22 and 23, sustain level at 30 and
    // 31.
    for (u32 k = 0; k < 5; ++k) {
      w.U8(at + 22 + 2 * k, static_cast<u8>(m->scale[k]));
      w.U8(at + 23 + 2 * k, m->centre[k]);
    }
    w.U8(at + 41, m->routing);
  }

  l.vagi = Chunk(w, "IECSigaV", bank.data);
  for (size_t i = 0; i < bank.data.size(); ++i) {
    const std::optional<SampleData>& d = bank.data[i];
    const u32 at = Record(w, l.vagi, i, d.has_value(), 8);
    l.data.push_back(at);
    if (!d) continue;
    w.U32(at + 0, d->offset);
    w.U16(at + 4, d->rate);
  }

  // The header was reserved first and gets the chunk offsets, counted from the image start, once
  // all chunks are placed.
  w.U32(36, l.prog);
  w.U32(40, l.sset);
  w.U32(44, l.smpl);
  w.U32(48, l.vagi);
  if (layout != nullptr) *layout = l;
  return w.bytes;
}

void PutIop(u32 address, const std::vector<u8>& bytes) {
  // Keeps the low 21 bits and moves them into the window at 0x1C000000, so 0x200010 lands at
  // 0x1C000010.
  u8* p = GuestMemory().Translate(0x1C000000u | (address & 0x1FFFFF), static_cast<u32>(bytes.size()));
  if (p == nullptr) throw std::runtime_error("PutIop: the bytes do not fit in IOP memory");
  std::memcpy(p, bytes.data(), bytes.size());
}

Layout Write(u32 address, const Bank& bank) {
  Layout layout;
  // The layout stays relative to the image, so callers add address to reach a part in IOP memory.
  PutIop(address, Image(bank, &layout));
  return layout;
}

}  // namespace zo2zori::testing::bank
