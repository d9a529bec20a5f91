// Tests of the picture picker's opening and its picture cells (generated/guest/lifted_016/
// 0023bc40.cpp) against recording stand-ins of the pool allocator, the item cell restart, the disc
// read, the image upload and the picture cell constructor: the record byte for byte, the calls
// with their registers, and the picture record the cell is made from.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Cells of 256 bytes laid end to end, matching the size the fixtures fill and snapshot.
constexpr u32 kCell = 0x01C00000, kOpener = 0x01C00100, kPicture = 0x01C00200;

// The opener is a hand-laid cell of which only words 100 and 104 matter: the picker copies them
// into its own words 16 and 20. The item restart and the file read are recorded but do nothing.
class PickerOpen : public testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kCell));
    stand_ins_.Add(game::kItemSlots);
    stand_ins_.Add(game::kReadFile);
    // The poison shows what the opening leaves unset, such as the three upper bytes of the word at
    // + 40, which reads 0xEEEEEE00 afterwards.
    Poison(kCell, 256, 0xEE);
    Poison(kOpener, 256, 0);
    PutRecord(kOpener, {U32(100, 0x01C10000), U32(104, 0x01C20000)});
    // An arbitrary constant planted in game data; finding 3.5 at cell + 132 proves that the
    // opening loads it from there.
    PutVec(0x00440094, {3.5f});
  }
  Rows rows_{game::kOpenPicturePicker};
  StandIns stand_ins_;
};

TEST_F(PickerOpen, FillsTheCellRestartsTheItemAndStartsTheFileRead) {
  Put32(game::kLoadBufferWord, 0x01000040);
  const CallResult r = Call(game::kOpenPicturePicker, {kOpener}, Returns::kWord);
  EXPECT_EQ(r.v0, kCell);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kItemSlots, game::kReadFile}));
  const RecordedCall& restart = stand_ins_.Calls(game::kItemSlots)[0];
  EXPECT_EQ(std::vector<u64>({restart.Arg(0), restart.Arg(1), restart.Arg(2), restart.Arg(3), restart.Arg(4),
                              restart.Arg(5)}),
            (std::vector<u64>{0x01C10000, static_cast<u64>(-1), 0, 3, static_cast<u64>(-1), static_cast<u64>(-1)}));
  const RecordedCall& read = stand_ins_.Calls(game::kReadFile)[0];
  // File 3800 is read to 0x01000080: the work word 0x01000040 plus its low seven bits, 0x40. The
  // step test's poll result for this read is 3801.
  EXPECT_EQ(std::vector<u64>({read.Arg(0), read.Arg(1), read.Arg(2), read.Arg(3)}),
            (std::vector<u64>{3800, 0x01000080, 0, 0}));
  EXPECT_EQ(read.Ra(), game::kOpenPicturePicker + 32);
  EXPECT_EQ(Get8(kCell), 0u);
  EXPECT_EQ(Get32(kCell + 4), 0x0023BF68u);
  EXPECT_EQ(WordsOf(GetBytes(kCell + 16, 28)),
            (std::vector<u32>{0x01C10000, 0x01C20000, kOpener + 160, kOpener + 164, 15, 0, 0xEEEEEE00}));
  EXPECT_EQ(Get8(kCell + 38), 0u);
  EXPECT_EQ(Get8(kCell + 40), 0u);
  // These 60 bytes are the twelve picture slots from 52 to 99, the two arrow pointers at 100 and
  // 104 and the cursor at 108. The step routine takes 0 there as nothing to show or release, so
  // all must start cleared.
  EXPECT_EQ(GetBytes(kCell + 52, 60), std::vector<u8>(60, 0));
  EXPECT_EQ(WordsOf(GetBytes(kCell + 112, 28)),
            (std::vector<u32>{kOpener, 0, 0x01000040, 0x01000080, Bits(28.0f), Bits(3.5f), 0}));
  EXPECT_EQ(Get32(kCell + 140), 0xEEEEEEEEu) << "the scroll distance is not set";
  EXPECT_EQ(WordsOf(GetBytes(kCell + 144, 8)), (std::vector<u32>{0, 0}));
  EXPECT_EQ(GetBytes(kCell + 152, 4), (std::vector<u8>{2, 1, 0, 0}));
}

// The address is work + (work & 127): 0x0100007F gives 0x010000FE, and a work word with its low
// seven bits clear is used as it is.
TEST_F(PickerOpen, TheFileGoesToTheWorkWordPlusItsLowSevenBits) {
  for (const auto& [work, file] : std::vector<std::pair<u32, u32>>{
           {0x01000000, 0x01000000}, {0x01000040, 0x01000080}, {0x0100007F, 0x010000FE}, {0x01000081, 0x01000082}}) {
    Put32(game::kLoadBufferWord, work);
    Call(game::kOpenPicturePicker, {kOpener}, Returns::kWord);
    EXPECT_EQ(Get32(kCell + 124), file) << std::hex << work;
    // Recorded calls pile up over the loop, so the newest is the one that belongs to this round.
    EXPECT_EQ(stand_ins_.Calls(game::kReadFile).back().Arg(1), file);
  }
}

