// The three-slice menu window constructor at its interface: the whole 432-byte record byte for
// byte on a poisoned heap block for the worked layout, the window-table entry and the slot's
// handler words, the calls with their registers and sites; the slot requests, the table's free
// entry, the five region sets through the real float-to-unsigned conversion, kinds outside 0-4,
// the guest division by zero; and, the routine being of the per-instruction form, entries inside
// a stretch, the tail jump and the budget sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kLayout = 0x00800000, kRecord = 0x00810040;

// The defaults are the worked layout, and each test changes just the fields it is about. They put
// the inner edges at 100 + 10 = 110 and 300 - 20 = 280.
struct Layout {
  float left = 100, top = 50, right = 300, bottom = 70, left_cap = 10, right_cap = 20, n = 4, height = 2;
  float red = 128, green = 128, blue = 128, alpha = 128, row_top = 0, row_bottom = 0;
  u8 item = 3;
  i32 gate = 7, request = 5;
  u32 texture = 11;
  i32 selection = 9;
  i8 kind = 0;
};

void PutLayout(const Layout& l) {
  // Bytes between the fields, such as 0x39 to 0x3b after the item byte, stay 0xAB, so a read of
  // the wrong width gives a wrong value.
  Poison(kLayout, 80, 0xAB);
  PutRecord(kLayout, {F32(0x00, l.left), F32(0x04, l.top), F32(0x08, l.right), F32(0x0c, l.bottom),
                      F32(0x10, l.left_cap), F32(0x14, l.right_cap), F32(0x18, l.n), F32(0x1c, l.height),
                      F32(0x20, l.red), F32(0x24, l.green), F32(0x28, l.blue), F32(0x2c, l.alpha),
                      F32(0x30, l.row_top), F32(0x34, l.row_bottom), U8(0x38, l.item),
                      U32(0x3c, static_cast<u32>(l.gate)), U32(0x40, static_cast<u32>(l.request)),
                      U32(0x44, l.texture), U32(0x48, static_cast<u32>(l.selection)),
                      U8(0x4c, static_cast<u8>(l.kind))});
}

// Stand-ins of the menu object routines: the slot allocator answers `slot`, the allocation the
// poisoned record, the block copy copies 73 bytes.
void AddMenuStandIns(StandIns& s, u32 slot) {
  s.Add(game::kSlotAllocate, StandIns::Returns(Arg32(slot)));
  s.Add(game::kAllocate, [](Context& c) {
    Poison(kRecord, 432, 0xCD);
    c.gpr[lifted::kV0] = kRecord;
  });
  // The 73 bytes run from +0 to +0x48 of a part's block. Blocks are 0x60 apart, so the rest of
  // each copy's block keeps its poison.
  s.Add(game::kCopyBlock, [](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), GetBytes(static_cast<u32>(c.gpr[lifted::kA1]), 73));
  });
}

// The float conversion runs for real because the texel rectangles depend on how it truncates. The
// region-set table is data that the layout's kind indexes, so the test has to supply it.
void UseRows(GuestTable& table) {
  AddGameRow(table, game::kWindow);
  // game::kToUnsigned, game::kSUnpack: the conversion and its helper
  AddGameRow(table, game::kToUnsigned);
  AddGameRow(table, game::kSUnpack);
  table.Register();
  PutWords(game::kRegionSets,
           {game::kSetRows72, game::kSetRows88, game::kSetRowsOffset, game::kSetRows168, game::kSetRows128});
}

void PutF(std::vector<u8>& bytes, u32 offset, float value) {
  const u32 b = Bits(value);
  // Guest words are little-endian, so the lowest byte goes first.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<u8>(b >> (8 * i));
}
void PutW(std::vector<u8>& bytes, u32 offset, u32 value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<u8>(value >> (8 * i));
}

