// Tests of the model node matrices of the geometry slice (generated/guest/lifted_001/001237d8.cpp):
// one node's matrix (the folded angles passed to the rotations in their fixed order, the
// translation and the jump into the matrix product), the walk of a part tree (the order of the
// nodes with their parent matrices, v0 and v1, the loop heads), and the channel masks of a range
// of parts. Folded angles come from the independent model beside these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kMasks = 0x00127700;
constexpr u32 kParts = 0x00600000, kParent = 0x00610000;

// Gives the bare hex digits the model reads and returns. Float results are also compared through
// it, so the check is on exact bits and a failure prints them.
std::string Hex(u32 v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

// The model's folded angles of (v, c1, c2), in one run.
std::vector<u32> Folds(const std::vector<std::vector<u32>>& angles) {
  std::string input;
  // The doubled backslash leaves a literal \n in the text, which the shell's printf turns into the
  // line break between requests.
  for (const auto& a : angles) input += "fold " + Hex(a[0]) + " " + Hex(a[1]) + " " + Hex(a[2]) + "\\n";
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  int status = 0;
  // Standard error is merged into the text, so a failing model shows its own message in the status
  // check.
  const std::string text = CommandOutput("printf '" + input + "' | python3 " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::vector<u32> out;
  std::string w;
  while (in >> w) out.push_back(static_cast<u32>(std::stoul(w, nullptr, 16)));
  EXPECT_EQ(out.size(), angles.size());
  // A short answer has already failed the count; padding with zeros keeps the callers' indexing in
  // bounds.
  out.resize(angles.size());
  return out;
}

TEST(NodeMatrix, RotatesByTheFoldedAnglesInOrderThenJumpsIntoTheProduct) {
  GuestTable table;
  AddGameRow(table, game::kNodeMatrix);
  table.Register();
  const u32 pi = Bits(3.14159265f), two_pi = Bits(6.2831853f);
  struct Case {
    u32 c1, c2, x, y, z;
  } cases[] = {
      // clang-format off
      {pi, two_pi, Bits(5.0f), Bits(1.0f), Bits(-10.0f)},        // one period removed above, one below, none
      {pi, two_pi, Bits(-3.14159265f), Bits(3.0f), Bits(100.0f)},  // -c1: s = 0; many periods
      {pi, two_pi, Bits(3e10f), Bits(-3e10f), 0x00000001},        // the quotient saturates; a denormal angle
      {0, Bits(1.0f), Bits(2.75f), Bits(-2.75f), Bits(0.5f)},      // truncation toward zero
      // clang-format on
  };
  // Angles go in as x, y, z for each case, so case n owns entries 3n to 3n + 2: case 1 reads 3, 4
  // and 5. One run of the model serves the whole table.
  std::vector<std::vector<u32>> angles;
  for (const Case& k : cases)
    for (const u32 v : {k.x, k.y, k.z}) angles.push_back({v, k.c1, k.c2});
  const std::vector<u32> folded = Folds(angles);
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& k = cases[n];
    const u32 fx = folded[3 * n], fy = folded[3 * n + 1], fz = folded[3 * n + 2];
    SCOPED_TRACE(Hex(k.x) + " " + Hex(k.y) + " " + Hex(k.z));
    Put32(game::kAngleOffset, k.c1);
    Put32(game::kAnglePeriod, k.c2);
    const u32 node = kParts + 0x300;
    // The fill makes a stray write visible. The copy is taken only after the three angles are in
    // place, so they count as part of the unchanged state.
    Poison(node, 256, 0x5A);
    Put32(node + 144, k.x);
    Put32(node + 148, k.y);
    Put32(node + 152, k.z);
    const auto before = GetBytes(node, 256);
    StandIns stand_ins;
    for (const u32 a : {game::kRotateX, game::kRotZ, game::kRotateY, game::kTranslate, game::kProduct})
      stand_ins.Add(a);
    std::vector<u32> f20_f21, f20_at_jump;
    // f20 and f21 are captured at the moment of each call: at the first rotation they must hold
    // the two constants, at the jump the caller's values again.
    stand_ins.Add(game::kRotateX, [&](Context& c) { f20_f21 = {c.fpr[20], c.fpr[21]}; });
    stand_ins.Add(game::kProduct, [&](Context& c) { f20_at_jump = {c.fpr[20], c.fpr[21]}; });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {node, kParent});
    CallGuest(ctx, game::kNodeMatrix);
    // Stops the case unless each routine was called exactly once, which the [0] lookups below rely
    // on.
    ASSERT_EQ(stand_ins.Order(),
              (std::vector<u32>{game::kRotateX, game::kRotZ, game::kRotateY, game::kTranslate, game::kProduct}));
    const RecordedCall& x = stand_ins.Calls(game::kRotateX)[0];
    EXPECT_EQ(x.Arg(0), Arg32(node + 64));
    EXPECT_EQ(x.Arg(1), Arg32(game::kBaseMatrix)) << "the X rotation starts from the base matrix";
    EXPECT_EQ(Hex(x.fpr[0]), Hex(fx));
    EXPECT_EQ(x.gpr[lifted::kS0], Arg32(node + 64));
    EXPECT_EQ(x.gpr[lifted::kS1], Arg32(node));
    EXPECT_EQ(x.gpr[lifted::kS2], Arg32(kParent));
    EXPECT_EQ(f20_f21, (std::vector<u32>{k.c1, k.c2})) << "the constants, loaded once";
    // Z comes before Y, so the third angle of the case is checked here and the second one after
    // it. Both rotations read and write node + 64, building on the result of the X rotation.
    const RecordedCall& z = stand_ins.Calls(game::kRotZ)[0];
    EXPECT_EQ(z.Arg(0), Arg32(node + 64));
    EXPECT_EQ(z.Arg(1), Arg32(node + 64));
    EXPECT_EQ(Hex(z.fpr[0]), Hex(fz));
    const RecordedCall& y = stand_ins.Calls(game::kRotateY)[0];
    EXPECT_EQ(y.Arg(0), Arg32(node + 64));
    EXPECT_EQ(y.Arg(1), Arg32(node + 64));
    EXPECT_EQ(Hex(y.fpr[0]), Hex(fy));
    const RecordedCall& t = stand_ins.Calls(game::kTranslate)[0];
    EXPECT_EQ(t.Arg(0), Arg32(node + 64));
    EXPECT_EQ(t.Arg(1), Arg32(node + 64));
    EXPECT_EQ(t.Arg(2), Arg32(node + 128));
    const RecordedCall& then = stand_ins.Calls(game::kProduct)[0];
    EXPECT_EQ(then.Arg(0), Arg32(node + 64));
    EXPECT_EQ(then.Arg(1), Arg32(kParent));
    EXPECT_EQ(then.Arg(2), Arg32(node + 64));
    // The caller's return address and stack pointer show that the routine's own frame is gone by
    // the time the product starts.
    EXPECT_EQ(then.Ra(), kReturnSentinel) << "a jump: it returns to the caller";
    EXPECT_EQ(then.Sp(), kTestSp);
    EXPECT_EQ(then.gpr[lifted::kS0], Canary(lifted::kS0)) << "restored before the jump";
    EXPECT_EQ(then.gpr[lifted::kS2], Canary(lifted::kS2));
    EXPECT_EQ(f20_at_jump, (std::vector<u32>{FloatCanary(20), FloatCanary(21)})) << "restored before the jump";
    EXPECT_EQ(GetBytes(node, 256), before) << "the stand-ins write nothing; neither does the routine";
  }
}

