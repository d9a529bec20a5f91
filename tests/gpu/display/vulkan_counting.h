// Counts calls of a few of the loader's functions (volk's global pointers) while a CountedCalls
// lives: the blits, dispatches and buffer-to-image copies a display records and the device-wide
// idle waits. For the
// display's tests and benchmarks, which check how much work a picture costs.
#pragma once

#include <volk.h>

#include <atomic>

#include "zo2zori/types.h"

namespace ps2gpu::testing {

struct CallCounts {
  std::atomic<u64> blits{0};
  std::atomic<u64> dispatches{0};
  std::atomic<u64> idle_waits{0};
  std::atomic<u64> uploads{0};  // vkCmdCopyBufferToImage
  void Clear() { blits = dispatches = idle_waits = uploads = 0; }
};
inline CallCounts g_calls;

class CountedCalls {
 public:
  CountedCalls()
      : blit_(vkCmdBlitImage), dispatch_(vkCmdDispatch), idle_(vkDeviceWaitIdle), upload_(vkCmdCopyBufferToImage) {
    Real() = {blit_, dispatch_, idle_, upload_};
    g_calls.Clear();
    vkCmdBlitImage = Blit;
    vkCmdDispatch = Dispatch;
    vkDeviceWaitIdle = Idle;
    vkCmdCopyBufferToImage = Upload;
  }
  ~CountedCalls() {
    vkCmdBlitImage = blit_;
    vkCmdDispatch = dispatch_;
    vkDeviceWaitIdle = idle_;
    vkCmdCopyBufferToImage = upload_;
  }
  CountedCalls(const CountedCalls&) = delete;
  CountedCalls& operator=(const CountedCalls&) = delete;

 private:
  struct Originals {
    PFN_vkCmdBlitImage blit;
    PFN_vkCmdDispatch dispatch;
    PFN_vkDeviceWaitIdle idle;
    PFN_vkCmdCopyBufferToImage upload;
  };
  static Originals& Real() {
    static Originals real{};
    return real;
  }
  static VKAPI_ATTR void VKAPI_CALL Blit(VkCommandBuffer cb, VkImage src, VkImageLayout src_layout, VkImage dst,
                                         VkImageLayout dst_layout, u32 count, const VkImageBlit* regions,
                                         VkFilter filter) {
    ++g_calls.blits;
    Real().blit(cb, src, src_layout, dst, dst_layout, count, regions, filter);
  }
  static VKAPI_ATTR void VKAPI_CALL Dispatch(VkCommandBuffer cb, u32 x, u32 y, u32 z) {
    ++g_calls.dispatches;
    Real().dispatch(cb, x, y, z);
  }
  static VKAPI_ATTR VkResult VKAPI_CALL Idle(VkDevice device) {
    ++g_calls.idle_waits;
    return Real().idle(device);
  }

  static VKAPI_ATTR void VKAPI_CALL Upload(VkCommandBuffer cb, VkBuffer src, VkImage dst, VkImageLayout layout,
                                           u32 count, const VkBufferImageCopy* regions) {
    ++g_calls.uploads;
    Real().upload(cb, src, dst, layout, count, regions);
  }

  PFN_vkCmdBlitImage blit_;
  PFN_vkCmdDispatch dispatch_;
  PFN_vkDeviceWaitIdle idle_;
  PFN_vkCmdCopyBufferToImage upload_;
};

}  // namespace ps2gpu::testing
