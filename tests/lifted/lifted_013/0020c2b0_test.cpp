// The machine part list routines at their interface: the list copy and the empty-slot mask (the
// worked values), then one table of machines (the rules' edge cases, then random machines) through
// the six slot totals, the slot rule test, the detail total and the single-part values, against the
// independent model 0020c2b0_slots_model.py; the single values worked out by hand, the detail
// lookup's calls, the divide trap, the bit count and the empty routine.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kSlot3Sum = 0x0020D378;
constexpr u32 kRatio = 0x0020DA38, kBits = 0x0020DA60, kEmpty = 0x0020DA90;
constexpr u32 kWeighted = 0x0020DA98, kMean = 0x0020DB10, kLargest = 0x0020DB28, kFlagValue = 0x0020DBE0;

// The regions must not overlap: 14 records at a spacing of 256 bytes end at 0x01C11E00, below the
// detail table.
constexpr u32 kList = 0x01C10000, kPointers = 0x01C10100, kRecords = 0x01C11000, kTable = 0x01C20000;
// An empty slot holds all ones. Zero is an ordinary part number here, as the random machines use
// it.
constexpr u32 kNone = 0xFFFFFFFF;

// One machine: the part list, 14 records of 208 bytes, detail values 0-7.
struct Machine {
  std::string name;
  // This array has no default, so whoever builds a Machine has to fill all 14 words, as Full and
  // the random loop do.
  u32 list[14];
  std::vector<u8> records = std::vector<u8>(14 * 208, 0);
  u16 details[8] = {};

  // Half and Word are built on this and store the low byte first, the order in which the guest
  // reads memory. The offset counts within one slot's 208 bytes.
  void Byte(u32 s, u32 o, u8 v) { records[208 * s + o] = v; }
  void Half(u32 s, u32 o, u16 v) {
    Byte(s, o, static_cast<u8>(v));
    Byte(s, o + 1, static_cast<u8>(v >> 8));
  }
  void Word(u32 s, u32 o, u32 v) {
    Half(s, o, static_cast<u16>(v));
    Half(s, o + 2, static_cast<u16>(v >> 16));
  }
};

// Every slot filled with part s + 1 whose fields +114, +116, +128 ... are small distinct numbers.
Machine Full(const std::string& name) {
  Machine m;
  m.name = name;
  for (u32 s = 0; s < 14; ++s) {
    m.list[s] = s + 1;
    m.Half(s, 114, static_cast<u16>(10 + s));
    m.Half(s, 116, static_cast<u16>(100 + s));
    m.Half(s, 128, static_cast<u16>(1000 + s));
    m.Half(s, 130, static_cast<u16>(20 + s));
    m.Half(s, 132, static_cast<u16>(s % 8));
    m.Half(s, 136, static_cast<u16>((s + 3) % 8));
    // The subtraction is unsigned and wraps, so slots 0 to 5 hold negative words when read as
    // signed: slot 0 has -40, slot 6 has 2.
    m.Word(s, 36, 7 * s - 40);
  }
  // These bytes steer the rules, so they are set to a neutral 0 after the loop has numbered the
  // fields: the sub-type in slot 2, the type in slot 3 and the pair bytes in slots 10 and 11. Only
  // the low byte of +128 changes; 1010 is 0x03F2 and becomes 0x0300, so +129 still holds 3.
  m.Byte(2, 136, 0);
  m.Byte(3, 136, 0);
  m.Byte(10, 128, 0);
  m.Byte(11, 128, 0);
  // This is used as a detail index, so it has to stay below 8, the number of detail values laid.
  m.Half(2, 156, 5);
  for (u32 i = 0; i < 8; ++i) m.details[i] = static_cast<u16>(300 + 11 * i);
  return m;
}

