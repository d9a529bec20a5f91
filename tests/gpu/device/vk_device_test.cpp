// Vulkan device selection: the path, score, pick and memory-type rules on synthetic devices, the
// fixed texts, the messenger's line and its life with each instance, and CreateGpu on the driver
// along all three paths in both state modes with the function table each one leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gpu/device/gpu.h"
#include "gpu/renderer/gs_renderer.h"
#include "gpu/device/vk_device.h"
#include "gpu/device/vulkan_gpu.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuTest;
using testing::ScopedEnv;


// The selection rules are tested first, as tables of made-up facts handed to plain functions, with
// environment variables set for one row at a time. The driver tests then start from the fixture's
// device, and those that need a device made under other settings drop it first. Creating a device
// also sets process-wide state: the chosen path, the state mode and the Vulkan function pointers.
// Checks on that state therefore hold for the device made last, and each row looks at it while its
// own device is alive.
constexpr u32 V(u32 major, u32 minor, u32 patch) { return VK_MAKE_API_VERSION(0, major, minor, patch); }

// ---- path choice ----

struct PathCase {
  // Printed when a row fails, since the facts alone are hard to tell apart.
  const char* what;
  VkPathFacts facts;
  // The forced level: 0 forces nothing, 1 asks for the 1.2 path and 2 for render passes.
  int legacy;
  // Asks for the states in the pipelines even where the device could set them dynamically.
  bool baked;
  // When false, only the refusal and its text are compared, and the path and states of the row
  // mean nothing.
  bool usable;
  VkPath path;
  // Expected true when asked for, and also when the 1.2 path lacks extended dynamic state.
  bool states;
  const char* why;
};

// An extension counts only when it is both listed and has its feature on. Forced to 1, a device
// without usable dynamic rendering drops on to render passes. One with dynamic rendering but no
// extended dynamic state stays on the 1.2 path with its states in pipelines. A 1.1 device goes to
// render passes whatever it lists, and 1.0 is refused under any forcing tried here.
TEST(VkDeviceSelection, PathChoiceFollowsVersionExtensionsFeaturesAndForcing) {
  // facts: version, DR listed, DR feature, EDS listed, EDS feature.
  const VkPathFacts all13{V(1, 3, 230), true, true, true, true};
  // On an unforced 1.3 device these facts must make no difference, so they are all off.
  const VkPathFacts bare13{V(1, 3, 0), false, false, false, false};
  // clang-format off
  const PathCase cases[] = {
      {"1.3 device", all13, 0, false, true, VkPath::Vulkan13, false, ""},
      {"1.3 with states forced into pipelines", all13, 0, true, true, VkPath::Vulkan13, true, ""},
      {"1.3 without any extension looks at nothing more", bare13, 0, false, true, VkPath::Vulkan13, false, ""},
      {"1.3 forced to 2", all13, 2, false, true, VkPath::Vulkan11Passes, false, ""},
      {"1.3 forced to 1 with dynamic rendering", all13, 1, false, true, VkPath::Vulkan12Dynamic, false, ""},
      {"1.3 forced to 1, dynamic rendering not listed", {V(1, 3, 0), false, true, true, true}, 1, false, true,
       VkPath::Vulkan11Passes, false, ""},
      {"1.3 forced to 1, dynamic rendering feature off", {V(1, 3, 0), true, false, true, true}, 1, false, true,
       VkPath::Vulkan11Passes, false, ""},
      {"1.3 forced to 1 without extended dynamic state", {V(1, 3, 0), true, true, false, false}, 1, false, true,
       VkPath::Vulkan12Dynamic, true, ""},
      {"1.2 with dynamic rendering, no extended dynamic state", {V(1, 2, 0), true, true, false, false}, 0, false,
       true, VkPath::Vulkan12Dynamic, true, ""},
      {"1.2 with extended dynamic state listed but off", {V(1, 2, 9), true, true, true, false}, 0, false, true,
       VkPath::Vulkan12Dynamic, true, ""},
      {"1.2 with everything", {V(1, 2, 0), true, true, true, true}, 0, false, true, VkPath::Vulkan12Dynamic, false,
       ""},
      {"1.1 cannot have dynamic rendering", {V(1, 1, 0), true, true, true, true}, 0, false, true,
       VkPath::Vulkan11Passes, false, ""},
      {"1.0 is refused", {V(1, 0, 3), true, true, true, true}, 0, false, false, VkPath::Vulkan13, false,
       "Vulkan 1.0.3, 1.1 needed"},
      {"1.0 is refused when forced too", {V(1, 0, 61), false, false, false, false}, 2, true, false,
       VkPath::Vulkan13, false, "Vulkan 1.0.61, 1.1 needed"},
  };
  // clang-format on
  for (const PathCase& c : cases) {
    VkPath path = VkPath::Vulkan13;
    bool states = false;
    // Fresh for each row, so an accepted device must leave it empty to match the row's empty text.
    std::string why;
    EXPECT_EQ(VkChoosePath(c.facts, c.legacy, c.baked, &path, &states, &why), c.usable) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
    // After a refusal the path and states are not results, so they are not compared.
    if (!c.usable) continue;
    EXPECT_EQ(path, c.path) << c.what;
    EXPECT_EQ(states, c.states) << c.what;
  }
  // The refusal needs no text pointer.
  VkPath path;
  bool states;
  // The facts left out of the braces are false, and the version alone is enough for the refusal.
  EXPECT_FALSE(VkChoosePath({V(1, 0, 0)}, 0, false, &path, &states, nullptr));
}

