// UNPACK: byte-exact tables of every format with and without USN, the write cycles (filling,
// skipping, WL 0, CL 0), MASK with ROW and COL, the modes, the formats without data bytes and
// elements split across words, on VU1 and VU0 and fed in every way; then a seeded differential
// fuzz in which the bulk and fast paths, the word-by-word path (ZO2ZORI_VIF_SCALAR) and Word
// itself must leave the same data memory and ROW as a golden model written here from the element
// rules.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/vu/vif.h"
#include "tests/vu/vif_kit.h"
#include "tests/vu/vif_unpack_model.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace testing::vif;

// The value also appears as a lane in the expected writes, where it means that the lane must be
// kept, such as w in the V3 formats.
constexpr u32 kOld = 0xEEEEEEEE;  // what data memory holds before each case

// One expected qword. Addresses are given as if memory had no end, so the same table serves both
// units: 1024 is qword 0 on either.
struct Quad {
  u32 address;  // before the unit's data mask
  std::array<u32, 4> lanes;
};

// One row of the table: the registers, the UNPACK, its data and what must change in memory. Qwords
// not listed in writes must keep their old contents.
struct Case {
  const char* name;
  std::vector<u32> setup;  // codes before the UNPACK
  u32 code;
  std::vector<u32> data;
  // Checked after the code and before any data. It is 0 when all elements are filled, as with CL
  // 0.
  u32 words;  // data words the UNPACK expects
  std::vector<Quad> writes;
  std::vector<u32> row_after;  // empty: not checked
};

using L = std::array<u32, 4>;

// The S formats copy their one component to all four lanes.
constexpr L All(u32 v) { return {v, v, v, v}; }

// The bytes 0x81, 0x82, ... 0x90, as little-endian words.
const std::vector<u32> kPattern = {0x84838281, 0x88878685, 0x8C8B8A89, 0x908F8E8D};

// Takes at most the four words there are. Each byte has its top bit set, so sign extension and USN
// give different results.
std::vector<u32> Pattern(u32 words) { return std::vector<u32>(kPattern.begin(), kPattern.begin() + words); }

