// Tests of the movie file and its read ring (generated/guest/lifted_018/00269478.cpp): the six
// ring routines on a 0x5000c-byte ring at their edge cases and over random sequences
// against a small model (signed 32-bit remainder), the movie file's open with its failure paths,
// and the IOP module load. File I/O, prints and Exit are recording stand-ins.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

// Checks the read ring's routines, the movie file's open and the module load by calling them on
// guest memory and comparing their results and the words they store. The ring keeps three words
// behind its 0x50000 data bytes: put position, fill count and size. No read position is stored; it
// follows from those three, so the table and the model both derive it. The file tests script the
// answers of the calls underneath and check which calls were made, in what order and with what
// arguments.
constexpr u32 kRing = 0x01000000, kPut = kRing + 0x50000, kFill = kRing + 0x50004, kSize = kRing + 0x50008;
constexpr u32 kWord = 0x00500000;

// Sets the state directly, so that a table row need not reach it through earlier calls.
void Ring(u32 put, u32 fill) { PutWords(kPut, {put, fill, 0x50000}); }

TEST(MovieReadRing, CreateEmptiesAndDeleteDoesNothing) {
  Rows rows({game::kRingCreate26B830, game::kRingDelete});
  // Junk in all three words, so that the zeros and the size below can only come from the create
  // call.
  PutWords(kPut, {0x1234, 0x5678, 9});
  Poison(kRing, 16);
  EXPECT_EQ(Call(game::kRingCreate26B830, {kRing}, Returns::kWord).v0, 0x50000u);
  EXPECT_EQ(GetWords(kPut, 3), (std::vector<u32>{0, 0, 0x50000}));
  // Taken after the create call, so that the comparison shows the delete call's effect alone.
  MemorySnapshot before({{kRing, 16}, {kPut, 12}});
  Call(game::kRingDelete, {kRing});
  EXPECT_EQ(before.Describe(), "");
  EXPECT_EQ(Get8(kRing), 0xCD) << "the data is not touched";
}

TEST(MovieReadRing, BeginAndEndAtTheRingsEdges) {
  Rows rows({game::kPutBegin, game::kPutEnd, game::kGetBegin, game::kGetEnd});
  // a1 is the address of a word for the begin routines and a byte count for the end routines.
  struct Case {
    u32 routine, put, fill, a1;
    u32 v0, put_after, fill_after;
    u32 word;  // the word at a1 afterwards (0xDEADBEEF: left alone)
  };
  // A put end of 0x10000 at put 0x40000 reaches 0x50000, which wraps to 0; with fill 0x48000 only
  // 0x8000 bytes are free, so the count is cut to that. For get begin at put 0x10000 and fill
  // 0x30000 the read position is 0x50000 - 0x30000 + 0x10000 = 0x30000. Put begin on a full ring
  // and get begin on an empty one leave the word alone.
  const Case cases[] = {
      {game::kPutBegin, 0x20000, 0x50000, kWord, 0, 0x20000, 0x50000, 0xDEADBEEF},
      {game::kPutBegin, 0x20000, 0x10000, kWord, 0x40000, 0x20000, 0x10000, kRing + 0x20000},
      {game::kPutEnd, 0x40000, 0x20000, 0x10000, 0x10000, 0, 0x30000, 0xDEADBEEF},
      {game::kPutEnd, 0x10000, 0x48000, 0x10000, 0x8000, 0x18000, 0x50000, 0xDEADBEEF},
      {game::kGetBegin, 0x10000, 0x30000, kWord, 0x30000, 0x10000, 0x30000, kRing + 0x30000},
      {game::kGetBegin, 0x20000, 0x50000, kWord, 0x50000, 0x20000, 0x50000, kRing + 0x20000},
      {game::kGetBegin, 0x20000, 0, kWord, 0, 0x20000, 0, 0xDEADBEEF},
      {game::kGetEnd, 0x20000, 0x3000, 0x5000, 0x3000, 0x20000, 0, 0xDEADBEEF},
      {game::kGetEnd, 0x20000, 0x30000, 0x1000, 0x1000, 0x20000, 0x2F000, 0xDEADBEEF},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.routine << " put " << t.put << " fill " << t.fill);
    Ring(t.put, t.fill);
    Put32(kWord, 0xDEADBEEF);
    const CallResult r =
        Call(t.routine, {kRing, t.a1}, t.routine == game::kPutEnd ? Returns::kWordPair : Returns::kWord);
    EXPECT_EQ(static_cast<u32>(r.v0), t.v0);
    if (t.routine == game::kPutEnd) { EXPECT_EQ(static_cast<u32>(r.v1), t.put_after) << "v1 = the new put"; }
    EXPECT_EQ(Get32(kPut), t.put_after);
    EXPECT_EQ(Get32(kFill), t.fill_after);
    EXPECT_EQ(Get32(kSize), 0x50000u);
    EXPECT_EQ(Get32(kWord), t.word);
  }
}

