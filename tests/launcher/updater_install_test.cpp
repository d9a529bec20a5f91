// The updater's install against the tests' HTTPS servers through the real curl: packages made by
// tar czf and, for the hostile ones, python's tarfile (make_tar.py), digests by the real sha256sum
// in its usual forms; the install folder in the test's own folder, faults made by mounts of the
// test's own (a tmpfs that fills, a file mounted over a destination, a read-only folder), which
// work as root; the relaunched program a shell script that leaves a marker and its environment;
// the launcher's install worker over the real install, ending the launcher without the game.
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/launcher/launcher.h"
#include "game/launcher/updater_check.h"
#include "game/launcher/updater_install.h"
#include "game/launcher/updater_program.h"
#include "game/launcher/updater_versions.h"
#include "host/base/settings.h"
#include "host/base/sha256.h"
#include "tests/launcher/updater_kit.h"
#include "tests/launcher/updater_seam.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace kv2::updater_test {
namespace {

using updater::Config;
using updater::InstallResult;
using updater::Progress;
using updater::ReleaseInfo;

constexpr char kAsset[] = "KV2-PC-1.2.0-linux-x64.tar.gz";

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The new program (tests/launcher/updater_new_program.cpp), an x86-64 executable: it leaves its
// environment in <its path>.env and then its path in <its path>.marker.
const std::string& NewProgram() {
  static const std::string bytes = Slurp(ZO2ZORI_UPDATER_NEW_PROGRAM);
  return bytes;
}

// The same program as an AppImage: the AppImage's type-2 mark in its identity's padding, which
// the kernel passes over.
std::string NewAppImage() {
  std::string bytes = NewProgram();
  bytes.replace(8, 3, "AI\x02", 3);
  return bytes;
}

std::string Random(size_t bytes, unsigned seed) {
  std::string out(bytes, '\0');
  std::mt19937 random(seed);
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

void Write(const fs::path& path, const std::string& content, fs::perms mode = fs::perms::owner_read |
                                                                              fs::perms::owner_write) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
  fs::permissions(path, mode);
}

// A file's content as Tree gives it: as it is, or for a program (more than 256 bytes) its size
// and digest, so that a failure shows no pages of bytes.
std::string Content(const std::string& bytes) {
  if (bytes.size() <= 256) return bytes;
  zo2zori::Sha256 hash;
  hash.Update(reinterpret_cast<const u8*>(bytes.data()), bytes.size());
  return "<" + std::to_string(bytes.size()) + " bytes, sha256 " + hash.FinalHex() + ">";
}

// Every entry under folder: a file's content (see Content), "<dir>" or "-> target".
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) {
      tree[name] = "-> " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      tree[name] = "<dir>";
    } else {
      tree[name] = Content(Slurp(it->path()));
    }
  }
  return tree;
}

// The names under folder that end in .update.tmp or .update.bak.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& [name, content] : Tree(folder)) {
    if (name.size() > 11 && (name.ends_with(".update.tmp") || name.ends_with(".update.bak"))) found.push_back(name);
  }
  return found;
}

// Waits until the file is there with something in it: one that never comes hangs the test.
void WaitForFile(const fs::path& path) {
  while (!fs::exists(path) || Slurp(path).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// The relaunched children are not waited for by the updater; the test reaps what has ended.
void ReapChildren() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

class InstallTest : public HttpsTest {
 protected:
  void SetUp() override {
    HttpsTest::SetUp();
    install_ = folder_ / "install";
    fs::create_directories(install_);
    config_.title = "Karvath 2";
    config_.current_version = "1.0.0";
    config_.product = "kv2";
    config_.repository = "owner/kv2";
    config_.asset_prefix = "KV2-PC";
    config_.install_dir = install_.string();
    ASSERT_GT(NewProgram().size(), 4096u) << ZO2ZORI_UPDATER_NEW_PROGRAM;
  }
  void TearDown() override {
    ReapChildren();
    HttpsTest::TearDown();
  }

  // An archive made by tar czf of the folder pkg/top holding files, its bytes.
  std::string TarPackage(const std::string& top, const std::map<std::string, std::string>& files) {
    const fs::path pkg = folder_ / ("pkg-" + std::to_string(++packages_));
    for (const auto& [name, content] : files) {
      Write(pkg / top / name, content,
            name == "kv2" ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                          : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    const fs::path out = folder_ / ("package-" + std::to_string(packages_) + ".tar.gz");
    EXPECT_EQ(RunCapture({"tar", "czf", out.string(), "-C", pkg.string(), top}, nullptr), 0);
    return ReadText(out);
  }
  // An archive of literal members by python's tarfile.
  std::string HostilePackage(const std::vector<std::string>& members) {
    const fs::path out = folder_ / ("hostile-" + std::to_string(++packages_) + ".tar.gz");
    std::vector<std::string> args = {ZO2ZORI_UPDATER_PYTHON, ZO2ZORI_UPDATER_MAKE_TAR, out.string()};
    args.insert(args.end(), members.begin(), members.end());
    EXPECT_EQ(RunCapture(args, nullptr), 0);
    return ReadText(out);
  }
  // A release of the package served as kAsset, with its API digest.
  ReleaseInfo Release(const std::string& bytes) {
    ReleaseInfo release;
    release.tag = "v1.2.0";
    release.version = "1.2.0";
    release.asset_name = kAsset;
    release.asset_url = ServeFile(kAsset, bytes);
    release.asset_size = bytes.size();
    release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / kAsset);
    return release;
  }
  InstallResult Install(const ReleaseInfo& release, const std::function<void(const Progress&)>& also = nullptr) {
    progress_.clear();
    return updater::DownloadAndInstall(config_, release, cancel_, [&](const Progress& p) {
      progress_.push_back(p);
      if (also) also(p);
    });
  }
  // A member of a hostile package holding bytes (through a file of the test's own), its mode as
  // make_tar.py gives a file member.
  std::string Member(const std::string& name, const std::string& bytes) {
    const fs::path file = folder_ / "members" / std::to_string(++members_);
    Write(file, bytes);
    return "copy:" + name + "=" + file.string();
  }
  std::vector<Progress::Phase> Phases() const {
    std::vector<Progress::Phase> phases;
    for (const Progress& p : progress_) {
      if (phases.empty() || phases.back() != p.phase) phases.push_back(p.phase);
    }
    return phases;
  }

  fs::path install_;
  Config config_;
  std::atomic<bool> cancel_{false};
  std::vector<Progress> progress_;
  int packages_ = 0;
  int members_ = 0;
};

// A copy of bytes with the little-endian field of size bytes at offset set to value.
std::string Patched(std::string bytes, size_t offset, u64 value, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// ---- the pure checks ----

TEST(UpdaterInstallChecks, ArchiveEntriesAndAssetNames) {
  struct Case {
    const char* entry;
    bool safe;
  } entries[] = {
      // clang-format off
      {"../evil", false}, {"/etc/passwd", false}, {"C:x", false},      {"a\\..\\b", false},  {"dir/../../x", false},
      {"\\share", false}, {"pkg/..", false},      {"  ../x  ", false}, {"./kv2", true},      {"pkg/", true},
      {"pkg//file", true}, {"a..b", true},        {"", true},          {"   ", true},       {"KV2-PC-1.2.0/kv2", true},
      // clang-format on
  };
  for (const Case& c : entries) EXPECT_EQ(updater::IsSafeArchiveEntry(c.entry), c.safe) << c.entry;
  struct Name {
    std::string name;
    bool plain;
  } names[] = {{kAsset, true},      {"a..b", true},   {"", false},           {".", false},
               {"..", false},       {"a/b", false},   {"..\\x.tar.gz", false}, {std::string("a\0b", 3), false}};
  for (const Name& n : names) EXPECT_EQ(updater::IsPlainFileName(n.name), n.plain) << n.name;
  // A tag that makes the package's name a path offers no package.
  Config config;
  config.current_version = "1.0.0";
  config.asset_prefix = "KV2-PC";
  const updater::CheckResult check = updater::SelectReleaseFromJson(
      R"([{"tag_name": "v2.0/../../x", "assets": [{"name": "KV2-PC-2.0/../../x-linux-x64.tar.gz",
          "browser_download_url": "https://127.0.0.1/p", "digest": "sha256:00"}]}])",
      config, updater::PackageKind::LinuxTarGz);
  ASSERT_TRUE(check.has_release);
  EXPECT_EQ(check.release.asset_name, "");
  EXPECT_EQ(check.release.asset_url, "");
}

