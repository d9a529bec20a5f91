// GS stream records and their replay: the header and snapshot a record starts with, the taps'
// records, a second BeginRecord and write errors; then --gs-replay on hostile input (every bad
// record gives the tool's error exit and allocates nothing beyond the file), a bounded mutation
// loop over a valid stream, and the timed passes and the stop after a number of primitives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/gs/gs_draw.h"
#include "host/gs/gs_record.h"
#include "tests/gs/draw_kit.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/allocations.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using namespace testing::draw_kit;
using testing::gs_kit::Gif;

// A stream opens with five magic bytes and an image of GS memory; records begin at this offset, so
// the offsets computed below are all measured from it.
constexpr size_t kHeader = gs::kRecordHeaderBytes;

// A file that cannot be opened gives an empty vector, not an error, so callers assert the size
// before they index into the result.
std::vector<u8> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncating matters because several tests write streams of different lengths to one path; a
// longer earlier stream would otherwise leave its tail behind the new one.
void Spit(const std::string& path, const std::vector<u8>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A little-endian number of the bytes at an offset.
template <typename T>
T At(const std::vector<u8>& b, size_t at) {
  // Copied bytewise because records have odd lengths (a register record is 13 bytes), so a field
  // can lie at an address unsuited to T. There is no bounds check: the caller makes sure that at +
  // sizeof(T) fits. The bytes are taken in host order.
  T v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

// This program's folder below the system's temporary folder, removed when the tests end.
fs::path Root() { return fs::temp_directory_path() / ("zo2zori_gs_record_" + std::to_string(getpid())); }

// gtest runs TearDown once, after the last test. The error_code overload keeps a failed removal
// from throwing out of the teardown.
class RemoveRoot : public ::testing::Environment {
  void TearDown() override {
    std::error_code e;
    fs::remove_all(Root(), e);
  }
};
// Initialising this at namespace scope registers the environment before main runs the tests. gtest
// takes ownership of the object, so nothing here deletes it.
const auto* const kRemoveRoot = ::testing::AddGlobalTestEnvironment(new RemoveRoot);

// A folder of this test's own there, empty.
std::string Folder(const std::string& name) {
  // Clearing first drops what an earlier run of the same test in this process left, which would
  // otherwise satisfy the checks that a picture exists. create_directories also makes Root() when
  // this is the first test to need it.
  const fs::path p = Root() / name;
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

// Record bytes as a stream builder writes them.
struct Records {
  std::vector<u8> b;
  // The builders return *this so that records chain. They check nothing: bad kinds, paths and
  // counts can be written on purpose, with Kind, U8 and U32 used alone for half a record.
  Records& Kind(char k) {
    b.push_back(static_cast<u8>(k));
    return *this;
  }
  Records& U8(u8 v) {
    b.push_back(v);
    return *this;
  }
  // Appends the value's bytes in host order, which gives the stream's little-endian form on a
  // little-endian host; U64 does the same with eight.
  Records& U32(u32 v) {
    const u8* p = reinterpret_cast<const u8*>(&v);
    b.insert(b.end(), p, p + 4);
    return *this;
  }
  Records& U64(u64 v) {
    const u8* p = reinterpret_cast<const u8*>(&v);
    b.insert(b.end(), p, p + 8);
    return *this;
  }
  // One kind byte, a 4-byte register and an 8-byte value: 13 bytes, the size the snapshot checks
  // multiply by.
  Records& Reg(char kind, u32 reg, u64 value) { return Kind(kind).U32(reg).U64(value); }
  // The count after the path is in bytes, while Native and Mesh count words. Words(3, {1, 2, 3,
  // 4}) writes 'W', 3, the count 16 and the 16 bytes: 22 bytes in all.
  Records& Words(u8 path, const std::vector<u32>& words) {
    Kind('W').U8(path).U32(static_cast<u32>(4 * words.size()));
    for (u32 w : words) U32(w);
    return *this;
  }
  Records& Native(const std::vector<u32>& words) {
    Kind('N').U32(static_cast<u32>(words.size()));
    for (u32 w : words) U32(w);
    return *this;
  }
  // The 8-byte key comes before the word count, so the data starts 13 bytes into the record,
  // against 5 for 'N' and 6 for 'W'.
  Records& Mesh(u64 key, const std::vector<u32>& words) {
    Kind('M').U64(key).U32(static_cast<u32>(words.size()));
    for (u32 w : words) U32(w);
    return *this;
  }
};

// A stream: the header with memory whose byte i is i * 7 (mod 256), then the records.
std::vector<u8> Stream(const std::vector<u8>& records) {
  std::vector<u8> s(kHeader);
  std::memcpy(s.data(), "GSRP1", 5);
  for (size_t i = 0; i < gs::kMemoryBytes; ++i) s[5 + i] = static_cast<u8>(i * 7);
  s.insert(s.end(), records.begin(), records.end());
  return s;
}

// Frames of a 64 x 32 picture (two unless asked): a clear, a Gouraud triangle, a sprite per
// frame, shown on circuit 1.
Records TwoFrames(int frames = 2) {
  Records r;
  // Circuit 1 is switched on, reading a buffer one unit of 64 pixels wide. The display size is
  // stored less one, so 63 and 31 stand for 64 x 32.
  r.Reg('P', 0x12000000, 1).Reg('P', 0x12000070, 1u << 9).Reg('P', 0x12000080, 63ull << 32 | 31ull << 44);
  for (int f = 0; f < frames; ++f) {
    Gif g;
    // Three primitives a frame, which the pass tests rely on for their draw counts. The last
    // sprite moves right by one pixel a frame, so successive pictures differ and the blend has
    // motion to work on.
    g.AD({{0x4C, Frame(0, 1)}, {0x40, Scissor(0, 63, 0, 31)}, {0x18, 0}, {0x47, 0}, {0x00, Prim(6)},
          {0x01, Rgba(0x10, 0x20, 0x30, 0x80)}, {0x05, Xyz(0, 0)}, {0x05, Xyz(64, 32)},
          {0x00, Prim(3, true)}, {0x01, Rgba(255, 0, 0, 0x80)}, {0x05, Xyz(2, 2)}, {0x01, Rgba(0, 255, 0, 0x80)},
          {0x05, Xyz(60, 5)}, {0x01, Rgba(0, 0, 255, 0x80)}, {0x05, Xyz(10.5f, 30)},
          {0x00, Prim(6)}, {0x01, Rgba(200, 200, 0, 0x80)}, {0x05, Xyz(40.0f + f, 20)}, {0x05, Xyz(50.0f + f, 28)}});
    // Each frame is a single 'W' on path 3, hence the "1 packets, 1 matched" the blend test
    // expects, and its 'V' closes the picture.
    r.Words(3, g.w).Kind('V');
  }
  return r;
}

// ---- writing ----

TEST(GsRecordFile, AnIdleRecordIsTheHeaderTheSnapshotAndTheFinalFrameEnd) {
  gs::Gs& gs = G();
  // A sparse pattern at a prime stride gives the memory comparison below something other than a
  // uniform image to check.
  for (u32 i = 0; i < gs::kMemoryBytes; i += 997) gs.memory.Data()[i] = static_cast<u8>(i >> 3);
  // Every snapshot register holds a value of its own; TEX0 carries CLD 5 and 0.
  u64 n = 0x100;
  // Counting up from 0x100 gives each register a different value, so a record that pairs a
  // register with its neighbour's value fails the comparison.
  for (gs::Context& c : gs.contexts) {
    for (u64* f : {&c.tex0, &c.clamp, &c.tex1, &c.xyoffset, &c.miptbp1, &c.miptbp2, &c.scissor, &c.alpha, &c.test,
                   &c.fba, &c.frame, &c.zbuf}) {
      *f = n++;
    }
  }
  // CLD is the top three bits of TEX0. One context holds 5 and the other 0, and both must come out
  // as 1, the mode that loads the CLUT, so that a replay starts with its palette loaded.
  gs.contexts[0].tex0 = 0x0123456789ABCDEFull | 5ull << 61;
  gs.contexts[1].tex0 = 0x0000000000001234ull;
  for (u64* f : {&gs.prmodecont, &gs.prmode, &gs.texclut, &gs.texa, &gs.fogcol, &gs.dthe, &gs.colclamp, &gs.pabe,
                 &gs.bitbltbuf, &gs.trxpos, &gs.trxreg, &gs.prim, &gs.pmode, &gs.dispfb1, &gs.display1, &gs.dispfb2,
                 &gs.display2, &gs.bgcolor}) {
    *f = n++;
  }
  gs.gif.fog = 0x5A;
  gs.gif.rgbaq = 0x1111;
  gs.gif.st = 0x2222;
  gs.gif.uv = 0x3333;
  // The hook's 17 bytes form a whole mesh record: the kind, the key 0x0807060504030201, a count of
  // 1 and one word. It must land after the registers and before the final 'V'.
  gs.record_hook = [](FILE* f) {
    const u8 mesh[17] = {'M', 1, 2, 3, 4, 5, 6, 7, 8, 1, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD};
    std::fwrite(mesh, 1, sizeof mesh, f);
  };
  const std::string path = Folder("idle") + "/replay.bin";
  gs.BeginRecord(std::fopen(path.c_str(), "wb"));
  ASSERT_NE(gs.record_file, nullptr);
  gs.EndRecord();
  EXPECT_EQ(gs.record_file, nullptr);

  const std::vector<u8> b = Slurp(path);
  // 46 register records: 12 for each of two contexts, 16 shared ones and 6 privileged ones. The
  // hook's 17 bytes and one 'V' follow. This is an assertion because the reads below do not check
  // bounds.
  ASSERT_EQ(b.size(), kHeader + 46 * 13 + 17 + 1);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 5), "GSRP1");
  EXPECT_EQ(std::memcmp(b.data() + 5, gs.memory.Data(), gs::kMemoryBytes), 0);

  std::vector<std::pair<u32, u64>> want;
  for (u32 c = 0; c < 2; ++c) {
    const gs::Context& x = gs.contexts[c];
    const u64 tex0 = (x.tex0 & ~(7ull << 61)) | 1ull << 61;
    // The two contexts' registers have adjacent numbers, so adding c to the first one's number
    // gives the right one. The order of this list counts, since records are compared by position.
    want.insert(want.end(), {{0x06 + c, tex0},       {0x08 + c, x.clamp},   {0x14 + c, x.tex1},  {0x18 + c, x.xyoffset},
                             {0x34 + c, x.miptbp1},  {0x36 + c, x.miptbp2}, {0x40 + c, x.scissor}, {0x42 + c, x.alpha},
                             {0x47 + c, x.test},     {0x4A + c, x.fba},     {0x4C + c, x.frame}, {0x4E + c, x.zbuf}});
  }
  // The pending vertex state is saved too. Fog goes out through register 0x0A with its value in
  // the top byte: 0x5A becomes 0x5A << 56.
  want.insert(want.end(), {{0x1A, gs.prmodecont}, {0x1B, gs.prmode}, {0x1C, gs.texclut}, {0x3B, gs.texa},
                           {0x3D, gs.fogcol},     {0x45, gs.dthe},   {0x46, gs.colclamp}, {0x49, gs.pabe},
                           {0x50, gs.bitbltbuf},  {0x51, gs.trxpos}, {0x52, gs.trxreg},
                           {0x0A, 0x5Aull << 56}, {0x00, gs.prim},   {0x01, 0x1111},      {0x02, 0x2222},
                           {0x03, 0x3333}});
  ASSERT_EQ(want.size(), 40u);
  const std::pair<u32, u64> privileged[] = {{0x12000000, gs.pmode},   {0x12000070, gs.dispfb1},
                                            {0x12000080, gs.display1}, {0x12000090, gs.dispfb2},
                                            {0x120000A0, gs.display2}, {0x120000E0, gs.bgcolor}};
  size_t at = kHeader;
  for (size_t i = 0; i < 46; ++i, at += 13) {
    const auto [reg, value] = i < 40 ? want[i] : privileged[i - 40];
    EXPECT_EQ(b[at], i < 40 ? 'R' : 'P') << "record " << i;
    EXPECT_EQ(At<u32>(b, at + 1), reg) << "record " << i;
    EXPECT_EQ(At<u64>(b, at + 5), value) << "record " << i << " (register " << std::hex << reg << ")";
  }
  // Checked against a literal 1, apart from the masking that built the expected list. The 5 skips
  // the kind and register number; context 2's TEX0 is 12 records further on.
  EXPECT_EQ(At<u64>(b, kHeader + 5) >> 61, 1u) << "TEX0_1 with CLD 1";
  EXPECT_EQ(At<u64>(b, kHeader + 13 * 12 + 5) >> 61, 1u) << "TEX0_2 with CLD 1";
  EXPECT_EQ(b[at], 'M') << "the record hook's mesh after the snapshot";
  EXPECT_EQ(b.back(), 'V');
}

// Compares the bytes after the snapshot with a stream built by hand, so a missing, extra or
// reordered record shows. The two 'V's at the end are RecordBlank's and the one EndRecord adds.
TEST(GsRecordFile, TheTapsAppendRunsPrivilegedWritesPacketsAndFrameEnds) {
  gs::Gs& gs = G();
  const std::string path = Folder("taps") + "/replay.bin";
  gs.BeginRecord(std::fopen(path.c_str(), "wb"));
  const u32 three[3] = {0x11, 0x22, 0x33};
  gs.Words(2, three, 3, 0xFFFFFFFFu);
  gs.Words(1, three, 0, 0xFFFFFFFFu);  // an empty run writes nothing
  gs.Qword(3, 0, 0);                   // single quadwords, words and registers are not recorded
  gs.Word(3, 1);
  gs.WriteRegister(0x46, 1);
  gs.SetPrivileged(0x12001000, 0x1234);  // CSR: not stored, recorded all the same
  const u32 packet[2] = {7, 8};
  gs.Native(packet, 2);
  gs.RecordBlank();
  gs.EndRecord();
  const std::vector<u8> b = Slurp(path);
  const Records want = Records()
                           .Kind('W').U8(2).U32(12).U32(0x11).U32(0x22).U32(0x33)
                           .Reg('P', 0x12001000, 0x1234)
                           .Native({7, 8})
                           .Kind('V')
                           .Kind('V');
  const size_t snapshot = kHeader + 46 * 13;
  ASSERT_EQ(b.size(), snapshot + want.b.size());
  EXPECT_EQ(std::vector<u8>(b.begin() + snapshot, b.end()), want.b);
}

// A failed fopen can be passed straight to BeginRecord: the taps and EndRecord must then do
// nothing.
TEST(GsRecordFile, ANullFileLeavesRecordingOff) {
  G().BeginRecord(nullptr);
  EXPECT_EQ(G().record_file, nullptr);
  const u32 w[4] = {};
  G().Words(3, w, 4, 0xFFFFFFFFu);
  G().EndRecord();  // nothing to end
}

TEST(GsRecordFile, ASecondBeginEndsTheFirstRecord) {
  const std::string folder = Folder("twice");
  G().BeginRecord(std::fopen((folder + "/a.bin").c_str(), "wb"));
  G().RecordBlank();
  G().BeginRecord(std::fopen((folder + "/b.bin").c_str(), "wb"));
  // The first file is whole: its frame end, the final 'V', and closed (its bytes all on disk).
  const std::vector<u8> a = Slurp(folder + "/a.bin");
  // Two bytes follow the snapshot: the 'V' of RecordBlank and the final one written when the
  // second BeginRecord ends this record. The second file has no blank of its own, so it holds only
  // one.
  ASSERT_EQ(a.size(), kHeader + 46 * 13 + 2);
  EXPECT_EQ(a[a.size() - 2], 'V');
  EXPECT_EQ(a.back(), 'V');
  G().EndRecord();
  EXPECT_EQ(Slurp(folder + "/b.bin").size(), kHeader + 46 * 13 + 1);
}

TEST(GsRecordFile, AWriteErrorStopsTheRecordWithOneLine) {
  // Writes to this device fail with "no space left", which gives a real write error without
  // filling a disk.
  FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  // The capture starts before BeginRecord because the header and snapshot can already raise the
  // error. The hundred runs, the blank and EndRecord after it must add no second line.
  testing::OutputCapture err;
  G().BeginRecord(full);
  const u32 w[4] = {};
  for (int i = 0; i < 100; ++i) G().Words(3, w, 4, 0xFFFFFFFFu);
  G().RecordBlank();
  G().EndRecord();
  EXPECT_EQ(G().record_file, nullptr);
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 1u) << err.Text();
  EXPECT_EQ(lines[0], "gs record: cannot write /dev/full (No space left on device): the record ends here");
}

