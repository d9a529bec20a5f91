// The Vulkan display: `VulkanDisplay` shows pictures in the SDL window (the window-and-input half,
// SdlWindowDisplay) through Vulkan. It has its own instance, surface and logical device with one
// queue that draws and presents, which it lends to the GS renderer as a VulkanGpu (`SharedGpu`),
// so that the renderer's images can be presented directly. Every picture goes through three
// steps: `BeginPresent` takes the next of three frame slots and acquires a swapchain image,
// the caller brings its picture into an image and `FinishPresent` records the finishing (fitted
// into the window with borders, anti-aliased), and `Submit` submits and presents.
//
// Sources, one concern each: vulkan_display.cpp (creation, the device, the result check, the
// reset after a lost device, teardown and the release of each resource group),
// display_swapchain.cpp (the swapchain, its format, colour space and present mode, and the
// settings that feed them), present_finish.cpp (the picture rectangle, FXAA and the
// supersampling downsample), hdr_output.cpp (the HDR composition), host_pictures.cpp (the reticle
// and the overlay), presentation.cpp (frame slots, acquire, submit and present, the CPU and
// renderer pictures, the pacing statistics, the observers and the GPU-done watch),
// paced_present.cpp (paced pictures and the pacing thread), video_present.cpp (movie frames),
// kept_picture.cpp (the last picture, shown again under a new overlay while none comes).
//
// Threads: the window thread (the one that made the display) presents and resets, the pacing
// thread presents paced pictures under `present_lock` as well; the setters
// may come from any thread and touch atomics only, except where they take `present_lock` around a
// driver call. Lock order: `present_lock`, then `pacing_lock`, `stats_lock` or g_queue_lock, then
// the GPU-done watch's lock. g_queue_lock is held around every use of the shared queue and every
// device-wide wait.
//
// The rules the swapchain and the finishing are made by are pure functions here, so that tests
// can check them on surfaces and sizes no driver offers.
#pragma once

#include <volk.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gpu/display/video_yuv.h"
#include "gpu/device/vk_device.h"
#include "gpu/display/window_display.h"
#include "zo2zori/types.h"

// VK_NV_low_latency2, which these Vulkan headers predate: the two records and the entry point
// the display uses, as the Vulkan registry defines them.
#ifndef VK_NV_low_latency2
inline constexpr VkStructureType VK_STRUCTURE_TYPE_LATENCY_SLEEP_MODE_INFO_NV =
    static_cast<VkStructureType>(1000505000);
inline constexpr VkStructureType VK_STRUCTURE_TYPE_SWAPCHAIN_LATENCY_CREATE_INFO_NV =
    static_cast<VkStructureType>(1000505007);
struct VkLatencySleepModeInfoNV {
  VkStructureType sType;
  const void* pNext;
  VkBool32 lowLatencyMode;
  VkBool32 lowLatencyBoost;
  uint32_t minimumIntervalUs;
};
struct VkSwapchainLatencyCreateInfoNV {
  VkStructureType sType;
  const void* pNext;
  VkBool32 latencyModeEnable;
};
typedef VkResult(VKAPI_PTR* PFN_vkSetLatencySleepModeNV)(VkDevice device, VkSwapchainKHR swapchain,
                                                         const VkLatencySleepModeInfoNV* info);
#endif

