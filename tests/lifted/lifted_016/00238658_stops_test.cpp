// The cases whose behaviour in the grid tools' code is not known stop the run naming the routine:
// an option label that cannot be made, a shape or corner-picking frame without an overlay cell, a
// flood fill whose selected-value word differs from the value under the cursor only above its low
// byte, and a region copy or paste outside the grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00238658_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using namespace grid_tools;

TEST(GridToolStops, OpenCasesStopNamingTheRoutine) {
  struct Case {
    const char* what;
    u32 routine;
    std::function<void(StandIns&)> put;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a label not made", game::kShapeChoice,
       [](StandIns& s) {
         s.Add(game::kLabel, StandIns::Script({StandIns::Returns(0x01119100), StandIns::Returns(0)}));
         PutRecord(kCell, {U32(4, game::kShapeChoice), U16(32, 8), U32(60, 0x01119000)});
       }},
      {"a choice taken without a panel", game::kShapeChoice,
       [](StandIns&) {
         PutRecord(kCell,
                   {U32(4, game::kShapeChoice), U8(36, 1), U32(64, 0x01119100), U32(68, 0x01119200), U32(72, 0)});
         Put8(game::kPadCross, 1);
       }},
      {"a shape frame without an overlay", game::kShapeDraw,
       [](StandIns&) { PutRecord(kCell, {U32(4, game::kShapeDraw), U8(36, 1), U32(52, kView), U32(56, 0)}); }},
      {"a selected value that differs above its low byte", game::kFlood,
       [](StandIns&) {
         PutRecord(kCell, {U32(4, game::kFlood), U8(36, 1), U32(24, kCounter), U32(52, kView), U32(56, kValue)});
         Put32(kValue, 0x105);
         Put8(Cell(0, 0), 5);
         Put8(game::kPadCross, 1);
       }},
      {"a copy corner outside the grid", game::kCopyRegion,
       [](StandIns&) {
         PutRecord(kCell, {U32(4, game::kRegionCopy), U8(36, 1), U16(34, 1), U32(52, kView), U16(64, 200), U16(66, 3)});
         Put8(game::kPadCross, 1);
       }},
      {"a paste left of the grid", game::kPaste,
       [](StandIns&) {
         PutRecord(kCell, {U32(4, game::kRegionCopy), U8(36, 1), U16(34, 2), U32(52, kView), U16(68, 2), U16(70, 2),
                           U32(24, kCounter)});
         MoveCursor(0xFFFFFFFF, 3);
         Put8(game::kPadCross, 1);
       }},
      {"corner picking without an overlay", game::kCorners,
       [](StandIns&) { PutRecord(kCell, {U32(4, game::kCorners), U8(36, 1), U32(80, kView), U32(84, 0)}); }},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kShapeChoice, game::kShapeDraw, game::kFlood, game::kRegionCopy, game::kCopyRegion, game::kPaste,
               game::kCorners});
    StandIns s;
    PutWorkArea();
    Poison(kCell, 256, 0);
    Poison(0x01119000, 0x400, 0);
    AddGridServices(s);
    for (u32 a : {game::kSound, game::kItemSlots, game::kLabelText, game::kBackUp, game::kLabelAppear, game::kPopUp,
                  game::kClearBits, game::kDottedRect})
      s.Add(a);
    k.put(s);
    try {
      RunFrame(kCell);
      ADD_FAILURE() << "no stop";
    } catch (const zo2zori::Unimplemented& e) {
      char name[16];
      std::snprintf(name, sizeof name, "0x%08X", k.routine);
      EXPECT_NE(e.text.find(name), std::string::npos) << e.text;
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
