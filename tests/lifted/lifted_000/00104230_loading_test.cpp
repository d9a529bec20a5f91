// Tests of the loading and blank frame loops and the movies between modes of the slice
// generated/guest/lifted_000/00104230.cpp: the frame body in order, the loading picture by its
// kind byte, the exit conditions (the disc loader's completion word, the sound stream, two
// frames), the GIF waits, the movie names, work memory and skip words, and the near-empty
// routines; every callee is a stand-in.
#include <gtest/gtest.h>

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

constexpr u32 kCopyTable = 0x00107F10;
// Planted in the work-area word. The movie buffer is expected 0x400000 above it, at 0x02030000.
constexpr u32 kWorkArea = 0x01C30000;

struct LoadRun {
  GuestTable table;
  StandIns stand_ins;

  explicit LoadRun(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    for (u32 a : {game::kSwap, game::kPadPoll, game::kPadEdge, game::kFlushCache, game::kScreenFill, game::kSync,
                  game::kLoadingPicture, 0x0019ADE8u, game::kPoll, game::kXferStep, game::kSoundTick, game::kZeroWords,
                  game::kSprintf, game::kMoviePlayer, game::kSoundSystemStartUp, game::kArchiveUpload, game::kBlank}) {
      // kBlank is tested itself and is also called by the named movie, so the routine under test
      // must be left out for its real code to run.
      if (a != routine) stand_ins.Add(a);
    }
    Put32(game::kWorkAreaBase, kWorkArea);
  }
};

// The loading frame's calls, the picture call given (0 for none).
std::vector<u32> LoadingFrame(u32 picture, bool disc_step) {
  std::vector<u32> f = {0x0010A8B8, 0x00277438, 0x00101F10, 0x002833A0, 0x00111D70, 0x00281C38};
  // A picture of 0 drops only the picture call; the 0x00281C38 call after it stays.
  if (picture != 0) f.push_back(picture);
  f.push_back(0x00281C38);
  if (disc_step) f.push_back(0x001AE008);
  f.insert(f.end(), {0x002833A0, 0x00281C38});
  return f;
}

// The after calls follow every repetition, not just the last. A frame of 10 calls with one call
// after it, repeated 3 times, gives 33 entries.
std::vector<u32> Repeat(const std::vector<u32>& frame, int times, std::vector<u32> after = {}) {
  std::vector<u32> out;
  for (int n = 0; n < times; ++n) {
    out.insert(out.end(), frame.begin(), frame.end());
    out.insert(out.end(), after.begin(), after.end());
  }
  return out;
}