namespace ps2gpu {

class VulkanGpu;

// Waits for a fence up to g_fence_timeout_ns (15 s): VK_ERROR_DEVICE_LOST at once when the device
// counts as lost; a time-out marks it lost ("[ps2gpu] the GPU answered nothing for %d s (%s): its
// device counted as lost", `what` naming the wait) and answers VK_ERROR_DEVICE_LOST.
VkResult WaitForFence(VkDevice device, VkFence fence, const char* what);

// ---- the swapchain's rules ----
// The swapchain size for the surface's capabilities and the window's pixel size (used when the
// surface leaves the size to the swapchain), with the pre-transform: IDENTITY when supported (the
// size exchanged for a surface turned by 90 or 270 degrees), else the current transform.
struct SwapchainSize {
  u32 width = 0;
  u32 height = 0;
  VkSurfaceTransformFlagBitsKHR pre_transform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
};
SwapchainSize SwapchainSizeFor(const VkSurfaceCapabilitiesKHR& caps, int window_width, int window_height);
// The minimum raised to 2, plus one when there is a maximum, capped at it.
u32 SwapchainImageCount(const VkSurfaceCapabilitiesKHR& caps);
// FIFO with vsync on; without: MAILBOX preferred (VRR off) or IMMEDIATE preferred (VRR on),
// falling back to the other, then FIFO.
VkPresentModeKHR ChoosePresentMode(const std::vector<VkPresentModeKHR>& offered, bool vsync, bool vrr);
// "FIFO", "MAILBOX" or "IMMEDIATE" (any other mode).
const char* PresentModeName(VkPresentModeKHR mode);
// The format and colour space: an HDR pair when HDR is asked for and the surface offers one the
// display can write (`pq10_storable`: A2B10G10R10_UNORM_PACK32 has STORAGE_IMAGE and
// TRANSFER_DST among its optimal-tiling features; `f16_storable` the same for
// R16G16B16A16_SFLOAT), else the SDR pair.
struct SurfaceChoice {
  VkSurfaceFormatKHR pair{VK_FORMAT_UNDEFINED, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
  bool hdr_supported = false;  // some HDR pair could be had
  bool hdr_active = false;     // the pair is the HDR one
};
SurfaceChoice ChooseSurfaceFormat(const std::vector<VkSurfaceFormatKHR>& offered, bool colorspace_ext,
                                  bool hdr_requested, bool pq10_storable, bool f16_storable);
// The HDR settings as stored: peak 200 to 10000 nits (1000 when not finite), paper white 80 to
// 1000 (200 when not finite).
float ClampPeakNits(float nits);
float ClampPaperWhite(float nits);
// The metadata sent with an HDR swapchain: BT.2020 primaries, D65 white, the clamped peak as
// maximum luminance and content light level, min(peak, paper white) as frame average.
VkHdrMetadataEXT HdrMetadataFor(float peak_nits, float paper_white);

// ---- the device choice ----
// One physical device as the display weighs it: usable on a path (VkDevicePath) or refused with a
// reason, the first queue family with graphics that can present to the window (-1: none) and its
// VkDeviceScore.
struct DisplayCandidate {
  std::string name;
  bool usable = false;
  std::string why;
  int present_family = -1;
  int score = 0;
};
// The device to use: the usable one with a presenting family and the strictly greatest score (the
// first on ties); -1 with the text in *error: "no Vulkan 1.1 GPU; passed over: " and the refused
// devices, "name (reason)" joined by ", ", or "no Vulkan device can draw and present to the
// window" when none was refused.
int ChooseDisplayDevice(const std::vector<DisplayCandidate>& candidates, std::string* error);

// ---- the picture's place ----
// Where a picture lies in a W x H swapchain at the display aspect (width / height; not above 0
// or NaN: the whole window). Width and height as computed (the published rectangle takes at
// least 1 of each).
struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
PictureRect PictureRectFor(u32 width, u32 height, float aspect);

// One image memory barrier on the colour aspect of mip 0, layer 0, queue families ignored.
void DisplayBarrier(VkCommandBuffer cb, VkImage image, VkImageLayout from, VkImageLayout to, VkAccessFlags src_access,
                    VkAccessFlags dst_access, VkPipelineStageFlags src_stages, VkPipelineStageFlags dst_stages);
// Records the copy of width x height texels from the buffer at offset into the whole image (its
// old contents dropped), which compute shaders then sample.
void RecordUploadForCompute(VkCommandBuffer cb, VkBuffer buffer, u64 offset, VkImage image, u32 width, u32 height);
// The same from the top-left width x height of a picture in TRANSFER_SRC layout, by a blit, which
// also converts its format (B8G8R8A8 included) to the image's.
void RecordBlitForCompute(VkCommandBuffer cb, VkImage picture, VkImage image, u32 width, u32 height);

// ---- the host pictures (the reticle and the overlay) ----
// The format key a slice of converted host pixels was written for: 1 outside HDR; in HDR
// (format << 40) ^ (colour space << 20) ^ (lroundf(paper white x 10) + 2).
u64 HostPictureKey(bool hdr, VkFormat format, VkColorSpaceKHR space, float paper_white);
// The bytes a host pixel takes in a slice: 8 in HDR with R16G16B16A16_SFLOAT, else 4.
u32 HostPixelBytes(bool hdr, VkFormat format);
// `count` host pixels (0xAARRGGBB) into the swapchain's format at `to`: copied outside HDR, else
// through hdr::Bgra8ToHdr16f (R16G16B16A16_SFLOAT; scRGB in the extended sRGB linear space) or
// hdr::Bgra8ToHdrPq10.
void ConvertHostPixels(const u32* pixels, u64 count, bool hdr, VkFormat format, VkColorSpaceKHR space,
                       float paper_white, void* to);
// Where the overlay lies in a W x H window and how much of it shows: (16, 16), right-aligned at
// W - width - 16 when W > width + 32, centred when it fits; x or y back to 16 when within 16 of
// the far edge; the visible part clipped to the window (0 x 0: nothing shows).
struct OverlayPlace {
  u32 x = 0, y = 0, width = 0, height = 0;
};
OverlayPlace OverlayPlacement(u32 window_width, u32 window_height, u32 width, u32 height, bool right, bool centred);
// The reticle's copy regions: one per run of visible pixels (alpha not 0) of each row, the
// picture at (x0, y0) in the image, the slice's pixels from `slice_offset`; at most `capacity`
// regions (later runs dropped). The number of regions written.
u32 ReticleRuns(const u32* pixels, u32 width, u32 height, u32 x0, u32 y0, u64 slice_offset, u32 pixel_bytes,
                VkBufferImageCopy* regions, u32 capacity);
inline constexpr u64 kReticleSlice = 32768;
inline constexpr u64 kOverlaySlice = 7372800;
inline constexpr u32 kReticleRegions = 2048;

// The paced pictures.
inline constexpr int kPacedPictures = 4;
// A picture taken up by the pacing thread waits at most this long for its due time.
inline constexpr u64 kPacedHoldNs = 50'000'000;
// Whether the pacing thread spins for the last 0.7 ms (ZO2ZORI_SPIN, else at least four
// hardware threads; decided on the first call).
bool SpareCores();

// The frame slots.
inline constexpr int kFrameSlots = 3;
// A bounded present (a renderer picture) waits this long for its slot and for an image.
inline constexpr u64 kBoundedWaitNs = 25'000'000;

class VulkanDisplay : public SdlWindowDisplay {
 public:
  VulkanDisplay();
  ~VulkanDisplay() override;

