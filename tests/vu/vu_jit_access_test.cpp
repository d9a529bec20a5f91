// The runtime routines JIT-compiled VU code calls, against the interpreter (the oracle): the
// divider and the EFU over special values and random operands (results and due cycles), the
// landing of Q, P and the flag ring, the held-back results of a lower word through the
// macro-mode routines; the routines that keep an exception instead of letting it unwind; and the
// four shared emitters, run as code on a unit.
#include "host/vu/vu_jit_access.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <bit>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "lifted/primitives.h"
#include "tests/support/vu_encoder.h"
#include "tests/vu/vu_jit_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
using testing::vu_jit::Hex;
using testing::vu_jit::VuMode;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

class JitAccess : public ::testing::Test {
 public:
  // The unit comes by reference, so every run in this class works on the same registers, clock and
  // pending results. Whatever a run's outcome depends on has to be set before it starts.
  Vu& vu = Vu1();

  // Only what these tests look at: the pending Q and P and the clock.
  void Fresh(u64 cycle) {
    vu.q_pending = vu.p_pending = 0;
    vu.q_next = vu.p_next = 0;
    vu.q_due = vu.p_due = 0;
    // The largest u64 stands for nothing waiting. A due cycle queued next is smaller, so it
    // becomes the next landing.
    vu.next_landing = ~u64{0};
    vu.cycle = cycle;
    // Clearing the count is enough to empty the ring, because entries are found from ring_head and
    // the count. ring_head may therefore stay at any slot.
    vu.ring_count = 0;
  }

  // The one pair at 0 through the interpreter, issued at cycle.
  void Interpret(u32 lower, u64 cycle) {
    Write(vu, 0, {{lower, up::Nop()}});
    Fresh(cycle);
    VuRunState rs;
    // Nothing reads this object; it matters through its lifetime, which has to span the Interpret
    // call and ends with the function.
    const VuMode mode;
    vu.Interpret(rs, 1);
  }
};

// ---- the divider and the EFU ----

struct Pending {
  // Q and P live in separate fields of the unit. Copying either into this one shape lets the same
  // comparison and the same failure text serve both the divider and the EFU.
  u32 next;
  u64 due;
  u8 pending;
  u64 landing;
  // The defaulted comparison covers all four members, so a correct value with a wrong due cycle or
  // a wrong next landing still counts as a mismatch.
  bool operator==(const Pending&) const = default;
};

std::string Describe(const Pending& p) {
  // std::to_string takes the u8 pending flag as an int and prints it as a digit; streaming the
  // field itself would print a control character.
  return "next " + Hex(p.next) + " due " + std::to_string(p.due) + " pending " + std::to_string(p.pending) +
         " landing " + Hex(p.landing);
}

// Operand bit patterns: zeros, denormals, normals around 1, the extremes, infinities and NaNs.
const u32 kSpecials[] = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x3F800000, 0xBF800000,
                         0x40490FDB, 0x7F7FFFFF, 0xFF7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFFFFFFF,
                         0x7F800001, 0x3E99999A, 0xC2F60000, 0x5F000000, 0x1F000000, 0x0F000000};

// A quarter of the draws are special values, a quarter are arbitrary bits, and cases 2 and 3 share
// the default. The default's biased exponent runs from 100 to 155, so magnitudes start at 2^-27
// and stay below 2^29, which keeps many results away from overflow and underflow.
u32 RandomOperand(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0:
      return kSpecials[rng() % std::size(kSpecials)];
    case 1:  // any pattern
      return static_cast<u32>(rng());
    default: {  // a normal number of moderate size, either sign
      const u32 exponent = 100 + rng() % 56;
      return (rng() & 0x80000000u) | exponent << 23 | (rng() & 0x7FFFFF);
    }
  }
}

// The EFU codes with an operation, and the three without.
const u32 kEfuOps[] = {0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x78, 0x79, 0x7A, 0x7C, 0x7D, 0x7E};
// Together with the thirteen codes above, these cover 0x70 to 0x7F once each. The helper has to
// leave the same pending state as the interpreter for them too.
const u32 kNoEfuOps[] = {0x77, 0x7B, 0x7F};

