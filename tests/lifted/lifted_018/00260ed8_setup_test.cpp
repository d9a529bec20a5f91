// The button assignment screen's set-up: its calls with their registers, sites and stack word in
// order (the 46 element set-ups, the text measurement, the message window by the text's size
// with the minimum width, the group switch and the input reset); then as a chain through the
// real element initialiser and the real group switch: the bar layout records field by field,
// the two line lists (the bytes left alone included), every list element, the view flags, the
// loop heads, and a second run that leaves the same memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWork = 0x00A00000, kWorkBytes = 0x7000;
constexpr u32 kLayout = 0x00B00000;
constexpr u32 kFrameSp = kTestSp - 208;

void LayWork(float left) {
  Poison(kWork, kWorkBytes);
  Put32(game::kWorkWord, kWork);
  PutF32(kWork + 8, left);
  Poison(kLayout, 160);
  Put32(game::kLayoutWord, kLayout);
}

// The measurement stand-in: the text is w by h.
StandIns::Behaviour Measures(float w, float h) {
  return [w, h](lifted::Context& c) {
    PutF32(static_cast<u32>(c.gpr[lifted::kA1]), w);
    PutF32(static_cast<u32>(c.gpr[lifted::kA2]), h);
  };
}

struct Element {
  u32 address;
  float x, y, width;
};
// The element set-ups in calling order: the left column (group 2's after line 0 of group 0),
// then line by line group 1 and group 3.
std::vector<Element> ExpectedElements() {
  std::vector<Element> out;
  for (u32 i = 0; i < 15; ++i) {
    const float y = 56.0f + 28.0f * static_cast<float>(i);
    out.push_back({kWork + 19888 + 160 * i, 16.0f, y, i == 14 ? 180.0f : 48.0f});
    if (i == 0) out.push_back({kWork + 24688, 16.0f, 56.0f, 48.0f});
  }
  for (u32 i = 0; i < 15; ++i) {
    const float y = 56.0f + 28.0f * static_cast<float>(i);
    out.push_back({kWork + 22288 + 160 * i, 68.0f, y, i == 14 ? 0.0f : 180.0f});
    out.push_back({kWork + 24848 + 160 * i, 68.0f, y, i == 14 ? 0.0f : 180.0f});
  }
  return out;
}

void StandInCallees(StandIns& s, float w, float h, bool real_init) {
  s.Strict(real_init
               ? std::initializer_list<u32>{game::kButtonScreenSetUp, game::kElementGroupSwitch, game::kElementInit}
               : std::initializer_list<u32>{game::kButtonScreenSetUp, game::kElementGroupSwitch});
  if (!real_init) s.Add(game::kElementInit);
  s.Add(game::kMeasure, Measures(w, h));
  s.Add(game::kWindowInit);
  s.Add(game::kInputReset);
}

TEST(ButtonScreenSetUp, CallsTheElementInitialiserFortySixTimes) {
  Rows rows({game::kButtonScreenSetUp, game::kElementGroupSwitch});
  LayWork(164.0f);
  StandIns s;
  StandInCallees(s, 100.0f, 24.0f, false);
  const CallResult r = Call(game::kButtonScreenSetUp, {}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  const std::vector<Element> expected = ExpectedElements();
  const auto& calls = s.Calls(game::kElementInit);
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t n = 0; n < calls.size(); ++n) {
    SCOPED_TRACE(n);
    const RecordedCall& k = calls[n];
    EXPECT_EQ(k.Arg(0), expected[n].address);
    const u64 colours[] = {5, 125, 150, 255, 134, 45, 15};
    for (int a = 0; a < 7; ++a) EXPECT_EQ(k.Arg(a + 1), colours[a]) << a;
    EXPECT_EQ(k.fpr[0], Bits(expected[n].x));
    EXPECT_EQ(k.fpr[1], Bits(expected[n].y));
    EXPECT_EQ(k.fpr[2], Bits(expected[n].width));
    EXPECT_EQ(k.fpr[3], Bits(24.0f));
    EXPECT_EQ(k.fpr[4], Bits(4.0f));
    const u32 site = n < 16 ? (n == 1 ? 16 : 8) : (n % 2 == 0 ? 24 : 32);
    EXPECT_EQ(k.Ra(), game::kButtonScreenSetUp + site + 8);
    EXPECT_EQ(k.Sp(), kFrameSp);
  }
  ASSERT_EQ(s.Calls(game::kMeasure).size(), 1u);
  const RecordedCall& m = s.Calls(game::kMeasure)[0];
  EXPECT_EQ(m.Arg(0), game::kMessageText);
  EXPECT_EQ(m.Arg(1), kFrameSp + 16);
  EXPECT_EQ(m.Arg(2), kFrameSp + 20);
  EXPECT_EQ(m.Ra(), game::kButtonScreenSetUp + 48);
  ASSERT_EQ(s.Calls(game::kInputReset).size(), 1u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(1), 1u);
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Ra(), game::kButtonScreenSetUp + 80);
  std::vector<u32> order(46, game::kElementInit);
  for (u32 a : {game::kMeasure, game::kWindowInit, game::kInputReset}) order.push_back(a);
  EXPECT_EQ(s.Order(), order);
  // The frame: f20 and f21 at +192 and +200, the window's address at +24.
  EXPECT_EQ(Get32(kFrameSp + 192), FloatCanary(20));
  EXPECT_EQ(Get32(kFrameSp + 200), FloatCanary(21));
  EXPECT_EQ(Get32(kFrameSp + 24), kWork + 27248);
}

