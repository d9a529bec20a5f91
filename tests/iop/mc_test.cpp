// The memory card service on a temporary host folder, checked with ls, cat, sha256sum, stat,
// find and date: card information, open/write/read/seek sequences, handles, listings, deletes,
// card paths that would leave the folder, and card folders renamed or read-only while the
// program holds them. Requests go through SifSetDma.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/base/reset.h"
#include "host/iop/cdvd.h"
#include "host/iop/iop.h"
#include "host/iop/mc2.h"
#include "host/iop/mc_lock.h"
#include "host/iop/mcserv.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/sif_kit.h"
#include "tests/support/capture.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

using namespace sif_test;
using testing::OutputCapture;
namespace fs = std::filesystem;

constexpr u32 kCard = 0x80000400;
constexpr u32 kBuffer = 0x00300000;  // guest data written to and read from the card
constexpr u32 kInfo = kScratch;      // card information, directory tables

constexpr u32 kCreate = 0x200, kTruncate = 0x400, kFolder = 0x40;

std::string Quote(const std::string& path) { return "'" + path + "'"; }

class Card : public ::testing::Test {
 public:
  void SetUp() override {
    parent_ = TempFolder("zo2zori-mc");
    ASSERT_FALSE(parent_.empty());
    card_ = parent_ + "/card";
    mc2::SetCardDirectory(card_);
    InstallIopServers();
  }
  void TearDown() override {
    (void)mc2::ReleaseCardFolders();
    std::error_code error;
    fs::remove_all(parent_, error);
  }

  i32 Call(u32 procedure, const std::vector<u8>& request) { return link_.CallWord(kCard, procedure, request); }
  i32 Info(u32 port = 0, u32 slot = 0, u32 address = kInfo) {
    return Call(1, Build(32, {W(4, port), W(8, slot), W(28, address)}));
  }
  i32 Open(const std::string& path, u32 flags, u32 port = 0, u32 slot = 0) {
    return Call(2, Build(20 + path.size() + 1, {W(0, port), W(4, slot), W(8, flags), T(20, path)}));
  }
  i32 Close(i32 handle) { return Call(3, Le({static_cast<u32>(handle)})); }
  i32 Seek(i32 handle, i32 offset, u32 origin) {
    return Call(4, Build(24, {W(0, static_cast<u32>(handle)), W(16, static_cast<u32>(offset)), W(20, origin)}));
  }
  i32 Read(i32 handle, u32 size, u32 destination = kBuffer, u32 clear = 0) {
    return Call(5, Build(32, {W(0, static_cast<u32>(handle)), W(12, size), W(24, destination), W(28, clear)}));
  }
  i32 Write(i32 handle, u32 count, u32 source = kBuffer, const std::vector<u8>& head = {}) {
    std::vector<u8> request =
        Build(32, {W(0, static_cast<u32>(handle)), W(12, count), W(20, static_cast<u32>(head.size())), W(24, source)});
    request.insert(request.end(), head.begin(), head.end());
    return Call(6, request);
  }
  i32 ChangeDirectory(const std::string& path, u32 previous = 0) {
    return Call(12, Build(20 + path.size() + 1, {W(16, previous), T(20, path)}));
  }
  i32 List(const std::string& pattern, u32 maximum, bool continuing = false) {
    return Call(13, Build(20 + pattern.size() + 1,
                          {W(8, continuing ? 1 : 0), W(12, maximum), W(16, kInfo), T(20, pattern)}));
  }
  i32 Delete(const std::string& path) { return Call(15, Build(20 + path.size() + 1, {T(20, path)})); }

  // The names of the entries the last listing wrote.
  std::vector<std::string> Names(i32 count) {
    std::vector<std::string> names;
    for (i32 i = 0; i < count; ++i) {
      const std::vector<u8> entry = Bytes(kInfo + 64 * i, 64);
      names.emplace_back(reinterpret_cast<const char*>(entry.data() + 32));
    }
    return names;
  }

  std::string parent_;
  std::string card_;
  Client link_;
};

std::vector<u8> Noise(u32 count, u32 seed) {
  std::vector<u8> bytes(count);
  u32 x = seed;
  for (u8& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<u8>(x >> 16);
  }
  return bytes;
}

