// The setup model object's create and close at their interface: the create with the real slot
// allocator and matrix copy and a stand-in heap, the close with stand-ins for the picture upload
// and the heap's free. Expected values are the record table's create values and the close's CLUT
// rule, written out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Bytes in the record that the create asks the allocator for. The tests poison this whole length
// first, so a field that still holds 0xCD bytes is one the routine did not write.
constexpr u32 kSize = 1680;

class ModelCreate : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 k = 0; k < 32; ++k) PutF32(game::kBaseMatrices + 4 * k, 1.5f + static_cast<float>(k));
    view_ = heap_.Record(128, {F32(120, 40.0f), U16(124, static_cast<u16>(-12)), U16(126, 7)});
    Put32(game::kShownTable, view_);
    record_ = heap_.Alloc(kSize);
    Poison(record_, kSize);
    stand_ins_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  Rows rows_{game::kSetupModelCreate, game::kSlotAllocate, game::kCopyMatrix};
  StandIns stand_ins_;
  FixtureHeap heap_;
  u32 view_ = 0, record_ = 0;
};

// Slot 3 has list word 5, so it counts as filled and takes the view's depth 40. The object's own
// place is slot 11, hence word 4 * 11 = 44 in the update, draw and close tables.
TEST_F(ModelCreate, TakesSlot11AndFillsTheRecordLeavingTheFieldsTheUpdateWrites) {
  Put32(game::kPartSlot, 3);
  Put32(game::kPartListA + 12, 5);
  // Taken after the inputs are laid, so that only the routine's own writes count as changes.
  MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kRecordPtr, 4}});
  Call(game::kSetupModelCreate, {});
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kAllocate}));
  const RecordedCall& alloc = stand_ins_.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Arg(0), kSize);
  EXPECT_EQ(alloc.Arg(1), 0u);
  // The jump sits at +16; a MIPS call returns past its delay slot, 8 bytes further on.
  EXPECT_EQ(alloc.Ra(), game::kSetupModelCreate + 24);
  EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 44, 4},
                                   {game::kDrawWords + 44, 4},
                                   {game::kCloseWords + 44, 4},
                                   {game::kRecordPtr, 4}}),
            "");
  EXPECT_EQ(Get32(game::kUpdateWords + 44), 0x1C4290u);
  EXPECT_EQ(Get32(game::kDrawWords + 44), 0x1C53B0u);
  EXPECT_EQ(Get32(game::kCloseWords + 44), 0x1C59B0u);
  EXPECT_EQ(Get32(game::kRecordPtr), record_);

  EXPECT_EQ(Get32(record_), 11u);
  EXPECT_EQ(GetWords(record_ + 4, 3), std::vector<u32>(3, 0xCDCDCDCD));
  // The two 64-byte matrices land at +16, so the copy ends exactly at +144, where the untouched
  // part matrices begin.
  for (u32 k = 0; k < 32; ++k) EXPECT_EQ(GetF32(record_ + 16 + 4 * k), 1.5f + static_cast<float>(k)) << k;
  EXPECT_EQ(GetBytes(record_ + 144, 1488 - 144), std::vector<u8>(1488 - 144, 0xCD)) << "part matrices";
  EXPECT_EQ(GetVec(record_ + 1488), (std::vector<float>{128.0f, 128.0f, 128.0f, 0.0f}));
  EXPECT_EQ(GetWords(record_ + 1504, 3), std::vector<u32>(3, 0));
  EXPECT_EQ(GetWords(record_ + 1516, 5), std::vector<u32>(5, 0xCDCDCDCD));
  EXPECT_EQ(GetWords(record_ + 1536, 4), (std::vector<u32>{0, 0, 0xCDCDCDCD, 0xCDCDCDCD}));
  EXPECT_EQ(Get64(record_ + 1552), 0x44u);
  EXPECT_EQ(Get64(record_ + 1560), 0x48u);
  // In order from +1568: X and Y, the depth and the two view offsets, then the rest X 172 with its
  // bounds 142 and 202, and the rest Y 95 with its bounds 75 and 115. X therefore starts on its
  // lower bound, 30 short of its rest.
  const std::vector<float> floats = {142.0f, 95.0f, 40.0f, -12.0f, 7.0f, 172.0f, 142.0f, 202.0f, 95.0f, 75.0f, 115.0f};
  for (u32 k = 0; k < floats.size(); ++k) EXPECT_EQ(GetF32(record_ + 1568 + 4 * k), floats[k]) << 1568 + 4 * k;
  EXPECT_EQ(GetWords(record_ + 1612, 3), std::vector<u32>(3, 0xCDCDCDCD)) << "+1612..+1623";
  EXPECT_EQ(Get32(record_ + 1624), 0u);
  EXPECT_EQ(GetWords(record_ + 1628, 2), std::vector<u32>(2, 0xCDCDCDCD)) << "tree files";
  EXPECT_EQ(GetWords(record_ + 1636, 4), std::vector<u32>(4, 0)) << "picture copies cleared";
  EXPECT_EQ(GetBytes(record_ + 1652, 9), std::vector<u8>(9, 0xCD));
  // The slide mode 1 (sliding in), the held slot 3, the direction 2 and the exit fade's latch,
  // still 0.
  EXPECT_EQ(GetBytes(record_ + 1661, 4), (std::vector<u8>{1, 3, 2, 0}));
  EXPECT_EQ(GetBytes(record_ + 1665, 3), std::vector<u8>(3, 0xCD));
  EXPECT_EQ(GetBytes(record_ + 1668, 2), (std::vector<u8>{0, 0}));
  EXPECT_EQ(GetBytes(record_ + 1670, 10), std::vector<u8>(10, 0xCD));
}

