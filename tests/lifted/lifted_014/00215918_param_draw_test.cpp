// The parameter panel's drawing at its interface: the draw handler's section and visible layers,
// the line placer with the real text width (12 pixels a byte, 4 for a space, '$' or 'I'), and the
// parameter list drawing over a fixture variant table of its body addresses with recording
// stand-ins for the row formatters (lines until a formatter answers 0, at most six), the
// selector bytes of bodies 3, 10, 11 and 13 for both layers, variants outside 0..14, the table's
// other words, and the budget sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kPanel = 0x01D00000;

// The index is the body's number minus one: kBodies[2], 0x218574, is body 3. The addresses ascend,
// so a word between two entries belongs to the body of the lower one.
const std::vector<u32> kBodies = {0x2184f4, 0x218534, 0x218574, 0x218664, 0x2186d4, 0x218714, 0x218754,
                                  0x218794, 0x2187d4, 0x218814, 0x218914, 0x218a68, 0x218aa4, 0x218b3c};
const std::vector<u32> kFormatters = {0x0020F360, 0x0020F528, 0x0020F648, 0x0020F748, 0x0020F8D8, 0x0020F258,
                                      0x0020F188, 0x0020EF98, 0x0020EE78, 0x0020EDA8, 0x0020EBC0, 0x0020E9E8,
                                      0x0020E848, 0x0020E778, 0x0020E4E8, 0x0020E408, 0x0020E688, 0x0020E700,
                                      0x0020E230, 0x0020E108, 0x0020DFF8, 0x0020FA08};

// Variant v uses body v + 1 for v < 14; variant 14 uses body 14.
void LayVariantTable() {
  for (u32 v = 0; v < 15; ++v) Put32(game::kVariantTable + 4 * v, kBodies[v < 14 ? v : 13]);
  for (u32 v = 0; v < 15; ++v) {
    Put32(game::kShownTable + 4 * v, 0x01C00000 + 0x100 * v);
    Put32(game::kEntryTable + 4 * v, 0x01C80000 + 0x100 * v);
  }
}

// The formatters answer 1 for lines below lines, then 0.
struct Listing {
  Rows rows{{game::kParamDraw, game::kLinePlace, game::kListStart}};
  StandIns s;
  explicit Listing(u32 lines = 3) {
    for (u32 f : kFormatters) {
      // The line number is compared as the low 32 bits of a0. The lambda holds its own copy of the
      // limit because it runs long after the constructor's parameter has gone.
      s.Add(f, [lines](Context& c) { c.gpr[lifted::kV0] = static_cast<u32>(c.gpr[lifted::kA0]) < lines ? 1 : 0; });
    }
    s.Add(game::kLinePlace);
    LayVariantTable();
  }
  // The formatter calls in order.
  std::vector<RecordedCall> FormatterCalls() const {
    std::vector<RecordedCall> calls;
    // Order gives only addresses and Calls gives the records of one address, so next[k] counts how
    // many records of formatter k were already taken. For the order F360, placer, F360 the result
    // is records 0 and 1 of F360, and the placer is passed over because it is not in the list.
    std::vector<size_t> next(kFormatters.size(), 0);
    for (u32 a : s.Order()) {
      for (size_t k = 0; k < kFormatters.size(); ++k) {
        if (kFormatters[k] == a) calls.push_back(s.Calls(a)[next[k]++]);
      }
    }
    return calls;
  }
};

