// Tests of the submenu pad input (generated/guest/lifted_016/00234dd0.cpp): the hold counts of
// SubmenuPadFlags over scripted frames of pad 0/0 against an independent model of the counting
// rules (00234dd0_pad_model.py), each button's byte, the not-ready status, and the calls it makes,
// with recording stand-ins for the pad layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kBlock = 0x01D68A40;

std::string Model() { return std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_pad_model.py"; }

std::string Hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", v);
  return text;
}

// The pad layer as the routine sees it: the status the status call answers and the held word in
// the button block.
struct Pad {
  u32 status = 6;
  StandIns s;
  Pad() {
    s.Add(game::kPadPoll);
    s.Add(game::kPadStatus, [this](lifted::Context& c) { c.gpr[lifted::kV0] = status; });
    s.Add(game::kPadBlock, StandIns::Returns(kBlock));
    Poison(kBlock, 32, 0x5A);
  }
  void Frame(u32 st, u32 held) {
    status = st;
    Put16(kBlock + 2, static_cast<u16>(held));
    Call(game::kPadInput);
  }
};

std::vector<u32> Counts() {
  std::vector<u32> out;
  for (u8 b : GetBytes(game::kUp, 16)) out.push_back(b);
  return out;
}

TEST(SubmenuPadInput, HoldCountsFollowTheModelFrameByFrame) {
  Rows rows({game::kPadInput});
  Pad pad;
  Poison(game::kUp, 16, 0);
  // Cross held for 300 frames, released for one, then down again; Up and L1 tapped on the way,
  // Square held from frame 100 on, and one not-ready frame in the middle of Square's hold.
  std::vector<std::pair<u32, u32>> frames;
  for (u32 n = 1; n <= 310; ++n) {
    u32 held = n <= 300 || n >= 302 ? 0x4000 : 0;
    if (n % 7 == 0) held |= 0x0010;
    if (n % 11 < 3) held |= 0x0400;
    if (n >= 100) held |= 0x8000;
    frames.push_back({n == 305 ? 0xFF : 6, held});
  }
  std::vector<std::string> commands;
  for (const auto& [st, held] : frames) commands.push_back("frame " + Hex(st) + " " + Hex(held));
  const std::vector<std::vector<u32>> expected = ModelRows(Model(), commands);
  std::vector<u32> cross_pulses;
  for (size_t n = 0; n < frames.size(); ++n) {
    pad.Frame(frames[n].first, frames[n].second);
    std::vector<u32> seen = Counts();
    seen.push_back(Get8(game::kStatusByte));
    ASSERT_EQ(seen, expected[n]) << "frame " << n + 1;
    const u32 cross = Get8(game::kUp + 5);
    if (n < 300 && cross >= 24 && (cross - 24) % 6 == 0) cross_pulses.push_back(static_cast<u32>(n + 1));
  }
  // Worked numbers: 1, 2, ..., 254, 249, ... and a repeat pulse on frame 24 and every sixth
  // frame after it for as long as the button is held.
  std::vector<u32> every_sixth;
  for (u32 n = 24; n <= 300; n += 6) every_sixth.push_back(n);
  EXPECT_EQ(cross_pulses, every_sixth);
  EXPECT_EQ(pad.s.Calls(game::kPadPoll).size(), frames.size());
}

TEST(SubmenuPadInput, EachButtonBitCountsItsOwnByte) {
  Rows rows({game::kPadInput});
  struct Case {
    u32 bit, byte;
  };
  const Case cases[] = {{0x0010, 0x426110}, {0x0040, 0x426111}, {0x0080, 0x426112}, {0x0020, 0x426113},
                        {0x1000, 0x426114}, {0x4000, 0x426115}, {0x8000, 0x426116}, {0x2000, 0x426117},
                        {0x0400, 0x426118}, {0x0100, 0x426119}, {0x0002, 0x42611A}, {0x0800, 0x42611B},
                        {0x0200, 0x42611C}, {0x0004, 0x42611D}, {0x0008, 0x42611E}, {0x0001, 0x42611F}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bit);
    Pad pad;
    Poison(game::kUp, 16, 0);
    Poison(0x00426120, 12, 0xC3);
    const MemorySnapshot snapshot({{0x00426000, 0x200}});
    pad.Frame(6, k.bit);
    pad.Frame(6, k.bit);
    for (u32 a = game::kUp; a < game::kUp + 16; ++a) EXPECT_EQ(Get8(a), a == k.byte ? 2u : 0u) << std::hex << a;
    EXPECT_EQ(snapshot.ChangesOutside({{k.byte, 1}, {game::kStatusByte, 1}}), "");
  }
}

