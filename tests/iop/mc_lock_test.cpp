// The memory card folder's lock: a holder of the lock file (another program, or another open of
// it) keeps a second program out, the program that takes it keeps util-linux's flock out, the
// scratch files that killed saves left go then and nothing else does, and a lock file that is no
// regular file is never followed or waited on.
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
  void TearDown() override { testing::RemoveTestFolder(parent_); }

  // Every path under the parent folder with its kind, sorted (find's %y: f, d, l, p).
  std::string Tree() { return Shell("cd " + Quote(parent_) + " && find . -printf '%p %y\\n' | sort"); }

  std::string parent_;
  std::string card_;
};

TEST_F(CardLock, AHolderKeepsASecondProgramOut) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + " && printf x > " + Quote(card_ + "/SAVE/.kv2-save-Ab12Cd"));
  // Another program's lock: an open of the lock file of its own.
  const int other = ::open((card_ + "/.kv2-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const std::string before = Tree();
  std::string why;
  EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kInUse);
  EXPECT_EQ(why,
            "the memory card folder " + card_ + " is in use by another program (" + card_ + "/.kv2-lock is locked)");
  EXPECT_EQ(Tree(), before) << "the second program removed or made something";
  // Once the other has ended, the folder is this program's: the leftover goes, and it keeps
  // another process out (util-linux's flock) for the rest of its life, taking its own lock
  // again at no cost.
  ::close(other);
  EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld);
  EXPECT_FALSE(fs::exists(card_ + "/SAVE/.kv2-save-Ab12Cd"));
  EXPECT_EQ(Shell("flock -n " + Quote(card_ + "/.kv2-lock") + " true; echo $?"), "1\n");
  EXPECT_EQ(mc2::LockCardFolder(card_ + "/", &why), mc2::LockState::kHeld);
  EXPECT_EQ(Shell("flock -n " + Quote(card_ + "/.kv2-lock") + " true; echo $?"), "1\n");
}

// The removal at the lock: regular files named as scratch files anywhere in the card folder, and
// nothing else; nothing through a link.
TEST_F(CardLock, TheLeftoversOfKilledSavesGoAndNothingElse) {
  struct Case {
    const char* path;  // under the parent folder
    char kind;         // 'f' file, 'p' FIFO, 'd' folder, 'l' link to outside/
    bool removed;
  };
  const Case cases[] = {
      {"card/.kv2-save-Ab12Cd", 'f', true},
      {"card/SAVE/.kv2-save-zz9900", 'f', true},
      {"card/A/B/C/D/.kv2-save-qwerty", 'f', true},
      {"card/SAVE/DATA", 'f', false},
      {"card/SAVE/.kv2-save-abc", 'f', false},
      {"card/SAVE/.kv2-save-Ab12Cde", 'f', false},
      {"card/SAVE/x.kv2-save-Ab12Cd", 'f', false},
      {"card/SAVE/.kv2-save-Fifo00", 'p', false},
      {"card/.kv2-save-Dir000", 'd', false},
      {"card/SAVE/.kv2-save-Link00", 'l', false},
      {"card/OUT", 'l', false},
      {"outside/.kv2-save-Out000", 'f', false},
  };
  fs::create_directories(parent_ + "/outside");
  for (const Case& c : cases) {
    const fs::path path = fs::path(parent_) / c.path;
    fs::create_directories(path.parent_path());
    if (c.kind == 'f') std::ofstream(path) << "half a save";
    if (c.kind == 'p') {
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    if (c.kind == 'd') fs::create_directories(path);
    if (c.kind == 'l') fs::create_symlink(parent_ + "/outside", path);
  }
  std::string why;
  ASSERT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld) << why;
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(fs::path(parent_) / c.path)), !c.removed) << c.path;
  }
}

// A lock file that is a link or a FIFO, or a card folder that is a file: the lock cannot be
// taken (the run goes on without it and says so), nothing is made through the link, and the
// FIFO is not waited on.
TEST_F(CardLock, ALockThatCannotBeTakenIsSaidSo) {
  struct Case {
    const char* what;
    const char* made;  // shell commands in the parent folder
    const char* why;   // the reason's end
  } const cases[] = {
      {"a link", "mkdir card && ln -s ../outside/made card/.kv2-lock",
       "/card/.kv2-lock cannot be opened (Too many levels of symbolic links): another program could use it at the "
       "same time"},
      {"a FIFO", "mkdir card && mkfifo card/.kv2-lock",
       "/card/.kv2-lock is not a regular file: another program could use it at the same time"},
      {"a file as the card folder", "printf x > card",
       "/card cannot be locked (Not a directory): another program could use it at the same time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("cd " + Quote(parent_) + " && rm -rf card outside && mkdir outside && " + c.made);
    const std::string before = Tree();
    std::string why;
    EXPECT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kUnavailable);
    const std::string end = parent_ + c.why;
    EXPECT_TRUE(why.size() >= end.size() && why.compare(why.size() - end.size(), end.size(), end) == 0) << why;
    EXPECT_EQ(Tree(), before);
  }
  // A missing folder is made, with its parents.
  std::string why;
  EXPECT_EQ(mc2::LockCardFolder(parent_ + "/new/card", &why), mc2::LockState::kHeld);
  EXPECT_EQ(Shell("ls -A " + Quote(parent_ + "/new/card")), ".kv2-lock\n");
}

}  // namespace
}  // namespace zo2zori