TEST(VkDeviceSelection, PathNames) {
  const struct {
    // A plain number rather than the enum, so that the table can hold 3 and 7, which name no path.
    // They give "?" without the suffix about states, even when states is true.
    u32 path;
    bool states;
    const char* name;
  } rows[] = {
      {0, false, "Vulkan 1.3"},
      {0, true, "Vulkan 1.3, states in pipelines"},
      {1, false, "Vulkan 1.2 + dynamic rendering"},
      {1, true, "Vulkan 1.2 + dynamic rendering, states in pipelines"},
      {2, false, "Vulkan 1.1+, render passes"},
      {2, true, "Vulkan 1.1+, render passes, states in pipelines"},
      {3, false, "?"},
      {7, true, "?"},
  };
  for (const auto& row : rows) {
    EXPECT_STREQ(VkPathName(static_cast<VkPath>(row.path), row.states), row.name) << row.path << row.states;
  }
}

TEST(VkDeviceSelection, LegacyForcingAndTheInstanceVersion) {
  const struct {
    // Null leaves the variable unset, which must act like an empty one. "2x" still counts as 2,
    // while 3 is no known level and forces nothing.
    const char* value;
    int level;
    // Either forced level lowers the instance to 1.2, and without forcing it is 1.3.
    u32 version;
  } rows[] = {
      // clang-format off
      {nullptr, 0, V(1, 3, 0)}, {"", 0, V(1, 3, 0)},  {"0", 0, V(1, 3, 0)},
      {"1", 1, V(1, 2, 0)},     {"2x", 2, V(1, 2, 0)}, {"3", 0, V(1, 3, 0)},
      // clang-format on
  };
  for (const auto& row : rows) {
    ScopedEnv env("ZO2ZORI_VK_LEGACY", row.value);
    EXPECT_EQ(VkLegacyForced(), row.level) << (row.value ? row.value : "unset");
    EXPECT_EQ(VkInstanceVersion(), row.version) << (row.value ? row.value : "unset");
  }
}

