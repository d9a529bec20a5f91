// Tests of the machine view chains of the slice generated/guest/lifted_001/0012ca78.cpp: the
// chain of each machine laid by a recording copy routine of per-object lengths, checked against
// the layout worked out here, walked to its END and sent through DMA channel 1 and VIF1; and the
// view copies' part matrices made relative to the machine with the real matrix copy.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kArea = 0x01D00000, kParts = 0x01C10000;

u32 Own(u32 k) { return 0x2C2B00 + 384 * k; }
u32 Further(u32 k, u32 m) { return 0x2CE400 + 768 * m + 384 * k; }
u32 ViewOwn(u32 k) { return 0x2CF600 + 384 * k; }
u32 ViewFurther(u32 k, u32 m) { return 0x2D2900 + 768 * m + 384 * k; }

// The copy routine over templates of 32 bytes per part (u16 +4) plus 16: each copy is one DMA
// CNT tag over its own data, so the chain walks; its closing quadword is the copy's last.
void CopyTemplate(Context& c) {
  const u32 f = (static_cast<u32>(c.gpr[lifted::kA0]) + 15) & ~15u;
  const u32 obj = static_cast<u32>(c.gpr[lifted::kA1]);
  const u32 qwc = 2 * Get16(obj + 4);
  PutWords(f, {0x10000000 | qwc, 0, 0, 0});
  for (u32 q = 0; q < qwc; ++q) PutWords(f + 16 + 16 * q, {0, 0, 0, 0});
  PutWords(f + 16 + 16 * qwc, {0xCCCCCCCC, 0, 0, 0});
  c.gpr[lifted::kV0] = f + 16 + 16 * qwc + 16;
}

