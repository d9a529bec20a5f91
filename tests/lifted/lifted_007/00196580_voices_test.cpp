// Tests of the voice side of the sound control (generated/guest/lifted_007/00196580.cpp): the two
// voice allocators, the sound-effect entry points, stop and the slot operations, the bulk slot
// operations and the per-frame voice passes. Distances and levels are chosen so that every EE
// step on them is exact (100 * 50 / 100, 128 * 50 / 200, 12.5 * 1000); the expected values are
// the sound requests, worked by hand.
#include <bit>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <initializer_list>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/capture.h"
#include "tests/lifted/lifted_007/00196580_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace sound_kit;

// The two guest words through which the sound code finds its records: the routine at 0x00197990
// stores the state record's address in the first and the request record's address in the second.
// PointersSet writes the same values, so a test need not run that routine first.
constexpr u32 kStatePtrVoices = 0x004413D0, kRequestPtr = 0x004413D4;

// Guest address of voice slot n, at 128 bytes a slot, so Slot(2) is 256 bytes past the table
// start. The allocators give out slots 0 to 62. The index is not checked here.
u32 Slot(u32 n) { return game::kSoundVoiceSlots + 128 * n; }

// Guest memory is fresh per test only: the sound records cleared again for the next case.
void ClearSound() {
  // Word by word from the state record to the end of the 128-byte request record. Tests that loop
  // over cases expect the same slot to be free and the same fields to be zero at the start of each
  // case.
  for (u32 a = game::kStateRecord; a < game::kRequestRecord + 128; a += 4) Put32(a, 0);
  // The start count is cleared by itself. Left alone, the starts of earlier cases would add up
  // towards the limit of twelve and later cases would get 82 instead of a slot.
  Put32(kStartCount, 0);
  Put32(game::kViewMode, 0);
  Put8(game::kGameMode, 0);
}

// Call this before the case's own records are written, because the clearing inside it wipes the
// slots, the state record and the request record.
void PointersSet() {
  ClearSound();
  Put32(kStatePtrVoices, game::kStateRecord);
  Put32(kRequestPtr, game::kRequestRecord);
}

// A sound request as the allocators read it, with defaults that describe a plain, audible sound.
// The tests name only the fields they care about; designated initialisers must follow the order of
// declaration here.
struct Request {
  // 0 is a plain sound without a place, 1 a placed sound that is dropped when it would start
  // silent, and 2 a placed sound that starts even at volume 0 and is then tracked by the voice
  // update.
  u8 mode = 0;
  u8 variant = 0;
  // Guest address of the sound's position. With 0, a placed request takes inline_xyz instead,
  // which the allocator copies into the slot.
  u32 position = 0;
  float range = 0;
  // Becomes the volume of a plain sound directly; for a placed sound it is the volume before the
  // distance is taken into account.
  u16 level = 100;
  i32 number = 5;
  u16 note = 60;
  // 1 opens the slots from 56 to 62 to the request and exempts it from the start count.
  u8 all_slots = 0;
  float inline_xyz[3] = {0, 0, 0};
};
// Writes just the listed fields at their guest offsets, so the rest of the request record keeps
// what the test put there before. A negative number is stored as its 32-bit pattern.
void PutRequest(const Request& r) {
  PutRecord(game::kRequestRecord,
            {U8(1, r.mode), U8(3, r.variant), U32(4, r.position), F32(8, r.range), U16(12, r.level),
             F32(16, r.inline_xyz[0]), F32(20, r.inline_xyz[1]), F32(24, r.inline_xyz[2]),
             U32(44, static_cast<u32>(r.number)), U16(56, r.note), U8(68, r.all_slots)});
}

// The key-on stand-in: accepts the voice (v0 = a0).
StandIns::Behaviour Accepts() {
  // The allocator takes the voice as started when the driver answers with the slot number it was
  // given. DriverRefusalLeavesSlotFree covers the other answer.
  return [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; };
}

// ---- the allocator: sound numbers to bank and program ----

struct MapCase {
  // Below 1000 the number indexes the table at 0x003DEB00, from 1000 to 1999 the one at 0x003E32D0
  // after 1000 is subtracted, and from 2000 the table inside the stage data. Entries are two
  // bytes: 1999 gives 0x003E32D0 + 2 * 999 = 0x003E3A9E.
  i32 number;
  u32 entry_at;   // where the table entry lies
  u16 entry;
  bool mission;   // entry in the mission table
  // In the first two tables the program is the entry less one, so 6 gives 5 and 0 gives -1. An
  // entry of 15001 also loses 10000 and gives 5000. Stage-data entries lose only the round part:
  // 20005 gives 5 and 15000 gives 5000.
  u32 program;    // a3 of the key-on (s16 sign-extended)
  // Comes from the state record: +48 for numbers below 1000 and +52 for those up to 1999. In the
  // stage-data table the entry decides, with 15000 taking the bank at +52 and 20005 the one at
  // +124.
  u32 bank;       // a1
  u32 record;     // bytes after the header: 24 with the program change
};

// One sound per case goes into a freshly cleared slot table, and both the arguments of the key-on
// and the fields kept in slot 0 are compared. The numbers sit on the edges of the tables: 999 and
// 1000, 1999 and 2000.
TEST(VoiceAllocator, SoundNumbersMapToBankAndProgram) {
  constexpr u32 kMission = 0x01000000;
  const MapCase cases[] = {
      {5, 0x003DEB00 + 10, 6, false, 5, 0x11, 24},
      {999, 0x003DEB00 + 1998, 3, false, 2, 0x11, 24},
      {1000, 0x003E32D0, 8, false, 7, 0x22, 24},
      {1999, 0x003E3A9E, 15001, false, 5000, 0x22, 24},
      {2000, kMission + 0x72280 + 4000, 20005, true, 5, 0x33, 24},
      {2001, kMission + 0x72280 + 4002, 15000, true, 5000, 0x22, 24},
      {7, 0x003DEB00 + 14, 0, false, 0xFFFFFFFF, 0x11, 22},
  };
  for (const MapCase& k : cases) {
    SCOPED_TRACE(k.number);
    Rows rows({game::kAllocator});
    StandIns s;
    s.Add(game::kCopyQuadword);
    s.Add(game::kKeyOn, Accepts());
    PointersSet();
    // The upper half of the word at +48 is set to ones on purpose: the key-on must receive 0x11,
    // which shows that only the low 16 bits count as the bank.
    PutRecord(game::kStateRecord, {U32(48, 0xFFFF0011), U32(52, 0x22), U32(124, 0x33)});
    // The stage-data table is found through this pointer, at base + 0x72280 + 2 * number, so
    // number 2001 reads the entry at offset 4002 of the table.
    Put32(game::kStageData, kMission);
    Put16(k.entry_at, k.entry);
    PutRequest({.level = 90, .number = k.number, .note = 64});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kAllocator, Returns::kWord);
    EXPECT_EQ(r.Word(), 0);
    ASSERT_TRUE(CallsAre(s, {game::kCopyQuadword, game::kKeyOn}));
    // The listener copy + 16 and the key-on + 56: the key-on keeps its place after the
    // positional calls the plain request skips.
    EXPECT_TRUE(CallsReturnTo(s, game::kAllocator, {{game::kCopyQuadword, {16}}, {game::kKeyOn, {56}}}));
    const RecordedCall& on = s.Calls(game::kKeyOn)[0];
    EXPECT_EQ(Lo32(on.Arg(0)), 0u);
    EXPECT_EQ(Lo32(on.Arg(1)), k.bank);
    EXPECT_EQ(Lo32(on.Arg(2)), 0u);
    EXPECT_EQ(Lo32(on.Arg(3)), k.program);
    EXPECT_EQ(Lo32(on.Arg(4)), 64u);
    EXPECT_EQ(Lo32(on.Arg(5)), 90u);
    EXPECT_EQ(Lo32(on.Arg(6)), 0u);
    // A plain request has no listener to compute a pan from and gets the fixed value 63, whereas
    // two equally distant listeners give 64.
    EXPECT_EQ(Lo32(on.Arg(7)), 63u);
    // The slot keeps 16 bits of the program, so the -1 that an empty table entry gives is stored
    // as 0xFFFF.
    EXPECT_EQ(Get16(Slot(0) + 52), static_cast<u16>(k.program));
    EXPECT_EQ(Get16(Slot(0) + 50), static_cast<u16>(k.bank));
    EXPECT_EQ(Get8(Slot(0)), 1);
    EXPECT_EQ(Get16(Slot(0) + 48), 1);
    EXPECT_EQ(Get32(kStartCount), 1u);
  }
}

