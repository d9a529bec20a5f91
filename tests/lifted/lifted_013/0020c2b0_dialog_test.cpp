// The missing-entry check and the gradient palette builder at their interface. The check: a value
// that is not -1, a show flag whose low byte is 0, and the dialog path with recording stand-ins for
// the sound, the message lookup, the centring and the dialog (their registers, return addresses and
// the dialog's parameter block byte for byte on the caller's stack, the flag byte cleared between
// the sound and the lookup), then once with the real message lookup and centring. The builder:
// worked colours and random ones against the independent model 0020c2b0_gradient_model.py (the five
// gradients byte for byte, the channel words, the frame words), its loop heads, and the bytes
// around the output left alone; and the gradients loaded as CSM1 CLUTs of an 8-bit texture by the
// software GS's CLUT load, which gives each ramp back in index order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs_memory.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

TEST(MissingEntryCheck, UsableValuesAndQuietChecksReturnAtOnce) {
  Rows rows({game::kPartCheck});
  struct Case {
    u64 a0, a1;
    u32 v0;
  };
  for (const Case& k : {Case{0, 0, 1}, Case{0, 1, 1}, Case{0xFFFFFFFF, 1, 1}, Case{5, 1, 1}, Case{~0ull, 0, 0},
                        Case{~0ull, 0x100, 0}, Case{~0ull, 0xFFFFFF00ull, 0}}) {
    StandIns s;
    for (u32 a : {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}) s.Add(a);
    Put8(game::kNoticeByte, 0x5A);
    EXPECT_EQ(Call(game::kPartCheck, {k.a0, k.a1}, Returns::kWord).v0, k.v0) << k.a0 << " " << k.a1;
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(Get8(game::kNoticeByte), 0x5A);
  }
}

TEST(MissingEntryCheck, MissingEntryPlaysTheSoundAndOpensTheDialog) {
  Rows rows({game::kPartCheck});
  StandIns s;
  s.Add(game::kSound);
  s.Add(game::kFindMessage, StandIns::Returns(5));
  s.Add(game::kCentreText, [](Context& c) { PutF32(static_cast<u32>(c.gpr[lifted::kA1]), 271.5f); });
  s.Add(game::kOpenDialog);
  s.Capture(game::kSound, {StandIns::At(game::kNoticeByte, 1)});
  s.Capture(game::kFindMessage, {StandIns::At(game::kNoticeByte, 1)});
  s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 92)});
  Put8(game::kNoticeByte, 0x5A);
  Poison(kTestSp - 160, 160, 0xE7);
  const CallResult r = Call(game::kPartCheck, {~0ull, 0x201}, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  ASSERT_TRUE(CallsAre(s, {game::kSound, game::kFindMessage, game::kCentreText, game::kOpenDialog}));
  const u32 sp = kTestSp - 160;
  const RecordedCall& sound = s.Calls(game::kSound)[0];
  EXPECT_EQ(sound.Arg(0), 1017u);
  EXPECT_EQ(sound.Arg(1), 127u);
  EXPECT_EQ(sound.Ra(), 0x0020CF64u);
  EXPECT_EQ(sound.Sp(), sp);
  EXPECT_EQ(sound.windows[0], std::vector<u8>{0x5A}) << "the flag is cleared after the sound";
  const RecordedCall& find = s.Calls(game::kFindMessage)[0];
  EXPECT_EQ(find.Arg(0), 8u);
  EXPECT_EQ(find.Ra(), 0x0020CF74u);
  EXPECT_EQ(find.windows[0], std::vector<u8>{0});
  const RecordedCall& centre = s.Calls(game::kCentreText)[0];
  EXPECT_EQ(centre.Arg(0), 0x00404C64u + 76 * 5);
  EXPECT_EQ(centre.Arg(1), sp + 112);
  EXPECT_EQ(centre.Ra(), 0x0020CF94u);
  const RecordedCall& dialog = s.Calls(game::kOpenDialog)[0];
  EXPECT_EQ(dialog.Arg(0), sp);
  EXPECT_EQ(dialog.Arg(1), 1u);
  EXPECT_EQ(dialog.Arg(2), 2u);
  EXPECT_EQ(dialog.fpr[0], Bits(244.0f));
  EXPECT_EQ(dialog.fpr[1], Bits(220.0f));
  EXPECT_EQ(dialog.fpr[2], Bits(271.5f));
  EXPECT_EQ(dialog.Ra(), 0x0020D080u);
  // The parameter block: 17 floats, the words and bytes of the table; +77..79 and +89..91 as the
  // stack held them.
  std::vector<u8> want;
  auto word = [&want](u32 w) {
    for (int i = 0; i < 4; ++i) want.push_back(static_cast<u8>(w >> (8 * i)));
  };
  for (float f : {130.0f, 180.0f, 510.0f, 268.0f, 138.0f, 188.0f, 502.0f, 260.0f, 146.0f, 192.0f, 271.5f, 220.0f,
                  220.0f, 244.0f, 340.0f, 244.0f, 104.0f}) {
    word(Bits(f));
  }
  word(0);
  word(100);
  want.insert(want.end(), {1, 0xE7, 0xE7, 0xE7});
  word(0x00440CF0);
  word(0x00404C64 + 76 * 5);
  want.insert(want.end(), {2, 0xE7, 0xE7, 0xE7});
  EXPECT_EQ(dialog.windows[0], want);
  EXPECT_EQ(Get8(game::kNoticeByte), 0u);
  EXPECT_EQ(Get32(sp + 112), Bits(271.5f)) << "the centring's word";
}

