// Tests of the menu model draws 0x1fd698, 0x1fde30 and 0x1ff598
// (generated/guest/lifted_013/001fd698.cpp): the packets in the main chain, laid out by hand, with
// the real display-list, VU1 upload, pack, matrix and projection services (the rotation and the
// mesh builder stood in); the calls, their sites and the projection's arguments with recording
// stand-ins; the entry loop's skips and heads.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kDrawB = 0x001FDE30, kDrawEntries = 0x001FF598;
// The chain and the packet area lie apart because a draw uses both: its own packets go to the
// chain, and the mesh's go to the packet area, which the chain enters through a CALL tag.
constexpr u32 kChain = 0x00980000, kPackets = 0x00990000, kPack = 0x00600000;

// What differs between the two single-model draws, so that one test body serves both: the global
// holding the record's address, the pack entry, whether the colour goes before the depth test, and
// the addresses of the near values used during the outro and after it.
struct Kind {
  const char* name;
  u32 draw, pointer, pack_entry;
  bool colour_first;
  u32 outro_near, default_near;
};
const Kind kKinds[] = {{"A", game::kCenterDraw, 0x00440C9C, 6, true, 0x0043FEB8, 0x0043FEBC},
                       {"B", kDrawB, 0x00440CA0, 7, false, 0x0043FEDC, 0x0043FEE0}};

// A model object record: R with -1.0 at row 2 column 0, K of marked words, a colour, angles and
// a position; the outro factors 2.0 (horizontal) and 0.25 (vertical).
u32 ModelRecord(FixtureHeap& heap) {
  // R starts at +16, so row 2, column 0 is at 16 + 4 * 8 = 48. The vertical factor comes first in
  // the record, although the projection takes the horizontal one first.
  const u32 r = heap.Record(224, {F32(48, -1.0f), F32(200, 0.25f), F32(204, 2.0f)});
  // Sixteen different words, so a swapped, shifted or repeated word of K shows up in the
  // comparison.
  for (u32 i = 0; i < 16; ++i) Put32(r + 80 + 4 * i, 0x4B000000 + i);
  PutVec(r + 144, 10, 20, 30, 40);
  PutVec(r + 160, 0.5f, 0.25f, 0.125f, 9);
  // The fourth component must have no effect: used as the weight of VP's last row, 9 would make
  // column 2 of L's row 3 15 + 7 + 18 = 40 instead of 24.
  PutVec(r + 176, 3, 5, 7, 9);
  return r;
}

// VP of small integers; the pack with entry e at kPack + 0x100 * (e + 1).
void LayMenu() {
  PutVec(game::kWorldToScreen, {1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 1, 0, 0, 2, 0});
  Put32(game::kPackWord, kPack);
  // The pack's table starts at +16 with 16 bytes an entry, and the word at +4 of an entry is an
  // offset from the pack's start. Entry 6 therefore resolves to kPack + 0x700.
  for (u32 e = 0; e < 8; ++e) Put32(kPack + 16 + 16 * e + 4, 0x100 * (e + 1));
  Put32(game::kChainPointer, kChain);
  Put32(game::kPacketPointer, kPackets);
}

// The mesh builder stood in: records its model and leaves a RET tag at the packet pointer.
void MeshStandIn(StandIns& s) {
  s.Add(game::kMesh, [](lifted::Context&) {
    const u32 p = Get32(game::kPacketPointer);
    Put128(p, 0x60000000, 0);
    // Advancing the pointer gives the next mesh its own place, so two models drawn in one call
    // have the CALL addresses kPackets and kPackets + 16.
    Put32(game::kPacketPointer, p + 16);
  });
}

// Turns floats into their bit patterns, because the chain is compared as words.
std::vector<u32> Floats(std::initializer_list<float> v) {
  std::vector<u32> w;
  for (float x : v) w.push_back(Bits(x));
  return w;
}