// In the masks, each byte is a column and each two bits a lane, x lowest. 0xE4 is 0, 1, 2, 3 from
// x to w: data, ROW, COL, keep. With ROW 10 to 13 and COL 20 to 23, data 7 in column 0 gives 7,
// 11, 20 and an untouched w; data 9 in column 1 gives 9, 11, 21.
std::vector<Case> Cases() {
  // CL equal to WL writes to consecutive qwords, with nothing filled or skipped. For V4-5 the
  // halfword 0x8281 splits into 1, 0x14, 0 and a set top bit, which become 0x08, 0xA0, 0x00 and
  // 0x80.
  const std::vector<u32> one = {Stcycl(1, 1)};
  // clang-format off
  std::vector<Case> c = {
      // One element of every format from the bytes 0x81 0x82 ..., USN clear and set.
      {"S-32", one, Unpack(0x0, 1, 3), Pattern(1), 1, {{3, All(0x84838281)}}, {}},
      {"S-16", one, Unpack(0x1, 1, 3), Pattern(1), 1, {{3, All(0xFFFF8281)}}, {}},
      {"S-16 USN", one, Unpack(0x1, 1, 3, false, true), Pattern(1), 1, {{3, All(0x00008281)}}, {}},
      {"S-8", one, Unpack(0x2, 1, 3), Pattern(1), 1, {{3, All(0xFFFFFF81)}}, {}},
      {"S-8 USN", one, Unpack(0x2, 1, 3, false, true), Pattern(1), 1, {{3, All(0x81)}}, {}},
      {"0x3", one, Unpack(0x3, 1, 3), Pattern(1), 1, {{3, All(0xFFFFFF81)}}, {}},
      {"0x3 USN", one, Unpack(0x3, 1, 3, false, true), Pattern(1), 1, {{3, All(0x81)}}, {}},
      {"V2-32", one, Unpack(0x4, 1, 3), Pattern(2), 2, {{3, {0x84838281, 0x88878685, 0x84838281, 0x88878685}}}, {}},
      {"V2-16", one, Unpack(0x5, 1, 3), Pattern(1), 1, {{3, {0xFFFF8281, 0xFFFF8483, 0xFFFF8281, 0xFFFF8483}}}, {}},
      {"V2-16 USN", one, Unpack(0x5, 1, 3, false, true), Pattern(1), 1, {{3, {0x8281, 0x8483, 0x8281, 0x8483}}}, {}},
      {"V2-8", one, Unpack(0x6, 1, 3), Pattern(1), 1, {{3, {0xFFFFFF81, 0xFFFFFF82, 0xFFFFFF81, 0xFFFFFF82}}}, {}},
      {"V2-8 USN", one, Unpack(0x6, 1, 3, false, true), Pattern(1), 1, {{3, {0x81, 0x82, 0x81, 0x82}}}, {}},
      {"0x7", one, Unpack(0x7, 1, 3), Pattern(1), 1, {{3, All(0xFFFFFF81)}}, {}},
      {"0x7 USN", one, Unpack(0x7, 1, 3, false, true), Pattern(1), 1, {{3, All(0x81)}}, {}},
      {"V3-32", one, Unpack(0x8, 1, 3), Pattern(3), 3, {{3, {0x84838281, 0x88878685, 0x8C8B8A89, kOld}}}, {}},
      {"V3-16", one, Unpack(0x9, 1, 3), Pattern(2), 2, {{3, {0xFFFF8281, 0xFFFF8483, 0xFFFF8685, kOld}}}, {}},
      {"V3-16 USN", one, Unpack(0x9, 1, 3, false, true), Pattern(2), 2, {{3, {0x8281, 0x8483, 0x8685, kOld}}}, {}},
      {"V3-8", one, Unpack(0xA, 1, 3), Pattern(1), 1, {{3, {0xFFFFFF81, 0xFFFFFF82, 0xFFFFFF83, kOld}}}, {}},
      {"V3-8 USN", one, Unpack(0xA, 1, 3, false, true), Pattern(1), 1, {{3, {0x81, 0x82, 0x83, kOld}}}, {}},
      {"0xB", one, Unpack(0xB, 1, 3), Pattern(1), 1, {{3, {0xFFFFFF81, 0xFFFFFF81, 0xFFFFFF81, kOld}}}, {}},
      {"0xB USN", one, Unpack(0xB, 1, 3, false, true), Pattern(1), 1, {{3, {0x81, 0x81, 0x81, kOld}}}, {}},
      {"V4-32", one, Unpack(0xC, 1, 3), Pattern(4), 4, {{3, {0x84838281, 0x88878685, 0x8C8B8A89, 0x908F8E8D}}}, {}},
      {"V4-16", one, Unpack(0xD, 1, 3), Pattern(2), 2, {{3, {0xFFFF8281, 0xFFFF8483, 0xFFFF8685, 0xFFFF8887}}}, {}},
      {"V4-16 USN", one, Unpack(0xD, 1, 3, false, true), Pattern(2), 2, {{3, {0x8281, 0x8483, 0x8685, 0x8887}}}, {}},
      {"V4-8", one, Unpack(0xE, 1, 3), Pattern(1), 1, {{3, {0xFFFFFF81, 0xFFFFFF82, 0xFFFFFF83, 0xFFFFFF84}}}, {}},
      {"V4-8 USN", one, Unpack(0xE, 1, 3, false, true), Pattern(1), 1, {{3, {0x81, 0x82, 0x83, 0x84}}}, {}},
      {"V4-5", one, Unpack(0xF, 1, 3), Pattern(1), 1, {{3, {0x08, 0xA0, 0x00, 0x80}}}, {}},
      {"V4-5 USN", one, Unpack(0xF, 1, 3, false, true), Pattern(1), 1, {{3, {0x08, 0xA0, 0x00, 0x80}}}, {}},

      // The unpacker's edge cases.
      {"V4-32 wraps at the end of data memory", {Stcycl(4, 4)}, Unpack(0xC, 3, 1022),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12,
       {{1022, {1, 2, 3, 4}}, {1023, {5, 6, 7, 8}}, {1024, {9, 10, 11, 12}}}, {}},
      {"S-16 signed", one, Unpack(0x1, 2, 0), {0x00018000}, 1, {{0, All(0xFFFF8000)}, {1, All(1)}}, {}},
      {"S-16 unsigned", one, Unpack(0x1, 2, 0, false, true), {0x00018000}, 1, {{0, All(0x8000)}, {1, All(1)}}, {}},
      {"V4-5 colours", one, Unpack(0xF, 3, 0), {0x7FFFFFFF, 0x00000421}, 2,
       {{0, {0xF8, 0xF8, 0xF8, 0x80}}, {1, {0xF8, 0xF8, 0xF8, 0}}, {2, {8, 8, 8, 0}}}, {}},
      {"CL 2 WL 4 fills with ROW, V3 keeping w", Join({{Stcycl(2, 4)}, Strow(1, 2, 3, 4)}), Unpack(0x8, 8, 0x10),
       {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43}, 12,
       {{0x10, {11, 12, 13, kOld}}, {0x11, {21, 22, 23, kOld}}, {0x12, {1, 2, 3, 4}}, {0x13, {1, 2, 3, 4}},
        {0x14, {31, 32, 33, kOld}}, {0x15, {41, 42, 43, kOld}}, {0x16, {1, 2, 3, 4}}, {0x17, {1, 2, 3, 4}}}, {}},
      {"CL 4 WL 2 skips", {Stcycl(4, 2)}, Unpack(0x0, 4, 0x20), {1, 2, 3, 4}, 4,
       {{0x20, All(1)}, {0x21, All(2)}, {0x24, All(3)}, {0x25, All(4)}}, {}},
      {"WL 0 steps by CL in column 0", Join({{Stcycl(3, 0)}, Stmask(0x0000AA00), Stcol(7, 8, 9, 10)}),
       Unpack(0x0, 3, 0x30, true), {1, 2, 3}, 3, {{0x30, All(1)}, {0x33, All(2)}, {0x36, All(3)}}, {}},
      {"CL 0 fills everything at set-up", Join({{Stcycl(0, 4)}, Stmask(0), Strow(5, 6, 7, 8)}),
       Unpack(0xC, 4, 0x40, true), {}, 0,
       {{0x40, {5, 6, 7, 8}}, {0x41, {5, 6, 7, 8}}, {0x42, {5, 6, 7, 8}}, {0x43, {5, 6, 7, 8}}},
       {}},
      {"MASK with ROW and COL",
       Join({{Stcycl(4, 4)}, Stmask(0xE4E4E4E4), Strow(10, 11, 12, 13), Stcol(20, 21, 22, 23)}),
       Unpack(0x0, 2, 0x50, true), {7, 9}, 2, {{0x50, {7, 11, 20, kOld}}, {0x51, {9, 11, 21, kOld}}}, {10, 11, 12, 13}},
      {"filled elements under a mask read code 0 as ROW",
       Join({{Stcycl(1, 3)}, Stmask(0x0098E400), Strow(1, 2, 3, 4), Stcol(20, 21, 22, 23)}), Unpack(0x0, 3, 0x58, true),
       {7}, 1,
       {{0x58, All(7)}, {0x59, {1, 2, 21, kOld}}, {0x5A, {1, 22, 3, 22}}}, {}},
      {"MODE 1 adds ROW and keeps V3's w", Join({{Stcycl(1, 1), Stmod(1)}, Strow(100, 200, 300, 400)}),
       Unpack(0x8, 1, 0x60),
       {1, 2, 3}, 3, {{0x60, {101, 202, 303, kOld}}}, {100, 200, 300, 400}},
      {"MODE 2 accumulates in ROW", Join({{Stcycl(1, 1), Stmod(2)}, Strow(0, 0, 0, 0)}), Unpack(0x0, 2, 0x68), {5, 7},
       2,
       {{0x68, All(5)}, {0x69, All(12)}}, {12, 12, 12, 12}},
      {"MODE 3 is as MODE 0", Join({{Stcycl(1, 1), Stmod(3)}, Strow(9, 9, 9, 9)}), Unpack(0x0, 1, 0x6A), {5}, 1,
       {{0x6A, All(5)}}, {9, 9, 9, 9}},
      {"0x3 decodes every element from the first byte", one, Unpack(0x3, 8, 0x70), {0x123456F0}, 1,
       {{0x70, All(0xFFFFFFF0)}, {0x71, All(0xFFFFFFF0)}, {0x72, All(0xFFFFFFF0)}, {0x73, All(0xFFFFFFF0)},
        {0x74, All(0xFFFFFFF0)}, {0x75, All(0xFFFFFFF0)}, {0x76, All(0xFFFFFFF0)}, {0x77, All(0xFFFFFFF0)}}, {}},
      {"0x7 too", one, Unpack(0x7, 4, 0x78), {0x00000085}, 1,
       {{0x78, All(0xFFFFFF85)}, {0x79, All(0xFFFFFF85)}, {0x7A, All(0xFFFFFF85)}, {0x7B, All(0xFFFFFF85)}}, {}},
      {"0xB too, keeping w", one, Unpack(0xB, 3, 0x7C, false, true), {0x00000085, 0xFFFFFFFF}, 2,
       {{0x7C, {0x85, 0x85, 0x85, kOld}}, {0x7D, {0x85, 0x85, 0x85, kOld}}, {0x7E, {0x85, 0x85, 0x85, kOld}}}, {}},
      {"V3-8 elements split across words", one, Unpack(0xA, 5, 0x80), {0x83828180, 0x87868584, 0x8B8A8988, 0x8F8E8D8C},
       4,
       {{0x80, {0xFFFFFF80, 0xFFFFFF81, 0xFFFFFF82, kOld}},
        {0x81, {0xFFFFFF83, 0xFFFFFF84, 0xFFFFFF85, kOld}},
        {0x82, {0xFFFFFF86, 0xFFFFFF87, 0xFFFFFF88, kOld}},
        {0x83, {0xFFFFFF89, 0xFFFFFF8A, 0xFFFFFF8B, kOld}},
        {0x84, {0xFFFFFF8C, 0xFFFFFF8D, 0xFFFFFF8E, kOld}}}, {}},
      {"V4-16 with MASK 0x40 takes w from ROW", Join({{Stcycl(2, 2)}, Stmask(0x00004040), Strow(1, 2, 3, 4)}),
       Unpack(0xD, 2, 0x90, true, true), {0x00020001, 0x00040003, 0x00060005, 0x00080007}, 4,
       {{0x90, {1, 2, 3, 4}}, {0x91, {5, 6, 7, 4}}}, {}},
  };
  // clang-format on
  return c;
}

