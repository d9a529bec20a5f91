// List screen 2's set-up and close routine at their interface, with recording stand-ins for the
// screen slot, heap, name lookup, text width, print and value routines: the slot words, the state
// header and every window, label box and text layout field on a poisoned heap block (the bytes
// no step writes left alone), the calls in order with their registers and return addresses, the
// value rows and the band label against the independent model 00218ba0_rows_model.py, the
// band edges, the loop heads, and the close routine with closeFlag clear and set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// Guest addresses of value routines. In Recorder they answer with v6 (kD378), v9 (kDA38), v11
// (kDB10), v12 (kDB28), v13 (kDBE0) and, below, v14 (kDA98).
constexpr u32 kD378 = 0x0020D378, kDA38 = 0x0020DA38, kDB10 = 0x0020DB10, kDB28 = 0x0020DB28, kDBE0 = 0x0020DBE0;
constexpr u32 kDA98 = 0x0020DA98;
constexpr u32 kS = 0x01C00000, kSlot3Part = 0x01C10000;
// The index the name lookup answers with. Names are 44 bytes apart from 0x3FF464, so label j is
// expected at 0x3FF464 + 44 * (100 + j).
constexpr u32 kName = 100;

// The value routines' results (rows 1-6, 9, 11-14), the fields of rows 7, 8 and 10.
struct Values {
  // The printed total is v1 + v4 + v5 + v6 + 10 * f7 + 10 * f8 + v9 to v14; v2 and v3 have rows of
  // their own but stay out of it. With these defaults it is 75532, v11 counting as -200. v10 is
  // above 32767 on purpose: it is stored in 16 bits, and a signed read would turn 60000 into -5536
  // and change the total.
  u32 v1 = 1200, v2 = 400, v3 = 7000, v4 = 3000, v5 = 2500, v6 = 900, f7 = 25, f8 = 31, v9 = 5000, v10 = 60000;
  u32 v11 = 0xFFFFFF38, v12 = 150, v13 = 200, v14 = 2222;
};

// Answers the set-up's calls from one Values and keeps a log of them. Build it before the guest
// call and keep it alive while its records are read; widths holds the answers in calling order so
// that the model can be given the same numbers.
struct Recorder {
  Rows rows{{game::kListScreen2Init, game::kCloseRoutine}};
  StandIns s;
  std::vector<u32> widths;
  // The slot answer picks which entry of the two menu screen tables the set-up fills: slot 2 means
  // byte offset 8, and the same number is stored at +3600.
  explicit Recorder(const Values& v, u32 slot = 2) {
    s.Add(game::kScreenSlot, StandIns::Returns(slot));
    s.Add(game::kAllocate, StandIns::Returns(kS));
    s.Add(game::kFindName, StandIns::Returns(kName));
    s.Add(game::kSprintf);
    std::vector<StandIns::Behaviour> w;
    // There are 16 answers, one for each text measured. The first 15 all differ (k = 1 gives 12 +
    // 4 = 16, k = 2 gives 24 + 8 = 32, k = 14 gives 48 + 8 = 56), so a width used for the wrong
    // row moves a box and shows.
    for (u32 k = 0; k < 16; ++k) {
      widths.push_back(12 * (k % 5) + 4 * (k % 3));
      w.push_back(StandIns::Returns(widths.back()));
    }
    s.Add(game::kTextWidth, StandIns::Script(w));
    // Fields f7, f8 and v10 have no routine here, because the set-up reads them from memory;
    // LayWorld stores them. The two must be given the same Values.
    for (const auto& [a, r] : std::vector<std::pair<u32, u32>>{{game::kD580, v.v1},
                                                               {game::kFirstTotal, v.v2},
                                                               {game::kCost, v.v3},
                                                               {game::kD200, v.v4},
                                                               {game::kD168, v.v5},
                                                               {kD378, v.v6},
                                                               {kDA38, v.v9},
                                                               {kDB10, v.v11},
                                                               {kDB28, v.v12},
                                                               {kDBE0, v.v13},
                                                               {kDA98, v.v14}})
      s.Add(a, StandIns::Returns(Arg32(r)));
    s.Add(game::kHeapFree);
  }
};

// Lays guest memory as the set-up expects to find it. The block is filled with 0xCD so that a byte
// the code never writes can be told from one it sets to zero, and the words it must overwrite
// start with values it would not store.
void LayWorld(const Values& v, u32 variant_words = 0) {
  Poison(kS, 3920);
  Put32(game::kStateWord4415C4, 0x11111111);
  for (u32 k = 0; k < 10; ++k) {
    // A different pattern in each entry lets a test see that the neighbours of the filled slot
    // were left alone.
    Put32(game::kMenuScreenPassA + 4 * k, 0xAAAA0000 + k);
    Put32(game::kMenuScreenPassB + 4 * k, 0xBBBB0000 + k);
  }
  PutF32(game::kLeftEdges, 32.0f);
  PutF32(0x003EEC1C, 48.0f);
  // The left edge for variant 2. Passing 0 for variant_words means the ordinary 64.0, so a zero
  // edge cannot be laid through this argument.
  Put32(0x003EEC20, variant_words != 0 ? variant_words : Bits(64.0f));
  Put32(game::kLeave, 7);
  Put32(game::kDataWord, game::kMenuDataBlock0);
  Put32(game::kPartListWord, game::kSlotParts);
  // The index 3 and the pointer two lines below belong together: the pointer table starts at
  // 42044, and 42044 + 4 * 3 = 42056. Changing one alone would send the set-up to an unlaid
  // pointer.
  Put8(game::kMenuDataBlock0 + 0xA43A, 3);
  Put32(game::kMenuDataBlock0 + 42056, kSlot3Part);
  Put16(kSlot3Part + 140, static_cast<u16>(v.f7));
  Put16(kSlot3Part + 158, static_cast<u16>(v.f8));
  Put16(game::kMenuDataBlock0 + 34174, static_cast<u16>(v.v10));
  // These two floats are also the first two numbers of the model's input line, written there as
  // 600 and 610, so both places must change together.
  PutF32(0x0043FFD4, 600.0f);
  PutF32(0x0043FFD8, 610.0f);
}

// The window records as the game's tables give them.
struct Window {
  // Names of the form v32 give the byte offset in the 80-byte record, and b76 is the byte at +76.
  // Fields that are the same in all 22 windows are not held here but written into the comparison
  // itself.
  float left, top, right, bottom, v32, v36, v40, v48, v52;
  u32 slot, b76;
};
// Only the top window depends on x, which is the left edge the variant picks; its right edge is x
// + 396, so 32 gives 428.
std::vector<Window> ExpectedWindows(float x) {
  std::vector<Window> w = {{x, 24, x + 396, 40, 5, 125, 150, 0, 0, 15, 0},
                           {304, 52, 624, 68, 5, 125, 150, 0, 0, 16, 2},
                           {304, 68, 624, 104, 2, 99, 119, 1, 0, 17, 2},
                           {304, 108, 624, 124, 2, 99, 119, 0, -1, 18, 2},
                           {304, 124, 624, 140, 2, 77, 99, 1, -1, 19, 2},
                           {304, 140, 624, 156, 2, 99, 119, 1, 0, 20, 2}};
  // Fifteen rows of 16 units touch one another, from 160 for i = 0 to 384 for i = 14, which ends
  // at 400. Odd rows use the 77 and 99 pair, so neighbours differ, and the first row alone has 0
  // at +48.
  for (u32 i = 0; i < 15; ++i) {
    const float y = 160.0f + 16.0f * static_cast<float>(i);
    w.push_back({304, y, 624, y + 16, 2, i % 2 == 0 ? 99.0f : 77.0f, i % 2 == 0 ? 119.0f : 99.0f, i == 0 ? 0.0f : 1.0f,
                 -1, 21 + i, 2});
  }
  w.push_back({16, 408, 624, 424, 5, 125, 150, 0, 0, 36, 0});
  return w;
}

