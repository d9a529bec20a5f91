// The GS input ring, its producers, the GS thread(s) and the end-of-frame path.
#include "host/gs/gs_thread.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/timeline.h"
#include "host/gs/gs.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"

namespace zo2zori {

// Carries GS input from the threads that produce it to the thread or threads that execute it,
// through a ring of 32-bit words whose records start with a header. Producers write a record at
// the cursor, publish it and wake a sleeping consumer if need be; with no ring running they call
// the Gs directly. One GS thread normally does everything, while split mode puts a decode thread
// between a front and a back ring. Frame ends travel as records too, so a frame's handler runs
// after the work before it. Consumer exceptions are stored in the ring and rethrown in its
// producer.
std::function<void(u64)> g_frame_handler;
// When each frame ended, by the low 8 bits of its number: frame 300 uses slot 44 and overwrites
// frame 44. Zero means no time was taken.
u64 g_frame_ended[256] = {};
std::atomic<u64> g_gs_frames_submitted{0};
std::atomic<u64> g_gs_frames_completed{0};
std::atomic<u64> g_gs_busy_us{0};
bool g_hitch = std::getenv("ZO2ZORI_HITCH") != nullptr;

namespace gs::detail {
std::atomic<Feed*> g_feed{nullptr};
std::atomic<Feed*> g_back{nullptr};
}  // namespace gs::detail

using gs::detail::Feed;
using gs::detail::Header;
using gs::detail::kRingMask;
using gs::detail::kRingWords;
using gs::detail::kWakeWords;

namespace {

// ---- seams ----

// No worker: every producer is the caller itself. The run puts the VIF1 worker in its place
// when it sets up its threads.
bool NoWorker() { return false; }
void NoJoin(const char*, u32) {}
void RunHere(std::function<void()> job) { job(); }
u64 NoBusyTime() { return 0; }

constexpr GsWorker kNoWorker{NoWorker, NoWorker, NoJoin, RunHere, RunHere, NoBusyTime};
GsWorker g_worker = kNoWorker;

GsBlankState UnknownBlank() { return GsBlankState{}; }
GsBlankState (*g_blank_source)() = UnknownBlank;

// Whether the rings exist yet (16 MiB each: made by the first start only).
std::atomic<bool> g_front_made{false};
// Lets ResetThreads look at a ring without calling TheBack(), which would construct one just to
// clear it.
std::atomic<bool> g_back_made{false};

// ---- settings ----

int g_split_override = -1;
// The environment's answer once GsSplit has read it; -1 means not read yet. An override of 0 or
// more wins over it.
int g_split = -1;

// Rechecks of an empty ring before the consumer sleeps. Read once per process; text that is no
// number gives 0, so the consumer goes to its timed wait at once.
int Spins() {
  static const int spins = [] {
    const char* v = std::getenv("ZO2ZORI_GS_SPIN");
    return v != nullptr ? std::atoi(v) : 16;
  }();
  return spins;
}

// Counts the CPUs this process may run on rather than those of the machine, so an affinity limit
// of two cores answers false on a large host. The variable, when set, decides alone.
bool SpareCores() {
  static const bool spare = [] {
    if (const char* v = std::getenv("ZO2ZORI_SPIN")) return v[0] != '0';
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 3;
    return std::thread::hardware_concurrency() > 3;
  }();
  return spare;
}

inline void Pause() { __builtin_ia32_pause(); }

// The name of the consuming threads' batches on the run timeline.
constexpr const char* kBusySpan = "busy";

// ---- frame bookkeeping ----

// Per frame: when the EE thread handed it over, when the worker passed it on, the EE's idle
// nanoseconds and the worker's busy microseconds so far. All times on the steady clock, the
// clock the frame's blank time is taken on.
struct Way {
  u64 handed = 0;
  u64 passed = 0;
  u64 idle_ns = 0;
  u64 worker_busy_us = 0;
};
// Indexed like g_frame_ended; HitchFrame also reads the slot of the frame before, to get
// differences out of running totals.
Way g_way[256];
u64 g_last_blank = 0;
u64 g_last_busy = 0;

// The last 120 delays between a frame's end and its FrameDue call, as a circular buffer, with the
// period they were measured under.
struct DueState {
  u64 delays[120] = {};
  u32 next = 0;
  i64 period = 0;
};
DueState g_due;

// The count moves before the wake, so a thread about to sleep on the old value finds it changed
// and returns from the futex call instead of missing the wake.
void AdvanceBlankWake() {
  g_blank_wake_seq.fetch_add(1, std::memory_order_acq_rel);
  syscall(SYS_futex, reinterpret_cast<u32*>(&g_blank_wake_seq), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

// Counts first and wakes second: a thread woken here already sees the frame as completed.
void CompleteFrame() {
  g_gs_frames_completed.fetch_add(1, std::memory_order_acq_rel);
  AdvanceBlankWake();
}

// Milliseconds from base to t, signed because a step can come before the blank: t 2,000,000 ns
// earlier gives -2.0. A time of 0 was not taken and gives -1.0.
double Since(u64 base, u64 t) {
  if (base == 0 || t == 0) return -1.0;
  return static_cast<double>(static_cast<i64>(t - base)) / 1e6;
}

// Prints only for a frame done more than 22 ms after its blank, or one whose blank came more than
// 20 ms after the last. The last blank and busy total are updated for quiet frames too, so each
// difference spans one frame.
void HitchFrame(u64 f, u64 before, u64 after) {
  const u64 b = g_frame_ended[f & 255];
  const Way& w = g_way[f & 255];
  const Way& p = g_way[(f - 1) & 255];
  const u64 gap = g_last_blank != 0 && b != 0 && b > g_last_blank ? b - g_last_blank : 0;
  const u64 busy = g_gs_busy_us.load();
  const bool late = after != 0 && b != 0 && static_cast<double>(static_cast<i64>(after - b)) / 1e6 > 22.0;
  if (late || gap > 20000000) {
    std::fprintf(
        stderr,
        "[hitch] frame %llu: blank %+.1f ms after the last; EE %.1f, VIF1 %.1f, GS took %.1f done %.1f ms after "
        "it; GS busy %.1f ms; EE frame %.1f ms, idle %.1f, VIF1 worker busy %.1f\n",
        static_cast<unsigned long long>(f), g_last_blank != 0 ? static_cast<double>(gap) / 1e6 : 0.0,
        Since(b, w.handed), Since(b, w.passed), Since(b, before), Since(b, after),
        static_cast<double>(busy - g_last_busy) / 1000.0,
        p.handed < w.handed ? static_cast<double>(w.handed - p.handed) / 1e6 : -1.0,
        w.idle_ns >= p.idle_ns ? static_cast<double>(w.idle_ns - p.idle_ns) / 1e6 : -1.0,
        w.worker_busy_us >= p.worker_busy_us ? static_cast<double>(w.worker_busy_us - p.worker_busy_us) / 1000.0
                                             : -1.0);
  }
  g_last_blank = b;
  g_last_busy = busy;
}

// A frame-end record reached on the consuming GS thread. record: write the record file's 'V'
// (not in split mode, where the decode thread writes every record in stream order).
void FrameEnd(const u32* r, bool record) {
  const u64 frame = static_cast<u64>(r[1]) | static_cast<u64>(r[2]) << 32;
  if (record) gs::TheGs().RecordBlank();
  if (!g_frame_handler) {
    CompleteFrame();
    return;
  }
  const u64 before = g_hitch ? HostNs() : 0;
  try {
    g_frame_handler(frame);
  } catch (...) {
    // The frame is over all the same: nobody waits for it forever.
    CompleteFrame();
    throw;
  }
  CompleteFrame();
  if (g_hitch) HitchFrame(frame, before, HostNs());
}

inline u64 U64(const u32* w) { return static_cast<u64>(w[0]) | static_cast<u64>(w[1]) << 32; }

// ---- consumers ----

u32 Whole(const u32* r, u32 slot) {
  gs::Gs& gs = gs::TheGs();
  const u32 kind = r[0] >> 28;
  const int path = static_cast<int>((r[0] >> 24) & 15);
  const u32 count = r[0] & 0xFFFFFF;
  switch (kind) {
    case gs::detail::kQuadword:
      gs.Qword(path, U64(r + 1), U64(r + 3));
      return 5;
    case gs::detail::kWord:
      gs.Word(path, r[1]);
      return 2;
    case gs::detail::kWords:
      gs.Words(path, r + 2, count, r[1]);
      return count + 2;
    case gs::detail::kPrivileged:
      gs.SetPrivileged(r[1], U64(r + 2));
      return 4;
    case gs::detail::kWrap:
      // Skips the unused tail of the ring, the same number of words Reserve added to the cursor:
      // at slot kRingWords - 10 it is 10.
      return kRingWords - slot;
    case gs::detail::kFrameEnd:
      FrameEnd(r, true);
      return 3;
    case gs::detail::kRegister:
      gs.WriteRegister(r[1], U64(r + 2));
      return 4;
    case gs::detail::kNative:
      gs.Native(r + 1, count);
      return count + 1;
    default:
      return 1;
  }
}

// Copies a front-ring record unchanged into the back ring.
void Forward(Feed& back, const u32* r, u32 words) {
  u32* out = back.Reserve(words);
  std::memcpy(out, r, 4ull * words);
  back.Advance(words);
}

// Split mode's first half: turns one front record into any number of back-ring records and returns
// the front record's length. The GIF state moves on here, ahead of the GS thread, so whatever
// later decoding depends on must be tracked here. The back records are published before the
// return, hence before Run marks the front record consumed; SyncRings relies on that.
u32 Decode(const u32* r, u32 slot) {
  gs::Gs& gs = gs::TheGs();
  Feed& back = *gs::detail::g_back.load(std::memory_order_acquire);
  gs::RingSink sink{&gs, &back};
  gs::GifState& st = gs.gif;
  const u32 kind = r[0] >> 28;
  const int path = static_cast<int>((r[0] >> 24) & 15);
  const u32 count = r[0] & 0xFFFFFF;
  u32 used = 1;
  bool urgent = false;
  switch (kind) {
    case 0:
      used = 1;
      break;
    case gs::detail::kWord: {
      // Single words wait here, for each path apart, until four make a quadword: the first two
      // become its low half, the last two its high half. Nothing reaches the back ring for the
      // first three.
      gs::GifState::Path& p = st.paths[path & 3];
      p.staged[p.staged_count++] = r[1];
      if (p.staged_count == 4) {
        p.staged_count = 0;
        u64 low, high;
        std::memcpy(&low, p.staged, 8);
        std::memcpy(&high, p.staged + 2, 8);
        gs::GifDecode<gs::RingSink>::Qword(st, sink, path, low, high);
      }
      used = 2;
      break;
    }
    case gs::detail::kWords:
      gs::GifDecode<gs::RingSink>::Words(st, sink, path, r + 2, count, r[1]);
      used = count + 2;
      break;
    case gs::detail::kPrivileged:
      if (gs.record_file != nullptr) gs.RecordPrivileged(r[1], U64(r + 2));
      // The write itself takes effect later, on the GS thread, so the decoder keeps its own copy
      // of this register for what it decodes next.
      if ((r[1] & 0xFFFF) == 0x20) st.smode2 = U64(r + 2);
      Forward(back, r, 4);
      used = 4;
      urgent = true;
      break;
    case gs::detail::kWrap:
      used = kRingWords - slot;
      break;
    case gs::detail::kFrameEnd:
      gs.RecordBlank();
      Forward(back, r, 3);
      used = 3;
      urgent = true;
      break;
    case gs::detail::kRegister:
      gs::GifDecode<gs::RingSink>::Register(st, sink, r[1], U64(r + 2));
      used = 4;
      break;
    case gs::detail::kNative:
      // A native packet keeps its place in the stream: the GS thread runs it between the work
      // decoded before and after it.
      if (gs.record_file != nullptr) gs.RecordNative(r + 1, count);
      // The packet runs later on the GS thread, but the decoder needs the PRIM it leaves behind
      // for the GIF data that follows. The value is in packet words 3 and 4, which are r[4] and
      // r[5] because r[0] is the ring header.
      if (gs.NativeTakesPrim(r + 1, count)) {
        ++st.register_writes[0];
        st.prim = static_cast<u64>(r[4]) | static_cast<u64>(r[5]) << 32;
      }
      Forward(back, r, count + 1);
      used = count + 1;
      break;
    default:
      // Quadwords have no case of their own and land here: a header and four payload words.
      gs::GifDecode<gs::RingSink>::Qword(st, sink, path, U64(r + 1), U64(r + 3));
      used = 5;
      break;
  }
  back.Publish();
  back.WakeIfDue(urgent);
  return used;
}

// Split mode's second half: applies what Decode produced. Privileged writes and native packets go
// through the calls that do not record, since Decode has already written them to the record file
// in stream order.
u32 Back(const u32* r, u32 slot) {
  gs::Gs& gs = gs::TheGs();
  const u32 kind = r[0] >> 28;
  const u32 count = r[0] & 0xFFFFFF;
  switch (kind) {
    case gs::detail::kPrivileged:
      gs.ApplyPrivileged(r[1], U64(r + 2));
      return 4;
    case gs::detail::kWrap:
      return kRingWords - slot;
    case gs::detail::kFrameEnd:
      FrameEnd(r, false);
      return 3;
    case gs::detail::kApply:
      gs.Apply(r[1], U64(r + 2));
      return 4;
    case gs::detail::kVertex: {
      gs::Vertex v;
      // The payload is only word-aligned in the ring, so the vertex is copied out. For this kind
      // the header's path bits carry a flag for PushVertex.
      std::memcpy(static_cast<void*>(&v), r + 1, sizeof v);
      gs.PushVertex(v, ((r[0] >> 24) & 15) != 0);
      return 11;
    }
    case gs::detail::kImage:
      gs.TransferBlock(reinterpret_cast<const u8*>(r + 1), count);
      // An image record counts quadwords, not words: a count of 2 means 8 payload words and a
      // length of 9.
      return 4 * count + 1;
    case gs::detail::kTraceLine:
      gs.Trace(reinterpret_cast<const char*>(r + 1));
      return count + 1;
    case gs::detail::kNative:
      gs.NativeUnrecorded(r + 1, count, false);
      return count + 1;
    default:
      return 1;
  }
}

// ---- producers' helpers ----

// GIF input from a thread other than the worker lands after everything the worker produced.
inline void JoinWorkerFirst() {
  // Reserve and Advance take no lock, so a ring serves one producer at a time. The join both keeps
  // the stream's order and stops two threads from writing at the same cursor.
  if (g_worker.exists() && !g_worker.on_worker()) g_worker.join("producing", 0);
}

// Null before StartGsThread and after StopGsThread; the producers then do the work on their own
// thread.
inline Feed* Front() { return gs::detail::g_feed.load(std::memory_order_acquire); }

inline void Published(Feed* f, bool urgent) {
  f->Publish();
  f->WakeIfDue(urgent);
}

// One record of fixed size: its words (each taken as its low 32 bits), published.
template <typename... Words>
inline void Push(Feed* f, bool urgent, Words... words) {
  constexpr u32 kSize = sizeof...(Words);
  u32* r = f->Reserve(kSize);
  u32 i = 0;
  ((r[i++] = static_cast<u32>(words)), ...);
  f->Advance(kSize);
  Published(f, urgent);
}

void ResetThreads() {
  Feed* f = gs::detail::g_feed.load();
  Feed* b = gs::detail::g_back.load();
  // The front thread stops first: in split mode it still writes to the back ring while it drains,
  // and needs a live consumer there to make room.
  for (Feed* feed : {f, b}) {
    if (feed == nullptr) continue;
    feed->StopThread();
  }
  gs::detail::g_feed.store(nullptr);
  gs::detail::g_back.store(nullptr);
  for (Feed* feed : {g_front_made.load() ? &gs::detail::TheFeed() : nullptr,
                     g_back_made.load() ? &gs::detail::TheBack() : nullptr}) {
    if (feed == nullptr) continue;
    feed->StopThread();
    feed->failed.store(false);
    {
      std::lock_guard<std::mutex> lock(feed->failure_mutex);
      feed->failure = nullptr;
    }
    // Positions are made equal rather than set to zero, which leaves the ring empty and the next
    // record at the slot the cursor already points to.
    feed->published.store(feed->cursor);
    feed->consumed.store(feed->cursor);
    feed->consumed_seen = feed->cursor;
    feed->stop.store(false);
  }
  g_worker = kNoWorker;
  g_blank_source = UnknownBlank;
  g_split_override = -1;
  g_split = -1;
  g_frame_handler = nullptr;
  std::fill(std::begin(g_frame_ended), std::end(g_frame_ended), 0);
  std::fill(std::begin(g_way), std::end(g_way), Way{});
  g_last_blank = g_last_busy = 0;
  g_due = DueState{};
  g_gs_frames_submitted.store(0);
  g_gs_frames_completed.store(0);
  g_gs_busy_us.store(0);
  g_hitch = std::getenv("ZO2ZORI_HITCH") != nullptr;
}

// Before the Gs itself is renewed (order 16).
const testing::ResetHook kReset("gs threads", 15, ResetThreads);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Feed.

namespace gs::detail {

Feed::Feed() : ring(kRingWords, 0) {}

// Destroying a std::thread that is still joinable would end the program.
Feed::~Feed() { StopThread(); }

// The relaxed load keeps the usual case cheap, as Reserve calls this for every record. The
// exchange hands a failure to one thread only, once.
void Feed::RethrowFailure() {
  if (!failed.load(std::memory_order_relaxed) || !failed.exchange(false)) return;
  std::exception_ptr e;
  {
    std::lock_guard<std::mutex> lock(failure_mutex);
    e = failure;
  }
  std::rethrow_exception(e);
}

// The exception is stored before the flag is raised, so a thread that sees the flag finds it. A
// second failure before the first is rethrown replaces it.
void Feed::Fail(std::exception_ptr e) {
  {
    std::lock_guard<std::mutex> lock(failure_mutex);
    failure = std::move(e);
  }
  failed.store(true);
}

// Taking the mutex keeps the notification from falling between the consumer's check of its
// condition and its sleep.
void Feed::Wake() {
  std::lock_guard<std::mutex> lock(mutex);
  wake.notify_one();
  wakes.fetch_add(1, std::memory_order_relaxed);
}

// A sleeping consumer is left alone until kWakeWords are waiting, which saves a wake for every
// small record; its own 1 ms timeout picks up less than that. Force is for records that should not
// wait, such as frame ends.
void Feed::WakeIfDue(bool force) {
  if (!consumer_sleeping.load()) return;
  if (force || cursor - consumed.load(std::memory_order_acquire) >= kWakeWords) Wake();
}

namespace {

// The wait of a producer or a syncing thread: 256 rechecks, 16 yields, then sleeps of at most
// 1 ms on the producers' condition variable; a consumer failure is rethrown as soon as it shows.
template <typename Done>
void WaitUntil(Feed& f, Done&& done) {
  for (u32 j = 0; !done(); ++j) {
    f.RethrowFailure();
    if (j < 256) {
      Pause();
    } else if (j < 272) {
      sched_yield();
    } else {
      std::unique_lock<std::mutex> lock(f.producer_mutex);
      f.producer_waiting.store(true);
      f.producer_wake.wait_for(lock, std::chrono::milliseconds(1), [&] { return done() || f.failed.load(); });
      f.producer_waiting.store(false);
    }
  }
}

}  // namespace

// Returns once n words from the cursor fit without overwriting unread ones. The remembered
// consumer position may be old, but that only makes the room look smaller, so the shared counter
// is read just when the ring seems full.
void Feed::WaitFor(u32 n) {
  if (cursor + n - consumed_seen <= kRingWords) return;
  auto room = [&] {
    consumed_seen = consumed.load(std::memory_order_acquire);
    return cursor + n - consumed_seen <= kRingWords;
  };
  if (room()) return;
  // The consumer can free only what it has been shown; waiting with unpublished records could last
  // forever.
  Publish();
  if (consumer_sleeping.load()) Wake();
  const Timed timed(Section::kWaitingForGs);
  WaitUntil(*this, room);
}

// Returns n contiguous words for the caller to fill and then Advance over. Records do not cross
// the end of the ring: with 10 words left and n = 12, a wrap header goes into the first of the 10,
// the cursor skips them all and the record starts at slot 0. A record that ends exactly at the
// last word needs no wrap. An earlier consumer failure is thrown here, before anything is written.
u32* Feed::Reserve(u32 n) {
  RethrowFailure();
  u32 s = static_cast<u32>(cursor & kRingMask);
  if (s + n > kRingWords) {
    const u32 rest = kRingWords - s;
    WaitFor(rest);
    ring[s] = Header(kWrap, 0, 0);
    cursor += rest;
    Publish();
    s = 0;
  }
  WaitFor(n);
  return ring.data() + s;
}

void Feed::Sync() {
  // Waits for what is published now, not for what comes in meanwhile. After a failure the consumer
  // jumps past its backlog, so the wait ends and the last RethrowFailure reports it.
  const u64 target = published.load(std::memory_order_acquire);
  auto done = [&] { return consumed.load(std::memory_order_acquire) >= target; };
  if (!done()) {
    if (consumer_sleeping.load()) Wake();
    const Timed timed(Section::kWaitingForGs);
    WaitUntil(*this, done);
  }
  RethrowFailure();
}

// The consumer's loop: spins briefly on an empty ring, sleeps at most 1 ms at a time, then works
// through everything published as one batch. Busy time is added when a batch ends, not for each
// record.
void Feed::Run(Consume fn, bool busy) {
  const int spins = Spins();
  u64 c = consumed.load(std::memory_order_acquire);
  for (;;) {
    u64 p = published.load(std::memory_order_acquire);
    if (c == p) {
      for (int i = 0; i < spins && c == p; ++i) {
        Pause();
        p = published.load(std::memory_order_acquire);
      }
      if (c == p) {
        std::unique_lock<std::mutex> lock(mutex);
        consumer_sleeping.store(true);
        wake.wait_for(lock, std::chrono::milliseconds(1),
                      [&] { return stop.load() || published.load(std::memory_order_acquire) != c; });
        consumer_sleeping.store(false);
        // Stop counts only when the ring is empty, so StopThread still lets every published record
        // run.
        if (stop.load() && published.load(std::memory_order_acquire) == c) return;
        continue;
      }
    }
    const bool lane = timeline::On();
    const u64 start = busy || lane ? timeline::Now() : 0;
    try {
      while (c < p) {
        const u32 slot = static_cast<u32>(c & kRingMask);
        c += fn(ring.data() + slot, slot);
        // Moved on only after the record has been executed: until then the producer must not reuse
        // its words, and Sync must not return.
        consumed.store(c, std::memory_order_release);
        if (producer_waiting.load()) {
          std::lock_guard<std::mutex> lock(producer_mutex);
          producer_wake.notify_all();
        }
      }
    } catch (...) {
      // Drops the rest of the published records, which frees producers waiting for room or in
      // Sync, and the thread carries on with later ones. In split mode a GS-thread failure is
      // rethrown by the decode thread's next Reserve on the back ring, is caught here again and so
      // reaches the front ring's producer.
      Fail(std::current_exception());
      c = published.load(std::memory_order_acquire);
      consumed.store(c, std::memory_order_release);
      std::lock_guard<std::mutex> lock(producer_mutex);
      producer_wake.notify_all();
    }
    if (busy || lane) {
      const u64 end = timeline::Now();
      if (busy) g_gs_busy_us.fetch_add((end - start) / 1000, std::memory_order_relaxed);
      // The batch on the thread's lane; batches closer than 20 us make one span.
      if (lane) timeline::Span(kBusySpan, start, end);
    }
  }
}

void Feed::Start(const char* name, Consume fn, bool busy) {
  stop.store(false);
  thread = std::thread([this, name, fn, busy] {
    timeline::NameThread(name);
    // On Linux a nice value belongs to a single thread, so the thread id raises this one alone.
    // The result is ignored: without the right to do so the thread runs at its normal priority.
    if (SpareCores()) setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -4);
    Run(fn, busy);
  });
}

// Returns after the consumer has drained its ring. A second call finds nothing to join and does
// nothing.
void Feed::StopThread() {
  if (!thread.joinable()) return;
  stop.store(true);
  Wake();
  thread.join();
}

Feed& TheFeed() {
  static Feed feed;
  g_front_made.store(true);
  return feed;
}

Feed& TheBack() {
  static Feed feed;
  g_back_made.store(true);
  return feed;
}

}  // namespace gs::detail

// ---------------------------------------------------------------------------------------------
// Producers.

void GsQword(int path, u64 low, u64 high) {
  JoinWorkerFirst();
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().Qword(path, low, high);
    return;
  }
  Push(f, false, Header(gs::detail::kQuadword, static_cast<u32>(path), 0), low, low >> 32, high, high >> 32);
}

void GsWord(int path, u32 word) {
  JoinWorkerFirst();
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().Word(path, word);
    return;
  }
  Push(f, false, Header(gs::detail::kWord, static_cast<u32>(path), 0), word);
}

// Cuts long input into records of at most kMaxRun words, so kMaxRun + 5 words become two records,
// the second of 5. Each is published at once, letting the consumer start while the rest is copied.
void GsWords(int path, const u32* words, u32 count, u32 guest_address) {
  if (count == 0) return;
  JoinWorkerFirst();
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().Words(path, words, count, guest_address);
    return;
  }
  while (count != 0) {
    const u32 n = std::min(count, gs::detail::kMaxRun);
    u32* r = f->Reserve(n + 2);
    r[0] = Header(gs::detail::kWords, static_cast<u32>(path), n);
    r[1] = guest_address;
    std::memcpy(r + 2, words, 4ull * n);
    f->Advance(n + 2);
    Published(f, false);
    words += n;
    count -= n;
    // The address follows the data, 4 bytes a word; 0xFFFFFFFF stands for no address and stays as
    // it is.
    if (guest_address != 0xFFFFFFFFu) guest_address += 4 * n;
  }
}

