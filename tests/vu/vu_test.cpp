// The vector units' state: a fresh unit, the units' memories as guest memory, the code
// generation, Quad, starts, and the landing of Q, P and the flag ring.
#include "zo2zori/vu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

TEST(VuState, AFreshUnitHasOnlyVf0WSetAndNothingInFlight) {
  struct Case {
    int unit;
    u64 size;
    u32 mask;
  };
  // Each memory holds size / 16 quadwords and the mask is one less: 0x4000 / 16 = 1024 gives 1023,
  // and 0x1000 / 16 = 256 gives 255.
  for (const Case c : {Case{1, 0x4000, 1023}, Case{0, 0x1000, 255}}) {
    SCOPED_TRACE("VU" + std::to_string(c.unit));
    const Vu vu(c.unit);
    EXPECT_EQ(vu.micro.size, c.size);
    EXPECT_EQ(vu.data.size, c.size);
    // A unit built on its own points into its own vectors, while Vu0() and Vu1() point into guest
    // memory, as the next test checks.
    EXPECT_EQ(vu.micro.bytes, vu.own_micro.data());
    EXPECT_EQ(vu.data.bytes, vu.own_data.data());
    EXPECT_EQ(vu.data_mask, c.mask);
    EXPECT_EQ(vu.own_micro, std::vector<u8>(c.size, 0));
    EXPECT_EQ(vu.own_data, std::vector<u8>(c.size, 0));
    // The register block: all zero but VF0.w = 1.0.
    lifted::Context expected{};
    expected.vf[0].f[3] = 1.0f;
    // Bytes are compared, not floats, so a register holding -0.0 would fail here although it
    // equals 0.0 as a number.
    EXPECT_EQ(std::memcmp(&vu.regs, &expected, sizeof expected), 0);
    EXPECT_EQ(vu.regs.vf[0].u[0] | vu.regs.vf[0].u[1] | vu.regs.vf[0].u[2], 0u);
    EXPECT_EQ(vu.regs.vf[0].u[3], 0x3F800000u);
    EXPECT_EQ(vu.mac | vu.status | vu.clip | vu.p | vu.top | vu.itop | vu.tpc, 0u);
    EXPECT_EQ(vu.translated_on + vu.blocks_on + vu.jit_on, 3);
    EXPECT_EQ(vu.fast, 0);
    // The code generation starts at 1 and the native one at 0, so the two differ until something
    // brings them together.
    EXPECT_EQ(vu.code_generation, 1u);
    EXPECT_EQ(vu.native_index, -1);
    EXPECT_EQ(vu.native_generation, 0u);
    // All ones means no Q or P is waiting to land; LandNow leaves the same value once neither is
    // pending.
    EXPECT_EQ(vu.next_landing, ~u64{0});
    EXPECT_EQ(vu.cycle, 0u);
    EXPECT_EQ(vu.q_pending + vu.p_pending, 0);
    EXPECT_EQ(vu.ring_count, 0u);
    EXPECT_FALSE(vu.qword_sink);
    EXPECT_FALSE(vu.packet_sink);
    EXPECT_EQ(vu.accesses, nullptr);
    // These tables have one slot per 8-byte instruction pair: 2048 for VU1 and 512 for VU0.
    EXPECT_EQ(vu.start_counts.size(), c.size / 8);
    EXPECT_EQ(vu.block_cache.size(), c.size / 8);
    EXPECT_EQ(vu.jit_slots.size(), c.size / 8);
    for (const auto& lanes : vu.ready) {
      for (const u64 r : lanes) EXPECT_EQ(r, 0u);
    }
  }
  Vu vu(1);
  EXPECT_TRUE(vu.starts().empty());
}

TEST(VuState, TheUnitsMemoriesAreGuestMemory) {
  Memory& m = GuestMemory();
  struct Case {
    const char* name;
    Vu& vu;
    u32 micro, data;
  };
  for (const Case& c : {Case{"VU0", Vu0(), 0x11000000, 0x11004000}, Case{"VU1", Vu1(), 0x11008000, 0x1100C000}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.vu.micro.bytes, m.Translate(c.micro, 1));
    EXPECT_EQ(c.vu.data.bytes, m.Translate(c.data, 1));
    // Offset 0x10 is lane 0 of quadword 1. The other direction is checked below with lane 3 of
    // quadword 2, at 2 * 16 + 3 * 4 = 0x2C.
    m.Write(c.data + 0x10, 0x12345678, 4);
    EXPECT_EQ(c.vu.Quad(1)[0], 0x12345678u);
    c.vu.Quad(2)[3] = 0xCAFEF00D;
    EXPECT_EQ(m.Read(c.data + 0x2C, 4), 0xCAFEF00Du);
  }
}

