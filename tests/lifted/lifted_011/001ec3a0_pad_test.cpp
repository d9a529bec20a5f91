// Tests of the menu pad read (generated/guest/lifted_011/001ec3a0.cpp) over stand-ins of the pad
// layer with scripted buttons and status bytes per port.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// What each port reports.
struct PadState {
  // The cases use 0xFF as the status of an unplugged pad; the other three are button masks in the
  // pad layer's own layout, before cross and circle are traded.
  u32 status, pressed, repeat, held;
};

struct PadSetup {
  // option 1 or 0x100 switches to the alternative mode. enable goes into the screen state word: 0
  // blocks the input, 1 lets only confirm through, 2 lets everything through.
  u32 option, enable;
  // 0 reads pad 1 alone, 1 reads both pads into their own records, 2 also copies pad 2's buttons
  // into pad 1's record.
  u8 selection;
  PadState pad[2];
};

// The pad layer's stand-ins answering from the state of the port in a0.
void StandInPads(StandIns& s, const PadSetup& k) {
  s.Add(game::kPadPoll);
  auto answer = [&k](u32 PadState::*field) {
    return [&k, field](Context& c) {
      const u64 port = c.gpr[lifted::kA0];
      // An EXPECT does not stop the run, so the index below is masked to stay within the two pads
      // even when this fails.
      EXPECT_LT(port, 2u);
      EXPECT_EQ(c.gpr[lifted::kA1], 0u);
      c.gpr[lifted::kV0] = k.pad[port & 1].*field;
    };
  };
  s.Add(game::kPadStatus, answer(&PadState::status));
  s.Add(game::kPadPressed, answer(&PadState::pressed));
  s.Add(game::kPadRepeat, answer(&PadState::repeat));
  s.Add(game::kPadHeld277BB0, answer(&PadState::held));
}

// What one case must leave behind. Of each record's four words the first three are repeat, pressed
// and held; the fourth is written only in the alternative mode, with the pressed buttons.
struct Expected {
  std::vector<u16> words;  // the eight u16 of pad 1's record, then pad 2's
  std::vector<u32> calls;  // the pad layer calls in order
};

std::vector<u16> RecordWords() {
  std::vector<u16> w;
  for (u32 a = game::kMenuPadWord; a < game::kMenuPadWord + 16; a += 2) w.push_back(Get16(a));
  return w;
}

// Status of a usable pad with no button down.
constexpr PadState kIdle{0x07, 0, 0, 0};

