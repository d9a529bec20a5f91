// Vulkan device selection: paths, scores, the device-creation record, the function table and the
// debug messenger (see vk_device.h).
#include "gpu/device/vk_device.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ps2gpu {

// These defaults describe the core 1.3 path. VkUseLegacyFunctions overwrites the path, the baked
// flag and g_store_op_none once a device has been made.
VkPath g_vk_path = VkPath::Vulkan13;
bool g_vk_baked_states = false;
bool g_store_op_none = true;
// Must have its final value before VkUseLegacyFunctions runs, which copies it into g_store_op_none
// on the render-pass path.
bool g_load_op_none = false;
bool g_image_format_list = true;
bool g_vk_labels = false;

namespace {

// The one messenger of the process and the instance it was made on.
VkDebugUtilsMessengerEXT g_messenger = VK_NULL_HANDLE;
// Vulkan wants a messenger destroyed through the instance that created it, so VkDebugStop compares
// against this handle.
VkInstance g_messenger_instance = VK_NULL_HANDLE;
// Atomic because the callback runs on whichever thread made the Vulkan call that raised the
// message.
std::atomic<u64> g_debug_errors{0};
std::atomic<u64> g_debug_warnings{0};

// An unset variable and an empty one both give '\0', so callers can't tell them apart and treat
// both as off.
char FirstChar(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value[0] : '\0';
}

}  // namespace

// Asks for the count first, then for the entries. A list that grew in between makes the second
// call return VK_INCOMPLETE, which counts as a failure here and gives an empty list; one that
// shrank is cut to the count written back.
std::vector<VkExtensionProperties> VkDeviceExtensionList(VkPhysicalDevice device) {
  u32 count = 0;
  if (vkEnumerateDeviceExtensionProperties(device, nullptr, &count, nullptr) != VK_SUCCESS) return {};
  std::vector<VkExtensionProperties> list(count);
  if (vkEnumerateDeviceExtensionProperties(device, nullptr, &count, list.data()) != VK_SUCCESS) return {};
  list.resize(count);
  return list;
}

std::vector<VkExtensionProperties> VkInstanceExtensionList() {
  u32 count = 0;
  if (vkEnumerateInstanceExtensionProperties(nullptr, &count, nullptr) != VK_SUCCESS) return {};
  std::vector<VkExtensionProperties> list(count);
  if (vkEnumerateInstanceExtensionProperties(nullptr, &count, list.data()) != VK_SUCCESS) return {};
  list.resize(count);
  return list;
}

// The match is exact and case-sensitive; an empty list, which also stands for a failed query,
// gives false, so an extension that can't be confirmed is treated as absent.
bool VkExtensionListed(const std::vector<VkExtensionProperties>& list, const char* name) {
  for (const VkExtensionProperties& e : list) {
    if (std::strcmp(e.extensionName, name) == 0) return true;
  }
  return false;
}

std::vector<VkPhysicalDevice> VkPhysicalDeviceList(VkInstance instance) {
  u32 count = 0;
  if (vkEnumeratePhysicalDevices(instance, &count, nullptr) != VK_SUCCESS || count == 0) return {};
  std::vector<VkPhysicalDevice> devices(count);
  // Only negative codes are errors: VK_INCOMPLETE is positive, so a device list that grew between
  // the two calls is still used with the entries that fitted.
  if (vkEnumeratePhysicalDevices(instance, &count, devices.data()) < 0) return {};
  devices.resize(count);
  return devices;
}

// The query returns no result code, so there is no failure to handle; a count of zero gives an
// empty list.
std::vector<VkQueueFamilyProperties> VkQueueFamilyList(VkPhysicalDevice device) {
  u32 count = 0;
  vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
  std::vector<VkQueueFamilyProperties> families(count);
  vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
  families.resize(count);
  return families;
}

