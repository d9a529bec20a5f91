// The test music player and its MP3 frames on files ffmpeg makes at test time (libmp3lame, sine
// tones, mono and stereo, 44.1 and 48 kHz, with and without an ID3v2 tag): the decode against
// ffmpeg's own mp3 decoder, the track's length, the resampling step and the tone's frequency
// after it, the fade-in, saturation, the frame loop's clock, and bad and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/sound/audio.h"
#include "host/sound/mp3_frames.h"
#include "host/sound/music.h"
#include "tests/fixtures/fixture.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using testing::CommandOutput;
using testing::OutputCapture;

struct Tone {
  const char* name;
  int rate;
  int channels;
  bool id3;
};
constexpr Tone kTones[] = {
    {"mono44", 44100, 1, false},
    {"stereo48", 48000, 2, false},
    {"stereo44_id3", 44100, 2, true},
    {"mono48_id3", 48000, 1, true},
};

class Music : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ffmpeg_ = new std::string(testing::RequireTool("ffmpeg", "ffmpeg"));
    folder_ = new fs::path(testing::FreshTestFolder("music"));
    if (ffmpeg_->empty()) return;
    // Each as a steady tone and as a sweep (which lines up with one lag only).
    for (const Tone& t : kTones) {
      const std::string rate = std::to_string(t.rate);
      for (const std::string& source : {"sine=f=1000:r=" + rate + ":d=1",
                                        "aevalsrc=0.25*sin(2*PI*(100*t+3000*t*t)):s=" + rate + ":d=1"}) {
        int status = 0;
        const std::string out = CommandOutput(
            *ffmpeg_ + " -v error -y -f lavfi -i '" + source + "' -ac " + std::to_string(t.channels) +
                " -c:a libmp3lame -b:a 128k -write_xing 0 -threads 1 " +
                (t.id3 ? "-id3v2_version 3 -metadata title=tone " : "-id3v2_version 0 ") +
                Path(std::string(source[0] == 's' ? "" : "sweep_") + t.name) + " 2>&1",
            &status);
        ASSERT_EQ(status, 0) << out;
      }
    }
  }
  static void TearDownTestSuite() {
    testing::RemoveTestFolder(*folder_);
    delete folder_;
    delete ffmpeg_;
  }
  void SetUp() override {
    if (ffmpeg_->empty()) GTEST_SKIP();
  }
  static std::string Path(const std::string& name) { return (*folder_ / (name + ".mp3")).string(); }
  static std::vector<u8> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& path, const std::vector<u8>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // ffmpeg's decode, interleaved as the file's channels.
  static std::vector<int16_t> Ffmpeg(const std::string& path) {
    const std::string raw = (*folder_ / "ffmpeg.raw").string();
    int status = 0;
    const std::string out = CommandOutput(
        *ffmpeg_ + " -v error -y -threads 1 -i " + path + " -f s16le -acodec pcm_s16le " + raw + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    const std::vector<u8> b = Bytes(raw);
    std::vector<int16_t> s(b.size() / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    return s;
  }
  // The whole file through the frame decoder, from its first frame on.
  static std::vector<int16_t> Adapter(const std::string& path, int* channels) {
    const std::vector<u8> b = Bytes(path);
    Mp3Frames frames;
    std::vector<int16_t> pcm(kMp3MaxSamples * 2), all;
    Mp3FrameInfo info;
    for (size_t pos = 0; pos < b.size();) {
      const int samples = frames.Decode(b.data() + pos, b.size() - pos, pcm.data(), &info);
      if (info.frame_bytes < 1) break;
      pos += info.frame_bytes;
      if (samples > 0) *channels = info.channels;
      all.insert(all.end(), pcm.begin(), pcm.begin() + samples * info.channels);
    }
    return all;
  }
  static std::string* ffmpeg_;
  static fs::path* folder_;
};
std::string* Music::ffmpeg_ = nullptr;
fs::path* Music::folder_ = nullptr;

// Zero crossings upward of one channel: the tone's frequency over a stretch of frames.
double Frequency(const std::vector<int16_t>& frames, size_t first, size_t count, int rate) {
  int crossings = 0;
  size_t first_cross = 0, last_cross = 0;
  for (size_t i = first + 1; i < first + count; ++i) {
    if (frames[2 * (i - 1)] < 0 && frames[2 * i] >= 0) {
      if (crossings == 0) first_cross = i;
      last_cross = i;
      ++crossings;
    }
  }
  return crossings < 2 ? 0 : (crossings - 1) * static_cast<double>(rate) / (last_cross - first_cross);
}

TEST_F(Music, FramesMatchFfmpegsDecoderAndTheLengthItsSampleCount) {
  for (const Tone& t : kTones) {
    SCOPED_TRACE(t.name);
    const std::string sweep = Path(std::string("sweep_") + t.name);
    const std::vector<int16_t> ref = Ffmpeg(sweep);
    int channels = 0;
    const std::vector<int16_t> ours = Adapter(sweep, &channels);
    ASSERT_EQ(channels, t.channels);
    ASSERT_GT(ref.size(), 40000u * t.channels);
    // Align by cross-correlation over a few frames' worth of lag.
    const long n = static_cast<long>(std::min(ref.size(), ours.size())) / channels;
    long best_lag = 0;
    double best = -1e300;
    for (long lag = -2400; lag <= 2400; ++lag) {
      double sum = 0;
      for (long i = 4000; i < n - 4000; i += 7) sum += double(ref[(i + lag) * channels]) * ours[i * channels];
      if (sum > best) best = sum, best_lag = lag;
    }
    int largest = 0;
    double squares = 0;
    long compared = 0;
    for (long i = std::max(0L, -best_lag); i < n && i + best_lag < n; ++i) {
      for (int c = 0; c < channels; ++c) {
        const int d = std::abs(int(ref[(i + best_lag) * channels + c]) - ours[i * channels + c]);
        largest = std::max(largest, d);
        squares += double(d) * d;
        ++compared;
      }
    }
    EXPECT_EQ(best_lag, 0);
    EXPECT_LE(largest, 2);
    EXPECT_LT(std::sqrt(squares / compared), 0.5);
    ASSERT_TRUE(MusicPlay(sweep, 0.0, false));
    const testing::MusicState m = testing::Music();
    EXPECT_EQ(m.track_len, static_cast<double>(ref.size() / t.channels));
    EXPECT_EQ(m.song_rate, t.rate);
    EXPECT_EQ(m.song_channels, t.channels);
  }
}

// 44.1 kHz steps 0.91875 source frames per output frame and keeps the tone at 1000 Hz in the
// 48 kHz output; 48 kHz steps one; a mono track sounds the same on both channels; the first 480
// frames fade in from silence.
TEST_F(Music, ResamplesToTheOutputRateAndFadesIn) {
  for (const Tone& t : kTones) {
    SCOPED_TRACE(t.name);
    ASSERT_TRUE(MusicPlay(Path(t.name), 0.0, false));
    std::vector<int16_t> out(2 * 24000, 0);
    MusicMix(out.data(), 240);
    EXPECT_NEAR(testing::Music().gain_now, 0.5f, 1e-5);
    MusicMix(out.data() + 480, 24000 - 240);
    EXPECT_EQ(testing::Music().gain_now, 1.0f);
    EXPECT_NEAR(testing::Music().play_pos, 24000 * (t.rate / 48000.0), 1e-6);
    EXPECT_NEAR(Frequency(out, 4000, 19000, 48000), 1000.0, 1.0);
    // The faded start stays well below the tone's level (2750 stereo, 3890 mono in ffmpeg's decode).
    int early = 0, later = 0;
    for (int i = 0; i < 48; ++i) early = std::max(early, std::abs(int(out[2 * i])));
    for (int i = 4000; i < 8000; ++i) later = std::max(later, std::abs(int(out[2 * i])));
    EXPECT_LT(early, later / 8);
    EXPECT_GT(later, 2600);
    if (t.channels == 1) {
      for (int i = 0; i < 24000; ++i) ASSERT_EQ(out[2 * i], out[2 * i + 1]) << i;
    }
  }
  ASSERT_TRUE(MusicPlay(Path("mono44"), 0.0, false));
  std::vector<int16_t> one(2 * 1000, 0);
  MusicMix(one.data(), 1000);
  EXPECT_NEAR(testing::Music().play_pos, 918.75, 1e-9);
}

TEST_F(Music, AddsToTheGamesSoundAndSaturates) {
  ASSERT_TRUE(MusicPlay(Path("stereo48"), 0.0, false));
  std::vector<int16_t> out(2 * 4800);
  for (size_t i = 0; i < out.size(); i += 2) out[i] = 32000, out[i + 1] = -32000;
  MusicMix(out.data(), 4800);
  int at_top = 0, at_bottom = 0;
  for (size_t i = 960; i < out.size(); i += 2) {
    ASSERT_GE(out[i], 32000 - 2800) << i;  // never wrapped to a negative value
    ASSERT_LE(out[i + 1], -32000 + 2800) << i;
    at_top += out[i] == 32767;
    at_bottom += out[i + 1] == -32768;
  }
  EXPECT_GT(at_top, 100);
  EXPECT_GT(at_bottom, 100);
}

// A track runs to the end of its data and then leaves the game's frames alone; without an audio
// output the frame loop keeps its time, one 59.94 Hz frame per call.
TEST_F(Music, EndsAtTheEndOfItsDataOrOfItsLength) {
  ASSERT_TRUE(MusicPlay(Path("stereo48"), 0.0, false));
  const double length = testing::Music().track_len;
  std::vector<int16_t> out(2 * 60000, 0);
  MusicMix(out.data(), 60000);
  EXPECT_FALSE(MusicMixing());
  EXPECT_TRUE(testing::Music().finished);
  EXPECT_EQ(out[2 * 59999], 0);
  EXPECT_NE(out[2 * 40000], 0);

  ASSERT_FALSE(AudioActive());
  ASSERT_TRUE(MusicPlay(Path("stereo48"), 0.0, false));
  const int blanks = static_cast<int>(std::ceil(length / (48000 / 59.94)));
  for (int i = 1; i < blanks; ++i) MusicBlank();
  EXPECT_TRUE(MusicMixing());
  EXPECT_NEAR(testing::Music().play_pos, (blanks - 1) * 48000 / 59.94, 1e-6);
  MusicBlank();
  EXPECT_FALSE(MusicMixing());
}

// A start position skips whole frames up to it; a track on hold mixes nothing.
TEST_F(Music, StartsPartWayAndHolds) {
  ASSERT_TRUE(MusicPlay(Path("stereo48"), 0.5, true));
  EXPECT_EQ(testing::Music().play_pos, 1152.0 * std::floor(24000 / 1152.0));
  std::vector<int16_t> out(2 * 1000, 0);
  MusicMix(out.data(), 1000);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
}

TEST_F(Music, BadFilesMixNothingAndSaySo) {
  const std::string empty = (*folder_ / "empty.mp3").string(), noise = (*folder_ / "noise.mp3").string(),
                    big_tag = (*folder_ / "big_tag.mp3").string();
  Write(empty, {});
  std::vector<u8> junk(5000);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<u8>((i * 7919) >> 3);
  Write(noise, junk);
  std::vector<u8> tagged = Bytes(Path("stereo48"));
  const std::vector<u8> tag = {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F};
  tagged.insert(tagged.begin(), tag.begin(), tag.end());
  Write(big_tag, tagged);
  for (const std::string& path : {(*folder_ / "missing.mp3").string(), empty, noise, big_tag}) {
    SCOPED_TRACE(path);
    OutputCapture err;
    EXPECT_FALSE(MusicPlay(path, 0.0, false));
    EXPECT_EQ(err.Text(), "[music] " + path + ": no MP3 frames to play\n");
    EXPECT_FALSE(MusicMixing());
    std::vector<int16_t> out(200, 7);
    MusicMix(out.data(), 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 7; }));
  }
}

// Half a file followed by zeros: the track ends where the good data ends.
TEST_F(Music, CorruptDataPartWayEndsTheTrackThere) {
  std::vector<u8> b = Bytes(Path("stereo48"));
  const size_t half = b.size() / 2;
  std::fill(b.begin() + half, b.end(), 0);
  const std::string path = (*folder_ / "half.mp3").string();
  Write(path, b);
  ASSERT_TRUE(MusicPlay(path, 0.0, false));
  const double length = testing::Music().track_len;
  EXPECT_GT(length, 18000);
  EXPECT_LT(length, 30000);
  std::vector<int16_t> out(2 * 48000, 0);
  MusicMix(out.data(), 48000);
  EXPECT_FALSE(MusicMixing());
  EXPECT_LE(testing::Music().play_pos, length);
  EXPECT_GE(testing::Music().play_pos, length - 2 * 1152);
}

}  // namespace
}  // namespace zo2zori
