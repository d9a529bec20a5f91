// Tests of hub submenu 2's picture upload and entry page views (generated/guest/lifted_017/
// 0025a3e0.cpp): the stream's states (waiting, starting, playing with and without hold, stalled,
// complete) with the two transfers each upload makes, and the calls of the list and picture views
// with the float arguments of their tail calls. The transfer routine and the draw routines are
// recording stand-ins.
#include <gtest/gtest.h>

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

// Entry addresses of the two views, which are called directly.
constexpr u32 kListView = 0x0025B900, kPictureView = 0x0025B988;
constexpr u32 kWork = 0x01000040, kTable = 0x00C00000;
// The stream record sits just before the picture slots. A slot is 17440 bytes: a 32-byte head,
// then the picture data, with the word tested for completeness at +17436, the very end.
constexpr u32 kStream = kWork + 13968, kSlots = kWork + 14000, kSlotBytes = 17440;
// Two 32-bit bases packed in each doubleword. The low word serves pair 0 and the high word pair 1,
// so pair 1 uploads to 0x2800 and 0x3100.
constexpr u64 kPictureBases = 0x00002800'00002000ull, kClutBases = 0x00003100'00003000ull;

// The stream's state before or after a call. The same type serves both, so a case reads as a
// transition.
struct Stream {
  u8 pair, started;
  u16 count;
  u32 current;  // slot index of the current slot
};

void LayStream(const Stream& s) {
  Put32(game::kWorkAreaWord, kWork);
  Put32(game::kEntryTableWord, kTable);
  Put64(0x00440F90, kPictureBases);
  Put64(0x00440F98, kClutBases);
  // The fill ends at 14000, where the slots begin. It must run before the stream bytes are
  // written, because they lie inside the filled range.
  Poison(kWork, 14000);
  Put8(kStream + 0, s.pair);
  Put8(kStream + 1, s.started);
  Put16(kStream + 2, s.count);
  Put32(kStream + 4, kSlots);
  // The end pointer, 180 slots on. A current pointer equal to it means that no picture is left.
  Put32(kStream + 8, kSlots + 180 * kSlotBytes);
  Put32(kStream + 12, kSlots + kSlotBytes * s.current);
}

// Writes only the two words the upload reads from a slot. The pixels can stay unset because the
// transfer is only recorded.
void LaySlot(u32 k, u32 sentinel, u32 clut_offset = 16384) {
  Put32(kSlots + kSlotBytes * k + 4, clut_offset);
  Put32(kSlots + kSlotBytes * k + 17436, sentinel);
}

