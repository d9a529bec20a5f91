// Tests of the menu display list (generated/guest/lifted_011/001ec3a0.cpp): the section opener,
// the bare link, the packet close and the two end-and-send routines, on areas laid at fixed
// guest addresses; the chain test sends a frame's main chain on DMA channel 1 through VIF1.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kD1Chcr = 0x10009000, kD1Madr = 0x10009010, kD1Qwc = 0x10009020, kD1Tadr = 0x10009030;
constexpr u32 kVu1Data = 0x1100C000;

// The four areas back to back, as the menu set-up lays them, from 0x1000000.
constexpr u32 kArea = 0x01000000;
constexpr u32 kChainArea = kArea, kPacketArea = kArea + 0x10000;
constexpr u32 kSecondChainArea = kArea + 0x250000, kSecondPacketArea = kArea + 0x251000;

void LayAreas(u32 index) {
  // game::kMainPacketBase: main packet, main chain, second packet, second chain
  PutWords(game::kMainPacketBase, {kPacketArea, kChainArea, kSecondPacketArea, kSecondChainArea});
  Put32(game::kBufferHalf, index);
  Put32(game::kChainPointer, kChainArea + index * 0x8000);
  Put32(game::kPacketPointer, kPacketArea + index * 0x120000);
  Put32(game::kSecondChain3F8940, kSecondChainArea + index * 0x800);
  Put32(game::kSecondPacket, kSecondPacketArea + index * 0x5000);
}

TEST(MenuDisplayList, SectionOpenerWritesItsRecordAndAdvancesTheChain) {
  Rows rows({game::kOpenSection});
  const struct {
    u64 reg, value, id, addr_flag;
    u32 tag, addr;
  } cases[] = {
      {0x47, 0x30000, 5, 1, 0x50000003, kPacketArea + 0x40},
      {0x47, 0x7100F, 1, 0, 0x10000003, 0},
      {0x147, 0xFEDCBA9876543210ull, 5, 0, 0x50000003, 0},
      {0xFFFFFFFF00000040ull, 0x8000000000000001ull, 1, 0xFFFFFFFF00000000ull, 0x10000003, kPacketArea + 0x40},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reg);
    LayAreas(0);
    const u32 p = kChainArea + 0x60;
    Put32(game::kChainPointer, p);
    Put32(game::kPacketPointer, kPacketArea + 0x40);
    Poison(p - 16, 96, 0xEE);
    const MemorySnapshot before({{p - 16, 96}, {game::kLeave, 0x50}});
    const CallResult r = Call(game::kOpenSection, {k.reg, k.value, k.id, k.addr_flag}, Returns::kWordPair);
    EXPECT_EQ(GetWords(p, 8), (std::vector<u32>{k.tag, k.addr, 0, 0, 0, 0, 0x11000000, 0x51000002}));
    EXPECT_EQ(Get64(p + 32), 0x1000000000008001ull);
    EXPECT_EQ(Get64(p + 40), 0xEull);
    EXPECT_EQ(Get64(p + 48), k.value);
    EXPECT_EQ(Get64(p + 56), k.reg & 0xFFFFFFFFu);
    EXPECT_EQ(Get32(game::kChainPointer), p + 64);
    EXPECT_EQ(r.v0, p + 48);
    EXPECT_EQ(r.v1, p + 64);
    EXPECT_EQ(before.ChangesOutside({{p, 64}, {game::kChainPointer, 4}}), "");
  }
}