std::string Text(const std::vector<u8>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST_F(Card, InformationAndFreeSpace) {
  EXPECT_EQ(Info(), -1);  // the first time in the process
  EXPECT_TRUE(fs::is_directory(card_));
  EXPECT_EQ(Word(kInfo), 2u);
  EXPECT_EQ(Word(kInfo + 4), 8000u);
  EXPECT_EQ(Word(kInfo + 144), 1u);
  // A 1-byte and a 1025-byte file use 1 and 2 KB.
  Shell("head -c 1 /dev/zero > " + Quote(card_ + "/ONE") + "; mkdir " + Quote(card_ + "/D") +
        "; head -c 1025 /dev/zero > " + Quote(card_ + "/D/TWO"));
  EXPECT_EQ(Shell("ls -l " + Quote(card_ + "/D/TWO") + " | awk '{print $5}'"), "1025\n");
  EXPECT_EQ(Info(), 0);
  EXPECT_EQ(Word(kInfo + 4), 7997u);
  EXPECT_EQ(Info(1, 0), -10);
  EXPECT_EQ(Info(0, 1), -10);
}

// The used space is what the card folder holds: a symbolic link counts nothing, whether it leads
// round to the card (a count that follows it round for ever hangs the test), to a folder or a
// file outside it, or to the whole of /usr (which would fill the card, slowly).
TEST_F(Card, FreeSpaceCountsWhatTheCardHolds) {
  const std::string outside = parent_ + "/outside";
  Shell("mkdir -p " + Quote(outside) + " && head -c 300000 /dev/zero > " + Quote(outside + "/BIG"));
  struct Case {
    const char* what;
    const char* made;  // shell commands in the card folder; $OUT is the folder outside it
  } const cases[] = {
      {"a link to the card itself", "ln -s . LOOP"},
      {"links to the folders above", "ln -s .. D/E/UP && ln -s ../.. D/E/TOP"},
      {"a second way into a folder", "ln -s D SAME"},
      {"a link to a folder outside", "ln -s \"$OUT\" OUT"},
      {"a link to a file outside", "ln -s \"$OUT/BIG\" D/BIG"},
      {"a link to /usr", "ln -s /usr USR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("rm -rf " + Quote(card_) + " && mkdir -p " + Quote(card_ + "/D/E") + " && cd " + Quote(card_) +
          " && head -c 1 /dev/zero > ONE && head -c 1025 /dev/zero > D/E/TWO && OUT=" + Quote(outside) + " && " +
          c.made);
    Info();
    EXPECT_EQ(Word(kInfo + 4), 7997u);
  }
}

// The free space at the capacity's edge, from sparse files (truncate) whose sizes are what
// counts: each file takes its size up to the next KB, and past 8,000 KB the free space is 0, not
// a sum that wrapped round.
TEST_F(Card, FreeSpaceAtAndPastTheCapacity) {
  constexpr u64 kKb = 1024;
  struct Case {
    const char* what;
    std::vector<u64> sizes;
    u32 free_kb;
  } const cases[] = {
      {"7,999 KB used", {7999 * kKb}, 1},
      {"7,998 KB and a byte used", {7998 * kKb, 1}, 1},
      {"8,000 KB used", {4000 * kKb, 4000 * kKb}, 0},
      {"8,001 KB used", {8001 * kKb}, 0},
      {"12,000 KB used", {4000 * kKb, 4000 * kKb, 4000 * kKb}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string made = "rm -rf " + Quote(card_) + " && mkdir -p " + Quote(card_ + "/SAVE") + " && cd " + Quote(card_);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      made += " && truncate -s " + std::to_string(c.sizes[i]) + " SAVE/F" + std::to_string(i);
    }
    Shell(made);
    PutWord(kInfo + 4, 0xEEEEEEEE);
    Info();
    EXPECT_EQ(Word(kInfo + 4), c.free_kb);
  }
}

TEST(CardAbsent, WithoutAFolderThereIsNoCard) {
  InstallIopServers();
  Client link;
  PutBytes(kInfo, std::vector<u8>(148, 0xEE));
  EXPECT_EQ(link.CallWord(kCard, 1, Build(32, {W(28, kInfo)})), -10);
  EXPECT_EQ(Word(kInfo), 0u);
  EXPECT_EQ(Word(kInfo + 4), 0u);
  EXPECT_EQ(Word(kInfo + 144), 0u);
  EXPECT_EQ(link.CallWord(kCard, 2, Build(24, {W(8, kCreate), T(20, "/x")})), -10);
  EXPECT_EQ(link.CallWord(kCard, 12, Build(24, {T(20, "/")})), -10);
  EXPECT_EQ(link.CallWord(kCard, 13, Build(24, {W(12, 4), W(16, kInfo), T(20, "*")})), -10);
  EXPECT_EQ(link.CallWord(kCard, 15, Build(24, {T(20, "/x")})), -10);
}

TEST_F(Card, WriteReadAndSeekAgainstTheHostFile) {
  const std::vector<u8> data = Noise(3000, 1);
  PutBytes(kBuffer, data);
  const i32 handle = Open("/SAVE/DATA.BIN", kCreate);
  EXPECT_EQ(handle, 0);
  const std::string host = card_ + "/SAVE/DATA.BIN";
  EXPECT_EQ(Shell("ls " + Quote(card_ + "/SAVE")), "DATA.BIN\n");
  EXPECT_EQ(Write(handle, 3000, kBuffer, {'H', 'E', 'A', 'D'}), 3004);
  std::vector<u8> expected = {'H', 'E', 'A', 'D'};
  expected.insert(expected.end(), data.begin(), data.end());
  // Over-write in the middle, then read back around it: the handle sees what it wrote, while
  // the host file keeps what it had (nothing yet) until the close.
  EXPECT_EQ(Seek(handle, 10, 0), 10);
  PutBytes(kBuffer, {'x', 'y', 'z'});
  EXPECT_EQ(Write(handle, 3), 3);
  std::copy_n("xyz", 3, expected.begin() + 10);
  EXPECT_EQ(Seek(handle, -6, 1), 7);
  PutBytes(kBuffer, std::vector<u8>(16, 0xEE));
  PutBytes(kInfo, std::vector<u8>(20, 0xEE));
  EXPECT_EQ(Read(handle, 8, kBuffer, kInfo), 8);
  EXPECT_EQ(Bytes(kBuffer, 8), std::vector<u8>(expected.begin() + 7, expected.begin() + 15));
  EXPECT_EQ(Bytes(kBuffer + 8, 8), std::vector<u8>(8, 0xEE));
  EXPECT_EQ(Bytes(kInfo, 16), Zeros(16));  // the clear area
  EXPECT_EQ(Seek(handle, -10, 2), 2994);
  EXPECT_EQ(Read(handle, 100), 10);
  EXPECT_EQ(Bytes(kBuffer, 10), std::vector<u8>(expected.end() - 10, expected.end()));
  EXPECT_EQ(Read(handle, 100), 0);
  EXPECT_EQ(Shell("stat -c %s " + Quote(host)), "0\n");
  EXPECT_EQ(Close(handle), 0);
  // sha256sum of the host file and of the same bytes as the guest wrote them.
  EXPECT_EQ(Shell("cat " + Quote(host)), Text(expected));
  const std::string copy = parent_ + "/expected.bin";
  std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(expected.data()), expected.size());
  EXPECT_EQ(Shell("sha256sum < " + Quote(host)), Shell("sha256sum < " + Quote(copy)));
  EXPECT_EQ(Shell("ls -a " + Quote(card_ + "/SAVE")), ".\n..\nDATA.BIN\n");  // no scratch file left
  EXPECT_EQ(Read(handle, 100), -4);
  EXPECT_EQ(Write(handle, 1), -4);
  EXPECT_EQ(Seek(handle, 0, 0), -4);
  // Truncation on open: the handle sees an empty file, the host file is emptied at the close.
  const i32 again = Open("/SAVE/DATA.BIN", kCreate | kTruncate);
  EXPECT_EQ(Seek(again, 0, 2), 0);
  EXPECT_EQ(Read(again, 100), 0);
  EXPECT_EQ(Shell("stat -c %s " + Quote(host)), "3004\n");
  Shell("printf abcd > " + Quote(card_ + "/FOUR"));
  const i32 four = Open("/FOUR", 0);
  EXPECT_EQ(Seek(four, -10, 2), 0);
  EXPECT_EQ(Close(again), 0);
  EXPECT_EQ(Shell("stat -c %s " + Quote(host)), "0\n");
}

TEST_F(Card, HandlesAreTheLowestFree) {
  for (i32 i = 0; i < 32; ++i) ASSERT_EQ(Open("/F" + std::to_string(i), kCreate), i);
  EXPECT_EQ(Open("/F32", kCreate), -7);
  EXPECT_EQ(Close(5), 0);
  EXPECT_EQ(Close(5), 0);  // a handle not open is ignored
  EXPECT_EQ(Open("/F5", 0), 5);
}

TEST_F(Card, OpenRules) {
  Shell("mkdir -p " + Quote(card_ + "/DIR") + "; printf x > " + Quote(card_ + "/FILE"));
  OutputCapture err;
  EXPECT_EQ(Open("/DIR", kFolder), -4);
  EXPECT_EQ(Open("/FILE", kFolder), -4);
  EXPECT_EQ(Open("/NEW/SUB", kFolder), 0);
  EXPECT_TRUE(fs::is_directory(card_ + "/NEW/SUB"));
  EXPECT_EQ(Open("/MISSING", 0), -4);
  EXPECT_FALSE(fs::exists(card_ + "/MISSING"));
  EXPECT_EQ(Open("FILE", 0), 0);  // relative to the current directory, the root
  EXPECT_EQ(Open("/DIR", kCreate), -5);  // a folder cannot become a file
  EXPECT_NE(err.Text().find("[host] MC: made the directory /NEW/SUB\n"), std::string::npos) << err.Text();
  EXPECT_NE(err.Text().find("[host] MC: opened FILE\n"), std::string::npos);
}

