// The two vector units' state. This holds what guest memory and the translated-code runtime need
// today (memories, register block, switches, code-write generation); the flag pipeline, cycle
// clock and the run paths' bookkeeping join it with the VU execution code.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "lifted/context.h"
#include "zo2zori/types.h"

namespace zo2zori {

struct Vu {
  // A view of VU memory.
  struct Span {
    u8* bytes;
    u64 size;
  };
  struct Accesses;  // observer of data-memory accesses (analysis tools)

  explicit Vu(int unit);
  Vu(const Vu&) = delete;
  Vu& operator=(const Vu&) = delete;

  // Runs the microprogram from byte address start of micro memory until it ends or limit cycles
  // are spent, on the unit's registers and memories; returns the instruction pairs executed.
  u64 Run(u32 start, u64 limit);

  Span micro;            // micro memory: 16 KiB (VU1) or 4 KiB (VU0)
  Span data;             // data memory, quadwords of x, y, z, w words
  lifted::Context regs;  // VF, control words and ACC live in its VU0 macro-mode area
  u32 mac = 0;
  u32 status = 0;
  u32 clip = 0;
  u32 p = 0;
  u32 top = 0;
  u32 itop = 0;
  u32 tpc = 0;
  std::function<void(u64 low, u64 high)> qword_sink;        // XGKICK, one quadword at a time
  std::function<void(const u32* words, u32 count)> packet_sink;  // XGKICK, runs of words
  u8 translated_on = 1;
  u8 blocks_on = 1;
  u8 jit_on = 1;
  u8 fast = 0;
  Accesses* accesses = nullptr;
  std::vector<u8> own_micro;
  std::vector<u8> own_data;
  u32 data_mask;  // 1023 on VU1, 255 on VU0
  u64 pairs = 0;
  u64 kicks = 0;
  u64 aot_pairs = 0;
  u64 jit_pairs = 0;
  u64 jit_entries = 0;
  u64 entered = 0;
  u64 stale = 0;
  u64 bytes_compared = 0;
  std::vector<u64> start_counts;
  std::map<u32, u64> start_map;
  // 1 at construction; grows whenever micro memory may have changed. Caches of translated or
  // compiled code are valid only for the generation they were made at.
  u64 code_generation = 1;
  i32 native_index = -1;
  u64 native_generation = 0;
};

// The two units, built on first use; their memories are guest memory from then on.
Vu& Vu0();
Vu& Vu1();

}  // namespace zo2zori
