// The element routines of generated/guest/lifted_001/00119438.cpp drawn for real: every HUD
// primitive, preset, gauge and sprite routine, the PATH3 send, the GIF channel and the software GS
// are the game's and the host's own; only the HUD text routines (fixtures the table words name)
// and sprintf are recording stand-ins. Each element is drawn in both layouts on a cleared frame,
// twice in a row from the same state as an in-between picture draws it: the second picture must
// equal the first, the element must have drawn something, and no guest word outside its record's
// colour, the packet words and the buffers may change. A shown byte of 0 draws and writes nothing
// (TARGET AP leaves that test to the render).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "zo2zori/errors.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFill = 0x11C0A090;  // every colour channel at least 64
constexpr u32 kWidth = 640, kHeight = 224;
constexpr u32 kTextRoutines[5] = {0x00112ED8, 0x00113120, 0x001130A0, 0x00113200, 0x00113300};

struct Element {
  const char* name;
  u32 routine;
  u32 row;
  bool tests_shown;
};

// clang-format off
const Element kElements[] = {
    {"STATUS", 0x00119438, 11, true},    {"VS P1", 0x00119780, 12, true},      {"VS P2", 0x00119990, 13, true},
    {"HEAT NUM", 0x00119BA8, 14, true},  {"SPEED", 0x0011A130, 15, true},      {"ALTITUDE", 0x0011A498, 16, true},
    {"TARGET AP", 0x0011AAF8, 17, false}, {"BL GAUGE", 0x0011B160, 18, true},  {"BL INFO", 0x0011B5C0, 19, true},
    {"BANNER 23", 0x0011C5C8, 23, true}, {"BANNER 24", 0x0011C9E0, 24, true},  {"BANNER 25", 0x0011CEA0, 25, true},
    {"BANNER 26", 0x0011D3D0, 26, true}, {"PITCH", 0x0011B7D0, 33, true},
};
// clang-format on

u32 Record(u32 row) { return 0x3C2AA0 + 64 * row; }

// The game's state for one picture: sheets of one colour each, the player's colour, the machines'
// values, the element at (200, 150), the packet pair in the scratchpad.
void LayState(u32 variant, u8 shown, u32 row) {
  for (u32 n = 0; n < 6; ++n) {
    const u64 tbp = 0x1000 + 0x400 * n;
    Put64(game::kHudSheet0 + 8 * n, tbp | u64{4} << 14 | u64{8} << 26 | u64{8} << 30 | u64{1} << 34);
  }
  for (u32 k = 0; k < 5; ++k) Put32(game::kApNumber + 4 * k, kTextRoutines[k]);
  Put32(game::kBufferIndex, 0);
  Put32(game::kBufferStarts, 0x70000400);
  Put32(0x4407A4, 0x70001400);
  Put8(game::kProgress + 23, 1);
  PutWords(0x3C2A30, {0x80, 0x60, 0x40, 0x80});
  PutWords(game::kGaugeColour, {0x20, 0x80, 0x20, 0x80});
  Put32(game::kHudVariant, variant);
  for (u32 m : {game::kMachine0, game::kOwn}) {
    Put32(m + 4, 300);
    Put32(m + 8, 600);
    Put32(m + 0x800, 1000);
    Put32(m + 0xB40, 1000);
    Put32(m + 0xB44, 300);
    PutF32(m + 0xD80, 0.05f);
    PutF32(m + 0x30, 0.3f);
    Put16(m + 0xD0, 3);
  }
  PutWords(game::kGaugeValues, {0x41200000, 0x42480000, 0x42C80000, 0x41A00000, 0x42200000, 0x42700000});
  PutF32(game::kMachines + 0x14, 37.0f);
  PutF32(game::kMachines + 0x98, 120.0f);
  for (u32 e = 0; e < 64; ++e) PutF32(game::kSineTable + 256 * e, 0.5f);
  for (u32 a = 0x43D564; a < 0x43D690; a += 4) PutF32(a, 0.25f + static_cast<float>((a - 0x43D564) % 64) / 128.0f);
  PutF32(0x43D588, 1000.0f);
  for (u32 r : {row, 25u}) {
    PutRecord(Record(r), {U8(0, r == row ? shown : 0), U32(16, 200), U32(20, 150)});
    PutWords(Record(r) + 32, {0x80, 0x80, 0x80, 0x80});
  }
}

struct Picture {
  std::vector<u32> pixels;
  u32 drawn = 0;  // pixels that differ from the fill
};

