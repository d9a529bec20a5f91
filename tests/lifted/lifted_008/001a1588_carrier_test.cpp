// Tests of the effect carrier, the descriptor burst and the one-shot effect objects
// (generated/guest/lifted_008/001a1588.cpp). Effect, matrix and sound routines are recording
// stand-ins. Wrapped angles come from a float32 model run at authoring time with exact fractions
// and rounding toward zero at every step (s = a + C1, q = trunc(s / C2) saturating at 2^31 - 1,
// float(q) toward zero, (s - C2 * q) - C1), with C1 = 1.0 and C2 = 4.0.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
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

constexpr u32 kCarrier = 0x001A1DB8;
constexpr u32 kOneShot = 0x001A20F8, kOneShotInline = 0x001A23F8;
constexpr u32 kObject = 0x00333580 + 256 * 6, kDesc = 0x01D00600, kE1 = 0x01E00000, kE2 = 0x01E00100;
constexpr u32 kMountRec = 0x01C60000, kParent = 0x01C61000;

// Patches the expected image, not guest memory. The bytes at .. at + 3 must lie inside r, as
// nothing checks the range.
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

void PutObject() {
  // The 0x5A fill makes an unexpected store visible, and a field that a routine should leave alone
  // reads 0x5A5A5A5A afterwards.
  Poison(kObject, 256, 0x5A);
  Put32(kObject + 32, kDesc);
  // Byte 12 is 0xFE so that its sign extension shows: ExpectBurst wants it as 0xFFFFFFFE, while
  // byte 13 arrives as plain 3.
  PutRecord(kObject, {U8(12, 0xFE), U8(13, 0x03), U32(24, 0x01C40000), U32(36, 0x01C50000)});
  // A zero descriptor means no burst, no single effects and no sound, so a test turns on just the
  // parts it fills in.
  Poison(kDesc, 256, 0);
}

// The burst's effect calls: count effects of type 7 with the object's bytes, block and vector.
void ExpectBurst(const RecordList<RecordedCall>& calls, size_t n) {
  // Reads the first n calls without a bounds check, so the caller has to assert the number of
  // calls beforehand. Later calls are left for the caller to check.
  for (size_t i = 0; i < n; ++i) {
    const RecordedCall& c = calls[i];
    const std::vector<u64> args = {7, kDesc + 32, kObject + 112, kObject + 128, kObject + 144, 0, 0, Arg32(0xFFFFFFFE)};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(c.Arg(k), args[static_cast<size_t>(k)]) << i << " " << k;
    EXPECT_EQ(c.Word(0), 3u);
    EXPECT_EQ(c.Word(2), 0x01C40000u);
  }
}

// The three copies into the object are expected in all cases, but effects need both a nonzero type
// and a nonzero count: {0, 3} and {7, 0} copy and spawn nothing.
TEST(DescriptorBurst, CopiesThenBurst) {
  struct Case {
    u16 type, count;
    size_t effects;
  } cases[] = {{7, 3, 3}, {0, 3, 0}, {7, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type * 100 + k.count);
    Rows rows({game::kDescriptorBurst});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kE1)));
    PutObject();
    // The halfwords at +6 and +14 have their top bit set. They must arrive in the object as
    // 0x00008006 and 0x0000900E, so a sign-extending load would fail.
    PutRecord(kDesc, {U16(2, k.type), U16(4, k.count), U16(6, 0x8006), U16(14, 0x900E)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kDescriptorBurst);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), k.effects);
    ExpectBurst(stand_ins.Calls(game::kEffectSpawn), k.effects);
    if (k.effects > 0) {
      // Fixes the size of the routine's stack frame at 112 bytes, as seen by the effect call.
      EXPECT_EQ(stand_ins.Calls(game::kEffectSpawn)[0].Sp(), kTestSp - 112);
    }
    // Object word +36 goes to +192, descriptor halfword +14 to +196 and descriptor halfword +6 to
    // +200.
    Set32(want, 192, 0x01C50000);
    Set32(want, 196, 0x900E);
    Set32(want, 200, 0x8006);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// A nonzero type at descriptor +8 or +10 spawns an effect, hands it to the owner routine together
