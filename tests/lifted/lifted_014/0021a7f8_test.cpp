// List screen 3's pass-B routine and list screen 4's set-up at their interfaces, with recording
// stand-ins for their callees. The pass-B routine: nothing happens while the close request is 0;
// once it is set, the four auto-repeat calls in order, the slot named by the record (not a0)
// cleared before the free, the record pointer cleared last, the frame and the result registers.
// The set-up: the state record on a poisoned heap block byte for byte against the independent
// model 0021bba8_record_model.py, the globals, the calls in order with their registers and
// return addresses, the loop heads and the saved float registers. The entry file routines over
// fixture files with the real part-kind search and stand-ins for the disc read, heap, category
// record and picture upload: the step byte, the block handling, the file number, the parts
// handed on and the picture loop's ends. The page file routine over fixture page files with the
// real part search, copy and fill: the read's start, the wait, the parts copied into their
// slots byte for byte, the second page of index 10 and the counters.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPassB3 = 0x0021BB10, kRepeatOff = 0x00277CB0, kFree = 0x001ED900;
constexpr u32 kState3Word = 0x00440D48, kPassA = 0x004244C0, kPassB = 0x004244F0;
constexpr u32 kS3 = 0x01C20000;

std::string Hex64(u64 v) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
  return text;
}

void LayScreen3(u32 slot, u8 close) {
  Poison(kS3, 2528);
  Put32(kState3Word, kS3);
  Put32(kS3 + 2496, slot);
  Put8(kS3 + 2517, close);
  for (u32 k = 0; k < 10; ++k) {
    Put32(kPassA + 4 * k, 0xAAAA0000 + k);
    Put32(kPassB + 4 * k, 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, DoesNothingWhileTheCloseRequestIsClear) {
  Rows rows{{kPassB3}};
  StandIns s;
  s.Add(kRepeatOff);
  s.Add(kFree);
  LayScreen3(4, 0);
  const auto before = GetBytes(kS3, 2528);
  for (int frame = 0; frame < 3; ++frame) {
    const auto r = Call(kPassB3, {4});
    EXPECT_EQ(r.v0, kS3);
    EXPECT_EQ(r.v1, 0u);
  }
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Get32(kState3Word), kS3);
  EXPECT_EQ(GetBytes(kS3, 2528), before);
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(Get32(kPassA + 4 * k), 0xAAAA0000 + k);
    EXPECT_EQ(Get32(kPassB + 4 * k), 0xBBBB0000 + k);
  }
}

TEST(ListScreenThreePassB, EndsTheScreenOnceTheCloseRequestIsSet) {
  // {slot in the record, a0, close request byte}: the slot comes from the record whatever a0
  // holds; the request is a signed byte, any non-zero value closes.
  struct Case {
    u32 slot, a0;
    u8 close;
  };
  for (const Case& k : {Case{4, 4, 1}, Case{7, 2, 0x80}, Case{0, 9, 0xFF}}) {
    SCOPED_TRACE(k.slot);
    Rows rows{{kPassB3}};
    StandIns s;
    s.Add(kRepeatOff);
    s.Capture(kFree, {StandIns::At(kPassA, 40), StandIns::At(kPassB, 40), StandIns::At(kState3Word, 4)});
    s.Add(kFree, StandIns::ReturnsPair(0x1111, 0x2222));
    LayScreen3(k.slot, k.close);
    const auto before = GetBytes(kS3, 2528);
    const auto r = Call(kPassB3, {k.a0});

    ASSERT_TRUE(CallsAre(s, {kRepeatOff, kRepeatOff, kRepeatOff, kRepeatOff, kFree}));
    const auto& off = s.Calls(kRepeatOff);
    const u32 expect[4][4] = {{0, 0, 0x10, 0x21BB34}, {0, 0, 0x40, 0x21BB44},
                              {1, 0, 0x10, 0x21BB54}, {1, 0, 0x40, 0x21BB64}};
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(off[n].Arg(0), expect[n][0]) << n;
      EXPECT_EQ(off[n].Arg(1), expect[n][1]) << n;
      EXPECT_EQ(off[n].Arg(2), expect[n][2]) << n;
      EXPECT_EQ(off[n].Ra(), expect[n][3]) << n;
      EXPECT_EQ(off[n].Sp(), kTestSp - 16) << n;
    }
    const auto& free = s.Calls(kFree)[0];
    EXPECT_EQ(free.Arg(0), kS3);
    EXPECT_EQ(free.Arg(1), kPassA);
    EXPECT_EQ(free.Ra(), 0x21BB94u);
    EXPECT_EQ(free.Sp(), kTestSp - 16);
    // At the free both slot words of the record's slot are 0, the others and the pointer are not.
    for (u32 j = 0; j < 10; ++j) {
      const auto word = [&](int w) {
        const auto& b = free.windows[w];
        return static_cast<u32>(b[4 * j] | b[4 * j + 1] << 8 | b[4 * j + 2] << 16 | b[4 * j + 3] << 24);
      };
      EXPECT_EQ(word(0), j == k.slot ? 0u : 0xAAAA0000 + j) << j;
      EXPECT_EQ(word(1), j == k.slot ? 0u : 0xBBBB0000 + j) << j;
    }
    EXPECT_EQ(free.windows[2], (std::vector<u8>{0x00, 0x00, 0xC2, 0x01}));

    EXPECT_EQ(Get32(kState3Word), 0u);
    EXPECT_EQ(Get32(kPassA + 4 * k.slot), 0u);
    EXPECT_EQ(Get32(kPassB + 4 * k.slot), 0u);
    EXPECT_EQ(GetBytes(kS3, 2528), before);  // the record itself is left to the heap
    EXPECT_EQ(r.v0, 0x1111u);
    EXPECT_EQ(r.v1, 0x2222u);
    EXPECT_EQ(r.ctx.gpr[lifted::kSp], kTestSp);
  }
}

