// Tests of the mount-point object emitter F_00275CB0 (generated/guest/lifted_019/00275170.cpp):
// the phase gate, the stage probe, the frame masks and the mount points they let through, the
// height tests of the second table and the objects they create, the height passed on to the new
// objects, a table word outside the routine, and the per-instruction budget. The probe and the
// object creation are stood in for; both jump tables are fixture words holding the routine's
// entry addresses.
#include <gtest/gtest.h>

#include <bit>
#include <string>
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

constexpr u32 kEmitterEnd = 0x00275F98;
// Fixed guest addresses for the unit, its body, a created object and the record that object may
// link to.
constexpr u32 kUnit = 0x00600000, kBody = 0x00610000, kObject = 0x00620000, kRecord = 0x00630000;

// The defaults describe a scene that creates objects: phase 1 in the upper four bits, a test entry
// for object 199, and heights that pass it, since 105 - 10 = 95 is below y = 100. A case then
// needs to set only what it is about.
struct Scene {
  u8 phase = 0x10;
  u8 variant = 0;
  float y = 100, height = 20, level = 105;  // B+20, B+216 (H), U+204 (L)
  float k1 = 5, k2 = 7;
  u32 frame = 0;
  u32 mask_entry = game::kMask7, test_entry = game::kTest199;
};

// Writes the whole scene into guest memory. Emit calls it again at its start, so a scene must be
// complete before it is passed on.
void Lay(const Scene& s) {
  PutRecord(kUnit, {U32(0, kBody), U8(91, s.phase), F32(204, s.level)});
  PutRecord(kBody, {F32(16, 1.0f), F32(20, s.y), F32(24, 3.0f), F32(216, s.height), U8(282, s.variant)});
  // All six words of each table hold the same entry, so variants 0 to 5 behave alike and the
  // variant can be varied freely. Variant 6 lies beyond both tables.
  for (u32 v = 0; v < 6; ++v) {
    Put32(game::kMaskTable + 4 * v, s.mask_entry);
    Put32(game::kTestTable + 4 * v, s.test_entry);
  }
  Put32(game::kFrameCounter, s.frame);
  PutF32(game::kK1, s.k1);
  PutF32(game::kK2, s.k2);
}

// What one call did. mounts and ids run in parallel, one element for each creation in call order;
// slips stays empty when the routine gave the caller's registers back unchanged.
struct Emitted {
  std::vector<u32> mounts;  // a2 of each creation
  std::vector<u32> ids;     // a1 of each creation
  size_t probes = 0;
  std::vector<std::string> slips;
};

// One call with a0-a3 and the caller's s3 (the mask that paths which write none leave).
Emitted Emit(const Scene& s, u32 count, u32 flag, float ground, u64 caller_mask = 0, u32 object = 0) {
  Lay(s);
  StandIns in;
  in.Add(game::kProbe274608, StandIns::ReturnsFloat(ground));
  in.Add(game::kSpawnMount, StandIns::Returns(object));
  Context ctx = NewGuestContext();
  // Set before the call because some height paths choose no mask. The mount loop then works with
  // whatever the caller had in s3.
  ctx.gpr[lifted::kS3] = caller_mask;
  SetArgs(ctx, {kUnit, kBody, Arg32(count), flag});
  Emitted r;
  CallGuestChecked(ctx, game::kEmitter, Returns::kNothing, &r.slips);
  for (const RecordedCall& call : in.Calls(game::kSpawnMount)) {
    EXPECT_EQ(call.Arg(0), Arg32(kUnit));
    // There are two creation sites: objects 196 and 198 share one, 197 and 199 the other.
    EXPECT_EQ(call.Ra(), call.Arg(1) == 196 || call.Arg(1) == 198 ? 0x275EE0u : 0x275F44u);
    r.ids.push_back(static_cast<u32>(call.Arg(1)));
    r.mounts.push_back(static_cast<u32>(call.Arg(2)));
  }
  r.probes = in.Calls(game::kProbe274608).size();
  for (const RecordedCall& call : in.Calls(game::kProbe274608)) {
    EXPECT_EQ(call.Arg(0), Arg32(kBody));
    EXPECT_EQ(call.Arg(1), Arg32(kBody + 16));
    // The probe gets the body's position and its height negated.
    EXPECT_EQ(call.fpr[0], std::bit_cast<u32>(-s.height)) << "f12 = -H";
    EXPECT_EQ(call.Ra(), 0x275D28u);
  }
  return r;
}

