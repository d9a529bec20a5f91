// Native VU programs: the registry (empty in this system), the mode, the match cache, the check
// mode's comparison and the report; and the VU state the check modes save and restore.
#include "host/vu/vu_native.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/reset.h"
#include "host/base/settings.h"

namespace zo2zori {
namespace {

// Stands in for emulated VU runs with registered native programs, and in check mode compares the
// two. VuNativeRun finds the program that fits the loaded microcode through the caller's cached
// index, then calls it directly or hands it to Check. Check saves the VU, runs the native program
// with its kicks held back, restores the VU, runs the emulated path and reports what differs. The
// registry, mode override and report count are shared by the process and cleared by one reset
// hook; the saved state and outcomes belong to the thread.
std::vector<VuNativeProgram>& Registry() {
  static std::vector<VuNativeProgram> programs;
  return programs;
}

// Programs registered: the run entry's test without touching the registry.
std::atomic<bool> g_any{false};
int g_mode_override = -1;
// Difference reports printed so far (at most 12 a process).
std::atomic<u32> g_said{0};

int Mode() {
  // The static makes the variable and setting count once for the process; the override is looked
  // at on each call, so tests can still change the mode afterwards.
  static const int mode = NativeModeFrom(std::getenv("ZO2ZORI_VU_NATIVE"), Setting("vu_native", "on"));
  return g_mode_override >= 0 ? g_mode_override : mode;
}

// Save and Restore copy these byte ranges of Vu raw, up to and including the last named member,
// which must stay a u32. The order of Vu's members decides what is covered: one moved out of a
// range is silently no longer restored, and what lies inside must be trivially copyable.
constexpr size_t kRegistersBegin = offsetof(Vu, regs);
constexpr size_t kRegistersEnd = offsetof(Vu, tpc) + sizeof(u32);
constexpr size_t kTimingBegin = offsetof(Vu, flag_result);
constexpr size_t kTimingEnd = offsetof(Vu, ring_count) + sizeof(u32);

const u8* Bytes(const Vu& vu) { return reinterpret_cast<const u8*>(&vu); }
u8* Bytes(Vu& vu) { return reinterpret_cast<u8*>(&vu); }

// What a run left: data memory, the register block, clip, tpc and the words it kicked.
struct Outcome {
  std::vector<u8> data;
  lifted::Context regs;
  u32 clip;
  u32 tpc;
  std::vector<u32> kicked;