// Only the list word 0xFFFFFFFF marks a slot as empty: slot 13 with 0 and slot 6 with 0xFFFFFFFE
// keep the view's depth 40.
TEST_F(ModelCreate, AnEmptySlotTakesDepth15AndStillTheViewOffsets) {
  struct Case {
    u32 slot;
    u32 list_word;
    float depth;
  };
  for (const Case& k : {Case{0, 0xFFFFFFFF, 15.0f}, Case{13, 0xFFFFFFFF, 15.0f}, Case{13, 0, 40.0f},
                        Case{6, 0xFFFFFFFE, 40.0f}}) {
    SCOPED_TRACE(k.slot);
    Poison(record_, kSize);
    // The pass before filled slot 11, and a draw word other than 0 there makes the create refuse,
    // so it is cleared for each case.
    Put32(game::kDrawWords + 44, 0);
    Put32(game::kPartSlot, k.slot);
    Put32(game::kPartListA + 4 * k.slot, k.list_word);
    Call(game::kSetupModelCreate, {});
    EXPECT_EQ(GetF32(record_ + 1576), k.depth);
    EXPECT_EQ(GetF32(record_ + 1580), -12.0f);
    EXPECT_EQ(GetF32(record_ + 1584), 7.0f);
    EXPECT_EQ(Get8(record_ + 1662), k.slot);
  }
}

// The draw table's word is the only one set here, and it is enough for the refusal. The refusal
// has to come before the allocation: no call is made and the poisoned record stays as it was.
TEST_F(ModelCreate, RefusesWhenSlot11IsTaken) {
  Put32(game::kDrawWords + 44, 0x1B80D8);
  Put32(game::kPartSlot, 1);
  MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kRecordPtr, 4}, {record_, kSize}});
  Call(game::kSetupModelCreate, {});
  EXPECT_TRUE(CallsAre(stand_ins_, {}));
  EXPECT_EQ(before.Describe(), "");
}

// A record with four picture copies over a MenuDataBlock, in slot 11.
class ModelClose : public ::testing::Test {
 protected:
  // The four words from +1636 hold the copies' addresses, with 0 for no copy, so pictures needs
  // four entries. record_ and menu_ are 0 until this has run; a test that writes into the menu
  // block must do so afterwards.
  void Lay(u32 slot, std::vector<u32> pictures = {0x00700000, 0x00718000, 0x00730000, 0x00748000}) {
    record_ = heap_.Alloc(kSize);
    Poison(record_, kSize);
    Put32(record_, 11);
    for (u32 j = 0; j < 4; ++j) Put32(record_ + 1636 + 4 * j, pictures[j]);
    Put32(game::kRecordPtr, record_);
    menu_ = 0x00800000;
    Put32(game::kDataWord, menu_);
    Put32(game::kPartSlot, slot);
    // Three nonzero words, so that one the close fails to clear shows up.
    for (u32 w : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(w + 44, 0x1C0000 + w % 0x1000);
  }
  static void Add(StandIns& s) {
    s.Add(game::kUpload, StandIns::Returns(1));
    s.Add(game::kHeapFree);
  }
  // The uploads' (a0, a2) pairs in order, each checked for a1 = a3 = t0 = 0.
  static std::vector<std::pair<u32, u32>> Uploads(const StandIns& s) {
    std::vector<std::pair<u32, u32>> out;
    for (const RecordedCall& call : s.Calls(game::kUpload)) {
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(3), 0u);
      EXPECT_EQ(call.Arg(4), 0u);
      out.emplace_back(static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(2)));
    }
    return out;
  }
  Rows rows_{game::kReleasePanel};
  FixtureHeap heap_;
  u32 record_ = 0, menu_ = 0;
};

// With the enable word at 0 the object stays registered: slot 11's words, the record pointer and
// the copies all keep their values.
TEST_F(ModelClose, DoesNothingWhileTheCloseIsNotEnabled) {
  StandIns s;
  Add(s);
  Lay(5);
  Put32(game::kCloseEnable, 0);
  MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kRecordPtr, 4}, {record_, kSize}});
  Call(game::kReleasePanel, {11});
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(before.Describe(), "");
}