void Lay(const Machine& m) {
  // The fill leaves a pattern behind the 14 list words, so a routine that read a fifteenth word
  // would not find a tidy zero.
  Poison(kList, 0x100);
  for (u32 s = 0; s < 14; ++s) {
    Put32(kList + 4 * s, m.list[s]);
    // Records lie 256 bytes apart in guest memory but 208 apart in the vector. Code that stepped
    // by record size instead of following the pointers would read the wrong slot.
    Put32(kPointers + 4 * s, kRecords + 256 * s);
    PutBytes(kRecords + 256 * s, std::vector<u8>(m.records.begin() + 208 * s, m.records.begin() + 208 * (s + 1)));
  }
  Put32(game::kPartDataWord, kTable);
  for (u32 i = 0; i < 8; ++i) Put16(kTable + 128 * i + 26, m.details[i]);
}

std::string Hex(const std::vector<u8>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (u8 b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::string Command(const Machine& m) {
  std::vector<u8> list;
  for (u32 w : m.list) {
    // The list goes out low byte first, so the model gets the same bytes that Lay puts in guest
    // memory.
    for (u32 i = 0; i < 4; ++i) list.push_back(static_cast<u8>(w >> (8 * i)));
  }
  std::string details;
  // Each detail value becomes a hex number with its prefix, separated by commas: 300 and 311 give
  // "0x12c,0x137". A u16 needs at most four digits, so the small buffer is large enough.
  for (u32 i = 0; i < 8; ++i) details += (i != 0 ? "," : "") + std::to_string(0) + "x" + [&] {
    char t[8];
    std::snprintf(t, sizeof t, "%x", m.details[i]);
    return std::string(t);
  }();
  return "m " + Hex(list) + " " + Hex(m.records) + " " + details;
}

std::vector<Machine> Machines() {
  std::vector<Machine> out;
  {
    // One machine is changed and pushed several times. Each push stores a copy, and only the name
    // and the sub-type byte differ. The records stay in place although the list is empty, so the
    // sub-type can still be read.
    Machine m = Full("all empty, sub-type 0");
    for (u32& w : m.list) w = kNone;
    out.push_back(m);
    m.name = "all empty, sub-type 1";
    m.Byte(2, 136, 1);
    out.push_back(m);
    m.name = "all empty, sub-type 3";
    m.Byte(2, 136, 3);
    out.push_back(m);
    m.name = "all empty, sub-type 2";
    m.Byte(2, 136, 2);
    out.push_back(m);
  }
  out.push_back(Full("full"));
  {
    Machine m = Full("slot 4 filled, slot 3 empty");
    m.list[3] = kNone;
    out.push_back(m);
  }
  // Types 3 and 4 excuse an empty slot 4, as the mask test shows; 2 and 5 are the neighbours on
  // either side that do not.
  for (u8 t : {2, 3, 4, 5}) {
    Machine m = Full("slot 3 type " + std::to_string(t) + ", slot 4 empty");
    m.Byte(3, 136, t);
    m.list[4] = kNone;
    out.push_back(m);
    m.name = "slot 3 type " + std::to_string(t) + ", slot 4 filled";
    // Puts back the part number that Full gave this slot.
    m.list[4] = 5;
    out.push_back(m);
  }
  for (u8 b10 : {0, 1}) {
    for (u8 b11 : {0, 1}) {
      Machine m = Full("pair bytes " + std::to_string(b10) + std::to_string(b11));
      m.Byte(10, 128, b10);
      m.Byte(11, 128, b11);
      out.push_back(m);
    }
  }
  // Slot 12's two part numbers are crossed with three neighbouring numbers and the empty mark in
  // slot 3, so a rule that joins the two slots is met from both sides.
  for (u32 w12 : {15u, 19u}) {
    for (u32 w3 : {22u, 23u, 24u, kNone}) {
      Machine m = Full("slot 12 part " + std::to_string(w12) + ", slot 3 part " + std::to_string(static_cast<i32>(w3)));
      m.list[12] = w12;
      m.list[3] = w3;
      out.push_back(m);
    }
  }
  for (u8 h : {1, 2, 3}) {
    Machine m = Full("sub-type " + std::to_string(h));
    m.Byte(2, 136, h);
    m.Half(2, 166, 4321);
    out.push_back(m);
  }
  {
    Machine m = Full("slots 8 to 13 empty");
    for (u32 s = 8; s < 14; ++s) m.list[s] = kNone;
    out.push_back(m);
  }
  {
    Machine m = Full("wide fields");
    for (u32 s = 0; s < 14; ++s) {
      // 0xFFFF shows whether a field is read signed or unsigned, and two words of 0x7FFFFFF0
      // already overflow a signed 32-bit sum.
      m.Half(s, 114, 0xFFFF);
      m.Half(s, 116, 0xFFFF);
      m.Word(s, 36, 0x7FFFFFF0);
    }
    out.push_back(m);
  }
  // A fixed seed gives the same 40 machines on every run, since the standard fixes this
  // generator's output. Adding or moving a draw changes all later machines.
  std::mt19937 random(187);
  const u32 words[] = {kNone, kNone, kNone, 15, 19, 22, 23, 24, 3, 0};
  const float floats[] = {0.0f, -1.5f, 2.75f, 1000.25f, -7.0f, 1.0e6f, 3.0e9f, 0.5f};
  for (u32 n = 0; n < 40; ++n) {
    Machine m;
    m.name = "random " + std::to_string(n);
    // Random bytes fill everything first. The fields below are then overwritten, because detail
    // indexes must stay under 8 and the floats should be known values.
    for (u8& b : m.records) b = static_cast<u8>(random());
    for (u32 s = 0; s < 14; ++s) {
      m.list[s] = words[random() % 10];
      m.Half(s, 132, static_cast<u16>(random() % 8));
      m.Half(s, 136, static_cast<u16>(random() % 8));
      m.Word(s, 144, Bits(floats[random() % 8]));
    }
    m.Byte(2, 136, static_cast<u8>(random() % 4));
    m.Byte(3, 136, static_cast<u8>(random() % 6));
    m.Half(2, 156, static_cast<u16>(random() % 8));
    // The values 0 to 2 put 1, which qualifies a part in the flag value and largest tests, between
    // two that do not.
    for (u32 s : {10u, 11u}) {
      m.Byte(s, 128, static_cast<u8>(random() % 3));
      m.Byte(s, 129, static_cast<u8>(random() % 3));
    }
    for (u32 o : {144u, 160u, 176u, 192u}) m.Word(5, o, Bits(floats[random() % 8]));
    for (u16& d : m.details) d = static_cast<u16>(random());
    out.push_back(m);
  }
  return out;
}

TEST(MachinePartList, ListCopyCopiesFourteenWordsForwardOneLoopHeadEach) {
  Rows rows({game::kListCopy});
  // The two areas get different patterns, so the destination can match the source only through the
  // copy.
  Poison(kList, 0x40, 0x11);
  Poison(kList + 0x80, 0x40, 0x22);
  // The last word has its top bit set so that the value left in v0 reveals the sign extension.
  for (u32 i = 0; i < 14; ++i) Put32(kList + 4 * i, i == 13 ? 0x80000005u : 0xA0 + i);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kList, kList + 0x80});
  const GuestResult r = CallGuest(ctx, game::kListCopy, Returns::kWordPair);
  for (u32 i = 0; i < 14; ++i) EXPECT_EQ(Get32(kList + 0x80 + 4 * i), Get32(kList + 4 * i)) << i;
  EXPECT_EQ(GetBytes(kList + 0x80 + 56, 8), std::vector<u8>(8, 0x22)) << "words 14 and 15 untouched";
  EXPECT_EQ(r.v0, 0xFFFFFFFF80000005ull) << "the last word, sign-extended";
  EXPECT_EQ(r.v1, ~0ull);
  EXPECT_EQ(heads.Heads(), std::vector<u32>(14, 0x0020C2B8)) << "one head a word, the first arrival included";
}