// Listener copy: the camera of the view's player, or the view listener in view mode 2.
TEST(VoiceAllocator, ListenerCopySource) {
  for (u32 view : {0u, 2u}) {
    Rows rows({game::kAllocator});
    StandIns s;
    s.Add(game::kCopyQuadword);
    s.Add(game::kKeyOn, Accepts());
    PointersSet();
    Put32(game::kViewMode, view);
    // Player 1 is chosen so that the expected source, 0x002B6190, differs from player 0's
    // 0x002B6090; the two listener positions lie 256 bytes apart.
    Put32(game::kCurrentPlayer, 1);
    PutRequest({});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kAllocator, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kCopyQuadword).size(), 1u);
    EXPECT_EQ(Lo32(s.Calls(game::kCopyQuadword)[0].Arg(1)), view == 2 ? 0x003C3590u : 0x002B6190u);
    // The destination must be 16-byte aligned, because the EE's quadword loads and stores work on
    // whole quadwords.
    EXPECT_EQ(Lo32(s.Calls(game::kCopyQuadword)[0].Arg(0)) & 15, 0u);
  }
}

// Two separate limits are tried. The slot search comes first and gives 81 when no slot is open to
// the request; only then is the request counted, and the count can turn it down with 82.
TEST(VoiceAllocator, SlotLimitAndStartLimit) {
  Rows rows({game::kAllocator});
  StandIns s;
  s.Add(game::kCopyQuadword);
  s.Add(game::kKeyOn, Accepts());
  PointersSet();
  // Fills slots 0 to 55, which are all that a request without all_slots may use.
  for (u32 n = 0; n < 56; ++n) Put8(Slot(n), 1);
  PutRequest({});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 81);
  // A request that finds no slot is not counted, and the empty call list that follows shows that
  // the listener is not copied for it either.
  EXPECT_EQ(Get32(kStartCount), 0u);
  EXPECT_TRUE(CallsAre(s, {}));
  // The same full table now yields slot 56, and the count stays at 0 because requests with
  // all_slots are not counted.
  PutRequest({.all_slots = 1});
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 56);
  EXPECT_EQ(Get32(kStartCount), 0u);
  EXPECT_EQ(Get8(Slot(56) + 68), 1);

  // Twelve counted requests: eleven start, the twelfth gives 82 and leaves the count at 12.
  for (u32 n = 0; n < 63; ++n) Put8(Slot(n), 0);
  PutRequest({});
  // The count is still 0 here, so the eleven starts take slots 0 to 10 in order and leave it at
  // 11. The free slot with the lowest number is taken each time.
  for (int k = 0; k < 11; ++k) EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), k);
  // Taken before the twelfth request, which finds slot 11 free but must not write a byte of it.
  MemorySnapshot slot11({{Slot(11), 128}});
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 82);
  EXPECT_EQ(slot11.Describe(), "");
  EXPECT_EQ(Get32(kStartCount), 12u);
  PutRequest({.all_slots = 1});
  // The exhausted count does not hold back an all_slots request: it takes slot 11 and leaves the
  // count at 12.
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 11);
  EXPECT_EQ(Get32(kStartCount), 12u);
}

// The allocator fills in the slot before it asks the driver. After a refusal those fields stay
// written, but the active byte stays 0, so the next request can take the same slot.
TEST(VoiceAllocator, DriverRefusalLeavesSlotFree) {
  Rows rows({game::kAllocator});
  StandIns s;
  s.Add(game::kCopyQuadword);
  s.Add(game::kKeyOn, StandIns::Returns(static_cast<u64>(-2)));
  PointersSet();
  PutRequest({.variant = 2, .level = 0x77});
  // The pattern shows which bytes the allocator writes. It also makes the active byte nonzero,
  // which is why that byte is set back to 0 on the next line; otherwise the search would pass over
  // slot 0.
  Poison(Slot(0), 128, 0xCD);
  Put8(Slot(0), 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 82);
  EXPECT_EQ(Get8(Slot(0)), 0);
  // The driver's answer -2 is kept in 16 bits even though the start failed.
  EXPECT_EQ(Get16(Slot(0) + 54), 0xFFFE);
  EXPECT_EQ(Get16(Slot(0) + 48), 0xCDCD);  // playing untouched
  EXPECT_EQ(Get16(Slot(0) + 14), 0x77);    // volume = level
  EXPECT_EQ(Get8(Slot(0) + 3), 2);
  EXPECT_EQ(Get8(Slot(0) + 2), 0);
  EXPECT_EQ(Get32(Slot(0) + 32), 0u);
  EXPECT_EQ(Get32(Slot(0) + 36), 0u);
  EXPECT_EQ(Get32(Slot(0) + 40), 0u);
  EXPECT_EQ(Get16(Slot(0) + 62), 0);
  EXPECT_EQ(Get8(Slot(0) + 1), 0);
  EXPECT_EQ(Get32(Slot(0) + 4), 0xCDCDCDCDu);  // position not written for mode 0
}

// Two players, range 100 and level 100.
struct TwoCase {
  u8 mode;
  // Each listener adds level * (range - distance) / range, or nothing beyond the range. With 50
  // and 150 that is 100 * 50 / 100 + 0 = 50.
  float d0, d1;
  // The slot number, or 84 when a mode 1 sound is out of reach of both listeners and is dropped.
  i32 result;
  u32 volume;  // t1 of the key-on
  // 128 * d0 / (d0 + d1), cut to a whole number: 50 and 150 give 32, equal distances give 64, and
  // 10 and 20 give 42.
  u16 pan;
  u16 slot_volume;  // slot +14 after the call (0xCDCD = left alone)
};

