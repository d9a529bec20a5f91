// The two senders of the submenu 2D layer's packets as the routines do their work, stand-ins for
// the tests of the packet builders: the packet sender keeps the a0 quadwords at the current
// MenuDirectGifBuffer and flips the index, the GS register writer keeps its register and value,
// writes its own 32 bytes at the current buffer and flips the index; and the packets walked by
// the independent GIF decoder 00234dd0_gif_decoder.py.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {

inline constexpr u32 kGifBuffer0 = 0x70000000, kGifBuffer1 = 0x70002000;

struct GifSenders {
  struct Sent {
    u32 ra;
    u32 base;
    std::vector<u32> words;
  };
  std::vector<Sent> packets;
  std::vector<std::pair<u32, u64>> registers;  // {ra, a1} of each register write
  StandIns s;
  static u32 Base() { return Get32(game::kBufferTable + 4 * Get32(game::kGifHalfIndex)); }
  static void Flip() { Put32(game::kGifHalfIndex, 1 - Get32(game::kGifHalfIndex)); }
  GifSenders() {
    Put32(game::kBufferTable, kGifBuffer0);
    Put32(game::kBufferTable + 4, kGifBuffer1);
    Put32(game::kGifHalfIndex, 0);
    Poison(kGifBuffer0, 0x4000, 0xCD);
    s.Add(game::kSend232688, [this](lifted::Context& c) {
      const u32 count = static_cast<u32>(c.gpr[lifted::kA0]);
      packets.push_back({static_cast<u32>(c.gpr[lifted::kRa]), Base(), GetWords(Base(), 4 * count)});
      Flip();
    });
    s.Add(game::kGsRegister, [this](lifted::Context& c) {
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA0]), 0x42u);
      registers.push_back({static_cast<u32>(c.gpr[lifted::kRa]), c.gpr[lifted::kA1]});
      Poison(Base(), 32, 0xAB);
      Flip();
    });
  }
};

// A decoded packet: its tags (nloop eop pre prim flg nreg regs), its loops (for RGBAQ and XYZ2:
// r g b a x y z adc) and the quadwords the walk took against those sent.
struct DecodedGif {
  std::vector<std::vector<u32>> tags, vertices;
  u32 walked = 0, given = 0;
};

inline DecodedGif DecodeGif(const std::vector<u32>& words) {
  std::string input;
  char text[16];
  for (u32 w : words) {
    std::snprintf(text, sizeof text, "%x ", w);
    input += text;
  }
  DecodedGif d;
  const std::string decoder = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00234dd0_gif_decoder.py";
  for (const std::vector<u32>& row : ModelRows(decoder, input + "\\n")) {
    if (row.empty()) continue;
    const std::vector<u32> rest(row.begin() + 1, row.end());
    if (row[0] == 0xA) d.tags.push_back(rest);
    if (row[0] == 0xB) d.vertices.push_back(rest);
    if (row[0] == 0xE) d.walked = rest[0], d.given = rest[1];
  }
  return d;
}

// A vertex row as the decoder gives it: r g b a, X and Y (12.4, low 16 bits), Z, ADC 0.
inline std::vector<u32> GifVertex(u32 r, u32 g, u32 b, u32 a, u32 x, u32 y, u32 z) {
  return {r, g, b, a, x & 0xFFFF, y & 0xFFFF, z, 0};
}

}  // namespace zo2zori::testing
