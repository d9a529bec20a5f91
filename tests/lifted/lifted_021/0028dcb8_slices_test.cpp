// The movie library's picture and slice decode driver at its interface, over recording
// stand-ins of the IPU layer, the coded macroblock and the prediction jobs and over scripted
// channel registers: the picture's slice loop and drain, one slice's two-stage macroblock
// pipeline, the slice header, the address increment with escapes and stuffing, the skipped
// macroblock and the wait for the IPU's output transfer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/movie_library_kit.h"
#include "tests/support/device_fakes.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace movie;
using movie::kIpuBp;
using movie::kIpuCtrl;
using movie::kIpuTop;

// Runs one guest routine per test, with the routines it calls replaced by recorders whose return
// values the case scripts. Every case seeds the guest words it later checks, makes one call, then
// compares the result, the memory and the recorded calls. The tests climb the call chain: the
// address increment feeds the slice header, the header gives the slice its first address and
// counter, and the slice's result tells the picture whether to go on. The no-code flag, the job
// index and the picture structure are guest globals shared between these levels, so their values
// before and after a call are part of the contract.
constexpr u32 kPicture = 0x002923E0, kSlice = 0x00292628, kSliceHeaderRoutine = 0x00292500, kIncrement = 0x002922D0,
              kSkipped = 0x00292808, kOutputWait = 0x00291F50, kCoded = 0x002928D8, kJobSetUp = 0x00290190,
              kComplete = 0x00290FB0;
// Scratch guest addresses for the skipped macroblock's four pointer arguments, the first also used
// by the slice header test. The predictors take eight words, 0x00650000 to 0x0065001F. The selects
// take two words at 0x00650050, and the word after them, still below kType, serves as a guard
// against a write that runs too far.
constexpr u32 kPmv = 0x00650000, kMotion = 0x00650040, kSelect = 0x00650050, kType = 0x00650060;

// Gathers the first argument of each recorded call to one routine, in call order. A routine that
// was not called gives an empty list, so one comparison checks both the number of calls and their
// arguments.
std::vector<u64> A0s(const StandIns& s, u32 address) {
  std::vector<u64> out;
  for (const RecordedCall& call : s.Calls(address)) out.push_back(call.Arg(0));
  return out;
}

// Builds a behaviour that returns the given values one per call, in order. Arg32 widens with the
// sign, as a guest register holds a 32-bit value, so -1 arrives as all ones in 64 bits.
StandIns::Behaviour Values(std::vector<i32> values) {
  std::vector<StandIns::Behaviour> per_call;
  for (const i32 v : values) per_call.push_back(StandIns::Returns(Arg32(static_cast<u32>(v))));
  return StandIns::Script(per_call);
}

