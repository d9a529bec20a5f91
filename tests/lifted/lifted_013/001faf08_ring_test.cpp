// The hub ring object and the hub center model creation at their interface: the ring's creation
// with stand-ins for sinf and cosf (the element angles against the independent model
// 001faf08_scene_model.py) and once with the real ones for element 0, its update over its whole
// life (motion, brightness schedule, the count's stop), its draw with stand-ins for every routine
// it calls, its close at count 46; the center model's creation for the normal and the re-entry
// start and the replacement of a running one. The memory fill and the matrix copy are the real
// ones throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// Both sizes are also the ones expected as the allocator's first argument. Each record ends in
// bytes that creation leaves alone, 12 in the ring and 15 in the center model.
constexpr u32 kRingSize = 384, kCenterSize = 224;
constexpr u32 kModel = 0x00ABC000, kPack = 0x00AB0000;

// Lays the constants that the ring's creation reads. The 64 preset bytes run from 0x40 to 0x7F
// without a repeat, so a copy that is shifted or cut short cannot match. The step drives the
// running angle, and the last word has to arrive unchanged at +0x160.
void LayRingData(float step) {
  for (u32 k = 0; k < 64; ++k) Put8(game::kPresetData + k, static_cast<u8>(0x40 + k));
  PutF32(0x0043FE84, step);
  Put32(0x0043FE88, 0x3F123456);
}

// Six elements of 32 bytes fill 0x10 up to 0xD0, where the direction matrix begins. Each holds its
// position in the first 16 bytes and its speed in the next two words.
u32 Element(u32 r, u32 j) { return r + 0x10 + 32 * j; }

TEST(HubRingCreation, PlacesTheSixElementsOnTheCircleFromTheRunningAngle) {
  Rows rows({game::kRingCreate, game::kFill, game::kCopyMatrix});
  StandIns s;
  FixtureHeap heap;
  const u32 r = heap.Alloc(kRingSize);
  // Filling the block with 0xCD first makes every byte that creation does not write visible
  // afterwards.
  Poison(r, kRingSize);
  s.Add(game::kSlotAllocate, StandIns::Returns(4));
  s.Add(game::kAllocate, StandIns::Returns(r));
  // Fixed results separate the placing from the angle: the products come out the same for each
  // element, while the angles are checked through the recorded arguments.
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  LayRingData(0.3f);
  Call(game::kRingCreate);

  // 3e99999a is the bit pattern of 0.3f, the step laid above; the two have to be changed together.
  // The model returns one angle for each element.
  const auto theta = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/001faf08_scene_model.py",
                               std::vector<std::string>{"r 3e99999a"})[0];
  ASSERT_EQ(theta.size(), 6u);
  ASSERT_EQ(s.Calls(game::kSine).size(), 12u);
  ASSERT_EQ(s.Calls(game::kCos).size(), 12u);
  std::vector<u32> order;
  for (u32 j = 0; j < 6; ++j) order.insert(order.end(), {game::kSine, game::kCos, game::kSine, game::kCos});
  // The slot and the block have to exist before the first element is written, so both calls go in
  // front of the 24 sine and cosine calls.
  order.insert(order.begin(), {game::kSlotAllocate, game::kAllocate});
  ASSERT_EQ(s.Order(), order);
  for (u32 j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    for (u32 k = 0; k < 2; ++k) {
      EXPECT_EQ(s.Calls(game::kSine)[2 * j + k].fpr[0], theta[j]);
      EXPECT_EQ(s.Calls(game::kCos)[2 * j + k].fpr[0], theta[j]);
      // The four return addresses are 64, 72, 80 and 88 past the entry and do not depend on j:
      // each pass of the loop uses the same four calls, the first pair for the position and the
      // second for the speed.
      EXPECT_EQ(s.Calls(game::kSine)[2 * j + k].Ra(), game::kRingCreate + 64 + 16 * k);
      EXPECT_EQ(s.Calls(game::kCos)[2 * j + k].Ra(), game::kRingCreate + 72 + 16 * k);
    }
    // 163.0 x 0.5, 163.0 x -0.25, then the zero speed times each: +0.0 and -0.0.
    EXPECT_EQ(GetWords(Element(r, j), 8), (std::vector<u32>{Bits(81.5f), Bits(-40.75f), Bits(150.0f), Bits(1.0f),
                                                            Bits(0.0f), Bits(-0.0f), 0xCDCDCDCD, 0xCDCDCDCD}));
  }
  EXPECT_EQ(Get32(r), 4u);
  // The bytes between the slot number and the first element stay as they were, as do the last two
  // words of each element and the tail of the record.
  EXPECT_EQ(GetBytes(r + 4, 12), std::vector<u8>(12, 0xCD));
  std::vector<u32> direction(16, 0);
  // Word 8 starts the third row of the 4 by 4 matrix, at +0xF0 in the record; the other 15 words
  // are zero.
  direction[8] = Bits(-1.0f);
  EXPECT_EQ(GetWords(r + 0xD0, 16), direction);
  EXPECT_EQ(GetBytes(r + 0x110, 64), GetBytes(game::kPresetData, 64));
  EXPECT_EQ(GetVec(r + 0x150), (std::vector<float>{32.0f, 32.0f, 32.0f, 128.0f}));
  EXPECT_EQ(GetWords(r + 0x160, 4), (std::vector<u32>{0x3F123456, 0, 0, Bits(1.0f)}));
  EXPECT_EQ(Get32(r + 0x170), 0u);
  EXPECT_EQ(GetBytes(r + 0x174, 12), std::vector<u8>(12, 0xCD));
  EXPECT_EQ(Get32(game::kRingWord), r);
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  // The routine tables hold one 4-byte word for each slot, so slot 4 is at +16 in all three.
  EXPECT_EQ(Get32(game::kUpdateWords + 16), game::kRingUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 16), game::kRingDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 16), game::kRingClose);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 4u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kRingSize);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), kTestSp - 256);
}

