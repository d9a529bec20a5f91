// Tests of the table block registration, the machine's sound channel levels and the pad vibration
// routines (generated/guest/lifted_002/001389f8.cpp): what each routine leaves in guest memory and
// the calls it makes with their registers. Float expectations that are not exact come from a
// small model of the EE FPU (numpy: each operation done in double, truncated toward zero to
// single precision, conversions to integer truncating).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// kLevels also serves as the base of the expected return addresses further down, so moving a call
// site inside the levels routine means updating the kLevels + n values in two tests.
constexpr u32 kLevels = 0x0013B530, kPort = 0x0013B7F8, kVibrate = 0x0013B870;

// ---- table block registration ----

TEST(TableBlock, RegistersEveryTimeAndRelocatesOnce) {
  // Registration stores the block's address in kDataPack whatever the mark says. With a mark of 0
  // it also adds the block's address to the counted offsets, so 0x20 becomes 0x01000020, and sets
  // the mark to 1; without that mark a second registration would add the base again.
  Rows rows({game::kRegisterTableBlock});
  struct Case {
    const char* name;
    u32 mark, count;
    std::vector<u32> offsets;  // second words of the entries before
    u32 result;
    std::vector<u32> after;
  };
  constexpr u32 t = 0x01000000;
  const std::vector<Case> cases = {
      {"two entries", 0, 2, {0x20, 0x40}, 1, {t + 0x20, t + 0x40}},
      {"no entries", 0, 0, {0x20}, 1, {0x20}},
      {"already relocated", 1, 2, {t + 0x20, t + 0x40}, 1, {t + 0x20, t + 0x40}},
      {"another nonzero mark", 0x80000000u, 1, {0x20}, 0x80000000u, {0x20}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(t, 0x40);
    Put32(game::kDataPack, 0x12345678);
    Put32(t + 4, k.mark);
    Put32(t + 8, k.count);
    // Entries are 8 bytes long from block + 0x10, and the offset is the second word, which puts
    // the first two at + 0x14 and + 0x1C. The first words keep the poison, so a routine that
    // relocated the wrong word would show up in the snapshot.
    for (u32 i = 0; i < k.offsets.size(); ++i) Put32(t + 0x14 + 8 * i, k.offsets[i]);
    MemorySnapshot snap({{t, 0x40}, {game::kDataPack, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {t});
    const GuestResult r = CallGuest(ctx, game::kRegisterTableBlock, Returns::kWord);
    EXPECT_EQ(r.v0, Arg32(k.result));
    EXPECT_EQ(Get32(game::kDataPack), t);
    // A nonzero mark other than 1 also counts as relocated and is kept as it stands: 0x80000000
    // stays in memory and is the value returned in v0. The return value is thus the mark after the
    // call, not a plain success flag.
    EXPECT_EQ(Get32(t + 4), k.mark == 0 ? 1u : k.mark);
    // With a count of 0 the stored 0x20 has to survive, which pins down that the count is tested
    // before the first entry is touched rather than after it.
    for (u32 i = 0; i < k.after.size(); ++i) EXPECT_EQ(Get32(t + 0x14 + 8 * i), k.after[i]) << i;
    EXPECT_EQ(snap.ChangesOutside({{t + 4, 4}, {t + 0x14, 4}, {t + 0x1C, 4}, {game::kDataPack, 4}}), "");
  }
}

// ---- sound channel levels ----

constexpr u32 kRows = 0x01000100;

// A ramp row: channel, volumes at 0 and full, parameters at 0 and full, rise, fall.
void PutRow(u32 at, i16 used, u8 channel, u8 v0, u8 v1, i16 p0, i16 p1, i16 rise, i16 fall) {
  // The halfwords and bytes add up to a 14-byte row, which is why the tests reach the next rows at
  // kRows + 14 and kRows + 28. A negative first halfword marks the row unused. Byte 5 belongs to
  // no field and gets 0xEE so that a load of the wrong width or offset gives a visibly wrong
  // value.
  Put16(at, static_cast<u16>(used));
  Put8(at + 2, channel);
  Put8(at + 3, v0);
  Put8(at + 4, v1);
  Put8(at + 5, 0xEE);
  Put16(at + 6, static_cast<u16>(p0));
  Put16(at + 8, static_cast<u16>(p1));
  Put16(at + 10, static_cast<u16>(rise));
  Put16(at + 12, static_cast<u16>(fall));
}

TEST(ChannelRamp, StepsTheLevelAndInterpolatesVolumeAndParameter) {
  Rows rows({game::kRamp13B6E8});
  // The level moves by rise or fall, is clamped to 0..10000, and then t = level / 10000 blends
  // both pairs. For "on, between", 3000 + 333 = 3333, the volume is 20 + 80 * 0.3333 = 46.66, cut
  // to 46, and the parameter is -200 + 1200 * 0.3333 = 199.96, cut to 199. The pairs may run
  // downward: at 7000 the volume is 100 - 80 * 0.7 = 44.
  struct Case {
    const char* name;
    i16 used;
    u8 v0, v1;
    i16 p0, p1, rise, fall;
    i32 level;
    bool on;
    i32 result;
    bool calls;
    u32 volume, param;
  };
  // Volumes and parameters from the numpy model with the full level 10000.
  const std::vector<Case> cases = {
      {"unused row", -1, 20, 100, -200, 1000, 20, 20, 5000, true, 0, false, 0, 0},
      {"on, clamped to 10000", 0, 20, 100, -200, 1000, 20, 20, 9990, true, 10000, true, 100, 1000},
      {"off, clamped to 0", 0, 20, 100, -200, 1000, 20, 20, 5, false, 0, true, 20, 0xFFFFFF38},
      {"on, between", 0, 20, 100, -200, 1000, 333, 20, 3000, true, 3333, true, 46, 199},
      // 3000 / 10000 truncates to 0x3e999999: 10 * t = 2.9999998 gives 2 (nearest would give 3).
      {"rounded toward zero", 0, 0, 10, 0, 10, 0, 20, 3020, false, 3000, true, 2, 2},
      {"falling volume", 0, 100, 20, 1000, -200, 5, 5, 7005, false, 7000, true, 44, 160},
      {"rise of 0 stays", 0, 0, 10, 0, 10, 0, 0, 7000, true, 7000, true, 6, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kChannelVolume, game::kSetVoiceParam});
    PutF32(0x0043DA20, 10000.0f);
    PutRow(kRows, k.used, 5, k.v0, k.v1, k.p0, k.p1, k.rise, k.fall);
    // The new level is handed back in v0 and nothing is stored, neither in the row nor in the
    // machine. Storing it is the levels routine's part, so a ramp that wrote the level itself
    // would fail here.
    MemorySnapshot snap({{kRows, 14}, {game::kMachine0, 0x3900}});
    Context ctx = NewGuestContext();
    // The on flag goes in as 7 because the ramp has to accept a nonzero value other than 1; the
    // levels routine really passes 2 for one of its rows.
    SetArgs(ctx, {game::kMachine0, Arg32(static_cast<u32>(k.level)), kRows, k.on ? 7u : 0u});
    const GuestResult r = CallGuest(ctx, game::kRamp13B6E8, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
    EXPECT_EQ(snap.Describe(), "");
    // An unused row gives level 0 even though 5000 went in, and it leaves the channel alone:
    // neither its volume nor its parameter is sent.
    if (!k.calls) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kChannelVolume, game::kSetVoiceParam}));
    const RecordedCall& v = s.Calls(game::kChannelVolume)[0];
    const RecordedCall& p = s.Calls(game::kSetVoiceParam)[0];
    EXPECT_EQ(v.Arg(0), game::kMachine0);
    EXPECT_EQ(v.Arg(1), 5u);
    EXPECT_EQ(v.Arg(2), Arg32(k.volume));
    EXPECT_EQ(p.Arg(0), game::kMachine0);
    EXPECT_EQ(p.Arg(1), 5u);
    EXPECT_EQ(p.Arg(2), Arg32(k.param));
    // Different return addresses prove that the two calls come from two separate sites in the
    // routine.
    EXPECT_NE(v.Ra(), p.Ra());
  }
}

