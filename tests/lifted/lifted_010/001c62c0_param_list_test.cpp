// The parameter list panel of the machine setup screen at its interface: the create's record
// byte for byte over a poisoned heap block, its calls and slot words (and a taken slot); frames
// of the real menu object passes for the fade-in, the change request and its taking, the
// cross-fade with the copy of the incoming parameter records over the displayed ones (the pair
// table laid from the panel's own sizes, each element a distinct pattern), the leaving fade and
// the close.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C80000;

// Two elements of `size` bytes lie back to back from `base`: the displayed one, then the incoming
// one at base + size. The next entry follows directly, for example 0x4219a0 + 2 * 160 = 0x421ae0.
struct Pair {
  u32 base, size;
};
constexpr Pair kPairTable[14] = {{0x4219a0, 160}, {0x421ae0, 176}, {0x421c40, 192}, {0x421dc0, 208},
                                 {0x421f60, 144}, {0x422080, 208}, {0x422220, 144}, {0x422340, 144},
                                 {0x422460, 144}, {0x422580, 144}, {0x4226a0, 160}, {0x4227e0, 160},
                                 {0x422920, 144}, {0x422a40, 176}};

// Element e of pair k: bytes (k << 4 | e << 3 | i) for the pattern, or `fill`.
std::vector<u8> Element(u32 k, u32 e) {
  std::vector<u8> b(kPairTable[k].size);
  // The sum wraps at 256: k = 2, e = 1 gives 40, 43, 46 and so on. With k below 14, two pairs
  // differ at every shared offset, so a copy from the wrong pair is noticed.
  for (u32 i = 0; i < b.size(); ++i) b[i] = static_cast<u8>(k * 16 + e * 8 + i * 3);
  return b;
}

// The setup screen's frame with the panel: the real update and close passes (the draw pass is
// left out: the panel's draw is not under test here) and slot allocator, the panel's rows,
// recording heap stand-ins.
struct Menu {
  Rows rows{{game::kParameterList, game::kListUpdate1C7DF0, game::kListClose, game::kSlotAllocate, game::kUpdatePass,
             game::kClosePass}};
  StandIns s;
  Menu() {
    PutBytes(game::kUpdateWords, std::vector<u8>(0x1800, 0));
    // The create must run over known bytes, so that a field it leaves alone can be told from one
    // it sets to zero.
    Poison(kRecord, 112);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    // Only records the call, so the record can still be read after the close has run.
    s.Add(game::kHeapFree);
    // The three steps differ, so an alpha after one frame tells which fade moved it: from 128,
    // leaving gives 104 and the cross-fade gives 88.
    PutF32(game::kListLeaveStep, 24.0f);
    PutF32(game::kListOutStep, 40.0f);
    PutF32(game::kListInStep, 48.0f);
    Put32(game::kPartSlot, 2);
    for (u32 k = 0; k < 14; ++k) Put32(game::kPartListA + 4 * k, 100 + k);
    Put8(game::kPartDataState, 0);
    Put64(game::kMenuPadWord, 0);
    Put8(game::kDialog, 0);
    Put32(game::kDecided, 0);
    Put32(game::kMountRecord, 0x5A5A5A5A);
    // Fills both elements of each pair and 16 guard bytes on either side. The next line then
    // writes the incoming elements only; in the other order this fill would wipe them.
    Poison(game::kPairs - 16, game::kPairsEnd - game::kPairs + 32, 0xEE);
    for (u32 k = 0; k < 14; ++k) PutBytes(kPairTable[k].base + kPairTable[k].size, Element(k, 1));
  }
  void Make() { Call(game::kParameterList); }
  void Frame() {
    Call(game::kUpdatePass);
    Call(game::kClosePass);
  }
  float Shown() const { return GetF32(kRecord + 96); }
  float Incoming() const { return GetF32(kRecord + 100); }
  // True only if all 14 displayed elements hold their own pair's incoming pattern; a single missed
  // or short copy makes it false.
  bool Copied() const {
    for (u32 k = 0; k < 14; ++k) {
      if (GetBytes(kPairTable[k].base, kPairTable[k].size) != Element(k, 1)) return false;
    }
    return true;
  }
  // True while the displayed elements still hold the constructor's 0xEE fill, so even a partial
  // copy is caught.
  bool Untouched() const {
    for (u32 k = 0; k < 14; ++k) {
      if (GetBytes(kPairTable[k].base, kPairTable[k].size) != std::vector<u8>(kPairTable[k].size, 0xEE)) return false;
    }
    return true;
  }
};

