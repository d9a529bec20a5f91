// One run of the game: set-up, the boot executable, the guarded run, the stop, the host report,
// and the watchdog that guards the time limit.
#include <algorithm>
#include <exception>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "host/base/profile.h"
#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/base/timeline.h"
#include "host/disc/disc.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/guest/dispatch.h"
#include "host/guest/sdk_patterns.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop_sound.h"
#include "host/iop/iop_vm.h"
#include "host/iop/mc2.h"
#include "host/iop/mc_lock.h"
#include "host/kernel/devices.h"
#include "host/kernel/kernel.h"
#include "host/kernel/pacing.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "host/kernel/vif1_worker.h"
#include "host/run/frame_end.h"
#include "host/run/host.h"
#include "host/sound/audio.h"
#include "host/vu/vif.h"
#include "host/vu/vif_native.h"
#include "host/vu/vu_native.h"
#include "host/vu/vu_tools.h"
#include "host/window/dbc.h"
#include "host/window/window.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"
#include "zo2zori/vu.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

// The last run's stop line, for the player's start to show when the run failed.
std::string g_last_stop;

// Pokes what can be running so that it reaches the scheduler at its next loop head: the
// running thread's context and the handlers' context. Translated code's loop-head check is a
// plain load and store, so a poke can be overwritten by a loop that read its budget just before;
// the watchdog therefore pokes several times.
void PokeRunning() {
  Scheduler& s = S();
  if (lifted::Context* running = s.running_context.load()) {
    lifted::StorePreempt(*running, 1);
    lifted::ExchangeBudget(*running, -1);
  }
  lifted::StorePreempt(s.handler_context, 1);
  lifted::ExchangeBudget(s.handler_context, -1);
}

void WriteRam(std::FILE* file) {
  const Memory& memory = GuestMemory();
  std::fwrite(memory.ram.data(), 1, Memory::kRamSize, file);
}

