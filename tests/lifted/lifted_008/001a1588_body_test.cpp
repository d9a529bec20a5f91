// Tests of the body-following burst object, its points on the followed body, its burst spray and
// the group spawner (generated/guest/lifted_008/001a1588.cpp). The vector routines are the real
// ones; effect, sound, timed-entry and object-22 routines are recording stand-ins; the lifetime
// runs through the real spawner and per-frame pass. Random fractions are chosen exact
// (0x8000 / 65536 = 0.5, 0x4000 = 0.25, 0xC000 = 0.75) so every expected float is exact, except
// 128 / 22, which is modelled as the float32 quotient rounded toward zero.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kInit = 0x001A3218, kEmpty = 0x001A34D8;
constexpr u32 kGroup = 0x001A37B8;
constexpr u32 kPass = 0x001A1A88;
// kObject lies 40 slots of 256 bytes past 0x00333580, the address the lifetime test expects its
// first spawn to return, so the hand-built object has the alignment and stride of a real slot.
constexpr u32 kObject = 0x00333580 + 256 * 40, kDesc = 0x01D02800, kBody = 0x01C80000, kOut = 0x01C90000;

// Both helpers go through memcpy, so a word can sit at any byte offset of the vector and a float
// keeps its exact bit pattern. Neither checks the range; the caller must leave four bytes after
// the offset.
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
u32 Word(const std::vector<u8>& r, u32 at) {
  u32 v;
  std::memcpy(&v, &r[at], 4);
  return v;
}

// Each value becomes one scripted return, handed out in call order. A test therefore depends on
// how many draws a routine takes as well as on their values: one extra draw shifts every later
// one.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> script;
  for (u32 v : values) script.push_back(StandIns::Returns(v));
  return StandIns::Script(script);
}

// The body at (10, 20, 30), angles vector (0.1, 0.2, 0.3, 1), radius 8, height 6; sine table
// entry 5 = 0.5 and entry 1029 = 0.25.
void PutBody(float radius = 8.0f, float height = 6.0f) {
  // Fill first, then set the known fields, so that a routine reading some other field of the body
  // gets the 0x21 pattern and yields a visibly wrong result.
  Poison(kBody, 256, 0x21);
  PutRecord(kBody, {F32(16, 10.0f), F32(20, 20.0f), F32(24, 30.0f), F32(28, 1.0f), F32(32, 0.1f), F32(36, 0.2f),
                    F32(40, 0.3f), F32(44, 1.0f), F32(212, radius), F32(216, height)});
  // The entries are 1024 apart, a quarter of the 4096 steps to which the point test's index wraps,
  // so one angle index gives 0.5 from the first and 0.25 a quarter turn further on.
  PutF32(game::kSineTable + 4 * 5, 0.5f);
  PutF32(game::kSineTable + 4 * 1029, 0.25f);
}

// Links the object to its descriptor at +32 and to the followed body at +192. The descriptor is
// cleared, so the child id at its +6 is 0 and nothing is spawned unless a test sets one. Call this
// before writing test fields into the object, because it refills all 256 bytes.
void PutObject() {
  Poison(kObject, 256, 0x5A);
  PutRecord(kObject, {U32(32, kDesc), U32(192, kBody)});
  Poison(kDesc, 256, 0);
}

// The expected random point fits half the radius and half the height: x = 10 + 4 * 0.5 * 0.5 = 11,
// y = 20 - 3 * 0.25 = 19.25, z = 30 + 4 * 0.75 * 0.25 = 30.75. The centre lies half the height
// from the body's position towards smaller y: 20 - 3 = 17. With radius and height 0 the random
// point falls on the position itself.
TEST(BodyPoints, RandomPointAndCentre) {
  struct Case {
    const char* name;
    u32 entry;
    float radius, height;
    float x, y, z;
  } cases[] = {
      {"random point", game::kBodyPoint, 8, 6, 11, 19.25f, 30.75f},
      {"random point, radius and height 0", game::kBodyPoint, 0, 0, 10, 20, 30},
      {"centre", game::kBodyMiddle, 8, 6, 10, 17, 30},
      {"centre, height 0", game::kBodyMiddle, 8, 0, 10, 20, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kBodyPoint, game::kBodyMiddle, game::kScale, game::kAdd});
    StandIns stand_ins;
    // index 4096 * 3 + 5, then x 0.5, y 0.25, z 0.75
    stand_ins.Add(game::kRandom, Draws({4096 * 3 + 5, 0x7FFF8000, 0x4000, 0x1C000}));
    PutBody(k.radius, k.height);
    PutObject();
    Poison(kOut, 32, 0x44);
    // The expected bytes start as the filled buffer and three words are replaced, so the
    // comparison also fails if the routine writes the fourth word or anything behind it.
    std::vector<u8> want = GetBytes(kOut, 32);
    Set32(want, 0, Bits(k.x));
    Set32(want, 4, Bits(k.y));
    Set32(want, 8, Bits(k.z));
    Context ctx = NewGuestContext();
    const u64 sp = ctx.gpr[lifted::kSp], ra = ctx.gpr[lifted::kRa];
    SetArgs(ctx, {Arg32(kObject), Arg32(kOut)});
    CallGuest(ctx, k.entry);
    EXPECT_EQ(GetBytes(kOut, 32), want);
    // The centre must use no random number. A stray draw would shift the sequence for whatever
    // draws next.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), k.entry == game::kBodyPoint ? 4u : 0u);
    EXPECT_EQ(ctx.gpr[lifted::kSp], sp);
    EXPECT_EQ(ctx.gpr[lifted::kRa], ra);
  }
}