TEST(VoiceAllocator, TwoListenersSumAndPan) {
  // clang-format off
  const TwoCase cases[] = {
      {1, 50, 150, 0, 50, 32, 0xCDCD},
      {1, 150, 150, 84, 0, 64, 0xCDCD},
      {1, 60, 60, 0, 80, 64, 0xCDCD},
      {2, 150, 150, 0, 0, 64, 0},
      {2, 10, 20, 0, 127, 42, 127},
  };
  // clang-format on
  for (const TwoCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.mode) << " " << k.d0 << " " << k.d1);
    Rows rows({game::kAllocator});
    StandIns s;
    s.Add(game::kCopyQuadword);
    s.Add(game::kDistance, StandIns::Script({StandIns::ReturnsFloat(k.d0), StandIns::ReturnsFloat(k.d1)}));
    s.Add(game::kKeyOn, Accepts());
    PointersSet();
    // Game mode 3 selects the mix for two listeners; with 0, as in OneListenerAttenuation, the
    // attenuation routine is used instead.
    Put8(game::kGameMode, 3);
    // Starts at +8, so the active byte stays 0 and the slot remains free for the allocator to
    // find.
    Poison(Slot(0) + 8, 120, 0xCD);
    // The last case uses level 120: 120 * 90 / 100 + 120 * 80 / 100 = 108 + 96 = 204, which must
    // be capped at 127.
    PutRequest({.mode = k.mode,
                .position = 0x01000000,
                .range = 100,
                .level = static_cast<u16>(k.mode == 2 && k.d0 < 50 ? 120 : 100)});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kAllocator, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
    const auto& d = s.Calls(game::kDistance);
    ASSERT_EQ(d.size(), 2u);
    // Both listeners' distances from the mix's one place + 24; the key-on + 56.
    EXPECT_TRUE(CallsReturnTo(s, game::kAllocator,
                              {{game::kCopyQuadword, {16}},
                               {game::kDistance, {24, 24}},
                               {game::kKeyOn, std::vector<u32>(k.result == 84 ? 0 : 1, 56)}}));
    EXPECT_EQ(Lo32(d[0].Arg(0)), 0x01000000u);
    EXPECT_EQ(Lo32(d[0].Arg(1)), 0x002B6090u);
    EXPECT_EQ(Lo32(d[1].Arg(1)), 0x002B6190u);
    EXPECT_EQ(Get16(Slot(0) + 58), k.pan);
    EXPECT_EQ(Get16(Slot(0) + 60), 0);
    // The position address is stored even when the sound is then dropped with 84.
    EXPECT_EQ(Get32(Slot(0) + 4), 0x01000000u);
    EXPECT_EQ(Get16(Slot(0) + 14), k.slot_volume);
    EXPECT_EQ(Get32(Slot(0) + 8), 0xCDCDCDCDu);  // range not written on this path
    if (k.result == 84) {
      ASSERT_EQ(s.Calls(game::kKeyOn).size(), 0u);
      EXPECT_EQ(Get8(Slot(0)), 0);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kKeyOn).size(), 1u);
    const RecordedCall& on = s.Calls(game::kKeyOn)[0];
    EXPECT_EQ(Lo32(on.Arg(5)), k.volume);
    EXPECT_EQ(Lo32(on.Arg(6)), 0u);
    EXPECT_EQ(Lo32(on.Arg(7)), k.pan);
    // A mode 1 sound is placed once, at its start, and then kept as a plain voice with mode 0.
    // Only mode 2 stays in the slot, which is what makes the voice update follow it.
    EXPECT_EQ(Get8(Slot(0) + 1), k.mode == 1 ? 0 : 2);
  }
}

// One listener: the distance x 1000 in the slot and the block before the attenuation, and the
// attenuation's outputs in the slot and the key-on.
TEST(VoiceAllocator, OneListenerAttenuation) {
  struct Case {
    u8 mode;
    u32 volume;
    i32 result;
  };
  // Volume 0 is tried in both modes: mode 1 gives it up with 84, mode 2 starts it anyway.
  for (const Case k : {Case{1, 70, 0}, Case{1, 0, 84}, Case{2, 0, 0}, Case{2, 55, 0}}) {
    SCOPED_TRACE(::testing::Message() << int(k.mode) << " " << k.volume);
    Rows rows({game::kAllocator});
    StandIns s;
    s.Add(game::kCopyQuadword);
    // Hands back its argument, as the real hook does (see the VolumeHook test), while letting the
    // test count its calls.
    s.Add(game::kVolumeHook, Accepts());
    s.Add(game::kDistance, StandIns::ReturnsFloat(12.5f));
    s.Add(game::kAttenuation, [k](Context& c) {
      const u32 b = static_cast<u32>(c.gpr[lifted::kA3]);
      // Plays the attenuation's four results: volume, pan, bend and distance. Pan and bend carry
      // extra upper bits so that the checks below can see them cut to 16 bits.
      PutWords(b, {k.volume, 0x10050, 0xFFFFFFF0, 12345});
      c.gpr[lifted::kV0] = k.volume;
    });
    // The block is both input and output. The capture has to show it as it was on entry, because
    // the behaviour above then overwrites the distance in its last word.
    s.Capture(game::kAttenuation, {StandIns::AtRegister(lifted::kA3, 16)});
    s.Add(game::kKeyOn, Accepts());
    PointersSet();
    Put8(game::kGameMode, 0);
    Poison(Slot(0) + 8, 4, 0xCD);
    PutRequest({.mode = k.mode, .range = 40, .level = 0xFF80, .inline_xyz = {1, 2, 3}});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, game::kAllocator, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
    // The request gave no position address, so the slot's pointer leads to the slot's own copy of
    // inline_xyz at +16.
    EXPECT_EQ(Get32(Slot(0) + 4), Slot(0) + 16);
    EXPECT_EQ(GetF32(Slot(0) + 20), 2.0f);
    ASSERT_EQ(s.Calls(game::kAttenuation).size(), 1u);
    const RecordedCall& a = s.Calls(game::kAttenuation)[0];
    EXPECT_EQ(Lo32(a.Arg(1)), Slot(0) + 16);
    // The level is read as a signed 16-bit value: 0xFF80 reaches the attenuation as -128.
    EXPECT_EQ(Lo32(a.Arg(2)), 0xFFFFFF80u);
    EXPECT_EQ(a.fpr[0], Bits(40));
    // The low three bytes of the fourth word, little-endian: 12.5 * 1000 = 12500.
    EXPECT_EQ(a.windows[0][12] | a.windows[0][13] << 8 | a.windows[0][14] << 16, 12500u);
    EXPECT_EQ(s.Calls(game::kVolumeHook).size(), k.mode == 2 ? 1u : 0u);
    // One listener: the distance + 32, the attenuation + 40, the hook + 48, the key-on + 56.
    EXPECT_TRUE(CallsReturnTo(s, game::kAllocator,
                              {{game::kCopyQuadword, {16}},
                               {game::kDistance, {32}},
                               {game::kAttenuation, {40}},
                               {game::kVolumeHook, std::vector<u32>(k.mode == 2 ? 1 : 0, 48)},
                               {game::kKeyOn, std::vector<u32>(k.result == 84 ? 0 : 1, 56)}}));
    EXPECT_EQ(Get32(Slot(0) + 8), k.mode == 2 ? Bits(40) : 0xCDCDCDCDu);
    // On this path the volume is written to the slot in both modes and before the silent case is
    // given up, unlike in the mix for two listeners.
    EXPECT_EQ(Get16(Slot(0) + 14), k.volume);
    EXPECT_EQ(Get16(Slot(0) + 58), 0x50);
    EXPECT_EQ(Get16(Slot(0) + 60), 0xFFF0);
    EXPECT_EQ(Get32(Slot(0) + 64), 12345u);
    if (k.result == 84) {
      ASSERT_EQ(s.Calls(game::kKeyOn).size(), 0u);
      continue;
    }
    ASSERT_EQ(s.Calls(game::kKeyOn).size(), 1u);
    const RecordedCall& on = s.Calls(game::kKeyOn)[0];
    EXPECT_EQ(Lo32(on.Arg(5)), k.volume);
    // The bend is passed on without sign extension, so -16 arrives as 0xFFF0 and not as
    // 0xFFFFFFF0.
    EXPECT_EQ(Lo32(on.Arg(6)), 0xFFF0u);
    EXPECT_EQ(Lo32(on.Arg(7)), 0x50u);
    EXPECT_EQ(Get8(Slot(0) + 1), k.mode == 1 ? 0 : 2);
  }
}