// ---- list screen 4's set-up ----

constexpr u32 kSetUp4 = 0x0021BBA8, kTakeSlot = 0x001ED8A8, kAllocate = 0x001ED8E0, kFindList = 0x001EEB90;
constexpr u32 kFindName = 0x001EEB20, kFindMessage = 0x001EEB58, kTextCentre = 0x001EDC10;
constexpr u32 kRepeatOn = 0x00277C28, kScreenPass = 0x001DF070;
constexpr u32 kS4 = 0x01C60000, kSize4 = 11120, kTableA = 0x01C40000, kTableB = 0x01C50000;
constexpr u32 kSlot = 3;

struct SetUpCase {
  u32 entry, k, m, r;
  u64 marks_a, marks_b;  // bit q: the table marks position q of the category's row
  u32 category, first;
};

void LayTables(const SetUpCase& t) {
  Poison(kTableA, 64 * 16, 0);
  Poison(kTableB, 64 * 16, 0);
  Put32(0x00440BC4, kTableA);
  Put32(0x00440BC0, kTableB);
  for (u32 q = 0; q < 64; ++q) {
    if ((t.marks_a >> q) & 1) Put8(kTableA + 64 * t.category + q, static_cast<u8>(q % 2 ? 0x80 : 3));
    if ((t.marks_b >> q) & 1) Put8(kTableB + 64 * t.category + q, 0xFF);
  }
  // The neighbouring rows are full: only row c counts.
  for (u32 q = 0; q < 64; ++q) {
    if (t.category > 0) Put8(kTableA + 64 * (t.category - 1) + q, 1);
    Put8(kTableB + 64 * (t.category + 1) + q, 1);
  }
}

