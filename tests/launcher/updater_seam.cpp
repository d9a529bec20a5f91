// The updater's seam for the test programs: the guard goes in at static initialisation, the
// base address follows the test.
#include "tests/launcher/updater_seam.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "game/launcher/updater_https.h"
#include "game/launcher/updater_install.h"
#include "game/launcher/updater_seam.h"
#include "host/base/reset.h"

namespace kv2::updater::testing {
namespace {

std::atomic<int> g_refused{0};

// Checks one octet: one to three digits, at most 255, so 256 fails while 007 passes. The length
// limit comes first and keeps atoi from overflowing.
bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 3) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::atoi(text.c_str()) <= 255;
}

bool LoopbackGuard(const std::string& url) {
  if (IsLoopbackUrl(url)) return true;
  ++g_refused;
  std::fprintf(stderr, "[update] test guard: refused a request outside the loopback range: %s\n", url.c_str());
  return false;
}

// The constant exists for its initialiser's side effect, which sets the guard before any test
// runs.
const bool kGuardInstalled = [] {
  seam::g_url_guard = LoopbackGuard;
  return true;
}();

// Puts the guard itself back too, so a test that replaced it does not leave later ones without it.
const zo2zori::testing::ResetHook kReset("updater seam", 91, [] {
  seam::g_api_base = kGitHubApiBase;
  seam::g_url_guard = LoopbackGuard;
  seam::g_low_speed_seconds = 30;
  seam::g_check_timeout_ms = 8000;
  seam::g_unsized_download_bytes = kMaxUnsizedDownloadBytes;
  g_refused = 0;
});

}  // namespace

void SetApiBase(const std::string& base) { seam::g_api_base = base; }
void SetLowSpeedSeconds(int seconds) { seam::g_low_speed_seconds = seconds; }
void SetCheckTimeoutMs(int milliseconds) { seam::g_check_timeout_ms = milliseconds; }
void SetUnsizedDownloadBytes(u64 bytes) { seam::g_unsized_download_bytes = bytes; }

// Judges the text of the URL alone, with no name lookup; whatever does not parse counts as outside
// the range.
bool IsLoopbackUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
  if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  if (authority.rfind("[::1]", 0) == 0) return authority.size() == 5 || authority[5] == ':';
  const std::string host = authority.substr(0, authority.find(':'));
  if (host == "localhost") return true;
  size_t start = 0;
  std::string octets[4];
  for (int i = 0; i < 4; ++i) {
    const size_t dot = host.find('.', start);
    // A dot must follow the first three octets and none the fourth: 127.1 fails at i = 1,
    // 127.0.0.1.5 at i = 3.
    if ((i < 3) != (dot != std::string::npos)) return false;
    octets[i] = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!AllDigits(octets[i])) return false;
    start = dot + 1;
  }
  return octets[0] == "127";
}

int RefusedRequests() { return g_refused.load(); }

}  // namespace kv2::updater::testing
