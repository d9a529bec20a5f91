// Overlays: translations of guest code that the game loads at run time. This program registers
// none, so every overlay step finds nothing, but the path is the real one.
#include <algorithm>
#include <cstring>

#include "host/base/reset.h"
#include "host/guest/dispatch_internal.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

const OverlayEntry* g_overlays = nullptr;
u64 g_overlay_count = 0;

void ResetOverlays() {
  g_overlays = nullptr;
  g_overlay_count = 0;
}

const testing::ResetHook kReset("dispatch_overlays", 10, ResetOverlays);

}  // namespace

void RegisterOverlays(const OverlayEntry* table, u64 count) {
  g_overlays = table;
  g_overlay_count = count;
  if (count > 0) dispatch::EmptyCallCache();
}

void CodeChanged() {
  if (g_overlay_count > 0) dispatch::EmptyCallCache();
}

namespace dispatch {

const FunctionEntry* FindInOverlays(u32 a, bool* covered) {
  for (u64 i = 0; i < g_overlay_count; ++i) {
    const OverlayEntry& overlay = g_overlays[i];
    if (a < overlay.start || a >= overlay.end) continue;
    *covered = true;
    const FunctionEntry* end = overlay.rows + overlay.row_count;
    const FunctionEntry* row = std::lower_bound(overlay.rows, end, a,
                                                [](const FunctionEntry& e, u32 value) { return e.address < value; });
    if (row == end || row->address != a) continue;
    // The code now at a must still be the code the row was translated from.
    const u32 length = row->size == 0 ? 16 : std::min<u32>(row->size, 16);
    const u8* here = GuestMemory().Translate(a, length);
    const u8* reference = overlay.reference + 16 * static_cast<u64>(row - overlay.rows);
    if (here != nullptr && std::memcmp(here, reference, length) == 0) return row;
  }
  return nullptr;
}

bool OverlayCovers(u32 a) {
  for (u64 i = 0; i < g_overlay_count; ++i) {
    if (a >= g_overlays[i].start && a < g_overlays[i].end) return true;
  }
  return false;
}

}  // namespace dispatch
}  // namespace zo2zori
