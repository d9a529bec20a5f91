// Tests of the effect start-up (generated/guest/lifted_006/00186bc0.cpp): the calls in order with
// their arguments, the model records picked from the data file's entries, the cursor handed from
// one model set-up to the next, the picture archive word and the result. Every callee is a
// recording stand-in; the "file" is laid into guest memory by the read stand-in.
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

constexpr u32 kLoad = 0x01400000;

TEST(EffectStartUp, LoadsPicturesAndSetsUpEveryModel) {
  struct Case {
    i32 count;
    std::vector<u16> numbers;
  };
  for (const Case& k : std::vector<Case>{{3, {5, 0, 0x1FF}}, {0, {}}, {-2, {}}}) {
    SCOPED_TRACE(k.count);
    GuestTable table;
    AddGameRow(table, game::kEffectStartUp);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kFileRead, StandIns::Returns(Arg32(kLoad + 0x2000)));
    stand_ins.Add(game::kRectSave);
    stand_ins.Add(game::kZeroWords);
    stand_ins.Add(game::kReadFile, [&k](Context&) {
      Put32(kLoad, static_cast<u32>(k.count));
      Put32(kLoad + 4, 0x8000);
      for (size_t i = 0; i < k.numbers.size(); ++i) Put16(kLoad + 16 + 16 * static_cast<u32>(i), k.numbers[i]);
    });
    // Each model set-up moves the cursor on by 0x100 and takes 0x40 of the work area.
    stand_ins.Add(game::kModelSetUp, [](Context& c) {
      const u32 w = static_cast<u32>(c.gpr[lifted::kA2]);
      Put32(w, Get32(w) + 0x40);
      c.gpr[lifted::kV0] = static_cast<u32>(c.gpr[lifted::kA0]) + 0x100;
    });
    stand_ins.Add(game::kArchiveUpload);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kLoad)});
    const u32 n = static_cast<u32>(k.numbers.size());
    EXPECT_EQ(static_cast<u32>(CallGuest(ctx, game::kEffectStartUp, Returns::kWord).Word()), kLoad + 0x8000 + 0x40 * n);
    std::vector<u32> order = {game::kFileRead, game::kRectSave, game::kZeroWords, game::kReadFile};
    for (u32 i = 0; i < n; ++i) order.push_back(game::kModelSetUp);
    order.push_back(game::kArchiveUpload);
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& load = stand_ins.Calls(game::kFileRead)[0];
    EXPECT_EQ(load.Arg(0), 1u);
    EXPECT_EQ(load.Arg(1), kLoad);
    EXPECT_EQ(load.Arg(2), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kRectSave)[0].Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kZeroWords)[0].Arg(0), kLoad);
    EXPECT_EQ(stand_ins.Calls(game::kZeroWords)[0].Arg(1), 0x800u);  // 0x2000 bytes
    const RecordedCall& read = stand_ins.Calls(game::kReadFile)[0];
    EXPECT_EQ(read.Arg(0), 2u);
    EXPECT_EQ(read.Arg(1), kLoad);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 1u);
    const u32 blocks = kLoad + 16 + 16 * static_cast<u32>(k.count);  // L + 16 + 16 N, also for N <= 0
    for (u32 i = 0; i < n; ++i) {
      const RecordedCall& c = stand_ins.Calls(game::kModelSetUp)[i];
      EXPECT_EQ(static_cast<u32>(c.Arg(0)), blocks + 0x100 * i);
      EXPECT_EQ(static_cast<u32>(c.Arg(1)), 0x2F4D00u + 384 * k.numbers[i]);
      EXPECT_EQ(static_cast<u32>(c.Arg(2)), kTestSp - 32 + 16);  // the start-up's word at its sp + 16
    }
    const u32 archive = blocks + 0x100 * n;
    EXPECT_EQ(Get32(game::kPictureArchiveWord), archive);
    EXPECT_EQ(static_cast<u32>(stand_ins.Calls(game::kArchiveUpload)[0].Arg(0)), archive);
    EXPECT_EQ(stand_ins.Calls(game::kArchiveUpload)[0].Arg(1), 1u);
  }
}

}  // namespace
