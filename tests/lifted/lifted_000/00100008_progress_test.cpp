// Tests of the progress tables and the save-data image of the game's start-up slice
// (generated/guest/lifted_000/00100008.cpp): the new-game and restart set-ups of the two
// PlayerProgressRecords, and the 29744-byte SaveDataImage built from one player's tables and
// restored into either player's, checked section by section against the image's layout
// and by round trip, with the real memory routines and stand-ins for the list loader, the control
// defaults and the sound driver.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kCopyBytes = 0x00101960;
constexpr u32 kSoundState = 0x001979B0;
// The sections of Layout add up to this: 656 + 3 * 384 + 3 * 1024 + 250 + 6400 + 768 + 17440 + 6 =
// 29744.
constexpr u32 kImageSize = 29744;

// The factor 13 is odd, so 256 neighbouring bytes all differ, and the i >> 8 term shifts each
// following run of 256. With seed 5, byte 0 is 5 and byte 256 is 6, so a copy that is off by a
// whole 256 bytes still fails the comparison.
std::vector<u8> Pattern(u32 n, u8 seed) {
  std::vector<u8> b(n);
  for (u32 i = 0; i < n; ++i) b[i] = static_cast<u8>(seed + i * 13 + (i >> 8));
  return b;
}

// ---- new game and restart ----

