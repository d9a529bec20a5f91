// The game layer's tests record the launcher's registration in place of the launcher's own, so
// that its place in the installation shows: this program defines kv2::RegisterLauncher, which
// records its call in one log; the log also takes every Override with its name.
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
// Called by the recorder of RegisterLauncher after it recorded (null: nothing); StartLog clears it.
extern void (*g_on_register_launcher)();

}  // namespace kv2::test
