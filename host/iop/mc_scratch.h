// The new content of a memory-card file while it is being saved: a scratch file beside the card
// file that takes the writes and replaces the file only once the save is complete, so a save that
// fails half-way (a full disk, a size limit, a read-only folder) leaves the old file as it was.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "zo2zori/types.h"

namespace zo2zori::mc2 {

class Scratch {
 public:
  // Starts the new content of the regular file at path (symbolic links followed; the scratch
  // file lies beside the file they lead to): a copy of it, or nothing when empty. Null when path
  // is no regular file, the file is not writable, or the scratch file cannot be made and filled.
  static std::unique_ptr<Scratch> Begin(const std::string& path, bool empty);
  // Drops the new content: the file keeps its old one.
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Empties the new content (and forgets earlier failed writes); false on a host error.
  bool Truncate();
  // Writes size bytes at offset; the bytes that reached the scratch file. A short write marks
  // the new content incomplete.
  size_t WriteAt(u64 offset, const u8* data, size_t size);
  // Reads up to size bytes at offset; the bytes read.
  size_t ReadAt(u64 offset, u8* out, size_t size) const;
  u64 Size() const;
  // Puts the new content in the file's place. False, with the old content kept, when a write
  // fell short or the host could not complete it.
  bool Commit();
  // The scratch file's path (empty once committed or dropped).
  const std::string& ScratchPath() const { return scratch_; }

 private:
  Scratch(std::string target, std::string scratch, int fd)
      : target_(std::move(target)), scratch_(std::move(scratch)), fd_(fd) {}
  void Drop();

  std::string target_;   // the file to replace
  std::string scratch_;  // the scratch file beside it
  int fd_ = -1;
  bool failed_ = false;
};

// Whether a name is that of a scratch file (a card listing and the used space leave them out).
bool IsScratchName(const std::string& name);

}  // namespace zo2zori::mc2
