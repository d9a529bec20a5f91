// Tests of the object DMA chains of the slice generated/guest/lifted_001/00128350.cpp: the model
// data copy (alignment of its start, the length walked from the packet tags, the words copied by
// the real word-copy routine, the result) and the first chain pass laying links, reserved heads
// and chain copies out from the stage work cursor byte for byte, with the part pass a stand-in.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Each test lays mesh records and packet tags in guest memory, runs the guest routine on them,
// then compares both the words it should write and a snapshot of everything around them. Model and
// ModelObject build the input and must agree on the mesh count, since the routine under test finds
// the model's length from the object record and mesh table. The chain pass tests start from the
// cursor word and work out every later address from the sizes laid down before it.
constexpr u32 kObjects = 0x01C00000, kTable = 0x01C02000, kModel = 0x01C03000, kWork = 0x01D00000;

// A model of meshes with the packet tags given (quadword counts with the CNT id), its bytes a
// pattern; the mesh table at kTable. Gives the length walked (headers and packets).
u32 Model(const std::vector<std::vector<u32>>& meshes) {
  std::vector<u8> bytes(0x1000);
  // The step of 7 gives 256 successive bytes different values, so a copy that starts a few bytes
  // off does not compare equal. The tags are laid over this pattern afterwards.
  for (size_t n = 0; n < bytes.size(); ++n) bytes[n] = static_cast<u8>(n * 7 + 3);
  PutBytes(kModel, bytes);
  u32 p = kModel;
  for (size_t i = 0; i < meshes.size(); ++i) {
    PutRecord(kTable + 16 * static_cast<u32>(i), {U16(10, static_cast<u16>(meshes[i].size()))});
    p += 48;
    for (u32 tag : meshes[i]) {
      Put32(p, tag);
      // A packet is its tag quadword plus the counted ones, and the counts used here are 7 + 4k,
      // giving 128 + 64k bytes. The mask drops the tag id: 0x1000000B counts 11, so 128 + 64 =
      // 192. A count below 7 would wrap, as the arithmetic is unsigned.
      p += 128 + 64 * (((tag & 0x0FFFFFFF) - 7) / 4);
    }
  }
  return p - kModel;
}

void ModelObject(u32 object, u16 meshes, u16 flags = 0) {
  PutRecord(object, {U16(0x06, meshes), U16(0xAA, flags), U32(0xAC, kModel), U32(0xB0, kTable)});
}

TEST(ModelCopy, TheModelDataGoesToTheNextSixteenByteBoundary) {
  struct Case {
    u32 a0, to;
    std::vector<std::vector<u32>> meshes;
    u32 length;  // headers and packets, without the link quadword
  };
  const std::vector<Case> cases = {
      {kWork + 0x1001, kWork + 0x1010, {{0x10000007}}, 176},  // 48 + 128: 192 bytes copied
      {kWork + 0x1010, kWork + 0x1010, {{0x10000007}, {0x1000000B, 0x10000007}}, 48 + 128 + 48 + 192 + 128},
      {kWork + 0x100F, kWork + 0x1010, {{}, {0x00000013}}, 48 + 48 + 320},  // an empty mesh: its header only
      {kWork + 0x1000, kWork + 0x1000, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "a0 0x" << k.a0 << std::dec << ", " << k.meshes.size() << " meshes");
    GuestTable table;
    AddGameRow(table, game::kModelCopy);
    AddGameRow(table, game::kWordCopy);
    table.Register();
    EXPECT_EQ(Model(k.meshes), k.length);
    ModelObject(kObjects, static_cast<u16>(k.meshes.size()));
    Poison(kWork, 0x2000);
    MemorySnapshot snap({{kWork, 0x2000}, {kObjects, 384}, {kModel, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, kObjects});
    // The result is the address just past the link quadword. In the first case that is kWork +
    // 0x1010 + 176 + 16 = kWork + 0x10D0. With no meshes the length is 0 and the link quadword
    // alone is copied.
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kModelCopy, Returns::kWord).Word()), k.to + k.length + 16);
    EXPECT_EQ(Get32(kObjects + 0xF4), k.to);
    EXPECT_EQ(GetBytes(k.to, k.length + 16), GetBytes(kModel, k.length + 16));
    // The model is in the snapshot but not in the allowed ranges, so the source must stay as it
    // was.
    EXPECT_EQ(snap.ChangesOutside({{k.to, k.length + 16}, {kObjects + 0xF4, 4}}), "");
  }
}

