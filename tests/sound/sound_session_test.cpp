// The native sound drivers as the game reaches them and as they are heard: the RPC procedures of
// the sound driver on the real mixer (the host audio mixer, and the SPU2 model through the host
// sound library), the sound clock advanced natively, and the audio output's WAV dump measured. A
// disc stream in an ISO made by genisoimage is compared sample for sample with ffmpeg's own
// reading of it; a sequence's note onsets are timed; a whole session is heard on both backends.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/sound/ads.h"
#include "game/sound/iop_data.h"
#include "game/sound/mixer.h"
#include "game/sound/tq.h"
#include "host/base/reset.h"
#include "host/disc/disc.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "host/sound/audio.h"
#include "tests/fixtures/fixture.h"
#include "tests/sound/driver_requests.h"
#include "tests/support/adpcm_kit.h"
#include "tests/support/folders.h"
#include "tests/support/sequence_kit.h"
#include "tests/support/sound_bank_kit.h"

namespace zo2zori {
namespace {

namespace tq = kv2::sound::tq;
namespace ads = kv2::sound::ads;
namespace mixer = kv2::sound::mixer;
namespace bank = testing::bank;
namespace sequence = testing::sequence;
using Bytes = std::vector<u8>;
using testing::driver::Tq;

constexpr u32 kSine = 0x40000;     // IOP address of the sample data before its upload
constexpr u32 kBank = 0x50000;     // of the bank
constexpr u32 kSeq = 0x60000;      // of the sequence
constexpr u32 kSamples = 0x10000;  // the bank's sound-memory base

// A run of the native drivers into a WAV dump, registered as at start-up (the backend from
// KV2_SOUND_SPU2) and initialised by the driver's procedure 0x10.
class Session {
 public:
  Session() {
    folder_ = testing::FreshTestFolder("sound_session");
    wav_ = (folder_ / "out.wav").string();
    SetVirtualClock(true);
    iop::TheVm().NowUs();
    EXPECT_TRUE(OpenWavDump(wav_));
    iop::EnableSound();
    kv2::sound::RegisterNativeSound();
    EXPECT_EQ(Tq(0x10), static_cast<i32>(tq::TheDriver().se_buffer));
  }
  ~Session() { testing::RemoveTestFolder(folder_); }

  // The looping 1 kHz sine uploaded and its bank on port 0 (procedures 0x1000 and 0x1010).
  void SineBank() {
    bank::PutIop(kSine, testing::adpcm::LoopedSine(12000));
    EXPECT_EQ(Tq(0x1000, {0, kSine, kSamples, 12 * 16}), 0);
    bank::Write(kBank, bank::OneSample());
    EXPECT_EQ(Tq(0x1010, {0, kSamples, kBank, 0}), 0);
  }
  // MIDI bytes for a port through the input buffer (procedure 0x1080).
  void Midi(u32 port, const Bytes& bytes) {
    Bytes records(3 + bytes.size());
    records[0] = 0xFF;
    records[1] = static_cast<u8>(port);
    records[2] = static_cast<u8>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), records.begin() + 3);
    const u32 b = tq::TheDriver().se_buffer;
    kv2::sound::IopWrite32(b, static_cast<u32>(records.size()));
    bank::PutIop(b + 4, records);
    EXPECT_EQ(Tq(0x1080), 0);
  }
  // The sound clock to this many seconds, a millisecond at a time.
  void Until(double seconds) {
    const u64 until = static_cast<u64>(seconds * 1e6);
    while (now_ < until) {
      now_ = std::min<u64>(now_ + 1000, until);
      iop::AdvanceNative(now_);
    }
  }
  // One channel (0 left, 1 right) of the whole WAV dump.
  std::vector<i16> Channel(int channel) {
    if (!closed_) {
      CloseAudio();
      closed_ = true;
      bytes_ = testing::ReadFixture(wav_);
    }
    std::vector<i16> out;
    EXPECT_GE(bytes_.size(), 44u);
    for (size_t at = 44 + 2 * channel; at + 2 <= bytes_.size(); at += 4) {
      i16 v;
      std::memcpy(&v, bytes_.data() + at, 2);
      out.push_back(v);
    }
    return out;
  }