// The create structures point at locals and at the caller's strings, which need to live only until
// vkCreateInstance returns. VkDebugExtensions has to add to the extension list before this call.
VkResult VkMakeInstance(const char* app_name, const std::vector<const char*>& extensions, VkInstance* instance) {
  VkApplicationInfo app{VK_STRUCTURE_TYPE_APPLICATION_INFO};
  app.pApplicationName = app_name;
  app.apiVersion = VkInstanceVersion();
  VkInstanceCreateInfo info{VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO};
  info.pApplicationInfo = &app;
  info.enabledExtensionCount = static_cast<u32>(extensions.size());
  info.ppEnabledExtensionNames = extensions.data();
  const VkResult r = vkCreateInstance(&info, nullptr, instance);
  if (r != VK_SUCCESS) *instance = VK_NULL_HANDLE;
  return r;
}

// The setup must have been through Fill first, or the device is made without any features or
// extensions. It must also stay in place during the call, because its chain points into itself.
VkResult VkMakeDevice(VkPhysicalDevice physical, u32 family, VkDeviceSetup& setup, VkDevice* device) {
  const float priority = 1.0f;
  VkDeviceQueueCreateInfo queue_info{VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO};
  queue_info.queueFamilyIndex = family;
  queue_info.queueCount = 1;
  queue_info.pQueuePriorities = &priority;
  VkDeviceCreateInfo device_info{VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO};
  // The features travel in the chain as VkPhysicalDeviceFeatures2, so pEnabledFeatures must stay
  // null; Vulkan forbids giving both.
  device_info.pNext = &setup.features;
  device_info.queueCreateInfoCount = 1;
  device_info.pQueueCreateInfos = &queue_info;
  device_info.enabledExtensionCount = static_cast<u32>(setup.extensions.size());
  device_info.ppEnabledExtensionNames = setup.extensions.data();
  const VkResult r = vkCreateDevice(physical, &device_info, nullptr, device);
  if (r != VK_SUCCESS) *device = VK_NULL_HANDLE;
  return r;
}

VkResult VkMakeCommandPool(VkDevice device, u32 family, VkCommandPool* pool) {
  VkCommandPoolCreateInfo info{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
  // Without this flag the buffers could be reset only all together, by resetting the whole pool.
  info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  info.queueFamilyIndex = family;
  const VkResult r = vkCreateCommandPool(device, &info, nullptr, pool);
  if (r != VK_SUCCESS) *pool = VK_NULL_HANDLE;
  return r;
}

namespace {

// Counts and prints one message. VkDebugStart subscribes to warnings and errors alone, so whatever
// is not an error is a warning. It may run on several threads at once and touches no shared state
// but the atomic counters and stderr.
VKAPI_ATTR VkBool32 VKAPI_CALL DebugCallback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                             VkDebugUtilsMessageTypeFlagsEXT,
                                             const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
  // The severity bits rise with seriousness, so comparing by size works.
  const bool error = severity >= VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
  (error ? g_debug_errors : g_debug_warnings).fetch_add(1, std::memory_order_relaxed);
  const bool labelled = data != nullptr && data->cmdBufLabelCount > 0 && data->pCmdBufLabels != nullptr;
  std::string labels;
  if (labelled) {
    // Walks from the last label to the first; testing before decrementing keeps the unsigned index
    // from wrapping below zero. Labels "Pass" and "Draw" in the array give " < Draw < Pass".
    for (u32 i = data->cmdBufLabelCount; i-- > 0;) {
      const char* name = data->pCmdBufLabels[i].pLabelName;
      labels += " < ";
      labels += name != nullptr ? name : "?";
    }
  }
  const char* message = data != nullptr && data->pMessage != nullptr ? data->pMessage : "";
  std::fprintf(stderr, "[vulkan] %s: %s%s%s\n", error ? "error" : "warning", message,
               labelled ? "\n[vulkan]   in" : "", labels.c_str());
  // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would ask for it to be
  // aborted.
  return VK_FALSE;
}

}  // namespace

