// Tests of the frame-sync capture, the outgoing record and the frame record check display
// (generated/guest/lifted_019/00270df0.cpp): the history shift with its loop charges, entry 0
// from both machines, the stamp and machine index of the outgoing record, and the display's
// groups with their comparison under the EE's equality, the prints' values and order, the loop
// charges of the print blocks and the last print as the tail call.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kCapture = 0x00270DF0, kOutgoingRoutine = 0x00270FD8, kDisplay = 0x00271060;

u32 Machine(u32 p) { return game::kMachine0 + 14560 * p; }
u32 Entry(u32 p, u32 j) { return game::kHistory + 720 * p + 36 * j; }

void PutMachineWords(u32 p, u32 base) {
  for (u32 i = 0; i < 8; ++i) Put32(Machine(p) + 80 + 4 * i, base + i);
}

TEST(FrameSyncCapture, ShiftsTheHistoryAndTakesBothMachines) {
  GuestTable table;
  AddGameRow(table, kCapture);
  table.Register();
  Put32(game::kHistoryFrameCounter, 0xFFFFFFFF);
  Put32(game::kCurrentPlayer, 1);
  PutMachineWords(0, 0xA0);
  PutMachineWords(1, 0xB0);
  // Entry 0 of each machine holds a +0 word and a stamp of its own; entry 19 an old record.
  Put32(Entry(0, 0), 0x00070005);
  Put32(Entry(1, 0), 0x00090006);
  Put32(Entry(0, 19) + 20, 0x1919);
  Poison(0x0042B730, 64);
  MemorySnapshot snap({{game::kHistory, 0x5A0 + 64}, {game::kHistoryFrameCounter, 4}});
  Context ctx = NewGuestContext();
  LoopHeads hook(ctx);
  CallGuest(ctx, kCapture);
  EXPECT_EQ(hook.Heads(), std::vector<u32>(19, kCapture));
  EXPECT_EQ(Get32(game::kHistoryFrameCounter), 0u);
  for (u32 p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(Get32(Entry(p, 0)), p == 0 ? 0x00070005u : 0x00090006u);  // kept, and moved to entry 1
    EXPECT_EQ(Get32(Entry(p, 1)), Get32(Entry(p, 0)));
    for (u32 i = 0; i < 8; ++i) {
      EXPECT_EQ(Get32(Entry(p, 0) + 4 + 4 * i), (p == 0 ? 0xA0u : 0xB0u) + i);
      EXPECT_EQ(Get32(Entry(p, 1) + 4 + 4 * i), 0u);
    }
  }
  EXPECT_EQ(snap.ChangesOutside({{game::kHistoryFrameCounter, 4},
                                 {Entry(0, 0) + 4, 32},
                                 {Entry(0, 1), 4},
                                 {Entry(1, 0) + 4, 32},
                                 {Entry(1, 1), 4},
                                 {Entry(0, 19) + 20, 4}}),
            "");
  EXPECT_EQ(Get32(Entry(0, 19) + 20), 0u);  // entry 18 (zero) moved over the old entry 19
  // A second capture moves entry 0 to entry 1 and entry 18 to 19.
  Put32(Entry(0, 18) + 8, 0x1818);
  CallGuest(ctx, kCapture);
  EXPECT_EQ(Get32(Entry(0, 19) + 8), 0x1818u);
  EXPECT_EQ(Get32(Entry(1, 1) + 4), 0xB0u);
  EXPECT_EQ(Get32(game::kHistoryFrameCounter), 1u);
}

