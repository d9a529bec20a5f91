// What the tests change in the updater's requests: the REST API's base address (the tests' server
// on the loopback range in place of the real one), a guard that refuses every request to another
// host, the time of the file requests' low-speed limit, the release check's time limit and the
// bound of a download without a published size. Only the tests' seam
// (tests/launcher/updater_seam.cpp) writes them; the program has no way to.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace kv2::updater::seam {

// The base address release lists are asked from and the token is tied to: "https://api.github.com/"
// unless a test set its own.
extern std::string g_api_base;
// When set, asked before a request and before each redirect the updater follows itself; false
// refuses it.
extern bool (*g_url_guard)(const std::string& url);
// A file request through curl that gets less than 1024 bytes a second for this many seconds
// ends: 30 unless a test set less.
extern int g_low_speed_seconds;
// The release check's request limit in milliseconds: 8000 unless a test set more.
extern int g_check_timeout_ms;
// The most a package download without a published size may bring: kMaxUnsizedDownloadBytes
// (updater_install.h) unless a test set less.
extern u64 g_unsized_download_bytes;

}  // namespace kv2::updater::seam