// The levels routine's machine: rows at kRows, body, depths outside the band unless a case sets them.
void LevelsMachine(u16 flags) {
  const u32 m = game::kMachine0;
  // This fill clears the machine first, so a test has to set its own fields after calling
  // LevelsMachine, or they are wiped.
  Poison(m, 0xE00, 0);
  Put32(m + 0x7C4, kRows);
  Put16(m + 0x1A, flags);
  // The two stored levels differ so that a swapped load shows: + 0xC98 belongs to row 0, and +
  // 0xC9C to whichever of row 1 or row 2 is in use.
  Put32(m + 0xC98, 111);
  Put32(m + 0xC9C, 222);
  Put32(m + 0xC44, 0x01000200);
  PutF32(m + 0x54, 10.0f);
  // With y = 10 and height 5, a B of 100 lies far above the band, so channel 7 takes its stop path
  // unless a test lowers B.
  PutF32(m + 0xB0, 100.0f);
  PutF32(m + 0xC30, 5.0f);
}

TEST(ChannelLevels, DrivesTheRampsByTheFlagWordAndStopsChannelSix) {
  Rows rows({kLevels});
  struct Case {
    const char* name;
    u16 flags;
    // Bit 0x4 selects row 2 and gives an on value of 1, whatever bit 0x2 says. Otherwise row 1 is
    // used and its on value is the masked bit itself, 2 rather than 1. Bit 0x1 drives row 0, and
    // bit 0x8 keeps channel 6 from being stopped, so 0xB means both rows on and no stop.
    u32 second_row, second_on, first_on;
    bool stop6;
  };
  const std::vector<Case> cases = {
      {"nothing on", 0x0, kRows + 14, 0, 0, true},
      {"rows 0 and 1 on, channel 6 kept", 0xB, kRows + 14, 2, 1, false},
      {"row 2 in place of row 1, on without bit 0x2", 0x4, kRows + 28, 1, 0, true},
      {"row 2 with bit 0x2 as well", 0x6, kRows + 28, 1, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // The second row's ramp runs before row 0's. Scripted results of 9000 and then 4000 tell the
    // two apart, so the checks on + 0xC9C and + 0xC98 catch results stored the wrong way round.
    s.Add(game::kRamp13B6E8, StandIns::Script({StandIns::Returns(9000), StandIns::Returns(4000)}));
    s.Add(game::kChannelStop);
    LevelsMachine(k.flags);
    MemorySnapshot snap({{game::kMachine0, 0xE00}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0});
    CallGuest(ctx, kLevels);
    ASSERT_EQ(s.Calls(game::kRamp13B6E8).size(), 2u);
    const RecordedCall& a = s.Calls(game::kRamp13B6E8)[0];
    const RecordedCall& b = s.Calls(game::kRamp13B6E8)[1];
    EXPECT_EQ(a.Arg(0), game::kMachine0);
    EXPECT_EQ(a.Arg(1), 222u);
    EXPECT_EQ(a.Arg(2), k.second_row);
    EXPECT_EQ(a.Arg(3), k.second_on);
    EXPECT_EQ(b.Arg(1), 111u);
    EXPECT_EQ(b.Arg(2), kRows);
    EXPECT_EQ(b.Arg(3), k.first_on);
    EXPECT_EQ(Get32(game::kMachine0 + 0xC9C), 9000u);
    EXPECT_EQ(Get32(game::kMachine0 + 0xC98), 4000u);
    EXPECT_EQ(snap.ChangesOutside({{game::kMachine0 + 0xC98, 8}}), "");
    // Channel 7 is outside its band: stopped last.
    std::vector<u32> stops;
    for (const RecordedCall& st : s.Calls(game::kChannelStop)) {
      EXPECT_EQ(st.Arg(0), game::kMachine0);
      EXPECT_EQ(st.Arg(2), 1u);
      stops.push_back(static_cast<u32>(st.Arg(1)));
    }
    EXPECT_EQ(stops, k.stop6 ? (std::vector<u32>{6, 7}) : (std::vector<u32>{7}));
    // The two ramps, channel 6's stop and channel 7's stop each at a site of their own; the
    // surface entry's and channel 7's sound stand between the two stops.
    std::vector<u32> returns = {kLevels + 16, kLevels + 24};
    if (k.stop6) returns.push_back(kLevels + 32);
    returns.push_back(kLevels + 40);
    EXPECT_EQ(ReturnAddresses(s), returns);
  }
}

TEST(ChannelLevels, ChannelSevenPlaysInsideTheBandWithTheSurfaceSound) {
  Rows rows({kLevels});
  struct Case {
    const char* name;
    // B must lie strictly between y - height = 5 and y - margin = 9, so the cases at exactly 5 and
    // 9 stay silent. The level is top * min(numerator / 3, 1), truncated: 100 * 1.5 / 3 = 50,
    // while 6 / 3 = 2 is held at 1 and gives 100. State bits 0x800 and 0x1000 each lift a level of
    // 1 to 4.
    float b, numerator;
    i32 top;
    u16 state;
    bool entry;
    u16 sound;
    bool plays;
    u32 level;
  };
  // y = 10, margin 1, height 5: the band is 5 < B < 9; the ratio's denominator 3.
  const std::vector<Case> cases = {
      {"inside", 7.0f, 1.5f, 100, 0, true, 0x1234, true, 50},
      // 1/3 truncates to 0x3eaaaaaa: 300 * ratio = 99.999994 gives 99 (nearest would give 100).
      {"ratio rounded toward zero", 7.0f, 1.0f, 300, 0, true, 0x1234, true, 99},
      {"ratio above 1", 7.0f, 6.0f, 100, 0, true, 0x1234, true, 100},
      {"low level raised by state 0x800", 7.0f, 0.3f, 10, 0x0800, true, 0x1234, true, 4},
      {"low level raised by state 0x1000", 7.0f, 0.3f, 10, 0x1000, true, 0x1234, true, 4},
      // 0.3f / 3 = 0.1f (0x3dcccccd), times 10 gives 1.0000000149, truncated to 1.
      {"low level kept with the bits clear", 7.0f, 0.3f, 10, 0x0600, true, 0x1234, true, 1},
      {"no surface entry", 7.0f, 1.5f, 100, 0, false, 0x1234, false, 0},
      {"sound number 0", 7.0f, 1.5f, 100, 0, true, 0, false, 0},
      {"B at y - m", 9.0f, 1.5f, 100, 0, true, 0x1234, false, 0},
      {"B at y - h", 5.0f, 1.5f, 100, 0, true, 0x1234, false, 0},
  };
  constexpr u32 kEntry = 0x01000300, kBody = 0x01000200;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRamp13B6E8, StandIns::Returns(0));
    s.Add(game::kChannelStop);
    s.Add(game::kChannelSound);
    s.Add(game::kSurfaceEntry, StandIns::Returns(k.entry ? kEntry : 0));
    // Flag 0x8 suppresses channel 6's stop, so a recorded kChannelStop call can be taken as
    // channel 7's.
    LevelsMachine(0x8);
    const u32 m = game::kMachine0;
    PutF32(m + 0xB0, k.b);
    PutF32(m + 0xD80, k.numerator);
    Put16(m + 0x16, k.state);
    // The numerator comes from the machine passed in, but the denominator is read through
    // kCurrentMachine. The pointer is aimed at kOwn so that both sources are exercised.
    Put32(game::kCurrentMachine, game::kOwn);
    PutF32(game::kOwn + 0xB9C, 3.0f);
    PutF32(0x0043DA1C, 1.0f);
    // These three words feed the sound call: the top scales the level, -100 is passed on as the
    // fifth argument, and the integer 64 is converted and passed as the float 64.0.
    Put32(0x00429994, static_cast<u32>(k.top));
    Put32(0x00429998, 0xFFFFFF9C);  // -100
    Put32(0x0042999C, 64);
    Put8(kBody + 0x11B, 9);
    Put16(kEntry + 42, k.sound);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m});
    CallGuest(ctx, kLevels);
    // The band is tested before the surface is looked up, so the two edge cases must not call
    // kSurfaceEntry. The exact float comparison is fine because 7.0f comes straight from the
    // table.
    const bool tested = k.b == 7.0f;
    ASSERT_EQ(s.Calls(game::kSurfaceEntry).size(), tested ? 1u : 0u);
    // The ramps, then the surface entry and the sound, or channel 7's stop, at their own sites.
    std::vector<u32> returns = {kLevels + 16, kLevels + 24};
    if (tested) returns.push_back(kLevels + 48);
    returns.push_back(kLevels + (k.plays ? 56 : 40));
    EXPECT_EQ(ReturnAddresses(s), returns);
    if (tested) {
      EXPECT_EQ(s.Calls(game::kSurfaceEntry)[0].Arg(0), 9u);
    }
    // A failed band test, a null surface entry and a sound number of 0 end alike, with one stop of
    // channel 7. A sound left over from an earlier frame therefore doesn't go on playing.
    if (!k.plays) {
      EXPECT_TRUE(s.Calls(game::kChannelSound).empty());
      ASSERT_EQ(s.Calls(game::kChannelStop).size(), 1u);
      EXPECT_EQ(s.Calls(game::kChannelStop)[0].Arg(1), 7u);
      EXPECT_EQ(s.Calls(game::kChannelStop)[0].Arg(2), 1u);
      continue;
    }
    EXPECT_TRUE(s.Calls(game::kChannelStop).empty());
    ASSERT_EQ(s.Calls(game::kChannelSound).size(), 1u);
    const RecordedCall& snd = s.Calls(game::kChannelSound)[0];
    EXPECT_EQ(snd.Arg(0), m);
    EXPECT_EQ(snd.Arg(1), 7u);
    EXPECT_EQ(snd.Arg(2), k.sound);
    EXPECT_EQ(snd.Arg(3), k.level);
    EXPECT_EQ(snd.Arg(4), Arg32(0xFFFFFF9C));
    EXPECT_EQ(snd.fpr[0], Bits(64.0f));
  }
}

