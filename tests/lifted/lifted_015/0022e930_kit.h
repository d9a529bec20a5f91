// What the tests of the submenu cell slice (generated/guest/lifted_015/0022e930.cpp) share: the
// arena's place and pool layout, the header offsets, and a small walker that steps the cells of a
// pool as the 2D layer's walk does (in-use byte exactly 1, release byte frees the cell, then the
// step word, then the after-draw word; the drawing itself belongs to another slice and is left
// out).
#pragma once

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "zo2zori/types.h"

namespace submenu_kit {

using namespace zo2zori::testing;

inline constexpr u32 kArena = 0x01000000;
struct Pool {
  u32 offset, cells;
};
inline constexpr Pool kPools[6] = {{0x00000, 608}, {0x26000, 128}, {0x2E000, 16},
                                   {0x2F000, 128}, {0x37000, 16},  {0x38000, 128}};

// The pool pointer words as the reset lays them, every cell free.
inline void LayArena(u32 arena = kArena) {
  for (u32 p = 0; p < 6; ++p) Put32(game::kPoolWords + 4 * p, arena + kPools[p].offset);
  for (u32 n = 0; n < 1024; ++n) Put8(arena + 256 * n + 1, 0);
}

// The cell of pool p at index i.
inline u32 CellOf(u32 p, u32 i, u32 arena = kArena) { return arena + kPools[p].offset + 256 * i; }

// One visit of the walk to each cell of pool p in order.
inline void WalkPool(u32 p) {
  const u32 first = Get32(game::kPoolWords + 4 * p);
  for (u32 i = 0; i < kPools[p].cells; ++i) {
    const u32 cell = first + 256 * i;
    if (static_cast<i8>(Get8(cell + 1)) != 1) continue;
    if (Get8(cell + 2) != 0) {
      Put8(cell + 1, 0);
      continue;
    }
    const u32 step = Get32(cell + 4);
    if (step != 0) {
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {cell});
      CallGuest(ctx, step);
    }
    const u32 after = Get32(cell + 8);
    if (after != 0) {
      lifted::Context ctx = NewGuestContext();
      SetArgs(ctx, {cell});
      CallGuest(ctx, after);
    }
  }
}

// One frame of the 2D layer's two passes: pools 0 and 1, then 3, 4 and 5.
inline void WalkFrame() {
  for (u32 p : {0u, 1u, 3u, 4u, 5u}) WalkPool(p);
}

}  // namespace submenu_kit
