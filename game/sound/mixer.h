// The native sound drivers' mixer (namespace kv2::sound::mixer): the free functions through
// which the drivers make every sound, each going to one of two backends chosen once at start-up:
// backend 0 (the default), the host audio mixer below, which keeps its own 2 MiB sound memory,
// decodes each ADPCM sample whole at key-on into a shared cache and mixes in blocks of 64
// frames; or backend 1 (KV2_SOUND_SPU2 set to anything but "" or "0"), the SPU2 model reached
// through the host sound library (host/iop/iop_sound.h). The two are separate implementations
// with their own state.
//
// Everything runs in the sound context of the IOP side (the sound clock of host/iop/iop_sound.h
// advances the host mixer as the native mixer), one call at a time, without locks; stream half
// handlers run inside Advance and may call these functions.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/iop/iop_sound.h"
#include "zo2zori/types.h"

namespace kv2::sound::mixer {

enum Backend : int { kMixer = 0, kSpu2 = 1 };

// The chosen backend (any value but 0 acts as 1).
extern int g_backend;
// The routing masks as last set through SetVoiceRouting, index list x 2 + core: list 0 dry left,
// 1 dry right, 2 effect left, 3 effect right. Kept in both backends.
extern u32 g_vmix[8];

// The host mixer's reverb presets (modes 0-9, the 32 reverb registers each). They are the SPU2
// model's but for register 28 (apf2_l) of modes 7 and 8.
extern const u16 kEffectParams[10][32];

// A volume register with its sweep (the SPU2's volume register layout: bit 15 sweep, 14
// exponential, 13 decreasing, 12 inverted, 0-6 the rate; bit 15 clear: a fixed level).
struct SweptVolume {
  u32 reg = 0;  // the 16-bit register as last written
  i32 level = 0;
  u32 counter = 0;

  // Bit 15 clear: the level is the register x 2 as signed 16-bit; set: the level stays and sweeps.
  void Write(u32 value);
  // One frame of the sweep (nothing for a fixed level or rate 0x7F).
  void Sweep() {
    if ((reg & 0x8000) != 0 && (reg & 0x7F) != 0x7F) SweepStep();
  }

 private:
  void SweepStep();
};

// An ADPCM sample decoded whole, shared by the cache and the voices playing it.
struct DecodedSample {
  std::vector<i16> samples;  // three history samples (zero), then the main part
  std::vector<i16> loop;     // empty, or the main part's last three samples, then the loop part
  i32 length = 0;            // samples in `samples` after the history
  i32 loop_length = 0;       // samples in `loop` after its history
  u32 first_address = 0;     // lowest block decoded
  u32 end_address = 0;       // highest block end decoded (exclusive)
  bool loops = false;
};

struct MixerVoice {
  u32 pitch = 0;  // 14 bits; 0x1000 is one source sample per frame
  u32 start_address = 0;
  u32 adsr1 = 0;
  u32 adsr2 = 0;
  SweptVolume volume_left;
  SweptVolume volume_right;
  std::shared_ptr<DecodedSample> sample;
  const i16* data = nullptr;  // the decoded part now played: samples, after the first pass loop
  u32 length = 0;             // samples in data after its history
  u64 position = 0;           // 1/4096 sample: bits 12 up the sample, 4-11 the weights
  u8 phase = 0;               // 0 off, 1 attack, 2 decay, 3 sustain, 4 release
  i32 envelope = 0;
  u32 envelope_counter = 0;
  u64 rate_key = ~0ull;  // the cached envelope rate's key; all ones: none
  i32 rate_step = 0;
  u32 rate_increment = 0;
  u32 rate_shift = 0;
  bool rate_decreasing = false;
  bool rate_exponential = false;
};

struct MixerCore {
  MixerVoice voices[24];
  u32 active = 0;    // keyed-on voices
  u32 sweeping = 0;  // voices with a volume register in sweep mode
  u32 ended = 0;     // voices that reached their sample's end since their key-on
  u32 dry_left = 0, dry_right = 0, wet_left = 0, wet_right = 0;  // 24-bit routing masks
  u32 mix = 0;  // the mix word: 11-8 voices' dry/effect sums, 7-4 stream, 3-0 core input
  u32 core_input_left = 0x7FFF, core_input_right = 0x7FFF;
  u32 stream_volume_left = 0x7FFF, stream_volume_right = 0x7FFF;
  SweptVolume main_left{0x3FFF, 0x7FFE, 0};
  SweptVolume main_right{0x3FFF, 0x7FFE, 0};
  i32 input_gain = 65536;  // of the stream input; 65536 is 100%
  i32 input_gain_target = 65536;
  u32 input_gain_steps = 0;
  const u8* stream_data = nullptr;  // the stream buffer in IOP memory, read in place
  u32 stream_address = 0;
  u32 stream_size = 0;
  u32 stream_frames = 0;
  u32 stream_position = 0;
  std::function<void(u32)> half_handler;
  bool effect_enabled = false;
  // The reverb.
  u32 effect_mode = 0;
  u32 effect_delay = 0;
  u32 effect_feedback = 0;
  i32 effect_depth[2] = {0, 0};
  u32 evol[2] = {0, 0};
  u16 effect_reg[32] = {};
  std::vector<i16> reverb_work;
  u32 reverb_size = 0;  // entries; 0: no reverb
  u32 reverb_pos = 0;
  u32 reverb_offsets[28] = {};
  i32 reverb_out[2] = {0, 0};
  i32 reverb_in_hist[2][64] = {};
  i32 reverb_out_hist[2][64] = {};
  u32 reverb_count = 0;
  u32 reverb_warm = 64;    // frames of alternating parity since the last break, at most 64
  u32 reverb_parity = 2;   // of the last frame the reverb ran; 2: none yet
};

// The host audio mixer: the native mixer of backend 0.
class HostAudioMixer final : public zo2zori::iop::NativeAudioMixer {
 public:
  MixerCore cores[2];
  std::vector<u8> spu_memory;  // empty until the first write upload, then 2 MiB
  u32 spu_memory_end = 0;      // highest end written (exclusive)
  std::unordered_map<u32, std::shared_ptr<DecodedSample>> cache;  // by 16-byte start address
  u64 start_us = 0;
  u64 played = 0;
  std::function<void(const i16*, u32)> output;
  std::vector<i16> buffer;

