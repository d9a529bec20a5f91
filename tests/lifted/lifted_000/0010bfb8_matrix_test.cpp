// Tests of the child part matrices and the empty routines of the draw-primitive slice
// (generated/guest/lifted_000/0010bfb8.cpp): every direct child's matrix becomes child x parent
// under the VU0 arithmetic's clamping, with the registers the walk leaves, its loop head and the
// records it must not touch; expected matrices come from a small model in double precision over
// values whose products and sums are exact.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

using Matrix = std::array<std::array<float, 4>, 4>;

// Stores row r, column k at byte 16r + 4k, so each row fills one quadword, the unit that a VU0
// vector register loads.
void PutMatrix(u32 at, const Matrix& m) {
  for (u32 r = 0; r < 4; ++r) {
    for (u32 k = 0; k < 4; ++k) PutF32(at + 16 * r + 4 * k, m[r][k]);
  }
}
// Reads the words raw rather than as floats, so a comparison also tells zeros of different sign
// apart and would show a NaN or an infinity that was not clamped.
std::vector<u32> MatrixBits(u32 at) {
  std::vector<u32> out;
  for (u32 k = 0; k < 16; ++k) out.push_back(Get32(at + 4 * k));
  return out;
}
std::vector<u32> BitsOf(const Matrix& m) {
  std::vector<u32> out;
  for (const auto& row : m) {
    for (float f : row) out.push_back(std::bit_cast<u32>(f));
  }
  return out;
}
// C x N for exact values.
Matrix Product(const Matrix& c, const Matrix& n) {
  Matrix out{};
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 4; ++k) {
      // The sum stays in double and is narrowed once at the end, so a test value whose products
      // and sums are exact gives the same bits as single-precision steps in any order.
      double s = 0;
      for (int j = 0; j < 4; ++j) s += double{c[r][j]} * n[j][k];
      out[r][k] = static_cast<float>(s);
    }
  }
  return out;
}

// A part record at base: matrix, first child, next sibling.
void PutPart(u32 base, const Matrix& m, u32 first_child, u32 next) {
  // The fill has to come first: it covers the whole 256-byte record, so doing it later would wipe
  // the matrix and the two links.
  Poison(base, 256);
  PutMatrix(base + 64, m);
  Put32(base + 160, first_child);
  Put32(base + 164, next);
}

// The early way out: with a null first child no vector register may be loaded and the loop may not
// be entered.
TEST(ChildMatrices, APartWithoutChildrenChangesNothingButV0AndV1) {
  GuestTable table;
  AddGameRow(table, game::kParentMatrix);
  table.Register();
  constexpr u32 kParent = 0x00500000;
  PutPart(kParent, {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}}, 0, 0);
  MemorySnapshot snap({{kParent, 256}});
  Context ctx = NewGuestContext();
  // Gives each register from vf1 up its own mark, so that loading even one parent row would show
  // in the comparison. vf0 is left alone because it is a constant on VU0.
  for (int r = 1; r < 32; ++r) ctx.vf[r].u[0] = 0x1000 + r;
  ctx.acc.u[1] = 0x4321;
  const Context before = ctx;
  LoopHeads heads(ctx);
  SetArgs(ctx, {kParent});
  const GuestResult r = CallGuest(ctx, game::kParentMatrix, Returns::kWordPair);
  // v0 is left with the address of the parent's matrix and v1 with zero, the same value as the
  // empty child link.
  EXPECT_EQ(r.v0, kParent + 64);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(std::memcmp(ctx.vf, before.vf, sizeof ctx.vf), 0);
  EXPECT_EQ(std::memcmp(&ctx.acc, &before.acc, sizeof ctx.acc), 0);
  EXPECT_TRUE(heads.Heads().empty());
  EXPECT_EQ(snap.Describe(), "");
}

