// The decoder's interface on small hand-written streams: display order, time stamps, split
// start codes, Flush and sequence end, null outputs, headers (matrices, frame rates, sizes),
// block reconstruction cases, chunked feeding, and damaged input (mutations of real streams
// decode without a fault, an exception or a message).
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "host/movie/mpeg2_idct.h"
#include "host/movie/mpeg2_tables.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"
#include "tests/movie/mpeg2_bit_writer.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

using Writer = Mpeg2BitWriter;

// Pictures of intra macroblocks whose DC value tells them apart: picture n is flat at 40 + 20n.
struct Spec {
  char type;     // I, P or B
  u32 structure = 3;
};

Writer::Sequence SmallSequence(bool mpeg2 = true) {
  Writer::Sequence s;
  s.width = 32;
  s.height = 32;
  s.mpeg2 = mpeg2;
  s.progressive_sequence = true;
  return s;
}

void FlatPicture(Writer& w, const Writer::Sequence& sequence, char type, u32 structure, i32 value) {
  Writer::Picture p;
  p.type = type == 'I' ? 1 : type == 'P' ? 2 : 3;
  p.structure = structure;
  p.frame_pred_frame_dct = structure == 3;
  p.progressive_frame = structure == 3;
  w.PictureHeader(p);
  const u32 mb_width = (sequence.width + 15) / 16;
  const u32 rows = (sequence.height + 15) / 16 / (structure == 3 ? 1 : 2);
  for (u32 row = 0; row < rows; ++row) {
    w.Slice(row, 8);
    for (u32 column = 0; column < mb_width; ++column) {
      Writer::Macroblock mb;
      for (i32& dc : mb.dc) dc = value;
      w.WriteMacroblock(mb);
    }
  }
}

std::vector<u8> Stream(const std::string& types, bool end, Writer::Sequence sequence = SmallSequence()) {
  Writer w;
  w.SequenceHeader(sequence);
  w.GroupOfPictures();
  for (std::size_t n = 0; n < types.size(); ++n) FlatPicture(w, sequence, types[n], 3, 40 + 20 * static_cast<i32>(n));
  if (end) w.SequenceEnd();
  w.AlignZero();
  return w.bytes();
}

// The flat value of a decoded picture (its first luma sample).
int Value(const Yuv420Frame& f) { return f.y.empty() ? -1 : f.y[0]; }

std::vector<std::size_t> StartCodes(const std::vector<u8>& s, u8 code) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i + 3 < s.size(); ++i) {
    if (s[i] == 0 && s[i + 1] == 0 && s[i + 2] == 1 && s[i + 3] == code) at.push_back(i);
  }
  return at;
}

TEST(DecoderOrder, ReferencePicturesWaitForTheNextOneAndBPicturesLeaveAtOnce) {
  const std::vector<u8> stream = Stream("IPBB", false);  // values 40 60 80 100
  Mpeg2Decoder d;
  d.Feed(stream.data(), stream.size(), 0, false);
  Yuv420Frame f;
  ASSERT_TRUE(d.DecodeNextFrame(&f));
  EXPECT_EQ(Value(f), 40);
  EXPECT_EQ(f.frame_index, 0u);
  ASSERT_TRUE(d.DecodeNextFrame(&f));
  EXPECT_EQ(Value(f), 80);
  EXPECT_EQ(f.frame_index, 1u);
  EXPECT_FALSE(d.DecodeNextFrame(&f));  // the last B waits for a start code that ends it
  ASSERT_TRUE(d.Flush(&f));
  EXPECT_EQ(Value(f), 100);
  EXPECT_EQ(f.frame_index, 2u);
  ASSERT_TRUE(d.Flush(&f));
  EXPECT_EQ(Value(f), 60);
  EXPECT_EQ(f.frame_index, 3u);
  EXPECT_FALSE(d.Flush(&f));
  EXPECT_FALSE(d.SequenceEnded());

  // With a sequence end code, DecodeNextFrame alone gives all four, and the end is seen.
  const std::vector<u8> ended = Stream("IPBB", true);
  Mpeg2Decoder e;
  e.Feed(ended.data(), ended.size(), 0, false);
  std::vector<int> values;
  while (e.DecodeNextFrame(&f)) values.push_back(Value(f));
  EXPECT_EQ(values, (std::vector<int>{40, 80, 100, 60}));
  EXPECT_TRUE(e.SequenceEnded());
  EXPECT_EQ(f.width, 32u);
  EXPECT_EQ(f.y_stride, 32u);
  EXPECT_EQ(f.c_stride, 16u);
  EXPECT_EQ(f.cb.size(), 16u * 16);

  // Reset forgets it all: the next picture is frame 0 again.
  e.Reset();
  EXPECT_FALSE(e.SequenceEnded());
  e.Feed(ended.data(), ended.size(), 0, false);
  ASSERT_TRUE(e.DecodeNextFrame(&f));
  EXPECT_EQ(f.frame_index, 0u);
}

