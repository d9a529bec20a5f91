// The bridge's frame handler: the recovery from a lost GPU device (three attempts, and a failure
// after five losses within a minute), the in-between picture from the last two frames' GS input,
// the frame's GPU work closed, a changed internal resolution, and the frame presented through the
// window's display at its due time (the loading screen, a movie frame, the GPU's displayed target
// or the software GS's picture). Also the native mesh store the recovery sends again.
//
// All of it runs on the thread that runs the GS and its hooks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>

#include "gpu/display/display.h"
#include "gpu/device/gpu_reports.h"
#include "host/base/settings.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs_thread.h"
#include "host/gs/gs_blend.h"
#include "host/kernel/timers.h"
#include "host/movie/native_video.h"
#include "host/window/window.h"

namespace zo2zori::bridge {

// Each frame runs in one order through FrameHandler: the device is checked and remade if lost, the
// in-between picture goes out first, the scale is settled, and only then is the frame marked as
// waiting and presented. This flag marks that waiting frame. PresentWaiting takes it down before
// doing anything else, so a frame is presented at most once, and a recovery clears it too.
// InBetween and PresentWaiting work as a pair through g_held and g_last_due.
bool g_present_waits = false;
u64 g_present_frame = 0;
// Due time in nanoseconds given to the last presented frame, 0 when it went out at once. InBetween
// counts its own due time from it.
u64 g_last_due = 0;
// The display's handle for the picture InBetween held back, -1 for none. While one is held,
// InBetween makes no other.
int g_held = -1;
// Index, 0 or 1, of the newest frame's input in g_between_input; the other entry is the frame
// before it.
u32 g_between_now = 0;

namespace {

constexpr u64 kMinuteNs = 60000000000ull;

// sleep_for resumes after a signal until the whole time has passed.
void SleepMs(u32 ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The recovery's statics.
struct Recovery {
  // Kept after the first read, so a changed environment variable counts only after ResetFrames.
  i64 lose_at = -1;  // -1: not read yet; 0: never
  bool lost_once = false;
  std::deque<u64> losses;
};
Recovery g_recovery;

ps2gpu::Display* WindowDisplay() { return g_display.load(); }

// One attempt at a new renderer; false with why set when there is none.
bool Attempt(Bridge& b, std::string* why) {
  // With a window the device belongs to the display and is only borrowed here; without one the
  // bridge owns it in b.gpu.
  if (ps2gpu::Display* display = WindowDisplay()) {
    if (!display->ResetDevice()) {
      *why = "the window's device";
      return false;
    }
    ps2gpu::Gpu* gpu = display->SharedGpu();
    if (gpu == nullptr) {
      *why = "the window has no GPU device";
      return false;
    }
    b.renderer = MakeRenderer(*gpu, why);
    if (b.renderer == nullptr) ps2gpu::LoseDevice();
    return b.renderer != nullptr;
  }
  // The old device is let go before a new one is asked for. The renderer built on it must already
  // be gone, which RecoverLostGpu sees to.
  b.gpu.reset();
  ps2gpu::DeviceMadeAgain();
  b.gpu = MakeGpu(why);
  if (b.gpu == nullptr) {
    ps2gpu::LoseDevice();
    return false;
  }
  b.renderer = MakeRenderer(*b.gpu, why);
  if (b.renderer == nullptr) ps2gpu::LoseDevice();
  return b.renderer != nullptr;
}

// Everything the old device held is forgotten; the targets and textures rebuild from GS memory.
void ForgetDevice(Bridge& b) {
  for (auto& [key, t] : b.targets) Restart(t);
  // State 1 means the CPU's copy of a block is the newer one, 2 the GPU's. With all at 1, nothing
  // is looked for on a device that no longer exists.
  std::fill(b.block_state.begin(), b.block_state.end(), u8{1});
  b.whole_words.reset();
  b.texture_index.clear();
  b.texture_lru.clear();
  b.parked.clear();
  b.parked_lru.clear();
  for (std::vector<PageEntry>& page : b.texture_pages) page.clear();
  b.texture_bytes = 0;
  b.parked_bytes = 0;
  b.texture_budget = 0;
  // One bit per CLUT row: all sixteen now come from the CPU's side and none from the GPU's.
  b.clut_cpu_rows = 0xFFFF;
  b.clut_gpu_rows = 0;
  b.patch.blocks.clear();
  b.shadow_texture = Bridge::ShadowTexture{};
  b.drawn_extents.clear();
  b.depth_uploaded.clear();
  b.last_owned = nullptr;
  b.last_key = Bridge::Key{kNone, 0, 0, false};
  ResetWordDraws();
  ResetSingleDraws();
  // A held picture was an image of the old device, so it must not be shown.
  g_held = -1;
}

// The hooks come off before the throw, so a caller that catches it has a GS that draws in software
// and no longer calls the bridge.
[[noreturn]] void Fail(const std::string& reason) {
  std::fprintf(stderr, "[gpu] the renderer could not be made again (%s): the game cannot draw\n", reason.c_str());
  std::fflush(stderr);
  DisableBridge();
  throw std::runtime_error("the GPU's device was lost and could not be made again");
}

// Presents the waiting frame when the device is there; otherwise makes the renderer again, or
// disables the bridge and throws.
void RecoverLostGpu(Bridge& b, u64 frame) {
  Recovery& r = g_recovery;
  if (r.lose_at < 0) {
    const char* v = std::getenv("ZO2ZORI_GPU_LOSE_AT_FRAME");
    r.lose_at = v != nullptr ? static_cast<i64>(std::strtoull(v, nullptr, 10)) : 0;
  }
  // A forced loss for trying the recovery. It waits for the given frame and for at least 200 held
  // meshes, whichever comes later, and happens once.
  if (r.lose_at != 0 && frame >= static_cast<u64>(r.lose_at) && !r.lost_once && g_meshes.size() > 199) {
    r.lost_once = true;
    ps2gpu::LoseDevice();
  }
  if (!ps2gpu::DeviceLost()) {
    PresentWaiting();
    return;
  }
  const RecoveryClock& clock = TheRecoveryClock();
  const u64 t0 = clock.now_ns();
  // Read now because the renderer is destroyed just below; the new one gets the same scale.
  const u32 scale = b.renderer->Scale();
  std::fprintf(stderr, "[gpu] frame %llu: the GPU's device lost - the renderer made again\n",
               static_cast<unsigned long long>(frame));
  b.renderer.reset();

  // Losses older than a minute drop out of the count. With losses at 0, 10, 20 and 30 s, a fifth
  // at 40 s fails; at 61 s the first has dropped out, four remain and the recovery goes on.
  r.losses.push_back(t0);
  while (!r.losses.empty() && t0 - r.losses.front() > kMinuteNs) r.losses.pop_front();
  if (r.losses.size() >= 5) Fail("lost five times within a minute");

  std::string why;
  for (u32 attempt = 0; attempt < 3 && b.renderer == nullptr; ++attempt) {
    if (attempt > 0) {
      std::fprintf(stderr, "[gpu] the device not made again (%s): tried again\n", why.c_str());
      // The first attempt runs without a wait, the second after 1000 ms and the third after 2000
      // ms.
      clock.sleep_ms(500u << attempt);
    }
    Attempt(b, &why);
  }
  if (b.renderer == nullptr) Fail(why);

  b.renderer = OnItsOwnThread(std::move(b.renderer));
  b.renderer->SetScaleRule(0, 0, 0);
  b.renderer->SetScale(scale);
  ForgetDevice(b);
  // Only keys that SendMesh accepts go back in. OnNative uploads a mesh only when its key is
  // missing here, so a key left in by mistake would never be uploaded again.
  g_meshes.clear();
  size_t sent = 0;
  for (const auto& [key, words] : TheVerify()->meshes) {
    if (!SendMesh(*b.renderer, key, words.data(), static_cast<u32>(words.size()))) continue;
    g_meshes.insert(key);
    ++sent;
  }
  ++b.generation;
  ++g_mutations;
  std::fprintf(stderr, "[gpu] the renderer made again in %.0f ms (%zu meshes sent again)\n",
               static_cast<double>(clock.now_ns() - t0) / 1e6, sent);
  g_present_waits = false;
}

// The period of one game frame for the in-between picture's due time.
u64 FramePeriod() { return static_cast<u64>(GsFramePeriodNs(GsBlank())); }

void ResetGif(gs::Gs& g) {
  for (gs::GifState::Path& path : g.gif.paths) path = gs::GifState::Path{};
}

// The picture between the previous frame and the current one, shown half a frame before it.
void InBetween(Bridge& b) {
  // The saved GS plays the current input up to the cut, and the target then displayed is held for
  // PresentWaiting. The blend is played from the cut to its end, then the current input's first
  // part again, and the result is presented. Restore undoes the effect of these plays on the GS.
  // Without a real clock, both inputs and a free hold, only the buffers are swapped.
  gs::Gs& g = gs::TheGs();
  ps2gpu::Display* display = WindowDisplay();
  const GsPicture& previous = g_between_input[g_between_now ^ 1];
  const GsPicture& current = g_between_input[g_between_now];
  u32 fbp = 0, fbw = 0, psm = 0;
  if (display != nullptr && !VirtualClock() && !previous.packets.empty() && !current.packets.empty() && g_held < 0 &&
      g.Displayed(&fbp, &fbw, &psm)) {
    // This normally points at the current input, the very list about to be played.
    g.keep_picture = nullptr;
    const std::shared_ptr<gs::Gs::Saved> saved = g.Save();
    const GsCut start{};
    const GsCut cut = GsFrameCut(current, fbp);
    ResetGif(g);
    PlayGsPicture(current, start, cut);
    const u32 lines = std::min<u32>(g.ShownLines(), 448);
    // Asked again because the packets just played can change what is displayed.
    const bool shown = g.Displayed(&fbp, &fbw, &psm);
    const auto it = shown ? b.targets.find(Bridge::Key{fbp, fbw, psm, false}) : b.targets.end();
    u64 image = 0;
    i32 layout = 0;
    u32 width = 0, height = 0;
    if (it == b.targets.end() || (it->second.stale && it->second.stale_first_row < lines) ||
        !b.renderer->DisplayTarget(fbp, fbw, psm, &image, &layout, &width, &height)) {
      g_held = -1;
    } else {
      const u32 scale = b.renderer->Scale();
      g_held = display->HoldImage(image, layout, std::min(scale * 640, width), std::min(scale * lines, height));
      if (g_held >= 0) {
        GsPicture blended;
        BlendGsPictures(previous, current, 0.5f, blended, GsBlendOptionsFor(g.contexts[0].xyoffset));
        DropKnownUploads(blended);
        ResetGif(g);
        PlayGsPicture(blended, cut, GsCut{blended.packets.size(), 0});
        ResetGif(g);
        PlayGsPicture(current, start, cut);
        // With a period of 16 ms and a last due time of 100 ms, this picture is due at 108 ms. If
        // the last frame went out at once, so does this one.
        const u64 due = g_last_due == 0 ? 0 : g_last_due + FramePeriod() / 2;
        PresentGpuPicture(*display, due);
      }
    }
    g.Restore(*saved);
  }
  // The current input becomes the previous one, and the older buffer is emptied to take the next
  // frame. This happens even when no picture was made.
  g_between_now ^= 1;
  g_between_input[g_between_now] = GsPicture{};
  g.keep_picture = &g_between_input[g_between_now];
}

}  // namespace

PresentationCalls& ThePresentationCalls() {
  static PresentationCalls calls{LoadingScreen, PresentNativeVideoFrame};
  return calls;
}

// The clock and the sleep can be replaced through the returned reference; ResetFrames puts the
// real ones back.
RecoveryClock& TheRecoveryClock() {
  static RecoveryClock clock{HostNs, SleepMs};
  return clock;
}

void ResetFrames() {
  g_present_waits = false;
  g_present_frame = 0;
  g_last_due = 0;
  g_held = -1;
  g_between_now = 0;
  g_recovery = Recovery{};
  TheRecoveryClock() = RecoveryClock{HostNs, SleepMs};
  ThePresentationCalls() = PresentationCalls{LoadingScreen, PresentNativeVideoFrame};
  *TheVerify() = NativeVerifyRecord{};
}

// Made on first use and never deleted; ResetFrames empties it in place, so the pointer stays good.
NativeVerifyRecord* TheVerify() {
  static NativeVerifyRecord* verify = new NativeVerifyRecord();
  return verify;
}

// The key's top bit tells the layout. Set, the words are bare quadwords without indices. Clear,
// they are L, M, 4 x L vertex words and M index words: L = 3 and M = 5 need 19 words, with the
// indices from word 14. A shorter store sends nothing and gives false.
bool SendMesh(ps2gpu::GsRenderer& renderer, u64 key, const u32* words, u32 count) {
  if (key >> 63) {
    renderer.UploadMesh(key, words, count / 4, nullptr, 0);
    return true;
  }
  if (count < 2) return false;
  // Held in 64 bits so that 4 * l cannot wrap and let a short store through.
  const u64 l = words[0], m = words[1];
  if (count < 4 * l + m + 2) return false;
  renderer.UploadMesh(key, words + 2, l, words + 2 + 4 * l, m);
  return true;
}

// Only the pointer to the bridge is cleared; the Bridge object itself is not freed here.
void DisableBridge() {
  gs::Gs& g = gs::TheGs();
  g.draw_hook = nullptr;
  g.draw_run_hook = nullptr;
  g.native_hook = nullptr;
  g.held_draw_hook = nullptr;
  g.held_end_hook = nullptr;
  g.record_hook = nullptr;
  g.effect_hook = nullptr;
  g.touch_hook = nullptr;
  g.memory_sync_hook = nullptr;
  g.cover_hook = nullptr;
  g.clut_hook = nullptr;
  g.local_copy_hook = nullptr;
  g.transferred_hook = nullptr;
  g.software_drawing = true;
  g_bridge = nullptr;
}

void FrameHandler(u64 frame) {
  Bridge* bridge = g_bridge;
  if (bridge == nullptr || bridge->renderer == nullptr) return;
  Bridge& b = *bridge;
  // Either returns with a usable renderer or throws, so the lines below need no further check.
  RecoverLostGpu(b, frame);
  if (g_between) InBetween(b);
  GpuShadowFrame(frame, "");
  const u32 wanted = WantedScale();
  if (wanted != b.renderer->Scale()) Rescale(b, wanted);
  g_present_frame = frame;
  g_present_waits = true;
  PresentWaiting();
}

void PresentWaiting() {
  if (!g_present_waits) return;
  g_present_waits = false;
  ps2gpu::Display* display = WindowDisplay();
  if (display == nullptr) return;
  const bool virtual_clock = VirtualClock();
  u64 due = 0;
  // Due time 0 stands for no wait. The tag is left out under the virtual clock.
  const auto at_once = [&] {
    due = 0;
    if (!virtual_clock) display->SetPresentTag(FrameEndedNs(g_present_frame));
  };
  if (virtual_clock || GsBlank().unlocked) {
    at_once();
  } else if (g_between || SettingOn("frame_pacing", true)) {
    due = FrameDue(g_present_frame);
  } else {
    at_once();
  }
  std::vector<u32> loading;
  // The loading screen goes before a held picture. These pixels are not used; PresentGpuPicture
  // fetches its own.
  if (g_held < 0 || ThePresentationCalls().loading_screen(&loading)) {
    PresentGpuPicture(*display, due);
  } else {
    display->ShowHeld(g_held, due);
    g_held = -1;
  }
  g_last_due = due;
}

// The sources are tried in order and the first that has a picture ends the call. Only the movie
// and the GPU target are given the due time; the loading screen and the software picture are
// presented without one.
void PresentGpuPicture(ps2gpu::Display& display, u64 due) {
  std::vector<u32> pixels;
  const PresentationCalls& calls = ThePresentationCalls();
  if (calls.loading_screen(&pixels)) {
    display.Present(pixels.data(), 640, 448);
    return;
  }
  if (calls.present_native_video(display, due)) return;
  gs::Gs& g = gs::TheGs();
  Bridge* b = g_bridge;
  u32 fbp = 0, fbw = 0, psm = 0;
  if (b != nullptr && b->renderer != nullptr && g.Displayed(&fbp, &fbw, &psm)) {
    const u32 lines = std::min<u32>(g.ShownLines(), 448);
    const auto it = b->targets.find(Bridge::Key{fbp, fbw, psm, false});
    // Stale rows matter only if they are shown: with 448 lines, a target stale from row 448 on is
    // still used, one stale from row 447 is not.
    if (it != b->targets.end() && !(it->second.stale && it->second.stale_first_row < lines)) {
      u64 image = 0;
      i32 layout = 0;
      u32 width = 0, height = 0;
      if (b->renderer->DisplayTarget(fbp, fbw, psm, &image, &layout, &width, &height)) {
        const u32 scale = b->renderer->Scale();
        // At scale 2 with 448 lines this is at most 1280 x 896, and never more than the target
        // holds.
        const u32 w = std::min(scale * 640, width), h = std::min(scale * lines, height);
        if (due != 0) {
          display.PresentImageAt(image, layout, w, h, due);
        } else {
          display.PresentImage(image, layout, w, h);
        }
        return;
      }
    }
  }
  u32 width = 0, height = 0;
  // When the software GS has no picture either, nothing is presented.
  if (g.Picture(&pixels, &width, &height)) display.Present(pixels.data(), width, height);
}

}  // namespace zo2zori::bridge
