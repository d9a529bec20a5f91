// The game's own table of translated functions, kGuestFunctions, as the build makes it from the
// slice files, for tests that run translated functions for real (chain mode) and for the table
// checks. Programs that include this link zo2zori_test_game.
#pragma once

#include <vector>

#include "tests/support/guest_kit.h"
#include "tests/support/guest_manifest.h"
#include "zo2zori/dispatch.h"

namespace zo2zori::testing {

// Registers kGuestFunctions as the dispatcher's table (and applies the SDK overrides, as the
// program's start does): every translated function runs for real.
void UseGameFunctions();

// The host function of the game's row at address; a missing row or function fails the test
// and gives null.
HostFunction GameFunction(u32 address);
// Adds the game's row at address (its function, name and guest size) to a test table, for
// strict mode: only the functions added run, every other call stops the run.
void AddGameRow(GuestTable& table, u32 address);

// Runs the game's routine alone (its own row only: a call of any other stops the run) on a
// context whose registers of every kind hold marked values and on marked RAM, and checks that it
// returns with every register, the budget and every byte of RAM and the scratchpad as it found
// them: a routine that does nothing.
void ExpectChangesNothing(u32 routine);

const FunctionEntry* GameRows();
u64 GameRowCount();
// The build's slice files, and for each row of kGuestFunctions the index of its slice.
std::vector<SliceInfo> GameSlices();
const u32* GameRowSlices();

}  // namespace zo2zori::testing