// The count is compared as a signed 64-bit value. 0xFFFFFFFF00000003 has 3 in its low word but is
// negative as a whole, so it spawns nothing; a port that narrowed the count to 32 bits would spawn
// three.
TEST(GroupSpawner, SpawnsCountObjectsOfId11) {
  struct Case {
    u64 n;
    size_t spawns;
  } cases[] = {{0, 0}, {Arg32(0xFFFFFFFF), 0}, {0xFFFFFFFF00000003ull, 0}, {1, 1}, {3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Rows rows({kGroup, kEmpty});
    StandIns stand_ins;
    stand_ins.Add(game::kSpawn, StandIns::Returns(0));
    Poison(kObject, 256, 0x5A);
    std::vector<u8> before = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject), k.n});
    CallGuest(ctx, kGroup);
    ASSERT_EQ(stand_ins.Calls(game::kSpawn).size(), k.spawns);
    for (const RecordedCall& c : stand_ins.Calls(game::kSpawn)) {
      // The spawner gets addresses inside the object, +128 for the position and +144 for the
      // angles, not copies. The ninth argument, the parameter block, travels on the stack and is 0
      // here.
      const std::vector<u64> args = {11, 0, 0, 0, kObject + 128, kObject + 144, 0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Ra(), kGroup + 16);
    }
    // The loop head is passed once per object spawned and not at all for a count of 0 or below, so
    // the count is tested before the loop is entered.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.spawns, 0x1A37D8));
    // The empty routine changes nothing.
    Context empty = NewGuestContext();
    const Context copy = empty;
    CallGuest(empty, kEmpty);
    EXPECT_EQ(std::memcmp(empty.gpr, copy.gpr, sizeof(copy.gpr)), 0);
    // Covers both routines: the group spawner reads its position from the object but must leave
    // the object's bytes alone.
    EXPECT_EQ(GetBytes(kObject, 256), before);
  }
}

// The init routine finds the parameter block through the object's +36 and copies the block's 32
// bytes at +64 to the object's +192. The first two words are the body and the lifetime; the
// lifetime also goes to the counter at +4. The update routine is stored at +16 and +20 is cleared.
TEST(BodyFollowing, InitCopiesTheParameterBlock) {
  for (i32 life : {0, 1, 61}) {
    SCOPED_TRACE(life);
    Rows rows({kInit});
    StandIns stand_ins;
    PutObject();
    const u32 block = 0x01C40003;  // not aligned
    Poison(block - 3, 160, 0x77);
    // Every byte of the copied range differs from its neighbours, so a shifted or short copy
    // shows. The odd block address makes the copy cope with an unaligned source, while the
    // destination is aligned.
    for (u32 i = 0; i < 32; ++i) Put8(block + 64 + i, static_cast<u8>(0x80 + i));
    Put32(block + 64, kBody);
    Put32(block + 68, static_cast<u32>(life));
    Put32(kObject + 36, block);
    std::vector<u8> want = GetBytes(kObject, 256);
    for (u32 i = 0; i < 32; ++i) want[192 + i] = static_cast<u8>(0x80 + i);
    Set32(want, 192, kBody);
    Set32(want, 196, static_cast<u32>(life));
    Set32(want, 16, game::kFollowUpdate);
    Set32(want, 4, static_cast<u32>(life));
    Set32(want, 20, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, kInit);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    EXPECT_TRUE(CallsAre(stand_ins, {}));
  }
}