// ---- replay of hostile input ----

struct Hostile {
  const char* what;
  Records tail;        // records after a valid start
  bool cut_last = false;  // drop the tail's last byte (a truncated record)
};

TEST(GsReplayInput, EveryBadRecordGivesTheErrorExitAndNoLargeAllocation) {
  // These valid records take 13 + 22 + 1 = 36 bytes, so the reported offset must be kHeader + 36:
  // the bad record's kind byte, not the start of the stream or the field at fault.
  const Records start = Records().Reg('R', 0x46, 1).Words(3, {0x8000, 0, 0, 0}).Kind('V');
  // Each case breaks one rule. The count 6 has eight bytes behind it, so only the multiple-of-4
  // rule refuses it; 0xFFFFFFFC is a multiple of 4, so only the length does. The mesh count
  // 0x40000000 times 4 is 2^32, which is 0 in 32 bits: a byte count worked out in 32 bits would
  // pass it as empty.
  std::vector<Hostile> cases = {
      {"truncated R", Records().Reg('R', 0x46, 1), true},
      {"truncated P", Records().Reg('P', 0x12000000, 1), true},
      {"truncated W head", Records().Kind('W').U8(3).U32(8), false},
      {"truncated W words", Records().Words(3, {1, 2, 3, 4}), true},
      {"truncated N", Records().Native({1, 2, 3}), true},
      {"truncated M", Records().Mesh(9, {1, 2}), true},
      {"truncated M head", Records().Kind('M').U64(9), false},
      {"W path 0", Records().Words(0, {0x8000, 0, 0, 0}), false},
      {"W path 4", Records().Words(4, {0x8000, 0, 0, 0}), false},
      {"W path 255", Records().Words(255, {0x8000, 0, 0, 0}), false},
      {"W byte count not a multiple of 4", Records().Kind('W').U8(3).U32(6).U32(0).U32(0), false},
      {"W byte count past the end", Records().Kind('W').U8(3).U32(0xFFFFFFFC).U32(0), false},
      {"N count 0xFFFFFFFF", Records().Kind('N').U32(0xFFFFFFFF).U32(0), false},
      {"M count past the end", Records().Kind('M').U64(1).U32(0x40000000).U32(0), false},
      {"kind Q", Records().Kind('Q'), false},
      {"kind 0", Records().Kind(0), false},
  };
  // An 'N' one word over the longest packet, with all its words present.
  Records over;
  // With all its words present the length check is satisfied, so only the limit kRecordMaxNative
  // can refuse this packet.
  over.Native(std::vector<u32>(gs::kRecordMaxNative + 1, 0));
  cases.push_back({"N of 0x80001 words", over, false});

  const std::string folder = Folder("hostile");
  for (const Hostile& c : cases) {
    testing::ResetRuntime();
    std::vector<u8> records = start.b;
    const size_t bad_at = kHeader + records.size();
    records.insert(records.end(), c.tail.b.begin(), c.tail.b.end() - (c.cut_last ? 1 : 0));
    const std::vector<u8> stream = Stream(records);
    const std::string path = folder + "/stream.bin";
    Spit(path, stream);
    // Reset after the stream and its file are made, so the test's own buffers do not count.
    // Loading the file may take one block of its size; a buffer sized from a bad count would go
    // past the bound below.
    testing::ResetLargestAllocation();
    int status;
    std::string text;
    {
      testing::OutputCapture err;
      status = GsReplay(path, folder + "/out");
      text = err.Text();
    }
    // The statuses follow sysexits: 65 for bad data, 66 for an input that cannot be opened, 64 for
    // wrong usage.
    EXPECT_EQ(status, 65) << c.what;
    EXPECT_EQ(text, "gs-replay: bad record at " + std::to_string(bad_at) + "\n") << c.what;
    EXPECT_LE(testing::LargestAllocation(), stream.size()) << c.what;
  }
}

