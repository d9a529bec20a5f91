// What the tests of the animated submenu widgets (generated/guest/lifted_015/00229d60.cpp)
// share: the submenu cell arena's allocator and cell constructors as stand-ins that do the
// routines' work (pools of 256-byte cells from the pool start words, the fields each
// constructor writes), the panel cell's opening and closing as stand-ins that set its phase and
// routine words, and the cell pass's walk of one cell (step, then the release test next time).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace submenu_arena {

using namespace zo2zori::testing;

constexpr u32 kArena = 0x00800000;
inline constexpr u32 kPoolOffsets[6] = {0x0, 0x26000, 0x2E000, 0x2F000, 0x37000, 0x38000};
inline constexpr u32 kPoolCells[6] = {608, 128, 16, 128, 16, 128};

inline void SetV0(lifted::Context& c, u32 v) {
  c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(v)));
}

// The arena reset: pool start words, every in-use byte cleared.
inline void ResetArena() {
  for (u32 p = 0; p < 6; ++p) Put32(game::kPoolWords + 4 * p, kArena + kPoolOffsets[p]);
  for (u32 i = 0; i < 1024; ++i) Put8(kArena + 256 * i + 1, 0);
}
// Marks every cell of a pool in use (the pool is full).
inline void FillPool(u32 pool) {
  for (u32 i = 0; i < kPoolCells[pool]; ++i) Put8(kArena + kPoolOffsets[pool] + 256 * i + 1, 1);
}

// The allocator's contract: the first free cell of the pool, its generic fields; 0 when full.
inline u32 Take(u32 pool) {
  const u32 start = Get32(game::kPoolWords + 4 * pool);
  for (u32 i = 0; i < kPoolCells[pool]; ++i) {
    const u32 cell = start + 256 * i;
    if (Get8(cell + 1) != 0) continue;
    Put8(cell + 0, 0xFF);
    Put8(cell + 1, 1);
    Put8(cell + 2, 0);
    Put8(cell + 3, 1);
    Put32(cell + 4, 0);
    Put32(cell + 8, 0);
    return cell;
  }
  return 0;
}

// Installs the arena's stand-ins into s.
inline void AddArena(StandIns& s) {
  s.Add(game::kTakeCell, [](lifted::Context& c) { SetV0(c, Take(Lo(c, lifted::kA0))); });
  s.Add(game::kSpriteCell, [](lifted::Context& c) {
    const u32 cell = Take(Lo(c, lifted::kA0)), r = Lo(c, lifted::kA1);
    if (cell != 0) {
      Put8(cell, 1);
      PutBytes(cell + 16, GetBytes(r, 24));
      Put32(cell + 40, Get32(r + 24));
      Put16(cell + 44, Get16(r + 28));
      Put16(cell + 46, Get16(r + 30));
      Put32(cell + 48, Get32(r + 32));
      Put32(cell + 52, Get32(r + 36));
      Put32(cell + 56, Get32(r + 40));
      Put8(cell + 60, Get8(r + 44));
    }
    SetV0(c, cell);
  });
  s.Add(game::kTextCell, [](lifted::Context& c) {
    const u32 cell = Take(Lo(c, lifted::kA0)), r = Lo(c, lifted::kA1);
    if (cell != 0) {
      Put8(cell, 2);
      Put32(cell + 4, game::kTextStep);
      PutBytes(cell + 16, GetBytes(r, 24));
      Put8(cell + 37, 0);
    }
    SetV0(c, cell);
  });
  s.Add(game::kRectCell, [](lifted::Context& c) {
    const u32 cell = Take(Lo(c, lifted::kA0)), r = Lo(c, lifted::kA1);
    Put8(cell, 5);
    PutBytes(cell + 16, GetBytes(r, 48));
    SetV0(c, cell);
  });
  s.Add(game::kBoxCell, [](lifted::Context& c) {
    const u32 cell = Take(Lo(c, lifted::kA1) == 1 ? 4 : Lo(c, lifted::kA0));
    if (cell != 0) {
      const u32 rect = Lo(c, lifted::kA3) & ~15u;
      Put8(cell, 4);
      Put32(cell + 4, game::kSpriteShown);
      Put32(cell + 16, 0);
      PutBytes(cell + 48, GetBytes(rect, 16));
      PutBytes(cell + 32, GetBytes(rect, 16));
      Put32(cell + 88, Lo(c, lifted::kT0));
      Put32(cell + 92, Lo(c, lifted::kT1));
      Put32(cell + 96, 128);
      Put8(cell + 108, Lo(c, lifted::kA1));
      Put8(cell + 109, Lo(c, lifted::kA2));
      Put8(cell + 110, Lo(c, lifted::kT2));
      Put8(cell + 111, 1);
      Put8(cell + 112, 1);
      Put8(cell + 113, 0);
    }
    SetV0(c, cell);
  });
  // The opening box cell (its float steps on the simple values the tests give: exact on the host).
  s.Add(game::kFrameCell, [](lifted::Context& c) {
    const u32 cell = Take(Lo(c, lifted::kA0));
    if (cell != 0) {
      const u32 mode = Lo(c, lifted::kA2) & 0xFF;
      const u32 t = Lo(c, lifted::kA1) & ~15u;
      const float half_width = mode == 1 ? 16.0f : 64.0f;
      const float h = (GetF32(t + 8) - GetF32(t)) * 0.5f;
      Put8(cell, 6);
      Put8(cell + 94, mode);
      PutF32(cell + 84, half_width);
      PutBytes(cell + 32, GetBytes(t, 16));
      PutF32(cell + 16, GetF32(t) + h - half_width);
      PutF32(cell + 24, GetF32(t + 8) - h + half_width);
      PutF32(cell + 48, (h - half_width) * 0.125f);
      PutF32(cell + 76, (h - half_width) * 0.125f * 50.0f);
      PutVec(cell + 52, {0.0f, 0.0f, 0.0f, 0.0f});
      PutF32(cell + 68, 16.0f);
      Put32(cell + 72, 0xF4440);
      Put8(cell + 92, 0);
      Put8(cell + 93, 0);
      Put8(cell + 95, 0xFF);
      Put32(cell + 4, 0x231938);
    }
    SetV0(c, cell);
  });
  // The panel's phases: opening (0) and closing (2) with their routines; the tests finish them
  // by writing the phase byte (1 open, 3 closed) as the panel's own routines would.
  s.Add(game::kBoxAppear, [](lifted::Context& c) {
    const u32 cell = Lo(c, lifted::kA0);
    Put8(cell + 112, 0);
    Put32(cell + 4, game::kSpriteAppearing);
  });
  s.Add(game::kTimedClose, [](lifted::Context& c) {
    const u32 cell = Lo(c, lifted::kA0);
    Put8(cell + 112, 2);
    Put32(cell + 4, game::kSpriteClosing);
  });
}

}  // namespace submenu_arena
