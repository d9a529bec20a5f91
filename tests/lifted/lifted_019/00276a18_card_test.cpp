// The memory-card layer's card verdict and its result word from a library code, at their
// interface: every row of the verdict table for a type 2 and a type 3 card, formatted and not,
// with the card taken from the request's port and slot; the result codes of the library codes.
// Expected values are the numbers of the layer's verdict and result tables.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

TEST(CardVerdict, TheTableForEachCheckValueTypeAndFormat) {
  struct Case {
    i32 check;
    u32 formatted_type2, unformatted_type2, type3;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 3, 1},       {5, 0, 3, 1},       {-1, 2, 2, 1},       {-2, 4, 4, 1},        {-3, 100, 100, 100},
      {-10, 100, 100, 100}, {-11, 1, 1, 1},   {-100, 1, 1, 1},     {INT32_MIN, 1, 1, 1},
  };
  // clang-format on
  GuestTable table;
  AddGameRow(table, game::kVerdict);
  table.Register();
  // Port 1, slot 2: the entries at +24 of each table; the other entries say otherwise.
  Poison(game::kCardType, 128, 0);
  for (u32 t = 0; t < 4; ++t) {
    for (u32 e = 0; e < 8; ++e) Put32(game::kCardType + 32 * t + 4 * e, t == 0 ? 3 : 1);
  }
  PutWords(game::kMemoryCardRequest, {1, 2});
  const u32 type = game::kCardType + 24, format = game::kCardType + 0x40 + 24;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.check);
    const std::pair<std::pair<u32, u32>, u32> cards[] = {
        {{2, 1}, t.formatted_type2}, {{2, 0}, t.unformatted_type2}, {{3, 1}, t.type3}, {{3, 0}, t.type3}};
    for (const auto& [card, want] : cards) {
      Put32(type, card.first);
      Put32(format, card.second);
      Put32(game::kCardType + 0x20 + 24, 0);  // the free space plays no part
      MemorySnapshot snap({{game::kCardType, 0xC0}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {Arg32(static_cast<u32>(t.check))});
      EXPECT_EQ(CallGuest(ctx, game::kVerdict, Returns::kWord).v0, want)
          << "type " << card.first << " format " << card.second;
      EXPECT_EQ(snap.Describe(), "") << "the verdict writes nothing";
    }
  }
}

TEST(CardVerdict, TheResultWordFromALibraryCode) {
  const std::pair<i32, u32> cases[] = {{5, 0}, {0, 0}, {-1, 100}, {-2, 3}, {-3, 30}, {-4, 100},
                                       {-10, 100}, {-11, 1}, {-100, 1}, {INT32_MIN, 1}};
  GuestTable table;
  AddGameRow(table, game::kResultFrom);
  table.Register();
  for (const auto& [code, want] : cases) {
    SCOPED_TRACE(code);
    Poison(game::kMemoryCardRequest, 64, 0x5C);
    MemorySnapshot snap({{game::kMemoryCardRequest, 64}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(static_cast<u32>(code))});
    const GuestResult r = CallGuest(ctx, game::kResultFrom, Returns::kWord);
    EXPECT_EQ(Get32(game::kMcResult), want);
    EXPECT_EQ(r.v0, code < 0 ? want : 0x01D70000u);
    EXPECT_EQ(snap.ChangesOutside({{game::kMcResult, 4}}), "");
  }
}

}  // namespace
}  // namespace zo2zori::testing