TEST(FirstChainPass, TheChosenObjectsAreLinkedInArrayOrderFromTheCursor) {
  GuestTable table;
  AddGameRow(table, game::kChainPass);
  AddGameRow(table, game::kModelCopy);
  AddGameRow(table, game::kWordCopy);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kPartPass);
  const u32 length = Model({{0x10000007}, {0x1000000B}});  // 48 + 128 + 48 + 192 = 416
  ASSERT_EQ(length, 416u);
  const u32 a = kObjects, skipped = kObjects + 384, b = kObjects + 768;
  // Bit 0x0040 of the flags at +0xAA leaves an object out. The last object has every other bit set
  // (0xFFBF) and is still chosen, so no other bit may exclude it.
  ModelObject(a, 2, 0x0010);
  ModelObject(skipped, 2, 0x0040);
  ModelObject(b, 2, 0xFFBF);
  Put32(game::kObjectTableWord, kObjects);
  Put32(game::kStageData, 0x01C04000);
  Put16(0x01C04000, 3);
  Put32(game::kCursorWord, kWork);
  Put32(game::kChainHead, 0x12345678);
  Poison(kWork, 0x1000);
  MemorySnapshot snap({{kWork, 0x1000}, {kObjects, 384 * 3}, {kModel, 0x1000}, {0x00440600, 0x200}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kChainPass);

  // From kWork the offsets are 0x10 for A's head, 0x200 for its copy and 0x3B0 for its end; B's
  // follow at 0x3B0, 0x5A0 and 0x750. Every size is a multiple of 16, so aligning the copy adds no
  // padding. B needs no separate link, because the last quadword of A's copy serves as one.
  const u32 head_a = kWork + 16, chain_a = head_a + 496, end_a = chain_a + length + 16;
  const u32 head_b = end_a, chain_b = head_b + 496, end_b = chain_b + length + 16;
  // A DMA NEXT tag with a zero quadword count: it carries no data and only sends the channel to
  // the address in its second word.
  EXPECT_EQ(GetWords(kWork, 4), (std::vector<u32>{0x20000000, head_a, 0, 0}));
  EXPECT_EQ(GetWords(end_a - 16, 4), (std::vector<u32>{0x20000000, head_b, 0, 0})) << "A's link slot leads to B's head";
  // A is compared without its last quadword, which the link to B has replaced.
  EXPECT_EQ(GetBytes(chain_a, length), GetBytes(kModel, length));
  EXPECT_EQ(GetBytes(chain_b, length + 16), GetBytes(kModel, length + 16)) << "B's slot keeps the model's quadword";
  for (u32 h : {head_a, head_b}) EXPECT_EQ(GetBytes(h, 496), std::vector<u8>(496, 0xCD)) << "heads are reserved";
  // The record keeps the head's address at +0x11C and the link slot's at +0x120.
  EXPECT_EQ(GetWords(a + 0x11C, 2), (std::vector<u32>{head_a, end_a - 16}));
  EXPECT_EQ(GetWords(b + 0x11C, 2), (std::vector<u32>{head_b, end_b - 16}));
  EXPECT_EQ(Get32(a + 0xF4), chain_a);
  EXPECT_EQ(Get32(b + 0xF4), chain_b);
  EXPECT_EQ(Get32(game::kCursorWord), end_b);
  EXPECT_EQ(Get32(game::kChainHead), 0u);
  const auto& parts = stand_ins.Calls(game::kPartPass);
  // The skipped object gets no part pass; each chosen one gets its record and the address of its
  // model copy, not of the original model.
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].Arg(0), a);
  EXPECT_EQ(parts[0].Arg(1), chain_a);
  EXPECT_EQ(parts[1].Arg(0), b);
  EXPECT_EQ(parts[1].Arg(1), chain_b);
  EXPECT_EQ(snap.ChangesOutside({{kWork, end_b - kWork},
                                 {a + 0xF4, 4}, {a + 0x11C, 8}, {b + 0xF4, 4}, {b + 0x11C, 8},
                                 {game::kCursorWord, 4}, {game::kChainHead, 4}}),
            "");
}

TEST(FirstChainPass, WithNoChosenObjectOnlyTheFirstLinkIsReserved) {
  // A count of 0 has no records to walk, while a count of 2 walks two that both carry bit 0x0040.
  for (u16 count : {0, 2}) {
    GuestTable table;
    AddGameRow(table, game::kChainPass);
    table.Register();
    StandIns stand_ins;
    stand_ins.Strict({game::kChainPass});
    ModelObject(kObjects, 1, 0x0040);
    ModelObject(kObjects + 384, 1, 0x00C0);
    Put32(game::kObjectTableWord, kObjects);
    Put32(game::kStageData, 0x01C04000);
    Put16(0x01C04000, count);
    Put32(game::kCursorWord, kWork);
    Put32(game::kChainHead, 0x12345678);
    Poison(kWork, 0x100);
    MemorySnapshot snap({{kWork, 0x100}, {kObjects, 768}, {0x00440600, 0x200}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kChainPass);
    EXPECT_EQ(Get32(game::kCursorWord), kWork + 16);
    // The work area is not among the allowed ranges, so the 16 bytes of the first link are
    // reserved by moving the cursor but not written.
    EXPECT_EQ(snap.ChangesOutside({{0x004406DC, 4}, {game::kChainHead, 4}}), "");
    EXPECT_EQ(Get32(game::kChainHead), 0u);
  }
}

}  // namespace
