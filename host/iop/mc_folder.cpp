// The card's folders reached one at a time with openat and O_NOFOLLOW. Each step opens a plain
// name relative to the folder before it, so a symbolic link anywhere below the root ends the
// walk, and a folder renamed or replaced meanwhile cannot send a later step elsewhere. (openat2
// with RESOLVE_BENEATH would do the same in one call, but only on newer kernels and with a
// fallback beside it; the card paths' "." and ".." are resolved as text before any of this, so
// every step is one plain name.)
#include "host/iop/mc_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "host/base/notes.h"
#include "host/base/shown_path.h"
#include "host/iop/mc2.h"
#include "host/iop/mc_lock.h"

namespace zo2zori::mc2 {
namespace {

// Why the entry name in folder could not be opened as a folder.
Reach Classify(int folder, const std::string& name, int error) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Reach::kMissing : Reach::kFailed;
  }
  if (S_ISLNK(info.st_mode)) return Reach::kLink;
  if (!S_ISDIR(info.st_mode)) return Reach::kNotFolder;
  return error == ENOENT ? Reach::kMissing : Reach::kFailed;
}

int OpenBelow(int folder, const std::string& name) {
  return ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Notes once when the card directory's name no longer leads to the folder locked (renamed, or
// replaced by another folder or a link, while the program runs): the card stays the folder
// locked, and the note says where it is now.
void NoteMovedCard(int locked, const std::string& root) {
  const std::string key = "mc moved " + root;
  if (!Noting(key)) return;
  struct stat held {};
  struct stat named {};
  if (::fstat(locked, &held) != 0) return;
  if (::stat(root.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) return;
  char now[4096];
  const std::string self = "/proc/self/fd/" + std::to_string(locked);
  const ssize_t length = ::readlink(self.c_str(), now, sizeof now - 1);
  const std::string where = length > 0 ? std::string(now, static_cast<size_t>(length)) : std::string("unknown");
  Note(key, "MC: the memory card folder " + ShownPath(root) +
                " is no longer the folder this program locked (it was renamed or replaced while the game runs): the "
                "card stays that folder, now " +
                ShownPath(where));
}

// Folders below the walked one that a card walk enters.
constexpr unsigned kWalkDepth = 64;

struct Walker {
  const CardWalk& walk;
  std::set<std::pair<dev_t, ino_t>> seen;

  void Folder(int folder, unsigned depth) {
    std::vector<std::string> names;
    FolderNames(folder, &names);
    for (const std::string& name : names) {
      struct stat info {};
      if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
      if (S_ISREG(info.st_mode)) {
        if (walk.file) walk.file(folder, name, info);
      } else if (S_ISDIR(info.st_mode) && depth < kWalkDepth && seen.insert({info.st_dev, info.st_ino}).second) {
        const OwnedFd below(OpenBelow(folder, name));
        if (below && (!walk.enter || walk.enter(below.get()))) {
          Folder(below.get(), depth + 1);
          if (walk.leave) walk.leave(below.get());
        }
      }
    }
  }
};

}  // namespace

OwnedFd::~OwnedFd() {
  if (fd_ >= 0) ::close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

OwnedFd OpenCardFolder(const std::vector<std::string>& components, size_t count, bool make, Reach* why) {
  *why = Reach::kReached;
  const std::string& root = CardDirectory();
  if (root.empty()) {
    *why = Reach::kFailed;
    return OwnedFd();
  }
  int fd = OpenLockedCardFolder(root);
  if (fd >= 0) {
    NoteMovedCard(fd, root);
  } else {
    fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && make) {
      std::error_code error;
      std::filesystem::create_directories(root, error);
      fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
  }
  if (fd < 0) {
    *why = errno == ENOENT ? Reach::kMissing : errno == ENOTDIR ? Reach::kNotFolder : Reach::kFailed;
    return OwnedFd();
  }
  OwnedFd folder(fd);
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    const std::string& name = components[i];
    int next = OpenBelow(folder.get(), name);
    if (next < 0 && errno == ENOENT && make) {
      if (::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
        *why = Reach::kFailed;
        return OwnedFd();
      }
      next = OpenBelow(folder.get(), name);
    }
    if (next < 0) {
      *why = Classify(folder.get(), name, errno);
      return OwnedFd();
    }
    folder = OwnedFd(next);
  }
  return folder;
}

bool FolderNames(int folder, std::vector<std::string>* names) {
  const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  ::rewinddir(dir);  // the copy shares the folder's position with the descriptor it came from
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names->emplace_back(name);
    errno = 0;
  }
  const bool whole = errno == 0;
  ::closedir(dir);
  return whole;
}

void NoteReadOnlyCard(int root, const std::string& folder) {
  const std::string key = "mc read-only " + folder;
  struct statvfs info {};
  if (!Noting(key) || ::fstatvfs(root, &info) != 0 || (info.f_flag & ST_RDONLY) == 0) return;
  Note(key, "MC: the memory card folder " + ShownPath(folder) +
                " is on a read-only file system: the game cannot save to it");
}

void WalkCardFolder(int folder, const CardWalk& walk) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return;
  Walker walker{walk, {{info.st_dev, info.st_ino}}};
  walker.Folder(folder, 0);
}

}  // namespace zo2zori::mc2
