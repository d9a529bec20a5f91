// The run in this process: its stop texts and statuses, the host report's layout, and the set-up
// steps whose effect shows from outside the run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "generated/vu/vu_blocks_2.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/threads.h"
#include "host/run/frame_end.h"
#include "host/run/host.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"
#include "tests/support/guest_kit.h"
#include "tests/vu/family_a_kit.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

// Runs whole guest programs inside the test process and checks what comes out: the status, the
// report on standard output, the messages on standard error and the files written. The fixture
// writes a small ELF file and registers a function table whose entry row calls the body the
// current test has put in g_body. RunWith then captures both streams around the run, and the test
// compares the text. Global state outlives a run, so tests that run several cases reset the
// runtime before each one, and register the table again where the guest is to be reached.
constexpr u32 kEntry = 0x00100000;

// What the guest entry does in the current test.
std::function<void(lifted::Context&)> g_body;

// Gives the table one fixed function while g_body changes from test to test; a lambda with
// captures could not stand in for it, since it does not convert to a function pointer.
void Entry(lifted::Context& c) { g_body(c); }
void Leaf(lifted::Context&) {}
void Other(lifted::Context&) {}

// What a run leaves behind: its status and the text written to descriptor 1 (out) and descriptor 2
// (err) while it ran.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class RunTest : public ::testing::Test {
 protected:
  // The image holds 0x40 zero bytes, so it spans 0x00100000 to 0x0010003F. Calls go by the table's
  // rows, which is why leaf and the unnamed row can sit outside it at 0x00100100 and 0x00100200.
  // The tests rely on both kinds of gap: 0x00100010 is in the image without a row, 0x00100300 is
  // in neither. The empty g_body makes a test that sets none end as a guest exit with code 0.
  void SetUp() override {
    folder_ = testing::FreshTestFolder("run_report_test");
    elf_ = (folder_ / "game.elf").string();
    const std::vector<u8> code(0x40, 0);
    const std::vector<u8> elf = testing::MakeElf({{1, kEntry, code, std::nullopt}}, kEntry);
    std::ofstream(elf_, std::ios::binary).write(reinterpret_cast<const char*>(elf.data()), elf.size());
    table_.Add(kEntry, Entry, "entry").Add(0x00100100, Leaf, "leaf").Add(0x00100200, Other).Register();
    g_body = [](lifted::Context&) {};
  }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  // The fixture's ELF is filled in only when the options name neither an executable nor a disc;
  // otherwise a test of a failing disc would start the ELF instead. Both captures begin before the
  // run and are read after it, so messages from set-up and the final report are included.
  Outcome RunWith(Options o) {
    if (o.executable.empty() && o.disc.empty()) o.executable = elf_;
    Outcome result;
    testing::OutputCapture out(1);
    testing::OutputCapture err(2);
    result.status = zo2zori::Run(o);
    result.out = out.Text();
    result.err = err.Text();
    return result;
  }

  // The usual starting options. The time-limit test needs real time and the settings test chooses
  // per case, so those two build their own.
  static Options Virtual() {
    Options o;
    o.virtual_time = true;
    return o;
  }

  fs::path folder_;
  std::string elf_;
  testing::GuestTable table_;
};

