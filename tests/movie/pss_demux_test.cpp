// The PSS demultiplexer on ffmpeg's program streams (MPEG-2 packs with AC3 and LPCM from each
// encoder thread count, an MPEG-1 system stream, small intra pictures several to a packet),
// against ffmpeg's own extraction of their streams and the time stamps they carry by ffprobe; the
// same callbacks whatever the chunking; the packet forms one by one; and damaged
// streams, which must never make it read outside what it was fed (every piece is fed from a heap
// block of exactly its size, so a sanitizer build sees any read past it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/movie/mpeg2_decoder.h"
#include "host/movie/pss_demux.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"

namespace zo2zori::testing {
namespace {

// One callback as it came.
struct Delivery {
  bool video = false;
  u8 sub_stream = 0;
  std::vector<u8> bytes;
  std::optional<u64> pts;
  bool operator==(const Delivery&) const = default;
};

struct Demuxed {
  std::vector<Delivery> deliveries;
  bool ended = false;

  std::vector<u8> Video() const {
    std::vector<u8> all;
    for (const Delivery& d : deliveries) {
      if (d.video) all.insert(all.end(), d.bytes.begin(), d.bytes.end());
    }
    return all;
  }
  std::vector<u8> Audio(u8 sub_stream) const {
    std::vector<u8> all;
    for (const Delivery& d : deliveries) {
      if (!d.video && d.sub_stream == sub_stream) all.insert(all.end(), d.bytes.begin(), d.bytes.end());
    }
    return all;
  }
  size_t AudioPackets() const {
    return std::count_if(deliveries.begin(), deliveries.end(), [](const Delivery& d) { return !d.video; });
  }
};

// Records every callback of a demultiplexer.
void Record(PssDemuxer& demuxer, Demuxed* out) {
  demuxer.SetVideoCallback([out](const u8* data, size_t size, u64 pts, bool has_pts) {
    out->deliveries.push_back({true, 0, {data, data + size}, has_pts ? std::optional<u64>(pts) : std::nullopt});
  });
  demuxer.SetAudioCallback([out](u8 sub, const u8* data, size_t size, u64 pts, bool has_pts) {
    out->deliveries.push_back({false, sub, {data, data + size}, has_pts ? std::optional<u64>(pts) : std::nullopt});
  });
}

// Feeds one piece from a heap block of exactly its size.
void FeedExact(PssDemuxer& demuxer, const u8* data, size_t size) {
  std::vector<u8> piece(data, data + size);
  demuxer.Feed(piece.data(), piece.size());
}

// The stream in pieces of the given sizes, repeated (none: whole); random: sizes 1 to 5000.
Demuxed Demux(const std::vector<u8>& stream, std::vector<size_t> sizes = {}, u32 random_seed = 0) {
  PssDemuxer demuxer;
  Demuxed out;
  Record(demuxer, &out);
  std::mt19937 random(random_seed);
  size_t at = 0;
  for (size_t i = 0; at < stream.size(); ++i) {
    size_t n = stream.size() - at;
    if (random_seed != 0) {
      n = std::min<size_t>(n, std::uniform_int_distribution<size_t>(1, 5000)(random));
    } else if (!sizes.empty()) {
      n = std::min(n, sizes[i % sizes.size()]);
    }
    FeedExact(demuxer, stream.data() + at, n);
    at += n;
  }
  out.ended = demuxer.Ended();
  return out;
}

// ---- hand-made packets ----

std::vector<u8> Bytes(std::initializer_list<int> bytes) {
  std::vector<u8> out;
  for (const int b : bytes) out.push_back(static_cast<u8>(b));
  return out;
}

std::vector<u8> Cat(std::initializer_list<std::vector<u8>> parts) {
  std::vector<u8> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A PES packet of the stream code with the MPEG-2 header: flags 0x80 with a PTS, then payload.
std::vector<u8> Pes(u8 code, const std::vector<u8>& payload, std::optional<u64> pts = std::nullopt) {
  std::vector<u8> header = {0x80, static_cast<u8>(pts ? 0x80 : 0x00), static_cast<u8>(pts ? 5 : 0)};
  if (pts) {
    const u64 p = *pts;
    header.push_back(static_cast<u8>(0x21 | ((p >> 29) & 0x0E)));
    header.push_back(static_cast<u8>(p >> 22));
    header.push_back(static_cast<u8>(((p >> 14) & 0xFE) | 1));
    header.push_back(static_cast<u8>(p >> 7));
    header.push_back(static_cast<u8>(((p << 1) & 0xFE) | 1));
  }
  const size_t length = header.size() + payload.size();
  std::vector<u8> out = {0, 0, 1, code, static_cast<u8>(length >> 8), static_cast<u8>(length)};
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::vector<u8> Payload(size_t n, u8 first = 0x10) {
  std::vector<u8> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<u8>(first + i % 200);  // never 00 00 01
  return p;
}

// An MPEG-2 pack header with stuffing bytes.
std::vector<u8> Pack2(const std::vector<u8>& stuffing) {
  std::vector<u8> out = {0, 0, 1, 0xBA, 0x44, 0, 4, 0, 4, 1, 0, 0, 3, static_cast<u8>(0xF8 | stuffing.size())};
  out.insert(out.end(), stuffing.begin(), stuffing.end());
  return out;
}
std::vector<u8> Pack1() { return {0, 0, 1, 0xBA, 0x21, 0, 1, 0, 1, 0x80, 0, 1}; }

// ---- against ffmpeg ----

// A program stream of the fixtures (tests/movie/movie_fixtures.cmake): <name>.<extension>, with
// ffmpeg's -c copy of its video, <name>_video.m2v or .m1v, of its audio in private stream 1,
// <name>_audio.<audio> (null: none there), and ffprobe's picture time stamps, <name>_pts.txt.
struct RealStream {
  std::string name;
  const char* extension;
  bool mpeg1;
  const char* audio;
  u8 sub_stream;

  std::string File() const { return "movie/" + name + "." + extension; }
  std::string Video() const { return "movie/" + name + (mpeg1 ? "_video.m1v" : "_video.m2v"); }
  std::string Audio() const { return audio == nullptr ? "" : "movie/" + name + "_audio." + audio; }
  std::string Pts() const { return "movie/" + name + "_pts.txt"; }
};

void PrintTo(const RealStream& s, std::ostream* os) { *os << s.name; }

// The MPEG-2 streams of each encoder thread count, then the two of their own.
std::vector<RealStream> Streams() {
  std::vector<RealStream> streams;
  for (const int threads : {1, 2, 8, 9, 13, 15}) {
    const std::string suffix = "_threads" + std::to_string(threads);
    streams.push_back({"pss_ac3" + suffix, "vob", false, "ac3", 0x80});
    streams.push_back({"pss_lpcm" + suffix, "vob", false, "raw", 0xA0});
  }
  streams.push_back({"pss_mpeg1", "mpg", true, nullptr, 0});
  streams.push_back({"pss_intra_64x48", "vob", false, "ac3", 0x80});
  return streams;
}

class PssStreams : public ::testing::TestWithParam<RealStream> {
 protected:
  void SetUp() override {
    const RealStream& s = GetParam();
    for (const std::string& file : {s.File(), s.Video(), s.Audio(), s.Pts()}) {
      if (file.empty()) continue;
      const std::string path = RequireFixture(file);
      if (path.empty()) GTEST_SKIP();
    }
    // ffmpeg's muxers end the stream without the program end code: it is added.
    stream_ = ReadBytes(FixturePath(s.File()));
    stream_.insert(stream_.end(), {0, 0, 1, 0xB9});
  }
  std::vector<u8> stream_;
};

TEST_P(PssStreams, VideoAndAudioAsFfmpegExtractsThem) {
  const RealStream& s = GetParam();
  const Demuxed d = Demux(stream_);
  EXPECT_TRUE(d.ended) << "the program end code";
  EXPECT_EQ(d.Video(), ReadBytes(FixturePath(s.Video())));
  if (s.audio != nullptr) {
    EXPECT_EQ(d.Audio(s.sub_stream), ReadBytes(FixturePath(s.Audio())));
    for (const Delivery& x : d.deliveries) {
      if (!x.video) {
        EXPECT_EQ(x.sub_stream, s.sub_stream);
      }
    }
  } else {
    EXPECT_EQ(d.AudioPackets(), 0u) << "MPEG audio streams (0xC0) reach no callback";
  }
}

TEST_P(PssStreams, AnyChunkingGivesTheSameCallbacks) {
  const Demuxed whole = Demux(stream_);
  ASSERT_GT(whole.deliveries.size(), 50u);
  struct Chunking {
    const char* what;
    std::vector<size_t> sizes;
    u32 seed;
  };
  for (const Chunking& c : {Chunking{"1", {1}, 0}, Chunking{"3", {3}, 0}, Chunking{"2047", {2047}, 0},
                            Chunking{"random", {}, 7}, Chunking{"random", {}, 8}}) {
    SCOPED_TRACE(c.what);
    const Demuxed pieces = Demux(stream_, c.sizes, c.seed);
    EXPECT_EQ(pieces.ended, whole.ended);
    ASSERT_EQ(pieces.deliveries.size(), whole.deliveries.size());
    EXPECT_TRUE(pieces.deliveries == whole.deliveries);
  }
}

// The decoder's pictures, fed from the video callback with the packets' time stamps, carry the
// stamps ffprobe finds in the stream, picture by picture in display order, and none where it finds
// none ("N/A": the list is made with -fflags +nofillin, so it holds no stamp ffprobe works out for
// itself). A packet's stamp is the picture's whose start code is the first to begin in the packet:
// a packet in which another picture's start code begins first hands the later picture none.
TEST_P(PssStreams, PicturesCarryTheStreamsTimeStamps) {
  const RealStream& s = GetParam();
  std::vector<std::optional<u64>> want;
  std::ifstream list(FixturePath(s.Pts()));
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    want.push_back(line == "N/A" ? std::nullopt : std::optional<u64>(std::stoull(line)));
  }
  ASSERT_GE(std::count_if(want.begin(), want.end(), [](const auto& p) { return p.has_value(); }),
            static_cast<std::ptrdiff_t>(want.size() / 2));

  PssDemuxer demuxer;
  Mpeg2Decoder decoder;
  demuxer.SetVideoCallback(
      [&](const u8* data, size_t size, u64 pts, bool has_pts) { decoder.Feed(data, size, pts, has_pts); });
  std::vector<std::optional<u64>> got;
  Yuv420Frame frame;
  const auto take = [&] { got.push_back(frame.has_pts ? std::optional<u64>(frame.pts) : std::nullopt); };
  for (size_t at = 0; at < stream_.size(); at += 2048) {
    demuxer.Feed(stream_.data() + at, std::min<size_t>(2048, stream_.size() - at));
    while (decoder.DecodeNextFrame(&frame)) take();
  }
  while (decoder.Flush(&frame)) take();
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Ffmpeg, PssStreams, ::testing::ValuesIn(Streams()),
                         [](const auto& info) { return info.param.name; });

// ---- the packet forms ----

TEST(PssDemuxer, APacketIsDeliveredOnceWholeAfterItsLastPiece) {
  const std::vector<u8> packet = Pes(0xE0, Payload(300), 1234);
  // Split inside the packet, and inside its start code (00 00 | 01 E0 ...).
  for (const size_t split : {size_t{100}, size_t{2}, size_t{1}, size_t{3}, size_t{5}}) {
    SCOPED_TRACE(split);
    PssDemuxer demuxer;
    Demuxed d;
    Record(demuxer, &d);
    FeedExact(demuxer, packet.data(), split);
    EXPECT_TRUE(d.deliveries.empty()) << "nothing after the first piece";
    FeedExact(demuxer, packet.data() + split, packet.size() - split);
    ASSERT_EQ(d.deliveries.size(), 1u);
    EXPECT_EQ(d.deliveries[0].bytes, Payload(300));
    EXPECT_EQ(d.deliveries[0].pts, 1234u);
  }
}

TEST(PssDemuxer, EachHeaderFormAndStreamKind) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    std::vector<Delivery> want;
  };
  const std::vector<u8> hundred = Payload(100);
  // clang-format off
  const Case cases[] = {
      {"private stream 1: the sub-stream, then the data after four bytes",
       Pes(0xBD, Cat({Bytes({0xA0, 0, 0, 0}), hundred})), {{false, 0xA0, hundred, std::nullopt}}},
      {"a private stream 1 payload of only four bytes", Pes(0xBD, Bytes({0xA0, 0, 0, 0})), {}},
      {"MPEG-2 header with PTS 0",
       Cat({Bytes({0, 0, 1, 0xE0, 0, 10, 0x80, 0x80, 5, 0x21, 0, 1, 0, 1}), Bytes({7, 8})}), {{true, 0, {7, 8}, 0}}},
      {"a marker bit 0: no time stamp, the payload still",
       Cat({Bytes({0, 0, 1, 0xE0, 0, 10, 0x80, 0x80, 5, 0x21, 0, 1, 0, 0}), Bytes({7, 8})}),
       {{true, 0, {7, 8}, std::nullopt}}},
      {"MPEG-2 header longer than the packet: nothing", Bytes({0, 0, 1, 0xE0, 0, 4, 0x80, 0x80, 5, 0x21}), {}},
      {"MPEG-1: two stuffing bytes, STD buffer, PTS only",
       Bytes({0, 0, 1, 0xE0, 0, 12, 0xFF, 0xFF, 0x40, 0x10, 0x21, 0, 1, 0, 3, 9, 9, 9}), {{true, 0, {9, 9, 9}, 1}}},
      {"MPEG-1: PTS and DTS",
       Bytes({0, 0, 1, 0xE0, 0, 12, 0x31, 0, 1, 0, 5, 0x11, 0, 1, 0, 1, 4, 4}), {{true, 0, {4, 4}, 2}}},
      {"MPEG-1: no time stamp (0x0F)", Bytes({0, 0, 1, 0xE0, 0, 3, 0x0F, 6, 6}), {{true, 0, {6, 6}, std::nullopt}}},
      {"MPEG-1: a PTS nibble without its bytes starts the payload", Bytes({0, 0, 1, 0xE0, 0, 3, 0x21, 6, 6}),
       {{true, 0, {0x21, 6, 6}, std::nullopt}}},
      {"every video stream number", Cat({Pes(0xE0, {1}), Pes(0xE7, {2}), Pes(0xEF, {3})}),
       {{true, 0, {1}, std::nullopt}, {true, 0, {2}, std::nullopt}, {true, 0, {3}, std::nullopt}}},
      {"audio streams 0xC0 to 0xDF reach no callback", Cat({Pes(0xC0, Payload(20)), Pes(0xDF, Payload(20))}), {}},
      {"skipped by length: system header, padding, private stream 2, 0xF0, 0xF1, 0xFF",
       Cat({Bytes({0, 0, 1, 0xBB, 0, 6}), Pes(0xE0, {1}), Bytes({0, 0, 1, 0xBE, 0, 6}), Pes(0xE0, {1}),
            Bytes({0, 0, 1, 0xBF, 0, 6}), Pes(0xE0, {1}), Bytes({0, 0, 1, 0xF0, 0, 6}), Pes(0xE0, {1}),
            Bytes({0, 0, 1, 0xF1, 0, 6}), Pes(0xE0, {1}), Bytes({0, 0, 1, 0xFF, 0, 6}), Pes(0xE0, {1}),
            Pes(0xE0, {2})}),
       {{true, 0, {2}, std::nullopt}}},
      {"a program stream map is scanned, not skipped", Cat({Bytes({0, 0, 1, 0xBC, 0, 20}), Pes(0xE0, {5})}),
       {{true, 0, {5}, std::nullopt}}},
      {"bytes between packets", Cat({Bytes({0, 0, 0, 0, 1, 2, 0, 0}), Pes(0xE0, {5}), Bytes({0xFF, 0, 0, 1})}),
       {{true, 0, {5}, std::nullopt}}},
      {"MPEG-2 pack with 3 stuffing bytes, then a packet", Cat({Pack2({0xFF, 0xFF, 0xFF}), Pes(0xE0, {5})}),
       {{true, 0, {5}, std::nullopt}}},
      {"MPEG-2 pack stuffing is skipped, whatever it holds",
       Cat({Pack2({0, 0, 1, 0xE0, 0, 1, 0xAA}), Pes(0xE0, {5})}), {{true, 0, {5}, std::nullopt}}},
      {"MPEG-1 pack of 12 bytes", Cat({Pack1(), Pes(0xE0, {5})}), {{true, 0, {5}, std::nullopt}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Demux(c.stream).deliveries, c.want);
    // Byte by byte the same.
    EXPECT_EQ(Demux(c.stream, {1}).deliveries, c.want);
  }
}

TEST(PssDemuxer, TheEndCodeEndsTheFeedAndTheRestWaitsForTheNext) {
  const std::vector<u8> stream = Cat({Pes(0xE0, {1}), Bytes({0, 0, 1, 0xB9}), Pes(0xE0, {2})});
  PssDemuxer demuxer;
  Demuxed d;
  Record(demuxer, &d);
  FeedExact(demuxer, stream.data(), stream.size());
  EXPECT_TRUE(demuxer.Ended());
  ASSERT_EQ(d.deliveries.size(), 1u);
  FeedExact(demuxer, Bytes({0xFF}).data(), 1);
  ASSERT_EQ(d.deliveries.size(), 2u) << "parsed at the next feed";
  EXPECT_EQ(d.deliveries[1].bytes, std::vector<u8>{2});
  EXPECT_TRUE(demuxer.Ended()) << "until Reset";
  demuxer.Reset();
  EXPECT_FALSE(demuxer.Ended());
  // Reset drops what is held and keeps the callbacks.
  const std::vector<u8> packet = Pes(0xE0, {3});
  FeedExact(demuxer, packet.data(), 8);
  demuxer.Reset();
  FeedExact(demuxer, packet.data(), packet.size());
  ASSERT_EQ(d.deliveries.size(), 3u);
  EXPECT_EQ(d.deliveries[2].bytes, std::vector<u8>{3});
  // Empty feeds do nothing; an empty callback turns that delivery off.
  demuxer.Feed(nullptr, 10);
  demuxer.Feed(packet.data(), 0);
  demuxer.SetVideoCallback({});
  FeedExact(demuxer, packet.data(), packet.size());
  EXPECT_EQ(d.deliveries.size(), 3u);
}

// A pack header cut off anywhere waits for its 5, then 14 (MPEG-2, plus its stuffing) or 12
// (MPEG-1) bytes: each piece comes from a block of exactly its size.
TEST(PssDemuxer, APackHeaderCutOffWaitsForTheRestOfIt) {
  for (const std::vector<u8>& pack : {Pack2({0xFF, 0xFF}), Pack1()}) {
    const std::vector<u8> stream = Cat({pack, Pes(0xE0, {5})});
    for (size_t cut = 1; cut < pack.size(); ++cut) {
      SCOPED_TRACE(cut);
      PssDemuxer demuxer;
      Demuxed d;
      Record(demuxer, &d);
      FeedExact(demuxer, stream.data(), cut);
      FeedExact(demuxer, stream.data() + cut, stream.size() - cut);
      ASSERT_EQ(d.deliveries.size(), 1u);
      EXPECT_EQ(d.deliveries[0].bytes, std::vector<u8>{5});
    }
  }
}

// A callback that feeds, resets or replaces a callback: what it feeds comes after the packets in
// progress, a reset ends the feed in progress, and the new callback takes the next packets.
TEST(PssDemuxer, CallbacksMayFeedResetAndReplaceCallbacks) {
  const std::vector<u8> three = Cat({Pes(0xE0, {1}), Pes(0xE0, {2}), Pes(0xE0, {3})});
  PssDemuxer demuxer;
  std::vector<int> seen;
  demuxer.SetVideoCallback([&](const u8* data, size_t, u64, bool) {
    seen.push_back(data[0]);
    if (data[0] == 1) {
      const std::vector<u8> more = Pes(0xE0, {9});
      demuxer.Feed(more.data(), more.size());
    }
  });
  demuxer.Feed(three.data(), three.size());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 9}));

  seen.clear();
  demuxer.SetVideoCallback([&](const u8* data, size_t, u64, bool) {
    seen.push_back(data[0]);
    if (data[0] == 2) demuxer.Reset();
  });
  demuxer.Feed(three.data(), three.size());
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));

  seen.clear();
  demuxer.SetVideoCallback([&](const u8* data, size_t, u64, bool) {
    seen.push_back(data[0]);
    demuxer.SetVideoCallback([&](const u8* d, size_t, u64, bool) { seen.push_back(100 + d[0]); });
  });
  demuxer.Feed(three.data(), three.size());
  EXPECT_EQ(seen, (std::vector<int>{1, 102, 103}));
}

