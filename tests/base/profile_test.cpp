// Profile sections: exclusive nested time, spans on the timeline, the summary line, sampling
// switches and the GPU renderer thread's clock.
#include "host/base/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/run/frame_end.h"
#include "tests/support/capture.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

u64 Ns(Clock::duration d) { return static_cast<u64>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()); }

// Busy for d on this thread (sleeping would do as well: sections count wall time).
void Spend(Clock::duration d) { std::this_thread::sleep_for(d); }

// A clock of the test's own for the sections: it moves only when the test says, so the times
// counted are exact however busy the machine is.
std::atomic<u64> g_fake_ns{1000000000};
u64 FakeClock() { return g_fake_ns.load(); }
void Pass(Clock::duration d) { g_fake_ns += Ns(d); }

TEST(Profile, ANestedSectionPausesTheOneAroundIt) {
  testing::SetProfileClock(FakeClock);
  {
    Timed outer(Section::kVu1);
    Pass(20ms);
    {
      Timed inner(Section::kGsDrawing);
      Pass(30ms);
    }
    Pass(10ms);
  }
  Pass(5ms);  // outside every section: nobody's
  EXPECT_EQ(testing::SectionNanoseconds(Section::kGsDrawing), Ns(30ms));
  EXPECT_EQ(testing::SectionNanoseconds(Section::kVu1), Ns(30ms)) << "the inner 30 ms are not the outer section's";
}

TEST(Profile, AThreadThatEndedStillCounts) {
  std::thread([] {
    Timed iop(Section::kIop);
    Spend(15ms);
  }).join();
  EXPECT_GE(testing::SectionNanoseconds(Section::kIop), Ns(15ms));
  EXPECT_NE(ProfileSummary().find(", IOP "), std::string::npos) << ProfileSummary();
}

// Sections 0-3 always, 4-10 only with time, in order, each with its share of the time since the
// program started.
TEST(Profile, TheSummaryLine) {
  testing::SetProfileClock(FakeClock);
  Pass(100ms);
  EXPECT_EQ(ProfileSummary(), "time: 0.1 s; GS drawing 0.0%, GS image transfers 0.0%, VU1 0.0%, VU0 0.0%");
  {
    Timed wait(Section::kWaitingForGs);
    Pass(100ms);
  }
  {
    Timed dma(Section::kDmaVif);
    Pass(50ms);
  }
  Pass(250ms);
  EXPECT_EQ(ProfileSummary(), "time: 0.5 s; GS drawing 0.0%, GS image transfers 0.0%, VU1 0.0%, VU0 0.0%, DMA and "
                              "VIF 10.0%, waiting for the GS thread 20.0%");
}

// With sixteen sections open a seventeenth still counts its own time, but is not stacked and
// gets no span; the others' spans are recorded, and two closes of one section 10 us apart merge.
TEST(Profile, SectionsBecomeSpansOnTheTimeline) {
  const fs::path folder = fs::temp_directory_path() / ("profile_test_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path trace = folder / "t.json";
  setenv("ZO2ZORI_PROFILE", trace.c_str(), 1);
  testing::ResetRuntime();
  timeline::Frame(1);
  ASSERT_TRUE(timeline::On());
  testing::SetProfileClock(FakeClock);
  {
    Timed first(Section::kVu1);
    Pass(50us);
  }
  Pass(10us);
  {
    Timed again(Section::kVu1);  // opens 10 us after the first closed: one span
    Pass(50us);
  }
  Pass(30us);
  {
    Timed later(Section::kVu1);  // 30 us after: a span of its own
    Pass(50us);
  }
  {
    std::vector<std::unique_ptr<Timed>> open;
    for (int i = 0; i < 16; ++i) open.push_back(std::make_unique<Timed>(Section::kVu0));
    {
      Timed seventeenth(Section::kSpu2);
      Pass(2ms);
    }
    while (!open.empty()) open.pop_back();
  }
  EXPECT_EQ(testing::SectionNanoseconds(Section::kSpu2), Ns(2ms));
  {
    testing::OutputCapture err;
    timeline::Finish();
  }
  std::ifstream in(trace);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto count = [&text](const std::string& name) {
    size_t n = 0;
    for (size_t at = text.find("\"ph\":\"X\",\"name\":\"" + name + "\""); at != std::string::npos;
         at = text.find("\"ph\":\"X\",\"name\":\"" + name + "\"", at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("VU1"), 2u) << text;
  EXPECT_EQ(count("SPU2"), 0u) << text;
  EXPECT_GE(count("VU0"), 1u) << text;
  unsetenv("ZO2ZORI_PROFILE");
  fs::remove_all(folder);
}

TEST(Profile, SamplingStartsAtItsFrame) {
  EXPECT_TRUE(Sampling()) << "on from the start";
  SetSampleFrom(500);
  EXPECT_FALSE(Sampling());
  FrameDone(499);
  EXPECT_FALSE(Sampling());
  FrameDone(500);
  EXPECT_TRUE(Sampling()) << "the frame end switches it on";
  SetSampleFrom(0);
  EXPECT_TRUE(Sampling());
}

// The sampling switch reaches the GPU renderer thread's start through the setter the run
// registers: on installs NoteRendererThread, off and the reset remove it; nothing is installed
// while no setter is registered, and the reset keeps the registration.
std::vector<void (*)()> g_starts;
void RecordStart(void (*start)()) { g_starts.push_back(start); }

TEST(Profile, TheRendererSwitchInstallsThroughTheRegisteredSetter) {
  RegisterRendererThreadStart(nullptr);
  g_starts.clear();
  SetSampleRendererThread(true);
  EXPECT_TRUE(g_starts.empty()) << "no setter registered";
  RegisterRendererThreadStart(RecordStart);
  SetSampleRendererThread(true);
  EXPECT_TRUE(SampleRendererThread());
  SetSampleRendererThread(false);
  EXPECT_FALSE(SampleRendererThread());
  testing::ResetRuntime();
  SetSampleRendererThread(true);
  const std::vector<void (*)()> expected{NoteRendererThread, nullptr, nullptr, NoteRendererThread};
  EXPECT_EQ(g_starts, expected) << "on, off, the reset, on after the reset";
  RegisterRendererThreadStart(nullptr);
  testing::ResetRuntime();
}

// The renderer thread's processor time as the profile reads it lies between the thread's own
// readings of its clock before and after, with the thread blocked (using none) in between.
TEST(Profile, TheRendererThreadsClock) {
  EXPECT_EQ(RendererThreadCpuMs(), 0.0) << "before the renderer thread started";
  EXPECT_EQ(RendererThreadCycles(), 0u);
  const auto own_ms = [] {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
  };
  std::atomic<int> step{0};  // 1: spun, 2: read
  double before = 0, after = 0;
  std::thread renderer([&] {
    NoteRendererThread();
    while (own_ms() < 30.0) {  // 30 ms of this thread's own processor time, however busy the machine is
    }
    before = own_ms();
    step = 1;
    step.notify_all();
    step.wait(1);
    after = own_ms();
  });
  step.wait(0);
  const double ms = RendererThreadCpuMs();
  const u64 cycles = RendererThreadCycles();
  step = 2;
  step.notify_all();
  renderer.join();
  EXPECT_GE(before, 30.0);
  EXPECT_GE(ms, before) << "30 ms spinning";
  EXPECT_LE(ms, after);
  EXPECT_GE(cycles, static_cast<u64>(before * 1e6));
  EXPECT_LE(cycles, static_cast<u64>(after * 1e6));
}

}  // namespace
}  // namespace zo2zori
