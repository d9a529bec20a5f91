// Tests of the picture archives, picture files and texture flush in the geometry slice
// (generated/guest/lifted_001/001237d8.cpp): the six archive walkers (the calls before the walk,
// the pictures in directory order with the walker's own registers, the count read again, the
// empty archive's result), the single-picture entry, the empty routine, and the texture flush's
// packet, channel waits and register writes in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// Entry addresses of the routines under test that are spelled out here; the other routines come
// from the game:: constants.
constexpr u32 kSingle = 0x001251E8, kNothing = 0x00125260;
constexpr u32 kWalkPassOn = 0x00125D88, kWalkMovedPassOn = 0x00125E30, kWalkAll = 0x00126050;
// Guest address of the test archive. As laid out below, the count is the word at +4 and the
// directory starts at +16, one 16-byte entry per picture, whose first word is the picture's offset
// from the archive's start.
constexpr u32 kArchive = 0x00800000;

// Three pictures whose directory offsets are not in ascending order.
void LayArchive(u32 count) {
  Poison(kArchive, 0x400, 0);
  Put32(kArchive + 4, count);
  const u32 offsets[3] = {0x300, 0x100, 0x200};
  // All three entries are written whatever the count is, so a walker that took a step in an empty
  // archive would still find a plausible picture, and the extra call would show in the recorded
  // order.
  for (u32 i = 0; i < 3; ++i) Put32(kArchive + 16 + 16 * i, offsets[i]);
}

TEST(PictureArchives, WalkersStepThroughTheDirectory) {
  GuestTable table;
  for (const u32 a : {kWalkPassOn, kWalkMovedPassOn, game::kFileRead, game::kArchiveUpload, kWalkAll, game::kImages})
    AddGameRow(table, a);
  table.Register();
  // The flag has only bit 32 set, so a walker that passed on just the low word would hand over 0
  // and fail the comparison.
  const u64 flag = 0x100000000ull, pixels = Arg32(0xFFFFFF00), clut = 0x40;  // whole registers handed on
  struct Case {
    std::string what;
    u32 walker;
    // Argument registers from a0 upward, as the caller sets them.
    std::vector<u64> args;
    // The routine expected to be called once per picture, with the picture's address in a0.
    u32 step;
    // What each stepping call must receive from a1 upward, after the picture's address.
    std::vector<u64> extra;
    // Calls that must come before the first picture, in this order.
    std::vector<u32> before;
    // The v0 expected for a count of 0, as a 32-bit value; it is widened with Arg32 when compared.
    u32 empty;
  } cases[] = {
      // clang-format off
      {"archive a0", game::kArchiveUpload, {kArchive, flag}, game::kStepPicture, {flag}, {}, kArchive + 16},
      {"archive a0, always uploaded", kWalkAll, {kArchive, 0}, game::kStepPicture, {1}, {}, 0},
      {"a0 passed on, archive a1", kWalkPassOn, {7, kArchive, flag}, game::kStepPicture, {flag}, {game::kAlwaysOne},
       kArchive + 16},
      {"moved, a0 passed on", kWalkMovedPassOn, {7, kArchive, flag, pixels, clut}, game::kStepMoved,
       {flag, pixels, clut}, {game::kAlwaysOne},
       kArchive + 16},
      {"file read and waited for", game::kFileRead, {12, kArchive, flag}, game::kStepPicture, {flag},
       {game::kReadFile, game::kReadWait}, kArchive + 16},
      {"file read behind loading frames", game::kImages, {12, kArchive, flag, pixels, clut}, game::kStepMoved,
       {flag, pixels, clut}, {game::kReadFile, game::kLoadingFrames}, kArchive + 16},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 count : {3u, 0u}) {
      SCOPED_TRACE(count);
      LayArchive(count);
      StandIns stand_ins;
      // Returning a0 + 0x80 gives each picture its own v0, so the walker's final v0 shows which
      // call it came from.
      stand_ins.Add(k.step, [](Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 0x80; });
      for (const u32 a : {game::kAlwaysOne, game::kReadFile, game::kReadWait, game::kLoadingFrames}) stand_ins.Add(a);
      // Taken after the archive is laid out, so only writes made during the walk would count as
      // changes.
      MemorySnapshot snapshot({{kArchive, 0x400}});
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      for (size_t i = 0; i < k.args.size(); ++i) SetArg(ctx, static_cast<int>(i), k.args[i]);
      const GuestResult r = CallGuest(ctx, k.walker, Returns::kWord);
      // The full call order is the preceding calls followed by one step per picture; for the file
      // read with three pictures that makes five calls, and with none just the two.
      std::vector<u32> expected = k.before;
      for (u32 i = 0; i < count; ++i) expected.push_back(k.step);
      // This has to be an ASSERT: the checks below index into the recorded calls and rely on their
      // number being right.
      ASSERT_EQ(stand_ins.Order(), expected);
      EXPECT_EQ(heads.Heads().size(), count);
      EXPECT_EQ(snapshot.Describe(), "") << "the archive is only read";
      if (k.walker == game::kFileRead || k.walker == game::kImages) {
        const RecordedCall& read = stand_ins.Calls(game::kReadFile)[0];
        EXPECT_EQ(read.Arg(0), 12u);
        EXPECT_EQ(read.Arg(1), kArchive);
        EXPECT_EQ(read.Arg(2), 0u);
        EXPECT_EQ(read.Arg(3), k.walker == game::kFileRead ? 1u : 0u) << "waited for, or in the background";
      }
      if (k.walker == kWalkPassOn || k.walker == kWalkMovedPassOn) {
        EXPECT_EQ(stand_ins.Calls(game::kAlwaysOne)[0].Arg(0), 7u) << "with the registers as they came";
      }
      if (count == 0) {
        EXPECT_EQ(r.v0, Arg32(k.empty));
        continue;
      }
      const auto& steps = stand_ins.Calls(k.step);
      const u32 order[3] = {0x300, 0x100, 0x200};
      for (u32 i = 0; i < 3; ++i) {
        // The pictures must come in directory order, not sorted by address: 0x00800300, then
        // 0x00800100, then 0x00800200.
        EXPECT_EQ(steps[i].Arg(0), Arg32(kArchive + order[i])) << i;
        for (size_t e = 0; e < k.extra.size(); ++e) EXPECT_EQ(steps[i].Arg(static_cast<int>(e) + 1), k.extra[e]) << i;
      }
      EXPECT_EQ(r.v0, Arg32(kArchive + 0x200 + 0x80)) << "the last stepping call's v0";
    }
  }
}

