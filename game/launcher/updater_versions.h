// The updater's small decisions: the text helpers, the ordering of version texts with their
// pre-release stages, the version the program compares releases against, and the kind of
// release package that fits this installation. Pure functions, apart from reading the
// environment variables ZO2ZORI_TEST_VERSION and APPIMAGE.
#pragma once

#include <string>
#include <vector>

#include "game/launcher/updater_records.h"
#include "zo2zori/types.h"

namespace kv2::updater {

// One part of a version's pre-release text: a number, or a lower-case word.
struct PrereleasePart {
  bool numeric = false;
  u64 number = 0;    // when numeric
  std::string text;  // when not numeric
};

// Without leading and trailing space, tab, CR and LF (nothing else counts as white space).
std::string Trim(const std::string& text);
// One plain file name: not empty, not "." or "..", no /, \ or NUL (a release's package name
// that is anything else counts as no package).
bool IsPlainFileName(const std::string& name);
// A to Z lowered, every other byte unchanged.
std::string ToLowerAscii(const std::string& text);
// Trimmed, then one leading v or V removed (only one; nothing trimmed after it).
std::string StripLeadingV(std::string text);
// The parts of a pre-release text: -, . and _ separate; digit runs are numbers, other runs
// lower-case words ("RC1" gives rc, 1).
std::vector<PrereleasePart> SplitPrerelease(const std::string& text);
// The stage of a lower-case word: dev 0, alpha or a 1, beta or b 2, rc 3, anything else 4.
int StageRank(const std::string& text);
// -1 when a orders before b, 0 when they are equal, 1 when a orders after b: the dotted numbers
// first (missing ones count as 0), then a release after its pre-releases, then the pre-release
// parts; build metadata after a plus sign is ignored.
int CompareVersions(const std::string& a, const std::string& b);
// ZO2ZORI_TEST_VERSION without its leading v when that is set and not empty, else the
// configured current version without it.
std::string EffectiveCurrentVersion(const Config& config);

// LinuxAppImage when the configuration or the environment (APPIMAGE) names a running AppImage,
// else LinuxTarGz.
PackageKind DetectPackageKind(const Config& config);
// "Windows x64 (.zip)", "Linux x64 (.tar.gz)", "Linux x64 (.AppImage)", "Unsupported platform";
// "Unknown" for any other value.
const char* PackageLabel(PackageKind kind);

}  // namespace kv2::updater
