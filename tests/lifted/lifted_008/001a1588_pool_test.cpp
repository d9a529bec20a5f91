// Tests of the scene-object pool, the two spawners and the per-frame pass
// (generated/guest/lifted_008/001a1588.cpp). The block fill and the vector copy run for real; the
// matrix set-ups, the game clock, the voice stop and the objects' own routines are recording
// stand-ins. Expected records are laid out by hand from the record's field table.
#include <gtest/gtest.h>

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

constexpr u32 kDestroy = 0x001A1A50, kPass = 0x001A1A88;
constexpr u32 kDescriptors = 0x01D00000;
// Stand-in addresses for an init routine and two per-frame routines.
constexpr u32 kInit = 0x001A1B90, kSecond = 0x001A1C88;

u32 Rec(u32 slot) { return game::kSceneObjects + 256 * slot; }
void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }
void Set16(std::vector<u8>& r, u32 at, u16 v) { std::memcpy(&r[at], &v, 2); }

// The fill value the allocator clears with: bytes 0xE0..0xEF.
std::vector<u8> Cleared() {
  std::vector<u8> r(256);
  for (u32 i = 0; i < 256; ++i) r[i] = static_cast<u8>(0xE0 + i % 16);
  Set16(r, 14, 0xFFFF);
  return r;
}

void PutGameData() {
  for (u32 i = 0; i < 16; ++i) Put8(game::kZeroQuad + i, static_cast<u8>(0xE0 + i));
  Put32(game::kDescriptorTable, kDescriptors);
  for (u32 i = 0; i < 4; ++i) {
    Put32(game::kDefaultVector + 4 * i, 0xD0000000 + i);
    Put32(game::kDefaultScale + 4 * i, 0xD1000000 + i);
  }
}

// The pool routines and the callees that run for real.
constexpr std::initializer_list<u32> kPoolRows = {game::kSpawn,     game::kSpawnAtMount,
                                                  game::kRelease,   game::kAllocate1A19D0,
                                                  kDestroy,         kPass,
                                                  game::kBlockFill, game::kCopyQuadword};

TEST(ScenePool, AllocationTakesTheFirstFreeSlot) {
  struct Case {
    const char* name;
    std::vector<u32> free;  // slots left free, all others in use
    u32 slot;               // slot taken, 512 = none
    u8 tag;
  } cases[] = {
      {"empty pool", {}, 0, 1},  // empty vector means every slot free
      {"slots 0..9 used but 3", {3}, 3, 4},
      {"only 255 free", {255}, 255, 0xFF},
      {"only 511 free", {511}, 511, 0xFF},
      {"only 254 and 300 free", {254, 300}, 254, 0xFF},
      {"full", {600}, 512, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(kPoolRows);
    PutGameData();
    Poison(game::kSceneObjects, 512 * 256, 0x5A);
    if (k.free.empty()) {
      for (u32 s = 0; s < 512; ++s) Put8(Rec(s), 0);
    } else {
      for (u32 s : k.free) {
        if (s < 512) Put8(Rec(s), 0);
      }
    }
    if (std::string(k.name) == "slots 0..9 used but 3") {
      for (u32 s = 10; s < 512; ++s) Put8(Rec(s), 0);
    }
    const std::vector<u8> before = GetBytes(game::kSceneObjects, 512 * 256);
    Put8(0x01C00000, 0x77);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x01C00000});
    const GuestResult r = CallGuest(ctx, game::kAllocate1A19D0, Returns::kWord);
    std::vector<u8> want = before;
    if (k.slot == 512) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_EQ(Get8(0x01C00000), 0x77);
    } else {
      EXPECT_EQ(r.v0, Rec(k.slot));
      EXPECT_EQ(Get8(0x01C00000), k.tag);
      const std::vector<u8> rec = Cleared();
      std::copy(rec.begin(), rec.end(), want.begin() + 256 * k.slot);
    }
    EXPECT_EQ(GetBytes(game::kSceneObjects, 512 * 256), want);
  }
}

