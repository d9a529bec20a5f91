// Tests of the loading step handler F_00255AD8 (generated/guest/lifted_017/002551a8.cpp): what
// one call does by loading mode and step (the calls in order with their return addresses and
// registers, the part slot records and entries, the result), the step-0 file's blocks copied
// byte for byte through the real word copier, the chaining of the part data in mode 1, the
// reload of mode 2, and the common finish (the vectors, the windows' arguments and stack float,
// the text rows, the grade, the flags, the machine copy and the object addresses) with its loop
// charges.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kStep = 0x00255AD8;
// The handler's callees. StandInAll registers each of them, so that in the tests that use it Step
// can compare the handler's full call sequence, not just the calls a test expects. A callee added
// to the handler needs an entry here and a place in the expected sequences.
const std::vector<u32> kAll = {
    game::kFill,          game::kCopyWords,         game::kZeroFill,      game::kRoundUp,  game::kPictureSetTex,
    game::kPictureUpload, game::kPlacePart,         game::kStoreWord,     game::kSlotCopy, game::kFillPart,
    game::kModelEntry,    game::kSlotTwoByte,       game::kSlotThreeByte, game::kPartTree, game::kWindowInit,
    game::kBoxInit,       game::kTextElementInit,   game::kTextInit,      game::kListInit, game::kGauges,
    game::kCopyBytes,     game::kSavedPictureUpload};
// The machine record is 368 bytes long, so it ends exactly where kWork begins (5120 + 368 = 5488).
// The records indexed by n are 64 bytes apart from kB0. kBuffer serves the mode 0 cases and
// kSecond those of modes 1 and 2; keeping them apart shows which buffer a mode read from.
constexpr u32 kB0 = 0x00500000, kMachine = kB0 + 5120, kWork = kB0 + 5488, kBuffer = 0x00900000,
              kSecond = 0x00A00000;

// The state one call of the handler sees. The defaults describe mode 0 at step 0 with fourteen
// filled slots: a part value of 0 counts as filled, only -1 marks a slot empty. n is signed
// because the grade cases also use -1.
struct Fixture {
  u8 mode = 0, step = 0, state = 3;
  i8 n = 4;
  i32 count = 16;
  std::vector<i16> parts = std::vector<i16>(14, 0);
  i16 grade = 15;
  u8 record_byte48 = 0;
  u8 flag = 0;
};

// Writes the fixture into guest memory. Tests that loop over cases call it after ResetRuntime, and
// a test that wants other values in these places sets them after this call.
void Lay(const Fixture& f) {
  Put32(game::kHubPreviewWork, kWork);
  Put32(game::kMachineWord, kMachine);
  Put32(game::kLoadBufferWord, kBuffer);
  Put32(game::kEntriesWord, kB0);
  // Deliberately not a multiple of 16, so that rounding shows: a filled slot moves it to
  // 0x00C00010, while an empty slot must leave it at 0x00C00004.
  Put32(game::kFreeAddress, 0x00C00004);
  Put8(kWork + 0, f.state);
  Put8(kWork + 6, f.step);
  Put8(kWork + 19, static_cast<u8>(f.n));
  Put32(kWork + 24, kSecond);
  Put8(kWork + 26780, f.mode);
  Put32(game::kStepCounts + 4 * f.state, static_cast<u32>(f.count));
  for (u32 i = 0; i < 14; ++i) Put16(kMachine + 48 + 2 * i, static_cast<u16>(f.parts[i]));
  Put16(game::kPlayerRank, static_cast<u16>(f.grade));
  // n is sign-extended before it is scaled, so a negative index reaches below the table: n = -1
  // gives kB0 - 64 + 48, that is kB0 - 16. The flag byte below is indexed the same way.
  Put8(kB0 + 64 * static_cast<u32>(static_cast<i32>(f.n)) + 48, f.record_byte48);
  Put8(game::kMarks + static_cast<u32>(static_cast<i32>(f.n)), f.flag);
  // This has to come before the loop that sets the words at +32, or it would overwrite them. The
  // last 224 bytes are the size of fourteen 16-byte entries.
  Poison(game::kSlotRecords, 1024 + 224, 0xCD);
  // Three 16-byte vectors with distinct bytes: they start with 0xA0, 0xB0 and 0xC0, so
  // CommonFinish can tell which source went to which destination.
  for (u32 k = 0; k < 48; ++k) Put8(0x004370D0 + k, static_cast<u8>(0xA0 + k));
  for (u32 i = 0; i < 14; ++i) Put32(game::kSlotRecords + 64 * i + 32, 0x00D00000 + 0x100 * i);
}