// The first line of the report names the stop; the status is 0 only for a guest exit and the
// until frame.
TEST_F(RunTest, EachEndingOfARunHasItsStopTextAndStatus) {
  // Abort's second value picks the wording: 0 has none, which leaves two blanks in "stopped:  at",
  // and 9 falls to the general "an abort". Addresses are padded to eight digits, so 0x1234 is
  // reported as 0x00001234.
  struct Case {
    std::function<void(lifted::Context&)> body;
    const char* stop;
    int status;
  };
  // clang-format off
  const Case cases[] = {
      {[](lifted::Context&) { throw GuestExit{5}; }, "the guest exited with code 5", 0},
      {[](lifted::Context&) { throw GuestExit{-1}; }, "the guest exited with code -1", 0},
      {[](lifted::Context&) {}, "the guest exited with code 0", 0},
      {[](lifted::Context&) { throw Unimplemented{"a thing"}; }, "stopped: a thing", 2},
      {[](lifted::Context&) { throw MemoryFault{0x40000010, true}; },
       "stopped: a write at 0x40000010, outside guest memory", 2},
      {[](lifted::Context&) { throw MemoryFault{0x1234, false}; },
       "stopped: a read at 0x00001234, outside guest memory",
       2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 0}; }, "stopped:  at 0x00100010", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 1}; }, "stopped: a trap at 0x00100010", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 2}; },
       "stopped: a loop that did not finish within the budget at 0x00100010", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 3}; }, "stopped: a callee that failed at 0x00100010", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 4}; }, "stopped: a memory fault at 0x00100010", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x4A000038, 5}; }, "stopped: a COP2 operation at 0x4A000038", 2},
      {[](lifted::Context&) { throw lifted::Abort{0x00100010, 9}; }, "stopped: an abort at 0x00100010", 2},
      {[](lifted::Context& c) { lifted::Call(c, 0x00100300); },
       "stopped: a call to 0x00100300, which has no translated function", 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    // The reset comes first and the table is registered after it, so each case starts from the
    // same state whatever the previous stop left behind.
    testing::ResetRuntime();
    table_.Register();
    g_body = c.body;
    const Outcome r = RunWith(Virtual());
    EXPECT_EQ(r.status, c.status);
    // The heading with its two newlines is 21 characters, so the search from index 21 finds the
    // end of the stop line and the comparison covers that whole line, not just a prefix. With no
    // such newline, npos + 1 wraps to 0 and the empty string fails the comparison without
    // throwing.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', 21) + 1), std::string("\n=== host report ===\n") + c.stop + "\n");
    EXPECT_NE(r.err.find("[host] entry 0x00100000 entry\n"), std::string::npos);
  }
}

// A table naming one of the movie routines has it replaced at registration, before any run: the
// registration says so once, and the run calls the native routine (sceMpegIsEnd without a
// session answers 0, where the row's own function would leave v0 alone).
TEST_F(RunTest, ATableNamingAMovieRoutineRunsItNatively) {
  // SetUp has already registered the fixture's table; this test starts over because it looks at
  // the messages of its own registration.
  testing::ResetRuntime();
  testing::GuestTable table;
  table.Add(kEntry, Entry, "entry").Add(0x00100400, Leaf, "sceMpegIsEnd");
  {
    testing::OutputCapture err(2);
    ASSERT_NO_THROW(table.Register());
    // Comparing the whole captured text, not searching in it, is what proves the line comes
    // exactly once and alone.
    EXPECT_EQ(err.Text(), "[host] SDK routine sceMpegIsEnd runs via native MPEG-2 video HLE\n");
  }
  // The exit code shows which function ran: the native routine's 0 gives 0 + 7 = 7, while Leaf
  // would leave the 5 in place and give 12.
  g_body = [](lifted::Context& c) {
    c.gpr[lifted::kV0] = 5;
    lifted::Call(c, 0x00100400);
    throw GuestExit{static_cast<int>(c.gpr[lifted::kV0]) + 7};
  };
  const Outcome r = RunWith(Virtual());
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test; other tests here use it too.
  EXPECT_EQ(r.out.rfind("\n=== host report ===\nthe guest exited with code 7\n", 0), 0u) << r.out;
}

