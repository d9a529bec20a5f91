// The CHD reader against files made by Debian's chdman (every codec it has, CDs from an ISO and
// from raw BINs, a pregap, a child CHD), against CHDs put together here from frames made by the
// zstd command (zstd and cdzs, which chdman 0.251 lacks), and against damaged files.
#include "host/disc/chd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"

// Counts malloc, calloc and realloc (glibc's own functions do the work), for the check that
// reading hunks allocates nothing once every codec has run. Not with a sanitizer, which brings
// its own allocator.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define CHD_TEST_COUNTS_MALLOC 1
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}
namespace {
unsigned long g_mallocs = 0;
}
extern "C" void* malloc(size_t n) {
  ++g_mallocs;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  ++g_mallocs;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  ++g_mallocs;
  return __libc_realloc(p, n);
}
#endif

namespace {

using zo2zori::testing::ReadFixture;
using zo2zori::testing::RequireFixture;

constexpr u32 Tag(const char (&s)[5]) {
  return u32(u8(s[0])) << 24 | u32(u8(s[1])) << 16 | u32(u8(s[2])) << 8 | u32(u8(s[3]));
}

// ---------------------------------------------------------------------------------------------
// Opening files and bytes.

struct Opened {
  std::FILE* file = nullptr;
  chd_file* chd = nullptr;
  chd_error error = CHDERR_NONE;
  std::string bytes;  // backing store of an in-memory stream