// The callees as stand-ins with the replies the handler relies on.
void StandInAll(StandIns& s) {
  // A plain recorder for every callee first; the calls below then give some of them a reply, so
  // they must stay after this loop.
  for (u32 a : kAll) s.Add(a);
  s.Add(game::kFill, [](lifted::Context& c) {
    for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA2]); ++k) {
      Put8(static_cast<u32>(c.gpr[lifted::kA0]) + k, static_cast<u8>(c.gpr[lifted::kA1]));
    }
  });
  s.Add(game::kRoundUp, [](lifted::Context& c) { c.gpr[lifted::kV0] = (c.gpr[lifted::kA0] + 15) & ~15ull; });
  s.Add(game::kPictureSetTex, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0]; });
  // Returns an address 0x4400 past the picture, which mode 1 takes as the start of the first
  // part's data.
  s.Add(game::kPictureUpload, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA0] + 0x4400; });
  // Returns the given data address plus 0x230. Mode 1 must pass this on as the data address of the
  // next filled slot, so a broken chain shows up as a wrong fourth argument.
  s.Add(game::kPlacePart, [](lifted::Context& c) { c.gpr[lifted::kV0] = c.gpr[lifted::kA3] + 0x230; });
  // Three different replies, 37, 5 and 6, so that swapped arguments in the later part tree call
  // would be noticed.
  s.Add(game::kModelEntry, StandIns::Returns(37));
  s.Add(game::kSlotTwoByte, StandIns::Returns(5));
  s.Add(game::kSlotThreeByte, StandIns::Returns(6));
  s.Strict({kStep});
}

struct Result {
  u64 v0;
  std::vector<std::pair<u32, u32>> calls;  // target, ra
  RecordList<u32> heads;
};

// Runs the handler once on a fresh context and gathers its result, its calls and the loop heads it
// passed. The heads are read while the recorder is still in scope.
Result Step(StandIns& s) {
  lifted::Context ctx = NewGuestContext();
  Result r;
  {
    LoopHeads loop(ctx);
    r.v0 = CallGuest(ctx, kStep, Returns::kWord).v0;
    r.heads = loop.Heads();
  }
  // Order() gives only the targets, so each one is matched with its own recorded calls by a
  // running count per target. If the zero fill is called twice, its first appearance takes call 0
  // and its second call 1, each with its own return address.
  std::map<u32, size_t> next;
  for (u32 a : s.Order()) r.calls.push_back({a, s.Calls(a)[next[a]++].Ra()});
  return r;
}

using Seq = std::vector<std::pair<u32, u32>>;
// The stack fill opens each call sequence compared below, whatever the mode or step.
const Seq kEntrySeq = {{game::kFill, 0x00255B94}};

// The calls of the common finish (mode 2 reload not included).
Seq Finish() {
  Seq s = {{game::kModelEntry, 0x00255FE8}, {game::kSlotTwoByte, 0x00255FF4}, {game::kSlotThreeByte, 0x00256008},
           {game::kPartTree, 0x00256024},   {game::kWindowInit, 0x00256070},  {game::kWindowInit, 0x002560BC},
           {game::kBoxInit, 0x002560EC}};
  // Six calls from one place in a loop, hence the same return address each time.
  for (int i = 0; i < 6; ++i) s.push_back({game::kTextElementInit, 0x00256174});
  s.insert(s.end(), {{game::kTextInit, 0x002561E4}, {game::kListInit, 0x002562B4}, {game::kWindowInit, 0x00256328},
                     {game::kWindowInit, 0x0025638C}, {game::kGauges, 0x002563C4}, {game::kCopyBytes, 0x002563E0},
                     {game::kCopyBytes, 0x002563F0}});
  return s;
}
// One head per loop pass: six for the text rows, then fourteen for the object addresses, so a
// finish adds 20 to the heads of whatever loop ran before it.
std::vector<u32> FinishHeads() {
  std::vector<u32> h(6, 0x00256140);
  h.insert(h.end(), 14, 0x00256430);
  return h;
}