// The update's calls stand each at a site of its own, in the order of its text, and return to the
// site + 8: the two copies (+16, +24), the last update's throw, spray, object, sound and timed
// entry (+32 to +64), then the other updates' throw and object (+72, +80) and sound (+88).
TEST(BodyFollowing, UpdateEventsByCounter) {
  struct Case {
    i32 count;
    std::vector<u32> calls;
    std::vector<u32> ras;  // return addresses, as offsets from the routine's entry
  } cases[] = {
      {7, {}, {16, 24}},
      {15, {game::kChildThrow, game::kObjectSpawn}, {16, 24, 72, 80}},
      {30, {game::kChildThrow, game::kObjectSpawn}, {16, 24, 72, 80}},
      {60, {game::kChildThrow, game::kObjectSpawn, game::kSoundStart}, {16, 24, 72, 80, 88}},
      {-60, {game::kChildThrow, game::kObjectSpawn, game::kSoundStart}, {16, 24, 72, 80, 88}},
      {1,
       {game::kChildThrow, game::kSpray, game::kObjectSpawn, game::kSoundStart, game::kTimedEntry},
       {16, 24, 32, 40, 48, 56, 64}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.count);
    Rows rows({game::kFollowUpdate, game::kCopyQuadword});
    StandIns stand_ins;
    // The copies stand in too, so their sites are seen; each copies its quadword.
    stand_ins.Add(game::kCopyQuadword, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 16));
    });
    for (u32 a : {game::kChildThrow, game::kSpray, game::kObjectSpawn, game::kSoundStart, game::kTimedEntry})
      stand_ins.Add(a);
    // Takes the object's position and angles at the moment of the throw. Checking them after the
    // update would not show whether the copies came first.
    stand_ins.Capture(game::kChildThrow, {StandIns::At(kObject + 128, 32)});
    PutBody();
    PutObject();
    PutRecord(kObject, {U32(4, static_cast<u32>(k.count)), F32(160, 1.5f)});
    // Just the 32 bytes at +128 may change. The counter at +4 must stay as it was, since the
    // per-frame pass counts it down and a second decrement here would halve the lifetime.
    std::vector<u8> want = GetBytes(kObject, 256);
    for (u32 i = 0; i < 32; ++i) want[128 + i] = GetBytes(kBody + 16, 32)[i];
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kFollowUpdate);
    EXPECT_EQ(GetBytes(kObject, 256), want);
    std::vector<u32> order(stand_ins.Order().begin(), stand_ins.Order().end()), ras;
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 2), std::vector<u32>(2, game::kCopyQuadword));
    ASSERT_EQ(std::vector<u32>(order.begin() + 2, order.end()), k.calls);
    for (u32 o : k.ras) ras.push_back(game::kFollowUpdate + o);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    if (!k.calls.empty()) {
      const RecordedCall& t = stand_ins.Calls(game::kChildThrow)[0];
      EXPECT_EQ(t.Arg(0), kObject);
      // The sign selects the point in the child throw: 2 throws from a random point of the body,
      // -4 from its centre with scale 4.
      EXPECT_EQ(t.fpr[0], Bits(k.count == 1 ? -4.0f : 2.0f));
      EXPECT_EQ(t.windows[0], GetBytes(kBody + 16, 32));  // the body's values of this frame
      const RecordedCall& o = stand_ins.Calls(game::kObjectSpawn)[0];
      EXPECT_EQ(o.Arg(0), 22u);
      EXPECT_EQ(o.Arg(1), kObject + 128);
      EXPECT_EQ(o.Arg(2), k.count == 1 ? 12u : 6u);
    }
    if (!stand_ins.Calls(game::kSoundStart).empty()) {
      const RecordedCall& s = stand_ins.Calls(game::kSoundStart)[0];
      EXPECT_EQ(s.Arg(0), k.count == 1 ? 35u : 16u);
      EXPECT_EQ(s.Arg(1), k.count == 1 ? 0x3C007Fu : 0x3C0050u);
      EXPECT_EQ(s.Arg(2), kObject + 128);
      EXPECT_EQ(s.fpr[0], Bits(500.0f));
    }
    if (k.count == 1) {
      EXPECT_EQ(stand_ins.Calls(game::kSpray)[0].Arg(0), kObject);
      EXPECT_EQ(stand_ins.Calls(game::kSpray)[0].Arg(1), 4u);
      const RecordedCall& e = stand_ins.Calls(game::kTimedEntry)[0];
      const std::vector<u64> args = {3, 0, kObject + 128, 64};
      for (int n = 0; n < 4; ++n) EXPECT_EQ(e.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(e.fpr[0], Bits(30.0f));
      EXPECT_EQ(e.fpr[1], Bits(128.0f));
      EXPECT_EQ(e.fpr[2], Bits(96.0f));
      EXPECT_EQ(e.fpr[3], Bits(48.0f));
    }
  }
}