// The scripted decoder returns plain numbers, which makes the arithmetic visible. Code 35 adds 33
// and asks for another code, 34 adds nothing and asks for another, and a smaller nonzero code is
// added and ends the loop. Code 0 means that no code matched, and what follows then depends on the
// stream type and the bits ahead.
TEST(MacroblockIncrement, EscapesAddStuffingIsPassedOverAndAnInvalidCodeIsReported) {
  GuestTable table;
  UseRows(table, {kIncrement});
  struct Case {
    const char* what;
    std::vector<i32> codes;
    u32 mpeg2;
    i32 shown;
    u32 result, error;
    u32 decodes;
    bool skipped, reported;
  };
  // The second case gives 33 + 1 = 34. The third gives 33 + 0 + 33 + 0 + 2 = 68 after five
  // decodes. Code 0 is forgiven only when the stream is MPEG-2 and the bits shown are 15; the case
  // with MPEG-1 and 15 and the case with MPEG-2 and 14 each break one half of that condition and
  // end with result 1 and the flag raised.
  const Case cases[] = {
      {"one code", {5}, 1, 0, 5, 0, 1, false, false},
      {"34 is escape then 1", {35, 1}, 1, 0, 34, 0, 2, false, false},
      {"escapes and stuffing between them", {35, 34, 35, 34, 2}, 0, 0, 68, 0, 5, false, false},
      {"MPEG-2 stuffing pattern after no code", {0, 7}, 1, 15, 7, 0, 2, true, false},
      {"MPEG-1 reports it", {0}, 0, 15, 1, 1, 1, false, true},
      {"another pattern", {0}, 1, 14, 1, 1, 1, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kVdec, Values(k.codes));
    stand_ins.Add(kShow, StandIns::Returns(static_cast<u64>(k.shown)));
    stand_ins.Add(kSkip);
    stand_ins.Add(kReportFormatted);
    Put32(game::kMpeg2, k.mpeg2);
    // The flag starts clear, so a 1 found after the call was raised by the routine itself.
    Put32(game::kNoCode, 0);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kIncrement, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(game::kNoCode), k.error);
    EXPECT_EQ(heads.Count(kIncrement), k.decodes) << "one unit before each decode";
    for (const u64 table_no : A0s(stand_ins, kVdec)) EXPECT_EQ(table_no, 0u);
    // Stuffing is dropped by skipping exactly 11 bits before the next decode. On the error path
    // nothing is skipped, so the bit position stays where the invalid code was met.
    EXPECT_EQ(A0s(stand_ins, kSkip), k.skipped ? std::vector<u64>{11} : std::vector<u64>{});
    ASSERT_EQ(stand_ins.Calls(kReportFormatted).size(), k.reported ? 1u : 0u);
    if (k.reported) {
      EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(0), 0x0043BC30u);
      EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(1), 0u);
    }
  }
}

// The slice's row comes from the low byte of its start code and its column from the first
// increment: address = increment + (row - 1) * width - 1. The outputs and resets are made only
// when both the start code and the increment are good, so a failed header leaves the caller's
// state as it was.
TEST(SliceHeader, TheFirstMacroblockOfTheSliceItsCounterAndTheResets) {
  GuestTable table;
  UseRows(table, {kSliceHeaderRoutine});
  constexpr u32 kAddress = 0x00650070, kCounter = 0x00650074;
  struct Case {
    const char* what;
    u32 code;
    bool increment_error;
    u32 result;
    u32 address;
    u32 report;
  };
  // The accepted codes end at 0x1AF, which is row 0xAF and gives 3 + 174 * 45 - 1 = 7832. The
  // codes 0x100 and 0x1B3 lie on either side of the range and give result 2. A bad increment gives
  // result 1 instead, a difference that matters to the picture loop, where 1 moves on to the next
  // slice and 2 stops.
  const Case cases[] = {
      // 3 + (5 - 1) * 45 - 1
      {"slice 5, increment 3", 0x105, false, 0, 182, 0},
      {"slice 0x1AF", 0x1AF, false, 0, 3 + 0xAE * 45 - 1, 0},
      {"not a slice start code", 0x1B3, false, 2, 0x99, 0x0043BC88},
      {"below the slice codes", 0x100, false, 2, 0x99, 0x0043BC88},
      {"an invalid first increment", 0x105, true, 1, 0x99, 0x0043BCB0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kNextStartCode);
    stand_ins.Add(kShow, StandIns::Returns(k.code));
    stand_ins.Add(kSkip);
    stand_ins.Add(kSliceHeader, StandIns::Returns(0));
    // The scripted increment touches the flag only to raise it. An invalid code still returns 1,
    // which is also a valid increment, so the flag is the only way for the caller to tell the two
    // apart.
    stand_ins.Add(kIncrement, [&k](Context& c) {
      if (k.increment_error) Put32(game::kNoCode, 1);
      c.gpr[lifted::kV0] = k.increment_error ? 1 : 3;
    });
    stand_ins.Add(kReportFormatted);
    stand_ins.Add(kReport);
    Put32(game::kMbWidth, 45);
    // The flag starts raised, as if left over from an earlier slice. Since the scripted increment
    // does not lower it, the good cases pass only if the header routine clears it before relying
    // on it.
    Put32(game::kNoCode, 1);
    Put32(game::kDcReset, 0);
    // These marks differ from anything the routine would write, so an untouched address or
    // predictor can be told from a freshly stored one.
    Put32(kAddress, 0x99);
    for (u32 i = 0; i < 8; ++i) Put32(kPmv + 4 * i, 0x11);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kAddress, kCounter, kPmv});
    EXPECT_EQ(CallGuest(ctx, kSliceHeaderRoutine, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(kAddress), k.address);
    EXPECT_EQ(A0s(stand_ins, kShow), std::vector<u64>{32});
    if (k.result == 0) {
      // The order matters because the steps read one bit stream: the code is looked at before its
      // 32 bits are skipped, and the rest of the header must be consumed before the increment can
      // be decoded.
      ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kNextStartCode, kShow, kSkip, kSliceHeader, kIncrement}));
      EXPECT_EQ(A0s(stand_ins, kSkip), std::vector<u64>{32});
      EXPECT_EQ(Get32(kCounter), 1u);
      EXPECT_EQ(Get32(game::kDcReset), 1u);
      for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(kPmv + 4 * i), 0u);
      EXPECT_EQ(Get32(game::kNoCode), 0u);
    } else {
      EXPECT_EQ(Get32(game::kDcReset), 0u);
      EXPECT_EQ(Get32(kPmv), 0x11u);
    }
    // A wrong start code is reported with its value as a format argument, while a bad increment
    // uses the plain report with a fixed message.
    if (k.report == 0x0043BC88) {
      ASSERT_EQ(stand_ins.Calls(kReportFormatted).size(), 1u);
      EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(0), k.report);
      EXPECT_EQ(stand_ins.Calls(kReportFormatted)[0].Arg(1), k.code);
    }
    if (k.report == 0x0043BCB0) {
      EXPECT_EQ(A0s(stand_ins, kReport), std::vector<u64>{0x0043BCB0});
    }
  }
}

