// Tests of the movie interludes and the blank wait for Start of the slice
// generated/guest/lifted_000/00104230.cpp: the save, movie and restore calls in order with their
// areas, names, skip words and sites; the empty routines; the wait's frame body, its exit on a
// fresh Start of port 0 only, the DMA wait's head and the pad and colour words it leaves. Every
// callee is a stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The test plants these values in guest memory, and the expected arguments are offsets from them.
// With kSave at 0x00541880, for example, the saved block sits at kSave + 0x40000 = 0x00581880.
constexpr u32 kSave = 0x00541880, kWork = 0x00941880, kHeap = 0x00300000, kBlock = 0x00A80000;
constexpr u32 kSaveA = 0x001039B0, kSaveBcd = 0x00103D30, kRestoreA = 0x00103A88, kRestoreBcd = 0x00103F88;

// Only the leading arguments listed in args are compared, so an empty list checks just the call's
// place in the order and its return site.
struct ExpectedCall {
  u32 address;
  std::vector<u64> args;
  u32 ra;
};

TEST(MovieInterludes, SavesPlayTheMoviesAndRestoresInOrder) {
  // The save and the restore of the block are the same word copy with the first two arguments
  // swapped. The block lies between the two areas handled by the A and Bcd routines, at kSave and
  // kSave + 0xC0000.
  const ExpectedCall save_a = {kSaveA, {kSave}, 0},
                     save_block = {game::kWordCopy, {kSave + 0x40000, kBlock, 0x20000}, 0},
                     save_bcd = {kSaveBcd, {kSave + 0xC0000}, 0}, restore_a = {kRestoreA, {kSave}, 0},
                     restore_block = {game::kWordCopy, {kBlock, kSave + 0x40000, 0x20000}, 0},
                     restore_bcd = {kRestoreBcd, {kSave + 0xC0000}, 0}, flush = {game::kFlushCache, {0}, 0};
  // Only the name address differs between movies; the buffer is 0x400000 into the work area, here
  // 0x00D41880.
  const auto play = [](u32 name) { return ExpectedCall{game::kMoviePlayer, {name, kWork + 0x400000, 0xA00000, 1}, 0}; };
  const ExpectedCall sound = {game::kSoundSystemStartUp, {}, 0};
  struct Case {
    u32 routine;
    u64 a0;
    std::vector<ExpectedCall> calls;  // ra left 0: filled from sites below
    std::vector<u32> sites;   // return addresses in order
    std::vector<u32> masks;   // the skip mask at each movie
  };
  // Routine 0x001054D0 plays one movie with mask 8 when the low word of a0 is 1, and two movies
  // with mask 0 when it is 0. The value 0x100000000 has a zero low word, so it must match the a0 =
  // 0 case. Only 0x001053F8 flushes the cache between the block copy and the last restore.
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {0x001053F8, 0,
            {save_a, save_block, save_bcd, play(0x4335D8), sound, restore_a, restore_block, flush, restore_bcd},
            {0x105418, 0x105430, 0x10543C, 0x105468, 0x105470, 0x105478, 0x105490, 0x105498, 0x1054A4},
            {8}},
           {0x001055E8, 0,
            {save_a, save_block, save_bcd, play(0x433610), sound, restore_a, restore_block, restore_bcd},
            {0x105608, 0x105620, 0x10562C, 0x105658, 0x105660, 0x105668, 0x105680, 0x10568C},
            {8}},
           {0x001054D0, 1,
            {save_a, save_block, save_bcd, play(0x4335E8), sound, restore_a, restore_block, restore_bcd},
            {0x1054EC, 0x105508, 0x105518, 0x105550, 0x105558, 0x105590, 0x1055AC, 0x1055BC},
            {8}},
           {0x001054D0, 0x100000000ull,  // a0's upper half is not looked at
            {save_a, save_block, save_bcd, play(0x4335E8), sound, play(0x4335F8), sound, restore_a, restore_block,
             restore_bcd},
            {0x1054EC, 0x105508, 0x105518, 0x105550, 0x105558, 0x105580, 0x105588, 0x105590, 0x1055AC, 0x1055BC},
            {0, 0}},
           {0x001054D0, 0,
            {save_a, save_block, save_bcd, play(0x4335E8), sound, play(0x4335F8), sound, restore_a, restore_block,
             restore_bcd},
            {0x1054EC, 0x105508, 0x105518, 0x105550, 0x105558, 0x105580, 0x105588, 0x105590, 0x1055AC, 0x1055BC},
            {0, 0}},
           // clang-format on
       }) {
    SCOPED_TRACE(testing::Message() << std::hex << k.routine << " a0 " << k.a0);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    for (u32 a :
         {kSaveA, game::kWordCopy, kSaveBcd, game::kSoundSystemStartUp, kRestoreA, game::kFlushCache, kRestoreBcd})
      stand_ins.Add(a);
    // The player reports every movie as skipped; the flag must be cleared again before the next.
    stand_ins.Add(game::kMoviePlayer, [](Context&) { Put32(game::kSkipRequested, 1); });
    // The eight bytes cover the flag word and the mask word after it, which the checks below read
    // at bytes 0 and 4. The window shows memory as the player finds it, before the handler above
    // sets the flag.
    stand_ins.Capture(game::kMoviePlayer, {StandIns::At(game::kSkipRequested, 8)});
    Put32(game::kSaveAreaWord, kSave);
    Put32(game::kWorkAreaBase, kWork);
    Put32(game::kHeapWord, kHeap);
    // The block is reached through a pointer: the heap word gives kHeap, and the word at kHeap +
    // 0x20 gives kBlock.
    Put32(kHeap + 0x20, kBlock);
    // 0x55 matches no expected mask, so a routine that left the mask alone would fail.
    Put32(game::kSkipMask, 0x55);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.a0});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), 0);

    std::vector<u32> order;
    for (const ExpectedCall& c : k.calls) order.push_back(c.address);
    // This has to be an ASSERT, because the loop below indexes the recorded calls and relies on
    // each callee having been called as often as expected.
    ASSERT_EQ(stand_ins.Order(), order);
    // Calls are recorded per callee, so a counter per address finds the right one. The word copy
    // occurs twice: index 0 is the save and index 1 the restore.
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < k.calls.size(); ++i) {
      const ExpectedCall& want = k.calls[i];
      const RecordedCall& got = stand_ins.Calls(want.address)[seen[want.address]++];
      for (size_t n = 0; n < want.args.size(); ++n)
        EXPECT_EQ(got.Arg(static_cast<int>(n)), want.args[n]) << "call " << i;
      EXPECT_EQ(got.Ra(), k.sites[i]) << "call " << i;
    }
    const auto& movies = stand_ins.Calls(game::kMoviePlayer);
    ASSERT_EQ(movies.size(), k.masks.size());
    for (size_t m = 0; m < movies.size(); ++m) {
      // Only the low byte of each word is compared. The flag check means most for the second
      // movie, since the first one's handler has just set the flag to 1.
      const std::vector<u8>& w = movies[m].windows[0];
      EXPECT_EQ(w[0], 0u) << "flag cleared before movie " << m;
      EXPECT_EQ(w[4], k.masks[m]) << "mask of movie " << m;
    }
  }
}

