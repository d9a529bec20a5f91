// Tests of the timed point lights and their light lists in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): adding a light to the table at 0x353580 (lowest free
// index, the fields written and those left alone, the attenuation with EE rounding, the full
// table), the per-frame pass (per-frame and end routines by kind, lifetimes, release), the
// lists of stage and object records (reach tests, the full list, removal) with the start, end
// and fade routines, and one chain of add, passes and end through the real routines. The vector
// copy is a stand-in that copies the quadword; expected values are worked out by hand.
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

// These addresses name the routines to run and also serve as limits for return addresses: a call
// made by the add routine must return below kPass.
constexpr u32 kPass = 0x00124BB8;
constexpr u32 kStart = 0x00125120, kFade = 0x00125178, kEnd = 0x00125190;
constexpr u32 kPosition = 0x00700000;
constexpr u32 kBlock = 0x00710000, kStages = 0x00720000, kBounds = 0x00730000;
// Stand-in routines named by the routine words (kind 0 at +0, kind 1 at +4 of each array).
constexpr u32 kStart0 = 0x00600000, kStart1 = 0x00600100, kFrame0 = 0x00600200, kFrame1 = 0x00600300,
              kEnd0 = 0x00600400, kEnd1 = 0x00600500;

// The table's 0x4000 bytes hold 128 entries of 128 bytes, so i runs from 0 to 127 and fits the
// one-byte index kept at +32.
u32 Entry(u32 i) { return game::kTimedEntries + 128 * i; }
// Stage and object records share the 384-byte stride and the place of the light list (count at
// +296, four index bytes from +300), so LayList serves both.
u32 Stage(u32 r) { return kStages + 384 * r; }
u32 Object(u32 i) { return game::kMachines + 384 * i; }

// The six words are three pairs: start at +0, per-frame at +8, end at +16. The kind picks the word
// inside a pair, so the per-frame routine of kind 1 is at 8 + 4 = +12.
void LayWords() {
  for (const auto& [at, to] : std::vector<std::pair<u32, u32>>{
           // clang-format off
           {game::kStartWords, kStart0}, {game::kStartWords + 4, kStart1}, {game::kStartWords + 8, kFrame0},
           {game::kStartWords + 12, kFrame1},
           {game::kStartWords + 16, kEnd0}, {game::kStartWords + 20, kEnd1}}) {
           // clang-format on
    Put32(at, to);
  }
}

// Clears the low four address bits, as the EE's quadword loads and stores do. All 16 bytes are
// copied, so the fourth word of the source goes along too.
void CopyQuad(Context& c) {
  const u32 to = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, from = static_cast<u32>(c.gpr[lifted::kA1]) & ~15u;
  PutBytes(to, GetBytes(from, 16));
}

// What the start routine saw.
struct Seen {
  // Float registers are kept as raw words so that the checks are exact to the bit. The return
  // address tells whether the call came from inside the add routine.
  u32 a0 = 0, f0 = 0, f1 = 0, f20 = 0, f21 = 0, f22 = 0, f23 = 0, ra = 0;
};

// Adds a light at kPosition, which the caller must have laid before. The result is the index of
// the entry taken, or -1 when the table is full.
GuestResult Add(u64 flags, u64 kind, u32 life, float radius, float r = 192, float g = 160, float b = 64) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {flags, kind, kPosition, Arg32(life)});
  SetFloatArg(ctx, 0, radius);
  SetFloatArg(ctx, 1, r);
  SetFloatArg(ctx, 2, g);
  SetFloatArg(ctx, 3, b);
  return CallGuest(ctx, game::kTimedEntry, Returns::kWord);
}