  bool Present(const u32* pixels, u32 width, u32 height) override;
  bool PresentYuv420(const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width, u32 height,
                     bool nearest) override;
  bool PresentImage(u64 image, int layout, u32 width, u32 height) override;
  bool PresentImageAt(u64 image, int layout, u32 width, u32 height, u64 due) override;
  int HoldImage(u64 image, int layout, u32 width, u32 height) override;
  void ShowHeld(int index, u64 due) override;
  bool ShowHostPictures() override;
  bool ResetDevice() override;
  PacingStats TakePacing() override;
  double PresentsPerSecond() const override { return presents_per_second.load(); }
  void SetVsync(bool on) override;
  bool Vsync() const override { return vsync.load(); }
  void SetVrr(bool on) override;
  bool Vrr() const override { return vrr.load(); }
  void SetGpuBoost(bool on) override;
  bool GpuBoosted() const override { return boosted.load(); }
  void SetAntiAliasing(AntiAliasing mode) override { anti_aliasing.exchange(mode); }
  void SetHdr(const HdrConfig& config) override;
  HdrConfig Hdr() const override;
  bool HdrActive() const override { return hdr_active.load(); }
  bool HdrSupported() const override { return hdr_supported.load(); }
  void SetPresentObserver(std::function<void(u64 due, u64 shown, bool dropped)> observer) override;
  void SetShownObserver(std::function<void(u64 shown)> observer) override;
  void SetGpuDoneObserver(std::function<void(u64 tag, u64 done)> observer) override;
  void SetPresentTag(u64 tag) override { present_tag.exchange(tag); }
  std::string Describe() const override { return summary; }
  Gpu* SharedGpu() override;