TEST(ThreeSliceWindow, TheWorkedLayoutFillsTheRecordByteForByte) {
  GuestTable table;
  UseRows(table);
  StandIns s;
  AddMenuStandIns(s, 5);
  PutLayout({});
  MemorySnapshot around({{0x00422000, 0x3000}, {game::kMenuWindowTable - 0x100, 0x400}});
  const CallResult r = Call(game::kWindow, {kLayout}, Returns::kWord);
  EXPECT_EQ(r.v0, 5u);
  ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock, game::kCopyBlock}));
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), 5u);
  EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Ra(), 0x001B4DA0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(0), 432u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kAllocate)[0].Ra(), 0x001B4DA8u);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Arg(0), kRecord + 0xf0);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Arg(1), kRecord + 0x90);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[0].Ra(), 0x001B4DB0u);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[1].Arg(0), kRecord + 0x150);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[1].Arg(1), kRecord + 0x90);
  EXPECT_EQ(s.Calls(game::kCopyBlock)[1].Ra(), 0x001B4DB8u);

  // The record as the construction leaves it, from the poisoned block.
  std::vector<u8> want(432, 0xCD);
  // The image starts as poison, so an offset without a line here, such as 0x20 or 0x80, must be
  // left unwritten.
  PutW(want, 0x00, 5);
  PutW(want, 0x04, 0);
  PutW(want, 0x08, 0);
  PutW(want, 0x0c, 11);
  PutF(want, 0x10, 110);
  PutF(want, 0x14, 50);
  PutF(want, 0x18, 280);
  PutF(want, 0x1c, 70);
  // Half the inner width, (280 - 110) / 2 = 85, over n + 1 = 5 gives 17; the full 170 over 5 gives
  // the 34 below.
  PutF(want, 0x30, 17);
  PutF(want, 0x3c, 0);
  PutF(want, 0x44, 34);
  PutF(want, 0x48, 10);
  PutF(want, 0x4c, 20);
  // The alpha over n: 128 / 4.
  PutF(want, 0x50, 32);
  PutF(want, 0x54, 28);
  PutF(want, 0x58, -4.5f);
  PutF(want, 0x5c, -28.25f);
  for (u32 o : {0x64u, 0x68u, 0x6cu, 0x70u}) PutF(want, o, 128);
  PutW(want, 0x74, 7);
  PutW(want, 0x78, 9);
  want[0x7c] = 0;
  want[0x7d] = 1;
  want[0x7e] = 0;
  want[0x7f] = 0;
  want[0x81] = 0;
  want[0x82] = 3;
  want[0x83] = 0;
  want[0x84] = 0;
  want[0x85] = 0;
  const u32 centre = 0x90;
  // The centre starts closed: both x values are the midpoint (110 + 280) / 2 = 195, while y
  // already spans 50 to 70. Its alpha starts at 0.
  PutF(want, centre + 0x10, 195);
  PutF(want, centre + 0x14, 50);
  PutF(want, centre + 0x18, 1);
  PutF(want, centre + 0x20, 195);
  PutF(want, centre + 0x24, 70);
  PutF(want, centre + 0x28, 1);
  for (u32 o : {0x30u, 0x34u, 0x38u}) PutF(want, centre + o, 128);
  PutF(want, centre + 0x3c, 0);
  want[centre + 0x40] = 0x44;
  want[centre + 0x44] = 0;
  want[centre + 0x48] = 1;
  // The caps are copies of the whole centre block as it stands here; the loop below then gives
  // each of the three its own texel rectangle.
  for (u32 cap : {0xf0u, 0x150u}) {
    for (u32 i = 0; i < 73; ++i) want[cap + i] = want[centre + i];
  }
  // Region set 0x1b511c: rows 72..88, columns 0..10, 10..76, 76..96.
  const u32 cols[3][3] = {{0xf0, 0, 10}, {0x90, 10, 76}, {0x150, 76, 96}};
  // The words are left, top, right, bottom. The right cap begins at 96 - 20 = 76, and neighbouring
  // parts share an edge.
  for (const auto& k : cols) {
    PutW(want, k[0] + 0x00, k[1]);
    PutW(want, k[0] + 0x04, 72);
    PutW(want, k[0] + 0x08, k[2]);
    PutW(want, k[0] + 0x0c, 88);
  }
  const std::vector<u8> got = GetBytes(kRecord, 432);
  for (u32 i = 0; i < 432; ++i) EXPECT_EQ(got[i], want[i]) << "record byte +0x" << std::hex << i;

  EXPECT_EQ(Get32(game::kMenuWindowTable), kRecord) << "window-table entry 0";
  // Slot 5 is 4 * 5 = 20 bytes into each handler table.
  EXPECT_EQ(Get32(game::kUpdateWords + 20), 0x001B5360u);
  EXPECT_EQ(Get32(game::kDrawWords + 20), 0x001B57D0u);
  EXPECT_EQ(Get32(game::kCloseWords + 20), 0x001B58E0u);
  EXPECT_EQ(around.ChangesOutside({{game::kMenuWindowTable, 4},
                                   {game::kUpdateWords + 20, 4},
                                   {game::kDrawWords + 20, 4},
                                   {game::kCloseWords + 20, 4}}),
            "");
}

