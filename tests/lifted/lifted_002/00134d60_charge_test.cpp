// The charge behaviour: its init with the six debug prints (a recording print),
// its weights with the real ramps and soft-double routines, and its update by
// phase (the aim a recording stand-in). Expected floats from an EE
// single-precision model.
#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

constexpr u32 kEntry = game::kCpuPilotRecords + 304, kWork = kEntry + 80;
constexpr u32 kBlock = 0x003C3868 + 64 * 4;

class ChargeBehaviour : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {0x001360C0u, 0x001362E0u, 0x00136360u, 0x00136428u, game::kRising, game::kFalling, game::kToDouble,
                  game::kCompare, game::kDoubleSub, game::kPack29B9F0, game::kUnpack, game::kAddStep,
                  game::kCompareStep, game::kDFromParts, game::kSUnpack, game::kMultiply64})
      AddGameRow(table_, a);
    table_.Register();
    LayRecords();
    // The init uses this value to turn degrees into radians: a parameter byte of 5 becomes 5 x
    // 3.14159 / 180 = 0.0873, stored as 0x3DB2B8B8.
    PutF32(0x0043D918, 3.14159f);
    PutF32(0x0043D91C, 0.5f);
    PutF32(0x0043D920, 0.9f);
    Put64(0x00433AB8, std::bit_cast<u64>(0.25));
    Put64(0x00433AC0, std::bit_cast<u64>(0.5));
  }
  GuestTable table_;
};

// Byte 1 of the block decides: zero makes the init write its defaults over the given bytes and
// halves, nonzero keeps them. Both ways then go through the same conversions.
TEST_F(ChargeBehaviour, InitDefaultsParametersAndPrints) {
  PutRecord(kBlock, {U8(1, 0), Bytes(28, {1, 2, 3, 4, 5}), U16(36, 7), U16(38, 9)});
  Poison(kWork, 32);
  {
    StandIns s;
    s.Add(game::kPrintf);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kBlock, kWork});
    CallGuest(ctx, 0x001360C0);
    EXPECT_EQ(GetBytes(kBlock + 28, 5), (std::vector<u8>{5, 20, 60, 60, 20}));
    EXPECT_EQ(Get16(kBlock + 36), 200u);
    EXPECT_EQ(Get16(kBlock + 38), 0u);
    // Offset 16 holds the difference of the floats at 8 and 12, raised to 0.5 if smaller: 0.6 -
    // 0.2 = 0.4 becomes 0.5 here, while 0.9 - 0.1 = 0.8 below is kept.
    const std::pair<u32, u32> words[] = {{0, 0x3DB2B8B8},  {4, 0x3EB2B8B8},  {28, 0x3F860A8A},   {8, 0x3F199999},
                                         {12, 0x3E4CCCCC}, {16, Bits(0.5f)}, {20, Bits(200.0f)}, {24, 0}};
    for (auto [off, want] : words) EXPECT_EQ(Get32(kWork + off), want) << off;
    const auto &prints = s.Calls(game::kPrintf);
    ASSERT_EQ(prints.size(), 6u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(prints[i].Arg(0), 0x00433A28u + 24 * i);
    // The floats are widened to double for the print and travel as 64-bit patterns in an integer
    // argument register.
    EXPECT_EQ(prints[2].Arg(1), std::bit_cast<u64>(0.5));
    EXPECT_EQ(prints[3].Arg(1), std::bit_cast<u64>(static_cast<double>(std::bit_cast<float>(0x3E4CCCCCu))));
    EXPECT_EQ(prints[4].Arg(1), std::bit_cast<u64>(200.0));
    EXPECT_EQ(prints[5].Arg(1), 0u);
    // The last print is reached by a jump after the stack frame is released, hence the caller's
    // return address and stack pointer.
    EXPECT_EQ(prints[5].Ra(), kReturnSentinel);
    EXPECT_EQ(prints[5].Sp(), kTestSp);
  }
  // A given block is used as it stands; a floor above L stays.
  PutRecord(kBlock, {U8(1, 3), Bytes(28, {0, 0, 0, 90, 10}), U16(36, 0xFFFF), U16(38, 4)});
  StandIns t;
  t.Add(game::kPrintf);
  Context c2 = NewGuestContext();
  SetArgs(c2, {kEntry, kBlock, kWork});
  CallGuest(c2, 0x001360C0);
  EXPECT_EQ(GetBytes(kBlock + 28, 5), (std::vector<u8>{0, 0, 0, 90, 10}));
  EXPECT_EQ(Get32(kWork + 16), 0x3F4CCCCCu);  // 0.9 - 0.1 (truncated)
  // The halfword is read as signed, so 0xFFFF gives -1.0 and not 65535.
  EXPECT_EQ(GetF32(kWork + 20), -1.0f);
  EXPECT_EQ(GetF32(kWork + 24), 4.0f);
}

