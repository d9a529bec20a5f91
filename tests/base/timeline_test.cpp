// The run timeline: lanes, the span rule, the trace file as Python's json module reads it, and the
// frame-pacing report.
#include "host/base/timeline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using testing::OutputCapture;

// 16683000 ns is 16.683 ms, which the report prints rounded as 16.68.
constexpr u64 kP = 16683000;  // a blank period, ns
constexpr u64 kMs = 1000000;
constexpr u64 kUs = 1000;

// One line per event of the trace file, as Python's json module reads it: "lane|ph|name|dur|value"
// (dur for spans, value for instants); or the error Python gave.
std::string Dump(const fs::path& file) {
  // The script goes beside the trace file, inside the test's own folder, so removing that folder
  // removes it too. Each call writes it anew.
  const fs::path script = file.parent_path() / "dump.py";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before Python opens it. The script first maps each tid to its lane name from the "M" records,
  // then prints the other events in file order. Durations are in microseconds with three decimals:
  // 3250 ns comes out as 3.250.
  std::ofstream(script) << "import json, sys\n"
                           "d = json.load(open(sys.argv[1]))\n"
                           "ev = d['traceEvents']\n"
                           "names = {e['tid']: e['args']['name'] for e in ev if e['ph'] == 'M'}\n"
                           "for e in ev:\n"
                           "    if e['ph'] == 'M': continue\n"
                           "    extra = '%.3f' % e['dur'] if e['ph'] == 'X' else str(e['args']['value'])\n"
                           "    print('%s|%s|%s|%s' % (names[e['tid']], e['ph'], e['name'], extra))\n";
  int status = 0;
  // Python's error output is joined to its normal output, so a traceback reaches the failing
  // test's message. The paths are put in unquoted and must not contain spaces.
  const std::string out = testing::CommandOutput("python3 " + script.string() + " " + file.string() + " 2>&1", &status);
  return status == 0 ? out : "python failed: " + out;
}

// A final line feed adds no empty last line, and empty text gives an empty list, so the result can
// be compared with an exact list of events.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a fresh folder and a trace path in it. SetUp does not reset the runtime: a test
// starts from what the last TearDown left. One that changes a variable therefore does so before
// its first timeline call, or calls Fresh afterwards.
class Timeline : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::FreshTestFolder("timeline_test");
    trace_ = folder_ / "t.json";
    setenv("ZO2ZORI_PROFILE", trace_.c_str(), 1);
    unsetenv("ZO2ZORI_PROFILE_FROM");
  }
  // The variables are unset before the reset, so the next test does not start with this one's path
  // or first frame. The folder goes last.
  void TearDown() override {
    unsetenv("ZO2ZORI_PROFILE");
    unsetenv("ZO2ZORI_PROFILE_FROM");
    testing::ResetRuntime();
    testing::RemoveTestFolder(folder_);
  }
  // A fresh timeline with the environment as it is now.
  void Fresh() { testing::ResetRuntime(); }

  // Finish also writes the trace file, so this has to run before Dump reads it. The text is taken
  // while the capture is still open.
  std::string FinishText() {
    OutputCapture err;
    timeline::Finish();
    return err.Text();
  }

  fs::path folder_;
  fs::path trace_;
};

TEST_F(Timeline, WithoutAPathNothingIsRecordedOrWritten) {
  // The cast gives both list elements the type const char*; a bare nullptr beside a string would
  // leave the loop's list without a common type.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(value == nullptr ? "unset" : "empty");
    if (value == nullptr) {
      unsetenv("ZO2ZORI_PROFILE");
    } else {
      setenv("ZO2ZORI_PROFILE", value, 1);
    }
    Fresh();
    timeline::NameThread("EE");
    // Recording begins at a frame, so On() is asked only after frames have passed.
    for (u64 f = 1; f <= 3; ++f) timeline::Frame(f);
    EXPECT_FALSE(timeline::On());
    timeline::Span("busy", 1, 2);
    EXPECT_EQ(FinishText(), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
  }
}

