// The memory card folder's lock: a holder of the folder or of its lock file (another program, or
// another open of either), exclusive or shared, keeps a second program out; the program that
// takes it keeps util-linux's flock out of both, whatever becomes of the lock file meanwhile; the
// scratch files that killed saves left go then and nothing else does (a player's files, another
// card folder inside this one); a lock file that is no regular file is never followed or waited
// on; and the lock given up for a program started in this one's place is free.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/iop/mc_lock.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;
using sif_test::Shell;

std::string Quote(const std::string& path) { return "'" + path + "'"; }

class CardLock : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = testing::FreshTestFolder("mc_lock_test").string();
    card_ = parent_ + "/card";
  }
  void TearDown() override {
    (void)mc2::ReleaseCardFolders();
    testing::RemoveTestFolder(parent_);
  }

  // Every path under the parent folder with its kind, sorted (find's %y: f, d, l, p).
  std::string Tree() { return Shell("cd " + Quote(parent_) + " && find . -printf '%p %y\\n' | sort"); }
  // util-linux flock's status on the path without waiting: 0 when it got the lock, 1 when the
  // lock is another's.
  std::string FlockStatus(const std::string& options, const std::string& path) {
    return Shell("flock -n " + options + " " + Quote(path) + " true; echo $?");
  }

  std::string parent_;
  std::string card_;
};

TEST_F(CardLock, AHolderKeepsASecondProgramOut) {
  const std::string lock_file = card_ + "/.kv2-lock";
  const std::string in_use = "the memory card folder " + card_ + " is in use by another program";
  struct Holder {
    const char* what;
    bool folder;  // the folder's own lock, else the lock file's (as earlier versions take it)
    int operation;
    std::string why;
  } const holders[] = {
      {"the folder, exclusive", true, LOCK_EX, in_use + " (the folder is locked)"},
      {"the folder, shared", true, LOCK_SH, in_use + " (the folder is locked)"},
      {"the lock file, exclusive", false, LOCK_EX, in_use + " (" + lock_file + " is locked)"},
      {"the lock file, shared", false, LOCK_SH, in_use + " (" + lock_file + " is locked)"},
  };
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + " && printf x > " + Quote(card_ + "/SAVE/.DATA.kv2-tmp-Ab12Cd") +
        " && printf x > " + Quote(lock_file));
  for (const Holder& h : holders) {
    SCOPED_TRACE(h.what);
    // Another program's lock: an open of its own.
    const int other = h.folder ? ::open(card_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                               : ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, h.operation | LOCK_NB), 0) << "the lock is taken already";
    const std::string before = Tree();
    std::string why;
    EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kInUse);
    EXPECT_EQ(why, h.why);
    EXPECT_EQ(Tree(), before) << "the second program removed or made something";
    ::close(other);
  }
  // Once the others have ended, the folder is this program's: the leftover goes, and it keeps
  // another process out (util-linux's flock, exclusive or shared, on the folder or the lock file)
  // for the rest of its life, taking its own lock again at no cost.
  std::string why;
  EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld);
  EXPECT_FALSE(fs::exists(card_ + "/SAVE/.DATA.kv2-tmp-Ab12Cd"));
  EXPECT_EQ(mc2::LockCardFolder(card_ + "/", &why), mc2::LockState::kHeld);
  for (const char* options : {"-s", "-x"}) {
    EXPECT_EQ(FlockStatus(options, card_), "1\n") << options;
    EXPECT_EQ(FlockStatus(options, lock_file), "1\n") << options;
  }
  // Given up for a program started in this one's place, both are free, and are taken again.
  EXPECT_EQ(mc2::ReleaseCardFolders(), std::vector<std::string>{card_});
  EXPECT_EQ(FlockStatus("-x", card_), "0\n");
  EXPECT_EQ(FlockStatus("-x", lock_file), "0\n");
  EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld);
  EXPECT_EQ(FlockStatus("-s", card_), "1\n");
}

