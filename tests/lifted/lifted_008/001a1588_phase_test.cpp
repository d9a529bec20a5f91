// Tests of the mounted object types: the phase object with bursts, the frame-counter object and
// the phase object with child effects (generated/guest/lifted_008/001a1588.cpp). Matrix, vector,
// effect and blend routines are recording stand-ins; the closing state runs through the real
// spawner at a mount point and the per-frame pass.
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

constexpr u32 kPhaseStart = 0x001A3EA0, kFrameStart = 0x001A4160;
constexpr u32 kChildStart = 0x001A4D88;
constexpr u32 kPass = 0x001A1A88;
// The object is slot 70 counted from 0x00333580 and its descriptor number 70 counted from
// 0x01D00000, both in steps of 256 bytes.
constexpr u32 kObject = 0x00333580 + 256 * 70, kDesc = 0x01D04600, kE = 0x01E00000, kED = 0x01E10000;
constexpr u32 kMount = 0x01C60000, kParent = 0x01C70000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
void Set16(std::vector<u8>& r, u32 at, u16 v) { std::memcpy(&r[at], &v, 2); }

// The calls when the mount has a parent, in order: the product makes the matrix, and position and
// angles are then taken out of it. The order matters because both later steps read the product.
const std::vector<u32> kMounted = {game::kProduct, game::kCopyQuadword, game::kMatrixAngles};
// The calls when the parent is zero: the matrix is built up from the object's own angles and
// position, with the translation last.
const std::vector<u32> kBuilt = {game::kMatrixCopy, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate};

void AddMatrixStandIns(StandIns& s) {
  for (u32 a : {game::kProduct, game::kCopyQuadword, game::kMatrixAngles, game::kMatrixCopy, game::kRotZ,
                game::kRotateX, game::kRotateY, game::kTranslate})
    s.Add(a);
}

// A zero parent selects the built matrix. Object, mount and descriptor are all overwritten, so a
// test sets its own fields afterwards.
void PutObject(u32 parent = kParent) {
  Poison(kObject, 256, 0x5A);
  PutRecord(kObject, {U32(32, kDesc), U32(40, kMount)});
  Poison(kMount, 128, 0x11);
  Put32(kMount + 64, parent);
  Poison(kDesc, 256, 0);
  // 0.125 is the phase object's step per update. The fourth and fifth words, from 0x0043F8FC, are
  // the pair the frame-counter test sets by itself.
  PutWords(0x0043F8F0, {Bits(0.0f), Bits(100.0f), Bits(0.125f), Bits(0.0f), Bits(100.0f)});
  // 0.25 is the child type's step; like 0.125 it is exact in binary, so phases can be compared bit
  // for bit.
  PutWords(0x0043F920, {Bits(0.0f), Bits(100.0f), Bits(0.25f)});
}

