// The scratch file of a memory-card save: made beside the file it replaces (so the replacement
// is one rename on the same file system), filled, synced and renamed over the file on commit,
// removed when the save is dropped.
#include "host/iop/mc_scratch.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace zo2zori::mc2 {
namespace {

constexpr char kPrefix[] = ".kv2-save-";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;
constexpr size_t kUniqueLength = 6;  // mkostemp's XXXXXX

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
      while (sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1 && sigtimedwait(&set_, nullptr, &now) == SIGXFSZ) {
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

// Copies the whole of from into the empty file to; false when anything fell short.
bool CopyInto(int to, const std::string& from) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  u8 chunk[65536];
  u64 at = 0;
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(source, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (WriteAll(to, at, chunk, static_cast<size_t>(n)) != static_cast<size_t>(n)) {
      ok = false;
      break;
    }
    at += static_cast<u64>(n);
  }
  ::close(source);
  return ok;
}

}  // namespace

std::unique_ptr<Scratch> Scratch::Begin(const std::string& path, bool empty) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return nullptr;
  std::string target = resolved;
  std::free(resolved);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  if (::access(target.c_str(), W_OK) != 0) return nullptr;  // a save made read-only stays as it is
  std::string name = target.substr(0, target.rfind('/') + 1) + kPrefix + std::string(kUniqueLength, 'X');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::unique_ptr<Scratch> scratch(new Scratch(std::move(target), std::move(name), fd));
  // The replacement keeps the file's permissions and, where the host allows it, its owner.
  (void)::fchmod(fd, info.st_mode & 07777);
  (void)::fchown(fd, info.st_uid, info.st_gid);
  if (!empty) {
    const FileSizeSignalHeld held;
    if (!CopyInto(fd, scratch->target_)) return nullptr;
  }
  return scratch;
}

Scratch::~Scratch() { Drop(); }

void Scratch::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!scratch_.empty()) ::unlink(scratch_.c_str());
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
  if (!ok || ::rename(scratch_.c_str(), target_.c_str()) != 0) {
    Drop();
    return false;
  }
  scratch_.clear();
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(target_.substr(0, target_.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    (void)::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool IsScratchName(const std::string& name) {
  return name.size() == kPrefixLength + kUniqueLength && name.compare(0, kPrefixLength, kPrefix) == 0;
}

}  // namespace zo2zori::mc2
