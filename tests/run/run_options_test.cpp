// The command line: the option table, values, the options that act while parsing, and what
// Main does after the last argument when nothing can be run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/base/settings.h"
#include "host/run/host.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

// Parses the words (after a program name) into options; the status ParseCommandLine returned.
int Parse(std::vector<std::string> words, Options* options) {
  // The added word becomes argv[0], which is not parsed as an argument. It must go in before the
  // pointers are collected, because inserting moves the strings they point into. The closing null
  // is not counted in argc, which is taken from words.size().
  words.insert(words.begin(), "kv2");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data(), options);
}

// Builds argv the same way as Parse but enters through Main, so the result also covers what
// happens once parsing is over.
int RunMain(std::vector<std::string> words) {
  words.insert(words.begin(), "kv2");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return Main(static_cast<int>(words.size()), argv.data());
}

// Every option that takes values, with how many.
const std::pair<const char*, int> kValueOptions[] = {
    {"--disc", 1},          {"--audio-wav", 1},     {"--memcard", 1},       {"--timeout", 1},
    {"--budget", 1},        {"--real-time-from", 1}, {"--fast-until", 1},   {"--until-frame", 1},
    {"--setting", 1},       {"--setting-at", 1},    {"--press", 1},         {"--key", 1},
    {"--mouse", 1},         {"--record-input", 1},  {"--replay-input", 1},  {"--gs-trace-frame", 1},
    {"--gs-dump-frame", 1}, {"--gs-replay", 2},     {"--frames", 1},        {"--frames-every", 1},
    {"--frames-from", 1},   {"--frames-limit", 1},  {"--frame-times", 1},   {"--watch", 1},
    {"--watch-write", 1},   {"--peek", 1},          {"--dump-ram", 1},      {"--discover", 1},
    {"--limit", 1},         {"--sample-from", 1},   {"--vu-snapshot", 3},   {"--vu-record", 1},
    {"--vu-bench", 1},
};

// Puts each option last on the line with 0 up to one fewer than its values, so the words run out
// while it is being read. For --vu-snapshot that is 0, 1 and 2 values. The message is the same as
// for a name that does not exist, and the count check makes a changed table show up here.
TEST(CommandLine, AValueOptionWithoutAllItsValuesIsAnUnknownOption) {
  EXPECT_EQ(sizeof kValueOptions / sizeof kValueOptions[0], 33u);
  for (const auto& [name, values] : kValueOptions) {
    for (int given = 0; given < values; ++given) {
      SCOPED_TRACE(std::string(name) + " with " + std::to_string(given) + " values");
      std::vector<std::string> words = {"game.elf", name};
      for (int i = 0; i < given; ++i) words.push_back("7");
      Options options;
      testing::OutputCapture err(2);
      EXPECT_EQ(Parse(words, &options), 64);
      EXPECT_EQ(err.Text(), std::string("unknown option ") + name + "\n");
    }
  }
}

// Names must match exactly, in case too, and a value cannot be joined with "=". Since the captured
// text is compared whole, a second message for --also-bogus would fail the test.
TEST(CommandLine, UnknownOptionsEndTheCommandLineAtOnce) {
  for (const char* bogus : {"--bogus", "--", "--DISC", "--disc=x.iso", "--limit5"}) {
    SCOPED_TRACE(bogus);
    Options options;
    testing::OutputCapture err(2);
    EXPECT_EQ(Parse({bogus, "--also-bogus"}, &options), 64);
    EXPECT_EQ(err.Text(), std::string("unknown option ") + bogus + "\n");
  }
}