// A discrete device starts at 2 and any other kind here at 1, and a name containing the wanted
// text adds 10. So "gEfOrCe" lifts the discrete card from 2 to 12, and a named integrated device
// at 11 beats an unnamed discrete one at 2. Case is ignored, and an empty wish adds nothing
// although it is part of any name.
TEST(VkDeviceSelection, ScoresPreferDiscreteDevicesAndTheNamedOne) {
  const struct {
    VkPhysicalDeviceType type;
    const char* name;
    const char* wanted;
    int score;
  } rows[] = {
      {VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "NVIDIA GeForce RTX 3060", nullptr, 2},
      {VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, "Intel(R) UHD Graphics", nullptr, 1},
      {VK_PHYSICAL_DEVICE_TYPE_CPU, "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, 1},
      {VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "NVIDIA GeForce RTX 3060", "gEfOrCe", 12},
      {VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, "AMD Radeon(TM) Graphics", "RADEON", 11},
      {VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, "Intel(R) UHD Graphics", "geforce", 1},
      {VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, "NVIDIA GeForce RTX 3060", "", 2},
      {VK_PHYSICAL_DEVICE_TYPE_CPU, "llvmpipe (LLVM 15.0.6, 256 bits)", "llvm", 11},
  };
  for (const auto& row : rows) {
    ScopedEnv env("ZO2ZORI_GPU", row.wanted);
    VkPhysicalDeviceProperties properties{};
    properties.deviceType = row.type;
    // One byte less than the array: the zeroed structure then keeps its closing zero even for a
    // name that fills it.
    std::strncpy(properties.deviceName, row.name, sizeof properties.deviceName - 1);
    EXPECT_EQ(VkDeviceScore(properties), row.score) << row.name << " / " << (row.wanted ? row.wanted : "unset");
  }
}

TEST(VkDeviceSelection, PickTakesTheStrictlyBestUsableDeviceAndListsTheRefused) {
  // A refused candidate carries its reason, which is repeated in the text when nothing can be
  // picked.
  const VkCandidate old1{"Old GPU", false, "Vulkan 1.0.3, 1.1 needed", -1, 0};
  const VkCandidate old2{"Older GPU", false, "Vulkan 1.0.0, 1.1 needed", -1, 0};
  // Usable but without a graphics queue, marked by the -1. It can't be picked in spite of its
  // score of 2, and the passed-over list doesn't name it, because it was not refused.
  const VkCandidate compute{"Compute only", true, "", -1, 2};
  const VkCandidate integrated{"Integrated", true, "", 0, 1};
  const VkCandidate discrete_a{"Discrete A", true, "", 1, 2};
  const VkCandidate discrete_b{"Discrete B", true, "", 0, 2};
  const struct {
    std::vector<VkCandidate> list;
    // An index into the whole list, refused devices included: with the old GPU first, the
    // integrated one is 1.
    int picked;
    const char* why;
  } rows[] = {
      // clang-format off
      {{}, -1, "no Vulkan 1.1 device with a graphics queue"},
      {{old1}, -1, "no Vulkan 1.1 device with a graphics queue; passed over: Old GPU (Vulkan 1.0.3, 1.1 needed)"},
      {{old1, compute, old2}, -1,
       "no Vulkan 1.1 device with a graphics queue; passed over: Old GPU (Vulkan 1.0.3, 1.1 needed), Older GPU "
       "(Vulkan 1.0.0, 1.1 needed)"},
      {{old1, integrated}, 1, ""},
      {{integrated, discrete_a, discrete_b}, 1, ""},  // ties: the first enumerated
      {{compute, discrete_b, integrated}, 1, ""},
      // clang-format on
  };
  for (const auto& row : rows) {
    std::string why;
    EXPECT_EQ(VkPickDevice(row.list, &why), row.picked) << row.why;
    // Stays empty when a device was picked, even if others were refused on the way.
    EXPECT_EQ(why, row.why);
  }
}

TEST(VkDeviceSelection, FindMemoryTakesTheLowestTypeWithEveryFlag) {
  VkPhysicalDeviceMemoryProperties memory{};
  // Only four types exist, so bits from 4 up in a mask name nothing: 0x30 finds no type even when
  // no flags are asked for.
  memory.memoryTypeCount = 4;
  memory.memoryTypes[0].propertyFlags = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
  memory.memoryTypes[1].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
  memory.memoryTypes[2].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                        VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
  memory.memoryTypes[3].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
  // Mask 0xF gives type 1, the first local one; 0xC rules out types 0 and 1 and gives 2.
  const u32 local = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
  // With mask 0xE type 0 is ruled out although it has both flags, so type 2 is the answer. Mask
  // 0x1 with the local flag finds nothing and gives 0xFFFFFFFF.
  const u32 host = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
  const struct {
    u32 bits, flags, index;
  } rows[] = {
      {0xF, local, 1}, {0xC, local, 2}, {0x1, local, 0xFFFFFFFFu}, {0x0, 0, 0xFFFFFFFFu},
      {0x6, 0, 1},     {0xE, host, 2},  {0x30, 0, 0xFFFFFFFFu},    {0xF, host | local, 2},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FindMemoryType(memory, row.bits, row.flags), row.index) << row.bits << " " << row.flags;
  }
}

