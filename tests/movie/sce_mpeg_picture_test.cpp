// The MPEG library's replacement on its data path, with the stand-in game (tests/movie/
// mpeg_game.h): an ffmpeg stream sent towards the IPU only by the game's kind-1 callback (normal
// and chain mode) comes out of the picture routine as ffmpeg decodes it, with the record's fields
// and the end; native video switched off and on mid-movie; the callbacks on the caller's thread
// with its context unchanged around them; the bounded waits; the kind-5 time stamps; the output
// buffer; and the demultiplexing routines with the game's stream callbacks, plain and ring.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/movie/native_video.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/ipu_driver.h"
#include "tests/movie/mpeg_game.h"
#include "tests/support/allocations.h"
#include "tests/support/guest_call.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

class MpegPictures : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("ZO2ZORI_NATIVE_VIDEO");
    unsetenv("ZO2ZORI_NATIVE_VIDEO_FILL_VOBUF");
  }
};

// Clobbers everything a guest callback may change: every register, the budget and the preempt
// word (which the replacement must leave as the callback left them).
void Clobber(lifted::Context& c) {
  for (int i = 1; i < 32; ++i) {
    c.gpr[i] = 0xBAD0000000000000ull | i;
    c.gpr_hi[i] = 0xC0FFEE00u | i;
  }
  for (int i = 0; i < 32; ++i) c.fpr[i] = 0x7F000000u | i;
  c.hi = c.lo = c.hi1 = c.lo1 = 0x5555;
  c.fcc = 1;
  c.vf[3].u[1] = 9;
  c.vi[5] = 6;
  c.acc.u[0] = 1;
  lifted::StoreBudget(c, 4242);
  lifted::StorePreempt(c, 3);
}

// ---- pictures from the IPU input ----

struct MovieCase {
  const char* name;
  const char* stream;
  MpegGame::Feed feed;
  u32 packet;
  u32 width, height;
};
void PrintTo(const MovieCase& c, std::ostream* os) { *os << c.name; }

class MovieFromTheIpuInput : public ::testing::TestWithParam<MovieCase> {
 protected:
  void TearDown() override { unsetenv("ZO2ZORI_NATIVE_VIDEO"); }
};