TEST(TimedLights, AddTakesTheLowestFreeEntryAndWritesOnlyItsFields) {
  GuestTable table;
  AddGameRow(table, game::kTimedEntry);
  table.Register();
  LayWords();
  // Zeroing the table makes every entry free, since a zero byte at +32 is what marks one as free.
  Poison(game::kTimedEntries, 0x4000, 0);
  Put8(Entry(0) + 40, 0x77);  // entry 0 with bytes of its own is still never taken
  // With 0xAB in every byte but the mark, a field the routine leaves alone can be told from one it
  // sets to zero.
  Poison(Entry(1), 128, 0xAB);
  Put8(Entry(1) + 32, 0);  // entry 1 free, with what its last user left
  // The quadword copy brings the fourth word into the entry at +12, where the attenuation belongs.
  // The attenuation must therefore be stored after the copy, or 0xDEADBEEF would stay there.
  PutRecord(kPosition, {F32(0, 1.5f), F32(4, -2.0f), F32(8, 7.25f), U32(12, 0xDEADBEEF)});
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  std::vector<Seen> seen;
  stand_ins.Add(kStart0, [&](Context& c) {
    seen.push_back({static_cast<u32>(c.gpr[lifted::kA0]), c.fpr[0], c.fpr[1], c.fpr[20], c.fpr[21], c.fpr[22],
                    c.fpr[23], static_cast<u32>(c.gpr[lifted::kRa])});
  });
  MemorySnapshot snapshot({{game::kTimedEntries, 0x4000}});
  // Flags of 0x103 don't fit the byte at +33, so only the low 3 is stored, and the check at +32 to
  // +35 shows that the kind byte beside it stays 0.
  EXPECT_EQ(Add(0x103, 0, 30, 3.0f).Word(), 1);
  // Only +0..+27, +32..+34, +36 and +40 are written; +28, +35 and +44.. keep 0xAB.
  EXPECT_EQ(snapshot.ChangesOutside({{Entry(1), 28}, {Entry(1) + 32, 3}, {Entry(1) + 36, 4}, {Entry(1) + 40, 4}}), "");
  EXPECT_EQ(Get32(Entry(1) + 0), Bits(1.5f));
  EXPECT_EQ(Get32(Entry(1) + 8), Bits(7.25f));
  // 1/9 lies between 0x3DE38E38 and 0x3DE38E39 and nearer the upper one, so rounding to nearest
  // would give a word one higher.
  EXPECT_EQ(Get32(Entry(1) + 12), 0x3DE38E38u) << "1/9 rounded toward zero, not the caller's fourth word";
  EXPECT_EQ(Get32(Entry(1) + 16), Bits(192.0f));
  EXPECT_EQ(Get32(Entry(1) + 20), Bits(160.0f));
  EXPECT_EQ(Get32(Entry(1) + 24), Bits(64.0f));
  EXPECT_EQ(Get32(Entry(1) + 28), 0xABABABABu);
  EXPECT_EQ(GetBytes(Entry(1) + 32, 4), (std::vector<u8>{1, 3, 0, 0xAB})) << "index, flags as a byte, kind";
  EXPECT_EQ(Get32(Entry(1) + 36), 30u);
  EXPECT_EQ(Get32(Entry(1) + 40), Bits(3.0f));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].a0, Entry(1));
  // At the call f0 still holds the attenuation and f1 the squared radius, 3 × 3 = 9, while f20 to
  // f23 hold the radius and the three colour values.
  EXPECT_EQ(seen[0].f0, 0x3DE38E38u);
  EXPECT_EQ(seen[0].f1, Bits(9.0f));
  EXPECT_EQ(seen[0].f20, Bits(3.0f));
  EXPECT_EQ(seen[0].f21, Bits(192.0f));
  EXPECT_EQ(seen[0].f22, Bits(160.0f));
  EXPECT_EQ(seen[0].f23, Bits(64.0f));
  // A return address between the two routines proves a real call from the add routine, where a
  // tail jump would have left the caller's address.
  EXPECT_GT(seen[0].ra, game::kTimedEntry);
  EXPECT_LT(seen[0].ra, kPass);
  ASSERT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(0), Arg32(Entry(1)));
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword)[0].Arg(1), Arg32(kPosition));
  EXPECT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, kStart0}));

  // The second light: entry 2; a radius of 0 gives the largest float as attenuation. Kind 1
  // takes the start word 4 bytes on.
  stand_ins.Add(kStart1);
  EXPECT_EQ(Add(2, 1, 5, 0.0f).Word(), 2);
  EXPECT_EQ(Get32(Entry(2) + 40), 0u);
  EXPECT_EQ(Get32(Entry(2) + 12), 0x7F7FFFFFu);
  EXPECT_EQ(GetBytes(Entry(2) + 32, 3), (std::vector<u8>{2, 2, 1}));
  EXPECT_EQ(stand_ins.Calls(kStart1).size(), 1u);
  EXPECT_EQ(Get8(Entry(0) + 32), 0u);
}

