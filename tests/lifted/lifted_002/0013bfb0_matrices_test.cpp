// Tests of the orientation, mount and model matrices of the player machine
// (generated/guest/lifted_002/0013bfb0.cpp): the orientation from a direction with the game's
// VU0, vector and soft-double routines (chain mode), the placement of one mount and of the
// machine's 24, the model matrix rebuild and the two-angle rotation with recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kMounts = 0x0013E3D8;
// The areas lie 256 bytes apart, so a 64-byte matrix, the second matrix that the two-angle test
// puts at kMatrix + 64 and the 80-byte mount record cannot overlap.
constexpr u32 kMatrix = 0x01D30000, kDirection = 0x01D30100, kMount = 0x01D30200;

using Rows = std::vector<float>;  // 16 floats

// Writes as many floats as the list holds, so the same helper lays a 16-byte vector, three axis
// rows or a whole matrix and leaves the bytes behind them alone.
void PutRows(u32 a, const Rows& r) {
  for (u32 i = 0; i < r.size(); ++i) PutF32(a + 4 * i, r[i]);
}
Rows GetRows(u32 a, u32 n = 16) {
  Rows r(n);
  for (u32 i = 0; i < n; ++i) r[i] = GetF32(a + 4 * i);
  return r;
}
// The base matrix of the fixtures: identity axes and the translation (5, 6, 7, 1).
const Rows kBaseRows{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};

// Stores the low word first, as the little-endian guest keeps a double: 0.5 is 0x3FE0000000000000,
// so address a gets 0 and a + 4 gets 0x3FE00000.
void PutDouble(u32 a, double d) {
  u64 bits;
  std::memcpy(&bits, &d, 8);
  Put32(a, static_cast<u32>(bits));
  Put32(a + 4, static_cast<u32>(bits >> 32));
}

// Expected frames by hand (vectors are rows; row 0 = row 1 x row 2 with w = row 1's w):
// k = (0, 1, 0, 0). d = (0, 0, 2, 0): e = 0, perpendicular, row 1 = k, row 0 = (2, 0, 0, 0).
// d = (0, 1, 0, 0): e = 1, parallel, row 1 = (0, 0, -1, 0), row 0 = (1, 0, 0, 0).
// d = (0, -1, 0, 0): e = -1, |e| = 1, parallel, row 1 = (0, 0, 1, 0), row 0 = (1, 0, 0, 0).
// d = (0, 0.5, 0, 0) with the threshold 0.5: equal, parallel, row 0 = (0.5, 0, 0, 0). With the
// threshold 0.0, e = 0 is not below it: parallel with row 1 = (0, 0, -1, 0), row 0 = 0.
TEST(Orientation, FromADirectionWithTheGamesRoutines) {
  struct Case {
    const char* name;
    // Row 2 of each expected matrix is this direction unchanged, and row 3 is the base matrix's
    // translation (5, 6, 7, 1).
    Rows d;
    double threshold;
    Rows expect;
  } cases[] = {
      {"perpendicular", {0, 0, 2, 0}, 0.5, {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1}},
      {"parallel", {0, 1, 0, 0}, 0.5, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 5, 6, 7, 1}},
      {"opposite", {0, -1, 0, 0}, 0.5, {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 6, 7, 1}},
      {"equal to the threshold", {0, 0.5f, 0, 0}, 0.5, {0.5f, 0, 0, 0, 0, 0, -1, 0, 0, 0.5f, 0, 0, 5, 6, 7, 1}},
      {"threshold 0: e = 0 is not below it", {0, 0, 2, 0}, 0.0, {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 2, 0, 5, 6, 7, 1}},
  };
  UseGameFunctions();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutRows(game::kBaseMatrix, kBaseRows);
    PutRows(game::kReference, {0, 1, 0, 0});
    PutDouble(game::kParallel, k.threshold);
    PutRows(kDirection, k.d);
    // With the target filled first, a row the routine fails to write shows up as a mismatch
    // instead of passing on values left by the case before.
    Poison(kMatrix, 64);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMatrix, kDirection});
    CallGuest(ctx, game::kOrient);
    // Exact float comparison works because the inputs and results are all whole numbers or halves,
    // which the arithmetic keeps without rounding.
    EXPECT_EQ(GetRows(kMatrix), k.expect);
    EXPECT_EQ(GetRows(kDirection, 4), k.d);
  }
}