TEST(MissingEntryCheck, WithTheRealMessageLookupAndCentring) {
  Rows rows({game::kPartCheck, game::kFindMessage, game::kCentreText});
  StandIns s;
  s.Add(game::kSound);
  s.Add(game::kOpenDialog);
  s.Capture(game::kOpenDialog, {StandIns::AtRegister(lifted::kA0, 92)});
  for (u32 i = 0; i < 128; ++i) Put32(game::kMessages + 76 * i, 100 + i);
  Put32(game::kMessages + 76 * 3, 8);
  PutString(game::kMessages + 76 * 3 + 4, "NO PART");
  Call(game::kPartCheck, {~0ull, 1}, Returns::kWord);
  ASSERT_TRUE(CallsAre(s, {game::kSound, game::kOpenDialog}));
  // 7 characters of 12: 84 wide, centred at 320 - 42.
  const std::vector<u8>& d = s.Calls(game::kOpenDialog)[0].windows[0];
  EXPECT_EQ(WordsOf(d)[10], Bits(278.0f));
  EXPECT_EQ(WordsOf(d)[21], 0x00404C64u + 76 * 3);
  EXPECT_EQ(s.Calls(game::kOpenDialog)[0].fpr[2], Bits(278.0f));
  // No record keyed 8: record 0's text.
  Put32(game::kMessages + 76 * 3, 9);
  Call(game::kPartCheck, {~0ull, 1}, Returns::kWord);
  EXPECT_EQ(WordsOf(s.Calls(game::kOpenDialog)[1].windows[0])[21], 0x00404C64u);
}

constexpr u32 kOut = 0x01C60000, kIn = 0x01C61000;

TEST(GradientPalette, FiveGradientsFollowTheModel) {
  Rows rows({game::kGradients});
  std::vector<std::vector<i32>> cases = {
      {0, 0, 0, 100, 200, 250, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
      {225, 226, 255, 300, -5, -40, 125, 124, 126, 1000, 0, 30, 64, 128, 192},
  };
  std::mt19937 random(11);
  for (int n = 0; n < 5; ++n) {
    std::vector<i32> c;
    for (int i = 0; i < 15; ++i) c.push_back(static_cast<i32>(random() % 300) - 20);
    cases.push_back(c);
  }
  for (const std::vector<i32>& c : cases) {
    std::string command = "g";
    for (i32 v : c) command += " " + std::to_string(v);
    SCOPED_TRACE(command);
    const std::vector<u32> want =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_013/0020c2b0_gradient_model.py",
                  command + "\\n")[0];
    ASSERT_EQ(want.size(), 332u);
    Poison(kOut - 16, 1280 + 32, 0x3C);
    Poison(game::kChannels - 4, 20, 0x3C);
    Poison(kTestSp - 128, 128, 0x3C);
    for (u32 i = 0; i < 15; ++i) Put32(kIn + 4 * i, static_cast<u32>(c[i]));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kOut, kIn});
    const GuestResult r = CallGuest(ctx, game::kGradients, Returns::kWordPair);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_EQ(r.v1, 0u);
    EXPECT_EQ(GetWords(kOut, 320), std::vector<u32>(want.begin(), want.begin() + 320));
    EXPECT_EQ(GetWords(game::kChannels, 3), std::vector<u32>(want.begin() + 320, want.begin() + 323));
    const u32 f = kTestSp - 112;
    const std::vector<u32> frame = GetWords(f, 12);
    const std::vector<u32> frame_want = {want[323], want[324], want[325], 0x3C3C3C3C, want[326], want[327],
                                         want[328], 0x3C3C3C3C, want[329], want[330], want[331], 0x3C3C3C3C};
    EXPECT_EQ(frame, frame_want) << "F+0..8 increments, F+16..24 second-stage increments, F+32..40 middles";
    EXPECT_EQ(GetBytes(f + 48, 64), std::vector<u8>(64, 0x3C)) << "no other frame word";
    EXPECT_EQ(GetBytes(kOut - 16, 16), std::vector<u8>(16, 0x3C));
    EXPECT_EQ(GetBytes(kOut + 1280, 16), std::vector<u8>(16, 0x3C));
    EXPECT_EQ(Get32(game::kChannels - 4), 0x3C3C3C3Cu);
    EXPECT_EQ(Get32(game::kChannels + 12), 0x3C3C3C3Cu);
    std::vector<u32> heads_want;
    for (int n = 0; n < 5; ++n) {
      heads_want.push_back(0x0020DCC8);
      for (int j = 0; j < 64; ++j) heads_want.push_back(0x0020DE58);
    }
    EXPECT_EQ(heads.Heads(), heads_want);
  }
}

