// The GPU device on the driver: the ring's callbacks in fence order, submissions and waits, the
// fence time-out marking the loss once while the held work still guards its callbacks, the spare
// buffer while lost, the wait observer and records, GPU time, the profile marks' cap, and a
// device shared with another owner.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vulkan_gpu.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuGate;
using testing::GpuTest;
using zo2zori::testing::OutputCapture;

// The tests record work into the device's ring with Record, attach callbacks to it and send it off
// with Flush, or with Submit, which also waits for it. Buffer fills give the GPU something to do,
// and a gate holds a submission so that a test can look at the device while work is still running.
// Submission counts, wait records and the lost flag are shared by the whole process. The tests
// therefore compare with values read beforehand or put the old ones back, and a loss is cleared
// again before a test ends.
class VulkanGpuTest : public GpuTest {
 protected:
  // A device-local buffer the tests fill on the GPU.
  void MakeBuffer(u64 size) {
    VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    info.size = size;
    // Fills count as transfers, so this is the one use the buffer needs.
    info.usage = VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    ASSERT_EQ(vkCreateBuffer(Gpu().device, &info, nullptr, &buffer_), VK_SUCCESS);
    VkMemoryRequirements req{};
    vkGetBufferMemoryRequirements(Gpu().device, buffer_, &req);
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    // The type must be allowed for this buffer and be device-local.
    alloc.memoryTypeIndex = Gpu().FindMemory(req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    ASSERT_EQ(vkAllocateMemory(Gpu().device, &alloc, nullptr, &memory_), VK_SUCCESS);
    ASSERT_EQ(vkBindBufferMemory(Gpu().device, buffer_, memory_, 0), VK_SUCCESS);
    // Fill covers the whole of this size, which vkCmdFillBuffer needs to be a multiple of 4.
    size_ = size;
  }
  void TearDown() override {
    // Tests that make no buffer skip this, so it is also fine for one that has dropped the
    // fixture's device.
    if (buffer_ != VK_NULL_HANDLE) {
      // A fill may still be running, and a buffer in use must not be destroyed. This has to come
      // before the base class's tear-down, as it needs the device.
      vkDeviceWaitIdle(Gpu().device);
      vkDestroyBuffer(Gpu().device, buffer_, nullptr);
      vkFreeMemory(Gpu().device, memory_, nullptr);
    }
    GpuTest::TearDown();
  }
  // Records a fill of the buffer (with a barrier after it, so fills in a row do not race).
  void Fill(VkCommandBuffer cmd, u32 value) {
    vkCmdFillBuffer(cmd, buffer_, 0, size_, value);
    VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 1, &barrier, 0,
                         nullptr, 0, nullptr);
  }
  static u64 WaitCount(const char* reason) {
    for (const GpuWaits& w : g_waits) {
      // Compares the text, not the pointer. A record with no reason is unused and is passed over,
      // and a reason nobody waited for gives 0.
      if (w.reason.load() != nullptr && std::string(w.reason.load()) == reason) return w.count.load();
    }
    return 0;
  }

  // Null until MakeBuffer has run, which is how the tear-down knows whether there is anything to
  // free.
  VkBuffer buffer_ = VK_NULL_HANDLE;
  VkDeviceMemory memory_ = VK_NULL_HANDLE;
  u64 size_ = 0;
};

// vkWaitForFences that says when a wait has begun.
std::atomic<bool> g_waiting{false};
// Has to be filled before the replacement is installed, because the replacement calls through it.
PFN_vkWaitForFences g_real_wait = nullptr;
VKAPI_ATTR VkResult VKAPI_CALL SayWaiting(VkDevice d, u32 n, const VkFence* f, VkBool32 all, u64 timeout) {
  // Set before the blocking call, so another thread can act while the wait is going on.
  g_waiting.store(true);
  return g_real_wait(d, n, f, all, timeout);
}

struct ObservedWait {
  // A copy of the text, so the record doesn't depend on the caller's pointer.
  std::string reason;
  u64 start = 0, end = 0;
};
std::vector<ObservedWait> g_observed;
void Observe(const char* reason, u64 start, u64 end) { g_observed.push_back({reason, start, end}); }

