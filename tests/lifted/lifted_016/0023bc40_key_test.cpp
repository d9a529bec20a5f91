// Tests of the key cell (generated/guest/lifted_016/0023bc40.cpp): its constructor against
// recording stand-ins of the pool allocator and the child constructors (the records it hands
// them, byte for byte), its step routine over hand-laid cells state by state, and a key among its
// real children (the arena's allocator, the box and text cells and their steps) walked frame by
// frame as the submenu layer pass steps a pool.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::kA3;
using lifted::kA1;

// Each cell sits 256 bytes from the next because the fixtures fill and snapshot 256 bytes from
// each address; closer cells would overlap and one would show up in another's changes.
constexpr u32 kKey = 0x01C00000, kBox = 0x01C00100, kText = 0x01C00200, kPicture = 0x01C00300;
constexpr u32 kChars = 0x01C10000;

// The child constructors only record their arguments and return fixed addresses, so a test can
// tell which child ended up in which field of the key. The child cells themselves are never filled
// here.
class KeyMake : public testing::Test {
 protected:
  void SetUp() override {
    // 0xEE marks bytes the constructor leaves alone; a zero found later, as at key + 0 or in the
    // highlight byte, must have been written by it.
    Poison(kKey, 256, 0xEE);
    // Bytes 1 to 3 are laid as the allocator's part of the cell. The constructor must keep them:
    // the snapshot in the text key test allows no change there.
    PutRecord(kKey, {U8(1, 1), U8(2, 0), U8(3, 1)});
    stand_ins_.Add(game::kTakeCell, StandIns::Returns(kKey));
    stand_ins_.Add(game::kBoxCell, StandIns::Returns(kBox));
    stand_ins_.Add(game::kTextCell, StandIns::Returns(kText));
    stand_ins_.Add(game::kSpriteCell, StandIns::Returns(kPicture));
    // The rectangle is passed by pointer in a3, so its bytes are copied at the call. The tests
    // read it from the window and never look at Arg(3) itself.
    stand_ins_.Capture(game::kBoxCell, {StandIns::AtRegister(kA3, 16)});
    stand_ins_.Capture(game::kTextCell, {StandIns::AtRegister(kA1, 24)});
    // 45 bytes reach just past offset 44, the last byte of the picture record that is checked.
    stand_ins_.Capture(game::kSpriteCell, {StandIns::AtRegister(kA1, 45)});
    PutBytes(kChars, {0x82, 0xA0, 0x41, 0x42});
  }
  Rows rows_{game::kMakeKey};
  StandIns stand_ins_;
};

