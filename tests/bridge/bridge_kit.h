// What the GS-to-GPU bridge's tests share: a bridge started on the test doubles (a recording
// renderer around the CPU reference renderer, on a fake GPU), and the same GS work run twice, in
// a software GS alone and in the GS with the bridge in primary mode, with the first difference of
// their read-backs or memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/bridge.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs.h"
#include "tests/gs/draw_kit.h"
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

  // with_reference false: the recording renderer alone, answering from its answers.
  explicit Started(GpuMode mode, bool show = false, bool with_reference = true) {
    doubles = std::make_unique<ScopedGpuDoubles>([this, with_reference] {
      std::unique_ptr<CpuReferenceRenderer> reference_renderer;
      if (with_reference) reference_renderer = std::make_unique<CpuReferenceRenderer>();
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

// The GS, its threads and the bridge renewed, then the bridge started in primary mode on the
// recording renderer alone, drawing into a 256 x 128 CT32 canvas at page 0 (ok false on failure).
inline std::unique_ptr<Started> StartOnTheRecordingRenderer() {
  ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
              "texture pack", "settings", "timeline", "profile"});
  OutputCapture quiet;
  auto started = std::make_unique<Started>(kGpuPrimary, false, false);
  if (started->ok) draw_kit::Canvas(4, 256, 128);
  return started;
}

// A host-to-local transfer of w x h pixels through the GS and its hooks.
inline void Upload(u32 dbp, u32 dbw, u32 dpsm, u32 x, u32 y, u32 w, u32 h, const std::vector<u8>& data) {
  gs::Gs& g = gs::TheGs();
  g.WriteRegister(0x50, static_cast<u64>(dbp) << 32 | static_cast<u64>(dbw) << 48 | static_cast<u64>(dpsm) << 56);
  g.WriteRegister(0x51, static_cast<u64>(x) << 32 | static_cast<u64>(y) << 48);
  g.WriteRegister(0x52, w | static_cast<u64>(h) << 32);
  g.WriteRegister(0x53, 0);
  g.TransferBlock(data.data(), static_cast<u32>(data.size() / 16));
}

// One piece of GS work: register writes, image data, a read-back, a new internal resolution (the
// bridge's only), or a GIF packet on path 3 (its words in data).
struct Action {
  enum Kind { kRegister, kImage, kRead, kScale, kGif } kind = kRegister;
  u32 reg = 0;
  u64 value = 0;
  std::vector<u8> data;

  static Action Of(Kind kind, u32 reg = 0, u64 value = 0) {
    Action a;
    a.kind = kind, a.reg = reg, a.value = value;
    return a;
  }
};
using Work = std::vector<Action>;

// A register write, image data or GIF packet played into one GS (read-backs and scales are the
// callers').
inline void Play(gs::Gs& g, const Action& a) {
  if (a.kind == Action::kRegister) {
    g.WriteRegister(a.reg, a.value);
  } else if (a.kind == Action::kImage) {
    g.TransferBlock(a.data.data(), static_cast<u32>(a.data.size() / 16));
  } else if (a.kind == Action::kGif) {
    g.Words(3, reinterpret_cast<const u32*>(a.data.data()), static_cast<u32>(a.data.size() / 4), 0xFFFFFFFFu);
  }
}

// The work from a fresh GS and bridge in both GSs: (a) a software GS alone, (b) the GS with the
// bridge in primary mode, its draws through draw_hook when one is given (else the bridge's own).
// inspect sees the started bridge after the work, before the final comparison. The first
// difference of a read-back or of GS memory (after a full read sync), or empty.
inline std::string RunTwins(const std::vector<Work>& works,
                            const std::function<void(const gs::Gs::DrawCall&)>& draw_hook = nullptr,
                            const std::function<void(Started&)>& inspect = nullptr) {
  // The GS, its threads, the bridge and what it starts, renewed (the rest of the runtime stays).
  ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
              "texture pack", "settings", "timeline", "profile"});
  OutputCapture quiet;  // the start line and the stand-ins' notes, each time
  Started started(kGpuPrimary);
  if (!started.ok) return "the bridge did not start: " + started.error;
  gs::Gs& hard = gs::TheGs();
  if (draw_hook) {
    hard.draw_hook = draw_hook;
    hard.draw_run_hook = nullptr;
  }
  auto soft_gs = std::make_unique<gs::Gs>();
  gs::Gs& soft = *soft_gs;
  for (size_t i = 0; i < works.size(); ++i) {
    for (const Action& a : works[i]) {
      switch (a.kind) {
        case Action::kRegister:
        case Action::kImage:
        case Action::kGif:
          Play(soft, a);
          Play(hard, a);
          break;
        case Action::kRead: {
          std::vector<u8> x(soft.HostReadbackQwords() * 16), y(hard.HostReadbackQwords() * 16);
          soft.ReadHostQwords(x.data(), x.size() / 16);
          hard.ReadHostQwords(y.data(), y.size() / 16);
          if (x != y) return "operation " + std::to_string(i) + ": a read-back differs";
          break;
        }
        case Action::kScale:
          GpuSetScale(static_cast<u32>(a.value));
          break;
      }
    }
  }
  if (inspect) inspect(started);
  soft.FinishJobs();
  hard.touch_hook(0, bridge::kBlocks, false);
  if (std::memcmp(soft.memory.Data(), hard.memory.Data(), gs::kMemoryBytes) != 0) {
    u32 first = 0;
    while (soft.memory.Data()[first] == hard.memory.Data()[first]) ++first;
    char values[64];
    std::snprintf(values, sizeof values, ": %02X alone, %02X with the bridge", soft.memory.Data()[first],
                  hard.memory.Data()[first]);
    return "GS memory differs from byte " + std::to_string(first) + " (block " + std::to_string(first / 256) + ")" +
           values;
  }
  return {};
}

// The work from a fresh GS with the bridge beside it in shadow mode, then one frame end's
// comparison of every buffer the GPU drew with GS memory: the "[gpu-shadow] " line, or empty.
inline std::string ShadowLine(const std::vector<Work>& works) {
  ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
              "texture pack", "settings", "timeline", "profile"});
  OutputCapture quiet;
  Started started(kGpuShadow);
  if (!started.ok) return "the bridge did not start: " + started.error;
  gs::Gs& g = gs::TheGs();
  for (const Work& work : works) {
    for (const Action& a : work) {
      if (a.kind == Action::kRead) {
        std::vector<u8> x(g.HostReadbackQwords() * 16);
        g.ReadHostQwords(x.data(), x.size() / 16);
      } else {
        Play(g, a);
      }
    }
  }
  OutputCapture err;
  GpuShadowFrame(1, "");
  return err.Text();
}

// Each buffer of a "[gpu-shadow] " line ("bp/bw/psm") with its agreement in per cent.
inline std::vector<std::pair<std::string, double>> ShadowAgreements(const std::string& line) {
  std::vector<std::pair<std::string, double>> out;
  for (size_t at = line.find('%'); at != std::string::npos; at = line.find('%', at + 1)) {
    const size_t percent = line.rfind(' ', at);
    const size_t size = line.rfind(' ', percent - 1);
    const size_t buffer = line.rfind(' ', size - 1);
    out.emplace_back(line.substr(buffer + 1, size - buffer - 1), std::strtod(line.c_str() + percent + 1, nullptr));
  }
  return out;
}

}  // namespace zo2zori::testing::bridge_kit