Seq Join(std::initializer_list<Seq> parts) {
  Seq out;
  for (const Seq& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Steps 0 and 1 load the shared blocks and the picture, and n = 0 changes both. Step 0 then makes
// a slot copy after the three block copies, and step 1 uploads the saved picture in place of the
// one in the buffer. Neither step ends the loading, so the result is 0.
TEST(LoadingStep, ModeZeroFirstSteps) {
  const struct {
    const char* name;
    u8 step;
    i8 n;
    Seq calls;
  } cases[] = {
      // clang-format off
      {"step 0, n = 4", 0, 4,
       Join({kEntrySeq,
             {{game::kCopyWords, 0x00255C8C}, {game::kCopyWords, 0x00255CAC}, {game::kCopyWords, 0x00255CC4}}})},
      {"step 0, n = 0", 0, 0,
       Join({kEntrySeq,
             {{game::kCopyWords, 0x00255C8C}, {game::kCopyWords, 0x00255CAC}, {game::kCopyWords, 0x00255CC4},
              {game::kSlotCopy, 0x00255CD4}}})},
      {"step 1, n = 4", 1, 4,
       Join({kEntrySeq, {{game::kPictureSetTex, 0x00255CF0}, {game::kPictureUpload, 0x00255CF8}}})},
      {"step 1, n = 0", 1, 0, Join({kEntrySeq, {{game::kSavedPictureUpload, 0x00255D08}}})},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({kStep});
    StandIns s;
    StandInAll(s);
    Lay({.step = t.step, .n = t.n});
    const Result r = Step(s);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.calls, t.calls);
    EXPECT_EQ(r.heads, std::vector<u32>{});
    // The copier counts in words: 92, 1024 and 2048 words are 368, 4096 and 8192 bytes. The blocks
    // lie back to back in the file, at 0, 368 and 4464, and end at 12656.
    if (t.step == 0) {
      const auto& w = s.Calls(game::kCopyWords);
      EXPECT_EQ(std::vector<u64>({w[0].Arg(0), w[0].Arg(1), w[0].Arg(2)}), (std::vector<u64>{kMachine, kBuffer, 92}));
      EXPECT_EQ(std::vector<u64>({w[1].Arg(0), w[1].Arg(1), w[1].Arg(2)}),
                (std::vector<u64>{kWork + 163456, kBuffer + 368, 1024}));
      EXPECT_EQ(std::vector<u64>({w[2].Arg(0), w[2].Arg(1), w[2].Arg(2)}),
                (std::vector<u64>{0x003C3868, kBuffer + 4464, 2048}));
    } else if (t.n != 0) {
      EXPECT_EQ(std::vector<u64>({s.Calls(game::kPictureSetTex)[0].Arg(0), s.Calls(game::kPictureSetTex)[0].Arg(1),
                                  s.Calls(game::kPictureSetTex)[0].Arg(2)}),
                (std::vector<u64>{kBuffer, 9680, 15800}));
      EXPECT_EQ(s.Calls(game::kPictureUpload)[0].Arg(0), kBuffer);
    }
    const RecordedCall& fill = s.Calls(game::kFill)[0];
    // The handler's frame is 352 bytes and the filled area starts 32 bytes into it. A change of
    // frame size moves this address and the stack pointer checked in CommonFinish.
    EXPECT_EQ(fill.Arg(0), kTestSp - 352 + 32);
    EXPECT_EQ(fill.Arg(1), 0u);
    EXPECT_EQ(fill.Arg(2), 16u);
  }
}

// Step 0 through the real word copier: the step-0 file's three blocks land byte for byte.
TEST(LoadingStep, StepZeroCopiesTheFileBlocks) {
  Rows rows({kStep, game::kCopyWords});
  StandIns s;
  s.Add(game::kFill);
  s.Strict({kStep, game::kCopyWords});
  // The default n = 4 matters here: n = 0 would add a slot copy, for which this test registers
  // nothing.
  Lay({});
  std::vector<u8> file(12656);
  // The k >> 8 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256 is
  // 1. A block copied from an offset wrong by 256 is therefore noticed.
  for (size_t k = 0; k < file.size(); ++k) file[k] = static_cast<u8>(k * 7 + (k >> 8));
  PutBytes(kBuffer, file);
  Poison(kWork + 163456, 4096 + 16, 0x5A);
  Poison(game::kPilotParamBlocks - 8, 8192 + 16, 0x5A);
  // Taken after the poisoning and before the call, with 16 bytes of margin on both sides of each
  // block (16 + 368 + 16 = 400). The margin after the machine record is the start of the work
  // area, so an overrun there would show too.
  MemorySnapshot before({{kMachine - 16, 400}, {kWork + 163440, 4128}, {0x003C3858, 8224}});
  EXPECT_EQ(Call(kStep, {}, Returns::kWord).v0, 0u);
  auto bytes = [](u32 a, u32 n) {
    std::vector<u8> v;
    for (u32 k = 0; k < n; ++k) v.push_back(Get8(a + k));
    return v;
  };
  EXPECT_EQ(bytes(kMachine, 368), std::vector<u8>(file.begin(), file.begin() + 368));
  EXPECT_EQ(bytes(kWork + 163456, 4096), std::vector<u8>(file.begin() + 368, file.begin() + 4464));
  EXPECT_EQ(bytes(game::kPilotParamBlocks, 8192), std::vector<u8>(file.begin() + 4464, file.begin() + 12656));
  EXPECT_EQ(before.ChangesOutside({{kMachine, 368}, {kWork + 163456, 4096}, {game::kPilotParamBlocks, 8192}}), "");
}

// From step 2 on, mode 0 handles one slot per call, slot = step - 2. The call that reaches the
// step count also runs the common finish and returns 1: step 15 of 16 ends, as does step 2 of 3. A
// count of 0 ends there too, so the comparison is not for equality alone.
TEST(LoadingStep, ModeZeroPartStepsAndTheLastStep) {
  const struct {
    const char* name;
    u8 step;
    i32 count;
    i16 part;
    bool last;
  } cases[] = {
      // clang-format off
      {"filled slot, more steps", 14, 16, 120, false},
      {"empty slot, more steps", 5, 16, -1, false},
      {"step 15 of 16 ends", 15, 16, 7, true},
      {"count 3 ends at step 2", 2, 3, -1, true},
      {"count 0 ends at step 2", 2, 0, 9, true},
      // clang-format on
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({kStep});
    StandIns s;
    StandInAll(s);
    Fixture f{.step = t.step, .count = t.count};
    const u32 i = t.step - 2u;
    f.parts[i] = t.part;
    Lay(f);
    const Result r = Step(s);
    const u32 entry = game::kSlotEntries + 16 * i, record = game::kSlotRecords + 64 * i;
    // Both areas are cleared before the slot is looked at, filled or empty: 4 words for the
    // 16-byte entry and 16 words for the 64-byte record.
    Seq part = {{game::kZeroFill, 0x00255C10}, {game::kZeroFill, 0x00255C28}};
    if (t.part == -1) {
      part.push_back({game::kStoreWord, 0x00255D20});
    } else {
      part.insert(part.end(),
                  {{game::kRoundUp, 0x00255C4C}, {game::kPlacePart, 0x00255C68}, {game::kStoreWord, 0x00255C74}});
    }
    EXPECT_EQ(r.calls, Join({kEntrySeq, part, t.last ? Finish() : Seq{}}));
    EXPECT_EQ(r.v0, t.last ? 1u : 0u);
    EXPECT_EQ(r.heads, t.last ? FinishHeads() : std::vector<u32>{});
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(0), entry);
    EXPECT_EQ(s.Calls(game::kZeroFill)[0].Arg(1), 4u);
    EXPECT_EQ(s.Calls(game::kZeroFill)[1].Arg(0), record);
    EXPECT_EQ(s.Calls(game::kZeroFill)[1].Arg(1), 16u);
    EXPECT_EQ(s.Calls(game::kStoreWord)[0].Arg(0), entry);
    EXPECT_EQ(s.Calls(game::kStoreWord)[0].Arg(1), record);
    if (t.part == -1) {
      EXPECT_EQ(Get16(record + 48), 0xFFFF);
      EXPECT_EQ(Get32(game::kFreeAddress), 0x00C00004u);
    } else {
      EXPECT_EQ(Get32(game::kFreeAddress), 0x00C00010u);
      const RecordedCall& p = s.Calls(game::kPlacePart)[0];
      EXPECT_EQ(std::vector<u64>({p.Arg(0), p.Arg(1), p.Arg(2), p.Arg(3), p.Arg(4)}),
                (std::vector<u64>{kMachine, record, i, kBuffer, game::kFreeAddress}));
    }
  }
}