  // The window half's flags the presents go by (public for the tests that look at them).
  using SdlWindowDisplay::closed;
  using SdlWindowDisplay::swapchain_stale;
  // The host pictures as stored (public for the tests of the drawing side's own checks).
  using SdlWindowDisplay::overlay;
  using SdlWindowDisplay::overlay_lock;
  using SdlWindowDisplay::reticle;

  // ---- creation and the device (vulkan_display.cpp) ----
  // The factory's work: volk, the window, the instance, the surface, the device choice and
  // MakeDevice; false with the last-error text set.
  bool Create(const char* title, int width, int height);
  // True for VK_SUCCESS; otherwise the failure report ("%s failed (VkResult %d)" as the last-error
  // text and on standard error, a lost device marked) and false.
  bool Check(VkResult result, const char* what);
  // The device, queue, frame slots and swapchain for `physical_device`.
  bool MakeDevice();
  u32 FindMemory(u32 type_bits, u32 property_flags) const;
  // The last failure's text.
  std::string LastError() const;
  void DestroyPostImages();
  // The CPU-picture objects of Present.
  void DestroyCpuPicture();

  // ---- the swapchain (display_swapchain.cpp) ----
  // Makes or remakes the swapchain (present_lock held, or during creation and reset); true also
  // when the window has no pixels and nothing was made.
  bool CreateSwapchain();
  // Waits for the device to be idle and destroys the swapchain and its semaphores.
  void DestroySwapchain();
  void ApplyBoost();
  void SendHdrMetadata();

  // ---- finishing (present_finish.cpp) ----
  // Records into `cmd` everything between `picture` (TRANSFER_SRC_OPTIMAL, width x height) and a
  // presentable `images[image_index]`: the picture rectangle, anti-aliasing, the clear and the
  // blit into the rectangle, the final barrier to PRESENT_SRC_KHR.
  void FinishPresent(u32 image_index, VkImage picture, u32 width, u32 height);
  // The post-processing state for these sizes; true when `post_in` and `post_out` are ready.
  bool EnsurePost(u32 in_width, u32 in_height, u32 out_width, u32 out_height);
  // Records a swapchain image (any layout) cleared to black, left in TRANSFER_DST_OPTIMAL.
  void RecordBlack(VkImage target);
  // One post pass from `picture` into `post_out` (left in TRANSFER_SRC_OPTIMAL).
  void RecordPost(VkImage picture, u32 in_width, u32 in_height, VkPipeline pipeline);
  // The copy of `picture` into `post_in` (left in SHADER_READ_ONLY_OPTIMAL), the first part of a
  // post pass and of SMAA.
  void RecordPostCopy(VkImage picture, u32 in_width, u32 in_height);
  // A buffer of `size` bytes the host fills for transfers (TRANSFER_SRC) in host-visible, coherent
  // memory, bound and mapped whole. A failure answers its result with the step through *failed;
  // what was made before it stays in the handles for the caller to release.
  enum class BufferStep { Buffer, Memory, Map };
  VkResult MakeUploadBuffer(u64 size, VkBuffer* buffer, VkDeviceMemory* memory, void** map, BufferStep* failed);
  // The step names a made image reports its failures with.
  struct DisplayImageSteps {
    const char* image;
    const char* memory;
    const char* view;
  };
  // A 2D image of one level, layer and sample, optimal tiling, in the first device-local memory
  // type it allows, bound at 0, with a colour view unless `view` is null; false with the failed
  // step reported.
  bool MakeDisplayImage(const DisplayImageSteps& steps, VkFormat image_format, VkImageUsageFlags usage, u32 width,
                        u32 height, VkImage* image, VkDeviceMemory* memory, VkImageView* view);
  // The objects of a compute stage from a sampled picture (binding 0, through a linear clamped
  // sampler) to a storage image (binding 1) with `push_bytes` of push constants: sampler, set
  // layout, a pool of the one set, the set and the pipeline layout, in that order; false with the
  // failed step reported (its handle null, the ones before it left for the caller's release).
  struct PictureStageSteps {
    const char* sampler;
    const char* set_layout;
    const char* pool;
    const char* set;
    const char* layout;
  };
  bool MakePictureStage(const PictureStageSteps& steps, u32 push_bytes, VkSampler* sampler,
                        VkDescriptorSetLayout* set_layout, VkDescriptorPool* pool, VkDescriptorSet* set,
                        VkPipelineLayout* layout);
  // Both descriptors of such a stage's set in one update.
  void WritePictureStage(VkDescriptorSet set, VkSampler sampler, VkImageView picture, VkImageView output);
  // A compute pipeline of a built-in module (entry "main", no cache); the module is destroyed once
  // the pipeline is made. False with the failed step reported.
  bool MakeComputePipeline(const char* module_name, VkPipelineLayout layout, const char* module_step,
                           const char* pipeline_step, VkPipeline* pipeline);
  // ---- SMAA (smaa.cpp) ----
  // One SMAA image with its memory and 2D view.
  struct SmaaImage {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
  };
  // The SMAA step of FinishPresent for `picture` (TRANSFER_SRC_OPTIMAL, width x height): true
  // when the anti-aliased picture is in `post_out` (TRANSFER_SRC_OPTIMAL); false with nothing
  // recorded, the picture then composed as it is.
  bool RecordSmaa(VkImage picture, u32 width, u32 height);
  // Makes SMAA image `which` (0 smaa_edges, 1 smaa_weights, 2 smaa_area, 3 smaa_search) with a 2D
  // view; false with the failure reported, what was made kept.
  bool MakeSmaaImage(int which, VkFormat image_format, u32 width, u32 height, VkImageUsageFlags usage);
  // Releases every SMAA object (the marks and the key are the reset's to clear).
  void DestroySmaa();
  // Image `which` of MakeSmaaImage, and its release.
  SmaaImage* SmaaImageAt(int which);
  void DestroySmaaImage(SmaaImage* image);

