// Tests of the options screen's set-up (generated/guest/lifted_017/0025e770.cpp) on poisoned
// memory: the title layout, each item's label and the value elements of its kind through the
// game's real element set-ups (their fields against the game's table), the frame element's
// delay, the flags and glow words, and, with recording stand-ins, the calls' sites and order
// and the budget charged.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kJ = 0x01000000, kStateBytes = 0x4E00, kLayouts = 0x01380000;

u32 Label(u32 i) { return kJ + 0x4330 + 160 * i; }

void PutItems(const std::vector<u8>& kinds, i32 count) {
  for (u32 i = 0; i < 6; ++i) Put8(kJ + 0x4327 + i, i < kinds.size() ? kinds[i] : 0xEE);
  Put32(game::kItemCount, static_cast<u32>(count));
}

// A `MenuElement` as the element set-up leaves it with the given place, extent and words.
void ExpectElement(u32 e, std::vector<float> place, std::vector<u32> words, u8 delay) {
  EXPECT_EQ((std::vector<float>{GetF32(e + 16), GetF32(e + 20), GetF32(e + 24), GetF32(e + 28), GetF32(e + 40)}),
            place);
  EXPECT_EQ(
      (std::vector<u32>{Get32(e + 64), Get32(e + 68), Get32(e + 72), Get32(e + 80), Get32(e + 84), Get32(e + 88)}),
      words);
  EXPECT_EQ(Get8(e + 35), delay);
  EXPECT_EQ(Get8(e + 32), 0u);
}

class OptionsSetUp : public testing::Test {
 protected:
  void SetUp() override {
    Poison(kJ, kStateBytes, 0x3C);
    Poison(kLayouts, 80, 0x5A);
    Put32(game::kWorkWord, kJ);
    Put32(game::kLayoutWord, kLayouts);
    PutF32(kJ + 8, 77.25f);
  }
};

TEST_F(OptionsSetUp, BuildsEachItemsElementsByItsKind) {
  Rows rows({game::kOptionsSetUp, game::kElementInit, game::kSpriteSetUp});
  // Items: first slider, first setting, exit, second setting, second slider, fourth setting.
  PutItems({7, 9, 12, 10, 8, 13}, 6);
  const MemorySnapshot before({{kJ, kStateBytes}, {kLayouts, 80}});
  EXPECT_EQ(Call(game::kOptionsSetUp, {}, Returns::kWord).v0, 1u);
  const std::vector<u32> label_words = {5, 125, 150, 255, 134, 45}, value_words = {2, 99, 119, 255, 134, 45};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    ExpectElement(Label(i), {16.0f, 56.0f + 32.0f * static_cast<float>(i), 180.0f, 24.0f, 4.0f}, label_words,
                  static_cast<u8>(3 * (i + 1)));
  }
  // The sliders: items 0 and 4.
  const std::vector<std::pair<u32, u32>> sliders = {{0x46F0, 0}, {0x4760, 4}};
  for (const auto& [offset, item] : sliders) {
    const u32 e = kJ + offset;
    SCOPED_TRACE(offset);
    std::vector<float> floats;
    for (u32 k = 0; k < 8; ++k) floats.push_back(GetF32(e + 16 + 4 * k));
    EXPECT_EQ(floats, (std::vector<float>{204.0f, 56.0f + 32.0f * static_cast<float>(item), 208.0f, 24.0f, 16.0f, 8.0f,
                                          129.0f, 10.0f}));
    EXPECT_EQ(GetWords(e + 64, 3), (std::vector<u32>{2, 99, 119}));
    EXPECT_EQ(Get32(e + 52), 0u);
    EXPECT_EQ(Get8(e + 50), 3 * (item + 1));
  }
  // The settings: the first (item 1) with its own widths, the second (item 3) and the fourth
  // (item 5) with the others'; the third's pair is left alone.
  ExpectElement(kJ + 0x47D0, {204.0f, 88.0f, 112.0f, 24.0f, 4.0f}, value_words, 6);
  ExpectElement(kJ + 0x4870, {320.0f, 88.0f, 92.0f, 24.0f, 4.0f}, value_words, 6);
  ExpectElement(kJ + 0x4910, {204.0f, 152.0f, 102.0f, 24.0f, 4.0f}, value_words, 12);
  ExpectElement(kJ + 0x49B0, {310.0f, 152.0f, 102.0f, 24.0f, 4.0f}, value_words, 12);
  ExpectElement(kJ + 0x4B90, {204.0f, 216.0f, 102.0f, 24.0f, 4.0f}, value_words, 18);
  ExpectElement(kJ + 0x4C30, {310.0f, 216.0f, 102.0f, 24.0f, 4.0f}, value_words, 18);
  EXPECT_EQ(GetWords(kJ + 0x4A50, 40), std::vector<u32>(40, 0x3C3C3C3C)) << "no third setting";
  ExpectElement(kJ + 0x4CD0, {16.0f, 396.0f, 608.0f, 32.0f, 4.0f}, label_words, 21);
  // Flags, glow and the assignment screen's cursor pair; nothing else of the record's header.
  EXPECT_EQ(GetBytes(kJ + 0x4325, 2), (std::vector<u8>{1, 1}));
  EXPECT_EQ(GetWords(kJ + 0x4D70, 6), std::vector<u32>(6, 0));
  EXPECT_EQ(Get16(kJ + 0x4D90), 0u);
  EXPECT_EQ(Get16(kJ + 0x4D92), 1u);
  EXPECT_EQ(before.ChangesOutside({{kLayouts, 78}, {kJ + 0x4325, 2}, {kJ + 0x4330, 0x4D94 - 0x4330}}), "");
  EXPECT_EQ(Get32(kJ + 0x4320), 0x3C3C3C3Cu) << "the options cursor is not written";
  EXPECT_EQ(Get8(kJ + 3), 0x3Cu);
  // The title layout.
  std::vector<float> floats;
  for (u32 k = 0; k < 14; ++k) floats.push_back(GetF32(kLayouts + 4 * k));
  EXPECT_EQ(floats, (std::vector<float>{77.25f, 24, 464, 40, 16, 16, 5, 50, 5, 125, 150, 128, 0, 0}));
  EXPECT_EQ(GetWords(kLayouts + 56, 5), (std::vector<u32>{0xFFFFFFFF, 0xFFFFFFFF, 10, 1, 0xFFFFFFFF}));
  EXPECT_EQ(GetBytes(kLayouts + 76, 4), (std::vector<u8>{0, 0xFF, 0x5A, 0x5A}));
}

