// The cases whose behaviour is not known in the widgets' and the set-up's constructors
// (generated/guest/lifted_015/002276c8.cpp): a pool or heap that cannot give a cell or record
// the code goes on to use stops the run with a text naming the routine, and nothing is written
// through the missing cell (guest memory below 0x800 stays as it was).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

struct Stop {
  const char* name;
  u32 routine;
  std::function<void(StandIns&)> lay;
  std::function<void()> call;
};

TEST(WidgetStops, AMissingCellOrRecordStopsTheRunNamingTheRoutine) {
  // clang-format off
  const Stop stops[] = {
      {"set-up without a screen slot", 0x00227860,
       [](StandIns& s) {
         Put32(game::kBLayouts, 0);
         s.Add(game::kScreenSlot, StandIns::Returns(static_cast<u64>(-1)));
         s.Add(game::kAllocate, StandIns::Returns(0x01100000));
       },
       [] { Call(0x00227860); }},
      {"set-up without a record", 0x00227860,
       [](StandIns& s) {
         Put32(game::kBLayouts, 0);
         s.Add(game::kScreenSlot, StandIns::Returns(2));
         s.Add(game::kAllocate, StandIns::Returns(0));
       },
       [] { Call(0x00227860); }},
      {"cursor without its cell", 0x00227FC8, [](StandIns&) { FillPool(0); },
       [] { Call(game::kMakeCursor, {0, 1, 1}); }},
      {"cursor without its glow", 0x00227FC8,
       [](StandIns&) {
         FillPool(5);
         Put8(CellOf(5, 100) + 1, 0);
       },
       [] { Call(game::kMakeCursor, {0, 1, 1}); }},
      {"gauge bar without its child", 0x00228358,
       [](StandIns&) {
         FillPool(0);
         Put8(CellOf(0, 600) + 1, 0);
         PutVec(0x01100000, {0.0f, 0.0f, 10.0f, 10.0f});
       },
       [] { Call(game::kMakeGauge, {0x01100000, 255, 1, 0, 3}); }},
      {"tile without its box", 0x002289E0, [](StandIns&) { FillPool(1); }, [] { Call(game::kGridItem, {0, 0}); }},
      {"picture widget without its frame", 0x00229018,
       [](StandIns& s) {
         FillPool(0);
         s.Add(game::kHeapAlloc, StandIns::Returns(0x01200000));
         s.Add(game::kReadFile);
       },
       [] { Call(game::kPictureWidget); }},
      {"option box without its label", 0x00229420,
       [](StandIns&) {
         FillPool(0);
         Put8(CellOf(0, 3) + 1, 0);
         Put8(CellOf(0, 4) + 1, 0);
         PutVec(0x01100000, {0.0f, 0.0f, 10.0f, 10.0f});
       },
       [] { Call(game::kLabel, {0, 0x01100000, 1, 8, 5, 0x00426188, 0, 0}); }},
      {"colour panel without its frame", 0x00229798, [](StandIns&) { FillPool(0); },
       [] { Call(game::kColourEditor, {0x01100000, 0x01100004}); }},
  };
  // clang-format on
  for (const Stop& k : stops) {
    SCOPED_TRACE(k.name);
    Chain chain;
    StandIns s;
    LayArena();
    k.lay(s);
    const MemorySnapshot low({{0, 0x800}});
    char address[16];
    std::snprintf(address, sizeof address, "0x%08X", k.routine);
    try {
      k.call();
      ADD_FAILURE() << "no stop";
    } catch (const zo2zori::Unimplemented& e) {
      EXPECT_NE(e.text.find(address), std::string::npos) << e.text;
    }
    EXPECT_EQ(low.Describe(), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
