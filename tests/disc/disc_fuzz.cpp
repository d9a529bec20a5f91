// libFuzzer target: any bytes as a disc image, opened as a file through "fd:N" (so plain, raw
// and CHD images all take their own path) and held in memory, then looked into the way start-up
// and the guest's services do. Every outcome is fine except a crash, a leak or a sanitizer report.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/disc/disc.h"

namespace {

// Files this large are real disc content, not a fault: they are looked up but not read.
constexpr u32 kReadLimit = 16u << 20;

void LookInto(zo2zori::Disc& disc) {
  const std::string boot = disc.BootPath();
  std::string why;
  disc.VerifyBootExecutable("KRVX_319.07", "", &why);
  for (const std::string& path : {boot, std::string("/DATA/FILE.BIN"), std::string("SYSTEM.CNF"), std::string()}) {
    zo2zori::Disc::File file{};
    if (!disc.Find(path, &file) || file.size > kReadLimit) continue;
    std::vector<u8> bytes;
    disc.ReadFile(path, &bytes);
  }
  std::vector<u8> sectors(4 * 2352);
  for (const u32 mode : {0u, 1u, 2u}) disc.ReadPattern(15, 4, mode, sectors.data());
  disc.Read(0, 4, sectors.data());
  disc.IsCd();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("zo2zori-disc-fuzz", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0) return 0;
  for (size_t done = 0; done < size;) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return 0;
    done += static_cast<size_t>(n);
  }
  {
    zo2zori::Disc disc;
    if (disc.Open("fd:" + std::to_string(fd))) LookInto(disc);
  }
  zo2zori::Disc memory;
  memory.Use(std::vector<u8>(data, data + size));
  LookInto(memory);
  return 0;
}
