// The VIF profile, the native segment registry (empty in this system) with its dispatch and
// check mode, and their report.
#include "host/vu/vif_native.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/vu/vif.h"
#include "host/vu/vu_native.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

// Counts UNPACK traffic by format and by microprogram, and can hand a whole segment to a host
// handler in place of the emulated VU. Handlers are appended as slots; the index MatchProgram
// finds is what ShouldDefer and DispatchSegment take, and the dispatch runs the handler alone or
// beside the emulated path and updates the slot's counters. The report prints those counters, then
// the profile totals. Slots and profile have separate mutexes, taken one after the other and not
// nested, and the reset hook empties both.
constexpr u64 kRunBudget = 0x1000000;

struct SegmentRecord {
  u64 starts = 0;
  u64 unpacks = 0;
  u64 words = 0;
  u32 start = 0;
};

struct ProfileState {
  std::mutex mutex;
  u64 formats[16][3] = {};  // UNPACKs, elements, data words
  std::unordered_map<u64, SegmentRecord> segments;
};

// The static is built on first use, so a caller in another unit's static initialisation does not
// depend on the order of units.
ProfileState& Profile() {
  static ProfileState state;
  return state;
}

// The index in g_slots is the handle callers hold. A segment taken in check mode also adds one to
// agreed or differed.
struct Slot {
  bool in_use = false;
  VifNativeHandler handler;
  u64 taken = 0, declined = 0, agreed = 0, differed = 0, unpacks = 0, words = 0;
};

std::mutex g_registry_mutex;
std::vector<Slot> g_slots;
int g_mode_override = -1;
int g_profile_override = -1;
std::atomic<u32> g_said{0};

// The first answer is kept for the life of the process: later changes to the environment or the
// setting have no effect, and the reset clears just the override.
int ModeAsRead() {
  static const int mode = NativeModeFrom(std::getenv("ZO2ZORI_VIF_NATIVE"), Setting("vif_native", "on"));
  return mode;
}

bool ProfileAsRead() {
  static const bool on = [] {
    const char* value = std::getenv("ZO2ZORI_VIF_PROFILE");
    return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0);
  }();
  return on;
}

inline u64 Fnv(u64 h, u64 w) { return (h ^ w) * 0x100000001B3ull; }

// Multiplication carries bits upward only, so the shifts by 33 fold the high bits back into the
// low ones around each multiply. Every step is reversible, so distinct inputs stay distinct.
inline u64 Fmix64(u64 x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

constexpr const char* kFormatNames[16] = {"S-32",  "S-16",  "S-8",  "?", "V2-32", "V2-16", "V2-8", "?",
                                          "V3-32", "V3-16", "V3-8", "?", "V4-32", "V4-16", "V4-8", "V4-5"};

// A word is 4 bytes: 262144 words give 1.0.
double Megabytes(u64 words) { return static_cast<double>(words) * 4.0 / 1048576.0; }

// Slot numbers start again at 0 afterwards, so an index kept from before the reset no longer names
// its handler.
void ResetVifNative() {
  {
    const std::lock_guard lock(g_registry_mutex);
    g_slots.clear();
  }
  ProfileState& p = Profile();
  const std::lock_guard lock(p.mutex);
  std::memset(p.formats, 0, sizeof p.formats);
  p.segments.clear();
  g_mode_override = g_profile_override = -1;
  g_said = 0;
}

const testing::ResetHook kReset("vif native", 19, ResetVifNative);

}  // namespace

int GetVifNativeMode() { return g_mode_override >= 0 ? g_mode_override : ModeAsRead(); }

bool VifNativeEnabled() { return false; }

bool VifProfileEnabled() { return g_profile_override >= 0 ? g_profile_override != 0 : ProfileAsRead(); }

