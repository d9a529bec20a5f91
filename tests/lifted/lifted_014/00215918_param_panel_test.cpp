// The cross-fading parameter panel at its interface (constructor, update, close handler, setter),
// with recording stand-ins for the slot allocator and the menu heap: the record as list screen 1
// makes it, the update's change request, start, closing fade, cross-fade and frame counter
// frame by frame, the copy of the fourteen layer pairs at the cross-fade's end (every byte of
// the layer area checked, the gap between pairs 11 and 12 left alone), the close handler and the
// right edge setter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanel = 0x01D00000;

struct Panel {
  Rows rows{{game::kPanelB, game::kParamUpdate, game::kParamClose, game::kPanel169X}};
  StandIns s;
  explicit Panel(i32 slot = 105, u32 block = kPanel) {
    // The slot is widened through i64, so a negative number would reach the 64-bit register
    // sign-extended.
    s.Add(game::kSlotAllocate, StandIns::Returns(static_cast<u64>(static_cast<i64>(slot))));
    s.Add(game::kAllocate, StandIns::Returns(block));
    s.Add(game::kHeapFree);
    // The fill byte is 0xCD, which lets a test tell a field written as 0 from one left alone.
    Poison(kPanel, 112);
    PutF32(0x0043FFC8, 4.0f);   // closing step
    PutF32(0x0043FFCC, 8.0f);   // fade-out step
    PutF32(0x0043FFD0, 12.0f);  // fade-in step
  }
};

