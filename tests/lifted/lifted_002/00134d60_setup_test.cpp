// The machine AI's set-up routines: the behaviour list entries built from a descriptor (and a
// choice) with the kind table's routine words, the equipment-use set-up of a slot, the use-kind
// classification through the item-id table (per-instruction form) and the setters. Quotients by
// 100 come from an EE single-precision model (round toward zero), written as bit patterns.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_002/00134d60_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace pilot_kit;

// Descriptor rows are 64 bytes apart and choice rows 32 bytes apart from offset 2048, so
// descriptor 5 is at 0x003C39A8 and choice 3 at 0x003C40C8.
constexpr u32 kEntry = 0x01C81280 + 304, kDesc = 0x003C3868 + 64 * 5, kChoice = 0x003C3868 + 2048 + 32 * 3;
constexpr u32 kSlot = 0x01C81280 + 9008, kParams = 0x003C3868 + 2048, kEquip = 0x002BF1D0 + 2224;

// A memset stand-in that fills as the library does.
void AddMemset(StandIns& s) {
  // It has to write guest memory for real, because the tests poison the entry and then expect
  // zeros. The fill byte in a1 is ignored: a2 bytes from a0 become zero whatever the caller
  // passes.
  s.Add(game::kFill, [](Context& c) {
    for (u32 i = 0; i < static_cast<u32>(c.gpr[lifted::kA2]); ++i) Put8(static_cast<u32>(c.gpr[lifted::kA0]) + i, 0);
  });
}

// ---- behaviour entries ----

class Entries : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kSlotSetup);
    AddGameRow(table_, game::kBuildSlot);
    AddGameRow(table_, game::kStoreWeights);
    table_.Register();
    Poison(kEntry, 272);
    // Kind 4's row: init 0x200000, entry weight, running weight and three more words.
    PutWords(game::kKindTable + 24 * 4, {0x00200000, 0x00200100, 0x00200200, 0x00200300, 0x00200400, 0x00200500});
    // Kind 1 has no init routine, so its entry must be built without an init call; kind 3 is the
    // reverse, an init and five zero words.
    PutWords(game::kKindTable + 24 * 1, {0, 0x00201100, 0x00201200, 0x00201300, 0x00201400, 0x00201500});
    PutWords(game::kKindTable + 24 * 3, {0x00203000, 0, 0, 0, 0, 0});
    // These two words reach an entry through the choice: byte 8 set to 1 brings the first to entry
    // + 232, byte 12 set to 9 brings the second to entry + 236, and a zero byte gives a zero word.
    Put32(0x003C79A0, 0x00210000);
    Put32(0x003C79A4, 0x00220000);
  }
  GuestTable table_;
};

