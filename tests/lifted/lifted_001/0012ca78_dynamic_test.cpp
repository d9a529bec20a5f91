// Tests of the dynamic object chain of the slice generated/guest/lifted_001/0012ca78.cpp: a small
// stage of shown, hidden and static objects with the real matrix copy and row division, the
// headers checked word by word against the draw header layout written out here, the links and
// END tag walked tag by tag, and the chain sent through DMA channel 1 and VIF1 into VU1 data
// memory.
#include <gtest/gtest.h>

#include <cstring>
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

// Only the first 0x200 bytes of each 0x400-byte segment are expected to change: 124 header words
// (0x1F0 bytes) and one closing quadword. The rest is poisoned margin where an overrun shows up.
constexpr u32 kStageData = 0x01C00000, kObjects = 0x01C01000, kRecord = 384;
constexpr u32 kSegments = 0x01D00000, kSegmentStride = 0x400;  // header 0x1F0, closing quadword
// The blocks are packed by index without checks. Parameter blocks are 0x80 bytes apart from
// 0x01C08000, so a 33rd object's block would run into the fog data.
constexpr u32 kParams = 0x01C08000, kFog = 0x01C09004, kPairs = 0x01C0A000, kParts = 0x01C0C000;

// The inputs of one object that decide whether it is shown and what its header holds. The first
// two fields are raw halfwords of the object record, at decimal offset 170 and at +2.
struct Obj {
  u16 flags170, flags2, parts;
  float div[3];
  i32 fog[3];
  u32 lights, list;  // list: four entry numbers, byte 0 first
};

u32 Rec(u32 i) { return kObjects + kRecord * i; }
u32 Seg(u32 i) { return kSegments + kSegmentStride * i; }
u32 Pair(u32 i) { return kPairs + 0x100 * i; }
u32 Fog(u32 i) { return kFog + 0x40 * i; }  // 4 bytes past a 16-byte boundary

// The matrix pair of object i: element e of matrix m is i*1000 + m*100 + e.
float PairElement(u32 i, u32 m, u32 e) { return static_cast<float>(i * 1000 + m * 100 + e); }

// Builds the guest memory the routine walks: stage data, object table, then each record with its
// pointers to parameters, fog, matrices, parts and segment. Outputs are poisoned first, so a word
// the routine fails to write cannot pass as correct.
void LayStage(const std::vector<Obj>& objs) {
  Poison(kObjects, kRecord * static_cast<u32>(objs.size()));
  Poison(kSegments, kSegmentStride * static_cast<u32>(objs.size()));
  // A nonzero start value, so a zero head after the run proves that the routine stored it.
  Put32(game::kDynamicHead, 0xCDCDCDCD);
  Put32(game::kStageData, kStageData);
  Put32(game::kObjectTableWord, kObjects);
  Put16(kStageData, static_cast<u16>(objs.size()));
  // Each word names its own entry and position, so a copy from the wrong place is visible: word 4
  // of entry 0x7F is 0xE0007F04. List bytes must stay below 128 to land in this table.
  for (u32 k = 0; k < 128; ++k)
    for (u32 w = 0; w < 8; ++w) Put32(game::kTimedEntries + 128 * k + 4 * w, 0xE0000000 | k << 8 | w);
  for (u32 i = 0; i < objs.size(); ++i) {
    const Obj& o = objs[i];
    const u32 r = Rec(i), rpb = kParams + 0x80 * i;
    Put16(r + 2, o.flags2);
    Put16(r + 4, o.parts);
    for (u32 k = 0; k < 3; ++k) PutF32(r + 0x30 + 4 * k, o.div[k]);
    Put32(r + 0xA0, kParts + 0x1000 * i);
    Put16(r + 170, o.flags170);
    Put32(r + 0xC0, rpb);
    // The record points to the header and to its closing quadword separately, 0x1F0 bytes apart.
    Put32(r + 0x11C, Seg(i));
    Put32(r + 0x120, Seg(i) + 0x1F0);
    Put32(r + 0x128, o.lights);
    Put32(r + 0x12C, o.list);
    Put32(rpb + 0x2C, Fog(i));
    Put32(rpb + 0x30, Pair(i));
    for (u32 k = 0; k < 3; ++k) Put32(Fog(i) + 4 * k, static_cast<u32>(o.fog[k]));
    for (u32 k = 0; k < 4; ++k) PutF32(Fog(i) + 16 + 4 * k, 0.25f * static_cast<float>(k + 1) + i);
    for (u32 m = 0; m < 2; ++m)
      for (u32 e = 0; e < 16; ++e) PutF32(Pair(i) + 64 * m + 4 * e, PairElement(i, m, e));
    for (u32 p = 0; p < o.parts; ++p) {
      // Each 256-byte part has its destination matrix in the first 64 bytes, poisoned here, and
      // the source matrix in the next 64.
      Poison(kParts + 0x1000 * i + 256 * p, 64);
      for (u32 e = 0; e < 16; ++e)
        Put32(kParts + 0x1000 * i + 256 * p + 64 + 4 * e, 0x3F000000 + i * 0x100 + p * 16 + e);
    }
  }
}

