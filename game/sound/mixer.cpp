// The native drivers' mixer: the backend choice and the free functions in both backends, and the
// host audio mixer with its sound memory, decoded-sample cache, voices, stream input and reverb.
#include "game/sound/mixer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/base/reset.h"
#include "host/sound/spu2.h"
#include "zo2zori/memory.h"

namespace kv2::sound::mixer {

// Gives the sound drivers one set of voice, volume, effect and stream calls and sends each to the
// backend held in g_backend: the SPU2 model behind the Sd functions, or a host mixer that M
// creates on first use. In the host mixer the calls only prepare state; sound is made in Advance,
// which turns elapsed time into frames and runs CoreBlock for core 0, then core 1. Core 0's output
// is an input of core 1, so that order matters. Voices read samples decoded once by Decode and
// kept in a cache, from which Upload drops stale entries.
int g_backend = 0;
// Voice routing masks, one bit a voice, at index list x 2 + core with the lists dry left, dry
// right, wet left, wet right; wet left of core 1 is entry 5. SetVoiceRouting feeds both backends
// from it.
u32 g_vmix[8] = {};

// clang-format off
const u16 kEffectParams[10][32] = {
    {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0001, 0x0001, 0x0000, 0x0000,
     0x0000, 0x0000, 0x0000, 0x0000, 0x0001, 0x0001, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
     0x0000, 0x0000, 0x0000, 0x0000},
    {0x007D, 0x005B, 0x6D80, 0x54B8, 0xBED0, 0x0000, 0x0000, 0xBA80, 0x5800, 0x5300, 0x04D6, 0x0333, 0x03F0, 0x0227,
     0x0374, 0x01EF, 0x0336, 0x01B7, 0x0335, 0x01B6, 0x0334, 0x01B5, 0x0334, 0x01B5, 0x0334, 0x01B5, 0x01B4, 0x0136,
     0x00B8, 0x005C, 0x8000, 0x8000},
    {0x0033, 0x0025, 0x70F0, 0x4FA8, 0xBCE0, 0x4410, 0xC0F0, 0x9C00, 0x5280, 0x4EC0, 0x03E4, 0x031B, 0x03A4, 0x02AF,
     0x0372, 0x0266, 0x031C, 0x025D, 0x025C, 0x018E, 0x022F, 0x0135, 0x01D2, 0x00B7, 0x018F, 0x00B5, 0x00B4, 0x0080,
     0x004C, 0x0026, 0x8000, 0x8000},
    {0x00B1, 0x007F, 0x70F0, 0x4FA8, 0xBCE0, 0x4510, 0xBEF0, 0xB4C0, 0x5280, 0x4EC0, 0x0904, 0x076B, 0x0824, 0x065F,
     0x07A2, 0x0616, 0x076C, 0x05ED, 0x05EC, 0x042E, 0x050F, 0x0305, 0x0462, 0x02B7, 0x042F, 0x0265, 0x0264, 0x01B2,
     0x0100, 0x0080, 0x8000, 0x8000},
    {0x00E3, 0x00A9, 0x6F60, 0x4FA8, 0xBCE0, 0x4510, 0xBEF0, 0xA680, 0x5680, 0x52C0, 0x0DFB, 0x0B58, 0x0D09, 0x0A3C,
     0x0BD9, 0x0973, 0x0B59, 0x08DA, 0x08D9, 0x05E9, 0x07EC, 0x04B0, 0x06EF, 0x03D2, 0x05EA, 0x031D, 0x031C, 0x0238,
     0x0154, 0x00AA, 0x8000, 0x8000},
    {0x01A5, 0x0139, 0x6000, 0x5000, 0x4C00, 0xB800, 0xBC00, 0xC000, 0x6000, 0x5C00, 0x15BA, 0x11BB, 0x14C2, 0x10BD,
     0x11BC, 0x0DC1, 0x11C0, 0x0DC3, 0x0DC0, 0x09C1, 0x0BC4, 0x07C1, 0x0A00, 0x06CD, 0x09C2, 0x05C1, 0x05C0, 0x041A,
     0x0274, 0x013A, 0x8000, 0x8000},
    {0x033D, 0x0231, 0x7E00, 0x5000, 0xB400, 0xB000, 0x4C00, 0xB000, 0x6000, 0x5400, 0x1ED6, 0x1A31, 0x1D14, 0x183B,
     0x1BC2, 0x16B2, 0x1A32, 0x15EF, 0x15EE, 0x1055, 0x1334, 0x0F2D, 0x11F6, 0x0C5D, 0x1056, 0x0AE1, 0x0AE0, 0x07A2,
     0x0464, 0x0232, 0x8000, 0x8000},
    {0x0003, 0x0003, 0x7FFF, 0x7FFF, 0x0000, 0x0000, 0x0000, 0x8100, 0x0000, 0x0000, 0x1FFD, 0x0FFD, 0x1009, 0x0009,
     0x0000, 0x0000, 0x1009, 0x0009, 0x1FFF, 0x1FFF, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1008, 0x1004,
     0x1008, 0x0004, 0x8000, 0x8000},
    {0x0003, 0x0003, 0x7FFF, 0x7FFF, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x1FFD, 0x0FFD, 0x1009, 0x0009,
     0x0000, 0x0000, 0x1009, 0x0009, 0x1FFF, 0x1FFF, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1008, 0x1004,
     0x1008, 0x0004, 0x8000, 0x8000},
    {0x0017, 0x0013, 0x70F0, 0x4FA8, 0xBCE0, 0x4510, 0xBEF0, 0x8500, 0x5F80, 0x54C0, 0x0371, 0x02AF, 0x02E5, 0x01DF,
     0x02B0, 0x01D7, 0x0358, 0x026A, 0x01D6, 0x011E, 0x012D, 0x00B1, 0x011F, 0x0059, 0x01A0, 0x00E3, 0x0058, 0x0040,
     0x0028, 0x0014, 0x8000, 0x8000},
};
// clang-format on

namespace {

using zo2zori::iop::kF0;
using zo2zori::iop::kF1;
using zo2zori::iop::kGauss;

constexpr u32 kMemory = 0x200000;
// The number of 16-byte ADPCM blocks in the 2 MiB of sound memory; Decode stops after this many,
// so a chain without an end flag cannot run for ever.
constexpr u32 kBlocksInMemory = 0x20000;

// The reverb registers by name.
// clang-format off
enum EffectReg : u32 {
  // The values index both effect_reg and a row of kEffectParams, so their order is the column
  // order of that table.
  kApf1Size, kApf2Size, kIirVol, kComb1Vol, kComb2Vol, kComb3Vol, kComb4Vol, kWallVol,
  kApf1Vol, kApf2Vol, kSameLDst, kSameRDst, kComb1L, kComb1R, kComb2L, kComb2R,
  kSameLSrc, kSameRSrc, kDiffLDst, kDiffRDst, kComb3L, kComb3R, kComb4L, kComb4R,
  kDiffLSrc, kDiffRSrc, kApf1L, kApf1R, kApf2L, kApf2R, kInLVol, kInRVol,
};
// clang-format on

// The tap offsets' slots, in the order they are computed.
// clang-format off
enum Tap : u32 {
  // SetEffect fills reverb_offsets in this very order, so a tap added or moved here must move in
  // its offsets array too. The Old slots are the entry just before a reflection tap, or the
  // all-pass tap less its size.
  kTapSameL, kTapSameLOld, kTapSameR, kTapSameROld, kTapSameLSrc, kTapSameRSrc,
  kTapDiffL, kTapDiffLOld, kTapDiffR, kTapDiffROld, kTapDiffLSrc, kTapDiffRSrc,
  kTapComb1L, kTapComb2L, kTapComb3L, kTapComb4L, kTapComb1R, kTapComb2R, kTapComb3R, kTapComb4R,
  kTapApf1L, kTapApf1LOld, kTapApf1R, kTapApf1ROld, kTapApf2L, kTapApf2LOld, kTapApf2R, kTapApf2ROld,
};
// clang-format on

inline i32 Clamp16(i32 v) { return v < -0x8000 ? -0x8000 : v > 0x7FFF ? 0x7FFF : v; }
inline i32 Signed16(u32 v) { return static_cast<i16>(static_cast<u16>(v)); }
inline u32 Core(u32 core) { return core & 1; }
inline u32 VoiceNumber(u32 voice) { return voice % 24; }
inline bool Spu2Backend() { return g_backend != 0; }

bool g_no_reverb = false;  // ZO2ZORI_SPU_NO_REVERB

// The 39-tap half-band filter over a 64-entry ring: newest entry n, centre 19 back; the sum.
i64 HalfBand(const i32* ring, u32 n) {
  static constexpr i32 kTaps[10] = {10246, -2960, 1332, -616, 266, -103, 35, -10, 2, -1};
  // n + 45 is n - 19 modulo 64. The taps sit at odd distances up to 19, so the window runs from n
  // - 38 to n. All weights add up to 32766, so a shift by 15 afterwards gives almost unit gain.
  const u32 centre = n + 45;
  i64 sum = static_cast<i64>(ring[centre & 63]) * 16384;
  for (u32 k = 0; k < 10; ++k) {
    const u32 d = 2 * k + 1;
    sum += static_cast<i64>(kTaps[k]) * (ring[(centre - d) & 63] + ring[(centre + d) & 63]);
  }
  return sum;
}

// The side taps alone (the centre's weight left out), for rings zero-stuffed at the centre's parity.
i64 HalfBandSides(const i32* ring, u32 n) {
  // Must stay the same as the taps in HalfBand, or the two paths in Reverb would give different
  // output.
  static constexpr i32 kTaps[10] = {10246, -2960, 1332, -616, 266, -103, 35, -10, 2, -1};
  const u32 centre = n + 45;
  i64 sum = 0;
  for (u32 k = 0; k < 10; ++k) {
    const u32 d = 2 * k + 1;
    sum += static_cast<i64>(kTaps[k]) * (ring[(centre - d) & 63] + ring[(centre + d) & 63]);
  }
  return sum;
}

// One frame of a sounding voice's envelope; clears its active bit at the end of a release.
void Envelope(MixerVoice& v, MixerCore& c, u32 bit) {
  // Sustain field 0 gives 0x800; field 15 would give 0x8000 and is held to 0x7FFF, the highest
  // envelope value.
  const i32 sustain = std::min<i32>((v.adsr1 & 0xF) << 11, 0x77FF) + 0x800;
  if (v.phase == 2 && v.envelope <= sustain) {
    v.phase = 3;
    return;
  }
  // The step and rate are worked out again only when the phase or a register changes, so a
  // register written in mid-note still takes effect. KeyOn stores all ones, which no key built
  // here can equal, to force the first calculation.
  const u64 key = v.phase | (static_cast<u64>(v.adsr1 & 0xFFFF) << 8) | (static_cast<u64>(v.adsr2 & 0xFFFF) << 24);
  if (v.rate_key != key) {
    u32 shift = 0;
    i32 step = 7;
    bool exponential = false;
    bool decreasing = false;
    switch (v.phase) {
      case 1:
        shift = (v.adsr1 >> 10) & 0x1F;
        step = 7 - static_cast<i32>((v.adsr1 >> 8) & 3);
        exponential = (v.adsr1 & 0x8000) != 0;
        break;
      case 2:
        shift = (v.adsr1 >> 4) & 0xF;
        step = -8;
        exponential = decreasing = true;
        break;
      case 3:
        shift = (v.adsr2 >> 8) & 0x1F;
        decreasing = (v.adsr2 & 0x4000) != 0;
        step = decreasing ? static_cast<i32>((v.adsr2 >> 6) & 3) - 8 : 7 - static_cast<i32>((v.adsr2 >> 6) & 3);
        exponential = (v.adsr2 & 0x8000) != 0;
        break;
      case 4:
        shift = v.adsr2 & 0x1F;
        step = -8;
        exponential = (v.adsr2 & 0x20) != 0;
        decreasing = true;
        break;
      default: break;
    }
    // Example of a linear attack with shift 0 and step 7: 7 x 2048 = 14336 a frame, so the
    // envelope goes 14336, 28672, then 32767 and the decay begins.
    if (shift <= 11) step *= 1 << (11 - shift);
    v.rate_key = key;
    v.rate_step = step;
    // The envelope moves when the counter reaches 0x8000: every frame below shift 12, every second
    // frame at 12 (0x4000), every 32768 frames at 26, and not at all from 27.
    v.rate_increment = shift < 12 ? 0x8000u : shift >= 27 ? 0u : 0x8000u >> (shift - 11);
    v.rate_shift = shift;
    v.rate_decreasing = decreasing;
    v.rate_exponential = exponential;
  }
  i32 step = v.rate_step;
  u32 increment = v.rate_increment;
  if (v.rate_exponential && v.rate_decreasing) {
    // The shift rounds towards minus infinity, so the step stays at -1 or lower while the envelope
    // is above 0, and an exponential release does reach its end.
    step = static_cast<i32>((static_cast<i64>(step) * v.envelope) >> 15);
  } else if (v.rate_exponential && v.envelope >= 0x6000) {
    // Above 0x6000 an exponential rise runs at a quarter of the speed. Up to shift 9 the step is a
    // multiple of 4 and can be divided exactly; at 10 it is only even, so half the cut goes to the
    // counter; from 11 all of it does.
    if (v.rate_shift <= 9) {
      step >>= 2;
    } else if (v.rate_shift == 10) {
      step >>= 1;
      increment >>= 1;
    } else {
      increment >>= 2;
    }
  }
  v.envelope_counter += increment;
  if (v.envelope_counter >= 0x8000) {
    v.envelope_counter = 0;
    const i32 sum = v.envelope + step;
    v.envelope = std::clamp(sum, 0, 0x7FFF);
    if (v.phase == 1) {
      if (sum > 0x7FFE) v.phase = 2;
    } else if (v.phase == 2) {
      if (v.envelope <= sustain) v.phase = 3;
    } else if (v.phase == 4) {
      // Of the phases, only a finished release frees the voice. A sustain that falls to 0 keeps it
      // active, and its position still moves. The ended bit is not set here, as it reports the
      // sample's end and not the envelope's.
      if (sum <= 0) {
        v.phase = 0;
        c.active &= ~bit;
      }
    }
  }
}

std::unique_ptr<HostAudioMixer>& MixerSlot() {
  static std::unique_ptr<HostAudioMixer> mixer;
  return mixer;
}

void ResetMixer() {
  MixerSlot().reset();
  g_backend = 0;
  std::fill(std::begin(g_vmix), std::end(g_vmix), 0u);
}
const zo2zori::testing::ResetHook kReset("sound mixer", 45, ResetMixer);

}  // namespace

// ---- volumes and decoding ----

void SweptVolume::Write(u32 value) {
  reg = value & 0xFFFF;
  // Bit 15 clear sets a fixed volume: the value doubled as signed 16-bit, so 0x3FFF gives 0x7FFE
  // and 0x4000 gives -0x8000. Bit 15 set leaves the level alone, so a sweep starts from where it
  // was.
  if ((value & 0x8000) == 0) level = static_cast<i16>(static_cast<u16>(value * 2));
  counter = 0;
}

void SweptVolume::SweepStep() {
  // The same step and counter scheme as in Envelope, with shift and step packed in seven bits:
  // rate 44 is shift 11, 48 is shift 12 and 108 is shift 27, where the increment becomes 0.
  const u32 rate = reg & 0x7F;
  const u32 shift = rate >> 2;
  const bool decreasing = (reg & 0x2000) != 0;
  const bool exponential = (reg & 0x4000) != 0;
  i32 step = decreasing ? static_cast<i32>(rate & 3) - 8 : 7 - static_cast<i32>(rate & 3);
  if (rate < 44) step *= 1 << (11 - shift);
  u32 increment = rate < 48 ? 0x8000u : (shift - 11 >= 16 ? 0u : 0x8000u >> (shift - 11));
  i32 a = level < 0 ? -level : level;
  if (exponential && decreasing) {
    step = static_cast<i32>((static_cast<i64>(a) * step) >> 15);
  } else if (exponential && a >= 0x6000) {
    if (rate < 40) {
      step >>= 2;
    } else if (rate <= 43) {
      step >>= 1;
      increment = 0x4000;
    } else {
      increment >>= 2;
    }
  }
  counter += increment;
  if (counter >= 0x8000) {
    counter = 0;
    a = std::clamp(a + step, 0, 0x7FFF);
    level = (reg & 0x1000) ? -a : a;
  }
}

void DecodeAdpcmBlock(const u8* block, i16* output, i32* previous, i32* before_previous) {
  u32 shift = block[0] & 0xF;
  if (shift >= 13) shift = 9;
  u32 filter = (block[0] >> 4) & 7;
  if (filter > 4) filter = 4;
  i32 p1 = *previous;
  i32 p2 = *before_previous;
  for (u32 i = 0; i < 28; ++i) {
    // Two samples a byte, low nibble first. The nibble becomes the top of a signed 16-bit value
    // before the shift: 9 with shift 4 gives 0x9000 = -28672, then -1792.
    const u32 nibble = (block[2 + i / 2] >> (4 * (i & 1))) & 0xF;
    const i32 t = static_cast<i16>(static_cast<u16>(nibble << 12)) >> shift;
    // The history takes the clamped sample and is handed back to the caller for the next block, so
    // blocks must be decoded in playing order.
    const i32 s = Clamp16(t + ((kF0[filter] * p1 + kF1[filter] * p2 + 32) >> 6));
    output[i] = static_cast<i16>(s);
    p2 = p1;
    p1 = s;
  }
  *previous = p1;
  *before_previous = p2;
}

// ---- the host mixer ----

HostAudioMixer::HostAudioMixer() {
  // The low four mix bits let core 0's output into core 1, so core 0 has none of them; core 1
  // starts with the two dry ones and without the two wet ones.
  cores[0].mix = 0xFF0;
  cores[1].mix = 0xFFC;
}

HostAudioMixer::~HostAudioMixer() = default;

HostAudioMixer& M() {
  std::unique_ptr<HostAudioMixer>& slot = MixerSlot();
  if (!slot) slot = std::make_unique<HostAudioMixer>();
  return *slot;
}

void HostAudioMixer::SetInputVolume(u32 core, u32 percent) {
  MixerCore& c = cores[Core(core)];
  // 100 percent is 65536 and the cap of 200 is 131072. The ramp lasts 240 frames, 5 ms at 48000 a
  // second; an unchanged target returns early so that repeated calls do not restart it.
  const i32 target = static_cast<i32>(std::min<u32>(percent, 200) * 65536 / 100);
  if (target == c.input_gain_target) return;
  c.input_gain_target = target;
  c.input_gain_steps = 240;
}

void HostAudioMixer::InvalidateCache(u32 from, u32 to) {
  for (auto it = cache.begin(); it != cache.end();) {
    // Half-open ranges that overlap. A voice still playing an erased entry holds its own shared
    // pointer, so its samples stay valid; the next KeyOn decodes the new data.
    if (it->second->first_address < to && it->second->end_address > from) {
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

u32 HostAudioMixer::Upload(u32 mode, u32 iop_address, u32 spu_address, u32 size) {
  const u32 result = (mode & 8) ? 0 : size;
  const u32 iop = iop_address & 0x1FFFFF;
  const u32 spu = spu_address & 0x1FFFFF;
  if (size == 0 || static_cast<u64>(iop) + size > kMemory) return result;
  u8* host = zo2zori::GuestMemory().Translate(0x1C000000u | iop, size);
  if (host == nullptr) return result;
  // The sound memory side wraps: 0x200 bytes at 0x1FFF00 put 0x100 at the end and 0x100 at address
  // 0. The IOP side must not wrap, and such a range was refused above.
  const u32 first = std::min(size, kMemory - spu);
  const u32 rest = size - first;
  if ((mode & 3) == 0) {
    if (spu_memory.empty()) spu_memory.assign(kMemory, 0);
    std::memcpy(&spu_memory[spu], host, first);
    if (rest > 0) {
      std::memcpy(&spu_memory[0], host + first, rest);
      spu_memory_end = kMemory;
      InvalidateCache(0, rest);
    }
    spu_memory_end = std::max(spu_memory_end, spu + first);
    InvalidateCache(spu, spu + first);
  } else if ((mode & 3) == 1) {
    if (spu_memory.empty()) {
      std::memset(host, 0, size);
    } else {
      std::memcpy(host, &spu_memory[spu], first);
      if (rest > 0) std::memcpy(host + first, &spu_memory[0], rest);
    }
  }
  return result;
}

std::shared_ptr<DecodedSample> HostAudioMixer::Decode(u32 key) {
  auto entry = std::make_shared<DecodedSample>();
  DecodedSample& d = *entry;
  // Three leading zeros stand for the samples before the first, since the interpolation in
  // CoreBlock reads four neighbours from the current index; hence length is the vector's size less
  // 3.
  d.samples.assign(3, 0);
  d.first_address = key;
  d.end_address = key + 16;
  // The silent entry still covers its 16-byte block, so a later upload there drops it from the
  // cache.
  if (spu_memory.empty() || key >= spu_memory_end) {  // silence: one block
    d.samples.assign(31, 0);
    d.length = 28;
    return entry;
  }
  // Decodes the block at a onto the end of out, widening the entry's range; its flags.
  i32 p1 = 0, p2 = 0;
  auto decode = [&](u32 a, std::vector<i16>& out) {
    const u8* block = &spu_memory[a];
    const size_t at = out.size();
    out.resize(at + 28);
    DecodeAdpcmBlock(block, &out[at], &p1, &p2);
    d.first_address = std::min(d.first_address, a);
    d.end_address = std::max(d.end_address, a + 16);
    return block[1];
  };
  u32 loop_address = key;
  u32 a = key;
  u32 last = key;
  bool repeats = false;
  for (u32 blocks = 1;; ++blocks) {
    const u8 flags = decode(a, d.samples);
    last = a;
    if (flags & 4) loop_address = a;
    if (flags & 1) {
      repeats = (flags & 2) != 0;
      break;
    }
    const u32 next = (a + 16) & 0x1FFFFF;
    if ((next > a && next >= spu_memory_end) || blocks >= kBlocksInMemory) break;
    a = next;
  }
  d.length = static_cast<i32>(d.samples.size()) - 3;
  if (repeats) {
    d.loops = true;
    // The repeated part is decoded a second time, with the predictor history left by the first
    // pass, and begins with the last three samples of that pass, so the interpolation runs on
    // across the join from samples to loop.
    d.loop.assign(d.samples.end() - 3, d.samples.end());
    for (u32 b = loop_address, blocks = 1;; b = (b + 16) & 0x1FFFFF, ++blocks) {
      const u8 flags = decode(b, d.loop);
      if (b == last || (flags & 1) || blocks >= kBlocksInMemory) break;
    }
    d.loop_length = static_cast<i32>(d.loop.size()) - 3;
  }
  return entry;
}

void HostAudioMixer::KeyOn(u32 core, u32 voice) {
  MixerCore& c = cores[Core(core)];
  const u32 v = VoiceNumber(voice);
  MixerVoice& x = c.voices[v];
  const u32 key = x.start_address & 0x1FFFF0;
  std::shared_ptr<DecodedSample>& cached = cache[key];
  if (!cached) cached = Decode(key);
  x.sample = cached;
  x.data = x.sample->samples.data();
  x.length = static_cast<u32>(x.sample->length);
  x.position = 0;
  x.phase = 1;
  x.envelope = 0;
  x.envelope_counter = 0;
  x.rate_key = ~0ull;
  c.ended &= ~(1u << v);
  c.active |= 1u << v;
}

i32 HostAudioMixer::SetEffect(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback) {
  // Bit 0x100 asks for a clean start and is not part of the mode. An unknown mode is refused
  // before any field has changed.
  const u32 m = mode & ~0x100u;
  if (m > 9) return -1;
  MixerCore& c = cores[Core(core)];
  c.effect_mode = m;
  c.effect_depth[0] = depth_left;
  c.effect_depth[1] = depth_right;
  c.effect_delay = (m == 7 || m == 8) ? 0x80 : 0;
  c.effect_feedback = m == 7 ? 0x80 : 0;
  const u16* r = kEffectParams[m];
  std::memcpy(c.effect_reg, r, sizeof c.effect_reg);
  if (m == 7 || m == 8) {
    c.effect_reg[kWallVol] = static_cast<u16>(feedback * 258);
    // Modes 7 and 8 place their taps by the delay. Delay 127 gives 127 x 64 + 64 - 3 = 0x1FFD, the
    // value already in the table, and a smaller delay gives a smaller offset. Feedback 127 gives a
    // wall volume of 0x7FFE, but 128 gives 0x8100, which Reverb reads as negative.
    c.effect_reg[kSameLDst] = static_cast<u16>(delay * 64 + 64 - r[kApf1Size]);
    c.effect_reg[kSameRDst] = static_cast<u16>(delay * 32 + 32 - r[kApf2Size]);
    c.effect_reg[kComb1L] = static_cast<u16>(delay * 32 + r[kComb1R] + 32);
    c.effect_reg[kSameLSrc] = static_cast<u16>(delay * 32 + r[kSameRSrc] + 32);
    c.effect_reg[kApf1L] = static_cast<u16>(delay * 32 + r[kApf2L] + 32);
    c.effect_reg[kApf1R] = static_cast<u16>(delay * 32 + r[kApf2R] + 32);
  }
  c.evol[0] = static_cast<u32>(depth_left) & 0xFFFF;
  c.evol[1] = static_cast<u32>(depth_right) & 0xFFFF;
  const u32 n = zo2zori::iop::kEffectSizes[m] * 8;
  if (c.reverb_work.size() != n) {
    c.reverb_work.assign(n, 0);
  } else if (mode & 0x100) {
    std::fill(c.reverb_work.begin(), c.reverb_work.end(), 0);
  }
  c.reverb_size = n;
  c.reverb_pos = 0;
  if (mode & 0x100) {
    c.reverb_out[0] = c.reverb_out[1] = 0;
    std::memset(c.reverb_in_hist, 0, sizeof c.reverb_in_hist);
    std::memset(c.reverb_out_hist, 0, sizeof c.reverb_out_hist);
    // The histories are all zero now, so they already have the zero entries the short filters
    // count on. Parity 2 equals neither 0 nor 1, so the first frame is not taken for a break in
    // the even and odd order.
    c.reverb_warm = 64;
    c.reverb_parity = 2;
  }
  // Register values count four entries each and are reduced below n, so Reverb needs a single
  // subtraction to wrap offset plus position.
  auto off = [&](u32 x) { return static_cast<u32>(c.effect_reg[x]) * 4 % n; };
  auto minus1 = [&](u32 x) { return (off(x) + n - 1) % n; };
  auto minus = [&](u32 x, u32 size) { return (off(x) + n - off(size)) % n; };
  // clang-format off
  const u32 offsets[28] = {
      off(kSameLDst), minus1(kSameLDst), off(kSameRDst), minus1(kSameRDst), off(kSameLSrc), off(kSameRSrc),
      off(kDiffLDst), minus1(kDiffLDst), off(kDiffRDst), minus1(kDiffRDst), off(kDiffLSrc), off(kDiffRSrc),
      off(kComb1L), off(kComb2L), off(kComb3L), off(kComb4L), off(kComb1R), off(kComb2R), off(kComb3R), off(kComb4R),
      off(kApf1L), minus(kApf1L, kApf1Size), off(kApf1R), minus(kApf1R, kApf1Size),
      off(kApf2L), minus(kApf2L, kApf2Size), off(kApf2R), minus(kApf2R, kApf2Size),
  };
  // clang-format on
  std::memcpy(c.reverb_offsets, offsets, sizeof offsets);
  return 0;
}

void HostAudioMixer::GetEffect(u32 core, u32* attr) const {
  const MixerCore& c = cores[Core(core)];
  attr[0] = Core(core);
  attr[1] = c.effect_mode;
  attr[2] = static_cast<u32>(c.effect_depth[0]);
  attr[3] = static_cast<u32>(c.effect_depth[1]);
  attr[4] = c.effect_delay;
  attr[5] = c.effect_feedback;
}

void HostAudioMixer::Reverb(MixerCore& c, u32 count, u64 first_frame, const i32* effect_left, const i32* effect_right,
                            i32* dry_left, i32* dry_right) {
  const u32 n_entries = c.reverb_size;
  i16* work = c.reverb_work.data();
  const u32* o = c.reverb_offsets;
  auto r = [&c](u32 x) { return Signed16(c.effect_reg[x]); };
  const i32 e_left = (c.evol[0] & 0x8000) ? 0x7FFF : Signed16(c.evol[0] * 2);
  const i32 e_right = (c.evol[1] & 0x8000) ? 0x7FFF : Signed16(c.evol[1] * 2);
  u32 parity = c.reverb_parity;
  for (u32 i = 0; i < count; ++i) {
    const u32 n = (c.reverb_count + i + 1) & 63;
    // Taken from the absolute frame number, so the result does not depend on how Advance cuts the
    // blocks.
    const u32 q = static_cast<u32>((first_frame + i) & 1);
    // The same parity twice in a row means an odd number of frames was left out, for instance
    // while the effect was off. The zero pattern in the output ring is then broken, and the full
    // filter is used until 64 more frames have replaced its entries.
    if (q == parity) {
      c.reverb_warm = 0;
    } else if (c.reverb_warm < 64) {
      ++c.reverb_warm;
    }
    parity = q;
    c.reverb_in_hist[0][n] = Clamp16(effect_left[i]);
    c.reverb_in_hist[1][n] = Clamp16(effect_right[i]);
    if (q == 0) {
      c.reverb_out_hist[0][n] = c.reverb_out_hist[1][n] = 0;
    } else {
      // The reverb itself runs on odd frames only, at 24000 a second; the filter first takes off
      // the upper half of the band, which would otherwise fold back when every second frame is
      // dropped.
      const i32 a = Clamp16(static_cast<i32>(HalfBand(c.reverb_in_hist[0], n) >> 15));
      const i32 b = Clamp16(static_cast<i32>(HalfBand(c.reverb_in_hist[1], n) >> 15));
      const u32 p = c.reverb_pos;
      auto at = [&](u32 tap) -> i16& {
        u32 k = o[tap] + p;
        if (k >= n_entries) k -= n_entries;
        return work[k];
      };
      const i32 lin = (r(kInLVol) * a) >> 15;
      const i32 rin = (r(kInRVol) * b) >> 15;
      const i32 wall = r(kWallVol), iir = r(kIirVol);
      // All sources are read before the four writes below, because they share one ring and a tap
      // written first could be another's source. The diff pair crosses over: left takes the right
      // source and right the left.
      const i32 same_l_src = at(kTapSameLSrc), same_l_old = at(kTapSameLOld);
      const i32 same_r_src = at(kTapSameRSrc), same_r_old = at(kTapSameROld);
      const i32 diff_l_src = at(kTapDiffRSrc), diff_l_old = at(kTapDiffLOld);
      const i32 diff_r_src = at(kTapDiffLSrc), diff_r_old = at(kTapDiffROld);
      auto reflect = [&](i32 src, i32 in, i32 old) {
        return static_cast<i16>(
            Clamp16(old + static_cast<i32>((static_cast<i64>(((src * wall) >> 15) + in - old) * iir) >> 15)));
      };
      at(kTapSameL) = reflect(same_l_src, lin, same_l_old);
      at(kTapSameR) = reflect(same_r_src, rin, same_r_old);
      at(kTapDiffL) = reflect(diff_l_src, lin, diff_l_old);
      at(kTapDiffR) = reflect(diff_r_src, rin, diff_r_old);
      const i32 lc = ((at(kTapComb1L) * r(kComb1Vol)) >> 15) + ((at(kTapComb2L) * r(kComb2Vol)) >> 15) +
                     ((at(kTapComb3L) * r(kComb3Vol)) >> 15) + ((at(kTapComb4L) * r(kComb4Vol)) >> 15);
      const i32 rc = ((at(kTapComb1R) * r(kComb1Vol)) >> 15) + ((at(kTapComb2R) * r(kComb2Vol)) >> 15) +
                     ((at(kTapComb3R) * r(kComb3Vol)) >> 15) + ((at(kTapComb4R) * r(kComb4Vol)) >> 15);
      const i32 apf1 = r(kApf1Vol), apf2 = r(kApf2Vol);
      const i32 l1 = Clamp16(lc - ((apf1 * at(kTapApf1LOld)) >> 15));
      at(kTapApf1L) = static_cast<i16>(l1);
      const i32 r1 = Clamp16(rc - ((apf1 * at(kTapApf1ROld)) >> 15));
      at(kTapApf1R) = static_cast<i16>(r1);
      // The old tap is read again after the write to the first all-pass. With size 0, as in mode
      // 0, both taps are one entry and the new value comes back, so moving this read above the
      // write would change the result.
      const i32 l2 = Clamp16(at(kTapApf1LOld) + ((apf1 * l1) >> 15) - ((apf2 * at(kTapApf2LOld)) >> 15));
      at(kTapApf2L) = static_cast<i16>(l2);
      const i32 r2 = Clamp16(at(kTapApf1ROld) + ((apf1 * r1) >> 15) - ((apf2 * at(kTapApf2ROld)) >> 15));
      at(kTapApf2R) = static_cast<i16>(r2);
      c.reverb_out[0] = Clamp16(at(kTapApf2LOld) + ((apf2 * l2) >> 15));
      c.reverb_out[1] = Clamp16(at(kTapApf2ROld) + ((apf2 * r2) >> 15));
      c.reverb_pos = p + 1 == n_entries ? 0 : p + 1;
      c.reverb_out_hist[0][n] = c.reverb_out[0];
      c.reverb_out_hist[1][n] = c.reverb_out[1];
    }
    // Twice the filtered output with bit 0 clear. Warm, the ring is zero at every entry of the
    // other parity: on even frames only the centre counts, on odd frames only the side taps.
    i32 w[2];
    for (u32 side = 0; side < 2; ++side) {
      const i32* ring = c.reverb_out_hist[side];
      const i64 h = c.reverb_warm < 64 ? HalfBand(ring, n)
                    : q == 0         ? static_cast<i64>(ring[(n + 45) & 63]) * 16384
                                     : HalfBandSides(ring, n);
      w[side] = Clamp16(static_cast<i32>(h >> 14) & ~1);
    }
    dry_left[i] += (w[0] * e_left) >> 15;
    dry_right[i] += (w[1] * e_right) >> 15;
  }
  c.reverb_parity = parity;
  c.reverb_count += count;
}

bool HostAudioMixer::CoreBlock(u32 ci, u32 done, u32 count, u64 first_frame) {
  MixerCore& c = cores[ci];
  // The arrays hold 64 frames, so count must not be above 64; Advance keeps to that.
  i32 dl[64] = {}, dr[64] = {}, el[64] = {}, er[64] = {};
  // Working copies: a voice that ends clears its bit in c.active inside the loop without upsetting
  // the walk over the bits.
  const u32 active = c.active;
  const u32 sweeping = c.sweeping;
  const u32 dry_left = c.dry_left, dry_right = c.dry_right, wet_left = c.wet_left, wet_right = c.wet_right;
  const u32 routed = dry_left | dry_right | wet_left | wet_right;

  for (u32 rest = sweeping & ~active; rest != 0; rest &= rest - 1) {
    MixerVoice& v = c.voices[__builtin_ctz(rest)];
    for (u32 i = 0; i < count; ++i) {
      v.volume_left.Sweep();
      v.volume_right.Sweep();
    }
  }
  for (u32 rest = active; rest != 0; rest &= rest - 1) {
    const u32 vn = static_cast<u32>(__builtin_ctz(rest));
    const u32 bit = 1u << vn;
    MixerVoice& v = c.voices[vn];
    const bool sweeps = (sweeping & bit) != 0;
    // With pitch 0 the voice stands still: neither its position nor its envelope moves, so a
    // release makes no progress either.
    if (v.pitch == 0) {
      if (sweeps) {
        for (u32 i = 0; i < count; ++i) {
          v.volume_left.Sweep();
          v.volume_right.Sweep();
        }
      }
      continue;
    }
    for (u32 i = 0; i < count; ++i) {
      if (sweeps) {
        v.volume_left.Sweep();
        v.volume_right.Sweep();
      }
      if (v.phase == 0) continue;
      // This skips only the sum for a voice that cannot be heard; envelope and position below must
      // still move on, or the voice would come back late.
      if ((routed & bit) && v.envelope != 0 && v.data != nullptr &&
          (v.volume_left.level != 0 || v.volume_right.level != 0)) {
        // Position has 12 fraction bits, of which the top 8 pick the weights: 0x1800 is index 1
        // with j = 0x80. The four samples from that index are in range thanks to the three extra
        // ones in front.
        const u32 j = static_cast<u32>(v.position >> 4) & 0xFF;
        const i16* d = v.data + (v.position >> 12);
        i32 s = ((kGauss[255 - j] * d[0]) >> 15) + ((kGauss[511 - j] * d[1]) >> 15) + ((kGauss[256 + j] * d[2]) >> 15) +
                ((kGauss[j] * d[3]) >> 15);
        s = (s * v.envelope) >> 15;
        const i32 left = (v.volume_left.level * s) >> 15;
        const i32 right = (v.volume_right.level * s) >> 15;
        if (dry_left & bit) dl[i] += left;
        if (dry_right & bit) dr[i] += right;
        if (wet_left & bit) el[i] += left;
        if (wet_right & bit) er[i] += right;
      }
      Envelope(v, c, bit);
      const u64 p = v.position + v.pitch;
      if (v.length == 0 || (p >> 12) < v.length) {
        v.position = p;
      } else {
        // Set at each pass over the end, also for a looping voice. The overshoot carries into the
        // loop: length 28 and p at 28.5 samples start the loop at 0.5.
        c.ended |= bit;
        if (v.sample && v.sample->loops && v.sample->loop_length != 0) {
          const u64 old = static_cast<u64>(v.length) * 4096;
          v.data = v.sample->loop.data();
          v.length = static_cast<u32>(v.sample->loop_length);
          v.position = (p - old) % (static_cast<u64>(v.length) * 4096);
        } else {
          v.phase = 0;
          v.envelope = 0;
          c.active &= ~bit;
          v.position = p;
        }
      }
    }
  }

  // Mix bits, from high to low in fours: voices 0x800 to 0x100, stream 0x80 to 0x10, core 0's
  // output 8 to 1, each time dry left, dry right, wet left, wet right.
  const u32 mix = c.mix;
  for (u32 i = 0; i < count; ++i) {
    dl[i] = (mix & 0x800) ? Clamp16(dl[i]) : 0;
    dr[i] = (mix & 0x400) ? Clamp16(dr[i]) : 0;
    el[i] = (mix & 0x200) ? Clamp16(el[i]) : 0;
    er[i] = (mix & 0x100) ? Clamp16(er[i]) : 0;
  }
  if (ci == 1 && (mix & 0xF) != 0) {
    const i32 vl = Signed16(c.core_input_left), vr = Signed16(c.core_input_right);
    for (u32 i = 0; i < count; ++i) {
      const i32 l = (core0_out_[0][i] * vl) >> 15;
      const i32 r = (core0_out_[1][i] * vr) >> 15;
      if (mix & 0x8) dl[i] += l;
      if (mix & 0x4) dr[i] += r;
      if (mix & 0x2) el[i] += l;
      if (mix & 0x1) er[i] += r;
    }
  }

  bool half_called = false;
  for (u32 i = 0; i < count; ++i) {
    if (c.stream_data == nullptr || c.stream_frames == 0) {  // the gain still ramps
      if (c.input_gain_steps != 0) {
        // Dividing what is left by the steps left makes the last step land exactly on the target.
        c.input_gain += (c.input_gain_target - c.input_gain) / static_cast<i32>(c.input_gain_steps);
        --c.input_gain_steps;
      }
      continue;
    }
    if (c.input_gain_steps != 0) {
      c.input_gain += (c.input_gain_target - c.input_gain) / static_cast<i32>(c.input_gain_steps);
      --c.input_gain_steps;
    }
    // Each 1024-byte block holds 256 left samples, then 256 right. Position 300 is in the second
    // block, entry 44: left at byte 1024 + 88 = 1112, right at 1624.
    const u32 at = ((c.stream_position * 4) & ~0x3FFu) + (c.stream_position & 0xFF) * 2;
    i16 left, right;
    // The sample is copied before the handler runs, since the handler may refill the half that has
    // just ended, this frame included.
    std::memcpy(&left, c.stream_data + at, 2);
    std::memcpy(&right, c.stream_data + at + 512, 2);
    if (++c.stream_position == c.stream_frames) c.stream_position = 0;
    if (c.stream_frames >= 2 && (c.stream_position == 0 || c.stream_position == c.stream_frames / 2) &&
        c.half_handler) {
      // A copy, so the callable stays alive if the handler installs another one. The handler may
      // also stop or restart the stream, which is why the loop tests stream_data again at each
      // frame.
      std::function<void(u32)> handler = c.half_handler;
      handler(ci);
      half_called = true;
    }
    i32 l = (left * Signed16(c.stream_volume_left)) >> 15;
    i32 r = (right * Signed16(c.stream_volume_right)) >> 15;
    if (c.input_gain != 65536) {
      l = static_cast<i32>((static_cast<i64>(l) * c.input_gain) >> 16);
      r = static_cast<i32>((static_cast<i64>(r) * c.input_gain) >> 16);
    }
    if (mix & 0x80) dl[i] += l;
    if (mix & 0x40) dr[i] += r;
    if (mix & 0x20) el[i] += l;
    if (mix & 0x10) er[i] += r;
  }

  if (c.effect_enabled && !g_no_reverb && c.reverb_size != 0) Reverb(c, count, first_frame, el, er, dl, dr);

  for (u32 i = 0; i < count; ++i) {
    if ((c.main_left.reg | c.main_right.reg) & 0x8000) {
      c.main_left.Sweep();
      c.main_right.Sweep();
    }
    const i32 out_left = (Clamp16(dl[i]) * c.main_left.level) >> 15;
    const i32 out_right = (Clamp16(dr[i]) * c.main_right.level) >> 15;
    if (ci == 0) {
      core0_out_[0][i] = out_left;
      core0_out_[1][i] = out_right;
    } else {
      // Volume -0x8000 on sample -0x8000 gives 0x8000, one too many for 16 bits, hence the second
      // clamp.
      buffer[2 * (done + i)] = static_cast<i16>(Clamp16(out_left));
      buffer[2 * (done + i) + 1] = static_cast<i16>(Clamp16(out_right));
    }
  }
  return half_called;
}

void HostAudioMixer::Advance(u64 now_us) {
  // The first call only sets the zero of time and makes no frames; a time of 0 leaves it unset.
  if (start_us == 0) start_us = now_us;
  if (start_us == 0) return;
  const u64 target = (now_us > start_us ? now_us - start_us : 0) * 48000 / 1000000;
  if (target <= played) return;
  u64 n = target - played;
  // After a long gap only the last second is made: 3 seconds behind is 144000 frames, of which
  // 96000 are skipped.
  if (n > 48000) {
    played = target - 48000;
    n = 48000;
  }
  static const bool read_once = [] {  // ZO2ZORI_SPU_NO_REVERB, read when the first frames are made
    g_no_reverb = std::getenv("ZO2ZORI_SPU_NO_REVERB") != nullptr;
    return true;
  }();
  (void)read_once;
  buffer.resize(2 * n);
  u64 done = 0;
  while (done < n) {
    u64 block = n - done;
    for (const MixerCore& c : cores) {
      if (c.stream_data != nullptr && c.stream_frames >= 2 && c.half_handler) {
        const u32 h = c.stream_frames / 2;
        // Cut so that a half boundary falls on the last frame of a block. With 16384 stream frames
        // and position 8190, the block is 2 frames long.
        block = std::min<u64>(block, h - c.stream_position % h);
      }
    }
    const u32 count = static_cast<u32>(std::min<u64>(block, 64));
    const bool half0 = CoreBlock(0, static_cast<u32>(done), count, played + done);
    const bool half1 = CoreBlock(1, static_cast<u32>(done), count, played + done);
    done += count;
    // Stops after a half handler has run, so each call passes at most one half boundary of a core;
    // played counts only the frames made, and the next call makes the rest.
    if (half0 || half1) break;
  }
  played += done;
  if (done != 0 && output) output(buffer.data(), static_cast<u32>(done));
}

// ---- the drivers' interface ----

void InitBackend(Backend backend) {
  g_backend = backend;
  zo2zori::iop::SetNativeAudioMixer(backend == kMixer ? &M() : nullptr);
}

void InitBackendFromEnv() {
  const char* value = std::getenv("KV2_SOUND_SPU2");
  InitBackend(value == nullptr || *value == '\0' || std::string(value) == "0" ? kMixer : kSpu2);
}

void Init() {
  if (Spu2Backend()) {
    zo2zori::iop::SdInit();
    return;
  }
  // All 24 voices go to all four sums until the first SetVoiceRouting on a core, which replaces
  // the core's masks with those in g_vmix.
  for (MixerCore& c : M().cores) c.dry_left = c.dry_right = c.wet_left = c.wet_right = 0xFFFFFF;
}

void SetCoreMainVolume(u32 core, u16 left, u16 right) {
  const u32 c = Core(core);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 0x980, left);
    zo2zori::iop::SdSetParam(c | 0xA80, right);
    return;
  }
  M().cores[c].main_left.Write(left);
  M().cores[c].main_right.Write(right);
}

void SetCoreMix(u32 core, u32 mix) {
  const u32 c = Core(core);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 0x800, mix);
    return;
  }
  M().cores[c].mix = mix & (c == 0 ? 0xFF0u : 0xFFFu);
}

