// One program per memory-card folder: an advisory lock (flock) on the card folder itself, taken
// at start and held until the process ends (or until it hands the folder to a program it starts
// in its place). Two programs saving into one folder would mix the files of both; the second one
// to start finds the folder in use and stops before it reads or writes anything. The lock is the
// folder's own, so no entry in it (one deleted, or replaced by a folder, a link or a FIFO that a
// save archive brought) can turn it off. Beside it the file ".kv2-lock" in the card folder is
// locked too where it can be: earlier versions of the program lock that file alone, and it marks
// the folder as a card of its own for the card folder that may hold it. The lock file is no card
// entry: card requests never name it and listings leave it out.
#pragma once

#include <string>
#include <vector>

namespace zo2zori::mc2 {

enum class LockState {
  kHeld,         // this process holds the lock (taken now or before)
  kInUse,        // another program holds it
  kUnavailable,  // the folder cannot be locked at all: the run goes on without the lock
};

// Takes the lock of the card folder (made with its parents when missing) for the rest of the
// process. Taking it first, the program owns the folder: the scratch files that saves cut short
// (a program killed while saving) left anywhere in it are removed, except in a card folder of
// its own inside it (one that holds a lock file). *why receives the sentence that says why the
// state is not kHeld.
LockState LockCardFolder(const std::string& folder, std::string* why);

// Gives up every card folder lock this process holds, for a program it starts in its place (the
// restart after an update), and returns those folders (to take them again should that start
// fail).
std::vector<std::string> ReleaseCardFolders();

// Whether a name in the card's root is the lock file's.
bool IsLockName(const std::string& name);

// Whether the open folder holds a lock file: a card folder of its own.
bool IsCardFolder(int folder);

}  // namespace zo2zori::mc2
