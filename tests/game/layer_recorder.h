// The game layer's tests stand in for the parts of the layer that are not built yet (the feature
// registrations, the settings panel and the launcher): this program defines them, and each
// records its call in one log, which also takes every Override with its description. When a part
// is built, its recorder here goes and its test takes the part's own effects instead.
#pragma once

#include <string>
#include <vector>

namespace kv2::test {

// The calls so far, in order: "Override 0x0026B320 KV2 FMV: ...", "Override 0x0028EA78
// sceMpegInit", "RegisterCutsceneSkipOverrides", ...
std::vector<std::string>& Log();
// Starts a new log, with Override calls recorded from now on.
void StartLog();
// The entries of the log that begin with prefix.
std::vector<std::string> Entries(const std::string& prefix);
// While quiet, the recorders record nothing (and allocate nothing).
void Quiet(bool quiet);
bool Recording();

}  // namespace kv2::test