// The checks of a downloaded program on the new program and on copies of it made wrong one field
// at a time: what the kernel refuses to start, and what starts but is cut short.
TEST(UpdaterInstallChecks, ProgramsThatWouldNotStart) {
  using updater::ProgramVerdict;
  const std::string& program = NewProgram();
  ASSERT_GT(program.size(), sizeof(Elf64_Ehdr));
  Elf64_Ehdr header{};
  std::memcpy(&header, program.data(), sizeof header);
  ASSERT_EQ(header.e_type, ET_DYN) << "the new program is a position-independent executable";
  ASSERT_NE(header.e_shnum, 0u);
  // The segment whose bytes end last in the file.
  size_t last = 0;
  Elf64_Phdr last_segment{};
  for (size_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    std::memcpy(&segment, program.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_offset + segment.p_filesz >= last_segment.p_offset + last_segment.p_filesz) {
      last = i;
      last_segment = segment;
    }
  }
  const size_t last_size = header.e_phoff + last * sizeof(Elf64_Phdr) + offsetof(Elf64_Phdr, p_filesz);
  const u64 size = program.size();
  ASSERT_GT(last_segment.p_filesz, 0u);
  std::string appimage_one = NewAppImage();
  appimage_one[10] = 1;
  const struct {
    const char* what;
    std::string bytes;
    bool appimage;
    ProgramVerdict verdict;
  } cases[] = {
      {"the program", program, false, ProgramVerdict::kStarts},
      {"the program as a plain executable (ET_EXEC)", Patched(program, offsetof(Elf64_Ehdr, e_type), ET_EXEC, 2), false,
       ProgramVerdict::kStarts},
      {"the program as an AppImage", NewAppImage(), true, ProgramVerdict::kStarts},
      {"one byte", "x", false, ProgramVerdict::kNotAProgram},
      {"nothing", "", false, ProgramVerdict::kNotAProgram},
      {"a shell script", "#!/bin/sh\nexit 0\n", false, ProgramVerdict::kNotAProgram},
      {"the ELF magic alone", "\177ELF", false, ProgramVerdict::kCutShort},
      {"the first 4 KiB", program.substr(0, 4096), false, ProgramVerdict::kCutShort},
      {"the header alone", program.substr(0, sizeof(Elf64_Ehdr)), false, ProgramVerdict::kCutShort},
      {"all but its last byte", program.substr(0, program.size() - 1), false, ProgramVerdict::kCutShort},
      {"32-bit", Patched(program, EI_CLASS, ELFCLASS32, 1), false, ProgramVerdict::kNotAProgram},
      {"big-endian", Patched(program, EI_DATA, ELFDATA2MSB, 1), false, ProgramVerdict::kNotAProgram},
      {"for AArch64", Patched(program, offsetof(Elf64_Ehdr, e_machine), EM_AARCH64, 2), false,
       ProgramVerdict::kNotAProgram},
      {"for i386", Patched(program, offsetof(Elf64_Ehdr, e_machine), EM_386, 2), false, ProgramVerdict::kNotAProgram},
      {"a relocatable object", Patched(program, offsetof(Elf64_Ehdr, e_type), ET_REL, 2), false,
       ProgramVerdict::kNotAProgram},
      {"a core file", Patched(program, offsetof(Elf64_Ehdr, e_type), ET_CORE, 2), false, ProgramVerdict::kNotAProgram},
      {"no program headers", Patched(program, offsetof(Elf64_Ehdr, e_phnum), 0, 2), false,
       ProgramVerdict::kNotAProgram},
      {"program headers of another size", Patched(program, offsetof(Elf64_Ehdr, e_phentsize), 32, 2), false,
       ProgramVerdict::kNotAProgram},
      {"its program headers past the end", Patched(program, offsetof(Elf64_Ehdr, e_phoff), size - 8, 8), false,
       ProgramVerdict::kCutShort},
      {"its program headers at an offset past any file", Patched(program, offsetof(Elf64_Ehdr, e_phoff), ~0ull, 8),
       false, ProgramVerdict::kCutShort},
      {"its section headers past the end", Patched(program, offsetof(Elf64_Ehdr, e_shoff), size, 8), false,
       ProgramVerdict::kCutShort},
      {"a segment past the end", Patched(program, last_size, size - last_segment.p_offset + 1, 8), false,
       ProgramVerdict::kCutShort},
      {"an AppImage without the mark", program, true, ProgramVerdict::kNotAProgram},
      {"an AppImage of type 1", appimage_one, true, ProgramVerdict::kNotAProgram},
      {"an AppImage of one byte", "x", true, ProgramVerdict::kNotAProgram},
      {"an AppImage cut short", NewAppImage().substr(0, 4096), true, ProgramVerdict::kCutShort},
  };
  const fs::path folder = zo2zori::testing::FreshTestFolder("updater_programs");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder / "kv2";
    fs::remove(path);
    Write(path, c.bytes, fs::perms::owner_all);
    EXPECT_EQ(updater::CheckProgram(path.string(), c.appimage), c.verdict);
  }
  // A link to the program, a FIFO (a read would wait for a writer) or a folder is no program.
  Write(folder / "program", program, fs::perms::owner_all);
  fs::create_symlink(folder / "program", folder / "link");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0700), 0);
  fs::create_directories(folder / "folder");
  for (const char* name : {"link", "fifo", "folder", "missing"}) {
    EXPECT_EQ(updater::CheckProgram((folder / name).string(), false), ProgramVerdict::kNotAProgram) << name;
  }
  zo2zori::testing::RemoveTestFolder(folder);
}

