// The submenu bitmap cell: its creation (the record, the stack argument, the calls, a full
// pool), the pixel and its bounds, the clearing and the dotted rectangle bit for bit against the
// independent picture model (00231d48_bitmap_model.py), the loops' budget checks, and the pulse
// step's cycle of red levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_016/00231d48_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace direct2d;

// The cell, the picture and the window word lie far apart, so a write that strays past one of them
// cannot land in another. The largest picture these tests draw on takes 2048 bytes.
constexpr u32 kCell = 0x01038000, kPicture = 0x01100000, kWindow = 0x01200000;

// A bitmap record at kCell + 16 over the picture at kPicture.
u32 PutBitmap(u32 width, u32 height) {
  // The record begins 16 bytes into the cell, the same address the creation test expects
  // kClearBits to be handed. At one bit a pixel the size is width * height / 8, so 16 x 16 gives
  // 32 bytes.
  const u32 r = kCell + 16;
  PutRecord(r, {U32(0, kPicture), U32(4, width * height / 8), U32(8, kWindow), U32(20, width), U32(24, height)});
  return r;
}

// The script gets a single command and its first row comes back as the picture's 32-bit words, so
// callers compare words, and a picture whose size is not a multiple of four has to be padded
// first.
std::vector<u32> Model(const std::string& command) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00231d48_bitmap_model.py",
                   std::vector<std::string>{command})[0];
}

TEST(SubmenuBitmapCell, CreationFillsTheRecordAndClearsThePicture) {
  struct Case {
    u32 width, height, size;
  };
  // The last two cases pin the size arithmetic. 0x10000 * 0x10008 overflows to 0x80000 in 32 bits,
  // and an eighth of that is 0x10000. 0xFFFFFFFD * 3 wraps to 0xFFFFFFF7, which is -9 signed;
  // divided by 8 towards zero it gives -1, where a plain arithmetic shift would give -2 and an
  // unsigned division a large positive number.
  for (const Case& k : {Case{16, 16, 32}, Case{128, 128, 2048}, Case{8, 3, 3}, Case{0x10000, 0x10008, 0x10000},
                        Case{0xFFFFFFFD, 3, 0xFFFFFFFF}}) {
    SCOPED_TRACE(k.width);
    Rows rows({game::kMakeBitmap});
    StandIns s;
    // The two registers spoiled here arrive holding the picture address and the width. A routine
    // that read them again after the allocator call would put 0xBAD, or a size worked out from it,
    // into the record and fail the byte comparison below.
    s.Add(game::kTakeCell, [](lifted::Context& c) {
      c.gpr[lifted::kV0] = kCell;
      c.gpr[lifted::kA1] = 0xBAD;  // the allocator is free to change the argument registers
      c.gpr[lifted::kT1] = 0xBAD;
    });
    s.Add(game::kClearBits);
    Poison(kCell, 256, 0x5A);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {5, kPicture, kWindow, Arg32(0xFFFFFFF0), 144, k.width, k.height, 8});
    // The ninth argument is passed as a doubleword with different halves. The record takes the low
    // one, 9, at cell + 48, and the 7 of the high half must not turn up in the bytes compared.
    SetStackArg(ctx, 0, 0x0000000700000009ull);
    EXPECT_EQ(CallGuest(ctx, game::kMakeBitmap, Returns::kWord).v0, kCell);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kTakeCell, game::kClearBits}));
    EXPECT_EQ(s.Calls(game::kTakeCell)[0].Arg(0), 5u);
    EXPECT_EQ(s.Calls(game::kTakeCell)[0].Ra(), 0x00231D58u);
    EXPECT_EQ(s.Calls(game::kClearBits)[0].Arg(0), kCell + 16);
    EXPECT_EQ(s.Calls(game::kClearBits)[0].Ra(), 0x00231D60u);
    // Starting from the fill value given to the cell before the call, and then comparing the whole
    // 256 bytes, catches a store outside the fields as well as a wrong value in one.
    std::vector<u8> expected(256, 0x5A);
    const auto put32 = [&](u32 at, u32 v) {
      for (u32 b = 0; b < 4; ++b) expected[at + b] = static_cast<u8>(v >> (8 * b));
    };
    expected[0] = 9;
    put32(4, 0x00232118);
    // Word i goes to cell + 16 + 4 * i, so the colour 0x909000 sits at cell + 52 with a red level
    // of 0x90 = 144, the bottom of the pulse. With the direction byte at 64 zero, this is the
    // state in which the first pulse step turns upwards.
    const u32 words[12] = {kPicture, k.size, kWindow, 0xFFFFFFF0, 144, k.width, k.height, 8, 9, 0x909000, 128,
                           0xF5243};
    for (u32 i = 0; i < 12; ++i) put32(16 + 4 * i, words[i]);
    expected[64] = 0;
    expected[65] = 0;
    EXPECT_EQ(GetBytes(kCell, 256), expected) << "bytes 1-3 and 8-15 as the allocator left them";
  }
}

