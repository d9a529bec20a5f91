// The release check: the newest releases of the configured repository from the GitHub REST
// API, the release to offer chosen from them (the newest with a package for this installation,
// or a newer one without, so that the player can be told), and the first lines of its notes for
// the update screen. Failures are results with one sentence for the player; nothing is thrown.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "game/launcher/updater_records.h"

namespace kv2::updater {

// The largest answer the check reads: at 8 MiB the request stops ("Download cancelled.").
inline constexpr size_t kMaxReleaseListBytes = 8388608;

// Asks for the first page of 20 releases and selects from it. Blocking: for a background thread.
// The token is ZO2ZORI_GITHUB_TOKEN (none when unset). cancel (may be null) ends the request and
// its child within 100 ms, with the error "Download cancelled.".
CheckResult CheckForUpdates(const Config& config, const std::atomic<bool>* cancel = nullptr);
// The selection from a release list's JSON for the package kind.
CheckResult SelectReleaseFromJson(const std::string& body, const Config& config, PackageKind kind);
// Up to max_lines non-empty lines of Markdown release notes, heading marks removed and "- " or
// "* " list items behind a bullet.
std::vector<std::string> ExtractReleaseNotesLines(const std::string& body, size_t max_lines);

}  // namespace kv2::updater