// The first list is taken by value, so appending leaves shared lists such as kMounted as they
// were.
std::vector<u32> Cat(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Where the updates' calls return: the matrix's eight calls are each update's first (the mount's
// three return to + 16, + 24, + 32, the built matrix's five to + 40 to + 72), each later call
// returns to a place of its own after them.
u32 ReturnOf(u32 entry, u32 callee) {
  struct Site {
    u32 entry, callee, offset;
  } sites[] = {
      {game::kPhaseUpdate, game::kOneBurst, 80},    {game::kPhaseUpdate, game::kMainBlend, 88},
      {game::kPhaseUpdate, game::kEffectSpawn, 96}, {game::kFrameUpdate, game::kKeyBlend, 80},
      {game::kChildUpdate, game::kChildEffect, 80}, {game::kChildUpdate, game::kVectorLerp, 88},
      {game::kChildUpdate, game::kFloatLerp, 96},   {game::kChildUpdate, game::kEffectSpawn, 104},
  };
  for (const Site& s : sites)
    if (s.entry == entry && s.callee == callee) return entry + s.offset;
  // An unlisted pair is reported here, and the 0 returned makes the address comparison fail as
  // well.
  ADD_FAILURE() << "no site for " << callee;
  return 0;
}
// The callees in later must stand in call order, since the result is compared element by element
// with the recorded addresses.
std::vector<u32> ReturnsOf(u32 entry, bool mounted, const std::vector<u32>& later) {
  std::vector<u32> out;
  for (u32 o : mounted ? std::vector<u32>{16, 24, 32} : std::vector<u32>{40, 48, 56, 64, 72}) out.push_back(entry + o);
  for (u32 callee : later) out.push_back(ReturnOf(entry, callee));
  return out;
}

// Without a mount a start routine makes no calls and just sets the life to 0, so the object is not
// kept. With one it sets life 2, clears + 20 and installs its update at + 16.
TEST(MountedObjects, StartRoutines) {
  struct Case {
    const char* name;
    u32 entry;
    bool mounted;
    u32 effect;
    std::vector<u32> calls;
  } cases[] = {
      {"phase, no mount", kPhaseStart, false, kE, {}},
      {"phase", kPhaseStart, true, kE, {game::kMainEffect}},
      {"frame counter, no mount", kFrameStart, false, kE, {}},
      {"frame counter", kFrameStart, true, kE, {game::kEffectSpawn, game::kEffectOwner}},
      {"frame counter, no effect", kFrameStart, true, 0, {game::kEffectSpawn}},
      {"child phase, no mount", kChildStart, false, kE, {}},
      {"child phase", kChildStart, true, kE, {game::kEffectSpawn, game::kEffectOwner}},
      {"child phase, no effect", kChildStart, true, 0, {game::kEffectSpawn}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kPhaseStart, kFrameStart, kChildStart});
    StandIns stand_ins;
    stand_ins.Add(game::kMainEffect);
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.effect)));
    stand_ins.Add(game::kEffectOwner);
    PutObject();
    if (!k.mounted) Put32(kObject + 40, 0);
    PutRecord(kDesc, {U16(2, 0x21), U16(10, 0x31)});
    Poison(kE, 256, 0x33);
    std::vector<u8> object = GetBytes(kObject, 256), effect = GetBytes(kE, 256);
    Context ctx = NewGuestContext();
    // Read before the call, while the register still holds the address that the start routine
    // itself will return to.
    const u32 ra = static_cast<u32>(ctx.gpr[lifted::kRa]);
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, k.entry);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    Set32(object, 4, k.mounted ? 2 : 0);
    if (k.mounted) {
      Set32(object, 20, 0);
      const u32 update = k.entry == kPhaseStart   ? game::kPhaseUpdate
                         : k.entry == kFrameStart ? game::kFrameUpdate
                                                  : game::kChildUpdate;
      Set32(object, 16, update);
      // The spawn result is stored even when it is 0; that zero is what the updates later test
      // for.
      if (k.entry != kPhaseStart) Set32(object, 192, k.effect);
      if (k.entry == kChildStart) Set32(object, 196, 0);
    }
    if (k.entry == kPhaseStart && k.mounted) {
      const RecordedCall& m = stand_ins.Calls(game::kMainEffect)[0];
      EXPECT_EQ(m.Arg(0), kObject);
      EXPECT_EQ(m.Arg(1), kObject);
      // The phase start ends in a jump, so the main effect routine sees the start routine's own
      // return address. An ordinary call would have replaced it.
      EXPECT_EQ(m.Ra(), ra);  // reached by a jump
    }
    if (!stand_ins.Calls(game::kEffectSpawn).empty()) {
      const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[0];
      // The two types take their main effect from different descriptor fields: + 2 for the frame
      // counter, + 10 for the child type.
      const std::vector<u64> args = {k.entry == kFrameStart ? 0x21u : 0x31u, 0, 0, 0, 0, 0, kDesc + 144, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(e.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(e.Word(0), 0u);
      EXPECT_EQ(e.Word(2), 0u);
    }
    for (const RecordedCall& o : stand_ins.Calls(game::kEffectOwner)) {
      EXPECT_EQ(o.Arg(0), kE);
      // The owner call receives the address of the object's matrix at + 48, not the object itself.
      EXPECT_EQ(o.Arg(1), kObject + 48);
    }
    // The child start also writes 128.0 into the new effect at + 188, the field its update later
    // fills from the float blend.
    if (k.entry == kChildStart && k.mounted && k.effect != 0) Set32(effect, 188, Bits(128.0f));
    EXPECT_EQ(GetBytes(kObject, 256), object);
    EXPECT_EQ(GetBytes(kE, 256), effect);
  }
}

