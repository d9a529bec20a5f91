// The three part-tree matrix walkers (generated/guest/lifted_011/001dcf78.cpp): with recording
// stand-ins for the matrix routines, the calls of a visit with their arguments and return
// addresses, the walk order and the parents of children and siblings, the parts without data,
// the angle wrap with its budget point, each walker's tilt rule, the root walker's hand-over to
// the general walker, and the body walker's stop past 50 parts; with the real matrix routines,
// the matrices of both the general and the body walk against an independent numpy float32 model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;
using model::LayTree;
using model::Part;

// The walkers take the tree base kData and, separately, its first part 16 bytes further on. kBlock
// receives the general walker's 64-byte matrices, one per walk index, while kParent is kept
// outside that block so that a matrix read from it cannot be confused with an entry.
constexpr u32 kData = model::kBodyData, kBlock = 0x01380000, kParent = 0x01390000;
constexpr u32 kTiltRecord = 0x01398000;
// The tests recognise a tilt by finding exactly this value among the recorded X rotations, so no
// key angle laid with it may be 0.75 or wrap to it.
constexpr float kTiltAngle = 0.75f;

// The Hermite routine is not translated yet: it answers its value at 0.0, the start value (a1).
void HermiteAnswersTheStart(StandIns& s) {
  // Four words are copied as raw bits from a1 to a0, so the angles and positions laid by LayKeys
  // come out of the curve unchanged and can be compared exactly later on.
  s.Add(game::kHermite, [](lifted::Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 k = 0; k < 16; k += 4) Put32(to + k, Get32(from + k));
  });
}
// Apart from the curve, these routines are registered without a handler. No matrix is computed,
// and the tests judge a walk by the recorded order, arguments and return addresses.
void StandInsForWalk(StandIns& s) {
  HermiteAnswersTheStart(s);
  for (const u32 a : {game::kCopyMatrix, game::kIdentity, game::kRotateX, game::kRotateY, game::kRotZ, game::kTranslate,
                      game::kMatrixProduct})
    s.Add(a);
}

// Key data at kData + keys: key 0's position and rotation; everything else (key 1, the tangents)
// 0x3F bytes, which the walk must not show.
void LayKeys(u32 keys, std::vector<float> angles, std::vector<float> position) {
  // Key 0's position lies at +16 and its rotation at +64. The filler reads as about 0.747 per
  // float, close to kTiltAngle but not equal to it, so a leaked tangent or key 1 value shows up as
  // a wrong angle without passing for a tilt.
  const u32 k = kData + keys;
  Poison(k, 256, 0x3F);
  PutVec(k + 16, {position[0], position[1], position[2], 1.0f});
  PutVec(k + 64, {angles[0], angles[1], angles[2], 0.0f});
}

// The general walker's constants: U, S, L, tilt; the root walker's and the body walker's.
void LayConstants(u32 at, float u = 3.5f, float s = 6.25f, float l = -3.5f) {
  // These defaults are exact in binary, so wrapped angles can be compared with ==. An angle above
  // u loses s and one below l gains s: 4.0 becomes -2.25 and -4.0 becomes 2.25. The fourth float
  // is set to kTiltAngle on every call, so a test wanting another tilt has to write it afterwards.
  PutF32(at, u);
  PutF32(at + 4, s);
  PutF32(at + 8, l);
  PutF32(at + 12, kTiltAngle);
}
// The three sets are 16 bytes apart, which is exactly the four floats LayConstants writes, so
// laying one set leaves its neighbours alone.
constexpr u32 kGeneralConstants = 0x0043FD68, kRootConstants = 0x0043FD78, kBodyConstants = 0x0043FD58;

// Recorded float arguments are kept as bit patterns; Float turns the first one back into a number,
// in call order for that one routine.
std::vector<float> Angles(const StandIns& s, u32 routine) {
  std::vector<float> out;
  for (const RecordedCall& c : s.Calls(routine)) out.push_back(Float(c.fpr[0]));
  return out;
}

// The return addresses of the stand-in calls in order, the Hermite calls included.
std::vector<u32> Ras(const StandIns& s) {
  // Order() gives the routines in call order while Calls(a) holds the calls of one routine. The
  // counter in next starts at 0 for a new routine and picks its next call: for X, Y, X it reads
  // X's call 0, Y's call 0, then X's call 1.
  std::vector<u32> out;
  std::map<u32, size_t> next;
  for (const u32 a : s.Order()) out.push_back(s.Calls(a)[next[a]++].Ra());
  return out;
}