TEST_F(Card, PathsThatWouldLeaveTheCardAreRefused) {
  Info();
  const std::string before = Shell("ls -a " + Quote(parent_));
  EXPECT_EQ(before, ".\n..\ncard\n");
  struct Case {
    const char* what;
    std::function<i32(Card&)> run;
    i32 answer;
  } const cases[] = {
      {"open ../x from the root", [](Card& t) { return t.Open("../x", kCreate); }, -5},
      {"open /A/../../x", [](Card& t) { return t.Open("/A/../../x", kCreate); }, -5},
      {"make the folder ../y", [](Card& t) { return t.Open("../y", kFolder); }, -5},
      {"delete ../card", [](Card& t) { return t.Delete("../card"); }, -4},
      {"change to ..", [](Card& t) { return t.ChangeDirectory(".."); }, -4},
      {"list ../*", [](Card& t) { return t.List("../*", 10); }, -4},
      {"list /../*", [](Card& t) { return t.List("/../*", 10); }, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(*this), c.answer);
    EXPECT_EQ(Shell("ls -a " + Quote(parent_)), before);
    EXPECT_EQ(Shell("ls -a " + Quote(card_)), ".\n..\n");
  }
  // Inside the card ".." is allowed.
  EXPECT_EQ(Open("/A/../x", kCreate), 0);
  EXPECT_EQ(Shell("ls -a " + Quote(card_)), ".\n..\nx\n");
}

// A lock file (host/iop/mc_lock.h), in the card's root or in a save folder (where a save archive
// can bring one, of any kind), is no card entry: no listing shows it, and requests that name it,
// as an entry or as a folder on the way, fail as a bad name does (-5 for an open, -4 for the rest)
// and change nothing. Deleting a save folder takes a lock file in it that no program holds, as it
// takes a killed save's scratch file; one that another program holds keeps the folder.
TEST_F(Card, TheLockFileIsNoCardEntry) {
  const std::string made = "mkdir -p SAVE/.kv2-lock/IN && printf x > .kv2-lock && printf y > SAVE/DATA";
  const std::string look = "cd " + Quote(card_) + " && find . -printf '%p %y %s\\n' | LC_ALL=C sort && cat .kv2-lock";
  struct Case {
    const char* what;
    std::function<i32(Card&)> run;
    i32 answer;
  } const cases[] = {
      {"open the root's", [](Card& t) { return t.Open("/.kv2-lock", 0); }, -5},
      {"empty the root's", [](Card& t) { return t.Open(".kv2-lock", kCreate | kTruncate); }, -5},
      {"open the root's by a way round", [](Card& t) { return t.Open("/SAVE/../.kv2-lock", kCreate); }, -5},
      {"make the root's a folder", [](Card& t) { return t.Open("/.kv2-lock", kFolder); }, -5},
      {"delete the root's", [](Card& t) { return t.Delete("/.kv2-lock"); }, -4},
      {"change to the root's", [](Card& t) { return t.ChangeDirectory("/.kv2-lock"); }, -4},
      {"save over a save folder's", [](Card& t) { return t.Open("/SAVE/.kv2-lock", kCreate); }, -5},
      {"save as a new one in a folder", [](Card& t) { return t.Open("/SAVE/NEW/.kv2-lock", kCreate); }, -5},
      {"make one a folder", [](Card& t) { return t.Open("/NEW/.kv2-lock", kFolder); }, -5},
      {"save into one", [](Card& t) { return t.Open("/SAVE/.kv2-lock/IN/F", kCreate); }, -5},
      {"save by its name from its folder",
       [](Card& t) { return t.ChangeDirectory("/SAVE") == 0 ? t.Open(".kv2-lock", kCreate) : 99; }, -5},
      {"delete a save folder's", [](Card& t) { return t.Delete("/SAVE/.kv2-lock/IN"); }, -4},
      {"change into one", [](Card& t) { return t.ChangeDirectory("/SAVE/.kv2-lock"); }, -4},
      {"list one", [](Card& t) { return t.List("/SAVE/.kv2-lock/*", 10); }, -4},
      {"list a save folder", [](Card& t) { return t.List("/SAVE/*", 10); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ResetAreas({"mcserv"});
    Shell("rm -rf " + Quote(card_) + " && mkdir -p " + Quote(card_) + " && cd " + Quote(card_) + " && " + made);
    const std::string before = Shell(look);
    EXPECT_EQ(c.run(*this), c.answer);
    EXPECT_EQ(Shell(look), before);
  }
  EXPECT_EQ(Names(List("/SAVE/*", 10)), std::vector<std::string>({".", "..", "DATA"}));
  EXPECT_EQ(Names(List("/*", 10)), std::vector<std::string>({"SAVE"}));
  // The save deleted as the game does it, entry by entry: its lock file goes with it.
  Shell("cd " + Quote(card_) + " && rm -r SAVE/.kv2-lock && printf z > SAVE/.kv2-lock");
  EXPECT_EQ(Delete("/SAVE/DATA"), 0);
  EXPECT_EQ(Delete("/SAVE"), 0);
  EXPECT_EQ(Shell("ls -A " + Quote(card_)), ".kv2-lock\n");
  // A save folder that another program holds as its card folder stays, lock file and all.
  Shell("mkdir " + Quote(card_ + "/HELD") + " && printf z > " + Quote(card_ + "/HELD/.kv2-lock"));
  const int other = ::open((card_ + "/HELD").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Delete("/HELD"), -5);
  EXPECT_EQ(Shell("cat " + Quote(card_ + "/HELD/.kv2-lock")), "z");
  ::close(other);
}

TEST_F(Card, ListingsFollowTheHostFolder) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE/SUB") + "; printf 12345 > " + Quote(card_ + "/SAVE/A.BIN") +
        "; printf 1 > " + Quote(card_ + "/SAVE/B.DAT") + "; touch -d '2021-03-04 05:06:07' " +
        Quote(card_ + "/SAVE/A.BIN"));
  // ls -f: the folder's entries in the order the file system keeps them.
  std::vector<std::string> order;
  std::istringstream listed(Shell("ls -f " + Quote(card_ + "/SAVE")));
  for (std::string name; std::getline(listed, name);) {
    if (name != "." && name != "..") order.push_back(name);
  }
  ASSERT_EQ(order.size(), 3u);
  std::vector<std::string> expected = {".", ".."};
  expected.insert(expected.end(), order.begin(), order.end());
  const i32 n = List("/SAVE/*", 10);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(Names(n), expected);
  // A.BIN's entry: both dates, its size and the file attributes.
  for (i32 i = 0; i < n; ++i) {
    const std::vector<u8> entry = Bytes(kInfo + 64 * i, 64);
    const std::string name(reinterpret_cast<const char*>(entry.data() + 32));
    const std::string path = name == "." || name == ".." ? card_ + "/SAVE" : card_ + "/SAVE/" + name;
    SCOPED_TRACE(name);
    const bool folder = fs::is_directory(path);
    EXPECT_EQ(WordOf(entry, 16), folder ? 0u : static_cast<u32>(std::stoul(Shell("stat -c %s " + Quote(path)))));
    EXPECT_EQ(WordOf(entry, 20) & 0xFFFF, folder ? 0x8427u : 0x8417u);
    const std::string when = Shell("date -d @$(stat -c %Y " + Quote(path) + ") '+%S %M %H %d %m %Y'");
    u32 second, minute, hour, day, month, year;
    ASSERT_EQ(std::sscanf(when.c_str(), "%u %u %u %u %u %u", &second, &minute, &hour, &day, &month, &year), 6);
    const std::vector<u8> date = {0, static_cast<u8>(second), static_cast<u8>(minute), static_cast<u8>(hour),
                                  static_cast<u8>(day), static_cast<u8>(month), static_cast<u8>(year & 0xFF),
                                  static_cast<u8>(year >> 8)};
    EXPECT_EQ(std::vector<u8>(entry.begin(), entry.begin() + 8), date);
    EXPECT_EQ(std::vector<u8>(entry.begin() + 8, entry.begin() + 16), date);
    EXPECT_EQ(std::vector<u8>(entry.begin() + 22, entry.begin() + 32), Zeros(10));
  }
  // Patterns; the root lists no "." or "..".
  EXPECT_EQ(Names(List("/SAVE/*.BIN", 10)), std::vector<std::string>({"A.BIN"}));
  EXPECT_EQ(Names(List("/SAVE/?.*", 10)).size(), 3u);  // "..", A.BIN and B.DAT
  EXPECT_EQ(Names(List("/SAVE/.", 10)), std::vector<std::string>({"."}));
  EXPECT_EQ(Names(List("*", 10)), std::vector<std::string>({"SAVE"}));
  EXPECT_EQ(Names(List("/*", 10)), std::vector<std::string>({"SAVE"}));
  EXPECT_EQ(List("/NONE/*", 10), -4);
  EXPECT_EQ(List("/SAVE/A.BIN/*", 10), -4);
}

