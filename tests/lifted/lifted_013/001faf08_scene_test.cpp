// The hub scene object at its interface: the creation with the real memory fill and matrix copy
// and stand-ins for the slot allocator, the heap and the sound call (the record's every array
// against the independent model 001faf08_scene_model.py, the hub words by menu state, the
// replacement of a running scene), the close routine's test of piece 0's z, and the update frame
// by frame with stand-ins for sinf, cosf and the hub menu creation (the spin corrections, the
// drift, the ring placement, the fades, the frame-49 creation and the count's stop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// Exercises the scene's life on one 0x2170-byte record: creation fills it and enters the update,
// draw and close words for its slot, updates move and fade the pieces, and close frees it once
// piece 0 has passed below zero. The routines find the record through the word at kSceneWord, so
// each test either creates a scene or stores a prepared record there before the call. Creation
// results are compared with a separate model, while update results are worked out by hand from
// values that floats hold exactly, which is why the comparisons need no tolerance.
constexpr u32 kSize = 0x2170, kColumn = 0xAF0;
// Offsets within a column. Each array holds 35 pieces of 16 bytes, 0x230 in all, so five arrays
// make the column stride of 0xAF0 and the next column's tilt array starts right after kFadeOut's.
constexpr u32 kTilt = 0x10, kPosition = 0x240, kColour = 0x470, kFadeIn = 0x6A0, kFadeOut = 0x8D0;
// Four words shared by all columns, at the very end of the record.
constexpr u32 kFrameCount = 0x2160, kSpinAngle = 0x2164, kSpinSpeed = 0x2168, kZSpeed = 0x216C;

// Address of one piece's four-word entry. Piece(r, 1, kPosition, 0) is r + 0xD30, so that piece's
// z is at r + 0xD38.
u32 Piece(u32 r, u32 column, u32 array, u32 i) { return r + array + kColumn * column + 16 * i; }

// Writes bare hex digits without a prefix, the form used in the model's command; eight digits and
// the terminator fit the buffer.
std::string Hex(u32 v) {
  char t[16];
  std::snprintf(t, sizeof t, "%x", v);
  return t;
}

// The game data the creation reads: the preset matrix, the gradient colours and the floats.
struct SceneData {
  float z0 = 2000.0f, tilt = 0.3f, z_speed = -4.0f, spin_speed = 0.05f;
  std::vector<float> a = {200.0f, 10.0f, 60.0f}, b = {20.0f, 100.0f, 60.0f};
};

void LayData(const SceneData& d) {
  // Sixty-four different bytes, 0x40 to 0x7F, so a shifted or short matrix copy shows up.
  for (u32 k = 0; k < 64; ++k) Put8(game::kPresetData + k, static_cast<u8>(0x40 + k));
  // The fourth components, 7.0 here and 9.0 below, differ from each other and from the colours.
  // The 9.0 is looked for again in the creation's stack frame.
  PutVec(0x00435810, d.a[0], d.a[1], d.a[2], 7.0f);
  PutVec(0x00435820, d.b[0], d.b[1], d.b[2], 9.0f);
  PutF32(0x0043FDE4, d.z_speed);
  PutF32(0x0043FDE8, d.spin_speed);
  PutF32(0x0043FDEC, d.z0);
  PutF32(0x0043FDF0, d.tilt);
  // 0x43FDF4 ... 0x43FE10: the fade-step components, each distinct.
  for (u32 k = 0; k < 8; ++k) PutF32(0x0043FDF4 + 4 * k, 0.5f + static_cast<float>(k));
}

struct Creation {
  u32 record = 0;
  CallResult result;
};