TEST(SubmenuBitmapCell, AFullPoolGivesZeroAndWritesNothing) {
  Rows rows({game::kMakeBitmap});
  StandIns s;
  s.Add(game::kTakeCell, StandIns::Returns(0));
  s.Add(game::kClearBits);
  Poison(0, 0x40, 0x77);
  Poison(kPicture, 64, 0x77);
  EXPECT_EQ(Call(game::kMakeBitmap, {5, kPicture, kWindow, 0, 0, 16, 16, 1}, Returns::kWord).v0, 0u);
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kTakeCell}));
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(Get8(kPicture + i), 0x77);
  for (u32 i = 0; i < 0x40; ++i) EXPECT_EQ(Get8(i), 0x77) << "no record written at cell 0";
}

TEST(SubmenuBitmapCell, APixelSetsItsBitAndOneOutsideChangesNothing) {
  struct Case {
    i32 x, y;
    u32 byte;
    u8 bit;  // 0: nothing changes
  };
  // The byte is y * width / 8 + x / 8 and the bit 1 << (x & 7), so (15, 15) gives byte 30 + 1 = 31
  // and bit 0x80. Without the bounds checks, (16, 0) would set a pixel of row 1, (0, 16) would hit
  // byte 32 just past the picture, and (-8, 3) would reach byte 6 - 1 = 5 and turn its 0x24 into
  // 0x25. The guard bytes around the picture and the preset byte 5 make these visible.
  const Case cases[] = {{0, 0, 0, 1},    {7, 0, 0, 0x80}, {8, 0, 1, 1},  {0, 1, 2, 1}, {15, 15, 31, 0x80},
                        {16, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0}, {0, 16, 0, 0}, {-8, 3, 0, 0},
                        {0x7FFFFFF8, 0, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << "," << k.y);
    Rows rows({game::kSetBit});
    const u32 r = PutBitmap(16, 16);
    Poison(kPicture - 16, 64, 0);
    Put8(kPicture + 5, 0x24);
    Call(game::kSetBit, {r, Arg32(static_cast<u32>(k.x)), Arg32(static_cast<u32>(k.y))});
    std::vector<u8> expected(64, 0);
    expected[16 + 5] = 0x24;
    expected[16 + k.byte] |= k.bit;
    EXPECT_EQ(GetBytes(kPicture - 16, 64), expected);
  }
  // A pixel already set stays as it is; its neighbours too.
  Rows rows({game::kSetBit});
  const u32 r = PutBitmap(16, 16);
  Put8(kPicture + 5, 0x24);
  // Pixel (10, 2) is bit 4 of byte 2 * 2 + 1 = 5, already set in 0x24; toggling it instead of
  // setting it would leave 0x20.
  Call(game::kSetBit, {r, 10, 2});
  EXPECT_EQ(Get8(kPicture + 5), 0x24);
}

TEST(SubmenuBitmapCell, ClearingZeroesExactlyTheSizeFromTheLastByteDown) {
  for (const u32 size : {32u, 3u, 0u}) {
    SCOPED_TRACE(size);
    Rows rows({game::kClearBits});
    const u32 r = kCell + 16;
    PutRecord(r, {U32(0, kPicture), U32(4, size)});
    Poison(kPicture - 16, 80, 0xEE);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    // The first pass moves the buffer word: every later byte is cleared in the new buffer.
    heads.At(2, [](lifted::Context&) { Put32(kCell + 16, kPicture + 1); });
    SetArgs(ctx, {r});
    CallGuest(ctx, game::kClearBits);
    // One budget check a byte, so a size of 0 must leave the loop without a single pass.
    EXPECT_EQ(heads.Count(0x00231EF8), size);
    // With size 3, the first pass clears old byte 2; after the move, new bytes 1 and 0 are old
    // bytes 2 and 1. Old byte 0 therefore keeps 0xEE, which shows that the buffer word is read
    // again on each pass.
    std::vector<u8> expected(80, 0xEE);
    if (size > 0) {
      expected[16 + size - 1] = 0;                               // the first pass, in the old buffer
      for (u32 i = 0; i + 1 < size; ++i) expected[16 + 1 + i] = 0;  // the others in the new one
    }
    EXPECT_EQ(GetBytes(kPicture - 16, 80), expected);
  }
}

