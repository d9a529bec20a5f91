// The offline VU tools on snapshot files that the recorder writes from test programs: the
// bench's summary line and state hash (the same over passes, runs and the interpreter against
// translated code), the pair-count file, the perturbation, store search and step trace, bad
// experiment fields; the dependency analysis on runs with known producers and consumers (edges,
// labels naming registers and memory, predictions from the previous start, the start before it
// and the step with its 16-bit wrap, the flags switch for MAC and STATUS, the edge file, a pure
// chain, no edges, the same output twice);
// the speculation analysis's live-in file, one run, the lanes a run reads before it writes them,
// two programs through every configuration of the scheduling model with each of its three
// predictors, the detail lines' limit, refused settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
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

const Pair kNop{lo::Nop(), up::Nop()};
const Pair kEnd{lo::Nop(), up::Nop() | up::kE};

// Sets environment variables for the scope and removes them afterwards.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [name, value] : values) {
      setenv(name, value.c_str(), 1);
      names_.push_back(name);
    }
  }
  ~Environment() {
    for (const char* name : names_) unsetenv(name);
  }

 private:
  std::vector<const char*> names_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A loop of ten rounds at 0x08 (VI1 counting up to VI2), then VF1 stored to quadword 5.
void WriteLoop(Vu& vu) {
  Write(vu, 0, {{lo::Iaddiu(1, 0, 0), up::Nop()},
                {lo::Iaddiu(1, 1, 1), up::Nop()},
                {lo::Ibne(1, 2, lo::Offset(0x10, 0x08)), up::Add(testing::vu::kXYZW, 3, 1, 1)},
                kNop,
                {lo::Sq(15, 1, 0, 5), up::Nop() | up::kE},
                kNop});
}

class VuBench : public ::testing::Test {
 protected:
  fs::path folder = testing::FreshTestFolder("vu_bench");
  void TearDown() override { testing::RemoveTestFolder(folder); }
  std::string Path(const char* name) const { return (folder / name).string(); }

  // Records `runs` VU1 runs into name through the snapshot recorder.
  std::string Record(const char* name, u32 runs, const std::function<void(Vu&, u32)>& run) {
    const std::string path = Path(name);
    EXPECT_TRUE(Vu::Snapshots(path.c_str(), 0, runs));
    OutputCapture quiet(2);
    Vu::SnapshotFrame(0);
    for (u32 i = 0; i < runs; ++i) run(Vu1(), i);
    return path;
  }
  std::string Loops(const char* name) {
    return Record(name, 3, [](Vu& vu, u32 i) {
      WriteLoop(vu);
      vu.regs.vi[2] = 10;
      vu.regs.vf[1].u[0] = i == 0 ? 0x3F800000u : 0x11u, vu.regs.vf[1].u[1] = 0x22, vu.regs.vf[1].u[2] = 0x33;
      vu.regs.vf[1].u[3] = 0x44;
      vu.Run(0, 0x1000000);
    });
  }
  // The bench's standard output and its result.
  static std::string Bench(const std::string& path, int passes, int* result) {
    OutputCapture out(1);
    *result = Vu::Bench(path.c_str(), passes, false);
    return out.Text();
  }
};

TEST_F(VuBench, AnEmptyFileGivesTheEmptySummaryAndNothingToFind) {
  { std::ofstream(folder / "empty.bin"); }
  const std::string empty = Path("empty.bin");
  int result = -1;
  EXPECT_EQ(Bench(empty, 5, &result),
            "vu-bench: 0 runs, 0 pairs, best pass 0.0 ms, 0.00 ns a pair; state hash 14650FB0739D0383 (but MAC and "
            "STATUS: 14650FB0739D0383)\n");
  EXPECT_EQ(result, 0);
  {
    const Environment env{{"ZO2ZORI_VU_FIND", "1,2,3,4"}};
    EXPECT_EQ(Bench(empty, 5, &result), "no run stores it\n");
    EXPECT_EQ(result, 1);
  }
  {
    const Environment env{{"ZO2ZORI_VU_PERTURB", "100,10,1,1,0,1"}};
    EXPECT_EQ(Bench(empty, 5, &result), "no run from 0100 reaches 0010 9 times\n");
    EXPECT_EQ(result, 1);
  }
  OutputCapture err(2);
  EXPECT_EQ(Vu::Bench(Path("missing.bin").c_str(), 5, false), 1);
  EXPECT_EQ(err.Text(), "vu: cannot read " + Path("missing.bin") + "\n");
}

TEST_F(VuBench, TheStateHashIsTheSameOverPassesRunsAndRunPaths) {
  const std::string path = Loops("loops.bin");
  ASSERT_EQ(fs::file_size(path), 3 * 33452u);
  int result = -1;
  const std::string once = Bench(path, 1, &result);
  const std::string thrice = Bench(path, 3, &result);
  const auto hashes = [](const std::string& line) { return line.substr(line.find("; state hash")); };
  ASSERT_EQ(once.substr(0, 37), "vu-bench: 3 runs, 99 pairs, best pass");
  EXPECT_EQ(hashes(once), hashes(thrice));
  EXPECT_EQ(hashes(once), hashes(Bench(path, 2, &result)));
  // The interpreter alone (the pair counts force it) gives the hash that translated code gives.
  {
    const Environment env{{"ZO2ZORI_VU_PC_COUNTS", Path("counts.txt")}};
    EXPECT_EQ(hashes(Bench(path, 5, &result)), hashes(once));
  }
  // A partial record at the end is dropped.
  { std::ofstream(path, std::ios::app | std::ios::binary) << std::string(100, 'x'); }
  EXPECT_EQ(Bench(path, 1, &result).substr(0, 37), once.substr(0, 37));
  EXPECT_EQ(hashes(Bench(path, 1, &result)), hashes(once));
}

