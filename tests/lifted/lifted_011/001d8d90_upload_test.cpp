// The synchronous palette upload of a colour set: with recording stand-ins for the GS library and
// the menu chain (calls, registers, the staging CLUT each transfer carries, the waits on scripted
// D2_CHCR and GIF_STAT), then through the real GS library, DMA channel 2 and the software GS,
// with both CLUTs of every group read back from GS memory. Ramps come from the model of
// 001d8d90_ramp_model.py.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kSet = 0x01C00000, kBuffer = 0x01C01000;

// Gives every colour its own value so a swapped group, ramp or channel shows. The range is -3 to
// 188, and the first component is deliberately negative: 0 + 0 + 0 - 3 is stored as 0xFFFFFFFD and
// must be read back as signed.
i32 Component(u32 g, u32 r, u32 ch) { return static_cast<i32>(11 * g + 37 * r + 5 * ch) - 3; }

void PutSet() {
  // Five colours of 0xC bytes fill 0x3C of each 0x40-byte group, so the last word of a group is
  // left unwritten.
  for (u32 g = 0; g < 4; ++g)
    for (u32 r = 0; r < 5; ++r)
      for (u32 ch = 0; ch < 3; ++ch) Put32(kSet + 0x40 * g + 0xC * r + 4 * ch, static_cast<u32>(Component(g, r, ch)));
}

void PutMenuClutTable() {
  // Even entries address a group's main CLUT and odd entries its second one, so group g uses
  // entries 2g and 2g + 1.
  const u16 halves[8] = {0x3D40, 0x3D44, 0x3D48, 0x3D4C, 0x3D50, 0x3D54, 0x3D58, 0x3D5C};
  for (u32 i = 0; i < 8; ++i) Put16(game::kClutTable + 2 * i, halves[i]);
}

// The model's ramp of base colour r of group g (components + 30, exact as floats here).
std::vector<std::vector<u32>> ModelRamps() {
  std::vector<std::string> commands;
  char line[64];
  for (u32 g = 0; g < 4; ++g)
    for (u32 r = 0; r < 5; ++r) {
      // Floats travel to the script as their hex bit patterns, which avoids any rounding through
      // decimal text.
      std::snprintf(line, sizeof line, "%08x %08x %08x", Bits(static_cast<float>(Component(g, r, 0) + 30)),
                    Bits(static_cast<float>(Component(g, r, 1) + 30)),
                    Bits(static_cast<float>(Component(g, r, 2) + 30)));
      commands.push_back(line);
    }
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001d8d90_ramp_model.py", commands);
}

// The 1024 bytes expected in the staging CLUT: ramp 4 in entries 0 to 63, then 192 entries of
// 0x80000000, each word in little-endian order.
std::vector<u8> Staging(const std::vector<u32>& ramp4) {
  std::vector<u8> out;
  for (u32 i = 0; i < 256; ++i) {
    const u32 w = i < 64 ? ramp4[i] : 0x80000000u;
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<u8>(w >> (8 * b)));
  }
  return out;
}