TEST(HubRingCreation, Element0LiesOnTheYAxisWithTheRealSineAndCosineAndAnOldRingGoesFirst) {
  UseGameFunctions();  // the real sinf and cosf with what they call
  StandIns s;
  FixtureHeap heap;
  const u32 old = heap.Record(kRingSize, {U32(0, 4)});
  const u32 r = heap.Alloc(kRingSize);
  Put32(game::kRingWord, old);
  // Nonzero words in the old ring's slot make their clearing visible.
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 16, 0x1234);
  s.Add(game::kHeapFree);
  // The draw word is read at the moment of the free and has to be zero by then, so that no routine
  // is still registered for a block that has been released.
  s.Capture(game::kHeapFree, {StandIns::At(game::kDrawWords + 16, 4)});
  s.Add(game::kSlotAllocate, StandIns::Returns(4));
  s.Add(game::kAllocate, StandIns::Returns(r));
  LayRingData(1.0f);
  Call(game::kRingCreate);
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[0]), (std::vector<u32>{0}));
  // Sine 0 and cosine 1 put the element at (0, 163) exactly, which means that the running angle
  // starts at 0 and the step acts only from the next element on.
  EXPECT_EQ(GetVec(Element(r, 0)), (std::vector<float>{0.0f, 163.0f, 150.0f, 1.0f}));
  EXPECT_EQ(GetWords(Element(r, 0) + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(Get32(game::kRingWord), r);
  EXPECT_EQ(Get32(game::kDrawWords + 16), game::kRingDraw);
}

// One record lives through 49 updates, so each expected value is the sum of all steps so far and
// an error in one frame carries into the later ones.
TEST(HubRingUpdate, MovesBrightensAndFadesOnItsFrameScheduleAndStopsCounting) {
  Rows rows({game::kRingUpdate});
  FixtureHeap heap;
  const u32 r = heap.Record(kRingSize, {U32(0, 4), F32(0x150, 32.0f), F32(0x154, 32.0f), F32(0x158, 32.0f),
                                        F32(0x15C, 128.0f)});
  for (u32 j = 0; j < 6; ++j) {
    PutVec(Element(r, j), 10.0f * static_cast<float>(j), -5.0f, 150.0f, 1.0f);
    // The 77s stand in the two speed words that the motion does not use; they must neither change
    // nor reach the position.
    PutVec(Element(r, j) + 16, 1.0f, -0.5f, 77.0f, 77.0f);
  }
  Put32(game::kRingWord, r);
  PutF32(0x0043FE8C, 2.0f);   // z step
  PutF32(0x0043FE90, -4.0f);  // fade step
  for (u32 n = 0; n <= 48; ++n) {
    SCOPED_TRACE(n);
    // The loop variable follows the record's own count, so the schedule below is only valid while
    // the two agree. The test stops here if they part.
    ASSERT_EQ(Get32(r + 0x170), n);
    Call(game::kRingUpdate, {4});
    // Counts 0 to 18 move the elements, which makes 19 moves. The speed is subtracted, so x falls
    // by 1 and y rises by 0.5 each time, while z rises by the step of 2.
    const float moves = static_cast<float>(n <= 18 ? n + 1 : 19);
    for (u32 j = 0; j < 6; ++j) {
      EXPECT_EQ(GetVec(Element(r, j)),
                (std::vector<float>{10.0f * static_cast<float>(j) - moves, -5.0f + 0.5f * moves, 150.0f + 2.0f * moves,
                                    1.0f}));
      EXPECT_EQ(GetVec(Element(r, j) + 16), (std::vector<float>{1.0f, -0.5f, 77.0f, 77.0f}));
    }
    // 24 steps of 4 lead from 32 to 128 at count 23, and count 24 holds. The fade then takes 4
    // each time down to 44 at count 45, and from 46 the colour is 0 at once. Alpha stays at 128
    // throughout.
    const float c = n < 24 ? 32.0f + 4.0f * static_cast<float>(n + 1)
                    : n == 24 ? 128.0f
                    : n <= 45 ? 128.0f - 4.0f * static_cast<float>(n - 24)
                              : 0.0f;
    EXPECT_EQ(GetVec(r + 0x150), (std::vector<float>{c, c, c, 128.0f}));
    EXPECT_EQ(Get32(r + 0x170), n + 1);
  }
  // 99999 still takes its last step and 100000 stays. 0xFFFFFFFF would be -1 in a signed
  // comparison and would wrap to 0.
  for (const u32 n : {99999u, 100000u, 0xFFFFFFFFu}) {
    Put32(r + 0x170, n);
    Call(game::kRingUpdate, {4});
    EXPECT_EQ(Get32(r + 0x170), n == 99999 ? 100000u : n) << "unsigned, stops at 100000";
    EXPECT_EQ(GetF32(r + 0x150), 0.0f);
  }
}

TEST(HubRingDraw, UploadsTheColourDepthStatePresetAndSixModels) {
  Rows rows({game::kRingDraw});
  StandIns s;
  for (u32 a : {game::kOpenSection, game::kVuBase, game::kVuColour, game::kIdentity4, game::kRotate, game::kProduct,
                game::kTranslate, game::kVuPart, game::kVuRows, game::kMesh}) {
    s.Add(a);
  }
  s.Add(game::kPackEntry, StandIns::Returns(kModel));
  FixtureHeap heap;
  const u32 r = heap.Record(kRingSize, {U32(0x170, 30)});
  Put32(game::kRingWord, r);
  Put32(game::kPackWord, kPack);
  // Drawing only reads the record; the empty description below confirms that no byte of it
  // changed.
  const MemorySnapshot snap({{r, kRingSize}});
  Call(game::kRingDraw, {4});
  EXPECT_EQ(snap.Describe(), "");
  // Colour, depth state and preset are sent once for the whole ring, and the nine calls from the
  // identity to the mesh are repeated for each element.
  std::vector<u32> order = {game::kVuColour, game::kOpenSection, game::kVuBase};
  for (u32 j = 0; j < 6; ++j) {
    order.insert(order.end(), {game::kIdentity4, game::kRotate, game::kTranslate, game::kProduct, game::kProduct,
                               game::kVuPart, game::kVuRows, game::kPackEntry, game::kMesh});
  }
  ASSERT_EQ(s.Order(), order);
  const RecordedCall& colour = s.Calls(game::kVuColour)[0];
  EXPECT_EQ((std::vector<u64>{colour.Arg(0), colour.Arg(1), colour.Arg(2)}), (std::vector<u64>{r + 0x150, 1, 0}));
  const RecordedCall& gs = s.Calls(game::kOpenSection)[0];
  EXPECT_EQ((std::vector<u64>{gs.Arg(0), gs.Arg(1), gs.Arg(2), gs.Arg(3)}), (std::vector<u64>{0x47, 0x50000, 1, 0}));
  EXPECT_EQ(s.Calls(game::kVuBase)[0].Arg(0), r + 0x110);
  // Both matrices lie on the draw's stack: w is the working matrix and l follows 64 bytes later,
  // the size of 16 floats.
  const u32 w = kTestSp - 224, l = w + 0x40;
  for (u32 j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(s.Calls(game::kIdentity4)[j].Arg(0), w);
    const RecordedCall& rot = s.Calls(game::kRotate)[j];
    EXPECT_EQ((std::vector<u64>{rot.Arg(0), rot.Arg(1), rot.Arg(2)}), (std::vector<u64>{w, w, r + 0x160}));
    const RecordedCall& move = s.Calls(game::kTranslate)[j];
    EXPECT_EQ((std::vector<u64>{move.Arg(0), move.Arg(1), move.Arg(2)}), (std::vector<u64>{w, w, Element(r, j)}));
    // The direction product has to come first because it needs w as the plain rotation and
    // translation. The second product writes the screen matrix over w.
    const RecordedCall& dir = s.Calls(game::kProduct)[2 * j];
    EXPECT_EQ((std::vector<u64>{dir.Arg(0), dir.Arg(1), dir.Arg(2)}), (std::vector<u64>{l, r + 0xD0, w}));
    const RecordedCall& screen = s.Calls(game::kProduct)[2 * j + 1];
    EXPECT_EQ((std::vector<u64>{screen.Arg(0), screen.Arg(1), screen.Arg(2)}),
              (std::vector<u64>{w, game::kWorldToScreen, w}));
    EXPECT_EQ(s.Calls(game::kVuPart)[j].Arg(0), w);
    const RecordedCall& light = s.Calls(game::kVuRows)[j];
    EXPECT_EQ((std::vector<u64>{light.Arg(0), light.Arg(1), light.Arg(2)}), (std::vector<u64>{l, 5, 1}));
    EXPECT_EQ(s.Calls(game::kPackEntry)[j].Arg(0), kPack);
    EXPECT_EQ(s.Calls(game::kPackEntry)[j].Arg(1), 5u);
    EXPECT_EQ(s.Calls(game::kMesh)[j].Arg(0), kModel);
    EXPECT_EQ(s.Calls(game::kMesh)[j].Ra(), game::kRingDraw + 104);
  }
}

// The test is for equality, not for a minimum: 47 and 100000 keep the ring. Count 46 is also the
// first at which the update gives colour 0, so the ring is already dark when it goes.
TEST(HubRingClose, RemovesTheRingOnlyAtCount46) {
  for (const u32 n : {0u, 45u, 46u, 47u, 100000u}) {
    SCOPED_TRACE(n);
    ResetRuntime();
    Rows rows({game::kRingClose});
    StandIns s;
    s.Add(game::kHeapFree);
    FixtureHeap heap;
    const u32 r = heap.Record(kRingSize, {U32(0, 4), U32(0x170, n)});
    Put32(game::kRingWord, r);
    // The words start nonzero, so a close that does nothing can be told from one that clears them.
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 16, 0xAB);
    Call(game::kRingClose, {4});
    const bool removed = n == 46;
    ASSERT_EQ(s.Calls(game::kHeapFree).size(), removed ? 1u : 0u);
    EXPECT_EQ(Get32(game::kRingWord), removed ? 0u : r);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords})
      EXPECT_EQ(Get32(words + 16), removed ? 0u : 0xABu);
    if (removed) {
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), r);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kRingClose + 16);
    }
  }
}

