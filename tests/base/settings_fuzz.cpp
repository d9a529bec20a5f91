// libFuzzer target: any bytes as "pc_settings.ini": read, looked into, changed (which writes the
// file back) and read again. A change that does not survive the round trip, or a value of
// another key that it lost, is a fault, as are a crash, a leak or a sanitizer report.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/base/settings.h"
#include "tests/support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    return zo2zori::testing::MakeFuzzFolder("zo2zori-settings-fuzz") + "/pc_settings.ini";
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  zo2zori::LoadSettings(path);
  const std::string resolution = zo2zori::Setting("resolution", "(none)");
  zo2zori::SettingOn("vrr", false);
  zo2zori::RunSetting("renderer", "software");
  zo2zori::SetSetting("fuzz_key", "a value");
  zo2zori::LoadSettings(path);
  if (zo2zori::Setting("fuzz_key", "") != "a value" || zo2zori::Setting("resolution", "(none)") != resolution) {
    std::fprintf(stderr, "settings-fuzz: the file lost a value on its way back\n");
    std::abort();
  }
  return 0;
}