// The four descriptor bytes from +4 are unsigned percentages and the four from +24 signed ones:
// 255 becomes 2.55, while 0xF6 is -10 and becomes -0.1. Truncation shows in the last digit: 0.1 is
// 0x3DCCCCCC here, where rounding to nearest gives 0x3DCCCCCD.
TEST_F(Entries, FromDescriptorConvertsPercentagesAndCallsTheInit) {
  PutRecord(kDesc, {U8(0, 4), Bytes(4, {50, 100, 0, 255}), U8(23, 0x77), Bytes(24, {0xF6, 0x0A, 0x80, 0x7F})});
  StandIns s;
  AddMemset(s);
  s.Add(0x00200000, StandIns::Returns(0));
  MemorySnapshot snap({{kEntry, 272}, {kDesc, 64}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEntry, kDesc});
  EXPECT_EQ(CallGuest(ctx, game::kSlotSetup, Returns::kWord).Word(), 1);
  // The weight words at +244 and +248 stay zero although kind 4's row has values for them; from
  // the row this routine takes the init word and the last three.
  const std::vector<std::pair<u32, u32>> words = {
      // clang-format off
      {0, 4}, {28, Bits(0.5f)}, {32, Bits(1.0f)}, {36, 0}, {40, 0x40233333},
      {44, 0xBDCCCCCC}, {48, 0x3DCCCCCC}, {52, 0xBFA3D70A}, {56, 0x3FA28F5C},
      {208, kDesc + 8}, {212, kDesc}, {228, 0}, {240, 0x00200000}, {244, 0}, {248, 0},
      {252, 0x00200300}, {256, 0x00200400}, {260, 0x00200500}, {216, 0}};
      // clang-format on
  for (auto [off, want] : words) EXPECT_EQ(Get32(kEntry + off), want) << off;
  // Building an entry also writes to its descriptor: byte 23 goes from 0x77 to 0.
  EXPECT_EQ(Get8(kDesc + 23), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kEntry, 272}, {kDesc + 23, 1}}), "");
  // The whole entry is cleared first, then 128 bytes at +80 once more. The init gets that second
  // area as its third argument, so both clears must come before it or they would wipe what it
  // stores.
  ASSERT_EQ(s.Calls(game::kFill).size(), 2u);
  EXPECT_EQ(s.Calls(game::kFill)[0].Arg(0), kEntry);
  EXPECT_EQ(s.Calls(game::kFill)[0].Arg(2), 272u);
  EXPECT_EQ(s.Calls(game::kFill)[1].Arg(0), kEntry + 80);
  EXPECT_EQ(s.Calls(game::kFill)[1].Arg(2), 128u);
  const auto& init = s.Calls(0x00200000);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].Arg(0), kEntry);
  EXPECT_EQ(init[0].Arg(1), kDesc);
  EXPECT_EQ(init[0].Arg(2), kEntry + 80);
  EXPECT_EQ(init[0].Arg(3), 0x00200000u);
  EXPECT_TRUE(CallsAre(s, {game::kFill, game::kFill, 0x00200000}));
}

// Kind 0 marks an empty descriptor. Both builders then clear the 272 bytes and return 0 without an
// init call, and descriptor byte 23 keeps its 0x77.
TEST_F(Entries, EmptyDescriptorClearsTheEntryOnly) {
  for (u32 fn : {game::kSlotSetup, game::kBuildSlot}) {
    Poison(kEntry, 272);
    PutRecord(kDesc, {U8(0, 0), U8(6, 10), U8(23, 0x77)});
    StandIns s;
    AddMemset(s);
    MemorySnapshot snap({{kEntry, 272}, {kDesc, 64}, {kChoice, 32}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kDesc, kChoice});
    EXPECT_EQ(CallGuest(ctx, fn, Returns::kWord).Word(), 0) << fn;
    for (u32 i = 0; i < 272; i += 4) EXPECT_EQ(Get32(kEntry + i), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kEntry, 272}}), "");
    EXPECT_TRUE(CallsAre(s, {game::kFill}));
  }
}