TEST(FrameSyncOutgoing, StampIndexAndTheLocalMachinesWords) {
  GuestTable table;
  AddGameRow(table, kOutgoingRoutine);
  table.Register();
  for (u32 m : {0u, 1u}) {
    SCOPED_TRACE(m);
    StandIns stand_ins;
    stand_ins.Add(game::kSide, StandIns::Returns(m));
    Put32(game::kHistoryFrameCounter, 0x0001FFFF);
    Put32(game::kCurrentPlayer, 7);
    PutMachineWords(0, 0xA0);
    PutMachineWords(1, 0xB0);
    Put16(game::kOutgoing, 0x1234);
    MemorySnapshot snap({{game::kOutgoing, 36}, {game::kCurrentPlayer, 4}, {game::kHistoryFrameCounter, 4}});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, kOutgoingRoutine, Returns::kWordPair);
    EXPECT_TRUE(CallsAre(stand_ins, {game::kSide}));
    EXPECT_EQ(r.v0, m);
    EXPECT_EQ(r.v1, Machine(m));
    EXPECT_EQ(Get32(game::kCurrentPlayer), m);
    EXPECT_EQ(Get16(game::kOutgoing), 0x1234);
    EXPECT_EQ(Get16(game::kOutgoing + 2), 0xFFFF);
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(Get32(game::kOutgoing + 4 + 4 * i), (m == 0 ? 0xA0u : 0xB0u) + i);
    EXPECT_EQ(snap.ChangesOutside({{game::kOutgoing + 2, 34}, {game::kCurrentPlayer, 4}}), "");
  }
}

// The display's fixture: local machine m, counter 105, the pair records stamped 103 (age 2);
// every float of the pair and of the age-2 history entries equal (field / 4 - 1, machine 1
// adds 100), the +0 words 0x11 + p (pair) and 0x21 + p (history); the conversion hands back
// 0xD0000000_00000000 | the float's bits, so each double names its float.
float Value(u32 p, u32 field) { return static_cast<float>(field / 4) - 1.0f + 100.0f * p; }
void PutDisplay(u32 m) {
  Put32(game::kCurrentPlayer, m);
  Put32(game::kHistoryFrameCounter, 105);
  for (u32 p = 0; p < 2; ++p) {
    const u32 pair = game::kPairRecords + 36 * p, hist = Entry(p, 2);
    Put16(pair, static_cast<u16>(0x11 + p));
    Put16(pair + 2, 103);
    Put16(hist, static_cast<u16>(0x21 + p));
    Put16(hist + 2, 0xFF00);
    for (u32 f = 4; f <= 32; f += 4) {
      PutF32(pair + f, Value(p, f));
      PutF32(hist + f, Value(p, f));
    }
  }
  PutString(0x0043A140, "fmt");
}
u64 Double(u32 record, u32 field) { return 0xD000000000000000ull | Get32(record + field); }

