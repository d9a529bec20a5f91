// The menu's text-field cutter (0x1f9a08) as the routine does its work, a stand-in for the tests of
// the record routines that call it: a 0 over the first byte when it is a blank, else over the
// first blank after it (a 0 byte does not stop the search), nothing when the field begins with 0;
// v0 = 32, v1 = 0 or 32.
#pragma once

#include <gtest/gtest.h>

#include "lifted/context.h"
#include "tests/support/guest_fixtures.h"

namespace zo2zori::testing {

inline void CutLikeTheInterface(lifted::Context& c) {
  const u32 field = static_cast<u32>(c.gpr[lifted::kA0]);
  const u8 first = Get8(field);
  c.gpr[lifted::kV0] = 32;
  c.gpr[lifted::kV1] = first == 0 ? 0 : 32;
  if (first == 0) return;
  if (first == ' ') {
    Put8(field, 0);
    return;
  }
  for (u32 p = field + 1; p < field + 4096; ++p) {
    if (Get8(p) == ' ') {
      Put8(p, 0);
      return;
    }
  }
  ADD_FAILURE() << "a field without a blank at " << field;
}

}  // namespace zo2zori::testing