// The throw copies the object's 128 bytes from +128 to a block on its own stack, has a point
// routine fill in the position, multiplies the scale by the size of the factor and spawns the
// child named by the descriptor's +6. A factor above 0 takes the random point; 0 and below take
// the centre.
TEST(BodyFollowing, ChildThrow) {
  struct Case {
    const char* name;
    float f12;
    u16 id;
    u32 point;  // the point routine called
    float factor;
  } cases[] = {
      {"random point", 2.0f, 0x23, game::kBodyPoint, 2.0f},
      {"centre", -4.0f, 0x23, game::kBodyMiddle, 4.0f},
      {"0 takes the centre", 0.0f, 0x23, game::kBodyMiddle, 0.0f},
      {"id sign-extended", 2.0f, 0xFFFF, game::kBodyPoint, 2.0f},
      {"no child", 2.0f, 0, game::kBodyPoint, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kChildThrow});
    StandIns stand_ins;
    for (u32 a : {game::kBodyPoint, game::kBodyMiddle, game::kSpawn}) stand_ins.Add(a);
    stand_ins.Capture(game::kSpawn, {StandIns::AtRegister(lifted::kT0, 128)});
    PutObject();
    PutRecord(kObject, {F32(160, 1.0f), F32(164, -3.0f), F32(168, 0.5f), F32(172, 9.0f)});
    // The id is a signed halfword: 0xFFFF must reach the spawner as -1, not 65535. 0 means no
    // child.
    Put16(kDesc + 6, k.id);
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject)});
    SetFloatArg(ctx, 0, k.f12);
    CallGuest(ctx, game::kChildThrow);
    // The scaling must happen in the local block. Written back to the object, the factor would
    // build up with every throw.
    EXPECT_EQ(GetBytes(kObject, 256), object);
    // Four rounds of the copy loop move the 128 bytes, 32 at a time. These checks stand before the
    // early continue because the copy and the point call take place even when there is no child.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(4, 0x1A3418));
    ASSERT_EQ(stand_ins.Calls(k.point).size(), 1u);
    const u32 p = static_cast<u32>(stand_ins.Calls(k.point)[0].Arg(1));
    EXPECT_EQ(stand_ins.Calls(k.point)[0].Arg(0), kObject);
    ASSERT_EQ(stand_ins.Calls(game::kSpawn).size(), k.id != 0 ? 1u : 0u);
    if (k.id == 0) continue;
    const RecordedCall& c = stand_ins.Calls(game::kSpawn)[0];
    const std::vector<u64> args = {Arg32(static_cast<u32>(static_cast<i16>(k.id))), 0, 0, 0, p, p + 16, 0, 0};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(c.Word(0), 0u);
    // The block begins 16 bytes above the stack pointer, leaving room below it for the spawner's
    // stack argument. The spawner gets a pointer into this frame, so the block is valid just for
    // the duration of the call.
    EXPECT_EQ(c.Sp() + 16, p);
    // The local block: the object's +128..+255 with its scale times |f12|.
    std::vector<u8> want(object.begin() + 128, object.end());
    Set32(want, 32, Bits(1.0f * k.factor));
    Set32(want, 36, Bits(-3.0f * k.factor));
    Set32(want, 40, Bits(0.5f * k.factor));
    EXPECT_EQ(c.windows[0], want);
  }
}

// 64 / 11 as float32 rounded toward zero.
u32 TruncatedQuotient() {
  float f = static_cast<float>(64.0 / 11.0);
  // The cast rounds to nearest and may land above the true quotient; the step back then gives the
  // next float towards 0. Comparing in double keeps enough digits to tell the two apart.
  if (static_cast<double>(f) > 64.0 / 11.0) f = std::nextafter(f, 0.0f);
  return Bits(f);
}

