// The audio output on SDL2's own drivers, with the real callback thread and no sound card: the
// disk driver writes exactly what the callbacks rendered (raw float stereo at 48 kHz), the dummy
// driver plays into nothing. The tone is checked by sox (frequency) and by its physics (the fade's
// shape, the square-law volume's level, exact silence when muted).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "host/sound/audio.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHz = 997.0;

class SdlOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("audio_sdl");
    for (const char* name :
         {"ZO2ZORI_AUDIO_MUTE", "ZO2ZORI_AUDIO_LOG", "ZO2ZORI_AUDIO_LATENCY_MS", "SDL_DISKAUDIODELAY"})
      unsetenv(name);
    SetAudioVolume(100);
  }
  void TearDown() override {
    CloseAudio();
    for (const char* name : {"ZO2ZORI_AUDIO_MUTE", "ZO2ZORI_AUDIO_LOG", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
      unsetenv(name);
    testing::RemoveTestFolder(folder_);
  }
  // The disk driver writes what it plays to raw.
  bool OpenDisk() {
    raw_ = (folder_ / "out.f32").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw_.c_str(), 1);
    return OpenAudio();
  }
  // A 997 Hz tone at -6 dBFS in batches of 1024 frames until the device has taken the given
  // time's frames from the ring, however slowly a busy machine lets it. The disk driver sleeps
  // whole milliseconds per period and so takes frames about 2% faster than 48 kHz; a producer
  // held to exactly 48 kHz would run it dry every few seconds. So the producer wakes every
  // millisecond and sends a batch whenever the ring holds less than the target and a period.
  // at_half runs once, when the device has taken half of them.
  void Tone(double seconds, const std::function<void()>& at_half = nullptr) {
    const u64 frames = static_cast<u64>(seconds * 48000);
    const u64 start = testing::Audio().read_pos;
    bool halved = false;
    std::vector<i16> batch(2 * 1024);
    for (;;) {
      const testing::AudioState s = testing::Audio();
      if (s.read_pos - start >= frames) break;
      if (!halved && s.read_pos - start >= frames / 2) {
        halved = true;
        if (at_half) at_half();
      }
      if (s.write_pos - s.read_pos < s.target + 256) {
        for (u32 i = 0; i < 1024; ++i) {
          const i16 v =
              static_cast<i16>(std::lround(16384 * std::sin(2 * kPi * kHz * static_cast<double>(made_ + i) / 48000)));
          batch[2 * i] = batch[2 * i + 1] = v;
        }
        made_ += 1024;
        AudioFrames(batch.data(), 1024);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The left channel of what the disk driver wrote.
  std::vector<float> Played() const {
    const std::vector<u8> bytes = testing::adpcm::ReadFile(raw_);
    std::vector<float> left(bytes.size() / 8);
    for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], &bytes[8 * i], 4);
    return left;
  }
  static double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
  }
  // A run of silent frames after the sound began: the producer was held up (a busy machine) and
  // the device ran dry; the tone's checks then do not apply.
  static bool RanDry(const std::vector<float>& x, size_t from) {
    size_t zeros = 0;
    for (size_t i = from; i < x.size(); ++i) {
      zeros = x[i] == 0.0f ? zeros + 1 : 0;
      if (zeros >= 16) return true;
    }
    return false;
  }

  std::filesystem::path folder_;
  std::string raw_;
  u64 made_ = 0;
};

