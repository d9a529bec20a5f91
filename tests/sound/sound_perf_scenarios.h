// What the instruction counts of sound_perf_counts.cpp and the timings of sound_benchmarks.cpp
// both run: an SPU2 model and the host mixer under load, the synthesizer's driver tick, and the
// audio output on a fake device.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/sound/mixer.h"
#include "game/sound/syn.h"
#include "game/sound/tq.h"
#include "host/base/reset.h"
#include "host/iop/iop.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/sound/audio.h"
#include "host/sound/spu2.h"
#include "tests/sound/fake_audio_layer.h"
#include "tests/support/sequence_kit.h"
#include "tests/support/sound_bank_kit.h"

namespace zo2zori::testing::sound_perf {

// Eight ADPCM blocks of noise (filter 1, shift 4) looping from the first block to the last.
inline std::vector<u8> LoopingNoise() {
  std::vector<u8> sample(8 * 16);
  u32 seed = 12345;
  for (size_t b = 0; b < 8; ++b) {
    sample[b * 16] = static_cast<u8>((1 << 4) | 4);
    for (size_t i = 2; i < 16; ++i) {
      seed = seed * 1103515245 + 12345;
      sample[b * 16 + i] = static_cast<u8>(seed >> 16);
    }
  }
  sample[1] = 4;           // the loop starts at the first block
  sample[7 * 16 + 1] = 3;  // and ends with the last
  return sample;
}

// An SPU2 model with voices_per_core voices keyed on in each core, audible (full envelope, fixed
// volumes), routed dry and wet, looping over a sample of eight blocks, at pitches from 0x0C00 up
// and every eighth at 0x3FFF; the reverb (mode 5) on in both cores when asked; each core's IRQ
// enabled at an address nothing touches.
struct Spu2Load {
  std::unique_ptr<iop::Spu2> spu = std::make_unique<iop::Spu2>();
  std::function<void(u32)> irq = [](u32) {};
  std::function<void(u32)> half;
  u64 frames = 0;  // made so far

  Spu2Load(u32 voices_per_core, bool reverb) {
    iop::Spu2& s = *spu;
    const std::vector<u8> sample = LoopingNoise();
    s.Write(0x20000, sample.data(), static_cast<u32>(sample.size()));
    for (u32 c = 0; c < 2; ++c) {
      u32 mask = 0;
      for (u32 v = 0; v < voices_per_core; ++v) {
        auto entry = [&](u32 number) { return (number << 8) | (v << 1) | c; };
        s.SetAddr(entry(32), 0x20000);
        s.SetParam(entry(2), v % 8 == 7 ? 0x3FFF : 0x0C00 + 0x123 * v);
        s.SetParam(entry(3), 0x000F);
        s.SetParam(entry(4), 0x0000);
        s.SetParam(entry(0), 0x3000);
        s.SetParam(entry(1), 0x2800);
        mask |= 1u << v;
      }
      for (u32 n = 24; n <= 27; ++n) s.SetSwitch((n << 8) | c, mask);
      s.SetSwitch((21 << 8) | c, mask);
      if (reverb) {
        s.SetEffectAttr(c, 5 | 0x100, 0x2000, 0x2000, 0, 0);
        s.SetCoreAttr(2 | c, 1);
      }
      s.SetAddr((31 << 8) | c, 0x1F0000);
      s.SetCoreAttr(4 | c, 1);
    }
    s.Advance(1, irq, half);  // fixes the start
    Run(4800);                // past the attacks
  }
  // Makes count more frames.
  void Run(u64 count) {
    frames += count;
    spu->Advance(1 + (frames * 1000000 + 47999) / 48000, irq, half);
  }
};

// The same load on the host mixer (backend 0): the sample uploaded from IOP memory, the same
// voices, pitches, volumes and routing, the reverb (mode 5) on in both cores when asked.
struct HostMixerLoad {
  u64 frames = 0;