namespace vif_native_detail {

// The profile switch is not tested here; that is the caller's part. One V4-32 UNPACK of 10
// elements in 40 words adds 1, 10 and 40 to row 0xC.
void RecordUnpackProfile(u32 format, u32 elements, u32 words) {
  ProfileState& p = Profile();
  const std::lock_guard lock(p.mutex);
  u64* bucket = p.formats[format & 0xF];
  bucket[0] += 1;
  bucket[1] += elements;
  bucket[2] += words;
}

// Four lanes each take every fourth 8-byte word, so their multiplies do not wait on one another. A
// size of 40 makes one 32-byte block, then the words at 32 and 36 go to lanes 0 and 1. A tail
// under 4 bytes is not read, though size itself enters the hash.
u64 SegmentKey(const u8* micro, u64 size, u32 start) {
  u64 lane[4] = {0x56494631ull, 0x9E3779B929033A24ull, 0xC2B2AE3D719DAD7Eull, 0x165667B1C87E3FC8ull};
  const u64 blocks = size / 32;
  for (u64 b = 0; b < blocks; ++b) {
    for (int j = 0; j < 4; ++j) {
      u64 word;
      std::memcpy(&word, micro + 32 * b + 8 * j, 8);
      lane[j] = Fnv(lane[j], word);
    }
  }
  int j = 0;
  for (u64 at = blocks * 32; at + 4 <= size; at += 4) {
    u32 word;
    std::memcpy(&word, micro + at, 4);
    lane[j] = Fnv(lane[j], word);
    j = (j + 1) & 3;
  }
  for (u64& l : lane) l = Fmix64(l);
  u64 h = size ^ lane[0];
  // The product binds before the xor, so each step is (h * constant) ^ lane and the order of the
  // lanes counts.
  h = h * 0x100000001B3ull ^ lane[1];
  h = h * 0x100000001B3ull ^ lane[2];
  h = h * 0x100000001B3ull ^ lane[3];
  h = h * 0x100000001B3ull;
  // The multiplier is odd, so with the same micro memory two different start addresses cannot give
  // the same key.
  return (start * 0x9E3779B97F4A7C15ull) ^ h ^ (h >> 29);
}

void RecordSegmentProfile(const Vu& vu, u32 start, u32 unpacks, u32 words) {
  // Hashing all of micro memory is the slow part, so it is done before the mutex is taken.
  const u64 key = SegmentKey(vu.micro.bytes, vu.micro.size, start);
  ProfileState& p = Profile();
  const std::lock_guard lock(p.mutex);
  SegmentRecord& r = p.segments[key];
  r.starts += 1;
  r.unpacks += unpacks;
  r.words += words;
  r.start = start;
}

u64 RegistryGeneration() { return 1; }

// The lowest matching slot wins. The matches callbacks run with the registry mutex held, so they
// must not call back into functions that lock it.
int MatchProgram(const Vu& vu) {
  const std::lock_guard lock(g_registry_mutex);
  for (size_t i = 0; i < g_slots.size(); ++i) {
    if (g_slots[i].in_use && g_slots[i].handler.matches && g_slots[i].handler.matches(vu)) return static_cast<int>(i);
  }
  return -1;
}

bool ShouldDefer(int slot, const VifUnpackInfo& info) {
  std::function<bool(const VifUnpackInfo&)> decide;
  {
    const std::lock_guard lock(g_registry_mutex);
    if (slot < 0 || static_cast<size_t>(slot) >= g_slots.size() || !g_slots[slot].in_use) return false;
    decide = g_slots[slot].handler.should_defer;
  }
  // A handler without should_defer defers every UNPACK; an invalid slot has already answered
  // false.
  return decide ? decide(info) : true;
}

bool DispatchSegment(int slot, const VifSegment& segment, VifStream& stream, Vu& vu, u32 start,
                     const std::function<void()>& emulate) {
  std::string name;
  std::function<bool(const VifSegment&, Vu&, VifStream&, u32)> run;
  {
    const std::lock_guard lock(g_registry_mutex);
    if (slot < 0 || static_cast<size_t>(slot) >= g_slots.size() || !g_slots[slot].in_use ||
        !g_slots[slot].handler.run) {
      return false;
    }
    // Copies, because the lock is dropped before the handler runs and a registration or reset may
    // then move or destroy the slot.
    name = g_slots[slot].handler.name;
    run = g_slots[slot].handler.run;
  }
  u64 words = 0;
  for (const VifUnpackInfo& info : segment.unpacks) words += info.words;
  const int mode = GetVifNativeMode();
  if (mode == 0) return false;
  const u32 top = stream.top, tops = stream.tops, dbf = stream.dbf, itop = stream.itop;
  const u32 vu_top = vu.top, vu_itop = vu.itop;
  const auto restore_registers = [&] {
    stream.top = top;
    stream.tops = tops;
    stream.dbf = dbf;
    stream.itop = itop;
    vu.top = vu_top;
    vu.itop = vu_itop;
  };
  const auto count = [&](u64 Slot::*counter) {
    const std::lock_guard lock(g_registry_mutex);
    // The slot is tested again since the registry may have been emptied while the handler ran.
    if (static_cast<size_t>(slot) < g_slots.size()) ++(g_slots[slot].*counter);
  };
  const auto count_taken = [&] {
    const std::lock_guard lock(g_registry_mutex);
    if (static_cast<size_t>(slot) >= g_slots.size()) return;
    Slot& s = g_slots[slot];
    ++s.taken;
    s.unpacks += segment.unpacks.size();
    s.words += words;
  };
  // A decline here puts back the stream registers, TOP and ITOP but not data memory, so a handler
  // must decide to decline before it writes to the VU.
  if (mode == 1) {
    stream.AdvanceBuffers();
    if (run(segment, vu, stream, start)) {
      // The handler must leave vu.tpc where the microprogram would have ended; the stream
      // continues from it.
      stream.next_pc = vu.tpc;
      count_taken();
      return true;
    }
    restore_registers();
    count(&Slot::declined);
    return false;
  }
  // Check: the native run from the present state with its kicks captured, then everything back
  // (data memory, registers, flags, timing, the four stream registers, the VU's TOP and ITOP).
  VuSavedState before;
  before.Save(vu);
  std::vector<u32> native, emulated;
  {
    KickCapture capture(vu);
    capture.Only(&native);
    stream.AdvanceBuffers();
    bool ran = false;
    try {
      ran = run(segment, vu, stream, start);
    } catch (...) {
      // The exception leaves with the VU and stream as they were on entry.
      before.Restore(vu);
      restore_registers();
      throw;
    }
    before.Restore(vu);
    restore_registers();
    if (!ran) {
      count(&Slot::declined);
      return false;
    }
    capture.Forward(&emulated);
    // The UNPACKs are replayed before the buffers advance, so they still see the old TOPS; the
    // program then runs with the new TOP.
    emulate();
    stream.AdvanceBuffers();
    vu.Run(start, kRunBudget);
    stream.next_pc = vu.tpc;
  }
  // Only the kicked words decide agreement. With native {1, 2, 3} and emulated {1, 2}, the first
  // difference is reported as 2, the shorter length.
  if (native != emulated) {
    const size_t shorter = std::min(native.size(), emulated.size());
    size_t first = 0;
    while (first < shorter && native[first] == emulated[first]) ++first;
    // fetch_add returns the old value, so 12 messages are printed across all slots; later
    // differences are still counted.
    if (g_said.fetch_add(1, std::memory_order_relaxed) < 12) {
      std::fprintf(
          stderr, "[vif native] %s at pc 0x%X differs: native kicked %zu words vs emulated %zu (first diff word %zu)\n",
          name.c_str(), segment.start, native.size(), emulated.size(), first);
    }
    count(&Slot::differed);
  } else {
    count(&Slot::agreed);
  }
  count_taken();
  return true;
}

}  // namespace vif_native_detail