// Runs the set-up once for slot 2 and variant 0, then accounts for the block region by region, the
// written fields as well as the gaps that must still hold poison.
TEST(ListScreenTwoSetUp, FillsTheSlotWordsHeaderWindowsLabelsAndTextLayout) {
  const Values v;
  Recorder rec(v);
  LayWorld(v);
  const CallResult r = Call(game::kListScreen2Init, {4, 0});
  // Slot 2 receives the frame routine's entry in one table and a second routine's address in the
  // other, both at offset 4 * 2.
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 8), 0x219BD8u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 8), 0x21A008u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 4), 0xAAAA0001u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0xBBBB0003u);
  EXPECT_EQ(Get32(game::kStateWord4415C4), kS);
  EXPECT_EQ(Get32(game::kLeave), 0u);
  // The state words are, in order, the slot, the variant from the second argument, the frame
  // counter, the leave delay, and the first argument kept for the hand-over. The two counters must
  // start at zero, or the frame routine would begin part of the way through its steps.
  EXPECT_EQ(Get32(kS + 3600), 2u);
  EXPECT_EQ(Get32(kS + 3604), 0u);
  EXPECT_EQ(Get32(kS + 3608), 0u);
  EXPECT_EQ(Get32(kS + 3612), 0u);
  EXPECT_EQ(Get32(kS + 3616), 4u);
  EXPECT_EQ(Get8(kS + 3908), 0);
  EXPECT_EQ(Get8(kS + 3910), 0);

  const std::vector<Window> windows = ExpectedWindows(32.0f);
  for (u32 k = 0; k < 22; ++k) {
    SCOPED_TRACE("window " + std::to_string(k));
    const u32 a = kS + 80 * k;
    const Window& w = windows[k];
    const std::vector<float> floats = {w.left, w.top, w.right, w.bottom, 16, 16, 5, 50, w.v32, w.v36, w.v40, 128,
                                       w.v48, w.v52};
    // The 14 floats fill +0 to +55 without a gap, so the index f gives the offset as 4 * f. They
    // are compared as bit patterns, which makes the match exact and keeps -0 apart from 0.
    for (u32 f = 0; f < floats.size(); ++f) EXPECT_EQ(Get32(a + 4 * f), Bits(floats[f])) << "+" << 4 * f;
    EXPECT_EQ(Get32(a + 56), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(a + 60), 0xFFFFFFFFu);
    EXPECT_EQ(Get32(a + 64), w.slot);
    EXPECT_EQ(Get32(a + 68), 1u);
    EXPECT_EQ(Get32(a + 72), 0xFFFFFFFFu);
    EXPECT_EQ(Get8(a + 76), w.b76);
    EXPECT_EQ(Get8(a + 77), 255);
    // The last two bytes of a window record are never written and keep the poison.
    EXPECT_EQ(Get16(a + 78), 0xCDCD);
  }
  for (u32 j = 0; j < 19; ++j) {
    SCOPED_TRACE("label " + std::to_string(j));
    const u32 a = kS + 1760 + 48 * j;
    const float fj = static_cast<float>(j);
    // Each label sits 4 units below the top of its window. Labels 1 to 3 go to 112, 128 and 144
    // for windows at 108, 124 and 140; from label 4 the base is 100, so j = 4 gives 164 for the
    // window at 160, and the wider gap between the groups is kept.
    const float y = j == 0 ? 56.0f : j <= 3 ? 96.0f + 16.0f * fj : 100.0f + 16.0f * fj;
    EXPECT_EQ(GetWords(a, 3), (std::vector<u32>{Bits(210), Bits(210), Bits(210)}));
    EXPECT_EQ(Get32(a + 12), 0xCDCDCDCDu);
    EXPECT_EQ(GetF32(a + 16), 312.0f);
    EXPECT_EQ(GetF32(a + 20), y);
    EXPECT_EQ(GetF32(a + 24), 10.0f);
    EXPECT_EQ(Get32(a + 28), 50 + j);
    EXPECT_EQ(Get32(a + 32), 0x3FF464 + 44 * (kName + j));
    EXPECT_EQ(Get16(a + 36), 0xCDCD);
    EXPECT_EQ(Get8(a + 38), 0);
    EXPECT_EQ(GetBytes(a + 39, 9), std::vector<u8>(9, 0xCD));
  }
  // The text layout starts right after box 36 (1760 + 48 * 37 = 3536). Its last written word is at
  // +40, so bytes 3580 to 3599 are a gap before the state words.
  const u32 t = kS + 3536;
  EXPECT_EQ(GetWords(t, 3), (std::vector<u32>{Bits(128), Bits(128), Bits(128)}));
  EXPECT_EQ(GetBytes(t + 12, 12), std::vector<u8>(12, 0xCD));
  EXPECT_EQ(Get32(t + 24), 90u);
  EXPECT_EQ(Get32(t + 28), 10u);
  EXPECT_EQ(GetF32(t + 32), 312.0f);
  EXPECT_EQ(GetF32(t + 36), 74.0f);
  EXPECT_EQ(Get32(t + 40), game::kMenuDataBlock0 + 0xA3AA + 48 * 3);
  // Never written: the reserved bytes, records 25 and 31, the buffers 6, 12 and 17.
  EXPECT_EQ(GetBytes(kS + 3580, 20), std::vector<u8>(20, 0xCD));
  EXPECT_EQ(GetBytes(kS + 3892, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(Get8(kS + 3909), 0xCD);
  EXPECT_EQ(GetBytes(kS + 3911, 9), std::vector<u8>(9, 0xCD));
  // Box k and print buffer k - 19 go together, which is why the gaps match: box 25 is left out
  // with buffer 6, and box 31 with buffer 12.
  EXPECT_EQ(GetBytes(kS + 1760 + 48 * 25, 48), std::vector<u8>(48, 0xCD));
  EXPECT_EQ(GetBytes(kS + 1760 + 48 * 31, 48), std::vector<u8>(48, 0xCD));
  EXPECT_EQ(GetBytes(kS + 3716, 16), std::vector<u8>(16, 0xCD));
  EXPECT_EQ(GetBytes(kS + 3812, 16), std::vector<u8>(16, 0xCD));
  // The end registers.
  EXPECT_EQ(r.ctx.gpr[lifted::kV0], kS);
  EXPECT_EQ(r.ctx.gpr[lifted::kV1], kS);
  EXPECT_EQ(r.ctx.gpr[lifted::kA0], 86u);
  // The float registers left behind still show the last values handled: colour 210, the y of label
  // 18 (100 + 16 * 18 = 388) and the constant 10.
  EXPECT_EQ(r.ctx.fpr[0], Bits(210));
  EXPECT_EQ(r.ctx.fpr[1], Bits(388));
  EXPECT_EQ(r.ctx.fpr[2], Bits(10));
}

// The same set-up with other second arguments, looking only at the edges of the top window and at
// the two arguments stored in the state.
TEST(ListScreenTwoSetUp, TheTopWindowFollowsTheVariantWord) {
  // {a1, table word, expected +0, expected +8}: a denormal word counts as zero in the add.
  struct Case {
    u32 variant, word, left, right;
  };
  // The last case stores the raw word 5 as the left edge, a denormal float. The copy to +0 must
  // keep those bits, while the addition takes the word as zero and gives exactly 396 for the right
  // edge.
  for (const Case& k : {Case{0, 0, Bits(32), Bits(428)}, Case{1, 0, Bits(48), Bits(444)},
                        Case{2, 0, Bits(64), Bits(460)}, Case{2, 0x00000005, 0x00000005, Bits(396)}}) {
    const Values v;
    Recorder rec(v);
    LayWorld(v, k.word);
    Call(game::kListScreen2Init, {9, k.variant});
    EXPECT_EQ(Get32(kS + 0), k.left) << k.variant;
    EXPECT_EQ(Get32(kS + 8), k.right) << k.variant;
    EXPECT_EQ(Get32(kS + 3604), k.variant);
    EXPECT_EQ(Get32(kS + 3616), 9u);
  }
}

// Pins the order of the calls, the return address of each site and the registers handed over, so
// that moving, merging or dropping a call fails even when the block ends up the same.
TEST(ListScreenTwoSetUp, MakesItsCallsInOrderWithTheirRegisters) {
  const Values v;
  Recorder rec(v);
  LayWorld(v);
  Call(game::kListScreen2Init, {4, 0});
  const u32 table = game::kMenuDataBlock0 + 42044;
  // A row is normally a value call, a print and a width. Rows 7, 8 and 10 lack the value call
  // because their numbers come from memory, and so does the fifteenth print, the total. The second
  // name lookup comes last, since the band label can be chosen only when the total is known.
  ASSERT_TRUE(CallsAre(rec.s, {game::kScreenSlot,
                               game::kAllocate,
                               game::kFindName,
                               game::kD580,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kFirstTotal,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kCost,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kD200,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kD168,
                               game::kSprintf,
                               game::kTextWidth,
                               kD378,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kSprintf,
                               game::kTextWidth,
                               kDA38,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kSprintf,
                               game::kTextWidth,
                               kDB10,
                               game::kSprintf,
                               game::kTextWidth,
                               kDB28,
                               game::kSprintf,
                               game::kTextWidth,
                               kDBE0,
                               game::kSprintf,
                               game::kTextWidth,
                               kDA98,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kSprintf,
                               game::kTextWidth,
                               game::kFindName,
                               game::kTextWidth}));
  EXPECT_EQ(rec.s.Calls(game::kScreenSlot)[0].Ra(), 0x218BF0u);
  const RecordedCall& alloc = rec.s.Calls(game::kAllocate)[0];
  EXPECT_EQ(alloc.Ra(), 0x218C34u);
  EXPECT_EQ(alloc.Arg(0), 3920u);
  EXPECT_EQ(alloc.Arg(1), 0u);
  EXPECT_EQ(alloc.gpr[lifted::kV0], 0x004244C8u);
  EXPECT_EQ(alloc.gpr[lifted::kV1], 0x219BD8u);
  EXPECT_EQ(alloc.Arg(2), 0x004244F8u);
  const RecordedCall& find = rec.s.Calls(game::kFindName)[0];
  EXPECT_EQ(find.Ra(), 0x2191D4u);
  EXPECT_EQ(find.Arg(0), 21u);
  // The list is indexed by register number, but a recorded call keeps floats from f12 on, so its
  // element 0 is f12. Entries 0 to 11 only hold the places and are not compared.
  const std::vector<float> f = {128, 125, 150, 74, 5, 50, 128, 99, 140, 2, 304, 624, 119, 1, -1, 1, 99, 2, 16, 77};
  for (u32 k = 12; k < 20; ++k) EXPECT_EQ(find.fpr[k - 12], Bits(f[k])) << "f" << k;
  EXPECT_EQ(rec.s.Calls(game::kFindName)[1].Ra(), 0x219B20u);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[1].Arg(0), 21u);
  // The value routines: return address and arguments.
  struct Value {
    u32 routine, ra;
    std::vector<u64> args;
  };
  // kDA38 takes v2 as its first argument, the result of the earlier kFirstTotal call, so that call
  // has to come first. The other arguments are addresses fixed by LayWorld, apart from the
  // constant 1.
  for (const Value& k :
       {Value{game::kD580, 0x21935C, {game::kSlotParts, table}},
        Value{game::kFirstTotal, 0x2193FC, {game::kSlotParts, table, 1}},
        Value{game::kCost, 0x21947C, {game::kSlotParts, table}},
        Value{game::kD200, 0x2194F4, {game::kSlotParts, table}},
        Value{game::kD168, 0x219574, {game::kSlotParts, table}}, Value{kD378, 0x2195F0, {table}},
        Value{kDA38, 0x219768, {v.v2, table}}, Value{kDB10, 0x21985C, {game::kMenuDataBlock0 + 35104}},
        Value{kDB28, 0x2198DC, {game::kSlotParts, table}}, Value{kDBE0, 0x21995C, {game::kSlotParts, table}},
        Value{kDA98, 0x2199DC, {game::kMenuDataBlock0 + 34752}}}) {
    const RecordedCall& call = rec.s.Calls(k.routine).at(0);
    EXPECT_EQ(call.Ra(), k.ra) << std::hex << k.routine;
    for (u32 a = 0; a < k.args.size(); ++a) {
      EXPECT_EQ(call.Arg(static_cast<int>(a)), k.args[a]) << std::hex << k.routine;
    }
  }
  const std::vector<u32> print_ra = {0x21937C, 0x219418, 0x219490, 0x219510, 0x219590, 0x21960C, 0x219688, 0x219704,
                                     0x219784, 0x2197F8, 0x219878, 0x2198F8, 0x219978, 0x2199F8, 0x219A5C};
  const std::vector<u32> width_ra = {0x2193A0, 0x219424, 0x21949C, 0x21951C, 0x21959C, 0x219618, 0x219694, 0x219710,
                                     0x219790, 0x219804, 0x219884, 0x219904, 0x219984, 0x219A04, 0x219A68, 0x219B3C};
  // Buffer numbers in print order. 6 and 12 are skipped, and 17 is not printed to either, because
  // the band label points at a name and needs no buffer.
  const std::vector<u32> buffers = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16};
  // The sizes are asserted, not just expected, because the loops below index up to these counts.
  ASSERT_EQ(rec.s.Calls(game::kSprintf).size(), 15u);
  ASSERT_EQ(rec.s.Calls(game::kTextWidth).size(), 16u);
  for (u32 k = 0; k < 15; ++k) {
    const RecordedCall& p = rec.s.Calls(game::kSprintf)[k];
    EXPECT_EQ(p.Ra(), print_ra[k]) << k;
    EXPECT_EQ(p.Arg(0), kS + 3620 + 16 * buffers[k]) << k;
    EXPECT_EQ(p.Arg(1), 0x440D40u) << k;
    // Each width is measured on the buffer that was just printed, so a print always has to come
    // before its measurement.
    EXPECT_EQ(rec.s.Calls(game::kTextWidth)[k].Arg(0), kS + 3620 + 16 * buffers[k]) << k;
  }
  for (u32 k = 0; k < 16; ++k) EXPECT_EQ(rec.s.Calls(game::kTextWidth)[k].Ra(), width_ra[k]) << k;
  EXPECT_EQ(rec.s.Calls(game::kTextWidth)[15].Arg(0), 0x3FF464u + 44 * (kName + 19));  // total 75532
}

