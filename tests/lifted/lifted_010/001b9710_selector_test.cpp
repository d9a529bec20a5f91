// The menu pad selector at its interface: the constructor's record, calls and slot words (and the
// removal of a previous selector); frames of the menu's object passes (the real passes, slot
// allocator, section opener and pad auto-repeat, a recording heap and string drawer) for the
// moves of every kind, the gates, the cross-fade and its swap, the fade-out and the removal; the
// draw's MenuStringParams on its stack; and the cases whose behaviour is not known. Expected
// values are worked by hand from the routines' numbers; a fade sum that is not exact is the exact
// rational sum rounded toward zero (noted where used).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kHoldOn = 0x001BACC8, kHoldOff = 0x001BACD8;
constexpr u32 kChain = 0x00980000, kPacket = 0x00990000;
constexpr u32 kRecord = 0x01D00000;
// Right and left are the auto-repeat masks 0x20 and 0x80 shifted up by 16: 0x20 << 16 = 0x00200000
// and 0x80 << 16 = 0x00800000.
constexpr u32 kDown = 0x00400000, kUp = 0x00100000, kRight = 0x00200000, kLeft = 0x00800000,
              kTriangle = 0x10000000, kConfirm = 0x20000000;

// Addresses stand for the choices' strings: the recording drawer never reads them, so being
// distinct is enough to tell which choice was drawn. Text(3) is 0x00401030.
u32 Text(u32 i) { return 0x00401000 + 16 * i; }

// Designated initializers must name these members in declaration order. With five choices a step
// back from 0 lands on 4, and a gate of -1 means no gate.
struct Setup {
  u32 choices = 5;
  u8 kind = 2;
  float fade_time = 5.0f;
  i32 slot = 41;
  i8 gate = -1, gate_value = 0;
};

// Lays the constructor's parameter record. The word at +12 is a marker that must not turn up in
// the selector's record, where +12 is expected to be 0.
u32 Params(FixtureHeap& heap, const Setup& s) {
  const u32 p = heap.Record(128, {F32(0, 210), F32(4, 211), F32(8, 212), U32(12, 0x99999999), F32(16, 320),
                                  F32(20, 100), F32(24, s.fade_time), U32(28, s.choices),
                                  U32(32, static_cast<u32>(s.slot)), U8(116, 1), U8(117, static_cast<u8>(s.gate)),
                                  U8(118, static_cast<u8>(s.gate_value)), U8(119, s.kind)});
  // All 20 pointers are laid whatever the count says. They fill +36 to +115, right up to the flag
  // bytes at +116, so there is no room for a 21st.
  for (u32 i = 0; i < 20; ++i) Put32(p + 36 + 4 * i, Text(i));
  return p;
}

struct Menu {
  Rows rows{{game::kSelector, game::kSelectorUpdate, game::kSelectorDraw, game::kSelectorClose, kHoldOn, kHoldOff,
             game::kSelectorStep, game::kSlotAllocate, game::kOpenSection, game::kCloseSection, game::kUpdatePass,
             game::kDrawPass, game::kClosePass, game::kRepeatOn, game::kRepeatOff}};
  StandIns s;
  FixtureHeap heap;
  u32 next = kRecord;
  Menu() {
    s.Add(game::kAllocate, [this](lifted::Context& ctx) {
      // The poison covers the 144 bytes the constructor asks for, so a field it leaves unwritten
      // reads back as 0xCD. Blocks lie 256 apart, and a freed one is not handed out again.
      Poison(next, 144);
      ctx.gpr[lifted::kV0] = next;
      next += 256;
    });
    s.Add(game::kHeapFree);
    s.Add(game::kDrawText);
    // The 52 bytes are copied at the moment of the call, because the selector's draw builds this
    // record on its own stack and reuses it for the second text.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 52)});
    Put32(game::kChainPointer, kChain);
    Put32(game::kPacketPointer, kPacket);
    // A full alpha of 128 thus takes four updates to go: 96, 64, 32, 0.
    PutF32(game::kSelectorFadeOutStep, 32.0f);
  }
  // The record's address is taken from the current-selector word. When the constructor throws,
  // nothing is returned and a test has to read that word itself.
  u32 Make(const Setup& setup) {
    Call(game::kSelector, {Params(heap, setup)});
    return Get32(game::kCurrentSelector);
  }
  // The pad word must be in place before the update pass reads it. The close pass runs last, so a
  // selector that finishes fading in the update is gone by the end of the same frame.
  void Frame(u32 pad = 0) {
    Put64(game::kMenuPadWord, pad);
    Call(game::kUpdatePass);
    Call(game::kDrawPass);
    Call(game::kClosePass);
  }
};

