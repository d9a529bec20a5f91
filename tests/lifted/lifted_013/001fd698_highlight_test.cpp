// Tests of the hub entry highlight's init 0x1ff888 and update 0x1ffdc0
// (generated/guest/lifted_013/001fd698.cpp): the 5984-byte record byte for byte on poisoned heap
// memory, laid out from the game's tables; the update's pad refresh, cancel and tenth-call notice
// as tables of cases with the dialog descriptor byte for byte; the browse animation and the
// chosen entry's flight, trail and fade-out frame by frame against the independent model
// 001fd698_model.py. The current-entry refresh 0x200a80 (another slice) is a stand-in doing what
// the routine does; the music, the heap, the message lookup, the centring and the dialog are
// recording stand-ins; the slot allocator runs for real.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

// Entry address of the routine called once per simulated frame below; call sites are checked as
// small offsets from it, such as kUpdate + 16.
constexpr u32 kUpdate = 0x001FFDC0;
// Three parallel word tables lie 0x800 bytes apart, and these are the words of slot 9 in them:
// 0x422CC0 + 4 * 9 = 0x422CE4, and likewise from 0x4234C0 and 0x423CC0. The same 9 is expected in
// word 0 of the record.
constexpr u32 kUpdateWord = 0x422CE4, kDrawWord = 0x4234E4, kCloseWord = 0x423CE4;
constexpr u32 kSize = 5984;

// Passes floats to the model as their bit patterns, so no decimal rounding can creep in between
// the test and the model.
std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}
std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/001fd698_model.py"; }
// Entry sprites are 96 bytes each from +0x10. Six of them end at 0x10 + 6 * 96 = 0x250, where the
// fifty trail sprites begin, and those end at 0x1510, the call counter.
u32 Sprite(u32 record, u32 n) { return record + 0x10 + 96 * n; }

// A model of 0x200a80: entry c becomes 1, every other entry holding 1 becomes -1.
void Apply(lifted::Context& c) {
  // Reads the record through the hub's pointer, so the init must have stored that pointer before
  // it calls the refresh; otherwise the states would be changed in the wrong memory.
  const u32 record = Get32(game::kHubCursor), current = Get32(game::kHubItem);
  for (u32 j = 0; j < 6; ++j) {
    const u32 w = record + 0x1530 + 4 * j;
    if (j == current) {
      Put32(w, 1);
    } else if (Get32(w) == 1) {
      Put32(w, 0xFFFFFFFF);
    }
  }
  c.gpr[lifted::kV0] = 0;
}

class Highlight : public ::testing::Test {
 protected:
  Highlight() {
    s_.Add(game::kHeapFree);
    s_.Add(game::kMusic);
    s_.Add(game::kItemStates, Apply);
    // The answer 3 is a row index: the update must turn it into the text address kMessages + 76 *
    // 3 + 4.
    s_.Add(game::kFindMessage, StandIns::Returns(3));
    // The result goes through the pointer in the second argument. 251.5 is a value the update
    // could not produce by itself, so finding it in the descriptor proves that the result was read
    // back.
    s_.Add(game::kCentreText, [](lifted::Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 251.5f); });
    s_.Add(game::kOpenDialog);
    // Copies the 0x5C descriptor bytes at the moment of the call, because the memory behind the
    // pointer may be reused once the update goes on.
    s_.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 0x5C)});
    record_ = heap_.Alloc(kSize);
    // With known junk in the block, a field the init forgets shows up as poison instead of passing
    // as a lucky zero.
    Poison(record_, kSize);
    s_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  // A live record after its init, counter c, mode m.
  void Live(u32 counter, u32 mode) {
    // Writes just the fields the updates start from and leaves the rest to the test. The 77 at
    // +0x171C is a marker that makes the clearing of the arrivals visible, and +0x1751, the finish
    // flag, starts at 0.
    Put32(game::kHubCursor, record_);
    PutRecord(record_, {U32(0, 9), U32(0x1510, counter), U32(0x1514, 0), U32(0x171C, 77), U32(0x1720, mode),
                        U32(0x1650, 0), U8(0x1750, 1), U8(0x1751, 0)});
    // State 0 for the six entries means none is selected; a test that needs a selected or fading
    // entry sets it after this call.
    for (u32 j = 0; j < 6; ++j) Put32(record_ + 0x1530 + 4 * j, 0);
  }
  Rows rows_{game::kSlotNineObject, kUpdate, game::kSlotAllocate};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