// The key-on through the real driver interface: the queued record, byte for byte.
TEST(VoiceAllocator, QueuesTheVoiceCommand) {
  constexpr u32 kQueue = 0x01100000;
  Rows rows({game::kAllocator, game::kKeyOn});
  StandIns s;
  s.Add(game::kCopyQuadword);
  PointersSet();
  // The real key-on reads its state from the work area, so the pointer, the queue address and the
  // entry for the bank must all be in place before the call.
  Put32(game::kSoundWorkAreaPointer, game::kSoundWorkArea);
  Put16(game::kSoundWorkArea + 1238, 1);
  Put16(game::kSoundWorkArea + 1236, 1);
  Put32(game::kSoundWorkArea + 1228, kQueue);
  // The entries are 32 bytes long. Index 3 is the bank that the state record supplies at +48 a few
  // lines below.
  Put16(game::kSoundWorkArea + 24 + 32 * 3, 0x0004);
  Put32(game::kSoundWorkArea + 28 + 32 * 3, 1);
  Put32(game::kStateRecord + 48, 3);
  Put16(0x003DEB00 + 10, 6);
  Put32(kQueue, 0);
  PutRequest({.level = 100, .number = 5, .note = 65});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kAllocator, Returns::kWord).Word(), 0);
  // The first word of the queue counts the queued bytes. It starts at 0 and must end at 27, the
  // length of the bytes expected after it.
  EXPECT_EQ(Get32(kQueue), 27u);
  const std::vector<u8> want = {255, 4, 24, 0xC0, 5, 0xF9, 1, 0, 63, 0, 0xF9, 2, 0, 0, 0x40,
                                0xF9, 0, 0, 100, 0, 0xFD, 16, 0, 65, 0, 127, 0};
  EXPECT_EQ(GetBytes(kQueue + 4, 27), want);
  EXPECT_EQ(GetBytes(game::kSoundWorkArea + 576, 4), (std::vector<u8>{3, 0, 65, 1}));
}

// ---- the dialogue-voice allocator ----

TEST(DialogueVoiceAllocator, AnySlotNoCountNoTable) {
  Rows rows({game::kVoiceAllocator, game::kVolumeHook});
  StandIns s;
  s.Add(game::kKeyOn, Accepts());
  PointersSet();
  Put32(game::kStateRecord + 120, 0x0009);
  for (u32 n = 0; n < 56; ++n) Put8(Slot(n), 1);
  // At 11 the ordinary allocator would turn the next counted request down. This one must neither
  // look at the count nor change it.
  Put32(kStartCount, 11);
  // Number and note have bits above the low byte, and all_slots is 0, so the test shows both the
  // cut to bytes in the key-on and that slots from 56 up are open without the flag.
  PutRequest({.variant = 3, .level = 127, .number = 0x1234, .note = 0x0140, .all_slots = 0});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kVoiceAllocator, Returns::kWord).Word(), 56);
  EXPECT_EQ(Get32(kStartCount), 11u);
  ASSERT_EQ(s.Calls(game::kKeyOn).size(), 1u);
  const RecordedCall& on = s.Calls(game::kKeyOn)[0];
  // In order: slot 56, the bank from state record +120, 0, the low bytes of number and note, the
  // level, bend 0 and pan 63.
  const std::vector<u32> want = {56, 9, 0, 0x34, 0x40, 127, 0, 63};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(Lo32(on.Arg(k)), want[k]) << k;
  // The slot keeps the whole number, although the key-on received only its low byte.
  EXPECT_EQ(Get16(Slot(56) + 52), 0x1234);
  EXPECT_EQ(Get16(Slot(56) + 14), 127);
  EXPECT_EQ(Get8(Slot(56) + 1), 0);
  EXPECT_EQ(Get8(Slot(56) + 3), 3);
  EXPECT_EQ(Get8(Slot(56)), 1);
  // With slots 0 to 62 all taken the answer is 81, and the driver is not called again.
  for (u32 n = 56; n < 63; ++n) Put8(Slot(n), 1);
  EXPECT_EQ(CallGuest(ctx, game::kVoiceAllocator, Returns::kWord).Word(), 81);
  EXPECT_EQ(s.Calls(game::kKeyOn).size(), 1u);
}

TEST(VolumeHook, ReturnsItsArgument) {
  Rows rows({game::kVolumeHook});
  Context ctx = NewGuestContext();
  // A value that needs all 64 bits, so a hook that cut or sign-extended its argument to 32 bits
  // would fail.
  SetArgs(ctx, {0x123456789ABCDEF0ull});
  EXPECT_EQ(CallGuest(ctx, game::kVolumeHook, Returns::kDoubleword).v0, 0x123456789ABCDEF0ull);
}

// ---- entry points ----

struct EntryCase {
  u32 entry;
  // The low half of a1 is the level. For entries without inline coordinates the next 16 bits are
  // the note, with 60 used when they are 0: 0x3C0050 means level 80 and note 60, and 0x10000 means
  // level 0 and note 1.
  u64 a1, a2;
  u8 mode, variant, all_slots;
  u16 level, note;
  u32 allocator;
  int position;  // 0 none, 1 address in a2, 2 inline
};

// Each entry point is a thin layer: it turns its registers into fields of the shared request
// record, calls one allocator and returns that allocator's answer unchanged. The allocator is
// replaced, so only the record and the call are tested.
TEST(SoundEntryPoints, FillTheRequestAndCallTheAllocator) {
  const EntryCase cases[] = {
      {0x00198770, 127, 0, 0, 0, 0, 127, 60, game::kAllocator, 0},
      {0x00198770, 0xFFFF, 0, 0, 0, 0, 0xFFFF, 60, game::kAllocator, 0},
      {0x00198770, 0x10000, 0, 0, 0, 0, 0, 1, game::kAllocator, 0},
      {0x00198770, 0x3C0050, 0, 0, 0, 0, 80, 60, game::kAllocator, 0},
      {0x00198770, 0xFFFFFFFFFFFF0080ull, 0, 0, 0, 0, 0x80, 0xFFFF, game::kAllocator, 0},
      {0x001987B8, 0x41007F, 0, 0, 3, 1, 127, 65, game::kAllocator, 0},
      {0x00198808, 127, 0, 0, 3, 1, 127, 60, game::kVoiceAllocator, 0},
      {0x00198858, 90, 0, 0, 2, 0, 90, 60, game::kAllocator, 0},
      {0x001988A8, 90, 0, 0, 1, 0, 90, 60, game::kAllocator, 0},
      {0x001988F8, 0x41007F, 0x01000000, 1, 0, 0, 127, 65, game::kAllocator, 1},
      {0x00198950, 70, 0x01000040, 2, 1, 0, 70, 60, game::kAllocator, 1},
      {0x001989B0, 70, 0, 1, 0, 0, 70, 60, game::kAllocator, 2},
      {0x001989B0, 70, 0x10000, 1, 0, 0, 70, 0, game::kAllocator, 2},
      {0x00198A20, 70, 0x48, 2, 1, 0, 70, 0x48, game::kAllocator, 2},
  };
  for (const EntryCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.entry << " a1 " << k.a1 << " a2 " << k.a2);
    Rows rows({k.entry});
    StandIns s;
    // 84 is a failure result, which shows that the entry points pass failures back as well as slot
    // numbers.
    s.Add(k.allocator, StandIns::Returns(84));
    PointersSet();
    // With nonzero bytes underneath, fields that must become 0, such as mode or all_slots, are
    // shown to be written and not merely left clear.
    Poison(game::kRequestRecord, 128, 0xCD);
    MemorySnapshot snap({{game::kRequestRecord, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x7D5, k.a1, k.a2});
    // Gives 1.5, 2.5, 3.5 and 4.5, so each float in the record can be traced to its register.
    for (int f = 0; f < 4; ++f) SetFloatArg(ctx, f, 1.5f + f);
    EXPECT_EQ(CallGuest(ctx, k.entry, Returns::kWord).Word(), 84);
    ASSERT_TRUE(CallsAre(s, {k.allocator}));
    EXPECT_EQ(Lo32(s.Calls(k.allocator)[0].Arg(0)), 0x7D5u);
    EXPECT_EQ(Lo32(s.Calls(k.allocator)[0].Arg(1)), game::kRequestRecord);
    EXPECT_EQ(Get8(game::kRequestRecord + 1), k.mode);
    EXPECT_EQ(Get8(game::kRequestRecord + 3), k.variant);
    EXPECT_EQ(Get16(game::kRequestRecord + 12), k.level);
    EXPECT_EQ(Get32(game::kRequestRecord + 44), 0x7D5u);
    // For entries with inline coordinates the note comes from a2. The default of 60 applies only
    // when the whole register is 0: 0x10000 is not 0, so its low half, 0, is stored as the note.
    EXPECT_EQ(Get16(game::kRequestRecord + 56), k.note);
    EXPECT_EQ(Get8(game::kRequestRecord + 68), k.all_slots);
    std::vector<std::pair<u32, u32>> allowed = {{game::kRequestRecord + 1, 1},  {game::kRequestRecord + 3, 1},
                                                {game::kRequestRecord + 12, 2}, {game::kRequestRecord + 44, 4},
                                                {game::kRequestRecord + 56, 2}, {game::kRequestRecord + 68, 1}};
    if (k.position == 1) {
      EXPECT_EQ(Get32(game::kRequestRecord + 4), Lo32(k.a2));
      EXPECT_EQ(GetF32(game::kRequestRecord + 8), 1.5f);
      // The ten bytes from +4 are the position address, the range and the 16-bit level, which lie
      // next to each other.
      EXPECT_EQ(snap.ChangesOutside({{game::kRequestRecord + 1, 1},
                                     {game::kRequestRecord + 3, 1},
                                     {game::kRequestRecord + 4, 10},
                                     {game::kRequestRecord + 44, 4},
                                     {game::kRequestRecord + 56, 2},
                                     {game::kRequestRecord + 68, 1}}),
                "");
    } else if (k.position == 2) {
      // The pointer is cleared so that the allocator falls back on the coordinates inside the
      // request.
      EXPECT_EQ(Get32(game::kRequestRecord + 4), 0u);
      // The first three floats are the coordinates, so here the range is the fourth and not the
      // first.
      EXPECT_EQ(GetF32(game::kRequestRecord + 8), 4.5f);
      EXPECT_EQ(GetF32(game::kRequestRecord + 16), 1.5f);
      EXPECT_EQ(GetF32(game::kRequestRecord + 20), 2.5f);
      EXPECT_EQ(GetF32(game::kRequestRecord + 24), 3.5f);
    } else {
      EXPECT_EQ(snap.ChangesOutside({{game::kRequestRecord + 1, 1},
                                     {game::kRequestRecord + 3, 1},
                                     {game::kRequestRecord + 12, 2},
                                     {game::kRequestRecord + 44, 4},
                                     {game::kRequestRecord + 56, 2},
                                     {game::kRequestRecord + 68, 1}}),
                "");
    }
  }
}

