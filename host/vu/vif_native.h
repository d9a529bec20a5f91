// Around the VIF1 stream: the VIF profile (ZO2ZORI_VIF_PROFILE exactly "1" or "on": UNPACKs by
// format, and per microprogram start the UNPACK traffic that led to it, keyed by a hash of the
// microcode) and the native segment dispatch, which lets a registered handler replace one VIF1
// segment (the UNPACKs that feed a microprogram and its run) by host code, with an off/on/check
// mode: ZO2ZORI_VIF_NATIVE, or when unset the setting "vif_native" (default "on"). This system
// registers no handler and nothing in the stream calls the dispatch: the mode, the profile and
// the report are what runs.
//
// Threads: the profile is called from the EE thread or the VIF1 worker under its mutex; the
// registry has its own mutex, released while a handler runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

struct Vu;
struct VifStream;

// One UNPACK of a segment; the dispatch reads its data word count.
struct VifUnpackInfo {
  u32 code = 0;
  u32 words = 0;
};

// A segment: its start address and its UNPACKs.
struct VifSegment {
  u32 start = 0;
  std::vector<VifUnpackInfo> unpacks;
};

// 0 off, 1 on, 2 check (read once).
int GetVifNativeMode();
// False: no handler in this system.
bool VifNativeEnabled();
// ZO2ZORI_VIF_PROFILE is exactly "1" or "on" (read once).
bool VifProfileEnabled();

// A native segment handler.
struct VifNativeHandler {
  std::string name;
  std::function<bool(const Vu&)> matches;
  std::function<bool(const VifUnpackInfo&)> should_defer;
  std::function<bool(const VifSegment&, Vu&, VifStream&, u32 start)> run;
};

namespace vif_native_detail {
// The profile's UNPACK census and segment records (while the profile is on).
void RecordUnpackProfile(u32 format, u32 elements, u32 words);
void RecordSegmentProfile(const Vu& vu, u32 start, u32 unpacks, u32 words);
// The segment key: the hash of the whole micro memory with the start address.
u64 SegmentKey(const u8* micro, u64 size, u32 start);
u64 RegistryGeneration();
int MatchProgram(const Vu& vu);
bool ShouldDefer(int slot, const VifUnpackInfo& info);
// Runs a segment natively; emulate replays its UNPACKs through the stream. Whether the handler
// took it (in check mode the emulated segment has run then, and is what the VU holds).
bool DispatchSegment(int slot, const VifSegment& segment, VifStream& stream, Vu& vu, u32 start,
                     const std::function<void()>& emulate);
}  // namespace vif_native_detail

// The report's "[vif native]" and "[vif profile]" lines, to standard error.
void VifNativeReport();

namespace testing {
// Registers a handler (tests only); its slot.
int RegisterVifNative(VifNativeHandler handler);
// A slot's counters: taken, declined, agreed, differed, unpacks, words.
std::vector<u64> VifNativeCounts(int slot);
// Overrides the mode (-1: as read), and the profile switch (-1: as read).
void SetVifNativeMode(int mode);
void SetVifProfile(int on);
}  // namespace testing

}  // namespace zo2zori