TEST(ListScreenFourSetUp, FillsTheStateRecordAndGlobals) {
  // Marked 3, 7, 9 (9 in both tables); categories 12 and 13 for entries 11 and 12; no mark (the
  // trailing box alone, slot word 64); 20 marks with position 0 in table B only; position 63 only.
  const std::vector<SetUpCase> cases = {
      {5, 10, 2, 1, (1ull << 3) | (1ull << 9), (1ull << 7) | (1ull << 9), 5, 3},
      {11, 0, 0, 0, 0, 0, 12, 64},
      {12, 4, 7, 2, 0xFFFFEull, 1, 13, 0},
      {10, 1, 3, 5, 1ull << 63, 0, 10, 63},
      {0, 0, 0, 0, 0x3Full << 20, 0x3Full << 40, 0, 20},
  };
  for (const SetUpCase& t : cases) {
    SCOPED_TRACE(t.entry);
    Rows rows{{kSetUp4}};
    StandIns s;
    s.Add(kTakeSlot, StandIns::Returns(kSlot));
    s.Add(kAllocate, StandIns::Returns(kS4));
    s.Add(kFindList, StandIns::Returns(t.k));
    s.Add(kFindName, StandIns::Returns(t.m));
    s.Add(kFindMessage, StandIns::Returns(t.r));
    s.Add(kTextCentre, StandIns::Returns(0x777));
    s.Add(kRepeatOn);
    s.Capture(kScreenPass, {StandIns::At(0x004415D4, 4)});
    s.Add(kScreenPass, [](lifted::Context& c) {
      for (u32 f = 20; f < 32; ++f) c.fpr[f] = 0xDEAD0000 + f;
      c.gpr[lifted::kV0] = 0x4321;
    });
    Poison(kS4, kSize4);
    for (u32 k = 0; k < 10; ++k) {
      Put32(0x004244C0 + 4 * k, 0xAAAA0000 + k);
      Put32(0x004244F0 + 4 * k, 0xBBBB0000 + k);
    }
    Put32(0x00440D58, 0x12345678);
    Put32(0x0041EAD0, 0x11);
    Put32(0x0041EAD4, 0x22);
    for (u32 a : {0x004415D8u, 0x004415CCu, 0x004415D4u, 0x00421980u}) Put32(a, 0x5A5A5A5A);
    for (u32 a : {0x00440BD2u, 0x0042198Cu, 0x0042198Du}) Put8(a, 0x5A);
    LayTables(t);

    lifted::Context ctx = NewGuestContext();
    for (u32 f = 20; f < 32; ++f) ctx.fpr[f] = 0x3F800000 + f;
    LoopHeads heads(ctx);
    SetArgs(ctx, {t.entry, 0x1207});
    CallGuest(ctx, kSetUp4);

    // The record byte for byte: the model's fields on the poison, and the fields the stand-ins
    // and the globals decide.
    std::vector<u8> expected(kSize4, 0xCD);
    const std::string input = std::to_string(t.entry) + " " + std::to_string(t.k) + " " + std::to_string(t.m) +
                              " " + std::to_string(t.r) + " " + Hex64(t.marks_a) + " " + Hex64(t.marks_b) + "\\n";
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/0021bba8_record_model.py", input);
    ASSERT_FALSE(model.empty());
    for (const auto& w : model) {
      if (w.size() != 3) continue;
      for (u32 b = 0; b < w[1]; ++b) expected[w[0] + b] = static_cast<u8>(w[2] >> (8 * b));
    }
    const auto put = [&](u32 at, u32 v) {
      for (u32 b = 0; b < 4; ++b) expected[at + b] = static_cast<u8>(v >> (8 * b));
    };
    put(0x2B0C, kSlot);
    put(0x2B24, 0x11);
    put(0x2B28, 0x22);
    expected[0x2B5A] = 0x07;
    const auto got = GetBytes(kS4, kSize4);
    for (u32 b = 0; b < kSize4; ++b) {
      if (got[b] != expected[b]) {
        ADD_FAILURE() << "record +0x" << std::hex << b << ": 0x" << int{got[b]} << ", expected 0x" << int{expected[b]};
        break;
      }
    }

    EXPECT_EQ(Get32(0x00440D58), kS4);
    for (u32 k = 0; k < 10; ++k) {
      EXPECT_EQ(Get32(0x004244C0 + 4 * k), k == kSlot ? 0x21CEA8u : 0xAAAA0000 + k);
      EXPECT_EQ(Get32(0x004244F0 + 4 * k), k == kSlot ? 0x21E300u : 0xBBBB0000 + k);
    }
    for (u32 a : {0x0041EAD0u, 0x0041EAD4u, 0x004415D8u, 0x004415CCu}) EXPECT_EQ(Get32(a), 0u) << std::hex << a;
    for (u32 a : {0x00440BD2u, 0x0042198Cu, 0x0042198Du}) EXPECT_EQ(Get8(a), 0u) << std::hex << a;
    EXPECT_EQ(Get32(0x004415D4), t.category);
    EXPECT_EQ(Get32(0x00421980), t.first);

    ASSERT_TRUE(CallsAre(s, {kTakeSlot, kAllocate, kFindList, kFindName, kFindMessage, kTextCentre, kRepeatOn,
                             kRepeatOn, kScreenPass}));
    const u32 sp = kTestSp - 304;
    const auto one = [&](u32 a, u32 n = 0) { return s.Calls(a)[n]; };
    EXPECT_EQ(one(kTakeSlot).Ra(), 0x21BC10u);
    EXPECT_EQ(one(kAllocate).Ra(), 0x21BC54u);
    EXPECT_EQ(one(kAllocate).Arg(0), 11120u);
    EXPECT_EQ(one(kAllocate).Arg(1), 0u);
    EXPECT_EQ(one(kFindList).Ra(), 0x21C708u);
    EXPECT_EQ(one(kFindList).Arg(0), t.entry);
    EXPECT_EQ(one(kFindName).Ra(), 0x21C7F8u);
    EXPECT_EQ(one(kFindName).Arg(0), 20u);
    EXPECT_EQ(one(kFindMessage).Ra(), 0x21C88Cu);
    EXPECT_EQ(one(kFindMessage).Arg(0), 3u);
    EXPECT_EQ(one(kTextCentre).Ra(), 0x21C8A4u);
    EXPECT_EQ(one(kTextCentre).Arg(0), 0x404CB0u + 76 * t.r);
    EXPECT_EQ(one(kTextCentre).Arg(1), sp);
    for (u32 n = 0; n < 2; ++n) {
      const auto& call = one(kRepeatOn, n);
      EXPECT_EQ(call.Ra(), n == 0 ? 0x21C9A0u : 0x21C9B8u);
      EXPECT_EQ(call.Arg(0), 0u);
      EXPECT_EQ(call.Arg(1), 0u);
      EXPECT_EQ(call.Arg(2), n == 0 ? 0x10u : 0x40u);
      EXPECT_EQ(call.Arg(3), 20u);
      EXPECT_EQ(call.Arg(4), 10u);
    }
    EXPECT_EQ(one(kScreenPass).Ra(), 0x21C9CCu);
    EXPECT_EQ(one(kScreenPass).Arg(0), 0u);
    EXPECT_EQ(one(kScreenPass).Sp(), sp);
    EXPECT_EQ(one(kScreenPass).windows[0], (std::vector<u8>{static_cast<u8>(t.category), 0, 0, 0}));
    for (u32 f = 20; f < 32; ++f) {
      EXPECT_EQ(ctx.fpr[f], 0x3F800000 + f) << f;
      EXPECT_EQ(Get32(sp + 208 + 8 * (f - 20)), 0x3F800000 + f) << f;
    }
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
    EXPECT_EQ(ctx.gpr[lifted::kV0], 0x4321u);  // as the last call left it

    // The loop heads: 64 in the count; the search's heads up to the first mark (none when it
    // is position 0, 64 passes when there is none); one per row; the box loop up to the last
    // marked position, with the second head where only table B marks a position.
    std::vector<u32> marked;
    for (u32 q = 0; q < 64; ++q)
      if (((t.marks_a | t.marks_b) >> q) & 1) marked.push_back(q);
    const u32 n = static_cast<u32>(marked.size());
    u32 b_only = 0;
    if (n > 0)
      for (u32 q = 0; q <= marked.back(); ++q) b_only += !((t.marks_a >> q) & 1) && ((t.marks_b >> q) & 1);
    EXPECT_EQ(heads.Count(0x21BD18), 64u);
    EXPECT_EQ(heads.Count(0x21BDC0), t.first == 0 ? 0u : t.first);
    EXPECT_EQ(heads.Count(0x21BDF8), t.first == 0 || t.first == 64 ? 0u : 1u);
    EXPECT_EQ(heads.Count(0x21BF18), n);
    EXPECT_EQ(heads.Count(0x21C760), n == 0 ? 0u : marked.back() + 1);
    EXPECT_EQ(heads.Count(0x21C798), b_only);
    EXPECT_EQ(heads.Heads().size(), 64 + heads.Count(0x21BDC0) + heads.Count(0x21BDF8) + n +
                                        heads.Count(0x21C760) + b_only);
  }
}

