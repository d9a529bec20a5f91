// The updater's install: the package of a selected release downloaded and hashed as it arrives,
// its size and SHA-256 checked against what the same release publishes, then put in place. An
// AppImage is downloaded beside itself and renamed over itself; a tar.gz package is listed and
// checked for unsafe paths, unpacked into a staging folder and copied over the install folder
// file by file, each replaced file backed up first, so that a failure puts every file back. The
// new program is started afterwards. Also the checks and the tidying around it: whether this
// installation can be updated in place, and the leftovers of earlier updates removed at start.
//
// Nothing is moved into place or started before the digest has matched: a release that
// publishes no digest for its package is refused. The digest proves the download is the file
// the release names, not who published the release.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

#include "game/launcher/updater_records.h"

namespace kv2::updater {

// The file names beside the program.
inline constexpr char kStageFolder[] = ".update-stage";
inline constexpr char kTempSuffix[] = ".update.tmp";
inline constexpr char kBackupSuffix[] = ".update.bak";
inline constexpr char kSumsFileName[] = "SHA256SUMS.txt";

// The largest tar listing and checksum file held in memory.
inline constexpr size_t kMaxListingBytes = 4194304;
inline constexpr size_t kMaxSumsBytes = 1048576;
// The most a download whose size the release does not publish may bring: far above any package.
inline constexpr u64 kMaxUnsizedDownloadBytes = u64{2} << 30;

// The messages the launcher and the tests compare with.
inline constexpr char kNoPackageMessage[] = "This release does not include a package for your platform.";
inline constexpr char kNoDigestMessage[] =
    "No SHA-256 checksum was published for this release, so the update was not installed.";
inline constexpr char kDigestMismatchMessage[] = "SHA-256 checksum mismatch. The download may be corrupted.";
inline constexpr char kUnsafePathMessage[] = "Archive contains an unsafe path.";
inline constexpr char kSymlinkMessage[] = "Update archive contains an unexpected symlink.";
inline constexpr char kDownloadCancelledMessage[] = "Update download cancelled.";

// Downloads, verifies and installs release, then starts the new program. Blocking: for the
// install thread. progress (may be empty) gets every report; cancel is honoured while the package
// and the checksum file download and right after each. A program that would not start (see
// updater_program.h) is refused with the installation kept; the package's copies of the player's
// data beside the program (settings, memory card, logs, texture pack, GPU caches, the disc images
// at its top and the image the "disc" setting names) are not installed. What the install renames
// into place is on the disk before the rename, and the rename with its folder after it.
InstallResult DownloadAndInstall(const Config& config, const ReleaseInfo& release, const std::atomic<bool>& cancel,
                                 const std::function<void(const Progress&)>& progress);
// Whether the folder an install writes to is writable; on false *why (may be null) says why.
bool CanInstallInPlace(const Config& config, std::string* why);
// Removes the regular files *.old, "update" and ".update-stage" in the install folder, errors
// ignored; only when the folder holds this running program as `product` (a folder shared with
// other files keeps its own *.old files). Symbolic links are removed, never followed.
void TidyUpdateLeftovers(const Config& config);
// One line of a tar listing: no leading / or \, no drive letter, no ".." piece.
bool IsSafeArchiveEntry(const std::string& entry);
// The digest, lower-case hex, for asset_name in the text of a SHA-256 checksum listing ("hex  name",
// "hex *name", "hex ./name"); empty when no line names it.
std::string FindSha256InSums(const std::string& sums, const std::string& asset_name);
// The digest the release publishes for its package: the API's, else its line in the release's
// SHA256SUMS.txt fetched over HTTPS; empty when there is none.
std::string FetchExpectedSha256(const Config& config, const ReleaseInfo& release, const std::atomic<bool>& cancel);
// Copies every regular file under from to the same place under to, each staged as
// file.update.tmp and renamed over file, whose old copy waits in file.update.bak. Refuses any
// symbolic link. On failure every replaced file is put back and every new one removed.
bool InstallTreePosix(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error);
// Starts executable in a session of its own, in its folder, without waiting for it; from an
// AppImage, without APPIMAGE, APPDIR, ARGV0 and OWD. The child's environment marks its start as
// the updater's (zo2zori::kRelaunchedVariable), and this process's memory-card lock is given up
// for it before it starts. True when the child was made.
bool RelaunchPosix(const std::string& executable, bool from_appimage);

}  // namespace kv2::updater