// Kind 0 makes a text key. The box spans 32 by 32 units from the key's position, (100, -20) to
// (132, 12), and the text starts 4 units in on both axes, at (104, -16).
TEST_F(KeyMake, ATextKeyHasItsBoxAndItsCharacterFourUnitsIn) {
  const MemorySnapshot before({{kKey, 256}, {kChars, 4}});
  // The negative y is sign-extended to the full 64-bit register. The last argument, 0xFFFFFFFE, is
  // non-zero with bit 0 clear, so a constructor that tested the whole value would pass 1 to the
  // box and fail.
  const CallResult r = Call(game::kMakeKey, {0, 100, static_cast<u64>(-20), kChars, 0xFFFFFFFE}, Returns::kWord);
  EXPECT_EQ(r.v0, kKey);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kBoxCell, game::kTextCell}));
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Arg(0), 0u);
  const RecordedCall& box = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(box.Arg(0), 0u);
  EXPECT_EQ(box.Arg(1), 0u);
  EXPECT_EQ(box.Arg(2), 6u);
  EXPECT_EQ(box.Arg(4), 0x26377u);
  EXPECT_EQ(box.Arg(5), 1000000u);
  EXPECT_EQ(box.Arg(6), 0u) << "bit 0 of t0 only";
  EXPECT_EQ(WordsOf(box.windows[0]), (std::vector<u32>{Bits(100.0f), Bits(-20.0f), Bits(132.0f), Bits(12.0f)}));
  const RecordedCall& text = stand_ins_.Calls(game::kTextCell)[0];
  EXPECT_EQ(text.Arg(0), 0u);
  const std::vector<u8>& rec = text.windows[0];
  EXPECT_EQ(rec[0] | rec[1] << 8, 104);
  EXPECT_EQ(rec[2] | rec[3] << 8, 0xFFF0) << "y + 4 = -16 in 16 bits";
  const std::vector<u32> words = WordsOf(rec);
  // The text record points at the key's own copy at + 28, not at the caller's characters, so the
  // text does not depend on the caller's buffer after the call.
  EXPECT_EQ(words[1], kKey + 28);
  EXPECT_EQ(words[2], 210u);
  EXPECT_EQ(words[3], 128u);
  // One above the 1000000 given to the box as its sixth argument.
  EXPECT_EQ(words[4], 1000001u);
  EXPECT_EQ(rec[20], 4u);
  EXPECT_EQ(rec[22], 1u);
  // The return addresses tie each recorded call to its own call site within the constructor, so
  // the right calls made from the wrong place would still fail.
  EXPECT_EQ(stand_ins_.Calls(game::kTakeCell)[0].Ra(), game::kMakeKey + 16);
  EXPECT_EQ(box.Ra(), game::kMakeKey + 24);
  EXPECT_EQ(text.Ra(), game::kMakeKey + 40);
  EXPECT_EQ(Get8(kKey + 0), 0u);
  EXPECT_EQ(Get32(kKey + 4), game::kKeyStep);
  EXPECT_EQ(Get32(kKey + 16), kBox);
  EXPECT_EQ(Get32(kKey + 20), kText);
  EXPECT_EQ(Get32(kKey + 24), 0u);
  // Two bytes are copied and a zero is added; 0x41, the third byte at kChars, must not follow
  // them.
  EXPECT_EQ(GetBytes(kKey + 28, 3), (std::vector<u8>{0x82, 0xA0, 0}));
  EXPECT_EQ(Get32(kKey + 32), 100u);
  EXPECT_EQ(Get32(kKey + 36), static_cast<u32>(-20));
  // Bytes 40 to 43 are the kind, the close request, the highlight and the state. A key is made in
  // state 1, active, without passing through the appearing state 0.
  EXPECT_EQ(GetBytes(kKey + 40, 4), (std::vector<u8>{0, 0, 0, 1}));
  // Only byte 0, the step word at 4 and bytes 16 to 43 may change; the poison at 8 to 15 and from
  // 44 on has to survive, and so do the caller's characters.
  EXPECT_EQ(before.ChangesOutside({{kKey, 1}, {kKey + 4, 4}, {kKey + 16, 28}}), "");
}

// Kind 1 makes a picture key. Its box is 68 units wide instead of 32, from 322 to 390, and the
// picture starts 16 units right and 8 down, at (338, 376).
TEST_F(KeyMake, APictureKeyCopiesTheTemplateAndPlacesThePictureInSixteenths) {
  std::vector<u8> templ(28);
  // The values run from 48 to 237 in steps of 7, so all 28 differ and none wraps; a copy shifted
  // by even one byte cannot match.
  for (u32 i = 0; i < 28; ++i) templ[i] = static_cast<u8>(0x30 + 7 * i);
  PutBytes(game::kPictureTemplate, templ);
  const CallResult r = Call(game::kMakeKey, {1, 322, 368, kChars + 2, 1}, Returns::kWord);
  EXPECT_EQ(r.v0, kKey);
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kTakeCell, game::kBoxCell, game::kSpriteCell}));
  const RecordedCall& box = stand_ins_.Calls(game::kBoxCell)[0];
  EXPECT_EQ(box.Arg(2), 7u);
  EXPECT_EQ(box.Arg(6), 1u);
  EXPECT_EQ(WordsOf(box.windows[0]), (std::vector<u32>{Bits(322.0f), Bits(368.0f), Bits(390.0f), Bits(400.0f)}));
  const RecordedCall& pic = stand_ins_.Calls(game::kSpriteCell)[0];
  EXPECT_EQ(pic.Arg(0), 0u);
  EXPECT_EQ(pic.Ra(), game::kMakeKey + 32);
  const std::vector<u8>& rec = pic.windows[0];
  EXPECT_EQ(std::vector<u8>(rec.begin(), rec.begin() + 28), templ);
  // Positions are in sixteenths of a unit: (322 + 16) * 16 = 5408 and (368 + 8) * 16 = 6016, right
  // after the 28 template bytes.
  EXPECT_EQ(rec[28] | rec[29] << 8, 16 * 338);
  EXPECT_EQ(rec[30] | rec[31] << 8, 16 * 376);
  EXPECT_EQ(WordsOf(std::vector<u8>(rec.begin() + 32, rec.begin() + 44)), (std::vector<u32>{128, 210, 1000001}));
  EXPECT_EQ(rec[44], 0u);
  EXPECT_EQ(Get32(kKey + 20), 0u);
  EXPECT_EQ(Get32(kKey + 24), kPicture);
  EXPECT_EQ(GetBytes(kKey + 28, 3), (std::vector<u8>{0x41, 0x42, 0})) << "copied though not shown";
  // Here bit 0 of the last argument is set, so the highlight byte at + 42 starts as 1.
  EXPECT_EQ(GetBytes(kKey + 40, 4), (std::vector<u8>{1, 0, 1, 1}));
}