TEST_F(RunTest, TheUntilFrameTurnsTheStopRequestIntoAnOrdinaryEnd) {
  // Frame 599 must not count as reached, or the exit with code 1 would change the stop text. After
  // frame 600 the body throws an abort that would by itself be a loop over its budget with status
  // 2; the expected text and status 0 show that the reached frame takes precedence.
  g_body = [](lifted::Context&) {
    FrameDone(599);
    if (UntilFrameReached()) throw GuestExit{1};
    FrameDone(600);
    throw lifted::Abort{0x00100010, 2};
  };
  Options o = Virtual();
  o.until_frame = 600;
  Outcome r = RunWith(o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("\n=== host report ===\nstopped: frame 600 reached (--until-frame)\n", 0), 0u) << r.out;
  // Bit 0 of the stop request is still set once the run has returned.
  EXPECT_TRUE((StopRequested()->load() & 1) != 0);
}

// Real time: the watchdog's time limit, reached in a guest loop or while every thread waits.
TEST_F(RunTest, TheTimeLimitStopsALoopOrTheSchedulerBetweenThreads) {
  struct Case {
    std::function<void(lifted::Context&)> body;
    const char* stop;
  };
  const Case cases[] = {
      {[](lifted::Context& c) {
         // Nothing in the loop ends it except LoopHead not returning, and the address passed here
         // is the one the stop text names.
         for (;;) lifted::LoopHead(c, 0x00100010);
       },
       "stopped: the time limit, in the loop at 0x00100010"},
      {[](lifted::Context& c) {
         c.gpr[lifted::kA0] = 0x00100800;  // CreateSema: count 0, no waiter will ever be signalled
         c.gpr[lifted::kV1] = 64;
         lifted::Syscall(c);
         // CreateSema's result in v0 is the id WaitSema takes in a0. With a count of 0 and no
         // other thread to signal it, the wait cannot end; if it did, the exit with code 9 would
         // show in the stop text.
         c.gpr[lifted::kA0] = c.gpr[lifted::kV0];
         c.gpr[lifted::kV1] = 68;  // WaitSema
         lifted::Syscall(c);
         throw GuestExit{9};
       },
       "stopped: the time limit, between threads (no thread was in a loop)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    testing::ResetRuntime();
    table_.Register();
    g_body = c.body;
    Options o;  // real time
    o.timeout = 1;
    const Outcome r = RunWith(o);
    // A time limit counts as a failure with status 2, unlike the until frame, which ends with 0.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.rfind(std::string("\n=== host report ===\n") + c.stop + "\n", 0), 0u) << r.out;
  }
}

TEST_F(RunTest, FailuresBeforeTheGuestRunsStillPrintTheWholeReport) {
  struct Case {
    std::string executable, disc, stop;
  };
  const std::string missing = (folder_ / "missing.elf").string();
  const std::string not_elf = (folder_ / "short.bin").string();
  // A 32-bit ELF header takes 52 bytes, so 51 is one short, and the text lacks the ELF magic as
  // well.
  std::ofstream(not_elf) << std::string(51, 'x');
  // clang-format off
  const Case cases[] = {
      {missing, "", "stopped: cannot open the executable " + missing},
      {not_elf, "", "stopped: " + not_elf + " is not an ELF file"},
      {"", (folder_ / "nothere.iso").string(),
       "stopped: cannot open the disc image " + (folder_ / "nothere.iso").string()},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    // The table is not registered again here, since these runs stop before any guest function is
    // called.
    testing::ResetRuntime();
    Options o = Virtual();
    o.executable = c.executable;
    // In the last case the executable stays empty and the disc is set, which keeps RunWith from
    // putting the fixture's ELF in.
    o.disc = c.disc;
    const Outcome r = RunWith(o);
    EXPECT_EQ(r.status, 2);
    // The elapsed time is the one part that differs between runs, so it is replaced by T and the
    // rest can be compared whole. A line added to the report, or a heading dropped when its list
    // is empty, therefore fails here.
    const std::string report = std::regex_replace(r.out, std::regex("time: [0-9]+\\.[0-9] s;"), "time: T s;");
    EXPECT_EQ(report,
              "\n=== host report ===\n" + c.stop +
                  "\nfunctions executed: 0 distinct\nthreads:\nVIF1 commands:; VU: 0 instruction pairs (0 AOT, 0 JIT: "
                  "0 "
                  "entered, 0 stale, 0 MB checked), 0 XGKICKs; started at\nGS: 0 primitives, 0 pixels "
                  "written\nGIF tags: PATH1 0, PATH2 0, PATH3 0; image 0 quadwords; register writes:\n"
                  "time: T s; GS drawing 0.0%, GS image transfers 0.0%, VU1 0.0%, VU0 0.0%\n"
                  "kernel services used:\nmost called:\ndevice registers read: 0\ndevice registers written: 0\n");
  }
}

// A run whose guest calls functions and kernel services and touches device registers, with the
// report's lists cut at --limit.
TEST_F(RunTest, TheReportListsCallsServicesAndRegistersInTheirOrder) {
  g_body = [](lifted::Context& c) {
    // Leaf and Other are called three times each to make a tie. With the entry itself that gives
    // the 3 distinct functions expected below.
    for (int i = 0; i < 3; ++i) lifted::Call(c, 0x00100100);
    for (int i = 0; i < 3; ++i) lifted::Call(c, 0x00100200);
    c.gpr[lifted::kV1] = 47;  // GetThreadId, twice
    lifted::Syscall(c);
    c.gpr[lifted::kV1] = 47;
    lifted::Syscall(c);
    // A negative service number is counted apart from its positive twin though both carry the same
    // name: -47 gets x1 and 47 gets x2.
    c.gpr[lifted::kV1] = static_cast<u64>(-47);
    lifted::Syscall(c);
    Memory& m = GuestMemory();
    // Two distinct registers are read, 0x10000010 twice and 0x10002000 once. The heading still
    // counts 2, but the limit of 1 leaves only the one read most.
    m.Read(0x10000010, 4);
    m.Read(0x10000010, 4);
    m.Read(0x10002000, 4);
    m.Write(0x12000000, 1, 4);
    // Service 4 is Exit and takes its code from a0, which gives the "exited with code 3" line. It
    // is called from inside the entry, so the entry is still on the reported call stack.
    c.gpr[lifted::kA0] = 3;
    c.gpr[lifted::kV1] = 4;
    lifted::Syscall(c);
  };
  Options o = Virtual();
  o.limit = 1;
  const Outcome r = RunWith(o);
  EXPECT_EQ(r.status, 0);
  // Fails with the whole report when the text is absent, and returns its position so that the
  // order of two sections can be compared.
  const auto at = [&](const std::string& text) {
    const size_t p = r.out.find(text);
    EXPECT_NE(p, std::string::npos) << text << "\n" << r.out;
    return p;
  };
  at("\n=== host report ===\nthe guest exited with code 3\nfunctions executed: 3 distinct\n");
  at("guest call stack where it stopped (innermost last):\n  0x00100000 entry\nthreads:\n");
  // Services are sorted by signed number, not by count, and the limit does not cut them: three
  // rows appear although it is 1.
  const size_t services = at(
      "kernel services used:\n   -47  GetThreadId              x1\n     4  Exit                     x1\n"
      "    47  GetThreadId              x2\n");
  // Equal counts: the higher address first; only --limit lines.
  const size_t called = at("most called:\n  0x00100200                               x3\n"
                           "device registers read: 2\n  0x10000010 x2\n"
                           "device registers written: 1\n  0x12000000 x1\n");
  EXPECT_LT(services, called);
}

TEST_F(RunTest, PeekPrintsSixteenWordsAndDashesWhereNoMemoryIs) {
  g_body = [](lifted::Context&) { GuestMemory().Write(0x00100800, 0x12345678, 4); };
  Options o = Virtual();
  // 0x80100800 is another address for the RAM at 0x00100800, so the word written by the guest
  // shows up. 0x01FFFFE0 lies 32 bytes before the end of the 32 MB of RAM: eight words can be read
  // and the other eight print as dashes.
  o.peek = {0x80100800, 0x01FFFFE0};
  o.limit = 0;
  const Outcome r = RunWith(o);
  EXPECT_NE(r.out.find("memory at 0x80100800:\n  +00  12345678  00000000  00000000  00000000\n"
                       "  +10  00000000  00000000  00000000  00000000\n  +20  00000000  00000000  00000000  00000000\n"
                       "  +30  00000000  00000000  00000000  00000000\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("memory at 0x01FFFFE0:\n  +00  00000000  00000000  00000000  00000000\n"
                       "  +10  00000000  00000000  00000000  00000000\n  +20  --------  --------  --------  --------\n"
                       "  +30  --------  --------  --------  --------\nVIF1 commands:; VU: 0 instruction pairs (0 AOT, "
                       "0 JIT: 0 "
                       "entered, 0 stale, 0 MB checked), 0 XGKICKs; started at\n"),
            std::string::npos)
      << r.out;
  // A limit of 0 empties the lists but keeps their headings; even the entry, which did run, is not
  // listed.
  EXPECT_NE(r.out.find("most called:\ndevice registers read: 0\ndevice registers written: 0\n"), std::string::npos);
}

TEST_F(RunTest, DumpRamWritesAllOfRamAndDiscoverAppendsThePairs) {
  // Makes both kinds of discovery: a recorded pair of a run-time address and the image address it
  // was copied from, and a direct call into untranslated image code. The direct call ends the run,
  // so the report and both files are checked after a stop with status 2.
  g_body = [](lifted::Context& c) {
    GuestMemory().Write(0x00100800, 0xCAFEF00D, 4);
    // An earlier call found code the game copied from the image at run time.
    RunStats().discovered.emplace_back(0x01E00000, 0x00100040);
    lifted::Call(c, 0x00100010);  // inside the image, no row: not translated yet
  };
  Options o = Virtual();
  o.dump_ram = (folder_ / "ram.bin").string();
  o.discover = (folder_ / "pairs.txt").string();
  // The line already in the file must survive, which shows that pairs are appended.
  std::ofstream(o.discover) << "0x00000001 0x00000002\n";
  const Outcome r = RunWith(o);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("stopped: a call to 0x00100010, code no function covers, not translated yet\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("EE RAM written to " + o.dump_ram + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("discovered: code at 0x01E00000 is a copy of 0x00100040, not translated yet\n"
                       "discovered: code at 0x00100010, not translated yet\n"),
            std::string::npos);
  EXPECT_EQ(fs::file_size(o.dump_ram), 0x2000000u);
  std::ifstream ram(o.dump_ram, std::ios::binary);
  // The dump starts at guest address 0, so a RAM address is also its offset in the file.
  ram.seekg(0x00100800);
  u32 word = 0;
  ram.read(reinterpret_cast<char*>(&word), 4);
  EXPECT_EQ(word, 0xCAFEF00Du);
  std::stringstream pairs;
  pairs << std::ifstream(o.discover).rdbuf();
  // Code that is not a copy is written with the same address twice, as in the last line.
  EXPECT_EQ(pairs.str(), "0x00000001 0x00000002\n0x01E00000 0x00100040\n0x00100010 0x00100010\n");
}