TEST_P(MovieFromTheIpuInput, PicturesAsFfmpegDecodesThem) {
  const MovieCase& m = GetParam();
  const std::string stream = RequireFixture(std::string("movie/") + m.stream);
  const std::string yuv = RequireFixture(std::string("movie/") + m.name + ".yuv");
  if (stream.empty() || yuv.empty()) return;
  const std::vector<Planes> reference = ReadRawYuv(yuv, m.width, m.height);
  ASSERT_GT(reference.size(), 20u);

  MpegGame game;
  game.LoadStream(ReadBytes(stream), m.feed, m.packet);
  game.StartMovie();
  game.Call(kMpegAddCallback, {kRecord, 4, kKind4, 0});
  u32 pictures = 0;
  u32 calls = 0;
  u32 calls_since_switch = 0;  // the picture calls the kit still remembers
  bool switched = false;
  while (game.Call(kMpegIsEnd, {kRecord}) == 0 && calls < 400) {
    ++calls;
    ++calls_since_switch;
    ASSERT_EQ(game.Call(kMpegGetPicture, {kRecord, kPictureBuffer, 1120}), 0u);
    const u32 count = game.Read32(kRecord + 8);
    if (count == pictures) continue;
    ASSERT_EQ(count, pictures + 1) << "one picture per call";
    ASSERT_LT(pictures, reference.size());
    EXPECT_EQ(game.Read32(kRecord + 0), m.width);
    EXPECT_EQ(game.Read32(kRecord + 4), m.height);
    for (const u32 at : {16u, 24u, 40u, 48u}) EXPECT_EQ(game.Read64(kRecord + at), 0u) << "no time stamp, at " << at;
    const Planes shown = game.Shown();
    const Difference d = Compare(shown, reference[pictures]);
    EXPECT_GE(d.WorstPsnr(), 55.0) << "picture " << pictures;
    ++pictures;

    if (pictures == 10 && !switched) {
      // Native video off mid-movie: every replaced routine runs the game's own, for this record.
      switched = true;
      ASSERT_EQ(game.Read32(0x1000B400) & 0x100, 0u) << "no transfer in flight";
      setenv("ZO2ZORI_NATIVE_VIDEO", "0", 1);
      game.Kit().Forget();
      const u32 routines[] = {kMpegInit,    kMpegCreate,    kMpegDelete, kMpegGetPicture,   kMpegGetPictureRaw8,
                              kMpegSetDecodeMode, kMpegIsEnd, kMpegIsRefIErr, kMpegReset, kMpegAddCallback,
                              kMpegDemuxPss, kMpegDemuxPssRing, kMpegAddStrCallback};
      for (const u32 routine : routines) game.Call(routine, {kRecord, kWork, kWorkSize});
      for (const u32 routine : routines) {
        ASSERT_EQ(game.Kit().Calls(routine).size(), 1u) << Hex(routine);
        EXPECT_EQ(game.Kit().Calls(routine)[0].Arg(0), kRecord) << Hex(routine);
      }
      EXPECT_EQ(game.Kit().Order().size(), std::size(routines)) << "no callback, no other routine";
      EXPECT_EQ(game.Read32(kRecord + 8), 10u) << "the session's picture count untouched";
      unsetenv("ZO2ZORI_NATIVE_VIDEO");
      calls_since_switch = 0;
    }
  }
  EXPECT_EQ(pictures, reference.size()) << "every picture, in order";
  EXPECT_EQ(game.Call(kMpegIsEnd, {kRecord}), 1u);
  EXPECT_TRUE(game.AllSent());
  EXPECT_GT(game.Transfers(), 10u);
  // The feeder ran as a callback of kind 1: its block below the caller's stack, its arguments.
  const auto& feeds = game.Kit().Calls(kFeeder);
  ASSERT_FALSE(feeds.empty());
  std::vector<u8> block(64, 0);
  block[0] = 1;
  for (const auto& b : game.FeederBlocks()) ASSERT_EQ(b, block);
  for (const auto& call : feeds) {
    EXPECT_EQ(call.entry.gpr[lifted::kA0], kRecord);
    EXPECT_EQ(call.entry.gpr[lifted::kA1], kTestSp - 64);
    EXPECT_EQ(call.entry.gpr[lifted::kA2], 0x0000000080001234ull) << "the data word zero-extended";
    EXPECT_EQ(call.entry.gpr[lifted::kSp], kTestSp - 64);
  }
  EXPECT_GE(game.Kit().Calls(kKind4).size(), calls_since_switch) << "a kind-4 callback at every picture call";
  EXPECT_EQ(switched, true);
  // Ended until sceMpegReset.
  EXPECT_EQ(game.Call(kMpegGetPicture, {kRecord, kPictureBuffer, 1120}), 0u);
  EXPECT_EQ(game.Call(kMpegIsEnd, {kRecord}), 1u);
  game.Call(kMpegReset, {kRecord});
  EXPECT_EQ(game.Call(kMpegIsEnd, {kRecord}), 0u);
}

const MovieCase kMovies[] = {
    {"open_300x200", "open_300x200.m2v", MpegGame::Feed::kNormal, 2048, 300, 200},
    {"mpeg1_300x200", "mpeg1_300x200.m1v", MpegGame::Feed::kChain, 4096, 300, 200},
    {"closed_640x448", "closed_640x448.m2v", MpegGame::Feed::kChain, 8192, 640, 448},
};
INSTANTIATE_TEST_SUITE_P(Ffmpeg, MovieFromTheIpuInput, ::testing::ValuesIn(kMovies),
                         [](const auto& info) { return std::string(info.param.name); });