TEST(GsReplayInput, NoStreamAndNoFile) {
  const std::string folder = Folder("none");
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    int status;
    std::string line;
  };
  // Only the last magic character changes, "GSRP1" to "GSRP2", so the comparison has to cover all
  // five.
  std::vector<u8> magic = Stream({});
  magic[4] = '2';
  std::vector<u8> short_one = Stream({});
  short_one.pop_back();
  const Case cases[] = {
      {"one byte short of the header", short_one, 65, "gs-replay: not a replay stream\n"},
      {"another magic", magic, 65, "gs-replay: not a replay stream\n"},
  };
  for (const Case& c : cases) {
    Spit(folder + "/s.bin", c.bytes);
    testing::OutputCapture err;
    EXPECT_EQ(GsReplay(folder + "/s.bin", folder + "/out"), c.status) << c.what;
    EXPECT_EQ(err.Text(), c.line) << c.what;
  }
  testing::OutputCapture err;
  EXPECT_EQ(GsReplay(folder + "/missing.bin", folder + "/out"), 66);
  EXPECT_EQ(err.Text(), "gs-replay: cannot open " + folder + "/missing.bin\n");
}

// The blend pre-pass reads the records before anything else: it rejects a bad one the same way.
// Then each two recorded frames get a picture blended between them, with a line of statistics,
// and a weight that is no number is refused.
TEST(GsReplayInput, TheBlendPrePassChecksTheRecordsThenPutsAPictureBetweenEachTwo) {
  const std::string folder = Folder("blend");
  // The variable is removed before returning so that the weight does not reach later tests. An
  // empty value still turns blending on, as the runs with "" below show.
  const auto replay = [&](const char* weight, const std::vector<u8>& stream, std::string* text) {
    setenv("ZO2ZORI_REPLAY_BLEND", weight, 1);
    testing::OutputCapture err;
    const int status = GsReplayStream(stream, folder);
    *text = err.Text();
    unsetenv("ZO2ZORI_REPLAY_BLEND");
    return status;
  };
  Records bad = TwoFrames();
  const size_t at = kHeader + bad.b.size();
  bad.Kind('W').U8(7).U32(0);
  std::string text;
  EXPECT_EQ(replay("", Stream(bad.b), &text), 65);
  EXPECT_EQ(text, "gs-replay: bad record at " + std::to_string(at) + "\n");

  // Counts and times vary, so the pattern fixes only the wording and the two decimals; the loop
  // below pins the picture number and the packet counts.
  const std::regex line(
      "gs-replay: picture [0-9]+ made between: [0-9]+ packets, [0-9]+ matched \\([0-9]+ jumped\\), [0-9]+ of [0-9]+ "
      "vertices blended \\([0-9]+ still, [0-9]+ jumped; [0-9]+ packets carried, [0-9]+ loose, [0-9]+ added, [0-9]+ "
      "vertices snapped\\), [0-9]+\\.[0-9]{2} ms \\(copy [0-9]+\\.[0-9]{2}, align [0-9]+\\.[0-9]{2}, blend "
      "[0-9]+\\.[0-9]{2}: packets [0-9]+\\.[0-9]{2}, snap [0-9]+\\.[0-9]{2}, carry [0-9]+\\.[0-9]{2}, add "
      "[0-9]+\\.[0-9]{2}\\)");
  for (const char* weight : {"", "0.25", "2"}) {
    // Three frames make two neighbouring pairs, so two lines and 3 + 2 = 5 pictures. The weight 2
    // lies outside 0 to 1 and is accepted too.
    ASSERT_EQ(replay(weight, Stream(TwoFrames(3).b), &text), 0) << weight << ": " << text;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u) << text;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(std::regex_match(lines[i], line)) << lines[i];
      EXPECT_EQ(
          lines[i].rfind("gs-replay: picture " + std::to_string(i + 1) + " made between: 1 packets, 1 matched", 0), 0u)
          << lines[i];
    }
    // Picture 0, the blend of 0 and 1, picture 1, the blend of 1 and 2, picture 2.
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(fs::exists(folder + "/replay_" + std::to_string(n) + ".bmp")) << n;
    EXPECT_FALSE(fs::exists(folder + "/replay_5.bmp"));
    // Removes the pictures so that the next weight has to make its own. The folder is not made
    // again here; the replay creates its output folder.
    fs::remove_all(folder);
  }
  EXPECT_EQ(replay("half", Stream(TwoFrames().b), &text), 64);
  EXPECT_EQ(text, "gs-replay: ZO2ZORI_REPLAY_BLEND is not a number (half)\n");
}