TEST(TimedLights, FreeEntrySearchAndTheFullTable) {
  GuestTable table;
  AddGameRow(table, game::kTimedEntry);
  table.Register();
  LayWords();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  stand_ins.Add(kStart0);
  Poison(game::kTimedEntries, 0x4000, 0);
  // Entries 1 to 5 are in use, then 3 is freed. Those from 6 up are free as well, so a result of 3
  // shows that the lowest one wins.
  for (u32 i = 1; i <= 5; ++i) Put8(Entry(i) + 32, static_cast<u8>(i));
  Put8(Entry(3) + 32, 0);
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {3, 0, kPosition, 10});
    EXPECT_EQ(CallGuest(ctx, game::kTimedEntry, Returns::kWord).Word(), 3);
    EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x124B00, 0x124B00})) << "entries 2 and 3 tested in the loop";
  }
  for (u32 i = 1; i < 128; ++i) Put8(Entry(i) + 32, static_cast<u8>(i));
  // The source position is in the snapshot too, so a failed add must leave both the table and its
  // input untouched.
  MemorySnapshot snapshot({{game::kTimedEntries, 0x4000}, {kPosition, 16}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {3, 0, kPosition, 10});
  SetFloatArg(ctx, 0, 2.0f);
  EXPECT_EQ(CallGuest(ctx, game::kTimedEntry, Returns::kWord).Word(), -1);
  EXPECT_EQ(snapshot.Describe(), "");
  // Both counts are still 1 from the successful add above, since this StandIns object keeps its
  // records over the whole test.
  EXPECT_EQ(stand_ins.Calls(kStart0).size(), 1u) << "no routine for the full table";
  EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword).size(), 1u);
  // Entry 1 is tested ahead of the loop, so a full search passes the loop head for entries 2 to
  // 127, which is 126 times.
  EXPECT_EQ(heads.Count(0x124B00), 126u);
}

TEST(TimedLights, PerFramePassRunsCountsDownAndEnds) {
  GuestTable table;
  AddGameRow(table, kPass);
  table.Register();
  LayWords();
  Poison(game::kTimedEntries, 0x4000, 0);
  // With a nonzero mark and a lifetime of 1, entry 0 would be run and ended in the first pass if
  // the walk began there.
  PutRecord(Entry(0), {U8(32, 9), U8(34, 0), U32(36, 1)});  // never visited
  PutRecord(Entry(2), {U8(32, 2), U8(34, 0), U32(36, 3)});
  PutRecord(Entry(7), {U8(32, 7), U8(34, 1), U32(36, 1)});
  PutRecord(Entry(9), {U8(32, 9), U8(34, 0), U32(36, 0)});   // lifetime 0: wraps, stays in use
  PutRecord(Entry(127), {U8(32, 127), U8(34, 0), U32(36, 2)});
  StandIns stand_ins;
  std::vector<std::string> log;
  // Logs the lifetime and mark as they are in memory during the call. This shows the order inside
  // a pass: per-frame routine, countdown, end routine, and only then the clearing of the mark.
  const auto note = [&](const char* what) {
    return [&log, what](Context& c) {
      const u32 e = static_cast<u32>(c.gpr[lifted::kA0]);
      log.push_back(std::string(what) + " " + std::to_string((e - game::kTimedEntries) / 128) + " life " +
                    std::to_string(Get32(e + 36)) + " mark " + std::to_string(Get8(e + 32)));
    };
  };
  stand_ins.Add(kFrame0, note("frame0"));
  stand_ins.Add(kFrame1, note("frame1"));
  stand_ins.Add(kEnd0, note("end0"));
  stand_ins.Add(kEnd1, note("end1"));
  for (int pass = 0; pass < 3; ++pass) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, kPass);
    // The walk takes in entries 1 to 127 in every pass, whether in use or free.
    EXPECT_EQ(heads.Count(0x124BD0), 127u);
    EXPECT_EQ(heads.Heads().size(), 127u);
    log.push_back("--");
  }
  // Entry 2 starts with 3, so it runs at 3, 2 and 1 and ends in the third pass. An end follows its
  // own entry's frame call directly, before the next entry is visited. Entry 9 counts from 0 to
  // 4294967295 and goes on, so an end comes only when the countdown lands exactly on 0.
  EXPECT_EQ(log, (std::vector<std::string>{
                     // clang-format off
                     "frame0 2 life 3 mark 2", "frame1 7 life 1 mark 7", "end1 7 life 0 mark 7",
                     "frame0 9 life 0 mark 9", "frame0 127 life 2 mark 127", "--",
                     "frame0 2 life 2 mark 2", "frame0 9 life 4294967295 mark 9", "frame0 127 life 1 mark 127",
                     "end0 127 life 0 mark 127", "--",
                     "frame0 2 life 1 mark 2", "end0 2 life 0 mark 2", "frame0 9 life 4294967294 mark 9", "--"}));
                     // clang-format on
  EXPECT_EQ(Get8(Entry(2) + 32), 0u);
  EXPECT_EQ(Get8(Entry(7) + 32), 0u);
  EXPECT_EQ(Get8(Entry(127) + 32), 0u);
  EXPECT_EQ(Get8(Entry(9) + 32), 9u);
  EXPECT_EQ(Get32(Entry(0) + 36), 1u) << "entry 0 is not visited";
  const auto& first = stand_ins.Calls(kFrame0);
  ASSERT_FALSE(first.empty());
  EXPECT_GT(first[0].Ra(), kPass);
  EXPECT_LT(first[0].Ra(), game::kAddToStages);

  // A per-frame routine that writes the lifetime decides how many frames remain.
  Poison(game::kTimedEntries, 0x4000, 0);
  PutRecord(Entry(4), {U8(32, 4), U8(34, 0), U32(36, 50)});
  stand_ins.Add(kFrame0, [](Context& c) { Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 36, 1); });
  Context ctx = NewGuestContext();
  CallGuest(ctx, kPass);
  EXPECT_EQ(Get8(Entry(4) + 32), 0u);
  // The two earlier ends of kind 0 were those of entries 127 and 2; entry 7 went through kEnd1.
  EXPECT_EQ(stand_ins.Calls(kEnd0).size(), 3u) << "two ends before, one now";
}

