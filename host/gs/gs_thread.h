// The GS input ring and the GS thread(s). Every GIF word, privileged register write and frame
// end reaches the GS through one ring of 32-bit words: producers append records and go on; the
// "GS" thread takes them out in order and decodes them into the Gs (host/gs/gs.h). In split mode
// (ZO2ZORI_GS_SPLIT=1) a "GS decode" thread decodes the GIF stream into a second ring of decoded
// work that the "GS" thread executes. Before the thread starts (and after it stops) producers
// decode on the calling thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// ---- producers (one at a time; see the worker seam below) ----
void GsQword(int path, u64 low, u64 high);
void GsWord(int path, u32 word);
// guest_address: of the first word, 0xFFFFFFFF when not given.
void GsWords(int path, const u32* words, u32 count, u32 guest_address);
void GsPrivileged(u32 address, u64 value);
void GsRegister(u32 reg, u64 value);
void GsNative(const u32* words, u32 count);
// The end of guest frame `frame`; false (and nothing done) while no frame handler is installed.
bool GsFrame(u64 frame);

// ---- control ----
// Starts the GS thread (or the two of split mode); nothing when it runs already.
void StartGsThread();
// Drains and stops the thread(s); a failure stored on a GS thread is rethrown here.
void StopGsThread();
// Waits for the VIF1 worker, then until both rings are consumed; rethrows a stored failure.
void SyncGs();
// The same, joining the worker only when one exists and the caller is not the worker.
void GsDrain();
bool GsSplit();
void SetGsNativeDraws(bool on);

// ---- frame timing ----
extern std::function<void(u64 frame)> g_frame_handler;
void SetGsFrameHandler(std::function<void(u64 frame)> handler);
u64 FrameEndedNs(u64 frame);
// The steady-clock time at which finished frame `frame` is due to be shown.
u64 FrameDue(u64 frame);
u64 GsBusyMicroseconds();
u64 GsFramesInFlight();

extern u64 g_frame_ended[256];
extern std::atomic<u64> g_gs_frames_submitted;
extern std::atomic<u64> g_gs_frames_completed;
extern std::atomic<u64> g_gs_busy_us;
// ZO2ZORI_HITCH is set: frames that took long print a "[hitch] " line.
extern bool g_hitch;

// ---- seams to the EE side ----
// The VIF1 worker as the GS sees it. While a worker exists and the caller is not the worker,
// the EE thread's GIF input first waits for the worker's queue to empty, and its privileged
// writes and frame ends travel through the worker's queue, so that the ring has one producer at
// a time and gets GS input in the guest's order. Until one is set there is none; the run sets
// the VIF1 worker (UseVif1WorkerForGs, host/kernel/vif1_worker.h); tests may put their own.
struct GsWorker {
  bool (*exists)();                                // a worker thread runs
  bool (*on_worker)();                             // the caller is the worker
  void (*join)(const char* why, u32 address);      // JoinVif1: waits for every queued job
  void (*run)(std::function<void()> job);          // Vif1Run: queues a job
  void (*run_frame)(std::function<void()> job);    // Vif1RunFrame: queues a frame's last job
  u64 (*busy_us)();                                // the worker's busy microseconds so far
};
void SetGsWorker(const GsWorker& worker);
const GsWorker& TheGsWorker();

// The scheduler's blank and pacing state that frame bookkeeping reads. The pacing code installs
// its source (host/kernel/pacing.cpp); until then, and in tests that put none, every field reads
// as unknown (zero): no blank seen, blanks locked to nothing, the period not measured.
struct GsBlankState {
  u64 last_vblank_ns = 0;   // steady-clock time of the last vertical blank, 0: none yet
  u64 idle_ns = 0;          // EE idle time so far
  bool unlocked = false;    // blanks are taken as soon as the EE idles
  u32 fast_forward = 0;     // 0 or 1: none; 2 or more divides the frame period
  i64 blank_period_ns = 0;  // measured blank period; 0 or less: not measured
  bool refresh_locked = false;
  double locked_period = 0;  // display refresh period in ns
  u64 locked_anchor = 0;     // steady-clock time of a refresh edge
};
void SetGsBlankSource(GsBlankState (*source)());
// The blank state as its source gives it now.
GsBlankState GsBlank();
// The period of one game frame in ns: the default blank period divided by a fast-forward factor of
// 2 or more, else the blank's own period when it has one, else the default.
i64 GsFramePeriodNs(const GsBlankState& blank);