// One creation on fresh stand-ins with a poisoned block as the record.
Creation Create(StandIns& s, FixtureHeap& heap) {
  Creation out;
  out.record = heap.Alloc(kSize);
  // Poisoning comes before the call, so words the creation leaves alone still read 0xCDCDCDCD and
  // can be told from words it sets to zero.
  Poison(out.record, kSize);
  // The slot number returned here decides which update, draw and close words the creation fills.
  s.Add(game::kSlotAllocate, StandIns::Returns(322));
  s.Add(game::kAllocate, StandIns::Returns(out.record));
  s.Add(game::kHeapFree);
  // An arbitrary result that lets the test see the sound call's value come through as the
  // creation's own.
  s.Add(game::kSound198858, StandIns::Returns(17));
  out.result = Call(game::kHubInit, {}, Returns::kWord);
  return out;
}

TEST(HubSceneCreation, FillsEveryArrayOfTheRecordAsTheModelComputesIt) {
  struct Case {
    const char* name;
    SceneData data;
  };
  SceneData clamped;
  clamped.a = {5.0f, 0.5f, 100.0f};
  clamped.b = {-100.0f, -0.5f, 300.0f};  // x and y reach zero and stay there; z grows towards B
  // With z0 at 1.0, piece 1 already starts at -47.0, so negative start depths are covered too.
  clamped.z0 = 1.0f;
  const Case cases[] = {{"falling gradient", SceneData{}}, {"clamped and rising components", clamped}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    // The fill and the matrix copy run for real here because the test checks the bytes they leave
    // in the record.
    Rows rows({game::kHubInit, game::kFill, game::kCopyMatrix});
    StandIns s;
    FixtureHeap heap;
    LayData(t.data);
    const Creation c = Create(s, heap);
    const u32 r = c.record;
    EXPECT_EQ(c.result.Word(), 17) << "v0 is the sound call's";

    // Floats travel to the model as their bit patterns, so no decimal rounding can creep in: the
    // default z0 of 2000.0 is sent as 44fa0000. The order is z0, then A, then B.
    std::string command = "s " + Hex(Bits(t.data.z0));
    for (float v : t.data.a) command += " " + Hex(Bits(v));
    for (float v : t.data.b) command += " " + Hex(Bits(v));
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/001faf08_scene_model.py",
                  std::vector<std::string>{command})[0];
    // The row holds 35 z values, six fade components for each of pieces 15 to 27, and the final
    // colour A: 116 words. Checked first because the code below indexes into it directly.
    ASSERT_EQ(model.size(), 35u + 13 * 6 + 3);

    // The record's first word keeps its slot number, which a later removal needs to find the
    // dispatch words.
    EXPECT_EQ(Get32(r), 322u);
    // The direction matrix is zero except for word 8, the first word of its third row, which is
    // -1.0.
    std::vector<u32> direction(16, 0);
    direction[8] = Bits(-1.0f);
    EXPECT_EQ(GetWords(r + 0x20E0, 16), direction);
    EXPECT_EQ(GetBytes(r + 0x2120, 64), GetBytes(game::kPresetData, 64));
    EXPECT_EQ(GetWords(r + kFrameCount, 4),
              (std::vector<u32>{0, 0, Bits(t.data.spin_speed), Bits(t.data.z_speed)}));
    EXPECT_EQ(GetBytes(r + 4, 12), std::vector<u8>(12, 0xCD)) << "+0x04..+0x0f not written";
    const u32 f0 = Bits(0.0f), f1 = Bits(1.0f), f128 = Bits(128.0f);
    auto w = [](u32 a) { return Get32(a); };
    for (u32 column = 0; column < 3; ++column) {
      for (u32 i = 0; i < 35; ++i) {
        SCOPED_TRACE("column " + std::to_string(column) + " piece " + std::to_string(i));
        const u32 p = Piece(r, column, kPosition, i);
        // The creation sets z and w but leaves x and y unwritten; the update places them on the
        // ring. The three columns share the same z values.
        EXPECT_EQ(GetWords(p, 4), (std::vector<u32>{0xCDCDCDCD, 0xCDCDCDCD, model[i], f1}));
        EXPECT_EQ(GetWords(Piece(r, column, kTilt, i), 4), (std::vector<u32>{Bits(t.data.tilt), f0, f0, f1}));
        // The colour starts at zero and is raised by the fade-in steps; the fourth component is
        // already at its final 128.0.
        EXPECT_EQ(GetWords(Piece(r, column, kColour, i), 4), (std::vector<u32>{f0, f0, f0, f128}));
        std::vector<u32> in, out;
        // The steps come in three bands of pieces: 0 to 14 use fixed values, 15 to 27 follow the
        // gradient, and 28 to 34 have only a third component.
        if (i <= 14) {
          in = {w(0x0043FDF8), w(0x0043FDFC), w(0x0043FE00), f128};
          // The words are not taken in address order. With the data laid above, the fade-in step
          // is (1.5, 2.5, 3.5) and the fade-out step (4.5, 0.5, 5.5), so a swapped pair would be
          // caught.
          out = {w(0x0043FE04), w(0x0043FDF4), w(0x0043FE08), f128};
        } else if (i <= 27) {
          // Six words per piece: piece 15 starts at model[35] and piece 27 at model[107], ending
          // just before colour A at model[113].
          const u32* m = &model[35 + 6 * (i - 15)];
          in = {m[0], m[1], m[2], f128};
          out = {m[3], m[4], m[5], f128};
        } else {
          in = {f0, f0, w(0x0043FE0C), f128};
          out = {f0, f0, w(0x0043FE10), f128};
        }
        EXPECT_EQ(GetWords(Piece(r, column, kFadeIn, i), 4), in);
        EXPECT_EQ(GetWords(Piece(r, column, kFadeOut, i), 4), out);
      }
    }
    // A check that does not depend on the model: pieces are spaced 48.0 apart, so 2000.0 is
    // followed by 1952.0.
    EXPECT_EQ(GetF32(Piece(r, 0, kPosition, 1) + 8), t.data.z0 - 48.0f);
    // The calls: slot 322 exactly, 8560 bytes of heap 0, sound 1008 with 127, from their sites.
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kSound198858}));
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 322u);
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), game::kHubInit + 32);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), kSize);
    EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(s.Calls(game::kSound198858)[0].Arg(0), 1008u);
    EXPECT_EQ(s.Calls(game::kSound198858)[0].Arg(1), 127u);
    EXPECT_EQ(s.Calls(game::kSound198858)[0].Sp(), kTestSp - 0x110) << "the 272-byte frame";
    // Each dispatch table has one word per slot, so slot 322 lies at byte offset 1288.
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 322), game::kHubSceneUpdate);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 322), game::kSceneDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 322), game::kHubSceneClose);
    EXPECT_EQ(Get32(game::kSceneWord), r);
    // The gradient colour A is left in the frame after the last piece; B beside it.
    const u32 frame = kTestSp - 0x110;
    EXPECT_EQ(GetWords(frame + 0x80, 3), (std::vector<u32>{model[113], model[114], model[115]}));
    EXPECT_EQ(GetVec(frame + 0x90), (std::vector<float>{t.data.b[0], t.data.b[1], t.data.b[2], 9.0f}));
  }
}