TEST(SkippedMacroblock, PredictorsMotionTypeFieldSelectsAndTheIntraBit) {
  GuestTable table;
  UseRows(table, {kSkipped});
  struct Case {
    u32 picture, structure;
    u32 result, motion, select;
    bool forward_reset;
  };
  // clang-format off
  const Case cases[] = {
      {2, 3, 1, 2, 0x55, true}, {3, 3, 1, 2, 0x55, false}, {3, 2, 1, 1, 1, false}, {2, 1, 1, 1, 0, true},
      {1, 3, 0, 2, 0x55, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << k.picture << " structure " << k.structure);
    StandIns stand_ins;
    stand_ins.Add(kReport);
    Put32(game::kPictureType, k.picture);
    Put32(game::kPictureStructure, k.structure);
    // Job 1 is made current so that the store at offset 0x13C has to follow the index and not
    // simply land in the first job.
    Put32(game::kJobIndex, 1);
    Put32(game::kPredictionJob1 + 0x13C, 0);
    Put32(game::kDcReset, 0);
    for (u32 i = 0; i < 8; ++i) Put32(kPmv + 4 * i, 0x30 + i);
    Put32(kSelect, 0x55);
    Put32(kSelect + 4, 0x55);
    // The guard word after the two selects must survive; a loop that wrote a third select would
    // change it.
    Put32(kSelect + 8, 0x66);
    // All five low bits are set, so the result 0x1E shows that only bit 0, the intra bit, is
    // cleared and the other type bits stay.
    Put32(kType, 0x1F);
    Put32(kMotion, 9);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPmv, kMotion, kSelect, kType});
    EXPECT_EQ(CallGuest(ctx, kSkipped, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(game::kDcReset), 1u);
    EXPECT_EQ(Get32(game::kPredictionJob1 + 0x13C), 1u);
    EXPECT_EQ(Get32(kMotion), k.motion);
    EXPECT_EQ(Get32(kSelect), k.select);
    EXPECT_EQ(Get32(kSelect + 4), k.select);
    EXPECT_EQ(Get32(kSelect + 8), 0x66u);
    EXPECT_EQ(Get32(kType), 0x1Eu);
    for (u32 i = 0; i < 8; ++i) {
      // The eight words are two predictors, each with a forward and then a backward vector of two
      // components. The forward components are therefore words 0, 1, 4 and 5, and words 2, 3, 6
      // and 7 must keep their seeds in every case.
      const bool forward = i == 0 || i == 1 || i == 4 || i == 5;
      EXPECT_EQ(Get32(kPmv + 4 * i), forward && k.forward_reset ? 0u : 0x30 + i) << "PMV word " << i;
    }
    EXPECT_EQ(A0s(stand_ins, kReport), k.result == 0 ? std::vector<u64>{0x0043BCF0} : std::vector<u64>{});
  }
}