TEST(MachineViewChains, LayOneChainPerMachineOfTheCopiesWithParts) {
  struct Case {
    i32 machines;
    std::vector<u16> parts;  // u16 +4 of D(k, 0..5), the same for both machines
  };
  for (const Case& t : {Case{2, {1, 0, 2, 0, 0, 1}}, Case{1, {0, 0, 0, 0, 0, 0}}, Case{0, {1, 1, 1, 1, 1, 1}},
                        Case{-1, {1, 1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(t.machines);
    ResetRuntime();
    InstallDevices();
    GuestTable table;
    AddGameRow(table, game::kChainPass5);
    table.Register();
    StandIns stand_ins;
    for (u32 r : {game::kRotateX, game::kProduct, game::kAdaptView}) stand_ins.Add(r);
    stand_ins.Add(game::kModelCopy, CopyTemplate);
    Put32(game::kCursorWord, kArea);
    Put32(game::kMachineCount, static_cast<u32>(t.machines));
    Poison(game::kShadowChains, 8);
    PutF32(0x43D7F0, 0.75f);
    for (u32 k = 0; k < 2; ++k) {
      Put16(ViewOwn(k) + 4, 3);
      for (u32 m = 0; m < 6; ++m) Put16(ViewFurther(k, m) + 4, t.parts[m]);
    }
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kChainPass5);

    ASSERT_EQ(stand_ins.Calls(game::kRotateX).size(), 1u);
    const RecordedCall& rot = stand_ins.Calls(game::kRotateX)[0];
    EXPECT_EQ(rot.Arg(1), 0x2AC180u);
    EXPECT_EQ(rot.fpr[0], Get32(0x43D7F0));
    const RecordedCall& prod = stand_ins.Calls(game::kProduct)[0];
    EXPECT_EQ(prod.Arg(0), game::kMachineView);
    EXPECT_EQ(prod.Arg(1), 0x2B5900u);
    EXPECT_EQ(prod.Arg(2), rot.Arg(0));

    u32 a = kArea + 16;
    std::vector<u32> copies;
    for (i32 k = 0; k < t.machines; ++k) {
      EXPECT_EQ(Get32(game::kShadowChains + 4 * k), a);
      EXPECT_EQ(GetWords(a, 12),
                (std::vector<u32>{0x10000001, 0, 0, 0, 0, 0, 0, 0x6C040000, 0x30000004, game::kMachineView, 0, 0}));
      // Own copy at a + 48, then each copy with parts on the closing quadword of the one before.
      u32 end = a + 48 + 16 + 32 * 3 + 16;
      copies.push_back(ViewOwn(k));
      for (u32 m = 0; m < 6; ++m) {
        if (t.parts[m] == 0) continue;
        end = end - 16 + 16 + 32 * t.parts[m] + 16;
        copies.push_back(ViewFurther(k, m));
      }
      EXPECT_EQ(GetWords(end - 16, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
      // Sent: the machine view matrix reaches VU1 0x000-0x003 and the walk ends at that END.
      for (u32 e = 0; e < 16; ++e) Put32(game::kMachineView + 4 * e, 0x40000000 + 0x10000 * k + e);
      Put32(0x10009030, a);
      Put32(0x10009020, 0);
      Put32(0x10009000, 0x105);
      EXPECT_EQ(GetWords(0x1100C000, 16), GetWords(game::kMachineView, 16));
      EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
      a = end;
    }
    if (t.machines < 1) {
      EXPECT_EQ(GetWords(game::kShadowChains, 2), (std::vector<u32>{0xCDCDCDCD, 0xCDCDCDCD}));
    }
    EXPECT_EQ(Get32(game::kCursorWord), a);
    ASSERT_EQ(stand_ins.Calls(game::kAdaptView).size(), copies.size());
    for (size_t n = 0; n < copies.size(); ++n) {
      EXPECT_EQ(stand_ins.Calls(game::kModelCopy)[n].Arg(1), copies[n]);
      EXPECT_EQ(stand_ins.Calls(game::kAdaptView)[n].Arg(0), copies[n]);
      EXPECT_EQ(stand_ins.Calls(game::kAdaptView)[n].Arg(1), stand_ins.Calls(game::kModelCopy)[n].Arg(0));
    }
  }
}

TEST(MachineViewRefresh, SetsTheCopiesPartsRelativeToTheMachineAtHeight70) {
  ResetRuntime();
  GuestTable table;
  for (u32 r : {game::kShadowChainUpdate, game::kMatrixCopy}) AddGameRow(table, r);
  table.Register();
  const u32 k = 1;
  PutF32(Own(k) + 16, 100.0f);
  PutF32(Own(k) + 24, -50.0f);
  // Sources: own model 1 part, group 2 two parts, others none. Destinations have their own arrays.
  const std::vector<std::pair<u32, u32>> pairs = {{Own(k), ViewOwn(k)},
                                                  {Further(k, 0), ViewFurther(k, 0)},
                                                  {Further(k, 2), ViewFurther(k, 2)},
                                                  {Further(k, 5), ViewFurther(k, 5)}};
  const std::vector<u16> counts = {1, 0, 2, 0};
  for (size_t n = 0; n < pairs.size(); ++n) {
    Put16(pairs[n].first + 4, counts[n]);
    Put16(pairs[n].second + 4, 7);  // the copy's own count is not consulted
    Put32(pairs[n].first + 160, kParts + 0x1000 * static_cast<u32>(n));
    Put32(pairs[n].second + 160, kParts + 0x8000 + 0x1000 * static_cast<u32>(n));
    Poison(kParts + 0x8000 + 0x1000 * static_cast<u32>(n), 0x300);
    for (u32 p = 0; p < 2; ++p) {
      const u32 node = kParts + 0x1000 * static_cast<u32>(n) + 256 * p + 64;
      const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 103.0f + p, 12.0f, -47.0f, 1};
      for (u32 e = 0; e < 16; ++e) PutF32(node + 4 * e, m[e]);
    }
  }
  MemorySnapshot snap({{kParts + 0x8000, 0x4000}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {k});
  CallGuest(ctx, game::kShadowChainUpdate);
  for (size_t n = 0; n < pairs.size(); ++n) {
    for (u32 p = 0; p < counts[n]; ++p) {
      const u32 draw = kParts + 0x8000 + 0x1000 * static_cast<u32>(n) + 256 * p;
      const float m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3.0f + p, 70.0f, 3.0f, 1};
      for (u32 e = 0; e < 16; ++e) EXPECT_EQ(GetF32(draw + 4 * e), m[e]) << n << " " << p << " " << e;
    }
  }
  EXPECT_EQ(snap.ChangesOutside({{kParts + 0x8000, 0x40}, {kParts + 0xA000, 0x140}}), "");
}

}  // namespace
}  // namespace zo2zori::testing