TEST(ButtonScreenSetUp, CentresTheMessageWindowOnItsText) {
  Rows rows({game::kButtonScreenSetUp, game::kElementGroupSwitch, game::kElementInit});
  struct Case {
    float w, h;
    float x, y, panel_w, panel_h;
  };
  const Case cases[] = {
      {100.0f, 24.0f, 144.0f, 188.0f, 352.0f, 72.0f},   // narrower than 304: the minimum panel
      {400.0f, 48.0f, 96.0f, 176.0f, 448.0f, 96.0f},    // a text 400 wide
      {0.0f, 0.0f, 144.0f, 200.0f, 352.0f, 48.0f},      // the empty text
      {304.0f, 72.0f, 144.0f, 164.0f, 352.0f, 120.0f},  // exactly the minimum
      {303.5f, 24.0f, 144.0f, 188.0f, 352.0f, 72.0f},   // just below it
      {305.0f, 24.0f, 143.5f, 188.0f, 353.0f, 72.0f},   // just above it
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.w);
    LayWork(164.0f);
    StandIns s;
    StandInCallees(s, k.w, k.h, true);
    Call(game::kButtonScreenSetUp, {}, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kWindowInit).size(), 1u);
    const RecordedCall& c = s.Calls(game::kWindowInit)[0];
    EXPECT_EQ(c.Arg(0), kWork + 27248);
    EXPECT_EQ(c.Arg(1), 3u);
    EXPECT_EQ(c.Arg(2), game::kWindowString);
    EXPECT_EQ(c.Arg(3), game::kMessageText);
    const float floats[] = {k.x, k.y, k.panel_w, k.panel_h, 0.0f, k.x - 8.0f, k.y - 8.0f, k.panel_w + 16.0f};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(c.fpr[f], Bits(floats[f])) << "f" << 12 + f;
    EXPECT_EQ(c.Word(0), Bits(k.panel_h + 16.0f));
    EXPECT_EQ(c.Ra(), game::kButtonScreenSetUp + 56);
    EXPECT_EQ(c.Sp(), kFrameSp);
  }
}

// The expected layout record: offset -> 32-bit word.
struct LayoutWord {
  u32 offset, top, bottom;
};

void ExpectSetUpMemory(float left) {
  SCOPED_TRACE("memory");
  // clang-format off
  const LayoutWord words[] = {
      {0, Bits(left), Bits(16.0f)},          {4, Bits(24.0f), Bits(408.0f)},  {8, Bits(464.0f), Bits(624.0f)},
      {12, Bits(40.0f), Bits(424.0f)},       {16, Bits(16.0f), Bits(16.0f)},  {20, Bits(16.0f), Bits(16.0f)},
      {24, Bits(5.0f), Bits(5.0f)},          {28, Bits(50.0f), Bits(50.0f)},  {32, Bits(5.0f), Bits(5.0f)},
      {36, Bits(125.0f), Bits(125.0f)},      {40, Bits(150.0f), Bits(150.0f)}, {44, Bits(128.0f), Bits(128.0f)},
      {48, 0, 0},                            {52, 0, 0},                      {56, 0xFFFFFFFF, 0xFFFFFFFF},
      {60, 0xFFFFFFFF, 0xFFFFFFFF},          {64, 10, 11},                    {68, 1, 1},
      {72, 0xFFFFFFFF, 0xFFFFFFFF},          {76, 0xCDCDFF00, 0xCDCDFF00},  // +76 = 0, +77 = 255, +78/+79 kept
  };
  // clang-format on
  for (const LayoutWord& w : words) {
    EXPECT_EQ(Get32(kLayout + w.offset), w.top) << "top +" << w.offset;
    EXPECT_EQ(Get32(kLayout + 80 + w.offset), w.bottom) << "bottom +" << w.offset;
  }
  // Line lists: A lines 0-14 at entries 1-15, B lines 0-13 at entries 1-14; the absent entries'
  // byte +1 and every byte +2/+3 left alone.
  for (u32 k = 0; k < 17; ++k) {
    const u32 a = kWork + 27632 + 4 * k, b = kWork + 27700 + 4 * k;
    const bool in_a = k >= 1 && k <= 15, in_b = k >= 1 && k <= 14;
    EXPECT_EQ(Get32(a), 0xCDCD0000u | (in_a ? (k - 1) << 8 | 1 : 0xCD00u)) << "A " << k;
    EXPECT_EQ(Get32(b), 0xCDCD0000u | (in_b ? (k - 1) << 8 | 1 : 0xCD00u)) << "B " << k;
  }
  for (const Element& e : ExpectedElements()) {
    SCOPED_TRACE(e.address);
    EXPECT_EQ(GetF32(e.address + 16), e.x);
    EXPECT_EQ(GetF32(e.address + 20), e.y);
    EXPECT_EQ(GetF32(e.address + 24), e.width);
    EXPECT_EQ(GetF32(e.address + 28), 24.0f);
    EXPECT_EQ(GetF32(e.address + 40), 4.0f);
    EXPECT_EQ(GetWords(e.address + 64, 3), (std::vector<u32>{5, 125, 150}));
    EXPECT_EQ(GetWords(e.address + 80, 3), (std::vector<u32>{255, 134, 45}));
    const bool second_view = e.address >= kWork + 24688;
    EXPECT_EQ(Get8(e.address + 32), second_view ? 2 : 0);
    EXPECT_EQ(Get8(e.address + 35), second_view ? 0 : 15);
  }
  EXPECT_EQ(Get8(kWork + 19861), 1);
  EXPECT_EQ(Get8(kWork + 19862), 0);
  EXPECT_EQ(Get8(kWork + 19863), 0);
  EXPECT_EQ(Get32(kWork + 19876), 0u);
}

