// The menu exit work 0x1e5a28 at its interface, on poisoned guest memory with patterned menu data
// sets: whole runs per menu result word, both 4736-byte machine records and menu data set 1
// compared byte for byte with a small model of the copies built here from the record layout
// (sub-record k at the same offset in the menu copy, the slot copy pairs, the byte rows), the
// release of the menu heap blocks, the budget points of each stage, the exit paths by entry and
// result word, and the mode dispatch through a fixture table of the routine's labels. The
// validation, the picture rebuild, the uploads and the reload are recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecordSize = 4736;
constexpr u32 kSetSize = 0xA480;
constexpr u32 kCostValue = 0x00012345;

// The sub-records of a MachineRecord: {offset, size}.
constexpr std::pair<u32, u32> kSubRecords[14] = {{0x80, 160},  {0x120, 176}, {0x1d0, 192}, {0x290, 208},
                                                 {0x360, 144}, {0x3f0, 208}, {0x4c0, 144}, {0x550, 144},
                                                 {0x5e0, 144}, {0x670, 144}, {0x700, 160}, {0x7a0, 160},
                                                 {0x840, 144}, {0x8d0, 176}};

u8 Pattern(u32 a) { return static_cast<u8>((a * 2654435761u) >> 24); }

class ExitWork : public ::testing::Test {
 protected:
  void SetUp() override {
    Poison(game::kMachineRecord0, 2 * kRecordSize);
    for (u32 a = game::kMenuDataBlock0; a < game::kMenuDataBlock0 + 2 * kSetSize; ++a) Put8(a, Pattern(a));
    Poison(game::kPlayer2, 16);
    Poison(0x00427DC0, 0x200);
    // Rows: set 0 row 2 and set 1 row 1 selected; word 14 and value bytes.
    Put8(game::kSlotByte, 2);
    Put8(game::kMenuDataBlock0Variant, 0x41);
    Put8(game::kAssemblySelection, 1);
    Put8(game::kMenuDataBlock1Variant, 0xff);
    const u32 row0 = 0x00411F10 + 60 * 2;
    for (u32 k = 0; k < 14; ++k) Put32(row0 + 4 * k, k == 3 ? 0xffffffff : 0x00010000 * k + 5 + k);
    // MenuSlotRecords' address words and MenuRecordTargets as the set-up leaves them.
    const u32 slots0[14] = {0x412360, 0x412400, 0x4124b0, 0x412570, 0x412640, 0x4126d0, 0x4127a0,
                            0x412830, 0x4128c0, 0x412950, 0x4129e0, 0x412a80, 0x412b20, 0x412bb0};
    for (u32 k = 0; k < 14; ++k) {
      Put32(0x0041434C + 4 * k, slots0[k]);
      Put32(0x0041E7CC + 4 * k, 0x0041C760 + kSubRecords[k].first);
    }
    // The menu heap blocks: the word 0x440b60 and the 28 words of the set, three of them set.
    Put32(game::kMenuPackWord, 0x00700000);
    Put32(game::kDataWord, game::kMenuDataBlock0);
    for (u32 i = 0; i < 28; ++i) Put32(game::kMenuDataBlock0 + 0xa2f0 + 4 * i, 0);
    Put32(game::kMenuDataBlock0 + 0xa2f0, 0x00710000);
    Put32(game::kMenuDataBlock0 + 0xa2f0 + 4 * 9, 0x00720000);
    Put32(game::kMenuDataBlock0 + 0xa2f0 + 4 * 27, 0x00730000);
    for (u32 k = 0; k < 14; ++k) Put32(game::kSourceSlots + 4 * k, 0);
    Put32(game::kMenuState, 7);
    Put32(game::kExitKind, 0);
    PutJumpTable(game::kModeTable435440, {0x1e8d5c, 0x1e8d80, 0x1e8d88, 0x1e8d78, 0x1e8d5c, 0x1e8d80, 0x1e8d88});
  }

  static void Stand(StandIns& s) {
    for (u32 a : {game::kHeapFree, game::kPictures, game::kUpload, game::kValidate, game::kReload}) s.Add(a);
    s.Add(game::kCost, StandIns::Returns(kCostValue));
  }

  std::vector<u8> Before(u32 a, u32 n) { return GetBytes(a, n); }