// A record whose VF0 is not (0, 0, 0, 1) (NaN, infinity, a denormal, 2 here) is read with VF0 =
// (0, 0, 0, 1), says so, and gives the interpreter and translated code one result: that of the
// record as the recorder wrote it.
TEST_F(VuBench, ASnapshotsVf0IsReadAsTheUnitHoldsIt) {
  const auto record = [&](const char* name) {
    return Record(name, 1, [](Vu& vu, u32) {
      Write(vu, 0,
            {{lo::Nop(), up::Add(testing::vu::kXYZW, 3, 0, 0)}, {lo::Sq(15, 3, 0, 5), up::Nop() | up::kE}, kNop});
      vu.Run(0, 0x1000000);
    });
  };
  const std::string clean = record("clean.bin"), odd = record("odd.bin");
  {
    std::fstream file(odd, std::ios::in | std::ios::out | std::ios::binary);
    const u32 vf0[4] = {0x7FC00000u, 0x7F800000u, 0x00000001u, 0x40000000u};
    file.seekp(28);
    file.write(reinterpret_cast<const char*>(vf0), sizeof vf0);
  }
  const auto hashes = [](const std::string& line) { return line.substr(line.find("; state hash")); };
  int result = -1;
  OutputCapture err(2);
  const std::string expected = hashes(Bench(clean, 1, &result));
  EXPECT_EQ(hashes(Bench(odd, 1, &result)), expected);
  {
    const Environment env{{"ZO2ZORI_VU_PC_COUNTS", Path("counts.txt")}};
    EXPECT_EQ(hashes(Bench(odd, 1, &result)), expected);
  }
  EXPECT_EQ(err.Text(), "vu: " + odd +
                            ": 1 of 1 runs hold a VF0 other than (0, 0, 0, 1); they start from (0, 0, 0, 1)\n"
                            "vu: " +
                            odd + ": 1 of 1 runs hold a VF0 other than (0, 0, 0, 1); they start from (0, 0, 0, 1)\n");
}

TEST_F(VuBench, OnlyTheLiveFlagsSetTheFirstHashApart) {
  const auto with_mac = [&](const char* name, u32 mac) {
    return Record(name, 1, [mac](Vu& vu, u32) {
      Write(vu, 0, {kEnd, kNop});
      vu.mac = mac;
      vu.Run(0, 0x1000000);
    });
  };
  int result;
  const std::string a = Bench(with_mac("a.bin", 0), 1, &result);
  const std::string b = Bench(with_mac("b.bin", 0x80), 1, &result);
  const auto field = [](const std::string& line, const char* from) { return line.substr(line.find(from), 28); };
  EXPECT_NE(field(a, "state hash"), field(b, "state hash"));
  EXPECT_EQ(field(a, "STATUS: "), field(b, "STATUS: "));
}

u32 Fnv1a(const std::string& bytes) {
  u32 h = 0x811C9DC5u;
  for (const char c : bytes) h = (h ^ static_cast<u8>(c)) * 0x01000193u;
  return h;
}

TEST_F(VuBench, ThePairCountFileListsEachExecutedPairOfEachProgram) {
  const std::string path = Loops("loops.bin");
  const std::string file = ReadFile(path);
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08X", Fnv1a(file.substr(684, 0x4000)));
  const Environment env{{"ZO2ZORI_VU_PC_COUNTS", Path("counts.txt")}};
  int result = -1;
  Bench(path, 5, &result);
  EXPECT_EQ(result, 0);
  const std::string h = hash;
  EXPECT_EQ(ReadFile(folder / "counts.txt"), h + " 0000 0000 3\n" + h + " 0000 0008 30\n" + h + " 0000 0010 30\n" + h +
                                                 " 0000 0018 30\n" + h + " 0000 0020 3\n" + h + " 0000 0028 3\n");
}

TEST_F(VuBench, ThePerturbationChangesOneLaneAtOneArrivalAndListsWhatItChanged) {
  const std::string path = Loops("loops.bin");
  int result = -1;
  {
    const Environment env{{"ZO2ZORI_VU_PERTURB", "0,8,2,1,0,1,1"}};  // skip the first run that fits
    EXPECT_EQ(Bench(path, 5, &result),
              "run 1: 10 arrivals at 0008, vf1 lane 0 changed at arrival 2\n"
              "vi1 at arrivals: 0 1 2 3 4 5 6 7 8 9\n"
              "quadwords that differ: 5\n"
              "1 quadwords differ\n");
    EXPECT_EQ(result, 0);
  }
  {
    const Environment env{{"ZO2ZORI_VU_PERTURB", "0,8,3,1,0,1"}};  // 3 + 8 arrivals: none has them
    EXPECT_EQ(Bench(path, 5, &result), "no run from 0000 reaches 0008 11 times\n");
    EXPECT_EQ(result, 1);
  }
  for (const char* bad : {"0,8,2,1,0", "0,8,2,32,0,1", "0,8,2,-1,0,1", "0,8,2,1,4,1", "0,8,2,1,-1,1", "0,8,2,1,0,16",
                          "0,8,2,1,0,-1", "nonsense"}) {
    const Environment env{{"ZO2ZORI_VU_PERTURB", bad}};
    EXPECT_EQ(Bench(path, 5, &result), "") << bad;
    EXPECT_EQ(result, 64) << bad;
  }
}

TEST_F(VuBench, TheStoreSearchFindsTheRunAndThePairAndTheStepTraceFollowsIt) {
  const std::string path = Loops("loops.bin");
  int result = -1;
  {
    const Environment env{{"ZO2ZORI_VU_FIND", "11,22,33,44"}};
    const std::string out = Bench(path, 5, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out.substr(0, out.find("    vf00")),
              "run 1 (pc 0000, 33 pairs) stores it at quadword 5\n"
              "  the storing pair: after 31 pairs\n"
              "  before the storing pair (pc 0020):\n");
    EXPECT_NE(out.find("  after it (pc 0028):\n"), std::string::npos);
    EXPECT_NE(out.find("   [00000011 00000022 00000033 00000044]\n"), std::string::npos);
    EXPECT_NE(out.find("    vi: 0 A A 0"), std::string::npos);
  }
  {
    const Environment env{{"ZO2ZORI_VU_FIND", "11,22,33"}};
    EXPECT_EQ(Bench(path, 5, &result), "");
    EXPECT_EQ(result, 64);
  }
  {
    const Environment env{{"ZO2ZORI_VU_FIND", "1FF,22,33,44"}};  // b0 above a byte never matches
    EXPECT_EQ(Bench(path, 5, &result), "no run stores it\n");
  }
  {
    const Environment env{{"ZO2ZORI_VU_FIND", "0,0,0,0"}, {"ZO2ZORI_VU_STEPS", "0,1,2"}};
    const std::string out = Bench(path, 5, &result);
    EXPECT_EQ(result, 0);
    std::vector<std::string> lines;
    std::stringstream s(out);
    for (std::string line; std::getline(s, line);) lines.push_back(line.substr(0, 36));
    EXPECT_EQ(lines, (std::vector<std::string>{"1 pc 0008 ACC 0 0 0 0 | vf18 0 0 0 0",
                                               "2 pc 0010 ACC 0 0 0 0 | vf18 0 0 0 0"}));
  }
}

