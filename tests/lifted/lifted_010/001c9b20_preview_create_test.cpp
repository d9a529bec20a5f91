// The machine preview panel's creation at its interface: the 15808-byte record on a poisoned heap
// block compared byte for byte with one built here from the record's table of creation values,
// the owner slot's handler words exchanged and saved in the setup record, the second slot's draw
// word, the calls with their registers and return addresses (the last one a tail call), and a
// claim of slot 260 that fails. Stand-ins for every callee.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSize = 15808, kSetupSize = 0xA500;
constexpr u32 kOwner = 37;

void Word(std::vector<u8>& b, u32 offset, u32 value) { std::memcpy(&b[offset], &value, 4); }

// The record the creation leaves over poison, from its table of creation values.
std::vector<u8> ExpectedRecord(u8 poison, u32 owner, i32 second, u32 state_word, u32 shown, u8 model_index) {
  std::vector<u8> b(kSize, poison);
  Word(b, 0x1900, owner);
  Word(b, 0x1904, static_cast<u32>(second));
  const float colours[5][4] = {
      {128, 128, 128, 30}, {255, 128, 0, 64}, {76, 181, 232, 64}, {255, 0, 0, 128}, {128, 128, 128, 128}};
  for (u32 e = 0; e < 5; ++e)
    for (u32 k = 0; k < 4; ++k) Word(b, 0x3CD0 + 16 * e + 4 * k, Bits(colours[e][k]));
  Word(b, 0x3D20, 68);
  Word(b, 0x3D24, 0);
  for (u32 o : {0x3D28u, 0x3D2Cu, 0x3D30u, 0x3D34u, 0x3D74u, 0x3D90u, 0x3D94u, 0x3DA0u, 0x3DA4u}) Word(b, o, 0);
  Word(b, 0x3D70, model_index);
  Word(b, 0x3D7C, state_word);
  Word(b, 0x3D80, shown);
  b[0x3D84] = 0;
  b[0x3DA8] = 1;
  for (u32 o = 0x3DA9; o <= 0x3DAD; ++o) b[o] = 0;
  b[0x3DAE] = static_cast<u8>(shown);
  b[0x3DAF] = 0;
  return b;
}

struct Fixture {
  u32 record = 0, setup = 0;
};

Fixture Lay(StandIns& s, FixtureHeap& heap, u8 poison, u32 shown, u8 model_index, u32 claim = 260) {
  Fixture f;
  f.record = heap.Alloc(kSize);
  Poison(f.record, kSize, poison);
  f.setup = heap.Alloc(kSetupSize);
  Poison(f.setup, kSetupSize, 0x5A);
  Put32(f.setup + 0xA2E0, kOwner);
  Put8(f.setup + 0xA43B, model_index);
  Put32(game::kDataWord, f.setup);
  Put32(game::kPartSlot, shown);
  Put32(game::kCursorItem, 0x12345678);
  Put32(game::kUpdateWords + 4 * kOwner, 0x00111110);
  Put32(game::kDrawWords + 4 * kOwner, 0x00222220);
  Put32(game::kCloseWords + 4 * kOwner, 0x00333330);
  s.Add(game::kSlotAllocate, StandIns::Returns(claim));
  s.Add(game::kAllocate, StandIns::Returns(f.record));
  s.Add(game::kCopyMatrix);
  s.Add(game::kRamps);
  s.Add(game::kGradients, StandIns::Returns(0x77));
  return f;
}

void ExpectBytes(u32 address, const std::vector<u8>& expected) {
  const std::vector<u8> got = GetBytes(address, static_cast<u32>(expected.size()));
  for (u32 o = 0; o < expected.size(); ++o) {
    if (got[o] != expected[o]) {
      ADD_FAILURE() << "record +0x" << std::hex << o << ": 0x" << int{got[o]} << ", expected 0x" << int{expected[o]};
      return;
    }
  }
}

// The record over two poisons, with the shown slot's low byte and the model entry byte read
// unsigned.
TEST(PreviewCreate, FillsTheRecordByteForByte) {
  Rows rows({game::kPreviewPanel});
  struct Case {
    u8 poison;
    u32 shown;
    u8 model_index;
  };
  for (const Case& t : {Case{0xCD, 13, 0xF0}, Case{0x00, 0, 3}, Case{0xFF, 7, 0}}) {
    SCOPED_TRACE(::testing::Message() << int{t.poison} << " slot " << t.shown);
    StandIns s;
    FixtureHeap heap;
    const Fixture f = Lay(s, heap, t.poison, t.shown, t.model_index);
    Call(game::kPreviewPanel, {});
    EXPECT_EQ(Get32(game::kPanelWord), f.record);
    ExpectBytes(f.record, ExpectedRecord(t.poison, kOwner, 260, 0x12345678, t.shown, t.model_index));
  }
}

