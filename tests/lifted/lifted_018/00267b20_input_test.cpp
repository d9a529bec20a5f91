// The menu key-repeat records and the nested-loop menu input step at their interface: the reset of
// the records and the pad block, the repeat timing, the input port, the key-repeat test as a table,
// and the input step frame by frame over scripted pad words (pad layer stood in for) against an
// independent Python model of the repeat rules, with its calls, sites and loop heads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// The second record follows the first directly. Within a record of 80 bytes, +0 to +15 are the
// button counts, +48 the pad status, +64 to +71 the delays and +72 to +79 the intervals.
constexpr u32 kRecord1 = 0x00428880;
// The bits of the menu pad word that the input step owns: 4 to 7, 10 and 11 go through the repeat
// test, and 28 to 31 are the face buttons. The other 54 bits belong to somebody else and must
// survive.
constexpr u64 kTenBits = 0xF0000CF0ull;
// The button block of port p, slot 0 (PadRecord + 0x100).
constexpr u32 Block(u32 p) { return 0x01D68A40 + 448 * 4 * p; }

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_018/00267b20_input_model.py";

// Both records: every byte from a pattern, status 3 at +48, entries 0-5 timed delay/interval.
void LayRecords(u32 delay, u32 interval) {
  // The pattern runs from 0x40 to 0xDF without wrapping, so no byte starts at zero by chance.
  // Timing entries 6 and 7 keep it, since the loop below sets just the first six.
  for (u32 i = 0; i < 160; ++i) Put8(game::kRepeatRecords + i, static_cast<u8>(0x40 + i));
  for (u32 r : {game::kRepeatRecords, kRecord1}) {
    Put8(r + 48, 3);
    for (u32 e = 0; e < 6; ++e) {
      Put8(r + 64 + e, static_cast<u8>(delay));
      Put8(r + 72 + e, static_cast<u8>(interval));
    }
    // All sixteen counts start at zero, so the first held frame counts as 1.
    for (u32 b = 0; b < 16; ++b) Put8(r + b, 0);
  }
  // This byte lies directly behind the second record and serves as a guard against writes past its
  // end.
  Put8(game::kFmvFrameQueue, 0x5A);
}

// The pad layer: the poll does nothing, the status answers status[port], the block answers its
// address; the zero fill (not translated yet) writes its words.
struct Pad {
  u32 status[2] = {0, 0};
};
// The pad is captured by reference and read at the time of the call, so a test can change the
// status between frames; the Pad must outlive the calls.
void AddPad(StandIns& s, Pad& pad) {
  s.Add(game::kPadPoll);
  s.Add(game::kPadStatus, [&pad](Context& c) { c.gpr[lifted::kV0] = pad.status[c.gpr[lifted::kA0] & 1]; });
  s.Add(game::kPadBlock, [](Context& c) { c.gpr[lifted::kV0] = Block(static_cast<u32>(c.gpr[lifted::kA0])); });
  // The second argument counts words, not bytes: 20 words clear one whole 80-byte record.
  s.Add(game::kZeroFill, [](Context& c) {
    for (u32 k = 0; k < static_cast<u32>(c.gpr[lifted::kA1]); ++k)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * k, 0);
    c.gpr[lifted::kV0] = ~0ull;
  });
}

// One scripted run: the timing given to both records, the selected input port (1 or 2), and one
// string per frame.
struct Scenario {
  const char* name;
  u32 delay, interval, port;
  std::vector<std::string> frames;  // "held0:held1:status0:status1", hex
};

