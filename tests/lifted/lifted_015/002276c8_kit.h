// What the tests of the submenu cell widgets (generated/guest/lifted_015/002276c8.cpp) share: the
// game's table in chain mode, so the widgets run with the real cell arena (allocator, sprite,
// shade, label, number and box cells with their step routines, the blend routines, the quadword
// copies), and the small walker of 0022e930_kit.h that steps the cells frame by frame.
#pragma once

#include <initializer_list>

#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_kit.h"

namespace widget_kit {

using namespace submenu_kit;

// Chain mode: every translated function runs for real (the widgets, the arena, the blend
// routines, the quadword copies); a test stands in for the GS register write and the disc.
struct Chain {
  Chain() { UseGameFunctions(); }
};

// Marks every cell of pool p in use (the pool is full).
inline void FillPool(u32 p) {
  for (u32 i = 0; i < kPools[p].cells; ++i) Put8(CellOf(p, i) + 1, 1);
}

// Walks n frames.
inline void Frames(int n) {
  for (int i = 0; i < n; ++i) WalkFrame();
}

}  // namespace widget_kit