TEST(MachinePartList, EmptySlotMaskWorkedValues) {
  Rows rows({game::kEmptySlots});
  struct Case {
    const char* name;
    std::vector<u32> empty;
    u8 type3;
    u32 mask;
  };
  // Bit s of the mask stands for an empty slot s, and only slots 0 to 7 count: slots 0, 2 and 7
  // give 1 + 4 + 128 = 0x85. Bit 4 is dropped when slot 3 is empty as well, which is why eight
  // empty slots give 0xEF and not 0xFF.
  const Case cases[] = {
      {"words 0-7 empty", {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0xEF},
      {"only slot 4 empty, type 0", {4}, 0, 0x10},
      {"only slot 4 empty, type 3", {4}, 3, 0},
      {"only slot 4 empty, type 4", {4}, 4, 0},
      {"only slot 4 empty, type 2", {4}, 2, 0x10},
      {"only slot 4 empty, type 5", {4}, 5, 0x10},
      {"full, type 3", {}, 3, 0},
      {"slots 3 and 4 empty", {3, 4}, 0, 0x08},
      {"slots 8 to 13 empty", {8, 9, 10, 11, 12, 13}, 0, 0},
      {"slots 0, 2, 7 empty", {0, 2, 7}, 1, 0x85},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Machine m = Full(k.name);
    for (u32 s : k.empty) m.list[s] = kNone;
    m.Byte(3, 136, k.type3);
    Lay(m);
    EXPECT_EQ(Call(game::kEmptySlots, {kList, kPointers}, Returns::kWord).v0, k.mask);
  }
}

TEST(MachinePartList, TotalsRulesAndSingleValuesFollowTheModel) {
  Rows rows({game::kD168, game::kD580, game::kThirdTotal, game::kSecondTotal, game::kFirstTotal, game::kCost,
             game::kSlotAllowed, game::kD200, game::kItemValue, kSlot3Sum, kRatio, kLargest, kFlagValue, kWeighted,
             kMean, game::kEmptySlots});
  const std::vector<Machine> machines = Machines();
  std::vector<std::vector<u32>> model;
  // The machines go to the model eight at a time and the rows are appended in order, so model[i]
  // belongs to machines[i]. The size check after the loop guards that indexing.
  for (size_t from = 0; from < machines.size(); from += 8) {
    std::vector<std::string> batch;
    for (size_t i = from; i < std::min(from + 8, machines.size()); ++i) batch.push_back(Command(machines[i]));
    for (auto& row : ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/0020c2b0_slots_model.py",
                               batch)) {
      model.push_back(row);
    }
  }
  ASSERT_EQ(model.size(), machines.size());
  for (size_t i = 0; i < machines.size(); ++i) {
    const Machine& m = machines[i];
    SCOPED_TRACE(m.name);
    const std::vector<u32>& want = model[i];
    // The columns are the mask, seven totals, fourteen slot answers from column 8 to 21, and seven
    // further values from column 22.
    ASSERT_EQ(want.size(), 29u);
    Lay(m);
    MemorySnapshot memory({{kList, 0x200}, {kRecords, 14 * 256}, {kTable, 1024}});
    auto word = [](u32 address, std::initializer_list<u64> args) {
      return static_cast<u32>(Call(address, args, Returns::kWord).v0);
    };
    EXPECT_EQ(word(game::kEmptySlots, {kList, kPointers}), want[0]);
    EXPECT_EQ(word(game::kD168, {kList, kPointers}), want[1]);
    EXPECT_EQ(word(game::kD580, {kList, kPointers}), want[2]);
    EXPECT_EQ(word(game::kThirdTotal, {kList, kPointers}), want[3]);
    EXPECT_EQ(word(game::kSecondTotal, {kList, kPointers}), want[4]);
    EXPECT_EQ(word(game::kFirstTotal, {kList, kPointers, 0}), want[5]);
    EXPECT_EQ(word(game::kFirstTotal, {kList, kPointers, 1}), want[6]);
    // The low word is 0 but the register is not, so the result must be the one for a2 = 1.
    EXPECT_EQ(word(game::kFirstTotal, {kList, kPointers, 0x100000000ull}), want[6]) << "a2 as the whole register";
    EXPECT_EQ(word(game::kCost, {kList, kPointers}), want[7]);
    for (u32 k = 0; k < 14; ++k)
      EXPECT_EQ(word(game::kSlotAllowed, {k, kPointers, kList}), want[8 + k]) << "slot " << k;
    EXPECT_EQ(word(game::kSlotAllowed, {0x100000004ull, kPointers, kList}), 1u) << "the slot as the whole register";
    EXPECT_EQ(word(game::kD200, {kList, kPointers}), want[22]);
    EXPECT_EQ(word(kSlot3Sum, {kPointers}), want[23]);
    // The total is the divisor of the ratio, and a zero would trap, so such machines skip this
    // call.
    if (want[6] != 0) {
      EXPECT_EQ(word(kRatio, {Arg32(want[6]), kPointers}), want[24]);
    }
    EXPECT_EQ(word(kLargest, {kList, kPointers}), want[25]);
    EXPECT_EQ(word(kFlagValue, {kList, kPointers}), want[26]);
    // The last two routines take a record address directly, here those of slots 5 and 7, and not
    // the list and the pointers.
    EXPECT_EQ(word(kWeighted, {kRecords + 256 * 5}), want[27]);
    EXPECT_EQ(word(kMean, {kRecords + 256 * 7}), want[28]);
    EXPECT_EQ(memory.Describe(), "") << "they only read";
  }
}