// Before the start, the first slot decides; afterwards the current one does. An upload flips the
// pair, and unless held it also advances the count and the slot pointer together.
TEST(Hub2PictureUpload, StatesOfTheStream) {
  struct Case {
    const char* name;
    Stream before;
    u32 first_sentinel, current_sentinel, clut_offset;
    // Tested as a full 64-bit value: a bit in the upper half alone also holds the slot.
    u64 hold;
    u32 v0;
    bool uploads, heads;
    Stream after;
  };
  // Only this exact word means "not there yet". The cases with 0x7FFFFFFF and 0xFFFFFFFE both
  // upload, so it is a test for equality and not for sign.
  const u32 kMissing = 0xFFFFFFFF;
  // The next pair is 1 when the pair is 0 and otherwise 0, which is why 5 becomes 0 and not 4.
  // Uploading slot 179 moves the stream to 180 but still returns 0; the result 1 comes from the
  // next call.
  const std::vector<Case> cases = {
      {"waiting for the first picture", {0, 0, 0, 0}, kMissing, kMissing, 16384, 0, 0, false, false, {0, 0, 0, 0}},
      {"waiting, later slot complete", {0, 0, 0, 3}, kMissing, 5, 16384, 0, 0, false, false, {0, 0, 0, 3}},
      {"starting", {0, 0, 0, 0}, 0, 0, 16384, 0, 0, true, true, {1, 1, 1, 1}},
      {"playing pair 1", {1, 1, 7, 7}, 0, 0x7FFFFFFF, 16384, 0, 0, true, false, {0, 1, 8, 8}},
      {"playing, sentinel -2 complete", {0, 1, 7, 7}, 0, 0xFFFFFFFE, 100, 0, 0, true, false, {1, 1, 8, 8}},
      {"hold keeps the slot", {0, 1, 7, 7}, 0, 0, 16384, 1, 0, true, false, {1, 1, 7, 7}},
      {"hold in the high half", {1, 1, 7, 7}, 0, 0, 16384, 0x100000000ull, 0, true, false, {0, 1, 7, 7}},
      {"pair 5 becomes 0", {5, 1, 2, 2}, 0, 0, 16384, 0, 0, true, false, {0, 1, 3, 3}},
      {"stalled", {1, 1, 9, 9}, 0, kMissing, 16384, 0, 0, false, false, {1, 1, 9, 9}},
      {"last picture", {0, 1, 179, 179}, 0, 0, 16384, 0, 0, true, false, {1, 1, 180, 180}},
      {"complete", {1, 1, 180, 180}, 0, 0, 16384, 0, 1, false, false, {1, 1, 180, 180}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kStreamUpload});
    StandIns s;
    s.Add(game::kMemoryToGs, StandIns::Returns(0));
    LayStream(k.before);
    // Byte +19 of the work area names entry 9, and byte +48 of that entry's record is what a
    // complete stream copies to byte +5. The 0xFF put there first shows when no copy was made.
    Put8(kWork + 19, 9);
    Put8(kWork + 5, 0xFF);
    Put8(kTable + 528 * 9 + 48, 0x42);
    // No slot is laid for index 180, since it lies past the end.
    if (k.before.current < 180) LaySlot(k.before.current, k.current_sentinel, k.clut_offset);
    // Slot 0 is laid separately only when it is not the current one. Otherwise this call would put
    // the case's clut offset back to the default.
    if (k.before.current != 0) LaySlot(0, k.first_sentinel);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    ctx.gpr[lifted::kA0] = k.hold;
    RecordList<u32> heads;
    {
      LoopHeads loop(ctx);
      const GuestResult r = CallGuest(ctx, game::kStreamUpload, Returns::kWord);
      EXPECT_EQ(r.v0, k.v0);
      heads = loop.Heads();
    }
    // Only the starting call passes this loop head, and it does so once.
    EXPECT_EQ(heads, k.heads ? std::vector<u32>{0x0025BDD4} : std::vector<u32>{});
    EXPECT_EQ(Get8(kStream + 0), k.after.pair);
    EXPECT_EQ(Get8(kStream + 1), k.after.started);
    EXPECT_EQ(Get16(kStream + 2), k.after.count);
    EXPECT_EQ(Get32(kStream + 12), kSlots + kSlotBytes * k.after.current);
    EXPECT_EQ(Get32(kStream + 4), kSlots);
    EXPECT_EQ(Get8(kWork + 5), k.v0 == 1 ? 0x42u : 0xFFu) << "picture file recorded when complete";
    // The saves in the frame and the base pointer copies.
    EXPECT_EQ(Get64(sp - 96 + 0), kPictureBases);
    // These frame checks stand before the early continue below, so they hold for calls that upload
    // nothing too: the base copies and the register saves come first on each path.
    EXPECT_EQ(Get64(sp - 96 + 16), kClutBases);
    EXPECT_EQ(Get64(sp - 96 + 32), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp - 96 + 48), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp - 96 + 64), Canary(lifted::kS2));
    EXPECT_EQ(Get32(sp - 96 + 80), kReturnSentinel);
    if (!k.uploads) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kMemoryToGs, game::kMemoryToGs}));
    const auto& up = s.Calls(game::kMemoryToGs);
    // Built from the state before the call, because the upload uses the current slot and pair and
    // only then moves them on.
    const u32 slot = kSlots + kSlotBytes * k.before.current;
    const u32 pair = k.before.pair;
    // The base pointer words of the frame copies at sp + 4 * pair and sp + 16 + 4 * pair.
    const u32 picture_base = Get32(sp - 96 + 4 * pair), clut_base = Get32(sp - 96 + 16 + 4 * pair);
    // Pair 5 gives frame offsets 20 and 36, which lie in the clut base copy and in the saved s0.
    // The expected words are therefore read back from the frame, and only pairs 0 and 1 are
    // compared with the constants.
    if (pair < 2) {
      EXPECT_EQ(picture_base, static_cast<u32>(kPictureBases >> (32 * pair)));
      EXPECT_EQ(clut_base, static_cast<u32>(kClutBases >> (32 * pair)));
    }
    // Source address, destination base, position, size and format of each transfer. The clut
    // source adds the slot's own offset, so the case with 100 reads from slot + 132.
    const std::vector<u64> pixels = {slot + 32, picture_base, 0, 0, 128, 128, 19};
    const std::vector<u64> clut = {slot + 32 + k.clut_offset, clut_base, 0, 0, 16, 16, 0};
    for (int n = 0; n < 7; ++n) {
      EXPECT_EQ(up[0].Arg(n), pixels[n]) << n;
      EXPECT_EQ(up[1].Arg(n), clut[n]) << n;
    }
    EXPECT_EQ(up[0].Ra(), 0x0025BE18u);
    EXPECT_EQ(up[1].Ra(), 0x0025BE3Cu);
    EXPECT_EQ(up[1].gpr[lifted::kS2], k.hold) << "the hold flag kept in s2";
  }
}