  HostMixerLoad(u32 voices_per_core, bool reverb) {
    namespace mixer = kv2::sound::mixer;
    ResetRuntime();  // a fresh mixer each time (Google Benchmark runs a benchmark more than once)
    mixer::InitBackend(mixer::kMixer);
    const std::vector<u8> sample = LoopingNoise();
    std::copy(sample.begin(), sample.end(), iop::TheVm().ram + 0x40000);
    mixer::UploadSampleData(0, 0, 0x40000, 0x20000, static_cast<u32>(sample.size()));
    for (u32 c = 0; c < 2; ++c) {
      for (u32 v = 0; v < voices_per_core; ++v) {
        mixer::SetVoiceSample(c, v, 0x20000);
        mixer::SetVoicePitch(c, v, static_cast<u16>(v % 8 == 7 ? 0x3FFF : 0x0C00 + 0x123 * v));
        mixer::SetVoiceAdsr(c, v, 0x000F, 0x0000);
        mixer::SetVoiceVolume(c, v, 0x3000, 0x2800);
        mixer::SetVoiceRouting(c, v, true, true, true, true);
        mixer::KeyOn(c, v);
      }
      if (reverb) {
        mixer::SetEffect(c, 5 | 0x100, 0x2000, 0x2000, 0, 0);
        mixer::SetCoreEffectEnabled(c, true);
      }
    }
    kv2::sound::mixer::M().Advance(1);
    Run(4800);
  }
  void Run(u64 count) {
    frames += count;
    kv2::sound::mixer::M().Advance(1 + (frames * 1000000 + 47999) / 48000);
  }
};

// A 256 KiB sample (9,362 blocks of 28 samples, one end block) in the host mixer's sound memory
// at 0x40000, for key-on decoding; voice 0 of core 0 points at it.
inline void LargeSample() {
  namespace mixer = kv2::sound::mixer;
  ResetRuntime();
  mixer::InitBackend(mixer::kMixer);
  u8* iop = iop::TheVm().ram + 0x80000;
  u32 seed = 777;
  for (u32 i = 0; i < 0x40000; ++i) {
    seed = seed * 1103515245 + 12345;
    iop[i] = static_cast<u8>(seed >> 16);
  }
  for (u32 b = 0; b < 0x40000; b += 16) {
    iop[b] = static_cast<u8>((iop[b] % 5) << 4 | (iop[b] % 13));
    iop[b + 1] = 0;
  }
  iop[0x40000 - 16 + 1] = 1;
  mixer::UploadSampleData(0, 0, 0x80000, 0x40000, 0x40000);
  mixer::SetVoiceSample(0, 0, 0x40000);
}

// The synthesizer's part of a driver tick with its 48 voices held, on the host mixer (which is not
// advanced: only the synthesizer's work and its mixer calls count). Four ports play a one-sample
// bank, 12 notes each over channels 0-2; every tick each port gets a bend on channel 0 (its voices'
// pitches move), an expression change on channel 2, and on channel 1 a note-off and a new note
// (whose voice comes from the allocation scan, which frees the silent released one).
struct SynLoad {
  u32 ticks = 0;
  std::vector<u8> midi;

  SynLoad() {
    namespace mixer = kv2::sound::mixer;
    namespace syn = kv2::sound::syn;
    ResetRuntime();
    mixer::InitBackend(mixer::kMixer);
    mixer::Init();
    syn::Init();
    bank::Bank b = bank::OneSample();
    b.programs[0]->splits[0].bend_down = 256;
    b.programs[0]->splits[0].bend_up = 256;
    bank::Write(0x20000, b);
    for (u32 port = 0; port < 4; ++port) {
      syn::Load(port, 0x10000, 0x20000, 0);
      midi = {0xC0, 0, 0xC1, 0, 0xC2, 0};
      for (u8 n = 0; n < 12; ++n) {
        midi.insert(midi.end(), {static_cast<u8>(0x90 | (n % 3)), static_cast<u8>(40 + n), 100});
      }
      syn::StreamAppend(port, midi.data(), static_cast<u32>(midi.size()));
    }
    syn::Tick();
    for (int i = 0; i < 16; ++i) Tick();
  }
  void Tick() {
    namespace syn = kv2::sound::syn;
    const u8 bend = static_cast<u8>(0x30 + (ticks & 0x1F));
    const u8 old_note = static_cast<u8>(41 + 3 * (ticks % 4)), new_note = static_cast<u8>(old_note + 24);
    const u8 playing = (ticks / 4) % 2 == 0 ? old_note : new_note;
    const u8 next = playing == old_note ? new_note : old_note;
    midi = {0xE0, 0x00, bend, 0xB2, 11, static_cast<u8>(64 + (ticks & 0x3F)), 0x81, playing, 0x91, next, 100};
    for (u32 port = 0; port < 4; ++port) syn::StreamAppend(port, midi.data(), static_cast<u32>(midi.size()));
    syn::Tick();
    ++ticks;
  }
};

// The whole driver tick (tq::Tick: the sequencer, the synthesizer, the loop counts) with four
// players and 48 voices held, on the host mixer or the SPU2 model (not advanced unless a caller
// runs the sound clock). Each player plays a sequence through its own port, started by the driver's procedures:
// 12 notes held over channels 0-2, then a loop for ever (NRPN loop points) that every four ticks
// of music (one driver tick at division 480) bends channel 0, changes channel 2's expression and
// on channel 1 ends one note and starts another.
struct DriverLoad {
  u32 ticks = 0;

