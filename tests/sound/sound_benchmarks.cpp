// Timings of the sound's hot paths by hand (Google Benchmark). No test is timed: the limits are
// checked as instruction counts (tests/sound/sound_perf_check.py). Run build/tests/sound_benchmarks;
// the counter RTF of the SPU2 runs is seconds of sound made per second of CPU time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "game/sound/seq.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/sound/music.h"
#include "tests/sound/sound_perf_scenarios.h"

namespace {

using zo2zori::testing::sound_perf::FakeOutput;
using zo2zori::testing::sound_perf::Spu2Load;

// 10 ms of sound per iteration.
void Spu2(benchmark::State& state, u32 voices_per_core, bool reverb) {
  Spu2Load load(voices_per_core, reverb);
  for (auto _ : state) load.Run(480);
  state.counters["RTF"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.01, benchmark::Counter::kIsRate);
}

// The test music player adding a 44.1 kHz stereo MP3 (made by ffmpeg) into 1024 output frames,
// its decoding included.
void BM_MusicMix1024(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zo2zori_music_benchmark_" + std::to_string(getpid()) + ".mp3"))
          .string();
  const int status = std::system(("ffmpeg -v error -y -f lavfi -i sine=f=1000:r=44100:d=60 -ac 2 -c:a libmp3lame "
                                  "-b:a 192k -write_xing 0 -threads 1 " + path).c_str());
  if (status != 0 || !zo2zori::MusicPlay(path, 0.0, false)) {
    state.SkipWithError("no MP3 track (ffmpeg with libmp3lame is needed)");
    std::filesystem::remove(path);
    return;
  }
  std::vector<int16_t> frames(2 * 1024, 0);
  for (auto _ : state) {
    zo2zori::MusicMix(frames.data(), 1024);
    benchmark::DoNotOptimize(frames.data());
    if (!zo2zori::MusicMixing()) {  // the minute's end: the track again, untimed
      state.PauseTiming();
      zo2zori::MusicPlay(path, 0.0, false);
      state.ResumeTiming();
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_MusicMix1024)->Unit(benchmark::kMicrosecond);

// The worst case: 48 voices, the reverb in both cores.
void BM_Spu2Worst(benchmark::State& state) { Spu2(state, 24, true); }
BENCHMARK(BM_Spu2Worst);

// Typical: 16 voices (8 a core), the reverb on.
void BM_Spu2Typical(benchmark::State& state) { Spu2(state, 8, true); }
BENCHMARK(BM_Spu2Typical);

// The host mixer (backend 0) under the same loads.
void HostMixer(benchmark::State& state, u32 voices_per_core) {
  zo2zori::testing::sound_perf::HostMixerLoad load(voices_per_core, true);
  for (auto _ : state) load.Run(480);
  state.counters["RTF"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.01, benchmark::Counter::kIsRate);
}
void BM_HostMixerWorst(benchmark::State& state) { HostMixer(state, 24); }
BENCHMARK(BM_HostMixerWorst);
void BM_HostMixerTypical(benchmark::State& state) { HostMixer(state, 8); }
BENCHMARK(BM_HostMixerTypical);

// The synthesizer's part of one driver tick (the input streams parsed, the voice pass) with 48
// voices held; the target for the whole driver tick is 50 us.
void BM_SynTick(benchmark::State& state) {
  zo2zori::testing::sound_perf::SynLoad load;
  for (auto _ : state) load.Tick();
}
BENCHMARK(BM_SynTick);

// What the driver load holds at the end: voices active, players playing.
void DriverCounters(benchmark::State& state) {
  u32 playing = 0;
  for (u32 p = 0; p < 4; ++p) playing += (kv2::sound::seq::Status(p) & kv2::sound::seq::kPlaying) != 0;
  state.counters["voices"] = kv2::sound::syn::VoiceStatus()->active;
  state.counters["players"] = playing;
}

// The whole driver tick (sequencer, synthesizer, loop counts) with four players and 48 voices;
// the target is 50 us.
void BM_DriverTick(benchmark::State& state) {
  zo2zori::testing::sound_perf::DriverLoad load;
  for (auto _ : state) load.Tick();
  DriverCounters(state);
}
BENCHMARK(BM_DriverTick);

// The whole native sound path at 1x: the same four players and 48 voices with the driver ticking
// on the sound clock and the host mixer (or the SPU2 model) making the frames (RTF: seconds of
// sound a CPU second; 5% of one core is an RTF of 20). 10 ms of sound per iteration.
void NativeSoundPath(benchmark::State& state, kv2::sound::mixer::Backend backend) {
  zo2zori::testing::sound_perf::DriverLoad load(backend);
  zo2zori::iop::SetSoundTicker(4194671, [](u64) { kv2::sound::tq::Tick(); });
  zo2zori::iop::EnableNativeSound(true);
  u64 now = 0;
  for (auto _ : state) {
    now += 10000;
    zo2zori::iop::AdvanceNative(now);
  }
  state.counters["RTF"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.01, benchmark::Counter::kIsRate);
  DriverCounters(state);
}
void BM_NativeSoundPath(benchmark::State& state) { NativeSoundPath(state, kv2::sound::mixer::kMixer); }
BENCHMARK(BM_NativeSoundPath);
void BM_NativeSoundPathSpu2(benchmark::State& state) { NativeSoundPath(state, kv2::sound::mixer::kSpu2); }
BENCHMARK(BM_NativeSoundPathSpu2);

// Key-on of a 256 KiB sample that is not cached: the whole sample decoded (items: samples).
void BM_HostMixerKeyOnDecode(benchmark::State& state) {
  zo2zori::testing::sound_perf::LargeSample();
  for (auto _ : state) {
    kv2::sound::mixer::M().cache.clear();
    kv2::sound::mixer::KeyOn(0, 0);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kv2::sound::mixer::M().cache.at(0x40000)->length);
}
BENCHMARK(BM_HostMixerKeyOnDecode);

// The decoded-sample cache over a long synthetic run (its size has no cap): 60 s of sound in
// which 64 samples of 1-16 KiB in sound memory are keyed on at random every 20 ms, and every 2 s
// one of four 64 KiB banks is uploaded again (dropping what was decoded from it). Counters: the
// cache's bytes of decoded samples at their peak and at the end, and the entries at the end.
void BM_HostMixerCacheLongRun(benchmark::State& state) {
  namespace mixer = kv2::sound::mixer;
  u64 peak = 0, end = 0, entries = 0;
  for (auto _ : state) {
    zo2zori::testing::ResetRuntime();
    mixer::InitBackend(mixer::kMixer);
    u8* iop = zo2zori::iop::TheVm().ram + 0x80000;
    u32 seed = 99;
    auto next = [&seed] { return seed = seed * 1103515245 + 12345, seed >> 8; };
    std::vector<u32> starts;
    auto upload_bank = [&](u32 bank) {
      for (u32 i = 0; i < 0x10000; ++i) iop[i] = static_cast<u8>(next());
      for (u32 b = 0; b < 0x10000; b += 16) iop[b + 1] = 0;
      // Sixteen samples a bank, ends marked, some looping.
      for (u32 k = 0; k < 16; ++k) {
        const u32 size = (1 + next() % 16) * 1024;
        const u32 first = k * 0x1000;
        const u32 last = first + std::min<u32>(size, 0x1000) - 16;
        iop[last + 1] = static_cast<u8>(k % 3 == 0 ? 3 : 1);
        if (starts.size() < 64) starts.push_back(0x100000 + bank * 0x10000 + first);
      }
      mixer::UploadSampleData(0, 0, 0x80000, 0x100000 + bank * 0x10000, 0x10000);
    };
    for (u32 bank = 0; bank < 4; ++bank) upload_bank(bank);
    auto bytes = [] {
      u64 total = 0;
      for (const auto& [key, sample] : mixer::M().cache) total += 2 * (sample->samples.size() + sample->loop.size());
      return total;
    };
    for (u32 tick = 0; tick < 3000; ++tick) {  // 20 ms each
      const u32 voice = tick % 24;
      mixer::SetVoiceSample(tick & 1, voice, starts[next() % starts.size()]);
      mixer::KeyOn(tick & 1, voice);
      if (tick % 100 == 99) upload_bank(next() % 4);
      peak = std::max(peak, bytes());
    }
    end = bytes();
    entries = mixer::M().cache.size();
  }
  state.counters["cache_kib_peak"] = static_cast<double>(peak) / 1024;
  state.counters["cache_kib_end"] = static_cast<double>(end) / 1024;
  state.counters["entries_end"] = static_cast<double>(entries);
}
BENCHMARK(BM_HostMixerCacheLongRun)->Iterations(1);

// One device callback of 256 frames (the ring topped up outside the timing).
void BM_AudioRender256(benchmark::State& state) {
  FakeOutput output;
  for (auto _ : state) {
    state.PauseTiming();
    output.Fill(2160);
    state.ResumeTiming();
    output.Render(256);
  }
}
BENCHMARK(BM_AudioRender256);

// One producer batch of 1024 frames (the ring drained outside the timing).
void BM_AudioFrames1024(benchmark::State& state) {
  FakeOutput output;
  for (auto _ : state) {
    zo2zori::AudioFrames(output.batch.data(), 1024);
    state.PauseTiming();
    output.Render(1024);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioFrames1024);

}  // namespace

BENCHMARK_MAIN();
