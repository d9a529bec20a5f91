// Tests of the unit stop and rebuild, the angle spring step and the part attachment
// (generated/guest/lifted_005/0016ded0.cpp). The spring's values are dyadic fractions, exact in
// single precision, so the expectations are plain arithmetic.
#include <gtest/gtest.h>

#include <bit>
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

constexpr u32 kPutWord = 0x00171528;
constexpr u32 kSpring = 0x001713A0, kAttach = 0x00171580;
constexpr u32 kRelease = 0x00184150;  // any routine address held in word +376

// The records start 0x400 apart, more than the 0x180 bytes watched for the unit and the 0x100 for
// the body, so a write to one cannot pass for a write to the other.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kPlace = 0x01000800;

// ---- stop ----

TEST(Stop, TakesTheUnitOutOfActionOnce) {
  struct Case {
    const char* name;
    u8 flags;
    u16 body_flags;
    u8 voice;
    u64 result;
    bool stops;
  };
  // A refused stop returns the bits that refused it. Byte +90 is bits 16 to 23 of the
  // little-endian 64-bit word at +88, so 0x40 reads as 0x400000, and 0xC1 gives 0xC00000 because
  // bit 0x01 is masked out. Body flags 0xFFFB have every bit but 0x0004 set and still let the stop
  // through, which pins the check to that one bit.
  const std::vector<Case> cases = {
      {"in action", 0x01, 0x0000, 7, 80, true},
      {"no voice still calls the stop with 80", 0x00, 0xFFFB, 80, 80, true},
      {"already out of action", 0x40, 0, 7, 0x400000, false},
      {"release done", 0x80, 0, 7, 0x800000, false},
      {"both", 0xC1, 0, 7, 0xC00000, false},
      {"body forbids it", 0x00, 0x0004, 7, 4, false},
  };
  Rows rows({game::kKill});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kVoiceStop);
    // Poison covers the whole record, so it has to come before the fields are set. The halfwords
    // +100 and +360 must read zero later, which would prove nothing on memory that was zero
    // already.
    Poison(kUnit, 0x180);
    Put32(kUnit, kBody);
    Put8(kUnit + 90, k.flags);
    Put8(kUnit + 121, k.voice);
    Put16(kBody + 2, k.body_flags);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    EXPECT_EQ(CallGuest(ctx, game::kKill, Returns::kWord).v0, k.result);
    if (!k.stops) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kVoiceStop}));
    // The voice must be read before 80 is stored over it: the first case passes 7 and leaves 80 in
    // +121.
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
    // The bit joins the flags already there, so 0x01 becomes 0x41.
    EXPECT_EQ(Get8(kUnit + 90), k.flags | 0x40);
    EXPECT_EQ(Get16(kUnit + 100), 0u);
    EXPECT_EQ(Get16(kUnit + 360), 0u);
    EXPECT_EQ(Get8(kUnit + 121), 80u);
    // The body is in the snapshot but not in this list, so a stop may read the body flags and must
    // not write them.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 90, 1}, {kUnit + 100, 2}, {kUnit + 360, 2}, {kUnit + 121, 1}}), "");
    // A second call sees bit 0x40 in the 64-bit word +88.
    SetArgs(ctx, {kUnit});
    EXPECT_EQ(CallGuest(ctx, game::kKill, Returns::kWord).v0, 0x400000u);
    EXPECT_EQ(s.Calls(game::kVoiceStop).size(), 1u);
  }
}