// A stream a game queued for the IPU before it asked: without a kind-1 callback each call drains
// what is queued once more.
TEST_F(MpegPictures, WithoutAKindOneCallbackTheQueuedStreamIsDrained) {
  const std::string stream = RequireFixture("movie/open_300x200.m2v");
  if (stream.empty()) return;
  MpegGame game;
  std::vector<u8> bytes = ReadBytes(stream);
  bytes.insert(bytes.end(), {0, 0, 1, 0xB7});  // the sequence end code ffmpeg leaves out
  bytes.resize((bytes.size() + 15) / 16 * 16);
  ASSERT_LT(bytes.size() / 16, 65536u);
  GuestPoke(kStreamData, bytes.data(), bytes.size());
  game.Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  GuestMemory().Write(0x1000B410, kStreamData, 4);
  GuestMemory().Write(0x1000B420, bytes.size() / 16, 4);
  GuestMemory().Write(0x1000B400, 0x101, 4);
  u32 calls = 0;
  while (game.Call(kMpegIsEnd, {kRecord}) == 0 && calls < 200) {
    game.Call(kMpegGetPicture, {kRecord, 0, 0});
    ++calls;
  }
  EXPECT_EQ(game.Read32(kRecord + 8), 36u);
  EXPECT_LT(calls, 40u);
}

// ---- callbacks ----

// Around every callback the caller's context comes back bit for bit, v0 aside, with the budget and
// the preempt word as the callback left them.
TEST_F(MpegPictures, TheCallersContextIsUnchangedAroundCallbacks) {
  const std::string stream = RequireFixture("movie/open_300x200.m2v");
  if (stream.empty()) return;
  MpegGame game;
  game.LoadStream(ReadBytes(stream), MpegGame::Feed::kNormal, 1024);
  game.StartMovie();
  game.after_feed = Clobber;
  game.Kit().Act(kKind4, Clobber);
  game.Kit().Act(kKind5, Clobber);
  game.Call(kMpegAddCallback, {kRecord, 4, kKind4, 0});
  game.Call(kMpegAddCallback, {kRecord, 5, kKind5, 0});
  for (int picture = 0; picture < 3; ++picture) {
    lifted::Context& ctx = game.Thread();
    SetArgs(ctx, {kRecord, kPictureBuffer, 1120});
    ctx.gpr[lifted::kRa] = kReturnSentinel;
    lifted::Context want;
    std::memcpy(&want, &ctx, sizeof want);
    const size_t feeds = game.Kit().Calls(kFeeder).size();
    CallGuest(ctx, kMpegGetPicture);
    ASSERT_GT(game.Kit().Calls(kFeeder).size(), feeds);
    want.gpr[lifted::kV0] = 0;
    want.budget = 4242;
    want.preempt = 3;
    EXPECT_EQ(std::memcmp(&want, &ctx, sizeof want), 0) << "picture " << picture;
    EXPECT_EQ(game.Read32(kRecord + 8), static_cast<u32>(picture + 1));
  }
}

