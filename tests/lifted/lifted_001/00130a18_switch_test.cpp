// The computer pilot's tactic and switch slot set-up, the danger tactic's installer, the switch
// routines and the head-on switch rule at their interface. The memset, the switch installer and
// the soft-double routines are the real ones; the table routines, the tactic installer, the
// probe, sinf, cosf and the side-bit test are recording stand-ins. Expected values are the
// game's cases and defaults.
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

// kLateA sits beside kNothing in the switch jump table built below, and SwitchRoutines runs it
// through the same cases as game::kLatePart, so the two entries are held to one behaviour.
constexpr u32 kDangerInstaller = 0x00134208, kNothing = 0x00134588, kLateA = 0x00134590;
constexpr u32 kSoftDouble[] = {0x0029AE80, 0x0029B9F0, 0x0029BB20, 0x0029BBC0, 0x0029BE00, 0x0029BE58, 0x0029BEC0,
                               0x0029C2D0, 0x0029C3E8, 0x0029C660, 0x0029C690, 0x0029C6E8, 0x0029C7F8, 0x0029D258,
                               0x0029D288};
constexpr u32 kInstallerA = 0x00700000, kInstallerB = 0x00700010, kInstallerC = 0x00700020;

// Holds the guest state that the routines reach through global pointers: the current pilot record,
// the driven machine and the opponent. A test fills in just the fields its routine reads. Rows are
// added to the table before Register() is called, so a further real routine belongs in one of the
// lists in SetUp.
class Switches : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a :
         {kDangerInstaller, game::kTacticSetup, game::kInstallSwitch, game::kHeadOn, kNothing, kLateA, game::kWatchPart,
          game::kPartWish, game::kLatePart, game::kFirstLook, game::kSwitchSetup, game::kFill}) {
      AddGameRow(table_, a);
    }
    for (u32 a : kSoftDouble) AddGameRow(table_, a);
    table_.Register();
    // Fills the whole record with 0xCD bytes, so a field that a routine fails to write, or writes
    // without cause, differs from the expected value.
    Poison(game::kCpuPilotRecords, 12368);
    Put32(game::kCurrentRecord, game::kCpuPilotRecords);
    Put32(game::kDriven, game::kOwn);
    Put32(game::kOpponent, game::kMachine0);
  }
  GuestTable table_;
};

// Part kinds 0 and 2 pick their table entry directly. For kinds 3 and 7, and when there is no
// part, the type code decides: code 2 falls back to kind 0 and its installer, while codes 0 and 1
// give kind 3 and no installer. The type code is read through the pointer at +0x770 of the driven
// machine.
TEST_F(Switches, TacticSlotSetUpByPartKindAndTypeCode) {
  PutRecord(0x003C3840, {U32(0, kInstallerA), U32(4, kInstallerB), U32(8, kInstallerC)});
  constexpr u32 kPart = 0x00500000, kThird = 0x00500200;
  Put32(game::kOwn + 0x770, kThird);
  struct Case {
    u32 part;
    u8 kind, type;
    u8 want_kind;
    u32 installer;  // 0: none
  };
  // clang-format off
  const Case cases[] = {
      {kPart, 0, 0, 0, kInstallerA}, {kPart, 2, 0, 2, kInstallerC}, {kPart, 3, 2, 0, kInstallerA},
      {0, 0, 2, 0, kInstallerA},     {0, 0, 1, 3, 0},               {kPart, 7, 0, 3, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    // Poisoned again for each case, because the case before left the slot cleared and a missing
    // clear would then go unseen.
    Poison(game::kCpuPilotRecords + 9776, 144);
    Put8(kPart + 128, k.kind);
    Put8(kThird + 136, k.type);
    StandIns s;
    for (u32 a : {kInstallerA, kInstallerB, kInstallerC}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kCpuPilotRecords, k.part, game::kPilotParamBlocks});
    const GuestResult r = CallGuest(ctx, game::kTacticSetup, Returns::kWordPair);
    // All 144 bytes are compared: the set-up has to clear the entire slot and then store the kind
    // in byte 0, with kind 3 as well.
    std::vector<u8> want(144, 0);
    want[0] = k.want_kind;
    EXPECT_EQ(GetBytes(game::kCpuPilotRecords + 9776, 144), want) << int{k.kind} << " " << int{k.type};
    if (k.installer == 0) {
      EXPECT_TRUE(s.Order().empty());
      // With no installer to run, the return pair itself carries the outcome: 3 in v0 and the type
      // code in v1.
      EXPECT_EQ(r.v0, 3u);
      EXPECT_EQ(r.v1, k.type);
    } else {
      ASSERT_EQ(s.Order(), std::vector<u32>{k.installer});
      const RecordedCall& call = s.Calls(k.installer)[0];
      // The installer receives the slot, the tuning block 7232 bytes into the parameter blocks,
      // and the work block, which lies inside the slot at +64 (9840 - 9776).
      EXPECT_EQ(call.Arg(0), game::kCpuPilotRecords + 9776);
      EXPECT_EQ(call.Arg(1), game::kPilotParamBlocks + 7232);
      EXPECT_EQ(call.Arg(2), game::kCpuPilotRecords + 9840);
    }
  }
}

