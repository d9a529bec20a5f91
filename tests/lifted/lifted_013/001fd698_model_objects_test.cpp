// Tests of hub model objects A and B: A's update 0x1fd308 (generated/guest/lifted_013/001faf08.cpp)
// and close 0x1fd860, B's init 0x1fd8c8, update 0x1fdac8 and close 0x1fdff8
// (generated/guest/lifted_013/001fd698.cpp): B's record byte for byte on poisoned heap memory
// from the game's table, both updates frame by frame against the independent model
// 001fd698_model.py (timed and direct starts, an outro overlapping the fade-in and running to its
// end), the counters' limits and the closes. The fill, the matrix copy and the slot allocator
// run for real; the heap is a recording stand-in.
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

constexpr u32 kUpdateB = 0x001FDAC8, kCloseB = 0x001FDFF8;

std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// One poisoned 224-byte block serves as the record for both objects, because they share the
// layout; the tests tell them apart by the pointer they store it under and by the slot number in
// word 0.
class ModelObjects : public ::testing::Test {
 protected:
  ModelObjects() {
    s_.Add(game::kHeapFree);
    record_ = heap_.Alloc(224);
    Poison(record_, 224);
    s_.Add(game::kAllocate, StandIns::Returns(record_));
  }
  // Lists the routines that run as real code. The matrix copy and the fill are included, so the
  // record bytes they write are checked too.
  Rows rows_{game::kCenterUpdate, game::kCenterClose, game::kModelObject, kUpdateB, kCloseB,
             game::kSlotAllocate, game::kCopyMatrix,  game::kFill};
  StandIns s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(ModelObjects, BsInitLaysItsRecordForBothStarts) {
  // Sixteen different words let the comparison notice a matrix that was copied in the wrong order
  // or transposed.
  for (u32 i = 0; i < 16; ++i) Put32(0x00435830 + 4 * i, 0x42000000 + i);
  for (u32 start : {0u, 1u}) {
    SCOPED_TRACE(start);
    Poison(record_, 224);
    // Clearing the pointer and the three slot 1 words makes the second round look like a first
    // creation. Without it, the init would find the first round's object and release it, and the
    // check for no releases at the end would fail.
    Put32(game::kHubModelWord, 0);
    for (u32 a : {0x422CC4u, 0x4234C4u, 0x423CC4u}) Put32(a, 0);
    Put8(game::kReentry, static_cast<u8>(start));
    Put32(game::kCreatedFlag, 0);
    Call(game::kModelObject);
    // Poison is the base of the expected image, so the gaps at bytes 4 to 15 and from 209 on must
    // stay unwritten.
    std::vector<u8> want(224, 0xCD);
    auto w = [&](u32 o, u32 v) {
      for (u32 b = 0; b < 4; ++b) want[o + b] = static_cast<u8>(v >> (8 * b));
    };
    w(0, 1);
    for (u32 o = 16; o < 80; o += 4) w(o, 0);
    // Has to follow the loop above, which zeroes bytes 16 to 79 and would wipe this value.
    w(48, Bits(-1.0f));
    for (u32 i = 0; i < 16; ++i) w(80 + 4 * i, 0x42000000 + i);
    for (u32 o : {144u, 148u, 152u, 160u, 164u, 168u, 176u, 180u}) w(o, 0);
    w(156, Bits(128.0f));
    w(172, Bits(1.0f));
    // The start kind changes just two fields: a direct start begins at depth 1000 with its frame
    // counter at 1000, a timed one at depth 728 with the counter at 0.
    w(184, Bits(start ? 1000.0f : 728.0f));
    w(188, Bits(1.0f));
    w(192, start ? 1000 : 0);
    w(196, 0);
    w(200, Bits(0.5f));
    w(204, Bits(1.0f));
    want[208] = 0;
    EXPECT_EQ(GetBytes(record_, 224), want);
    EXPECT_EQ(Get32(game::kHubModelWord), record_);
    EXPECT_EQ((std::vector<u32>{Get32(0x422CC4), Get32(0x4234C4), Get32(0x423CC4)}),
              (std::vector<u32>{0x1FDAC8, 0x1FDE30, 0x1FDFF8}));
    EXPECT_EQ(Get32(game::kCreatedFlag), 1u);
  }
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Arg(0), 224u);
  EXPECT_EQ(s_.Calls(game::kAllocate)[0].Ra(), game::kModelObject + 40);
  EXPECT_TRUE(s_.Calls(game::kHeapFree).empty());
}