TEST_F(ChargeBehaviour, EntryAndRunningWeights) {
  PutRecord(kWork, {U32(0, 0x3DB2B8B8), U32(4, 0x3EB2B8B8), U32(8, 0x3F199999), U32(12, 0x3E4CCCCC), F32(16, 0.5f),
                    F32(20, 200.0f), U32(28, 0x3F860A8A)});
  // Distance 200 still counts and 199 does not; a zero sight word also gives 0. Energy 0.8 is at
  // the top of its ramp (0.6 + 0.2), so the yaw decides: (0.0873 + 0.349 - 0.1) / (2 x 0.349) is
  // about 0.48.
  const std::tuple<float, u32, float, u32> entry_cases[] = {
      {250.0f, 1, 0.1f, 0x3EF6A94E}, {200.0f, 1, 0.1f, 0x3EF6A94E}, {199.0f, 1, 0.1f, 0}, {250.0f, 0, 0.1f, 0}};
  for (auto [d, sight, yaw, want] : entry_cases) {
    PutRecord(game::kCpuPilotRecords, {F32(212, d), U32(10252, sight), F32(208, 0.8f), F32(256, yaw)});
    Context c = NewGuestContext();
    SetArgs(c, {kEntry, kWork});
    // f20 must survive the call, so a marker is put in and compared afterwards.
    c.fpr[20] = 0x13131313;
    EXPECT_EQ(CallGuest(c, 0x001362E0, Returns::kFloat).f0, want) << d << " " << sight;
    EXPECT_EQ(c.fpr[20], 0x13131313u);
  }
  // Energy must be above 0.5. Up to a count of 120 the state does not matter; from 121 on state 3
  // gives 0 and state 16 still gives 0.9. The last two rows give the yaw as raw bits to hit the
  // limit itself and the next larger magnitude.
  const std::tuple<float, i32, u16, u32, u32> running[] = {
      {0.6f, 120, 3, Bits(1.0f), Bits(0.9f)},
      {0.5f, 10, 3, Bits(0.1f), 0},  // energy on the floor
      {0.6f, 121, 3, Bits(0.1f), 0},
      {0.6f, 121, 16, Bits(-1.0f), Bits(0.9f)},
      {0.6f, 5, 3, 0x3F860A8A, Bits(0.9f)},  // |yaw| exactly the limit
      {0.6f, 5, 3, 0xBF860A8B, 0},
  };
  for (auto [energy, count, state, yaw, want] : running) {
    PutRecord(game::kCpuPilotRecords, {F32(208, energy), U32(10220, static_cast<u32>(count)), U32(256, yaw)});
    PutRecord(game::kOwn, {U16(12, state)});
    Context c = NewGuestContext();
    SetArgs(c, {kEntry, kWork});
    EXPECT_EQ(CallGuest(c, 0x00136360, Returns::kFloat).f0, want) << energy << " " << count << " " << state;
  }
}

