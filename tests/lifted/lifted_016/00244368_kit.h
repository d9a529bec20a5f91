// What the tests of the submenu module (generated/guest/lifted_016/00244368.cpp) share: the
// module's global words and work-area layout, stand-ins for the word fill, word copy and element
// initialiser of the menu 2D routines that do the routines' work, and a fixture state
// table of recording handlers.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace submenu_module {

using namespace zo2zori::testing;

// The fixture's menu work buffer and load buffer.
constexpr u32 kBufferBase = 0x01000000, kWork = kBufferBase + 0xB90, kLoadBuffer = 0x01100000;
constexpr u32 kWorkSize = 14224;

inline void SetV0(lifted::Context& c, u32 v) {
  c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(v)));
}

// F_0024C750: a1 words of 0 from a0; v0 = -1.
inline void AddZeroWords(StandIns& s) {
  s.Add(game::kZeroFill, [](lifted::Context& c) {
    for (u32 i = 0; i < Lo(c, lifted::kA1); ++i) Put32(Lo(c, lifted::kA0) + 4 * i, 0);
    SetV0(c, 0xFFFFFFFF);
  });
}
// F_0024C7C0: a2 words from a1 to a0, ascending.
inline void AddCopyWords(StandIns& s) {
  s.Add(game::kCopyWords, [](lifted::Context& c) {
    for (u32 i = 0; i < Lo(c, lifted::kA2); ++i) Put32(Lo(c, lifted::kA0) + 4 * i, Get32(Lo(c, lifted::kA1) + 4 * i));
  });
}

// The work area as the module start leaves it (poison elsewhere in the buffer).
inline void LayWorkArea() {
  Put32(game::kSubmenuState, kWork);
  Put32(game::kEntryTableWord441600, kBufferBase);
  Put32(game::kLoadBufferWord, kLoadBuffer);
  for (u32 i = 0; i < kWorkSize; i += 4) Put32(kWork + i, 0);
  Put8(kWork + 1, 1);
  Put8(kWork + 18, 1);
  Put8(kWork + 19, 0xFF);
  Put16(kWork + 34, 1);
}

// One fixture entry record: its name and the fields the module reads.
inline void PutEntry(u32 table, u32 i, u8 first, u8 count) {
  PutRecord(table + 64 * i, {U8(32, first), U8(33, count)});
}

// Handler addresses of the fixture state table: state s, word n (outside every translated routine).
inline constexpr u32 Handler(u32 s, u32 n) { return 0x00300000 + 0x100 * s + 8 * n; }

// Lays rows for the states 1 and 2 (every word a handler of Handler, the step-start word 0 when
// no_start) and their step counts.
inline void LayStateTable(std::initializer_list<std::pair<u32, i32>> states, bool no_start = false) {
  for (auto [s, steps] : states) {
    for (u32 n = 0; n < 6; ++n)
      Put32(game::kStateTable4270D0 + 24 * s + 4 * n, (n == 0 && no_start) ? 0 : Handler(s, n));
    Put32(game::kStepCountTable + 4 * s, static_cast<u32>(steps));
  }
}

}  // namespace submenu_module