  void Take(const Vu& vu) {
    data.assign(vu.data.bytes, vu.data.bytes + vu.data.size);
    regs = vu.regs;
    clip = vu.clip;
    tpc = vu.tpc;
  }
};

thread_local Outcome t_native;
thread_local Outcome t_emulated;
thread_local VuSavedState t_before;

void Append(std::string& text, const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  text += line;
}

std::string Differences(const Outcome& n, const Outcome& e) {
  std::string text;
  const size_t quads = std::min(n.data.size(), e.data.size()) / 16;
  size_t differing = 0;
  for (size_t q = 0; q < quads; ++q) {
    if (std::memcmp(n.data.data() + 16 * q, e.data.data() + 16 * q, 16) == 0) continue;
    if (differing < 4) {
      u32 a[4], b[4];
      std::memcpy(a, n.data.data() + 16 * q, 16);
      std::memcpy(b, e.data.data() + 16 * q, 16);
      Append(text, " data %zu: native %08X %08X %08X %08X, emulated %08X %08X %08X %08X;", q, a[0], a[1], a[2], a[3],
             b[0], b[1], b[2], b[3]);
    }
    ++differing;
  }
  if (differing != 0) Append(text, " (%zu quadwords of data differ)", differing);
  if (n.kicked != e.kicked) {
    const size_t shorter = std::min(n.kicked.size(), e.kicked.size());
    // Ends at the first unequal word, or at the shorter length when one list begins the other: 8
    // words against 12 that start alike report word 8.
    size_t first = 0;
    while (first < shorter && n.kicked[first] == e.kicked[first]) ++first;
    Append(text, " kicked %zu words against %zu, apart from word %zu;", n.kicked.size(), e.kicked.size(), first);
  }
  for (int r = 0; r < 32; ++r) {
    const u32* a = n.regs.vf[r].u;
    const u32* b = e.regs.vf[r].u;
    if (std::memcmp(a, b, 16) != 0) {
      Append(text, " vf%02d %08X %08X %08X %08X / %08X %08X %08X %08X;", r, a[0], a[1], a[2], a[3], b[0], b[1], b[2],
             b[3]);
    }
  }
  // vi[0] and the indices from 16 to just below kVuI are not compared, so a difference there does
  // not count as one.
  for (int r = 1; r <= 22; ++r) {
    if (r > 15 && r < static_cast<int>(lifted::kVuI)) continue;
    if (n.regs.vi[r] != e.regs.vi[r]) Append(text, " vc%d %X / %X;", r, n.regs.vi[r], e.regs.vi[r]);
  }
  if (std::memcmp(n.regs.acc.u, e.regs.acc.u, 16) != 0) text += " ACC;";
  if (n.clip != e.clip) Append(text, " clip %06X / %06X;", n.clip, e.clip);
  if (n.tpc != e.tpc) Append(text, " resume %X / %X;", n.tpc, e.tpc);
  return text;
}

bool Check(Vu& vu, VuNativeProgram& program, u32 start, u64 budget, u64* cycles) {
  t_before.Save(vu);
  t_native.kicked.clear();
  t_emulated.kicked.clear();
  {
    KickCapture capture(vu);
    capture.Only(&t_native.kicked);
    u64 native_cycles = 0;
    // A declining program must leave the VU untouched and kick nothing: the state is not restored
    // on this path, and words captured so far are not passed on.
    if (!program.run(vu, start, &native_cycles)) {
      ++program.declined;
      return false;
    }
    ++program.taken;
    // The native outcome has to be taken before Restore wipes it, and Restore has to precede
    // RunEmulated so that both start alike. The native cycle count is dropped; the caller gets the
    // emulated one.
    t_native.Take(vu);
    t_before.Restore(vu);
    capture.Forward(&t_emulated.kicked);
    *cycles = vu.RunEmulated(start, budget);
  }
  t_emulated.Take(vu);
  const std::string text = Differences(t_native, t_emulated);
  if (text.empty()) {
    ++program.same;
  } else {
    ++program.different;
    if (g_said.fetch_add(1, std::memory_order_relaxed) < 12) {
      std::fprintf(stderr, "[vu native] %s from 0x%X differs:%s\n", program.name.c_str(), start, text.c_str());
    }
  }
  return true;
}

void ResetNative() {
  Registry().clear();
  g_any = false;
  g_mode_override = -1;
  g_said = 0;
}

const testing::ResetHook kReset("vu native", 19, ResetNative);

}  // namespace

int NativeModeFrom(const char* variable, const std::string& setting) {
  const std::string value = variable != nullptr ? std::string(variable) : setting;
  if (value == "off" || value == "0") return 0;
  if (value == "check") return 2;
  return 1;
}

bool VuNativeAny() { return g_any.load(std::memory_order_relaxed); }

bool VuNativeRun(Vu& vu, int unit, u32 start, u64 budget, u64* cycles, u64 generation, int* cached_index,
                 u64* cached_generation) {
  std::vector<VuNativeProgram>& programs = Registry();
  if (programs.empty()) return false;
  const int mode = Mode();
  if (mode == 0) return false;
  // The search runs once per code generation, and a failed one is remembered as -1, so later runs
  // of the same code cost one comparison. The first fitting program in registration order wins;
  // one registered later is not seen until the generation changes.
  if (generation != *cached_generation) {
    *cached_generation = generation;
    *cached_index = -1;
    for (size_t i = 0; i < programs.size(); ++i) {
      if (programs[i].unit == unit && programs[i].matches && programs[i].matches(vu)) {
        *cached_index = static_cast<int>(i);
        break;
      }
    }
  }
  // A cached index can outlive the registry it was found in, for example after a reset, hence the
  // upper bound.
  if (*cached_index < 0 || static_cast<size_t>(*cached_index) >= programs.size()) return false;
  VuNativeProgram& program = programs[static_cast<size_t>(*cached_index)];
  if (!program.run) return false;
  if (mode == 1) {
    if (program.run(vu, start, cycles)) {
      ++program.taken;
      return true;
    }
    ++program.declined;
    return false;
  }
  return Check(vu, program, start, budget, cycles);
}

// Moves the sinks out of the VU, so Only or Forward must be called before the VU kicks again.
KickCapture::KickCapture(Vu& vu)
    : vu_(vu), qword_(std::move(vu.qword_sink)), packet_(std::move(vu.packet_sink)) {}

KickCapture::~KickCapture() {
  vu_.qword_sink = std::move(qword_);
  vu_.packet_sink = std::move(packet_);
}

void KickCapture::Only(std::vector<u32>* words) {
  vu_.packet_sink = [words](const u32* w, u32 n) { words->insert(words->end(), w, w + n); };
  // Splits a quadword low word first, so both sinks yield the same word stream: low
  // 0x0000000200000001 appends 1, then 2.
  vu_.qword_sink = [words](u64 low, u64 high) {
    words->insert(words->end(), {static_cast<u32>(low), static_cast<u32>(low >> 32), static_cast<u32>(high),
                                 static_cast<u32>(high >> 32)});
  };
}

void KickCapture::Forward(std::vector<u32>* words) {
  vu_.packet_sink = [this, words](const u32* w, u32 n) {
    words->insert(words->end(), w, w + n);
    if (packet_) {
      packet_(w, n);
    } else if (qword_) {
      // Takes whole groups of four, so n should be a multiple of four: 8 words make two calls, at
      // i = 0 and 4.
      for (u32 i = 0; i + 4 <= n; i += 4) {
        qword_(w[i] | static_cast<u64>(w[i + 1]) << 32, w[i + 2] | static_cast<u64>(w[i + 3]) << 32);
      }
    }
  };
  vu_.qword_sink = nullptr;
}

void VuNativeAccess::SetClip(Vu& vu, u32 clip) { vu.clip = vu.clip_next = clip; }

void VuSavedState::Save(const Vu& vu) {
  data.assign(vu.data.bytes, vu.data.bytes + vu.data.size);
  registers.assign(Bytes(vu) + kRegistersBegin, Bytes(vu) + kRegistersEnd);
  timing.assign(Bytes(vu) + kTimingBegin, Bytes(vu) + kTimingEnd);
}

void VuSavedState::Restore(Vu& vu) const {
  std::memcpy(vu.data.bytes, data.data(), std::min<size_t>(data.size(), vu.data.size));
  std::memcpy(Bytes(vu) + kRegistersBegin, registers.data(), registers.size());
  std::memcpy(Bytes(vu) + kTimingBegin, timing.data(), timing.size());
}

void VuNativeReport() {
  if (Registry().empty()) return;
  const int mode = Mode();
  for (const VuNativeProgram& p : Registry()) {
    if (p.taken == 0 && p.declined == 0) continue;
    std::fprintf(stderr, "[vu native] %s: %llu runs taken, %llu declined", p.name.c_str(),
                 static_cast<unsigned long long>(p.taken), static_cast<unsigned long long>(p.declined));
    if (mode == 2) {
      std::fprintf(stderr, "; checked: %llu the same, %llu different", static_cast<unsigned long long>(p.same),
                   static_cast<unsigned long long>(p.different));
    }
    std::fputc('\n', stderr);
  }
}

namespace testing {

// Adding a program can move the others in memory, so a reference from VuNative holds only until
// the next registration or reset.
int RegisterVuNative(VuNativeProgram program) {
  Registry().push_back(std::move(program));
  g_any = true;
  return static_cast<int>(Registry().size() - 1);
}

const VuNativeProgram& VuNative(int index) { return Registry().at(static_cast<size_t>(index)); }

void SetVuNativeMode(int mode) { g_mode_override = mode; }

}  // namespace testing

}  // namespace zo2zori