  // ---- HDR output (hdr_output.cpp) ----
  // The HDR composition of `source` (TRANSFER_SRC_OPTIMAL) into the whole of `target`, left in
  // TRANSFER_DST_OPTIMAL; false (nothing recorded) when its resources cannot be had.
  bool ComposeHdr(VkImage source, u32 source_width, u32 source_height, const PictureRect& rect, VkImage target);
  bool EnsureHdr(u32 source_width, u32 source_height);
  void DestroyHdrImages();
  void DestroyHdr();

  // ---- the reticle and the overlay (host_pictures.cpp) ----
  // Copies both onto `target` (TRANSFER_DST_OPTIMAL, left so).
  void DrawHostPictures(VkImage target);
  struct HostStaging;
  // A staging buffer for them; false, nothing left made, when it cannot be had.
  bool MakeHostStaging(u64 size, HostStaging* staging);
  void DrawReticle(VkImage target);
  void DrawOverlay(VkImage target);
  void DestroyHostStaging();

  // The picture rectangle last published.
  PictureRect PublishedRect() const {
    return {picture_x.load(), picture_y.load(), picture_width.load(), picture_height.load()};
  }

  // ---- presentation (presentation.cpp) ----
  // Picks the next slot, acquires an image and begins the slot's command buffer: true when the
  // caller must record and Submit; false with what the caller should answer in *ok.
  bool BeginPresent(u32* image_index, bool* ok);
  // Ends, submits and presents; false when the submit or the present failed.
  bool Submit(u32 image_index);
  // Submits `cmd` (waiting for the acquire, signalling the image's present semaphore and the
  // slot's fence) and presents the image: the submission's result through *submitted, the
  // present's as the answer. g_queue_lock held.
  VkResult SubmitAndPresent(u32 image_index, VkResult* submitted);
  // After a failure between a successful BeginPresent and the present: the slot's command buffer
  // is recorded again as a black picture and submitted and presented, so that the acquired image
  // goes back and the slot's fence signals (at least an empty batch that waits for the acquire
  // and signals the fence).
  void RecoverSlot(u32 image_index);
  // The CPU picture made (again) for the size and `pixels` recorded into it, for Present; false
  // with the failure reported. Waits for the other slots first (their commands read the picture).
  enum class Upload { Done, Failed, Lost };
  Upload UploadCpuPicture(const u32* pixels, u32 width, u32 height);
  // Hands the present tag, when one is set, to the GPU-done watch: an empty submission whose
  // fence signals once the GPU has finished everything before it (g_queue_lock held).
  void WatchTag();
  void StopDoneWatch();

