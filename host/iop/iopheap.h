// The IOP heap service (RPC server 0x80000003): blocks of IOP memory from the IOP model's heap,
// and disc files loaded into IOP memory.
#pragma once

namespace zo2zori {

// Registers the IOP heap server alone.
void InstallIopHeap();

}  // namespace zo2zori
