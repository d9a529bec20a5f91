// The settings store and the format of "pc_settings.ini".
//
// Written form: the header line, then one "key=value" line per saved entry in byte order of the
// key, each ended by a line feed. Reading: a byte-order mark on the first line is dropped; empty
// lines, lines without '=' and lines whose first byte is '#' are skipped; key and value are
// trimmed of blanks, tabs, carriage returns and line feeds; a line with an empty key is skipped;
// a later line of the same key wins.
#include "host/base/settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "host/base/folder_sync.h"
#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/base/shown_path.h"

namespace zo2zori {
namespace {

constexpr char kHeader[] = "# The PC port's settings (PC SETTINGS in the main menu).\n";
// Symbolic links followed to the file a save replaces, as the kernel follows them.
constexpr int kMaxLinks = 40;
// A save's temporary beside the file it replaces is named '.', the file's name, this, and the six
// letters or digits mkstemp puts there: hidden, and of a form nobody gives a file of their own
// (a player's "pc_settings.ini.backup" is none of ours).
constexpr char kTemporaryMark[] = ".kv2-tmp-";
constexpr size_t kTemporaryLetters = 6;
// Temporaries made before a save is given up, when programs starting meanwhile remove each one
// between its making and its lock (see MakeTemporary).
constexpr int kTemporaryTries = 4;
// A settings file holds a few hundred lines: one of more than 4 MiB is no settings file. The
// reader and the save keep one bound, so that a save never writes a file the next start refuses,
// and the reader allows in it for what a save adds to a file it read whole: the header line on
// top and a line feed after a last line that had none. A file of up to 4 MiB is then saved and
// read again whatever it lacked, and a save is refused (said; the old file stays as it was, the
// change holds for the run) only when new values grow the file past the bound. Refusing every
// save past 4 MiB instead would keep a player's 4 MiB file without the header from ever being
// saved again, losing every later change.
constexpr u64 kMaxFileMiB = 4;
constexpr u64 kMaxFileBytes = (kMaxFileMiB << 20) + sizeof kHeader;  // sizeof: the header and one line feed
// The lines the store says that start-up repeats in the log (TakeSettingsLines): at most so many
// are kept until it takes them.
constexpr size_t kMaxKeptLines = 16;

struct Scheduled {
  std::string key;
  std::string value;
  u64 frame;
};

std::mutex g_lock;
std::map<std::string, std::string> g_values;  // in effect: the file's, then every later change
std::map<std::string, std::string> g_file;    // what the file holds
std::string g_path;
std::vector<Scheduled> g_scheduled;
// The file exists but could not be read: it is not rewritten in this run (what it holds beyond
// the part read would be lost).
bool g_unreadable = false;
// What the store said on standard error since TakeSettingsLines last took it, and the lines of
// loads that it took (start-up put them in the log).
std::string g_said;
size_t g_said_lines = 0;
std::vector<std::string> g_load_lines_taken;
std::vector<std::string> g_load_lines_kept;  // the load lines among g_said

// Says a line (without its line feed) on standard error and keeps it for TakeSettingsLines.
void Say(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  if (g_said_lines < kMaxKeptLines) {
    g_said += line + "\n";
    ++g_said_lines;
  }
}

// A load's line: the run loads the file start-up loaded, and what start-up already put in the log
// about it is not said again.
void SayOfLoad(const std::string& line) {
  for (const std::string& taken : g_load_lines_taken) {
    if (taken == line) return;
  }
  Say(line);
  if (g_load_lines_kept.size() < kMaxKeptLines) g_load_lines_kept.push_back(line);
}

std::string Trim(const std::string& text) {
  const char* const kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// Whether the pair reads back as itself: a line break would start further lines (further
// settings) in the file, and a key with '=', an empty key or one starting with '#' reads back as
// another key or as nothing.
bool Storable(const std::string& key, const std::string& value) {
  return !key.empty() && key[0] != '#' && key.find_first_of("=\r\n") == std::string::npos &&
         value.find_first_of("\r\n") == std::string::npos;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size != 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The file a save replaces: the path itself, or, when the path is a symbolic link, the file the
// link names (through further links), so that the player's link stays and the file it leads to
// gets the settings. Empty for links that lead round in a circle.
std::string SaveTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path target = path;
  std::error_code error;
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target.string();
    const fs::path link = fs::read_symlink(target, error);
    if (error) return target.string();
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return {};
}

// Makes the temporary file that a save of target fills, beside it, and locks it (flock) for as
// long as it exists: a temporary that no running program holds locked is one that a program
// ended during its save left, which RemoveLeftoverTemporaries takes away. The descriptor, or -1.
int MakeTemporary(const std::string& target, std::string* temporary) {
  const std::filesystem::path path(target);
  const std::string prefix =
      (path.parent_path() / ("." + path.filename().string() + kTemporaryMark)).string();
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    *temporary = prefix + std::string(kTemporaryLetters, 'X');
    const int fd = ::mkostemp(temporary->data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // A starting program may have taken it for a leftover before the lock: then it has no name.
    // (Where the host has no locks, the temporary goes unlocked.)
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  return -1;
}

// Whether name is that of a temporary of the file named stem: '.', stem, kTemporaryMark and six
// letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& stem) {
  const std::string prefix = "." + stem + kTemporaryMark;
  if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

// Removes the temporaries that saves of target left beside it: each a regular file of the form
// IsTemporaryName names that no running program holds locked. Nothing is opened through a link:
// a link of that name, which no save makes, stays, and what it names is never touched.
void RemoveLeftoverTemporaries(const std::string& target) {
  const std::filesystem::path path(target);
  const std::string stem = path.filename().string();
  const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return;
  std::vector<std::string> names;
  if (DIR* dir = ::fdopendir(dir_fd)) {
    while (const dirent* entry = ::readdir(dir)) {
      if (IsTemporaryName(entry->d_name, stem)) names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names) {
      const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) continue;
      struct stat info {};
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlinkat(::dirfd(dir), name.c_str(), 0);
      }
      ::close(fd);
    }
    ::closedir(dir);
  } else {
    ::close(dir_fd);
  }
}

enum class Saved { kYes, kFailed, kTooLarge };

// With g_lock held. The whole content goes into a new file beside the one it replaces, which
// replaces it only once every byte is written and synced to the disk: a failed write (a full
// disk, a size limit) or a crash leaves the old file as it was; the folder is synced after the
// rename, so that the new name holds once the save has returned. Not written: a file kept as it
// is because it could not be read (kFailed), and content larger than the reader takes (kTooLarge,
// said; the caller takes the change back out of g_file, so that the next save writes what the
// file holds and its own change).
Saved Write() {
  if (g_path.empty()) return Saved::kYes;
  if (g_unreadable) return Saved::kFailed;
  u64 bytes = sizeof kHeader - 1;
  for (const auto& [key, value] : g_file) bytes += key.size() + value.size() + 2;
  if (bytes > kMaxFileBytes) {
    Say("[settings] " + ShownPath(g_path) + " would be larger than any settings file (" + std::to_string(kMaxFileMiB) +
        " MiB at most): the change holds for this run only, the file is kept as it is");
    return Saved::kTooLarge;
  }
  std::string text = kHeader;
  for (const auto& [key, value] : g_file) {
    // Keys and values as the bytes they are: a NUL inside one must not cut it short.
    text.append(key).append(1, '=').append(value).append(1, '\n');
  }
  const std::string target = SaveTarget(g_path);
  bool written = false;
  if (!target.empty()) {
    std::string temporary;
    const int fd = MakeTemporary(target, &temporary);
    if (fd >= 0) {
      // The new file takes the old one's permissions (0644 for a first file).
      struct stat old {};
      ::fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
      written = WriteAll(fd, text.data(), text.size());
      // On the disk before it takes the old file's name: a crash after the rename then finds the
      // new file whole, one before it the old one. Renamed while still open, and so locked: a
      // program starting meanwhile does not take it for a leftover.
      written = written && ::fsync(fd) == 0;
      written = written && ::rename(temporary.c_str(), target.c_str()) == 0;
      ::close(fd);
      if (!written) ::unlink(temporary.c_str());
      if (written) SyncFolder(std::filesystem::path(target).parent_path().string());
    }
  }
  if (!written) Say(SaveFailureLine(g_path));
  return written ? Saved::kYes : Saved::kFailed;
}

void ResetSettings() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values.clear();
  g_file.clear();
  g_path.clear();
  g_scheduled.clear();
  g_unreadable = false;
  g_said.clear();
  g_said_lines = 0;
  g_load_lines_taken.clear();
  g_load_lines_kept.clear();
}

const testing::ResetHook kReset("settings", 10, ResetSettings);

}  // namespace