  explicit DriverLoad(kv2::sound::mixer::Backend backend = kv2::sound::mixer::kMixer) {
    namespace mixer = kv2::sound::mixer;
    namespace syn = kv2::sound::syn;
    namespace tq = kv2::sound::tq;
    ResetRuntime();
    mixer::InitBackend(backend);
    tq::Rpc(0x10, {});
    const std::vector<u8> sample = LoopingNoise();
    std::copy(sample.begin(), sample.end(), iop::TheVm().ram + 0x40000);
    tq::Rpc(0x1000, PacketWords({0, 0, 0x40000, 0x10000, static_cast<u32>(sample.size())}));
    bank::Bank b = bank::OneSample();
    b.programs[0]->splits[0].bend_down = 256;
    b.programs[0]->splits[0].bend_up = 256;
    bank::Write(0x20000, b);
    std::vector<u8> e;
    for (u8 c = 0; c < 3; ++c) sequence::At(e, 0, {static_cast<u8>(0xC0 | c), 0});
    for (u8 n = 0; n < 12; ++n) sequence::At(e, 0, {static_cast<u8>(0x90 | (n % 3)), static_cast<u8>(40 + n), 100});
    sequence::At(e, 0, {0xB0, 99, 0});
    sequence::At(e, 0, {0xB0, 6, 1});
    for (u8 k = 0; k < 8; ++k) {
      const u8 off = k % 2 == 0 ? 41 : 65, on = k % 2 == 0 ? 65 : 41;
      sequence::At(e, 4, {0xE0, 0x00, static_cast<u8>(0x30 + 4 * k)});
      sequence::At(e, 0, {0xB2, 11, static_cast<u8>(64 + 8 * k)});
      sequence::At(e, 0, {0x81, off});
      sequence::At(e, 0, {0x91, on, 100});
    }
    sequence::At(e, 0, {0xB0, 99, 1});
    sequence::At(e, 0, {0xB0, 6, 1});
    sequence::At(e, 0, {0xB0, 38, 0});
    sequence::At(e, 0, {0xFF, 0x2F, 0x00});
    for (u32 p = 0; p < 4; ++p) {
      syn::Load(p, 0x10000, 0x20000, 0);
      sequence::Write(0x30000 + 0x1000 * p, {{480, e}});
      tq::Rpc(0x2000, PacketWords({0, p, 0x30000 + 0x1000 * p}));
      tq::Rpc(0x2030, PacketWords({0, p, 0}));
    }
    for (int i = 0; i < 16; ++i) Tick();
  }
  void Tick() {
    kv2::sound::tq::Tick();
    ++ticks;
  }
};

// The audio output opened on a fake device, its callback pulled by hand.
struct FakeOutput {
  std::shared_ptr<FakeAudioLayer::State> device;
  std::vector<i16> batch = std::vector<i16>(2 * 4096, 1000);
  std::vector<float> out = std::vector<float>(2 * 4096);

  FakeOutput() {
    ResetRuntime();
    device = UseFakeAudioLayer();
    SetAudioVolume(80);  // a gain other than 1, as players have it
    OpenAudio();
    Fill(2160 + 256);
    Render(256);  // the first callback ends priming
  }
  ~FakeOutput() { CloseAudio(); }
  void Fill(u64 fill) {
    const AudioState s = Audio();
    if (s.write_pos - s.read_pos < fill) AudioFrames(batch.data(), static_cast<u32>(fill - (s.write_pos - s.read_pos)));
  }
  void Render(u32 frames) { device->render(device->user, out.data(), frames); }
};

}  // namespace zo2zori::testing::sound_perf