// Fills the source tables with distinct values, runs the init once and compares the whole record,
// then runs it again over the live record to check the release path.
TEST_F(Highlight, TheInitLaysTheRecordAndStartsTheMusicOnce) {
  for (u32 i = 0; i < 24; ++i) {
    Put32(0x00435900 + 4 * i, 0x100 + i);
    // The box values are signed and start below zero: word 5 is 5 * 37 - 200 = -15 and word 6 is
    // 22. A conversion to float that treated them as unsigned would fail on the first six.
    Put32(0x00435960 + 4 * i, static_cast<u32>(static_cast<i32>(i * 37) - 200));
  }
  PutF32(0x0043FF24, 100.3f);
  PutF32(0x0043FF28, 1.7f);
  PutF32(0x0043FF2C, 2.5f);
  PutF32(0x0043FF30, 1.25f);
  PutF32(0x0043FF34, 0.625f);
  // A set byte asks for the music. The init must clear it, and that is what keeps the second init
  // below silent.
  Put8(game::kMusicByte, 1);
  Put32(game::kHubItem, 3);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSlotNineObject);

  const auto alphas = ModelRows(Model(), "trail " + Hex(Bits(100.3f)) + " " + Hex(Bits(1.7f)) + "\\n");
  ASSERT_EQ(alphas.size(), 1u);
  ASSERT_EQ(alphas[0].size(), 50u);
  // The expected image starts as poison too, so bytes the init has no business writing are
  // compared as well, padding included.
  std::vector<u8> want(kSize, 0xCD);
  auto w32 = [&](u32 o, u32 v) {
    for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
  };
  w32(0, 9);
  for (u32 o : {0x1510u, 0x1514u, 0x1650u, 0x171Cu, 0x1720u}) w32(o, 0);
  want[0x1750] = 1;
  want[0x1751] = 0;
  for (u32 j = 0; j < 6; ++j) {
    const u32 sp = 0x10 + 96 * j;
    for (u32 i = 0; i < 4; ++i) w32(sp + 4 * i, 0x100 + 4 * j + i);
    for (u32 i = 0; i < 4; ++i) {
      const i32 v = static_cast<i32>((4 * j + i) * 37) - 200;
      // The four box words are split over two places in the sprite: 0 and 1 go to +16 and +20, 2
      // and 3 to +32 and +36. For entry 1, word 2 is table word 6, so 22.0 is expected at sprite
      // +32, and the integer 22 is kept at 0x1560 as well.
      w32(sp + (i < 2 ? 16 + 4 * i : 32 + 4 * (i - 2)), Bits(static_cast<float>(v)));
      w32(0x1548 + 16 * j + 4 * i, static_cast<u32>(v));
    }
    w32(sp + 24, Bits(1.0f));
    w32(sp + 40, Bits(1.0f));
    w32(sp + 48, Bits(255.0f));
    w32(sp + 52, Bits(160.0f));
    w32(sp + 56, Bits(128.0f));
    w32(sp + 60, 0);
    want[sp + 72] = 1;
    w32(0x1518 + 4 * j, 0);
    w32(0x1638 + 4 * j, 0);
    // Entry 0 ends as -1 although the hub item is 3: the init marks entry 0 as selected, and the
    // refresh then moves the 1 to entry 3 and demotes entry 0.
    w32(0x1530 + 4 * j, j == 0 ? 0xFFFFFFFF : j == 3 ? 1 : 0);
  }
  for (u32 k = 0; k < 50; ++k) {
    const u32 sp = 0x250 + 96 * k;
    w32(sp + 24, Bits(1.0f));
    w32(sp + 40, Bits(1.0f));
    w32(sp + 48, Bits(128.0f));
    w32(sp + 52, Bits(64.0f));
    w32(sp + 56, Bits(32.0f));
    w32(sp + 60, alphas[0][k]);
    want[sp + 72] = 1;
    // Fifty steps of a half, from 0 up to 24.5 for the last sprite. The array ends at 0x1654 + 200
    // = 0x171C, right where the arrivals word begins.
    w32(0x1654 + 4 * k, Bits(0.5f * static_cast<float>(k)));
  }
  for (u32 o : {0x1730u, 0x1734u, 0x1738u, 0x173Cu, 0x1740u}) w32(o, Bits(2.5f));
  w32(0x1744, Bits(1.25f));
  w32(0x1748, Bits(0.625f));
  w32(0x174C, 0);
  const std::vector<u8> got = GetBytes(record_, kSize);
  // Stops at the first differing byte, since one misplaced field could otherwise print thousands
  // of failures. The unary plus makes the bytes print as numbers, not characters.
  for (u32 o = 0; o < kSize; ++o) {
    if (got[o] != want[o]) {
      ADD_FAILURE() << "record byte +0x" << std::hex << o << ": " << +got[o] << " not " << +want[o];
      break;
    }
  }
  EXPECT_EQ(Get32(game::kHubCursor), record_);
  EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
            (std::vector<u32>{0x1FFDC0, 0x200818, 0x200A18}));
  EXPECT_EQ(Get8(game::kMusicByte), 0u);
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  EXPECT_EQ(heads.Count(game::kSlotNineObject), 56u) << "six entries and fifty trail sprites, one unit a pass";
  // The order matters as well as the set: the refresh has to come after the allocation because it
  // writes into the new record. No heap release may appear in this first run.
  ASSERT_TRUE(CallsAre(s_, {game::kMusic, game::kAllocate, game::kItemStates}));
  EXPECT_EQ(s_.Calls(game::kMusic)[0].Ra(), game::kSlotNineObject + 16);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), kSize);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Ra(), game::kSlotNineObject + 40);
  EXPECT_EQ(s_.Calls(game::kItemStates)[0].Ra(), game::kSlotNineObject + 48);

  // A second init: no music, the first record released before the slot is asked for again.
  const u32 first = record_;
  const u32 second = heap_.Alloc(kSize);
  s_.Add(game::kAllocate, StandIns::Returns(second));
  // Runs inside the release and checks that the slot's draw word is already zero, so the slot no
  // longer points at drawing code when the record's memory goes away.
  s_.Add(game::kHeapFree, [](lifted::Context&) { EXPECT_EQ(Get32(kDrawWord), 0u); });
  Put32(game::kHubItem, 0);
  Call(game::kSlotNineObject, {0});
  EXPECT_EQ(s_.Calls(game::kMusic).size(), 1u);
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), game::kSlotNineObject + 24);
  EXPECT_EQ(Get32(game::kHubCursor), second);
  EXPECT_EQ(Get32(kDrawWord), 0x200818u);
  // With hub item 0 the refresh finds entry 0 already at 1 and leaves it, so no -1 appears this
  // time.
  EXPECT_EQ(GetWords(second + 0x1530, 6), (std::vector<u32>{1, 0, 0, 0, 0, 0}));
}

