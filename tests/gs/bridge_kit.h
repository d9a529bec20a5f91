// What the GS-to-GPU bridge's tests share: a bridge started on the test doubles (a recording
// renderer around the CPU reference renderer, on a fake GPU), and GS register values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/gs/bridge.h"
#include "host/gs/gpu_bridge.h"
#include "tests/support/capture.h"
#include "tests/support/cpu_reference_renderer.h"
#include "tests/support/gpu_doubles.h"
#include "tests/support/recording_renderer.h"

namespace zo2zori::testing::bridge_kit {

// Starts the bridge in a mode on the doubles; the renderers stay reachable while it runs.
struct Started {
  std::unique_ptr<ScopedGpuDoubles> doubles;
  CpuReferenceRenderer* reference = nullptr;
  RecordingRenderer* recording = nullptr;
  bool ok = false;
  std::string error;
  std::string output;  // what the start wrote to standard error

  explicit Started(GpuMode mode, bool show = false) {
    doubles = std::make_unique<ScopedGpuDoubles>([this] {
      auto reference_renderer = std::make_unique<CpuReferenceRenderer>();
      reference = reference_renderer.get();
      auto recording_renderer = std::make_unique<RecordingRenderer>(std::move(reference_renderer));
      recording = recording_renderer.get();
      return std::unique_ptr<ps2gpu::GsRenderer>(std::move(recording_renderer));
    });
    OutputCapture err;
    ok = StartGpuRenderer(&error, mode, show);
    output = err.Text();
  }
  bridge::Bridge& B() { return *bridge::g_bridge; }
};

}  // namespace zo2zori::testing::bridge_kit