TEST(MachinePartList, DetailTotalCallsTheLookupFromItsSites) {
  Rows rows({game::kD200});
  StandIns s;
  // Adding 1000 to the index makes each call's share visible in the sum: five calls with indexes
  // 0, 4, 2, 3 and 5 give 5014.
  s.Add(game::kItemValue, [](Context& c) { c.gpr[lifted::kV0] = 1000 + c.gpr[lifted::kA0]; });
  Machine m = Full("full, sub-type 1");
  m.Byte(2, 136, 1);
  Lay(m);
  const CallResult r = Call(game::kD200, {kList, kPointers}, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kItemValue, game::kItemValue, game::kItemValue, game::kItemValue, game::kItemValue}));
  const u32 ras[] = {0x0020D24C, 0x0020D268, 0x0020D284, 0x0020D2A0, 0x0020D338};
  const u32 indexes[] = {0, 4, 2, 3, 5};  // +132 of slots 8, 10, 11; +136 of slot 9; +156 of slot 2
  u32 sum = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.Calls(game::kItemValue)[i].Ra(), ras[i]);
    EXPECT_EQ(s.Calls(game::kItemValue)[i].Arg(0), indexes[i]);
    EXPECT_EQ(s.Calls(game::kItemValue)[i].Sp(), kTestSp - 96);
    sum += 1000 + indexes[i];
  }
  EXPECT_EQ(r.v0, sum) << "slot 12 and 13 out under sub-type 1";
  EXPECT_EQ(r.ctx.gpr[lifted::kV1], 1u) << "v1 keeps the sub-type byte";
  m.Byte(2, 136, 0);
  Lay(m);
  Call(game::kD200, {kList, kPointers}, Returns::kWord);
  // The earlier calls are still recorded, so only the last one is examined. With sub-type 0 the
  // final lookup comes from another site than with sub-type 1.
  EXPECT_EQ(s.Calls(game::kItemValue).back().Ra(), 0x0020D2F8u) << "slot 12's call";
}

