// The audio output driven through a fake device layer at a simulated pace: priming, exact
// pass-through at the target, the fades, underruns with the target's growth and shrink, skips
// with their crossfade, resynchronisation, the latency and volume settings, mute, a full ring,
// a missing device; the resampler off a rate of 1 against a model of its cubic and against
// sox's resampling; and the WAV dump, read back by Python's wave module, soxi and ffprobe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/sound/audio.h"
#include "tests/fixtures/fixture.h"
#include "tests/sound/fake_audio_layer.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using testing::Audio;
using testing::FakeAudioLayer;
using testing::OutputCapture;
using testing::Pull;

// The test signal: stream frame n is (Left(n), Right(n)), so any position can be named.
i16 Left(u64 n) { return static_cast<i16>(static_cast<int>((n * 2654435761u) % 40001) - 20000); }
i16 Right(u64 n) { return static_cast<i16>(-Left(n) / 2); }
float AsFloat(i16 v) { return static_cast<float>(v) / 32768.0f; }

class Output : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ZO2ZORI_AUDIO_MUTE", "ZO2ZORI_AUDIO_LOG", "ZO2ZORI_AUDIO_LATENCY_MS"}) unsetenv(name);
    SetAudioVolume(100);
  }
  void TearDown() override {
    CloseAudio();
    for (const char* name : {"ZO2ZORI_AUDIO_MUTE", "ZO2ZORI_AUDIO_LOG", "ZO2ZORI_AUDIO_LATENCY_MS"}) unsetenv(name);
  }
  void Open() {
    fake_ = testing::UseFakeAudioLayer();
    ASSERT_TRUE(OpenAudio());
    ASSERT_TRUE(fake_->resumed);
  }
  // count more frames of the stream.
  void Produce(u64 count) {
    std::vector<i16> frames(2 * count);
    for (u64 i = 0; i < count; ++i) {
      frames[2 * i] = Left(next_ + i);
      frames[2 * i + 1] = Right(next_ + i);
    }
    next_ += count;
    AudioFrames(frames.data(), static_cast<u32>(count));
  }
  u64 Fill() const { return Audio().write_pos - Audio().read_pos; }
  // Produces until fill frames are buffered.
  void TopUp(u64 fill) {
    if (Fill() < fill) Produce(fill - Fill());
  }
  std::vector<float> Callback(u32 frames = 256) { return Pull(*fake_, frames); }
  // Callbacks with the fill held at the target before each one.
  void Steady(int callbacks) {
    for (int i = 0; i < callbacks; ++i) {
      TopUp(Audio().target);
      Callback();
    }
  }

  std::shared_ptr<FakeAudioLayer::State> fake_;
  u64 next_ = 0;
};

TEST_F(Output, AtTheTargetTheStreamPassesExactlyAfterPrimingAndTheFadeIn) {
  Open();
  EXPECT_EQ(Audio().target, 2160u);  // 45 ms
  Produce(2000);
  for (float v : Callback()) ASSERT_EQ(v, 0.0f);  // priming: silence below the target
  EXPECT_TRUE(testing::AudioCallback().priming);
  std::vector<float> played;
  for (int i = 0; i < 40; ++i) {
    TopUp(2160);
    const std::vector<float> out = Callback();
    played.insert(played.end(), out.begin(), out.end());
  }
  EXPECT_FALSE(testing::AudioCallback().priming);
  EXPECT_EQ(Audio().read_pos, 40u * 256u);  // a rate of exactly 1
  for (u64 n = 0; n < 96; ++n) {  // the fade-in: frame n at n / 96
    ASSERT_NEAR(played[2 * n], AsFloat(Left(n)) * n / 96.0f, 1e-7) << n;
    ASSERT_NEAR(played[2 * n + 1], AsFloat(Right(n)) * n / 96.0f, 1e-7) << n;
  }
  for (u64 n = 96; n < 40 * 256; ++n) {
    ASSERT_EQ(played[2 * n], AsFloat(Left(n))) << n;
    ASSERT_EQ(played[2 * n + 1], AsFloat(Right(n))) << n;
  }
}