TEST(GradientPalette, WorkedEntriesOfThePart) {
  Rows rows({game::kGradients});
  for (u32 i = 0; i < 15; ++i) Put32(kIn + 4 * i, 0);
  Put32(kIn + 12, 100);
  Put32(kIn + 16, 200);
  Put32(kIn + 20, 250);
  Call(game::kGradients, {kOut, kIn});
  EXPECT_EQ(Get32(kOut + 0), 0x80030303u);
  EXPECT_EQ(Get32(kOut + 4 * 7), 0x80070707u);
  EXPECT_EQ(Get32(kOut + 4 * 8), 0x800E0E0Eu) << "written as entry 16";
  EXPECT_EQ(Get32(kOut + 4 * 16), 0x80080808u) << "written as entry 8";
  EXPECT_EQ(Get32(kOut + 4 * 38) & 0xFF, 29u);
  EXPECT_EQ(Get32(kOut + 4 * 63) & 0xFF, 129u);
  EXPECT_EQ(Get8(kOut + 256 + 4 * 38 + 1), 229u);
  EXPECT_EQ(Get8(kOut + 256 + 4 * 63 + 1), 254u);
  EXPECT_EQ(Get8(kOut + 256 + 4 * 38 + 2), 23u) << "the low byte of 279";
  EXPECT_EQ(Get8(kOut + 256 + 4 * 63 + 2), 254u);
  for (u32 e = 0; e < 320; ++e) ASSERT_EQ(Get8(kOut + 4 * e + 3), 0x80u) << e;
  EXPECT_NEAR(GetF32(game::kChannels), 134.0f, 0.01f);
}

TEST(GradientPalette, GradientsLoadedAsCsm1ClutsGiveTheRampsInOrder) {
  Rows rows({game::kGradients});
  // Base colours 0, 50, 100, 150, 200 in every channel.
  for (u32 i = 0; i < 15; ++i) Put32(kIn + 4 * i, 50 * (i / 3));
  Call(game::kGradients, {kOut, kIn});
  for (u32 n = 0; n < 5; ++n) {
    SCOPED_TRACE("gradient " + std::to_string(n));
    // The 256 bytes as the menu's transfer lays them: a CT32 image 16 pixels wide at block 0x100.
    gs::Memory memory;
    for (u32 e = 0; e < 64; ++e) memory.Write(0x100, 1, e % 16, e / 16, gs::kPsmCt32, Get32(kOut + 256 * n + 4 * e));
    // TEX0: PSMT8, CBP 0x100, CPSM CT32, CSM1, CSA 0, CLD 1.
    const u64 tex0 = static_cast<u64>(gs::kPsmT8) << 20 | 0x100ull << 37 | 1ull << 61;
    gs::ClutTable empty{};
    const std::shared_ptr<gs::ClutTable> clut = gs::LoadClut(memory, tex0, 0, 0, empty);
    u32 previous = 0;
    for (u32 j = 0; j < 64; ++j) {
      const u32 c = (*clut)[j];
      EXPECT_EQ(c >> 24, 0x80u) << j;
      EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF) << j;
      EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF) << j;
      if (n < 4) {
        EXPECT_GE(c & 0xFF, previous) << "a rising ramp in index order, entry " << j;
      }
      previous = c & 0xFF;
    }
    if (n == 0) {
      EXPECT_EQ((*clut)[8] & 0xFF, 8u);
      EXPECT_EQ((*clut)[16] & 0xFF, 14u);
      EXPECT_EQ((*clut)[38] & 0xFF, 29u);
      EXPECT_EQ((*clut)[63] & 0xFF, 129u);
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
