// The GS input ring: record framing, wake-ups, producers on a VIF1 worker and the EE thread,
// failures on the GS thread, stopping, frame ends, the hitch line and frames' due times.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/gs/gs.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/gs/gs_kit.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

using gs::detail::Feed;
using gs::detail::kRingWords;
using testing::gs_kit::Gif;

constexpr u32 kNoAddress = 0xFFFFFFFFu;

// ---------------------------------------------------------------------------------------------
// Framing, on a ring of the test's own that no thread consumes.

class RingFraming : public ::testing::Test {
 protected:
  void SetUp() override {
    feed = std::make_unique<Feed>();
    gs::detail::g_feed.store(feed.get());
  }
  void TearDown() override { gs::detail::g_feed.store(nullptr); }
  // Puts every position of the empty ring at p.
  void At(u64 p) {
    feed->cursor = p;
    feed->published.store(p);
    feed->consumed.store(p);
    feed->consumed_seen = p;
  }
  u32 Slot(u64 p) const { return feed->ring[p & gs::detail::kRingMask]; }
  std::unique_ptr<Feed> feed;
};

TEST_F(RingFraming, EachProducerWritesItsRecord) {
  SetGsFrameHandler([](u64) {});
  const u32 native[3] = {7, 8, 9};
  const u32 words[2] = {0xA, 0xB};
  const struct {
    const char* name;
    std::function<void()> produce;
    std::vector<u32> record;
  } rows[] = {
      // clang-format off
      {"quadword", [] { GsQword(1, 0x1111222233334444ull, 0x5555666677778888ull); },
       {0x11000000, 0x33334444, 0x11112222, 0x77778888, 0x55556666}},
      {"word", [] { GsWord(2, 0xDEADBEEF); }, {0x22000000, 0xDEADBEEF}},
      {"words", [&] { GsWords(3, words, 2, 0x1000); }, {0x33000002, 0x1000, 0xA, 0xB}},
      {"privileged", [] { GsPrivileged(0x12000070, 0x0000000100000002ull); }, {0x40000000, 0x12000070, 2, 1}},
      {"frame end", [] { GsFrame(0x100000005ull); }, {0x60000000, 5, 1}},
      {"register", [] { GsRegister(0x3B, 0x0000000300000004ull); }, {0x70000000, 0x3B, 4, 3}},
      {"native", [&] { GsNative(native, 3); }, {0xC1000003, 7, 8, 9}},
      // clang-format on
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    At(1000);
    r.produce();
    ASSERT_EQ(feed->cursor, 1000 + r.record.size());
    EXPECT_EQ(feed->published.load(), feed->cursor);
    for (size_t i = 0; i < r.record.size(); ++i) EXPECT_EQ(Slot(1000 + i), r.record[i]) << i;
  }
}

TEST_F(RingFraming, ARecordThatDoesNotFitBeforeTheEndWrapsAndAnExactFitDoesNot) {
  const u32 words[6] = {1, 2, 3, 4, 5, 6};
  const struct {
    u32 room;  // words left before the end of the ring
    u32 count;
    bool wraps;
  } rows[] = {{3, 2, true}, {4, 2, false}, {5, 2, false}, {7, 6, true}, {8, 6, false}, {1, 1, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.room) + " left, " + std::to_string(r.count + 2) + " words");
    const u64 start = 5 * static_cast<u64>(kRingWords) - r.room;
    At(start);
    GsWords(3, words, r.count, kNoAddress);
    const u64 at = r.wraps ? 5ull * kRingWords : start;
    if (r.wraps) {
      EXPECT_EQ(Slot(start), 0x50000000u);
    }
    EXPECT_EQ(Slot(at), 0x30000000u | 3u << 24 | r.count);
    EXPECT_EQ(Slot(at + 2), 1u);
    EXPECT_EQ(feed->cursor, at + r.count + 2);
    EXPECT_EQ(feed->published.load(), feed->cursor);
  }
}