void SetCoreStreamVolume(u32 core, u16 left, u16 right) {
  const u32 c = Core(core);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 0xF80, left);
    zo2zori::iop::SdSetParam(c | 0x1080, right);
    return;
  }
  M().cores[c].stream_volume_left = left;
  M().cores[c].stream_volume_right = right;
}

void SetCoreEffectVolume(u32 core, u16 left, u16 right) {
  const u32 c = Core(core);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 0xB80, left);
    zo2zori::iop::SdSetParam(c | 0xC80, right);
    return;
  }
  M().cores[c].evol[0] = left;
  M().cores[c].evol[1] = right;
}

void SetCoreEffectEnabled(u32 core, bool on) {
  const u32 c = Core(core);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetCoreAttr(c | 2, on ? 1 : 0);
    return;
  }
  M().cores[c].effect_enabled = on;
}

void SetEffectEndAddr(u32 core, u32 address) {
  // The host mixer keeps its reverb work area apart from sound memory, so it has no use for the
  // address.
  if (Spu2Backend()) zo2zori::iop::SdSetAddr(Core(core) | 0x1D00, address);
}

i32 SetEffect(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback) {
  if (Spu2Backend()) return zo2zori::iop::SdSetEffectAttr(Core(core), mode, depth_left, depth_right, delay, feedback);
  return M().SetEffect(core, mode, depth_left, depth_right, delay, feedback);
}