TEST(MenuPadSelector, TheConstructorFillsItsRecordAndTurnsOnTheRepeat) {
  Menu m;
  const u32 params = Params(m.heap, {.choices = 3, .kind = 3, .fade_time = 0.0f, .slot = 57, .gate = 3,
                                     .gate_value = 2});
  // 0x1800 bytes are three tables of 512 words (3 x 512 x 4), and the extra 32 bytes are a 16-byte
  // margin at each end to catch stray writes.
  MemorySnapshot snapshot({{game::kUpdateWords - 16, 0x1800 + 32}});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {params});
  CallGuest(ctx, game::kSelector);
  EXPECT_EQ(Get32(game::kCurrentSelector), kRecord);
  ASSERT_TRUE(CallsAre(m.s, {game::kAllocate}));
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(0), 144u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(m.s.Calls(game::kAllocate)[0].Ra(), 0x001BA664u);
  EXPECT_EQ(snapshot.ChangesOutside({{game::kUpdateWords + 4 * 57, 4}, {game::kDrawWords + 4 * 57, 4},
                                     {game::kCloseWords + 4 * 57, 4}}),
            "");
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 57), game::kSelectorUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 57), game::kSelectorDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 57), game::kSelectorClose);
  // From +48 the bytes are step request 0, gate 3, gate value 2 and hold 0, which read as
  // 0x00020300. The latched request and finished flag at +52 and +53 are cleared, and the two
  // bytes after them stay poisoned. The fade time of 0 gives the largest finite step, 0x7F7FFFFF.
  const std::vector<u32> expected = {Bits(210), Bits(211), Bits(212), 0, 0, 57, 3, 0, 0, 0x7F7FFFFF, Bits(320),
                                     Bits(100), 0x00020300, 0xCDCD0000, Text(0), Text(1), Text(2)};
  EXPECT_EQ(GetWords(kRecord, 17), expected);
  EXPECT_EQ(GetBytes(kRecord + 68, 68), std::vector<u8>(68, 0xCD));  // choices 3-19 not written
  // +137 is the running cross-fade, already 1 in a new selector so that its first text fades in.
  // +138 and +139 are the outgoing and incoming choice, both 0, and +140 is the kind.
  EXPECT_EQ(GetBytes(kRecord + 136, 8), (std::vector<u8>{1, 1, 0, 0, 3, 0xCD, 0xCD, 0xCD}));
  // The repeat entries of right and left (pad bits 5 and 7) on ports 0 and 1, slot 0: first delay
  // 20, interval 10; the mask 0xa0 (F_00277C28's pad record at 0x1d68940 + port x 4 x 448).
  for (u32 port : {0u, 1u}) {
    const u32 pad = game::kPadRecord + port * 4 * 448;
    EXPECT_EQ(Get16(pad + 0x164), 0xA0u) << port;
    // An entry is four bytes, indexed by bit number: right's is at 0x124 + 20 = 0x138 and left's
    // at 0x124 + 28 = 0x140.
    EXPECT_EQ(GetBytes(pad + 0x124 + 4 * 5, 4), (std::vector<u8>{20, 10, 0, 0})) << port;
    EXPECT_EQ(GetBytes(pad + 0x124 + 4 * 7, 4), (std::vector<u8>{20, 10, 0, 0})) << port;
  }
}