const char* VkPathName(VkPath path, bool states_in_pipelines) {
  switch (path) {
    case VkPath::Vulkan13:
      return states_in_pipelines ? "Vulkan 1.3, states in pipelines" : "Vulkan 1.3";
    case VkPath::Vulkan12Dynamic:
      return states_in_pipelines ? "Vulkan 1.2 + dynamic rendering, states in pipelines"
                                 : "Vulkan 1.2 + dynamic rendering";
    case VkPath::Vulkan11Passes:
      return states_in_pipelines ? "Vulkan 1.1+, render passes, states in pipelines" : "Vulkan 1.1+, render passes";
  }
  return "?";
}

// Only the first character counts, so "10" means 1. Level 1 turns down the core 1.3 path but still
// takes dynamic rendering where the device has it; level 2 goes straight to render passes.
int VkLegacyForced() {
  const char c = FirstChar("ZO2ZORI_VK_LEGACY");
  return c == '1' ? 1 : c == '2' ? 2 : 0;
}

// Lowering the instance version doesn't lower what a device reports about itself, so VkChoosePath
// has to be given the legacy level as well.
u32 VkInstanceVersion() {
  return VkLegacyForced() != 0 ? VK_MAKE_API_VERSION(0, 1, 2, 0) : VK_MAKE_API_VERSION(0, 1, 3, 0);
}

// The bonus of 10 outweighs the device type: an integrated GPU whose name matches scores 11
// against 2 for a discrete one that doesn't. If two names match, the discrete one still wins with
// 12 against 11.
int VkDeviceScore(const VkPhysicalDeviceProperties& properties) {
  int score = properties.deviceType == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU ? 2 : 1;
  const char* wanted = std::getenv("ZO2ZORI_GPU");
  if (wanted != nullptr && wanted[0] != '\0') {
    std::string name(properties.deviceName, strnlen(properties.deviceName, sizeof properties.deviceName));
    std::string value(wanted);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find(value) != std::string::npos) score += 10;
  }
  return score;
}

// Works on the given facts alone and makes no Vulkan call. The outputs are written only when it
// returns true; on false the path and the flag keep the caller's values.
bool VkChoosePath(const VkPathFacts& facts, int legacy, bool baked, VkPath* path, bool* states_in_pipelines,
                  std::string* why) {
  bool states = baked;
  const u32 v = facts.api_version;
  if (legacy == 0 && v >= VK_MAKE_API_VERSION(0, 1, 3, 0)) {
    *path = VkPath::Vulkan13;
    *states_in_pipelines = states;
    return true;
  }
  if (v < VK_MAKE_API_VERSION(0, 1, 1, 0)) {
    if (why != nullptr) {
      char text[160];
      // Unpacks the version: the minor number is in bits 12-21 and the patch in bits 0-11, so
      // 0x00400003 prints as 1.0.3.
      std::snprintf(text, sizeof text, "Vulkan %u.%u.%u, 1.1 needed", v >> 22, (v >> 12) & 0x3ff, v & 0xfff);
      *why = text;
    }
    return false;
  }
  // Below the core 1.3 path these states come from an extension, which must be both listed and
  // switched on as a feature. Without either, states go into the pipelines even when that was not
  // asked for.
  if (!facts.extended_dynamic_state_listed || !facts.extended_dynamic_state) states = true;
  // A 1.1 device takes render passes even if it lists the extension. A 1.3 device with legacy
  // level 1 gets Vulkan12Dynamic if it lists VK_KHR_dynamic_rendering and reports the feature, and
  // Vulkan11Passes otherwise.
  const bool dynamic = v >= VK_MAKE_API_VERSION(0, 1, 2, 0) && facts.dynamic_rendering_listed &&
                       facts.dynamic_rendering;
  *path = legacy == 2 || !dynamic ? VkPath::Vulkan11Passes : VkPath::Vulkan12Dynamic;
  *states_in_pipelines = states;
  return true;
}