TEST(HubCenterCreation, FillsTheRecordForTheNormalAndTheReentryStart) {
  // 0xFF stands next to 1 to show that any nonzero byte selects the re-entry start.
  for (const u8 reentry : {0, 1, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(reentry));
    ResetRuntime();
    Rows rows({game::kCenterCreate, game::kFill, game::kCopyMatrix});
    StandIns s;
    FixtureHeap heap;
    const u32 r = heap.Alloc(kCenterSize);
    Poison(r, kCenterSize);
    s.Add(game::kSlotAllocate, StandIns::Returns(2));
    s.Add(game::kAllocate, StandIns::Returns(r));
    for (u32 k = 0; k < 64; ++k) Put8(0x00435890 + k, static_cast<u8>(0x10 + k));
    PutF32(0x0043FE94, -300.0f);
    Put8(game::kReentry, reentry);
    Call(game::kCenterCreate, {78});
    const bool again = reentry != 0;
    EXPECT_EQ(Get32(r), 2u);
    EXPECT_EQ(GetBytes(r + 4, 12), std::vector<u8>(12, 0xCD));
    std::vector<u32> direction(16, 0);
    direction[8] = Bits(-1.0f);
    EXPECT_EQ(GetWords(r + 0x10, 16), direction);
    EXPECT_EQ(GetBytes(r + 0x50, 64), GetBytes(0x00435890, 64));
    EXPECT_EQ(GetVec(r + 0x90), (std::vector<float>{0.0f, 0.0f, 0.0f, 128.0f}));
    EXPECT_EQ(GetVec(r + 0xA0), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    // The re-entry start puts the model at z = 1000, and the normal start takes z from the data
    // word laid above.
    EXPECT_EQ(GetVec(r + 0xB0), (std::vector<float>{0.0f, 0.0f, again ? 1000.0f : -300.0f, 1.0f}));
    // The first word is the integer 1000 on re-entry, not a float like the z above, so the words
    // are compared as bits.
    EXPECT_EQ(GetWords(r + 0xC0, 4), (std::vector<u32>{again ? 1000u : 0u, 0, Bits(0.5f), Bits(1.0f)}));
    // A single byte is cleared here, which the poison kept in the 15 bytes after it confirms.
    EXPECT_EQ(Get8(r + 0xD0), 0u);
    EXPECT_EQ(GetBytes(r + 0xD1, 15), std::vector<u8>(15, 0xCD));
    EXPECT_EQ(Get32(game::kHubCenterModelWord), r);
    EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
    // Slot 2 takes the word at +8 in each of the three tables.
    EXPECT_EQ(Get32(game::kUpdateWords + 8), 0x001FD308u);
    EXPECT_EQ(Get32(game::kDrawWords + 8), 0x001FD698u);
    EXPECT_EQ(Get32(game::kCloseWords + 8), 0x001FD860u);
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 2u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kCenterSize);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Sp(), kTestSp - 224);
  }
}