TEST_F(InstallTest, ChecksumListingsInTheFormsSha256sumWrites) {
  const fs::path files = folder_ / "sums";
  Write(files / kAsset, "the package");
  Write(files / "other.tar.gz", "another package");
  const std::string digest = Sha256Sum(files / kAsset);
  ASSERT_EQ(digest.size(), 64u);
  struct Case {
    const char* form;
    std::vector<std::string> args;
  } cases[] = {
      {"two spaces", {"sha256sum", kAsset}},
      {"binary mark", {"sha256sum", "-b", kAsset}},
      {"./ prefix", {"sha256sum", std::string("./") + kAsset}},
  };
  for (const Case& c : cases) {
    std::string sums;
    std::vector<std::string> args = {"sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh", files.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ASSERT_EQ(RunCapture(args, &sums), 0) << c.form;
    std::string other;
    args.back() = "other.tar.gz";
    ASSERT_EQ(RunCapture(args, &other), 0);
    // A line for another file first, then the package's; CR LF line ends and upper case too.
    EXPECT_EQ(updater::FindSha256InSums(other + sums, kAsset), digest) << c.form << ": " << sums;
    std::string upper = sums;
    for (size_t i = 0; i < 64; ++i) upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    upper.insert(upper.size() - 1, "\r");
    EXPECT_EQ(updater::FindSha256InSums(upper, kAsset), digest) << c.form;
    EXPECT_EQ(updater::FindSha256InSums(other, kAsset), "") << c.form;
  }
  // Lines that are too short, hold a non-hex digit or no separator name nothing.
  EXPECT_EQ(updater::FindSha256InSums(digest.substr(0, 63) + "  " + kAsset, kAsset), "");
  EXPECT_EQ(updater::FindSha256InSums("g" + digest.substr(1) + "  " + kAsset, kAsset), "");
  EXPECT_EQ(updater::FindSha256InSums(digest + "x" + kAsset, kAsset), "");
}

// ---- the tar.gz install, end to end ----

TEST_F(InstallTest, TarGzInstallReplacesTheFilesAndStartsTheNewProgram) {
  const std::map<std::string, std::string> files = {
      {"kv2", NewProgram()},
      {"kv2.pak", Random(300000, 1)},
      {"lib/libfoo.so", "new library"},
      {"font-licences/OFL.txt", "licence"},
      {"README.txt", "read me"},
  };
  const std::string package = TarPackage("KV2-PC-1.2.0", files);
  const std::string served = ServeFile(kAsset, package);
  const std::string digest = Sha256Sum(folder_ / "root" / "files" / kAsset);
  // The digest both ways: in the API's answer (upper case, as "sha256:"), and in SHA256SUMS.txt
  // in each of sha256sum's forms.
  struct Source {
    const char* what;
    bool api_digest;
    std::string sums;
  } sources[] = {
      {"the API's digest", true, ""},
      {"SHA256SUMS.txt, two spaces", false, digest + "  " + kAsset + "\n"},
      {"SHA256SUMS.txt, *name", false, digest + " *" + kAsset + "\n"},
      {"SHA256SUMS.txt, ./name", false, digest + "  ./" + kAsset + "\n"},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.what);
    fs::remove_all(install_);
    Write(install_ / "kv2", "#!/bin/sh\necho old > \"$0.marker\"\n", fs::perms::owner_all);
    Write(install_ / "kv2.pak", "old pak");
    Write(install_ / "lib" / "libfoo.so", "old library");
    Write(install_ / "saves" / "card.bin", "the player's card");
    std::string upper = digest;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string sums_url = ServeFile("SHA256SUMS.txt", s.sums);
    const std::string json =
        std::string("[{\"tag_name\": \"v1.2.0\", \"body\": \"notes\", \"assets\": [") + "{\"name\": \"" + kAsset +
        "\", \"browser_download_url\": \"" + served + "\", \"size\": " + std::to_string(package.size()) +
        (s.api_digest ? ", \"digest\": \"sha256:" + upper + "\"" : std::string()) + "}" +
        (s.api_digest ? "" : ", {\"name\": \"SHA256SUMS.txt\", \"browser_download_url\": \"" + sums_url + "\"}") +
        "]}]";
    const updater::CheckResult check = updater::SelectReleaseFromJson(json, config_, updater::PackageKind::LinuxTarGz);
    ASSERT_TRUE(check.update_available);
    ASSERT_EQ(check.release.asset_name, kAsset);

    zo2zori::testing::OutputCapture err;
    const InstallResult result = Install(check.release);
    EXPECT_TRUE(result.installed);
    EXPECT_TRUE(result.relaunched);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.message, "");
    EXPECT_NE(err.Text().find("[update] verified " + std::string(kAsset) + " (" + std::to_string(package.size()) +
                              " bytes, sha256=" + digest + ", matched)\n"),
              std::string::npos)
        << err.Text();
    WaitForFile(install_ / "kv2.marker");  // the new program starts
    EXPECT_EQ(ReadText(install_ / "kv2.marker"), (install_ / "kv2").string() + "\n");
    for (const auto& [name, content] : files) {
      EXPECT_EQ(Sha256Sum(install_ / name),
                Sha256Sum(folder_ / ("pkg-" + std::to_string(packages_)) / "KV2-PC-1.2.0" / name))
          << name;
    }
    EXPECT_EQ(fs::status(install_ / "kv2").permissions() & fs::perms::mask,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(ReadText(install_ / "saves" / "card.bin"), "the player's card");
    EXPECT_EQ(Leftovers(install_), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
    // The reports in their order, the download's from 0 to the whole size.
    using P = Progress::Phase;
    EXPECT_EQ(Phases(), (std::vector<P>{P::Downloading, P::Verifying, P::Unpacking, P::Installing, P::Restarting}));
    ASSERT_GE(progress_.size(), 6u);
    EXPECT_EQ(progress_.front().done, 0u);
    EXPECT_EQ(progress_.front().message, "Downloading v1.2.0...");
    EXPECT_EQ(progress_.back().message, "Restarting Orvane v1.2.0...");
    const Progress& last_piece = progress_[progress_.size() - 5];
    EXPECT_EQ(last_piece.done, package.size());
    char text[128];
    std::snprintf(text, sizeof text, "Downloading v1.2.0... %.1f / %.1f MB", package.size() / 1e6,
                  package.size() / 1e6);
    EXPECT_EQ(last_piece.message, text);
  }
}

TEST_F(InstallTest, AFlatArchiveInstallsFromItsTopAndATopFolderBesideALooseFileDoesNot) {
  // tar czf -C dir . lists ./kv2: the package root is the unpacked folder itself.
  const fs::path flat = folder_ / "flat";
  Write(flat / "kv2", NewProgram(), fs::perms::owner_all);
  Write(flat / "data.pak", "data");
  ASSERT_EQ(RunCapture({"tar", "czf", (folder_ / "flat.tar.gz").string(), "-C", flat.string(), "."}, nullptr), 0);
  std::string listing;
  ASSERT_EQ(RunCapture({"tar", "-tzf", (folder_ / "flat.tar.gz").string()}, &listing), 0);
  EXPECT_NE(listing.find("./kv2\n"), std::string::npos) << listing;
  InstallResult result = Install(Release(ReadText(folder_ / "flat.tar.gz")));
  EXPECT_TRUE(result.installed) << result.message;
  EXPECT_EQ(ReadText(install_ / "data.pak"), "data");
  WaitForFile(install_ / "kv2.marker");
  // A top folder with a loose file beside it: the root is the unpacked folder, which lacks kv2.
  fs::remove_all(install_);
  fs::create_directories(install_);
  result = Install(Release(HostilePackage({"file:KV2-PC-1.2.0/kv2=x", "file:notes.txt=loose"})));
  EXPECT_FALSE(result.installed);
  EXPECT_EQ(result.message, "Downloaded archive does not contain kv2.");
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{}));
}

