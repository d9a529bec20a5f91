// Tests of the linked effect blend cycle of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp) with the real vector routines it calls.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

// Both effect records get this size and are snapshotted over the whole of it, so a write to some
// other field of the record shows up as a change.
constexpr u32 kRecordSize = 256;

// Lays the floats out as little-endian bytes whatever the host's byte order: 1.0f is 0x3F800000
// and gives 00 00 80 3F. Comparing these with GetBytes is a comparison of bits, so 0 and -0 count
// as different.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    u32 b;
    std::memcpy(&b, &f, 4);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<u8>(b >> (8 * k)));
  }
  return out;
}

// At counter 5, t is 0.5 and W is (1 + 5, 2, 3 - 5, 4) = (6, 2, -2, 4); times (2, 0.5, 1, 3) that
// gives (12, 1, -2, 12). The w of 100 at dT+108 must stay out of the blend: mixed in at t 0.5 it
// would make W.w 52 and the last result 156 instead of 12.
TEST(LinkedBlend, ElevenPhaseBlendTimesTheSourceVectorOrACopy) {
  struct Case {
    const char* what;
    u32 counter;
    bool source_descriptor, target_descriptor;
    std::initializer_list<float> expected;
  };
  // dT+80 = (1, 2, 3, 4), dT+96 = (11, 2, -7, 100), dS+112 = (2, 0.5, 1, 3); S+160 = (9, 8, 7, 6).
  // t = (counter mod 11) / 10: W.xyz = dT+80 + (dT+96 - dT+80) t, W.w = 4; T+160 = dS+112 * W.
  const Case cases[] = {
      {"t 0", 0, true, true, {2, 1, 3, 12}},
      {"t 0 again at 11", 11, true, true, {2, 1, 3, 12}},
      {"t 0.5", 5, true, true, {12, 1, -2, 12}},
      {"t 0.5 at 16", 16, true, true, {12, 1, -2, 12}},
      {"t 1.0", 10, true, true, {22, 1, -7, 12}},
      {"no target descriptor: copy", 5, true, false, {9, 8, 7, 6}},
      {"no source descriptor: copy", 5, false, true, {9, 8, 7, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    for (u32 a : {game::kBlendCycle, game::kVectorSub, game::kScale, game::kAdd, game::kVectorMul, game::kCopyQuadword})
      AddGameRow(table, a);
    table.Register();
    // Counters 11 and 16 must repeat the results of 0 and 5, while 10 still gives the far end of
    // the blend. Together they pin a period of 11 frames, not 10.
    Put32(game::kFrameCounter, k.counter);
    FixtureHeap heap;
    const u32 dt = heap.Record(160, {F32(80, 1), F32(84, 2), F32(88, 3), F32(92, 4), F32(96, 11), F32(100, 2),
                                     F32(104, -7), F32(108, 100)});
    const u32 ds = heap.Record(160, {F32(112, 2), F32(116, 0.5f), F32(120, 1), F32(124, 3)});
    // A zero in word +68 means the record has no descriptor. The vector at +160 is what the copy
    // cases must bring over unchanged.
    const u32 source = heap.Record(kRecordSize, {U32(68, k.source_descriptor ? ds : 0), F32(160, 9), F32(164, 8),
                                                 F32(168, 7), F32(172, 6)});
    const u32 target = heap.Record(kRecordSize, {U32(68, k.target_descriptor ? dt : 0)});
    MemorySnapshot snapshot({{source, kRecordSize}, {target, kRecordSize}, {dt, 160}, {ds, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {source, target});
    CallGuest(ctx, game::kBlendCycle);
    EXPECT_EQ(GetBytes(target + 160, 16), Floats(k.expected));
    // The 16 bytes of the result are the one permitted change; the source record and both
    // descriptors are read and must stay as they were.
    EXPECT_EQ(snapshot.ChangesOutside({{target + 160, 16}}), "");
  }
}

TEST(LinkedBlend, NoTargetWritesNothing) {
  GuestTable table;
  AddGameRow(table, game::kBlendCycle);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kVectorSub, game::kScale, game::kAdd, game::kVectorMul, game::kCopyQuadword}) stand_ins.Add(a);
  FixtureHeap heap;
  // The source has a non-zero descriptor word, so the missing target alone has to be what stops
  // the routine.
  const u32 source = heap.Record(kRecordSize, {U32(68, 0x1000)});
  MemorySnapshot snapshot({{source, kRecordSize}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {source, 0});
  CallGuest(ctx, game::kBlendCycle);
  EXPECT_TRUE(CallsAre(stand_ins, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

}  // namespace