// Cross 0x4000 must come out as 0x2000 and circle the other way round, with the other bits kept:
// held 0x4810 becomes 0x2810. With both down, 0x6000 stays 0x6000. In confirm-only mode the mask
// applies after the trade, so cross leaves 0x2000 and circle leaves 0. An unplugged pad 1 is
// blanked under selection 0 but not under 1; under selection 2 an unplugged pad 2 blanks only the
// copy in pad 1's record.
TEST(MenuPadRead, CasesOfInputEnableSelectionOptionAndStatus) {
  Rows rows({game::kPadRead});
  // Physical cross is 0x4000 on the pad layer, circle 0x2000; menu words trade them.
  const PadState cross{0x07, 0x4010, 0x4000, 0x4810};    // cross + up new, cross repeat, cross+R1+up held
  const PadState circle{0x07, 0x2000, 0x2001, 0x2000};   // circle new, circle+select repeat, circle held
  const PadState both{0x06, 0x6000, 0x0000, 0xFFFF};
  const u32 kPoll1[] = {game::kPadPoll, game::kPadStatus, game::kPadStatus};
  // The poll and both status reads open each case, even with the input blocked, so each expected
  // order is built on them.
  std::vector<u32> base(std::begin(kPoll1), std::end(kPoll1));
  auto with = [&](std::initializer_list<u32> more) {
    std::vector<u32> v = base;
    v.insert(v.end(), more);
    return v;
  };
  const struct {
    const char* what;
    PadSetup setup;
    Expected want;
  } cases[] = {
      // clang-format off
      {"cross, full input", {0, 2, 0, {cross, circle}},
       {{0x2000, 0x2010, 0x2810, 0xAAAA, 0, 0, 0, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0})}},
      {"circle, confirm only", {0, 1, 0, {circle, cross}},
       {{0, 0, 0, 0xAAAA, 0, 0, 0, 0xBBBB}, with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0})}},
      {"cross, confirm only", {0, 1, 0, {cross, cross}},
       {{0x2000, 0x2000, 0x2000, 0xAAAA, 0, 0, 0, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0})}},
      {"both, exchange keeps both, full input", {0, 2, 0, {both, kIdle}},
       {{0, 0x6000, 0xFFFF, 0xAAAA, 0, 0, 0, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0})}},
      {"input enable 0", {0, 0, 1, {cross, cross}}, {{0, 0, 0, 0xAAAA, 0, 0, 0, 0xBBBB}, base}},
      {"pad 1 and pad 2", {0, 2, 1, {cross, circle}},
       {{0x2000, 0x2010, 0x2810, 0xAAAA, 0x4001, 0x4000, 0x4000, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0, game::kPadPressed, game::kPadRepeat,
              game::kPadHeld277BB0})}},
      {"pad 2 drives the menu", {0, 2, 2, {cross, circle}},
       {{0x4001, 0x4000, 0x4000, 0xAAAA, 0x4001, 0x4000, 0x4000, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0, game::kPadPressed, game::kPadRepeat,
              game::kPadHeld277BB0})}},
      {"pad 1 unplugged, selection 0", {0, 2, 0, {{0xFF, 0x4000, 0x4000, 0x4000}, kIdle}},
       {{0, 0, 0, 0xAAAA, 0, 0, 0, 0xBBBB}, with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0})}},
      {"pad 1 unplugged, selection 1: not tested", {0, 2, 1, {{0xFF, 0x4000, 0x4000, 0x4000}, kIdle}},
       {{0x2000, 0x2000, 0x2000, 0xAAAA, 0, 0, 0, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0, game::kPadPressed, game::kPadRepeat,
              game::kPadHeld277BB0})}},
      {"pad 2 unplugged, selection 1", {0, 2, 1, {cross, {0xFF, 0x4000, 0x4000, 0x4000}}},
       {{0x2000, 0x2010, 0x2810, 0xAAAA, 0, 0, 0, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0, game::kPadPressed, game::kPadRepeat,
              game::kPadHeld277BB0})}},
      {"pad 2 unplugged, selection 2", {0, 2, 2, {cross, {0xFF, 0x4000, 0x4000, 0x4000}}},
       {{0, 0, 0, 0xAAAA, 0x2000, 0x2000, 0x2000, 0xBBBB},
        with({game::kPadPressed, game::kPadRepeat, game::kPadHeld277BB0, game::kPadPressed, game::kPadRepeat,
              game::kPadHeld277BB0})}},
      {"alternative mode, pad 1", {1, 2, 0, {cross, circle}},
       {{0, 0, 0, 0x2010, 0, 0, 0, 0xBBBB}, with({game::kPadPressed})}},
      {"alternative mode, both pads", {0x100, 0, 1, {cross, circle}},
       {{0, 0, 0, 0x2010, 0, 0, 0, 0x4000}, with({game::kPadPressed, game::kPadPressed})}},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInPads(stand_ins, k.setup);
    // 0x5555 marks words the routine fails to write; the expected zeros must therefore be stored
    // by it.
    for (u32 a = game::kMenuPadWord; a < game::kMenuPadWord + 16; a += 2) Put16(a, 0x5555);
    // The fourth words get marks of their own, as outside the alternative mode they must come
    // through unchanged.
    Put16(game::kMenuPadWord + 6, 0xAAAA);
    Put16(game::kMenuPadWord2 + 6, 0xBBBB);
    Put32(game::kButtonSwapOption, k.setup.option);
    Put32(game::kScreenState, k.setup.enable);
    Put8(game::kPadMode, k.setup.selection);
    // The selection is a single byte; a wider load would pick up this neighbour and miss all three
    // selections.
    Put8(game::kPadMode + 1, 0x77);
    const MemorySnapshot before({{0x003F8620, 0x300}});
    Call(game::kPadRead);
    EXPECT_EQ(RecordWords(), k.want.words);
    EXPECT_EQ(stand_ins.Order(), k.want.calls);
    // Only the two 8-byte records may change; option, screen state and selection are inputs.
    EXPECT_EQ(before.ChangesOutside({{game::kMenuPadWord, 16}}), "");
  }
}

TEST(MenuPadRead, CallsThePadLayerWithPortAndSlotFromItsSites) {
  Rows rows({game::kPadRead});
  // Selection 1 is needed here, as it makes the routine read the buttons of both ports.
  const PadSetup k{0, 2, 1, {{0x07, 0x4000, 0, 0}, kIdle}};
  StandIns stand_ins;
  StandInPads(stand_ins, k);
  Put32(game::kScreenState, 2);
  Put8(game::kPadMode, 1);
  Call(game::kPadRead);
  EXPECT_EQ(stand_ins.Calls(game::kPadPoll)[0].Ra(), game::kPadRead + 16);
  const auto& status = stand_ins.Calls(game::kPadStatus);
  ASSERT_EQ(status.size(), 2u);
  EXPECT_EQ(status[0].Arg(0), 0u);
  EXPECT_EQ(status[1].Arg(0), 1u);
  EXPECT_EQ(status[0].Ra(), game::kPadRead + 24);
  EXPECT_EQ(status[1].Ra(), game::kPadRead + 32);
  const auto& pressed = stand_ins.Calls(game::kPadPressed);
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_EQ(pressed[0].Arg(0), 0u);
  EXPECT_EQ(pressed[1].Arg(0), 1u);
  EXPECT_EQ(pressed[0].Ra(), game::kPadRead + 56);
  // Each port has its own call site, at 56 and 80 past the entry.
  EXPECT_EQ(pressed[1].Ra(), game::kPadRead + 80);
  // The 64-bit load menu code makes sees confirm at 0x20000000.
  EXPECT_EQ(Get64(game::kMenuPadWord) & 0xFFFFFFFFull, 0x20000000ull);
}

}  // namespace
