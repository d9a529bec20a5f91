// Tests of the memory routines and the main-memory area layout of the game's start-up slice
// (generated/guest/lifted_000/00100008.cpp): word zero, block fill, word, byte and quadword copies,
// the constant routines, and the start-up and play layouts, each called through the dispatcher
// on fresh guest memory; expected values are the layout's addresses and a byte model of
// each copy.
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
using QuadPair = std::pair<u64, u64>;

constexpr u32 kCopyBytes = 0x00101960;
constexpr u32 kStartupLayout = 0x00101A58;
constexpr u64 kAll = ~u64{0};

// Bytes 0..n-1 laid at a so that every byte tells its own offset.
void Ramp(u32 a, u32 n, u8 seed) {
  std::vector<u8> b(n);
  for (u32 i = 0; i < n; ++i) b[i] = static_cast<u8>(seed + i * 7);
  PutBytes(a, b);
}

// ---- constants ----

TEST(MemoryConstants, ReturnWhatTheirTableSays) {
  Rows rows({0x00100F58, 0x00100F60, 0x00100F68, 0x00100F70, game::kAlwaysOne, 0x00100F88});
  struct Case {
    u32 address;
    bool sets;
    u64 v0;
  } cases[] = {{0x00100F58, false, 0}, {0x00100F60, false, 0}, {0x00100F68, true, 0},
               {0x00100F70, false, 0}, {0x00100F78, true, 1}, {0x00100F88, true, 1}};
  for (const Case& k : cases) {
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV0] = 0x1234;
    // Called twice: the answer is the same on every call.
    for (int pass = 0; pass < 2; ++pass) {
      const GuestResult r = CallGuest(ctx, k.address);
      EXPECT_EQ(r.v0, k.sets ? k.v0 : 0x1234u) << std::hex << k.address;
    }
  }
}

// ---- word and byte routines ----

