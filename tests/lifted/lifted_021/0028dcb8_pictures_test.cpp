// The movie library end to end on the runtime's IPU and DMA models: a short MPEG-2 stream made
// by ffmpeg (MPEG-2 and MPEG-1; I, P and B frame pictures, field prediction among them) fed through the library's own
// IPU_TO chain, each picture read and decoded by the translated stages (header, slices, the macroblock pipeline with
// its SPR_TO reference fetch and block routines), and the reconstructed picture in the library's frame buffer compared
// with the runtime's own MPEG-2 decoder's picture; and the sceMpegGetPictureRAW8 requests through the picture loop,
// each delivering the next picture in display order into the caller's buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "host/movie/mpeg2_decoder.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;

constexpr u32 kSelectStage = 0x0028F3B8, kGetPictureRaw8 = 0x0028ED90;
constexpr u32 kOut = 0x00E00000;  // the caller's output buffer

std::vector<u8> MakeStream(const std::string& path, const std::string& options) {
  const std::string ffmpeg = RequireTool("ffmpeg", "ffmpeg");
  if (ffmpeg.empty()) return {};
  // One encoder thread: the streams are the same whatever the machine.
  const std::string command = ffmpeg + " -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=25 -threads 1 -q:v 4 " +
                              options + " -f rawvideo " + path;
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command;
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every translated row of the library over the runtime's IPU and DMA models, the game data it
// reads laid here, a decoder made by sceMpegCreate and the stream sent into the IPU by the
// library's own input routine.
struct Library {
  GuestTable table;
  StandIns stand_ins;
  u32 state = 0;
  explicit Library(const std::vector<u8>& bytes) {
    LayDistinctCode();
    const FunctionEntry* rows = GameRows();
    for (u64 i = 0; i < GameRowCount(); ++i) {
      if (rows[i].address >= 0x0028DCB8 && rows[i].address < 0x002959B8 && rows[i].function != nullptr) {
        AddGameRow(table, rows[i].address);
      }
    }
    table.Register();
    stand_ins.Add(game::kPrintf, StandIns::Returns(0));
    stand_ins.Add(game::kSprintf, StandIns::Returns(0));
    InstallDevices();
    LayDecodeData();  // the game data the library reads
    Context create = NewGuestContext();
    SetArgs(create, {kRecord, 0x00A00000, 0x00200000});
    u64 created = 0;
    EXPECT_EQ(Outcome([&] { created = CallGuest(create, game::kMpegCreate, Returns::kWord).v0; }), "returned");
    EXPECT_NE(created, 0u);
    state = Get32(kRecord + 0x40);
    Put32(state + 0xB0, 0);
    Put32(state + 0xD8, 0x20000000 | kOut);
    Put32(state + 0xE4, 1120);
    constexpr u32 kData = 0x00900000;
    PutBytes(kData, bytes);
    Context input = NewGuestContext();
    SetArgs(input, {kRecord, kData, bytes.size()});
    EXPECT_EQ(Outcome([&] { CallGuest(input, kInput, Returns::kWord); }), "returned");
  }
};

// The largest difference between the picture's macroblocks (column c, row r at base +
// (c rows + r) 384, Y then Cb then Cr) and the runtime decoder's picture, over its 4 x 3
// macroblocks shown.
int Worst(u32 base, u32 rows, const Yuv420Frame& f) {
  int worst = 0;
  for (u32 c = 0; c < 4; ++c) {
    for (u32 r = 0; r < 3; ++r) {
      const u32 mb = base + (c * rows + r) * 384;
      for (u32 i = 0; i < 256; ++i) {
        worst = std::max(worst, std::abs(Get8(mb + i) - int{f.y[(16 * r + i / 16) * f.y_stride + 16 * c + i % 16]}));
      }
      for (u32 i = 0; i < 64; ++i) {
        const u32 at = (8 * r + i / 8) * f.c_stride + 8 * c + i % 8;
        worst = std::max(worst, std::abs(Get8(mb + 256 + i) - int{f.cb[at]}));
        worst = std::max(worst, std::abs(Get8(mb + 320 + i) - int{f.cr[at]}));
      }
    }
  }
  return worst;
}

struct StreamCase {
  const char* what;
  std::string options;
  u32 pictures;                // in the stream
  std::vector<u32> types;      // of the pictures decoded, in coding order
};

void DecodeAndCompare(const StreamCase& k) {
  const std::vector<u8> bytes = MakeStream(::testing::TempDir() + "e2e.m2v", k.options);
  ASSERT_FALSE(bytes.empty());
  // The runtime's decoder's pictures, in display order.
  Mpeg2Decoder decoder;
  decoder.Feed(bytes.data(), bytes.size(), 0, false);
  std::vector<Yuv420Frame> expect;
  Yuv420Frame frame;
  while (decoder.Flush(&frame)) expect.push_back(frame);
  ASSERT_EQ(expect.size(), k.pictures);

  Library library(bytes);
  const u32 state = library.state;
  (void)state;
  // The last picture's final slice ends at the sequence end code, past which the IPU waits for
  // more input than the stream holds; the pictures before it are compared.
  for (u32 n = 0; n < k.types.size(); ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000).Limit(200000);
    u64 type = 0;
    ASSERT_EQ(Outcome([&] { type = CallGuest(ctx, kNextPicture, Returns::kWord).v0; }), "returned");
    ASSERT_EQ(type, k.types[n]);
    const u32 shown = Get32(game::kTemporalReference);  // temporal_reference: the picture's place in display order
    SetArgs(ctx, {kRecord, 0, ~0ull});
    ASSERT_EQ(Outcome([&] { CallGuest(ctx, kSelectStage, Returns::kWord); }), "returned")
        << "stopped at " << (heads.Heads().empty() ? 0 : heads.Heads().back());
    // The picture just decoded: macroblock (c, r) of the frame view at base + (c R + r) 384.
    const u32 view = Get32(game::kFrameOutput);
    const u32 base = Get32(view + 0x00) & 0x0FFFFFFF, rows_per_column = Get32(view + 0x10);
    const u32 width = Get32(game::kMbWidth), height = Get32(game::kMbHeight);
    ASSERT_EQ(width, 4u);
    ASSERT_GE(height, 3u) << "an interlaced sequence rounds to whole macroblock pairs";
    ASSERT_LT(shown, expect.size());
    const Yuv420Frame& f = expect[shown];
    int worst = 0;
    for (u32 c = 0; c < width; ++c) {
      for (u32 r = 0; r < 3; ++r) {  // the 48 rows shown
        const u32 mb = base + (c * rows_per_column + r) * 384;
        for (u32 i = 0; i < 256; ++i) {
          const int want = f.y[(16 * r + i / 16) * f.y_stride + 16 * c + i % 16];
          worst = std::max(worst, std::abs(Get8(mb + i) - want));
        }
        for (u32 i = 0; i < 64; ++i) {
          const u32 at = (8 * r + i / 8) * f.c_stride + 8 * c + i % 8;
          worst = std::max(worst, std::abs(Get8(mb + 256 + i) - int{f.cb[at]}));
          worst = std::max(worst, std::abs(Get8(mb + 320 + i) - int{f.cr[at]}));
        }
      }
    }
    // The IPU model and the host decoder round their inverse DCTs apart by at most a sample step
    // or two; a fault of the prediction or reconstruction shows far more.
    EXPECT_LE(worst, 2) << "largest sample difference from the runtime's decoder";
  }
}