TEST_F(Highlight, AnInitWhoseSlotIsTakenCreatesNothing) {
  // A nonzero draw word is enough to make the slot count as taken.
  Put32(kDrawWord, 0x00123456);
  // The 0x1800 bytes cover the three slot tables of 0x800 each. Together with the hub pointer and
  // the record, they prove that a refused init leaves no half-made state behind.
  MemorySnapshot snap({{0x00422CC0, 0x1800}, {game::kHubCursor, 4}, {record_, kSize}});
  Call(game::kSlotNineObject, {0});
  EXPECT_EQ(snap.Describe(), "");
}

TEST_F(Highlight, TheFirstUpdateOnlyCounts) {
  Live(0, 0);
  Put32(game::kScreenState, 2);
  // Holds the cancel bit 0x40000000 and both direction bits, 0x80 and 0x20. With screen state 2
  // and the outro on, a later update would act on them, so an unchanged record shows that the
  // early exit comes first.
  Put32(game::kMenuPadWord, 0x400000A0);
  Put32(game::kOutro, 1);
  MemorySnapshot snap({{record_, kSize}});
  Call(kUpdate, {9});
  EXPECT_EQ(snap.ChangesOutside({{record_ + 0x1510, 4}}), "");
  EXPECT_EQ(Get32(record_ + 0x1510), 1u);
  EXPECT_TRUE(s_.Order().empty());
}