// A packet of the main chain: tag words, the VIF quadword, the payload.
std::vector<u32> Packet(u32 tag0, u32 tag1, u32 unpack_or_direct, const std::vector<u32>& payload) {
  // The first four words are the DMA tag, with tag1 as its address word. The VIF quadword holds
  // two NOPs, a FLUSH and the UNPACK or DIRECT code. The tag's quadword count includes that VIF
  // quadword, so a payload of one quadword needs a count of 2.
  std::vector<u32> p = {tag0, tag1, 0, 0, 0, 0, 0x11000000, unpack_or_direct};
  p.insert(p.end(), payload.begin(), payload.end());
  return p;
}
const std::vector<u32> kDepthTest = Packet(0x10000003, 0, 0x51000002,
                                           {0x00008001, 0x10000000, 0x0000000E, 0, 0x00050000, 0, 0x47, 0});

// Builds what one model appends: 12 + 16 + 24 + 24 + 20 = 96 words in either order. The N packet
// must come last, because its CALL tag sends its own 4 quadwords and then jumps to packet_pointer:
// the colour and matrices have to be in VU1 memory before the mesh's packets run.
std::vector<u32> ModelPackets(const Kind& k, u32 packet_pointer, const std::vector<u32>& l) {
  std::vector<u32> k_words;
  for (u32 i = 0; i < 16; ++i) k_words.push_back(0x4B000000 + i);
  const std::vector<u32> colour = Packet(0x10000002, 0, 0x6C010007, Floats({10, 20, 30, 40}));
  std::vector<u32> chain;
  auto add = [&](const std::vector<u32>& p) { chain.insert(chain.end(), p.begin(), p.end()); };
  if (k.colour_first) {
    add(colour);
    add(kDepthTest);
  } else {
    add(kDepthTest);
    add(colour);
  }
  // The low part of the UNPACK word is the VU1 quadword and its second byte the count: 0x6C040008
  // puts 4 quadwords at 8-11, 0x6C040000 puts 4 at 0-3.
  add(Packet(0x10000005, 0, 0x6C040008, k_words));
  add(Packet(0x10000005, 0, 0x6C040000, l));
  // N = W x R: minus W's third column in the first: rows 0-2 of W are the identity's.
  add(Packet(0x50000004, packet_pointer, 0x6C030004, Floats({0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0})));
  return chain;
}

// Chain words compared as values (a product's zero may come out with either sign).
void ExpectChain(const std::vector<u32>& got, const std::vector<u32>& want) {
  // The sizes must match first, since the loop indexes both vectors by got's length.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] == want[i]) continue;
    // Accepts one difference only: 0x80000000 against 0, which are -0.0 and 0.0. Another unequal
    // pair leaves other bits set in the OR and fails.
    EXPECT_TRUE((got[i] | want[i]) == 0x80000000u) << "word " << i << std::hex << ": " << got[i] << " not " << want[i];
  }
}

TEST(MenuModelDraw, OneModelAppendsItsFivePacketsAndCallsIntoTheMeshOutsideTheOutro) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    UseGameFunctions();
    StandIns s;
    MeshStandIn(s);
    s.Add(game::kRotate);  // the world matrix stays the translation
    FixtureHeap heap;
    const u32 record = ModelRecord(heap);
    Put32(k.pointer, record);
    LayMenu();
    // Marks P, so that a projection built outside the outro would show.
    PutVec(game::kViewScreen, {7, 7, 7, 7});
    // Poisons more than the 384 bytes expected, so the check at kChain + 384 can tell a write past
    // the last packet.
    Poison(kChain, 512);
    Call(k.draw, {2});
    // L = W x VP: rows 0-2 those of VP, row 3 = 3 VP0 + 5 VP1 + 7 VP2 + VP3.
    const std::vector<u32> l = Floats({1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 1, 31, 11, 24, 7});
    ExpectChain(GetWords(kChain, 96), ModelPackets(k, kPackets, l));
    EXPECT_EQ(Get32(game::kChainPointer), kChain + 384);
    EXPECT_EQ(GetWords(kChain + 384, 4), std::vector<u32>(4, 0xCDCDCDCD));
    EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 16);
    ASSERT_EQ(s.Calls(game::kMesh).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMesh)[0].Arg(0), kPack + 0x100 * (k.pack_entry + 1));
    EXPECT_EQ(s.Calls(game::kRotate)[0].Arg(2), record + 160);
    EXPECT_EQ(GetVec(game::kViewScreen), (std::vector<float>{7, 7, 7, 7})) << "P untouched";
    EXPECT_EQ(GetVec(game::kWorldToScreen), (std::vector<float>{1, 2, 0, 0})) << "VP untouched";
  }
}