TEST_F(MpegPictures, TheWaitForDataIsBounded) {
  MpegGame game;
  game.StartMovie();
  game.Call(kMpegAddCallback, {kRecord, 4, kKind4, 0});
  // A feeder that says data is coming and never sends any: 4096 passes, a kind-4 callback at the
  // start and after every sixteenth pass.
  game.Kit().Act(kFeeder, [](lifted::Context& c) { c.gpr[lifted::kV0] = 1; });
  game.LoadStream({}, MpegGame::Feed::kNormal);
  EXPECT_EQ(game.Call(kMpegGetPicture, {kRecord, 0, 0}), 0u);
  EXPECT_EQ(game.Kit().Calls(kFeeder).size(), 4096u);
  EXPECT_EQ(game.Kit().Calls(kKind4).size(), 1u + 256u);
  // When they come: before the first pass, then after passes 15, 31, ..., 4095 (the feeder then
  // called 16, 32, ..., 4096 times).
  std::vector<std::size_t> feeds_before_kind4;
  std::size_t feeds = 0;
  for (const u32 address : game.Kit().Order()) {
    if (address == kFeeder) ++feeds;
    if (address == kKind4) feeds_before_kind4.push_back(feeds);
  }
  std::vector<std::size_t> passes_done = {0};
  for (std::size_t n = 16; n <= 4096; n += 16) passes_done.push_back(n);
  EXPECT_EQ(feeds_before_kind4, passes_done);
  EXPECT_EQ(game.Call(kMpegIsEnd, {kRecord}), 0u) << "no data is not the end";
  // A feeder that answers 0: called once.
  game.Kit().Forget();
  game.Kit().Act(kFeeder, [](lifted::Context& c) { c.gpr[lifted::kV0] = 0; });
  EXPECT_EQ(game.Call(kMpegGetPicture, {kRecord, 0, 0}), 0u);
  EXPECT_EQ(game.Kit().Calls(kFeeder).size(), 1u);
  EXPECT_EQ(game.Read32(kRecord + 8), 0u);
  // A kind-1 entry without a function: no call at all.
  game.Kit().Forget();
  game.Call(kMpegAddCallback, {kRecord, 1, 0, 0});
  EXPECT_EQ(game.Call(kMpegGetPicture, {kRecord, 0, 0}), 0u);
  EXPECT_TRUE(game.Kit().Calls(kFeeder).empty());
}

// The kind-5 callback's time stamp at block + 8 stands for a picture that has none.
TEST_F(MpegPictures, TheKindFiveCallbackStampsPicturesWithoutATimeStamp) {
  const std::string stream = RequireFixture("movie/open_300x200.m2v");
  if (stream.empty()) return;
  struct Case {
    i64 written;
    u64 pts, has;
  };
  for (const Case& c : {Case{90000, 90000, 1}, Case{-1, 0, 0}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.written);
    ResetRuntime();
    MpegGame game;
    game.LoadStream(ReadBytes(stream), MpegGame::Feed::kNormal);
    game.StartMovie();
    game.Call(kMpegAddCallback, {kRecord, 5, kKind5, 7});
    u32 block = 0;
    game.Kit().Act(kKind5, [&](lifted::Context& ctx) {
      block = static_cast<u32>(ctx.gpr[lifted::kA1]);
      EXPECT_EQ(GuestMemory().Read(block, 4), 5u);
      EXPECT_EQ(ctx.gpr[lifted::kA2], 7u);
      GuestMemory().Write(block + 8, static_cast<u64>(c.written), 8);
    });
    for (u32 at = 16; at < 56; at += 8) GuestMemory().Write(kRecord + at, 0xABABABABABABABABull, 8);
    while (game.Read32(kRecord + 8) == 0) ASSERT_EQ(game.Call(kMpegGetPicture, {kRecord, 0, 0}), 0u);
    EXPECT_EQ(block, kTestSp - 64);
    EXPECT_EQ(game.Read64(kRecord + 16), c.pts);
    EXPECT_EQ(game.Read64(kRecord + 24), c.pts);
    EXPECT_EQ(game.Read64(kRecord + 40), c.has);
    EXPECT_EQ(game.Read64(kRecord + 48), c.has);
  }
}

// ---- the output buffer ----

