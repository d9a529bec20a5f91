// The computer pilot's perception at its interface: the snapshot ring's two cursors and the
// delayed entry, the offset and distances, the angle calls with their arguments and where their
// results go, the energy fraction cases, the sight segment between the eye points, the reaches,
// the nearest drawn model, the remembered object and the standing count. The angle routines, the
// segment test and the model search are recording stand-ins with scripted results. Distances
// are chosen as Pythagorean triples so that the roots are exact.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kRing = game::kCpuPilotRecords + 0x2820;

class Perception : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kPerception);
    table_.Register();
  }
  // Own at (10, 20, 30), the opponent now at (13, 32, 34): offset (3, 12, 4), h 5, d 13.
  static void Lay(u32 write_entry, u32 read_entry) {
    Poison(game::kCpuPilotRecords, 12368);
    PutRecord(game::kCpuPilotRecords,
              {F32(0x38, 300), U32(0x3020, kRing + 32 * read_entry), U32(0x3024, kRing + 32 * write_entry),
               U32(0x3030, 0), U16(0x3036, 0), U16(0x303A, 7)});
    PutRecord(game::kOwn, {U32(0, 1), U32(8, 50), U16(0x10, 0), U8(0x1C, 1), F32(0x30, 0.0625f), F32(0x50, 10),
                           F32(0x54, 20), F32(0x58, 30), F32(0x5C, 1), F32(0x64, 0.125f), U16(0xE8, 0), U16(0xEA, 0),
                           F32(0x8D0 + 128, 10), U32(0xB40, 200), F32(0xC30, 8)});
    PutRecord(game::kMachine0,
              {F32(0x30, 0.375f), F32(0x50, 13), F32(0x54, 32), F32(0x58, 34), F32(0x5C, 7), F32(0x64, 0.75f),
               F32(0x90, 0.3f), F32(0x98, 0.4f), U8(0xB30, 0), U8(0x1C, 1), F32(0x8D0 + 128, 12), F32(0xC30, 4)});
    PutRecord(0x0043D860, {F32(0, 3), F32(4, 6), F32(8, 1)});
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kOpponent, game::kMachine0);
  }
  static void Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x12345678});
    CallGuest(ctx, game::kPerception);
  }
  static void Standard(StandIns& s, float bearing = 0.5f, u32 hit = 0) {
    s.Add(game::kHeading, StandIns::Script({StandIns::ReturnsFloat(bearing), StandIns::ReturnsFloat(0.25f)}));
    s.Add(game::kDiff, StandIns::Script({StandIns::ReturnsFloat(1), StandIns::ReturnsFloat(2),
                                         StandIns::ReturnsFloat(3), StandIns::ReturnsFloat(4)}));
    s.Add(game::kSegment, StandIns::Returns(hit));
    s.Capture(game::kSegment, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 16)});
    s.Add(game::kNearestModel, StandIns::Returns(0x00650000));
  }
  GuestTable table_;
};

std::vector<u8> Vec(float x, float y, float z, float w) {
  std::vector<u8> b;
  for (float f : {x, y, z, w}) {
    for (int j = 0; j < 4; ++j) b.push_back(static_cast<u8>(Bits(f) >> (8 * j)));
  }
  return b;
}

TEST_F(Perception, MeasuresTheSeenOpponentInOrder) {
  Lay(0, 0);  // delay 0: both cursors wrap from entry 0 to the last entry
  StandIns s;
  Standard(s);
  Run();
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3020), game::kCpuPilotRecords + 0x3000);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3024), game::kCpuPilotRecords + 0x3000);
  EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 0x3000, 24), [] {
    auto b = Vec(13, 32, 34, 7);
    for (u32 v : {Bits(0.375f), Bits(0.75f)}) {
      for (int j = 0; j < 4; ++j) b.push_back(static_cast<u8>(v >> (8 * j)));
    }
    return b;
  }());
  EXPECT_EQ(Get64(game::kCpuPilotRecords + 0x3018), 0xCDCDCDCDCDCDCDCDull);  // entry bytes +24..+31 not written
  EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 0xE0, 16), Vec(3, 12, 4, 7));
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xD4), 5.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xCC), 13.0f);
  const auto& h = s.Calls(game::kHeading);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].fpr[0], Bits(3));
  EXPECT_EQ(h[0].fpr[1], Bits(4));
  EXPECT_EQ(h[1].fpr[0], Bits(12));
  EXPECT_EQ(h[1].fpr[1], Bits(-5));
  const auto& a = s.Calls(game::kDiff);
  ASSERT_EQ(a.size(), 4u);
  const u32 want[4][2] = {{Bits(0.5f), Bits(0.125f)}, {Bits(0.25f), Bits(0.0625f)}, {Bits(-2.5f), Bits(0.75f)},
                          {Bits(-0.25f), Bits(0.375f)}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a[i].fpr[0], want[i][0]) << i;
    EXPECT_EQ(a[i].fpr[1], want[i][1]) << i;
  }
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xF4), 0.5f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xF0), 0.25f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x100), 1.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x104), 2.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x108), 3.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x10C), 4.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xD0), 0.25f);  // 50 / 200
  ASSERT_EQ(s.Calls(game::kSegment).size(), 1u);
  const RecordedCall& seg = s.Calls(game::kSegment)[0];
  EXPECT_EQ(seg.Arg(0), kTestSp - 96);
  EXPECT_EQ(seg.Arg(1), kTestSp - 80);
  EXPECT_EQ(seg.Arg(2), kTestSp - 64);
  EXPECT_EQ(seg.windows[0], Vec(10, 14, 30, 1));  // y less 0.75 of the heights 8 and 4
  EXPECT_EQ(seg.windows[1], Vec(13, 29, 34, 7));
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x280C), 1u);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x2804), 10.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x2808), 8.0f);  // no equipment slots
  ASSERT_EQ(s.Calls(game::kNearestModel).size(), 1u);
  const RecordedCall& near = s.Calls(game::kNearestModel)[0];
  EXPECT_EQ(near.Arg(0), game::kOwn + 0x50);
  EXPECT_EQ(near.Arg(1), kTestSp - 48);
  EXPECT_EQ(near.Arg(2), 1u);
  EXPECT_EQ(near.fpr[0], Bits(300));
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3028), 0x00650000u);
  EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x303A), 8u);  // speed 0.5 under 1.0: standing
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kHeading, game::kHeading, game::kDiff, game::kDiff, game::kDiff,
                                         game::kDiff, game::kSegment, game::kNearestModel}));
}