// One DIV, SQRT or RSQRT (kind 0-2) or EFU operation (kind 3, op2) on VF1 and VF2 both ways.
void Compare(JitAccess& t, Vu& vu, u32 kind, u32 op2, u32 fsf, u32 ftf, const lifted::Vector& s,
             const lifted::Vector& d, int* failures) {
  constexpr u64 kCycle = 1000;
  // The numbers 0 to 2 are also what PackDiv receives as its kind, so both encodings must keep the
  // same order. SQRT has no fs operand: its word drops fsf while PackDiv still gets it, and the
  // result must not depend on it.
  const u32 lower = kind == 0   ? lo::Div(1, fsf, 2, ftf)
                    : kind == 1 ? lo::Sqrt(2, ftf)
                    : kind == 2 ? lo::Rsqrt(1, fsf, 2, ftf)
                                : lo::Special(op2, lo::Lanes(fsf, 0), 0, 1);
  // The operands are loaded once for both runs. The helper reads the registers as the interpreter
  // left them.
  vu.regs.vf[1] = s;
  vu.regs.vf[2] = d;
  t.Interpret(lower, kCycle);
  const bool q = kind < 3;
  // The snapshot has to be taken before the second Fresh, which clears the very fields it copies.
  const Pending oracle = q ? Pending{vu.q_next, vu.q_due, vu.q_pending, vu.next_landing}
                           : Pending{vu.p_next, vu.p_due, vu.p_pending, vu.next_landing};
  // This puts the clock, the pending flags and the next landing back to where the interpreter
  // started, so the helper cannot inherit a correct answer from the first run.
  t.Fresh(kCycle);
  {
    const VuMode mode;
    if (q) {
      VuJitAccess::DivHelper(vu, PackDiv(1, fsf, 2, ftf, kind), kCycle);
    } else {
      VuJitAccess::EfuHelper(vu, lower, kCycle);
    }
  }
  const Pending helper = q ? Pending{vu.q_next, vu.q_due, vu.q_pending, vu.next_landing}
                           : Pending{vu.p_next, vu.p_due, vu.p_pending, vu.next_landing};
  // The short circuit counts mismatches only. The first ten are described in full; later ones
  // still raise the count, so the caller's final check shows the true total without flooding the
  // log.
  if (helper != oracle && ++*failures <= 10) {
    ADD_FAILURE() << "lower " << Hex(lower) << " on " << Hex(s.u[fsf]) << ", " << Hex(d.u[ftf]) << " (VF1 "
                  << Hex(s.u[0]) << " " << Hex(s.u[1]) << " " << Hex(s.u[2]) << " " << Hex(s.u[3])
                  << "): helper " << Describe(helper) << ", interpreter " << Describe(oracle);
  }
}