 private:
  std::filesystem::path folder_;
  std::string wav_;
  std::string bytes_;
  u64 now_ = 0;
  bool closed_ = false;
};

std::vector<double> Window(const std::vector<i16>& x, double from, double to) {
  std::vector<double> out;
  for (size_t i = static_cast<size_t>(from * 48000); i < static_cast<size_t>(to * 48000) && i < x.size(); ++i) {
    out.push_back(x[i]);
  }
  return out;
}
double Rms(const std::vector<double>& x) {
  double sum = 0;
  for (double v : x) sum += v * v;
  return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

TEST(SoundSelfCheck, KV2_SOUND_SELFCHECK_PrintsOkAndEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("KV2_SOUND_SELFCHECK", "1", 1);
        kv2::sound::RegisterNativeSound();
        std::exit(3);  // not reached
      },
      ::testing::ExitedWithCode(0), "\\[sound\\] self-check: ok\n");
}

TEST(SoundStream, TheDiscStreamIsHeardSampleForSampleAsFfmpegReadsIt) {
  const std::string iso = testing::RequireFixture("sound/stream.iso");
  const std::string ref_path = testing::RequireFixture("sound/stream_ref.raw");
  const std::string probe = testing::RequireFixture("sound/stream.probe");
  if (iso.empty() || ref_path.empty() || probe.empty()) return;
  // ffmpeg took the header as its own: 16-bit planar PCM, two channels, 48000 Hz.
  const std::string probed = testing::ReadFixture(probe);
  EXPECT_NE(probed.find("codec_name=pcm_s16le_planar"), std::string::npos) << probed;
  EXPECT_NE(probed.find("sample_rate=48000"), std::string::npos) << probed;
  EXPECT_NE(probed.find("channels=2"), std::string::npos) << probed;
  const std::string raw = testing::ReadFixture(ref_path);
  std::vector<i16> ref(raw.size() / 2);
  std::memcpy(ref.data(), raw.data(), ref.size() * 2);
  const size_t frames = ref.size() / 2;
  ASSERT_EQ(frames, 37u * 256u);

  Session s;
  ASSERT_TRUE(GuestDisc().Open(iso));
  Disc::File file{};
  ASSERT_TRUE(GuestDisc().Find("STREAM.ADS", &file));
  EXPECT_EQ(Tq(0x30, {0x3FFF}), 0);
  // A 16 KiB buffer: 2048 frames a half; the stream is four halves and 1280 frames.
  ASSERT_EQ(Tq(0x30C0, {1, file.first_sector, 0x4000}), 0);
  int polls = 0;
  while (Tq(0x30B0) == 0) ++polls;
  EXPECT_EQ(polls, 3);
  ASSERT_EQ(ads::State(1), ads::kReady);
  ASSERT_EQ(Tq(0x3020, {1, 0}), 0);
  s.Until(0.6);
  EXPECT_EQ(ads::State(1), ads::kStopped);
  const std::vector<i16> left = s.Channel(0), right = s.Channel(1);
  size_t first = 0;
  while (first < left.size() && left[first] == 0) ++first;
  ASSERT_LT(first + frames + 2 * 2048, left.size());
  // The stream volume 0x7FFF, then core 1's main volume 0x3FFF (a level of 0x7FFE).
  auto heard = [](i16 pcm) { return ((pcm * 0x7FFF >> 15) * 0x7FFE) >> 15; };
  size_t wrong = 0;
  for (size_t i = 0; i < frames; ++i) {
    if (left[first + i] != heard(ref[2 * i]) || right[first + i] != heard(ref[2 * i + 1])) {
      if (++wrong < 5) ADD_FAILURE() << "frame " << i << ": " << left[first + i] << " " << right[first + i];
    }
  }
  EXPECT_EQ(wrong, 0u);
  // Then silence to the end of the half, and nothing more: the stream stopped when playback entered
  // a half for the third time after the last chunk was read.
  for (size_t i = first + frames; i < left.size(); ++i) {
    if (left[i] != 0 || right[i] != 0) {
      ADD_FAILURE() << "sound after the stream's end at frame " << i - first;
      break;
    }
  }
  GuestDisc().Use({});
}