// Mode 1 at step 0: all from the second buffer, the part data chained from the picture's end over
// the filled slots; empty slots keep the data address.
TEST(LoadingStep, ModeOneStepZeroChainsThePartData) {
  Rows rows({kStep});
  StandIns s;
  StandInAll(s);
  Fixture f{.mode = 1};
  // Slots 1, 4, 7, 10 and 13 are empty, which leaves nine filled ones and puts gaps between them
  // for the chain to cross.
  for (u32 i = 0; i < 14; ++i) f.parts[i] = (i % 3 == 1) ? -1 : static_cast<i16>(100 + i);
  Lay(f);
  const Result r = Step(s);
  EXPECT_EQ(r.v0, 1u);
  Seq want = Join({kEntrySeq,
                   {{game::kCopyWords, 0x00255D94}, {game::kCopyWords, 0x00255DB4}, {game::kCopyWords, 0x00255DC8},
                    {game::kPictureSetTex, 0x00255DE4}, {game::kPictureUpload, 0x00255DEC}}});
  for (u32 i = 0; i < 14; ++i) {
    want.insert(want.end(), {{game::kZeroFill, 0x00255E0C}, {game::kZeroFill, 0x00255E18}});
    if (f.parts[i] == -1) {
      want.push_back({game::kStoreWord, 0x00255E80});
    } else {
      want.insert(want.end(),
                  {{game::kRoundUp, 0x00255E3C}, {game::kPlacePart, 0x00255E58}, {game::kStoreWord, 0x00255E68}});
    }
  }
  want = Join({want, Finish()});
  EXPECT_EQ(r.calls, want);
  // The slot loop makes fourteen passes, empty slots included, before the finish adds its own.
  std::vector<u32> heads(14, 0x00255E00);
  const std::vector<u32> finish = FinishHeads();
  heads.insert(heads.end(), finish.begin(), finish.end());
  EXPECT_EQ(r.heads, heads);
  EXPECT_EQ(Get32(kWork + 28), kSecond + 12656);
  EXPECT_EQ(s.Calls(game::kPictureSetTex)[0].Arg(0), kSecond + 12656);
  const auto& placed = s.Calls(game::kPlacePart);
  ASSERT_EQ(placed.size(), 9u);
  // The chain starts at 0x00A00000 + 12656 + 0x4400 = 0x00A07570 for slot 0. Slot 1 is empty and
  // takes nothing, so slot 2 gets 0x00A077A0 and slot 3 gets 0x00A079D0. k counts the placed parts
  // and i the slots, which differ after the first gap.
  u32 data = kSecond + 12656 + 0x4400;
  size_t k = 0;
  for (u32 i = 0; i < 14; ++i) {
    if (f.parts[i] == -1) {
      EXPECT_EQ(Get16(game::kSlotRecords + 64 * i + 48), 0xFFFF) << i;
      continue;
    }
    EXPECT_EQ(placed[k].Arg(2), i);
    EXPECT_EQ(placed[k].Arg(3), data) << i;
    data += 0x230;
    ++k;
  }
  EXPECT_EQ(s.Calls(game::kFillPart).size(), 0u);
}

