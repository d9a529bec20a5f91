// The folder walk of folder_walk.h: each folder's listing is read whole and the folder closed
// before any of its subfolders is entered.
#include "host/base/folder_walk.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

using Identity = std::pair<dev_t, ino_t>;

struct Walker {
  const FolderWalk& walk;
  std::set<Identity> seen;

  void Skip(const fs::path& path, const std::string& why) const {
    if (walk.skipped) walk.skipped(path, why);
  }

  // The names the folder lists (without "." and ".."), read with the folder closed afterwards;
  // 0, or the error that ended the listing.
  int List(const fs::path& folder, std::vector<std::string>* names) const {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return errno != 0 ? errno : EIO;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names->emplace_back(name);
      errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    return error;
  }

  void Folder(const fs::path& folder, unsigned depth) {
    std::vector<std::string> names;
    if (const int error = List(folder, &names); error != 0) {
      Skip(folder, std::string("it could not be listed (") + std::strerror(error) + ")");
    }
    for (const std::string& name : names) {
      const fs::path path = folder / name;
      struct stat info {};
      if (::lstat(path.c_str(), &info) != 0) continue;  // gone meanwhile
      const bool link = S_ISLNK(info.st_mode);
      if (link && ::stat(path.c_str(), &info) != 0) continue;  // a dangling link
      if (link && S_ISDIR(info.st_mode) && !walk.follow_folder_links) continue;
      if (S_ISREG(info.st_mode)) {
        if (walk.file) walk.file(path, info);
      } else if (S_ISDIR(info.st_mode)) {
        if (!seen.insert({info.st_dev, info.st_ino}).second) continue;  // entered already
        if (depth >= walk.max_depth) {
          Skip(path, "it lies more than " + std::to_string(walk.max_depth) + " folders deep");
          continue;
        }
        Folder(path, depth + 1);
      }
    }
  }
};

}  // namespace

void WalkFolder(const fs::path& root, const FolderWalk& walk) {
  struct stat info {};
  if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
  Walker walker{walk, {}};
  walker.seen.insert({info.st_dev, info.st_ino});
  walker.Folder(root, 0);
}

}  // namespace zo2zori
