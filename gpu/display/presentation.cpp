// The Vulkan display's presentation (see vulkan_display.h): three frame slots, each a command
// buffer with an acquire semaphore, an acquire fence and a fence for its submission; the acquire,
// the submit under the queue lock and the present; the two direct presents (a CPU picture through
// a staging buffer, an image of the shared device), the pacing statistics, the observers and the
// GPU-done watch, which reports when the GPU has finished a tagged picture.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/display/vulkan_display.h"
#include "gpu/device/vulkan_gpu.h"

namespace ps2gpu {

namespace {

// Pictures not shown in a row (the presenting threads hold present_lock).
int g_missed = 0;

// Read from the steady clock, which never steps back, so the difference of two readings is a true
// duration even if the system time is set in between.
i64 Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// "[present] <step>: <ms> ms" for a wait over 100 ms, with ZO2ZORI_PRESENT_WAIT_LOG set.
void WaitLog(bool on, const char* step, i64 since, bool bounded) {
  // With the log off, nothing more is done than the caller's reading of the clock for `since`.
  if (!on) return;
  const double ms = static_cast<double>(Now() - since) / 1e6;
  if (ms > 100) std::fprintf(stderr, "[present] %s: %.0f ms%s\n", step, ms, bounded ? " (bounded)" : "");
}

}  // namespace

// Counts one more skipped picture. The test is for exactly 30, so a long run of misses prints a
// single line; BeginPresent sets the count back to 0 once a picture gets through, and the next run
// can then report again.
void VulkanDisplay::Missed(const char* reason, VkResult result) {
  if (++g_missed == 30) {
    std::fprintf(stderr, "[display] 30 pictures not shown one after another: %s (result %d, %s, %ux%u)\n", reason,
                 static_cast<int>(result), PresentModeName(present_mode), extent.width, extent.height);
    std::fflush(stderr);
  }
}

// Gets a slot and a swapchain image, and opens the command buffer for recording. False with *ok
// true means that this picture is skipped and the display can go on; false with *ok false is a
// failure that the caller passes on. After true, the caller must end with Submit or RecoverSlot,
// since the slot's fence is reset and an image is held. The caller holds present_lock.
bool VulkanDisplay::BeginPresent(u32* image_index, bool* ok) {
  *ok = true;
  if (closed) {
    *ok = false;
    return false;
  }
  // Read from the environment once, at the first present; a later change of the variable has no
  // effect.
  static const bool wait_log = std::getenv("ZO2ZORI_PRESENT_WAIT_LOG") != nullptr;
  // *ok stays true here: a lost device only skips pictures until it is made again.
  if (g_device_lost.load()) return false;
  const i64 t0 = Now();
  // The flag is set by an earlier acquire or present that found the swapchain outdated or
  // suboptimal. The rebuild waits until here, where no image is held and no command buffer is
  // open.
  if (swapchain_stale && !CreateSwapchain()) {
    *ok = false;
    return false;
  }
  // No swapchain yet, or a minimised window.
  if (swapchain == VK_NULL_HANDLE || extent.width == 0 || extent.height == 0) return false;
  const u64 timeout = bounded ? kBoundedWaitNs : g_fence_timeout_ns.load();
  // Only a candidate: `slot` itself moves on after the acquire. With three slots, slot 2 is
  // followed by (2 + 1) % 3 = 0.
  const int next = (slot + 1) % kFrameSlots;
  WaitLog(wait_log, "swapchain made", t0, bounded);

  const i64 t1 = Now();
  VkResult r;
  // In the bounded case a timeout is an ordinary outcome that skips the picture, so the fence is
  // waited for directly with the short limit, and a lost device has to be marked by hand.
  if (bounded) {
    r = vkWaitForFences(device, 1, &slot_done[next], VK_TRUE, kBoundedWaitNs);
    if (r == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
  } else {
    r = WaitForFence(device, slot_done[next], "a present's slot");
  }
  WaitLog(wait_log, "the slot's last submission", t1, bounded);
  // The slot's command buffer and semaphore may still be in use by the GPU, so they can't be
  // recorded or signalled again. Nothing has been changed yet, and the next call tries the same
  // slot.
  if (r != VK_SUCCESS) {
    Missed("the slot's last present not done", r);
    return false;
  }

  const i64 t2 = Now();
  // The acquire needs an unsignalled fence. The slot's submission fence is left alone until later,
  // because the acquire may still give no image.
  vkResetFences(device, 1, &acquire_fence[next]);
  r = vkAcquireNextImageKHR(device, swapchain, timeout, image_ready[next], acquire_fence[next], image_index);
  WaitLog(wait_log, "vkAcquireNextImageKHR", t2, bounded);
  // `slot` has not moved and slot_done[next] is still signalled, so the next attempt passes the
  // slot's wait at once and asks for an image again.
  if (r == VK_NOT_READY || r == VK_TIMEOUT) {
    Missed("no image of the swapchain's", r);
    return false;
  }
  // From here the slot is the current one; these members are what SubmitAndPresent, RecoverSlot
  // and UploadCpuPicture work with.
  slot = next;
  cmd = slot_commands[next];
  wait_semaphore = image_ready[next];
  submit_fence = slot_done[next];
  // No image was acquired, so there is nothing to give back; the next BeginPresent makes the
  // swapchain again before it acquires.
  if (r == VK_ERROR_OUT_OF_DATE_KHR) {
    swapchain_stale = true;
    Missed("the swapchain out of date", r);
    return false;
  }
  // A suboptimal swapchain still delivers a usable image, so recording goes on, and the image is
  // presented as usual.
  if (r != VK_SUCCESS && r != VK_SUBOPTIMAL_KHR) {
    Check(r, "vkAcquireNextImageKHR");
    *ok = false;
    return false;
  }

  const i64 t3 = Now();
  if (WaitForFence(device, acquire_fence[next], "the acquired image") != VK_SUCCESS) return false;
  WaitLog(wait_log, "the acquired image's fence", t3, bounded);
  // Reset only now that a submission is sure to be tried. Reset any earlier, a return above would
  // leave a fence that no submission signals, and the next wait for this slot would run into its
  // timeout.
  vkResetFences(device, 1, &submit_fence);
  vkResetCommandBuffer(cmd, 0);
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(cmd, &begin);
  // slot_open means that an image is held and the slot's fence is reset with no submission behind
  // it yet; cmd_open means that the command buffer is being recorded. Submit and RecoverSlot
  // decide by these two.
  slot_open = true;
  cmd_open = true;
  // The counterpart of the line in Missed: printed only if that one was, with the full count, for
  // example 45 when 45 pictures in a row were skipped.
  if (g_missed >= 30) std::fprintf(stderr, "[display] pictures shown again (%d not)\n", g_missed);
  g_missed = 0;
  return true;
}

// Submits the recorded commands and presents the image. The caller holds g_queue_lock, since
// Vulkan wants the queue used by one thread at a time. If the submission fails, nothing is
// presented and the VK_ERROR_UNKNOWN returned is only a filler: *submitted has to be looked at
// first.
VkResult VulkanDisplay::SubmitAndPresent(u32 image_index, VkResult* submitted) {
  // The acquire semaphore holds back transfer work. Commands that first touch the swapchain image
  // in an unrelated stage would not wait for it.
  const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_TRANSFER_BIT;
  VkSubmitInfo submit{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  submit.waitSemaphoreCount = 1;
  submit.pWaitSemaphores = &wait_semaphore;
  submit.pWaitDstStageMask = &stage;
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &cmd;
  submit.signalSemaphoreCount = 1;
  // One semaphore for each swapchain image, not for each slot: the present's wait on it has no
  // fence, and only acquiring the same image again shows that the semaphore is free.
  submit.pSignalSemaphores = &present_ready[image_index];
  *submitted = vkQueueSubmit(queue, 1, &submit, submit_fence);
  if (*submitted != VK_SUCCESS) return VK_ERROR_UNKNOWN;
  // The queue has taken the work, so the fence will be signalled and the slot needs no recovery,
  // whatever the present then answers.
  slot_open = false;
  VkPresentInfoKHR present{VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
  present.waitSemaphoreCount = 1;
  present.pWaitSemaphores = &present_ready[image_index];
  present.swapchainCount = 1;
  present.pSwapchains = &swapchain;
  present.pImageIndices = &image_index;
  return vkQueuePresentKHR(queue, &present);
}

// Closes the command buffer that BeginPresent opened and sends it off. True means that the picture
// was handed over, even if the swapchain turned out to be outdated; false means that the
// submission or the present failed.
bool VulkanDisplay::Submit(u32 image_index) {
  vkEndCommandBuffer(cmd);
  cmd_open = false;
  VkResult presented;
  {
    // Held in an inner block because RecoverSlot takes the same lock, which is not recursive;
    // calling it inside the block would deadlock.
    std::lock_guard<std::mutex> lock(g_queue_lock);
    VkResult submitted = VK_SUCCESS;
    presented = SubmitAndPresent(image_index, &submitted);
    if (submitted != VK_SUCCESS) {
      Report("vkQueueSubmit", submitted);
    } else {
      // Within the same hold of the lock, so no other thread's submission comes between the
      // picture and the fence that marks it.
      WatchTag();
    }
  }
  if (slot_open) {
    // The submission failed: the slot is brought back into use, the failure answered.
    RecoverSlot(image_index);
    return false;
  }
  CountPresent(presented);
  switch (presented) {
    case VK_SUCCESS:
      return true;
    case VK_SUBOPTIMAL_KHR:
    case VK_ERROR_OUT_OF_DATE_KHR:
      // The submission went through, so this counts as success; the next BeginPresent makes the
      // swapchain again.
      swapchain_stale = true;
      return true;
    default:
      Report("vkQueuePresentKHR", presented);
      return false;
  }
}

// Puts a fence behind the picture just submitted and hands it, with the picture's tag, to
// WatchLoop. It submits to the queue, so the caller holds g_queue_lock. A failure here costs only
// the report; the picture isn't affected.
void VulkanDisplay::WatchTag() {
  // Taken and cleared in one step, so a tag is reported for one submission at most. 0 stands for
  // no tag, and it is cleared even when nobody watches.
  const u64 tag = present_tag.exchange(0);
  if (done_watch == nullptr || tag == 0) return;
  DoneWatch& watch = *done_watch;
  VkFence fence = VK_NULL_HANDLE;
  size_t pending = 0;
  {
    std::lock_guard<std::mutex> hold(watch.lock);
    if (!watch.spare_fences.empty()) {
      fence = watch.spare_fences.back();
      watch.spare_fences.pop_back();
    }
    pending = watch.pending.size();
  }
  // Fences are reused, and a new one is made only when none is spare and fewer than 16 are
  // pending. With 15 pending a 16th is made; with 16 pending the GPU is far behind and the tag is
  // given up, so the number of fences stays limited.
  if (fence == VK_NULL_HANDLE && pending < 16) {
    VkFenceCreateInfo info{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
    if (vkCreateFence(device, &info, nullptr, &fence) != VK_SUCCESS) fence = VK_NULL_HANDLE;
  }
  if (fence == VK_NULL_HANDLE) return;  // the tag is dropped
  // Signals once everything submitted before it has finished.
  if (vkQueueSubmit(queue, 0, nullptr, fence) != VK_SUCCESS) {
    vkDestroyFence(device, fence, nullptr);
    return;
  }
  std::lock_guard<std::mutex> hold(watch.lock);
  // Queued only after the submission succeeded; WatchLoop would otherwise wait for a fence that
  // nothing signals. The order is that of submission, which lets the loop wait for the front entry
  // alone.
  watch.pending.push_back({fence, tag});
  watch.wake.notify_one();
}

// Keeps two sets of figures: the intervals between presents, which TakePacing collects, and the
// rate of pictures shown. Failed presents count for the intervals but not for the rate.
void VulkanDisplay::CountPresent(VkResult result) {
  // The window layer's clock: the steady clock, unless a test steps a clock of its own.
  const i64 now = static_cast<i64>(sdl::GetTicksNS());
  static const bool hitch = std::getenv("ZO2ZORI_HITCH") != nullptr;
  std::lock_guard<std::mutex> lock(stats_lock);
  // The first present has no predecessor and so gives no interval.
  if (last_present != 0) {
    const double interval = static_cast<double>(now - last_present) / 1e6;
    ++interval_count;
    interval_sum += interval;
    // The sum of squares lets TakePacing work out the spread without keeping the single intervals.
    interval_sum_sq += interval * interval;
    interval_max = std::max(interval_max, interval);
    if (hitch && interval > 25) std::fprintf(stderr, "[hitch] present: %.1f ms since the last\n", interval);
  }
  last_present = now;
  if (result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR) {
    ++rate_presents;
    // Called with stats_lock held: the observer must not call TakePacing or SetShownObserver,
    // which would wait for the same lock.
    if (shown_observer) shown_observer(static_cast<u64>(now));
  }
  const double elapsed = static_cast<double>(now - rate_start) / 1e9;
  if (elapsed >= 0.5) {
    // The rate is renewed at most every half second: 30 pictures in 0.5 s give 60. The first time,
    // rate_start is 0 and the elapsed time means nothing, so 0 is stored and a window begins.
    presents_per_second.exchange(rate_start == 0 ? 0.0 : static_cast<double>(rate_presents) / elapsed);
    rate_presents = 0;
    rate_start = now;
  }
}

// Frees a slot whose picture can't be sent: the image is filled with black, submitted and
// presented, which uses up the acquire semaphore, signals the slot's fence and returns the image.
// It does nothing unless slot_open is set, and takes g_queue_lock, so the caller must not hold it.
void VulkanDisplay::RecoverSlot(u32 image_index) {
  if (!slot_open) return;
  // A lost device is made again by ResetDevice, which waits for what runs and releases the slots.
  if (g_device_lost.load()) {
    if (cmd_open) vkEndCommandBuffer(cmd);
    cmd_open = false;
    slot_open = false;
    return;
  }
  VkImage target = images[image_index];
  // Drops what was recorded for the failed picture, whether or not the recording had been ended.
  vkResetCommandBuffer(cmd, 0);
  VkCommandBufferBeginInfo begin{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(cmd, &begin);
  RecordBlack(target);
  DisplayBarrier(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                 VK_ACCESS_TRANSFER_WRITE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT);
  vkEndCommandBuffer(cmd);
  cmd_open = false;

  std::lock_guard<std::mutex> lock(g_queue_lock);
  VkResult submitted = VK_SUCCESS;
  const VkResult presented = SubmitAndPresent(image_index, &submitted);
  if (submitted == VK_SUCCESS) {
    // The return value tells the caller nothing of this, so an outdated swapchain or a lost device
    // is noted here.
    if (presented == VK_SUBOPTIMAL_KHR || presented == VK_ERROR_OUT_OF_DATE_KHR) swapchain_stale = true;
    if (presented == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
    return;
  }
  slot_open = false;
  if (submitted == VK_ERROR_DEVICE_LOST) {
    MarkDeviceDead();
    return;
  }
  // At least the acquire is waited for and the slot's fence signalled (the image stays acquired).
  const VkPipelineStageFlags stage = VK_PIPELINE_STAGE_TRANSFER_BIT;
  VkSubmitInfo empty{VK_STRUCTURE_TYPE_SUBMIT_INFO};
  empty.waitSemaphoreCount = 1;
  empty.pWaitSemaphores = &wait_semaphore;
  empty.pWaitDstStageMask = &stage;
  if (vkQueueSubmit(queue, 1, &empty, submit_fence) == VK_ERROR_DEVICE_LOST) MarkDeviceDead();
}

// Copies the caller's pixels to the staging buffer and records the copy into cpu_picture, which
// ends in the layout for a transfer source. It needs the open command buffer of BeginPresent. Lost
// means that a wait for an earlier present failed, Failed that an object could not be made.
VulkanDisplay::Upload VulkanDisplay::UploadCpuPicture(const u32* pixels, u32 width, u32 height) {
  // Widened before multiplying, so large sizes don't wrap in 32 bits; 640 x 448 gives 1,146,880
  // bytes.
  const u64 bytes = u64{width} * height * 4;
  if (cpu_picture == VK_NULL_HANDLE || cpu_picture_size.width != width || cpu_picture_size.height != height) {
    // The objects may be in use by the pictures in flight.
    WaitForDeviceIdle(device);
    DestroyCpuPicture();
    BufferStep failed = BufferStep::Buffer;
    const VkResult r = MakeUploadBuffer(bytes, &cpu_staging, &cpu_staging_memory, &cpu_staging_map, &failed);
    if (r != VK_SUCCESS) {
      Report(failed == BufferStep::Buffer   ? "vkCreateBuffer"
             : failed == BufferStep::Memory ? "vkAllocateMemory (staging)"
                                            : "vkMapMemory (staging)",
             r);
      return Upload::Failed;
    }
    const DisplayImageSteps steps{"vkCreateImage", "vkAllocateMemory (picture)", nullptr};
    if (!MakeDisplayImage(steps, VK_FORMAT_B8G8R8A8_UNORM,
                          VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT, width, height,
                          &cpu_picture, &cpu_picture_memory, nullptr)) {
      return Upload::Failed;
    }
    cpu_picture_size = {width, height};
  }
  // The staging buffer and the picture serve all three slots: the others' work must be done.
  for (int s = 0; s < kFrameSlots; ++s) {
    // The current slot's fence was reset in BeginPresent and is signalled only by the submission
    // still to come, so waiting for it here would never succeed.
    if (s == slot) continue;
    if (WaitForFence(device, slot_done[s], "an earlier present") != VK_SUCCESS) return Upload::Lost;
  }
  // Reads width * height packed pixels with no padding between rows. The memory is host coherent,
  // so no flush is needed before the submission.
  std::memcpy(cpu_staging_map, pixels, bytes);
  // The old content may be thrown away, since the copy overwrites the whole picture; UNDEFINED
  // also suits a picture just created.
  DisplayBarrier(cmd, cpu_picture, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 0,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  VkBufferImageCopy copy{};
  copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.imageExtent = {width, height, 1};
  vkCmdCopyBufferToImage(cmd, cpu_staging, cpu_picture, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
  DisplayBarrier(cmd, cpu_picture, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_TRANSFER_BIT);
  return Upload::Done;
}

// Makes a mapped buffer for uploads in three steps, and *failed names the step reached, for the
// caller's report. On an error nothing is released: a buffer or memory already made stays in the
// outputs and belongs to the caller.
VkResult VulkanDisplay::MakeUploadBuffer(u64 size, VkBuffer* buffer, VkDeviceMemory* memory, void** map,
                                         BufferStep* failed) {
  VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  info.size = size;
  info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  *failed = BufferStep::Buffer;
  VkResult r = vkCreateBuffer(device, &info, nullptr, buffer);
  if (r != VK_SUCCESS) {
    *buffer = VK_NULL_HANDLE;
    return r;
  }
  VkMemoryRequirements needs{};
  vkGetBufferMemoryRequirements(device, *buffer, &needs);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = needs.size;
  alloc.memoryTypeIndex =
      FindMemory(needs.memoryTypeBits, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
  *failed = BufferStep::Memory;
  // UINT32_MAX means that no memory type fits; it is turned into an ordinary Vulkan error so that
  // the caller has one path for both.
  r = alloc.memoryTypeIndex == UINT32_MAX ? VK_ERROR_OUT_OF_DEVICE_MEMORY
                                          : vkAllocateMemory(device, &alloc, nullptr, memory);
  if (r != VK_SUCCESS) {
    *memory = VK_NULL_HANDLE;
    return r;
  }
  r = vkBindBufferMemory(device, *buffer, *memory, 0);
  if (r != VK_SUCCESS) return r;
  *failed = BufferStep::Map;
  r = vkMapMemory(device, *memory, 0, VK_WHOLE_SIZE, 0, map);
  if (r != VK_SUCCESS) *map = nullptr;
  return r;
}

bool VulkanDisplay::Present(const u32* pixels, u32 width, u32 height) {
  if (width == 0 || height == 0 || pixels == nullptr) return !closed;
  std::lock_guard<std::mutex> lock(present_lock);
  u32 image_index = 0;
  bool ok = true;
  if (!BeginPresent(&image_index, &ok)) return ok;
  switch (UploadCpuPicture(pixels, width, height)) {
    case Upload::Done:
      break;
    case Upload::Failed:
      RecoverSlot(image_index);
      return false;
    case Upload::Lost:
      // The device lost: the caller carries on and the reset follows (other failures: false).
      RecoverSlot(image_index);
      return g_device_lost.load();
  }
  // Past this point the upload is recorded, and Submit closes the slot on success and failure
  // alike.
  FinishPresent(image_index, cpu_picture, width, height);
  NoteLastPicture(LastPicture::kCpu, -1, width, height);
  return Submit(image_index);
}

bool VulkanDisplay::PresentImage(u64 image, int layout, u32 width, u32 height) {
  if (image == 0 || width == 0 || height == 0) return !closed;
  std::lock_guard<std::mutex> lock(present_lock);
  u32 image_index = 0;
  bool ok = true;
  // A renderer picture waits at most 25 ms for its slot and 25 ms for an image, and is skipped
  // rather than stalling the emulation.
  bounded = true;
  const bool began = BeginPresent(&image_index, &ok);
  bounded = false;
  if (!began) return ok;
  // The handle is used as it comes; the image must belong to this same device and stay alive until
  // the GPU has finished the picture.
  VkImage picture = reinterpret_cast<VkImage>(image);
  // Must be the layout the image is really in. It is also the target of the barrier at the end,
  // where Vulkan doesn't allow UNDEFINED.
  const VkImageLayout held = static_cast<VkImageLayout>(layout);
  // Waits for whatever the renderer submitted earlier on this queue to finish writing before the
  // picture is read.
  DisplayBarrier(cmd, picture, held, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_MEMORY_WRITE_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT);
  // Finished from a copy of its own, which stays when the renderer draws into its picture again.
  if (RecordKeep(picture, width, height)) {
    FinishPresent(image_index, kept, width, height);
    NoteLastPicture(LastPicture::kKept, -1, width, height);
  } else {
    FinishPresent(image_index, picture, width, height);
  }
  // Gives the image back in the layout it came in, so the renderer notices nothing. Both branches
  // above have to leave it as a transfer source, which this barrier assumes.
  DisplayBarrier(cmd, picture, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, held, VK_ACCESS_TRANSFER_READ_BIT,
                 VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_PIPELINE_STAGE_ALL_COMMANDS_BIT);
  return Submit(image_index);
}

// Returns the figures since the last call and starts anew. last_present is kept, so the interval
// running across the call counts for the next period.
PacingStats VulkanDisplay::TakePacing() {
  std::lock_guard<std::mutex> lock(stats_lock);
  PacingStats stats;
  stats.presents = interval_count;
  if (interval_count > 0) {
    const double count = static_cast<double>(interval_count);
    stats.mean_ms = interval_sum / count;
    // Standard deviation from the two sums. Intervals of 16 and 18 ms: mean 34 / 2 = 17, squares
    // 580 / 2 = 290, 290 - 289 = 1, jitter 1 ms. Rounding can push equal intervals slightly below
    // zero, hence the max before the root.
    stats.jitter_ms = std::sqrt(std::max(interval_sum_sq / count - stats.mean_ms * stats.mean_ms, 0.0));
    stats.longest_ms = interval_max;
  }
  interval_count = 0;
  interval_sum = interval_sum_sq = interval_max = 0;
  return stats;
}

void VulkanDisplay::SetPresentObserver(std::function<void(u64, u64, bool)> observer) {
  // Declared before the lock, so it is destroyed after the unlock: whatever the old observer
  // captured is released without pacing_lock held.
  std::function<void(u64, u64, bool)> old;
  std::lock_guard<std::mutex> lock(pacing_lock);
  old.swap(present_observer);
  present_observer = std::move(observer);
}

void VulkanDisplay::SetShownObserver(std::function<void(u64)> observer) {
  // CountPresent calls the observer under the same lock, so it can't be replaced in the middle of
  // a call.
  std::lock_guard<std::mutex> lock(stats_lock);
  shown_observer = std::move(observer);
}

void VulkanDisplay::SetGpuDoneObserver(std::function<void(u64, u64)> observer) {
  // Installed once per device (ResetDevice installs it again on the new one).
  if (done_watch != nullptr || !observer) return;
  auto watch = std::make_unique<DoneWatch>();
  watch->observer = std::move(observer);
  DoneWatch* running = watch.get();
  done_watch = std::move(watch);
  // Started last, when the observer is in place. The thread works with the plain pointer, which
  // stays valid because StopDoneWatch joins it before releasing the watch.
  running->thread = std::thread([this, running] { WatchLoop(running); });
}

// The watch thread: takes the oldest entry, waits for its fence, and reports the tag with the time
// at which the wait ended. Fences go back to the spare list for WatchTag.
void VulkanDisplay::WatchLoop(DoneWatch* watch) {
  for (;;) {
    DoneWatch::Entry entry{};
    {
      std::unique_lock<std::mutex> lock(watch->lock);
      watch->wake.wait(lock, [&] { return watch->stop || !watch->pending.empty(); });
      if (watch->pending.empty()) return;  // stopped
      // Copied but left in the list during the wait, so a stop in the meantime still finds the
      // fence there to destroy, and it still counts towards WatchTag's limit.
      entry = watch->pending.front();
    }
    VkResult r;
    for (;;) {
      // Waits in pieces of 100 ms, so a stop is noticed soon even when the GPU doesn't finish.
      r = vkWaitForFences(device, 1, &entry.fence, VK_TRUE, 100'000'000);
      if (r != VK_TIMEOUT) break;
      std::lock_guard<std::mutex> lock(watch->lock);
      if (watch->stop) return;
    }
    const u64 now = static_cast<u64>(Now());
    if (r == VK_SUCCESS) {
      // Reset before it becomes spare, as a fence must be unsignalled when it is submitted again.
      vkResetFences(device, 1, &entry.fence);
    } else if (r == VK_ERROR_DEVICE_LOST) {
      MarkDeviceDead();
    }
    {
      std::lock_guard<std::mutex> lock(watch->lock);
      watch->pending.erase(watch->pending.begin());
      watch->spare_fences.push_back(entry.fence);
    }
    // Called without the lock, so a slow observer doesn't hold up WatchTag. The time was read
    // before the bookkeeping and doesn't include it.
    if (r == VK_SUCCESS) watch->observer(entry.tag, now);
  }
}

// Ends the thread, then destroys its fences. It must not be called from the observer, which runs
// on the very thread joined here.
void VulkanDisplay::StopDoneWatch() {
  if (done_watch == nullptr) return;
  DoneWatch& watch = *done_watch;
  {
    std::lock_guard<std::mutex> lock(watch.lock);
    watch.stop = true;
  }
  watch.wake.notify_all();
  // After the join nobody else reads the lists from the watch's side, so they are used below
  // without the lock.
  if (watch.thread.joinable()) watch.thread.join();
  if (device != VK_NULL_HANDLE) {
    // Fences still pending may belong to submissions the GPU runs: they finish first.
    if (!watch.pending.empty()) WaitForDeviceIdle(device);
    for (const DoneWatch::Entry& entry : watch.pending) vkDestroyFence(device, entry.fence, nullptr);
    for (VkFence fence : watch.spare_fences) vkDestroyFence(device, fence, nullptr);
  }
  done_watch.reset();
}

}  // namespace ps2gpu
