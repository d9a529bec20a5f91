// The compute effects' test kit (effects_kit.h).
#include "tests/gpu/renderer/effects_kit.h"

#include <cmath>
#include <cstring>

#include "gpu/device/gpu_reports.h"

namespace ps2gpu::testing {

// Builds the target, depth buffer and requests that effect tests use, records passes on them and
// reads the results back. MakeTarget comes first, since it sets the size that Request and
// ReadPixels rely on and uploads the images that RunPass and FillStencil then take as the first
// entries of the renderer's maps. RunPass and FillStencil only record commands, while ReadScratch
// records a copy, submits and decodes the half floats into a vector.
float HalfToFloat(u16 h) {
  const u32 sign = (h >> 15) & 1, exponent = (h >> 10) & 31, mantissa = h & 1023;
  float value;
  if (exponent == 0) {
    // A zero exponent has no implicit leading bit, so the value is mantissa * 2^-24, which also
    // gives zero for a zero mantissa.
    value = std::ldexp(static_cast<float>(mantissa), -24);
  } else if (exponent == 31) {
    value = mantissa == 0 ? INFINITY : NAN;
  } else {
    // The implicit bit is put back as 1024, and 25 is the exponent bias 15 plus the 10 mantissa
    // bits: 0x3C00 has exponent 15 and mantissa 0, so 1024 * 2^-10 = 1.
    value = std::ldexp(static_cast<float>(mantissa | 1024), static_cast<int>(exponent) - 25);
  }
  return sign ? -value : value;
}

void EffectsTest::MakeTarget(u32 width, u32 height, const std::vector<u32>& pixels, const std::vector<u32>& z) {
  width_ = width;
  height_ = height;
  R().UploadTarget(kFbp, (width + 63) / 64, 0, pixels.data(), width, height);
  has_depth_ = !z.empty();
  if (has_depth_) R().UploadDepth(kZbp, width, height, z.data());
}

GsEffect EffectsTest::Request(u32 type, i32 x0, i32 y0, i32 x1, i32 y1, bool depth) const {
  GsEffect e;
  e.type = type;
  e.target_base = kFbp;
  e.target_width = (width_ + 63) / 64;
  e.target_format = 0;
  e.has_depth = depth ? 1 : 0;
  e.depth_base = kZbp;
  e.depth_width = width_;
  e.depth_height = height_;
  e.x0 = x0, e.y0 = y0, e.x1 = x1, e.y1 = y1;
  return e;
}

// Maps each bound pipeline back to its index in Fx().pipelines, so a test can compare pass
// numbers. A pipeline that isn't in the table comes out as kPasses.
std::vector<u32> EffectsTest::Passes(const GsEffect& effect, Recorded* seen) {
  std::vector<u32> passes;
  CommandLog log;
  R().RunEffect(effect);
  for (VkPipeline p : log.seen().dispatch_pipelines) {
    u32 n = 0;
    while (n < GsEffects::kPasses && Fx().pipelines[n] != p) ++n;
    passes.push_back(n);
  }
  if (seen != nullptr) *seen = log.seen();
  return passes;
}

void EffectsTest::RunPass(GsEffects::Pass pass, const GsEffects::Push& push, const GsEffects::Scratch* dst,
                          const GsEffects::Scratch* a, const GsEffects::Scratch* b, u32 w, u32 h) {
  VulkanGsRenderer& r = R();
  Image& target = r.targets.begin()->second;
  Image* depth = r.depths.empty() ? nullptr : &r.depths.begin()->second;
  const VkCommandBuffer cmd = r.MemoryCommands();
  ASSERT_NE(cmd, VK_NULL_HANDLE);
  if (depth != nullptr) {
    Transition(cmd, *depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  }
  r.FullBarrier(cmd);
  Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_SHADER_WRITE_BIT,
             VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT);
  const GsEffects::Target t = VulkanGsRenderer::EffectTarget(target, depth);
  // A pass that doesn't use one of its images passes nullptr, which becomes a null view.
  const auto view = [](const GsEffects::Scratch* s) { return s != nullptr ? s->view : VK_NULL_HANDLE; };
  Fx().Dispatch(cmd, pass, Fx().Descriptors(t, view(dst), view(a), view(b)), push, w, h);
  r.FullBarrier(cmd);
}

std::vector<float> EffectsTest::ReadScratch(const GsEffects::Scratch& s) {
  VulkanGsRenderer& r = R();
  // A texel is four 16-bit halves, hence 8 bytes: a 4 x 2 image takes 64 bytes and yields 32
  // floats.
  const u64 bytes = u64{s.width} * s.height * 8;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  std::vector<float> out;
  EXPECT_TRUE(r.Buffer(bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped));
  // The failed expectation above doesn't stop the test, so an empty vector goes back instead of
  // reading through a null pointer.
  if (mapped == nullptr) return out;
  const VkCommandBuffer cmd = r.MemoryCommands();
  r.FullBarrier(cmd);
  VkBufferImageCopy copy{};
  copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  copy.imageExtent = {s.width, s.height, 1};
  vkCmdCopyImageToBuffer(cmd, s.image, VK_IMAGE_LAYOUT_GENERAL, buffer, 1, &copy);
  r.FullBarrier(cmd);
  // The copy is only recorded up to here; the mapped memory must not be read before this submit.
  r.gpu.Submit("read-backs");
  out.resize(u64{s.width} * s.height * 4);
  const auto* halves = static_cast<const u16*>(mapped);
  for (u64 i = 0; i < out.size(); ++i) out[i] = HalfToFloat(halves[i]);
  vkUnmapMemory(r.device, memory);
  vkDestroyBuffer(r.device, buffer, nullptr);
  vkFreeMemory(r.device, memory, nullptr);
  return out;
}

std::vector<u32> EffectsTest::ReadPixels() {
  std::vector<u32> out;
  u32 w = 0, h = 0;
  EXPECT_TRUE(R().ReadTarget(kFbp, (width_ + 63) / 64, 0, &out, &w, &h));
  EXPECT_EQ(w, width_);
  EXPECT_EQ(h, height_);
  return out;
}

void EffectsTest::FillStencil(u32 value) {
  VulkanGsRenderer& r = R();
  Image& depth = r.depths.begin()->second;
  const VkCommandBuffer cmd = r.MemoryCommands();
  ASSERT_NE(cmd, VK_NULL_HANDLE);
  Transition(cmd, depth, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
             VK_PIPELINE_STAGE_TRANSFER_BIT);
  const VkClearDepthStencilValue clear{0.0f, value};
  // Only the stencil aspect is in the range, so the 0.0f in the clear value never reaches the
  // depth.
  const VkImageSubresourceRange range{VK_IMAGE_ASPECT_STENCIL_BIT, 0, 1, 0, 1};
  vkCmdClearDepthStencilImage(cmd, depth.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &clear, 1, &range);
}

}  // namespace ps2gpu::testing