TEST(ParamListPanel, TheCreateFillsItsRecordAndSlot) {
  for (u32 part : {105u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(game::kPartListA + 8, part);
    // Replaces the real allocator, so that its argument and call site are recorded too.
    m.s.Add(game::kSlotAllocate, StandIns::Returns(56));
    MemorySnapshot snapshot(
        {{game::kUpdateWords, 0x1800}, {game::kListPanel, 4}, {game::kPairs - 16, 0x1220}, {game::kMountRecord, 4}});
    Call(game::kParameterList);
    ASSERT_TRUE(CallsAre(m.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Arg(0), 56u);
    // A guest call returns to the call's address plus 8, past its delay slot, so this pins the
    // exact call site.
    EXPECT_EQ(m.s.Calls(game::kSlotAllocate)[0].Ra(), 0x001C7C78u + 8);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 112u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
    EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001C7C80u + 8);
    EXPECT_EQ(Get32(game::kUpdateWords + 4 * 56), game::kListUpdate1C7DF0);
    EXPECT_EQ(Get32(game::kDrawWords + 4 * 56), game::kListDraw);
    EXPECT_EQ(Get32(game::kCloseWords + 4 * 56), game::kListClose);
    // 224 is 4 * 56, the slot's offset in each word table. The snapshot also spans the pair table
    // and kMountRecord, so the create may touch neither.
    EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 224, 4},
                                       {game::kDrawWords + 224, 4},
                                       {game::kCloseWords + 224, 4},
                                       {game::kListPanel, 4}}),
              "");
    EXPECT_EQ(Get32(game::kListPanel), kRecord);
    // Starts as poison: offsets not set below, such as 12 to 15 and 108 to 111, must come out of
    // the create unwritten.
    std::vector<u8> expected(112, 0xCD);
    auto word = [&](u32 o, u32 v) {
      for (u32 k = 0; k < 4; ++k) expected[o + k] = static_cast<u8>(v >> (8 * k));
    };
    // The record keeps a mark, not the part number: part 105 gives 1 and an empty slot gives -1.
    const u32 flag = part == 0xFFFFFFFF ? 0xFFFFFFFF : 1;
    const std::pair<u32, u32> words[] = {{0, 0}, {4, Bits(280.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                         {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {68, 56},
                                         {76, flag}, {80, flag}, {84, 0}, {88, 0}, {92, Bits(280.0f)},
                                         {96, 0}, {100, 0}};
    for (const auto& [o, v] : words) word(o, v);
    expected[32] = 0x48;
    expected[36] = 0;
    expected[48] = 0;
    expected[49] = 1;
    expected[104] = 0;
    expected[105] = 0;
    expected[106] = 0;
    // The fade byte is already set with both alphas at 0, so the first update starts the fade-in
    // without any request.
    expected[107] = 1;
    EXPECT_EQ(GetBytes(kRecord, 112), expected);
  }
}

TEST(ParamListPanel, ATakenSlotMakesNoPanel) {
  Menu m;
  // One nonzero draw word is enough to make the slot count as taken, though its update and close
  // words are 0. It is written before the snapshot so that it doesn't count as a change.
  Put32(game::kDrawWords + 4 * 56, 0x00123450);
  MemorySnapshot snapshot({{game::kUpdateWords - 16, 0x1820}, {game::kListPanel, 4}, {kRecord, 112}});
  Call(game::kParameterList);
  EXPECT_TRUE(CallsAre(m.s, {}));
  EXPECT_EQ(snapshot.Describe(), "");
}

TEST(ParamListPanel, TheFadeInEndsWithTheRecordsCopied) {
  for (u32 part : {105u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(part);
    Menu m;
    Put32(game::kPartListA + 8, part);
    m.Make();
    // The incoming alpha gains 48 per frame while the shown alpha stays at 0 instead of going
    // negative.
    const float rising[] = {48, 96};
    for (float up : rising) {
      m.Frame();
      EXPECT_EQ(m.Shown(), 0.0f);
      EXPECT_EQ(m.Incoming(), up);
      EXPECT_TRUE(m.Untouched());
      EXPECT_EQ(Get32(game::kMountRecord), 0x5A5A5A5Au);
    }
    // The last step calls the update directly, because the loop counter needs the guest context it
    // runs in.
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, game::kListUpdate1C7DF0);  // 144 clamped to 128 with the shown alpha at 0: the end
    EXPECT_EQ(m.Shown(), 128.0f);
    EXPECT_EQ(m.Incoming(), 0.0f);
    EXPECT_EQ(Get8(kRecord + 107), 0u);
    EXPECT_EQ(Get32(game::kMountRecord), 0u);
    EXPECT_EQ(Get32(kRecord + 84), 0u);
    // An empty slot ends the fade with the same alphas and cleared words, but the copy loop isn't
    // entered. A filled slot passes the loop head once per pair, 14 times.
    if (part == 0xFFFFFFFF) {
      EXPECT_TRUE(m.Untouched());
      EXPECT_EQ(heads.Count(game::kListUpdate1C7DF0), 0u);
    } else {
      EXPECT_TRUE(m.Copied());
      EXPECT_EQ(heads.Count(game::kListUpdate1C7DF0), 14u);
    }
    // The bytes around the table and the incoming elements stay as they were.
    EXPECT_EQ(GetBytes(game::kPairs - 16, 16), std::vector<u8>(16, 0xEE));
    EXPECT_EQ(GetBytes(game::kPairsEnd, 16), std::vector<u8>(16, 0xEE));
    for (u32 k = 0; k < 14; ++k)
      EXPECT_EQ(GetBytes(kPairTable[k].base + kPairTable[k].size, kPairTable[k].size), Element(k, 1));
  }
}

TEST(ParamListPanel, TheChangeRequestAndItsTaking) {
  // The expected values are those after one frame. A request that is taken at once is therefore
  // back at 0 and shows only in `part`.
  struct Case {
    const char* name;
    u64 pad;
    u8 dialog;
    i8 state;
    u8 request;   // +104 after the frame
    u32 part;     // +88 after the frame
  };
  // clang-format off
  const Case cases[] = {
      {"down, data ready", 0x40, 0, 1, 0, 9},
      {"left, data loading", 0x80, 0, 3, 1, 0},
      {"triangle too", 0x10000010, 0, 1, 0, 0},
      {"dialog open", 0x20, 1, 1, 0, 0},
      {"no direction", 0x2000, 0, 1, 0, 0},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    m.Make();
    // Ends the create's fade-in by hand, so that a set fade byte after the frame can only come
    // from a taken change.
    PutRecord(kRecord, {U8(107, 0), F32(96, 128), F32(100, 0)});
    // Selects slot 9 after the create has seen slot 2. Its list word, at 4 * 9 = 36, is empty, so
    // a taken change turns +80 from 1 into -1.
    Put32(game::kPartSlot, 9);
    Put32(game::kPartListA + 36, 0xFFFFFFFF);
    Put64(game::kMenuPadWord, t.pad);
    Put8(game::kDialog, t.dialog);
    Put8(game::kPartDataState, static_cast<u8>(t.state));
    m.Frame();
    EXPECT_EQ(Get8(kRecord + 104), t.request);
    EXPECT_EQ(Get32(kRecord + 88), t.part);
    EXPECT_EQ(Get32(kRecord + 80), t.part == 9 ? 0xFFFFFFFFu : 1u);
    EXPECT_EQ(Get8(kRecord + 107), t.part == 9 ? 1u : 0u);
  }
}

TEST(ParamListPanel, APendingChangeTakesTheSelectionOfItsFrame) {
  Menu m;
  m.Make();
  PutRecord(kRecord, {U8(107, 0), F32(96, 128), F32(100, 0)});
  Put64(game::kMenuPadWord, 0x10);
  Put8(game::kPartDataState, 2);
  m.Frame();
  Put64(game::kMenuPadWord, 0);
  // The selection moves twice while the request waits: slot 4 is passed over and slot 11, current
  // when the state becomes 1, is the one taken.
  Put32(game::kPartSlot, 4);
  Put8(game::kPartDataState, 3);
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 104), 1u);
  Put32(game::kPartSlot, 11);
  Put8(game::kPartDataState, 1);
  m.Frame();  // taken: 88 / 48
  EXPECT_EQ(Get32(kRecord + 88), 11u);
  EXPECT_EQ(Get32(kRecord + 84), 0u);
  // 128 falls by 40 and 0 rises by 48 per frame. The third step clamps 144 to 128, but the shown
  // alpha is still 8, so the fade goes on.
  const float steps[][2] = {{88, 48}, {48, 96}, {8, 128}};
  EXPECT_EQ(m.Shown(), steps[0][0]);
  EXPECT_EQ(m.Incoming(), steps[0][1]);
  for (u32 k = 1; k < 3; ++k) {
    m.Frame();
    EXPECT_EQ(m.Shown(), steps[k][0]);
    EXPECT_EQ(m.Incoming(), steps[k][1]);
    EXPECT_TRUE(m.Untouched());
  }
  m.Frame();  // 0 and 128 at once: the end
  EXPECT_EQ(Get32(kRecord + 84), 11u);
  EXPECT_EQ(Get32(kRecord + 76), 1u);
  EXPECT_EQ(m.Shown(), 128.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_TRUE(m.Copied());
}

