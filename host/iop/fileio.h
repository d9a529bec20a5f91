// The file I/O service (RPC server 0x80000001): files of the disc image, opened by "cdrom" paths,
// read into guest memory.
#pragma once

namespace zo2zori {

// Registers the file I/O server alone.
void InstallFileIo();

}  // namespace zo2zori
