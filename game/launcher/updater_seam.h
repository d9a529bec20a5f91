// What the tests change in the updater's requests: the REST API's base address (the tests'
// server on the loopback range in place of the real one) and a guard that refuses every request
// to another host. Only the tests' seam (tests/launcher/updater_seam.cpp) writes them; the program
// has no way to.
#pragma once

#include <string>

namespace kv2::updater::seam {

// The base address release lists are asked from and the token is tied to: "https://api.github.com/"
// unless a test set its own.
extern std::string g_api_base;
// When set, asked before a request and before each redirect the updater follows itself; false
// refuses it.
extern bool (*g_url_guard)(const std::string& url);

}  // namespace kv2::updater::seam
