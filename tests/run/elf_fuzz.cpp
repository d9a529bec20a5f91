// libFuzzer target: any bytes as the boot executable, through the loader the run uses. Every
// outcome is fine (a load, or a stop with its text) except a crash, a leak, a sanitizer report
// or an input that takes longer than the fuzzer's timeout: the loader's work is bounded by
// guest memory, whatever the headers say.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/run/host.h"
#include "zo2zori/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    zo2zori::LoadElf("fuzz.elf", std::vector<u8>(data, data + size));
  } catch (const zo2zori::Unimplemented&) {
  }
  return 0;
}
