// Tests of the AREA WARN, WARN BOX and EXTENSION elements of generated/guest/lifted_000/001144a0.cpp:
// the shown tests, the dim and pulsing colours, the beep interval by the depth past the nearest
// passed face of the area box with the unsigned beep timing, the lock-on test of the other
// machine, the two passes of each label in their packets, and the extension's count or mark. The
// 16-byte copy runs for real; the packet routines, sound, sprintf and number routine are
// recording stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kNumber = 0x001135B8;  // the fixture word names it
constexpr u32 kStage = 0x00500000;
// The records lie 0x40 bytes apart, so one range of 192 bytes from kExtRecord covers all three;
// the hidden-element test takes its snapshot that way.
constexpr u32 kExtRecord = 0x3C2FA0, kAreaRecord = 0x3C2FE0, kBoxRecord = 0x3C3020;
constexpr u64 kSheet2 = 0x9999AAAABBBBCCCCull;

// Joins four captured bytes, lowest first, into a guest word. The top byte is widened to u32
// before its shift because a u8 promotes to int, and a value of 0x80 or more would then reach the
// sign bit. The indexing is unchecked, so the caller keeps at + 3 inside the window.
u32 Word(const std::vector<u8>& w, size_t at) {
  return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
}

// The colour state a label call leaves: element red and alpha, and the grey record's alpha.
struct Colours {
  u32 red, alpha, grey_alpha;
  bool operator==(const Colours&) const = default;
};

class Warnings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kAreaWarn, game::kWarnBox, game::kExtension, game::kCopyQuadword}) AddGameRow(table_, a);
    table_.Register();
    for (u32 a : {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend, game::kSound,
                  game::kSprintf, kNumber})
      stand_ins_.Add(a);
    // Register t1 carries the glyph routine's argument 5, the address of a colour record, so
    // windows[0] holds the four colour words of that glyph: red at byte 0, green at 4, alpha at
    // 12.
    stand_ins_.Capture(game::kGlyph, {StandIns::AtRegister(lifted::kT1, 16)});
    // For the number routine windows[0] is the colour at a0 and windows[1] the x and y words at
    // a1; the extension test reads them by these indices.
    stand_ins_.Capture(kNumber, {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 8)});
    Put64(game::kHudSheet2, kSheet2);
    Put32(0x3C297C, kNumber);
    Put32(game::kStageData, kStage);
    Box(-10, 10, -20, 20);
    PutF32(0x43D558, 1.0e6f);
    // Only the entries that frames 100 and 8 reach are filled here. A pulse check at another frame
    // needs its own entry, at (frame mod 32) * 128.
    PutF32(game::kSineTable + 4 * 512, 0.7071f);
    PutF32(game::kSineTable + 4 * 1024, 1.0f);
    for (u32 r : {kExtRecord, kAreaRecord, kBoxRecord}) {
      // Shown, with the flag in byte 1 clear. The four colour words all differ, so a test can tell
      // a word the routine rewrote from one it kept.
      PutRecord(r, {U8(0, 1), U8(1, 0), U32(32, 0x77), U32(36, 0x66), U32(40, 0x55), U32(44, 0x44)});
    }
  }
  // The area box and the outer limit box, the same on every axis.
  static void Box(float lo, float hi, float outer_lo, float outer_hi) {
    // The high corner is stored before the low one, the reverse of the parameter order, and each
    // corner has its own 16 bytes, of which the first three floats are set.
    for (int k = 0; k < 3; ++k) {
      PutF32(kStage + 368 + 4 * k, hi);
      PutF32(kStage + 384 + 4 * k, lo);
      PutF32(kStage + 400 + 4 * k, outer_hi);
      PutF32(kStage + 416 + 4 * k, outer_lo);
    }
  }
  static void Position(u32 player, float x, float y, float z) {
    PutF32(game::kFirstPlayer + 384 * player, x);
    PutF32(0x2C2B14 + 384 * player, y);
    PutF32(0x2C2B18 + 384 * player, z);
  }
  Colours Run(u32 routine, u32 record) {
    const size_t g0 = stand_ins_.Calls(game::kGlyph).size();
    Context ctx = NewGuestContext();
    SetArgs(ctx, {record});
    CallGuest(ctx, routine);
    const auto& g = stand_ins_.Calls(game::kGlyph);
    if (g.size() == g0) return {0, 0, 0};
    EXPECT_EQ(Word(g[g0].windows[0], 0), 128u);
    EXPECT_EQ(Word(g[g0].windows[0], 8), 128u);
    return {Get32(record + 32), Get32(record + 44), Word(g[g0].windows[0], 12)};
  }
  size_t Sounds() const { return stand_ins_.Calls(game::kSound).size(); }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Warnings, HiddenElementsCallAndWriteNothing) {
  // The flag byte is set while the shown byte is 0, so an element that looked at its flag first
  // would pulse or beep here and fail.
  for (u32 r : {kExtRecord, kAreaRecord, kBoxRecord}) PutRecord(r, {U8(0, 0), U8(1, 1)});
  // The 8 bytes are the two players' beep times, one word each.
  MemorySnapshot snap({{kExtRecord, 192}, {game::kBeepTimes, 8}});
  Run(game::kAreaWarn, kAreaRecord);
  Run(game::kWarnBox, kBoxRecord);
  Run(game::kExtension, kExtRecord);
  EXPECT_TRUE(stand_ins_.Order().empty());
  EXPECT_TRUE(snap.Changes().empty()) << snap.Describe();
}