// The real ramp under the levels routine, its two rows driving channels 2 and 3.
TEST(ChannelLevels, RealRampsStoreTheirLevels) {
  Rows rows({kLevels, game::kRamp13B6E8});
  StandIns s;
  AddAll(s, {game::kChannelVolume, game::kSetVoiceParam, game::kChannelStop});
  PutF32(0x0043DA20, 10000.0f);
  LevelsMachine(0x1);
  PutRow(kRows, 0, 2, 0, 100, 0, 100, 50, 50);
  PutRow(kRows + 14, 0, 3, 0, 100, 0, 100, 50, 100);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  CallGuest(ctx, kLevels);
  EXPECT_EQ(Get32(game::kMachine0 + 0xC98), 161u);
  EXPECT_EQ(Get32(game::kMachine0 + 0xC9C), 122u);
  ASSERT_EQ(s.Calls(game::kChannelVolume).size(), 2u);
  // Channel 3 comes first because its row, the second one, is ramped before row 0.
  EXPECT_EQ(s.Calls(game::kChannelVolume)[0].Arg(1), 3u);
  EXPECT_EQ(s.Calls(game::kChannelVolume)[0].Arg(2), 1u);  // 122 / 10000 * 100 = 1.22
  EXPECT_EQ(s.Calls(game::kChannelVolume)[1].Arg(1), 2u);
  EXPECT_EQ(s.Calls(game::kChannelVolume)[1].Arg(2), 1u);  // 1.61
}