// The tree puts a part without data between the root and a grandchild, so one walk shows the
// product in place, the copy, a descent through the copy and the return to a sibling.
TEST(GeneralWalker, OneVisitsCallsInOrderWithTheirArguments) {
  Rows rows({game::kTreeWalk});
  StandIns stand_ins;
  StandInsForWalk(stand_ins);
  // The word at sp+96 is saved at the moment of each curve call, because the frame's contents may
  // have changed by the time the walk returns.
  stand_ins.Capture(game::kHermite, {StandIns::AtRegister(lifted::kSp, 4, 96)});
  LayConstants(kGeneralConstants);
  // root (0) > A (1, no data) > A1 (2); B (3), A's sibling.
  LayTree(kData, {{0, 0x1000, 0}, {0xFFFF, 0x7777, 1}, {0, 0x1100, 2}, {0, 0x1200, 1}});
  // The nine angles cover the wrap's edges. 3.5 and -3.5 equal the bounds and stay. 10.0 becomes
  // 3.75, still above the bound, which shows that one step is taken and not a loop until in range;
  // 9.75 lands exactly on 3.5.
  LayKeys(0x1000, {1.0f, 4.0f, -4.0f}, {1.0f, 2.0f, 3.0f});
  LayKeys(0x1100, {3.5f, -3.5f, 10.0f}, {4.0f, 5.0f, 6.0f});
  LayKeys(0x1200, {0.0f, -10.0f, 9.75f}, {7.0f, 8.0f, 9.0f});
  Put32(game::kWalkCounter, 0);
  Context ctx = NewGuestContext();
  // Parent and block are the same address here, so the root's result replaces the parent matrix it
  // was multiplied with. The fifth argument has its sign bit set in the low word, to be looked for
  // on the stack, and the sixth is -1 in all 64 bits, meaning no tilt record.
  SetArgs(ctx, {kData, kData + 16, kBlock, kBlock, 0xFFFFFFFF80000001ull, ~0ull});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTreeWalk);
  EXPECT_EQ(Get32(game::kWalkCounter), 4u);
  // The loop runs once per angle, X, Y and Z, and the part without data does not reach it: 3 * 3 =
  // 9.
  EXPECT_EQ(heads.Count(0x001E00E0), 9u) << "three passes for each of the three parts with data";
  const auto entry = [](u32 n) -> u64 { return kBlock + 64 * n; };
  const auto& products = stand_ins.Calls(game::kMatrixProduct);
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(Args(products[0], 2), (std::vector<u64>{entry(0), entry(0)})) << "the root in place over entry 0";
  EXPECT_EQ(Args(products[1], 2), (std::vector<u64>{entry(2), entry(1)})) << "A1 under A's copy";
  EXPECT_EQ(Args(products[2], 2), (std::vector<u64>{entry(3), entry(0)})) << "B under the root, A's parent";
  // A part without data still takes a walk index and an entry. Entry 1 becomes a copy of entry 0,
  // which is why A1 above can use entry 1 as its parent just as it would under a part with data.
  ASSERT_EQ(stand_ins.Calls(game::kCopyMatrix).size(), 1u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kCopyMatrix)[0], 2), (std::vector<u64>{entry(1), entry(0)}));
  // Each angle wrapped once against U = 3.5, S = 6.25, L = -3.5, strictly.
  EXPECT_EQ(Angles(stand_ins, game::kRotateX), (std::vector<float>{1.0f, 3.5f, 0.0f}));
  EXPECT_EQ(Angles(stand_ins, game::kRotateY), (std::vector<float>{-2.25f, -3.5f, -3.75f}));
  EXPECT_EQ(Angles(stand_ins, game::kRotZ), (std::vector<float>{2.25f, 3.75f, 3.5f}));
  // The curves: key 0 values, key 1 values, key 0 outgoing and key 1 incoming tangents, at 0.0.
  const auto& curves = stand_ins.Calls(game::kHermite);
  // Each part with data evaluates two curves, the rotation at k + 64 first and the position at k +
  // 16 second, so three such parts give six calls.
  ASSERT_EQ(curves.size(), 6u);
  const u32 k = kData + 0x1000;
  const u32 sp = curves[0].Sp();
  // The walker's frame is 272 bytes. The later checks place the curve results in it relative to
  // this sp, the rotation at sp+64 and the position at sp+80.
  EXPECT_EQ(sp, kTestSp - 272);
  EXPECT_EQ(Args(curves[0], 5), (std::vector<u64>{sp + 64, k + 64, k + 192, k + 96, k + 208}));
  EXPECT_EQ(Args(curves[1], 5), (std::vector<u64>{sp + 80, k + 16, k + 144, k + 48, k + 160}));
  for (const RecordedCall& c : curves) {
    EXPECT_EQ(c.fpr[0], 0u);
    EXPECT_EQ(WordsOf(c.windows[0]), (std::vector<u32>{0x80000001u})) << "t0's low word at sp+96, handed on";
  }
  // Within one visit the identity, the X rotation, the translation and the product must share one
  // local matrix. The first two routines work on it in place, and the vector 80 bytes above it
  // goes to the translation.
  for (size_t i = 0; i < 3; ++i) {
    const u64 local = stand_ins.Calls(game::kIdentity)[i].Arg(0);
    EXPECT_EQ(Args(stand_ins.Calls(game::kRotateX)[i], 2), (std::vector<u64>{local, local}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kTranslate)[i], 3), (std::vector<u64>{local, local, local + 80}));
    EXPECT_EQ(products[i].Arg(2), local);
  }
  // Eight calls make up a visit: two curves, the identity, three rotations, the translation and
  // the product. The gap between 0x001E0170 and 0x001E01C4 is where a tilted root makes its extra
  // X rotation.
  const std::vector<u32> visit = {0x001E00C8, 0x001E0124, 0x001E0134, 0x001E0144, 0x001E0154, 0x001E0170,
                                  0x001E01C4, 0x001E01DC};
  std::vector<u32> expected = visit;
  // A's single copy call falls between the root's visit and A1's, which shows that the walk is in
  // pre-order.
  expected.push_back(0x001E01F8);
  expected.insert(expected.end(), visit.begin(), visit.end());
  expected.insert(expected.end(), visit.begin(), visit.end());
  EXPECT_EQ(Ras(stand_ins), expected);
}

