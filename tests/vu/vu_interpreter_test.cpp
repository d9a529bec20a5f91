// The VU interpreter on VU1 with programs built by the test encoder: issue and stalls per read
// lane, what one pair sees of itself (lower before upper, the I bit, deferred lower results), the
// flag pipeline, Q and P latencies, the E bit and delay slots, every group of lower instructions
// with the accesses they report, and the arithmetic against references computed apart from the
// interpreter: plain C floats under flush-to-zero, denormals-are-zero and rounding toward zero
// with the lane clamp for the FMAC operations, libm in double precision for the EFU.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/vu/vu_jit.h"
#include "tests/support/vu_encoder.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

using namespace testing::vu;
namespace up = testing::vu::upper;
namespace lo = testing::vu::lower;

// The value exceeds the longest latency tested below, EATAN's 54 cycles, so whatever the last
// pairs started has landed when Run returns. That is why the tests can read mac, clip, Q or P
// right after a one-pair program without a wait in it.
constexpr u64 kEnd = 64;  // what the end of every run adds to cycle
// FLT_MAX, exponent 254 with every mantissa bit set. The lane clamp puts it, with the sign of the
// value, in place of infinities and NaNs.
constexpr u32 kFltMaxBits = 0x7F7FFFFF;

// Flag words and lanes are compared as these strings so that a failing check prints them in
// hexadecimal. The cast makes the argument fit %llX whatever type u64 is, and the longest text, 0x
// and sixteen digits with its terminator, takes 19 of the 24 bytes.
std::string Hex(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
  return text;
}

// One reported access to data memory. The lanes form a mask with x as 8, y as 4, z as 2 and w as
// 1, so 0xA stands for x and z and 9 for x and w. The defaulted comparison lets EXPECT_EQ compare
// whole lists, order included.
struct Access {
  char kind;  // 'r' or 'w'
  u32 quadword;
  u32 lanes;
  bool operator==(const Access&) const = default;
};

// Collects accesses in the order the unit reports them. The unit is given a plain pointer to it,
// so a test has to clear vu.accesses before its recorder goes out of scope.
struct Recorder : Vu::Accesses {
  std::vector<Access> seen;
  void Read(u32 quadword, u32 lanes) override { seen.push_back({'r', quadword, lanes}); }
  void Write(u32 quadword, u32 lanes) override { seen.push_back({'w', quadword, lanes}); }
};

// With the JIT on (the .jit entries), every program is compiled before its first run, so that
// these runs go through compiled code and not the interpreter it leaves first runs to.
const bool kCompileAtFirstRun = (SetJitInterpretedRuns(0), true);

// The fixture works on the one global VU1, not on a unit of its own, so registers, memory and the
// clock carry over from one run to the next. Tests that loop over cases therefore call
// ResetRuntime before each case, and Cycles with its default start is right only for a first run
// from cycle 0.
class VuInterpreter : public ::testing::Test {
 protected:
  Vu& vu = Vu1();

  void Vf(u32 r, float x, float y, float z, float w) {
    vu.regs.vf[r].f[0] = x, vu.regs.vf[r].f[1] = y, vu.regs.vf[r].f[2] = z, vu.regs.vf[r].f[3] = w;
  }
  // Takes raw words, not floats: a test that wants a float in memory passes it through Bits. The
  // address counts quadwords, of which data memory has 1024.
  void Quad(u32 a, u32 x, u32 y, u32 z, u32 w) {
    u32* q = vu.Quad(a);
    q[0] = x, q[1] = y, q[2] = z, q[3] = w;
  }
  float F(u32 r, u32 lane) const { return vu.regs.vf[r].f[lane]; }
  // The raw bits of a lane, for values a float comparison would blur: -0 equals +0 as a float, and
  // a NaN equals nothing.
  u32 U(u32 r, u32 lane) const { return vu.regs.vf[r].u[lane]; }
  u32 Vi(u32 r) const { return vu.regs.vi[r]; }
  // The cycles a run took, without what its end adds.
  u64 Cycles(u64 start = 0) const { return vu.cycle - start - kEnd; }
};

// A pair is written lower word first, then upper word, the order used in every program below.
const Pair kNop{lo::Nop(), up::Nop()};
// The E bit lets one more pair run, its delay slot, so programs put a kNop or another known pair
// after this one. Otherwise whatever lies next in micro memory would run as the slot.
const Pair kStop{lo::Nop(), up::Nop() | up::kE};

// ---- issue and stalls ----

