// The host's IOP services, as the run installs them.
#pragma once

namespace zo2zori {

// Registers the file I/O, module loading, controller, pad, IOP heap, memory card and CD/DVD
// servers.
void InstallIopServers();

}  // namespace zo2zori