// A tilt needs three things at once: a record number other than -1, that record's flag equal to
// exactly 1, and a walk counter of 0. Each case without a tilt breaks one of them.
TEST(GeneralWalker, TiltsTheRootOnlyForAFlaggedRecordAndAResetCounter) {
  Rows rows({game::kTreeWalk});
  struct Case {
    std::string what;
    u64 t1;
    u8 flag0, flag1;
    u32 counter;
    std::vector<size_t> tilted;  // indices among the X rotations that get the tilt angle
  } cases[] = {
      // clang-format off
      {"no record", ~0ull, 1, 1, 0, {}},
      {"record 1 flagged", 1, 0, 1, 0, {1}},
      {"record 0 flagged", 0, 1, 0, 0, {1}},
      {"flag 2 is not set", 1, 1, 2, 0, {}},
      {"counter not reset", 1, 1, 1, 3, {}},
      {"-1 only in the low word", 0x00000000FFFFFFFFull, 0, 0, 0, {1}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForWalk(stand_ins);
    LayConstants(kGeneralConstants);
    // The flag is byte 136 of a 192-byte record, so records 0 and 1 are told apart by setting
    // their flags differently.
    Put8(game::kTiltRecords + 136, k.flag0);
    Put8(game::kTiltRecords + 192 + 136, k.flag1);
    // The third part is a second root at depth 0. By the time it is visited the counter has moved
    // on, so it must stay untilted even where the first root is tilted.
    LayTree(kData, {{0, 0x1000, 0}, {0, 0x1000, 1}, {0, 0x1000, 0}});
    LayKeys(0x1000, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    Put32(game::kWalkCounter, k.counter);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kData, kData + 16, kBlock, kBlock, 0, k.t1});
    // The number is compared with -1 over all 64 bits, so this one counts as a record. In 32-bit
    // address arithmetic 192 * 0xffffffff wraps to -192, which puts its flag one record before the
    // table.
    if (k.t1 == 0x00000000FFFFFFFFull) {
      // A record number 0xffffffff is not -1: its record lies at 0x421c40 + 192 * 0xffffffff.
      Put8(game::kTiltRecords - 192 + 136, 1);
    }
    CallGuest(ctx, game::kTreeWalk);
    std::vector<size_t> tilted;
    const std::vector<float> x = Angles(stand_ins, game::kRotateX);
    // Index 0 is the first root's own X angle, so its tilt appears at index 1 and the later parts'
    // rotations move up by one.
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i] == kTiltAngle) tilted.push_back(i);
    }
    EXPECT_EQ(tilted, k.tilted);
    EXPECT_EQ(Get32(game::kWalkCounter), k.counter + 3);
    // The walker continues from the counter it finds and does not clear it: with a counter of 3
    // the first product goes to entry 3, and three parts leave 6.
    EXPECT_EQ(stand_ins.Calls(game::kMatrixProduct)[0].Arg(0), kBlock + 64 * k.counter);
    if (!k.tilted.empty()) {
      EXPECT_EQ(stand_ins.Calls(game::kRotateX)[1].Ra(), 0x001E01B4u);
    }
  }
}

