// libFuzzer target: any bytes as the disc image the launcher checks: written into a folder of
// its own under a name the last byte chooses (.iso, .bin, .chd or .img; the disc fixtures end in
// 0 and so stay .iso files as seeds) and checked by
// InspectDisc against a boot executable's name and digest as the launcher's start does (bit 2:
// with no expectations; bit 3: the start-up search of the folder, FindDiscAtStart). Every
// outcome is fine (a state and its sentence) except a crash, a hang, a leak or a sanitizer
// report, or a state outside the seven with no sentence.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/launcher/disc_check.h"
#include "tests/support/fuzz_folder.h"

namespace {

constexpr const char* kExtensions[] = {".iso", ".bin", ".chd", ".img"};
constexpr const char* kBoot = "SLUS_123.45";
constexpr const char* kDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

void Check(const kv2::DiscInfo& info) {
  const int state = static_cast<int>(info.state);
  if (state < 0 || state > 6 || info.message.empty()) {
    std::fprintf(stderr, "disc-check-fuzz: state %d with the sentence \"%s\"\n", state, info.message.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = zo2zori::testing::MakeFuzzFolder("zo2zori-disc-check-fuzz");
  if (size == 0) return 0;
  const uint8_t flags = data[size - 1];
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::filesystem::remove(entry.path(), error);
  }
  const std::string path = folder + "/image" + kExtensions[flags & 3];
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 1 && std::fwrite(data, 1, size - 1, f) != size - 1) std::abort();
  std::fclose(f);
  const bool expect = (flags & 4) == 0;
  if ((flags & 8) != 0) {
    zo2zori::LauncherContext context;
    context.program_dir = folder;
    context.boot_file = expect ? kBoot : "";
    context.boot_sha256 = expect ? kDigest : "";
    kv2::FindDiscAtStart(context);
  } else {
    Check(kv2::InspectDisc(path, expect ? kBoot : "", expect ? kDigest : ""));
  }
  return 0;
}
