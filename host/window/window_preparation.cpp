// The graphics-preparation screen (see window.h): on a first start the game waits while the GPU
// renderer makes its pipelines, behind a "PREPARING GRAPHICS" screen with a progress bar, and
// gives up after a time limit, leaving the rest to the background and a line in the overlay. The
// window composes no loading screen of its own.
#include "host/window/window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/window/window_text.h"

namespace zo2zori {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 448;

const testing::WindowCalls& Calls() { return testing::WindowNeighbours(); }

// A decimal number of the environment; `absent` when unset, 0 when it does not read as one.
u64 EnvNumber(const char* name, u64 absent) {
  const char* text = std::getenv(name);
  if (text == nullptr) return absent;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return end != text && *end == 0 && text[0] != '-' ? value : 0;
}

std::vector<u32> PreparationScreen(u64 made, u64 total) {
  std::vector<u32> picture(static_cast<size_t>(kWidth) * kHeight, 0xff201410);
  PictureText(picture.data(), "PREPARING GRAPHICS", 150, 4, 0xffffffff, nullptr);
  PictureText(picture.data(), "first start on this device only", 200, 2, 0xffc0c0c0, nullptr);
  const int fill = total == 0 ? 0 : static_cast<int>(made * 400 / total);
  for (int y = 250; y <= 263; ++y) {
    for (int x = 120; x <= 519; ++x) {
      u32 colour;
      if (y == 250 || y == 263 || x == 120 || x == 519) {
        colour = 0xffc0c0c0;
      } else {
        colour = x < 120 + fill ? 0xff3c8cff : 0xff302018;
      }
      picture[static_cast<size_t>(y) * kWidth + x] = colour;
    }
  }
  char counts[64];
  std::snprintf(counts, sizeof counts, "%zu of %zu", static_cast<size_t>(made), static_cast<size_t>(total));
  PictureText(picture.data(), counts, 280, 2, 0xffc0c0c0, nullptr);
  return picture;
}

}  // namespace

void PictureText(u32* picture, const std::string& text, int top, int scale, u32 colour, const char* measure) {
  const int width = TextWidth(measure != nullptr ? std::string(measure) : text);
  DrawText(picture, kWidth, kHeight, text, (kWidth - scale * width) / 2, top, scale, colour);
}

bool LoadingScreen(std::vector<u32>*) { return false; }
bool LoadingScreenShown() { return false; }

void WaitForGpuPipelines(const std::atomic<bool>* busy) {
  const testing::WindowCalls& c = Calls();
  const auto busy_now = [busy] { return busy != nullptr && busy->load(); };
  if (g_display.load() == nullptr) {
    while (busy_now()) c.sleep_ns(5000000);
    return;
  }
  const u64 start = c.now_ns();
  const bool hold_set = std::getenv("ZO2ZORI_LOADING_HOLD") != nullptr;
  const u64 hold_ns = EnvNumber("ZO2ZORI_LOADING_HOLD", 0) * 1000000;
  const u64 limit_s = EnvNumber("ZO2ZORI_PIPELINE_WAIT_S", 120);
  const u64 give_up_ns = std::max(limit_s * 1000000000, hold_ns);
  u64 next_report = 2000000000;
  bool shown = false;
  u64 made = 0, total = 0;
  for (;;) {
    const bool outstanding = c.pipeline_warm_progress(&made, &total);
    const u64 elapsed = c.now_ns() - start;
    if (!outstanding && !busy_now() && elapsed >= hold_ns) break;
    if (elapsed >= next_report) {
      std::fprintf(stderr, "[window] first start: %zu of %zu GPU pipelines made after %.0f s\n",
                   static_cast<size_t>(made), static_cast<size_t>(total), static_cast<double>(elapsed) / 1e9);
      std::fflush(stderr);
      while (next_report <= elapsed) next_report += 2000000000;
    }
    if (limit_s >= 1 && !busy_now() && elapsed >= give_up_ns) {
      std::fprintf(stderr,
                   "[window] first start: the game goes on after %d s, %zu of %zu GPU pipelines made (the rest in the "
                   "background)\n",
                   static_cast<int>(limit_s), static_cast<size_t>(made), static_cast<size_t>(total));
      g_pipelines_behind = true;
      break;
    }
    ps2gpu::Display* d = g_display.load();
    if (d == nullptr) break;
    if (hold_set || elapsed >= 300000000) {
      const std::vector<u32> picture = PreparationScreen(made, total);
      shown = true;
      if (!d->Present(picture.data(), kWidth, kHeight) && !busy_now()) break;
    }
    if (!d->Pump()) {
      g_closed = true;
      if (busy_now()) {
        // The renderer is still being set up on another thread: nothing can wait for it.
        std::fflush(nullptr);
        ::_exit(0);
      }
      break;
    }
    c.sleep_ns(shown ? 30000000 : 5000000);
  }
  if (shown && made == total) {
    std::fprintf(stderr, "[window] first start: %zu GPU pipelines made in %.1f s behind the loading screen\n",
                 static_cast<size_t>(made), static_cast<double>(c.now_ns() - start) / 1e9);
  }
}

}  // namespace zo2zori