// One effect takes eight draws: four in the body point and four in the spray itself. The bounds 3
// and -3 and the step 6 are the words written below. In the first case x is 8 * 0.5 = 4, above 3,
// and wraps to 4 - 6 = -2; in the third it is -8 * 0.5 = -4, below -3, and wraps to 2.
TEST(BurstSpray, EffectBlocks) {
  struct Case {
    const char* name;
    float range_x, range_y;
    u32 f6, f7;     // draws 6 and 7
    float x, y;     // the wrapped angles
  } cases[] = {
      {"x above the upper bound", 8, 6, 0x8000, 0x4000, -2.0f, 1.5f},
      {"y above the upper bound", 8, -2, 0, 0x8000, 0.0f, -2.5f},
      {"both below the lower bound", -8, 12, 0x8000, 0xC000, 2.0f, 0.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kSpray, game::kBodyPoint, game::kScale, game::kAdd});
    StandIns stand_ins;
    stand_ins.Add(game::kSpawnKind, StandIns::Returns(0));
    stand_ins.Capture(game::kSpawnKind,
                      {StandIns::AtRegister(lifted::kA1, 128), StandIns::At(game::kEffectRequest, 10)});
    stand_ins.Add(game::kRandom, Draws({4096 + 5, 0x8000, 0x4000, 0xC000, 0x8000, k.f6, k.f7, 0x8000}));
    PutBody();
    PutObject();
    // Gives the fourth words of position and scale values of their own, 7 and 5, so that the block
    // shows they are carried over from the object unchanged.
    PutRecord(kObject, {F32(140, 7.0f), F32(160, 1.0f), F32(164, 2.0f), F32(168, 4.0f), F32(172, 5.0f)});
    PutWords(0x0043F8CC, {Bits(3.0f), Bits(-3.0f), Bits(-6.0f), Bits(0.5f), Bits(k.range_x), Bits(k.range_y),
                          Bits(6.5f), Bits(2.0f), Bits(1.0f)});
    // The request is filled with 0xEE first, so its zero bytes in the expected result prove that
    // the spray writes them and does not rely on earlier contents.
    Poison(game::kEffectRequest, 10, 0xEE);
    std::vector<u8> object = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject), 1});
    CallGuest(ctx, game::kSpray);
    EXPECT_EQ(GetBytes(kObject, 256), object);
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 8u);
    // One pass of the outer loop, then four of the inner loop that copies 128 bytes in steps of
    // 32. The block is copied afresh for each effect, so changes made for one do not reach the
    // next.
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x1A3570, 0x1A3578, 0x1A3578, 0x1A3578, 0x1A3578}));
    ASSERT_EQ(stand_ins.Calls(game::kSpawnKind).size(), 1u);
    const RecordedCall& c = stand_ins.Calls(game::kSpawnKind)[0];
    EXPECT_EQ(c.Arg(0), game::kEffectRequest);
    EXPECT_EQ(c.Arg(1), c.Sp());  // the block at the base of the spray's frame
    // The object's bytes are the base and the listed words replace parts of them; every word not
    // listed must match the object. The scale 1, 2, 4 comes out as 7.5, 15, 30, one common factor
    // for all three axes.
    std::vector<u8> want(object.begin() + 128, object.end());
    const u32 words[][2] = {{0, Bits(11.0f)}, {4, Bits(19.25f)}, {8, Bits(30.75f)}, {16, Bits(k.x)},
                            {20, Bits(k.y)},  {24, 0},           {28, Bits(1.0f)},  {32, Bits(7.5f)},
                            {36, Bits(15.0f)}, {40, Bits(30.0f)}, {48, Bits(128.0f)}, {52, Bits(64.0f)},
                            {56, Bits(16.0f)}, {60, Bits(128.0f)}, {64, 22},         {68, 1},
                            {72, 0},           {76, 1},           {96, Bits(2.0f)},  {100, TruncatedQuotient()},
                            {104, 0}};
    for (const auto& w : words) Set32(want, w[0], w[1]);
    EXPECT_EQ(Word(want, 12), Bits(7.0f));
    EXPECT_EQ(Word(want, 44), Bits(5.0f));
    EXPECT_EQ(c.windows[0], want);
    EXPECT_EQ(c.windows[1], (std::vector<u8>{65, 0, 0, 0, 2, 20, 72, 0, 0, 0}));
  }
}