TEST(GsReplayInput, TenThousandMutationsOfAValidStream) {
  Records r = TwoFrames();
  // Adds the kinds TwoFrames lacks, so the mutations start from a stream holding all six: P, W, V,
  // N, M and R.
  r.Native({4, 1, 2, 3, 4, 5}).Mesh(77, {1, 2, 3}).Reg('R', 0x46, 0);
  std::vector<u8> valid = Stream(r.b);
  ASSERT_EQ(testing::ReplayRecords(valid), 0);
  // A fixed seed gives the same mutations each run, so the number in a failure message is enough
  // to reproduce it.
  std::mt19937 rng(19);
  int bad = 0;
  testing::OutputCapture err;
  std::vector<u8> s = valid;
  for (int i = 0; i < 10000; ++i) {
    // Undoes the previous mutation: resize restores the length after a cut, and the copy restores
    // the records. The memory image is left out because no mutation touches bytes before kHeader,
    // which spares copying it ten thousand times.
    s.resize(valid.size());
    std::memcpy(s.data() + kHeader, valid.data() + kHeader, valid.size() - kHeader);
    const size_t tail = valid.size() - kHeader;
    switch (rng() % 4) {
      case 0:  // flip bits
        for (int k = 1 + rng() % 4; k > 0; --k) s[kHeader + rng() % tail] ^= static_cast<u8>(1u << (rng() % 8));
        break;
      case 1:  // a random byte, often where a kind, path or count lies
        s[kHeader + rng() % tail] = static_cast<u8>(rng());
        break;
      case 2:  // cut the stream short
        // The header stays whole, so the result is judged on the records. A cut that falls between
        // two records leaves a valid stream, which is why status 0 is accepted as well.
        s.resize(kHeader + rng() % tail);
        break;
      default:  // a random word
        {
          // tail - 4 keeps the four bytes inside the stream.
          const size_t at = kHeader + rng() % (tail - 4);
          const u32 v = rng();
          std::memcpy(s.data() + at, &v, 4);
        }
        break;
    }
    const int status = testing::ReplayRecords(s);
    ASSERT_TRUE(status == 0 || status == 65) << "mutation " << i << ": " << status;
    bad += status == 65;
  }
  const std::vector<std::string> lines = err.Lines();
  int bad_lines = 0;
  for (const std::string& line : lines) bad_lines += line.rfind("gs-replay: bad record at ", 0) == 0;
  // One line for each refusal, no more and no fewer. The check after it rules out the empty match
  // 0 == 0 by requiring that many mutations really were refused.
  EXPECT_EQ(bad_lines, bad);
  EXPECT_GT(bad, 100);
}