// Slots 4, 5 and 13 upload all four copies with flag 1, slot 2 only the fourth, slots 0 and 3
// none. Each upload comes before the free of the same copy, because it is handed the copy's
// address.
TEST_F(ModelClose, UploadsAndFreesEveryCopyWithTheSlotsClutFlagThenTheRecord) {
  struct Case {
    u32 slot;
    std::vector<u32> clut;
  };
  for (const Case& k : {Case{2, {0, 0, 0, 1}}, Case{5, {1, 1, 1, 1}}, Case{0, {0, 0, 0, 0}}, Case{3, {0, 0, 0, 0}},
                        Case{4, {1, 1, 1, 1}}, Case{13, {1, 1, 1, 1}}}) {
    SCOPED_TRACE(k.slot);
    StandIns s;
    Add(s);
    Lay(k.slot);
    Put32(game::kCloseEnable, 1);
    MemorySnapshot before({{game::kUpdateWords, 0x1800}, {game::kRecordPtr, 4}, {record_, kSize}});
    Call(game::kReleasePanel, {11});
    ASSERT_TRUE(CallsAre(s, {game::kUpload, game::kHeapFree, game::kUpload, game::kHeapFree, game::kUpload,
                             game::kHeapFree, game::kUpload, game::kHeapFree, game::kUpload, game::kHeapFree}));
    const std::vector<std::pair<u32, u32>> uploads = Uploads(s);
    ASSERT_EQ(uploads.size(), 5u);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(uploads[j], std::make_pair(0x00700000u + 0x18000 * j, k.clut[j])) << j;
    // The menu block follows the copies and gets flag 1 in each of these slots, even where the
    // copies get 0.
    EXPECT_EQ(uploads[4], std::make_pair(menu_, 1u));
    const auto& frees = s.Calls(game::kHeapFree);
    for (u32 j = 0; j < 4; ++j) EXPECT_EQ(frees[j].Arg(0), 0x00700000u + 0x18000 * j);
    EXPECT_EQ(frees[4].Arg(0), record_);
    // The return addresses tell the call sites apart: +16 and +24 upload and free a copy, +32
    // uploads the menu block and +48 frees the record. The gap at +40 is the extra picture's
    // upload, checked in the next test.
    EXPECT_EQ(s.Calls(game::kUpload)[0].Ra(), game::kReleasePanel + 16);
    EXPECT_EQ(frees[0].Ra(), game::kReleasePanel + 24);
    EXPECT_EQ(s.Calls(game::kUpload)[4].Ra(), game::kReleasePanel + 32);
    EXPECT_EQ(frees[4].Ra(), game::kReleasePanel + 48);
    EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 44, 4},
                                     {game::kDrawWords + 44, 4},
                                     {game::kCloseWords + 44, 4},
                                     {game::kRecordPtr, 4},
                                     {record_ + 1636, 16}}),
              "");
    EXPECT_EQ(GetWords(record_ + 1636, 4), std::vector<u32>(4, 0));
    // The three words are ORed, so the result is 0 only if each of them is.
    EXPECT_EQ(Get32(game::kUpdateWords + 44) | Get32(game::kDrawWords + 44) | Get32(game::kCloseWords + 44), 0u);
    EXPECT_EQ(Get32(game::kRecordPtr), 0u);
  }
}

// The four tests are slot 10, a mode byte of exactly 1, a menu flag other than 1 and a nonzero
// extra word. Flag 2 therefore still uploads, while modes 0 and 2 do not.
TEST_F(ModelClose, SkipsEmptyCopiesAndUploadsSlot10sExtraPictureOnlyWhenAllFourTestsHold) {
  struct Case {
    u32 slot;
    u8 mode, flag;
    u32 extra;
    bool uploaded;
  };
  for (const Case& k :
       {Case{10, 1, 0, 0x00900000, true}, Case{10, 1, 2, 0x00900000, true}, Case{10, 1, 1, 0x00900000, false},
        Case{10, 0, 0, 0x00900000, false}, Case{10, 2, 0, 0x00900000, false}, Case{10, 1, 0, 0, false},
        Case{11, 1, 0, 0x00900000, false}}) {
    SCOPED_TRACE(::testing::Message() << k.slot << " " << int{k.mode} << " " << int{k.flag} << " " << k.extra);
    StandIns s;
    Add(s);
    // Only the second copy exists; a 0 word must cause neither an upload nor a free.
    Lay(k.slot, {0, 0x00718000, 0, 0});
    Put32(game::kCloseEnable, 1);
    Put8(game::kTwoModelFlag10, k.mode);
    Put8(menu_ + 0x8B50, k.flag);
    Put32(menu_ + 0xA360, k.extra);
    Call(game::kReleasePanel, {11});
    std::vector<std::pair<u32, u32>> expected = {{0x00718000u, 1u}, {menu_, 1u}};
    if (k.uploaded) expected.emplace_back(k.extra, 1u);
    EXPECT_EQ(Uploads(s), expected);
    if (k.uploaded) {
      EXPECT_EQ(s.Calls(game::kUpload)[2].Ra(), game::kReleasePanel + 40);
    }
    // One free for the single copy and one for the record. The menu block and the extra picture
    // are uploaded but not freed, so the close does not own them.
    ASSERT_EQ(s.Calls(game::kHeapFree).size(), 2u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), 0x00718000u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[1].Arg(0), record_);
    EXPECT_EQ(Get32(game::kRecordPtr), 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
