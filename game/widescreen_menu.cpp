// The menu frame's layout as the game builds it, and its publication for the PATH2 filter (see
// widescreen_menu.h).
#include "game/widescreen_menu.h"

#include <cmath>
#include <mutex>

#include "game/widescreen_memory.h"
#include "host/base/reset.h"
#include "zo2zori/memory.h"

namespace kv2 {

// Brackets each guest menu draw with two reads of the packet pointer, so a packet address can
// later be traced back to the window or backdrop that wrote it. StartMenuFrame must run before a
// frame's first draw, or its records pile onto the previous frame's. Each recorded draw and
// SetMenuGarage changes g_menu_frame and then publishes a full copy. Lookups touch only those
// copies, and g_published_lock guards just the two pointers to them.
MenuFrameState g_menu_frame;

namespace {

// The published copies: of the frame being built, and of the frame before the last start.
std::mutex g_published_lock;
std::shared_ptr<const MenuFrameState> g_published;
std::shared_ptr<const MenuFrameState> g_published_before;

void Publish() {
  // Copied before the lock is taken, so a reader waits only for the pointer move.
  auto copy = std::make_shared<const MenuFrameState>(g_menu_frame);
  std::lock_guard<std::mutex> lock(g_published_lock);
  g_published = std::move(copy);
}

u32 PacketPointer() { return static_cast<u32>(zo2zori::GuestMemory().Read(kMenuPacketPointer, 4)); }

// The first window object in the table whose id is id; 0 when none.
u32 FindWindow(u32 id) {
  for (u32 i = 0; i < kMenuWindowCount; ++i) {
    u32 object = 0, object_id = 0;
    // Null and unreachable entries are skipped, so a returned 0 can only mean that no window
    // matched.
    if (!PeekU32(kMenuWindowTable + 4 * i, &object) || object == 0) continue;
    if (PeekU32(object, &object_id) && object_id == id) return object;
  }
  return 0;
}

// Pixels to 12.4 fixed point with the screen's left edge at 0x6c00: 0 gives 0x6c00, 320 gives
// 0x8000 and 640 gives 0x9400.
i32 GsX(float pixels) { return static_cast<i32>(std::lround(pixels * 16.0f)) + 0x6c00; }

void ResetMenuFrame() {
  g_menu_frame = MenuFrameState{};
  std::lock_guard<std::mutex> lock(g_published_lock);
  g_published.reset();
  g_published_before.reset();
}

const zo2zori::testing::ResetHook kReset("kv2 widescreen menu", 42, ResetMenuFrame);

}  // namespace

bool MenuFrameState::InsideModal(float x, float y) const {
  for (const ModalRect& r : modals) {
    if (r.x0 - 4 <= x && x <= r.x1 + 4 && r.y0 - 4 <= y && y <= r.y1 + 4) return true;
  }
  return false;
}

const MenuDrawRecord* MenuFrameState::RecordFor(u32 address) const {
  for (const MenuDrawRecord& record : draws) {
    if (record.begin <= address && address < record.end) return &record;
  }
  return nullptr;
}

MenuFrameView PublishedMenuFrameFor(u32 address) {
  std::shared_ptr<const MenuFrameState> building, before;
  {
    std::lock_guard<std::mutex> lock(g_published_lock);
    building = g_published;
    before = g_published_before;
  }
  if (building == nullptr) {
    // Stands in before the first publication and after a reset, so the returned view's frame is
    // never null.
    static const std::shared_ptr<const MenuFrameState> kNone = std::make_shared<const MenuFrameState>();
    building = kNone;
  }
  // The record points into this copy's own list, so it stays valid only while the view's frame is
  // held.
  if (const MenuDrawRecord* record = building->RecordFor(address)) return {building, record};
  if (before != nullptr) {
    if (const MenuDrawRecord* record = before->RecordFor(address)) return {before, record};
  }
  return {building, nullptr};
}

void StartMenuFrame() {
  g_menu_frame.garage = false;
  g_menu_frame.wide_window = false;
  g_menu_frame.draws.clear();
  g_menu_frame.modals.clear();
  auto empty = std::make_shared<const MenuFrameState>();
  std::lock_guard<std::mutex> lock(g_published_lock);
  // Only one older frame is kept: a second start with no draws between puts an empty frame here
  // and drops the earlier records.
  if (g_published != nullptr) g_published_before = std::move(g_published);
  g_published = std::move(empty);
}

void SetMenuGarage() {
  g_menu_frame.garage = true;
  Publish();
}

void RecordMenuWindowDraw(lifted::Context& ctx, zo2zori::HostFunction routine) {
  // Looked up before the routine runs, because the routine may overwrite a0.
  const u32 window = FindWindow(static_cast<u32>(ctx.gpr[lifted::kA0]));
  const u32 begin = PacketPointer();
  routine(ctx);
  const u32 end = PacketPointer();
  if (window == 0 || end <= begin) return;

  float left = 0, top = 0, right = 0, bottom = 0, reach_left = 0, reach_right = 0;
  if (!PeekFloat(window + 0xa0, &left) || !PeekFloat(window + 0xa4, &top) || !PeekFloat(window + 0xb0, &right) ||
      !PeekFloat(window + 0xb4, &bottom) || !PeekFloat(window + 0x48, &reach_left) ||
      !PeekFloat(window + 0x4c, &reach_right)) {
    return;
  }
  // Heights are halved to field lines: a stored bottom of 40 becomes 20 and passes the header test
  // below.
  top *= 0.5f;
  bottom *= 0.5f;
  const float outer_left = left - reach_left;
  const float outer_right = right + reach_right;

  // The record keeps the bare edges, while the tests below use the edges widened by the reach.
  MenuDrawRecord record{begin, end, kMenuCentred, GsX(left), GsX(right), 0};
  if (top >= 188 && outer_left <= 64 && outer_right >= 576) {
    g_menu_frame.wide_window = true;
    record.kind = kMenuFullWidth;
  } else if (bottom <= 24) {
    if (outer_left <= 280 && outer_right >= 320) {
      record.kind = kMenuFullWidth;
    } else if (outer_right <= 260) {
      record.kind = kMenuHeaderLeft;
    } else if (outer_left >= 320) {
      record.kind = kMenuHeaderRight;
    } else {
      record.kind = kMenuCentred;
    }
  } else if (outer_left < 280 && outer_right > 360) {
    g_menu_frame.modals.push_back({outer_left, top, outer_right, bottom});
    record.kind = kMenuCentred;
  } else {
    record.kind = kMenuSidePanel;
    // A panel reaching from 20 to 300 gets side 1, one from 330 to 620 side 2, and one from 200 to
    // 340 crosses 312 and gets 0.
    record.side = outer_right <= 312 ? 1 : outer_left >= 312 ? 2 : 0;
  }
  g_menu_frame.draws.push_back(record);
  Publish();
}

void RecordMenuVignetteDraw(lifted::Context& ctx, zo2zori::HostFunction routine) {
  const u32 begin = PacketPointer();
  routine(ctx);
  const u32 end = PacketPointer();
  if (end <= begin) return;
  // Both edges are 0x8000, the screen's centre in GsX units.
  g_menu_frame.draws.push_back({begin, end, kMenuBackdrop, 0x8000, 0x8000, 0});
  Publish();
}

}  // namespace kv2