TEST(DecoderOrder, IntraOnlyStreamsAndPicturesWithoutTheirEnd) {
  const std::vector<u8> stream = Stream("III", false);
  Mpeg2Decoder d;
  Yuv420Frame f;
  // Only the first picture's start code fed: nothing; the second one's: still nothing (the
  // first is held back as a reference); the third: the first comes out.
  const std::vector<std::size_t> pictures = StartCodes(stream, 0x00);
  ASSERT_EQ(pictures.size(), 3u);
  d.Feed(stream.data(), pictures[1], 0, false);
  EXPECT_FALSE(d.DecodeNextFrame(&f));
  d.Feed(stream.data() + pictures[1], pictures[2] - pictures[1], 0, false);
  EXPECT_FALSE(d.DecodeNextFrame(&f));
  d.Feed(stream.data() + pictures[2], stream.size() - pictures[2], 0, false);
  ASSERT_TRUE(d.DecodeNextFrame(&f));
  EXPECT_EQ(Value(f), 40);
  EXPECT_FALSE(d.DecodeNextFrame(&f));  // the last picture has no end yet
  ASSERT_TRUE(d.Flush(&f));
  EXPECT_EQ(Value(f), 60);
  ASSERT_TRUE(d.Flush(&f));
  EXPECT_EQ(Value(f), 80);
  EXPECT_FALSE(d.Flush(&f));
}

TEST(DecoderInterface, NullOutputsChangeNothingAndEmptyFeedsRecordNoStamp) {
  const std::vector<u8> stream = Stream("IPBB", true);
  Mpeg2Decoder d;
  d.Feed(stream.data(), 0, 5, true);  // no tag
  d.Feed(nullptr, 10, 6, true);       // nothing
  d.Feed(stream.data(), stream.size(), 0, false);
  EXPECT_FALSE(d.DecodeNextFrame(nullptr));
  EXPECT_FALSE(d.Flush(nullptr));
  Yuv420Frame f;
  ASSERT_TRUE(d.DecodeNextFrame(&f));
  EXPECT_EQ(Value(f), 40);
  EXPECT_EQ(f.frame_index, 0u);
  EXPECT_FALSE(f.has_pts);
}

// A picture by its flat value, with its time stamp.
struct Stamped {
  int value;
  std::optional<u64> pts;
  bool operator==(const Stamped&) const = default;
};

void PrintTo(const Stamped& s, std::ostream* os) {
  *os << s.value << " at ";
  if (s.pts) {
    *os << *s.pts;
  } else {
    *os << "none";
  }
}