TEST(MachinePartList, DetailLookupReadsThroughTheTableWord) {
  Rows rows({game::kItemValue});
  Put32(game::kPartDataWord, kTable);
  Put16(kTable + 26, 0xFEDC);
  // Records are 128 bytes apart, and index 300 does not fit in a byte, so a narrowed index would
  // read elsewhere.
  Put16(kTable + 128 * 300 + 26, 77);
  EXPECT_EQ(Call(game::kItemValue, {0}, Returns::kWord).v0, 0xFEDCu) << "zero-extended";
  EXPECT_EQ(Call(game::kItemValue, {300}, Returns::kWord).v0, 77u);
  EXPECT_EQ(Call(game::kItemValue, {0xFFFFFFFF00000000ull + 300}, Returns::kWord).v0, 77u) << "the low word of a0";
}

TEST(MachinePartList, SingleValuesWorkedByHand) {
  Rows rows({kRatio, kMean, kFlagValue, kLargest, kWeighted});
  // Offset 16 is the pointer for slot 4, whose halfword at +128 is the dividend. The division
  // comes first and drops its remainder, then the quotient is multiplied by 1000: 1500 / 1000
  // gives 1000, 1500 / 2000 gives 0, and 1500 / -700 gives -2000.
  Put32(kPointers + 16, kRecords);
  Put16(kRecords + 128, 1500);
  EXPECT_EQ(Call(kRatio, {1000, kPointers}, Returns::kWord).v0, 1000u);
  EXPECT_EQ(Call(kRatio, {2000, kPointers}, Returns::kWord).v0, 0u);
  EXPECT_EQ(Call(kRatio, {Arg32(static_cast<u32>(-700)), kPointers}, Returns::kWord).Word(), -2000);
  try {
    Call(kRatio, {0, kPointers});
    ADD_FAILURE() << "no trap";
  } catch (const lifted::Abort& a) {
    EXPECT_EQ(a.address, 0x0020DA40u);
    EXPECT_EQ(a.reason, 1u);
  }
  EXPECT_THROW(Call(kRatio, {0x500000000ull, kPointers}), zo2zori::Unimplemented)
      << "a low word of 0 under a high word that is not: unknown";

  struct Mean {
    u16 a, b;
    i32 v;
  };
  // The result is half the sum, cut, minus 3617: (3617 + 3618) / 2 = 3617, so 0. The pair of 65535
  // shows that the fields are unsigned and the sum does not wrap at 16 bits.
  for (const Mean& k : {Mean{3617, 3618, 0}, Mean{0, 0, -3617}, Mean{65535, 65535, 61918}}) {
    PutRecord(kRecords, {U16(128, k.a), U16(130, k.b)});
    EXPECT_EQ(Call(kMean, {kRecords}, Returns::kWord).Word(), k.v) << k.a << " " << k.b;
  }

  // The flag value: slot 0's byte +143, slots 10 and 11 qualifying with bit 2 of +156.
  struct Flags {
    u8 f, q10, flags10;
    u32 list10;
    u32 v;
  };
  // The value starts at 100. Bits 2 and 4 of slot 0's byte add 50 each, so 6 gives 200. A part in
  // slot 10 adds 50 only if the slot is filled, its +129 is exactly 1 and its +156 has the bit of
  // value 4.
  for (const Flags& k : {Flags{0, 1, 0, 1, 100}, Flags{4, 0, 0, 1, 150}, Flags{0, 1, 4, 1, 150}, Flags{2, 0, 0, 1, 150},
                         Flags{6, 0, 0, 1, 200}, Flags{0, 2, 4, 1, 100}, Flags{0, 1, 4, kNone, 100},
                         Flags{2, 1, 4, 1, 200}}) {
    Machine m = Full("flags");
    m.Byte(0, 143, k.f);
    m.Byte(10, 129, k.q10);
    m.Byte(10, 156, k.flags10);
    m.list[10] = k.list10;
    m.Byte(11, 129, 0);
    Lay(m);
    EXPECT_EQ(Call(kFlagValue, {kList, kPointers}, Returns::kWord).v0, k.v) << int(k.f) << " " << int(k.q10);
  }

  // The largest float: empty slots 10 and 11 count as 0.0; a part whose +129 is not 1 is ignored.
  struct Largest {
    float a, b;
    u8 q10;
    u32 list10;
    i32 v;
  };
  // With slot 11 always empty, 0.0 is always among the candidates, so -5.5 gives 0. In the fourth
  // case 1.0e6 is passed over and 3 remains. The result is cut, and 3.0e9 is clamped to
  // 0x7FFFFFFF.
  for (const Largest& k : {Largest{12.9f, 0, 1, kNone, 12}, Largest{-5.5f, 0, 1, kNone, 0}, Largest{0, 0, 1, kNone, 0},
                           Largest{3.0f, 1.0e6f, 0, 1, 3}, Largest{3.0f, 99.9f, 1, 1, 99},
                           Largest{3.0e9f, 1.0f, 1, 1, 0x7FFFFFFF}}) {
    Machine m = Full("largest");
    m.Word(0, 144, Bits(k.a));
    m.Word(10, 144, Bits(k.b));
    m.Byte(10, 129, k.q10);
    m.list[10] = k.list10;
    m.list[11] = kNone;
    Lay(m);
    EXPECT_EQ(Call(kLargest, {kList, kPointers}, Returns::kWord).Word(), k.v) << k.a << " " << k.b;
  }

  // The weighted sum: zeros give 0, u8 +130 = 1 gives 100, one group value of 5 gives -50.
  Poison(kRecords, 208, 0);
  EXPECT_EQ(Call(kWeighted, {kRecords}, Returns::kWord).Word(), 0);
  Put8(kRecords + 130, 1);
  EXPECT_EQ(Call(kWeighted, {kRecords}, Returns::kWord).Word(), 100);
  Put8(kRecords + 130, 0);
  // This value stays in place for the next check, where the float is added to its -50.
  Put16(kRecords + 188, 5);
  EXPECT_EQ(Call(kWeighted, {kRecords}, Returns::kWord).Word(), -50);
  PutF32(kRecords + 160, 2.9f);
  EXPECT_EQ(Call(kWeighted, {kRecords}, Returns::kWord).Word(), -47) << "-50 + 2.9, truncated toward zero";
}