// Collects the facts and leaves the decision to VkChoosePath. The answer holds for this device
// only and should be what Fill is later given, since Fill enables features on the strength of it.
bool VkDevicePath(VkPhysicalDevice device, VkPath* path, bool* states_in_pipelines, std::string* why) {
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(device, &properties);
  const int legacy = VkLegacyForced();
  const bool baked = FirstChar("ZO2ZORI_VK_BAKED") == '1';
  const std::vector<VkExtensionProperties> extensions = VkDeviceExtensionList(device);
  VkPathFacts facts;
  facts.api_version = properties.apiVersion;
  // Path 0 looks at nothing more, and a device below 1.1 has no vkGetPhysicalDeviceFeatures2.
  if ((legacy != 0 || properties.apiVersion < VK_MAKE_API_VERSION(0, 1, 3, 0)) &&
      properties.apiVersion >= VK_MAKE_API_VERSION(0, 1, 1, 0)) {
    // Zeroed apart from the type, so if the driver doesn't know this structure and skips it, the
    // feature reads as off.
    VkPhysicalDeviceExtendedDynamicStateFeaturesEXT eds{
        VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_EXTENDED_DYNAMIC_STATE_FEATURES_EXT};
    VkPhysicalDeviceDynamicRenderingFeatures dr{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES};
    VkPhysicalDeviceFeatures2 features{VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2};
    features.pNext = &dr;
    dr.pNext = &eds;
    vkGetPhysicalDeviceFeatures2(device, &features);
    facts.dynamic_rendering_listed = VkExtensionListed(extensions, VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME);
    facts.dynamic_rendering = dr.dynamicRendering == VK_TRUE;
    facts.extended_dynamic_state_listed = VkExtensionListed(extensions, VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME);
    facts.extended_dynamic_state = eds.extendedDynamicState == VK_TRUE;
  }
  return VkChoosePath(facts, legacy, baked, path, states_in_pipelines, why);
}

// Returns an index into the candidates, so the caller's list must keep the same order as its
// devices. Scores 1, 2, 2 give index 1, because a later equal score doesn't replace the first.
int VkPickDevice(const std::vector<VkCandidate>& candidates, std::string* why) {
  std::string passed_over;
  int best = -1;
  int best_score = -1;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const VkCandidate& c = candidates[i];
    if (!c.usable) {
      if (!passed_over.empty()) passed_over += ", ";
      passed_over += c.name + " (" + c.why + ")";
      continue;
    }
    // A usable device without a graphics queue is skipped without being named; the "passed over"
    // text lists only the refused ones.
    if (c.graphics_family < 0) continue;
    if (c.score > best_score) {
      best_score = c.score;
      best = static_cast<int>(i);
    }
  }
  // The reason is written only on failure, so devices passed over during a successful choice go
  // unreported.
  if (best < 0 && why != nullptr) {
    *why = "no Vulkan 1.1 device with a graphics queue";
    if (!passed_over.empty()) *why += "; passed over: " + passed_over;
  }
  return best;
}