// Damaged streams: bytes flipped, start codes planted, lengths broken and pieces cut anywhere.
// Whatever is delivered lies within what was fed, and nothing is ever read outside a piece.
TEST(PssDemuxer, DamagedStreamsAreSkippedWithoutReadingOutOfBounds) {
  std::vector<u8> base =
      Cat({Pack2({}), Pes(0xE0, Payload(500), 90000), Pes(0xBD, Cat({Bytes({0x80, 1, 0, 1}), Payload(300)})),
           Bytes({0, 0, 1, 0xBB, 0, 3, 1, 2, 3}), Pack1(), Bytes({0, 0, 1, 0xE0, 0, 12, 0xFF, 0x40, 0x10, 0x31}),
           Payload(8), Bytes({0, 0, 1, 0xB9})});
  const std::string real = FixturePath("movie/pss_ac3_threads1.vob");
  if (std::ifstream(real).good()) {
    const std::vector<u8> vob = ReadBytes(real);
    base.insert(base.end(), vob.begin(), vob.begin() + std::min<size_t>(vob.size(), 32768));
  }
  std::mt19937 random(77);
  const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int round = 0; round < 400; ++round) {
    std::vector<u8> stream = base;
    const int edits = 1 + static_cast<int>(pick(20));
    for (int e = 0; e < edits; ++e) {
      const size_t at = pick(stream.size());
      switch (pick(4)) {
        case 0: stream[at] ^= static_cast<u8>(1 + pick(255)); break;
        case 1: {  // a start code of any kind
          const std::vector<u8> code = {0, 0, 1, static_cast<u8>(pick(256))};
          stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(at), code.begin(), code.end());
          break;
        }
        case 2: stream.resize(std::max<size_t>(1, at)); break;
        default: stream[at] = 0xFF; break;
      }
      if (stream.empty()) stream.push_back(0);
    }
    PssDemuxer demuxer;
    size_t delivered = 0;
    demuxer.SetVideoCallback([&](const u8*, size_t size, u64, bool) {
      EXPECT_GT(size, 0u);
      delivered += size;
    });
    demuxer.SetAudioCallback([&](u8, const u8*, size_t size, u64, bool) {
      EXPECT_GT(size, 0u);
      delivered += size;
    });
    for (size_t at = 0; at < stream.size();) {
      const size_t n = std::min(stream.size() - at, 1 + pick(700));
      FeedExact(demuxer, stream.data() + at, n);
      at += n;
    }
    EXPECT_LE(delivered, stream.size()) << "round " << round;
  }
}

}  // namespace
}  // namespace zo2zori::testing