TEST_F(Card, ListingsContinueInSteps) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + "; cd " + Quote(card_ + "/SAVE") + " && touch A B C");
  EXPECT_EQ(List("/SAVE/*", 2), 2);
  EXPECT_EQ(List("/SAVE/*", 2, true), 2);
  EXPECT_EQ(List("/SAVE/*", 2, true), 1);
  EXPECT_EQ(List("/SAVE/*", 2, true), 0);
  EXPECT_EQ(List("/SAVE/*", 2), 2);  // a new listing starts over
}

// The names a listing of /P/<pattern> answers, each cut to the 31 bytes of its entry, sorted.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  for (std::string& name : names) name = name.substr(0, 31);
  std::sort(names.begin(), names.end());
  return names;
}

// Listing patterns against Python's fnmatch.fnmatchcase, which follows the same rules for
// patterns without '[' ('*' any run, '?' one character, the rest itself, case counting, the whole
// name); "." and ".." are listed when the pattern matches them.
TEST_F(Card, ListingPatternsMatchAsFnmatchDoes) {
  const std::string a255(255, 'a');
  const std::vector<std::string> names = {
      // clang-format off
      "A.BIN", "B.DAT", "ABC", "AXBXC", "a", "A", "AB", "AAAB", "Ax", "abc.bin", "BASLUS-20000KV2", "ICON.SYS",
      "..x", "*", "?", "x\\y", "[AB]x", a255, a255.substr(1) + "b", "a.b.c", ".hidden"};
      // clang-format on
  Shell("mkdir -p " + Quote(card_ + "/P"));
  for (const std::string& name : names) std::ofstream(card_ + "/P/" + name);
  const std::vector<std::string> patterns = {
      // clang-format off
      "*", "?", "??", "???", "*.BIN", "*.bin", "A*", "*A", "A*B*C", "*?*", "**", "?*?", "*.*", "BA*S*", "A", "a",
      "A?C", "*X", "*B", "*AB", "A*AB", "*A*A*B", ".*", "..", ".", "..*", "?.*", "*.", "ICON.SY?", "x\\y", "*\\*",
      "\\", "*?", "?**?", "a*a*a*a*a*b", "**********b", "*a*a*a*a*a*a*a*a*a*a*a*a*c", "*.*.*", "*.?.?", "",
      "A*B*C*", "*C"};
      // clang-format on
  // One line a pattern: the names it matches, '/' between them (no name holds one).
  const std::string listed = parent_ + "/names", wanted = parent_ + "/patterns";
  {
    std::ofstream out(listed);
    for (const std::string& name : names) out << name << '\n';
    out << ".\n..\n";
    std::ofstream p(wanted);
    for (const std::string& pattern : patterns) p << pattern << '\n';
  }
  const std::string reference = Shell(
      "python3 -c 'import fnmatch, sys\n"
      "names = open(sys.argv[1]).read().split(\"\\n\")[:-1]\n"
      "for p in open(sys.argv[2]).read().split(\"\\n\")[:-1]:\n"
      "    print(\"/\".join(n for n in names if fnmatch.fnmatchcase(n, p)))' " +
      Quote(listed) + " " + Quote(wanted));
  std::istringstream lines(reference);
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE("pattern \"" + pattern + "\"");
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << reference;
    std::vector<std::string> expected;
    std::istringstream parts(line);
    for (std::string name; std::getline(parts, name, '/');) expected.push_back(name);
    const i32 n = List("/P/" + pattern, 64);
    EXPECT_EQ(Sorted(Names(n)), Sorted(expected));
  }
  // '[' is a character like any other here, where fnmatch opens a set with it.
  EXPECT_EQ(Names(List("/P/[AB]*", 64)), std::vector<std::string>({"[AB]x"}));
  EXPECT_EQ(List("/P/[A", 64), 0);
}

// Patterns that took the old matcher exponential time or a recursion as deep as the pattern is
// long: a star before a character no name ends with, over long names, and 40000 stars.
TEST_F(Card, ListingPatternsTakeNoTimeOrStackOfTheirOwn) {
  Shell("mkdir -p " + Quote(card_ + "/P"));
  const std::string a255(255, 'a');
  for (const std::string& name : {a255, a255.substr(1) + "b", std::string("x.y")}) std::ofstream(card_ + "/P/" + name);
  EXPECT_EQ(Sorted(Names(List("/P/**********c", 8))), std::vector<std::string>{});
  EXPECT_EQ(Sorted(Names(List("/P/*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*c", 8))), std::vector<std::string>{});
  const std::string stars(40000, '*');
  EXPECT_EQ(Sorted(Names(List("/P/" + stars + "b", 8))), Sorted({a255.substr(1) + "b"}));
  EXPECT_EQ(Sorted(Names(List("/P/" + stars + "." + stars, 8))), Sorted({".", "..", "x.y"}));
  EXPECT_EQ(Names(List("/P/" + stars, 8)).size(), 5u);
}

