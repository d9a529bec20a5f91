// The new content of a memory-card file while it is being saved: a scratch file beside the card
// file that takes the writes and replaces the file only once the save is complete, so a save that
// fails half-way (a full disk, a size limit, a read-only folder) leaves the old file as it was.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>

#include "zo2zori/types.h"

namespace zo2zori::mc2 {

class Scratch {
 public:
  // Starts the new content of the entry name in the open folder (the scratch keeps its own
  // descriptor of it): a copy of the regular file there, or nothing when empty. With empty the
  // entry may also be a symbolic link, which the new content replaces (the link itself: what it
  // leads to is never opened). Null when the entry is neither, the file is not writable, or the
  // scratch file cannot be made and filled.
  static std::unique_ptr<Scratch> Begin(int folder, const std::string& name, bool empty);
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
  // Whether info is that of this scratch file (false once committed or dropped).
  bool IsScratchFile(const struct stat& info) const;

 private:
  Scratch(int folder, std::string target, std::string scratch, int fd)
      : folder_(folder), target_(std::move(target)), scratch_(std::move(scratch)), fd_(fd) {}
  void Drop();

  int folder_ = -1;      // the folder of both
  std::string target_;   // the entry to replace
  std::string scratch_;  // the scratch file's name (empty once committed or dropped)
  int fd_ = -1;
  bool failed_ = false;
};

// Whether a name is of the scratch files' form: "." + the file's name + ".kv2-tmp-" + six letters
// or digits (a card listing and the used space leave them out).
bool IsScratchName(const std::string& name);

}  // namespace zo2zori::mc2