  // MachineRecord 0 as the model says it ends, from what memory held before.
  std::vector<u8> Record0Model(const std::vector<u8>& before) {
    std::vector<u8> r = before;
    const i32 e = static_cast<i8>(Get8(game::kSlotByte));
    const u32 row = 0x00411F10 + 60 * e;
    auto put16 = [&](u32 off, u32 v) {
      r[off] = static_cast<u8>(v);
      r[off + 1] = static_cast<u8>(v >> 8);
    };
    auto put32 = [&](u32 off, u32 v) {
      for (u32 i = 0; i < 4; ++i) r[off + i] = static_cast<u8>(v >> (8 * i));
    };
    for (u32 k = 0; k < 14; ++k) put16(2 * k, (Get32(row + 4 * k) + 1) & 0xffff);
    put32(0x1c, Get32(row + 56));
    put16(0x20, Get8(game::kMenuDataBlock0Variant) + 1);
    put32(0x64, kCostValue);
    for (u32 i = 0x80; i < 0x980; ++i) r[i] = Get8(0x004122E0 + i);
    for (u32 rr = 0; rr < 4; ++rr)
      for (u32 i = 0; i < 15; ++i) r[0x24 + 16 * rr + i] = Get8(game::kSlotRows + 768 * e + 64 * rr + 4 * i);
    return r;
  }
};

TEST_F(ExitWork, OtherResultWordsRebuildRecord0AndLeaveRecord1Alone) {
  Rows rows({game::kMenuExitWork});
  for (u32 result : {0u, 2u, 3u, 5u, 0xffffffffu}) {
    SCOPED_TRACE(result);
    SetUp();
    Put32(game::kExitKind, result);
    StandIns s;
    Stand(s);
    const std::vector<u8> before0 = Before(game::kMachineRecord0, kRecordSize);
    const std::vector<u8> expected0 = Record0Model(before0);
    MemorySnapshot snapshot({{game::kMachineRecord0, 2 * kRecordSize},
                             {game::kMenuDataBlock0, 2 * kSetSize},
                             {game::kPlayer2, 16},
                             {0x00427DC0, 0x200},
                             {game::kMenuPackWord, 0x80}});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kMenuExitWork);
    (void)r;
    EXPECT_EQ(GetBytes(game::kMachineRecord0, kRecordSize), expected0);
    EXPECT_EQ(snapshot.ChangesOutside({{game::kMachineRecord0, kRecordSize}, {game::kMenuPackWord, 4}}), "");
    EXPECT_EQ(Get32(game::kMenuPackWord), 0u);
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xa2f0), 0x00710000u);  // the released words keep their values
    // The releases: 0x440b60's block, then the three set words in ascending order.
    ASSERT_EQ(s.Calls(game::kHeapFree).size(), 4u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), 0x00700000u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), 0x001E5A68u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[1].Arg(0), 0x00710000u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[2].Arg(0), 0x00720000u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[3].Arg(0), 0x00730000u);
    EXPECT_EQ(s.Calls(game::kHeapFree)[3].Ra(), 0x001E5A98u);
    const RecordedCall& cost = s.Calls(game::kCost).back();
    EXPECT_EQ(cost.Arg(0), 0x00411F10u + 120);
    EXPECT_EQ(cost.Arg(1), 0x0041434Cu);
    EXPECT_EQ(cost.Ra(), 0x001E5B40u);
    EXPECT_EQ(s.Calls(game::kValidate).back().Arg(0), game::kMachineRecord0);
    EXPECT_EQ(s.Calls(game::kValidate).back().Ra(), 0x001E8D30u);
    EXPECT_TRUE(s.Calls(game::kPictures).empty());
    EXPECT_TRUE(s.Calls(game::kReload).empty());  // mode 7, result not 1: no loader call
    EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), 0x003F8650u);
    // Budget points of stages 1 to 5 and the dispatch, in counts per head.
    EXPECT_EQ(heads.Count(game::kMenuExitWork), 1u);
    EXPECT_EQ(heads.Count(0x1e5a68), 1u);
    EXPECT_EQ(heads.Count(0x1e5a70), 14u);
    EXPECT_EQ(heads.Count(0x1e5a78), 28u);
    EXPECT_EQ(heads.Count(0x1e5a98), 28u);
    EXPECT_EQ(heads.Count(0x1e5ad8), 14u);
    EXPECT_EQ(heads.Count(0x1e5b40), 1u);
    for (auto [head, n] : std::vector<std::pair<u32, size_t>>{
             // clang-format off
             {0x1e5bbc, 5}, {0x1e5c74, 5}, {0x1e5d50, 6}, {0x1e5e08, 6}, {0x1e5ee4, 4}, {0x1e5fc0, 6},
             {0x1e609c, 4}, {0x1e6178, 4}, {0x1e6254, 4}, {0x1e6330, 4}, {0x1e640c, 5}, {0x1e64c4, 5},
             {0x1e657c, 4}, {0x1e6658, 5}, {0x1e66e0, 5}, {0x1e6700, 15}, {0x1e8d30, 1}, {0x1e8d88, 1}}) {
             // clang-format on
      EXPECT_EQ(heads.Count(head), n) << std::hex << head;
    }
    EXPECT_EQ(heads.Heads().size(), 72u + 15 + 40 + 27 + 20 + 2);
  }
}