TEST(FrameCheckDisplay, PrintsEveryGroupThatDiffers) {
  GuestTable table;
  AddGameRow(table, kDisplay);
  table.Register();
  struct Diff {
    u32 p_is_local;  // 1: the local machine's record, 0: the other one's
    u32 field;
    u32 bits;  // written into the pair record
  };
  struct Case {
    const char* name;
    u32 m;
    std::vector<Diff> diffs;
    std::vector<u32> formats;  // the prints in order
    std::vector<u32> heads;
  } cases[] = {
      // clang-format off
      {"all equal", 0, {}, {}, {}},
      {"other machine's +16 alone", 0, {{0, 16, 0x40400001}}, {0x0043A140, 0x0043A178}, {0x00271144}},
      {"other machine's +4 alone", 1, {{0, 4, 0x3F800000}}, {0x0043A140, 0x0043A178}, {}},
      {"groups A and C", 0, {{0, 8, 0}, {1, 4, 0x42000000}}, {0x0043A140, 0x0043A178, 0x0043A200, 0x0043A178},
       {0x00271144}},
      {"group B at +28", 1, {{0, 28, 0}}, {0x0043A1B0, 0x0043A1D8}, {0x0027139C}},
      {"group D at +20", 0, {{1, 20, 0x3F000000}}, {0x0043A238, 0x0043A1D8}, {}},
      {"group D at +32", 1, {{1, 32, 0}}, {0x0043A238, 0x0043A1D8}, {0x002717C4}},
      {"only +0 and the stamp of the history", 0, {}, {}, {}},
      // The local machine's +4 is 0.0 in the history: -0.0 and a denormal compare equal to it.
      {"-0.0 against +0.0", 0, {{1, 4, 0x80000000}}, {}, {}},
      {"a denormal against +0.0", 0, {{1, 4, 0x00000001}}, {}, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kToDouble, [](Context& c) { c.gpr[lifted::kV0] = 0xD000000000000000ull | c.fpr[12]; });
    stand_ins.Add(game::kDebugPrint276FD8);
    stand_ins.Capture(game::kDebugPrint276FD8, {StandIns::AtRegister(lifted::kSp, 4)});
    PutDisplay(k.m);
    for (const Diff& d : k.diffs) Put32(game::kPairRecords + 36 * (d.p_is_local ? k.m : 1 - k.m) + d.field, d.bits);
    if (std::string(k.name) == "only +0 and the stamp of the history") {
      Put16(Entry(0, 2), 0x7777);
      Put16(Entry(1, 2) + 2, 0x1234);
    }
    MemorySnapshot snap({{0x0042B100, 0x700}, {game::kCurrentPlayer, 4}, {game::kHistoryFrameCounter, 4}});
    Context ctx = NewGuestContext();
    LoopHeads hook(ctx);
    CallGuest(ctx, kDisplay);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_EQ(hook.Heads(), k.heads);
    const auto& prints = stand_ins.Calls(game::kDebugPrint276FD8);
    ASSERT_EQ(prints.size(), k.formats.size());
    EXPECT_EQ(stand_ins.Calls(game::kToDouble).size(), 4 * k.formats.size());
    for (size_t i = 0; i < prints.size(); ++i) EXPECT_EQ(prints[i].Arg(0), k.formats[i]) << i;
    if (!prints.empty()) {
      // The last print of group D is the tail call, the others return into the routine.
      const bool tail = k.formats.back() == 0x0043A1D8 && k.formats[k.formats.size() - 2] == 0x0043A238;
      EXPECT_EQ(prints.back().Ra() == kReturnSentinel, tail);
      if (tail) {
        EXPECT_EQ(prints.back().Sp(), kTestSp);
      }
    }
  }
}

// The values of prints A1, A2 (other machine) and C1, C2 (local), m = 1: the floats as doubles
// in a1-t0, the +0 words, the frame counter and the stamps, the eighth value at sp+0, and the
// conversions' return addresses.
TEST(FrameCheckDisplay, PrintValuesAndReturnAddresses) {
  GuestTable table;
  AddGameRow(table, kDisplay);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kToDouble, [](Context& c) { c.gpr[lifted::kV0] = 0xD000000000000000ull | c.fpr[12]; });
  stand_ins.Add(game::kDebugPrint276FD8);
  stand_ins.Capture(game::kDebugPrint276FD8, {StandIns::AtRegister(lifted::kSp, 4)});
  const u32 m = 1, o = 0;
  PutDisplay(m);
  Put16(game::kPairRecords + 36 * o + 2, 0x8001);  // the other machine's stamp, negative as s16
  Put32(game::kPairRecords + 36 * o + 12, 0x41F00000);
  Put32(game::kPairRecords + 36 * m + 16, 0x41F00000);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kDisplay);
  const auto& prints = stand_ins.Calls(game::kDebugPrint276FD8);
  ASSERT_EQ(prints.size(), 4u);
  const u32 po = game::kPairRecords + 36 * o, pm = game::kPairRecords + 36 * m, ho = Entry(o, 2), hm = Entry(m, 2);
  struct Expect {
    u32 record, ra;
    u64 t1, t2, t3;
    u32 eighth;
    bool has_eighth;
  } expect[] = {
      {ho, 0x00271228, 0x21, 0x22, 105, 0, false},
      {po, 0x002712F8, 0x11, 0x12, 0xFFFFFFFFFFFF8001ull, 103, true},
      {hm, 0x00271664, 0x22, 0x21, 105, 0, false},
      {pm, 0x00271728, 0x12, 0x11, 103, 0xFFFF8001u, true},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const RecordedCall& p = prints[i];
    EXPECT_EQ(p.Ra(), expect[i].ra);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(p.Arg(1 + a), Double(expect[i].record, 4 + 4 * a));
    EXPECT_EQ(p.Arg(5), expect[i].t1);
    EXPECT_EQ(p.Arg(6), expect[i].t2);
    EXPECT_EQ(p.Arg(7), expect[i].t3);
    if (expect[i].has_eighth) {
      EXPECT_EQ(p.Word(0), expect[i].eighth);
    }
  }
  const u32 ras[] = {0x00271180, 0x002711A0, 0x002711C0, 0x002711E0, 0x0027124C, 0x0027126C, 0x0027128C, 0x002712AC,
                     0x002715C4, 0x002715E0, 0x002715FC, 0x00271618, 0x00271680, 0x00271698, 0x002716B0, 0x002716C8};
  const auto& conversions = stand_ins.Calls(game::kToDouble);
  ASSERT_EQ(conversions.size(), 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(conversions[i].Ra(), ras[i]) << i;
}