TEST(MenuPaletteUpload, CallsBlocksStagingAndWaits) {
  struct Case {
    u32 a2;
    u64 first_main, first_second, last_main, last_second;
  };
  const Case cases[] = {
      {0, 0x3D40, 0x3D44, 0x3D58, 0x3D5C},
      {64, 0x3D80, 0x3D84, 0x3D98, 0x3D9C},
      {0x4300, 0xFFFFFFFFFFFF8040ull, 0xFFFFFFFFFFFF8044ull, 0xFFFFFFFFFFFF8058ull, 0xFFFFFFFFFFFF805Cull},
  };
  const std::vector<std::vector<u32>> model = ModelRamps();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a2);
    Rows rows({game::kPalettes, game::kRamp});
    StandIns s;
    s.Add(game::kFillUpload);
    s.Add(game::kFlushCache);
    s.Add(game::kRunLoadImage);
    s.Add(game::kOpenSection);
    // The staging block is reused by all four groups, so its bytes have to be copied at each
    // start; after the run it holds only group 3's.
    s.Capture(game::kRunLoadImage, {StandIns::AtRegister(lifted::kA1, 1024)});
    PutSet();
    PutMenuClutTable();
    // The extra 16 bytes on each side act as guards: 20 ramps of 0x100 bytes must fill exactly
    // 5120 bytes and leave the 0xCD around them alone.
    Poison(kBuffer - 16, 5120 + 32);
    Poison(game::kStaging - 16, 1024 + 32);
    ScriptedRegister chcr(0x1000A000);
    // Passes 1 and 2 of the first wait see CHCR busy, pass 3 sees it idle but GIF_STAT at 0x400,
    // and pass 4 sees both clear.
    chcr.Reads({0x100, 0x100, 0});
    ScriptedRegister stat(kGifStat);
    stat.Reads({0x400, 0});
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    ctx.fpr[20] = 0x40000000;
    SetArgs(ctx, {kSet, kBuffer, k.a2});
    EXPECT_EQ(CallGuest(ctx, game::kPalettes, Returns::kWord).v0, 0u);
    // The routine must hand f20 back unchanged, as the calling convention requires of a saved
    // register.
    EXPECT_EQ(ctx.fpr[20], 0x40000000u);

    for (u32 n = 0; n < 20; ++n)
      for (u32 i = 0; i < 64; ++i) ASSERT_EQ(Get32(kBuffer + 0x100 * n + 4 * i), model[n][i]) << n << " " << i;
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_EQ(Get8(kBuffer - 16 + i), 0xCDu);
      EXPECT_EQ(Get8(kBuffer + 5120 + i), 0xCDu);
      EXPECT_EQ(Get8(game::kStaging - 16 + i), 0xCDu);
      EXPECT_EQ(Get8(game::kStaging + 1024 + i), 0xCDu);
    }
    EXPECT_EQ(GetBytes(game::kStaging, 1024), Staging(model[3 * 5 + 4])) << "group 3's ramp 4 and the black entries";

    // Per group: fill, flush, start, fill, flush, start, TEXFLUSH.
    std::vector<u32> order;
    for (int g = 0; g < 4; ++g)
      for (u32 a : {game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kFillUpload, game::kFlushCache,
                    game::kRunLoadImage, game::kOpenSection})
        order.push_back(a);
    // Asserted rather than expected, because the loop below pairs the nth fill, flush and start by
    // index.
    ASSERT_EQ(s.Order(), order);
    ASSERT_EQ(s.Calls(game::kFillUpload).size(), 8u);
    for (u32 n = 0; n < 8; ++n) {
      const RecordedCall& f = s.Calls(game::kFillUpload)[n];
      EXPECT_EQ(f.Arg(0), kTestSp - 0x130 + 0x10);
      EXPECT_EQ(f.Arg(2), 1u);
      EXPECT_EQ(f.Arg(3), 0u);
      EXPECT_EQ(f.Arg(4), 0u);
      EXPECT_EQ(f.Arg(5), 0u);
      EXPECT_EQ(f.Arg(6), 16u);
      EXPECT_EQ(f.Arg(7), 16u);
      EXPECT_EQ(f.Ra(), n % 2 == 0 ? 0x001D9250u : 0x001D92F0u);
      const RecordedCall& t = s.Calls(game::kRunLoadImage)[n];
      EXPECT_EQ(t.Arg(0), kTestSp - 0x130 + 0x10);
      // The main CLUT goes straight from the ramp buffer, where a group takes 5 * 0x100 = 0x500
      // bytes. Its 16 by 16 entries cover only ramps 0 to 3; ramp 4 goes out through staging.
      EXPECT_EQ(t.Arg(1), n % 2 == 0 ? kBuffer + 0x500 * (n / 2) : game::kStaging);
      EXPECT_EQ(t.Ra(), n % 2 == 0 ? 0x001D926Cu : 0x001D93C0u);
      EXPECT_EQ(s.Calls(game::kFlushCache)[n].Arg(0), 0u);
      EXPECT_EQ(s.Calls(game::kFlushCache)[n].Ra(), n % 2 == 0 ? 0x001D9258u : 0x001D93B0u);
      if (n % 2 == 1) {
        EXPECT_EQ(t.windows[0], Staging(model[(n / 2) * 5 + 4])) << "staging as group " << n / 2 << " sent it";
      }
    }
    EXPECT_EQ(s.Calls(game::kFillUpload)[0].Arg(1), k.first_main);
    EXPECT_EQ(s.Calls(game::kFillUpload)[1].Arg(1), k.first_second);
    EXPECT_EQ(s.Calls(game::kFillUpload)[6].Arg(1), k.last_main);
    EXPECT_EQ(s.Calls(game::kFillUpload)[7].Arg(1), k.last_second);
    for (const RecordedCall& r : s.Calls(game::kOpenSection)) {
      EXPECT_EQ(r.Arg(0), 0x3Fu);
      EXPECT_EQ(r.Arg(1), 0u);
      EXPECT_EQ(r.Arg(2), 1u);
      EXPECT_EQ(r.Arg(3), 0u);
      EXPECT_EQ(r.Ra(), 0x001D940Cu);
    }
    // First wait: CHCR busy twice, then GIF_STAT busy once (4 passes); every later wait one.
    EXPECT_EQ(heads.Count(0x001D9280), 4u + 3u);
    EXPECT_EQ(heads.Count(0x001D93D0), 4u);
  }
}

