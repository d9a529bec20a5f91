// libFuzzer target: any bytes as an IRX module, loaded into a fresh IOP model the way the module
// loading service loads one (parse, relocate, link the imports, run the start routine). Every
// outcome is fine (a load, or a stop with its "IOP: " text) except a crash, a leak or a
// sanitizer report.
//
// The whole runtime is reset once; before each input only what a load reaches is renewed (the
// IOP model and its libraries, the SIF link, the notes, IOP RAM), so that an input costs its load
// and not the clearing of 40 MiB of guest memory. A start routine gets 200,000 instructions,
// not the seconds a run allows it: one that loops costs milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/iop_vm.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool once = (zo2zori::testing::ResetRuntime(), zo2zori::iop::testing::LimitStartRoutine(200000), true);
  (void)once;
  zo2zori::testing::ResetAreas({"host", "sif", "iop", "iop interpreter", "iop kernel", "iop clib",
                                "iop logged calls", "inet", "inet queries", "loadfile", "fileio"});
  std::vector<u8>& iop_ram = zo2zori::GuestMemory().iop_ram;
  std::memset(iop_ram.data(), 0, iop_ram.size());
  int result = 0;
  try {
    zo2zori::iop::LoadModule("FUZZ.IRX", std::vector<u8>(data, data + size), {}, &result);
  } catch (const zo2zori::Unimplemented&) {
  } catch (const zo2zori::MemoryFault&) {
  }
  return 0;
}