void GetEffect(u32 core, u32* attr) {
  if (Spu2Backend()) {
    zo2zori::iop::SdGetEffectAttr(Core(core), attr);  // the model's setting, as reported back
    return;
  }
  M().GetEffect(core, attr);
}

u32 UploadSampleData(u32 channel, u32 mode, u32 iop_address, u32 spu_address, u32 size) {
  if (Spu2Backend()) return zo2zori::iop::SdVoiceTrans(channel, mode, iop_address, spu_address, size);
  return M().Upload(mode, iop_address, spu_address, size);
}

// Clears the stored masks only; neither backend sees the change before the next SetVoiceRouting.
void ResetVoiceRouting() { std::fill(std::begin(g_vmix), std::end(g_vmix), 0u); }

void SetVoiceVolume(u32 core, u32 voice, u16 left, u16 right) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c + 2 * v, left);
    zo2zori::iop::SdSetParam(c + 2 * v + 0x100, right);
    return;
  }
  MixerCore& k = M().cores[c];
  k.voices[v].volume_left.Write(left);
  k.voices[v].volume_right.Write(right);
  if ((left | right) & 0x8000) {
    k.sweeping |= 1u << v;
  } else {
    k.sweeping &= ~(1u << v);
  }
}

void SetVoicePitch(u32 core, u32 voice, u16 pitch) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 2 * v | 0x200, pitch);
    return;
  }
  M().cores[c].voices[v].pitch = pitch & 0x3FFF;
}

