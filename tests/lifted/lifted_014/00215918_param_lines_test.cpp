// The parameter list drawing with the real row formatters and the real C library's sprintf: the
// lines bodies 14 and 11 (selector 3 and 4) hand to the line placer, for both layers, against an
// independent model with Python's %-formatting (00215918_param_lines_model.py).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "tests/lifted/lifted_022/libc_kit.h"

namespace zo2zori::testing {
namespace {

// All cases go to the model in one run, as one input line each, and the drawn text is compared
// with the model's output line by line, so both sides must keep the same order. The C library's
// data has to be laid before the first call because the formatters really run. Only the placer is
// replaced; it captures the line buffer at each call, since the next line overwrites it.
TEST(ParamListDraw, RealFormattersLinesFollowTheModel) {
  libc::PutReent();
  libc::PutEngineData();
  libc::PutConversionData();
  libc::PutEmptyAllocator();
  UseGameFunctions();
  libc::UseForeignModels();
  StandIns s;
  s.Add(game::kLinePlace);
  s.Capture(game::kLinePlace, {StandIns::At(game::kParamLineBuffer, 32)});

  struct Case {
    u32 variant, layer, selector, a, b;
  };
  const std::vector<Case> cases = {
      // clang-format off
      {14, 0, 0, 7, 0}, {14, 1, 0, 255, 0}, {10, 0, 3, 1234, 65535}, {10, 1, 4, 0, 42}};
      // clang-format on
  std::string input;
  for (const Case& k : cases) {
    input += std::string("[%%5d] ")  // printf gives the model "[%5d]"
             + (k.variant == 14 ? "14 " : "11 ") + std::to_string(k.a) + "," +
             std::to_string(k.b) + "\\n";
  }
  std::istringstream model(ModelText(std::string(ZO2ZORI_SOURCE_DIR) +
                                         "/tests/lifted/lifted_014/00215918_param_lines_model.py",
                                     input));
  // The guest formatters read their format from memory, so this text must agree with the one given
  // to the model.
  PutString(game::kRowNumberFormat, "[%5d]");
  Put32(game::kVariantTable + 4 * 14, 0x00218B3C);
  Put32(game::kVariantTable + 4 * 10, 0x00218914);
  for (const Case& k : cases) {
    const u32 record = 0x01C00000 + 0x1000 * k.layer;
    Put32((k.layer == 0 ? 0x003EEA20 : 0x003EEA60) + 4 * k.variant, record);
    // The number is laid here as a byte and in the record as a halfword; 255 fits both, 1234 only
    // the halfword.
    Put8(game::kPairsEnd + 144 * k.layer + 128, static_cast<u8>(k.a));
    Put8(0x004226A0 + 160 * k.layer + 129, static_cast<u8>(k.selector));
    Put16(record + 114, static_cast<u16>(k.a));
    Put16(record + 116, static_cast<u16>(k.b));
    const size_t before = s.Calls(game::kLinePlace).size();
    Call(game::kListStart, {k.variant, k.layer, game::kParamLineBuffer});
    std::string drawn;
    for (size_t n = before; n < s.Calls(game::kLinePlace).size(); ++n) {
      const std::vector<u8>& bytes = s.Calls(game::kLinePlace)[n].windows[0];
      drawn += (n == before ? "" : "|") + std::string(reinterpret_cast<const char*>(bytes.data()));
    }
    std::string expected;
    std::getline(model, expected);
    EXPECT_EQ(drawn, expected) << k.variant << " layer " << k.layer;
  }
}

}  // namespace
}  // namespace zo2zori::testing