TEST(ParamListDraw, EveryVariantDrawsItsBodysLines) {
  // The formatter of each body with its selectors at 0.
  const std::vector<u32> chosen = {0x0020F360, 0x0020F528, 0x0020F648, 0x0020F258, 0x0020F188, 0x0020EF98, 0x0020EE78,
                                   0x0020EDA8, 0x0020EBC0, 0x0020E778, 0x0020E4E8, 0x0020E230, 0x0020DFF8, 0x0020FA08,
                                   0x0020FA08};
  for (u32 layer : {0u, 1u}) {
    for (u32 v = 0; v < 15; ++v) {
      // A new fixture for each round starts with empty call records, so the counts below belong to
      // one variant and one layer.
      Listing l(3);
      // Both layers' selector bytes are cleared, since the expected formatters above hold for
      // selector 0 only.
      for (u32 a : {0x421c40u + 136, 0x421d00u + 136, 0x422580u + 128, 0x422610u + 128, 0x4226a0u + 129,
                    0x422740u + 129, 0x422a40u + 128, 0x422af0u + 128}) {
        Put8(a, 0);
      }
      Call(game::kListStart, {v, layer, game::kParamLineBuffer});
      const auto calls = l.FormatterCalls();
      ASSERT_EQ(calls.size(), 4u) << v;
      EXPECT_EQ(l.s.Calls(game::kLinePlace).size(), 3u) << v;
      for (u32 n = 0; n < 4; ++n) {
        EXPECT_EQ(calls[n].address, chosen[v]) << v;
        EXPECT_EQ(calls[n].Arg(0), n);
        EXPECT_EQ(calls[n].Arg(1), layer);
        EXPECT_EQ(calls[n].Arg(2), (layer == 0 ? 0x01C00000u : 0x01C80000u) + 0x100 * v);
        EXPECT_EQ(calls[n].Arg(3), game::kParamLineBuffer);
        // This formatter takes a fifth argument, and it is 0x004226A0 in layer 1 as well, although
        // that layer's selector byte lies at 0x422740 + 129.
        if (chosen[v] == 0x0020E4E8) {
          EXPECT_EQ(calls[n].Arg(4), 0x004226A0u);
        }
        // The call site differs from body to body, so the return address is only required to lie
        // inside the list routine.
        EXPECT_GT(calls[n].Ra(), game::kListStart);
        EXPECT_LT(calls[n].Ra(), game::kListScreen2Init);
      }
      // Each line has to be placed before the next one is formatted, because all lines pass
      // through the same buffer.
      std::vector<u32> order;
      for (u32 n = 0; n < 3; ++n) order.insert(order.end(), {chosen[v], game::kLinePlace});
      order.push_back(chosen[v]);
      EXPECT_EQ(l.s.Order(), order) << v;
    }
  }
}

TEST(ParamListDraw, AtMostSixLinesAndNoneWhenLineZeroIsMissing) {
  for (u32 lines : {0u, 1u, 2u, 6u, 7u}) {
    Listing l(lines);
    Call(game::kListStart, {0, 0, game::kParamLineBuffer});
    EXPECT_EQ(l.s.Calls(game::kLinePlace).size(), std::min(lines, 6u)) << lines;
    // With 2 lines the third call answers 0, which makes 3 calls. With 6 or 7 lines the limit ends
    // the loop after the sixth placement, so no seventh call is made.
    EXPECT_EQ(l.s.Calls(0x0020F360).size(), lines < 6 ? lines + 1 : 6u) << lines;
  }
}

TEST(ParamListDraw, SelectorBytesChooseTheFormatter) {
  struct Case {
    // selector_at is the address of the selector byte for the layer under test. Variants 2, 9, 10
    // and 12 lead to bodies 3, 10, 11 and 13.
    u32 variant, layer, selector_at;
    u8 selector;
    u32 formatter;  // 0: no lines
  };
  // clang-format off
  const std::vector<Case> cases = {
      {2, 0, 0x421c40 + 136, 0, 0x0020F648}, {2, 1, 0x421d00 + 136, 1, 0x0020F748},
      {2, 0, 0x421c40 + 136, 2, 0x0020F8D8}, {2, 1, 0x421d00 + 136, 3, 0},
      {9, 0, 0x422580 + 128, 2, 0x0020E9E8}, {9, 1, 0x422610 + 128, 3, 0x0020E848},
      {9, 0, 0x422580 + 128, 4, 0x0020E848}, {9, 1, 0x422610 + 128, 1, 0x0020E778},
      {9, 0, 0x422580 + 128, 5, 0},          {10, 0, 0x4226a0 + 129, 0, 0x0020E4E8},
      {10, 1, 0x422740 + 129, 1, 0x0020E408}, {10, 0, 0x4226a0 + 129, 3, 0x0020E688},
      {10, 1, 0x422740 + 129, 4, 0x0020E688}, {10, 0, 0x4226a0 + 129, 2, 0x0020E700},
      {10, 1, 0x422740 + 129, 0xFF, 0},      {12, 0, 0x422a40 + 128, 2, 0x0020E108},
      {12, 1, 0x422af0 + 128, 2, 0x0020E108}, {12, 0, 0x422a40 + 128, 3, 0x0020DFF8},
      {12, 1, 0x422af0 + 128, 0xFF, 0x0020DFF8},
  };
  // clang-format on
  for (const Case& k : cases) {
    Listing l(1);
    // The other layer's selector holds a value that would choose differently.
    const u32 other = k.layer == 0 ? k.selector_at + (k.variant == 2    ? 192
                                                      : k.variant == 9  ? 144
                                                      : k.variant == 10 ? 160
                                                                        : 176)
                                   : k.selector_at - (k.variant == 2    ? 192
                                                      : k.variant == 9  ? 144
                                                      : k.variant == 10 ? 160
                                                                        : 176);
    Put8(other, 0x77);
    Put8(k.selector_at, k.selector);
    Call(game::kListStart, {k.variant, k.layer, game::kParamLineBuffer});
    const auto calls = l.FormatterCalls();
    if (k.formatter == 0) {
      // A selector without a formatter must make no call at all, not even to the placer. The
      // braces turn the byte into an int so that a failure prints a number and not a character.
      EXPECT_TRUE(CallsAre(l.s, {})) << k.variant << " " << int{k.selector};
      continue;
    }
    // One line means two calls, the second being the one that answers 0.
    ASSERT_EQ(calls.size(), 2u) << k.variant << " " << int{k.selector};
    EXPECT_EQ(calls[0].address, k.formatter) << k.variant << " " << int{k.selector};
    if (k.variant == 10) {
      EXPECT_EQ(calls[0].Arg(4), 0x004226A0u);
    }
  }
}

