// Tests of the body model matrices and the motion-step handler (generated/guest/lifted_004/
// 0015b3d8.cpp): the base-matrix builder's calls, angles (wrapped as the independent model
// 001237d8_geometry_model.py's fold computes) and scaled diagonal, both forms; the handlers' call
// chains with and without a carrier or mount point, the area byte and flag they copy; and one
// chain with the game's own copy, product and translate routines that yields the worked matrix.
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

// Unlike the other routines under test, this one is called by its plain guest address, which the
// RiderHandler test uses both for its table row and for the call.
constexpr u32 kRider = 0x0015CC78;
// Where the base-matrix builder composes its matrix. No argument carries this address, so the
// tests expect the builder to supply it itself, as destination of the copy and as source and
// destination of each rotation.
constexpr u32 kWork = 0x70000000;
// Each record sits 0x1000 bytes from the next, so the 384-byte snapshots and 64-byte matrices
// cannot overlap. The offsets used in kBody are +2 flags, +4 part count, +12 unit pointer, +16
// position, +32 angles, +48 scale, +64 matrix, +160 parts pointer, +170 form flags and +188 area
// pointer.
constexpr u32 kBody = 0x00600000, kUnit = 0x00601000, kParts = 0x00602000, kCarrier = 0x00603000;
// Separate from kBody's own +16, +32 and +48, so the normal-form test shows that the builder reads
// what a1 to a3 point at.
constexpr u32 kAngles = 0x00604000, kPos = 0x00604010, kScale = 0x00604020;

// Bare hex digits without a 0x prefix, the form in which Folds hands its values to the script.
// Eight digits and the terminator fit in the 12 bytes.
std::string Hex(u32 v) {
  char t[12];
  std::snprintf(t, sizeof t, "%x", v);
  return t;
}

// The wrap ((t + b) - float(trunc((t + b) / p)) * p) - b of the geometry model.
std::vector<u32> Folds(const std::vector<u32>& t, u32 b, u32 p) {
  // One "fold t b p" line for each value, so a single run of the script answers the whole vector
  // and the results come back in input order.
  std::string input;
  for (u32 v : t) input += "fold " + Hex(v) + " " + Hex(b) + " " + Hex(p) + "\n";
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  int status = 0;
  // The input holds only the word fold, hex digits, spaces and newlines, so it needs no escaping
  // inside the quotes or as a printf format. With stderr merged in, a script error appears in the
  // failure message.
  const std::string text = CommandOutput("printf '" + input + "' | python3 " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::vector<u32> out;
  std::string w;
  while (in >> w) out.push_back(static_cast<u32>(std::stoul(w, nullptr, 16)));
  // The count check does not stop the test, so the resize below it keeps the callers' indexing in
  // range, filling missing results with 0.
  EXPECT_EQ(out.size(), t.size()) << text;
  out.resize(t.size());
  return out;
}

// Four rows of four words, as raw float bits. Words 12 to 14 are the translation, which the
// carrier test overwrites.
const std::vector<u32> kIdentity = {Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1)};

void PutWordsAt(u32 at, const std::vector<u32>& w) {
  for (size_t i = 0; i < w.size(); ++i) Put32(at + 4 * static_cast<u32>(i), w[i]);
}

// The SDK copy as the routine does it: 64 bytes from a1 to a0.
void CopyMatrix(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
  for (u32 i = 0; i < 64; i += 4) Put32(to + i, Get32(from + i));
}