void SetVoiceSample(u32 core, u32 voice, u32 address) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetAddr(c | 2 * v | 0x2040, address);
    return;
  }
  M().cores[c].voices[v].start_address = address & 0x1FFFFF;
}

void SetVoiceAdsr(u32 core, u32 voice, u16 adsr1, u16 adsr2) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam((c | 2 * v) + 0x300, adsr1);
    zo2zori::iop::SdSetParam((c | 2 * v) + 0x400, adsr2);
    return;
  }
  M().cores[c].voices[v].adsr1 = adsr1;
  M().cores[c].voices[v].adsr2 = adsr2;
}

void SetVoiceAdsr2(u32 core, u32 voice, u16 adsr2) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(c | 2 * v | 0x400, adsr2);
    return;
  }
  M().cores[c].voices[v].adsr2 = adsr2;
}

void SetVoiceRouting(u32 core, u32 voice, bool dry_left, bool dry_right, bool wet_left, bool wet_right) {
  const u32 c = Core(core), bit = 1u << VoiceNumber(voice);
  const bool flags[4] = {dry_left, dry_right, wet_left, wet_right};
  for (u32 list = 0; list < 4; ++list) {
    u32& mask = g_vmix[list * 2 + c];
    mask = flags[list] ? (mask | bit) : (mask & ~bit);
  }
  if (Spu2Backend()) {
    zo2zori::iop::SdSetSwitch(c + 0x1800, g_vmix[c]);
    zo2zori::iop::SdSetSwitch(c + 0x1A00, g_vmix[2 + c]);
    zo2zori::iop::SdSetSwitch(c + 0x1900, g_vmix[4 + c]);
    zo2zori::iop::SdSetSwitch(c + 0x1B00, g_vmix[6 + c]);
    return;
  }
  MixerCore& k = M().cores[c];
  k.dry_left = g_vmix[c] & 0xFFFFFF;
  k.dry_right = g_vmix[2 + c] & 0xFFFFFF;
  k.wet_left = g_vmix[4 + c] & 0xFFFFFF;
  k.wet_right = g_vmix[6 + c] & 0xFFFFFF;
}