// Like the group spawner, the spray treats its count as signed 64-bit: a negative upper half gives
// no effects, whatever the low word holds.
TEST(BurstSpray, CountAndLoopHeads) {
  struct Case {
    u64 n;
    size_t effects;
  } cases[] = {{0, 0}, {Arg32(0xFFFFFFFE), 0}, {0xFFFFFFFF00000002ull, 0}, {2, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Rows rows({game::kSpray});
    StandIns stand_ins;
    for (u32 a : {game::kSpawnKind, game::kBodyPoint, game::kScale, game::kRandom}) stand_ins.Add(a);
    PutObject();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Arg32(kObject), k.n});
    CallGuest(ctx, game::kSpray);
    EXPECT_EQ(stand_ins.Calls(game::kSpawnKind).size(), k.effects);
    // Four draws per effect, not eight, because the body point is recorded here and takes none of
    // its own.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), 4 * k.effects);
    EXPECT_EQ(heads.Heads().size(), 5 * k.effects);
  }
}

// The spawner leaves the counter at the lifetime plus 1 and each pass counts down before it
// updates. With lifetime 16 the counter starts at 17, so pass 2 updates at 15 and throws, pass 16
// updates at 1 with the last events, and pass 17 reaches 0 and frees the slot. Lifetime 0 starts
// at 1 and is freed in the first pass without an update.
TEST(BodyFollowing, LifetimeThroughSpawnAndPasses) {
  struct Case {
    i32 life;
    std::vector<std::vector<u32>> passes;  // the stand-in calls of each pass until the slot is free
  } cases[] = {
      // clang-format off
      {0, {{}}},
      {1, {{game::kChildThrow, game::kSpray, game::kObjectSpawn, game::kSoundStart, game::kTimedEntry}, {}}},
      {3, {{}, {}, {game::kChildThrow, game::kSpray, game::kObjectSpawn, game::kSoundStart, game::kTimedEntry}, {}}},
      {16,
       {{}, {game::kChildThrow, game::kObjectSpawn}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
        {game::kChildThrow, game::kSpray, game::kObjectSpawn,
                                                                                         game::kSoundStart,
         game::kTimedEntry},
            {}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life);
    Rows rows({game::kSpawn, kPass, game::kAllocate1A19D0, kInit, game::kFollowUpdate, game::kCopyQuadword});
    StandIns stand_ins;
    for (u32 a : {game::kChildThrow, game::kSpray, game::kObjectSpawn, game::kSoundStart, game::kTimedEntry,
                  game::kSpawnSetUp, game::kBlockFill})
      stand_ins.Add(a);
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    // With all 512 slots cleared the spawner takes the first, which is why the object's address
    // can be asserted below.
    Poison(game::kSceneObjects, 512 * 256, 0);
    // Links id 9 to the init routine in two steps: the first halfword of descriptor 9 is 5, and
    // entry 5 of the init table holds kInit. Both tables must be in place before the spawn,
    // because init runs within it.
    Put32(game::kDescriptorTable, 0x01D00000);
    Put16(0x01D00000 + 256 * 9, 5);
    Put32(game::kInitTable + 4 * 5, kInit);
    PutBody();
    const u32 block = 0x01C40000;
    Poison(block, 128, 0);
    Put32(block + 64, kBody);
    Put32(block + 68, static_cast<u32>(k.life));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {9, 0, 0, 0, 0, 0, 0, 0});
    // The parameter block is the spawner's ninth argument and so goes on the stack. Init takes the
    // body and lifetime from it.
    SetStackArg(ctx, 0, block);
    const u32 object = static_cast<u32>(CallGuest(ctx, game::kSpawn, Returns::kWord).v0);
    ASSERT_EQ(object, 0x00333580u);
    EXPECT_EQ(Get32(object + 4), static_cast<u32>(k.life + 1));
    for (size_t pass = 0; pass < k.passes.size(); ++pass) {
      SCOPED_TRACE(pass + 1);
      const size_t before = stand_ins.Order().size();
      // Each pass starts from fresh registers, so whatever lasts from one pass to the next must be
      // in guest memory.
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      std::vector<u32> calls;
      for (size_t i = before; i < stand_ins.Order().size(); ++i) {
        // Clock reads are dropped because they are not events of the object; the expected lists
        // name the update's own calls.
        if (stand_ins.Order()[i] != game::kClock) calls.push_back(stand_ins.Order()[i]);
      }
      EXPECT_EQ(calls, k.passes[pass]);
      // Byte 0 of the slot is nonzero while it is in use. It must turn 0 in exactly the last
      // listed pass, neither earlier nor later.
      EXPECT_EQ(Get8(object) == 0, pass + 1 == k.passes.size());
    }
    // A lifetime of 0 ends before any update, so the body's position is not copied. In the other
    // cases the copied position is still in the slot after it is freed.
    if (k.life > 0) {
      EXPECT_EQ(Get32(object + 128), Bits(10.0f));  // the body's position
    }
  }
}

}  // namespace