  // ---- paced presentation (paced_present.cpp) ----
  // Copies the picture into a paced picture and queues it (or holds it): its index; -1 for a lost
  // device or a failed copy wait, -2 for a closed window or another failure.
  int CopyPaced(u64 image, int layout, u32 width, u32 height, u64 due, bool hold);
  // The four paced pictures for this size (and the pacing thread); the CopyPaced answer on failure.
  int EnsurePaced(u32 width, u32 height);
  void PresentLoop();
  void DestroyPaced();
  // Stops and joins the pacing thread (ResetDevice and the destructor).
  void StopPacing();

  // ---- the last picture (kept_picture.cpp) ----
  // What the last finished picture was read from, always a picture of the display's own: the CPU
  // picture, a paced picture, the copy of a renderer's picture (`kept`) or the movie frame. Under
  // pacing_lock; set by the presenting threads, cleared when its picture is released.
  struct LastPicture {
    enum Kind { kNone, kCpu, kPaced, kKept, kVideo } kind = kNone;
    int index = -1;  // kPaced: which
    u32 width = 0, height = 0;
  };
  LastPicture last_picture;
  void NoteLastPicture(LastPicture::Kind kind, int index, u32 width, u32 height);
  // Forgets the last picture when it is of this kind (its picture is about to go).
  void ForgetLastPicture(LastPicture::Kind kind);
  // Records the copy of a renderer's picture (TRANSFER_SRC_OPTIMAL) into `kept`, made for the size
  // when needed, left in TRANSFER_SRC_OPTIMAL; false, nothing recorded, when it cannot be made.
  bool RecordKeep(VkImage picture, u32 width, u32 height);
  void DestroyKept();

  // ---- movie frames (video_present.cpp) ----
  // The movie-frame objects for a frame of this size; false with the failure reported.
  bool EnsureVideoYuv(u32 width, u32 height);
  void DestroyVideoYuvImages();
  void DestroyVideoYuv();

  // ---- instance and device ----
  VkInstance instance = VK_NULL_HANDLE;
  VkSurfaceKHR surface = VK_NULL_HANDLE;
  VkPhysicalDevice physical_device = VK_NULL_HANDLE;
  VkDevice device = VK_NULL_HANDLE;
  u32 queue_family = 0;
  VkQueue queue = VK_NULL_HANDLE;
  VkPath path = VkPath::Vulkan13;
  bool states_in_pipelines = false;
  bool dual_source_blend = false;
  bool colorspace_ext = false;
  bool low_latency = false;
  PFN_vkSetLatencySleepModeNV set_latency_sleep_mode = nullptr;
  bool hdr_metadata_ext = false;
  PFN_vkSetHdrMetadataEXT set_hdr_metadata = nullptr;
  std::unique_ptr<VulkanGpu> shared_gpu;

  // ---- frame slots ----
  VkCommandPool command_pool = VK_NULL_HANDLE;
  VkCommandBuffer slot_commands[kFrameSlots] = {};
  VkSemaphore image_ready[kFrameSlots] = {};
  VkFence slot_done[kFrameSlots] = {};
  VkFence acquire_fence[kFrameSlots] = {};
  int slot = 0;
  VkCommandBuffer cmd = VK_NULL_HANDLE;
  VkSemaphore wait_semaphore = VK_NULL_HANDLE;
  VkFence submit_fence = VK_NULL_HANDLE;
  // The current slot's image is acquired and its work not yet submitted (what RecoverSlot looks
  // at), and `cmd` is in the recording state.
  bool slot_open = false;
  bool cmd_open = false;

