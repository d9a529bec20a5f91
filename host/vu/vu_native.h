// Native replacements of whole VU microprograms, with their off/on/check mode, and the VU state
// that the check modes (here and host/vu/vif_native.h) save and put back. No native program is
// registered in this system: with the mode on every run is declined by one test and emulated.
//
// Mode: ZO2ZORI_VU_NATIVE, or when unset the setting "vu_native" (default "on"): "off" or "0"
// give off, "check" check, anything else on. In check mode the native program runs first with
// its kicks only captured, then the emulated path from the same state, which is what stays in the
// VU and reaches the GIF; every difference is reported ("[vu native] ").
//
// Threads: called on the thread that runs the VU; the check copies are per thread, the counters
// belong to the thread running that VU.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zo2zori/vu.h"

namespace zo2zori {

// 0 off, 1 on, 2 check, from a variable's value (null: unset, then the setting's value).
int NativeModeFrom(const char* variable, const std::string& setting);

// One native program: whether it fits the VU's microcode, and the program itself (the VU, the
// start address, where its cycle count goes; true when it ran the microprogram).
struct VuNativeProgram {
  std::string name;
  std::function<bool(const Vu&)> matches;
  std::function<bool(Vu&, u32 start, u64* cycles)> run;
  i32 unit = 1;  // 0 VU0, 1 VU1
  u64 taken = 0;
  u64 declined = 0;
  u64 same = 0;
  u64 different = 0;
};

// Offers a run to the native programs: start already masked to micro memory and a multiple of 8,
// generation the VU's code_generation, the match cache its native_index/native_generation. True
// when a native program took the run (in check mode the emulated run has then run as well, and
// *cycles holds its pair count).
bool VuNativeRun(Vu& vu, int unit, u32 start, u64 budget, u64* cycles, u64 generation, int* cached_index,
                 u64* cached_generation);
// Whether any native program is registered: the run entry's one test.
bool VuNativeAny();

struct VuNativeAccess {
  // Sets clip and clip_next: for native programs.
  static void SetClip(Vu& vu, u32 clip);
};

// Everything of a VU that a check mode runs twice from: data memory, the register block, the
// live flags, P, TOP, ITOP, tpc and the whole timing state (cycle, ready cycles, Q/P in flight,
// the flag ring and the newest flags).
struct VuSavedState {
  std::vector<u8> data;
  std::vector<u8> registers;  // regs through tpc
  std::vector<u8> timing;     // flag_result through ring_count
  void Save(const Vu& vu);
  void Restore(Vu& vu) const;
};

// The VU's own XGKICK sinks held aside while a check mode captures what a run kicks; they are
// put back when the capture ends (also when an exception passes).
class KickCapture {
 public:
  explicit KickCapture(Vu& vu);
  ~KickCapture();
  KickCapture(const KickCapture&) = delete;
  KickCapture& operator=(const KickCapture&) = delete;
  // From now on kicks only append their words to words.
  void Only(std::vector<u32>* words);
  // From now on kicks append their words to words and go on to the VU's own sinks (its
  // packet_sink, or else its qword_sink four words at a time).
  void Forward(std::vector<u32>* words);

 private:
  Vu& vu_;
  OwnedFunction<void(u64, u64)> qword_;
  OwnedFunction<void(const u32*, u32)> packet_;
};

// The report's "[vu native]" lines, to standard error (nothing when no program took or declined).
void VuNativeReport();

namespace testing {
// Registers a native program (tests only: this system has none); its index.
int RegisterVuNative(VuNativeProgram program);
// The program at index (tests read the counters).
const VuNativeProgram& VuNative(int index);
// Overrides the mode (-1: as the variable and setting say, read once).
void SetVuNativeMode(int mode);
}  // namespace testing

}  // namespace zo2zori