// The value boxes and the band label against the model, for totals in each band and a wrap.
TEST(ListScreenTwoSetUp, ValueRowsAndBandLabelMatchTheModel) {
  // Values{} totals 75532. The next case replaces 2222 by 30000 and totals 103310. Neither v2 nor
  // v3 is cleared in the zero case, as they do not enter the total.
  std::vector<Values> cases;
  cases.push_back(Values{});
  Values high;
  high.v14 = 30000;
  cases.push_back(high);
  Values zero;
  zero.v1 = zero.v4 = zero.v5 = zero.v6 = zero.f7 = zero.f8 = zero.v9 = zero.v10 = zero.v11 = zero.v12 = zero.v13 = 0;
  zero.v14 = 0;
  cases.push_back(zero);
  Values wrap;
  // 0x7FFFFFF0 twice is 0xFFFFFFE0, or -32 in 32 bits, and the other terms add 71332, so the total
  // comes out as 71300. The set-up and the model must both wrap instead of saturating or widening.
  wrap.v1 = 0x7FFFFFF0;
  wrap.v4 = 0x7FFFFFF0;
  cases.push_back(wrap);
  for (const Values& v : cases) {
    Recorder rec(v);
    LayWorld(v);
    Call(game::kListScreen2Init, {4, 0});
    // The order is fixed by what the model reads: the two floats, the name index, the 14 values as
    // signed numbers, then the 16 widths. A value such as v11 therefore goes in as -200 and not as
    // 4294967096.
    std::string input = "600 610 " + std::to_string(kName);
    for (u32 x : {v.v1, v.v2, v.v3, v.v4, v.v5, v.v6, v.f7, v.f8, v.v9, v.v10, v.v11, v.v12, v.v13, v.v14})
      input += " " + std::to_string(static_cast<i32>(x));
    for (u32 w : rec.widths) input += " " + std::to_string(w);
    const auto model =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_014/00218ba0_rows_model.py", input + "\\n");
    // Fifteen rows with printed values, followed by one for the band label.
    ASSERT_EQ(model.size(), 16u);
    for (u32 i = 0; i < 16; ++i) {
      const std::vector<u32>& m = model[i];
      // Columns of a model row: box number, printed value, x and y as float bits, the word at +28,
      // and the place of the text.
      const u32 k = m[0], a = kS + 1760 + 48 * k;
      SCOPED_TRACE("box " + std::to_string(k));
      if (i < 15) {
        EXPECT_EQ(static_cast<u32>(rec.s.Calls(game::kSprintf)[i].Arg(2)), m[1]);
      }
      EXPECT_EQ(GetWords(a, 3), (std::vector<u32>{Bits(210), Bits(210), Bits(210)}));
      EXPECT_EQ(Get32(a + 12), 0xCDCDCDCDu);
      EXPECT_EQ(Get32(a + 16), m[2]);
      EXPECT_EQ(Get32(a + 20), m[3]);
      EXPECT_EQ(GetF32(a + 24), 10.0f);
      EXPECT_EQ(Get32(a + 28), m[4]);
      // The last column means two things: for a printed row it is the buffer's byte offset in the
      // block, for the band label it is an index into the 44-byte names.
      EXPECT_EQ(Get32(a + 32), i < 15 ? kS + m[5] : 0x3FF464 + 44 * m[5]);
      EXPECT_EQ(Get8(a + 38), 0);
      EXPECT_EQ(GetBytes(a + 39, 9), std::vector<u8>(9, 0xCD));
    }
  }
}

