// The SPU2 model: registers, sound memory, effect presets, and the frame renderer.
#include "host/sound/spu2.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/base/format.h"

namespace zo2zori::iop {

// One row per effect mode, with columns in the order of EffectReg. ReverbStep reads the address
// columns in units of 8 bytes and the volume columns as signed 16-bit values where 0x8000 is
// -32768.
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
     0x0008, 0x0004, 0x8000, 0x8000},
    {0x0003, 0x0003, 0x7FFF, 0x7FFF, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x1FFD, 0x0FFD, 0x1009, 0x0009,
     0x0000, 0x0000, 0x1009, 0x0009, 0x1FFF, 0x1FFF, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1FFE, 0x1008, 0x1004,
     0x0008, 0x0004, 0x8000, 0x8000},
    {0x0017, 0x0013, 0x70F0, 0x4FA8, 0xBCE0, 0x4510, 0xBEF0, 0x8500, 0x5F80, 0x54C0, 0x0371, 0x02AF, 0x02E5, 0x01DF,
     0x02B0, 0x01D7, 0x0358, 0x026A, 0x01D6, 0x011E, 0x012D, 0x00B1, 0x011F, 0x0059, 0x01A0, 0x00E3, 0x0058, 0x0040,
     0x0028, 0x0014, 0x8000, 0x8000},
};

// The work area of each mode in units of 16 bytes; mode 1 takes 620 * 16 = 9920 bytes.
const u32 kEffectSizes[10] = {1, 620, 500, 1156, 1790, 2782, 3948, 6148, 6148, 960};

namespace {

// The effect registers by name (their index in Core::effect_reg).
enum EffectReg : u32 {
  // The order must stay that of the columns in kEffectParams, because SetEffectAttr copies a row
  // straight into effect_reg.
  kApf1Size, kApf2Size, kIirVol, kComb1Vol, kComb2Vol, kComb3Vol, kComb4Vol, kWallVol,
  kApf1Vol, kApf2Vol, kSameLDst, kSameRDst, kComb1L, kComb1R, kComb2L, kComb2R,
  kSameLSrc, kSameRSrc, kDiffLDst, kDiffRDst, kComb3L, kComb3R, kComb4L, kComb4R,
  kDiffLSrc, kDiffRSrc, kApf1L, kApf1R, kApf2L, kApf2R, kInLVol, kInRVol,
};

// The switch numbers' slots in Core::switches.
constexpr u32 kKeyOnSlot = 21 - 19;
// SetSwitch keeps switch number n at slot n - 19, so these masks, which CoreFrame reads on each
// frame, must use the same base.
constexpr u32 kDryLeftSlot = 24 - 19;
constexpr u32 kWetLeftSlot = 25 - 19;
constexpr u32 kDryRightSlot = 26 - 19;
constexpr u32 kWetRightSlot = 27 - 19;

inline i32 Clamp16(i32 v) { return v < -0x8000 ? -0x8000 : v > 0x7FFF ? 0x7FFF : v; }
inline i32 Signed16(u32 v) { return static_cast<i16>(static_cast<u16>(v)); }
inline i32 Abs(i32 v) { return v < 0 ? -v : v; }

// The environment switches, each read once.
struct SpuEnvironment {
  bool log = false;
  bool no_reverb = false;
  std::FILE* input_dump = nullptr;
};

// The dump file stays open after the first call so that CoreFrame can keep appending to it. An
// empty path counts as no dump.
const SpuEnvironment& Env() {
  static const SpuEnvironment env = [] {
    SpuEnvironment e;
    e.log = std::getenv("ZO2ZORI_SPU_LOG") != nullptr;
    e.no_reverb = std::getenv("ZO2ZORI_SPU_NO_REVERB") != nullptr;
    if (const char* path = std::getenv("ZO2ZORI_SPU_INPUT_DUMP"); path != nullptr && *path != '\0') {
      e.input_dump = std::fopen(path, "wb");
      if (e.input_dump == nullptr) std::fprintf(stderr, "[spu2] cannot write the input dump %s\n", path);
    }
    return e;
  }();
  return env;
}

// FNV-1a over 64-bit little-endian words (a tail shorter than a word is padded with zeros).
u64 HalfHash(const u8* data, u32 size, bool* all_zero) {
  u64 hash = 0x14650FB0739D0383ull;
  // Silence is reported apart from the hash, since two silent halves in a row are equal without
  // the stream being late.
  bool zero = true;
  for (u32 i = 0; i < size; i += 8) {
    u64 word = 0;
    std::memcpy(&word, data + i, std::min<u32>(8, size - i));
    zero = zero && word == 0;
    hash ^= word;
    hash *= 0x100000001B3ull;
  }
  *all_zero = zero;
  return hash;
}

}  // namespace

// With bit 15 clear the value is a fixed volume at half scale: 0x3FFF gives level 0x7FFE, and
// 0x7FFF gives -2. With bit 15 set it describes a sweep, and the level stays where it was so that
// SweepStep moves on from there.
void Spu2::Level::Set(u32 value) {
  reg = value & 0xFFFF;
  if ((value & 0x8000) == 0) level = static_cast<i16>(static_cast<u16>(value * 2));
  counter = 0;
}

