#include "tests/support/game_functions.h"

#include "generated/guest/functions.h"
#include "host/guest/dispatch.h"

namespace zo2zori::testing {

void UseGameFunctions() { RegisterFunctions(kGuestFunctions, kGuestFunctionCount); }

const FunctionEntry* GameRows() { return kGuestFunctions; }
u64 GameRowCount() { return kGuestFunctionCount; }

std::vector<SliceInfo> GameSlices() {
  std::vector<SliceInfo> out;
  for (u64 i = 0; i < kGuestSliceCount; ++i) out.push_back({kGuestSlices[i].file, kGuestSlices[i].finished});
  return out;
}

const u32* GameRowSlices() { return kGuestRowSlices; }

}  // namespace zo2zori::testing