// The header of object i written out from the draw header layout.
std::vector<u32> ExpectedHeader(u32 i, const Obj& o) {
  // 124 words are 31 quadwords. Words not set below must be zero in guest memory too, because the
  // whole vector is compared.
  std::vector<u32> h(124, 0);
  // A DMA CNT tag for one quadword, words 4 to 7, whose last word is a VIF UNPACK of four
  // quadwords to VU1 address 0. The data follows through the REF tag at word 8, which sends the
  // matrix from where it lies.
  h[0] = 0x10000001;
  h[7] = 0x6C040000;
  h[8] = 0x30000004;
  h[9] = game::kFrameWorldToScreen;
  // The count of 9 covers the quadword ending in the UNPACK code and the eight data quadwords in
  // words 20 to 51. The later CNT blocks are counted the same way, so a change in data size must
  // change both the tag and the UNPACK.
  h[12] = 0x10000009;
  h[19] = 0x6C08000C;
  for (u32 e = 0; e < 16; ++e) {
    const u32 row = e / 4, col = e % 4;
    const float v = PairElement(i, 0, e);
    // Only the upper 3x3 is scaled, each row by the reciprocal of its own divisor. For object 0,
    // element 5 (row 1, divisor 4) becomes 5 * 0.25 = 1.25, while element 7 in column 3 stays 7.
    // The stage's divisors are powers of two, so the reciprocals are exact.
    h[20 + e] = Bits(row < 3 && col < 3 ? v * (1.0f / o.div[row]) : v);
    h[36 + e] = Bits(PairElement(i, 1, e));
  }
  h[52] = 0x10000002;
  h[59] = 0x6C010014;
  for (u32 k = 0; k < 4; ++k) h[60 + k] = Bits(0.25f * static_cast<float>(k + 1) + i);
  h[64] = 0x10000003;
  h[71] = 0x6C020015;
  h[72] = 0x00008001;
  h[73] = 0x10004000;
  h[74] = 0x0000000E;
  // The components are sign-extended to 64 bits and not masked to a byte. Object 0 gives
  // 0x00204080 with a zero upper word; object 3, with -1 as its third component, gives 0xFFFF2010
  // and an upper word of 0xFFFFFFFF.
  const u64 c = static_cast<u64>(static_cast<i64>(o.fog[0])) | static_cast<u64>(static_cast<i64>(o.fog[1])) << 8 |
                static_cast<u64>(static_cast<i64>(o.fog[2])) << 16;
  h[76] = static_cast<u32>(c);
  h[77] = static_cast<u32>(c >> 32);
  h[78] = 0x3D;
  h[80] = 0x1000000A;
  h[87] = 0x6C090040;
  h[91] = o.lights;
  // All four list bytes are used whatever the light count is. Each entry is split: words 0 to 3 go
  // to the first group of quadwords, words 4 to 7 to the second. Object 0's third byte, 0x7F,
  // fills h[100] to h[103] and h[116] to h[119].
  for (u32 j = 0; j < 4; ++j) {
    const u32 b = (o.list >> (8 * j)) & 0xFF;
    for (u32 w = 0; w < 4; ++w) {
      h[92 + 4 * j + w] = 0xE0000000 | b << 8 | w;
      h[108 + 4 * j + w] = 0xE0000000 | b << 8 | (w + 4);
    }
  }
  return h;
}