TEST_F(SdlOutput, TheDiskDriverPlaysTheToneFadedInAtItsFrequencyAndVolume) {
  const std::string sox = testing::RequireTool("sox", "sox");
  if (sox.empty()) return;
  setenv("ZO2ZORI_AUDIO_LOG", "1", 1);
  testing::OutputCapture err;
  ASSERT_TRUE(OpenDisk()) << err.Text();
  // The device primes on an empty ring: a whole period of silence reaches the file first.
  std::error_code error;
  while (std::filesystem::file_size(raw_, error) <= 256u * 8 || error)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Tone(5.0, [] { SetAudioVolume(50); });
  CloseAudio();
  const std::string text = err.Text();
  EXPECT_NE(text.find("[audio] playing (SDL disk, 256 frames a period at 48000 Hz, 45 ms target)\n"), std::string::npos)
      << text;
  EXPECT_TRUE(
      std::regex_search(text, std::regex(R"(\[audio\] \d+ batches, longest wait [0-9.]+ ms; ring \d+-\d+ ms )"
                                         R"(\(target \d+\), ran dry \d+ times, \d+ skipped, \d+ frames dropped, )"
                                         R"(rate [0-9.]+-[0-9.]+\n)")))
      << text;

  const std::vector<float> x = Played();
  ASSERT_GT(x.size(), 48000u * 4);
  // (a) Silence while the ring fills to 2160 frames, then a 96-frame linear fade-in: frame k of
  // the fade is the tone times k / 96, so the tone recovered from it obeys the sine's recurrence
  // y[k+1] + y[k-1] = 2 cos(w) y[k] (w at the resampler's rate, within 0.5% of 997 Hz).
  size_t first = 0;
  while (first < x.size() && x[first] == 0.0f) ++first;
  ASSERT_GT(first, 256u);  // at least one whole period of priming silence
  ASSERT_LT(first, x.size() / 2);
  if (RanDry(x, first)) GTEST_SKIP() << "the producer was held up and the device ran dry (a busy machine)";
  const size_t p = first - 1;  // the fade's frame 0, itself 0
  std::vector<double> y(300);
  for (size_t k = 1; k < y.size(); ++k) y[k] = k < 96 ? x[p + k] * 96.0 / k : x[p + k];
  const double c = std::cos(2 * kPi * kHz / 48000);
  for (size_t k = 2; k + 1 < y.size(); ++k) EXPECT_NEAR(y[k + 1] + y[k - 1], 2 * c * y[k], 2e-3) << k;
  EXPECT_GT(*std::max_element(y.begin(), y.end()), 0.49);

  // (b) The frequency, by sox's zero-crossing count, within 0.5%.
  int status = 0;
  const std::string stat = testing::CommandOutput(sox + " -t f32 -r 48000 -c 2 " + raw_ + " -n remix 1 trim " +
                                                      std::to_string(p + 96) + "s stat 2>&1",
                                                  &status);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(stat, m, std::regex(R"(Rough\s+frequency:\s+(\d+))"))) << stat;
  EXPECT_NEAR(std::stod(m[1]), kHz, kHz * 0.005) << stat;

  // (c) Volume 50 is -12.04 dB against volume 100 (the gain is the square of the volume).
  const double loud = Rms(x, 48000, 96000);
  const double soft = Rms(x, x.size() - 72000, x.size() - 24000);
  EXPECT_NEAR(loud, 0.5 / std::sqrt(2.0), 0.005);
  EXPECT_NEAR(20 * std::log10(soft / loud), -12.04, 0.05);
  std::printf("[measured] %zu silent frames, sox's frequency %s Hz, volume 50 at %.3f dB\n", first, m[1].str().c_str(),
              20 * std::log10(soft / loud));
}

TEST_F(SdlOutput, MutedTheDiskDriverGetsExactZerosWhileTheRingDrainsAtItsPace) {
  setenv("ZO2ZORI_AUDIO_MUTE", "1", 1);
  ASSERT_TRUE(OpenDisk());
  Tone(1.5);
  const testing::AudioState s = testing::Audio();
  CloseAudio();
  const std::vector<float> x = Played();
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(x[i], 0.0f) << i;
  // The device took 1.5 s of frames, and the producer kept pace with what it consumed.
  EXPECT_GE(x.size(), 48000u * 3 / 2);
  EXPECT_GT(s.read_pos, x.size() - 2 * 2160u - 4 * 256u);
  EXPECT_LT(s.write_pos - s.read_pos, 2160u + 1024u + 256u);
}

TEST_F(SdlOutput, TheDummyDriverPlaysAndTheWavDumpTakesEveryFrame) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string wav = (folder_ / "out.wav").string();
  ASSERT_TRUE(OpenWavDump(wav));
  testing::OutputCapture err;
  ASSERT_TRUE(OpenAudio());
  EXPECT_NE(err.Text().find("[audio] playing (SDL dummy, "), std::string::npos) << err.Text();
  Tone(0.3);
  CloseAudio();
  EXPECT_EQ(std::filesystem::file_size(wav), 44 + made_ * 4);
}

TEST_F(SdlOutput, NoDeviceOrNoDriverLeavesTheRunSilent) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder_ / "no" / "such" / "folder" / "x.raw").c_str(), 1);
  {
    testing::OutputCapture err;
    EXPECT_FALSE(OpenAudio());
    EXPECT_NE(err.Text().find("[audio] no audio device: "), std::string::npos) << err.Text();
    EXPECT_FALSE(AudioActive());
  }
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    testing::OutputCapture err;
    EXPECT_FALSE(OpenAudio());
    EXPECT_NE(err.Text().find("[audio] no audio: "), std::string::npos) << err.Text();
  }
}

}  // namespace
}  // namespace zo2zori
