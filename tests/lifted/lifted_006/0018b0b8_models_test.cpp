// Tests of the counter-animated and frame-cycled model effect kinds of the slice
// 0x18b0b8-0x18eb18 (generated/guest/lifted_006/0018b0b8.cpp): the init routines, the
// first-frame timed entry at the effect point, the model choice and the life hold, with
// stand-ins for the timed entry table and the animation services.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

// Each init stores a handler that lies 0x20 after it: 0x0018B628 stores 0x0018B648, and 0x0018B868
// stores 0x0018B888.
constexpr u32 kCounterInit = 0x0018B628;
constexpr u32 kCycledInit = 0x0018B868;
constexpr u32 kRecordSize = 256;

// Gives the floats as little-endian bytes, the form of a captured window: 1.0f is 0x3F800000 and
// becomes 00 00 80 3F.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float f : values) {
    const u32 b = Bits(f);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<u8>(b >> (8 * k)));
  }
  return out;
}

struct Fixture {
  std::unique_ptr<GuestTable> table = std::make_unique<GuestTable>();
  std::unique_ptr<StandIns> stand_ins;
  FixtureHeap heap;
  u32 descriptor = 0, e = 0, matrix = 0;
};

// One record of the kind under test: descriptor life 6, models from 10, 4 of them, entry size
// 2.5, the counter-animated parameters 1, 2, 3 at +48 and the frame-cycled ones 4, 5, 6 at +32;
// the position (1, 2, 3, 7) and an owner matrix with rows (2, 0, 0, 0.5), (0, 3, 0, 0),
// (0, 0, 4, 0), (1, 2, 3, 1).
void Make(Fixture& f, u32 routine, u8 first_frame, u8 mode, float size, u16 life, u8 flags) {
  // Call ResetRuntime before Make, as it registers the table and fills guest memory at once. The
  // life parameter goes to the descriptor, while the record's own life at e + 8 starts at 4 in
  // every fixture.
  AddGameRow(*f.table, routine);
  f.table->Register();
  f.stand_ins = std::make_unique<StandIns>();
  f.stand_ins->Add(game::kTimedEntry, StandIns::Returns(1));
  // Sixteen bytes behind the third argument are copied at the call, so a point built in temporary
  // storage can still be compared after the routine has returned.
  f.stand_ins->Capture(game::kTimedEntry, {StandIns::AtRegister(lifted::kA2, 16)});
  f.stand_ins->Add(game::kAnimationFrame, StandIns::Returns(5));
  f.stand_ins->Add(game::kModelIndex, StandIns::Returns(9));
  f.matrix = f.heap.Record(64, {F32(0, 2.0f), F32(12, 0.5f), F32(20, 3.0f), F32(40, 4.0f), F32(48, 1.0f),
                                F32(52, 2.0f), F32(56, 3.0f), F32(60, 1.0f)});
  f.descriptor = f.heap.Record(160, {U8(4, flags), U16(8, life), U16(12, 10), U16(14, 4), F32(32, 4.0f), F32(36, 5.0f),
                                     F32(40, 6.0f), F32(48, 1.0f), F32(52, 2.0f), F32(56, 3.0f), F32(144, size)});
  f.e =
      f.heap.Record(kRecordSize, {U8(3, first_frame), U16(8, 4), U8(12, mode), U32(32, f.matrix), U32(68, f.descriptor),
                                  F32(128, 1.0f), F32(132, 2.0f), F32(136, 3.0f), F32(140, 7.0f)});
}

TEST(ModelEffects, InitsSetLifeAndHandler) {
  struct Case {
    u32 init, handler;
  };
  for (const Case& k : {Case{kCounterInit, 0x0018B648}, Case{kCycledInit, 0x0018B888}}) {
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, k.init);
    table.Register();
    FixtureHeap heap;
    // The top bit is set so that a life cut to fewer bits, or limited to the signed range, would
    // be noticed.
    const u32 descriptor = heap.Record(160, {U16(8, 0x9001)});
    const u32 e = heap.Record(kRecordSize, {U32(68, descriptor)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    CallGuest(ctx, k.init);
    EXPECT_EQ(Get16(e + 8), 0x9001u);
    EXPECT_EQ(Get32(e + 48), k.handler);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 48, 4}}), "");
  }
}