TEST(MachinePartList, BitCountCountsTheLowWordInThirtyTwoPasses) {
  Rows rows({kBits});
  struct Case {
    u64 a0;
    u32 count;
  };
  // The case with ones in the upper half must count 1, since only the low word is examined.
  // 0x12345678 has 13 bits set.
  for (const Case& k : {Case{0, 0}, Case{0xFFFFFFFF, 32}, Case{0x80000001, 2}, Case{0xFFFF000000000001ull, 1},
                        Case{0x12345678, 13}}) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.a0});
    const GuestResult r = CallGuest(ctx, kBits, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.count) << std::hex << k.a0;
    EXPECT_EQ(r.v1, 0u);
    // Even an input of 0 takes all 32 passes; there is no early exit.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(32, 0x0020DA68));
  }
}

TEST(MachinePartList, EmptyRoutineChangesNothing) {
  Rows rows({kEmpty});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, 2, 3, 4});
  // The result registers get marks of their own, since SetArgs fills only the arguments. The copy
  // is taken after that, so any write to a listed register shows up.
  ctx.gpr[lifted::kV0] = 0x55;
  ctx.gpr[lifted::kV1] = 0x66;
  const Context before = ctx;
  CallGuest(ctx, kEmpty);
  for (unsigned r : {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3, lifted::kSp}) {
    EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << r;
  }
}

}  // namespace
}  // namespace zo2zori::testing
