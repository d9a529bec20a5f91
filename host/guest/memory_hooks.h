// What guest memory asks of the vector-unit side, as hooks that side installs: the VIF1 worker
// that may own device state behind the EE thread (host/kernel/vif1_worker.cpp), the VIF1
// stream's deferred unpacks (host/vu/vif.cpp) and the VU code generations (host/vu/vu.cpp).
// Until a hook is installed memory behaves as without that part: no worker, nothing deferred,
// no code generation to raise.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// Set on the VIF1 worker's own thread (its reads and writes are not counted).
extern __thread bool t_on_vif1_worker;

struct MemoryHooks {
  bool (*worker_busy)() = nullptr;                         // the worker has jobs outstanding
  void (*join_worker)(const char* why, u32 address) = nullptr;  // waits for every queued job
  bool (*guess)(u32 address, u32* value) = nullptr;        // a settled guess of a status word
  void (*settled)(u32 address, u32 value) = nullptr;       // the EE read a status word for real
  void (*flush_deferred)() = nullptr;                      // VU1 data gets the deferred unpacks
  void (*code_written)(u32 unit) = nullptr;                // VU0 (0) or VU1 (1) micro memory written
};

// The one set of hooks; each part assigns its own fields once, at start-up.
MemoryHooks& TheMemoryHooks();

}  // namespace zo2zori