// The perpendicular path's data flow: t = d x e (d = (0, 0.5, 2, 0), e = 0.5 gives (0, 0.25, 1, 0)),
// row 1 = k - t = (0, 0.75, -1, 0) normalised (a stand-in answers (0, 1, -0.5, 0)), row 0 =
// (0, 1, -0.5) x (0, 0.5, 2) = (2.25, 0, 0).
TEST(Orientation, ObliqueDirectionTakesTheDirectionsShareOffTheReference) {
  UseGameFunctions();
  PutRows(game::kBaseMatrix, kBaseRows);
  PutRows(game::kReference, {0, 1, 0, 0});
  // e = 0.5 lies below 0.9, which selects the perpendicular path although the direction leans
  // towards the reference.
  PutDouble(game::kParallel, 0.9);
  PutRows(kDirection, {0, 0.5f, 2, 0});
  StandIns s;
  // The answer is deliberately not the true normalised vector, which would be (0, 0.6, -0.8, 0).
  // Row 0 = 1 * 2 - (-0.5) * 0.5 = 2.25 can then only come from reading row 1 back after this
  // call.
  s.Add(game::kNorm, [](Context& c) { PutRows(static_cast<u32>(c.gpr[lifted::kA0]), {0, 1, -0.5f, 0}); });
  // The call normalises in place, with source and target both at row 1, so the input has to be
  // recorded at the call. Afterwards that memory holds the answer.
  s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA1, 16)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMatrix, kDirection});
  CallGuest(ctx, game::kOrient);
  ASSERT_EQ(s.Calls(game::kNorm).size(), 1u);
  const RecordedCall& n = s.Calls(game::kNorm)[0];
  EXPECT_EQ(A(n, 0), kMatrix + 16);
  EXPECT_EQ(A(n, 1), kMatrix + 16);
  Rows handed(4);
  std::memcpy(handed.data(), n.windows[0].data(), 16);
  EXPECT_EQ(handed, (Rows{0, 0.75f, -1, 0}));
  EXPECT_EQ(GetRows(kMatrix), (Rows{2.25f, 0, 0, 0, 0, 1, -0.5f, 0, 0, 0.5f, 2, 0, 5, 6, 7, 1}));
}

