// A chain test of the first-screen submenu (generated/guest/lifted_017/0025c200.cpp): the real
// driver runs the real list state and card operation state routines from a fixture state table,
// frame by frame, over recording stand-ins for the set-up, the disc read, the record set-ups and
// handlers, the sound, the windows and the memory-card routines: the road of one confirm, from
// the background read through the list's closing to the card operation state's first frames.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;
using lifted::kA0;

constexpr u32 kListRoutines[] = {0x0025C8F0, 0x0025C930, 0x0025CE88, 0x0025CF48, 0x0025D548, 0x0025D760};
constexpr u32 kCardRoutines[] = {0x0025D808, 0x0025D810, 0x0025DB18, 0x0025DBA0, 0x0025E2A8, 0x0025E2F8};
constexpr u32 kLeaves[] = {0x0024A4D0, 0x0024C7C0, 0x0024EBA8, 0x00250148, 0x00268D38, 0x002501A8,
                           0x00264280, 0x00264600, 0x0024B680, 0x0024CF00, 0x00249378, 0x0024F488,
                           0x00262DC8, 0x00250600, 0x00262FE0, 0x00263258, 0x002634D0, 0x0024D2C0,
                           0x0024FDA0, 0x00263B70};
constexpr u32 kW = 0x01000000;

TEST(FirstScreenChain, AConfirmedRowLeadsThroughTheClosingIntoTheCardOperationState) {
  Rows rows({game::kFirstScreenDriver, game::kDrawStep, kListRoutines[0], kListRoutines[1], kListRoutines[2],
             kListRoutines[3], kListRoutines[4], kListRoutines[5], kCardRoutines[0], kCardRoutines[1], kCardRoutines[2],
             kCardRoutines[3], kCardRoutines[4], kCardRoutines[5]});
  StandIns s;
  for (u32 a : kLeaves) s.Add(a);
  for (u32 a :
       {game::kReadFile, game::kSound, game::kWindow, game::kCloseWindows, game::kPanelRun, game::kStartOperation})
    s.Add(a);
  s.Add(game::kSetUp, [](Context&) {
    Put32(game::kWorkWord, kW);
    PutRecord(kW, {U8(0, 0), U8(1, 1), U8(18, 1), U16(912, 0), U16(914, 1)});
    PutBytes(kW + 920, {1, 2, 4, 5});
    Put32(game::kFirstCount, 4);
  });
  s.Add(game::kPoll, [](Context&) { Put32(game::kReadDone, 1999); });
  // A row set up is in state 0; its handler brings it in and then rests it.
  s.Add(game::kElementInit, [](Context& c) { PutRecord(static_cast<u32>(c.gpr[kA0]), {U8(32, 0), U8(33, 0)}); });
  s.Add(game::kAnimate, [](Context& c) {
    const u32 e = static_cast<u32>(c.gpr[kA0]);
    if (Get8(e + 32) == 0) {
      PutRecord(e, {U8(32, 1), U8(33, 0)});
    } else if (Get8(e + 33) < 255) {
      Put8(e + 33, Get8(e + 33) + 1);
    }
  });
  s.Add(game::kCardStep, StandIns::Returns(1));
  Poison(kW, 20000, 0);
  Put32(game::kSetupWord, 0);
  Put32(game::kReadDone, 0);
  Put32(game::kLayoutWord, 0x01380000);
  Put32(game::kLoadBufferWord, 0x01200000);
  Put32(game::kPictureWord, 0x01300000);
  for (u32 w = 0; w < 6; ++w) {
    Put32(game::kStateTable + 24 * 1 + 4 * w, kListRoutines[w]);
    Put32(game::kStateTable + 24 * 2 + 4 * w, kCardRoutines[w]);
  }
  Put32(game::kRepeatTable + 4, 1);
  Put32(game::kRepeatTable + 8, 0);
  // Code 2 reaches the block that stores 2 in W+16.
  PutJumpTable(game::kJumpTable, {game::kListClose25D484, game::kListReturnTwo, game::kListClose25D484,
                                  game::kListReturnFive, game::kListClose25D484, game::kListClose25D484});
  Put32(game::kMenuPadWord, 0);

  auto frame = [](u32 pad) {
    Put32(game::kMenuPadWord, pad);
    Call(game::kFirstScreenDriver);
    Call(game::kDrawStep, {0, 1});
    Call(game::kDrawStep, {1, 1});
  };
  frame(0);  // set-up, state 1 entered, the read issued
  EXPECT_EQ(Get8(kW + 0), 1u);
  EXPECT_EQ(s.Calls(game::kReadFile).size(), 1u);
  frame(0);  // the read has ended: the screen is built and the list routine runs
  EXPECT_EQ(Get8(kW + 2), 1u);
  EXPECT_EQ(s.Calls(game::kElementInit).size(), 5u);
  frame(0);  // the rows enter
  EXPECT_EQ(Get8(kW + 917), 1u);
  frame(0);  // they came to rest in the last call: counted now
  EXPECT_EQ(Get8(kW + 917), 0u);
  EXPECT_EQ(Get8(kW + 916), 1u);
  frame(0x40 | 0x20000000);  // down to row 2 (code 2) and confirm
  EXPECT_EQ(Get8(kW + 17), 2u);
  EXPECT_EQ(Get8(kW + 16), 2u);
  EXPECT_EQ(Get8(kW + 3), 1u);
  EXPECT_EQ(s.Calls(game::kCloseWindows).size(), 1u);
  u32 n = 0;
  while (Get8(kW + 0) == 1 && n < 40) {
    frame(0);
    ++n;
  }
  // Fifteen closing calls return the state; the 16th (W+3 at 16) returns W+16, and the switch
  // happens at the start of the next driver call.
  EXPECT_EQ(n, 16u);
  EXPECT_EQ(Get8(kW + 0), 2u);
  EXPECT_EQ(Get8(kW + 17), 2u) << "the action code survives the switch";
  EXPECT_EQ(Get8(kW + 3), 0u);
  frame(0);  // the card state's step: operation kind 0 started, the next-state routine runs
  ASSERT_EQ(s.Calls(game::kStartOperation).size(), 1u);
  EXPECT_EQ(s.Calls(game::kStartOperation)[0].Arg(0), 0u);
  EXPECT_EQ(Get8(kW + 2), 1u);
  EXPECT_EQ(Get8(kW + 1), 2u) << "the card operation state keeps itself";
  EXPECT_EQ(s.Calls(game::kCardStep).size(), 1u);
}

}  // namespace
