// Tests of the mounted kind with four effect slots (generated/guest/lifted_008/001a5358.cpp): its
// start routine.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kObject = 0x00333580, kMountRecord = 0x01C81000;

void Put(std::vector<u8>& bytes, u32 at, u32 v) {
  for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<u8>(v >> (8 * b));
}

TEST(MountedObject, StartLivesOnlyOnAMountRecord) {
  for (u32 mount : {kMountRecord, 0u}) {
    SCOPED_TRACE(mount);
    GuestTable table;
    AddGameRow(table, 0x001A5530);
    table.Register();
    StandIns stand_ins;
    Poison(kObject, 256, 0xCD);
    PutRecord(kObject, {U32(4, 1), U32(16, 0x11111111), U32(20, 0x22222222), U32(40, mount)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kObject});
    CallGuest(ctx, 0x001A5530);
    if (mount != 0) {
      Put(want, 4, 2);
      Put(want, 16, 0x001A5560);
      Put(want, 20, 0);
    } else {
      Put(want, 4, 0);  // the handler words are left alone
    }
    EXPECT_TRUE(stand_ins.Order().empty());
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

}  // namespace