// ---- list screen 4's entry file ----

constexpr u32 kEntryRead = 0x0021CB58, kEntryTake = 0x0021CA30, kFindPart = 0x001EDEE0;
constexpr u32 kReadFile = 0x001ADEC0, kCategoryRecord = 0x001F03F0, kUpload = 0x001FA2D8;
constexpr u32 kFreeBlock = 0x001ED900, kFile = 0x01C80000, kNewBlock = 0x01D00000;

TEST(ListScreenFourEntryRead, WaitsForTheReaderThenStartsTheRead) {
  // {disc word, old block, slot word, category, base of the category}: a pending read; the old
  // block freed; no old block; slot 64 of a category with no mark.
  struct Case {
    u32 disc, old, slot, category, base;
  };
  for (const Case& k : {Case{0, 0x01CF0000, 7, 5, 300}, Case{9, 0x01CF0000, 7, 5, 300}, Case{1, 0, 3, 0, 12},
                        Case{2, 0, 64, 13, 0x4000}}) {
    SCOPED_TRACE(k.disc);
    Rows rows{{kEntryRead}};
    StandIns s;
    s.Add(kFreeBlock);
    s.Add(kAllocate, StandIns::Returns(kNewBlock));
    s.Add(kReadFile, StandIns::ReturnsPair(0x55, 0x66));
    Poison(kS4, kSize4);
    Put32(0x00440D58, kS4);
    Put32(kS4 + 0x2B20, k.category);
    Poison(0x003EEAA0, 4 * 14, 0x77);
    Put32(0x003EEAA0 + 4 * k.category, k.base);
    Put32(0x002AD32C, k.disc);
    Put32(0x00421984, k.old);
    Put32(0x00421980, k.slot);
    Put8(0x00440BD2, 0x5A);
    lifted::Context ctx = NewGuestContext();
    ctx.gpr[lifted::kS0] = 0x1111222233334444;
    ctx.gpr[lifted::kS1] = 0x5555666677778888;
    const GuestResult r = CallGuest(ctx, kEntryRead);
    EXPECT_EQ(ctx.gpr[lifted::kS0], 0x1111222233334444u);
    EXPECT_EQ(ctx.gpr[lifted::kS1], 0x5555666677778888u);
    EXPECT_EQ(Get64(kTestSp - 48), 0x1111222233334444u);
    EXPECT_EQ(Get64(kTestSp - 32), 0x5555666677778888u);
    EXPECT_EQ(Get32(kTestSp - 16), kReturnSentinel);
    if (k.disc == 0) {
      EXPECT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(Get8(0x00440BD2), 0u);
      EXPECT_EQ(r.v0, ~u64{0});
      EXPECT_EQ(r.v1, 0u);
      EXPECT_EQ(Get32(0x00421984), k.old);
      continue;
    }
    if (k.old != 0) {
      ASSERT_TRUE(CallsAre(s, {kFreeBlock, kAllocate, kReadFile}));
      EXPECT_EQ(s.Calls(kFreeBlock)[0].Arg(0), k.old);
      EXPECT_EQ(s.Calls(kFreeBlock)[0].Ra(), 0x21CBA4u);
    } else {
      ASSERT_TRUE(CallsAre(s, {kAllocate, kReadFile}));
    }
    const auto& alloc = s.Calls(kAllocate)[0];
    EXPECT_EQ(alloc.Arg(0), 0x48000u);
    EXPECT_EQ(alloc.Arg(1), 1u);
    EXPECT_EQ(alloc.Ra(), 0x21CBB4u);
    const auto& read = s.Calls(kReadFile)[0];
    EXPECT_EQ(read.Arg(0), k.base + k.slot);
    EXPECT_EQ(read.Arg(1), kNewBlock);
    EXPECT_EQ(read.Arg(2), 0u);
    EXPECT_EQ(read.Arg(3), 0u);
    EXPECT_EQ(read.Ra(), 0x21CBECu);
    EXPECT_EQ(read.Sp(), kTestSp - 48);
    EXPECT_EQ(read.gpr[lifted::kS0], 0x420000u);
    EXPECT_EQ(read.gpr[lifted::kS1], 0x421980u);
    EXPECT_EQ(Get8(0x00440BD2), 1u);
    EXPECT_EQ(Get32(0x00421984), kNewBlock);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(r.v1, 0x66u);
  }
}