TEST_F(RingFraming, ALongRunIsCutIntoRecordsWithTheirAddresses) {
  std::vector<u32> words(0x80001);
  for (u32 i = 0; i < words.size(); ++i) words[i] = i;
  for (u32 address : {0x00100000u, kNoAddress}) {
    SCOPED_TRACE(address);
    At(0);
    GsWords(1, words.data(), 0x80001, address);
    EXPECT_EQ(Slot(0), 0x31000000u | 0x80000u);
    EXPECT_EQ(Slot(1), address);
    EXPECT_EQ(Slot(2 + 0x7FFFF), 0x7FFFFu);
    const u64 second = 0x80002;
    EXPECT_EQ(Slot(second), 0x31000001u);
    EXPECT_EQ(Slot(second + 1), address == kNoAddress ? kNoAddress : address + 0x200000);
    EXPECT_EQ(Slot(second + 2), 0x80000u);
    EXPECT_EQ(feed->cursor, second + 3);
  }
}

// An empty native packet (a replayed record's 'N' of 0 words, with no words behind it) is no
// record at all, like an empty run of words.
TEST_F(RingFraming, EmptyRunsAndNativePacketsWriteNothing) {
  At(64);
  GsNative(nullptr, 0);
  GsWords(3, nullptr, 0, kNoAddress);
  EXPECT_EQ(feed->cursor, 64u);
}

TEST_F(RingFraming, AnOverlongNativePacketWritesNothingAndIsNotedOnce) {
  std::vector<u32> packet(0x80000);
  At(64);
  testing::OutputCapture err;
  GsNative(packet.data(), 0x80000);
  GsNative(packet.data(), 0x80000);
  EXPECT_EQ(feed->cursor, 64u);
  EXPECT_EQ(err.Text(), "[host] a native packet of 524288 words is longer than one GS ring record: dropped "
                        "(further ones too, unnoted)\n");
  GsNative(packet.data(), 0x7FFFF);
  EXPECT_EQ(feed->cursor, 64u + 0x80000);
}

TEST_F(RingFraming, PrivilegedWritesAndFrameEndsWakeASleepingConsumerAndSmallRunsDoNot) {
  SetGsFrameHandler([](u64) {});
  At(0);
  feed->consumer_sleeping.store(true);
  std::vector<u32> words(4000);
  GsWords(3, words.data(), 100, kNoAddress);
  GsWord(3, 0);
  GsQword(3, 0, 0);
  EXPECT_EQ(feed->wakes.load(), 0u);
  GsWords(3, words.data(), 4000, kNoAddress);  // 4111 words pending now
  EXPECT_EQ(feed->wakes.load(), 1u);
  At(10000);
  GsPrivileged(0x12000000, 1);
  EXPECT_EQ(feed->wakes.load(), 2u);
  GsFrame(1);
  EXPECT_EQ(feed->wakes.load(), 3u);
  feed->consumer_sleeping.store(false);
  GsPrivileged(0x12000000, 1);
  EXPECT_EQ(feed->wakes.load(), 3u);  // a consumer that does not sleep needs no wake-up
}

// ---------------------------------------------------------------------------------------------
// Frame ends without a GS thread.

TEST(GsFrames, WithoutAHandlerNothingHappens) {
  EXPECT_FALSE(GsFrame(3));
  EXPECT_EQ(g_gs_frames_submitted.load(), 0u);
  EXPECT_EQ(GsFramesInFlight(), 0u);
}

TEST(GsFrames, WithoutARingTheHandlerRunsAtOnce) {
  std::vector<u64> frames;
  SetGsFrameHandler([&](u64 f) { frames.push_back(f); });
  const u32 wake = g_blank_wake_seq.load();
  EXPECT_TRUE(GsFrame(9));
  EXPECT_EQ(frames, std::vector<u64>{9});
  EXPECT_EQ(g_blank_wake_seq.load(), wake + 1);
  EXPECT_EQ(GsFramesInFlight(), 0u);
  EXPECT_NE(FrameEndedNs(9), 0u);
  EXPECT_EQ(FrameEndedNs(9), FrameEndedNs(9 + 256));
}

// ---------------------------------------------------------------------------------------------
// A VIF1 worker of the test's own: a thread that runs queued jobs in order.

