// Disc images on images made here: SHA-256 on the published examples, the raw sector sync test
// and sector counts, CD or DVD, the read modes with synthesized headers, runs of sectors read at
// once, CUE sheets and "fd:N", and a failed Open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/base/sha256.h"
#include "host/disc/disc.h"
#include "tests/support/capture.h"

namespace zo2zori::testing {
namespace {

namespace fs = std::filesystem;

// A folder of its own, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/zo2zori-disc-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = name;
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::vector<u8>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  }
  std::fclose(f);
}

void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<u8>(text.begin(), text.end()));
}

u8 DataByte(u32 sector, u32 i, u8 tag) { return static_cast<u8>(sector * 7 + i * 13 + tag); }

// sectors 2048-byte sectors with a known pattern per sector.
std::vector<u8> PlainImage(u32 sectors, u8 tag = 0) {
  std::vector<u8> image(u64{sectors} * 2048);
  for (u32 s = 0; s < sectors; ++s) {
    for (u32 i = 0; i < 2048; ++i) image[u64{s} * 2048 + i] = DataByte(s, i, tag);
  }
  return image;
}

// sectors 2352-byte raw sectors carrying the same pattern at the mode's data offset; the other
// bytes of each sector are filled so that a wrong offset shows.
std::vector<u8> RawImage(u32 sectors, u8 mode_byte, u32 data_offset) {
  std::vector<u8> image(u64{sectors} * 2352, 0xA5);
  for (u32 s = 0; s < sectors; ++s) {
    u8* raw = image.data() + u64{s} * 2352;
    static const u8 kSync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
    std::memcpy(raw, kSync, 12);
    raw[12] = 0x00;
    raw[13] = 0x02;
    raw[14] = static_cast<u8>(s);
    raw[15] = mode_byte;
    for (u32 i = 0; i < 2048; ++i) raw[data_offset + i] = DataByte(s, i, 0);
  }
  return image;
}

std::vector<u8> Sector(Disc& disc, u32 sector) {
  std::vector<u8> out(2048);
  if (!disc.Read(sector, 1, out.data())) out.clear();
  return out;
}

std::vector<u8> Expected(u32 sector, u8 tag = 0) {
  std::vector<u8> out(2048);
  for (u32 i = 0; i < 2048; ++i) out[i] = DataByte(sector, i, tag);
  return out;
}

// --- SHA-256 ---

std::string Hex(const std::string& text, bool portable) {
  Sha256::UsePortable(portable);
  const std::string digest = Sha256Hex(reinterpret_cast<const u8*>(text.data()), text.size());
  Sha256::UsePortable(false);
  return digest;
}

TEST(Sha256, PublishedExamplesOnBothBlockFunctions) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
       "nopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    for (const bool portable : {true, false}) {
      EXPECT_EQ(Hex(c.message, portable), c.digest) << c.message.size() << " bytes, portable " << portable;
    }
  }
}

// Every length around the block and padding boundaries, whole or fed in uneven chunks, gives one
// digest on both block functions.
TEST(Sha256, LengthsAndChunksAgree) {
  std::vector<u8> bytes(700);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 31 + 7);
  for (size_t length = 0; length <= bytes.size(); ++length) {
    Sha256::UsePortable(true);
    const std::string portable = Sha256Hex(bytes.data(), length);
    Sha256::UsePortable(false);
    const std::string fast = Sha256Hex(bytes.data(), length);
    Sha256 chunks;
    for (size_t at = 0, step = 1; at < length; at += step, step = step * 3 % 97 + 1) {
      chunks.Update(bytes.data() + at, std::min(step, length - at));
    }
    ASSERT_EQ(portable, fast) << length;
    ASSERT_EQ(chunks.FinalHex(), fast) << length;
  }
}

// --- the raw sector sync test and the sector count ---

struct SyncCase {
  const char* what;
  std::vector<u8> image;
  u32 sectors;      // the sector count the image must get
  u32 data_offset;  // where sector 0's data is in the image; 0 for 2048-byte sectors
};