  Opened() = default;
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  ~Opened() {
    if (chd) chd_close(chd);
    if (file) std::fclose(file);
  }
  const chd_header& header() const { return *chd_get_header(chd); }
};

std::unique_ptr<Opened> OpenFile(std::FILE* file) {
  auto o = std::make_unique<Opened>();
  o->file = file;
  if (!file) {
    o->error = CHDERR_READ_ERROR;
    return o;
  }
  o->error = chd_open_file(file, CHD_OPEN_READ, nullptr, &o->chd);
  if (o->error != CHDERR_NONE) {
    EXPECT_EQ(o->chd, nullptr);
  }
  return o;
}

std::unique_ptr<Opened> OpenPath(const std::string& path) { return OpenFile(std::fopen(path.c_str(), "rb")); }

// Through a temporary file (read with pread), or through an in-memory stdio stream (no file
// descriptor: read with fseeko and fread).
enum class Via { kFile, kStdio };

std::unique_ptr<Opened> OpenBytes(const std::string& bytes, Via via = Via::kFile) {
  if (via == Via::kStdio && !bytes.empty()) {
    auto o = std::make_unique<Opened>();
    o->bytes = bytes;
    o->file = fmemopen(o->bytes.data(), o->bytes.size(), "rb");
    if (!o->file) {
      o->error = CHDERR_READ_ERROR;
      return o;
    }
    o->error = chd_open_file(o->file, CHD_OPEN_READ, nullptr, &o->chd);
    return o;
  }
  std::FILE* f = std::tmpfile();
  if (f && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  if (f) std::fflush(f);
  return OpenFile(f);
}

std::string Hunk(Opened& o, u32 n, chd_error* error = nullptr) {
  std::string data(o.header().hunkbytes, '\0');
  const chd_error e = chd_read(o.chd, n, data.data());
  if (error) {
    *error = e;
  } else {
    EXPECT_EQ(e, CHDERR_NONE) << "hunk " << n;
  }
  return data;
}

std::string AllHunks(Opened& o) {
  std::string all;
  for (u32 n = 0; n < o.header().totalhunks; ++n) all += Hunk(o, n);
  return all;
}

// sha256sum's digest of some bytes.
std::string Sha256sum(const std::string& data) {
  std::string path = ::testing::TempDir() + "chd_test_XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) return "mkstemp failed";
  std::FILE* f = fdopen(fd, "wb");
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
  std::string digest;
  if (std::FILE* p = popen(("sha256sum '" + path + "'").c_str(), "r")) {
    char buf[65] = {};
    if (std::fread(buf, 1, 64, p) == 64) digest = buf;
    pclose(p);
  }
  unlink(path.c_str());
  return digest;
}

// The digest in a file written by sha256sum.
std::string Digest(const std::string& sha256_file) { return ReadFixture(sha256_file).substr(0, 64); }

std::string Metadata(Opened& o, u32 tag, u32 index, chd_error* error, u32* length = nullptr) {
  char text[256];
  std::memset(text, 'x', sizeof text);
  u32 len = 0;
  u32 result_tag = 0;
  u8 flags = 0xEE;
  *error = chd_get_metadata(o.chd, tag, index, text, sizeof text, &len, &result_tag, &flags);
  if (*error != CHDERR_NONE) return "";
  EXPECT_EQ(result_tag, tag);
  if (length) *length = len;
  return std::string(text, strnlen(text, sizeof text));
}

// Hunk counts by kind from `chdman info -v` ("Copy from self", "CD LZMA", ...).
std::map<std::string, u64> HunkKinds(const std::string& info) {
  std::map<std::string, u64> kinds;
  size_t at = info.find("Hunks  Percent  Name");
  if (at == std::string::npos) return kinds;
  while ((at = info.find('\n', at)) != std::string::npos) {
    ++at;
    unsigned long long count = 0;
    double percent = 0;
    char name[64] = {};
    if (std::sscanf(info.c_str() + at, " %llu %lf%% %63[^\n]", &count, &percent, name) == 3) {
      std::string n = name;
      while (!n.empty() && n.back() == ' ') n.pop_back();
      kinds[n] = count;
    }
  }
  return kinds;
}

void Put32(std::string& s, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (24 - 8 * i));
}
void Put64(std::string& s, size_t at, u64 v) {
  Put32(s, at, u32(v >> 32));
  Put32(s, at + 4, u32(v));
}
u64 Get64(const std::string& s, size_t at) {
  u64 v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | u8(s[at + i]);
  return v;
}
u64 Get48(const std::string& s, size_t at) {
  u64 v = 0;
  for (int i = 0; i < 6; ++i) v = v << 8 | u8(s[at + i]);
  return v;
}

// ---------------------------------------------------------------------------------------------
// CHDs from chdman.

struct ChdmanCase {
  std::string chd;
  const char* source;     // what the CHD was made from
  const char* type;       // CD track type in the metadata; null for a raw (DVD) CHD
  u32 sector_bytes;       // sector bytes in each CD frame
  u32 pregap;
  const char* pgtype;
  std::array<u32, 4> compression;
  std::vector<const char*> kinds;  // hunk kinds that `chdman info -v` must count
  u32 hunkbytes = 8 * 2448;
};

const u32 kCdlz = Tag("cdlz"), kCdzl = Tag("cdzl"), kCdfl = Tag("cdfl");
const u32 kZlib = Tag("zlib"), kLzma = Tag("lzma"), kHuff = Tag("huff"), kFlac = Tag("flac");

std::vector<ChdmanCase> ChdmanCases() {
  std::vector<ChdmanCase> cases;
  struct Source {
    const char* name;
    const char* file;
    const char* type;
    u32 sector_bytes;
  };
  for (const Source& s : {Source{"iso", "test.iso", "MODE1", 2048}, Source{"raw1", "raw1.bin", "MODE1_RAW", 2352},
                          Source{"raw2", "raw2.bin", "MODE2_RAW", 2352}}) {
    // Copies of earlier hunks only happen on the ISO: raw sectors carry their own addresses.
    const bool copies = std::string(s.name) == "iso";
    auto with_self = [&](std::vector<const char*> k) {
      if (copies) k.push_back("Copy from self");
      return k;
    };
    const std::string n = s.name;
    cases.push_back({n + "_cdlz.chd", s.file, s.type, s.sector_bytes, 0, "MODE1",
                     {kCdlz, 0, 0, 0}, with_self({"CD LZMA"})});
    cases.push_back({n + "_cdzl.chd", s.file, s.type, s.sector_bytes, 0, "MODE1",
                     {kCdzl, 0, 0, 0}, with_self({"CD Deflate"})});
    cases.push_back({n + "_cdfl.chd", s.file, s.type, s.sector_bytes, 0, "MODE1",
                     {kCdfl, 0, 0, 0}, with_self({"CD FLAC"})});
    cases.push_back({n + "_none.chd", s.file, s.type, s.sector_bytes, 0, "MODE1",
                     {0, 0, 0, 0}, {}});
    cases.push_back({n + "_default.chd", s.file, s.type, s.sector_bytes, 0, "MODE1",
                     {kCdlz, kCdzl, kCdfl, 0}, with_self({"CD LZMA"})});
  }
  cases.push_back({"pg_default.chd", "pg.bin", "MODE1_RAW", 2352, 150, "VMODE1_RAW", {kCdlz, kCdzl, kCdfl, 0},
                   {"CD LZMA"}});
  cases.push_back({"raw2_hunk30.chd", "raw2.bin", "MODE2_RAW", 2352, 0, "MODE1", {kCdlz, kCdzl, kCdfl, 0},
                   {"CD LZMA", "CD Deflate"}, 30 * 2448});
  cases.push_back(
      {"dvd_zlib.chd", "test.iso", nullptr, 0, 0, nullptr, {kZlib, 0, 0, 0}, {"Deflate", "Copy from self"}, 4096});
  cases.push_back(
      {"dvd_lzma.chd", "test.iso", nullptr, 0, 0, nullptr, {kLzma, 0, 0, 0}, {"LZMA", "Copy from self"}, 4096});
  cases.push_back(
      {"dvd_huff.chd", "test.iso", nullptr, 0, 0, nullptr, {kHuff, 0, 0, 0}, {"Huffman", "Copy from self"}, 4096});
  cases.push_back(
      {"dvd_flac.chd", "test.iso", nullptr, 0, 0, nullptr, {kFlac, 0, 0, 0}, {"FLAC", "Copy from self"}, 4096});
  cases.push_back({"dvd_none.chd", "test.iso", nullptr, 0, 0, nullptr, {0, 0, 0, 0}, {}, 4096});
  cases.push_back({"dvd_default.chd", "test.iso", nullptr, 0, 0, nullptr, {kLzma, kZlib, kHuff, kFlac},
                   {"LZMA", "Deflate", "FLAC", "Copy from self"}, 4096});
  return cases;
}

void PrintTo(const ChdmanCase& c, std::ostream* os) { *os << c.chd; }

class ChdmanFiles : public ::testing::TestWithParam<ChdmanCase> {};

// Every hunk decompresses, and the data is the source's: for a CD the sector bytes of each frame
// of the track, for a raw CHD the logical bytes. The track metadata reads as chdman wrote it.
TEST_P(ChdmanFiles, ReadBackTheSource) {
  const ChdmanCase& c = GetParam();
  const std::string path = RequireFixture("chd/" + c.chd);
  const std::string source = RequireFixture(std::string("chd/") + c.source);
  if (path.empty() || source.empty()) return;
  const u64 source_size = ReadFixture(source).size();

  auto o = OpenPath(path);
  ASSERT_EQ(o->error, CHDERR_NONE);
  const chd_header& h = o->header();
  EXPECT_EQ(h.version, 5u);
  EXPECT_EQ(h.hunkbytes, c.hunkbytes);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.compression[i], c.compression[i]) << i;
  EXPECT_EQ(h.totalhunks, (h.logicalbytes + h.hunkbytes - 1) / h.hunkbytes);
  EXPECT_EQ(h.unitcount, (h.logicalbytes + h.unitbytes - 1) / h.unitbytes);