// Owns the scripted registers of one case and ends their life with it. Each register sits behind
// its own pointer, so those Add has already returned stay valid when the vector grows. The caller
// must not delete them.
struct Channels {
  std::vector<std::unique_ptr<ScriptedRegister>> registers;
  ScriptedRegister* Add(u32 a) {
    registers.push_back(std::make_unique<ScriptedRegister>(a));
    return registers.back().get();
  }
};

// The wait polls the output channel's remaining count until it reaches zero. While output is
// pending and the input channel has run dry, it invokes the type-1 callback so that more input can
// arrive; without that the IPU could starve and the count would never fall. Each poll also looks
// at the IPU's error bit, 0x4000, which ends the wait with result 0.
TEST(OutputWait, TheInputCallbackAtEveryIdlePollAndTheResetAfterAnIpuError) {
  GuestTable table;
  UseRows(table, {kOutputWait});
  struct Case {
    const char* what;
    std::vector<u64> from_qwc, to_qwc, ctrl;
    u32 type1_calls, polls;
    bool error;
  };
  // In the second case the counts 0x30, 0x30 and 0x10 give three polls and three callbacks before
  // the 0 ends the loop. In the third the input channel still holds 4, so the two polls pass
  // without a callback. In the last the error bit appears on the third control read, after two
  // idle polls.
  const Case cases[] = {
      {"nothing pending", {0}, {0}, {0}, 0, 0, false},
      {"pending while the input is idle", {0x30, 0x30, 0x10, 0}, {0}, {0}, 3, 3, false},
      {"pending while the input still runs", {0x30, 0x30, 0}, {4}, {0}, 0, 2, false},
      {"an IPU error while pending", {0x30, 0x30}, {0}, {0, 0, 0x4000}, 2, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kWaitIdle);
    stand_ins.Add(kInvoke);
    stand_ins.Add(kReport);
    LayDecoder();
    Channels ch;
    ch.Add(kD3Qwc)->Reads(k.from_qwc);
    ch.Add(kD4Qwc)->Reads(k.to_qwc);
    ch.Add(kD4Chcr)->Reads({0});
    ch.Add(kD3Chcr);
    ch.Add(kIpuCtrl)->Reads(k.ctrl);
    // Bit 63 marks the IPU's top word as busy, and the low half is the value expected in the bit
    // cache. With the bit position at 0x25 = 37, 37 mod 32 = 5 bits are used and 32 - 5 = 27
    // remain.
    ch.Add(kIpuTop)->Reads({0x80000000ABCD1234ull});
    ch.Add(kIpuBp)->Reads({0x25});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kOutputWait, Returns::kWord).v0, k.error ? 0u : 1u);
    EXPECT_EQ(heads.Count(kOutputWait), k.polls);
    EXPECT_EQ(Get32(game::kIpuBitCache), 0xABCD1234u);
    EXPECT_EQ(Get32(game::kCacheCount), 27u) << "(32 - 0x25 mod 32) mod 32 with IPU_TOP busy";
    std::vector<u32> types;
    for (const RecordedCall& call : stand_ins.Calls(kInvoke)) {
      EXPECT_EQ(call.Arg(0), kRecord);
      // The type is read from guest memory after the run, so it is whatever was last left there.
      // That is enough for repeated type-1 calls; the error callbacks' types are captured during
      // the call in the test after this one.
      types.push_back(Get32(static_cast<u32>(call.Arg(1))));
    }
    if (k.error) {
      ASSERT_EQ(stand_ins.Calls(kInvoke).size(), k.type1_calls + 2);
      EXPECT_EQ(stand_ins.Calls(kInvoke)[k.type1_calls].Arg(1), stand_ins.Calls(kInvoke)[0].Arg(1) + 0x20);
      EXPECT_EQ(A0s(stand_ins, kReport), std::vector<u64>{0x0043BC10});
      std::vector<std::pair<u32, u64>> writes;
      for (const RegisterAccess& a : DeviceLog()) {
        if (a.kind == 'W') writes.push_back({a.address, a.value});
      }
      // The exact order of the writes is checked: the IPU is reset first, then the output channel
      // is stopped, then its count is cleared. Cases without an error are expected to make no
      // callbacks beyond the type-1 ones.
      const std::vector<std::pair<u32, u64>> reset = {{kIpuCtrl, 0x40000000}, {kD3Chcr, 0}, {kD3Qwc, 0}};
      EXPECT_EQ(writes, reset);
    } else {
      EXPECT_EQ(types, std::vector<u32>(k.type1_calls, 1u));
      EXPECT_EQ(stand_ins.Calls(kInvoke).size(), k.type1_calls);
    }
  }
}

