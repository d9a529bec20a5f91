// The memory card service (RPC server 0x80000400): one card in port 0 slot 0, kept as a host
// folder (host/iop/mc2.h) whose files and folders are the card's.
#pragma once

#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// Registers the memory card server alone.
void InstallMcserv();
// The server's handler: serves the request and, with ZO2ZORI_MC_LOG set, prints an "[mc]" line.
std::vector<u8> Logged(u32 procedure, const std::vector<u8>& request);

}  // namespace zo2zori
