// The settings store: string keys with string values, kept in "pc_settings.ini". Besides the
// saved values it holds values for the current run only (--setting) and values scheduled for a
// frame of the run (--setting-at); neither ever reaches the file. The store knows no key of its
// own: every reader passes its default. Every operation may be called from any thread.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Remembers path as the settings file, empties the store and reads the file into it. A missing
// or unreadable file leaves the store empty, silently; the path is still remembered.
void LoadSettings(const std::string& path);
// The settings file's path; empty before LoadSettings.
const std::string& SettingsPath();

// The value in effect for key, or fallback.
std::string Setting(const std::string& key, const std::string& fallback);
// Whether the value in effect is "on", "1", "true" or "yes" (fallback when not set).
bool SettingOn(const std::string& key, bool fallback);

// The value takes effect at once and, when the file does not hold it already, is saved.
void SetSetting(const std::string& key, const std::string& value);
// The value takes effect for this run only; the file is untouched.
void RunSetting(const std::string& key, const std::string& value);

// The value takes effect, for this run only, when that frame begins.
void ScheduleSetting(const std::string& key, const std::string& value, u64 frame);
// Applies the values scheduled for exactly this frame, in the order they were scheduled.
void ApplyScheduledSettings(u64 frame);

}  // namespace zo2zori
