// Tests of the machine slot copy F_00255828 and the loading step-start handler F_002559A8
// (generated/guest/lifted_017/002551a8.cpp): the preview machine record byte for byte after the
// copy through the real byte copier (what changed and what was left alone), the copier's calls
// with their registers, the grade over the halfword 0x3b8c94, and the read each loading step
// starts by mode and step, with its file number, destination, call site and result.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kB0 = 0x00500000, kMachine = kB0 + 5120, kWork = kB0 + 5488;

// Three machine slots whose bytes differ by slot: part word j of slot s is 0xA000s0jj | (low
// half), rows and names are byte patterns of the slot.
u32 PartWord(u32 s, u32 j) { return 0xA0000000u | (s << 20) | (j << 16) | (0x0100 * s + j); }
u8 RowByte(u32 s, u32 k, u32 b) { return static_cast<u8>(0x40 * s + 16 * k + b + 1); }
u8 NameByte(u32 s, u32 b) { return static_cast<u8>(0x80 + 0x30 * s + b); }  // never 0: no terminator

void LaySlots() {
  Put32(game::kMachineWord, kMachine);
  Put32(game::kHubPreviewWork, kWork);
  for (u32 s = 0; s < 3; ++s) {
    for (u32 j = 0; j < 15; ++j) Put32(game::kSlotParts + 60 * s + 4 * j, PartWord(s, j));
    for (u32 k = 0; k < 12; ++k) {
      for (u32 b = 0; b < 64; ++b) Put8(game::kSlotRows + 768 * s + 64 * k + b, RowByte(s, k, b));
    }
    for (u32 b = 0; b < 48; ++b) Put8(game::kSlotNames + 48 * s + b, NameByte(s, b));
  }
  Poison(kMachine, 368, 0xCD);
}

// The record the copy leaves for slot s: the copy's fields over the poisoned record.
std::vector<u8> ExpectedMachine(u32 s, u8 grade) {
  std::vector<u8> m(368, 0xCD);
  for (u32 b = 0; b < 48; ++b) m[b] = NameByte(s, b);
  m[47] = 0;
  for (u32 j = 0; j < 14; ++j) {
    const u32 half = PartWord(s, j) & 0xFFFF;
    m[48 + 2 * j] = static_cast<u8>(half);
    m[49 + 2 * j] = static_cast<u8>(half >> 8);
  }
  for (u32 k = 0; k < 4; ++k) {
    for (u32 b = 0; b < 15; ++b) m[80 + 15 * k + b] = RowByte(s, k, b);
  }
  m[166] = grade;
  return m;
}

std::vector<u8> MachineBytes() {
  std::vector<u8> m(368);
  for (u32 b = 0; b < 368; ++b) m[b] = Get8(kMachine + b);
  return m;
}

TEST(MachineSlotCopy, CopiesTheSelectedSlotThroughTheRealCopier) {
  for (u32 s = 0; s < 3; ++s) {
    SCOPED_TRACE("slot " + std::to_string(s));
    ResetRuntime();
    Rows rows({game::kSlotCopy, game::kCopyBytes});
    LaySlots();
    Put8(game::kSlotByte, static_cast<u8>(s));
    Put16(game::kPlayerRank, 15);
    MemorySnapshot before({{kMachine - 64, 368 + 128}, {game::kSlotParts, 0x2500}});
    lifted::Context ctx = NewGuestContext();
    std::vector<u32> heads;
    {
      LoopHeads loop(ctx);
      CallGuest(ctx, game::kSlotCopy);
      heads.assign(loop.Heads().begin(), loop.Heads().end());
    }
    // The part-number loop's 14 passes at the entry, before the copier's own loop heads.
    heads.resize(std::min<size_t>(heads.size(), 15));
    EXPECT_EQ(MachineBytes(), ExpectedMachine(s, 3));
    EXPECT_EQ(before.ChangesOutside({{kMachine, 368}}), "");
    ASSERT_EQ(heads.size(), 15u);
    EXPECT_EQ(std::vector<u32>(heads.begin(), heads.begin() + 14), std::vector<u32>(14, game::kSlotCopy));
    EXPECT_NE(heads[14], game::kSlotCopy);
  }
}