// ---- light lists ----

void LayLight(u32 index, u8 flags, float x, float y, float z, float radius) {
  // Everything not named below is zero, including the kind and the lifetime, so a light laid here
  // is meant for the list routines and not for the countdown.
  Poison(Entry(index), 128, 0);
  PutRecord(Entry(index), {F32(0, x), F32(4, y), F32(8, z), F32(12, 0.25f), U8(32, static_cast<u8>(index)),
                           U8(33, flags), F32(40, radius)});
}

// The count is independent of the number of slots given, so a case can lay an index beyond the
// count. Only the slots passed in are written.
void LayList(u32 rec, i32 count, std::vector<u8> slots) {
  Put32(rec + 296, static_cast<u32>(count));
  PutBytes(rec + 300, slots);
}

// One stage record per case: bounds centre (0, 0) of radius 10, y from 0 to 20.
void LayStages(u32 count) {
  Poison(kStages, 384 * count, 0);
  Poison(kBounds, 64 * count, 0);
  // The routines find the record count as a halfword at the start of the block and the records
  // through a second pointer, so both must be set even for a count of 0.
  Put32(game::kStageData, kBlock);
  Put16(kBlock, static_cast<u16>(count));
  Put32(game::kObjectTableWord, kStages);
  for (u32 r = 0; r < count; ++r) {
    // Each record points to bounds of its own at +192, with the centre's x at +16, z at +24 and
    // the radius at +52. The lowest and highest y are in the record itself.
    PutRecord(Stage(r), {U32(192, kBounds + 64 * r), F32(328, 0.0f), F32(332, 20.0f)});
    PutRecord(kBounds + 64 * r, {F32(16, 0.0f), F32(24, 0.0f), F32(52, 10.0f)});
  }
}

// Runs a routine that takes the entry's address in a0, for cases where neither the result nor the
// loop passes matter.
void RunOn(u32 routine, u32 entry) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {entry});
  CallGuest(ctx, routine);
}

