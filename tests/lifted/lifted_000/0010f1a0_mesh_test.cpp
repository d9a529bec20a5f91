// Tests of the VU1 mesh block writer and the two empty routines of
// generated/guest/lifted_000/0010f1a0.cpp: the blocks of a small model laid out quadword by
// quadword from the game's block layout (part headers, DMA tag counts, MSCAL then MSCNT, FGE
// always set, the texture A+D pairs, the vertex pairs with the buffer's fourth word kept), the
// end address, an empty model; and the empty routines leaving every register and memory alone.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_standins.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWriter = 0x0010FC80;
constexpr u32 kModel = 0x00200000, kParts = 0x00200100, kBatches = 0x00201000, kTable = 0x00202000;
constexpr u32 kOut = 0x00210000, kOutSize = 0x2000;

using Q = std::array<u32, 4>;

struct Batch {
  u16 prim;
  u64 tex0, tex1;
  std::vector<u16> indices;
  std::vector<u64> st;
};

// Lays parts (each a list of batches) and returns the batch addresses.
void LayModel(const std::vector<std::vector<Batch>>& parts) {
  Put16(kModel + 4, static_cast<u16>(parts.size()));
  Put32(kModel + 8, kParts);
  u32 at = kBatches;
  for (size_t p = 0; p < parts.size(); ++p) {
    const u32 part = kParts + 80 * static_cast<u32>(p);
    Put16(part + 48, static_cast<u16>(parts[p].size()));
    Put32(part + 52, at);
    Put32(part + 60, kTable + 4);  // the low four bits are not used
    for (const Batch& b : parts[p]) {
      Put16(at + 0, static_cast<u16>(b.indices.size()));
      Put16(at + 6, b.prim);
      Put64(at + 8, b.tex0);
      Put64(at + 24, b.tex1);
      for (size_t v = 0; v < b.indices.size(); ++v) {
        Put16(at + 32 + 32 * static_cast<u32>(v), b.indices[v]);
        Put64(at + 40 + 32 * static_cast<u32>(v), b.st[v]);
      }
      at += 32 + 32 * static_cast<u32>(b.indices.size());
    }
  }
  for (u32 i = 0; i < 8; ++i) PutWords(kTable + 16 * i, {0x100 + i, 0x200 + i, 0x300 + i, 0x3F800000});
}

Q Lo64Hi64(u64 lo, u64 hi) {
  return {static_cast<u32>(lo), static_cast<u32>(lo >> 32), static_cast<u32>(hi), static_cast<u32>(hi >> 32)};
}

// One batch block as the layout states it: DMA tag, VIF codes, the A+D tag and the two texture
// registers, VIF codes, the output GIF tag, the vertex pairs, VIF codes.
std::vector<Q> Block(const Batch& b, bool first) {
  const u32 n = static_cast<u32>(b.indices.size());
  const Q codes = {0, 0, 0, first ? 0x14000200u : 0x17000000u};
  std::vector<Q> out = {{0x10000000 | (2 * n + 7), 0, 0, 0}, codes, {0x8002, 0x10004000, 0xE, 0},
                        Lo64Hi64(b.tex1, 0x14), Lo64Hi64(b.tex0, 0x06), codes};
  const u32 prim = (b.prim & 0x7DFu) | 0x20;
  out.push_back({n | 0x8000, 0x30104000 | prim << 15, 0x412, 0});
  for (u32 v = 0; v < n; ++v) {
    const u32 i = b.indices[v];
    out.push_back({0x100 + i, 0x200 + i, 0x300 + i, 0x3F800000});
    out.push_back({static_cast<u32>(b.st[v]), static_cast<u32>(b.st[v] >> 32), 0x3F800000, 0xCDCDCDCD});
  }
  out.push_back(codes);
  return out;
}

Q At(u32 a) { return {Get32(a), Get32(a + 4), Get32(a + 8), Get32(a + 12)}; }

