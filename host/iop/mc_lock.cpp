// The card folder's lock. flock locks belong to an open file description, so the descriptor is
// kept open (close-on-exec) for the rest of the process, and a second request for a folder this
// process holds already is answered from the list of those held rather than by a second open of
// the file, which would find its own lock in the way.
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
#include <vector>

#include "host/iop/mc_folder.h"
#include "host/iop/mc_scratch.h"

namespace zo2zori::mc2 {
namespace {

constexpr char kLockName[] = ".kv2-lock";

struct Held {
  dev_t device;
  ino_t inode;
  int fd;  // open until the process ends
};

std::mutex g_held_lock;
std::vector<Held> g_held;

std::string Reason() { return std::strerror(errno); }

}  // namespace

LockState LockCardFolder(const std::string& folder, std::string* why) {
  const std::lock_guard<std::mutex> guard(g_held_lock);
  const std::string unlocked = ": another program could use it at the same time";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const OwnedFd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (!root || ::fstat(root.get(), &info) != 0) {
    *why = "the memory card folder " + folder + " cannot be locked (" + Reason() + ")" + unlocked;
    return LockState::kUnavailable;
  }
  for (const Held& held : g_held) {
    if (held.device == info.st_dev && held.inode == info.st_ino) return LockState::kHeld;
  }
  // Never through a link, never waiting on a FIFO; read-only where the folder or the file is.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::openat(root.get(), kLockName, O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::openat(root.get(), kLockName, O_RDONLY | kFlags);
  const std::string lock_file = folder + "/" + kLockName;
  if (fd < 0) {
    *why = "the memory card folder's lock file " + lock_file + " cannot be opened (" + Reason() + ")" + unlocked;
    return LockState::kUnavailable;
  }
  OwnedFd file(fd);
  struct stat file_info {};
  if (::fstat(fd, &file_info) != 0 || !S_ISREG(file_info.st_mode)) {
    *why = "the memory card folder's lock file " + lock_file + " is not a regular file" + unlocked;
    return LockState::kUnavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      *why = "the memory card folder " + folder + " is in use by another program (" + lock_file + " is locked)";
      return LockState::kInUse;
    }
    *why = "the memory card folder's lock file " + lock_file + " cannot be locked (" + Reason() + ")" + unlocked;
    return LockState::kUnavailable;
  }
  // The folder is this program's now, and no save of its own has begun.
  RemoveScratchLeftovers(root.get());
  g_held.push_back({info.st_dev, info.st_ino, fd});
  (void)file.Release();
  return LockState::kHeld;
}

bool IsLockName(const std::string& name) { return name == kLockName; }

}  // namespace zo2zori::mc2
