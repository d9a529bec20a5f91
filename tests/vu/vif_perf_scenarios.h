// The UNPACKs the VIF benchmarks and instruction counts measure: one UNPACK of 256 elements at
// a time into a VU1 of its own, CL = WL = 4, MODE 0, fed as one run (Words) or word by word
// (Word). Masked ones use MASK 0xE4E4E4E4 (x from data, y ROW, z COL, w unchanged).
#pragma once

#include <vector>

#include "host/vu/vif.h"
#include "tests/vu/vif_kit.h"

namespace zo2zori::testing::vif_perf {

struct Scenario {
  Scenario(u32 format, bool masked) : unit(1) {
    using namespace vif;
    const std::vector<u32> setup =
        Join({{Stcycl(4, 4), Stmod(0)}, Stmask(0xE4E4E4E4), Strow(1, 2, 3, 4), Stcol(5, 6, 7, 8)});
    unit.stream.Words(setup.data(), static_cast<u32>(setup.size()), 0);
    words.push_back(Unpack(format, 0, 0, masked));
    unit.stream.Word(words[0]);
    const u32 data = unit.stream.words_left;
    unit.stream.words_left = 0;
    u32 x = 0x12345678;
    for (u32 i = 0; i < data; ++i) {
      x = x * 1664525u + 1013904223u;
      words.push_back(x);
    }
  }

  void Bulk() { unit.stream.Words(words.data(), static_cast<u32>(words.size()), 0x100000); }
  void WordByWord() {
    for (const u32 w : words) unit.stream.Word(w);
  }
  u64 Elements() const { return 256; }
  u64 DataWords() const { return words.size() - 1; }

  vif::Unit unit;
  std::vector<u32> words;  // the UNPACK code and its data
};

}  // namespace zo2zori::testing::vif_perf