// The chain of one model sent as the game sends it: DMA channel 1 in chain mode, VIF1's FLUSH and
// UNPACKs into VU1 data memory (guest 0x1100c000), the CALL into the packet area and back on the
// mesh's RET: quadwords 0-11 as the microprogram is to find them.
TEST(MenuModelDraw, TheChainLeavesTheModelsDataInVu1Memory) {
  // The runtime is reset before the functions and devices are installed, and VU1 memory is filled
  // after that, through the installed devices.
  ResetRuntime();
  UseGameFunctions();
  zo2zori::InstallDevices();
  constexpr u32 kVu1Data = 0x1100C000;
  for (u32 q = 0; q < 16; ++q) Put128(kVu1Data + 16 * q, 0xdeaddeaddeaddeadull, 0xdeaddeaddeaddeadull);
  StandIns s;
  MeshStandIn(s);
  s.Add(game::kRotate);
  FixtureHeap heap;
  const u32 record = ModelRecord(heap);
  Put32(kKinds[0].pointer, record);
  LayMenu();
  Call(game::kCenterDraw, {2});
  PutWords(Get32(game::kChainPointer), {0x70000000, 0, 0, 0});  // END
  // The count is cleared and the tag address set before the control word, because writing the
  // control word starts the transfer. With a count of 0 the channel begins by reading the tag at
  // kChain.
  Put32(0x10009020, 0);
  Put32(0x10009030, kChain);
  // 0x100 starts the channel, 4 selects chain mode and 1 the direction from memory.
  Put32(0x10009000, 0x105);
  const std::vector<u32> l = Floats({1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 1, 31, 11, 24, 7});
  std::vector<u32> want = l;
  // Memory order differs from chain order: after L at 0-3 come N at 4-6, the colour at 7 and K at
  // 8-11, which makes 16 + 12 + 4 + 16 = 48 words.
  for (u32 w : Floats({0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 10, 20, 30, 40})) want.push_back(w);
  for (u32 i = 0; i < 16; ++i) want.push_back(0x4B000000 + i);
  ExpectChain(GetWords(kVu1Data, 48), want);
  EXPECT_EQ(GetWords(kVu1Data + 16 * 12, 4), std::vector<u32>(4, 0xdeaddead)) << "nothing past quadword 11";
  EXPECT_EQ(Get32(0x10009000) & 0x100, 0u) << "the transfer ended";
}

