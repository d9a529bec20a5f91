// The fixture the grid tool screens' tests share (generated/guest/lifted_016/00238658.cpp): the
// grid block, its undo copy, the bit buffer and the second input record at their work-area words,
// a grid view whose cursor words the tests move, stand-ins for the grid services doing
// the services' work, a pad walker that counts the button frames as the submenu pad input
// does, and the independent model of the bitmap work (00238658_model.py).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing::grid_tools {

// The fixture's guest addresses.
constexpr u32 kBlock = 0x01100000, kUndo = 0x01108000, kBits = 0x01110000, kAux = 0x01111000, kCell = 0x01112000,
              kItem = 0x01113000, kMessage = 0x01114000, kView = 0x01115000, kCurX = 0x01116000,
              kCurY = 0x01116004, kOverlay = 0x01117000, kMenu = 0x01118000, kHeapBlock = 0x01120000,
              kHeapBlock2 = 0x01130000;
constexpr u32 kCounter = kMenu + 160, kPending = kMenu + 164, kValue = kMenu + 176;
constexpr u32 kGrid = kBlock + 32, kBlockBytes = 0x4420;
constexpr u32 kNone = 0xFFFFFFFF;
constexpr u64 kMinus1 = ~u64{0};

inline u32 Cell(u32 x, u32 y) { return kGrid + y * 128 + x; }

// The work area, an empty grid, a grid view at the cursor (x, y) and an overlay cell whose
// 128 x 128 bitmap record lies at its +16.
inline void PutWorkArea(u32 x = 0, u32 y = 0) {
  Poison(kBlock, kBlockBytes, 0);
  Poison(kUndo, kBlockBytes, 0);
  Poison(kBits, 2048, 0);
  Poison(kAux, 128, 0);
  Poison(kView, 256, 0);
  Poison(kOverlay, 256, 0);
  Poison(game::kUp, 16, 0);
  Put32(game::kGridWord, kBlock);
  Put32(game::kWorkArea1, kUndo);
  Put32(game::kBitBufferWord, kBits);
  Put32(game::kAuxWord, kAux);
  PutRecord(kView, {U32(132, kCurX), U32(136, kCurY)});
  Put32(kCurX, x);
  Put32(kCurY, y);
  PutRecord(kOverlay, {U8(0, 9), U8(1, 1), U32(16, kBits), U32(20, 2048), U32(36, 128), U32(40, 128)});
}

inline void MoveCursor(u32 x, u32 y) {
  Put32(kCurX, x);
  Put32(kCurY, y);
}

// A grid of values 0 .. kinds - 1 from a small linear congruential sequence.
inline std::vector<u8> NoiseGrid(u32 seed, u32 kinds) {
  std::vector<u8> g(16384);
  u32 s = seed;
  for (u8& v : g) {
    s = s * 1103515245u + 12345u;
    v = static_cast<u8>((s >> 16) % kinds);
  }
  return g;
}
inline void PutGrid(const std::vector<u8>& g) { PutBytes(kGrid, g); }
inline std::vector<u32> GridWords() { return GetWords(kGrid, 4096); }
inline std::string Hex(const std::vector<u8>& g) {
  std::string s;
  char b[3];
  for (u8 v : g) {
    std::snprintf(b, sizeof b, "%02x", v);
    s += b;
  }
  return s;
}

inline std::vector<u32> Model(const std::string& command) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00238658_model.py",
                   std::vector<std::string>{command})[0];
}

// The grid services as the routines do their work: the byte at (a0, a1), a store of a2's low
// byte there, and the paint from a bitmap.
inline void AddGridServices(StandIns& s) {
  s.Add(game::kGridGet, [](lifted::Context& c) {
    c.gpr[lifted::kV0] = Get8(Get32(game::kGridWord) + 32 + static_cast<u32>(c.gpr[lifted::kA1]) * 128 +
                              static_cast<u32>(c.gpr[lifted::kA0]));
  });
  s.Add(game::kGridPut, [](lifted::Context& c) {
    Put8(Get32(game::kGridWord) + 32 + static_cast<u32>(c.gpr[lifted::kA1]) * 128 +
             static_cast<u32>(c.gpr[lifted::kA0]),
         static_cast<u8>(c.gpr[lifted::kA2]));
  });
  s.Add(game::kPaintBits, [](lifted::Context& c) {
    const u32 bits = static_cast<u32>(c.gpr[lifted::kA0]);
    for (u32 j = 0; j < 16384; ++j) {
      if ((Get8(bits + j / 8) >> (j % 8)) & 1)
        Put8(Get32(game::kGridWord) + 32 + j, static_cast<u8>(c.gpr[lifted::kA1]));
    }
  });
}

// The set points of the 128 x 128 bitmap at kBits.
inline std::set<std::pair<u32, u32>> BitmapPoints() {
  std::set<std::pair<u32, u32>> out;
  const std::vector<u8> b = GetBytes(kBits, 2048);
  for (u32 y = 0; y < 128; ++y)
    for (u32 x = 0; x < 128; ++x)
      if ((b[y * 16 + x / 8] >> (x % 8)) & 1) out.insert({x, y});
  return out;
}

// The pad counters as the submenu pad input keeps them, one frame at a time: 0 while up, 1 on
// the first frame down, counting to 254, then 249 in place of 255.
class PadWalker {
 public:
  // The buttons held this frame, by counter address (0x426110 UP ... 0x426117 CIRCLE).
  void Step(std::initializer_list<u32> held) {
    for (u32 i = 0; i < 16; ++i) {
      bool down = false;
      for (u32 h : held) down = down || h == 0x00426110 + i;
      u32 v = Get8(game::kUp + i);
      v = down ? (v == 0 ? 1 : v + 1) : 0;
      if (v == 255) v = 249;
      Put8(game::kUp + i, static_cast<u8>(v));
    }
  }
};

// One frame of a screen: the handler in the cell's word +4, called as the cell runner does.
inline void RunFrame(u32 cell) { Call(Get32(cell + 4), {cell}); }

// The arguments a0-a3, t0, t1 of a recorded call.
inline std::vector<u64> Args6(const RecordedCall& r) {
  return {r.Arg(0), r.Arg(1), r.Arg(2), r.Arg(3), r.Arg(4), r.Arg(5)};
}

}  // namespace zo2zori::testing::grid_tools