// A model of the ring, with C++'s % (the signed 32-bit remainder).
struct RingModel {
  i32 put = 0, fill = 0, size = 0x50000;
  // Tests the room against zero, not for its sign: a negative get end can push fill past size, and
  // then the negative room is returned and the word is still written.
  i32 PutBegin(u32& word) const {
    if (size - fill != 0) word = kRing + static_cast<u32>(put);
    return size - fill;
  }
  i32 PutEnd(i32 n) {
    const i32 taken = n < size - fill ? n : size - fill;
    fill += taken;
    // The remainder keeps the sign of its left side, so a negative count can leave put below zero:
    // from 0, a count of -0x10001 gives -0x10001.
    put = (put + taken) % size;
    return taken;
  }
  i32 GetBegin(u32& word) const {
    if (fill != 0) word = kRing + static_cast<u32>((size - fill + put) % size);
    return fill;
  }
  // Leaves put as it is; lowering fill alone moves the derived read position on. With put 0x20000
  // and fill 0x30000 that position is 0x40000, and removing 0x1000 makes it 0x41000.
  i32 GetEnd(i32 n) {
    const i32 removed = n < fill ? n : fill;
    fill -= removed;
    return removed;
  }
};

TEST(MovieReadRing, RandomWritesAndReadsFollowTheModel) {
  Rows rows({game::kRingCreate26B830, game::kPutBegin, game::kPutEnd, game::kGetBegin, game::kGetEnd});
  // The fixed seed gives the same numbers in each run, so a failing step can be repeated.
  std::mt19937 rng(176);
  Call(game::kRingCreate26B830, {kRing});
  RingModel m;
  u32 model_word = 0;
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const int op = static_cast<int>(rng() % 4);
    // Counts from small to beyond the ring, a few negative (the routines compare signed).
    const i32 n = static_cast<i32>(rng() % 0x60000) - (rng() % 16 == 0 ? 0x70000 : 0);
    // Must come before the switch, which may change model_word: the guest word starts with the old
    // value, so a missing or an unwanted write by the routine shows up below.
    Put32(kWord, model_word);
    i32 expected = 0;
    u32 routine = 0, arg = 0;
    switch (op) {
      case 0: routine = game::kPutBegin, arg = kWord, expected = m.PutBegin(model_word); break;
      case 1: routine = game::kPutEnd, arg = static_cast<u32>(n), expected = m.PutEnd(n); break;
      case 2: routine = game::kGetBegin, arg = kWord, expected = m.GetBegin(model_word); break;
      default: routine = game::kGetEnd, arg = static_cast<u32>(n), expected = m.GetEnd(n); break;
    }
    const CallResult r = Call(routine, {kRing, arg}, Returns::kWord);
    // State carries over from step to step, so the test stops at the first mismatch.
    ASSERT_EQ(r.Word(), expected) << std::hex << routine;
    ASSERT_EQ(static_cast<i32>(Get32(kPut)), m.put);
    ASSERT_EQ(static_cast<i32>(Get32(kFill)), m.fill);
    ASSERT_EQ(Get32(kWord), model_word);
  }
}

// open, size and rewind are the scripted answers of the open, the first seek and the second seek;
// v0 is the expected result, and formats holds the first argument of each expected print.
struct OpenCase {
  i32 open, size, rewind;
  i32 v0;
  bool size_stored;
  std::vector<u32> order;
  std::vector<u32> formats;
};

