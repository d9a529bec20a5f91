// The vector file of tests/oracle/ee_float_oracle.py (the fixture oracle/ee_float_vectors.bin):
// the 8 bytes "EEFPVEC1", the record count and the words per record (u32 each), then the
// records, little-endian u32 words; the script says what each word of a record holds.
#pragma once

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

struct Vectors {
  u32 count = 0;
  u32 words = 0;
  std::vector<u32> data;  // count records of words words each
};

// False when the file cannot be read, has another magic or ends before its last record.
inline bool LoadVectors(const std::string& path, Vectors& out) {
  std::ifstream in(path, std::ios::binary);
  char magic[8];
  u32 header[2];
  if (!in.read(magic, 8) || std::memcmp(magic, "EEFPVEC1", 8) != 0) return false;
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  out.count = header[0];
  out.words = header[1];
  out.data.resize(static_cast<std::size_t>(out.count) * out.words);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data.data()), out.data.size() * 4));
}

}  // namespace zo2zori::testing