TEST_F(Entries, FromChoiceRewritesByKindAndTakesConditionWords) {
  // The q fields are choice bytes by offset, d6 is descriptor byte 6, and the x fields are the
  // words expected at those entry offsets.
  struct Case {
    u8 kind, q1, q2, q3, q8, q12, d6;
    std::tuple<u8, u8, u8> choice_after;
    u32 x12, x20, x24, x36, x232, x236;
    u8 d6_after;
  };
  // Kind 1 forces choice bytes 1 to 3 to 100, 0 and 100 before the division, so the entry gets
  // 1.0, 0 and 1.0. Kind 3 keeps them but raises descriptor byte 6 from 10 to 100, which makes
  // entry + 36 1.0. Kind 4 changes neither, and its 150 passes unclamped as 1.5.
  const Case cases[] = {
      {1, 20, 30, 40, 1, 0, 10, {100, 0, 100}, Bits(1.0f), 0, Bits(1.0f), 0x3DCCCCCC, 0x00210000, 0, 10},
      {3, 20, 30, 40, 0, 9, 10, {20, 30, 40}, 0x3E4CCCCC, 0x3E999999, 0x3ECCCCCC, Bits(1.0f), 0, 0x00220000, 100},
      {4, 60, 25, 150, 0, 0, 50, {60, 25, 150}, 0x3F199999, Bits(0.25f), Bits(1.5f), Bits(0.5f), 0, 0, 50},
  };
  for (const Case& k : cases) {
    Poison(kEntry, 272);
    // The bytes from +24 are non-zero, yet entry + 44 to + 56 must come out zero: the choice form
    // does not convert them.
    PutRecord(kDesc, {U8(0, k.kind), Bytes(4, {10, 20, k.d6, 40}), Bytes(24, {1, 2, 3, 4})});
    PutRecord(kChoice, {Bytes(0, {5, k.q1, k.q2, k.q3}), U16(4, 0x1234), U16(6, 0xBEEF), U8(8, k.q8), U8(12, k.q12)});
    StandIns s;
    AddMemset(s);
    s.Add(0x00203000);
    s.Add(0x00200000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry, kDesc, kChoice});
    EXPECT_EQ(CallGuest(ctx, game::kBuildSlot, Returns::kWord).Word(), 1);
    EXPECT_EQ(std::make_tuple(Get8(kChoice + 1), Get8(kChoice + 2), Get8(kChoice + 3)), k.choice_after);
    EXPECT_EQ(Get8(kDesc + 6), k.d6_after);
    EXPECT_EQ(Get32(kEntry + 12), k.x12);
    EXPECT_EQ(Get32(kEntry + 16), k.x12);
    EXPECT_EQ(Get32(kEntry + 20), k.x20);
    EXPECT_EQ(Get32(kEntry + 24), k.x24);
    EXPECT_EQ(Get32(kEntry + 36), k.x36);
    EXPECT_EQ(Get32(kEntry + 232), k.x232);
    EXPECT_EQ(Get32(kEntry + 236), k.x236);
    EXPECT_EQ(Get16(kEntry + 60), 0x1234u);
    EXPECT_EQ(Get16(kEntry + 62), 0xBEEFu);
    EXPECT_EQ(Get8(kEntry + 0), 0u);
    // Offset 1 is a single byte, so the word read there is masked; the other offsets are whole
    // words.
    for (u32 off : {44u, 48u, 52u, 56u, 8u, 64u, 68u, 1u, 4u})
      EXPECT_EQ(Get32(kEntry + off) & (off == 1 ? 0xFF : ~0u), 0u);
    // All six words of the row land at entry + 240 to + 260, including the two weights that the
    // descriptor form leaves at zero.
    const u32 row = game::kKindTable + 24 * k.kind;
    EXPECT_EQ(Get32(kEntry + 216), kChoice);
    EXPECT_EQ(Get32(kEntry + 212), kDesc);
    EXPECT_EQ(Get32(kEntry + 208), kDesc + 8);
    for (u32 j : {0u, 3u, 4u, 5u}) EXPECT_EQ(Get32(kEntry + (j == 0 ? 240 : 240 + 4 * j)), Get32(row + 4 * j));
    EXPECT_EQ(Get32(kEntry + 244), Get32(row + 4));
    EXPECT_EQ(Get32(kEntry + 248), Get32(row + 8));
    const u32 init = Get32(row);
    // A zero init word is allowed: the call is skipped and the routine has still returned 1.
    if (init == 0) {
      ASSERT_TRUE(CallsAre(s, {game::kFill}));
    } else {
      ASSERT_EQ(s.Calls(init).size(), 1u);
      EXPECT_EQ(s.Calls(init)[0].Arg(0), kEntry);
      EXPECT_EQ(s.Calls(init)[0].Arg(1), kDesc);
      EXPECT_EQ(s.Calls(init)[0].Arg(2), kEntry + 80);
      EXPECT_EQ(s.Calls(init)[0].Arg(3), game::kSetterTable);
    }
  }
}

TEST_F(Entries, StoreWeightsWritesFourFieldsOnly) {
  Poison(kEntry, 272);
  MemorySnapshot snap({{kEntry, 272}});
  Context ctx = NewGuestContext();
  // The first routine word comes with its upper 32 bits set; just the low word may reach the
  // entry.
  SetArgs(ctx, {kEntry, 0xFFFFFFFF00123456ull, 0x00654321});
  CallGuest(ctx, game::kStoreWeights);
  EXPECT_EQ(Get32(kEntry + 244), 0x00123456u);
  EXPECT_EQ(Get32(kEntry + 248), 0x00654321u);
  // Storing the weights also clears byte 1 and the word at +4, which the poison laid before makes
  // visible.
  EXPECT_EQ(Get8(kEntry + 1), 0u);
  EXPECT_EQ(Get32(kEntry + 4), 0u);
  EXPECT_EQ(snap.ChangesOutside({{kEntry + 1, 1}, {kEntry + 4, 4}, {kEntry + 244, 8}}), "");
}