TEST_F(Output, TheVolumeIsSquareLawAndMuteDrainsTheRingAsUsual) {
  SetAudioVolume(50);
  Open();
  Steady(10);
  TopUp(2160);
  const std::vector<float> out = Callback();
  for (u32 j = 0; j < 256; ++j) ASSERT_EQ(out[2 * j], AsFloat(Left(2560 + j)) * 0.25f) << j;
  CloseAudio();

  testing::ResetRuntime();
  next_ = 0;
  SetAudioVolume(100);
  setenv("ZO2ZORI_AUDIO_MUTE", "1", 1);
  Open();
  for (int i = 0; i < 10; ++i) {
    TopUp(Audio().target);
    for (float v : Callback()) ASSERT_EQ(v, 0.0f);
  }
  EXPECT_EQ(Audio().read_pos, 10u * 256u);  // drained exactly as when it is heard
}

TEST_F(Output, TheMasterVolumeSettingIsClampedAndSavedOnlyWhenItChanges) {
  const std::filesystem::path folder = testing::FreshTestFolder("audio_volume");
  const std::string file = (folder / "pc_settings.ini").string();
  LoadSettings(file);
  for (auto [text, volume] : {std::pair<const char*, int>{"150", 100}, {"-5", 0}, {"loud", 0}, {"73", 73}}) {
    RunSetting("master_volume", text);
    EXPECT_EQ(AudioVolume(), volume) << text;
  }
  LoadSettings(file);
  EXPECT_EQ(AudioVolume(), 50);  // the default
  SetAudioVolume(200);
  EXPECT_EQ(Setting("master_volume", ""), "100");
  ASSERT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  SetAudioVolume(100);  // unchanged: the file is not written again
  EXPECT_FALSE(std::filesystem::exists(file));
  SetAudioVolume(-3);
  EXPECT_EQ(Setting("master_volume", ""), "0");
  testing::RemoveTestFolder(folder);
}

TEST_F(Output, TheLatencySettingIsClampedTo20To250Milliseconds) {
  for (auto [text, frames] : {std::pair<const char*, u32>{"5", 960}, {"1000", 12000}, {"fast", 960}, {"100", 4800}}) {
    setenv("ZO2ZORI_AUDIO_LATENCY_MS", text, 1);
    OutputCapture err;
    Open();
    EXPECT_EQ(Audio().target, frames) << text;
    EXPECT_NE(err.Text().find("[audio] playing (SDL fake, 256 frames a period at 48000 Hz, " +
                              std::to_string(frames / 48) + " ms target)\n"),
              std::string::npos)
        << err.Text();
    CloseAudio();
    testing::ResetRuntime();
    SetAudioVolume(100);
  }
}

// An underrun fades the last frame out over at most 96 frames and primes again; a game that
// comes back within 250 ms raises the target by 10 ms, at most 60 ms above the base.
class Underruns : public Output {
 protected:
  // A callback longer than the fill, at the target (rate 1): frames run out at target - 2.
  void RunDry(bool at_rate_one = false) {
    const u64 target = Audio().target;
    TopUp(target);
    const u64 start = Audio().read_pos;
    const std::vector<float> out = Callback(static_cast<u32>(target + 300));
    ASSERT_TRUE(testing::AudioCallback().priming);
    // The fade's first frame repeats the last one played (the stream never does).
    u64 j = 1;
    while (j < target + 300 && !(out[2 * j] == out[2 * j - 2] && out[2 * j + 1] == out[2 * j - 1])) ++j;
    if (at_rate_one) {  // then the last frame played is exactly the stream's
      EXPECT_EQ(j, target - 2);
      EXPECT_EQ(out[2 * (j - 1)], AsFloat(Left(start + j - 1)));
    }
    const float last[2] = {out[2 * j - 2], out[2 * j - 1]};
    for (u64 k = 0; j + k < target + 300; ++k) {
      const float f = k < 96 ? static_cast<float>(96 - k) / 96 : 0.0f;
      ASSERT_EQ(out[2 * (j + k)], last[0] * f) << k;
      ASSERT_EQ(out[2 * (j + k) + 1], last[1] * f) << k;
    }
  }
};

TEST_F(Underruns, FadeOutAndRaiseTheTargetWithinItsCap) {
  Open();
  Steady(20);
  for (u32 round = 1; round <= 8; ++round) {
    RunDry(round == 1);
    for (float v : Callback()) ASSERT_EQ(v, 0.0f);  // silence until it is refilled
    Steady(4);
    EXPECT_EQ(Audio().target, 2160u + std::min(round, 6u) * 480u) << round;
    EXPECT_EQ(testing::AudioCallback().base_target, 2160u);
  }
  // After more than 250 ms of silence the target stays.
  RunDry();
  for (int i = 0; i < 47; ++i) Callback();  // 12,032 frames of silence
  Steady(4);
  EXPECT_EQ(Audio().target, 2160u + 2880u);
}