// State 0 runs while the phase lies in 0 up to but not including 1, renewing life 2. Outside that
// range the update sets state 1 and a life of the descriptor's closing length plus two, here 3 + 2
// = 5. Closing creates an effect at life 4, which is 3 + 1, and at life 1; any other state does
// nothing beyond the matrix and the step.
TEST(MountedObjects, PhaseStatesOfBothPhaseTypes) {
  struct Case {
    const char* name;
    u32 entry;
    i32 state, life;
    float p, threshold;
    std::vector<u32> calls;  // after the matrix calls
    i32 state_after, life_after;
  } cases[] = {
      // clang-format off
      {"in range, below the threshold", game::kPhaseUpdate, 0, 7, 0.5f, 0.75f, {game::kOneBurst, game::kMainBlend}, 0,
       2},
      {"at the threshold", game::kPhaseUpdate, 0, 7, 0.5f, 0.5f, {game::kMainBlend}, 0, 2},
      {"0 is in range", game::kPhaseUpdate, 0, 7, 0.0f, 0.5f, {game::kOneBurst, game::kMainBlend}, 0, 2},
      {"1.0 switches", game::kPhaseUpdate, 0, 7, 1.0f, 2.0f, {}, 1, 5},
      {"below 0 switches", game::kPhaseUpdate, 0, 7, -0.25f, 2.0f, {}, 1, 5},
      {"closing, first frame", game::kPhaseUpdate, 1, 4, 0.5f, 2.0f, {game::kEffectSpawn}, 1, 4},
      {"closing, middle frame", game::kPhaseUpdate, 1, 2, 0.5f, 2.0f, {}, 1, 2},
      {"closing, last frame", game::kPhaseUpdate, 1, 1, 0.5f, 2.0f, {game::kEffectSpawn}, 1, 1},
      {"other state", game::kPhaseUpdate, 2, 1, 0.5f, 2.0f, {}, 2, 1},
      {"child: 1.0 switches", game::kChildUpdate, 0, 7, 1.0f, 2.0f, {}, 1, 5},
      {"child: closing, first frame", game::kChildUpdate, 1, 4, 0.5f, 2.0f, {game::kEffectSpawn}, 1, 4},
      {"child: closing, last frame", game::kChildUpdate, 1, 1, 0.5f, 2.0f, {game::kEffectSpawn}, 1, 1},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kPhaseUpdate, game::kChildUpdate});
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    for (u32 a : {game::kOneBurst, game::kMainBlend, game::kEffectSpawn, game::kChildEffect, game::kVectorLerp,
                  game::kFloatLerp})
      stand_ins.Add(a);
    PutObject();
    PutRecord(kObject, {U32(4, static_cast<u32>(k.life)), U32(196, static_cast<u32>(k.state)), F32(160, k.p),
                        U32(192, 0)});
    // The threshold at + 20 decides on the burst: a phase of 0.5 bursts below 0.75 but not at 0.5,
    // so the comparison is strict.
    PutRecord(kDesc, {U16(8, 0x41), U16(14, 3), F32(20, k.threshold)});
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, k.entry);
    ASSERT_EQ(stand_ins.Order(), Cat(kMounted, k.calls));
    EXPECT_EQ(ReturnAddresses(stand_ins), ReturnsOf(k.entry, true, k.calls));

    {
      const RecordedCall& m = stand_ins.Calls(game::kProduct)[0];
      EXPECT_EQ(m.Arg(0), kObject + 48);
      EXPECT_EQ(m.Arg(1), kParent);
      EXPECT_EQ(m.Arg(2), kMount);
      // The copy takes 16 bytes from + 96, which is the fourth row of the matrix at + 48, and puts
      // them at + 128 as the position.
      EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), kObject + 128);
      EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), kObject + 96);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(0), kObject + 144);
      EXPECT_EQ(stand_ins.Calls(game::kMatrixAngles)[0].Arg(1), kObject + 48);
    }
    for (const RecordedCall& b : stand_ins.Calls(game::kOneBurst)) EXPECT_EQ(b.Arg(0), kObject);
    for (const RecordedCall& e : stand_ins.Calls(game::kEffectSpawn)) {
      // Unlike the main effect, the closing effect is given the object's position at + 128 and
      // angles at + 144.
      const std::vector<u64> args = {0x41, 0, 0, kObject + 128, kObject + 144, 0, kDesc + 144, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(e.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(e.Word(0), 0u);
      EXPECT_EQ(e.Word(2), 0u);
    }
    Set32(object, 4, static_cast<u32>(k.life_after));
    Set32(object, 196, static_cast<u32>(k.state_after));
    // The phase steps down in all states, after it has been tested: 0.0 still counts as in range
    // although -0.125 is stored, and 1.0 switches although 0.875 is stored.
    Set32(object, 160, Bits(k.p - (k.entry == game::kPhaseUpdate ? 0.125f : 0.25f)));
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

// State 2 and release value 3 select no state work, which leaves the five matrix calls, plus the
// key blend for the frame-counter type.
TEST(MountedObjects, BuiltMatrixWithoutParent) {
  for (u32 entry : {game::kPhaseUpdate, game::kFrameUpdate, game::kChildUpdate}) {
    SCOPED_TRACE(entry);
    Rows rows({game::kPhaseUpdate, game::kFrameUpdate, game::kChildUpdate});
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    for (u32 a : {game::kOneBurst, game::kMainBlend, game::kEffectSpawn, game::kKeyBlend}) stand_ins.Add(a);
    PutObject(0);
    PutRecord(kObject, {U32(196, 2), F32(144, 0.5f), F32(148, 0.25f), F32(152, -0.75f), U32(192, kE), U16(28, 3)});
    Poison(kE, 256, 0x33);
    // The frame update gives up before the matrix when its effect has no descriptor, so one has to
    // be in place. The 0x33 fill already makes the effect's in-use field non-zero.
    Put32(kE + 68, kED);
    Poison(kED, 256, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, entry);
    std::vector<u32> want = kBuilt;
    if (entry == game::kFrameUpdate) want.push_back(game::kKeyBlend);
    ASSERT_EQ(stand_ins.Order(), want);
    EXPECT_EQ(ReturnAddresses(stand_ins),
              ReturnsOf(entry, false,
                        entry == game::kFrameUpdate ? std::vector<u32>{game::kKeyBlend} : std::vector<u32>{}));
    EXPECT_EQ(stand_ins.Calls(game::kMatrixCopy)[0].Arg(1), 0x002AC180u);
    // The turns run Z, X, Y with the angles from + 152, + 144 and + 148. Just the X angle is
    // negated: 0.5 is passed as -0.5.
    EXPECT_EQ(stand_ins.Calls(game::kRotZ)[0].fpr[0], Bits(-0.75f));
    EXPECT_EQ(stand_ins.Calls(game::kRotateX)[0].fpr[0], Bits(-0.5f));
    EXPECT_EQ(stand_ins.Calls(game::kRotateY)[0].fpr[0], Bits(0.25f));
    const RecordedCall& t = stand_ins.Calls(game::kTranslate)[0];
    EXPECT_EQ(t.Arg(0), kObject + 48);
    // The translation must read the same working matrix that the copy filled, and it leaves the
    // result in the object's matrix at + 48.
    EXPECT_EQ(t.Arg(1), stand_ins.Calls(game::kMatrixCopy)[0].Arg(0));
    EXPECT_EQ(t.Arg(2), kObject + 128);
  }
}

// The release field acts as the state: 0 counts up to the hold frame and waits there, 1 turns into
// 2 without a step, and 2 counts on to the end frame. At the end frame the life is no longer
// renewed, though matrix and blend still run.
TEST(MountedObjects, FrameCounterUpdate) {
  struct Case {
    const char* name;
    u32 effect, descriptor;
    u16 in_use, release, count;
    bool runs;       // the effect kept, matrix and blend
    bool renews;     // life 2
    u16 count_after, release_after;
  } cases[] = {
      {"live, below the hold frame", kE, kED, 1, 0, 3, true, true, 4, 0},
      {"live, at the hold frame", kE, kED, 1, 0, 5, true, true, 5, 0},
      {"release requested", kE, kED, 1, 1, 5, true, true, 5, 2},
      {"released, below the end frame", kE, kED, 1, 2, 5, true, true, 6, 2},
      {"released, at the end frame", kE, kED, 1, 2, 9, true, false, 9, 2},
      {"other state", kE, kED, 1, 3, 1, true, false, 1, 3},
      {"no effect", 0, kED, 1, 0, 1, false, false, 1, 0},
      {"no descriptor", kE, 0, 1, 0, 1, false, false, 1, 0},
      {"effect not in use", kE, kED, 0, 0, 1, false, false, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kFrameUpdate});
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    stand_ins.Add(game::kKeyBlend);
    PutObject();
    PutRecord(kObject, {U32(192, k.effect), U16(28, k.release)});
    Poison(kE, 256, 0x33);
    PutRecord(kE, {U16(0, k.in_use), U32(68, k.descriptor), U16(64, k.count)});
    Poison(kED, 256, 0);
    // The hold frame is 5 at + 24 and the end frame 9 at + 8, so a count of 5 waits while live and
    // moves to 6 once released.
    PutRecord(kED, {U16(24, 5), U16(8, 9)});
    std::vector<u8> object = GetBytes(kObject, 256), effect = GetBytes(kE, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kFrameUpdate);
    // A missing effect, a missing descriptor or an effect no longer in use stops the update before
    // the matrix, and the object's life is left to run out.
    ASSERT_EQ(stand_ins.Order(), k.runs ? Cat(kMounted, {game::kKeyBlend}) : std::vector<u32>{});
    if (k.runs) {
      EXPECT_EQ(ReturnAddresses(stand_ins), ReturnsOf(game::kFrameUpdate, true, {game::kKeyBlend}));
    }
    if (k.runs) {
      EXPECT_EQ(stand_ins.Calls(game::kKeyBlend)[0].Arg(0), kE);
      // The update renews the effect's own life at + 8 together with the object's, so both last
      // equally long.
      Set16(effect, 8, 2);
    }
    Set16(effect, 64, k.count_after);
    Set16(object, 28, k.release_after);
    if (k.renews) Set32(object, 4, 2);
    EXPECT_EQ(GetBytes(kObject, 256), object);
    EXPECT_EQ(GetBytes(kE, 256), effect);
  }
}

// A child effect needs a phase below the threshold and a frame count that the period divides.
// Period 0 makes none, so it must be caught before the division. The blend depends on the main
// effect alone: without one the child is still made.
TEST(MountedObjects, ChildPhaseFramesAndBlend) {
  struct Case {
    const char* name;
    u16 period, frames;
    float p;
    u32 effect;
    bool child;
  } cases[] = {
      {"period 2, frame 4", 2, 4, 0.5f, kE, true},
      {"period 2, frame 3", 2, 3, 0.5f, kE, false},
      {"period 1, frame 0xFFFF wraps", 1, 0xFFFF, 0.5f, kE, true},
      {"period 0", 0, 0, 0.5f, kE, false},
      {"at the threshold", 2, 4, 0.75f, kE, false},
      {"no main effect", 2, 0, 0.5f, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kChildUpdate});
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    stand_ins.Add(game::kChildEffect);
    stand_ins.Add(game::kVectorLerp);
    stand_ins.Add(game::kFloatLerp, StandIns::ReturnsFloat(0.625f));
    PutObject();
    // The count is tested before it is raised: 4 with period 2 makes a child and becomes 5, while
    // 3 makes none although it becomes 4.
    PutRecord(kObject, {U32(4, 9), U32(196, 0), F32(160, k.p), U32(192, k.effect), U16(30, k.frames)});
    PutRecord(kDesc, {U16(4, k.period), F32(20, 0.75f)});
    Poison(kE, 256, 0x33);
    Put32(kE + 68, kED);
    Poison(kED, 256, 0);
    PutRecord(kED, {F32(44, 1.0f), F32(76, 3.0f)});
    std::vector<u8> object = GetBytes(kObject, 256), effect = GetBytes(kE, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kChildUpdate);
    std::vector<u32> want = kMounted;
    if (k.child) want.push_back(game::kChildEffect);
    if (k.effect != 0) want.insert(want.end(), {game::kVectorLerp, game::kFloatLerp});
    ASSERT_EQ(stand_ins.Order(), want);
    EXPECT_EQ(ReturnAddresses(stand_ins),
              ReturnsOf(game::kChildUpdate, true, std::vector<u32>(want.begin() + 3, want.end())));
    if (k.effect != 0) {
      const RecordedCall& v = stand_ins.Calls(game::kVectorLerp)[0];
      EXPECT_EQ(v.Arg(0), kE + 160);
      EXPECT_EQ(v.Arg(1), kED + 80);
      EXPECT_EQ(v.Arg(2), kED + 112);
      // The blend weight is the phase before this update's step, the same value the range and
      // threshold tests use.
      EXPECT_EQ(v.fpr[0], Bits(k.p));
      const RecordedCall& f = stand_ins.Calls(game::kFloatLerp)[0];
      EXPECT_EQ(f.fpr[0], Bits(1.0f));
      EXPECT_EQ(f.fpr[1], Bits(3.0f));
      EXPECT_EQ(f.fpr[2], Bits(k.p));
      Set32(effect, 188, Bits(0.625f));
      Set16(effect, 8, 2);
    }
    Set32(object, 4, 2);
    // The sum is cut back to 16 bits, so 0xFFFF becomes 0.
    Set16(object, 30, static_cast<u16>(k.frames + 1));
    Set32(object, 160, Bits(k.p - 0.25f));
    EXPECT_EQ(GetBytes(kObject, 256), object);
    EXPECT_EQ(GetBytes(kE, 256), effect);
  }
}