// Groups B and D (m = 0): the floats +20..+32 and the conversions' return addresses.
TEST(FrameCheckDisplay, SecondHalfPrints) {
  GuestTable table;
  AddGameRow(table, kDisplay);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kToDouble, [](Context& c) { c.gpr[lifted::kV0] = 0xD000000000000000ull | c.fpr[12]; });
  stand_ins.Add(game::kDebugPrint276FD8);
  PutDisplay(0);
  Put32(game::kPairRecords + 36 * 1 + 24, 0);
  Put32(game::kPairRecords + 36 * 0 + 32, 0);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kDisplay);
  const auto& prints = stand_ins.Calls(game::kDebugPrint276FD8);
  ASSERT_EQ(prints.size(), 4u);
  const u32 records[] = {Entry(1, 2), game::kPairRecords + 36, Entry(0, 2), game::kPairRecords};
  const u32 print_ras[] = {0x0027144C, 0x002714F8, 0x00271864, kReturnSentinel};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(prints[i].Ra(), print_ras[i]);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(prints[i].Arg(1 + a), Double(records[i], 20 + 4 * a));
  }
  const u32 ras[] = {0x002713D0, 0x002713F0, 0x00271410, 0x00271430, 0x00271474, 0x00271498, 0x002714BC, 0x002714E0,
                     0x002717F8, 0x00271814, 0x00271830, 0x0027184C, 0x0027188C, 0x002718A8, 0x002718C4, 0x002718E0};
  const auto& conversions = stand_ins.Calls(game::kToDouble);
  ASSERT_EQ(conversions.size(), 16u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(conversions[i].Ra(), ras[i]) << i;
}

// The age outside the history: a stamp ahead of the counter compares nothing; past 32767 the age
// is the 16-bit difference of the counter and the stamp.
TEST(FrameCheckDisplay, AgeOutsideTheHistory) {
  GuestTable table;
  AddGameRow(table, kDisplay);
  table.Register();
  struct Case {
    const char* name;
    u32 counter;
    u16 stamp;
    size_t prints;
  } cases[] = {
      {"stamp ahead", 105, 110, 0},
      {"age 20", 123, 103, 0},
      {"counter past 32767", 0x00010005, 3, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns stand_ins;
    stand_ins.Add(game::kToDouble);
    stand_ins.Add(game::kDebugPrint276FD8);
    PutDisplay(0);
    Put32(game::kHistoryFrameCounter, k.counter);
    Put16(game::kPairRecords + 2, k.stamp);
    Put32(game::kPairRecords + 36 + 4, 0x3F800000);  // the other machine's +4 differs from its age-2 entry
    Context ctx = NewGuestContext();
    CallGuest(ctx, kDisplay);
    EXPECT_EQ(stand_ins.Calls(game::kDebugPrint276FD8).size(), k.prints);
  }
}

}  // namespace
