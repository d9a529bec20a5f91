// One program per memory-card folder: an advisory lock (flock) on the card folder itself, taken
// at start and held until the process ends (or until it hands the folder to a program it starts
// in its place). Two programs saving into one folder would mix the files of both; the second one
// to start finds the folder in use and stops before it reads or writes anything. The lock is the
// folder's own, so no entry in it (one deleted, or replaced by a folder, a link or a FIFO that a
// save archive brought) can turn it off. Beside it the file ".kv2-lock" in the card folder is
// locked too where it can be: earlier versions of the program lock that file alone. The lock
// file is no card entry at any depth: card requests never name it and listings leave it out.
// The folder locked is the card: card requests reach it through the lock's own descriptor, so a
// folder renamed or replaced under its name while the program runs does not send them elsewhere.
#pragma once

#include <string>
#include <vector>

#include "host/iop/mc_folder.h"

namespace zo2zori::mc2 {

enum class LockState {
  kHeld,         // this process holds the lock (taken now or before)
  kInUse,        // another program holds it
  kUnavailable,  // the folder cannot be locked at all: the run goes on without the lock
};

// Takes the lock of the card folder (made with its parents when missing) for the rest of the
// process. Taking it first, the program owns the folder: the scratch files that saves cut short
// (a program killed while saving) left anywhere in it are removed, except in a folder inside it
// that another program holds as its own card folder. A folder on a read-only file system is
// taken and noted once as a card that cannot be saved to. *why receives the sentence that says
// why the state is not kHeld.
LockState LockCardFolder(const std::string& folder, std::string* why);

// Gives up every card folder lock this process holds, for a program it starts in its place (the
// restart after an update), and returns those folders (to take them again should that start
// fail).
std::vector<std::string> ReleaseCardFolders();

// A new descriptor of the folder this process locked under the name folder (the last one locked
// under it, whatever the name names now), or -1 when it holds none under that name.
int OpenLockedCardFolder(const std::string& folder);

// Whether a card entry's name is the lock file's.
bool IsLockName(const std::string& name);

// Removes the open folder's lock file, whatever its kind (a folder only when empty).
void RemoveLockFile(int folder);

// Whether another program (or another lock of this one) holds the open folder as its card
// folder: its own lock or its lock file's, each tried without waiting. The locks the trial takes
// go into *kept, whose descriptors hold them (no program takes the folder meanwhile) until they
// close.
bool CardFolderInUse(int folder, std::vector<OwnedFd>* kept);

}  // namespace zo2zori::mc2