TEST(SubmenuPadInput, CountsSetTo255FoldBackOrDrop) {
  Rows rows({game::kPadInput});
  Pad pad;
  // 255 held -> 249; 255 released -> 0; 254 held -> 255 -> 249; 248 held -> 249.
  PutBytes(game::kUp, {255, 255, 254, 248, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::vector<std::vector<u32>> expected =
      ModelRows(Model(), {"counts ff ff fe f8 0 0 0 0 0 0 0 0 0 0 0 0", "frame 6 " + Hex(0x0010 | 0x0080 | 0x0020)});
  pad.Frame(6, 0x0010 | 0x0080 | 0x0020);
  std::vector<u32> seen = Counts();
  seen.push_back(Get8(game::kStatusByte));
  EXPECT_EQ(seen, expected[1]);
  EXPECT_EQ(Counts()[0], 249u);
  EXPECT_EQ(Counts()[1], 0u);
  EXPECT_EQ(Counts()[2], 249u);
  EXPECT_EQ(Counts()[3], 249u);
}

TEST(SubmenuPadInput, NotReadyClearsEveryCountAndTheHeldWord) {
  Rows rows({game::kPadInput});
  // The status byte is the low byte of v0: 0x1ff reads 255 as well.
  for (u32 status : {0xFFu, 0x1FFu}) {
    SCOPED_TRACE(status);
    Pad pad;
    Poison(game::kUp, 16, 40);
    Poison(0x00426120, 12, 0xC3);
    const MemorySnapshot snapshot({{0x00426000, 0x200}, {kBlock, 32}});
    pad.Frame(status, 0xFFFF);
    EXPECT_EQ(Counts(), std::vector<u32>(16, 0));
    EXPECT_EQ(Get8(game::kStatusByte), 255u);
    EXPECT_EQ(Get16(kBlock + 2), 0u);
    EXPECT_EQ(snapshot.ChangesOutside({{game::kUp, 16}, {game::kStatusByte, 1}, {kBlock + 2, 2}}), "");
    EXPECT_TRUE(CallsAre(pad.s, {game::kPadPoll, game::kPadStatus, game::kPadBlock}));
  }
}

TEST(SubmenuPadInput, PollsThenAsksPortZeroSlotZero) {
  Rows rows({game::kPadInput});
  Pad pad;
  Poison(game::kUp, 16, 0);
  const u32 status = 0x1234506;  // only the low byte is kept
  pad.Frame(status, 0x4000);
  EXPECT_EQ(Get8(game::kStatusByte), 6u);
  EXPECT_EQ(Get16(kBlock + 2), 0x4000u);  // a ready pad's held word is only read
  ASSERT_TRUE(CallsAre(pad.s, {game::kPadPoll, game::kPadStatus, game::kPadBlock}));
  for (u32 callee : {game::kPadStatus, game::kPadBlock}) {
    const RecordedCall& call = pad.s.Calls(callee)[0];
    EXPECT_EQ(call.Arg(0), 0u);
    EXPECT_EQ(call.Arg(1), 0u);
  }
  for (u32 callee : {game::kPadPoll, game::kPadStatus, game::kPadBlock}) {
    const u32 ra = pad.s.Calls(callee)[0].Ra();
    EXPECT_GT(ra, game::kPadInput);
    EXPECT_LT(ra, game::kScreenSelector);
  }
}

}  // namespace