TEST(BaseMatrix, NormalFormScalesTheDiagonalAndRotatesByTheWrappedAngles) {
  GuestTable table;
  AddGameRow(table, game::kBuildBase);
  table.Register();
  // The half turn and whole turn the wrap uses. By the formula above Folds, 7.0 gives 10.1416 -
  // 6.2832 - 3.1416 = about 0.7168. The truncation goes toward zero, so -4.0 gives t + b =
  // -0.8584, a quotient of 0 and an unchanged -4.0: angles below -B are not always lifted into
  // range.
  const u32 b = Bits(3.14159274f), p = Bits(6.28318548f);
  Put32(0x0043DEC0, b);
  Put32(0x0043DEC4, p);
  Put32(0x0043DEB8, Bits(99.0f));  // the camera-facing pair stays unread
  Put32(0x0043DEBC, Bits(1.0f));
  // Only words 0, 5 and 10 are real floats. The others hold their own index as a raw integer, so a
  // word that is moved or changed by mistake shows up in the comparison.
  std::vector<u32> base = {Bits(1.5f), 1, 2, 3, 4, Bits(-2), 6, 7, 8, 9, Bits(0.25f), 11, 12, 13, 14, 15};
  PutWordsAt(game::kObjectBaseMatrix, base);
  // x, y, z angles: a whole turn too many, below -B, and inside; then the worked edges.
  struct Case {
    std::vector<u32> angles;  // x, y, z
  } cases[] = {
      {{Bits(7.0f), Bits(-4.0f), Bits(1.0f)}},
      {{Bits(-3.14159274f), Bits(3.14159274f), 0}},  // t + B = 0 and t + B = P: both -B
      {{Bits(-100.5f), Bits(1e9f), Bits(0.001f)}},
  };
  // These results are known by hand, so they test the script before its answers serve as expected
  // values below. Flipping the sign bit of b gives -B.
  const std::vector<u32> worked = Folds({Bits(-3.14159274f), Bits(3.14159274f), 0}, b, p);
  EXPECT_EQ(worked, (std::vector<u32>{b ^ 0x80000000u, b ^ 0x80000000u, 0})) << "the worked wraps";
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.angles[0]) + " " + Hex(k.angles[1]) + " " + Hex(k.angles[2]));
    // Created anew for each case, so index 0 in the call lists below is a call of this case and
    // not of an earlier one.
    StandIns s;
    // Without a real copy the work matrix would not hold the base, and the scaled diagonal could
    // not be checked.
    s.Add(game::kMatrixCopy, CopyMatrix);
    for (u32 r : {game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}) s.Add(r);
    // Saves the 64 bytes of the work matrix as they are on entry to the first rotation, after the
    // scaling and before anything else could change them.
    s.Capture(game::kRotZ, {StandIns::At(kWork, 64)});
    // 0xFFFB is all 16 bits but 0x0004, the bit that selects the form tested next.
    Put16(kBody + 170, 0xFFFB);  // every flag but camera-facing
    PutWordsAt(kAngles, {k.angles[0], k.angles[1], k.angles[2], Bits(5)});
    // The fourth scale word is 0 while word 15 of the base must stay 15, so a builder that scaled
    // the fourth diagonal entry too would fail.
    PutWordsAt(kScale, {Bits(2), Bits(0.5f), Bits(-3), 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody, kPos, kAngles, kScale});
    CallGuest(ctx, game::kBuildBase);
    // An ASSERT and not an EXPECT, because the indexing below needs these calls to exist.
    ASSERT_EQ(s.Order(),
              (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
    const auto& copy = s.Calls(game::kMatrixCopy)[0];
    EXPECT_EQ(copy.Arg(0), Arg32(kWork));
    EXPECT_EQ(copy.Arg(1), Arg32(game::kObjectBaseMatrix));
    // The return address names the call site, so this also pins which of the builder's two copy
    // calls was taken; the camera-facing form copies from another site.
    EXPECT_EQ(copy.Ra(), 0x15C9A0u);
    // Reordered to z, x, y to match the order of the rotation calls, although the angles lie in
    // memory as x, y, z.
    const std::vector<u32> want = Folds({k.angles[2], k.angles[0], k.angles[1]}, b, p);
    const u32 rotations[] = {game::kRotZ, game::kRotateX, game::kRotateY};
    const u32 returns[] = {0x15CA28, 0x15CA64, 0x15CAA0};
    for (int i = 0; i < 3; ++i) {
      const auto& call = s.Calls(rotations[i])[0];
      // fpr[0] holds the raw bits of the first float argument, so the wrapped angle must match the
      // model to the last bit, with no tolerance.
      EXPECT_EQ(call.fpr[0], want[i]) << "f12 of rotation " << i;
      EXPECT_EQ(call.Arg(0), Arg32(kWork));
      EXPECT_EQ(call.Arg(1), Arg32(kWork));
      EXPECT_EQ(call.Ra(), returns[i]);
    }
    // The work matrix at the first rotation: the base with its diagonal scaled, nothing else.
    std::vector<u32> scaled = base;
    // 1.5 * 2 = 3, -2 * 0.5 = -1 and 0.25 * -3 = -0.75.
    scaled[0] = Bits(3.0f);
    scaled[5] = Bits(-1.0f);
    scaled[10] = Bits(-0.75f);
    std::vector<u32> seen(16);
    std::memcpy(seen.data(), s.Calls(game::kRotZ)[0].windows[0].data(), 64);
    EXPECT_EQ(seen, scaled);
    // The translate reads the finished work matrix, adds the position given in a1 and is the step
    // that writes the result to the body, at +64.
    const auto& tail = s.Calls(game::kTranslate)[0];
    EXPECT_EQ(tail.Arg(0), Arg32(kBody + 64));
    EXPECT_EQ(tail.Arg(1), Arg32(kWork));
    EXPECT_EQ(tail.Arg(2), Arg32(kPos));
    EXPECT_EQ(tail.Ra(), kReturnSentinel) << "a jump: the translate returns to the caller";
    EXPECT_EQ(tail.Sp(), kTestSp) << "the frame is closed before the jump";
  }
}