TEST(ParamListDraw, VariantsOutsideTheTableAndOtherWords) {
  // 15 is the first index past the table, 0x7F and 0x80 sit on either side of the sign bit, and
  // 0xFF would be -1 as a signed byte.
  for (u64 v : {15ull, 0xFFull, 0x80ull, 0x7Full}) {
    Listing l;
    Call(game::kListStart, {v, 0, game::kParamLineBuffer});
    ASSERT_TRUE(CallsAre(l.s, {})) << v;
  }
  {
    // Only the low bytes of a0 and a1 count: 0x103 is variant 3, 0x200 layer 0.
    Listing l(1);
    Call(game::kListStart, {0x103, 0x200, game::kParamLineBuffer});
    ASSERT_EQ(l.FormatterCalls().size(), 2u);
    EXPECT_EQ(l.FormatterCalls()[0].address, 0x0020F258u);
    EXPECT_EQ(l.FormatterCalls()[0].Arg(1), 0u);
    EXPECT_EQ(l.FormatterCalls()[0].Arg(2), 0x01C00300u);
  }
  {
    // A word outside the routine: a jump there with ra as the call gave it.
    Listing l;
    l.s.Add(game::kGameEntry);
    // This has to follow the construction of Listing, which fills the whole table.
    Put32(game::kVariantTable + 4 * 4, game::kGameEntry);
    Call(game::kListStart, {4, 1, game::kParamLineBuffer});
    ASSERT_TRUE(CallsAre(l.s, {game::kGameEntry}));
    // ra and sp still hold the caller's values, so the routine must reach the jump without having
    // changed either, and the target returns straight to the caller.
    EXPECT_EQ(l.s.Calls(game::kGameEntry)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(l.s.Calls(game::kGameEntry)[0].Sp(), kTestSp);
  }
  {
    // A word inside a body's stretch enters that body there.
    Listing l(1);
    // 0x00218720 is 12 bytes past the start of body 6 at 0x218714 and before body 7 at 0x218754,
    // so body 6's formatter is expected.
    Put32(game::kVariantTable + 4 * 5, 0x00218720);
    Call(game::kListStart, {5, 0, game::kParamLineBuffer});
    ASSERT_EQ(l.FormatterCalls().size(), 2u);
    EXPECT_EQ(l.FormatterCalls()[0].address, 0x0020EF98u);
  }
}

TEST(ParamListDraw, BudgetSweep) {
  for (u32 v : {0u, 10u, 13u, 20u}) {
    SCOPED_TRACE(v);
    Listing l(2);
    // The lambda lays its inputs anew on each run. The fixture's records grow over all runs, so
    // only the calls after mark go into the text that describes one run.
    const auto units = BudgetSweep(
        [&](Context& ctx) {
          LayVariantTable();
          // Selector 3 sends variant 10 to formatter 0x0020E688. The other variants in the sweep
          // do not depend on this byte.
          Put8(0x4226a0 + 129, 3);
          const size_t mark = l.s.Order().size();
          SetArgs(ctx, {v, 0, game::kParamLineBuffer});
          CallGuest(ctx, game::kListStart);
          std::string left;
          for (size_t i = mark; i < l.s.Order().size(); ++i) left += " " + std::to_string(l.s.Order()[i]);
          return left;
        },
        game::kListStart, game::kListScreen2Init);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kListStart);
  }
}

struct Drawing {
  Rows rows{{game::kParamDraw, game::kLinePlace, game::kTextWidth}};
  StandIns s;
  Drawing() {
    for (u32 a : {game::kOpenSection, game::kCloseSection, game::kDrawText, game::kListStart}) s.Add(a);
    // The panel is copied at every list call because the handler changes it between the layers;
    // read afterwards, it would show only the last state.
    s.Capture(game::kListStart, {StandIns::At(kPanel, 112)});
    Poison(kPanel, 112);
    Put32(game::kParamPanelWord, kPanel);
    // 0xFE has its top bit set, so the variant argument shows whether the byte is sign-extended on
    // its way to the list routine.
    PutRecord(kPanel, {F32(84, 280.0f), F32(88, 590.0f), U8(105, 0xFE)});
  }
};

