// The movie player's playback over the real guest MPEG library and the runtime's IPU model
// (generated/guest/lifted_018/00269478.cpp with generated/guest/lifted_021): a short MPEG-2
// stream of I, P and B pictures made by ffmpeg at test time, multiplexed with a sound stream
// into a program stream, plays on the player's three threads under the scheduler in virtual
// time. The library's own demultiplexer hands the packets to the player's stream callbacks, its
// picture decode reads the stream from the IPU model, which channel 4 feeds along the video input
// ring's tags, and its colour conversion's pictures come back on channel 3; the field chains
// upload each picture into the software GS. Every picture that reaches the GS is compared with
// ffmpeg's own decode of the stream, turned into RGB by the IPU's colour conversion rule. The
// file I/O client, the IOP heap, the sound remote, the pad poll and the prints are recording
// stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "tests/lifted/lifted_018/movie_player_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/movie/ipu_test_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using sdk::GuestCall;

using namespace player;  // the entry and the stand-ins' routines
constexpr u32 kQueueCount = 0x004288DC;
constexpr u32 kWork = 0x01000000, kElements = kWork + 0x704840, kElementBytes = 0x85740;
constexpr u32 kIop = 0x00120000;
constexpr u32 kWidth = 640, kHeight = 448, kFrames = 8;

// The stream and ffmpeg's decode of it (-idct simple, yuv420p, display order). ffmpeg's MPEG-2
// encoder searches motion and controls its rate per thread, so each encoder thread count makes a
// stream of its own (other motion vectors, other skipped macroblocks); the decode is always made
// with one thread.
struct Stream {
  std::vector<u8> video;
  std::vector<std::vector<u8>> frames;
};

std::vector<u8> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

Stream MakeStream(int threads) {
  Stream s;
  const std::string ffmpeg = RequireTool("ffmpeg", "ffmpeg");
  if (ffmpeg.empty()) return s;
  const std::string name = ::testing::TempDir() + "ipuchain_" + std::to_string(threads);
  const std::string m2v = name + ".m2v", yuv = name + ".yuv";
  const std::string make = ffmpeg + " -loglevel error -y -f lavfi -i testsrc=size=640x448:rate=25 -frames:v " +
                           std::to_string(kFrames) + " -c:v mpeg2video -threads " + std::to_string(threads) +
                           " -q:v 4 -bf 2 -g 15 -f rawvideo " + m2v;
  const std::string decode = ffmpeg + " -loglevel error -y -threads 1 -idct simple -i " + m2v +
                             " -fps_mode passthrough -f rawvideo -pix_fmt yuv420p " + yuv;
  if (std::system(make.c_str()) != 0 || std::system(decode.c_str()) != 0) {
    ADD_FAILURE() << make << " / " << decode;
    return s;
  }
  s.video = ReadFile(m2v);
  const std::vector<u8> planes = ReadFile(yuv);
  const size_t frame = kWidth * kHeight * 3 / 2;
  for (size_t at = 0; at + frame <= planes.size(); at += frame)
    s.frames.emplace_back(planes.begin() + static_cast<long>(at), planes.begin() + static_cast<long>(at + frame));
  return s;
}

// The program stream: a pack header before each packet; the video in packets of 2016 bytes, the
// sound (a 40-byte header and its data) in private stream 1 packets of sub-stream 0 whose payload
// begins with 4 bytes the player skips; the first sound packets first, so that the sound preloads.
std::vector<u8> Multiplex(const std::vector<u8>& video, const std::vector<u8>& sound) {
  movie::ProgramStream ps;
  size_t v = 0, s = 0, scr = 0;
  auto video_packet = [&] {
    const size_t n = std::min<size_t>(2016, video.size() - v);
    ps.Pack(scr += 300, 0);
    movie::PesOptions o;
    o.stream_id = 0xE0;
    o.payload.assign(video.begin() + static_cast<long>(v), video.begin() + static_cast<long>(v + n));
    ps.Packet(o);
    v += n;
  };
  auto sound_packet = [&] {
    const size_t n = std::min<size_t>(2012, sound.size() - s);
    ps.Pack(scr += 300, 0);
    movie::PesOptions o;
    o.stream_id = 0xBD;
    o.payload = {0x00, 0xA2, 0xA3, 0xA4};
    o.payload.insert(o.payload.end(), sound.begin() + static_cast<long>(s), sound.begin() + static_cast<long>(s + n));
    ps.Packet(o);
    s += n;
  };
  for (int i = 0; i < 13 && s < sound.size(); ++i) sound_packet();
  while (v < video.size()) {
    for (int i = 0; i < 8 && v < video.size(); ++i) video_packet();
    if (s < sound.size()) sound_packet();
  }
  while (s < sound.size()) sound_packet();
  ps.End();
  return ps.bytes();
}

