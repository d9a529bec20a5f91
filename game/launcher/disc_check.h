// The disc image check: is there a file at the path, does the disc reader open it, does its
// SYSTEM.CNF name a boot executable, is that the one this program was built for, and does its
// SHA-256 equal the expected digest. Every outcome is a state with one sentence for the player;
// nothing is thrown and nothing is logged.
#pragma once

#include <string>

#include "host/run/host.h"
#include "zo2zori/types.h"

namespace kv2 {

// With the word the title screen shows for each (DiscStateWord).
enum class DiscState : int {
  NotSet = 0,      // "NOT SET": no path
  Checking = 1,    // "CHECKING": a check of the path is running
  NotFound = 2,    // "NOT FOUND": no regular file at the path
  WrongDisc = 3,   // "WRONG DISC": not a PlayStation 2 game disc, another game's, or no boot executable
  BadDump = 4,     // "BAD DUMP": the boot executable's SHA-256 differs from the expected one
  Unreadable = 5,  // "UNREADABLE": not a disc image the reader can open
  Verified = 6,    // "VERIFIED": ready to play
};

// The status word of a state; a value outside 0 to 6 reads "NOT SET".
const char* DiscStateWord(DiscState state);

inline constexpr const char* kChooseDiscMessage = "Choose your disc image (.iso, .chd, or a .cue with its .bin).";

struct DiscInfo {
  DiscState state = DiscState::NotSet;
  std::string path;         // the path examined
  u64 size_bytes = 0;       // when size_known
  bool size_known = false;
  std::string boot_name;    // from SYSTEM.CNF, without device, leading slashes or version
  std::string region;       // "NTSC-U", "PAL", "NTSC-J" or empty
  std::string boot_sha256;  // 64 lower-case hex digits; empty when not computed
  std::string message = kChooseDiscMessage;
};

// The check of path against the expected boot executable name and digest (either may be empty,
// which skips its test). Self-contained: any thread; blocks for the reads and the hash.
DiscInfo InspectDisc(const std::string& path, const std::string& boot_name, const std::string& boot_sha256);

// The image the launcher starts with: the context's disc, else the setting "disc" (a relative
// one under the program folder), else the first image in the data folder, the program folder
// and the current folder (in that order, entries as listed) that the check verifies. Empty when
// there is none; then refused (when given) holds the check of the first image the search
// examined and did not take (its path empty when there was none), so that the launcher can show
// the player which image is there and why it cannot be used.
std::string FindDiscAtStart(const zo2zori::LauncherContext& context, DiscInfo* refused = nullptr);

}  // namespace kv2