TEST(ScenePool, ReleaseAndDestroyWriteOnlyTheirFields) {
  Rows rows(kPoolRows);
  StandIns stand_ins;
  stand_ins.Add(game::kVoiceStop);
  Poison(Rec(7), 256, 0x3C);
  std::vector<u8> want = GetBytes(Rec(7), 256);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(Rec(7))});
  EXPECT_EQ(CallGuest(ctx, game::kRelease, Returns::kWord).v0, 2u);
  Set32(want, 4, 2);
  Set16(want, 28, 1);
  EXPECT_EQ(GetBytes(Rec(7), 256), want);

  ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, game::kRelease);  // a null object is no fault and touches nothing
  EXPECT_EQ(GetBytes(Rec(7), 256), want);

  for (u16 voice : {u16{0xFFFF}, u16{5}}) {
    Put16(Rec(7) + 14, voice);
    Put8(Rec(7), 9);
    want = GetBytes(Rec(7), 256);
    want[0] = 0;
    ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(Rec(7))});
    CallGuest(ctx, kDestroy);
    EXPECT_EQ(GetBytes(Rec(7), 256), want);
  }
  ASSERT_EQ(stand_ins.Calls(game::kVoiceStop).size(), 1u);  // only for the voice 5
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(0), 5u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Arg(1), 0u);
  EXPECT_EQ(stand_ins.Calls(game::kVoiceStop)[0].Ra(), kDestroy + 16);
}

// A spawn by vectors on an empty pool with a poisoned slot 0, byte for byte.
TEST(SceneSpawn, ByVectorsFillsTheRecord) {
  struct Case {
    const char* name;
    u32 a0;
    bool spawns;
    bool vectors;   // t0..t3 given (else all 0: defaults)
    bool init;      // the descriptor's init entry is set; it stores 2 into +4
    u32 a3;
  } cases[] = {
      {"id 0x10001 is 1, defaults, no init", 0x10001, true, false, false, 0},
      {"id 255 with vectors and init", 255, true, true, true, 0x01C20000},
      {"id 0", 0, false, false, false, 0},
      {"id 256", 256, false, false, false, 0},
      {"id 0xFFFF is -1", 0xFFFF, false, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(kPoolRows);
    PutGameData();
    StandIns stand_ins;
    // The four copies stand in too, so their sites are seen; each copies its quadword.
    stand_ins.Add(game::kCopyQuadword, [](Context& c) {
      PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 16));
    });
    stand_ins.Add(game::kSpawnSetUp);
    stand_ins.Add(kInit, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, 2); });
    Poison(game::kSceneObjects, 2 * 256, 0x00);
    Poison(Rec(0) + 1, 255, 0x5A);
    const u32 id = k.a0 & 0xFFFF;
    const u32 d = kDescriptors + 256 * id;
    if (id > 0 && id < 256) {
      Put16(d, 6);
      Put32(game::kInitTable + 24, k.init ? kInit : 0);
    }
    const u32 v = 0x01C10000;
    for (u32 i = 0; i < 64; ++i) Put8(v + i, static_cast<u8>(0x80 + i));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.a0), 0x1F3, 0x2C4, k.a3, k.vectors ? v : 0, k.vectors ? v + 16 : 0,
                  k.vectors ? v + 32 : 0, k.vectors ? v + 48 : 0});
    SetStackArg(ctx, 0, 0xCAFEF00D);
    const GuestResult r = CallGuest(ctx, game::kSpawn, Returns::kWord);
    if (!k.spawns) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(Get8(Rec(0)), 0u);
      continue;
    }
    EXPECT_EQ(r.v0, Rec(0));
    std::vector<u8> want = Cleared();
    want[0] = 1;
    Set16(want, 2, static_cast<u16>(id));
    Set32(want, 4, (k.init ? 2u : 0xE7E6E5E4u) + 1);
    want[12] = 0xF3;
    want[13] = 0xC4;
    Set32(want, 24, k.a3 != 0 ? k.a3 : d + 24);
    Set32(want, 32, d);
    Set32(want, 36, 0xCAFEF00D);
    Set32(want, 40, 0);
    for (u32 i = 0; i < 16; ++i) {
      const std::vector<u8> src = GetBytes(k.vectors ? v : game::kDefaultVector, 64);
      const std::vector<u8> scale = GetBytes(k.vectors ? v + 48 : game::kDefaultScale, 16);
      if (k.vectors) {
        want[112 + i] = src[48 + i];
        want[128 + i] = src[i];
        want[144 + i] = src[16 + i];
        want[160 + i] = src[32 + i];
      } else {
        want[112 + i] = want[128 + i] = want[144 + i] = src[i];
        want[160 + i] = scale[i];
      }
    }
    for (u32 at : {176u, 180u, 184u, 188u}) Set32(want, at, 0x43000000);
    EXPECT_EQ(GetBytes(Rec(0), 256), want);
    EXPECT_EQ(Get8(Rec(1)), 0u);
    std::vector<u32> order(4, game::kCopyQuadword);
    order.push_back(game::kSpawnSetUp);
    if (k.init) order.push_back(kInit);
    ASSERT_EQ(stand_ins.Order(), order);
    // After the allocator's call each copy, the set-up and the init call return to a place of
    // their own: + 24 to + 48, + 56, + 64.
    std::vector<u32> ras = {game::kSpawn + 24, game::kSpawn + 32, game::kSpawn + 40, game::kSpawn + 48,
                            game::kSpawn + 56};
    if (k.init) ras.push_back(game::kSpawn + 64);
    EXPECT_EQ(ReturnAddresses(stand_ins), ras);
    EXPECT_EQ(stand_ins.Calls(game::kSpawnSetUp)[0].Arg(0), Rec(0));
    if (k.init) {
      EXPECT_EQ(stand_ins.Calls(kInit)[0].Arg(0), Rec(0));
    }
  }
}