// MachineRecord 1 and menu data set 1 after the value-1 path, from the model.
TEST_F(ExitWork, ResultOneTakesTheRecordAndTheSlotBlocksOver) {
  Rows rows({game::kMenuExitWork});
  Put32(game::kExitKind, 1);
  Put16(game::kTakenHalf, 0x7fff);
  const i16 halves[14] = {-1, 250, -250, 0, 99, 100, -100, 7, -1, 1, 2, 3, 4, 5};
  for (u32 i = 0; i < 14; ++i) Put16(game::kTaken + 0x30 + 2 * i, static_cast<u16>(halves[i]));
  Put16(game::kTaken + 0x4c, 0xbeef);
  Put8(game::kTaken + 0xa7, 0x9a);
  // Slots 0, 1, 7 (unaligned source), 10, 12 and 13 set; the others empty.
  const u32 sources[14] = {0x00500000, 0x00500100, 0, 0, 0, 0, 0, 0x00500205, 0, 0, 0x00500400, 0, 0x00500600,
                           0x00500700};
  for (u32 k = 0; k < 14; ++k) Put32(game::kSourceSlots + 4 * k, sources[k]);
  for (u32 a = 0x00500000; a < 0x00500800; ++a) Put8(a, static_cast<u8>(Pattern(a) ^ 0x5a));
  Put8(0x00500400 + 0x80, 0x80);  // block 10's flag, as slot 10's source brings it
  const std::vector<u8> set1 = GetBytes(game::kMenuDataBlock1, kSetSize),
                        rec1 = GetBytes(game::kMachineRecord1, kRecordSize);
  const std::vector<u8> expected0 = Record0Model(GetBytes(game::kMachineRecord0, kRecordSize));

  // The model: row 0 and MachineRecord 1's head, then the pairs, then block 11 from block 10.
  std::vector<u8> m1 = rec1, ms = set1;
  auto p16 = [](std::vector<u8>& v, u32 off, u32 x) {
    v[off] = static_cast<u8>(x);
    v[off + 1] = static_cast<u8>(x >> 8);
  };
  auto p32 = [](std::vector<u8>& v, u32 off, u32 x) {
    for (u32 i = 0; i < 4; ++i) v[off + i] = static_cast<u8>(x >> (8 * i));
  };
  const u32 rows1 = 0x0041C390 - game::kMenuDataBlock1;
  ms[0x0041E7CA - game::kMenuDataBlock1] = 0;
  for (u32 i = 0; i < 14; ++i) {
    const i32 q = halves[i] % 100;
    p32(ms, rows1 + 4 * i, static_cast<u32>(q));
    p16(m1, 2 * i, static_cast<u32>(q + 1) & 0xffff);
  }
  p32(m1, 0x1c, 0xbeef);
  p16(m1, 0x20, 0x8000);
  for (u32 k = 0; k < 14; ++k) {
    if (sources[k] == 0) continue;
    const auto [off, size] = kSubRecords[k];
    for (u32 i = 0; i < size; ++i) {
      m1[off + i] = Get8(sources[k] + i);
      ms[0x0041C760 + off - game::kMenuDataBlock1 + i] = m1[off + i];
    }
  }
  {
    u32 w10 = 0;
    for (u32 i = 0; i < 4; ++i) w10 |= static_cast<u32>(ms[rows1 + 40 + i]) << (8 * i);
    p32(ms, rows1 + 44, w10);
    for (u32 i = 0; i < 160; ++i)
      ms[0x0041CF00 - game::kMenuDataBlock1 + i] = ms[0x0041CE60 - game::kMenuDataBlock1 + i];
  }

  StandIns s;
  Stand(s);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kMenuExitWork);
  EXPECT_EQ(GetBytes(game::kMachineRecord0, kRecordSize), expected0);
  EXPECT_EQ(GetBytes(game::kMachineRecord1, kRecordSize), m1);
  EXPECT_EQ(GetBytes(game::kMenuDataBlock1, kSetSize), ms);
  EXPECT_EQ(Get16(0x003B8F16), 0x9au);
  EXPECT_EQ(Get8(0x003B8F15), 0xcdu);
  EXPECT_EQ(Get8(0x003B8F18), 0xcdu);
  // Budget points of the value-1 stages: the head loop, the pairs (slot 7 unaligned), block 11.
  for (auto [head, n] : std::vector<std::pair<u32, size_t>>{
           // clang-format off
           {0x1e67a0, 14}, {0x1e68a4, 5}, {0x1e6948, 5}, {0x1e6a24, 5}, {0x1e6ae8, 5}, {0x1e7400, 4},
           {0x1e752c, 4}, {0x1e7468, 0}, {0x1e74d0, 0}, {0x1e79a8, 5}, {0x1e7a50, 5}, {0x1e7cb0, 4}, {0x1e7d74, 4},
           {0x1e7e70, 5}, {0x1e7f34, 5}, {0x1e8018, 5}, {0x1e6be4, 0}, {0x1e8090, 0}}) {
           // clang-format on
    EXPECT_EQ(heads.Count(head), n) << std::hex << head;
  }
  EXPECT_TRUE(s.Calls(game::kPictures).empty());
  // Result 1 and mode 7: the common tail ends with the reload of variant 1 as a jump.
  ASSERT_EQ(s.Calls(game::kReload).size(), 1u);
  EXPECT_EQ(s.Calls(game::kReload)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kReload)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(game::kReload)[0].Sp(), kTestSp);
}

