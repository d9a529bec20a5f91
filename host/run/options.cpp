// The command line: the option table, the options that act while parsing, and what runs after
// the last argument.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gpu/device/gpu.h"
#include "host/base/profile.h"
#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "host/gs/gs_record.h"
#include "host/kernel/pacing.h"
#include "host/run/host.h"
#include "host/vu/vu_tools.h"
#include "host/window/dbc.h"

namespace zo2zori {
namespace {

// The parse so far: the options, and a status when the command line ends here.
struct Parse {
  // The caller's own Options, so a row writes straight into the result; what earlier arguments set
  // stays there even when a later one ends the parse.
  Options& o;
  const char* option;  // the option being applied
  // Any value of 0 or more stops ParseCommandLine after the current row and becomes its result, so
  // a tool that ran well ends the parse with 0.
  int status;          // -1: go on
};

// Number conversion: decimal (or hexadecimal) with the standard conversions; reading stops at
// the first character that is not a digit. A value without a leading number ends the command line.
bool NoNumber(Parse& p, const char* text) {
  std::fprintf(stderr, "%s %s: not a number\n", p.option, text);
  // The same status as for an unknown option and for the usage text. The false returned below lets
  // a converter report and fail in one statement.
  p.status = 64;
  return false;
}

bool Signed(Parse& p, const char* text, i64* out) {
  char* end = nullptr;
  errno = 0;
  // Out-of-range text does not fail: strtoll gives the nearest i64 limit, so a huge --budget
  // becomes the largest value, which means no budget.
  const long long value = std::strtoll(text, &end, 10);
  // The end pointer has not moved when no digits were read, as with "abc" or an empty argument;
  // "12abc" passes as 12. On failure *out is left alone, so the field keeps its earlier value.
  if (end == text) return NoNumber(p, text);
  *out = value;
  return true;
}

bool Unsigned(Parse& p, const char* text, u64* out, int base = 10) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, base);
  if (end == text) return NoNumber(p, text);
  *out = value;
  return true;
}

