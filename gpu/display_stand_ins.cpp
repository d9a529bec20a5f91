// The displays not built yet, each defined weakly with what the program does without it; the
// display's own definition replaces it when it is linked (and this file loses its entry).
#include "gpu/display.h"

namespace ps2gpu {

// No Vulkan display: the window falls back to the plain SDL display and says why.
__attribute__((weak)) std::unique_ptr<Display> CreateVulkanDisplay(const char*, int, int, std::string* why) {
  if (why != nullptr) *why = "the Vulkan display is not built yet";
  return nullptr;
}

}  // namespace ps2gpu
