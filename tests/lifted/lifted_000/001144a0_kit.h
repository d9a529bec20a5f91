// What the tests of the HUD elements (generated/guest/lifted_000/001144a0.cpp) share: the drawing
// routines they call, the records at fixed guest addresses, the glyphs a glyph stand-in was
// handed, and the GS of the tests that draw for real with its two glyph sheets.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace hud_elements {

using namespace zo2zori::testing;
using lifted::Context;

// One glyph call: place and size (a0 .. a3), texel corner (f0, f1, as integers) and the sheet (t0).
struct Glyph {
  u32 x, y, w, h, u, v;
  u64 tex;
  bool operator==(const Glyph&) const = default;
};

inline Glyph GlyphOf(const RecordedCall& g) {
  float u, v;
  std::memcpy(&u, &g.fpr[0], 4);
  std::memcpy(&v, &g.fpr[1], 4);
  return {static_cast<u32>(g.Arg(0)), static_cast<u32>(g.Arg(1)), static_cast<u32>(g.Arg(2)),
          static_cast<u32>(g.Arg(3)), static_cast<u32>(u), static_cast<u32>(v), g.Arg(4)};
}

// The glyphs from the call with index from on.
inline std::vector<Glyph> GlyphsFrom(const StandIns& s, size_t from) {
  std::vector<Glyph> out;
  const auto& calls = s.Calls(game::kGlyph);
  for (size_t i = from; i < calls.size(); ++i) out.push_back(GlyphOf(calls[i]));
  return out;
}

inline u32 Word(const std::vector<u8>& w, size_t at) {
  return w[at] | w[at + 1] << 8 | w[at + 2] << 16 | static_cast<u32>(w[at + 3]) << 24;
}

// The GS of the tests that draw for real: FRAME_1 page 0, 640 wide, CT32; XYOFFSET_1 (1728,
// 1936); SCISSOR_1 640 x 224; TEST_1 none.
inline zo2zori::gs::Gs& HudGs() {
  zo2zori::InstallDevices();
  zo2zori::gs::Gs& gs = zo2zori::gs::TheGs();
  gs.WriteRegister(0x4C, 0 | u64{10} << 16);
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);
  gs.WriteRegister(0x40, 0 | u64{639} << 16 | u64{0} << 32 | u64{223} << 48);
  gs.WriteRegister(0x47, 0);
  return gs;
}

// The two glyph sheets, 256 x 256 32-bit texels each: block 0x1000 in red, 0x1800 in green.
inline void PaintSheets(zo2zori::gs::Gs& gs, u32 red, u32 green) {
  for (u32 y = 0; y < 256; ++y) {
    for (u32 x = 0; x < 256; ++x) {
      gs.memory.Write(0x1000, 4, x, y, 0, red);
      gs.memory.Write(0x1800, 4, x, y, 0, green);
    }
  }
}

}  // namespace hud_elements