TEST(ParamListPanel, TheLeavingFadeFreesThePanelInTheSameFrame) {
  Menu m;
  m.Make();
  // Starts in the middle of a cross-fade. Leaving wins over it: both alphas fall by 24, to 16 and
  // 0, where the cross-fade would have given 0 and 68.
  PutRecord(kRecord, {U8(107, 1), F32(96, 40), F32(100, 20)});
  Put32(game::kDecided, 5);
  Put8(game::kDialog, 1);
  m.Frame();
  EXPECT_EQ(m.Shown(), 16.0f);
  EXPECT_EQ(m.Incoming(), 0.0f);
  EXPECT_TRUE(m.s.Calls(game::kHeapFree).empty());
  // 16 - 24 stops at 0. With both alphas at 0 the update sets the done byte, and the close pass
  // after it frees the record and clears the panel word and the slot's three words.
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001C9698u + 8);
  EXPECT_EQ(Get32(game::kListPanel), 0u);
  for (u32 words : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(words + 4 * 56), 0u);
  EXPECT_TRUE(m.Untouched());
}

TEST(ParamListPanel, MadeWhileDecidedItIsGoneAfterOneFrame) {
  Menu m;
  // Set before the create, so the fade-in never gets a step: both alphas are already 0 and the
  // first update marks the panel done.
  Put32(game::kDecided, 1);
  m.Make();
  m.Frame();
  EXPECT_EQ(Get8(kRecord + 106), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(Get32(game::kListPanel), 0u);
}

TEST(ParamListPanel, TheCloseWaitsForTheDoneByte) {
  Menu n;
  n.Make();
  MemorySnapshot snapshot({{game::kUpdateWords, 0x1800}, {game::kListPanel, 4}, {kRecord, 112}});
  // The done byte at +106 is still 0 after the create, so the close must neither free the record
  // nor clear the slot. The one recorded call is the create's own allocation.
  Call(game::kListClose, {56});
  EXPECT_TRUE(CallsAre(n.s, {game::kAllocate}));
  EXPECT_EQ(snapshot.Describe(), "");
}

}  // namespace
}  // namespace zo2zori::testing
