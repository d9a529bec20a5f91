// What the tests of the VU0 vector library (generated/guest/lifted_019/00275170.cpp) share: the
// call of one routine on its own row, a VU0 register file filled with telltale patterns, the
// check that a routine left every VU0 register but the ones it may change as they were, and the
// independent model beside these tests (00275170_vu0_model.py).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace vu0_kit {

using namespace zo2zori::testing;
using lifted::Context;

inline std::string Hex(u32 v) {
  char text[12];
  std::snprintf(text, sizeof text, "%x", v);
  return text;
}

inline std::string Words(const std::vector<u32>& words) {
  std::string s;
  for (u32 w : words) s += " " + Hex(w);
  return s;
}

// One output line of the model per command line.
inline std::vector<std::vector<u32>> Model(const std::vector<std::string>& commands) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_019/00275170_vu0_model.py", commands);
}

// Registers the routines' own rows, strictly: no other game function runs.
// A context whose VU0 registers vf1-vf31, ACC and vi0-vi31 hold patterns no routine computes
// (vf0 stays 0, 0, 0, 1.0).
inline Context FilledContext() {
  Context c = NewGuestContext();
  for (unsigned r = 1; r < 32; ++r) {
    for (unsigned l = 0; l < 4; ++l) c.vf[r].u[l] = 0x3F000000u + (r << 8) + l;
  }
  for (unsigned l = 0; l < 4; ++l) c.acc.u[l] = 0x41000000u + l;
  for (unsigned i = 0; i < 32; ++i) c.vi[i] = 0x5A00u + i;
  return c;
}

// What a routine may leave changed: VF registers, the ACC lanes (bit 3 x ... bit 0 w) and Q.
struct Changes {
  std::vector<unsigned> vf;
  u32 acc = 0;
  bool q = false;
};

// Every VU0 register outside `may` is as in before.
inline void ExpectOthersKept(const Context& before, const Context& after, const Changes& may) {
  for (unsigned r = 0; r < 32; ++r) {
    bool allowed = false;
    for (unsigned v : may.vf) allowed = allowed || v == r;
    if (allowed) continue;
    for (unsigned l = 0; l < 4; ++l) EXPECT_EQ(after.vf[r].u[l], before.vf[r].u[l]) << "vf" << r << " lane " << l;
  }
  for (unsigned l = 0; l < 4; ++l) {
    if ((may.acc >> (3 - l) & 1) == 0) {
      EXPECT_EQ(after.acc.u[l], before.acc.u[l]) << "ACC lane " << l;
    }
  }
  for (unsigned i = 0; i < 32; ++i) {
    if (i == lifted::kVuQ && may.q) continue;
    EXPECT_EQ(after.vi[i], before.vi[i]) << "vi" << i;
  }
}

inline void PutVector(u32 at, const std::vector<u32>& lanes) {
  for (size_t i = 0; i < lanes.size(); ++i) Put32(at + 4 * static_cast<u32>(i), lanes[i]);
}

inline std::vector<u32> Lanes(const lifted::Vector& v) { return {v.u[0], v.u[1], v.u[2], v.u[3]}; }

}  // namespace vu0_kit
