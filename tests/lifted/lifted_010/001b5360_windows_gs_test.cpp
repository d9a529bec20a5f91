// The three menu window draws (generated/guest/lifted_010/001b5360.cpp and the three-slice window of
// lifted_009/001b3380.cpp) through the game layer's wrappers and the devices: each window made by
// its real constructor, opened by its real update frame by frame, then drawn through the
// dispatcher, where the widescreen layer's wrapper runs the draw and records the packet range it
// appended and the window's edges. The real section opening, sprite primitive and section end fill
// the menu display list, which DMA channel 1 sends through VIF1 into the software GS. The slot and
// heap allocators and the block copy are stand-ins that do the routines' work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/widescreen.h"
#include "game/widescreen_menu.h"
#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kChain = 0x00980000, kPackets = 0x00990000, kRecord = 0x00800000, kBlocks = 0x01C00000;
constexpr u32 kD1Chcr = 0x10009000, kD1Tadr = 0x10009030, kD1Qwc = 0x10009020;
constexpr u32 kFill = 0x00102030, kTexel = 0x80808080, kSheetBase = 0x1000;
constexpr u32 kWidth = 640, kHeight = 224;

// The software GS with the menu's frame (640 wide, the menu's offsets), a frame filled with kFill
// and one sheet of grey texels that every texture entry of the list points at.
gs::Gs& MenuGs() {
  ResetRuntime();
  UseGameFunctions();
  InstallDevices();
  kv2::RegisterWidescreenOverrides();
  SetSetting("aspect", "4:3");
  gs::Gs& gs = gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);           // FRAME_1
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);  // XYOFFSET_1
  gs.WriteRegister(0x4E, 0x50);                        // ZBUF_1: no depth writes
  gs.WriteRegister(0x40, u64{kWidth - 1} << 16 | u64{kHeight - 1} << 48);
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) gs.memory.Write(kSheetBase, 4, x, y, 0, kTexel);
  }
  for (u32 y = 0; y < kHeight; ++y) {
    for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  }
  for (u32 e = 0; e < 32; ++e) {
    Put64(game::kTextureList + 16 * e, kSheetBase | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
    Put64(game::kTextureList + 16 * e + 8, 0);
  }
  return gs;
}

// The allocator hands out 432-byte blocks one after the other; the slot allocator answers the slot
// asked for, or the next one when asked for -1.
struct Allocators {
  StandIns s;
  u32 next_block = kBlocks, next_slot = 40;
  Allocators() {
    s.Add(game::kSlotAllocate, [this](Context& c) {
      const i32 asked = static_cast<i32>(c.gpr[lifted::kA0]);
      c.gpr[lifted::kV0] = static_cast<u64>(asked >= 0 ? asked : static_cast<i32>(next_slot++));
    });
    s.Add(game::kAllocate, [this](Context& c) {
      Poison(next_block, 432, 0xAB);
      c.gpr[lifted::kV0] = next_block;
      next_block += 0x200;
    });
    s.Add(game::kCopyBlock, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 73));
    });
  }
};

struct Style {
  const char* name;
  u32 constructor;
  void (*layout)();
};

// A three-slice layout: edges 100, 50, 300, 80, caps 10 and 20, four opening frames, full colour.
void ThreeSliceLayout() {
  Poison(kRecord, 80, 0xAB);
  PutRecord(kRecord, {F32(0x00, 100), F32(0x04, 50), F32(0x08, 300), F32(0x0c, 80), F32(0x10, 10), F32(0x14, 20),
                      F32(0x18, 4), F32(0x1c, 2), F32(0x20, 128), F32(0x24, 128), F32(0x28, 128), F32(0x2c, 128),
                      F32(0x30, 0), F32(0x34, 0), U8(0x38, 3), U32(0x3c, 7), U32(0x40, 5), U32(0x44, 2),
                      U32(0x48, 0xFFFFFFFF), U8(0x4c, 0)});
  PutWords(game::kRegionSets, {0x001B511C, 0x001B516C, 0x001B51BC, 0x001B5250, 0x001B52C4});
}

// A bordered panel: edges 368, 224, 624, 376, caps 16, five opening frames, slot -1, texture 1.
void BorderedLayout() {
  PutVec(kRecord, {368.0f, 224.0f, 624.0f, 376.0f, 16.0f, 16.0f, 5.0f, 50.0f, 2.0f, 99.0f, 119.0f, 64.0f, 1.0f, -1.0f});
  PutRecord(kRecord, {U8(56, 4), U8(57, 0), U8(58, 0), U8(59, 0), U32(60, 0xFFFFFFFF), U32(64, 0xFFFFFFFF),
                      U32(68, 1), U8(76, 2), U8(77, 9)});
}

// An alternative-style window: edges 100, 50, 300, 80, caps 16, full colour, slot -1, style 3.
void AlternativeLayout() {
  PutVec(kRecord, {100.0f, 50.0f, 300.0f, 80.0f, 16.0f, 16.0f, 0.0f, 32.0f, 64.0f, 48.0f, 7.0f, 8.0f, 128.0f, 128.0f,
                   128.0f, 112.0f});
  PutRecord(kRecord, {U32(64, 0x11111111), U32(68, 0x22222222), U32(72, 0xFFFFFFFF), U32(76, 3)});
}

