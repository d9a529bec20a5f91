// Tests of the VU0 library's vector copy and register preloads (generated/guest/lifted_019/
// 00275170.cpp): the quadwords moved, through which registers, with the low address bits ignored,
// and every other register and byte left alone.
#include "generated/guest/names.h"
#include "tests/lifted/lifted_019/vu0_kit.h"

namespace {

using namespace vu0_kit;

constexpr u32 kDirections = 0x00276478, kColours = 0x00276488;

TEST(VectorCopy, CopiesTheAlignedQuadwordThroughTheUpperHalfOfA2) {
  Rows rows({game::kCopyQuadword, game::kCopyQuad});
  struct Case {
    u32 routine, to, from;
  } cases[] = {
      // clang-format off
      {game::kCopyQuadword, 0x00500100, 0x00500200},
      {game::kCopyQuad, 0x00500104, 0x0050020C},  // both rounded down
      {game::kCopyQuadword, 0x0050010F, 0x00500100},  // the same quadword: nothing changes
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.routine) + " " + Hex(k.to) + " " + Hex(k.from));
    Poison(0x00500000, 0x400);
    PutWords(k.from & ~15u, {0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00});
    const auto source = Get128(k.from & ~15u);
    MemorySnapshot snapshot({{0x00500000, 0x400}});
    Context before = FilledContext();
    SetArgs(before, {k.to, k.from});
    SetHigh(before, lifted::kA2, 0x0123456789ABCDEFull);
    Context ctx = before;
    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get128(k.to & ~15u), source);
    EXPECT_EQ(snapshot.ChangesOutside({{k.to & ~15u, 16}}), "");
    EXPECT_EQ(ctx.gpr[lifted::kA2], before.gpr[lifted::kA2]) << "the lower half of a2 stays";
    EXPECT_EQ(ctx.gpr_hi[lifted::kA2], source.second) << "the upper half is the source's upper doubleword";
    ExpectOthersKept(before, ctx, {});
    EXPECT_EQ(ctx.gpr[lifted::kV0], before.gpr[lifted::kV0]);
  }
}

TEST(Preloads, LoadTheirRegistersFromTheAlignedQuadwordsAndNothingElse) {
  Rows rows({game::kLoadMatrixRegisters, kDirections, kColours, game::kLoadFog});
  // Patterns the arithmetic would clamp (NaN, infinity, a denormal) are loaded as they are.
  const std::vector<u32> block = {0x7FC00001, 0xFF800000, 0x00000001, 0x3F800000, 1,  2,  3,  4,
                                  5,          6,          7,          8,          9,  10, 11, 12,
                                  13,         14,         15,         16,         17, 18, 19, 20};
  struct Case {
    const char* name;
    u32 routine, a0, a1;
    std::vector<unsigned> vf;
    std::vector<u32> from;  // the quadword each register receives
  } cases[] = {
      // clang-format off
      {"matrix", game::kLoadMatrixRegisters, 0x00501008, 0, {1, 2, 3, 4},
       {0x00501000, 0x00501010, 0x00501020, 0x00501030}},
      {"directions", kDirections, 0x00501010, 0, {5, 6, 7}, {0x00501010, 0x00501020, 0x00501030}},
      {"colours", kColours, 0x0050100C, 0, {8, 9, 10, 11}, {0x00501000, 0x00501010, 0x00501020, 0x00501030}},
      {"w terms", game::kLoadFog, 0x00501024, 0x00501001, {12, 13}, {0x00501020, 0x00501000}},
      {"w terms, one vector", game::kLoadFog, 0x00501010, 0x00501010, {12, 13}, {0x00501010, 0x00501010}},
      // clang-format on
  };
  PutVector(0x00501000, block);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemorySnapshot snapshot({{0x00500000, 0x4000}});
    Context before = FilledContext();
    SetArgs(before, {k.a0, k.a1});
    Context ctx = before;
    CallGuest(ctx, k.routine);
    for (size_t i = 0; i < k.vf.size(); ++i) {
      EXPECT_EQ(Lanes(ctx.vf[k.vf[i]]), GetWords(k.from[i], 4)) << "vf" << k.vf[i];
    }
    ExpectOthersKept(before, ctx, {.vf = k.vf, .acc = 0, .q = false});
    EXPECT_EQ(snapshot.Describe(), "");
    for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << "r" << r;
    EXPECT_EQ(ctx.vf[0].u[3], 0x3F800000u);
  }
}

}  // namespace