TEST(ButtonScreenSetUp, FillsTheLayoutsListsElementsAndFlags) {
  Rows rows({game::kButtonScreenSetUp, game::kElementGroupSwitch, game::kElementInit});
  LayWork(168.0f);
  StandIns s;
  StandInCallees(s, 100.0f, 24.0f, true);
  MemorySnapshot before({{kWork, kWorkBytes}});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kButtonScreenSetUp, Returns::kWord).v0, 1u);
  ExpectSetUpMemory(168.0f);
  // Nothing but the elements, the lists and the flags changed in the work record.
  EXPECT_EQ(before.ChangesOutside({{kWork + 19861, 3}, {kWork + 19876, 4}, {kWork + 19888, 27248 - 19888},
                                   {kWork + 27632, 4 * 34}}),
            "");
  const std::pair<u32, size_t> counts[] = {{0x002616D8, 17}, {0x00261708, 15}, {0x00261738, 17},
                                           {0x00261768, 14}, {0x002617B8, 15}, {0x002617C0, 15},
                                           {0x00261880, 15}, {0x00261898, 15}, {0x00262D40, 1},
                                           {0x00262D90, 15}};
  size_t total = 0;
  for (const auto& [head, n] : counts) {
    EXPECT_EQ(heads.Count(head), n) << std::hex << head;
    total += n;
  }
  ASSERT_EQ(heads.Heads().size(), total);
  // The second pass over the list elements comes after the first: 0x2617c0 follows 0x2617b8.
  ASSERT_GE(heads.Heads().size(), 65u);
  EXPECT_EQ(heads.Heads()[63], 0x002617B8u);
  EXPECT_EQ(heads.Heads()[64], 0x002617C0u);
}

TEST(ButtonScreenSetUp, RunsTwiceToTheSameMemory) {
  Rows rows({game::kButtonScreenSetUp, game::kElementGroupSwitch, game::kElementInit});
  LayWork(164.0f);
  StandIns s;
  StandInCallees(s, 120.0f, 48.0f, true);
  Call(game::kButtonScreenSetUp, {}, Returns::kWord);
  const std::vector<u8> first = GetBytes(kWork, kWorkBytes), layout = GetBytes(kLayout, 160);
  // Scribble over what the set-up owns; the second run puts it all back.
  for (u32 k = 0; k < 46; ++k) {
    Put8(kWork + 19888 + 160 * k + 32, 1);
    Put8(kWork + 19888 + 160 * k + 35, 3);
  }
  Put8(kWork + 19862, 1);
  Put8(kWork + 19863, 1);
  Put8(kWork + 27632 + 4 * 16, 1);
  Put8(kWork + 27700 + 4 * 15, 1);
  Call(game::kButtonScreenSetUp, {}, Returns::kWord);
  EXPECT_EQ(GetBytes(kWork, kWorkBytes), first);
  EXPECT_EQ(GetBytes(kLayout, 160), layout);
  ExpectSetUpMemory(164.0f);
}

}  // namespace
}  // namespace zo2zori::testing
