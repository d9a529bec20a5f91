// The object chains of the slice generated/guest/lifted_001/00128350.cpp run as the game runs
// them: a chain pass (the first one of this slice, or the second one of lifted_001/0012ca78.cpp,
// with the real model copy and word copy) lays two stage objects' links, heads and model copies
// out in the stage work area; the real terrain build, or this slice's dynamic object list step
// with the real dynamic chain build, fills the heads and links them; and the chain goes through
// the real DMA channel 1 into VIF1.
// The UNPACKs that reach VU1 memory prove the layout: every head, mesh header and packet read
// as the tag walk meets it, from the first object's head to the END tag in the last link slot.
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

constexpr u32 kDynamicStep = 0x0012B5D0;
constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kBodies = 0x01C04000, kRecord = 384;
constexpr u32 kModels = 0x01C20000, kTables = 0x01C30000, kParams = 0x01C08000, kPairs = 0x01C0A000;
constexpr u32 kParts = 0x01C10000, kWork = 0x01D00000;
constexpr u32 kVu1Data = 0x1100C000;

// Object n's model data: one mesh whose 48-byte header is a CNT tag over two quadwords of VIF
// NOPs, one 128-byte packet (CNT over 7 quadwords: STCYCL 1/1, STMOD 0, NOP, UNPACK V4-32 of six
// quadwords to VU1 address 0x100 + 0x40 n, then the six quadwords), and the quadword after it.
u32 LayModel(u32 n) {
  const u32 data = kModels + 0x1000 * n;
  Poison(data, 0x200);
  PutWords(data, {0x10000002, 0, 0, 0});
  PutWords(data + 16, {0, 0, 0, 0, 0, 0, 0, 0});
  const u32 packet = data + 48;
  PutWords(packet, {0x10000007, 0, 0, 0});
  PutWords(packet + 16, {0x01000101, 0x05000000, 0x00000000, 0x6C060000u | (0x100 + 0x40 * n)});
  for (u32 k = 0; k < 24; ++k) Put32(packet + 32 + 4 * k, 0xA0000000 | n << 16 | k);
  PutWords(packet + 128, {0xDEAD0000 | n, 1, 2, 3});  // the link slot's quadword of model data
  const u32 table = kTables + 0x100 * n;
  PutRecord(table, {U16(10, 1)});
  return data;
}

// A first-table object the terrain build draws: no flags, one part, its RenderParamBlock with a
// FogBlock whose red is the object's number and a matrix pair, and its model.
void LayObject(u32 n) {
  const u32 rec = kObjects + kRecord * n, rpb = kParams + 0x80 * n, fog = rpb + 0x40;
  Poison(rec, kRecord);
  Put16(rec + 2, 0);
  Put16(rec + 4, 1);
  Put16(rec + 6, 1);
  Put16(rec + 170, 0);
  for (u32 k = 0; k < 3; ++k) PutF32(rec + 0x30 + 4 * k, 1.0f);
  Put32(rec + 0xA0, kParts + 0x800 * n);
  for (u32 e = 0; e < 16; ++e) Put32(kParts + 0x800 * n + 64 + 4 * e, n << 16 | e);
  Put32(rec + 0xAC, LayModel(n));
  Put32(rec + 0xB0, kTables + 0x100 * n);
  Put32(rec + 0xC0, rpb);
  Put32(rec + 0x128, 0);
  Put32(rec + 0x12C, 0);
  Put32(rpb + 0x2C, fog);
  Put32(rpb + 0x30, kPairs + 0x80 * n);
  PutWords(fog, {n, 0, 0});
}

// One chain pass over two stage objects with the entry flags given, then the frame routine that
// fills their heads and publishes the chain's start in the pass's start word, then the chain run
// on DMA channel 1.
struct PassCase {
  const char* what;
  u32 pass;
  u16 entry_flags;
  u32 frame;
  u32 start;
};

