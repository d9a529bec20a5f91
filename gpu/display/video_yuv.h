// Movie frames in YUV 4:2:0 converted to RGBA on the GPU by the compute shader video_yuv_comp
// (BT.601 studio range). `ConvertYuv420OnGpu` runs the conversion once on any Vulkan Gpu and
// reads the pixels back; the Vulkan display's movie path (`PresentYuv420`) records the same
// conversion into a frame slot's commands, through the shared pieces below.
#pragma once

#include <volk.h>

#include <vector>

#include "gpu/device/gpu.h"
#include "zo2zori/types.h"

namespace ps2gpu {

// The planes of a width x height frame (luma at full size, cb and cr at (width + 1) / 2 x
// (height + 1) / 2; pitches in bytes) as RGBA8 words, R in the low byte, into *out. `nearest`
// fetches one chroma texel per 2 x 2 block instead of sampling between them. False, with *out
// untouched, for a null plane or output, a side below 2, a Gpu that is not Vulkan, or a Vulkan
// failure. The call records on a command pool of its own, so it may run beside the renderer.
bool ConvertYuv420OnGpu(Gpu& gpu, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                        u32 height, bool nearest, std::vector<u32>* out);

// ---- the pieces both paths share ----
// The conversion's pipeline objects: a linear clamped sampler, the set layout (three combined
// image samplers, one storage image), a pool of that one set, the layout with its 16-byte push
// range and the compute pipeline.
struct VideoYuvPipeline {
  VkSampler sampler = VK_NULL_HANDLE;
  VkDescriptorSetLayout set_layout = VK_NULL_HANDLE;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;
  VkPipelineLayout layout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;
};
// Makes them in that order; a failure answers its result with the step's name through *failed
// ("vkCreateSampler (video YUV)", "video YUV set layout", "video YUV descriptor pool", "video YUV
// descriptor set", "video YUV pipeline layout", "video YUV shader", "video YUV pipeline"), what
// was made left for DestroyVideoYuvPipeline.
VkResult MakeVideoYuvPipeline(VkDevice device, VideoYuvPipeline* pipeline, const char** failed);
void DestroyVideoYuvPipeline(VkDevice device, VideoYuvPipeline* pipeline);
// Binds the three plane views (sampled) and the RGBA view (storage) into the set.
void BindVideoYuvImages(VkDevice device, const VideoYuvPipeline& pipeline, VkImageView y, VkImageView cb,
                        VkImageView cr, VkImageView rgba);
// The bytes the planes take packed: width x height + 2 x cw x ch.
u64 PackedYuvBytes(u32 width, u32 height);
// Copies the planes packed, rows back to back: luma, then cb, then cr (one copy per plane when its
// pitch is its width, else row by row).
void PackYuvPlanes(u8* to, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                   u32 height);
// Records the upload of the packed planes from `upload` into the plane images and the conversion
// into `rgba`, which is left in TRANSFER_SRC_OPTIMAL.
void RecordVideoYuv(VkCommandBuffer cmd, const VideoYuvPipeline& pipeline, VkBuffer upload, VkImage y, VkImage cb,
                    VkImage cr, VkImage rgba, u32 width, u32 height, bool nearest);

}  // namespace ps2gpu