// The band edges of the total, from the game's numbers: row 14's value moves the total.
TEST(ListScreenTwoSetUp, TheTotalsBandEdgesPickTheLabel) {
  const Values base;
  // Everything in the total except v14. The sum is made in unsigned arithmetic, where adding
  // 0xFFFFFF38 takes away 200, and gives 73310 for the defaults.
  const i32 others = static_cast<i32>(base.v1 + base.v4 + base.v5 + base.v6 + 10 * base.f7 + 10 * base.f8 + base.v9 +
                                      base.v10 + base.v11 + base.v12 + base.v13);
  // Each edge is tried at its value and one below it. From 37000 up the label is 19, from 34000 it
  // is 20, from 31500 it is 21, from 29500 it is 22, and anything less is 23. The total -5 must
  // give 23 too, which an unsigned comparison would turn into 19.
  for (const auto& [total, band] : std::vector<std::pair<i32, u32>>{{37000, 19}, {36999, 20}, {34000, 20},
                                                                     {33999, 21}, {31500, 21}, {31499, 22},
                                                                     {29500, 22}, {29499, 23}, {0, 23}, {-5, 23}}) {
    Values v = base;
    // The difference may be negative: for 37000 it is 37000 - 73310 = -36310. Stored as a u32 it
    // wraps, and the set-up's own addition wraps back to the wanted total.
    v.v14 = static_cast<u32>(total - others);
    Recorder rec(v);
    LayWorld(v);
    Call(game::kListScreen2Init, {4, 0});
    EXPECT_EQ(static_cast<i32>(rec.s.Calls(game::kSprintf)[14].Arg(2)), total);
    EXPECT_EQ(Get32(kS + 1760 + 48 * 36 + 32), 0x3FF464u + 44 * (kName + band)) << total;
  }
}

// Checks where the set-up passes a loop head, and how many times, by watching the context while it
// runs.
TEST(ListScreenTwoSetUp, ChargesItsThreeLoopHeads) {
  const Values v;
  Recorder rec(v);
  LayWorld(v);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {4, 0});
  CallGuest(ctx, game::kListScreen2Init);
  // The stand-ins charge nothing, so these are the set-up's own heads.
  const auto& got = heads.Heads();
  // The expected heads, in order: 15 passes for the row windows, 3 for labels 1 to 3 and 15 for
  // labels 4 to 18. Window 0 to 5 and label 0 are outside these loops.
  std::vector<u32> expected;
  for (u32 k = 0; k < 15; ++k) expected.push_back(0x218FE0);
  for (u32 k = 0; k < 3; ++k) expected.push_back(0x219258);
  for (u32 k = 0; k < 15; ++k) expected.push_back(0x2192F0);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(Get32(kS + 1760 + 48 * 18 + 28), 68u);  // the loops went on after each stop
}

// The close routine is called on a laid block, first with the flag at +3908 clear and then with it
// set. It works out the slot from the state, not from its argument.
TEST(ListScreenTwoClose, WaitsForCloseFlagThenFreesTheScreen) {
  Rows rows{{game::kCloseRoutine}};
  StandIns s;
  s.Add(game::kHeapFree);
  Poison(kS, 3920);
  Put32(game::kStateWord4415C4, kS);
  // Slot 3 means entry 3 of both tables, at offset 12, which is where the two addresses are laid
  // next.
  Put32(kS + 3600, 3);
  Put32(game::kMenuScreenPassA + 12, 0x219BD8);
  Put32(game::kMenuScreenPassB + 12, 0x21A008);
  Put8(kS + 3908, 0);
  Call(game::kCloseRoutine, {3});
  ASSERT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(Get32(game::kStateWord4415C4), kS);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0x219BD8u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0x21A008u);

  Put8(kS + 3908, 0x80);  // a signed byte: any non-zero value closes
  // The argument is now 7, yet entry 3 is the one cleared below, so the slot must come from +3600.
  // It also has to be read before the block is freed.
  Call(game::kCloseRoutine, {7});
  ASSERT_TRUE(CallsAre(s, {game::kHeapFree}));
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kS);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(1), kS);
  EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), 0x21A018u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassB + 12), 0u);
  EXPECT_EQ(Get32(game::kStateWord4415C4), 0u);
  // Closing leaves the contents of the records alone; the block is released as it stands.
  EXPECT_EQ(GetBytes(kS, 3600), std::vector<u8>(3600, 0xCD));
}

// ---- list screen 3's set-up ----

constexpr u32 kS3 = 0x01C20000;

struct Recorder3 {
  Rows rows{{game::kRecordListsInit}};
  StandIns s;
  Recorder3(u32 k, u32 j) {
    s.Add(game::kScreenSlot, StandIns::Returns(4));
    s.Add(game::kAllocate, StandIns::Returns(kS3));
    s.Add(game::kFindName, StandIns::Script({StandIns::Returns(k), StandIns::Returns(j)}));
    // The pair is chosen so that it can be recognised when it comes back as the set-up's own
    // result.
    s.Add(game::kRepeatOn, StandIns::ReturnsPair(0x1234, 0x5678));
  }
};

