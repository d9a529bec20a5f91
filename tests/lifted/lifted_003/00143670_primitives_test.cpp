// Tests of the machine's control primitives, bounded steps and angle wrap
// (generated/guest/lifted_003/00143670.cpp): the sound channel stop, the pad vibration record
// over whole runs, the per-frame request flags, the six bounded steps at and across their bounds,
// and the angle wrap's loops on hand-chosen constants (values exact in single precision).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Offsets in the tests below count from kMachine. The vibration record at +14464 is 32 bytes long,
// so it ends at +14496, inside the 14560 bytes of the machine.
constexpr u32 kMachine = 0x00600000, kMachineSize = 14560;

// Channel 3's voice number is the byte at +3176 + 3, and 80 stands for a silent channel. Values 0
// to 79 are stopped and replaced by 80; 80 itself and anything above, such as 200, must cause no
// call and no write.
TEST(MachineSound, StopsAPlayingChannelAndLeavesASilentOneAlone) {
  GuestTable table;
  AddGameRow(table, game::kChannelStop);
  table.Register();
  struct Case {
    const char* name;
    u8 voice;
    u64 fade;
    bool stops;
    u64 fade_flag;
  } cases[] = {
      // clang-format off
      {"voice 5, at once", 5, 0, true, 0},
      {"voice 62, fading (any non-zero a2)", 62, Arg32(0x80000000), true, 1},
      {"voice 79, fading", 79, 7, true, 1},
      {"silent (80)", 80, 1, false, 0},
      {"above 79", 200, 1, false, 0},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kVoiceStop, StandIns::Writes(kMachine + 3176 + 3, {0x11}));  // whatever the stop does
    Poison(kMachine + 3160, 64);
    Put8(kMachine + 3176 + 3, k.voice);
    // The snapshot is taken after the fill and the voice byte, so the differences it reports come
    // from the guest call alone.
    MemorySnapshot snap({{kMachine + 3160, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 3, k.fade});
    const GuestResult r = CallGuest(ctx, game::kChannelStop, Returns::kWord);
    if (k.stops) {
      ASSERT_EQ(s.Calls(game::kVoiceStop).size(), 1u);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
      // The fade argument is reduced to 0 or 1 before it is passed on: 7 and 0x80000000 both
      // arrive as 1, so a test of the sign or of the low bits alone would fail one of them.
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), k.fade_flag);
      // A MIPS call returns past its delay slot, so a call placed at 0x00143678 leaves that
      // address plus 8 in ra.
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Ra(), 0x00143678u + 8);
      EXPECT_EQ(Get8(kMachine + 3179), 80u);
      EXPECT_EQ(r.v0, 80u);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 3179, 1}}), "");
    } else {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(PadVibration, SetUpClearsThenStoresThePort) {
  GuestTable table;
  AddGameRow(table, 0x001436B8);
  table.Register();
  StandIns s;
  const u32 record = kMachine + 14464;
  s.Add(game::kFill, StandIns::Returns(record));
  // The window copies the record's first four bytes at the moment of the call. They must still be
  // the old 0x12345678, low byte first, because a port stored before the fill would be wiped by
  // the clearing of all 32 bytes.
  s.Capture(game::kFill, {StandIns::At(record, 4)});
  Put32(record, 0x12345678);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {record, Arg32(0xFFFFFFFF)});
  const GuestResult r = CallGuest(ctx, 0x001436B8, Returns::kWord);
  ASSERT_EQ(s.Calls(game::kFill).size(), 1u);
  const RecordedCall& fill = s.Calls(game::kFill)[0];
  EXPECT_EQ(fill.Arg(0), record);
  EXPECT_EQ(fill.Arg(1), 0u);
  EXPECT_EQ(fill.Arg(2), 32u);
  EXPECT_EQ(fill.Ra(), 0x001436C8u);
  EXPECT_EQ(fill.windows[0], (std::vector<u8>{0x78, 0x56, 0x34, 0x12})) << "the port is stored after the fill";
  EXPECT_EQ(Get32(record), 0xFFFFFFFFu);
  EXPECT_EQ(r.v0, record);
}