TEST(SubmenuBitmapCell, TheDottedRectangleMatchesTheModel) {
  struct Case {
    u32 w, h;
    i32 ax, ay, bx, by;
  };
  // clang-format off
  const Case cases[] = {
      {16, 16, 0, 0, 4, 2},  {16, 16, 3, 3, 0, 0},  {16, 16, 5, 5, 5, 5},    {16, 16, -3, 10, 20, 2},
      {16, 16, 1, 1, 14, 14}, {16, 16, 2, 7, 13, 8}, {128, 128, 10, 100, 127, 3}, {32, 8, 31, 0, 0, 7},
  };
  // clang-format on
  for (const Case& k : cases) {
    char command[96];
    std::snprintf(command, sizeof command, "rect %u %u %d %d %d %d", k.w, k.h, k.ax, k.ay, k.bx, k.by);
    SCOPED_TRACE(command);
    Rows rows({game::kDottedRect, game::kSetBit});
    const u32 r = PutBitmap(k.w, k.h);
    // The 16 bytes after the picture start at zero too, so a dot plotted beyond the last row would
    // show there.
    Poison(kPicture, k.w * k.h / 8 + 16, 0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {r, Arg32(static_cast<u32>(k.ax)), Arg32(static_cast<u32>(k.ay)), Arg32(static_cast<u32>(k.bx)),
                  Arg32(static_cast<u32>(k.by))});
    CallGuest(ctx, game::kDottedRect);
    EXPECT_EQ(GetWords(kPicture, k.w * k.h / 32), Model(command));
    EXPECT_EQ(GetBytes(kPicture + k.w * k.h / 8, 16), std::vector<u8>(16, 0));
    // The loops walk the sorted span in full, including coordinates that get no dot or lie outside
    // the picture: -3 to 20 is 24 passes, not the 16 that fit. Clipping is left to kSetBit, which
    // is why its real routine is registered here as well.
    const u32 across = static_cast<u32>(std::max(k.ax, k.bx) - std::min(k.ax, k.bx) + 1);
    const u32 down = static_cast<u32>(std::max(k.ay, k.by) - std::min(k.ay, k.by) + 1);
    EXPECT_EQ(heads.Count(0x00231FD8), across);
    EXPECT_EQ(heads.Count(0x00232020), across);
    EXPECT_EQ(heads.Count(0x00232068), down);
    EXPECT_EQ(heads.Count(0x002320B0), down);
  }
}

TEST(SubmenuBitmapCell, DrawingClearingAndDrawingAgainMatchesTheModel) {
  struct Case {
    u32 w, h;
    const char* steps;
  };
  const Case cases[] = {
      {16, 16, "pixels 1 1 2 2 15 15; rect 0 0 4 2; clear; rect 3 3 0 0"},
      {128, 128, "rect 0 0 127 127; pixels 64 64 65 64; clear; pixels 127 0; rect 120 5 130 -4"},
      {8, 3, "rect 0 0 7 2; clear; clear; pixels 7 2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.steps);
    Rows rows({game::kDottedRect, game::kSetBit, game::kClearBits});
    const u32 r = PutBitmap(k.w, k.h);
    const u32 size = k.w * k.h / 8;
    Poison(kPicture, size, 0x5A);  // the first step clears what a previous picture left
    Poison(kPicture + size, 16, 0x77);
    Call(game::kClearBits, {r});
    std::string steps = k.steps;
    size_t at = 0;
    // Steps are split at semicolons, and the last one, having none, runs to the end of the string.
    // Setting the position to end + 1 then goes past the size and stops the loop.
    while (at < steps.size()) {
      size_t end = steps.find(';', at);
      if (end == std::string::npos) end = steps.size();
      std::istringstream in(steps.substr(at, end - at));
      std::string op;
      in >> op;
      std::vector<i32> n;
      for (i32 v; in >> v;) n.push_back(v);
      if (op == "clear") {
        Call(game::kClearBits, {r});
      } else if (op == "rect") {
        Call(game::kDottedRect, {r, Arg32(static_cast<u32>(n[0])), Arg32(static_cast<u32>(n[1])),
                           Arg32(static_cast<u32>(n[2])), Arg32(static_cast<u32>(n[3]))});
      } else {
        for (size_t i = 0; i + 1 < n.size(); i += 2)
          Call(game::kSetBit, {r, Arg32(static_cast<u32>(n[i])), Arg32(static_cast<u32>(n[i + 1]))});
      }
      at = end + 1;
    }
    const std::string command = "new " + std::to_string(k.w) + " " + std::to_string(k.h) + "; " + k.steps;
    // The model answers in whole words, so the 3 bytes of the 8 x 3 picture are padded to 4 with
    // zero before the comparison.
    std::vector<u8> bytes = GetBytes(kPicture, size);
    bytes.resize((size + 3) / 4 * 4, 0);
    EXPECT_EQ(WordsOf(bytes), Model(command));
    EXPECT_EQ(GetBytes(kPicture + size, 16), std::vector<u8>(16, 0x77)) << "nothing past the picture";
  }
}

TEST(SubmenuBitmapCell, TheRectanglePlotsCornersThenEdgesInOrder) {
  Rows rows({game::kDottedRect});
  StandIns s;
  s.Add(game::kSetBit);
  const u32 r = PutBitmap(16, 16);
  // The corners are given in reverse and must come out sorted as x 1 to 4 and y 0 to 3. Edges take
  // each second coordinate from the lower end, here 1 and 3 across and 0 and 2 down; the far
  // corners 4 and 3 are set by the four corner calls alone.
  Call(game::kDottedRect, {r, 4, 3, 1, 0});
  std::vector<std::string> got;
  for (const RecordedCall& c : s.Calls(game::kSetBit)) {
    EXPECT_EQ(c.Arg(0), r);
    // The return address, taken relative to a fixed base, tells the call sites apart, so the same
    // point plotted as a corner and again by an edge remains two distinct entries.
    got.push_back(std::to_string(static_cast<i64>(c.Arg(1))) + "," + std::to_string(static_cast<i64>(c.Arg(2))) +
                  "@" + std::to_string(c.Ra() - 0x231F20));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1,0@16", "4,0@24", "1,3@32", "4,3@40",   // corners
                                           "1,0@48", "3,0@48",                       // top
                                           "1,3@56", "3,3@56",                       // bottom
                                           "4,0@64", "4,2@64",                       // right
                                           "1,0@72", "1,2@72"}));                    // left
}