// Run with ZO2ZORI_VU_BY_PROGRAM=1 (read once per process: its own ctest entry).
TEST_F(VuBench, ByProgramListsEachProgramsShareOfTheBestPass) {
  const std::string path = Record("two.bin", 4, [](Vu& vu, u32 i) {
    if (i < 3) {
      WriteLoop(vu);
      vu.regs.vi[2] = 10;
      vu.Run(0, 0x1000000);
    } else {
      Write(vu, 0x100, {kEnd, kNop});
      vu.Run(0x100, 0x1000000);
    }
  });
  int result = -1;
  const std::string out = Bench(path, 3, &result);
  EXPECT_EQ(result, 0);
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08X", Fnv1a(ReadFile(path).substr(684, 0x4000)));
  const std::regex line(
      "  program ([0-9A-F]{8}):(0000|0100): [0-9.]+ ms \\([0-9.]+%, ([0-9.]+)% so far\\), (\\d+) runs, "
      "(\\d+) pairs, [0-9.]+ ns a pair");
  std::vector<std::string> lines;
  std::stringstream s(out);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u) << out;
  // The lines come in order of time spent, which a busy machine can swap for two programs this
  // small; each program's own figures and the running share of the last line do not depend on it.
  std::smatch m;
  std::map<std::string, std::vector<std::string>> by_start;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(std::regex_match(lines[i], m, line)) << lines[i];
    if (m[2] == "0000") {
      EXPECT_EQ(m[1], hash);
    }
    by_start[m[2]] = {m[3], m[4], m[5]};
    if (i == 1) {
      EXPECT_EQ(m[3], "100.0");
    }
  }
  ASSERT_EQ(by_start.size(), 2u) << out;
  EXPECT_EQ(by_start["0000"][1], "3");
  EXPECT_EQ(by_start["0000"][2], "99");
  EXPECT_EQ(by_start["0100"][1], "1");
  EXPECT_EQ(by_start["0100"][2], "2");
  EXPECT_EQ(lines[2].substr(0, 36), "vu-bench: 4 runs, 101 pairs, best pa");
}

// ---- the dependency analysis ----

// Run kinds: 0 stores VF1 to quadword 10; 1 loads quadword 10 and stores it to 11; 2 kicks
// quadword 11; 3 stores VF1 to quadword 20 + VI4 (reads nothing).
void RunKind(Vu& vu, int kind) {
  switch (kind) {
    case 0:
      Write(vu, 0, {{lo::Sq(15, 1, 0, 10), up::Nop() | up::kE}, kNop});
      vu.Run(0, 0x1000000);
      break;
    case 1:
      Write(vu, 0x100, {{lo::Lq(15, 2, 0, 10), up::Nop()}, kNop, {lo::Sq(15, 2, 0, 11), up::Nop() | up::kE}, kNop});
      vu.Run(0x100, 0x1000000);
      break;
    case 2:
      Write(vu, 0x200, {{lo::Iaddiu(3, 0, 11), up::Nop()}, {lo::Xgkick(3), up::Nop() | up::kE}, kNop});
      vu.Run(0x200, 0x1000000);
      break;
    default:
      Write(vu, 0x300, {{lo::Sqi(15, 1, 4), up::Nop() | up::kE}, kNop});
      vu.Run(0x300, 0x1000000);
      break;
  }
}

std::string Deps(const std::string& path, const std::string& out_file, int* result) {
  const Environment env{{"ZO2ZORI_VU_DEPS", "1"}, {"ZO2ZORI_VU_DEPS_OUT", out_file}};
  OutputCapture out(1);
  OutputCapture err(2);
  *result = Vu::Bench(path.c_str(), 5, false);
  return out.Text();
}

TEST_F(VuBench, ProducersAndConsumersGiveAChainOfMemoryEdges) {
  const std::string path = Record("chain.bin", 3, [](Vu& vu, u32 i) {
    vu.regs.vf[1].u[0] = 0x8000;  // a GIF tag with EOP and no data, once it is kicked
    RunKind(vu, static_cast<int>(i));
  });
  int result = -1;
  const std::string out = Deps(path, Path("edges.txt"), &result);
  EXPECT_EQ(result, 0);
  const std::string summary =
      "vu-deps: 3 runs, 9 pairs; 1 runs (22.2% of the pairs) depend on no earlier run\n"
      "vu-deps: the longest chain 9 pairs: at most 1.00x side by side\n"
      "vu-deps: 2 workers: 1.00x\nvu-deps: 3 workers: 1.00x\nvu-deps: 4 workers: 1.00x\n"
      "vu-deps: 6 workers: 1.00x\nvu-deps: 8 workers: 1.00x\n";
  EXPECT_EQ(out, "vu-deps: registers changed between runs, by register:\n"
                 "vu-deps: edges predicted (the program's previous start, or its step):\n" +
                     summary + "vu-deps: --- with the predicted edges gone ---\n" + summary +
                     "vu-deps: edges to the run just before: 2; registers changed between runs: 0; replays at their "
                     "limit: 0\n"
                     "vu-deps: edges by what was read: memory 2\n");
  EXPECT_EQ(ReadFile(folder / "edges.txt"), "0 0 2\n1 100 4 !0:memory\n2 200 3 !1:memory\n");
  // The same output again: the perturbation's random words are reproducible.
  EXPECT_EQ(Deps(path, Path("again.txt"), &result), out);
}

