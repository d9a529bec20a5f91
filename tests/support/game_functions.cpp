#include "tests/support/game_functions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generated/guest/functions.h"
#include "host/guest/dispatch.h"

namespace zo2zori::testing {

void UseGameFunctions() { RegisterFunctions(kGuestFunctions, kGuestFunctionCount); }

namespace {

const FunctionEntry* GameRow(u32 address) {
  const FunctionEntry* end = kGuestFunctions + kGuestFunctionCount;
  const FunctionEntry* row = std::lower_bound(kGuestFunctions, end, address,
                                              [](const FunctionEntry& e, u32 a) { return e.address < a; });
  return row != end && row->address == address ? row : nullptr;
}

}  // namespace

HostFunction GameFunction(u32 address) {
  const FunctionEntry* row = GameRow(address);
  if (row == nullptr || row->function == nullptr) {
    ADD_FAILURE() << "the game's table has no translated function at " << Hex(address);
    return nullptr;
  }
  return row->function;
}

Rows::Rows(std::initializer_list<u32> addresses) {
  for (const u32 address : addresses) AddGameRow(table, address);
  table.Register();
}

void AddGameRow(GuestTable& table, u32 address) {
  const FunctionEntry* row = GameRow(address);
  if (row == nullptr || row->function == nullptr) {
    ADD_FAILURE() << "the game's table has no translated function at " << Hex(address);
    return;
  }
  table.Add(row->address, row->function, row->name, row->size);
}

const FunctionEntry* GameRows() { return kGuestFunctions; }
u64 GameRowCount() { return kGuestFunctionCount; }

std::vector<SliceInfo> GameSlices() {
  std::vector<SliceInfo> out;
  for (u64 i = 0; i < kGuestSliceCount; ++i) out.push_back({kGuestSlices[i].file, kGuestSlices[i].finished});
  return out;
}

const u32* GameRowSlices() { return kGuestRowSlices; }

}  // namespace zo2zori::testing
