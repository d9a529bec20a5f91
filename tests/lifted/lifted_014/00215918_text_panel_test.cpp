// The record text panel at its interface, with recording stand-ins for the slot allocator, the
// menu heap, the display-chain writes and the text-line drawer: the record as list screen 1 makes
// it (the fields, the blend word's kept bits, the bytes left alone), the update's change request,
// new entry, cross-fade, fade-out and frame counter, frame by frame from the panel's rules, the
// draw's two blocks of six lines, the close handler and the x setter.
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

constexpr u32 kPanel = 0x01D00000, kFile = 0x01D40000, kIncomingFile = 0x01D50000;

// Sets up everything a panel call touches before the test runs it. The two arguments are what the
// allocators will answer, so a test can choose a refused slot (-1) or a missing block (0) without
// changing anything else.
struct Panel {
  Rows rows{{game::kPanelA, game::kTextUpdate, game::kTextDraw, game::kTextClose, game::kPanel168X}};
  StandIns s;
  explicit Panel(i32 slot = 104, u32 block = kPanel) {
    // The slot is widened with its sign, so -1 reaches the caller as 64 set bits rather than as
    // 0x00000000FFFFFFFF.
    s.Add(game::kSlotAllocate, StandIns::Returns(static_cast<u64>(static_cast<i64>(slot))));
    s.Add(game::kAllocate, StandIns::Returns(block));
    for (u32 a : {game::kHeapFree, game::kOpenSection, game::kCallTag, game::kCloseSection, game::kDrawText}) s.Add(a);
    // The drawer gets the panel itself as its argument, and the draw rewrites y and the text
    // pointer in it between lines. The 50 bytes must therefore be copied at each call; memory read
    // afterwards would show just the last state.
    s.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 50)});
    // Poison fills the block with 0xCD, which is how a later check tells a field that was written
    // from one left alone.
    Poison(kPanel, 112);
    Put32(game::kDataFileWord, kFile);
    // The two files name different entries, 3 and 7, so a result shows which file the panel read.
    Put32(kFile + 84, 3);
    Put32(game::kIncomingFileWord, kIncomingFile);
    Put32(kIncomingFile + 84, 7);
    // Fade-out, current and incoming steps, in that order. All three differ, so a mixed-up step
    // changes the result, and all are exact in binary, so alphas can be compared for equality.
    PutF32(0x0043FFBC, 4.0f);
    PutF32(0x0043FFC0, 8.0f);
    PutF32(0x0043FFC4, 16.0f);
  }
};

TEST(RecordTextPanel, ListScreenOnesPanel) {
  Panel t;
  Call(game::kPanelA, {104}, Returns::kNothing, {308.0f, 280.0f});
  ASSERT_TRUE(CallsAre(t.s, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(t.s.Calls(game::kSlotAllocate)[0].Arg(0), 104u);
  // The return address pins the call to its exact place in the routine, not just to its position
  // in the sequence.
  EXPECT_EQ(t.s.Calls(game::kSlotAllocate)[0].Ra(), game::kPanelA + 16);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Arg(0), 112u);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(t.s.Calls(game::kAllocate)[0].Ra(), game::kPanelA + 24);
  EXPECT_EQ(Get32(game::kTextPanelWord), kPanel);
  // Each handler table holds one 4-byte word per slot, so slot 104 is found 416 bytes in.
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 104), game::kTextUpdate);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 104), game::kTextDraw);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 104), game::kTextClose);
  struct Word {
    u32 offset, value;
  };
  // Both entries, +76 and +80, start as 3 from the current file; the incoming file's 7 plays no
  // part at creation. The y value is stored twice: +4 moves while lines are drawn, and +84 keeps
  // the starting height. The granted slot goes to +68, where the close handler finds it.
  for (const Word& w : std::vector<Word>{{0, Bits(308.0f)}, {4, Bits(280.0f)}, {8, Bits(1.0f)}, {16, Bits(210.0f)},
                                         {20, Bits(210.0f)}, {24, Bits(210.0f)}, {28, 0}, {40, 0}, {64, 0},
                                         {68, 104}, {76, 3}, {80, 3}, {84, Bits(280.0f)}, {96, 0}, {100, 0}}) {
    EXPECT_EQ(Get32(kPanel + w.offset), w.value) << "+" << w.offset;
  }
  // The blend word keeps bits 8-31 and 40-63 of what the block held; FIX is 0.
  EXPECT_EQ(Get64(kPanel + 32), 0xCDCDCD00CDCDCD48ull);
  EXPECT_EQ(GetBytes(kPanel + 48, 2), (std::vector<u8>{0, 1}));
  // Byte +108 starts as 1, so a new panel begins its fade-in without any button being pressed.
  // Bytes +105 and +106 keep their fill.
  EXPECT_EQ(GetBytes(kPanel + 104, 5), (std::vector<u8>{0, 0xCD, 0xCD, 0, 1}));
  struct Untouched {
    u32 offset, length;
  };
  // Together with the fields checked above, these ranges account for all 112 bytes of the block,
  // so a stray write anywhere in it fails the test.
  for (const Untouched& u : std::vector<Untouched>{{12, 4}, {44, 4}, {50, 14}, {72, 4}, {88, 8}, {109, 3}}) {
    EXPECT_EQ(GetBytes(kPanel + u.offset, u.length), std::vector<u8>(u.length, 0xCD)) << "+" << u.offset;
  }
}