TEST(MenuPadSelector, TheConstructorsCallsAndTheReplacedSelector) {
  Menu m;
  StandIns& repeat = m.s;
  repeat.Add(game::kRepeatOn);
  // The allocator answers 59 to a request for 41, so finding the words at 59 shows that the
  // constructor uses the slot it was given back.
  repeat.Add(game::kSlotAllocate, StandIns::Returns(59));
  const u32 first = m.Make({.slot = 41});
  EXPECT_EQ(first, kRecord);
  const auto& on = repeat.Calls(game::kRepeatOn);
  ASSERT_EQ(on.size(), 4u);
  const u32 ports[4] = {0, 0, 1, 1}, masks[4] = {0x20, 0x80, 0x20, 0x80};
  // The fourth call is a jump at the constructor's end, so it returns straight to the
  // constructor's caller and carries the sentinel.
  const u32 ras[4] = {0x001BA774, 0x001BA78C, 0x001BA7A4, kReturnSentinel};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(on[i].Arg(0), ports[i]) << i;
    EXPECT_EQ(on[i].Arg(1), 0u);
    EXPECT_EQ(on[i].Arg(2), masks[i]);
    EXPECT_EQ(on[i].Arg(3), 20u);
    EXPECT_EQ(on[i].Arg(4), 10u);
    EXPECT_EQ(on[i].Ra(), ras[i]) << i;
  }
  EXPECT_EQ(repeat.Calls(game::kSlotAllocate)[0].Arg(0), 41u);
  EXPECT_EQ(repeat.Calls(game::kSlotAllocate)[0].Ra(), 0x001BA614u);
  // A second selector removes the first at once: its slot words, its record freed.
  const u32 second = m.Make({.slot = 41});
  EXPECT_EQ(second, kRecord + 256);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 59), game::kSelectorDraw);  // the second's words, laid after the clear
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), first);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001BA608u);
  EXPECT_TRUE(repeat.Calls(game::kRepeatOff).empty());
}

