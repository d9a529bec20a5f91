// The game layer's entry: the one call with which the program's start-up installs the game layer
// (through the game table's register_overrides slot, game/game_table.cpp), after the table of
// translated functions is registered and before the first guest instruction runs.
#pragma once

// Installs, in this order: the movie field-kick override, the native movie path's ten MPEG
// routines, the sound drivers (the game's own IOP modules in the IOP interpreter when
// KV2_SOUND_VM is set, with any value, else the native drivers), the fast-VU default, texture
// upscaling, the controls, prompts, cutscene skip, high frame rates and widescreen, then the
// settings panel and the launcher. Called once.
void RegisterGameOverrides();
