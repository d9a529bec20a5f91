// The layout of one menu frame as the game builds it: the packet range each window and backdrop
// appended to the menu display list, the window's kind (backdrop, full-width bar, header pieces,
// centred window, side panel) and edges, the rectangles of the centred (modal) windows, and the
// frame's two flags: a 3D machine model is shown (garage), and a full-width footer was drawn.
//
// The EE thread builds g_menu_frame inside the menu overrides. The PATH2 filter, which may run on
// the VIF1 worker while the EE thread already builds the next frame, never reads it: after every
// change the EE thread publishes an immutable copy, and the frame before the last start stays
// published too. The filter takes the copy whose records hold the data's address.
#pragma once

#include <memory>
#include <vector>

#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace kv2 {

// Guest data of the menus.
inline constexpr u32 kMenuPacketPointer = 0x3f8910;  // u32: where the next menu packet is written
inline constexpr u32 kMenuWindowTable = 0x1d1da00;   // 128 u32 pointers to window objects
inline constexpr u32 kMenuWindowCount = 128;

// Window kinds.
enum MenuKind : u32 {
  kMenuBackdrop = 0,    // stays stretched over the whole screen
  kMenuFullWidth = 1,   // header over the middle or footer across the screen: both halves pinned
  kMenuHeaderLeft = 2,  // anchored left
  kMenuHeaderRight = 3, // anchored right
  kMenuCentred = 4,     // stays centred
  kMenuSidePanel = 5,   // to its side when the garage flag is set, else centred
};

struct MenuDrawRecord {
  u32 begin = 0;  // the menu packet pointer before the draw
  u32 end = 0;    // and after it: the record covers [begin, end)
  u32 kind = 0;
  i32 left = 0;   // the window's edges in GS units
  i32 right = 0;
  u32 side = 0;   // 0 centre, 1 left, 2 right
};

// x in screen pixels (0 to 640), y in field lines (0 to 224).
struct ModalRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct MenuFrameState {
  bool garage = false;
  bool wide_window = false;
  std::vector<MenuDrawRecord> draws;
  std::vector<ModalRect> modals;

  // The point (pixels, field lines) lies within 4 of a modal rectangle.
  bool InsideModal(float x, float y) const;
  // The first record with begin <= address < end, or null.
  const MenuDrawRecord* RecordFor(u32 address) const;
};

extern MenuFrameState g_menu_frame;

// The frame state the PATH2 filter uses for data read from address: the published frame whose
// records hold it (the one being built first, then the one before), else the one being built;
// with the record found, or null.
struct MenuFrameView {
  std::shared_ptr<const MenuFrameState> frame;
  const MenuDrawRecord* window = nullptr;
};
MenuFrameView PublishedMenuFrameFor(u32 address);

// A new menu frame: both flags cleared, both lists emptied (their storage kept).
void StartMenuFrame();
// The frame shows a 3D machine model.
void SetMenuGarage();
// Runs a window routine (the window whose id is a0) and records what it appended.
void RecordMenuWindowDraw(lifted::Context& ctx, zo2zori::HostFunction routine);
// Runs a backdrop vignette routine and records what it appended as a backdrop.
void RecordMenuVignetteDraw(lifted::Context& ctx, zo2zori::HostFunction routine);

}  // namespace kv2
