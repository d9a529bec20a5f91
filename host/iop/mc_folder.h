// The memory card's folders as the card's requests reach them: from the card's root (the folder
// the run locked, else the folder the run was given, which may itself be a symbolic link) one
// folder at a time, each opened relative to the one before and never through a symbolic link, so
// that no card path can lead outside the root whatever links the folder holds.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace zo2zori::mc2 {

// An open descriptor (of a folder, or of a file in one), closed when it goes.
class OwnedFd {
 public:
  OwnedFd() = default;
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd();
  OwnedFd(OwnedFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OwnedFd& operator=(OwnedFd&& other) noexcept;
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives up the descriptor, which stays open.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// Why a folder could not be reached.
enum class Reach {
  kReached,
  kMissing,    // a folder on the way does not exist
  kNotFolder,  // an entry on the way is a file or something else that is no folder
  kLink,       // an entry on the way is a symbolic link
  kFailed,     // the host refused (permissions, too many open files, ...)
};

// Opens the root's subfolder named by the first count components (plain names: no "", "." or
// ".."; count 0 is the root). The root is the folder this process locked under the card
// directory's name (host/iop/mc_lock.h), wherever it is now (noted once when the name no longer
// leads to it), else the folder the name leads to. With make, missing folders are made on the way
// (a root that is not locked with its parents). An empty OwnedFd, with the reason in *why, when
// one cannot be reached.
OwnedFd OpenCardFolder(const std::vector<std::string>& components, size_t count, bool make, Reach* why);

// The names an open folder lists, without "." and "..", in the order the host returns them;
// false when the listing failed part-way (the names read so far are kept).
bool FolderNames(int folder, std::vector<std::string>* names);

// A walk over what a card folder holds: its own entries, never what a symbolic link in it leads
// to.
struct CardWalk {
  // Asked for each folder below the one walked, opened: false passes it over with all it holds.
  // Empty: every folder is walked.
  std::function<bool(int folder)> enter;
  // Told of each folder that enter let in once all it holds has been walked.
  std::function<void(int folder)> leave;
  // Each regular file, with the open folder that holds it, its name and its own status.
  std::function<void(int folder, const std::string& name, const struct stat& info)> file;
};

// Notes once, when the open card root named folder is on a read-only file system, that the card
// cannot be saved to (each save fails with -5).
void NoteReadOnlyCard(int root, const std::string& folder);

// Walks the open folder and the folders below it, each opened relative to the one above without
// following a link, to a depth of 64 and each folder once (a mount of a folder above inside it
// ends there). A link, to a file or a folder, is passed over.
void WalkCardFolder(int folder, const CardWalk& walk);

}  // namespace zo2zori::mc2