TEST(ParamPanel, ListScreenOnesPanel) {
  Panel t;
  // The low byte of 0x20E is 14, and that is what the record holds at +105. The two floats arrive
  // as the right edge at +88 and the start height at +84.
  Call(game::kPanelB, {0x20E, 105}, Returns::kNothing, {590.0f, 280.0f});
  ASSERT_TRUE(CallsAre(t.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(t.s.Calls(game::kSlotAllocate)[0].Arg(0), 105u);
  EXPECT_EQ(t.s.Calls(game::kSlotAllocate)[0].Ra(), game::kPanelB + 16);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Ra(), game::kPanelB + 24);
  EXPECT_EQ(Get32(game::kParamPanelWord), kPanel);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 105), game::kParamUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 105), 0x002182D0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 105), game::kParamClose);
  struct Word {
    u32 offset, value;
  };
  for (const Word& w : std::vector<Word>{{0, 0}, {4, Bits(280.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                         {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {64, 0},
                                         {68, 105}, {76, 1}, {80, 1}, {84, Bits(280.0f)}, {88, Bits(590.0f)},
                                         {96, 0}, {100, 0}}) {
    EXPECT_EQ(Get32(kPanel + w.offset), w.value) << "+" << w.offset;
  }
  // Only two bytes of these eight are written, 0x48 at +32 and 0 at +36; the others keep the fill.
  EXPECT_EQ(Get64(kPanel + 32), 0xCDCDCD00CDCDCD48ull);
  EXPECT_EQ(GetBytes(kPanel + 48, 2), (std::vector<u8>{0, 1}));
  EXPECT_EQ(GetBytes(kPanel + 104, 5), (std::vector<u8>{0, 14, 0, 0, 1}));
  struct Untouched {
    u32 offset, length;
  };
  // Together with the fields checked above, these ranges cover all 112 bytes, so an extra or a
  // missing store fails the test.
  for (const Untouched& u : std::vector<Untouched>{{12, 4}, {44, 4}, {50, 14}, {72, 4}, {92, 4}, {109, 3}}) {
    EXPECT_EQ(GetBytes(kPanel + u.offset, u.length), std::vector<u8>(u.length, 0xCD)) << "+" << u.offset;
  }
}

// The defaults describe an idle panel with nothing pending, so a case names only the fields that
// differ from it.
struct State {
  u32 frames = 0;
  i32 current = 1, incoming = 1;
  float current_alpha = 0.0f, incoming_alpha = 0.0f;
  u8 pending = 0, destroy = 0, running = 0;
};

void Lay(const State& st) {
  Put32(game::kParamPanelWord, kPanel);
  // Only the fields of State are written; the rest of the record keeps what it held.
  PutRecord(kPanel, {U32(64, st.frames), U32(76, static_cast<u32>(st.current)), U32(80, static_cast<u32>(st.incoming)),
                     F32(96, st.current_alpha), F32(100, st.incoming_alpha), U8(104, st.pending), U8(107, st.destroy),
                     U8(108, st.running)});
}

// Comparing one text shows the whole state when a single field is wrong. The bytes are promoted to
// int by to_string and print as numbers.
std::string Describe(const State& st) {
  return "frames " + std::to_string(st.frames) + " entries " + std::to_string(st.current) + "/" +
         std::to_string(st.incoming) + " alphas " + std::to_string(st.current_alpha) + "/" +
         std::to_string(st.incoming_alpha) + " pending " + std::to_string(st.pending) + " destroy " +
         std::to_string(st.destroy) + " running " + std::to_string(st.running);
}

State Read() {
  // The values are matched to the members by position, so they must follow the order of
  // declaration in State.
  return {Get32(kPanel + 64), static_cast<i32>(Get32(kPanel + 76)), static_cast<i32>(Get32(kPanel + 80)),
          GetF32(kPanel + 96), GetF32(kPanel + 100), Get8(kPanel + 104), Get8(kPanel + 107), Get8(kPanel + 108)};
}

TEST(ParamPanel, UpdateOneFrame) {
  struct Case {
    const char* name;
    // Up is 0x10 and down is 0x40. 0xFFAF is every other bit, so it must leave pending at 0.
    u16 held;
    // A non-zero dialog byte stops the frame counter, new requests and the cross-fade. With load
    // at 0 or 41 a request stays pending; at 100 it starts in the same frame and takes its first
    // step at once, 128 - 8 = 120 and 0 + 12 = 12.
    u8 dialog, load;
    // A non-zero value closes the panel, even under a dialog. Both alphas drop by 4.0 and stop at
    // 0: 30 and 2 become 26 and 0. destroy is set once both are 0.
    u32 fade_out;
    State before, after;
  };
  // Steps: closing 4.0, fade-out 8.0, fade-in 12.0.
  // clang-format off
  const std::vector<Case> cases = {
      {"up held", 0x10, 0, 0, 0, {}, {.frames = 1, .pending = 1}},
      {"down held", 0x40, 0, 0, 0, {}, {.frames = 1, .pending = 1}},
      {"other buttons", 0xFFAF, 0, 0, 0, {}, {.frames = 1}},
      {"up under a dialog", 0x40, 1, 0, 0, {}, {}},
      {"up held with 100 starts at once", 0x10, 0, 100, 0, {.incoming = 5, .current_alpha = 128.0f},
       {.frames = 1, .incoming = 1, .current_alpha = 120.0f, .incoming_alpha = 12.0f, .running = 1}},
      {"pending waits", 0, 0, 41, 0, {.current_alpha = 128.0f, .pending = 1},
       {.frames = 1, .current_alpha = 128.0f, .pending = 1}},
      {"cross-fade step", 0, 0, 0, 0, {.current_alpha = 50.0f, .incoming_alpha = 70.0f, .running = 1},
       {.frames = 1, .current_alpha = 42.0f, .incoming_alpha = 82.0f, .running = 1}},
      {"cross-fade clamps to 128", 0, 0, 0, 0, {.current_alpha = 30.0f, .incoming_alpha = 120.0f, .running = 1},
       {.frames = 1, .current_alpha = 22.0f, .incoming_alpha = 128.0f, .running = 1}},
      {"cross-fade frozen by a dialog", 0, 1, 0, 0, {.frames = 3, .current_alpha = 30.0f, .running = 1},
       {.frames = 3, .current_alpha = 30.0f, .running = 1}},
      {"closing", 0, 1, 0, 5, {.current_alpha = 30.0f, .incoming_alpha = 2.0f, .running = 1},
       {.current_alpha = 26.0f, .running = 1}},
      {"closing ends", 0, 0, 0, 5, {.current_alpha = 3.0f, .incoming_alpha = 4.0f}, {.frames = 1, .destroy = 1}},
      {"closing in the first frame", 0, 0, 0, 1, {.running = 1}, {.frames = 1, .destroy = 1, .running = 1}},
      {"counter stops at 1000000", 0, 0, 0, 0, {.frames = 999999}, {.frames = 1000000}},
      {"counter stays", 0, 0, 0, 0, {.frames = 1000000}, {.frames = 1000000}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Panel t;
    Put16(game::kMenuPadHeld1, k.held);
    Put8(game::kDialog, k.dialog);
    Put8(game::kLoadState, k.load);
    Put32(game::kDecided, k.fade_out);
    Lay(k.before);
    Call(game::kParamUpdate, {105});
    EXPECT_EQ(Describe(Read()), Describe(k.after)) << k.name;
  }
}

// The end of a cross-fade: layer 1 of every pair copied into layer 0, nothing else changed.
TEST(ParamPanel, CrossFadeEndCopiesTheLayerPairs) {
  struct Pair {
    // In every row the source begins right behind the destination: 0x4219a0 + 160 = 0x421a40.
    u32 to, from, bytes;
  };
  const std::vector<Pair> pairs = {
      // clang-format off
      {0x4219a0, 0x421a40, 160}, {0x421ae0, 0x421b90, 176}, {0x421c40, 0x421d00, 192}, {0x421dc0, 0x421e90, 208},
      {0x421f60, 0x421ff0, 144}, {0x422080, 0x422150, 208}, {0x422220, 0x4222b0, 144}, {0x422340, 0x4223d0, 144},
      {0x422460, 0x4224f0, 144}, {0x422580, 0x422610, 144}, {0x4226a0, 0x422740, 160}, {0x422920, 0x4229b0, 144},
      {0x422a40, 0x422af0, 176}, {0x422ba0, 0x422c30, 144}};
      // clang-format on
  Panel t;
  std::vector<u8> before(game::kUpdateWords - game::kPairs);
  // k * 7 alone repeats every 256 bytes; k / 251 shifts the pattern, so offset 0 holds 0 and
  // offset 256 holds 1.
  for (size_t k = 0; k < before.size(); ++k) before[k] = static_cast<u8>(k * 7 + k / 251);
  PutBytes(game::kPairs, before);
  Put32(game::kDecided, 0);
  Put8(game::kDialog, 0);
  Put16(game::kMenuPadHeld1, 0);
  // One step finishes this fade, as 8 - 8 = 0 and 116 + 12 = 128.
  Lay({.incoming = 9, .current_alpha = 8.0f, .incoming_alpha = 116.0f, .running = 1});
  Call(game::kParamUpdate, {105});
  // At the end the incoming entry becomes the current one at full alpha, the incoming alpha
  // returns to 0 and running is cleared.
  EXPECT_EQ(Describe(Read()), Describe({.frames = 1, .current = 9, .incoming = 9, .current_alpha = 128.0f}));
  std::vector<u8> expected = before;
  for (const Pair& p : pairs) {
    // The bytes are taken from before and not from expected, so the order of the pairs cannot
    // influence the result.
    for (u32 k = 0; k < p.bytes; ++k) expected[p.to - game::kPairs + k] = before[p.from - game::kPairs + k];
  }
  const std::vector<u8> after = GetBytes(game::kPairs, game::kUpdateWords - game::kPairs);
  for (size_t k = 0; k < after.size(); ++k) {
    // The assertion stops at the first wrong byte, and the message gives its guest address in
    // hexadecimal.
    ASSERT_EQ(after[k], expected[k]) << "at 0x" << std::hex << game::kPairs + k;
  }
  // The 320 bytes between pairs 11 and 12 are left alone.
  EXPECT_EQ(GetBytes(0x4227e0, 320), std::vector<u8>(before.begin() + (0x4227e0 - game::kPairs),
                                                     before.begin() + (0x422920 - game::kPairs)));
}

// A new panel: only layer 1 fades in, by 12.0 a frame, clamped to 128.0 in the 11th frame.
TEST(ParamPanel, NewPanelFadesIn) {
  Panel t;
  Put32(game::kDecided, 0);
  Put8(game::kDialog, 0);
  Put16(game::kMenuPadHeld1, 0);
  Call(game::kPanelB, {14, 105}, Returns::kNothing, {590.0f, 280.0f});
  for (u32 frame = 1; frame <= 11; ++frame) {
    Call(game::kParamUpdate, {105});
    const State st = Read();
    if (frame < 11) {
      EXPECT_EQ(st.incoming_alpha, 12.0f * static_cast<float>(frame)) << frame;
      // The outgoing alpha is already 0 and has to stay there although the fade-out step is still
      // 8.0.
      EXPECT_EQ(st.current_alpha, 0.0f) << frame;
    } else {
      // Ten frames reach 120. The eleventh would give 132, is clamped to 128 and ends the fade,
      // which moves the full alpha to the current layer.
      EXPECT_EQ(Describe(st), Describe({.frames = 11, .current = 1, .incoming = 1, .current_alpha = 128.0f}));
    }
  }
}

TEST(ParamPanel, CloseAndSetRightEdge) {
  for (u8 destroy : {0, 1}) {
    Panel t;
    Lay({.destroy = destroy});
    // The close handler is called with 1, so clearing the words of slot 105 proves that the slot
    // comes from the record.
    Put32(kPanel + 68, 105);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
      // The neighbouring slots hold marks, so a store to the wrong slot would show in the
      // snapshot.
      for (u32 slot : {104u, 105u, 106u}) Put32(base + 4 * slot, 0x00200000 + slot);
    }
    // The snapshot follows all of the set-up, so that it reports only what the handler changes.
    MemorySnapshot snap({{game::kUpdateWords, 0x1800}, {game::kParamPanelWord, 4}, {kPanel, 112}});
    Call(game::kParamClose, {1});
    if (destroy == 0) {
      ASSERT_TRUE(CallsAre(t.s, {}));
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(t.s, {game::kHeapFree}));
    EXPECT_EQ(t.s.Calls(game::kHeapFree)[0].Arg(0), kPanel);
    EXPECT_EQ(t.s.Calls(game::kHeapFree)[0].Ra(), game::kParamClose + 16);
    EXPECT_EQ(Get32(game::kParamPanelWord), 0u);
    // The record is missing from the permitted ranges, so the handler may free it but not write to
    // it.
    EXPECT_EQ(snap.ChangesOutside({{game::kUpdateWords + 4 * 105, 4}, {game::kDrawWords + 4 * 105, 4},
                                   {game::kCloseWords + 4 * 105, 4}, {game::kParamPanelWord, 4}}),
              "");
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(base + 4 * 105), 0u);
  }
  Panel t;
  Lay({});
  MemorySnapshot snap({{kPanel, 112}});
  Call(game::kPanel169X, {}, Returns::kNothing, {412.25f});
  EXPECT_EQ(GetF32(kPanel + 88), 412.25f);
  // The setter may touch only the right edge at +88; the working fields wait for the next draw.
  EXPECT_EQ(snap.ChangesOutside({{kPanel + 88, 4}}), "");
}

}  // namespace
}  // namespace zo2zori::testing