// Here the record comes as an address in the seventh argument, while the sixth can still forbid
// the tilt by being -1. The general walker is replaced by a recorder, so the counter rises by 1
// for the root alone and the two hand-over calls can be examined.
TEST(RootWalker, TiltsFromItsRecordAndHandsTheRestToTheGeneralWalker) {
  Rows rows({game::kWalkWithRecord});
  struct Case {
    u64 t1;
    u8 flag;
    u32 counter;
    bool tilted;
  } cases[] = {{0, 1, 0, true}, {~0ull, 1, 0, false}, {0, 0, 0, false}, {5, 1, 2, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.t1);
    StandIns stand_ins;
    StandInsForWalk(stand_ins);
    stand_ins.Add(game::kTreeWalk);
    stand_ins.Capture(game::kTreeWalk, {StandIns::AtRegister(lifted::kSp, 8, 96)});
    LayConstants(kRootConstants);
    LayConstants(kGeneralConstants, 0, 0, 0);
    Put8(kTiltRecord + 136, k.flag);
    LayTree(kData, {{0, 0x1000, 0}, {0, 0x1000, 1}, {0, 0x1000, 0}});
    LayKeys(0x1000, {0.25f, 0.25f, 0.25f}, {0, 0, 0});
    Put32(game::kWalkCounter, k.counter);
    Context ctx = NewGuestContext();
    // The fifth argument has clear upper bits but a set bit 31. It is expected at the general
    // walker as 0xFFFFFFFFF0000002, sign-extended, as happens when a 32-bit word is loaded back
    // from the stack.
    SetArgs(ctx, {kData, kData + 16, kParent, kBlock, 0x00000000F0000002ull, k.t1, kTiltRecord});
    CallGuest(ctx, game::kWalkWithRecord);
    const std::vector<float> x = Angles(stand_ins, game::kRotateX);
    EXPECT_EQ(x, (k.tilted ? std::vector<float>{0.25f, kTiltAngle} : std::vector<float>{0.25f}));
    EXPECT_EQ(Get32(game::kWalkCounter), k.counter + 1);
    const u64 entry = kBlock + 64 * k.counter;
    ASSERT_EQ(stand_ins.Calls(game::kTreeWalk).size(), 2u);
    const RecordedCall& child = stand_ins.Calls(game::kTreeWalk)[0];
    const RecordedCall& sibling = stand_ins.Calls(game::kTreeWalk)[1];
    // The child, one 0x40-byte part further on, gets the root's new entry as its parent. The
    // sibling, checked below, gets the root's own parent, so the two calls must not be given the
    // same third argument.
    EXPECT_EQ(Args(child, 6), (std::vector<u64>{kData, kData + 16 + 0x40, entry, kBlock, 0xFFFFFFFFF0000002ull, k.t1}));
    EXPECT_EQ(child.Ra(), 0x001E0460u);
    EXPECT_EQ(Args(sibling, 6),
              (std::vector<u64>{kData, kData + 16 + 0x80, kParent, kBlock, 0xFFFFFFFFF0000002ull, k.t1}));
    EXPECT_EQ(sibling.Ra(), 0x001E0484u);
    EXPECT_EQ(child.Sp(), kTestSp - 272);
    EXPECT_EQ(WordsOf(child.windows[0]), (std::vector<u32>{0xF0000002u, kTiltRecord})) << "t0 at sp+96, t2 at sp+100";
    std::vector<u32> ras = Ras(stand_ins);
    const std::vector<u32> want_head = {0x001E0304, 0x001E0364, 0x001E0374, 0x001E0384, 0x001E0394, 0x001E03B0};
    EXPECT_EQ(std::vector<u32>(ras.begin(), ras.begin() + 6), want_head);
    if (k.tilted) {
      EXPECT_EQ(ras[6], 0x001E03E4u);
    }
    // The last four calls are counted from the end because a tilt inserts one more call in the
    // middle of the list.
    EXPECT_EQ(std::vector<u32>(ras.end() - 4, ras.end()),
              (std::vector<u32>{0x001E03F4, 0x001E040C, 0x001E0460, 0x001E0484}));
  }
  // A root without data: a copy of the parent.
  StandIns stand_ins;
  StandInsForWalk(stand_ins);
  // A lone part has neither child nor sibling, so nothing is handed on and the general walker
  // needs no recorder here.
  LayTree(kData, {{0xFFFF, 0, 0}});
  Put32(game::kWalkCounter, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kData, kData + 16, kBlock, kBlock, 0, ~0ull, kTiltRecord});
  CallGuest(ctx, game::kWalkWithRecord);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kCopyMatrix}));
  EXPECT_EQ(stand_ins.Calls(game::kCopyMatrix)[0].Ra(), 0x001E0428u);
  EXPECT_EQ(Get32(game::kWalkCounter), 1u);
}

