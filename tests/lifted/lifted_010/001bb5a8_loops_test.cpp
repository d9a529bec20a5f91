// The loop charges of the menu widgets' table searches and the glyph conversions: one unit at
// the routine's entry for each table entry examined, each id of a range, each character
// converted, and nothing at any other address.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kBlankAscii = 0x001BD3B0;
constexpr u32 kText = 0x00600000, kList = 0x00610000;

TEST(MenuWidgetLoops, OneUnitAtTheEntryForEachPass) {
  Rows rows({game::kBoxMove, game::kImageRemove, game::kCloseText, game::kJapanese, kBlankAscii, game::kCountedAscii,
             game::kByteGlyphs});
  FixtureHeap heap;
  const u32 record = heap.Record(384, {U32(108, 467)});
  Put32(game::kAsciiTable + 12, record);
  PutBytes(kText, {0x82, 0x60, 0x20, 0x82, 0x61, 0});
  PutBytes(kText + 16, {'A', 'B', 0});
  struct Case {
    u32 routine;
    std::vector<u64> args;
    size_t units;
  };
  // clang-format off
  const Case cases[] = {
      {game::kCloseText, {467}, 4},           // found in entry 3
      {game::kCloseText, {12}, 10},           // every entry examined
      {game::kBoxMove, {12, 1}, 40},              // the 40 box entries
      {game::kImageRemove, {5, 6}, 2 + 2 * 20},   // two ids, 20 widget entries each
      {game::kImageRemove, {6, 5}, 0},            // an empty range
      {game::kJapanese, {kText, kList}, 3},      // two characters and a blank
      {kBlankAscii, {kText + 16, kList}, 2},
      {game::kByteGlyphs, {kText + 16, kList}, 2},
      {game::kCountedAscii, {kText + 16, kList, 64}, 63},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    for (size_t i = 0; i < t.args.size(); ++i) {
      ctx.gpr[i < 4 ? lifted::kA0 + i : lifted::kT0 + i - 4] = t.args[i];
    }
    CallGuest(ctx, t.routine);
    EXPECT_EQ(heads.Heads(), std::vector<u32>(t.units, t.routine));
  }
}

}  // namespace
}  // namespace zo2zori::testing