TEST(ThreeSliceWindow, SlotRequestsAndTheFirstFreeTableEntry) {
  GuestTable table;
  UseRows(table);
  // `answer` is what the allocator returns and `slot` where the window must end up. For a negative
  // request the two agree; a fixed request keeps its own number even when the answer is -1.
  struct Case {
    const char* name;
    i32 request;
    i32 answer;  // the slot allocator's
    u32 slot;
  };
  const Case cases[] = {
      {"fixed, free", 5, 5, 5},
      {"fixed, taken: taken over", 5, -1, 5},
      {"search from 5", -5, 9, 9},
      {"search from 1", -1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddMenuStandIns(s, static_cast<u32>(k.answer));
    Layout l;
    l.request = k.request;
    PutLayout(l);
    // Nonzero handler words stand in the slot beforehand, so the checks below show that they are
    // replaced.
    for (u32 a : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) Put32(a + 4 * k.slot, 0x00123450);
    // The scan takes the first zero word, here entry 1, and must leave its neighbours alone.
    PutWords(game::kMenuWindowTable, {0x00900000, 0, 0x00900400});  // entries 0 and 2 in use, 1 freed
    const CallResult r = Call(game::kWindow, {kLayout}, Returns::kWord);
    EXPECT_EQ(r.v0, k.slot);
    // The request reaches the allocator with its sign, -5 as -5.
    EXPECT_EQ(s.Calls(game::kSlotAllocate)[0].Arg(0), Arg32(static_cast<u32>(k.request)));
    EXPECT_EQ(Get32(game::kMenuWindowTable + 4), kRecord) << "entry 1";
    EXPECT_EQ(Get32(game::kMenuWindowTable + 0), 0x00900000u);
    EXPECT_EQ(Get32(game::kMenuWindowTable + 8), 0x00900400u);
    EXPECT_EQ(Get32(kRecord), k.slot);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * k.slot), 0x001B5360u);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * k.slot), 0x001B57D0u);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * k.slot), 0x001B58E0u);
    Put32(game::kMenuWindowTable + 4, 0);
  }
}