// with object +48, and stores it at +216 or +220. A spawn that returns 0 is still handed on and
// stored, as the second effect of the first case shows.
TEST(EffectCarrier, StartLinksTwoEffects) {
  struct Case {
    u16 first, second;
    std::vector<u32> made;  // effect returned per linked spawn
  } cases[] = {{0x31, 0x32, {kE1, 0}}, {0, 0x32, {kE2}}, {0, 0, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.first + k.second);
    Rows rows({kCarrier, game::kDescriptorBurst, game::kStartSound});
    StandIns stand_ins;
    std::vector<StandIns::Behaviour> script;
    for (u32 e : k.made) script.push_back(StandIns::Returns(Arg32(e)));
    // The script answers by order of calls, not by link: in the second case the first answer, kE2,
    // belongs to the second link because type 0 makes no call.
    stand_ins.Add(game::kEffectSpawn, StandIns::Script(script));
    stand_ins.Add(game::kEffectOwner);
    stand_ins.Add(game::kSoundStart);
    PutObject();
    // Type and count at +2 and +4 stay 0, so the descriptor burst adds no calls and the recorded
    // spawns are the linked ones alone. The nonzero word at +112 gives the one sound start
    // expected below.
    PutRecord(kDesc, {U16(8, k.first), U16(10, k.second), U32(112, 40)});
    // Both links start at 0, so the expected image already holds 0 for a link whose type is 0.
    PutRecord(kObject, {U32(216, 0), U32(220, 0)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kCarrier);
    const auto& spawns = stand_ins.Calls(game::kEffectSpawn);
    ASSERT_EQ(spawns.size(), k.made.size());
    ASSERT_EQ(stand_ins.Calls(game::kEffectOwner).size(), k.made.size());
    // n counts the spawns made while i is the link. For types {0, 0x32} the loop reaches i = 1
    // with n still 0, so kE2 is expected at 216 + 4 = 220.
    size_t n = 0;
    for (u32 i = 0; i < 2; ++i) {
      const u16 type = i == 0 ? k.first : k.second;
      if (type == 0) continue;
      EXPECT_EQ(spawns[n].Arg(0), type);
      for (int a = 1; a < 8; ++a) EXPECT_EQ(spawns[n].Arg(a), 0u);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[n].Arg(0), Arg32(k.made[n]));
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[n].Arg(1), kObject + 48);
      Set32(want, 216 + 4 * i, k.made[n]);
      ++n;
    }
    EXPECT_EQ(stand_ins.Calls(game::kSoundStart).size(), 1u);
    Set32(want, 192, 0x01C50000);
    // Descriptor +14 and +6 are still 0 here, and the copies must replace the 0x5A fill with that.
    Set32(want, 196, 0);
    Set32(want, 200, 0);
    Set32(want, 4, 2);
    Set32(want, 16, game::kEffectCarrierUpdate);
    Set32(want, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// An effect counts as in use when its address is nonzero and its first halfword is nonzero; one
// such effect out of two is enough. The table covers a free first effect and a zero first address
// separately, since the search has to go on to the second link in both.
TEST(EffectCarrier, UpdateFollowsTheMountWhileAnEffectLives) {
  struct Case {
    const char* name;
    u32 e1, e2;
    u16 tag1, tag2;
    bool carrying;
  } cases[] = {
      {"first in use", kE1, kE2, 1, 0, true},
      {"only the second in use", kE1, kE2, 0, 2, true},
      {"first word 0, second in use", 0, kE2, 0, 2, true},
      {"both free", kE1, kE2, 0, 0, false},
      {"no effects", 0, 0, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEffectCarrierUpdate});
    StandIns stand_ins;
    stand_ins.Add(game::kProduct);
    stand_ins.Add(game::kCopyQuadword);
    stand_ins.Add(game::kMatrixAngles);
    PutObject();
    PutRecord(kObject, {U32(216, k.e1), U32(220, k.e2), U32(40, kMountRec)});
    // The word at +64 of the mount record is the parent. With it nonzero the matrix at object +48
    // comes from the product of parent and mount.
    Put32(kMountRec + 64, kParent);
    Put16(kE1, k.tag1);
    Put16(kE2, k.tag2);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    ctx.fpr[20] = 0x12345678;
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kEffectCarrierUpdate);
    // With no effect in use the routine must return before any matrix work and leave +4 alone, so
    // the whole record is unchanged.
    if (!k.carrying) {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(GetBytes(kObject, 256), want);
      continue;
    }
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kProduct, game::kCopyQuadword, game::kMatrixAngles}));
    // The mount's three calls are the routine's first three.
    const u32 u = game::kEffectCarrierUpdate;
    // Call n in the routine's text is expected to return to u + 16 + 8 * n, which gives 16, 24 and
    // 32 for n = 0 to 2.
    EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 16, u + 24, u + 32}));
    const RecordedCall& m = stand_ins.Calls(game::kProduct)[0];
    EXPECT_EQ(m.Arg(0), kObject + 48);
    EXPECT_EQ(m.Arg(1), kParent);
    EXPECT_EQ(m.Arg(2), kMountRec);
    // The copy takes object +96, the last row of the matrix at +48, into +128, and the angles
    // taken from the same matrix go to +144. Both read the product's result, hence the fixed
    // order.
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), kObject + 128);
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), kObject + 96);
    EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(0), kObject + 144);
    EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(1), kObject + 48);
    // Starting from the 0x5A fill, +4 has to be set to 2 on each update that carries.
    Set32(want, 4, 2);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// Free-standing (no mount, or a mount without parent): the scratch matrix at the frame's base,