TEST(HubSceneCreation, SetsTheHubWordsByTheMenuState) {
  struct Case {
    i32 state;
    u32 item;
  };
  // State 1 selects item 1, states 0, 2 and 7 select item 0, and the other states tried leave the
  // preset 9 in place, including -1.
  const Case cases[] = {{1, 1}, {0, 0}, {2, 0}, {7, 0}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {8, 9}, {-1, 9}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.state);
    ResetRuntime();
    Rows rows({game::kHubInit, game::kFill, game::kCopyMatrix});
    StandIns s;
    FixtureHeap heap;
    LayData(SceneData{});
    Put32(game::kMenuState, static_cast<u32>(t.state));
    Put32(game::kHubItem, 9);
    // These start nonzero so that clearing them is visible; the byte after kReentry shows whether
    // the store was wider than one byte.
    Put32(game::kOutro, 5);
    Put8(game::kReentry, 3);
    Put8(game::kReentry + 1, 0x77);
    Create(s, heap);
    EXPECT_EQ(Get32(game::kHubItem), t.item);
    EXPECT_EQ(Get32(game::kOutro), 0u);
    EXPECT_EQ(Get8(game::kReentry), 0u);
    EXPECT_EQ(Get8(game::kReentry + 1), 0x77u) << "the re-entry byte is a byte";
    EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  }
}