// Guards the run's time limit. When it passes, the run is asked to stop; when it has not stopped
// 20 s later, the host itself is stuck and the process ends with status 3.
class Watchdog {
 public:
  explicit Watchdog(int seconds) : thread_([this, seconds] { Body(seconds); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  bool Fired() const { return fired_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kPokes = 10;
  static constexpr auto kPokeGap = std::chrono::milliseconds(5);
  static constexpr auto kGrace = std::chrono::seconds(20);

  // True when the run is over before the deadline.
  bool WaitUntil(Clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    return wake_.wait_until(lock, deadline, [this] { return stop_; });
  }

  void Body(int seconds) {
    if (WaitUntil(Clock::now() + std::chrono::seconds(seconds))) return;
    fired_.store(true);
    StopRequested()->fetch_or(1);
    const Clock::time_point grace_end = Clock::now() + kGrace;
    for (int i = 0; i < kPokes; ++i) {
      PokeRunning();
      if (WaitUntil(std::min(Clock::now() + kPokeGap, grace_end))) return;
    }
    if (WaitUntil(grace_end)) return;
    Stuck();
  }

  [[noreturn]] static void Stuck() {
    std::fputs("\n=== host report ===\nstuck: the run did not stop 20 s after its time limit - the host is in a loop "
               "of its own\nguest call stack (innermost first):",
               stderr);
    unsigned calls[32];
    const int count = GuestCallsNow(calls, 32);
    for (int i = 0; i < count; ++i) std::fprintf(stderr, " 0x%08X", calls[i]);
    std::fputc('\n', stderr);
    std::fflush(nullptr);
    const char* ram_file = std::getenv("ZO2ZORI_STUCK_RAM");
    if (ram_file != nullptr) {
      if (std::FILE* file = std::fopen(ram_file, "wb")) {
        WriteRam(file);
        std::fclose(file);
        std::fprintf(stderr, "EE RAM written to %s\n", ShownPath(ram_file).c_str());
      }
    }
    std::fputs(iop::Report().c_str(), stderr);
    std::fflush(nullptr);
    _exit(3);
  }

  std::atomic<bool> fired_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

u32 Word32(const std::vector<u8>& b, u64 at) {
  u32 v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

u16 Half16(const std::vector<u8>& b, u64 at) {
  u16 v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// How many entries of a list of n the report prints: the last `limit` (all when negative).
size_t Shown(size_t n, i32 limit) { return limit < 0 ? n : std::min(n, static_cast<size_t>(limit)); }

void PrintCalls(const char* heading, const std::vector<u32>& calls, i32 limit) {
  if (calls.empty()) return;
  std::printf("%s\n", heading);
  for (size_t i = calls.size() - Shown(calls.size(), limit); i < calls.size(); ++i) {
    std::printf("  %s\n", Describe(calls[i]).c_str());
  }
}

void PrintRegisterCounts(const char* what, const std::map<u32, u64>& counts, i32 limit) {
  std::printf("%s: %zu\n", what, counts.size());
  size_t left = Shown(counts.size(), limit);
  for (const auto& [address, count] : counts) {
    if (left-- == 0) break;
    std::printf("  0x%08X x%llu\n", address, static_cast<unsigned long long>(count));
  }
}

void PrintReport(const Options& o, const std::string& stop) {
  Stats& stats = RunStats();
  Memory& memory = GuestMemory();
  // What the run wrote before goes out first, on either stream.
  std::fflush(nullptr);
  std::printf("\n=== host report ===\n%s\n", stop.c_str());
  std::printf("functions executed: %zu distinct\n", stats.calls.size());
  PrintCalls("guest call stack where it stopped (innermost last):", stats.fault_calls, o.limit);
  PrintCalls("in an interrupt handler; the thread it interrupted was in:", stats.interrupted_calls, o.limit);
  std::printf("threads:\n%s%s", ThreadReport().c_str(), iop::Report().c_str());

  if (!o.dump_ram.empty()) {
    if (std::FILE* file = std::fopen(o.dump_ram.c_str(), "wb")) {
      WriteRam(file);
      std::fclose(file);
      std::printf("EE RAM written to %s\n", ShownPath(o.dump_ram).c_str());
    }
  }
  for (const u32 at : o.peek) {
    std::printf("memory at 0x%08X:", at);
    for (u32 offset = 0; offset < 64; offset += 4) {
      if (offset % 16 == 0) std::printf("\n  +%02X", offset);
      const u8* word = memory.Translate(at + offset, 4);
      if (word == nullptr) {
        std::printf("  --------");
      } else {
        u32 value;
        std::memcpy(&value, word, 4);
        std::printf("  %08X", value);
      }
    }
    std::printf("\n");
  }

  std::printf("VIF1 commands:%s\n", Vif1().Summary().c_str());
  const unsigned long long primitives = gs::Primitives();
  gs::FinishJobs();
  std::printf("GS: %llu primitives, %llu pixels written\n", primitives,
              static_cast<unsigned long long>(gs::PixelsWritten()));
  std::printf("%s\n", gs::Summary().c_str());
  std::printf("%s\n", ProfileSummary().c_str());
  std::fflush(stdout);
  VuProfileReport();
  VuNativeReport();
  VifNativeReport();
  const std::string shadow = GpuShadowSummary();
  if (!shadow.empty()) std::printf("%s\n", shadow.c_str());

  std::map<int, unsigned long long> services;
  for (const auto& [number, count] : stats.other_services) services[number] += count;
  for (int i = 0; i < 512; ++i) {
    if (stats.services[i] != 0) services[i - 256] += stats.services[i];
  }
  std::printf("kernel services used:\n");
  for (const auto& [number, count] : services) {
    if (count != 0) std::printf("  %4d  %-24s x%llu\n", number, SyscallName(number), count);
  }

  std::vector<std::pair<u32, u64>> calls(stats.calls.begin(), stats.calls.end());
  std::sort(calls.begin(), calls.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first > b.first;
  });
  std::printf("most called:\n");
  for (size_t i = 0; i < Shown(calls.size(), o.limit); ++i) {
    std::printf("  %-40s x%llu\n", Describe(calls[i].first).c_str(), static_cast<unsigned long long>(calls[i].second));
  }

  PrintRegisterCounts("device registers read", memory.RegisterCounts(false), o.limit);
  PrintRegisterCounts("device registers written", memory.RegisterCounts(true), o.limit);
  // Code inside the image that no row covers is its own source: it is simply not translated yet.
  for (const auto& [address, source] : stats.discovered) {
    if (address == source) {
      std::printf("discovered: code at %s, not translated yet\n", Hex(address).c_str());
    } else {
      std::printf("discovered: code at %s is a copy of %s, not translated yet\n", Hex(address).c_str(),
                  Hex(source).c_str());
    }
  }
  if (!o.discover.empty()) {
    if (std::FILE* file = std::fopen(o.discover.c_str(), "a")) {
      for (const auto& [address, source] : stats.discovered) std::fprintf(file, "0x%08X 0x%08X\n", address, source);
      std::fclose(file);
    }
  }
  std::fflush(stdout);
}

// The parent folder of the absolute memory-card path.
fs::path CardParent(const std::string& memcard) {
  std::error_code error;
  fs::path card = fs::absolute(memcard, error);
  if (error) card = memcard;
  if (!card.has_filename()) card = card.parent_path();
  return card.parent_path();
}

fs::path CurrentFolder() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  return error ? fs::path(".") : here;
}

}  // namespace

// An ELF32 program header's size, and all of guest memory a segment can land in.
constexpr u64 kElf32ProgramHeaderSize = 32;
constexpr u64 kGuestMemoryBytes = u64{Memory::kRamSize} + Memory::kScratchpadSize + Memory::kRegistersSize +
                                  Memory::kVuSize + Memory::kGsRegistersSize + Memory::kIopRamSize + Memory::kBiosSize;

u32 LoadElf(const std::string& path, std::vector<u8> bytes) {
  static const u8 kMagic[4] = {0x7F, 'E', 'L', 'F'};
  const std::string shown = ShownPath(path);
  if (bytes.size() < 52 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    throw Unimplemented{shown + " is not an ELF file"};
  }
  const u64 size = bytes.size();
  const u32 entry = Word32(bytes, 24);
  const u64 phoff = Word32(bytes, 28);
  const u64 phentsize = Half16(bytes, 42);
  const u64 phnum = Half16(bytes, 44);
  // Every header is read up to p_memsz (bytes 20-23); all bounds in 64 bits.
  if (phnum != 0 && phentsize < kElf32ProgramHeaderSize) {
    throw Unimplemented{shown + " has program headers shorter than " + std::to_string(kElf32ProgramHeaderSize) +
                        " bytes"};
  }
  if (phnum != 0 && phoff + (phnum - 1) * phentsize + 24 > size) {
    throw Unimplemented{shown + " has a program header table outside the file"};
  }
  // Every segment is checked before anything is written, and the loader's work is bounded by
  // guest memory: segments that together fill more than all of it are refused (65,535 headers
  // could otherwise fill the same 31 MiB over and over).
  struct Segment {
    u8* block;
    u64 offset, filesz, memsz;
    u32 vaddr;
  };
  Memory& memory = GuestMemory();
  std::vector<Segment> segments;
  u64 total = 0;
  for (u64 i = 0; i < phnum; ++i) {
    const u64 h = phoff + i * phentsize;
    const u32 type = Word32(bytes, h + 0);
    const u64 offset = Word32(bytes, h + 4);
    const u32 vaddr = Word32(bytes, h + 8);
    const u64 filesz = Word32(bytes, h + 16);
    const u64 memsz = Word32(bytes, h + 20);
    if (type != 1 || memsz == 0) continue;
    // The block must lie in one region of guest memory, and its file data inside both the file and
    // the block.
    const u64 last = vaddr + memsz - 1;
    u8* block = last <= 0xFFFFFFFFu ? memory.Translate(vaddr, static_cast<u32>(memsz)) : nullptr;
    const bool whole = block != nullptr && memory.Translate(static_cast<u32>(last), 1) == block + (memsz - 1);
    if (!whole || filesz > memsz || offset + filesz > size) {
      throw Unimplemented{"a segment of " + shown + " lies outside guest memory"};
    }
    total += memsz;
    if (total > kGuestMemoryBytes) {
      throw Unimplemented{"the segments of " + shown + " need more than the " + std::to_string(kGuestMemoryBytes) +
                          " bytes of guest memory"};
    }
    segments.push_back({block, offset, filesz, memsz, vaddr});
  }
  for (const Segment& g : segments) {
    std::memcpy(g.block, bytes.data() + g.offset, g.filesz);
    std::memset(g.block + g.filesz, 0, g.memsz - g.filesz);
    if (g.filesz > 0 && g_image_start == 0) {
      g_image_start = g.vaddr;
      g_image_end = static_cast<u32>(g.vaddr + g.filesz);
    }
  }
  ApplySdkPatterns(g_image_start, g_image_end);
  return entry;
}

int Run(const Options& o) {
  // The memory-card folder is this program's alone while it runs: a second program on it stops
  // here, before it reads the settings beside the folder or writes any file.
  if (!o.memcard.empty()) {
    std::string why;
    const mc2::LockState card = mc2::LockCardFolder(o.memcard, &why);
    if (card == mc2::LockState::kInUse) {
      g_last_stop = "stopped: " + ShownPath(why);
      std::fprintf(stderr, "%s: this run stops before it reads or writes anything\n", ShownPath(why).c_str());
      return kCardInUseStatus;
    }
    if (card == mc2::LockState::kUnavailable) std::fprintf(stderr, "[card] %s\n", ShownPath(why).c_str());
  }
  // 1-3: clock, run flags, write watches, VIF1 worker and chain guesses.
  SetVirtualClock(o.virtual_time);
  SetTracing(o.trace);
  SetNotingAll(o.notes);
  GuestMemory().WatchWrites(o.watch_writes);
  SetVif1Worker(!o.vif1_sync);
  SetCheckGuesses(o.check_guesses);
  // 4: VU snapshots.
  if (!o.vu_snapshot.empty()) {
    Vu::Snapshots(o.vu_snapshot.c_str(), static_cast<u64>(o.vu_snapshot_from), o.vu_snapshot_count);
  }
  // 5-6: the settings file (not read by a plain virtual-time run) and this run's settings.
  if (!(o.virtual_time && o.real_time_from == 0 && o.memcard.empty())) {
    const fs::path folder = o.memcard.empty() ? CurrentFolder() : CardParent(o.memcard);
    LoadSettings((folder / "pc_settings.ini").string());
  }
  for (const std::string& setting : o.settings) {
    const size_t equals = setting.find('=');
    if (equals != std::string::npos) RunSetting(setting.substr(0, equals), setting.substr(equals + 1));
  }
  // 7-8: the window and the disc.
  if (o.window) OpenWindow(L"PS2 port", 1280, o.launcher ? 720 : 896);
  std::string disc_path = o.disc;
  // 9: the launcher.
  if (o.launcher && !o.no_launcher && o.window && HasCustomLauncher()) {
    const std::string renderer = Setting("renderer", "auto");
    LauncherContext context = GameIdentity();
    if (context.data_dir.empty()) {
      if (!o.memcard.empty()) {
        context.data_dir = CardParent(o.memcard).string();
      } else if (!SettingsPath().empty()) {
        std::error_code error;
        const fs::path settings = fs::absolute(SettingsPath(), error);
        context.data_dir = (error ? fs::path(SettingsPath()) : settings).parent_path().string();
      } else {
        context.data_dir = CurrentFolder().string();
      }
    }
    if (context.program_dir.empty()) context.program_dir = context.data_dir;
    context.disc = disc_path;
    if (!TheCustomLauncher().run(&context) || WindowClosed()) return 0;
    disc_path = context.disc;
    EndLauncherWindow(Setting("renderer", "auto") != renderer);
    if (WindowClosed()) return 0;
  }
  // 10-17.
  const bool fast_disc = o.fast_disc || (!o.virtual_time && SettingOn("fast_loading", false));
  SetFastDisc(fast_disc);
  if (fast_disc) std::fputs("[host] disc reads fast (no drive time)\n", stderr);
  iop::SetTrace(o.iop_trace);
  gs::SetTrace(o.gs_trace);
  SetGsTraceFrame(o.gs_trace_frame);
  SetGsDumpFrame(o.gs_dump_frame);
  if (o.sample) {
    SetSampleFrom(static_cast<u64>(o.sample_from));
    if (o.sample_gs) {
      SetSampleGsThread(true);
    } else if (o.sample_vif1) {
      SetSampleVif1Thread(true);
    } else if (o.sample_renderer) {
      SetSampleRendererThread(true);
    }
  }
  if (!o.vu_record.empty()) {
    Vu::RecordPrograms(o.vu_record.c_str());
  }
  if (!o.memcard.empty()) mc2::SetCardDirectory(o.memcard);
  if (o.vu_interpret) Vu0().translated_on = Vu1().translated_on = 0;
  bool vu_fast = true;
  if (o.vu_fast) {
    vu_fast = true;
  } else if (!g_vu_fast_default || o.vu_exact) {
    vu_fast = false;
  } else {
    vu_fast = SettingOn("vu_fast", true);
  }
  Vu1().fast = vu_fast ? 1 : 0;
  if (vu_fast && !o.vu_fast)
    std::fputs("[host] VU1 fast mode (the game's default; --vu-exact for the exact flags)\n", stderr);
  SetUntilFrame(o.until_frame);
  SetFrameTimes(o.frame_times);
  // 18-19: the GPU renderer and sound.
  if (o.gpu || o.gpu_shadow) {
    std::string error;
    const GpuMode mode = o.gpu ? kGpuPrimary : o.gpu_shadow_rtt ? kGpuShadowTargets : kGpuShadow;
    if (!StartGpuRenderer(&error, mode, o.gpu_show)) {
      std::fprintf(stderr, "%s: %s\n", o.gpu ? "--gpu" : "--gpu-shadow", error.c_str());
    }
  }
  bool sound = false;
  if (o.audio) {
    if (OpenAudio()) {
      sound = true;
    } else {
      std::fputs("no sound device: running silent\n", stderr);
    }
  }
  if (!o.audio_wav.empty()) {
    if (OpenWavDump(o.audio_wav)) {
      sound = true;
    } else {
      std::fprintf(stderr, "cannot write %s\n", ShownPath(o.audio_wav).c_str());
    }
  }
  if (sound) iop::EnableSound();
  // 20-22: input scripts, pacing, frame dumps.
  for (const Options::Press& press : o.presses) {
    if (!ScriptPress(press.button, press.from, press.to, press.value)) {
      std::fprintf(stderr, "--press: no button %s\n", press.button.c_str());
    }
  }
  if (!o.record_input.empty() && !RecordInput(o.record_input)) {
    std::fprintf(stderr, "--record-input: cannot write %s\n", ShownPath(o.record_input).c_str());
  }
  if (!o.replay_input.empty() && !ReplayInput(o.replay_input)) {
    std::fprintf(stderr, "--replay-input: nothing to read in %s\n", ShownPath(o.replay_input).c_str());
  }
  SetPaced(o.paced);
  if (!o.frames.empty())
    SetFrameDumps(o.frames, o.frames_every < 2 ? 1 : o.frames_every, o.frames_limit, static_cast<u64>(o.frames_from));
  // 23-24: watched calls, call counting, devices, IOP servers, the GS thread.
  SetCallWatch(o.watch);
  SetCallCounting((o.virtual_time && o.real_time_from == 0) || std::getenv("ZO2ZORI_CALL_COUNTS") != nullptr);
  InstallDevices();
  InstallIopServers();
  // GS input from the EE thread goes through the VIF1 worker's queue once it runs.
  UseVif1WorkerForGs();
  if (!o.gs_inline) StartGsThread();
  // 25-26: the first context and the watchdog.
  auto context = std::make_unique<lifted::Context>();
  context->vf[0].f[3] = 1.0f;
  timeline::NameThread("EE");
  Watchdog watchdog(o.timeout);

  std::string stop;
  int status = 2;
  // clang-format off
  static const char* const kReasons[] = {
      "", "a trap", "a loop that did not finish within the budget", "a callee that failed", "a memory fault",
      "a COP2 operation",
  };
  // clang-format on
  try {
    if (!disc_path.empty() && !GuestDisc().Open(disc_path)) {
      throw Unimplemented{"cannot open the disc image " + ShownPath(disc_path)};
    }
    u32 entry = 0;
    if (!o.executable.empty()) {
      std::ifstream file(o.executable, std::ios::binary);
      if (!file) throw Unimplemented{"cannot open the executable " + ShownPath(o.executable)};
      std::vector<u8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      entry = LoadElf(o.executable, std::move(bytes));
    } else {
      std::string cnf_refused;
      const std::string boot = GuestDisc().BootPath(&cnf_refused);
      if (!cnf_refused.empty()) throw Unimplemented{"the disc image's " + cnf_refused};
      // An executable larger than guest memory cannot be loaded: refused before it is read.
      Disc::File file{};
      const bool found = !boot.empty() && GuestDisc().Find(boot, &file);
      if (found && file.size > Memory::kRamSize) {
        throw Unimplemented{"the disc image's boot executable " + ShownPath(boot) + " is " + std::to_string(file.size) +
                            " bytes, more than guest memory holds"};
      }
      std::vector<u8> bytes;
      if (!found || !GuestDisc().ReadFile(file, &bytes)) {
        throw Unimplemented{"the disc image has no executable to boot (SYSTEM.CNF)"};
      }
      entry = LoadElf(boot, std::move(bytes));
    }
    context->gpr[lifted::kSp] = 0x01FFFFF0;
    context->gpr[lifted::kRa] = 0;
    std::fprintf(stderr, "[host] entry %s\n", Describe(entry).c_str());
    status = 2;
    RunThreads(*context, entry, o.budget);
  } catch (const GuestExit& e) {
    stop = "the guest exited with code " + std::to_string(e.code);
    status = 0;
  } catch (const Unimplemented& e) {
    stop = "stopped: " + e.text;
    status = 2;
  } catch (const MemoryFault& e) {
    stop =
        std::string("stopped: a ") + (e.write ? "write" : "read") + " at " + Hex(e.address) + ", outside guest memory";
    status = 2;
  } catch (const lifted::Abort& e) {
    std::string reason = e.reason <= 5 ? kReasons[e.reason] : "an abort";
    if (e.reason == lifted::kAbortBudget && watchdog.Fired()) reason = "the time limit, in the loop";
    stop = "stopped: " + reason + " at " + Hex(e.address);
    status = 2;
    if (e.reason == lifted::kAbortBudget) {
      if (watchdog.Fired() && e.address == 0)
        stop = "stopped: the time limit, between threads (no thread was in a loop)";
      if (UntilFrameReached()) {
        stop = "stopped: frame " + std::to_string(o.until_frame) + " reached (--until-frame)";
        status = 0;
      }
    }
  } catch (const std::exception& e) {
    // A failure of the host itself (the GPU renderer lost for good, ...), carried back to this
    // thread from the GS thread or the VIF1 worker.
    stop = std::string("stopped: ") + e.what();
    status = 2;
  }

  try {
    StopGsThread();
  } catch (const Unimplemented& e) {
    if (stop.empty()) stop = "stopped: " + e.text;
  } catch (const std::exception& e) {
    if (stop.empty()) stop = std::string("stopped: ") + e.what();
    status = 2;
  }
  timeline::Finish();
  g_last_stop = stop;
  PrintReport(o, stop);
  return status;
}

const std::string& LastRunStop() { return g_last_stop; }

}  // namespace zo2zori
