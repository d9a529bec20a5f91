// The scratch file of a memory-card save: made beside the file it replaces (so the replacement
// is one rename on the same file system), filled, synced and renamed over the file on commit,
// removed when the save is dropped. Every step names its files relative to the folder's
// descriptor, so none of them goes through a symbolic link.
#include "host/iop/mc_scratch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "host/iop/mc_folder.h"

namespace zo2zori::mc2 {
namespace {

// A scratch file's name: "." + the file's name + kMark + six random letters or digits, hidden,
// and of a form nobody gives a file by hand (a player's ".kv2-save-backup" or "DATA.bak" is no
// scratch file and is never removed).
constexpr char kMark[] = ".kv2-tmp-";
constexpr size_t kMarkLength = sizeof kMark - 1;
constexpr size_t kUniqueLength = 6;
constexpr char kUniqueLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The longest file name the host takes: a long file's name is cut in its scratch file's.
constexpr size_t kLongestName = 255;
// Names tried before the scratch file is given up (each taken one is a 1 in 62^6 chance).
constexpr int kNameTries = 100;

// SIGXFSZ held back on this thread while a file grows: past the process's file size limit a
// write then fails with EFBIG instead of ending the program. A signal the write raised is taken
// before the thread's mask is put back; one that was already held by the caller is left alone.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
  }
  ~FileSizeSignalHeld() {
    if (sigismember(&old_, SIGXFSZ) != 1) {
      sigset_t pending;
      const timespec now{0, 0};
      while (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1 &&
             sigtimedwait(&set_, nullptr, &now) == SIGXFSZ) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

 private:
  sigset_t set_;
  sigset_t old_;
};

// Writes all of size bytes at offset; the bytes written.
size_t WriteAll(int fd, u64 offset, const u8* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Copies the whole of the open file from into the empty file to; false when anything fell short.
bool CopyInto(int to, int from) {
  u8 chunk[65536];
  u64 at = 0;
  for (;;) {
    const ssize_t n = ::read(from, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (WriteAll(to, at, chunk, static_cast<size_t>(n)) != static_cast<size_t>(n)) return false;
    at += static_cast<u64>(n);
  }
}

// Makes a new scratch file for the entry target in the folder (never over an entry that exists,
// never through a link) with the mode given (less the umask); its descriptor, or -1.
int MakeScratchFile(int folder, const std::string& target, mode_t mode, std::string* name) {
  const std::string stem = "." + target.substr(0, kLongestName - 1 - kMarkLength - kUniqueLength) + kMark;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    unsigned char random[kUniqueLength];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    *name = stem;
    for (const unsigned char r : random) name->push_back(kUniqueLetters[r % (sizeof kUniqueLetters - 1)]);
    const int fd = ::openat(folder, name->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::unique_ptr<Scratch> Scratch::Begin(int folder, const std::string& name, bool empty) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return nullptr;
  const bool link = S_ISLNK(info.st_mode);
  if (!S_ISREG(info.st_mode) && !(empty && link)) return nullptr;
  // A save made read-only stays as it is.
  if (!link && ::faccessat(folder, name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) return nullptr;
  // The file copied is the one examined: opened without following a link or waiting on a FIFO
  // that took its place meanwhile.
  const OwnedFd source(empty ? -1 : ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!empty) {
    struct stat opened {};
    if (!source || ::fstat(source.get(), &opened) != 0 || opened.st_dev != info.st_dev ||
        opened.st_ino != info.st_ino) {
      return nullptr;
    }
  }
  const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  // A file that replaces a link is new, with a new file's mode; one that replaces a file starts
  // private and takes that file's permissions and, where the host allows it, its owner.
  std::string scratch_name;
  const int fd = MakeScratchFile(own, name, link ? 0666 : 0600, &scratch_name);
  if (fd < 0) {
    ::close(own);
    return nullptr;
  }
  std::unique_ptr<Scratch> scratch(new Scratch(own, name, std::move(scratch_name), fd));
  if (!link) {
    (void)::fchmod(fd, info.st_mode & 07777);
    (void)::fchown(fd, info.st_uid, info.st_gid);
  }
  if (!empty) {
    const FileSizeSignalHeld held;
    if (!CopyInto(fd, source.get())) return nullptr;
  }
  return scratch;
}

Scratch::~Scratch() {
  Drop();
  if (folder_ >= 0) ::close(folder_);
}

void Scratch::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!scratch_.empty()) ::unlinkat(folder_, scratch_.c_str(), 0);
  scratch_.clear();
}

bool Scratch::Truncate() {
  if (::ftruncate(fd_, 0) != 0) return false;
  failed_ = false;
  return true;
}

size_t Scratch::WriteAt(u64 offset, const u8* data, size_t size) {
  const FileSizeSignalHeld held;
  const size_t done = WriteAll(fd_, offset, data, size);
  if (done != size) failed_ = true;
  return done;
}

size_t Scratch::ReadAt(u64 offset, u8* out, size_t size) const {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

u64 Scratch::Size() const {
  struct stat info {};
  return ::fstat(fd_, &info) == 0 ? static_cast<u64>(info.st_size) : 0;
}

bool Scratch::Commit() {
  bool ok = !failed_ && ::fsync(fd_) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  // The rename replaces the entry itself, a link included.
  if (!ok || ::renameat(folder_, scratch_.c_str(), folder_, target_.c_str()) != 0) {
    Drop();
    return false;
  }
  scratch_.clear();
  (void)::fsync(folder_);  // the rename itself reaches the disk with its folder
  return true;
}

bool Scratch::IsScratchFile(const struct stat& info) const {
  struct stat own {};
  return fd_ >= 0 && ::fstat(fd_, &own) == 0 && own.st_dev == info.st_dev && own.st_ino == info.st_ino;
}

bool IsScratchName(const std::string& name) {
  constexpr size_t kEnd = kMarkLength + kUniqueLength;
  if (name.size() < 2 + kEnd || name[0] != '.' || name.compare(name.size() - kEnd, kMarkLength, kMark) != 0) {
    return false;
  }
  for (size_t i = name.size() - kUniqueLength; i < name.size(); ++i) {
    if (std::strchr(kUniqueLetters, name[i]) == nullptr || name[i] == '\0') return false;
  }
  return true;
}

}  // namespace zo2zori::mc2