TEST(LightLists, StageRecordsWithinTheSquareAndTheWidenedHeightGainTheLight) {
  GuestTable table;
  AddGameRow(table, game::kAddToStages);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  // The reach is the bounds radius plus the light's radius, tested on x and z apart and with the
  // limit included: 10 + 2 = 12 passes, 12.5 fails. The corner case at (11.5, -11.5) is about 16.3
  // from the centre and still gains the light. Height is allowed from 0 - radius to 20 + radius,
  // so a radius of 2 gives -2 to 22. Of the record's flags only the bit of value 2 keeps lights
  // out.
  struct Case {
    std::string what;
    float x, y, z, radius;
    u16 flags;
    bool gains;
  } cases[] = {
      {"centre", 0, 10, 0, 0, 0, true},
      {"corner of the square, outside the circle", 11.5f, 10, -11.5f, 2, 0, true},
      {"x at the reach", 12, 10, 0, 2, 0, true},
      {"x past the reach", 12.5f, 10, 0, 2, 0, false},
      {"-x past the reach", -12.5f, 10, 0, 2, 0, false},
      {"z past the reach", 0, 10, 12.5f, 2, 0, false},
      {"-z past the reach", 0, 10, -12.5f, 2, 0, false},
      {"above the top by the radius", 0, 22, 0, 2, 0, true},
      {"above the top by more", 0, 22.5f, 0, 2, 0, false},
      {"below the bottom by the radius", 0, -2, 0, 2, 0, true},
      {"below the bottom by more", 0, -2.5f, 0, 2, 0, false},
      {"radius 0 inside the bounds radius", 9.5f, 0, 9.5f, 0, 0, true},
      {"record takes no lights", 0, 10, 0, 0, 2, false},
      {"other flag bits", 0, 10, 0, 0, 0xFFFD, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LayStages(2);
    Put16(Stage(0) + 170, 2);  // record 0 never takes the light: the walk goes on to record 1
    Put16(Stage(1) + 170, k.flags);
    // A light already in slot 0 shows that the new index 9 goes behind it, into the slot named by
    // the old count.
    LayList(Stage(1), 1, {5, 0, 0, 0});
    LayLight(9, 1, k.x, k.y, k.z, k.radius);
    MemorySnapshot snapshot({{kStages, 768}, {Entry(9), 128}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Entry(9)});
    CallGuest(ctx, game::kAddToStages);
    EXPECT_EQ(Get32(Stage(1) + 296), k.gains ? 2u : 1u);
    EXPECT_EQ(GetBytes(Stage(1) + 300, 4), (std::vector<u8>{5, static_cast<u8>(k.gains ? 9 : 0), 0, 0}));
    // Only the count and the four slots of record 1 may differ. Record 0 and the light's own entry
    // are in the snapshot too and must stay as they were.
    EXPECT_EQ(snapshot.ChangesOutside({{Stage(1) + 296, 8}}), "");
    EXPECT_EQ(heads.Count(0x124CC0), 2u);
    ASSERT_FALSE(stand_ins.Calls(game::kCopyQuadword).empty());
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword).back().Arg(0), Arg32(kTestSp - 64))
        << "the position copied to the frame's base";
    EXPECT_EQ(stand_ins.Calls(game::kCopyQuadword).back().Arg(1), Arg32(Entry(9)));
  }
  // No stage records: nothing read past the count.
  LayStages(0);
  LayLight(9, 1, 0, 0, 0, 1);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {Entry(9)});
  CallGuest(ctx, game::kAddToStages);
  // With a count of 0 the loop head is never reached, so the count is tested before the first
  // record.
  EXPECT_TRUE(heads.Heads().empty());
}

