// Operations of parts not built yet that the game layer calls: the native movie path's
// registration by address, its "movie shown natively" answer and its end of a movie, and the
// registration of the settings panel.
//
// layer_seams.cpp defines each one weakly, doing what the program does while its owner does not
// exist: it installs nothing and answers that no movie is shown natively. An
// owner's own definition replaces the weak one when it is linked; its declaration then moves to
// the owner's header and leaves this one.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

// ---- the native movie path ----
// Installs the native replacement of the MPEG library routine name at guest_address; true when
// installed.
bool RegisterSceMpegFunction(const char* name, u32 guest_address);
// A native movie picture is shown in place of the game's.
bool SceMpegNativeActive();
// The game's movie player returned: native movie pictures stop being shown.
void OnFmvPlaybackEnd();

}  // namespace zo2zori

namespace kv2 {

// ---- the registrations of RegisterGameOverrides ----
void RegisterSettingsPanel();

}  // namespace kv2