// ---- pad vibration ----

TEST(VibrationPort, ByGameModeAndPlayer) {
  Rows rows({kPort});
  // Modes 0 and 2 give port 0 to player 0 and -1 to player 1; mode 1 gives port 0 to the player
  // named in kModePlayer; mode 3 uses the player number as the port; the other modes tried give
  // -1. The 9 in kModePlayer matches neither player, so a mode that wrongly consulted it would
  // fail.
  struct Case {
    u8 mode;
    u32 pad_zero_player, player;
    i32 port;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 9, 0, 0},  {0, 9, 1, -1}, {2, 9, 0, 0},  {2, 9, 1, -1}, {1, 1, 1, 0},
      {1, 1, 0, -1}, {3, 9, 0, 0},  {3, 9, 1, 1},  {4, 9, 0, -1}, {0xFF, 0, 0, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int{k.mode} << " player " << k.player);
    Put8(game::kGameMode, k.mode);
    Put32(game::kModePlayer, k.pad_zero_player);
    MemorySnapshot snap({{0x002B6900, 0x20}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.player});
    const GuestResult r = CallGuest(ctx, kPort, Returns::kWord);
    EXPECT_EQ(r.Word(), k.port);
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(Vibration, SilencesTheRecordWhenNotAllowedThenSteps) {
  Rows rows({kVibrate});
  // Vibration is allowed when kReplayByte is 0, the machine's own player has a nonzero switch and,
  // in mode 1, that player is the one in kModePlayer. The last case shows that this is not the
  // port rule: in mode 0 player 1 passes here although the port routine answers -1 for it.
  struct Case {
    const char* name;
    u8 mode, none, switch0, switch1;
    u32 pad_zero_player, player;
    bool silenced;
  };
  const std::vector<Case> cases = {
      {"allowed", 3, 0, 1, 1, 0, 1, false},
      {"no vibration for anyone", 3, 1, 1, 1, 0, 1, true},
      {"player switched it off", 3, 0, 1, 0, 0, 1, true},
      {"other player's switch off", 3, 0, 0, 1, 0, 1, false},
      {"mode 1, player with pad 0", 1, 0, 1, 1, 1, 1, false},
      {"mode 1, other player", 1, 0, 1, 1, 0, 1, true},
      {"mode 0, player 1 allowed here", 0, 0, 1, 1, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kPulseSet, game::kPulseStep});
    Put8(game::kGameMode, k.mode);
    Put8(game::kReplayByte, k.none);
    Put32(game::kModePlayer, k.pad_zero_player);
    Put8(game::kProgress + 0x204, k.switch0);
    // Player records lie 656 bytes apart with the switch at + 0x204. Giving the two players
    // different values reveals a lookup that uses the wrong record.
    Put8(game::kProgress + 656 + 0x204, k.switch1);
    const u32 m = game::kMachine0;
    Put32(m, k.player);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, m + 0x3880});
    CallGuest(ctx, kVibrate);
    // Silencing sets the pulse to 0, 0 and still falls through to the step. The order matters: the
    // set has to come first for the step of the same frame to see the cleared record.
    if (k.silenced) {
      ASSERT_TRUE(CallsAre(s, {game::kPulseSet, game::kPulseStep}));
      const RecordedCall& set = s.Calls(game::kPulseSet)[0];
      EXPECT_EQ(set.Arg(0), m + 0x3880);
      EXPECT_EQ(set.Arg(1), 0u);
      EXPECT_EQ(set.Arg(2), 0u);
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kPulseStep}));
    }
    EXPECT_EQ(s.Calls(game::kPulseStep)[0].Arg(0), m + 0x3880);
  }
}