// n frames of one pad state.
std::vector<std::string> Hold(int n, const std::string& frame) { return std::vector<std::string>(n, frame); }
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each scenario runs through the real step, reset and repeat test with just the pad layer
// replaced. The records and the pad word carry over from frame to frame, so an early mistake also
// shows in later frames and in the final counts.
TEST(MenuInputStep, PulsesFlagsAndCountsFollowTheRepeatRulesFrameByFrame) {
  const std::vector<Scenario> scenarios = {
      {"up held, delay 20 interval 10", 20, 10, 1, Hold(75, "10:0:0:0")},
      {"down held, interval 0", 20, 0, 1, Hold(40, "40:0:1:1")},
      {"left held, delay 20 interval 1", 20, 1, 1, Hold(35, "80:0:2:2")},
      {"right held, delay 30", 30, 10, 1, Hold(70, "20:0:0:0")},
      {"delay 20 interval 3", 20, 3, 1, Hold(40, "400:0:0:0")},
      {"face buttons pressed, held, released, pressed again", 20, 10, 1,
       Then(Then(Hold(45, "f000:0:0:0"), Hold(2, "0:0:0:0")), Hold(3, "5000:0:0:0"))},
      {"L1 R1 and the buttons that do not wrap", 20, 10, 1, Hold(45, "0f0f:0:0:0")},
      {"port 2 reads port 1's counts", 20, 10, 2, Hold(35, "4010:2040:0:0")},
      {"controller not ready in the middle of a hold", 20, 10, 1,
       Then(Then(Hold(25, "10:0:0:0"), Hold(3, "10:0:ff:0")), Hold(25, "10:0:0:0"))},
      {"both not ready", 20, 10, 1, Hold(5, "ffff:ffff:ff:ff")},
      {"press and release between frames leaves no trace", 20, 10, 1,
       Then(Then(Hold(1, "0:0:0:0"), Hold(1, "4000:0:0:0")), Hold(2, "0:0:0:0"))},
  };
  // The model is run once for all scenarios; a command line holds delay, interval and port, then
  // the frames, and row n of the answer belongs to scenario n.
  std::vector<std::string> commands;
  for (const Scenario& sc : scenarios) {
    std::string line = std::to_string(sc.delay) + " " + std::to_string(sc.interval) + " " + std::to_string(sc.port);
    for (const std::string& f : sc.frames) line += " " + f;
    commands.push_back(line);
  }
  const auto model = ModelRows(kModel, commands);
  Rows rows({game::kInput, game::kInputReset, game::kRepeatTest, game::kInputPort});
  for (size_t n = 0; n < scenarios.size(); ++n) {
    SCOPED_TRACE(scenarios[n].name);
    const Scenario& sc = scenarios[n];
    StandIns s;
    Pad pad;
    AddPad(s, pad);
    LayRecords(sc.delay, sc.interval);
    Call(game::kInputPort, {sc.port});
    // Four of the ten owned bits start set (the overlap with kTenBits is 0xF0), so the step has to
    // clear stale bits as well as set new ones.
    const u64 others = 0xA5C3'5A3C'0F1E'E1F0ull;
    Put64(game::kMenuPadWord, others);
    // A model row holds one pad word per frame, followed by eight words with the final counts,
    // four for each record.
    ASSERT_EQ(model[n].size(), sc.frames.size() + 8);
    for (size_t f = 0; f < sc.frames.size(); ++f) {
      u32 held0 = 0, held1 = 0;
      std::sscanf(sc.frames[f].c_str(), "%x:%x:%x:%x", &held0, &held1, &pad.status[0], &pad.status[1]);
      Put16(Block(0) + 2, static_cast<u16>(held0));
      Put16(Block(1) + 2, static_cast<u16>(held1));
      Call(game::kInput);
      const u64 word = Get64(game::kMenuPadWord);
      // The word is never set again inside the loop, so this also proves that the foreign bits
      // survive the whole run.
      ASSERT_EQ(word & ~kTenBits, others & ~kTenBits) << "frame " << f + 1;
      ASSERT_EQ(static_cast<u32>(word & kTenBits), model[n][f]) << "frame " << f + 1;
      // The status is stored even for a pad that is not ready, whose record is reset in the same
      // step; the reset therefore has to leave +48 alone.
      ASSERT_EQ(Get8(game::kRepeatRecords + 48), pad.status[0]);
      ASSERT_EQ(Get8(kRecord1 + 48), pad.status[1]);
    }
    // Sixteen one-byte counts read as four words per record, the first record's first, in the
    // order of the model's last eight words.
    std::vector<u32> got = GetWords(game::kRepeatRecords, 4);
    for (u32 w : GetWords(kRecord1, 4)) got.push_back(w);
    EXPECT_EQ(got, std::vector<u32>(model[n].end() - 8, model[n].end()));
    // The timing must outlast the whole run, including the scenarios where a pad that is not ready
    // has its record reset.
    for (u32 r : {game::kRepeatRecords, kRecord1})
      for (u32 e = 0; e < 6; ++e) {
        EXPECT_EQ(Get8(r + 64 + e), sc.delay);
        EXPECT_EQ(Get8(r + 72 + e), sc.interval);
      }
    EXPECT_EQ(Get32(game::kPortWord), sc.port);
    EXPECT_EQ(Get8(game::kFmvFrameQueue), 0x5A);
  }
}