// the base matrix with its diagonal scaled, rotated by the wrapped angles, then translated.
TEST(EffectCarrier, UpdateBuildsItsOwnMatrix) {
  struct Case {
    const char* name;
    bool mount;
    // The saturating row uses 1e10: s / 4 = 2.5e9 is capped at 2^31 - 1, which becomes 2147483520
    // as a float. Then 1e10 - 4 * 2147483520 = 1410065920, and taking off 1 rounds toward zero to
    // 1410065792.
    float x, y, z;
    // The x angle is negated before the wrap. In the first row x = 1 becomes -1, s = 0 and q = 0,
    // giving -1. For y = 7.5, s = 8.5 and q = 2, giving 8.5 - 8 - 1 = -0.5. For z = 1, s = 2 and q
    // = 0, giving 1.
    u32 wz, wx, wy;  // f12 of the Z, X and Y rotations
  } cases[] = {
      {"angles 1, 7.5, 1 without mount", false, 1.0f, 7.5f, 1.0f, Bits(1.0f), Bits(-1.0f), Bits(-0.5f)},
      {"saturating quotients, mount without parent", true, -1e10f, 1e10f, 0.0f, Bits(0.0f), Bits(1410065792.0f),
       Bits(1410065792.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kEffectCarrierUpdate});
    StandIns stand_ins;
    const u32 s = kTestSp - 128;
    std::vector<u8> base(64);
    // Sixteen different values, 0.5 to 15.5, let a scale applied to a wrong element show up.
    for (u32 i = 0; i < 16; ++i) Set32(base, 4 * i, Bits(0.5f + static_cast<float>(i)));
    stand_ins.Add(game::kMatrixCopy, StandIns::Writes(s, base));
    for (u32 r : {game::kRotZ, game::kRotateX, game::kRotateY}) stand_ins.Add(r);
    stand_ins.Add(game::kTranslate);
    // The scratch matrix lives in the routine's stack frame, so its 64 bytes are taken at the
    // moment of the call rather than after the return.
    stand_ins.Capture(game::kTranslate, {StandIns::AtRegister(lifted::kA1, 64)});
    PutObject();
    // These two guest constants are C1 and C2 of the wrap formula.
    PutF32(0x0043F86C, 1.0f);
    PutF32(0x0043F870, 4.0f);
    PutRecord(kObject, {U32(216, kE1), U32(220, 0), U32(40, k.mount ? kMountRec : 0), F32(144, k.x), F32(148, k.y),
                        F32(152, k.z), F32(160, 2.0f), F32(164, 4.0f), F32(168, 0.25f)});
    Put32(kMountRec + 64, 0);
    Put16(kE1, 1);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kEffectCarrierUpdate);
    ASSERT_EQ(stand_ins.Order(),
              (std::vector<u32>{game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}));
    // The own matrix's five calls follow the mount's three in the routine's text.
    const u32 u = game::kEffectCarrierUpdate;
    // Same rule as for the mount, continued: calls 3 to 7 return to u + 16 + 8 * n, that is u + 40
    // to u + 72, although the mount's calls are skipped in this run.
    EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{u + 40, u + 48, u + 56, u + 64, u + 72}));
    EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(0), s);
    EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(1), 0x002AC180u);
    const u32 want_f12[3] = {k.wz, k.wx, k.wy};
    const u32 rots[3] = {game::kRotZ, game::kRotateX, game::kRotateY};
    for (int i = 0; i < 3; ++i) {
      const RecordedCall& c = stand_ins.Calls(rots[i])[0];
      EXPECT_EQ(c.fpr[0], want_f12[i]) << i;
      EXPECT_EQ(c.Arg(0), s);
      EXPECT_EQ(c.Arg(1), s);
    }
    const RecordedCall& t = stand_ins.Calls(game::kTranslate)[0];
    EXPECT_EQ(t.Arg(0), kObject + 48);
    EXPECT_EQ(t.Arg(2), kObject + 128);
    std::vector<u8> scaled = base;
    // The scales at +160, +164 and +168 go to elements 0, 5 and 10, at byte offsets 0, 20 and 40.
    // The other thirteen elements must stay as copied.
    Set32(scaled, 0, Bits(1.0f));    // 0.5 * 2
    Set32(scaled, 20, Bits(22.0f));  // 5.5 * 4
    Set32(scaled, 40, Bits(2.625f)); // 10.5 * 0.25
    EXPECT_EQ(t.windows[0], scaled);
    EXPECT_EQ(Get32(kObject + 4), 2u);
  }
}

