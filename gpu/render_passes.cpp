// The render passes of the render-pass path, by attachments and load/store operations, and the
// end of the open pass.
#include "gpu/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Builds Vulkan render passes on demand and keeps each one for reuse under a key made from the
// colour flag and a packed word of load and store choices. The word holds six two-bit fields,
// lowest first: colour load, colour store, depth load, depth store, stencil load, stencil store.
// Each field indexes one of these two tables.
constexpr VkAttachmentLoadOp kLoadOps[4] = {VK_ATTACHMENT_LOAD_OP_LOAD, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                            VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_LOAD_OP_NONE_EXT};
// A two-bit field can reach 3, so NONE fills the last two entries and keeps every index in range.
constexpr VkAttachmentStoreOp kStoreOps[4] = {VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                                              VK_ATTACHMENT_STORE_OP_NONE, VK_ATTACHMENT_STORE_OP_NONE};

}  // namespace

VkRenderPass VulkanGsRenderer::RenderPass(bool colour, u32 ops) {
  // Bit 0 is the colour flag and ops sits above it: colour with ops 0x114 gives key 0x229, which
  // loads colour, clears depth and stencil, and discards colour at the end.
  const u32 key = (colour ? 1u : 0u) + ops * 2;
  if (auto found = render_passes.find(key); found != render_passes.end()) return found->second;
  VkAttachmentDescription attachments[2] = {};
  u32 count = 0;
  if (colour) {
    VkAttachmentDescription& c = attachments[count++];
    c.format = VK_FORMAT_R8G8B8A8_UNORM;
    c.samples = VK_SAMPLE_COUNT_1_BIT;
    c.loadOp = kLoadOps[ops & 3];
    c.storeOp = kStoreOps[(ops >> 2) & 3];
    c.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    c.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // Equal initial and final layouts mean the pass makes no layout transition, so the image must
    // already be in this layout when the pass begins.
    c.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    c.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  }
  VkAttachmentDescription& d = attachments[count++];
  d.format = VK_FORMAT_D32_SFLOAT_S8_UINT;
  d.samples = VK_SAMPLE_COUNT_1_BIT;
  d.loadOp = kLoadOps[(ops >> 4) & 3];
  d.storeOp = kStoreOps[(ops >> 6) & 3];
  d.stencilLoadOp = kLoadOps[(ops >> 8) & 3];
  d.stencilStoreOp = kStoreOps[(ops >> 10) & 3];
  d.initialLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
  d.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
  const VkAttachmentReference colour_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
  // Depth follows colour in the array, so its index drops to 0 when there is no colour attachment.
  const VkAttachmentReference depth_ref{colour ? 1u : 0u, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
  VkSubpassDescription subpass{};
  subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
  subpass.colorAttachmentCount = colour ? 1 : 0;
  subpass.pColorAttachments = colour ? &colour_ref : nullptr;
  subpass.pDepthStencilAttachment = &depth_ref;
  VkRenderPassCreateInfo info{VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
  info.attachmentCount = count;
  info.pAttachments = attachments;
  info.subpassCount = 1;
  info.pSubpasses = &subpass;
  VkRenderPass pass = VK_NULL_HANDLE;
  // A failure is not stored, so the next call with the same key tries again.
  if (vkCreateRenderPass(device, &info, nullptr, &pass) != VK_SUCCESS) return VK_NULL_HANDLE;
  render_passes[key] = pass;
  return pass;
}

// Passes are not opened yet (the batch flush is not built), so there is never one to end.
void VulkanGsRenderer::EndPass(VkCommandBuffer, u32) {}

}  // namespace ps2gpu
