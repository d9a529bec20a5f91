// Tests of the area-map draw chain builder of the area-map slice (generated/guest/lifted_007/
// 0019b800.cpp): which terrain blocks and stage objects it links, the segment heads it writes
// (expected words built here from the game's head layout), the NEXT and END tags, the model-part
// matrix copies, and an independent walker that follows the DMA source chain as channel 1 does
// with tag transfer off and unpacks the VIF1 stream into a model of VU1 data memory.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kStage = 0x00600000, kTable = 0x00610000, kFogs = 0x00690000, kPtrs = 0x00680000;
constexpr u32 kSegments = 0x00700000;  // terrain block i: + 0x1000 i; object i: + 0x20000 + 0x1000 i
constexpr u32 kFrame = kTestSp - 0x140;

u32 Segment(bool object, u32 i) { return kSegments + (object ? 0x20000 : 0) + 0x1000 * i; }
u32 Slot(bool object, u32 i) { return Segment(object, i) + 0x400; }

struct BlockSpec {
  u16 flags2, flags170;
  bool visible;
  i32 rgb[3];
  std::array<u8, 4> lights;
};

// A terrain block i with its segment (body: one CNT over the rest up to the closing slot), its
// fog block at an odd address and its lights.
void PutBlock(u32 i, const BlockSpec& b) {
  const u32 r = kTable + 384 * i;
  const u32 ptr = kPtrs + 0x40 * i, fog = kFogs + 0x40 * i + 3;
  PutRecord(r, {U16(2, b.flags2), U16(170, b.flags170), U32(192, ptr), U32(284, Segment(false, i)),
                U32(288, Slot(false, i)), U32(296, 0xA000 + i), U8(300, b.lights[0]), U8(301, b.lights[1]),
                U8(302, b.lights[2]), U8(303, b.lights[3])});
  Put32(ptr + 44, fog);
  Put32(fog, static_cast<u32>(b.rgb[0]));
  Put32(fog + 4, static_cast<u32>(b.rgb[1]));
  Put32(fog + 8, static_cast<u32>(b.rgb[2]));
  for (u32 k = 0; k < 16; ++k) Put8(fog + 16 + k, static_cast<u8>(0x40 + 16 * (i & 7) + k));
  if (b.visible) Put8(game::kBitmap + i / 8, static_cast<u8>(Get8(game::kBitmap + i / 8) | 1u << (i % 8)));
}

void PutSegmentBody(u32 p) {
  Poison(p, 0x400, 0x77);
  PutWords(p + 0x1F0, {0x10000000 | (0x400 - 0x200) / 16, 0, 0, 0});
  for (u32 a = p + 0x200; a < p + 0x400; a += 4) Put32(a, 0);  // VIF NOPs
  PutWords(p + 0x400, {0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE});
}

// The head the layout gives for a segment, 0x1f0 bytes as words.
std::vector<u32> ExpectedHead(u32 fog, u32 light_word, const std::array<u8, 4>& lights,
                              const std::vector<u32>& matrices) {
  std::vector<u32> w = {0x10000001, 0, 0, 0, 0, 0, 0, 0x6C040000, 0x30000004, game::kFrameWorldToScreen, 0, 0,
                        0x10000009, 0, 0, 0, 0, 0, 0, 0x6C08000C};
  w.insert(w.end(), matrices.begin(), matrices.end());
  const std::vector<u32> mid = {0x10000002, 0, 0, 0, 0, 0, 0, 0x6C010014};
  w.insert(w.end(), mid.begin(), mid.end());
  for (u32 k = 0; k < 4; ++k) w.push_back(Get32(fog + 16 + 4 * k));
  const u64 fogcol = static_cast<u64>(static_cast<i64>(static_cast<i32>(Get32(fog)))) |
                     static_cast<u64>(static_cast<i64>(static_cast<i32>(Get32(fog + 4)))) << 8 |
                     static_cast<u64>(static_cast<i64>(static_cast<i32>(Get32(fog + 8)))) << 16;
  const std::vector<u32> tail = {0x10000003, 0, 0, 0, 0, 0, 0, 0x6C020015, 0x8001, 0x10004000, 14, 0,
                                 static_cast<u32>(fogcol), static_cast<u32>(fogcol >> 32), 61, 0,
                                 0x1000000A, 0, 0, 0, 0, 0, 0, 0x6C090040, 0, 0, 0, light_word};
  w.insert(w.end(), tail.begin(), tail.end());
  for (u32 half = 0; half < 2; ++half) {
    for (u32 k = 0; k < 4; ++k) {
      for (u32 q = 0; q < 4; ++q) w.push_back(Get32(game::kTimedEntries + 128 * lights[k] + 16 * half + 4 * q));
    }
  }
  return w;
}