  // ---- swapchain and its settings ----
  VkSwapchainKHR swapchain = VK_NULL_HANDLE;
  VkFormat format = VK_FORMAT_UNDEFINED;
  VkColorSpaceKHR color_space = VK_COLOR_SPACE_SRGB_NONLINEAR_KHR;
  VkExtent2D extent{0, 0};
  std::vector<VkImage> images;
  std::vector<VkSemaphore> present_ready;
  VkPresentModeKHR present_mode = VK_PRESENT_MODE_FIFO_KHR;
  std::atomic<bool> vsync{false};
  std::atomic<bool> vrr{false};
  std::atomic<bool> mode_changed{false};
  std::atomic<bool> boost{true};
  std::atomic<bool> boosted{false};
  std::atomic<bool> hdr{false};
  std::atomic<bool> hdr_active{false};
  std::atomic<bool> hdr_supported{false};
  std::atomic<bool> hdr_changed{false};
  std::atomic<float> hdr_peak_nits{1000.0f};
  std::atomic<float> hdr_paper_white{200.0f};

  // ---- pictures from the CPU ----
  VkBuffer cpu_staging = VK_NULL_HANDLE;
  VkDeviceMemory cpu_staging_memory = VK_NULL_HANDLE;
  void* cpu_staging_map = nullptr;
  VkImage cpu_picture = VK_NULL_HANDLE;
  VkDeviceMemory cpu_picture_memory = VK_NULL_HANDLE;
  VkExtent2D cpu_picture_size{0, 0};

  // ---- presenting ----
  std::mutex present_lock;
  bool bounded = false;
  std::mutex stats_lock;
  i64 last_present = 0;
  u64 interval_count = 0;
  double interval_sum = 0;
  double interval_sum_sq = 0;
  double interval_max = 0;
  std::atomic<double> presents_per_second{0};
  i64 rate_start = 0;
  u64 rate_presents = 0;

  // ---- paced pictures ----
  struct PacedPicture {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
    u32 width = 0, height = 0;
    u64 due = 0;
  };
  PacedPicture paced[kPacedPictures];
  VkExtent2D paced_size{0, 0};
  VkCommandPool paced_pool = VK_NULL_HANDLE;
  std::condition_variable pacing_wake;
  std::deque<int> queued;  // under pacing_lock, oldest first
  int showing = -1;
  int held = -1;
  bool stop_pacing = false;
  std::thread pacing_thread;
  // Time the pacing thread spent yielding before due times (ns), the turns it took up, and how
  // late it woke for the last picture whose deadline lay ahead (ns).
  std::atomic<u64> spin_ns{0};
  std::atomic<u64> pacing_turns{0};
  std::atomic<i64> last_wake_late_ns{0};

  // ---- observers ----
  std::mutex pacing_lock;
  std::function<void(u64, u64, bool)> present_observer;  // under pacing_lock
  std::function<void(u64)> shown_observer;               // under stats_lock
  struct DoneWatch {
    struct Entry {
      VkFence fence;
      u64 tag;
    };
    std::mutex lock;
    std::condition_variable wake;
    std::vector<Entry> pending;
    std::vector<VkFence> spare_fences;
    bool stop = false;
    std::function<void(u64, u64)> observer;
    std::thread thread;
  };
  std::unique_ptr<DoneWatch> done_watch;
  std::atomic<u64> present_tag{0};

