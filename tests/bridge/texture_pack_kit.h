// What the texture-pack tests share: DDS files built by hand and files written into a test folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::pack_kit {

inline void Put32(std::string* s, std::size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) (*s)[at + i] = static_cast<char>(v >> (8 * i));
}

// A DDS header (128 bytes, 148 with "DX10") followed by data. mips 0 leaves the mip count flag
// clear. fourcc null: uncompressed 32-bit RGB with that red mask.
inline std::string Dds(u32 width, u32 height, u32 mips, const char* fourcc, u32 dxgi, const std::string& data,
                       u32 red_mask = 0x000000FF) {
  std::string s(128, '\0');
  std::memcpy(s.data(), "DDS ", 4);
  Put32(&s, 4, 124);
  Put32(&s, 8, 0x1007 | (mips != 0 ? 0x20000 : 0));
  Put32(&s, 12, height);
  Put32(&s, 16, width);
  Put32(&s, 28, mips);
  Put32(&s, 76, 32);
  if (fourcc != nullptr) {
    Put32(&s, 80, 0x4);
    std::memcpy(s.data() + 84, fourcc, 4);
  } else {
    Put32(&s, 80, 0x41);
    Put32(&s, 88, 32);
    Put32(&s, 92, red_mask);
    Put32(&s, 96, 0x0000FF00);
    Put32(&s, 100, red_mask == 0xFF ? 0x00FF0000 : 0xFF);
    Put32(&s, 104, 0xFF000000);
  }
  Put32(&s, 108, 0x1000);
  if (fourcc != nullptr && std::memcmp(fourcc, "DX10", 4) == 0) {
    std::string extension(20, '\0');
    Put32(&extension, 0, dxgi);
    Put32(&extension, 4, 3);  // a 2-D texture
    Put32(&extension, 12, 1);
    s += extension;
  }
  return s + data;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace zo2zori::testing::pack_kit
