// Tests of the matrix transpose, the turn about a matrix's own X axis and the object matrix
// builder (generated/guest/lifted_004/0015b3d8.cpp): the transposed words in place with the loop
// heads, the calls with their frames and return addresses, the registers the builder holds while
// its callees run, and its wrapped angles (the geometry model's fold) and scaled diagonal.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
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

constexpr u32 kTurnX = 0x0015C6C8;
constexpr u32 kM = 0x00640000, kPos = 0x00640100, kAngles = 0x00640110, kScale = 0x00640120;

std::string Hex(u32 v) {
  char t[12];
  std::snprintf(t, sizeof t, "%x", v);
  return t;
}

// Stands in for the matrix copy: 16 raw words from a1 to a0, with no float conversion that could
// change a bit pattern.
void CopyMatrix(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < 64; i += 4) Put32(to + i, Get32(from + i));
}

TEST(Transpose, InPlaceWithTheFourthRowAndColumnAndItsLoopHeads) {
  GuestTable table;
  AddGameRow(table, game::kTranspose);
  AddGameRow(table, game::kMatrixCopy);  // the SDK's own copy
  table.Register();
  for (u32 i = 0; i < 16; ++i) Put32(kM + 4 * i, 0x7FC00000u + i);  // NaN patterns move as they are
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kM, kM});
  CallGuest(ctx, game::kTranspose);
  // Word 4k + j of the source ends at row j, column k: row 1, column 2 must hold pattern 9.
  for (u32 j = 0; j < 4; ++j) {
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Get32(kM + 16 * j + 4 * k), 0x7FC00000u + 4 * k + j) << j << "," << k;
  }
  std::vector<u32> want;
  // The outer head is passed once per row and the inner one four times within it, 20 entries in
  // total; the copy at the end adds none.
  for (u32 j = 0; j < 4; ++j) {
    want.push_back(0x15C670);
    for (u32 k = 0; k < 4; ++k) want.push_back(0x15C688);
  }
  EXPECT_EQ(heads.Heads(), want);
}

TEST(Transpose, CopiesFromItsStackMatrix) {
  GuestTable table;
  AddGameRow(table, game::kTranspose);
  table.Register();
  StandIns s;
  s.Add(game::kMatrixCopy);
  // The 64 bytes at a1 are saved when the call is made; they lie in the routine's own frame and
  // need not survive its return.
  s.Capture(game::kMatrixCopy, {StandIns::AtRegister(lifted::kA1, 64)});
  for (u32 i = 0; i < 16; ++i) Put32(kM + 4 * i, i);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM + 0x100, kM});
  CallGuest(ctx, game::kTranspose);
  const auto& call = s.Calls(game::kMatrixCopy)[0];
  EXPECT_EQ(call.Arg(0), Arg32(kM + 0x100));
  EXPECT_EQ(call.Arg(1), Arg32(kTestSp - 80));
  EXPECT_EQ(call.Ra(), 0x15C6BCu);
  std::vector<u32> seen(16);
  std::memcpy(seen.data(), call.windows[0].data(), 64);
  EXPECT_EQ(seen, (std::vector<u32>{0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));
}

TEST(TurnAboutX, RotatesTheBaseOnItsStackAndMultipliesTheMatrixByIt) {
  GuestTable table;
  AddGameRow(table, kTurnX);
  table.Register();
  StandIns s;
  s.Add(game::kRotateX);
  s.Add(game::kProduct);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kM});
  SetFloatArg(ctx, 0, 0.75f);
  CallGuest(ctx, kTurnX);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRotateX, game::kProduct}));
  const auto& rot = s.Calls(game::kRotateX)[0];
  EXPECT_EQ(rot.Arg(0), Arg32(kTestSp - 80));
  EXPECT_EQ(rot.Arg(1), Arg32(0x002AC180));
  EXPECT_EQ(rot.fpr[0], Bits(0.75f));
  EXPECT_EQ(rot.Ra(), 0x15C6F0u);
  const auto& product = s.Calls(game::kProduct)[0];
  EXPECT_EQ(product.Arg(0), Arg32(kM));
  EXPECT_EQ(product.Arg(1), Arg32(kM));
  // The same stack address the rotation got as its first argument: that shared matrix is how the
  // turn reaches the product.
  EXPECT_EQ(product.Arg(2), Arg32(kTestSp - 80));
  EXPECT_EQ(product.Ra(), 0x15C700u);
}