// The body walker writes its matrices into the model itself, from +0x90, so results are looked up
// there and not in kBlock.
u32 Entry(u32 n) { return kModel + 0x90 + 64 * n; }

// The body walker is called without the tree base, which it has to find through the pointer at
// kWork + 0xA364. The part counter at +0x23AC must start at 0, because it selects the entry that
// is written.
void LayBody() {
  LayWork();
  LayModel();
  Put32(kModel + 0x23AC, 0);
  Put32(kWork + 0xA364, kData);
  LayConstants(kBodyConstants);
}

// Tree and keys match the general walker's first test, so the differences stand out: a parent
// outside the entries, a 208-byte frame, its own constants and a counter inside the model.
TEST(MachineBodyWalker, WalksTheBodyTreeIntoPartMatrices) {
  Rows rows({game::kBodyWalker});
  StandIns stand_ins;
  StandInsForWalk(stand_ins);
  LayBody();
  LayTree(kData, {{0, 0x1000, 0}, {0xFFFF, 0x7777, 1}, {0, 0x1100, 2}, {0, 0x1200, 1}});
  LayKeys(0x1000, {1.0f, 4.0f, -4.0f}, {1.0f, 2.0f, 3.0f});
  LayKeys(0x1100, {3.5f, -3.5f, 10.0f}, {4.0f, 5.0f, 6.0f});
  LayKeys(0x1200, {0.0f, -10.0f, 9.75f}, {7.0f, 8.0f, 9.0f});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kData + 16, kParent, kModel});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kBodyWalker);
  EXPECT_EQ(Get32(kModel + 0x23AC), 4u);
  EXPECT_EQ(heads.Count(0x001DFB00), 9u);
  const auto& products = stand_ins.Calls(game::kMatrixProduct);
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(Args(products[0], 2), (std::vector<u64>{Entry(0), kParent}));
  EXPECT_EQ(Args(products[1], 2), (std::vector<u64>{Entry(2), Entry(1)}));
  EXPECT_EQ(Args(products[2], 2), (std::vector<u64>{Entry(3), Entry(0)}));
  EXPECT_EQ(Args(stand_ins.Calls(game::kCopyMatrix)[0], 2), (std::vector<u64>{Entry(1), Entry(0)}));
  EXPECT_EQ(Angles(stand_ins, game::kRotZ), (std::vector<float>{2.25f, 3.75f, 3.5f}));
  EXPECT_EQ(stand_ins.Calls(game::kHermite)[0].Sp(), kTestSp - 208);
  EXPECT_EQ(stand_ins.Calls(game::kHermite)[0].Arg(1), kData + 0x1000 + 64);
  const std::vector<u32> visit = {0x001DFAE4, 0x001DFB44, 0x001DFB54, 0x001DFB64, 0x001DFB74, 0x001DFB90,
                                  0x001DFBE8, 0x001DFC08};
  std::vector<u32> expected = visit;
  expected.push_back(0x001DFC2C);
  expected.insert(expected.end(), visit.begin(), visit.end());
  expected.insert(expected.end(), visit.begin(), visit.end());
  EXPECT_EQ(Ras(stand_ins), expected);
}