TEST_F(ExitWork, ResultOneWithFlagClearAndNoSlotsWritesOnlyTheHead) {
  Rows rows({game::kMenuExitWork});
  Put32(game::kExitKind, 1);
  Put8(0x0041CEE0, 0);
  const std::vector<u8> set1 = GetBytes(game::kMenuDataBlock1, kSetSize);
  MemorySnapshot snapshot({{game::kMachineRecord1, kRecordSize}, {game::kMenuDataBlock1, kSetSize}});
  StandIns s;
  Stand(s);
  lifted::Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMenuExitWork);
  // Row 0 words 0-13, the index byte, the head halfwords and +0x1c, +0x20 only.
  EXPECT_EQ(snapshot.ChangesOutside(
                {{game::kMachineRecord1, 0x22}, {game::kAssemblyItemTable, 56}, {game::kAssemblySelection, 1}}),
            "");
  // Row word 11 keeps the remainder of its own halfword (poison 0xcdcd = -12851): no take-over.
  EXPECT_EQ(Get32(game::kAssemblyItemTable + 44), static_cast<u32>(-51));
  EXPECT_EQ(Get16(game::kMachineRecord1 + 22), static_cast<u16>(-50));
  EXPECT_EQ(GetBytes(0x0041CF00, 160), std::vector<u8>(set1.begin() + (0x0041CF00 - game::kMenuDataBlock1),
                                                      set1.begin() + (0x0041CFA0 - game::kMenuDataBlock1)));
}