TEST_F(MpegPictures, TheOutputBufferIsFilledOnlyWhenAskedAndNeverPastThePicture) {
  const std::string stream = RequireFixture("movie/open_300x200.m2v");
  if (stream.empty()) return;
  constexpr u32 kCanary = 0xA5A5A5A5;
  constexpr u32 kMacroblocks = 19 * 13;
  struct Case {
    const char* what;
    bool fill;
    u32 routine;
    u32 buffer, room;
    u32 written;  // macroblocks
  };
  const Case cases[] = {
      {"no fill flag", false, kMpegGetPicture, kPictureBuffer, 1120, 0},
      {"room for every macroblock", true, kMpegGetPicture, kPictureBuffer, 1120, kMacroblocks},
      {"RAW8 alike", true, kMpegGetPictureRaw8, kPictureBuffer, 1120, kMacroblocks},
      {"room for 10", true, kMpegGetPicture, kPictureBuffer, 10, 10},
      {"a room that overflows 32 bits", true, kMpegGetPicture, kPictureBuffer, 0x40000001, kMacroblocks},
      {"no room", true, kMpegGetPicture, kPictureBuffer, 0, 0},
      {"no buffer", true, kMpegGetPicture, 0, 1120, 0},
      {"a buffer out of reach", true, kMpegGetPicture, 0x01FFFC00, 1120, 0},
      {"out of reach, with a room whose bytes overflow 32 bits", true, kMpegGetPicture, 0x01FFFC00, 0x40000001, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRuntime();
    if (c.fill) {
      setenv("ZO2ZORI_NATIVE_VIDEO_FILL_VOBUF", "", 1);
    } else {
      unsetenv("ZO2ZORI_NATIVE_VIDEO_FILL_VOBUF");
    }
    MpegGame game;
    game.LoadStream(ReadBytes(stream), MpegGame::Feed::kNormal);
    game.StartMovie();  // sceMpegInit reads the fill flag
    const std::vector<u32> canaries(1200 * 256, kCanary);
    GuestPoke(kPictureBuffer, reinterpret_cast<const u8*>(canaries.data()), canaries.size() * 4);
    GuestPoke(0x01FFFC00, reinterpret_cast<const u8*>(canaries.data()), 0x400);
    while (game.Read32(kRecord + 8) == 0) game.Call(c.routine, {kRecord, c.buffer, c.room});
    const Planes shown = game.Shown();
    ASSERT_EQ(shown.width, 300u) << "shown in every case";
    Yuv420Frame picture;
    picture.width = 300;
    picture.height = 200;
    picture.y_stride = 300;
    picture.c_stride = 150;
    picture.y = shown.plane[0];
    picture.cb = shown.plane[1];
    picture.cr = shown.plane[2];
    std::vector<u32> want(kMacroblocks * 256);
    Yuv420ToIpuMacroblocks(picture, want.data(), kMacroblocks, false);
    std::vector<u32> got(1200 * 256);
    GuestMemory().ReadBytes(kPictureBuffer, reinterpret_cast<u8*>(got.data()), got.size() * 4);
    for (u32 i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i], i < c.written * 256 ? want[i] : kCanary) << "word " << i;
    }
    std::vector<u32> edge(256);
    GuestMemory().ReadBytes(0x01FFFC00, reinterpret_cast<u8*>(edge.data()), 0x400);
    EXPECT_EQ(edge, std::vector<u32>(256, kCanary));
  }
}

// ---- demultiplexing and the stream callbacks ----