TEST_F(Warnings, AreaWarnDimWithTheFlagClearAndTheLabelTwice) {
  // Any value would do, as long as it can be recognised afterwards; a beep would replace it with
  // the frame counter.
  Put32(game::kBeepTimes, 7);
  EXPECT_EQ(Run(game::kAreaWarn, kAreaRecord), (Colours{80, 80, 80}));
  // Both passes share one packet, with a single open and a single send. The texture is set up
  // once, while the blend is set again before the second glyph.
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kAlpha,
                                    game::kGlyph, game::kSend}));
  EXPECT_EQ(Get32(game::kBeepTimes), 7u) << "the beep time is not read or written";
  const auto& a = stand_ins_.Calls(game::kAlpha);
  // The grey pass and the coloured pass differ in the first two blend arguments, 2 and 0 against 0
  // and 2, so swapping the passes would fail here.
  EXPECT_EQ((std::vector<u64>{a[0].Arg(0), a[0].Arg(1), a[0].Arg(2), a[0].Arg(3), a[0].Arg(4)}),
            (std::vector<u64>{2, 0, 0, 1, 0}));
  EXPECT_EQ((std::vector<u64>{a[1].Arg(0), a[1].Arg(1), a[1].Arg(2), a[1].Arg(3), a[1].Arg(4)}),
            (std::vector<u64>{0, 2, 0, 1, 0}));
  EXPECT_EQ(stand_ins_.Calls(game::kTexSetup)[0].Arg(0), kSheet2);
  for (const RecordedCall& g : stand_ins_.Calls(game::kGlyph)) {
    // The recorded registers hold raw bits, so they are copied into floats rather than converted
    // as numbers.
    float u, v;
    std::memcpy(&u, &g.fpr[0], 4);
    std::memcpy(&v, &g.fpr[1], 4);
    // Checked for both glyphs: the coloured pass has to land exactly on the grey one.
    EXPECT_EQ((std::vector<u64>{g.Arg(0), g.Arg(1), g.Arg(2), g.Arg(3), g.Arg(4)}),
              (std::vector<u64>{458, 58, 50, 22, kSheet2}));
    EXPECT_EQ(u, 168.0f);
    EXPECT_EQ(v, 176.0f);
  }
  // The second pass takes its colour straight from the element's record, so the pulse written
  // there is what gets drawn.
  EXPECT_EQ(stand_ins_.Calls(game::kGlyph)[1].Arg(5), kAreaRecord + 32);
  EXPECT_EQ(Word(stand_ins_.Calls(game::kGlyph)[1].windows[0], 4), 0x66u) << "G kept";
}