TEST(VkDeviceSelection, DirectXFactoriesAndSettings) {
  std::string why;
  EXPECT_EQ(CreateD3D11Gpu(&why), nullptr);
  EXPECT_EQ(why, "no Direct3D 11 in this build");
  // The reason is optional, so a null pointer must be accepted.
  EXPECT_EQ(CreateD3D11Gpu(nullptr), nullptr);
  // Any device will do: the factory never looks at it.
  class NoGpu : public Gpu {
    // Overriding this one method is enough to make the class concrete.
    std::string Describe() const override { return "none"; }
  } none;
  EXPECT_EQ(CreateD3D11GsRenderer(none, &why), nullptr);
  EXPECT_EQ(why, "no Direct3D 11 GS renderer in this build");

  // Zero samples are taken as one, so code that reads the setting back gets a count of at least 1
  // here.
  SetGpuMsaa(0);
  EXPECT_EQ(GpuMsaa(), 1u);
  SetGpuMsaa(4);
  EXPECT_EQ(GpuMsaa(), 4u);
  // These settings belong to the whole process, so each is put back after its check for the sake
  // of later tests.
  SetGpuMsaa(1);
  SetMeshEnhancements(5);
  EXPECT_EQ(MeshEnhancements(), 5u);
  SetMeshEnhancements(0);
  // On unless switched off, which is checked before the setter is used.
  EXPECT_TRUE(GpuEdgeReach());
  SetGpuEdgeReach(false);
  EXPECT_FALSE(GpuEdgeReach());
  SetGpuEdgeReach(true);
}

// ---- on the driver ----

class VkDeviceTest : public GpuTest {};