TEST(ParamPanelDraw, VisibleLayersInOrder) {
  struct Case {
    i32 current, incoming;
    float current_alpha, incoming_alpha;
    // A layer is expected when its entry is not negative and its alpha is not zero. With entries
    // -1 and 1 and alphas 60 and 68 only layer 1 remains; with both alphas at 0 none does, and the
    // section is still opened and closed.
    std::vector<u32> layers;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 1, 0.0f, 12.0f, {1}},        {1, 1, 128.0f, 0.0f, {0}}, {1, 1, 60.0f, 68.0f, {0, 1}},
      {-1, 1, 60.0f, 68.0f, {1}},      {1, -1, 60.0f, 68.0f, {0}}, {0, 7, 0.0f, 0.0f, {}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Drawing d;
    PutRecord(kPanel, {U32(76, static_cast<u32>(k.current)), U32(80, static_cast<u32>(k.incoming)),
                       F32(96, k.current_alpha), F32(100, k.incoming_alpha)});
    Call(game::kParamDraw, {105});
    std::vector<u32> order = {game::kOpenSection};
    for (size_t n = 0; n < k.layers.size(); ++n) order.push_back(game::kListStart);
    order.push_back(game::kCloseSection);
    ASSERT_EQ(d.s.Order(), order);
    const auto& reg = d.s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(reg.Arg(0), 0x47u);
    EXPECT_EQ(reg.Arg(1), 0x30000u);
    EXPECT_EQ(reg.Arg(2), 5u);
    EXPECT_EQ(reg.Arg(3), 1u);
    const auto& lists = d.s.Calls(game::kListStart);
    ASSERT_EQ(lists.size(), k.layers.size());
    for (size_t n = 0; n < lists.size(); ++n) {
      const u32 layer = k.layers[n];
      EXPECT_EQ(lists[n].Arg(0), 0xFFFFFFFFFFFFFFFEull);
      EXPECT_EQ(lists[n].Arg(1), layer);
      EXPECT_EQ(lists[n].Arg(2), game::kParamLineBuffer);
      EXPECT_EQ(lists[n].Arg(3), kPanel);
      // The two layers have separate calls, so the return address is +24 for layer 0 and +32 for
      // layer 1.
      EXPECT_EQ(lists[n].Ra(), game::kParamDraw + 24 + 8 * layer);
      const std::vector<u8>& seen = lists[n].windows[0];
      // Both layers must begin at the start height 280.0 kept at +84, since the placer moves the
      // working height at +4 with every line.
      EXPECT_EQ(WordsOf(std::vector<u8>(seen.begin() + 4, seen.begin() + 8))[0], Bits(280.0f));
      EXPECT_EQ(WordsOf(std::vector<u8>(seen.begin() + 28, seen.begin() + 32))[0],
                Bits(layer == 0 ? k.current_alpha : k.incoming_alpha));
      EXPECT_EQ(WordsOf(std::vector<u8>(seen.begin() + 44, seen.begin() + 48))[0], game::kParamLineBuffer);
    }
  }
}

TEST(ParamPanelDraw, LinePlacerRightAlignsWithTheRealWidth) {
  struct Case {
    const char* text;
    float x;
  };
  // The width is subtracted from the right edge, 590.0. Ten letters take 120 and leave 470; "A
  // I$B" takes 12 + 4 + 4 + 4 + 12 = 36 and leaves 554; an empty line stays at 590.
  for (const Case& k : {Case{"ABCDEFGHJK", 470.0f}, Case{"A I$B", 554.0f}, Case{"", 590.0f}}) {
    Drawing d;
    PutString(game::kParamLineBuffer, k.text);
    PutRecord(kPanel, {U32(44, game::kParamLineBuffer), F32(4, 296.0f)});
    Call(game::kLinePlace, {});
    EXPECT_EQ(GetF32(kPanel + 0), k.x) << k.text;
    // Each placed line moves the height by 16.0, from 296 to 312, even when its text is empty.
    EXPECT_EQ(GetF32(kPanel + 4), 312.0f);
    ASSERT_TRUE(CallsAre(d.s, {game::kDrawText}));
    EXPECT_EQ(d.s.Calls(game::kDrawText)[0].Arg(0), kPanel);
    EXPECT_EQ(d.s.Calls(game::kDrawText)[0].Ra(), game::kLinePlace + 24);
  }
}

}  // namespace
}  // namespace zo2zori::testing
