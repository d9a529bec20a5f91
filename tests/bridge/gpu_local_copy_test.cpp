// GPU local copies against the GS's own: local-to-local transfers after GPU draws and CPU uploads
// leave the same GS memory as a software GS alone, whether the bridge copies on the GPU or
// declines; which copies go to the GPU (size and fit limits, the 4-bit format's pages, texture
// packs and the upscaler).
#include <gtest/gtest.h>

#include <vector>

#include "host/bridge/bridge.h"
#include "host/bridge/texture_pack.h"
#include "tests/bridge/bridge_kit.h"
#include "tests/gs/draw_kit.h"

namespace zo2zori {
namespace {

using testing::bridge_kit::Action;
using testing::bridge_kit::Started;
using testing::bridge_kit::Work;
namespace dk = testing::draw_kit;

Action R(u32 reg, u64 value) { return Action::Of(Action::kRegister, reg, value); }

// A copy of w x h pixels (sbp, sbw, spsm) at (sx, sy) to (dbp, dbw, dpsm) at (dx, dy).
void Copy(Work& w, u32 sbp, u32 sbw, u32 spsm, u32 sx, u32 sy, u32 dbp, u32 dbw, u32 dpsm, u32 dx, u32 dy, u32 cw,
          u32 ch) {
  w.push_back(R(0x50, sbp | u64{sbw} << 16 | u64{spsm} << 24 | u64{dbp} << 32 | u64{dbw} << 48 | u64{dpsm} << 56));
  w.push_back(R(0x51, sx | u64{sy} << 16 | u64{dx} << 32 | u64{dy} << 48));
  w.push_back(R(0x52, cw | u64{ch} << 32));
  w.push_back(R(0x53, 2));
}

// A host-to-local upload of w x h pixels of 32-bit words.
void Upload(Work& w, u32 dbp, u32 dbw, u32 dpsm, u32 cw, u32 ch, u32 bits, u8 seed) {
  w.push_back(R(0x50, u64{dbp} << 32 | u64{dbw} << 48 | u64{dpsm} << 56));
  w.push_back(R(0x51, 0));
  w.push_back(R(0x52, cw | u64{ch} << 32));
  w.push_back(R(0x53, 0));
  Action image = Action::Of(Action::kImage);
  image.data.resize((u64{cw} * ch * bits / 8 + 15) / 16 * 16);
  for (u32 i = 0; i < image.data.size(); ++i) image.data[i] = static_cast<u8>(i * 131 + seed);
  w.push_back(image);
}

// Sprites drawn on the GPU into a CT32 frame at page 0, 256 wide.
void Drawn(Work& w) {
  for (auto [reg, value] : std::initializer_list<std::pair<u32, u64>>{
           {0x4C, dk::Frame(0, 4)}, {0x40, dk::Scissor(0, 255, 0, 127)}, {0x18, 0}, {0x47, 0}, {0x4E, 1ull << 32}}) {
    w.push_back(R(reg, value));
  }
  for (u32 i = 0; i < 4; ++i) {
    w.push_back(R(0x00, dk::Prim(6)));
    w.push_back(R(0x01, dk::Rgba(40 * i, 255 - 30 * i, 90, 128)));
    w.push_back(R(0x05, dk::Xyz(static_cast<float>(i * 50), static_cast<float>(i * 20))));
    w.push_back(R(0x05, dk::Xyz(static_cast<float>(i * 50 + 70), static_cast<float>(i * 20 + 40))));
  }
}

u64 Twins(const Work& w) {
  u64 copies = 0;
  const std::string difference =
      testing::bridge_kit::RunTwins({w}, nullptr, [&](Started& st) { copies = st.B().gpu_local_copies; });
  EXPECT_EQ(difference, "");
  return copies;
}

TEST(GpuLocalCopies, CopiesLeaveTheSameMemoryAsTheGsAlone) {
  Work w;
  Drawn(w);
  Upload(w, 0x2000, 2, gs::kPsmCt32, 128, 64, 32, 1);
  Upload(w, 0x2800, 4, gs::kPsmT4, 256, 128, 4, 2);
  Copy(w, 0, 4, gs::kPsmCt32, 10, 5, 0x2000, 2, gs::kPsmCt32, 3, 7, 100, 50);     // GPU-newer source
  Copy(w, 0x2000, 2, gs::kPsmCt32, 0, 0, 0, 4, gs::kPsmCt32, 150, 60, 64, 32);    // into a GPU target
  Copy(w, 0, 4, gs::kPsmCt32, 0, 0, 0x3000, 4, gs::kPsmCt24, 0, 0, 64, 64);       // to 24 bits
  Copy(w, 0x2800, 4, gs::kPsmT4, 5, 3, 0x3400, 4, gs::kPsmT4, 100, 40, 120, 60);  // 4-bit, CPU side only
  Copy(w, 0x2000, 2, gs::kPsmCt32, 0, 0, 0x2000, 2, gs::kPsmCt32, 8, 4, 64, 32);  // overlapping itself
  // The GPU's target drawn again, then read back through a sampled copy.
  w.push_back(R(0x00, dk::Prim(6)));
  w.push_back(R(0x01, dk::Rgba(1, 2, 3, 4)));
  w.push_back(R(0x05, dk::Xyz(0, 0)));
  w.push_back(R(0x05, dk::Xyz(20, 20)));
  Copy(w, 0, 4, gs::kPsmCt32, 0, 0, 0x3800, 1, gs::kPsmCt32, 0, 0, 32, 32);
  EXPECT_EQ(Twins(w), 6u);
}

TEST(GpuLocalCopies, WhichCopiesGoToTheGpu) {
  struct Row {
    const char* name;
    u32 sbw, spsm, sx, sy, dbp, dbw, dpsm, w, h;
    bool upscaler;
    u64 gpu;
  };
  const Row rows[] = {
      {"2048 x 1024 pixels: all of memory", 32, gs::kPsmCt16, 0, 0, 0, 32, gs::kPsmCt16, 2048, 1024, false, 1},
      {"2049 x 1024: too many", 32, gs::kPsmCt16, 0, 0, 0, 32, gs::kPsmCt16, 2049, 1024, false, 0},
      {"past the end of memory", 32, gs::kPsmCt16, 0, 0, 0x2000, 32, gs::kPsmCt16, 2048, 1024, false, 0},
      {"wider than the buffer", 2, gs::kPsmCt32, 100, 0, 0x2000, 2, gs::kPsmCt32, 64, 8, false, 0},
      {"4-bit: 128-pixel pages, half the width", 2, gs::kPsmT4, 64, 0, 0x2000, 2, gs::kPsmT4, 64, 8, false, 1},
      {"4-bit past its half width", 2, gs::kPsmT4, 65, 0, 0x2000, 2, gs::kPsmT4, 64, 8, false, 0},
      {"a format without pages", 2, 0x05, 0, 0, 0x2000, 2, gs::kPsmCt32, 8, 8, false, 0},
      {"CPU side only, the upscaler on", 2, gs::kPsmCt32, 0, 0, 0x2000, 2, gs::kPsmCt32, 8, 8, true, 0},
      {"CPU side only, the upscaler off", 2, gs::kPsmCt32, 0, 0, 0x2000, 2, gs::kPsmCt32, 8, 8, false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Work w;
    Copy(w, 0, r.sbw, r.spsm, r.sx, r.sy, r.dbp, r.dbw, r.dpsm, 0, 0, r.w, r.h);
    u64 copies = ~0ull;
    EXPECT_EQ(testing::bridge_kit::RunTwins({w}), "");
    // Once more with the upscaler as the row asks, counting the GPU's copies.
    testing::ResetAreas({"gs threads", "gs", "gs draw", "gs pipeline", "gpu bridge", "gpu factories", "gpu targets",
                         "texture pack", "settings", "timeline", "profile"});
    {
      testing::OutputCapture quiet;
      Started st(kGpuPrimary, false, false);
      ASSERT_TRUE(st.ok) << st.error;
      texture_pack::SetUpscaleEnabled(r.upscaler);
      gs::Gs& g = gs::TheGs();
      for (const Action& a : w) g.WriteRegister(a.reg, a.value);
      copies = st.B().gpu_local_copies;
    }
    EXPECT_EQ(copies, r.gpu);
  }
}

}  // namespace
}  // namespace zo2zori