// ---- passes ----

TEST(GsReplayPasses, RepeatMakesTimedPassesWithoutPicturesOrTrace) {
  const std::vector<u8> stream = Stream(TwoFrames().b);
  const std::string out = Folder("repeat");
  setenv("ZO2ZORI_REPLAY_REPEAT", "3", 1);
  std::string text;
  int status;
  {
    // The argument 1 captures standard output. The block ends the capture before the checks,
    // because gtest prints its failures there too.
    testing::OutputCapture stdout_capture(1);
    status = GsReplayStream(stream, out);
    text = stdout_capture.Text();
  }
  unsetenv("ZO2ZORI_REPLAY_REPEAT");
  ASSERT_EQ(status, 0);
  // One pass that writes the pictures and the trace, then the three timed ones: 4 x 6 = 24
  // primitives.
  EXPECT_EQ(G().draws, 4u * 6) << "four passes of six primitives";
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(out)) files.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before the exact comparison,
  // which also catches stray files.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"gsmem.bin", "replay_0.bmp", "replay_1.bmp", "trace.txt"}));
  std::ifstream trace(out + "/trace.txt");
  int blanks = 0, prims = 0;
  for (std::string line; std::getline(trace, line);) {
    blanks += line.rfind("[gs] ---- vertical blank ", 0) == 0;
    prims += line.rfind("[gs] prim ", 0) == 0;
  }
  EXPECT_EQ(blanks, 2);
  EXPECT_EQ(prims, 6) << "the first pass only";
  EXPECT_NE(text.find("gs-replay: 3 passes, "), std::string::npos) << text;
  EXPECT_NE(text.find(" a pass (2 pictures each), this thread's CPU "), std::string::npos) << text;
  EXPECT_NE(text.find("gs-replay: this thread's cycles a pass: least "), std::string::npos) << text;
  EXPECT_NE(text.find("gs-replay: 2 pictures to " + out + "\n"), std::string::npos) << text;
}

