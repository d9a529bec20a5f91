// The launcher: the window the player sees before the game. It finds and checks the disc image,
// lets the player change settings, textures and updates, and ends with one decision: start the
// game or not. The game layer registers kv2::RunKv2Launcher as the runtime's custom launcher; the
// run calls it once on the main thread before any guest code runs.
//
// The launcher object lives for one call. Its frame loop runs at most one pass every 16 ms: it
// pumps the window, takes the workers' results, reads the navigation inputs and the mouse (mapped
// onto the 1280 x 720 picture, which the window shows letter-boxed at 16:9), lets the current
// screen act on them, draws the picture in software and presents it. Slow work runs on up to five
// worker threads (disc check, file chooser, texture count, update check, install), each
// publishing its whole result under the one mutex; all of them are joined before the call returns.
//
// Mouse hit rectangles include their left and top edges and exclude their right and bottom edges.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/launcher/canvas.h"
#include "game/launcher/disc_check.h"
#include "game/launcher/nav_inputs.h"
#include "game/launcher/settings_state.h"
#include "game/launcher/updater_records.h"
#include "host/run/host.h"
#include "zo2zori/types.h"

namespace kv2 {

// The screens, with the names of their dumps: "title", "setup", "mods", "settings", "update".
enum class LauncherScreen : int { Title = 0, Setup = 1, Mods = 2, Settings = 3, Update = 4 };
inline constexpr int kLauncherScreenCount = 5;
const char* LauncherScreenName(LauncherScreen screen);

inline constexpr int kLauncherWidth = 1280;
inline constexpr int kLauncherHeight = 720;

// Stores RunKv2Launcher into the runtime's custom-launcher hook.
void RegisterLauncher();
// Runs the launcher to its end on the calling thread: true to start the game with the disc path
// it wrote into the context, false to end the program. A null context returns true at once,
// without a window.
bool RunKv2Launcher(zo2zori::LauncherContext* context);

// The custom pack folder: the setting "texture_pack_dir"; empty means "texture pack" under the
// data folder, a relative one lies under the program folder.
std::string ResolveTextureDir(const zo2zori::LauncherContext& context);

// The pointer as one loop pass sees it, in canvas pixels ((-1, -1) when absent).
struct LauncherPointer {
  bool present = false;
  float x = -1;
  float y = -1;
  u32 held = 0;
  u32 clicks = 0;  // bit 0 left, bit 2 right; pressed since the last take
  float wheel = 0;
  bool moved = false;
};

struct VelloranLauncher {
  // Frames a notice shows: the common case, and a failed update.
  static constexpr u64 kNoticeFrames = 300;
  static constexpr u64 kProblemNoticeFrames = 480;

  explicit VelloranLauncher(zo2zori::LauncherContext* context);
  // Sets stop and cancel_install, then joins every worker that ran.
  ~VelloranLauncher();
  VelloranLauncher(const VelloranLauncher&) = delete;
  VelloranLauncher& operator=(const VelloranLauncher&) = delete;

  // ---- the run: Begin, Pass until it returns false, Finish ----
  // Start-up after construction: the pictures, the context's defaults, the updater's view of the
  // installation, the disc image and its check, the texture count, the window.
  void Begin();
  // One pass of the frame loop; false when the loop ends (done, the window closed, or presenting
  // failed).
  bool Pass();
  // After the loop: on a start, the disc path into the context and the setting "disc"; the result.
  bool Finish();

  // ---- the frame ----
  // Draws the whole frame for the current screen into picture (made 1280 x 720 if needed): the
  // backdrop, the rings at phase, the screen.
  void RenderFrame(std::vector<u32>* picture, float phase, bool blink);
  // One file per screen into the dump folder, each drawn at phase 0.25 with blink on.
  void WriteScreenDumps();
  // The footer the title, setup, mods and update screens end with: the note on the left, cut at
  // 860 pixels, and the key hints SELECT (and with_back, BACK) on the right.
  void DrawFooter(ui::Canvas& canvas, const std::string& note, bool with_back);
  // The screens' own drawing over the backdrop and the rings (launcher_screens.cpp); blink sets
  // the alpha of the title screen's status dot.
  void RenderTitle(ui::Canvas& canvas, bool blink);
  void RenderSetup(ui::Canvas& canvas);
  void RenderMods(ui::Canvas& canvas);
  void RenderUpdate(ui::Canvas& canvas);
  // The text of the message band on the title, setup, mods and update screens, with *warning
  // set when it reports a problem: an active notice first, then the open file chooser, then the
  // screen's own text.
  std::string BandText(bool* warning) const;
  // The mods screen's footer note: the built-in pack's state and the custom files counted.
  std::string ModsNote();

