// The SPU2 sound processor as the IOP sound library sees it: two cores of 24 voices, 2 MiB of
// sound memory, the registers by the library's parameter, switch and address numbers, the effect
// (reverb) presets and one input stream per core; and Advance, which renders the model into 48 kHz
// stereo frames (voices with ADPCM decoding, Gaussian interpolation, envelopes and volume sweeps,
// the sound-memory output areas, input streams, reverb and the two cores' mix).
//
// The sound state (host/iop/iop_sound.h) owns the one model. Everything runs on the thread that
// runs the IOP model, one call at a time; nothing is locked.
//
// Register operations take an entry in the library's encoding: bit 0 the core, bits 1-5 the voice
// (24-31 fold to 0-7), bits 8-15 the parameter, switch or address number. Sound-memory addresses
// are byte addresses masked to 21 bits (they wrap at 2 MiB). Volumes are signed 16-bit with 0x7FFF
// as unity; products shift right by 15 and stored sums clamp to -0x8000..0x7FFF.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::iop {

// The Gaussian interpolation weights (host/sound/gauss_table.cpp, written by tools/gauss_table.py):
// at sub-position i the four samples weigh entries 255-i, 511-i, 256+i and i.
extern const i16 kGauss[512];

// The ADPCM prediction filters (filter numbers 0-4).
inline constexpr i32 kF0[5] = {0, 60, 115, 98, 122};
inline constexpr i32 kF1[5] = {0, 0, -52, -55, -60};

// The effect presets (modes 0-9), each the 32 effect registers in Spu2::Core::effect_reg order,
// and each mode's work-area size in 16-byte units.
extern const u16 kEffectParams[10][32];
extern const u32 kEffectSizes[10];

class Spu2 {
 public:
  static constexpr u32 kRamSize = 0x200000;
  static constexpr u32 kAddressMask = 0x1FFFFF;
  static constexpr u32 kRate = 48000;

  // A volume register with its sweep state. reg bit 15 clear: a fixed signed 15-bit volume;
  // set: a sweep (bit 14 exponential, bit 13 decreasing, bit 12 inverted phase, bits 0-6 rate).
  struct Level {
    u32 reg = 0;      // the register as written (16 bits)
    i32 level = 0;    // the current volume; 0x7FFF is unity, negative inverts the phase
    u32 counter = 0;  // the sweep's step counter

    void Set(u32 value);
    // One frame of the sweep (nothing for a fixed volume or rate 0x7F).
    void Sweep() {
      if ((reg & 0x8000) != 0 && (reg & 0x7F) != 0x7F) SweepStep();
    }

   private:
    void SweepStep();
  };

  // A decoded envelope rate, cached per voice under its register key.
  struct Rate {
    u64 key = ~0ull;  // all ones: nothing cached
    i32 step = 0;
    u32 increment = 0;
    u32 shift = 0;
    bool decreasing = false;
    bool exponential = false;
  };

  struct Voice {
    u32 pitch = 0;  // 14 bits; 0x1000 is one source sample per output frame
    u32 ssa = 0;    // start address
    u32 lsa = 0;    // loop address
    u32 nax = 0;    // the 16-byte block being played
    u32 adsr1 = 0;
    u32 adsr2 = 0;
    u32 vol_reg[2] = {0, 0};  // left and right volume registers as written
    Level vol[2];
    u32 position = 0;  // sample position, 12 fraction bits; the integer part indexes the block
    // The last three samples of the previous block (entries 0-2, history) followed by the 28
    // decoded samples of the current block (entries 3-30, samples): the interpolation reads four
    // consecutive entries across the seam.
    i32 window[31] = {};
    i32 s2 = 0;  // ADPCM filter history; s1 is the most recent output
    i32 s1 = 0;
    u8 stage = 0;  // 0 off, 1 attack, 2 decay, 3 sustain, 4 release
    i32 envx = 0;  // 0..0x7FFF
    u32 env_counter = 0;
    Rate rate;

    i32* history() { return window; }
    i32* samples() { return window + 3; }
    const i32* samples() const { return window + 3; }
  };

