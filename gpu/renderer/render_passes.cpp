// Render passes on the three Vulkan paths: a pass begun from a dynamic-rendering VkRenderingInfo
// (dynamic rendering, core or KHR, or a cached render pass and framebuffer on the render-pass
// path) with its area kept inside the attachments; the main pass a batch draws in, optionally
// deferred into a secondary buffer and cut to the area drawn when it ends; the multisampled twins
// with the draw that refreshes them; the depth-only pass that marks the pixels passing the
// destination alpha test; and the depth-only pass that loads a depth buffer from GS memory.
#include <cstdio>

#include "gpu/device/gpu_reports.h"
#include "gpu/shaders.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// The part of the scaled images that a target and a depth buffer both cover.
VkExtent2D SharedExtent(const Image& target, const Image& depth) {
  // Sizes are multiplied by their scale before comparing, and each axis is taken on its own. A
  // 640x448 target and a 640x224 depth buffer, both at scale 2, share 1280x448.
  return {std::min(target.width * target.scale, depth.width * depth.scale),
          std::min(target.height * target.scale, depth.height * depth.scale)};
}

// Dynamic rendering over the area: one colour attachment or none, the depth attachment also
// as stencil.
VkRenderingInfo RenderingOf(VkRect2D area, const VkRenderingAttachmentInfo* colour,
                            const VkRenderingAttachmentInfo* depth) {
  // The info keeps pointers to the attachments, so they must outlive it until the pass is begun.
  // Depth and stencil point to the same struct and therefore always get the same load and store
  // operations.
  VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
  info.renderArea = area;
  info.layerCount = 1;
  info.colorAttachmentCount = colour != nullptr ? 1 : 0;
  info.pColorAttachments = colour;
  info.pDepthAttachment = depth;
  info.pStencilAttachment = depth;
  return info;
}

// The position of an entry is its two-bit code in the ops word, so the order must match LoadIndex.
constexpr VkAttachmentLoadOp kLoadOps[4] = {VK_ATTACHMENT_LOAD_OP_LOAD, VK_ATTACHMENT_LOAD_OP_CLEAR,
                                            VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_ATTACHMENT_LOAD_OP_NONE_EXT};
// StoreIndex gives at most 2; the repeated last entry only keeps every two-bit value inside the
// table.
constexpr VkAttachmentStoreOp kStoreOps[4] = {VK_ATTACHMENT_STORE_OP_STORE, VK_ATTACHMENT_STORE_OP_DONT_CARE,
                                              VK_ATTACHMENT_STORE_OP_NONE, VK_ATTACHMENT_STORE_OP_NONE};

// Inverse of kLoadOps. Any operation other than the first three becomes 3 and so comes back as
// NONE.
u32 LoadIndex(VkAttachmentLoadOp op) {
  return op == VK_ATTACHMENT_LOAD_OP_LOAD        ? 0
         : op == VK_ATTACHMENT_LOAD_OP_CLEAR     ? 1
         : op == VK_ATTACHMENT_LOAD_OP_DONT_CARE ? 2
                                                 : 3;
}
u32 StoreIndex(VkAttachmentStoreOp op) {
  return op == VK_ATTACHMENT_STORE_OP_STORE ? 0 : op == VK_ATTACHMENT_STORE_OP_DONT_CARE ? 1 : 2;
}

// The smallest pixel size over the attachment views of the info ((0, 0) when it has none;
// a view the extents map does not know counts as 0 x 0).
VkExtent2D AttachmentsExtent(const std::unordered_map<VkImageView, VkExtent2D>& extents, const VkRenderingInfo& info) {
  // Starts at the largest value so that the first view always lowers it. If both sides are still
  // untouched at the end, no view was seen.
  VkExtent2D e{0xFFFFFFFFu, 0xFFFFFFFFu};
  const auto take = [&](VkImageView view) {
    auto found = extents.find(view);
    const VkExtent2D size = found == extents.end() ? VkExtent2D{0, 0} : found->second;
    e.width = std::min(e.width, size.width);
    e.height = std::min(e.height, size.height);
  };
  const auto look = [&](const VkRenderingAttachmentInfo* a) {
    if (a == nullptr) return;
    if (a->imageView != VK_NULL_HANDLE) take(a->imageView);
    // Resolve targets limit the area too, because the pass writes them over the same rectangle.
    if (a->resolveMode != VK_RESOLVE_MODE_NONE && a->resolveImageView != VK_NULL_HANDLE) take(a->resolveImageView);
  };
  for (u32 i = 0; i < info.colorAttachmentCount; ++i) look(&info.pColorAttachments[i]);
  look(info.pDepthAttachment);
  look(info.pStencilAttachment);
  if (e.width == 0xFFFFFFFFu && e.height == 0xFFFFFFFFu) return VkExtent2D{0, 0};
  return e;
}