// A private stream 1 packet (MPEG-2 header, a PTS when given) of sub-stream sub.
std::vector<u8> PrivatePacket(u8 sub, const std::vector<u8>& data, std::optional<u64> pts = std::nullopt) {
  std::vector<u8> payload = {sub, 0, 0, 0};
  payload.insert(payload.end(), data.begin(), data.end());
  std::vector<u8> header = {0x80, static_cast<u8>(pts ? 0x80 : 0), static_cast<u8>(pts ? 5 : 0)};
  if (pts) {
    const u64 p = *pts;
    header.insert(header.end(), {static_cast<u8>(0x21 | ((p >> 29) & 0x0E)), static_cast<u8>(p >> 22),
                                 static_cast<u8>(((p >> 14) & 0xFE) | 1), static_cast<u8>(p >> 7),
                                 static_cast<u8>(((p << 1) & 0xFE) | 1)});
  }
  const size_t length = header.size() + payload.size();
  std::vector<u8> out = {0, 0, 1, 0xBD, static_cast<u8>(length >> 8), static_cast<u8>(length)};
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::vector<u8> Data(size_t n, u8 first) {
  std::vector<u8> d(n);
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<u8>(first + i % 100);
  return d;
}

// One call of the stream callback as it saw its block and payload.
struct StreamCall {
  u32 a0, a1, a2;
  u32 kind, zero, address, length;
  u64 pts, ones;
  std::vector<u8> bytes;
};

class Streams : public MpegPictures {
 protected:
  void SetUp() override {
    game_ = std::make_unique<MpegGame>();
    game_->Call(kMpegCreate, {kRecord, kWork, kWorkSize});
    game_->Kit().Act(kStreamCallback, [this](lifted::Context& c) {
      Memory& memory = GuestMemory();
      const u32 work = static_cast<u32>(c.gpr[lifted::kA1]);
      StreamCall s{static_cast<u32>(c.gpr[lifted::kA0]), work, static_cast<u32>(c.gpr[lifted::kA2]),
                   static_cast<u32>(memory.Read(work, 4)), static_cast<u32>(memory.Read(work + 4, 4)),
                   static_cast<u32>(memory.Read(work + 8, 4)), static_cast<u32>(memory.Read(work + 12, 4)),
                   memory.Read(work + 16, 8), memory.Read(work + 24, 8), {}};
      s.bytes.resize(s.length);
      memory.ReadBytes(s.address, s.bytes.data(), s.length);
      calls_.push_back(std::move(s));
      Clobber(c);
    });
  }
  // Demultiplexes bytes laid at kStreamData: DemuxPss's v0.
  u64 Demux(const std::vector<u8>& bytes, u32 record = kRecord) {
    GuestPoke(kStreamData, bytes.data(), bytes.size());
    return game_->Call(kMpegDemuxPss, {record, kStreamData, bytes.size()});
  }
  std::vector<u8> All() const {
    std::vector<u8> all;
    for (const StreamCall& s : calls_) all.insert(all.end(), s.bytes.begin(), s.bytes.end());
    return all;
  }
  std::unique_ptr<MpegGame> game_;
  std::vector<StreamCall> calls_;
};

TEST_F(Streams, APayloadInPiecesThatFitTheWorkArea) {
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 3, kStreamCallback, 0x99});
  const std::vector<u8> data = Data(1000, 1);
  const std::vector<u8> packet = PrivatePacket(0x83, data, 123456);
  // A work area of 320 bytes: 256, 256, 256 and 232.
  game_->Call(kMpegCreate, {kRecord, kWork, 320});
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 3, kStreamCallback, 0x99});
  lifted::Context& ctx = game_->Thread();
  SetArgs(ctx, {kRecord, kStreamData, packet.size()});
  GuestPoke(kStreamData, packet.data(), packet.size());
  ctx.gpr[lifted::kRa] = kReturnSentinel;
  lifted::Context want;
  std::memcpy(&want, &ctx, sizeof want);
  CallGuest(ctx, kMpegDemuxPss);
  ASSERT_EQ(calls_.size(), 4u);
  const u32 lengths[] = {256, 256, 256, 232};
  for (size_t i = 0; i < 4; ++i) {
    const StreamCall& s = calls_[i];
    EXPECT_EQ(s.a0, kRecord);
    EXPECT_EQ(s.a1, kWork);
    EXPECT_EQ(s.a2, 0x99u);
    EXPECT_EQ(s.kind, 5u);
    EXPECT_EQ(s.zero, 0u);
    EXPECT_EQ(s.address, kWork + 64);
    EXPECT_EQ(s.length, lengths[i]);
    EXPECT_EQ(s.pts, 123456u) << "every piece carries the payload's time stamp";
    EXPECT_EQ(s.ones, ~u64{0});
  }
  EXPECT_EQ(All(), data);
  want.gpr[lifted::kV0] = packet.size();
  want.budget = 4242;
  want.preempt = 3;
  EXPECT_EQ(std::memcmp(&want, &ctx, sizeof want), 0) << "the context around the stream callbacks";

  // 319 bytes: nothing; no time stamp: all ones.
  calls_.clear();
  game_->Call(kMpegCreate, {kRecord, kWork, 319});
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 3, kStreamCallback, 0});
  EXPECT_EQ(Demux(packet), packet.size());
  EXPECT_TRUE(calls_.empty());
  game_->Call(kMpegCreate, {kRecord, kWork, kWorkSize});
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 3, kStreamCallback, 0});
  Demux(PrivatePacket(0x83, data));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].pts, ~u64{0});
  EXPECT_EQ(calls_[0].bytes, data);
}