  // ---- input, per screen ----
  void HandleScreenInput(const std::array<bool, ui::kNavInputCount>& pressed,
                         const std::array<bool, ui::kNavInputCount>& fired, const LauncherPointer& pointer);
  // The pointer of this pass from the window's mouse (absent without a window).
  LauncherPointer ReadPointer() const;
  // Back to the title with the notice cleared and the automatic selection applied.
  void BackToTitle();
  // The button counts of the setup and update screens.
  int SetupButtonCount() const;
  int UpdateButtonCount() const;

  // ---- actions and workers ----
  void ActivateTitleItem(int item);
  void ActivateSetupItem(int item);
  void ActivateModsItem(int item);
  void ActivateUpdateItem(int item);
  void TriggerSortie();
  std::string NextStepText(bool* problem) const;
  void PostNotice(const std::string& text, bool problem, u64 frames = kNoticeFrames);
  void ClearNotice() { notice.clear(); }
  void StartVerifyDisc(const std::string& path, bool remember);
  void StartBrowseDisc();
  void RefreshTextureCount(bool force);
  void StartUpdateCheck();
  // UPDATE NOW: the install worker on copies of config and the checked release.
  void StartUpdateInstall();
  // The finished check and install taken over (launcher_updates.cpp).
  void TakeCheckResult(updater::CheckResult outcome);
  void TakeInstallResult(const updater::InstallResult& outcome);
  // Loop step 4: every waiting result taken in one locked section, then acted on.
  void TakeResults();

  // ---- the launcher's fields ----
  zo2zori::LauncherContext* context;
  LauncherScreen screen = LauncherScreen::Title;
  int title_item = 0;
  int setup_item = 0;
  int mods_item = 0;
  int update_item = 0;
  bool touched = false;  // the player moved the title selection: no more automatic selection
  bool done = false;
  bool start_game = false;
  u64 frame = 0;
  ui::SettingsScreenState settings;
  DiscInfo disc;
  std::string notice;
  bool notice_is_problem = false;
  u64 notice_until = 0;
  updater::Config config;
  updater::PackageKind package_kind = updater::PackageKind::LinuxTarGz;
  bool can_install = false;
  std::string install_blocker;
  bool checking = false;
  bool checked = false;
  bool installing = false;
  updater::CheckResult check;
  updater::Progress install_progress;  // guarded by mutex
  std::atomic<bool> stop{false};
  std::atomic<bool> cancel_install{false};
  std::atomic<u64> verify_serial{0};
  mutable std::mutex mutex;  // the band reads the install's progress under it
  bool verify_ready = false;
  bool verify_remember = false;
  DiscInfo verify_result;
  std::thread verify_thread;
  bool browsing = false;  // the loop's thread only
  bool browse_ready = false;
  std::string browse_result;
  std::thread browse_thread;
  bool texture_counting = false;
  bool texture_dir_exists = false;
  int texture_count = 0;
  std::string texture_dir;
  u64 texture_counted_at = 0;  // steady clock, ns
  std::thread texture_thread;
  bool check_ready = false;
  updater::CheckResult check_result;
  std::thread check_thread;
  bool install_ready = false;
  updater::InstallResult install_result;
  std::thread install_thread;

  // ---- the frame loop's own state ----
  u64 loop_start = 0;             // steady clock, ns
  std::vector<u32> picture;       // 1280 x 720, redrawn in place every pass
  std::string dump_folder;        // ZO2ZORI_LAUNCHER_DUMP; empty: no dumps
  bool dumped = false;
  std::array<bool, ui::kNavInputCount> previous_inputs{};
  std::array<u64, ui::kNavInputCount> next_repeat{};
};

namespace testing {
// What the launcher calls that a test replaces (the runtime reset puts the real ones back): the
// steady clock (ns) that the loop, its pacing and the texture count read, the pacing's sleep, the
// disc check its worker runs, and the updater's check and install that the update workers run.
struct LauncherCalls {
  u64 (*now_ns)();
  void (*sleep_ns)(u64 ns);
  DiscInfo (*inspect_disc)(const std::string& path, const std::string& boot_name, const std::string& boot_sha256);
  updater::CheckResult (*check_for_updates)(const updater::Config& config, const std::atomic<bool>* cancel);
  updater::InstallResult (*download_and_install)(const updater::Config& config, const updater::ReleaseInfo& release,
                                                 const std::atomic<bool>& cancel,
                                                 const std::function<void(const updater::Progress&)>& progress);
};
LauncherCalls& LauncherNeighbours();
}  // namespace testing

}  // namespace kv2