TEST(SceneSpawn, AtAMountPointFillsTheRecord) {
  struct Case {
    const char* name;
    u32 a0;
    bool spawns;
    bool init;
    u32 t1;
  } cases[] = {
      {"id 254 with init and spawn vector", 254, true, true, 0x01C10000},
      {"id 3, defaults, no init", 3, true, false, 0},
      {"id 255", 255, false, false, 0},
      {"id 0", 0, false, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(kPoolRows);
    PutGameData();
    StandIns stand_ins;
    stand_ins.Add(game::kMountSetUp);
    stand_ins.Add(kInit, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, 2); });
    Poison(game::kSceneObjects, 2 * 256, 0x00);
    Poison(Rec(0) + 1, 255, 0x5A);
    const u32 d = kDescriptors + 256 * k.a0;
    Put16(d, 9);
    Put32(game::kInitTable + 36, k.init ? kInit : 0);
    for (u32 i = 0; i < 16; ++i) Put8(0x01C10000 + i, static_cast<u8>(0x90 + i));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(k.a0), 1, 0x85, 0, 0x01C30000, k.t1, 0xABCD0123});
    const GuestResult r = CallGuest(ctx, game::kSpawnAtMount, Returns::kWord);
    if (!k.spawns) {
      EXPECT_EQ(r.v0, 0u);
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(Get8(Rec(0)), 0u);
      continue;
    }
    EXPECT_EQ(r.v0, Rec(0));
    std::vector<u8> want = Cleared();
    want[0] = 1;
    Set16(want, 2, static_cast<u16>(k.a0));
    Set32(want, 4, k.init ? 2u : 0xE7E6E5E4u);  // not raised
    want[12] = 1;
    want[13] = 0x85;
    Set32(want, 24, d + 24);
    Set32(want, 32, d);
    Set32(want, 36, 0xABCD0123);
    Set32(want, 40, 0x01C30000);
    const std::vector<u8> src = GetBytes(k.t1 != 0 ? k.t1 : game::kDefaultVector, 16);
    std::copy(src.begin(), src.end(), want.begin() + 112);
    for (u32 at : {160u, 164u, 168u, 172u}) Set32(want, at, 0x3F800000);
    for (u32 at : {176u, 180u, 184u, 188u}) Set32(want, at, 0x43000000);
    EXPECT_EQ(GetBytes(Rec(0), 256), want);
    std::vector<u32> order = {game::kMountSetUp};
    if (k.init) order.push_back(kInit);
    EXPECT_EQ(stand_ins.Order(), order);
  }
}