// Runs the real projection and product, so it sees the state left behind: the draw changes P and
// VP for the outro and must put the default ones back before it returns.
TEST(MenuModelDraw, AfterAnOutroDrawPHoldsTheDefaultProjectionAndVpIsRebuilt) {
  UseGameFunctions();
  StandIns s;
  MeshStandIn(s);
  FixtureHeap heap;
  const u32 record = ModelRecord(heap);
  Put32(kKinds[1].pointer, record);
  LayMenu();
  PutVec(game::kViewScreen, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  PutVec(game::kWorldView, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  PutF32(kKinds[1].default_near, 0.25f);
  Put32(game::kOutro, 1);
  Call(kDrawB, {1});
  // (512 f13, 0, 0, 0), (0, 512 f14, 0, 0), (2048, 2048, ., 1), (0, 0, ., 0) with f13 = 1, f14 = 0.5.
  const std::vector<float> p = {GetF32(game::kViewScreen),      GetF32(game::kViewScreen + 4),
                                GetF32(game::kViewScreen + 20), GetF32(game::kViewScreen + 32),
                                GetF32(game::kViewScreen + 36), GetF32(game::kViewScreen + 44),
                                GetF32(game::kViewScreen + 60)};
  EXPECT_EQ(p, (std::vector<float>{512, 0, 256, 2048, 2048, 1, 0}));
  const float f = 65536.0f, n = 0.25f;
  // With w equal to z, the depth is this element plus the one at +56 divided by z. That gives n =
  // 0.25 at z = 1 and 1 at z = 65536, so the "near" value is the depth at the near plane and not a
  // distance.
  EXPECT_NEAR(GetF32(game::kViewScreen + 40), (f - n) / (f - 1), 1e-6);
  EXPECT_NEAR(GetF32(game::kViewScreen + 56), (n - 1) * f / (f - 1), 1e-6);
  EXPECT_EQ(GetWords(game::kWorldToScreen, 16), GetWords(game::kViewScreen, 16)) << "VP = V x P with V the identity";
}

// All callees are stood in, so no chain is built, and what is tested is the sequence of calls
// alone.
TEST(MenuModelDraw, TheOutroDrawsUnderTheRecordsFactorsAndRebuildsTheDefaultProjection) {
  Rows rows({game::kCenterDraw, kDrawB});
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    StandIns s;
    for (u32 f : {game::kVuPart, game::kVuRows, game::kVuColour, game::kVuBase, game::kMesh, game::kProjection,
                  game::kProduct, game::kIdentity4, game::kRotate, game::kTranslate, game::kOpenSection}) {
      s.Add(f);
    }
    // A value unrelated to kPack, which proves that the mesh gets the lookup's result.
    s.Add(game::kPackEntry, StandIns::Returns(0x00700000));
    // The projection's ninth float does not fit in the registers and is passed on the stack, so
    // the word at sp has to be captured at the call.
    s.Capture(game::kProjection, {StandIns::AtRegister(lifted::kSp, 4)});
    FixtureHeap heap;
    const u32 record = ModelRecord(heap);
    Put32(k.pointer, record);
    Put32(game::kPackWord, kPack);
    PutF32(k.outro_near, 0.875f);
    PutF32(k.default_near, 0.75f);
    Put32(game::kOutro, 1);
    Call(k.draw, {0x1234});
    // The draw's frame is 192 bytes. L starts at +16 because the bottom of the frame holds the
    // projection's stack argument.
    const u32 sp = kTestSp - 192, l = sp + 16, n = sp + 80;
    struct Want {
      u32 fn;
      std::vector<u64> args;
    };
    const Want colour{game::kVuColour, {record + 144, 1, 0}}, test{game::kOpenSection, {0x47, 0x50000, 1, 0}};
    // N must be computed while L still holds the world matrix, because the next product overwrites
    // L in place with the combined matrix. The last two calls bring the default P and VP back once
    // the mesh is done.
    const std::vector<Want> want = {
        k.colour_first ? colour : test,
        k.colour_first ? test : colour,
        {game::kVuBase, {record + 80, 1, 0}},
        {game::kProjection, {game::kViewScreen}},
        {game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView}},
        {game::kIdentity4, {l}},
        {game::kRotate, {l, l, record + 160}},
        {game::kTranslate, {l, l, record + 176}},
        {game::kProduct, {n, record + 16, l}},
        {game::kProduct, {l, game::kWorldToScreen, l}},
        {game::kVuPart, {l, 1, 0}},
        {game::kVuRows, {n, 5, 1}},
        {game::kPackEntry, {kPack, k.pack_entry}},
        {game::kMesh, {0x00700000}},
        {game::kProjection, {game::kViewScreen}},
        {game::kProduct, {game::kWorldToScreen, game::kViewScreen, game::kWorldView}},
    };
    ASSERT_EQ(s.Order().size(), want.size());
    // Counts the calls seen per function, since Calls() is indexed per function: the four kProduct
    // rows must be matched with its calls 0 to 3.
    std::map<u32, size_t> seen;
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(s.Order()[i], want[i].fn);
      const RecordedCall& call = s.Calls(want[i].fn)[seen[want[i].fn]++];
      for (size_t a = 0; a < want[i].args.size(); ++a) EXPECT_EQ(call.Arg(static_cast<int>(a)), want[i].args[a]);
      // A return address is the call site plus 8, past the delay slot. The third call, i = 2, sits
      // at entry + 24 and returns to entry + 32.
      EXPECT_EQ(call.Ra(), k.draw + 8 * (i + 1) + 8) << "site entry + " << 8 * (i + 1);
    }
    const auto& projections = s.Calls(game::kProjection);
    const std::vector<u32> outro = {Bits(512), Bits(2), Bits(0.25f), Bits(2048), Bits(2048), Bits(1), Bits(0.875f),
                                    Bits(1)};
    const std::vector<u32> plain = {Bits(512), Bits(1), Bits(0.5f), Bits(2048), Bits(2048), Bits(1), Bits(0.75f),
                                    Bits(1)};
    EXPECT_EQ(std::vector<u32>(projections[0].fpr.begin(), projections[0].fpr.end()), outro);
    EXPECT_EQ(std::vector<u32>(projections[1].fpr.begin(), projections[1].fpr.end()), plain);
    for (const RecordedCall& p : projections) EXPECT_EQ(p.Word(0), Bits(65536.0f)) << "far plane at 0(sp)";
  }
}