TEST(MemoryWords, ZeroCopyAndByteCopyOverTheirCounts) {
  Rows rows({game::kZeroWords, game::kWordCopy, kCopyBytes});
  constexpr u32 kDst = 0x00200000, kSrc = 0x00210000;
  struct Case {
    u32 routine;
    u32 count;
    u32 last;      // the last source unit (placed at the end of the source)
    u64 v0;        // expected v0 (0x55 = untouched)
    u32 bytes;     // bytes written
  } cases[] = {
      {game::kZeroWords, 0, 0, kAll, 0},
      {game::kZeroWords, 5, 0, kAll, 20},
      {game::kWordCopy, 0, 0, 0x55, 0},
      {game::kWordCopy, 3, 0x80000000, 0xFFFFFFFF80000000ull, 12},
      {game::kWordCopy, 2, 0x7FFFFFFF, 0x7FFFFFFF, 8},
      {kCopyBytes, 0, 0, 0x55, 0},
      {kCopyBytes, 5, 0x80, 0x80, 5},
      {kCopyBytes, 1, 0x7F, 0x7F, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " count " << k.count);
    Poison(kDst, 64, 0xCD);
    Ramp(kSrc, 64, 1);
    const u32 unit = k.routine == kCopyBytes ? 1 : 4;
    if (k.count != 0 && k.routine != game::kZeroWords) {
      if (unit == 4) Put32(kSrc + 4 * (k.count - 1), k.last);
      else Put8(kSrc + k.count - 1, static_cast<u8>(k.last));
    }
    const std::vector<u8> src = GetBytes(kSrc, 64);
    MemorySnapshot snap({{kDst, 64}, {kSrc, 64}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV0] = 0x55;
    if (k.routine == game::kZeroWords) SetArgs(ctx, {kDst, k.count});
    else SetArgs(ctx, {kDst, kSrc, k.count});
    const GuestResult r = CallGuest(ctx, k.routine);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(snap.ChangesOutside({{kDst, k.bytes}}), "");
    const std::vector<u8> got = GetBytes(kDst, 64);
    for (u32 i = 0; i < k.bytes; ++i) {
      const u8 want = k.routine == game::kZeroWords ? 0 : src[i];
      ASSERT_EQ(got[i], want) << "byte " << i;
    }
  }
}

// ---- block fill ----

TEST(MemoryFill, FillsRoundedQuadwordsWithThePatternThroughVf16) {
  Rows rows({game::kBlockFill});
  Put128(game::kZeroQuad, 0x1122334455667788ull, 0x99AABBCCDDEEFF00ull);
  struct Case {
    u32 a0, blocks;
    u32 from, length;  // the bytes that hold the pattern afterwards
  } cases[] = {{0x00201008, 1, 0x00201000, 64}, {0x00202000, 2, 0x00202000, 128}, {0x00203000, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.a0 << " blocks " << k.blocks);
    const u32 area = k.a0 & ~0xFFFu;
    Poison(area, 0x200, 0xCD);
    MemorySnapshot snap({{area, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0, k.blocks});
    const GuestResult r = CallGuest(ctx, game::kBlockFill);
    EXPECT_EQ(r.v0, kAll);
    EXPECT_EQ(snap.ChangesOutside({{k.from, k.length}}), "");
    for (u32 q = k.from; q < k.from + k.length; q += 16) {
      EXPECT_EQ(Get128(q), (QuadPair{0x1122334455667788ull, 0x99AABBCCDDEEFF00ull})) << std::hex << q;
    }
    // The pattern stays in VF16 even for no blocks.
    EXPECT_EQ(ctx.vf[16].d[0], 0x1122334455667788ull);
    EXPECT_EQ(ctx.vf[16].d[1], 0x99AABBCCDDEEFF00ull);
  }
}

// ---- quadword copy ----

// A model of the copy, on a byte image of memory: blocks of four loaded whole before they are
// stored, then single quadwords, every address rounded down to 16.
std::vector<u8> QuadModel(std::vector<u8> mem, u32 base, u32 dst, u32 src, u32 count) {
  dst &= ~15u;
  src &= ~15u;
  auto at = [&](u32 a) { return a - base; };
  for (u32 b = 0; b < count / 4; ++b, dst += 64, src += 64) {
    std::vector<u8> held(mem.begin() + at(src), mem.begin() + at(src) + 64);
    std::copy(held.begin(), held.end(), mem.begin() + at(dst));
  }
  for (u32 r = 0; r < count % 4; ++r, dst += 16, src += 16) {
    std::vector<u8> held(mem.begin() + at(src), mem.begin() + at(src) + 16);
    std::copy(held.begin(), held.end(), mem.begin() + at(dst));
  }
  return mem;
}

TEST(MemoryQuads, CopiesBlocksThenSinglesAndKeepsTheLastInVfRegisters) {
  Rows rows({game::kQuadCopy});
  constexpr u32 kArea = 0x00220000, kLength = 0x400;
  struct Case {
    u32 dst, src, count;
  } cases[] = {
      {0x00220200, 0x00220000, 5},  // one block and one single
      {0x00220200, 0x00220000, 3},  // three singles, no block
      {0x00220200, 0x00220000, 0},  // nothing
      {0x0022020C, 0x00220007, 4},  // unaligned addresses round down
      {0x00220010, 0x00220000, 4},  // overlap inside one block: copied as a whole
      {0x00220010, 0x00220000, 9},  // overlap across blocks: ascending
      {0x00220000, 0x00220030, 6},  // source above the destination
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.dst << " <- " << k.src << " x" << k.count);
    Ramp(kArea, kLength, 3);
    const std::vector<u8> want = QuadModel(GetBytes(kArea, kLength), kArea, k.dst, k.src, k.count);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.dst, k.src, k.count});
    const GuestResult r = CallGuest(ctx, game::kQuadCopy, Returns::kWordPair);
    EXPECT_EQ(r.v0, kAll);
    EXPECT_EQ(r.v1, kAll);
    EXPECT_EQ(GetBytes(kArea, kLength), want);
  }
  // After a copy of 5 from a ramp: VF16 holds the single (the fifth quadword), VF17-VF19 the
  // block's second to fourth.
  Ramp(kArea, kLength, 3);
  const std::vector<u8> src = GetBytes(0x00220000, 80);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x00220200, 0x00220000, 5});
  CallGuest(ctx, game::kQuadCopy);
  auto quad = [&](u32 i) {
    u64 lo = 0, hi = 0;
    for (int b = 7; b >= 0; --b) {
      lo = lo << 8 | src[16 * i + b];
      hi = hi << 8 | src[16 * i + 8 + b];
    }
    return QuadPair{lo, hi};
  };
  EXPECT_EQ((QuadPair{ctx.vf[16].d[0], ctx.vf[16].d[1]}), quad(4));
  EXPECT_EQ((QuadPair{ctx.vf[17].d[0], ctx.vf[17].d[1]}), quad(1));
  EXPECT_EQ((QuadPair{ctx.vf[19].d[0], ctx.vf[19].d[1]}), quad(3));
}

// ---- main memory area layout ----

TEST(MemoryLayout, StartupLayoutFromTheSizeWords) {
  Rows rows({kStartupLayout});
  Poison(game::kAreaRecord, 40, 0xEE);
  Put32(0x004406A4, 0x200000);
  Put32(0x004406A0, 0x500000);
  Put32(0x00440694, 0xF00000);
  Put32(0x00440698, 0x80000);
  Put32(0x0044069C, 0x100000);
  // game::kHeapWord: 0x440690 .. 0x4406bb
  MemorySnapshot snap({{game::kAreaRecord, 40}, {game::kHeapWord, 0x2C}, {game::kMachineCount, 4}});
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, kStartupLayout, Returns::kWordPair);
  EXPECT_EQ(r.v0, 0x18C1880u);
  EXPECT_EQ(r.v1, game::kAreaRecord);
  struct Word {
    u32 address, value;
  } words[] = {
      // clang-format off
      {game::kAreaRecord + 4, 0x941880},      {game::kAreaRecord + 8, 0x18C1880},
      {game::kAreaRecord + 12, 0x941880},
      {game::kAreaRecord + 16, 0x18C1880},    {game::kAreaRecord + 32, 0x1841880},    {0x00440690, game::kAreaRecord},
      {0x004406A8, 0x441880},       {0x004406AC, 0x641880},       {0x004406B4, 0x841880},
      {0x004406B8, 0x441880},
      // clang-format on
  };
  for (const Word& w : words) EXPECT_EQ(Get32(w.address), w.value) << std::hex << w.address;
  EXPECT_EQ(snap.ChangesOutside({{game::kAreaRecord + 4, 16}, {game::kAreaRecord + 32, 4}, {game::kHeapWord, 4},
                                 {game::kMachineData, 8}, {0x004406B4, 8}}),
            "");
  // +0 and +20..+28 of the record are not written.
  EXPECT_EQ(Get32(game::kAreaRecord), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(game::kAreaRecord + 20), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(game::kAreaRecord + 28), 0xEEEEEEEEu);
}