TEST_F(Underruns, TheTargetShrinksAMillisecondEveryTwoSecondsBackToItsBase) {
  Open();
  Steady(4);
  RunDry();
  Steady(4);
  ASSERT_EQ(Audio().target, 2640u);
  Steady(375);  // 96,000 frames
  EXPECT_EQ(Audio().target, 2592u);
  Steady(375 * 10);
  EXPECT_EQ(Audio().target, 2160u);
}

// A fill that stays over target + 40 ms for a 300 ms window jumps back to the target, crossfading
// from the old stream over 240 frames; the next skip needs another whole window.
TEST_F(Output, AFillFarOverTheTargetSkipsWithACrossfade) {
  OutputCapture err;
  Open();
  int callbacks = 0;
  bool skipped = false;
  while (!skipped && callbacks < 200) {
    TopUp(2160 + 3000);
    const u64 before = Audio().read_pos;
    const std::vector<float> out = Callback(128);
    ++callbacks;
    if (Audio().hold_pos != ~0ull) {
      skipped = true;
      // The crossfade begins with the old stream's frame itself, and the ring keeps the old
      // stream while it runs.
      EXPECT_EQ(Audio().hold_pos, before);
      EXPECT_EQ(out[0], AsFloat(Left(before)));
      EXPECT_EQ(out[1], AsFloat(Right(before)));
      EXPECT_LE(Fill(), 2160u);
    }
  }
  ASSERT_TRUE(skipped);
  EXPECT_EQ(callbacks, 1 + 113);  // priming ends, then a window of 14,400 frames
  EXPECT_NE(err.Text().find("[audio] 107 ms behind: skipped to 45 ms\n"), std::string::npos) << err.Text();
  TopUp(2160 + 3000);
  Callback(128);  // 256 frames since the skip: the crossfade of 240 is over
  EXPECT_EQ(Audio().hold_pos, ~0ull);
  int later = 0;
  while (Audio().hold_pos == ~0ull && later < 200) {
    TopUp(2160 + 3000);
    Callback(128);
    ++later;
  }
  EXPECT_EQ(later, 113 - 1);
}

TEST_F(Output, AResyncDropsWhatIsBufferedBeyondTheTarget) {
  Open();
  Steady(10);
  Produce(6000);
  AudioResync();
  const u64 w = Audio().write_pos;
  const std::vector<float> out = Callback();
  EXPECT_EQ(out[0], 0.0f);  // it fades in again
  EXPECT_FLOAT_EQ(out[2], AsFloat(Left(w - 2160 + 1)) / 96);
  EXPECT_EQ(Audio().read_pos, w - 2160 + 256);
}

TEST_F(Output, AFullRingKeepsTheFirstFramesOfABatch) {
  Open();
  // Silence, then loud frames that do not fit: only silence is ever played.
  std::vector<i16> batch(2 * 40000, 0);
  std::fill(batch.begin() + 2 * 32764, batch.end(), 20000);
  AudioFrames(batch.data(), 40000);
  EXPECT_EQ(Audio().write_pos, 32764u);  // four frames stay free
  AudioFrames(batch.data() + 2 * 32764, 100);
  EXPECT_EQ(Audio().write_pos, 32764u);
  while (Fill() > 3) {
    for (float v : Callback(1024)) ASSERT_EQ(v, 0.0f);
  }
}

TEST_F(Output, WithoutADeviceTheRunGoesOnSilentAndTheWavStillFills) {
  for (bool init : {true, false}) {
    auto fake = testing::UseFakeAudioLayer();
    (init ? fake->fail_init : fake->fail_open) = true;
    OutputCapture err;
    EXPECT_FALSE(OpenAudio());
    EXPECT_NE(err.Text().find(init ? "[audio] no audio: the fake has no audio subsystem\n"
                                   : "[audio] no audio device: the fake has no device\n"),
              std::string::npos)
        << err.Text();
    EXPECT_FALSE(AudioActive());
    Produce(500);
    EXPECT_EQ(Audio().write_pos, 0u);
    testing::ResetRuntime();
  }
}