TEST_F(Switches, SwitchSlotSetUpAndInstall) {
  constexpr u32 kPart = 0x00500000;
  // Five entries serve kinds 0 to 4. Kind 5 lies past the end and must give a routine of 0, as
  // must a missing part.
  PutJumpTable(0x003C3850, {0x00134588, 0x00134590, game::kFirstLook, game::kHeadOn, game::kWatchPart});
  for (auto [part, kind, want] : {std::tuple<u32, u8, u32>{kPart, 2, 0x00134738}, {kPart, 4, 0x001345E0},
                                  {kPart, 5, 0}, {0, 0, 0}}) {
    // Stale phase, count and routine values go in first. Without them, a set-up that left the old
    // routine in place for kind 5 or a null part could not be told from one that clears it.
    PutRecord(game::kCpuPilotRecords + 9920, {U16(0, 3), U32(4, 99), U32(8, 0x12345678)});
    Put8(kPart + 128, kind);
    Call(game::kSwitchSetup, {game::kCpuPilotRecords, part});
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 9928), want) << int{kind};
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 9920), 0u);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 9924), 0u);
    EXPECT_EQ(Get16(game::kCpuPilotRecords + 9922), 0u);
    // The slot ends at 9932; the poison still there shows that the set-up writes no further than
    // its 12 bytes.
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 9932), 0xCDCDCDCDu);
  }
}

// The defaults 40, 20 and 30 replace the tuning bytes just when bytes 32 and 33 are both 0, and
// then byte 34 is replaced too, whatever it held (9 becomes 30). One zero beside a non-zero byte
// is a real setting and stays.
TEST_F(Switches, DangerInstallerDefaultsAndWorkBlock) {
  constexpr u32 kTuning = game::kPilotParamBlocks + 7232, kWork = game::kCpuPilotRecords + 9840;
  struct Case {
    u8 b32, b33, b34;
    u8 after32, after33, after34;
    // Truncation leaves these one unit below the nearest float: 40 / 100 gives 0x3ECCCCCC where
    // rounding to nearest gives 0x3ECCCCCD. 50 / 100 is exact.
    u32 w4, w8;  // n / 100 under truncation (model)
    u32 w12;
  };
  const Case cases[] = {
      {0, 0, 9, 40, 20, 30, 0x3ECCCCCC, 0x3E4CCCCC, 30},
      {0, 7, 9, 0, 7, 9, 0, 0x3D8F5C28, 9},
      {50, 0, 1, 50, 0, 1, 0x3F000000, 0, 1},
  };
  for (const Case& k : cases) {
    PutRecord(kTuning, {U8(32, k.b32), U8(33, k.b33), U8(34, k.b34)});
    Poison(kWork, 16);
    StandIns s;
    s.Add(game::kInstallTactic);
    // The slot argument is a dummy value. The tactic installer must still be given the current
    // pilot record, which shows that the record comes from the global pointer and not from this
    // argument.
    Call(kDangerInstaller, {0x1111, kTuning, kWork});
    EXPECT_EQ(Get8(kTuning + 32), k.after32);
    EXPECT_EQ(Get8(kTuning + 33), k.after33);
    EXPECT_EQ(Get8(kTuning + 34), k.after34);
    EXPECT_EQ(Get32(kWork), 0u);
    EXPECT_EQ(Get32(kWork + 4), k.w4);
    EXPECT_EQ(Get32(kWork + 8), k.w8);
    EXPECT_EQ(Get32(kWork + 12), k.w12);
    ASSERT_EQ(s.Calls(game::kInstallTactic).size(), 1u);
    EXPECT_EQ(s.Calls(game::kInstallTactic)[0].Arg(0), game::kCpuPilotRecords);
    EXPECT_EQ(s.Calls(game::kInstallTactic)[0].Arg(1), 0x00133E70u);
    // The return address is our own caller's, so the installer is entered by a jump as the last
    // step and nothing runs after it.
    EXPECT_EQ(s.Calls(game::kInstallTactic)[0].Ra(), kReturnSentinel);
  }
}