// Expects a fresh record: extensions are appended and never cleared, so a second call would list
// them twice. The path and flag must suit this device, because the features they lead to are
// requested here without another check. It also sets the process-wide g_image_format_list.
void VkDeviceSetup::Fill(VkPhysicalDevice device, VkPath path, bool states_in_pipelines) {
  const std::vector<VkExtensionProperties> listed = VkDeviceExtensionList(device);
  vkGetPhysicalDeviceFeatures(device, &supported);

  VkPhysicalDeviceFeatures& f = features.features;
  // Each feature is copied from what the device supports, since asking for an unsupported one
  // makes vkCreateDevice fail. A feature that is missing simply stays off, and the supported set
  // is kept in the record for comparison.
  f.robustBufferAccess = supported.robustBufferAccess;
  f.dualSrcBlend = supported.dualSrcBlend;
  f.logicOp = supported.logicOp;
  f.samplerAnisotropy = supported.samplerAnisotropy;
  f.textureCompressionBC = supported.textureCompressionBC;
  f.shaderClipDistance = supported.shaderClipDistance;
  f.shaderCullDistance = supported.shaderCullDistance;
  // The display's HDR composition stores into an A2B10G10R10 image.
  f.shaderStorageImageExtendedFormats = supported.shaderStorageImageExtendedFormats;

  features.pNext = nullptr;
  // In core 1.3 extended dynamic state has no feature bit to switch on, so dynamic rendering is
  // all that needs asking for. The separate dynamic-rendering structure stays out of the chain, as
  // Vulkan forbids it beside the 1.3 one.
  if (path == VkPath::Vulkan13) {
    vulkan13.dynamicRendering = VK_TRUE;
    features.pNext = &vulkan13;
  } else {
    // Holds the address of the link to fill next. With both structures the chain runs features,
    // extended_dynamic_state, dynamic_rendering; with states in pipelines dynamic_rendering hangs
    // directly on features.
    void** next = &features.pNext;
    if (!states_in_pipelines) {
      extensions.push_back(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME);
      extended_dynamic_state.extendedDynamicState = VK_TRUE;
      *next = &extended_dynamic_state;
      next = &extended_dynamic_state.pNext;
    }
    if (path == VkPath::Vulkan12Dynamic) {
      extensions.push_back(VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME);
      dynamic_rendering.dynamicRendering = VK_TRUE;
      *next = &dynamic_rendering;
    }
  }

  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(device, &properties);
  // The format list became core in 1.2, so the extension is looked for only below that. The flag
  // is assigned anew on each call, so it describes the device filled last.
  g_image_format_list = properties.apiVersion >= VK_MAKE_API_VERSION(0, 1, 2, 0);
  if (!g_image_format_list && VkExtensionListed(listed, VK_KHR_IMAGE_FORMAT_LIST_EXTENSION_NAME)) {
    extensions.push_back(VK_KHR_IMAGE_FORMAT_LIST_EXTENSION_NAME);
    g_image_format_list = true;
  }
  // Vulkan requires this extension to be enabled on any device that lists it.
  if (VkExtensionListed(listed, "VK_KHR_portability_subset")) extensions.push_back("VK_KHR_portability_subset");
  // The KHR form is preferred and the EXT form is the fallback, so at most one is enabled. Its
  // name is kept in the record so that the device maker can tell whether it got one.
  if (VkExtensionListed(listed, "VK_KHR_load_store_op_none")) {
    load_store_op_none = "VK_KHR_load_store_op_none";
  } else if (VkExtensionListed(listed, VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME)) {
    load_store_op_none = VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME;
  }
  if (load_store_op_none != nullptr) extensions.push_back(load_store_op_none);
}

// Has to run before the instance is made, since it changes the extension list. The flag it sets is
// what later lets VkDebugStart create the messenger; if the extension is missing, the program goes
// on without labels.
void VkDebugExtensions(std::vector<const char*>* instance_extensions) {
  if (FirstChar("ZO2ZORI_VK_LABELS") != '1') return;
  if (VkExtensionListed(VkInstanceExtensionList(), VK_EXT_DEBUG_UTILS_EXTENSION_NAME)) {
    instance_extensions->push_back(VK_EXT_DEBUG_UTILS_EXTENSION_NAME);
    g_vk_labels = true;
  } else {
    std::fputs("[vulkan] ZO2ZORI_VK_LABELS: no VK_EXT_debug_utils\n", stderr);
  }
}