TEST(ModelEffects, FirstFrameEntryAtTheEffectPointOfEachMode) {
  struct Case {
    const char* what;
    // Bit 0x80 takes precedence over 0x40, which is why the first case sets both. The last case
    // sets all the lower bits to show that they don't affect the choice.
    u8 mode;
    std::vector<u8> point;
  };
  // Mode 0x40: (1, 2, 3, 1) through the rows: x = 1*2 + 1, y = 2*3 + 2, z = 3*4 + 3,
  // w = 1*0.5 + 1.
  const Case cases[] = {
      {"0x80 and 0x40: the translation row", 0xC0, Floats({1.0f, 2.0f, 3.0f, 1.0f})},
      {"0x40: carried through the matrix", 0x40, Floats({3.0f, 8.0f, 15.0f, 1.5f})},
      {"neither: the position", 0x3F, Floats({1.0f, 2.0f, 3.0f, 7.0f})},
  };
  struct Kind {
    u32 routine;
    float params[3];
  };
  // The two kinds take their entry parameters from different places in the descriptor, +48 and
  // +32. The distinct values 1, 2, 3 and 4, 5, 6 reveal a read from the wrong one.
  for (const Kind& kind :
       {Kind{game::kCounterModelUpdate, {1.0f, 2.0f, 3.0f}}, Kind{game::kCycledModelUpdate, {4.0f, 5.0f, 6.0f}}}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << kind.routine << " " << k.what);
      ResetRuntime();
      Fixture f;
      Make(f, kind.routine, 0xFF, k.mode, 2.5f, 6, 0);
      MemorySnapshot snapshot({{f.e, kRecordSize}, {f.descriptor, 160}, {f.matrix, 64}});
      Context ctx = NewGuestContext();
      SetArgs(ctx, {f.e});
      CallGuest(ctx, kind.routine);
      const auto& calls = f.stand_ins->Calls(game::kTimedEntry);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(f.stand_ins->Order().front(), game::kTimedEntry);
      EXPECT_EQ(calls[0].Arg(0), 3u);
      EXPECT_EQ(calls[0].Arg(1), 0u);
      EXPECT_EQ(calls[0].Arg(3), 6u);
      // The translation row and the position are passed in place, so their addresses can be
      // checked. The transformed point has no fixed address and is judged by its contents: the
      // position's own fourth component, 7, is ignored there, as using it would make x = 1 * 2 + 7
      // * 1 = 9 instead of 3.
      if (k.mode & 0x80) {
        EXPECT_EQ(calls[0].Arg(2), f.matrix + 48);
      } else if ((k.mode & 0x40) == 0) {
        EXPECT_EQ(calls[0].Arg(2), f.e + 128);
      }
      EXPECT_EQ(calls[0].windows[0], k.point);
      EXPECT_EQ(calls[0].fpr[0], Bits(2.5f));
      for (int n = 0; n < 3; ++n) EXPECT_EQ(calls[0].fpr[1 + n], Bits(kind.params[n])) << n;
      // The model address still changes on the first frame, while the life must not, because the
      // flags are 0.
      EXPECT_EQ(snapshot.ChangesOutside({{f.e + 4, 4}}), "");
    }
  }
}

TEST(ModelEffects, NoEntryWithoutTheFlagASizeAboveZeroOrALife) {
  struct Case {
    u8 first_frame;
    float size;
    u16 life;
  };
  // Each row breaks one condition and keeps the others met. 0xFE has every bit but bit 0, so a
  // plain nonzero test of the first-frame byte would fail, and -1.0 shows that the size must be
  // above zero, not just different from it.
  const Case cases[] = {{0xFE, 2.5f, 6}, {1, 0.0f, 6}, {1, -1.0f, 6}, {1, 2.5f, 0}};
  for (u32 routine : {game::kCounterModelUpdate, game::kCycledModelUpdate}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << routine << " " << int{k.first_frame} << " " << k.size);
      ResetRuntime();
      Fixture f;
      Make(f, routine, k.first_frame, 0, k.size, k.life, 0);
      Context ctx = NewGuestContext();
      SetArgs(ctx, {f.e});
      CallGuest(ctx, routine);
      EXPECT_TRUE(f.stand_ins->Calls(game::kTimedEntry).empty());
      // The model table starts at a nonzero address, so even index 0 would leave a nonzero word
      // here.
      EXPECT_NE(Get32(f.e + 4), 0u) << "the model is still chosen";
    }
  }
}