TEST(LoadingLoops, TheDiscLoadingLoopShowsFramesUntilTheReadHasCompleted) {
  struct Case {
    i8 kind;
    u32 picture;
    u64 picture_a0;
    int frames;  // frames until the completion word is set (0: set on entry)
  };
  // Kinds 0 and 1 choose different picture routines, with 0 and 2 as first argument. Kinds 2 and
  // -1 draw none, and -1 is stored as the byte 0xFF.
  for (const Case& k : std::vector<Case>{{0, 0x0019A008, 0, 3}, {1, 0x0019ADE8, 2, 1}, {2, 0, 0, 2}, {-1, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "kind " << int(k.kind) << ", " << k.frames << " frames");
    LoadRun run(game::kLoadingFrames);
    Put8(0x002B690A, static_cast<u8>(k.kind));
    // Any nonzero word counts as complete, which is why 0x2A and 0xC01 both end the loop.
    Put32(game::kReadDone, k.frames == 0 ? 0x0000002A : 0);
    int steps = 0;
    // The word is set from within the disc step of the chosen frame, and that frame still runs to
    // its end. With frames at 0 the condition cannot match, because steps is raised before the
    // comparison.
    run.stand_ins.Add(game::kPoll, [&](Context&) {
      if (++steps == k.frames) Put32(game::kReadDone, 0x00000C01);
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kLoadingFrames, Returns::kWordPair);
    // Completion is tested after the frame, so a word already set on entry still shows one frame.
    const int frames = k.frames == 0 ? 1 : k.frames;
    ASSERT_EQ(run.stand_ins.Order(), Repeat(LoadingFrame(k.picture, true), frames));
    EXPECT_EQ(r.Word(), 1);
    // v1 is left holding the completion word that ended the loop.
    EXPECT_EQ(static_cast<u32>(r.v1), k.frames == 0 ? 0x2Au : 0xC01u);
    if (k.picture != 0) { EXPECT_EQ(run.stand_ins.Calls(k.picture)[0].Arg(0), k.picture_a0); }
    const RecordedCall& fill = run.stand_ins.Calls(game::kScreenFill)[0];
    EXPECT_EQ((std::vector<u64>{fill.Arg(0), fill.Arg(1), fill.Arg(2), fill.Arg(3)}),
              (std::vector<u64>{0, 0, 0, 0x80}));
    for (const RecordedCall& c : run.stand_ins.Calls(game::kFlushCache)) EXPECT_EQ(c.Arg(0), 0u);
    for (const RecordedCall& c : run.stand_ins.Calls(game::kSync)) EXPECT_EQ(c.Arg(0), 0u);
    EXPECT_TRUE(heads.Heads().empty()) << "idle channels: no re-read to charge";
  }
}

TEST(LoadingLoops, TheGifWaitsReReadTheChannelUntilItStops) {
  LoadRun run(game::kLoadingFrames);
  Put8(0x002B690A, 2);
  // The read is already complete, so exactly one frame runs and all the register reads below
  // belong to it.
  Put32(game::kReadDone, 1);
  ScriptedRegister d2(0x1000A000);
  // The first wait takes three reads and the second takes two. Only the three busy reads lead to
  // another read, hence three loop heads in total.
  d2.Reads({0x100, 0x100, 0x000, 0x100, 0x000});
  // The second wait starts only after the GS path wait and the disc step that follow the first.
  std::vector<size_t> reads_at_call;
  // Records how many device reads came before the disc step: 3 means that the first wait had
  // finished and the second had not begun.
  run.stand_ins.Add(game::kPoll, [&](Context&) { reads_at_call.push_back(DeviceLog().size()); });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kLoadingFrames, Returns::kWordPair);
  EXPECT_EQ(reads_at_call, (std::vector<size_t>{3}));
  EXPECT_EQ(DeviceLog().size(), 5u);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kLoadingFrames, game::kLoadingFrames, game::kLoadingFrames}));
}

TEST(LoadingLoops, TheStreamLoopWaitsForTheSoundDriverAndTheTwoFrameLoopCounts) {
  {
    LoadRun run(game::kStreamLoading);
    Put8(0x002B690A, 1);
    // The step runs after each frame and the loop goes on while it returns 0, so the result 1 on
    // the third call gives three frames.
    run.stand_ins.Add(game::kXferStep,
                      StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(1)}));
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kStreamLoading, Returns::kWord).Word(), 1);
    EXPECT_EQ(run.stand_ins.Order(), Repeat(LoadingFrame(0x0019ADE8, false), 3, {0x00278330}));
  }
  {
    LoadRun run(game::kTwoFrames);
    Put8(0x002B690A, 0);
    // The completion word is set from the start and still two frames run, so it is the count that
    // ends this loop.
    Put32(game::kReadDone, 5);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kTwoFrames, Returns::kWord).Word(), 1);
    EXPECT_EQ(run.stand_ins.Order(), Repeat(LoadingFrame(0x0019A008, false), 2));
  }
}

