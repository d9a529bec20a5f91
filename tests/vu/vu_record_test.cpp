// VU snapshots and program records: the snapshot file's records (size, fields at their offsets,
// the state before the run), when recording arms and ends, COUNT 0, a negative FROM, the frame
// hook's line, files that cannot be opened or written; the program lines (E bit, E and I bits,
// loops, wrapping, JR, BAL, VU0), their once-per-process rule and the record points of a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/vu/vu_tools.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;
using testing::OutputCapture;
using testing::vu::Pair;
using testing::vu::Write;

// Follows each pair that carries the E bit below, because the pair after that one still runs
// before the program ends.
const Pair kNop{lo::Nop(), up::Nop()};
constexpr u64 kBudget = 0x1000000;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Copies the word out because the offset need not be aligned for a u32. Nothing checks the range,
// so a caller must assert the size of the file first.
u32 At(const std::string& bytes, size_t offset) {
  u32 w;
  std::memcpy(&w, bytes.data() + offset, 4);
  return w;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Upper case without leading zeros, so 0 gives "0" and not eight digits; expected lines must be
// spelled the same way.
std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", v);
  return text;
}

// "L,U" of a pair as the record lists it.
std::string Words(const Pair& p) { return Hex(p.lower) + "," + Hex(p.upper); }

// GoogleTest builds a new fixture object for each test, so the folder's initialiser gives every
// test its own fresh folder before its body starts.
class VuRecord : public ::testing::Test {
 protected:
  fs::path folder = testing::FreshTestFolder("vu_record");
  void TearDown() override { testing::RemoveTestFolder(folder); }
  // Returns a temporary: a pointer from Path(...).c_str() lasts only until the end of the
  // statement that makes it.
  std::string Path(const char* name) const { return (folder / name).string(); }
};

// SQ vf1 to data quadword 5 and the end, at 0x100.
void WriteStore(Vu& vu) {
  // The three pairs lie at 0x100, 0x108 and 0x110. VI2 becomes 5 and addresses the store, the E
  // bit sits on the store's own pair, and 0x110 is the delay slot that a later test rewrites.
  Write(vu, 0x100, {{lo::Iaddiu(2, 0, 5), up::Nop()}, {lo::Sq(15, 1, 2, 0), up::Nop() | up::kE}, kNop});
}

TEST_F(VuRecord, SnapshotsHoldEachRunsStartingStateAtTheirOffsetsFromTheFirstFrameOn) {
  Vu& vu = Vu1();
  WriteStore(vu);
  ASSERT_TRUE(Vu::Snapshots(Path("snap.bin").c_str(), 2, 3));
  OutputCapture err(2);
  // Frames 0 and 1 come before FROM = 2, so these two runs must leave the file created by
  // Snapshots at zero bytes.
  for (u64 frame = 0; frame < 2; ++frame) {
    Vu::SnapshotFrame(frame);
    vu.Run(0x100, kBudget);
  }
  EXPECT_EQ(fs::file_size(folder / "snap.bin"), 0u);
  // Each field gets a value of its own, so that two fields written in the wrong order show up in
  // the offset table below.
  vu.mac = 0x11, vu.status = 0x22, vu.clip = 0x33, vu.p = 0x44, vu.top = 0x55, vu.itop = 0x66;
  vu.regs.vf[1].u[0] = 0x3F800000u;
  vu.regs.vf[7].u[2] = 0x77777777u;
  vu.regs.vi[3] = 0x1234;
  vu.regs.vi[16] = 0xAAAA;
  vu.regs.vi[31] = 0xBBBB;
  vu.regs.acc.u[3] = 0xCCCCCCCCu;
  // The two earlier runs have already stored VF1 here. Without clearing it, the first record could
  // not show that data memory is taken before the run's store.
  std::memset(vu.Quad(5), 0, 16);
  Vu::SnapshotFrame(2);
  // Five runs against COUNT = 3, so the last two must add nothing. 0x4103 wraps to 0x103 in 16 KB
  // of micro memory and rounds down to the pair at 0x100, which is the address the record holds.
  for (int run = 0; run < 5; ++run) vu.Run(0x4103, kBudget);  // masked to micro memory: 0x100
  Vu::SnapshotFrame(3);
  EXPECT_EQ(err.Text(), "[vu-snapshot] frame 2 at run 0\n");  // closed after three: nothing more
  const std::string file = ReadFile(folder / "snap.bin");
  ASSERT_EQ(file.size(), 3 * 33452u);
  // Seven words come first (28 bytes), then 32 VF registers of 16 bytes up to 540, 32 VI words up
  // to 668 and ACC up to 684. Micro and data memory of 0x4000 bytes each follow, which makes 684 +
  // 32768 = 33452 bytes a record.
  const struct {
    size_t offset;
    u32 value;
  } fields[] = {{0, 0x100},           {4, 0x11},         {8, 0x22},         {12, 0x33},
                {16, 0x44},           {20, 0x55},        {24, 0x66},        {28 + 16 * 1, 0x3F800000u},
                {28 + 16 * 7 + 8, 0x77777777u},          {540 + 4 * 3, 0x1234},                {604, 0xAAAA},
                {540 + 4 * 31, 0xBBBB}, {668 + 12, 0xCCCCCCCCu}, {28 + 12, 0x3F800000u}};  // VF0's w is 1.0
  for (const auto& f : fields) EXPECT_EQ(At(file, f.offset), f.value) << "offset " << f.offset;
  // Micro memory byte for byte, data memory as it was before each run.
  EXPECT_EQ(std::memcmp(file.data() + 684, vu.micro.bytes, 0x4000), 0);
  EXPECT_EQ(At(file, 684 + 0x4000 + 16 * 5), 0u);
  // The second record starts at 33452 and already shows the 1.0 that the first recorded run stored
  // from VF1.
  EXPECT_EQ(At(file, 33452 + 684 + 0x4000 + 16 * 5), 0x3F800000u);
  EXPECT_EQ(At(file, 33452 + 540 + 4 * 2), 5u);  // VI2 as the run before left it
}