// When the spawn returns 0 the owner call must be left out, since there is no effect to attach.
TEST(MountedObjects, ChildEffect) {
  for (u32 made : {kE, 0u}) {
    SCOPED_TRACE(made);
    Rows rows({game::kChildEffect});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(made)));
    stand_ins.Add(game::kEffectOwner);
    PutObject();
    // The child's type comes from + 2 of the descriptor, while the child type's main effect uses +
    // 10.
    Put16(kDesc + 2, 0x51);
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kChildEffect);
    const std::vector<u32> calls =
        made != 0 ? std::vector<u32>{game::kEffectSpawn, game::kEffectOwner} : std::vector<u32>{game::kEffectSpawn};
    ASSERT_EQ(stand_ins.Order(), calls);
    const RecordedCall& e = stand_ins.Calls(game::kEffectSpawn)[0];
    const std::vector<u64> args = {0x51, 0, 0, 0, 0, 0, kDesc + 144, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(e.Arg(n), args[static_cast<size_t>(n)]) << n;
    if (made != 0) {
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(0), kE);
      EXPECT_EQ(stand_ins.Calls(game::kEffectOwner)[0].Arg(1), kObject + 48);
    }
    // The object stays unchanged: the new effect is not stored in it, so + 192 keeps naming the
    // main effect.
    EXPECT_EQ(GetBytes(kObject, 256), object);
  }
}

