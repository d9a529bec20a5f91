// The GS-to-GPU bridge's start-up: the GPU device and the renderer (made on a second thread while
// the window shows its preparation screen), the texture upscaler and pack switches, the hooks on
// the GS for the mode, the picture source; the internal resolution and its change; the mesh
// enhancement, MSAA and native-drawing settings.
#include "host/bridge/gpu_bridge.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "gpu/display/display.h"
#include "gpu/device/gpu.h"
#include "gpu/device/gpu_reports.h"
#include "gpu/renderer/gs_renderer.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/base/timeline.h"
#include "host/bridge/bridge.h"
#include "host/gs/gs_thread.h"
#include "host/bridge/texture_pack.h"
#include "host/kernel/timers.h"
#include "host/window/window.h"

namespace zo2zori {

namespace bridge {

// Joins a GPU renderer to the GS through function hooks. StartGpuRenderer takes the device from
// the window's display or makes one, has the renderer built and wrapped, and only then publishes
// the bridge in g_bridge, which the entry points outside the start-up test before they use it. The
// mode decides how much is hooked: a shadow mode follows draws and effects, while primary mode
// also takes memory touches, CLUTs, local copies and frame ends and turns software drawing off.
// The state lives at namespace level, so a new variable here needs its line in ResetBridge.
Bridge* g_bridge = nullptr;
u64 g_mutations = 0;
std::string g_gpu_name;
std::set<u64> g_meshes;
bool g_native_off = false;
bool g_between = false;
GsPicture g_between_input[2];

namespace {

// The one bridge of the run, made at the first start.
std::unique_ptr<Bridge>& TheBridge() {
  // Made on the first call, so the holder doesn't depend on the order in which static objects are
  // initialised. It owns the bridge; g_bridge is a plain pointer to the same object.
  static std::unique_ptr<Bridge> bridge;
  return bridge;
}

// -1 means the environment has not been read yet; 0 and 1 are the remembered answer. The reset
// returns to -1, so the next run reads the variable again.
int g_native_verify = -1;
int g_modern_textures = -1;

void ResetBridge() {
  // The pointer goes first, so code that tests g_bridge while the bridge is being destroyed finds
  // none.
  g_bridge = nullptr;
  TheBridge().reset();
  g_mutations = 0;
  g_gpu_name.clear();
  g_meshes.clear();
  g_native_off = false;
  g_between = false;
  g_between_input[0] = GsPicture{};
  g_between_input[1] = GsPicture{};
  g_native_verify = -1;
  g_modern_textures = -1;
  ResetDraws();
  ResetTextureCache();
  ResetLocalCopies();
  ResetEffects();
  ResetFrames();
  ResetCaptures();
  ResetNative();
}

// After the Gs is renewed (order 16), before the test seam is emptied.
const testing::ResetHook kReset("gpu bridge", 29, ResetBridge);

// Presence alone counts: a variable set to "0" is on as well.
bool Set(const char* name) { return std::getenv(name) != nullptr; }

// The upscaler's switches from ZO2ZORI_HD_TEXTURES or the settings.
void StartUpscaler(const ps2gpu::GsRenderer& renderer) {
  // The variable wins over the settings. Besides the four off words, "2x" and "2" give 2, and any
  // other text gives 4.
  if (const char* v = std::getenv("ZO2ZORI_HD_TEXTURES")) {
    const std::string value = v;
    if (value == "off" || value == "0" || value == "1x" || value == "1") {
      texture_pack::SetUpscaleEnabled(false);
    } else {
      texture_pack::SetUpscaleScale(value == "2x" || value == "2" ? 2 : 4);
      texture_pack::SetUpscaleEnabled(true);
    }
  } else if (SettingsPath().empty() || !texture_pack::UpscaleAvailable()) {
    texture_pack::SetUpscaleEnabled(false);
  } else {
    texture_pack::SetUpscaleScale(Setting("hd_texture_scale", "4x") == "2x" ? 2 : 4);
    texture_pack::SetUpscaleEnabled(SettingOn("hd_textures", true));
  }
  // The switches stay as set when the renderer can't upscale; only the message is left out.
  if (texture_pack::UpscaleEnabled() && texture_pack::UpscaleScale() > 1 && renderer.CanUpscaleTextures()) {
    std::fprintf(stderr, "[hd textures] built-in %ux GPU upscaler active (Tab toggles)\n",
                 texture_pack::UpscaleScale());
  }
}

void StartTexturePack(const ps2gpu::GsRenderer& renderer) {
  std::string folder;
  const char* variable = std::getenv("ZO2ZORI_TEXTURE_PACK");
  // An empty variable counts as unset, and the folder then comes from the settings or, failing
  // that, is "texture pack" beside the settings file. With no variable and no settings file the
  // pack's switches are not touched at all.
  if (variable != nullptr && *variable != '\0') {
    folder = variable;
  } else if (!SettingsPath().empty()) {
    folder = Setting("texture_pack_dir", "");
    if (folder.empty()) folder = (std::filesystem::path(SettingsPath()).parent_path() / "texture pack").string();
  } else {
    return;
  }
  // Both switches are set before Open, so the pack is opened with the renderer's block compression
  // already known to it.
  texture_pack::SetEnabled(SettingOn("texture_pack", true));
  texture_pack::SetBlockCompression(renderer.BlockCompression());
  const std::size_t count = texture_pack::Open(folder);
  if (count > 0) {
    std::fprintf(stderr, "[texture pack] %zu textures in %s (%s; Tab turns it on and off)\n", count, folder.c_str(),
                 texture_pack::Enabled() ? "on" : "off");
  }
}

}  // namespace

std::unique_ptr<ps2gpu::Gpu> MakeGpu(std::string* why) {
  const testing::GpuFactories& seam = testing::GpuFactoriesInUse();
  // The test seam comes before the environment, so a test's device is used whatever
  // ZO2ZORI_RENDERER says.
  if (seam.gpu) return seam.gpu(why);
  const char* renderer = std::getenv("ZO2ZORI_RENDERER");
  if (renderer != nullptr && std::strcmp(renderer, "d3d11") == 0) return ps2gpu::CreateD3D11Gpu(why);
  return ps2gpu::CreateGpu(why);
}

std::unique_ptr<ps2gpu::GsRenderer> MakeRenderer(ps2gpu::Gpu& gpu, std::string* why) {
  const testing::GpuFactories& seam = testing::GpuFactoriesInUse();
  if (seam.renderer) return seam.renderer(gpu, why);
  return ps2gpu::CreateGsRenderer(gpu, why);
}

std::unique_ptr<ps2gpu::GsRenderer> OnItsOwnThread(std::unique_ptr<ps2gpu::GsRenderer> renderer) {
  // Threading is the default; only the exact text "0" hands the renderer back unwrapped. Otherwise
  // its ownership moves into the wrapper.
  const char* threaded = std::getenv("ZO2ZORI_GPU_THREAD");
  if (threaded != nullptr && std::strcmp(threaded, "0") == 0) return renderer;
  return ps2gpu::MakeThreadedGsRenderer(std::move(renderer));
}

void WaitObserver(const char* reason, u64 start, u64 end) { timeline::Span(reason, start, end); }

bool NativeVerify() {
  if (g_native_verify < 0) g_native_verify = Set("ZO2ZORI_NATIVE_VERIFY") ? 1 : 0;
  return g_native_verify == 1;
}

bool ModernTextures() {
  if (g_modern_textures < 0) g_modern_textures = Set("ZO2ZORI_MODERN_TEXTURES") ? 1 : 0;
  return g_modern_textures == 1;
}

Bridge::Bridge() : block_state(kBlocks, 0) {}
Bridge::~Bridge() = default;

// A start of 0 doubles as the mark that the timeline was off, so a step begun before the timeline
// is switched on records no span.
TimelineStep::TimelineStep(const char* name) : name_(name), start_(timeline::On() ? timeline::Now() : 0) {}

TimelineStep::~TimelineStep() {
  if (start_ != 0) timeline::Span(name_, start_, timeline::Now());
}

// The factor is 2 to 6 for "2x" to "6x", is taken from the display's height for "display", and is
// 1 for other text. Supersampling multiplies it and the product is capped: 6 with a supersampling
// factor of 2 gives 12, cut to 8.
u32 WantedScale() {
  const std::string resolution = Setting("resolution", "original");
  u32 factor = 1;
  if (resolution.size() == 2 && resolution[1] == 'x' && resolution[0] >= '2' && resolution[0] <= '6') {
    factor = static_cast<u32>(resolution[0] - '0');
  } else if (resolution == "display") {
    const ps2gpu::Display* display = g_display.load();
    // A negative height is raised to 0 before the cast, which would otherwise make it huge. Adding
    // 224, half of 448, rounds to the nearest multiple: 1080 gives 1304 / 448 = 2, and 2160 gives
    // 2384 / 448 = 5. Heights under 672, and no display, give 1.
    const u32 h = display != nullptr ? static_cast<u32>(std::max(display->PixelHeight(), 0)) : 0;
    factor = h + 224 < 896 ? 1 : std::min<u32>((h + 224) / 448, 6);
  }
  return std::min<u32>(factor * SupersamplingFactor(), 8);
}

void Rescale(Bridge& b, u32 factor) {
  // Targets whose newest content is on the GPU are written back while the renderer still has the
  // old scale. Doing it after SetScale, or restarting first, could lose that content.
  for (auto& [key, t] : b.targets) {
    if (t.gpu_newer) WriteBack(b, t);
  }
  b.renderer->SetScale(factor);
  for (auto& [key, t] : b.targets) Restart(t);
  // Both counters move on, so a value remembered from before the change no longer matches.
  ++b.generation;
  ++g_mutations;
  std::fprintf(stderr, "[gpu] internal resolution: %ux\n", factor);
}

}  // namespace bridge

namespace testing {

GpuFactories& GpuFactoriesInUse() {
  static GpuFactories factories;
  return factories;
}

namespace {
// A fresh object leaves both functions empty, which is what MakeGpu and MakeRenderer test to fall
// back to the real factories.
const ResetHook kReset("gpu factories", 30, [] { GpuFactoriesInUse() = GpuFactories{}; });
}  // namespace

}  // namespace testing

using bridge::Bridge;
using bridge::g_bridge;

// There are three ways to fail: a window without a shared GPU, no device, and no renderer. Each
// returns before g_bridge and the GS hooks are set, so a failed first start leaves the GS drawing
// in software.
bool StartGpuRenderer(std::string* error, GpuMode mode, bool show) {
  std::unique_ptr<Bridge>& held = bridge::TheBridge();
  if (held == nullptr) held = std::make_unique<Bridge>();
  Bridge& b = *held;
  std::string why;

  // The GPU device: the window display's, or one of the bridge's own.
  ps2gpu::Gpu* gpu = nullptr;
  if (ps2gpu::Display* display = g_display.load()) {
    // The display keeps its device and the bridge only borrows it; b.gpu is filled just when there
    // is no display.
    gpu = display->SharedGpu();
    if (gpu == nullptr) {
      if (error != nullptr) *error = "the window has no GPU display: the software GS draws";
      return false;
    }
  } else {
    b.gpu = bridge::MakeGpu(&why);
    if (b.gpu == nullptr) {
      if (error != nullptr) *error = why;
      return false;
    }
    gpu = b.gpu.get();
  }
  ps2gpu::SetPipelineHints(nullptr, 0);
  if (!SampleRendererThread()) ps2gpu::SetRendererThreadStart(NoteRendererThread);
  // The folder is given before the renderer is made. A run without a settings file, or on the
  // virtual clock, sets none.
  if (!SettingsPath().empty() && !VirtualClock()) {
    ps2gpu::SetPipelineCacheDir(std::filesystem::path(SettingsPath()).parent_path().string());
  }

  // The renderer, made on a thread of its own while the window shows its preparation screen.
  std::atomic<bool> making{true};
  std::unique_ptr<ps2gpu::GsRenderer> made;
  std::string reason;
  // The thread writes made and reason, which are locals of this function, and clears the flag
  // last. The join must come before they are read and before any return, since the thread holds
  // references to them.
  std::thread maker([&] {
    made = bridge::MakeRenderer(*gpu, &reason);
    making.store(false);
  });
  WaitForGpuPipelines(&making);
  maker.join();
  if (made == nullptr) {
    if (error != nullptr) *error = reason;
    return false;
  }
  // The bridge is published only once it has a renderer, as the hooks set below may use both.
  b.renderer = bridge::OnItsOwnThread(std::move(made));
  g_bridge = &b;

  bridge::StartUpscaler(*b.renderer);
  bridge::StartTexturePack(*b.renderer);

  b.primary = mode == kGpuPrimary;
  ps2gpu::SetGpuWaitObserver(bridge::WaitObserver);
  // The dump settings apply in each mode, and an unset variable leaves the bridge's own defaults.
  if (const char* v = std::getenv("ZO2ZORI_GPU_DUMP_FRAME")) b.dump_from = std::strtoll(v, nullptr, 10);
  if (const char* v = std::getenv("ZO2ZORI_GPU_DUMP_DIR")) b.dump_dir = v;
  b.shadow_targets = mode == kGpuShadowTargets;

  gs::Gs& g = gs::TheGs();
  bridge::ResetSingleDraws();
  g.draw_hook = bridge::OnDraw;
  if (b.primary) {
    g.draw_run_hook = bridge::OnDrawRun;
    g.native_hook = bridge::OnNative;
    g.record_hook = bridge::OnRecord;
    if (bridge::NativeVerify()) {
      g.held_draw_hook = bridge::VerifyHeld;
      g.held_end_hook = bridge::VerifyEnd;
    }
    ApplyNativeRendererSetting();
    ApplyGraphicsEnhancements();
  }
  g.effect_hook = bridge::OnEffect;
  if (b.primary) {
    // From here GS memory can be older than what the GPU holds, so accesses to it are announced
    // through these hooks.
    g.software_drawing = false;
    g.touch_hook = bridge::OnTouch;
    g.cover_hook = bridge::OnCover;
    g.clut_hook = bridge::OnClut;
    g.local_copy_hook = bridge::OnLocalCopy;
    // The hook belongs to the GS and can outlast the bridge, so it looks g_bridge up at each call
    // instead of capturing b.
    g.transferred_hook = [] {
      if (g_bridge != nullptr) bridge::ApplyPatch(*g_bridge);
    };
    // The frame end's captures read GS memory through the same sync.
    g.memory_sync_hook = [](u32 first, u32 count, bool write) { bridge::OnTouch(first, first + count, write); };
  }
  // A shadow mode shows the GPU's picture only when asked; primary mode has no other picture to
  // show.
  if (show || b.primary) SetPictureSource(bridge::GpuPicture);
  if (b.primary) {
    SetGsFrameHandler(bridge::FrameHandler);
    const char* between = std::getenv("ZO2ZORI_GS_BETWEEN");
    // Only the first character is compared. The GS is then pointed at the first of the two input
    // slots.
    if (between != nullptr && between[0] == '1') {
      bridge::g_between = true;
      g.keep_picture = &bridge::g_between_input[0];
      std::fprintf(stderr, "gpu: a picture between each two of the game's, from their GS input (ZO2ZORI_GS_BETWEEN)\n");
    }
  }
  bridge::g_gpu_name = gpu->Describe();
  std::fprintf(stderr, "gpu: drawing on %s %s\n", bridge::g_gpu_name.c_str(),
               b.primary ? "instead of the software GS" : "beside the software GS");
  return true;
}

bool GpuPrimary() { return g_bridge != nullptr && g_bridge->primary; }

void GpuSetScale(u32 factor) {
  // An equal factor is skipped because Rescale writes back and restarts the targets even when
  // nothing would change.
  if (g_bridge != nullptr && g_bridge->renderer != nullptr && factor != g_bridge->renderer->Scale())
    bridge::Rescale(*g_bridge, factor);
}

void ApplyGraphicsEnhancements() {
  u32 bits = 3;
  // Base 0 accepts decimal and 0x forms, and text that is no number gives 0, which clears the
  // default bits.
  if (const char* v = std::getenv("ZO2ZORI_ENHANCE")) bits = static_cast<u32>(std::strtoul(v, nullptr, 0));
  ps2gpu::SetMeshEnhancements(bits);
  const std::string msaa = Setting("msaa", "off");
  u32 samples = msaa == "2x" ? 2 : msaa == "4x" ? 4 : msaa == "8x" ? 8 : 1;
  // The variable overrides the setting. Values below 2 and text that is no number mean one sample;
  // larger ones are passed on as given.
  if (const char* v = std::getenv("ZO2ZORI_MSAA")) {
    const long value = std::strtol(v, nullptr, 10);
    samples = value < 2 ? 1 : static_cast<u32>(value);
  }
  ps2gpu::SetGpuMsaa(samples);
}

void ApplyNativeRendererSetting() {
  // Native packets draw as they are while native drawing is switched off.
  const char* draw = std::getenv("ZO2ZORI_NATIVE_DRAW");
  // Either switch can turn native drawing off, but the variable can't turn it on against the
  // setting.
  bridge::g_native_off = (draw != nullptr && std::strcmp(draw, "0") == 0) || !SettingOn("native_renderer", true);
}

u64 GpuBusyMicroseconds() { return ps2gpu::GpuBusyNanoseconds() / 1000; }

void GpuReplayMesh(u64 key, const u32* words, u32 count) {
  Bridge* b = g_bridge;
  // A key is sent once; a later call with the same key is ignored even if its words differ.
  if (b == nullptr || !b->primary || bridge::g_meshes.count(key) != 0) return;
  // A failed send leaves the key unrecorded, so a later call can try again. After success the
  // words are copied into the store CharactersTriangles searches, and the caller's buffer is no
  // longer needed.
  if (!bridge::SendMesh(*b->renderer, key, words, count)) return;
  bridge::g_meshes.insert(key);
  bridge::TheVerify()->meshes[key].assign(words, words + count);
}

}  // namespace zo2zori
