// One program per memory-card folder: an advisory lock (flock) on the file ".kv2-lock" in the
// card folder, taken at start and held until the process ends. Two programs saving into one
// folder would mix the files of both; the second one to start finds the folder in use and stops
// before it reads or writes anything. The lock file is no card entry: card requests never name
// it and listings leave it out.
#pragma once

#include <string>

namespace zo2zori::mc2 {

enum class LockState {
  kHeld,         // this process holds the lock (taken now or before)
  kInUse,        // another program holds it
  kUnavailable,  // the lock file cannot be made or locked: the run goes on without the lock
};

// Takes the lock of the card folder (made with its parents when missing) for the rest of the
// process. Taking it first, the program owns the folder: the scratch files that saves cut short
// (a program killed while saving) left anywhere in it are removed. *why receives the sentence that
// says why the state is not kHeld.
LockState LockCardFolder(const std::string& folder, std::string* why);

// Whether a name in the card's root is the lock file's.
bool IsLockName(const std::string& name);

}  // namespace zo2zori::mc2