  struct Core {
    Voice voice[24];
    u32 endx = 0;  // bit v: voice v reached a block with the end flag
    u32 irqa = 0;
    u32 attr = 0;  // attribute bits; bit 2 enables the reverb
    u32 esa = 0;   // reverb work area start
    u32 eea = 0;   // its end (0: the default end)
    u32 tsa = 0;   // transfer start address (stored only)
    u32 switches[16] = {};  // switch numbers 19-34, as last written (24 bits)
    u32 mvol_reg[2] = {0x3FFF, 0x3FFF};
    u32 avol[2] = {0x7FFF, 0x7FFF};  // the other core's output entering this one (signed 16-bit)
    u32 bvol[2] = {0x7FFF, 0x7FFF};  // the input stream's volume (signed 16-bit)
    u32 mmix = 0;
    // The input stream: blocks of 1024 bytes, 256 left then 256 right signed 16-bit samples.
    const u8* input_data = nullptr;
    u32 input_size = 0;   // bytes
    u32 input_pos = 0;    // frames
    u64 input_frames = 0; // consumed since it was set
    u32 input_halves = 0;
    u32 input_stale = 0;
    u64 input_hash[2] = {0, 0};
    // Statistics of the status line.
    i32 peak_voices = 0;
    i32 peak_input = 0;
    i32 peak_reverb = 0;
    i32 peak_voice[24] = {};
    Level mvol[2];
    u8 irq_enable = 0;
    u16 effect_reg[32] = {};
    u32 evol[2] = {0, 0};
    u32 effect_mode = 0;
    u32 effect_delay = 0;
    u32 effect_feedback = 0;
    i32 effect_depth[2] = {0, 0};
    u32 reverb_pos = 0;  // byte offset inside the work area
    i32 reverb_out[2] = {0, 0};
    i32 reverb_in_hist[2][64] = {};
    i32 reverb_out_hist[2][64] = {};
    u32 reverb_count = 0;
  };

  Core core[2];
  std::vector<u8> ram;  // exactly kRamSize bytes
  u64 start_us = 0;     // the first non-zero time given to Advance; 0 before
  u64 produced = 0;     // frames made since start_us
  i64 log_second = -1;  // produced / 48000 at the last status line
  std::function<void(const i16*, u32)> output;  // takes the frames of each Advance (count in frames)
  std::vector<i16> frames;   // the interleaved frames of one Advance
  std::vector<u32> written;  // sound-memory ranges written since the last Advance, (start, end) pairs

  Spu2();

  // Registers (tables in the implementation). Numbers outside a table: set ignored, get 0.
  void SetParam(u32 entry, u32 value);
  u32 GetParam(u32 entry) const;
  void SetSwitch(u32 entry, u32 value);
  u32 GetSwitch(u32 entry) const;
  void SetAddr(u32 entry, u32 value);
  u32 GetAddr(u32 entry) const;
  void SetCoreAttr(u32 entry, u32 value);
  u32 GetCoreAttr(u32 entry) const;
  // Selects effect preset mode (bit 8: also clears the work area); -1 for a mode above 9, which
  // changes nothing.
  i32 SetEffectAttr(u32 core_number, u32 mode, i32 depth_l, i32 depth_r, u32 delay, u32 feedback);
  void GetEffectAttr(u32 core_number, u32* mode, i32* depth_l, i32* depth_r, u32* delay, u32* feedback) const;

  // Sound memory, wrapping at 2 MiB. Write records the range for the next Advance's IRQ test.
  void Write(u32 address, const void* source, u32 size);
  void Read(u32 address, void* destination, u32 size) const;

  // Attaches a core's input stream (null, or fewer than 1024 bytes: detaches it). The bytes stay
  // the caller's and must live while attached.
  void SetInput(u32 core_number, const u8* data, u32 size);
  // 1 while the second half of the core's input stream plays, else 0.
  u32 InputHalf(u32 core_number) const;

  // Makes frames up to the clock time now_us (microseconds): at most one second per call, ending
  // early after the frame in which an IRQ fired (irq, with the core) or an input stream began a
  // half (input_half, with the core; may be empty). output receives the frames.
  void Advance(u64 now_us, const std::function<void(u32)>& irq, const std::function<void(u32)>& input_half);

  // The time up to which frames were made: start_us + produced * 1000000 / 48000.
  u64 PlayedUs() const { return start_us + produced * 1000000 / kRate; }

  // Decodes one 16-byte ADPCM block into 28 samples, updating the filter history (s1 the latest).
  static void DecodeBlock(const u8* block, i32* samples, i32* s1, i32* s2);
  // The 39-tap half-band filter over a 64-entry history whose newest entry is at n & 63.
  static i32 ReverbFir(const i32* history, u32 n);

 private:
  void KeyOn(Core& c, Voice& v, u32 number);
  void CoreFrame(u32 c, u64 frame_number, const i32* external, i32* result);
  void ReverbStep(Core& c, i32 a, i32 b, u32 size);
  // The IRQ test of a store or read of bytes a..a+len-1 (the quick look, then the calls).
  void IrqTest(u32 a, u32 len) {
    if ((core[0].irq_enable && core[0].irqa - a < len) || (core[1].irq_enable && core[1].irqa - a < len))
      IrqFire(a, len);
  }
  void IrqFire(u32 a, u32 len);
  void StoreSample(u32 a, i32 value);
  std::string StatusLine(u32 c) const;

  // The hooks of the running Advance, and whether one of them asked it to stop.
  const std::function<void(u32)>* irq_ = nullptr;
  const std::function<void(u32)>* input_half_ = nullptr;
  bool stop_ = false;
};

}  // namespace zo2zori::iop