TEST_F(Card, ChangeDirectory) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE/SUB"));
  PutBytes(kInfo, std::vector<u8>(32, 0xEE));
  EXPECT_EQ(ChangeDirectory("/SAVE", kInfo), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes(kInfo, 32).data())), "/");
  EXPECT_EQ(ChangeDirectory("SUB", kInfo), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes(kInfo, 32).data())), "/SAVE");
  EXPECT_EQ(ChangeDirectory("NONE", kInfo), -4);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes(kInfo, 32).data())), "/SAVE/SUB");
  EXPECT_EQ(Open("HERE", kCreate), 0);
  EXPECT_TRUE(fs::is_regular_file(card_ + "/SAVE/SUB/HERE"));
  EXPECT_EQ(ChangeDirectory(".."), 0);
  EXPECT_EQ(Names(List("*", 10)), std::vector<std::string>({"SUB"}));
  EXPECT_EQ(ChangeDirectory("/"), 0);
  EXPECT_EQ(Names(List("*", 10)), std::vector<std::string>({"SAVE"}));
}

TEST_F(Card, Delete) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE/FULL") + "; printf x > " + Quote(card_ + "/SAVE/FULL/F") + "; printf x > " +
        Quote(card_ + "/SAVE/G"));
  EXPECT_EQ(Delete("/SAVE/G"), 0);
  EXPECT_EQ(Delete("/SAVE/G"), -4);
  EXPECT_EQ(Delete("/SAVE/FULL"), -5);  // not empty
  EXPECT_EQ(Delete("/SAVE/FULL/F"), 0);
  EXPECT_EQ(Delete("/SAVE/FULL"), 0);
  EXPECT_EQ(Shell("ls -a " + Quote(card_ + "/SAVE")), ".\n..\n");
}

// A card folder inside another card folder is a card of its own: the program that takes the
// outer card's lock while this one saves into the inner card leaves the save's scratch file alone,
// and the save completes.
TEST_F(Card, ASaveInACardInsideAnotherCardCompletes) {
  std::string why;
  ASSERT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld) << why;
  const i32 handle = Open("/SAVE/DATA.BIN", kCreate);
  PutBytes(kBuffer, Noise(3000, 3));
  EXPECT_EQ(Write(handle, 3000), 3000);
  EXPECT_EQ(mc2::LockCardFolder(parent_, &why), mc2::LockState::kHeld) << why;
  EXPECT_EQ(Close(handle), 0);
  std::ifstream saved(card_ + "/SAVE/DATA.BIN", std::ios::binary);
  EXPECT_EQ(std::vector<u8>(std::istreambuf_iterator<char>(saved), {}), Noise(3000, 3));
  (void)mc2::ReleaseCardFolders();
}

TEST_F(Card, AWriteThatDoesNotReachTheFileFails) {
  // The file deleted under an open handle.
  const i32 handle = Open("/SAVE/DATA.BIN", kCreate);
  Shell("rm " + Quote(card_ + "/SAVE/DATA.BIN"));
  PutBytes(kBuffer, Noise(100, 2));
  EXPECT_EQ(Write(handle, 100), -5);
  EXPECT_FALSE(fs::exists(card_ + "/SAVE/DATA.BIN"));
}

// The new content is shared by every handle on the file and replaces it at the last close, with
// the file's permissions. A scratch file that a save left behind (the program ended during it) is
// neither listed nor counted, and goes with its folder.
TEST_F(Card, ASaveReplacesTheFileAtTheLastClose) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + " && printf old > " + Quote(card_ + "/SAVE/DATA") + " && chmod 600 " +
        Quote(card_ + "/SAVE/DATA"));
  const i32 writer = Open("/SAVE/DATA", 0);
  const i32 reader = Open("/SAVE/DATA", 0);
  PutBytes(kBuffer, {'n', 'e', 'w', '!'});
  EXPECT_EQ(Write(writer, 4), 4);
  // Beside the file, hidden, under a name of its own form.
  EXPECT_EQ(Shell("ls -A " + Quote(card_ + "/SAVE") + " | sed -E 's/-[A-Za-z0-9]{6}$/-XXXXXX/' | LC_ALL=C sort"),
            ".DATA.kv2-tmp-XXXXXX\nDATA\n");
  EXPECT_EQ(Read(reader, 16, kBuffer + 16), 4);
  EXPECT_EQ(Text(Bytes(kBuffer + 16, 4)), "new!");
  EXPECT_EQ(Close(writer), 0);
  EXPECT_EQ(Shell("cat " + Quote(card_ + "/SAVE/DATA")), "old");  // the reader is still open
  EXPECT_EQ(Close(reader), 0);
  EXPECT_EQ(Shell("cat " + Quote(card_ + "/SAVE/DATA")), "new!");
  EXPECT_EQ(Shell("stat -c '%F %a' " + Quote(card_ + "/SAVE/DATA")), "regular file 600\n");
  EXPECT_EQ(Shell("ls -a " + Quote(card_ + "/SAVE")), ".\n..\nDATA\n");

  Shell("head -c 5000 /dev/zero > " + Quote(card_ + "/SAVE/.DATA.kv2-tmp-Ab12Cd"));
  Info();
  EXPECT_EQ(Word(kInfo + 4), 7999u);
  EXPECT_EQ(Names(List("/SAVE/*", 10)), std::vector<std::string>({".", "..", "DATA"}));
  EXPECT_EQ(Delete("/SAVE/DATA"), 0);
  EXPECT_EQ(Delete("/SAVE"), 0);
  EXPECT_FALSE(fs::exists(card_ + "/SAVE"));
}

