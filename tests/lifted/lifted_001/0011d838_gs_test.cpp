// The radar and the versus elements of generated/guest/lifted_001/0011d838.cpp drawn for real:
// the HUD primitives, presets, sprite, gauge, lamp, label and line routines, the PATH3 send, the
// GIF channel and the software GS are the game's and the host's own; only sprintf, the sound
// routine, the HUD text routines and the rotation (a rotation by 0: the game's takes its sine
// from game data not laid here) are stand-ins. Each element is drawn for both halves of the
// screen as the versus render sets them (the current player, the radar centre 408, 376, the
// style word), and the GS state it leaves (ALPHA_1, TEX0_1, TEST_1) is checked, since the next
// transfer inherits it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFill = 0x11C0A090;
constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kTextRoutines[7] = {0x00112ED8, 0x00113120, 0x001130A0, 0x00113200, 0x00113300, 0x00113400, 0x00113500};
constexpr u32 kMachine1 = 0x2BB8F0 + 14560;
constexpr u64 kOrdinary = 0x44, kAdditive = 0x48;  // ALPHA_1 of (0, 1, 0, 1) and (0, 2, 0, 1), FIX 0

u64 Sheet(u32 n) { return (0x1000 + 0x400 * n) | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34; }
u32 Record(u32 row) { return 0x3C2AA0 + 64 * row; }

class GsScene {
 public:
  GsScene() : gs_(Start()) {
    stand_ins_.Add(game::kSprintf, StandIns::Returns(0));
    stand_ins_.Add(game::kSound);
    for (u32 t : kTextRoutines) stand_ins_.Add(t);
    stand_ins_.Add(game::kRotateY, [](Context& c) {
      const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
      for (u32 n = 0; n < 64; n += 4) Put32(to + n, Get32(from + n));
    });
    gs_.WriteRegister(0x4C, 0 | u64{10} << 16);
    gs_.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);
    gs_.WriteRegister(0x40, 0 | u64{kWidth - 1} << 16 | u64{0} << 32 | u64{kHeight - 1} << 48);
    for (u32 n = 0; n < 6; ++n) {
      for (u32 y = 0; y < 256; ++y) {
        for (u32 x = 0; x < 256; ++x)
          gs_.memory.Write(0x1000 + 0x400 * n, 4, x, y, 0, 0x80000000 | (0x30 * (n + 1)) << 8 | x);
      }
      Put64(game::kHudSheet0 + 8 * n, Sheet(n));
    }
    for (u32 k = 0; k < 7; ++k) Put32(game::kApNumber + 4 * k, kTextRoutines[k]);
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70000400);
    Put32(0x4407A4, 0x70001400);
    Put8(game::kProgress + 0x17, 1);
    Put8(game::kProgress + 656 + 0x17, 2);
    PutWords(0x3C2A30, {0x80, 0x60, 0x40, 0x80});
    PutWords(0x3C2A40, {0x40, 0x80, 0x60, 0x80});
    for (u32 a : {game::kColourFixed, game::kChosenColour, game::kGaugeColour, game::kListColour})
      PutWords(a, {0x70, 0x70, 0x20, 0x80});
    for (u32 a = 0x43D4E8; a < 0x43D720; a += 4) PutF32(a, 0.25f + static_cast<float>((a / 4) % 16) / 64.0f);
    PutF32(0x43D704, 1000.0f);
    PutF32(0x43D708, 1000.0f);
    PutF32(0x43D6F0, 0.0f);
    PutF32(0x43D6C4, 0.0f);
    PutF32(0x43D6C8, 8.0f);
    PutF32(0x43D6E8, 0.0f);
    PutF32(0x43D6EC, 8.0f);
    for (u32 e = 0; e < 4096; ++e) PutF32(game::kSineTable + 4 * e, 0.5f);
  }
  void Clear() {
    gs_.WriteRegister(0x47, 0);
    gs_.WriteRegister(0x42, 0);
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs_.memory.Write(0, 10, x, y, 0, kFill);
    }
  }
  // Draws with the routine, returns the pixels that differ from the fill.
  u32 Draw(u32 routine, std::initializer_list<u64> args) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, args);
    CallGuest(ctx, routine);
    gs_.Finish();
    gs_.FinishJobs();
    u32 drawn = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) drawn += Pixel(x, y) != kFill;
    }
    return drawn;
  }
  u32 Pixel(u32 x, u32 y) const { return gs_.memory.Read(0, 10, x, y, 0); }
  const zo2zori::gs::Context& State() const { return gs_.contexts[0]; }

 private:
  static zo2zori::gs::Gs& Start() {
    ResetRuntime();
    UseGameFunctions();
    zo2zori::InstallDevices();
    return zo2zori::gs::TheGs();
  }
  zo2zori::gs::Gs& gs_;
  StandIns stand_ins_;
};