// ---- stop and the slot operations ----

TEST(StopVoice, ReleaseOrAtOnce) {
  struct Case {
    u64 index;
    u8 active;
    u32 release;
    bool key_off;
    bool fades;
  };
  // 81 is what an allocator returns when no slot is free, so a caller may pass a failed start
  // straight to stop. 63 is the first index past the usable slots. These, -1 and a free slot must
  // change nothing.
  const Case cases[] = {
      {81, 1, 0, false, false}, {63, 1, 0, false, false}, {static_cast<u64>(-1), 1, 0, false, false},
      {4, 0, 0, false, false},  {4, 1, 1, false, true},   {4, 1, 0, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.index << " release " << k.release);
    Rows rows({game::kVoiceStop});
    StandIns s;
    s.Add(game::kKeyOff);
    for (u32 n = 0; n < 63; ++n) {
      // Poisoned first, with the active byte and the driver's voice number written over it, so
      // that clearing the age or the playing flag shows up as a change.
      Poison(Slot(n), 128, 0x11);
      Put8(Slot(n), k.active);
      Put16(Slot(n) + 54, 0xFFF3);
    }
    // Covers all 63 slots, so the comparisons also show that no neighbouring slot is touched.
    MemorySnapshot snap({{game::kSoundVoiceSlots, 63 * 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.index, k.release});
    CallGuest(ctx, game::kVoiceStop);
    if (k.key_off) {
      ASSERT_TRUE(CallsAre(s, {game::kKeyOff}));
      // The voice number is kept in 16 bits and sign-extended for the driver: 0xFFF3 becomes -13.
      EXPECT_EQ(s.Calls(game::kKeyOff)[0].Arg(0), static_cast<u64>(-13));
      EXPECT_EQ(Get8(Slot(4)), 0);
      EXPECT_EQ(Get32(Slot(4) + 40), 0u);
      EXPECT_EQ(Get16(Slot(4) + 48), 0);
      EXPECT_EQ(snap.ChangesOutside({{Slot(4), 1}, {Slot(4) + 40, 4}, {Slot(4) + 48, 2}}), "");
    } else if (k.fades) {
      EXPECT_TRUE(CallsAre(s, {}));
      // Mode 100 marks a voice as releasing. The driver is not told yet; the voice update lowers
      // the volume pass by pass and sends the key-off at the end.
      EXPECT_EQ(Get8(Slot(4) + 1), 100);
      EXPECT_EQ(Get32(Slot(4) + 40), 0u);
      EXPECT_EQ(snap.ChangesOutside({{Slot(4) + 1, 1}, {Slot(4) + 40, 4}}), "");
    } else {
      EXPECT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(snap.Describe(), "");
    }
  }
}

// Three small setters for a running voice, tested in a row on shared slots: slot 5 is active and
// tracked, slot 3 active but plain, slot 6 free. Later steps rely on slot 5 being active from the
// first.
TEST(SlotOperations, MoveLevelRangeBend) {
  Rows rows({0x00198A90, 0x00198AE8, 0x00198B30});
  Context ctx = NewGuestContext();
  // Move: index 63 marks the byte at 0x2b6876; a plain slot is left alone; a tracked one moves.
  Put8(Slot(3), 1);
  Put8(Slot(3) + 1, 0);
  Put8(Slot(5), 1);
  Put8(Slot(5) + 1, 2);
  MemorySnapshot s3({{Slot(3), 128}, {0x002B6876, 1}});
  SetArgs(ctx, {3});
  CallGuest(ctx, 0x00198A90);
  EXPECT_EQ(s3.Describe(), "");
  SetArgs(ctx, {63});
  CallGuest(ctx, 0x00198A90);
  EXPECT_EQ(Get8(0x002B6876), 1);
  SetArgs(ctx, {5});
  for (int f = 0; f < 4; ++f) SetFloatArg(ctx, f, 10.0f + f);
  CallGuest(ctx, 0x00198A90);
  // The fourth float is the new range; the first three are the coordinates, stored in the slot
  // itself from +16.
  EXPECT_EQ(GetF32(Slot(5) + 8), 13.0f);
  EXPECT_EQ(GetF32(Slot(5) + 16), 10.0f);
  EXPECT_EQ(GetF32(Slot(5) + 20), 11.0f);
  EXPECT_EQ(GetF32(Slot(5) + 24), 12.0f);

  // Level and range: a1 = -1 and f12 = 0 change nothing; f12 = -5 changes only the level; a
  // denormal range counts as 0.
  struct LevelCase {
    u64 a1;
    u32 f12;
    u16 level;
    u32 range;
  };
  // The "leave alone" value of a1 is -1 as a full 64-bit register. 0xFFFFFFFF with a clear upper
  // half is therefore an ordinary level and is stored as 0xFFFF. A range is taken only when it is
  // above 0.
  for (const LevelCase& k : {LevelCase{static_cast<u64>(-1), 0, 0x1111, 0x11111111},
                             LevelCase{0x10020, Bits(-5.0f), 0x20, 0x11111111},
                             LevelCase{static_cast<u64>(-1), 0x00000001, 0x1111, 0x11111111},
                             LevelCase{0xFFFFFFFFull, Bits(30.0f), 0xFFFF, Bits(30.0f)}}) {
    // Level and range get a known pattern again for each case, so an unchanged value cannot be
    // left over from the case before.
    Put16(Slot(5) + 12, 0x1111);
    Put32(Slot(5) + 8, 0x11111111);
    SetArgs(ctx, {5, k.a1});
    SetFloatBits(ctx, 0, k.f12);
    CallGuest(ctx, 0x00198AE8);
    EXPECT_EQ(Get16(Slot(5) + 12), k.level);
    EXPECT_EQ(Get32(Slot(5) + 8), k.range);
  }
  // bend_extra: only on an active slot 0..62.
  SetArgs(ctx, {5, 0x12345});
  CallGuest(ctx, 0x00198B30);
  EXPECT_EQ(Get16(Slot(5) + 62), 0x2345);
  // Slot 6 was not made active, so its bend_extra must stay 0.
  SetArgs(ctx, {6, 0x777});
  CallGuest(ctx, 0x00198B30);
  EXPECT_EQ(Get16(Slot(6) + 62), 0);
}

// ---- bulk operations ----

TEST(SlotTable, PointersClearReleaseAndStopAll) {
  Rows rows({0x00197990, 0x001979B0, game::kClearSlots, game::kReleaseAll, game::kStopAll});
  Context ctx = NewGuestContext();
  GuestResult r = CallGuest(ctx, 0x00197990, Returns::kWordPair);
  EXPECT_EQ(Lo32(r.v0), game::kStateRecord);
  EXPECT_EQ(Lo32(r.v1), game::kRequestRecord);
  EXPECT_EQ(Get32(kStatePtrVoices), game::kStateRecord);
  EXPECT_EQ(Get32(kRequestPtr), game::kRequestRecord);
  EXPECT_EQ(CallGuest(ctx, 0x001979B0, Returns::kWord).v0, game::kStateRecord);

  // Sixteen bytes on each side of the table are poisoned too. They must survive the clearing of
  // exactly 8192 bytes, which is 64 slots of 128.
  Poison(game::kSoundVoiceSlots - 16, 8192 + 32, 0x5A);
  r = CallGuest(ctx, game::kClearSlots, Returns::kWordPair);
  EXPECT_EQ(Lo32(r.v0), 0u);
  EXPECT_EQ(Lo32(r.v1), 0x003E8B90u);
  for (u32 a = game::kSoundVoiceSlots; a < game::kSoundVoiceSlots + 8192; a += 4)
    ASSERT_EQ(Get32(a), 0u) << std::hex << a;
  EXPECT_EQ(Get32(game::kSoundVoiceSlots - 4), 0x5A5A5A5Au);
  EXPECT_EQ(Get32(game::kSoundVoiceSlots + 8192), 0x5A5A5A5Au);

  // Release all: modes 0 and 2 become 100 with age 0; a releasing slot keeps its age; free
  // slots are untouched.
  PutRecord(Slot(0), {U8(0, 1), U8(1, 0), U32(40, 9)});
  PutRecord(Slot(1), {U8(0, 1), U8(1, 2), U32(40, 9)});
  PutRecord(Slot(2), {U8(0, 1), U8(1, 100), U32(40, 9)});
  PutRecord(Slot(3), {U8(0, 0), U8(1, 2), U32(40, 9)});
  PutRecord(Slot(62), {U8(0, 1), U8(1, 0xFE), U32(40, 9)});
  r = CallGuest(ctx, game::kReleaseAll, Returns::kWordPair);
  // The mode byte of slot 62, the last one visited, comes back as a signed value: 0xFE reads as
  // -2.
  EXPECT_EQ(r.Word(), -2);
  EXPECT_EQ(Lo32(r.v1), game::kRequestRecord);
  const u8 modes[] = {100, 100, 100, 2};
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(Get8(Slot(n) + 1), modes[n]) << n;
  EXPECT_EQ(Get32(Slot(0) + 40), 0u);
  // The age of 9 survives, so a second release does not restart a fade that is already running.
  EXPECT_EQ(Get32(Slot(2) + 40), 9u);
  EXPECT_EQ(Get32(Slot(3) + 40), 9u);

  // Stop all: the scripted lists first, then a key-off per positive active byte.
  StandIns s;
  s.Add(0x001AAB50);
  s.Add(0x001AABB0);
  s.Add(game::kKeyOff, StandIns::Returns(static_cast<u64>(-2)));
  // Slot 0 is active but not playing and still gets a key-off. Slot 1's active byte, 0x80, is
  // negative as a signed byte, so it is set to 0 without a key-off and with its age and playing
  // flag left as they are.
  PutRecord(Slot(0), {U8(0, 1), U16(48, 0), U16(54, 0xFFFF), U32(40, 5)});
  PutRecord(Slot(1), {U8(0, 0x80), U16(48, 1), U16(54, 7), U32(40, 5)});
  PutRecord(Slot(2), {U8(0, 3), U16(48, 1), U16(54, 9), U32(40, 5)});
  PutRecord(Slot(62), {U8(0, 1), U16(48, 1), U16(54, 62), U32(40, 5)});
  r = CallGuest(ctx, game::kStopAll, Returns::kWord);
  EXPECT_EQ(r.Word(), -2);
  ASSERT_TRUE(CallsAre(s, {0x001AAB50, 0x001AABB0, game::kKeyOff, game::kKeyOff, game::kKeyOff}));
  EXPECT_EQ(s.Calls(game::kKeyOff)[0].Arg(0), static_cast<u64>(-1));
  EXPECT_EQ(Lo32(s.Calls(game::kKeyOff)[1].Arg(0)), 9u);
  EXPECT_EQ(Get8(Slot(1)), 0);
  EXPECT_EQ(Get16(Slot(1) + 48), 1);
  EXPECT_EQ(Get32(Slot(1) + 40), 5u);
  EXPECT_EQ(Get16(Slot(2) + 48), 0);
  EXPECT_EQ(Get32(Slot(2) + 40), 0u);
}

// ---- the per-frame voice passes ----

struct UpdateRig {
  Rows rows{game::kVoiceUpdate, game::kVolumeHook, game::kReduced};
  StandIns s;
  UpdateRig() {
    s.Add(game::kScriptListA);
    s.Add(game::kScriptListB);
    s.Add(game::kCopyQuadword);
    s.Add(game::kKeyOff);
    s.Add(game::kVoiceCommand);
    PointersSet();
  }
};

// Plain voices end by age alone, with a limit that depends on the variant and on the pass. A voice
// at its limit lives on and one past it is freed: variant 2 ends after 660 in both passes, variant
// 3 after 1024 in the full pass but after 24 in the reduced one.
TEST(VoiceUpdate, PlainLifetimesAndOtherModes) {
  struct Case {
    i8 variant;
    u32 age;
    bool freed_full;
    bool freed_reduced;
  };
  const Case cases[] = {
      {1, 5000, false, false}, {2, 660, false, false}, {2, 661, true, true},  {3, 24, false, false},
      {3, 25, false, true},    {3, 1024, false, true}, {3, 1025, true, true}, {0, 40, false, true},
      {0, 41, true, true},     {-3, 24, false, false},
  };
  for (const Case& k : cases) {
    for (u32 pass : {game::kVoiceUpdate, game::kReduced}) {
      SCOPED_TRACE(::testing::Message() << int(k.variant) << " age " << k.age << " pass " << std::hex << pass);
      UpdateRig rig;
      PutRecord(Slot(7), {U8(0, 1), U8(1, 0), U8(3, static_cast<u8>(k.variant)), U32(40, k.age), U16(48, 1)});
      // Mode 1 in a slot is neither plain, tracked nor releasing. Such a voice grows older but is
      // not freed, even at ages where a plain voice of variant 0 would be.
      PutRecord(Slot(8), {U8(0, 1), U8(1, 1), U32(40, k.age), U16(48, 1)});
      PutRecord(Slot(9), {U8(0, 0), U8(1, 0), U32(40, k.age), U16(48, 1)});
      Context ctx = NewGuestContext();
      const GuestResult r = CallGuest(ctx, pass, pass == game::kReduced ? Returns::kWordPair : Returns::kWord);
      const bool freed = pass == game::kVoiceUpdate ? k.freed_full : k.freed_reduced;
      EXPECT_EQ(Get8(Slot(7)), freed ? 0 : 1);
      EXPECT_EQ(Get16(Slot(7) + 48), freed ? 0 : 1);
      // A freed voice keeps the age it had, because the limit is checked before the age is raised.
      EXPECT_EQ(Get32(Slot(7) + 40), freed ? k.age : k.age + 1);
      EXPECT_EQ(Get32(Slot(8) + 40), k.age + 1);
      EXPECT_EQ(Get32(Slot(9) + 40), k.age);
      EXPECT_EQ(Lo32(r.v0), 0u);
      if (pass == game::kReduced) {
        EXPECT_EQ(Lo32(r.v1), game::kRequestRecord);
        EXPECT_TRUE(CallsAre(rig.s, {}));
      } else {
        // No key-off appears here even when slot 7 is freed: a plain voice that reaches its limit
        // is forgotten without a word to the driver.
        EXPECT_TRUE(CallsAre(rig.s, {game::kScriptListA, game::kScriptListB, game::kCopyQuadword}));
      }
    }
  }
}

// The reduced pass leaves the new age of the last slot in v0, so 41 comes back as 42. In the
// lifetimes test slot 62 is empty and the same register is 0.
TEST(VoiceUpdate, ReducedPassGivesSlot62Age) {
  Rows rows({game::kReduced});
  PutRecord(Slot(62), {U8(0, 1), U8(1, 2), U32(40, 41)});
  Context ctx = NewGuestContext();
  EXPECT_EQ(Lo32(CallGuest(ctx, game::kReduced, Returns::kWordPair).v0), 42u);
}

// Each pass takes 4 off the volume and sends it on. After 30 passes 127 has become 7; the next
// step would leave 3, which counts as the end, so the volume becomes 0, the key-off goes out and
// the slot is freed.
TEST(VoiceUpdate, ReleaseFadesByFourAndEndsIn31Passes) {
  UpdateRig rig;
  PutRecord(Slot(0), {U8(0, 1), U8(1, 100), U16(14, 127), U16(48, 0), U16(54, 0)});
  Context ctx = NewGuestContext();
  for (int pass = 1; pass <= 31; ++pass) {
    CallGuest(ctx, game::kVoiceUpdate, Returns::kWord);
    const u32 want = pass < 31 ? 127 - 4 * pass : 0;
    ASSERT_EQ(Get16(Slot(0) + 14), want) << pass;
    const auto& ch = rig.s.Calls(game::kVoiceCommand);
    ASSERT_EQ(ch.size(), static_cast<size_t>(pass));
    EXPECT_EQ(Lo32(ch.back().Arg(0)), 0u);
    // The last pass also sends its volume, 0, before the voice is given up, so there is one
    // command per pass.
    EXPECT_EQ(Lo32(ch.back().Arg(2)), want);
    EXPECT_EQ(Get8(Slot(0)), pass < 31 ? 1 : 0);
    EXPECT_EQ(Get32(Slot(0) + 40), pass < 31 ? static_cast<u32>(pass) : 0u);
  }
  EXPECT_EQ(rig.s.Calls(game::kKeyOff).size(), 1u);
  // The other side of the limit: 8 becomes 4, which is still enough to keep the voice going.
  PutRecord(Slot(0), {U8(0, 1), U8(1, 100), U16(14, 8)});
  CallGuest(ctx, game::kVoiceUpdate, Returns::kWord);
  EXPECT_EQ(Get16(Slot(0) + 14), 4);
}

// Tracked voices with one listener: bend + bend_extra clamped; the key-off when silent and the
// key-on (without bend_extra) when audible again.
TEST(VoiceUpdate, TrackedOneListener) {
  struct Case {
    u32 volume;     // attenuation result
    u16 playing;
    i16 bend, extra;
    std::vector<u32> calls;
    u32 sent_bend;
  };
  // The clamp is tried beyond, at and just inside its limits: 5000 + 4000 gives 8191, -8000 - 191
  // is exactly -8191, and -8000 - 190 stays -8190. The last three cases cover falling silent,
  // staying silent and becoming audible again.
  const Case cases[] = {
      {60, 1, 5000, 4000, {game::kVoiceCommand, game::kVoiceCommand, game::kVoiceCommand}, 8191},
      {60, 1, -5000, -4000, {game::kVoiceCommand, game::kVoiceCommand, game::kVoiceCommand}, static_cast<u32>(-8191)},
      {60, 1, -8000, -191, {game::kVoiceCommand, game::kVoiceCommand, game::kVoiceCommand}, static_cast<u32>(-8191)},
      {60, 1, -8000, -190, {game::kVoiceCommand, game::kVoiceCommand, game::kVoiceCommand}, static_cast<u32>(-8190)},
      {60, 1, 8000, 190, {game::kVoiceCommand, game::kVoiceCommand, game::kVoiceCommand}, 8190},
      {0, 1, 0, 0, {game::kKeyOff}, 0},
      {static_cast<u32>(-5), 0, 0, 0, {}, 0},
      {60, 0, 300, 4000, {game::kKeyOn}, 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.volume << " playing " << k.playing << " bend " << k.bend << "+" << k.extra);
    UpdateRig rig;
    rig.s.Add(game::kKeyOn, Accepts());
    rig.s.Add(game::kAttenuation, [k](Context& c) {
      const u32 b = static_cast<u32>(c.gpr[lifted::kA3]);
      // The bend is given without sign extension, so the update has to read it as a signed 16-bit
      // value for the negative cases to come out right.
      PutWords(b, {k.volume, 0x00000050, static_cast<u32>(static_cast<u16>(k.bend)), 4321});
      c.gpr[lifted::kV0] = static_cast<u64>(static_cast<i64>(static_cast<i32>(k.volume)));
    });
    rig.s.Capture(game::kAttenuation, {StandIns::AtRegister(lifted::kA3, 16)});
    PutRecord(Slot(2), {U8(0, 1), U8(1, 2), U32(4, 0x01000000), F32(8, 75), U16(12, 100), U16(48, k.playing),
                        U16(50, 4), U16(52, 0x1F7), U16(54, 2), U16(56, 0x140), U16(62, static_cast<u16>(k.extra)),
                        U32(64, 999)});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kVoiceUpdate, Returns::kWord);
    std::vector<u32> want = {game::kScriptListA, game::kScriptListB, game::kCopyQuadword, game::kAttenuation};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(rig.s.Order(), want);
    const RecordedCall& at = rig.s.Calls(game::kAttenuation)[0];
    EXPECT_EQ(Lo32(at.Arg(1)), 0x01000000u);
    EXPECT_EQ(Lo32(at.Arg(2)), 100u);
    EXPECT_EQ(at.fpr[0], Bits(75));
    // The distance kept from the last pass goes in through the fourth word of the block, and the
    // new one, 4321, replaces it in the slot.
    EXPECT_EQ(at.windows[0][12] | at.windows[0][13] << 8, 999u);
    EXPECT_EQ(Get32(Slot(2) + 64), 4321u);
    EXPECT_EQ(Get16(Slot(2) + 58), 0x50);
    // A volume below 1, negative ones included, is stored as 0.
    const u32 vol = static_cast<i32>(k.volume) < 1 ? 0 : k.volume;
    EXPECT_EQ(Get16(Slot(2) + 14), vol);
    // An audible, playing voice gets three commands in a fixed order: volume, pan and bend,
    // numbered 0, 1 and 2 in the first argument.
    if (k.calls.size() == 3) {
      const auto& ch = rig.s.Calls(game::kVoiceCommand);
      EXPECT_EQ(Lo32(ch[0].Arg(2)), 60u);
      EXPECT_EQ(Lo32(ch[1].Arg(0)), 1u);
      EXPECT_EQ(Lo32(ch[1].Arg(2)), 0x50u);
      EXPECT_EQ(Lo32(ch[2].Arg(0)), 2u);
      EXPECT_EQ(Lo32(ch[2].Arg(1)), 2u);
      EXPECT_EQ(Lo32(ch[2].Arg(2)), k.sent_bend);
    } else if (!k.calls.empty() && k.calls[0] == game::kKeyOff) {
      EXPECT_EQ(Get16(Slot(2) + 48), 0);
      // The slot stays active with its playing flag at 0, which lets a later pass start the voice
      // again once it can be heard.
      EXPECT_EQ(Get8(Slot(2)), 1);
    } else if (!k.calls.empty()) {
      const RecordedCall& on = rig.s.Calls(game::kKeyOn)[0];
      // Bank, program and note come from the slot. Here the program 0x1F7 and the note 0x140 are
      // cut to their low bytes, whereas the allocator's first key-on passes the program whole.
      const std::vector<u32> args = {2, 4, 0, 0xF7, 0x40, 60, k.sent_bend, 0x50};
      for (int a = 0; a < 8; ++a) EXPECT_EQ(Lo32(on.Arg(a)), args[a]) << a;
      EXPECT_EQ(Get16(Slot(2) + 48), 1);
    }
  }
}

