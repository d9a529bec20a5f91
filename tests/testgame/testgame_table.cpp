// The test game: the same entry and runtime as the program, with a small hand-written table of
// translated functions in place of the game's.
#include "host/game_table.h"
#include "lifted/context.h"

namespace {

// Guest entry: returns at once.
void F_00100008(lifted::Context&) {}

const zo2zori::FunctionEntry kTestFunctions[] = {
    {0x00100008, F_00100008, "entry", 8},
};

}  // namespace

namespace zo2zori {

const GameTable kGameTable = {
    kTestFunctions, sizeof kTestFunctions / sizeof kTestFunctions[0],
    "zo2zori test game", "TEST-00000", "KRVX_319.07", "0.0",
#ifdef ZO2ZORI_TESTGAME_SHA256
    ZO2ZORI_TESTGAME_SHA256,
#else
    "",
#endif
    "zo2zori-testgame", nullptr,
};

}  // namespace zo2zori
