// The settings store: string keys with string values, kept in "pc_settings.ini". Besides the
// saved values it holds values for the current run only (--setting) and values scheduled for a
// frame of the run (--setting-at); neither ever reaches the file. The store knows no key of its
// own: every reader passes its default. Every operation may be called from any thread.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Remembers path as the settings file, empties the store and reads the file into it. A missing
// file leaves the store empty, silently; the path is still remembered. A file that exists but
// cannot be read prints "[settings] cannot read <path>" and is not rewritten in this run, and so
// is one larger than any settings file (4 MiB, and the header line a save adds), which is not
// read at all, with a line saying so. The temporaries that saves cut short left beside the file
// ('.', its name, ".kv2-tmp-" and six letters or digits; regular files only, never through a
// link; a save holds its own locked while it lasts) are removed, and nothing else.
void LoadSettings(const std::string& path);
// The settings file's path; empty before LoadSettings.
const std::string& SettingsPath();

// The value in effect for key, or fallback.
std::string Setting(const std::string& key, const std::string& fallback);
// Whether the value in effect is "on", "1", "true" or "yes" (fallback when not set).
bool SettingOn(const std::string& key, bool fallback);

// The value takes effect at once and, when the file does not hold it already, is saved. A pair
// that would not read back as itself (a line break in the key or value; a key with '=', empty or
// starting with '#') takes effect but is never saved; a note names the key once. A save that fails
// prints SaveFailureLine and leaves the old file whole; the value stays in effect and the next save
// writes everything. A save that would make the file larger than LoadSettings reads is not made:
// a line says so, the old file stays, and the value holds for this run only (a later save writes
// the file without it). When the settings file is a symbolic link, the file it leads to is
// replaced and the link stays. False exactly when a save was due and did not happen (it failed,
// it was too large, or the file is kept because it could not be read).
bool SetSetting(const std::string& key, const std::string& value);
// "[settings] cannot write <path>": what a failed save prints on standard error.
std::string SaveFailureLine(const std::string& path);
// SetSetting with "on" or "off".
void SetSettingOn(const std::string& key, bool on);
// Removes the key (reads give the callers' defaults again); rewrites the file when it held it.
void RemoveSetting(const std::string& key);
// The lines the store said on standard error (a file refused at the load, a save that failed or
// was too large) since the last call, each with its line feed, the first 16 of them; empty when
// there were none. Start-up says them again once the log has taken over standard error: said
// before, they reached the terminal only. A later load that would say a load's line taken so
// (the run loads the file start-up loaded) does not say it again.
std::string TakeSettingsLines();
// The value takes effect for this run only; the file is untouched.
void RunSetting(const std::string& key, const std::string& value);

// The value takes effect, for this run only, when that frame begins.
void ScheduleSetting(const std::string& key, const std::string& value, u64 frame);
// Applies the values scheduled for exactly this frame, in the order they were scheduled.
void ApplyScheduledSettings(u64 frame);

}  // namespace zo2zori
