// The PATH2 filter on the VIF1 worker while the EE thread builds menu frames: the worker filters a
// menu packet again and again, as the VIF1 stream hands its DIRECT data out, while the EE thread
// starts frame after frame and draws their windows (enough of them for the frame's lists to grow).
// Every filtered packet is anchored by the window that holds it, in the frame being built or the
// one before; under ThreadSanitizer nothing the two threads share is touched without order.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "host/kernel/devices.h"
#include "host/kernel/vif1_worker.h"
#include "host/vu/vif.h"
#include "tests/game/widescreen_kit.h"

namespace kv2::test {
namespace {

class WidescreenPath2 : public WidescreenTest {};

TEST_F(WidescreenPath2, TheWorkersFilterReadsTheFramesTheEeThreadBuilds) {
  zo2zori::InstallDevices();
  zo2zori::StartVif1Worker();
  ASSERT_TRUE(zo2zori::Vif1Async());
  Aspect("16:9");
  Appends(kWindow3Slice, 736);
  PlaceWindow(0, 7, 0, 0, 250, 40);      // a header piece on the left: its packets first in the frame
  PlaceWindow(1, 8, 100, 120, 540, 320);  // a dialog
  Gif g;
  g.TagQ(1, 0, 1, Regs({5}), true).Xyz2(0x7000, 0x8000, 0);
  const std::vector<u32> packet = g.w;

  StartFrame();
  DrawWindow(kWindow3Slice, 7);
  constexpr int kFrames = 400;
  constexpr int kFilters = 4;
  std::atomic<int> anchored_left{0}, other{0};
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int k = 0; k < kFilters; ++k) {
      zo2zori::Vif1Run([&anchored_left, &other, packet] {
        std::vector<u32> words = packet;  // the worker's own copy of the chain's data
        zo2zori::Vif1().direct_block_hook(words.data(), static_cast<u32>(words.size()), kMenuPackets + 16);
        ((words[4] & 0xffff) == 0x6f00 ? anchored_left : other).fetch_add(1);
      });
    }
    StartFrame();
    DrawWindow(kWindow3Slice, 7);
    for (int w = 0; w < 24; ++w) DrawWindow(kWindow3Slice, 8);
  }
  zo2zori::JoinVif1();
  EXPECT_EQ(anchored_left.load(), kFrames * kFilters);
  EXPECT_EQ(other.load(), 0);
}

}  // namespace
}  // namespace kv2::test