TEST_F(PickerOpen, AFullPoolOpensNothing) {
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  const MemorySnapshot before({{kCell, 256}});
  EXPECT_EQ(Call(game::kOpenPicturePicker, {kOpener}, Returns::kWord).v0, 0u);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kTakeCell}));
  EXPECT_EQ(before.Describe(), "");
}

// The slot picks the column and the texture memory, the row argument picks the height on screen,
// and the picture number picks the file entry. Slots 8 to 11 hold a row that is scrolling and use
// the same texture places as 0 to 3.
TEST(PickerShow, UploadsThePictureIntoItsSlotAndMakesItsCell) {
  Rows rows({game::kShowPicture});
  StandIns stand_ins;
  stand_ins.Add(game::kImageUpload);
  stand_ins.Add(game::kSpriteCell, StandIns::Returns(kPicture));
  stand_ins.Capture(game::kSpriteCell, {StandIns::AtRegister(lifted::kA1, 45)});
  struct Case {
    u32 slot, picture, row;
    u32 s;
    u16 x, y;
  };
  // In sixteenths, x is 640 + 2304 * (slot % 4) and y is 2432 * row - 1216. Slot 5 in row 2 gives
  // 2944 and 3648; row 0 lies above the grid at -1216, which wraps in 16 bits.
  for (const Case& k : {Case{5, 17, 2, 5, 2944, 3648}, Case{0, 0, 0, 0, 640, static_cast<u16>(-1216)},
                        Case{11, 39, 3, 3, 7552, 6080}, Case{8, 12, 1, 0, 640, 1216}}) {
    Poison(kCell, 256, 0);
    Put32(kCell + 124, 0x01800000);
    Poison(kPicture, 256, 0);
    // The routine takes the address of the picker's record at cell + 16, not the cell, though the
    // slots are counted from the cell here.
    const CallResult r = Call(game::kShowPicture, {kCell + 16, k.slot, k.picture, k.row}, Returns::kWord);
    EXPECT_EQ(r.v0, kPicture);
    EXPECT_EQ(Get32(kCell + 52 + 4 * k.slot), kPicture);
    EXPECT_EQ(Get32(kPicture + 4), 0x00230D58u);
    EXPECT_EQ(Get32(kPicture + 8), 0x00230D68u);
    const auto& uploads = stand_ins.Calls(game::kImageUpload);
    // Each call uploads twice, pixels first and palette second, so the last two records are this
    // round's pair.
    const RecordedCall& pixels = uploads[uploads.size() - 2];
    const RecordedCall& palette = uploads.back();
    // An entry takes 17440 bytes: a head of 32, 128 * 128 = 16384 bytes of pixels up to 16416,
    // then 1024 bytes of palette.
    const u32 entry = 0x01800000 + 17440 * k.picture;
    EXPECT_EQ(std::vector<u64>({pixels.Arg(0), pixels.Arg(1), pixels.Arg(2), pixels.Arg(3), pixels.Arg(4),
                                pixels.Arg(5), pixels.Arg(6)}),
              (std::vector<u64>{entry + 32, 13888 + 64 * k.s, 0, 0, 128, 128, 0x13}));
    EXPECT_EQ(std::vector<u64>({palette.Arg(0), palette.Arg(1), palette.Arg(4), palette.Arg(5), palette.Arg(6)}),
              (std::vector<u64>{entry + 16416, 974 + 4 * k.s, 16, 16, 0}));
    EXPECT_EQ(pixels.Ra(), game::kShowPicture + 16);
    EXPECT_EQ(palette.Ra(), game::kShowPicture + 24);
    const RecordedCall& cell = stand_ins.Calls(game::kSpriteCell).back();
    EXPECT_EQ(cell.Arg(0), 4u);
    const std::vector<u32> w = WordsOf(cell.windows[0]);
    // The GS TEX0 value carries the texture base in its low bits and the palette base from bit 37.
    // For s = 5 these are 14208 and 994, the same bases the two uploads must have used.
    const u64 tex0 = 0x80000005DD308000ull | static_cast<u64>(974 + 4 * k.s) << 37 | (13888 + 64 * k.s);
    EXPECT_EQ((static_cast<u64>(w[1]) << 32 | w[0]), tex0);
    EXPECT_EQ(w[2], 0x08000800u);
    EXPECT_EQ(std::vector<u32>(w.begin() + 3, w.begin() + 7), (std::vector<u32>{0, 0, 128, 128}));
    EXPECT_EQ(w[7], static_cast<u32>(k.y) << 16 | k.x) << k.slot;
    EXPECT_EQ(std::vector<u32>(w.begin() + 8, w.begin() + 11), (std::vector<u32>{0, 128, 1000256}));
    EXPECT_EQ(cell.windows[0][44], 0u);
  }
}

}  // namespace