// A way of feeding together with the choice of path: 0 and 1 force the scalar path off and on for
// this run.
struct Way {
  Feed feed;
  int scalar;  // -1: as ZO2ZORI_VIF_SCALAR says (the .scalar run of this program sets it)
};

const Way kWays[] = {{Feed::kWords, 0}, {Feed::kWords, 1}, {Feed::kWordByWord, 0}, {Feed::kSplit, 0},
                     {Feed::kSplit, -1}};

TEST(UnpackTables, EveryCaseOnBothUnitsFedEveryWay) {
  for (const Case& c : Cases()) {
    for (const int unit : {1, 0}) {
      for (const Way& way : kWays) {
        SCOPED_TRACE(std::string(c.name) + (unit == 1 ? " on VU1, " : " on VU0, ") + FeedName(way.feed) +
                     (way.scalar == 1 ? " (scalar)" : way.scalar < 0 ? " (as the environment says)" : ""));
        // Set before the words are fed and put back to -1 at the end of the round, as the setting
        // is not part of the unit and would carry over into later tests.
        testing::SetVifScalar(way.scalar);
        Unit u(unit);
        const u32 quads = u.Quads();
        // The whole data memory as it should be, the untouched qwords included, so a stray write
        // anywhere is found.
        std::vector<u32> expected(4 * quads, kOld);
        for (const Quad& q : c.writes) {
          // The mask works as a wrap because the number of qwords is a power of two.
          for (u32 i = 0; i < 4; ++i) expected[4 * (q.address & (quads - 1)) + i] = q.lanes[i];
        }
        std::fill(u.Data(), u.Data() + 4 * quads, kOld);
        // The data is fed separately so that words_left can be read while the UNPACK is still
        // waiting for all of it.
        FeedWords(u.stream, Join({c.setup, {c.code}}), way.feed);
        EXPECT_EQ(u.stream.words_left, c.words);
        // The MARK guards the end of the data: an UNPACK that wanted more words would swallow it,
        // and its count would stay 0.
        FeedWords(u.stream, Join({c.data, {Mark()}}), way.feed);
        EXPECT_EQ(u.stream.counts[0x07], 1u) << "the data words were not exactly " << c.words;
        // Filled elements count as written too, also those that follow the last data element.
        EXPECT_EQ(u.stream.unpack_written, u.stream.unpack_count);
        for (u32 q = 0; q < quads; ++q) {
          for (u32 i = 0; i < 4; ++i) {
            if (u.Data()[4 * q + i] != expected[4 * q + i]) {
              ADD_FAILURE() << std::hex << "qword 0x" << q << " lane " << i << ": 0x" << u.Data()[4 * q + i]
                            << ", expected 0x" << expected[4 * q + i];
            }
          }
        }
        if (!c.row_after.empty()) {
          EXPECT_EQ(std::vector<u32>(u.stream.row, u.stream.row + 4), c.row_after);
        }
        testing::SetVifScalar(-1);
      }
    }
  }
}