TEST_F(ModelObjects, BsInitReleasesALiveInstanceFirst) {
  // A separate heap gives the old instance an address different from the record the allocator
  // returns, so the check on the released pointer can tell them apart.
  FixtureHeap other(0x01D00000, 0x1000);
  // The finish byte is 0, yet the release is expected: the init replaces a running object, while
  // the closes refuse one that has not finished.
  const u32 old = other.Record(224, {U32(0, 1), U8(208, 0)});
  Put32(game::kHubModelWord, old);
  for (u32 a : {0x422CC4u, 0x4234C4u, 0x423CC4u}) Put32(a, 0x1FDAC8);
  // Checked during the release itself: the draw word must be cleared before the memory is given
  // back.
  s_.Add(game::kHeapFree, [](lifted::Context&) { EXPECT_EQ(Get32(0x4234C4), 0u); });
  Call(game::kModelObject);
  ASSERT_EQ(s_.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Arg(0), old);
  EXPECT_EQ(s_.Calls(game::kHeapFree)[0].Ra(), game::kModelObject + 24);
  EXPECT_EQ(Get32(game::kHubModelWord), record_);
  EXPECT_EQ(Get32(record_), 1u);
}

// The initial record of a model object as its init leaves it.
void LayInitial(u32 r, bool a, bool direct, float depth) {
  PutRecord(r, {U32(0, a ? 2 : 1), F32(144, 0), F32(148, 0), F32(152, 0), F32(156, 128), F32(176, 0), F32(180, 0),
                F32(184, direct ? 1000.0f : depth), F32(188, 1), U32(192, direct ? 1000 : 0), U32(196, 0),
                F32(200, 0.5f), F32(204, 1.0f), U8(208, 0)});
}

struct Start {
  const char* name;
  bool a;
  u32 start;
  // Frames are counted from 1, and outro_from is the first frame that runs with the outro switched
  // on.
  int frames, outro_from;
};

TEST_F(ModelObjects, BothUpdatesFollowTheModelFrameByFrame) {
  const float depth = 312.7f;
  // Uneven values, no two alike, make a swapped pair of constants visible. The first is the depth
  // and is stored separately, so address i below pairs with element i + 1; the model receives the
  // nine in this order.
  const float consts_a[9] = {depth, -0.001f, -0.0009f, 0.01f, 9.7f, 3.1f, 11.3f, -7.9f, 5.3f};
  PutF32(0x0043FE94, depth);
  const u32 addresses_a[8] = {0x0043FE98, 0x0043FE9C, 0x0043FEA0, 0x0043FEA4, 0x0043FEA8,
                              0x0043FEAC, 0x0043FEB0, 0x0043FEB4};
  for (u32 i = 0; i < 8; ++i) PutF32(addresses_a[i], consts_a[i + 1]);
  const float consts_b[7] = {-0.0007f, 0.0011f, -0.013f, 7.7f, 4.9f, -6.1f, 13.1f};
  const u32 addresses_b[7] = {0x0043FEC0, 0x0043FEC4, 0x0043FEC8, 0x0043FECC, 0x0043FED0, 0x0043FED4, 0x0043FED8};
  for (u32 i = 0; i < 7; ++i) PutF32(addresses_b[i], consts_b[i]);
  // clang-format off
  const Start runs[] = {
      {"A timed, outro from frame 5", true, 0, 30, 5},   {"A direct, outro from frame 45", true, 1, 60, 45},
      {"B timed, outro from frame 20", false, 0, 40, 20}, {"B direct, outro from frame 35", false, 1, 50, 35},
  };
  // clang-format on
  for (const Start& run : runs) {
    SCOPED_TRACE(run.name);
    LayInitial(record_, run.a, run.start != 0, run.a ? depth : 728.0f);
    Put32(run.a ? game::kHubCenterModelWord : game::kHubModelWord, record_);
    Put8(game::kReentry, static_cast<u8>(run.start));
    // The previous run left the outro on, so it has to be switched off before the next one starts.
    Put32(game::kOutro, 0);
    std::string command = std::string(run.a ? "modelA " : "modelB ") + std::to_string(run.frames) + " " +
                          std::to_string(run.start) + " " + std::to_string(run.outro_from);
    if (run.a) {
      for (float c : consts_a) command += " " + Hex(Bits(c));
    } else {
      for (float c : consts_b) command += " " + Hex(Bits(c));
    }
    const auto rows = ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/001fd698_model.py",
                                command + "\\n");
    ASSERT_EQ(rows.size(), static_cast<size_t>(run.frames));
    bool finished = false;
    for (int frame = 1; frame <= run.frames; ++frame) {
      SCOPED_TRACE(frame);
      if (frame == run.outro_from) Put32(game::kOutro, 1);
      MemorySnapshot snap({{record_, 224}});
      Call(run.a ? game::kCenterUpdate : kUpdateB, {run.a ? 2u : 1u});
      // An update may change the four floats from +144, the depth at +184 and the 17 bytes from
      // +192, which are two counters, two floats and the finish byte at +208. A write to a matrix
      // or to the word at +188 fails here, even if the model's values agree.
      EXPECT_EQ(snap.ChangesOutside({{record_ + 144, 16}, {record_ + 184, 4}, {record_ + 192, 17}}), "");
      const std::vector<u32>& m = rows[frame - 1];
      EXPECT_EQ((std::vector<u32>{Get32(record_ + 184), Get32(record_ + 144), Get32(record_ + 148),
                                  Get32(record_ + 152), Get32(record_ + 156), Get32(record_ + 200),
                                  Get32(record_ + 204), Get32(record_ + 192), Get32(record_ + 196),
                                  Get8(record_ + 208)}),
                m);
      finished = finished || m[9] == 1;
    }
    EXPECT_TRUE(finished) << "the outro ran to its end";
  }
}