// Mode 1 past step 0 and modes above 2: only the common finish.
TEST(LoadingStep, OtherModesAndStepsGoStraightToTheFinish) {
  const struct {
    u8 mode, step;
  } cases[] = {{1, 1}, {1, 7}, {2, 3}, {3, 0}, {255, 9}};
  // The slots are all filled in the default fixture, yet no part call may appear. The result is 1
  // even though the step count is 16, so only mode 0 depends on the count.
  for (const auto& t : cases) {
    ResetRuntime();
    Rows rows({kStep});
    StandIns s;
    StandInAll(s);
    Lay({.mode = t.mode, .step = t.step});
    const Result r = Step(s);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.calls, Join({kEntrySeq, Finish()})) << int(t.mode) << " " << int(t.step);
  }
}

// The machine's slot copy is only recorded here, so the parts the handler then reads are those Lay
// wrote. The empty slots are the first and the last, to test both ends of the loop.
TEST(LoadingStep, ModeTwoReloadAtStepZero) {
  Rows rows({kStep});
  StandIns s;
  StandInAll(s);
  Fixture f{.mode = 2};
  f.parts[0] = -1;
  f.parts[13] = -1;
  Lay(f);
  const Result r = Step(s);
  EXPECT_EQ(r.v0, 1u);
  Seq want =
      Join({kEntrySeq,
            {{game::kSlotCopy, 0x00255EBC}, {game::kCopyWords, 0x00255ED8}, {game::kSavedPictureUpload, 0x00255EE0}}});
  for (u32 i = 0; i < 14; ++i) {
    want.insert(want.end(), {{game::kZeroFill, 0x00255EFC}, {game::kZeroFill, 0x00255F08}});
    if (f.parts[i] == -1) {
      want.push_back({game::kStoreWord, 0x00255F6C});
    } else {
      want.insert(want.end(),
                  {{game::kRoundUp, 0x00255F2C}, {game::kFillPart, 0x00255F48}, {game::kStoreWord, 0x00255F54}});
    }
  }
  EXPECT_EQ(r.calls, Join({want, Finish()}));
  EXPECT_EQ(r.heads[0], 0x00255EF0u);
  EXPECT_EQ(r.heads.size(), 14u + 20u);
  // Only the lists come from the second buffer, from its offset 368; the machine block at its
  // start and the block at 4464 are not copied in this mode.
  const RecordedCall& copy = s.Calls(game::kCopyWords)[0];
  EXPECT_EQ(std::vector<u64>({copy.Arg(0), copy.Arg(1), copy.Arg(2)}),
            (std::vector<u64>{kWork + 163456, kSecond + 368, 1024}));
  // Slot 0 is empty, so the first fill is for slot 1 and its record lies 64 bytes into the table.
  // The fourth argument is 0 where mode 1 passes a data address.
  const RecordedCall& fill = s.Calls(game::kFillPart)[0];
  EXPECT_EQ(std::vector<u64>({fill.Arg(0), fill.Arg(1), fill.Arg(2), fill.Arg(3), fill.Arg(4)}),
            (std::vector<u64>{kMachine, game::kSlotRecords + 64, 1, 0, game::kFreeAddress}));
  EXPECT_EQ(s.Calls(game::kPlacePart).size(), 0u);
}