// The DMA source chain (tags not transferred) and the VIF1 UNPACK V4-32 codes of its data, into
// a map of VU1 data quadwords; the segments entered through NEXT tags, and the VU1 state at each
// NEXT or END.
struct Walk {
  std::vector<u32> entered;
  std::vector<std::map<u32, std::array<u32, 4>>> vu_at_tag;
  bool ended = false;
  std::string fault;
};
Walk WalkChain(u32 head) {
  Walk walk;
  std::map<u32, std::array<u32, 4>> vu;
  std::vector<u32> stream;
  auto run_vif = [&] {
    size_t at = 0;
    while (at < stream.size()) {
      const u32 code = stream[at++];
      const u32 cmd = code >> 24;
      if (cmd == 0) continue;
      if (cmd != 0x6C) {
        walk.fault = "unknown VIF code";
        return;
      }
      const u32 num = (code >> 16) & 0xFF, addr = code & 0x3FF;
      for (u32 q = 0; q < num; ++q) {
        std::array<u32, 4> v{};
        for (u32 k = 0; k < 4; ++k) v[k] = at < stream.size() ? stream[at++] : 0xBAD;
        vu[addr + q] = v;
      }
    }
    stream.clear();
  };
  u32 tag = head;
  walk.entered.push_back(head);
  for (int steps = 0; steps < 1000; ++steps) {
    const u32 w0 = Get32(tag), addr = Get32(tag + 4);
    const u32 qwc = w0 & 0xFFFF, id = (w0 >> 28) & 7;
    if (id == 1) {
      for (u32 k = 0; k < 4 * qwc; ++k) stream.push_back(Get32(tag + 16 + 4 * k));
      tag += 16 * (qwc + 1);
    } else if (id == 3) {
      for (u32 k = 0; k < 4 * qwc; ++k) stream.push_back(Get32(addr + 4 * k));
      tag += 16;
    } else if (id == 2 || id == 7) {
      run_vif();
      walk.vu_at_tag.push_back(vu);
      if (id == 7) {
        walk.ended = true;
        return walk;
      }
      tag = addr;
      walk.entered.push_back(addr);
    } else {
      walk.fault = "unknown DMA tag";
      return walk;
    }
  }
  walk.fault = "no END";
  return walk;
}

struct Fixture {
  std::vector<u32> stack_pattern;
  void Lay(u32 blocks, const std::vector<BlockSpec>& specs, i32 objects) {
    Put32(game::kStageData, kStage);
    Put16(kStage, static_cast<u16>(blocks));
    Put32(game::kObjectTableWord, kTable);
    Put32(game::kMachineCount, static_cast<u32>(objects));
    Put32(game::kBitmap, 0);  // the cases of one test share guest memory
    for (u32 i = 0; i < specs.size(); ++i) {
      PutBlock(i, specs[i]);
      PutSegmentBody(Segment(false, i));
    }
    for (u32 b = 0; b < 128; ++b) {
      for (u32 k = 0; k < 32; k += 4)
        Put32(game::kTimedEntries + 128 * b + k, 0x01000000 * (b & 0x7F) + 0x100 * k + 0x5A);
    }
    for (u32 m = 0; m < 16; ++m) PutF32(game::kFrameWorldToScreen + 4 * m, 0.5f * static_cast<float>(m));
    for (u32 k = 0; k < 32; ++k) stack_pattern.push_back(0x51000000 + k);
  }
  void PutObject(u32 i, u16 flags, u16 block, std::array<u8, 4> lights) {
    const u32 r = game::kMachines + 384 * i;
    PutRecord(r,
              {U16(2, flags), U16(280, block), U32(284, Segment(true, i)), U32(288, Slot(true, i)),
               U32(296, 0xB000 + i), U8(300, lights[0]), U8(301, lights[1]), U8(302, lights[2]), U8(303, lights[3])});
    PutSegmentBody(Segment(true, i));
  }
};