std::vector<u32> Folds(const std::vector<u32>& t, u32 b, u32 p) {
  std::string input;
  // The line holds letters, digits and spaces but no quote or percent sign, so it can stand
  // between single quotes as printf's format.
  for (u32 v : t) input += "fold " + Hex(v) + " " + Hex(b) + " " + Hex(p) + "\n";
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  int status = 0;
  const std::string text = CommandOutput("printf '" + input + "' | python3 " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::vector<u32> out;
  std::string w;
  while (in >> w) out.push_back(static_cast<u32>(std::stoul(w, nullptr, 16)));
  // Keeps the caller's indexing in range if the script printed too few words; the missing ones
  // read as 0.
  out.resize(t.size());
  return out;
}

TEST(ObjectMatrix, CopiesScalesTurnsByTheWrappedAnglesAndJumpsIntoTheTranslate) {
  GuestTable table;
  AddGameRow(table, game::kLocalMatrix);
  table.Register();
  // The same two bit patterns go to guest memory and to the model, so both sides fold with the
  // same constants. Of the angles below, 7 is above pi, -4 is below -pi and 0.5 is in between.
  const u32 b = Bits(3.14159274f), p = Bits(6.28318548f);
  Put32(0x0043DEB0, b);
  Put32(0x0043DEB4, p);
  std::vector<u32> base(16);
  // Distinct values make a misplaced product visible: words 0, 5 and 10 are 1, 6 and 11, and the
  // scales 2, 0 and 2 turn them into 2, 0 and 22.
  for (u32 i = 0; i < 16; ++i) base[i] = Bits(static_cast<float>(i + 1));
  for (u32 i = 0; i < 16; ++i) Put32(game::kBaseMatrix + 4 * i, base[i]);
  const std::vector<u32> angles = {Bits(7.0f), Bits(-4.0f), Bits(0.5f)};
  for (u32 i = 0; i < 3; ++i) Put32(kAngles + 4 * i, angles[i]);
  for (u32 i = 0; i < 3; ++i) Put32(kScale + 4 * i, Bits(i == 1 ? 0.0f : 2.0f));
  StandIns s;
  s.Add(game::kMatrixCopy, CopyMatrix);
  for (u32 r : {game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}) s.Add(r);
  // Taken at the first rotation, when the scaling is done and no turn has been applied.
  s.Capture(game::kRotZ, {StandIns::At(kM, 64)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, kPos, kAngles, kScale});
  CallGuest(ctx, game::kLocalMatrix);
  ASSERT_EQ(s.Order(),
            (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), Arg32(0x002AC180));
  EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Ra(), 0x15C754u);
  std::vector<u32> scaled = base;
  scaled[0] = Bits(2.0f);
  scaled[5] = 0;
  scaled[10] = Bits(22.0f);
  std::vector<u32> seen(16);
  std::memcpy(seen.data(), s.Calls(game::kRotZ)[0].windows[0].data(), 64);
  EXPECT_EQ(seen, scaled) << "only the diagonal scaled";
  // The calls run Z, X, Y while the angles are stored X, Y, Z, hence the order 2, 0, 1.
  const std::vector<u32> want = Folds({angles[2], angles[0], angles[1]}, b, p);
  const u32 rotations[] = {game::kRotZ, game::kRotateX, game::kRotateY};
  const u32 returns[] = {0x15C7C8, 0x15C804, 0x15C840};
  for (int i = 0; i < 3; ++i) {
    const auto& call = s.Calls(rotations[i])[0];
    EXPECT_EQ(call.fpr[0], want[i]) << "rotation " << i;
    EXPECT_EQ(call.Arg(0), Arg32(kM));
    EXPECT_EQ(call.Arg(1), Arg32(kM));
    EXPECT_EQ(call.Ra(), returns[i]);
    EXPECT_EQ(call.gpr[lifted::kS0], Arg32(kM));
    EXPECT_EQ(call.gpr[lifted::kS1], Arg32(kScale));
    EXPECT_EQ(call.gpr[lifted::kS2], Arg32(kAngles));
    EXPECT_EQ(call.gpr[lifted::kS3], Arg32(kPos));
  }
  const auto& tail = s.Calls(game::kTranslate)[0];
  EXPECT_EQ(tail.Arg(0), Arg32(kM));
  EXPECT_EQ(tail.Arg(1), Arg32(kM));
  EXPECT_EQ(tail.Arg(2), Arg32(kPos));
  // Return address and stack pointer are those of the test's own call: the builder has dropped its
  // frame and jumps, so the translate returns straight to the caller.
  EXPECT_EQ(tail.Ra(), kReturnSentinel);
  EXPECT_EQ(tail.Sp(), kTestSp);
  EXPECT_EQ(tail.gpr[lifted::kS0], Canary(lifted::kS0)) << "s0-s3 given back before the jump";
  EXPECT_EQ(tail.gpr[lifted::kS3], Canary(lifted::kS3));
}

}  // namespace