TEST(ThreeSliceWindow, TheFiveRegionSetsAndKindsOutsideThem) {
  GuestTable table;
  UseRows(table);
  // Columns are truncated, not rounded: 75.7 gives 75 and 138.7 gives 138. In kind 2 the layout
  // shifts the rows: 112 - 8 = 104 and 144 + 8 = 152, while 144 - 200 = -56 comes out as 0.
  struct Case {
    i8 kind;
    float row_top, row_bottom;
    u32 v0, v1, a, b, d, e;  // rows; left cap a..b, centre b..d, right cap d..e
  };
  // left cap 10.7, right cap 20.3: 96 - 20.3 = 75.7, 96 - 10.7 = 85.3, 128 + 10.7 = 138.7,
  // 224 - 20.3 = 203.7, 180 - 20.3 = 159.7.
  const Case cases[] = {
      {0, 0, 0, 72, 88, 0, 10, 75, 96},        {1, 0, 0, 88, 112, 0, 10, 75, 96},
      {2, -8, 8, 104, 152, 0, 10, 85, 96},     {2, -112, -200, 0, 0, 0, 10, 85, 96},
      {3, 0, 0, 168, 224, 128, 138, 203, 224}, {4, 0, 0, 128, 168, 128, 138, 159, 180},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("kind " + std::to_string(k.kind) + " rows " + std::to_string(k.row_top));
    StandIns s;
    AddMenuStandIns(s, 5);
    Layout l;
    l.kind = k.kind;
    l.left_cap = 10.7f;
    l.right_cap = 20.3f;
    l.row_top = k.row_top;
    l.row_bottom = k.row_bottom;
    PutLayout(l);
    Call(game::kWindow, {kLayout}, Returns::kWord);
    EXPECT_EQ(GetWords(kRecord + 0xf0, 4), (std::vector<u32>{k.a, k.v0, k.b, k.v1})) << "left cap";
    EXPECT_EQ(GetWords(kRecord + 0x90, 4), (std::vector<u32>{k.b, k.v0, k.d, k.v1})) << "centre";
    EXPECT_EQ(GetWords(kRecord + 0x150, 4), (std::vector<u32>{k.d, k.v0, k.e, k.v1})) << "right cap";
    EXPECT_EQ(Get8(kRecord + 0x81), static_cast<u8>(k.kind));
    // Frees entry 0 again; otherwise the next pass would take entry 1.
    Put32(game::kMenuWindowTable, 0);
  }
  // Without a region set the window is still built and entered in the table, but its texels and
  // cap widths keep what the heap block held. The values lie on both sides of the range, near it
  // and at the ends of a signed byte.
  for (const i8 kind : {5, 127, -1, -128}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    StandIns s;
    AddMenuStandIns(s, 5);
    Layout l;
    l.kind = kind;
    PutLayout(l);
    EXPECT_EQ(Call(game::kWindow, {kLayout}, Returns::kWord).v0, 5u);
    EXPECT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock, game::kCopyBlock}));
    for (u32 block : {0xf0u, 0x90u, 0x150u}) {
      EXPECT_EQ(GetWords(kRecord + block, 4), (std::vector<u32>(4, 0xCDCDCDCDu))) << "texels of +" << block;
    }
    EXPECT_EQ(Get32(kRecord + 0x48), 0xCDCDCDCDu) << "cap widths not written";
    EXPECT_EQ(Get32(kRecord + 0x4c), 0xCDCDCDCDu);
    // xl = 100 + (-4.3e8) as the guest adds it: the exact sum rounded toward zero.
    const double sum = 100.0 + static_cast<double>(Float(0xCDCDCDCDu));
    // The left inner edge is the layout's left plus the width word at +0x48, so it follows from
    // the poison read as a float. The cast is corrected just when it grew in magnitude.
    float toward_zero = static_cast<float>(sum);
    if (std::fabs(static_cast<double>(toward_zero)) > std::fabs(sum)) toward_zero = std::nextafter(toward_zero, 0.0f);
    EXPECT_EQ(Get32(kRecord + 0x10), Bits(toward_zero));
    EXPECT_EQ(Get32(kRecord), 5u);
    EXPECT_EQ(Get32(game::kMenuWindowTable), kRecord);
    Put32(game::kMenuWindowTable, 0);
  }
}