  std::string data;
  chd_error error;
  if (c.type) {
    EXPECT_EQ(h.unitbytes, 2448u);
    const u64 frames = source_size / c.sector_bytes;
    char expected[200];
    std::snprintf(expected, sizeof expected,
                  "TRACK:1 TYPE:%s SUBTYPE:NONE FRAMES:%llu PREGAP:%u PGTYPE:%s PGSUB:NONE POSTGAP:0", c.type,
                  static_cast<unsigned long long>(frames), c.pregap, c.pgtype);
    u32 length = 0;
    EXPECT_EQ(Metadata(*o, CDROM_TRACK_METADATA2_TAG, 0, &error, &length), expected);
    EXPECT_EQ(error, CHDERR_NONE);
    EXPECT_EQ(length, std::strlen(expected) + 1);  // chdman counts the NUL
    Metadata(*o, CDROM_TRACK_METADATA2_TAG, 1, &error);
    EXPECT_EQ(error, CHDERR_METADATA_NOT_FOUND);
    Metadata(*o, CDROM_TRACK_METADATA_TAG, 0, &error);
    EXPECT_EQ(error, CHDERR_METADATA_NOT_FOUND);
    Metadata(*o, CDROM_OLD_METADATA_TAG, 0, &error);
    EXPECT_EQ(error, CHDERR_METADATA_NOT_FOUND);
    ASSERT_GE(h.unitcount, frames);

    const std::string all = AllHunks(*o);
    for (u64 f = 0; f < frames; ++f) data.append(all, f * 2448, c.sector_bytes);
    // The padding frames after the track are zero, subcode included.
    EXPECT_EQ(all.find_first_not_of('\0', frames * 2448), std::string::npos);
  } else {
    EXPECT_EQ(h.unitbytes, 2048u);
    EXPECT_EQ(h.logicalbytes, source_size);
    Metadata(*o, 0, 0, &error);
    EXPECT_EQ(error, CHDERR_METADATA_NOT_FOUND);
    data = AllHunks(*o).substr(0, h.logicalbytes);
  }
  EXPECT_EQ(Sha256sum(data), Digest(source + ".sha256"));