// The common finish's arguments and memory effects.
TEST(LoadingStep, CommonFinish) {
  Rows rows({kStep});
  StandIns s;
  StandInAll(s);
  // Mode 3 does no loading and goes straight to the finish, so the calls and writes checked below
  // belong to the finish alone.
  Lay({.mode = 3, .n = 4, .flag = 1});
  Put32(0x01D2672C, 0x77);
  Put32(0x01D2676C, 0x88);
  // The filler shows which bytes of this group the finish writes: +26769 and +26773 must still
  // hold 0xEE afterwards.
  Poison(kWork + 26768, 8, 0xEE);
  Put8(kWork + 28496 + 89, 0xEE);
  // The byte copies are only recorded, so this filler stays in the copy's place. The 0 and 0xFFFF
  // expected in the prize halfwords can then only come from the handler's own stores.
  Poison(0x00427D88, 0x1E8, 0x33);
  for (u32 i = 0; i < 6; ++i) Put32(0x00427BA0 + 4 * i, 0x00440000 + i);
  EXPECT_EQ(Step(s).v0, 1u);
  // The vectors in the order 0x4370d0, (0, 0, 0, 1.0), 0x4370f0, 0x4370e0.
  for (u32 k = 0; k < 16; ++k) {
    EXPECT_EQ(Get8(0x01D269A0 + k), 0xA0 + k);
    EXPECT_EQ(Get8(0x01D269C0 + k), 0xC0 + k);
    EXPECT_EQ(Get8(0x01D269D0 + k), 0xB0 + k);
  }
  EXPECT_EQ(GetWords(0x01D269B0, 4), (std::vector<u32>{0, 0, 0, 0x3F800000}));
  EXPECT_EQ(Get32(game::kTakenHalf), 37u);
  EXPECT_EQ(Get32(0x01D2672C), 0x77u);  // n is not 0
  EXPECT_EQ(Get32(0x01D2676C), 0x88u);
  const RecordedCall& tree = s.Calls(game::kPartTree)[0];
  EXPECT_EQ(std::vector<u64>({tree.Arg(0), tree.Arg(1), tree.Arg(2), tree.Arg(3)}),
            (std::vector<u64>{0x01D26A20, 37, 5, 6}));
  const auto& windows = s.Calls(game::kWindowInit);
  ASSERT_EQ(windows.size(), 4u);
  const struct {
    u32 record, kind, first, second;
    std::vector<float> f;
    float stack;
  } want[] = {
      {kWork + 26960, 0, 0x00440ED0, kMachine, {112, 56, 304, 52, 0, 0, 0, 0}, 0},
      {kWork + 27344, 0, 0x00437100, kB0 + 256, {16, 116, 304, 52, 0, 0, 0, 0}, 0},
      {kWork + 27728, 1, 0x00440EC0, 0x00437110, {168, 158, 304, 72, 0, 160, 150, 320}, 120},
      {kWork + 28496, 2, 0x00437128, 0x00440ED8, {172, 96, 296, 236, 24, 136, 84, 368}, 260},
  };
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(std::vector<u64>({windows[k].Arg(0), windows[k].Arg(1), windows[k].Arg(2), windows[k].Arg(3)}),
              (std::vector<u64>{want[k].record, want[k].kind, want[k].first, want[k].second}));
    for (size_t f = 0; f < 8; ++f) EXPECT_EQ(windows[k].fpr[f], Bits(want[k].f[f])) << f;
    // Eight floats travel in registers, so the ninth is read from the first word of the caller's
    // stack.
    EXPECT_EQ(windows[k].Word(0), Bits(want[k].stack));
    EXPECT_EQ(windows[k].Sp(), kTestSp - 352);
  }
  const RecordedCall& box = s.Calls(game::kBoxInit)[0];
  EXPECT_EQ(box.Arg(0), kWork + 28880);
  EXPECT_EQ(box.Arg(1), 17u);
  EXPECT_EQ(std::vector<u32>(box.fpr.begin(), box.fpr.begin() + 5),
            (std::vector<u32>{Bits(24.0f), Bits(116.0f), Bits(304.0f), Bits(272.0f), Bits(16.0f)}));
  EXPECT_EQ(Get8(kWork + 28880 + 32), 2u);
  const auto& rows_init = s.Calls(game::kTextElementInit);
  ASSERT_EQ(rows_init.size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // The rows are 144 bytes apart, and the six end at 28992 + 864 = 29856, where the list box
    // element starts. Each row steps 20 across and 16 down and is 12 wider; the last, i = 5,
    // starts at 436, 152, is 180 wide and takes 20 instead of 10 as its third argument.
    const u32 t = kWork + 28992 + 144 * i;
    EXPECT_EQ(std::vector<u64>({rows_init[i].Arg(0), rows_init[i].Arg(1), rows_init[i].Arg(2), rows_init[i].Arg(3)}),
              (std::vector<u64>{t, 0, i == 5 ? 20u : 10u, 0x00440000 + i}));
    EXPECT_EQ(std::vector<u32>(rows_init[i].fpr.begin(), rows_init[i].fpr.begin() + 4),
              (std::vector<u32>{Bits(336.0f + 20.0f * i), Bits(72.0f + 16.0f * i), Bits(120.0f + 12.0f * i),
                                Bits(220.0f)}));
    EXPECT_EQ(Get8(t + 32), 2u);
    EXPECT_EQ(Get8(t + 35), 1u);
  }
  const RecordedCall& list_box = s.Calls(game::kTextInit)[0];
  EXPECT_EQ(std::vector<u64>({list_box.Arg(0), list_box.Arg(1), list_box.Arg(2)}),
            (std::vector<u64>{kWork + 29856, 0x00440ED8, 0}));
  EXPECT_EQ(std::vector<u32>(list_box.fpr.begin(), list_box.fpr.begin() + 5),
            (std::vector<u32>{Bits(16.0f), Bits(176.0f), Bits(392.0f), Bits(216.0f), Bits(1.0f)}));
  const RecordedCall& list = s.Calls(game::kListInit)[0];
  EXPECT_EQ(std::vector<u64>({list.Arg(0), list.Arg(1), list.Arg(2), list.Arg(3), list.Arg(4)}),
            (std::vector<u64>{kWork + 30000, kWork + 163456, 0, 0, 0}));
  EXPECT_EQ(s.Calls(game::kGauges)[0].Arg(0), game::kSlotRecords);
  const auto& copies = s.Calls(game::kCopyBytes);
  EXPECT_EQ(std::vector<u64>({copies[0].Arg(0), copies[0].Arg(1), copies[0].Arg(2)}),
            (std::vector<u64>{0x00427D88, kB0 + 256, 64}));
  EXPECT_EQ(std::vector<u64>({copies[1].Arg(0), copies[1].Arg(1), copies[1].Arg(2)}),
            (std::vector<u64>{0x00427DC8, kMachine, 368}));
  EXPECT_EQ(Get8(kWork + 26771), 1u);
  for (u32 off : {26768u, 26770u, 26772u, 26774u, 26775u}) EXPECT_EQ(Get8(kWork + off), 0u) << off;
  EXPECT_EQ(Get8(kWork + 26769), 0xEEu);
  EXPECT_EQ(Get8(kWork + 26773), 0xEEu);
  EXPECT_EQ(Get8(kWork + 28496 + 89), 0u);
  EXPECT_EQ(Get16(game::kPrizeMoney), 0u);
  EXPECT_EQ(Get16(game::kPrizeItem), 0xFFFFu);
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(Get32(game::kSourceSlots + 4 * i), 0x00D00000 + 0x100 * i) << i;
}