TEST_F(ExitWork, ResultFourRebuildsRecord1FromSet1AndUploadsBothPictures) {
  Rows rows({game::kMenuExitWork});
  Put32(game::kExitKind, 4);
  const u32 row1 = 0x0041C390 + 60;
  for (u32 k = 0; k < 15; ++k) Put32(row1 + 4 * k, 0xabcd0000 + 3 * k);
  std::vector<u8> m1 = GetBytes(game::kMachineRecord1, kRecordSize);
  for (u32 k = 0; k < 14; ++k) {
    const u32 v = (Get32(row1 + 4 * k) + 1) & 0xffff;
    m1[2 * k] = static_cast<u8>(v);
    m1[2 * k + 1] = static_cast<u8>(v >> 8);
  }
  const u32 w14 = Get32(row1 + 56);
  for (u32 i = 0; i < 4; ++i) m1[0x1c + i] = static_cast<u8>(w14 >> (8 * i));
  m1[0x20] = 0x00;
  m1[0x21] = 0x01;  // 0xff + 1
  for (u32 i = 0x80; i < 0x980; ++i) m1[i] = Get8(0x0041C760 + i);
  for (u32 r = 0; r < 4; ++r)
    for (u32 i = 0; i < 15; ++i) m1[0x24 + 16 * r + i] = Get8(0x0041D170 + 64 * r + 4 * i);
  const std::vector<u8> expected0 = Record0Model(GetBytes(game::kMachineRecord0, kRecordSize));
  MemorySnapshot snapshot({{game::kMenuDataBlock0, 2 * kSetSize}});
  StandIns s;
  Stand(s);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kMenuExitWork);
  EXPECT_EQ(GetBytes(game::kMachineRecord0, kRecordSize), expected0);
  EXPECT_EQ(GetBytes(game::kMachineRecord1, kRecordSize), m1);
  EXPECT_EQ(snapshot.Describe(), "");
  ASSERT_EQ(s.Calls(game::kPictures).size(), 2u);
  const RecordedCall& p0 = s.Calls(game::kPictures)[0];
  EXPECT_EQ(std::vector<u64>({p0.Arg(0), p0.Arg(1), p0.Arg(2), p0.Ra()}), std::vector<u64>({0, 0, 0, 0x1e8c64}));
  const RecordedCall& p1 = s.Calls(game::kPictures)[1];
  EXPECT_EQ(std::vector<u64>({p1.Arg(0), p1.Arg(1), p1.Arg(2), p1.Ra()}),
            std::vector<u64>({1536, 64, 1, 0x1e8c78}));
  EXPECT_EQ(p1.gpr[lifted::kS0], 0x00409F10u);
  ASSERT_EQ(s.Calls(game::kUpload).size(), 2u);
  const RecordedCall& u0 = s.Calls(game::kUpload)[0];
  EXPECT_EQ(std::vector<u64>({u0.Arg(0), u0.Arg(1), u0.Arg(2), u0.Arg(3), u0.Arg(4), u0.Ra()}),
            std::vector<u64>({game::kMenuDataBlock0, 0, 1, 0, 0, 0x1e8c90}));
  const RecordedCall& u1 = s.Calls(game::kUpload)[1];
  EXPECT_EQ(std::vector<u64>({u1.Arg(0), u1.Arg(1), u1.Arg(2), u1.Arg(3), u1.Arg(4), u1.Ra()}),
            std::vector<u64>({game::kMenuDataBlock1, 0, 1, 1536, 64, 0x1e8cac}));
  EXPECT_TRUE(CallsAre(s, {game::kHeapFree, game::kHeapFree, game::kHeapFree, game::kHeapFree, game::kCost,
                           game::kPictures, game::kPictures, game::kUpload, game::kUpload, game::kValidate}));
  for (auto [head, n] : std::vector<std::pair<u32, size_t>>{
           // clang-format off
           {0x1e8090, 14}, {0x1e8160, 5}, {0x1e8218, 5}, {0x1e82f4, 6}, {0x1e83ac, 6}, {0x1e8488, 4},
           {0x1e8564, 6}, {0x1e8640, 4}, {0x1e871c, 4}, {0x1e87f8, 4}, {0x1e88d4, 4}, {0x1e89b0, 5},
           {0x1e8a68, 5}, {0x1e8b20, 4}, {0x1e8bfc, 5}, {0x1e8c64, 1}, {0x1e8c78, 1}, {0x1e8c90, 1},
           {0x1e8cac, 1}, {0x1e8cc8, 5}, {0x1e8ce8, 15}, {0x1e67a0, 0}}) {
           // clang-format on
    EXPECT_EQ(heads.Count(head), n) << std::hex << head;
  }
}

// The exit paths: {table word for mode 0, result word before, result word the first reload
// leaves (or -1: unchanged), the loader variants in order, whether the last is the final jump}.
struct ExitCase {
  u32 label;
  u32 result, after;
  std::vector<u32> variants;
  bool final_jump;
};

