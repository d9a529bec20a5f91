// Tests of the hub entry models 0x1ff030 (init), 0x1ff2f8 (update), 0x1ff7b0 (close) and 0x1ff848
// (state refresh) (generated/guest/lifted_013/001fd698.cpp): the record byte for byte on poisoned
// heap memory, laid out from the game's tables; the pad cases as a table; the colour animation
// frame by frame against the independent model 001fd698_model.py; the outro fade and the removal.
// The slot allocator, the fill, the matrix copy and the refresh run for real; the heap and the
// sound are recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr u32 kUpdate = 0x001FF2F8, kClose = 0x001FF7B0;
// These are the words of slot 8 in three tables of 0x800 bytes each: 8 * 4 = 0x20 past 0x422CC0,
// 0x4234C0 and 0x423CC0. The record keeps the slot number at +0, and the routines get it as their
// argument.
constexpr u32 kUpdateWord = 0x422CE0, kDrawWord = 0x4234E0, kCloseWord = 0x423CE0;

// Eight digits with leading zeros, the form in which the float bits go to the model script.
std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}
// The guest address of entry i. The offsets added to it below are +16 for the colour, +28 for its
// fourth component and +32 for the state.
u32 Entry(u32 record, u32 i) { return record + 16 + 48 * i; }

class EntryModels : public ::testing::Test {
 protected:
  EntryModels() {
    s_.Add(game::kHeapFree);
    s_.Add(game::kSound);
    record_ = heap_.Alloc(480);
    Poison(record_, 480);
    // Each allocation returns this same record, so a test may read record_ directly after an init.
    s_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  Rows rows_{game::kItemObject,   kUpdate,           kClose,     game::kStateRefresh,
             game::kSlotAllocate, game::kCopyMatrix, game::kFill};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(EntryModels, TheInitLaysTheRecordAndTakesItsStatesFromTheCurrentEntry) {
  for (u32 i = 0; i < 16; ++i) Put32(game::kPresetData + 4 * i, 0x41000000 + i);
  // Pairs of x and y for the six entries. They are integers in the table and floats in the record.
  const i32 pairs[12] = {11, -12, 130, 40, -150, 60, 170, -80, 190, 100, 210, -120};
  for (u32 i = 0; i < 12; ++i) Put32(0x004358D0 + 4 * i, static_cast<u32>(pairs[i]));
  Put32(0x0043FEF8, 0x3E99999A);
  Put32(game::kHubItem, 3);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  LoopHeads heads(ctx);
  const u32 v0 = static_cast<u32>(CallGuest(ctx, game::kItemObject, Returns::kWord).v0);
  EXPECT_EQ(v0, 0u);

  // Starts as poison, so offsets not set below, such as +460 or +12 of entries 1 to 5, must be
  // left unwritten by the init.
  std::vector<u8> want(480, 0xCD);
  // Stores a word with its lowest byte first, as guest memory holds it.
  auto w32 = [&](u32 o, u32 v) {
    for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
  };
  w32(0, 8);
  w32(468, Bits(0.5f));
  w32(472, Bits(1.0f));
  for (u32 o : {448u, 452u, 456u, 436u, 440u}) w32(o, 0);
  for (u32 o = 304; o < 368; o += 4) w32(o, 0);
  w32(336, Bits(-1.0f));
  for (u32 i = 0; i < 16; ++i) w32(368 + 4 * i, 0x41000000 + i);
  w32(432, 0x3E99999A);
  w32(444, Bits(1.0f));
  for (u32 i = 0; i < 6; ++i) {
    const u32 e = 16 + 48 * i;
    w32(e + 0, Bits(static_cast<float>(pairs[2 * i])));
    w32(e + 4, Bits(static_cast<float>(pairs[2 * i + 1])));
    w32(e + 8, Bits(668.0f));
    for (u32 o : {16u, 20u, 24u}) w32(e + o, 0);
    w32(e + 28, Bits(128.0f));
    // The current entry gets state 1 and the others -1. Here kHubItem is 3, so only entry 3 gets
    // 1.
    w32(e + 32, i == 3 ? 1 : 0xFFFFFFFF);
  }
  // Entry 0 does not keep its pair from the table: 11 and -12 give way to 0 and -165, and it alone
  // has its fourth component set. These writes must follow the loop, which would otherwise put the
  // table's values back.
  w32(16, 0);
  w32(20, Bits(-165.0f));
  w32(28, Bits(1.0f));
  EXPECT_EQ(GetBytes(record_, 480), want);
  EXPECT_EQ(Get32(game::kEntryPointer), record_);
  EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
            (std::vector<u32>{0x1FF2F8, 0x1FF598, 0x1FF7B0}));
  EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  EXPECT_EQ(heads.Count(0x001FF230), 6u);
  EXPECT_EQ(heads.Count(0x001FF860), 6u);
  ASSERT_EQ(s_.Calls(game::kAllocate).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 480u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Ra(), 0x001FF1C0u);
  EXPECT_TRUE(s_.Calls(game::kHeapFree).empty());
}

TEST_F(EntryModels, AnInitWhileOneLivesClearsItsSlotAndFreesItFirst) {
  // A second heap range gives the old record another address than record_, so the free's argument
  // shows which of the two was released.
  FixtureHeap other(0x01D00000, 0x1000);
  const u32 old = other.Record(480, {U32(0, 8)});
  Put32(game::kEntryPointer, old);
  Put32(kUpdateWord, 0x1FF2F8);
  Put32(kDrawWord, 0x1FF598);
  Put32(kCloseWord, 0x1FF7B0);
  // The slot allocator is real: it answers 8 only because the draw word was cleared first.
  s_.Add(game::kHeapFree,
         [](lifted::Context&) { EXPECT_EQ(Get32(kDrawWord), 0u) << "the slot cleared before the free"; });
  Put32(game::kHubItem, 0);
  Call(game::kItemObject, {0}, Returns::kWord);
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), 0x001FF164u);
  EXPECT_EQ(Get32(game::kEntryPointer), record_);
  EXPECT_EQ(Get32(record_), 8u);
  EXPECT_EQ(Get32(kDrawWord), 0x1FF598u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get32(Entry(record_, i) + 32), i == 0 ? 1u : 0xFFFFFFFFu);
}