  HostAudioMixer();
  ~HostAudioMixer() override;

  void Advance(u64 now_us) override;
  u64 PlayedUs() const override { return start_us + played * 1000000 / 48000; }
  void SetOutput(std::function<void(const i16*, u32)> sink) override { output = std::move(sink); }
  void SetInputVolume(u32 core, u32 percent) override;

  // Drops the cache entries whose decoded range meets [from, to).
  void InvalidateCache(u32 from, u32 to);

  // Backend 0's work of the free functions below that need more than a field.
  i32 SetEffect(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback);
  void GetEffect(u32 core, u32* attr) const;
  u32 Upload(u32 mode, u32 iop_address, u32 spu_address, u32 size);
  void KeyOn(u32 core, u32 voice);

 private:
  std::shared_ptr<DecodedSample> Decode(u32 key);
  // One core over count frames of the call's buffer from frame done on; true when a stream's
  // half handler was called.
  bool CoreBlock(u32 c, u32 done, u32 count, u64 first_frame);
  void Reverb(MixerCore& c, u32 count, u64 first_frame, const i32* effect_left, const i32* effect_right,
              i32* dry_left, i32* dry_right);

  i32 core0_out_[2][64] = {};  // core 0's unclamped output of the block, for core 1
};

// The one host mixer, built on first use.
HostAudioMixer& M();

// One ADPCM block into 28 samples, the two predictor samples carried from block to block.
void DecodeAdpcmBlock(const u8* block, i16* output, i32* previous, i32* before_previous);

// ---- the drivers' interface (c: bit 0 of the core; voices modulo 24) ----

// Chooses the backend (once, at the native sound's registration): 0 builds the host mixer and
// installs it as the native mixer, 1 removes it.
void InitBackend(Backend backend);
// KV2_SOUND_SPU2 unset, empty or "0": backend 0; anything else: backend 1.
void InitBackendFromEnv();
// The drivers' start-up: every voice routed everywhere.
void Init();
void SetCoreMainVolume(u32 core, u16 left, u16 right);
void SetCoreMix(u32 core, u32 mix);
void SetCoreStreamVolume(u32 core, u16 left, u16 right);
void SetCoreEffectVolume(u32 core, u16 left, u16 right);
void SetCoreEffectEnabled(u32 core, bool on);
void SetEffectEndAddr(u32 core, u32 address);
// 0, or -1 for a mode above 9 (bit 8 of mode also clears the reverb's memory).
i32 SetEffect(u32 core, u32 mode, i32 depth_left, i32 depth_right, u32 delay, u32 feedback);
// attr: core, mode, depth left, depth right, delay, feedback.
void GetEffect(u32 core, u32* attr);
// A sample upload between IOP memory and sound memory; size, or 0 when mode bit 3 is set.
u32 UploadSampleData(u32 channel, u32 mode, u32 iop_address, u32 spu_address, u32 size);
void ResetVoiceRouting();
void SetVoiceVolume(u32 core, u32 voice, u16 left, u16 right);
void SetVoicePitch(u32 core, u32 voice, u16 pitch);
void SetVoiceSample(u32 core, u32 voice, u32 address);
void SetVoiceAdsr(u32 core, u32 voice, u16 adsr1, u16 adsr2);
void SetVoiceAdsr2(u32 core, u32 voice, u16 adsr2);
void SetVoiceRouting(u32 core, u32 voice, bool dry_left, bool dry_right, bool wet_left, bool wet_right);
void SetNoiseMask(u32 core, u32 mask);
void KeyOn(u32 core, u32 voice);
void KeyOff(u32 core, u32 mask);
u32 GetVoiceEnv(u32 core, u32 voice);
u32 GetCoreEndMask(u32 core);
void SetStreamHalfHandler(u32 core, std::function<void(u32)> handler);
// A core's stream input from an IOP buffer of 1024-byte blocks (mode & 3: 0 play, 2 stop).
u32 StartStream(u32 core, u32 mode, u32 iop_address, u32 size);
void StopStream(u32 core);
// Bit 24: the second half plays; the low 24 bits: that half's IOP address.
u32 StreamStatus(u32 core);
void SetRawParam(u32 entry, u32 value);
void SetRawCoreAttr(u32 entry, u32 value);

}  // namespace kv2::sound::mixer