// The tilt depends on the walk index and on a flag of exactly 1. Part 17 without data is copied,
// so it gets no tilt, and a 13-part tree ends at index 12, before the first tilted part.
TEST(MachineBodyWalker, TiltsParts13And17WhenTheFlagIs1AndStopsPast50) {
  Rows rows({game::kBodyWalker});
  struct Case {
    u8 flag;
    u32 parts;
    u16 data17;
    std::vector<u32> tilted;  // walk indices
  } cases[] = {{1, 20, 0, {13, 17}}, {1, 20, 0xFFFF, {13}}, {1, 13, 0, {}}, {2, 20, 0, {}}, {0, 20, 0, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.flag));
    StandIns stand_ins;
    StandInsForWalk(stand_ins);
    LayBody();
    Put8(kWork + 0x8628, k.flag);
    std::vector<Part> parts(k.parts, Part{0, 0x1000, 0});
    for (u32 i = 1; i < k.parts; ++i) parts[i].depth = i % 3 == 1 ? 1 : 2;  // children and siblings
    if (k.parts > 17) parts[17].geometry = k.data17;
    LayTree(kData, parts);
    LayKeys(0x1000, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kData + 16, kParent});
    CallGuest(ctx, game::kBodyWalker);
    // The part whose X rotation preceded each tilt: products are one per part with data.
    std::vector<u32> tilted;
    // A copy or a product is the last call of a visit, so the count of those seen so far is the
    // index of the part being visited. x advances on X rotations alone, because && skips its right
    // side for other routines, and so stays in step with their recorded calls.
    u32 part = 0;
    size_t x = 0;
    for (const u32 a : stand_ins.Order()) {
      if (a == game::kCopyMatrix || a == game::kMatrixProduct) ++part;
      if (a == game::kRotateX && Float(stand_ins.Calls(game::kRotateX)[x++].fpr[0]) == kTiltAngle)
        tilted.push_back(part);
    }
    EXPECT_EQ(tilted, k.tilted);
    EXPECT_EQ(Get32(kModel + 0x23AC), k.parts);
  }
  // 51 parts: the 51st stops the run.
  StandIns stand_ins;
  // Parts without data make one copy each, so the number of copies tells how far the walk came:
  // indices 0 to 49 are finished, and index 50 throws before its copy.
  StandInsForWalk(stand_ins);
  LayBody();
  LayTree(kData, std::vector<Part>(51, Part{0xFFFF, 0, 0}));
  EXPECT_THROW(Call(game::kBodyWalker, {kData + 16, kParent}), Unimplemented);
  EXPECT_EQ(stand_ins.Calls(game::kCopyMatrix).size(), 50u);
}

// Floats travel to the model as their eight-digit bit patterns, so no decimal rounding adds to the
// difference being measured.
std::string Hex(float f) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", Bits(f));
  return text;
}

// A 20-part tree with children and siblings, parts 5 and 11 without data, angles on both sides
// of the wrap bounds; its model input lines after M, B and X.
std::vector<Part> LayBigTree(std::vector<std::string>& input) {
  // Depths are in pre-order. Parts 5 and 11, which have no data, both have children (6 and 7, and
  // 12), so a wrong copy would spread to them, and part 19 is a second root.
  const u32 depths[20] = {0, 1, 2, 2, 3, 1, 2, 2, 1, 2, 3, 3, 4, 2, 3, 1, 2, 2, 3, 0};
  std::vector<Part> parts;
  for (u32 i = 0; i < 20; ++i) {
    const bool data = i != 5 && i != 11;
    const u32 keys = 0x2000 + 0x100 * i;
    parts.push_back({static_cast<u16>(data ? 1 : 0xFFFF), keys, depths[i]});
    // Angles kept 0.3 and more from 0 and from a half turn, where the library's sine polynomial
    // loses precision; some lie outside the wrap bounds.
    const float fi = static_cast<float>(i);
    // Some angles need the wrap: part 2's Y is 3.7 and becomes about -2.583, and part 3's Z is
    // -3.47 and becomes about 2.813.
    const float a[3] = {(i % 2 ? -1.0f : 1.0f) * (0.3f + 0.13f * fi), i % 2 ? -(0.4f + 0.12f * fi) : 3.5f + 0.1f * fi,
                        i % 3 == 0 ? -3.5f + 0.01f * fi : 0.7f + 0.05f * fi};
    const float v[3] = {0.5f * fi, -1.25f, 2.0f + static_cast<float>(i % 4)};
    LayKeys(keys, {a[0], a[1], a[2]}, {v[0], v[1], v[2]});
    std::string line = "P " + std::to_string(depths[i]) + (data ? " 1" : " 0");
    for (const float f : a) line += " " + Hex(f);
    for (const float f : v) line += " " + Hex(f);
    input.push_back(line);
  }
  input.push_back("E");
  return parts;
}