// With bit 0x0004 set, the builder makes one rotation, by the body's own angle at +40, then a
// product with the inverse view matrix in place of the x and y rotations. The scale still comes
// from a3.
TEST(BaseMatrix, CameraFacingFormRollsByItsOwnAngleAndTurnsWithTheView) {
  GuestTable table;
  AddGameRow(table, game::kBuildBase);
  table.Register();
  // Here b is not half of p, so swapping the two constants would show. The roll 2.75 gives 3.25 -
  // 1 * 2 - 0.5 = 0.75, and -1.25 gives -0.75 - 0 - 0.5 = -1.25, unchanged because the quotient
  // truncates to 0.
  const u32 b = Bits(0.5f), p = Bits(2.0f);
  Put32(0x0043DEB8, b);
  Put32(0x0043DEBC, p);
  PutWordsAt(game::kObjectBaseMatrix, kIdentity);
  const u32 rolls[] = {Bits(2.75f), Bits(-1.25f)};
  const std::vector<u32> want = Folds({rolls[0], rolls[1]}, b, p);
  for (int i = 0; i < 2; ++i) {
    StandIns s;
    s.Add(game::kMatrixCopy, CopyMatrix);
    for (u32 r : {game::kRotZ, game::kProduct, game::kTranslate}) s.Add(r);
    // Only the bit that selects this form is set, so no other flag is needed for it.
    Put16(kBody + 170, 0x0004);
    Put32(kBody + 32, Bits(1.0f));  // x and y angles are not read
    Put32(kBody + 36, Bits(2.0f));
    Put32(kBody + 40, rolls[i]);
    PutWordsAt(kScale, {Bits(4), Bits(1), Bits(1), 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody, 0x00700000, 0x00700010, kScale});  // a1 and a2 unused
    CallGuest(ctx, game::kBuildBase);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kProduct, game::kTranslate}));
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Ra(), 0x15C8BCu);
    EXPECT_EQ(s.Calls(game::kRotZ)[0].fpr[0], want[i]);
    EXPECT_EQ(s.Calls(game::kRotZ)[0].Ra(), 0x15C948u);
    const auto& product = s.Calls(game::kProduct)[0];
    EXPECT_EQ(product.Arg(0), Arg32(kWork));
    EXPECT_EQ(product.Arg(1), Arg32(game::kInverseView));
    EXPECT_EQ(product.Arg(2), Arg32(kWork));
    EXPECT_EQ(product.Ra(), 0x15C95Cu);
    EXPECT_EQ(Get32(kWork), Bits(4.0f)) << "the diagonal scaled";
    const auto& tail = s.Calls(game::kTranslate)[0];
    // The position comes from the body's own +16, not from the pointer in a1 as in the normal
    // form.
    EXPECT_EQ(tail.Arg(2), Arg32(kBody + 16));
    EXPECT_EQ(tail.Ra(), kReturnSentinel);
  }
}