void LoadSettings(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_path = path;
  g_values.clear();
  g_file.clear();
  g_unreadable = false;
  if (const std::string target = SaveTarget(path); !target.empty()) RemoveLeftoverTemporaries(target);
  std::string text;
  // Opened without blocking (a FIFO would wait for a writer) and read only when it is a regular
  // file: a FIFO, a device or a folder under the name is neither read nor replaced.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    g_unreadable = true;
    if (S_ISDIR(info.st_mode)) {
      SayOfLoad("[settings] cannot read " + ShownPath(path));
    } else {
      SayOfLoad("[settings] " + ShownPath(path) + " is not a regular file: it is neither read nor written");
    }
  } else if (fd >= 0) {
    // A file larger than any settings file is not read (nor one that grows past that while it is
    // read): the run starts with the defaults and leaves the file as it is.
    bool too_large = static_cast<u64>(info.st_size) > kMaxFileBytes;
    char buffer[65536];
    while (!too_large) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) g_unreadable = true;
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      too_large = text.size() > kMaxFileBytes;
    }
    ::close(fd);
    if (too_large) {
      text.clear();
      g_unreadable = true;
      SayOfLoad("[settings] " + ShownPath(path) + " is larger than any settings file (" + std::to_string(kMaxFileMiB) +
          " MiB at most): it is neither read nor written");
    } else if (g_unreadable) {
      SayOfLoad("[settings] cannot read " + ShownPath(path));
    }
  } else {
    // A missing file (or one under a path that cannot hold one) is an empty store; any other
    // failure leaves a file there that must not be lost.
    g_unreadable = errno != ENOENT && errno != ENOTDIR;
    if (g_unreadable) SayOfLoad("[settings] cannot read " + ShownPath(path));
  }

  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    const std::string value = Trim(line.substr(equals + 1));
    g_file[key] = value;
    g_values[key] = value;
  }
}

