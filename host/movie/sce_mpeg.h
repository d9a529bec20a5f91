// The guest MPEG library's routines that the native movie path replaces.
#pragma once

#include "zo2zori/dispatch.h"

namespace zo2zori {

// Keeps the table for the native movie path and overrides every sceMpeg routine named in it.
void InstallSceMpegOverrides(const FunctionEntry* table, u64 count);

}  // namespace zo2zori