TEST_F(Streams, TheChannelsCallbackOfTypeTwoBeforeTypeOne) {
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 0, kStreamCallback, 1});
  game_->Call(kMpegAddStrCallback, {kRecord, 2, 0, kStreamCallback, 2});
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 5, kStreamCallback, 15});
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 5, kStreamCallback, 5});  // replaces
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 6, 0, 6});                // no function
  Demux(PrivatePacket(0x80, Data(10, 1)));
  Demux(PrivatePacket(0xA5, Data(10, 2)));
  Demux(PrivatePacket(0x86, Data(10, 3)));
  Demux(PrivatePacket(0x87, Data(10, 4)));  // no callback for channel 7
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].a2, 2u);
  EXPECT_EQ(calls_[1].a2, 5u);
  EXPECT_EQ(calls_[1].bytes, Data(10, 2));
  // A record without a session, and a size of 0: v0 0, nothing fed.
  EXPECT_EQ(Demux(PrivatePacket(0x80, Data(10, 1)), 0x00470000), 0u);
  EXPECT_EQ(game_->Call(kMpegDemuxPss, {kRecord, kStreamData, 0}), 0u);
  EXPECT_EQ(calls_.size(), 2u);
}

// The ring routine reads modulo the ring when the data lies in it, else straight from the data.
TEST_F(Streams, TheRingRoutineWrapsModuloTheRing) {
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 0, kStreamCallback, 0});
  Memory& memory = GuestMemory();
  const std::vector<u8> zeros(0x4000, 0);
  const auto ring = [&](u32 data, u32 size, u32 start, u32 ring_size) {
    calls_.clear();
    return game_->Call(kMpegDemuxPssRing, {kRecord, data, size, start, ring_size});
  };
  // 100 bytes: 10 at the ring's end, 90 at its start.
  const std::vector<u8> data = Data(87, 1);
  const std::vector<u8> packet = PrivatePacket(0x80, data);
  ASSERT_EQ(packet.size(), 100u);
  memory.WriteBytes(kStreamData, zeros.data(), zeros.size());
  memory.WriteBytes(kStreamData + 0x1000 - 10, packet.data(), 10);
  memory.WriteBytes(kStreamData, packet.data() + 10, 90);
  EXPECT_EQ(ring(kStreamData + 0x1000 - 10, 100, kStreamData, 0x1000), 100u);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].bytes, data);
  // A ring size of 0: the 100 bytes from the data on (the 10, then the zeros past the ring).
  ring(kStreamData + 0x1000 - 10, 100, kStreamData, 0);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].bytes, std::vector<u8>(87, 0));
  // Data outside the ring, after it and before it: straight from the data.
  memory.WriteBytes(kStreamData + 0x2000, packet.data(), packet.size());
  ring(kStreamData + 0x2000, 100, kStreamData, 0x1000);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].bytes, data);
  ring(kStreamData + 0x2000, 100, kStreamData + 0x3000, 0x1000);
  ASSERT_EQ(calls_.size(), 1u);
  // More than the ring holds: round and round it (a ring of exactly one packet gives it thrice).
  memory.WriteBytes(kStreamData + 0x3000, packet.data(), packet.size());
  memory.WriteBytes(kStreamData + 0x3000 + 100, zeros.data(), 400);
  ring(kStreamData + 0x3000, 300, kStreamData + 0x3000, 100);
  EXPECT_EQ(calls_.size(), 3u);
  ring(kStreamData + 0x3000 + 40, 300, kStreamData + 0x3000, 100);
  EXPECT_EQ(calls_.size(), 2u) << "from the middle: the packet twice, its head left waiting";
  // The plain routine reads as a ring of its own data.
  game_->Call(kMpegReset, {kRecord});  // drops the head left waiting
  calls_.clear();
  EXPECT_EQ(game_->Call(kMpegDemuxPss, {kRecord, kStreamData + 0x3000, 300, kStreamData + 0x3000, 100}), 300u);
  EXPECT_EQ(calls_.size(), 1u);
}