TEST_F(RunTest, UnwritableOutputFilesAreSkippedWithoutAMessage) {
  Options o = Virtual();
  // The folder "no" is never created, so opening either file fails; the run must still end with
  // status 0.
  o.dump_ram = (folder_ / "no" / "ram.bin").string();
  o.discover = (folder_ / "no" / "pairs.txt").string();
  const Outcome r = RunWith(o);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("EE RAM written"), std::string::npos);
  EXPECT_EQ(r.err.find("no/"), std::string::npos);
}

// The settings file lies beside the memory-card folder; --setting wins for the run. VU1's fast
// mode comes from --vu-fast, --vu-exact and the setting vu_fast as the game's default: the guest
// runs VU1 program 2, whose blocks come from the Fast tables or the plain ones, or from none with
// --vu-interpret.
TEST_F(RunTest, SettingsComeFromBesideTheCardAndFromTheCommandLine) {
  std::ofstream(folder_ / "pc_settings.ini") << "fast_loading=on\nvu_fast=off\n";
  fs::create_directories(folder_ / "unset");  // no settings file beside its card folder
  // Which compiled blocks VU1 program 2 should have used; kNone means that it was interpreted.
  enum class Blocks { kFast, kPlain, kNone };
  struct Case {
    const char* name;
    bool virtual_time;
    std::vector<std::string> settings;
    bool vu_fast, vu_exact, vu_interpret;
    bool unset;  // the run's settings file has no vu_fast
    bool fast_line, vu_line;
    Blocks blocks;
  };
  const Case cases[] = {
      {"file: vu_fast off", false, {}, false, false, false, false, true, false, Blocks::kPlain},
      {"virtual time", true, {}, false, false, false, false, false, false, Blocks::kPlain},  // clears fast disc
      {"vu_fast on", false, {"fast_loading=off", "vu_fast=on"}, false, false, false, false, false, true, Blocks::kFast},
      {"vu_fast unset", false, {}, false, false, false, true, false, true, Blocks::kFast},
      {"--vu-exact", false, {"vu_fast=on"}, false, true, false, false, true, false, Blocks::kPlain},
      {"--vu-fast", false, {}, true, false, false, false, true, false, Blocks::kFast},
      {"--vu-fast --vu-exact", false, {}, true, true, false, false, true, false, Blocks::kFast},
      {"--vu-interpret", false, {"vu_fast=on"}, false, false, true, false, true, true, Blocks::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();  // one run per process, as in the program
    table_.Register();
    // Set after the reset and before the run. It decides only when neither the settings nor the
    // options do, as in the case "vu_fast unset".
    SetVuFastDefault(true);
    u64 entered = 0, aot_pairs = 0;
    VuBlock first = nullptr;
    // The body captures locals of this loop pass by reference, so it must not be called after the
    // pass ends; the last line of the test replaces it for that reason.
    g_body = [&](lifted::Context&) {
      Vu& vu = Vu1();
      testing::family_a::Random random(89);
      testing::family_a::BatchOptions batch;
      batch.n = 5;
      testing::family_a::LoadCode(vu, vu_generated::kVu1Program2Code);
      testing::family_a::Lay(vu, testing::family_a::RandomBatch(random, batch));
      vu.packet_sink = [](const u32*, u32) {};
      // The counters are read before and after, so only this one VU run is measured.
      const u64 entered_before = vu.entered, aot_before = vu.aot_pairs;
      vu.Run(0x3CC0, 0x1000000);
      entered = vu.entered - entered_before;
      aot_pairs = vu.aot_pairs - aot_before;
      // The table has one slot for each 8-byte instruction pair, so start address 0x3CC0 is slot
      // 1944. It is read only if a block was entered; under --vu-interpret first stays null.
      if (entered != 0) first = vu.last_plain[0x3CC0 / 8];
      vu.packet_sink = nullptr;
    };
    Options o;
    o.virtual_time = c.virtual_time;
    o.budget = 1000000;  // budget mode: no real-time threads
    // The card's path chooses the settings file: "memcard" has pc_settings.ini beside it,
    // "unset/memcard" has none.
    o.memcard = (folder_ / (c.unset ? "unset/memcard" : "memcard")).string();
    o.settings = c.settings;
    o.vu_fast = c.vu_fast;
    o.vu_exact = c.vu_exact;
    o.vu_interpret = c.vu_interpret;
    const Outcome r = RunWith(o);
    // Each side is a bool, so a line that appears when it should not fails just as a missing one
    // does.
    EXPECT_EQ(r.err.find("[host] disc reads fast (no drive time)\n") != std::string::npos, c.fast_line);
    // The line speaks of the default or the setting, not of the blocks used: --vu-fast runs fast
    // blocks without it, and --vu-interpret prints it though no block runs.
    EXPECT_EQ(r.err.find("[host] VU1 fast mode (the game's default; --vu-exact for the exact flags)\n") !=
                  std::string::npos,
              c.vu_line);
    switch (c.blocks) {
      case Blocks::kFast:
        EXPECT_EQ(first, &vu_generated::Vu1Program2Block3CC0Fast);
        // With batch.n = 5 this is 104 + 71 + 110 + 13 = 298 pairs. The plain tables give the same
        // count, so only the block's address tells the two modes apart.
        EXPECT_EQ(aot_pairs, 104u + 71 + 22 * 5 + 13);
        break;
      case Blocks::kPlain:
        EXPECT_EQ(first, &vu_generated::Vu1Program2Block3CC0);
        EXPECT_EQ(aot_pairs, 104u + 71 + 22 * 5 + 13);
        break;
      case Blocks::kNone:
        EXPECT_EQ(entered, 0u);
        EXPECT_EQ(aot_pairs, 0u);
        break;
    }
  }
  g_body = [](lifted::Context&) {};
}

TEST_F(RunTest, OptionalOutputsThatFailSayWhyAndTheRunGoesOn) {
  Options o = Virtual();
  o.vu_snapshot = (folder_ / "no" / "snap.bin").string();
  o.vu_record = (folder_ / "no" / "record.bin").string();
  o.record_input = (folder_ / "no" / "input.txt").string();
  // One unknown and one known button: the unknown one is reported and the known one must not be.
  o.presses = {{"bogus", 1, 6, 255}, {"cross", 1, 6, 255}};
  o.gpu_shadow = true;
  o.audio = true;  // on SDL's disk driver with a file it cannot create: no device
  // The variables must be set before the run, which is when the sound device and the Vulkan
  // instance are opened.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder_ / "no" / "audio.raw").c_str(), 1);
  // No Vulkan driver to be found: the shadow renderer cannot start.
  const std::string no_driver = (folder_ / "no" / "icd.json").string();
  // The Vulkan loader knows this setting under an older and a newer name; setting both covers
  // either loader.
  setenv("VK_ICD_FILENAMES", no_driver.c_str(), 1);
  setenv("VK_DRIVER_FILES", no_driver.c_str(), 1);
  const Outcome r = RunWith(o);
  // The environment belongs to the whole process, so the variables are removed before later tests
  // start their runs.
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("VK_ICD_FILENAMES");
  unsetenv("VK_DRIVER_FILES");
  EXPECT_EQ(r.status, 0);
  for (const std::string& line :
       {"vu: cannot write " + o.vu_snapshot, "vu: cannot write " + o.vu_record,
        "--record-input: cannot write " + o.record_input, std::string("--press: no button bogus"),
        std::string("--gpu-shadow: vkCreateInstance failed (VkResult -9)"),
        std::string("no sound device: running silent"),
        "[audio] no audio device: Couldn't open " + (folder_ / "no" / "audio.raw").string()}) {
    EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
  }
  EXPECT_EQ(r.err.find("--press: no button cross"), std::string::npos);
}

TEST_F(RunTest, WatchedCallsArePrintedOnTheirWayInAndOut) {
  // The value in a0 should appear on the way in as sixteen hex digits. Leaf sets no result, so the
  // check on the way out stops at "v0=".
  g_body = [](lifted::Context& c) {
    c.gpr[lifted::kA0] = 0x11;
    lifted::Call(c, 0x00100100);
  };
  Options o = Virtual();
  o.watch = {0x00100100};
  const Outcome r = RunWith(o);
  EXPECT_NE(r.err.find("[watch] 0x00100100 leaf a0=0000000000000011 "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[watch] 0x00100100 leaf returned v0="), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zo2zori
