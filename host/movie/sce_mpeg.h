// The native replacement of the guest MPEG library: host routines in place of the library's
// entry points (installed by name from the function table, or by address), a host session per
// guest decoder record with its MPEG-2 decoder and PSS demultiplexer, the game's callbacks, and
// the pictures handed to the native video frame. With native video off every replaced routine
// runs the game's own.
#pragma once

#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace zo2zori {

// Keeps the table and replaces every row named after one of the library's routines.
void InstallSceMpegOverrides(const FunctionEntry* table, u64 count);
// Replaces the routine name at guest_address; false for a null name, an address of 0 or a name
// outside the library's routines.
bool RegisterSceMpegFunction(const char* name, u32 guest_address);
// A native movie picture is shown in place of the game's: native video on, a movie session
// created and a picture on show.
bool SceMpegNativeActive();
// The game's movie player has returned: the movie is no longer shown natively.
void OnFmvPlaybackEnd();

}  // namespace zo2zori