// With n = 0 the rank picks one of eight lists: above 40 gives 0, 31 to 40 gives 1, 21 to 30 gives
// 2, 11 to 20 gives 3, 6 to 10 gives 4, 3 to 5 gives 5, 2 gives 6 and anything lower 7. For other
// n the list is 0, except that rank 1 with byte +48 of record n set gives 1. The cases sit on both
// sides of each limit.
TEST(LoadingStep, GradeOfTheList) {
  const struct {
    i8 n;
    i16 h;
    u8 byte48;
    u32 g;
  } cases[] = {{0, 41, 0, 0}, {0, 1000, 1, 0}, {0, 40, 0, 1}, {0, 31, 0, 1}, {0, 30, 0, 2}, {0, 21, 0, 2},
               {0, 20, 0, 3}, {0, 11, 0, 3},   {0, 10, 0, 4}, {0, 6, 0, 4},  {0, 5, 0, 5},  {0, 3, 0, 5},
               {0, 2, 0, 6},  {0, 1, 1, 7},    {0, 0, 0, 7},  {0, -5, 0, 7}, {4, 1, 1, 1},  {4, 1, 0, 0},
               {4, 2, 1, 0},  {-1, 1, 1, 1},   {4, 50, 0, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE(std::to_string(t.n) + " " + std::to_string(t.h) + " " + std::to_string(t.byte48));
    ResetRuntime();
    Rows rows({kStep});
    StandIns s;
    StandInAll(s);
    Lay({.mode = 3, .n = t.n, .grade = t.h, .record_byte48 = t.byte48});
    Step(s);
    // Lists are 512 bytes each, so eight fill the 4096-byte block. Rank 20 with n = 0 gives list
    // 3, which starts 1536 bytes in.
    EXPECT_EQ(s.Calls(game::kListInit)[0].Arg(1), kWork + 163456 + 512 * t.g);
  }
}

// n = 0 clears the words +12 of part records 10 and 11; a clear flag bit keeps the copy's
// halfwords +160 and +162.
TEST(LoadingStep, FinishByNAndTheFlagBit) {
  Rows rows({kStep});
  StandIns s;
  StandInAll(s);
  // 0xFE sets every bit but the lowest, so the test also proves that the other bits do not count
  // as the flag.
  Lay({.mode = 3, .n = 0, .flag = 0xFE});
  Put32(0x01D2672C, 0x77);
  Put32(0x01D2676C, 0x88);
  Put16(game::kPrizeItem, 0x1234);
  Put16(game::kPrizeMoney, 0x5678);
  Step(s);
  EXPECT_EQ(Get32(0x01D2672C), 0u);
  EXPECT_EQ(Get32(0x01D2676C), 0u);
  EXPECT_EQ(Get16(game::kPrizeItem), 0x1234u);
  EXPECT_EQ(Get16(game::kPrizeMoney), 0x5678u);
  EXPECT_EQ(s.Calls(game::kWindowInit)[1].Arg(3), kB0);  // the record of n = 0
}

}  // namespace
