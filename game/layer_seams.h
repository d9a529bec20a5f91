// Operations of parts not built yet that the game layer calls: the registration of the settings
// panel.
//
// layer_seams.cpp defines each one weakly, doing what the program does while its owner does not
// exist: it installs nothing. An owner's own definition replaces the weak one when it is linked;
// its declaration then moves to the owner's header and leaves this one.
#pragma once

#include "zo2zori/types.h"

namespace kv2 {

// ---- the registrations of RegisterGameOverrides ----
void RegisterSettingsPanel();

}  // namespace kv2