// The player's own files beside the program (settings, memory card, logs, texture pack, GPU
// caches) stay as they are when a package carries files of those names, and are not made when
// the player has none; the package's other files are installed, and the log says what was kept.
TEST_F(InstallTest, APackageCarryingThePlayersDataKeepsThePlayers) {
  const std::map<std::string, std::string> players = {
      {"pc_settings.ini", "disc=/games/mine.iso\n"},
      {"memcard/BISLPM-65530/DATA", "the player's save"},
      {"kv2.log", "the player's log"},
      {"kv2.prev.log", "the player's previous log"},
      {"texture pack/a.png", "the player's texture"},
      {"gpu_pipeline_cache.bin", "the player's cache"},
      {"gpu_pipelines.txt", "00000001\n"},
      {"gpu_pipelines_baked.txt", "00000002\n"},
  };
  std::map<std::string, std::string> package = {{"kv2", NewProgram()}, {"kv2.pak", "new pak"}};
  for (const auto& [name, content] : players) package[name] = "the package's " + name;
  package["memcard/OTHER/DATA"] = "someone else's save";
  const std::string bytes = TarPackage("KV2-PC-1.2.0", package);
  for (const bool has_own : {true, false}) {
    SCOPED_TRACE(has_own ? "the player's files there" : "none there");
    fs::remove_all(install_);
    Write(install_ / "kv2", "#!/bin/sh\n", fs::perms::owner_all);
    if (has_own) {
      for (const auto& [name, content] : players) Write(install_ / name, content);
    }
    zo2zori::testing::OutputCapture err;
    const InstallResult result = Install(Release(bytes));
    EXPECT_TRUE(result.installed) << result.message;
    std::map<std::string, std::string> expected = {{"kv2", Content(NewProgram())}, {"kv2.pak", "new pak"}};
    if (has_own) {
      for (const auto& [name, content] : players) {
        expected[name] = content;
        for (fs::path at = fs::path(name).parent_path(); !at.empty(); at = at.parent_path()) expected[at] = "<dir>";
      }
    }
    WaitForFile(install_ / "kv2.marker");
    fs::remove(install_ / "kv2.marker");
    fs::remove(install_ / "kv2.env");
    EXPECT_EQ(Tree(install_), expected);
    for (const char* name : {"pc_settings.ini", "memcard", "kv2.log", "texture pack", "gpu_pipelines_baked.txt"}) {
      EXPECT_NE(err.Text().find(std::string("[update] the package's ") + name +
                                " is not installed: the player's own stays\n"),
                std::string::npos)
          << name << " in " << err.Text();
    }
  }
}

// Disc images are the player's too: the package's files at its top with the extensions the start
// looks for beside the program (in any case), and its file at the place the "disc" setting names
// (relative to the program's folder, absolute, or through a link to that folder), are not
// installed: the player's own stays, the log says so, and the package's other files (an image
// further down, another one beside the image the setting names) are installed.
TEST_F(InstallTest, APackageCarryingDiscImagesKeepsThePlayers) {
  fs::create_symlink(install_, folder_ / "linked install");
  using Files = std::map<std::string, std::string>;
  const struct {
    const char* what;
    std::string disc;  // the setting; empty: none
    Files players;     // the player's files beside the program
    Files package;     // the package's, besides kv2
    Files installed;   // those of the package's that are installed
    std::vector<std::string> kept;
  } cases[] = {
      {"images at the top",
       "",
       {{"mini.iso", "the player's image"}},
       {{"mini.iso", "the package's"},
        {"MINI.CHD", "p"},
        {"Game.Cue", "p"},
        {"track.bin", "p"},
        {"docs/guide.iso", "guide"},
        {"notes.txt", "notes"}},
       {{"docs/guide.iso", "guide"}, {"notes.txt", "notes"}},
       {"mini.iso", "MINI.CHD", "Game.Cue", "track.bin"}},
      {"the disc setting, relative",
       "games/mine.img",
       {{"games/mine.img", "the player's image"}},
       {{"games/mine.img", "p"}, {"games/other.img", "other"}},
       {{"games/other.img", "other"}},
       {"games/mine.img"}},
      {"the disc setting, absolute",
       (install_ / "discs" / "b.img").string(),
       {{"discs/b.img", "the player's image"}},
       {{"discs/b.img", "p"}},
       {},
       {"discs/b.img"}},
      {"the disc setting through a link to the folder",
       (folder_ / "linked install" / "c.img").string(),
       {{"c.img", "the player's image"}},
       {{"c.img", "p"}},
       {},
       {"c.img"}},
      {"the disc setting outside the folder",
       (folder_ / "elsewhere" / "d.img").string(),
       {},
       {{"elsewhere/d.img", "p"}},
       {{"elsewhere/d.img", "p"}},
       {}},
  };
  const auto with_folders = [](Files files) {
    for (const auto& [name, content] : Files(files)) {
      for (fs::path at = fs::path(name).parent_path(); !at.empty(); at = at.parent_path()) files[at] = "<dir>";
    }
    return files;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(install_);
    Write(install_ / "kv2", "#!/bin/sh\n", fs::perms::owner_all);
    for (const auto& [name, content] : c.players) Write(install_ / name, content);
    zo2zori::RunSetting("disc", c.disc);
    Files package = c.package;
    package["kv2"] = NewProgram();
    const std::string bytes = TarPackage("KV2-PC-1.2.0", package);
    zo2zori::testing::OutputCapture err;
    const InstallResult result = Install(Release(bytes));
    EXPECT_TRUE(result.installed) << result.message;
    WaitForFile(install_ / "kv2.marker");
    fs::remove(install_ / "kv2.marker");
    fs::remove(install_ / "kv2.env");
    Files expected = with_folders(c.players);
    for (const auto& [name, content] : with_folders(c.installed)) expected[name] = content;
    expected["kv2"] = Content(NewProgram());
    EXPECT_EQ(Tree(install_), expected);
    for (const std::string& name : c.kept) {
      EXPECT_NE(err.Text().find("[update] the package's " + name + " is not installed: the player's own stays\n"),
                std::string::npos)
          << name << " in " << err.Text();
    }
  }
}