TEST(UnpackTables, WithoutAUnitElementsAreCountedAndRowStillAccumulates) {
  VifStream s;
  FeedWords(s, Join({{Stcycl(1, 1), Stmod(2)}, Strow(1, 1, 1, 1), {Unpack(0x0, 3, 0), 1, 2, 3, Mark()}}), Feed::kWords);
  // Elements are still decoded and counted when there is no memory to write to.
  EXPECT_EQ(s.unpack_written, 3u);
  EXPECT_EQ(s.counts[0x07], 1u);
  // ROW starts at 1 in each lane and MODE 2 adds 1, 2 and 3: 7. S-32 copies its component to all
  // lanes, so the four are alike.
  EXPECT_EQ(std::vector<u32>(s.row, s.row + 4), (std::vector<u32>{7, 7, 7, 7}));
}

TEST(UnpackTables, DataBeyondTheElementsAndANewCodeDropTheStagedBytes) {
  // An UNPACK cut short by a new UNPACK: the bytes of the unfinished element go.
  Unit u(1);
  std::fill(u.Data(), u.Data() + 4 * u.Quads(), kOld);
  u.stream.Word(Stcycl(1, 1));
  u.stream.Word(Unpack(0x8, 2, 0));  // 6 words expected
  u.stream.Word(1);
  u.stream.Word(2);  // two lanes of the first element staged
  // A V3-32 element needs 12 bytes. After two words 8 are staged, and nothing has been written
  // yet.
  EXPECT_EQ(u.stream.staging_count, 8u);
  // The rest of its data arrives as if after a new UNPACK: its words are now the new one's.
  u.stream.words_left = 0;
  // With words_left forced to 0 the stream reads this as a code. If the 8 staged bytes stayed, the
  // data 5 would be joined to them and qword 9 would get a wrong value.
  FeedWords(u.stream, {Unpack(0x0, 1, 9), 5, Mark()}, Feed::kWords);
  // The unfinished element must not reach memory, not even the two lanes that had arrived.
  EXPECT_EQ(u.Data()[0], kOld);
  EXPECT_EQ(u.Data()[4 * 9], 5u);
  EXPECT_EQ(u.stream.staging_count, 0u);
  // UnpackData after the UNPACK is complete changes nothing.
  u.stream.UnpackData(0x12345678);
  EXPECT_EQ(u.stream.staging_count, 0u);
  // The word passed after the end is neither staged nor written to the next qword.
  EXPECT_EQ(u.Data()[4 * 10], kOld);
}