TEST_F(KeyMake, AFullPoolMakesNothing) {
  // This takes the place of the allocator set in SetUp; 0 is how the pool says that no cell is
  // left.
  stand_ins_.Add(game::kTakeCell, StandIns::Returns(0));
  const MemorySnapshot before({{kKey, 256}});
  const CallResult r = Call(game::kMakeKey, {0, 1, 2, kChars, 0}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  // No child may be made either, since there would be no key to hold its address and release it
  // later.
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kTakeCell}));
  EXPECT_EQ(before.Describe(), "");
}

// The step routine over a key laid by hand with its box and content cells.
class KeyStep : public testing::Test {
 protected:
  // Lays an active key (state 1) at (50, 60) with an open box and one content cell. The pointer of
  // the other kind stays 0, as the constructor leaves it.
  void Lay(bool picture) {
    // Filling with 0 also wipes what an earlier round left, so the tests that loop can lay the
    // cells again.
    Poison(kKey, 256, 0);
    Poison(kBox, 256, 0);
    Poison(kText, 256, 0);
    Poison(kPicture, 256, 0);
    PutRecord(kKey, {U8(1, 1), U8(3, 1), U32(4, game::kKeyStep), U32(16, kBox), U32(20, picture ? 0 : kText),
                     U32(24, picture ? kPicture : 0), U32(32, 50), U32(36, 60), U8(40, picture ? 1 : 0), U8(43, 1)});
    // Byte 112 is the box state the key waits on: 0 while appearing, 1 open, 2 closing, 3 closed.
    PutRecord(kBox, {U8(3, 1), U8(112, 1)});
    PutRecord(kText, {U8(3, 1)});
    PutRecord(kPicture, {U8(3, 1), U32(48, 128)});
  }
  void Step() { Call(game::kKeyStep, {kKey}); }
  i8 State() const { return static_cast<i8>(Get8(kKey + 43)); }
  Rows rows_{game::kKeyStep};
};

TEST_F(KeyStep, ItCopiesTheShownByteIntoBothChildren) {
  for (bool picture : {false, true}) {
    Lay(picture);
    const u32 content = picture ? kPicture : kText;
    // Key and children start out different, so the byte has to be copied to pass; the second half
    // does the same in the other direction.
    Put8(kKey + 3, 0);
    Put8(kBox + 3, 1);
    Put8(content + 3, 1);
    Step();
    EXPECT_EQ(Get8(kBox + 3), 0u);
    EXPECT_EQ(Get8(content + 3), 0u);
    Put8(kKey + 3, 1);
    Step();
    EXPECT_EQ(Get8(kBox + 3), 1u);
    EXPECT_EQ(Get8(content + 3), 1u);
  }
}