TEST(MovieInterludes, TheEmptyRoutinesLeaveRegistersAndMemoryAlone) {
  for (u32 routine : {0x001053E8u, 0x001054C0u, 0x001055D8u}) {
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    StandIns stand_ins;
    Put32(game::kSkipMask, 8);
    // The snapshot is taken after the mask is written, so that write does not count as a change.
    // The stack window reaches 0x100 bytes to either side of sp.
    MemorySnapshot memory({{0x00440600, 0x1000}, {kTestSp - 0x100, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, 2, 3, 4});
    const Context before = ctx;
    CallGuest(ctx, routine);
    // Register 0 is left out because it is hardwired to zero on MIPS.
    for (unsigned r = 1; r < 32; ++r)
      EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << std::hex << routine << " r" << std::dec << r;
    EXPECT_EQ(memory.Describe(), "");
    EXPECT_TRUE(stand_ins.Order().empty());
  }
}

// ---- the blank wait for Start ----

constexpr u32 kWait = 0x001056A8;
// These are the calls of one pass. The alpha preset and screen fill come once before the first
// pass, and the word clear and fog colour once after the last, so the test adds them separately.
const std::vector<u32> kPass = {0x0010A8B8, 0x00277438, 0x00101F10, 0x002833A0, 0x00196F38, 0x002833A0, 0x00281C38};

TEST(BlankWait, EndsOnAFreshStartOfPortZeroAndForgetsThePad) {
  struct Case {
    const char* what;
    // The bits are inverted: a set bit means the button was up in the frame before. 0xFFFFFFFF
    // makes a press on the first pass fresh, while 0 makes every button count as already held.
    u32 previous;                            // 0x44065C on entry
    std::vector<std::pair<u16, u16>> pads;  // held port 0, port 1 per pass (the last repeats)
    size_t passes;
  };
  // In the second case Start is held in passes 1 and 2, released in pass 3 and pressed again in
  // pass 4, so the wait ends after four passes. In the third, port 1 holds 0x0008 in passes 1 and
  // 2 without ending it; port 0 does so in pass 4.
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {"Start held on entry after a frame with it up", 0xFFFFFFFF, {{0x0008, 0}}, 1},
           {"Start held on entry must be released first", 0, {{0x0008, 0}, {0x0008, 0}, {0, 0}, {0x0008, 0}}, 4},
           {"other buttons and port 1's Start do nothing", 0xFFFFFFFF,
            {{0x4000, 0x0008}, {0x0000, 0x0008}, {0x0010, 0x0002}, {0x0008, 0x0002}}, 4},
           // clang-format on
       }) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    AddGameRow(table, kWait);
    table.Register();
    StandIns stand_ins;
    for (u32 a : {game::kAlphaPreset, game::kScreenFill, game::kSwap, game::kPadPoll, game::kFlushCache,
                  game::kSoundTick, game::kSync, game::kZeroWords, game::kFogColour}) {
      stand_ins.Add(a);
    }
    size_t pass = 0;
    // This handler plays the pad's part, giving the held buttons of the current pass. The index is
    // clamped, so extra passes would see the last entry again instead of reading past the list.
    stand_ins.Add(game::kPadEdge, [&](Context&) {
      const auto& p = k.pads[std::min(pass++, k.pads.size() - 1)];
      Put16(game::kPadHeld, p.first);
      Put16(0x002AD132, p.second);
    });
    Put32(game::kFrameLoopButtons, 0xABCD0000);
    Put32(game::kNotHeld0, k.previous);
    // The pad script supplies only 16-bit values, so the marker 0x1234 in the upper half shows
    // whether the routine keeps what was there.
    Put32(game::kPadDown, 0x12340000);
    // Each of the four words starts with its low 33 bits set and must end as 0x180000000: the low
    // 31 bits cleared, bits 31 and 32 still set.
    for (u32 a : {0x002B9090u, 0x002B9180u, 0x002B92C0u, 0x002B93B0u}) Put64(a, 0x1FFFFFFFFull);
    MemorySnapshot memory({{0x00440600, 0x100}, {0x002B9000, 0x400}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kWait, Returns::kNothing);

    std::vector<u32> order = {0x001104A0, 0x00111D70};
    std::vector<u32> expected_heads;
    for (size_t n = 0; n < k.passes; ++n) {
      order.insert(order.end(), kPass.begin(), kPass.end());
      // With the DMA channel idle, a pass charges the loop head once and the wait's head once.
      expected_heads.insert(expected_heads.end(), {0x00105728, 0x00105770});
    }
    order.insert(order.end(), {0x00101888, 0x00110720});
    ASSERT_EQ(stand_ins.Order(), order);
    EXPECT_EQ(heads.Heads(), expected_heads);
    // Gathers the six arguments of the callee's first call, with the return address at index 6.
    const auto args = [&](u32 a) {
      const RecordedCall& c = stand_ins.Calls(a)[0];
      return std::vector<u64>{c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), c.Arg(5), c.Ra()};
    };
    EXPECT_EQ(args(game::kAlphaPreset), (std::vector<u64>{0, 2, 0, 1, 0, 1, 0x1056E0}));
    EXPECT_EQ(args(game::kScreenFill)[3], 0x80u);
    EXPECT_EQ(args(game::kScreenFill)[6], 0x1056F4u);
    EXPECT_EQ(args(game::kZeroWords)[0], 0x2AD100u);
    EXPECT_EQ(args(game::kZeroWords)[1], 9u);
    EXPECT_EQ(args(game::kZeroWords)[6], 0x1057C0u);
    EXPECT_EQ((std::vector<u64>{args(game::kFogColour)[0], args(game::kFogColour)[1], args(game::kFogColour)[2],
                                args(game::kFogColour)[6]}),
              (std::vector<u64>{0, 0, 0, 0x1057D8}));
    EXPECT_EQ(stand_ins.Calls(game::kSwap)[0].Ra(), 0x105730u);
    EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Ra(), 0x105798u);
    EXPECT_EQ(stand_ins.Calls(game::kSync)[0].Arg(0), 0u);

    // These are port 1's buttons in the last pass and in the one before it. In the third case both
    // are 0x0002, so the pad word ends as 0x12340002 and its inverted predecessor as 0xEDCBFFFD.
    const u16 last1 = k.pads[std::min(k.passes, k.pads.size()) - 1].second;
    const u16 before1 = k.passes > 1 ? k.pads[std::min(k.passes, k.pads.size()) - 2].second : 0;
    EXPECT_EQ(Get32(game::kFrameLoopButtons), 0u);
    EXPECT_EQ(Get32(game::kNotHeld0), 0u);
    EXPECT_EQ(Get32(game::kPadDown), 0x12340000u | last1) << "the upper half is kept";
    // After a single pass the previous word derives from what memory held on entry, which the test
    // does not set, so it is checked only for longer runs.
    if (k.passes > 1) { EXPECT_EQ(Get32(game::kPadPrevious), ~(0x12340000u | before1)); }
    for (u32 a : {0x002B9090u, 0x002B9180u, 0x002B92C0u, 0x002B93B0u}) EXPECT_EQ(Get64(a), 0x180000000ull);
    // Apart from the four colour words, only the 16 bytes of latch and pad state from 0x00440658
    // may change.
    EXPECT_EQ(memory.ChangesOutside(
                  {{0x00440658, 16}, {0x002B9090, 8}, {0x002B9180, 8}, {0x002B92C0, 8}, {0x002B93B0, 8}}),
              "");
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.v1, 0x180000000ull);
  }
}

// Two busy reads and one idle read give three charges of 0x00105770, so here the first read is
// charged as well as the repeats.
TEST(BlankWait, TheDmaWaitChargesItsHeadOnEveryRead) {
  GuestTable table;
  AddGameRow(table, kWait);
  table.Register();
  StandIns stand_ins;
  for (u32 a : {game::kAlphaPreset, game::kScreenFill, game::kSwap, game::kPadPoll, game::kFlushCache, game::kSoundTick,
                game::kSync, game::kZeroWords, game::kFogColour}) {
    stand_ins.Add(a);
  }
  stand_ins.Add(game::kPadEdge, [](Context&) { Put16(game::kPadHeld, 0x0008); });
  // Marks Start as up in the frame before, so the press in the first pass is fresh and the run
  // lasts one pass.
  Put32(game::kNotHeld0, 0x8);
  ScriptedRegister d2(0x1000A000);
  // Bit 0x100 is the channel's busy bit; the wait ends on the first read with it clear.
  d2.Reads({0x100, 0x100, 0x000});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kWait);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00105728, 0x00105770, 0x00105770, 0x00105770}));
  EXPECT_EQ(d2.ReadCount(), 3u);
}

}  // namespace