TEST(PreviewCreate, TakesOverTheOwnerSlotAndDrawsAgainInSlot260) {
  Rows rows({game::kPreviewPanel});
  StandIns s;
  FixtureHeap heap;
  Poison(game::kUpdateWords, 0x1800, 0xEE);
  const Fixture f = Lay(s, heap, 0xCD, 4, 1);
  const MemorySnapshot before({{game::kUpdateWords, 0x1800}, {f.setup, kSetupSize}});
  Call(game::kPreviewPanel, {});
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * kOwner), 0x001CC7A8u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * kOwner), 0x001CDF18u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * kOwner), 0x001CEE58u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 260), 0x001CDF18u);
  EXPECT_EQ(Get32(f.setup + 0xA368), 0x00111110u);
  EXPECT_EQ(Get32(f.setup + 0xA36C), 0x00222220u);
  EXPECT_EQ(Get32(f.setup + 0xA370), 0x00333330u);
  // Slot 260's update and close words, every other slot and the rest of the setup record stay.
  EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 4 * kOwner, 4}, {game::kDrawWords + 4 * kOwner, 4},
                                   {game::kCloseWords + 4 * kOwner, 4}, {game::kDrawWords + 4 * 260, 4},
                                   {f.setup + 0xA368, 12}}),
            "");
}

TEST(PreviewCreate, CallsItsServicesInOrderAndEndsInATailCall) {
  Rows rows({game::kPreviewPanel});
  StandIns s;
  FixtureHeap heap;
  const Fixture f = Lay(s, heap, 0xCD, 4, 1);
  const CallResult r = Call(game::kPreviewPanel, {}, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kCopyMatrix, game::kCopyMatrix, game::kRamps,
                           game::kGradients}));
  struct Expect {
    u32 target, index, ra, a0, a1;
  };
  const Expect calls[] = {
      {game::kSlotAllocate, 0, 0x001CC580, 260, 0},
      {game::kAllocate, 0, 0x001CC588, kSize, 0},
      {game::kCopyMatrix, 0, 0x001CC590, f.record + 0x1910, 0x003EE9A0},
      {game::kCopyMatrix, 1, 0x001CC598, f.record + 0x1950, 0x003EE9E0},
      {game::kRamps, 0, 0x001CC5A0, f.record, f.setup + 0x8000},
      {game::kGradients, 0, kReturnSentinel, f.record + 0x1400, f.setup + 0x8FE0},
  };
  for (const Expect& e : calls) {
    SCOPED_TRACE(::testing::Message() << std::hex << e.target << " #" << e.index);
    const RecordedCall& call = s.Calls(e.target)[e.index];
    EXPECT_EQ(call.Ra(), e.ra);
    EXPECT_EQ(call.Arg(0), e.a0);
    if (e.target != game::kSlotAllocate) {
      EXPECT_EQ(call.Arg(1), e.a1);
    }
  }
  // The tail call runs on the caller's sp, the others inside the creation's frame.
  const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]);
  EXPECT_EQ(s.Calls(game::kGradients)[0].Sp(), sp);
  EXPECT_EQ(s.Calls(game::kRamps)[0].Sp(), sp - 16);
  EXPECT_EQ(r.v0, 0x77u) << "the tail-called routine's result passed on";
}

// Slot 260 in use: the record keeps -1 and no draw word is written anywhere.
TEST(PreviewCreate, ASecondSlotInUseInstallsNoSecondDraw) {
  Rows rows({game::kPreviewPanel});
  StandIns s;
  FixtureHeap heap;
  Poison(game::kUpdateWords, 0x1800, 0xEE);
  const Fixture f = Lay(s, heap, 0xCD, 4, 1, 0xFFFFFFFF);
  const MemorySnapshot before({{game::kUpdateWords, 0x1800}});
  Call(game::kPreviewPanel, {});
  EXPECT_EQ(Get32(f.record + 0x1904), 0xFFFFFFFFu);
  EXPECT_EQ(before.ChangesOutside({{game::kUpdateWords + 4 * kOwner, 4}, {game::kDrawWords + 4 * kOwner, 4},
                                   {game::kCloseWords + 4 * kOwner, 4}}),
            "");
  ExpectBytes(f.record, ExpectedRecord(0xCD, kOwner, -1, 0x12345678, 4, 1));
}

}  // namespace
}  // namespace zo2zori::testing