// Pass 1 switches and sets the life to closing + 2, and the following passes count it down. With
// length 2 the life is 4, then 3 in pass 2 (first effect), 2 in pass 3, 1 in pass 4 (last effect),
// and pass 5 frees the slot. With length 0 pass 2 sees life 1, at once first and last frame, and
// makes a single effect.
TEST(MountedObjects, ClosingThroughMountSpawnAndPasses) {
  struct Case {
    u32 init;
    u16 closing;
    std::vector<int> effects_at;  // the passes that create a closing effect
    int freed_after;
  } cases[] = {{kPhaseStart, 0, {2}, 3}, {kPhaseStart, 2, {2, 4}, 5}, {kChildStart, 2, {2, 4}, 5}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.closing + (k.init == kChildStart ? 100 : 0));
    Rows rows({game::kSpawnAtMount, kPass, game::kAllocate1A19D0, kPhaseStart, game::kPhaseUpdate, kChildStart,
               game::kChildUpdate});
    StandIns stand_ins;
    AddMatrixStandIns(stand_ins);
    for (u32 a : {game::kMainEffect, game::kMountSetUp, game::kBlockFill, game::kEffectOwner}) stand_ins.Add(a);
    // Returning 0 leaves the child type without a main effect, so its updates have nothing to
    // blend.
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(0));
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    // All 512 slots are emptied, so the allocator hands out the first one and the object's address
    // is known.
    Poison(game::kSceneObjects, 512 * 256, 0);
    Put32(game::kDescriptorTable, 0x01D00000);
    PutRecord(0x01D00000 + 256 * 9, {U16(0, 5), U16(8, 0x41), U16(14, k.closing)});
    Put32(game::kInitTable + 4 * 5, k.init);
    Poison(kMount, 128, 0x11);
    Put32(kMount + 64, kParent);
    PutWords(0x0043F8F0, {Bits(0.0f), Bits(100.0f), Bits(0.125f)});
    PutWords(0x0043F920, {Bits(0.0f), Bits(100.0f), Bits(0.25f)});
    Context ctx = NewGuestContext();
    // The mount goes in as the fifth argument; the starts do nothing useful without it.
    SetArgs(ctx, {9, 0, 0, 0, kMount, 0, 0, 0});
    const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawnAtMount, Returns::kWord).v0);
    ASSERT_EQ(object, 0x00333580u);
    std::vector<int> effects_at;
    for (int pass = 1; pass <= k.freed_after; ++pass) {
      SCOPED_TRACE(pass);
      const size_t before = stand_ins.Calls(game::kEffectSpawn).size();
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      // the start's main effect (child type) is made at spawn, not in a pass
      if (stand_ins.Calls(game::kEffectSpawn).size() > before) effects_at.push_back(pass);
      EXPECT_EQ(Get8(object) == 0, pass == k.freed_after);
    }
    EXPECT_EQ(effects_at, k.effects_at);
  }
}