// Entries share R, K, the angles and the pack entry, and have their own position, colour and
// state.
TEST(MenuModelDraw, TheEntryModelsDrawEveryEntryWithAStateInOrder) {
  Rows rows({kDrawEntries});
  struct Case {
    const char* name;
    std::vector<i32> states;
    u32 outro;
    std::vector<u32> drawn;
  };
  // An entry is drawn when its state is not 0, so -1 counts as drawn: states 1, 0, -1, 0, 0, 2
  // draw entries 0, 2 and 5.
  const Case cases[] = {
      {"0, 2 and 5", {1, 0, -1, 0, 0, 2}, 0, {0, 2, 5}},
      {"outro: each drawn entry under its own projections", {0, 0, 0, 7, 0, -1}, 1, {3, 5}},
      {"none drawn, the outro leaves P alone", {0, 0, 0, 0, 0, 0}, 1, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    StandIns s;
    for (u32 f : {game::kVuPart, game::kVuRows, game::kVuColour, game::kVuBase, game::kMesh, game::kProjection,
                  game::kProduct, game::kIdentity4, game::kRotate, game::kTranslate, game::kOpenSection}) {
      s.Add(f);
    }
    s.Add(game::kPackEntry, StandIns::Returns(0x00700000));
    FixtureHeap heap;
    const u32 record = heap.Record(480, {F32(468, 0.375f), F32(472, 1.5f)});
    // Entries start at +16 and are 48 bytes long: position at +0, colour at +16, state at +32.
    // That puts the first state at +48.
    for (u32 i = 0; i < 6; ++i) Put32(record + 48 + 48 * i, static_cast<u32>(t.states[i]));
    Put32(game::kEntryPointer, record);
    Put32(game::kPackWord, kPack);
    PutF32(0x0043FF18, 0.5f);
    PutF32(0x0043FF1C, 0.625f);
    Put32(game::kOutro, t.outro);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {8});
    LoopHeads heads(ctx);
    CallGuest(ctx, kDrawEntries);
    // The loop head is reached six times in each case, so a skipped entry goes on to the next one
    // and does not end the loop.
    EXPECT_EQ(heads.Heads(), std::vector<u32>(6, 0x001FF620));
    ASSERT_GE(s.Order().size(), 2u);
    EXPECT_EQ(s.Order()[0], game::kOpenSection);
    EXPECT_EQ(s.Order()[1], game::kVuBase);
    EXPECT_EQ(s.Calls(game::kVuBase)[0].Arg(0), record + 368);
    ASSERT_EQ(s.Calls(game::kVuColour).size(), t.drawn.size());
    ASSERT_EQ(s.Calls(game::kTranslate).size(), t.drawn.size());
    for (size_t d = 0; d < t.drawn.size(); ++d) {
      const u32 i = t.drawn[d];
      EXPECT_EQ(s.Calls(game::kVuColour)[d].Arg(0), record + 32 + 48 * i);
      EXPECT_EQ(s.Calls(game::kTranslate)[d].Arg(2), record + 16 + 48 * i);
      EXPECT_EQ(s.Calls(game::kRotate)[d].Arg(2), record + 432);
      // Picks the product that computes N. In the outro a drawn entry makes four products, the
      // first of them rebuilding VP, so N is at 4d + 1; otherwise there are two and N is at 2d.
      EXPECT_EQ(s.Calls(game::kProduct)[(t.outro ? 4 : 2) * d + (t.outro ? 1 : 0)].Arg(1), record + 304);
      EXPECT_EQ(s.Calls(game::kPackEntry)[d].Arg(1), 5u);
    }
    ASSERT_EQ(s.Calls(game::kProjection).size(), t.outro ? 2 * t.drawn.size() : 0);
    for (size_t p = 0; p < s.Calls(game::kProjection).size(); ++p) {
      const RecordedCall& call = s.Calls(game::kProjection)[p];
      // Projections come in pairs for each drawn entry: the even one sets the outro's factors, the
      // odd one restores the defaults.
      const bool outro = p % 2 == 0;
      EXPECT_EQ(call.fpr[1], outro ? Bits(1.5f) : Bits(1.0f));
      EXPECT_EQ(call.fpr[2], outro ? Bits(0.375f) : Bits(0.5f));
      EXPECT_EQ(call.fpr[6], outro ? Bits(0.5f) : Bits(0.625f));
      EXPECT_EQ(call.Ra(), kDrawEntries + (outro ? 24 : 120) + 8);
    }
  }
}

