// The GPU layer's fault switch, for tests: while one is armed, the nth call of one kind of Vulkan
// call the layer makes (counted from the arming), and the calls after it up to a count, fail as a
// driver out of memory fails them, so that every failure path of the renderer and the display can
// be forced on a working driver. It swaps the process-wide function pointers (volk's) for counting
// ones and puts them back when it goes; arm it after the device is made (loading a device sets
// the pointers again), and one at a time.
#pragma once

#include <atomic>

#include "zo2zori/types.h"

namespace ps2gpu {

enum class GpuFault : u32 {
  kImage,          // vkCreateImage
  kMemory,         // vkAllocateMemory
  kDescriptor,     // vkAllocateDescriptorSets and vkCreateDescriptorPool
  kSubmit,         // vkQueueSubmit
  kCommandBuffer,  // vkAllocateCommandBuffers
};

class GpuFaultSwitch {
 public:
  // The nth call of `kind` from now (1 the next) and the count - 1 calls after it fail; 0 for
  // count: every call from the nth on.
  GpuFaultSwitch(GpuFault kind, u64 nth, u64 count = 1);
  ~GpuFaultSwitch();
  GpuFaultSwitch(const GpuFaultSwitch&) = delete;
  GpuFaultSwitch& operator=(const GpuFaultSwitch&) = delete;

  u64 calls() const;   // calls of the kind seen since the arming
  u64 failed() const;  // of them, failed by the switch
};

}  // namespace ps2gpu