TEST_F(OptionsSetUp, CallsFromTheirSitesInItemOrder) {
  struct Case {
    std::vector<u8> kinds;
    i32 count;
    std::vector<u32> sites;   // each call's return address less 8
    std::vector<u32> delays;  // t3 (element) or t1 (slider)
    std::vector<float> ys;    // f13
    size_t units;             // budget units charged at the entry
  };
  const std::vector<Case> cases = {
      {{}, 0, {64}, {3}, {396.0f}, 1},
      {{}, -4, {64}, {3}, {396.0f}, 1},
      {{12, 6, 14}, 3, {8, 8, 8, 64}, {3, 6, 9, 12}, {56, 88, 120, 396}, 3},
      {{9, 9}, 2, {8, 32, 32, 8, 32, 32, 64}, {3, 3, 3, 6, 6, 6, 9}, {56, 56, 56, 88, 88, 88, 396}, 6},
      {{8, 11, 7, 13},
       4,
       {8, 24, 8, 48, 48, 8, 16, 8, 56, 56, 64},
       {3, 3, 6, 6, 6, 9, 9, 12, 12, 12, 15},
       {56, 56, 88, 88, 88, 120, 120, 152, 152, 152, 396},
       8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    Rows rows({game::kOptionsSetUp});
    StandIns s;
    s.Add(game::kElementInit);
    s.Add(game::kSpriteSetUp);
    PutItems(k.kinds, k.count);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    {
      LoopHeads heads(ctx);
      EXPECT_EQ(CallGuest(ctx, game::kOptionsSetUp, Returns::kWord).v0, 1u);
      EXPECT_EQ(heads.Heads(), std::vector<u32>(k.units, game::kOptionsSetUp));
    }
    std::vector<u32> sites, delays;
    std::vector<float> ys;
    size_t element = 0, slider = 0;
    for (u32 address : s.Order()) {
      const RecordedCall& call = address == game::kElementInit ? s.Calls(game::kElementInit)[element++]
                                                               : s.Calls(game::kSpriteSetUp)[slider++];
      sites.push_back(call.Ra() - 8 - game::kOptionsSetUp);
      delays.push_back(static_cast<u32>(address == game::kElementInit ? call.gpr[lifted::kT3] : call.gpr[lifted::kT1]));
      ys.push_back(Float(call.fpr[1]));
      EXPECT_EQ(call.Sp(), sp - 0x70);
    }
    EXPECT_EQ(sites, k.sites);
    EXPECT_EQ(delays, k.delays);
    EXPECT_EQ(ys, k.ys);
  }
}

}  // namespace
