// The card folder's lock. flock locks belong to an open file description, so the descriptors
// (the folder's and the lock file's) are kept open (close-on-exec) for the rest of the process,
// and a second request for a folder this process holds already is answered from the list of
// those held rather than by a second open, which would find its own lock in the way. Each folder
// held keeps the names it was locked under, so that the card folder of a run is found again by
// its name, as the descriptor held and not by a new lookup of the name.
#include "host/iop/mc_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "host/iop/mc_scratch.h"

namespace zo2zori::mc2 {
namespace {

namespace fs = std::filesystem;

constexpr char kLockName[] = ".kv2-lock";

struct Held {
  dev_t device;
  ino_t inode;
  std::string folder;              // as first locked
  std::vector<std::string> names;  // every name it was locked under, as FolderName makes them
  int folder_fd;                   // open (locked where it could be) until the process ends or gives it up
  int file_fd;                     // the lock file's, -1 when it could not be locked
};

std::mutex g_held_lock;
std::vector<Held> g_held;

std::string Reason() { return std::strerror(errno); }

// A folder's name as the lock list keeps it: absolute, with no ".", ".." or trailing '/'.
std::string FolderName(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::absolute(folder, error);
  if (error) path = folder;
  std::string name = path.lexically_normal().string();
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  return name;
}

// Gives the name to the held folder alone: a name locked again names the folder locked last.
void GiveName(Held* to, const std::string& name) {
  for (Held& held : g_held) {
    std::erase(held.names, name);
  }
  to->names.push_back(name);
}

enum class Taken { kTaken, kInUse, kFailed };

// An exclusive lock on the open descriptor without waiting; on kFailed errno says why.
Taken LockExclusive(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Taken::kInUse : Taken::kFailed;
  }
  return Taken::kTaken;
}

// The scratch files of saves that never ended, anywhere in the card folder but in a folder inside
// it that another program holds as its card folder (that program may be saving there now). A
// folder entered keeps the locks its trial took while it is walked, so that no program takes it
// meanwhile.
void RemoveScratchLeftovers(int root) {
  std::vector<std::vector<OwnedFd>> entered;
  CardWalk walk;
  walk.enter = [&entered](int folder) {
    std::vector<OwnedFd> kept;
    if (CardFolderInUse(folder, &kept)) return false;
    entered.push_back(std::move(kept));
    return true;
  };
  walk.leave = [&entered](int) { entered.pop_back(); };
  walk.file = [](int folder, const std::string& name, const struct stat&) {
    if (IsScratchName(name)) ::unlinkat(folder, name.c_str(), 0);
  };
  WalkCardFolder(root, walk);
}

}  // namespace

LockState LockCardFolder(const std::string& folder, std::string* why) {
  const std::lock_guard<std::mutex> guard(g_held_lock);
  const std::string unlocked = ": another program could use it at the same time";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  OwnedFd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (!root || ::fstat(root.get(), &info) != 0) {
    *why = "the memory card folder " + folder + " cannot be locked (" + Reason() + ")" + unlocked;
    return LockState::kUnavailable;
  }
  for (Held& held : g_held) {
    if (held.device == info.st_dev && held.inode == info.st_ino) {
      GiveName(&held, FolderName(folder));
      return LockState::kHeld;
    }
  }
  const std::string in_use = "the memory card folder " + folder + " is in use by another program";
  const Taken own = LockExclusive(root.get());
  if (own == Taken::kInUse) {
    *why = in_use + " (the folder is locked)";
    return LockState::kInUse;
  }
  const std::string folder_error = own == Taken::kFailed ? Reason() : "";
  // The lock file: never through a link, never waiting on a FIFO; read-only where the folder or
  // the file is.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::openat(root.get(), kLockName, O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
    fd = ::openat(root.get(), kLockName, O_RDONLY | kFlags);
  }
  const std::string lock_file = folder + "/" + kLockName;
  std::string file_error;
  OwnedFd file(fd);
  struct stat file_info {};
  if (!file) {
    file_error = "cannot be opened (" + Reason() + ")";
  } else if (::fstat(fd, &file_info) != 0 || !S_ISREG(file_info.st_mode)) {
    file_error = "is not a regular file";
    file = OwnedFd();
  } else if (const Taken taken = LockExclusive(fd); taken == Taken::kInUse) {
    *why = in_use + " (" + lock_file + " is locked)";
    return LockState::kInUse;
  } else if (taken == Taken::kFailed) {
    file_error = "cannot be locked (" + Reason() + ")";
    file = OwnedFd();
  }
  if (own == Taken::kFailed && !file) {
    *why = "the memory card folder " + folder + " cannot be locked (" + folder_error + "), and its lock file " +
           lock_file + " " + file_error + unlocked;
    return LockState::kUnavailable;
  }
  // The folder is this program's now, and no save of its own has begun.
  RemoveScratchLeftovers(root.get());
  NoteReadOnlyCard(root.get(), folder);
  g_held.push_back({info.st_dev, info.st_ino, folder, {}, root.Release(), file.Release()});
  GiveName(&g_held.back(), FolderName(folder));
  return LockState::kHeld;
}

std::vector<std::string> ReleaseCardFolders() {
  const std::lock_guard<std::mutex> guard(g_held_lock);
  std::vector<std::string> folders;
  for (const Held& held : g_held) {
    ::close(held.folder_fd);
    if (held.file_fd >= 0) ::close(held.file_fd);
    folders.push_back(held.folder);
  }
  g_held.clear();
  return folders;
}

int OpenLockedCardFolder(const std::string& folder) {
  const std::string name = FolderName(folder);
  const std::lock_guard<std::mutex> guard(g_held_lock);
  for (const Held& held : g_held) {
    if (std::find(held.names.begin(), held.names.end(), name) != held.names.end()) {
      return ::fcntl(held.folder_fd, F_DUPFD_CLOEXEC, 0);
    }
  }
  return -1;
}

bool IsLockName(const std::string& name) { return name == kLockName; }

void RemoveLockFile(int folder) {
  struct stat info {};
  if (::fstatat(folder, kLockName, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
  ::unlinkat(folder, kLockName, S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
}

bool CardFolderInUse(int folder, std::vector<OwnedFd>* kept) {
  // The folder's own lock, on an open of its own: a descriptor shared with the folder's owner
  // would share its lock too.
  OwnedFd own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const Taken folder_lock = own ? LockExclusive(own.get()) : Taken::kFailed;
  if (folder_lock == Taken::kInUse) return true;
  if (folder_lock == Taken::kTaken) kept->push_back(std::move(own));
  struct stat info {};
  if (::fstatat(folder, kLockName, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  // The lock file, which earlier versions lock alone; with nothing that could be tried, a lock
  // file says the folder may be another program's card.
  if (!S_ISREG(info.st_mode)) return folder_lock == Taken::kFailed;
  OwnedFd file(::openat(folder, kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  const Taken file_lock = file ? LockExclusive(file.get()) : Taken::kFailed;
  if (file_lock == Taken::kInUse) return true;
  if (file_lock == Taken::kTaken) kept->push_back(std::move(file));
  return file_lock == Taken::kFailed && folder_lock == Taken::kFailed;
}

}  // namespace zo2zori::mc2
