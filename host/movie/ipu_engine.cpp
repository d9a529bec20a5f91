// The IPU's command engine: one step of the command in progress, decoded speculatively from a
// private reader and then committed, or rolled back when the stream runs out; the early-out that
// spares a starved command's repeated attempt while nothing has changed; and the short commands
// SETIQ, SETVQ, FDEC and VDEC.
#include <algorithm>
#include <cstring>
#include <string>

#include "host/base/notes.h"
#include "host/movie/ipu_reader.h"
#include "host/movie/ipu_unit.h"
#include "host/movie/mpeg2_tables.h"

namespace zo2zori::ipu {

void Ipu::Reader::NoteReadAheadLimit() {
  Note("ipu read-ahead", "IPU: a command read " + std::to_string(kMaxReadAhead) +
                             " quadwords ahead of the input FIFO without finishing; it waits");
}

Snapshot Ipu::Now(const Source& source) const {
  Snapshot s;
  s.command_count = command_count;
  s.ctrl = ctrl;
  s.bit_buffer_size = bit_buffer.size();
  s.in_fifo_size = in_fifo.size();
  s.bp = bp;
  s.madr = to.madr;
  s.qwc = to.qwc;
  s.tadr = to.tadr;
  s.asp = to.asp;
  s.to_active = to_active;
  s.done = to.done;
  s.tag_read = source.tag_read;
  s.tag_addr = source.tag_addr;
  s.tag = source.tag;
  return s;
}

// Whether the state still is the one the last starved attempt saw, its last tag included.
bool Ipu::SameAsSnapshot() const {
  const Snapshot& s = snapshot;
  if (s.command_count != command_count || s.bp != bp || s.ctrl != ctrl || s.to_active != to_active ||
      s.madr != to.madr || s.qwc != to.qwc || s.tadr != to.tadr || s.asp != to.asp || s.done != to.done ||
      s.in_fifo_size != in_fifo.size() || s.bit_buffer_size != bit_buffer.size()) {
    return false;
  }
  if (!s.tag_read) return true;
  const u8* host = MapDma(s.tag_addr);
  if (host == nullptr) return false;
  u64 tag;
  std::memcpy(&tag, host, 8);
  return tag == s.tag;
}

bool Ipu::Attempt() {
  if (snapshot_valid && SameAsSnapshot()) return false;
  snapshot_valid = false;
  ++attempts;
  Reader reader(*this);
  const u32 saved_ctrl = ctrl;
  const std::array<i32, 3> saved_dc = dc_pred;
  try {
    switch (command >> 28) {
      case 2: Bdec(reader); break;
      case 3: Vdec(reader); break;
      case 4: Fdec(reader); break;
      case 5: SetIq(reader); break;
      case 6: SetVq(reader); break;
      case 7: Csc(reader); break;
      case 8: Pack(reader); break;
      default:  // codes 10 to 15: nothing to do
        busy = false;
        return true;
    }
  } catch (const NeedData&) {
    ctrl = saved_ctrl;
    dc_pred = saved_dc;
    if (reader.starved && to_active) {
      // IPU_TO cannot supply what the command needs: hand over what it has and end it, so that
      // the guest can start its next transfer.
      const u8* host;
      for (u32 got; (got = to.Take(0xFFFFFFFFu, &host)) != 0;) in_fifo.Append(host, got);
      SyncToRegisters();
      EndTo();
      Fill();
    }
    snapshot = Now(reader.source);
    snapshot_valid = true;
    return false;
  }
  Commit(reader);
  return true;
}

void Ipu::Commit(Reader& reader) {
  bp = static_cast<u32>(reader.pos % 128);
  u64 drop = reader.pos / 128;
  const std::size_t from_buffer = static_cast<std::size_t>(std::min<u64>(drop, bit_buffer.size()));
  bit_buffer.DropFront(from_buffer);
  drop -= from_buffer;
  const std::size_t from_fifo = static_cast<std::size_t>(std::min<u64>(drop, in_fifo.size()));
  in_fifo.DropFront(from_fifo);
  drop -= from_fifo;
  if (drop != 0) DropFromTo(drop);
  Fill();
}

void Ipu::SetIq(Reader& reader) {
  reader.Skip(command & 63);
  std::array<u8, 64>& matrix = (command & (1u << 27)) != 0 ? non_intra_matrix : intra_matrix;
  for (u8& weight : matrix) weight = static_cast<u8>(reader.Read(8));
  busy = false;
}

void Ipu::SetVq(Reader& reader) {
  reader.Skip(command & 63);
  for (u16& entry : vq_clut) {
    const u32 low = reader.Read(8);
    entry = static_cast<u16>(low | reader.Read(8) << 8);
  }
  busy = false;
}

void Ipu::Fdec(Reader& reader) {
  reader.Skip(command & 63);
  result = reader.Peek(32);
  busy = false;
}

void Ipu::Vdec(Reader& reader) {
  reader.Skip(command & 63);
  const u32 table = (command >> 26) & 3;
  i32 value = 0;
  u32 used = 0;
  if (table == 3) {
    // dmvector: 0 is 0, 10 is +1, 11 is -1.
    if (reader.Peek(1) == 0) {
      used = 1;
    } else {
      value = reader.Peek(2) == 2 ? 1 : -1;
      used = 2;
    }
    reader.Skip(used);
  } else {
    // Through the short lookups (one cache line or two for the common codes).
    const mpeg2::ShortLookup& lookup = table == 0   ? mpeg2::ShortAddressIncrement()
                                       : table == 1 ? mpeg2::ShortMacroblockType((ctrl >> 24) & 7)
                                                    : mpeg2::ShortMotionCode();
    const u32 bits = reader.Peek(16);
    const u32 entry = lookup.entry[bits >> 6];
    const u32 length = entry != 0 ? entry & 31 : lookup.full->LengthAt(bits);
    if (length == 0) {
      result = 0;
      ctrl |= kEcd;
      busy = false;
      return;
    }
    value = entry != 0 ? static_cast<i32>(entry) >> 8 : lookup.full->ValueAt(bits);
    used = length;
    reader.Skip(length);
    if (table == 2 && value != 0) {
      if (reader.Read(1) != 0) value = -value;
      ++used;
    }
  }
  result = (used & 0x1FF) << 16 | (static_cast<u32>(value) & 0xFFFF);
  busy = false;
}

}  // namespace zo2zori::ipu