// What the install moves into place is on the disk first: each file of a package is synced before
// it is renamed over the old one, and its folder after the rename, and the AppImage's download
// likewise; strace attached to this thread sees the calls in their order.
TEST_F(InstallTest, EachFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
  struct Call {
    std::string name, fd, file;
    std::vector<std::string> quoted;
  };
  const auto parse = [](const std::string& line) {
    Call call;
    call.name = line.substr(0, line.find('('));
    const size_t open = line.find('(') + 1, mark = line.find('<', open);
    if (mark != std::string::npos && mark > open && line.find_first_not_of("0123456789", open) == mark) {
      call.fd = line.substr(open, mark - open);
      call.file = line.substr(mark + 1, line.find('>', mark) - mark - 1);
    }
    for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1)) {
      const size_t end = line.find('"', at + 1);
      if (end == std::string::npos) break;
      call.quoted.push_back(line.substr(at + 1, end - at - 1));
      at = end;
    }
    return call;
  };
  const fs::path appimage = folder_ / "x" / "Game.AppImage";
  const struct {
    const char* what;
    bool appimage;
    std::vector<fs::path> placed;  // what the install renames into place
  } cases[] = {
      {"a tar.gz package", false, {install_ / "kv2", install_ / "kv2.pak", install_ / "lib" / "libfoo.so"}},
      {"an AppImage", true, {appimage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseInfo release;
    if (c.appimage) {
      Write(appimage, "old AppImage", fs::perms::owner_all);
      SetEnv("APPIMAGE", appimage.string());
      release.version = "1.2.0";
      release.asset_name = "KV2-PC-1.2.0-linux-x64.AppImage";
      release.asset_url = ServeFile(release.asset_name, NewAppImage());
      release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / release.asset_name);
    } else {
      Write(install_ / "kv2", "#!/bin/sh\n", fs::perms::owner_all);
      Write(install_ / "kv2.pak", "old pak");
      release = Release(TarPackage("KV2-PC-1.2.0",
                                   {{"kv2", NewProgram()}, {"kv2.pak", "new pak"}, {"lib/libfoo.so", "new library"}}));
    }
    if (!StartTrace()) return;
    const InstallResult result = Install(release);
    const std::vector<std::string> lines = StopTrace();
    EXPECT_TRUE(result.installed) << result.message;
    std::vector<Call> calls;
    std::string shown;
    for (const std::string& line : lines) {
      calls.push_back(parse(line));
      shown += line + "\n";
    }
    const auto synced = [&](size_t from, size_t to, const fs::path& file) {
      const std::string real = fs::weakly_canonical(file).string();
      for (size_t i = from; i < to && i < calls.size(); ++i) {
        if ((calls[i].name == "fsync" || calls[i].name == "fdatasync") && calls[i].file == real) return true;
      }
      return false;
    };
    for (const fs::path& destination : c.placed) {
      SCOPED_TRACE(destination.string());
      const fs::path temporary =
          c.appimage ? destination.parent_path() / ("." + destination.filename().string() + updater::kTempSuffix)
                     : fs::path(destination.string() + updater::kTempSuffix);
      size_t rename = calls.size();
      for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name.rfind("rename", 0) == 0 &&
            calls[i].quoted == std::vector<std::string>{temporary.string(), destination.string()}) {
          rename = i;
        }
      }
      ASSERT_LT(rename, calls.size()) << "no rename of " << temporary << " in:\n" << shown;
      EXPECT_TRUE(synced(0, rename, temporary)) << "not synced before its rename:\n" << shown;
      EXPECT_TRUE(synced(rename + 1, calls.size(), destination.parent_path()))
          << "its folder not synced after the rename:\n"
          << shown;
    }
    WaitForFile(c.appimage ? fs::path(appimage.string() + ".marker") : install_ / "kv2.marker");
  }
}

// ---- refusals: each ends with its message, no staging folder and the install folder as before ----

TEST_F(InstallTest, RefusalsLeaveTheInstallFolderAsItWas) {
  const fs::path outside = folder_ / "outside";
  Write(outside / "kv2", NewProgram(), fs::perms::owner_all);
  const std::string good = TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}, {"kv2.pak", "new"}});
  struct Case {
    const char* what;
    std::vector<std::string> members;  // a hostile archive; empty: the good one
    std::function<void(ReleaseInfo&)> change;
    std::string message;
    bool requested;  // the package was asked for
  } cases[] = {
      // clang-format off
      {"../evil", {"file:KV2-PC-1.2.0/kv2=x", "file:../evil=x"}, nullptr, updater::kUnsafePathMessage, true},
      {"/etc/passwd", {"file:KV2-PC-1.2.0/kv2=x", "file:/etc/passwd=x"}, nullptr, updater::kUnsafePathMessage, true},
      {"C:x", {"file:KV2-PC-1.2.0/kv2=x", "file:C:x=x"}, nullptr, updater::kUnsafePathMessage, true},
      {"a\\..\\b", {"file:KV2-PC-1.2.0/kv2=x", "file:a\\..\\b=x"}, nullptr, updater::kUnsafePathMessage, true},
      {"dir/../../x", {"file:KV2-PC-1.2.0/kv2=x", "file:dir/../../x=x"}, nullptr, updater::kUnsafePathMessage, true},
      {"a symlink, then a file under it",
       {"file:KV2-PC-1.2.0/kv2=x", "link:KV2-PC-1.2.0/lib=" + outside.string(), "file:KV2-PC-1.2.0/lib/kv2=x"},
       nullptr, "Could not unpack archive (tar exit 2).", true},
      {"a symlink in the package",
       {Member("KV2-PC-1.2.0/kv2", NewProgram()), "link:KV2-PC-1.2.0/lib=" + outside.string()}, nullptr,
       updater::kSymlinkMessage, true},
      {"a package root that is a symlink", {"link:KV2-PC-1.2.0=" + outside.string()}, nullptr, updater::kSymlinkMessage,
       true},
      {"no kv2 in the package", {"file:KV2-PC-1.2.0/kv3=x"}, nullptr, "Downloaded archive does not contain kv2.", true},
      // The install would pass over a kv2 that is no regular file, with the old program left.
      {"kv2 a FIFO", {"fifo:KV2-PC-1.2.0/kv2", "file:KV2-PC-1.2.0/kv2.pak=new"}, nullptr,
       "Downloaded archive does not contain kv2.", true},
      {"kv2 a folder", {"dir:KV2-PC-1.2.0/kv2", "file:KV2-PC-1.2.0/kv2/kv2=x", "file:KV2-PC-1.2.0/kv2.pak=new"},
       nullptr, "Downloaded archive does not contain kv2.", true},
      // A program that cannot start would leave no working installation.
      {"kv2 empty", {"file:KV2-PC-1.2.0/kv2=", "file:KV2-PC-1.2.0/kv2.pak=new"}, nullptr,
       "Downloaded archive contains an empty kv2.", true},
      {"kv2 not executable", {"plain:KV2-PC-1.2.0/kv2=#!/bin/sh", "file:KV2-PC-1.2.0/kv2.pak=new"}, nullptr,
       "Downloaded archive contains a kv2 that is not executable.", true},
      // Installed, it would end the restart with 127 or a crash and leave no program.
      {"kv2 of one byte", {"file:KV2-PC-1.2.0/kv2=x", "file:KV2-PC-1.2.0/kv2.pak=new"}, nullptr,
       "Downloaded archive contains a kv2 that is not an x86-64 Linux program.", true},
      {"kv2 the first 4 KiB of the program",
       {Member("KV2-PC-1.2.0/kv2", NewProgram().substr(0, 4096)), "file:KV2-PC-1.2.0/kv2.pak=new"}, nullptr,
       "Downloaded archive contains a kv2 that is cut short.", true},
      {"kv2 a program for AArch64",
       {Member("KV2-PC-1.2.0/kv2", Patched(NewProgram(), offsetof(Elf64_Ehdr, e_machine), EM_AARCH64, 2))}, nullptr,
       "Downloaded archive contains a kv2 that is not an x86-64 Linux program.", true},
      {"not an archive", {"garbage"}, nullptr, "Could not inspect downloaded archive.", true},
      {"more bytes published than sent", {}, [](ReleaseInfo& r) { ++r.asset_size; },
       "Downloaded size mismatch (" + std::to_string(good.size()) + " of " + std::to_string(good.size() + 1) +
           " bytes).",
       true},
      {"another digest", {}, [](ReleaseInfo& r) { r.asset_sha256[5] = r.asset_sha256[5] == '0' ? '1' : '0'; },
       updater::kDigestMismatchMessage, true},
      {"no digest anywhere", {}, [](ReleaseInfo& r) { r.asset_sha256.clear(); }, updater::kNoDigestMessage, true},
      {"a checksum file without the package",
       {},
       [this](ReleaseInfo& r) {
         r.asset_sha256.clear();
         r.sums_url = ServeFile("SHA256SUMS.txt", std::string(64, 'a') + "  other.tar.gz\n");
       },
       updater::kNoDigestMessage, true},
      {"a checksum file that cannot be fetched",
       {},
       [this](ReleaseInfo& r) {
         r.asset_sha256.clear();
         r.sums_url = Url(0, "/status/404");
       },
       updater::kNoDigestMessage, true},
      {"a failed request", {}, [this](ReleaseInfo& r) { r.asset_url = Url(0, "/status/500"); }, "", true},
      {"a release without a package", {}, [](ReleaseInfo& r) { r.asset_name.clear(); }, updater::kNoPackageMessage,
       false},
      {"a package name that is a path", {}, [](ReleaseInfo& r) { r.asset_name = "../" + std::string(kAsset); },
       updater::kNoPackageMessage, false},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(install_);
    Write(install_ / "kv2", "#!/bin/sh\necho old > \"$0.marker\"\n", fs::perms::owner_all);
    Write(install_ / "kv2.pak", "old pak");
    const std::map<std::string, std::string> before = Tree(install_);
    std::string bytes = good;
    if (c.members == std::vector<std::string>{"garbage"}) {
      bytes = "this is not a gzip file";
    } else if (!c.members.empty()) {
      bytes = HostilePackage(c.members);
    }
    ReleaseInfo release = Release(bytes);
    if (c.change) c.change(release);
    const size_t requests = Log().size();
    const InstallResult result = Install(release);
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.relaunched);
    EXPECT_FALSE(result.cancelled);
    if (!c.message.empty()) {
      EXPECT_EQ(result.message, c.message);
    } else {
      EXPECT_FALSE(result.message.empty());
    }
    EXPECT_EQ(Log().size() > requests, c.requested);
    EXPECT_EQ(Tree(install_), before);
    EXPECT_EQ(Tree(outside), (std::map<std::string, std::string>{{"kv2", Content(NewProgram())}}));
    EXPECT_FALSE(fs::exists(folder_ / "evil"));
  }
}