// Symbolic links in the card folder (an imported save can carry them) lead nowhere: a save over
// a link replaces the link itself, a link to a file is neither read nor written through, a path
// through a linked folder fails as a bad name does (-5 for an open, -4 for the rest), and nothing
// outside the card folder is written, made or removed.
TEST_F(Card, LinksInTheCardLeadNowhere) {
  const std::string outside = parent_ + "/outside";
  const std::string look = "cd " + Quote(outside) + " && find . -printf '%p %y %s %m\\n' | sort && cat REAL";
  struct Case {
    const char* what;
    const char* made;  // shell commands in the card folder; $OUT is the folder outside it
    std::function<std::string(Card&)> run;
    const char* answers;
    const char* after;  // shell commands in the card folder, and what they print
    const char* printed;
  };
  const auto save = [](Card& t, const std::string& path, u32 flags) {
    PutBytes(kBuffer, {'n', 'e', 'w', '!'});
    const i32 handle = t.Open(path, flags);
    if (handle < 0) return std::to_string(handle);
    const i32 written = t.Write(handle, 4);
    return std::to_string(handle) + " " + std::to_string(written) + " " + std::to_string(t.Close(handle));
  };
  // Opens /SAVE/DATA, makes it a link to the file outside, then reads or writes through the handle.
  const auto swapped = [this](Card& t, bool write) {
    const i32 handle = t.Open("/SAVE/DATA", 0);
    Shell("cd " + Quote(card_) + " && rm SAVE/DATA && ln -s " + Quote(parent_ + "/outside/REAL") + " SAVE/DATA");
    PutBytes(kBuffer, {'n', 'e', 'w', '!'});
    const i32 done = write ? t.Write(handle, 4) : t.Read(handle, 16);
    const i32 closed = t.Close(handle);
    return std::to_string(handle) + " " + std::to_string(done) + " " + std::to_string(closed);
  };
  // clang-format off
  const Case cases[] = {
      {"a save over a link to a file", "mkdir SAVE && ln -s \"$OUT/REAL\" SAVE/DATA",
       [&](Card& t) { return save(t, "/SAVE/DATA", kCreate | kTruncate); }, "0 4 0",
       "stat -c '%F %s' SAVE/DATA && cat SAVE/DATA", "regular file 4\nnew!"},
      {"a save over a link to a missing file", "mkdir SAVE && ln -s \"$OUT/MADE\" SAVE/DATA",
       [&](Card& t) { return save(t, "/SAVE/DATA", kCreate); }, "0 4 0", "stat -c '%F %s' SAVE/DATA && cat SAVE/DATA",
       "regular file 4\nnew!"},
      {"a save over a link to a device", "mkdir SAVE && ln -s /dev/full SAVE/DATA",
       [&](Card& t) { return save(t, "/SAVE/DATA", kCreate); }, "0 4 0", "stat -c '%F %s' SAVE/DATA && cat SAVE/DATA",
       "regular file 4\nnew!"},
      {"a save over a relative link", "mkdir SAVE && ln -s ../../outside/REAL SAVE/DATA",
       [&](Card& t) { return save(t, "SAVE/DATA", kCreate | kTruncate); }, "0 4 0", "cat SAVE/DATA", "new!"},
      {"an open of a link to a file", "mkdir SAVE && ln -s \"$OUT/REAL\" SAVE/DATA",
       [](Card& t) { return std::to_string(t.Open("/SAVE/DATA", 0)); }, "-5", "stat -c %F SAVE/DATA",
       "symbolic link\n"},
      {"a write after the file became a link", "mkdir SAVE && printf abc > SAVE/DATA",
       [&](Card& t) { return swapped(t, true); }, "0 -5 0", "stat -c %F SAVE/DATA", "symbolic link\n"},
      {"a read after the file became a link", "mkdir SAVE && printf abc > SAVE/DATA",
       [&](Card& t) { return swapped(t, false); }, "0 0 0", "stat -c %F SAVE/DATA", "symbolic link\n"},
      {"a save into a linked folder", "ln -s \"$OUT\" SAVE",
       [&](Card& t) { return save(t, "/SAVE/NEW", kCreate); }, "-5", "ls -A", "SAVE\n"},
      {"a save into a folder below a linked one", "ln -s \"$OUT\" SAVE",
       [&](Card& t) { return save(t, "/SAVE/SUB/NEW", kCreate); }, "-5", "ls -A", "SAVE\n"},
      {"a save over a file in a linked folder", "ln -s \"$OUT\" SAVE",
       [&](Card& t) { return save(t, "/SAVE/REAL", 0); }, "-5", "ls -A", "SAVE\n"},
      {"a folder made in a linked folder", "ln -s \"$OUT\" SAVE",
       [](Card& t) { return std::to_string(t.Open("/SAVE/SUB", kFolder)); }, "-5", "ls -A", "SAVE\n"},
      {"a delete in a linked folder", "ln -s \"$OUT\" SAVE",
       [](Card& t) { return std::to_string(t.Delete("/SAVE/REAL")); }, "-4", "ls -A", "SAVE\n"},
      {"a change into a linked folder", "ln -s \"$OUT\" SAVE",
       [](Card& t) { return std::to_string(t.ChangeDirectory("/SAVE")); }, "-4", "ls -A", "SAVE\n"},
      {"a listing of a linked folder", "ln -s \"$OUT\" SAVE",
       [](Card& t) { return std::to_string(t.List("/SAVE/*", 10)); }, "-4", "ls -A", "SAVE\n"},
      {"a delete of a link to a folder", "ln -s \"$OUT\" SAVE",
       [](Card& t) { return std::to_string(t.Delete("/SAVE")); }, "0", "ls -A", ""},
      {"a listing that holds a link to a file", "mkdir SAVE && ln -s \"$OUT/REAL\" SAVE/LINK",
       [](Card& t) {
         const i32 n = t.List("/SAVE/*", 10);
         const std::vector<u8> entry = Bytes(kInfo + 64 * 2, 64);
         return std::to_string(n) + " " + reinterpret_cast<const char*>(entry.data() + 32) + " " +
                std::to_string(WordOf(entry, 16)) + ((WordOf(entry, 20) & 0xFFFF) == 0x8417 ? " file" : " folder");
       },
       "3 LINK 0 file", "ls -A SAVE", "LINK\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ResetAreas({"mcserv"});
    Shell("rm -rf " + Quote(card_) + " " + Quote(outside) + " && mkdir -p " + Quote(card_) + " " + Quote(outside) +
          " && cd " + Quote(outside) + " && printf old > REAL && chmod 600 REAL && printf x > .REAL.kv2-tmp-Ab12Cd");
    const std::string before = Shell(look);
    Shell("cd " + Quote(card_) + " && OUT=" + Quote(outside) + " && " + c.made);
    EXPECT_EQ(c.run(*this), c.answers);
    EXPECT_EQ(Shell(look), before);
    EXPECT_EQ(Shell("ls -A " + Quote(parent_)), "card\noutside\n");
    EXPECT_EQ(Shell("cd " + Quote(card_) + " && " + c.after), c.printed);
  }
}

// Runs calls in a child process (whose limits and user the test may change) and gives back the
// answers it wrote, or "died of signal N" / "exited N" when it did not end normally.
std::string InChild(const std::function<std::string()>& calls) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const std::string answers = calls();
    (void)!::write(fds[1], answers.data(), answers.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answers;
  char buffer[256];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) answers.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "died of signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "exited " + std::to_string(WEXITSTATUS(status));
  return answers;
}