TEST_F(Switches, SwitchRoutines) {
  constexpr u32 kSlot = game::kCpuPilotRecords + 9920, kState = game::kOwn + 0x1860;
  // The late switch: waits to count 61, presses only when the part is off, then idles.
  for (u32 fn : {kLateA, game::kLatePart}) {
    // The phase moves to 1 at count 61 even when the part is already on and nothing is pressed, so
    // the decision is taken once; count 500 in phase 1 has no effect.
    for (auto [phase, count, part, press, phase_after] :
         {std::tuple<u16, i32, u8, bool, u16>{0, 60, 0, false, 0}, {0, 61, 0, true, 1}, {0, 61, 1, false, 1},
          {1, 500, 0, false, 1}}) {
      // Bit 0x10 is set beforehand to show that the press adds bit 0x2 to the word and keeps what
      // other rules put there.
      PutRecord(game::kCpuPilotRecords, {U32(12, 0x10)});
      PutRecord(kSlot, {U16(0, phase), U32(4, static_cast<u32>(count))});
      Put8(kState, part);
      Call(fn, {kSlot, kState});
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), press ? 0x12u : 0x10u) << std::hex << fn << " " << count;
      EXPECT_EQ(Get16(kSlot), phase_after);
    }
  }
  // The first look installs the watcher or the late switch.
  for (auto [n, item, want] :
       {std::tuple<u8, u32, u32>{2, 71, game::kWatchPart}, {2, 70, game::kLatePart}, {0, 71, game::kLatePart}}) {
    // Entries are 128 bytes apart from +0x8B0, and the item under test is the second. With a count
    // of 0 the 71 lying there must be ignored, so the late switch is chosen.
    PutRecord(game::kMachine0, {U8(0xB30, n), U32(0x8B0, 5), U32(0x8B0 + 128, item)});
    PutRecord(kSlot, {U16(0, 4), U32(4, 9), U32(8, game::kFirstLook)});
    Call(game::kFirstLook, {0, 0});
    EXPECT_EQ(Get32(kSlot + 8), want) << int{n} << " " << item;
    // The count restarts with the new routine; a leftover count would shorten the late switch's
    // wait for 61.
    EXPECT_EQ(Get32(kSlot + 4), 0u);
  }
  // The wish, and the watcher pressing while the part disagrees with it.
  struct Wish {
    // The fields describe two entries of the opponent's list (item, type at +4, remaining count at
    // +24), our stock and the selected index. Stock is weighed against twice the first entry's
    // count: 2 x 5 = 10, so 10 passes and 9 does not.
    u8 n;
    u32 item0;
    u16 count0;
    u8 type1;
    u16 count1;
    u16 stock;
    u8 selected;
    i32 want;
  };
  // clang-format off
  const Wish wishes[] = {
      {0, 0, 0, 0, 0, 0, 0, 1},      {2, 71, 5, 0, 3, 0, 1, 1},   // only item 71
      {2, 71, 0, 1, 3, 0, 1, 1},     // item 71 with no remaining count
      {2, 71, 5, 1, 3, 10, 1, 1},    // stock exactly twice: on
      {2, 71, 5, 1, 3, 9, 1, 0},     // one less, selected not 71: off
      {2, 71, 5, 1, 3, 9, 0, 1},     // selected item 71: on
  };
  // clang-format on
  for (const Wish& k : wishes) {
    PutRecord(game::kMachine0, {U8(0xB30, k.n), U8(0x1C, k.selected), U32(0x8B0, k.item0), U16(0x8B0 + 24, k.count0),
                     U32(0x8B0 + 128, 3), U8(0x8B0 + 132, k.type1), U16(0x8B0 + 152, k.count1)});
    Put16(game::kOwn + 0xAC8, k.stock);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kPartWish, Returns::kWordPair).Word(), k.want) << int{k.n} << " " << k.stock;
    for (u8 part : {u8{0}, u8{1}}) {
      PutRecord(game::kCpuPilotRecords, {U32(12, 0)});
      Put8(kState, part);
      // The watcher runs with the real wish routine on the same records, so a changed wish rule
      // shows up here as well as in the direct call above.
      Call(game::kWatchPart, {kSlot, kState});
      EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), (k.want != 0) != (part != 0) ? 2u : 0u)
          << int{part} << " " << k.stock;
    }
  }
  PutRecord(game::kCpuPilotRecords, {U32(12, 0)});
  // The button word is cleared before the snapshot is taken; an empty description then means that
  // no byte of the record changed.
  MemorySnapshot snap({{game::kCpuPilotRecords, 12368}});
  Call(kNothing, {kSlot, kState});
  EXPECT_EQ(snap.Describe(), "");
}