void GsPrivileged(u32 address, u64 value) {
  if (g_worker.exists() && !g_worker.on_worker()) {
    // Runs this function again on the worker, where on_worker() is true and the write enters the
    // ring behind what the worker produced before it.
    g_worker.run([address, value] { GsPrivileged(address, value); });
    return;
  }
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().SetPrivileged(address, value);
    return;
  }
  Push(f, true, Header(gs::detail::kPrivileged, 0, 0), address, value, value >> 32);
}

void GsRegister(u32 reg, u64 value) {
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().WriteRegister(reg, value);
    return;
  }
  Push(f, false, Header(gs::detail::kRegister, 0, 0), reg, value, value >> 32);
}

void GsNative(const u32* words, u32 count) {
  if (count == 0) return;
  JoinWorkerFirst();
  // Added in 64 bits, so a count of 0xFFFFFFFF cannot wrap to 0 and pass. Unlike GsWords, a packet
  // is not split, as it must reach Native whole.
  if (static_cast<u64>(count) + 1 > gs::detail::kMaxRun) {
    Note("gs native too long", "a native packet of " + std::to_string(count) +
                                   " words is longer than one GS ring record: dropped (further ones too, unnoted)");
    return;
  }
  Feed* f = Front();
  if (f == nullptr) {
    gs::TheGs().Native(words, count);
    return;
  }
  u32* r = f->Reserve(count + 1);
  r[0] = Header(gs::detail::kNative, 1, count);
  std::memcpy(r + 1, words, 4ull * count);
  f->Advance(count + 1);
  Published(f, false);
}

