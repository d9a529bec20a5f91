// Version texts: trimming, the leading v, the dotted numeric head, the pre-release parts and
// their stages, and the order built from them; the package kind of this installation.
#include "game/launcher/updater_versions.h"

#include <algorithm>
#include <cstdlib>

namespace kv2::updater {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '-' || c == '.' || c == '_'; }

// A run of decimal digits from pos on, as an unsigned 64-bit number that stops growing at its
// largest value (longer runs than that do not occur in real versions). pos ends after the run.
u64 ReadDigits(const std::string& text, size_t* pos) {
  u64 value = 0;
  for (; *pos < text.size() && IsDigit(text[*pos]); ++*pos) {
    const u64 digit = static_cast<u64>(text[*pos] - '0');
    // The bound is tested before multiplying, so the product cannot wrap. With value
    // 1844674407370955161 a digit 5 still fits and gives the largest u64; a digit 6 lowers the
    // bound by one and the result stays at the largest value.
    value = value > (~u64{0} - digit) / 10 ? ~u64{0} : value * 10 + digit;
  }
  return value;
}

// numbers is empty when the text does not start with a digit; prerelease is empty for a plain
// release.
struct ParsedVersion {
  std::vector<u64> numbers;
  std::string prerelease;
};

// For example, v1.2.0-rc.1+5 gives the numbers 1, 2, 0 and the pre-release rc.1.
ParsedVersion ParseVersion(const std::string& text) {
  std::string version = StripLeadingV(text);
  const size_t plus = version.find('+');
  // The build part goes before the hyphen is searched for, so that 1.2+build-7 is not taken for a
  // pre-release.
  if (plus != std::string::npos) version.resize(plus);
  ParsedVersion parsed;
  std::string head = version;
  const size_t hyphen = version.find('-');
  if (hyphen != std::string::npos) {
    head = version.substr(0, hyphen);
    parsed.prerelease = version.substr(hyphen + 1);
  }
  size_t pos = 0;
  while (pos < head.size() && IsDigit(head[pos])) {
    parsed.numbers.push_back(ReadDigits(head, &pos));
    if (pos >= head.size() || head[pos] != '.') break;
    // A dot counts only with a digit after it: 1.2.x gives 1 and 2.
    if (pos + 1 >= head.size() || !IsDigit(head[pos + 1])) break;
    ++pos;
  }
  return parsed;
}

// Returns -1, 0 or 1. A number orders before a word; two words go by stage first.
int ComparePart(const PrereleasePart& a, const PrereleasePart& b) {
  if (a.numeric && b.numeric) {
    if (a.number != b.number) return a.number < b.number ? -1 : 1;
    return 0;
  }
  if (a.numeric != b.numeric) return a.numeric ? -1 : 1;
  const int rank_a = StageRank(a.text);
  const int rank_b = StageRank(b.text);
  if (rank_a != rank_b) return rank_a < rank_b ? -1 : 1;
  // Words of equal rank fall back to byte order, which separates the unknown ones (all rank 4) and
  // also puts a before alpha.
  const int order = a.text.compare(b.text);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; without it the literal would end after the
  // backslash.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Works on A to Z alone, independent of the locale, and leaves the bytes of UTF-8 text as they
// are.
std::string ToLowerAscii(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Trimming comes first so that a v behind white space is found; a single v is removed.
std::string StripLeadingV(std::string text) {
  text = Trim(text);
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.erase(0, 1);
  return text;
}

// Parts end at a separator and also where digits and letters meet, so RC1, rc.1 and rc-1 all give
// the word rc and the number 1.
std::vector<PrereleasePart> SplitPrerelease(const std::string& text) {
  std::vector<PrereleasePart> parts;
  size_t pos = 0;
  while (pos < text.size()) {
    if (IsSeparator(text[pos])) {
      ++pos;
      continue;
    }
    PrereleasePart part;
    if (IsDigit(text[pos])) {
      part.numeric = true;
      part.number = ReadDigits(text, &pos);
    } else {
      const size_t begin = pos;
      while (pos < text.size() && !IsSeparator(text[pos]) && !IsDigit(text[pos])) ++pos;
      part.text = ToLowerAscii(text.substr(begin, pos - begin));
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

// Expects lower case, as SplitPrerelease delivers it. An unknown word ranks after rc.
int StageRank(const std::string& text) {
  if (text == "dev") return 0;
  if (text == "alpha" || text == "a") return 1;
  if (text == "beta" || text == "b") return 2;
  if (text == "rc") return 3;
  return 4;
}

// Returns -1, 0 or 1 for a before, equal to or after b. The numbers decide first, compared as
// numbers, so 1.10 is after 1.9.
int CompareVersions(const std::string& a, const std::string& b) {
  const ParsedVersion left = ParseVersion(a);
  const ParsedVersion right = ParseVersion(b);
  const size_t count = std::max(left.numbers.size(), right.numbers.size());
  for (size_t i = 0; i < count; ++i) {
    // A missing number counts as 0, which makes 1.2 equal to 1.2.0.
    const u64 x = i < left.numbers.size() ? left.numbers[i] : 0;
    const u64 y = i < right.numbers.size() ? right.numbers[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  // With equal numbers the release comes after its pre-releases: 1.2.0-rc1 is before 1.2.0.
  if (left.prerelease.empty() || right.prerelease.empty()) {
    if (left.prerelease.empty() == right.prerelease.empty()) return 0;
    return left.prerelease.empty() ? 1 : -1;
  }
  const std::vector<PrereleasePart> x = SplitPrerelease(left.prerelease);
  const std::vector<PrereleasePart> y = SplitPrerelease(right.prerelease);
  const size_t shorter = std::min(x.size(), y.size());
  for (size_t i = 0; i < shorter; ++i) {
    if (const int order = ComparePart(x[i], y[i]); order != 0) return order;
  }
  // When all shared parts are equal the longer list is later: rc is before rc.1.
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return 0;
}

// A non-empty ZO2ZORI_TEST_VERSION takes the place of the configured version.
std::string EffectiveCurrentVersion(const Config& config) {
  const std::string test_version = Environment("ZO2ZORI_TEST_VERSION");
  return StripLeadingV(!test_version.empty() ? test_version : config.current_version);
}

// Either sign of an AppImage is enough, the configured path or the APPIMAGE variable that the
// AppImage runtime sets.
PackageKind DetectPackageKind(const Config& config) {
  if (!config.appimage_path.empty() || !Environment("APPIMAGE").empty()) return PackageKind::LinuxAppImage;
  return PackageKind::LinuxTarGz;
}

const char* PackageLabel(PackageKind kind) {
  switch (kind) {
    case PackageKind::WindowsZip: return "Windows x64 (.zip)";
    case PackageKind::LinuxTarGz: return "Linux x64 (.tar.gz)";
    case PackageKind::LinuxAppImage: return "Linux x64 (.AppImage)";
    case PackageKind::Unsupported: return "Unsupported platform";
  }
  // Reached only by a number cast to PackageKind that matches no enumerator.
  return "Unknown";
}

}  // namespace kv2::updater
