// libFuzzer target: any bytes as an input recording played back, and as a request to the pad and
// controller servers. A replay without a record must give the neutral data, and the replies keep
// their sizes; a crash, a leak or a sanitizer report is a fault too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/window/dbc.h"
#include "tests/support/fuzz_folder.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "pad-input-fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = zo2zori::testing::MakeFuzzFolder("zo2zori-pad-input-fuzz") + "/recording.txt";
  zo2zori::testing::ResetAreas({"dbc", "dbc pad", "dbc scripts"});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  // The replay: no pad area is open, so the frames write nothing to guest memory.
  const bool loaded = zo2zori::ReplayInput(path);
  u8 neutral[18], pad[18];
  zo2zori::NeutralPadData(neutral);
  for (int frame = 0; frame < 4; ++frame) {
    zo2zori::DbcFrame();
    zo2zori::PadData(0, pad);
    if (!loaded && std::memcmp(pad, neutral, 18) != 0) Fail("a replay without a record gave more than neutral data");
  }

  // The same bytes as a request: the first byte picks the dbcman procedure (0x800013xx), the first
  // word padman's command.
  const std::vector<u8> request(data, data + size);
  const u32 procedure = 0x80001300u | (size != 0 ? data[0] : 0);
  const size_t least = procedure == 0x8000131A ? 528 : 48;
  if (zo2zori::dbc::Server(procedure, request).size() != std::max(least, size))
    Fail("a dbcman reply has the wrong size");
  if (zo2zori::Padman(0, request).size() != std::max<size_t>(128, size)) Fail("a padman reply has the wrong size");
  zo2zori::testing::ResetAreas({"dbc", "dbc pad", "dbc scripts"});
  return 0;
}