TEST(ListScreenFourEntryTake, HandsOnTheRecordPartAndUploadsUpToFourPictures) {
  // {part kinds, chosen entry word, result, pictures}: two pictures then the end mark; five
  // pictures of which four are uploaded; the entry word's unsigned test at 3, 4 and -1.
  struct Case {
    std::vector<u8> kinds;
    u32 entry;
    i64 result;
    std::vector<u32> pictures;  // part indices uploaded
  };
  const std::vector<Case> cases = {
      {{3, 1, 1, 0xFF}, 3, -1, {1, 2}},
      {{1, 3, 1, 1, 1, 1, 0xFF}, 4, 0, {0, 2, 3, 4}},
      {{1, 2, 3, 0xFF}, 0xFFFFFFFF, -1, {0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.entry);
    Rows rows{{kEntryTake, kFindPart}};
    StandIns s;
    s.Add(kCategoryRecord);
    s.Add(kUpload);
    Poison(kFile, 0x100, 0);
    PutBytes(kFile + 6, t.kinds);
    for (u32 i = 0; i < 10; ++i) Put32(kFile + 0x34 + 4 * i, 0x100 * (i + 1));
    Put32(0x00421984, kFile);
    Put32(0x00421988, 0x5A5A5A5A);
    Poison(kS4, kSize4);
    Put32(0x00440D58, kS4);
    Put32(kS4 + 0x2B20, 0x185);  // the category's low byte, signed: -123
    Put32(kS4 + 0x2B1C, t.entry);
    const auto before = GetBytes(kS4, kSize4);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, kEntryTake);

    EXPECT_EQ(static_cast<i64>(r.v0), t.result);
    EXPECT_EQ(Get32(0x00421988), kFile);
    std::vector<u8> after = before;
    for (u32 b = 0; b < 8; ++b) after[0x2B4C + b] = 0;
    EXPECT_EQ(GetBytes(kS4, kSize4), after);
    ASSERT_EQ(s.Calls(kCategoryRecord).size(), 1u);
    u32 record_part = 0;
    while (t.kinds[record_part] != 3) ++record_part;
    const auto& rec = s.Calls(kCategoryRecord)[0];
    EXPECT_EQ(rec.Arg(0), static_cast<u64>(-123));
    EXPECT_EQ(rec.Arg(1), kFile + 0x100 * (record_part + 1));
    EXPECT_EQ(rec.Ra(), 0x21CA9Cu);
    EXPECT_EQ(rec.Sp(), kTestSp - 96);
    const auto& up = s.Calls(kUpload);
    ASSERT_EQ(up.size(), t.pictures.size());
    const bool low = t.entry < 4;
    for (size_t n = 0; n < up.size(); ++n) {
      EXPECT_EQ(up[n].Arg(0), kFile + 0x100 * (t.pictures[n] + 1)) << n;
      EXPECT_EQ(up[n].Arg(1), 0u);
      EXPECT_EQ(up[n].Arg(2), low ? 0u : 1u);
      EXPECT_EQ(up[n].Arg(3), 0u);
      EXPECT_EQ(up[n].Arg(4), 0u);
      EXPECT_EQ(up[n].Ra(), low ? 0x21CADCu : 0x21CB08u);
    }
    EXPECT_EQ(heads.Count(0x21CB10), t.pictures.size() + 1);
    EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  }
}