TEST_F(Perception, DelayedEntryZeroBearingSightReachRememberedAndStanding) {
  // Delay 5: write cursor at entry 0, delayed at 5; after the step 63 and 4, and entry 4 (from
  // the set-up) is the seen opponent.
  Lay(0, 5);
  PutRecord(kRing + 32 * 4, {F32(0, 20), F32(4, 20), F32(8, 30), F32(12, 2), F32(16, 0.5f), F32(20, 1.5f)});
  PutRecord(game::kMachine0, {U8(0xB30, 2), F32(0x90, 0.6f), F32(0x98, 0.8f)});
  constexpr u32 kObject = 0x00510000;
  PutRecord(kObject, {U16(0x1E, 0x42)});
  PutRecord(game::kCpuPilotRecords, {U32(0x3030, kObject), U16(0x3036, 0x41)});
  StandIns s;
  Standard(s, 0.0f, 0x80000000u);
  Run();
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3020), kRing + 32 * 4);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3024), game::kCpuPilotRecords + 0x3000);
  EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 0xE0, 16), Vec(10, 0, 0, 2));
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xD4), 10.0f);
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0xCC), 10.0f);
  EXPECT_EQ(s.Calls(game::kDiff)[2].fpr[0], Bits(6.0f));  // bearing 0: [0x43d864] + 0
  EXPECT_EQ(s.Calls(game::kDiff)[2].fpr[1], Bits(1.5f));  // the seen entry's yaw
  EXPECT_EQ(s.Calls(game::kDiff)[3].fpr[1], Bits(0.5f));  // and pitch
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x280C), 0u);                  // any non-zero hit word blocks
  EXPECT_EQ(GetF32(game::kCpuPilotRecords + 0x2808), 12.0f);
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3030), 0u);  // its identity changed: forgotten
  EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x3036), 0u);
  EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x303A), 0u);  // speed exactly 1.0: not standing
}

TEST_F(Perception, EnergyFractionAndStandingCountCases) {
  struct Case {
    u16 bits;
    i16 free_count, lock;
    i32 energy, capacity;
    u32 want;
  };
  // clang-format off
  const Case cases[] = {
      {4, 5, 0, 50, 200, Bits(0.0f)},  {0, 5, 1, 50, 200, Bits(0.0f)},  {0, 5, 0, 50, 200, Bits(1.0f)},
      {0, -1, 0, 50, 200, Bits(1.0f)}, {0, 0, -3, 50, 200, Bits(0.25f)}, {0, 0, 0, 0, 0, 0x7F7FFFFF},
      {0, 0, 0, -5, 0, 0xFF7FFFFF},
  };
  // clang-format on
  for (const Case& k : cases) {
    Lay(3, 3);
    PutRecord(game::kOwn,
              {U16(0x10, k.bits), U16(0xE8, static_cast<u16>(k.free_count)), U16(0xEA, static_cast<u16>(k.lock)),
               U32(8, static_cast<u32>(k.energy)), U32(0xB40, static_cast<u32>(k.capacity))});
    StandIns s;
    Standard(s);
    Run();
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 0xD0), k.want)
        << k.bits << " " << k.free_count << " " << k.lock << " " << k.energy;
  }
  for (auto [before, after] : {std::pair<u16, u16>{30000, 30000}, {29999, 30000}, {0, 1}}) {
    Lay(3, 3);
    Put16(game::kCpuPilotRecords + 0x303A, before);
    StandIns s;
    Standard(s);
    Run();
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x303A), after) << before;
  }
  // A remembered object that keeps its identity stays remembered.
  Lay(3, 3);
  PutRecord(0x00510000, {U16(0x1E, 0x41)});
  PutRecord(game::kCpuPilotRecords, {U32(0x3030, 0x00510000), U16(0x3036, 0x41)});
  StandIns s;
  Standard(s);
  Run();
  EXPECT_EQ(Get32(game::kCpuPilotRecords + 0x3030), 0x00510000u);
  EXPECT_EQ(Get16(game::kCpuPilotRecords + 0x3036), 0x41u);
}

}  // namespace
}  // namespace zo2zori::testing
