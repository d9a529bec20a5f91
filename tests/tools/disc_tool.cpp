// zo2zori-disc: a disc image as the runtime sees it, for checks from outside.
//
//   zo2zori-disc dump IMAGE                 every 2048-byte sector, in order, to standard output
//   zo2zori-disc cat IMAGE PATH             one file of the disc to standard output
//   zo2zori-disc boot IMAGE                 the boot executable's path from SYSTEM.CNF
//   zo2zori-disc verify IMAGE NAME DIGEST   the boot executable check ("ok" or the reason)
//
// IMAGE is anything the runtime opens: an ISO, a raw BIN, a CUE sheet, a CHD or "fd:N".
// Exit status: 0 done, 1 refused or failed (with the reason on standard error), 2 usage.
#include <cstdio>
#include <string>
#include <vector>

#include "host/disc/disc.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zo2zori-disc dump IMAGE | cat IMAGE PATH | boot IMAGE | verify IMAGE NAME DIGEST\n");
  return 2;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "zo2zori-disc: %s\n", text.c_str());
  return 1;
}

bool Write(const u8* data, size_t length) { return std::fwrite(data, 1, length, stdout) == length; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string image = argv[2];
  const bool known = (command == "dump" && argc == 3) || (command == "cat" && argc == 4) ||
                     (command == "boot" && argc == 3) || (command == "verify" && argc == 5);
  if (!known) return Usage();

  zo2zori::Disc disc;
  if (!disc.Open(image)) return Fail("cannot open " + image);

  if (command == "dump") {
    constexpr u32 kChunk = 256;
    std::vector<u8> buffer(kChunk * 2048);
    for (u32 sector = 0;; sector += kChunk) {
      // The sector count is not part of the interface: read whole chunks while they last, then
      // the rest one sector at a time.
      if (disc.Read(sector, kChunk, buffer.data())) {
        if (!Write(buffer.data(), buffer.size())) return Fail("write error");
        continue;
      }
      for (u32 s = sector;; ++s) {
        if (!disc.Read(s, 1, buffer.data())) break;
        if (!Write(buffer.data(), 2048)) return Fail("write error");
      }
      break;
    }
    return std::fflush(stdout) == 0 ? 0 : Fail("write error");
  }
  if (command == "cat") {
    std::vector<u8> bytes;
    if (!disc.ReadFile(argv[3], &bytes)) return Fail(std::string("no file ") + argv[3] + " on " + image);
    if (!Write(bytes.data(), bytes.size()) || std::fflush(stdout) != 0) return Fail("write error");
    return 0;
  }
  if (command == "boot") {
    const std::string path = disc.BootPath();
    if (path.empty()) return Fail("no SYSTEM.CNF BOOT2 entry on " + image);
    std::printf("%s\n", path.c_str());
    return 0;
  }
  std::string why;
  if (!disc.VerifyBootExecutable(argv[3], argv[4], &why)) return Fail(why);
  std::printf("ok\n");
  return 0;
}
