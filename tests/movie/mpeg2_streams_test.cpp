// The decoder on real streams of ffmpeg's and mpeg2enc's encoders, against ffmpeg's decoding
// (-idct simple) and libmpeg2's (mpeg2dec): the same pictures in the same order and size, each
// within the accuracy two conforming inverse transforms reach (55 dB, |d| <= 8).
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"

namespace zo2zori::testing {
namespace {

struct RealStream {
  const char* name;
  const char* extension;
  u32 width;
  u32 height;
  double frame_rate;
};

void PrintTo(const RealStream& s, std::ostream* os) { *os << s.name; }

constexpr double kNtsc = 30000.0 / 1001.0;

const RealStream kStreams[] = {
    {"open_640x448", "m2v", 640, 448, 30},         {"closed_640x448", "m2v", 640, 448, 30},
    {"open_300x200", "m2v", 300, 200, 30},         {"closed_300x200", "m2v", 300, 200, 30},
    {"interlaced_top", "m2v", 640, 448, 30},       {"interlaced_bottom", "m2v", 640, 448, 30},
    {"alternate_scan", "m2v", 640, 448, 30},       {"non_linear", "m2v", 640, 448, 30},
    {"q1", "m2v", 640, 448, 30},                   {"q31", "m2v", 640, 448, 30},
    {"matrices", "m2v", 640, 448, 30},             {"dc8", "m2v", 640, 448, 30},
    {"dc9", "m2v", 640, 448, 30},                  {"dc10", "m2v", 640, 448, 30},
    {"dc11", "m2v", 640, 448, 30},                 {"rate_59_94", "m2v", 640, 448, 2 * kNtsc},
    {"rate_120", "m2v", 640, 448, 120},            {"tall_720x2896", "m2v", 720, 2896, 30},
    {"mpeg1_640x448", "m1v", 640, 448, 30},        {"mpeg1_300x200", "m1v", 300, 200, 30},
    {"mpeg1_q1", "m1v", 640, 448, 30},             {"dual_prime", "m2v", 640, 448, 30},
    {"interlaced_352x240", "m2v", 352, 240, 30},   {"interlaced_320x240", "m2v", 320, 240, 30},
    // open_640x448 from each encoder thread count (its pictures differ with the count).
    {"open_640x448_threads1", "m2v", 640, 448, 30},  {"open_640x448_threads2", "m2v", 640, 448, 30},
    {"open_640x448_threads8", "m2v", 640, 448, 30},  {"open_640x448_threads9", "m2v", 640, 448, 30},
    {"open_640x448_threads13", "m2v", 640, 448, 30}, {"open_640x448_threads15", "m2v", 640, 448, 30},
};

// Every picture against the reference: count, order (by content) and size, then the accuracy.
void ExpectMatches(const std::vector<Yuv420Frame>& frames, const std::vector<Planes>& reference,
                   const RealStream& s, const char* what, bool same_count) {
  if (same_count) {
    ASSERT_EQ(frames.size(), reference.size()) << what;
  } else {
    ASSERT_GE(frames.size(), reference.size()) << what;
  }
  ASSERT_FALSE(reference.empty());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(frames[i].width, s.width);
    ASSERT_EQ(frames[i].height, s.height);
    EXPECT_EQ(frames[i].frame_index, i);
    const Difference d = Compare(DisplayPlanes(frames[i]), reference[i]);
    EXPECT_GE(d.WorstPsnr(), 55.0) << what << " picture " << i << ": Y " << d.psnr[0] << " Cb " << d.psnr[1]
                                   << " Cr " << d.psnr[2] << " dB";
    EXPECT_LE(d.WorstAbs(), 8) << what << " picture " << i;
    if (d.WorstPsnr() < 55.0 || d.WorstAbs() > 8) return;
  }
}

class RealStreams : public ::testing::TestWithParam<RealStream> {};

TEST_P(RealStreams, DecodeAsFfmpegDoes) {
  const RealStream& s = GetParam();
  const std::string base = std::string("movie/") + s.name;
  const std::string stream = RequireFixture(base + "." + s.extension);
  const std::string yuv = RequireFixture(base + ".yuv");
  if (stream.empty() || yuv.empty()) return;
  const std::vector<Yuv420Frame> frames = DecodeAll(ReadBytes(stream));
  ExpectMatches(frames, ReadRawYuv(yuv, s.width, s.height), s, "ffmpeg", true);
  ASSERT_FALSE(frames.empty());
  EXPECT_DOUBLE_EQ(frames[0].frame_rate, s.frame_rate);
}

INSTANTIATE_TEST_SUITE_P(Mpeg2, RealStreams, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DualPrime, DecodesAsLibmpeg2Does) {
  const std::string stream = RequireFixture("movie/dual_prime.m2v");
  const std::string pgm = RequireFixture("movie/dual_prime.pgm");
  if (stream.empty() || pgm.empty()) return;
  const RealStream s = {"dual_prime", "m2v", 640, 448, 30};
  // mpeg2dec may hold back the last pictures of a stream: compare those it gives.
  ExpectMatches(DecodeAll(ReadBytes(stream)), ReadPgmPipe(pgm, 640, 448), s, "mpeg2dec", false);
}

}  // namespace
}  // namespace zo2zori::testing