// The server trickles until the client goes and the low-speed limit is a day: only the cancel
// can end the downloads, and one that does not hangs the test.
TEST_F(InstallTest, ACancelDuringTheDownloadRemovesTheStagingFolder) {
  updater::testing::SetLowSpeedSeconds(86400);
  Write(install_ / "kv2", "old");
  ReleaseInfo release;
  release.version = "1.2.0";
  release.asset_name = kAsset;
  release.asset_url = Url(0, "/slow?seconds=held");
  release.asset_sha256 = std::string(64, 'a');
  const InstallResult result = Install(release, [this](const Progress& p) {
    if (p.done > 0) {
      // The download is under way: its file lies in the staging folder.
      EXPECT_TRUE(fs::exists(install_ / ".update-stage" / kAsset));
      cancel_ = true;
    }
  });
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.installed);
  EXPECT_EQ(result.message, "Update download cancelled.");
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
  // A cancel while the checksum file is fetched.
  ReleaseInfo sums = Release(TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}}));
  sums.asset_sha256.clear();
  sums.sums_url = Url(0, "/slow?seconds=held");
  cancel_ = false;
  const InstallResult late = Install(sums, [this](const Progress& p) {
    if (p.phase == Progress::Phase::Verifying) cancel_ = true;
  });
  EXPECT_TRUE(late.cancelled);
  EXPECT_EQ(late.message, "Update cancelled.");
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
}

TEST_F(InstallTest, AFullDiskDuringTheDownloadEndsIt) {
  const ReleaseInfo release = Release(Random(2000000, 5));
  if (!MountTmpfs(install_, 262144)) return;
  Write(install_ / "kv2", "old");
  const InstallResult result = Install(release);
  EXPECT_FALSE(result.installed);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.message, "Disk write failed while downloading.");
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
}

// A reply that runs on past the published size is cut there: no byte past it is written, the
// download fails with the size, and the folder stays as it was (here on a small disk of its own,
// which the reply would fill otherwise).
TEST_F(InstallTest, AReplyLongerThanThePublishedSizeIsCutThere) {
  if (!MountTmpfs(install_, 1 << 20)) return;
  Write(install_ / "kv2", "old");
  ReleaseInfo release;
  release.version = "1.2.0";
  release.asset_name = kAsset;
  release.asset_url = Url(0, "/endless");
  release.asset_size = 100000;
  release.asset_sha256 = std::string(64, 'a');
  u64 most = 0;
  const InstallResult result = Install(release, [&most](const Progress& p) { most = std::max(most, p.done); });
  EXPECT_FALSE(result.installed);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.message, "Downloaded size mismatch (more than the 100000 bytes published).");
  EXPECT_LE(most, 100000u);
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
}

// A release that publishes no size (0) for its package: the download stops at the bound (here
// lowered to 1 MiB) with its message, nothing past it written, and the folder stays as it was.
TEST_F(InstallTest, ADownloadWithoutAPublishedSizeStopsAtItsBound) {
  updater::testing::SetUnsizedDownloadBytes(1 << 20);
  Write(install_ / "kv2", "old");
  ReleaseInfo release;
  release.version = "1.2.0";
  release.asset_name = kAsset;
  release.asset_url = Url(0, "/endless");
  release.asset_size = 0;
  release.asset_sha256 = std::string(64, 'a');
  u64 most = 0;
  const InstallResult result = Install(release, [this, &most](const Progress& p) {
    most = std::max(most, p.done);
    if (p.done > (8u << 20)) cancel_ = true;  // ends a download that does not stop by itself
  });
  EXPECT_FALSE(result.installed);
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(result.message,
            "Download stopped: the release publishes no size for the package, and it ran past 1048576 bytes.");
  EXPECT_LE(most, 1u << 20);
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
}

TEST_F(InstallTest, AReadOnlyInstallFolderIsRefusedBeforeTheDownload) {
  Write(install_ / "kv2", "old");
  const ReleaseInfo release = Release(TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}}));
  if (!BindMount(install_, install_, true)) return;
  std::string why;
  EXPECT_FALSE(updater::CanInstallInPlace(config_, &why));
  const std::string message = "The install folder isn't writable (" + install_.string() + ").";
  EXPECT_EQ(why, message);
  const size_t requests = Log().size();
  const InstallResult result = Install(release);
  EXPECT_EQ(result.message, message);
  EXPECT_EQ(Log().size(), requests);
  EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
  // The other reasons.
  Config unknown = config_;
  unknown.install_dir.clear();
  EXPECT_FALSE(updater::CanInstallInPlace(unknown, &why));
  EXPECT_EQ(why, "Install folder is unknown.");
  Config appimage = config_;
  appimage.appimage_path = (install_ / "Game.AppImage").string();
  EXPECT_FALSE(updater::CanInstallInPlace(appimage, &why));
  EXPECT_EQ(why, "The AppImage folder isn't writable (" + install_.string() + ").");
  appimage.appimage_path = (folder_ / "Game.AppImage").string();
  EXPECT_TRUE(updater::CanInstallInPlace(appimage, nullptr));
}