// The rebuild reuses the record's own memory, so what it needs from the old contents has to be
// read before the creation wipes them. The voice, model index, body pointer and halfword +4 go out
// as call arguments; the four floats at +272 must be back in place afterwards.
TEST(Rebuild, RebuildsInPlaceKeepingTheAimPoint) {
  struct Case {
    const char* name;
    u8 flags;
    u32 release;
    bool releases;
  };
  // The release call needs bit 0x80 of +90 clear and a nonzero address in +376. The second and
  // third cases each take away one of the two.
  const std::vector<Case> cases = {
      {"release routine runs", 0x01, kRelease, true},
      {"release already done", 0x80, kRelease, false},
      {"no release routine", 0x00, 0, false},
  };
  Rows rows({game::kRebuild, game::kCopyQuadword});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kVoiceStop);
    s.Add(kRelease);
    // The creation clears the record and puts its own values in.
    s.Add(game::kCreateOne, [](Context& c) {
      const u32 r = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 i = 0; i < 384; i += 4) Put32(r + i, 0);
      Put32(r, static_cast<u32>(c.gpr[lifted::kA2]));
      // 99.0 marks the creation's own value. Were the old floats not put back after the creation,
      // +272 would read 99 and the next three would read 0.
      PutF32(r + 272, 99.0f);
      Put64(r + 112, 0x0000000000000F00ull);
    });
    Put32(kUnit, kBody);
    Put16(kUnit + 4, 0x0123);
    // 0x85 has its top bit set, so a sign-extending load would hand the creation 0xFFFFFF85 and
    // fail the check on argument 0.
    Put8(kUnit + 6, 0x85);
    Put8(kUnit + 90, k.flags);
    Put8(kUnit + 121, 12);
    Put32(kUnit + 376, k.release);
    for (u32 i = 0; i < 4; ++i) PutF32(kUnit + 272 + 4 * i, 1.5f + static_cast<float>(i));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kPlace});
    CallGuest(ctx, game::kRebuild);
    // The copies run for real; the creation keeps its site whether the release ran or not.
    const u32 e = game::kRebuild;
    if (k.releases) {
      ASSERT_TRUE(CallsAre(s, {game::kVoiceStop, kRelease, game::kCreateOne}));
      EXPECT_EQ(s.Calls(kRelease)[0].Arg(0), kUnit);
      // The return addresses place each call by its offset from the entry. Without the release
      // only the +24 entry drops out.
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 24, e + 40}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kVoiceStop, game::kCreateOne}));
      EXPECT_EQ(ReturnAddresses(s), (std::vector<u32>{e + 16, e + 40}));
    }
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 12u);
    EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 0u);
    const RecordedCall& cr = s.Calls(game::kCreateOne)[0];
    EXPECT_EQ(cr.Arg(0), 0x85u) << "model index as a byte";
    EXPECT_EQ(cr.Arg(1), kUnit);
    EXPECT_EQ(cr.Arg(2), kBody);
    EXPECT_EQ(cr.Arg(3), 0x0123u);
    EXPECT_EQ(cr.Arg(4), kPlace);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kUnit + 272 + 4 * i), 1.5f + static_cast<float>(i));
    }
    // Bit 48 is 0x0001000000000000. The 0xF00 surviving beside it shows that the bit is ORed in
    // after the creation, not stored over the word.
    EXPECT_EQ(Get64(kUnit + 112), 0x0001000000000F00ull) << "bit 48 added to what the creation left";
    EXPECT_EQ(Get8(kUnit + 121), 0u) << "the voice byte is the creation's";
  }
}

TEST(PutWord, StoresAtPlus200OfAnObject) {
  Rows rows({kPutWord});
  Poison(kBody, 0x100);
  // The second window watches low guest memory because the first call passes object 0: a store
  // made without the null check would land at address 200, inside it.
  MemorySnapshot snap({{kBody, 0x100}, {0, 0x400}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0x11223344});
  CallGuest(ctx, kPutWord);
  EXPECT_EQ(snap.Describe(), "");
  SetArgs(ctx, {kBody, 0x11223344});
  CallGuest(ctx, kPutWord);
  EXPECT_EQ(Get32(kBody + 200), 0x11223344u);
  EXPECT_EQ(snap.ChangesOutside({{kBody + 200, 4}}), "");
}

// ---- angle spring ----

TEST(AngleSpring, StepsOrComesToRest) {
  constexpr u32 pa = 0x01000100, pv = 0x01000110, pk = 0x01000120;
  struct Case {
    const char* name;
    float a, v, e;
    u32 result;
    float a_after, v_after;
  };
  // Rest thresholds: error +0.125 / -0.25, rate +0.0625 / -0.125; range 3 .. -3, periods 6.
  // Damping 0.5, gain 0.5: V' = (V - 0.5 V) + 0.5 e, A' = V' + A.
  const std::vector<Case> cases = {
      {"near and slow (negative sides)", 0.25f, -0.09375f, -0.1875f, 1, 0.25f, 0.0f},
      {"positive error on the threshold is not near", 0.0f, 0.0f, 0.125f, 0, 0.0625f, 0.0625f},
      {"positive error beyond its own threshold", 0.0f, 0.0f, 0.1875f, 0, 0.09375f, 0.09375f},
      {"near but positive rate too fast", 0.0f, 0.0625f, 0.0f, 0, 0.03125f, 0.03125f},
      {"near and slow (positive sides)", 1.0f, 0.03125f, 0.0625f, 1, 1.0f, 0.0f},
      {"far with rate 0: V' = K e", 1.0f, 0.0f, 2.0f, 0, 2.0f, 1.0f},
      {"above the range by several periods", 14.0f, 0.5f, 2.0f, 0, -2.75f, 1.25f},
      {"below the range by several periods", -14.0f, -0.5f, -2.0f, 0, 2.75f, -1.25f},
      {"exactly on the upper bound stays", 2.0f, 1.0f, 1.0f, 0, 3.0f, 1.0f},
      {"exactly on the lower bound stays", -2.0f, -1.0f, -1.0f, 0, -3.0f, -1.0f},
  };
  Rows rows({kSpring});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // The error comes from the case whatever the angle and target are, so it can be set freely;
    // the two inputs are checked on the recorded call instead.
    s.Add(game::kDifference, StandIns::ReturnsFloat(k.e));
    // Limits for the negative side are stored as magnitudes, -0.25 as 0.25, while the lower range
    // bound keeps its sign.
    PutF32(0x0043E8A8, 0.125f);
    PutF32(0x0043E8AC, 0.25f);
    PutF32(0x0043E8B0, 0.0625f);
    PutF32(0x0043E8B4, 0.125f);
    PutF32(0x0043E8B8, 3.0f);
    PutF32(0x0043E8BC, 6.0f);
    PutF32(0x0043E8C0, -3.0f);
    PutF32(0x0043E8C4, 6.0f);
    PutF32(pa, k.a);
    PutF32(pv, k.v);
    PutF32(pk, 0.5f);
    PutF32(pk + 4, 0.5f);
    // The window also holds the two constants at pk, which the step may only read.
    MemorySnapshot snap({{0x01000100, 0x40}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {pa, pv, pk});
    SetFloatArg(ctx, 0, 0.75f);
    EXPECT_EQ(CallGuest(ctx, kSpring, Returns::kWord).v0, k.result);
    ASSERT_EQ(s.Calls(game::kDifference).size(), 1u);
    EXPECT_EQ(s.Calls(game::kDifference)[0].fpr[0], Bits(0.75f)) << "f12 = target";
    EXPECT_EQ(s.Calls(game::kDifference)[0].fpr[1], Bits(k.a)) << "f13 = angle";
    EXPECT_EQ(GetF32(pa), k.a_after);
    EXPECT_EQ(GetF32(pv), k.v_after);
    EXPECT_EQ(snap.ChangesOutside({{pa, 4}, {pv, 4}}), "");
  }
}

// ---- part attachment ----

TEST(AttachToPart, PlacesEveryPartOnThePartsMatrix) {
  constexpr u32 kTable = 0x01100000, kModel = 0x01000200, kModelParts = 0x01010000;
  constexpr u32 kObjParts = 0x01020000, kStage = 0x01030000, kBodyStage = 0x01030100;
  // With no parts the base matrix, flag and stage byte must still be updated, so those checks
  // stand outside the branch.
  for (const u16 count : {u16{0}, u16{2}}) {
    SCOPED_TRACE(count);
    Rows rows({kAttach});
    StandIns s;
    s.Add(game::kMatrixCopy);
    s.Add(game::kPartMatrix);
    s.Add(game::kProduct);
    Put32(game::kObjectTableWord, kTable);
    const u32 x = kTable + 384 * 3;
    Poison(x, 384);
    // All bits start set so that the one cleared shows: 0xFFFF becomes 0xFFDF, bit 0x20 gone.
    Put16(x + 2, 0xFFFF);
    Put16(x + 4, count);
    Put32(x + 160, kObjParts);
    Put32(x + 188, kStage);
    Put32(kModel + 160, kModelParts);
    Put32(kUnit, kBody);
    Put16(kBody + 280, 5);
    // The stage byte is reached through the body: its halfword +280 picks entry 5 of the same
    // object table, and that entry's +188 points to the stage whose +60 is copied.
    Put32(kTable + 384 * 5 + 188, kBodyStage);
    Put8(kBodyStage + 60, 0x2A);
    Put8(kStage + 60, 0x11);
    MemorySnapshot snap({{x, 384}, {kStage, 0x80}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kModel, 3, 4});
    CallGuest(ctx, kAttach);
    if (count == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kMatrixCopy}));
    } else {
      ASSERT_TRUE(
          CallsAre(s, {game::kMatrixCopy, game::kPartMatrix, game::kProduct, game::kPartMatrix, game::kProduct}));
      for (u32 j = 0; j < 2; ++j) {
        // Parts are 256 bytes apart, each with its matrix at +64, so part 1 uses 0x01020140. The
        // product reads and writes that same matrix, which is why the part matrix has to be built
        // first.
        const u32 q = kObjParts + 256 * j;
        const RecordedCall& n = s.Calls(game::kPartMatrix)[j];
        EXPECT_EQ(n.Arg(0), x);
        EXPECT_EQ(n.Arg(1), q);
        EXPECT_EQ(n.Arg(2), q + 64);
        const RecordedCall& m = s.Calls(game::kProduct)[j];
        EXPECT_EQ(m.Arg(0), q + 64);
        EXPECT_EQ(m.Arg(1), x + 64) << "the base matrix applied after the node";
        EXPECT_EQ(m.Arg(2), q + 64);
      }
    }
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(0), x + 64);
    // The last argument, 4, selects the model part: 0x01010000 + 256 x 4 = 0x01010400.
    EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), kModelParts + 256 * 4);
    EXPECT_EQ(Get8(kStage + 60), 0x2Au);
    EXPECT_EQ(Get16(x + 2), 0xFFDFu);
    EXPECT_EQ(snap.ChangesOutside({{x + 2, 2}, {kStage + 60, 1}}), "");
  }
}

}  // namespace
