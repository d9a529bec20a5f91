// The GPU layer's report texts, byte for byte, from counters set by hand; and the device-lost
// flag's functions.
#include <gtest/gtest.h>

#include <string>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"
#include "tests/support/capture.h"

namespace ps2gpu {
namespace {

using zo2zori::testing::OutputCapture;

// Each test stores known values in the process-wide counters and compares the text a report
// function builds from them. What a report does to its counters decides the order of the calls:
// the profile report takes the times away, the renderer counters compare with the last call, and
// the submission statistics only read. Leftovers would therefore leak into the next test, so each
// test empties, snapshots or overwrites what it uses. The draw times are keyed by a packed word,
// here with fbp from bit 20, psm from bit 14 and the texture source in the bits below.
u32 Label(u32 fbp, u32 psm, u32 low) { return fbp << 20 | psm << 14 | low; }

TEST(GpuReports, NoGpuTimeMeansNoProfile) {
  EXPECT_EQ(GpuProfileReport(), "");
  // The draw lines wait for a profile that has time.
  g_draw_ns[Label(1, 0, 0)] = 5;
  // Without category time the report returns before it touches the draw times, so the entry is
  // still there and has to be cleared by hand.
  EXPECT_EQ(GpuProfileReport(), "");
  EXPECT_EQ(g_draw_ns.size(), 1u);
  g_draw_ns.clear();
}

TEST(GpuReports, ProfileWithCategoriesOnly) {
  // The three times add up to exactly 4'000'000 ns, printed as 4 ms. The second is 74.999975% and
  // rounds to 75.0%, and the single nanosecond is still listed, as 0.0%.
  g_profile_ns[1] = 1'000'000;
  g_profile_ns[6] = 2'999'999;
  g_profile_ns[11] = 1;
  EXPECT_EQ(GpuProfileReport(), "GPU 4 ms: draws 25.0% decodes 75.0% effects 0.0%");
  // The first call took the times with it, so a second one straight after has nothing to tell.
  EXPECT_EQ(GpuProfileReport(), "");
  // Milliseconds are cut, not rounded: 999'999 ns prints as 0 ms. A category at zero is left out
  // altogether.
  g_profile_ns[0] = 999'999;
  g_profile_ns[9] = 0;
  EXPECT_EQ(GpuProfileReport(), "GPU 0 ms: other 100.0%");
}

TEST(GpuReports, ProfileOfDrawsListsTheTwelveLongestDrawLabels) {
  // The draw shares are parts of this total: 2'000'000 of 4'000'000 ns gives 50.0%.
  g_profile_ns[1] = 4'000'000;
  // Four labels the report names and ten small ones; two of the small ones tie with a larger label.
  g_draw_ns[Label(0x1A0, 0x02, 0)] = 2'000'000;                            // untextured
  // Bit 12 says the source is a target, whose number is in the low bits (0x0FF prints as FF), and
  // bit 13 adds the shader blend. Bit 11 alone, in the next entry, prints as textured.
  g_draw_ns[Label(0x005, 0x00, 1u << 13 | 1u << 12 | 0x0FF)] = 1'000'000;  // from a target, shader blend
  g_draw_ns[Label(0x007, 0x30, 1u << 11)] = 400'000;                       // from GS memory
  g_draw_ns[Label(0x1FF, 0x3F, 1u << 12 | 0x1FF)] = 200'000;
  // Equal times are listed with the larger key first, so 109 down to 102 fill the eight places
  // left of twelve, and 101 and 100 fall off.
  for (u32 i = 0; i < 10; ++i) g_draw_ns[Label(0x100 + i, 0x01, 0)] = 40'000;
  EXPECT_EQ(GpuProfileReport(),
            "GPU 4 ms: draws 100.0%"
            "\n[gpu]     draws into 1A0/02, untextured: 50.0%"
            "\n[gpu]     draws into 5/00, from target FF, shader blend: 25.0%"
            "\n[gpu]     draws into 7/30, textured: 10.0%"
            "\n[gpu]     draws into 1FF/3F, from target 1FF: 5.0%"
            "\n[gpu]     draws into 109/01, untextured: 1.0%"
            "\n[gpu]     draws into 108/01, untextured: 1.0%"
            "\n[gpu]     draws into 107/01, untextured: 1.0%"
            "\n[gpu]     draws into 106/01, untextured: 1.0%"
            "\n[gpu]     draws into 105/01, untextured: 1.0%"
            "\n[gpu]     draws into 104/01, untextured: 1.0%"
            "\n[gpu]     draws into 103/01, untextured: 1.0%"
            "\n[gpu]     draws into 102/01, untextured: 1.0%");
  // The labels that found no place in the list are dropped too.
  EXPECT_TRUE(g_draw_ns.empty());
}

TEST(GpuReports, RendererCountersAreSinceTheLastCallButDeferredPassesInAll) {
  RendererCounters();  // the snapshot starts here
  Count(g_barriers, 5);
  Count(g_transitions, 12);
  Count(g_dispatches, 3);
  Count(g_draws, 400);
  Count(g_passes, 7);
  Count(g_feedback, 2);
  Count(g_feedback_blend, 1);
  // A different number for each cause, so that two causes swapped in the text would show.
  for (int i = 0; i < 6; ++i) Count(g_pass_ends[i], static_cast<u64>(i + 1));
  EXPECT_EQ(RendererCounters(),
            "5 barriers, 12 transitions, 3 dispatches, 400 draws, 7 passes, 2 feedback copies (1 for blending alone)"
            "; passes ended by: alpha test 1, own copy 2, a source 3, target 4, depth 5, other work 6");
  // 100 of 300 is 33.3%, printed as 33%. The text above had no deferred part because these
  // counters were still zero.
  Count(g_area_whole, 300);
  Count(g_area_used, 100);
  Count(g_depth_unstored, 1);
  Count(g_depth_unloaded, 2);
  Count(g_beside, 3);
  Count(g_renamed, 4);
  const std::string quiet =
      "0 barriers, 0 transitions, 0 dispatches, 0 draws, 0 passes, 0 feedback copies (0 for blending alone)"
      "; passes ended by: alpha test 0, own copy 0, a source 0, target 0, depth 0, other work 0"
      "; deferred passes: 33% of their area drawn, depth not stored 1, not loaded 2, work beside them 3, textures "
      "renamed 4 (in all)";
  EXPECT_EQ(RendererCounters(), quiet);
  // The same text again: the first group is zero since the last call, while the deferred group
  // keeps its totals.
  EXPECT_EQ(RendererCounters(), quiet);
}

TEST(GpuReports, SubmitStatsItemiseTheWaitsThatHappened) {
  // Stored rather than added, because this report gives totals and earlier submissions would show
  // in it.
  g_submits.store(12);
  g_gpu_ns.store(2'500'000'000ull);
  // One decimal is kept, so 0.26 prints as 0.3, and the 0.04 below as 0.0.
  g_wait_seconds.store(0.26);
  g_waits[0].reason.store("a full ring");
  g_waits[0].count.store(3);
  g_waits[0].seconds.store(0.04);
  g_waits[1].reason.store("a memory read-back");
  g_waits[1].count.store(0);  // named but never waited for: not listed
  g_waits[2].reason.store("a texture resized");
  g_waits[2].count.store(1);
  g_waits[2].seconds.store(0.22);
  EXPECT_EQ(GpuBusyNanoseconds(), 2'500'000'000ull);
  EXPECT_EQ(SubmitStats(),
            "12 submissions, the GPU busy 2.5 s, 0.3 s waiting for them; a full ring 3, 0.0 s; a texture resized 1, "
            "0.2 s");
  EXPECT_EQ(SubmitStats(), SubmitStats());  // nothing is reset
}

TEST(GpuReports, TheDeviceLostFlag) {
  EXPECT_FALSE(DeviceLost());
  std::string printed;
  {
    OutputCapture errors;
    EXPECT_FALSE(DeviceMadeAgain());  // never lost: nothing changes
    EXPECT_FALSE(DeviceLost());
    LoseDevice();
    // The second call finds the flag set and prints nothing.
    LoseDevice();
    EXPECT_TRUE(DeviceLost());
    // True only when there was a loss to clear. Clearing it also lets the next loss print its line
    // again, hence two equal lines below.
    EXPECT_TRUE(DeviceMadeAgain());
    EXPECT_FALSE(DeviceLost());
    LoseDevice();
    MarkDeviceDead();  // the driver's loss after one taken as lost: nothing more is said
    printed = errors.Text();
  }
  EXPECT_EQ(printed, "[ps2gpu] the GPU's device taken as lost\n[ps2gpu] the GPU's device taken as lost\n");
  // The driver's loss is recorded even though its line was held back.
  EXPECT_TRUE(g_device_dead.load());
  EXPECT_TRUE(DeviceMadeAgain());
  EXPECT_FALSE(g_device_dead.load());
  {
    OutputCapture errors;
    // With no loss before it, the driver's loss prints a text of its own, once for the two calls.
    MarkDeviceDead();
    MarkDeviceDead();
    printed = errors.Text();
  }
  EXPECT_EQ(printed, "[ps2gpu] the GPU's device was lost (VK_ERROR_DEVICE_LOST)\n");
  // Leaves the flag clear for the tests that follow in this process.
  EXPECT_TRUE(DeviceMadeAgain());
}

}  // namespace
}  // namespace ps2gpu