TEST(HubSceneCreation, RemovesTheRunningSceneBeforeTakingSlot322Again) {
  Rows rows({game::kHubInit, game::kFill, game::kCopyMatrix});
  StandIns s;
  FixtureHeap heap;
  LayData(SceneData{});
  // The old scene sits in slot 77, not 322, so the removal must read the slot number from the
  // record to clear the right words.
  const u32 old = heap.Record(kSize, {U32(0, 77)});
  Put32(game::kSceneWord, old);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
    Put32(words + 4 * 77, 0x1234);
    // The neighbouring slot's words must survive.
    Put32(words + 4 * 78, 0x5678);
  }
  // The windows fix the order of the removal: at the free, the update and close words are already
  // zero while the scene word still points to the old record.
  s.Capture(game::kHeapFree, {StandIns::At(game::kSceneWord, 4), StandIns::At(game::kUpdateWords + 4 * 77, 4),
                        StandIns::At(game::kCloseWords + 4 * 77, 4)});
  const Creation c = Create(s, heap);
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree, game::kSlotAllocate, game::kAllocate, game::kSound198858}));
  ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kHubInit + 24);
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[0]), (std::vector<u32>{old})) << "word cleared after the free";
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[1]), (std::vector<u32>{0}));
  EXPECT_EQ(WordsOf(s.Calls(game::kHeapFree)[0].windows[2]), (std::vector<u32>{0}));
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
    EXPECT_EQ(Get32(words + 4 * 77), 0u);
    EXPECT_EQ(Get32(words + 4 * 78), 0x5678u);
  }
  // The clearing of the scene word belongs to the old record and must come before the new address
  // is stored, or it would wipe it.
  EXPECT_EQ(Get32(game::kSceneWord), c.record);
}

TEST(HubSceneClose, RemovesTheSceneOnlyOncePiece0LiesBelowZero) {
  struct Case {
    u32 z;
    bool removed;
  };
  // Both zeros and the negative denormal keep the scene: the guest comparison treats a denormal as
  // zero, so 0x80000001 does not count as below zero.
  const Case cases[] = {{Bits(0.0f), false},      {Bits(-0.0f), false}, {Bits(1.0f), false},
                        {0x80000001u, false},     // a denormal: a zero of its sign
                        {Bits(-0.001f), true},    {Bits(-5000.0f), true}};
  for (const Case& t : cases) {
    SCOPED_TRACE(Hex(t.z));
    ResetRuntime();
    Rows rows({game::kHubSceneClose});
    StandIns s;
    s.Add(game::kHeapFree);
    FixtureHeap heap;
    // Column 1's piece 0, at 0xD38, is below zero in every case. A close that looked at that
    // column would remove the scene in the cases where it must stay.
    const u32 r = heap.Record(kSize, {U32(0, 322), U32(0x248, t.z), U32(0xD38, Bits(-1.0f))});
    Put32(game::kSceneWord, r);
    for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(words + 4 * 322, 0xAB);
    const MemorySnapshot snap({{r, kSize}});
    Call(game::kHubSceneClose, {322});
    // Even a removal leaves the record's bytes alone; what changes is the scene word and the
    // slot's three dispatch words.
    EXPECT_EQ(snap.Describe(), "");
    if (t.removed) {
      ASSERT_EQ(s.Calls(game::kHeapFree).size(), 1u);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), r);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), game::kHubSceneClose + 16);
      EXPECT_EQ(s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
      EXPECT_EQ(Get32(game::kSceneWord), 0u);
      for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 322), 0u);
    } else {
      EXPECT_TRUE(s.Calls(game::kHeapFree).empty());
      EXPECT_EQ(Get32(game::kSceneWord), r);
      for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords})
        EXPECT_EQ(Get32(words + 4 * 322), 0xABu);
    }
  }
}