TEST(BodyHandler, CallChainsWithAndWithoutACarrierAndByPartCount) {
  GuestTable table;
  AddGameRow(table, game::kMatrixUpdate);
  table.Register();
  struct Case {
    const char* name;
    u32 unit, carrier, parts;
    std::vector<u32> order;
    u64 v0;
  } cases[] = {
      // clang-format off
      {"no unit", 0, 0, 5, {}, 0x1234},
      {"own placement, one part", kUnit, 0, 1, {game::kBuildBase, game::kMatrixCopy}, 1},
      {"own placement, no part", kUnit, 0, 0, {game::kBuildBase, game::kMatrixCopy}, 1},
      {"own placement, parts", kUnit, 0, 2, {game::kBuildBase, game::kMatrixCopy, game::kWalk}, 77},
      {"carrier", kUnit, kCarrier, 3,
       {game::kBuildBase, game::kProduct, game::kCopyQuadword, game::kMatrixCopy, game::kWalk}, 77},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    for (u32 r : {game::kBuildBase, game::kProduct, game::kCopyQuadword, game::kMatrixCopy}) s.Add(r);
    // 77 differs from the handler's own 1, so v0 shows which of the two results came back.
    s.Add(game::kWalk, StandIns::Returns(77));
    // A zero unit pointer ends the handler before any call, whatever the part count says.
    Put32(kBody + 12, k.unit);
    Put16(kBody + 4, k.parts);
    Put32(kBody + 160, kParts);
    Put32(kUnit + 232, k.carrier);
    MemorySnapshot snapshot({{kBody, 384}, {kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody});
    // A recognisable value that must survive the case with no unit.
    ctx.gpr[lifted::kV0] = 0x1234;
    CallGuest(ctx, game::kMatrixUpdate);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    EXPECT_EQ(snapshot.Describe(), "") << "the callees do the writing";
    // With no unit there are no recorded calls to index.
    if (k.order.empty()) continue;
    const auto& build = s.Calls(game::kBuildBase)[0];
    EXPECT_EQ(build.Arg(0), Arg32(kBody));
    // On a carrier the input is the unit's position relative to the carrier, at unit +128, because
    // body +16 receives the resulting world position. Without a carrier body +16 is itself the
    // input.
    EXPECT_EQ(build.Arg(1), Arg32(k.carrier ? kUnit + 128 : kBody + 16));
    EXPECT_EQ(build.Arg(2), Arg32(kBody + 32));
    EXPECT_EQ(build.Arg(3), Arg32(kBody + 48));
    EXPECT_EQ(build.Ra(), k.carrier ? 0x15CBE8u : 0x15CC2Cu);
    const auto& copy = s.Calls(game::kMatrixCopy)[0];
    // The copy into part 0's matrix is made even with a part count of 0, so the parts pointer must
    // be valid in that case as well.
    EXPECT_EQ(copy.Arg(0), Arg32(kParts + 64));
    EXPECT_EQ(copy.Arg(1), Arg32(kBody + 64));
    EXPECT_EQ(copy.Ra(), 0x15CC40u);
    if (k.carrier) {
      const auto& product = s.Calls(game::kProduct)[0];
      // The product is made in place: the carrier's matrix is the first factor and the body's own
      // matrix is both the second factor and the destination.
      EXPECT_EQ(product.Arg(0), Arg32(kBody + 64));
      EXPECT_EQ(product.Arg(1), Arg32(kCarrier + 64));
      EXPECT_EQ(product.Arg(2), Arg32(kBody + 64));
      EXPECT_EQ(product.Ra(), 0x15CC04u);
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), Arg32(kBody + 16));
      // +112 is 64 + 48, the translation row of the matrix at +64, so the position follows the
      // product and must be copied after it.
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), Arg32(kBody + 112));
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Ra(), 0x15CC10u);
    }
    // Part 0 is already served by the copy, so the walk is called only from two parts up, starting
    // at kParts + 256.
    if (k.parts >= 2) {
      EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), Arg32(kParts + 256));
      EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), Arg32(kBody + 64));
      EXPECT_EQ(s.Calls(game::kWalk)[0].Ra(), 0x15CC60u);
    }
  }
}