struct WorkerShim {
  static WorkerShim* self;
  static thread_local bool on;
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool quit = false;
  std::thread thread;

  WorkerShim() {
    self = this;
    thread = std::thread([this] {
      on = true;
      std::unique_lock<std::mutex> lock(mutex);
      for (;;) {
        cv.wait(lock, [&] { return quit || !jobs.empty(); });
        if (jobs.empty()) return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        lock.unlock();
        job();
        lock.lock();
        busy = false;
        cv.notify_all();
      }
    });
    SetGsWorker(GsWorker{[] { return true; }, [] { return on; }, [](const char*, u32) { self->Join(); },
                         [](std::function<void()> job) { self->Queue(std::move(job)); },
                         [](std::function<void()> job) { self->Queue(std::move(job)); }, [] { return u64{0}; }});
  }
  ~WorkerShim() {
    Join();
    {
      std::lock_guard<std::mutex> lock(mutex);
      quit = true;
    }
    cv.notify_all();
    thread.join();
    testing::ResetRuntime();
  }
  void Queue(std::function<void()> job) {
    if (on) {
      job();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    jobs.push_back(std::move(job));
    cv.notify_all();
  }
  void Join() {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return jobs.empty() && !busy; });
  }
};
WorkerShim* WorkerShim::self = nullptr;
thread_local bool WorkerShim::on = false;

// A LABEL write (register 0x62, changes nothing but the serial) with a sequence number.
Gif Label(u64 seq) {
  Gif g;
  g.AD({{0x62, seq}});
  return g;
}

class GsThreads : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { testing::SetGsSplit(GetParam() ? 1 : 0); }
  void TearDown() override { testing::ResetRuntime(); }
};

TEST_P(GsThreads, ProducersOnTheWorkerAndTheEeThreadKeepTheGuestsOrder) {
  std::vector<std::string> log;  // written on the GS thread only
  gs::TheGs().apply_observer = [&](u32 reg, u64 value) {
    if (reg == 0x62) log.push_back("L" + std::to_string(value));
  };
  SetGsFrameHandler([&](u64 frame) {
    log.push_back("F" + std::to_string(frame) + " bg" + std::to_string(gs::TheGs().bgcolor));
  });
  WorkerShim worker;
  StartGsThread();
  std::vector<std::string> expect;
  u64 seq = 0;
  for (u64 frame = 1; frame <= 200; ++frame) {
    const u64 a = seq++, b = seq++, c = seq++, d = seq++;
    worker.Queue([a] {
      const Gif g = Label(a);
      GsWords(1, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);
    });
    const Gif g = Label(b);
    GsWords(3, g.w.data(), static_cast<u32>(g.w.size()), kNoAddress);  // joins the worker first
    GsPrivileged(0x120000E0, c);                                        // through the worker's queue
    worker.Queue([d] {
      const Gif g2 = Label(d);
      for (u32 w : g2.w) GsWord(2, w);
    });
    EXPECT_TRUE(GsFrame(frame));  // through the worker's queue too
    for (u64 s : {a, b, d}) expect.push_back("L" + std::to_string(s));
    expect.push_back("F" + std::to_string(frame) + " bg" + std::to_string(c));
  }
  SyncGs();
  EXPECT_EQ(log, expect);
  EXPECT_EQ(GsFramesInFlight(), 0u);
  EXPECT_EQ(g_gs_frames_submitted.load(), 200u);
  StopGsThread();
}

