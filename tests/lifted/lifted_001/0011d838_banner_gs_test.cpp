// The START element and the banners of HUD slots 27 to 32 drawn for real, called as the mission
// HUD render calls them: through the game layer's slot wrapper on a 4:3 picture (where it leaves
// the output as it is), with the blend preset, the corner scaling, the sprite routine, the PATH3
// send, the GIF channel and the software GS the game's and the host's own. Every pixel of the
// frame is compared with the rectangles that the element's state gives in the 640 x 448 screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/widescreen_scopes.h"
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

constexpr u32 kFill = 0x11C0A090, kTexel = 0x80406020;
constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kSheetBase = 0x1000;

u32 Record(u32 row) { return 0x3C2AA0 + 64 * row; }

// A screen rectangle: pixels x .. x + w - 1, frame lines y .. y + h - 1 (even y and h: GS rows
// y / 2 .. (y + h) / 2 - 1).
struct Rect {
  i32 x, y, w, h;
};

class BannerScene {
 public:
  BannerScene() : gs_(Start()) {
    gs_.WriteRegister(0x4C, 0 | u64{10} << 16);
    gs_.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);
    gs_.WriteRegister(0x4E, 0x50);
    gs_.WriteRegister(0x40, 0 | u64{kWidth - 1} << 16 | u64{0} << 32 | u64{kHeight - 1} << 48);
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x) gs_.memory.Write(kSheetBase, 4, x, y, 0, kTexel);
    }
    // The sheet: PSMCT32, 256 x 256, TCC 1, modulate.
    Put64(game::kHudSheet3, kSheetBase | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
    Put32(game::kBufferIndex, 0);
    Put32(game::kBufferStarts, 0x70000400);
    Put32(0x4407A4, 0x70001400);
    for (u32 a = 0x43D68C; a < 0x43D6C4; a += 4) PutF32(a, 0.5f);
    Put8(game::kFreshInputByte, 1);
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs_.memory.Write(0, 10, x, y, 0, kFill);
    }
  }
  void Draw(u32 routine, u32 row, u32 before, i32 x, i32 y, u8 shown = 1) {
    PutRecord(Record(row), {U8(0, shown), U32(16, static_cast<u32>(x)), U32(20, static_cast<u32>(y))});
    PutWords(Record(row) + 32, {0x80, 0x80, 0x80, 0x80, before});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(row)});
    CallGuest(ctx, routine);
    gs_.Finish();
    gs_.FinishJobs();
  }
  // Pixels that differ from what the rectangles say: drawn in the texel's colour inside, the fill
  // outside.
  u32 Wrong(const std::vector<Rect>& rects) const {
    u32 wrong = 0;
    for (u32 row = 0; row < kHeight; ++row) {
      for (u32 px = 0; px < kWidth; ++px) {
        bool in = false;
        for (const Rect& r : rects) {
          const i32 x = static_cast<i32>(px), gy = static_cast<i32>(row);
          in = in || (x >= r.x && x < r.x + r.w && gy >= r.y / 2 && gy < (r.y + r.h) / 2);
        }
        const u32 got = gs_.memory.Read(0, 10, px, row, 0) & 0xFFFFFF;
        wrong += got != ((in ? kTexel : kFill) & 0xFFFFFF);
      }
    }
    return wrong;
  }

 private:
  static zo2zori::gs::Gs& Start() {
    ResetRuntime();
    UseGameFunctions();
    kv2::InstallScopeOverrides();
    zo2zori::InstallDevices();
    return zo2zori::gs::TheGs();
  }
  zo2zori::gs::Gs& gs_;
};

TEST(BannersOnGs, EachStateDrawsItsRectangles) {
  struct Case {
    const char* name;
    u32 routine, row, before;
    u8 mode, result;
    i32 x, y;
    std::vector<Rect> rects;
  };
  // clang-format off
  const Case cases[] = {
      // START held at full size (c = 30): five 50 x 36 cells, 50 pixels apart.
      {"start held", 0x0011D838, 27, 29, 0, 0, 100, 40,
       {{100, 40, 50, 36}, {150, 40, 50, 36}, {200, 40, 50, 36}, {250, 40, 50, 36}, {300, 40, 50, 36}}},
      // START at c = 50 and row 28 on its last frame: drawn at alpha 0, nothing shows.
      {"start faded out", 0x0011D838, 27, 49, 0, 0, 100, 40, {}},
      // Row 28 held (c = 30): 144 x 44.
      {"banner 28 held", 0x0011DBD8, 28, 29, 0, 0, 200, 100, {{200, 100, 144, 44}}},
      {"banner 28 faded out", 0x0011DBD8, 28, 75, 0, 0, 200, 100, {}},
      // Row 29 held (c = 50): 116 x 40; in the split screen 160 pixels left (result 1) or right (0).
      {"banner 29 held", 0x0011DE08, 29, 49, 0, 0, 200, 100, {{200, 100, 116, 40}}},
      {"banner 29 split, result 1", 0x0011DE08, 29, 49, 3, 1, 200, 100, {{40, 100, 116, 40}}},
      {"banner 29 split, result 0", 0x0011DE08, 29, 49, 3, 0, 200, 100, {{360, 100, 116, 40}}},
      // Row 30 held (c = 50): 198 x 38 about the centre of 204 x 40 at (X, Y + 20), Y odd.
      {"banner 30 held", 0x0011E070, 30, 49, 0, 0, 100, 61, {{103, 82, 198, 38}}},
      {"banner 30 split, result 1", 0x0011E070, 30, 49, 3, 1, 100, 61, {{263, 62, 198, 38}}},
      // Row 31 held (c = 50): four 48 x 36 cells 50 apart.
      {"banner 31 held", 0x0011E308, 31, 49, 0, 0, 100, 40,
       {{100, 40, 48, 36}, {150, 40, 48, 36}, {200, 40, 48, 36}, {250, 40, 48, 36}}},
      // Row 32 held (c = 50): the strip of seven pieces, X + E[0] to X + E[7], 28 lines.
      {"banner 32 held", 0x0011E5C0, 32, 49, 0, 0, 100, 40,
       {{100, 40, 20, 28}, {120, 40, 25, 28}, {145, 40, 25, 28}, {170, 40, 30, 28}, {200, 40, 30, 28},
        {230, 40, 20, 28}, {250, 40, 22, 28}}},
  };
  // clang-format on
  const float e[8] = {0, 20, 45, 70, 100, 130, 150, 172};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BannerScene scene;
    Put8(game::kGameMode, k.mode);
    Put8(game::kMatchResult, k.result);
    for (u32 j = 0; j < 4; ++j) PutWords(0x433890 + 16 * j, {0, 0, 0, 0});
    for (u32 i = 0; i < 8; ++i) {
      PutF32(0x4338D0 + 4 * i, e[i]);
      PutF32(0x4338F0 + 4 * i, e[i] / 4.0f);
    }
    scene.Draw(k.routine, k.row, k.before, k.x, k.y);
    EXPECT_EQ(scene.Wrong(k.rects), 0u);
  }
}

// A hidden element draws nothing.
TEST(BannersOnGs, HiddenDrawsNothing) {
  for (u32 row = 27; row <= 32; ++row) {
    const u32 routines[] = {0x0011D838, 0x0011DBD8, 0x0011DE08, 0x0011E070, 0x0011E308, 0x0011E5C0};
    BannerScene scene;
    scene.Draw(routines[row - 27], row, 49, 100, 40, 0);
    EXPECT_EQ(scene.Wrong({}), 0u) << row;
  }
}

}  // namespace