TEST(DrawChain, ShownBlocksThenObjectsAreLinkedWithTheirHeadsAndTheWalkerReachesVu1) {
  ResetRuntime();
  zo2zori::InstallDevices();
  GuestTable table;
  AddGameRow(table, game::kChainBuild);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword);
  stand_ins.Add(game::kMatrixCopy);
  Fixture fx;
  const BlockSpec shown{0, 0, true, {0x10, 0x20, 0x30}, {1, 2, 127, 0}};
  std::vector<BlockSpec> specs(12, BlockSpec{0, 0, false, {1, 2, 3}, {0, 0, 0, 0}});
  specs[0] = shown;
  specs[1] = BlockSpec{0, 0, false, {1, 2, 3}, {3, 3, 3, 3}};                  // visibility bit 0
  specs[2] = BlockSpec{0, 0x02, true, {1, 2, 3}, {3, 3, 3, 3}};                // +170 bit 0x02
  specs[3] = BlockSpec{0, 0x40, true, {1, 2, 3}, {3, 3, 3, 3}};                // +170 bit 0x40
  specs[4] = BlockSpec{1, 0, true, {1, 2, 3}, {3, 3, 3, 3}};                   // +2 bit 0
  specs[5] = BlockSpec{0, 0x1BD, true, {300, -1, 0x7F}, {5, 6, 7, 8}};         // colour words not clipped
  specs[7] = BlockSpec{0xFFFE, 0, true, {0, 0, -2}, {9, 10, 11, 12}};           // bit 7 of byte 0
  specs[9] = BlockSpec{0, 0, true, {0xFF, 0xFF, 0xFF}, {127, 126, 125, 124}};   // bit 1 of byte 1
  fx.Lay(12, specs, 3);
  fx.PutObject(0, 0, 5, {20, 21, 22, 23});
  fx.PutObject(1, 1, 5, {3, 3, 3, 3});  // skipped
  fx.PutObject(2, 0, 5, {30, 31, 32, 33});
  // Companion model objects: object 0 has 2 parts in block 0 and one in each of blocks 1-3;
  // object 2's block k lies on object 0's block k + 1 (the pairs hold two stage objects each).
  const auto model = [](u32 k, u32 i) { return 0x002CE400 + 768 * k + 384 * i; };
  for (u32 k = 0; k < 6; ++k) Put16(model(k, 0) + 4, 0);
  Put16(model(0, 0) + 4, 2);
  Put32(model(0, 0) + 160, 0x00800000);
  Put16(model(1, 0) + 4, 1);
  Put32(model(1, 0) + 160, 0x00810000);
  Put16(model(2, 0) + 4, 1);
  Put32(model(2, 0) + 160, 0x00820000);
  Put16(model(3, 0) + 4, 1);
  Put32(model(3, 0) + 160, 0x00830000);
  PutWords(kFrame, fx.stack_pattern);
  MemorySnapshot snap({{kSegments, 0x30000}, {game::kShadowChains, 0x100}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = CallGuest(ctx, game::kChainBuild, Returns::kWord);

  // Result, head word, calls.
  EXPECT_EQ(static_cast<u32>(r.Word()), Slot(true, 2));
  EXPECT_EQ(Get32(game::kChainHead), Segment(false, 0));
  const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword).at(0);
  EXPECT_EQ(copy.Arg(0), kFrame + 0x80);
  EXPECT_EQ(copy.Arg(1), 0x002C2B10u);
  EXPECT_EQ(copy.Ra(), 0x19E15Cu);
  struct Part {
    u32 a0, ra;
  };
  const std::vector<Part> parts = {{0x00800000, 0x19EB0C}, {0x00800100, 0x19EB0C}, {0x00810000, 0x19EB4C},
                                   {0x00820000, 0x19EB94}, {0x00830000, 0x19EBDC}, {0x00810000, 0x19EB0C},
                                   {0x00820000, 0x19EB4C}, {0x00830000, 0x19EB94}};
  const auto& copies = stand_ins.Calls(game::kMatrixCopy);
  ASSERT_EQ(copies.size(), parts.size());
  for (size_t n = 0; n < parts.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(copies[n].Arg(0), parts[n].a0);
    EXPECT_EQ(copies[n].Arg(1), parts[n].a0 + 64);
    EXPECT_EQ(copies[n].Ra(), parts[n].ra);
  }
  std::vector<u32> want_heads(12, 0x19E188);
  for (u32 i = 0; i < 3; ++i) {
    want_heads.push_back(0x19E630);
    if (i == 0) want_heads.insert(want_heads.end(), {0x19EAF8, 0x19EAF8, 0x19EB38, 0x19EB80, 0x19EBC8});
    if (i == 2) want_heads.insert(want_heads.end(), {0x19EAF8, 0x19EB38, 0x19EB80});
  }
  EXPECT_EQ(heads.Heads(), want_heads);

  // Heads of the linked segments; the terrain heads keep their matrix words.
  std::vector<u32> kept(32, 0x77777777);
  for (u32 i : {0u, 5u, 7u, 9u}) {
    SCOPED_TRACE(i);
    const u32 fog = kFogs + 0x40 * i + 3;
    EXPECT_EQ(GetWords(Segment(false, i), 0x1F0 / 4), ExpectedHead(fog, 0xA000 + i, specs[i].lights, kept));
  }
  for (u32 i : {0u, 2u}) {
    SCOPED_TRACE(i);
    const std::array<u8, 4> lights = i == 0 ? std::array<u8, 4>{20, 21, 22, 23} : std::array<u8, 4>{30, 31, 32, 33};
    EXPECT_EQ(GetWords(Segment(true, i), 0x1F0 / 4),
              ExpectedHead(kFogs + 0x40 * 5 + 3, 0xB000 + i, lights, fx.stack_pattern));
  }
  // FOGCOL of block 5: 300 | -1 << 8 | 0x7F << 16 on 64 bits.
  EXPECT_EQ(Get64(Segment(false, 5) + 0x130), 0xFFFFFFFFFFFFFF00ull | 300u);
  // Tags in the closing slots.
  const std::vector<std::pair<u32, u32>> links = {{Slot(false, 0), Segment(false, 5)},
                                                  {Slot(false, 5), Segment(false, 7)},
                                                  {Slot(false, 7), Segment(false, 9)},
                                                  {Slot(false, 9), Segment(true, 0)},
                                                  {Slot(true, 0), Segment(true, 2)}};
  for (const auto& [slot, next] : links) EXPECT_EQ(GetWords(slot, 4), (std::vector<u32>{0x20000000, next, 0, 0}));
  EXPECT_EQ(GetWords(Slot(true, 2), 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
  // Nothing else of the segments changed: skipped ones untouched, bodies kept.
  std::vector<std::pair<u32, u32>> allowed;
  for (u32 i : {0u, 5u, 7u, 9u}) allowed.push_back({Segment(false, i), 0x1F0});
  for (u32 i : {0u, 2u}) allowed.push_back({Segment(true, i), 0x1F0});
  for (const auto& [slot, next] : links) allowed.push_back({slot, 16});
  allowed.push_back({Slot(true, 2), 16});
  std::string outside;
  for (const auto& ch : snap.Changes()) {
    bool ok = ch.address >= game::kChainHead && ch.address + ch.after.size() <= game::kChainHead + 4;
    for (const auto& [a, n] : allowed) ok = ok || (ch.address >= a && ch.address + ch.after.size() <= a + n);
    if (!ok) outside += (testing::Message() << std::hex << ch.address << " ").GetString();
  }
  EXPECT_EQ(outside, "");

  // The walker: segments in order, and at each segment's end the VU1 data its head left.
  const Walk walk = WalkChain(Get32(game::kChainHead));
  ASSERT_EQ(walk.fault, "");
  EXPECT_TRUE(walk.ended);
  EXPECT_EQ(walk.entered, (std::vector<u32>{Segment(false, 0), Segment(false, 5), Segment(false, 7), Segment(false, 9),
                                            Segment(true, 0), Segment(true, 2)}));
  ASSERT_EQ(walk.vu_at_tag.size(), 6u);
  for (size_t n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const auto& vu = walk.vu_at_tag[n];
    const u32 p = walk.entered[n];
    for (u32 q = 0; q < 4; ++q) EXPECT_EQ(vu.at(q)[1], Get32(game::kFrameWorldToScreen + 16 * q + 4));
    for (u32 q = 0; q < 8; ++q) EXPECT_EQ(vu.at(0x0C + q)[0], Get32(p + 0x50 + 16 * q));
    EXPECT_EQ(vu.at(0x14)[2], Get32(p + 0xF8));
    EXPECT_EQ(vu.at(0x15), (std::array<u32, 4>{0x8001, 0x10004000, 14, 0}));
    EXPECT_EQ(vu.at(0x16)[2], 61u);
    EXPECT_EQ(vu.at(0x40)[3], Get32(p + 0x16C));
    for (u32 q = 0; q < 8; ++q) EXPECT_EQ(vu.at(0x41 + q)[3], Get32(p + 0x170 + 16 * q + 12));
    EXPECT_EQ(vu.count(0x49), 0u);
  }

  // The same chain through the real DMA channel 1 (tags not transferred) and VIF1: VU1 data
  // memory as the walker's model leaves it after the last segment, and nothing beyond.
  constexpr u32 kVu1Data = 0x1100C000;
  Poison(kVu1Data, 0x4000, 0x5A);
  Put32(0x10009030, Get32(game::kChainHead));  // D1_TADR
  Put32(0x10009020, 0);                  // D1_QWC
  Put32(0x10009000, 0x105);              // D1_CHCR: chain mode, start
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the transfer ended at the END tag";
  const auto& last = walk.vu_at_tag.back();
  for (u32 q = 0; q < 0x50; ++q) {
    SCOPED_TRACE(q);
    std::vector<u32> want(4, 0x5A5A5A5A);
    if (last.count(q) != 0) want.assign(last.at(q).begin(), last.at(q).end());
    EXPECT_EQ(GetWords(kVu1Data + 16 * q, 4), want);
  }
}

TEST(DrawChain, EdgeCountsGiveNoChainOrOneSegmentClosedOnItself) {
  struct Case {
    const char* name;
    u32 blocks;
    bool block0_shown;
    i32 objects;
    bool object0_shown;
    u32 head;   // 0: none
    i64 result;  // -1: the END slot
  };
  const Case cases[] = {
      {"nothing at all", 0, false, 0, false, 0, 0},
      {"no blocks, negative count", 0, false, -3, false, 0, -3},
      {"a hidden block, objects all skipped", 1, false, 2, false, 0, 0},
      {"one block alone", 1, true, 0, false, Segment(false, 0), -1},
      {"no block, one object: it heads the chain", 1, false, 1, true, Segment(true, 0), -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kChainBuild);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kCopyQuadword);
    stand_ins.Add(game::kMatrixCopy);
    Fixture fx;
    fx.Lay(k.blocks, {BlockSpec{0, 0, k.block0_shown, {1, 2, 3}, {1, 1, 1, 1}}}, k.objects);
    fx.PutObject(0, k.object0_shown ? 0 : 1, 0, {2, 2, 2, 2});
    fx.PutObject(1, 1, 0, {2, 2, 2, 2});
    for (u32 m = 0; m < 6; ++m) Put16(game::kFurtherMachines + 768 * m + 4, 0);
    Put32(game::kChainHead, 0xDEAD0000);
    MemorySnapshot snap({{kSegments, 0x30000}});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kChainBuild, Returns::kWord);
    EXPECT_EQ(Get32(game::kChainHead), k.head);
    if (k.head == 0) {
      EXPECT_EQ(r.Word(), k.result);
      EXPECT_EQ(snap.Describe(), "");
    } else {
      const u32 slot = k.head + 0x400;
      EXPECT_EQ(static_cast<u32>(r.Word()), slot);
      EXPECT_EQ(GetWords(slot, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
      const Walk walk = WalkChain(k.head);
      EXPECT_EQ(walk.fault, "");
      EXPECT_EQ(walk.entered, (std::vector<u32>{k.head}));
    }
  }
}

}  // namespace