TEST(Hub2PictureUpload, CompleteStreamRepeatsTheSame) {
  Rows rows({game::kStreamUpload});
  StandIns s;
  s.Add(game::kMemoryToGs);
  LayStream({1, 1, 180, 180});
  Put8(kWork + 19, 0xFF);  // entry -1: the record before the table
  Put8(kTable - 528 + 48, 0x17);
  // A fresh context each time while guest memory stays, so the second call starts from what the
  // first left behind.
  for (int n = 0; n < 2; ++n) {
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kStreamUpload, Returns::kWord).v0, 1u);
    EXPECT_EQ(Get8(kWork + 5), 0x17u);
  }
  EXPECT_TRUE(s.Order().empty());
}

// The list's position comes from the number element: x + 8, then (y + g) + 4. The first case gives
// 108 and 50 + 16 + 4 = 70. The order of the additions matters, as the last case shows.
TEST(Hub2ListView, DrawsTheElementsThenTheListBelowTheNumber) {
  struct Case {
    float x, y, g;
    // Converted as a signed integer: 0xFFFFFFFD arrives as -3.0.
    u32 alpha;
    float f12, f13, f14;
  };
  const std::vector<Case> cases = {
      {100.0f, 50.0f, 16.0f, 128, 108.0f, 70.0f, 128.0f},
      {-8.0f, 0.0f, 0.0f, 0xFFFFFFFD, 0.0f, 4.0f, -3.0f},
      {36.0f, 272.0f, 16.0f, 0, 44.0f, 292.0f, 0.0f},
      // Inexact: (y + g) + 4.0 truncated at each step is 0xc14815b6; y + (g + 4.0) would give
      // 0xc14815b8, (y + 4.0) + g 0xc14815b7.
      {1.0f, Float(0xC1FC0BBA), Float(0x417001BD), 3, 9.0f, Float(0xC14815B6), 3.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    Rows rows({kListView});
    StandIns s;
    for (u32 a : {game::kBoxDrawer, game::kDrawPanel, game::kListBox}) s.Add(a);
    // The last callee returns straight to the view's caller, so its result is also the view's
    // result.
    s.Add(game::kListText, StandIns::Returns(0x33));
    Put32(game::kWorkAreaWord, kWork);
    const u32 number = kWork + 13744;
    PutF32(number + 16, k.x);
    PutF32(number + 20, k.y);
    PutF32(number + 64, k.g);
    Put32(number + 92, k.alpha);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, kListView, Returns::kWord);
    EXPECT_EQ(r.v0, 0x33u);
    ASSERT_TRUE(CallsAre(s, {game::kBoxDrawer, game::kDrawPanel, game::kListBox, game::kListText}));
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Arg(0), kWork + 13200);
    EXPECT_EQ(s.Calls(game::kBoxDrawer)[0].Ra(), 0x0025B92Cu);
    EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Arg(0), kWork + 13360);
    EXPECT_EQ(s.Calls(game::kDrawPanel)[0].Ra(), 0x0025B934u);
    EXPECT_EQ(s.Calls(game::kListBox)[0].Arg(0), kWork + 13744);
    EXPECT_EQ(s.Calls(game::kListBox)[0].Ra(), 0x0025B93Cu);
    // The first three calls run inside the view's 64-byte frame. The fourth sees the entry stack
    // pointer again.
    EXPECT_EQ(s.Calls(game::kListBox)[0].Sp(), sp - 64);
    const RecordedCall& rows_call = s.Calls(game::kListText)[0];
    EXPECT_EQ(rows_call.Arg(0), kWork + 13888);
    EXPECT_EQ(rows_call.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(rows_call.Sp(), sp) << "the frame is released first";
    EXPECT_EQ(Float(rows_call.fpr[0]), k.f12);
    EXPECT_EQ(Float(rows_call.fpr[1]), k.f13);
    EXPECT_EQ(Float(rows_call.fpr[2]), k.f14);
    // The frame is already released here, but its bytes are still in memory because the recorded
    // callees write nothing over them.
    EXPECT_EQ(Get64(sp - 64 + 0), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp - 64 + 16), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp - 64 + 32), Canary(lifted::kS2));
    EXPECT_EQ(Get32(sp - 64 + 48), kReturnSentinel);
  }
}