TEST_F(VuRecord, CountZeroLeavesTheFileEmptyAndSaysSoAtEveryFrameEnd) {
  ASSERT_TRUE(Vu::Snapshots(Path("snap.bin").c_str(), 1, 0));
  WriteStore(Vu1());
  OutputCapture err(2);
  // Frame 0 lies before FROM = 1 and prints nothing. Frames 1 and 2 both print, since with COUNT 0
  // no record is ever written that could complete the count.
  for (u64 frame = 0; frame < 3; ++frame) {
    Vu::SnapshotFrame(frame);
    Vu1().Run(0x100, kBudget);
  }
  EXPECT_EQ(err.Text(), "[vu-snapshot] frame 1 at run 0\n[vu-snapshot] frame 2 at run 0\n");
  EXPECT_EQ(fs::file_size(folder / "snap.bin"), 0u);
}

TEST_F(VuRecord, ANegativeFromNeverArmsAndVu0IsNeverSnapshotted) {
  // As a u64, -1 is 0xFFFFFFFFFFFFFFFF, far above the frame number 1000000 given below.
  ASSERT_TRUE(Vu::Snapshots(Path("never.bin").c_str(), static_cast<u64>(i64{-1}), 4));
  WriteStore(Vu1());
  OutputCapture err(2);
  Vu::SnapshotFrame(1000000);
  Vu1().Run(0x100, kBudget);
  EXPECT_EQ(fs::file_size(folder / "never.bin"), 0u);
  ASSERT_TRUE(Vu::Snapshots(Path("vu0.bin").c_str(), 0, 4));
  // This arms recording, as the expected line on stderr shows, so the empty file proves that VU0
  // runs are left out and not merely that recording was off.
  Vu::SnapshotFrame(0);
  Write(Vu0(), 0, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  Vu0().Run(0, kBudget);
  EXPECT_EQ(fs::file_size(folder / "vu0.bin"), 0u);
  EXPECT_EQ(err.Text(), "[vu-snapshot] frame 0 at run 0\n");
}

TEST_F(VuRecord, FilesThatCannotBeOpenedOrWrittenAreReportedAndRecordingStaysOff) {
  const std::string missing = Path("no/such/folder/file");
  {
    OutputCapture err(2);
    EXPECT_FALSE(Vu::Snapshots(missing.c_str(), 0, 1));
    EXPECT_FALSE(Vu::RecordPrograms(missing.c_str()));
    EXPECT_EQ(err.Text(), "vu: cannot write " + missing + "\nvu: cannot write " + missing + "\n");
  }
  EXPECT_FALSE(VuRecordingPrograms());
  // A device that takes no data: the first failed record is reported once.
  ASSERT_TRUE(Vu::Snapshots("/dev/full", 0, 3));
  WriteStore(Vu1());
  // Called before the capture starts, so the line that announces the frame stays out of the text
  // compared below.
  Vu::SnapshotFrame(0);
  OutputCapture err(2);
  for (int run = 0; run < 3; ++run) Vu1().Run(0x100, kBudget);
  EXPECT_EQ(err.Text(),
            "[vu-snapshot] writing /dev/full failed (No space left on device): the snapshot file is incomplete\n");
}

// ---- program lines ----

TEST(ProgramLine, ListsEveryReachablePairOnceInAscendingOrder) {
  Vu vu1(1), vu0(0);
  const Pair end{lo::Nop(), up::Nop() | up::kE};
  const Pair end_immediate{lo::B(-3), up::Nop() | up::kE | up::kI};
  const Pair loop{lo::Ibne(1, 0, lo::Offset(0x308, 0x300)), up::Nop()};
  // The target is in a register and cannot be known from the code alone, so the listing ends after
  // the delay slot.
  const Pair jr{lo::Jr(1), up::Nop()};
  // Jumps from 0x400 to 0x420. The pairs at 0x410 and 0x418 are skipped, so the line has two
  // stretches, 400 and 420.
  const Pair bal{lo::Bal(15, lo::Offset(0x400, 0x420)), up::Nop()};
  const Pair other{lo::Iaddiu(3, 0, 7), up::Nop()};
  // The last pair is a marker: it would appear in the line if the walk went on past the delay
  // slot.
  Write(vu1, 0x40, {end, kNop, other});
  Write(vu1, 0x80, {end_immediate, kNop, other});
  Write(vu1, 0x300, {kNop, loop, kNop, end, kNop, other});
  // These are the last two pairs of VU1's micro memory, so the walk goes on at address 0, where
  // the next write puts an ending program.
  Write(vu1, 0x3FF0, {kNop, kNop});
  Write(vu1, 0, {end, kNop, other});
  Write(vu1, 0x200, {jr, kNop, other});
  Write(vu1, 0x400, {bal, kNop, other, other, end, kNop});
  Write(vu0, 0xFF8, {other});
  Write(vu0, 0, {end, kNop});
  const std::string n = Words(kNop), e = Words(end);
  const struct {
    Vu& vu;
    int unit;
    u32 entry;
    // Stretches are sorted by address, not by the order they run in: entry 3FF0 lists the wrapped
    // part at 0 first.
    std::string line;
  } cases[] = {
      {vu1, 1, 0x40, "vu1 40 40:" + e + "," + n},
      {vu1, 1, 0x80, "vu1 80 80:" + Words(end_immediate) + "," + n},
      {vu1, 1, 0x300, "vu1 300 300:" + n + "," + Words(loop) + "," + n + "," + e + "," + n},
      {vu1, 1, 0x3FF0, "vu1 3FF0 0:" + e + "," + n + ";3FF0:" + n + "," + n},
      {vu1, 1, 0x200, "vu1 200 200:" + Words(jr) + "," + n},
      {vu1, 1, 0x400, "vu1 400 400:" + Words(bal) + "," + n + ";420:" + e + "," + n},
      {vu0, 0, 0xFF8, "vu0 FF8 0:" + e + "," + n + ";FF8:" + Words(other)},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramLine(c.vu.micro, c.unit, c.entry), c.line) << std::hex << c.entry;
}

TEST_F(VuRecord, RunsRecordEachDistinctProgramOnceAndKeepWhatTheFileHeld) {
  {
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // RecordPrograms opens the file.
    std::ofstream(folder / "programs.txt") << "earlier\n";
  }
  ASSERT_TRUE(Vu::RecordPrograms(Path("programs.txt").c_str()));
  Vu& vu = Vu1();
  WriteStore(vu);
  vu.Run(0x100, kBudget);
  vu.Run(0x100, kBudget);
  vu.Run(0x108, kBudget);  // another entry into the same code
  Write(vu, 0x110, {{lo::Iaddiu(4, 0, 1), up::Nop()}});  // the delay slot changed
  vu.Run(0x100, kBudget);
  Write(Vu0(), 0, {{lo::Nop(), up::Nop() | up::kE}, kNop});
  Vu0().Run(0, kBudget);
  const std::vector<std::string> lines = Lines(folder / "programs.txt");
  // The earlier line, three for VU1 (entry 0x100, entry 0x108 and the changed code at 0x100) and
  // one for VU0. The repeated run at 0x100 adds none.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "earlier");
  EXPECT_EQ(lines[1].substr(0, 14), "vu1 100 100:10");
  EXPECT_EQ(lines[2].substr(0, 12), "vu1 108 108:");
  EXPECT_NE(lines[3], lines[1]);
  EXPECT_EQ(lines[3].substr(0, 8), "vu1 100 ");
  EXPECT_EQ(lines[4].substr(0, 8), "vu0 0 0:");
}

TEST_F(VuRecord, TheInterpreterRecordsTheTargetOfATakenRegisterJump) {
  ASSERT_TRUE(Vu::RecordPrograms(Path("programs.txt").c_str()));
  Vu& vu = Vu1();
  vu.translated_on = 0;
  const Pair end{lo::Nop(), up::Nop() | up::kE};
  // JR to 0x80 with a plain delay slot; JR to 0x180 whose delay slot ends the program.
  Write(vu, 0, {{lo::Iaddiu(1, 0, 0x10), up::Nop()}, {lo::Jr(1), up::Nop()}, kNop});
  // JR counts in pairs of 8 bytes: VI1 = 0x10 leads to 0x80, and 0x30 in the second program leads
  // to 0x180.
  Write(vu, 0x80, {end, kNop});
  Write(vu, 0x100, {{lo::Iaddiu(1, 0, 0x30), up::Nop()}, {lo::Jr(1), up::Nop()}, end});
  Write(vu, 0x180, {end, kNop});
  vu.Run(0, kBudget);
  vu.Run(0x100, kBudget);
  const std::vector<std::string> lines = Lines(folder / "programs.txt");
  // Entry 0, its jump target 0x80 and entry 0x100. There is no line for 0x180, because the E bit
  // in the jump's delay slot ends that program before the target runs.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 6), "vu1 0 ");
  EXPECT_EQ(lines[1], "vu1 80 80:" + Words(end) + "," + Words(kNop));
  EXPECT_EQ(lines[2].substr(0, 8), "vu1 100 ");
}

}  // namespace
}  // namespace zo2zori