TEST_F(VuInterpreter, AStallWaitsForExactlyTheLanesThePairReads) {
  // The stall is the number of cycles the consumer waits beyond its normal issue one cycle after
  // the producer. The producers write VF1 except in the VF0 case, and a consumer should wait only
  // if a lane it reads is among the lanes written.
  struct Case {
    const char* name;
    Pair producer;
    Pair consumer;
    u64 stall;
  };
  const Pair add_xyzw{lo::Nop(), up::Add(kXYZW, 1, 2, 3)};
  // An ADD into chosen lanes of VF1. With a single lane written, a consumer that stalls shows that
  // it reads this lane, and one that does not stall shows that it leaves the lane alone.
  const auto add = [](u32 lanes) { return Pair{lo::Nop(), up::Add(lanes, 1, 2, 3)}; };
  const auto upper = [](u32 word) { return Pair{lo::Nop(), word}; };
  const auto lower = [](u32 word) { return Pair{word, up::Nop()}; };
  const Case cases[] = {
      {"ADD then a dependent ADD", add_xyzw, upper(up::Add(kX, 4, 1, 1)), 3},
      {"ADD then an independent ADD", add_xyzw, upper(up::Add(kX, 4, 2, 3)), 0},
      {"a lane the producer did not write", add(kX), upper(up::Add(kY, 4, 1, 1)), 0},
      {"broadcast lane w of ft", add(kW), upper(up::AddBc(kLaneW, kX, 4, 2, 1)), 3},
      {"broadcast lane x of ft, w written", add(kW), upper(up::AddBc(kLaneX, kX, 4, 2, 1)), 0},
      {"the Q form reads fs", add(kX), upper(up::AddQ(kX, 4, 1)), 3},
      {"MAX reads like ADD", add(kX), upper(up::Max(kX, 4, 1, 2)), 3},
      {"MULAx reads fs with dest", add(kX), upper(up::MulaBc(kLaneX, kX, 1, 2)), 3},
      {"CLIP reads ft lane w", add(kW), upper(up::Clip(2, 1)), 3},
      {"CLIP reads fs x, y, z only", add(kW), upper(up::Clip(1, 2)), 0},
      {"OPMSUB reads x, y, z only", add(kW), upper(up::Opmsub(kXYZW, 4, 1, 2)), 0},
      {"OPMSUB reads x", add(kX), upper(up::Opmsub(kXYZ, 4, 1, 2)), 3},
      {"SQ reads the lanes it stores", add(kX), lower(lo::Sq(kX, 1, 0, 0)), 3},
      {"SQ of another lane", add(kX), lower(lo::Sq(kY, 1, 0, 0)), 0},
      {"LQ does not read its target", add_xyzw, lower(lo::Lq(kXYZW, 1, 0, 0)), 0},
      {"MR32.x reads y", add(kY), lower(lo::Mr32(kX, 4, 1)), 3},
      {"MR32.x does not read x", add(kX), lower(lo::Mr32(kX, 4, 1)), 0},
      {"MR32.w reads x", add(kX), lower(lo::Mr32(kW, 4, 1)), 3},
      {"DIV reads fs lane fsf", add(kX), lower(lo::Div(1, kLaneX, 2, kLaneY)), 3},
      {"DIV reads ft lane ftf", add(kY), lower(lo::Div(2, kLaneX, 1, kLaneY)), 3},
      {"DIV reads no other lane", add(kY), lower(lo::Div(1, kLaneX, 2, kLaneY)), 0},
      {"SQRT reads ft lane ftf", add(kZ), lower(lo::Sqrt(1, kLaneZ)), 3},
      {"ESQRT reads fs lane fsf", add(kZ), lower(lo::Esqrt(1, kLaneZ)), 3},
      {"ESADD reads x, y, z", add(kW), lower(lo::Esadd(1)), 0},
      {"ESUM reads w", add(kW), lower(lo::Esum(1)), 3},
      {"EATANxz reads z", add(kZ), lower(lo::Eatanxz(1)), 3},
      {"EATANxy does not read z", add(kZ), lower(lo::Eatanxy(1)), 0},
      {"MTIR reads fs lane fsf", add(kW), lower(lo::Mtir(3, 1, kLaneW)), 3},
      {"with the I bit the lower word is data", add(kX), Pair{lo::Sq(kX, 1, 0, 0), up::Nop() | up::kI}, 0},
      {"a load is ready four cycles later", lower(lo::Lq(kXYZW, 1, 0, 0)), upper(up::Add(kX, 4, 1, 1)), 3},
      {"so is a MOVE", lower(lo::Move(kX, 1, 2)), upper(up::Add(kX, 4, 1, 1)), 3},
      {"a MOVE that leaves the value as it was writes nothing", lower(lo::Move(kX, 1, 1)), upper(up::Add(kX, 4, 1, 1)),
       0},
      {"ITOF writes ft", upper(up::Itof(0, kX, 1, 2)), upper(up::Add(kX, 4, 1, 1)), 3},
      {"VF0 is never waited for", upper(up::Add(kXYZW, 0, 2, 3)), upper(up::Add(kX, 4, 0, 0)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the clock and the ready times back, since Cycles counts from 0 and a register still
    // marked busy by the case before would add a stall of its own.
    testing::ResetRuntime();
    Vf(1, 1, 2, 3, 4);
    Vf(2, 5, 6, 7, 8);
    Vf(3, 9, 10, 11, 12);
    Write(vu, 0, {c.producer, c.consumer});
    // The budget of two pairs ends the run, so no E bit is needed. Without a stall the two take 2
    // cycles; with a result ready at cycle 4 the second pair issues at 4 instead of 1, which makes
    // 5, or 2 + 3.
    EXPECT_EQ(vu.Run(0, 2), 2u);
    EXPECT_EQ(Cycles(), 2 + c.stall);
  }
}

// The first ADD issues at 0 and its lanes are ready at 4. The second needs VF1.x, waits from 1 to
// 4 and ends at 5. Its result is 3 + 3 = 6, so it saw the new VF1 and not the old one.
TEST_F(VuInterpreter, ADependentAddStallsThreeCyclesAndLaterPairsDoNot) {
  Vf(2, 1, 1, 1, 1);
  Vf(3, 2, 2, 2, 2);
  Write(vu, 0, {{lo::Nop(), up::Add(kXYZW, 1, 2, 3)}, {lo::Nop(), up::Add(kX, 4, 1, 1)}, kNop});
  vu.Run(0, 2);
  EXPECT_EQ(Cycles(), 5u);
  EXPECT_EQ(F(4, 0), 6.0f);
  // The result of the second ADD is ready four cycles after its own issue (cycle 4).
  EXPECT_EQ(vu.ready[4][0], 8u);
  EXPECT_EQ(vu.ready[1][3], 4u);
}

// ---- one pair ----

TEST_F(VuInterpreter, InOnePairTheUpperResultWinsItsLanesOverALoad) {
  Vf(1, 1, 1, 1, 1);
  Vf(2, 2, 2, 2, 2);
  Vf(3, 3, 3, 3, 3);
  Quad(0, Bits(10), Bits(20), Bits(30), Bits(40));
  Write(vu, 0, {{lo::Lq(kXYZW, 1, 0, 0), up::Add(kXY, 1, 2, 3)}});
  vu.Run(0, 1);
  EXPECT_EQ(F(1, 0), 5.0f);
  EXPECT_EQ(F(1, 1), 5.0f);
  EXPECT_EQ(F(1, 2), 30.0f);
  EXPECT_EQ(F(1, 3), 40.0f);
}

// VF0 holds the constant (0, 0, 0, 1), so adding it copies a register with w raised by one. The
// first ADD gives w = 1 + 1 = 2 from the old VF1; the second waits until cycle 4 for the load and
// gives 40 + 1 = 41.
TEST_F(VuInterpreter, TheUpperInstructionSeesTheRegisterBeforeTheLowerLoadsIt) {
  Vf(1, 1, 1, 1, 1);
  Quad(0, Bits(10), Bits(20), Bits(30), Bits(40));
  Write(vu, 0,
        {{lo::Lq(kXYZW, 1, 0, 0), up::Add(kXYZW, 4, 1, 0)},  // VF4 = old VF1 + (0, 0, 0, 1)
         {lo::Nop(), up::Add(kXYZW, 5, 1, 0)}});             // waits for the load, then sees it
  vu.Run(0, 2);
  EXPECT_EQ(F(4, 0), 1.0f);
  EXPECT_EQ(F(4, 3), 2.0f);
  EXPECT_EQ(F(5, 0), 10.0f);
  EXPECT_EQ(F(5, 3), 41.0f);
  EXPECT_EQ(Cycles(), 5u);
}

TEST_F(VuInterpreter, AnIBitPairLoadsIAfterItsUpperInstruction) {
  vu.regs.vi[lifted::kVuI] = Bits(1.0f);
  Vf(2, 1, 2, 3, 4);
  Write(vu, 0, {{Bits(2.0f), up::AddI(kXYZW, 3, 2) | up::kI}, {lo::Nop(), up::AddI(kXYZW, 4, 2)}});
  vu.Run(0, 2);
  EXPECT_EQ(F(3, 0), 2.0f);
  EXPECT_EQ(F(3, 3), 5.0f);
  EXPECT_EQ(F(4, 0), 3.0f);
  EXPECT_EQ(F(4, 3), 6.0f);
  EXPECT_EQ(Vi(lifted::kVuI), Bits(2.0f));
}

// The lower result must not be seen by the upper half of its own pair, so the first ADD reads
// VF1.w as 4 and gives 5. RINIT keeps the 23 mantissa bits of VF2.y and sets the exponent of 1.0:
// 6.0 is 1.5 times 4, so R becomes 1.5, or 0x3FC00000, and RGET copies it.
TEST_F(VuInterpreter, LowerResultsOfTheEeRoutinesTakeEffectAtTheEndOfThePair) {
  Vf(1, 1, 2, 3, 4);
  Vf(2, 5, 6, 7, 8);
  Write(vu, 0,
        {{lo::Move(kXYZW, 1, 2), up::Add(kXYZW, 3, 1, 0)},  // VF3 = old VF1 + (0, 0, 0, 1)
         {lo::Mr32(kXYZW, 4, 1), up::Add(kXYZW, 5, 1, 0)},  // waits for the MOVE
         {lo::Rinit(2, kLaneY), up::Nop()},
         {lo::Rget(kX, 6), up::Nop()}});
  vu.Run(0, 4);
  EXPECT_EQ(F(3, 0), 1.0f);
  EXPECT_EQ(F(3, 3), 5.0f);
  EXPECT_EQ(F(1, 0), 5.0f);
  EXPECT_EQ(F(5, 0), 5.0f);
  EXPECT_EQ(F(5, 3), 9.0f);
  EXPECT_EQ(F(4, 0), 6.0f);  // MR32: (y, z, w, x)
  EXPECT_EQ(F(4, 3), 5.0f);
  EXPECT_EQ(U(6, 0), (Bits(6.0f) & 0x7FFFFF) | 0x3F800000);
  EXPECT_EQ(Vi(lifted::kVuR), (Bits(6.0f) & 0x7FFFFF) | 0x3F800000);
  // MOVE at 0 (ready at 4), the stall of the MR32 pair to 4, then two pairs.
  EXPECT_EQ(Cycles(), 7u);
}

// ---- flags ----

TEST_F(VuInterpreter, WhichUpperInstructionsSetFlags) {
  // In mac the high four bits are the signs and the low four the zeros, x first in each group, so
  // negative x and w give 0x90. In status, bit 0 is Z and bit 1 is S, with sticky copies six bits
  // higher: 0x82 is S with its copy, 0x41 is Z with its copy. In clip each axis has two bits,
  // above +w and below -w, so three axes below -w give 0x2A.
  struct Case {
    const char* name;
    u32 upper;
    u32 mac;
    u32 status;
    u32 clip;
  };
  // VF1 = -1, VF2 = -2 in every lane; ACC = 0.
  const Case cases[] = {
      {"ADD", up::Add(kXYZW, 3, 1, 2), 0xF0, 0x82, 0},
      {"ADD.xw", up::Add(kX | kW, 3, 1, 2), 0x90, 0x82, 0},
      {"SUB to zero in x and y", up::Sub(kXY, 3, 1, 1), 0x0C, 0x41, 0},
      {"ADD into VF0 still sets them", up::Add(kXYZW, 0, 1, 2), 0xF0, 0x82, 0},
      {"SUB into VF0, zero", up::Sub(kXYZW, 0, 2, 2), 0x0F, 0x41, 0},
      {"MUL, positive", up::Mul(kXYZW, 3, 1, 2), 0x00, 0x00, 0},
      {"ADDA to ACC", up::Adda(kXYZ, 1, 2), 0xE0, 0x82, 0},
      {"MULA", up::Mula(kX, 1, 2), 0x00, 0x00, 0},
      {"OPMULA", up::Opmula(kXYZ, 1, 2), 0x00, 0x00, 0},
      {"OPMSUB", up::Opmsub(kXYZ, 3, 1, 2), 0xE0, 0x82, 0},
      {"OPMSUB into VF0", up::Opmsub(kXYZ, 0, 1, 2), 0xE0, 0x82, 0},
      {"MAX", up::Max(kXYZW, 3, 1, 2), 0, 0, 0},
      {"MAXbc", up::MaxBc(kLaneY, kXYZW, 3, 1, 2), 0, 0, 0},
      {"MAXi", up::MaxI(kXYZW, 3, 1), 0, 0, 0},
      {"MINI", up::Mini(kXYZW, 3, 1, 2), 0, 0, 0},
      {"MINIbc", up::MiniBc(kLaneX, kXYZW, 3, 1, 2), 0, 0, 0},
      {"MINIi", up::MiniI(kXYZW, 3, 1), 0, 0, 0},
      {"ITOF", up::Itof(0, kXYZW, 3, 1), 0, 0, 0},
      {"FTOI", up::Ftoi(4, kXYZW, 3, 1), 0, 0, 0},
      {"ABS", up::Abs(kXYZW, 3, 1), 0, 0, 0},
      {"NOP", up::Nop(), 0, 0, 0},
      {"CLIP: x, y, z below -w", up::Clip(2, 1), 0, 0, 0x2A},
      {"an undefined special code", up::Special(0x2B, kXYZW, 1, 2), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    Vf(1, -1, -1, -1, -1);
    Vf(2, -2, -2, -2, -2);
    Write(vu, 0, {{lo::Nop(), c.upper}});
    // One pair is enough, because the end of the run lands the flags that this pair queued.
    vu.Run(0, 1);
    EXPECT_EQ(Hex(vu.mac), Hex(c.mac));
    EXPECT_EQ(Hex(vu.status), Hex(c.status));
    EXPECT_EQ(Hex(vu.clip), Hex(c.clip));
    // VF0 has to keep (0, 0, 0, 1) even where the instruction names it as its target and sets
    // flags from the result.
    EXPECT_EQ(F(0, 0), 0.0f);
    EXPECT_EQ(F(0, 3), 1.0f);
  }
}

// Each pair here issues one cycle after the last, so the pair's index is its cycle. The FMANDs at
// 1, 2 and 3 still read an empty MAC, and the one at 4 reads 0xF0 from -1 + 0.5 in every lane.
// FCGET at 5 is the first pair that can see the CLIP issued at 1, with x > w as bit 0 and y < -w
// as bit 3, together 0x09.
TEST_F(VuInterpreter, FlagsLandFourCyclesAfterIssue) {
  Vf(1, -1, -1, -1, -1);
  Vf(2, 0.5f, 0.5f, 0.5f, 0.5f);
  Vf(3, 2, -2, 0, 0);
  Vf(4, 0, 0, 0, 1);
  // A mask of all ones, so that each FMAND returns the whole MAC.
  vu.regs.vi[1] = 0xFFFF;
  Write(vu, 0,
        {{lo::Nop(), up::Add(kXYZW, 5, 1, 2)},  // MAC S bits, due at 4
         {lo::Fmand(2, 1), up::Clip(3, 4)},     // clip judgement (x > w, y < -w), due at 5
         {lo::Fmand(3, 1), up::Nop()},
         {lo::Fmand(4, 1), up::Nop()},
         {lo::Fmand(5, 1), up::Nop()},
         {lo::Fcget(6), up::Nop()},
         {lo::Fsand(7, 0xFFF), up::Nop()}});
  vu.Run(0, 7);
  EXPECT_EQ(Vi(2), 0u);
  EXPECT_EQ(Vi(3), 0u);
  EXPECT_EQ(Vi(4), 0u);
  EXPECT_EQ(Vi(5), 0xF0u);
  EXPECT_EQ(Vi(6), 0x09u);
  EXPECT_EQ(Vi(7), 0x82u);
}

// The CLIP issues at cycle 0 and lands at 4. The FCGETs at 1 and 3 read the old value, and the one
// at 4 reads 0x09. Reading the flag does not stall, so a program has to keep this distance itself.
TEST_F(VuInterpreter, AClipJudgementIsSeenFromTheFourthPairOn) {
  Vf(3, 2, -2, 0, 0);
  Vf(4, 0, 0, 0, 1);
  Write(vu, 0,
        {{lo::Nop(), up::Clip(3, 4)},
         {lo::Fcget(2), up::Nop()},
         {lo::Fcget(3), up::Nop()},
         {lo::Fcget(4), up::Nop()},
         {lo::Fcget(5), up::Nop()}});
  vu.Run(0, 5);
  EXPECT_EQ(Vi(2), 0u);
  EXPECT_EQ(Vi(4), 0u);
  EXPECT_EQ(Vi(5), 0x09u);
}

// Z and S describe the latest result alone, while their sticky copies gather. After a negative, a
// zero and a positive result both sticky bits are set (0x80 and 0x40) and both live bits are
// clear, hence 0xC0 with a MAC of 0.
TEST_F(VuInterpreter, StickyStatusBitsAccumulateAndZeroAndSignAreReplaced) {
  Vf(1, -1, -1, -1, -1);
  Vf(2, 1, 1, 1, 1);
  Write(vu, 0,
        {{lo::Nop(), up::Add(kXYZ, 3, 1, 0)},   // negative: S, SS
         {lo::Nop(), up::Add(kXYZW, 4, 1, 2)},  // zero: Z, ZS
         {lo::Nop(), up::Mul(kXYZW, 5, 2, 2)},  // positive: neither
         kNop,
         kNop,
         kNop});
  vu.Run(0, 6);
  EXPECT_EQ(Hex(vu.status), Hex(0xC0));
  EXPECT_EQ(vu.mac, 0u);
}

TEST_F(VuInterpreter, AFullFlagRingDropsTheNewUpdate) {
  // Fills all eight places with updates due at cycles 100 to 107, each with MAC 0x40 and status S
  // and with no clip value, so that the ADD below finds no room.
  for (u32 i = 0; i < 8; ++i) vu.flag_ring[i] = FlagUpdate{100 + i, 0x40, 0x02, 0, 1, 0};
  vu.ring_count = 8;
  Vf(1, -1, -1, -1, -1);
  Write(vu, 0, {{lo::Nop(), up::Add(kXYZW, 3, 1, 0)}});
  vu.Run(0, 1);  // ends at cycle 65, before the ring is due
  EXPECT_EQ(vu.ring_count, 8u);
  // The latest flags are set even though the queued update is dropped: x, y and z are -1, which
  // gives the sign bits 0xE0, and w is -1 + 1 = 0, which gives the zero bit 0x01.
  EXPECT_EQ(Hex(vu.mac_next), Hex(0xE1));
  EXPECT_EQ(vu.mac, 0u);
  vu.Run(0, 0);  // ends at 129: the eight land, the ADD's update is gone
  EXPECT_EQ(vu.ring_count, 0u);
  EXPECT_EQ(Hex(vu.mac), Hex(0x40));
  EXPECT_EQ(Hex(vu.status), Hex(0x02));
}

// A divide, an EATAN, a MAC update and a clip judgement are all unfinished when the third pair has
// run. The EATAN issued at 1 would land at 55, within the 64 cycles the end adds, so nothing may
// stay pending and next_landing holds its largest value, meaning no landing is due.
TEST_F(VuInterpreter, TheEndOfARunLandsEverythingInFlight) {
  Vf(1, 6, 1, 1, 1);
  Vf(2, 3, 2, 2, 2);
  // An old Q unlike the quotient 6 / 3 = 2, so a divide that was not landed would show.
  vu.regs.vi[lifted::kVuQ] = Bits(9.0f);
  Write(vu, 0,
        {{lo::Div(1, kLaneX, 2, kLaneX), up::Sub(kXYZW, 3, 2, 1)},
         {lo::Eatan(2, kLaneX), up::Clip(1, 2) | up::kE},
         kNop});
  EXPECT_EQ(vu.Run(0, 100), 3u);
  EXPECT_EQ(vu.cycle, 3 + kEnd);
  EXPECT_EQ(vu.ring_count, 0u);
  EXPECT_EQ(vu.q_pending, 0);
  EXPECT_EQ(vu.p_pending, 0);
  EXPECT_EQ(vu.next_landing, ~u64{0});
  EXPECT_EQ(Float(Vi(lifted::kVuQ)), 2.0f);
  EXPECT_EQ(Hex(vu.p), Hex(0x3F9FE0BB));  // atan(3) rounded toward zero
  // Only x of VF2 - VF1 is negative (3 - 6), which sets the highest sign bit, 0x80. The other
  // lanes are 2 - 1 = 1 and set nothing.
  EXPECT_EQ(Hex(vu.mac), Hex(0x80));
  // CLIP compares VF1 with VF2.w = 2, and only x = 6 lies above it, which is bit 0.
  EXPECT_EQ(Hex(vu.clip), Hex(0x01));
}

// ---- Q and P ----

TEST_F(VuInterpreter, DivThenWaitqTwoPairsLaterStallsUntilSevenCyclesAfterIssue) {
  // The divide 6 / 2 issues at 0 and lands at 7. The ADDq at 1 does not wait and adds the old 10.
  // The WAITQ would issue at 2 but is held until 7, and the upper half of that same pair already
  // adds the new 3. The run then ends at 8.
  Vf(1, 6, 0, 0, 0);
  Vf(2, 0, 2, 0, 0);
  vu.regs.vi[lifted::kVuQ] = Bits(10.0f);
  Write(vu, 0,
        {{lo::Div(1, kLaneX, 2, kLaneY), up::Nop()},
         {lo::Nop(), up::AddQ(kX, 3, 0)},      // the old Q
         {lo::Waitq(), up::AddQ(kX, 4, 0)}});  // issued at 7, when Q lands
  vu.Run(0, 3);
  EXPECT_EQ(F(3, 0), 10.0f);
  EXPECT_EQ(F(4, 0), 3.0f);
  EXPECT_EQ(Cycles(), 8u);
}

TEST_F(VuInterpreter, TheDividerAndTheEfuHaveTheirLatencies) {
  // q tells which unit the operation belongs to, and so which wait instruction follows it: WAITQ
  // for the divider, WAITP for the EFU.
  struct Case {
    const char* name;
    u32 lower;
    bool q;
    u64 latency;
  };
  const Case cases[] = {
      {"DIV", lo::Div(1, kLaneX, 1, kLaneY), true, 7},
      {"SQRT", lo::Sqrt(1, kLaneX), true, 7},
      {"RSQRT", lo::Rsqrt(1, kLaneX, 1, kLaneY), true, 13},
      {"ESADD", lo::Esadd(1), false, 11},
      {"ERSADD", lo::Ersadd(1), false, 18},
      {"ELENG", lo::Eleng(1), false, 18},
      {"ERLENG", lo::Erleng(1), false, 24},
      {"EATANxy", lo::Eatanxy(1), false, 54},
      {"EATANxz", lo::Eatanxz(1), false, 54},
      {"ESUM", lo::Esum(1), false, 12},
      {"ESQRT", lo::Esqrt(1, kLaneX), false, 12},
      {"ERSQRT", lo::Ersqrt(1, kLaneX), false, 18},
      {"ERCPR", lo::Ercpr(1, kLaneX), false, 12},
      {"ESIN", lo::Esin(1, kLaneX), false, 29},
      {"EATAN", lo::Eatan(1, kLaneX), false, 54},
      {"EEXP", lo::Eexp(1, kLaneX), false, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    Vf(1, 4, 2, 1, 1);
    Write(vu, 0, {{c.lower, up::Nop()}, {c.q ? lo::Waitq() : lo::Waitp(), up::Nop()}});
    vu.Run(0, 2);
    // The wait issues in the cycle in which the result lands and takes one cycle itself. A DIV at
    // 0 lands at 7, so the count is 8.
    EXPECT_EQ(Cycles(), c.latency + 1);
    // A second operation of the same unit waits for the first result as well.
    testing::ResetRuntime();
    Vf(1, 4, 2, 1, 1);
    Write(vu, 0, {{c.lower, up::Nop()}, {c.lower, up::Nop()}});
    vu.Run(0, 2);
    EXPECT_EQ(Cycles(), c.latency + 1);
  }
}

TEST_F(VuInterpreter, UpperQAndMfpReadTheLandedValuesWithoutWaiting) {
  // An old P of 7 that MFP at cycle 1 must still return, as MFP does not wait for the unit. The
  // reciprocal of +0 is an infinity, clamped to FLT_MAX. It lands at 12, the WAITP issues then,
  // and the second MFP runs at 13, which makes 14 cycles.
  vu.p = Bits(7.0f);
  Write(vu, 0,
        {{lo::Ercpr(0, kLaneX), up::Nop()},  // 1 / +0
         {lo::Mfp(kX, 1), up::Nop()},
         {lo::Waitp(), up::Nop()},
         {lo::Mfp(kXYZW, 2), up::Nop()}});
  vu.Run(0, 4);
  EXPECT_EQ(F(1, 0), 7.0f);
  EXPECT_EQ(Hex(U(2, 0)), Hex(kFltMaxBits));
  EXPECT_EQ(Hex(U(2, 3)), Hex(kFltMaxBits));
  EXPECT_EQ(Cycles(), 14u);  // WAITP issues at 12
}

// ---- the end of a program and delay slots ----

TEST_F(VuInterpreter, AnEBitEndsTheRunAfterItsDelaySlot) {
  // Each counter register marks one place: VI4 the delay slot, VI5 the pair after it, VI6 the
  // target of the branch. Only VI4 may be set, so a branch that shares the pair with the E bit
  // does not redirect the end, and tpc is 0x110, just past the slot.
  struct Case {
    const char* name;
    u32 lower_at_100;
  };
  const Case cases[] = {
      {"an E bit", lo::Nop()},
      {"an E bit with a branch in its pair", lo::B(lo::Offset(0x100, 0x200))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    Write(vu, 0x100,
          {{c.lower_at_100, up::Nop() | up::kE}, {lo::Iaddiu(4, 0, 1), up::Nop()}, {lo::Iaddiu(5, 0, 1), up::Nop()}});
    Write(vu, 0x200, {{lo::Iaddiu(6, 0, 1), up::Nop()}});
    EXPECT_EQ(vu.Run(0x100, 1000), 2u);
    EXPECT_EQ(Hex(vu.tpc), Hex(0x110));
    EXPECT_EQ(Vi(4), 1u);
    EXPECT_EQ(Vi(5), 0u);
    EXPECT_EQ(Vi(6), 0u);
  }
}

// The E bit sits in the slot of a branch, so its own delay slot is the next pair to run, which is
// the first one at 0x200. The three pairs are 0x100, 0x108 and 0x200, and tpc stops at 0x208
// before VI7 is set.
TEST_F(VuInterpreter, AnEBitInADelaySlotEndsAfterTheBranchTarget) {
  Write(vu, 0x100, {{lo::B(lo::Offset(0x100, 0x200)), up::Nop()}, {lo::Nop(), up::Nop() | up::kE}});
  Write(vu, 0x200, {{lo::Iaddiu(6, 0, 1), up::Nop()}, {lo::Iaddiu(7, 0, 1), up::Nop()}});
  EXPECT_EQ(vu.Run(0x100, 1000), 3u);
  EXPECT_EQ(Hex(vu.tpc), Hex(0x208));
  EXPECT_EQ(Vi(6), 1u);
  EXPECT_EQ(Vi(7), 0u);
}

// The budget counts pairs, and two of them cover the branch and its slot. The jump has then taken
// place, so tpc is 0x300 and a later Run could go on from there.
TEST_F(VuInterpreter, ABudgetEndingAfterADelaySlotLeavesTpcAtTheTarget) {
  Write(vu, 0x100, {{lo::B(lo::Offset(0x100, 0x300)), up::Nop()}, kNop, kStop, kNop});
  EXPECT_EQ(vu.Run(0x100, 2), 2u);
  EXPECT_EQ(Hex(vu.tpc), Hex(0x300));
  // One pair less and the branch is lost with the run: tpc is its delay slot.
  EXPECT_EQ(vu.Run(0x100, 1), 1u);
  EXPECT_EQ(Hex(vu.tpc), Hex(0x108));
}

TEST_F(VuInterpreter, ABranchInADelaySlotRunsOneTargetPairFirst) {
  // B 0x200, then in its slot B 0x300: the pair at 0x200 is the second branch's delay slot.
  Write(vu, 0x100, {{lo::B(lo::Offset(0x100, 0x200)), up::Nop()}, {lo::B(lo::Offset(0x108, 0x300)), up::Nop()}});
  Write(vu, 0x200, {{lo::Iaddiu(6, 0, 1), up::Nop()}, {lo::Iaddiu(7, 0, 1), up::Nop()}});
  Write(vu, 0x300, {{lo::Iaddiu(8, 0, 1), up::Nop() | up::kE}, kNop});
  // The five pairs are 0x100, 0x108, 0x200, 0x300 and 0x308. The pair at 0x208 is skipped, since
  // the second branch takes effect right after 0x200.
  EXPECT_EQ(vu.Run(0x100, 1000), 5u);
  EXPECT_EQ(Vi(6), 1u);
  EXPECT_EQ(Vi(7), 0u);
  EXPECT_EQ(Vi(8), 1u);
  EXPECT_EQ(Hex(vu.tpc), Hex(0x310));
}

// Micro memory is 0x4000 bytes, so 0x3FF8 is its last pair and the next two lie at 0 and 8, where
// Write has to put them as well. The E bit at 0 has its slot at 8, which leaves tpc at 0x10.
TEST_F(VuInterpreter, ProgramCountersWrapAtTheEndOfMicroMemory) {
  Write(vu, 0x3FF8, {{lo::Iaddiu(1, 0, 1), up::Nop()}, {lo::Iaddiu(2, 0, 1), up::Nop() | up::kE}, kNop});
  EXPECT_EQ(vu.Run(0x3FF8, 1000), 3u);
  EXPECT_EQ(Vi(1), 1u);
  EXPECT_EQ(Vi(2), 1u);
  EXPECT_EQ(Hex(vu.tpc), Hex(0x10));
}

// ---- lower instructions ----

TEST_F(VuInterpreter, LqiWrapsAtTheEndOfDataMemory) {
  // The register keeps 16 bits but the address uses only the 10 that data memory needs: 0xFFFF
  // reads quadword 1023. The increment after the load then wraps the register to 0.
  vu.regs.vi[2] = 0xFFFF;
  Quad(1023, 1, 2, 3, 4);
  Write(vu, 0, {{lo::Lqi(kXYZW, 1, 2), up::Nop()}});
  vu.Run(0, 1);
  EXPECT_EQ(U(1, 0), 1u);
  EXPECT_EQ(U(1, 3), 4u);
  EXPECT_EQ(Vi(2), 0u);
}

// VI registers hold 16 unsigned bits, and the signed branches read bit 15 as the sign, so 0 - 1 is
// stored as 0xFFFF and counts as -1. VI5 marks the target and VI6 the path that falls through.
TEST_F(VuInterpreter, IaddiOfMinusOneFromZeroGivesFfffAndIbltzBranchesOnIt) {
  Write(vu, 0,
        {{lo::Iaddi(1, 1, -1), up::Nop()},
         {lo::Ibltz(1, lo::Offset(8, 0x100)), up::Nop()},
         kNop,
         {lo::Iaddiu(6, 0, 1), up::Nop() | up::kE},
         kNop});
  Write(vu, 0x100, {{lo::Iaddiu(5, 0, 1), up::Nop() | up::kE}, kNop});
  vu.Run(0, 1000);
  EXPECT_EQ(Vi(1), 0xFFFFu);
  EXPECT_EQ(Vi(5), 1u);
  EXPECT_EQ(Vi(6), 0u);
}

TEST_F(VuInterpreter, IntegerAndFlagInstructions) {
  // mac, status, clip and top are set on the unit before the run. Instructions without a target
  // field, such as FCEQ, FCAND and FCOR, write VI1; the cases that expect 0 start it at 7, so that
  // a missing write would show.
  struct Case {
    const char* name;
    u32 lower;
    std::vector<std::pair<u32, u32>> vi;  // set before
    u32 mac, status, clip, top;
    u32 reg;  // the register to look at
    u32 expected;
  };
  const Case cases[] = {
      {"IADD wraps", lo::Iadd(3, 1, 2), {{1, 0xFFFF}, {2, 2}}, 0, 0, 0, 0, 3, 1},
      {"ISUB wraps", lo::Isub(3, 1, 2), {{1, 1}, {2, 2}}, 0, 0, 0, 0, 3, 0xFFFF},
      {"IAND", lo::Iand(3, 1, 2), {{1, 0xF0F0}, {2, 0xFF00}}, 0, 0, 0, 0, 3, 0xF000},
      {"IOR", lo::Ior(3, 1, 2), {{1, 0xF0F0}, {2, 0xFF00}}, 0, 0, 0, 0, 3, 0xFFF0},
      {"IADD into VI0", lo::Iadd(0, 1, 2), {{1, 5}, {2, 6}}, 0, 0, 0, 0, 0, 0},
      {"IADDIU with 15 bits", lo::Iaddiu(3, 1, 0x7FFF), {{1, 1}}, 0, 0, 0, 0, 3, 0x8000},
      {"ISUBIU wraps", lo::Isubiu(3, 1, 0x1234), {{1, 0x1000}}, 0, 0, 0, 0, 3, 0xFDCC},
      {"IADDI -16", lo::Iaddi(3, 1, -16), {{1, 20}}, 0, 0, 0, 0, 3, 4},
      {"IADDI 15", lo::Iaddi(3, 1, 15), {{1, 20}}, 0, 0, 0, 0, 3, 35},
      {"XTOP", lo::Xtop(3), {}, 0, 0, 0, 0x12345, 3, 0x2345},
      {"FSAND", lo::Fsand(3, 0x0C3), {}, 0, 0x0C2, 0, 0, 3, 0xC2},
      {"FSEQ equal", lo::Fseq(3, 0x882), {}, 0, 0x882, 0, 0, 3, 1},
      {"FSEQ not equal", lo::Fseq(3, 0x082), {}, 0, 0x882, 0, 0, 3, 0},
      {"FSOR all ones", lo::Fsor(3, 0xF3D), {}, 0, 0x0C2, 0, 0, 3, 1},
      {"FSOR not all", lo::Fsor(3, 0xF3C), {}, 0, 0x0C2, 0, 0, 3, 0},
      {"FCEQ", lo::Fceq(0x123456), {}, 0, 0, 0x123456, 0, 1, 1},
      {"FCEQ other", lo::Fceq(0x123457), {{1, 7}}, 0, 0, 0x123456, 0, 1, 0},
      {"FCAND", lo::Fcand(0x000010), {}, 0, 0, 0x000011, 0, 1, 1},
      {"FCAND none", lo::Fcand(0x000100), {{1, 7}}, 0, 0, 0x000011, 0, 1, 0},
      {"FCOR", lo::Fcor(0xEDCBA9), {}, 0, 0, 0x123456, 0, 1, 1},
      {"FCGET", lo::Fcget(3), {}, 0, 0, 0xABCDEF, 0, 3, 0xDEF},
      {"FMEQ", lo::Fmeq(3, 1), {{1, 0x80}}, 0x80, 0, 0, 0, 3, 1},
      {"FMEQ not", lo::Fmeq(3, 1), {{1, 0x81}}, 0x80, 0, 0, 0, 3, 0},
      {"FMAND", lo::Fmand(3, 1), {{1, 0x3C}}, 0xF0, 0, 0, 0, 3, 0x30},
      {"FMOR", lo::Fmor(3, 1), {{1, 0xF0}}, 0x0F, 0, 0, 0, 3, 0xFF},
      {"MTIR at the end of the pair", lo::Mtir(3, 1, kLaneY), {}, 0, 0, 0, 0, 3, 0x5678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    for (const auto& [reg, value] : c.vi) vu.regs.vi[reg] = value;
    // Writes the visible flags themselves, so the instruction reads them at once and no landing
    // has to be waited for.
    vu.mac = c.mac;
    vu.status = c.status;
    vu.clip = c.clip;
    vu.top = c.top;
    // The source for MTIR, which takes the low 16 bits of the lane, here 0x5678. The other cases
    // ignore it.
    vu.regs.vf[1].u[1] = 0x12345678;
    Write(vu, 0, {{c.lower, up::Nop()}});
    vu.Run(0, 1);
    EXPECT_EQ(Hex(Vi(c.reg)), Hex(c.expected));
  }
}

TEST_F(VuInterpreter, XitopReadsTheLow16BitsOfItop) {
  vu.itop = 0xABCD1234;
  Write(vu, 0, {{lo::Xitop(3), up::Nop()}});
  vu.Run(0, 1);
  EXPECT_EQ(Vi(3), 0x1234u);
}

// The pair at 0x110 sets VI10 if the branch falls through and the pair at 0x200 sets VI11 if it is
// taken, so exactly one of them is 1. Registers hold jump targets in pairs of 8 bytes: 0x40 means
// 0x200, and 0x840 means 0x4200, which wraps to 0x200. JALR with one register for both uses must
// read its target before writing the link 0x22, or it would go to 0x110.
TEST_F(VuInterpreter, BranchesAndJumps) {
  struct Case {
    const char* name;
    u32 lower;
    std::vector<std::pair<u32, u32>> vi;
    bool taken;
  };
  constexpr i32 kTo200 = lo::Offset(0x100, 0x200);
  const Case cases[] = {
      {"B", lo::B(kTo200), {}, true},
      {"IBEQ equal", lo::Ibeq(1, 2, kTo200), {{1, 7}, {2, 7}}, true},
      {"IBEQ not", lo::Ibeq(1, 2, kTo200), {{1, 7}, {2, 8}}, false},
      {"IBNE", lo::Ibne(1, 2, kTo200), {{1, 7}, {2, 8}}, true},
      {"IBNE equal", lo::Ibne(1, 2, kTo200), {{1, 7}, {2, 7}}, false},
      {"IBGTZ of 0x7FFF", lo::Ibgtz(1, kTo200), {{1, 0x7FFF}}, true},
      {"IBGTZ of 0x8000 (negative)", lo::Ibgtz(1, kTo200), {{1, 0x8000}}, false},
      {"IBGTZ of 0", lo::Ibgtz(1, kTo200), {}, false},
      {"IBLEZ of 0", lo::Iblez(1, kTo200), {}, true},
      {"IBLEZ of 1", lo::Iblez(1, kTo200), {{1, 1}}, false},
      {"IBGEZ of 0", lo::Ibgez(1, kTo200), {}, true},
      {"IBGEZ of 0xFFFF", lo::Ibgez(1, kTo200), {{1, 0xFFFF}}, false},
      {"IBLTZ of 0xFFFF", lo::Ibltz(1, kTo200), {{1, 0xFFFF}}, true},
      {"IBLTZ of 0", lo::Ibltz(1, kTo200), {}, false},
      {"JR", lo::Jr(1), {{1, 0x40}}, true},
      {"JR wraps", lo::Jr(1), {{1, 0x840}}, true},
      {"JALR through its own link register", lo::Jalr(1, 1), {{1, 0x40}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    for (const auto& [reg, value] : c.vi) vu.regs.vi[reg] = value;
    Write(vu, 0x100, {{c.lower, up::Nop()}, kNop, {lo::Iaddiu(10, 0, 1), up::Nop() | up::kE}, kNop});
    Write(vu, 0x200, {{lo::Iaddiu(11, 0, 1), up::Nop() | up::kE}, kNop});
    vu.Run(0x100, 1000);
    EXPECT_EQ(Vi(10), c.taken ? 0u : 1u);
    EXPECT_EQ(Vi(11), c.taken ? 1u : 0u);
  }
}

// Links count pairs of 8 bytes. BAL at 0x100 has its slot at 0x108, so it links 0x110 / 8 = 0x22;
// JALR at 0x200 links 0x210 / 8 = 0x42 and jumps to 0x60 * 8 = 0x300. The stop pair and its slot
// there leave tpc at 0x310.
TEST_F(VuInterpreter, BalAndJalrLinkToThePairAfterTheDelaySlot) {
  Write(vu, 0x100, {{lo::Bal(3, lo::Offset(0x100, 0x200)), up::Nop()}, kNop});
  Write(vu, 0x200, {{lo::Jalr(4, 5), up::Nop()}, kNop});
  vu.regs.vi[5] = 0x60;  // 0x300
  Write(vu, 0x300, {kStop, kNop});
  vu.Run(0x100, 1000);
  EXPECT_EQ(Hex(Vi(3)), Hex(0x22));
  EXPECT_EQ(Hex(Vi(4)), Hex(0x42));
  EXPECT_EQ(Hex(vu.tpc), Hex(0x310));
}

TEST_F(VuInterpreter, LoadsAndStoresReportTheirAccesses) {
  // Each case checks the reported accesses, one quadword of memory afterwards and one VI register,
  // which shows the address update. SQI stores at 1023 and leaves 1024 in the register without
  // wrapping it to memory size, while SQD from 0 steps down to 0xFFFF first and so stores at 1023.
  struct Case {
    const char* name;
    u32 lower;
    std::vector<std::pair<u32, u32>> vi;
    std::vector<Access> accesses;
    u32 quadword;  // the quadword to look at afterwards
    u32 lanes[4];  // its expected lanes
    u32 reg;       // a VI register to look at
    u32 reg_value;
  };
  // VF1 = (0x11, 0x22, 0x33, 0x44); every quadword q of data memory holds (q, q, q, q) + lane * 0x10000.
  const Case cases[] = {
      {"SQ.xz", lo::Sq(kX | kZ, 1, 1, 2), {{1, 3}}, {{'w', 5, 0xA}}, 5, {0x11, 0x10005, 0x33, 0x30005}, 1, 3},
      {"SQ with a negative offset",
       lo::Sq(kXYZW, 1, 0, -1),
       {},
       {{'w', 1023, 15}},
       1023,
       {0x11, 0x22, 0x33, 0x44},
       0,
       0},
      {"SQI",
       lo::Sqi(kW, 1, 1),
       {{1, 1023}},
       {{'w', 1023, 1}},
       1023,
       {1023, 0x10000 + 1023, 0x20000 + 1023, 0x44},
       1,
       1024},
      {"SQD from 0", lo::Sqd(kXYZW, 1, 1), {}, {{'w', 1023, 15}}, 1023, {0x11, 0x22, 0x33, 0x44}, 1, 0xFFFF},
      {"ISW.xw",
       lo::Isw(kX | kW, 2, 1, 1),
       {{1, 1}, {2, 0xBEEF}},
       {{'w', 2, 9}},
       2,
       {0xBEEF, 0x10002, 0x20002, 0xBEEF},
       2,
       0xBEEF},
      {"ISWR.y", lo::Iswr(kY, 2, 1), {{1, 7}, {2, 0x1234}}, {{'w', 7, 4}}, 7, {7, 0x1234, 0x20007, 0x30007}, 2, 0x1234},
      {"ILW.yz reads lane y only",
       lo::Ilw(kY | kZ, 4, 3, 3),
       {{3, 2}},
       {{'r', 5, 4}},
       5,
       {5, 0x10005, 0x20005, 0x30005},
       4,
       0x0005},
      {"ILW without a lane", lo::Ilw(0, 4, 3, 3), {{3, 2}, {4, 9}}, {}, 5, {5, 0x10005, 0x20005, 0x30005}, 4, 9},
      {"ILWR.w", lo::Ilwr(kW, 4, 3), {{3, 6}}, {{'r', 6, 1}}, 6, {6, 0x10006, 0x20006, 0x30006}, 4, 0x0006},
      {"LQ reports dest", lo::Lq(kX | kY, 2, 1, 1), {{1, 8}}, {{'r', 9, 0xC}}, 9, {9, 0x10009, 0x20009, 0x30009}, 1, 8},
      {"LQD from 5", lo::Lqd(kXYZW, 2, 1), {{1, 5}}, {{'r', 4, 15}}, 4, {4, 0x10004, 0x20004, 0x30004}, 1, 4},
      {"LQD with VI0", lo::Lqd(kXYZW, 2, 0), {}, {{'r', 0, 15}}, 0, {0, 0x10000, 0x20000, 0x30000}, 0, 0},
      {"LQI into VF0 is still read",
       lo::Lqi(kXYZW, 0, 1),
       {{1, 3}},
       {{'r', 3, 15}},
       3,
       {3, 0x10003, 0x20003, 0x30003},
       1,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetRuntime();
    // Gives every lane of data memory its own value, so a lane a store should have left alone, or
    // a load from a wrong quadword, can be told from its number. The low 16 bits are the quadword,
    // which is what ILW returns.
    for (u32 q = 0; q < 1024; ++q) Quad(q, q, 0x10000 + q, 0x20000 + q, 0x30000 + q);
    vu.regs.vf[1].u[0] = 0x11, vu.regs.vf[1].u[1] = 0x22, vu.regs.vf[1].u[2] = 0x33, vu.regs.vf[1].u[3] = 0x44;
    for (const auto& [reg, value] : c.vi) vu.regs.vi[reg] = value;
    Recorder recorder;
    vu.accesses = &recorder;
    Write(vu, 0, {{c.lower, up::Nop()}});
    vu.Run(0, 1);
    // The recorder belongs to this pass of the loop, so the unit must not keep the pointer to it.
    vu.accesses = nullptr;
    EXPECT_EQ(recorder.seen, c.accesses);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Hex(vu.Quad(c.quadword)[i]), Hex(c.lanes[i])) << "lane " << i;
    EXPECT_EQ(Hex(Vi(c.reg)), Hex(c.reg_value));
    // Covers the LQI into VF0: the read is reported and the address moves on, but the register
    // keeps its constant w of 1.
    EXPECT_EQ(vu.regs.vf[0].u[3], Bits(1.0f));
  }
}

// The address is VI1 plus the offset, 8 + 1 = 9. Only x and w are in dest, so y and z must keep
// the zeros set before.
TEST_F(VuInterpreter, LoadsWriteTheirDestLanesAtTheEndOfThePair) {
  Quad(9, 1, 2, 3, 4);
  vu.regs.vi[1] = 8;
  Vf(2, 0, 0, 0, 0);
  Write(vu, 0, {{lo::Lq(kX | kW, 2, 1, 1), up::Nop()}});
  vu.Run(0, 1);
  EXPECT_EQ(U(2, 0), 1u);
  EXPECT_EQ(U(2, 1), 0u);
  EXPECT_EQ(U(2, 2), 0u);
  EXPECT_EQ(U(2, 3), 4u);
}

// FCSET skips the four-cycle wait that a CLIP has: the FCGET in the very next pair reads its
// value, of which it returns the low 12 bits. The CLIP then moves the older judgements up by six
// bits and drops the oldest, so 0x3CDEF becomes 0xF37BC0 and the new 0x09 goes below.
TEST_F(VuInterpreter, FcsetThenFcgetAndAClipShiftsTheValue) {
  Vf(3, 2, -2, 0, 0);
  Vf(4, 0, 0, 0, 1);
  Write(vu, 0, {{lo::Fcset(0xABCDEF), up::Nop()}, {lo::Fcget(2), up::Clip(3, 4)}, kNop, kNop, kNop});
  vu.Run(0, 5);
  EXPECT_EQ(Hex(Vi(2)), Hex(0xDEF));
  // ((0xABCDEF AND 0x3FFFF) << 6) with the new judgement (x > w, y < -w) below.
  EXPECT_EQ(Hex(vu.clip), Hex(0xF37BC9));
}

// FSSET writes the six sticky bits, 6 to 11, and ignores the low six of its operand. The visible
// status keeps 0x03F and becomes 0xFFF, seen by the next pair, while the latest status keeps 0x003
// and becomes 0xFC3.
TEST_F(VuInterpreter, FssetKeepsTheLowStatusBitsAndSetsTheStickyOnes) {
  vu.status = 0x03F;
  vu.status_next = 0x003;
  Write(vu, 0, {{lo::Fsset(0xFFF), up::Nop()}, {lo::Fsand(2, 0xFFF), up::Nop()}});
  vu.Run(0, 2);
  EXPECT_EQ(Hex(Vi(2)), Hex(0xFFF));
  EXPECT_EQ(Hex(vu.status), Hex(0xFFF));
  EXPECT_EQ(Hex(vu.status_next), Hex(0xFC3));
}

TEST_F(VuInterpreter, EatanOfANanReadsItAsSignedFltMax) {
  // The operand is clamped to -FLT_MAX before the function is applied, so the result is a number.
  // Rounding to nearest would end in DB; toward zero it ends in DA.
  vu.regs.vf[1].u[2] = 0xFFC00000;  // -NaN
  Write(vu, 0, {{lo::Eatan(1, kLaneZ), up::Nop()}});
  vu.Run(0, 1);
  EXPECT_EQ(Hex(vu.p), Hex(0xBFC90FDA));  // atan(-FLT_MAX) = -pi/2, toward zero
}

TEST_F(VuInterpreter, XgkickRunsBeforeTheUpperInstructionOfItsPair) {
  Quad(0, 1u << 15, 0, 0, 0);  // a GIF tag with EOP and nothing after it
  Vf(1, 1, 1, 1, 1);
  Vf(2, 2, 2, 2, 2);
  std::vector<u32> seen;
  // The sink runs while the kick is carried out and notes VF5.x at that moment. It must still be
  // 0, since the ADD of the same pair writes 3 only afterwards.
  vu.packet_sink = [&](const u32*, u32) { seen.push_back(vu.regs.vf[5].u[0]); };
  Write(vu, 0, {{lo::Xgkick(0), up::Add(kX, 5, 1, 2)}});
  vu.Run(0, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 0u);
  EXPECT_EQ(F(5, 0), 3.0f);
  EXPECT_EQ(vu.kicks, 1u);
}

TEST_F(VuInterpreter, UndefinedInstructionsChangeNothing) {
  const u32 lowers[] = {
      lo::Op(0x7F) | 0x1234,                          // no such opcode
      lo::Op(0x40) | lo::Fields(kXYZW, 1, 2) | 0x36,  // opcode 0x40, no such function
      lo::Special(0x50, kXYZW, 1, 2),                 // no such special operation
      lo::Op(0x40) | lo::Fields(0, 1, 2) | 3 << 6 | 0x33,
  };
  for (const u32 lower : lowers) {
    SCOPED_TRACE(Hex(lower));
    testing::ResetRuntime();
    // Fills the registers with values other than zero, so that a stray write or a cleared register
    // shows in the byte comparisons below.
    for (u32 r = 1; r < 32; ++r) Vf(r, r, r + 0.5f, -1.0f * r, 2.0f);
    for (u32 r = 1; r < 16; ++r) vu.regs.vi[r] = r * 3;
    lifted::Context before = vu.regs;
    // The upper word is undefined too, so neither half may write a register or a flag. The pair
    // still counts as run, which is why Run returns 1.
    Write(vu, 0, {{lower, up::Special(0x40, kXYZW, 1, 2)}});
    EXPECT_EQ(vu.Run(0, 1), 1u);
    EXPECT_EQ(std::memcmp(vu.regs.vf, before.vf, sizeof before.vf), 0);
    EXPECT_EQ(std::memcmp(vu.regs.vi, before.vi, sizeof before.vi), 0);
    EXPECT_EQ(std::memcmp(&vu.regs.acc, &before.acc, sizeof before.acc), 0);
    EXPECT_EQ(vu.mac | vu.status | vu.clip, 0u);
  }
}

TEST_F(VuInterpreter, ADecodedPairIsDecodedAgainWhenItsWordsChange) {
  Vf(1, 1, 1, 1, 1);
  Write(vu, 0, {{lo::Nop(), up::Add(kX, 2, 1, 1)}});
  vu.Run(0, 1);
  EXPECT_EQ(F(2, 0), 2.0f);
  // New words at an address that has already run. An ADD kept from the first run would give 2
  // again, and the SUB gives 0.
  Write(vu, 0, {{lo::Nop(), up::Sub(kX, 2, 1, 1)}});
  vu.Run(0, 1);
  EXPECT_EQ(F(2, 0), 0.0f);
}

// ---- arithmetic against plain floats ----

// The lane clamp: exponent 255 gives sign | FLT_MAX, exponent 0 the sign alone.
u32 Clamp(u32 v) {
  // Works on bits, so it does not depend on the host's floating-point mode. For example, the NaN
  // 0xFFC00000 becomes 0xFF7FFFFF and the denormal 0x80000001 becomes 0x80000000, the negative
  // zero.
  if ((v & 0x7F800000) == 0x7F800000) return (v & 0x80000000) | kFltMaxBits;
  if ((v & 0x7F800000) == 0) return v & 0x80000000;
  return v;
}

// Arithmetic as the VU does it for the whole scope: MXCSR flush-to-zero, denormals-are-zero and
// rounding toward zero.
class VuMode {
 public:
  // In MXCSR, 0x8000 is flush-to-zero, 0x6000 rounding toward zero and 0x0040 denormals-are-zero.
  // They are added to the saved value, so the exception masks stay as the caller had them.
  VuMode() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0xE040); }
  // Restores the caller's mode on every way out of the scope, including the early return of a
  // failed ASSERT.
  ~VuMode() { _mm_setcsr(saved_); }

 private:
  u32 saved_;
};

// The operations on clamped operands with a clamped result, in the host's current mode. The
// operands pass through volatile storage so that nothing is computed before the mode is set.
enum class Fop { kAdd, kSub, kMul, kMadd, kMsub };
// Expects the caller to hold a VuMode. For one lane it clamps the operands, computes, and clamps
// the result; acc matters only for the two forms that use the accumulator.
u32 Plain(Fop op, u32 acc, u32 a, u32 b) {
  volatile float x = Float(Clamp(a)), y = Float(Clamp(b)), z = Float(Clamp(acc));
  volatile float r;
  switch (op) {
    case Fop::kAdd:
      r = x + y;
      break;
    case Fop::kSub:
      r = x - y;
      break;
    case Fop::kMul:
      r = x * y;
      break;
    case Fop::kMadd: {
      // The product is rounded and clamped by itself before it meets ACC, which makes two
      // roundings. A fused multiply-add would round once and could differ in the last bit.
      volatile float product = Float(Clamp(Bits(x * y)));
      r = z + product;
      break;
    }
    case Fop::kMsub: {
      volatile float product = Float(Clamp(Bits(x * y)));
      r = z - product;
      break;
    }
  }
  return Clamp(Bits(r));
}

// Random lane values of every kind: moderate, huge and tiny normals, denormals, zeros, FLT_MAX,
// infinities and NaNs, either sign.
u32 RandomLane(std::mt19937& rng) {
  // Every call draws sign, mantissa and kind in this order, so with the tests' fixed seeds the
  // same values come back in each run. The order of the draws is part of what a failure can be
  // repeated from.
  const u32 sign = rng() & 0x80000000;
  const u32 mantissa = rng() & 0x7FFFFF;
  switch (rng() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
      // Exponents 120 to 135, magnitudes from 2^-7 to just below 2^9. Four kinds in ten come from
      // here, so that many results stay in range and test the rounding and not just the clamp.
      return sign | (120 + rng() % 16) << 23 | mantissa;
    case 4:
      // Exponents 245 to 254, the top of the normal range, where products overflow. The next case
      // uses 1 to 8, the bottom of the range, where they underflow to zero.
      return sign | (245 + rng() % 10) << 23 | mantissa;
    case 5:
      return sign | (1 + rng() % 8) << 23 | mantissa;
    case 6:
      return sign | mantissa;  // denormal (or zero)
    case 7:
      return sign | kFltMaxBits;
    case 8:
      return sign | 0x7F800000;
    default:
      // Setting the lowest mantissa bit makes sure this is a NaN: with a mantissa of 0 it would be
      // an infinity, which is the case above.
      return sign | 0x7F800000 | (mantissa | 1);
  }
}

// MAC and status for the lanes in dest: S and Z per lane, status Z, S and their sticky copies.
void ExpectedFlags(const u32 lanes[4], u32 dest, u32& mac, u32& status) {
  // The lane masks run from 8 for x to 1 for w. Lanes (-1, 0, 2, 3) with all four in dest give s =
  // 8 and z = 4, so mac is 0x84 and status is 3 with its sticky copy, 0xC3.
  u32 z = 0, s = 0;
  for (u32 i = 0; i < 4; ++i) {
    if ((dest & (8u >> i)) == 0) continue;
    // The sign is left out of this test, so a negative zero sets both its Z and its S bit.
    if ((lanes[i] & 0x7FFFFFFF) == 0) z |= 8u >> i;
    if (lanes[i] & 0x80000000) s |= 8u >> i;
  }
  mac = s << 4 | z;
  status = (z ? 1u : 0u) | (s ? 2u : 0u);
  status |= status << 6;
}

TEST_F(VuInterpreter, FmacResultsAndFlagsMatchPlainFloatsUnderTheVuMode) {
  // Held for the whole test, because Plain computes in whatever mode the host is in.
  const VuMode mode;
  struct Form {
    const char* name;
    Fop op;
    u32 upper;
    bool opmsub;
  };
  const Form forms[] = {
      {"ADD", Fop::kAdd, up::Add(kXYZW, 3, 1, 2), false},    {"SUB", Fop::kSub, up::Sub(kXYZW, 3, 1, 2), false},
      {"MUL", Fop::kMul, up::Mul(kXYZW, 3, 1, 2), false},    {"MADD", Fop::kMadd, up::Madd(kXYZW, 3, 1, 2), false},
      {"MSUB", Fop::kMsub, up::Msub(kXYZW, 3, 1, 2), false}, {"OPMSUB", Fop::kMsub, up::Opmsub(kXYZ, 3, 1, 2), true},
  };
  std::mt19937 rng(12);
  // Lays down the stop pair and its slot once. Each form then overwrites only the first pair, so
  // every run is three pairs long and ends at the E bit well within its budget of 100.
  Write(vu, 0, {{lo::Nop(), up::Nop()}, kStop, kNop});
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    Write(vu, 0, {{lo::Nop(), form.upper}});
    int failures = 0;
    for (int n = 0; n < 3000 && failures < 5; ++n) {
      u32 s[4], t[4], acc[4];
      for (u32 i = 0; i < 4; ++i) s[i] = RandomLane(rng), t[i] = RandomLane(rng), acc[i] = RandomLane(rng);
      std::memcpy(vu.regs.vf[1].u, s, 16);
      std::memcpy(vu.regs.vf[2].u, t, 16);
      std::memcpy(vu.regs.acc.u, acc, 16);
      // OPMSUB writes x, y and z only, so without this w would keep the value of an earlier form
      // while 0 is expected.
      vu.regs.vf[3] = lifted::Vector{};
      // The sticky bits would otherwise gather over the runs, and the expected status is that of a
      // single instruction.
      vu.status = vu.status_next = 0;
      vu.Run(0, 100);
      u32 expected[4] = {};
      for (u32 i = 0; i < 4; ++i) {
        if (form.opmsub) {
          // x = ACC.x - fs.y * ft.z, y = ACC.y - fs.z * ft.x, z = ACC.z - fs.x * ft.y
          const u32 a = (i + 1) % 3, b = (i + 2) % 3;
          expected[i] = i < 3 ? Plain(Fop::kMsub, acc[i], s[a], t[b]) : 0;
        } else {
          expected[i] = Plain(form.op, acc[i], s[i], t[i]);
        }
      }
      u32 mac, status;
      ExpectedFlags(expected, form.opmsub ? kXYZ : kXYZW, mac, status);
      bool same = vu.mac == mac && vu.status == status;
      // Compares bits, so a zero of the wrong sign counts as a failure.
      for (u32 i = 0; i < 4; ++i) same = same && vu.regs.vf[3].u[i] == expected[i];
      if (!same) {
        ++failures;
        ADD_FAILURE() << "s " << Hex(s[0]) << " " << Hex(s[1]) << " " << Hex(s[2]) << " " << Hex(s[3]) << ", t "
                      << Hex(t[0]) << " " << Hex(t[1]) << " " << Hex(t[2]) << " " << Hex(t[3]) << ", acc "
                      << Hex(acc[0]) << " " << Hex(acc[1]) << " " << Hex(acc[2]) << " " << Hex(acc[3]) << ": got "
                      << Hex(vu.regs.vf[3].u[0]) << " " << Hex(vu.regs.vf[3].u[1]) << " " << Hex(vu.regs.vf[3].u[2])
                      << " " << Hex(vu.regs.vf[3].u[3]) << " mac " << Hex(vu.mac) << " status " << Hex(vu.status)
                      << ", expected " << Hex(expected[0]) << " " << Hex(expected[1]) << " " << Hex(expected[2]) << " "
                      << Hex(expected[3]) << " mac " << Hex(mac) << " status " << Hex(status);
      }
    }
  }
}

TEST_F(VuInterpreter, ClipJudgesClampedLanesAgainstTheMagnitudeOfW) {
  std::mt19937 rng(34);
  Write(vu, 0, {{lo::Nop(), up::Clip(1, 2)}, kStop, kNop});
  for (int n = 0; n < 3000; ++n) {
    u32 s[4], w = RandomLane(rng);
    for (u32& v : s) v = RandomLane(rng);
    std::memcpy(vu.regs.vf[1].u, s, 16);
    vu.regs.vf[2].u[3] = w;
    // Each CLIP shifts the latest value up by six bits. Clearing it first leaves the judgement of
    // this run alone in the flag.
    vu.clip_next = 0;
    vu.Run(0, 100);
    // w may be negative and is used by its magnitude. The clamp has already removed denormals,
    // infinities and NaNs, so these comparisons need no VuMode.
    const float limit = std::fabs(Float(Clamp(w)));
    u32 expected = 0;
    for (u32 i = 0; i < 3; ++i) {
      const float v = Float(Clamp(s[i]));
      // Two bits per axis, x lowest: the even bit for above the limit, the odd one for below its
      // negative. A value equal to the limit sets neither.
      if (v > limit) expected |= 1u << (2 * i);
      if (v < -limit) expected |= 2u << (2 * i);
    }
    ASSERT_EQ(Hex(vu.clip), Hex(expected)) << Hex(s[0]) << " " << Hex(s[1]) << " " << Hex(s[2]) << " w " << Hex(w);
  }
}

// ---- the EFU against libm ----

// A double rounded toward zero to single precision, with the EFU's result rule: NaN +FLT_MAX, an
// infinity or a value beyond FLT_MAX sign | FLT_MAX, a zero or a value below FLT_MIN the zero of
// its sign. Done without the host's rounding mode.
u32 TowardZero(double d) {
  if (std::isnan(d)) return kFltMaxBits;
  const u32 sign = std::signbit(d) ? 0x80000000 : 0;
  const double m = std::fabs(d);
  if (m >= static_cast<double>(FLT_MAX)) return sign | kFltMaxBits;
  if (m < static_cast<double>(FLT_MIN)) return sign;
  float f = static_cast<float>(m);
  // The conversion may have rounded up, and one step toward zero then gives the truncated value.
  // For pi/2 the nearest float is 0x3FC90FDB, slightly too large, and the step gives 0x3FC90FDA.
  if (static_cast<double>(f) > m) f = std::nextafterf(f, 0.0f);
  return sign | Bits(f);
}

TEST_F(VuInterpreter, EfuResultsMatchLibmInDoubleRoundedTowardZeroAndClamped) {
  // f is the reference in double precision. It takes all four lanes so that every operation fits
  // one signature, and each function uses only those the instruction reads. A double has room for
  // the square of FLT_MAX, so the sums of squares do not overflow on the way.
  struct Op {
    const char* name;
    u32 lower;
    double (*f)(double x, double y, double z, double w);
  };
  // Operands as the EFU reads them: the lane clamp, and for the roots the magnitude.
  const Op ops[] = {
      {"ESADD", lo::Esadd(1), [](double x, double y, double z, double) { return x * x + y * y + z * z; }},
      {"ERSADD", lo::Ersadd(1), [](double x, double y, double z, double) { return 1.0 / (x * x + y * y + z * z); }},
      {"ELENG", lo::Eleng(1), [](double x, double y, double z, double) { return std::sqrt(x * x + y * y + z * z); }},
      {"ERLENG", lo::Erleng(1),
       [](double x, double y, double z, double) { return 1.0 / std::sqrt(x * x + y * y + z * z); }},
      {"EATANxy", lo::Eatanxy(1), [](double x, double y, double, double) { return std::atan2(y, x); }},
      {"EATANxz", lo::Eatanxz(1), [](double x, double, double z, double) { return std::atan2(z, x); }},
      {"ESUM", lo::Esum(1), [](double x, double y, double z, double w) { return x + y + z + w; }},
      {"ESQRT.y", lo::Esqrt(1, kLaneY), [](double, double y, double, double) { return std::sqrt(std::fabs(y)); }},
      {"ERSQRT.z", lo::Ersqrt(1, kLaneZ),
       [](double, double, double z, double) { return 1.0 / std::sqrt(std::fabs(z)); }},
      {"ERCPR.w", lo::Ercpr(1, kLaneW), [](double, double, double, double w) { return 1.0 / w; }},
      {"ESIN.x", lo::Esin(1, kLaneX), [](double x, double, double, double) { return std::sin(x); }},
      {"EATAN.y", lo::Eatan(1, kLaneY), [](double, double y, double, double) { return std::atan(y); }},
      {"EEXP.z", lo::Eexp(1, kLaneZ), [](double, double, double z, double) { return std::exp(-z); }},
  };
  std::mt19937 rng(56);
  Write(vu, 0, {{lo::Nop(), up::Nop()}, kStop, kNop});
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    Write(vu, 0, {{op.lower, up::Nop()}});
    for (int n = 0; n < 2000; ++n) {
      u32 lanes[4];
      for (u32& v : lanes) v = RandomLane(rng);
      // The lanes of RandomLane are often huge, where EEXP, for one, ends in FLT_MAX or zero.
      // Every fourth round therefore takes values between -8 and 8.
      if (n % 4 == 0) {  // also the ranges the functions are used in
        for (u32& v : lanes) v = Bits(std::uniform_real_distribution<float>(-8.0f, 8.0f)(rng));
      }
      std::memcpy(vu.regs.vf[1].u, lanes, 16);
      vu.Run(0, 100);
      // Volatile, like the operands in Plain, so that the compiler cannot compute the reference
      // ahead of the mode set below.
      volatile double v[4];
      for (u32 i = 0; i < 4; ++i) v[i] = static_cast<double>(Float(Clamp(lanes[i])));
      // The double arithmetic runs in the mode of the run, as everything in a VU run does.
      double r;
      {
        // The mode covers only the reference computation and is restored at the end of this block,
        // before TowardZero converts the result and the check reports it.
        const VuMode mode;
        r = op.f(v[0], v[1], v[2], v[3]);
      }
      const u32 expected = TowardZero(r);
      ASSERT_EQ(Hex(vu.p), Hex(expected))
          << Hex(lanes[0]) << " " << Hex(lanes[1]) << " " << Hex(lanes[2]) << " " << Hex(lanes[3]);
    }
  }
}

}  // namespace
}  // namespace zo2zori