// A part word of the form 0xnnnnFFFF becomes the empty slot -1: only its low half is taken.
TEST(MachineSlotCopy, EmptyPartWordsKeepOnlyTheirLowHalf) {
  Rows rows({game::kSlotCopy, game::kCopyBytes});
  LaySlots();
  Put8(game::kSlotByte, 2);
  Put32(game::kSlotParts + 120 + 4 * 3, 0xFFFFFFFF);
  Put32(game::kSlotParts + 120 + 4 * 9, 0x1234FFFF);
  Call(game::kSlotCopy);
  EXPECT_EQ(Get16(kMachine + 48 + 6), 0xFFFF);
  EXPECT_EQ(Get16(kMachine + 48 + 18), 0xFFFF);
  EXPECT_EQ(Get16(kMachine + 48 + 8), PartWord(2, 4) & 0xFFFF);
}

TEST(MachineSlotCopy, CopierCallsInOrder) {
  Rows rows({game::kSlotCopy});
  StandIns s;
  s.Add(game::kCopyBytes);
  s.Strict({game::kSlotCopy});
  LaySlots();
  Put8(game::kSlotByte, 1);
  Call(game::kSlotCopy);
  const auto& calls = s.Calls(game::kCopyBytes);
  ASSERT_EQ(calls.size(), 5u);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(calls[k].Arg(0), kMachine + 80 + 15 * k) << k;
    EXPECT_EQ(calls[k].Arg(1), game::kSlotRows + 768 + 64 * k) << k;
    EXPECT_EQ(calls[k].Arg(2), 15u) << k;
    EXPECT_EQ(calls[k].Ra(), game::kSlotCopy + 16 + 8 * k) << k;
    EXPECT_EQ(calls[k].Sp(), kTestSp - 16) << k;
  }
  EXPECT_EQ(calls[4].Arg(0), kMachine);
  EXPECT_EQ(calls[4].Arg(1), game::kSlotNames + 48);
  EXPECT_EQ(calls[4].Arg(2), 48u);
  EXPECT_EQ(calls[4].Ra(), game::kSlotCopy + 48);
}

TEST(MachineSlotCopy, GradeFromTheHalfword) {
  const struct {
    i16 h;
    u8 grade;
  } cases[] = {{1, 5}, {10, 4}, {11, 3}, {20, 3}, {21, 2}, {30, 2}, {31, 1}, {0, 4}, {-5, 4},
               {2, 4}, {32767, 1}, {-32768, 4}};
  for (const auto& k : cases) {
    ResetRuntime();
    Rows rows({game::kSlotCopy, game::kCopyBytes});
    LaySlots();
    Put16(game::kPlayerRank, static_cast<u16>(k.h));
    Call(game::kSlotCopy);
    EXPECT_EQ(Get8(kMachine + 166), k.grade) << k.h;
    EXPECT_EQ(Get8(kMachine + 165), 0xCD) << k.h;
    EXPECT_EQ(Get8(kMachine + 167), 0xCD) << k.h;
  }
}

// ---- the step-start handler ----

constexpr u32 kDiscBuffer = 0x00700000, kSecondBuffer = 0x00800000, kSavedNext = 0x00123450;
constexpr u32 kStaleNext = 0x0BADBAD0;

struct Read {
  u32 target, a0, a1, a2, ra;
};

struct StepCase {
  u8 mode, step;
  u8 n;           // the byte +19
  u16 part;       // the part number of the step's slot (steps 2 and on)
  u32 v0;
  std::vector<Read> reads;
};