// The worked folding by hand: with c1 = 0 and c2 = 1 the whole periods go toward zero.
TEST(NodeMatrix, FoldsTowardZero) {
  // Checks the model itself; no guest routine runs. For -2.75 two whole periods are removed,
  // leaving -0.75, where rounding down would remove three and leave 0.25.
  EXPECT_EQ(Folds({{Bits(2.75f), 0, Bits(1.0f)}, {Bits(-2.75f), 0, Bits(1.0f)}, {Bits(0.5f), 0, Bits(1.0f)}}),
            (std::vector<u32>{Bits(0.75f), Bits(-0.75f), Bits(0.5f)}));
}

u32 Part(u32 i) { return kParts + 256 * i; }

// A tree: 0 (siblings 1, 2) under the parent; 0 has children 3 -> 4 (siblings) and 3 has child 5;
// 1 has child 6; 2 has none.
void LayTree() {
  // Offset 160 links to the first child and 164 to the next sibling; zero ends either chain.
  // Clearing both in all seven parts first removes links left by an earlier test.
  for (u32 i = 0; i < 7; ++i) {
    Put32(Part(i) + 160, 0);
    Put32(Part(i) + 164, 0);
  }
  Put32(Part(0) + 164, Part(1));
  Put32(Part(1) + 164, Part(2));
  Put32(Part(0) + 160, Part(3));
  Put32(Part(3) + 164, Part(4));
  Put32(Part(3) + 160, Part(5));
  Put32(Part(1) + 160, Part(6));
}