TEST(MenuModelDraw, TheEntryModelsChainGrowsByTheFixedPacketsAndTwoHundredTwentyFourPerEntry) {
  UseGameFunctions();
  StandIns s;
  MeshStandIn(s);
  s.Add(game::kRotate);
  FixtureHeap heap;
  const u32 record = heap.Record(480, {F32(336, -1.0f)});
  for (u32 i = 0; i < 16; ++i) Put32(record + 368 + 4 * i, 0x4B000000 + i);
  for (u32 i = 0; i < 6; ++i) {
    PutVec(record + 16 + 48 * i, 3, 5, 7, 1);
    PutVec(record + 32 + 48 * i, 10, 20, 30, 40);
    Put32(record + 48 + 48 * i, i == 1 || i == 4 ? 1 : 0);
  }
  Put32(game::kEntryPointer, record);
  LayMenu();
  Poison(kChain, 1024);
  Call(kDrawEntries, {8});
  // The depth test (64 bytes) and K (96) are sent once, which makes 160. Each drawn entry adds its
  // colour (48), L (96) and N (80), which makes 224, so two entries end at 608.
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 160 + 2 * 224);
  std::vector<u32> k_words;
  for (u32 i = 0; i < 16; ++i) k_words.push_back(0x4B000000 + i);
  std::vector<u32> want = kDepthTest;
  const std::vector<u32> kp = Packet(0x10000005, 0, 0x6C040008, k_words);
  want.insert(want.end(), kp.begin(), kp.end());
  const std::vector<u32> l = Floats({1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 1, 31, 11, 24, 7});
  for (u32 d = 0; d < 2; ++d) {
    for (const auto& p : {Packet(0x10000002, 0, 0x6C010007, Floats({10, 20, 30, 40})),
                          Packet(0x10000005, 0, 0x6C040000, l),
                          Packet(0x50000004, kPackets + 16 * d, 0x6C030004,
                                 Floats({0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0}))}) {
      want.insert(want.end(), p.begin(), p.end());
    }
  }
  ExpectChain(GetWords(kChain, (160 + 2 * 224) / 4), want);
  EXPECT_EQ(Get32(game::kPacketPointer), kPackets + 32);
}

}  // namespace