// Loads and stores by default, so a pass keeps what it does not draw over. Callers change the
// operations where they know better. The clear value stays zero.
VkRenderingAttachmentInfo Attachment(VkImageView view, VkImageLayout layout) {
  VkRenderingAttachmentInfo a{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
  a.imageView = view;
  a.imageLayout = layout;
  a.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
  a.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  return a;
}

// The intersection of two rectangles, computed in 64 bits because offset plus extent can exceed
// 32. Columns 0 to 100 against an offset of 60 with width 100 give offset 60, width 40. Rectangles
// that do not meet return a zero extent instead of a negative difference wrapped to a huge
// unsigned one.
VkRect2D Clip(const VkRect2D& a, const VkRect2D& b) {
  const i64 x0 = std::max<i64>(a.offset.x, b.offset.x), y0 = std::max<i64>(a.offset.y, b.offset.y);
  const i64 x1 = std::min<i64>(i64{a.offset.x} + a.extent.width, i64{b.offset.x} + b.extent.width);
  const i64 y1 = std::min<i64>(i64{a.offset.y} + a.extent.height, i64{b.offset.y} + b.extent.height);
  if (x1 <= x0 || y1 <= y0) return VkRect2D{{static_cast<i32>(x0), static_cast<i32>(y0)}, {0, 0}};
  return VkRect2D{{static_cast<i32>(x0), static_cast<i32>(y0)}, {static_cast<u32>(x1 - x0), static_cast<u32>(y1 - y0)}};
}

// Picks the call that matches the way BeginRendering began, so it belongs only after a begin that
// returned true.
void EndRendering(VkCommandBuffer cmd) {
  if (g_vk_path == VkPath::Vulkan11Passes) {
    vkCmdEndRenderPass(cmd);
  } else {
    vkCmdEndRendering(cmd);
  }
}

// Opens a debug label if labels are on and the extension function is loaded. EndLabel tests the
// same flag and its own function, so the two stay paired.
void Label(VkCommandBuffer cmd, const char* text) {
  if (!g_vk_labels || vkCmdBeginDebugUtilsLabelEXT == nullptr) return;
  VkDebugUtilsLabelEXT label{VK_STRUCTURE_TYPE_DEBUG_UTILS_LABEL_EXT};
  label.pLabelName = text;
  vkCmdBeginDebugUtilsLabelEXT(cmd, &label);
}

void EndLabel(VkCommandBuffer cmd) {
  if (g_vk_labels && vkCmdEndDebugUtilsLabelEXT != nullptr) vkCmdEndDebugUtilsLabelEXT(cmd);
}

}  // namespace

// Returns a cached render pass for a set of load and store operations, making it on first use. The
// ops word holds two bits each, from the bottom: colour load, colour store, depth load, depth
// store, stencil load, stencil store. Load and store everywhere is ops 0, hence key 1 with colour
// and key 0 without.
VkRenderPass VulkanGsRenderer::RenderPass(bool colour, u32 ops) {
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
    // Initial and final layouts are equal, so the pass changes no layout. Transition must have
    // brought the images into these layouts beforehand.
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
  // Depth follows colour in the attachment array, so its index is 1 with colour and 0 without.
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
  // A failure is not cached, so the next request tries again.
  if (vkCreateRenderPass(device, &info, nullptr, &pass) != VK_SUCCESS) return VK_NULL_HANDLE;
  render_passes[key] = pass;
  return pass;
}

// Cuts the asked area to the smallest attachment. An offset of -8 with width 100 on a 64-pixel
// attachment becomes offset 0, width 64. If nothing is left, or a view is not in extents, the
// result is 0x0 at the origin. Every change is counted, but only the first eight are printed.
VkRect2D VulkanGsRenderer::Within(const VkRenderingInfo& info) const {
  static int told = 0;
  const VkExtent2D e = AttachmentsExtent(extents, info);
  const VkRect2D& asked = info.renderArea;
  // The sums are made in 64 bits so that a large offset plus extent cannot overflow.
  const i64 x0 = std::max<i64>(asked.offset.x, 0), y0 = std::max<i64>(asked.offset.y, 0);
  const i64 x1 = std::min<i64>(i64{asked.offset.x} + asked.extent.width, e.width);
  const i64 y1 = std::min<i64>(i64{asked.offset.y} + asked.extent.height, e.height);
  VkRect2D area{};
  if (x0 < x1 && y0 < y1) {
    area =
        VkRect2D{{static_cast<i32>(x0), static_cast<i32>(y0)}, {static_cast<u32>(x1 - x0), static_cast<u32>(y1 - y0)}};
  }
  if (area.offset.x != asked.offset.x || area.offset.y != asked.offset.y || area.extent.width != asked.extent.width ||
      area.extent.height != asked.extent.height) {
    Count(g_area_cuts);
    if (told < 8) {
      ++told;
      std::fprintf(stderr,
                   "[ps2gpu] a pass's area cut to its attachments': %ux%u at %d,%d asked, the smallest attachment "
                   "%ux%u (%u colour, depth %s)\n",
                   asked.extent.width, asked.extent.height, asked.offset.x, asked.offset.y, e.width, e.height,
                   info.colorAttachmentCount, info.pDepthAttachment != nullptr ? "yes" : "no");
    }
  }
  return area;
}