TEST_F(ExitWork, ExitPathsByEntryAndResultWord) {
  Rows rows({game::kMenuExitWork});
  // clang-format off
  const std::vector<ExitCase> cases = {
      {0x1e8d5c, 1, 1, {1}, true},        {0x1e8d5c, 0, 1, {0, 1}, true}, {0x1e8d5c, 0, 0, {0}, false},
      {0x1e8d80, 0, 1, {2, 1}, true},     {0x1e8d80, 2, 2, {2}, false},   {0x1e8d78, 1, 1, {1}, true},
      {0x1e8d78, 5, 5, {}, false},        {0x1e8d88, 1, 1, {1}, true},    {0x1e8d88, 0, 0, {}, false},
  };
  // clang-format on
  for (const ExitCase& x : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << x.label << " result " << x.result);
    SetUp();
    Put32(game::kMenuState, 0);
    Put32(game::kModeTable435440, x.label);
    Put32(game::kExitKind, x.result);
    StandIns s;
    Stand(s);
    s.Add(game::kReload, [&x](lifted::Context&) { Put32(game::kExitKind, x.after); });
    lifted::Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMenuExitWork);
    std::vector<u32> seen;
    for (const RecordedCall& call : s.Calls(game::kReload)) seen.push_back(static_cast<u32>(call.Arg(0)));
    EXPECT_EQ(seen, x.variants);
    if (!x.variants.empty()) {
      const RecordedCall& last = s.Calls(game::kReload).back();
      EXPECT_EQ(last.Ra() == kReturnSentinel, x.final_jump);
      if (x.final_jump) {
        EXPECT_EQ(last.Sp(), kTestSp);
      }
      if (x.variants.size() == 2 || !x.final_jump) {
        EXPECT_EQ(s.Calls(game::kReload)[0].Ra(), x.label == 0x1e8d80 ? 0x1e8d88u : 0x1e8d78u);
      }
    }
    if (!x.final_jump) {
      EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kV0]), 0x003F8650u);
      EXPECT_EQ(static_cast<u32>(ctx.gpr[lifted::kA0]), 1u);
    }
  }
}

// Mode words 7, 0x7fffffff and negative take the common tail without reading the table.
TEST_F(ExitWork, ModesOutsideTheTableTakeTheCommonTail) {
  Rows rows({game::kMenuExitWork});
  for (u32 mode : {7u, 8u, 9u, 0x7fffffffu, 0xffffffffu, 0x80000000u}) {
    SCOPED_TRACE(mode);
    SetUp();
    Put32(game::kMenuState, mode);
    Put32(game::kExitKind, 1);
    Poison(game::kModeTable435440, 28);  // the table is not read: a word read would be a jump to 0xcdcdcdcd
    StandIns s;
    Stand(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMenuExitWork);
    EXPECT_EQ(heads.Count(0x1e8d88), 1u);
    ASSERT_EQ(s.Calls(game::kReload).size(), 1u);
    EXPECT_EQ(s.Calls(game::kReload)[0].Ra(), kReturnSentinel);
  }
}

// Every label a table word may name: the routine goes on there; a budget point changes the mode
// word to 7 at the label's first arrival so that the run ends through the common tail.
TEST_F(ExitWork, TableWordsNamingLabelsResumeThere) {
  Rows rows({game::kMenuExitWork});
  // The index of the first dispatch head in a plain run.
  size_t first_dispatch = 0;
  {
    StandIns s;
    Stand(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kMenuExitWork);
    const auto& h = heads.Heads();
    first_dispatch = std::find(h.begin(), h.end(), 0x1e8d30u) - h.begin();
    ASSERT_LT(first_dispatch, h.size());
  }
  // {label, heads of the label's own stretch that must appear after it}.
  const std::vector<std::pair<u32, u32>> labels = {
      // clang-format off
      {0x1e5a28, 0x1e5a68}, {0x1e5a68, 0x1e5a70}, {0x1e5a98, 0x1e5ad8}, {0x1e5b40, 0x1e5b5c},
      {0x1e8c64, 0x1e8c78}, {0x1e8c78, 0x1e8c90}, {0x1e8c90, 0x1e8cac}, {0x1e8cac, 0x1e8cc8},
      {0x1e8d30, 0x1e8d88}};
      // clang-format on
  for (auto [label, next] : labels) {
    SCOPED_TRACE(::testing::Message() << std::hex << label);
    SetUp();
    Put32(game::kMenuState, 3);
    Put32(game::kModeTable435440 + 12, label);
    StandIns s;
    Stand(s);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.At(first_dispatch + 2, [](lifted::Context&) { Put32(game::kMenuState, 7); });
    CallGuest(ctx, game::kMenuExitWork);
    const auto& h = heads.Heads();
    ASSERT_GT(h.size(), first_dispatch + 2);
    EXPECT_EQ(h[first_dispatch + 1], label);
    EXPECT_NE(std::find(h.begin() + first_dispatch + 1, h.end(), next), h.end());
    EXPECT_EQ(h.back(), 0x1e8d88u);
  }
}