// The index wraps over the five choices: down from 1 gives 2, up from 0 gives 4, right from 4
// gives 0. Down wins over up and right over left. A step request counts by its sign alone, so 5
// moves from 2 to 3.
TEST(MenuPadSelector, MovesOfEveryKind) {
  struct Case {
    const char* name;
    u8 kind;
    u8 from;
    u32 pad;
    i8 step;
    u8 to;
    bool moved;
  };
  const Case cases[] = {
      {"0 down", 0, 1, kDown, 0, 2, true},
      {"0 down with triangle", 0, 1, kDown | kTriangle, 0, 1, false},
      {"0 down with confirm", 0, 1, kDown | kConfirm, 0, 1, false},
      {"0 up from 0", 0, 0, kUp, 0, 4, true},
      {"0 up and down", 0, 1, kUp | kDown, 0, 2, true},
      {"0 up with confirm", 0, 1, kUp | kConfirm, 0, 1, false},
      {"1 right from the last", 1, 4, kRight, 0, 0, true},
      {"1 left", 1, 3, kLeft, 0, 2, true},
      {"1 right and left", 1, 3, kRight | kLeft, 0, 4, true},
      {"2 triangle", 2, 0, kTriangle, 0, 1, true},
      {"2 left", 2, 2, kLeft, 0, 2, false},
      {"3 step 5", 3, 2, kDown, 5, 3, true},
      {"3 step -1", 3, 0, 0, -1, 4, true},
      {"3 no step", 3, 2, kRight, 0, 2, false},
      {"9 never", 9, 2, kDown | kRight | kTriangle | kUp | kLeft, 1, 2, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    const u32 r = m.Make({.kind = t.kind});
    // The constructor leaves the cross-fade flag at 1. It is cleared here so that a 1 after the
    // update can come from the move alone.
    Put8(r + 137, 0);
    Put8(r + 139, t.from);
    Put8(r + 138, t.from);
    Put8(r + 48, static_cast<u8>(t.step));
    // The upper half of the 64-bit pad word is filled with ones to show that it has no effect on
    // the move.
    Put64(game::kMenuPadWord, t.pad | 0xFFFFFFFF00000000ull);
    Call(game::kSelectorUpdate, {41});
    EXPECT_EQ(Get8(r + 139), t.to);
    EXPECT_EQ(Get8(r + 137), t.moved ? 1u : 0u);
    // A move uses up the step request; without a move it stays, as the 1 does under kind 9.
    EXPECT_EQ(Get8(r + 48), t.moved ? 0u : static_cast<u8>(t.step));
  }
}

// With one choice the index wraps onto itself in both directions, (0 + 1) mod 1 = 0, yet the press
// still counts as a move and starts the fade.
TEST(MenuPadSelector, OneChoiceStaysButCrossFades) {
  for (u32 pad : {kDown, kUp}) {
    Menu m;
    const u32 r = m.Make({.choices = 1, .kind = 0});
    Put8(r + 137, 0);
    Put64(game::kMenuPadWord, pad);
    Call(game::kSelectorUpdate, {41});
    EXPECT_EQ(Get8(r + 139), 0u);
    EXPECT_EQ(Get8(r + 137), 1u);
  }
}

TEST(MenuPadSelector, TheGatesTheDialogAndTheHold) {
  struct Case {
    const char* name;
    i8 gate, value;
    u32 gate_word;
    u8 dialog, hold;
    bool moves;
  };
  // clang-format off
  const Case cases[] = {
      {"no gate", -1, 0, 7, 0, 0, true},         {"gate 3 holds 2", 3, 2, 2, 0, 0, true},
      {"gate 3 holds 1", 3, 2, 1, 0, 0, false},  {"gate value -1", 3, -1, 0xFFFFFFFF, 0, 0, true},
      {"a dialog", -1, 0, 0, 1, 0, false},       {"held", -1, 0, 0, 0, 1, false},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    Menu m;
    const u32 r = m.Make({.kind = 2, .gate = t.gate, .gate_value = t.value});
    // Gate 3 selects the word at 3 x 4 = 12. The gate value is a signed byte, so -1 matches
    // 0xFFFFFFFF. In the first case the word is 7 and the value 0, and the move still happens
    // because gate -1 skips the comparison.
    Put32(game::kCursorCopy + 12, t.gate_word);
    Put8(game::kDialog, t.dialog);
    Put8(r + 51, t.hold);
    Put64(game::kMenuPadWord, kTriangle);
    Call(game::kSelectorUpdate, {41});
    EXPECT_EQ(Get8(r + 139), t.moves ? 1u : 0u);
  }
}

// The request is kept as a signed byte, -1 as 0xFF. The held frame neither applies nor drops it,
// and the first frame after the hold takes it from choice 0 back to 4.
TEST(MenuPadSelector, AStepRequestWaitsForTheHoldToEnd) {
  Menu m;
  const u32 r = m.Make({.kind = 3});
  Call(kHoldOn);
  Call(game::kSelectorStep, {static_cast<u64>(-1)});
  EXPECT_EQ(Get8(r + 48), 0xFFu);
  m.Frame();
  EXPECT_EQ(Get8(r + 139), 0u);
  Call(kHoldOff);
  EXPECT_EQ(Get8(r + 51), 0u);
  m.Frame();
  EXPECT_EQ(Get8(r + 139), 4u);
  EXPECT_EQ(Get8(r + 48), 0u);
}

TEST(MenuPadSelector, TheCrossFadeSwapsOnTheSixthUpdate) {
  Menu m;
  const u32 r = m.Make({.kind = 1});
  // The appearing fade: step 128 / 5 rounded toward zero, 0x41cccccc.
  EXPECT_EQ(Get32(r + 36), 0x41CCCCCCu);
  // Five steps of 0x41CCCCCC, a little under 25.6, add up to just less than 128, so the fade needs
  // a sixth update to finish.
  for (int f = 0; f < 6; ++f) m.Frame();
  EXPECT_EQ(Get8(r + 137), 0u);
  EXPECT_EQ(GetF32(r + 28), 128.0f);
  EXPECT_EQ(GetF32(r + 32), 0.0f);
  // A move: the outgoing alpha falls and the incoming one rises by the step each frame.
  m.Frame(kRight);
  EXPECT_EQ(Get8(r + 139), 1u);
  EXPECT_EQ(Get8(r + 138), 0u);
  // 128 - 25.6 and 0 + 25.6 in EE single precision (the exact difference rounded toward zero):
  // 0x42cccccd, 0x41cccccc.
  EXPECT_EQ(Get32(r + 28), 0x42CCCCCDu);
  EXPECT_EQ(Get32(r + 32), 0x41CCCCCCu);
  // These frames carry no pad bits, so no further move disturbs the fade. After five updates the
  // rounding leaves a sliver of the outgoing alpha, and the swap is still to come.
  for (int f = 2; f <= 5; ++f) m.Frame();
  EXPECT_GT(GetF32(r + 28), 0.0f);
  EXPECT_LT(GetF32(r + 28), 0.001f);
  EXPECT_EQ(Get8(r + 137), 1u);
  m.Frame();
  EXPECT_EQ(Get8(r + 137), 0u);
  // The swap makes the incoming choice the outgoing one and resets the alphas to 128 and 0, so the
  // same text stays on screen at full strength.
  EXPECT_EQ(Get8(r + 138), 1u);
  EXPECT_EQ(GetF32(r + 28), 128.0f);
  EXPECT_EQ(GetF32(r + 32), 0.0f);
  // A dialog holds a running cross-fade.
  m.Frame(kRight);
  const u32 held = Get32(r + 28);
  Put8(game::kDialog, 1);
  m.Frame(kRight);
  EXPECT_EQ(Get32(r + 28), held);
  // The index is 2 from the press before the dialog; the press made under the dialog would have
  // taken it to 3.
  EXPECT_EQ(Get8(r + 139), 2u);
}

TEST(MenuPadSelector, AZeroFadeTimeCrossFadesInOneUpdate) {
  Menu m;
  const u32 r = m.Make({.fade_time = 0.0f});
  m.Frame();
  EXPECT_EQ(Get8(r + 137), 0u);
  EXPECT_EQ(GetF32(r + 28), 128.0f);
}

TEST(MenuPadSelector, TheDrawsStackRecordAndTwoTexts) {
  Menu m;
  const u32 r = m.Make({});
  PutF32(r + 28, 100.0f);
  PutF32(r + 32, 28.0f);
  Put8(r + 138, 2);
  Put8(r + 139, 3);
  lifted::Context ctx = NewGuestContext();
  // The draw's frame is 96 bytes and its string record lies at the bottom of it. Poisoning that
  // stretch with 0x5A before the call makes every byte the draw leaves alone visible in the
  // captured record.
  const u32 sp = static_cast<u32>(ctx.gpr[lifted::kSp]) - 96;
  Poison(sp, 96, 0x5A);
  CallGuest(ctx, game::kSelectorDraw);
  const auto& calls = m.s.Calls(game::kDrawText);
  ASSERT_EQ(calls.size(), 2u);
  const u32 ras[2] = {0x001BABD0, 0x001BAC04};
  // The outgoing choice at +138 is drawn first with the alpha at +28, then the incoming one at
  // +139 with the alpha at +32.
  const u32 alphas[2] = {Bits(100), Bits(28)}, texts[2] = {Text(2), Text(3)};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(calls[i].Arg(0), sp);
    EXPECT_EQ(calls[i].Ra(), ras[i]);
    const std::vector<u32> w = WordsOf(calls[i].windows[0]);
    const std::vector<u32> expected = {Bits(320), Bits(100), Bits(1.0f), 0x5A5A5A5A, Bits(210), Bits(211), Bits(212),
                                       alphas[i], 0x5A5A5A48, 0x5A5A5A00, 0, texts[i], 0x5A5A0101};
    EXPECT_EQ(w, expected) << i;
  }
  EXPECT_EQ(GetWords(kChain, 2), (std::vector<u32>{0x50000003, kPacket}));
  EXPECT_EQ(Get32(kPacket), 0x60000000u);
  // Neither text: the section is still opened and closed.
  PutF32(r + 28, 0.0f);
  PutF32(r + 32, 0.0f);
  Call(game::kSelectorDraw);
  EXPECT_EQ(m.s.Calls(game::kDrawText).size(), 2u);
  // Two draws have run by now, each taking 64 bytes of the chain and 16 of the packet, whether or
  // not a text was drawn.
  EXPECT_EQ(Get32(game::kChainPointer), kChain + 128);
  EXPECT_EQ(Get32(game::kPacketPointer), kPacket + 32);
}