TEST_P(GsThreads, AThrowingHookIsRethrownOnceAndTheThreadGoesOn) {
  gs::Gs& g = gs::TheGs();
  g.software_drawing = false;
  int calls = 0;
  g.draw_hook = [&](const gs::Gs::DrawCall&) {
    if (++calls == 1) throw std::runtime_error("hook failed");
  };
  StartGsThread();
  Gif points;
  points.AD({{0x00, 0}, {0x05, 0}});
  GsWords(3, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
  bool thrown = false;
  try {
    SyncGs();
    // The failure may also show at a producer call made after it was stored.
    GsWords(3, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
    SyncGs();
  } catch (const std::runtime_error& e) {
    thrown = true;
    EXPECT_STREQ(e.what(), "hook failed");
  }
  EXPECT_TRUE(thrown);
  EXPECT_NO_THROW(SyncGs());
  const int before = calls;
  GsWords(3, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
  EXPECT_NO_THROW(SyncGs());
  EXPECT_EQ(calls, before + 1);

  // A frame handler that throws: the frame still counts as done.
  SetGsFrameHandler([](u64) { throw std::runtime_error("frame failed"); });
  GsFrame(1);
  EXPECT_THROW(SyncGs(), std::runtime_error);
  EXPECT_EQ(GsFramesInFlight(), 0u);
  EXPECT_NO_THROW(StopGsThread());
}

TEST_P(GsThreads, StoppingDrainsAndProducersDecodeInlineAfterwards) {
  gs::Gs& g = gs::TheGs();
  g.software_drawing = false;
  std::atomic<u64> draws{0};
  g.draw_hook = [&](const gs::Gs::DrawCall&) { draws.fetch_add(1); };
  StartGsThread();
  StartGsThread();  // a second start does nothing
  Gif points;
  points.AD({{0x00, 0}, {0x05, 0}, {0x05, 0}, {0x05, 0}});
  for (int i = 0; i < 5000; ++i) GsWords(1 + i % 3, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
  StopGsThread();
  EXPECT_EQ(draws.load(), 15000u);
  EXPECT_EQ(gs::detail::g_feed.load(), nullptr);
  GsWords(1, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
  EXPECT_EQ(draws.load(), 15003u);
  StartGsThread();  // and it starts again
  GsWords(1, points.w.data(), static_cast<u32>(points.w.size()), kNoAddress);
  SyncGs();
  EXPECT_EQ(draws.load(), 15006u);
  StopGsThread();
}

TEST_P(GsThreads, ANativePacketKeepsItsPlaceInTheStream) {
  std::vector<std::string> log;
  gs::Gs& g = gs::TheGs();
  g.software_drawing = false;
  g.draw_hook = [&](const gs::Gs::DrawCall& c) { log.push_back("D" + std::to_string(c.vertices[0].z)); };
  g.native_hook = [&](const gs::Gs::NativeCall& c) {
    log.push_back("N" + std::to_string(c.words[5]) + " prim" + std::to_string(c.prim));
    return false;
  };
  StartGsThread();
  std::vector<std::string> expect;
  for (u32 i = 0; i < 50; ++i) {
    Gif p;
    p.AD({{0x00, 0}, {0x05, static_cast<u64>(i) << 32}});
    GsWords(1, p.w.data(), static_cast<u32>(p.w.size()), kNoAddress);
    const u32 packet[7] = {4, 0, 0, 6, 0, 1000 + i, 0};  // its own PRIM 6
    GsNative(packet, 7);
    expect.push_back("D" + std::to_string(i));
    expect.push_back("N" + std::to_string(1000 + i) + " prim6");
  }
  SyncGs();
  EXPECT_EQ(log, expect);
  EXPECT_EQ(g.gif.register_writes[0], 100u);
  EXPECT_EQ(g.gif.prim, 6u);
  StopGsThread();
}

// A full ring: the producer's wait counts as "waiting for the GS thread", and with the run timeline
// recording, the GS thread(s) leave "busy" spans and the due time of a frame its two instants.
TEST_P(GsThreads, AFullRingIsTimedAndTheGsThreadsLeaveBusySpans) {
  const std::filesystem::path folder = testing::FreshTestFolder("gs_feed_profile");
  const std::filesystem::path trace = folder / "t.json";
  setenv("ZO2ZORI_PROFILE", trace.c_str(), 1);
  unsetenv("ZO2ZORI_PROFILE_FROM");
  testing::ResetRuntime();
  testing::SetGsSplit(GetParam() ? 1 : 0);
  timeline::NameThread("EE");
  timeline::Frame(1);
  ASSERT_TRUE(timeline::On());

  // The GS thread holds in the frame handler until the producer has been seen waiting for room.
  std::mutex mutex;
  std::condition_variable cv;
  bool release = false;
  SetGsFrameHandler([&](u64) {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait(lock, [&] { return release; });
  });
  StartGsThread();
  ASSERT_TRUE(GsFrame(1));
  std::thread releaser([&] {
    Feed& front = gs::detail::TheFeed();
    for (int i = 0; i < 20000 && !front.producer_waiting.load(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
    cv.notify_all();
  });
  // LABEL writes: in split mode each quadword becomes a record of the back ring as well, so both
  // rings fill. 40 runs of 0x20000 words are more than the two rings hold.
  Gif run;
  run.TagQ(0x7FFF, 0, 1, 0xE);
  for (u32 i = 0; i < 0x7FFF; ++i) run.Q(i, 0x62);
  const u64 waited = testing::SectionNanoseconds(Section::kWaitingForGs);
  for (int i = 0; i < 40; ++i) GsWords(3, run.w.data(), static_cast<u32>(run.w.size()), kNoAddress);
  releaser.join();
  StopGsThread();
  EXPECT_GT(testing::SectionNanoseconds(Section::kWaitingForGs), waited);
  FrameDue(1);
  {
    testing::OutputCapture err;
    timeline::Finish();
  }

  std::ifstream in(trace);
  std::stringstream text;
  text << in.rdbuf();
  const std::string json = text.str();
  const auto lane = [&](const std::string& name) {
    std::smatch m;
    const std::regex re("\"tid\":([0-9]+),\"args\":\\{\"name\":\"" + name + "\"\\}");
    return std::regex_search(json, m, re) ? m[1].str() : std::string();
  };
  const auto has = [&](const std::string& tid, const std::string& form) {
    return json.find(form + ",\"pid\":1,\"tid\":" + tid + ",") != std::string::npos;
  };
  std::vector<std::string> lanes = {"GS"};
  if (GetParam()) lanes.push_back("GS decode");
  for (const std::string& name : lanes) {
    SCOPED_TRACE(name);
    const std::string tid = lane(name);
    ASSERT_FALSE(tid.empty()) << json.substr(0, 2000);
    EXPECT_TRUE(has(tid, "{\"ph\":\"X\",\"name\":\"busy\""));
  }
  const std::string ee = lane("EE");
  ASSERT_FALSE(ee.empty());
  EXPECT_TRUE(has(ee, "{\"ph\":\"i\",\"s\":\"t\",\"name\":\"frame's delay (us)\""));
  EXPECT_TRUE(has(ee, "{\"ph\":\"i\",\"s\":\"t\",\"name\":\"due after its blank (us)\""));
  EXPECT_TRUE(has(ee, "{\"ph\":\"X\",\"name\":\"waiting for the GS thread\""));
  unsetenv("ZO2ZORI_PROFILE");
  testing::ResetRuntime();
  testing::RemoveTestFolder(folder);
}

INSTANTIATE_TEST_SUITE_P(Modes, GsThreads, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Split" : "Single"; });

// ---------------------------------------------------------------------------------------------
// The hitch line.

GsBlankState g_blank;
GsBlankState Blank() { return g_blank; }

TEST(GsHitch, ALateFrameAndALongGapEachPrintALine) {
  g_hitch = true;
  g_blank = GsBlankState{};
  SetGsBlankSource(Blank);
  SetGsFrameHandler([](u64) {});
  testing::OutputCapture err;
  StartGsThread();
  const u64 b5 = HostNs() - 50000000;  // done 50 ms or more after its blank: late
  g_blank.last_vblank_ns = b5;
  GsFrame(5);
  SyncGs();
  g_blank.last_vblank_ns = b5 + 25000000;  // 25 ms after the last blank
  GsFrame(6);
  SyncGs();
  // Blanks in the future are never late: only the gaps count. 100 s is a long gap, 10 ms not.
  const u64 b8 = HostNs() + 100000000000ull;
  g_blank.last_vblank_ns = b8;
  GsFrame(8);
  SyncGs();
  g_blank.last_vblank_ns = b8 + 10000000;
  GsFrame(9);
  SyncGs();
  StopGsThread();
  const std::vector<std::string> lines = err.Lines();
  ASSERT_EQ(lines.size(), 3u) << err.Text();
  const std::string n = R"(-?\d+\.\d)";
  const std::regex first(R"(\[hitch\] frame 5: blank \+0\.0 ms after the last; EE )" + n + R"(, VIF1 -1\.0, GS took )" +
                         n + " done " + n + " ms after it; GS busy " + n + " ms; EE frame " + n +
                         R"( ms, idle 0\.0, VIF1 worker busy 0\.0)");
  EXPECT_TRUE(std::regex_match(lines[0], first)) << lines[0];
  const std::regex second(R"(\[hitch\] frame 6: blank \+25\.0 ms after the last; EE )" + n +
                          R"(, VIF1 -1\.0, GS took )" + n + " done " + n + " ms after it; GS busy " + n +
                          " ms; EE frame " + n + R"( ms, idle 0\.0, VIF1 worker busy 0\.0)");
  EXPECT_TRUE(std::regex_match(lines[1], second)) << lines[1];
  EXPECT_EQ(lines[2].rfind("[hitch] frame 8: blank +", 0), 0u) << lines[2];
  std::smatch m;
  ASSERT_TRUE(std::regex_search(lines[0], m, std::regex(R"(done (-?\d+\.\d) ms)")));
  EXPECT_GE(std::stod(m[1]), 50.0);
}

// ---------------------------------------------------------------------------------------------
// Due times.

TEST(GsFrameDue, Table) {
  constexpr i64 kMs = 1000000;
  const struct {
    const char* name;
    bool unlocked;
    u32 fast_forward;
    bool locked;
    double period;
    i64 phase;            // the unshifted due time sits this far past a refresh edge
    i64 end_ago;          // the frame ended this long ago; negative: in the future; 0: never
                          // (0.1 ms: the delay measured stays below the 6 ms floor)
    i64 expect_after_end; // the due time after the frame's end; -1: now
  } rows[] = {
      {"unlocked blanks", true, 0, false, 0, 0, 2 * kMs, -1},
      {"a future end", false, 0, false, 0, 0, -5 * kMs, -1},
      {"no end yet", false, 0, false, 0, 0, 0, -1},
      {"free running", false, 0, false, 0, 0, kMs / 10, 6 * kMs},
      {"late already", false, 0, false, 0, 0, 30 * kMs, -1},
      // Phase 0.3 of the period: moved to half a period past the edge.
      {"locked, early phase", false, 0, true, 16666000.0, 4999800, kMs / 10, 6 * kMs + 3333200},
      // Phase 0.7: to half a period past the next edge.
      {"locked, late phase", false, 0, true, 16666000.0, 11666200, kMs / 10, 6 * kMs + 13332800},
      // At double speed the limit is 2 x 8341500 - 1 ms: the shift loses a whole period.
      {"locked, over the cap", false, 2, true, 16666000.0, 9999600, kMs / 10, 6 * kMs + 14999400 - 16666000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    testing::ResetRuntime();
    const u64 now = HostNs();
    const u64 end = r.end_ago == 0 ? 0 : static_cast<u64>(static_cast<i64>(now) - r.end_ago);
    g_frame_ended[7] = end;
    g_blank = GsBlankState{};
    g_blank.unlocked = r.unlocked;
    g_blank.fast_forward = r.fast_forward;
    g_blank.refresh_locked = r.locked;
    g_blank.locked_period = r.period;
    if (r.locked) {
      const i64 due = static_cast<i64>(end) + 6 * kMs;
      g_blank.locked_anchor = static_cast<u64>(due - r.phase - 10 * 16666000ll);
    }
    SetGsBlankSource(Blank);
    const u64 before = HostNs();
    const u64 due = FrameDue(7);
    const u64 after = HostNs();
    if (r.expect_after_end < 0) {
      EXPECT_GE(due, before);
      EXPECT_LE(due, after);
    } else {
      EXPECT_EQ(static_cast<i64>(due - end), r.expect_after_end);
    }
  }
  testing::ResetRuntime();
}

}  // namespace
}  // namespace zo2zori