// With no output pending and the error bit already set, no type-1 callback is due, which isolates
// the two calls of the error path. Each type is copied while its callback runs, before the record
// can be reused.
TEST(OutputWait, TheTypesOfTheErrorCallbacksInOrder) {
  GuestTable table;
  UseRows(table, {kOutputWait});
  StandIns stand_ins;
  stand_ins.Add(kWaitIdle);
  std::vector<u32> types;
  stand_ins.Add(kInvoke, [&types](Context& c) { types.push_back(Get32(static_cast<u32>(c.gpr[lifted::kA1]))); });
  stand_ins.Add(kReport);
  LayDecoder();
  Channels ch;
  ch.Add(kD3Qwc)->Reads({0});
  ch.Add(kD3Chcr);
  ch.Add(kIpuCtrl)->Reads({0x4000});
  // Bit 63 is clear here, so the cached word counts as whole and the count is 32, whatever the bit
  // position register holds.
  ch.Add(kIpuTop)->Reads({0x12345678ull});
  ch.Add(kIpuBp);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kOutputWait, Returns::kWord).v0, 0u);
  EXPECT_EQ(types, (std::vector<u32>{2, 3}));
  EXPECT_EQ(Get32(game::kCacheCount), 32u);
}

// ---- one slice ----

TEST(Slice, TheTwoStagePipelineOverCodedAndSkippedMacroblocks) {
  GuestTable table;
  UseRows(table, {kSlice});
  StandIns stand_ins;
  u32 sp = 0;
  stand_ins.Add(kSliceHeaderRoutine, [&sp](Context& c) {
    // The header routine receives a pointer to the address, which lies 0x40 into the slice's
    // frame. Subtracting that gives the frame's base, and the other locals are later checked as
    // offsets from it.
    sp = static_cast<u32>(c.gpr[lifted::kA1]) - 0x40;
    Put32(static_cast<u32>(c.gpr[lifted::kA1]), 0);  // the macroblock address
    Put32(static_cast<u32>(c.gpr[lifted::kA2]), 1);  // the increment counter
    c.gpr[lifted::kV0] = 0;
  });
  stand_ins.Add(kOutputWait, StandIns::Returns(1));
  stand_ins.Add(kShow, StandIns::Returns(0x1234));
  // One increment of 3 covers three steps. The first macroblock uses the header's counter of 1 and
  // is coded; then the counter runs 3, 2, 1 for addresses 1, 2 and 3. Above 1 the macroblock is
  // skipped, at 1 it is coded, and only at 0 is a new increment read.
  stand_ins.Add(kIncrement, StandIns::Returns(3));
  stand_ins.Add(kCoded, StandIns::Returns(1));
  stand_ins.Add(kSkipped, StandIns::Returns(1));
  std::vector<u32> flags;
  stand_ins.Add(kJobSetUp, [&flags](Context& c) {
    flags.push_back(Get32(game::kPredictionJob0 + 0x140 * Get32(game::kJobIndex) + 0x13C));
    c.gpr[lifted::kV0] = 1;
  });
  stand_ins.Add(kComplete);
  Put32(game::kJobIndex, 1);
  // Both jobs start with a nonzero flag so that clearing is visible. The flag is sampled inside
  // the set-up call, because it must already be clear when the job is built.
  Put32(game::kPredictionJob0 + 0x13C, 7);
  Put32(game::kPredictionJob1 + 0x13C, 7);
  Put32(game::kNoCode, 1);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0, 4});
  EXPECT_EQ(CallGuest(ctx, kSlice, Returns::kWord).v0, 0u);
  // The first step has no earlier job to complete. From the second on, each step sets up its own
  // job before completing the one from the step before, so one job is still open when the slice
  // returns; the picture completes it after its last slice.
  ASSERT_EQ(stand_ins.Order(),
            (std::vector<u32>{kSliceHeaderRoutine, kOutputWait, kCoded, kJobSetUp,                         // address 0
                              kOutputWait, kShow, kIncrement, kSkipped, kJobSetUp, kComplete,              // 1
                              kOutputWait, kSkipped, kJobSetUp, kComplete,                                 // 2
                              kOutputWait, kCoded, kJobSetUp, kComplete}));                                // 3
  EXPECT_EQ(heads.Count(kSlice), 5u) << "one unit a macroblock step, the last test included";
  EXPECT_EQ(flags, (std::vector<u32>{0, 0, 0, 0})) << "each step clears its job's no-output flag";
  // The look ahead of 23 bits comes once, right before the increment, and not while a counted run
  // of skipped macroblocks is still being worked off.
  EXPECT_EQ(A0s(stand_ins, kShow), std::vector<u64>{23});
  std::vector<std::vector<u64>> setups;
  for (const RecordedCall& call : stand_ins.Calls(kJobSetUp)) {
    setups.push_back({call.Arg(0), call.Arg(1), call.Arg(4), call.Arg(5), call.Arg(6)});
  }
  EXPECT_EQ(setups, (std::vector<std::vector<u64>>{{0, 1, sp, sp + 0x20, sp + 0x30},
                                                   {1, 3, sp, sp + 0x20, sp + 0x30},
                                                   {2, 2, sp, sp + 0x20, sp + 0x30},
                                                   {3, 1, sp, sp + 0x20, sp + 0x30}}));
  // Starting from index 1 the jobs are set up as 1, 0, 1, 0, and each is completed one step later,
  // which gives 1, 0, 1. Four flips bring the index back to 1, and job 0 is the one left open.
  EXPECT_EQ(A0s(stand_ins, kComplete), (std::vector<u64>{1, 0, 1})) << "the job before the flip";
  EXPECT_EQ(Get32(game::kJobIndex), 1u);
  const RecordedCall& coded = stand_ins.Calls(kCoded)[0];
  EXPECT_EQ(coded.Arg(0), sp + 0x48);
  EXPECT_EQ(coded.Arg(1), sp + 0x4C);
  EXPECT_EQ(coded.Arg(2), sp + 0x50);
  EXPECT_EQ(coded.Arg(3), sp);
  EXPECT_EQ(coded.Arg(4), sp + 0x20);
  EXPECT_EQ(coded.Arg(5), sp + 0x30);
  // The same locals go to both kinds of macroblock but in a different argument order: predictors
  // at the base, selects at 0x20, type at 0x48 and motion type at 0x4C.
  const RecordedCall& skipped = stand_ins.Calls(kSkipped)[0];
  EXPECT_EQ(skipped.Arg(0), sp);
  EXPECT_EQ(skipped.Arg(1), sp + 0x4C);
  EXPECT_EQ(skipped.Arg(2), sp + 0x20);
  EXPECT_EQ(skipped.Arg(3), sp + 0x48);
}