// A time stamp belongs to the picture whose start code is the first to begin in its chunk (a
// picture start code begins in a chunk when its first byte lies there); stamped chunks in which no
// picture start code begins hand their stamp on, the latest one winning. Each case feeds a stream
// in chunks, some stamped, and lists the pictures in display order by their flat value with their
// stamps.
TEST(DecoderInterface, TimeStampsGoToTheFirstPictureStartingInTheirChunk) {
  struct Chunk {
    std::size_t end;  // the chunk runs from the previous one's end to here
    std::optional<u64> pts;
  };
  struct Case {
    const char* what;
    std::vector<u8> stream;
    std::vector<Chunk> chunks;
    std::vector<Stamped> want;
  };
  // Two stuffing bytes, the sequence and group headers, then I P B B (values 40 60 80 100).
  std::vector<u8> stuffed = {0, 0};
  const std::vector<u8> ipbb = Stream("IPBB", true);
  stuffed.insert(stuffed.end(), ipbb.begin(), ipbb.end());
  const std::vector<std::size_t> p = StartCodes(ipbb, 0x00);
  const std::vector<std::size_t> s = StartCodes(stuffed, 0x00);
  // I, then a second group of pictures with an I of its own (values 40 and 60).
  Writer w;
  const Writer::Sequence sequence = SmallSequence();
  w.SequenceHeader(sequence);
  w.GroupOfPictures();
  FlatPicture(w, sequence, 'I', 3, 40);
  w.GroupOfPictures();
  FlatPicture(w, sequence, 'I', 3, 60);
  w.SequenceEnd();
  w.AlignZero();
  const std::vector<u8> groups = w.bytes();
  const std::size_t second_group = StartCodes(groups, 0xB8).at(1);
  const Case cases[] = {
      {"stamped chunks of stuffing before the headers: the latest stamp is the I picture's",
       stuffed,
       {{1, 1000}, {2, 2000}, {s[1], std::nullopt}, {s[2], 4000}, {s[3], 3000}, {stuffed.size(), std::nullopt}},
       {{40, 2000}, {80, 3000}, {100, std::nullopt}, {60, 4000}}},
      {"the sequence header's chunk holds no picture start code: the next chunk's stamp, in which "
       "the I picture's start code begins, is the I picture's; the P picture's start code begins "
       "in that chunk too and gets none, and the first B's chunk stamps the first B",
       ipbb,
       {{4, 1000}, {p[1] + 4, 4000}, {p[3], 3000}, {ipbb.size(), std::nullopt}},
       {{40, 4000}, {80, 3000}, {100, std::nullopt}, {60, std::nullopt}}},
      {"a group start code split across chunks: the second chunk's stamp belongs to the picture "
       "whose start code begins in it",
       groups,
       {{second_group + 2, 1000}, {groups.size(), 2000}},
       {{40, 1000}, {60, 2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mpeg2Decoder d;
    std::size_t at = 0;
    for (const Chunk& chunk : c.chunks) {
      d.Feed(c.stream.data() + at, chunk.end - at, chunk.pts.value_or(0), chunk.pts.has_value());
      at = chunk.end;
    }
    ASSERT_EQ(at, c.stream.size());
    std::vector<Stamped> got;
    Yuv420Frame f;
    while (d.DecodeNextFrame(&f)) got.push_back({Value(f), f.has_pts ? std::optional<u64>(f.pts) : std::nullopt});
    EXPECT_EQ(got, c.want);
  }
}

TEST(DecoderInterface, StartCodesSplitAcrossFeedsAndEveryChunkingGiveTheSamePictures) {
  const std::vector<u8> stream = Stream("IPBBPBB", true);
  const std::vector<Yuv420Frame> whole = DecodeAll(stream);
  ASSERT_EQ(whole.size(), 7u);
  for (const std::vector<std::size_t>& chunks : std::vector<std::vector<std::size_t>>{{1}, {2}, {7}, {3, 1, 2}}) {
    const std::vector<Yuv420Frame> parts = DecodeAll(stream, chunks);
    ASSERT_EQ(parts.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(parts[i].y, whole[i].y);
  }
  // A real stream fed 7 bytes, 2048 bytes and random sizes at a time decodes as fed at once.
  const std::string path = RequireFixture("movie/open_300x200.m2v");
  if (path.empty()) return;
  const std::vector<u8> real = ReadBytes(path);
  const std::vector<Yuv420Frame> reference = DecodeAll(real);
  std::mt19937 random(9);
  std::vector<std::size_t> sizes;
  for (int i = 0; i < 64; ++i) sizes.push_back(1 + random() % 5000);
  for (const std::vector<std::size_t>& chunks : std::vector<std::vector<std::size_t>>{{7}, {2048}, sizes}) {
    const std::vector<Yuv420Frame> parts = DecodeAll(real, chunks);
    ASSERT_EQ(parts.size(), reference.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      ASSERT_EQ(parts[i].y, reference[i].y) << i;
      ASSERT_EQ(parts[i].cb, reference[i].cb) << i;
      ASSERT_EQ(parts[i].cr, reference[i].cr) << i;
    }
  }
}

// A B picture's planes move into the caller's frame, whose old planes come back to the decoder:
// frames of any plane sizes (empty, too small, too large, mismatched) give the same pictures.
TEST(DecoderInterface, TheCallersFramesMayHoldPlanesOfAnySize) {
  const std::string path = RequireFixture("movie/open_300x200.m2v");
  if (path.empty()) return;
  const std::vector<u8> stream = ReadBytes(path);
  const std::vector<Yuv420Frame> reference = DecodeAll(stream);
  ASSERT_GT(reference.size(), 3u);
  Mpeg2Decoder decoder;
  decoder.Feed(stream.data(), stream.size(), 0, false);
  std::vector<Yuv420Frame> got;
  const std::size_t sizes[][3] = {{0, 0, 0}, {7, 7, 7}, {1 << 20, 1 << 20, 1 << 20}, {304 * 208, 10, 152 * 104}};
  for (std::size_t i = 0;; ++i) {
    Yuv420Frame frame;
    const std::size_t* size = sizes[i % 4];
    frame.y.assign(size[0], 1);
    frame.cb.assign(size[1], 2);
    frame.cr.assign(size[2], 3);
    if (!decoder.DecodeNextFrame(&frame) && !decoder.Flush(&frame)) break;
    got.push_back(std::move(frame));
  }
  ASSERT_EQ(got.size(), reference.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].y, reference[i].y) << i;
    EXPECT_EQ(got[i].cb, reference[i].cb) << i;
    EXPECT_EQ(got[i].cr, reference[i].cr) << i;
  }
}

TEST(DecoderInterface, FieldCodedFramesLeaveOnceAfterTheirSecondField) {
  Writer::Sequence sequence = SmallSequence();
  sequence.progressive_sequence = false;
  Writer w;
  w.SequenceHeader(sequence);
  FlatPicture(w, sequence, 'I', 1, 40);
  FlatPicture(w, sequence, 'I', 2, 40);
  FlatPicture(w, sequence, 'P', 1, 60);
  FlatPicture(w, sequence, 'P', 2, 60);
  FlatPicture(w, sequence, 'B', 1, 80);
  FlatPicture(w, sequence, 'B', 2, 80);
  w.SequenceEnd();
  const std::vector<Yuv420Frame> frames = DecodeAll(w.bytes());
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(Value(frames[0]), 40);
  EXPECT_EQ(Value(frames[1]), 80);
  EXPECT_EQ(Value(frames[2]), 60);
  EXPECT_EQ(frames[1].y[frames[1].y_stride], 80);  // the bottom field's first row
}

TEST(DecoderHeaders, MatricesRatesAndSizes) {
  // A matrix loaded as 1 ... 64 in stream order lands in zigzag order, also with the alternate
  // scan: scan position 1 of the alternate scan is raster 8, whose weight is the third value.
  u8 ramp[64];
  for (int i = 0; i < 64; ++i) ramp[i] = static_cast<u8>(i + 1);
  Writer::Sequence sequence = SmallSequence();
  sequence.width = sequence.height = 16;
  sequence.intra_matrix = ramp;
  Writer w;
  w.SequenceHeader(sequence);
  Writer::Picture p;
  p.alternate_scan = true;
  p.progressive_frame = true;
  w.PictureHeader(p);
  w.Slice(0, 16);  // quantiser_scale 32
  Writer::Macroblock mb;
  w.block_codes.push_back({Writer::Coefficient{3, false}});  // run 0, level 2 at scan position 1
  w.WriteMacroblock(mb);
  w.SequenceEnd();
  const std::vector<Yuv420Frame> frames = DecodeAll(w.bytes());
  ASSERT_EQ(frames.size(), 1u);
  i32 block[64] = {};
  block[0] = 128 * 8;
  block[8] = (2 * 32 * 3) >> 4;  // level 2, scale 32, weight 3
  block[63] ^= ((block[0] + block[8]) % 2 == 0) ? 1 : 0;
  mpeg2::InverseDct(block);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c)
      ASSERT_EQ(frames[0].y[r * 16 + c], std::clamp(block[r * 8 + c], 0, 255)) << r << "," << c;
  }

  // frame_rate_code 4 with the extension n 1, d 0: 59.94; code 0 keeps the rate.
  Writer::Sequence rated = SmallSequence();
  rated.frame_rate_code = 4;
  rated.rate_extension_n = 1;
  const std::vector<Yuv420Frame> fast = DecodeAll(Stream("I", true, rated));
  ASSERT_EQ(fast.size(), 1u);
  EXPECT_DOUBLE_EQ(fast[0].frame_rate, 59.94005994005994);
  Writer two;
  Writer::Sequence first = SmallSequence(), second = SmallSequence();
  first.frame_rate_code = 3;
  second.frame_rate_code = 0;
  two.SequenceHeader(first);
  FlatPicture(two, first, 'I', 3, 40);
  two.SequenceHeader(second);
  FlatPicture(two, second, 'I', 3, 60);
  two.SequenceEnd();
  const std::vector<Yuv420Frame> kept = DecodeAll(two.bytes());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_DOUBLE_EQ(kept[1].frame_rate, 25.0);

  // horizontal_size_value 0x100 with horizontal_size_extension 1: 4352 wide.
  Writer::Sequence wide = SmallSequence();
  wide.width = 4352;
  wide.height = 16;
  const std::vector<Yuv420Frame> wide_frames = DecodeAll(Stream("I", true, wide));
  ASSERT_EQ(wide_frames.size(), 1u);
  EXPECT_EQ(wide_frames[0].width, 4352u);
  EXPECT_EQ(Value(wide_frames[0]), 40);

  // A sequence far larger than any movie (here 16000 x 16000 through the size extensions) is not
  // decoded: its pictures are dropped until a usable sequence header comes.
  Writer::Sequence huge = SmallSequence();
  huge.width = huge.height = 16000;
  Writer w2;
  w2.SequenceHeader(huge);
  FlatPicture(w2, SmallSequence(), 'I', 3, 40);
  w2.SequenceHeader(SmallSequence());
  FlatPicture(w2, SmallSequence(), 'I', 3, 60);
  w2.SequenceEnd();
  const std::vector<Yuv420Frame> capped = DecodeAll(w2.bytes());
  ASSERT_EQ(capped.size(), 1u);
  EXPECT_EQ(Value(capped[0]), 60);
  EXPECT_EQ(capped[0].width, 32u);
}

