// Scripted input and input recordings, as the command line and the run feed them.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Holds a pad button over the pad frames from-to with the given pressure; false for a button
// name it does not know ("cross", "pad2:cross", "ls_up" ...).
bool ScriptPress(const std::string& button, u64 from, u64 to, u8 value);
// Holds a host key over the pad frames from-to; false when the key text names no key code 1-254.
bool ScriptKey(const std::string& key, u64 from, u64 to);
// Adds a scripted mouse step "FRAME:X,Y[,L|R|U|D]"; false when the text does not read so.
bool ScriptMouse(const std::string& text);
// Opens path (created or emptied) as the pad input recording; false when it cannot be opened.
bool RecordInput(const std::string& path);
// Plays back a recording made with RecordInput; false when the file yields nothing.
bool ReplayInput(const std::string& path);
// Registers the controller servers 0x80001300, 0x8000131B, 0x8000131C and the pad servers
// 0x80000100, 0x80000101.
void InstallDbc();

}  // namespace zo2zori