// A marker index of 0 or more gives v0 = 1, and the parent is that part's matrix at kParts + 256 *
// index + 64. The fallback also fills the mount but still answers 0, so a caller can tell the two
// apart. With neither, the mount stays untouched.
TEST(MountPlacement, AtAMarkerOrTheFallback) {
  struct Case {
    const char* name;
    bool model;
    u32 fallback;
    i32 found;  // the marker search's answer
    u32 v0;
    u32 parent;  // 0: left as it was
    // These separate cases whose parent is the same address: marker on part 0 and the fallback
    // both give kParts + 64, but one gets an oriented frame and the other a copy of the base
    // matrix.
    bool base_frame, oriented;
  } cases[] = {
      {"no model, no fallback", false, 0, 0, 0, 0, false, false},
      {"no model, fallback", false, 1, 0, 0, game::kBaseMatrix, true, false},
      {"marker on part 3", true, 0, 3, 1, kParts + 3 * 256 + 64, false, true},
      {"marker on part 0", true, 1, 0, 1, kParts + 64, false, true},
      {"marker missing, fallback", true, 1, -1, 0, kParts + 64, true, false},
      {"marker missing, no fallback", true, 0, -1, 0, 0, false, false},
  };
  UseGameFunctions();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    PutRows(game::kBaseMatrix, kBaseRows);
    Poison(kMount, 80);
    // The model is watched along with the mount, so a write into the model would also fail the
    // case.
    MemorySnapshot snap({{kMount, 80}, {kModel, 384}});
    StandIns s;
    // Plays the marker search: position through the first pointer, direction through the second,
    // and the part index sign-extended to 64 bits, so that -1 reads as negative in the full
    // register.
    s.Add(game::kFindMarker, [&](Context& c) {
      PutRows(static_cast<u32>(c.gpr[lifted::kA0]), {1, 2, 3, 1});
      PutRows(static_cast<u32>(c.gpr[lifted::kA1]), {0, -0.5f, 4, 0});
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(k.found));
    });
    // Writes just the 12 floats of the axis rows. The fourth row must then come from the marker's
    // position, which the check for 1, 2, 3, 1 after the nines relies on.
    s.Add(game::kOrient, [](Context& c) { PutRows(static_cast<u32>(c.gpr[lifted::kA0]), Rows(12, 9.0f)); });
    // The vector handed to the orientation is recorded at the call, as the test knows no fixed
    // address at which to look for it later.
    s.Capture(game::kOrient, {StandIns::AtRegister(lifted::kA1, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMount, k.model ? kModel : 0, k.fallback});
    // The marker number travels as a float in f12 and has to reach the search unchanged, with f13
    // and f14 at zero.
    ctx.fpr[12] = Bits(61.0f);
    EXPECT_EQ(CallGuest(ctx, game::kFindMount).v0, k.v0);
    ASSERT_EQ(s.Calls(game::kFindMarker).size(), k.model ? 1u : 0u);
    if (k.model) {
      const RecordedCall& f = s.Calls(game::kFindMarker)[0];
      EXPECT_EQ(A(f, 2), kModel);
      EXPECT_EQ(F12(f), 61.0f);
      EXPECT_EQ(F13(f), 0.0f);
      EXPECT_EQ(F14(f), 0.0f);
    }
    // No parent means no placement: all 80 filled bytes must survive, and there is no frame to
    // look at.
    if (k.parent == 0) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    EXPECT_EQ(Get32(kMount + 64), k.parent);
    if (k.base_frame) {
      EXPECT_EQ(GetRows(kMount), kBaseRows);
    }
    if (k.oriented) {
      const RecordedCall& o = s.Calls(game::kOrient)[0];
      EXPECT_EQ(A(o, 0), kMount);
      Rows b(4);
      std::memcpy(b.data(), o.windows[0].data(), 16);
      EXPECT_EQ(b, (Rows{0, 0.5f, -4, 0})) << "the marker's vector reversed";
      EXPECT_EQ(GetRows(kMount), (Rows{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3, 1}));
    }
    // A placement covers 64 bytes of matrix and the 4-byte parent address; the last 12 bytes of
    // the record keep their fill.
    EXPECT_EQ(snap.ChangesOutside({{kMount, 68}}), "");
  }
}