TEST_F(VulkanGpuTest, CallbacksRunOnceTheirSubmissionHasFinishedInFenceOrder) {
  VulkanGpu& gpu = Gpu();
  ASSERT_NO_FATAL_FAILURE(MakeBuffer(1 << 20));
  GpuGate gate(gpu);
  std::vector<int> order;
  // The list is shared and only grows, so it is emptied before the one wait checked below.
  g_observed.clear();
  SetGpuWaitObserver(Observe);
  const u64 submits = g_submits.load();

  gpu.Record([&](VkCommandBuffer cmd) {
    gate.Hold(cmd);
    Fill(cmd, 1);
  });
  gpu.pending_callbacks.push_back([&] { order.push_back(1); });
  EXPECT_TRUE(gpu.Flush());
  // The ring has two slots: the first flush moves on to slot 1 and the second back to slot 0,
  // still held by the gate.
  EXPECT_EQ(gpu.slot, 1);
  gpu.Record([&](VkCommandBuffer cmd) { Fill(cmd, 2); });
  gpu.pending_callbacks.push_back([&] { order.push_back(2); });
  EXPECT_TRUE(gpu.Flush());
  EXPECT_EQ(vkGetFenceStatus(gpu.device, gpu.fences[0]), VK_NOT_READY);  // held at the gate
  // Both submissions are out, but neither has been waited for, so no callback may have run.
  EXPECT_TRUE(order.empty());

  // The third flush comes back to slot 0 and waits for it: the gate opens meanwhile.
  gpu.Record([&](VkCommandBuffer cmd) { Fill(cmd, 3); });
  gpu.pending_callbacks.push_back([&] { order.push_back(3); });
  g_waiting.store(false);
  // Saved before the swap on the next line, or the replacement would end up calling itself.
  g_real_wait = vkWaitForFences;
  testing::ScopedFunction wait(vkWaitForFences, SayWaiting);
  std::thread opener([&] {
    while (!g_waiting.load()) std::this_thread::yield();
    // Holds the gate shut for 5 ms after the wait has begun, which is why the observed wait must
    // last at least 5'000'000 ns.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    gate.Open();
  });
  // Blocks on slot 0 until the other thread opens the gate.
  EXPECT_TRUE(gpu.Flush());
  opener.join();
  EXPECT_EQ(gpu.slot, 0);
  // Only the first callback: the flush waited for the slot it needed and left the others to their
  // own fences.
  EXPECT_EQ(order, std::vector<int>({1}));
  // One wait, so the first two flushes went through without any.
  ASSERT_EQ(g_observed.size(), 1u);
  EXPECT_EQ(g_observed[0].reason, "a full ring");
  EXPECT_GE(g_observed[0].end - g_observed[0].start, 5'000'000u);

  // Nothing new is recorded, so this only waits for what is in flight. The remaining callbacks run
  // in order and the submission count stays at three.
  EXPECT_TRUE(gpu.Submit("other"));
  EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(g_submits.load(), submits + 3);
  for (bool flight : gpu.in_flight) EXPECT_FALSE(flight);
}

TEST_F(VulkanGpuTest, NothingRecordedMeansNothingSubmittedOrWaitedFor) {
  VulkanGpu& gpu = Gpu();
  const u64 submits = g_submits.load();
  const double seconds = g_wait_seconds.load();
  const u64 others = WaitCount("other");
  EXPECT_TRUE(gpu.Flush());
  EXPECT_EQ(gpu.slot, 0);
  bool ran = false;
  // A callback without recorded work has no fence to wait for and runs at once.
  gpu.pending_callbacks.push_back([&] { ran = true; });
  EXPECT_TRUE(gpu.Submit("other"));
  EXPECT_TRUE(ran);
  EXPECT_EQ(g_submits.load(), submits);
  // Exact equality is right for these doubles, because nothing at all may have been added.
  EXPECT_EQ(g_wait_seconds.load(), seconds);
  EXPECT_EQ(WaitCount("other"), others);
  EXPECT_EQ(gpu.slot, 0);
}