TEST(MenuPadSelector, FadesOutAndRemovesItselfInTheSameFrame) {
  Menu m;
  const u32 r = m.Make({.kind = 1});
  for (int f = 0; f < 6; ++f) m.Frame();
  const size_t drawn = m.s.Calls(game::kDrawText).size();
  // From full alpha the next three frames draw at 96, 64 and 32. The fourth reaches 0, which ends
  // the selector before its draw.
  Put32(game::kDecided, 1);
  m.Frame();
  EXPECT_EQ(GetF32(r + 28), 96.0f);
  for (int f = 0; f < 2; ++f) m.Frame();
  EXPECT_EQ(GetF32(r + 28), 32.0f);
  EXPECT_EQ(Get8(r + 53), 0u);
  EXPECT_EQ(m.s.Calls(game::kDrawText).size(), drawn + 3);
  m.Frame();
  // Finished: not drawn, repeat off on both ports, the words cleared, the record freed.
  EXPECT_EQ(m.s.Calls(game::kDrawText).size(), drawn + 3);
  EXPECT_EQ(Get32(game::kCurrentSelector), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 41) | Get32(game::kDrawWords + 4 * 41) | Get32(game::kCloseWords + 4 * 41),
            0u);
  ASSERT_EQ(m.s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Arg(0), r);
  EXPECT_EQ(m.s.Calls(game::kHeapFree)[0].Ra(), 0x001BACB4u);
  for (u32 port : {0u, 1u}) EXPECT_EQ(Get16(game::kPadRecord + port * 4 * 448 + 0x164), 0u) << port;
}

