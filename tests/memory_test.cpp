/*
 * Writes guest RAM at one address and reads it through another.
 */
#include <gtest/gtest.h>

#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

TEST(MemorySmoke, RamRoundTrip) {
  zo2zori::Memory& m = zo2zori::GuestMemory();
  m.Write(0x100, 0x11223344, 4);
  // 0x80000100 must alias 0x100.
  EXPECT_EQ(m.Read(0x80000100, 4), 0x11223344u);
}