TEST_F(Highlight, TheDirectionBitsRefreshTheEntriesOncePerFrame) {
  struct Case {
    const char* name;
    u32 pad, dialog, screen;
    std::vector<u32> sites;  // ra of each refresh
  };
  // clang-format off
  const Case cases[] = {
      {"right", 0x20, 0, 2, {kUpdate + 16}},
      {"left", 0x80, 0, 2, {kUpdate + 24}},
      {"both: once", 0xA0, 0, 2, {kUpdate + 16}},
      {"a dialog", 0xA0, 1, 2, {}},
      {"another screen state", 0xA0, 0, 3, {}},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Counter 20 is past the tenth call, so the notice cannot interfere with these cases.
    Live(20, 0);
    Put32(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, static_cast<u8>(t.dialog));
    Put32(game::kScreenState, t.screen);
    // Recorded calls pile up over the cases, so each case looks at the calls added since this
    // point.
    const size_t before = s_.Calls(game::kItemStates).size();
    Call(kUpdate, {9});
    ASSERT_EQ(s_.Calls(game::kItemStates).size(), before + t.sites.size());
    for (size_t i = 0; i < t.sites.size(); ++i) EXPECT_EQ(s_.Calls(game::kItemStates)[before + i].Ra(), t.sites[i]);
    EXPECT_EQ(Get32(record_ + 0x171C), 0u) << "arrivals cleared";
  }
}

TEST_F(Highlight, CancelSwitchesToTheQuickFadeOnlyWhereThePartAllows) {
  struct Case {
    u32 outro, mode, dialog, pad;
    u32 want;
  };
  // With the outro off, cancel turns modes 1 and 2 into 2 but leaves mode 0 alone; with it on,
  // mode 0 switches too. An open dialog or a different pad bit blocks the switch, and the
  // out-of-range mode 7 must survive in both parts.
  const Case cases[] = {
      {0, 0, 0, 0x40000000, 0}, {0, 1, 0, 0x40000000, 2}, {0, 2, 0, 0x40000000, 2}, {1, 0, 0, 0x40000000, 2},
      {1, 1, 0, 0x40000000, 2}, {1, 2, 0, 0x40000000, 2}, {1, 0, 1, 0x40000000, 0}, {1, 0, 0, 0x00004000, 0},
      {0, 7, 0, 0x40000000, 7}, {1, 7, 0, 0x40000000, 7},
  };
  Put32(game::kScreenState, 0);
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << "outro " << t.outro << " mode " << t.mode << " dialog " << t.dialog);
    Live(20, t.mode);
    Put32(game::kOutro, t.outro);
    Put8(game::kDialog, static_cast<u8>(t.dialog));
    Put32(game::kMenuPadWord, t.pad);
    Call(kUpdate, {9});
    EXPECT_EQ(Get32(record_ + 0x1720), t.want);
  }
}

