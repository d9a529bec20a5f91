// The decoder on the structure streams of the test-side bit writer (field pictures in both
// orders, every prediction kind, skips, concealment vectors, full-pel vectors, quantiser code 0,
// D pictures, odd and tall heights): bit-exact to ffmpeg and to libmpeg2, and the streams of
// every coefficient code within the accuracy of two conforming inverse transforms.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"

namespace zo2zori::testing {
namespace {

struct StructureStream {
  const char* file;
  u32 width;
  u32 height;
  u32 pictures;
  bool ffmpeg;     // ffmpeg is a reference (it does not decode D pictures)
  bool bit_exact;  // every conforming decoder gives the same samples
};

void PrintTo(const StructureStream& s, std::ostream* os) { *os << s.file; }

const StructureStream kStreams[] = {
    {"fields_top.m2v", 128, 128, 4, true, true},
    {"fields_bottom.m2v", 128, 128, 4, true, true},
    {"fields_odd_height.m2v", 64, 208, 4, true, true},
    {"frames.m2v", 128, 128, 5, true, true},
    {"concealment.m2v", 128, 128, 3, true, true},
    // ffmpeg's skipped B macroblocks take an MPEG-1 full-pel vector as a half-pel one; libmpeg2
    // (and the standard) scale it as the vector it repeats.
    {"full_pel.m1v", 128, 128, 4, false, true},
    {"tall.m2v", 48, 2896, 2, true, true},
    // ffmpeg takes quantiser_scale_code 0 (which valid streams never use) as damage and conceals.
    {"quantiser_zero.m2v", 128, 128, 1, false, true},
    {"d_pictures.m1v", 128, 128, 3, false, true},
    {"coefficients.m2v", 176, 64, 3, true, false},
    {"coefficients.m1v", 176, 64, 2, true, false},
};

std::string Base(const StructureStream& s) {
  std::string name = s.file;
  name[name.find('.')] = '_';
  return "movie/structure/" + name;
}

void ExpectSame(const std::vector<Yuv420Frame>& frames, const std::vector<Planes>& reference,
                const StructureStream& s, const char* what) {
  ASSERT_LE(reference.size(), frames.size()) << what;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const Difference d = Compare(DisplayPlanes(frames[i]), reference[i]);
    if (s.bit_exact) {
      EXPECT_TRUE(d.Equal()) << what << " picture " << i << ": max |d| Y " << d.max_abs[0] << " Cb "
                             << d.max_abs[1] << " Cr " << d.max_abs[2];
    } else {
      EXPECT_GE(d.WorstPsnr(), 55.0) << what << " picture " << i;
      EXPECT_LE(d.WorstAbs(), 3) << what << " picture " << i;
    }
  }
}

class StructureStreams : public ::testing::TestWithParam<StructureStream> {};

TEST_P(StructureStreams, DecodeAsFfmpegAndLibmpeg2Do) {
  const StructureStream& s = GetParam();
  const std::string stream = RequireFixture(std::string("movie/structure/") + s.file);
  const std::string yuv = RequireFixture(Base(s) + ".yuv");
  const std::string pgm = RequireFixture(Base(s) + ".pgm");
  if (stream.empty() || yuv.empty() || pgm.empty()) return;
  const std::vector<Yuv420Frame> frames = DecodeAll(ReadBytes(stream));
  ASSERT_EQ(frames.size(), s.pictures);
  for (const Yuv420Frame& f : frames) {
    ASSERT_EQ(f.width, s.width);
    ASSERT_EQ(f.height, s.height);
  }
  if (s.ffmpeg) {
    const std::vector<Planes> reference = ReadRawYuv(yuv, s.width, s.height);
    ASSERT_EQ(reference.size(), s.pictures);
    ExpectSame(frames, reference, s, "ffmpeg");
  }
  const std::vector<Planes> libmpeg2 = ReadPgmPipe(pgm, s.width, s.height);
  ASSERT_FALSE(libmpeg2.empty());
  ExpectSame(frames, libmpeg2, s, "mpeg2dec");
}

INSTANTIATE_TEST_SUITE_P(Mpeg2, StructureStreams, ::testing::ValuesIn(kStreams), [](const auto& info) {
  std::string name = info.param.file;
  name[name.find('.')] = '_';
  return name;
});

}  // namespace
}  // namespace zo2zori::testing