TEST_F(VuBench, RegistersTheRunsReadAndTheProgramsHistoryPredictEdges) {
  // Kind 3 reads VI4 and VF1, which the test sets before each run; kind 0 then 1 twice: the second
  // start of kind 1 reads what it read the first time.
  const std::string path = Record("mixed.bin", 5, [](Vu& vu, u32 i) {
    const int kinds[] = {3, 0, 1, 1, 3};
    vu.regs.vi[4] = static_cast<u16>(i);
    vu.regs.vf[1].u[1] = i;
    RunKind(vu, kinds[i]);
  });
  int result = -1;
  const std::string out = Deps(path, Path("edges.txt"), &result);
  EXPECT_EQ(result, 0);
  // The test changes VF01 before every run and VI04 before all but run 1 (run 0's SQI left it at 1).
  EXPECT_EQ(ReadFile(folder / "edges.txt"), "0 300 2\n1 0 2\n2 100 4 !1:memory\n3 100 4 1:memory\n4 300 2\n");
  EXPECT_NE(out.find("vu-deps: registers changed between runs, by register: VF01 4 VI04 3\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("vu-deps: edges predicted (the program's previous start, or its step): memory 1/2\n"),
            std::string::npos);
  EXPECT_NE(out.find("--- with the predicted edges gone ---\nvu-deps: 5 runs, 14 pairs; 4 runs (71.4% of the pairs) "
                     "depend on no earlier run\n"),
            std::string::npos)
      << out;
}

TEST_F(VuBench, RunsWithoutEdgesAllDependOnNoEarlierRun) {
  const std::string path = Record("free.bin", 3, [](Vu& vu, u32 i) {
    vu.regs.vi[4] = static_cast<u16>(3 * i);
    RunKind(vu, 3);
  });
  int result = -1;
  const std::string out = Deps(path, Path("edges.txt"), &result);
  EXPECT_NE(out.find("vu-deps: 3 runs, 6 pairs; 3 runs (100.0% of the pairs) depend on no earlier run\n"
                     "vu-deps: the longest chain 2 pairs: at most 3.00x side by side\n"
                     "vu-deps: 2 workers: 1.50x\nvu-deps: 3 workers: 3.00x\n"),
            std::string::npos)
      << out;
  // An empty file has no run: result 1 and nothing printed.
  { std::ofstream(folder / "empty.bin"); }
  EXPECT_EQ(Deps(Path("empty.bin"), Path("none.txt"), &result), "");
  EXPECT_EQ(result, 1);
}

// A run that leaves VF05 and VI01 changed and quadword 30 written feeds the next run, which
// reads all three: one edge whose label names both registers and memory (the register names
// first, in string order; the tally of equal counts lists names in descending order).
TEST_F(VuBench, AnEdgeNamesEveryRegisterAndTheMemoryItCarries) {
  const std::string path = Record("both.bin", 2, [](Vu& vu, u32 i) {
    if (i == 0) {
      // At 0x400: VI1 = 7, VF5 = VF1 + VF1, VF1 stored to quadword 30.
      Write(vu, 0x400, {{lo::Iaddiu(1, 0, 7), up::Add(testing::vu::kXYZW, 5, 1, 1)},
                        {lo::Sq(15, 1, 0, 30), up::Nop()},
                        kNop, kNop, kEnd, kNop});
      // At 0x500: quadword 30 loaded, VF5 stored to quadword 40 + VI1.
      Write(vu, 0x500, {{lo::Lq(15, 6, 0, 30), up::Nop()}, {lo::Sq(15, 5, 1, 40), up::Nop()}, kEnd, kNop});
      vu.regs.vi[1] = 0;
      std::memset(vu.regs.vf[5].u, 0, 16);
      for (u32 lane = 0; lane < 4; ++lane) vu.regs.vf[1].u[lane] = testing::vu::Bits(static_cast<float>(lane + 1));
    }
    vu.Run(i == 0 ? 0x400 : 0x500, 0x1000000);
  });
  int result = -1;
  const std::string out = Deps(path, Path("edges.txt"), &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFile(folder / "edges.txt"), "0 400 6\n1 500 4 !0:VF05+VI01+memory\n");
  EXPECT_NE(out.find("vu-deps: edges by what was read: memory 1 VI01 1 VF05 1\n"), std::string::npos) << out;
}

// A program's history predicts a register edge: a pointer that grows by the same step at each
// start (kind 3's SQI adds 1 to VI04) is predicted from the third start on, by 2 x prev - prev2;
// a value that alternates (VI05 = VI06 - VI05 with VI06 = 1, used as a store offset first) from
// the third start on, by prev2, which the step does not give.
TEST_F(VuBench, TheProgramsStepAndItsStartBeforeLastPredictRegisterEdges) {
  const struct {
    const char* name;
    u32 runs;
    std::function<void(Vu&, u32)> run;
    const char* edges;
    const char* predicted;
  } cases[] = {
      {"step.bin", 3,
       [](Vu& vu, u32 i) {
         if (i == 0) vu.regs.vi[4] = 0;
         RunKind(vu, 3);
       },
       "0 300 2\n1 300 2 !0:VI04\n2 300 2 1:VI04\n", " VI04 1/2\n"},
      {"alternate.bin", 4,
       [](Vu& vu, u32 i) {
         if (i == 0) {
           Write(vu, 0x600, {{lo::Sq(15, 1, 5, 60), up::Nop()}, {lo::Isub(5, 6, 5), up::Nop() | up::kE}, kNop});
           vu.regs.vi[5] = 0;
           vu.regs.vi[6] = 1;
         }
         vu.Run(0x600, 0x1000000);
       },
       "0 600 3\n1 600 3 !0:VI05\n2 600 3 1:VI05\n3 600 3 2:VI05\n", " VI05 2/3\n"},
      // The step through the top of the 16 bits: 0xFFFE, 0xFFFF, then 0 as 2 x 0xFFFF - 0xFFFE
      // wraps; and down through 0 with SQD: 1, 0, then 0xFFFF.
      {"wrap_up.bin", 3,
       [](Vu& vu, u32 i) {
         if (i == 0) vu.regs.vi[4] = 0xFFFE;
         RunKind(vu, 3);
       },
       "0 300 2\n1 300 2 !0:VI04\n2 300 2 1:VI04\n", " VI04 1/2\n"},
      {"wrap_down.bin", 3,
       [](Vu& vu, u32 i) {
         if (i == 0) {
           Write(vu, 0x680, {{lo::Sqd(15, 1, 4), up::Nop() | up::kE}, kNop});
           vu.regs.vi[4] = 1;
         }
         vu.Run(0x680, 0x1000000);
       },
       "0 680 2\n1 680 2 !0:VI04\n2 680 2 1:VI04\n", " VI04 1/2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Record(c.name, c.runs, c.run);
    int result = -1;
    const std::string out = Deps(path, Path("edges.txt"), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(folder / "edges.txt"), c.edges);
    EXPECT_NE(out.find(std::string("vu-deps: edges predicted (the program's previous start, or its step):") +
                       c.predicted),
              std::string::npos)
        << out;
  }
}

// Perturbations whose only effect is on a flag register: with ZO2ZORI_VU_DEPS_FLAGS set they are
// reads, edges from the run that left the register; unset, they are not.
// - STATUS: two starts of one FMAC program (VF3 = VF1 + VF1): the first, from VF1 = 0, sets
//   STATUS's zero flags; the second, from VF1 = -1, its sign flags, and keeps the sticky bits it
//   starts with. A different STATUS at its start changes nothing but the STATUS it ends with.
// - MAC: the first run sets VI1 to 0; the second branches on it to one of two FMAC operations into
//   VF0, which set the sign flag of x or of y. Any other VI1 takes the other way, which ends with
//   another MAC but the same STATUS (a sign flag set, its sticky bit too) and nothing else changed.
TEST_F(VuBench, FlagDifferencesCountOnlyWithTheFlagsSwitch) {
  const struct {
    const char* name;
    std::function<void(Vu&, u32)> run;
    const char* unset;  // the edge file
    const char* set;
  } cases[] = {
      {"status.bin",
       [](Vu& vu, u32 i) {
         if (i == 0) {
           Write(vu, 0x700, {{lo::Nop(), up::Add(testing::vu::kXYZW, 3, 1, 1)}, kNop, kNop, kNop, kNop, kEnd, kNop});
           vu.status = vu.status_next = 0;
         }
         const u32 one = i == 0 ? 0 : testing::vu::Bits(-1.0f);
         for (u32 lane = 0; lane < 4; ++lane) vu.regs.vf[1].u[lane] = one;
         vu.Run(0x700, 0x1000000);
       },
       "0 700 7\n1 700 7\n", "0 700 7\n1 700 7 !0:STATUS\n"},
      {"mac.bin",
       [](Vu& vu, u32 i) {
         if (i == 0) {
           Write(vu, 0x800, {{lo::Iaddiu(1, 0, 0), up::Nop() | up::kE}, kNop});
           // VI1 = 0: on to 0x948, VF0 = VF3 + VF3 (x negative); otherwise VF0 = VF2 + VF2 (y negative).
           Write(vu, 0x900, {{lo::Ibeq(1, 0, lo::Offset(0x900, 0x948)), up::Nop()}, kNop});
           Write(vu, 0x910, {{lo::Nop(), up::Add(testing::vu::kXYZW, 0, 2, 2)}, kNop, kNop, kNop, kNop, kEnd, kNop});
           Write(vu, 0x948, {{lo::Nop(), up::Add(testing::vu::kXYZW, 0, 3, 3)}, kNop, kNop, kNop, kNop, kEnd, kNop});
           vu.regs.vi[1] = 5;
           vu.mac = vu.mac_next = 0;
           vu.status = vu.status_next = 0;
           const float y_negative[4] = {1, -1, 1, 1}, x_negative[4] = {-1, 1, 1, 1};
           for (u32 lane = 0; lane < 4; ++lane) {
             vu.regs.vf[2].u[lane] = testing::vu::Bits(y_negative[lane]);
             vu.regs.vf[3].u[lane] = testing::vu::Bits(x_negative[lane]);
           }
         }
         vu.Run(i == 0 ? 0x800 : 0x900, 0x1000000);
       },
       "0 800 2\n1 900 9\n", "0 800 2\n1 900 9 !0:VI01\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Record(c.name, 2, c.run);
    for (const bool flags : {false, true}) {
      SCOPED_TRACE(flags ? "ZO2ZORI_VU_DEPS_FLAGS set" : "ZO2ZORI_VU_DEPS_FLAGS unset");
      if (flags) setenv("ZO2ZORI_VU_DEPS_FLAGS", "1", 1);
      int result = -1;
      Deps(path, Path("edges.txt"), &result);
      unsetenv("ZO2ZORI_VU_DEPS_FLAGS");
      EXPECT_EQ(result, 0);
      EXPECT_EQ(ReadFile(folder / "edges.txt"), flags ? c.set : c.unset);
    }
  }
}

// ---- the speculation analysis ----

TEST_F(VuBench, TheLiveInFileNamesRegisterFieldsPerProgram) {
  {
    std::ofstream(folder / "liveins.txt") << "1A2B3C4D 0250 vf1x vf1w vi3 ACCy Q STATUS\n"
                                             "not a program line\n"
                                             "1A2B3C4D 250 vf31z bogus vi99 vf40x CLIP\n"
                                             "5 8\n"
                                             // Numbers too long for their field: a register number
                                             // is 0-31 or 0-15, a key's halves 32 bits each.
                                             "6 9 vf1073741824x vf4294967297y vi2147483648 vi4294967312 "
                                             "vf32x vi16 vf99999999999999999999w vi15 vf007y\n"
                                             "1A2B3C4D5 0250 vf1x\n"
                                             "7 100000000 vf1x\n"
                                             "0xFFFFFFFF 0Xffffffff R\n";
  }
  std::map<u64, std::vector<int>> live_ins;
  ASSERT_TRUE(ReadLiveIns(Path("liveins.txt").c_str(), &live_ins));
  EXPECT_EQ(live_ins, (std::map<u64, std::vector<int>>{{0x1A2B3C4D00000250ull, {4, 7, 131, 145, 148, 153, 126, 154}},
                                                       {0x0000000500000008ull, {}},
                                                       {0x0000000600000009ull, {143, 29}},
                                                       {0xFFFFFFFFFFFFFFFFull, {151}}}));
  EXPECT_FALSE(ReadLiveIns(Path("missing.txt").c_str(), &live_ins));
}

std::string Spec(const std::string& path, const std::string& value, int* result) {
  const Environment env{{"ZO2ZORI_VU_SPECULATION", value}};
  OutputCapture out(1);
  *result = Vu::Bench(path.c_str(), 5, false);
  return out.Text();
}

std::vector<std::string> SpecLines(const std::string& path, const std::string& value, int* result) {
  std::vector<std::string> lines;
  std::stringstream s(Spec(path, value, result));
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

TEST_F(VuBench, OneRunIsOneSegmentOfItsOwnRecordedState) {
  const std::string path = Record("one.bin", 1, [](Vu& vu, u32) {
    WriteLoop(vu);
    vu.regs.vi[2] = 10;
    vu.Run(0, 0x1000000);
  });
  char key[32];
  std::snprintf(key, sizeof key, "%08X 0 vi2\n", Fnv1a(ReadFile(path).substr(684, 0x4000)));
  { std::ofstream(folder / "liveins.txt") << key; }
  int result = -1;
  const std::string out = Spec(path, Path("liveins.txt"), &result);
  EXPECT_EQ(result, 0);
  std::vector<std::string> lines;
  std::stringstream s(out);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 15u) << out;
  EXPECT_EQ(lines[0],
            "vu-speculation: 1 runs, 33 pairs; the VIF wrote 0.0 quadwords between runs on average; 400 pairs a "
            "unit's cost");
  // Every configuration: one segment, right, 33 pairs against 400 + 33.
  EXPECT_EQ(lines[1], "vu-speculation: 4 workers,  64-run window, segments of   8 (1.0 runs): 100.0% right ( 0.0% "
                      "unpredicted), 0.08x");
  EXPECT_EQ(lines[8],
            "vu-speculation: 4 workers, 128-run window, segments at VIF >=  64 (1.0 runs): 100.0% right ( 0.0% "
            "unpredicted), 0.08x");
  EXPECT_EQ(lines[12],
            "vu-speculation: wrong predictions (4 workers, segments of 8), by the first thing that differed:");
  EXPECT_EQ(lines[13], "vu-speculation: first wrong memory read, by program and field:");
  EXPECT_EQ(lines[14], "vu-speculation: 1 segments judged right run from their predictions: 0 gave a different result");
  // Without the program in the live-in file the segment is wrong and runs again: 33 / (433 + 33).
  { std::ofstream(folder / "empty.txt"); }
  const std::string wrong = Spec(path, Path("empty.txt") + ",2,64,400", &result);
  EXPECT_NE(wrong.find("segments of   8 (1.0 runs):   0.0% right ( 0.0% unpredicted), 0.07x\n"), std::string::npos)
      << wrong;
  EXPECT_NE(wrong.find("vu-speculation: 2 workers,  64-run window, segments of   8"), std::string::npos);
  EXPECT_NE(wrong.find("by the first thing that differed: no live-ins 1\n"), std::string::npos);
  EXPECT_EQ(result, 0);
}

// The lanes a run reads before it writes them are its inputs: B (at 0x100) reads lane x of
// quadword 20, writes x and y, then reads y. Eight runs of A (at 0) before it store VF1 into one
// lane of quadword 20. In segments of 8, B's segment is predicted from run 0, while A's runs are
// in flight with no earlier run to stand for their writes: the prediction is run 0's quadword 20,
// which differs from the truth in the lane A stores. Only lane x is B's input, so a prediction
// that differs in y alone is right, and one that differs in x is wrong, at 20.x.
TEST_F(VuBench, ALaneWrittenBeforeItIsReadIsNoInputOfTheRun) {
  const struct {
    u32 stored;  // the lane A stores
    const char* difference;
    const char* wrong_read;
  } cases[] = {{testing::vu::kY, "", ""}, {testing::vu::kX, " memory 1", ":0100@014.x 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored == testing::vu::kX ? "A stores x" : "A stores y");
    const std::string path = Record("lanes.bin", 9, [&c](Vu& vu, u32 i) {
      if (i == 0) {
        Write(vu, 0, {{lo::Sq(c.stored, 1, 0, 20), up::Nop() | up::kE}, kNop});
        Write(vu, 0x100, {{lo::Lq(testing::vu::kX, 2, 0, 20), up::Nop()},
                          {lo::Sq(testing::vu::kXY, 3, 0, 20), up::Nop()},
                          {lo::Lq(testing::vu::kY, 4, 0, 20), up::Nop() | up::kE},
                          kNop});
        std::memset(vu.data.bytes + 20 * 16, 0, 16);
        for (u32 lane = 0; lane < 4; ++lane) {
          vu.regs.vf[1].u[lane] = 0x11 * (lane + 1);
          vu.regs.vf[3].u[lane] = 0x55 * (lane + 1);
        }
      }
      vu.Run(i < 8 ? 0 : 0x100, 0x1000000);
    });
    char keys[64];
    const u32 hash = Fnv1a(ReadFile(path).substr(684, 0x4000));
    std::snprintf(keys, sizeof keys, "%08X 0\n%08X 100\n", hash, hash);
    { std::ofstream(folder / "liveins.txt") << keys; }
    int result = -1;
    const std::vector<std::string> lines = SpecLines(path, Path("liveins.txt"), &result);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[12],
              std::string("vu-speculation: wrong predictions (4 workers, segments of 8), by the first thing that "
                          "differed:") +
                  c.difference);
    char wrong[32] = "";
    if (*c.wrong_read != 0) std::snprintf(wrong, sizeof wrong, " %08X%s", hash, c.wrong_read);
    EXPECT_EQ(lines[13], std::string("vu-speculation: first wrong memory read, by program and field:") + wrong);
  }
}

// A program at `at` that adds 1 to VI`vi` and stores it to the x lane of `quadword` (4 pairs).
void WriteCounter(Vu& vu, u32 at, u32 vi, i32 quadword) {
  const Pair store{lo::Isw(testing::vu::kX, vi, 0, quadword), up::Nop() | up::kE};
  Write(vu, at, {{lo::Iaddiu(vi, vi, 1), up::Nop()}, kNop, store, kNop});
}

// The scheduling model on 24 runs of two programs in blocks of four: runs 0-3, 8-11 and 16-19 run
// A (at 0: VI1 + 1, stored to quadword 10), the others B (at 0x100: VI2 + 1, stored to quadword
// 11); 4 pairs each, no memory read, nothing changed between runs (so no VIF words and one VIF
// signature). The live-in file lists VI1 for A and nothing for B. A segment from base b that starts
// at a is then right exactly when it holds no A run or no A run lies in b .. a-1: a counter advanced
// in flight is never predicted right, by a reference run (an earlier A, whose end is older) or by
// b's own state. With the unit's cost C = 60, a segment of n runs costs 4n and takes 60 + 4n.
// The expected lines follow from those two rules by stepping the model by hand, segment by
// segment: the workers' free times, the dispatch clock, the window, the scan position and the
// base, the commit chain (a segment not right commits its cost later again), the total 96 pairs
// over the last commit. For instance, with segments of 4 on 4 workers (each takes 76): segments
// 0-3 start at 0 from run 0, 0 (A, its own state), 1 and 3 (B) right, 2 (A, with runs 0-3 before
// it) wrong, commits 76, 76, 92, 92; segments 4 and 5 start at 76, the scan passes the runs
// committed by then (0-7) and stops at run 8: segment 4 (A, runs 8-11 in flight) wrong, 5 right;
// 4 of 6 right, the last commit max(152, 92) + 16 = 168, 96 / 168 = 0.57x. With 8 workers and a
// window of 4 runs (one segment of 8 runs), every segment waits for the one before it to
// commit, the scan reaches its first run, and all three are right: commits 92, 184, 276, 0.35x.
class VuSpeculation : public VuBench {
 protected:
  std::string TwoPrograms(const char* name);
};

std::string VuSpeculation::TwoPrograms(const char* name) {
  const std::string path = Record(name, 24, [](Vu& vu, u32 i) {
    if (i == 0) {
      WriteCounter(vu, 0, 1, 10);
      WriteCounter(vu, 0x100, 2, 11);
      vu.regs.vi[1] = vu.regs.vi[2] = 0;
      std::memset(vu.data.bytes + 10 * 16, 0, 2 * 16);
    }
    vu.Run(i / 4 % 2 == 0 ? 0 : 0x100, 0x1000000);
  });
  char lines[64];
  const u32 hash = Fnv1a(ReadFile(path).substr(684, 0x4000));
  std::snprintf(lines, sizeof lines, "%08X 0 vi1\n%08X 100\n", hash, hash);
  std::ofstream(folder / "liveins.txt") << lines;
  return path;
}

TEST_F(VuSpeculation, TheSchedulingModelOfTwoProgramsPredictsFromTheFirstUncommittedRun) {
  const std::string path = TwoPrograms("two.bin");
  const std::vector<std::string> expected = {
      // clang-format off
      "vu-speculation: 24 runs, 96 pairs; the VIF wrote 0.0 quadwords between runs on average; 60 pairs a unit's cost",
      "vu-speculation: 4 workers,  64-run window, segments of   8 (8.0 runs):  33.3% right ( 0.0% unpredicted), 0.62x",
      "vu-speculation: 4 workers, 128-run window, segments of   1 (1.0 runs):  62.5% right ( 0.0% unpredicted), 0.25x",
      "vu-speculation: 8 workers, 128-run window, segments of   1 (1.0 runs):  54.2% right ( 0.0% unpredicted), 0.46x",
      "vu-speculation: 4 workers, 128-run window, segments of   4 (4.0 runs):  66.7% right ( 0.0% unpredicted), 0.57x",
      "vu-speculation: 8 workers, 128-run window, segments of   4 (4.0 runs):  66.7% right ( 0.0% unpredicted), 0.89x",
      "vu-speculation: 4 workers, 128-run window, segments of  16 (12.0 runs):  50.0% right ( 0.0% unpredicted), 0.62x",
      "vu-speculation: 8 workers, 128-run window, segments of  16 (12.0 runs):  50.0% right ( 0.0% unpredicted), 0.62x",
      "vu-speculation: 4 workers, 128-run window, segments at VIF >=  64 (24.0 runs): 100.0% right ( 0.0% unpredicted), "
      "0.62x",
      "vu-speculation: 8 workers, 128-run window, segments at VIF >=  64 (24.0 runs): 100.0% right ( 0.0% unpredicted), "
      "0.62x",
      "vu-speculation: 4 workers, 128-run window, segments of 1000 (1.8 runs):  84.6% right ( 0.0% unpredicted), 0.38x",
      "vu-speculation: 8 workers, 128-run window, segments of 1000 (1.8 runs):  84.6% right ( 0.0% unpredicted), 0.59x",
      "vu-speculation: 8 workers,   4-run window, segments of   8 (8.0 runs): 100.0% right ( 0.0% unpredicted), 0.35x",
      "vu-speculation: wrong predictions (4 workers, segments of 8), by the first thing that differed: vi1 2",
      "vu-speculation: first wrong memory read, by program and field:",
      "vu-speculation: 1 segments judged right run from their predictions: 0 gave a different result"};
      // clang-format on
  int result = -1;
  EXPECT_EQ(SpecLines(path, Path("liveins.txt") + ",8,4,60", &result), expected);
  EXPECT_EQ(result, 0);
}

// Run with ZO2ZORI_VU_SPECULATION_BACK=1 (read once per process: its own ctest entry). The base is the
// program's previous run: an A segment then always has that A run in flight (wrong), a B segment is
// right, the first run of each program has none (unpredicted).
TEST_F(VuSpeculation, EnvSpeculationBackPredictsFromTheProgramsPreviousRun) {
  const std::string path = TwoPrograms("two.bin");
  const std::vector<std::string> expected = {
      // clang-format off
      "vu-speculation: 24 runs, 96 pairs; the VIF wrote 0.0 quadwords between runs on average; 60 pairs a unit's cost "
      "(oracle predictor)",
      "vu-speculation: 4 workers,  64-run window, segments of   8 (8.0 runs):   0.0% right (33.3% unpredicted), 0.51x",
      "vu-speculation: 4 workers, 128-run window, segments of   1 (1.0 runs):  45.8% right ( 8.3% unpredicted), 0.25x",
      "vu-speculation: 8 workers, 128-run window, segments of   1 (1.0 runs):  45.8% right ( 8.3% unpredicted), 0.46x",
      "vu-speculation: 4 workers, 128-run window, segments of   4 (4.0 runs):  33.3% right (33.3% unpredicted), 0.57x",
      "vu-speculation: 8 workers, 128-run window, segments of   4 (4.0 runs):  33.3% right (33.3% unpredicted), 0.69x",
      "vu-speculation: 4 workers, 128-run window, segments of  16 (12.0 runs):   0.0% right (50.0% unpredicted), 0.44x",
      "vu-speculation: 8 workers, 128-run window, segments of  16 (12.0 runs):   0.0% right (50.0% unpredicted), 0.44x",
      "vu-speculation: 4 workers, 128-run window, segments at VIF >=  64 (24.0 runs):   0.0% right (100.0% unpredicted), "
      "0.38x",
      "vu-speculation: 8 workers, 128-run window, segments at VIF >=  64 (24.0 runs):   0.0% right (100.0% unpredicted), "
      "0.38x",
      "vu-speculation: 4 workers, 128-run window, segments of 1000 (1.8 runs):  84.6% right (15.4% unpredicted), 0.38x",
      "vu-speculation: 8 workers, 128-run window, segments of 1000 (1.8 runs):  84.6% right (15.4% unpredicted), 0.67x",
      "vu-speculation: 8 workers,   4-run window, segments of   8 (8.0 runs):   0.0% right (33.3% unpredicted), 0.26x",
      "vu-speculation: wrong predictions (4 workers, segments of 8), by the first thing that differed: vi1 2",
      "vu-speculation: first wrong memory read, by program and field:",
      "vu-speculation: 0 segments judged right run from their predictions: 0 gave a different result"};
      // clang-format on
  int result = -1;
  EXPECT_EQ(SpecLines(path, Path("liveins.txt") + ",8,4,60", &result), expected);
  EXPECT_EQ(result, 0);
}

// Run with ZO2ZORI_VU_SPECULATION_PRED=program (read once per process: its own ctest entry). The base is
// the program's latest run before the scan position: none while nothing has committed.
TEST_F(VuSpeculation, EnvSpeculationProgramPredictsFromTheProgramsLatestCommittedRun) {
  const std::string path = TwoPrograms("two.bin");
  const std::vector<std::string> expected = {
      // clang-format off
      "vu-speculation: 24 runs, 96 pairs; the VIF wrote 0.0 quadwords between runs on average; 60 pairs a unit's cost",
      "vu-speculation: 4 workers,  64-run window, segments of   8 (8.0 runs):   0.0% right (100.0% unpredicted), 0.51x",
      "vu-speculation: 4 workers, 128-run window, segments of   1 (1.0 runs):  33.3% right (33.3% unpredicted), 0.25x",
      "vu-speculation: 8 workers, 128-run window, segments of   1 (1.0 runs):  16.7% right (66.7% unpredicted), 0.46x",
      "vu-speculation: 4 workers, 128-run window, segments of   4 (4.0 runs):   0.0% right (100.0% unpredicted), 0.52x",
      "vu-speculation: 8 workers, 128-run window, segments of   4 (4.0 runs):   0.0% right (100.0% unpredicted), 0.56x",
      "vu-speculation: 4 workers, 128-run window, segments of  16 (12.0 runs):   0.0% right (100.0% unpredicted), 0.44x",
      "vu-speculation: 8 workers, 128-run window, segments of  16 (12.0 runs):   0.0% right (100.0% unpredicted), 0.44x",
      "vu-speculation: 4 workers, 128-run window, segments at VIF >=  64 (24.0 runs):   0.0% right (100.0% unpredicted), "
      "0.38x",
      "vu-speculation: 8 workers, 128-run window, segments at VIF >=  64 (24.0 runs):   0.0% right (100.0% unpredicted), "
      "0.38x",
      "vu-speculation: 4 workers, 128-run window, segments of 1000 (1.8 runs):  30.8% right (61.5% unpredicted), 0.38x",
      "vu-speculation: 8 workers, 128-run window, segments of 1000 (1.8 runs):   0.0% right (100.0% unpredicted), 0.53x",
      "vu-speculation: 8 workers,   4-run window, segments of   8 (8.0 runs):   0.0% right (33.3% unpredicted), 0.26x",
      "vu-speculation: wrong predictions (4 workers, segments of 8), by the first thing that differed:",
      "vu-speculation: first wrong memory read, by program and field:",
      "vu-speculation: 0 segments judged right run from their predictions: 0 gave a different result"};
      // clang-format on
  int result = -1;
  EXPECT_EQ(SpecLines(path, Path("liveins.txt") + ",8,4,60", &result), expected);
  EXPECT_EQ(result, 0);
}

// 96 runs of one program that counts VI2 and stores it, which the live-in file leaves out: every
// segment of 8 is judged right, but run again from a prediction that lags the runs in flight it
// stores other values. On 4 workers the segments go in rounds of 4 (all taking 432 pairs); the
// first of each round starts from its own state (the scan reaches it), the other three from the
// first run of the round: 9 of the 12 differ, and only the first 8 get a line.
TEST_F(VuSpeculation, MoreThanEightDifferingSegmentsGetEightDetailLines) {
  const std::string path = Record("counts.bin", 96, [](Vu& vu, u32 i) {
    if (i == 0) {
      WriteCounter(vu, 0x100, 2, 11);
      vu.regs.vi[2] = 0;
      std::memset(vu.data.bytes + 11 * 16, 0, 16);
    }
    vu.Run(0x100, 0x1000000);
  });
  char key[32];
  const u32 hash = Fnv1a(ReadFile(path).substr(684, 0x4000));
  std::snprintf(key, sizeof key, "%08X 100\n", hash);
  { std::ofstream(folder / "liveins.txt") << key; }
  int result = -1;
  const std::vector<std::string> lines = SpecLines(path, Path("liveins.txt"), &result);
  EXPECT_EQ(result, 2);
  ASSERT_EQ(lines.size(), 23u);
  std::vector<std::string> expected;
  for (const auto& [a, base] : std::vector<std::pair<int, int>>{{8, 0}, {16, 0}, {24, 0}, {40, 32}, {48, 32}, {56, 32},
                                                                 {72, 64}, {80, 64}}) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "vu-speculation: segment %d-%d (from %d) differs at run %d (%08X:0100), data written; predicted "
                  "registers "
                  "other than the true start: vi2; 1 data fields",
                  a, a + 7, base, a + 7, hash);
    expected.push_back(line);
  }
  expected.push_back("vu-speculation: 12 segments judged right run from their predictions: 9 gave a different result");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 14, lines.end()), expected);
  EXPECT_EQ(lines[1], "vu-speculation: 4 workers,  64-run window, segments of   8 (8.0 runs): 100.0% right ( 0.0% "
                      "unpredicted), 0.30x");
}

TEST_F(VuBench, ASpecWithoutWorkersOrLiveInsIsRefused) {
  const std::string path = Record("one.bin", 1, [](Vu& vu, u32) {
    Write(vu, 0, {kEnd, kNop});
    vu.Run(0, 0x1000000);
  });
  int result = -1;
  OutputCapture err(2);
  EXPECT_EQ(Spec(path, Path("liveins.txt") + ",0", &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Spec(path, Path("liveins.txt") + ",-3,64,400", &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Spec(path, Path("liveins.txt"), &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(err.Text(),
            "vu-speculation: 0 workers: the model needs at least one\nvu-speculation: -3 workers: the model needs at "
            "least one\nvu-speculation: cannot read " +
                Path("liveins.txt") + "\n");
}

}  // namespace
}  // namespace zo2zori
