// The dispatcher's tables, statistics and run switches, as the rest of the runtime sees them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "zo2zori/dispatch.h"

namespace zo2zori {

// Translations of guest code loaded at run time.
struct OverlayEntry {
  const char* name;
  u32 start;                 // covers start <= address < end
  u32 end;
  const FunctionEntry* rows; // sorted by address
  u64 row_count;
  const u8* reference;       // 16 bytes per row: the first guest code bytes as translated
};

// The run's call statistics, printed by the host report.
struct Stats {
  std::map<u32, u64> calls;                      // guest address -> calls
  std::map<i32, u64> other_services;             // kernel services outside the array below
  u64 services[512] = {};                        // service n counts at n + 256
  std::vector<u32> fault_calls;                  // call stack at the first exception, outermost first
  std::vector<u32> interrupted_calls;            // the interrupted thread's stack at that moment
  std::vector<std::string> notes;                // every note printed, in order
  std::vector<std::pair<u32, u32>> discovered;   // {address, source} of untranslated code found
};

// Stores the table of translated functions (sorted by address) and applies the SDK overrides.
void RegisterFunctions(const FunctionEntry* table, u64 count);
// Runs the registered table's row for address on ctx, past any override of the address: the way
// an override runs the game's own routine. No row with a host function ends the run as the
// dispatcher does for a call with no host code; so does a row whose function is self (the
// caller's own way in), which would only come back here.
void CallTableRow(lifted::Context& ctx, u32 address, HostFunction self);
// Overlays; a count above 0 also empties the call cache.
void RegisterOverlays(const OverlayEntry* table, u64 count);
// The instruction cache was flushed: empties the call cache when overlays are registered.
void CodeChanged();

Stats& RunStats();

// "0x%08X".
std::string Hex(u32 address);
// The hex form, then a space and the name when the lookup finds an entry with one.
std::string Describe(u32 address);

// Run switches, set while a run is set up and not changed during it.
void SetCallWatch(const std::vector<u32>& addresses);  // --watch
void SetCallCounting(bool on);

// The boot executable's image (start of the first loaded segment with file data, plus its file
// size), set by the loader; the dispatcher's source search reads it.
extern u32 g_image_start;
extern u32 g_image_end;

namespace testing {
// Called by every Override with its address and name, in the order they are made (null:
// none; the runtime reset removes it).
void SetOverrideObserver(void (*observer)(u32 address, const char* name));
}  // namespace testing

}  // namespace zo2zori