  // The kinds of hunk this file is meant to cover are really in it.
  const std::string info = RequireFixture("chd/" + c.chd.substr(0, c.chd.size() - 4) + ".info");
  if (info.empty()) return;
  const auto kinds = HunkKinds(ReadFixture(info));
  for (const char* kind : c.kinds) {
    EXPECT_GT(kinds.count(kind) ? kinds.at(kind) : 0, 0u) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(Chd, ChdmanFiles, ::testing::ValuesIn(ChdmanCases()),
                         [](const ::testing::TestParamInfo<ChdmanCase>& info) {
                           return info.param.chd.substr(0, info.param.chd.size() - 4);
                         });

// Raw sectors whose parity chdman found intact lose their sync and parity in the file (the
// bitmap at the start of the first stored hunk has every frame's bit), so the byte-identical read
// above comes from regenerating them, for mode 1 and for mode 2.
TEST(Chd, ChdmanStripsTheParityOfIntactRawSectors) {
  for (const char* name : {"raw1_cdzl.chd", "raw1_cdlz.chd", "raw2_cdzl.chd", "raw2_cdlz.chd"}) {
    const std::string path = RequireFixture(std::string("chd/") + name);
    if (path.empty()) return;
    const std::string file = ReadFixture(path);
    const u64 map_offset = Get64(file, 40);
    const u64 first_hunk = Get48(file, map_offset + 4);
    ASSERT_LT(first_hunk, file.size());
    EXPECT_EQ(u8(file[first_hunk]), 0xFF) << name;
  }
}

// The flac codec stores a hunk as little- or big-endian samples, whichever is smaller: the test
// disc's two tone files make chdman pick both.
TEST(Chd, ChdmanFlacUsesBothByteOrders) {
  const std::string path = RequireFixture("chd/dvd_flac.chd");
  if (path.empty()) return;
  const std::string file = ReadFixture(path);
  // The byte order mark, then the FLAC frame sync of the first frame.
  EXPECT_NE(file.find(std::string("L\xFF\xF8", 3)), std::string::npos);
  EXPECT_NE(file.find(std::string("B\xFF\xF8", 3)), std::string::npos);
}

// Reading every hunk again, once each codec has decoded a hunk, allocates nothing.
void ExpectSecondReadAllocatesNothing(Opened& o, const std::string& name) {
#ifdef CHD_TEST_COUNTS_MALLOC
  ASSERT_EQ(o.error, CHDERR_NONE) << name;
  std::vector<u8> buffer(o.header().hunkbytes);
  for (u32 n = 0; n < o.header().totalhunks; ++n) ASSERT_EQ(chd_read(o.chd, n, buffer.data()), CHDERR_NONE);
  const unsigned long before = g_mallocs;
  for (u32 n = 0; n < o.header().totalhunks; ++n) chd_read(o.chd, n, buffer.data());
  EXPECT_EQ(g_mallocs - before, 0u) << name;
#endif
}

TEST(Chd, ReadsAllocateNothingOnceEveryCodecRan) {
#ifndef CHD_TEST_COUNTS_MALLOC
  GTEST_SKIP() << "malloc is not counted under a sanitizer";
#endif
  for (const char* name : {"iso_default.chd", "raw2_default.chd", "dvd_default.chd", "dvd_huff.chd"}) {
    const std::string path = RequireFixture(std::string("chd/") + name);
    if (path.empty()) return;
    ExpectSecondReadAllocatesNothing(*OpenPath(path), name);
  }
}

// ---------------------------------------------------------------------------------------------
// CHDs put together here.

// CRC-16 as the map and hunks use it (polynomial 0x1021, initial 0xFFFF), bit by bit.
u16 Crc16(const std::string& data) {
  u16 crc = 0xFFFF;
  for (char ch : data) {
    crc ^= u16(u8(ch) << 8);
    for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? u16(crc << 1 ^ 0x1021) : u16(crc << 1);
  }
  return crc;
}

class BitWriter {
 public:
  void Put(u64 value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (count_ % 8 == 0) bytes_.push_back('\0');
      if ((value >> i) & 1) bytes_.back() = char(u8(bytes_.back()) | (0x80 >> (count_ % 8)));
      ++count_;
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  u64 count_ = 0;
};

struct HandHunk {
  u8 kind;              // 0-3: a codec of the header, 4 stored as is, 5 copy, 6 from the parent
  std::string stored;   // the bytes in the file, for kinds 0-4
  std::string data;     // what the hunk holds (for its CRC)
  u64 ref = 0;          // kind 5: the hunk copied; kind 6: the parent unit
  u32 length = 0;       // the length the map gives, when not stored.size()
  int crc_delta = 0;    // added to the CRC the map gives
};

struct HandMeta {
  u32 tag;
  u8 flags;
  std::string data;
};

struct HandChd {
  u32 hunkbytes = 4096;
  u32 unitbytes = 2048;
  std::array<u32, 4> codecs{};
  std::vector<HandHunk> hunks;
  std::vector<HandMeta> metadata;
  int map_crc_delta = 0;
};

// Header, metadata list, hunk data, then the coded map. The map's kinds use a code of 16
// symbols of 4 bits each (so each kind is its own 4-bit number); lengths take 20 bits, copied
// hunk numbers and parent units 16.
std::string Build(const HandChd& c) {
  std::string file(124, '\0');
  std::memcpy(file.data(), "MComprHD", 8);
  Put32(file, 8, 124);
  Put32(file, 12, 5);
  for (int i = 0; i < 4; ++i) Put32(file, 16 + 4 * i, c.codecs[i]);
  Put64(file, 32, u64(c.hunks.size()) * c.hunkbytes);
  Put32(file, 56, c.hunkbytes);
  Put32(file, 60, c.unitbytes);

  if (!c.metadata.empty()) Put64(file, 48, file.size());
  for (size_t i = 0; i < c.metadata.size(); ++i) {
    const HandMeta& m = c.metadata[i];
    std::string head(16, '\0');
    Put32(head, 0, m.tag);
    Put32(head, 4, u32(m.flags) << 24 | u32(m.data.size()));
    if (i + 1 < c.metadata.size()) Put64(head, 8, file.size() + 16 + m.data.size());
    file += head + m.data;
  }

  const u64 first = file.size();
  u64 next = first;  // stored hunks follow each other, at the lengths the map gives
  std::string records;
  BitWriter bits;
  bits.Put(1, 4);  // all 16 code lengths 4: a run (1), length 4, 16 - 3 more
  bits.Put(4, 4);
  bits.Put(13, 4);
  for (const HandHunk& h : c.hunks) bits.Put(h.kind, 4);
  for (const HandHunk& h : c.hunks) {
    u64 offset = h.ref;
    u32 length = 0;
    u16 crc = 0;
    if (h.kind <= 4) {
      offset = next;
      length = h.kind == 4 ? c.hunkbytes : (h.length ? h.length : u32(h.stored.size()));
      next += length;
      crc = u16(Crc16(h.data) + h.crc_delta);
      file += h.stored;
      if (h.kind < 4) bits.Put(length, 20);
      bits.Put(crc, 16);
    } else {
      bits.Put(h.ref, 16);
    }
    std::string record(12, '\0');
    record[0] = char(h.kind);
    record[1] = char(length >> 16);
    record[2] = char(length >> 8);
    record[3] = char(length);
    for (int i = 0; i < 6; ++i) record[4 + i] = char(offset >> (40 - 8 * i));
    record[10] = char(crc >> 8);
    record[11] = char(crc);
    records += record;
  }

  Put64(file, 40, file.size());
  std::string map(16, '\0');
  Put32(map, 0, u32(bits.bytes().size()));
  for (int i = 0; i < 6; ++i) map[4 + i] = char(first >> (40 - 8 * i));
  const u16 map_crc = u16(Crc16(records) + c.map_crc_delta);
  map[10] = char(map_crc >> 8);
  map[11] = char(map_crc);
  map[12] = 20;
  map[13] = 16;
  map[14] = 16;
  return file + map + bits.bytes();
}

struct ZstdInputs {
  std::string h[3];      // three 4096-byte hunks of the ISO
  std::string h_zst[3];  // their zstd frames (the second without a content size)
};

bool LoadZstd(ZstdInputs* p) {
  for (int i = 0; i < 3; ++i) {
    const std::string raw = RequireFixture("chd/zs_h" + std::to_string(i) + ".bin");
    const std::string zst = RequireFixture("chd/zs_h" + std::to_string(i) + ".bin.zst");
    if (raw.empty() || zst.empty()) return false;
    p->h[i] = ReadFixture(raw);
    p->h_zst[i] = ReadFixture(zst);
  }
  return true;
}

HandChd ZstdChd(const ZstdInputs& p) {
  HandChd c;
  c.codecs = {Tag("zstd"), 0, 0, 0};
  c.hunks.push_back({0, p.h_zst[0], p.h[0]});
  c.hunks.push_back({0, p.h_zst[1], p.h[1]});
  c.hunks.push_back({4, p.h[2], p.h[2]});
  c.hunks.push_back({5, "", "", 1});
  c.hunks.push_back({0, p.h_zst[2], p.h[2]});
  c.metadata.push_back({Tag("ABCD"), 0x01, std::string("first\0", 6)});
  c.metadata.push_back({Tag("WXYZ"), 0x00, std::string("other\0", 6)});
  c.metadata.push_back({Tag("ABCD"), 0x02, std::string("second, longer\0", 15)});
  return c;
}

// zstd hunks (frames with and without a content size), a hunk stored as is, and a copy.
TEST(Chd, ZstdHunksMadeByTheZstdCommand) {
  ZstdInputs p;
  if (!LoadZstd(&p)) return;
  const std::string file = Build(ZstdChd(p));
  for (Via via : {Via::kFile, Via::kStdio}) {
    auto o = OpenBytes(file, via);
    ASSERT_EQ(o->error, CHDERR_NONE);
    EXPECT_EQ(o->header().totalhunks, 5u);
    EXPECT_EQ(o->header().compression[0], Tag("zstd"));
    EXPECT_EQ(AllHunks(*o), p.h[0] + p.h[1] + p.h[2] + p.h[1] + p.h[2]);
    ExpectSecondReadAllocatesNothing(*o, "zstd");
  }
}

// Metadata by tag and index, any tag with tag 0, a buffer shorter than the entry.
TEST(Chd, MetadataByTagAndIndex) {
  ZstdInputs p;
  if (!LoadZstd(&p)) return;
  auto o = OpenBytes(Build(ZstdChd(p)));
  ASSERT_EQ(o->error, CHDERR_NONE);

  struct Case {
    u32 tag;
    u32 index;
    chd_error error;
    const char* text;
    u32 result_tag;
    u8 flags;
  };
  const Case cases[] = {
      {Tag("ABCD"), 0, CHDERR_NONE, "first", Tag("ABCD"), 1},
      {Tag("ABCD"), 1, CHDERR_NONE, "second, longer", Tag("ABCD"), 2},
      {Tag("ABCD"), 2, CHDERR_METADATA_NOT_FOUND, nullptr, 0, 0},
      {Tag("WXYZ"), 0, CHDERR_NONE, "other", Tag("WXYZ"), 0},
      {0, 1, CHDERR_NONE, "other", Tag("WXYZ"), 0},
      {0, 2, CHDERR_NONE, "second, longer", Tag("ABCD"), 2},
      {0, 3, CHDERR_METADATA_NOT_FOUND, nullptr, 0, 0},
      {CDROM_TRACK_METADATA2_TAG, 0, CHDERR_METADATA_NOT_FOUND, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    char text[64];
    std::memset(text, 'x', sizeof text);
    u32 length = 0;
    u32 tag = 0;
    u8 flags = 0;
    EXPECT_EQ(chd_get_metadata(o->chd, c.tag, c.index, text, sizeof text, &length, &tag, &flags), c.error)
        << c.tag << " " << c.index;
    if (!c.text) continue;
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(length, std::strlen(c.text) + 1);
    EXPECT_EQ(tag, c.result_tag);
    EXPECT_EQ(flags, c.flags);
  }

  // Three bytes of room: three bytes copied, no terminator, the entry's whole length told.
  char small[8];
  std::memset(small, 'x', sizeof small);
  u32 length = 0;
  EXPECT_EQ(chd_get_metadata(o->chd, Tag("ABCD"), 1, small, 3, &length, nullptr, nullptr), CHDERR_NONE);
  EXPECT_EQ(std::string(small, 8), "secxxxxx");
  EXPECT_EQ(length, 15u);
}

struct CdInputs {
  std::string sectors_zst[2];
  std::string subcode_zst[2];
  std::string frames[2];
  u8 bitmap[2];
};

bool LoadCd(CdInputs* p) {
  for (int i = 0; i < 2; ++i) {
    const std::string n = "chd/cd" + std::to_string(i);
    const std::string files[] = {RequireFixture(n + "_sectors.bin.zst"), RequireFixture(n + "_subcode.bin.zst"),
                                 RequireFixture(n + "_frames.bin"), RequireFixture(n + "_bitmap.bin")};
    for (const std::string& f : files) {
      if (f.empty()) return false;
    }
    p->sectors_zst[i] = ReadFixture(files[0]);
    p->subcode_zst[i] = ReadFixture(files[1]);
    p->frames[i] = ReadFixture(files[2]);
    p->bitmap[i] = u8(ReadFixture(files[3]).at(0));
  }
  return true;
}

// A cdzs hunk: the parity bitmap, the length of the coded sectors, the sectors, the subcode.
std::string CdzsHunk(const CdInputs& p, int i) {
  std::string h(1, char(p.bitmap[i]));
  h += char(p.sectors_zst[i].size() >> 8);
  h += char(p.sectors_zst[i].size());
  return h + p.sectors_zst[i] + p.subcode_zst[i];
}

// cdzs: zstd sector bytes and subcode, mode 1 and mode 2 sectors whose sync and parity the
// reader regenerates, and one mode 1 sector left whole.
TEST(Chd, CdzsHunksMadeByTheZstdCommand) {
  CdInputs p;
  if (!LoadCd(&p)) return;
  HandChd c;
  c.hunkbytes = 8 * 2448;
  c.unitbytes = 2448;
  c.codecs = {Tag("cdzs"), 0, 0, 0};
  c.hunks.push_back({0, CdzsHunk(p, 0), p.frames[0]});
  c.hunks.push_back({0, CdzsHunk(p, 1), p.frames[1]});
  auto o = OpenBytes(Build(c));
  ASSERT_EQ(o->error, CHDERR_NONE);
  EXPECT_EQ(o->header().compression[0], Tag("cdzs"));
  EXPECT_EQ(o->header().unitcount, 16u);
  EXPECT_EQ(Hunk(*o, 0), p.frames[0]);
  EXPECT_EQ(Hunk(*o, 1), p.frames[1]);
  ExpectSecondReadAllocatesNothing(*o, "cdzs");
}

// ---------------------------------------------------------------------------------------------
// Bad input: each a clean refusal, never a crash.

TEST(Chd, BadCallsAreRefused) {
  chd_file* chd = reinterpret_cast<chd_file*>(1);
  EXPECT_EQ(chd_open_file(nullptr, CHD_OPEN_READ, nullptr, &chd), CHDERR_INVALID_PARAMETER);
  EXPECT_EQ(chd, nullptr);
  ZstdInputs p;
  if (!LoadZstd(&p)) return;
  auto o = OpenBytes(Build(ZstdChd(p)));
  ASSERT_EQ(o->error, CHDERR_NONE);
  EXPECT_EQ(chd_open_file(o->file, 0, nullptr, &chd), CHDERR_INVALID_PARAMETER);
  EXPECT_EQ(chd_open_file(o->file, CHD_OPEN_READ, o->chd, &chd), CHDERR_INVALID_PARAMETER);
  EXPECT_EQ(chd, nullptr);
  std::vector<u8> buffer(4096);
  EXPECT_EQ(chd_read(o->chd, 5, buffer.data()), CHDERR_HUNK_OUT_OF_RANGE);
  EXPECT_EQ(chd_read(o->chd, 0xFFFFFFFF, buffer.data()), CHDERR_HUNK_OUT_OF_RANGE);
  EXPECT_EQ(chd_read(nullptr, 0, buffer.data()), CHDERR_INVALID_PARAMETER);
  EXPECT_EQ(chd_get_header(nullptr), nullptr);
}

// Files refused at open. Changes to a hand-made CHD, then to chdman's.
TEST(Chd, DamagedHandMadeFilesAreRefused) {
  ZstdInputs p;
  if (!LoadZstd(&p)) return;
  struct Case {
    const char* what;
    void (*change)(HandChd&);
    void (*patch)(std::string&);
    chd_error error;
  };
  // clang-format off
  const Case cases[] = {
      {"version 4", nullptr, [](std::string& f) { Put32(f, 12, 4); }, CHDERR_UNSUPPORTED_VERSION},
      {"version 6", nullptr, [](std::string& f) { Put32(f, 12, 6); }, CHDERR_UNSUPPORTED_VERSION},
      {"header length 120", nullptr, [](std::string& f) { Put32(f, 8, 120); }, CHDERR_INVALID_FILE},
      {"hunk bytes 0", nullptr, [](std::string& f) { Put32(f, 56, 0); }, CHDERR_INVALID_FILE},
      {"unit bytes 0", nullptr, [](std::string& f) { Put32(f, 60, 0); }, CHDERR_INVALID_FILE},
      {"2^62 logical bytes", nullptr, [](std::string& f) { Put64(f, 32, u64(1) << 62); }, CHDERR_INVALID_FILE},
      {"map past the end", nullptr, [](std::string& f) { Put64(f, 40, f.size() + 10); }, CHDERR_INVALID_FILE},
      {"map inside the header", nullptr, [](std::string& f) { Put64(f, 40, 8); }, CHDERR_INVALID_FILE},
      {"metadata past the end", nullptr, [](std::string& f) { Put64(f, 48, f.size()); }, CHDERR_INVALID_FILE},
      {"metadata entry past the end", nullptr, [](std::string& f) { f[124 + 5] = char(0x7F); },
       CHDERR_INVALID_FILE},
      {"metadata list in a loop", nullptr, [](std::string& f) { Put64(f, 124 + 8, 124); }, CHDERR_INVALID_FILE},
      {"a parent's SHA-1", nullptr, [](std::string& f) { f[110] = 1; }, CHDERR_REQUIRES_PARENT},
      {"unknown codec", [](HandChd& c) { c.codecs[0] = Tag("avhu"); }, nullptr, CHDERR_UNSUPPORTED_FORMAT},
      {"cdzs with hunks not whole frames", [](HandChd& c) { c.codecs[0] = Tag("cdzs"); }, nullptr,
       CHDERR_INVALID_FILE},
      {"codec 1 not in the header", [](HandChd& c) { c.hunks[0].kind = 1; }, nullptr, CHDERR_INVALID_FILE},
      {"hunk past the end", [](HandChd& c) { c.hunks[4].length = 4096; }, nullptr, CHDERR_INVALID_FILE},
      {"hunk longer than a hunk", [](HandChd& c) { c.hunks[0].length = 4097; }, nullptr, CHDERR_INVALID_FILE},
      {"copy of itself", [](HandChd& c) { c.hunks[3].ref = 3; }, nullptr, CHDERR_INVALID_FILE},
      {"copy of a later hunk", [](HandChd& c) { c.hunks[3].ref = 4; }, nullptr, CHDERR_INVALID_FILE},
      {"hunk from a parent", [](HandChd& c) { c.hunks[3].kind = 6; }, nullptr, CHDERR_REQUIRES_PARENT},
      {"map CRC", [](HandChd& c) { c.map_crc_delta = 1; }, nullptr, CHDERR_DECOMPRESSION_ERROR},
      {"map cut short", nullptr, [](std::string& f) { f.resize(f.size() - 2); }, CHDERR_INVALID_FILE},
      {"map kind 15", nullptr, [](std::string& f) { f[Get64(f, 40) + 16 + 1] |= 0x0F; }, CHDERR_DECOMPRESSION_ERROR},
      {"a map field changed", nullptr, [](std::string& f) { f[f.size() - 5] ^= 0x01; }, CHDERR_DECOMPRESSION_ERROR},
  };
  // clang-format on
  for (const Case& c : cases) {
    HandChd chd = ZstdChd(p);
    if (c.change) c.change(chd);
    std::string file = Build(chd);
    if (c.patch) c.patch(file);
    for (Via via : {Via::kFile, Via::kStdio}) {
      auto o = OpenBytes(file, via);
      EXPECT_EQ(o->error, c.error) << c.what;
    }
  }
}

// Damaged hunk data opens; the damaged hunk fails to read, and only that one.
TEST(Chd, DamagedHunksFailToRead) {
  ZstdInputs p;
  if (!LoadZstd(&p)) return;
  struct Case {
    const char* what;
    void (*change)(HandChd&);
    u32 bad_hunk;
  };
  const Case cases[] = {
      {"hunk CRC", [](HandChd& c) { c.hunks[0].crc_delta = 1; }, 0},
      {"stored hunk CRC", [](HandChd& c) { c.hunks[2].crc_delta = 1; }, 2},
      {"zstd frame", [](HandChd& c) { c.hunks[4].stored[c.hunks[4].stored.size() / 2] ^= 0x55; }, 4},
      {"zstd frame cut short", [](HandChd& c) { c.hunks[1].stored.resize(c.hunks[1].stored.size() - 3); }, 1},
      {"zstd frame of another hunk", [](HandChd& c) { c.hunks[0].stored = c.hunks[4].stored; }, 0},
  };
  for (const Case& c : cases) {
    HandChd chd = ZstdChd(p);
    c.change(chd);
    auto o = OpenBytes(Build(chd));
    ASSERT_EQ(o->error, CHDERR_NONE) << c.what;
    for (u32 n = 0; n < 5; ++n) {
      chd_error e;
      Hunk(*o, n, &e);
      const bool bad = n == c.bad_hunk || (n == 3 && c.bad_hunk == 1);  // hunk 3 copies hunk 1
      EXPECT_EQ(e, bad ? CHDERR_DECOMPRESSION_ERROR : CHDERR_NONE) << c.what << ", hunk " << n;
    }
  }
}

TEST(Chd, DamagedChdmanFilesAreRefused) {
  const std::string lzma_path = RequireFixture("chd/iso_cdlz.chd");
  const std::string child_path = RequireFixture("chd/child.chd");
  if (lzma_path.empty() || child_path.empty()) return;
  const std::string good = ReadFixture(lzma_path);
  const std::string child = ReadFixture(child_path);
  const u64 map_offset = Get64(good, 40);

  std::mt19937 random(5);
  std::string noise(4096, '\0');
  for (char& ch : noise) ch = char(random());

  struct Case {
    const char* what;
    std::string file;
    chd_error error;
  };
  std::vector<Case> cases = {
      {"empty", "", CHDERR_INVALID_FILE},
      {"random bytes", noise, CHDERR_INVALID_FILE},
      {"tag and random bytes", "MComprHD" + noise, CHDERR_UNSUPPORTED_VERSION},
      {"first 1000 bytes", good.substr(0, 1000), CHDERR_INVALID_FILE},
      {"first 100 bytes", good.substr(0, 100), CHDERR_INVALID_FILE},
      {"all but the last byte", good.substr(0, good.size() - 1), CHDERR_INVALID_FILE},
      {"chdman's child CHD", child, CHDERR_REQUIRES_PARENT},
  };
  std::string parent = good;
  parent[123] = 0x5A;
  cases.push_back({"a parent's SHA-1", parent, CHDERR_REQUIRES_PARENT});
  // The child without its parent's SHA-1 still has hunks from the parent in its map.
  std::string orphan = child;
  std::fill(orphan.begin() + 104, orphan.begin() + 124, '\0');
  cases.push_back({"parent hunks without a parent", orphan, CHDERR_REQUIRES_PARENT});
  std::string past = good;
  Put64(past, 40, good.size());
  cases.push_back({"map offset at the end", past, CHDERR_INVALID_FILE});
  std::string coded_length = good;
  Put32(coded_length, map_offset, u32(good.size()));
  cases.push_back({"coded map longer than the file", coded_length, CHDERR_INVALID_FILE});
  // The map's CRC covers the offsets it gives.
  std::string first_offset = good;
  first_offset[map_offset + 4] = char(0x7F);
  cases.push_back({"first hunk's offset past the end", first_offset, CHDERR_DECOMPRESSION_ERROR});
  // In the code of the kinds, in the middle, in the fields of the last hunk (the very last byte
  // may end in unused bits).
  for (size_t at : {size_t(17), 16 + (good.size() - map_offset - 16) / 2, good.size() - map_offset - 2}) {
    std::string map = good;
    map[map_offset + at] ^= 0x24;
    cases.push_back({"a map byte changed", map, CHDERR_DECOMPRESSION_ERROR});
  }

  for (const Case& c : cases) {
    auto o = OpenBytes(c.file);
    EXPECT_EQ(o->error, c.error) << c.what;
  }
}

// chdman's files with a byte of the first stored hunk changed: that hunk fails, the others still
// read right (each codec recovers from a failed hunk).
TEST(Chd, DamagedChdmanHunkFailsAlone) {
  for (const char* name : {"iso_cdlz.chd", "iso_cdzl.chd", "raw1_cdfl.chd", "dvd_flac.chd", "dvd_huff.chd",
                           "dvd_zlib.chd", "dvd_lzma.chd"}) {
    const std::string path = RequireFixture(std::string("chd/") + name);
    if (path.empty()) return;
    std::string file = ReadFixture(path);
    auto good = OpenBytes(file);
    ASSERT_EQ(good->error, CHDERR_NONE);
    const u64 first_hunk = Get48(file, Get64(file, 40) + 4);
    file[first_hunk + 6] ^= 0xFF;
    auto o = OpenBytes(file);
    ASSERT_EQ(o->error, CHDERR_NONE);
    u32 failed = 0;
    for (u32 n = 0; n < o->header().totalhunks; ++n) {
      chd_error e;
      const std::string data = Hunk(*o, n, &e);
      if (e != CHDERR_NONE) {
        EXPECT_EQ(e, CHDERR_DECOMPRESSION_ERROR) << name;
        ++failed;
      } else {
        EXPECT_EQ(data, Hunk(*good, n)) << name << ", hunk " << n;
      }
    }
    EXPECT_GE(failed, 1u) << name;
  }
}

// Random changes anywhere in chdman files (header, hunks, map): open and read every hunk, and
// nothing worse than an error comes of it; a hunk that still reads is the intact file's hunk
// (damage is caught, not passed on). Run under AddressSanitizer too.
TEST(Chd, RandomDamageNeverCrashes) {
  for (const char* name : {"dvd_default.chd", "raw2_default.chd"}) {
    const std::string path = RequireFixture(std::string("chd/") + name);
    if (path.empty()) return;
    const std::string good = ReadFixture(path);
    const u64 map_offset = Get64(good, 40);
    std::vector<std::vector<u8>> intact;
    {
      auto o = OpenBytes(good, Via::kStdio);
      ASSERT_EQ(o->error, CHDERR_NONE);
      for (u32 n = 0; n < o->header().totalhunks; ++n) {
        std::vector<u8> hunk(o->header().hunkbytes);
        ASSERT_EQ(chd_read(o->chd, n, hunk.data()), CHDERR_NONE) << n;
        intact.push_back(std::move(hunk));
      }
    }
    std::mt19937 random(1234);
    int opened = 0;
    for (int round = 0; round < 80; ++round) {
      std::string file = good;
      const int changes = 1 + int(random() % 3);
      for (int i = 0; i < changes; ++i) {
        size_t at;
        switch (random() % 3) {
          case 0: at = random() % 124; break;
          case 1: at = map_offset + random() % (good.size() - map_offset); break;
          default: at = random() % good.size(); break;
        }
        file[at] = char(random());
      }
      auto o = OpenBytes(file, Via::kStdio);
      if (o->error != CHDERR_NONE) continue;
      ++opened;
      std::vector<u8> buffer(o->header().hunkbytes);
      const bool same_shape = o->header().hunkbytes == intact[0].size() && o->header().totalhunks == intact.size();
      for (u32 n = 0; n < o->header().totalhunks; ++n) {
        const chd_error e = chd_read(o->chd, n, buffer.data());
        EXPECT_TRUE(e == CHDERR_NONE || e == CHDERR_DECOMPRESSION_ERROR || e == CHDERR_READ_ERROR) << e;
        if (e == CHDERR_NONE && same_shape) {
          EXPECT_EQ(buffer, intact[n]) << name << " round " << round << " hunk " << n;
        }
      }
    }
    EXPECT_GT(opened, 0) << name;
  }
}

}  // namespace