const std::string& SettingsPath() {
  // The path changes only at LoadSettings, which start-up calls before anything reads it.
  return g_path;
}

std::string Setting(const std::string& key, const std::string& fallback) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto it = g_values.find(key);
  return it != g_values.end() ? it->second : fallback;
}

bool SettingOn(const std::string& key, bool fallback) {
  const std::string value = Setting(key, fallback ? "on" : "off");
  return value == "on" || value == "1" || value == "true" || value == "yes";
}

bool SetSetting(const std::string& key, const std::string& value) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_values[key] = value;
    if (Storable(key, value)) {
      const auto it = g_file.find(key);
      if (it != g_file.end() && it->second == value) return true;
      const bool had = it != g_file.end();
      std::string before;
      if (had) before = std::move(it->second);
      g_file[key] = value;
      const Saved saved = Write();
      if (saved == Saved::kTooLarge) {
        if (had) {
          g_file[key] = std::move(before);
        } else {
          g_file.erase(key);
        }
      }
      return saved == Saved::kYes;
    }
  }
  Note("unsaved setting " + key, "setting " + ShownPath(key) +
                                     ": a key or value with a line break, a key with '=', an empty key or one "
                                     "starting with '#' is in effect for this run but never saved");
  return true;
}

std::string SaveFailureLine(const std::string& path) { return "[settings] cannot write " + ShownPath(path); }

void SetSettingOn(const std::string& key, bool on) { SetSetting(key, on ? "on" : "off"); }

void RemoveSetting(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values.erase(key);
  const auto it = g_file.find(key);
  if (it == g_file.end()) return;
  std::string before = std::move(it->second);
  g_file.erase(it);
  if (Write() == Saved::kTooLarge) g_file[key] = std::move(before);
}

std::string TakeSettingsLines() {
  std::lock_guard<std::mutex> lock(g_lock);
  std::string said = std::move(g_said);
  g_said.clear();
  g_said_lines = 0;
  g_load_lines_taken.insert(g_load_lines_taken.end(), g_load_lines_kept.begin(), g_load_lines_kept.end());
  g_load_lines_kept.clear();
  return said;
}

void RunSetting(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values[key] = value;
}

void ScheduleSetting(const std::string& key, const std::string& value, u64 frame) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_scheduled.push_back({key, value, frame});
}

void ApplyScheduledSettings(u64 frame) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (const Scheduled& s : g_scheduled) {
    if (s.frame == frame) g_values[s.key] = s.value;
  }
}

}  // namespace zo2zori