// With two listeners the update takes the range from the request record and not from the slot. The
// slot's range of 5 would make both distances of 50 silent, while the request's 100 gives 50 + 50.
TEST(VoiceUpdate, TrackedTwoListenersUseTheRequestRange) {
  UpdateRig rig;
  rig.s.Add(game::kDistance, StandIns::Script({StandIns::ReturnsFloat(50), StandIns::ReturnsFloat(50)}));
  Put8(game::kGameMode, 3);
  PutRecord(game::kRequestRecord, {F32(8, 100)});
  PutRecord(Slot(0), {U8(0, 1), U8(1, 2), U32(4, 0x01000000), F32(8, 5), U16(12, 100), U16(48, 1), U16(54, 0),
                      U16(60, 77), U32(64, 31)});
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kVoiceUpdate, Returns::kWord);
  EXPECT_EQ(Get16(Slot(0) + 14), 100);  // 50 + 50
  EXPECT_EQ(Get16(Slot(0) + 58), 64);
  EXPECT_EQ(Get16(Slot(0) + 60), 0);
  // The mix for two listeners sets the bend to 0 but leaves the stored distance alone; only the
  // attenuation path refreshes it.
  EXPECT_EQ(Get32(Slot(0) + 64), 31u);
  const auto& d = rig.s.Calls(game::kDistance);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(Lo32(d[1].Arg(1)), 0x002B6190u);
  // Both distances 0: 0 / 0 gives the largest float, its conversion 0x7fffffff, the pan -1.
  rig.s.Add(game::kDistance, StandIns::ReturnsFloat(0.0f));
  // Only the level changes. The slot is still active and tracked from the first pass, and at
  // distance 0 each listener hears the full 30, which makes 60.
  PutRecord(Slot(0), {U16(12, 30)});
  CallGuest(ctx, game::kVoiceUpdate, Returns::kWord);
  EXPECT_EQ(Get16(Slot(0) + 58), 0xFFFF);
  EXPECT_EQ(Get16(Slot(0) + 14), 60);
}