// A record for the update: every piece at z, colour (1.0, 2.0, 4.0, 128.0), steps per array.
u32 UpdateRecord(FixtureHeap& heap, u32 frames, float angle, float speed, float z_speed) {
  const u32 r = heap.Alloc(kSize);
  Poison(r, kSize);
  PutRecord(r, {U32(kFrameCount, frames), F32(kSpinAngle, angle), F32(kSpinSpeed, speed), F32(kZSpeed, z_speed)});
  for (u32 column = 0; column < 3; ++column) {
    for (u32 i = 0; i < 35; ++i) {
      // x and y start at 7.0, a value the ring placement must replace. z falls by 8.0 per piece,
      // so before any drift piece 12 is at 4.0 and piece 13 at -4.0.
      PutVec(Piece(r, column, kPosition, i), 7.0f, 7.0f, 100.0f - 8.0f * static_cast<float>(i), 1.0f);
      PutVec(Piece(r, column, kColour, i), 1.0f, 2.0f, 4.0f, 128.0f);
      // The fourth step component is 3.0 in both arrays, yet the colour's fourth component must
      // stay 128.0, which shows that the fades touch three components.
      PutVec(Piece(r, column, kFadeIn, i), 0.5f, 0.25f, 8.0f, 3.0f);
      PutVec(Piece(r, column, kFadeOut, i), 0.5f, 4.0f, 0.25f, 3.0f);
    }
  }
  Put32(game::kSceneWord, r);
  // The spin bounds: above 3.0 subtract 6.0, below -3.0 add 6.0.
  PutF32(0x0043FE14, 3.0f);
  PutF32(0x0043FE18, 6.0f);
  PutF32(0x0043FE1C, -3.0f);
  PutF32(0x0043FE20, 6.0f);
  return r;
}

TEST(HubSceneUpdate, TheFirstUpdateOnlyCounts) {
  Rows rows({game::kHubSceneUpdate});
  StandIns s;
  FixtureHeap heap;
  // Spin and drift speeds are nonzero, so a first update that moved anything would show in the
  // snapshot.
  const u32 r = UpdateRecord(heap, 0, 0.0f, 0.5f, -4.0f);
  const MemorySnapshot snap({{r, kSize}});
  Call(game::kHubSceneUpdate, {322});
  // The text contains the record's guest address, so another heap allocation placed before the
  // record would change it.
  EXPECT_EQ(snap.Describe(), "0x01C02160: 00 -> 01\n");
}

TEST(HubSceneUpdate, MakesAtMostOneSpinCorrectionAFrame) {
  struct Case {
    float angle, speed, expected;
  };
  // clang-format off
  const Case cases[] = {
      {2.5f, 1.0f, -2.5f},  // 3.5 > 3.0: one subtraction
      {9.0f, 1.0f, 4.0f},   // 10.0: one subtraction, still above
      {2.0f, 1.0f, 3.0f},   // 3.0 is not above the bound
      {-3.5f, 0.0f, 2.5f},  // below -3.0: one addition
      {-20.0f, 0.5f, -13.5f},
      {-2.0f, -1.0f, -3.0f},  // -3.0 is not below the bound
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.angle);
    ResetRuntime();
    Rows rows({game::kHubSceneUpdate});
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
    FixtureHeap heap;
    // Frame 5 is past the count-only first update and well short of the hub menu creation at 49,
    // so the spin is seen by itself.
    const u32 r = UpdateRecord(heap, 5, t.angle, t.speed, 0.0f);
    Call(game::kHubSceneUpdate, {322});
    EXPECT_EQ(GetF32(r + kSpinAngle), t.expected);
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(t.expected)) << "sinf sees the corrected angle";
  }
}