// A failed open hands its own code back (-6) and closes nothing; a failed seek gives -1 after the
// descriptor is closed. The first seek's answer is stored even when it is negative, so -2 ends up
// in the size word.
TEST(MovieFile, OpenMeasuresRewindsAndClosesOnFailure) {
  constexpr u32 kPath = 0x00300000;
  // clang-format off
  const OpenCase cases[] = {
      {5, 0x123456, 0, 5, true, {game::kFileOpen, game::kFileSeek, game::kFileSeek}, {}},
      {5, 0, 0, 5, true, {game::kFileOpen, game::kFileSeek, game::kFileSeek}, {}},
      {-6, 0, 0, -6, false, {game::kFileOpen, game::kPrintf}, {0x004384D0}},
      {5, -2, 0, -1, true, {game::kFileOpen, game::kFileSeek, game::kPrintf, game::kFileClose}, {0x004384E8}},
      {5, 0x800, -3, -1, true, {game::kFileOpen, game::kFileSeek, game::kFileSeek, game::kPrintf, game::kFileClose},
       {0x00438508}},
  };
  // clang-format on
  for (const OpenCase& t : cases) {
    SCOPED_TRACE(::testing::Message() << t.open << " " << t.size << " " << t.rewind);
    Rows rows({game::kOpenMovie});
    StandIns s;
    s.Add(game::kFileOpen, StandIns::Returns(Arg32(static_cast<u32>(t.open))));
    // The answers go by call order: the seek to the end gets the size, the rewind gets the second
    // value.
    s.Add(game::kFileSeek, StandIns::Script({StandIns::Returns(Arg32(static_cast<u32>(t.size))),
                                       StandIns::Returns(Arg32(static_cast<u32>(t.rewind)))}));
    s.Add(game::kFileClose);
    s.Add(game::kPrintf);
    // No row stores this value, so finding it afterwards means that the size word was not written.
    Put32(game::kSizeWord, 0xDEADBEEF);
    const CallResult r = Call(game::kOpenMovie, {kPath, game::kSizeWord}, Returns::kWord);
    EXPECT_EQ(r.Word(), t.v0);
    ASSERT_EQ(s.Order(), t.order);
    EXPECT_EQ(Get32(game::kSizeWord), t.size_stored ? static_cast<u32>(t.size) : 0xDEADBEEFu);
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(0), kPath);
    EXPECT_EQ(s.Calls(game::kFileOpen)[0].Arg(1), 1u);
    const auto& seeks = s.Calls(game::kFileSeek);
    if (!seeks.empty()) {
      EXPECT_EQ(seeks[0].Arg(0), 5u);
      EXPECT_EQ(seeks[0].Arg(1), 0u);
      EXPECT_EQ(seeks[0].Arg(2), 2u) << "to the end";
    }
    if (seeks.size() > 1) { EXPECT_EQ(seeks[1].Arg(2), 0u) << "back to the start"; }
    ASSERT_EQ(s.Calls(game::kPrintf).size(), t.formats.size());
    for (size_t i = 0; i < t.formats.size(); ++i) {
      EXPECT_EQ(s.Calls(game::kPrintf)[i].Arg(0), t.formats[i]);
      EXPECT_EQ(s.Calls(game::kPrintf)[i].Arg(1), kPath);
    }
    if (t.formats == std::vector<u32>{0x004384E8}) {
      EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(2), Arg32(static_cast<u32>(t.size)));
    }
    if (!s.Calls(game::kFileClose).empty()) { EXPECT_EQ(s.Calls(game::kFileClose)[0].Arg(0), 5u); }
  }
}

TEST(MovieFile, ModuleLoadPrintsOrExits) {
  constexpr u32 kPath = 0x00300000;
  // 0 and -1 lie on either side of the limit between success and failure.
  for (i32 loaded : {0, -1}) {
    SCOPED_TRACE(loaded);
    Rows rows({game::kLoadModule26B938});
    StandIns s;
    s.Add(game::kLoadModule, StandIns::Returns(Arg32(static_cast<u32>(loaded))));
    // On success the routine's v0 is what the print returned; 0x21 makes that visible.
    s.Add(game::kPrintf, StandIns::Returns(0x21));
    s.Add(game::kExit, StandIns::Throws(std::runtime_error("exit")));
    if (loaded >= 0) {
      EXPECT_EQ(Call(game::kLoadModule26B938, {kPath}, Returns::kWord).v0, 0x21u);
      ASSERT_TRUE(CallsAre(s, {game::kLoadModule, game::kPrintf}));
      EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(0), 0x004384C0u);
    } else {
      EXPECT_THROW(Call(game::kLoadModule26B938, {kPath}), std::runtime_error);
      ASSERT_TRUE(CallsAre(s, {game::kLoadModule, game::kPrintf, game::kExit}));
      EXPECT_EQ(s.Calls(game::kPrintf)[0].Arg(0), 0x004384A8u);
      EXPECT_EQ(s.Calls(game::kExit)[0].Arg(0), 1u);
    }
    const RecordedCall& l = s.Calls(game::kLoadModule)[0];
    EXPECT_EQ(l.Arg(0), kPath);
    EXPECT_EQ(l.Arg(1), 0u);
    EXPECT_EQ(l.Arg(2), 0x004411B8u);
  }
}

}  // namespace
