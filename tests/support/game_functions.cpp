/*
 * Lets tests run translated functions from the generated table, either with the whole of it
 * registered or with single rows copied into a test table. Lookups by address share one binary
 * search, and an address without a function becomes a test failure. ExpectChangesNothing builds on
 * a one-row table to show that a routine leaves registers and memory as they were.
 */
#include "tests/support/game_functions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generated/guest/functions.h"
#include "host/guest/dispatch.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {

void UseGameFunctions() { RegisterFunctions(kGuestFunctions, kGuestFunctionCount); }

namespace {

// The search needs the table in ascending address order. It gives the first row at or after the
// address, so the equality test is what turns away an address in the middle of a function; past
// the last row it gives end, which must not be read.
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

// An address that fails is reported and skipped; the table is registered once the others are in.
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

void ExpectChangesNothing(u32 routine) {
  SCOPED_TRACE(Hex32(routine));
  Rows rows({routine});
  // Poison before making the context: the range runs up to 0x02000000 and covers the test stack,
  // and NewGuestContext then lays its guards over it. The other way round, CallGuest would find
  // both guards damaged.
  Poison(0x00100000, 0x01F00000, 0x5A);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00400000, 1, 2, 3, 4, 5, 6, 7});
  for (unsigned i = 0; i < 32; ++i) {
    // One hex digit fills the half and is never 0: r0 gets 1s, r14 gets Fs, r15 starts again at
    // 1s.
    ctx.gpr_hi[i] = 0x1111111111111111ull * (i % 15 + 1);
    ctx.vf[i].u[0] = ctx.vf[i].u[3] = 0x3F800000u + i;
    ctx.vi[i] = i * 3;
  }
  ctx.hi = 1, ctx.lo = 2, ctx.hi1 = 3, ctx.lo1 = 4, ctx.fcc = 1;
  ctx.acc.u[1] = 0x40000000;
  // CallGuest sets ra again, but to the sentinel it already holds, so r31 compares equal too.
  const lifted::Context before = ctx;
  MemorySnapshot memory({{0x00000000, 0x02000000}, {0x70000000, 0x4000}});
  CallGuest(ctx, routine);
  for (unsigned i = 0; i < 32; ++i) {
    EXPECT_EQ(ctx.gpr[i], before.gpr[i]) << "r" << i;
    EXPECT_EQ(ctx.gpr_hi[i], before.gpr_hi[i]) << "r" << i << " upper half";
    EXPECT_EQ(ctx.fpr[i], before.fpr[i]) << "f" << i;
    EXPECT_EQ(ctx.vi[i], before.vi[i]) << "vi" << i;
    for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(ctx.vf[i].u[lane], before.vf[i].u[lane]) << "vf" << i;
  }
  EXPECT_EQ(ctx.hi, before.hi);
  EXPECT_EQ(ctx.lo, before.lo);
  EXPECT_EQ(ctx.hi1, before.hi1);
  EXPECT_EQ(ctx.lo1, before.lo1);
  EXPECT_EQ(ctx.fcc, before.fcc);
  for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(ctx.acc.u[lane], before.acc.u[lane]) << "ACC";
  EXPECT_EQ(ctx.budget, before.budget) << "no loop charged";
  EXPECT_EQ(memory.Describe(), "");
}

}  // namespace zo2zori::testing