TEST(CommandLine, DefaultsAreThoseOfARunWithoutOptions) {
  Options o;
  // -1 is the status for "parsed, carry on"; any other value ends the program's command line.
  ASSERT_EQ(Parse({}, &o), -1);
  // The largest signed 64-bit value.
  EXPECT_EQ(o.budget, 9223372036854775807);
  EXPECT_EQ(o.limit, 40);
  EXPECT_EQ(o.timeout, 30);
  EXPECT_EQ(o.frames_every, 30);
  EXPECT_EQ(o.frames_limit, 200);
  EXPECT_EQ(o.gs_trace_frame, -1);
  EXPECT_EQ(o.gs_dump_frame, -1);
  EXPECT_EQ(o.until_frame, 0u);
  EXPECT_TRUE(o.executable.empty() && o.disc.empty() && o.memcard.empty());
  EXPECT_FALSE(o.window || o.launcher || o.virtual_time || o.sample);
}

// Two leading dashes make a word an option; "-x" has one and is therefore taken as a file name.
// The same Options is parsed into twice, so the second call overwrites the executable left by the
// first.
TEST(CommandLine, ArgumentsThatAreNoOptionNameTheExecutableAndTheLastWins) {
  Options o;
  ASSERT_EQ(Parse({"first.elf", "--virtual-time", "second.elf"}, &o), -1);
  EXPECT_EQ(o.executable, "second.elf");
  EXPECT_TRUE(o.virtual_time);
  ASSERT_EQ(Parse({"-x"}, &o), -1);
  EXPECT_EQ(o.executable, "-x");
}

// An option takes the next word without looking at it. --disc swallows "--window", which is why
// the window flag stays false.
TEST(CommandLine, ValuesAreTakenWhateverTheyLookLike) {
  Options o;
  ASSERT_EQ(Parse({"--disc", "--window", "--limit", "-1", "--memcard", "-m"}, &o), -1);
  EXPECT_EQ(o.disc, "--window");
  EXPECT_FALSE(o.window);
  EXPECT_EQ(o.limit, -1);
  EXPECT_EQ(o.memcard, "-m");
}

// Counts and frames are read as decimal, addresses as hexadecimal with or without 0x: "100000"
// after --watch gives 0x00100000, while "1000" after --budget gives 1000.
TEST(CommandLine, NumbersReadUpToTheFirstNonDigit) {
  Options o;
  ASSERT_EQ(Parse({"--limit", "12x", "--timeout", "315360000", "--budget", "1000", "--until-frame", "600",
                   "--watch", "100000", "--peek", "0x100800", "--watch-write", "1FFFFFF0", "--frame-times", "60"},
                  &o),
            -1);
  EXPECT_EQ(o.limit, 12);
  EXPECT_EQ(o.timeout, 315360000);
  EXPECT_EQ(o.budget, 1000);
  EXPECT_EQ(o.until_frame, 600u);
  EXPECT_EQ(o.watch, std::vector<u32>{0x00100000});
  EXPECT_EQ(o.peek, std::vector<u32>{0x00100800});
  EXPECT_EQ(o.watch_writes, std::vector<u32>{0x1FFFFFF0});
  EXPECT_EQ(o.frame_times, 60u);
}

// Unlike "12x", "zz" has no digit to begin with, and z is not a hexadecimal digit either, so
// --peek refuses it as well. The parse ends with 64 instead of falling back to a default.
TEST(CommandLine, AValueWithoutANumberEndsTheCommandLineWithAMessage) {
  for (const char* option : {"--limit", "--timeout", "--budget", "--until-frame", "--peek", "--frames-every"}) {
    SCOPED_TRACE(option);
    Options o;
    testing::OutputCapture err(2);
    EXPECT_EQ(Parse({option, "zz", "game.elf"}, &o), 64);
    EXPECT_EQ(err.Text(), std::string(option) + " zz: not a number\n");
  }
}

