// The IPU model driven as the guest MPEG library's intra path drives it, over intra-only streams
// of ffmpeg's encoders: BDEC's samples against ffmpeg's own decoding (-idct simple), CSC of the
// same macroblocks against the conversion rule written out here, and the stream fed one
// quadword at a time through the FIFO register against one DMA chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/movie/ipu.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/ipu_driver.h"
#include "tests/movie/ipu_test_kit.h"

namespace zo2zori::testing {
namespace {

struct IntraStream {
  const char* name;
  const char* extension;
  u32 width;
  u32 height;
};

void PrintTo(const IntraStream& s, std::ostream* os) { *os << s.name; }

const IntraStream kStreams[] = {
    {"ipu_m2v_640x448", "m2v", 640, 448},    {"ipu_m2v_300x200", "m2v", 300, 200},
    {"ipu_m1v_640x448", "m1v", 640, 448},    {"ipu_m1v_300x200", "m1v", 300, 200},
    {"ipu_m1v_q1", "m1v", 640, 448},         {"ipu_m2v_q1", "m2v", 640, 448},
    {"ipu_field_dct", "m2v", 640, 448},      {"ipu_b15_non_linear", "m2v", 640, 448},
    {"ipu_dc10", "m2v", 640, 448},           {"ipu_matrix", "m2v", 640, 448},
    {"ipu_alternate_flat", "m2v", 640, 448},
};

void ExpectCscByTheRule(IpuDriver& driver, const std::vector<u8>& input, u32 th0, u32 th1, bool rgb16, bool dither) {
  IpuPut(0x10002000, 0x90000000u | th1 << 16 | th0);  // SETTH
  const std::vector<u8> got = driver.Csc(input, rgb16, dither);
  const std::size_t per = rgb16 ? 512 : 1024;
  ASSERT_EQ(got.size(), input.size() / 384 * per);
  for (std::size_t mb = 0; mb < input.size() / 384; ++mb) {
    const std::vector<u8> want = ConvertByTheRule(input.data() + 384 * mb, th0, th1, rgb16, dither);
    ASSERT_EQ(0, std::memcmp(want.data(), got.data() + per * mb, per))
        << "macroblock " << mb << (rgb16 ? " RGB16" : " RGB32") << (dither ? " dithered" : "");
  }
}

class IpuIntraStreams : public ::testing::TestWithParam<IntraStream> {};

TEST_P(IpuIntraStreams, BdecIsWithinTwoOfFfmpegAndCscFollowsTheRule) {
  const IntraStream& s = GetParam();
  const std::string stream_path = RequireFixture(std::string("movie/") + s.name + "." + s.extension);
  if (stream_path.empty()) return;
  const std::string yuv_path = RequireFixture(std::string("movie/") + s.name + ".yuv");
  if (yuv_path.empty()) return;
  InstallIpu();
  IpuDriver driver(IpuDriver::Feed::kDma);
  const std::vector<IpuDriver::Picture> pictures = driver.Decode(ReadBytes(stream_path));
  const std::vector<Planes> reference = ReadRawYuv(yuv_path, s.width, s.height);
  ASSERT_EQ(pictures.size(), reference.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Difference d = Compare(PicturePlanes(pictures[i]), reference[i]);
    EXPECT_LE(d.WorstAbs(), 2) << "picture " << i;
    EXPECT_GE(d.WorstPsnr(), 60.0) << "picture " << i << ": Y " << d.psnr[0] << " Cb " << d.psnr[1] << " Cr "
                                   << d.psnr[2] << " dB";
  }
  const std::vector<u8> input = CscInput(pictures[0]);
  ExpectCscByTheRule(driver, input, 0, 0, false, false);
  ExpectCscByTheRule(driver, input, 0x20, 0x60, false, false);
  ExpectCscByTheRule(driver, input, 0x20, 0x60, true, true);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IpuIntraStreams, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// The rollback property: a command that runs out of data waits and resumes exactly, so one
// quadword at a time through the FIFO registers gives what one DMA burst gives, command by command.
TEST(IpuFeeding, OneQuadwordAtATimeThroughTheFifoGivesTheDmaResults) {
  for (const char* name : {"movie/ipu_m2v_300x200.m2v", "movie/ipu_m1v_300x200.m1v", "movie/ipu_field_dct.m2v"}) {
    SCOPED_TRACE(name);
    const std::string path = RequireFixture(name);
    if (path.empty()) return;
    const std::vector<u8> stream = ReadBytes(path);
    InstallIpu();
    IpuDriver dma(IpuDriver::Feed::kDma);
    const std::vector<IpuDriver::Picture> by_dma = dma.Decode(stream);
    const std::vector<u8> csc_input = CscInput(by_dma[0]);
    const std::vector<u8> csc_dma = dma.Csc(csc_input, true, true);
    IpuDriver fifo(IpuDriver::Feed::kFifo);
    const std::vector<IpuDriver::Picture> by_fifo = fifo.Decode(stream);
    const std::vector<u8> csc_fifo = fifo.Csc(csc_input, true, true);
    ASSERT_EQ(by_dma.size(), by_fifo.size());
    for (std::size_t i = 0; i < by_dma.size(); ++i) EXPECT_EQ(by_dma[i].samples, by_fifo[i].samples) << "picture " << i;
    EXPECT_EQ(dma.results(), fifo.results());
    EXPECT_EQ(dma.commands(), fifo.commands());
    EXPECT_EQ(csc_dma, csc_fifo);
  }
}

}  // namespace
}  // namespace zo2zori::testing