TEST(Progress, ANewGameClearsBothRecordsAndSetsTheirDefaults) {
  Rows rows({game::kNewGame, game::kZeroWords});
  StandIns stand_ins;
  stand_ins.Add(game::kDefaultMap);
  // The list loader counts into the first record's +24 and +32 .. +47 and writes +20, +288, +368.
  stand_ins.Add(game::kRanking, [](Context&) {
    // The values written here tell whether the set-up cleans up after the loader: +24 and +32 ..
    // +47 must read zero at the end, while +20 and +288 must keep what was put there. A set-up
    // that cleared the record after the call would lose the second group.
    Put32(game::kProgress + 24, 99);
    for (u32 off = 32; off < 48; off += 2) Put16(game::kProgress + off, 0x1111);
    Put16(game::kProgress + 20, 0x2222);
    Put8(game::kProgress + 288, 0x33);
    Put8(game::kProgress + 368, 0x44);
  });
  stand_ins.Add(game::kSoundCommand);
  // The range is the two 656-byte records and the 1312 bytes behind them, 2 * 656 + 1312 = 2624,
  // with 16 guard bytes on either side that are checked at the end.
  Poison(game::kProgress - 16, 2624 + 32, 0xCD);
  Put8(game::kSkipByte, 9);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kNewGame);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kDefaultMap, game::kDefaultMap, game::kRanking, game::kSoundCommand}));
  EXPECT_EQ(stand_ins.Calls(game::kDefaultMap)[0].Arg(0), game::kProgress + 512);
  EXPECT_EQ(stand_ins.Calls(game::kDefaultMap)[1].Arg(0), game::kPlayer2 + 512);
  EXPECT_EQ(stand_ins.Calls(game::kRanking)[0].Arg(0), 1u);
  const RecordedCall& sound = stand_ins.Calls(game::kSoundCommand)[0];
  // The third argument is the default level 127 scaled as in the restore: 127 * 129 = 16383 =
  // 0x3FFF.
  EXPECT_EQ((std::vector<u64>{sound.Arg(0), sound.Arg(1), sound.Arg(2), sound.Arg(3)}),
            (std::vector<u64>{1, 0x30, 0x3FFF, 1}));
  // The first record.
  EXPECT_EQ(Get32(game::kProgress), 5000u);
  EXPECT_EQ(Get32(game::kProgress + 24), 0u) << "the loader's count is cleared";
  EXPECT_EQ(GetBytes(game::kProgress + 32, 16), std::vector<u8>(16, 0));
  EXPECT_EQ(Get16(game::kProgress + 20), 0x2222);
  EXPECT_EQ(Get8(game::kProgress + 288), 0x33);
  EXPECT_EQ(GetBytes(game::kProgress + 512, 5), (std::vector<u8>{127, 80, 1, 1, 0}));
  EXPECT_EQ(GetBytes(game::kPlayer2 + 512, 5), (std::vector<u8>{127, 80, 1, 1, 0}));
  EXPECT_EQ(Get16(game::kProgress + 6), 0);
  EXPECT_EQ(Get16(game::kProgress + 8), 0);
  // The starting 5000 belongs to the first record alone; the second one begins at zero.
  EXPECT_EQ(Get32(game::kPlayer2), 0u);
  EXPECT_EQ(GetBytes(game::kResultRecord, 1312), std::vector<u8>(1312, 0)) << "the 1312 bytes after the records";
  EXPECT_EQ(GetBytes(game::kProgress - 16, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(game::kProgress + 2624, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(Get8(game::kSkipByte), 0);
}

TEST(Progress, ARestartKeepsTheFirstSettingsBlockAndCountsTheRestart) {
  Rows rows({game::kNewGameProgress, game::kZeroWords, kCopyBytes});
  StandIns stand_ins;
  stand_ins.Add(game::kRanking, [](Context&) { Put32(game::kProgress + 24, 7); });
  const std::vector<u8> settings = Pattern(130, 5);
  PutBytes(game::kProgress, Pattern(1312, 9));
  // The settings go over the middle of the record with another seed, so the 130 kept bytes cannot
  // be confused with the pattern around them.
  PutBytes(game::kProgress + 512, settings);
  Put16(game::kProgress + 6, 0xFFFF);  // -1: read as signed
  Put8(game::kProgress + 96, 0x5A);
  Poison(game::kResultRecord, 16, 0xCD);
  Context ctx = NewGuestContext();
  CallGuest(ctx, game::kNewGameProgress);
  EXPECT_TRUE(CallsAre(stand_ins, {game::kRanking}));
  EXPECT_EQ(GetBytes(game::kProgress + 512, 130), settings);
  EXPECT_EQ(Get16(game::kProgress + 6), 0);
  // Before the call the pattern leaves bytes 113 and 126 here (9 + 8 * 13 and 9 + 9 * 13), so the
  // 1 is not the old halfword plus one.
  EXPECT_EQ(Get16(game::kProgress + 8), 1);
  EXPECT_EQ(Get8(game::kProgress + 96), 0x5A);
  EXPECT_EQ(Get32(game::kProgress), 5000u);
  EXPECT_EQ(Get32(game::kProgress + 24), 0u);
  EXPECT_EQ(GetBytes(game::kProgress + 100, 412), std::vector<u8>(412, 0));
  // The kept block ends at 512 + 130 = 642, and the remaining 14 bytes up to the record's end at
  // 656 are cleared. Together with the check of +100 .. +511 this pins both edges of the block.
  EXPECT_EQ(GetBytes(game::kProgress + 642, 14), std::vector<u8>(14, 0));
  EXPECT_EQ(GetBytes(game::kPlayer2, 656), std::vector<u8>(656, 0)) << "the second record stays zero";
  EXPECT_EQ(GetBytes(game::kResultRecord, 16), std::vector<u8>(16, 0xCD)) << "only the two records are cleared";
}

// ---- the save-data image ----

// One section of the image: its offset, size and source for player p (0: zero bytes).
struct Section {
  u32 offset, size;
  u32 source0;  // player 0's source
  u32 source1;  // player 1's source
};

// Offsets must run without gaps, since the packing test walks them in order. Each of the three
// entries takes 60 + 20 + 48 + 256 = 384 bytes, so the second starts at 656 + 384 = 1040 and the
// 1024-byte tables begin at 656 + 3 * 384 = 1808. For the sources inside the large block, player
// 1's address is player 0's plus 42112.
std::vector<Section> Layout() {
  std::vector<Section> out;
  out.push_back({0, 656, 0x3B8C80, 0x3B8F10});
  for (u32 i = 0; i < 3; ++i) {
    out.push_back({656 + 384 * i, 60, 0x411F10 + 60 * i, 0x411F10 + 60 * i + 42112});
    out.push_back({716 + 384 * i, 20, 0, 0});
    out.push_back({736 + 384 * i, 48, 0x4142BA + 48 * i, 0x4142BA + 48 * i + 42112});
    out.push_back({784 + 384 * i, 256, 0x412CF0 + 768 * i, 0x412CF0 + 768 * i + 42112});
  }
  for (u32 k = 0; k < 3; ++k) out.push_back({1808 + 1024 * k, 1024, 0x4135F0 + 1024 * k, 0x4135F0 + 1024 * k + 42112});
  out.push_back({4880, 1, 0x41434A, 0x41434A + 42112});
  out.push_back({4881, 1, 0, 0});
  for (u32 i = 0; i < 3; ++i) out.push_back({4882 + 2 * i, 2, 0x414284 + 2 * i, 0x414284 + 2 * i + 42112});
  out.push_back({4888, 242, 0, 0});
  // This table lies outside the 42112-byte blocks, so its two addresses are unrelated and have to
  // be written out.
  out.push_back({5130, 6400, 0x2B69D0, 0x1C61880});
  out.push_back({11530, 768, 0, 0});
  out.push_back({12298, 17440, 0x409F10, 0x409F10 + 42112});
  out.push_back({29738, 6, 0, 0});
  return out;
}

// Both players' tables filled with their own patterns.
void FillTables() {
  PutBytes(game::kProgress, Pattern(2 * 656, 1));
  // One pattern runs across both blocks, yet the players' bytes differ: byte 0 is 2, and byte
  // 42112 is 2 + 128 + 164 modulo 256, which is 38.
  PutBytes(game::kMenuDataBlock0, Pattern(2 * 42112, 2));
  PutBytes(0x2B69D0, Pattern(6400, 3));
  PutBytes(0x1C61880, Pattern(6400, 4));
}

// Packing, restoring and the two memory routines run for real, while the cache flush and the sound
// calls are recorded. The sound state defaults to 0, which keeps the restore silent; a test that
// wants sound adds another behaviour for kSoundState afterwards.
struct ImageRun {
  Rows rows{{game::kSaveImage, game::kApplyImage, game::kZeroWords, kCopyBytes}};
  StandIns stand_ins;
  ImageRun() {
    stand_ins.Add(game::kFlushCache);
    stand_ins.Add(kSoundState, StandIns::Returns(0));  // no sound state record
    stand_ins.Add(game::kSoundCommand);
    stand_ins.Add(game::kSequenceVolume);
  }
};

// The two images are 65536 bytes apart, more than the 29744 each one needs, so the second save
// cannot overwrite the first.
constexpr u32 kImage = 0x00500000, kImage2 = 0x00510000;

TEST(SaveImage, ThePackedImageHoldsEachSectionAtItsOffsetAndZerosBetween) {
  for (u32 p : {0u, 1u}) {
    SCOPED_TRACE(testing::Message() << "player " << p);
    ImageRun run;
    FillTables();
    Put16(game::kSelection1, 0x1234);
    // For player 0 this word is a decoy, because the save must take its halfword from kSelection1.
    // For player 1 it is the source, and the low half of 0xABCD5678 gives 0x5678.
    Put32(0x00441300 + 4 * p, 0xABCD5678);
    Poison(kImage, kImageSize + 16, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kImage, p});
    CallGuest(ctx, game::kSaveImage);
    const u16 state = p == 0 ? 0x1234 : 0x5678;
    EXPECT_EQ(Get16((p == 0 ? game::kProgress : game::kPlayer2) + 10), state)
        << "the live record's +10 refreshed first";
    u32 covered = 0;
    for (const Section& s : Layout()) {
      SCOPED_TRACE(testing::Message() << "image +" << s.offset);
      const u32 source = p == 0 ? s.source0 : s.source1;
      // The source is read after the save on purpose: the save has just changed the live record's
      // +10, and the image must hold the new value.
      const std::vector<u8> want = source == 0 ? std::vector<u8>(s.size, 0) : GetBytes(source, s.size);
      EXPECT_EQ(GetBytes(kImage + s.offset, s.size), want);
      EXPECT_EQ(s.offset, covered) << "the sections follow one another";
      covered = s.offset + s.size;
    }
    EXPECT_EQ(covered, kImageSize);
    EXPECT_EQ(GetBytes(kImage + kImageSize, 16), std::vector<u8>(16, 0xCD)) << "nothing past the image";
    EXPECT_EQ(run.stand_ins.Calls(game::kFlushCache).size(), 2u);
  }
}

TEST(SaveImage, AnImageRestoredForTheOtherPlayerLandsInItsTablesAndWords) {
  ImageRun run;
  FillTables();
  // The top bit is set so that the restore has to show its sign extension: 0x8001 becomes
  // 0xFFFF8001.
  Put16(game::kSelection1, 0x8001);
  Context save = NewGuestContext();
  SetArgs(save, {kImage, 0});
  CallGuest(save, game::kSaveImage);
  const std::vector<u8> image = GetBytes(kImage, kImageSize);
  // Fresh tables for player 1, then the restore with p = 1.
  PutBytes(game::kPlayer2, std::vector<u8>(656, 0xEE));
  // The fill makes bytes the restore does not write recognisable, which the two checks of 0xEE
  // further down rely on.
  PutBytes(game::kMenuDataBlock0 + 42112, std::vector<u8>(42112, 0xEE));
  PutBytes(0x1C61880, std::vector<u8>(6400, 0xEE));
  const std::vector<u8> player0 = GetBytes(game::kMenuDataBlock0, 42112);
  Put32(0x00441300, 0x11111111);
  Put32(game::kSelection1, 0x22222222);
  Put32(0x00441304, 0);
  Context restore = NewGuestContext();
  SetArgs(restore, {kImage, 1});
  const GuestResult r = CallGuest(restore, game::kApplyImage, Returns::kWord);
  EXPECT_EQ(r.v0, 656u) << "no sound state record";
  EXPECT_TRUE(run.stand_ins.Calls(game::kSoundCommand).empty());
  EXPECT_EQ(GetBytes(kImage, kImageSize), image) << "the restore leaves the image alone";
  for (const Section& s : Layout()) {
    if (s.source1 == 0) continue;
    EXPECT_EQ(GetBytes(s.source1, s.size), GetBytes(kImage + s.offset, s.size)) << "image +" << s.offset;
  }
  EXPECT_EQ(Get32(0x00441304), 0xFFFF8001u) << "+10 sign-extended into player 1's word";
  EXPECT_EQ(Get32(0x00441300), 0x11111111u);
  EXPECT_EQ(Get32(game::kSelection1), 0x22222222u);
  EXPECT_EQ(GetBytes(game::kMenuDataBlock0, 42112), player0) << "player 0's tables untouched";
  // The parts of player 1's block that the image does not hold keep their bytes.
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 42112 + 17440), 0xEE);
  // The sources of the 256-byte sections are 768 bytes apart, so byte 256 of the first one is in
  // no section and must survive.
  EXPECT_EQ(Get8(game::kMenuDataBlock0 + 42112 + 36320 + 256), 0xEE);
  // Restoring with p = 0 writes +10 to both words, 0x441300 first.
  Context again = NewGuestContext();
  SetArgs(again, {kImage, 0});
  CallGuest(again, game::kApplyImage);
  EXPECT_EQ(Get32(0x00441300), 0xFFFF8001u);
  EXPECT_EQ(Get32(game::kSelection1), 0xFFFF8001u);
  // A second save of the restored player gives the same image.
  Context resave = NewGuestContext();
  SetArgs(resave, {kImage2, 1});
  // A save for player 1 refreshes +10 from this word, so it must carry 0x8001 for the second image
  // to equal the first.
  Put32(0x00441304, 0xFFFF8001);
  CallGuest(resave, game::kSaveImage);
  EXPECT_EQ(GetBytes(kImage2, kImageSize), image);
}