// The machine's mounts: which mount at which marker on which model, in order.
TEST(MachineMounts, TheTableOfMountsCountsAndBaseRows) {
  GuestTable table;
  AddGameRow(table, kMounts);
  table.Register();
  // Two fixture addresses reached through pointers in the machine: the second model through +3168
  // and the layout record through +1904.
  constexpr u32 kSecond = 0x01C88000, kLayout = 0x01D31000;
  struct Case {
    const char* name;
    u8 layout;
    u32 word1912;
    std::vector<float> missing;
    // Markers 74 to 76 all found go with 3 in the first byte, all missing with 0. Markers 100 and
    // 101 both found go with 2 in the third, 101 missing with 1. The middle byte is 2 in the row
    // with word1912 = 7 and 0 in the row with 0.
    u8 c3489, c3490, c3491;
  } cases[] = {
      {"layout 2, all found", 2, 7, {}, 3, 2, 2},
      {"other layout, markers 74-76 and 101 missing", 1, 0, {74, 75, 76, 101}, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LayMachine();
    PutRows(game::kBaseMatrix, kBaseRows);
    // This 33 returns in the expected table as the marker of mount 5.
    Put8(game::kMachine0 + 2867, 33);
    Put32(game::kMachine0 + 1904, kLayout);
    Put8(kLayout + 136, k.layout);
    Put32(game::kMachine0 + 1912, k.word1912);
    Put32(game::kMachine0 + 3168, kSecond);
    // Leftover values in the count bytes make sure the routine sets them afresh: adding to 0xEE
    // could not end at the small counts expected.
    Put8(game::kMachine0 + 3489, 0xEE);
    Put8(game::kMachine0 + 3491, 0xEE);
    // 1920 bytes are the 24 mounts of 80 bytes each.
    Poison(game::kMachine0 + 3504, 1920, 0x44);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    StandIns s;
    // Answers by marker number alone. Comparing floats with == is sound here because the markers
    // are small whole numbers, which a float holds exactly.
    s.Add(game::kFindMount, [&](Context& c) {
      const float marker = Float(c.fpr[12]);
      bool miss = false;
      for (float f : k.missing) miss = miss || f == marker;
      c.gpr[lifted::kV0] = miss ? 0 : 1;
    });
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, kMounts);
    struct Placed {
      u32 mount;
      float marker;
    };
    // Listed in call order, not by mount number: 20 and 21 come before 18 and 19, and mount 17 is
    // not placed at all. Layout 2 adds mount 23, making 23 calls instead of 22.
    std::vector<Placed> expect{{0, 0},   {1, 2},   {2, 4},   {3, 6},   {4, 8},    {5, 33},   {6, 61},  {7, 63},
                               {8, 64},  {9, 65},  {10, 66}, {11, 69}, {12, 72},  {13, 73},  {14, 74}, {15, 75},
                               {16, 76}, {20, 100}, {21, 101}, {18, 78}, {19, 79}, {22, 12}};
    if (k.layout == 2) expect.push_back({23, 13});
    const auto& calls = s.Calls(game::kFindMount);
    ASSERT_EQ(calls.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(A(calls[i], 0), game::kMachine0 + 3504 + 80 * expect[i].mount);
      EXPECT_EQ(F12(calls[i]), expect[i].marker);
      EXPECT_EQ(A(calls[i], 2), 1u);
      // Mount 22 changes its source with the layout: the machine's own model under layout 2,
      // otherwise the second model.
      const bool second = expect[i].mount == 22 && k.layout != 2;
      EXPECT_EQ(A(calls[i], 1), second ? kSecond : kModel);
      // Each placement a call of its own in the order written; the second model's mount 22 is
      // the last written, after layout 2's two.
      EXPECT_EQ(calls[i].Ra(), kMounts + 16 + 8 * (second ? 23 : static_cast<u32>(i)));
    }
    EXPECT_EQ(Get8(game::kMachine0 + 3489), k.c3489);
    EXPECT_EQ(Get8(game::kMachine0 + 3490), k.c3490);
    EXPECT_EQ(Get8(game::kMachine0 + 3491), k.c3491);
    // the stand-in places nothing: only the base rows of mounts 0, 1, 4, 5, 22 and 23 are written
    const auto at = [](u32 mount) { return game::kMachine0 + 3504 + 80 * mount; };
    for (u32 mount : {0u, 1u, 4u, 5u, 22u, 23u}) {
      EXPECT_EQ(GetRows(at(mount), 12), Rows(kBaseRows.begin(), kBaseRows.begin() + 12)) << mount;
    }
    // Only the first 48 bytes, the three axis rows, may change in these six mounts. Their
    // translation row and parent belong to the placement call, which writes nothing here.
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 3489, 3},
                                   {at(0), 48},
                                   {at(1), 48},
                                   {at(4), 48},
                                   {at(5), 48},
                                   {at(22), 48},
                                   {at(23), 48}}),
              "");
  }
}

