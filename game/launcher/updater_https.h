// The updater's HTTPS requests, made by the external programs curl or, where curl is not
// installed, wget, with the response body read from the child's standard output; and the opening
// of a web page in the desktop's browser. Only https URLs without CR, LF or NUL are accepted.
// The GitHub token reaches the REST API alone, through a header file private to the user, never
// through a child's argument list.
#pragma once

#include <atomic>
#include <string>

#include "game/launcher/updater_process.h"
#include "game/launcher/updater_records.h"

namespace kv2::updater {

// The GitHub REST API's base address.
inline constexpr char kGitHubApiBase[] = "https://api.github.com/";
// The base address requests are built on now: kGitHubApiBase, or a test's own server.
const std::string& ApiBase();

// The messages of a request.
inline constexpr char kRefusedUrlMessage[] = "Refused non-HTTPS URL.";
inline constexpr char kCancelledMessage[] = "Download cancelled.";
inline constexpr char kNoProgramMessage[] = "Neither curl nor wget is installed on this system.";

// Begins with "https://", at least 9 characters, no carriage return, line feed or NUL.
bool UrlPassesCheck(const std::string& url);
// A request's time limit in whole seconds: timeout_ms rounded up, at least 3.
int RequestSeconds(int timeout_ms);
// "<product or kv2>/<configured version or 0.0.0> (Orvane Velloran Updater)".
std::string UserAgent(const Config& config);

// Fetches url and hands the body to sink (may be empty) piece by piece; true when the whole body
// was delivered. github_api asks for JSON with the API's version header (and a whole-request
// limit), otherwise for raw bytes. A non-empty token goes along as "Authorization: Bearer <token>"
// to URLs under ApiBase() only; one holding a control character (a line break would add header or
// start-up lines) fails such a request before anything starts. cancel (may be null) stops the
// request within 100 ms. On false, *error holds one sentence for the player: curl's own message, or
// the messages above.
bool HttpGet(const std::string& url, const std::string& user_agent, int timeout_ms, bool github_api,
             const std::atomic<bool>* cancel, const ByteSink& sink, std::string* error, const std::string& token);

// Starts xdg-open (searched on PATH) on url in a session of its own, with /dev/null for its
// standard streams, and does not wait for it. False when the URL fails the check, xdg-open is not
// on PATH or the child could not be made.
bool OpenUrlWithOs(const std::string& url);

}  // namespace kv2::updater