TEST(MeshWriter, WritesEachPartHeaderAndEachBatchBlockForward) {
  GuestTable table;
  AddGameRow(table, kWriter);
  table.Register();
  const Batch a{0x0004, 0x1111222233334444ull, 0x5555666677778888ull, {3, 0}, {0x3F0000003E800000ull, 0x41000000ull}};
  const Batch b{0xFFFF, 0x0123456789ABCDEFull, 0x42ull, {7}, {0xBF800000BF800000ull}};
  const Batch c{0x0006, 0xAull, 0xBull, {1, 2, 1}, {1, 2, 3}};
  LayModel({{a, b}, {}, {c}});
  Poison(kOut, kOutSize);
  const MemorySnapshot memory({{0x00100000, 0x1C00000}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kModel, kOut});
  const GuestResult r = CallGuest(ctx, kWriter, Returns::kWord);

  // Part 0: header, then its two batches; part 1 (no batches): its header only; part 2: header, batch.
  std::vector<Q> want;
  auto add = [&](const std::vector<Q>& qs) { want.insert(want.end(), qs.begin(), qs.end()); };
  const u32 header0 = static_cast<u32>(want.size());
  add({{}, {}, {}});
  add(Block(a, true));
  add(Block(b, false));
  // The header carries the template as the last batch left it.
  add({{0x10000000 | 9, 0, 0, 0}, {0, 0, 0, 0x17000000}, {0x10000000 | 9, 0, 0, 0}});
  // After a part without batches: the ref tag and the UNPACK.
  add({{0x30000004, 0, 0, 0}, {0, 0, 0, 0x6C040004}, {0x30000004, 0, 0, 0}});
  add(Block(c, true));

  ASSERT_EQ(r.v0, kOut + 16 * want.size());
  for (u32 i = 0; i < want.size(); ++i) {
    const Q got = At(kOut + 16 * i);
    if (i >= header0 && i < header0 + 3) {
      // The first header holds what the frame held before the routine computed its words;
      // only the constant words are known.
      if (i != header0 + 1) { EXPECT_EQ((Q{0, 0, got[2], got[3]}), (Q{0, 0, 0, 0})) << "quadword " << i; }
      else EXPECT_EQ((Q{got[0], got[1], got[2], 0}), (Q{0, 0, 0, 0})) << "quadword " << i;
      continue;
    }
    EXPECT_EQ(got, want[i]) << "quadword " << i;
  }
  EXPECT_EQ(At(kOut + 16 * static_cast<u32>(want.size()))[0], 0xCDCDCDCDu) << "nothing past the end";
  EXPECT_EQ(memory.ChangesOutside({{kOut, 16 * static_cast<u32>(want.size())},
                                   {kTestStackLow, kTestSp - kTestStackLow}}),
            "");
}

TEST(MeshWriter, AModelWithoutPartsWritesNothingAndReturnsTheBuffer) {
  GuestTable table;
  AddGameRow(table, kWriter);
  table.Register();
  Put16(kModel + 4, 0);
  Put32(kModel + 8, kParts);
  Poison(kOut, 64);
  const MemorySnapshot memory({{0x00100000, 0x1C00000}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kModel, kOut});
  const GuestResult r = CallGuest(ctx, kWriter, Returns::kWord);
  EXPECT_EQ(r.v0, kOut);
  EXPECT_EQ(memory.ChangesOutside({{kTestStackLow, kTestSp - kTestStackLow}}), "");
}

TEST(EmptyRoutines, ReturnWithEveryRegisterAndAllMemoryAsTheyWere) {
  for (u32 routine : {0x001102E8u, 0x001102F0u}) {
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    Context ctx = NewGuestContext();
    ctx.fpr[20] = 0x3FC00000;
    const Context before = ctx;
    const MemorySnapshot memory({{0x00100000, 0x1F00000}});
    CallGuest(ctx, routine);
    EXPECT_EQ(memory.Describe(), "");
    EXPECT_TRUE(SameContext(ctx, before));
  }
}

}  // namespace