TEST(ModelMatrices, RotatedTranslatedCopiedAndPassedDown) {
  GuestTable table;
  AddGameRow(table, game::kMatrices);
  table.Register();
  // One part is the edge: part 0 receives its matrix by copy, so the walk over the rest starts
  // with two parts.
  for (u16 parts : {1, 2, 30}) {
    SCOPED_TRACE(parts);
    LayMachine();
    Put16(kModel + 4, parts);
    StandIns s;
    for (u32 a : {game::kRotate, game::kTranslate, game::kMatrixCopy, game::kWalk}) s.Add(a);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kModel});
    CallGuest(ctx, game::kMatrices);
    std::vector<u32> order{game::kRotate, game::kTranslate, game::kMatrixCopy};
    if (parts >= 2) order.push_back(game::kWalk);
    ASSERT_EQ(s.Order(), order);
    const RecordedCall& r = s.Calls(game::kRotate)[0];
    // The matrix at kModel + 64 is built in two steps, first the base turned by the angles at +32,
    // then moved in place by the vector at +16. The copy and the walk both read it, so they have
    // to come after.
    EXPECT_EQ(A(r, 0), kModel + 64);
    EXPECT_EQ(A(r, 1), game::kBaseMatrix);
    EXPECT_EQ(A(r, 2), kModel + 32);
    const RecordedCall& t = s.Calls(game::kTranslate)[0];
    EXPECT_EQ(A(t, 0), kModel + 64);
    EXPECT_EQ(A(t, 1), kModel + 64);
    EXPECT_EQ(A(t, 2), kModel + 16);
    EXPECT_EQ(A(s.Calls(game::kMatrixCopy)[0], 0), kParts + 64);
    EXPECT_EQ(A(s.Calls(game::kMatrixCopy)[0], 1), kModel + 64);
    if (parts >= 2) {
      // The walk begins at part 1, 256 bytes on, and takes the model matrix as its parent.
      EXPECT_EQ(A(s.Calls(game::kWalk)[0], 0), kParts + 256);
      EXPECT_EQ(A(s.Calls(game::kWalk)[0], 1), kModel + 64);
    }
  }
}

TEST(TwoAngleRotation, AboutXThenYThenTheMatrix) {
  GuestTable table;
  AddGameRow(table, game::kTwoAngles);
  table.Register();
  StandIns s;
  for (u32 a : {game::kRotateX, game::kRotateY, game::kProduct}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMatrix, kMatrix + 64});
  // The angles differ in size and sign, so swapping f12 and f13 would fail the checks below.
  ctx.fpr[12] = Bits(0.25f);
  ctx.fpr[13] = Bits(-1.5f);
  CallGuest(ctx, game::kTwoAngles);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRotateX, game::kRotateY, game::kProduct}));
  const RecordedCall& x = s.Calls(game::kRotateX)[0];
  const u32 t = A(x, 0);
  EXPECT_EQ(A(x, 1), game::kBaseMatrix);
  EXPECT_EQ(F12(x), 0.25f);
  // The routine may put its temporary matrix anywhere in its own stack frame. The test therefore
  // checks bounds: not below the stack pointer at the call, and all 64 bytes ending at or under
  // the test's starting stack pointer.
  EXPECT_GE(t, x.Sp());
  EXPECT_LE(t + 64, kTestSp);
  const RecordedCall& y = s.Calls(game::kRotateY)[0];
  EXPECT_EQ(A(y, 0), t);
  EXPECT_EQ(A(y, 1), t);
  EXPECT_EQ(F12(y), -1.5f);
  const RecordedCall& p = s.Calls(game::kProduct)[0];
  // Matrix products depend on order, so the caller's matrix must be the first factor and the
  // temporary rotation the second.
  EXPECT_EQ(A(p, 0), kMatrix);
  EXPECT_EQ(A(p, 1), kMatrix + 64);
  EXPECT_EQ(A(p, 2), t);
}

}  // namespace