TEST(GsReplayPasses, StopPrimEndsEachPassAtThatManyPrimitives) {
  struct Case {
    const char* stop;
    u64 draws;  // after two passes
  };
  // STOP_PRIM 0 ends each pass after the first quadword, before anything is drawn; 2 after the
  // quadword that drew the second primitive (the count goes on from pass to pass, so the second
  // pass stops at its first quadword too).
  const Case cases[] = {{"0", 0}, {"2", 2}};
  for (const Case& c : cases) {
    testing::ResetRuntime();
    setenv("ZO2ZORI_REPLAY_STOP_PRIM", c.stop, 1);
    setenv("ZO2ZORI_REPLAY_REPEAT", "1", 1);
    const std::string out = Folder(std::string("stop") + c.stop);
    std::string text;
    {
      testing::OutputCapture stdout_capture(1);
      EXPECT_EQ(GsReplayStream(Stream(TwoFrames().b), out), 0);
      text = stdout_capture.Text();
    }
    unsetenv("ZO2ZORI_REPLAY_STOP_PRIM");
    unsetenv("ZO2ZORI_REPLAY_REPEAT");
    EXPECT_EQ(G().draws, c.draws) << "STOP_PRIM " << c.stop;
    // Each frame draws three primitives before its 'V', so a stop at 0 or 2 falls before the first
    // frame end and no picture is due.
    EXPECT_NE(text.find("gs-replay: 0 pictures to "), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(out + "/replay_0.bmp"));
  }
}