// The levels with the machine's real channel routines: the level reaches the voice's volume and
// pitch through the sound control, channels 6 and 7 are stopped and marked free.
TEST(ChannelLevels, ChainToTheSoundControl) {
  Rows rows({kLevels, game::kRamp13B6E8, game::kChannelVolume, game::kChannelLevel, game::kSetVoiceParam,
             game::kChannelStop});
  constexpr u32 kSetVolume = 0x00198AE8, kSetPitch = 0x00198B30;
  StandIns s;
  AddAll(s, {kSetVolume, kSetPitch, game::kVoiceStop});
  PutF32(0x0043DA20, 10000.0f);
  LevelsMachine(0x1);
  const u32 m = game::kMachine0;
  Put32(m + 0xC98, 0);
  // The bytes at + 0xC68 map a channel to its voice, and 80 stands for no voice. Channels 2, 6 and
  // 7 get distinct voices after this fill, so the voice number in a recorded call identifies the
  // channel it came from.
  for (u32 ch = 0; ch < 8; ++ch) Put8(m + 0xC68 + ch, 80);
  Put8(m + 0xC68 + 2, 9);
  Put8(m + 0xC68 + 6, 11);
  Put8(m + 0xC68 + 7, 12);
  PutF32(m + 0xC84, 1.0f);
  // One rise of 5000 from level 0 lands halfway, so the volume and the parameter both come out as
  // 50. The unused second row returns 0, which replaces the 222 stored by LevelsMachine.
  PutRow(kRows, 0, 2, 0, 100, 0, 100, 5000, 50);
  PutRow(kRows + 14, -1, 3, 0, 100, 0, 100, 50, 50);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m});
  CallGuest(ctx, kLevels);
  EXPECT_EQ(Get32(m + 0xC98), 5000u);
  EXPECT_EQ(Get32(m + 0xC9C), 0u) << "unused row";
  ASSERT_EQ(s.Calls(kSetVolume).size(), 1u);
  EXPECT_EQ(s.Calls(kSetVolume)[0].Arg(0), 9u);
  EXPECT_EQ(s.Calls(kSetVolume)[0].Arg(1), 50u);
  ASSERT_EQ(s.Calls(kSetPitch).size(), 1u);
  EXPECT_EQ(s.Calls(kSetPitch)[0].Arg(0), 9u);
  EXPECT_EQ(s.Calls(kSetPitch)[0].Arg(1), 50u);
  ASSERT_EQ(s.Calls(game::kVoiceStop).size(), 2u);
  EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 11u);
  EXPECT_EQ(s.Calls(game::kVoiceStop)[1].Arg(0), 12u);
  EXPECT_EQ(Get8(m + 0xC68 + 6), 80u);
  EXPECT_EQ(Get8(m + 0xC68 + 7), 80u);
}