// The pass over hand-laid records: counter, routines, tag and the statistics words.
TEST(ScenePass, CountsDownFreesAndRunsRoutines) {
  struct Case {
    const char* name;
    u8 tag;
    u32 life;
    u32 first, second;
    u32 life_after;
    u8 tag_after;
    std::vector<u32> calls;
    u32 count;
  } cases[] = {
      {"expiring with routines", 3, 1, game::kKeeperUpdate, kSecond, 0, 0, {}, 0},
      {"live without routines", 3, 5, 0, 0, 4, 3, {}, 1},
      {"live with both", 3, 2, game::kKeeperUpdate, kSecond, 1, 3, {game::kKeeperUpdate, kSecond}, 1},
      {"stalled at 0", 3, 0, game::kKeeperUpdate, 0, 0, 3, {}, 0},
      {"stalled at -3", 3, 0xFFFFFFFD, game::kKeeperUpdate, 0, 0xFFFFFFFD, 3, {}, 0},
      {"free slot with a counter", 0, 5, game::kKeeperUpdate, 0, 5, 0, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(kPoolRows);
    StandIns stand_ins;
    stand_ins.Add(game::kClock, StandIns::Script({StandIns::Returns(Arg32(0xFFFFFFF0)), StandIns::Returns(0x25)}));
    stand_ins.Add(game::kKeeperUpdate);
    stand_ins.Add(kSecond);
    Poison(game::kSceneObjects, 512 * 256, 0);
    Poison(Rec(40) + 1, 255, 0x6B);
    PutRecord(Rec(40), {U8(0, k.tag), U32(4, k.life), U32(16, k.first), U32(20, k.second)});
    std::vector<u8> want = GetBytes(game::kSceneObjects, 512 * 256);
    want[40 * 256] = k.tag_after;
    std::memcpy(&want[40 * 256 + 4], &k.life_after, 4);
    Put32(game::kPassCount, 99);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kPass, Returns::kWord).v0, 0x35u);  // 0x25 - 0xFFFFFFF0
    EXPECT_EQ(Get32(game::kPassDuration), 0x35u);
    EXPECT_EQ(Get32(game::kPassCount), k.count);
    EXPECT_EQ(GetBytes(game::kSceneObjects, 512 * 256), want);
    std::vector<u32> order = {game::kClock};
    for (u32 a : k.calls) order.push_back(a);
    order.push_back(game::kClock);
    ASSERT_EQ(stand_ins.Order(), order);
    for (u32 a : k.calls) {
      EXPECT_EQ(stand_ins.Calls(a)[0].Arg(0), Rec(40));
      EXPECT_EQ(stand_ins.Calls(a)[0].gpr[lifted::kV0], a);
    }
  }
}

// Routines that change the pool while the pass walks it.
TEST(ScenePass, RoutinesActingDuringThePass) {
  Rows rows(kPoolRows);
  StandIns stand_ins;
  stand_ins.Add(game::kClock, StandIns::Returns(0));
  // Slot 2's first routine points its second word at kSecond, destroys itself at once and
  // lays a live object with counter 2 into slot 9 (ahead) and slot 1 (behind).
  stand_ins.Add(game::kKeeperUpdate, [](Context& c) {
    const u32 r = static_cast<u32>(c.gpr[lifted::kA0]);
    if (r != Rec(2)) return;
    Put32(r + 20, kSecond);
    Put8(r, 0);
    PutRecord(Rec(9), {U8(0, 10), U32(4, 2), U32(16, game::kKeeperUpdate)});
    PutRecord(Rec(1), {U8(0, 2), U32(4, 2), U32(16, game::kKeeperUpdate)});
  });
  stand_ins.Add(kSecond);
  Poison(game::kSceneObjects, 512 * 256, 0);
  PutRecord(Rec(2), {U8(0, 3), U32(4, 3), U32(16, game::kKeeperUpdate), U32(20, 0)});
  Context ctx = NewGuestContext();
  CallGuest(ctx, kPass, Returns::kWord);
  ASSERT_EQ(stand_ins.Calls(game::kKeeperUpdate).size(), 2u);
  EXPECT_EQ(stand_ins.Calls(game::kKeeperUpdate)[1].Arg(0), Rec(9));
  ASSERT_EQ(stand_ins.Calls(kSecond).size(), 1u);  // the new word, called though the slot was freed
  EXPECT_EQ(stand_ins.Calls(kSecond)[0].Arg(0), Rec(2));
  EXPECT_EQ(Get32(Rec(9) + 4), 1u);
  EXPECT_EQ(Get32(Rec(1) + 4), 2u);  // behind: first counted in the next pass
  EXPECT_EQ(Get32(game::kPassCount), 2u);
}