// ---- list screen 4's page files ----

constexpr u32 kPageStep = 0x0021CC08, kCopy = 0x0029DF98, kFill = 0x0029E048;
constexpr u32 kPage = 0x01D00000, kBlocks = 0x01900000, kPageTable = 0x01C90000;

// A page file at kPage: part i of the kinds has size 0x40 + 8i at offset 0x100 + 0x200i, its
// bytes i + 1, 2i + 1, 3i + 1, ...
void LayPage(const std::vector<u8>& kinds) {
  Poison(kPage, 0x2000, 0);
  PutBytes(kPage + 6, kinds);
  for (u32 i = 0; i < kinds.size(); ++i) {
    Put32(kPage + 0x14 + 4 * i, 0x40 + 8 * i);
    Put32(kPage + 0x34 + 4 * i, 0x100 + 0x200 * i);
    std::vector<u8> bytes(0x40 + 8 * i);
    for (u32 b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<u8>((b + 1) * (i + 1));
    PutBytes(kPage + 0x100 + 0x200 * i, bytes);
  }
}

struct PageWorld {
  Rows rows{{kPageStep, kFindPart, kCopy, kFill}};
  StandIns s;
  u32 next = kBlocks;
  PageWorld() {
    s.Add(kAllocate, [this](lifted::Context& c) {
      const u32 size = static_cast<u32>(c.gpr[lifted::kA0]);
      c.gpr[lifted::kV0] = size == 0x48000 ? kPage : next;
      if (size != 0x48000) next += 0x20000;
    });
    s.Add(kReadFile, StandIns::Writes(0x002AD32C, {0, 0, 0, 0}));
    s.Add(kFreeBlock);
    Poison(kS4, kSize4);
    Put32(0x00440D58, kS4);
    Poison(kBlocks, 0x20000 * 8, 0xEE);
    Poison(0x003EEAA0, 4 * 14, 0);
    Poison(kPageTable, 4 * 14, 0);
    Put32(0x00440BF8, kPageTable);
    Put32(0x004415D8, 0);
    Put32(0x004415CC, 0);
    Put8(0x00440BD2, 2);
  }
};

// One call on ctx (made by NewGuestContext, its budget kept), the saved registers checked.
GuestResult PageCall(lifted::Context& ctx) {
  for (u32 r = 0; r < 6; ++r) ctx.gpr[lifted::kS0 + r] = 0x0101010100000000ull * (r + 1) + r;
  ctx.gpr[lifted::kA1] = 0xA1A1;
  const GuestResult res = CallGuest(ctx, kPageStep);
  for (u32 r = 0; r < 6; ++r) EXPECT_EQ(ctx.gpr[lifted::kS0 + r], 0x0101010100000000ull * (r + 1) + r) << r;
  EXPECT_EQ(ctx.gpr[lifted::kSp], kTestSp);
  return res;
}

// The part of the page file at index i of the kinds, as its copy must hold it.
void ExpectCopy(u32 block, u32 i) {
  EXPECT_EQ(GetBytes(block, 0x40 + 8 * i), GetBytes(kPage + 0x100 + 0x200 * i, 0x40 + 8 * i)) << i;
  EXPECT_EQ(Get8(block + 0x40 + 8 * i), 0xEEu) << i;  // nothing beyond the part's size
}

TEST(ListScreenFourPages, WaitsForTheReaderAndStartsTheRead) {
  PageWorld w;
  Put32(0x004415D4, 5);
  Put32(kPageTable + 4 * 5, 40);
  Put32(0x003EEAA0 + 4 * 5, 300);
  Put32(0x002AD32C, 0);
  lifted::Context ctx = NewGuestContext();
  GuestResult r = PageCall(ctx);
  EXPECT_TRUE(CallsAre(w.s, {}));
  EXPECT_EQ(static_cast<i64>(r.v0), -1);
  EXPECT_EQ(r.v1, 2u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 0xA1A1u);
  EXPECT_EQ(Get8(0x00440BD2), 2u);
  EXPECT_EQ(Get32(0x004415D8), 0u);

  Put32(0x002AD32C, 8);
  const auto before = GetBytes(kS4, kSize4);
  LoopHeads heads(ctx);
  r = PageCall(ctx);
  ASSERT_TRUE(CallsAre(w.s, {kAllocate, kReadFile}));
  EXPECT_EQ(w.s.Calls(kAllocate)[0].Arg(0), 0x48000u);
  EXPECT_EQ(w.s.Calls(kAllocate)[0].Arg(1), 1u);
  EXPECT_EQ(w.s.Calls(kAllocate)[0].Ra(), 0x21CC68u);
  const auto& read = w.s.Calls(kReadFile)[0];
  EXPECT_EQ(read.Arg(0), 340u);
  EXPECT_EQ(read.Arg(1), kPage);
  EXPECT_EQ(read.Arg(2), 0u);
  EXPECT_EQ(read.Arg(3), 0u);
  EXPECT_EQ(read.Ra(), 0x21CCACu);
  EXPECT_EQ(read.Sp(), kTestSp - 112);
  EXPECT_EQ(Get32(kTestSp - 16), kReturnSentinel);  // ra saved at sp+96
  EXPECT_EQ(Get64(kTestSp - 112 + 80), 0x0606060600000005u);  // s5 at sp+80
  EXPECT_EQ(static_cast<i64>(r.v0), -1);
  EXPECT_EQ(r.v1, 0u);
  EXPECT_EQ(Get32(0x004415D8), 1u);
  EXPECT_EQ(Get32(0x004415C8), kPage);
  EXPECT_EQ(GetBytes(kS4, kSize4), before);
}

TEST(ListScreenFourPages, TakesOnePageAndEndsTheLoading) {
  PageWorld w;
  Put32(0x004415D4, 5);
  Put32(0x004415D8, 1);
  Put32(0x004415C8, kPage);
  Put32(0x002AD32C, 1);
  LayPage({1, 3, 2, 1, 0xFF});
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  const GuestResult r = PageCall(ctx);
  ASSERT_TRUE(CallsAre(w.s, {kAllocate, kAllocate, kAllocate, kFreeBlock}));
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(w.s.Calls(kAllocate)[n].Arg(0), n < 2 ? 0x18000u : 0x8000u);
    EXPECT_EQ(w.s.Calls(kAllocate)[n].Arg(1), 0u);
    EXPECT_EQ(w.s.Calls(kAllocate)[n].Ra(), n < 2 ? 0x21CD04u : 0x21CDC8u);
  }
  EXPECT_EQ(w.s.Calls(kFreeBlock)[0].Arg(0), kPage);
  EXPECT_EQ(w.s.Calls(kFreeBlock)[0].Ra(), 0x21CE3Cu);
  EXPECT_EQ(Get32(kS4 + 0x2B2C), kBlocks);
  EXPECT_EQ(Get32(kS4 + 0x2B30), kBlocks + 0x20000);
  for (u32 k = 2; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  EXPECT_EQ(Get32(kS4 + 0x2B4C), kBlocks + 0x40000);
  EXPECT_EQ(Get32(kS4 + 0x2B50), 0xCDCDCDCDu);
  ExpectCopy(kBlocks, 0);
  ExpectCopy(kBlocks + 0x20000, 3);
  ExpectCopy(kBlocks + 0x40000, 1);
  EXPECT_EQ(Get32(0x004415C8), 0u);
  EXPECT_EQ(Get32(0x004415CC), 1u);
  EXPECT_EQ(Get32(0x004415D4), 6u);
  EXPECT_EQ(Get8(0x00440BD2), 30u);
  EXPECT_EQ(Get32(0x004415D8), 1u);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 6u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 1u);
  EXPECT_EQ(heads.Count(0x21CD44), 3u);
  EXPECT_EQ(heads.Count(0x21CD88), 6u);
  EXPECT_EQ(heads.Count(0x21CE6C), 0u);
}