// ---- the golden model ----
//
// Read from the element rules alone: for every element k the write address and column, whether
// it is filled, which data element it is, and the lanes; components read bit by bit from the
// whole data at their byte offsets. No staging, no runs.

struct Params {
  // Bits 2 and 3 hold the number of components minus one and bits 0 and 1 the size code. The
  // member names must stay as they are, because the second model is a template that reads them
  // from this type.
  u32 format = 0;
  bool usn = false;
  bool masked = false;
  u32 cl = 0, wl = 0, mode = 0, mask = 0;
  u32 row[4] = {};
  u32 col[4] = {};
  // May lie beyond the end of data memory; the models wrap it by the number of qwords.
  u32 address = 0;  // qword address of element 0 (FLG's TOPS included)
  u32 num = 1;      // 1-256
};

// Bytes past the end of the data read as 0 instead of going out of bounds.
u32 ReadLittle(const std::vector<u8>& bytes, u64 at, u32 width) {
  u32 v = 0;
  for (u32 b = 0; b < width; ++b) v |= static_cast<u32>(at + b < bytes.size() ? bytes[at + b] : 0) << (8 * b);
  return v;
}

u32 SignExtend(u32 v, u32 bits) {
  if (bits >= 32) return v;
  const u32 sign = 1u << (bits - 1);
  // Flips the sign bit and subtracts it again, with unsigned wrap. For 8 bits, 0x81 becomes 0x01,
  // and 0x01 minus 0x80 is 0xFFFFFF81; 0x05 becomes 0x85 and then 0x05 again.
  return (v ^ sign) - sign;
}

// Data elements and data words the UNPACK takes.
std::pair<u32, u32> GoldenDataSize(const Params& p) {
  u32 elements = 0;
  for (u32 k = 0; k < p.num; ++k) {
    // The test of WL against CL comes first, so the remainder is not taken when WL is 0.
    const bool filled = p.wl > p.cl && k % p.wl >= p.cl;
    if (!filled) ++elements;
  }
  const u32 vn = (p.format >> 2) & 3, vl = p.format & 3;
  // Size code 3 counts four bits per component here, although decoding reads whole bytes. Three
  // elements of format 0xB are 3 times 12, or 36 bits, so two words. Format 0xF is the exception
  // with 16 bits.
  const u32 bits = p.format == 0xF ? 16 : vl == 3 ? 4 * (vn + 1) : (32 >> vl) * (vn + 1);
  return {elements, (elements * bits + 31) / 32};
}