// The notice depends on the counter being 9 on entry. Menu states 0 and 7 then set the screen
// state to 2 whether or not a notice waits; the dialog also needs the notice byte, which is
// cleared once it opens.
TEST_F(Highlight, TheTenthCallOpensTheNoticeOnce) {
  struct Case {
    const char* name;
    u32 counter, menu_state, notice;
    bool screen_set, dialog;
  };
  // clang-format off
  const Case cases[] = {
      {"menu state 0, a notice", 9, 0, 1, true, true},
      {"menu state 7, a notice", 9, 7, 1, true, true},
      {"menu state 0, no notice", 9, 0, 0, true, false},
      {"menu state 3", 9, 3, 1, false, false},
      {"the eleventh call", 10, 0, 1, false, false},
  };
  // clang-format on
  PutString(game::kMessages + 76 * 3 + 4, "NOTICE");
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Live(t.counter, 0);
    // 5 is a marker: if it is still there after the call, the update did not touch the screen
    // state.
    Put32(game::kScreenState, 5);
    Put32(game::kMenuState, t.menu_state);
    Put8(game::kNoticeByte, static_cast<u8>(t.notice));
    Put32(game::kMenuPadWord, 0);
    const size_t before = s_.Calls(game::kOpenDialog).size();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {9});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(Get32(game::kScreenState), t.screen_set ? 2u : 5u);
    ASSERT_EQ(s_.Calls(game::kOpenDialog).size(), before + (t.dialog ? 1 : 0));
    if (!t.dialog) continue;
    EXPECT_EQ(Get8(game::kNoticeByte), 0u);
    EXPECT_EQ(s_.Calls(game::kFindMessage).back().Arg(0), 4u);
    const RecordedCall& centre = s_.Calls(game::kCentreText).back();
    EXPECT_EQ(centre.Arg(0), 0x00404C60u + 76 * 3 + 4);
    const RecordedCall& dialog = s_.Calls(game::kOpenDialog).back();
    // The centring result lands 96 bytes past the start of the descriptor, just beyond the 0x5C
    // bytes captured, so it does not show up in the window compared below.
    EXPECT_EQ(centre.Arg(1), dialog.Arg(0) + 96);
    EXPECT_EQ(dialog.Ra(), kUpdate + 48);
    std::vector<u8> want(0x5C, 0xEE), got = dialog.windows[0];
    auto f = [&](u32 o, float v) {
      for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(Bits(v) >> (8 * b));
    };
    auto w = [&](u32 o, u32 v) {
      for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
    };
    const float floats[17] = {130, 180, 510, 268, 138, 188, 502, 260, 146, 192, 251.5f, 220, 220, 244, 340, 244, 104};
    for (u32 i = 0; i < 17; ++i) f(4 * i, floats[i]);
    w(0x44, 1);
    w(0x48, 100);
    want[0x4C] = 1;
    w(0x50, 0x00440C90);
    w(0x54, 0x00404C60 + 76 * 3 + 4);
    want[0x58] = 2;
    // The two single-byte fields at 0x4C and 0x58 each leave three bytes of padding with
    // unpredictable content. Copying the expected filler over them keeps the comparison to the
    // fields.
    for (u32 o : {0x4Du, 0x4Eu, 0x4Fu, 0x59u, 0x5Au, 0x5Bu}) got[o] = want[o];  // not written
    EXPECT_EQ(got, want);
  }
}

TEST_F(Highlight, TheBrowseAnimationFollowsTheModelFrameByFrame) {
  Live(20, 0);
  Put32(game::kOutro, 0);
  Put32(game::kScreenState, 0);
  PutF32(0x0043FF38, 6.3f);
  PutF32(0x0043FF3C, 0.07f);
  PutF32(0x0043FF40, 1.0f);
  PutF32(0x0043FF44, 0.0f);
  struct Start {
    i32 state;
    float a, acc, t;
  };
  // Mixes rising, falling and idle entries, some of them close to a limit, such as 101.9 with
  // 0.97, so that the ends of the animation fall within the 30 frames.
  const Start starts[6] = {{1, 0, 0, 0},    {-1, 128, 128, 1.0f}, {1, 101.9f, 95.0f, 0.97f},
                           {-1, 25, 25, 0}, {0, 50, 50, 0.5f},    {-1, 30, 30.5f, 0.05f}};
  std::string command = "browse 30 " + Hex(Bits(6.3f)) + " " + Hex(Bits(0.07f)) + " " + Hex(Bits(1.0f)) + " " +
                        Hex(Bits(0.0f));
  for (u32 j = 0; j < 6; ++j) {
    const Start& q = starts[j];
    const i32 box[4] = {static_cast<i32>(40 + 100 * j), static_cast<i32>(300 - 10 * j),
                        static_cast<i32>(199 + 100 * j), static_cast<i32>(324 - 10 * j)};
    Put32(record_ + 0x1530 + 4 * j, static_cast<u32>(q.state));
    PutF32(Sprite(record_, j) + 60, q.a);
    PutF32(record_ + 0x1518 + 4 * j, q.acc);
    PutF32(record_ + 0x1638 + 4 * j, q.t);
    for (u32 i = 0; i < 4; ++i) Put32(record_ + 0x1548 + 16 * j + 4 * i, static_cast<u32>(box[i]));
    // Zeroed edges force the update to compute the sprite corners itself; stale values from the
    // box could otherwise hide a missing write.
    for (u32 o : {16u, 20u, 32u, 36u}) PutF32(Sprite(record_, j) + o, 0.0f);
    command += " " + std::to_string(q.state) + " " + Hex(Bits(q.a)) + " " + Hex(Bits(q.acc)) + " " + Hex(Bits(q.t));
    for (i32 v : box) command += " " + std::to_string(v);
  }
  const auto rows = ModelRows(Model(), command + "\\n");
  ASSERT_EQ(rows.size(), 30u);
  for (size_t frame = 0; frame < rows.size(); ++frame) {
    SCOPED_TRACE(frame + 1);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {9});
    LoopHeads heads(ctx);
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(heads.Count(kUpdate), 12u) << "two passes of six";
    for (u32 j = 0; j < 6; ++j) {
      const std::vector<u32>& m = rows[frame];
      const u32 sp = Sprite(record_, j);
      // A model row holds eight words per entry, so entry 3 takes words 24 to 31. Bit patterns are
      // compared, which makes even a last-digit rounding difference a failure.
      EXPECT_EQ((std::vector<u32>{Get32(record_ + 0x1530 + 4 * j), Get32(sp + 60), Get32(record_ + 0x1518 + 4 * j),
                                  Get32(record_ + 0x1638 + 4 * j), Get32(sp + 16), Get32(sp + 20), Get32(sp + 32),
                                  Get32(sp + 36)}),
                std::vector<u32>(m.begin() + 8 * j, m.begin() + 8 * j + 8))
          << "entry " << j;
    }
  }
}