TEST(LoadingLoops, BlankFramesFillOnceAndStepTheDiscAndSoundInTwoFrames) {
  LoadRun run(game::kBlank);
  // Kind 0 would bring up a picture in the loading frames; the blank frames must make no picture
  // call.
  Put8(0x002B690A, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kBlank, Returns::kWord).Word(), 0);
  // One fill and sync come before the two frames, and each frame fills again, so three fills are
  // recorded.
  std::vector<u32> want = {0x00111D70, 0x00281C38};
  const std::vector<u32> frame = {0x0010A8B8, 0x00277438, 0x00101F10, 0x002833A0, 0x00111D70, 0x00281C38,
                                  0x001AE008, 0x00196F38, 0x002833A0, 0x00281C38};
  const std::vector<u32> frames = Repeat(frame, 2);
  want.insert(want.end(), frames.begin(), frames.end());
  EXPECT_EQ(run.stand_ins.Order(), want);
  for (const RecordedCall& c : run.stand_ins.Calls(game::kScreenFill)) EXPECT_EQ(c.Arg(3), 0x80u);
}

TEST(MovieBetweenModes, TheNamedMovieFormatsItsNameWithALetterAndSkipsOnStart) {
  // Zero gives B and any other value gives A. The whole 64-bit register counts: 0x100000000 has a
  // zero low word but still gives A.
  for (const auto& [a1, letter] :
       std::vector<std::pair<u64, u64>>{{0, 'B'}, {1, 'A'}, {0x100000000ull, 'A'}, {Arg32(0xFFFFFFFF), 'A'}}) {
    SCOPED_TRACE(testing::Message() << "a1 0x" << std::hex << a1);
    LoadRun run(game::kNamedMovie);
    Put32(game::kFrameLoopButtons, 0x0808);
    Put32(game::kSkipMask, 0x33);
    Put32(game::kSkipRequested, 1);
    // These 36 bytes are the 9 words that the clear call is expected to name.
    PutBytes(game::kPadPort0, std::vector<u8>(36, 0xEE));
    // The starting values are the opposite of the expected ones, so the checks fail if the player
    // is not called.
    u32 latch = 1, mask = 0, flag = 1;
    // Samples the words at the moment the movie starts: the latch and skip flag must already be
    // cleared and the mask set to 8 by then.
    run.stand_ins.Add(game::kMoviePlayer, [&](Context&) {
      latch = Get32(game::kFrameLoopButtons);
      mask = Get32(game::kSkipMask);
      flag = Get32(game::kSkipRequested);
    });
    run.stand_ins.Add(game::kBlank, StandIns::Returns(0));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {36, a1});
    const GuestResult r = CallGuest(ctx, game::kNamedMovie, Returns::kWord);
    ASSERT_EQ(run.stand_ins.Order(), (std::vector<u32>{0x00101888, 0x0029E2B0, 0x00269500, 0x00197358, 0x00107E08}));
    const RecordedCall& clear = run.stand_ins.Calls(game::kZeroWords)[0];
    EXPECT_EQ(clear.Arg(0), 0x002AD100u);
    EXPECT_EQ(clear.Arg(1), 9u);
    const RecordedCall& name = run.stand_ins.Calls(game::kSprintf)[0];
    EXPECT_EQ(name.Arg(0), kTestSp - 192) << "the name is written at the start of the frame";
    EXPECT_EQ(name.Arg(1), 0x004336B0u);
    EXPECT_EQ(name.Arg(2), 36u);
    EXPECT_EQ(name.Arg(3), letter);
    const RecordedCall& movie = run.stand_ins.Calls(game::kMoviePlayer)[0];
    EXPECT_EQ((std::vector<u64>{movie.Arg(0), movie.Arg(1), movie.Arg(2), movie.Arg(3)}),
              (std::vector<u64>{kTestSp - 192, kWorkArea + 0x400000, 0xA00000, 1}));
    EXPECT_EQ(latch, 0u);
    EXPECT_EQ(mask, 8u);
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(r.Word(), 0);
  }
}