Picture Draw(const Element& e, u32 variant, u8 shown, int times, std::string* outside) {
  ResetRuntime();
  UseGameFunctions();
  StandIns stand_ins;
  stand_ins.Add(game::kSprintf, StandIns::Returns(0));
  for (u32 t : kTextRoutines) stand_ins.Add(t);
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);                                    // FRAME_1: 640 wide, CT32
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);                          // XYOFFSET_1
  gs.WriteRegister(0x40, 0 | u64{kWidth - 1} << 16 | u64{0} << 32 | u64{kHeight - 1} << 48);  // SCISSOR_1
  for (u32 n = 0; n < 6; ++n) {
    for (u32 y = 0; y < 256; ++y) {
      for (u32 x = 0; x < 256; ++x)
        gs.memory.Write(0x1000 + 0x400 * n, 4, x, y, 0, 0x80000000 | (0x30 * (n + 1)) << 8 | x);
    }
  }
  LayState(variant, shown, e.row);
  Picture out;
  for (int n = 0; n < times; ++n) {
    gs.WriteRegister(0x47, 0);  // TEST_1: none
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
    }
    MemorySnapshot snap({{0x3C2000, 0x2000}, {0x440000, 0x2000}, {game::kGaugeValues, 0x100}, {game::kMachine0, 0x7200},
                         {game::kMachines, 0x400}, {0x43D000, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Record(e.row)});
    try {
      CallGuest(ctx, e.routine);
    } catch (const zo2zori::Unimplemented& u) {
      ADD_FAILURE() << e.name << ": unimplemented " << u.text;
      return out;
    } catch (const zo2zori::MemoryFault& f) {
      ADD_FAILURE() << e.name << ": memory fault at " << std::hex << f.address;
      return out;
    } catch (const lifted::Abort& a) {
      ADD_FAILURE() << e.name << ": abort at " << std::hex << a.address << " reason " << a.reason;
      return out;
    }
    gs.Finish();
    gs.FinishJobs();
    // The record's colour, the banner box's colour of record 25 (row 26), the packet index and the
    // open packet's words.
    *outside += snap.ChangesOutside(
        {{Record(e.row) + 32, 16}, {Record(25) + 32, 16}, {game::kBufferIndex, 4}, {game::kHudStart, 8}});
    out.pixels.clear();
    out.drawn = 0;
    for (u32 y = 0; y < kHeight; ++y) {
      for (u32 x = 0; x < kWidth; ++x) {
        const u32 p = gs.memory.Read(0, 10, x, y, 0);
        out.pixels.push_back(p);
        if (p != kFill) ++out.drawn;
      }
    }
  }
  return out;
}

TEST(ElementsToGs, BothLayoutsDrawTheSamePictureTwice) {
  for (const Element& e : kElements) {
    for (u32 variant : {0u, 1u}) {
      SCOPED_TRACE(e.name);
      SCOPED_TRACE(variant);
      std::string outside;
      const Picture once = Draw(e, variant, 1, 1, &outside);
      const Picture twice = Draw(e, variant, 1, 2, &outside);
      EXPECT_GT(once.drawn, 0u);
      EXPECT_TRUE(once.pixels == twice.pixels) << "the in-between picture differs";
      EXPECT_EQ(outside, "");
    }
  }
}

TEST(ElementsToGs, ShownByteZeroDrawsAndWritesNothing) {
  for (const Element& e : kElements) {
    if (!e.tests_shown) continue;
    SCOPED_TRACE(e.name);
    std::string outside;
    const Picture p = Draw(e, 1, 0, 1, &outside);
    EXPECT_EQ(p.drawn, 0u);
    EXPECT_EQ(outside, "");
  }
}

// The layouts differ on the screen where their elements place different glyphs (the banners and
// TARGET AP's bars follow no layout flag, TARGET AP's frame does).
TEST(ElementsToGs, TheLayoutFlagChangesThePicture) {
  for (const Element& e : kElements) {
    if (e.row >= 23 && e.row <= 26) continue;
    SCOPED_TRACE(e.name);
    std::string outside;
    const Picture plain = Draw(e, 0, 1, 1, &outside);
    const Picture variant = Draw(e, 1, 1, 1, &outside);
    EXPECT_FALSE(plain.pixels == variant.pixels);
  }
}

// VS P1's label as the GS draws it: sheet 0 in the variant layout, sheet 1 in the plain one (the
// sheets' green channels 0x30 and 0x60 modulated by the colour's 0x60: 0x24 and 0x48), opaque
// over the fill. Pixel (220, GS row 25) lies inside the 60 x 20 label at (196, 40).
TEST(ElementsToGs, VsP1LabelComesFromTheLayoutsSheet) {
  for (u32 variant : {1u, 0u}) {
    SCOPED_TRACE(variant);
    std::string outside;
    const Picture p = Draw(kElements[1], variant, 1, 1, &outside);
    const u32 pixel = p.pixels[25 * kWidth + 220];
    EXPECT_EQ(pixel >> 8 & 0xFF, variant != 0 ? 0x24u : 0x48u);
    EXPECT_EQ(pixel >> 16 & 0xFF, 0u);
    EXPECT_EQ(p.pixels[25 * kWidth + 100], kFill) << "left of the label";
  }
}

// The dark boxes of rows 24 and 26 subtract 64 from every colour channel of the picture, at their
// fixed places and outside the frames (the element lies at (200, 150)): row 24's box covers HUD
// (204, 180)-(376, 248), pixel (300, GS row 115); row 26's (144, 172)-(496, 256), pixel (150, 120).
TEST(ElementsToGs, DarkBoxesSubtractTheirGrey) {
  struct Case {
    const Element& element;
    u32 x, y;
  };
  for (const Case& k : {Case{kElements[10], 300, 115}, Case{kElements[12], 150, 120}}) {
    SCOPED_TRACE(k.element.name);
    std::string outside;
    const Picture p = Draw(k.element, 0, 1, 1, &outside);
    EXPECT_EQ(p.pixels[k.y * kWidth + k.x] & 0xFFFFFF, 0x806050u);
    EXPECT_EQ(p.pixels[k.y * kWidth + 630] & 0xFFFFFF, kFill & 0xFFFFFF) << "right of the box";
  }
}

}  // namespace