// Same approach as LayWorld: poison the block, then give every word the set-up should replace a
// value it would not write. The cursor argument is laid at kCursorCopy, from where its low byte is
// copied into the state.
void LayWorld3(u32 cursor) {
  Poison(kS3, 2528);
  Put32(game::kState3Word, 0x22222222);
  for (u32 k = 0; k < 10; ++k) {
    Put32(game::kMenuScreenPassA + 4 * k, 0xAAAA0000 + k);
    Put32(game::kMenuScreenPassB + 4 * k, 0xBBBB0000 + k);
  }
  Put32(game::kCursorCopy, cursor);
  Put32(game::kMenuCursorWord, 9);
  Put32(0x0043FFE8, 0x43C38000);  // 391.0
  PutBytes(game::kTop3, {0xEE, 0xEE, 0xEE});
}

TEST(ListScreenThreeSetUp, FillsTheStateRecordOnAPoisonedBlock) {
  // {a0, a1, cursor word, name index k, name index j}: variant 1's opening and list screen 4's return.
  struct Case {
    u32 a0, a1, cursor, k, j;
  };
  // The second case uses a cursor of 0x10C to show that one byte is kept: 0x0C lands at +2515 and
  // the upper part is dropped. It also has both name indexes at 0.
  for (const Case& q : {Case{0, 1, 0, 200, 300}, Case{1, 2, 0x10C, 0, 0}}) {
    SCOPED_TRACE(q.a0);
    Recorder3 rec(q.k, q.j);
    LayWorld3(q.cursor);
    const CallResult r = Call(game::kRecordListsInit, {q.a0, q.a1}, Returns::kWordPair);
    // The set-up ends in a jump to the repeat routine, so the caller receives that routine's v0
    // and v1 unchanged.
    EXPECT_EQ(r.v0, 0x1234u);
    EXPECT_EQ(r.v1, 0x5678u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 16), 0x21A7F8u);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 16), 0x21BB10u);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0xAAAA0003u);
    EXPECT_EQ(Get32(game::kState3Word), kS3);
    // Three bytes are written: the first argument, that argument plus 11, and the second argument.
    // For arguments 1 and 2 they are 1, 12 and 2.
    EXPECT_EQ(GetBytes(game::kTop3, 3), (std::vector<u8>{static_cast<u8>(q.a0), static_cast<u8>(q.a0 + 11),
                                                       static_cast<u8>(q.a1)}));
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(kS3 + 2496), 4u);
    EXPECT_EQ(Get32(kS3 + 2500), 0u);
    EXPECT_EQ(Get32(kS3 + 2504), 0u);
    EXPECT_EQ(GetBytes(kS3 + 2508, 4), std::vector<u8>(4, 0xCD));
    EXPECT_EQ(Get16(kS3 + 2512), 0);
    EXPECT_EQ(GetBytes(kS3 + 2514, 4), (std::vector<u8>{0, static_cast<u8>(q.cursor & 0xFF), 0, 0}));
    EXPECT_EQ(GetBytes(kS3 + 2518, 10), std::vector<u8>(10, 0xCD));
    // Windows: title bar, rows 0..12, record 14 untouched, bottom bar.
    for (u32 w = 0; w < 16; ++w) {
      SCOPED_TRACE("window " + std::to_string(w));
      const u32 a = kS3 + 80 * w;
      // Window 14 is skipped in the records, and so is number 29 in the word at +64: row 13 has 28
      // and the bottom bar has 30.
      if (w == 14) {
        EXPECT_EQ(GetBytes(a, 80), std::vector<u8>(80, 0xCD));
        continue;
      }
      const bool row = w >= 1 && w <= 13;
      // Rows are 28 units apart and 24 high, from 56 for window 1 to 56 + 28 * 12 = 392 for window
      // 13.
      const float top = row ? 56.0f + 28.0f * static_cast<float>(w - 1) : w == 0 ? 24.0f : 408.0f;
      const std::vector<float> edges = {w == 0 ? 164.0f : 16.0f, top, w == 0 ? 464.0f : row ? 196.0f : 624.0f,
                                        row ? top + 24.0f : w == 0 ? 40.0f : 424.0f,
                                        16, 16, 5, 50, 5, 125, 150, 128, 0, 0};
      for (u32 f = 0; f < edges.size(); ++f) EXPECT_EQ(Get32(a + 4 * f), Bits(edges[f])) << "+" << 4 * f;
      EXPECT_EQ(Get32(a + 56), row ? w - 1 : 0xFFFFFFFFu);
      EXPECT_EQ(Get32(a + 60), row ? 0u : 0xFFFFFFFFu);
      EXPECT_EQ(Get32(a + 64), w == 0 ? 15u : row ? 15 + w : 30u);
      EXPECT_EQ(Get32(a + 68), 1u);
      EXPECT_EQ(Get32(a + 72), row ? 0u : 0xFFFFFFFFu);
      EXPECT_EQ(Get8(a + 76), row ? 1 : 0);
      EXPECT_EQ(Get8(a + 77), 0xFF);
      EXPECT_EQ(Get16(a + 78), 0xCDCD);
    }
    // The bar.
    const u32 b = kS3 + 1280;
    EXPECT_EQ(GetWords(b, 5), (std::vector<u32>{Bits(12), Bits(52), Bits(200), Bits(84), Bits(28)}));
    EXPECT_EQ(GetBytes(b + 20, 12), std::vector<u8>(12, 0xCD));
    EXPECT_EQ(GetWords(b + 32, 4), (std::vector<u32>{12, 0xFFFFFFFF, 0xFFFFFFFF, 32}));
    EXPECT_EQ(GetBytes(b + 48, 16), (std::vector<u8>{1, 1, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD,
                                                    0xCD, 0xCD, 0xCD, 0xCD, 0xCD}));
    // The sprites.
    struct Sprite {
      u32 at;
      float l, t, r, bt, red, green, blue;
      u8 sel;
      u32 u0, v0, u1, v1, tex, slot;
      // The expected byte at +81, where -1 means the set-up does not write it and the poison must
      // remain.
      int b81;
    };
    for (const Sprite& p : {Sprite{1344, 200, 64, 216, 80, 255, 134, 45, 0x44, 0, 144, 16, 160, 1, 167, -1},
                            Sprite{1440, 200, 364, 216, 380, 255, 134, 45, 0x44, 16, 144, 32, 160, 1, 168, -1},
                            Sprite{1536, 196, 60, 220, 84, 255, 160, 128, 0x48, 0, 176, 24, 200, 3, 410, 0},
                            Sprite{1632, 196, 360, 220, 384, 255, 160, 128, 0x48, 24, 176, 48, 200, 3, 411, 1}}) {
      SCOPED_TRACE("sprite " + std::to_string(p.at));
      const u32 a = kS3 + p.at;
      EXPECT_EQ(GetWords(a, 2), (std::vector<u32>{Bits(p.l), Bits(p.t)}));
      EXPECT_EQ(GetBytes(a + 8, 8), std::vector<u8>(8, 0xCD));
      EXPECT_EQ(GetWords(a + 16, 2), (std::vector<u32>{Bits(p.r), Bits(p.bt)}));
      EXPECT_EQ(GetBytes(a + 24, 8), std::vector<u8>(8, 0xCD));
      EXPECT_EQ(GetWords(a + 32, 3), (std::vector<u32>{Bits(p.red), Bits(p.green), Bits(p.blue)}));
      EXPECT_EQ(GetBytes(a + 44, 4), std::vector<u8>(4, 0xCD));
      // Read as one little-endian word, this covers two fields: the byte at +48 is sel and the
      // byte at +52 is 0, while the three bytes after each keep the poison.
      EXPECT_EQ(Get64(a + 48), 0xCDCDCD00CDCDCD00ull | p.sel);
      EXPECT_EQ(GetWords(a + 56, 6), (std::vector<u32>{p.u0, p.v0, p.u1, p.v1, p.tex, p.slot}));
      EXPECT_EQ(Get8(a + 80), 1);
      EXPECT_EQ(Get8(a + 81), p.b81 < 0 ? 0xCD : p.b81);
      EXPECT_EQ(GetBytes(a + 82, 14), std::vector<u8>(14, 0xCD));
    }
    // The boxes: rows 0..12, row 13 untouched, rows 14 and 15.
    for (u32 n = 0; n < 16; ++n) {
      SCOPED_TRACE("box " + std::to_string(n));
      const u32 a = kS3 + 1728 + 48 * n;
      if (n == 13) {
        EXPECT_EQ(GetBytes(a, 48), std::vector<u8>(48, 0xCD));
        continue;
      }
      EXPECT_EQ(GetWords(a, 3), (std::vector<u32>{Bits(210), Bits(210), Bits(210)}));
      EXPECT_EQ(Get32(a + 12), 0xCDCDCDCDu);
      EXPECT_EQ(GetF32(a + 16), n < 13 ? 24.0f : n == 14 ? 476.0f : 604.0f);
      // A row label lies 5 units below its window's top, 61 for the window at 56. The 391.0 of box
      // 14 is the float LayWorld3 put in memory, so the two must change together.
      EXPECT_EQ(GetF32(a + 20), n < 13 ? 61.0f + 28.0f * static_cast<float>(n) : n == 14 ? 391.0f : 410.0f);
      EXPECT_EQ(GetF32(a + 24), 10.0f);
      EXPECT_EQ(Get32(a + 28), n < 13 ? 115 + n : n == 14 ? 129u : 130u);
      // Row labels use names k to k + 12. Boxes 14 and 15 use j + 2 and j + 3, from n - 12.
      EXPECT_EQ(Get32(a + 32), n < 13 ? 0x3FF464 + 44 * (q.k + n) : 0x3FF464 + 44 * (q.j + n - 12));
      EXPECT_EQ(Get16(a + 36), 0xCDCD);
      EXPECT_EQ(Get8(a + 38), n == 15 ? 0 : 1);
      EXPECT_EQ(GetBytes(a + 39, 9), std::vector<u8>(9, 0xCD));
    }
  }
}