// ---- a fault in the middle of the install ----

TEST_F(InstallTest, AFaultOnTheThirdFileRestoresTheFolder) {
  struct Case {
    const char* what;
    const char* fault;     // "busy", "directory", "space"
    bool second_is_new;    // the second file in walk order is new rather than replaced
    const char* message;   // up to the file's name; then " (", the system's text, ")."
  } cases[] = {
      {"a file mounted over the destination", "busy", false, "Could not replace "},
      {"a folder at the destination: no backup can be made", "directory", false, "Could not back up "},
      {"a full disk while staging", "space", true, "Could not stage "},
  };
  const char* names[5] = {"alpha.bin", "bravo.bin", "charlie.bin", "delta.bin", "echo.bin"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path from = folder_ / (std::string("from-") + c.fault);
    const fs::path to = folder_ / (std::string("to-") + c.fault);
    for (const char* name : names) Write(from / name, std::string("new ") + name);
    std::vector<std::string> order;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
      order.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(order.size(), 5u);
    fs::create_directories(to);
    if (std::string(c.fault) == "space") {
      Write(from / order[2], Random(200000, 2));
      if (!MountTmpfs(to, 65536)) return;
    }
    Write(to / order[0], "old 0 " + Random(1000, 3));
    if (!c.second_is_new) Write(to / order[1], "old 1 " + Random(1000, 4));
    Write(to / order[3], "old 3");
    if (std::string(c.fault) == "busy") {
      Write(to / order[2], "old 2");
      Write(folder_ / "mounted", "mounted over");
      if (!BindMount(folder_ / "mounted", to / order[2], false)) return;
    } else if (std::string(c.fault) == "directory") {
      Write(to / order[2] / "inside", "a file in the way");
    }
    std::map<std::string, std::string> sums;
    for (const std::string& name : order) {
      if (fs::is_regular_file(to / name)) sums[name] = Sha256Sum(to / name);
    }
    const std::map<std::string, std::string> before = Tree(to);
    std::string error;
    EXPECT_FALSE(updater::InstallTreePosix(from, to, &error));
    EXPECT_EQ(error.rfind(c.message + order[2] + " (", 0), 0u) << error;
    EXPECT_TRUE(error.ends_with(")."));
    if (std::string(c.fault) == "busy") {
      EXPECT_EQ(error, c.message + order[2] + " (Device or resource busy).");
    } else if (std::string(c.fault) == "space") {
      EXPECT_EQ(error, c.message + order[2] + " (No space left on device).");
    }
    for (const auto& [name, sum] : sums) EXPECT_EQ(Sha256Sum(to / name), sum) << name;
    EXPECT_EQ(Tree(to), before);
    EXPECT_EQ(Leftovers(to), std::vector<std::string>{});
  }
}

TEST_F(InstallTest, AFailedInstallStartsNothingAndRestoresThePackagesFiles) {
  const std::string package = TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}, {"kv2.pak", "new pak"},
                                                          {"extra/new.txt", "new"}});
  Write(install_ / "kv2", "#!/bin/sh\necho old > \"$0.marker\"\n", fs::perms::owner_all);
  Write(install_ / "kv2.pak", "old pak");
  Write(folder_ / "mounted", "mounted over");
  const std::map<std::string, std::string> before = Tree(install_);
  const ReleaseInfo release = Release(package);
  if (!BindMount(folder_ / "mounted", install_ / "kv2.pak", false)) return;
  const InstallResult result = Install(release);
  EXPECT_FALSE(result.installed);
  EXPECT_FALSE(result.relaunched);
  EXPECT_EQ(result.message, "Could not replace kv2.pak (Device or resource busy).");
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  std::map<std::string, std::string> expected = before;
  expected["kv2.pak"] = "mounted over";
  EXPECT_EQ(Tree(install_), expected);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(fs::exists(install_ / "kv2.marker"));
}

// ---- the AppImage ----

TEST_F(InstallTest, AnAppImageIsRenamedOverItselfAndRestartedWithoutItsVariables) {
  const fs::path target = folder_ / "x" / "Game.AppImage";
  Write(target, "#!/bin/sh\necho old > \"$0.marker\"\n", fs::perms::owner_all);
  SetEnv("APPIMAGE", target.string());
  setenv("APPDIR", "/tmp/.mount_Game", 1);
  setenv("ARGV0", "Game.AppImage", 1);
  setenv("OWD", "/home/player", 1);
  setenv("KV2_INSTALL_TEST_KEEP", "kept", 1);
  ReleaseInfo release;
  release.tag = "v1.2.0";
  release.version = "1.2.0";
  release.asset_name = "KV2-PC-1.2.0-linux-x64.AppImage";
  release.asset_url = ServeFile(release.asset_name, NewAppImage());
  release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / release.asset_name);
  bool staged_beside = false;
  const InstallResult result = Install(release, [&](const Progress& p) {
    if (p.phase == Progress::Phase::Verifying) staged_beside = fs::exists(folder_ / "x" / ".Game.AppImage.update.tmp");
  });
  unsetenv("APPDIR");
  unsetenv("ARGV0");
  unsetenv("OWD");
  unsetenv("KV2_INSTALL_TEST_KEEP");
  EXPECT_TRUE(result.installed);
  EXPECT_TRUE(result.relaunched);
  EXPECT_TRUE(staged_beside);
  EXPECT_EQ(Content(ReadText(target)), Content(NewAppImage()));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, static_cast<fs::perms>(0755));
  EXPECT_FALSE(fs::exists(folder_ / "x" / ".Game.AppImage.update.tmp"));
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  using P = Progress::Phase;
  EXPECT_EQ(Phases(), (std::vector<P>{P::Downloading, P::Verifying, P::Installing, P::Restarting}));
  WaitForFile(folder_ / "x" / "Game.AppImage.marker");
  WaitForFile(folder_ / "x" / "Game.AppImage.env");
  const std::string env = ReadText(folder_ / "x" / "Game.AppImage.env");
  EXPECT_NE(env.find("KV2_INSTALL_TEST_KEEP='kept'"), std::string::npos) << env;
  EXPECT_NE(env.find("export ZO2ZORI_RELAUNCHED='1'"), std::string::npos) << "the start is not marked: " << env;
  for (const char* gone : {"APPIMAGE=", "APPDIR=", "ARGV0=", "OWD="}) {
    EXPECT_EQ(env.find(std::string("export ") + gone), std::string::npos) << gone << " in " << env;
  }
}

