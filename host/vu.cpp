/*
 * Builds the two vector units on first use and ties their memories to guest memory. Each unit
 * starts on buffers of its own, then Attach swaps its views to the guest's bytes, so EE writes and
 * the unit see the same memory. A reset clears registers and counters but leaves both memories and
 * the views alone.
 */
#include "host/vu.h"

#include <cstdio>
#include <cstring>

#include "host/reset.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

void ClearState(Vu& vu) {
  std::memset(&vu.regs, 0, sizeof vu.regs);
  // VF0 is the constant (0, 0, 0, 1), so the memset above must be followed by this.
  vu.regs.vf[0].f[3] = 1.0f;
  vu.mac = vu.status = vu.clip = vu.p = vu.top = vu.itop = vu.tpc = 0;
  vu.translated_on = vu.blocks_on = vu.jit_on = 1;
  vu.fast = 0;
  vu.pairs = vu.kicks = vu.aot_pairs = vu.jit_pairs = vu.jit_entries = 0;
  vu.entered = vu.stale = vu.bytes_compared = 0;
  std::fill(vu.start_counts.begin(), vu.start_counts.end(), 0);
  vu.start_map.clear();
  vu.native_index = -1;
  // Never equals code_generation, which starts at 1 and isn't reset here.
  vu.native_generation = 0;
}

// Points the unit's views at guest memory.
bool Attach(Vu& vu, u32 micro_address, u32 data_address) {
  Memory& memory = GuestMemory();
  // On null the view stays on the unit's own buffer, set by the constructor.
  if (u8* micro = memory.Translate(micro_address, static_cast<u32>(vu.micro.size))) {
    vu.micro.bytes = micro;
    // The view now shows other bytes, so code cached for the earlier generation is no longer
    // valid.
    ++vu.code_generation;
  }
  if (u8* data = memory.Translate(data_address, static_cast<u32>(vu.data.size))) vu.data.bytes = data;
  return true;
}

void ResetUnits() {
  ClearState(Vu0());
  ClearState(Vu1());
}

const testing::ResetHook kReset("vu", 20, ResetUnits);

}  // namespace

Vu::Vu(int unit)
    : regs{},
      own_micro(unit == 1 ? 0x4000 : 0x1000),
      own_data(unit == 1 ? 0x4000 : 0x1000),
      data_mask(unit == 1 ? 1023 : 255),
      start_counts(own_micro.size() / 8) {
  micro = {own_micro.data(), own_micro.size()};
  data = {own_data.data(), own_data.size()};
  regs.vf[0].f[3] = 1.0f;
}

// Stand-in until the VU execution paths exist: every run stops with a plain text.
u64 Vu::Run(u32 start, u64 limit) {
  (void)limit;
  char text[128];
  std::snprintf(text, sizeof text, "VU microprograms are not built yet (VU%d run at micro address 0x%04X)",
                data_mask == 255 ? 0 : 1, start);
  throw Unimplemented{text};
}

Vu& Vu0() {
  static Vu vu(0);
  static const bool attached = Attach(vu, 0x11000000, 0x11004000);
  (void)attached;
  return vu;
}

Vu& Vu1() {
  static Vu vu(1);
  static const bool attached = Attach(vu, 0x11008000, 0x1100C000);
  (void)attached;
  return vu;
}

}  // namespace zo2zori