// Moves a sweeping level by one frame. The low two rate bits choose a step of 7 to 4 up or -8 to
// -5 down; the rest of the rate is a shift. Fast rates enlarge the step, slow ones shrink the
// counter increment so that several frames pass per step. Rate 0 rising linearly adds 7 * 2048 =
// 14336 a frame and goes from 0 to full in three; rate 52 adds 7 every fourth frame.
void Spu2::Level::SweepStep() {
  const u32 rate = reg & 0x7F;
  const u32 shift = rate >> 2;
  const bool decreasing = (reg & 0x2000) != 0;
  const bool exponential = (reg & 0x4000) != 0;
  i32 step = decreasing ? static_cast<i32>(rate & 3) - 8 : 7 - static_cast<i32>(rate & 3);
  if (rate < 44) step *= 1 << (11 - shift);
  // The test for 16 or more keeps the shift in range and gives zero: from rate 108 up the level
  // stands still.
  u32 increment = rate < 48 ? 0x8000u : (shift - 11 >= 16 ? 0u : 0x8000u >> (shift - 11));
  // The walk is done on the magnitude; bit 0x1000 puts the sign back at the end.
  const i32 magnitude = Abs(level);
  if (exponential && decreasing) {
    // An exponential fall is in proportion to the level: a step of -16384 at magnitude 16384
    // becomes -8192. The right shift rounds down, so any level above zero still loses at least 1
    // and the fall reaches zero.
    step = (step * magnitude) >> 15;
  } else if (exponential && magnitude >= 0x6000) {
    // Above 0x6000 an exponential rise goes at a quarter of its speed. Up to rate 39 the step was
    // scaled by at least 4, so it divides without loss; at 40 to 43 it was scaled by 2, so the
    // step and the increment are halved; beyond that the increment takes the whole quarter.
    if (rate <= 39) {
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
    const i32 next = std::clamp(magnitude + step, 0, 0x7FFF);
    level = (reg & 0x1000) ? -next : next;
  }
}

Spu2::Spu2() : ram(kRamSize, 0) {
  for (Core& c : core) {
    // Main volume starts as if 0x3FFF had been written, its level being twice the register.
    c.mvol[0] = c.mvol[1] = Level{0x3FFF, 0x7FFE, 0};
  }
  // Core 0 takes no external input, so its low four mix bits are clear. Core 1 starts with core
  // 0's output mixed dry (bits 0x8 and 0x4) and kept out of its reverb.
  core[0].mmix = 0xFF0;
  core[1].mmix = 0xFFC;
}

// ---- registers ----

namespace {

struct Entry {
  u32 core;
  u32 voice;
  u32 number;
};

// An entry packs the core in bit 0, the voice in bits 1 to 5 and the register number in bits 8 to
// 15: 0x0203 is core 1, voice 1, number 2. Voice fields 24 to 31 fold back to 0 to 7, which keeps
// the index inside the 24 voices.
inline Entry Decode(u32 entry) {
  u32 voice = (entry >> 1) & 0x1F;
  if (voice >= 24) voice -= 24;
  return {entry & 1, voice, (entry >> 8) & 0xFF};
}

}  // namespace

void Spu2::SetParam(u32 entry, u32 value) {
  const Entry e = Decode(entry);
  Core& c = core[e.core];
  Voice& v = c.voice[e.voice];
  switch (e.number) {
    case 0: case 1:
      // The written value is kept beside the running level, since a sweep changes the level while
      // a read of this register must give back what was written.
      v.vol_reg[e.number] = value;
      v.vol[e.number].Set(value);
      break;
    // 14 bits, where 0x1000 steps one source sample per frame and 0x3FFF nearly four.
    case 2: v.pitch = value & 0x3FFF; break;
    case 3: v.adsr1 = value; break;
    case 4: v.adsr2 = value; break;
    // Core 0 has no external input, so its four low bits cannot be set.
    case 8: c.mmix = value & (e.core == 0 ? 0xFF0u : 0xFFFu); break;
    case 9: case 10:
      c.mvol_reg[e.number - 9] = value;
      c.mvol[e.number - 9].Set(value);
      break;
    case 11: case 12: c.evol[e.number - 11] = value; break;
    case 13: case 14: c.avol[e.number - 13] = value; break;
    case 15: case 16: c.bvol[e.number - 15] = value; break;
    default: break;  // 5-7 read only; above 16 nothing
  }
}

u32 Spu2::GetParam(u32 entry) const {
  const Entry e = Decode(entry);
  const Core& c = core[e.core];
  const Voice& v = c.voice[e.voice];
  switch (e.number) {
    case 0: case 1: return v.vol_reg[e.number];
    case 2: return v.pitch;
    case 3: return v.adsr1;
    case 4: return v.adsr2;
    case 5: return static_cast<u32>(v.envx);
    // The live level rather than the register, cut to 16 bits: -2 reads as 0xFFFE.
    case 6: case 7: return static_cast<u32>(v.vol[e.number - 6].level) & 0xFFFF;
    case 8: return c.mmix;
    case 9: case 10: return c.mvol_reg[e.number - 9];
    case 11: case 12: return c.evol[e.number - 11];
    case 13: case 14: return c.avol[e.number - 13];
    case 15: case 16: return c.bvol[e.number - 15];
    default: return 0;
  }
}

// Starts a voice from its start address: filter history, position and envelope are cleared, stage
// 1 is the attack, and the first block is decoded at once so that the next CoreFrame has samples.
// nax stays on this block until CoreFrame has played it through.
void Spu2::KeyOn(Core& c, Voice& v, u32 number) {
  const u32 block = v.ssa & 0x1FFFF0;
  v.nax = block;
  v.s1 = v.s2 = 0;
  v.position = 0;
  // The first three window entries stand for the samples before the block, which the four-point
  // interpolation needs; a fresh voice has none, so they are zero.
  v.window[0] = v.window[1] = v.window[2] = 0;
  v.stage = 1;
  v.envx = 0;
  v.env_counter = 0;
  // Flag 4 marks a block as the loop start, also when it is the very first one.
  if (ram[block + 1] & 4) v.lsa = block;
  DecodeBlock(&ram[block], v.samples(), &v.s1, &v.s2);
  c.endx &= ~(1u << number);
}

void Spu2::SetSwitch(u32 entry, u32 value) {
  const Entry e = Decode(entry);
  // Numbers 19 to 34 fill the 16 slots; anything else would index outside switches.
  if (e.number < 19 || e.number > 34) return;
  Core& c = core[e.core];
  value &= 0xFFFFFF;
  c.switches[e.number - 19] = value;
  switch (e.number) {
    // Each set bit restarts its voice, even one that is already sounding.
    case 21:
      for (u32 v = 0; v < 24; ++v) {
        if (value & (1u << v)) KeyOn(c, c.voice[v], v);
      }
      break;
    case 22:
      for (u32 v = 0; v < 24; ++v) {
        // Stage 4 is the release. A silent voice is left alone, or it would count as sounding
        // again.
        if ((value & (1u << v)) && c.voice[v].stage != 0) c.voice[v].stage = 4;
      }
      break;
    // The end flags are replaced as a whole, so writing 0 clears them. CoreFrame sets them, and
    // GetSwitch returns this live value instead of the stored slot.
    case 23: c.endx = value; break;
    default: break;  // masks read by Advance, or stored only
  }
}

u32 Spu2::GetSwitch(u32 entry) const {
  const Entry e = Decode(entry);
  if (e.number < 19 || e.number > 34) return 0;
  if (e.number == 23) return core[e.core].endx;
  return core[e.core].switches[e.number - 19];
}

// These numbers overlap those of SetSwitch but name different registers: 33 here is a voice's loop
// address. Block alignment is left to the readers, which clear the low four bits.
void Spu2::SetAddr(u32 entry, u32 value) {
  const Entry e = Decode(entry);
  Core& c = core[e.core];
  Voice& v = c.voice[e.voice];
  value &= kAddressMask;
  switch (e.number) {
    case 28: c.esa = value; break;
    case 29: c.eea = value; break;
    case 30: c.tsa = value; break;
    case 31: c.irqa = value; break;
    case 32: v.ssa = value; break;
    case 33: v.lsa = value; break;
    case 34: v.nax = value; break;
    default: break;
  }
}

u32 Spu2::GetAddr(u32 entry) const {
  const Entry e = Decode(entry);
  const Core& c = core[e.core];
  const Voice& v = c.voice[e.voice];
  switch (e.number) {
    case 28: return c.esa;
    case 29: return c.eea;
    case 30: return c.tsa;
    case 31: return c.irqa;
    case 32: return v.ssa;
    case 33: return v.lsa;
    case 34: return v.nax;
    default: return 0;
  }
}

void Spu2::SetCoreAttr(u32 entry, u32 value) {
  Core& c = core[entry & 1];
  // Entry bits 1 to 4 are used directly as an even bit number, so entries 2 and 3 set bit 2 (value
  // 4), the effect enable that CoreFrame tests for core 0 and core 1.
  const u32 bit = 1u << (entry & 0x1E);
  c.attr = value != 0 ? (c.attr | bit) : (c.attr & ~bit);
  // The interrupt enable is kept apart from attr because firing clears it; GetCoreAttr reads it
  // from here too.
  if (entry == 4 || entry == 5) c.irq_enable = value != 0 ? 1 : 0;
}

u32 Spu2::GetCoreAttr(u32 entry) const {
  const Core& c = core[entry & 1];
  if (entry == 4 || entry == 5) return c.irq_enable;
  return (c.attr >> (entry & 0x1E)) & 1;
}

// Loads an effect preset and places its work area. Bit 0x100 of the mode asks for that area to be
// cleared; the rest must be 0 to 9, or -1 comes back with nothing changed.
i32 Spu2::SetEffectAttr(u32 core_number, u32 mode, i32 depth_l, i32 depth_r, u32 delay, u32 feedback) {
  const u32 m = mode & ~0x100u;
  if (m > 9) return -1;
  Core& c = core[core_number & 1];
  c.effect_mode = m;
  c.effect_depth[0] = depth_l;
  c.effect_depth[1] = depth_r;
  c.effect_delay = (m == 7 || m == 8) ? 128 : 0;
  c.effect_feedback = m == 7 ? 128 : 0;
  std::memcpy(c.effect_reg, kEffectParams[m], sizeof c.effect_reg);
  // Modes 7 and 8 derive their offsets from the delay. With delay 127 the left destination is 127
  // * 64 + 64 - 3 = 8189 = 0x1FFD, the value the preset itself holds; shorter delays bring the
  // taps closer. Feedback scales the wall volume, 127 giving 32766.
  if (m == 7 || m == 8) {
    const u16* r = kEffectParams[m];
    u16* out = c.effect_reg;
    out[kWallVol] = static_cast<u16>(feedback * 258);
    out[kSameLDst] = static_cast<u16>(delay * 64 + 64 - r[kApf1Size]);
    out[kSameRDst] = static_cast<u16>(delay * 32 + 32 - r[kApf2Size]);
    out[kComb1L] = static_cast<u16>(delay * 32 + r[kComb1R] + 32);
    out[kSameLSrc] = static_cast<u16>(delay * 32 + r[kSameRSrc] + 32);
    out[kApf1L] = static_cast<u16>(delay * 32 + r[kApf2L] + 32);
    out[kApf1R] = static_cast<u16>(delay * 32 + r[kApf2R] + 32);
  }
  c.evol[0] = static_cast<u32>(depth_l) & 0xFFFF;
  c.evol[1] = static_cast<u32>(depth_r) & 0xFFFF;
  // An end address of 0 means unset and falls back to a fixed end per core. CoreFrame makes the
  // same choice and the two must agree, or the reverb would run over another area than the one set
  // up here.
  const u32 end = c.eea != 0 ? c.eea : (core_number & 1) == 0 ? 0x1DFFFFu : 0x1FFFFFu;
  c.esa = (end + 2 - kEffectSizes[m] * 16) & kAddressMask;
  // The ring position belongs to the old area, so it starts again from the new one's front.
  c.reverb_pos = 0;
  if (mode & 0x100) {
    for (u32 a = c.esa; a <= end && a < kRamSize; ++a) ram[a] = 0;
  }
  return 0;
}

void Spu2::GetEffectAttr(u32 core_number, u32* mode, i32* depth_l, i32* depth_r, u32* delay, u32* feedback) const {
  const Core& c = core[core_number & 1];
  *mode = c.effect_mode;
  *depth_l = c.effect_depth[0];
  *depth_r = c.effect_depth[1];
  *delay = c.effect_delay;
  *feedback = c.effect_feedback;
}

// Copies byte by byte so that a transfer past the end of sound memory wraps to its start. The
// range goes to written as a start and end pair, and Advance later tests it against the interrupt
// addresses.
void Spu2::Write(u32 address, const void* source, u32 size) {
  const u8* in = static_cast<const u8*>(source);
  for (u32 i = 0; i < size; ++i) ram[(address + i) & kAddressMask] = in[i];
  written.push_back(address & kAddressMask);
  written.push_back((address + size) & kAddressMask);
}

void Spu2::Read(u32 address, void* destination, u32 size) const {
  u8* out = static_cast<u8*>(destination);
  for (u32 i = 0; i < size; ++i) out[i] = ram[(address + i) & kAddressMask];
}

// The pointer is kept, not the data, so the buffer must stay valid while frames are rendered. Less
// than 1024 bytes, one block of 256 left and 256 right samples, counts as no input. Position and
// hashes start anew, so an old stream cannot make the new one look stale.
void Spu2::SetInput(u32 core_number, const u8* data, u32 size) {
  Core& c = core[core_number & 1];
  c.input_data = size < 1024 ? nullptr : data;
  c.input_size = size;
  c.input_pos = 0;
  c.input_frames = 0;
  c.input_hash[0] = c.input_hash[1] = 0;
}

u32 Spu2::InputHalf(u32 core_number) const {
  const Core& c = core[core_number & 1];
  // Each 1024 bytes hold 256 frames, so half the buffer is 128 frames per 1024 bytes: with 4096
  // bytes the second half begins at frame 512.
  return c.input_data != nullptr && c.input_size >= 1024 && c.input_pos >= (c.input_size >> 10) * 128 ? 1 : 0;
}

// ---- decoding and filters ----

void Spu2::DecodeBlock(const u8* block, i32* samples, i32* s1, i32* s2) {
  // The first byte holds the shift in its low nibble and the filter above it. Shifts 13 to 15 act
  // as 9, and filters past 4 act as 4, which keeps the coefficient lookups in range.
  u32 shift = block[0] & 0xF;
  if (shift >= 13) shift = 9;
  u32 filter = (block[0] >> 4) & 7;
  if (filter >= 4) filter = 4;
  const i32 f0 = kF0[filter];
  const i32 f1 = kF1[filter];
  i32 p1 = *s1;
  i32 p2 = *s2;
  for (u32 i = 0; i < 28; ++i) {
    // Two samples to a byte, low nibble first, after the two header bytes: 14 bytes make 28
    // samples.
    const u32 nibble = (block[2 + i / 2] >> (4 * (i & 1))) & 0xF;
    // The nibble goes to the top of a 16-bit value for its sign, then down by the shift: 0xF is
    // -4096 at shift 0 and -1 at shift 12.
    i32 s = static_cast<i16>(static_cast<u16>(nibble << 12)) >> shift;
    // The two previous outputs predict this one in 1/64 units, with 32 added to round. The result
    // is clamped before it becomes history, so the clamping feeds into later samples, and s1 and
    // s2 carry it to the next block.
    s += (f0 * p1 + f1 * p2 + 32) >> 6;
    s = Clamp16(s);
    p2 = p1;
    p1 = s;
    samples[i] = s;
  }
  *s1 = p1;
  *s2 = p2;
}

// A symmetric 39-tap low-pass over a 64-entry ring whose newest entry is n. Apart from the centre,
// taps at even distances are zero and are not computed. The weights add up to 32766 of 32768, so a
// steady 1000 comes out as 999.
i32 Spu2::ReverbFir(const i32* history, u32 n) {
  static constexpr i32 kTaps[10] = {10246, -2960, 1332, -616, 266, -103, 35, -10, 2, -1};  // distances 1, 3, ... 19
  // Adding 45 modulo 64 is going back 19, which puts the farthest tap ahead of the centre exactly
  // on the newest sample.
  const u32 centre = n + 45;
  i64 sum = static_cast<i64>(history[centre & 63]) * 16384;
#pragma GCC unroll 10
  for (u32 k = 0; k < 10; ++k) {
    const u32 d = 2 * k + 1;
    sum += static_cast<i64>(kTaps[k]) * (history[(centre - d) & 63] + history[(centre + d) & 63]);
  }
  return static_cast<i32>(sum >> 15);
}

// ---- rendering ----

namespace {

// One frame of a sounding voice's envelope.
inline void Envelope(Spu2::Voice& v) {
  // Sustain level in steps of 0x800: field 7 gives 0x4000, and field 15 is capped so that it ends
  // at 0x7FFF.
  const i32 target = std::min<i32>((v.adsr1 & 0xF) << 11, 0x77FF) + 0x800;
  // A decay that starts at or below the sustain level has nothing to do and hands over without
  // stepping.
  if (v.stage == 2 && v.envx <= target) {
    v.stage = 3;
    return;
  }
  Spu2::Rate& r = v.rate;
  // Stage and both envelope registers together form the cache key, so a register write or a stage
  // change recomputes the rate by itself and SetParam need not invalidate anything.
  const u64 key = (static_cast<u64>(v.adsr1 & 0xFFFF) << 8) | v.stage | (static_cast<u64>(v.adsr2 & 0xFFFF) << 24);
  if (r.key != key) {
    u32 shift = 0;
    i32 step = 7;
    bool exponential = false;
    bool decreasing = false;
    // Stages are 1 attack, 2 decay, 3 sustain and 4 release. Decay falls exponentially with a
    // fixed step; sustain can go either way.
    switch (v.stage) {
      case 1:
        shift = (v.adsr1 >> 10) & 0x1F;
        step = 7 - static_cast<i32>((v.adsr1 >> 8) & 3);
        exponential = (v.adsr1 & 0x8000) != 0;
        break;
      case 2:
        shift = (v.adsr1 >> 4) & 0xF;
        step = -8;
        exponential = true;
        decreasing = true;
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
    if (shift <= 11) step *= 1 << (11 - shift);
    r.key = key;
    r.step = step;
    // Up to shift 11 the step is scaled and taken each frame; above that the increment halves per
    // shift, so shift 13 steps every fourth frame. From 27 on it is zero and the envelope holds.
    r.increment = shift < 12 ? 0x8000u : shift >= 27 ? 0u : 0x8000u >> (shift - 11);
    r.shift = shift;
    r.decreasing = decreasing;
    r.exponential = exponential;
  }
  i32 step = r.step;
  u32 increment = r.increment;
  if (r.exponential && r.decreasing) {
    // As in SweepStep, rounding down makes a fall lose at least 1 per step, so a release whose
    // increment is not zero reaches zero.
    step = (step * v.envx) >> 15;
  } else if (r.exponential && v.envx >= 0x6000) {
    // Exponential attacks slow to a quarter above 0x6000, split between step and increment by how
    // far the step was scaled.
    if (r.shift <= 9) {
      step >>= 2;
    } else if (r.shift == 10) {
      step >>= 1;
      increment >>= 1;
    } else {
      increment >>= 2;
    }
  }
  v.env_counter += increment;
  if (v.env_counter >= 0x8000) {
    v.env_counter = 0;
    const i32 sum = v.envx + step;
    v.envx = std::clamp(sum, 0, 0x7FFF);
    if (v.stage == 1) {
      // The unclamped sum is tested, so the attack ends on the step that reaches the top.
      if (sum >= 0x7FFF) v.stage = 2;
    } else if (v.stage == 2) {
      if (v.envx <= target) v.stage = 3;
    } else if (v.stage == 4) {
      // Stage 0 is silence; from here CoreFrame no longer computes samples for the voice.
      if (sum <= 0) v.stage = 0;
    }
  }
}

}  // namespace


// Sound memory is shared, so an access to [a, a + len) is checked against both cores' addresses.
// The enable is cleared before the hook, which makes the interrupt fire once and lets the hook arm
// it again. stop_ ends Advance's run after the current frame, so the hook's changes take effect
// early in the stream.
void Spu2::IrqFire(u32 a, u32 len) {
  for (u32 c = 0; c < 2; ++c) {
    Core& k = core[c];
    if (k.irq_enable && k.irqa >= a && k.irqa < a + len) {
      k.irq_enable = 0;
      stop_ = true;
      if (irq_ != nullptr && *irq_) (*irq_)(c);
    }
  }
}

void Spu2::StoreSample(u32 a, i32 value) {
  const i16 v = static_cast<i16>(Clamp16(value));
  std::memcpy(&ram[a], &v, 2);
  IrqTest(a, 2);
}

// Runs one step of the reverb in a ring of size bytes starting at esa. The position advances by 2
// bytes per step, so a sample written at offset x is found at x - 2 on the next step. Size must
// not be zero, because remainders are taken by it.
void Spu2::ReverbStep(Core& c, i32 a, i32 b, u32 size) {
  const u16* r = c.effect_reg;
  const u32 esa = c.esa;
  const u32 pos = c.reverb_pos;
  // Offsets inside the work area; the presets' fit it, so the remainders are rarely needed.
  auto wrap = [size](u32 v) { return v >= size ? v - size : v; };  // for v below 2 x size
  auto offset = [&](u32 x) {
    const u32 bytes = static_cast<u32>(r[x]) * 8;
    return bytes < size ? bytes : bytes % size;
  };
  const u32 two = size > 2 ? 2 : 2 % size;
  auto at = [&](u32 x) { return esa + wrap(offset(x) + pos); };
  // Reads what the previous step wrote at the same register, the old state of the reflection
  // filters.
  auto minus2 = [&](u32 x) { return esa + wrap(wrap(offset(x) + size - two) + pos); };
  // Reads at offset x minus offset y, a delay of y: a size register of 125 is 1000 bytes, or 500
  // steps.
  auto pair = [&](u32 x, u32 y) { return esa + wrap(wrap(offset(x) + size - offset(y)) + pos); };
  auto load = [&](u32 address) {
    i16 v;
    // The mask keeps the address even and inside sound memory. Reverb traffic goes past the
    // interrupt test that StoreSample makes.
    std::memcpy(&v, &ram[address & 0x1FFFFE], 2);
    return static_cast<i32>(v);
  };
  auto store = [&](u32 address, i32 value) {
    const i16 v = static_cast<i16>(Clamp16(value));
    std::memcpy(&ram[address & 0x1FFFFE], &v, 2);
  };
  auto vol = [&](u32 x) { return Signed16(r[x]); };

  const i32 lin = (vol(kInLVol) * a) >> 15;
  const i32 rin = (vol(kInRVol) * b) >> 15;
  const i32 wall = vol(kWallVol);
  const i32 iir = vol(kIirVol);

  // Reflections: every read first, then the four writes.
  const i32 same_l_src = load(at(kSameLSrc));
  const i32 same_l_old = load(minus2(kSameLDst));
  const i32 same_r_src = load(at(kSameRSrc));
  const i32 same_r_old = load(minus2(kSameRDst));
  // The different-side reflections cross over: the left one reads the right source register and
  // the right one the left.
  const i32 diff_l_src = load(at(kDiffRSrc));
  const i32 diff_l_old = load(minus2(kDiffLDst));
  const i32 diff_r_src = load(at(kDiffLSrc));
  const i32 diff_r_old = load(minus2(kDiffRDst));
  auto reflect = [&](i32 src, i32 in, i32 old) {
    // A one-pole low-pass: the old value moves towards the input plus the wall echo by the
    // fraction iir. The difference can approach three times full scale, so its product with iir
    // needs 64 bits.
    return old + static_cast<i32>((static_cast<i64>(((src * wall) >> 15) + in - old) * iir) >> 15);
  };
  store(at(kSameLDst), reflect(same_l_src, lin, same_l_old));
  store(at(kSameRDst), reflect(same_r_src, rin, same_r_old));
  store(at(kDiffLDst), reflect(diff_l_src, lin, diff_l_old));
  store(at(kDiffRDst), reflect(diff_r_src, rin, diff_r_old));

  // Combs.
  const i32 lc = ((load(at(kComb1L)) * vol(kComb1Vol)) >> 15) + ((load(at(kComb2L)) * vol(kComb2Vol)) >> 15) +
                 ((load(at(kComb3L)) * vol(kComb3Vol)) >> 15) + ((load(at(kComb4L)) * vol(kComb4Vol)) >> 15);
  // The right side uses the same four comb volumes with its own taps. The sums are clamped in the
  // all-pass stage.
  const i32 rc = ((load(at(kComb1R)) * vol(kComb1Vol)) >> 15) + ((load(at(kComb2R)) * vol(kComb2Vol)) >> 15) +
                 ((load(at(kComb3R)) * vol(kComb3Vol)) >> 15) + ((load(at(kComb4R)) * vol(kComb4Vol)) >> 15);

  // Two all-pass stages.
  const i32 apf1 = vol(kApf1Vol);
  const i32 apf2 = vol(kApf2Vol);
  // Each all-pass stage takes the delayed sample times its volume off the input, stores the
  // result, then adds that result times the volume to the delayed sample.
  const i32 l1 = Clamp16(lc - ((apf1 * load(pair(kApf1L, kApf1Size))) >> 15));
  store(at(kApf1L), l1);
  const i32 r1 = Clamp16(rc - ((apf1 * load(pair(kApf1R, kApf1Size))) >> 15));
  store(at(kApf1R), r1);
  // The first stage's output and the second stage's input subtraction are one expression, clamped
  // once at the end. The delayed sample is read again after the store, so this order matters when
  // the delay is zero.
  const i32 l2 = Clamp16(load(pair(kApf1L, kApf1Size)) + ((apf1 * l1) >> 15) -
                         ((apf2 * load(pair(kApf2L, kApf2Size))) >> 15));
  store(at(kApf2L), l2);
  const i32 r2 = Clamp16(load(pair(kApf1R, kApf1Size)) + ((apf1 * r1) >> 15) -
                         ((apf2 * load(pair(kApf2R, kApf2Size))) >> 15));
  store(at(kApf2R), r2);
  c.reverb_out[0] = Clamp16(load(pair(kApf2L, kApf2Size)) + ((apf2 * l2) >> 15));
  c.reverb_out[1] = Clamp16(load(pair(kApf2R, kApf2Size)) + ((apf2 * r2) >> 15));
  c.reverb_pos = pos + 2 < size ? pos + 2 : (pos + 2) % size;
}

// Renders one frame of a core: voices, then their mix, the external and stream inputs, reverb and
// main volume. Along the way it writes voices 1 and 3 and the mixes to fixed rings in sound
// memory, where they can raise interrupts.
void Spu2::CoreFrame(u32 ci, u64 frame_number, const i32* external, i32* result) {
  Core& c = core[ci];
  const bool log = Env().log;
  const u32 base = ci * 0x1000;
  // The rings hold 512 samples of 2 bytes, so frame 513 lands at byte 2.
  const u32 slot = 2 * static_cast<u32>(frame_number % 512);
  const u32 dry_left = c.switches[kDryLeftSlot];
  const u32 wet_left = c.switches[kWetLeftSlot];
  const u32 dry_right = c.switches[kDryRightSlot];
  const u32 wet_right = c.switches[kWetRightSlot];
  i32 sum_dl = 0, sum_wl = 0, sum_dr = 0, sum_wr = 0;

  for (u32 vn = 0; vn < 24; ++vn) {
    Voice& v = c.voice[vn];
    // Volume sweeps go on for silent voices too, so their levels are right at the next key-on.
    v.vol[0].Sweep();
    v.vol[1].Sweep();
    i32 s = 0;
    if (v.pitch != 0 && v.stage != 0) {
      // Interpolation is skipped when nothing would be heard. Voices 1 and 3 are exempt because
      // their sample is also stored before volume, and logging needs peaks.
      if ((v.envx != 0 && (v.vol[0].level != 0 || v.vol[1].level != 0 || log)) || vn == 1 || vn == 3) {
        // The position has 12 fraction bits; the top 8 of them choose the weights and the whole
        // part the window entry. It stays below 28 samples, so h[3] reaches entry 30 at most.
        const u32 i = (v.position >> 4) & 0xFF;
        const i32* h = v.window + (v.position >> 12);
        s = ((kGauss[255 - i] * h[0]) >> 15) + ((kGauss[511 - i] * h[1]) >> 15) + ((kGauss[256 + i] * h[2]) >> 15) +
            ((kGauss[i] * h[3]) >> 15);
        s = (s * v.envx) >> 15;
      }
      const i32 left = (s * v.vol[0].level) >> 15;
      const i32 right = (s * v.vol[1].level) >> 15;
      if (log) c.peak_voice[vn] = std::max({c.peak_voice[vn], Abs(left), Abs(right)});
      const u32 bit = 1u << vn;
      if (dry_left & bit) sum_dl += left;
      if (wet_left & bit) sum_wl += left;
      if (dry_right & bit) sum_dr += right;
      if (wet_right & bit) sum_wr += right;
      // The envelope steps after use, so this frame was scaled with the previous level.
      Envelope(v);
    }
    // Stored even when the voice is silent, as 0, so the ring holds no old sound and the interrupt
    // test still happens.
    if (vn == 1 || vn == 3) StoreSample(base + (vn == 1 ? 0x0800 : 0x0C00) + slot, s);
    // A voice in stage 0 keeps walking through its blocks, raising interrupts and end flags; just
    // the decoding is skipped.
    if (v.pitch != 0) {
      v.position += v.pitch;
      // 0x1C000 is 28 samples of 0x1000. The last three are carried to the front so that
      // interpolation runs across the block border.
      while (v.position >= 0x1C000) {
        v.position -= 0x1C000;
        v.window[0] = v.window[28];
        v.window[1] = v.window[29];
        v.window[2] = v.window[30];
        const u32 block = v.nax & 0x1FFFF0;
        IrqTest(block, 16);
        const u8 flags = ram[block + 1];
        // Flag 1 ends the sample and flag 2 lets it repeat. Without the repeat flag the voice is
        // cut off at once, with no release.
        if (flags & 1) {
          c.endx |= 1u << vn;
          if ((flags & 2) == 0) {
            v.stage = 0;
            v.envx = 0;
          }
        }
        v.nax = (flags & 1) ? v.lsa : (block + 16) & 0x1FFFF0;
        const u32 next = v.nax & 0x1FFFF0;
        // A loop-start flag on the new block moves the loop address, so it must be looked at after
        // the jump that used the old one.
        if (ram[next + 1] & 4) v.lsa = next;
        if (v.stage != 0) DecodeBlock(&ram[next], v.samples(), &v.s1, &v.s2);
      }
    }
  }

  const i32 dl = Clamp16(sum_dl), dr = Clamp16(sum_dr), wl = Clamp16(sum_wl), wr = Clamp16(sum_wr);
  // The four voice mixes are written out before the mixer bits are applied, so muting them does
  // not change what sound memory shows.
  StoreSample(0x2000 + base + slot, dl);
  StoreSample(0x2400 + base + slot, dr);
  StoreSample(0x2800 + base + slot, wl);
  StoreSample(0x2C00 + base + slot, wr);
  if (log) c.peak_voices = std::max({c.peak_voices, Abs(dl), Abs(dr)});

  const u32 mmix = c.mmix;
  // From the top, mmix pairs a left and a right bit for voices dry, voices wet, input dry, input
  // wet, external dry and external wet.
  i32 out[2] = {(mmix & 0x800) ? dl : 0, (mmix & 0x400) ? dr : 0};
  i32 rev[2] = {(mmix & 0x200) ? wl : 0, (mmix & 0x100) ? wr : 0};
  // External is core 0's finished output on its way through core 1; core 0 gets null.
  if (external != nullptr) {
    const i32 el = (external[0] * Signed16(c.avol[0])) >> 15;
    const i32 er = (external[1] * Signed16(c.avol[1])) >> 15;
    if (mmix & 0x8) out[0] += el;
    if (mmix & 0x4) out[1] += er;
    if (mmix & 0x2) rev[0] += el;
    if (mmix & 0x1) rev[1] += er;
  }

  // The input: from the stream into its sound-memory area, then read back from there.
  const u32 in_at = 0x4000 + ci * 0x800 + slot;
  if (c.input_data != nullptr) {
    const u32 total = (c.input_size / 4) & ~255u;
    // The stream is laid out in blocks of 256 left samples followed by 256 right ones. Position
    // 300 is in the second block: 1024 + 44 * 2 = 1112, with the right sample at 1624.
    const u32 left_at = ((c.input_pos * 4) & ~1023u) + (c.input_pos & 0xFF) * 2;
    std::memcpy(&ram[in_at], c.input_data + left_at, 2);
    std::memcpy(&ram[in_at + 0x400], c.input_data + left_at + 512, 2);
    c.input_pos = (c.input_pos + 1) % total;
    c.input_frames += 1;
    // On entering a half, its bytes are hashed and compared with those of its last turn. The same
    // non-silent content means the half was not refilled in time, which is counted as stale. The
    // hook is then told, and the run stops so that the half just finished can be refilled.
    if (c.input_pos % (total / 2) == 0) {
      const u32 index = c.input_pos / (total / 2);
      c.input_halves += 1;
      const u32 half_bytes = c.input_size / 2;
      bool zero = true;
      const u64 hash = HalfHash(c.input_data + index * half_bytes, half_bytes, &zero);
      if (!zero && hash == c.input_hash[index]) c.input_stale += 1;
      c.input_hash[index] = hash;
      stop_ = true;
      if (input_half_ != nullptr && *input_half_) (*input_half_)(ci);
    }
  }
  IrqTest(in_at, 2);
  IrqTest(in_at + 0x400, 2);
  i16 input[2];
  // Without a stream this area is still read and mixed, so samples placed there by Write are
  // heard.
  std::memcpy(&input[0], &ram[in_at], 2);
  std::memcpy(&input[1], &ram[in_at + 0x400], 2);
  if (Env().input_dump != nullptr && c.input_data != nullptr) std::fwrite(input, 2, 2, Env().input_dump);
  const i32 in[2] = {(input[0] * Signed16(c.bvol[0])) >> 15, (input[1] * Signed16(c.bvol[1])) >> 15};
  if (log) c.peak_input = std::max({c.peak_input, Abs(in[0]), Abs(in[1])});
  if (mmix & 0x80) out[0] += in[0];
  if (mmix & 0x40) out[1] += in[1];

  // With the effect off its histories and ring position stand still, and it continues from there
  // when switched on.
  if ((c.attr & 4) && !Env().no_reverb) {
    const i32 into[2] = {Clamp16(rev[0] + ((mmix & 0x20) ? in[0] : 0)), Clamp16(rev[1] + ((mmix & 0x10) ? in[1] : 0))};
    c.reverb_count += 1;
    const u32 j = c.reverb_count & 63;
    c.reverb_in_hist[0][j] = into[0];
    c.reverb_in_hist[1][j] = into[1];
    // The reverb runs on odd frames. The FIR first removes what half the frame rate cannot carry;
    // on even frames a zero takes the output's place in the history.
    if (frame_number & 1) {
      const i32 a = Clamp16(ReverbFir(c.reverb_in_hist[0], c.reverb_count));
      const i32 b = Clamp16(ReverbFir(c.reverb_in_hist[1], c.reverb_count));
      const u32 end = c.eea != 0 ? c.eea : ci == 0 ? 0x1DFFFFu : 0x1FFFFFu;
      const u32 size = end + 1 - c.esa;
      // An esa past the end makes the unsigned size huge and an empty area makes it 0. Both are
      // refused, and the previous reverb output is repeated.
      if (size != 0 && size <= kRamSize) ReverbStep(c, a, b, size);
      c.reverb_out_hist[0][j] = c.reverb_out[0];
      c.reverb_out_hist[1][j] = c.reverb_out[1];
    } else {
      c.reverb_out_hist[0][j] = 0;
      c.reverb_out_hist[1][j] = 0;
    }
    for (u32 side = 0; side < 2; ++side) {
      // Every other history entry is zero, so the filter passes about half the level; doubling
      // restores it, and a steady 1000 stays close to 1000.
      const i32 w = Clamp16(2 * ReverbFir(c.reverb_out_hist[side], c.reverb_count));
      if (log) c.peak_reverb = std::max(c.peak_reverb, Abs(w));
      // The effect volume is at half scale, 0x2000 giving 0x4000. With bit 15 set it is taken as
      // full.
      const i32 effect = (c.evol[side] & 0x8000) ? 0x7FFF : Signed16(c.evol[side] * 2);
      out[side] += (w * effect) >> 15;
    }
  }

  c.mvol[0].Sweep();
  c.mvol[1].Sweep();
  // The mix is clamped before the main volume, so lowering that volume does not undo clipping.
  result[0] = (Clamp16(out[0]) * c.mvol[0].level) >> 15;
  result[1] = (Clamp16(out[1]) * c.mvol[1].level) >> 15;
  if (ci == 0) {
    StoreSample(0x1000 + slot, result[0]);
    StoreSample(0x1400 + slot, result[1]);
  }
}

// Brings the model up to now_us: first the interrupts of past writes, then the frames due since
// the last call, handed to output in one piece.
void Spu2::Advance(u64 now_us, const std::function<void(u32)>& irq, const std::function<void(u32)>& input_half) {
  // The writes since the last call; ranges appended while the hooks run are tested here too.
  for (size_t i = 0; i + 1 < written.size(); i += 2) {
    // Taken by index and copied, because a hook that calls Write can make the vector reallocate.
    const u32 start = written[i];
    const u32 end = written[i + 1];
    const u64 length = end > start ? end - start : 1;
    for (u32 ci = 0; ci < 2; ++ci) {
      Core& c = core[ci];
      if (c.irq_enable && c.irqa >= start && c.irqa < start + length) {
        c.irq_enable = 0;
        if (irq) irq(ci);
      }
    }
  }
  written.clear();

  // The first nonzero time is the origin. At time 0 the call has done just the interrupt tests.
  if (start_us == 0) start_us = now_us;
  if (start_us == 0) return;
  // Counted from the origin rather than from the last call, so rounding does not add up to drift.
  const u64 target = (now_us > start_us ? now_us - start_us : 0) * kRate / 1000000;
  if (target <= produced) return;
  u64 n = target - produced;
  // More than a second behind, the older frames are dropped for good and one second is rendered,
  // which bounds the work of a call after a long pause.
  if (n > kRate) {
    produced = target - kRate;
    n = kRate;
  }

  if (Env().log && static_cast<i64>(produced / kRate) != log_second) {
    log_second = static_cast<i64>(produced / kRate);
    for (u32 ci = 0; ci < 2; ++ci) {
      std::fputs(StatusLine(ci).c_str(), stderr);
      Core& c = core[ci];
      c.input_halves = c.input_stale = 0;
      c.peak_voices = c.peak_input = c.peak_reverb = 0;
      std::fill(std::begin(c.peak_voice), std::end(c.peak_voice), 0);
    }
  }

  frames.assign(2 * n, 0);
  irq_ = &irq;
  input_half_ = &input_half;
  // The hooks are pointers to this call's arguments and must not outlive it.
  struct Unhook {  // also when a hook's IOP code stops the run
    Spu2* self;
    ~Unhook() { self->irq_ = self->input_half_ = nullptr; }
  } unhook{this};
  stop_ = false;
  u64 made = 0;
  // When a hook sets stop_, the current frame is completed and the rest stays owed: of 800 frames
  // stopped after 100, the other 700 are included in the next call's count.
  while (made < n && !stop_) {
    const u64 frame_number = produced + made;
    i32 first[2];
    i32 second[2];
    // Core 0 goes first, as its result is core 1's external input.
    CoreFrame(0, frame_number, nullptr, first);
    CoreFrame(1, frame_number, first, second);
    frames[2 * made] = static_cast<i16>(Clamp16(second[0]));
    frames[2 * made + 1] = static_cast<i16>(Clamp16(second[1]));
    ++made;
  }
  produced += made;
  if (made != 0 && output) output(frames.data(), static_cast<u32>(made));
}

// Describes a core from its current registers and the peaks gathered since the last line, which
// Advance resets afterwards. The peaks grow just while logging is on.
std::string Spu2::StatusLine(u32 ci) const {
  const Core& c = core[ci];
  u32 sounding = 0;
  u32 sweeping = 0;
  std::string sweepers;
  for (u32 vn = 0; vn < 24; ++vn) {
    const Voice& v = c.voice[vn];
    if (v.stage == 0 || v.pitch == 0) continue;
    ++sounding;
    // Bit 15 in either volume register marks a voice as sweeping.
    if ((v.vol_reg[0] | v.vol_reg[1]) & 0x8000) {
      ++sweeping;
      sweepers += Format(" %u:%04X/%04X", vn, v.vol_reg[0], v.vol_reg[1]);
    }
  }
  // On equal peaks the lowest voice wins, so with no sound at all voice 0 is reported.
  u32 loudest = 0;
  for (u32 vn = 1; vn < 24; ++vn) {
    if (c.peak_voice[vn] > c.peak_voice[loudest]) loudest = vn;
  }
  const Voice& l = c.voice[loudest];
  return Format("[spu2] core %u: %u voices sounding, %u sweeping", ci, sounding, sweeping) + sweepers +
         Format("; main %04X/%04X, effect %04X/%04X", c.mvol_reg[0], c.mvol_reg[1], c.evol[0], c.evol[1]) +
         (c.input_halves != 0 ? Format("; input: %u halves, %u stale", c.input_halves, c.input_stale) : std::string()) +
         Format("; mmix %03X avol %04X/%04X bvol %04X/%04X; peaks: voices %d, input %d, reverb %d", c.mmix, c.avol[0],
                c.avol[1], c.bvol[0], c.bvol[1], c.peak_voices, c.peak_input, c.peak_reverb) +
         Format("; loudest %u (%d): pitch %04X ssa %05X nax %05X adsr %04X/%04X vol %04X/%04X\n", loudest,
                c.peak_voice[loudest], l.pitch, l.ssa, l.nax, l.adsr1, l.adsr2, l.vol_reg[0], l.vol_reg[1]);
}

}  // namespace zo2zori::iop