TEST(HubCenterCreation, ReplacesARunningCenterModel) {
  Rows rows({game::kCenterCreate, game::kFill, game::kCopyMatrix});
  StandIns s;
  FixtureHeap heap;
  const u32 old = heap.Record(kCenterSize, {U32(0, 2)});
  const u32 r = heap.Alloc(kCenterSize);
  Put32(game::kHubCenterModelWord, old);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 8, 0x1234);
  s.Add(game::kHeapFree);
  // Two things are read while the old model is being freed: its close word is already cleared, but
  // the model word still holds the old address. That word is written afterwards, so code running
  // inside the free would still see the old pointer.
  s.Capture(game::kHeapFree, {StandIns::At(game::kCloseWords + 8, 4), StandIns::At(game::kHubCenterModelWord, 4)});
  s.Add(game::kSlotAllocate, StandIns::Returns(2));
  s.Add(game::kAllocate, StandIns::Returns(r));
  Call(game::kCenterCreate);
  // The old block is released before the new slot and block are requested, so the two models never
  // hold memory at the same time.
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kCenterCreate + 24);
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[0]), (std::vector<u32>{0}));
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[1]), (std::vector<u32>{old}));
  EXPECT_EQ(Get32(game::kHubCenterModelWord), r);
}

}  // namespace
}  // namespace zo2zori::testing