// Ends a frame in up to two passes. The caller's pass counts the frame and stamps its time; with a
// worker, the second pass runs there and adds the frame-end record behind the worker's output.
// Without a worker one call does both. False means no handler is set and nothing was counted; true
// does not mean the frame is completed.
bool GsFrame(u64 frame) {
  if (!g_frame_handler) return false;
  const bool worker = g_worker.exists();
  const bool on_worker = worker && g_worker.on_worker();
  Way& way = g_way[frame & 255];
  if (!on_worker) {
    g_gs_frames_submitted.fetch_add(1, std::memory_order_acq_rel);
    const GsBlankState blank = g_blank_source();
    const u64 now = HostNs();
    // The end is the last vblank where one is known, so FrameDue measures from the blank rather
    // than from this call. A virtual clock uses the current time.
    g_frame_ended[frame & 255] = VirtualClock() || blank.last_vblank_ns == 0 ? now : blank.last_vblank_ns;
    if (g_hitch) way = Way{now, 0, blank.idle_ns, worker ? g_worker.busy_us() : 0};
  } else if (g_hitch) {
    way.passed = HostNs();
  }
  if (worker && !on_worker) {
    g_worker.run_frame([frame] { GsFrame(frame); });
    return true;
  }
  Feed* f = Front();
  if (f != nullptr) {
    Push(f, true, Header(gs::detail::kFrameEnd, 0, 0), frame, frame >> 32);
  } else {
    try {
      g_frame_handler(frame);
    } catch (...) {
      // As in FrameEnd, a throwing handler still completes the frame, or GsFramesInFlight would
      // count it for good.
      CompleteFrame();
      throw;
    }
    CompleteFrame();
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Control.

void StartGsThread() {
  if (Front() != nullptr) return;
  Feed& front = gs::detail::TheFeed();
  if (GsSplit()) {
    Feed& back = gs::detail::TheBack();
    // Decode dereferences g_back for every record, so the back ring is set and its consumer
    // started before the decode thread.
    gs::detail::g_back.store(&back, std::memory_order_release);
    back.Start("GS", Back, true);
    front.Start("GS decode", Decode, false);
    std::fputs("[host] GS split: the GIF's decoding on a thread of its own\n", stderr);
  } else {
    front.Start("GS", Whole, true);
  }
  // Set last: from here on producers use the ring instead of calling the Gs themselves.
  gs::detail::g_feed.store(&front, std::memory_order_release);
}

void StopGsThread() {
  Feed* front = Front();
  if (front == nullptr) return;
  if (g_worker.exists() && !g_worker.on_worker()) {
    try {
      // An exception from the join is dropped here so that the GS threads are still stopped.
      g_worker.join("stop", 0);
    } catch (...) {
    }
  }
  Feed* back = gs::detail::g_back.load(std::memory_order_acquire);
  auto stop = [&] {
    front->StopThread();
    if (back != nullptr) back->StopThread();
    gs::detail::g_feed.store(nullptr, std::memory_order_release);
    gs::detail::g_back.store(nullptr, std::memory_order_release);
  };
  try {
    // Front before back: once the front ring is consumed, all its output is published in the back
    // ring, so the second Sync covers it.
    front->Sync();
    if (back != nullptr) back->Sync();
  } catch (...) {
    // What was published is drained all the same; the failure goes to the caller.
    stop();
    throw;
  }
  stop();
}

namespace {
// The order matters as in StopGsThread: syncing the back ring first would miss what the decode
// thread has yet to write.
void SyncRings() {
  if (Feed* f = Front()) f->Sync();
  if (Feed* b = gs::detail::g_back.load(std::memory_order_acquire)) b->Sync();
}
}  // namespace

void SyncGs() {
  // Needs no exists() test: with no worker set, join is NoJoin and does nothing.
  if (!g_worker.on_worker()) g_worker.join("syncgs", 0);
  SyncRings();
}

void GsDrain() {
  if (g_worker.exists() && !g_worker.on_worker()) g_worker.join("drain", 0);
  SyncRings();
}

bool GsSplit() {
  if (g_split_override >= 0) return g_split_override == 1;
  if (g_split < 0) {
    const char* v = std::getenv("ZO2ZORI_GS_SPLIT");
    g_split = v != nullptr && v[0] == '1' ? 1 : 0;
  }
  return g_split == 1;
}

void SetGsNativeDraws(bool on) {
  if (on) GsSplit();
}

// ---------------------------------------------------------------------------------------------
// Frame timing.

void SetGsFrameHandler(std::function<void(u64)> handler) { g_frame_handler = std::move(handler); }

u64 FrameEndedNs(u64 frame) { return g_frame_ended[frame & 255]; }

GsBlankState GsBlank() { return g_blank_source(); }

i64 GsFramePeriodNs(const GsBlankState& blank) {
  constexpr i64 kPeriod = 16683000;
  if (blank.fast_forward >= 2) return kPeriod / blank.fast_forward;
  return blank.blank_period_ns > 0 ? blank.blank_period_ns : kPeriod;
}

// Picks the time to show a frame: its end plus a delay that covers the slowest of the last 120
// frames, so that frames of uneven cost still appear evenly spaced. With the refresh locked, the
// time is then moved to the middle of a refresh.
u64 FrameDue(u64 frame) {
  const GsBlankState blank = g_blank_source();
  if (blank.unlocked) return HostNs();
  const i64 period = GsFramePeriodNs(blank);
  // Delays measured at another speed say nothing about this one, so the history starts afresh.
  if (period != g_due.period) {
    g_due.period = period;
    std::fill(std::begin(g_due.delays), std::end(g_due.delays), 0);
    g_due.next = 0;
  }
  const u64 end = g_frame_ended[frame & 255];
  const u64 now = HostNs();
  if (end == 0 || end > now) return now;
  g_due.delays[g_due.next] = now - end;
  g_due.next = (g_due.next + 1) % 120;
  timeline::Instant("frame's delay (us)", now, (now - end) / 1000);
  const auto due_at = [end, now](u64 result) {
    timeline::Instant("due after its blank (us)", now, (result - end) / 1000);
    return result;
  };
  const i64 largest = static_cast<i64>(*std::max_element(std::begin(g_due.delays), std::end(g_due.delays)));
  const i64 cap = 2 * period - 1000000;
  const i64 high = std::min<i64>(cap, 25000000);
  // The largest delay plus 0.5 ms, held between 6 ms and the upper limit. At a 16.683 ms period
  // the cap is 32.366 ms and the limit 25 ms: a largest delay of 3 ms gives 6, 8.2 gives 8.7 and
  // 40 gives 25. At a fast forward of 4 the cap, 7.3415 ms, becomes the limit.
  const i64 delay = std::min(std::max(std::min<i64>(cap, 6000000), largest + 500000), high);
  const i64 due = static_cast<i64>(end) + delay;
  const i64 n = static_cast<i64>(now);
  // This frame's own delay is already in the history, so the due time can have passed only when
  // the upper limit cut the delay short.
  if (n >= due) return due_at(now);
  const double r = blank.locked_period;
  if (blank.refresh_locked && r > 0 && blank.locked_anchor != 0) {
    double phase = std::fmod(static_cast<double>(due - static_cast<i64>(blank.locked_anchor)), r);
    // fmod keeps the sign of its first argument, which is negative when the due time lies before
    // the anchor.
    if (phase < 0) phase += r;
    // Moves forward to the next middle of a refresh, farthest from either edge. With r = 16.683
    // ms, a phase of 4 ms moves 4.3415 ms later and one of 12 ms moves 13.0245 ms later. If that
    // passes the upper limit, one refresh is taken off, so the second case ends 3.6585 ms earlier
    // instead, though not before now.
    const double target = phase > 0.5 * r ? 1.5 * r : 0.5 * r;
    i64 shifted = due + static_cast<i64>(target - phase);
    if (shifted - static_cast<i64>(end) > high) shifted -= static_cast<i64>(r);
    return due_at(static_cast<u64>(std::max(n, shifted)));
  }
  return due_at(static_cast<u64>(due));
}

u64 GsBusyMicroseconds() { return g_gs_busy_us.load(); }

u64 GsFramesInFlight() {
  const u64 submitted = g_gs_frames_submitted.load();
  const u64 completed = g_gs_frames_completed.load();
  // The two counters are read one after the other, so completed can be ahead by then; the test
  // keeps the unsigned difference from wrapping.
  return submitted > completed ? submitted - completed : 0;
}

// ---------------------------------------------------------------------------------------------
// Seams.

void SetGsWorker(const GsWorker& worker) { g_worker = worker; }
const GsWorker& TheGsWorker() { return g_worker; }
// Null restores the default, so g_blank_source can be called without a test.
void SetGsBlankSource(GsBlankState (*source)()) { g_blank_source = source != nullptr ? source : UnknownBlank; }

namespace testing {
// 1 turns split mode on, 0 off, and a negative mode returns the choice to the environment. Threads
// already running keep their layout; StartGsThread reads the setting.
void SetGsSplit(int mode) { g_split_override = mode; }
}  // namespace testing

}  // namespace zo2zori
