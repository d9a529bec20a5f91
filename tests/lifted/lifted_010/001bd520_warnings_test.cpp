// The setup screen's assembly warnings and its release routine at their interface, with
// recording stand-ins for the value routines, the image widget creator and remover, the pad
// auto-repeat switch and the heap. Expected values are the game's tables: the limits, the layout
// record offsets and the object slot pairs.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

class Warnings : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = heap_.Record(4160);
    Put32(game::kScreenRecordPtr, record_);
    // Any word other than 0xFFFFFFFF counts as filled, so by default no limit is forced to zero.
    for (u32 w = 0; w < 14; ++w) Put32(game::kPartListB + 4 * w, 2);
    // The limits are halfwords: 100 for the first value, 50 for the second and 70 for the third.
    // The fourth value has none.
    Put16(0x01D1E29A, 100);
    Put16(0x01D1E128, 50);
    Put16(0x01D1E4C0, 70);
    for (u32 k = 0; k < 4; ++k) {
      // Reads values_ at the moment of the call, so tests need not register again after a change.
      // The cast keeps the sign across the whole 64-bit register, which the negative cases depend
      // on.
      s_.Add(routines_[k], [this, k](lifted::Context& c) { c.gpr[lifted::kV0] = static_cast<u64>(values_[k]); });
    }
    s_.Add(game::kImage);
    s_.Add(game::kImageRemove);
  }
  // The created layouts as record offsets, and the removed id pairs.
  std::vector<u32> Created() const {
    std::vector<u32> out;
    // Subtracting the block address turns each argument into a layout offset. 0xA20 is 2208 + 96 *
    // 4, the image record with slot 18. The list is cumulative over all calls in the test.
    for (const RecordedCall& call : s_.Calls(game::kImage)) out.push_back(static_cast<u32>(call.Arg(0)) - record_);
    return out;
  }
  std::vector<std::pair<u32, u32>> Removed() const {
    std::vector<std::pair<u32, u32>> out;
    for (const RecordedCall& call : s_.Calls(game::kImageRemove)) {
      // One remove call takes both slots of a warning, while creating it takes two calls with one
      // layout each.
      out.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)));
    }
    return out;
  }
  std::vector<u8> Flags() const { return GetBytes(record_ + 0x1030, 4); }

  // Index k ties together the routine, its answer in values_ and its flag byte at 0x1030 + k, so
  // the three orders must stay the same.
  const u32 routines_[4] = {game::kFirstTotal, game::kSecondTotal, game::kThirdTotal, game::kEmptySlots};
  i64 values_[4] = {0, 0, 0, 0};
  Rows rows_{game::kCheckIndicators};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(Warnings, EachWarningIsCreatedOnceWhenRaisedAndRemovedOnceWhenCleared) {
  values_[0] = 101;  // above 100
  values_[1] = 50;   // equal: not raised
  values_[2] = 71;
  // The low byte of 0x4000 is zero, so a check that looked only at that byte would miss this
  // warning.
  values_[3] = 0x4000;
  Call(game::kCheckIndicators, {});
  // Each warning's images are created right after its own routine answers and before the next
  // routine is called.
  ASSERT_TRUE(CallsAre(s_, {game::kFirstTotal, game::kImage, game::kImage, game::kSecondTotal, game::kThirdTotal,
                            game::kImage, game::kImage, game::kEmptySlots, game::kImage, game::kImage}));
  // Warnings 1, 3 and 4 each bring a pair of layouts, 96 bytes apart. The pair 0xAE0 and 0xB40 of
  // warning 2 is absent because 50 does not exceed 50.
  EXPECT_EQ(Created(), (std::vector<u32>{0xA20, 0xA80, 0xBA0, 0xC00, 0xC60, 0xCC0}));
  EXPECT_EQ(Flags(), (std::vector<u8>{1, 0, 1, 1}));
  for (u32 k = 0; k < 4; ++k) {
    const RecordedCall& call = s_.Calls(routines_[k])[0];
    EXPECT_EQ(call.Arg(0), game::kPartListB);
    EXPECT_EQ(call.Arg(1), 0x003EE850u);
    // Only the first routine's third argument is pinned down; for the others the register is left
    // unchecked.
    if (k == 0) {
      EXPECT_EQ(call.Arg(2), 0u);
    }
  }
  EXPECT_EQ(s_.Calls(game::kFirstTotal)[0].Ra(), game::kCheckIndicators + 16);
  EXPECT_EQ(s_.Calls(game::kEmptySlots)[0].Ra(), game::kCheckIndicators + 8 + 96 + 8);
  // Nothing changed: nothing created or removed.
  const size_t calls = s_.Order().size();
  Call(game::kCheckIndicators, {});
  // The four added calls are the value routines, which run on every check. The flags keep images
  // that are already shown from being created again.
  EXPECT_EQ(s_.Order().size(), calls + 4);
  EXPECT_EQ(Created().size(), 6u);
  // Warnings 1 and 4 clear, 2 raised.
  values_[0] = 100;
  values_[1] = 51;
  values_[3] = 0;
  Call(game::kCheckIndicators, {});
  EXPECT_EQ(Removed(), (std::vector<std::pair<u32, u32>>{{18, 19}, {24, 25}}));
  EXPECT_EQ(Created(), (std::vector<u32>{0xA20, 0xA80, 0xBA0, 0xC00, 0xC60, 0xCC0, 0xAE0, 0xB40}));
  EXPECT_EQ(Flags(), (std::vector<u8>{0, 1, 1, 0}));
}