// ---- equipment-use set-up ----

class SlotSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kWeaponSetup);
    AddGameRow(table_, game::kClassify);
    for (u32 a : {0x001381F0u, 0x001382A8u, 0x00138360u, 0x00138588u, 0x001386C0u}) AddGameRow(table_, a);
    table_.Register();
  }
  GuestTable table_;
};

TEST_F(SlotSetup, SettersInstallTheirRoutinePairs) {
  const std::tuple<u32, u32, u32> setters[] = {{0x001381F0, 0x001380E8, 0x001381B0},
                                               {0x001382A8, 0x00138210, 0x00138288},
                                               {0x00138360, 0x001382C8, 0x00138340},
                                               {0x00138588, 0x00138380, 0x00138568},
                                               {0x001386C0, 0x001385A8, 0x001386A0}};
  for (auto [setter, use, weight] : setters) {
    Poison(kSlot, 192);
    MemorySnapshot snap({{kSlot, 192}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot, kParams, kSlot + 48});
    const GuestResult r = CallGuest(ctx, setter, Returns::kWordPair);
    // v0 is the 1 that the slot set-up passes on as its own result; v1 still holds the weight
    // routine's address.
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(static_cast<u32>(r.v1), weight);
    EXPECT_EQ(Get32(kSlot + 184), use);
    EXPECT_EQ(Get32(kSlot + 188), weight);
    EXPECT_EQ(snap.ChangesOutside({{kSlot + 184, 8}}), "");
  }
}

// The defaults put both pairs in the wrong order, low 50 over high 20 and lim_lo 40 over lim_hi
// 10, and leave w1 and distance zero, so one run with them goes through the corrections. The rate
// 0xF6 is -10 as a signed byte.
struct Params {
  u8 kind = 5, start = 50, low = 50, high = 20;
  u16 lim_lo = 40, lim_hi = 10;
  u8 chance = 60;
  u8 rate = 0xF6;
  u16 distance = 0;
  u8 w1 = 0, w2 = 12, second = 150;
};
void LaySlot(const Params& p, float reach, u8 divisor, float factor) {
  Poison(kSlot, 192);
  PutRecord(kParams, {U8(1024, p.kind), U8(1025, p.start), U8(1026, p.low), U8(1027, p.high), U16(1028, p.lim_lo),
                      U16(1030, p.lim_hi), U8(1032, p.chance), U8(1033, p.rate), U16(1034, p.distance), U8(1036, p.w1),
                      U8(1037, p.w2), U8(1038, p.second)});
  PutRecord(kEquip, {U32(0, 117), U8(4, 1), U8(6, 2), U8(11, divisor), F32(32, reach)});
  // This one factor is used twice: it multiplies the chance after the division, and it caps the
  // distance at reach times factor.
  PutF32(0x0043D9A0, factor);
}