void SetNoiseMask(u32 core, u32 mask) {
  if (Spu2Backend()) zo2zori::iop::SdSetSwitch(Core(core) | 0x1400, mask);
}

void KeyOn(u32 core, u32 voice) {
  if (Spu2Backend()) {
    zo2zori::iop::SdSetSwitch(Core(core) | 0x1500, 1u << VoiceNumber(voice));
    return;
  }
  M().KeyOn(core, voice);
}

void KeyOff(u32 core, u32 mask) {
  if (Spu2Backend()) {
    zo2zori::iop::SdSetSwitch(Core(core) | 0x1600, mask);
    return;
  }
  MixerCore& c = M().cores[Core(core)];
  for (u32 rest = mask & c.active; rest != 0; rest &= rest - 1) {
    MixerVoice& v = c.voices[__builtin_ctz(rest)];
    if (v.phase != 0) v.phase = 4;
  }
}

u32 GetVoiceEnv(u32 core, u32 voice) {
  const u32 c = Core(core), v = VoiceNumber(voice);
  if (Spu2Backend()) return zo2zori::iop::SdGetParam(c | 2 * v | 0x500);
  return static_cast<u32>(M().cores[c].voices[v].envelope);
}

u32 GetCoreEndMask(u32 core) {
  if (Spu2Backend()) return zo2zori::iop::SdGetSwitch(Core(core) | 0x1700);
  // The bits stay set until KeyOn on that voice clears them; reading does not.
  return M().cores[Core(core)].ended;
}

