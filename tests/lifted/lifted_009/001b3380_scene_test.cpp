// The menu 3D scene object at its interface: the creation's 400-byte record byte for byte on a
// poisoned heap block, slot 0's handler words and the calls; the update over a table of states
// (fade in, the count 65, zoom caps, leaving, the done flag, the spin wrap) with fixture constants
// at their game-data addresses; the draw's calls in order with their arguments, floats and frame
// words; the close handler and the removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kRecord = 0x00810000;

// The game-data constants, as fixtures at their addresses.
void PutConstants() {
  PutVec(0x00434F50, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1});  // K
  PutF32(0x0043FA7C, 0.5f);                                              // ky
  PutVec(0x0043FA80, {0.25f, -0.5f, 0.75f, 1.0f});                       // spin speeds
  // Bound and wrap amount differ, so a wrapped angle does not land on 0: 6.125 becomes -0.375.
  PutF32(0x0043FA90, 6.0f);                                              // spin upper bound
  PutF32(0x0043FA94, 6.5f);                                              // wrap amount
  PutF32(0x0043FA98, -6.0f);                                             // spin lower bound
  // Like the other steps this is exact in binary, so the update test can compare sums with ==: 1 -
  // 0.125 is 0.875.
  PutF32(0x0043FA9C, -0.125f);                                           // L m01 step
  PutF32(0x0043FAA0, 0.125f);                                            // L m02 step
  PutF32(0x0043FAA4, 10.0f);                                             // zoom in
  PutF32(0x0043FAA8, 20.0f);                                             // zoom out
  PutF32(0x0043FAAC, 0.25f);                                             // flatten
  PutF32(0x0043FAB0, 1.5f);                                              // fade in 0-1
  PutF32(0x0043FAB4, 2.5f);                                              // fade in 2-3
  PutF32(0x0043FAB8, 4.0f);                                              // fade out 0-1
  PutF32(0x0043FABC, 8.0f);                                              // fade out 2-3
  PutF32(0x0043FAC0, 0.75f);                                             // scene zn
  PutF32(0x0043FAC4, 0.125f);                                            // standard zn
}

// The fill and the copy do real work on guest memory, because the record's two matrices are built
// on the stack first and reach the record through the copies. `slot` is the slot allocator's
// answer; 0xFFFFFFFF means that slot 0 is taken.
void AddCreationStandIns(StandIns& s, u32 slot) {
  // The argument order is that of memset: destination in a0, byte in a1, length in a2.
  s.Add(game::kFill, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), std::vector<u8>(static_cast<u32>(c.gpr[lifted::kA2]),
                                                                       static_cast<u8>(c.gpr[lifted::kA1])));
  });
  s.Add(game::kSlotAllocate, StandIns::Returns(Arg32(slot)));
  s.Add(game::kAllocate, [](Context& c) {
    // Poisoning at the moment of allocation makes a byte the creation does not write read 0xCD
    // afterwards.
    Poison(kRecord, 400, 0xCD);
    c.gpr[lifted::kV0] = kRecord;
  });
  s.Add(game::kCopyMatrix, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 64));
  });
}