std::vector<SyncCase> SyncCases() {
  std::vector<SyncCase> cases;
  cases.push_back({"mode 2 raw", RawImage(20, 2, 24), 20, 24});
  cases.push_back({"mode 1 raw", RawImage(20, 1, 16), 20, 16});
  cases.push_back({"mode byte 3", RawImage(20, 3, 24), 20 * 2352 / 2048, 0});
  // 17 raw sectors exactly: the smallest image tested.
  cases.push_back({"0x9C30 bytes", RawImage(17, 2, 24), 17, 24});
  // One byte less is never tested, although sector 16's sync is complete.
  std::vector<u8> short_image = RawImage(17, 2, 24);
  short_image.resize(0x9C2F);
  cases.push_back({"0x9C2F bytes", short_image, 19, 0});
  cases.push_back({"plain", PlainImage(30), 30, 0});
  return cases;
}

void CheckSync(Disc& disc, const SyncCase& c) {
  SCOPED_TRACE(c.what);
  std::vector<u8> out(2048);
  EXPECT_TRUE(disc.BaseRead(c.sectors - 1, 1, out.data()));
  EXPECT_FALSE(disc.BaseRead(c.sectors, 1, out.data()));
  ASSERT_TRUE(disc.Read(0, 1, out.data()));
  const std::vector<u8> expected(c.image.begin() + c.data_offset, c.image.begin() + c.data_offset + 2048);
  EXPECT_EQ(out, expected);
  EXPECT_TRUE(disc.IsCd());
}

TEST(DiscImage, SyncTestAndSectorCountInMemoryAndFromFile) {
  TempDir dir;
  for (const SyncCase& c : SyncCases()) {
    Disc memory;
    memory.Use(c.image);
    ASSERT_TRUE(memory.HasImage());
    CheckSync(memory, c);

    WriteFile(dir / "image.bin", c.image);
    Disc file;
    ASSERT_TRUE(file.Open(dir / "image.bin")) << c.what;
    CheckSync(file, c);
  }
}

TEST(DiscImage, CdUpTo360000SectorsDvdAbove) {
  TempDir dir;
  for (const u64 sectors : {u64{360000}, u64{360001}}) {
    const std::string path = dir / "sparse.iso";
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(sectors * 2048)), 0);
    ::close(fd);
    Disc disc;
    ASSERT_TRUE(disc.Open(path));
    EXPECT_EQ(disc.IsCd(), sectors == 360000) << sectors;
    std::vector<u8> out(2048);
    EXPECT_TRUE(disc.Read(static_cast<u32>(sectors - 1), 1, out.data()));
    EXPECT_FALSE(disc.Read(static_cast<u32>(sectors), 1, out.data()));
  }
}

TEST(DiscImage, ReadBytesStaysInsideTheImage) {
  Disc disc;
  disc.Use(PlainImage(4));
  std::vector<u8> out(8192);
  EXPECT_TRUE(disc.ReadBytes(8190, 2, out.data()));
  EXPECT_TRUE(disc.ReadBytes(8192, 0, out.data()));
  EXPECT_FALSE(disc.ReadBytes(8191, 2, out.data()));
  EXPECT_FALSE(disc.ReadBytes(~u64{0}, 2, out.data()));  // no wrap of offset + length
  EXPECT_FALSE(disc.ReadBytes(1, ~u64{0}, out.data()));
  EXPECT_FALSE(disc.Read(3, 2, out.data()));
  EXPECT_FALSE(disc.Read(0xFFFFFFFF, 2, out.data()));
  EXPECT_TRUE(disc.Read(2, 0, out.data()));
}

// --- read modes ---