TEST(VuState, MicroMemoryWritesRaiseTheirUnitsCodeGenerationAndDataWritesDoNot) {
  struct Case {
    u32 address;
    u64 vu0, vu1;
  };
  // The addresses include the first and last word of each micro memory and the first word of each
  // data memory, so a range that is off by one word at these edges shows.
  const Case cases[] = {
      {0x11000000, 1, 0}, {0x11000FFC, 1, 0}, {0x11004000, 0, 0},
      {0x11008000, 0, 1}, {0x1100BFFC, 0, 1}, {0x1100C000, 0, 0}, {0x1100C010, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The units are shared by the whole process and earlier writes have already counted, so only
    // the difference across one write is checked.
    const u64 vu0 = Vu0().code_generation;
    const u64 vu1 = Vu1().code_generation;
    GuestMemory().Write(c.address, 1, 4);
    EXPECT_EQ(Vu0().code_generation - vu0, c.vu0);
    EXPECT_EQ(Vu1().code_generation - vu1, c.vu1);
  }
}

TEST(VuState, QuadMasksTheAddressWithTheDataMask) {
  Vu& vu1 = Vu1();
  EXPECT_EQ(reinterpret_cast<u8*>(vu1.Quad(0x400)), vu1.data.bytes);
  EXPECT_EQ(reinterpret_cast<u8*>(vu1.Quad(0x3FF)), vu1.data.bytes + 0x3FF0);
  // The high bits are dropped: 0xFFFFFC01 & 0x3FF = 1, which is byte 0x10.
  EXPECT_EQ(reinterpret_cast<u8*>(vu1.Quad(0xFFFFFC01)), vu1.data.bytes + 0x10);
  Vu& vu0 = Vu0();
  EXPECT_EQ(reinterpret_cast<u8*>(vu0.Quad(0x100)), vu0.data.bytes);
  EXPECT_EQ(reinterpret_cast<u8*>(vu0.Quad(0x1FF)), vu0.data.bytes + 0xFF0);
}

TEST(VuState, StartsListsThePcsRunsStartedAt) {
  Vu vu(0);
  vu.start_counts[0] = 1;
  vu.start_counts[3] = 5;
  vu.start_counts[511] = 2;
  // The key is the slot index times 8, so slot 511 is listed as pc 4088. A slot whose count is
  // zero is left out.
  EXPECT_EQ(vu.starts(), (std::map<u32, u64>{{0, 1}, {24, 5}, {4088, 2}}));
  vu.start_counts[3] = 0;
  EXPECT_EQ(vu.starts(), (std::map<u32, u64>{{0, 1}, {4088, 2}}));
}

// ---- landing ----

FlagUpdate Flags(u64 due, u32 mac, u32 status) { return {due, mac, status, 0, 1, 0}; }
// With has_mac 0, the zero MAC and status in this entry must not reach the live flags.
FlagUpdate Clip(u64 due, u32 clip) { return {due, 0, 0, clip, 0, 1}; }

TEST(VuLanding, LandNowLandsExactlyWhatIsDueByTheClock) {
  struct Case {
    const char* name;
    u64 cycle;
    bool q_pending, p_pending;  // before
    u64 q_due, p_due;
    std::vector<FlagUpdate> ring;  // from ring_head 6
    // afterwards
    u32 q_value, p_value;
    // Only Q and P count here, not the ring: "three of four due" expects all ones although an
    // entry due at 9 is still queued.
    u64 next_landing;
    u32 mac, status, clip;
    u32 head, count;
  };
  // Live flags before: mac 0xFF, status 0xF04 (bits 2 and 8-11 are kept by a landing), clip 0x3F.
  const std::vector<FlagUpdate> four = {Flags(5, 0x11, 0x41), Clip(6, 0x2A), Flags(7, 0x80, 0x82),
                                        Flags(9, 0x22, 0x01)};
  // In "three of four due" the status goes from 0xF04 to 0xF45 with 0x41, then to 0xFC6 with 0x82:
  // bits 0 and 1 are replaced, while bits 6 and 7 accumulate. The head moves from 6 by three
  // entries and wraps to 1.
  const Case cases[] = {
      {"nothing due", 4, true, true, 20, 15, four, 0, 0, 15, 0xFF, 0xF04, 0x3F, 6, 4},
      {"three of four due", 7, false, false, 0, 0, four, 0, 0, ~u64{0}, 0x80, 0xFC6, 0x2A, 1, 1},
      {"all due", 9, false, false, 0, 0, four, 0, 0, ~u64{0}, 0x22, 0xFC5, 0x2A, 2, 0},
      {"Q due at the clock, P not", 30, true, true, 30, 31, {}, 0x40400000, 0, 31, 0xFF, 0xF04, 0x3F, 6, 0},
      {"P due, Q not", 30, true, true, 40, 29, {}, 0, 0x40A00000, 40, 0xFF, 0xF04, 0x3F, 6, 0},
      {"both due", 50, true, true, 40, 50, {}, 0x40400000, 0x40A00000, ~u64{0}, 0xFF, 0xF04, 0x3F, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vu vu(1);
    vu.mac = 0xFF;
    vu.status = 0xF04;
    vu.clip = 0x3F;
    vu.cycle = c.cycle;
    vu.q_pending = c.q_pending;
    vu.p_pending = c.p_pending;
    vu.q_due = c.q_due;
    vu.p_due = c.p_due;
    vu.q_next = 0x40400000;
    vu.p_next = 0x40A00000;
    vu.next_landing = 12345;  // stale: LandNow recomputes it
    vu.ring_head = 6;
    vu.ring_count = static_cast<u32>(c.ring.size());
    // The ring has eight slots, so four entries from head 6 fill slots 6, 7, 0 and 1.
    for (size_t i = 0; i < c.ring.size(); ++i) vu.flag_ring[(6 + i) & 7] = c.ring[i];
    vu.LandNow();
    EXPECT_EQ(vu.regs.vi[lifted::kVuQ], c.q_value);
    EXPECT_EQ(vu.p, c.p_value);
    // A result due exactly at the clock has landed; only a later one stays pending.
    EXPECT_EQ(vu.q_pending, c.q_pending && c.q_due > c.cycle);
    EXPECT_EQ(vu.p_pending, c.p_pending && c.p_due > c.cycle);
    EXPECT_EQ(vu.next_landing, c.next_landing);
    EXPECT_EQ(vu.mac, c.mac);
    EXPECT_EQ(vu.status, c.status);
    EXPECT_EQ(vu.clip, c.clip);
    EXPECT_EQ(vu.ring_head, c.head);
    EXPECT_EQ(vu.ring_count, c.count);
    EXPECT_EQ(vu.cycle, c.cycle);
  }
}

}  // namespace
}  // namespace zo2zori