TEST(PictureArchives, TheCountIsReadAgainAfterEveryPicture) {
  GuestTable table;
  AddGameRow(table, game::kArchiveUpload);
  table.Register();
  LayArchive(3);
  StandIns stand_ins;
  stand_ins.Add(game::kStepPicture, StandIns::Script({[](Context&) { Put32(kArchive + 4, 1); }}));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kArchive, 1});
  CallGuest(ctx, game::kArchiveUpload, Returns::kWord);
  EXPECT_EQ(stand_ins.Calls(game::kStepPicture).size(), 1u);
  // A count past 2^31 is compared unsigned: the walk goes on.
  LayArchive(3);
  // After the first picture the count is 0x80000000, which a signed comparison would take as
  // negative and stop on. The second picture then sets it to 2, which ends the walk.
  stand_ins.Add(game::kStepPicture, StandIns::Script({[](Context&) { Put32(kArchive + 4, 0x80000000); },
                                         [](Context&) { Put32(kArchive + 4, 2); }}));
  Context again = NewGuestContext();
  SetArgs(again, {kArchive, 1});
  CallGuest(again, game::kArchiveUpload, Returns::kWord);
  // The recorder keeps its calls across both runs: one from the first walk and two from this one.
  EXPECT_EQ(stand_ins.Calls(game::kStepPicture).size(), 3u);
}