// The count equals the frame number during a hold. Frame 1 acts as the first press, frames 2 to 19
// stay below the delay of 20, and from there each multiple of 10 acts. The run ends at 55, before
// the pulse due at 60.
TEST(MenuInputStep, TheHoldPulsesOnFrames1_20_30_40_50) {
  Rows rows({game::kInput, game::kInputReset, game::kRepeatTest});
  StandIns s;
  Pad pad;
  AddPad(s, pad);
  LayRecords(20, 10);
  Put32(game::kPortWord, 1);
  Put64(game::kMenuPadWord, 0);
  Put16(Block(0) + 2, 0x0010);
  std::vector<int> pulses;
  for (int f = 1; f <= 55; ++f) {
    Call(game::kInput);
    if ((Get64(game::kMenuPadWord) & 0x10) != 0) pulses.push_back(f);
  }
  EXPECT_EQ(pulses, (std::vector<int>{1, 20, 30, 40, 50}));
}

TEST(MenuInputStep, CallsAndSites) {
  Rows rows({game::kInput});
  StandIns s;
  Pad pad;
  // A status of 255 sends the first pad down the reset path: its record is reset and its button
  // block is not fetched, which is why the expected order has a single kPadBlock call.
  pad.status[0] = 255;
  AddPad(s, pad);
  s.Add(game::kInputReset);
  s.Add(game::kRepeatTest, StandIns::Returns(1));
  LayRecords(20, 10);
  // Nonzero counts and a different timing value for each entry, so that a stale count or a
  // mixed-up entry would show in the arguments of the repeat test.
  for (u32 b = 0; b < 16; ++b) Put8(kRecord1 + b, static_cast<u8>(b));
  for (u32 e = 0; e < 6; ++e) {
    Put8(kRecord1 + 64 + e, static_cast<u8>(10 + e));
    Put8(kRecord1 + 72 + e, static_cast<u8>(200 + e));
  }
  // The port word counts from 1 while pads and records count from 0: a 2 selects the second
  // record, at kRecord1.
  Put32(game::kPortWord, 2);
  Put16(Block(1) + 2, 0);
  Call(game::kInput);
  ASSERT_TRUE(CallsAre(s, {game::kPadPoll, game::kPadStatus, game::kInputReset, game::kPadStatus, game::kPadBlock,
                           game::kRepeatTest, game::kRepeatTest, game::kRepeatTest, game::kRepeatTest,
                           game::kRepeatTest, game::kRepeatTest}));
  // Return addresses identify the call site. Sites are 8 apart, starting at +16, and a call inside
  // a loop shows the same address on each pass.
  EXPECT_EQ(s.Calls(game::kPadPoll)[0].Ra(), game::kInput + 16);
  for (u32 p = 0; p < 2; ++p) {
    EXPECT_EQ(s.Calls(game::kPadStatus)[p].Ra(), game::kInput + 24);
    EXPECT_EQ(s.Calls(game::kPadStatus)[p].Arg(0), p);
    EXPECT_EQ(s.Calls(game::kPadStatus)[p].Arg(1), 0u);
  }
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Ra(), game::kInput + 32);
  // The reset takes the pad number plus one, because its selector 0 means both records.
  EXPECT_EQ(s.Calls(game::kInputReset)[0].Arg(0), 1u);
  EXPECT_EQ(s.Calls(game::kPadBlock)[0].Ra(), game::kInput + 40);
  EXPECT_EQ(s.Calls(game::kPadBlock)[0].Arg(0), 1u);
  // Port 1's counts were all released to 0 this frame; its timing reaches the test.
  const u32 counts[6] = {0, 0, 0, 0, 0, 0};
  // The six tests have six sites of their own, +48 to +88, in the order of the timing entries.
  for (u32 e = 0; e < 6; ++e) {
    const RecordedCall& call = s.Calls(game::kRepeatTest)[e];
    EXPECT_EQ(call.Ra(), game::kInput + 48 + 8 * e);
    EXPECT_EQ(call.Arg(0), counts[e]);
    EXPECT_EQ(call.Arg(1), 10 + e);
    EXPECT_EQ(call.Arg(2), 200 + e);
  }
  // Every test answered 1: the six repeat bits set, the faces clear.
  EXPECT_EQ(Get64(game::kMenuPadWord) & kTenBits, 0xCF0u);
}