TEST(MenuPadSelector, TheCloseCallsAndTheLatchedRequest) {
  Menu m;
  StandIns& off = m.s;
  off.Add(game::kRepeatOff);
  // The request is already up when the selector is built, so its alphas are still 0 and the
  // fade-out is over in the first update: no text is ever drawn.
  Put32(game::kLeave, 1);
  const u32 r = m.Make({});
  m.Frame();
  EXPECT_EQ(Get8(r + 52), 1u);
  EXPECT_TRUE(m.s.Calls(game::kDrawText).empty());
  EXPECT_EQ(Get32(game::kCurrentSelector), 0u);
  const auto& calls = off.Calls(game::kRepeatOff);
  ASSERT_EQ(calls.size(), 4u);
  const u32 ports[4] = {0, 0, 1, 1}, masks[4] = {0x20, 0x80, 0x20, 0x80};
  // All four calls return into the close routine, since it still has the slot words to clear and
  // the record to free after them.
  const u32 ras[4] = {0x001BAC44, 0x001BAC54, 0x001BAC64, 0x001BAC74};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].Arg(0), ports[i]);
    EXPECT_EQ(calls[i].Arg(1), 0u);
    EXPECT_EQ(calls[i].Arg(2), masks[i]);
    EXPECT_EQ(calls[i].Ra(), ras[i]);
  }
}

TEST(MenuPadSelector, TheAgeStopsAndTheFadeOutLoopIsCharged) {
  Menu m;
  const u32 r = m.Make({});
  // One below the limit: the first update brings the age to 1000000 and the second leaves it
  // there.
  Put32(r + 16, 999999);
  Call(game::kSelectorUpdate, {41});
  Call(game::kSelectorUpdate, {41});
  EXPECT_EQ(Get32(r + 16), 1000000u);
  Put32(game::kDecided, 1);
  lifted::Context ctx = NewGuestContext();
  // The recorder has to be attached to the context before the call, or the loop's two charges
  // would be missed.
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSelectorUpdate);
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001BA9B0, 0x001BA9B0}));
}

TEST(MenuPadSelector, UnknownCasesStop) {
  Menu m;
  // Without a selector each routine stops before it writes anything.
  for (u32 routine :
       {game::kSelectorUpdate, game::kSelectorDraw, game::kSelectorClose, kHoldOn, kHoldOff, game::kSelectorStep}) {
    const MemorySnapshot before({{game::kUpdateWords - 16, 0x1800 + 32}, {game::kCurrentSelector, 4}});
    EXPECT_THROW(Call(routine, {41}), Unimplemented) << routine;
    EXPECT_EQ(before.Describe(), "") << routine;
  }
  // A 21st choice: the record is made and holds the first 20 texts when the run stops.
  EXPECT_THROW(m.Make({.choices = 21}), Unimplemented);
  // The throw kept Make from returning the address, so the record is checked where the first
  // allocation lies. Its 20 texts fill +56 to +135, and one more would fall on the flag bytes at
  // +136.
  ASSERT_EQ(Get32(game::kCurrentSelector), kRecord);
  EXPECT_EQ(Get32(kRecord + 24), 21u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(Get32(kRecord + 56 + 4 * i), Text(i)) << i;
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 41), game::kSelectorUpdate);
  // A taken slot: the stop comes straight after the slot request, with nothing written.
  Put32(game::kDrawWords + 4 * 41, 1);
  // Without a current selector the constructor has nothing to remove first. Otherwise that removal
  // would clear words and free a record, and the check for no writes would say nothing about the
  // slot request.
  Put32(game::kCurrentSelector, 0);
  const MemorySnapshot before({{game::kUpdateWords - 16, 0x1800 + 32}, {game::kCurrentSelector, 4}});
  EXPECT_THROW(m.Make({.slot = 41}), Unimplemented);
  EXPECT_EQ(before.Describe(), "");
  // The one allocation belongs to the 21-choice selector above; the taken slot stops the
  // constructor before it asks for memory.
  EXPECT_EQ(m.s.Calls(game::kAllocate).size(), 1u);
}

}  // namespace
}  // namespace zo2zori::testing
