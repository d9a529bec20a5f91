// The guest MPEG library's routines that the native movie path replaces.
#pragma once

#include "zo2zori/dispatch.h"

namespace zo2zori {

// Keeps the table for the native movie path and overrides every sceMpeg routine named in it.
// Registration happens before any run, so a routine it cannot replace yet is only remembered:
// CheckSceMpegOverrides, called inside the run, turns it into the run's stop.
void InstallSceMpegOverrides(const FunctionEntry* table, u64 count);
// Throws Unimplemented when the registered table names a routine the native path would replace.
void CheckSceMpegOverrides();

}  // namespace zo2zori
