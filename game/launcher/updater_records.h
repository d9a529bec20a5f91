// The plain records the launcher and the updater exchange: what the launcher tells the updater
// about this installation, one selected release, the outcome of a release check, one progress
// report of an install, the outcome of an install, and the kind of package that fits this
// installation. Value types without behaviour; each background task gets copies of its own.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace kv2::updater {

// The release package that fits an installation. On Linux only LinuxTarGz and LinuxAppImage
// occur; the other two values exist for their labels.
enum class PackageKind : int {
  WindowsZip = 0,
  LinuxTarGz = 1,
  LinuxAppImage = 2,
  Unsupported = 3,
};

struct Config {
  std::string title;            // the game's title, shown only
  std::string current_version;  // the running program's version text
  std::string product;          // first word of the user agent; the executable in a tar.gz package
  std::string repository;       // owner/name of the releases; empty: no update checks
  std::string asset_prefix;     // first part of every package file name
  std::string install_dir;      // the folder holding the installed program
  std::string appimage_path;    // the running AppImage, empty when not run from one
};

// One release as the check selected it.
struct ReleaseInfo {
  std::string tag;           // "tag_name"
  std::string version;       // the tag without a leading v
  std::string name;          // "name" when it is a string, else the tag
  std::string html_url;      // the release's web page
  std::string published_at;  // as published
  std::string body;          // the release notes (Markdown)
  bool prerelease = false;
  std::string asset_name;    // the package for this installation; empty when the release has none
  std::string asset_url;     // its "browser_download_url"
  std::string asset_api_url; // its "url"
  std::string asset_sha256;  // its "digest" without "sha256:", lower case
  std::string sums_url;      // "browser_download_url" of SHA256SUMS.txt
  std::string sums_api_url;  // "url" of SHA256SUMS.txt
  u64 asset_size = 0;        // the package's size; 0 when none was given
};

struct CheckResult {
  bool completed = false;         // the API answered with a readable release list
  bool update_available = false;  // a release was selected and orders after current_version
  bool has_release = false;       // release is valid
  std::string current_version;    // the version the check compared against
  ReleaseInfo release;
  std::string error;              // for the player when the check failed
};

// One report of a running install.
struct Progress {
  enum class Phase : int {
    None = 0,  // a default report; no report sent uses it
    Downloading = 1,
    Verifying = 2,
    Unpacking = 3,
    Installing = 4,
    Restarting = 5,
  };
  Phase phase = Phase::None;
  u64 done = 0;   // bytes downloaded so far
  u64 total = 0;  // the package's published size; 0 when none was published
  std::string message;
};

// The outcome of an install.
struct InstallResult {
  bool installed = false;   // the new files are in place
  bool cancelled = false;   // the player's cancel ended the attempt
  bool relaunched = false;  // the new program was started: the launcher closes without the game
  std::string message;      // the failure, or the note that the restart failed
};

}  // namespace kv2::updater