// The builder, copy, product and translate run as the game's own code, so this checks the numbers
// where the test above checks the calls. The scale (2, 0.5, 3) lands on the diagonal. The
// carrier's rows are the identity, so the translations simply add: 1 + 10 = 11, 2 - 20 = -18 and 3
// + 0.5 = 3.5.
TEST(BodyHandler, OnACarrierWithTheGameMatrixRoutinesGivesTheWorkedMatrix) {
  UseGameFunctions();
  StandIns s;
  // Stood in for only so that the end of the test can show it was not called with a single part.
  s.Add(game::kWalk);
  // The SDK rotations need their sine coefficients from the game's data; by the angle 0 that
  // every one receives here they leave the matrix as it is.
  for (u32 r : {game::kRotZ, game::kRotateX, game::kRotateY}) s.Add(r, CopyMatrix);
  Put32(0x0043DEC0, Bits(3.14159274f));
  Put32(0x0043DEC4, Bits(6.28318548f));
  PutWordsAt(game::kObjectBaseMatrix, kIdentity);
  Put32(kBody + 12, kUnit);
  Put16(kBody + 4, 1);
  // Bit 0x0004 is clear, so the builder takes the normal form and its three rotations.
  Put16(kBody + 170, 0);
  Put32(kBody + 160, kParts);
  PutWordsAt(kBody + 32, {0, 0, 0, 0});
  PutWordsAt(kBody + 48, {Bits(2), Bits(0.5f), Bits(3), Bits(1)});
  PutWordsAt(kUnit + 128, {Bits(1), Bits(2), Bits(3), Bits(1)});
  Put32(kUnit + 232, kCarrier);
  // The carrier: identity rows and a translation.
  std::vector<u32> carrier = kIdentity;
  carrier[12] = Bits(10);
  carrier[13] = Bits(-20);
  carrier[14] = Bits(0.5f);
  PutWordsAt(kCarrier + 64, carrier);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBody});
  CallGuest(ctx, game::kMatrixUpdate);
  const std::vector<u32> want = {Bits(2), 0, 0,       0, 0,        Bits(0.5f), 0,          0,
                                 0,       0, Bits(3), 0, Bits(11), Bits(-18),  Bits(3.5f), Bits(1)};
  EXPECT_EQ(GetWords(kBody + 64, 16), want);
  // The position at +16 must equal words 12 to 15 of the finished matrix, including the 1 in the
  // last word.
  EXPECT_EQ(GetWords(kBody + 16, 4), std::vector<u32>(want.begin() + 12, want.end())) << "the world position";
  EXPECT_EQ(GetWords(kParts + 64, 16), want) << "part 0 a copy of the base";
  EXPECT_TRUE(s.Calls(game::kWalk).empty());
  for (u32 r : {game::kRotZ, game::kRotateX, game::kRotateY})
    EXPECT_EQ(s.Calls(r)[0].fpr[0], 0u) << "angle 0 wraps to 0";
}