// Clamps to the range of i32 before the cast, so that a large number does not wrap: 3000000000 is
// stored as 2147483647.
void SetI32(Parse& p, const char* text, i32* field) {
  i64 v = 0;
  if (!Signed(p, text, &v)) return;
  *field = static_cast<i32>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// The converter's result can be dropped here, because a failure is already recorded in p.status,
// which the parse loop checks after each row.
void SetI64(Parse& p, const char* text, i64* field) { Signed(p, text, field); }

void SetU64(Parse& p, const char* text, u64* field) { Unsigned(p, text, field); }

void SetU32(Parse& p, const char* text, u32* field) {
  u64 v = 0;
  if (Unsigned(p, text, &v)) *field = static_cast<u32>(v > UINT32_MAX ? UINT32_MAX : v);
}

// Addresses are read in base 16 with or without a leading 0x: "100000" and "0x100000" both add
// 1048576. Each use of the option appends one more entry, and text without digits adds none.
void AddAddress(Parse& p, const char* text, std::vector<u32>* list) {
  u64 v = 0;
  if (Unsigned(p, text, &v, 16)) list->push_back(static_cast<u32>(v > UINT32_MAX ? UINT32_MAX : v));
}

// Numbers inside a compound value (FROM, TO, FRAME ...): plain conversions, 0 without digits.
u64 Decimal(const std::string& text) { return std::strtoull(text.c_str(), nullptr, 10); }

// BUTTON@FROM[-TO][:VALUE]; ignored without "@".
void AddPress(Options& o, const std::string& text) {
  const size_t at = text.find('@');
  if (at == std::string::npos) return;
  Options::Press press;
  press.button = text.substr(0, at);
  std::string rest = text.substr(at + 1);
  const size_t colon = rest.find(':');
  if (colon != std::string::npos) {
    const u64 value = Decimal(rest.substr(colon + 1));
    // Kept within 1 to 255, so a scripted press never has the value 0: ":0" gives 1 and ":300"
    // gives 255. Without a ":" the default of 255 stands.
    press.value = static_cast<u8>(value < 2 ? 1 : value >= 255 ? 255 : value);
    // The value is cut off before the dash is looked for, so only a dash in the frame part
    // separates FROM and TO. "A@100-130:128" leaves "100-130" here.
    rest.resize(colon);
  }
  const size_t dash = rest.find('-');
  // Without a dash the position is npos, and substr then takes the whole text.
  press.from = Decimal(rest.substr(0, dash));
  // TO defaults to five frames after FROM: "A@100" runs from 100 to 105.
  press.to = dash != std::string::npos ? Decimal(rest.substr(dash + 1)) : press.from + 5;
  o.presses.push_back(press);
}

// KEY@FROM[-TO], handed to the input script at once.
void ScriptKeyOption(const std::string& text) {
  const size_t at = text.find('@');
  // Stays false without an "@", so a malformed text and a key that ScriptKey refuses end in the
  // same message. Neither sets a status, and the parse goes on.
  bool ok = false;
  if (at != std::string::npos) {
    const std::string rest = text.substr(at + 1);
    const size_t dash = rest.find('-');
    const u64 from = Decimal(rest.substr(0, dash));
    const u64 to = dash != std::string::npos ? Decimal(rest.substr(dash + 1)) : from + 5;
    ok = ScriptKey(text.substr(0, at), from, to);
  }
  if (!ok) std::fprintf(stderr, "--key %s: KEY@FROM[-TO]\n", text.c_str());
}

// KEY=VALUE@FRAME: the first "=" and the last "@", the "@" after the "=".
void ScheduleSettingOption(const std::string& text) {
  const size_t equals = text.find('=');
  const size_t at = text.rfind('@');
  // The order check also keeps the length computed below from going under zero, since both
  // positions are unsigned.
  if (equals == std::string::npos || at == std::string::npos || at < equals) {
    std::fprintf(stderr, "--setting-at %s: KEY=VALUE@FRAME\n", text.c_str());
    return;
  }
  // Splitting at the last "@" lets the value contain one: "a=b@c@120" sets a to "b@c" at frame
  // 120.
  ScheduleSetting(text.substr(0, equals), text.substr(equals + 1, at - equals - 1), Decimal(text.substr(at + 1)));
}

// FRAME[:FACTOR]: factor 8 without ":", 1 below 2.
void FastUntilOption(const std::string& text) {
  const size_t colon = text.find(':');
  u64 factor = 8;
  if (colon != std::string::npos) {
    factor = Decimal(text.substr(colon + 1));
    // Covers ":0", ":1" and a factor without digits, which Decimal reads as 0.
    if (factor < 2) factor = 1;
  }
  // "600" passes 600 and 8, "600:3" passes 600 and 3. The factor is clamped before the cast so
  // that a large one cannot wrap to a small one.
  SetFastUntil(Decimal(text.substr(0, colon)), static_cast<u32>(factor > UINT32_MAX ? UINT32_MAX : factor));
}

// --gs-replay RECORD FOLDER, with the GPU bridge's calls the replay makes when
// ZO2ZORI_REPLAY_GPU has the bridge draw.
int ReplayGsRecord(const char* record, const char* folder) {
  // Filled in before GsReplay starts, because the replay takes its bridge calls from this table.
  // The lambda fixes the other arguments of StartGpuRenderer, leaving only the reason string to
  // the caller.
  TheReplayGpuCalls() = ReplayGpuCalls{
      [](std::string* why) { return StartGpuRenderer(why, kGpuPrimary, false); },
      GpuSetScale,
      GpuReplayMesh,
      GpuShadowFrame,
      GpuCaptureScreen,
  };
  return GsReplay(record, folder);
}

using Apply = void (*)(Parse&, char** v);

// One option. ParseCommandLine calls apply only when the declared number of arguments is present,
// so a row may read v[0] up to v[values - 1] unchecked.
struct OptionRow {
  const char* name;
  int values;  // how many arguments follow it
  Apply apply;
};

// The field is a bare member name pasted after "p.o.". A flag row can only switch its field on;
// giving it twice changes nothing.
#define FLAG(name, field) {name, 0, [](Parse& p, char**) { p.o.field = true; }}
// A repeated text option replaces the earlier value, unlike --setting, which collects them.
#define TEXT(name, field) {name, 1, [](Parse& p, char** v) { p.o.field = v[0]; }}

const OptionRow kOptions[] = {
    // Running the game.
    TEXT("--disc", disc),
    FLAG("--window", window),
    FLAG("--launcher", launcher),
    FLAG("--no-launcher", no_launcher),
    FLAG("--gpu", gpu),
    FLAG("--gpu-shadow", gpu_shadow),
    {"--gpu-shadow-rtt", 0, [](Parse& p, char**) { p.o.gpu_shadow = p.o.gpu_shadow_rtt = true; }},
    {"--gpu-show", 0, [](Parse& p, char**) { p.o.gpu_shadow = p.o.gpu_shadow_rtt = p.o.gpu_show = true; }},
    FLAG("--audio", audio),
    TEXT("--audio-wav", audio_wav),
    TEXT("--memcard", memcard),
    {"--no-memcard", 0, [](Parse& p, char**) { p.o.memcard.clear(); }},
    {"--timeout", 1, [](Parse& p, char** v) { SetI32(p, v[0], &p.o.timeout); }},
    {"--budget", 1, [](Parse& p, char** v) { SetI64(p, v[0], &p.o.budget); }},
    FLAG("--virtual-time", virtual_time),
    {"--real-time-from", 1,
     [](Parse& p, char** v) {
       SetU64(p, v[0], &p.o.real_time_from);
       // The pacing code is told only when the number was readable; after a failure the status is
       // 64 and the parse is about to end.
       if (p.status < 0) SetRealTimeFrom(p.o.real_time_from);
     }},
    FLAG("--paced", paced),
    FLAG("--fast-disc", fast_disc),
    {"--fast-until", 1, [](Parse&, char** v) { FastUntilOption(v[0]); }},
    {"--until-frame", 1, [](Parse& p, char** v) { SetU64(p, v[0], &p.o.until_frame); }},
    FLAG("--vif1-sync", vif1_sync),
    {"--setting", 1, [](Parse& p, char** v) { p.o.settings.push_back(v[0]); }},
    {"--setting-at", 1, [](Parse&, char** v) { ScheduleSettingOption(v[0]); }},
    // Input scripting.
    {"--press", 1, [](Parse& p, char** v) { AddPress(p.o, v[0]); }},
    {"--key", 1, [](Parse&, char** v) { ScriptKeyOption(v[0]); }},
    {"--mouse", 1,
     [](Parse&, char** v) {
       // A refused text is reported but sets no status, so the run goes on without that mouse
       // event.
       if (!ScriptMouse(v[0])) std::fprintf(stderr, "--mouse %s: FRAME:X,Y[,L|R|U|D]\n", v[0]);
     }},
    TEXT("--record-input", record_input),
    TEXT("--replay-input", replay_input),
    // Diagnostics and tools.
    FLAG("--trace", trace),
    FLAG("--notes", notes),
    FLAG("--iop-trace", iop_trace),
    FLAG("--gs-trace", gs_trace),
    {"--gs-trace-frame", 1, [](Parse& p, char** v) { SetI64(p, v[0], &p.o.gs_trace_frame); }},
    {"--gs-dump-frame", 1, [](Parse& p, char** v) { SetI64(p, v[0], &p.o.gs_dump_frame); }},
    FLAG("--gs-inline", gs_inline),
    {"--gs-replay", 2, [](Parse& p, char** v) { p.status = ReplayGsRecord(v[0], v[1]); }},
    TEXT("--frames", frames),
    {"--frames-every", 1, [](Parse& p, char** v) { SetI32(p, v[0], &p.o.frames_every); }},
    {"--frames-from", 1, [](Parse& p, char** v) { SetI64(p, v[0], &p.o.frames_from); }},
    {"--frames-limit", 1, [](Parse& p, char** v) { SetI32(p, v[0], &p.o.frames_limit); }},
    {"--frame-times", 1, [](Parse& p, char** v) { SetU32(p, v[0], &p.o.frame_times); }},
    {"--watch", 1, [](Parse& p, char** v) { AddAddress(p, v[0], &p.o.watch); }},
    {"--watch-write", 1, [](Parse& p, char** v) { AddAddress(p, v[0], &p.o.watch_writes); }},
    {"--peek", 1, [](Parse& p, char** v) { AddAddress(p, v[0], &p.o.peek); }},
    TEXT("--dump-ram", dump_ram),
    TEXT("--discover", discover),
    {"--limit", 1, [](Parse& p, char** v) { SetI32(p, v[0], &p.o.limit); }},
    FLAG("--check-guesses", check_guesses),
    FLAG("--sample", sample),
    {"--sample-from", 1,
     [](Parse& p, char** v) {
       // Naming a starting point switches sampling on by itself, as the --sample-... rows below
       // also do.
       p.o.sample = true;
       SetI64(p, v[0], &p.o.sample_from);
     }},
    {"--sample-gs", 0, [](Parse& p, char**) { p.o.sample = p.o.sample_gs = true; }},
    {"--sample-vif1", 0, [](Parse& p, char**) { p.o.sample = p.o.sample_vif1 = true; }},
    {"--sample-renderer", 0, [](Parse& p, char**) { p.o.sample = p.o.sample_renderer = true; }},
    {"--vu-snapshot", 3,
     [](Parse& p, char** v) {
       p.o.vu_snapshot = v[0];
       SetI64(p, v[1], &p.o.vu_snapshot_from);
       // Skipped when the second value was no number, so that one bad option prints one message.
       if (p.status < 0) SetU32(p, v[2], &p.o.vu_snapshot_count);
     }},
    TEXT("--vu-record", vu_record),
    TEXT("--vu-bench", vu_bench),
    FLAG("--vu-interpret", vu_interpret),
    FLAG("--vu-fast", vu_fast),
    FLAG("--vu-exact", vu_exact),
};

#undef FLAG
#undef TEXT

// Adding or removing a row means changing this count too, or the build stops.
static_assert(sizeof kOptions / sizeof kOptions[0] == 59);

}  // namespace