TEST(Slice, EachWayOutWithItsResultAndTheErrorFlag) {
  GuestTable table;
  UseRows(table, {kSlice});
  struct Case {
    const char* what;
    u32 header, wait, shown, increment_error, coded, setup;
    u32 result, error;
  };
  // Each row changes one step from its good value, so the result names the step that stopped the
  // slice. Results 1 and 3 let the picture try the next slice, while 2 is fatal. The flag is
  // cleared once the header has succeeded and again after a bad increment, but a header or output
  // wait failure leaves it raised.
  const Case cases[] = {
      {"the header's result", 2, 1, 1, 0, 1, 1, 2, 1},
      {"the slice's data ended", 0, 1, 0, 0, 1, 1, 3, 0},
      {"an invalid increment", 0, 1, 1, 1, 1, 1, 1, 0},
      {"a coded macroblock failed", 0, 1, 1, 0, 0, 1, 1, 0},
      {"the job set-up failed", 0, 1, 1, 0, 1, 0, 2, 0},
      {"the output wait failed: the flag stays", 0, 0, 1, 0, 1, 1, 2, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    stand_ins.Add(kSliceHeaderRoutine, [&k](Context& c) {
      // Address 5 is well below the count of 100, and counter 0 forces the look ahead and an
      // increment in the first step, so every exit is reached before a second step could complete
      // a job.
      Put32(static_cast<u32>(c.gpr[lifted::kA1]), 5);
      Put32(static_cast<u32>(c.gpr[lifted::kA2]), 0);
      Put32(game::kNoCode, 1);
      c.gpr[lifted::kV0] = k.header;
    });
    stand_ins.Add(kOutputWait, [&k](Context& c) {
      if (k.wait == 0) Put32(game::kNoCode, 1);
      c.gpr[lifted::kV0] = k.wait;
    });
    stand_ins.Add(kShow, StandIns::Returns(k.shown));
    stand_ins.Add(kIncrement, [&k](Context& c) {
      Put32(game::kNoCode, k.increment_error);
      c.gpr[lifted::kV0] = 1;
    });
    stand_ins.Add(kCoded, StandIns::Returns(k.coded));
    stand_ins.Add(kJobSetUp, StandIns::Returns(k.setup));
    stand_ins.Add(kComplete);
    Put32(game::kNoCode, 1);
    Put32(game::kJobIndex, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, 100});
    EXPECT_EQ(CallGuest(ctx, kSlice, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(game::kNoCode), k.error);
    EXPECT_TRUE(stand_ins.Calls(kComplete).empty());
  }
}

// The address is tested against the count before any other work. With 675 of 675 the slice is
// finished with result 0, and not even the output wait runs.
TEST(Slice, AFirstAddressAtTheCountReturnsAtOnce) {
  GuestTable table;
  UseRows(table, {kSlice});
  StandIns stand_ins;
  stand_ins.Add(kSliceHeaderRoutine, [](Context& c) {
    Put32(static_cast<u32>(c.gpr[lifted::kA1]), 675);
    c.gpr[lifted::kV0] = 0;
  });
  stand_ins.Add(kOutputWait, StandIns::Returns(1));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 675});
  EXPECT_EQ(CallGuest(ctx, kSlice, Returns::kWord).v0, 0u);
  EXPECT_EQ(stand_ins.Order(), std::vector<u32>{kSliceHeaderRoutine});
}