TEST(PicturesEndToEnd, StreamsThroughTheIpuModelMatchTheRuntimesDecoder) {
  // clang-format off
  const StreamCase cases[] = {
      {"MPEG-2, I and P pictures", "-c:v mpeg2video -frames:v 4 -bf 0 -g 4", 4, {1, 2, 2}},
      {"MPEG-2, B pictures, field prediction and field DCT in frame pictures",
       "-c:v mpeg2video -frames:v 7 -bf 2 -g 7 -flags +ilme+ildct -top 1", 7, {1, 2, 3, 3, 2, 3}},
      {"MPEG-1, I, P and B pictures", "-c:v mpeg1video -frames:v 7 -bf 2 -g 7", 7, {1, 2, 3, 3, 2, 3}},
  };
  // clang-format on
  for (const StreamCase& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    DecodeAndCompare(k);
  }
}

TEST(PicturesEndToEnd, EachRaw8RequestDeliversTheNextPictureInDisplayOrder) {
  // I0 P3 B1 B2 P6 B4 B5 in coding order. The decode of the last picture waits at its final
  // slice for input that only a type-1 callback would bring, so the first five requests are
  // compared.
  const std::vector<u8> bytes =
      MakeStream(::testing::TempDir() + "e2e_raw8.m2v", "-c:v mpeg2video -frames:v 7 -bf 2 -g 7");
  ASSERT_FALSE(bytes.empty());
  Mpeg2Decoder decoder;
  decoder.Feed(bytes.data(), bytes.size(), 0, false);
  std::vector<Yuv420Frame> expect;
  Yuv420Frame frame;
  while (decoder.Flush(&frame)) expect.push_back(frame);
  ASSERT_EQ(expect.size(), 7u);
  Library library(bytes);
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE("request " + std::to_string(n));
    for (u32 i = 0; i < 12 * 384 + 64; ++i) Put8(kOut + i, 0xCD);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1000).Limit(400000);
    SetArgs(ctx, {kRecord, kOut, 1120});
    u64 v0 = 0;
    ASSERT_EQ(Outcome([&] { v0 = CallGuest(ctx, kGetPictureRaw8, Returns::kWord).v0; }), "returned")
        << "stopped at " << (heads.Heads().empty() ? 0 : heads.Heads().back());
    ASSERT_EQ(v0, 1u);
    EXPECT_LE(Worst(kOut, 3, expect[n]), 2) << "the linear buffer holds the picture's columns one after another";
    EXPECT_EQ(Get8(kOut + 12 * 384), 0xCD) << "nothing past the picture";
  }
}

}  // namespace
}  // namespace zo2zori::testing