TEST_F(InstallTest, AnAppImageWithAnotherDigestStaysAsItWas) {
  const fs::path target = folder_ / "x" / "Game.AppImage";
  Write(target, "old AppImage", fs::perms::owner_all);
  SetEnv("APPIMAGE", target.string());
  ReleaseInfo release;
  release.version = "1.2.0";
  release.asset_name = "KV2-PC-1.2.0-linux-x64.AppImage";
  release.asset_url = ServeFile(release.asset_name, NewAppImage());
  release.asset_sha256 = std::string(64, '0');
  const InstallResult result = Install(release);
  EXPECT_EQ(result.message, updater::kDigestMismatchMessage);
  EXPECT_EQ(Tree(folder_ / "x"), (std::map<std::string, std::string>{{"Game.AppImage", "old AppImage"}}));
  // Verified, but the rename cannot go over a folder: the folder stays, the download goes.
  const fs::path in_the_way = folder_ / "y" / "Game.AppImage";
  Write(in_the_way / "inside", "a file");
  SetEnv("APPIMAGE", in_the_way.string());
  release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / release.asset_name);
  const InstallResult blocked = Install(release);
  EXPECT_FALSE(blocked.installed);
  EXPECT_EQ(blocked.message, "Could not replace AppImage (Is a directory).");
  EXPECT_EQ(Tree(folder_ / "y"), (std::map<std::string, std::string>{{"Game.AppImage", "<dir>"},
                                                                       {"Game.AppImage/inside", "a file"}}));
  // An empty AppImage, its digest matched, would leave no program: the old one stays.
  SetEnv("APPIMAGE", target.string());
  release.asset_url = ServeFile("empty.AppImage", "");
  release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / "empty.AppImage");
  const InstallResult empty = Install(release);
  EXPECT_FALSE(empty.installed);
  EXPECT_EQ(empty.message, "Downloaded AppImage is empty.");
  EXPECT_EQ(Tree(folder_ / "x"), (std::map<std::string, std::string>{{"Game.AppImage", "old AppImage"}}));
}

// An AppImage whose digest matches but that would not start (not an ELF executable of this
// machine, no AppImage's mark, cut short) is refused: the old one stays, and the download goes.
TEST_F(InstallTest, AnAppImageThatWouldNotStartStaysAsItWas) {
  const fs::path target = folder_ / "x" / "Game.AppImage";
  Write(target, "old AppImage", fs::perms::owner_all);
  SetEnv("APPIMAGE", target.string());
  const std::string not_one = "Downloaded AppImage is not an x86-64 Linux AppImage.";
  const struct {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"one byte", "x", not_one},
      {"the program without the AppImage's mark", NewProgram(), not_one},
      {"an AppImage for AArch64", Patched(NewAppImage(), offsetof(Elf64_Ehdr, e_machine), EM_AARCH64, 2), not_one},
      {"the first 4 KiB of an AppImage", NewAppImage().substr(0, 4096), "Downloaded AppImage is cut short."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseInfo release;
    release.version = "1.2.0";
    release.asset_name = "KV2-PC-1.2.0-linux-x64.AppImage";
    release.asset_url = ServeFile(release.asset_name, c.bytes);
    release.asset_sha256 = Sha256Sum(folder_ / "root" / "files" / release.asset_name);
    const InstallResult result = Install(release);
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.relaunched);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(Tree(folder_ / "x"), (std::map<std::string, std::string>{{"Game.AppImage", "old AppImage"}}));
  }
}

// ---- the launcher over the real install ----

TEST_F(InstallTest, TheLauncherEndsWithoutTheGameOnceTheInstalledProgramRuns) {
  Write(install_ / "kv2", "#!/bin/sh\necho old > \"$0.marker\"\n", fs::perms::owner_all);
  const std::string package = TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}, {"kv2.pak", "new pak"}});
  zo2zori::LauncherContext context;
  context.version = "1.0.0";
  context.program_dir = install_.string();
  VelloranLauncher launcher(&context);
  InstallFromTheUpdateScreen(launcher, config_, Release(package));
  if (HasFatalFailure()) return;
  EXPECT_FALSE(launcher.installing);
  EXPECT_TRUE(launcher.done);
  EXPECT_FALSE(launcher.Finish());
  WaitForFile(install_ / "kv2.marker");
  EXPECT_EQ(Slurp(install_ / "kv2.pak"), "new pak");
}

// A package or checksum file whose server stops sending after the connection ends the install
// with the stall's message (here after 2 s of less than 1 KB/s), the folder as it was.
TEST_F(InstallTest, AServerThatStallsEndsTheDownloadAndTheChecksumFetch) {
  updater::testing::SetLowSpeedSeconds(2);
  Write(install_ / "kv2", "old");
  ReleaseInfo stalled;
  stalled.version = "1.2.0";
  stalled.asset_name = kAsset;
  stalled.asset_url = Url(0, "/stall?after=1000&seconds=30");
  stalled.asset_size = 1001;
  stalled.asset_sha256 = std::string(64, 'a');
  ReleaseInfo sums = Release(TarPackage("KV2-PC-1.2.0", {{"kv2", NewProgram()}}));
  sums.asset_sha256.clear();
  sums.sums_url = Url(0, "/stall?after=100&seconds=30");
  const struct {
    const char* what;
    const ReleaseInfo& release;
    std::string message;
  } cases[] = {
      {"the package", stalled, "The download stalled: less than 1 KB/s for 2 seconds."},
      {"the checksum file", sums, updater::kNoDigestMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const InstallResult result = Install(c.release);
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.message, c.message);
    EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
    EXPECT_EQ(Tree(install_), (std::map<std::string, std::string>{{"kv2", "old"}}));
  }
}

// ---- the leftovers at start ----

TEST_F(InstallTest, LeftoversAreTidiedOnlyBesideTheRunningProgram) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const auto fill = [](const fs::path& dir) {
    Write(dir / "a.old", "a");
    Write(dir / "b.old", "b");
    Write(dir / "c.old" / "inside", "c");
    Write(dir / "x.old.txt", "x");
    Write(dir / "update" / "file", "u");
    Write(dir / ".update-stage" / "new" / "file", "s");
    Write(dir / "target.txt", "t");
    fs::create_symlink(dir / "target.txt", dir / "link.old");
  };
  fill(install_);
  fs::create_hard_link(self, install_ / "kv2");
  updater::TidyUpdateLeftovers(config_);
  EXPECT_FALSE(fs::exists(install_ / "a.old"));
  EXPECT_FALSE(fs::exists(install_ / "b.old"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(install_ / "link.old")));
  EXPECT_EQ(ReadText(install_ / "target.txt"), "t");
  EXPECT_EQ(ReadText(install_ / "c.old" / "inside"), "c");
  EXPECT_EQ(ReadText(install_ / "x.old.txt"), "x");
  EXPECT_FALSE(fs::exists(install_ / "update"));
  EXPECT_FALSE(fs::exists(install_ / ".update-stage"));
  // A folder whose kv2 is not this program, or only a link to it, keeps everything.
  struct Other {
    const char* what;
    std::function<void(const fs::path&)> make;
  } others[] = {
      {"another program", [](const fs::path& dir) { Write(dir / "kv2", "another program"); }},
      {"a link to this program", [self](const fs::path& dir) { fs::create_symlink(self, dir / "kv2"); }},
      {"no program", [](const fs::path&) {}},
  };
  for (const Other& o : others) {
    SCOPED_TRACE(o.what);
    const fs::path dir = folder_ / "shared";
    fs::remove_all(dir);
    fill(dir);
    o.make(dir);
    const std::map<std::string, std::string> before = Tree(dir);
    Config shared = config_;
    shared.install_dir = dir.string();
    updater::TidyUpdateLeftovers(shared);
    EXPECT_EQ(Tree(dir), before);
  }
}

}  // namespace
}  // namespace kv2::updater_test