// The paths the driver is driven on with every forcing: lavapipe (1.3 with dynamic rendering and
// extended dynamic state) reaches all three paths and both state modes.
TEST_F(VkDeviceTest, EveryPathAndStateModeMakesAWorkingDevice) {
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &properties);
  u32 count = 0;
  // Asked twice, as Vulkan lists are: once for the count, then to fill an array of that size.
  vkEnumerateDeviceExtensionProperties(Gpu().physical_device, nullptr, &count, nullptr);
  std::vector<VkExtensionProperties> listed(count);
  vkEnumerateDeviceExtensionProperties(Gpu().physical_device, nullptr, &count, listed.data());
  const auto has = [&](const char* name) {
    for (const auto& e : listed) {
      if (std::strcmp(e.extensionName, name) == 0) return true;
    }
    return false;
  };
  // All three are needed for the table below. Without dynamic rendering a forced 1 would land on
  // render passes, and without extended dynamic state the rows with dynamic states would come out
  // with states in pipelines.
  if (properties.apiVersion < V(1, 3, 0) || !has(VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME) ||
      !has(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME)) {
    GTEST_SKIP() << properties.deviceName << " cannot be forced along every path";
  }
  // The extension goes by either of two names, and one of them is enough.
  const bool load_op_none = has("VK_KHR_load_store_op_none") || has(VK_EXT_LOAD_STORE_OP_NONE_EXTENSION_NAME);
  // The properties and the extension list were copied before this, because the fixture's device is
  // given up here.
  DropGpu();

  const struct {
    const char* legacy;
    const char* baked;
    VkPath path;
    // What the device must end up with; the environment values before it are what forces it there.
    bool states;
    const char* name;
  } rows[] = {
      {nullptr, nullptr, VkPath::Vulkan13, false, "Vulkan 1.3"},
      {nullptr, "1", VkPath::Vulkan13, true, "Vulkan 1.3, states in pipelines"},
      {"1", nullptr, VkPath::Vulkan12Dynamic, false, "Vulkan 1.2 + dynamic rendering"},
      {"1", "1", VkPath::Vulkan12Dynamic, true, "Vulkan 1.2 + dynamic rendering, states in pipelines"},
      {"2", nullptr, VkPath::Vulkan11Passes, false, "Vulkan 1.1+, render passes"},
      {"2", "1", VkPath::Vulkan11Passes, true, "Vulkan 1.1+, render passes, states in pipelines"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared before the device, so at the end of a round the device is destroyed first and the
    // variables are put back after it. The next row then starts with neither.
    ScopedEnv legacy("ZO2ZORI_VK_LEGACY", row.legacy);
    ScopedEnv baked("ZO2ZORI_VK_BAKED", row.baked);
    std::string why;
    std::unique_ptr<ps2gpu::Gpu> made = CreateGpu(&why);
    ASSERT_NE(made, nullptr) << why;
    // Only a typed view for the Vulkan members; the device still belongs to the pointer above.
    auto* gpu = dynamic_cast<VulkanGpu*>(made.get());
    ASSERT_NE(gpu, nullptr);
    EXPECT_EQ(made->api(), kGpuVulkan);
    // The device's own name followed by the path name in brackets, so the text also shows which
    // path was taken.
    EXPECT_EQ(made->Describe(), std::string(properties.deviceName) + " (" + row.name + ")");
    EXPECT_EQ(g_vk_path, row.path);
    EXPECT_EQ(g_vk_baked_states, row.states);
    // On the render pass path this depends on the extension looked up above; on the two dynamic
    // rendering paths it is expected whatever the lookup said.
    EXPECT_EQ(g_store_op_none, row.path == VkPath::Vulkan11Passes ? load_op_none : true);
    EXPECT_TRUE(g_image_format_list);

    // The function table of the path: core entry points on 1.3, the EXT forms for dynamic states
    // on the lower paths (none with states in pipelines), KHR dynamic rendering on path 1 only.
    if (row.path == VkPath::Vulkan13) {
      EXPECT_NE(vkCmdSetDepthTestEnable, nullptr);
      EXPECT_NE(vkCmdBindVertexBuffers2, nullptr);
      EXPECT_NE(vkCmdBeginRendering, nullptr);
      EXPECT_NE(vkCmdEndRendering, nullptr);
    } else {
      const bool dynamic = !row.states;
      // The pointer under the core name must hold the address of the EXT function, so recording
      // code can call one name on each path. With states in pipelines it must be null. The casts
      // let functions of different types be compared by address.
      const auto expect = [dynamic](auto pointer, auto ext, const char* name) {
        if (dynamic) {
          EXPECT_NE(ext, nullptr) << name;
          EXPECT_EQ(reinterpret_cast<void*>(pointer), reinterpret_cast<void*>(ext)) << name;
        } else {
          EXPECT_EQ(pointer, nullptr) << name;
        }
      };
      expect(vkCmdSetDepthTestEnable, vkCmdSetDepthTestEnableEXT, "vkCmdSetDepthTestEnable");
      expect(vkCmdSetDepthWriteEnable, vkCmdSetDepthWriteEnableEXT, "vkCmdSetDepthWriteEnable");
      expect(vkCmdSetDepthCompareOp, vkCmdSetDepthCompareOpEXT, "vkCmdSetDepthCompareOp");
      expect(vkCmdSetStencilTestEnable, vkCmdSetStencilTestEnableEXT, "vkCmdSetStencilTestEnable");
      expect(vkCmdSetStencilOp, vkCmdSetStencilOpEXT, "vkCmdSetStencilOp");
      expect(vkCmdBindVertexBuffers2, vkCmdBindVertexBuffers2EXT, "vkCmdBindVertexBuffers2");
      if (row.path == VkPath::Vulkan12Dynamic) {
        EXPECT_NE(vkCmdBeginRendering, nullptr);
        // The same arrangement for dynamic rendering, with the KHR functions behind the core
        // names.
        EXPECT_EQ(reinterpret_cast<void*>(vkCmdBeginRendering), reinterpret_cast<void*>(vkCmdBeginRenderingKHR));
        EXPECT_EQ(reinterpret_cast<void*>(vkCmdEndRendering), reinterpret_cast<void*>(vkCmdEndRenderingKHR));
      } else {
        // Render passes are used here, so the dynamic rendering entry points must not be filled
        // in.
        EXPECT_EQ(vkCmdBeginRendering, nullptr);
        EXPECT_EQ(vkCmdEndRendering, nullptr);
      }
    }
    // A submission on the device, waited for.
    bool recorded = false;
    // The function runs inside Record, so the flag can be checked straight away. Submit then
    // proves that the device takes work and finishes it.
    gpu->Record([&](VkCommandBuffer) { recorded = true; });
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(gpu->Submit("other"));
  }
}

