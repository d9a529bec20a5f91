// What the tests of generated/guest/lifted_017/0024e498.cpp share: stand-ins for the callees that
// are not translated yet (the move-toward routine and the menu sprite writer, each doing what the
// routine does) and the reading of a GIF packet by the independent decoder beside them.
#pragma once

#include <cstdio>
#include <string>

#include "generated/float.h"
#include "lifted/context.h"
#include "tests/support/model_rows.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing::panel {

// The lines of 0024e498_gif_decoder.py for the quadwords of the packet at p.
inline std::string DecodedPacket(u32 p, u32 quadwords) {
  std::string words;
  char b[12];
  for (u32 w : GetWords(p, 4 * quadwords)) {
    std::snprintf(b, sizeof b, "%08x ", w);
    words += b;
  }
  return ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_017/0024e498_gif_decoder.py",
                   words + "\\n");
}

// The move-toward routine: the float at a0 moved toward f12 by f13, stopping at f12.
inline void MoveToward(lifted::Context& c) {
  const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
  const u32 v = Get32(a), t = c.fpr[12], step = c.fpr[13];
  const float fv = generated::FloatValue(v), ft = generated::FloatValue(t);
  u32 n = v;
  if (fv < ft) {
    n = generated::FloatAdd(v, step);
    if (generated::FloatValue(n) > ft) n = t;
  } else if (fv > ft) {
    n = generated::FloatSub(v, step);
    if (generated::FloatValue(n) < ft) n = t;
  }
  Put32(a, n);
}

// One corner's XYZ2 quadword: X x 16 and Y x 16 truncated, the depth truncated, 0.
inline void PutCorner(u32 a, u32 x, u32 y, u32 depth) {
  PutWords(a, {generated::IntFromFloat(generated::FloatMul(x, Bits(16.0f))),
               generated::IntFromFloat(generated::FloatMul(y, Bits(16.0f))), generated::IntFromFloat(depth), 0});
}

// The sprite writer of a textured sprite (a1 is never 0 in these tests): [UV 1], RGBAQ, XYZ2 of
// corner 1, [UV 2], RGBAQ, XYZ2 of corner 2; v0 = a0 + 96.
inline void SpriteWriter(lifted::Context& c) {
  const u32 p = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, setup = static_cast<u32>(c.gpr[lifted::kA1]),
            colour = static_cast<u32>(c.gpr[lifted::kA2]);
  const u32 x = generated::FloatAdd(c.fpr[12], Bits(1728.0f));
  const u32 y = generated::FloatAdd(generated::FloatMul(c.fpr[13], Bits(0.5f)), Bits(1936.0f));
  const u32 x1 = generated::FloatAdd(x, c.fpr[14]);
  const u32 y1 = generated::FloatAdd(generated::FloatMul(generated::FloatAdd(c.fpr[13], c.fpr[15]), Bits(0.5f)),
                                     Bits(1936.0f));
  auto copy = [](u32 to, u32 from) { PutWords(to, GetWords(from, 4)); };
  copy(p, setup);
  copy(p + 16, colour);
  PutCorner(p + 32, x, y, c.fpr[16]);
  copy(p + 48, setup + 16);
  copy(p + 64, colour);
  PutCorner(p + 80, x1, y1, c.fpr[16]);
  c.gpr[lifted::kV0] = p + 96;
}

}  // namespace zo2zori::testing::panel