TEST(ListScreenFourPages, IndexTenLoadsASecondPageFromIndexEleven) {
  PageWorld w;
  Put32(0x004415D4, 10);
  Put32(kPageTable + 4 * 10, 7);
  Put32(0x003EEAA0 + 4 * 10, 1000);
  Put32(kPageTable + 4 * 11, 0xFFFFFFFF);
  Put32(0x003EEAA0 + 4 * 11, 555);
  Put32(0x002AD32C, 1);
  lifted::Context ctx = NewGuestContext();
  PageCall(ctx);  // starts the read of page 0
  EXPECT_EQ(w.s.Calls(kReadFile)[0].Arg(0), 1007u);
  Put32(0x002AD32C, 1);
  LayPage({1, 1, 1, 1, 1, 3, 0xFF});
  LoopHeads heads(ctx);
  GuestResult r = PageCall(ctx);
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), kBlocks + 0x20000 * k) << k;
    ExpectCopy(kBlocks + 0x20000 * k, k);
  }
  for (u32 k = 4; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  EXPECT_EQ(Get32(kS4 + 0x2B4C), kBlocks + 0x20000 * 4);
  ExpectCopy(kBlocks + 0x20000 * 4, 5);
  EXPECT_EQ(Get8(0x00440BD2), 2u);
  EXPECT_EQ(Get32(0x004415D8), 0u);
  EXPECT_EQ(Get32(0x004415CC), 1u);
  EXPECT_EQ(Get32(0x004415D4), 11u);
  EXPECT_EQ(r.v1, 11u);
  EXPECT_EQ(heads.Count(0x21CD44), 5u);  // the fifth arrival leaves on the slot bound
  EXPECT_EQ(heads.Count(0x21CE6C), 1u);

  Put32(0x002AD32C, 1);
  PageCall(ctx);  // page 1: the table word -1 reads file 3780
  ASSERT_EQ(w.s.Calls(kReadFile).size(), 2u);
  EXPECT_EQ(w.s.Calls(kReadFile)[1].Arg(0), 3780u);
  EXPECT_EQ(w.s.Calls(kReadFile)[1].Ra(), 0x21CCC4u);
  Put32(0x002AD32C, 1);
  LayPage({2, 1, 0xFF});
  const u32 next = w.next;
  r = PageCall(ctx);
  EXPECT_EQ(Get32(kS4 + 0x2B2C + 16), next);
  ExpectCopy(next, 1);
  for (u32 k = 5; k < 8; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), 0u) << k;
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(Get32(kS4 + 0x2B2C + 4 * k), kBlocks + 0x20000 * k) << k;
  // No kind-3 part: the record block is allocated and zero-filled.
  EXPECT_EQ(Get32(kS4 + 0x2B50), next + 0x20000);
  EXPECT_EQ(GetBytes(next + 0x20000, 0x8000), std::vector<u8>(0x8000, 0));
  EXPECT_EQ(Get8(next + 0x20000 + 0x8000), 0xEEu);
  EXPECT_EQ(w.s.Calls(kAllocate).back().Ra(), 0x21CE10u);
  EXPECT_EQ(Get8(0x00440BD2), 30u);
  EXPECT_EQ(Get32(0x004415CC), 2u);
  EXPECT_EQ(Get32(0x004415D4), 12u);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(ctx.gpr[lifted::kA1], 2u);
}

}  // namespace
}  // namespace zo2zori::testing