void VifNativeReport() {
  const int mode = [] {
    const std::lock_guard lock(g_registry_mutex);
    return g_slots.empty() ? 0 : GetVifNativeMode();
  }();
  {
    const std::lock_guard lock(g_registry_mutex);
    for (const Slot& s : g_slots) {
      if (!s.in_use || (s.taken == 0 && s.declined == 0)) continue;
      std::fprintf(stderr, "[vif native] %s: %llu segments taken (%llu unpacks, %.2f MB bypassed), %llu declined",
                   s.handler.name.empty() ? "?" : s.handler.name.c_str(), static_cast<unsigned long long>(s.taken),
                   static_cast<unsigned long long>(s.unpacks), Megabytes(s.words),
                   static_cast<unsigned long long>(s.declined));
      if (mode == 2) {
        std::fprintf(stderr, "; checked: %llu agreed, %llu differed", static_cast<unsigned long long>(s.agreed),
                     static_cast<unsigned long long>(s.differed));
      }
      std::fputc('\n', stderr);
    }
  }
  if (!VifProfileEnabled()) return;
  ProfileState& p = Profile();
  const std::lock_guard lock(p.mutex);
  std::fputs("[vif profile] UNPACK census by format:\n", stderr);
  for (u32 f = 0; f < 16; ++f) {
    const u64* b = p.formats[f];
    if (b[0] == 0) continue;
    std::fprintf(stderr, "  %-5s (0x%X): %llu unpacks, %llu elems, %.2f MB\n", kFormatNames[f], f,
                 static_cast<unsigned long long>(b[0]), static_cast<unsigned long long>(b[1]), Megabytes(b[2]));
  }
  if (p.segments.empty()) return;
  // The map's order is unspecified; sorting a copy by key makes reports comparable between runs.
  std::vector<std::pair<u64, SegmentRecord>> records(p.segments.begin(), p.segments.end());
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::fputs("[vif profile] VIF1 segments by microcode hash:\n", stderr);
  for (const auto& [key, r] : records) {
    std::fprintf(stderr, "  key %016llX pc 0x%X: %llu kicks, %llu unpacks, %.2f MB\n",
                 static_cast<unsigned long long>(key), r.start, static_cast<unsigned long long>(r.starts),
                 static_cast<unsigned long long>(r.unpacks), Megabytes(r.words));
  }
}

namespace testing {

int RegisterVifNative(VifNativeHandler handler) {
  const std::lock_guard lock(g_registry_mutex);
  Slot slot;
  slot.in_use = true;
  slot.handler = std::move(handler);
  g_slots.push_back(std::move(slot));
  // Slots are only appended, so the index stays valid until a reset.
  return static_cast<int>(g_slots.size() - 1);
}

std::vector<u64> VifNativeCounts(int slot) {
  const std::lock_guard lock(g_registry_mutex);
  // at() throws std::out_of_range for a bad slot; a negative one becomes a huge index and throws
  // too.
  const Slot& s = g_slots.at(static_cast<size_t>(slot));
  return {s.taken, s.declined, s.agreed, s.differed, s.unpacks, s.words};
}

void SetVifNativeMode(int mode) { g_mode_override = mode; }
void SetVifProfile(int on) { g_profile_override = on; }

}  // namespace testing

}  // namespace zo2zori