// A FIFO under a save's name (or put in a file's place under an open handle) is never opened:
// the save fails at once with -5, an open for reading finds no file, and a read gets nothing. The
// calls run in a child that an alarm ends if one of them waits for a writer.
TEST_F(Card, AFifoUnderASavesNameNeverBlocks) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + " && mkfifo " + Quote(card_ + "/SAVE/DATA") + " && printf abc > " +
        Quote(card_ + "/SAVE/F"));
  const std::string answers = InChild([this]() -> std::string {
    ::alarm(20);
    PutBytes(kBuffer, {'n', 'e', 'w', '!'});
    std::string text;
    for (const u32 flags : {kCreate, kCreate | kTruncate, 0u}) text += std::to_string(Open("/SAVE/DATA", flags)) + " ";
    const i32 handle = Open("/SAVE/F", 0);
    Shell("cd " + Quote(card_ + "/SAVE") + " && rm F && mkfifo F");
    const i32 read = Read(handle, 16);
    const i32 written = Write(handle, 4);
    const i32 closed = Close(handle);
    return text + std::to_string(handle) + " " + std::to_string(read) + " " + std::to_string(written) + " " +
           std::to_string(closed);
  });
  EXPECT_EQ(answers, "-5 -5 -4 0 0 -5 0");
  EXPECT_EQ(Shell("cd " + Quote(card_ + "/SAVE") + " && stat -c '%n %F' * && ls -A | wc -l"),
            "DATA fifo\nF fifo\n2\n");
}

// A save that fails half-way, under a file size limit (SIGXFSZ at its default, which would end
// the program), in a card folder the program may not write or over a file it may not write,
// answers -5 and leaves the old save byte for byte, with no scratch file beside it.
TEST_F(Card, AFailedSaveKeepsTheOldSave) {
  const std::string folder = card_ + "/SAVE", save = folder + "/DATA.BIN";
  enum Barrier { kSizeLimit, kReadOnlyFolder, kReadOnlyFile };
  struct Case {
    const char* what;
    Barrier barrier;
    u32 open_flags;
    const char* answers;  // open, write, close
  } const cases[] = {
      {"rewritten whole past the size limit", kSizeLimit, kCreate | kTruncate, "0 -5 -5"},
      {"changed in place, its copy past the size limit", kSizeLimit, 0, "0 -5 0"},
      {"rewritten whole in a read-only folder", kReadOnlyFolder, kCreate | kTruncate, "-5"},
      {"changed in place in a read-only folder", kReadOnlyFolder, 0, "0 -5 0"},
      {"changed in place when read-only itself", kReadOnlyFile, 0, "0 -5 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shell("rm -rf " + Quote(folder) + " && mkdir -p " + Quote(folder));
    const std::vector<u8> old = Noise(3000, 7);
    std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(old.data()), old.size());
    const std::string before = Shell("sha256sum < " + Quote(save));
    ::chmod(parent_.c_str(), 0755);
    ::chmod(save.c_str(), c.barrier == kReadOnlyFile ? 0444 : 0666);
    if (c.barrier == kReadOnlyFolder) ::chmod(folder.c_str(), 0555);
    PutBytes(kBuffer, Noise(4000, 8));
    const std::string answers = InChild([&]() -> std::string {
      std::signal(SIGXFSZ, SIG_DFL);
      if (c.barrier == kSizeLimit) {
        // The limit is the save's: this program's own output, a file when it is sent to one, is
        // no part of it.
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(null, STDERR_FILENO) < 0) return "no /dev/null";
        const rlimit limit{2048, 2048};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit";
      } else if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        return "cannot leave root";  // root writes where the modes say no: the calls run as a user
      }
      const i32 handle = Open("/SAVE/DATA.BIN", c.open_flags);
      std::string text = std::to_string(handle);
      if (handle < 0) return text;
      if (c.open_flags == 0) Seek(handle, 100, 0);
      text += " " + std::to_string(Write(handle, 4000));
      return text + " " + std::to_string(Close(handle));
    });
    ::chmod(folder.c_str(), 0755);
    ::chmod(save.c_str(), 0644);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(Shell("sha256sum < " + Quote(save)), before);
    EXPECT_EQ(Shell("ls -a " + Quote(folder)), ".\n..\nDATA.BIN\n");
  }
  // With the limit gone the same save goes through.
  const i32 handle = Open("/SAVE/DATA.BIN", kCreate | kTruncate);
  EXPECT_EQ(Write(handle, 4000), 4000);
  EXPECT_EQ(Close(handle), 0);
  std::ifstream saved(save, std::ios::binary);
  EXPECT_EQ(std::vector<u8>(std::istreambuf_iterator<char>(saved), {}), Noise(4000, 8));
}

// Makes the folder a read-only bind mount of itself in a mount namespace of this process's own
// (in a user namespace of its own too where the process is not root); false, with the step that
// failed, when the machine allows none.
bool MountReadOnly(const std::string& folder, std::string* step) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  const auto write = [](const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
  };
  const auto failed = [step](const char* what) {
    *step = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return failed("unshare");
    write("/proc/self/setgroups", "deny");
    if (!write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
      return failed("mapping the user");
    }
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failed("making the mounts private");
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return failed("bind mounting");
  // A user namespace may not drop the flags the mount has already.
  struct statvfs info {};
  unsigned long kept = 0;
  if (::statvfs(folder.c_str(), &info) == 0) {
    if (info.f_flag & ST_NOSUID) kept |= MS_NOSUID;
    if (info.f_flag & ST_NODEV) kept |= MS_NODEV;
    if (info.f_flag & ST_NOEXEC) kept |= MS_NOEXEC;
    if (info.f_flag & ST_NOATIME) kept |= MS_NOATIME;
    if (info.f_flag & ST_NODIRATIME) kept |= MS_NODIRATIME;
    if (info.f_flag & ST_RELATIME) kept |= MS_RELATIME;
  }
  if (::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY | kept, nullptr) != 0) {
    return failed("remounting read-only");
  }
  return true;
}

// A card folder on a read-only file system (a read-only bind mount, in a mount namespace of a
// child's own) is taken, and said once, in one line however many saves fail, to be one the game
// cannot save to; every save answers -5, the old save stays and reads go on.
TEST_F(Card, AReadOnlyCardIsSaidOnce) {
  Shell("mkdir -p " + Quote(card_ + "/SAVE") + " && printf old > " + Quote(card_ + "/SAVE/DATA"));
  const std::string line =
      "[host] MC: the memory card folder " + card_ + " is on a read-only file system: the game cannot save to it\n";
  const std::string answers = InChild([&]() -> std::string {
    std::string step;
    if (!MountReadOnly(card_, &step)) return "no read-only mount (" + step + ")";
    OutputCapture err;
    std::string why;
    if (mc2::LockCardFolder(card_, &why) != mc2::LockState::kHeld) return "not held: " + why;
    PutBytes(kBuffer, {'n', 'e', 'w', '!'});
    std::string text = std::to_string(Info() == -1) + " ";
    const i32 handle = Open("/SAVE/DATA", 0);
    const i32 written = Write(handle, 4);
    text += std::to_string(handle) + " " + std::to_string(written) + " " + std::to_string(Close(handle));
    const std::pair<const char*, u32> saves[] = {{"/SAVE/NEW", kCreate},
                                                 {"/SAVE/DATA", kCreate | kTruncate},
                                                 {"/DIR", kFolder}};
    for (const auto& [path, flags] : saves) text += " " + std::to_string(Open(path, flags));
    const i32 reader = Open("/SAVE/DATA", 0);
    const i32 read = Read(reader, 16);
    text += " " + std::to_string(read) + " " + Text(Bytes(kBuffer, 3));
    const std::string said = err.Text();
    size_t lines = 0;
    for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++lines;
    return text + " said " + std::to_string(lines);
  });
  if (answers.rfind("no read-only mount", 0) == 0) {
    if (testing::FixturesRequired()) FAIL() << answers;
    GTEST_SKIP() << answers;
  }
  EXPECT_EQ(answers, "1 0 -5 0 -5 -5 -5 3 old said 1");
  EXPECT_EQ(Shell("cd " + Quote(card_) + " && find . | LC_ALL=C sort && cat SAVE/DATA"), ".\n./SAVE\n./SAVE/DATA\nold");
}