TEST_F(ModelObjects, TheFrameCountersStopAt10000) {
  for (bool a : {true, false}) {
    for (u32 start : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << (a ? "A" : "B") << " start " << start);
      LayInitial(record_, a, start != 0, 100.0f);
      Put32(a ? game::kHubCenterModelWord : game::kHubModelWord, record_);
      Put8(game::kReentry, static_cast<u8>(start));
      Put32(game::kOutro, 0);
      // 9999 shows that the last step is still counted, and 10000 that the counter then holds
      // instead of passing the limit.
      for (u32 c : {9999u, 10000u}) {
        Put32(record_ + 192, c);
        Call(a ? game::kCenterUpdate : kUpdateB);
        EXPECT_EQ(Get32(record_ + 192), 10000u);
      }
    }
  }
}

TEST_F(ModelObjects, ADirectStartClampsAtItsFloorAndFullColourExactly) {
  // The next depth exactly 728.0 and the next brightness exactly 128.0.
  for (bool a : {true, false}) {
    SCOPED_TRACE(a ? "A" : "B");
    LayInitial(record_, a, true, 0);
    Put32(a ? game::kHubCenterModelWord : game::kHubModelWord, record_);
    Put8(game::kReentry, 1);
    // 738 - 10 gives exactly 728 and 120 + 8 gives exactly 128, so both limits are met on the
    // boundary and not by overshooting.
    PutF32(record_ + 184, 738.0f);
    PutVec(record_ + 144, {120.0f, 60.0f, 30.0f});
    PutF32(a ? 0x0043FEB0 : 0x0043FED4, -10.0f);
    PutF32(a ? 0x0043FEB4 : 0x0043FED8, 8.0f);
    Call(a ? game::kCenterUpdate : kUpdateB);
    EXPECT_EQ(GetF32(record_ + 184), 728.0f);
    // The second and third brightness would reach only 68 and 38 by the step of 8. They are
    // expected at 128 because all three are set to full once the first gets there.
    EXPECT_EQ((std::vector<float>{GetF32(record_ + 144), GetF32(record_ + 148), GetF32(record_ + 152)}),
              (std::vector<float>{128, 128, 128}));
    Call(a ? game::kCenterUpdate : kUpdateB);
    EXPECT_EQ(GetF32(record_ + 184), 728.0f) << "never below";
  }
}

TEST_F(ModelObjects, TheClosesReleaseOnlyAFinishedObject) {
  struct Case {
    u32 close, pointer, slot;
  };
  // A lives in slot 2 and B in slot 1, each with its own pointer, and both closes must follow the
  // same rules.
  const Case cases[] = {{game::kCenterClose, game::kHubCenterModelWord, 2}, {kCloseB, game::kHubModelWord, 1}};
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.close);
    LayInitial(record_, t.slot == 2, false, 0);
    Put32(t.pointer, record_);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(base + 4 * t.slot, 0x1FD000);
    MemorySnapshot snap({{0x00422CC0, 0x1800}, {t.pointer, 4}, {record_, 224}});
    // The finish byte is still 0, so this call must change nothing in the three slot tables, the
    // pointer or the record.
    Call(t.close, {t.slot});
    EXPECT_EQ(snap.Describe(), "");
    // Setting this one byte is the only difference between the two calls, which pins the release
    // on it.
    Put8(record_ + 208, 1);
    const size_t frees = s_.Calls(game::kHeapFree).size();
    Call(t.close, {t.slot});
    ASSERT_EQ(s_.Calls(game::kHeapFree).size(), frees + 1);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Arg(0), record_);
    EXPECT_EQ(s_.Calls(game::kHeapFree).back().Ra(), t.close + 16);
    // The pointer and the three slot words are cleared along with the release, so nothing in them
    // still refers to the freed record and the slot can be taken again.
    EXPECT_EQ(Get32(t.pointer), 0u);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(base + 4 * t.slot), 0u);
  }
}

}  // namespace