void RunPass(const PassCase& k) {
  ResetRuntime();
  InstallDevices();
  GuestTable table;
  for (u32 r : {k.pass, game::kModelCopy, game::kWordCopy, k.frame, game::kMatrixCopy, game::kDivideRow})
    AddGameRow(table, r);
  if (k.frame == kDynamicStep) AddGameRow(table, game::kDynObjBuild);
  table.Register();
  StandIns stand_ins;
  for (u32 r : {game::kPartPass, game::kCopyQuadword, game::kRotateY, game::kTransform, game::kScale, game::kAdd,
                game::kHeaderMatrices})
    stand_ins.Add(r);
  stand_ins.Add(game::kZoneTest, StandIns::Returns(0));

  Put32(game::kStageData, kStageData);
  Put32(game::kObjectTableWord, kObjects);
  Put32(game::kBodyTableWord, kBodies);
  PutRecord(kStageData, {U16(0, 2), U16(4, 0)});
  Put32(game::kMachineCount, 0);
  for (u32 n = 0; n < 2; ++n) {
    LayObject(n);
    Put16(kObjects + kRecord * n + 170, k.entry_flags);
  }
  Poison(kWork, 0x1000);
  Put32(game::kCursorWord, kWork);

  Context ctx = NewGuestContext();
  CallGuest(ctx, k.pass);
  EXPECT_EQ(Get32(k.start), 0u) << "the pass clears its start word";
  // The layout: link, head, copy of 48 + 128 + 16 bytes for each object, the second object's
  // link in the first one's link slot.
  const u32 head0 = kWork + 16, copy0 = head0 + 496, head1 = copy0 + 192, copy1 = head1 + 496;
  ASSERT_EQ(Get32(kObjects + 0x11C), head0);
  ASSERT_EQ(Get32(kObjects + kRecord + 0x11C), head1);
  ASSERT_EQ(Get32(kObjects + 0xF4), copy0);
  ASSERT_EQ(Get32(kObjects + kRecord + 0xF4), copy1);
  EXPECT_EQ(Get32(game::kCursorWord), copy1 + 192);

  ctx = NewGuestContext();
  CallGuest(ctx, k.frame);
  ASSERT_EQ(Get32(k.start), head0);
  EXPECT_EQ(GetWords(copy0 + 176, 4), (std::vector<u32>{0x20000000, head1, 0, 0})) << "object 0's link slot";
  EXPECT_EQ(Get32(copy1 + 176), 0x70000000u) << "the END tag in the last link slot";

  Poison(kVu1Data, 0x4000, 0x5A);
  Put32(0x10009030, Get32(k.start));  // D1_TADR
  Put32(0x10009020, 0);               // D1_QWC
  Put32(0x10009000, 0x105);           // D1_CHCR: chain mode, start
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the transfer ended at the END tag";
  for (u32 n = 0; n < 2; ++n) {
    SCOPED_TRACE(::testing::Message() << "object " << n);
    std::vector<u32> want(24);
    for (u32 w = 0; w < 24; ++w) want[w] = 0xA0000000 | n << 16 | w;
    EXPECT_EQ(GetWords(kVu1Data + 16 * (0x100 + 0x40 * n), 24), want) << "the packet's UNPACK";
    EXPECT_EQ(GetWords(kVu1Data + 16 * (0x100 + 0x40 * n) + 96, 4), (std::vector<u32>(4, 0x5A5A5A5A)))
        << "nothing past the six quadwords";
  }
  // The heads' unpacks: the last head's fog colour packet at VU1 0x015, object 1's fog red.
  EXPECT_EQ(GetWords(kVu1Data + 16 * 0x15, 8), GetWords(head1 + 0x120, 8));
  EXPECT_EQ(Get32(head1 + 0x130), 1u);
}

TEST(ObjectChainRun, TwoStageObjectsChainsRunThroughDmaChannel1AndVif1IntoVu1Memory) {
  for (const PassCase& k : {PassCase{"first pass, terrain build", game::kChainPass, 0x0000, game::kTerrain, 0x4406EC},
                            PassCase{"second pass, dynamic object list step", game::kChainPass2, 0x0040, kDynamicStep,
                                     0x4406F0}}) {
    SCOPED_TRACE(k.what);
    RunPass(k);
  }
}

}  // namespace
}  // namespace zo2zori::testing