// A whole program stream of ffmpeg's, from each encoder thread count: the audio through the
// stream callback as ffmpeg extracts it, the pictures from the video with the time stamps ffprobe
// finds in the stream (a picture without one has 0 at +16 and +40), and the end.
class ProgramStreams : public Streams, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramStreams, AnFfmpegProgramStream) {
  const std::string name = "movie/pss_ac3_threads" + std::to_string(GetParam());
  const std::string vob = RequireFixture(name + ".vob");
  const std::string audio = RequireFixture(name + "_audio.ac3");
  const std::string pts = RequireFixture(name + "_pts.txt");
  if (vob.empty() || audio.empty() || pts.empty()) return;
  game_->Call(kMpegAddStrCallback, {kRecord, 1, 0, kStreamCallback, 0});
  std::vector<u8> bytes = ReadBytes(vob);
  bytes.insert(bytes.end(), {0, 0, 1, 0xB9});
  EXPECT_EQ(Demux(bytes), bytes.size());
  EXPECT_EQ(All(), ReadBytes(audio));
  EXPECT_EQ(game_->Call(kMpegIsEnd, {kRecord}), 1u) << "the program end code";
  std::vector<std::optional<u64>> want;
  std::ifstream list(pts);
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) want.push_back(line == "N/A" ? std::nullopt : std::optional<u64>(std::stoull(line)));
  }
  std::vector<std::optional<u64>> got;
  for (int i = 0; i < 200 && got.size() < want.size(); ++i) {
    game_->Call(kMpegGetPicture, {kRecord, 0, 0});
    if (game_->Read32(kRecord + 8) > got.size()) {
      const u64 has = game_->Read64(kRecord + 40), stamp = game_->Read64(kRecord + 16);
      EXPECT_LE(has, 1u);
      if (has == 0) {
        EXPECT_EQ(stamp, 0u) << "picture " << got.size();
      }
      got.push_back(has == 1 ? std::optional<u64>(stamp) : std::nullopt);
    }
  }
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Ffmpeg, ProgramStreams, ::testing::Values(1, 2, 8, 9, 13, 15),
                         [](const auto& info) { return "threads" + std::to_string(info.param); });

// However large the guest's size, the bytes go to the demultiplexer in bounded pieces; a range
// out of reach is fed as zeros.
TEST_F(Streams, LargeSizesFeedInBoundedPieces) {
  ResetLargestAllocation();
  EXPECT_EQ(game_->Call(kMpegDemuxPss, {kRecord, 0x00200000, 0x01000000}), 0x01000000u);
  EXPECT_EQ(game_->Call(kMpegDemuxPss, {kRecord, 0x40000000, 0x00800000}), 0x00800000u);
  EXPECT_LT(LargestAllocation(), size_t{1} << 20);
}

}  // namespace
}  // namespace zo2zori::testing