// ---- the rings ----
namespace gs::detail {

inline constexpr u32 kRingWords = 0x400000;
inline constexpr u32 kRingMask = kRingWords - 1;
inline constexpr u32 kWakeWords = 4096;   // pending words that make a producer wake the consumer
inline constexpr u32 kMaxRun = 0x80000;   // words of one record at most
inline constexpr u32 kMaxImage = 0x20000; // quadwords of one image record at most

// Record kinds (header = kind << 28 | path << 24 | count).
enum Kind : u32 {
  kQuadword = 1,
  kWord = 2,
  kWords = 3,
  kPrivileged = 4,
  kWrap = 5,
  kFrameEnd = 6,
  kRegister = 7,
  kApply = 8,
  kVertex = 9,
  kImage = 10,
  kTraceLine = 11,
  kNative = 12,
};
inline constexpr u32 Header(u32 kind, u32 path, u32 count) {
  return kind << 28 | (path & 15) << 24 | (count & 0xFFFFFF);
}

// One ring with its consumer. Positions only grow; slot = position & kRingMask. consumed <=
// published <= cursor, cursor - consumed <= kRingWords. A record never straddles the ring's end.
struct Feed {
  using Consume = u32 (*)(const u32* record, u32 slot);

  std::vector<u32> ring;
  // The producer's line: its cursor, what it published and the last consumed position it saw
  // (a lower bound, so it looks at the consumer's line only when the ring seems full). The
  // consumer's position has a line of its own.
  alignas(64) u64 cursor = 0;
  std::atomic<u64> published{0};
  u64 consumed_seen = 0;
  alignas(64) std::atomic<u64> consumed{0};
  alignas(64) std::atomic<bool> stop{false};
  std::atomic<bool> consumer_sleeping{false};
  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<bool> producer_waiting{false};
  std::mutex producer_mutex;
  std::condition_variable producer_wake;
  std::mutex failure_mutex;
  std::exception_ptr failure;
  std::atomic<bool> failed{false};
  std::thread thread;
  std::atomic<u64> wakes{0};  // wake-ups sent to a sleeping consumer

  Feed();
  ~Feed();
  Feed(const Feed&) = delete;
  Feed& operator=(const Feed&) = delete;

  // Room for a record of n words: the slot to write it at (a wrap header first when it would
  // not fit before the end). Rethrows a stored consumer failure once.
  u32* Reserve(u32 n);
  void WaitFor(u32 n);
  // Ends a record of n words written at the reserved slot.
  void Advance(u32 n) { cursor += n; }
  void Publish() { published.store(cursor, std::memory_order_release); }
  // Wakes the consumer when it sleeps and (force or) kWakeWords or more words are pending.
  void WakeIfDue(bool force);
  void Wake();
  // Waits until everything published so far is consumed.
  void Sync();
  // The consumer loop; returns once stop is set and the ring is empty.
  void Run(Consume fn, bool busy);
  void RethrowFailure();
  void Fail(std::exception_ptr e);
  // Starts the consumer thread.
  void Start(const char* name, Consume fn, bool busy);
  void StopThread();
};

Feed& TheFeed();
Feed& TheBack();
// The front ring while the GS thread runs, the back ring in split mode; null otherwise.
extern std::atomic<Feed*> g_feed;
extern std::atomic<Feed*> g_back;

}  // namespace gs::detail

namespace testing {
// Split mode for the next StartGsThread: 1 on, 0 off, -1 as ZO2ZORI_GS_SPLIT says.
void SetGsSplit(int mode);
}  // namespace testing

}  // namespace zo2zori