// Works on the caller's ROW in place, so it ends as the stream's ROW should. A null memory stands
// for no attached unit: the lanes are still worked out and ROW still accumulates.
void GoldenUnpack(const Params& p, const std::vector<u8>& bytes, std::vector<u32>* memory, u32 quads, u32 row[4]) {
  const u32 vn = (p.format >> 2) & 3, vl = p.format & 3;
  const u32 width = vl == 0 ? 4 : vl == 1 ? 2 : 1;
  // Size code 3 has stride 0, which also makes the element size 0 below. Each component of each
  // element then comes from the first byte of the data.
  const u32 stride = vl == 3 ? 0 : width;
  const u32 element_bytes = p.format == 0xF ? 2 : stride * (vn + 1);
  for (u32 k = 0; k < p.num; ++k) {
    u32 address, column;
    if (p.wl == 0) {
      // With WL 0 the address steps by CL, but by at least 1, so CL 0 does not write to one qword
      // over and over.
      address = p.address + k * (p.cl > 1 ? p.cl : 1);
      column = 0;
    } else if (p.wl > p.cl) {
      address = p.address + k;
      // MASK and COL have four columns; the fifth and later writes of a cycle share the last one.
      column = k % p.wl > 3 ? 3 : k % p.wl;
    } else {
      // Skipping: each cycle of WL writes starts CL qwords after the one before. With CL 4 and WL
      // 2, write 3 goes to 4 * 1 + 1 = 5.
      address = p.address + p.cl * (k / p.wl) + k % p.wl;
      column = k % p.wl > 3 ? 3 : k % p.wl;
    }
    const bool filled = p.wl > p.cl && k % p.wl >= p.cl;
    // The data element that write k takes, as filled writes use none. With CL 2 and WL 4, write 5
    // is the second of the second cycle, so element 1 * 2 + 1 = 3. For a filled write the value is
    // not used.
    const u32 j = p.wl > p.cl ? (k / p.wl) * p.cl + k % p.wl : k;
    u32 v[4] = {};
    bool lane_from_data[4] = {true, true, true, true};
    if (!filled) {
      const u64 at = static_cast<u64>(j) * element_bytes;
      if (p.format == 0xF) {
        const u32 c = ReadLittle(bytes, at, 2);
        v[0] = (c & 0x1F) << 3;
        v[1] = ((c >> 5) & 0x1F) << 3;
        v[2] = ((c >> 10) & 0x1F) << 3;
        v[3] = ((c >> 15) & 1) << 7;
      } else {
        u32 comp[4];
        for (u32 i = 0; i <= vn; ++i) {
          const u32 raw = ReadLittle(bytes, at + i * stride, width);
          comp[i] = p.usn ? raw : SignExtend(raw, 8 * width);
        }
        if (vn == 0) {
          v[0] = v[1] = v[2] = v[3] = comp[0];
        } else if (vn == 1) {
          v[0] = comp[0], v[1] = comp[1], v[2] = comp[0], v[3] = comp[1];
        } else if (vn == 2) {
          v[0] = comp[0], v[1] = comp[1], v[2] = comp[2];
          // With this lane false the loop below skips w where the mask asks for data. ROW, COL and
          // keep still apply to w as to the other lanes.
          lane_from_data[3] = false;  // V3: w has no data value
        } else {
          v[0] = comp[0], v[1] = comp[1], v[2] = comp[2], v[3] = comp[3];
        }
      }
    }
    u32* q = memory != nullptr ? memory->data() + 4 * (address % quads) : nullptr;
    for (u32 i = 0; i < 4; ++i) {
      u32 m = p.masked ? (p.mask >> (8 * column + 2 * i)) & 3 : 0;
      // A filled element has no data, so code 0 falls to ROW. This holds without a mask as well,
      // where each lane has code 0.
      if (filled && m == 0) m = 1;
      u32 out;
      if (m == 0) {
        // Skips before MODE is looked at, so w of a V3 format neither reaches memory nor changes
        // ROW.
        if (!lane_from_data[i]) continue;
        if (p.mode == 1) {
          out = v[i] + row[i];
        } else if (p.mode == 2) {
          // ROW is updated lane by lane, in write order, and just for lanes that take data. A
          // filled element later in the same cycle therefore sees the new sum.
          row[i] = row[i] + v[i];
          out = row[i];
        } else {
          out = v[i];
        }
      } else if (m == 1) {
        out = row[i];
      } else if (m == 2) {
        // COL is picked by the write's column, not by the lane, so all lanes with code 2 in one
        // write get the same value.
        out = p.col[column];
      } else {
        continue;
      }
      if (q != nullptr) q[i] = out;
    }
  }
}

// ---- the fuzz ----

struct Trial {
  // One random UNPACK with all that is needed to run it again: the parameters for the models, the
  // words for the stream and the memory both start from.
  Params p;
  int unit = 1;
  bool vif1 = true;
  bool attached = true;
  bool flg = false;
  u32 base = 0;  // TOPS, set by BASE and OFFSET
  std::vector<u32> data;
  std::vector<u32> words;  // the whole stream
  std::vector<u32> cuts;   // Words boundaries, ascending
  std::vector<u32> memory;
};