// Follows this set-up's eight calls. The last of them is a tail call, so it has to be checked for
// the state of the stack and registers as well as for its arguments.
TEST(ListScreenThreeSetUp, CallsInOrderEndingInTheTailCall) {
  Recorder3 rec(7, 9);
  LayWorld3(0);
  lifted::Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0, 1});
  CallGuest(ctx, game::kRecordListsInit, Returns::kWordPair);
  ASSERT_TRUE(CallsAre(rec.s, {game::kScreenSlot, game::kAllocate, game::kFindName, game::kFindName, game::kRepeatOn,
                               game::kRepeatOn, game::kRepeatOn, game::kRepeatOn}));
  EXPECT_EQ(rec.s.Calls(game::kScreenSlot)[0].Ra(), 0x21A09Cu);
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].Ra(), 0x21A0E0u);
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].Arg(0), 2528u);
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  // The slot and both arguments are held in saved registers over the call to the allocator, since
  // they are still needed after it.
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].gpr[lifted::kS0], 4u);
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].gpr[lifted::kS1], 1u);
  EXPECT_EQ(rec.s.Calls(game::kAllocate)[0].gpr[lifted::kS2], 0u);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[0].Ra(), 0x21A628u);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[0].Arg(0), 20u);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[1].Ra(), 0x21A6C0u);
  EXPECT_EQ(rec.s.Calls(game::kFindName)[1].Arg(0), 19u);
  // Two bits, 0x10 and 0x40, are each set up for the first argument 0 and then 1, with the same
  // pair 20 and 10.
  const std::vector<std::vector<u64>> repeat = {{0, 0, 0x10, 20, 10}, {0, 0, 0x40, 20, 10}, {1, 0, 0x10, 20, 10},
                                                {1, 0, 0x40, 20, 10}};
  // The fourth return address is the test's own sentinel, because a tail call returns straight to
  // the set-up's caller.
  const std::vector<u32> ras = {0x21A780, 0x21A798, 0x21A7B0, kReturnSentinel};
  for (u32 k = 0; k < 4; ++k) {
    const RecordedCall& call = rec.s.Calls(game::kRepeatOn)[k];
    for (u32 a = 0; a < 5; ++a) EXPECT_EQ(call.Arg(static_cast<int>(a)), repeat[k][a]) << k;
    EXPECT_EQ(call.Ra(), ras[k]) << k;
  }
  // The tail call runs with the frame released and the saved registers given back.
  EXPECT_EQ(rec.s.Calls(game::kRepeatOn)[3].Sp(), kTestSp);
  EXPECT_EQ(rec.s.Calls(game::kRepeatOn)[3].gpr[lifted::kS0], Canary(lifted::kS0));
  // Thirteen passes make the row windows and then thirteen make the row labels. The parentheses
  // matter: with braces this would be a list of two elements.
  std::vector<u32> expected(13, 0x21A238);
  expected.insert(expected.end(), 13, 0x21A668);
  EXPECT_EQ(heads.Heads(), expected);
}


// ---- list screen 2's frame routine ----

constexpr u32 kSteps[] = {0x00219C58, 0x00219C8C, 0x00219CD8, 0x00219D44, 0x00219E24};

struct FrameFixture {
  Rows rows{{game::kFrameRoutine}};
  StandIns s;
  // The default free task is 7, which is why the tests look at offset 28 (4 * 7) in the task
  // tables. The byte at +3908 is left poisoned, so the moment it becomes 1 can be seen.
  explicit FrameFixture(i32 counter, u32 free_task = 7) {
    for (u32 a : {game::kWindow, game::kBox, game::kText, game::kModel, game::kSound, game::kModelRequest}) s.Add(a);
    s.Add(game::kFreeTask, StandIns::Returns(free_task));
    Poison(kS, 3920);
    Put32(game::kStateWord4415C4, kS);
    Put32(kS + 3608, static_cast<u32>(counter));
    Put32(kS + 3612, 0);
    Put8(kS + 3910, 0);
    Put32(kS + 3604, 0);
    Put32(kS + 3616, 0x1234);
    for (u32 i = 0; i < 5; ++i) Put32(0x00436390 + 4 * i, kSteps[i]);
    // These floats reach the model call as its second to fourth float arguments, after a fixed -7.
    PutF32(0x0043FFDC, 3.5f);
    PutF32(0x0043FFE0, 0.25f);
    PutF32(0x0043FFE4, -2.0f);
    Put64(game::kMenuPadWord, 0);
    // The value 9 is none of the states 0, 1 and 2 that the routine writes, so finding 9
    // afterwards means it wrote nothing.
    Put32(game::kScreenState, 9);
    Put32(game::kDecided, 0);
  }
  // The constructors' calls as (routine, record offset).
  std::vector<std::pair<u32, u32>> Made() const {
    std::vector<std::pair<u32, u32>> out;
    std::vector<size_t> next(3, 0);
    const u32 kinds[] = {game::kWindow, game::kBox, game::kText};
    for (u32 a : s.Order()) {
      for (int k = 0; k < 3; ++k) {
        if (a != kinds[k]) continue;
        out.push_back({a, static_cast<u32>(s.Calls(a)[next[k]++].Arg(0)) - kS});
      }
      if (a == game::kModel) out.push_back({a, 0});
    }
    return out;
  }
};

// What each step must build, in order. Windows and labels alternate, a window coming before the
// label that lies on it.
std::vector<std::pair<u32, u32>> Expected(u32 step) {
  std::vector<std::pair<u32, u32>> e;
  auto win = [&](u32 k) { e.push_back({game::kWindow, 80 * k}); };
  auto box = [&](u32 k) { e.push_back({game::kBox, 1760 + 48 * k}); };
  switch (step) {
    case 0: win(0); e.push_back({game::kModel, 0}); break;
    case 1: win(1); win(2); box(0); e.push_back({game::kText, 3536}); break;
    case 2:
      for (u32 j = 0; j < 3; ++j) { win(3 + j); box(1 + j); }
      for (u32 k : {19, 20, 21}) box(k);
      break;
    case 3:
      for (u32 j = 0; j < 15; ++j) { win(6 + j); box(4 + j); }
      // Boxes 25 and 31 are missing because the set-up never fills them; passing one to the box
      // routine would hand it poison.
      for (u32 k : {22, 23, 24, 26, 27, 28, 29, 30, 32, 33, 34, 35, 36}) box(k);
      break;
    case 4: win(21); break;
  }
  return e;
}