// Every row contains 0x0010. Phase 0 adds a side bit when |lateral| is below 0.25 and moves to
// phase 1 with 0x0004 in state 3, or to phase 2 in state 16. Phase 2 adds 0x2000 when |yaw| is
// below 0.5 and the distance below 20.
TEST_F(ChargeBehaviour, UpdateByPhase) {
  struct Case {
    u8 phase;
    float lateral, yaw, distance;
    u16 state;
    // Four halfwords in one value, lowest address in the lowest bits. With 0x005A at offset 212, a
    // 2 at offset 208 ends phase 1 and a 3 keeps it.
    u64 halves;
    u32 pad_after;
    u8 phase_after;
  };
  const Case cases[] = {
      {0, 0.1f, 0.0f, 100.0f, 3, 0, 0x0414, 1},
      {0, -0.1f, 0.0f, 100.0f, 16, 0, 0x0810, 2},
      {0, -0.25f, 0.0f, 100.0f, 16, 0, 0x0010, 2},  // |lateral| on the limit: no side-step
      {0, -0.0f, 0.0f, 100.0f, 16, 0, 0x0410, 2},
      {1, 0.1f, 0.0f, 100.0f, 3, 0xABCD005AEF010002ull, 0x0010, 2},
      {1, 0.1f, 0.0f, 100.0f, 3, 0x0000005A00000003ull, 0x0410, 1},
      {2, 1.0f, -0.4f, 19.0f, 3, 0, 0x2010, 2},
      {2, 1.0f, 0.5f, 19.0f, 3, 0, 0x0010, 2},
      {2, 1.0f, 0.4f, 20.0f, 3, 0, 0x0010, 2},
      {3, 1.0f, 0.0f, 100.0f, 16, 0, 0x0014, 3},
      {3, 1.0f, 0.0f, 100.0f, 15, 0, 0x0010, 3},
      {7, 1.0f, 0.0f, 1.0f, 16, 0, 0x0010, 7},
  };
  for (const Case &k : cases) {
    PutRecord(game::kCpuPilotRecords,
              {U32(12, 0), U64(10208, 0x20), F32(264, k.lateral), F32(256, k.yaw), F32(212, k.distance)});
    PutRecord(game::kOwn, {U16(12, k.state), U64(208, k.halves)});
    Put8(kEntry + 2, k.phase);
    StandIns s;
    s.Add(game::kAim);
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x4444;
    SetArgs(ctx, {kEntry, kWork});
    CallGuest(ctx, 0x00136428);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.pad_after) << int(k.phase) << " " << k.lateral << " " << k.yaw;
    EXPECT_EQ(Get8(kEntry + 2), k.phase_after);
    EXPECT_EQ(Get64(game::kCpuPilotRecords + 10208), 0x22u);
    ASSERT_EQ(s.Calls(game::kAim).size(), 1u);
    EXPECT_EQ(s.Calls(game::kAim)[0].gpr[lifted::kS0], kEntry);
  }
}

// With the double routines, the print and the aim as stand-ins, every written call returns to a
// site of its own: the init's conversion and print in its loop keep theirs on every pass; the
// absolute values' three calls each, the comparisons and the aim follow in the order written.
TEST_F(ChargeBehaviour, EachCallReturnsToASiteOfItsOwn) {
  // Return sites are 8 bytes apart from offset 16 on, in written order. The init passes 16 and 24
  // five times in its loop, then converts once more and jumps to the final print.
  struct Case {
    const char* name;
    u32 routine;
    u8 phase;
    std::vector<u32> offsets;  // return address - entry; 0: the last act's jump
  } cases[] = {
      {"init", 0x001360C0, 0, {16, 24, 16, 24, 16, 24, 16, 24, 16, 24, 32, 0}},
      {"running weight", 0x00136360, 0, {16, 24, 32, 40, 48}},
      {"update, phase 2", 0x00136428, 2, {16, 24, 32, 40, 48, 56, 64, 72, 80}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutRecord(kBlock, {U8(1, 3), Bytes(28, {1, 2, 3, 4, 5}), U16(36, 7), U16(38, 9)});
    PutRecord(kWork, {F32(16, 0.5f)});
    PutRecord(game::kCpuPilotRecords, {F32(208, 0.6f), U32(10220, 5)});
    PutRecord(game::kOwn, {U16(12, 3)});
    Put8(kEntry + 2, k.phase);
    StandIns s;
    for (u32 a : {game::kToDouble, game::kDoubleSub, game::kPrintf, game::kAim}) s.Add(a);
    s.Add(game::kCompare, StandIns::Script({StandIns::Returns(Arg32(0xffffffff)), StandIns::Returns(1),
                                            StandIns::Returns(Arg32(0xffffffff)), StandIns::Returns(1)}));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kBlock, kWork});
    CallGuest(ctx, k.routine);
    std::vector<u32> returns;
    // No call can return to the routine's own entry, so offset 0 is free to mark the final jump,
    // which returns to the test's sentinel.
    for (u32 o : k.offsets) returns.push_back(o == 0 ? kReturnSentinel : k.routine + o);
    EXPECT_EQ(ReturnAddresses(s), returns);
  }
}

}  // namespace
}  // namespace zo2zori::testing