Trial MakeTrial(std::mt19937& rng) {
  // All choices come from the one generator in a fixed order. Adding, dropping or moving a draw
  // changes each trial that follows for the same seed.
  const auto pick = [&](u32 n) { return static_cast<u32>(rng() % n); };
  Trial t;
  Params& p = t.p;
  p.format = pick(16);
  p.usn = pick(2) != 0;
  p.masked = pick(2) != 0;
  // 0 to 8 covers CL 0 and WL 0, filling and skipping, and cycles longer than the four columns.
  p.cl = pick(9);
  p.wl = pick(9);
  p.mode = pick(4);
  switch (pick(4)) {
    // Random masks alone would seldom give the simple ones: all data, w from ROW in each column,
    // or that in column 0 with the other columns random.
    case 0: p.mask = 0; break;
    case 1: p.mask = 0x40404040; break;
    case 2: p.mask = (static_cast<u32>(rng()) & 0xFFFFFF00u) | 0x40; break;
    default: p.mask = static_cast<u32>(rng()); break;
  }
  // Small values keep the bytes of the data at 0 to 15, so that sign extension makes no
  // difference, and ROW below 64. The other half of the trials uses full words, with negative
  // components and sums that wrap.
  const bool small = pick(2) != 0;
  for (u32 i = 0; i < 4; ++i) {
    p.row[i] = small ? pick(64) : static_cast<u32>(rng());
    p.col[i] = static_cast<u32>(rng());
  }
  p.num = 1 + pick(256);
  t.unit = static_cast<int>(pick(2));
  // Drawn apart from the unit, so VU0 and VU1 both meet a stream with and without VIF1 behaviour.
  t.vif1 = pick(4) != 0;
  t.attached = pick(16) != 0;
  t.flg = pick(2) != 0;
  t.base = pick(1024);
  const u32 address = pick(1024);
  // TOPS counts just with FLG on VIF1. The sum can reach 2046 and is left unwrapped, which tests
  // the wrap in the stream and in both models.
  p.address = address + (t.flg && t.vif1 ? t.base : 0);
  // The golden model decides how much data to supply. A stream that expects another amount
  // misreads the MARK or the data, and the trial fails.
  const u32 data_words = GoldenDataSize(p).second;
  for (u32 i = 0; i < data_words; ++i)
    t.data.push_back(small ? static_cast<u32>(rng()) & 0x0F0F0F0F : static_cast<u32>(rng()));
  // OFFSET follows BASE, so TOPS is the base drawn above. OFFSET's own value should not matter, as
  // no microprogram starts here.
  t.words = Join({{Stcycl(p.cl, p.wl), Stmod(p.mode), Base(t.base), Offset(pick(1024))}, Stmask(p.mask),
                  Strow(p.row[0], p.row[1], p.row[2], p.row[3]), Stcol(p.col[0], p.col[1], p.col[2], p.col[3]),
                  {Unpack(p.format, p.num, address, p.masked, p.usn, t.flg)}, t.data, {Mark()}});
  const u32 cuts = pick(6);
  // A cut may fall right after the first word, at the very end or on another cut, so some calls of
  // Words get no words at all.
  for (u32 i = 0; i < cuts; ++i) t.cuts.push_back(1 + pick(static_cast<u32>(t.words.size())));
  std::sort(t.cuts.begin(), t.cuts.end());
  // Words, not bytes: 1024 qwords for VU1 and 256 for VU0. Random contents show lanes that should
  // have been kept.
  t.memory.resize(t.unit == 1 ? 4096 : 1024);
  for (u32& w : t.memory) w = static_cast<u32>(rng());
  return t;
}

// What a run leaves behind. The models fill in memory and row; marks and written come from the
// stream and are checked against fixed values.
struct Outcome {
  std::vector<u32> memory;
  std::vector<u32> row;
  u64 marks = 0;
  u32 written = 0;
};

enum class Path { kBulk, kScalar, kWord };

// A fresh unit for each run, so no registers or staged bytes carry over from another path. The
// cuts apply to the bulk and scalar paths; the word path takes one word at a time.
Outcome RunTrial(const Trial& t, Path path) {
  Unit u(t.unit, t.vif1);
  std::memcpy(u.Data(), t.memory.data(), 4 * t.memory.size());
  // Detaches the stream after the memory is loaded. The unit itself lives on, so its memory can
  // still be compared and must be unchanged.
  if (!t.attached) u.stream.vu = nullptr;
  testing::SetVifScalar(path == Path::kScalar ? 1 : 0);
  if (path == Path::kWord) {
    for (const u32 w : t.words) u.stream.Word(w);
  } else {
    u32 at = 0;
    for (const u32 cut : t.cuts) {
      // The source address moves along with the position, as if the words lay in one piece in
      // guest memory.
      u.stream.Words(t.words.data() + at, cut - at, 0x100000 + 4 * at);
      at = cut;
    }
    u.stream.Words(t.words.data() + at, static_cast<u32>(t.words.size()) - at, 0x100000 + 4 * at);
  }
  testing::SetVifScalar(-1);
  return {std::vector<u32>(u.Data(), u.Data() + t.memory.size()), std::vector<u32>(u.stream.row, u.stream.row + 4),
          u.stream.counts[0x07], u.stream.unpack_written};
}