// Shown A (parts 2), hidden B (+2 = 0x0020), a static object with its +2 clear, shown C (parts 1,
// other +2 bits set), a dynamic object hidden by bit 0x01.
const std::vector<Obj> kStage = {
    {0x40, 0x0000, 2, {2.0f, 4.0f, 0.5f}, {0x80, 0x40, 0x20}, 3, 0x02'7F'00'05},
    {0x40, 0x0020, 1, {1.0f, 1.0f, 1.0f}, {1, 2, 3}, 0, 0},
    {0x00, 0x0000, 1, {1.0f, 1.0f, 1.0f}, {1, 2, 3}, 0, 0},
    {0x7F, 0xFFDE, 1, {8.0f, 0.25f, 1.0f}, {0x10, 0x20, -1}, 4, 0x01'02'03'04},
    {0x40, 0x0001, 0, {1.0f, 1.0f, 1.0f}, {1, 2, 3}, 0, 0},
};

void Register(GuestTable& table) {
  for (u32 r : {game::kDynObjBuild, game::kMatrixCopy, game::kDivideRow}) AddGameRow(table, r);
  table.Register();
}

TEST(DynamicChain, RefreshesAndLinksTheShownDynamicObjectsOnly) {
  ResetRuntime();
  GuestTable table;
  Register(table);
  LayStage(kStage);
  MemorySnapshot snap(
      {{kObjects, kRecord * 5}, {kSegments, kSegmentStride * 5}, {kParts, 0x5000}, {game::kDynamicHead, 4}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  heads.Refill(0);
  CallGuest(ctx, game::kDynObjBuild);

  EXPECT_EQ(Get32(game::kDynamicHead), Seg(0));
  for (u32 i : {0u, 3u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetWords(Seg(i), 124), ExpectedHeader(i, kStage[i]));
    for (u32 p = 0; p < kStage[i].parts; ++p)
      EXPECT_EQ(GetWords(kParts + 0x1000 * i + 256 * p, 16), GetWords(kParts + 0x1000 * i + 256 * p + 64, 16));
  }
  // A's closing quadword is a DMA NEXT tag that skips the two unlinked objects and goes straight
  // to C; C's is the END tag, although another hidden object follows it in the table.
  EXPECT_EQ(GetWords(Seg(0) + 0x1F0, 4), (std::vector<u32>{0x20000000, Seg(3), 0, 0}));
  EXPECT_EQ(GetWords(Seg(3) + 0x1F0, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
  // Hidden and static objects: header, parts and closing quadword as they were.
  EXPECT_EQ(snap.ChangesOutside(
                {{game::kDynamicHead, 4}, {Seg(0), 0x200}, {Seg(3), 0x200}, {kParts, 0x200}, {kParts + 0x3000, 0x40}}),
            "");
  // VF16-VF19 keep the rows of M1 of the last object.
  for (u32 r = 0; r < 4; ++r) EXPECT_EQ(ctx.vf[16 + r].u[0], Bits(PairElement(3, 1, 4 * r)));
  // 0x12DF50 is charged once for each of the five objects, hidden ones included, and 0x12E028 once
  // per part of a shown object: two for A and one for C.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x12DF50, 0x12E028, 0x12E028, 0x12DF50, 0x12DF50, 0x12DF50, 0x12E028,
                                             0x12DF50}));
}

TEST(DynamicChain, MakesItsCallsFromTheirSitesInTheRefreshOrder) {
  ResetRuntime();
  GuestTable table;
  AddGameRow(table, game::kDynObjBuild);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kMatrixCopy);
  stand_ins.Add(game::kDivideRow);
  // One shown object with two parts gives exactly four copies, two for the matrix pair and two for
  // the parts, and three row divisions.
  LayStage({kStage[0]});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kDynObjBuild);
  const auto& copies = stand_ins.Calls(game::kMatrixCopy);
  const auto& divisions = stand_ins.Calls(game::kDivideRow);
  ASSERT_EQ(copies.size(), 4u);
  ASSERT_EQ(divisions.size(), 3u);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kMatrixCopy, game::kDivideRow, game::kDivideRow, game::kDivideRow,
                                   game::kMatrixCopy, game::kMatrixCopy, game::kMatrixCopy}));
  // The first copy's destination is the base for the checks below. The rows are divided in place
  // there, on the stack copy, so the object's own matrix pair is not what gets scaled.
  const u32 m0 = static_cast<u32>(copies[0].Arg(0));
  EXPECT_EQ(m0 % 16, 0u);
  EXPECT_EQ(copies[0].Arg(1), Pair(0));
  EXPECT_EQ(copies[0].Ra(), 0x12DFD4u);
  for (u32 r = 0; r < 3; ++r) {
    EXPECT_EQ(divisions[r].Arg(0), m0 + 16 * r);
    EXPECT_EQ(divisions[r].Arg(1), m0 + 16 * r);
    EXPECT_EQ(divisions[r].fpr[0], Bits(kStage[0].div[r]));
    EXPECT_EQ(divisions[r].Ra(), 0x12DFE4u + 16 * r);
  }
  EXPECT_EQ(copies[1].Arg(0), m0 + 0x40);
  EXPECT_EQ(copies[1].Arg(1), Pair(0) + 0x40);
  EXPECT_EQ(copies[1].Ra(), 0x12E018u);
  for (u32 p = 0; p < 2; ++p) {
    EXPECT_EQ(copies[2 + p].Arg(0), kParts + 256 * p);
    EXPECT_EQ(copies[2 + p].Arg(1), kParts + 256 * p + 64);
    EXPECT_EQ(copies[2 + p].Ra(), 0x12E03Cu);
  }
  EXPECT_EQ(copies[0].Sp(), m0) << "M0 is the frame's first slot";
}