// Creation can stop at two points, and neither may leave a trace: not in the handler words, the
// panel word or the block.
TEST(RecordTextPanel, RefusedSlotOrNoBlockLeavesNothing) {
  {
    Panel t(-1);
    // A nonzero old pointer is planted so that clearing the word on failure would show up as a
    // change.
    Put32(game::kTextPanelWord, 0x01C00000);
    MemorySnapshot snap({{game::kUpdateWords, 0x1800}, {game::kTextPanelWord, 4}, {kPanel, 112}});
    Call(game::kPanelA, {104}, Returns::kNothing, {308.0f, 280.0f});
    // The slot is asked for first, and a refusal ends the call before any memory is requested.
    EXPECT_TRUE(CallsAre(t.s, {game::kSlotAllocate}));
    EXPECT_EQ(snap.Describe(), "");
  }
  {
    Panel t(104, 0);
    Put32(game::kTextPanelWord, 0x01C00000);
    MemorySnapshot snap({{game::kUpdateWords, 0x1800}, {game::kTextPanelWord, 4}, {kPanel, 112}});
    Call(game::kPanelA, {104}, Returns::kNothing, {308.0f, 280.0f});
    // Here a slot was already granted when the allocation failed, yet no handler may be entered
    // for it, since the handlers would run without a block.
    EXPECT_TRUE(CallsAre(t.s, {game::kSlotAllocate, game::kAllocate}));
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The panel's state the update reads and writes.
struct State {
  // Counts updates up to 1000000 and then stays. The comparison is unsigned: 0x80000000 is left
  // alone, where a signed test would take it as negative and go on counting.
  u32 frames = 0;
  // Entry numbers of the two texts being blended; -1 means there is no text to draw. The default 3
  // matches the current file of the fixture.
  i32 current = 3, incoming = 3;
  // Alphas run from 0 to 128, and a text with alpha 0 is not drawn.
  float current_alpha = 0.0f, incoming_alpha = 0.0f;
  // A pending request waits until the load state is 100. The destroy byte gives the close handler
  // leave to free the block, and running marks a cross-fade in progress.
  u8 pending = 0, destroy = 0, running = 0;
};

// Builds a panel in any state without going through creation. Just these fields and the panel word
// are written, so a test that needs the slot at +68 or the height at +84 must store it itself.
void Lay(const State& st) {
  Put32(game::kTextPanelWord, kPanel);
  PutRecord(kPanel, {U32(64, st.frames), U32(76, static_cast<u32>(st.current)), U32(80, static_cast<u32>(st.incoming)),
                     F32(96, st.current_alpha), F32(100, st.incoming_alpha), U8(104, st.pending), U8(107, st.destroy),
                     U8(108, st.running)});
}

// Comparing two of these strings checks all eight fields at once, and a failure prints both states
// in full. The alphas are shown to six decimals, which is enough for the whole numbers used here.
std::string Describe(const State& st) {
  return "frames " + std::to_string(st.frames) + " entries " + std::to_string(st.current) + "/" +
         std::to_string(st.incoming) + " alphas " + std::to_string(st.current_alpha) + "/" +
         std::to_string(st.incoming_alpha) + " pending " + std::to_string(st.pending) + " destroy " +
         std::to_string(st.destroy) + " running " + std::to_string(st.running);
}

// The mirror of Lay: both must use the same offsets, or the expected and the actual states stop
// being comparable.
State Read() {
  State st;
  st.frames = Get32(kPanel + 64);
  st.current = static_cast<i32>(Get32(kPanel + 76));
  st.incoming = static_cast<i32>(Get32(kPanel + 80));
  st.current_alpha = GetF32(kPanel + 96);
  st.incoming_alpha = GetF32(kPanel + 100);
  st.pending = Get8(kPanel + 104);
  st.destroy = Get8(kPanel + 107);
  st.running = Get8(kPanel + 108);
  return st;
}

// One update call per case. A dialog holds back new requests, the cross-fade and the frame count,
// but a pending change is still taken and the fade-out still runs. A cross-fade ends when the
// current alpha is 0 and the incoming one 128: 20 and 120 become 12 and 128 and go on, while 8 and
// 120 become 0 and 128, so entry 5 becomes current at 128 and the incoming alpha returns to 0.
TEST(RecordTextPanel, UpdateOneFrame) {
  struct Case {
    const char* name;
    // Up is 0x10 and Down 0x40. The value 0xFFAF sets all 16 bits except those two, which shows
    // that no other button makes a request.
    u16 held;
    u8 dialog, load;
    // Any nonzero value starts the fade-out, which takes the place of the cross-fade. Both alphas
    // fall by 4 and stop at 0, so 10 and 3 become 6 and 0; once both are 0 the destroy byte is
    // set.
    u32 fade_out;
    // Fields not named in a case take the State defaults, so an empty pair of braces stands for
    // entries 3/3 with everything else 0.
    State before, after;
  };
  // Steps: fade-out 4.0, current 8.0, incoming 16.0; the incoming data block names entry 7.
  // clang-format off
  const std::vector<Case> cases = {
      {"up held", 0x10, 0, 0, 0, {}, {.frames = 1, .pending = 1}},
      {"down held", 0x40, 0, 30, 0, {}, {.frames = 1, .pending = 1}},
      {"left and others", 0xFFAF, 0, 100, 0, {}, {.frames = 1}},
      {"up under a dialog", 0x10, 1, 0, 0, {}, {}},
      {"pending taken at 100", 0, 0, 100, 0, {.pending = 1},
       {.frames = 1, .incoming = 7, .incoming_alpha = 16.0f, .running = 1}},
      {"pending taken under a dialog", 0, 1, 100, 0, {.pending = 1}, {.incoming = 7, .running = 1}},
      {"held and 100 every frame", 0x10, 0, 100, 0, {.current_alpha = 64.0f, .incoming_alpha = 32.0f},
       {.frames = 1, .incoming = 7, .current_alpha = 56.0f, .incoming_alpha = 48.0f, .running = 1}},
      {"cross-fade step", 0, 0, 0, 0,
       {.current = 2, .incoming = 5, .current_alpha = 100.0f, .incoming_alpha = 20.0f, .running = 1},
       {.frames = 1, .current = 2, .incoming = 5, .current_alpha = 92.0f, .incoming_alpha = 36.0f, .running = 1}},
      {"cross-fade clamps", 0, 0, 0, 0,
       {.current = 2, .incoming = 5, .current_alpha = 20.0f, .incoming_alpha = 120.0f, .running = 1},
       {.frames = 1, .current = 2, .incoming = 5, .current_alpha = 12.0f, .incoming_alpha = 128.0f, .running = 1}},
      {"cross-fade finishes", 0, 0, 0, 0,
       {.current = 2, .incoming = 5, .current_alpha = 8.0f, .incoming_alpha = 120.0f, .running = 1},
       {.frames = 1, .current = 5, .incoming = 5, .current_alpha = 128.0f}},
      {"cross-fade paused", 0, 1, 0, 0, {.frames = 5, .current_alpha = 100.0f, .running = 1},
       {.frames = 5, .current_alpha = 100.0f, .running = 1}},
      {"not running", 0, 0, 0, 0, {.current_alpha = 128.0f}, {.frames = 1, .current_alpha = 128.0f}},
      {"fade-out", 0, 1, 0, 5, {.current_alpha = 10.0f, .incoming_alpha = 3.0f, .running = 1},
       {.current_alpha = 6.0f, .running = 1}},
      {"fade-out ends", 0, 0, 0, 5, {.current_alpha = 4.0f, .incoming_alpha = 0.0f},
       {.frames = 1, .destroy = 1}},
      {"fade-out right after creation", 0, 0, 0, 1, {.running = 1}, {.frames = 1, .destroy = 1, .running = 1}},
      {"counter at 999999", 0, 0, 0, 0, {.frames = 999999}, {.frames = 1000000}},
      {"counter stops", 0, 0, 0, 0, {.frames = 1000000}, {.frames = 1000000}},
      {"counter above, unsigned", 0, 0, 0, 0, {.frames = 0x80000000u}, {.frames = 0x80000000u}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Panel t;
    Put16(game::kMenuPadHeld1, k.held);
    Put8(game::kDialog, k.dialog);
    Put8(game::kLoadState, k.load);
    Put32(game::kDecided, k.fade_out);
    // Must follow the fixture, whose constructor fills the block with 0xCD again for each case.
    Lay(k.before);
    Call(game::kTextUpdate, {104});
    EXPECT_EQ(Describe(Read()), Describe(k.after)) << k.name;
  }
}

// From creation with no change: the incoming block fades in by 16.0 a frame, and at 128.0 the
// entry becomes current.
TEST(RecordTextPanel, FadesInAfterCreation) {
  Panel t;
  // The state comes from the real creation call here, not from Lay, so this also shows that the
  // two routines agree on the fields.
  Call(game::kPanelA, {104}, Returns::kNothing, {308.0f, 280.0f});
  // Eight frames, because 128 / 16 = 8. The current alpha is 0 from the start, so the incoming one
  // alone decides when the fade ends.
  for (int frame = 1; frame <= 8; ++frame) {
    Call(game::kTextUpdate, {104});
    const State st = Read();
    if (frame < 8) {
      EXPECT_EQ(st.incoming_alpha, 16.0f * static_cast<float>(frame)) << frame;
      EXPECT_EQ(st.running, 1) << frame;
    } else {
      EXPECT_EQ(Describe(st), Describe({.frames = 8, .current = 3, .incoming = 3, .current_alpha = 128.0f}));
    }
  }
}

// A block is drawn when its alpha is not 0 and its entry is not -1, the current text before the
// incoming one. The section is opened and closed even when neither qualifies.
TEST(RecordTextPanel, DrawBlocks) {
  struct Case {
    State st;
    std::vector<i32> entries;  // the entry of each block drawn, in order
    std::vector<float> alphas;
  };
  const std::vector<Case> cases = {
      {{.current = 3, .incoming = 5, .current_alpha = 0.0f, .incoming_alpha = 64.0f}, {5}, {64.0f}},
      {{.current = 3, .incoming = 5, .current_alpha = 100.0f, .incoming_alpha = 28.0f}, {3, 5}, {100.0f, 28.0f}},
      {{.current = -1, .incoming = 31, .current_alpha = 128.0f, .incoming_alpha = 1.0f}, {31}, {1.0f}},
      {{.current = 0, .incoming = -1, .current_alpha = 2.0f, .incoming_alpha = 128.0f}, {0}, {2.0f}},
      {{.current = 4, .incoming = 4, .current_alpha = 0.0f, .incoming_alpha = 0.0f}, {}, {}},
  };
  for (const Case& k : cases) {
    Panel t;
    Poison(kPanel, 112);
    Lay(k.st);
    // The draw takes its starting height from +84, which Lay does not write.
    PutF32(kPanel + 84, 280.0f);
    Call(game::kTextDraw, {104});
    std::vector<u32> order = {game::kOpenSection, game::kCallTag};
    for (size_t b = 0; b < k.entries.size(); ++b) order.insert(order.end(), 6, game::kDrawText);
    order.push_back(game::kCloseSection);
    const auto got = t.s.Order();
    EXPECT_EQ(got, order);
    const auto& reg = t.s.Calls(game::kOpenSection)[0];
    EXPECT_EQ(reg.Arg(0), 0x47u);
    EXPECT_EQ(reg.Arg(1), 0x30000u);
    EXPECT_EQ(reg.Arg(2), 1u);
    EXPECT_EQ(reg.Arg(3), 0u);
    const auto& lines = t.s.Calls(game::kDrawText);
    ASSERT_EQ(lines.size(), 6 * k.entries.size());
    for (size_t n = 0; n < lines.size(); ++n) {
      const size_t b = n / 6, j = n % 6;
      const std::vector<u8>& seen = lines[n].windows[0];
      const u32 text = WordsOf(std::vector<u8>(seen.begin() + 44, seen.begin() + 48))[0];
      const u32 y = WordsOf(std::vector<u8>(seen.begin() + 4, seen.begin() + 8))[0];
      const u32 alpha = WordsOf(std::vector<u8>(seen.begin() + 28, seen.begin() + 32))[0];
      EXPECT_EQ(lines[n].Arg(0), kPanel);
      EXPECT_EQ(text, 0x003F8964u + 200 * static_cast<u32>(k.entries[b]) + 32 * static_cast<u32>(j)) << n;
      // The height starts again at 280 for each block, so the two texts lie exactly over each
      // other while they blend.
      EXPECT_EQ(Float(y), 280.0f + 16.0f * static_cast<float>(j)) << n;
      EXPECT_EQ(Float(alpha), k.alphas[b]) << n;
      const bool current_drawn = k.st.current_alpha != 0.0f && k.st.current != -1;
      // The two blocks are drawn from separate call sites. When the current text is skipped, the
      // incoming one is block 0 yet still returns to +40, so the block number alone cannot tell
      // them apart.
      EXPECT_EQ(lines[n].Ra(), game::kTextDraw + (current_drawn && b == 0 ? 32u : 40u)) << n;
    }
    if (!k.entries.empty()) {
      // The draw steps y once more after the sixth line and leaves it there: 280 + 6 × 16 = 376.
      // This does no harm because the next block starts from +84.
      EXPECT_EQ(GetF32(kPanel + 4), 376.0f);
    }
  }
}

// The close handler acts when the destroy byte is set and otherwise changes nothing. The setter
// stores x in the first word of the panel, provided there is one.
TEST(RecordTextPanel, CloseAndSetX) {
  for (u8 destroy : {0, 1}) {
    Panel t;
    Lay({.destroy = destroy});
    // The stored slot is 104 while the call below passes 9, so clearing the right words proves
    // that the handler uses the panel's own slot and not its argument.
    Put32(kPanel + 68, 104);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) {
      // The neighbours 103 and 105 are filled too, so that a clear landing one slot off is
      // noticed.
      for (u32 slot : {103u, 104u, 105u}) Put32(base + 4 * slot, 0x00200000 + slot);
    }
    MemorySnapshot snap({{game::kUpdateWords, 0x1800}, {game::kTextPanelWord, 4}, {kPanel, 112}});
    Call(game::kTextClose, {9});
    if (destroy == 0) {
      ASSERT_TRUE(CallsAre(t.s, {}));
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(t.s, {game::kHeapFree}));
    EXPECT_EQ(t.s.Calls(game::kHeapFree)[0].Arg(0), kPanel);
    EXPECT_EQ(t.s.Calls(game::kHeapFree)[0].Ra(), game::kTextClose + 16);
    EXPECT_EQ(Get32(game::kTextPanelWord), 0u);
    for (u32 base : {game::kUpdateWords, game::kDrawWords, game::kCloseWords}) EXPECT_EQ(Get32(base + 4 * 104), 0u);
    EXPECT_EQ(snap.ChangesOutside({{game::kUpdateWords + 4 * 104, 4}, {game::kDrawWords + 4 * 104, 4},
                                   {game::kCloseWords + 4 * 104, 4}, {game::kTextPanelWord, 4}}),
              "");
  }
  Panel t;
  Lay({});
  MemorySnapshot snap({{kPanel, 112}});
  Call(game::kPanel168X, {}, Returns::kNothing, {296.5f});
  EXPECT_EQ(GetF32(kPanel), 296.5f);
  EXPECT_EQ(snap.ChangesOutside({{kPanel, 4}}), "");
  Put32(game::kTextPanelWord, 0);
  // With no panel, an unguarded store of x would land at address 0, so the lowest bytes of memory
  // are watched.
  MemorySnapshot low({{0, 0x100}});
  Call(game::kPanel168X, {}, Returns::kNothing, {1.0f});
  EXPECT_EQ(low.Describe(), "");
}

}  // namespace
}  // namespace zo2zori::testing