void SetStreamHalfHandler(u32 core, std::function<void(u32)> handler) {
  if (Spu2Backend()) {
    zo2zori::iop::SdSetBlockHalfHandler(Core(core), std::move(handler));
    return;
  }
  M().cores[Core(core)].half_handler = std::move(handler);
}

u32 StartStream(u32 core, u32 mode, u32 iop_address, u32 size) {
  if (Spu2Backend()) return zo2zori::iop::SdBlockTrans(Core(core), mode, iop_address, size);
  MixerCore& c = M().cores[Core(core)];
  // Low bits 2 stop the stream but keep its address, size and half handler, so a later start needs
  // no new handler. Low bits 0 start it in a loop; 1 and 3 leave it silent.
  if ((mode & 3) == 2) {
    c.stream_data = nullptr;
    c.stream_frames = 0;
    c.stream_position = 0;
    return 0;
  }
  c.stream_address = iop_address;
  c.stream_size = size;
  c.stream_position = 0;
  c.stream_data = nullptr;
  c.stream_frames = 0;
  if ((mode & 3) == 0 && size >= 1024 && (iop_address & 0x1FFFFF) + static_cast<u64>(size) <= kMemory) {
    c.stream_data = zo2zori::GuestMemory().Translate(0x1C000000u | (iop_address & 0x1FFFFF), size);
    // 256 frames for each whole 1024-byte block, so 0x10000 bytes give 16384 frames; a partial
    // block at the end is not played.
    if (c.stream_data != nullptr) c.stream_frames = size / 1024 * 256;
  }
  return 0;
}

