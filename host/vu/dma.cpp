// Two walkers of one chain semantics. The fast walker reads tags and blocks straight from the
// host copies of EE RAM and the scratchpad, hands whole blocks to the sink without copying and
// merges a transferred tag half with the block behind it into one call, so that a cnt chain costs
// one sink call per tag. The reference walker goes through Memory::Read and Memory::Translate
// piece by piece; it stands in for the fast one when ZO2ZORI_DMA_FAST is "0" or "off".
//
// Both leave the registers in the same state at every point a fault can pass through: CHCR's tag
// bits when the tag is read, ASR0/ASR1 when a call pushes, TADR and MADR after the tag's pieces
// went out, CHCR's ASP when the walk leaves its loop.
#include "host/vu/dma.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

constexpr u32 kTte = 0x40;
constexpr u32 kTie = 0x80;
constexpr u32 kAsp = 0x30;

bool FastChosen() {
  static const bool fast = [] {
    const char* value = std::getenv("ZO2ZORI_DMA_FAST");
    return value == nullptr || (std::strcmp(value, "0") != 0 && std::strcmp(value, "off") != 0);
  }();
  return fast;
}

inline u32 Mod(u32 chcr) { return (chcr >> 2) & 3; }
inline u32 LastId(u32 chcr) { return (chcr >> 28) & 7; }

// A chain address with bit 31 set names the scratchpad.
inline u32 ScratchpadForm(u32 address) {
  return (address & 0x80000000u) != 0 ? (address & 0x3FF0u) | 0x70000000u : address;
}

// The tag's ADDR: quadword aligned, or a scratchpad address when SPR is set.
inline u32 TagAddress(u64 tag) {
  const u32 address = static_cast<u32>(tag >> 32) & 0x7FFFFFF0u;
  return (tag >> 63) != 0 ? (address & 0x3FF0u) | 0x70000000u : address;
}

inline bool Aligned4(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 3) == 0; }

// ---- fast walker ----

struct Host {
  u8* ram;
  u8* scratchpad;
  Memory& memory;
};

inline bool InRam(u32 address) { return address < 0x10000000u || ((address >> 29) & 3) == 1; }
inline bool InScratchpad(u32 address) { return ((address >> 28) & 7) == 7; }

// Host bytes of [address, address + bytes) when they lie wholly in EE RAM (or a mirror) or in
// the scratchpad; address is in scratchpad form.
inline const u8* HostRange(const Host& h, u32 address, u64 bytes) {
  if (InRam(address)) {
    const u32 offset = address & 0x0FFFFFFFu;
    if (offset <= Memory::kRamSize && Memory::kRamSize - offset >= bytes) return h.ram + offset;
  } else if (InScratchpad(address)) {
    const u32 offset = address - 0x70000000u;
    if (offset <= Memory::kScratchpadSize && Memory::kScratchpadSize - offset >= bytes) return h.scratchpad + offset;
  }
  return nullptr;
}

// The tag's low 64 bits at address (scratchpad form). host is its host copy and end the end of
// that copy's region, or both null when the tag was read through guest memory.
inline u64 ReadTag(const Host& h, u32 address, const u8*& host, const u8*& end) {
  host = nullptr;
  end = nullptr;
  if (InRam(address)) {
    const u32 offset = address & 0x0FFFFFFFu;
    if (offset <= Memory::kRamSize - 16) {
      host = h.ram + offset;
      end = h.ram + Memory::kRamSize;
    }
  } else if (InScratchpad(address) && address <= 0x70000000u + Memory::kScratchpadSize - 16) {
    host = h.scratchpad + (address - 0x70000000u);
    end = h.scratchpad + Memory::kScratchpadSize;
  }
  if (host == nullptr) return h.memory.Read(address, 8);
  u64 tag;
  std::memcpy(&tag, host, 8);
  return tag;
}

template <typename Sink>
inline void SendBlock(Sink& sink, const Host& h, u32 address, u32 qwc) {
  address = ScratchpadForm(address);
  const u32 count = 4 * qwc;
  const u8* host = HostRange(h, address, 16 * static_cast<u64>(qwc));
  if (host != nullptr && Aligned4(host)) {
    sink(reinterpret_cast<const u32*>(host), count, address);
    return;
  }
  for (u32 i = 0; i < count; ++i) {
    const u32 at = address + 4 * i;
    const u32 word = static_cast<u32>(h.memory.Read(at, 4));
    sink(&word, 1, at);
  }
}