TEST_F(EntryModels, AnInitWhoseSlotIsTakenCreatesNothing) {
  // Another object's draw word is enough to make the slot taken.
  Put32(kDrawWord, 0x00123456);
  // Covers the three slot tables in full, so a registration in some other slot would also be
  // noticed.
  MemorySnapshot snap({{0x00422CC0, 0x1800}, {game::kEntryPointer, 4}});
  Call(game::kItemObject, {0}, Returns::kWord);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_TRUE(s_.Calls(game::kAllocate).empty());
}

// A live record for the update: counter 5 (past the first update), entry colours and states.
u32 LiveRecord(u32 record, u32 current) {
  Put32(game::kEntryPointer, record);
  PutRecord(record, {U32(0, 8), U32(448, 5), U32(452, 0), F32(468, 0.5f)});
  for (u32 i = 0; i < 6; ++i) {
    PutVec(Entry(record, i) + 16, 0, 0, 0, 128);
    Put32(Entry(record, i) + 32, 0);
  }
  Put32(game::kHubItem, current);
  return record;
}

TEST_F(EntryModels, TheFirstUpdateOnlyCounts) {
  Put32(game::kEntryPointer, record_);
  Put32(record_ + 448, 0);
  // The pad, the screen state and the outro word all ask for action, so a change beyond the
  // counter would mean the first update did not stop early.
  Put32(game::kScreenState, 2);
  Put32(game::kMenuPadWord, 0xA0);
  Put32(game::kOutro, 1);
  MemorySnapshot snap({{record_, 480}, {game::kHubItem, 4}});
  Call(kUpdate, {8});
  EXPECT_EQ(snap.ChangesOutside({{record_ + 448, 4}}), "");
  EXPECT_EQ(Get32(record_ + 448), 1u);
  EXPECT_TRUE(s_.Order().empty());
}