TEST_F(SlotSetup, FillsTheRecordNormalisesParamsAndCallsTheKindsSetter) {
  LaySlot({}, 400.0f, 4, 2.0f);
  PutWords(game::kSetterTable, {0, 0, 0, 0, 0, 0x00250000});
  StandIns s;
  // The setter's v0 comes back as the result; 7 cannot be mistaken for the 1 that the real setters
  // return.
  s.Add(0x00250000, StandIns::ReturnsPair(7, 9));
  MemorySnapshot snap({{kSlot, 192}, {kParams, 1280}, {kEquip, 128}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot, kParams, kEquip});
  EXPECT_EQ(CallGuest(ctx, game::kWeaponSetup, Returns::kWord).Word(), 7);
  // The corrections are written back into the parameters: an upper bound below its lower bound is
  // raised to it, 20 to 50 and 10 to 40, and a zero w1 becomes 30 while the non-zero w2 stays 12.
  EXPECT_EQ(Get8(kParams + 1027), 50u);
  EXPECT_EQ(Get16(kParams + 1030), 40u);
  EXPECT_EQ(Get8(kParams + 1036), 30u);
  EXPECT_EQ(Get8(kParams + 1037), 12u);
  const std::vector<std::pair<u32, u32>> words = {
      // clang-format off
      {0, Bits(0.5f)}, {4, Bits(0.5f)}, {8, Bits(0.5f)}, {12, Bits(0.5f)},
      {16, 0x3E999999},     // (0.6 / 4) * 2
      {20, Bits(1.5f)},     // 1.5 is not below 1.0
      {24, 0xBDCCCCCC},     // -10 / 100
      {28, Bits(300.0f)},   // 400 * 0.75, below 400 * 2
      {176, kParams}, {180, kEquip}};
      // clang-format on
  for (auto [off, want] : words) EXPECT_EQ(Get32(kSlot + off), want) << off;
  EXPECT_EQ(Get16(kSlot + 32), 40u);
  EXPECT_EQ(Get16(kSlot + 34), 40u);
  EXPECT_EQ(snap.ChangesOutside({{kSlot, 32}, {kSlot + 32, 4}, {kSlot + 176, 8}, {kParams + 1027, 1},
                                 {kParams + 1030, 2}, {kParams + 1036, 1}}),
            "");
  const auto& set = s.Calls(0x00250000);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].Arg(0), kSlot);
  EXPECT_EQ(set[0].Arg(1), kParams);
  EXPECT_EQ(set[0].Arg(2), kSlot + 48);
}

TEST_F(SlotSetup, DistanceLimitAndChancesWithoutDivisor) {
  // A distance of 500 above 400 * 0.5: limited to 200; divisor 0 leaves the chance alone.
  Params p;
  p.distance = 500;
  LaySlot(p, 400.0f, 0, 0.5f);
  PutWords(game::kSetterTable, {0, 0, 0, 0, 0, 0x001381F0});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot, kParams, kEquip});
  EXPECT_EQ(CallGuest(ctx, game::kWeaponSetup, Returns::kWord).Word(), 1);
  EXPECT_EQ(GetF32(kSlot + 28), 200.0f);
  // This is the plain 60 / 100. Divisor 0 skips the factor as well as the division, or the 0.5
  // would have made it 0.3.
  EXPECT_EQ(Get32(kSlot + 16), 0x3F199999u);
  EXPECT_EQ(Get32(kSlot + 184), 0x001380E8u);
}

TEST_F(SlotSetup, KindZeroClassifiesTheEquipment) {
  Params p;
  p.kind = 0;
  LaySlot(p, 400.0f, 4, 2.0f);
  // Class 2, sub-class 1: kind 2.
  PutWords(game::kSetterTable, {0, 0, 0x001382A8});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kSlot, kParams, kEquip});
  CallGuest(ctx, game::kWeaponSetup, Returns::kWord);
  // This is the use routine installed by the setter at index 2, so it shows which kind the
  // classification gave.
  EXPECT_EQ(Get32(kSlot + 184), 0x00138210u);
}

// ---- classification ----

// Item ids 116 to 122 to the return pairs of kinds 8, 7, 6, 5, 4, 4, 5.
void PutItemTable() {
  PutJumpTable(game::kItemTable, {0x001389AC, 0x001389A4, 0x0013899C, 0x00138994, 0x0013898C, 0x0013898C, 0x00138994});
}

