// The VIF1 worker: one host thread ("VIF1 worker") that runs VIF1 and GIF work behind the EE
// thread, as jobs in the order they were queued. It exists only in real-time runs without
// --vif1-sync; without it every job runs at once on its caller and a join only makes the deferred
// unpacks visible, so callers need no other case.
//
// Everything the EE side does that must see the jobs' effects joins first. A job that throws does
// not end the worker: its failure is held, later jobs are dropped unrun, and the next join on
// another thread rethrows it (once).
#pragma once

#include <atomic>
#include <functional>

#include "host/guest/memory_hooks.h"
#include "zo2zori/types.h"

namespace zo2zori {

// Jobs accepted by the worker and not yet finished (pending or in the running batch); stays 0
// while no worker runs.
extern std::atomic<u64> g_vif1_outstanding;

// Starts the worker thread unless it runs already; it is stopped (after draining its queue) at
// process exit.
void StartVif1Worker();
// Queues a job, or runs it at once without a worker or on the worker itself. A producer waits
// while 4096 jobs are outstanding, until no more than 2047 are.
void Vif1Run(std::function<void()> job);
// Queues the job that ends a guest frame: at most two are outstanding; a producer that waits
// for one steps the IOP model every 2 ms.
void Vif1RunFrame(std::function<void()> job);
// Returns once every job accepted before the call has finished (rethrowing a held failure) and
// the VIF1 stream's deferred unpacks are done. why (may be null) and address label the wait in
// the join log (ZO2ZORI_JOIN_LOG). A join with nothing outstanding takes no lock.
void JoinVif1(const char* why = nullptr, u32 address = 0);

// Makes this worker the GS's worker (SetGsWorker): GS input from the EE thread then waits for
// the worker's queue and travels through it while the worker runs. The run calls it when it
// sets up its threads; StartVif1Worker calls it too.
void UseVif1WorkerForGs();

// Whether the worker runs.
bool Vif1Async();
// True on the worker's own thread.
inline bool OnVif1Worker() { return t_on_vif1_worker; }
// True while the worker has jobs outstanding.
inline bool Vif1Busy() { return g_vif1_outstanding.load(std::memory_order_acquire) != 0; }
// The worker's time spent running batches; 0 when no worker runs.
u64 Vif1BusyMicroseconds();
// Microseconds the producers spent waiting: in joins, for frame jobs, for room in the queue.
void Vif1WaitMicroseconds(u64* join_us, u64* frame_wait_us, u64* full_us);

// ---- guesses of GIF_STAT while the worker is behind (the device models answer these) ----
// True exactly for a 4-byte access to GIF_STAT (0x10003020).
bool Vif1Guessable(u32 address, u32 width);
// A settled guess of GIF_STAT while the worker is busy; false: no guess, the caller waits.
bool Vif1Guess(u32 address, u32* value);
// A status register read without a guess, for the guesser to learn from.
void Vif1Settled(u32 address, u32 value);

namespace testing {
// The IOP step a producer takes while it waits for a frame job (null: the IOP model's own).
void ReplaceVif1IopStep(void (*step)(u64 budget));
}  // namespace testing

}  // namespace zo2zori