std::string Describe(const Trial& t) {
  // snprintf cuts the text to this size rather than writing past it, so a longer description would
  // lose its end.
  char text[256];
  std::snprintf(text, sizeof text,
                "format 0x%X usn %d masked %d mask 0x%08X mode %u cl %u wl %u num %u address 0x%X (flg %d) VU%d vif1 "
                "%d "
                "attached %d, %zu data words, %zu cuts",
                t.p.format, t.p.usn, t.p.masked, t.p.mask, t.p.mode, t.p.cl, t.p.wl, t.p.num, t.p.address, t.flg,
                t.unit, t.vif1, t.attached, t.data.size(), t.cuts.size());
  return text;
}

TEST(UnpackFuzz, BulkScalarWordAndTheGoldenModelAgree) {
  // Fixed seeds make each run the same, so the seed and trial number in a failure message are
  // enough to find the case again.
  for (const u32 seed : {1u, 0x5EEDu, 20261221u}) {
    std::mt19937 rng(seed);
    int failures = 0;
    // Once five failures are reached, the seed ends before its next trial, which keeps a broken
    // path from flooding the log.
    for (int trial = 0; trial < 3000 && failures < 5; ++trial) {
      const Trial t = MakeTrial(rng);
      Outcome golden;
      golden.memory = t.memory;
      golden.row.assign(t.p.row, t.p.row + 4);
      // The models read bytes while the stream reads words. Viewing the words as bytes gives the
      // same order because the host is little-endian.
      GoldenUnpack(t.p, std::vector<u8>(reinterpret_cast<const u8*>(t.data.data()),
                                        reinterpret_cast<const u8*>(t.data.data() + t.data.size())),
                   t.attached ? &golden.memory : nullptr, static_cast<u32>(t.memory.size() / 4), golden.row.data());
      // The second, independently written model must agree with the golden one on the data it
      // consumes, the memory and ROW.
      Outcome model;
      model.memory = t.memory;
      model.row.assign(t.p.row, t.p.row + 4);
      vif_model::Unpack(t.p, std::vector<u8>(reinterpret_cast<const u8*>(t.data.data()),
                                             reinterpret_cast<const u8*>(t.data.data() + t.data.size())),
                        t.attached ? &model.memory : nullptr, static_cast<u32>(t.memory.size() / 4), model.row.data());
      // The number of data words is compared too: the two models count them in different ways, one
      // element by element and the other by a formula. A disagreement here points to a model, not
      // to the stream.
      if (vif_model::DataWords(t.p) != t.data.size() || model.memory != golden.memory || model.row != golden.row) {
        ++failures;
        size_t first = 0;
        while (first < model.memory.size() && model.memory[first] == golden.memory[first]) ++first;
        ADD_FAILURE() << "seed " << seed << " trial " << trial << " (second model vs golden): " << Describe(t)
                      << "; second model expects " << vif_model::DataWords(t.p) << " data words, first differing word "
                      << first << (first < model.memory.size() ? "" : " (none)") << ", row "
                      << (model.row == golden.row ? "same" : "differs");
      }
      // Each path is compared with the golden model and not with the others, so a failure names
      // the path that is off.
      for (const Path path : {Path::kBulk, Path::kScalar, Path::kWord}) {
        const Outcome o = RunTrial(t, path);
        const char* name = path == Path::kBulk ? "bulk" : path == Path::kScalar ? "scalar" : "word";
        // One MARK shows that the data ended where it should, and the count of elements must be
        // NUM even without a unit, where memory alone would tell nothing.
        const bool same = o.memory == golden.memory && o.row == golden.row && o.marks == 1 && o.written == t.p.num;
        if (!same) {
          ++failures;
          size_t first = 0;
          while (first < o.memory.size() && o.memory[first] == golden.memory[first]) ++first;
          ADD_FAILURE() << "seed " << seed << " trial " << trial << " (" << name << "): " << Describe(t) << "; marks "
                        << o.marks << ", written " << o.written << ", first differing word " << first
                        << (first < o.memory.size() ? "" : " (none)") << ", row "
                        << (o.row == golden.row ? "same" : "differs");
        }
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori
