// Tests of the multi-part unit's part aiming and attached-unit posing, the attachment at mount
// points 13 and 14 and the release routine of the shared update's kinds
// (generated/guest/lifted_005/0016ded0.cpp). The ramp's values are chosen exact in single precision
// (15 / 30 = 0.5; 0.5 x a dyadic difference).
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

// The records stand at least 0x400 apart, so the snapshots of 0x180 bytes at a unit, 0x100 at a
// body and 0x200 at the parameters cannot overlap.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kTarget = 0x01000800, kParams = 0x01001000;
// kA and kC are the records of the units attached at mounts 13 and 14. The tests store kQA and kQC
// in their first words, and the routines reach the attached bodies through those words.
constexpr u32 kParts = 0x01010000, kA = 0x01002000, kQA = 0x01002400, kC = 0x01003000, kQC = 0x01003400;

// ---- attachment and release ----

TEST(AttachAtMount, FillsTheSelectedSlotAndTheBodysAngles) {
  struct Case {
    const char* name;
    u32 selector;
    // A result of 0 means that no unit was attached. The routine then has no first word to follow
    // and must leave the body alone.
    u64 record;  // the attach routine's v0
    // The mount is the number expected as the attach routine's third argument; the slot is the
    // byte offset of the pointer in the unit, 236 for mount 13 and 240 for mount 14.
    u32 mount, slot;
  };
  // The selector 0x80000000 has just its top bit set, so a test of the low bit or a signed
  // comparison with zero would wrongly pick mount 14 for it.
  const std::vector<Case> cases = {
      {"mount 13", 1, kA, 13, 236},
      {"any nonzero selector is 13", 0x80000000, kA, 13, 236},
      {"mount 14", 0, kA, 14, 240},
      {"no such unit clears the slot", 0, 0, 14, 240},
  };
  Rows rows({game::kLinkUnit});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAttachUnit, StandIns::Returns(k.record));
    Poison(kUnit, 0x180);
    Poison(kQA, 0x100);
    // The link from the attached record to its body must be in place before the call, because the
    // routine returns this word and writes the two angles behind it.
    Put32(kA, kQA);
    // Mount 13 takes its two angles from the first two constants, 1.5 and 2.5. Mount 14 uses the
    // third, -0.5, for both. The values differ so that a read of the wrong constant shows.
    PutF32(0x0043E798, 1.5f);
    PutF32(0x0043E79C, 2.5f);
    PutF32(0x0043E7A0, -0.5f);
    // Taken after the last setup write, so the differences come from the routine alone. The
    // attached record is included to show that it is read but not written.
    MemorySnapshot snap({{kUnit, 0x180}, {kQA, 0x100}, {kA, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, 7, k.selector});
    const GuestResult r = CallGuest(ctx, game::kLinkUnit, Returns::kWord);
    ASSERT_TRUE(CallsAre(s, {game::kAttachUnit}));
    EXPECT_EQ(s.Calls(game::kAttachUnit)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kAttachUnit)[0].Arg(1), 7u);
    EXPECT_EQ(s.Calls(game::kAttachUnit)[0].Arg(2), k.mount);
    EXPECT_EQ(Get32(kUnit + k.slot), static_cast<u32>(k.record));
    // The slot was filled by Poison before the call, so finding 0 there proves that the routine
    // stores the failed result too and does not leave an old pointer behind.
    if (k.record == 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(snap.ChangesOutside({{kUnit + k.slot, 4}}), "");
      continue;
    }
    EXPECT_EQ(r.v0, kQA);
    EXPECT_EQ(GetF32(kQA + 32), k.mount == 13 ? 1.5f : -0.5f);
    EXPECT_EQ(GetF32(kQA + 36), k.mount == 13 ? 2.5f : -0.5f);
    // Eight bytes from +32 cover the two floats at +32 and +36. Together with the slot they are
    // the whole set of writes allowed.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + k.slot, 4}, {kQA + 32, 8}}), "");
  }
}

// The routine tests each of three object words and releases the nonzero ones in a fixed order,
// then passes the voice byte on if it is below 80. The cases 79 and 80 sit on either side of that
// limit.
TEST(PowerRelease, FreesTheObjectsAndLetsTheLoopFade) {
  struct Case {
    const char* name;
    u32 o1, o2, own;
    u8 voice;
    std::vector<u32> released;
    // One offset for each release call. When a word is 0 its call is skipped but the later calls
    // keep their places: with the second object alone the list is just 24.
    std::vector<u32> sites;  // the releases' return addresses, from the routine's entry
    bool fades;
  };
  // Each object word has its own release call; the voice's stop is a tail call.
  const std::vector<Case> cases = {
      {"everything held",
       0x01100000,
       0x01100100,
       0x01100200,
       79,
       {0x01100000, 0x01100100, 0x01100200},
       {16, 24, 32},
       true},
      {"second power object only, voice 80", 0, 0x01100100, 0, 80, {0x01100100}, {24}, false},
      {"the unit's own object only", 0, 0, 0x01100200, 80, {0x01100200}, {32}, false},
      {"nothing", 0, 0, 0, 200, {}, {}, false},
      {"only the voice", 0, 0, 0, 0, {}, {}, true},
  };
  Rows rows({game::kBehaviourRelease});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRelease);
    s.Add(game::kVoiceStop);
    Put32(game::kFPowerA, k.o1);
    Put32(game::kFPowerB, k.o2);
    Put8(game::kPowerVoice, k.voice);
    Put32(kUnit + 44, k.own);
    // The object words and the voice byte are set before this point, so an unchanged snapshot
    // means that the routine leaves the old pointers standing after the release and does not zero
    // them.
    MemorySnapshot snap({{kUnit, 0x180}, {game::kFPowerA, 16}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    CallGuest(ctx, game::kBehaviourRelease);
    std::vector<u32> released;
    for (const RecordedCall& r : s.Calls(game::kRelease)) released.push_back(static_cast<u32>(r.Arg(0)));
    // Vectors compare element by element, so this checks the order of the releases as well as
    // their arguments: first power object, second power object, the unit's own object.
    EXPECT_EQ(released, k.released);
    std::vector<u32> ras;
    for (u32 o : k.sites) ras.push_back(game::kBehaviourRelease + o);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kRelease)), ras);
    ASSERT_EQ(s.Calls(game::kVoiceStop).size(), k.fades ? 1u : 0u);
    if (k.fades) {
      EXPECT_EQ(s.Order().back(), game::kVoiceStop);
      // A tail call leaves the return address of the routine's own caller in place, which is the
      // sentinel here. An ordinary call would show an address inside the routine instead.
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Ra(), kReturnSentinel);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), k.voice);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    EXPECT_EQ(snap.Describe(), "") << "the words keep their values";
  }
}

// ---- attached-unit posing ----

TEST(PartChain, PosesTheAttachedBodiesByGroupAndState) {
  // An active body gets motion 1 and angle 0; a body at rest gets motion 0 and the rest angle of
  // its mount.
  struct Pose {
    u32 body, motion;
    float angle;
  };
  struct Case {
    const char* name;
    i8 group;
    // The high four bits hold the major state: 0x13 is state 1 and 0x85 is state 8. In states 7
    // and 8 a group that would be active is posed at rest, while 0x91, state 9, still counts as
    // active.
    u8 state;
    bool a, c;
    std::vector<Pose> poses;
    // A return address lies 8 bytes past its call. The calls at +16, +24, +32 and +40 therefore
    // appear as 24, 32, 40 and 48, so 24 means mount 13 active and 48 means mount 14 at rest.
    std::vector<u32> sites;  // the poses' return addresses, from the routine's entry
  };
  // Rest angles 0.25 (mount 13) and -0.75 (mount 14). Each mount has two pose calls of its own,
  // the active one's first: mount 13's at entry + 16 and + 24, mount 14's at + 32 and + 40.
  const std::vector<Case> cases = {
      {"group 0: nothing posed", 0, 0x10, true, true, {}, {}},
      {"group -1: nothing posed", -1, 0x10, true, true, {}, {}},
      {"group 1: both at rest", 1, 0x10, true, true, {{kQA, 0, 0.25f}, {kQC, 0, -0.75f}}, {32, 48}},
      {"group 2: mount 13 active", 2, 0x13, true, true, {{kQA, 1, 0.0f}, {kQC, 0, -0.75f}}, {24, 48}},
      {"group 2 in major state 7: rest", 2, 0x70, true, true, {{kQA, 0, 0.25f}, {kQC, 0, -0.75f}}, {32, 48}},
      {"group 3: mount 14 active", 3, 0x91, true, true, {{kQA, 0, 0.25f}, {kQC, 1, 0.0f}}, {32, 40}},
      {"group 4: both active", 4, 0x00, true, true, {{kQA, 1, 0.0f}, {kQC, 1, 0.0f}}, {24, 40}},
      {"group 4 in major state 8: rest", 4, 0x85, true, true, {{kQA, 0, 0.25f}, {kQC, 0, -0.75f}}, {32, 48}},
      {"group 5: both at rest", 5, 0x00, true, true, {{kQA, 0, 0.25f}, {kQC, 0, -0.75f}}, {32, 48}},
      {"no unit at 13", 4, 0x00, false, true, {{kQC, 1, 0.0f}}, {40}},
  };
  Rows rows({game::kChain});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kPartList);
    s.Add(game::kPoseBody);
    Put32(kUnit, kBody);
    // The group is a signed byte. The cast stores -1 as 0xFF, and the routine has to read it back
    // as negative to pose nothing.
    Put8(kUnit + 9, static_cast<u8>(k.group));
    Put8(kUnit + 91, k.state);
    Put32(kUnit + 236, k.a ? kA : 0);
    Put32(kUnit + 240, k.c ? kC : 0);
    Put32(kA, kQA);
    Put32(kC, kQC);
    // The halfword at +280 is copied from the main body to each attached body that is posed. Three
    // different values tell a copy from an untouched field and one body from the other.
    Put16(kBody + 280, 0x0123);
    Put16(kQA + 280, 0xAAAA);
    Put16(kQC + 280, 0xBBBB);
    PutF32(0x0043E808, 0.25f);
    PutF32(0x0043E80C, -0.75f);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kChain);
    // Stops the test before the indexing below if nothing was called. The part list comes first
    // even in groups 0 and -1, where no body is posed.
    ASSERT_FALSE(s.Order().empty());
    EXPECT_EQ(s.Order()[0], game::kPartList);
    EXPECT_EQ(s.Calls(game::kPartList)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kPartList)[0].Arg(1), kBody);
    ASSERT_EQ(s.Calls(game::kPoseBody).size(), k.poses.size());
    for (size_t i = 0; i < k.poses.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kPoseBody)[i].Arg(0), k.poses[i].body);
      EXPECT_EQ(s.Calls(game::kPoseBody)[i].Arg(1), k.poses[i].motion);
      // The float register is recorded as raw bits, so the expected angle is turned into bits as
      // well and must match exactly.
      EXPECT_EQ(s.Calls(game::kPoseBody)[i].fpr[0], Bits(k.poses[i].angle));
    }
    EXPECT_EQ(s.Calls(game::kPartList)[0].Ra(), game::kChain + 16);
    std::vector<u32> ras;
    for (u32 o : k.sites) ras.push_back(game::kChain + o);
    EXPECT_EQ(ReturnAddresses(s.Calls(game::kPoseBody)), ras);
    // Groups 0 and -1 leave both halfwords alone. The presence of a unit is checked for mount 13
    // alone, since every case here has one at mount 14.
    const bool posed = k.group > 0;
    EXPECT_EQ(Get16(kQA + 280), posed && k.a ? 0x0123u : 0xAAAAu);
    EXPECT_EQ(Get16(kQC + 280), posed ? 0x0123u : 0xBBBBu);
  }
}

// The routine starts the motion and then passes the body's angle at +32, the wanted angle and a
// constant to the turn routine. Whatever that returns is stored back at +32, so 0.5 becomes the
// 0.625 given here.
TEST(PoseBody, KeepsTheMotionAndTurnsTheAngle) {
  Rows rows({game::kPoseBody});
  StandIns s;
  s.Add(game::kMotionStart);
  s.Add(game::kTurnToward, StandIns::ReturnsFloat(0.625f));
  PutF32(kQA + 32, 0.5f);
  PutF32(0x0043E810, 0.125f);
  MemorySnapshot snap({{kQA, 0x100}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kQA, 1});
  SetFloatArg(ctx, 0, 2.0f);
  CallGuest(ctx, game::kPoseBody);
  ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurnToward}));
  const RecordedCall& m = s.Calls(game::kMotionStart)[0];
  EXPECT_EQ(m.Arg(0), kQA);
  EXPECT_EQ(m.Arg(1), 1u);
  EXPECT_EQ(m.Arg(2), 80u);
  EXPECT_EQ(m.Arg(3), 0u);
  const RecordedCall& t = s.Calls(game::kTurnToward)[0];
  EXPECT_EQ(t.fpr[0], Bits(0.5f));
  EXPECT_EQ(t.fpr[1], Bits(2.0f));
  EXPECT_EQ(t.fpr[2], Bits(0.125f));
  EXPECT_EQ(GetF32(kQA + 32), 0.625f);
  EXPECT_EQ(snap.ChangesOutside({{kQA + 32, 4}}), "");
}

// ---- the list of aimed parts ----

TEST(PartList, BuildsTheListBySetUpCode) {
  struct Case {
    const char* name;
    // The code is read from the parameters at +42, reached through the body's pointer at +220. It
    // decides how far the template list is altered. Code 1 also looks at the body's first
    // halfword, where 100 selects the full list.
    u8 code;
    u16 body_id;
    i8 group;
    // The number of 16-byte entries handed to the walk. Four entries fill the 64 bytes captured
    // below.
    u32 n;
    // Full fills the pointers of four entries. Partial fills those of two and replaces their
    // leading bytes as well. With neither set the template goes through unchanged.
    bool full, partial;
  };
  const std::vector<Case> cases = {
      {"code 0, group 1: full list, aim", 0, 5, 1, 4, true, false},
      {"code 1 with body 100: full list", 1, 100, 2, 4, true, false},
      {"code 1 otherwise: partial", 1, 99, 1, 2, false, true},
      {"code 2: partial", 2, 100, 0, 2, false, true},
      {"code 3: partial", 3, 100, -1, 2, false, true},
      {"code 4: template as it is", 4, 100, 1, 4, false, false},
  };
  Rows rows({game::kPartList});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kWalkParts);
    // The list has to be copied at the moment of the call. It lies in the routine's stack frame,
    // which is no longer valid once the routine has returned.
    s.Capture(game::kWalkParts, {StandIns::AtRegister(lifted::kA2, 64)});
    // The template gets the bytes 0x40 to 0x7F, each different, so a byte copied to the wrong
    // offset is noticed.
    for (u32 i = 0; i < 64; ++i) Put8(0x00434058 + i, static_cast<u8>(0x40 + i));
    Put32(kUnit, kBody);
    Put8(kUnit + 9, static_cast<u8>(k.group));
    Put16(kBody, k.body_id);
    Put32(kBody + 220, kParams);
    Put8(kParams + 42, k.code);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kPartList);
    ASSERT_TRUE(CallsAre(s, {game::kWalkParts}));
    const RecordedCall& w = s.Calls(game::kWalkParts)[0];
    EXPECT_EQ(w.Arg(0), kUnit);
    EXPECT_EQ(w.Arg(1), kBody);
    EXPECT_GE(w.Arg(2), w.Sp()) << "the list lives in the caller's frame";
    EXPECT_EQ(w.Arg(3), k.n);
    // The fifth argument chooses between aiming and releasing. Just group 1 aims; groups 2, 0 and
    // -1 have the same list walked for release.
    EXPECT_EQ(w.Arg(4), k.group == 1 ? 1u : 0u);
    const std::vector<u8>& l = w.windows.at(0);
    std::vector<u8> expected(64);
    for (u32 i = 0; i < 64; ++i) expected[i] = static_cast<u8>(0x40 + i);
    // Writes a word with its lowest byte first, as the guest stores it.
    const auto put = [&](u32 at, u32 v) {
      for (u32 b = 0; b < 4; ++b) expected[at + b] = static_cast<u8>(v >> (8 * b));
    };
    // For each entry the offsets in the unit of its held flag, its ramp and its last target. The
    // third and fourth entries keep flag and ramp far from the others, at 380 to 383.
    const u32 words[4][3] = {{12, 13, 28}, {14, 15, 32}, {380, 381, 36}, {382, 383, 40}};
    if (k.full || k.partial) {
      for (u32 e = 0; e < (k.full ? 4u : 2u); ++e) {
        // The three pointers follow the entry's first word. For the second entry's last target, e
        // = 1 and j = 2 give offset 16 + 4 + 8 = 28, which receives kUnit + 32.
        for (u32 j = 0; j < 3; ++j) put(16 * e + 4 + 4 * j, kUnit + words[e][j]);
      }
    }
    // The first two entries get a new part, parent part and channel. Their fourth byte keeps the
    // template's value, 0x43 and 0x53, as do the last two entries, which a count of 2 leaves out
    // of the walk.
    if (k.partial) {
      expected[0] = 13;
      expected[1] = 3;
      expected[2] = 2;
      expected[16] = 17;
      expected[17] = 3;
      expected[18] = 1;
    }
    EXPECT_EQ(l, expected);
  }
}

// The walk hands on addresses 16 bytes apart and does not choose per entry: the one mode argument
// settles the callee for the whole list. The entries need no contents here, because both callees
// are replaced.
TEST(PartWalk, CallsTheAimOrTheReleaseForEachEntry) {
  Rows rows({game::kWalkParts});
  for (const u32 mode : {1u, 0u}) {
    SCOPED_TRACE(mode);
    StandIns s;
    s.Add(game::kAimPart16F6E8);
    s.Add(game::kReleasePart);
    constexpr u32 list = 0x01004000;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, list, 3, mode});
    CallGuest(ctx, game::kWalkParts);
    const u32 callee = mode != 0 ? game::kAimPart16F6E8 : game::kReleasePart;
    ASSERT_TRUE(CallsAre(s, {callee, callee, callee}));
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(s.Calls(callee)[i].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(callee)[i].Arg(1), kBody);
      EXPECT_EQ(s.Calls(callee)[i].Arg(2), list + 16 * i);
    }
  }
}

// ---- aiming and releasing one part ----

constexpr u32 kEntry = 0x01004000;
// Part records are 256 bytes long. The entry's first byte, 5, leads to kP and its second, 2, to
// kQ, the part that kP takes its reference from.
constexpr u32 kP = kParts + 256 * 5, kQ = kParts + 256 * 2;

// Lays out one list entry and the unit's fields that it points to. A tracking pointer of 0 means
// that the entry remembers no last target, although the unit's word is still filled to show that
// it stays unread and unwritten.
void PutEntry(u8 flag, u8 ramp, u32 last_word, bool tracks) {
  Put8(kEntry, 5);
  Put8(kEntry + 1, 2);
  Put8(kEntry + 2, 3);
  Put32(kEntry + 4, kUnit + 12);
  Put32(kEntry + 8, kUnit + 13);
  Put32(kEntry + 12, tracks ? kUnit + 28 : 0);
  Put8(kUnit + 12, flag);
  Put8(kUnit + 13, ramp);
  Put32(kUnit + 28, last_word);
  Put32(kBody + 160, kParts);
}

// The result is old + t x (aim - old) with t = ramp / 30. At ramp 15 the first angle is 1 + 0.5 x
// (3 - 1) = 2 and the third is 3 + 0.5 x (-1 - 3) = 1.
TEST(AimPart, TakesThePartAndRampsTheAimIn) {
  struct Case {
    const char* name;
    u8 flag, ramp;
    u32 target, last;
    bool tracks;
    bool takes;
    // The ramp is used first and counted up afterwards, so a part just taken is posed with t = 0
    // and leaves 1 behind. Counting stops at 31, which keeps the byte from wrapping round to 0.
    u8 ramp_after;
    std::vector<float> angles;  // after; the pose before is (1, 2, 3), the aim gives (3, 6, -1)
  };
  const std::vector<Case> cases = {
      {"first frame: taken, t = 0", 0, 9, kTarget, kTarget, true, true, 1, {1.0f, 2.0f, 3.0f}},
      {"held, half way", 1, 15, kTarget, kTarget, true, false, 16, {2.0f, 4.0f, 1.0f}},
      {"ramp 30: t = 1", 1, 30, kTarget, kTarget, true, false, 31, {3.0f, 6.0f, -1.0f}},
      {"ramp 31 stays", 1, 31, kTarget, kTarget, true, false, 31, {3.0f, 6.0f, -1.0f}},
      {"target changed: ramp restarts", 1, 20, kTarget, kA, true, false, 1, {1.0f, 2.0f, 3.0f}},
      {"no tracking word", 1, 15, kTarget, kA, false, false, 16, {2.0f, 4.0f, 1.0f}},
      {"flag 2 counts as not held", 2, 15, kTarget, kTarget, true, true, 1, {1.0f, 2.0f, 3.0f}},
  };
  Rows rows({game::kAimPart16F6E8, game::kCopyQuadword});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kPartMask);
    s.Add(game::kHeightPoint);
    // The aim writes straight into the part's angles. The routine must have saved the old pose
    // before this call, or the cases with t = 0 could not give (1, 2, 3) again.
    s.Add(game::kAimPart, [](Context& c) {
      const u32 p = static_cast<u32>(c.gpr[lifted::kA0]);
      PutF32(p + 144, 3.0f);
      PutF32(p + 148, 6.0f);
      PutF32(p + 152, -1.0f);
    });
    s.Add(game::kWalk);
    PutEntry(k.flag, k.ramp, k.last, k.tracks);
    Put32(kUnit + 368, k.target);
    PutF32(kP + 144, 1.0f);
    PutF32(kP + 148, 2.0f);
    PutF32(kP + 152, 3.0f);
    Put8(kP + 184, 0);
    Put8(kP + 185, 4);
    Put32(kP + 192, 77);
    Put32(kP + 196, 99);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, kEntry});
    CallGuest(ctx, game::kAimPart16F6E8);
    std::vector<u32> order;
    if (k.takes) order.push_back(game::kPartMask);
    order.insert(order.end(), {game::kHeightPoint, game::kAimPart, game::kWalk});
    ASSERT_EQ(s.Order(), order);
    // A flag other than 1 is treated as not held and is replaced by 1, as the case with flag 2
    // shows.
    EXPECT_EQ(Get8(kUnit + 12), k.takes ? 1u : k.flag);
    EXPECT_EQ(Get8(kUnit + 13), k.ramp_after);
    if (k.takes) {
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(0), kBody);
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 5u);
      // The mask has one bit for the entry's channel: 1 shifted left by 3 is 8.
      EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 8u);
      EXPECT_EQ(Get8(kP + 184), 1u);
      EXPECT_EQ(Get8(kP + 185), 255u);
      EXPECT_EQ(Get32(kP + 192), 0u);
      EXPECT_EQ(Get32(kP + 196), 30u);
    } else {
      // A part already held must not be set up again on each frame, so the values planted before
      // the call are still there.
      EXPECT_EQ(Get8(kP + 185), 4u);
      EXPECT_EQ(Get32(kP + 196), 99u);
    }
    // With tracking the word takes the current target, which is how a change is noticed on the
    // next call. Without it the old value stays and a different target does not restart the ramp.
    EXPECT_EQ(Get32(kUnit + 28), k.tracks ? kTarget : k.last);
    const RecordedCall& point = s.Calls(game::kHeightPoint)[0];
    EXPECT_EQ(point.Arg(1), kTarget);
    EXPECT_EQ(point.fpr[0], Bits(0.75f));
    const RecordedCall& aim = s.Calls(game::kAimPart)[0];
    EXPECT_EQ(aim.Arg(0), kP);
    EXPECT_EQ(aim.Arg(1), kQ + 64);
    EXPECT_EQ(aim.Arg(2), kQ + 80);
    // The point has to be the buffer that the height routine was given just before, so the two
    // calls are tied by address and the order of the steps matters.
    EXPECT_EQ(aim.Arg(3), point.Arg(0));
    EXPECT_EQ(aim.Arg(4), 0x003CBEE0u);
    EXPECT_EQ(aim.fpr[0], Bits(0.25f));
    EXPECT_EQ(aim.fpr[1], Bits(0.25f));
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(GetF32(kP + 144 + 4 * i), k.angles[i]) << "angle " << i;
    }
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), kP);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), kQ + 64);
  }
}

// Losing the target sets the ramp to 0 but keeps the flag, the last target and the pose. A target
// that returns is therefore blended in from the held pose, without taking the part again.
TEST(AimPart, WithoutATargetHoldsThePose) {
  Rows rows({game::kAimPart16F6E8});
  StandIns s;
  s.Add(game::kPartMask);
  s.Add(game::kHeightPoint);
  s.Add(game::kAimPart);
  s.Add(game::kWalk);
  PutEntry(1, 12, kTarget, true);
  Put32(kUnit + 368, 0);
  MemorySnapshot snap({{kUnit, 0x180}, {kParts, 0x800}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody, kEntry});
  CallGuest(ctx, game::kAimPart16F6E8);
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get8(kUnit + 13), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 13, 1}}), "");
}

// Here every nonzero flag tried counts as held, 0xFF included, whereas the aim accepts 1 alone.
TEST(ReleasePart, HandsTheHeldPartBackToTheParentsMotion) {
  Rows rows({game::kReleasePart});
  for (const u8 flag : {u8{0}, u8{1}, u8{0xFF}}) {
    SCOPED_TRACE(int{flag});
    StandIns s;
    s.Add(game::kPartMask);
    s.Add(game::kMotionAt, StandIns::Returns(0x55));
    PutEntry(flag, 17, kTarget, true);
    Put8(kP + 184, 1);
    Put8(kP + 185, 255);
    // The parent's three motion fields get different values so that each can be recognised among
    // the arguments of the motion call below.
    Put8(kQ + 185, 6);
    Put8(kQ + 187, 0x81);
    Put16(kQ + 188, 0x1234);
    MemorySnapshot snap({{kUnit, 0x180}, {kParts, 0x800}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody, kEntry});
    const GuestResult r = CallGuest(ctx, game::kReleasePart, Returns::kWord);
    if (flag == 0) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kPartMask, game::kMotionAt}));
    EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(1), 5u);
    // Bit 0 and bit 3 together make 1 + 8 = 9. The motion call that follows names channel 3 alone,
    // with mask 8.
    EXPECT_EQ(s.Calls(game::kPartMask)[0].Arg(2), 9u) << "channel 0 and the entry's channel 3";
    const RecordedCall& m = s.Calls(game::kMotionAt)[0];
    EXPECT_EQ(m.Arg(0), kBody);
    EXPECT_EQ(m.Arg(1), 8u);
    EXPECT_EQ(m.Arg(2), 6u);
    EXPECT_EQ(m.Arg(3), 0x1234u);
    EXPECT_EQ(m.Arg(4), 60u);
    EXPECT_EQ(m.Arg(5), 0x81u);
    EXPECT_EQ(Get8(kUnit + 12), 0u);
    EXPECT_EQ(Get8(kP + 184), 0u);
    EXPECT_EQ(Get8(kP + 185), 255u);
    // Keeping the ramp does no harm: the flag is now 0, so the next aim takes the part anew and
    // starts its ramp from 0.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 12, 1}, {kP + 184, 1}}), "") << "ramp and last target kept";
  }
}

// ---- fire routine ----

TEST(MultiPartFire, FiresTheSelectedGroupAndReloads) {
  struct Shot {
    u32 from, mount;
  };
  struct Case {
    const char* name;
    // The countdown is read as signed, so 0xFFFF is -1 and fires at once. The command needs bit
    // 0x8000; 0x7FFF has all the others and does nothing.
    u16 countdown, command;
    u32 target;
    i8 group;
    bool a, c;
    // The high four bits give the number of shots and the low four the first mount. 0x23 makes two
    // shots, from mounts 3 and 4; 0x1F makes one, from 15; 0x05 makes none.
    u8 shots;  // the shot byte of the group's weapon entry
    i32 own_weapon;  // -1: none
    std::vector<Shot> spawns;
    u16 after;
  };
  // Refire times: weapon 0 11, weapon 1 22, weapon 2 33, weapon 3 44.
  const std::vector<Case> cases = {
      {"counting down", 3, 0x8000, kTarget, 1, true, true, 0x10, -1, {}, 2},
      {"no fire bit", 0, 0x7FFF, kTarget, 1, true, true, 0x10, -1, {}, 0},
      {"no target", 0, 0x8000, 0, 1, true, true, 0x10, -1, {}, 0},
      {"group 0", 0, 0x8000, kTarget, 0, true, true, 0x10, -1, {}, 0},
      {"group 5", 0, 0x8000, kTarget, 5, true, true, 0x10, -1, {}, 0},
      {"negative countdown fires", 0xFFFF, 0x8000, kTarget, 1, true, true, 0x10, 0, {}, 11},
      {"group 1: own weapon 0", 0, 0x8000, kTarget, 1, true, true, 0x10, 0, {}, 11},
      {"group 2 from mount 13's unit", 0, 0x8000, kTarget, 2, true, true, 0x23, -1, {{kA, 3}, {kA, 4}}, 22},
      {"group 2 without it: own weapon 1", 0, 0x8000, kTarget, 2, false, true, 0x23, 1, {}, 22},
      {"group 3, shot byte below 0x10", 0, 0x8000, kTarget, 3, true, true, 0x05, -1, {}, 33},
      {"group 3 without mount 14's unit: own weapon 2", 0, 0x8000, kTarget, 3, true, false, 0x23, 2, {}, 33},
      {"group 4 from mount 14's unit", 0, 0x8000, kTarget, 4, true, true, 0x1F, -1, {{kC, 15}}, 44},
      {"group 4 with one unit only", 0, 0x8000, kTarget, 4, false, true, 0x1F, -1, {}, 44},
  };
  Rows rows({game::kPartFire});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kHeightPoint);
    s.Add(game::kFire);
    s.Add(game::kMountSpawn);
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put8(kUnit + 9, static_cast<u8>(k.group));
    Put16(kUnit + 116, k.countdown);
    Put16(kUnit + 124, k.command);
    Put32(kUnit + 368, k.target);
    Put32(kUnit + 236, k.a ? kA : 0);
    Put32(kUnit + 240, k.c ? kC : 0);
    // Weapon entries are 16 bytes long and start at +176. The refire time is their byte 2, so
    // weapon 3 has it at 176 + 48 + 2 = 226.
    Put8(kParams + 178, 11);
    Put8(kParams + 194, 22);
    Put8(kParams + 210, 33);
    Put8(kParams + 226, 44);
    Put16(kParams + 192, 0x0101);
    Put16(kParams + 208, 0x0202);
    Put16(kParams + 224, 0x0303);
    for (const u32 at : {195u, 211u, 227u}) Put8(kParams + at, k.shots);
    MemorySnapshot snap({{kUnit, 0x180}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kPartFire);
    EXPECT_EQ(Get16(kUnit + 116), k.after);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 116, 2}}), "");
    // A countdown of 3 becoming 2 is also a change, so the next line has to exclude it before a
    // change can be read as having fired.
    const bool decides = k.after != k.countdown;
    // Group 4 needs both attached units. With one missing no point is computed and nothing is
    // spawned, yet the refire time is still loaded. A shot count of 0 does compute the point.
    const bool aims = decides && k.countdown != 3 && (k.own_weapon >= 0 || !k.spawns.empty() || k.shots < 0x10 ||
                                                       (k.group == 4 && k.a && k.c));
    ASSERT_EQ(s.Calls(game::kHeightPoint).size(), aims ? 1u : 0u);
    if (aims) {
      EXPECT_EQ(s.Calls(game::kHeightPoint)[0].Arg(1), kTarget);
      EXPECT_EQ(s.Calls(game::kHeightPoint)[0].fpr[0], Bits(0.5f));
    }
    if (k.own_weapon >= 0) {
      ASSERT_EQ(s.Calls(game::kFire).size(), 1u);
      const RecordedCall& f = s.Calls(game::kFire)[0];
      EXPECT_EQ(f.Arg(0), kUnit);
      EXPECT_EQ(f.Arg(1), kBody);
      EXPECT_EQ(f.Arg(2), static_cast<u32>(k.own_weapon));
      EXPECT_EQ(f.Arg(3), s.Calls(game::kHeightPoint)[0].Arg(0));
      EXPECT_EQ(f.Arg(4), kTarget);
    } else {
      EXPECT_TRUE(s.Calls(game::kFire).empty());
    }
    ASSERT_EQ(s.Calls(game::kMountSpawn).size(), k.spawns.size());
    for (size_t i = 0; i < k.spawns.size(); ++i) {
      const RecordedCall& sp = s.Calls(game::kMountSpawn)[i];
      // Of the groups that spawn in these cases, group 2 uses weapon 1 and group 4 weapon 3. The
      // id planted in an entry is 0x0101 times its weapon number, so it shows which entry was
      // read.
      const u32 weapon = k.group == 2 ? 1 : 3;
      EXPECT_EQ(sp.Arg(0), k.spawns[i].from);
      EXPECT_EQ(sp.Arg(1), 0x0101u * weapon);
      EXPECT_EQ(sp.Arg(2), k.spawns[i].mount);
      EXPECT_EQ(sp.Arg(3), s.Calls(game::kHeightPoint)[0].Arg(0));
      EXPECT_EQ(sp.Arg(4), kTarget);
      // The last argument points 8 bytes into the weapon's entry: 176 + 16 + 8 = 200 for weapon 1.
      EXPECT_EQ(sp.Arg(5), kParams + 176 + 16 * weapon + 8);
    }
  }
}

}  // namespace