// Runs each step alone by starting at its count, then checks counts that have no step, and last a
// whole run from zero.
TEST(ListScreenTwoFrame, EachStepRunsOnItsFrameThroughTheStepTable) {
  for (u32 step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    FrameFixture f(static_cast<i32>(5 + 3 * step));
    Call(game::kFrameRoutine, {2});
    EXPECT_EQ(f.Made(), Expected(step));
    // The counter goes up by one after the step has run: 5 becomes 6 for step 0 and 17 becomes 18
    // for step 4.
    EXPECT_EQ(Get32(kS + 3608), 6 + 3 * step);
    EXPECT_EQ(Get32(game::kScreenState), 9u);
    if (step == 0) {
      const RecordedCall& m = f.s.Calls(game::kModel).at(0);
      EXPECT_EQ(m.Arg(0), 1u);
      EXPECT_EQ(m.fpr[0], Bits(-7.0f));
      EXPECT_EQ(m.fpr[1], Bits(3.5f));
      EXPECT_EQ(m.fpr[2], Bits(0.25f));
      EXPECT_EQ(m.fpr[3], Bits(-2.0f));
    }
  }
  // Counts between the steps, and past them, build nothing.
  for (i32 counter : {0, 4, 6, 16, 18, 99999}) {
    SCOPED_TRACE(counter);
    FrameFixture f(counter);
    Call(game::kFrameRoutine, {2});
    EXPECT_TRUE(CallsAre(f.s, {}));
  }
  // The box records 25 and 31 are never passed over a whole run of frames.
  FrameFixture f(0);
  // Nineteen frames from zero cover counts 0 to 18, so each step runs once. Stopping there keeps
  // the counter below 20, where the screen state would be written.
  for (int n = 0; n < 19; ++n) Call(game::kFrameRoutine, {2});
  std::vector<std::pair<u32, u32>> all;
  for (u32 step = 0; step < 5; ++step) for (auto& m : Expected(step)) all.push_back(m);
  EXPECT_EQ(f.Made(), all);
  EXPECT_EQ(Get32(kS + 3608), 19u);
}

// Looks at counts without a step, where just the counter and the screen state word can change.
TEST(ListScreenTwoFrame, ScreenStateWordsAndCounterCeiling) {
  // State 1 is written at count 20 and state 2 at count 45, neither while the byte at +3910 is
  // set, and the second not when the leave word holds 3. The counter stops at 100000, and negative
  // counts stay as they are.
  struct Case { i32 counter; u32 leave; u8 closing; u32 state; u32 after; };
  // clang-format off
  const Case cases[] = {
      {20, 0, 0, 1, 21}, {45, 0, 0, 2, 46}, {45, 3, 0, 9, 46}, {20, 0, 1, 9, 21}, {45, 0, 1, 9, 46},
      {21, 0, 0, 9, 22}, {99999, 0, 0, 9, 100000}, {100000, 0, 0, 9, 100000}, {-1, 0, 0, 9, 0xFFFFFFFF},
      {static_cast<i32>(0x80000000u), 0, 0, 9, 0x80000000u},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    FrameFixture f(k.counter);
    Put32(game::kDecided, k.leave);
    Put8(kS + 3910, k.closing);
    std::vector<u8> before = GetBytes(kS, 3920);
    Call(game::kFrameRoutine, {2});
    std::vector<u8> after = GetBytes(kS, 3920);
    // The counter's four bytes are taken over from the earlier copy, so the comparison covers the
    // rest of the block, poison included.
    for (u32 b = 0; b < 4; ++b) after[3608 + b] = before[3608 + b];
    EXPECT_EQ(after, before);  // only stepCounter changes in the state
    EXPECT_EQ(Get32(game::kScreenState), k.state);
    EXPECT_EQ(Get32(kS + 3608), k.after);
    EXPECT_TRUE(CallsAre(f.s, {}));
  }
}

// Plays a leave from the press to the hand-over for each variant. The variant picks the routine
// put into the free task entry; values other than 0, 1 and 2 leave that word as it was.
TEST(ListScreenTwoFrame, APressStartsTheLeaveAndTheTwentiethFrameHandsOver) {
  struct Case { u32 variant; u32 routine; };
  for (const Case& k : {Case{0, 0x001DB8D0}, Case{1, 0x00202B98}, Case{2, 0x00208D90}, Case{3, 0xABABABAB},
                        Case{0xFFFFFFFF, 0xABABABAB}}) {
    SCOPED_TRACE(k.variant);
    FrameFixture f(8);  // a press during the build: step 1 still runs on the press frame
    Put32(kS + 3604, k.variant);
    // The marker 0xABABABAB stands in both entries. For an unknown variant the routine keeps it,
    // while the argument is still replaced by the state's 0x1234.
    Put32(game::kTaskRoutines + 28, 0xABABABAB);
    Put32(game::kTaskArguments + 28, 0xABABABAB);
    Put32(game::kMenuWordE4, 0);
    Put32(game::kSignal, 0);
    Put64(game::kMenuPadWord, 0x40000000);
    Call(game::kFrameRoutine, {2});
    EXPECT_TRUE(CallsAre(f.s, {game::kWindow, game::kWindow, game::kBox, game::kText, game::kSound}));
    const RecordedCall& snd = f.s.Calls(game::kSound).at(0);
    EXPECT_EQ(snd.Arg(0), 1003u);
    EXPECT_EQ(snd.Arg(1), 127u);
    EXPECT_EQ(snd.Ra(), game::kFrameRoutine + 224);  // the sites stand at entry + 8, + 16, ... in calling order
    EXPECT_EQ(f.s.Calls(game::kWindow).at(0).Ra(), game::kFrameRoutine + 32);
    EXPECT_EQ(f.s.Calls(game::kText).at(0).Ra(), game::kFrameRoutine + 48);
    EXPECT_EQ(Get32(game::kScreenState), 0u);
    // The press frame sets the leaving flag at +3910 and writes 5 to the leave word. The delay is
    // counted on the same frame, so it already stands at 1.
    EXPECT_EQ(Get8(kS + 3910), 1u);
    EXPECT_EQ(Get32(game::kDecided), 5u);
    EXPECT_EQ(Get32(kS + 3612), 1u);
    Put64(game::kMenuPadWord, 0);
    // Frames 2 to 19: no build (closing), no hand-over; a second press on frame 10 changes nothing.
    for (int n = 2; n < 20; ++n) {
      Put64(game::kMenuPadWord, n == 10 ? 0x20000000 : 0);
      Call(game::kFrameRoutine, {2});
    }
    // The second press plays the sound again, giving two, but does not restart the delay, which
    // reaches 19 as if it had not happened.
    EXPECT_EQ(f.s.Calls(game::kSound).size(), 2u);
    // Counts 11, 14 and 17 fall within these frames, yet the two windows from the press frame
    // remain the only ones, since the leaving flag stops further steps.
    EXPECT_EQ(f.s.Calls(game::kWindow).size(), 2u);
    EXPECT_EQ(Get32(kS + 3612), 19u);
    // The flag the close routine waits for must not be set before the hand-over; until then the
    // poison is still there.
    EXPECT_EQ(Get8(kS + 3908), 0xCDu);
    Put64(game::kMenuPadWord, 0);
    // The twentieth counted frame clears the leave word, signals, sets the close flag and fills
    // the task entry. The free task is asked for last, after the model request.
    Call(game::kFrameRoutine, {2});
    EXPECT_TRUE(CallsInclude(f.s, {game::kSound, game::kModelRequest, game::kFreeTask}));
    EXPECT_EQ(f.s.Order().back(), game::kFreeTask);
    EXPECT_EQ(Get32(kS + 3612), 20u);
    EXPECT_EQ(Get32(game::kDecided), 0u);
    EXPECT_EQ(Get32(game::kMenuWordE4), 1u);
    EXPECT_EQ(Get32(game::kSignal), 1u);
    EXPECT_EQ(Get8(kS + 3908), 1u);
    EXPECT_EQ(Get32(game::kTaskRoutines + 28), k.routine);
    EXPECT_EQ(Get32(game::kTaskArguments + 28), 0x1234u);
    EXPECT_EQ(Get32(kS + 3608), 28u);
    // Once: leaveDelay goes on past 20 only while 0x3f88f0 holds 5, which the hand-over cleared.
    Call(game::kFrameRoutine, {2});
    EXPECT_EQ(f.s.Calls(game::kFreeTask).size(), 1u);
  }
}

