// libFuzzer target: a texture pack folder holding one file whose name and bytes come from the
// input, indexed by Open and loaded by the pack's loader threads through Find, as the texture cache
// asks for it. Input: one flags byte (bit 0 DDS rather than PNG, bit 1 a material image, "_n", bit
// 2 block-compressed images taken), the file's stem up to the first line feed, then its bytes. The
// same bytes go in under a name of the input's own as well (with bit 1 as its material image too),
// so that each input is loaded (images loaded earlier stay held under their names). Every outcome
// is fine (an image, or none) except a crash, a hang, a leak or a sanitizer report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"
#include "tests/support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;
namespace pack = zo2zori::texture_pack;

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// A stem as a file name can hold it: no folder separators, no NUL, at most 200 bytes.
std::string FileStem(const uint8_t* data, size_t size) {
  std::string stem;
  for (size_t i = 0; i < size && stem.size() < 200; ++i) {
    const char c = static_cast<char>(data[i]);
    stem.push_back(c == '/' || c == '\0' ? '_' : c);
  }
  return stem == "." || stem == ".." || stem.empty() ? std::string("x") : stem;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // What a pack holds stays small: the inputs' images need not pile up to the default limit.
    pack::testing::SetKeptLimit(64ull << 20);
    pack::SetEnabled(true);
    return zo2zori::testing::MakeFuzzFolder("zo2zori-texture-pack-fuzz");
  }();
  static uint64_t counter = 0;
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  size_t at = 1;
  size_t end = at;
  while (end < size && data[end] != '\n') ++end;
  const std::string stem = FileStem(data + at, end - at);
  const uint8_t* bytes = data + (end < size ? end + 1 : end);
  const size_t count = static_cast<size_t>(data + size - bytes);
  const std::string extension = (flags & 1) != 0 ? ".dds" : ".png";

  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  WriteFile(folder + "/" + stem + extension, bytes, count);
  // Each input's own name: a texture hash no earlier input had.
  pack::Name own;
  own.texture = ++counter;
  own.tag = flags;
  WriteFile(folder + "/" + own.Text() + extension, bytes, count);
  if ((flags & 2) != 0) WriteFile(folder + "/" + own.Text() + "_n" + extension, bytes, count);
  pack::SetBlockCompression((flags & 4) != 0);

  pack::Open(folder);
  pack::Name named;
  const std::string name_text = (flags & 2) != 0 && stem.size() > 2 ? stem.substr(0, stem.size() - 2) : stem;
  const bool parsed = pack::ParseName(name_text, &named);
  if (parsed && pack::ParseName(named.Text(), &named) == false) std::abort();  // Text reads back
  for (int pass = 0; pass < 2; ++pass) {
    bool found = false;
    pack::Find(own, &found);
    if (parsed) pack::Find(named, &found);
    pack::testing::WaitForLoaders();
  }
  return 0;
}