// The file's frame, its three record forms and the escaped lane name, as Python reads them.
TEST_F(Timeline, TheTraceFileIsJsonWithEveryLaneAndEvent) {
  timeline::NameThread("EE \"main\" \\ lane");
  timeline::Frame(1);
  ASSERT_TRUE(timeline::On());
  const u64 t = timeline::Now();
  // Each thread is joined before the next one starts, which fixes the order of the lanes. The main
  // thread is lane 0, so the unnamed third lane is called "thread 2".
  std::thread([t] {
    timeline::NameThread("VIF1 worker");
    timeline::Span("busy", t, t + 3250);
  }).join();
  std::thread([t] { timeline::Span("busy", t, t + 10); }).join();  // an unnamed lane
  timeline::Frame(2);
  const std::string err = FinishText();
  EXPECT_NE(err.find("\n=== frame pacing (ZO2ZORI_PROFILE) ===\n"), std::string::npos) << err;

  // Events are grouped by lane, not sorted by time: frame 2 was recorded after both spans but
  // stands before them.
  EXPECT_EQ(Lines(Dump(trace_)), (std::vector<std::string>{
                                     "EE \"main\" \\ lane|i|frame|1",
                                     "EE \"main\" \\ lane|i|frame|2",
                                     "VIF1 worker|X|busy|3.250",
                                     "thread 2|X|busy|0.010",
                                 }));
  // The raw text is checked as well, because Python would accept other layouts of the same JSON.
  // The lane names come first, and the first frame stands at time 0.
  std::ifstream in(trace_);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "{\"displayTimeUnit\":\"ms\",\"traceEvents\":[");
  EXPECT_EQ(lines[1],
            "{\"ph\":\"M\",\"name\":\"thread_name\",\"pid\":1,\"tid\":1,\"args\":{\"name\":\"EE \\\"main\\\" \\\\ "
            "lane\"}},");
  EXPECT_EQ(lines[2],
            "{\"ph\":\"i\",\"s\":\"t\",\"name\":\"frame\",\"pid\":1,\"tid\":1,\"ts\":0.000,\"args\":{\"value\":1}},");
  EXPECT_EQ(lines.back(), "]}");
}

TEST_F(Timeline, RecordingStartsAtTheProfileFromFrame) {
  setenv("ZO2ZORI_PROFILE_FROM", "3", 1);
  // Each span is recorded before the frame of its round. The spans of rounds 1 to 3 thus come
  // before frame 3 starts the recording and are lost; those of rounds 4 and 5 are kept. The frame
  // instant between these two keeps them from merging.
  for (u64 f = 1; f <= 5; ++f) {
    const u64 t = timeline::Now();
    timeline::Span("busy", t, t + 100000);
    timeline::Frame(f);
  }
  FinishText();
  const std::vector<std::string> events = Lines(Dump(trace_));
  EXPECT_EQ(events, (std::vector<std::string>{"thread 0|i|frame|3", "thread 0|X|busy|100.000", "thread 0|i|frame|4",
                                              "thread 0|X|busy|100.000", "thread 0|i|frame|5"}));
}

TEST_F(Timeline, AProfileFromPastTheRunsEndRecordsNothingAndWritesNoFile) {
  setenv("ZO2ZORI_PROFILE_FROM", "10", 1);
  timeline::NameThread("EE");
  for (u64 f = 1; f <= 5; ++f) timeline::Frame(f);
  EXPECT_EQ(FinishText(), "[profile] nothing recorded (ZO2ZORI_PROFILE_FROM past the run's end?)\n");
  EXPECT_FALSE(fs::exists(trace_));
}

