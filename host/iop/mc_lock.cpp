// The card folder's lock. flock locks belong to an open file description, so the descriptors
// (the folder's and the lock file's) are kept open (close-on-exec) for the rest of the process,
// and a second request for a folder this process holds already is answered from the list of
// those held rather than by a second open, which would find its own lock in the way.
#include "host/iop/mc_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/iop/mc_folder.h"
#include "host/iop/mc_scratch.h"

namespace zo2zori::mc2 {
namespace {

constexpr char kLockName[] = ".kv2-lock";

struct Held {
  dev_t device;
  ino_t inode;
  std::string folder;
  int folder_fd;  // open until the process ends or gives the folder up
  int file_fd;    // the lock file's, -1 when it could not be locked
};

std::mutex g_held_lock;
std::vector<Held> g_held;

std::string Reason() { return std::strerror(errno); }

enum class Taken { kTaken, kInUse, kFailed };

// An exclusive lock on the open descriptor without waiting; on kFailed errno says why.
Taken LockExclusive(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Taken::kInUse : Taken::kFailed;
  }
  return Taken::kTaken;
}

// The scratch files of saves that never ended, anywhere in the card folder but in a card folder
// of its own inside it (whose program may be saving there now).
void RemoveScratchLeftovers(int root) {
  CardWalk walk;
  walk.enter = [](int folder) { return !IsCardFolder(folder); };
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
  for (const Held& held : g_held) {
    if (held.device == info.st_dev && held.inode == info.st_ino) return LockState::kHeld;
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
  g_held.push_back({info.st_dev, info.st_ino, folder, own == Taken::kTaken ? root.Release() : -1, file.Release()});
  return LockState::kHeld;
}

std::vector<std::string> ReleaseCardFolders() {
  const std::lock_guard<std::mutex> guard(g_held_lock);
  std::vector<std::string> folders;
  for (const Held& held : g_held) {
    if (held.folder_fd >= 0) ::close(held.folder_fd);
    if (held.file_fd >= 0) ::close(held.file_fd);
    folders.push_back(held.folder);
  }
  g_held.clear();
  return folders;
}

bool IsLockName(const std::string& name) { return name == kLockName; }

bool IsCardFolder(int folder) {
  struct stat info {};
  return ::fstatat(folder, kLockName, &info, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace zo2zori::mc2