TEST(ThreeSliceWindow, DivisionsByZeroGiveTheLargestFloatWithTheQuotientsSign) {
  GuestTable table;
  UseRows(table);
  struct Case {
    float n, alpha;
    u32 step, alpha_step;
  };
  // The step is 85 / (n + 1) and the alpha step alpha / n. So n = 0 gives 85 / 1 and 128 / 0, and
  // n = -1 gives 85 / 0 and 128 / -1 = -128. A zero divisor yields 0x7F7FFFFF or 0xFF7FFFFF, not
  // an infinity.
  const Case cases[] = {
      {0, 128, Bits(85.0f), 0x7F7FFFFFu},
      {0, -128, Bits(85.0f), 0xFF7FFFFFu},
      {-1, 128, 0x7F7FFFFFu, Bits(-128.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("n " + std::to_string(k.n));
    StandIns s;
    AddMenuStandIns(s, 5);
    Layout l;
    l.n = k.n;
    l.alpha = k.alpha;
    PutLayout(l);
    Call(game::kWindow, {kLayout}, Returns::kWord);
    EXPECT_EQ(Get32(kRecord + 0x30), k.step);
    EXPECT_EQ(Get32(kRecord + 0x50), k.alpha_step);
    Put32(game::kMenuWindowTable, 0);
  }
}

// One construction for the budget sweep: the fixture from scratch, the call, what it left.
std::string RunWindow(Context& ctx, u32 set_word) {
  // The layout's default kind 0 reads the first table word, so `set_word` alone decides which
  // stretch runs.
  PutWords(game::kRegionSets, {set_word, game::kSetRows88, game::kSetRowsOffset, game::kSetRows168, game::kSetRows128});
  // Two used entries send the scan round twice more before it finds entry 2; the unit counts below
  // rely on this.
  PutWords(game::kMenuWindowTable, {0x00900000, 0x00900400, 0});
  StandIns s;
  AddMenuStandIns(s, 5);
  Layout l;
  l.left_cap = 10.7f;
  PutLayout(l);
  SetArgs(ctx, {kLayout});
  const GuestResult r = CallGuest(ctx, game::kWindow, Returns::kWord);
  std::string out = std::to_string(r.Word()) + " " + std::to_string(s.Order().size());
  for (u32 w : GetWords(kRecord, 108)) out += " " + std::to_string(w);
  for (u32 w : GetWords(game::kMenuWindowTable, 4)) out += " " + std::to_string(w);
  return out;
}

TEST(ThreeSliceWindow, EveryInstructionIsOneBudgetUnit) {
  GuestTable table;
  UseRows(table);
  for (const u32 set : {game::kSetRows72, game::kSetRowsOffset, game::kSetRows128}) {
    SCOPED_TRACE(std::to_string(set));
    const auto units =
        BudgetSweep([set](Context& ctx) { return RunWindow(ctx, set); }, game::kWindow, game::kWindowUpdate);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kWindow);
    // The entry's 227 instructions, two further passes of the table scan, the set's stretch.
    const u32 set_units = set == game::kSetRows72 ? 20 : set == game::kSetRowsOffset ? 37 : 39;
    // For the three sets this comes to 249, 266 and 268 units.
    ASSERT_EQ(units.size(), 227u + 2u + set_units);
    // The last unit is the set's last instruction, four bytes before the stretch that follows it;
    // after kSetRows128 that is kWindowUpdate.
    EXPECT_EQ(units.back(), set == game::kSetRows128      ? game::kWindowUpdate - 4
                            : set == game::kSetRowsOffset ? game::kSetRows168 - 4
                                                          : game::kSetRows88 - 4);
  }
}

TEST(ThreeSliceWindow, TableWordsInsideAStretchOrOutsideTheRoutine) {
  GuestTable table;
  UseRows(table);
  {
    // A word inside region set 0x1b516c enters it there: that set's rectangles, charged from the
    // word on.
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    // Adding 12 skips three 4-byte instructions of the set, and the rectangle must still be
    // complete.
    RunWindow(ctx, game::kSetRows88 + 12);
    // The left edge is 10.7 truncated to 10, the right one 96 - 20 = 76.
    EXPECT_EQ(GetWords(kRecord + 0x90, 4), (std::vector<u32>{10, 88, 76, 112}));
    // The entry's 227 units, the table scan's two further passes, then set 0x1b516c from its
    // fourth instruction to its end.
    std::vector<u32> want;
    for (u32 i = 0; i < 227; ++i) want.push_back(game::kWindow + 4 * i);
    want.insert(want.end(), {game::kWindow, game::kWindow});
    for (u32 a = game::kSetRows88 + 12; a < game::kSetRowsOffset; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want);
  }
  {
    // A word past the routine is a jump there with the caller's return address.
    StandIns s;
    AddMenuStandIns(s, 5);
    // The answer 77 differs from slot 5, so v0 shows that the target's result is the one the
    // caller gets.
    s.Add(0x00200000, StandIns::Returns(77));
    PutWords(game::kRegionSets,
             {0x00200000, game::kSetRows88, game::kSetRowsOffset, game::kSetRows168, game::kSetRows128});
    PutLayout({});
    const CallResult r = Call(game::kWindow, {kLayout}, Returns::kWord);
    EXPECT_EQ(r.v0, 77u);
    ASSERT_TRUE(CallsAre(s, {game::kSlotAllocate, game::kAllocate, game::kCopyBlock, game::kCopyBlock, 0x00200000}));
    EXPECT_EQ(s.Calls(0x00200000)[0].Ra(), kReturnSentinel);
    // No region set ran, so the centre's rectangle still holds the heap poison.
    EXPECT_EQ(GetWords(kRecord + 0x90, 4), (std::vector<u32>(4, 0xCDCDCDCDu)));
  }
}

}  // namespace
}  // namespace zo2zori::testing