TEST(SubmenuBitmapCell, ThePulseCyclesTheRedLevelAndKeepsGreenAndBlue) {
  // The cycle from creation: 144 (the turn), 152 ... 248, 255, 247 ... 151, 144.
  std::vector<u32> cycle{144};
  // Rising, 248 + 8 = 256 is capped at 255 and the direction turns; falling then runs from 247,
  // and 151 - 8 = 143 is raised to 144, where it turns again.
  for (u32 v = 152; v <= 248; v += 8) cycle.push_back(v);
  cycle.push_back(255);
  for (u32 v = 247; v >= 151; v -= 8) cycle.push_back(v);
  cycle.push_back(144);
  ASSERT_EQ(cycle.size(), 29u);
  Rows rows({game::kPulseStep232118});
  Put32(kCell + 52, 0x909000 | 0x2B);
  Put8(kCell + 64, 0);
  Put8(kCell + 65, 0x3C);
  for (size_t n = 0; n < cycle.size(); ++n) {
    Call(game::kPulseStep232118, {kCell});
    ASSERT_EQ(Get32(kCell + 52), cycle[n] << 16 | 0x902B) << "call " << n + 1;
  }
  EXPECT_EQ(Get8(kCell + 64), 1) << "rising again after the 28-call cycle";
  EXPECT_EQ(Get8(kCell + 65), 0x3C);

  struct Case {
    u32 colour;
    u8 direction;
    u32 colour_after;
    u8 direction_after;
  };
  // The level is the signed upper half of the colour word, and a direction byte other than zero
  // means rising. Hence 0xFFFF is -1, which rises to 7 or, falling to -9, is raised to 144. The
  // direction byte is written at a turn: 2 and 0xFF survive a plain step, but a cap stores 0 and a
  // floor stores 1.
  const Case cases[] = {
      {200u << 16 | 0x1234, 2, 208u << 16 | 0x1234, 2},  // 2 is rising
      {0x01640000, 1, 255u << 16, 0},                    // 356 rising: bits 24-31 cleared
      {300u << 16 | 0xFFFF, 1, 255u << 16 | 0xFFFF, 0},
      {150u << 16, 0, 144u << 16, 1},
      {153u << 16 | 7, 0, 145u << 16 | 7, 0},
      {0xFFFF0000, 0xFF, 0x00070000, 0xFF},  // -1 rising: 7
      {0xFFFF0000, 0, 144u << 16, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.colour);
    Put32(kCell + 52, k.colour);
    Put8(kCell + 64, k.direction);
    Call(game::kPulseStep232118, {kCell});
    EXPECT_EQ(Get32(kCell + 52), k.colour_after);
    EXPECT_EQ(Get8(kCell + 64), k.direction_after);
  }
}

}  // namespace
}  // namespace zo2zori::testing