TEST(HubSceneUpdate, DriftsPlacesTheColumnsOnTheRingAndFadesTheVisiblePiecesIn) {
  Rows rows({game::kHubSceneUpdate});
  StandIns s;
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(-0.25f));
  FixtureHeap heap;
  // z after the drift of -4.0: piece i at 96 - 8i: piece 12 at 0.0, piece 13 at -8.0 and below.
  const u32 r = UpdateRecord(heap, 10, 1.0f, 0.5f, -4.0f);
  Call(game::kHubSceneUpdate, {322});
  EXPECT_EQ(Get32(r + kFrameCount), 11u);
  EXPECT_EQ(GetF32(r + kSpinAngle), 1.5f);
  // One sine and one cosine call for each of the 105 pieces, though the angle is the same
  // throughout the frame.
  ASSERT_EQ(s.Calls(game::kSine).size(), 105u);
  ASSERT_EQ(s.Calls(game::kCos).size(), 105u);
  for (const RecordedCall& call : s.Calls(game::kSine)) {
    EXPECT_EQ(call.fpr[0], Bits(1.5f));
    EXPECT_EQ(call.Ra(), game::kHubSceneUpdate + 16);
    EXPECT_EQ(call.Sp(), kTestSp - 0xA0);
  }
  EXPECT_EQ(s.Calls(game::kCos)[0].Ra(), game::kHubSceneUpdate + 24);
  // sinf and cosf alternate, piece by piece.
  EXPECT_EQ(s.Order()[0], game::kSine);
  EXPECT_EQ(s.Order()[1], game::kCos);
  EXPECT_EQ(s.Order()[2], game::kSine);
  // Column 0 stays at the centre and the other two lie opposite each other at radius 100: a sine
  // of 0.5 gives x = 50 and -50, and a cosine of -0.25 gives y = 25 and -25. Words are compared,
  // so the centre's y must be -0.0, as zero times -0.25 yields.
  const u32 x[] = {Bits(0.0f), Bits(50.0f), Bits(-50.0f)};
  const u32 y[] = {Bits(-0.0f), Bits(25.0f), Bits(-25.0f)};
  for (u32 column = 0; column < 3; ++column) {
    for (u32 i = 0; i < 35; ++i) {
      SCOPED_TRACE("column " + std::to_string(column) + " piece " + std::to_string(i));
      const float z = 96.0f - 8.0f * static_cast<float>(i);
      EXPECT_EQ(GetWords(Piece(r, column, kPosition, i), 4),
                (std::vector<u32>{x[column], y[column], Bits(z), Bits(1.0f)}));
      // Piece 12 has just drifted to exactly 0.0 and still fades: 1.0 + 0.5, 2.0 + 0.25 and 4.0 +
      // 8.0. From piece 13 on, z is negative and the colour is untouched.
      const std::vector<float> faded = i <= 12 ? std::vector<float>{1.5f, 2.25f, 12.0f, 128.0f}
                                               : std::vector<float>{1.0f, 2.0f, 4.0f, 128.0f};
      EXPECT_EQ(GetVec(Piece(r, column, kColour, i)), faded);
    }
  }
}