TEST(MenuInputStep, ChargesOneUnitPerPassOfEachLoop) {
  Rows rows({game::kInput, game::kRepeatTest});
  StandIns s;
  Pad pad;
  AddPad(s, pad);
  LayRecords(20, 10);
  Put32(game::kPortWord, 1);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kInput);
  // Two ports, each one pass, 16 counting passes and 16 wrap passes; six repeat entries.
  EXPECT_EQ(heads.Count(game::kInput), 2u * 33u + 6u);
}

// If the step returned normally, text would stay empty and the search for the stop's address would
// fail, so a missing stop is caught too.
TEST(MenuInputStep, AnInputPortOtherThan1Or2Stops) {
  Rows rows({game::kInput, game::kRepeatTest});
  for (u32 port : {0u, 3u, 0xFFFFFFFFu}) {
    StandIns s;
    Pad pad;
    AddPad(s, pad);
    LayRecords(20, 10);
    Put32(game::kPortWord, port);
    std::string text;
    try {
      Call(game::kInput);
    } catch (const Unimplemented& stop) {
      text = stop.text;
    }
    EXPECT_NE(text.find("0x00268E90"), std::string::npos) << port << ": " << text;
  }
}

// A count of 1 acts whatever the timing. Otherwise the interval must not be 0, the count must have
// reached the delay, and the count itself must be a multiple of the interval. The multiples are
// not measured from the delay: with delay 20 and interval 3, count 20 does not act but 21, 24 and
// 27 do. The comparison is signed, so -6 with delay -10 and interval 3 acts.
TEST(MenuRepeatTest, Cases) {
  Rows rows({game::kRepeatTest});
  struct Case {
    i32 count, delay, interval;
    i32 acts;
  };
  // clang-format off
  const Case cases[] = {
      {1, 20, 10, 1},   {1, 50, 0, 1},    {5, 20, 0, 0},   {30, 20, 0, 0},  {19, 20, 10, 0}, {20, 20, 10, 1},
      {25, 20, 10, 0},  {20, 20, 3, 0},   {21, 20, 3, 1},  {24, 20, 3, 1},  {27, 20, 3, 1},  {23, 20, 3, 0},
      {29, 30, 10, 0},  {20, 20, 1, 1},   {0, 0, 5, 1},    {-1, 0, 2, 0},   {-6, -10, 3, 1}, {-5, -10, 3, 0},
      {40, 255, 10, 0}, {255, 20, 255, 1}, {7, 7, -1, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    EXPECT_EQ(Call(game::kRepeatTest, {Arg32(static_cast<u32>(k.count)), Arg32(static_cast<u32>(k.delay)),
                                 Arg32(static_cast<u32>(k.interval))},
                   Returns::kWord)
                  .Word(),
              k.acts)
        << k.count << " " << k.delay << " " << k.interval;
  }
}

// Selector 0 resets both records, 1 or 2 just that one. The zero fill wipes all 80 bytes of a
// record, so the status and the timing have to be put back afterwards for this to pass.
TEST(MenuKeyRepeatReset, KeepsStatusAndTimingAndClearsThePadWords) {
  Rows rows({game::kInputReset});
  for (u32 which : {0u, 1u, 2u}) {
    SCOPED_TRACE(which);
    StandIns s;
    Pad pad;
    AddPad(s, pad);
    LayRecords(33, 7);
    for (u32 r : {game::kRepeatRecords, kRecord1})
      for (u32 b = 0; b < 16; ++b) Put8(r + b, static_cast<u8>(b + 1));
    // Distinct values in delay entry 6 and interval entry 7 prove that all eight entries of each
    // kind are kept, not just the six that the input step uses.
    Put8(game::kRepeatRecords + 70, 0x66);
    Put8(kRecord1 + 79, 0x77);
    Put32(game::kPortWord, 2);
    Poison(Block(0), 32, 0x9C);
    Poison(Block(1), 32, 0x9C);
    // Two records of 80 bytes plus the guard byte behind them.
    const std::vector<u8> before = GetBytes(game::kRepeatRecords, 161);
    Call(game::kInputReset, {which});
    const std::vector<u8> after = GetBytes(game::kRepeatRecords, 161);
    for (u32 p = 0; p < 2; ++p) {
      const bool reset = which == 0 || which == p + 1;
      for (u32 i = 0; i < 80; ++i) {
        const u32 k = p * 80 + i;
        // A reset record loses +0 to +47 and +49 to +63; a record that was not selected keeps
        // every byte.
        const bool kept = !reset || i == 48 || i >= 64;
        EXPECT_EQ(after[k], kept ? before[k] : 0) << "record " << p << " +" << i;
      }
      const std::vector<u8> block = GetBytes(Block(p), 32);
      for (u32 i = 0; i < 32; ++i) {
        // Six bytes of the button block are cleared, beginning with the held word at +2; the bytes
        // on either side keep the poison.
        const bool cleared = reset && i >= 2 && i <= 7;
        EXPECT_EQ(block[i], cleared ? 0 : 0x9C) << "pad " << p << " +" << i;
      }
    }
    EXPECT_EQ(after[160], 0x5A);
    EXPECT_EQ(Get32(game::kPortWord), 2u);
    // Per port: the pad block five times from its own sites, with (port, 0).
    const size_t ports = which == 0 ? 2 : 1;
    ASSERT_EQ(s.Calls(game::kPadBlock).size(), 5 * ports);
    for (size_t k = 0; k < 5 * ports; ++k) {
      const RecordedCall& call = s.Calls(game::kPadBlock)[k];
      // The five sites start at +24, since +16 is the zero fill. With selector 0 calls 0 to 4 are
      // for pad 0 and 5 to 9 for pad 1; with selector 1 or 2 the pad is the selector less one.
      EXPECT_EQ(call.Ra(), game::kInputReset + 24 + 8 * (k % 5));
      EXPECT_EQ(call.Arg(0), which == 0 ? k / 5 : which - 1);
      EXPECT_EQ(call.Arg(1), 0u);
    }
  }
}

// Each record is finished, zero fill first and then its five block fetches, before the next one is
// begun.
TEST(MenuKeyRepeatReset, CallsTheZeroFillWithTheRecordAnd20Words) {
  Rows rows({game::kInputReset});
  StandIns s;
  Pad pad;
  AddPad(s, pad);
  Call(game::kInputReset, {0});
  ASSERT_TRUE(CallsAre(s, {game::kZeroFill, game::kPadBlock, game::kPadBlock, game::kPadBlock, game::kPadBlock,
                           game::kPadBlock, game::kZeroFill, game::kPadBlock, game::kPadBlock, game::kPadBlock,
                           game::kPadBlock, game::kPadBlock}));
  for (u32 p = 0; p < 2; ++p) {
    const RecordedCall& call = s.Calls(game::kZeroFill)[p];
    EXPECT_EQ(call.Ra(), game::kInputReset + 16);
    EXPECT_EQ(call.Arg(0), game::kRepeatRecords + 80 * p);
    EXPECT_EQ(call.Arg(1), 20u);
  }
}

// The selector has to be rejected before any work: no call is made and all 160 bytes of the
// records stay as laid.
TEST(MenuKeyRepeatReset, AnotherSelectorStops) {
  Rows rows({game::kInputReset});
  StandIns s;
  s.Strict({game::kInputReset});
  LayRecords(20, 10);
  const MemorySnapshot records({{game::kRepeatRecords, game::kFmvFrameQueue - game::kRepeatRecords}});
  std::string text;
  try {
    Call(game::kInputReset, {3});
  } catch (const Unimplemented& stop) {
    text = stop.text;
  }
  EXPECT_NE(text.find("0x00268D38"), std::string::npos) << text;
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(records.Describe(), "") << "neither record is touched";
}

// Bits 0 to 7 of the mask choose the entries and higher bits are ignored, so 0x100 changes nothing
// and 0x120 sets entry 5 alone. A value of -1 stands for the default, 20 for the delay and 10 for
// the interval; other values keep their low byte, so 300 becomes 44 and -2 becomes 0xFE.
TEST(MenuRepeatTiming, SetsTheChosenEntriesOfBothRecords) {
  Rows rows({game::kSetKeyRepeat});
  struct Case {
    u32 mask;
    i32 delay, interval;
    u8 d, i;
  };
  // clang-format off
  const Case cases[] = {
      {0x03, -1, -1, 20, 10}, {0x0C, 20, 1, 20, 1}, {0x100, 5, 5, 0, 0},   {0x01, 0, -1, 0, 10},
      {0x01, 300, -1, 44, 10}, {0xFF, 7, 8, 7, 8},  {0x80, -2, 256, 0xFE, 0}, {0x120, -1, 3, 20, 3},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    Poison(game::kRepeatRecords, 161, 0xEE);
    Call(game::kSetKeyRepeat, {k.mask, Arg32(static_cast<u32>(k.delay)), Arg32(static_cast<u32>(k.interval))});
    for (u32 r = 0; r < 160; ++r) {
      // Both records must receive the same change, so the expectation depends just on the offset
      // within a record.
      const u32 off = r % 80;
      u8 want = 0xEE;
      if (off >= 64 && off < 72 && (k.mask >> (off - 64) & 1) != 0) want = k.d;
      if (off >= 72 && (k.mask >> (off - 72) & 1) != 0) want = k.i;
      EXPECT_EQ(Get8(game::kRepeatRecords + r), want) << "+" << r;
    }
    EXPECT_EQ(Get8(game::kFmvFrameQueue), 0xEE);
  }
}

// The word behind the port is filled beforehand to show that the store is 32 bits wide: the
// argument's upper half, 0x12345678, must not reach it.
TEST(MenuInputPort, StoresTheLow32Bits) {
  Rows rows({game::kInputPort});
  Put32(game::kPortWord, 0);
  Put32(game::kPortWord + 4, 0x11111111);
  Call(game::kInputPort, {0x1234567800000002ull});
  EXPECT_EQ(Get32(game::kPortWord), 2u);
  EXPECT_EQ(Get32(game::kPortWord + 4), 0x11111111u);
}

}  // namespace
}  // namespace zo2zori::testing