TEST(DiscReadPattern, SynthesizedHeadersOnA2048ByteImage) {
  Disc disc;
  disc.Use(PlainImage(4600));
  struct Case {
    u32 sector;
    u8 minute, second, frame;  // BCD
  };
  const Case cases[] = {
      {0, 0x00, 0x02, 0x00}, {74, 0x00, 0x02, 0x74}, {4351, 0x01, 0x00, 0x01}, {4500, 0x01, 0x02, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    std::vector<u8> mode2(2340), mode1(2328, 0xEE);
    ASSERT_TRUE(disc.ReadPattern(c.sector, 1, 2, mode2.data()));
    ASSERT_TRUE(disc.ReadPattern(c.sector, 1, 1, mode1.data()));
    std::vector<u8> expected = {c.minute, c.second, c.frame, 2, 0, 0, 8, 0, 0, 0, 8, 0};
    const std::vector<u8> data = Expected(c.sector);
    expected.insert(expected.end(), data.begin(), data.end());
    expected.resize(2340, 0);
    EXPECT_EQ(mode2, expected);
    // Mode 1 starts at the data: the sector's 2048 bytes, then the 280 bytes of EDC/ECC room.
    EXPECT_EQ(mode1, std::vector<u8>(expected.begin() + 12, expected.end()));
  }
  // Several sectors follow one another; other modes are Read.
  std::vector<u8> two(2 * 2340);
  ASSERT_TRUE(disc.ReadPattern(10, 2, 2, two.data()));
  EXPECT_EQ(std::vector<u8>(two.begin() + 2340 + 12, two.begin() + 2340 + 12 + 2048), Expected(11));
  for (const u32 mode : {0u, 3u, 0xFFFFFFFFu}) {
    std::vector<u8> plain(2048);
    ASSERT_TRUE(disc.ReadPattern(7, 1, mode, plain.data()));
    EXPECT_EQ(plain, Expected(7));
  }
  std::vector<u8> out(2340);
  EXPECT_FALSE(disc.ReadPattern(4600, 1, 2, out.data()));
  EXPECT_FALSE(disc.ReadPattern(4599, 2, 1, out.data()));
}

TEST(DiscReadPattern, RawImagesGiveTheirStoredBytesAndPatchesOnlyReachPlainImages) {
  Disc raw;
  const std::vector<u8> image = RawImage(20, 2, 24);
  raw.Use(image);
  std::vector<u8> mode2(2 * 2340), mode1(2328);
  ASSERT_TRUE(raw.ReadPattern(5, 2, 2, mode2.data()));
  std::vector<u8> stored(image.begin() + 5 * 2352 + 12, image.begin() + 6 * 2352);
  stored.insert(stored.end(), image.begin() + 6 * 2352 + 12, image.begin() + 7 * 2352);
  EXPECT_EQ(mode2, stored);
  ASSERT_TRUE(raw.ReadPattern(5, 1, 1, mode1.data()));
  EXPECT_EQ(mode1, std::vector<u8>(image.begin() + 5 * 2352 + 24, image.begin() + 6 * 2352));
  std::memset(raw.Patch(5), 0x11, 2048);
  ASSERT_TRUE(raw.ReadPattern(5, 1, 1, mode1.data()));
  EXPECT_EQ(mode1, std::vector<u8>(image.begin() + 5 * 2352 + 24, image.begin() + 6 * 2352));
  EXPECT_EQ(Sector(raw, 5), std::vector<u8>(2048, 0x11));

  Disc plain;
  plain.Use(PlainImage(20));
  std::memset(plain.Patch(5), 0x22, 2048);
  ASSERT_TRUE(plain.ReadPattern(5, 1, 1, mode1.data()));
  EXPECT_EQ(std::vector<u8>(mode1.begin(), mode1.begin() + 2048), std::vector<u8>(2048, 0x22));
}

// --- reads of the image file ---

TEST(DiscRead, RunsOfSectorsAreOneFileReadAroundAPatchedSector) {
  TempDir dir;
  WriteFile(dir / "plain.iso", PlainImage(40));
  Disc disc;
  ASSERT_TRUE(disc.Open(dir / "plain.iso"));
  std::vector<u8> out(10 * 2048);

  u64 before = disc.Counts().file_reads;
  ASSERT_TRUE(disc.Read(10, 10, out.data()));
  EXPECT_EQ(disc.Counts().file_reads, before + 1);

  u8* patch = disc.Patch(14);
  EXPECT_EQ(std::vector<u8>(patch, patch + 2048), Expected(14));  // a copy of the image sector
  std::memset(patch, 0x5A, 2048);
  before = disc.Counts().file_reads;
  ASSERT_TRUE(disc.Read(10, 10, out.data()));
  EXPECT_EQ(disc.Counts().file_reads, before + 2);  // 10..13, then 15..19
  for (u32 i = 0; i < 10; ++i) {
    const std::vector<u8> got(out.begin() + i * 2048, out.begin() + (i + 1) * 2048);
    EXPECT_EQ(got, i == 4 ? std::vector<u8>(2048, 0x5A) : Expected(10 + i)) << "sector " << 10 + i;
  }
  EXPECT_EQ(disc.Patch(14), patch);  // the same buffer again
  // The image itself is unchanged.
  ASSERT_TRUE(disc.BaseRead(14, 1, out.data()));
  EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 2048), Expected(14));

  // A raw image: one read of the raw sectors for the whole run.
  WriteFile(dir / "raw.bin", RawImage(30, 2, 24));
  ASSERT_TRUE(disc.Open(dir / "raw.bin"));
  before = disc.Counts().file_reads;
  ASSERT_TRUE(disc.Read(3, 10, out.data()));
  EXPECT_EQ(disc.Counts().file_reads, before + 1);
  EXPECT_EQ(std::vector<u8>(out.begin() + 9 * 2048, out.end()), Expected(12));
}

