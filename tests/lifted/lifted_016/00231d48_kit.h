// What the tests of the submenu direct drawing slice (generated/guest/lifted_016/00231d48.cpp)
// share: the menu direct GIF buffer laid in the scratchpad, the routines' addresses, the drawer's
// kind table, the reading of a sent packet by the independent GIF reader (00231d48_gif_model.py),
// and the software GS set up as the submenu draws into it (frame at 0, 640 pixels wide, the menu's
// drawing offsets).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/gs/gs.h"
#include "host/kernel/devices.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/model_rows.h"
#include "zo2zori/types.h"

namespace zo2zori::testing::direct2d {

// The buffer pair: its words, and the two scratchpad buffers the tests give it.
inline constexpr u32 kBuffer0 = 0x70000800, kBuffer1 = 0x70001800;
inline constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;

// The drawer's kind table of the game's data (kind 1 to 9 at 0x4366f0): the draw cases inside
// the drawer, as the game's data holds them.
inline constexpr u32 kKindCases[9] = {0x002322F4, 0x00232334, 0x0023236C, 0x0023237C, 0x00232304,
                                      0x002323CC, 0x002323DC, 0x002323EC, 0x002323FC};
inline void LayKindTable() {
  PutJumpTable(game::kKindTable4366F0, {kKindCases[0], kKindCases[1], kKindCases[2], kKindCases[3], kKindCases[4],
                                        kKindCases[5], kKindCases[6], kKindCases[7], kKindCases[8]});
}

inline void LayBuffers(u32 index = 0) {
  Put32(game::kBufferTable, kBuffer0);
  Put32(game::kBufferTable + 4, kBuffer1);
  Put32(game::kGifHalfIndex, index);
}
inline u32 BufferOf(u32 index) { return index == 0 ? kBuffer0 : kBuffer1; }

// The independent reader's lines for the packet of qwc quadwords at address.
inline std::vector<std::string> ReadPacket(u32 address, u32 qwc) {
  std::string input;
  for (const u32 w : GetWords(address, 4 * qwc)) {
    char word[16];
    std::snprintf(word, sizeof word, "%x ", w);
    input += word;
  }
  const std::string text =
      ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/00231d48_gif_model.py", input + "\\n");
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// The software GS as the submenu draws into it: FRAME_1 at 0, 640 wide, PSMCT32; the menu's
// offsets (1728, 1936); scissor over 640 x 224; ZBUF_1 at page 0x50 with Z writes masked; no
// test; the frame filled with kFill.
inline constexpr u32 kFrameWidth = 640, kFrameHeight = 224, kFill = 0x11223344;
inline gs::Gs& MenuGs() {
  InstallDevices();
  gs::Gs& gs = gs::TheGs();
  gs.WriteRegister(0x4C, u64{10} << 16);                  // FRAME_1
  gs.WriteRegister(0x18, 0x6C00 | u64{0x7900} << 32);     // XYOFFSET_1
  gs.WriteRegister(0x4E, 0x50 | u64{1} << 32);            // ZBUF_1, ZMSK
  gs.WriteRegister(0x40, u64{kFrameWidth - 1} << 16 | u64{kFrameHeight - 1} << 48);  // SCISSOR_1
  gs.WriteRegister(0x47, 0);                              // TEST_1
  for (u32 y = 0; y < kFrameHeight; ++y)
    for (u32 x = 0; x < kFrameWidth; ++x) gs.memory.Write(0, 10, x, y, 0, kFill);
  return gs;
}
inline u32 FramePixel(const gs::Gs& gs, u32 x, u32 y) { return gs.memory.Read(0, 10, x, y, 0); }
// The pixels of the frame that differ from `inside` within [x0, x1) x [y0, y1) and from kFill
// outside it (colour bits only when rgb_only).
inline u32 WrongPixels(const gs::Gs& gs, u32 x0, u32 y0, u32 x1, u32 y1, u32 inside, bool rgb_only = false) {
  const u32 mask = rgb_only ? 0xFFFFFF : 0xFFFFFFFF;
  u32 wrong = 0;
  for (u32 y = 0; y < kFrameHeight; ++y)
    for (u32 x = 0; x < kFrameWidth; ++x) {
      const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      wrong += (FramePixel(gs, x, y) & mask) != ((in ? inside : kFill) & mask);
    }
  return wrong;
}

}  // namespace zo2zori::testing::direct2d
