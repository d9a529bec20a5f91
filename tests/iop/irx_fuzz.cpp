// libFuzzer target: any bytes as an IRX module, loaded into a fresh IOP model the way the module
// loading service loads one (parse, relocate, link the imports, run the start routine). Every
// outcome is fine (a load, or a stop with its "IOP: " text) except a crash, a leak or a
// sanitizer report.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zo2zori::testing::ResetRuntime();
  int result = 0;
  try {
    zo2zori::iop::LoadModule("FUZZ.IRX", std::vector<u8>(data, data + size), {}, &result);
  } catch (const zo2zori::Unimplemented&) {
  } catch (const zo2zori::MemoryFault&) {
  }
  return 0;
}