TEST(PartTree, BuildsEveryParentBeforeItsChildren) {
  GuestTable table;
  AddGameRow(table, game::kWalk);
  table.Register();
  LayTree();
  StandIns stand_ins;
  stand_ins.Add(game::kNodeMatrix);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {Part(0), kParent});
  CallGuest(ctx, game::kWalk, Returns::kWordPair);
  // Siblings are followed before children: 0, 1, 2, then on the way back 1's child 6, then 0's
  // children 3 and 4, then 3's child 5. A child receives its parent's address plus 64, the matrix
  // built earlier, while siblings share one parent matrix.
  std::vector<std::pair<u32, u32>> built;
  for (const RecordedCall& c : stand_ins.Calls(game::kNodeMatrix))
    built.emplace_back(static_cast<u32>(c.Arg(0)), static_cast<u32>(c.Arg(1)));
  // clang-format off
  const std::vector<std::pair<u32, u32>> expected = {
      {Part(0), kParent},        {Part(1), kParent},        {Part(2), kParent},        {Part(6), Part(1) + 64},
      {Part(3), Part(0) + 64},   {Part(4), Part(0) + 64},   {Part(5), Part(3) + 64},
  };
  // clang-format on
  EXPECT_EQ(built, expected);
  EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(Part(5) + 64)) << "the matrix where the descent ended";
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0u);
  EXPECT_EQ(heads.Count(0x1276B0), 7u) << "one pass per node, in every recursion";
}

TEST(PartTree, ALoneNodeBuildsOnlyItsOwnMatrix) {
  GuestTable table;
  AddGameRow(table, game::kWalk);
  table.Register();
  LayTree();
  StandIns stand_ins;
  stand_ins.Add(game::kNodeMatrix);
  Context ctx = NewGuestContext();
  // Part 2 has neither child nor sibling, so the walk ends after one build and v0 is that part's
  // own matrix.
  SetArgs(ctx, {Part(2), kParent});
  CallGuest(ctx, game::kWalk, Returns::kWordPair);
  ASSERT_EQ(stand_ins.Calls(game::kNodeMatrix).size(), 1u);
  EXPECT_EQ(ctx.gpr[lifted::kV0], Arg32(Part(2) + 64));
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0u);
}

TEST(ChannelMasks, SetTheLowByteOverTheRange) {
  GuestTable table;
  AddGameRow(table, kMasks);
  table.Register();
  constexpr u32 kObject = 0x00620000;
  // Both bounds are inclusive and signed: -1..0 writes two parts, while 0..-1 is empty, though an
  // unsigned compare would see a huge upper bound.
  struct Case {
    i32 first, last;
    u32 mask;
    std::vector<i32> written;
  } cases[] = {
      {2, 4, 0x1A5, {2, 3, 4}}, {3, 3, 0x7F, {3}}, {3, 2, 0xFF, {}}, {-1, 0, 0x11, {-1, 0}}, {0, -1, 0x22, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.first) + ".." + std::to_string(k.last));
    // The fill starts one part below the array and covers parts -1 to 6, the same range the check
    // loop reads.
    Poison(kParts - 256, 256 * 8, 0xCD);
    Put32(kObject + 160, kParts);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kObject, Arg32(static_cast<u32>(k.first)), Arg32(static_cast<u32>(k.last)), k.mask});
    const GuestResult r = CallGuest(ctx, kMasks, Returns::kWord);
    // The result is 1 for an empty range too.
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(heads.Count(0x127710), k.written.size());
    for (i32 i = -1; i < 7; ++i) {
      // For i = -1 the unsigned product wraps, and the sum comes to kParts - 256.
      const u32 base = kParts + 256 * static_cast<u32>(i);
      const bool hit = std::find(k.written.begin(), k.written.end(), i) != k.written.end();
      // A mask of 0x1A5 must store 0xA5. The bytes on both sides keep the fill, which rules out a
      // wider store.
      EXPECT_EQ(Get8(base + 186), hit ? (k.mask & 0xFF) : 0xCDu) << i;
      EXPECT_EQ(Get8(base + 185), 0xCDu) << i;
      EXPECT_EQ(Get8(base + 187), 0xCDu) << i;
    }
  }
}

}  // namespace