TEST(LoadingStepStart, ReadsByModeAndStep) {
  const u32 e = game::kStepStart;
  const StepCase cases[] = {
      {0, 0, 5, 0, 1, {{game::kReadFile, 2205, kDiscBuffer, 0, e + 16}}},
      {0, 0, 0xFF, 0, 1, {{game::kReadFile, 2199, kDiscBuffer, 0, e + 16}}},
      {0, 1, 5, 0, 1, {{game::kReadFile, 2300 + 0xC7, kDiscBuffer, 0, e + 24}}},
      {0, 2, 5, 123, 1, {{game::kPartModelRead, kMachine, 0, kDiscBuffer, e + 32}}},
      {0, 9, 5, 0x7FFF, 1, {{game::kPartModelRead, kMachine, 7, kDiscBuffer, e + 32}}},
      {0, 15, 5, 0, 1, {{game::kPartModelRead, kMachine, 13, kDiscBuffer, e + 32}}},
      {0, 2, 5, 0xFFFF, 0, {}},
      {0, 15, 5, 0xFFFF, 0, {}},
      {1, 0, 7, 0, 1, {{game::kReadFile, 2207, kSecondBuffer, 0, e + 40}}},
      {2, 0, 0x80, 0, 1, {{game::kReadFile, 2200 - 128, kSecondBuffer, 0, e + 48}}},
      {1, 1, 7, 0xFFFF, 1, {}},
      {2, 5, 7, 0xFFFF, 1, {}},
      {3, 0, 7, 0, 1, {}},
      {255, 4, 7, 0xFFFF, 1, {}},
  };
  for (const StepCase& t : cases) {
    SCOPED_TRACE("mode " + std::to_string(t.mode) + " step " + std::to_string(t.step));
    ResetRuntime();
    Rows rows({game::kStepStart});
    StandIns s;
    s.Add(game::kReadFile, StandIns::Returns(1));
    s.Add(game::kPartModelRead, StandIns::Returns(1));
    s.Strict({game::kStepStart});
    Put32(game::kHubPreviewWork, kWork);
    Put32(game::kMachineWord, kMachine);
    Put32(game::kLoadBufferWord, kDiscBuffer);
    Poison(kWork, 26784, 0xCD);
    Poison(kMachine, 368, 0xCD);
    Put8(kWork + 6, t.step);
    Put8(kWork + 19, t.n);
    Put32(kWork + 24, kSecondBuffer);
    Put32(kWork + 26776, kSavedNext);
    Put8(kWork + 26780, t.mode);
    Put8(kMachine + 164, 0xC7);
    for (u32 i = 0; i < 14; ++i) Put16(kMachine + 48 + 2 * i, static_cast<u16>(0x1111 * (i + 1)));
    if (t.step >= 2) Put16(kMachine + 48 + 2 * (t.step - 2u), t.part);
    Put32(game::kFreeAddress, kStaleNext);
    MemorySnapshot before({{kMachine, 368 + 26784}, {game::kFreeAddress - 16, 32}});
    const CallResult r = Call(game::kStepStart, {}, Returns::kWord);
    EXPECT_EQ(r.v0, t.v0);
    EXPECT_EQ(Get32(game::kFreeAddress), t.step == 0 ? kSavedNext : kStaleNext);
    EXPECT_EQ(before.ChangesOutside({{game::kFreeAddress, 4}}), "");
    ASSERT_EQ(s.Order().size(), t.reads.size());
    for (size_t k = 0; k < t.reads.size(); ++k) {
      const Read& want = t.reads[k];
      ASSERT_EQ(s.Order()[k], want.target);
      const RecordedCall& got = s.Calls(want.target)[0];
      EXPECT_EQ(got.Arg(0), want.a0);
      EXPECT_EQ(got.Arg(1), want.a1);
      EXPECT_EQ(got.Arg(2), want.a2);
      if (want.target == game::kReadFile) {
        EXPECT_EQ(got.Arg(3), 0u);
      }
      EXPECT_EQ(got.Ra(), want.ra);
      EXPECT_EQ(got.Sp(), kTestSp - 16);
    }
  }
}

}  // namespace