TEST_F(VkDeviceTest, TheDeviceRecordChainsTheFeaturesOfEachPath) {
  const VkPhysicalDevice device = Gpu().physical_device;
  // Keeps only the two extensions that depend on the path and drops the others from the
  // comparison. Their order is kept and is part of what is compared.
  const auto names = [](const VkDeviceSetup& setup) {
    std::vector<std::string> list;
    for (const char* e : setup.extensions) {
      const std::string name = e;
      if (name == VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME || name == VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME) {
        list.push_back(name);
      }
    }
    return list;
  };
  {
    // A new record for each path, so nothing chained for one path is left over for the next. The
    // chain points at members of the record itself, so it is checked in place and not on a copy.
    VkDeviceSetup setup;
    setup.Fill(device, VkPath::Vulkan13, false);
    EXPECT_EQ(setup.features.pNext, &setup.vulkan13);
    EXPECT_EQ(setup.vulkan13.pNext, nullptr);
    EXPECT_TRUE(setup.vulkan13.dynamicRendering);
    // On 1.3 both features are core, so neither extension is asked for.
    EXPECT_TRUE(names(setup).empty());
    // Only the eight features the layer uses, each as far as the device has it.
    VkPhysicalDeviceFeatures expected{};
    expected.robustBufferAccess = setup.supported.robustBufferAccess;
    expected.dualSrcBlend = setup.supported.dualSrcBlend;
    expected.logicOp = setup.supported.logicOp;
    expected.samplerAnisotropy = setup.supported.samplerAnisotropy;
    expected.textureCompressionBC = setup.supported.textureCompressionBC;
    expected.shaderClipDistance = setup.supported.shaderClipDistance;
    expected.shaderCullDistance = setup.supported.shaderCullDistance;
    expected.shaderStorageImageExtendedFormats = setup.supported.shaderStorageImageExtendedFormats;
    // The structure is made only of VkBool32 fields and has no padding, so the bytes can be
    // compared whole. A ninth feature switched on would fail here.
    EXPECT_EQ(std::memcmp(&setup.features.features, &expected, sizeof expected), 0);
  }
  {
    VkDeviceSetup setup;
    setup.Fill(device, VkPath::Vulkan12Dynamic, false);
    EXPECT_EQ(setup.features.pNext, &setup.extended_dynamic_state);
    // The chain runs from the features to extended dynamic state and on to dynamic rendering,
    // which must end it with a null pointer.
    EXPECT_EQ(setup.extended_dynamic_state.pNext, &setup.dynamic_rendering);
    EXPECT_EQ(setup.dynamic_rendering.pNext, nullptr);
    EXPECT_TRUE(setup.extended_dynamic_state.extendedDynamicState);
    EXPECT_TRUE(setup.dynamic_rendering.dynamicRendering);
    EXPECT_EQ(names(setup), (std::vector<std::string>{VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME,
                                                      VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME}));
  }
  {
    VkDeviceSetup setup;
    setup.Fill(device, VkPath::Vulkan12Dynamic, true);
    // With states in pipelines extended dynamic state is left out of both the chain and the
    // extension list, and dynamic rendering moves up to the front.
    EXPECT_EQ(setup.features.pNext, &setup.dynamic_rendering);
    EXPECT_EQ(names(setup), (std::vector<std::string>{VK_KHR_DYNAMIC_RENDERING_EXTENSION_NAME}));
  }
  {
    VkDeviceSetup setup;
    setup.Fill(device, VkPath::Vulkan11Passes, true);
    EXPECT_EQ(setup.features.pNext, nullptr);
    EXPECT_TRUE(names(setup).empty());
    // The 1.3 structure is still part of the record, but it is neither chained nor switched on.
    EXPECT_FALSE(setup.vulkan13.dynamicRendering);
  }
}

TEST_F(VkDeviceTest, TheNamedDeviceScoresHigher) {
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(Gpu().physical_device, &properties);
  // Taken before the variable is set, as the base for the ten points checked below.
  const int plain = VkDeviceScore(properties);
  std::string part(properties.deviceName, 4);
  // Upper case proves that the match ignores case. The cast matters because toupper is undefined
  // for negative values, which a plain char can hold.
  for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ScopedEnv env("ZO2ZORI_GPU", part.c_str());
  EXPECT_EQ(VkDeviceScore(properties), plain + 10);
  std::string why;
  EXPECT_NE(CreateGpu(&why), nullptr) << why;
}