TEST_F(Warnings, AreaWarnBeepIntervalByTheNearestPassedFace) {
  // The listed n values fit 64 * (d / w) squared with the fraction dropped: d 5 and w 10 give 16,
  // d 2 gives 2, d 7 gives 31. The interval is then 68 - n, held to at most 64. At x = 25, past
  // the outer box, it is 6. Cases come in pairs, one frame at the interval and one frame short of
  // it.
  struct Case {
    u32 player;
    float x, y, z;
    u32 frame, beep_time;
    bool beeps;
  };
  // Boxes -10..10 inside -20..20: beyond x by 5 gives d 5, w 10, n 16, interval 52; beyond x by 2
  // gives n 2, 64 (clamped from 66); below y by 7 gives n 31, 37; x by 5 and z by 8: x wins.
  // clang-format off
  const Case cases[] = {
      {0, 15, 0, 0, 100, 48, true},  {0, 15, 0, 0, 100, 49, false}, {0, 12, 0, 0, 164, 100, true},
      {0, 12, 0, 0, 163, 100, false}, {1, 0, -17, 0, 137, 100, true}, {1, 0, -17, 0, 136, 100, false},
      {0, 15, 0, -18, 100, 48, true}, {0, 15, 0, -18, 100, 49, false}, {0, 25, 0, 0, 106, 100, true},
      {0, 25, 0, 0, 105, 100, false}, {0, 15, 0, 0, 100, 105, true},  // beep time above the counter
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << " " << k.y << " " << k.z << " " << k.frame << " " << k.beep_time);
    // SetUp leaves this flag clear, and with it clear the beep time is not touched at all.
    Put8(kAreaRecord + 1, 1);
    Put32(game::kCurrentPlayer, k.player);
    Position(k.player, k.x, k.y, k.z);
    Put32(game::kFrameCounter, k.frame);
    Put32(game::kBeepTimes + 4 * k.player, k.beep_time);
    // The other player's time gets a marker value, so a beep stored under the wrong player shows
    // up.
    Put32(game::kBeepTimes + 4 * (1 - k.player), 0xABCD);
    const size_t sounds = Sounds();
    Run(game::kAreaWarn, kAreaRecord);
    // The elapsed time is an unsigned difference. In the last case 100 - 105 wraps to 0xFFFFFFFB,
    // far above any interval, so the beep sounds at once.
    ASSERT_EQ(Sounds(), sounds + (k.beeps ? 1 : 0));
    // A beep restarts the interval by storing the frame counter; without one the old time must
    // stay, or the interval would never run out.
    EXPECT_EQ(Get32(game::kBeepTimes + 4 * k.player), k.beeps ? k.frame : k.beep_time);
    EXPECT_EQ(Get32(game::kBeepTimes + 4 * (1 - k.player)), 0xABCDu);
    if (k.beeps) {
      // back() is this case's call only because the count above has just gone up by one.
      EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Arg(0), 21u);
      EXPECT_EQ(stand_ins_.Calls(game::kSound).back().Arg(1), 0x3C0050u);
    }
  }
}

TEST_F(Warnings, WarningPulseOfAreaWarnAndWarnBox) {
  // Frame 100: T[(100 mod 32) * 128] = T[512] = 0.7071: red 229, alpha 119; frame 8: T[1024] = 1.
  Position(0, 15, 0, 0);
  Put8(kAreaRecord + 1, 1);
  Put32(game::kFrameCounter, 100);
  EXPECT_EQ(Run(game::kAreaWarn, kAreaRecord), (Colours{229, 119, 119}));
  Put32(game::kFrameCounter, 8);
  EXPECT_EQ(Run(game::kAreaWarn, kAreaRecord), (Colours{255, 127, 127}));
  // The box pulses when the other machine's word at 0x130 is nonzero and bit 1 of its flags is
  // set. Flags 1 leave that bit clear and target 0 fails even with flags 0xFFFF, so both cases
  // stay dim at 80.
  struct Case {
    u32 player, target;
    u16 flags;
    u32 frame;
    Colours colours;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0x123456, 2, 100, {229, 119, 119}}, {0, 0x123456, 1, 100, {80, 80, 80}},
      {0, 0, 0xFFFF, 100, {80, 80, 80}},      {1, 0x1, 2, 8, {255, 127, 127}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.player << " " << k.flags);
    Put32(game::kCurrentPlayer, k.player);
    // Despite its name, game::kOwn is the machine of player 1 here and kMachine0 that of player 0.
    const u32 other = k.player == 0 ? game::kOwn : game::kMachine0, own = k.player == 0 ? game::kMachine0 : game::kOwn;
    Put32(other + 0x130, k.target);
    Put16(other + 0x13E, k.flags);
    Put32(own + 0x130, 0x999);  // the own machine's entry is not looked at
    // Flipping bit 1 makes the own machine say the opposite: flags 1 become 3, which with the
    // nonzero target would pulse if the routine read the wrong machine.
    Put16(own + 0x13E, k.flags ^ 2);
    Put32(game::kFrameCounter, k.frame);
    const size_t order0 = stand_ins_.Order().size();
    EXPECT_EQ(Run(game::kWarnBox, kBoxRecord), k.colours);
    // Cuts out this case's calls, since the order list goes on growing through the loop.
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              (std::vector<u32>{game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kAlpha,
                                game::kGlyph, game::kSend}));
    EXPECT_EQ(stand_ins_.Calls(game::kGlyph).back().Arg(1), 86u);
    EXPECT_EQ(stand_ins_.Calls(game::kGlyph).back().Arg(3), 16u);
  }
}