// The replay's pictures: the software GS's frames, one a 'V', and the final memory.
TEST(GsReplayPasses, PicturesFollowTheFrameEnds) {
  const std::string out = Folder("pictures");
  Records r = TwoFrames();
  // Drawn after the last 'V'. It sets no frame or scissor of its own and lands in the buffer the
  // frames set up, so pixel (1, 1) reads 0x01010101 below.
  r.Words(3, Gif().AD({{0x00, Prim(6)}, {0x01, Rgba(1, 1, 1, 1)}, {0x05, Xyz(0, 0)}, {0x05, Xyz(4, 4)}}).w);
  {
    testing::OutputCapture stdout_capture(1);
    ASSERT_EQ(GsReplayStream(Stream(r.b), out), 0);
  }
  EXPECT_TRUE(fs::exists(out + "/replay_1.bmp"));
  EXPECT_FALSE(fs::exists(out + "/replay_2.bmp")) << "a last frame without 'V' gives no picture";
  // The last sprite is in the final memory all the same.
  EXPECT_EQ(Slurp(out + "/gsmem.bin"), std::vector<u8>(G().memory.Data(), G().memory.Data() + gs::kMemoryBytes));
  EXPECT_EQ(G().memory.Read(0, 1, 1, 1, 0), 0x01010101u);
  // Frame 1's sprite at x 41-50 in its colour: the BMP holds B, G, R, A top-down after 54 bytes.
  const std::vector<u8> bmp = Slurp(out + "/replay_1.bmp");
  ASSERT_GE(bmp.size(), 54u);
  const u32 width = At<u32>(bmp, 18);
  // Pixel (45, 24), well inside the sprite, at four bytes a pixel with no row padding. For a width
  // of 64 that is 54 + (24 * 64 + 45) * 4 = 6378. The width itself is read from offset 18 of the
  // BMP header.
  const size_t at = 54 + (24 * static_cast<size_t>(width) + 45) * 4;
  ASSERT_GE(bmp.size(), at + 4);
  EXPECT_EQ(std::vector<u8>(bmp.begin() + at, bmp.begin() + at + 4), (std::vector<u8>{0, 200, 200, 0x80}));
}

}  // namespace
}  // namespace zo2zori