// Runs the flight from the chosen box to its target, and on through the trail's fade, in one
// uninterrupted sequence. The record is never reset between frames, so an error in one frame
// carries over into the next.
TEST_F(Highlight, TheChosenEntryFliesWithItsTrailThenFadesAndFinishes) {
  Live(20, 0);
  Put32(game::kOutro, 1);
  Put32(game::kScreenState, 0);
  Put32(game::kHubItem, 2);
  // The table holds two floats per entry, so the target of entry 2 is floats 4 and 5, here 40 and
  // 300. The zeros around them expose a wrong index.
  PutVec(0x004359C0, {0, 0, 0, 0, 40.0f, 300.0f, 0, 0, 0, 0, 0, 0});
  const i32 box[4] = {100, 50, 259, 74};
  for (u32 i = 0; i < 4; ++i) Put32(record_ + 0x1548 + 32 + 4 * i, static_cast<u32>(box[i]));
  Put32(record_ + 0x1530 + 8, 1);
  const u32 s = Sprite(record_, 2);
  // The four leading words are markers: the trail sprites must carry copies of them after each
  // update, which is checked inside the frame loop.
  PutRecord(s, {U32(0, 11), U32(4, 22), U32(8, 33), U32(12, 44), F32(16, 100), F32(20, 50), F32(32, 259),
                F32(36, 74), F32(60, 128.0f)});
  for (u32 k = 0; k < 50; ++k) PutVec(record_ + 0x250 + 96 * k + 48, 128, 64, 32, 50);
  PutF32(record_ + 0x173C, 5.0f);
  PutF32(record_ + 0x1740, 20.0f);
  PutF32(record_ + 0x1744, 10.0f);
  PutF32(record_ + 0x1748, 5.0f);
  constexpr int kFrames = 32;
  const std::string command = "flight " + std::to_string(kFrames) + " 100 50 259 74 " + Hex(Bits(40.0f)) + " " +
                              Hex(Bits(300.0f)) + " " + Hex(Bits(5.0f)) + " " + Hex(Bits(20.0f)) + " " +
                              Hex(Bits(10.0f)) + " " + Hex(Bits(5.0f)) + " " + Hex(Bits(128.0f));
  const auto rows = ModelRows(Model(), command + "\\n");
  ASSERT_EQ(rows.size(), static_cast<size_t>(kFrames));
  bool finished_seen = false, mode1_seen = false;
  for (int frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE(frame + 1);
    // Row layout: words 0 to 3 are the chosen sprite's edges, 4 to 203 four edges for each of
    // fifty trail sprites, then arrivals, mode, flight frames and alpha at 204 to 207, the trail
    // colour at 208 to 210 and the finish flag at 211. Sprite 49 therefore uses words 200 to 203.
    const std::vector<u32>& m = rows[frame];
    Call(kUpdate, {9});
    EXPECT_EQ((std::vector<u32>{Get32(s + 16), Get32(s + 20), Get32(s + 32), Get32(s + 36)}),
              std::vector<u32>(m.begin(), m.begin() + 4));
    for (u32 k = 0; k < 50; ++k) {
      const u32 t = record_ + 0x250 + 96 * k;
      ASSERT_EQ((std::vector<u32>{Get32(t + 16), Get32(t + 20), Get32(t + 32), Get32(t + 36)}),
                std::vector<u32>(m.begin() + 4 + 4 * k, m.begin() + 8 + 4 * k))
          << "trail sprite " << k;
      EXPECT_EQ(GetWords(t, 4), (std::vector<u32>{11, 22, 33, 44}));
      EXPECT_EQ(GetWords(t + 48, 3), std::vector<u32>(m.begin() + 208, m.begin() + 211));
    }
    EXPECT_EQ(Get32(record_ + 0x171C), m[204]);
    EXPECT_EQ(Get32(record_ + 0x1720), m[205]) << "mode";
    EXPECT_EQ(Get32(record_ + 0x1514), m[206]);
    EXPECT_EQ(Get32(s + 60), m[207]);
    EXPECT_EQ(Get8(record_ + 0x1751), m[211]);
    EXPECT_EQ(Get8(record_ + 0x1750), 0u);
    mode1_seen = mode1_seen || m[205] == 1;
    finished_seen = finished_seen || m[211] == 1;
  }
  // Agreement with the model alone would also pass if neither got beyond the flight, so both the
  // fade mode and the finish must have been seen.
  EXPECT_TRUE(mode1_seen);
  EXPECT_TRUE(finished_seen);
}