// Tries all sixteen values of the upper four bits. In the phases that do not run, even the probe
// is skipped.
TEST(MountEmitter, OnlyPhasesOneTwoFourAndFiveProbeAndCreate) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  for (u32 k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    Scene s;
    // The low four bits are all set to show that they play no part in the choice.
    s.phase = static_cast<u8>(k << 4 | 0x0F);
    s.frame = 3;  // mask 7: mount 3 alone
    const Emitted r = Emit(s, 4, 1, 50.0f);
    EXPECT_TRUE(r.slips.empty());
    const bool runs = k == 1 || k == 2 || k == 4 || k == 5;
    EXPECT_EQ(r.probes, runs ? 1u : 0u);
    EXPECT_EQ(r.mounts, runs ? std::vector<u32>{21} : std::vector<u32>{});
  }
}

// With mask 10 and counter 2, the value to match is 10 & 2 = 2. Mounts 2 and 3 also give 2 and
// pass, while 1 and 4 give 0, so the creations are at 20 and 21. The flag is 0 throughout, so no
// probe is made.
TEST(MountEmitter, FrameMasksLetThroughTheMountsWhoseBitsMatchTheCounter) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  // Mounts i = 1 .. a2 pass where (mask & i) == (mask & counter); created at i + 18.
  struct Case {
    const char* name;
    u32 entry, frame, count, flag;
    // Variant 6 separates the two steps: mask 0 lets every mount through, yet nothing is created,
    // because the height test is passed over as well.
    u8 variant;
    std::vector<u32> mounts;
  } cases[] = {
      {"mask 10, counter 2", game::kMask10, 2, 4, 0, 0, {20, 21}},
      {"mask 7, counter 11", game::kMask7, 11, 4, 0, 1, {21}},
      {"mask 7, counter 8: none of 1-4", game::kMask7, 8, 4, 0, 2, {}},
      {"mask 9, counter 1", game::kMask9, 1, 4, 0, 3, {19, 21}},
      {"second word of mask 10 gives 7", game::kMask10Slot, 11, 4, 0, 4, {21}},
      {"second word of mask 7 gives 9", game::kMask7Slot, 1, 4, 0, 5, {19, 21}},
      {"mask 1 without the flag, even counter", game::kMaskFirst, 0, 4, 0, 0, {20, 22}},
      {"mask 1, odd counter, five mounts", game::kMaskFirst, 7, 5, 0, 0, {19, 21, 23}},
      {"one mount", game::kMask9, 1, 1, 0, 0, {19}},
      {"one mount, counter 9", game::kMask9, 9, 1, 0, 0, {}},
      {"no mounts", game::kMask9, 1, 0, 0, 0, {}},
      {"negative count", game::kMask9, 1, 0xFFFFFFFF, 0, 0, {}},
      {"variant 6: caller's mask 0, no tests", game::kMask9, 1, 4, 0, 6, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene s;
    s.mask_entry = k.entry;
    s.frame = k.frame;
    s.variant = k.variant;
    const Emitted r = Emit(s, k.count, k.flag, 0.0f);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.probes, 0u);
    EXPECT_EQ(r.mounts, k.mounts);
    // The default test entry makes object 199 at each mount let through, so the ids confirm that
    // the mask alone decided the result.
    EXPECT_EQ(r.ids, std::vector<u32>(k.mounts.size(), 199));
  }
}