// The largest difference, channel by channel, between the texture area (from block 4480, 640
// wide) and ffmpeg's picture turned into RGB by the colour conversion rule, macroblock by
// macroblock; an alpha that differs from the rule's counts as 1000. The library's IPU start-up
// sets both alpha thresholds to 0 (SETTH 0), so the rule gives every pixel alpha 0x80.
int WorstInTexture(gs::Gs& gs, const std::vector<u8>& frame) {
  int worst = 0;
  const u8* y = frame.data();
  const u8* cb = y + kWidth * kHeight;
  const u8* cr = cb + kWidth * kHeight / 4;
  for (u32 my = 0; my < kHeight / 16; ++my) {
    for (u32 mx = 0; mx < kWidth / 16; ++mx) {
      u8 mb[384];
      for (u32 i = 0; i < 256; ++i) mb[i] = y[(16 * my + i / 16) * kWidth + 16 * mx + i % 16];
      for (u32 i = 0; i < 64; ++i) {
        const u32 at = (8 * my + i / 8) * (kWidth / 2) + 8 * mx + i % 8;
        mb[256 + i] = cb[at];
        mb[320 + i] = cr[at];
      }
      const std::vector<u8> rgb = ConvertByTheRule(mb, 0, 0, false, false);
      for (u32 p = 0; p < 256; ++p) {
        const u32 texel = gs.memory.Read(4480, 10, 16 * mx + p % 16, 16 * my + p / 16, 0);
        for (u32 k = 0; k < 3; ++k)
          worst = std::max(worst, std::abs(int{rgb[4 * p + k]} - static_cast<int>(texel >> (8 * k) & 0xFF)));
        if ((texel >> 24) != rgb[4 * p + 3]) worst = 1000;
      }
    }
  }
  return worst;
}

// The case is the encoder's thread count.
class MoviePlaybackIpuChain : public ::testing::TestWithParam<int> {};

