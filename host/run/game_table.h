// What the program's entry takes from the separately linked game library: the table of
// translated functions and the game's identity. The test game links its own.
#pragma once

#include "zo2zori/dispatch.h"

namespace zo2zori {

struct GameTable {
  const FunctionEntry* functions;  // sorted by guest address
  u64 function_count;
  const char* title;
  const char* serial;        // shown to the player
  const char* boot_file;     // the boot executable's name on the disc
  const char* version;
  const char* boot_sha256;   // expected SHA-256 of the boot executable, lower-case hex (may be empty)
  const char* data_folder;   // name of the per-user data folder
  void (*register_overrides)();  // the game layer's overrides; null when there is none
};

extern const GameTable kGameTable;

}  // namespace zo2zori