// The removal at the lock: regular files of the scratch files' form anywhere in the card folder,
// and nothing else: no file a player named, nothing through a link, nothing in a card folder
// inside this one that another program holds (it may be saving there), whether by the folder's
// own lock or, as earlier versions do, by its lock file's. A lock file alone, of any kind (a save
// archive can bring one into a save folder), keeps nothing: the killed save's scratch file beside
// it goes, and a card inside whose program has ended is cleaned too. The locks tried on the
// inner folders are given up once the removal is done.
TEST_F(CardLock, TheLeftoversOfKilledSavesGoAndNothingElse) {
  struct Case {
    const char* path;  // under the parent folder
    char kind;         // 'f' file, 'p' FIFO, 'd' folder, 'l' link to outside/; 'D' a folder and 'F' a file
                       // that another program holds locked
    bool removed;
  };
  const Case cases[] = {
      {"card/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/SAVE/.BISLPM-65530.kv2-tmp-zz9900", 'f', true},
      {"card/A/B/C/D/.icon.sys.kv2-tmp-qwerty", 'f', true},
      {"card/SAVE/DATA", 'f', false},
      {"card/SAVE/.kv2-save-backup", 'f', false},
      {"card/SAVE/.kv2-save-Ab12Cd", 'f', false},
      {"card/SAVE/DATA.kv2-tmp-Ab12Cd", 'f', false},
      {"card/SAVE/.DATA.kv2-tmp-abc", 'f', false},
      {"card/SAVE/.DATA.kv2-tmp-Ab12Cde", 'f', false},
      {"card/SAVE/.DATA.kv2-tmp-Ab12C!", 'f', false},
      {"card/SAVE/.kv2-tmp-Ab12Cd", 'f', false},
      {"card/SAVE/.DATA.kv2-tmp-backup.bak", 'f', false},
      {"card/SAVE/.DATA.kv2-tmp-Fifo00", 'p', false},
      {"card/.DATA.kv2-tmp-Dir000", 'd', false},
      {"card/SAVE/.DATA.kv2-tmp-Link00", 'l', false},
      {"card/OUT", 'l', false},
      {"card/NESTED/card/.kv2-lock", 'f', false},
      {"card/NESTED/card/SAVE/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/NESTED/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/ARCHIVED/.kv2-lock", 'd', false},
      {"card/ARCHIVED/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/LINKED/.kv2-lock", 'l', false},
      {"card/LINKED/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/PIPED/.kv2-lock", 'p', false},
      {"card/PIPED/.DATA.kv2-tmp-Ab12Cd", 'f', true},
      {"card/HELD", 'D', false},
      {"card/HELD/.kv2-lock", 'f', false},
      {"card/HELD/SAVE/.DATA.kv2-tmp-Ab12Cd", 'f', false},
      {"card/BARE", 'D', false},
      {"card/BARE/.DATA.kv2-tmp-Ab12Cd", 'f', false},
      {"card/EARLIER/.kv2-lock", 'F', false},
      {"card/EARLIER/SAVE/.DATA.kv2-tmp-Ab12Cd", 'f', false},
      {"outside/.DATA.kv2-tmp-Out000", 'f', false},
  };
  fs::create_directories(parent_ + "/outside");
  std::vector<int> holders;
  for (const Case& c : cases) {
    const fs::path path = fs::path(parent_) / c.path;
    fs::create_directories(path.parent_path());
    if (c.kind == 'f' || c.kind == 'F') std::ofstream(path) << "half a save";
    if (c.kind == 'p') {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == 'd' || c.kind == 'D') fs::create_directories(path);
    if (c.kind == 'l') fs::create_symlink(parent_ + "/outside", path);
    if (c.kind == 'D' || c.kind == 'F') {
      holders.push_back(::open(path.c_str(), (c.kind == 'D' ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC));
      ASSERT_GE(holders.back(), 0) << c.path;
      ASSERT_EQ(::flock(holders.back(), LOCK_EX | LOCK_NB), 0) << c.path;
    }
  }
  std::string why;
  ASSERT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld) << why;
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(fs::path(parent_) / c.path)), !c.removed) << c.path;
  }
  for (const char* inner : {"card/NESTED/card", "card/ARCHIVED", "card/NESTED/card/.kv2-lock"}) {
    EXPECT_EQ(FlockStatus("-x", parent_ + "/" + inner), "0\n") << inner << " is still locked";
  }
  for (const int holder : holders) ::close(holder);
}

// The lock is the folder's own: a lock file that is a link, a FIFO or a folder (as a save archive
// can bring in), or one deleted while the program runs, leaves the one-program rule on, with
// nothing made through the link and the FIFO not waited on.
TEST_F(CardLock, TheRuleHoldsWhateverBecomesOfTheLockFile) {
  struct Case {
    const char* what;
    const char* made;   // shell commands in the parent folder, before the lock
    const char* after;  // and while it is held
  } const cases[] = {
      {"a link", "mkdir card && ln -s ../outside/made card/.kv2-lock", "true"},
      {"a FIFO", "mkdir card && mkfifo card/.kv2-lock", "true"},
      {"a folder", "mkdir -p card/.kv2-lock", "true"},
      {"deleted", "mkdir card", "rm card/.kv2-lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("cd " + Quote(parent_) + " && rm -rf card outside && mkdir outside && " + c.made);
    std::string why;
    EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld) << why;
    Shell("cd " + Quote(parent_) + " && " + c.after);
    EXPECT_EQ(FlockStatus("-s", card_), "1\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(parent_ + "/outside/made")));
    EXPECT_EQ(mc2::ReleaseCardFolders(), std::vector<std::string>{card_});
  }
}

// A card folder that is a file: the lock cannot be taken (the run goes on without it and says
// so) and nothing is made; a missing folder is made, with its parents.
TEST_F(CardLock, ALockThatCannotBeTakenIsSaidSo) {
  Shell("cd " + Quote(parent_) + " && printf x > card");
  const std::string before = Tree();
  std::string why;
  EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kUnavailable);
  EXPECT_EQ(why, "the memory card folder " + card_ +
                     " cannot be locked (Not a directory): another program could use it at the same time");
  EXPECT_EQ(Tree(), before);
  EXPECT_EQ(mc2::LockCardFolder(parent_ + "/new/card", &why), mc2::LockState::kHeld);
  EXPECT_EQ(Shell("ls -A " + Quote(parent_ + "/new/card")), ".kv2-lock\n");
}

}  // namespace
}  // namespace zo2zori
