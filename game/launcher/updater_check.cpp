// The release check's request, the release list read and walked, and the release notes' lines.
#include "game/launcher/updater_check.h"

#include <cstdlib>

#include "game/launcher/updater_https.h"
#include "game/launcher/updater_json.h"
#include "game/launcher/updater_seam.h"
#include "game/launcher/updater_versions.h"

namespace kv2::updater {

namespace seam {
// HttpGet rounds this to whole seconds: 8000 gives 8 seconds to connect and, under curl, max(10, 2
// * 8) = 16 seconds for the whole request.
int g_check_timeout_ms = 8000;
}  // namespace seam

namespace {

// The pointer leads into value's own text, so it must not outlive the parsed list; an empty string
// still gives a pointer, not null.
const std::string* StringMember(const Json& value, const char* key) {
  const Json& member = value[key];
  return member.kind == Json::Kind::String ? &member.text : nullptr;
}

std::string StringOr(const Json& value, const char* key, const std::string& fallback) {
  const std::string* text = StringMember(value, key);
  return text != nullptr ? *text : fallback;
}

// A published size in bytes: positive numbers truncated; one beyond the 64-bit range stays at
// the largest value, so that no download can match it.
u64 SizeOf(const Json& size) {
  // Written as a negation so that NaN fails too. The 0 means no published size, and
  // DownloadAndInstall then applies its own bound.
  if (size.kind != Json::Kind::Number || !(size.number > 0)) return 0;
  // Tested before the cast, because converting a double of 2^64 or more to u64 is undefined.
  if (size.number >= 18446744073709551616.0) return ~u64{0};
  return static_cast<u64>(size.number);
}

bool HasPackage(const ReleaseInfo& release) { return !release.asset_name.empty() && !release.asset_url.empty(); }

}  // namespace

CheckResult SelectReleaseFromJson(const std::string& body, const Config& config, PackageKind kind) {
  CheckResult result;
  result.current_version = EffectiveCurrentVersion(config);
  JsonReader reader(body);
  const Json list = reader.Value(0);
  if (!reader.ok || list.kind != Json::Kind::Array) {
    result.error = "GitHub returned an unexpected response.";
    return result;
  }
  // The list was readable, so an empty one also counts as a completed check, without an error.
  result.completed = true;
  const std::string suffix = kind == PackageKind::LinuxAppImage ? "-linux-x64.AppImage" : "-linux-x64.tar.gz";
  bool have_newest = false, have_packaged = false;
  ReleaseInfo newest, packaged;
  for (const Json& entry : list.items) {
    const Json& draft = entry["draft"];
    if (draft.kind == Json::Kind::Bool && draft.boolean) continue;
    const std::string* tag = StringMember(entry, "tag_name");
    if (tag == nullptr) continue;
    ReleaseInfo release;
    release.tag = *tag;
    release.version = StripLeadingV(*tag);
    if (release.version.empty()) continue;
    release.name = StringOr(entry, "name", release.tag);
    release.html_url = StringOr(entry, "html_url", "");
    release.published_at = StringOr(entry, "published_at", "");
    release.body = StringOr(entry, "body", "");
    const Json& prerelease = entry["prerelease"];
    release.prerelease = prerelease.kind == Json::Kind::Bool && prerelease.boolean;
    // With the prefix "kv2" and version 1.4.0, a tar.gz installation looks for exactly
    // "kv2-1.4.0-linux-x64.tar.gz".
    const std::string expected = config.asset_prefix + "-" + StripLeadingV(release.version) + suffix;
    const Json& assets = entry["assets"];
    if (assets.kind == Json::Kind::Array) {
      for (const Json& asset : assets.items) {
        const std::string* name = StringMember(asset, "name");
        const std::string* download = StringMember(asset, "browser_download_url");
        if (name == nullptr || download == nullptr) continue;
        const std::string* api_url = StringMember(asset, "url");
        // Assets may come in any order, so the checksum file is noted whether or not the package
        // has been seen. The API addresses are kept beside the download ones because the installer
        // uses them when a token is set.
        if (*name == "SHA256SUMS.txt") {
          release.sums_url = *download;
          if (api_url != nullptr) release.sums_api_url = *api_url;
        }
        // The expected name contains text from the tag, and the installer joins it to the stage
        // folder as a file name, so a match alone is not enough.
        if (*name == expected && IsPlainFileName(*name)) {
          release.asset_name = *name;
          release.asset_url = *download;
          if (api_url != nullptr) release.asset_api_url = *api_url;
          if (const u64 size = SizeOf(asset["size"]); size != 0) release.asset_size = size;
          const std::string* digest = StringMember(asset, "digest");
          // Lower case because the installer compares digests as plain text. With no digest here,
          // FetchExpectedSha256 turns to the checksum file.
          if (digest != nullptr && digest->compare(0, 7, "sha256:") == 0)
            release.asset_sha256 = ToLowerAscii(digest->substr(7));
        }
      }
    }
    // Only a strictly higher version replaces the held one, so of equal versions the first listed
    // stays. Prereleases compete like any other release.
    if (!have_newest || CompareVersions(release.version, newest.version) == 1) {
      newest = release;
      have_newest = true;
    }
    if (HasPackage(release) && (!have_packaged || CompareVersions(release.version, packaged.version) == 1)) {
      packaged = release;
      have_packaged = true;
    }
  }
  if (!have_newest && !have_packaged) return result;
  if (have_newest && have_packaged) {
    // With 1.5.0 lacking a package and 1.4.0 having one, 1.5.0 is chosen and its asset name stays
    // empty, which DownloadAndInstall refuses. On a tie the packaged entry wins.
    result.release = CompareVersions(packaged.version, newest.version) >= 0 ? packaged : newest;
  } else {
    result.release = have_packaged ? packaged : newest;
  }
  result.has_release = true;
  result.update_available = CompareVersions(result.release.version, result.current_version) == 1;
  return result;
}

CheckResult CheckForUpdates(const Config& config, const std::atomic<bool>* cancel) {
  CheckResult result;
  result.current_version = EffectiveCurrentVersion(config);
  if (config.repository.empty() || config.asset_prefix.empty()) {
    result.error = "GitHub repository is not configured.";
    return result;
  }
  const std::string url = ApiBase() + "repos/" + config.repository + "/releases?per_page=20";
  const char* token = std::getenv("ZO2ZORI_GITHUB_TOKEN");
  std::string body;
  const ByteSink sink = [&body](const char* data, size_t length) {
    body.append(data, length);
    // The piece is appended before the test, so body can end somewhat above the limit; returning
    // false ends the request as a failure and nothing is parsed.
    return body.size() < kMaxReleaseListBytes;
  };
  std::string error;
  if (!HttpGet(url, UserAgent(config), seam::g_check_timeout_ms, true, cancel, sink, &error,
               token != nullptr ? token : "")) {
    result.error = !error.empty() ? error : "Could not reach GitHub.";
    return result;
  }
  return SelectReleaseFromJson(body, config, DetectPackageKind(config));
}

std::vector<std::string> ExtractReleaseNotesLines(const std::string& body, size_t max_lines) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (lines.size() < max_lines && start <= body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = Trim(body.substr(start, end - start));
    // On the last line end is body.size(), so start passes it and the loop ends.
    start = end + 1;
    if (line.empty()) continue;
    // A line of nothing but '#' is erased whole and then skipped; "## Fixes" becomes "Fixes" after
    // the second Trim.
    line.erase(0, line.find_first_not_of('#') == std::string::npos ? line.size() : line.find_first_not_of('#'));
    line = Trim(line);
    if (line.empty()) continue;
    // Indentation is already trimmed, so nested items come out at the same level. The three bytes
    // are the UTF-8 bullet.
    if (line.compare(0, 2, "- ") == 0 || line.compare(0, 2, "* ") == 0) line = "\xE2\x80\xA2 " + Trim(line.substr(2));
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kv2::updater