// The form is BUTTON@FROM[-TO][:VALUE]. Without TO the press ends five frames after FROM, so
// cross@100 gives 105; without VALUE it is 255. Values are held within 1 to 255: 300 becomes 255
// and 0 becomes 1. In pad2:cross@1 the colon stands before the "@" and so belongs to the button
// name.
TEST(CommandLine, PressesReadButtonFramesAndValue) {
  struct Case {
    const char* text;
    const char* button;
    u64 from, to;
    u8 value;
  };
  const Case cases[] = {
      {"cross@100", "cross", 100, 105, 255},     {"cross@100-120:0", "cross", 100, 120, 1},
      {"cross@100:300", "cross", 100, 105, 255}, {"circle@7-9:2", "circle", 7, 9, 2},
      {"l1@0:1", "l1", 0, 5, 1},                 {"start@3:255", "start", 3, 8, 255},
      {"start@3:254", "start", 3, 8, 254},       {"pad2:cross@1", "pad2:cross", 1, 6, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Options o;
    ASSERT_EQ(Parse({"--press", c.text}, &o), -1);
    ASSERT_EQ(o.presses.size(), 1u);
    EXPECT_EQ(o.presses[0].button, c.button);
    EXPECT_EQ(o.presses[0].from, c.from);
    EXPECT_EQ(o.presses[0].to, c.to);
    EXPECT_EQ(o.presses[0].value, c.value);
  }
  // A press that cannot be read leaves the status at -1 and the list empty.
  Options o;
  testing::OutputCapture err(2);
  ASSERT_EQ(Parse({"--press", "cross"}, &o), -1);  // without "@": dropped silently
  EXPECT_TRUE(o.presses.empty());
  EXPECT_EQ(err.Text(), "");
}

// Options act in the order they are written, so --no-memcard has no hold over a --memcard that
// comes after it.
TEST(CommandLine, NoMemcardClearsOnlyAnEarlierMemcard) {
  Options o;
  ASSERT_EQ(Parse({"--memcard", "card", "--no-memcard"}, &o), -1);
  EXPECT_EQ(o.memcard, "");
  ASSERT_EQ(Parse({"--no-memcard", "--memcard", "card"}, &o), -1);
  EXPECT_EQ(o.memcard, "card");
}

// --gpu-show switches on both shadow flags but not gpu itself, and --gpu-shadow-rtt switches on
// gpu_shadow but not gpu_show. The second parse needs a fresh Options, since gpu_show from the
// first would still be set.
TEST(CommandLine, SamplingOptionsImplySampleAndShadowOptionsImplyTheirBase) {
  Options o;
  ASSERT_EQ(Parse({"--sample-vif1", "--gpu-show"}, &o), -1);
  EXPECT_TRUE(o.sample && o.sample_vif1 && !o.sample_gs);
  EXPECT_TRUE(o.gpu_shadow && o.gpu_shadow_rtt && o.gpu_show && !o.gpu);
  Options p;
  ASSERT_EQ(Parse({"--sample-from", "30", "--gpu-shadow-rtt"}, &p), -1);
  EXPECT_TRUE(p.sample);
  EXPECT_EQ(p.sample_from, 30);
  EXPECT_TRUE(p.gpu_shadow && p.gpu_shadow_rtt && !p.gpu_show);
}

// The three values are used up by the option, so the fourth word is again free to name the
// executable.
TEST(CommandLine, VuSnapshotTakesFileFrameAndCount) {
  Options o;
  ASSERT_EQ(Parse({"--vu-snapshot", "snap.bin", "120", "4", "x.elf"}, &o), -1);
  EXPECT_EQ(o.vu_snapshot, "snap.bin");
  EXPECT_EQ(o.vu_snapshot_from, 120);
  EXPECT_EQ(o.vu_snapshot_count, 4u);
  EXPECT_EQ(o.executable, "x.elf");
}

// --setting-at goes to the settings store at once: the first "=" and the last "@".
TEST(CommandLine, SettingAtSchedulesOrSaysHowItIsWritten) {
  // "k=v@x@12" splits into key k, value v@x and frame 12. In "a@b=c" the only "@" comes before the
  // "=", so no frame is left and the entry is refused. A refused entry prints its message but does
  // not stop the parse, hence the -1.
  Options o;
  testing::OutputCapture err(2);
  ASSERT_EQ(Parse({"--setting-at", "k=v@x@12", "--setting-at", "a@b=c", "--setting-at", "nothing"}, &o), -1);
  EXPECT_EQ(err.Text(), "--setting-at a@b=c: KEY=VALUE@FRAME\n--setting-at nothing: KEY=VALUE@FRAME\n");
  // One frame early the setting still reads as the fallback "-"; it takes effect at frame 12
  // exactly.
  ApplyScheduledSettings(11);
  EXPECT_EQ(Setting("k", "-"), "-");
  ApplyScheduledSettings(12);
  EXPECT_EQ(Setting("k", "-"), "v@x");
  EXPECT_EQ(Setting("a@b", "-"), "-");
}

// A script that cannot be read only prints its form; parsing goes on and returns -1 either way.
// Key names are accepted in either case, and hexadecimal codes too, though not 0x0. A mouse script
// needs both X and Y, so "30:0.5" is refused while the button letter may be left out.
TEST(CommandLine, KeyAndMouseScriptsSayWhenTheyCannotBeRead) {
  struct Case {
    const char* option;
    const char* value;
    bool refused;
  };
  const Case cases[] = {
      {"--key", "x", true},          {"--key", "a@10", false},      {"--key", "A@10-20", false},
      {"--key", "0x7B@1", false},    {"--key", "f1@3", true},       {"--key", "enter@3", false},
      {"--key", "0x0@3", true},      {"--mouse", "q", true},        {"--mouse", "30:0.5,0.5", false},
      {"--mouse", "30:0.5,0.5,L", false}, {"--mouse", "30:0.5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.value);
    Options o;
    testing::OutputCapture err(2);
    ASSERT_EQ(Parse({c.option, c.value}, &o), -1);
    const std::string message = std::string(c.option) + " " + c.value +
                                (std::string(c.option) == "--key" ? ": KEY@FROM[-TO]\n" : ": FRAME:X,Y[,L|R|U|D]\n");
    if (c.refused) {
      EXPECT_EQ(err.Text(), message);
    } else {
      // Looks only for the absence of the refusal, so other text on the stream does not fail the
      // accepted cases.
      EXPECT_EQ(err.Text().find(message), std::string::npos);
    }
  }
}

// The GS replay runs as soon as it is read: what follows is never looked at.
TEST(CommandLine, GsReplayEndsTheCommandLineWithItsResult) {
  // The record file cannot be opened, so the replay returns a failure that is neither 0 nor the
  // carry-on status -1. The missing "unknown option" text shows that --bogus was not reached.
  Options o;
  testing::OutputCapture err(2);
  const int status = Parse({"--gs-replay", "record.bin", "out", "--bogus"}, &o);
  EXPECT_NE(status, -1);
  EXPECT_NE(status, 0);
  EXPECT_EQ(err.Text().find("unknown option"), std::string::npos);
  EXPECT_NE(err.Text().find("gs-replay: cannot open record.bin\n"), std::string::npos);
}

// Flags alone do not count as something to run: with neither an executable nor a disc, Main prints
// the usage and returns 64, even when --launcher and --window are given.
TEST(CommandLine, NothingToRunPrintsTheUsage) {
  const std::string usage =
      "usage: kv2 <executable from the game disc> | --disc <image> [--trace] [--notes] [--watch addr] "
      "[--peek addr] [--budget N] [--limit N] [--timeout seconds]\n";
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, std::vector<std::string>{"--launcher", "--window"},
        std::vector<std::string>{"--virtual-time", "--limit", "3"}}) {
    testing::OutputCapture err(2);
    EXPECT_EQ(RunMain(words), 64);
    EXPECT_EQ(err.Text(), usage);
  }
}

// The executable is named as well, yet the one line about the snapshot is all that is printed, and
// the benchmark's failure becomes the exit status 1.
TEST(CommandLine, TheVuBenchmarkRunsInsteadOfTheGame) {
  testing::OutputCapture err(2);
  const int status = RunMain({"--vu-bench", "no-such-snapshot-file.bin", "game.elf"});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.Text(), "vu: cannot read no-such-snapshot-file.bin\n");
}

}  // namespace
}  // namespace zo2zori