// A sprite's rectangle in GS pixels and rows, and whether a pixel lies within one pixel of it or
// well inside it (the GS's own rounding of the edges is no concern here).
struct Box {
  float x0, y0, x1, y1;
  bool Near(u32 x, u32 y) const { return x + 1 >= x0 && x <= x1 + 1 && y + 1 >= y0 && y <= y1 + 1; }
  bool Inside(u32 x, u32 y) const { return x >= x0 + 1 && x + 2 <= x1 && y >= y0 + 1 && y + 2 <= y1; }
};

TEST(MenuWindowsOnGs, EachStyleDrawsThroughTheWrapperIntoTheGs) {
  for (const Style& style :
       {Style{"three-slice", game::kWindow, ThreeSliceLayout}, Style{"bordered", game::kBorderedWindow, BorderedLayout},
        Style{"alternative", game::kAltWindow, AlternativeLayout}}) {
    SCOPED_TRACE(style.name);
    gs::Gs& gs = MenuGs();
    Allocators allocators;
    for (u32 i = 0; i < 128; ++i) Put32(game::kMenuWindowTable + 4 * i, 0);
    style.layout();
    const i32 id = Call(style.constructor, {kRecord}, Returns::kWord).Word();
    ASSERT_GE(id, 0);
    const u32 window = kBlocks;
    ASSERT_EQ(Get32(window), static_cast<u32>(id)) << "the window's id";
    // Open it: the update the constructor installed, run for 40 frames (well past the opening).
    const u32 update = Get32(game::kUpdateWords + 4 * static_cast<u32>(id));
    const u32 draw = Get32(game::kDrawWords + 4 * static_cast<u32>(id));
    for (int frame = 0; frame < 40; ++frame) Call(update, {static_cast<u64>(id)});
    PutWords(kChain, {0x10000001, 0, 0, 0, 0x01000101, 0, 0, 0});  // STCYCL 1, 1
    Put32(game::kChainPointer, kChain + 32);
    Put32(game::kPacketPointer, kPackets);
    kv2::StartMenuFrame();
    Call(draw, {static_cast<u64>(id)});
    const u32 end = Get32(game::kPacketPointer);
    ASSERT_GT(end, kPackets) << "the draw appended packets";
    ASSERT_EQ(kv2::g_menu_frame.draws.size(), 1u) << "the wrapper recorded the draw";
    const kv2::MenuDrawRecord& record = kv2::g_menu_frame.draws[0];
    EXPECT_EQ(record.begin, kPackets);
    EXPECT_EQ(record.end, end);
    // What the wrapper read: the middle piece as drawn and the caps beyond it.
    const float left = GetF32(window + 0xa0), right = GetF32(window + 0xb0);
    EXPECT_EQ(record.left, static_cast<i32>(std::lround(left * 16)) + (2048 - 320) * 16) << left;
    EXPECT_EQ(record.right, static_cast<i32>(std::lround(right * 16)) + (2048 - 320) * 16) << right;

    // The sprites the packets hold: each 240-byte packet of the primitive is one sprite whose two
    // corners stand in its packed XYZ2 quadwords 11 and 14 (1/16 pixel, with the menu's offsets).
    ASSERT_EQ((end - kPackets - 16) % 240, 0u) << "sprite packets and the section's RET";
    const u32 sprites = (end - kPackets - 16) / 240;
    ASSERT_GE(sprites, 3u);
    std::vector<Box> boxes;
    for (u32 p = 0; p < sprites; ++p) {
      const u32 packet = kPackets + 240 * p;
      auto x = [&](u32 q) { return (static_cast<float>(Get32(packet + 16 * q)) - 0x6C00) / 16.0f; };
      auto y = [&](u32 q) { return (static_cast<float>(Get32(packet + 16 * q + 4)) - 0x7900) / 16.0f; };
      boxes.push_back({std::min(x(11), x(14)), std::min(y(11), y(14)), std::max(x(11), x(14)), std::max(y(11), y(14))});
    }
    // One of them is the middle piece the wrapper read: +0xa0 .. +0xb4 (y in frame lines).
    const float top = GetF32(window + 0xa4), bottom = GetF32(window + 0xb4);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
      return std::fabs(b.x0 - left) < 0.07f && std::fabs(b.x1 - right) < 0.07f && std::fabs(b.y0 - top / 2) < 0.07f &&
             std::fabs(b.y1 - bottom / 2) < 0.07f;
    })) << left << " " << top << " " << right << " " << bottom;
    // The section's END and the chain sent as the menu frame sends it.
    PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});
    Put32(kD1Qwc, 0);
    Put32(kD1Tadr, kChain);
    Put32(kD1Chcr, 0x105);
    gs.Finish();
    gs.FinishJobs();
    EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u);
    u32 stray = 0, covered = 0, inside = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        const bool changed = (gs.memory.Read(0, 10, x, y, 0) & 0xFFFFFF) != kFill;
        const bool near = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Near(x, y); });
        const bool in = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Inside(x, y); });
        stray += changed && !near;
        inside += in;
        covered += changed && in;
      }
    }
    EXPECT_EQ(stray, 0u) << "nothing drawn outside the window's sprites";
    EXPECT_GT(inside, 0u);
    EXPECT_EQ(covered, inside) << "every pixel well inside a sprite was drawn";
  }
}

}  // namespace
}  // namespace zo2zori::testing
