// Operations of parts not built yet that the game layer calls: the button prompts' activity
// reports and style choice, and the registrations of the prompts, the cutscene skip, the high
// frame rates, the widescreen layer and the settings panel.
//
// layer_seams.cpp defines each one weakly, doing what the program does while its owner does not
// exist: it installs nothing and draws no prompt. An owner's own definition replaces the weak one
// when it is linked; its declaration then moves to the owner's header and leaves this one.
#pragma once

#include "host/window/bindings.h"
#include "host/window/window.h"
#include "zo2zori/types.h"

namespace kv2 {

// ---- button prompts ----
// A controller state the host read / keyboard or mouse input that reached the game.
void NotifyControllerActivity(const zo2zori::HostPadState& state);
void NotifyKeyboardMouseActivity();
// The style choice at every pad read of port 0, with the menu key table.
void UpdateButtonPrompts(const zo2zori::bindings::Table& menu_keys);
// The menu key table changed: keyboard prompts are drawn again.
void NotifyMenuKeysChanged(const zo2zori::bindings::Table& menu_keys);

// ---- the registrations of RegisterGameOverrides ----
void RegisterPromptOverrides();
void RegisterCutsceneSkipOverrides();
void RegisterHighFpsOverrides();
void RegisterWidescreenOverrides();
void RegisterSettingsPanel();

}  // namespace kv2