TEST(MenuDisplayList, LinkAndPacketCloseWriteTheirTags) {
  Rows rows({game::kCallTag, game::kCloseSection});
  LayAreas(1);
  const u32 chain = kChainArea + 0x8000 + 0x120, packet = kPacketArea + 0x120000 + 0x3F0;
  Put32(game::kChainPointer, chain);
  Put32(game::kPacketPointer, packet);
  Poison(chain, 32, 0xEE);
  Poison(packet, 32, 0xEE);
  const MemorySnapshot before({{chain, 32}, {packet, 32}, {game::kLeave, 0x50}});
  Call(game::kCallTag);
  EXPECT_EQ(GetWords(chain, 4), (std::vector<u32>{0x50000000, packet, 0, 0}));
  EXPECT_EQ(Get32(game::kChainPointer), chain + 16);
  Call(game::kCloseSection);
  EXPECT_EQ(GetWords(packet, 4), (std::vector<u32>{0x60000000, 0, 0, 0}));
  EXPECT_EQ(Get32(game::kPacketPointer), packet + 16);
  EXPECT_EQ(before.ChangesOutside({{chain, 16}, {packet, 16}, {game::kChainPointer, 4}, {game::kPacketPointer, 4}}),
            "");
}

// The send routines with plain channel registers: the channel is busy for two reads.
TEST(MenuDisplayList, SendsEndTheirHalfWaitForTheChannelAndMoveToTheOtherHalf) {
  for (u32 index : {0u, 1u}) {
    SCOPED_TRACE(index);
    Rows rows({game::kSecondChain, game::kMainChain, game::kCallTag, game::kCloseSection});
    StandIns stand_ins;
    std::vector<u32> chcr_at_flush;
    stand_ins.Add(game::kFlushCache, [&](Context&) { chcr_at_flush.push_back(Get32(kD1Chcr)); });
    stand_ins.Add(game::kVu1DataRecord);
    stand_ins.Capture(game::kVu1DataRecord, {StandIns::AtRegister(lifted::kA0, 32)});
    LayAreas(index);
    const u32 second_end = kSecondChainArea + index * 0x800 + 0x30;
    const u32 main_end = kChainArea + index * 0x8000 + 0x1A0;
    Put32(game::kSecondChain3F8940, second_end);
    Put32(game::kChainPointer, main_end);
    Put32(game::kPacketPointer, kPacketArea + index * 0x120000 + 0x500);
    Put32(game::kSecondPacket, kSecondPacketArea + index * 0x5000 + 0x80);
    Put32(kD1Madr, 0x1234);
    Put32(kD1Qwc, 7);
    for (u32 fn : {game::kSecondChain, game::kMainChain}) {
      SCOPED_TRACE(fn);
      Put32(kD1Chcr, 0x145);
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      heads.At(3, [](Context&) { Put32(kD1Chcr, 0x44); });
      CallGuest(ctx, fn);
      EXPECT_EQ(heads.Count(fn), 3u) << "three reads of D1_CHCR";
      EXPECT_EQ(Get32(kD1Chcr), 0x105u);
      EXPECT_EQ(Get32(kD1Madr), 0u);
      EXPECT_EQ(Get32(kD1Qwc), 0u);
    }
    EXPECT_EQ(chcr_at_flush, (std::vector<u32>{0x145, 0x145}));
    const auto& flushes = stand_ins.Calls(game::kFlushCache);
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_EQ(flushes[0].Ra(), game::kSecondChain + 16);
    EXPECT_EQ(flushes[1].Ra(), game::kMainChain + 16);
    EXPECT_EQ(flushes[1].Arg(0), 0u);
    EXPECT_EQ(GetWords(second_end, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
    EXPECT_EQ(GetWords(main_end, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
    EXPECT_EQ(Get32(kD1Tadr), kChainArea + index * 0x8000);
    const u32 next = 1 - index;
    EXPECT_EQ(Get32(game::kBufferHalf), next);
    EXPECT_EQ(Get32(game::kSecondChain3F8940), kSecondChainArea + next * 0x800);
    EXPECT_EQ(Get32(game::kSecondPacket), kSecondPacketArea + next * 0x5000);
    // The next main chain: CALL to the start of its packet half, where a RET stands; the VU1
    // record writer (a stand-in here, so the chain pointer stays after the CALL) gets 32 zero bytes.
    const u32 chain = kChainArea + next * 0x8000, packets = kPacketArea + next * 0x120000;
    EXPECT_EQ(GetWords(chain, 4), (std::vector<u32>{0x50000000, packets, 0, 0}));
    EXPECT_EQ(Get32(game::kChainPointer), chain + 16);
    EXPECT_EQ(GetWords(packets, 4), (std::vector<u32>{0x60000000, 0, 0, 0}));
    EXPECT_EQ(Get32(game::kPacketPointer), packets + 16);
    const auto& records = stand_ins.Calls(game::kVu1DataRecord);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Ra(), game::kMainChain + 32);
    EXPECT_EQ(records[0].windows[0], std::vector<u8>(32, 0));
    EXPECT_EQ(records[0].Arg(0) % 16, 0u);
  }
}

TEST(MenuDisplayList, SecondSendTakesItsHalfFromTheIndexAndLeavesTheIndex) {
  Rows rows({game::kSecondChain});
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache);
  LayAreas(1);
  Put32(game::kSecondChain3F8940, kSecondChainArea + 0x800);
  Call(game::kSecondChain);
  EXPECT_EQ(Get32(kD1Tadr), kSecondChainArea + 0x800);
  EXPECT_EQ(Get32(game::kBufferHalf), 1u);
  EXPECT_EQ(Get32(game::kSecondChain3F8940), kSecondChainArea);
  EXPECT_EQ(Get32(game::kSecondPacket), kSecondPacketArea);
  EXPECT_EQ(GetWords(kSecondChainArea + 0x800, 4), (std::vector<u32>{0x70000000, 0, 0, 0}));
}

// A frame's main chain built by the routines and walked by the DMA channel 1 model: the opening
// records (written as the VU1 record writer writes them), a section with a called packet of one
// VU1 unpack, and END.
TEST(MenuDisplayList, MainChainRunsOnDmaChannelOneIntoVu1Memory) {
  ResetRuntime();
  zo2zori::InstallDevices();
  Rows rows({game::kMainChain, game::kSecondChain, game::kCallTag, game::kCloseSection});
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache);
  stand_ins.Add(game::kVu1DataRecord, [](Context& c) {
    const u32 p = Get32(game::kChainPointer), src = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u;
    PutWords(p, {0x10000003, 0, 0, 0, 0, 0, 0x11000000, 0x6C02000C});
    PutBytes(p + 32, GetBytes(src, 32));
    Put32(game::kChainPointer, p + 64);
  });
  LayAreas(1);
  Put32(kD1Chcr, 0);
  // Frame 1 ends: its (empty) main chain goes out and frame 0's chain opens.
  Call(game::kSecondChain);
  Call(game::kMainChain);
  ASSERT_EQ(Get32(game::kBufferHalf), 0u);
  ASSERT_EQ(Get32(game::kChainPointer), kChainArea + 80);
  // Frame 0 appends a CNT record that unpacks one quadword to VU1 address 20 inside a called packet.
  const u32 packet = Get32(game::kPacketPointer);
  PutWords(packet, {0x10000002, 0, 0, 0, 0, 0, 0x11000000, 0x6C010014, 0xA1, 0xA2, 0xA3, 0xA4});
  Put32(game::kPacketPointer, packet + 48);
  Call(game::kCloseSection);
  const u32 link = Get32(game::kChainPointer);
  PutWords(link, {0x50000000, packet, 0, 0});
  Put32(game::kChainPointer, link + 16);
  Poison(kVu1Data, 0x200, 0x5A);
  Call(game::kSecondChain);
  Call(game::kMainChain);
  EXPECT_EQ(Get32(kD1Chcr) & 0x100, 0u) << "the transfer ended at the END tag";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 12, 8), std::vector<u32>(8, 0)) << "the opening record's two zero quadwords";
  EXPECT_EQ(GetWords(kVu1Data + 16 * 20, 4), (std::vector<u32>{0xA1, 0xA2, 0xA3, 0xA4}));
  EXPECT_EQ(GetWords(kVu1Data + 16 * 14, 4), std::vector<u32>(4, 0x5A5A5A5A));
}

}  // namespace
