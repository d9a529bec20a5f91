// libFuzzer target: any bytes as the folder beside the program that a player's start searches
// for the disc image (FindDiscBeside, and the launcher's FindDiscAtStart over the same folder):
// entries made one after another from the input, each a byte for its kind (a regular file, a
// FIFO, a link to /dev/zero, a link to an earlier entry, a dangling link, a folder, or a sparse
// file far larger than its bytes), a byte for its name's extension, and for a file a 16-bit
// little-endian length and that many bytes of content (a CUE sheet naming another entry, an
// image or anything). Every outcome is fine (an image found or none) except a crash, a hang (a
// FIFO opened for reading waits for ever), a leak or a sanitizer report, or a search that changed
// the folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "game/launcher/disc_check.h"
#include "host/run/host.h"
#include "host/run/platform.h"
#include "tests/support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kExtensions[] = {".iso", ".ISO", ".cue", ".bin", ".chd", ".Cue", ".img", ""};
constexpr const char* kBoot = "SLUS_123.45";
constexpr const char* kDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// What the folder holds: each entry's kind and, for a regular file, its size.
std::map<std::string, std::string> Listing(const fs::path& folder) {
  std::map<std::string, std::string> out;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    out[it->path().filename().string()] =
        std::to_string(info.st_mode & S_IFMT) + ":" + (S_ISREG(info.st_mode) ? std::to_string(info.st_size) : "");
  }
  return out;
}

void Put(const fs::path& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (size != 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path base = [] {
    const fs::path folder = zo2zori::testing::MakeFuzzFolder("zo2zori-startup-scan-fuzz");
    zo2zori::SetGameIdentity("fuzz", "0.0", kBoot, kDigest, "", "");
    return folder;
  }();
  const fs::path folder = base / "beside";
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);

  int made = 0;
  for (size_t at = 0; at + 2 <= size && made < 16; ++made) {
    const uint8_t kind = data[at] % 7;
    const std::string name = "e" + std::to_string(made) + kExtensions[data[at + 1] & 7];
    at += 2;
    const fs::path path = folder / name;
    if (kind == 0 || kind == 6) {
      size_t length = 0;
      if (at + 2 <= size) length = data[at] | data[at + 1] << 8;
      at = std::min(at + 2, size);
      length = std::min(length, size - at);
      Put(path, data + at, length);
      at += length;
      if (kind == 6) ::truncate(path.c_str(), 1ll << 32);  // sparse: 4 GiB, the rest zeros
    } else if (kind == 1) {
      ::mkfifo(path.c_str(), 0600);
    } else if (kind == 2) {
      fs::create_symlink("/dev/zero", path, error);
    } else if (kind == 3) {
      fs::create_symlink("e" + std::to_string(made > 0 ? made - 1 : 0) + ".iso", path, error);
    } else if (kind == 4) {
      fs::create_symlink("nowhere" + name, path, error);
    } else {
      fs::create_directory(path, error);
    }
  }
  const std::map<std::string, std::string> before = Listing(folder);
  zo2zori::FindDiscBeside(folder, folder);
  zo2zori::LauncherContext context;
  context.data_dir = folder.string();
  context.program_dir = folder.string();
  context.boot_file = kBoot;
  context.boot_sha256 = kDigest;
  kv2::FindDiscAtStart(context);
  if (Listing(folder) != before) {
    std::fprintf(stderr, "startup-scan-fuzz: the search changed the folder\n");
    std::abort();
  }
  return 0;
}
