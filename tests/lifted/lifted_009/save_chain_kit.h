// What the chain tests of a kind E save write share (the save writer's own and the save screen's
// card step routines'): the game data the file names and the icon header come from, the main data
// and icon model buffers, and the run of the independent writer 001af458_save_model.py that gives
// the files the card folder must hold.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_009/001af458_kit.h"
#include "tests/lifted/lifted_019/card_server_kit.h"
#include "tests/lifted/lifted_022/libc_kit.h"
#include "tests/support/capture.h"

namespace save_layer {


inline constexpr u32 kMainData = 0x01330000, kIconModel = 0x01340000, kHeader = 0x01320000;

inline std::vector<u8> Model(const std::string& what) {
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_009/001af458_save_model.py";
  int status = 0;
  const std::string text = CommandOutput("python3 " + script + " " + what + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::vector<u8> out;
  for (size_t i = 0; i + 1 < text.size() && text[i] != '\n'; i += 2) {
    out.push_back(static_cast<u8>(std::stoul(text.substr(i, 2), nullptr, 16)));
  }
  return out;
}

inline std::vector<u8> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// The game data the names and the header come from (fixtures by the model's rules), with the C
// library's state record and the format engine's tables that the names are printed through.
inline void GameData() {
  PutCardNames();
  PutJumpTable(game::kWriterSteps, {0x001AFD40, 0x001AFDA0, 0x001AFE60, 0x001AFEA0, 0x001AFF00, 0x001AFF40, 0x001AFFA0,
                            0x001B0060, 0x001B00A0, 0x001B0160, 0x001B01A0});
  PutJumpTable(game::kFailureTable, {0x001B15D0, 0x001B1600, 0x001B1650, 0x001B16A0, 0x001B16F0});
  for (u32 i = 0; i < 176; ++i) Put8(0x00434DE0 + i, static_cast<u8>(37 * i + 11));
  for (u32 i = 0; i < 36; ++i) Put8(0x00434ED0 + i, static_cast<u8>(i < 33 ? 3 * i + 0x21 : 0xEE));
  PutString(game::kIconNameE, "ICONSAVE");
  PutString(0x00440AB8, "PS2D");
  Put8(0x00440ABC, 0x5A);
  Put8(0x00440A9B, 0);
  // The card layer's own operation table (its idle entries at the block that answers 0).
  PutCardOperationTable();
}

inline void SaveBuffers() {
  for (u32 i = 0; i < 32; ++i) Put8(kMainData + i, static_cast<u8>(3 * i));
  for (u32 i = 0; i < 16384; ++i) Put8(kMainData + 0x20 + i, static_cast<u8>(131 * i + 17 * (i >> 7)));
  for (u32 s = 0; s < 256; ++s) Put32(kMainData + 0x4020 + 4 * s, static_cast<u32>(2654435761u * s));
  for (u32 i = 0; i < 0x9240; ++i) Put8(kIconModel + i, static_cast<u8>(13 * i + 5));
  Put32(kIconModel + 4, 2);
  Put32(kIconModel + 16, 3);
  const u32 a = kIconModel + 20 + 4 * 3 * (2 * 2 + 4);
  Put32(a + 16, 2);
  Put32(a + 20 + 4, 1);
  Put32(a + 20 + 16 + 4, 3);
}

}  // namespace save_layer