// Begins a pass on whichever Vulkan path is in use and leaves the area really used in pass_area.
// False is possible only on the render-pass path and means nothing was recorded, so the caller
// must neither draw nor call EndRendering.
bool VulkanGsRenderer::BeginRendering(VkCommandBuffer cmd, const VkRenderingInfo& info, VkExtent2D extent) {
  VkRect2D area = Within(info);
  const VkExtent2D known = AttachmentsExtent(extents, info);
  // Vulkan does not accept an empty render area. If the attachments are known, one pixel at the
  // origin takes its place.
  if (area.extent.width == 0 || area.extent.height == 0) {
    if (known.width != 0 && known.height != 0) {
      area = VkRect2D{{0, 0}, {1, 1}};
    } else {
      std::fputs("[ps2gpu] a pass on an attachment not made: begun as asked\n", stderr);
      area = info.renderArea;
    }
  }
  // Published for the callers, which clip their scissors to it because drawing must stay inside
  // the render area.
  pass_area = area;
  if (g_vk_path != VkPath::Vulkan11Passes) {
    VkRenderingInfo begin = info;
    begin.renderArea = area;
    vkCmdBeginRendering(cmd, &begin);
    return true;
  }
  // The render-pass path: a render pass by the attachments' operations and a framebuffer by the
  // views and size.
  VkExtent2D size = extent;
  // A framebuffer may not be larger than any of its attachments, so the caller's extent is lowered
  // to the smallest known one.
  if (known.width != 0 && known.height != 0) {
    size = VkExtent2D{std::min(known.width, extent.width), std::min(known.height, extent.height)};
  }
  const bool colour = info.colorAttachmentCount != 0;
  const VkRenderingAttachmentInfo* depth = info.pDepthAttachment;
  // Without a separate stencil attachment the depth operations are used for stencil too.
  const VkRenderingAttachmentInfo* stencil = info.pStencilAttachment != nullptr ? info.pStencilAttachment : depth;
  // Packs the operations in the bit order that RenderPass unpacks. A clear of colour with
  // everything else loaded and stored gives ops 1.
  u32 ops = 0;
  if (colour) ops |= LoadIndex(info.pColorAttachments[0].loadOp) | StoreIndex(info.pColorAttachments[0].storeOp) << 2;
  if (depth != nullptr) ops |= LoadIndex(depth->loadOp) << 4 | StoreIndex(depth->storeOp) << 6;
  if (stencil != nullptr) ops |= LoadIndex(stencil->loadOp) << 8 | StoreIndex(stencil->storeOp) << 10;
  const VkRenderPass pass = RenderPass(colour, ops);
  const VkImageView colour_view = colour ? info.pColorAttachments[0].imageView : VK_NULL_HANDLE;
  const VkImageView depth_view = depth != nullptr ? depth->imageView : VK_NULL_HANDLE;
  // The operations are not part of the key, because a framebuffer works with every compatible
  // render pass. The key consists of view handles, so an entry is valid only as long as its views
  // exist.
  const FramebufferKey key{colour_view, depth_view, size.width, size.height};
  VkFramebuffer framebuffer = VK_NULL_HANDLE;
  if (auto found = framebuffers.find(key); found != framebuffers.end()) {
    framebuffer = found->second;
  } else if (pass != VK_NULL_HANDLE) {
    const VkImageView views[2] = {colour_view, depth_view};
    VkFramebufferCreateInfo fb{VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    // Made against the representative pass, not the one about to begin; the two differ only in
    // load and store operations.
    fb.renderPass = colour ? colour_depth_pass : depth_pass;
    fb.attachmentCount = colour ? 2 : 1;
    // Without colour the array starts at the second entry, which skips the null colour view.
    fb.pAttachments = colour ? views : views + 1;
    fb.width = size.width;
    fb.height = size.height;
    fb.layers = 1;
    if (fb.renderPass != VK_NULL_HANDLE && vkCreateFramebuffer(device, &fb, nullptr, &framebuffer) == VK_SUCCESS) {
      framebuffers[key] = framebuffer;
    } else {
      framebuffer = VK_NULL_HANDLE;
    }
  }
  if (pass == VK_NULL_HANDLE || framebuffer == VK_NULL_HANDLE) return false;
  // Clear values are matched to attachments by index: colour first if there is one, then depth and
  // stencil together in one slot. Vulkan ignores those whose load operation is not a clear.
  VkClearValue clears[2] = {};
  u32 count = 0;
  if (colour) clears[count++] = info.pColorAttachments[0].clearValue;
  clears[count].depthStencil.depth = depth != nullptr ? depth->clearValue.depthStencil.depth : 0.0f;
  clears[count].depthStencil.stencil = stencil != nullptr ? stencil->clearValue.depthStencil.stencil : 0;
  ++count;
  VkRenderPassBeginInfo begin{VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
  begin.renderPass = pass;
  begin.framebuffer = framebuffer;
  begin.renderArea = area;
  begin.clearValueCount = count;
  begin.pClearValues = clears;
  // The contents mode must agree with what follows: EndPass sets the flag when it executes a
  // secondary buffer, while the direct paths record their draws inline.
  vkCmdBeginRenderPass(cmd, &begin,
                       (info.flags & VK_RENDERING_CONTENTS_SECONDARY_COMMAND_BUFFERS_BIT) != 0
                           ? VK_SUBPASS_CONTENTS_SECONDARY_COMMAND_BUFFERS
                           : VK_SUBPASS_CONTENTS_INLINE);
  return true;
}

// Ends the open pass, or does nothing if there is none. A direct pass is simply closed. A deferred
// one is first begun here in the primary buffer, when the area drawn and the use of depth are
// known, and its recorded draws are executed inside it.
void VulkanGsRenderer::EndPass(VkCommandBuffer cmd, u32 why) {
  if (pass_target == nullptr && pass_depth == nullptr) return;
  // Reasons from 6 upwards share the last counter, which keeps the index inside the array.
  Count(g_pass_ends[why < 6 ? why : 5]);
  if (secondary != VK_NULL_HANDLE) {
    const VkCommandBuffer recorded = secondary;
    secondary = VK_NULL_HANDLE;
    // A secondary buffer has to be ended before it can be executed from the primary.
    vkEndCommandBuffer(recorded);
    // If nothing was drawn, the recorded buffer is dropped and no pass is begun at all.
    if (deferred_drawn) {
      const i32 w = static_cast<i32>(deferred_area.extent.width), h = static_cast<i32>(deferred_area.extent.height);
      // Cuts the drawn bounds to the pass area; the far edge is clamped from the near one so that
      // the limits stay in order. With a width of 640, bounds 100 to 900 become 100 to 640. Bounds
      // no draw has touched collapse to an empty range.
      const i32 x0 = std::clamp(deferred_bounds[0], 0, w), y0 = std::clamp(deferred_bounds[1], 0, h);
      const i32 x1 = std::clamp(deferred_bounds[2], x0, w), y1 = std::clamp(deferred_bounds[3], y0, h);
      if (x1 > x0 && y1 > y0) {
        VkRenderingAttachmentInfo colour = deferred_colour;
        VkRenderingAttachmentInfo depth = deferred_depth;
        // Depth that was not written need not be stored, and if it was not read either it need not
        // be loaded. RenderingOf uses this struct for stencil as well, so the two flags must also
        // account for stencil use, or stencil changes would be lost.
        if (!deferred_depth_written && g_store_op_none) {
          depth.storeOp = VK_ATTACHMENT_STORE_OP_NONE;
          Count(g_depth_unstored);
          if (!deferred_depth_read && g_load_op_none) {
            depth.loadOp = VK_ATTACHMENT_LOAD_OP_NONE_EXT;
            Count(g_depth_unloaded);
          }
        }
        // Compares the pixels really covered by passes with those that undeferred passes would
        // have covered.
        Count(g_area_used, static_cast<u64>(x1 - x0) * static_cast<u64>(y1 - y0));
        Count(g_area_whole, u64{deferred_area.extent.width} * deferred_area.extent.height);
        VkRenderingInfo info =
            RenderingOf(VkRect2D{{x0, y0}, {static_cast<u32>(x1 - x0), static_cast<u32>(y1 - y0)}}, &colour, &depth);
        // Tells BeginRendering that the contents come from a secondary buffer. Without it
        // vkCmdExecuteCommands would not be allowed inside the pass.
        info.flags = VK_RENDERING_CONTENTS_SECONDARY_COMMAND_BUFFERS_BIT;
        if (BeginRendering(cmd, info, deferred_extent)) {
          vkCmdExecuteCommands(cmd, 1, &recorded);
          EndRendering(cmd);
        }
      }
    }
    // What the cache holds was bound in the secondary buffer, not in this one.
    ResetBoundState();
  } else {
    EndRendering(cmd);
    if (pass_msaa) {
      // The depth resolve wrote the depth buffer at the colour output stage; later users wait on
      // its depth-test stages, so the resolve is chained to them.
      VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
      barrier.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
      barrier.dstAccessMask = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT |
                              VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
      vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                           VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT, 0, 1,
                           &barrier, 0, nullptr, 0, nullptr);
      Count(g_barriers);
    }
  }
  // Clearing these makes a second EndPass return at once.
  pass_target = nullptr;
  pass_depth = nullptr;
  pass_msaa = false;
}

// Prepares both images and opens the main pass, directly or deferred. Barriers and the refresh of
// the twins go into the primary buffer before the pass, since layout changes are not possible
// inside one. For a deferred pass only the recording starts here, and EndPass begins the pass
// itself.
bool VulkanGsRenderer::OpenPass(VkCommandBuffer primary, Image& target, Image& depth, bool msaa) {
  if (msaa) {
    // A twin goes stale when its single-sample image is changed without it, so it is refreshed
    // before multisampled drawing builds on it.
    if (target.twin_stale || depth.twin_stale) ExpandTwins(primary, target, depth);
    g_msaa_quiet = true;
    Transition(primary, *target.twin, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
               VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
    Transition(primary, *depth.twin, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
               VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT,
               VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT);
  } else {
    // Drawing goes straight to the single-sample images here, which leaves any twins behind. The
    // flag makes the next multisampled pass refresh them.
    if (target.twin != nullptr) target.twin_stale = 1;
    if (depth.twin != nullptr) depth.twin_stale = 1;
  }
  // A pass that resolves its twins writes the single-sample images at the colour output stage.
  const u32 colour_access = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
  Transition(primary, target, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, colour_access,
             VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
  Transition(primary, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
             VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT |
                 (msaa ? colour_access : 0u),
             VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT |
                 (msaa ? u32{VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT} : 0u));
  g_msaa_quiet = false;

  VkRenderingAttachmentInfo colour = Attachment(target.view, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
  VkRenderingAttachmentInfo depth_info = Attachment(depth.view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
  // Drawing goes to the twins, and the single-sample images become resolve targets, so both hold
  // the same picture after the pass. Colours are averaged. Depth takes sample zero, because an
  // average across an edge would be a depth that belongs to neither surface.
  if (msaa) {
    colour.imageView = target.twin->view;
    colour.resolveMode = VK_RESOLVE_MODE_AVERAGE_BIT;
    colour.resolveImageView = target.view;
    colour.resolveImageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
    depth_info.imageView = depth.twin->view;
    depth_info.resolveMode = VK_RESOLVE_MODE_SAMPLE_ZERO_BIT;
    depth_info.resolveImageView = depth.view;
    depth_info.resolveImageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
  }
  const VkExtent2D extent = SharedExtent(target, depth);
  VkRenderingInfo info = RenderingOf(VkRect2D{{0, 0}, extent}, &colour, &depth_info);
  // Kept here because the deferred path needs the area before any pass begins. On the direct path
  // BeginRendering works it out again from the already cut rectangle and gets the same one.
  pass_area = Within(info);
  info.renderArea = pass_area;
  Count(g_passes);
  if (defer_passes) {
    // The secondary buffer is told the formats, and on the render-pass path a compatible pass,
    // because it is recorded before the pass that will execute it exists.
    const VkCommandBuffer buffer = gpu.BeginSecondary(VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT,
                                                      g_vk_path == VkPath::Vulkan11Passes ? colour_depth_pass
                                                                                          : VK_NULL_HANDLE);
    if (buffer != VK_NULL_HANDLE) {
      secondary = buffer;
      // Copied by value, since the local attachment structs are gone by the time EndPass uses
      // them.
      deferred_colour = colour;
      deferred_depth = depth_info;
      deferred_area = pass_area;
      deferred_extent = extent;
      // Inverted bounds: the minimum starts at the largest int and the maximum at the smallest, so
      // the first draw merged by min and max replaces both.
      deferred_bounds[0] = deferred_bounds[1] = 0x7FFFFFFF;
      deferred_bounds[2] = deferred_bounds[3] = -0x7FFFFFFF - 1;
      deferred_drawn = deferred_depth_read = deferred_depth_written = 0;
      deferred_sampled.clear();
      // A new command buffer starts with nothing bound, so the record of bound state must be
      // emptied or needed binds would be skipped.
      ResetBoundState();
      pass_target = &target;
      pass_depth = &depth;
      pass_msaa = msaa;
      return true;
    }
  }
  // Also reached when deferring is on but no secondary buffer could be had; the pass is then begun
  // at once.
  if (!BeginRendering(primary, info, extent)) return false;
  // Set only after a successful begin, otherwise EndPass would end a pass that was never opened.
  pass_target = &target;
  pass_depth = &depth;
  pass_msaa = msaa;
  return true;
}

// Refreshes stale twins by drawing the single-sample images into them with one triangle. It runs
// its own pass, so no other may be open in this command buffer. The single-sample images are left
// in read-only layouts, and OpenPass moves them back to attachments afterwards.
void VulkanGsRenderer::ExpandTwins(VkCommandBuffer cmd, Image& target, Image& depth) {
  const auto key = std::make_pair(target.view, depth.view);
  VkDescriptorSet set = VK_NULL_HANDLE;
  if (auto found = expand_sets.find(key); found != expand_sets.end()) {
    set = found->second;
  } else {
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = expand_pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &expand_set_layout;
    if (expand_pool == VK_NULL_HANDLE || expand_set_layout == VK_NULL_HANDLE ||
        vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) {
      set = VK_NULL_HANDLE;
    } else {
      // The depth image is sampled through depth_view, not the view used as attachment, because a
      // sampled view may select only one of the depth and stencil aspects.
      WriteImagePair(device, set,
                     {{expand_sampler, target.view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                      {expand_sampler, depth.depth_view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL}});
    }
    // A null set is remembered too, so a failed allocation is not repeated for this pair of views.
    expand_sets[key] = set;
  }
  // Read before the flags are cleared, because the load operations and the choice of pipeline
  // depend on which twin was stale.
  const bool colour_stale = target.twin_stale != 0, depth_stale = depth.twin_stale != 0;
  target.twin_stale = 0;
  depth.twin_stale = 0;
  if (set == VK_NULL_HANDLE) return;
  g_msaa_quiet = true;
  Transition(cmd, target, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  Transition(cmd, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  Transition(cmd, *target.twin, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
             VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT,
             VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT);
  Transition(cmd, *depth.twin, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
             VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT,
             VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT);
  g_msaa_quiet = false;
  VkRenderingAttachmentInfo colour = Attachment(target.twin->view, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL);
  // A stale colour twin is drawn over, so its old contents need not be loaded. One that is still
  // good is loaded and stays as it is, since the pipeline chosen below does not write it.
  colour.loadOp = colour_stale ? VK_ATTACHMENT_LOAD_OP_DONT_CARE : VK_ATTACHMENT_LOAD_OP_LOAD;
  VkRenderingAttachmentInfo depth_info = Attachment(depth.twin->view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
  // Clearing also applies to stencil, which shares this struct, so a refreshed depth twin starts
  // with stencil 0.
  depth_info.loadOp = depth_stale ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
  const VkExtent2D extent = SharedExtent(target, depth);
  VkRenderingInfo info = RenderingOf(VkRect2D{{0, 0}, extent}, &colour, &depth_info);
  if (!BeginRendering(cmd, info, extent)) return;
  // Must match the order in MakeExpansion: 0 writes both twins, 1 only colour, 2 only depth. With
  // just the depth twin stale the index is 2, whose colour write mask is zero.
  const int which = colour_stale && depth_stale ? 0 : colour_stale ? 1 : 2;
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, expand_pipelines[which]);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, expand_layout, 0, 1, &set, 0, nullptr);
  const VkViewport viewport{0, 0, static_cast<float>(extent.width), static_cast<float>(extent.height), 0, 1};
  vkCmdSetViewport(cmd, 0, 1, &viewport);
  const VkRect2D scissor = Clip(VkRect2D{{0, 0}, extent}, pass_area);
  vkCmdSetScissor(cmd, 0, 1, &scissor);
  vkCmdDraw(cmd, 3, 1, 0, 0);
  EndRendering(cmd);
  Count(g_msaa_expands);
  // The pipeline, set, viewport and scissor were bound directly, behind the back of the cached
  // state.
  ResetBoundState();
}

// Marks the pixels that pass the destination alpha test in stencil bit 0, which stencil mode 1 of
// MakePipeline then tests. The target is sampled rather than attached, so this needs a pass of its
// own with depth and stencil only, before the main pass opens.
void VulkanGsRenderer::DateSetup(VkCommandBuffer cmd, Image& target, Image& depth, const GsDrawState& s) {
  // The scissor's far edges are inclusive, hence the limit of width - 1 here and the + 1 below. At
  // scale 2, columns 10 to 19 become offset 20 and width (19 - 10 + 1) * 2 = 20.
  const i64 x0 = std::max<i64>(s.scissor_x0, 0), x1 = std::min<i64>(s.scissor_x1, i64{target.width} - 1);
  const i64 y0 = std::max<i64>(s.scissor_y0, 0);
  const i64 y1 = std::min<i64>(s.scissor_y1, i64{std::min(depth.height, target.height)} - 1);
  if (x0 > x1 || y0 > y1 || target.scale == 0) return;
  const VkDescriptorSet set = SampledSet(target);
  if (set == VK_NULL_HANDLE) return;
  const VkExtent2D extent = SharedExtent(target, depth);
  const VkRect2D area = Clip(VkRect2D{{static_cast<i32>(x0 * target.scale), static_cast<i32>(y0 * target.scale)},
                                      {static_cast<u32>((x1 - x0 + 1) * target.scale),
                                       static_cast<u32>((y1 - y0 + 1) * target.scale)}},
                             VkRect2D{{0, 0}, extent});
  if (area.extent.width == 0 || area.extent.height == 0) return;
  // The single-sample stencil is about to change, so the depth twin no longer matches it.
  depth.twin_stale = 1;
  if (g_vk_labels) {
    char text[64];
    std::snprintf(text, sizeof text, "DATE setup of %p", static_cast<void*>(target.image));
    Label(cmd, text);
  }
  Transition(cmd, target, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  Transition(cmd, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
             VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT,
             VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT);
  VkRenderingAttachmentInfo depth_info = Attachment(depth.view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
  const VkRenderingInfo info = RenderingOf(area, nullptr, &depth_info);
  if (BeginRendering(cmd, info, extent)) {
    // Emptied before the direct binds below, so the next ordinary draw sets all of its own state
    // again.
    ResetBoundState();
    // Covers the whole target rather than the area, so the triangle lines up with the target being
    // sampled. The scissor alone limits what is touched.
    const VkViewport viewport{0, 0, static_cast<float>(target.width * target.scale),
                              static_cast<float>(target.height * target.scale), 0, 1};
    vkCmdSetViewport(cmd, 0, 1, &viewport);
    const VkRect2D scissor = Clip(area, pass_area);
    vkCmdSetScissor(cmd, 0, 1, &scissor);
    // Marks of an earlier set-up go first: only this one's survivors may keep stencil bit 0.
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, date_clear_pipeline);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, date_pipeline);
    vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, draw_layout, 0, 1, &set, 0, nullptr);
    const u32 datm = s.datm;
    // Only the four bytes at offset 16 are pushed; the shader reads the wanted alpha test value
    // from there.
    vkCmdPushConstants(cmd, draw_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 16, 4, &datm);
    vkCmdDraw(cmd, 3, 1, 0, 0);
    gpu.Mark(cmd, 9);
    EndRendering(cmd);
  }
  if (g_vk_labels) EndLabel(cmd);
}

// Loads rows of a depth buffer from GS memory by drawing them with a fragment shader. The
// attachment is loaded first, so rows and columns outside the scissor keep their contents.
void VulkanGsRenderer::DepthIn(VkCommandBuffer cmd, const SwizzleParams& p, Image& image) {
  ResetBoundState();
  // The draw changes only the single-sample image, so a twin would be out of date.
  image.twin_stale = 1;
  Transition(cmd, image, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
             VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_READ_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT,
             VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT);
  const u32 k = std::max(image.scale, 1u);
  const VkExtent2D extent{image.width * k, image.height * k};
  VkRenderingAttachmentInfo depth_info = Attachment(image.view, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL);
  const VkRenderingInfo info = RenderingOf(VkRect2D{{0, 0}, extent}, nullptr, &depth_info);
  // BeginRendering stands last so that it runs only when the pipeline and the set exist. Tested in
  // another order, the return could leave a pass open.
  if (depth_load_pipeline == VK_NULL_HANDLE || memory_set == VK_NULL_HANDLE || !BeginRendering(cmd, info, extent)) {
    return;
  }
  vkCmdBindPipeline(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, depth_load_pipeline);
  vkCmdBindDescriptorSets(cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, depth_load_layout, 0, 1, &memory_set, 0, nullptr);
  vkCmdPushConstants(cmd, depth_load_layout, VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof p, &p);
  const VkViewport viewport{0, 0, static_cast<float>(extent.width), static_cast<float>(extent.height), 0, 1};
  vkCmdSetViewport(cmd, 0, 1, &viewport);
  // Rows are cut to the image before scaling. With height 448, row0 400 and 100 rows, y0 is 400
  // and y1 is 448, which at scale 2 gives offset 800 and height 96.
  const u32 y0 = std::min(image.height, p.row0), y1 = std::min(image.height, p.row0 + p.rows);
  const VkRect2D rows{{0, static_cast<i32>(y0 * k)}, {std::min(image.width, p.cols) * k, (y1 - y0) * k}};
  const VkRect2D scissor = Clip(rows, pass_area);
  vkCmdSetScissor(cmd, 0, 1, &scissor);
  vkCmdDraw(cmd, 3, 1, 0, 0);
  EndRendering(cmd);
  gpu.Mark(cmd, 2);
}

// Makes the three pipelines of ExpandTwins for the current msaa_samples. It can be called again
// when the count changes: the old pipelines are destroyed first, so the GPU must be done with
// them, while the set layout, pool, sampler and pipeline layout are made once and kept.
bool VulkanGsRenderer::MakeExpansion() {
  for (VkPipeline& p : expand_pipelines) {
    if (p != VK_NULL_HANDLE) vkDestroyPipeline(device, p, nullptr);
    p = VK_NULL_HANDLE;
  }
  if (expand_set_layout == VK_NULL_HANDLE) {
    const VkDescriptorSetLayoutBinding bindings[2] = {
        {0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
        {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}};
    VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    info.bindingCount = 2;
    info.pBindings = bindings;
    if (vkCreateDescriptorSetLayout(device, &info, nullptr, &expand_set_layout) != VK_SUCCESS) {
      expand_set_layout = VK_NULL_HANDLE;
      return false;
    }
    // Two descriptors for each of the 256 sets, one for colour and one for depth.
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 512};
    VkDescriptorPoolCreateInfo pool{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pool.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    pool.maxSets = 256;
    pool.poolSizeCount = 1;
    pool.pPoolSizes = &size;
    if (vkCreateDescriptorPool(device, &pool, nullptr, &expand_pool) != VK_SUCCESS) expand_pool = VK_NULL_HANDLE;
    VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    // Nearest filtering hands over each pixel unchanged, without mixing in its neighbours.
    sampler.magFilter = sampler.minFilter = VK_FILTER_NEAREST;
    sampler.addressModeU = sampler.addressModeV = sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    if (vkCreateSampler(device, &sampler, nullptr, &expand_sampler) != VK_SUCCESS) expand_sampler = VK_NULL_HANDLE;
    VkPipelineLayoutCreateInfo layout{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    layout.setLayoutCount = 1;
    layout.pSetLayouts = &expand_set_layout;
    if (vkCreatePipelineLayout(device, &layout, nullptr, &expand_layout) != VK_SUCCESS) expand_layout = VK_NULL_HANDLE;
  }
  // Tested on each call, not just the first, because these objects may be null from an earlier
  // one.
  if (expand_pool == VK_NULL_HANDLE || expand_sampler == VK_NULL_HANDLE || expand_layout == VK_NULL_HANDLE)
    return false;
  const VkShaderModule vertex = ShaderModule(device, "msaa_expand_vert");
  const VkShaderModule fragment = ShaderModule(device, "msaa_expand_frag");
  bool made = vertex != VK_NULL_HANDLE && fragment != VK_NULL_HANDLE;
  // Stops at the first failure; pipelines not reached stay null from the reset at the top.
  for (int i = 0; made && i < 3; ++i) {
    VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    depth.depthTestEnable = VK_TRUE;
    // Pipeline 1 leaves depth alone and pipeline 2 leaves colour alone, so refreshing one twin
    // cannot disturb the other, which is still good.
    depth.depthWriteEnable = i == 1 ? VK_FALSE : VK_TRUE;
    depth.depthCompareOp = VK_COMPARE_OP_ALWAYS;
    VkPipelineColorBlendAttachmentState attachment{};
    attachment.colorWriteMask = i == 2 ? 0u : 0xFu;
    expand_pipelines[i] = MakeWholeTargetPipeline(vertex, fragment, depth, expand_layout, msaa_samples, &attachment);
    made = expand_pipelines[i] != VK_NULL_HANDLE;
  }
  // Vulkan lets modules go once the pipelines are made. This is also reached after a failure, so a
  // module made alone is released too.
  if (vertex != VK_NULL_HANDLE) vkDestroyShaderModule(device, vertex, nullptr);
  if (fragment != VK_NULL_HANDLE) vkDestroyShaderModule(device, fragment, nullptr);
  return made;
}

}  // namespace ps2gpu