// The conditions act as gates in order: opponent state, both angles within the tolerance,
// clearance above 50, then no side bits. The probes column marks the cases that get as far as the
// clearance probe, so a costly probe is not made once an earlier gate has failed.
TEST_F(Switches, HeadOnRule) {
  Put64(0x004339F8, 0x3FD0000000000000ull);  // tolerance 0.25
  PutF32(0x0043D89C, 0.125f);
  Put32(game::kStageData, 0x00520000);
  PutRecord(game::kOwn, {F32(0x50, 10), F32(0x54, 20), F32(0x58, 30), F32(0x64, 0.5f)});
  struct Case {
    u16 state;
    float bearing, yaw_off, clearance;
    u32 sides;
    bool probes, press;
  };
  // clang-format off
  const Case cases[] = {
      {12, 0, 0, 100, 0, false, false},       {11, 0.1f, -0.1f, 100, 0, true, true},
      {13, -0.2f, 0.2f, 100, 0, true, true},  {13, 0.25f, 0, 100, 0, false, false},  // equal: not within
      {13, 0, -0.25f, 100, 0, false, false},  {13, 0, 0, 50, 0, true, false},         // clearance 50: not above
      {13, 0, 0, 51, 1, true, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    PutRecord(game::kMachine0, {U16(0x0C, k.state)});
    PutRecord(game::kCpuPilotRecords, {U32(12, 0x10), F32(0x100, k.bearing), F32(0x108, k.yaw_off)});
    StandIns s;
    s.Add(game::kRelativeProbe, StandIns::ReturnsFloat(k.clearance));
    // Sine and cosine return fixed values unrelated to the angle, which keeps the expected point
    // exact. The angle they are asked for is checked separately against the machine's heading of
    // 0.5.
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
    s.Add(game::kSides, StandIns::Returns(k.sides));
    s.Capture(game::kSides, {StandIns::AtRegister(lifted::kA0, 16)});
    Call(game::kHeadOn);
    EXPECT_EQ(Get32(game::kCpuPilotRecords + 12), k.press ? 0x12u : 0x10u)
        << k.state << " " << k.bearing << " " << k.yaw_off;
    ASSERT_EQ(s.Calls(game::kRelativeProbe).size(), k.probes ? 1u : 0u) << k.state << " " << k.bearing;
    if (k.probes) {
      EXPECT_EQ(s.Calls(game::kRelativeProbe)[0].fpr[0], Bits(0.125f));
    }
    if (!s.Calls(game::kSides).empty()) {
      const RecordedCall& call = s.Calls(game::kSides)[0];
      EXPECT_EQ(call.Arg(1), 0x00520000u + 368);
      EXPECT_EQ(call.fpr[0], Bits(-50));
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.5f));
      std::vector<u8> point;
      for (float f : {35.0f, 20.0f, 17.5f, 1.0f}) {
        for (int j = 0; j < 4; ++j) point.push_back(static_cast<u8>(Bits(f) >> (8 * j)));
      }
      EXPECT_EQ(call.windows[0], point);  // 10 + 50 x 0.5, 20, 30 + 50 x -0.25, 1
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