TEST(HubSceneUpdate, FadesOutFromFrame64AndHoldsTheComponentsAtZero) {
  Rows rows({game::kHubSceneUpdate});
  StandIns s;
  s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
  FixtureHeap heap;
  // The count is raised before the fade is chosen, so starting from 63 this update already runs as
  // frame 64.
  const u32 r = UpdateRecord(heap, 63, 0.0f, 0.0f, 0.0f);
  Call(game::kHubSceneUpdate, {322});
  EXPECT_EQ(Get32(r + kFrameCount), 64u);
  // 1.0 - 0.5 gives 0.5, 2.0 - 4.0 is held at zero, and 4.0 - 0.25 gives 3.75.
  EXPECT_EQ(GetVec(Piece(r, 1, kColour, 0)), (std::vector<float>{0.5f, 0.0f, 3.75f, 128.0f}));
  // Compared as a word because a float comparison would also accept -0.0.
  EXPECT_EQ(Get32(Piece(r, 2, kColour, 12) + 4), Bits(0.0f)) << "held at +0.0, not -2.0";
  EXPECT_EQ(GetVec(Piece(r, 2, kColour, 13)), (std::vector<float>{1.0f, 2.0f, 4.0f, 128.0f})) << "below z = 0";
  Call(game::kHubSceneUpdate, {322});
  // A second step takes x from 0.5 to exactly zero, while y, already at zero, stays there.
  EXPECT_EQ(GetVec(Piece(r, 0, kColour, 5)), (std::vector<float>{0.0f, 0.0f, 3.5f, 128.0f}));
}

TEST(HubSceneUpdate, CreatesTheHubMenuAtFrame49AfterTheColoursAndStopsCountingAt100000) {
  struct Case {
    u32 before, after;
    bool creates;
  };
  // Creation happens when the new count equals 49, so 49 to 50 does not repeat it. The count holds
  // at 100000, and 0xFFFFFFFF advancing to 0 shows the limit is compared as signed: unsigned, it
  // would already be past the limit.
  const Case cases[] = {{47, 48, false}, {48, 49, true}, {49, 50, false}, {99999, 100000, false},
                        {100000, 100000, false}, {0xFFFFFFFF, 0, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.before);
    ResetRuntime();
    Rows rows({game::kHubSceneUpdate});
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
    FixtureHeap heap;
    const u32 r = UpdateRecord(heap, t.before, 0.0f, 0.0f, 0.0f);
    // Piece 12 of column 2 is the last one at or above zero, so its colour at the call tells
    // whether the fades were finished. It must read 1.0 + 0.5 = 1.5.
    s.Capture(game::kHubCreate, {StandIns::At(Piece(r, 2, kColour, 12), 4)});
    s.Add(game::kHubCreate);
    Call(game::kHubSceneUpdate, {322});
    EXPECT_EQ(Get32(r + kFrameCount), t.after);
    ASSERT_EQ(s.Calls(game::kHubCreate).size(), t.creates ? 1u : 0u);
    if (t.creates) {
      EXPECT_EQ(s.Order().back(), game::kHubCreate);
      EXPECT_EQ(s.Calls(game::kHubCreate)[0].Ra(), game::kHubSceneUpdate + 32);
      EXPECT_EQ(WordsOf(s.Calls(game::kHubCreate)[0].windows[0]), (std::vector<u32>{Bits(1.5f)}))
          << "the last piece already faded";
    }
  }
}

TEST(HubSceneUpdate, KeepsF20AndF21AndSavesThemInItsFrame) {
  Rows rows({game::kHubSceneUpdate});
  StandIns s;
  s.Add(game::kSine, StandIns::ReturnsFloat(0.0f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.0f));
  FixtureHeap heap;
  UpdateRecord(heap, 5, 0.0f, 0.0f, 0.0f);
  Call(game::kHubSceneUpdate, {322});  // CallGuest checks f20 and f21 came back
  // The frame is read after the return, when its words are still in guest memory. The two
  // registers are saved 8 bytes apart, at +0x90 and +0x98.
  const u32 frame = kTestSp - 0xA0;
  EXPECT_EQ(Get32(frame + 0x90), FloatCanary(20));
  EXPECT_EQ(Get32(frame + 0x98), FloatCanary(21));
}

}  // namespace
}  // namespace zo2zori::testing
