// Coordination between the EE thread and the VIF1 worker thread. The worker runs only in
// real-time runs without --vif1-sync; until it exists every VIF1 job runs at once on the EE
// thread, so nothing is ever outstanding and a join only makes the deferred unpacks visible.
#pragma once

#include <atomic>

#include "zo2zori/types.h"

namespace zo2zori {

// Jobs handed to the worker and not yet finished.
extern std::atomic<u32> g_vif1_outstanding;
// Set on the worker's own thread.
extern __thread bool t_on_vif1_worker;

// True while the worker has jobs outstanding.
inline bool Vif1Busy() { return g_vif1_outstanding.load(std::memory_order_acquire) != 0; }
// True on the worker's own thread.
inline bool OnVif1Worker() { return t_on_vif1_worker; }
// Waits for every queued job (not on the worker), then runs the VIF1 stream's deferred unpacks.
void JoinVif1(const char* reason = nullptr, u32 address = 0);

// A settled guess of a status register while the worker is busy (GIF_STAT); false: no guess.
bool Vif1Guess(u32 address, u32* value);
// A status register read without a guess, for the guesser to learn from.
void Vif1Settled(u32 address, u32 value);

}  // namespace zo2zori