TEST(LightLists, ObjectRecordsInsideTheBoxAndTheSphereGainTheLight) {
  GuestTable table;
  AddGameRow(table, game::kAddToObjects);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  // An object's reach is 18 plus the light's radius, and both tests must pass. At radius 0 the
  // offset (10, 10, 10) has the squared length 300, within 18² = 324, while (12, 12, 12) has 432
  // and fails although each axis is under 18. A length of exactly 18, or of 20 with radius 2,
  // still counts.
  struct Case {
    std::string what;
    float dx, dy, dz, radius;
    bool gains;
  } cases[] = {
      {"radius 0 within 18", 10, 10, 10, 0, true},
      {"radius 0 at 18 on an axis", 0, 18, 0, 0, true},
      {"inside the box, outside the sphere", 12, 12, 12, 0, false},
      {"x past the box", 20.5f, 0, 0, 2, false},
      {"-y past the box", 0, -20.5f, 0, 2, false},
      {"z at the box with radius 2", 0, 0, -20, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(game::kMachines, 384 * 3, 0);
    Put32(game::kMachineCount, 3);
    // An object's own position is at +16, +20 and +24, and the case offsets are added to it.
    // Object 0 stays at the origin, over 100 away.
    PutRecord(Object(1), {F32(16, 100.0f), F32(20, 5.0f), F32(24, -40.0f)});
    PutRecord(Object(2), {F32(16, 1000.0f)});
    LayLight(3, 2, 100.0f + k.dx, 5.0f + k.dy, -40.0f + k.dz, k.radius);
    MemorySnapshot snapshot({{game::kMachines, 384 * 3}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Entry(3)});
    CallGuest(ctx, game::kAddToObjects);
    EXPECT_EQ(Get32(Object(1) + 296), k.gains ? 1u : 0u);
    EXPECT_EQ(Get8(Object(1) + 300), k.gains ? 3u : 0u);
    EXPECT_EQ(snapshot.ChangesOutside({{Object(1) + 296, 8}}), "") << "objects 0 and 2 lie far off";
    EXPECT_EQ(heads.Count(0x124E70), 3u);
  }
  // The count is read as signed: -1 must stop the walk as 0 does and not act as a huge number of
  // objects.
  for (const i32 count : {0, -1}) {
    Put32(game::kMachineCount, static_cast<u32>(count));
    LayLight(3, 2, 100, 5, -40, 1);
    MemorySnapshot snapshot({{game::kMachines, 384 * 3}});
    RunOn(game::kAddToObjects, Entry(3));
    EXPECT_EQ(snapshot.Describe(), "") << count;
  }
}

TEST(LightLists, AddingToAFullListDropsTheOldestAndRemovalCloses) {
  GuestTable table;
  for (const u32 a : {game::kAddToObjects, game::kRemoveFromObjects, game::kRemoveFromStages}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  Poison(game::kMachines, 384 * 2, 0);
  Put32(game::kMachineCount, 2);
  LayList(Object(0), 4, {10, 11, 12, 13});
  LayList(Object(1), 2, {11, 12, 0, 0});
  // The light and both objects lie at the origin, so both lists gain it and only their fill
  // decides what happens.
  LayLight(14, 2, 0, 0, 0, 1);
  RunOn(game::kAddToObjects, Entry(14));
  EXPECT_EQ(Get32(Object(0) + 296), 4u);
  // The slots move down by one, index 10 falls out, 14 takes the last slot and the count stays at
  // 4. Removal must therefore cope with a light that is no longer in a list.
  EXPECT_EQ(GetBytes(Object(0) + 300, 4), (std::vector<u8>{11, 12, 13, 14}));
  EXPECT_EQ(Get32(Object(1) + 296), 3u);
  EXPECT_EQ(GetBytes(Object(1) + 300, 4), (std::vector<u8>{11, 12, 14, 0}));

  // The search compares slots up to the count and stops at the first match. From there every later
  // slot moves down whatever the count, so a match in slot s takes 3 - s moves, and the last slot
  // is cleared. Removing 2 from {1, 2, 3, 0} takes two compares and two moves and leaves {1, 3, 0,
  // 0}. Without a match the count and slots stay as they are.
  struct Case {
    std::string what;
    i32 count;
    std::vector<u8> slots;
    u8 index;
    i32 count_after;
    std::vector<u8> slots_after;
    size_t compares, moves;
  } cases[] = {
      {"slot 1 of three", 3, {1, 2, 3, 0}, 2, 2, {1, 3, 0, 0}, 2, 2},
      {"slot 0 of four", 4, {1, 2, 3, 4}, 1, 3, {2, 3, 4, 0}, 1, 3},
      {"slot 3 of four", 4, {1, 2, 3, 4}, 4, 3, {1, 2, 3, 0}, 4, 0},
      {"dropped earlier: not there", 4, {11, 12, 13, 14}, 10, 4, {11, 12, 13, 14}, 4, 0},
      {"count 0 with the index in a slot", 0, {7, 0, 0, 0}, 7, 0, {7, 0, 0, 0}, 0, 0},
      {"past the count", 1, {1, 7, 0, 0}, 7, 1, {1, 7, 0, 0}, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Poison(game::kMachines, 384 * 2, 0);
    Put32(game::kMachineCount, 2);
    // Object 0 keeps an empty list, so all the compares and moves counted below come from object
    // 1.
    LayList(Object(1), k.count, k.slots);
    LayLight(k.index, 2, 0, 0, 0, 1);
    MemorySnapshot snapshot({{game::kMachines, 384 * 2}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {Entry(k.index)});
    CallGuest(ctx, game::kRemoveFromObjects);
    EXPECT_EQ(static_cast<i32>(Get32(Object(1) + 296)), k.count_after);
    EXPECT_EQ(GetBytes(Object(1) + 300, 4), k.slots_after);
    EXPECT_EQ(snapshot.ChangesOutside({{Object(1) + 296, 8}}), "");
    EXPECT_EQ(heads.Count(0x125078), 2u);
    EXPECT_EQ(heads.Count(0x125098), k.compares);
    EXPECT_EQ(heads.Count(0x1250C8), k.moves);
  }
  // The same removal over the stage records.
  LayStages(2);
  // The light sits in both lists at different slots, so the walk must go on to the second record
  // after a removal in the first.
  LayList(Stage(0), 3, {1, 2, 3, 0});
  LayList(Stage(1), 1, {2, 0, 0, 0});
  LayLight(2, 1, 0, 0, 0, 1);
  RunOn(game::kRemoveFromStages, Entry(2));
  EXPECT_EQ(Get32(Stage(0) + 296), 2u);
  EXPECT_EQ(GetBytes(Stage(0) + 300, 4), (std::vector<u8>{1, 3, 0, 0}));
  EXPECT_EQ(Get32(Stage(1) + 296), 0u);
  EXPECT_EQ(GetBytes(Stage(1) + 300, 4), (std::vector<u8>{0, 0, 0, 0}));
}

TEST(LightLists, StartAndEndRoutinesFollowTheFlags) {
  GuestTable table;
  for (const u32 a : {kStart, kEnd}) AddGameRow(table, a);
  table.Register();
  StandIns stand_ins;
  for (const u32 a : {game::kAddToStages, game::kAddToObjects, game::kRemoveFromStages, game::kRemoveFromObjects})
    stand_ins.Add(a);
  // Bit 1 of value stands for the stage records and bit 2 for the objects. With both set the
  // stages come first, and 0xFC shows that the six higher bits call nothing.
  struct Case {
    u8 flags;
    std::vector<u32> start, end;
  } cases[] = {
      {0, {}, {}},
      {1, {game::kAddToStages}, {game::kRemoveFromStages}},
      {2, {game::kAddToObjects}, {game::kRemoveFromObjects}},
      {3, {game::kAddToStages, game::kAddToObjects}, {game::kRemoveFromStages, game::kRemoveFromObjects}},
      {0xFC, {}, {}},
  };
  // The call order grows over all the cases, so this remembers where the previous call's part
  // ended and the rest is cut out for comparison.
  size_t seen = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.flags));
    LayLight(5, k.flags, 0, 0, 0, 1);
    for (const auto& [routine, expected] : {std::pair{kStart, k.start}, std::pair{kEnd, k.end}}) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {Entry(5)});
      const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
      const std::vector<u32> calls(stand_ins.Order().begin() + static_cast<long>(seen), stand_ins.Order().end());
      seen = stand_ins.Order().size();
      EXPECT_EQ(calls, expected);
      // Without the object bit the routine returns 0 by itself. With it, the routine leaves by a
      // jump and v0 is whatever the object-record routine returned, so it isn't checked.
      if ((k.flags & 2) == 0) {
        EXPECT_EQ(r.v0, 0u);
      }
    }
  }
  // The stage-record call is made from inside the routine with s0 = the entry; the jump into the
  // object-record routine returns straight to the caller, with the frame released.
  const RecordedCall& call = stand_ins.Calls(game::kAddToStages).back();
  EXPECT_EQ(call.gpr[lifted::kS0], Arg32(Entry(5)));
  EXPECT_EQ(call.Ra(), 0x125140u);
  EXPECT_EQ(call.Sp(), kTestSp - 32);
  const RecordedCall& jump = stand_ins.Calls(game::kRemoveFromObjects).back();
  EXPECT_EQ(jump.Ra(), kReturnSentinel);
  EXPECT_EQ(jump.Sp(), kTestSp);
  EXPECT_EQ(jump.Arg(0), Arg32(Entry(5)));
  // The end routine has the same shape as the start: both return addresses lie 0x20 into their
  // routine.
  EXPECT_EQ(stand_ins.Calls(game::kRemoveFromStages).back().Ra(), 0x1251B0u);
}