TEST_F(Highlight, ACancelledSequenceFadesWithTheFixedSteps) {
  Live(20, 2);
  Put32(game::kOutro, 1);
  Put32(game::kHubItem, 4);
  PutF32(0x0043FF48, 48.0f);
  PutF32(0x0043FF4C, 40.0f);
  PutF32(Sprite(record_, 4) + 60, 100.0f);
  // Sprite 7 starts with its first colour equal to the step of 40, the exact boundary; the others
  // start well above it.
  for (u32 k = 0; k < 50; ++k) PutVec(record_ + 0x250 + 96 * k + 48, k == 7 ? 40.0f : 128.0f, 64, 32, 50);
  Call(kUpdate, {9});
  EXPECT_EQ(GetF32(Sprite(record_, 4) + 60), 52.0f);
  // Each colour loses 40: 128 becomes 88, 64 becomes 24 and 32 becomes -8. The negative value is
  // expected, because the first colour decides when a sprite is zeroed. The fourth component, 50,
  // is not part of this fade.
  EXPECT_EQ(GetVec(record_ + 0x250 + 48), (std::vector<float>{88, 24, -8, 50}));
  EXPECT_EQ(GetVec(record_ + 0x250 + 96 * 7 + 48), (std::vector<float>{0, 0, 0, 50})) << "R at the step";
  // The flag is expected after this first update already, while the entry's alpha is still at 52;
  // the two updates after it go on lowering the alpha to 4 and then 0.
  EXPECT_EQ(Get8(record_ + 0x1751), 1u);
  Call(kUpdate, {9});
  EXPECT_EQ(GetF32(Sprite(record_, 4) + 60), 4.0f);
  Call(kUpdate, {9});
  EXPECT_EQ(GetF32(Sprite(record_, 4) + 60), 0.0f) << "never below 0";
  EXPECT_EQ(Get32(record_ + 0x1514), 0u) << "no flight frame counted";
}

TEST_F(Highlight, WithNoSelectedEntryTheFlightOnlyCountsItsFrame) {
  Live(20, 0);
  Put32(game::kOutro, 1);
  MemorySnapshot snap({{record_, kSize}});
  Call(kUpdate, {9});
  // Eight bytes from 0x1510 cover the call counter and the flight frame counter; the arrivals word
  // is the one other field allowed to change, from 77 to 0. No sprite may move.
  EXPECT_EQ(snap.ChangesOutside({{record_ + 0x1510, 8}, {record_ + 0x171C, 4}}), "");
  EXPECT_EQ(Get32(record_ + 0x1514), 1u);
  EXPECT_EQ(Get32(record_ + 0x171C), 0u);
}

}  // namespace