TEST_F(Warnings, ExtensionCountOrMarkInBothPasses) {
  struct Case {
    u32 player;
    u8 flag;
    u16 full, left;
    Colours colours;
  };
  // A flag of 1 gives a steady bright colour with no sine in it, and 0 gives the dim 80. The last
  // case has 7 left but a full count of 0: the full count alone decides between number and mark.
  const Case cases[] = {
      {0, 1, 3, 12, {255, 128, 128}},
      {1, 0, 3, 0, {80, 80, 80}},
      {0, 1, 0, 7, {255, 128, 128}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.player << " " << k.full);
    Put32(game::kCurrentPlayer, k.player);
    const u32 m = k.player == 0 ? game::kMachine0 : game::kOwn;
    Put16(m + 0xACA, k.full);
    Put16(m + 0xAC8, k.left);
    Put8(kExtRecord + 1, k.flag);
    const size_t order0 = stand_ins_.Order().size(), n0 = stand_ins_.Calls(kNumber).size();
    const size_t s0 = stand_ins_.Calls(game::kSprintf).size(), g0 = stand_ins_.Calls(game::kGlyph).size();
    EXPECT_EQ(Run(game::kExtension, kExtRecord), k.colours);
    // Unlike AREA WARN, each pass here has a packet of its own, because the number routine or the
    // mark's packet comes between the grey label and the coloured one.
    std::vector<u32> want = {game::kOpenHudPacket, game::kAlpha, game::kTexSetup, game::kGlyph, game::kSend};
    if (k.full != 0) {
      want.insert(want.end(),
                  {game::kSprintf, kNumber, game::kOpenHudPacket, game::kAlpha, game::kGlyph, game::kSend, kNumber});
    } else {
      // Without a count the glyphs run label, mark, label, mark, so g0 + 1 below is the mark's
      // grey pass and g0 + 3 its coloured one.
      want.insert(want.end(), {game::kOpenHudPacket, game::kGlyph, game::kSend, game::kOpenHudPacket, game::kAlpha,
                               game::kGlyph, game::kSend, game::kOpenHudPacket, game::kGlyph, game::kSend});
    }
    EXPECT_EQ(std::vector<u32>(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(order0),
                               stand_ins_.Order().end()),
              want);
    const auto& g = stand_ins_.Calls(game::kGlyph);
    EXPECT_EQ(g[g0].Arg(0), 448u);
    EXPECT_EQ(g[g0].Arg(2), 64u);
    if (k.full != 0) {
      ASSERT_EQ(stand_ins_.Calls(game::kSprintf).size(), s0 + 1);
      EXPECT_EQ(stand_ins_.Calls(game::kSprintf)[s0].Arg(1), 0x4407E0u);
      EXPECT_EQ(stand_ins_.Calls(game::kSprintf)[s0].Arg(2), k.left);
      const auto& n = stand_ins_.Calls(kNumber);
      ASSERT_EQ(n.size(), n0 + 2);
      EXPECT_EQ(Word(n[n0].windows[0], 0), 128u) << "the grey record first";
      EXPECT_EQ(n[n0 + 1].Arg(0), kExtRecord + 32);
      for (size_t i = n0; i < n0 + 2; ++i) {
        EXPECT_EQ(Word(n[i].windows[1], 0), 473u);
        EXPECT_EQ(Word(n[i].windows[1], 4), 41u);
        // The text is formatted once and both passes draw from that same buffer.
        EXPECT_EQ(n[i].Arg(2), stand_ins_.Calls(game::kSprintf)[s0].Arg(0));
      }
    } else {
      EXPECT_EQ(stand_ins_.Calls(game::kSprintf).size(), s0);
      EXPECT_EQ((std::vector<u64>{g[g0 + 1].Arg(0), g[g0 + 1].Arg(1), g[g0 + 1].Arg(2), g[g0 + 1].Arg(3)}),
                (std::vector<u64>{489, 41, 20, 10}));
      EXPECT_EQ(g[g0 + 3].Arg(5), kExtRecord + 32) << "the mark's colour pass";
    }
  }
}

}  // namespace