// The curve alone is replaced here; the rotations, translations, copies and products are the real
// ones, so the numbers themselves are compared and not just the calls.
TEST(PartTreeWalks, MatricesOfRealWalksMatchAFloat32Model) {
  gslib::UseEveryRow();
  StandIns stand_ins;
  HermiteAnswersTheStart(stand_ins);
  PutVec(game::kCoefficients, {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6});  // the sine's coefficients
  const float u = 3.14159274f, s = 6.28318548f, l = -3.14159274f, tilt = 0.3f;
  // A turn about Y with a translation, not an identity, so that a swapped product order or a wrong
  // parent changes the result.
  const std::vector<float> parent = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 1, 2, 3, 1};
  struct Case {
    std::string what;
    bool body;
    std::string tilted;
  } cases[] = {{"general walker, record 1 flagged", false, "X 0\nZ"}, {"body walker, flag set", true, "X 13 17"},
               {"body walker, flag clear", true, "X"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<std::string> input = {"M", "B " + Hex(u) + " " + Hex(s) + " " + Hex(l) + " " + Hex(tilt), k.tilted};
    for (const float m : parent) input[0] += " " + Hex(m);
    const std::vector<Part> parts = LayBigTree(input);
    LayTree(kData, parts);
    const u32 out = k.body ? Entry(0) : kBlock;
    if (k.body) {
      LayBody();
      Put8(kWork + 0x8628, k.tilted == "X" ? 0 : 1);
      // This must follow LayBody, which lays the default bounds, and the tilt must be written
      // last, because LayConstants puts kTiltAngle in the fourth float.
      LayConstants(kBodyConstants, u, s, l);
      PutF32(kBodyConstants + 12, tilt);
      for (u32 i = 0; i < 16; ++i) PutF32(kParent + 4 * i, parent[i]);
      Call(game::kBodyWalker, {kData + 16, kParent, kModel});
      EXPECT_EQ(Get32(kModel + 0x23AC), 20u);
    } else {
      LayConstants(kGeneralConstants, u, s, l);
      PutF32(kGeneralConstants + 12, tilt);
      Put8(game::kTiltRecords + 192 + 136, 1);
      // The parent is laid in entry 0, which the root's product overwrites, so it has to be laid
      // again before a general walk. The body walk reads its parent from kParent.
      for (u32 i = 0; i < 16; ++i) PutF32(kBlock + 4 * i, parent[i]);
      Put32(game::kWalkCounter, 0);
      Call(game::kTreeWalk, {kData, kData + 16, kBlock, kBlock, 0, 1});
      EXPECT_EQ(Get32(game::kWalkCounter), 20u);
    }
    const auto rows = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001dcf78_walker_model.py",
                                [&] {
                                  std::string text;
                                  for (const std::string& line : input) text += line + "\n";
                                  return text;
                                }());
    ASSERT_EQ(rows.size(), 20u);
    for (u32 i = 0; i < 20; ++i) {
      ASSERT_EQ(rows[i].size(), 16u);
      for (u32 w = 0; w < 16; ++w) {
        const float want = Float(rows[i][w]), got = GetF32(out + 64 * i + 4 * w);
        // The library's sine polynomial and EE rounding against numpy's float32: a few 1e-6
        // apart, while a wrong order, sign or parent shows at 1e-2 and more.
        EXPECT_NEAR(got, want, 5e-5f + 2e-5f * std::fabs(want)) << "part " << i << " word " << w;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