// The delay depends on the leave word being 5, not on the frame count or on a press made here.
// Starting at 50 keeps the steps and the two state writes out of the way.
TEST(ListScreenTwoFrame, LeaveDelayCountsFramesTheLeaveWordHoldsFive) {
  FrameFixture f(50);
  // Frames alternate between 5 and 0, so 38 frames add 19 to the delay and do not yet hand over.
  for (int n = 0; n < 19; ++n) {
    Put32(game::kDecided, 5);
    Call(game::kFrameRoutine, {2});
    Put32(game::kDecided, 0);
    Call(game::kFrameRoutine, {2});
  }
  EXPECT_EQ(Get32(kS + 3612), 19u);
  EXPECT_TRUE(CallsAre(f.s, {}));
  Put32(game::kDecided, 5);
  Call(game::kFrameRoutine, {2});
  EXPECT_TRUE(CallsAre(f.s, {game::kModelRequest, game::kFreeTask}));
  // The hand-over came without a press, so the leaving flag was never set; it is not a condition
  // for handing over.
  EXPECT_EQ(Get8(kS + 3910), 0u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 28), 0x001DB8D0u);
}

// The third table word, used at count 11, is replaced by an address outside the routine. The
// dispatcher must go there instead of treating it as one of the known steps.
TEST(ListScreenTwoFrame, AStepWordOutsideTheRoutineIsATailCall) {
  FrameFixture f(11);
  f.s.Add(0x00300000);
  Put32(0x00436390 + 8, 0x00300000);
  lifted::Context ctx = NewGuestContext();
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]);
  ctx.gpr[lifted::kRa] = kReturnSentinel;
  zo2zori::Dispatch(ctx, game::kFrameRoutine);
  ASSERT_TRUE(CallsAre(f.s, {0x00300000}));
  // The stack pointer is 128 lower than at entry: the jump happens in the middle of the routine,
  // before its frame is released.
  EXPECT_EQ(f.s.Calls(0x00300000)[0].Sp(), sp - 128);  // the frame is still open
  // The counter is raised in the closing part of the routine, which this jump never reaches, so it
  // stays at 11.
  EXPECT_EQ(Get32(kS + 3608), 11u);
}


// One unit an instruction for each stretch run: the entry block 0x219bd8-0x219c1f (18), a pass of
// the loop head block 0x219c20-0x219c57 (14), the step blocks up to the next named address, every
// pass of a step loop its head's whole stretch (0x219ca0: 14, 0x219cf0: 21, 0x219d58: 51), and the
// block 0x219e24-0x219fff (119) once a call.
TEST(ListScreenTwoFrame, ChargesOneUnitAnInstruction) {
  struct Case {
    i32 counter;
    u8 closing;
    i64 units;
    u32 head, passes;  // a step loop's head and its passes
  };
  // With the leaving flag set, the five passes of the step search are skipped, giving 18 + 119 =
  // 137 units against 207. Count 17 costs no more than count 0, because the last step's target
  // 0x219E24 is the start of the closing block itself. Count 14 is the dearest at 18 + 70 + 5 +
  // 765 + 119 = 977.
  const Case cases[] = {
      {0, 0, 18 + 5 * 14 + 119, 0, 0},
      {0, 1, 18 + 119, 0, 0},
      {8, 0, 18 + 5 * 14 + 5 + 2 * 14 + 119, 0x00219CA0, 2},
      {11, 0, 18 + 5 * 14 + 6 + 3 * 21 + 119, 0x00219CF0, 3},
      {14, 0, 18 + 5 * 14 + 5 + 15 * 51 + 119, 0x00219D58, 15},
      {17, 0, 18 + 5 * 14 + 119, 0, 0},
  };
  // Ends of the three step loops, in the order of their heads. Each is also the target of the
  // following step.
  const u32 stretch_ends[] = {0x00219CD8, 0x00219D44, 0x00219E24};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.counter);
    {
      FrameFixture f(k.counter);
      Put8(kS + 3910, k.closing);
      lifted::Context ctx = NewGuestContext();
      ctx.budget = kTestBudget;
      CallGuest(ctx, game::kFrameRoutine);
      EXPECT_EQ(kTestBudget - ctx.budget, k.units);
    }
    // Only counts 8, 11 and 14 reach a loop with a head to watch.
    if (k.head == 0) continue;
    FrameFixture f(k.counter);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kFrameRoutine);
    const u32 end = stretch_ends[k.head == 0x00219CA0 ? 0 : k.head == 0x00219CF0 ? 1 : 2];
    // Every instruction address from the head to the end of the stretch must be counted once a
    // pass, the last pass included.
    for (u32 pc = k.head; pc < end; pc += 4) EXPECT_EQ(heads.Count(pc), k.passes) << pc;
  }
}

// Runs each case whole and also stopped and resumed, and compares the text the run returns. A call
// made twice or lost at a stop changes that text.
TEST(ListScreenTwoFrame, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  struct Case {
    i32 counter;
    u32 leave_delay;
    u64 pad;
  };
  // Each step, and a press on the frame of step 20 that also hands over.
  for (const Case& k : {Case{5, 0, 0}, Case{8, 0, 0}, Case{11, 0, 0}, Case{14, 0, 0}, Case{17, 0, 0},
                        Case{20, 19, 0x20000000}}) {
    SCOPED_TRACE(k.counter);
    // The fixture is built inside the function so that each run starts from the same memory and an
    // empty log; sharing one would carry state from one stop to the next.
    BudgetSweep(
        [&](lifted::Context& ctx) {
          FrameFixture f(k.counter);
          Put32(kS + 3612, k.leave_delay);
          Put64(game::kMenuPadWord, k.pad);
          Put32(game::kTaskRoutines + 28, 0);
          SetArgs(ctx, {2});
          CallGuest(ctx, game::kFrameRoutine);
          // The text holds everything that is compared: the records built, the order of all the
          // calls, six memory words and the two flag bytes. An effect not written into it would go
          // unnoticed.
          std::string out;
          for (const auto& [routine, offset] : f.Made())
            out += std::to_string(routine) + ":" + std::to_string(offset) + " ";
          for (u32 a : f.s.Order()) out += std::to_string(a) + " ";
          for (u32 w : {kS + 3608, kS + 3612, 0x003F8640u, 0x003F88F0u, 0x00424520u + 28, 0x0041E810u + 28}) {
            out += std::to_string(Get32(w)) + " ";
          }
          return out + std::to_string(Get8(kS + 3908)) + " " + std::to_string(Get8(kS + 3910));
        },
        game::kFrameRoutine, 0x0021A004);
  }
}

}  // namespace
}  // namespace zo2zori::testing