TEST_F(JitAccess, DividerAndEfuGiveTheInterpretersResultsAndDueCycles) {
  int failures = 0;
  // Every pair of special values in every lane selection of the divider.
  for (const u32 a : kSpecials) {
    for (const u32 b : kSpecials) {
      const lifted::Vector s{.u = {a, b, a, b}}, d{.u = {b, a, b, a}};
      for (u32 kind = 0; kind < 3; ++kind) {
        for (u32 lanes = 0; lanes < 4; ++lanes) Compare(*this, vu, kind, 0, lanes, 3 - lanes, s, d, &failures);
      }
      // The source lane follows from the operands, so it varies over the pairs: 0x00000000 with
      // 0x00000001 gives lane 1, and equal values give lane 0. An EFU operation has no ft operand
      // here, hence the 0.
      for (const u32 op2 : kEfuOps) Compare(*this, vu, 3, op2, (a ^ b) & 3, 0, s, d, &failures);
      for (const u32 op2 : kNoEfuOps) Compare(*this, vu, 3, op2, 0, 0, s, d, &failures);
    }
  }
  // The fixed seed makes the same sequence of operands come up in each run, so a failure can be
  // reproduced.
  std::mt19937 rng(46);
  for (int i = 0; i < 100000; ++i) {
    lifted::Vector s, d;
    for (u32& v : s.u) v = RandomOperand(rng);
    for (u32& v : d.u) v = RandomOperand(rng);
    // There are 3 + 13 = 16 equally likely picks. 0 to 2 are the divider's kinds, and 3 to 15
    // index kEfuOps from 0 to 12, so pick 15 runs code 0x7E.
    const u32 pick = rng() % (3 + std::size(kEfuOps));
    const u32 kind = pick < 3 ? pick : 3;
    const u32 op2 = pick < 3 ? 0 : kEfuOps[pick - 3];
    Compare(*this, vu, kind, op2, rng() % 4, rng() % 4, s, d, &failures);
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(JitAccess, APendingResultOfTheOtherUnitKeepsTheEarlierLanding) {
  // P lands at 1003 while a DIV issued at 1000 is due at 1007; and the other way round.
  Fresh(1000);
  // The waiting P is set by hand, so its due cycle can be placed freely on either side of the
  // DIV's. The operand values are left alone because only cycles are checked.
  vu.p_pending = 1;
  vu.p_due = vu.next_landing = 1003;
  VuJitAccess::DivHelper(vu, PackDiv(1, 0, 2, 0, 0), 1000);
  EXPECT_EQ(vu.q_due, 1007u);
  // DIV takes 7 cycles, so Q is due at 1007, after P at 1003. Overwriting next_landing instead of
  // taking the minimum would make P land four cycles late.
  EXPECT_EQ(vu.next_landing, 1003u);
  Fresh(1000);
  vu.q_pending = 1;
  vu.q_due = vu.next_landing = 1050;
  VuJitAccess::EfuHelper(vu, lo::Esqrt(1, kLaneX), 1000);
  EXPECT_EQ(vu.p_due, 1012u);
  // Here the new result comes first: ESQRT takes 12 cycles, and 1012 is before Q's 1050, so
  // next_landing has to move down.
  EXPECT_EQ(vu.next_landing, 1012u);
}

// ---- landing ----

struct Entry {
  // The members stand in the order in which FlagUpdate takes them below. has_mac makes both mac
  // and status count, has_clip only clip; values without their flag must be ignored on landing.
  u64 due;
  u32 mac, status, clip;
  u8 has_mac, has_clip;
};

TEST_F(JitAccess, LandingFollowsOneRuleInTheRoutinesAndTheInterpreter) {
  struct Row {
    const char* name;
    u32 head;
    std::vector<Entry> ring;  // oldest first
    // A landing flag entry replaces the low bits Z and S, while the sticky bits pile up. In the
    // second row 0x41 and then 0x82 land on 0: the low bits come from the younger entry, 0x40 and
    // 0x80 both stay, and the result is 0xC2.
    u32 status;               // visible status before
    u64 cycle;
    // After landing at cycle:
    u32 mac, status_after, clip;
    // The head moves on by one slot for each landed entry, modulo 8. In the second row two entries
    // land from head 6, so it wraps to 0 and two remain; in the first, eight landings bring it
    // back to 5.
    u32 head_after, count_after;
  };
  // clang-format off
  const Row rows[] = {
      {"a full ring of due entries empties, oldest first",
       5,
       {{10, 0x11, 0x41, 0, 1, 0}, {11, 0x22, 0x82, 0, 1, 0}, {12, 0, 0, 0x3F, 0, 1}, {13, 0x0F, 0x41, 0, 1, 0},
        {14, 0, 0, 0x15, 0, 1}, {15, 0x80, 0x82, 0, 1, 0}, {16, 0x01, 0x41, 0, 1, 0}, {17, 0x00, 0x00, 0, 1, 0}},
       0,
       17,
       0x00, 0xC0, 0x15, 5, 0},
      {"entries not yet due stay in order",
       6,
       {{10, 0x11, 0x41, 0, 1, 0}, {12, 0x22, 0x82, 0, 1, 0}, {13, 0x44, 0x41, 0, 1, 0}, {20, 0x88, 0x82, 0, 1, 0}},
       0,
       12,
       0x22, 0xC2, 0, 0, 2},
      {"sticky and other status bits stay when the entry clears Z and S",
       0,
       {{3, 0x00, 0x00, 0, 1, 0}},
       0xC3 | 0x30,
       3,
       0x00, 0xF0, 0, 1, 0},
      {"a clip entry changes only clip, a flag entry only MAC and status",
       2,
       {{1, 0x55, 0x02, 0x123456, 0, 1}, {2, 0x0F, 0x01, 0xABCDEF, 1, 0}},
       0x80,
       2,
       0x0F, 0x81, 0x123456, 4, 0},
      {"an older entry not due holds back a younger due one",
       7,
       {{20, 0x11, 0x41, 0, 1, 0}, {5, 0x22, 0x82, 0, 1, 0}},
       0,
       10,
       0, 0, 0, 7, 2},
  };
  // clang-format on
  enum Way { kFlagsHelper, kNowHelper, kInterpreter };
  for (const Row& r : rows) {
    for (const Way way : {kFlagsHelper, kNowHelper, kInterpreter}) {
      SCOPED_TRACE(std::string(r.name) + (way == kFlagsHelper ? " (LandFlagsHelper)"
                                          : way == kNowHelper ? " (LandNowHelper)"
                                                              : " (the interpreter)"));
      // The reset is needed for each way, not just each row, because the way before has already
      // emptied the ring and landed Q.
      testing::ResetRuntime();
      vu.mac = vu.clip = 0;
      vu.status = r.status;
      vu.ring_head = r.head;
      vu.ring_count = static_cast<u32>(r.ring.size());
      for (size_t i = 0; i < r.ring.size(); ++i) {
        const Entry& e = r.ring[i];
        // The mask wraps the index around the eight slots: with head 5, the fourth entry (i = 3)
        // goes to slot 0. Rows that start near the end exercise this wrap.
        vu.flag_ring[(r.head + i) & 7] = FlagUpdate{e.due, e.mac, e.status, e.clip, e.has_mac, e.has_clip};
      }
      // A Q due at the cycle and a P due one later, for LandNowHelper and the interpreter.
      vu.q_pending = vu.p_pending = 1;
      vu.q_next = 0x40000000;
      vu.p_next = 0x40400000;
      vu.q_due = r.cycle;
      vu.p_due = r.cycle + 1;
      vu.next_landing = r.cycle;
      // This is read after the reset, so that the flags-only way can be shown to leave the Q
      // register as it was.
      const u32 q_before = vu.regs.vi[lifted::kVuQ];
      if (way == kFlagsHelper) {
        VuJitAccess::LandFlagsHelper(vu, r.cycle);
      } else if (way == kNowHelper) {
        // The clock starts at a wrong value on purpose: the check below then proves that the
        // helper itself moved it to the cycle it was given.
        vu.cycle = 0;
        VuJitAccess::LandNowHelper(vu, r.cycle);
        EXPECT_EQ(vu.cycle, r.cycle);
      } else {
        // A pair of NOPs adds no result or flag entry of its own, so every change seen afterwards
        // comes from the landing at this cycle.
        Write(vu, 0, {{lo::Nop(), up::Nop()}});
        vu.cycle = r.cycle;
        VuRunState rs;
        vu.Interpret(rs, 1);
      }
      EXPECT_EQ(Hex(vu.mac), Hex(r.mac));
      EXPECT_EQ(Hex(vu.status), Hex(r.status_after));
      EXPECT_EQ(Hex(vu.clip), Hex(r.clip));
      EXPECT_EQ(vu.ring_head, r.head_after);
      EXPECT_EQ(vu.ring_count, r.count_after);
      if (way == kFlagsHelper) {
        // LandFlagsHelper is for the flag ring alone. Q is due at this very cycle and must still
        // be waiting afterwards.
        EXPECT_EQ(vu.regs.vi[lifted::kVuQ], q_before);
        EXPECT_EQ(vu.q_pending, 1);
      } else {
        EXPECT_EQ(vu.regs.vi[lifted::kVuQ], 0x40000000u);
        EXPECT_EQ(vu.q_pending, 0);
        EXPECT_EQ(vu.p_pending, 1);
        // Once Q has landed, P is the only result left, so the next landing becomes its due cycle,
        // one later.
        EXPECT_EQ(vu.next_landing, r.cycle + 1);
      }
    }
  }
}

// ---- a lower word through the macro-mode routines ----

// The pair (lower, upper) through the interpreter, and through LowerCop2Begin, the upper through
// UpperCop2Helper and LowerCop2End as compiled code calls them; the registers and the lower's
// ready cycles must agree.
TEST_F(JitAccess, HeldBackLowerResultsCommitAsTheInterpreterCommitsThem) {
  struct Row {
    const char* name;
    u32 lower;
    // The register number is in the low five bits and the lanes start at bit 5. 0 stands for no VF
    // register, as for RINIT, whose result goes to a control register.
    u32 written;  // LowerCop2Begin's register and lanes
    u32 upper;
    u32 upper_reg, upper_lanes;
  };
  // clang-format off
  const Row rows[] = {
      {"the upper's lanes win in the same register", lo::Rnext(kXYZW, 3), kXYZW << 5 | 3, up::Add(kX, 3, 1, 2), 3, kX},
      {"lanes only the lower writes get the lower's value", lo::Rget(kXY, 3), kXY << 5 | 3, up::Add(kY | kZ, 3, 1, 2),
       3,
       kY | kZ},
      {"the upper reads the register as it was before the pair", lo::Rnext(kXYZW, 1), kXYZW << 5 | 1,
       up::Add(kXYZW, 4, 1, 2), 4, kXYZW},
      {"a lower FMAC word writes fd at once and leaves ft", lo::Op(0x40) | upper::Add(kXYZW, 5, 1, 2), kXYZW << 5 | 2,
       up::Mul(kXYZW, 6, 5, 2), 6, kXYZW},
      {"a write to VF0 never lands", lo::Move(kXYZW, 0, 1), kXYZW << 5 | 0, up::Nop(), 0, 0},
      {"the control registers come back after the upper", lo::Rinit(1, kLaneY), 0, up::Add(kX, 7, 1, 2), 7, kX},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto setup = [&] {
      testing::ResetRuntime();
      for (u32 i = 1; i < 32; ++i) {
        // Every lane of VF1 to VF31 gets its own value, so a swapped lane or register shows. VF3,
        // for example, holds 4.5, 4.75, 5 and 5.25, all exact in a float.
        for (u32 l = 0; l < 4; ++l) vu.regs.vf[i].f[l] = 1.5f * static_cast<float>(i) + 0.25f * static_cast<float>(l);
      }
      vu.regs.vi[lifted::kVuR] = 0x3F812345;
      vu.cycle = 50;
    };
    setup();
    Write(vu, 0, {{r.lower, r.upper}});
    VuRunState rs;
    {
      const VuMode mode;
      vu.Interpret(rs, 1);
    }
    // The registers are copied by value, since the second setup resets the unit before the
    // comparison.
    const lifted::Context oracle = vu.regs;
    u64 oracle_ready[32][4];
    std::memcpy(oracle_ready, vu.ready, sizeof oracle_ready);

    setup();
    vu.regs.vi[0] = 0x1234;  // whatever it holds, VI0 reads 0 afterwards
    {
      const VuMode mode;
      // The order carries the meaning. Begin runs the lower word and holds its result back, the
      // upper then reads the registers as they were before the pair, and End commits the lower's
      // lanes except those the upper wrote.
      VuJitAccess::LowerCop2Begin(vu, r.lower, r.written);
      EXPECT_EQ(vu.jit_fault, 0);
      VuJitAccess::UpperCop2Helper(vu, r.upper);
      // Register plus one takes the low six bits, since 31 + 1 = 32 needs the sixth, and 0 means
      // that the upper writes none. The lanes follow from bit 6. Register 3 with lane X (8) gives
      // 4 | 0x200 | 0x400 = 0x604.
      const u32 packed = (r.upper_reg != 0 ? r.upper_reg + 1 : 0) | r.upper_lanes << 6 | 1u << 10;
      VuJitAccess::LowerCop2End(vu, 50, packed);
    }
    for (u32 i = 0; i < 32; ++i) {
      for (u32 l = 0; l < 4; ++l) {
        EXPECT_EQ(Hex(vu.regs.vf[i].u[l]), Hex(oracle.vf[i].u[l])) << "VF" << i << " lane " << l;
        // Ready cycles of the lanes the lower wrote (the upper's are compiled code's to record).
        const u32 lower_lanes = ((r.written >> 5) & 15) & (i == r.upper_reg ? ~r.upper_lanes : 15u);
        // Lane 0 is X and has the highest mask bit, so 8 >> l turns a lane index into its bit.
        if (i == (r.written & 31) && (lower_lanes & (8u >> l)) != 0) {
          EXPECT_EQ(vu.ready[i][l], oracle_ready[i][l]) << "VF" << i << " lane " << l;
        }
      }
    }
    EXPECT_EQ(std::memcmp(vu.regs.vi, oracle.vi, sizeof oracle.vi), 0);
    EXPECT_EQ(std::memcmp(&vu.regs.acc, &oracle.acc, sizeof oracle.acc), 0);
    EXPECT_EQ(vu.regs.vf[0].u[3], 0x3F800000u);
    EXPECT_EQ(vu.regs.vi[0], 0u);
  }
}

// ---- exceptions stay out of compiled frames ----

TEST_F(JitAccess, RoutinesKeepExceptionsForTheRunToRethrow) {
  const u32 undefined = lo::Special(0x50, kXYZW, 1, 2);  // no macro-mode operation
  struct Row {
    const char* name;
    std::function<void()> call;
    std::function<void(std::exception_ptr)> check;
  };
  // No row may change the registers, so one copy from before the first row serves them all.
  const lifted::Context before = vu.regs;
  // clang-format off
  const Row rows[] = {
      {"a refused lower word",
       [&] { VuJitAccess::LowerCop2Begin(vu, undefined, kXYZW << 5 | 2); },
       [&](std::exception_ptr e) {
         // Only the expected type is caught. An exception of another type leaves the lambda and
         // fails the test.
         try {
           std::rethrow_exception(e);
         } catch (const lifted::Abort& abort) {
           EXPECT_EQ(abort.reason, lifted::kAbortCop2);
           EXPECT_EQ(Hex(abort.address), Hex(0x4A000000u | (undefined & 0x1FFFFFF)));
         }
       }},
      {"a refused upper word",
       [&] { VuJitAccess::UpperCop2Helper(vu, up::Special(0x50, kXYZW, 1, 2)); },
       [&](std::exception_ptr e) {
         try {
           std::rethrow_exception(e);
         } catch (const lifted::Abort& abort) {
           EXPECT_EQ(abort.reason, lifted::kAbortCop2);
         }
       }},
      {"a GS feed that failed",
       [&] {
         // In a GIF tag bit 15 marks the end of the packet, and the loop count in the bits below
         // is 0. The packet is therefore complete with this one quadword, and the kick reaches the
         // sink, which throws.
         vu.Quad(0)[0] = 1u << 15;
         vu.packet_sink = [](const u32*, u32) { throw std::runtime_error("the GS thread stopped: out of memory"); };
         VuJitAccess::KickHelper(vu, 0);
       },
       [&](std::exception_ptr e) {
         try {
           std::rethrow_exception(e);
         } catch (const std::runtime_error& error) {
           EXPECT_STREQ(error.what(), "the GS thread stopped: out of memory");
         }
       }},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Both are cleared for each row; otherwise a fault kept from the row before would satisfy the
    // checks.
    vu.jit_fault = 0;
    vu.jit_error = nullptr;
    EXPECT_NO_THROW(r.call());
    EXPECT_EQ(vu.jit_fault, 1);
    // This has to stop the test, because rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(vu.jit_error);
    r.check(vu.jit_error);
    EXPECT_EQ(std::memcmp(vu.regs.vf, before.vf, sizeof before.vf), 0);
    EXPECT_EQ(std::memcmp(vu.regs.vi, before.vi, sizeof before.vi), 0);
  }
}

// ---- the emitters, run as code ----

// Runs code emitted between a prologue that puts the unit into RBX and cycle into R14 and the
// matching epilogue.
class Emitted {
 public:
  // The body runs once, inside the constructor, so what it captures by reference need not live
  // longer. RBX and R14 are callee-saved and must be restored. The two pushes and the 8 bytes
  // bring RSP back to a multiple of 16, which the calling convention requires at any call the body
  // emits.
  explicit Emitted(const std::function<void(Asm&)>& body) {
    Asm a;
    a.Push(RBX);
    a.Push(R14);
    a.Add64Imm(RSP, -8);
    a.Mov64(RBX, RDI);
    a.Mov64(R14, RSI);
    body(a);
    a.Add64Imm(RSP, 8);
    a.Pop(R14);
    a.Pop(RBX);
    a.Ret();
    entry_ = reinterpret_cast<void (*)(Vu*, u64)>(const_cast<u8*>(Arena().Install(a)));
  }
  void operator()(Vu& vu, u64 cycle = 0) const { entry_(&vu, cycle); }

 private:
  // The arena is static, so installed code stays mapped and entry_ stays valid whatever happens to
  // the Emitted object.
  static ExecArena& Arena() {
    static ExecArena arena;
    return arena;
  }
  void (*entry_)(Vu*, u64);
};

TEST_F(JitAccess, FlagsFromAResultAreTheInterpretersFlags) {
  const VuJitAccess::Layout& l = VuJitAccess::Offsets();
  // MUL by VF0.w (1.0) hands VF1 through unchanged: the interpreter's flags of VF1's lanes.
  const u32 values[] = {0x00000000, 0x80000000, 0x3F800000, 0xBF800000, 0x7F7FFFFF, 0xC0000000, 0x00000000, 0x80000000};
  std::mt19937 rng(7);
  for (const FlagWork work : {FlagWork::kMac, FlagWork::kMacAndStatus, FlagWork::kSticky}) {
    for (u32 dest = 0; dest < 16; ++dest) {
      // The lane mask and the kind of work are fixed when the code is emitted, so each of the 48
      // combinations gets its own program, run on eight operands.
      const Emitted flags([&](Asm& a) {
        // A VF register takes 16 bytes, so VF1 is 16 past the start of the register file.
        a.MovdquLoad(XMM0, RBX, static_cast<i32>(l.vf + 16));
        EmitFlagsFromXmm(a, l, dest, work, XMM0, XMM5);
      });
      for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE("work " + std::to_string(static_cast<u32>(work)) + " dest " + std::to_string(dest));
        lifted::Vector v;
        for (u32& lane : v.u) lane = values[rng() % std::size(values)];
        // Random earlier values show which bits the emitted code keeps and which it replaces;
        // starting from zero would hide a lost or stale bit.
        const u32 status_before = static_cast<u32>(rng()) & 0xFFF;
        const u32 mac_before = static_cast<u32>(rng()) & 0xFF;
        vu.regs.vf[1] = v;
        vu.status_next = status_before;
        Write(vu, 0, {{lo::Nop(), up::MulBc(kLaneW, dest, 2, 1, 0)}});
        VuRunState rs;
        {
          const VuMode mode;
          vu.Interpret(rs, 1);
        }
        // The interpreter's flags are saved before both fields go back to their starting values
        // for the emitted code.
        const u32 mac = vu.mac_next, status = vu.status_next;
        vu.mac_next = mac_before;
        vu.status_next = status_before;
        flags(vu);
        if (work == FlagWork::kSticky) {
          EXPECT_EQ(Hex(vu.mac_next), Hex(mac_before));
          // The sticky form adds only bits 0x40 and 0x80. With 0x001 before and a negative lane,
          // the interpreter reports 0x082, but this form must give 0x081, with the low bits
          // untouched.
          EXPECT_EQ(Hex(vu.status_next), Hex(status_before | (status & 0xC0)));
        } else {
          EXPECT_EQ(Hex(vu.mac_next), Hex(mac));
          EXPECT_EQ(Hex(vu.status_next), Hex(work == FlagWork::kMac ? status_before : status));
        }
      }
    }
  }
}

TEST_F(JitAccess, BlendStoreWritesTheDestLanesAndCleanLanesCleansThem) {
  const VuJitAccess::Layout& l = VuJitAccess::Offsets();
  for (u32 dest = 0; dest < 16; ++dest) {
    SCOPED_TRACE("dest " + std::to_string(dest));
    const Emitted store([&](Asm& a) {
      a.MovdquLoad(XMM0, RBX, static_cast<i32>(l.vf + 16));
      EmitBlendStore(a, RBX, static_cast<i32>(l.vf + 32), dest, XMM0, XMM1, XMM2);
    });
    // Both registers are loaded anew for each mask because the store changes VF2. The eight
    // distinct numbers tell where a lane came from: mask 9 must give 1, 6, 7, 4.
    vu.regs.vf[1] = lifted::Vector{.u = {1, 2, 3, 4}};
    vu.regs.vf[2] = lifted::Vector{.u = {5, 6, 7, 8}};
    store(vu);
    EXPECT_EQ(vu.regs.vf[2].u[0], dest & 8 ? 1u : 5u);
    EXPECT_EQ(vu.regs.vf[2].u[1], dest & 4 ? 2u : 6u);
    EXPECT_EQ(vu.regs.vf[2].u[2], dest & 2 ? 3u : 7u);
    EXPECT_EQ(vu.regs.vf[2].u[3], dest & 1 ? 4u : 8u);
    EXPECT_EQ(vu.regs.vf[1].u[0], 1u);
  }
  const Emitted clean([&](Asm& a) {
    a.MovdquLoad(XMM0, RBX, static_cast<i32>(l.vf + 16));
    EmitCleanLanes(a, XMM0, XMM1, XMM2);
    a.MovdquStore(RBX, static_cast<i32>(l.vf + 16), XMM0);
  });
  for (size_t i = 0; i < std::size(kSpecials); i += 4) {
    lifted::Vector v;
    for (u32 lane = 0; lane < 4; ++lane) v.u[lane] = kSpecials[(i + lane) % std::size(kSpecials)];
    vu.regs.vf[1] = v;
    clean(vu);
    for (u32 lane = 0; lane < 4; ++lane) {
      const u32 x = v.u[lane], exponent = x & 0x7F800000u;
      // Denormals become a zero of the same sign, and infinities and NaNs the largest finite
      // number of the same sign: 0x807FFFFF gives 0x80000000, and 0xFFFFFFFF gives 0xFF7FFFFF.
      // Other patterns pass through bit for bit.
      const u32 expected = exponent == 0             ? x & 0x80000000u
                           : exponent == 0x7F800000u ? (x & 0x80000000u) | 0x7F7FFFFF
                                                     : x;
      EXPECT_EQ(Hex(vu.regs.vf[1].u[lane]), Hex(expected)) << "of " << Hex(x);
    }
  }
}

TEST_F(JitAccess, TheLandingCheckLandsWhatIsDue) {
  const VuJitAccess::Layout& l = VuJitAccess::Offsets();
  const Emitted land([&](Asm& a) { EmitLandFlagsIfAny(a, l); });
  vu.ring_head = 3;
  vu.ring_count = 2;
  vu.flag_ring[3] = FlagUpdate{10, 0x12, 0x02, 0, 1, 0};
  vu.flag_ring[4] = FlagUpdate{12, 0x34, 0x01, 0, 1, 0};
  // The cycle reaches the emitted check in R14. At 11 the entry due at 10 lands and the one due at
  // 12 must stay.
  land(vu, 11);
  EXPECT_EQ(vu.mac, 0x12u);
  EXPECT_EQ(vu.ring_count, 1u);
  land(vu, 12);
  EXPECT_EQ(vu.mac, 0x34u);
  EXPECT_EQ(vu.ring_count, 0u);
  // Two landings move the head from 3 to 5; the count alone would not show a head that stood
  // still.
  EXPECT_EQ(vu.ring_head, 5u);
}

}  // namespace
}  // namespace zo2zori