TEST(DiscRead, PatchPastTheImageIsZeroAndMakesTheSectorReadable) {
  Disc disc;
  disc.Use(PlainImage(8));
  EXPECT_TRUE(Sector(disc, 9).empty());
  u8* past = disc.Patch(9);
  EXPECT_EQ(std::vector<u8>(past, past + 2048), std::vector<u8>(2048, 0));
  past[0] = 0x77;
  std::vector<u8> out(3 * 2048);
  ASSERT_FALSE(disc.Read(7, 3, out.data()));  // sector 8 is neither image nor patch
  ASSERT_TRUE(disc.Read(9, 1, out.data()));
  EXPECT_EQ(out[0], 0x77);
  EXPECT_FALSE(disc.BaseRead(9, 1, out.data()));
}

// --- opening ---

TEST(DiscOpen, CueSheetsNameTheirBin) {
  TempDir dir;
  WriteFile(dir / "sub/a b.bin", PlainImage(2, 'B'));
  WriteFile(dir / "sub/a", PlainImage(2, 'A'));
  WriteFile(dir / "top.bin", PlainImage(2, 'T'));
  struct Case {
    const char* name;
    std::string sheet;
    int opens;  // the tag of the image opened, or 0 when Open fails
  };
  const Case cases[] = {
      {"quoted.cue", "FILE \"a b.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n", 'B'},
      {"unquoted.CUE", "REM a comment\n \t file a b.bin BINARY\n", 'A'},
      {"unclosed.Cue", "FILE \"a b.bin\n", 'B'},
      {"first.cue", "FILE a BINARY\nFILE \"a b.bin\" BINARY\n", 'A'},
      {"tabs.cue", "FILE\t\"a b.bin\" BINARY\n", 0},  // "FILE " needs its space
      {"nofile.cue", "TRACK 01 MODE1/2048\nINDEX 01 00:00:00\n", 0},
      {"missing.cue", "FILE \"nothing here.bin\" BINARY\n", 0},
      {"empty.cue", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(dir / (std::string("sub/") + c.name), c.sheet);
    Disc disc;
    ASSERT_EQ(disc.Open(dir / (std::string("sub/") + c.name)), c.opens != 0);
    if (c.opens != 0) {
      EXPECT_EQ(Sector(disc, 1), Expected(1, static_cast<u8>(c.opens)));
    }
  }
  Disc disc;
  EXPECT_FALSE(disc.Open(dir / "sub/no sheet.cue"));
  EXPECT_FALSE(disc.Open(dir / "sub"));  // a folder
  WriteText(dir / "folder.cue", "FILE sub BINARY\n");
  EXPECT_FALSE(disc.Open(dir / "folder.cue"));
  // A sheet by its last four characters alone.
  WriteText(dir / ".cue", "FILE top.bin BINARY\n");
  ASSERT_TRUE(disc.Open(dir / ".cue"));
  EXPECT_EQ(Sector(disc, 1), Expected(1, 'T'));
}

// A sheet opened from the working folder (no folder in its path) that names "fd:N" names a file
// of that name beside it, never the open descriptor N.
TEST(DiscOpen, ASheetsFileIsNeverADescriptor) {
  TempDir dir;
  WriteFile(dir / "plain.iso", PlainImage(20, 'D'));
  const int fd = ::open((dir / "plain.iso").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const std::string name = "fd:" + std::to_string(fd);
  WriteText(dir / "inherited.cue", "FILE " + name + " BINARY\n");
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  Disc disc;
  EXPECT_FALSE(disc.Open("inherited.cue")) << "the descriptor was opened";
  WriteFile(dir / name, PlainImage(2, 'F'));
  ASSERT_TRUE(disc.Open("inherited.cue"));
  EXPECT_EQ(Sector(disc, 1), Expected(1, 'F'));
  fs::current_path(before);
  ::close(fd);
}

// A sheet's FILE leads, after symbolic links, to a regular file outside /proc and /dev, or the
// sheet does not open: no descriptor through /proc/self/fd (the 32-byte sheet the fuzz target
// found, on descriptor 100 of a removed file), however the path climbs there, no device, no pipe.
TEST(DiscOpen, ASheetsFileIsARegularFileOutsideProcAndDev) {
  TempDir dir;
  WriteFile(dir / "hidden.iso", PlainImage(20, 'D'));
  ASSERT_EQ(::fcntl(100, F_GETFD), -1) << "descriptor 100 is taken";
  const int hidden = ::open((dir / "hidden.iso").c_str(), O_RDONLY);
  ASSERT_GE(hidden, 0);
  ASSERT_EQ(::dup2(hidden, 100), 100);
  ::close(hidden);
  fs::remove(dir / "hidden.iso");
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  const std::string pipe_fd = std::to_string(pipe_ends[0]);
  WriteFile(dir / "elsewhere/real.bin", PlainImage(2, 'R'));
  fs::create_directories(dir / "sub");
  fs::create_symlink(dir / "elsewhere/real.bin", dir / "sub/linked.bin");
  fs::create_symlink("/proc/self/fd/100", dir / "sub/to-descriptor.bin");
  fs::create_symlink("/dev/zero", dir / "sub/to-device.bin");
  std::string climb;
  for (int i = 0; i < 16; ++i) climb += "../";
  struct Case {
    const char* name;
    std::string sheet;
    bool opens;
  } const cases[] = {
      {"descriptor.cue", "FILE \"/proc/self/fd/100\" BINARY\n", false},
      {"climbing.cue", "FILE \"" + climb + "proc/self/fd/100\" BINARY\n", false},
      {"thread.cue", "FILE /proc/thread-self/fd/100 BINARY\n", false},
      {"pipe.cue", "FILE /proc/self/fd/" + pipe_fd + " BINARY\n", false},
      {"device.cue", "FILE /dev/zero BINARY\n", false},
      {"stdin.cue", "FILE /dev/stdin BINARY\n", false},
      {"link to descriptor.cue", "FILE to-descriptor.bin BINARY\n", false},
      {"link to device.cue", "FILE to-device.bin BINARY\n", false},
      {"link to a file.cue", "FILE linked.bin BINARY\n", true},
      {"climbing to a file.cue", "FILE ../elsewhere/real.bin BINARY\n", true},
  };
  ASSERT_EQ(cases[0].sheet.size(), 32u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(dir / (std::string("sub/") + c.name), c.sheet);
    Disc disc;
    ASSERT_EQ(disc.Open(dir / (std::string("sub/") + c.name)), c.opens);
    if (c.opens) {
      EXPECT_EQ(Sector(disc, 1), Expected(1, 'R'));
    }
  }
  ::close(100);
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

TEST(DiscOpen, FileDescriptorIsDuplicated) {
  TempDir dir;
  WriteFile(dir / "plain.iso", PlainImage(20));
  const int fd = ::open((dir / "plain.iso").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    Disc disc;
    ASSERT_TRUE(disc.Open("fd:" + std::to_string(fd)));
    EXPECT_EQ(Sector(disc, 19), Expected(19));
  }
  // Still open after the disc closed its copy.
  EXPECT_NE(::fcntl(fd, F_GETFD), -1);
  u8 byte = 0;
  EXPECT_EQ(::pread(fd, &byte, 1, 2048), 1);
  EXPECT_EQ(byte, DataByte(1, 0, 0));
  ::close(fd);

  Disc disc;
  for (const char* path : {"fd:", "fd:x", "fd:12a", "fd:-1", "fd:99999999999"}) {
    EXPECT_FALSE(disc.Open(path)) << path;
  }
  EXPECT_FALSE(disc.Open("fd:" + std::to_string(fd)));  // closed now
}

TEST(DiscOpen, AFailedOpenLeavesNoImage) {
  TempDir dir;
  WriteFile(dir / "plain.iso", PlainImage(20));
  Disc disc;
  ASSERT_TRUE(disc.Open(dir / "plain.iso"));
  disc.Patch(3);
  ASSERT_TRUE(disc.HasImage());
  OutputCapture err;
  EXPECT_FALSE(disc.Open(dir / "missing.iso"));
  EXPECT_FALSE(disc.HasImage());
  std::vector<u8> out(2048);
  EXPECT_FALSE(disc.Read(3, 1, out.data()));
  EXPECT_FALSE(disc.ReadBytes(0, 1, out.data()));
  EXPECT_EQ(err.Text(), "");  // a failed Open says nothing
}

// A FIFO (or a link to one, or to a character device) under an image's or a sheet's name is
// refused at once: opening it to read would wait for a writer that never comes.
TEST(DiscOpen, OnlyRegularFilesOpenAndNothingWaits) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.iso").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.cue").c_str(), 0600), 0);
  fs::create_symlink(dir / "pipe.iso", dir / "link to pipe.iso");
  fs::create_symlink("/dev/zero", dir / "zero.iso");
  WriteText(dir / "to-pipe.cue", "FILE pipe.iso BINARY\n");
  for (const char* name : {"pipe.iso", "pipe.cue", "link to pipe.iso", "zero.iso", "to-pipe.cue"}) {
    SCOPED_TRACE(name);
    const std::string path = dir / name;
    Disc disc;
    EXPECT_FALSE(disc.Open(path));  // an open that waits on a FIFO hangs the test
  }
}

TEST(DiscOpen, UseReplacesTheImageAndDropsPatches) {
  Disc disc;
  EXPECT_FALSE(disc.HasImage());
  disc.Use(PlainImage(10, 1));
  std::memset(disc.Patch(2), 0, 2048);
  disc.Use(PlainImage(10, 2));
  EXPECT_EQ(Sector(disc, 2), Expected(2, 2));
  disc.Use({});
  EXPECT_FALSE(disc.HasImage());
}

TEST(GuestDisc, OneDiscEmptyAtFirst) {
  Disc& disc = GuestDisc();
  EXPECT_EQ(&disc, &GuestDisc());
  EXPECT_FALSE(disc.HasImage());
  disc.Use(PlainImage(4));
  EXPECT_TRUE(GuestDisc().HasImage());
}

TEST(GuestDisc, EachTestStartsWithoutAnImage) { EXPECT_FALSE(GuestDisc().HasImage()); }

}  // namespace
}  // namespace zo2zori::testing
