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

#include "host/base/notes.h"
#include "host/base/reset.h"

namespace zo2zori {
namespace {

constexpr char kHeader[] = "# The PC port's settings (PC SETTINGS in the main menu).\n";
// Symbolic links followed to the file a save replaces, as the kernel follows them.
constexpr int kMaxLinks = 40;
// The letters mkstemp puts after the settings file's name and a dot in a temporary's name.
constexpr size_t kTemporaryLetters = 6;
// Temporaries made before a save is given up, when programs starting meanwhile remove each one
// between its making and its lock (see MakeTemporary).
constexpr int kTemporaryTries = 4;
// A settings file holds a few hundred lines: one of more than this is no settings file.
constexpr u64 kMaxFileBytes = 4 << 20;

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

// The key as a note can show it: line breaks spelled out.
std::string Shown(const std::string& key) {
  std::string out;
  for (const char c : key) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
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
  for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
    *temporary = target + "." + std::string(kTemporaryLetters, 'X');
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

// Whether name is that of a temporary of the file named stem: stem, '.', and six letters or digits.
bool IsTemporaryName(const std::string& name, const std::string& stem) {
  if (name.size() != stem.size() + 1 + kTemporaryLetters || name.compare(0, stem.size(), stem) != 0 ||
      name[stem.size()] != '.') {
    return false;
  }
  for (size_t i = stem.size() + 1; i < name.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

// Removes the temporaries that saves of target left beside it (each a regular file of the form
// IsTemporaryName names that no running program holds locked).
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

// With g_lock held; false when the file was not written (it could not be, or it is kept as it is
// because it could not be read). The whole content goes into a new file beside the one it
// replaces, which replaces it only once every byte is written: a failed write (a full disk, a
// size limit) or a crash leaves the old file as it was.
bool Write() {
  if (g_path.empty()) return true;
  if (g_unreadable) return false;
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
      written = (::close(fd) == 0) && written;
      written = written && ::rename(temporary.c_str(), target.c_str()) == 0;
      if (!written) ::unlink(temporary.c_str());
    }
  }
  if (!written) std::fprintf(stderr, "%s\n", SaveFailureLine(g_path).c_str());
  return written;
}

void ResetSettings() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values.clear();
  g_file.clear();
  g_path.clear();
  g_scheduled.clear();
  g_unreadable = false;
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
      std::fprintf(stderr, "[settings] cannot read %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "[settings] %s is not a regular file: it is neither read nor written\n", path.c_str());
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
      std::fprintf(stderr,
                   "[settings] %s is larger than any settings file (%llu MiB at most): it is neither read nor "
                   "written\n",
                   path.c_str(), static_cast<unsigned long long>(kMaxFileBytes >> 20));
    } else if (g_unreadable) {
      std::fprintf(stderr, "[settings] cannot read %s\n", path.c_str());
    }
  } else {
    // A missing file (or one under a path that cannot hold one) is an empty store; any other
    // failure leaves a file there that must not be lost.
    g_unreadable = errno != ENOENT && errno != ENOTDIR;
    if (g_unreadable) std::fprintf(stderr, "[settings] cannot read %s\n", path.c_str());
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
      g_file[key] = value;
      return Write();
    }
  }
  Note("unsaved setting " + key, "setting " + Shown(key) +
                                     ": a key or value with a line break, a key with '=', an empty key or one "
                                     "starting with '#' is in effect for this run but never saved");
  return true;
}

std::string SaveFailureLine(const std::string& path) { return "[settings] cannot write " + path; }

void SetSettingOn(const std::string& key, bool on) { SetSetting(key, on ? "on" : "off"); }

void RemoveSetting(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values.erase(key);
  if (g_file.erase(key) != 0) Write();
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
