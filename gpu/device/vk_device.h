// Vulkan device selection, shared by the stand-alone GPU device (VulkanGpu) and the Vulkan
// display: which of three paths a physical device is driven on, how devices are scored, the
// device-creation record with the extensions and features the GPU layer enables, the re-pointing
// of the process-wide Vulkan function table (volk's global pointers) for the chosen path, and the
// optional debug messenger.
//
// The renderer reads the path and the capability flags left here in process-wide variables; they
// are written on the thread that creates the device, before any renderer thread reads them.
#pragma once

#include <volk.h>

#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

// How the renderer records passes and sets its states.
enum class VkPath : u32 {
  Vulkan13 = 0,         // dynamic rendering and extended dynamic state, core
  Vulkan12Dynamic = 1,  // 1.2 (or a 1.3 device forced lower) with VK_KHR_dynamic_rendering
  Vulkan11Passes = 2,   // classic render passes and framebuffers
};

// The path of the device in use and "states in pipelines": depth test/write/compare, stencil
// test/op and vertex strides baked into pipelines instead of set dynamically.
extern VkPath g_vk_path;
extern bool g_vk_baked_states;
// Attachments may be stored with store-op NONE / loaded with load-op NONE.
extern bool g_store_op_none;
extern bool g_load_op_none;
// VK_KHR_image_format_list is usable (Vulkan 1.2, or enabled as an extension).
extern bool g_image_format_list;
// Debug labels and object names (and the messenger) are on.
extern bool g_vk_labels;

// "Vulkan 1.3", "Vulkan 1.2 + dynamic rendering", "Vulkan 1.1+, render passes", each with
// ", states in pipelines" when the flag is set; "?" for any other path.
const char* VkPathName(VkPath path, bool states_in_pipelines);
// 1 or 2 when ZO2ZORI_VK_LEGACY starts with "1" or "2", else 0.
int VkLegacyForced();
// The apiVersion to ask the instance for: 1.2.0 with ZO2ZORI_VK_LEGACY forcing a lower path,
// else 1.3.0.
u32 VkInstanceVersion();
// 2 for a discrete GPU, else 1; plus 10 when ZO2ZORI_GPU (not empty) occurs in the device name,
// letter case ignored. The caller keeps the strictly greatest score (the first on ties).
int VkDeviceScore(const VkPhysicalDeviceProperties& properties);

// What the path choice looks at on one device.
struct VkPathFacts {
  u32 api_version = 0;
  bool dynamic_rendering_listed = false;    // VK_KHR_dynamic_rendering offered
  bool dynamic_rendering = false;           // ... and its feature on
  bool extended_dynamic_state_listed = false;  // VK_EXT_extended_dynamic_state offered
  bool extended_dynamic_state = false;      // ... and its feature on
};
// The path choice over those facts, with the legacy level (0 to 2) and the forced baked states:
// false with "Vulkan %u.%u.%u, 1.1 needed" in *why (when given) for a device below 1.1.
bool VkChoosePath(const VkPathFacts& facts, int legacy, bool baked, VkPath* path, bool* states_in_pipelines,
                  std::string* why);
// The same for a physical device, reading ZO2ZORI_VK_LEGACY and ZO2ZORI_VK_BAKED.
bool VkDevicePath(VkPhysicalDevice device, VkPath* path, bool* states_in_pipelines, std::string* why);

// One physical device as the device makers weigh it: usable (VkDevicePath) or refused with a
// reason, its first graphics queue family (-1: none) and its VkDeviceScore.
struct VkCandidate {
  std::string name;
  bool usable = false;
  std::string why;
  int graphics_family = -1;
  int score = 0;
};
// The candidate to use: the usable one with a graphics queue and the strictly greatest score
// (the first on ties); -1 when there is none, with "no Vulkan 1.1 device with a graphics queue"
// and "; passed over: <name> (<reason>), ..." for the refused ones in *why (when given).
int VkPickDevice(const std::vector<VkCandidate>& candidates, std::string* why);

// The record filled before vkCreateDevice: the feature chain (head `features`, handed over as
// pNext with pEnabledFeatures null) and the device extensions. A value-initialised record has its
// sTypes set and every pNext null; it owns nothing but its vector.
struct VkDeviceSetup {
  VkPhysicalDeviceFeatures supported{};
  VkPhysicalDeviceFeatures2 features{};
  VkPhysicalDeviceVulkan13Features vulkan13{};
  VkPhysicalDeviceDynamicRenderingFeatures dynamic_rendering{};
  VkPhysicalDeviceExtendedDynamicStateFeaturesEXT extended_dynamic_state{};
  std::vector<const char*> extensions;       // static strings
  const char* load_store_op_none = nullptr;  // the load/store-op-none extension enabled, if any

  VkDeviceSetup() {
    features.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2;
    vulkan13.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_VULKAN_1_3_FEATURES;
    dynamic_rendering.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES;
    extended_dynamic_state.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTENDED_DYNAMIC_STATE_FEATURES_EXT;
  }
  // The chain points into the record itself.
  VkDeviceSetup(const VkDeviceSetup&) = delete;
  VkDeviceSetup& operator=(const VkDeviceSetup&) = delete;

  void Fill(VkPhysicalDevice device, VkPath path, bool states_in_pipelines);
};

// Adds VK_EXT_debug_utils to the instance extensions when ZO2ZORI_VK_LABELS starts with "1" and
// the loader offers it (then g_vk_labels is set); otherwise says that it is missing.
void VkDebugExtensions(std::vector<const char*>* instance_extensions);
// Creates the process's one debug messenger (warnings and errors) after the instance exists,
// when labels are on; it writes "[vulkan] error: ..." or "[vulkan] warning: ..." lines.
void VkDebugStart(VkInstance instance);
// Destroys the messenger before its instance goes (a later instance then gets one of its own).
void VkDebugStop(VkInstance instance);
// The messenger's lines so far, errors and warnings apart (the test harness fails on errors).
u64 VkDebugErrors();
u64 VkDebugWarnings();
// ---- what the device makers (VulkanGpu, the Vulkan display) enumerate and make alike ----
// The loader's instance extensions and a physical device's extensions (empty when unknown), and
// whether such a list names one.
std::vector<VkExtensionProperties> VkInstanceExtensionList();
std::vector<VkExtensionProperties> VkDeviceExtensionList(VkPhysicalDevice device);
bool VkExtensionListed(const std::vector<VkExtensionProperties>& list, const char* name);
// The instance's physical devices and a device's queue families, in the driver's order.
std::vector<VkPhysicalDevice> VkPhysicalDeviceList(VkInstance instance);
std::vector<VkQueueFamilyProperties> VkQueueFamilyList(VkPhysicalDevice device);
// vkCreateInstance with the application's name, VkInstanceVersion() and the extensions, no layers
// (the handle null on failure).
VkResult VkMakeInstance(const char* app_name, const std::vector<const char*>& extensions, VkInstance* instance);
// vkCreateDevice with one queue of `family` at priority 1, the setup's feature chain and extensions.
VkResult VkMakeDevice(VkPhysicalDevice physical, u32 family, VkDeviceSetup& setup, VkDevice* device);
// A command pool of `family` whose buffers are reset one by one.
VkResult VkMakeCommandPool(VkDevice device, u32 family, VkCommandPool* pool);

// Records the path and flag in the globals and points the function table at the entry points of
// that path (EXT/KHR forms, or null for states baked into pipelines); right after vkCreateDevice.
void VkUseLegacyFunctions(VkPath path, bool states_in_pipelines);

}  // namespace ps2gpu