TEST_F(EntryModels, RightAndLeftMoveTheCurrentEntryWithASound) {
  struct Case {
    const char* name;
    u32 current, pad, dialog, screen;
    u32 want;
    bool sound;
    // Right and left play the same sound with the same arguments, so the return address is what
    // tells which branch ran.
    u32 sound_ra;
    // Visits to 0x1FF3F4, where left is handled. It is reached when right did nothing, even under
    // a dialog, and skipped after a move to the right, which is why pad 0xA0 turns 2 into 3 and
    // not back.
    size_t left_heads;
  };
  const Case cases[] = {
      {"right at 5 wraps to 0", 5, 0x20, 0, 2, 0, true, 0x1FF3C8, 0},
      {"left at 0 wraps to 5", 0, 0x80, 0, 2, 5, true, 0x1FF418, 1},
      {"right and left act as right", 2, 0xA0, 0, 2, 3, true, 0x1FF3C8, 0},
      {"left moves down", 4, 0x80, 0, 2, 3, true, 0x1FF418, 1},
      {"a dialog ignores right", 2, 0x20, 1, 2, 2, false, 0, 1},
      {"a dialog ignores left", 2, 0x80, 1, 2, 2, false, 0, 1},
      {"another screen state ignores both", 2, 0xA0, 0, 1, 2, false, 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    LiveRecord(record_, t.current);
    Put32(game::kOutro, 1);  // no animation; +468 = 0: no fade either
    PutF32(record_ + 468, 0.0f);
    Put32(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, static_cast<u8>(t.dialog));
    Put32(game::kScreenState, t.screen);
    // Set to 1 beforehand so that the reset to 0 by a move is visible, and so is its absence when
    // the pad is ignored.
    Put32(record_ + 452, 1);
    // Recorded calls add up over the cases, so each case compares with the count before its own
    // update.
    const size_t before = s_.Calls(game::kSound).size();
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {8});
    LoopHeads heads(ctx);
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(Get32(game::kHubItem), t.want);
    EXPECT_EQ(heads.Count(0x001FF3F4), t.left_heads);
    ASSERT_EQ(s_.Calls(game::kSound).size(), before + (t.sound ? 1 : 0));
    if (t.sound) {
      const RecordedCall& call = s_.Calls(game::kSound).back();
      EXPECT_EQ(call.Arg(0), 1001u);
      EXPECT_EQ(call.Arg(1), 127u);
      EXPECT_EQ(call.Ra(), t.sound_ra);
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(Get32(Entry(record_, i) + 32), i == t.want ? 1u : 0xFFFFFFFFu);
      EXPECT_EQ(Get32(record_ + 452), 0u) << "the pulse restarts getting darker";
    } else {
      EXPECT_EQ(Get32(record_ + 452), 1u);
    }
  }
}

TEST_F(EntryModels, TheColoursFollowTheIndependentModelFrameByFrame) {
  LiveRecord(record_, 0);
  const float consts[6] = {0.3f, 100.7f, 7.3f, 90.1f, 1.7f, 127.9f};  // 0x43ff14, ff00, ff04, ff08, ff0c, ff10
  const u32 addresses[6] = {0x0043FF14, 0x0043FF00, 0x0043FF04, 0x0043FF08, 0x0043FF0C, 0x0043FF10};
  for (u32 i = 0; i < 6; ++i) PutF32(addresses[i], consts[i]);
  // Start shades and states are mixed: entries at 0, entries part of the way up, and states that
  // are negative, zero and positive.
  const float r0[6] = {0, 2.0f, 100.0f, 5.5f, 0, 0};
  const i32 s0[6] = {1, -1, 2, -1, 0, 3};
  std::string command = "entries 60 0";
  // Constants go to the script as bit patterns, since decimal text could round them and the
  // results are compared bit for bit.
  for (float c : consts) command += " " + Hex(Bits(c));
  for (u32 i = 0; i < 6; ++i) {
    PutVec(Entry(record_, i) + 16, r0[i], r0[i], r0[i], 128);
    Put32(Entry(record_, i) + 32, static_cast<u32>(s0[i]));
    command += " " + Hex(Bits(r0[i])) + " " + std::to_string(s0[i]);
  }
  Put32(game::kScreenState, 0);
  const auto rows = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/001fd698_model.py",
                              command + "\\n");
  ASSERT_EQ(rows.size(), 60u);
  // A row holds 13 values for one frame: the six shades at 0-5, the six states at 6-11 and the
  // word at +452 at 12. The record is not reset between frames, so an early difference carries on
  // into later ones.
  for (size_t frame = 0; frame < rows.size(); ++frame) {
    SCOPED_TRACE(frame + 1);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {8});
    LoopHeads heads(ctx);
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(heads.Count(0x001FF480), 6u);
    for (u32 i = 0; i < 6; ++i) {
      // Red, green and blue share one shade, so the model gives a single value per entry.
      for (u32 o : {16u, 20u, 24u}) EXPECT_EQ(Get32(Entry(record_, i) + o), rows[frame][i]) << "entry " << i;
      EXPECT_EQ(Get32(Entry(record_, i) + 28), Bits(128.0f));
      EXPECT_EQ(Get32(Entry(record_, i) + 32), rows[frame][6 + i]) << "state of entry " << i;
    }
    EXPECT_EQ(Get32(record_ + 452), rows[frame][12]);
  }
}