TEST_P(MoviePlaybackIpuChain, AnFfmpegStreamDecodedByTheLibraryOnTheIpuModelReachesTheGsAsFfmpegDecodesIt) {
  const Stream stream = MakeStream(GetParam());
  ASSERT_EQ(stream.frames.size(), kFrames);
  std::vector<u8> sound;
  for (u32 j = 0; j < 40 + 0x20000; ++j) sound.push_back(static_cast<u8>(j * 13 + (j >> 9) + 5));
  const std::vector<u8> file = Multiplex(stream.video, sound);

  ResetRuntime();
  gslib::UseEveryRow();
  InstallDevices();  // the runtime's IPU model and DMA channels 3 and 4
  gs::Gs& gs = gs::TheGs();
  movie::LayDistinctCode();
  movie::LayStreamTypes();
  movie::LayPesFlagBits();
  movie::LayDecodeData();
  Put32(game::kSkipMask, 0);
  Put32(game::kSkipRequested, 0);
  PutBytes(game::kEndCodeBytes, {0x00, 0x00, 0x01, 0xB7});

  Guest guest(kTestEntry + 0x100);
  StandIns& s = guest.Stands();
  for (u32 a : {game::kPrintf, game::kDebugPrint, game::kPadPoll, game::kPadEdge, game::kIopFree}) s.Add(a);
  s.Add(game::kSprintf, [](Context& c) {
    const std::string path = "cdrom0:\\" + GetString(static_cast<u32>(c.gpr[lifted::kA2])) + ";1";
    PutString(static_cast<u32>(c.gpr[lifted::kA0]), path);
    c.gpr[lifted::kV0] = path.size();
  });
  size_t cursor = 0;
  s.Add(game::kFileOpen, StandIns::Returns(3));
  s.Add(game::kFileSeek, [&](Context& c) {
    cursor = c.gpr[lifted::kA2] == 2 ? file.size() : 0;
    c.gpr[lifted::kV0] = cursor;
  });
  s.Add(game::kFileServerRead, [&](Context& c) {
    const size_t n = std::min<size_t>(c.gpr[lifted::kA2], file.size() - cursor);
    PutBytes(static_cast<u32>(c.gpr[lifted::kA1]),
             std::vector<u8>(file.begin() + static_cast<long>(cursor), file.begin() + static_cast<long>(cursor + n)));
    cursor += n;
    c.gpr[lifted::kV0] = n;
  });
  s.Add(game::kFileClose, StandIns::Returns(0));
  s.Add(game::kIopAlloc, StandIns::Returns(kIop));
  u32 status_calls = 0;
  s.Add(game::kSoundRemote, [&](Context& c) {
    const u32 command = static_cast<u32>(c.gpr[lifted::kA1]);
    c.gpr[lifted::kV0] = command == 0x8100 ? kIop + (status_calls++ % 2 == 0 ? 0x3000 : 0) : 0;
  });
  // The library's picture decode runs as it is; its results noted.
  std::vector<i64> decoded;
  s.Add(game::kGetPicture, [&](Context& c) {
    GameFunction(game::kGetPicture)(c);
    decoded.push_back(static_cast<i64>(c.gpr[lifted::kV0]));
  });
  // The field kick runs as it is; before each kick the GS has taken the chain kicked before it,
  // and after a field A chain the texture area holds that chain's picture, compared with the
  // picture of its place in display order (and, as a check of the fixture, with the next one).
  std::vector<u32> kicks;
  std::vector<int> worst, next_worst;
  auto take_texture = [&] {
    gs.Finish();
    const size_t shown = worst.size();
    worst.push_back(shown < stream.frames.size() ? WorstInTexture(gs, stream.frames[shown]) : 1000);
    if (shown + 1 < stream.frames.size()) next_worst.push_back(WorstInTexture(gs, stream.frames[shown + 1]));
  };
  s.Add(game::kFieldKick, [&](Context& c) {
    const u32 element = static_cast<u32>(c.gpr[lifted::kA0]);
    if (!kicks.empty() && (kicks.back() - kElements) % kElementBytes == 0x40) take_texture();
    kicks.push_back(element);
    GameFunction(game::kFieldKick)(c);
  });

  PutString(0x00F90000, "MOVIE.PSS");
  i32 result = 99;
  RunSettings settings;
  settings.frames = 400;
  const std::string outcome = guest.RunEntry(
      [&](Context& c) {
        result = GuestCall(c, game::kMoviePlayer, {0x00F90000, kWork, 0xA00000, 1});
        GuestCall(c, game::kExit, {0});
      },
      settings);
  ASSERT_EQ(outcome, "GuestExit 0") << "frame " << S().frame << ", pictures " << decoded.size() << ", stop word "
                                    << Get32(game::kStopWord) << ", queue " << Get32(kQueueCount) << ", read " << cursor
                                    << ", kicks " << kicks.size() << ", sound remote "
                                    << s.Calls(game::kSoundRemote).size() << ", results "
                                    << ::testing::PrintToString(decoded) << "\n"
                                    << guest.Errors();
  EXPECT_EQ(result, 0);
  if (!kicks.empty() && (kicks.back() - kElements) % kElementBytes == 0x40) take_texture();
  for (const RecordedCall& call : s.Calls(game::kPrintf))
    ADD_FAILURE() << "message " << Hex32(static_cast<u32>(call.Arg(1)));
  EXPECT_EQ(cursor, file.size()) << "the whole file read";
  EXPECT_EQ(decoded, std::vector<i64>(kFrames, 1)) << "each request delivered a picture";
  EXPECT_EQ(Get32(game::kStopWord), 3u) << "the decode thread finished";
  EXPECT_EQ(Get32(kQueueCount), 0u) << "every picture shown and released";
  // Each picture's field B chain, then its field A chain, from the five slots in queue order.
  std::vector<u32> expected_kicks;
  for (u32 p = 0; p < kFrames; ++p) {
    expected_kicks.push_back(kElements + (p % 5) * kElementBytes + 0x1AB40);
    expected_kicks.push_back(kElements + (p % 5) * kElementBytes + 0x40);
  }
  EXPECT_EQ(kicks, expected_kicks);
  // The IPU model and ffmpeg round their inverse DCTs apart by at most 2 in a sample; through
  // the rule (twice 1.164 Y and 258/64 Cb, halved) that is at most 7 in a channel, while a
  // misplaced macroblock or a wrong prediction shows far more.
  ASSERT_EQ(worst.size(), kFrames) << "each picture shown once";
  for (u32 p = 0; p < kFrames; ++p) EXPECT_LE(worst[p], 7) << "picture " << p;
  // The fixture's pictures differ from each other by far more than that: a picture shown out of
  // its display order fails.
  ASSERT_EQ(next_worst.size(), kFrames - 1);
  for (u32 p = 0; p + 1 < kFrames; ++p) EXPECT_GT(next_worst[p], 20) << "picture " << p << " against the next one";
}

INSTANTIATE_TEST_SUITE_P(EncoderThreads, MoviePlaybackIpuChain, ::testing::Values(1, 2, 8, 9, 13, 15),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace zo2zori::testing