TEST(SoundSequence, NoteOnsFollowTheDriverTickOfMusicTime) {
  Session s;
  s.SineBank();
  // Division 480, the default tempo: a note every 480 ticks, each 240 long.
  Bytes e;
  sequence::At(e, 0, {0xC0, 0});
  for (int n = 0; n < 6; ++n) {
    sequence::At(e, n == 0 ? 0 : 240, {0x90, 60, 100});
    sequence::At(e, 240, {0x80, 60});
  }
  sequence::At(e, 0, {0xFF, 0x2F, 0x00});
  sequence::Write(kSeq, {{480, e}});
  ASSERT_EQ(Tq(0x2000, {0, kSeq}), 0);
  ASSERT_EQ(Tq(0x2030, {0, 0xFFFFFFFF}), 0);
  EXPECT_EQ(Tq(0x40), 0);  // the resume starts the ticker
  s.Until(3.4);
  EXPECT_EQ(tq::TheDriver().bgm_state[0] & 0xF, 1);
  const std::vector<i16> left = s.Channel(0);
  // An onset: the first sample of 50 or more after at least 5 ms below it (the dump's start counts
  // as quiet; the first note sounds from the first frame made, so its onset is not timed).
  std::vector<double> onsets;
  size_t quiet = 240;
  for (size_t i = 0; i < left.size(); ++i) {
    if (std::abs(left[i]) < 50) {
      ++quiet;
      continue;
    }
    if (quiet >= 240) onsets.push_back(static_cast<double>(i) / 48000);
    quiet = 0;
  }
  ASSERT_EQ(onsets.size(), 6u);
  // 480 ticks are 0.5 s of music; a driver tick is 4194671 ns of sound but 4167 us of music.
  const double expected = 0.5 * 4194.671 / 4167;
  for (size_t n = 2; n < onsets.size(); ++n) EXPECT_NEAR(onsets[n] - onsets[n - 1], expected, 0.001) << n;
}

struct Heard {
  double frequency = 0;
  double rms = 0;
};

Heard SessionTone() {
  Session s;
  s.SineBank();
  s.Midi(0, {0xC0, 0, 0x90, 60, 100});
  s.Until(2.0);
  const std::vector<i16> left = s.Channel(0);
  const std::vector<double> w = Window(left, 0.5, 1.9);
  return Heard{testing::adpcm::Frequency(w, 48000), Rms(w)};
}

TEST(SoundSession, ANoteThroughTheDriverSoundsTheSameOnBothBackends) {
  unsetenv("KV2_SOUND_SPU2");
  const Heard host = SessionTone();
  EXPECT_EQ(mixer::g_backend, mixer::kMixer);
  testing::ResetRuntime();
  setenv("KV2_SOUND_SPU2", "1", 1);
  const Heard spu2 = SessionTone();
  EXPECT_EQ(mixer::g_backend, mixer::kSpu2);
  unsetenv("KV2_SOUND_SPU2");
  // The sample plays at its own rate at its root: 48 samples a cycle.
  EXPECT_NEAR(host.frequency, 1000.0, 1.0);
  EXPECT_NEAR(spu2.frequency, host.frequency, 1.0);
  EXPECT_GT(host.rms, 500.0);
  EXPECT_NEAR(20 * std::log10(spu2.rms / host.rms), 0.0, 1.0) << host.rms << " " << spu2.rms;
}

}  // namespace
}  // namespace zo2zori
