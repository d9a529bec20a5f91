// The command line, the run and the game's identity (the run flags and notes: host/base/notes.h).
#pragma once

#include <string>
#include <vector>

#include "host/base/notes.h"
#include "zo2zori/types.h"

namespace zo2zori {

// One run's options, as the command line gives them (defaults in the comments).
struct Options {
  struct Press {
    std::string button;
    u64 from = 0;
    u64 to = 0;
    u8 value = 255;
  };

  std::string executable;            // a boot executable instead of the disc's
  std::string disc;                  // the disc image
  i64 budget = 9223372036854775807;  // loop budget; the largest value means none
  bool trace = false;
  bool notes = false;
  bool iop_trace = false;
  i32 limit = 40;                    // lines per list of the host report; negative: all
  i32 timeout = 30;                  // the watchdog's limit, seconds
  std::string discover;              // file that receives the discovered call pairs
  std::vector<u32> watch;            // guest functions whose calls are printed
  std::vector<u32> peek;             // guest memory printed in the host report
  std::string dump_ram;              // file that receives EE RAM after the run
  std::vector<u32> watch_writes;     // guest addresses whose writes are printed
  std::string frames;                // frame dump folder
  i32 frames_every = 30;
  i64 frames_from = 0;
  i32 frames_limit = 200;
  bool window = false;
  bool launcher = false;
  bool no_launcher = false;
  bool gs_trace = false;
  i64 gs_trace_frame = -1;
  i64 gs_dump_frame = -1;
  bool sample = false;
  i64 sample_from = 0;
  bool sample_gs = false;
  bool sample_vif1 = false;
  bool sample_renderer = false;
  std::string vu_snapshot;
  i64 vu_snapshot_from = 0;
  u32 vu_snapshot_count = 0;
  std::string vu_bench;
  bool check_guesses = false;
  bool vif1_sync = false;
  bool fast_disc = false;
  std::string vu_record;
  bool vu_interpret = false;
  bool vu_exact = false;
  bool vu_fast = false;
  bool gpu = false;
  bool gpu_shadow = false;
  bool gpu_shadow_rtt = false;
  bool gpu_show = false;
  bool virtual_time = false;
  u64 real_time_from = 0;            // a frame number
  u64 until_frame = 0;               // a frame number; 0: none
  u32 frame_times = 0;
  bool gs_inline = false;
  bool audio = false;
  std::string audio_wav;
  std::string memcard;               // the memory-card folder; its parent holds the settings file
  std::vector<std::string> settings; // "KEY=VALUE" for this run
  std::vector<Press> presses;
  std::string record_input;
  std::string replay_input;
  bool paced = false;
};

// The command line: parses the options and runs the game or one of the tools; the exit status.
int Main(int argc, char** argv);
// Main's first part: reads the arguments into options and carries out the options that act at
// once. -1 when the command line goes on to its end; otherwise the exit status (an unknown
// option, a value that is no number, a tool that ran).
int ParseCommandLine(int argc, char** argv, Options* options);

// The exit status of a program that found its memory-card folder in use by another program and
// stopped before it read or wrote anything (a temporary failure: the player may try again).
constexpr int kCardInUseStatus = 75;

// The environment variable (set to "1") that marks a start made by the updater's restart: the
// program it replaces may hold the memory-card folder for a moment more, and this start waits
// for it a few seconds before it gives up.
inline constexpr char kRelaunchedVariable[] = "ZO2ZORI_RELAUNCHED";

// One run of the game: set-up, boot, the scheduler's run, the stop and the host report. 0 when
// the guest exited, the --until-frame frame was reached or the player closed the launcher;
// kCardInUseStatus when the memory-card folder is another program's; 2 for every other stop.
int Run(const Options& options);
// The stop line of this process's last run as its host report gives it ("stopped: ...", "the
// guest exited with code 0"); empty before a run has ended.
const std::string& LastRunStop();

// The boot loader: loads a 32-bit little-endian ELF executable into guest memory and returns its
// entry address. Throws Unimplemented (naming path) for anything it cannot load.
u32 LoadElf(const std::string& path, std::vector<u8> bytes);

// What the launcher is handed: the game identity completed by the run.
struct LauncherContext {
  std::string data_dir;
  std::string program_dir;
  std::string disc;         // in and out: the launcher may replace it
  std::string title;
  std::string version;
  std::string boot_file;
  std::string boot_sha256;  // lower-case hexadecimal
};

struct CustomLauncher {
  bool (*run)(LauncherContext* context);  // true: go on with the run
};

// Sets title, version, boot file and digest every time; the two folders only when not empty.
void SetGameIdentity(const std::string& title, const std::string& version, const std::string& boot_file,
                     const std::string& boot_sha256, const std::string& data_dir, const std::string& program_dir);
const LauncherContext& GameIdentity();

void SetCustomLauncher(const CustomLauncher& launcher);
bool HasCustomLauncher();
CustomLauncher TheCustomLauncher();

}  // namespace zo2zori