TEST(LightLists, FadeScalesTheAttenuation) {
  GuestTable table;
  AddGameRow(table, kFade);
  table.Register();
  // In the last case the factor is 2 to the power -127. Arithmetic that kept denormals would give
  // 3 × 2^-127, the normal float 0x00C00000, so the expected 0 proves that the operand itself was
  // taken as zero.
  struct Case {
    u32 attenuation, factor, expected;
  } cases[] = {
      {Bits(0.25f), Bits(2.0f), Bits(0.5f)},
      // 0.1f × 0.9f = 0.0899999978... exactly 0x3DB851EB.8...: truncated, not rounded up.
      {0x3DCCCCCD, 0x3F666666, 0x3DB851EB},
      {Bits(3.0f), 0x00400000, 0},  // a denormal factor reads as zero
  };
  for (const Case& k : cases) {
    LayLight(6, 3, 0, 0, 0, 1);
    Put32(Entry(6) + 12, k.attenuation);
    Put32(game::kFadeFactor, k.factor);
    MemorySnapshot snapshot({{Entry(6), 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Entry(6)});
    const GuestResult r = CallGuest(ctx, kFade, Returns::kFloat);
    EXPECT_EQ(Get32(Entry(6) + 12), k.expected);
    EXPECT_EQ(r.f0, k.expected);
    // The factor's word stays in f1 unchanged, even the denormal one: it is read as zero by the
    // multiplication but not rewritten.
    EXPECT_EQ(ctx.fpr[1], k.factor);
    EXPECT_EQ(snapshot.ChangesOutside({{Entry(6) + 12, 4}}), "");
  }
}

// A light added through the real start routine reaches the lists, fades each frame and leaves
// the lists when it ends.
TEST(LightLists, ChainOfALightsLife) {
  GuestTable table;
  for (const u32 a : {game::kTimedEntry, kPass, kStart, kFade, kEnd, game::kAddToStages, game::kAddToObjects,
                      game::kRemoveFromStages, game::kRemoveFromObjects}) {
    AddGameRow(table, a);
  }
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, CopyQuad);
  Poison(game::kTimedEntries, 0x4000, 0);
  // Only the words of kind 0 are laid, with the real routines in them, so the light added below
  // must be of that kind.
  Put32(game::kStartWords, kStart);
  Put32(game::kStartWords + 8, kFade);
  Put32(game::kStartWords + 16, kEnd);
  Put32(game::kFadeFactor, Bits(0.5f));
  LayStages(1);
  Poison(game::kMachines, 384 * 2, 0);
  Put32(game::kMachineCount, 2);
  PutRecord(Object(1), {F32(16, 3.0f), F32(20, 4.0f), F32(24, 0.0f)});
  LayList(Object(1), 1, {99, 0, 0, 0});
  // Seen from (3, 5, 1) with radius 2, the stage's reach is 12 and its height range -2 to 22, and
  // object 1 is one unit off in y and z. Every record here gains the light.
  PutRecord(kPosition, {F32(0, 3.0f), F32(4, 5.0f), F32(8, 1.0f), F32(12, 1.0f)});
  EXPECT_EQ(Add(3, 0, 2, 2.0f).Word(), 1);
  EXPECT_EQ(Get32(Stage(0) + 296), 1u);
  EXPECT_EQ(Get8(Stage(0) + 300), 1u);
  // The count becomes 2 as a little-endian word, and index 1 goes behind the 99 that was there
  // before.
  EXPECT_EQ(GetBytes(Object(1) + 296, 8), (std::vector<u8>{2, 0, 0, 0, 99, 1, 0, 0}));
  EXPECT_EQ(Get32(Object(0) + 296), 1u) << "object 0 at the origin lies within 20 of the light";
  EXPECT_EQ(Get32(Entry(1) + 12), Bits(0.25f));
  // The first pass halves 0.25 to 0.125 and takes the lifetime from 2 to 1, so the light stays in
  // use. The lists hold only its index and need no change when it fades.
  RunOn(kPass, 0);
  EXPECT_EQ(Get32(Entry(1) + 12), Bits(0.125f));
  EXPECT_EQ(Get8(Entry(1) + 32), 1u);
  // The fade runs once more before the countdown reaches 0, which is why the ended entry holds
  // 0.0625. The end routine then takes index 1 out of all three lists and leaves the 99 in place.
  RunOn(kPass, 0);
  EXPECT_EQ(Get32(Entry(1) + 12), Bits(0.0625f));
  EXPECT_EQ(Get8(Entry(1) + 32), 0u);
  EXPECT_EQ(Get32(Stage(0) + 296), 0u);
  EXPECT_EQ(GetBytes(Object(1) + 296, 8), (std::vector<u8>{1, 0, 0, 0, 99, 0, 0, 0}));
  EXPECT_EQ(Get32(Object(0) + 296), 0u);
}

}  // namespace
