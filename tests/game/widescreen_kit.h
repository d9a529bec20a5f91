// What the widescreen layer's tests share: the game layer's test (stand-ins of the game's routines,
// the fake display, a fresh settings file) with the layer registered, the picture aspect set as the
// player sets it, menu windows placed in the game's window table, window draws that append to the
// menu packet pointer, GIF data built from tags and quadwords, and single HUD vertices to rewrite.
#pragma once

#include <string>
#include <vector>

#include "game/widescreen.h"
#include "game/widescreen_gif.h"
#include "game/widescreen_hud.h"
#include "game/widescreen_menu.h"
#include "tests/game/game_kit.h"
#include "tests/gs/gs_kit.h"

namespace kv2::test {

using zo2zori::testing::gs_kit::Gif;
using zo2zori::testing::gs_kit::Regs;
using zo2zori::testing::gs_kit::Tag;

inline constexpr u32 kMenuFrameStart = 0x1ec3a0;
inline constexpr u32 kWindow3Slice = 0x1b57d0;
inline constexpr u32 kWindowBorder = 0x1b6580;
inline constexpr u32 kWindowAlt = 0x1b6ed8;
inline constexpr u32 kVignette = 0x1feae0;
inline constexpr u32 kVignetteClipped = 0x1feca0;
inline constexpr u32 kGarageModel = 0x1dfcb0;
inline constexpr u32 kPath3Send = 0x10a980;
inline constexpr u32 kMenuSendRoutine = 0x232688;
inline constexpr u32 kMenuRegister = 0x232440;
inline constexpr u32 kSubMenuSend = 0x248778;
inline constexpr u32 kPacketPointer = 0x3f8910;
// Where the tests' menu packets and window objects lie.
inline constexpr u32 kMenuPackets = 0x00600000;
inline constexpr u32 kWindowObjects = 0x00500000;

// HUD slots with known "corners" defaults: left, right, and none (centre).
inline constexpr u32 kApSlot = 0x1160e0;
inline constexpr u32 kRadarSlot = 0x115ca8;
inline constexpr u32 kTimerSlot = 0x117d80;

// A scope of the mission HUD's element slot, its cell found from the batch.
DrawScope HudScope(u32 slot, const char* cell = "??");

class WidescreenTest : public GameLayerTest {
 protected:
  // The fake display open, the game layer registered (so the widescreen layer with it).
  void SetUp() override;

  // "aspect" as the player sets it ("16:9", "auto", ...); with auto the window's size decides.
  void Aspect(const std::string& value);
  void WindowSize(int width, int height);

  // A window object with id in the window table's slot, its rectangle in pixels and frame lines
  // (the frame's reach beyond the edges, pixels).
  void PlaceWindow(u32 slot, u32 id, float left, float top, float right, float bottom, float reach_left = 0,
                   float reach_right = 0);
  // Every call of the routine appends bytes at the menu packet pointer.
  void Appends(u32 routine, u32 bytes);
  // A call of address from ra with the arguments.
  void Call(u32 address, std::initializer_list<u64> args, u32 ra = 0x00100000);
  // A menu frame start: the packet pointer back at kMenuPackets.
  void StartFrame();
  // A window draw from a menu routine: its record, or null.
  const MenuDrawRecord* DrawWindow(u32 routine, u32 id);
};

// One vertex of each form the walk reads, at (x, y): a PACKED XYZ2, a PACKED XYZF2, an A+D XYZ2 and
// a REGLIST XYZ2 (each in its own tag). The x and y the rewrite left in each.
struct VertexForm {
  const char* name;
  std::vector<u32> words;
  u32 x_word, y_word;  // word indexes of x and y
  bool packed;
};
std::vector<VertexForm> VertexForms(u32 x, u32 y);
u32 XOf(const VertexForm& form);
u32 YOf(const VertexForm& form);

// Rewrites words as a whole stream.
void Rewrite(std::vector<u32>& words, const AspectScale& scale, const DrawScope& scope, bool transform = true,
             bool clamp = false, bool header = false);

}  // namespace kv2::test