TEST_F(KeyStep, AnActiveTextKeyPassesItsHighlightAndLaysItsChildrenOut) {
  Lay(false);
  Put8(kKey + 42, 1);
  // 0x12345 does not fit in 16 bits. The box takes it whole as the float 74565, while the text
  // keeps only the low half of 0x12349, which is 0x2349.
  Put32(kKey + 32, 0x12345);
  Put32(kKey + 36, static_cast<u32>(-8));
  const MemorySnapshot before({{kKey, 256}, {kBox, 256}, {kText, 256}});
  Step();
  EXPECT_EQ(Get8(kBox + 110), 1u);
  EXPECT_EQ(GetVec(kBox + 32), (std::vector<float>{74565.0f, -8.0f, 74597.0f, 24.0f}));
  EXPECT_EQ(Get16(kText + 16), 0x2349u) << "low 16 bits of x + 4";
  EXPECT_EQ(Get16(kText + 18), 0xFFFCu);
  EXPECT_EQ(before.ChangesOutside({{kBox + 32, 16}, {kBox + 110, 1}, {kText + 16, 4}}), "");
  EXPECT_EQ(State(), 1);
}

TEST_F(KeyStep, APictureKeyStaysWhereItWasMade) {
  Lay(true);
  // The key moves from 50 to 500, yet neither the picture nor even the box rectangle may follow;
  // the highlight at box + 110 is the only change allowed.
  Put32(kKey + 32, 500);
  Put8(kKey + 42, 1);
  const MemorySnapshot before({{kKey, 256}, {kBox, 256}, {kPicture, 256}});
  Step();
  EXPECT_EQ(before.ChangesOutside({{kBox + 110, 1}}), "");
  EXPECT_EQ(Get8(kBox + 110), 1u);
}

TEST_F(KeyStep, ACloseRequestClosesBoxAndTextAndDropsTheHighlightInTheSameStep) {
  Lay(false);
  Put8(kKey + 42, 1);
  // Any non-zero byte is a close request; the other tests use 1.
  Put8(kKey + 41, 0x80);
  Step();
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kBox + 113), 1u);
  EXPECT_EQ(Get8(kText + 37), 1u);
  EXPECT_EQ(Get8(kKey + 42), 0u);
  EXPECT_EQ(Get8(kBox + 110), 0u);
  EXPECT_EQ(Get16(kText + 16), 54u) << "the text is still laid out in this step";
  EXPECT_EQ(Get32(kKey + 20), 0u) << "the key gives up the text cell, which releases itself";
  // Closing waits for the box alone.
  for (int i = 0; i < 3; ++i) Step();
  // The box still reports 1, so the key stays in state 2 however many steps pass.
  EXPECT_EQ(State(), 2);
  Put8(kBox + 112, 3);
  Step();
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kBox + 2), 1u);
  EXPECT_EQ(Get32(kKey + 16), 0u);
  // With its step word cleared the key is no longer stepped, but it keeps its cell until the owner
  // releases it.
  EXPECT_EQ(Get32(kKey + 4), 0u);
  EXPECT_EQ(Get8(kText + 2), 0u) << "the text cell is not released by the key";
}

TEST_F(KeyStep, APictureFadesOutByTwentyFiveToZeroWhileTheBoxCloses) {
  Lay(true);
  Put8(kKey + 41, 1);
  Step();
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(Get8(kBox + 113), 1u);
  Put8(kBox + 112, 2);
  std::vector<u32> alphas;
  for (int i = 0; i < 7; ++i) {
    Step();
    alphas.push_back(Get32(kPicture + 48));
  }
  // The step that takes the request leaves the picture at 128; the fade starts with the next one,
  // 128 - 25 = 103, and the last part step from 3 stops at 0 instead of going below.
  EXPECT_EQ(alphas, (std::vector<u32>{103, 78, 53, 28, 3, 0, 0}));
  EXPECT_EQ(State(), 2);
  // The picture has been at 0 for two steps and the key still waited; only the box reaching 3 ends
  // the closing. Unlike the text, the picture is then released by the key.
  Put8(kBox + 112, 3);
  Step();
  EXPECT_EQ(State(), 3);
  EXPECT_EQ(Get8(kPicture + 2), 1u);
  EXPECT_EQ(Get32(kKey + 24), 0u);
  EXPECT_EQ(Get8(kBox + 2), 1u);
}