TEST(MemoryLayout, PlayLayoutByMachineCountCallsTheZeroRoutine) {
  struct Case {
    u32 machines;
    u32 start, main_size, machine2;
  } cases[] = {
      {1, 0x741880, 0x1100000, 0xABCDEF00},
      {2, 0x941880, 0xF00000, 0x741880},
      {0, 0x741880, 0x1100000, 0xABCDEF00},
      {3, 0x741880, 0x1100000, 0xABCDEF00},
  };
  Rows rows({game::kPlayLayout, game::kZeroWords});
  StandIns stand_ins;
  stand_ins.Add(game::kZeroWords);
  size_t seen = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "machines " << k.machines);
    Put32(game::kMachineCount, k.machines);
    Put32(0x004406AC, 0xABCDEF00);
    Put32(0x004406A0, 0x13579BDF);
    MemorySnapshot snap({{game::kAreaRecord, 40}, {game::kHeapWord, 0x2C}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kPlayLayout);
    ASSERT_EQ(stand_ins.Calls(game::kZeroWords).size(), seen + 2);
    const RecordedCall& main = stand_ins.Calls(game::kZeroWords)[seen];
    const RecordedCall& heap = stand_ins.Calls(game::kZeroWords)[seen + 1];
    seen += 2;
    EXPECT_EQ(main.Arg(0), k.start);
    EXPECT_EQ(main.Arg(1), k.main_size / 4);
    EXPECT_EQ(heap.Arg(0), 0x18C1880u);
    EXPECT_EQ(heap.Arg(1), 0x40000u);
    EXPECT_EQ(main.Ra(), game::kPlayLayout + 16);
    EXPECT_EQ(heap.Ra(), game::kPlayLayout + 24);
    EXPECT_EQ(main.Sp(), kTestSp - 32);
    struct Word {
      u32 address, value;
    } words[] = {
        // clang-format off
        {game::kAreaRecord + 4, k.start},        {game::kAreaRecord + 8, 0x18C1880},  {game::kAreaRecord + 12, k.start},
        {game::kAreaRecord + 16, 0x18C1880},     {game::kAreaRecord + 32, 0x1841880}, {0x00440690, game::kAreaRecord},
        {0x00440694, k.main_size},     {0x00440698, 0x80000},     {0x0044069C, 0x100000},
        {0x004406A0, 0x13579BDF},      {0x004406A4, 0x200000},    {0x004406A8, 0x541880},
        {0x004406AC, k.machine2},
        // clang-format on
    };
    for (const Word& w : words) EXPECT_EQ(Get32(w.address), w.value) << std::hex << w.address;
    EXPECT_EQ(snap.ChangesOutside({{game::kAreaRecord + 4, 16}, {game::kAreaRecord + 32, 4}, {game::kHeapWord, 0x20}}),
              "");
  }
}

TEST(MemoryLayout, PlayLayoutClearsTheMainAreaAndHeapAndKeepsTheSaveBlock) {
  Rows rows({game::kPlayLayout, game::kZeroWords});
  Put32(game::kMachineCount, 2);
  // Marks at both ends of each area and just outside them.
  const u32 marks[] = {0x941880 - 4, 0x941880, 0x1841880 - 4, 0x1841880, 0x18C1880 - 4,
                       0x18C1880,    0x19C1880 - 4, 0x19C1880};
  for (u32 m : marks) Put32(m, 0x5A5A5A5A);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kPlayLayout);
  struct Mark {
    u32 address, value;
  } want[] = {{0x941880 - 4, 0x5A5A5A5A}, {0x941880, 0},           {0x1841880 - 4, 0},
              {0x1841880, 0x5A5A5A5A},    {0x18C1880 - 4, 0x5A5A5A5A}, {0x18C1880, 0},
              {0x19C1880 - 4, 0},         {0x19C1880, 0x5A5A5A5A}};
  for (const Mark& m : want) EXPECT_EQ(Get32(m.address), m.value) << std::hex << m.address;
  EXPECT_EQ(Get32(game::kAreaRecord + 8), Get32(game::kAreaRecord + 16));
}

}  // namespace
