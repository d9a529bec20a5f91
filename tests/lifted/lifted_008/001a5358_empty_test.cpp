// The empty routine of the 3D object slice (generated/guest/lifted_008/001a5358.cpp): it
// returns at once, calls nothing and leaves every register and every byte of guest RAM and the
// scratchpad as it found them.
#include <gtest/gtest.h>

#include "tests/support/game_functions.h"

namespace {

using namespace zo2zori::testing;

TEST(EmptyRoutine, ReturnsWithEveryRegisterAndByteAsTheyWere) {
  for (const u32 routine : {0x001A5D78u}) ExpectChangesNothing(routine);
}

}  // namespace
