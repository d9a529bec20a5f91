// Deterministic cost figures of the sound's hot paths, counted by callgrind
// (tests/perf/measure.h; tests/sound/sound_perf_check.py runs them).
//
// Scenarios:
//   spu2-worst     Spu2::Advance with 48 voices and the reverb in both cores; operations are
//                  voice-frames (voices x frames)
//   spu2-typical   the same with 16 voices
//   mixer-worst    HostAudioMixer::Advance with 48 voices and the reverb in both cores;
//                  operations are voice-frames
//   mixer-typical  the same with 16 voices
//   mixer-decode   a key-on decoding a 256 KiB sample whole; operations are samples
//   syn-tick       the synthesizer's part of a driver tick (input parse and voice pass) with 48
//                  voices held; operations are ticks
//   driver-tick    the whole driver tick (sequencer, synthesizer, loop counts) with four players
//                  and 48 voices; operations are ticks
//   audio-render   the device callback, 256 frames; operations are callbacks
//   audio-frames   the producer, batches of 1024 frames; operations are batches
#include "tests/perf/measure.h"
#include "tests/sound/sound_perf_scenarios.h"

namespace {

using zo2zori::testing::perf::Measure;
using zo2zori::testing::perf::Measured;
using zo2zori::testing::sound_perf::FakeOutput;
using zo2zori::testing::sound_perf::Spu2Load;

Measured Spu2(u32 voices_per_core) {
  Spu2Load load(voices_per_core, true);
  constexpr u64 kFrames = 9600;  // 200 ms
  return Measure(2 * voices_per_core * kFrames, [&] {
    for (int i = 0; i < 20; ++i) load.Run(kFrames / 20);
  });
}

Measured Spu2Worst() { return Spu2(24); }
Measured Spu2Typical() { return Spu2(8); }

Measured Mixer(u32 voices_per_core) {
  zo2zori::testing::sound_perf::HostMixerLoad load(voices_per_core, true);
  constexpr u64 kFrames = 9600;
  return Measure(2 * voices_per_core * kFrames, [&] {
    for (int i = 0; i < 20; ++i) load.Run(kFrames / 20);
  });
}

Measured MixerWorst() { return Mixer(24); }
Measured MixerTypical() { return Mixer(8); }

Measured MixerDecode() {
  zo2zori::testing::sound_perf::LargeSample();
  kv2::sound::mixer::KeyOn(0, 0);  // the cache's table grows once
  u64 samples = 0;
  u64 operations = 0, allocations = 0;
  for (int i = 0; i < 4; ++i) {
    kv2::sound::mixer::M().cache.clear();
    const Measured m = Measure([&] {
      kv2::sound::mixer::KeyOn(0, 0);
      samples = static_cast<u64>(kv2::sound::mixer::M().cache.at(0x40000)->length);
      return samples;
    });
    operations += m.operations;
    allocations += m.allocations;
  }
  return {operations, allocations};
}

Measured SynTick() {
  zo2zori::testing::sound_perf::SynLoad load;
  constexpr u64 kTicks = 400;
  return Measure(kTicks, [&] {
    for (u64 i = 0; i < kTicks; ++i) load.Tick();
  });
}

Measured DriverTick() {
  zo2zori::testing::sound_perf::DriverLoad load;
  constexpr u64 kTicks = 400;
  return Measure(kTicks, [&] {
    for (u64 i = 0; i < kTicks; ++i) load.Tick();
  });
}

Measured AudioRender() {
  FakeOutput output;
  constexpr u64 kCallbacks = 2000;
  u64 made = 0;
  // The producer's top-ups fall outside the measured part: each measured run is 8 callbacks.
  for (int i = 0; i < 20; ++i) {
    output.Fill(2160 + 8 * 256);
    output.Render(256);
  }
  u64 operations = 0, allocations = 0;
  while (made < kCallbacks) {
    output.Fill(2160 + 8 * 256);
    const Measured m = Measure(8, [&] {
      for (int i = 0; i < 8; ++i) output.Render(256);
    });
    operations += m.operations;
    allocations += m.allocations;
    made += 8;
  }
  return {operations, allocations};
}

Measured AudioFramesBatches() {
  FakeOutput output;
  constexpr u64 kBatches = 2000;
  u64 operations = 0, allocations = 0;
  for (u64 i = 0; i < kBatches; i += 8) {
    // Back to a little over the target between the measured runs, never dry.
    for (;;) {
      const zo2zori::testing::AudioState s = zo2zori::testing::Audio();
      if (s.write_pos - s.read_pos <= 2160 + 1024) break;
      output.Render(256);
    }
    const Measured m = Measure(8, [&] {
      for (int k = 0; k < 8; ++k) zo2zori::AudioFrames(output.batch.data(), 1024);
    });
    operations += m.operations;
    allocations += m.allocations;
  }
  return {operations, allocations};
}

}  // namespace

int main(int argc, char** argv) {
  return zo2zori::testing::perf::Main(argc, argv,
                                      {{"spu2-worst", Spu2Worst},
                                       {"mixer-worst", MixerWorst},
                                       {"mixer-typical", MixerTypical},
                                       {"mixer-decode", MixerDecode},
                                       {"spu2-typical", Spu2Typical},
                                       {"syn-tick", SynTick},
                                       {"driver-tick", DriverTick},
                                       {"audio-render", AudioRender},
                                       {"audio-frames", AudioFramesBatches}});
}