TEST_F(ExitWork, TableWordOutsideTheRoutineIsAJumpWithTheDispatchRegisters) {
  Rows rows({game::kMenuExitWork});
  constexpr u32 kElsewhere = 0x00100800;
  Put32(game::kMenuState, 5);
  Put32(game::kModeTable435440 + 20, kElsewhere);
  StandIns s;
  Stand(s);
  s.Add(kElsewhere);
  lifted::Context ctx = NewGuestContext();
  std::vector<std::string> slips;
  CallGuestChecked(ctx, game::kMenuExitWork, Returns::kNothing, &slips);
  ASSERT_EQ(s.Calls(kElsewhere).size(), 1u);
  const RecordedCall& jump = s.Calls(kElsewhere)[0];
  EXPECT_EQ(jump.Arg(0), kElsewhere);
  EXPECT_EQ(jump.gpr[lifted::kV0], game::kModeTable435440);
  EXPECT_EQ(jump.gpr[lifted::kV1], game::kModeTable435440 + 20);
  EXPECT_EQ(jump.Ra(), 0x1e8d30u);
  EXPECT_EQ(jump.Sp(), kTestSp - 128);
  // A word inside the routine that is no label stops the run at the dispatch, after the record
  // check and before any exit path reloads.
  SetUp();
  const size_t reloads = s.Calls(game::kReload).size();
  Put32(game::kMenuState, 5);
  Put32(game::kModeTable435440 + 20, 0x1e6000);
  lifted::Context ctx2 = NewGuestContext();
  std::string stop;
  try {
    CallGuestChecked(ctx2, game::kMenuExitWork, Returns::kNothing, &slips);
  } catch (const zo2zori::Unimplemented& e) {
    stop = e.text;
  }
  EXPECT_EQ(stop, "a jump to 0x001E6000 inside the translated function 0x001E5A28, at an instruction it has no "
                  "entry for");
  EXPECT_EQ(s.Order().back(), game::kValidate);
  EXPECT_EQ(s.Calls(game::kReload).size(), reloads);
}

TEST_F(ExitWork, FrameHoldsTheSavedRegistersAndTheCallerGetsThemBack) {
  Rows rows({game::kMenuExitWork});
  StandIns s;
  Stand(s);
  lifted::Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMenuExitWork);  // the convention checks: s0-s7, fp, sp, ra come back
  const u32 frame = kTestSp - 128;
  EXPECT_EQ(Get64(frame + 0), Canary(lifted::kS0));
  EXPECT_EQ(Get64(frame + 16), Canary(lifted::kS1));
  EXPECT_EQ(Get64(frame + 96), Canary(lifted::kS6));
  EXPECT_EQ(static_cast<u32>(Get64(frame + 112)), kReturnSentinel);
  const RecordedCall& cost = s.Calls(game::kCost)[0];
  EXPECT_EQ(cost.gpr[lifted::kS3], 0x8000u);
  EXPECT_EQ(cost.gpr[lifted::kS4], 0x410000u);
  EXPECT_EQ(cost.gpr[lifted::kS5], 0x2c0000u);
  EXPECT_EQ(cost.gpr[lifted::kS6], 0x400000u);
  EXPECT_EQ(cost.Sp(), frame);
}

// Stopped at any one budget point and resumed, a run leaves what one run leaves.
TEST_F(ExitWork, BudgetSweepLeavesWhatOneRunLeaves) {
  Rows rows({game::kMenuExitWork});
  for (u32 result : {1u, 4u}) {
    SCOPED_TRACE(result);
    StandIns s;
    Stand(s);
    const auto units = BudgetSweep([&](lifted::Context& ctx) {
      SetUp();
      Put32(game::kExitKind, result);
      Put32(game::kMenuState, 0);
      Put32(game::kSourceSlots + 4 * 3, 0x00500003);
      for (u32 a = 0x00500000; a < 0x00500100; ++a) Put8(a, Pattern(a + 7));
      const size_t mark = s.Order().size();
      CallGuest(ctx, game::kMenuExitWork);
      u64 hash = 1469598103934665603ull;
      for (u32 a = game::kMachineRecord0; a < game::kMachineRecord0 + 2 * kRecordSize; ++a)
        hash = (hash ^ Get8(a)) * 1099511628211ull;
      for (u32 a = game::kMenuDataBlock1; a < game::kMenuDataBlock1 + kSetSize; ++a)
        hash = (hash ^ Get8(a)) * 1099511628211ull;
      std::string d = std::to_string(hash);
      for (size_t i = mark; i < s.Order().size(); ++i) d += " " + std::to_string(s.Order()[i]);
      return d;
    });
    EXPECT_GT(units.size(), 200u);
  }
}

