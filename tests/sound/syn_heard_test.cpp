// The synthesizer as it is heard: a synthetic bank whose one sample is a looping 1 kHz sine at
// 48000 Hz, MIDI through the input stream, the synthesizer's tick on the sound clock's ticker, and
// the mixer (the host audio mixer, and the SPU2 model through the host sound library) rendering
// into the audio output's WAV dump. What the WAV holds is measured: frequencies and their ratios.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/sound/mixer.h"
#include "game/sound/syn.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "host/sound/audio.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/folders.h"
#include "tests/support/sound_bank_kit.h"

namespace zo2zori {
namespace {

namespace mixer = kv2::sound::mixer;
namespace syn = kv2::sound::syn;
namespace bank = testing::bank;

constexpr u32 kBank = 0x20000;      // IOP address of the bank
constexpr u32 kSamples = 0x10000;   // the bank's sound-memory base
constexpr u64 kTickNs = 4194671;    // the driver's tick

// A run of the synthesizer on one backend into a WAV dump: Send queues MIDI bytes for the next
// tick, Until advances the sound clock.
class HeardRun {
 public:
  explicit HeardRun(mixer::Backend backend) {
    folder_ = testing::FreshTestFolder("syn_heard");
    wav_ = (folder_ / "syn.wav").string();
    SetVirtualClock(true);
    iop::TheVm().NowUs();
    EXPECT_TRUE(OpenWavDump(wav_));
    mixer::InitBackend(backend);
    iop::EnableSound();
    iop::EnableNativeSound(true);
    mixer::Init();
    syn::Init();
    bank::PutIop(0x40000, testing::adpcm::LoopedSine(12000));
    EXPECT_EQ(mixer::UploadSampleData(0, 0, 0x40000, kSamples, 12 * 16), 12u * 16u);
    bank::Bank b = bank::OneSample();
    b.programs[0]->splits[0].bend_down = 128;  // a full bend down is one semitone
    bank::Write(kBank, b);
    EXPECT_EQ(syn::Load(0, kSamples, kBank, 0), 0);
    iop::SetSoundTicker(kTickNs, [](u64) { syn::Tick(); });
  }
  ~HeardRun() { testing::RemoveTestFolder(folder_); }

  void Send(const std::vector<u8>& bytes) {
    EXPECT_TRUE(syn::StreamAppend(0, bytes.data(), static_cast<u32>(bytes.size())));
  }
  void Until(double seconds) {
    const u64 until = static_cast<u64>(seconds * 1e6);
    while (now_ < until) {
      now_ = std::min<u64>(now_ + 5000, until);
      iop::AdvanceNative(now_);
    }
  }
  // One channel (0 left, 1 right) of the WAV dump from `from` to `to` seconds (the dump begins with
  // the first frames made, 5 ms into sound time; the windows keep clear of the changes).
  std::vector<double> Samples(int channel, double from, double to) {
    if (!closed_) {
      CloseAudio();
      closed_ = true;
      bytes_ = testing::ReadFixture(wav_);
    }
    std::vector<double> out;
    EXPECT_GE(bytes_.size(), 44u);
    EXPECT_EQ(bytes_.compare(36, 4, "data"), 0);
    const size_t first = static_cast<size_t>(from * 48000), last = static_cast<size_t>(to * 48000);
    for (size_t f = first; f < last && 44 + 4 * f + 4 <= bytes_.size(); ++f) {
      i16 v;
      std::memcpy(&v, bytes_.data() + 44 + 4 * f + 2 * channel, 2);
      out.push_back(v);
    }
    return out;
  }
  std::vector<double> Left(double from, double to) { return Samples(0, from, to); }

 private:
  std::filesystem::path folder_;
  std::string wav_;
  std::string bytes_;
  u64 now_ = 0;
  bool closed_ = false;
};

class SynHeard : public ::testing::TestWithParam<mixer::Backend> {};

double Peak(const std::vector<double>& x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST_P(SynHeard, AnOctaveIsTwiceTheFrequencyAndAFullBendDownOneSemitone) {
  HeardRun run(GetParam());
  run.Send({0xC0, 0, 0x90, 60, 100});
  run.Until(0.40);
  run.Send({0x80, 60, 0x90, 72, 100});
  run.Until(0.80);
  run.Send({0x80, 72, 0x90, 60, 100});
  run.Until(1.00);
  run.Send({0xE0, 0x00, 0x00});  // -8192
  run.Until(1.40);
  run.Send({0x80, 60});
  run.Until(1.60);
  const double root = testing::adpcm::Frequency(run.Left(0.05, 0.35), 48000);
  const double octave = testing::adpcm::Frequency(run.Left(0.45, 0.75), 48000);
  const double bent = testing::adpcm::Frequency(run.Left(1.05, 1.35), 48000);
  // The sample plays at its own rate at its root: 48 samples a cycle, 1000 Hz.
  EXPECT_NEAR(root, 1000.0, 1.0);
  EXPECT_NEAR(octave / root, 2.0, 2.0 * 0.002);
  EXPECT_NEAR(bent / root, std::pow(2.0, -1.0 / 12), std::pow(2.0, -1.0 / 12) * 0.002);
  EXPECT_GT(Peak(run.Left(0.05, 0.35)), 2000.0);
  // After the last note-off the voice falls silent.
  EXPECT_LT(Peak(run.Left(1.50, 1.60)), 1.0);
}

TEST_P(SynHeard, PanAndVolumeControllersAreHeard) {
  HeardRun run(GetParam());
  run.Send({0xC0, 0, 0x90, 60, 127});
  run.Until(0.30);
  run.Send({0xB0, 10, 0});  // hard left: the right side silent
  run.Until(0.60);
  run.Send({0xB0, 10, 64, 0xB0, 7, 64});  // centred at half the channel volume
  run.Until(0.90);
  const double full = Peak(run.Left(0.10, 0.30));
  EXPECT_NEAR(Peak(run.Samples(1, 0.10, 0.30)), full, full * 0.01);
  EXPECT_NEAR(Peak(run.Left(0.35, 0.55)), full, full * 0.01);
  EXPECT_LT(Peak(run.Samples(1, 0.35, 0.55)), 1.0);
  EXPECT_NEAR(Peak(run.Left(0.70, 0.90)) / full, 0.5, 0.01);
  EXPECT_NEAR(Peak(run.Samples(1, 0.70, 0.90)) / full, 0.5, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Backends, SynHeard, ::testing::Values(mixer::kMixer, mixer::kSpu2),
                         [](const ::testing::TestParamInfo<mixer::Backend>& info) {
                           return std::string(info.param == mixer::kMixer ? "HostMixer" : "Spu2Model");
                         });

}  // namespace
}  // namespace zo2zori