// Checks the product order with a parent that is not symmetric: it turns about z, doubles z and
// translates. For child 0, row 0 (1, 2, 3, 0) becomes 1 x (0, 1, 0, 0) + 2 x (-1, 0, 0, 0) + 3 x
// (0, 0, 2, 0) = (-2, 1, 6, 0), and row 3 (1, 1, 1, 1) becomes (9, 21, 32, 1). Parent x child
// would give other numbers.
TEST(ChildMatrices, EveryDirectChildBecomesChildTimesParent) {
  const Matrix parent = {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 2, 0}, {10, 20, 30, 1}}};
  const Matrix children[3] = {
      {{{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {1, 1, 1, 1}}},
      {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {-5, 6, -7, 1}}},
      {{{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {1, 1, 1, 0}, {2, 4, 8, 2}}},
  };
  // Hangs below child 0 and must keep its threes: the walk goes along the siblings and does not
  // descend.
  const Matrix grandchild = {{{3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}, {3, 3, 3, 3}}};
  for (u32 count : {1u, 3u}) {
    SCOPED_TRACE(count);
    GuestTable table;
    AddGameRow(table, game::kParentMatrix);
    table.Register();
    constexpr u32 kParent = 0x00500000, kChild = 0x00500400, kGrand = 0x00500800;
    PutPart(kParent, parent, kChild, 0);
    for (u32 i = 0; i < 3; ++i) {
      // All three records are always written, but the sibling chain ends after count of them. With
      // count 1, children 1 and 2 exist in memory unlinked and must keep their old matrices.
      PutPart(kChild + 256 * i, children[i], i == 0 ? kGrand : 0, i + 1 < count ? kChild + 256 * (i + 1) : 0);
    }
    PutPart(kGrand, grandchild, 0, 0);
    MemorySnapshot snap({{kParent, 0x1000}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kParent});
    const GuestResult r = CallGuest(ctx, game::kParentMatrix, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    // v1 ends at the matrix of the last child handled, while v0 is zero like that child's sibling
    // link.
    EXPECT_EQ(r.v1, kChild + 256 * (count - 1) + 64);
    // The loop head is recorded only when the loop goes round again, so one child gives no entry
    // and three children give two.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(count - 1, 0x10C888));
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(MatrixBits(kChild + 256 * i + 64), BitsOf(i < count ? Product(children[i], parent) : children[i]))
          << "child " << i;
    }
    // The snapshot also covers the parent, the links and the grandchild, so a stray write to one
    // of them is reported. The three child matrices are left out here because the loop above
    // compares them word by word.
    EXPECT_EQ(snap.ChangesOutside({{kChild + 64, 64}, {kChild + 256 + 64, 64}, {kChild + 512 + 64, 64}}), "");
    const Matrix last = Product(children[count - 1], parent);
    for (int row = 0; row < 4; ++row) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(ctx.vf[1 + row].f[k], parent[row][k]);
        EXPECT_EQ(ctx.vf[22 + row].f[k], last[row][k]);
      }
    }
    // ACC: the last child's old row 3 through the parent's rows 0-2, before the w term.
    const auto& old3 = children[count - 1][3];
    // For three children the old row 3 is (2, 4, 8, 2), so ACC holds (-4, 2, 16, 0). The final
    // step adds 2 x (10, 20, 30, 1) to reach (16, 42, 76, 2) without writing ACC again.
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(ctx.acc.f[k], old3[0] * parent[0][k] + old3[1] * parent[1][k] + old3[2] * parent[2][k]);
    }
  }
}

// VU0 has no infinities, NaNs or denormals: the first two act as the largest finite value of their
// sign and the last as zero. That matters even under the unit parent, because an IEEE infinity
// times the parent's zeros would turn the rest of row 0 into NaN, while here 2 and 3 come through.
// Under the translation only row 3 has a non-zero w, so it alone moves: (1 + 4, 2 - 8, 3 + 16) =
// (5, -6, 19).
TEST(ChildMatrices, TheVu0ArithmeticClampsWhatTheUnitAndTranslationParentsPassOn) {
  constexpr u32 kInf = 0x7F800000, kNegNan = 0xFFC00000, kDenormal = 0x00000123, kMax = 0x7F7FFFFF,
                kNegMax = 0xFF7FFFFF;
  auto f = [](u32 bits) { return std::bit_cast<float>(bits); };
  struct Case {
    const char* name;
    Matrix parent, child;
    std::vector<u32> want;
  };
  const Matrix unit = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  const Matrix move = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {4, -8, 16, 1}}};
  const Matrix child = {{{f(kInf), 2, 3, 0}, {f(kNegNan), f(kDenormal), 1.5f, 0}, {7, 8, 9, 0}, {1, 2, 3, 1}}};
  const u32 b2 = std::bit_cast<u32>(2.0f), b3 = std::bit_cast<u32>(3.0f), b1h = std::bit_cast<u32>(1.5f);
  auto bits = [](float v) { return std::bit_cast<u32>(v); };
  // clang-format off
  const Case cases[] = {
      {"unit", unit, child,
       {kMax, b2, b3, 0, kNegMax, 0, b1h, 0, bits(7), bits(8), bits(9), 0, bits(1), bits(2), bits(3), bits(1)}},
      {"translation", move, child,
       {kMax, b2, b3, 0, kNegMax, 0, b1h, 0, bits(7), bits(8), bits(9), 0, bits(5), bits(-6), bits(19), bits(1)}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kParentMatrix);
    table.Register();
    constexpr u32 kParent = 0x00500000, kChild = 0x00500400;
    PutPart(kParent, k.parent, kChild, 0);
    PutPart(kChild, k.child, 0, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kParent});
    CallGuest(ctx, game::kParentMatrix, Returns::kWordPair);
    EXPECT_EQ(MatrixBits(kChild + 64), k.want);
  }
}

TEST(EmptyRoutines, OnlyTheUpperHalfOfRaIsCleared) {
  for (u32 routine : {0x0010C7B0u, 0x0010C940u, 0x0010C948u}) {
    SCOPED_TRACE(testing::Message() << std::hex << routine);
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    Context ctx = NewGuestContext();
    // The upper word is all ones, as in a sign-extended address, and the high 64 bits get a mark.
    // Only the former may change: the whole context is compared byte by byte, so touching any
    // other register fails. Dispatch is called directly so that ra holds this value on entry.
    ctx.gpr[lifted::kRa] = 0xFFFFFFFF00F0FFF0ull;
    ctx.gpr_hi[lifted::kRa] = 0x55;
    Context want = ctx;
    want.gpr[lifted::kRa] = 0x00F0FFF0;
    zo2zori::Dispatch(ctx, routine);
    EXPECT_EQ(std::memcmp(&ctx, &want, sizeof ctx), 0);
  }
}

}  // namespace