TEST(MovieBetweenModes, TheFixedMovieLeavesTheSkipWordsAndUploadsTheEffectPicturesAgain) {
  LoadRun run(game::kFixedMovie);
  Put32(game::kFrameLoopButtons, 0x0808);
  Put32(game::kSkipMask, 0x33);
  Put32(game::kSkipRequested, 1);
  Put32(game::kPictureArchiveWord, 0x01C70000);
  u32 latch = 1;
  // Unlike the named movie, this one clears the button latch but keeps the skip mask and flag, so
  // only the latch is sampled here.
  run.stand_ins.Add(game::kMoviePlayer, [&](Context&) { latch = Get32(game::kFrameLoopButtons); });
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kFixedMovie, Returns::kWord).Word(), 0);
  // No sprintf call is expected, because the name is a fixed string at 0x004336A0.
  ASSERT_EQ(run.stand_ins.Order(), (std::vector<u32>{0x00101888, 0x00269500, 0x00197358, 0x00125FB0}));
  const RecordedCall& movie = run.stand_ins.Calls(game::kMoviePlayer)[0];
  EXPECT_EQ((std::vector<u64>{movie.Arg(0), movie.Arg(1), movie.Arg(2), movie.Arg(3)}),
            (std::vector<u64>{0x004336A0, kWorkArea + 0x400000, 0xA00000, 1}));
  EXPECT_EQ(latch, 0u);
  EXPECT_EQ(Get32(game::kSkipMask), 0x33u);
  EXPECT_EQ(Get32(game::kSkipRequested), 1u);
  const RecordedCall& upload = run.stand_ins.Calls(game::kArchiveUpload)[0];
  EXPECT_EQ(upload.Arg(0), 0x01C70000u);
  EXPECT_EQ(upload.Arg(1), 1u);
}

TEST(NearEmptyRoutines, TheTableCopyFillsBelowSpAndTheOthersReturn) {
  GuestTable table;
  for (u32 a : {kCopyTable, 0x00107F60u, 0x00107FE8u, 0x001080A8u}) AddGameRow(table, a);
  table.Register();
  std::vector<u8> source(128);
  // Because 7 is odd, all 128 bytes differ, so a shifted or repeated part of the copy would show.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<u8>(i * 7 + 1);
  PutBytes(0x00433620, source);
  // This word lies directly after the table, since 0x00433620 + 128 = 0x004336A0. v0 must end as
  // that address, not as the word stored there.
  Put32(0x004336A0, 0x11223344);
  MemorySnapshot globals({{0x00400000, 0x50000}, {0x002AD000, 0x20000}});
  // The window covers the 0x200 bytes below sp, so a copy running past its lower bound is caught.
  MemorySnapshot stack({{kTestSp - 0x200, 0x200}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {3});
  const GuestResult r = CallGuest(ctx, kCopyTable, Returns::kWordPair);
  EXPECT_EQ(GetBytes(kTestSp - 128, 128), source);
  EXPECT_EQ(stack.ChangesOutside({{kTestSp - 128, 128}}), "");
  EXPECT_EQ(globals.Describe(), "");
  EXPECT_EQ(static_cast<u32>(r.v0), 0x004336A0u);
  // Both pointers finish one past their last byte, and for the destination that is sp itself.
  EXPECT_EQ(static_cast<u32>(r.v1), kTestSp);
  for (u32 a : {0x00107F60u, 0x001080A8u}) {
    Context c = NewGuestContext();
    const Context before = c;
    CallGuest(c, a);
    EXPECT_EQ(std::vector<u64>(c.gpr, c.gpr + 32), std::vector<u64>(before.gpr, before.gpr + 32)) << std::hex << a;
  }
  Context c = NewGuestContext();
  // A nonzero starting value shows that the zero returned was set by the routine.
  c.gpr[lifted::kV0] = 0x77;
  EXPECT_EQ(CallGuest(c, 0x00107FE8, Returns::kWord).v0, 0u);
}

}  // namespace