// ---- one picture ----

TEST(PictureDecode, SlicesUntilTheLastMacroblockThenTheDrainAndTheLastJob) {
  GuestTable table;
  UseRows(table, {kPicture});
  struct Case {
    const char* what;
    u32 structure;
    std::vector<i32> slices;
    u32 waited;
    u32 last_index;
    u32 result;
    u64 complete_a0;
  };
  // Slice results 3 and 1 lead to another slice, 0 ends the loop normally and 2 ends it as a
  // failure. A failed slice still goes through the idle wait and the output wait, so the hardware
  // is drained in both cases. The picture succeeds only if the slices and the final wait both did.
  const Case cases[] = {
      {"frame", 3, {3, 1, 0}, 1, 0, 1, 1},
      {"field: half the macroblocks", 1, {0}, 1, 1, 1, 0},
      {"a fatal slice", 3, {3, 2}, 1, 0, 0, 0},
      {"the output wait failed", 3, {0}, 0, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> per;
    for (const i32 r : k.slices) per.push_back(StandIns::Returns(static_cast<u64>(r)));
    stand_ins.Add(kSlice, StandIns::Script(per));
    stand_ins.Add(kWaitIdle);
    stand_ins.Add(kOutputWait, [&k](Context& c) {
      // Moving the index here fixes which job is still open at the end. It is the one the index
      // does not point to, so index 0 completes job 1 and index 1 completes job 0.
      Put32(game::kJobIndex, k.last_index);
      c.gpr[lifted::kV0] = k.waited;
    });
    stand_ins.Add(kComplete);
    stand_ins.Add(kReport);
    Put32(game::kMbWidth, 45);
    Put32(game::kMbHeight, 30);
    Put32(game::kPictureStructure, k.structure);
    Put32(game::kJobIndex, 1);
    Put32(0x0043057C, 9);
    Channels ch;
    // The channel reports busy for two reads and free on the third, which accounts for the three
    // units on top of one per slice.
    ch.Add(kD9Chcr)->BusyFor(0x100, 2);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kRecord});
    EXPECT_EQ(CallGuest(ctx, kPicture, Returns::kWord).v0, k.result);
    EXPECT_EQ(Get32(0x0043057C), 0u);
    const auto& slices = stand_ins.Calls(kSlice);
    ASSERT_EQ(slices.size(), k.slices.size());
    for (const RecordedCall& call : slices) {
      EXPECT_EQ(call.Arg(0), kRecord) << "the decoder handed on";
      // The limit is 45 * 30 = 1350 macroblocks for a frame and half of that, 675, for one field.
      EXPECT_EQ(call.Arg(1), k.structure == 3 ? 1350u : 675u);
    }
    EXPECT_EQ(Get32(game::kJobIndex), k.last_index) << "set to 0 at the start; the stand-ins moved it";
    EXPECT_EQ(heads.Count(kPicture), k.slices.size() + 3) << "a unit per slice and per SPR_TO poll";
    std::vector<u32> tail(stand_ins.Order().end() - 3, stand_ins.Order().end());
    EXPECT_EQ(tail, (std::vector<u32>{kWaitIdle, kOutputWait, k.result ? kComplete : kReport}));
    if (k.result) {
      EXPECT_EQ(A0s(stand_ins, kComplete), std::vector<u64>{k.complete_a0});
    } else {
      EXPECT_EQ(A0s(stand_ins, kReport), std::vector<u64>{0x0043BC68});
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
