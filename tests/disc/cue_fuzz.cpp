// libFuzzer target: any bytes as a CUE sheet, opened by a bare name from its own folder (the
// working folder), beside a small BIN that a FILE line can name ("a.bin"). Descriptor 100 is
// open on an image of 'D' bytes: a sheet's FILE never reaches a descriptor, so an image that
// shows a 'D' is a fault, as are a crash, a leak or a sanitizer report.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/disc/disc.h"
#include "tests/support/fuzz_folder.h"

namespace {

constexpr size_t kSector = 2048;
constexpr int kInherited = 100;

void WriteFile(const char* path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// Once: a folder of its own as the working folder, a.bin of 20 sectors of 'A', and descriptor
// 100 on a removed file of 20 sectors of 'D'.
void SetUp() {
  static const bool done = [] {
    const std::string name = zo2zori::testing::MakeFuzzFolder("zo2zori-cue-fuzz");
    if (chdir(name.c_str()) != 0) std::abort();
    const std::vector<u8> image(20 * kSector, 'A');
    WriteFile("a.bin", image.data(), image.size());
    // The descriptor's file has no name left: no FILE line can name it.
    const std::vector<u8> other(20 * kSector, 'D');
    const std::string hidden = std::string(name) + ".inherited";
    WriteFile(hidden.c_str(), other.data(), other.size());
    const int fd = open(hidden.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, kInherited) != kInherited) std::abort();
    close(fd);
    unlink(hidden.c_str());
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUp();
  WriteFile("sheet.cue", data, size);
  zo2zori::Disc disc;
  if (!disc.Open("sheet.cue")) return 0;
  u8 sector[kSector];
  if (disc.Read(0, 1, sector) && sector[0] == 'D' && sector[kSector - 1] == 'D') {
    std::fprintf(stderr, "cue-fuzz: the sheet's FILE opened an inherited descriptor\n");
    std::abort();
  }
  disc.BootPath();
  disc.IsCd();
  return 0;
}
