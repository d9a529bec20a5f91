// The game layer's registration: the one call with which the program's start-up installs the game
// layer (through the game table's register_overrides slot, game/game_table.cpp), before the run.
#pragma once

// For now the sound drivers (the native ones, game/sound/tq.h, unless KV2_SOUND_VM is set) and the
// launcher (game/launcher/launcher.h).
void RegisterGameOverrides();