TEST(DynamicChain, WithNothingShownLeavesTheHeadZeroAndWritesNoEnd) {
  ResetRuntime();
  GuestTable table;
  Register(table);
  // The three objects that must be skipped, now at indices 0 to 2. With no segment linked there is
  // no closing quadword to turn into an END tag, so the segments must keep their poison.
  LayStage({kStage[1], kStage[2], kStage[4]});
  MemorySnapshot snap({{kObjects, kRecord * 3}, {kSegments, kSegmentStride * 3}, {kParts, 0x3000}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kDynObjBuild);
  EXPECT_EQ(Get32(game::kDynamicHead), 0u);
  EXPECT_EQ(snap.Describe(), "");
}

TEST(DynamicChain, SentThroughDmaChannelOneLoadsEachHeaderIntoVu1DataMemory) {
  ResetRuntime();
  InstallDevices();
  GuestTable table;
  Register(table);
  LayStage(kStage);
  // The header holds only the address of this matrix, so the values sent are those in memory when
  // the transfer runs.
  for (u32 e = 0; e < 16; ++e) PutF32(game::kFrameWorldToScreen + 4 * e, 7.0f + e);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kDynObjBuild);
  // Send only A's segment: end the chain there for the first transfer.
  const auto end_at = [](u32 closing) { PutWords(closing, {0x70000000, 0, 0, 0}); };
  constexpr u32 kVu1Data = 0x1100C000;
  for (u32 i : {0u, 3u}) {
    SCOPED_TRACE(i);
    // Replaces A's link to C with an END tag. Otherwise C's header would follow in the same
    // transfer and overwrite A's at the same VU1 addresses before the checks.
    end_at(Seg(i) + 0x1F0);
    // The tag address and a zero quadword count must be in place before the control write, since
    // that write starts the channel and the results are read straight after it.
    Put32(0x10009030, Seg(i));   // D1_TADR
    Put32(0x10009020, 0);        // D1_QWC
    Put32(0x10009000, 0x105);    // source chain, no tag transfer, start
    const std::vector<u32> h = ExpectedHeader(i, kStage[i]);
    for (u32 e = 0; e < 16; ++e) EXPECT_EQ(GetF32(kVu1Data + 4 * e), 7.0f + e);
    // UNPACK addresses count quadwords, so 0x0C, 0x14, 0x15 and 0x40 appear at byte offsets 0xC0,
    // 0x140, 0x150 and 0x400.
    EXPECT_EQ(GetWords(kVu1Data + 0xC0, 32), std::vector<u32>(h.begin() + 20, h.begin() + 52));
    EXPECT_EQ(GetWords(kVu1Data + 0x140, 4), std::vector<u32>(h.begin() + 60, h.begin() + 64));
    EXPECT_EQ(GetWords(kVu1Data + 0x150, 8), std::vector<u32>(h.begin() + 72, h.begin() + 80));
    EXPECT_EQ(GetWords(kVu1Data + 0x400, 36), std::vector<u32>(h.begin() + 88, h.begin() + 124));
    // The start bit reads back clear once the channel has reached the END tag.
    EXPECT_EQ(Get32(0x10009000) & 0x100, 0u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