template <typename Sink>
DmaOutcome WalkFast(DmaChannelState& ch, Sink& sink, u32 max_tags, bool tte_allowed) {
  Memory& memory = GuestMemory();
  const Host h{memory.ram.data(), memory.scratchpad.data(), memory};
  DmaOutcome out;
  if (ch.qwc != 0) {
    const u32 qwc = ch.qwc;
    SendBlock(sink, h, ch.madr, qwc);
    out.quadwords += qwc;
    ch.madr += qwc * 16;
    ch.qwc = 0;
    // Normal mode is done; a chain whose last tag was refe or end had already ended.
    const u32 id = LastId(ch.chcr);
    if (Mod(ch.chcr) != 1 || id == 0 || id == 7) {
      out.ended = true;
      return out;
    }
  } else if (Mod(ch.chcr) != 1) {
    out.ended = true;
    return out;
  }
  const bool tte = (ch.chcr & kTte) != 0 && tte_allowed;
  const bool tie = (ch.chcr & kTie) != 0;
  u32 depth = (ch.chcr & kAsp) >> 4;
  while (out.tags < max_tags) {
    const u32 tadr = ch.tadr;
    const u32 at = ScratchpadForm(tadr);
    const u8* host;
    const u8* end;
    const u64 tag = ReadTag(h, at, host, end);
    ++out.tags;
    ch.chcr = (ch.chcr & 0xFFFFu) | (static_cast<u32>(tag) & 0xFFFF0000u);
    const u32 qwc = static_cast<u32>(tag) & 0xFFFF;
    const u32 after = tadr + 16 + qwc * 16;
    u32 data = tadr + 16;
    u32 next = tadr;
    bool ends = false;
    switch ((tag >> 28) & 7) {
      case 0:  // refe
        data = TagAddress(tag);
        ends = true;
        break;
      case 1:  // cnt
        next = after;
        break;
      case 2:  // next
        next = TagAddress(tag);
        break;
      case 3:  // ref
      case 4:  // refs
        data = TagAddress(tag);
        next = tadr + 16;
        break;
      case 5:  // call
        next = TagAddress(tag);
        (depth == 0 ? ch.asr0 : ch.asr1) = after;
        depth = depth + 1 < 2 ? depth + 1 : 2;
        break;
      case 6:  // ret
        if (depth == 0) {
          ends = true;
        } else {
          --depth;
          next = depth == 0 ? ch.asr0 : ch.asr1;
        }
        break;
      default:  // end
        ends = true;
        break;
    }
    bool sent = false;
    if (tte) {
      // The tag's upper half and the data right behind it in one call, when both are host memory
      // (TADR then names the host copy the tag came from: bit 31 clear).
      if (qwc != 0 && data == tadr + 16 && host != nullptr && Aligned4(host) && (tadr & 0x80000000u) == 0 &&
          static_cast<u64>(end - host) >= 16 + 16 * static_cast<u64>(qwc)) {
        sink(reinterpret_cast<const u32*>(host + 8), 2 + 4 * qwc, tadr + 8);
        sent = true;
      } else {
        u32 half[2];
        if (host != nullptr) {
          std::memcpy(half, host + 8, 8);
        } else {
          half[0] = static_cast<u32>(memory.Read(at + 8, 4));
          half[1] = static_cast<u32>(memory.Read(at + 12, 4));
        }
        sink(half, 2, at + 8);
      }
    }
    if (qwc != 0 && !sent) SendBlock(sink, h, data, qwc);
    out.quadwords += qwc;
    ch.tadr = next;
    ch.madr = data + qwc * 16;
    if (ends || (tie && (tag & 0x80000000u) != 0)) {
      out.ended = true;
      break;
    }
  }
  ch.chcr = (ch.chcr & ~kAsp) | (depth << 4);
  return out;
}

// ---- collector ----

struct Collector {
  std::vector<u32>& words;
  std::vector<DmaSpan>& spans;

  void operator()(const u32* w, u32 count, u32 address) {
    if (count == 0) return;
    words.insert(words.end(), w, w + count);
    if (!spans.empty() && spans.back().second + 4 * spans.back().first == address) {
      spans.back().first += count;
    } else {
      spans.emplace_back(count, address);
    }
  }
};

}  // namespace

DmaOutcome SendDmaBlocks(DmaChannelState& channel, const DmaSink& sink, u32 max_tags, bool tte_allowed) {
  if (!FastChosen()) return SendDmaBlocksReference(channel, sink, max_tags, tte_allowed);
  return WalkFast(channel, sink, max_tags, tte_allowed);
}