// The per-frame vibration with the machine's real record routines: a pulse of length 3 reaches
// the pad three times, then 0; a pulse started while vibration is not allowed is cancelled.
TEST(Vibration, ChainToThePadActuator) {
  Rows rows({kVibrate, game::kPulseSet, game::kPulseStep});
  struct Case {
    const char* name;
    u8 none;
    std::vector<u32> sent;
  };
  for (const Case& k : std::vector<Case>{{"allowed", 0, {9, 9, 9, 0, 0}}, {"not allowed", 1, {0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kActuator);
    const u32 m = game::kMachine0, r = m + 0x3880;
    Put8(game::kGameMode, 3);
    Put8(game::kReplayByte, k.none);
    Put32(m, 1);
    Put8(game::kProgress + 656 + 0x204, 1);
    Poison(r, 32, 0);
    // Word 0 is the port, byte 4 the strength sent to the pad and the halfword at + 0x0A the
    // number of frames left. The step receives just this record, so the port it sends must come
    // from here.
    Put32(r, 1);
    Put8(r + 4, 9);
    Put16(r + 0x0A, 3);
    // A new context is made per frame, so the countdown has to live in guest memory. The actuator
    // is called in each of the five frames, also after the pulse ends, and that is how the pad
    // gets its 0.
    for (int frame = 0; frame < 5; ++frame) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {m, r});
      CallGuest(ctx, kVibrate);
    }
    std::vector<u32> sent;
    for (const RecordedCall& c : s.Calls(game::kActuator)) {
      EXPECT_EQ(c.Arg(0), 1u) << "port 1";
      sent.push_back(static_cast<u32>(c.Arg(2)));
    }
    EXPECT_EQ(sent, k.sent);
  }
}

}  // namespace
