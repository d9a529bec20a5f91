// The memory-card layer's chunked data file, built by hand from its rules for the tests of the
// data file save and load (generated/guest/lifted_019/00276a18.cpp): the size word, chunk 0 with
// up to 1019 data bytes, each later chunk up to 1023, each chunk with data closed by the sum of
// its bytes' complements, the end marker 1, zeros to a multiple of 32.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

inline std::vector<u8> DataFile(const std::vector<u8>& data) {
  const u32 n = static_cast<u32>(data.size());
  std::vector<u8> f = {static_cast<u8>(n), static_cast<u8>(n >> 8), static_cast<u8>(n >> 16), static_cast<u8>(n >> 24)};
  size_t at = 0;
  u32 limit = 1019;
  for (;;) {
    const size_t take = std::min<size_t>(limit, n - at);
    u8 check = 0;
    for (size_t i = 0; i < take; ++i) {
      f.push_back(data[at + i]);
      check = static_cast<u8>(check + (255 - data[at + i]));
    }
    if (take > 0) f.push_back(check);
    at += take;
    if (take < limit) break;
    limit = 1023;
  }
  f.push_back(1);
  while (f.size() % 32 != 0) f.push_back(0);
  return f;
}

}  // namespace zo2zori::testing
