// Puts the GPU layer's test doubles in place of its factories while the object lives: the bridge
// then starts on a fake GPU device and on the renderer the test makes (a RecordingRenderer, a
// CpuReferenceRenderer, or one around the other). Through the bridge's test seam only; the
// program has no such switch.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "gpu/renderer/gs_renderer.h"
#include "host/bridge/gpu_bridge.h"
#include "tests/support/fake_display.h"

namespace zo2zori::testing {

class ScopedGpuDoubles {
 public:
  using MakeRenderer = std::function<std::unique_ptr<ps2gpu::GsRenderer>()>;

  // make: the renderer for each start (null: the start fails with "no renderer", as the factory
  // would). The device describes itself as "a fake GPU".
  explicit ScopedGpuDoubles(MakeRenderer make) {
    // The tests look into the doubles directly, so the bridge calls them on its own thread (no
    // threaded renderer around them) unless the test has set ZO2ZORI_GPU_THREAD itself.
    if (std::getenv("ZO2ZORI_GPU_THREAD") == nullptr) {
      setenv("ZO2ZORI_GPU_THREAD", "0", 1);
      set_thread_ = true;
    }
    GpuFactories& f = GpuFactoriesInUse();
    saved_ = f;
    f.gpu = [this](std::string*) {
      ++gpus_;
      return std::unique_ptr<ps2gpu::Gpu>(std::make_unique<FakeGpu>());
    };
    f.renderer = [this, make](ps2gpu::Gpu&, std::string* why) {
      ++renderers_;
      std::unique_ptr<ps2gpu::GsRenderer> r = make ? make() : nullptr;
      if (!r && why != nullptr) *why = "no renderer";
      last_ = r.get();
      return r;
    };
  }
  ~ScopedGpuDoubles() {
    GpuFactoriesInUse() = saved_;
    if (set_thread_) unsetenv("ZO2ZORI_GPU_THREAD");
  }
  ScopedGpuDoubles(const ScopedGpuDoubles&) = delete;
  ScopedGpuDoubles& operator=(const ScopedGpuDoubles&) = delete;

  // The devices and renderers made so far, and the last renderer (owned by whoever took it).
  int Gpus() const { return gpus_; }
  int Renderers() const { return renderers_; }
  ps2gpu::GsRenderer* Last() const { return last_; }

 private:
  GpuFactories saved_;
  int gpus_ = 0;
  int renderers_ = 0;
  ps2gpu::GsRenderer* last_ = nullptr;
  bool set_thread_ = false;
};

}  // namespace zo2zori::testing