// Both forms spawn the burst first, then one effect for each nonzero type at descriptor +8 and
// +10, then start the sound if descriptor +112 is nonzero. They differ in the object word +192,
// which the inline form leaves untouched.
TEST(OneShotEffects, BothFormsStartTheirEffectsAndRunOut) {
  struct Case {
    u32 entry;
    u16 type, count, first, second;
    u32 sound;
    bool writes_192;
  } cases[] = {
      {kOneShot, 7, 2, 0, 0x42, 9, true},
      {kOneShotInline, 7, 2, 0, 0x42, 9, false},
      {kOneShotInline, 0, 5, 0x41, 0, 0, false},
      {kOneShot, 0, 0, 0, 0, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry + k.type);
    Rows rows({kOneShot, kOneShotInline, game::kDescriptorBurst, game::kStartSound});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kE1)));
    stand_ins.Add(game::kSoundStart);
    PutObject();
    PutRecord(kDesc, {U16(2, k.type), U16(4, k.count), U16(6, 6), U16(8, k.first), U16(10, k.second), U16(14, 14),
                      U32(112, k.sound), U32(116, 0x116), F32(120, 120.0f)});
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, k.entry);
    // A type of 0 cancels the burst whatever the count: the third case has count 5 and expects no
    // burst effects.
    const size_t burst = k.type != 0 ? k.count : 0;
    std::vector<u16> singles;
    // Keeps the order first, then second, and drops zeros, so {0, 0x42} gives a single call right
    // after the burst.
    for (u16 t : {k.first, k.second}) {
      if (t != 0) singles.push_back(t);
    }
    const auto& calls = stand_ins.Calls(game::kEffectSpawn);
    ASSERT_EQ(calls.size(), burst + singles.size());
    ExpectBurst(calls, burst);
    for (size_t i = 0; i < singles.size(); ++i) {
      const RecordedCall& c = calls[burst + i];
      // Unlike burst effects, the single ones get no descriptor block and no object bytes, just
      // the vectors at +128 and +144.
      const std::vector<u64> args = {singles[i], 0, 0, kObject + 128, kObject + 144, 0, 0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Word(2), 0u);
    }
    ASSERT_EQ(stand_ins.Calls(game::kSoundStart).size(), k.sound != 0 ? 1u : 0u);
    if (k.sound != 0) {
      const RecordedCall& c = stand_ins.Calls(game::kSoundStart)[0];
      EXPECT_EQ(c.Arg(0), 9u);
      EXPECT_EQ(c.Arg(1), 0x116u);
      EXPECT_EQ(c.Arg(2), kObject + 128);
      EXPECT_EQ(c.fpr[0], Bits(120.0f));
    }
    // For the inline form the expected word stays at the 0x5A fill.
    if (k.writes_192) Set32(want, 192, 0x01C50000);
    Set32(want, 196, 14);
    Set32(want, 200, 6);
    // The object ends with 1 at +4 and no routine at +16 or +20, in contrast to the carrier's 2
    // and its update routine.
    Set32(want, 4, 1);
    Set32(want, 16, 0);
    Set32(want, 20, 0);
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// Pins which loop heads a run passes and how often. The start loops pass their head twice even if
// a type is 0, and the inline form has separate heads for its burst and its single effects.
TEST(ObjectLoopHeads, ChargedAtTheNamedHeads) {
  struct Case {
    const char* name;
    u32 entry;
    u16 count;
    u32 e1, e2;
    u16 tag1;
    u32 mount;
    // For a free first effect and a used second one, the search loops back once through 0x1A1EBC.
    // A zero first address takes a path that passes no head at all.
    std::vector<u32> heads;
  } cases[] = {
      {"burst of 3", game::kDescriptorBurst, 3, 0, 0, 0, 0, {0x1A20A0, 0x1A20A0, 0x1A20A0}},
      {"carrier start", kCarrier, 0, 0, 0, 0, 0, {0x1A1DF0, 0x1A1DF0}},
      {"one-shot", kOneShot, 0, 0, 0, 0, 0, {0x1A2120, 0x1A2120}},
      {"one-shot inline, burst of 2", kOneShotInline, 2, 0, 0, 0, 0, {0x1A2448, 0x1A2448, 0x1A2490, 0x1A2490}},
      {"update, first in use", game::kEffectCarrierUpdate, 0, kE1, 0, 1, 0, {0x1A1ED4}},
      {"update, first free, second in use", game::kEffectCarrierUpdate, 0, kE1, kE2, 0, 0, {0x1A1EBC}},
      {"update, first word 0", game::kEffectCarrierUpdate, 0, 0, kE2, 0, 0, {}},
      {"update, mount without parent", game::kEffectCarrierUpdate, 0, kE1, 0, 1, kMountRec, {0x1A1ED4, 0x1A1F14}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(
        {game::kDescriptorBurst, kCarrier, kOneShot, kOneShotInline, game::kEffectCarrierUpdate, game::kStartSound});
    StandIns stand_ins;
    for (u32 a :
         {game::kEffectSpawn, game::kEffectOwner, game::kSoundStart, game::kProduct, game::kCopyQuadword,
          game::kMatrixAngles, game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate}) {
      stand_ins.Add(a);
    }
    PutObject();
    // The type is fixed at 7, so the count alone decides how often the burst loop runs.
    PutRecord(kDesc, {U16(2, 7), U16(4, k.count), U16(8, 0x31)});
    PutRecord(kObject, {U32(216, k.e1), U32(220, k.e2), U32(40, k.mount)});
    // The mount record has no parent, so the last case falls through to the object's own matrix
    // and passes the extra head 0x1A1F14.
    Put32(kMountRec + 64, 0);
    Put16(kE1, k.tag1);
    Put16(kE2, 1);
    Context ctx = NewGuestContext();
    // Has to be attached to the same context before the call, or the heads passed would not be
    // recorded.
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, k.entry);
    EXPECT_EQ(heads.Heads(), k.heads);
  }
}

}  // namespace