TEST_F(VkDeviceTest, WithoutADriverCreateGpuSaysSoAndPrintsNothing) {
  DropGpu();
  // The Vulkan loader knows this setting under an older and a newer name, so both point to a file
  // that doesn't exist.
  ScopedEnv icd("VK_ICD_FILENAMES", "/nonexistent/no_icd.json");
  ScopedEnv drivers("VK_DRIVER_FILES", "/nonexistent/no_icd.json");
  std::string why;
  std::unique_ptr<ps2gpu::Gpu> gpu;
  std::string printed;
  {
    zo2zori::testing::OutputCapture errors;
    gpu = CreateGpu(&why);
    // Read while the capture is still in place; the checks come after it has ended, so their own
    // messages are not caught.
    printed = errors.Text();
  }
  EXPECT_EQ(gpu, nullptr);
  // Both are right, depending on the loader: it may refuse the instance with -9,
  // VK_ERROR_INCOMPATIBLE_DRIVER, or make one that lists no devices.
  EXPECT_TRUE(why == "vkCreateInstance failed (VkResult -9)" || why == "no Vulkan 1.1 device with a graphics queue")
      << why;
  EXPECT_EQ(printed, "");
}

// The messenger goes with its instance, and the next instance gets one of its own: a planted
// hazard is reported on every device made after another one has gone.
TEST_F(VkDeviceTest, EachDeviceInTurnHasAMessengerOfItsOwn) {
  DropGpu();
  // Three rounds, so that a device is made twice after an earlier one has gone. The pointer lives
  // inside the loop, which destroys each device before the next is made.
  for (int round = 0; round < 3; ++round) {
    std::unique_ptr<VulkanGpu> gpu;
    ASSERT_NO_FATAL_FAILURE(gpu = MakeGpu());
    ASSERT_NE(gpu, nullptr);
    const u64 before = VkDebugErrors();
    bool reported;
    {
      zo2zori::testing::OutputCapture quiet;  // the planted hazard's lines are expected
      reported = testing::PlantedHazardReported(*gpu);
    }
    EXPECT_TRUE(reported) << "device " << round;
    // Takes off exactly as many errors as this round added, since the hazard was planted on
    // purpose.
    ForgiveErrors(VkDebugErrors() - before);
  }
}

TEST_F(VkDeviceTest, TheMessengerWritesOneLineWithTheLabelsInnermostFirst) {
  VkDebugUtilsLabelEXT labels[2] = {{VK_STRUCTURE_TYPE_DEBUG_UTILS_LABEL_EXT},
                                    {VK_STRUCTURE_TYPE_DEBUG_UTILS_LABEL_EXT}};
  // Vulkan hands the labels over with the oldest first, so the text must walk the array backwards
  // to give "batch < frame".
  labels[0].pLabelName = "frame";
  labels[1].pLabelName = "batch";
  VkDebugUtilsMessengerCallbackDataEXT data{VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CALLBACK_DATA_EXT};
  data.pMessageIdName = "test";
  data.pMessage = "a planted message";
  data.cmdBufLabelCount = 2;
  data.pCmdBufLabels = labels;
  // This is an extension function and is null when the instance lacks debug utils; calling it then
  // would crash.
  ASSERT_NE(vkSubmitDebugUtilsMessageEXT, nullptr);
  const u64 errors = VkDebugErrors();
  const u64 warnings = VkDebugWarnings();
  std::string printed;
  {
    zo2zori::testing::OutputCapture capture;
    vkSubmitDebugUtilsMessageEXT(Gpu().instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT,
                                 VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT, &data);
    // The second message has no labels and no text. It must print no "in" line, but still a line
    // of its own with the severity.
    data.cmdBufLabelCount = 0;
    data.pMessage = "";
    vkSubmitDebugUtilsMessageEXT(Gpu().instance, VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT,
                                 VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT, &data);
    printed = capture.Text();
  }
  EXPECT_EQ(printed, "[vulkan] warning: a planted message\n[vulkan]   in < batch < frame\n[vulkan] error: \n");
  // Each message counts once under its own severity, and the line with the labels doesn't count as
  // another.
  EXPECT_EQ(VkDebugWarnings(), warnings + 1);
  EXPECT_EQ(VkDebugErrors(), errors + 1);
  // Only the error sent above is taken off.
  ForgiveErrors(1);
}

}  // namespace
}  // namespace ps2gpu