TEST(SaveImage, TheRestoreSendsTheSoundLevelsOfTheRestoredRecord) {
  struct Case {
    const char* what;
    u32 p;
    i32 voice;         // word +96 of the sound state record
    bool second;       // command 0x1060 sent
  } cases[] = {{"player 0, voice 2", 0, 2, true}, {"player 1, voice 0", 1, 0, true}, {"no voice", 0, -1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ImageRun run;
    const u32 sound = 0x00520000;
    Put32(sound + 96, static_cast<u32>(k.voice));
    // Each word tells its own index, so the first argument of the volume call shows which one was
    // picked: voice 2 gives 0x102.
    for (u32 i = 0; i < 4; ++i) Put32(sound + 32 + 4 * i, 0x100 + i);
    run.stand_ins.Add(kSoundState, StandIns::Returns(sound));
    PutBytes(kImage, std::vector<u8>(kImageSize, 0));
    Put8(kImage + 512, 100);          // the image's first level
    // With p = 1 the restore leaves the first record alone and 66 is sent. With p = 0 the image's
    // zero has replaced it by the time the level is read.
    Put8(game::kMusicLevel, 66);             // the first record's second level (the image's, 0, for p = 0)
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kImage, k.p});
    // The restore does not set the fourth argument of the sound command, so the value the caller
    // left in this register must arrive there.
    ctx.gpr[lifted::kA3] = 0x7777;
    const GuestResult r = CallGuest(ctx, game::kApplyImage, Returns::kWord);
    ASSERT_EQ(run.stand_ins.Calls(game::kSoundCommand).size(), 1u);
    const RecordedCall& level = run.stand_ins.Calls(game::kSoundCommand)[0];
    EXPECT_EQ((std::vector<u64>{level.Arg(0), level.Arg(1), level.Arg(2), level.Arg(3)}),
              (std::vector<u64>{1, 0x30, 100 * 129, 0x7777}));
    if (k.second) {
      ASSERT_EQ(run.stand_ins.Calls(game::kSequenceVolume).size(), 1u);
      const RecordedCall& second = run.stand_ins.Calls(game::kSequenceVolume)[0];
      EXPECT_EQ(second.Arg(0), 0x100u + static_cast<u32>(k.voice));
      EXPECT_EQ(second.Arg(1), k.p == 1 ? 66u : 0u) << "the first record's byte +513, also for player 1";
    } else {
      EXPECT_TRUE(run.stand_ins.Calls(game::kSequenceVolume).empty());
      EXPECT_EQ(r.Word(), -1);
    }
  }
}