// Only the first entry of the mask table looks at heights. Each case sits on or beside one strict
// comparison, and the set of mounts reveals the mask: a wrong mask would pass a different set.
TEST(MountEmitter, MaskChoiceFromTheProbeHeight) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  // y = 100, counter 0, a2 = 4. Mask 1 lets 20 and 22 through, mask 10 lets 19 and 22, the
  // caller's mask 0 (nothing written) all four. The test entry creates 199 when L - 10 < y.
  struct Case {
    const char* name;
    float ground, level, height;
    std::vector<u32> mounts;
  } cases[] = {
      {"g - 10 equal to y: mask 1", 110, 105, 20, {20, 22}},
      {"g not below L: no mask", 105, 105, 20, {19, 20, 21, 22}},
      {"y - H/2 below g: mask 10", 105, 106, 20, {19, 22}},
      {"y - H/2 above g: no mask", 95, 106, 2, {19, 20, 21, 22}},
      {"y - H/2 equal to g: no mask", 90, 106, 20, {19, 20, 21, 22}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene s;
    s.mask_entry = game::kMaskFirst;
    s.level = k.level;
    s.height = k.height;
    // The caller's mask keeps its default of 0, which makes "no mask chosen" visible as all four
    // mounts.
    const Emitted r = Emit(s, 4, 1, k.ground);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.probes, 1u);
    EXPECT_EQ(r.mounts, k.mounts);
  }
}

// Each pair of cases puts a height just inside a comparison and then exactly on it, where nothing
// is created. With K2 = 7, level 106 gives 99, below 100, and creates 196; level 107 gives exactly
// 100 and creates nothing.
TEST(MountEmitter, HeightTestsChooseTheObject) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  // One mount (mask 7, counter 1); y = 100, K1 = 5, K2 = 7, H = 20 (y - H/2 = 90).
  struct Case {
    const char* name;
    u32 entry, flag;
    float ground, level;
    std::vector<u32> ids;
  } cases[] = {
      {"no flag: L - K2 below y", game::kTestFirst, 0, 0, 106, {196}},
      {"no flag: L - K2 equal to y", game::kTestFirst, 0, 0, 107, {}},
      {"g - 10 not below y: L - K1 below y", game::kTestFirst, 1, 110, 104, {196}},
      {"g - 10 not below y: L - K1 equal to y", game::kTestFirst, 1, 110, 105, {}},
      {"g - 10 below y, g below L, y - H/2 below g", game::kTestFirst, 1, 109, 120, {198}},
      {"g - 10 below y, g equal to L", game::kTestFirst, 1, 109, 109, {}},
      {"g - 10 below y, y - H/2 equal to g", game::kTestFirst, 1, 90, 120, {}},
      {"probe entry: all below", game::kTestProbe, 1, 109, 120, {198}},
      {"probe entry: g - 10 equal to y", game::kTestProbe, 1, 110, 104, {}},
      {"199: L - 10 below y", game::kTest199, 0, 0, 109, {199}},
      {"199: L - 10 equal to y", game::kTest199, 0, 0, 110, {}},
      {"197: L - 10 below y", game::kTest197, 1, 0, 109, {197}},
      {"197: L - 10 equal to y", game::kTest197, 1, 0, 110, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene s;
    // Counter 1 under mask 7 lets mount 1 through, so the height test is reached once in every
    // case.
    s.frame = 1;
    s.test_entry = k.entry;
    s.level = k.level;
    const Emitted r = Emit(s, 1, k.flag, k.ground);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.ids, k.ids);
    EXPECT_EQ(r.mounts, std::vector<u32>(k.ids.size(), 19));
  }
}

