// Guest code without a translation of its own: copies of translated functions that the game made
// at run time, and code that is not translated yet (its address and source kept for the report).
#include <cstring>
#include <unordered_map>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch_internal.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

// Address -> the row whose code was found equal there (or null); never emptied during a run.
std::unordered_map<u32, const FunctionEntry*> g_copies;

void ResetCopies() { g_copies.clear(); }

const testing::ResetHook kReset("discovered", 10, ResetCopies);

bool AllZero(const u8* bytes, u32 size) {
  for (u32 i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Where the code at a came from: a itself inside the boot image or an overlay, else the first
// 32-byte window of the image equal to the 32 bytes at a; 0 for none.
u32 FindSource(u32 a) {
  if (a >= g_image_start && a < g_image_end) return a;
  if (dispatch::OverlayCovers(a)) return a;
  if (g_image_end < g_image_start || g_image_end - g_image_start < 32) return 0;
  Memory& memory = GuestMemory();
  const u8* here = memory.Translate(a, 32);
  const u8* image = memory.Translate(g_image_start, g_image_end - g_image_start);
  if (here == nullptr || image == nullptr) return 0;
  // Zero bytes are no code (a call through a null or stale pointer lands on them): they match
  // the image's padding, not a routine that was copied.
  if (AllZero(here, 32)) return 0;
  for (u32 w = g_image_start; static_cast<u64>(w) + 32 <= g_image_end; w += 4) {
    if (w == a) continue;
    if (std::memcmp(here, image + (w - g_image_start), 32) == 0) return w;
  }
  return 0;
}

}  // namespace

namespace dispatch {

const FunctionEntry* FindCopy(u32 a) {
  const auto known = g_copies.find(a);
  if (known != g_copies.end()) return known->second;

  const FunctionEntry* found = nullptr;
  Memory& memory = GuestMemory();
  if (memory.Translate(a, 8) != nullptr) {
    const FunctionEntry* table = Table();
    for (u64 i = 0; i < TableCount(); ++i) {
      const FunctionEntry& row = table[i];
      if (row.function == nullptr || row.size < 8) continue;
      const u8* here = memory.Translate(a, row.size);
      const u8* original = memory.Translate(row.address, row.size);
      if (here == nullptr || original == nullptr || std::memcmp(here, original, row.size) != 0) continue;
      // Zero words are no code, as for the source search: fresh or cleared memory at a equals a
      // row whose own code is not loaded, and is no copy of it.
      if (AllZero(here, row.size)) continue;
      found = &row;
      break;
    }
  }
  g_copies.emplace(a, found);
  if (found != nullptr) {
    Note("copy " + Hex(a),
         "code at " + Hex(a) + " is a copy of " + Describe(found->address) + "; running its translation");
  }
  return found;
}

void NoHostCode(u32 a) {
  const u32 source = FindSource(a);
  if (source == 0) throw Unimplemented{"a call to " + Hex(a) + ", which has no translated function"};
  RunStats().discovered.emplace_back(a, source);
  const std::string what = source == a ? "no function covers" : "copied from " + Hex(source) + " at run time";
  // No copy of translated code either: plainly code that is not translated yet. The pair stays in
  // the statistics for the report and the --discover file.
  throw Unimplemented{"a call to " + Hex(a) + ", code " + what + ", not translated yet"};
}

}  // namespace dispatch
}  // namespace zo2zori