TEST_F(Output, ALongGapIsReported) {
  Open();
  OutputCapture err;
  Produce(256);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  Produce(256);
  const std::string text = err.Text();
  EXPECT_NE(text.find("[audio] no sound from the game for "), std::string::npos) << text;
  EXPECT_NE(text.find(" ms (frame "), std::string::npos) << text;
}

TEST_F(Output, ZO2ZORI_AUDIO_TEST_STALL_HoldsTheProducerOnce) {
  if (std::getenv("ZO2ZORI_AUDIO_TEST_STALL") == nullptr)
    GTEST_SKIP() << "runs under ZO2ZORI_AUDIO_TEST_STALL (its own test entry)";
  Produce(10);  // before the output plays: no stall
  Open();
  OutputCapture err;
  const auto start = std::chrono::steady_clock::now();
  Produce(10);  // frame 0 has come: 150 ms, once
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  Produce(10);
  EXPECT_EQ(Audio().write_pos, 20u);
  EXPECT_EQ(err.Text(), "");
}

// ---- the resampler off a rate of 1 ----

// The callback's resampling written here on its own, apart from the player's code: the smoothed
// fill, the playback rate from it, the Catmull-Rom cubic at the fractional read position and the
// fade-in after priming. It reads the stream frame n as (Left(n), Right(n)) and is fed the fill
// of each callback.
class ResamplerModel {
 public:
  explicit ResamplerModel(double target) : target_(target) {}

  // One callback of `frames` at `fill` buffered frames (at least the target when priming).
  std::vector<float> Callback(u64 fill, u32 frames) {
    fill_avg_ += (static_cast<double>(fill) - fill_avg_) * 0.05;
    if (priming_) {
      priming_ = false;
      fade_in_ = 96;
      fill_avg_ = static_cast<double>(fill);
    }
    double d = 0.01 * (fill_avg_ - target_) / target_;
    if (d < -0.005) d = -0.005;
    if (d > 0.005) d = 0.005;
    const double rate = 1.0 + d;
    lowest_ = std::min(lowest_, rate);
    highest_ = std::max(highest_, rate);
    std::vector<float> out;
    for (u32 j = 0; j < frames; ++j) {
      const float t = static_cast<float>(frac_);
      for (int ch = 0; ch < 2; ++ch) {
        const float xm = Frame(read_ == 0 ? 0 : read_ - 1, ch), x0 = Frame(read_, ch), x1 = Frame(read_ + 1, ch),
                    x2 = Frame(read_ + 2, ch);
        float y =
            x0 +
            0.5f * t * ((x1 - xm) + t * ((2.0f * xm - 5.0f * x0 + 4.0f * x1 - x2) + t * (3.0f * (x0 - x1) + x2 - xm)));
        if (fade_in_ > 0) y *= static_cast<float>(96 - fade_in_) / 96.0f;
        out.push_back(y);
      }
      if (fade_in_ > 0) --fade_in_;
      frac_ += rate;
      const double whole = std::floor(frac_);
      read_ += static_cast<u64>(whole);
      frac_ -= whole;
    }
    return out;
  }
  u64 ReadPos() const { return read_; }
  double Lowest() const { return lowest_; }
  double Highest() const { return highest_; }

 private:
  static float Frame(u64 n, int ch) { return AsFloat(ch == 0 ? Left(n) : Right(n)); }

  double target_;
  double fill_avg_ = 0.0;
  bool priming_ = true;
  u32 fade_in_ = 0;
  u64 read_ = 0;
  double frac_ = 0.0;
  double lowest_ = 2.0, highest_ = 0.0;
};

