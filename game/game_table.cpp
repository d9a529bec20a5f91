// The game this program runs.
#include "host/run/game_table.h"

#include "game/overrides.h"
#include "generated/guest/functions.h"

#ifndef ZO2ZORI_BOOT_SHA256
#define ZO2ZORI_BOOT_SHA256 ""
#endif

namespace zo2zori {

const GameTable kGameTable = {
    kGuestFunctions,
    kGuestFunctionCount,
    "Karvath 2",
    "KRVX-31907",
    "KRVX_319.07",
    "0.1",
    ZO2ZORI_BOOT_SHA256,
    "kv2",
    RegisterGameOverrides,
};

}  // namespace zo2zori