// The card is the folder the program locked, wherever it goes: renamed while the program runs,
// with a new folder made under the name or the name made a link to another folder (which a second
// program may hold as its card), the card's requests go on into the folder locked, and nothing
// lands in what the name names now; a note says once where the card is. A card removed so is
// gone: its saves fail.
TEST_F(Card, ARenamedCardFolderKeepsItsProgramsSaves) {
  const std::string old_name = parent_ + "/card.old";
  struct Case {
    const char* what;
    const char* moved;    // shell commands in the parent folder while the card is held
    const char* answers;  // the save over DATA (open, write, close), the new save's open, the listing
    std::string where;    // where the note says the card is
  } const cases[] = {
      {"renamed, a new folder made under the name", "mv card card.old && mkdir card", "0 4 0 0 4", old_name},
      {"renamed, the name a link to another folder", "mv card card.old && mkdir other && ln -s other card", "0 4 0 0 4",
       old_name},
      {"removed, a new folder made under the name", "rm -r card && mkdir card", "-4 -5 -4", card_ + " (deleted)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ResetAreas({"mcserv", "host"});
    Shell("cd " + Quote(parent_) +
          " && rm -rf card card.old other && mkdir -p card/SAVE && printf old > card/SAVE/DATA");
    std::string why;
    ASSERT_EQ(mc2::LockCardFolder(card_, &why), mc2::LockState::kHeld) << why;
    OutputCapture err;
    Shell("cd " + Quote(parent_) + " && " + c.moved);
    const std::string named = Shell("cd " + Quote(card_) + " && find . | LC_ALL=C sort");
    EXPECT_EQ(named, ".\n");
    PutBytes(kBuffer, {'n', 'e', 'w', '!'});
    std::string answers;
    const i32 handle = Open("/SAVE/DATA", 0);
    answers += std::to_string(handle);
    if (handle >= 0) {
      const i32 written = Write(handle, 4);
      answers += " " + std::to_string(written) + " " + std::to_string(Close(handle));
    }
    const i32 made = Open("/SAVE/NEW", kCreate);
    answers += " " + std::to_string(made);
    if (made >= 0) Close(made);
    answers += " " + std::to_string(List("/SAVE/*", 10));
    Info();
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(Shell("cd " + Quote(card_) + " && find . | LC_ALL=C sort"), named) << "a save landed in the new folder";
    if (fs::exists(old_name)) {
      EXPECT_EQ(Shell("cd " + Quote(old_name) + " && find . | LC_ALL=C sort && cat SAVE/DATA"),
                ".\n./.kv2-lock\n./SAVE\n./SAVE/DATA\n./SAVE/NEW\nnew!");
    }
    const std::string note = "[host] MC: the memory card folder " + card_ +
                             " is no longer the folder this program locked (it was renamed or replaced while the "
                             "game runs): the card stays that folder, now " +
                             c.where + "\n";
    const std::string said = err.Text();
    EXPECT_NE(said.find(note), std::string::npos) << said;
    EXPECT_EQ(said.find(note), said.rfind(note)) << said;
    (void)mc2::ReleaseCardFolders();
  }
}

TEST_F(Card, PortsSlotsAndSmallProcedures) {
  OutputCapture err;
  EXPECT_EQ(Open("/x", kCreate, 1, 0), -10);
  EXPECT_EQ(Open("/x", kCreate, 0, 1), -10);
  EXPECT_EQ(Call(12, Build(24, {W(0, 1), T(20, "/")})), -10);
  EXPECT_EQ(Call(13, Build(24, {W(4, 1), W(12, 4), W(16, kInfo), T(20, "*")})), -10);
  EXPECT_EQ(Call(15, Build(24, {W(0, 2), T(20, "/x")})), -10);
  for (const u32 p : {10u, 14u, 16u, 20u}) EXPECT_EQ(Call(p, {}), 0) << p;
  EXPECT_EQ(Call(21, {}), 1);
  EXPECT_EQ(link_.Call(kCard, 254, {}, 16), Build(16, {W(4, 522), W(8, 526)}));
  EXPECT_EQ(Call(99, {}), -5);
  EXPECT_NE(err.Text().find("[host] MC: mcserv procedure 0x63 is not implemented (failed)\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(card_ + "/x"));
}

TEST_F(Card, AddressesOutsideGuestMemoryStopTheRun) {
  Shell("mkdir -p " + Quote(card_) + "; printf abcdef > " + Quote(card_ + "/F"));
  const i32 handle = Open("/F", 0);
  struct Case {
    const char* what;
    std::function<void(Card&)> run;
    u32 address;
    bool write;
  } const cases[] = {
      {"a read destination", [handle](Card& t) { t.Read(handle, 6, 0x04000000); }, 0x04000000, true},
      {"a write source", [handle](Card& t) { t.Write(handle, 6, 0x05000000); }, 0x05000000, false},
      {"an information area", [](Card& t) { t.Info(0, 0, 0x06000000); }, 0x06000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.run(*this);
      ADD_FAILURE() << "no fault";
    } catch (const MemoryFault& f) {
      EXPECT_EQ(f.address, c.address);
      EXPECT_EQ(f.write, c.write);
    }
  }
  EXPECT_EQ(Shell("cat " + Quote(card_ + "/F")), "abcdef");  // the failed write wrote nothing
}

TEST_F(Card, TheLogLine) {
  if (std::getenv("ZO2ZORI_MC_LOG") == nullptr) GTEST_SKIP() << "runs under ZO2ZORI_MC_LOG (its own test entry)";
  OutputCapture err;
  Open("/SAVE/X", kCreate);
  EXPECT_NE(err.Text().find("[mc] procedure 0x2: 00000000 00000000 00000200 00000000 \"/SAVE/X\" -> 0\n"),
            std::string::npos)
      << err.Text();
}

}  // namespace
}  // namespace zo2zori