// The game state that lights every element of a half.
void LayVersus(u32 p, u32 style) {
  FixtureHeap heap;
  Put32(game::kCurrentPlayer, p);
  Put32(game::kHudVariant, style);
  Put32(game::kRadarCentreX, 408);
  Put32(game::kRadarCentreY, 376);
  Put32(game::kFrameCounter, 5);
  const u32 styles = heap.Record(64, {U8(40, 1)});
  for (u32 m : {game::kMachine0, kMachine1}) {
    Put32(m + 4, 300);
    Put32(m + 8, 600);
    Put32(m + 0xB40, 1000);
    Put32(m + 0xB44, 300);
    PutF32(m + 0xA0, 400.0f);
    Put16(m + 0xD0, 3);
    Put8(m + 0xB30, 2);
    Put16(m + 0x8B0 + 0x18, 5);
    Put16(m + 0x8B0 + 128 + 0x18, 5);
    Put16(m + 0xACA, 1);
    Put32(m + 0x768, styles);
    Put32(m + 0x130, 1);
    Put16(m + 0x13E, 2);
  }
  for (u32 j = 0; j < 24; ++j) Put16(game::kBoostRows + 2 * j, 8);
  for (u32 j = 0; j < 24; ++j) Put16(game::kSubRows + 2 * j, 1);
  const u32 stage = heap.Record(0x200);
  PutRecord(stage,
            {F32(0x170, 100), F32(0x174, 50), F32(0x178, 100), F32(0x190, 140), F32(0x194, 90), F32(0x198, 140)});
  Put32(game::kStageData, stage);
  PutVec(game::kFirstPlayer + 384 * p, 110, 25, 50, 1);
  Put32(game::kTimerWord, 3000);
  for (u32 row = 0; row < 34; ++row) {
    PutRecord(Record(row), {U8(0, 1), U8(1, 1), U32(16, 4), U32(20, 6)});
    PutWords(Record(row) + 32, {0x80, 0x80, 0x80, 0x80});
  }
}

struct Element {
  const char* name;
  u32 routine, row;
  u64 alpha;
  int sheet;  // the TEX0 left: a sheet, -1 the style's (0 styled, 3 plain), -2 the second machine's
};

const Element kElements[] = {
    {"VS RADAR", 0x0011F8E8, 0, kOrdinary, -1}, {"VS AP", 0x0011FA50, 1, kOrdinary, 0},
    {"VS ENERGY", 0x00120358, 3, kOrdinary, 0}, {"VS WEAPON", 0x001206C8, 4, kOrdinary, 1},
    {"VS IND L", 0x00120998, 5, kAdditive, 2},  {"VS SUBWPN", 0x00120AD0, 6, kAdditive, 2},
    {"VS HEAT", 0x00120C38, 8, kOrdinary, 0},   {"VS BL", 0x00120ED0, 19, kAdditive, 2},
    {"VS EXT", 0x00121060, 20, kAdditive, 2},   {"VS WARN", 0x001212A8, 21, kAdditive, 2},
    {"VS WARN2", 0x00121690, 22, kAdditive, 2}, {"VS TIMER", 0x00121888, 7, kOrdinary, 0},
    {"REPLAY", 0x00121E38, 1, kOrdinary, 0},
};

TEST(VersusElementsToGs, BothHalvesDrawAndLeaveTheirGsState) {
  for (const Element& e : kElements) {
    for (u32 p : {0u, 1u}) {
      SCOPED_TRACE(e.name);
      SCOPED_TRACE(p);
      GsScene scene;
      const u32 style = p == 0 ? 1 : 0;
      LayVersus(p, style);
      scene.Clear();
      // The weapon labels lie 160 pixels and 72 lines, the sub-weapon lamps 332 pixels and 223
      // lines before the element's position: place those two on the screen.
      if (e.row == 4 || e.row == 6) {
        Put32(Record(e.row) + 16, e.row == 4 ? 300 : 400);
        Put32(Record(e.row) + 20, e.row == 4 ? 150 : 300);
      }
      EXPECT_GT(scene.Draw(e.routine, {Record(e.row), p}), 0u);
      EXPECT_EQ(scene.State().alpha, e.alpha);
      const u32 sheet = e.sheet >= 0 ? static_cast<u32>(e.sheet) : (style != 0 ? 0u : 3u);
      if (e.routine == 0x00121E38) {
        EXPECT_EQ(scene.State().tex0, Sheet(0));
      } else {
        EXPECT_EQ(scene.State().tex0, Sheet(sheet));
      }
      // Only the radar disc sets TEST_1.
      if (e.routine != 0x0011F8E8) {
        EXPECT_EQ(scene.State().test, 0u);
      }
    }
  }
}