// After creating 197 or 199, the emitter follows the new object's link at +192 and stores the
// unit's level at +132 of the linked record. Either the object or its link may be zero, and then
// nothing is written.
TEST(MountEmitter, ObjectsSevenAndNinePassTheLevelOn) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  struct Case {
    const char* name;
    u32 entry, object, link;
    bool written;
  } cases[] = {
      {"199 with a linked record", game::kTest199, kObject, kRecord, true},
      {"197 with a linked record", game::kTest197, kObject, kRecord, true},
      {"no object", game::kTest199, 0, kRecord, false},
      {"object without a link", game::kTest197, kObject, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Scene s;
    s.frame = 1;
    s.test_entry = k.entry;
    // 109.5 still passes the test, as 99.5 is below 100, and its bytes stand out against the
    // filling.
    s.level = 109.5f;
    Poison(kRecord, 256);
    PutRecord(kObject, {U32(192, k.link)});
    // Laid before the snapshot although Emit does it again: the second writing then repeats the
    // same bytes and does not show up as a change.
    Lay(s);
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}, {kObject, 256}, {kRecord, 256}});
    const Emitted r = Emit(s, 1, 0, 0.0f, 0, k.object);
    EXPECT_TRUE(r.slips.empty());
    EXPECT_EQ(r.mounts, std::vector<u32>{19});
    if (k.written) {
      EXPECT_EQ(snap.Describe(), "0x00630084: CD CD CD CD -> 00 00 DB 42\n") << "109.5 at +132";
    } else {
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

TEST(MountEmitter, ATableWordOutsideTheRoutineIsJumpedTo) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "test table" : "mask table");
    Scene s;
    s.frame = 2;
    constexpr u32 kElsewhere = 0x00272458;
    (second ? s.test_entry : s.mask_entry) = kElsewhere;
    // Under mask 9, counter 2 gives 0 to match. Mount 1 gives 1 and is passed over, mount 2 gives
    // 0, so the test table is first used at mount 2.
    if (second) s.mask_entry = game::kMask9;  // counter 2: mount 2 first
    Lay(s);
    StandIns in;
    in.Add(kElsewhere);
    in.Add(game::kSpawnMount);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, 4, 0});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kEmitter, Returns::kNothing, &slips);
    ASSERT_EQ(in.Calls(kElsewhere).size(), 1u);
    const RecordedCall& jump = in.Calls(kElsewhere)[0];
    EXPECT_EQ(jump.Sp(), kTestSp - 128) << "the frame is left as it is";
    EXPECT_EQ(jump.gpr[lifted::kS0], Arg32(kUnit));
    EXPECT_EQ(jump.gpr[lifted::kS1], Arg32(kBody));
    if (second) {
      EXPECT_EQ(jump.gpr[lifted::kS2], 2u) << "the mount of the first pass through the test";
      EXPECT_EQ(jump.gpr[lifted::kS3], 9u);
    }
    EXPECT_TRUE(in.Calls(game::kSpawnMount).empty());
    EXPECT_FALSE(slips.empty()) << "the jump does not restore the caller's registers";
  }
}

// Runs the emitter under a budget sweep over its address range and counts how often the mount loop
// head appears in the units.
TEST(MountEmitter, EveryInstructionIsOneBudgetUnitAndTheMountLoopHeadComesOncePerMount) {
  GuestTable table;
  AddGameRow(table, game::kEmitter);
  table.Register();
  const auto run = [](Context& ctx) {
    Scene s;
    s.mask_entry = game::kMaskFirst;
    s.test_entry = game::kTestFirst;
    // With g = 105 and y = 100, 95 is below y, g is below 120, and y - 10 = 90 is below g. These
    // same three comparisons choose mask 10 and then object 198.
    s.level = 120;  // mask 10 (counter 0: mounts 1 and 4), object 198 at each
    Lay(s);
    StandIns in;
    in.Add(game::kProbe274608, StandIns::ReturnsFloat(105.0f));
    in.Add(game::kSpawnMount, StandIns::Returns(0));
    SetArgs(ctx, {kUnit, kBody, 4, 1});
    CallGuest(ctx, game::kEmitter);
    std::string out;
    for (const RecordedCall& call : in.Calls(game::kSpawnMount))
      out += std::to_string(call.Arg(1)) + "@" + std::to_string(call.Arg(2)) + " ";
    return out;
  };
  const auto units = BudgetSweep(run, game::kEmitter, kEmitterEnd);
  size_t heads = 0;
  for (const u32 u : units) heads += u == 0x275DD0 ? 1 : 0;
  // Four, not two: a mount the mask rejects still passes through the loop head.
  EXPECT_EQ(heads, 4u);
  EXPECT_EQ(units.front(), game::kEmitter);
}

}  // namespace
