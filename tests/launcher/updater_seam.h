// The updater's seam in the test programs: the REST API's base address set to a test's own
// server, and the guard that refuses every request to a host outside the loopback range (on from
// the start in every program that links the seam, so that no test can reach a real host).
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace kv2::updater::testing {

// The base address (an https URL ending in a slash) for the rest of the test; the runtime reset
// puts the real one back.
void SetApiBase(const std::string& base);
// The seconds of the file requests' low-speed limit for the rest of the test (30 otherwise).
void SetLowSpeedSeconds(int seconds);
// The release check's request limit in milliseconds for the rest of the test (8000 otherwise).
void SetCheckTimeoutMs(int milliseconds);
// The bound of a package download without a published size for the rest of the test
// (kMaxUnsizedDownloadBytes otherwise).
void SetUnsizedDownloadBytes(u64 bytes);
// Whether url's host is on the loopback range: 127.0.0.0/8, localhost or [::1].
bool IsLoopbackUrl(const std::string& url);
// How many requests the guard refused since the last reset.
int RefusedRequests();

}  // namespace kv2::updater::testing
