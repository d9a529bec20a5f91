// libFuzzer target: any bytes as a disc image, opened as a file through "fd:N" (so plain, raw
// and CHD images all take their own path) and held in memory, then looked into the way start-up
// and the guest's services do. The file is made 8 GiB long (sparse: zeros after the bytes), so
// that a directory or file record claiming up to 4 GiB fits inside the image and is looked into
// rather than refused as past its end; and the image is looked into once more with its root
// directory's record claiming almost 4 GiB. Every outcome is fine except a crash, a leak or a
// sanitizer report (a claim allocated whole is one: it passes libFuzzer's allocation limit).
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
constexpr off_t kFileBytes = off_t{8} << 30;

void LookInto(zo2zori::Disc& disc) {
  const std::string boot = disc.BootPath();
  std::string why;
  disc.VerifyBootExecutable("KRVX_319.07", "", &why);
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "/DATA";
  for (const std::string& path :
       {boot, std::string("/DATA/FILE.BIN"), std::string("SYSTEM.CNF"), std::string(), deep}) {
    zo2zori::Disc::File file{};
    if (!disc.Find(path, &file, &why) || file.size > kReadLimit) continue;
    std::vector<u8> bytes;
    disc.ReadFile(path, &bytes);
  }
  std::vector<u8> sectors(4 * 2352);
  for (const u32 mode : {0u, 1u, 2u}) disc.ReadPattern(15, 4, mode, sectors.data());
  disc.Read(0, 4, sectors.data());
  disc.IsCd();
}

// The root directory's record (in the primary volume descriptor, as reads see it) claims size.
void ClaimRoot(zo2zori::Disc& disc, u32 size) {
  u8* descriptor = disc.Patch(16);
  for (int i = 0; i < 4; ++i) {
    descriptor[166 + i] = static_cast<u8>(size >> (8 * i));
    descriptor[173 - i] = static_cast<u8>(size >> (8 * i));
  }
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
  if (ftruncate(fd, kFileBytes) != 0) return 0;
  {
    zo2zori::Disc disc;
    if (disc.Open("fd:" + std::to_string(fd))) {
      LookInto(disc);
      ClaimRoot(disc, 0xFFFFF800u);
      LookInto(disc);
    }
  }
  zo2zori::Disc memory;
  memory.Use(std::vector<u8>(data, data + size));
  LookInto(memory);
  return 0;
}
