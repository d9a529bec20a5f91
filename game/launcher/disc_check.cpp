// The disc image check and the search for an image at the launcher's start.
#include "game/launcher/disc_check.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "game/launcher/ui_strings.h"
#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/disc/disc.h"

namespace kv2 {
namespace {

namespace fs = std::filesystem;

// Judges whether a file is the disc image this program can start from, and searches for one at
// start-up. InspectDisc runs its tests in a fixed order (regular file, readable volume, boot path,
// boot name, digest) and returns through With at the first that fails, so the fields filled before
// that point reach the caller and the later ones keep their defaults. FindDiscAtStart returns a
// configured path without examining it and runs InspectDisc only on the files it lists itself.
// Nothing is kept between calls.
DiscInfo With(DiscInfo info, DiscState state, std::string message) {
  info.state = state;
  info.message = std::move(message);
  return info;
}

std::string Region(const std::string& boot_name) {
  if (boot_name.size() <= 3) return {};
  const std::string prefix = ui::ToUpper(boot_name.substr(0, 4));
  if (prefix == "SLUS" || prefix == "SCUS") return "NTSC-U";
  if (prefix == "SLES" || prefix == "SCES") return "PAL";
  if (prefix == "SLPS" || prefix == "SLPM" || prefix == "SCPS") return "NTSC-J";
  return {};
}

bool IsImageName(const fs::path& path) {
  std::string extension = path.extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // non-ASCII byte in a plain char can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".iso" || extension == ".chd" || extension == ".bin" || extension == ".cue";
}

}  // namespace

const char* DiscStateWord(DiscState state) {
  switch (state) {
    case DiscState::Checking: return "CHECKING";
    case DiscState::NotFound: return "NOT FOUND";
    case DiscState::WrongDisc: return "WRONG DISC";
    case DiscState::BadDump: return "BAD DUMP";
    case DiscState::Unreadable: return "UNREADABLE";
    case DiscState::Verified: return "VERIFIED";
    default: return "NOT SET";
  }
}

DiscInfo InspectDisc(const std::string& path, const std::string& boot_name, const std::string& boot_sha256) {
  DiscInfo info;
  info.path = path;
  if (path.empty()) return info;
  std::error_code error;
  // The status follows symbolic links, so a link to an image passes. With the error code argument,
  // a missing or unreachable path gives a type that isn't regular instead of an exception.
  if (!fs::is_regular_file(fs::status(path, error))) {
    return With(std::move(info), DiscState::NotFound, "There's no file at that path.");
  }
  const std::uintmax_t size = fs::file_size(path, error);
  // A failed size query doesn't end the check; size_known just stays false.
  if (!error) {
    info.size_bytes = size;
    info.size_known = true;
  }
  zo2zori::Disc disc;
  // The reader takes any file as a plain image; one without an ISO 9660 volume is none either.
  if (!disc.Open(path) || !disc.Find("", nullptr)) {
    return With(std::move(info), DiscState::Unreadable, "This file isn't a disc image the launcher can read.");
  }
  std::string cnf_refused;
  const std::string boot_path = disc.BootPath(&cnf_refused);
  // Tested before the empty path, so that a stated reason wins over the general message below.
  if (!cnf_refused.empty()) {
    return With(std::move(info), DiscState::WrongDisc, "This disc's " + cnf_refused + ".");
  }
  if (boot_path.empty()) {
    return With(std::move(info), DiscState::WrongDisc,
                "This isn't a PlayStation 2 game disc (no SYSTEM.CNF BOOT2 line).");
  }
  // Cuts the version: "\KRVX_319.07;1" becomes "\KRVX_319.07", and the loop after it drops the
  // slash. Without a ';' find gives npos and the whole path is kept.
  std::string name = boot_path.substr(0, boot_path.find(';'));
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
  info.boot_name = name;
  info.region = Region(name);
  if (!boot_name.empty() && ui::ToUpper(name) != ui::ToUpper(boot_name)) {
    return With(std::move(info), DiscState::WrongDisc,
                "This is another game's disc (" + name + "). The port needs " + boot_name + ".");
  }
  if (!boot_sha256.empty()) {
    // The file is looked up by the full boot_path, not by the shortened name. The digest goes
    // straight into info, so a BadDump result carries it too.
    if (!disc.FileSha256(boot_path, &info.boot_sha256)) {
      return With(std::move(info), DiscState::WrongDisc,
                  "This disc names " + name + " in SYSTEM.CNF, but the file is missing.");
    }
    if (ui::ToUpper(info.boot_sha256) != ui::ToUpper(boot_sha256)) {
      return With(std::move(info), DiscState::BadDump,
                  "This " + name + " image's checksum doesn't match (bad dump or unsupported revision; got " +
                      info.boot_sha256.substr(0, 12) + "...).");
    }
  }
  // Built before info is moved from, since it reads the region.
  const std::string verified = "Verified: " + name + (info.region.empty() ? "." : " (" + info.region + ").");
  return With(std::move(info), DiscState::Verified, verified);
}

std::string FindDiscAtStart(const zo2zori::LauncherContext& context, DiscInfo* refused) {
  if (!context.disc.empty()) return context.disc;
  const std::string setting = zo2zori::Setting("disc", "");
  if (!setting.empty()) {
    if (fs::path(setting).is_absolute()) return setting;
    return (fs::path(context.program_dir) / setting).lexically_normal().string();
  }
  std::error_code error;
  const fs::path here = fs::current_path(error);
  const std::vector<fs::path> folders = {context.data_dir, context.program_dir, error ? fs::path() : here};
  DiscInfo first_refused;
  for (const fs::path& folder : folders) {
    if (folder.empty()) continue;
    std::error_code listing;
    fs::directory_iterator entry(folder, listing);
    // A listing error, from opening the folder or from a later step, ends this folder only; the
    // next one starts with a fresh error code.
    for (const fs::directory_iterator end; !listing && entry != end; entry.increment(listing)) {
      std::error_code kind;
      if (!IsImageName(entry->path())) continue;
      if (!entry->is_regular_file(kind)) {
        if (!entry->is_directory(kind)) {
          std::fprintf(stderr, "[launcher] skipped %s: not a regular file\n",
                       zo2zori::ShownPath(entry->path().string()).c_str());
        }
        continue;
      }
      const std::string candidate = entry->path().string();
      DiscInfo info = InspectDisc(candidate, context.boot_file, context.boot_sha256);
      if (info.state == DiscState::Verified) return candidate;
      // An empty path marks the slot as free: InspectDisc copies the candidate's path into its
      // result, so later refusals don't replace the first.
      if (first_refused.path.empty()) first_refused = std::move(info);
    }
  }
  if (refused != nullptr) *refused = std::move(first_refused);
  return {};
}

}  // namespace kv2