// A vibration started with strength S and length L, then stepped frame by frame: the values the
// actuator receives (S on exactly L frames for L >= 1).
TEST(PadVibration, RunsSendTheStrengthForTheLengthThenZero) {
  GuestTable table;
  AddGameRow(table, game::kPulseSet);
  AddGameRow(table, game::kPulseStep);
  table.Register();
  // The inputs go past the field widths on purpose. Strength is kept as a byte, so 0x1FF sends
  // 0xFF. Length is kept in 16 bits and compared as signed: 0x10000 becomes 0 and 0xFFFE becomes
  // -2, and neither sends a single frame of strength.
  struct Case {
    const char* name;
    u32 port;
    u32 strength;
    u32 length;  // low 16 bits stored
    std::vector<u32> sent;
  } cases[] = {
      {"three frames on port 0", 0, 9, 3, {9, 9, 9, 0, 0}},
      {"one frame on port 1", 1, 0x1FF, 1, {0xFF, 0, 0}},
      {"strength 0", 0, 0, 3, {0, 0}},
      {"length 0", 0, 9, 0x10000, {0, 0}},
      {"negative length", 1, 9, 0xFFFE, {0, 0}},
  };
  const u32 record = kMachine + 14464;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kActuator);
    // The fill comes before the port is written, so the zero expected in the counter at +6 has to
    // come from the start routine and not from fresh memory.
    Poison(record, 32);
    Put32(record, k.port);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record, k.strength, k.length});
    CallGuest(ctx, game::kPulseSet);
    EXPECT_EQ(Get8(record + 4), k.strength & 0xFF);
    EXPECT_EQ(Get16(record + 10), k.length & 0xFFFF);
    EXPECT_EQ(Get16(record + 6), 0u);
    MemorySnapshot snap({{record, 32}});
    // Every frame gets a new context, so the record is the only thing that carries the run
    // forward. With length 3 the counter goes 0, 1, 2, 3: the first three steps send 9 and the
    // later ones send 0.
    for (size_t f = 0; f < k.sent.size(); ++f) {
      SCOPED_TRACE(f);
      ctx = NewGuestContext();
      SetArgs(ctx, {record});
      const GuestResult r = CallGuest(ctx, game::kPulseStep, Returns::kWord);
      EXPECT_EQ(r.v0, k.sent[f]);
      // The actuator is called once per step even when the value is 0; that is how the motor gets
      // switched off after the last frame.
      ASSERT_EQ(s.Calls(game::kActuator).size(), f + 1);
      const RecordedCall& call = s.Calls(game::kActuator)[f];
      EXPECT_EQ(call.Arg(0), k.port);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(2), k.sent[f]);
      EXPECT_EQ(call.Ra(), 0x00143718u);
    }
    // The strength at +4 and the counter at +6 may change during a run. The port at +0 and the
    // length at +10 must not.
    EXPECT_EQ(snap.ChangesOutside({{record + 4, 1}, {record + 6, 2}}), "");
    const u32 sends = static_cast<u32>(std::count(k.sent.begin(), k.sent.end(), k.strength & 0xFF));
    // The counter stops at the number of frames sent: 3 for the first case, 1 for the second. With
    // strength 0 the count above also matches the zeros in the list and gives 2, so that case is
    // set to 0 separately.
    EXPECT_EQ(Get16(record + 6), k.strength & 0xFF ? sends : 0u);
  }
}