TEST(ModelEffects, CounterAnimatedModelFromTheAnimationServices) {
  for (u8 flags : {u8{0x00}, u8{0x01}}) {
    ResetRuntime();
    Fixture f;
    Make(f, game::kCounterModelUpdate, 0, 0, 2.5f, 6, flags);
    MemorySnapshot snapshot({{f.e, kRecordSize}, {f.descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.e});
    CallGuest(ctx, game::kCounterModelUpdate);
    ASSERT_TRUE(CallsAre(*f.stand_ins, {game::kAnimationFrame, game::kModelIndex}));
    const RecordedCall& frame = f.stand_ins->Calls(game::kAnimationFrame)[0];
    EXPECT_EQ(frame.Arg(0), f.e);
    EXPECT_EQ(frame.Arg(1), f.descriptor);
    const RecordedCall& index = f.stand_ins->Calls(game::kModelIndex)[0];
    EXPECT_EQ(index.Arg(0), f.descriptor);
    // The frame 5 returned by the first service must reach the second, whose answer 9 then gives
    // the model: 0x002F4D00 + 0xD80 = 0x002F5A80.
    EXPECT_EQ(index.Arg(1), 5u);
    EXPECT_EQ(Get32(f.e + 4), 0x002F4D00u + 384 * 9);
    // With flag bit 0 set, the life of 4 ends as 2. The keyed kinds differ here: they raise the
    // life by one.
    EXPECT_EQ(Get16(f.e + 8), flags ? 2u : 4u);
    EXPECT_EQ(snapshot.ChangesOutside({{f.e + 4, 4}, {f.e + 8, 2}}), "");
  }
}

TEST(ModelEffects, FrameCycledModelFromTheFrameCounter) {
  struct Case {
    // A signed remainder of 0xFFFFFFFF by 3 would be -1 and give model 9 instead of 10. The last
    // case gives 6 mod 4 = 2, hence model 12.
    u32 counter;
    u16 count;
    u32 model;
    u8 flags;
  };
  // First model 10: 7 mod 3 = 1; 4294967295 mod 3 = 0 (unsigned); a count of 0 keeps the first.
  const Case cases[] = {{7, 3, 11, 0}, {0xFFFFFFFF, 3, 10, 0}, {12345, 0, 10, 0}, {6, 4, 12, 0x01}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    ResetRuntime();
    Fixture f;
    Make(f, game::kCycledModelUpdate, 0, 0, 2.5f, 6, k.flags);
    // Replaces the count of 4 set by Make. This and the counter must be written before the
    // snapshot, or the test's own writes would be reported as changes.
    Put16(f.descriptor + 14, k.count);
    Put32(game::kFrameCounter, k.counter);
    // The global frame counter is part of the snapshot but not of the allowed changes, so the
    // update may read it but must not advance it.
    MemorySnapshot snapshot({{f.e, kRecordSize}, {f.descriptor, 160}, {game::kFrameCounter, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.e});
    CallGuest(ctx, game::kCycledModelUpdate);
    EXPECT_TRUE(CallsAre(*f.stand_ins, {}));
    EXPECT_EQ(Get32(f.e + 4), 0x002F4D00u + 384 * k.model);
    EXPECT_EQ(Get16(f.e + 8), k.flags ? 2u : 4u);
    EXPECT_EQ(snapshot.ChangesOutside({{f.e + 4, 4}, {f.e + 8, 2}}), "");
  }
}

}  // namespace