TEST(MenuScene, CreationFillsTheRecordAndSlotZero) {
  Rows rows({game::kScene});
  PutConstants();
  StandIns s;
  AddCreationStandIns(s, 0);
  Call(game::kScene);
  ASSERT_TRUE(CallsAre(s, {game::kFill, game::kSlotAllocate, game::kAllocate, game::kCopyMatrix, game::kCopyMatrix}));
  // The stack pointer seen at the first call is the base for the addresses of the creation's
  // locals.
  const u32 sp = s.Calls(game::kFill)[0].Sp();
  EXPECT_EQ(s.Calls(game::kFill)[0].Arg(0), sp);
  EXPECT_EQ(s.Calls(game::kFill)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kFill)[0].Arg(2), 64u);
  // The 176-byte frame holds the two source matrices, at sp and sp + 64.
  EXPECT_EQ(sp, kTestSp - 176);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 400u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  // The destinations lie back to back: 16 + 64 = 80, and 80 + 64 = 144, where the colours begin.
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(0), kRecord + 16);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(1), sp);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[1].Arg(0), kRecord + 80);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[1].Arg(1), sp + 64);

  std::vector<u32> want = GetWords(kRecord, 100);  // start from what the block held ...
  // Resets each word to the poison, so the read above supplies just the length. Words not set
  // below, such as +4 to +12, +228 to +236, +376 and +380, must come out untouched.
  for (u32& w : want) w = 0xCDCDCDCD;
  auto f = [&want](u32 offset, float v) { want[offset / 4] = Bits(v); };
  auto w = [&want](u32 offset, u32 v) { want[offset / 4] = v; };
  w(0, 0);
  // Elements 1 and 2, at +20 and +24, are the two that the update moves towards 0.
  const std::vector<float> l = {0, 1, -1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0};
  for (u32 i = 0; i < 16; ++i) f(16 + 4 * i, l[i]);
  const std::vector<float> k = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
  for (u32 i = 0; i < 16; ++i) f(80 + 4 * i, k[i]);
  // Each part owns one 16-byte vector in three arrays: colour at +144, angles at +240, position at
  // +304. Part 3's colour ends at +207, just before the count at +208.
  for (u32 j = 0; j < 4; ++j) {
    f(144 + 16 * j, 0), f(148 + 16 * j, 0), f(152 + 16 * j, 0), f(156 + 16 * j, 128);
    f(240 + 16 * j, 0), f(244 + 16 * j, 0), f(248 + 16 * j, 0), f(252 + 16 * j, 1);
    // Three floats make a position; the fourth word, +316 for part 0, keeps its poison.
    f(304 + 16 * j, 0), f(308 + 16 * j, 360), f(312 + 16 * j, 300);
  }
  w(208, 0);
  f(212, 0.25f), f(216, -0.5f), f(220, 0.75f), f(224, 1.0f);
  f(368, 0);
  f(372, 0.5f);
  // One byte is cleared. The guest is little-endian, so the byte at the lowest address is the low
  // one and the other three stay 0xCD.
  want[384 / 4] = 0xCDCDCD00;  // the done flag byte
  EXPECT_EQ(GetWords(kRecord, 100), want);
  EXPECT_EQ(Get32(game::kSceneWord440ACC), kRecord);
  // Slot 0 uses the first word of each handler table; slot n is 4 * n bytes further on.
  EXPECT_EQ(Get32(game::kUpdateWords), 0x001B4078u);
  EXPECT_EQ(Get32(game::kDrawWords), 0x001B4348u);
  EXPECT_EQ(Get32(game::kCloseWords), 0x001B4588u);
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
}

TEST(MenuScene, CreationWithSlotZeroTakenLeavesTheExistingObjectAlone) {
  Rows rows({game::kScene});
  PutConstants();
  StandIns s;
  AddCreationStandIns(s, 0xFFFFFFFF);
  Put32(game::kSceneWord440ACC, 0x00900000);
  Put32(game::kUpdateWords, 0x001B4078);
  // Taken after the two words are put, so the existing object's pointer and handler belong to the
  // state that must survive.
  MemorySnapshot around({{0x00422000, 0x3000}, {0x00440000, 0x2000}, {0x003F8000, 0x1000}});
  Call(game::kScene);
  // The stack fill comes ahead of the slot request, so it still happens; the refused slot stops
  // the creation before the allocation.
  EXPECT_TRUE(CallsAre(s, {game::kFill, game::kSlotAllocate}));
  EXPECT_EQ(around.Describe(), "");
}

// A record in a state: colours r = g = b = c (parts 0-1) and c2 (parts 2-3), angles y, d, ky, n.
struct State {
  // The defaults for ky, l01 and l02 are the values the creation leaves, so State{} matches an
  // object before its first update.
  float c01 = 0, c23 = 0, y = 0, d = 0, ky = 0.5f, l01 = 1, l02 = -1;
  i32 n = 0;
};

// Builds the record by hand, so the update and draw tests do not depend on the creation. Fields
// not put here, among them the slot word, the matrix at +80 and the positions, stay poison; the
// draw test checks their addresses, not their contents.
void PutState(const State& st) {
  Poison(kRecord, 400, 0xCD);
  Put32(game::kSceneWord440ACC, kRecord);
  PutVec(kRecord + 16, {0, st.l01, st.l02, 0});
  PutVec(kRecord + 212, {0.25f, -0.5f, 0.75f, 1.0f});
  for (u32 j = 0; j < 4; ++j) {
    const float c = j < 2 ? st.c01 : st.c23;
    PutVec(kRecord + 144 + 16 * j, c, c, c, 128);
    PutVec(kRecord + 240 + 16 * j, 0, st.y, 0, 1);
  }
  Put32(kRecord + 208, static_cast<u32>(st.n));
  PutF32(kRecord + 368, st.d);
  PutF32(kRecord + 372, st.ky);
  Put8(kRecord + 384, 0);
}