TEST(DecoderBlocks, Mpeg1EscapesDcAndSaturatedPredictors) {
  // MPEG-1 escape levels as the two-byte forms 0x80 0x01 (-255) and 0x00 0xC8 (200).
  u8 flat[64];
  std::memset(flat, 16, sizeof flat);
  Writer::Sequence sequence = SmallSequence(false);
  sequence.width = sequence.height = 16;
  sequence.intra_matrix = flat;
  Writer w;
  w.SequenceHeader(sequence);
  Writer::Picture p;
  w.PictureHeader(p);
  w.Slice(0, 1);  // quantiser_scale 2
  Writer::Coefficient minus;
  minus.escape = true;
  minus.run = 0;
  minus.level = -255;
  Writer::Coefficient plus = minus;
  plus.run = 2;
  plus.level = 200;
  w.block_codes.push_back({minus, plus});
  Writer::Macroblock mb;
  mb.dc[0] = 128;
  w.WriteMacroblock(mb);
  w.SequenceEnd();
  const std::vector<Yuv420Frame> frames = DecodeAll(w.bytes());
  ASSERT_EQ(frames.size(), 1u);
  i32 block[64] = {};
  block[0] = 1024;
  block[mpeg2::kZigZag[1]] = -((((255 * 2 * 16) >> 4) - 1) | 1);  // 510 -> 509
  block[mpeg2::kZigZag[4]] = (((200 * 2 * 16) >> 4) - 1) | 1;     // 400 -> 399
  mpeg2::InverseDct(block);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) ASSERT_EQ(frames[0].y[r * 16 + c], std::clamp(block[r * 8 + c], 0, 255));
  }
  // The other luma blocks carry the DC coefficient 1024 alone: 128 everywhere.
  EXPECT_EQ(frames[0].y[8], 128);
  EXPECT_EQ(frames[0].y[15 * 16 + 15], 128);

  // DC differentials that push the predictor far past its range saturate the coefficient.
  Writer::Sequence precise = SmallSequence();
  precise.width = 256;
  precise.height = 16;
  Writer big;
  big.SequenceHeader(precise);
  Writer::Picture q;
  q.intra_dc_precision = 3;
  q.progressive_frame = true;
  big.PictureHeader(q);
  big.Slice(0, 8);
  i32 luma = 1024, cb = 1024, cr = 1024;
  for (int column = 0; column < 16; ++column) {
    Writer::Macroblock m;
    for (int b = 0; b < 4; ++b) m.dc[b] = (luma += 2047);
    m.dc[4] = (cb += 2047);
    m.dc[5] = (cr += 2047);
    big.WriteMacroblock(m);
  }
  big.SequenceEnd();
  const std::vector<Yuv420Frame> saturated = DecodeAll(big.bytes());
  ASSERT_EQ(saturated.size(), 1u);
  EXPECT_EQ(saturated[0].y[15 * 256 + 255], 255);
}