// Against the independent model beside this test (001e43d8_exit_work_model.py): per result word,
// over patterned sets, unaligned and empty slot sources and a set block 10 flag.
TEST_F(ExitWork, RecordsAndSetOneAgainstTheModel) {
  Rows rows({game::kMenuExitWork});
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001e43d8_exit_work_model.py";
  const std::vector<std::pair<u32, u32>> regions = {{game::kMachineRecord0, 2 * kRecordSize},
                                                    {game::kMenuDataBlock0, 2 * kSetSize},
                                                    {0x003B8F10, 16},
                                                    {0x00427DC0, 0x200},
                                                    {0x00440F60, 16},
                                                    {0x00500000, 0x800}};
  for (u32 result : {1u, 4u, 0u, 0x80000001u}) {
    SCOPED_TRACE(result);
    SetUp();
    Put32(game::kExitKind, result);
    Put8(game::kSlotByte, 0xff);  // set 0's row -1
    Put8(game::kAssemblySelection, 3);
    for (u32 a = 0x00427DC0; a < 0x00427F38; a += 2) Put16(a, static_cast<u16>(Pattern(a) * 300 - 30000));
    for (u32 a = 0x00500000; a < 0x00500800; ++a) Put8(a, static_cast<u8>(Pattern(a) + 1));
    const u32 sources[14] = {0x00500001, 0, 0x00500100, 0x00500200, 0, 0x00500300, 0x00500400, 0,
                             0x00500480, 0x00500520, 0x00500600, 0x00500700, 0, 0x005005b0};
    for (u32 k = 0; k < 14; ++k) Put32(game::kSourceSlots + 4 * k, sources[k]);
    Put16(game::kTakenHalf, 0x1234);
    const std::string dump = ::testing::TempDir() + "exit_work_dump_" + std::to_string(result);
    {
      std::ofstream out(dump, std::ios::binary);
      for (auto [a, n] : regions) {
        const std::vector<u8> bytes = GetBytes(a, n);
        out.write(reinterpret_cast<const char*>(&a), 4);
        out.write(reinterpret_cast<const char*>(&n), 4);
        out.write(reinterpret_cast<const char*>(bytes.data()), n);
      }
    }
    char line[96];
    std::snprintf(line, sizeof line, "%s %x %x\\n", dump.c_str(), result, kCostValue);
    const std::vector<std::vector<u32>> model = ModelRows(script, std::string(line));
    ASSERT_EQ(model.size(), 4u);
    StandIns s;
    Stand(s);
    lifted::Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMenuExitWork);
    EXPECT_EQ(GetWords(game::kMachineRecord0, kRecordSize / 4), model[0]);
    EXPECT_EQ(GetWords(game::kMachineRecord1, kRecordSize / 4), model[1]);
    EXPECT_EQ(GetWords(game::kMenuDataBlock1, kSetSize / 4), model[2]);
    EXPECT_EQ(GetWords(game::kPlayer2, 4), model[3]);
  }
}

// With the game's own heap free and record check: the releases of zero words do nothing, the
// check runs on MachineRecord 0 once its copies are in and the result word path goes on.
TEST_F(ExitWork, ChainWithTheRealHeapFreeAndRecordCheck) {
  UseGameFunctions();
  StandIns s;
  for (u32 a : {game::kPictures, game::kUpload, game::kReload}) s.Add(a);
  s.Add(game::kCost, StandIns::Returns(kCostValue));
  Put32(game::kMenuPackWord, 0);
  for (u32 i = 0; i < 28; ++i) Put32(game::kMenuDataBlock0 + 0xa2f0 + 4 * i, 0);
  Put32(game::kExitKind, 4);
  const std::vector<u8> set1 = GetBytes(0x0041C7E0, 0x900);
  lifted::Context ctx = NewGuestContext();
  CallGuest(ctx, game::kMenuExitWork);
  EXPECT_EQ(GetBytes(game::kMachineRecord1 + 0x80, 0x900), set1);
  EXPECT_EQ(s.Calls(game::kPictures).size(), 2u);
  EXPECT_EQ(s.Calls(game::kUpload).size(), 2u);
  EXPECT_TRUE(s.Calls(game::kReload).empty());
  EXPECT_EQ(Get32(game::kMenuPackWord), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