TEST_F(Warnings, AnEmptyListWordMakesTheLimitZeroAndTheTestIsSigned) {
  struct Case {
    u32 word;  // the list word that enables the limit
    u32 k;
    i64 value;
    bool raised;
  };
  // The list word and the routine it affects differ: word 3 governs value 0, word 1 value 1 and
  // word 6 value 2. An unsigned test would take -5 as a huge number and raise the warning.
  for (const Case& k : {Case{3, 0, 1, true}, Case{3, 0, 0, false}, Case{3, 0, -5, false}, Case{1, 1, 1, true},
                        Case{6, 2, 1, true}, Case{6, 2, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << k.word << " " << k.value);
    Put32(game::kPartListB + 4 * k.word, 0xFFFFFFFF);
    // Clears the flags so that a warning raised by the previous case does not carry over.
    PutBytes(record_ + 0x1030, {0, 0, 0, 0});
    for (i64& v : values_) v = 0;
    values_[k.k] = k.value;
    Call(game::kCheckIndicators, {});
    EXPECT_EQ(Flags()[k.k], k.raised ? 1u : 0u);
    // Refills the word; otherwise its limit would stay zero in the cases that follow.
    Put32(game::kPartListB + 4 * k.word, 2);
  }
  // With the word set, a negative value against a limit of 100 stays clear; 0x8000 limits are
  // zero-extended.
  PutBytes(record_ + 0x1030, {0, 0, 0, 0});
  // Sign-extended, this limit would be -32768 and 0x7FFF would exceed it. As 32768 it holds back
  // 32767 and lets 32769 through.
  Put16(0x01D1E29A, 0x8000);
  values_[0] = 0x7FFF;
  Call(game::kCheckIndicators, {});
  EXPECT_EQ(Flags()[0], 0u);
  values_[0] = 0x8001;
  Call(game::kCheckIndicators, {});
  EXPECT_EQ(Flags()[0], 1u);
}

TEST(SetupRelease, DoesNothingUntilTheCloseRequestThenSwitchesRepeatOffAndFreesTheScreen) {
  Rows rows({game::kPassBRoutine});
  StandIns s;
  s.Add(game::kRepeatOff);
  s.Add(game::kHeapFree);
  FixtureHeap heap;
  // 0xFC8 is 4040, where the init stores its screen slot. The argument of the calls below is also
  // 3, so the two agree here.
  const u32 record = heap.Record(4160, {U32(0xFC8, 3)});
  Put32(game::kScreenRecordPtr, record);
  // Every entry gets its own nonzero value, so clearing the wrong slot or the wrong table is
  // visible.
  for (u32 i = 0; i < 10; ++i) {
    Put32(game::kMenuScreenPassA + 4 * i, 0x1000 + i);
    Put32(game::kMenuScreenPassB + 4 * i, 0x2000 + i);
  }
  MemorySnapshot before({{game::kMenuScreenPassA, 80}, {game::kScreenRecordPtr, 4}, {record, 4160}});
  // The close request byte is still zero at this point, so this call must leave both the block and
  // the routine words as they are.
  Call(game::kPassBRoutine, {3});
  ASSERT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(before.Describe(), "");
  Put8(record + 0x1036, 1);
  Call(game::kPassBRoutine, {3});
  std::vector<std::vector<u64>> repeats;
  for (const RecordedCall& call : s.Calls(game::kRepeatOff)) repeats.push_back({call.Arg(0), call.Arg(1), call.Arg(2)});
  // The same eight pairs of first argument and button that the init switched on, in the same
  // order.
  EXPECT_EQ(repeats, (std::vector<std::vector<u64>>{{0, 0, 0x20}, {0, 0, 0x80}, {0, 0, 0x10}, {0, 0, 0x40},
                                                     {1, 0, 0x20}, {1, 0, 0x80}, {1, 0, 0x10}, {1, 0, 0x40}}));
  // The block is freed last, after all eight repeats are off.
  ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff,
                           game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), record);
  // The global pointer is cleared along with the block, so it does not go on pointing at freed
  // memory.
  EXPECT_EQ(Get32(game::kScreenRecordPtr), 0u);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * i), i == 3 ? 0 : 0x1000 + i);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * i), i == 3 ? 0 : 0x2000 + i);
  }
}

}  // namespace
}  // namespace zo2zori::testing
