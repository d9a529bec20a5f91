// The CD/DVD service (RPC servers 0x80000592-0x8000059C): sector reads from the disc image into
// EE or IOP memory with the drive's transfer time, file search, disc type and readiness, and the
// time of day. Also the installation of every host IOP server at the start of a run.
#pragma once

namespace zo2zori {

// Registers, in this order, the file I/O, module loading, controller and pad, IOP heap, memory
// card and CD/DVD servers.
void InstallIopServers();

}  // namespace zo2zori