TEST_F(SlotSetup, ClassificationByClassSubClassAndItemId) {
  PutItemTable();
  // Class 3 goes by item id: 116 to 122 through the table, while 115 and 130 give 8. Those two
  // rows have sub-class 1 and still do not give 2, so class 3 outranks the sub-class. In the other
  // rows the sub-class decides: 1 gives 2, 2 gives 3, and 0 and 7 give 1.
  const std::tuple<u8, u8, u32, i32> cases[] = {
      // clang-format off
      {2, 1, 0, 2}, {2, 7, 0, 1}, {0, 0, 0, 1}, {5, 2, 0, 3}, {3, 1, 130, 8}, {3, 1, 115, 8},
      {3, 0, 116, 8}, {3, 0, 117, 7}, {3, 0, 118, 6}, {3, 0, 119, 5}, {3, 0, 120, 4}, {3, 0, 122, 5}};
      // clang-format on
  for (auto [cls, sub, item, want] : cases) {
    PutRecord(kEquip, {U32(0, item), U8(4, sub), U8(6, cls)});
    MemorySnapshot snap({{kEquip, 128}, {game::kItemTable, 28}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEquip, 0});
    EXPECT_EQ(CallGuest(ctx, game::kClassify, Returns::kWord).Word(), want) << int(cls) << " " << item;
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST_F(SlotSetup, ClassificationChargesItsStretches) {
  PutItemTable();
  // Each span runs from its first address to just before its second. Item 118 takes the 15
  // instructions up to the table jump and then the two of the kind-6 pair; item 200 goes to the
  // kind-8 pair, and class 1 to the code behind the pairs.
  const std::tuple<u8, u32, std::vector<std::pair<u32, u32>>> cases[] = {
      {3, 118, {{0x00138950, 0x0013898C}, {0x0013899C, 0x001389A4}}},
      {3, 200, {{0x00138950, 0x0013898C}, {0x001389AC, 0x001389B4}}},
      {1, 0, {{0x00138950, 0x0013898C}, {0x001389B4, game::kRegisterTableBlock}}}};
  for (const auto& [cls, item, spans] : cases) {
    PutRecord(kEquip, {U32(0, item), U8(4, 2), U8(6, cls)});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kEquip});
    CallGuest(ctx, game::kClassify, Returns::kWord);
    std::vector<u32> want;
    for (auto [from, to] : spans)
      for (u32 a = from; a < to; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want) << item;
  }
}

TEST_F(SlotSetup, ClassificationTableWordsInsideAndOutside) {
  PutItemTable();
  // A word at the second instruction of the kind-6 pair enters it there.
  Put32(game::kItemTable + 4 * 1, 0x001389A0);
  PutRecord(kEquip, {U32(0, 117), U8(6, 3)});
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kEquip});
    // The result is still 6 although the pair's first instruction is left out.
    EXPECT_EQ(CallGuest(ctx, game::kClassify, Returns::kWord).Word(), 6);
    EXPECT_EQ(heads.Count(0x0013899C), 0u);
    EXPECT_EQ(heads.Count(0x001389A0), 1u);
  }
  // A word outside the routine leaves through the dispatcher.
  Put32(game::kItemTable + 4 * 1, 0x00250000);
  StandIns s;
  s.Add(0x00250000, StandIns::Returns(3));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kEquip});
  EXPECT_EQ(CallGuest(ctx, game::kClassify, Returns::kWord).Word(), 3);
  ASSERT_EQ(s.Calls(0x00250000).size(), 1u);
  // The return address is still the caller's, so the target returns straight past this routine and
  // its 3 becomes the result.
  EXPECT_EQ(s.Calls(0x00250000)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(0x00250000)[0].Arg(0), kEquip);
}

TEST_F(SlotSetup, ClassificationStoppedAtAnyUnitLeavesWhatOneRunLeaves) {
  for (u32 item : {118u, 121u}) {
    const auto run = [item](Context& ctx) {
      // The inputs are laid inside the run, so each pass starts from the same table and equipment.
      PutItemTable();
      PutRecord(kEquip, {U32(0, item), U8(6, 3)});
      SetArgs(ctx, {kEquip});
      return std::to_string(CallGuest(ctx, game::kClassify, Returns::kWord).Word());
    };
    // One unit per instruction: 15 up to the table jump and 2 in the selected pair, for kind 6
    // with item 118 and for kind 4 with item 121.
    EXPECT_EQ(BudgetSweep(run, game::kClassify, game::kRegisterTableBlock).size(), 17u);
  }
}

}  // namespace
}  // namespace zo2zori::testing
