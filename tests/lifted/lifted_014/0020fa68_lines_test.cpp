// The parameter text formatters of the second parameter list as the list's draw routine runs
// them (a0 = line 0, 1, 2 ... until v0 = 0 or line 19, a1 = side, a2 = category record, a3 = the
// line buffer, t0 = the category table for categories 10 and 11), on a fixture of the fifteen
// category tables, a separate record, part records, object descriptor floats, the name records and
// the format texts, with each formatter's jump table laid from its bodies in address order; the C
// library's formatted print and string copy and the name lookup run for real, the object
// descriptor float (not translated yet) is a stand-in that does the routine's work. The
// lines are checked against the independent model 0020fa68_lines_model.py (numbers through
// Python's own formatting of the fixture format, EE float steps modelled on their own), with every
// byte outside the line buffer left as it was.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_014/second_list_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace zo2zori::testing {
namespace {

using namespace second_list;

TEST(SecondListFormatters, LinesAsTheDrawRoutineRunsThemFollowTheModel) {
  UseLibrary();
  StandIns stand_ins;
  AddObjectFloat(stand_ins);
  for (u32 seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE("fixture " + std::to_string(seed));
    const Fixture f = Make(seed);
    const std::vector<std::vector<u32>> model = ModelLines(f);
    LayFixture(f);
    size_t row = 0;
    for (const Formatter& fm : Formatters()) {
      for (u32 side = 0; side < 2; ++side) {
        for (u32 record = 0; record < 2; ++record) {
          SCOPED_TRACE("formatter " + std::to_string(fm.address) + " side " + std::to_string(side) + " record " +
                       std::to_string(record));
          const u32 a2 = record == 0 ? fm.own + fm.size * side : kOther;
          PutString(game::kRowText, "previous");
          for (u32 line = 0; line < 20; ++line) {
            ASSERT_LT(row, model.size());
            const std::vector<u32>& want = model[row++];
            ASSERT_GE(want.size(), 5u);
            ASSERT_EQ(want[0], fm.address);
            ASSERT_EQ(want[3], line);
            const std::string before = GetString(game::kRowText);
            MemorySnapshot memory({{game::kNames, 512 * 44},
                                   {0x00421900, 0x1400},
                                   {0x00435E00, 0x400},
                                   {0x00440CF0, 0x40},
                                   {game::kRowText - 0x100, 0x300},
                                   {kOther, 0x100},
                                   {kParts, 512},
                                   {kDescriptors, 1024},
                                   {0x00440750, 16}});
            const CallResult r = Call(fm.address, {line, side, a2, game::kRowText, fm.t0}, Returns::kWord);
            EXPECT_EQ(r.v0, want[4]) << "line " << line;
            if (want[4] == 0) {
              EXPECT_EQ(memory.Describe(), "") << "the end body writes nothing";
              break;
            }
            std::string text;
            for (size_t i = 5; i < want.size(); ++i) text += static_cast<char>(want[i]);
            EXPECT_EQ(GetString(game::kRowText), text) << "line " << line;
            EXPECT_EQ(memory.ChangesOutside({{game::kRowText, static_cast<u32>(text.size()) + 1}}), "")
                << "line " << line;
          }
        }
      }
    }
    EXPECT_EQ(row, model.size());
  }
}

}  // namespace
}  // namespace zo2zori::testing
