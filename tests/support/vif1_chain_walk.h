// Runs the independent walker of a DMA channel 1 chain (tests/support/vif1_chain_walker.py) over
// guest memory: the given stretches of words are handed to it with the chain's start, and its
// events (GS registers, UNPACKs into VU1 memory, IMAGE data, microprogram starts) come back as rows
// of words, one row an event.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/types.h"

namespace zo2zori::testing {

// stretches: [from, to) byte ranges of guest memory the chain and its packets lie in.
// double_buffer: the walker keeps VIF1's BASE, OFFSET and TOPS and reports the microprogram starts.
inline std::vector<std::vector<u32>> WalkVif1Chain(u32 start, const std::vector<std::pair<u32, u32>>& stretches,
                                                   bool double_buffer = false) {
  auto hex = [](u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return std::string(text);
  };
  std::string input;
  for (const auto& [from, to] : stretches) {
    for (u32 a = from; a < to; a += 64) {
      input += "mem " + hex(a);
      for (u32 k = 0; k < 16 && a + 4 * k < to; ++k) input += " " + hex(Get32(a + 4 * k));
      input += "\\n";
    }
  }
  if (double_buffer) input += "vu\\n";
  input += "start " + hex(start) + "\\n";
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/support/vif1_chain_walker.py", input);
}

}  // namespace zo2zori::testing