// ---- against the independent model (00196580_listener_model.py) ----

std::vector<std::vector<u32>> Model(const std::vector<std::string>& commands) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_007/00196580_listener_model.py", commands);
}

// Floats are handed to the model as eight hex digits of their bit pattern, so no decimal rounding
// comes between the two sides.
std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// Two listeners at distances whose steps round: the allocator's start and the voice update's
// recomputation both give the model's sum (capped at 127) and pan.
TEST(ListenerModel, TwoListenerSumAndPanAgreeWithTheModel) {
  struct Case {
    u16 level;
    float range, d0, d1;
  };
  const Case cases[] = {{97, 70.1f, 33.3f, 41.7f}, {97, 70.1f, 7.77f, 69.9f}, {127, 300.7f, 0.01f, 123.456f},
                        {45, 12.9f, 12.8999f, 3.3f}, {120, 1000.3f, 777.7f, 0.3f}};
  std::vector<std::string> commands;
  for (const Case& k : cases)
    commands.push_back("two " + Hex(k.level) + " " + Hex(Bits(k.range)) + " " + Hex(Bits(k.d0)) + " " +
                       Hex(Bits(k.d1)));
  const auto model = Model(commands);
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& k = cases[n];
    SCOPED_TRACE(commands[n]);
    // The model returns the plain sum; the cap at 127 is applied here, with a signed comparison.
    const u32 volume = static_cast<i32>(model[n][0]) < 128 ? model[n][0] : 127;
    // Everything is set up again for each routine: the distance script is used up by one mix, and
    // the records must be clear for the next.
    for (u32 routine : {game::kAllocator, game::kVoiceUpdate}) {
      Rows rows({game::kAllocator, game::kVoiceUpdate, game::kVolumeHook});
      StandIns s;
      for (u32 a : {game::kScriptListA, game::kScriptListB, game::kCopyQuadword, game::kKeyOff, game::kVoiceCommand})
        s.Add(a);
      s.Add(game::kDistance, StandIns::Script({StandIns::ReturnsFloat(k.d0), StandIns::ReturnsFloat(k.d1)}));
      s.Add(game::kKeyOn, Accepts());
      PointersSet();
      Put8(game::kGameMode, 3);
      // Mode 2 is needed because the allocator writes the mixed volume into the slot only in that
      // mode. The record also serves the voice update, which reads the range from it.
      PutRequest({.mode = 2, .position = 0x01000000, .range = k.range, .level = k.level});
      if (routine == game::kVoiceUpdate) {
        // The update does not start from a request, so it needs a tracked voice already in the
        // slot, with the same position and level.
        PutRecord(Slot(0), {U8(0, 1), U8(1, 2), U32(4, 0x01000000), U16(12, k.level), U16(48, 1)});
      }
      Context ctx = NewGuestContext();
      CallGuest(ctx, routine, Returns::kWord);
      EXPECT_EQ(Get16(Slot(0) + 14), volume) << std::hex << routine;
      EXPECT_EQ(Get16(Slot(0) + 58), static_cast<u16>(model[n][1])) << std::hex << routine;
    }
  }
}

