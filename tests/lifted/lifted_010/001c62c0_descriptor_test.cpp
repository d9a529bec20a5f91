// The two object-type descriptor lookups over a fixture descriptor table: the results in v0, v1
// and f0 for a table of ids (0, an ordinary id, 255) and field values (a denormal and a NaN
// pattern passed bit for bit, a halfword with its top bit set), the other registers kept and no
// memory written.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kHalfword = 0x001C96F8;

TEST(DescriptorLookups, ReadTheFieldsOfTheTypesDescriptor) {
  struct Case {
    const char* name;
    u32 table;
    u8 id;
    u16 half;
    u32 bits;
  };
  const Case cases[] = {
      {"ordinary", 0x01C40000, 7, 0x1234, 0x42C80000},
      {"id 0 is the table itself", 0x01C40000, 0, 0x0001, 0x3F800000},
      {"id 255, top halfword bit", 0x01C40000, 255, 0x8001, 0x00000001},
      {"a NaN pattern", 0x01C40000, 3, 0xFFFF, 0x7FC00001},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Rows rows({kHalfword, game::kObjectFloat});
    Put32(game::kDescriptorTable, t.table);
    const u32 descriptor = t.table + 256 * t.id;
    Poison(descriptor, 256, 0x5C);
    Put16(descriptor + 24, t.half);
    Put32(descriptor + 40, t.bits);
    FixtureHeap heap;
    const u32 record = heap.Record(128, {U8(0, 0x99), U8(1, t.id), U8(2, 0x77)});
    MemorySnapshot snapshot({{t.table, 0x10000}, {record, 128}});

    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    ctx.fpr[0] = 0x11223344;  // f0, which the halfword lookup leaves alone
    const GuestResult h = CallGuest(ctx, kHalfword, Returns::kWordPair);
    EXPECT_EQ(h.v0, t.half);
    EXPECT_EQ(h.v1, Arg32(descriptor));
    EXPECT_EQ(ctx.fpr[0], 0x11223344u);
    EXPECT_EQ(ctx.gpr[lifted::kA0], record);

    const CallResult f = Call(game::kObjectFloat, {record}, Returns::kWordPair);
    EXPECT_EQ(f.v0, Arg32(descriptor));
    EXPECT_EQ(f.v1, Arg32(t.table));
    EXPECT_EQ(f.ctx.fpr[0], t.bits);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

TEST(DescriptorLookups, AnAddressAboveTwoGigabytesIsSignExtended) {
  // A table in the kernel segment mirror: the register holds the sign-extended sum.
  Rows rows({kHalfword, game::kObjectFloat});
  Put32(game::kDescriptorTable, 0x81C40000);
  Put16(0x01C40000 + 256 * 2 + 24, 0x00AB);
  Put32(0x01C40000 + 256 * 2 + 40, 0x40400000);
  FixtureHeap heap;
  const u32 record = heap.Record(16, {U8(1, 2)});
  const CallResult h = Call(kHalfword, {record}, Returns::kWordPair);
  EXPECT_EQ(h.v0, 0xABu);
  EXPECT_EQ(h.v1, 0xFFFFFFFF81C40200ull);
  const CallResult f = Call(game::kObjectFloat, {record}, Returns::kWordPair);
  EXPECT_EQ(f.v0, 0xFFFFFFFF81C40200ull);
  EXPECT_EQ(f.v1, 0xFFFFFFFF81C40000ull);
  EXPECT_EQ(f.ctx.fpr[0], 0x40400000u);
}

}  // namespace
}  // namespace zo2zori::testing
