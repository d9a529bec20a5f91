// What the tests of the machine screen loading and machine model slice
// (generated/guest/lifted_011/001dcf78.cpp) share: the addresses of its routines, globals and
// records, the MenuWorkBlock laid with a current machine record, and the model record laid.
#pragma once

#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing::machine {

inline constexpr u32 kHide = 0x001E0030, kShow = 0x001E0040;

inline constexpr u32 kWork = game::kMenuDataBlock0, kModel = 0x01300000, kPack = 0x01B00000;

// The MenuWorkBlock at kWork with its word, machine 1 the current record with part words
// (+4, +8, +12) = (w4, w8, w12) and the others -1.
inline void LayWork(i32 w4 = 0, i32 w8 = 0, i32 w12 = 0) {
  Put32(game::kDataWord, kWork);
  Poison(kWork + 0x8000, 0x2480, 0);
  Put8(kWork + 0xA43A, 1);
  for (u32 k = 0; k < 14; ++k) Put32(kWork + 0x8000 + 60 + 4 * k, 0xFFFFFFFF);
  Put32(kWork + 0x8000 + 60 + 4, static_cast<u32>(w4));
  Put32(kWork + 0x8000 + 60 + 8, static_cast<u32>(w8));
  Put32(kWork + 0x8000 + 60 + 12, static_cast<u32>(w12));
}

// The three words of object slot s.
inline std::vector<u32> SlotWords(u32 s) {
  return {Get32(game::kUpdateWords + 4 * s), Get32(game::kDrawWords + 4 * s), Get32(game::kCloseWords + 4 * s)};
}
inline void PutSlotWords(u32 s, u32 update, u32 draw, u32 close) {
  Put32(game::kUpdateWords + 4 * s, update);
  Put32(game::kDrawWords + 4 * s, draw);
  Put32(game::kCloseWords + 4 * s, close);
}

// A live model record at kModel in slot 12, its words installed.
inline void LayModel() {
  Poison(kModel, 9152, 0x5A);
  Put32(kModel, 12);
  Put8(kModel + 0x23B1, 0);
  Put8(kModel + 0x23B2, 0);
  Put8(kModel + 0x23B3, 0);
  Put32(game::kModelWord, kModel);
  PutSlotWords(12, game::kMenuMachineModelUpdate, game::kFirstDraw, game::kMenuMachineModelClose);
}

}  // namespace zo2zori::testing::machine