// Damaged input: bit flips, cut streams, random bytes and wild size fields over real and
// structure streams decode without a fault (the sanitizer build checks memory and undefined
// behaviour), without an exception and without a message.
TEST(DecoderRobustness, MutatedStreamsDecodeQuietly) {
  std::vector<std::vector<u8>> seeds;
  for (const char* name : {"movie/open_300x200.m2v", "movie/mpeg1_300x200.m1v", "movie/interlaced_top.m2v",
                           "movie/structure/fields_top.m2v", "movie/structure/frames.m2v",
                           "movie/structure/d_pictures.m1v"}) {
    const std::string path = RequireFixture(name);
    if (path.empty()) return;
    std::vector<u8> bytes = ReadBytes(path);
    if (bytes.size() > 60000) bytes.resize(60000);
    seeds.push_back(std::move(bytes));
  }
  std::mt19937 random(2024);
  OutputCapture errors(2);
  OutputCapture output(1);
  for (int iteration = 0; iteration < 200; ++iteration) {
    std::vector<u8> s = seeds[iteration % seeds.size()];
    const int kind = iteration % 5;
    if (kind == 0) {  // bit flips
      for (int n = 0; n < 1 + static_cast<int>(random() % 40); ++n)
        s[random() % s.size()] ^= static_cast<u8>(1u << (random() % 8));
    } else if (kind == 1) {  // cut short, or cut in the middle
      const std::size_t at = random() % s.size();
      if (random() % 2) {
        s.resize(at);
      } else {
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(at),
                s.begin() + static_cast<std::ptrdiff_t>(std::min(s.size(), at + 1 + random() % 4000)));
      }
    } else if (kind == 2) {  // random bytes over a stretch
      const std::size_t at = random() % s.size();
      for (std::size_t i = at; i < std::min(s.size(), at + 1 + random() % 3000); ++i) s[i] = static_cast<u8>(random());
    } else if (kind == 3) {  // wild size fields in sequence headers and extensions
      for (std::size_t at : StartCodes(s, 0xB3)) {
        if (at + 7 < s.size()) {
          s[at + 4] = static_cast<u8>(random());
          s[at + 5] = static_cast<u8>(random());
          s[at + 6] = static_cast<u8>(random());
        }
      }
      for (std::size_t at : StartCodes(s, 0xB5)) {
        if (at + 6 < s.size() && (s[at + 4] >> 4) == 1) s[at + 5] |= static_cast<u8>(random() & 0x01);
        if (at + 7 < s.size() && (s[at + 4] >> 4) == 1) s[at + 6] |= static_cast<u8>(random() & 0xE0);
      }
    } else {  // start codes planted at random places
      for (int n = 0; n < 20; ++n) {
        const std::size_t at = random() % s.size();
        if (at + 4 <= s.size()) {
          s[at] = 0;
          s[at + 1] = 0;
          s[at + 2] = 1;
          s[at + 3] = static_cast<u8>(random() % 4 == 0 ? 0xB3 : random() % 3 == 0 ? 0x00 : random());
        }
      }
    }
    std::vector<Yuv420Frame> frames;
    ASSERT_NO_THROW(frames = DecodeAll(s, {1 + random() % 9000})) << "iteration " << iteration;
    for (const Yuv420Frame& f : frames) {
      ASSERT_EQ(f.y_stride, (f.width + 15) / 16 * 16);
      ASSERT_EQ(f.y.size(), std::size_t{f.y_stride} * ((f.height + 15) / 16 * 16));
      ASSERT_EQ(f.cb.size(), f.y.size() / 4);
      ASSERT_LE(f.y.size(), std::size_t{4096} * 4096);
    }
  }
  EXPECT_EQ(output.Text(), "");
  EXPECT_EQ(errors.Text(), "");
}

}  // namespace
}  // namespace zo2zori::testing