TEST(MenuPaletteUpload, RampsAreBuiltFromTheirSiteOnTheFrame) {
  Rows rows({game::kPalettes});
  StandIns s;
  for (u32 a : {game::kRamp, game::kFillUpload, game::kFlushCache, game::kRunLoadImage, game::kOpenSection}) s.Add(a);
  // All 20 calls pass the same frame address, so the three floats must be captured at call time
  // before the next colour overwrites them.
  s.Capture(game::kRamp, {StandIns::AtRegister(lifted::kA0, 12)});
  PutSet();
  PutMenuClutTable();
  // Colour 3 of group 2 is call 2 * 5 + 3 = 13. Its third component keeps the value from PutSet
  // and is not compared.
  Put32(kSet + 0x40 * 2 + 0xC * 3, 0);
  Put32(kSet + 0x40 * 2 + 0xC * 3 + 4, 225);
  Call(game::kPalettes, {kSet, kBuffer, 0}, Returns::kWord);
  const auto& ramps = s.Calls(game::kRamp);
  ASSERT_EQ(ramps.size(), 20u);
  for (u32 n = 0; n < 20; ++n) {
    EXPECT_EQ(ramps[n].Ra(), 0x001D9204u);
    EXPECT_EQ(ramps[n].Arg(0), kTestSp - 0x130);
    EXPECT_EQ(ramps[n].Arg(1), kBuffer + 0x100 * n);
  }
  const std::vector<u8>& w = ramps[2 * 5 + 3].windows[0];
  EXPECT_EQ(std::vector<u8>(w.begin(), w.begin() + 8), (std::vector<u8>{0, 0, 0xF0, 0x41, 0, 0, 0x7F, 0x43}))
      << "0 reaches the ramp as 30.0, 225 as 255.0";
}

TEST(MenuPaletteUpload, BothClutsOfEveryGroupLandInGsMemory) {
  gslib::UseEveryRow();
  InstallDevices();
  gslib::PutUploadTable();
  StandIns s;
  s.Add(game::kOpenSection);
  PutSet();
  PutMenuClutTable();
  Poison(kBuffer, 5120);
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {kSet, kBuffer, 64});
  EXPECT_EQ(CallGuest(ctx, game::kPalettes, Returns::kWord).v0, 0u);
  const gs::Gs& gs = gs::TheGs();
  gs.Finish();
  const std::vector<std::vector<u32>> model = ModelRamps();
  for (u32 g = 0; g < 4; ++g) {
    SCOPED_TRACE(g);
    // With a2 = 64 the first address is 0x3D40 + 0x40 = 0x3D80. A 256-entry CLUT of 32-bit colours
    // fills four 64-word GS blocks, so steps of 4 place the CLUTs back to back without overlap.
    const u32 main = 0x3D80 + 8 * g, second = 0x3D84 + 8 * g;
    for (u32 e = 0; e < 256; ++e) {
      const u32 x = e % 16, y = e / 16;
      // Entry 200, for example, lies at x = 8, y = 12 and must equal word 8 of the group's ramp 3.
      ASSERT_EQ(gs.memory.Read(main, 1, x, y, 0), model[g * 5 + e / 64][e % 64]) << "main entry " << e;
      ASSERT_EQ(gs.memory.Read(second, 1, x, y, 0), e < 64 ? model[g * 5 + 4][e] : 0x80000000u)
          << "second entry " << e;
    }
  }
  EXPECT_EQ(s.Calls(game::kOpenSection).size(), 4u);
}

}  // namespace
}  // namespace zo2zori::testing