int ParseCommandLine(int argc, char** argv, Options* out) {
  Options& options = *out;
  Parse p{options, nullptr, -1};
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    const OptionRow* row = nullptr;
    for (const OptionRow& r : kOptions) {
      if (std::strcmp(arg, r.name) == 0) {
        row = &r;
        break;
      }
    }
    // With "prog --press" argc is 2 and 1 + 1 < 2 fails, so an option short of its values falls
    // through to the unknown-option message. A value is not inspected: "--disc --gpu" takes
    // "--gpu" as the disc's path.
    if (row != nullptr && i + row->values < argc) {
      p.option = row->name;
      row->apply(p, argv + i + 1);
      // Returns before the remaining arguments are looked at, so options after a --gs-replay that
      // returns 0 or more have no effect.
      if (p.status >= 0) return p.status;
      i += row->values;
      continue;
    }
    // Only a double dash marks an option. Anything else, "-x" included, is taken as the
    // executable, and the last one given wins.
    if (std::strncmp(arg, "--", 2) == 0) {
      std::fprintf(stderr, "unknown option %s\n", arg);
      return 64;
    }
    options.executable = arg;
  }
  return -1;
}

int Main(int argc, char** argv) {
  // The profile's sampling switch reaches the GPU renderer thread's start through the GPU layer.
  RegisterRendererThreadStart(ps2gpu::SetRendererThreadStart);
  Options options;
  const int status = ParseCommandLine(argc, argv, &options);
  if (status >= 0) return status;
  // The benchmark comes before the checks for a game, so --vu-bench wins even when a disc is named
  // as well.
  if (!options.vu_bench.empty()) {
    // Sampling starts at 0 here whatever --sample-from said, and the bench is handed 100 instead
    // of 5 as its second argument.
    if (options.sample) SetSampleFrom(0);
    return Vu::Bench(options.vu_bench.c_str(), options.sample ? 100 : 5, options.vu_fast);
  }
  if (!options.executable.empty() || !options.disc.empty()) return Run(options);
  // Without an executable or a disc a run starts only for the launcher, and only when one has been
  // registered; the launcher can then fill in the disc. --no-launcher overrides --launcher in
  // either order, since they are separate fields.
  if (options.launcher && !options.no_launcher && HasCustomLauncher()) return Run(options);
  std::fprintf(stderr,
               "usage: %s <executable from the game disc> | --disc <image> [--trace] [--notes] [--watch addr] "
               "[--peek addr] [--budget N] [--limit N] [--timeout seconds]\n",
               ShownPath(argc > 0 ? argv[0] : "").c_str());
  return 64;
}

}  // namespace zo2zori
