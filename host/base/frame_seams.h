// Operations of neighbouring areas that the frame end, the vertical-blank timer, the pacing, the
// profile and the window call, declared here until the areas that own them are built: the GPU
// bridge's memory sync.
//
// frame_seams.cpp defines each one weakly, with what the runtime does while the owner does not
// exist (no GPU bridge: no memory sync). The change that builds an owner's own
// definition deletes the weak one (the ctest stand_ins_link fails on kv2's link while both are
// there) and moves the declaration to the owner's header.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

// The function the GPU renderer thread calls first when it starts (null: none). The GPU layer
// defines it (gpu/device/gpu.h); it is declared here too because host/base includes only host/abi and
// host/base.
void SetRendererThreadStart(void (*start)());

}  // namespace ps2gpu

namespace zo2zori {

// ---- the GPU bridge ----
// The GS object's memory sync hook, installed by the bridge: brings GS local memory from block
// first over count blocks up to date from the GPU. Empty while no bridge installs it.
std::function<void(u32 first_block, u32 count, bool write)>& GsMemorySyncHook();

}  // namespace zo2zori