TEST(Hub2PictureView, DrawsTheFrameIconMarkersThenThePicture) {
  struct Case {
    float alpha;
    u32 a0;
  };
  const std::vector<Case> cases = {
      {128.0f, 128}, {127.9f, 127}, {-0.5f, 0}, {0.0f, 0}, {3.0e9f, 0x7FFFFFFF}, {-3.0e9f, 0x80000000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.alpha);
    Rows rows({kPictureView});
    StandIns s;
    for (u32 a : {game::kFrameDrawer, game::kDrawIcon}) s.Add(a);
    // Leaves a known value in a1. The view does not load a1 again before its last call, so this
    // value must reach the picture routine.
    s.Add(game::kMarkers, [](Context& c) { c.gpr[lifted::kA1] = 0x777; });
    s.Add(game::kStreamPicture, StandIns::Returns(0x44));
    Put32(game::kWorkAreaWord, kWork);
    // Position and alpha of the picture, held in the stream record at +16, +20 and +24.
    PutF32(kStream + 16, 424.0f);
    PutF32(kStream + 20, 96.0f);
    PutF32(kStream + 24, k.alpha);
    Context ctx = NewGuestContext();
    const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
    const GuestResult r = CallGuest(ctx, kPictureView, Returns::kWord);
    EXPECT_EQ(r.v0, 0x44u);
    ASSERT_TRUE(CallsAre(s, {game::kFrameDrawer, game::kDrawIcon, game::kMarkers, game::kStreamPicture}));
    EXPECT_EQ(s.Calls(game::kFrameDrawer)[0].Arg(0), kWork + 13200);
    EXPECT_EQ(s.Calls(game::kFrameDrawer)[0].Ra(), 0x0025B9B4u);
    EXPECT_EQ(s.Calls(game::kDrawIcon)[0].Arg(0), kWork + 13360);
    EXPECT_EQ(s.Calls(game::kDrawIcon)[0].Ra(), 0x0025B9BCu);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(0), kWork + 13744);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Arg(1), kWork + 13888);
    EXPECT_EQ(s.Calls(game::kMarkers)[0].Ra(), 0x0025B9C8u);
    const RecordedCall& pic = s.Calls(game::kStreamPicture)[0];
    EXPECT_EQ(pic.Arg(0), Arg32(k.a0));
    EXPECT_EQ(pic.Arg(1), 0x777u) << "a1 as the markers left it";
    EXPECT_EQ(pic.gpr[lifted::kV0], kWork);
    EXPECT_EQ(Float(pic.fpr[0]), 424.0f);
    EXPECT_EQ(Float(pic.fpr[1]), 96.0f);
    EXPECT_EQ(pic.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(pic.Sp(), sp);
    EXPECT_EQ(Get64(sp - 64 + 16), Canary(lifted::kS1));
  }
}

}  // namespace
