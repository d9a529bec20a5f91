// A walk over a folder tree that outside hands may have shaped (a memory card's folder, a texture
// pack): symbolic links to folders are followed (where asked), yet every folder is entered once (by its device
// and inode, so link loops and second links to a folder end there), no deeper than a given
// depth, and only one folder is held open at a time (a tree deeper than the descriptor limit
// loses nothing above its cut).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zo2zori {

struct FolderWalk {
  // Folders below the root this many levels down are entered; deeper ones are passed to skipped.
  unsigned max_depth = 64;
  // Whether a symbolic link to a folder is walked into (links to files are always followed).
  bool follow_folder_links = true;
  // Each regular file (links followed), with its status, in listing order, a folder's files and
  // subfolders in the order the folder lists them (each subfolder walked where it is listed).
  std::function<void(const std::filesystem::path& path, const struct stat& info)> file;
  // A folder that was not walked, with the reason: too deep, or it could not be listed.
  std::function<void(const std::filesystem::path& path, const std::string& why)> skipped;
};

// Walks the folder root (a link to a folder is followed); nothing happens when root is no folder.
void WalkFolder(const std::filesystem::path& root, const FolderWalk& walk);

}  // namespace zo2zori