TEST_F(VulkanGpuTest, AFenceTimeOutMarksTheLossOnceAndHeldWorkStillGuardsItsCallbacks) {
  VulkanGpu& gpu = Gpu();
  ASSERT_NO_FATAL_FAILURE(MakeBuffer(1 << 16));
  // One second, so the held submission runs into the limit quickly. The message below prints this
  // figure.
  g_fence_timeout_ns.store(1'000'000'000ull);
  GpuGate gate(gpu);
  std::vector<int> order;
  gpu.Record([&](VkCommandBuffer cmd) {
    gate.Hold(cmd);
    Fill(cmd, 7);
  });
  gpu.pending_callbacks.push_back([&] { order.push_back(1); });
  // Goes through, because a flush to a free slot waits for nothing; the time-out comes with the
  // Submit below.
  ASSERT_TRUE(gpu.Flush());

  std::string printed;
  {
    OutputCapture errors;
    EXPECT_FALSE(gpu.Submit("a depth read-back"));
    EXPECT_FALSE(gpu.Submit("a target read-back"));  // still held: waited for again, told nothing
    // The loss is already marked, so this adds no line.
    LoseDevice();
    printed = errors.Text();
  }
  EXPECT_EQ(printed,
            "[ps2gpu] the GPU answered nothing for 1 s (a depth read-back): its device counted as lost\n");
  EXPECT_TRUE(DeviceLost());
  // The GPU may still run the held submission, so what its callbacks guard stays.
  EXPECT_TRUE(order.empty());
  // The slot keeps its mark, so a later flush can still finish it and run its callback.
  EXPECT_TRUE(gpu.in_flight[0]);

  // Lost: recording goes into the spare buffer and is never submitted; its callbacks run once the
  // held work has finished.
  gate.Open();
  // Waits on the fence directly, past the device's own bookkeeping: the work is done, but the slot
  // still counts as in flight until the flush below.
  ASSERT_EQ(vkWaitForFences(gpu.device, 1, &gpu.fences[0], VK_TRUE, 10'000'000'000ull), VK_SUCCESS);
  const u64 submits = g_submits.load();
  bool recorded = false;
  gpu.Record([&](VkCommandBuffer cmd) {
    recorded = true;
    EXPECT_EQ(cmd, gpu.spare);
  });
  EXPECT_TRUE(recorded);
  EXPECT_TRUE(gpu.on_spare);
  gpu.pending_callbacks.push_back([&] { order.push_back(2); });
  // False because nothing was submitted. It still finishes the old slot first, so callback 1 runs
  // before callback 2.
  EXPECT_FALSE(gpu.Flush());
  EXPECT_EQ(order, std::vector<int>({1, 2}));
  EXPECT_EQ(g_submits.load(), submits);
  EXPECT_FALSE(gpu.on_spare);
  for (bool stamped : gpu.timestamped) EXPECT_FALSE(stamped);
  EXPECT_TRUE(DeviceMadeAgain());
  // The first call cleared the loss, so there is none left to clear.
  EXPECT_FALSE(DeviceMadeAgain());
}

TEST_F(VulkanGpuTest, TakenAsLostTheDeviceRecordsOnTheSpareAndSaysSoOncePerLoss) {
  VulkanGpu& gpu = Gpu();
  std::string printed;
  {
    OutputCapture errors;
    EXPECT_FALSE(DeviceMadeAgain());
    LoseDevice();
    LoseDevice();
    printed = errors.Text();
  }
  EXPECT_EQ(printed, "[ps2gpu] the GPU's device taken as lost\n");
  EXPECT_TRUE(DeviceLost());
  const u64 submits = g_submits.load();
  int ran = 0;
  gpu.Record([&](VkCommandBuffer cmd) { EXPECT_EQ(cmd, gpu.spare); });
  gpu.pending_callbacks.push_back([&] { ++ran; });
  // Nothing from the spare buffer reaches the GPU, so its callback needs no fence and runs within
  // the flush.
  EXPECT_FALSE(gpu.Flush());
  EXPECT_EQ(ran, 1);
  gpu.Record([](VkCommandBuffer) {});
  EXPECT_FALSE(gpu.Submit("other"));
  EXPECT_EQ(g_submits.load(), submits);
  {
    OutputCapture errors;
    // Clears the loss, so the next one prints its line again.
    EXPECT_TRUE(DeviceMadeAgain());
    LoseDevice();
    printed = errors.Text();
  }
  EXPECT_EQ(printed, "[ps2gpu] the GPU's device taken as lost\n");
  EXPECT_TRUE(DeviceMadeAgain());
  // Made again, the ring records and submits once more.
  gpu.Record([&](VkCommandBuffer cmd) { EXPECT_EQ(cmd, gpu.ring[gpu.slot]); });
  // Back on the ring, this is the one submission the count below allows for.
  EXPECT_TRUE(gpu.Submit("other"));
  EXPECT_EQ(g_submits.load(), submits + 1);
}

TEST_F(VulkanGpuTest, ASeventeenthWaitReasonIsNotItemisedButItsTimeCounts) {
  VulkanGpu& gpu = Gpu();
  // Fill the records with reasons of this test, keeping what was there for afterwards.
  struct Saved {
    // The old pointer itself is kept and put back at the end, with its count and seconds.
    const char* reason;
    u64 count;
    double seconds;
  } saved[kWaitReasons];
  for (int i = 0; i < kWaitReasons; ++i) {
    saved[i] = {g_waits[i].reason.load(), g_waits[i].count.load(), g_waits[i].seconds.load()};
    g_waits[i].reason.store(nullptr);
    g_waits[i].count.store(0);
    g_waits[i].seconds.store(0);
  }
  // Static because the records hold on to the pointers they are given, which must still be valid
  // when they are read below.
  static const std::vector<std::string> reasons = [] {
    std::vector<std::string> r;
    for (int i = 0; i < 17; ++i) r.push_back("reason " + std::to_string(i));
    return r;
  }();
  for (int i = 0; i < 16; ++i) CountWait(reasons[i].c_str(), 0.5);
  // Joins the record with the same text, which keeps its first pointer, so this short-lived string
  // is not held on to.
  CountWait(std::string("reason 3").c_str(), 0.25);  // equal text, another pointer
  // The sixteen records are full now, so the wait below can only show up in the total.
  const double before = g_wait_seconds.load();
  gpu.Record([](VkCommandBuffer) {});
  EXPECT_TRUE(gpu.Submit(reasons[16].c_str()));
  EXPECT_GT(g_wait_seconds.load(), before);
  for (int i = 0; i < kWaitReasons; ++i) {
    EXPECT_STREQ(g_waits[i].reason.load(), reasons[i].c_str());
    EXPECT_EQ(g_waits[i].count.load(), i == 3 ? 2u : 1u);
  }
  // 0.5 and 0.25 add up exactly in binary, so the sum can be compared without a tolerance.
  EXPECT_EQ(g_waits[3].seconds.load(), 0.75);
  EXPECT_EQ(SubmitStats().find("reason 16"), std::string::npos);
  // Puts the earlier records back, so that nothing later meets the reasons of this test.
  for (int i = 0; i < kWaitReasons; ++i) {
    g_waits[i].reason.store(saved[i].reason);
    g_waits[i].count.store(saved[i].count);
    g_waits[i].seconds.store(saved[i].seconds);
  }
}

TEST_F(VulkanGpuTest, SubmissionsAreTimedOnTheGpu) {
  VulkanGpu& gpu = Gpu();
  ASSERT_NE(gpu.timestamps, VK_NULL_HANDLE);
  EXPECT_GT(gpu.timestamp_period, 0);
  // 32 MiB filled four times, to keep the GPU busy long enough for its clock to show it.
  ASSERT_NO_FATAL_FAILURE(MakeBuffer(32 << 20));
  const u64 busy = GpuBusyNanoseconds();
  gpu.Record([&](VkCommandBuffer cmd) {
    for (u32 i = 0; i < 4; ++i) Fill(cmd, i);
  });
  // Recording alone doesn't mark the slot as timed.
  EXPECT_TRUE(gpu.timestamped[gpu.slot] == false);
  ASSERT_TRUE(gpu.Submit("other"));
  EXPECT_GT(GpuBusyNanoseconds(), busy);
  // Once the times have been read the marks are cleared, so no slot is counted twice.
  for (bool stamped : gpu.timestamped) EXPECT_FALSE(stamped);
}

TEST_F(VulkanGpuTest, ProfileMarksAreCappedAndBookedByKind) {
  DropGpu();
  // Set only around the making of this device, so that devices made later don't profile.
  setenv("ZO2ZORI_GPU_PROFILE", "1", 1);
  std::unique_ptr<VulkanGpu> profiled = MakeGpu();
  unsetenv("ZO2ZORI_GPU_PROFILE");
  ASSERT_NE(profiled, nullptr);
  VulkanGpu& gpu = *profiled;
  ASSERT_NE(gpu.profile_pool, VK_NULL_HANDLE);
  GpuProfileReport();  // forget what came before
  {
    // The draw times are guarded by this lock, unlike the report's own call above, which needs
    // none from here.
    std::lock_guard<std::mutex> lock(g_draw_ns_lock);
    g_draw_ns.clear();
  }
  // Kept because the ring moves on after a submission, while the marks are stored by the slot they
  // were recorded in.
  const int s = gpu.slot;
  gpu.Record([&](VkCommandBuffer cmd) {
    EXPECT_EQ(gpu.mark_kinds[s].size(), 1u);  // the opening mark
    // More marks than the cap allows; those beyond it must be dropped without growing the lists.
    for (int i = 0; i < 9000; ++i) {
      gpu.Mark(cmd, i % 2 == 0 ? 1 : 7);
      // 0x00504000 is 5 << 20 plus 1 << 14, which the report prints as 5/01.
      if (i % 2 == 0 && !gpu.mark_keys[s].empty()) gpu.mark_keys[s].back() = 0x00504000u;  // FBP 5, PSM 1
    }
  });
  EXPECT_EQ(gpu.mark_kinds[s].size(), kProfileMarks);
  EXPECT_EQ(gpu.mark_keys[s].size(), kProfileMarks);
  ASSERT_TRUE(gpu.Submit("other"));
  // The submission has booked the marks and emptied the slot for its next use.
  EXPECT_TRUE(gpu.mark_kinds[s].empty());
  const std::string report = GpuProfileReport();
  ASSERT_FALSE(report.empty()) << "no GPU time between the marks";
  EXPECT_EQ(report.rfind("GPU ", 0), 0u) << report;
  // The line for the target is expected only if the draws got any time at all between their marks.
  if (report.find(" draws ") != std::string::npos) {
    EXPECT_NE(report.find("\n[gpu]     draws into 5/01, untextured: "), std::string::npos) << report;
  }
  EXPECT_EQ(GpuProfileReport(), "");
  // On the spare buffer nothing is marked.
  LoseDevice();
  gpu.Record([&](VkCommandBuffer cmd) { gpu.Mark(cmd, 1); });
  EXPECT_TRUE(gpu.mark_kinds[gpu.slot].empty());
  // Ends the recording on the spare buffer before the loss is cleared, so that the device doesn't
  // go back to the ring halfway through.
  gpu.Flush();
  DeviceMadeAgain();
}

TEST_F(VulkanGpuTest, ASharedDeviceStaysWithItsOwner) {
  VulkanGpu& owner = Gpu();
  {
    // Lives only in this block, so it is destroyed while the owner is still there to be tested.
    VulkanGpu shared;
    std::string why;
    ASSERT_TRUE(shared.InitShared(owner.instance, owner.physical_device, owner.device, owner.queue_family, owner.queue,
                                  owner.dual_source_blend, "the display's GPU", &why))
        << why;
    // This keeps the shared object from destroying a device it was only handed.
    EXPECT_FALSE(shared.owns_device);
    EXPECT_EQ(shared.Describe(), "the display's GPU");
    // This and the anisotropy limit are not passed in, so the shared object has to find the
    // owner's values by itself.
    EXPECT_EQ(shared.logic_op, owner.logic_op);
    EXPECT_EQ(shared.max_anisotropy, owner.max_anisotropy);
    EXPECT_NE(shared.spare, VK_NULL_HANDLE);
    shared.Record([](VkCommandBuffer) {});
    EXPECT_TRUE(shared.Submit("other"));
  }
  // The owner's device lives on.
  owner.Record([](VkCommandBuffer) {});
  // A real submission, since a destroyed device or queue would not show in the handles alone.
  EXPECT_TRUE(owner.Submit("other"));
}

}  // namespace
}  // namespace ps2gpu