  // ---- finishing ----
  std::atomic<AntiAliasing> anti_aliasing{AntiAliasing::None};
  VkImage post_in = VK_NULL_HANDLE;
  VkDeviceMemory post_in_memory = VK_NULL_HANDLE;
  VkImageView post_in_view = VK_NULL_HANDLE;
  VkImage post_out = VK_NULL_HANDLE;
  VkDeviceMemory post_out_memory = VK_NULL_HANDLE;
  VkImageView post_out_view = VK_NULL_HANDLE;
  VkSampler post_sampler = VK_NULL_HANDLE;
  VkDescriptorSetLayout post_set_layout = VK_NULL_HANDLE;
  VkDescriptorPool post_pool = VK_NULL_HANDLE;
  VkDescriptorSet post_set = VK_NULL_HANDLE;
  VkPipelineLayout post_layout = VK_NULL_HANDLE;
  VkPipeline fxaa_pipeline = VK_NULL_HANDLE;
  VkPipeline downsample_pipeline = VK_NULL_HANDLE;
  u32 post_key[4] = {};
  bool post_failed = false;
  // SMAA: the edge and weight images at the picture size, the area and search tables.
  SmaaImage smaa_edges, smaa_weights, smaa_area, smaa_search;
  VkSampler smaa_sampler = VK_NULL_HANDLE;
  VkDescriptorSetLayout smaa_set_layout = VK_NULL_HANDLE;
  VkDescriptorPool smaa_pool = VK_NULL_HANDLE;
  VkDescriptorSet smaa_sets[3] = {};  // edge, weight, blend
  VkPipelineLayout smaa_layout = VK_NULL_HANDLE;
  VkPipeline smaa_pipelines[3] = {};  // edge, weight, blend
  VkBuffer smaa_staging = VK_NULL_HANDLE;
  VkDeviceMemory smaa_staging_memory = VK_NULL_HANDLE;
  bool smaa_uploaded = false;
  bool smaa_failed = false;
  struct SmaaKey {
    u32 width = 0;
    u32 height = 0;
    VkImageView post_in_view = VK_NULL_HANDLE;
  } smaa_key;

  // ---- HDR output ----
  bool storage_extended_formats = false;  // the device's shaderStorageImageExtendedFormats, enabled
  VkImage hdr_input = VK_NULL_HANDLE;
  VkDeviceMemory hdr_input_memory = VK_NULL_HANDLE;
  VkImageView hdr_input_view = VK_NULL_HANDLE;
  VkImage hdr_output = VK_NULL_HANDLE;
  VkDeviceMemory hdr_output_memory = VK_NULL_HANDLE;
  VkImageView hdr_output_view = VK_NULL_HANDLE;
  VkSampler hdr_sampler = VK_NULL_HANDLE;
  VkDescriptorSetLayout hdr_set_layout = VK_NULL_HANDLE;
  VkDescriptorPool hdr_pool = VK_NULL_HANDLE;
  VkDescriptorSet hdr_set = VK_NULL_HANDLE;
  VkPipelineLayout hdr_layout = VK_NULL_HANDLE;
  VkPipeline hdr_pq_pipeline = VK_NULL_HANDLE;
  VkPipeline hdr_16f_pipeline = VK_NULL_HANDLE;
  u32 hdr_key[5] = {};
  bool hdr_failed = false;

  // ---- the reticle and the overlay: three slices each, one per frame slot ----
  struct HostStaging {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    void* map = nullptr;
    u64 slot_version[kFrameSlots] = {};
    u64 slot_key[kFrameSlots] = {};
  };
  HostStaging reticle_staging;
  HostStaging overlay_staging;
  // Slices converted (for the tests and benchmarks that count them).
  std::atomic<u64> host_conversions{0};

  // ---- the kept copy of the renderer's last direct picture ----
  VkImage kept = VK_NULL_HANDLE;
  VkDeviceMemory kept_memory = VK_NULL_HANDLE;
  VkExtent2D kept_size{0, 0};

  // ---- movie frames ----
  VkBuffer video_upload = VK_NULL_HANDLE;
  VkDeviceMemory video_upload_memory = VK_NULL_HANDLE;
  void* video_upload_map = nullptr;
  u64 video_upload_size = 0;
  struct VideoImage {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
  };
  VideoImage video_y, video_cb, video_cr, video_rgba;
  VkExtent2D video_size{0, 0};
  VideoYuvPipeline video_pipeline;
  bool video_failed = false;

 private:
  // Guards the last-error text, which the presenting threads write.
  mutable std::mutex error_lock;
  // The failure report of a step: the device marked lost for VK_ERROR_DEVICE_LOST, then the text.
  void Report(const char* what, VkResult result);
  // Destroys the post pipelines, their layout, pool, set layout and sampler.
  void DestroyPostShared();
  // The frame slots' objects and the device itself.
  void DestroyDevice();
  // Counts a picture not shown ("30 pictures not shown one after another" once).
  void Missed(const char* reason, VkResult result);
  // The present's statistics, the shown observer and the rate.
  void CountPresent(VkResult result);
  void WatchLoop(DoneWatch* watch);
};

}  // namespace ps2gpu