TEST_F(KeyStep, AppearingRaisesThePictureBySixteenAndWaitsForTheBox) {
  Lay(true);
  // The close request and the highlight are set before the key is active, to show that both are
  // held back, not lost.
  PutRecord(kKey, {U8(43, 0), U8(41, 1), U8(42, 1)});
  PutRecord(kBox, {U8(112, 0)});
  Put32(kPicture + 48, 0);
  std::vector<u32> alphas;
  for (int i = 0; i < 10; ++i) {
    Step();
    alphas.push_back(Get32(kPicture + 48));
  }
  EXPECT_EQ(alphas, (std::vector<u32>{16, 32, 48, 64, 80, 96, 112, 128, 128, 128}));
  EXPECT_EQ(State(), 0);
  EXPECT_EQ(Get8(kBox + 113), 0u) << "no close request while appearing";
  EXPECT_EQ(Get8(kBox + 110), 0u) << "no highlight while appearing";
  // At 40 the picture is far from full, yet the box opening is enough to make the key active. The
  // same step still raises it to 56, where it stays.
  Put32(kPicture + 48, 40);
  Put8(kBox + 112, 1);
  Step();
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Get32(kPicture + 48), 56u);
  Step();
  EXPECT_EQ(State(), 2) << "the close request counts once the key is active";
  EXPECT_EQ(Get32(kPicture + 48), 56u);
}

TEST_F(KeyStep, OtherStatesDoNothingButTheShownByte) {
  // The close request and a closed box would move a key on from states 1 and 2; in these states
  // neither may have any effect.
  for (u8 state : {3, 4, 0x80}) {
    Lay(false);
    Put8(kKey + 43, state);
    Put8(kKey + 41, 1);
    Put8(kBox + 112, 3);
    const MemorySnapshot before({{kKey, 256}, {kBox, 256}, {kText, 256}});
    Step();
    EXPECT_EQ(before.ChangesOutside({{kBox + 3, 1}, {kText + 3, 1}}), "") << int(state);
  }
}

// A text key with its real children, stepped as the layer pass steps pool 0.
TEST(KeyChain, ATextKeyMovesThenClosesAndLeavesNoChildBehind) {
  using namespace submenu_kit;
  UseGameFunctions();
  LayArena();
  PutBytes(kChars, {0x82, 0xA0, 0});
  const u32 key = static_cast<u32>(Call(game::kMakeKey, {0, 40, 80, kChars, 0}, Returns::kWord).v0);
  ASSERT_EQ(key, CellOf(0, 0));
  const u32 box = Get32(key + 16), text = Get32(key + 20);
  EXPECT_EQ(box, CellOf(0, 1));
  EXPECT_EQ(text, CellOf(0, 2));
  EXPECT_EQ(Get32(text + 20), key + 28) << "the text cell shows the key's own character";
  WalkFrame();
  EXPECT_EQ(Get8(key + 43), 1u);
  EXPECT_EQ(Get8(box + 112), 1u) << "shown at once, no animation";
  EXPECT_EQ(Get32(text + 28), 128u);
  // The owner moves a key by writing its position words: (76, 116) puts the box there on the next
  // walk and the text at (80, 120).
  Put32(key + 32, 76);
  Put32(key + 36, 116);
  Put8(key + 42, 1);
  WalkFrame();
  EXPECT_EQ(GetVec(box + 32), (std::vector<float>{76.0f, 116.0f, 108.0f, 148.0f}));
  EXPECT_EQ(Get16(text + 16), 80u);
  EXPECT_EQ(Get16(text + 18), 120u);
  Put8(key + 41, 1);
  int frames = 0;
  // The limit of 100 frames turns a key that never closes into a failed check instead of an
  // endless loop.
  while (Get8(key + 43) != 3 && frames < 100) {
    WalkFrame();
    ++frames;
  }
  EXPECT_EQ(Get8(key + 43), 3u);
  EXPECT_GT(frames, 6) << "the box closes after the text has faded";
  // The key marks its box for release in the walk in which it reaches state 3; one more walk is
  // needed before the box's in-use byte at + 1 reads 0.
  WalkFrame();
  EXPECT_EQ(Get8(box + 1), 0u) << "the box was released and freed";
  EXPECT_EQ(Get8(text + 1), 0u) << "the text released itself";
  EXPECT_EQ(Get8(key + 1), 1u) << "the owner releases the key";
}

}  // namespace