// Each case runs one update on a fresh record. With the exit word at 0, d grows by 10 up to 290,
// so 285 gives 290 and not 295. With it at 1, the colours drop by 4 and 8 and d by 20: 50, 100 and
// 290 become 46, 92 and 270.
TEST(MenuScene, UpdateOverATableOfStates) {
  Rows rows({game::kSceneUpdate});
  PutConstants();
  struct Case {
    const char* name;
    State in;
    i32 exit;
    float c01, c23, d, ky, l01, l02;
    std::vector<float> y;  // the four angles after the spin
    u8 done;
  };
  // One step from angle 0 leaves each part at its own speed. Other starts wrap: 5.875 + 0.25 =
  // 6.125 passes 6 and becomes -0.375, while -5.75 - 0.5 = -6.25 passes -6 and becomes 0.25.
  const std::vector<float> spun = {0.25f, -0.5f, 0.75f, 1.0f};
  // clang-format off
  const Case cases[] = {
      {"first update: fade in once", {}, 0, 1.5f, 2.5f, 10, 0.5f, 0.875f, -0.875f, spun, 0},
      {"count 64 still steps", {.c01 = 7, .c23 = 9, .d = 100, .n = 64}, 0, 8.5f, 11.5f, 110, 0.5f, 0.875f, -0.875f,
       spun, 0},
      {"count 65 sets 50 and 100", {.c01 = 7, .c23 = 9, .d = 285, .n = 65}, 0, 50, 100, 290, 0.5f, 0.875f, -0.875f,
       spun, 0},
      {"count 66 leaves the colours", {.c01 = 7, .c23 = 9, .d = 290, .n = 66}, 0, 7, 9, 290, 0.5f, 0.875f, -0.875f,
       spun, 0},
      {"L entries held at their bounds", {.d = 0, .l01 = 0.0625f, .l02 = -0.0625f, .n = 70}, 0, 0, 0, 10, 0.5f, 0, 0,
       spun, 0},
      {"leaving: zoom out and flatten", {.c01 = 50, .c23 = 100, .d = 290, .ky = 0.5f, .n = 80}, 1, 46, 92, 270, 0.25f,
       0.875f, -0.875f, spun, 0},
      {"leaving: ky held at 0", {.c01 = 50, .c23 = 100, .d = 100, .ky = 0.125f, .n = 80}, 1, 46, 92, 80, 0, 0.875f,
       -0.875f, spun, 0},
      {"leaving: d stops at 50, ky left", {.c01 = 50, .c23 = 100, .d = 70, .ky = 0.5f, .n = 80}, 1, 46, 92, 50, 0.5f,
       0.875f, -0.875f, spun, 0},
      {"leaving: r equal to the step goes to 0, done", {.c01 = 4, .c23 = 8, .d = 50, .n = 80}, 1, 0, 0, 50, 0.5f,
       0.875f,
       -0.875f, spun, 1},
      {"leaving: part 2 not yet out", {.c01 = 4, .c23 = 9, .d = 50, .n = 80}, 1, 0, 1, 50, 0.5f, 0.875f, -0.875f, spun,
       0},
      {"spin wraps once each way", {.y = 5.875f, .d = 0, .n = 70}, 0, 0, 0, 10, 0.5f, 0.875f, -0.875f,
       {6.125f - 6.5f, 5.375f, 6.625f - 6.5f, 6.875f - 6.5f}, 0},
      {"spin wraps up from below", {.y = -5.75f, .d = 0, .n = 70}, 0, 0, 0, 10, 0.5f, 0.875f, -0.875f,
       {-5.5f, -6.25f + 6.5f, -5.0f, -4.75f}, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutState(k.in);
    Put32(game::kExitWord, static_cast<u32>(k.exit));
    Call(game::kSceneUpdate, {0});
    for (u32 j = 0; j < 4; ++j) {
      const float c = j < 2 ? k.c01 : k.c23;
      EXPECT_EQ(GetVec(kRecord + 144 + 16 * j), (std::vector<float>{c, c, c, 128})) << "colour " << j;
      EXPECT_EQ(GetF32(kRecord + 244 + 16 * j), k.y[j]) << "angle " << j;
      EXPECT_EQ(GetF32(kRecord + 240 + 16 * j), 0.0f);
    }
    // While leaving, d stops at 50: 70 - 20 gives 50 and ky keeps 0.5, but 100 - 20 gives 80 and
    // ky is lowered by 0.25, held at 0 when it starts from 0.125.
    EXPECT_EQ(GetF32(kRecord + 368), k.d);
    EXPECT_EQ(GetF32(kRecord + 372), k.ky);
    // Both terms move by 0.125 towards 0 and are held there: 0.0625 does not go on to -0.0625.
    EXPECT_EQ(GetF32(kRecord + 20), k.l01);
    EXPECT_EQ(GetF32(kRecord + 24), k.l02);
    EXPECT_EQ(Get32(kRecord + 208), static_cast<u32>(k.in.n + 1));
    // The flag needs both colour pairs at 0: 4 and 8 get there in one step, whereas 4 and 9 leave
    // 1 in the second pair and the flag stays 0.
    EXPECT_EQ(Get8(kRecord + 384), k.done);
  }
}

TEST(MenuScene, DrawSendsTheScenesProjectionTheFourPartsThenTheStandardProjection) {
  Rows rows({game::kMenuSceneDraw});
  PutConstants();
  // Both values differ from the standard projection's 512 and 0.5, so the checks can tell the two
  // projections apart.
  PutState({.d = 123, .ky = 0.375f});
  Put32(game::kPackWord, 0x00A00000);
  StandIns s;
  const u32 routines[] = {0x001B49F0, 0x001B4650, 0x001B3D90, 0x00276810, 0x001B4750, 0x001B4800, 0x001B3BF0,
                          0x001B3C40, 0x0028A7B8, 0x001B4898, 0x001B4948, 0x001B4A58};
  for (u32 a : routines) s.Add(a);
  // The answer depends on the part index in a1, so the mesh call can be shown to use its own
  // part's entry: 0x00A00130 for part 3.
  s.Add(game::kPackEntry, [](Context& c) { c.gpr[lifted::kV0] = 0x00A00100 + 0x10 * c.gpr[lifted::kA1]; });
  // The bytes are taken during the call, because the buffer lies in the draw's stack frame and may
  // be overwritten later.
  s.Capture(game::kZerosUpload, {StandIns::AtRegister(lifted::kA0, 32)});
  Call(game::kMenuSceneDraw, {0});
  std::vector<u32> order = {0x001B49F0, 0x001B4650, 0x001B3D90, 0x00276810, 0x001B4750};
  for (int j = 0; j < 4; ++j) {
    order.insert(order.end(), {0x001B4650, 0x001B4800, 0x001B3BF0, 0x001B3C40, 0x0028A7B8, 0x00276810, 0x00276810,
                               0x001B4898, 0x001B4948, 0x001B3470, 0x001B4A58});
  }
  order.insert(order.end(), {0x001B3D90, 0x00276810});
  ASSERT_EQ(s.Order(), order);
  // Base for the draw's locals: one matrix at sp + 16, another at sp + 80 and the zeros at sp +
  // 144.
  const u32 sp = s.Calls(game::kZerosUpload)[0].Sp();
  EXPECT_EQ(sp, kTestSp - 336);
  EXPECT_EQ(s.Calls(game::kZerosUpload)[0].Arg(0), sp + 144);
  EXPECT_EQ(s.Calls(game::kZerosUpload)[0].windows[0], std::vector<u8>(32, 0));
  for (const RecordedCall& g : s.Calls(game::kRegister)) {
    EXPECT_EQ(g.Arg(0), 0x47u);
    EXPECT_EQ(g.Arg(1), 0x71001u);
    EXPECT_EQ(g.Arg(2), 1u);
    EXPECT_EQ(g.Arg(3), 0u);
  }
  // The two projections: a0, f12-f19 and the far distance at sp + 0.
  const std::vector<std::vector<float>> projections = {{123, 1, 0.375f, 2048, 2048, 1, 0.75f, 1},
                                                       {512, 1, 0.5f, 2048, 2048, 1, 0.125f, 1}};
  for (int i = 0; i < 2; ++i) {
    const RecordedCall& p = s.Calls(game::kProjection)[i];
    EXPECT_EQ(p.Arg(0), 0x003EFD00u);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(p.fpr[r], Bits(projections[i][r])) << "projection " << i << " f" << 12 + r;
    // The eight float argument registers are used up, so the ninth float travels on the stack.
    EXPECT_EQ(p.stack[0], Bits(65536.0f));
  }
  const auto& products = s.Calls(game::kProduct);
  // One product follows each projection and each part makes two: 1 + 4 * 2 + 1.
  ASSERT_EQ(products.size(), 10u);
  // The first of these fills 0x003EFD40, which the second product of each part reads, so it has to
  // come before the parts.
  for (int i : {0, 9}) {
    EXPECT_EQ(products[i].Arg(0), 0x003EFD40u);
    EXPECT_EQ(products[i].Arg(1), 0x003EFD00u);
    EXPECT_EQ(products[i].Arg(2), 0x003EFD80u);
  }
  EXPECT_EQ(s.Calls(game::kMatrixS80)[0].Arg(0), kRecord + 80);
  for (u32 j = 0; j < 4; ++j) {
    SCOPED_TRACE("part " + std::to_string(j));
    EXPECT_EQ(s.Calls(game::kUploadColour)[j].Arg(0), kRecord + 144 + 16 * j);
    EXPECT_EQ(s.Calls(game::kIdentity)[j].Arg(0), sp + 16);
    EXPECT_EQ(s.Calls(game::kRotate1B3C40)[j].Arg(2), kRecord + 240 + 16 * j);
    EXPECT_EQ(s.Calls(game::kTranslate)[j].Arg(2), kRecord + 304 + 16 * j);
    // Part j makes products 1 + 2j and 2 + 2j, so 7 and 8 for part 3. The first reads sp + 16 and
    // writes sp + 80; the second overwrites sp + 16 in place, so their order matters.
    EXPECT_EQ(products[1 + 2 * j].Arg(0), sp + 80);
    EXPECT_EQ(products[1 + 2 * j].Arg(1), kRecord + 16);
    EXPECT_EQ(products[1 + 2 * j].Arg(2), sp + 16);
    EXPECT_EQ(products[2 + 2 * j].Arg(0), sp + 16);
    EXPECT_EQ(products[2 + 2 * j].Arg(1), 0x003EFD40u);
    EXPECT_EQ(products[2 + 2 * j].Arg(2), sp + 16);
    EXPECT_EQ(s.Calls(game::kView)[j].Arg(0), sp + 16);
    EXPECT_EQ(s.Calls(game::kUploadScene)[j].Arg(0), sp + 80);
    EXPECT_EQ(s.Calls(game::kUploadScene)[j].Arg(1), 5u);
    EXPECT_EQ(s.Calls(game::kUploadScene)[j].Arg(2), 1u);
    EXPECT_EQ(s.Calls(game::kPackEntry)[j].Arg(0), 0x00A00000u);
    EXPECT_EQ(s.Calls(game::kPackEntry)[j].Arg(1), j);
    EXPECT_EQ(s.Calls(game::kMeshPackets)[j].Arg(0), 0x00A00100u + 0x10 * j);
  }
}

TEST(MenuScene, CloseRemovesOnlyOnceDoneAndRemovalAtOnce) {
  Rows rows({game::kSceneClose, game::kSceneEnd});
  StandIns s;
  s.Add(game::kHeapFree);
  // A slot other than 0 shows that the handler words are found by index: slot 3 is byte 12 of each
  // table.
  const u32 slot = 3;
  auto place = [slot](u8 done) {
    Poison(kRecord, 400, 0xCD);
    Put32(kRecord, slot);
    Put8(kRecord + 384, done);
    Put32(game::kSceneWord440ACC, kRecord);
    for (u32 a : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(a + 4 * slot, 0x00123456);
  };
  place(0);
  // The record is covered too, so a close with the flag clear must leave the object itself
  // untouched.
  MemorySnapshot around({{0x00422000, 0x3000}, {0x00440000, 0x2000}, {kRecord, 400}});
  Call(game::kSceneClose, {slot});
  EXPECT_EQ(around.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
  for (const u32 routine : {game::kSceneClose, game::kSceneEnd}) {
    SCOPED_TRACE(std::to_string(routine));
    // The close gets a set flag and the removal a clear one, which shows that the removal does not
    // wait for it.
    place(routine == game::kSceneClose ? 1 : 0);
    const size_t before = s.Order().size();
    Call(routine, {slot});
    ASSERT_EQ(s.Order().size(), before + 1);
    EXPECT_EQ(s.Calls(game::kHeapFree).back().Arg(0), kRecord);
    EXPECT_EQ(s.Calls(game::kHeapFree).back().Ra(), routine + 16);
    for (u32 a : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(a + 4 * slot), 0u);
    EXPECT_EQ(Get32(game::kSceneWord440ACC), 0u);
  }
  // Removal without an object changes nothing.
  MemorySnapshot again({{0x00422000, 0x3000}, {0x00440000, 0x2000}});
  Call(game::kSceneEnd);
  EXPECT_EQ(again.Describe(), "");
}

}  // namespace
}  // namespace zo2zori::testing