TEST_F(EntryModels, TheOutroFadesTheCurrentEntryAndTheCloseFreesItAtTheThreshold) {
  struct Case {
    const char* name;
    float a, vertical;
    // Counts updates before the close frees the record. Falling by 2.5 from 10 gives 7.5, 5, 2.5
    // and 0; 2.5 is still above the threshold of 2, so the release comes at frame 4. Starting at
    // exactly 2 it comes at frame 0, because equality is enough.
    int frames_to_release;  // -1: never within 8 frames
  };
  const Case cases[] = {
      {"falls 2.5 a frame, freed at 0.0", 10.0f, 0.5f, 4},
      {"already at the threshold: freed at once", 2.0f, 0.5f, 0},
      {"vertical factor 0: no fade, never freed", 10.0f, 0.0f, -1},
  };
  PutF32(0x0043FEFC, 2.5f);
  PutF32(0x0043FF20, 2.0f);
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    LiveRecord(record_, 2);
    PutF32(Entry(record_, 2) + 28, t.a);
    PutF32(record_ + 468, t.vertical);
    Put32(kUpdateWord, 0x1FF2F8);
    Put32(kDrawWord, 0x1FF598);
    Put32(kCloseWord, 0x1FF7B0);
    // With the outro word at 0 the close must keep the record, even in the case that already
    // starts at the threshold.
    Put32(game::kOutro, 0);
    Call(kClose, {8});
    EXPECT_EQ(Get32(game::kEntryPointer), record_) << "no removal while the outro word is 0";
    Put32(game::kOutro, 1);
    Put32(game::kScreenState, 0);
    const size_t frees = s_.Calls(game::kHeapFree).size();
    int released = -1;
    float a = t.a;
    for (int frame = 0; frame <= 8 && released < 0; ++frame) {
      // Frame 0 calls the close without an update, which is how a release before any fading is
      // told apart. Later frames update first and then close.
      if (frame > 0) {
        Call(kUpdate, {8});
        if (t.vertical > 0) a = std::max(a - 2.5f, 0.0f);
        EXPECT_EQ(GetF32(Entry(record_, 2) + 28), a);
        // A neighbour's fourth component stays at 128: the fade touches the current entry alone.
        EXPECT_EQ(Get32(Entry(record_, 1) + 28), Bits(128.0f));
      }
      Call(kClose, {8});
      if (Get32(game::kEntryPointer) == 0) released = frame;
    }
    EXPECT_EQ(released, t.frames_to_release);
    if (released >= 0) {
      ASSERT_EQ(s_.Calls(game::kHeapFree).size(), frees + 1);
      EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), record_);
      EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), 0x001FF834u);
      EXPECT_EQ((std::vector<u32>{Get32(kUpdateWord), Get32(kDrawWord), Get32(kCloseWord)}),
                (std::vector<u32>{0, 0, 0}));
    }
  }
}

TEST_F(EntryModels, TheCounterStopsAt100000) {
  LiveRecord(record_, 0);
  Put32(game::kOutro, 1);
  PutF32(record_ + 468, 0.0f);
  // One step below the limit reaches it, and at the limit the counter stays, so 99999 and 100000
  // both end at 100000.
  for (u32 start : {99999u, 100000u}) {
    Put32(record_ + 448, start);
    Call(kUpdate, {8});
    EXPECT_EQ(Get32(record_ + 448), 100000u);
  }
}

}  // namespace