// The handler looks up a mount point, gives up if there is none or if it has no parent, and
// otherwise builds the base and multiplies it by parent and mount. It then copies one area byte
// and one flag bit from the carrier's record to the rider's.
TEST(RiderHandler, SkipsWithoutAMountPointAndFollowsTheCarriersAreaAndFlag) {
  GuestTable table;
  AddGameRow(table, kRider);
  table.Register();
  constexpr u32 kMountRec = 0x00605000, kParent = 0x00606000, kArea = 0x00607000, kRiderArea = 0x00607100;
  constexpr u32 kCarrierBody = 0x00608000, kRecords = 0x00609000;
  struct Case {
    const char* name;
    u32 mount, parent, parts;
    u16 carrier_flags, rider_flags;
    std::vector<u32> order;
    // After a full run v0 is the rider's new flag halfword and v1 the carrier's bit 0x20. After a
    // skip v0 is 0 and v1 keeps the 0x55 it came with.
    u64 v0, v1;
  } cases[] = {
      // clang-format off
      {"no mount point", 0, kParent, 2, 0x20, 0x0001, {game::kMountPoint}, 0, 0x55},
      {"no parent", kMountRec, 0, 2, 0x20, 0x0001, {game::kMountPoint}, 0, 0x55},
      {"flag set", kMountRec, kParent, 2, 0xFFFF, 0x8001,
       {game::kMountPoint, game::kBuildBase, game::kProduct, game::kProduct, game::kMatrixCopy, game::kWalk}, 0x8021,
       0x20},
      {"flag cleared, one part", kMountRec, kParent, 1, 0xFFDF, 0xFFFF,
       {game::kMountPoint, game::kBuildBase, game::kProduct, game::kProduct, game::kMatrixCopy}, 0xFFDF, 0},
      // clang-format on
  };
  // Only bit 0x20 follows the carrier. Rider flags 0x8001 with a carrier of 0xFFFF become 0x8021,
  // picking up nothing else; 0xFFFF with a carrier of 0xFFDF becomes 0xFFDF, losing that one bit.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMountPoint, StandIns::Returns(k.mount));
    for (u32 r : {game::kBuildBase, game::kProduct, game::kMatrixCopy, game::kWalk}) s.Add(r);
    Put32(kBody + 12, kUnit);
    Put8(kUnit + 8, 0xFE);  // unit -2: read as a signed byte
    Put8(kUnit + 9, 23);
    Put16(kBody + 4, k.parts);
    Put16(kBody + 2, k.rider_flags);
    Put32(kBody + 160, kParts);
    Put32(kBody + 188, kRiderArea);
    // The parent pointer follows the mount record's own 64-byte matrix, which the first product
    // reads from offset 0.
    Put32(kMountRec + 64, k.parent);
    // Unit -2's body and its record in the table at 0x440730 by its +280.
    Put32(game::kUnitRecords - 2 * 384, kCarrierBody);
    // The carrier body's +280 is an index: 3 selects the record 3 * 384 = 1152 bytes into the
    // object table. The table is reached through the pointer stored at kObjectTableWord, not at a
    // fixed address.
    Put16(kCarrierBody + 280, 3);
    Put32(game::kObjectTableWord, kRecords);
    Put32(kRecords + 3 * 384 + 188, kArea);
    Put16(kRecords + 3 * 384 + 2, k.carrier_flags);
    // The two area bytes differ, so a copy that was skipped or made in the wrong direction is
    // visible.
    Put8(kArea + 60, 0x2A);
    Put8(kRiderArea + 60, 0x11);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody});
    ctx.gpr[lifted::kV1] = 0x55;
    CallGuest(ctx, kRider);
    ASSERT_EQ(s.Order(), k.order);
    const auto& mount = s.Calls(game::kMountPoint)[0];
    // The byte 0xFE arrives sign-extended as -2, which is why the unit's record was placed two
    // strides before kUnitRecords.
    EXPECT_EQ(mount.Arg(0), Arg32(0xFFFFFFFE));
    EXPECT_EQ(mount.Arg(1), Arg32(23));
    EXPECT_EQ(mount.Ra(), 0x15CCACu);
    EXPECT_EQ(ctx.gpr[lifted::kV0], k.v0);
    EXPECT_EQ(ctx.gpr[lifted::kV1], k.v1);
    // A lone mount-point lookup means the handler gave up, so the rider's area byte and flags must
    // be as the setup left them.
    if (k.order.size() == 1) {
      EXPECT_EQ(Get8(kRiderArea + 60), 0x11u);
      EXPECT_EQ(Get16(kBody + 2), k.rider_flags);
      continue;
    }
    // A 64-byte temporary in the handler's own stack frame. It takes parent times mount, then
    // serves as first factor of the second product, whose result replaces the body's matrix.
    const u32 local = kTestSp - 96;
    const auto& build = s.Calls(game::kBuildBase)[0];
    EXPECT_EQ(build.Arg(1), Arg32(kBody + 16));
    EXPECT_EQ(build.Ra(), 0x15CCD4u);
    const auto& first = s.Calls(game::kProduct)[0];
    EXPECT_EQ(first.Arg(0), Arg32(local));
    EXPECT_EQ(first.Arg(1), Arg32(kParent));
    EXPECT_EQ(first.Arg(2), Arg32(kMountRec));
    EXPECT_EQ(first.Ra(), 0x15CCE8u);
    const auto& second = s.Calls(game::kProduct)[1];
    EXPECT_EQ(second.Arg(0), Arg32(kBody + 64));
    EXPECT_EQ(second.Arg(1), Arg32(local));
    EXPECT_EQ(second.Arg(2), Arg32(kBody + 64));
    EXPECT_EQ(second.Ra(), 0x15CCF8u);
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Ra(), 0x15CD08u);
    if (k.parts > 1) {
      EXPECT_EQ(s.Calls(game::kWalk)[0].Ra(), 0x15CD28u);
    }
    EXPECT_EQ(Get8(kRiderArea + 60), 0x2Au) << "the carrier's area byte";
    EXPECT_EQ(Get16(kBody + 2), static_cast<u32>(k.v0 & 0xFFFF));
  }
}

// The handler must pass control on without touching a register. An unchanged sp and ra mean that
// it opens no frame and that the motion step returns straight to the handler's caller, so the
// step's 9 is the final v0.
TEST(MotionStep, JumpsIntoTheMotionStepWithEveryRegisterAsItCame) {
  GuestTable table;
  AddGameRow(table, game::kMotion);
  table.Register();
  StandIns s;
  s.Add(game::kMotionStep, StandIns::Returns(9));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBody, 0x1111, 0x2222});
  // A copy, because the call changes ctx and the comparison needs the registers as they went in.
  const Context before = ctx;
  CallGuest(ctx, game::kMotion);
  ASSERT_EQ(s.Calls(game::kMotionStep).size(), 1u);
  const auto& call = s.Calls(game::kMotionStep)[0];
  // Starts at 1 because r0 is wired to zero on MIPS.
  for (unsigned r = 1; r < 32; ++r) EXPECT_EQ(call.gpr[r], before.gpr[r]) << "r" << r;
  EXPECT_EQ(ctx.gpr[lifted::kV0], 9u);
}

}  // namespace
