// What the tests of the menu 2D drawing core slice (generated/guest/lifted_016/00247d38.cpp)
// share: the routines' addresses, the menu 2D packet buffer pair laid in the scratchpad, and the
// packets handed to the PATH3 send, caught by a recording stand-in and read by the independent GIF
// reader (00231d48_gif_model.py).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::menu2d {

// The buffer pair and the two scratchpad buffers the tests give it.
inline constexpr u32 kBuffer0 = 0x70000400, kBuffer1 = 0x70002000;
inline void LayBuffers(u32 index = 0) {
  Put32(game::kBufferStarts, kBuffer0);
  Put32(game::kBufferStarts + 4, kBuffer1);
  Put32(game::kBufferIndex, index);
}
inline u32 BufferOf(u32 index) { return index == 0 ? kBuffer0 : kBuffer1; }

// One PATH3 send as the stand-in saw it: the buffer, and the packet's words.
struct Sent {
  u32 address = 0;
  std::vector<u32> words;
};

// A recording stand-in for the PATH3 send that keeps each packet's words at the time of the call.
inline void CatchSends(StandIns& s, std::vector<Sent>& sent) {
  s.Add(game::kGifSend, [&sent](lifted::Context& c) {
    const u32 a0 = static_cast<u32>(c.gpr[lifted::kA0]), qwc = static_cast<u32>(c.gpr[lifted::kA1]);
    sent.push_back({a0, GetWords(a0, 4 * qwc)});
  });
}

// The independent reader's lines for each packet, one list a packet.
inline std::vector<std::vector<std::string>> ReadPackets(const std::vector<Sent>& sent) {
  std::string input;
  for (const Sent& p : sent) {
    for (const u32 w : p.words) {
      char word[16];
      std::snprintf(word, sizeof word, "%x ", w);
      input += word;
    }
    input += "\\n";
  }
  const std::string text =
      ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00231d48_gif_model.py", input);
  std::vector<std::vector<std::string>> out(1);
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    out.back().push_back(line);
    if (line.rfind("end ", 0) == 0) out.emplace_back();
    if (end == std::string::npos) break;
    at = end + 1;
  }
  out.pop_back();
  return out;
}

// One line of the reader's output.
inline std::string Line(const char* format, u32 a, u32 b, u32 c = 0, u32 d = 0) {
  char line[96];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  return line;
}
// A position's 12.4 fixed-point value as the reader prints it (its low 16 bits).
inline u32 Fx(double v) { return static_cast<u32>(static_cast<i32>(v * 16)) & 0xFFFF; }

// The reader's lines of one textured sprite: texels (u0, v0) to (u1, v1) in 1/16 texel, at (x, y),
// w x h units, depth z, colour c.
inline void SpriteLines(std::vector<std::string>& out, u32 u0, u32 v0, u32 u1, u32 v1, double x, double y, double w,
                        double h, u32 z, const u32 (&c)[4]) {
  out.push_back("tag 2 1 1 156 0 3 513");
  out.push_back(Line("uv %x %x", u0, v0));
  out.push_back(Line("rgbaq %x %x %x %x", c[0], c[1], c[2], c[3]));
  out.push_back(Line("xyz2 %x %x %x %x", Fx(x + 1728), Fx(y * 0.5 + 1936), z, 0));
  out.push_back(Line("uv %x %x", u1, v1));
  out.push_back(Line("rgbaq %x %x %x %x", c[0], c[1], c[2], c[3]));
  out.push_back(Line("xyz2 %x %x %x %x", Fx(x + 1728 + w), Fx((y + h) * 0.5 + 1936), z, 0));
}

}  // namespace zo2zori::testing::menu2d