DmaOutcome SendDmaBlocksReference(DmaChannelState& ch, const DmaSink& sink, u32 max_tags, bool tte_allowed) {
  Memory& memory = GuestMemory();

  // A block: whole when guest memory gives an aligned host view of it, else word by word.
  const auto send_block = [&](u32 address, u32 qwc) {
    address = ScratchpadForm(address);
    const u32 bytes = 16 * qwc;
    if ((address & 0x10000000u) == 0 || (address & 0x70000000u) == 0x70000000u) {
      const u8* host = memory.Translate(address, bytes);
      if (host != nullptr && Aligned4(host)) {
        sink(reinterpret_cast<const u32*>(host), bytes / 4, address);
        return;
      }
    }
    for (u32 offset = 0; offset < bytes; offset += 4) {
      const u32 word = static_cast<u32>(memory.Read(address + offset, 4));
      sink(&word, 1, address + offset);
    }
  };

  DmaOutcome out;
  const bool chain = Mod(ch.chcr) == 1;
  if (ch.qwc == 0 && !chain) {
    out.ended = true;
    return out;
  }
  if (ch.qwc != 0) {
    send_block(ch.madr, ch.qwc);
    out.quadwords += ch.qwc;
    ch.madr += 16 * ch.qwc;
    ch.qwc = 0;
    if (!chain || LastId(ch.chcr) == 0 || LastId(ch.chcr) == 7) {
      out.ended = true;
      return out;
    }
  }
  const bool transfer_tags = tte_allowed && (ch.chcr & kTte) != 0;
  u32 depth = (ch.chcr >> 4) & 3;
  while (out.tags < max_tags) {
    const u32 read_at = ScratchpadForm(ch.tadr);
    const u64 tag = memory.Read(read_at, 8);
    out.tags += 1;
    ch.chcr = (ch.chcr & 0x0000FFFFu) | (static_cast<u32>(tag) & 0xFFFF0000u);
    const u32 qwc = static_cast<u32>(tag & 0xFFFF);
    const u32 id = static_cast<u32>(tag >> 28) & 7;
    const bool irq = ((tag >> 31) & 1) != 0;
    const u32 addr = TagAddress(tag);
    const u32 behind = ch.tadr + 16;  // the quadword after the tag

    u32 data_address;
    u32 next_tadr;
    bool last = false;
    if (id == 0 || id == 3 || id == 4) {
      data_address = addr;
    } else {
      data_address = behind;
    }
    if (id == 0) {
      next_tadr = ch.tadr;
      last = true;
    } else if (id == 1) {
      next_tadr = behind + 16 * qwc;
    } else if (id == 2) {
      next_tadr = addr;
    } else if (id == 3 || id == 4) {
      next_tadr = behind;
    } else if (id == 5) {
      if (depth == 0) {
        ch.asr0 = behind + 16 * qwc;
      } else {
        ch.asr1 = behind + 16 * qwc;
      }
      if (depth < 2) depth += 1;
      if (depth > 2) depth = 2;
      next_tadr = addr;
    } else if (id == 6) {
      if (depth == 0) {
        next_tadr = ch.tadr;
        last = true;
      } else {
        depth -= 1;
        next_tadr = depth >= 1 ? ch.asr1 : ch.asr0;
      }
    } else {
      next_tadr = ch.tadr;
      last = true;
    }

    if (transfer_tags) {
      const u32 half[2] = {static_cast<u32>(memory.Read(read_at + 8, 4)),
                           static_cast<u32>(memory.Read(read_at + 12, 4))};
      sink(half, 2, read_at + 8);
    }
    if (qwc != 0) send_block(data_address, qwc);
    out.quadwords += qwc;
    ch.tadr = next_tadr;
    ch.madr = data_address + 16 * qwc;
    if (last) {
      out.ended = true;
      break;
    }
    if ((ch.chcr & kTie) != 0 && irq) {
      out.ended = true;
      break;
    }
  }
  ch.chcr = (ch.chcr & ~kAsp) | ((depth & 3) << 4);
  return out;
}

DmaOutcome CollectDmaChain(DmaChannelState& channel, std::vector<u32>& words, std::vector<DmaSpan>& spans,
                           u32 max_tags, bool tte_allowed) {
  Collector collector{words, spans};
  if (!FastChosen()) {
    const DmaSink sink = [&collector](const u32* w, u32 count, u32 address) { collector(w, count, address); };
    return SendDmaBlocksReference(channel, sink, max_tags, tte_allowed);
  }
  return WalkFast(channel, collector, max_tags, tte_allowed);
}

}  // namespace zo2zori