// The fill drifts over and under the target: the rate moves through the whole range and stays at
// both ends of it for a while; every sample played is the model's.
TEST_F(Output, OffARateOfOneEverySampleIsTheCubicAtItsFractionalPosition) {
  Open();
  const u64 target = Audio().target;
  ResamplerModel model(static_cast<double>(target));
  struct Phase {
    u64 fill;  // held before each callback (0: the buffer drains)
    int callbacks;
  };
  const Phase phases[] = {{target, 1}, {target + 900, 40}, {0, 8}, {800, 60}, {target + 1800, 40}, {target - 300, 30}};
  u64 frames_checked = 0;
  for (const Phase& phase : phases) {
    for (int i = 0; i < phase.callbacks; ++i) {
      TopUp(phase.fill);
      const u64 fill = next_ - model.ReadPos();
      ASSERT_EQ(Fill(), fill);
      const std::vector<float> expected = model.Callback(fill, 256);
      const std::vector<float> out = Callback(256);
      for (size_t k = 0; k < out.size(); ++k) {
        ASSERT_NEAR(out[k], expected[k], 1e-6) << "frame " << frames_checked + k / 2 << " channel " << k % 2;
      }
      frames_checked += 256;
      ASSERT_EQ(Audio().read_pos, model.ReadPos());
    }
  }
  EXPECT_FALSE(testing::AudioCallback().priming) << "no underrun on the way";
  EXPECT_EQ(model.Lowest(), 1.0 - 0.005);
  EXPECT_EQ(model.Highest(), 1.0 + 0.005);
}

class SoxReference : public Output {
 protected:
  void SetUp() override {
    Output::SetUp();
    folder_ = testing::FreshTestFolder("audio_resample");
  }
  void TearDown() override {
    Output::TearDown();
    testing::RemoveTestFolder(folder_);
  }
  std::filesystem::path folder_;
};

// Held 1500 frames over the target the rate is the range's top, 1.005, from the first frame on:
// the output is the stream played 1.005 times as fast, as sox's "speed 1.005" resamples it (a
// band-limited resampler; the cubic differs from it by far less than linear interpolation would).
TEST_F(SoxReference, AtTheTopOfTheRangeTheStreamPlaysAsSoxSpeedsItUp) {
  const std::string sox = testing::RequireTool("sox", "sox");
  if (sox.empty()) return;
  constexpr u64 kInput = 30000;
  std::vector<i16> stream(2 * kInput);
  for (u64 n = 0; n < kInput; ++n) {
    const double phase = 2.0 * M_PI * 1000.0 * static_cast<double>(n) / 48000.0 + 0.3;
    stream[2 * n] = static_cast<i16>(std::lround(16000.0 * std::sin(phase)));
    stream[2 * n + 1] = static_cast<i16>(std::lround(-7000.0 * std::cos(0.5 * phase)));
  }
  Open();
  const u64 target = Audio().target;
  std::vector<float> played;
  u64 given = 0;
  while (given + target + 1500 <= kInput && played.size() < 2 * 20000) {
    const u64 want = target + 1500;
    const u64 fill = given - Audio().read_pos;
    if (fill < want) {
      AudioFrames(stream.data() + 2 * given, static_cast<u32>(want - fill));
      given += want - fill;
    }
    const std::vector<float> out = Callback(256);
    played.insert(played.end(), out.begin(), out.end());
  }
  ASSERT_GE(played.size(), 2u * 20000);

  const std::filesystem::path in = folder_ / "in.raw", out = folder_ / "out.raw";
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(stream.data()), 2 * sizeof(i16) * kInput);
  int status = 0;
  const std::string said = testing::CommandOutput(sox + " -t s16 -r 48000 -c 2 " + in.string() +
                                                      " -t f32 -r 48000 -c 2 " + out.string() + " speed 1.005 2>&1",
                                                  &status);
  ASSERT_EQ(status, 0) << said;
  std::ifstream reference_file(out, std::ios::binary);
  std::vector<float> reference(2 * 20000);
  reference_file.read(reinterpret_cast<char*>(reference.data()), sizeof(float) * reference.size());
  ASSERT_EQ(reference_file.gcount(), static_cast<std::streamsize>(sizeof(float) * reference.size()));
  double worst = 0.0;
  for (size_t k = 2 * 1000; k < reference.size(); ++k)
    worst = std::max(worst, std::fabs(double{played[k]} - reference[k]));
  std::printf("[measured] largest difference from sox's speed 1.005: %.2e\n", worst);
  EXPECT_LT(worst, 1e-4);
}

// ---- the WAV dump ----