void VkDebugStart(VkInstance instance) {
  // The function pointer is null if volk could not load the entry point. An existing messenger is
  // kept, so a second instance gets none while the first still holds it.
  if (!g_vk_labels || vkCreateDebugUtilsMessengerEXT == nullptr || g_messenger != VK_NULL_HANDLE) return;
  VkDebugUtilsMessengerCreateInfoEXT info{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
  info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT |
                         VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
  info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT |
                     VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
  info.pfnUserCallback = DebugCallback;
  // A failure here is not fatal: labels stay on and just the messages are missing. The handle is
  // put back to null so that VkDebugStop has nothing to destroy.
  if (vkCreateDebugUtilsMessengerEXT(instance, &info, nullptr, &g_messenger) != VK_SUCCESS) {
    g_messenger = VK_NULL_HANDLE;
    return;
  }
  g_messenger_instance = instance;
}

// Must be called before vkDestroyInstance. A call for an instance that doesn't own the messenger
// does nothing, so closing one instance can't take the messenger from another.
void VkDebugStop(VkInstance instance) {
  if (g_messenger == VK_NULL_HANDLE || instance != g_messenger_instance) return;
  if (vkDestroyDebugUtilsMessengerEXT != nullptr) vkDestroyDebugUtilsMessengerEXT(instance, g_messenger, nullptr);
  // Clearing both handles makes a repeated call harmless and lets VkDebugStart make a new
  // messenger.
  g_messenger = VK_NULL_HANDLE;
  g_messenger_instance = VK_NULL_HANDLE;
}

// Totals for the whole process; stopping the messenger or making a new one doesn't reset them.
u64 VkDebugErrors() { return g_debug_errors.load(std::memory_order_relaxed); }
u64 VkDebugWarnings() { return g_debug_warnings.load(std::memory_order_relaxed); }

// Volk's pointers are global, so this changes the calls of the entire process, not those of one
// device. It has to follow the loading of the table, because it copies the EXT and KHR pointers
// found there, and come before any pass is recorded.
void VkUseLegacyFunctions(VkPath path, bool states_in_pipelines) {
  g_vk_path = path;
  g_vk_baked_states = states_in_pipelines;
  // Store-op NONE comes with dynamic rendering, core or extension, so the first two paths have it.
  // Render passes need the load/store-op-none extension, whose presence g_load_op_none tells.
  g_store_op_none = path == VkPath::Vulkan11Passes ? g_load_op_none : true;
  // Core 1.3 entry points are used as loaded, even with states in pipelines, so there
  // g_vk_baked_states alone tells whether to set states dynamically. Nothing is restored either:
  // pointers replaced for an earlier path stay replaced until the table is loaded again.
  if (path == VkPath::Vulkan13) return;
  const bool dynamic = !states_in_pipelines;
  // The EXT functions take the same arguments as the core ones, so recording code can use the core
  // names on each path. With baked states the pointers are null, and g_vk_baked_states must be
  // checked before calling them.
  vkCmdSetDepthTestEnable = dynamic ? vkCmdSetDepthTestEnableEXT : nullptr;
  vkCmdSetDepthWriteEnable = dynamic ? vkCmdSetDepthWriteEnableEXT : nullptr;
  vkCmdSetDepthCompareOp = dynamic ? vkCmdSetDepthCompareOpEXT : nullptr;
  vkCmdSetStencilTestEnable = dynamic ? vkCmdSetStencilTestEnableEXT : nullptr;
  vkCmdSetStencilOp = dynamic ? vkCmdSetStencilOpEXT : nullptr;
  vkCmdBindVertexBuffers2 = dynamic ? vkCmdBindVertexBuffers2EXT : nullptr;
  // On the render-pass path both pointers become null, so passes have to be recorded with classic
  // render passes and framebuffers, as g_vk_path says.
  const bool rendering = path == VkPath::Vulkan12Dynamic;
  vkCmdBeginRendering = rendering ? vkCmdBeginRenderingKHR : nullptr;
  vkCmdEndRendering = rendering ? vkCmdEndRenderingKHR : nullptr;
}

}  // namespace ps2gpu