// The two halves of VS AP differ on the screen: the banners lie at 176..336 and 304..464.
TEST(VersusElementsToGs, ApBannerFollowsTheHalf) {
  std::vector<u32> col[2];
  for (u32 p : {0u, 1u}) {
    GsScene scene;
    LayVersus(p, 1);
    scene.Clear();
    scene.Draw(0x0011FA50, {Record(1)});
    col[p] = {scene.Pixel(200, 20), scene.Pixel(420, 20)};
  }
  EXPECT_NE(col[0][0], kFill);
  EXPECT_EQ(col[0][1], kFill);
  EXPECT_EQ(col[1][0], kFill);
  EXPECT_NE(col[1][1], kFill);
}

// The radar entry on the GS for the mission radar and each versus half: a blip straight ahead at
// the machine draws its 8 x 8 sprite around (cx + 1, cy + 1), the warning box's near edge a line
// 22 lines above the centre; the limit box lies out of range and draws nothing.
TEST(VersusElementsToGs, RadarBlipsAndOutlines) {
  struct Case {
    u32 p;
    i32 cx, cy;
  };
  for (const Case& k : {Case{0, 567, 71}, Case{0, 408, 376}, Case{1, 408, 376}}) {
    SCOPED_TRACE(k.cx);
    SCOPED_TRACE(k.p);
    GsScene scene;
    FixtureHeap heap;
    Put32(game::kCurrentPlayer, k.p);
    Put32(game::kRadarCentreX, static_cast<u32>(k.cx));
    Put32(game::kRadarCentreY, static_cast<u32>(k.cy));
    PutVec(game::kBaseMatrix, 1, 0, 0, 0);
    PutVec(0x2AC190, 0, 1, 0, 0);
    PutVec(0x2AC1A0, 0, 0, 1, 0);
    PutVec(0x2AC1B0, 0, 0, 0, 1);
    const u32 m = k.p == 0 ? game::kMachine0 : kMachine1;
    PutVec(m + 0x50, 0, 0, 0, 1);
    PutF32(game::kRadarBlips + 32 * k.p, 10.0f);
    PutF32(game::kRadarBlips + 32 * k.p + 8, 8.0f);
    PutVec(0x3C3500, 0x80, 0x80, 0x80, 0x80);
    PutVec(0x3C3510, 0x80, 0x80, 0x80, 0x80);
    PutVec(0x3C3520, 0x80, 0x80, 0x80, 0x80);
    const u32 blip = 0x1C7DC40 + 6144 * k.p;
    PutVec(blip + 32, 0, 0, 0, 1);
    Put32(blip + 16, 1);
    Put32(game::kBlipCounts + 4 * k.p, 1);
    const u32 stage = heap.Record(0x200);
    PutVec(stage + 0x170, -5, 0, -5, 1);
    PutVec(stage + 0x180, 5, 0, 5, 1);
    PutVec(stage + 0x190, 100, 0, 100, 1);
    PutVec(stage + 0x1A0, 200, 0, 200, 1);
    Put32(game::kStageData, stage);
    scene.Clear();
    EXPECT_GT(scene.Draw(game::kBlips, {}), 0u);
    const u32 bx = static_cast<u32>(k.cx + 1), by = static_cast<u32>(k.cy + 1) / 2;
    EXPECT_NE(scene.Pixel(bx, by), kFill) << "the blip";
    EXPECT_EQ(scene.Pixel(bx + 8, by), kFill) << "right of the blip";
    // Edge 1 at z = -5: from pixel cx - 20 to cx + 24 on frame line cy - 23.
    const u32 ly = static_cast<u32>(k.cy - 23) / 2;  // an odd line lies half way between two rows
    EXPECT_TRUE(scene.Pixel(static_cast<u32>(k.cx), ly) != kFill ||
                scene.Pixel(static_cast<u32>(k.cx), ly + 1) != kFill)
        << "the warning box's edge";
    EXPECT_EQ(scene.Pixel(static_cast<u32>(k.cx + 40), ly), kFill) << "past the edge's end";
    EXPECT_EQ(scene.State().alpha, kOrdinary);
  }
}

}  // namespace
