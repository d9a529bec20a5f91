// The Vulkan display's paced presentation (see vulkan_display.h): `PresentImageAt` copies the
// renderer's picture into one of four paced pictures of the display's own, so that the renderer
// may draw into its image again, and queues it with its due time on the steady clock; the pacing
// thread takes the queued pictures in order, acquires a swapchain image, waits for the due time
// (at most 50 ms after it took the picture up; sleeping, then on machines with processors to spare
// yielding for the last 0.7 ms) and finishes and presents it. `HoldImage` copies a picture now
// and `ShowHeld` gives its due time later. A fifth picture while four wait replaces the oldest
// queued one, which the present observer hears of as dropped.
//
// The caller's thread and the pacing thread meet only under `pacing_lock` (`queued`, `showing`,
// `held`, the observer); the pacing thread holds `present_lock` from its acquire to its present.
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// Times "a picture's turn with none to show" was written (the pacing thread's).
int g_told = 0;

// Sleeps until the steady-clock time `until` (ns), restarted when interrupted.
void SleepUntil(u64 until) {
  timespec at{static_cast<time_t>(until / 1'000'000'000ull), static_cast<long>(until % 1'000'000'000ull)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

}  // namespace

bool SpareCores() {
  // The process's core count does not change; ZO2ZORI_SPIN decides in its place when set.
  static const bool spare = [] {
    const char* forced = std::getenv("ZO2ZORI_SPIN");
    return forced != nullptr ? forced[0] == '1' : std::thread::hardware_concurrency() >= 4;
  }();
  return spare;
}

int VulkanDisplay::EnsurePaced(u32 width, u32 height) {
  {
    std::unique_lock<std::mutex> lock(pacing_lock);
    // The queued pictures go silently; a held one goes too (its picture is remade at the new size),
    // and so does the last one shown, for ShowHostPictures.
    queued.clear();
    held = -1;
    if (last_picture.kind == LastPicture::kPaced) last_picture = LastPicture{};
    pacing_wake.wait(lock, [&] { return showing < 0; });
  }
  WaitForDeviceIdle(device);
  DestroyPaced();
  const auto failed = [] { return g_device_lost.load() ? -1 : -2; };
  if (paced_pool == VK_NULL_HANDLE) {
    VkCommandPoolCreateInfo info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    info.queueFamilyIndex = queue_family;
    if (!Check(vkCreateCommandPool(device, &info, nullptr, &paced_pool), "vkCreateCommandPool")) {
      paced_pool = VK_NULL_HANDLE;
      return failed();
    }
  }
  const DisplayImageSteps steps{"vkCreateImage (paced)", "vkAllocateMemory (paced)", nullptr};
  for (PacedPicture& p : paced) {
    if (!MakeDisplayImage(steps, VK_FORMAT_B8G8R8A8_UNORM,
                          VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, width, height, &p.image,
                          &p.memory, nullptr)) {
      return failed();
    }
    VkCommandBufferAllocateInfo alloc{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    alloc.commandPool = paced_pool;
    alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc.commandBufferCount = 1;
    if (!Check(vkAllocateCommandBuffers(device, &alloc, &p.commands), "vkAllocateCommandBuffers (paced)")) {
      p.commands = VK_NULL_HANDLE;
      return failed();
    }
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    fence.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    if (!Check(vkCreateFence(device, &fence, nullptr, &p.fence), "vkCreateFence (paced)")) {
      p.fence = VK_NULL_HANDLE;
      return failed();
    }
  }
  paced_size = {width, height};
  if (!pacing_thread.joinable()) pacing_thread = std::thread([this] { PresentLoop(); });
  return 0;
}

int VulkanDisplay::CopyPaced(u64 image, int layout, u32 width, u32 height, u64 due, bool hold) {
  if (image == 0 || width == 0 || height == 0) return closed ? -2 : -1;
  if (closed) return -2;
  if (g_device_lost.load()) return -1;
  if (paced_size.width != width || paced_size.height != height || paced[0].image == VK_NULL_HANDLE) {
    const int made = EnsurePaced(width, height);
    if (made < 0) return made;
  }
  int index = -1;
  {
    std::lock_guard<std::mutex> lock(pacing_lock);
    for (int i = 0; i < kPacedPictures && index < 0; ++i) {
      if (i != showing && i != held && std::find(queued.begin(), queued.end(), i) == queued.end()) index = i;
    }
    if (index < 0) {
      // All four busy: the oldest waiting picture makes way for this one.
      index = queued.front();
      queued.pop_front();
      if (present_observer) present_observer(paced[index].due, 0, true);
    }
  }
  PacedPicture& p = paced[index];
  if (g_device_lost.load()) return -1;
  if (WaitForFence(device, p.fence, "a paced picture's copy") != VK_SUCCESS) return -1;

  vkResetFences(device, 1, &p.fence);
  vkResetCommandBuffer(p.commands, 0);
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(p.commands, &begin);
  VkImage from = reinterpret_cast<VkImage>(image);
  const VkImageLayout held_layout = static_cast<VkImageLayout>(layout);
  DisplayBarrier(p.commands, from, held_layout, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_MEMORY_WRITE_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  DisplayBarrier(p.commands, p.image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkImageBlit blit{};
  blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  blit.srcOffsets[1] = {static_cast<i32>(width), static_cast<i32>(height), 1};
  blit.dstSubresource = blit.srcSubresource;
  blit.dstOffsets[1] = blit.srcOffsets[1];
  vkCmdBlitImage(p.commands, from, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, p.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 1, &blit, VK_FILTER_NEAREST);
  DisplayBarrier(p.commands, p.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
  DisplayBarrier(p.commands, from, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, held_layout, VK_ACCESS_TRANSFER_READ_BIT,
                 VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
  vkEndCommandBuffer(p.commands);

  VkResult r;
  {
    std::lock_guard<std::mutex> lock(g_queue_lock);
    VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &p.commands;
    r = vkQueueSubmit(queue, 1, &submit, p.fence);
  }
  if (r != VK_SUCCESS) {
    Report("vkQueueSubmit (paced)", r);
    // The fence was reset for a submission that never happened: made again signalled, so that
    // the picture's next use does not wait for it in vain.
    vkDestroyFence(device, p.fence, nullptr);
    VkFenceCreateInfo fence{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    fence.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    if (vkCreateFence(device, &fence, nullptr, &p.fence) != VK_SUCCESS) p.fence = VK_NULL_HANDLE;
    if (p.fence == VK_NULL_HANDLE) paced_size = {0, 0};  // all four made again by the next picture
    return g_device_lost.load() ? -1 : -2;
  }
  p.width = width;
  p.height = height;
  p.due = due;
  {
    std::lock_guard<std::mutex> lock(pacing_lock);
    if (hold) {
      held = index;
      return index;
    }
    queued.push_back(index);
  }
  pacing_wake.notify_all();
  return closed ? -2 : index;
}

bool VulkanDisplay::PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) {
  return CopyPaced(image, layout, width, height, due, false) != -2;
}

int VulkanDisplay::HoldImage(u64 image, int layout, u32 width, u32 height) {
  const int index = CopyPaced(image, layout, width, height, 0, true);
  return index >= 0 ? index : -1;
}

void VulkanDisplay::ShowHeld(int index, u64 due) {
  if (index < 0 || index >= kPacedPictures) return;
  {
    std::lock_guard<std::mutex> lock(pacing_lock);
    if (index != held) return;
    held = -1;
    paced[index].due = due;
    queued.push_back(index);
  }
  pacing_wake.notify_all();
}

void VulkanDisplay::PresentLoop() {
  for (;;) {
    u64 due = 0;
    {
      std::unique_lock<std::mutex> lock(pacing_lock);
      pacing_wake.wait(lock, [&] { return stop_pacing || !queued.empty(); });
      if (stop_pacing) return;
      // Read under the lock: a picture dropped meanwhile may be given a new due time.
      due = paced[queued.front()].due;
    }
    ++pacing_turns;
    std::unique_lock<std::mutex> present(present_lock);
    u32 image_index = 0;
    bool keep = true;
    const bool ok = BeginPresent(&image_index, &keep);

    // Never held back more than 50 ms after it was taken up; 0 or a past time: at once.
    const u64 taken = SteadyNs();
    const u64 deadline = std::min(due, taken + kPacedHoldNs);
    if (SpareCores()) {
      if (taken + 1'500'000 < deadline) SleepUntil(deadline - 700'000);
      const u64 yielding = SteadyNs();
      while (SteadyNs() < deadline) sched_yield();
      spin_ns += SteadyNs() - yielding;
    } else {
      SleepUntil(deadline);
    }
    if (deadline > taken) last_wake_late_ns = static_cast<i64>(SteadyNs() - deadline);

    std::unique_lock<std::mutex> lock(pacing_lock);
    const auto stopped = [&] {
      if (ok) {
        vkEndCommandBuffer(cmd);
        cmd_open = false;
      }
    };
    if (stop_pacing) {
      stopped();
      return;
    }
    if (ok && queued.empty()) {
      pacing_wake.wait_for(lock, std::chrono::milliseconds(250), [&] { return stop_pacing || !queued.empty(); });
      if (stop_pacing) {
        stopped();
        return;
      }
    }
    if (queued.empty()) {
      lock.unlock();
      if (!ok) continue;
      // The acquired image must still go back: a black picture.
      if (g_told < 5) {
        ++g_told;
        std::fputs("[display] a picture's turn with none to show: the screen black once\n", stderr);
      }
      RecordBlack(images[image_index]);
      DisplayBarrier(cmd, images[image_index], VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                     VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT,
                     VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
      Submit(image_index);
      continue;
    }
    const int index = queued.front();
    queued.pop_front();
    showing = index;
    lock.unlock();

    if (ok) {
      const PacedPicture& p = paced[index];
      FinishPresent(image_index, p.image, p.width, p.height);
      NoteLastPicture(LastPicture::kPaced, index, p.width, p.height);
      Submit(image_index);
      std::function<void(u64, u64, bool)> observer;
      {
        std::lock_guard<std::mutex> hold(pacing_lock);
        observer = present_observer;
      }
      if (observer) observer(p.due, SteadyNs(), false);
    }
    present.unlock();
    {
      std::lock_guard<std::mutex> hold(pacing_lock);
      showing = -1;
    }
    pacing_wake.notify_all();
  }
}

void VulkanDisplay::StopPacing() {
  {
    std::lock_guard<std::mutex> lock(pacing_lock);
    stop_pacing = true;
  }
  pacing_wake.notify_all();
  if (pacing_thread.joinable()) pacing_thread.join();
}

void VulkanDisplay::DestroyPaced() {
  ForgetLastPicture(LastPicture::kPaced);
  if (device == VK_NULL_HANDLE) return;
  for (PacedPicture& p : paced) {
    if (p.fence != VK_NULL_HANDLE) vkDestroyFence(device, p.fence, nullptr);
    if (p.commands != VK_NULL_HANDLE) vkFreeCommandBuffers(device, paced_pool, 1, &p.commands);
    if (p.image != VK_NULL_HANDLE) vkDestroyImage(device, p.image, nullptr);
    if (p.memory != VK_NULL_HANDLE) vkFreeMemory(device, p.memory, nullptr);
    p = {};
  }
  paced_size = {0, 0};
}

}  // namespace ps2gpu