// Compares the distance that the allocator hands to the attenuation, in thousandths, with the
// model's result for values where the multiplication rounds.
TEST(ListenerModel, DistanceTimesThousand) {
  const float distances[] = {12.3456f, 0.0017f, 999.9f, 3.14159f};
  std::vector<std::string> commands;
  for (float d : distances) commands.push_back("milli " + Hex(Bits(d)));
  const auto model = Model(commands);
  for (size_t n = 0; n < std::size(distances); ++n) {
    SCOPED_TRACE(commands[n]);
    Rows rows({game::kAllocator});
    StandIns s;
    s.Add(game::kCopyQuadword);
    s.Add(game::kDistance, StandIns::ReturnsFloat(distances[n]));
    // Any volume above 0 will do: it keeps the mode 1 request on its normal path, and the captured
    // block is all that is checked.
    s.Add(game::kAttenuation, [](Context& c) { c.gpr[lifted::kV0] = 1; });
    s.Capture(game::kAttenuation, {StandIns::AtRegister(lifted::kA3, 16)});
    s.Add(game::kKeyOn, Accepts());
    PointersSet();
    PutRequest({.mode = 1, .range = 40});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kAllocator, Returns::kWord);
    const std::vector<u8>& block = s.Calls(game::kAttenuation)[0].windows[0];
    EXPECT_EQ(static_cast<u32>(block[12] | block[13] << 8 | block[14] << 16 | block[15] << 24), model[n][0]);
  }
}

}  // namespace