void StopStream(u32 core) { StartStream(core, 2, 0, 0); }

u32 StreamStatus(u32 core) {
  if (Spu2Backend()) return zo2zori::iop::SdBlockTransStatus(Core(core));
  const MixerCore& c = M().cores[Core(core)];
  const u32 second =
      c.stream_data != nullptr && c.stream_frames >= 2 && c.stream_position >= c.stream_frames / 2 ? 1 : 0;
  // Bit 24 is set while the second half plays, with that half's address in the low 24 bits. The
  // stream player uses the bit to find the idle half for a refill.
  return second << 24 | ((c.stream_address + second * c.stream_size / 2) & 0xFFFFFF);
}

void SetRawParam(u32 entry, u32 value) {
  if (Spu2Backend()) {
    zo2zori::iop::SdSetParam(entry & 0xFFFF, value & 0xFFFF);
    return;
  }
  // The entry packs register number, voice and core: 0x0207 is register 2, voice 3, core 1, that
  // is the pitch. Voice numbers 24 to 31 wrap to 0 to 7.
  const u32 n = (entry >> 8) & 0xFF, c = entry & 1;
  u32 v = (entry >> 1) & 0x1F;
  if (v >= 24) v -= 24;
  value &= 0xFFFF;
  MixerCore& k = M().cores[c];
  MixerVoice& x = k.voices[v];
  auto sweep_bit = [&]() {
    if ((x.volume_left.reg | x.volume_right.reg) & 0x8000) {
      k.sweeping |= 1u << v;
    } else {
      k.sweeping &= ~(1u << v);
    }
  };
  switch (n) {
    case 0: x.volume_left.Write(value); sweep_bit(); break;
    case 1: x.volume_right.Write(value); sweep_bit(); break;
    case 2: x.pitch = value & 0x3FFF; break;
    case 3: x.adsr1 = value; break;
    case 4: x.adsr2 = value; break;
    case 8: k.mix = value & (c == 0 ? 0xFF0u : 0xFFFu); break;
    case 9: k.main_left.Write(value); break;
    case 10: k.main_right.Write(value); break;
    case 11: k.evol[0] = value; break;
    case 12: k.evol[1] = value; break;
    case 13: k.core_input_left = value; break;
    case 14: k.core_input_right = value; break;
    case 15: k.stream_volume_left = value; break;
    case 16: k.stream_volume_right = value; break;
    default: break;  // 5-7 and above 16
  }
}

void SetRawCoreAttr(u32 entry, u32 value) {
  if (Spu2Backend()) {
    zo2zori::iop::SdSetCoreAttr(entry & 0xFFFF, value & 0xFFFF);
    return;
  }
  // Only attribute 2, the effect switch, means something to the host mixer.
  if ((entry & 0xFFFE) == 2) M().cores[entry & 1].effect_enabled = (value & 0xFFFF) != 0;
}

}  // namespace kv2::sound::mixer