TEST(SaveImage, EachWrittenCallReturnsToItsOwnPlaceAndACallInALoopKeepsIt) {
  // The n-th call written in the routine (from 0) returns to entry + 8 n + 16; the copies of the
  // three entries and of the three tables are written once in their loops.
  struct Case {
    const char* what;
    u32 routine;
    std::vector<u32> calls;  // the written calls made, in order
  };
  const Case cases[] = {
      {"the save", game::kSaveImage, {0, 1, 2, 3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 6, 6, 7, 8, 9}},
      {"the restore", game::kApplyImage, {0, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 5, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();  // fresh guest memory for each run
    Rows rows({k.routine});
    StandIns stand_ins;
    const u32 sound = 0x00520000;
    Put32(sound + 96, 1);
    for (u32 a : {game::kZeroWords, kCopyBytes, game::kFlushCache, game::kSoundCommand, game::kSequenceVolume}) {
      stand_ins.Add(a);
    }
    stand_ins.Add(kSoundState, StandIns::Returns(sound));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kImage, 0});
    CallGuest(ctx, k.routine);
    std::vector<u32> want;
    // The first written call returns to entry + 16 and the one numbered 3 to entry + 40. A call
    // inside a loop repeats its number, so the save's ten written calls give 18 addresses and the
    // restore's twelve give 20.
    for (u32 n : k.calls) want.push_back(k.routine + 8 * n + 16);
    EXPECT_EQ(ReturnAddresses(stand_ins), want);
  }
}

TEST(SaveImage, TheEmptyRoutineReturnsAtOnce) {
  Rows rows({0x00102AC0});
  Context ctx = NewGuestContext();
  // A value put in the result register beforehand must come back unchanged, which shows that the
  // routine does not touch it.
  ctx.gpr[lifted::kV0] = 0x42;
  EXPECT_EQ(CallGuest(ctx, 0x00102AC0).v0, 0x42u);
}

}  // namespace