// The lifetime protocol end to end: spawn, then passes; counts of update calls until the slot
// is free. The counts follow from the protocol: F_001A16A8 leaves init + 1, F_001A1858 init;
// each pass lowers first, frees at 0, else runs.
TEST(SceneLifetime, SpawnUpdateAndReleaseCounts) {
  struct Case {
    const char* name;
    u32 spawner;
    u32 init_life;
    bool renews;        // the update stores 2 each pass
    int release_after;  // release after this many passes, -1 = never
    int updates;        // update calls over 8 passes
    int freed_after;    // the pass after which the slot is free, 0 = still live after 8
  } cases[] = {
      {"vectors, init 1, no renewal", game::kSpawn, 1, false, -1, 1, 2},
      {"mount, init 1, no renewal", game::kSpawnAtMount, 1, false, -1, 0, 1},
      {"vectors, init 2, no renewal", game::kSpawn, 2, false, -1, 2, 3},
      {"mount, init 2, no renewal", game::kSpawnAtMount, 2, false, -1, 1, 2},
      {"vectors, renewing", game::kSpawn, 2, true, -1, 8, 0},
      {"vectors, renewing, released after 3", game::kSpawn, 2, true, 3, 8, 0},
      {"mount, init 2, released after 1", game::kSpawnAtMount, 2, false, 1, 2, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows(kPoolRows);
    PutGameData();
    Poison(game::kSceneObjects, 512 * 256, 0);
    StandIns stand_ins;
    stand_ins.Add(game::kClock, StandIns::Returns(0));
    stand_ins.Add(game::kSpawnSetUp);
    stand_ins.Add(game::kMountSetUp);
    const u32 life = k.init_life;
    stand_ins.Add(kInit, [life](Context& c) {
      const u32 r = static_cast<u32>(c.gpr[lifted::kA0]);
      Put32(r + 4, life);
      Put32(r + 16, game::kKeeperUpdate);
      Put32(r + 20, 0);
    });
    const bool renews = k.renews;
    stand_ins.Add(game::kKeeperUpdate, [renews](Context& c) {
      if (renews) Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4, 2);
    });
    Put16(kDescriptors + 256 * 5, 1);
    Put32(game::kInitTable + 4, kInit);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {5, 0, 0, 0, 0, 0, 0, 0});
    SetStackArg(ctx, 0, 0);
    ASSERT_EQ(CallGuest(ctx, k.spawner, Returns::kWord).v0, Rec(0));
    int freed = 0;
    for (int pass = 1; pass <= 8; ++pass) {
      ctx = NewGuestContext();
      CallGuest(ctx, kPass, Returns::kWord);
      if (freed == 0 && Get8(Rec(0)) == 0) freed = pass;
      if (pass == k.release_after) {
        ctx = NewGuestContext();
        SetArgs(ctx, {Arg32(Rec(0))});
        CallGuest(ctx, game::kRelease, Returns::kWord);
      }
    }
    EXPECT_EQ(static_cast<int>(stand_ins.Calls(game::kKeeperUpdate).size()), k.updates);
    EXPECT_EQ(freed, k.freed_after);
  }
}

}  // namespace