TEST(PadVibration, APortOtherThanZeroOrOneNeverReachesTheActuator) {
  GuestTable table;
  AddGameRow(table, game::kPulseStep);
  table.Register();
  const u32 record = kMachine + 14464;
  // 0xFFFFFFFF is the port value stored in the set-up test above, and 2 is the first number past
  // the two valid ports.
  for (u32 port : {0xFFFFFFFFu, 2u}) {
    SCOPED_TRACE(port);
    StandIns s;
    s.Add(game::kActuator);
    Poison(record, 32);
    // The record is in the middle of a run, at frame 1 of 5 with strength 9, so on port 0 or 1
    // this step would send 9. Only the port can be what holds it back, and the counter must not
    // advance either.
    PutRecord(record, {U32(0, port), U8(4, 9), U16(6, 1), U16(10, 5)});
    MemorySnapshot snap({{record, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    const GuestResult r = CallGuest(ctx, game::kPulseStep, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(RequestFlags, BothRequestsInOneFrameKeepEachOthersBits) {
  GuestTable table;
  AddGameRow(table, game::kRequestStateBit0);
  AddGameRow(table, game::kRequestStateBit1);
  table.Register();
  Poison(kMachine, 64);
  // Bit 8 is set beforehand so that a plain store would show: 0x100 with bit 0 added is 0x101, and
  // the second request makes it 0x103. The contexts differ between the calls, but the memory
  // stays.
  Put16(kMachine + 22, 0x0100);
  MemorySnapshot snap({{kMachine, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine});
  GuestResult r = CallGuest(ctx, game::kRequestStateBit0, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x101u);
  EXPECT_EQ(r.v1, 2u);
  ctx = NewGuestContext();
  SetArgs(ctx, {kMachine});
  r = CallGuest(ctx, game::kRequestStateBit1, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x103u);
  EXPECT_EQ(r.v1, 2u);
  EXPECT_EQ(Get16(kMachine + 22), 0x103u);
  EXPECT_EQ(Get8(kMachine + 24), 2u);
  // Three bytes cover the 16-bit flags at +22 and the byte at +24.
  EXPECT_EQ(snap.ChangesOutside({{kMachine + 22, 3}}), "");
}

TEST(RequestFlags, EffectAttachmentOfIndexZeroOrOneOnly) {
  GuestTable table;
  AddGameRow(table, game::kInstanceMark);
  table.Register();
  // Index 0 adds 0x08 to the preset 0x40 and index 1 adds 0x10. The words lie 128 bytes apart
  // (14080 and 14208), and v0 comes back as the machine address plus 128 times the index. For
  // other indexes v0 is 1 and word_at 0 means that no write is expected; 0xFFFFFFFF covers the
  // negative side.
  struct Case {
    u32 index;
    u32 flags;
    u32 word_at;
    u32 v0;
  } cases[] = {
      {0, 0x48, 14080, kMachine},
      {1, 0x50, 14208, kMachine + 128},
      {2, 0x40, 0, 1},
      {0xFFFFFFFF, 0x40, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    Poison(kMachine, kMachineSize);
    Put16(kMachine + 22, 0x40);
    MemorySnapshot snap({{kMachine, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, Arg32(k.index), 0xA1B2C3D4});
    const GuestResult r = CallGuest(ctx, game::kInstanceMark, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(Get16(kMachine + 22), k.flags);
    if (k.word_at != 0) {
      EXPECT_EQ(Get32(kMachine + k.word_at), 0xA1B2C3D4u);
      EXPECT_EQ(snap.ChangesOutside({{kMachine + 22, 2}, {kMachine + k.word_at, 4}}), "");
    } else {
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(BoundedSteps, IntegerStepsClampAtTheirBoundsAfterAWrappingAdd) {
  GuestTable table;
  for (u32 f : {0x00143798u, 0x001437C0u, 0x001437E8u}) AddGameRow(table, f);
  table.Register();
  constexpr u32 kValue = 0x00640000;
  // For the one-sided steps a2 is the bound and a3 is unused. For the two-sided step a2 is the
  // lower bound and a3 the upper, and v1 repeats the stored value. The upper bound is applied
  // first: with bounds 10 and 0, 5 + 20 = 25 is cut to 0, then raised to 10, and v0 ends at -1.
  struct Case {
    const char* name;
    u32 function;
    i32 value, step, a2, a3;
    i32 stored;
    i64 v0, v1;
  } cases[] = {
      {"upper: below", 0x00143798, 5, 3, 10, 0, 8, 0, 0},
      {"upper: equal is not clamped", 0x00143798, 5, 5, 10, 0, 10, 0, 0},
      {"upper: above", 0x00143798, 5, 6, 10, 0, 10, 1, 1},
      {"upper: the sum wraps negative", 0x00143798, 0x7FFFFFFF, 1, 10, 0, INT32_MIN, 0, 0},
      {"lower: above", 0x001437C0, 5, -3, 0, 0, 2, 0, 0},
      {"lower: below", 0x001437C0, 5, -6, 0, 0, 0, 1, 1},
      {"both: inside", 0x001437E8, 5, 1, 0, 10, 6, 0, 6},
      {"both: above", 0x001437E8, 5, 9, 0, 10, 10, 1, 10},
      {"both: below", 0x001437E8, 5, -9, 0, 10, 0, -1, 0},
      {"both: crossed bounds end at the lower", 0x001437E8, 5, 20, 10, 0, 10, -1, 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The fill leaves 8 bytes before the value and 12 after it, so a store that is too wide or
    // misplaced shows in the snapshot.
    Poison(kValue - 8, 24);
    Put32(kValue, static_cast<u32>(k.value));
    MemorySnapshot snap({{kValue - 8, 24}});
    Context ctx = NewGuestContext();
    SetArgs(ctx,
            {kValue, Arg32(static_cast<u32>(k.step)), Arg32(static_cast<u32>(k.a2)), Arg32(static_cast<u32>(k.a3))});
    const GuestResult r = CallGuest(ctx, k.function, Returns::kWordPair);
    EXPECT_EQ(static_cast<i32>(Get32(kValue)), k.stored);
    // The comparison is made on 64 bits, so a -1 has to be sign-extended over the whole register.
    EXPECT_EQ(static_cast<i64>(r.v0), k.v0);
    EXPECT_EQ(static_cast<i64>(r.v1), k.v1);
    EXPECT_EQ(snap.ChangesOutside({{kValue, 4}}), "");
  }
}

TEST(BoundedSteps, FloatStepsClampStrictlyAndReportTheirSums) {
  GuestTable table;
  for (u32 f : {game::kStepUp, game::kStepDown, game::kAddBounded}) AddGameRow(table, f);
  table.Register();
  constexpr u32 kValue = 0x00640000;
  // f13 is the single bound of the one-sided steps and the lower bound of the two-sided one, whose
  // upper bound is f14. The one-sided steps return the raw sum in f0, so 1.5 + 2 gives 3.5 while 3
  // is stored. The two-sided step returns what it stored: 1 + 4 = 5 gives 2 in both places.
  struct Case {
    const char* name;
    u32 function;
    float value, step, f13, f14;
    float stored;
    i64 v0;
    float f0;
  } cases[] = {
      {"upper: overshoot stores the bound, f0 the sum", 0x00143828, 1.5f, 2.0f, 3.0f, 0, 3.0f, 1, 3.5f},
      {"upper: equal", 0x00143828, 1.0f, 2.0f, 3.0f, 0, 3.0f, 0, 3.0f},
      {"upper: a negative step runs below anything", 0x00143828, -100.0f, -50.0f, 3.0f, 0, -150.0f, 0, -150.0f},
      {"lower: undershoot", 0x00143858, 1.0f, -2.0f, 0.5f, 0, 0.5f, 1, -1.0f},
      {"lower: above", 0x00143858, 1.0f, 0.25f, 0.5f, 0, 1.25f, 0, 1.25f},
      {"both: inside", 0x00143888, 1.0f, 0.5f, 0.0f, 2.0f, 1.5f, 0, 1.5f},
      {"both: above, f0 the stored value", 0x00143888, 1.0f, 4.0f, 0.0f, 2.0f, 2.0f, 1, 2.0f},
      {"both: below", 0x00143888, 1.0f, -4.0f, 0.0f, 2.0f, 0.0f, -1, 0.0f},
      {"both: crossed bounds", 0x00143888, 1.0f, 9.0f, 5.0f, 2.0f, 5.0f, -1, 5.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kValue - 8, 24);
    PutF32(kValue, k.value);
    MemorySnapshot snap({{kValue - 8, 24}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kValue});
    // Float arguments start at f12, so index 0 is the step, and indexes 1 and 2 are f13 and f14.
    SetFloatArg(ctx, 0, k.step);
    SetFloatArg(ctx, 1, k.f13);
    SetFloatArg(ctx, 2, k.f14);
    const GuestResult r = CallGuest(ctx, k.function, Returns::kWord);
    EXPECT_EQ(GetF32(kValue), k.stored);
    EXPECT_EQ(static_cast<i64>(r.v0), k.v0);
    EXPECT_EQ(ctx.fpr[0], Bits(k.f0));
    EXPECT_EQ(snap.ChangesOutside({{kValue, 4}}), "");
  }
}

// Wrap constants chosen by hand (degrees and a crossed range); each loop pass one unit at the
// routine's entry; f1 = the lower bound.
TEST(AngleWrap, BringsTheSumIntoRangeOnePassPerPeriod) {
  GuestTable table;
  AddGameRow(table, game::kWrappedSum);
  table.Register();
  // While the sum is above upper, down is subtracted; while it is below lower, up is added. 500 +
  // 400 = 900 goes to 540 and 180, where it stops because the bound itself is in range. In the
  // last case 50 drops to -50, then climbs through -35 and -20 to -5: one pass down and three up.
  struct Case {
    const char* name;
    float upper, down, lower, up;
    float a, b;
    float wrapped;
    size_t passes;
  } cases[] = {
      {"inside: no loop", 180, 360, -180, 360, 100, 50, 150, 0},
      {"two periods above, ends equal to the upper bound", 180, 360, -180, 360, 500, 400, 180, 2},
      {"two periods below", 180, 360, -180, 360, -700, 0, 20, 2},
      {"equal to the lower bound is kept", 180, 360, -180, 360, -180, 0, -180, 0},
      {"steps wider than the range: down once, then up three times", 10, 100, -10, 15, 40, 10, -5, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The routine reads its four constants from guest memory, so each case lays its own set before
    // the call, in the order upper, down, lower, up.
    PutF32(0x0043DB30, k.upper);
    PutF32(0x0043DB34, k.down);
    PutF32(0x0043DB38, k.lower);
    PutF32(0x0043DB3C, k.up);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.a);
    SetFloatArg(ctx, 1, k.b);
    // The recorder has to be attached before the call. It then holds one entry per loop pass, so
    // both the number of passes and the address they start from are checked.
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kWrappedSum, Returns::kFloat);
    EXPECT_EQ(ctx.fpr[0], Bits(k.wrapped));
    EXPECT_EQ(ctx.fpr[1], Bits(k.lower));
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.passes, 0x001438C8u));
  }
}

}  // namespace
