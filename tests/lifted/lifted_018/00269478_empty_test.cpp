// The movie player slice's four empty routines (generated/guest/lifted_018/00269478.cpp): each
// returns at once, calls nothing and leaves every register and every byte of guest RAM and the
// scratchpad as it found them. Each case names the routine.
#include <gtest/gtest.h>

#include "tests/support/game_functions.h"

namespace {

using namespace zo2zori::testing;

TEST(EmptyRoutines, ReturnWithEveryRegisterAndByteAsTheyWere) {
  for (const u32 routine : {0x0026D400u, 0x0026D408u, 0x0026D410u, 0x0026D418u}) ExpectChangesNothing(routine);
}

}  // namespace