// Spans merge by their name's pointer when the earlier one ended at most 19999 ns before.
TEST_F(Timeline, TheSpanRule) {
  // Spans merge by pointer, so the cases share these arrays instead of relying on equal literals
  // having one address. Being static, they can be used in lambdas without captures, which the
  // function pointer in Case requires.
  static const char kBusy[] = "busy";
  static const char kOther[] = "other";
  struct Case {
    const char* name;
    void (*record)(u64 t);
    std::vector<std::string> events;
  } const cases[] = {
      {"15 us apart: one span",
       [](u64 t) {
         // The gap runs from 10 to 25 us, 15 us and within the limit, so one span covers 0 to 40
         // us.
         timeline::Span(kBusy, t, t + 10 * kUs);
         timeline::Span(kBusy, t + 25 * kUs, t + 40 * kUs);
       },
       {"thread 0|X|busy|40.000"}},
      {"25 us apart: two",
       [](u64 t) {
         timeline::Span(kBusy, t, t + 10 * kUs);
         timeline::Span(kBusy, t + 35 * kUs, t + 50 * kUs);
       },
       {"thread 0|X|busy|10.000", "thread 0|X|busy|15.000"}},
      {"another name in between: three",
       [](u64 t) {
         // The two busy spans are only 3 us apart, but the other span lies between them: only the
         // lane's latest event can be extended.
         timeline::Span(kBusy, t, t + 10 * kUs);
         timeline::Span(kOther, t + 11 * kUs, t + 12 * kUs);
         timeline::Span(kBusy, t + 13 * kUs, t + 20 * kUs);
       },
       {"thread 0|X|busy|10.000", "thread 0|X|other|1.000", "thread 0|X|busy|7.000"}},
      {"an instant is never extended",
       [](u64 t) {
         timeline::Instant(kBusy, t, 7);
         timeline::Span(kBusy, t + 5 * kUs, t + 10 * kUs);
       },
       {"thread 0|i|busy|7", "thread 0|X|busy|5.000"}},
      {"an empty or backward span is nothing",
       [](u64 t) {
         // The first span has no length and the second ends before it starts. Neither leaves an
         // event, nor do they disturb the valid one after them.
         timeline::Span(kBusy, t, t);
         timeline::Span(kBusy, t + 5, t);
         timeline::Span(kBusy, t, t + kUs);
       },
       {"thread 0|X|busy|1.000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const u64 t = timeline::Now();
    // Frame 1 switches the recording on, 1 ms before the case's first event. Its own line is
    // checked and removed below, so the cases list only what they record.
    timeline::testing::FrameAt(1, t - kMs);
    c.record(t);
    FinishText();
    std::vector<std::string> events = Lines(Dump(trace_));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "thread 0|i|frame|1");
    events.erase(events.begin());
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(Timeline, PicturesShownLateOrDropped) {
  const u64 t = timeline::Now();
  timeline::testing::FrameAt(1, t);
  // The arguments are the time the picture was due and the time it was shown. 1500 us late adds an
  // instant with the lateness; the second picture's 800 us adds none. Both get a present span of
  // the same length.
  timeline::Presented(t, t + 1500 * kUs);
  timeline::Presented(t + 20 * kMs, t + 20 * kMs + 800 * kUs);
  timeline::Dropped(t + 40 * kMs);
  const std::string err = FinishText();
  EXPECT_NE(err.find("\n1 blanks, 2 pictures shown, 1 dropped before they were shown, 0 blanks lost by the EE\n"),
            std::string::npos)
      << err;
  std::vector<std::string> events = Lines(Dump(trace_));
  EXPECT_EQ(events, (std::vector<std::string>{"thread 0|i|frame|1", "thread 0|X|present|2000.000",
                                              "thread 0|i|shown after its time (us)|1500",
                                              "thread 0|X|present|2000.000", "thread 0|i|picture dropped|0"}));
}

TEST_F(Timeline, TheReportOfSteadyPictures) {
  const u64 t0 = timeline::Now();
  // 61 blanks one period apart make 60 equal intervals, so the median, the percentiles and the
  // longest all agree.
  for (u64 i = 0; i < 61; ++i) timeline::testing::FrameAt(i + 1, t0 + i * kP);
  std::thread([t0] {
    timeline::NameThread("present");
    // Each picture is shown 2 ms after its time, yet none counts as late: the report goes by the
    // intervals between pictures, and a constant delay leaves those at one period.
    for (u64 i = 0; i < 61; ++i) timeline::Presented(t0 + i * kP, t0 + i * kP + 2 * kMs);
  }).join();
  EXPECT_EQ(FinishText(), "\n=== frame pacing (ZO2ZORI_PROFILE) ===\n"
                          "61 blanks, 61 pictures shown, 0 dropped before they were shown, 0 blanks lost by the EE\n"
                          "interval: median 16.68 ms, 95% 16.68, 99% 16.68, 99.9% 16.68, longest 16.68\n"
                          "frames shown late: 0 (0 frames' time the picture repeated)\n"
                          "the timeline: " +
                              trace_.string() + " (open it in ui.perfetto.dev)\n");
}

// Fewer than two pictures: the blanks stand in; with fewer than two blanks too the report ends.
TEST_F(Timeline, WithoutPicturesTheReportTakesTheBlanks) {
  struct Case {
    u64 blanks;
    std::string report;
  } const cases[] = {
      // clang-format off
      {4, "\n=== frame pacing (ZO2ZORI_PROFILE) ===\n"
          "4 blanks, 0 pictures shown, 0 dropped before they were shown, 0 blanks lost by the EE\n"
          "no pictures shown (no window, or the software GS's): the blanks alone\n"
          "interval: median 16.68 ms, 95% 16.68, 99% 16.68, 99.9% 16.68, longest 16.68\n"
          "frames shown late: 0 (0 frames' time the picture repeated)\n"},
      {1, "\n=== frame pacing (ZO2ZORI_PROFILE) ===\n"
          "1 blanks, 0 pictures shown, 0 dropped before they were shown, 0 blanks lost by the EE\n"
          "no pictures shown (no window, or the software GS's): the blanks alone\n"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blanks);
    Fresh();
    const u64 t0 = timeline::Now();
    for (u64 i = 0; i < c.blanks; ++i) timeline::testing::FrameAt(i + 1, t0 + i * kP);
    const std::string report = FinishText();
    // With four blanks the report goes on after the expected text, so only its beginning is
    // compared; with one blank the whole must match.
    EXPECT_EQ(report.substr(0, c.report.size()), c.report);
    if (c.blanks == 1) {
      EXPECT_EQ(report, c.report) << "no interval: the report ends";
    }
  }
}

// Twenty pictures that repeated the one before: only the twelve longest are listed, longest first,
// each with what the lanes were busy with (idle time left out).
TEST_F(Timeline, TheTwelveLongestLateIntervalsAreListed) {
  timeline::NameThread("EE");
  const u64 t0 = timeline::Now();
  for (u64 i = 0; i < 120; ++i) timeline::testing::FrameAt(i + 1, t0 + i * kP);
  // Every fifth picture from 5 to 100 is left out, 20 in all. For i = 0 below, i - 1 wraps to a
  // huge value, which the upper bound rejects.
  auto skipped = [](u64 i) { return i >= 5 && i <= 100 && i % 5 == 0; };
  // A picture is shown 1 ms after its time, and one that follows a gap later still by 10 us for
  // each frame number before it. This makes every long interval different: picture 6 gets 0.05 ms
  // extra, picture 101 gets 1 ms.
  auto shown = [&](u64 i) { return t0 + i * kP + kMs + (skipped(i - 1) ? (i - 1) * 10 * kUs : 0); };
  std::thread([&] {
    timeline::NameThread("present");
    for (u64 i = 0; i < 120; ++i) {
      if (!skipped(i)) timeline::Presented(t0 + i * kP, shown(i));
    }
  }).join();
  // The longest interval runs from picture 99 to picture 101: 2 x 16.683 + 1 = 34.366 ms, printed
  // as 34.4. Both worker spans lie in its last 10 ms, so they belong to the first line listed.
  const u64 longest_end = shown(101);
  std::thread([&] {
    timeline::NameThread("VIF1 worker");
    timeline::Span("busy", longest_end - 10 * kMs, longest_end - 5 * kMs);
    timeline::Span("idle", longest_end - 5 * kMs, longest_end - kMs);
  }).join();
  const std::string report = FinishText();
  EXPECT_NE(report.find("\nframes shown late: 20 (20 frames' time the picture repeated)\n"), std::string::npos)
      << report;
  std::vector<double> listed;
  std::string first;
  for (const std::string& line : Lines(report)) {
    // Only the interval's length is captured; the time at which it happened depends on the run and
    // is matched by its form alone.
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("^  at [0-9]+\\.[0-9]{3} s: ([0-9.]+) ms; busy then:"))) continue;
    if (first.empty()) first = line;
    listed.push_back(std::stod(m[1]));
  }
  ASSERT_EQ(listed.size(), 12u) << report;
  EXPECT_DOUBLE_EQ(listed.front(), 34.4) << "the picture after frame 100's gap, 2 periods and 1 ms late";
  // Equal neighbours are allowed because the printed lengths are rounded to a tenth of a
  // millisecond, while the intervals differ by 0.05 ms.
  for (size_t i = 1; i < listed.size(); ++i) EXPECT_GE(listed[i - 1], listed[i]) << report;
  EXPECT_NE(first.find(" VIF1 worker: busy 5.0 ms;"), std::string::npos) << first;
  EXPECT_EQ(first.find("idle"), std::string::npos) << first;
}

TEST_F(Timeline, AnUnwritablePathSkipsTheFileButNotTheReport) {
  // A regular file stands where the path needs a folder, so creating the trace fails whatever
  // rights the user has.
  std::ofstream(folder_ / "file") << "not a folder";
  const fs::path path = folder_ / "file" / "t.json";
  setenv("ZO2ZORI_PROFILE", path.c_str(), 1);
  for (u64 f = 1; f <= 3; ++f) timeline::Frame(f);
  const std::string err = FinishText();
  EXPECT_NE(err.find("=== frame pacing (ZO2ZORI_PROFILE) ===\n3 blanks, "), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace zo2zori