class WavDump : public Output {
 protected:
  void SetUp() override {
    Output::SetUp();
    folder_ = testing::FreshTestFolder("audio_wav");
  }
  void TearDown() override {
    Output::TearDown();
    testing::RemoveTestFolder(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(WavDump, HoldsEveryFrameBeforeMuteAndGainWithRightSizes) {
  setenv("ZO2ZORI_AUDIO_MUTE", "1", 1);
  SetAudioVolume(20);
  const std::string path = (folder_ / "out.wav").string();
  ASSERT_TRUE(OpenWavDump(path));
  Open();
  EXPECT_TRUE(AudioActive());
  Produce(1000);
  Steady(5);
  Produce(777);
  const u64 frames = next_;
  CloseAudio();
  EXPECT_FALSE(AudioActive());

  std::ifstream in(path, std::ios::binary);
  std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44 + frames * 4);
  for (u64 n = 0; n < frames; ++n) {
    i16 l, r;
    std::memcpy(&l, &bytes[44 + 4 * n], 2);
    std::memcpy(&r, &bytes[46 + 4 * n], 2);
    ASSERT_EQ(l, Left(n)) << n;
    ASSERT_EQ(r, Right(n)) << n;
  }
  // Python's wave module reads the header and the frames.
  const std::filesystem::path script = folder_ / "read.py";
  std::ofstream(script) << "import sys, wave, struct\n"
                           "w = wave.open(sys.argv[1], 'rb')\n"
                           "data = w.readframes(w.getnframes())\n"
                           "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), len(data),\n"
                           "      struct.unpack('<hh', data[:4]), struct.unpack('<hh', data[-4:]))\n";
  int status = 0;
  const std::string python = testing::CommandOutput("python3 " + script.string() + " " + path + " 2>&1", &status);
  EXPECT_EQ(status, 0) << python;
  EXPECT_EQ(python, "2 2 48000 " + std::to_string(frames) + " " + std::to_string(frames * 4) + " (" +
                        std::to_string(Left(0)) + ", " + std::to_string(Right(0)) + ") (" +
                        std::to_string(Left(frames - 1)) + ", " + std::to_string(Right(frames - 1)) + ")\n");
  // soxi and ffprobe agree.
  const std::string soxi = testing::RequireTool("soxi", "sox");
  if (soxi.empty()) return;
  EXPECT_EQ(testing::CommandOutput(soxi + " -s " + path), std::to_string(frames) + "\n");
  EXPECT_EQ(testing::CommandOutput(soxi + " -r " + path), "48000\n");
  EXPECT_EQ(testing::CommandOutput(soxi + " -c " + path), "2\n");
  const std::string ffprobe = testing::RequireTool("ffprobe", "ffmpeg");
  if (ffprobe.empty()) return;
  const std::string probe = testing::CommandOutput(
      ffprobe + " -v error -show_entries stream=codec_name,sample_rate,channels,duration_ts -of default=nw=1 " + path);
  EXPECT_EQ(probe, "codec_name=pcm_s16le\nsample_rate=48000\nchannels=2\nduration_ts=" + std::to_string(frames) + "\n");
}

TEST_F(WavDump, AFileThatCannotTakeItsHeaderIsRefused) {
  EXPECT_FALSE(OpenWavDump((folder_ / "no" / "such" / "folder.wav").string()));
  EXPECT_FALSE(OpenWavDump("/dev/full"));
  EXPECT_FALSE(AudioActive());
}

// The header's sizes are 32-bit: the dump stops before its data would pass 0xFFFFFFFF - 36 bytes,
// says so once, and keeps a header that says what it holds.
TEST_F(WavDump, StopsBeforeItsSizesWouldOverflow) {
  const std::string path = (folder_ / "long.wav").string();
  ASSERT_TRUE(OpenWavDump(path));
  constexpr u64 kLimitFrames = (0xFFFFFFFFull - 36) / 4;  // 1,073,741,814
  testing::PretendWavFrames(kLimitFrames - 10);
  OutputCapture err;
  Produce(25);
  Produce(25);
  EXPECT_EQ(Audio().wav_frames, kLimitFrames);
  CloseAudio();
  const std::string text = err.Text();
  EXPECT_EQ(text, "[audio] WAV dump full: " + path + "\n");
  std::ifstream in(path, std::ios::binary);
  std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44u + 40u);  // the ten frames that fitted
  u32 riff, data;
  std::memcpy(&riff, &bytes[4], 4);
  std::memcpy(&data, &bytes[40], 4);
  EXPECT_EQ(data, kLimitFrames * 4);
  EXPECT_EQ(riff, 36 + kLimitFrames * 4);
  EXPECT_LE(36 + kLimitFrames * 4, 0xFFFFFFFFull);
}

}  // namespace
}  // namespace zo2zori
