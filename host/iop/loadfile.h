// The module loading service (RPC server 0x80000006) and the IOP image named at an IOP reset.
#pragma once

#include <string>

namespace zo2zori {

// Registers the module loading server alone.
void InstallLoadFile();
// An IOP reset named this image: the module loader's release digits are read from it.
void UseIopImage(const std::string& path);
// The module loader's release: four ASCII digits, not NUL-terminated ("2800" at first).
const char* IopRelease();

}  // namespace zo2zori