TEST(PictureArchives, SinglePictureAndTheEmptyRoutine) {
  GuestTable table;
  AddGameRow(table, kSingle);
  AddGameRow(table, kNothing);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kAlwaysOne);
  stand_ins.Add(game::kStepPicture, StandIns::Returns(Arg32(0x00801234)));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {9, kArchive, 0x100000000ull});
  EXPECT_EQ(CallGuest(ctx, kSingle, Returns::kWord).v0, Arg32(0x00801234));
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kAlwaysOne, game::kStepPicture}));
  const RecordedCall& one = stand_ins.Calls(game::kAlwaysOne)[0];
  EXPECT_EQ(one.Arg(0), 9u);
  EXPECT_EQ(one.Arg(1), kArchive);
  EXPECT_EQ(one.Arg(2), 0x100000000ull);
  // The first call sees the arguments where the caller put them; for the stepping call they move
  // down one register, the archive to a0 and the flag to a1.
  const RecordedCall& step = stand_ins.Calls(game::kStepPicture)[0];
  EXPECT_EQ(step.Arg(0), kArchive);
  EXPECT_EQ(step.Arg(1), 0x100000000ull);
  // The empty routine changes no register and no memory.
  Context nothing = NewGuestContext();
  SetArgs(nothing, {1, 2, 3, 4});
  const Context before = nothing;
  CallGuest(nothing, kNothing);
  for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(nothing.gpr[r], before.gpr[r]) << r;
  for (unsigned f = 0; f < 32; ++f) EXPECT_EQ(nothing.fpr[f], before.fpr[f]) << f;
}

TEST(TextureFlush, PacketThenTheChannelStartedWhenIdleAndWaitedFor) {
  GuestTable table;
  AddGameRow(table, game::kTexFlush);
  table.Register();
  constexpr u32 kChcr = 0x1000A000, kTadr = 0x1000A030;
  // Fills the 48-byte packet and a 16-byte guard on either side, so that a write outside the
  // packet shows up at the end.
  Poison(game::kFlushPacket - 16, 80, 0xAB);
  std::vector<std::string> log;
  int busy = 2;  // the channel runs for two more reads, and for one after the start
  Memory& m = GuestMemory();
  m.OnRead(kChcr, [&](u32, u64 value) {
    log.push_back("read chcr");
    // Bit 0x100 is what the routine polls as busy. With busy at 2 the first two reads show it set
    // and the third shows it clear.
    return busy-- > 0 ? value | 0x100 : value & ~u64{0x100};
  });
  m.OnWrite(kChcr, [&](u32, u64 value) {
    log.push_back("chcr " + std::to_string(value));
    busy = 1;
  });
  m.OnWrite(kTadr, [&](u32, u64 value) { log.push_back("tadr " + std::to_string(value)); });
  StandIns stand_ins;
  stand_ins.Add(game::kFlushCache, [&](Context& c) {
    log.push_back("flush " + std::to_string(c.gpr[lifted::kA0]));
    EXPECT_EQ(Get32(game::kFlushPacket), 0x70000002u) << "the packet written before the write-back";
  });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTexFlush);
  // The hooks capture this test's locals by reference, so they are taken off before those locals
  // go out of scope.
  m.OnRead(kChcr, {});
  m.OnWrite(kChcr, {});
  m.OnWrite(kTadr, {});
  // Three reads precede the start and two follow it. The tadr write must come before the chcr
  // write, whose 261 is 0x105 and so contains the polled bit 0x100.
  EXPECT_EQ(log, (std::vector<std::string>{"flush 0", "read chcr", "read chcr", "read chcr",
                                           "tadr " + std::to_string(game::kFlushPacket), "chcr 261", "read chcr",
                                           "read chcr"}));
  // Three passes of the first wait plus two of the second.
  EXPECT_EQ(heads.Heads().size(), 5u) << "a charge on every pass of both waits";
  const std::vector<u32> words = {0x70000002, 0, 0, 0, 0x8001, 0x10004000, 0xE, 0, 0xFFFFFFFF, 0, 0x3F, 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(Get32(game::kFlushPacket + 4 * i), words[i]) << i;
  EXPECT_EQ(GetBytes(game::kFlushPacket - 16, 16), std::vector<u8>(16, 0xAB));
  EXPECT_EQ(GetBytes(game::kFlushPacket + 48, 16), std::vector<u8>(16, 0xAB));
  EXPECT_EQ(Get32(0x1000A020), 0u) << "QWC not written";
}

}  // namespace
}  // namespace zo2zori::testing