TEST(MountedObjects, FrameCounterReleaseThroughPasses) {
  // Hold frame 2, end frame 4; released after pass 3: one update acts on the request, two step
  // the counter to the end frame, one renews nothing, and the pass after it frees the slot.
  Rows rows({game::kSpawnAtMount, kPass, game::kAllocate1A19D0, kFrameStart, game::kFrameUpdate, game::kRelease});
  StandIns stand_ins;
  AddMatrixStandIns(stand_ins);
  for (u32 a : {game::kMountSetUp, game::kBlockFill, game::kEffectOwner, game::kKeyBlend}) stand_ins.Add(a);
  stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(kE)));
  stand_ins.Add(game::kClock, StandIns::Returns(0));
  Poison(game::kSceneObjects, 512 * 256, 0);
  Put32(game::kDescriptorTable, 0x01D00000);
  PutRecord(0x01D00000 + 256 * 9, {U16(0, 5), U16(2, 0x21)});
  Put32(game::kInitTable + 4 * 5, kFrameStart);
  Poison(kMount, 128, 0x11);
  Put32(kMount + 64, kParent);
  PutWords(0x0043F8FC, {Bits(0.0f), Bits(100.0f)});
  Poison(kE, 256, 0);
  // The in-use field must be non-zero, or the first update would stop before the matrix and let
  // the object run out.
  PutRecord(kE, {U16(0, 1), U32(68, kED)});
  Poison(kED, 256, 0);
  PutRecord(kED, {U16(24, 2), U16(8, 4)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {9, 0, 0, 0, kMount, 0, 0, 0});
  const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawnAtMount, Returns::kWord).v0);
  ASSERT_EQ(object, 0x00333580u);
  // The count after each pass: it climbs to the hold frame 2, stays through passes 3 and 4, then
  // climbs to the end frame 4 in pass 6.
  const u16 counts[] = {1, 2, 2, 2, 3, 4, 4};
  // The request made after pass 3 is 1 in memory and already 2 once pass 4 has run, so 1 never
  // appears in this list.
  const u16 releases[] = {0, 0, 0, 2, 2, 2, 2};
  for (int pass = 1; pass <= 8; ++pass) {
    SCOPED_TRACE(pass);
    ctx = NewGuestContext();
    CallGuest(ctx, kPass, Returns::kWord);
    EXPECT_EQ(Get8(object) == 0, pass == 8);
    // Pass 8 frees the slot without an update, so the fields are compared for the first seven
    // passes.
    if (pass <= 7) {
      EXPECT_EQ(Get16(kE + 64), counts[pass - 1]);
      EXPECT_EQ(Get16(object + 28), releases[pass - 1]);
      // The pass takes one from the life before the update and the update puts it back to 2. Pass
      // 7 does not renew, so 1 remains and the next pass brings it to 0.
      EXPECT_EQ(Get32(object + 4), pass == 7 ? 1u : 2u);
    }
    if (pass == 3) {
      ctx = NewGuestContext();
      SetArgs(ctx, {Arg32(object)});
      CallGuest(ctx, game::kRelease);
    }
  }
  // Pass 7 still blends although it no longer renews, which gives one call for each of the seven
  // updates.
  EXPECT_EQ(stand_ins.Calls(game::kKeyBlend).size(), 7u);
}

}  // namespace
