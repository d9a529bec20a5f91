// The download with its streamed hash (written and hashed on a thread of its own beside the
// reading), the checks against the release's size and digest, the
// AppImage's rename, the tar.gz package's listing check, unpacking and file-by-file install with
// backups and rollback, the relaunch, and the checks and tidying around them.
//
// tar is started by argument vector (no shell); the archive's path follows -f and the folder
// follows -C, so neither is read as an option.
#include "game/launcher/updater_install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "game/launcher/streaming_sha256.h"
#include "game/launcher/updater_https.h"
#include "game/launcher/updater_process.h"
#include "game/launcher/updater_program.h"
#include "game/launcher/updater_seam.h"
#include "game/launcher/updater_versions.h"
#include "host/base/folder_sync.h"
#include "host/base/settings.h"
#include "host/base/shown_path.h"
#include "host/iop/mc_lock.h"
#include "host/run/host.h"

extern char** environ;

namespace kv2::updater {

namespace seam {
u64 g_unsized_download_bytes = kMaxUnsizedDownloadBytes;
}  // namespace seam

namespace {

namespace fs = std::filesystem;

constexpr int kDownloadTimeoutMs = 20000;
constexpr int kSumsTimeoutMs = 10000;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string Token() { return Env("ZO2ZORI_GITHUB_TOKEN"); }

std::string AppImageTarget(const Config& config) {
  return !config.appimage_path.empty() ? config.appimage_path : Env("APPIMAGE");
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The names at the top of the install folder that hold the player's own data: the settings file,
// the memory card, the log and the one before it (named after the program), the texture pack
// folder and the GPU's pipeline cache with its key lists.
std::vector<std::string> PlayerDataNames(const std::string& product) {
  return {"pc_settings.ini",        "memcard",           product + ".log",         product + ".prev.log",
          "texture pack",           "gpu_pipeline_cache.bin", "gpu_pipelines.txt", "gpu_pipelines_baked.txt"};
}

// Whether the name has an extension of a disc image the start looks for beside the program
// (.iso, .chd, .cue, .bin), compared as the start compares it: the path's extension in lower case.
bool IsDiscImageName(const fs::path& name) {
  std::string extension = name.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".iso" || extension == ".chd" || extension == ".cue" || extension == ".bin";
}

// The place under the install folder of the image the "disc" setting names (a relative setting
// lies under the program's folder, as the start reads it); empty when it names none there, or the
// program itself. Both as written and as the file system resolves them: a link on the way to
// either folder, or a linked folder inside the install folder, still finds it.
fs::path DiscSettingUnder(const fs::path& install_dir, const std::string& product) {
  const std::string setting = zo2zori::Setting("disc", "");
  if (setting.empty() || install_dir.empty()) return {};
  fs::path disc = setting;
  if (!disc.has_root_directory()) disc = install_dir / disc;
  std::vector<std::pair<fs::path, fs::path>> forms = {{install_dir.lexically_normal(), disc.lexically_normal()}};
  std::error_code dir_error, disc_error;
  const fs::path resolved_dir = fs::weakly_canonical(install_dir, dir_error);
  const fs::path resolved_disc = fs::weakly_canonical(disc, disc_error);
  if (!dir_error && !disc_error) forms.emplace_back(resolved_dir, resolved_disc);
  for (const auto& [dir, file] : forms) {
    const fs::path relative = file.lexically_relative(dir);
    if (relative.empty() || relative == "." || *relative.begin() == ".." || relative == product) continue;
    return relative;
  }
  return {};
}

// The message for a package's program that would not start: empty when it would.
std::string ProgramProblem(const fs::path& program, bool appimage, const std::string& what) {
  switch (CheckProgram(program.string(), appimage)) {
    case ProgramVerdict::kStarts:
      return {};
    case ProgramVerdict::kNotAProgram:
      return appimage ? "Downloaded AppImage is not an x86-64 Linux AppImage."
                      : "Downloaded archive contains a " + what + " that is not an x86-64 Linux program.";
    case ProgramVerdict::kCutShort:
      return appimage ? "Downloaded AppImage is cut short."
                      : "Downloaded archive contains a " + what + " that is cut short.";
  }
  return {};
}

InstallResult Failed(std::string message) {
  InstallResult result;
  result.message = std::move(message);
  return result;
}

// The relative path's missing folders under to, outermost first, so that a rollback can take
// away what the install added.
std::vector<fs::path> MissingFolders(const fs::path& to, const fs::path& relative_parent) {
  std::vector<fs::path> missing;
  fs::path at = to;
  for (const fs::path& piece : relative_parent) {
    at /= piece;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(at, error))) missing.push_back(at);
  }
  return missing;
}

// Copies the file from names (links followed) to a new file to, replacing what was there (a link
// at to is replaced, never followed), with from's permission bits, synced to the disk. On failure
// the system's text for the error that stopped it (a full disk says so), and to is gone.
bool CopyFile(const fs::path& from, const fs::path& to, std::string* error) {
  const auto failed = [&](int code, int in, int out) {
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    if (out >= 0) unlink(to.c_str());
    *error = std::strerror(code);
    return false;
  };
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failed(errno, -1, -1);
  struct stat info {};
  if (fstat(in, &info) != 0) return failed(errno, in, -1);
  if (!S_ISREG(info.st_mode)) return failed(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, in, -1);
  if (unlink(to.c_str()) != 0 && errno != ENOENT) return failed(errno, in, -1);
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return failed(errno, in, -1);
  std::vector<char> buffer(1 << 16);
  while (true) {
    const ssize_t got = read(in, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno, in, out);
    if (got == 0) break;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return failed(errno, in, out);
      done += put;
    }
  }
  if (fchmod(out, info.st_mode & 0777) != 0) return failed(errno, in, out);
  // On the disk before a rename gives it a file's name, so that a crash leaves one whole file.
  if (fsync(out) != 0) return failed(errno, in, out);
  close(in);
  if (close(out) != 0) {
    *error = std::strerror(errno);
    unlink(to.c_str());
    return false;
  }
  return true;
}

// Writes the download's pieces to its file and feeds them to the hash on a thread of its own, so
// that both go on while the next pieces arrive. At most kQueuedPieces wait; a failed write is
// seen by the next Put and by Finish.
class PieceWriter {
 public:
  explicit PieceWriter(std::FILE* file) : file_(file), thread_([this] { Run(); }) {}
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;
  ~PieceWriter() { Finish(); }

  // False once a write has failed.
  bool Put(const char* data, size_t size) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [this] { return queue_.size() < kQueuedPieces || failed_; });
    if (failed_) return false;
    std::vector<char> piece;
    if (!spare_.empty()) {
      piece = std::move(spare_.back());
      spare_.pop_back();
    }
    piece.assign(data, data + size);
    queue_.push_back(std::move(piece));
    waiting_.notify_one();
    return true;
  }
  // Writes what waits, ends the thread; true when every write succeeded.
  bool Finish() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_ = true;
      waiting_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    return !failed_;
  }
  std::string FinalHex() { return hash_.FinalHex(); }

 private:
  static constexpr size_t kQueuedPieces = 16;

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
      waiting_.wait(lock, [this] { return !queue_.empty() || ended_; });
      if (queue_.empty()) return;
      std::vector<char> piece = std::move(queue_.front());
      queue_.pop_front();
      const bool skip = failed_;
      lock.unlock();
      bool ok = skip;
      if (!skip) {
        ok = std::fwrite(piece.data(), 1, piece.size(), file_) == piece.size();
        if (ok) hash_.Update(reinterpret_cast<const u8*>(piece.data()), piece.size());
      }
      lock.lock();
      if (!ok) failed_ = true;
      spare_.push_back(std::move(piece));
      room_.notify_one();
    }
  }

  std::FILE* file_;
  StreamingSha256 hash_;
  std::mutex mutex_;
  std::condition_variable waiting_, room_;
  std::deque<std::vector<char>> queue_;
  std::vector<std::vector<char>> spare_;
  bool ended_ = false;
  bool failed_ = false;
  std::thread thread_;
};

}  // namespace

bool IsSafeArchiveEntry(const std::string& entry) {
  const std::string line = Trim(entry);
  if (line.empty()) return true;
  if (line[0] == '/' || line[0] == '\\') return false;
  if (line.size() >= 2 && line[1] == ':') return false;
  size_t start = 0;
  while (true) {
    const size_t end = line.find_first_of("/\\", start);
    const std::string piece = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (piece == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::string FindSha256InSums(const std::string& sums, const std::string& asset_name) {
  size_t start = 0;
  while (start <= sums.size()) {
    size_t end = sums.find('\n', start);
    if (end == std::string::npos) end = sums.size();
    const std::string line = Trim(sums.substr(start, end - start));
    start = end + 1;
    if (line.size() < 66) continue;
    const std::string hex = ToLowerAscii(line.substr(0, 64));
    bool all_hex = true;
    for (const char c : hex) all_hex = all_hex && IsHexDigit(c);
    if (!all_hex || (line[64] != ' ' && line[64] != '\t')) continue;
    std::string name = Trim(line.substr(65));
    if (!name.empty() && name[0] == '*') name.erase(0, 1);
    if (name.compare(0, 2, "./") == 0) name.erase(0, 2);
    if (name == asset_name) return hex;
  }
  return "";
}

std::string FetchExpectedSha256(const Config& config, const ReleaseInfo& release, const std::atomic<bool>& cancel) {
  if (!release.asset_sha256.empty()) return release.asset_sha256;
  if (release.sums_url.empty()) return "";
  const std::string token = Token();
  const std::string& url = !release.sums_api_url.empty() && !token.empty() ? release.sums_api_url : release.sums_url;
  std::string text;
  const ByteSink sink = [&text](const char* data, size_t size) {
    text.append(data, size);
    return text.size() < kMaxSumsBytes;
  };
  std::string ignored;
  if (!HttpGet(url, UserAgent(config), kSumsTimeoutMs, false, &cancel, sink, &ignored, token)) return "";
  return FindSha256InSums(text, release.asset_name);
}

bool CanInstallInPlace(const Config& config, std::string* why) {
  std::string reason;
  bool ok = false;
  const std::string appimage = AppImageTarget(config);
  if (!appimage.empty()) {
    std::string folder = fs::path(appimage).parent_path().string();
    ok = access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
    if (!ok) reason = "The AppImage folder isn't writable (" + folder + ").";
  } else if (config.install_dir.empty()) {
    reason = "Install folder is unknown.";
  } else {
    ok = access(config.install_dir.c_str(), W_OK) == 0;
    if (!ok) reason = "The install folder isn't writable (" + config.install_dir + ").";
  }
  if (!ok && why != nullptr) *why = reason;
  return ok;
}

void TidyUpdateLeftovers(const Config& config) {
  if (config.install_dir.empty() || config.product.empty() || !IsPlainFileName(config.product)) return;
  const fs::path dir = config.install_dir;
  // Only the folder this program runs from: its executable there, itself and no link to it.
  struct stat own {}, found {};
  const std::string program = (dir / config.product).string();
  if (stat("/proc/self/exe", &own) != 0 || lstat(program.c_str(), &found) != 0 || !S_ISREG(found.st_mode) ||
      found.st_dev != own.st_dev || found.st_ino != own.st_ino) {
    return;
  }
  std::error_code error;
  fs::directory_iterator entry(dir, error);
  for (const fs::directory_iterator end; !error && entry != end; entry.increment(error)) {
    std::error_code kind;
    if (entry->path().extension() != ".old" || !entry->is_regular_file(kind)) continue;
    std::error_code ignored;
    fs::remove(entry->path(), ignored);  // a link goes, never what it names
  }
  std::error_code ignored;
  fs::remove_all(dir / "update", ignored);
  fs::remove_all(dir / kStageFolder, ignored);
}

bool InstallTreePosix(const fs::path& from, const fs::path& to, std::string* error) {
  std::vector<std::pair<fs::path, fs::path>> backups;
  std::vector<fs::path> created;
  std::vector<fs::path> created_folders;
  std::string failure;
  // A package root that is a link would bring in whatever it names.
  std::error_code link_error;
  if (fs::is_symlink(fs::symlink_status(from, link_error))) {
    if (error != nullptr) *error = kSymlinkMessage;
    return false;
  }
  std::error_code walk_error;
  fs::recursive_directory_iterator entry(from, walk_error);
  if (walk_error) {
    if (error != nullptr) *error = "Could not read unpacked update (" + walk_error.message() + ").";
    return false;
  }
  for (const fs::recursive_directory_iterator end; entry != end; entry.increment(walk_error)) {
    if (walk_error) break;
    std::error_code kind;
    if (entry->is_symlink(kind)) {
      failure = kSymlinkMessage;
      break;
    }
    if (!entry->is_regular_file(kind)) continue;
    const fs::path relative = entry->path().lexically_relative(from);
    const fs::path destination = to / relative;
    const std::string file = destination.filename().string();
    for (fs::path& folder : MissingFolders(to, relative.parent_path())) created_folders.push_back(std::move(folder));
    std::error_code ignored;
    fs::create_directories(destination.parent_path(), ignored);
    fs::path staged = destination;
    staged += kTempSuffix;
    std::string copy_error;
    if (!CopyFile(entry->path(), staged, &copy_error)) {
      failure = "Could not stage " + file + " (" + copy_error + ").";
      break;
    }
    std::error_code exists_error;
    bool backed_up = false;
    if (fs::exists(fs::symlink_status(destination, exists_error))) {
      fs::path backup = destination;
      backup += kBackupSuffix;
      std::string backup_error;
      if (!CopyFile(destination, backup, &backup_error)) {
        // Without a backup this file could not be put back: stop before touching it.
        failure = "Could not back up " + file + " (" + backup_error + ").";
        fs::remove(staged, ignored);
        break;
      }
      backups.emplace_back(destination, backup);
      backed_up = true;
    }
    if (rename(staged.c_str(), destination.c_str()) != 0) {
      failure = "Could not replace " + file + " (" + std::strerror(errno) + ").";
      fs::remove(staged, ignored);
      // The destination is untouched: its backup is not needed to restore it.
      if (backed_up) {
        fs::remove(backups.back().second, ignored);
        backups.pop_back();
      }
      break;
    }
    zo2zori::SyncFolder(destination.parent_path().string());
    if (!backed_up) created.push_back(destination);
  }
  if (failure.empty() && walk_error) failure = "Could not read unpacked update (" + walk_error.message() + ").";
  std::error_code ignored;
  if (failure.empty()) {
    for (const auto& pair : backups) fs::remove(pair.second, ignored);
    return true;
  }
  for (auto it = backups.rbegin(); it != backups.rend(); ++it) {
    if (rename(it->second.c_str(), it->first.c_str()) == 0) zo2zori::SyncFolder(it->first.parent_path().string());
  }
  for (const fs::path& path : created) fs::remove(path, ignored);
  for (auto it = created_folders.rbegin(); it != created_folders.rend(); ++it) fs::remove(*it, ignored);
  if (error != nullptr) *error = failure;
  return false;
}

bool RelaunchPosix(const std::string& executable, bool from_appimage) {
  // Everything the child needs is made before the fork.
  const std::string folder = fs::path(executable).parent_path().string();
  const std::string marked = std::string(zo2zori::kRelaunchedVariable) + "=";
  std::string mark = marked + "1";
  std::vector<char*> envp;
  for (char** at = environ; *at != nullptr; ++at) {
    const char* entry = *at;
    bool dropped = std::strncmp(entry, marked.c_str(), marked.size()) == 0;
    if (from_appimage) {
      for (const char* name : {"APPIMAGE=", "APPDIR=", "ARGV0=", "OWD="}) {
        dropped = dropped || std::strncmp(entry, name, std::strlen(name)) == 0;
      }
    }
    if (!dropped) envp.push_back(*at);
  }
  envp.push_back(mark.data());
  envp.push_back(nullptr);
  std::string path = executable;
  char* argv[] = {path.data(), nullptr};
  // The memory card is the new program's from its start: this one, about to end, gives up its
  // lock first, and takes it again when no child was made.
  const std::vector<std::string> released = zo2zori::mc2::ReleaseCardFolders();
  const pid_t child = fork();
  if (child < 0) {
    for (const std::string& card : released) {
      std::string ignored;
      (void)zo2zori::mc2::LockCardFolder(card, &ignored);
    }
    return false;
  }
  if (child == 0) {
    setsid();
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    execve(path.c_str(), argv, envp.data());
    _exit(127);
  }
  return true;
}

InstallResult DownloadAndInstall(const Config& config, const ReleaseInfo& release, const std::atomic<bool>& cancel,
                                 const std::function<void(const Progress&)>& progress) {
  const auto report = [&progress](Progress::Phase phase, u64 done, u64 total, const std::string& message) {
    if (!progress) return;
    Progress p;
    p.phase = phase;
    p.done = done;
    p.total = total;
    p.message = message;
    progress(p);
  };
  // 1-2. A package, and a folder it may go into.
  if (!IsPlainFileName(release.asset_name) || release.asset_url.empty()) return Failed(kNoPackageMessage);
  std::string why;
  if (!CanInstallInPlace(config, &why)) return Failed(why);

  // 3-4. Where the download goes.
  const bool appimage = DetectPackageKind(config) == PackageKind::LinuxAppImage;
  const std::string token = Token();
  const std::string& url = !release.asset_api_url.empty() && !token.empty() ? release.asset_api_url : release.asset_url;
  const fs::path install_dir = config.install_dir;
  const fs::path stage = install_dir / kStageFolder;
  fs::path target, download;
  std::error_code ignored;
  if (appimage) {
    target = AppImageTarget(config);
    download = target.parent_path() / ("." + target.filename().string() + kTempSuffix);
    fs::remove(download, ignored);
  } else {
    fs::remove_all(stage, ignored);
    std::error_code made;
    fs::create_directories(stage, made);
    if (made) return Failed("Could not create update folder (" + made.message() + ").");
    download = stage / release.asset_name;
  }
  const auto clean_up = [&] {
    std::error_code ignore;
    if (appimage) {
      fs::remove(download, ignore);
    } else {
      fs::remove_all(stage, ignore);
    }
  };
  const auto fail = [&](std::string message) {
    clean_up();
    return Failed(std::move(message));
  };

  // 5-8. The download, hashed and counted as it arrives.
  const u64 total = release.asset_size;
  report(Progress::Phase::Downloading, 0, total, "Downloading v" + release.version + "...");
  std::FILE* file = std::fopen(download.c_str(), "wbe");
  if (file == nullptr) return fail("Could not write download file.");
  PieceWriter writer(file);
  u64 received = 0;
  std::string error;
  const u64 unsized_limit = seam::g_unsized_download_bytes;
  const ByteSink sink = [&](const char* data, size_t size) {
    // Nothing past the published size is written: a reply that runs on is cut there.
    if (total != 0 && size > total - received) {
      error = "Downloaded size mismatch (more than the " + std::to_string(total) + " bytes published).";
      return false;
    }
    // Without a published size, nothing past a bound far above any real package.
    if (total == 0 && size > unsized_limit - received) {
      error = "Download stopped: the release publishes no size for the package, and it ran past " +
              std::to_string(unsized_limit) + " bytes.";
      return false;
    }
    if (!writer.Put(data, size)) {
      error = "Disk write failed while downloading.";
      return false;
    }
    received += size;
    char text[128];
    if (total != 0) {
      std::snprintf(text, sizeof text, "Downloading v%s... %.1f / %.1f MB", release.version.c_str(),
                    static_cast<double>(received) / 1000000.0, static_cast<double>(total) / 1000000.0);
    } else {
      std::snprintf(text, sizeof text, "Downloading v%s... %.1f MB", release.version.c_str(),
                    static_cast<double>(received) / 1000000.0);
    }
    report(Progress::Phase::Downloading, received, total, text);
    return !cancel.load();
  };
  std::string request_error;
  const bool fetched = HttpGet(url, UserAgent(config), kDownloadTimeoutMs, false, &cancel, sink, &request_error, token);
  // A full disk may show only when the buffered rest is written out. The AppImage's download is
  // renamed over the program: on the disk first, so that a crash leaves one whole program.
  if (!writer.Finish() && error.empty()) error = "Disk write failed while downloading.";
  const bool synced = !appimage || (std::fflush(file) == 0 && fsync(fileno(file)) == 0);
  const bool closed = std::fclose(file) == 0 && synced;
  if (cancel.load()) {
    InstallResult result = fail(kDownloadCancelledMessage);
    result.cancelled = true;
    return result;
  }
  if (!error.empty()) return fail(error);
  if (!fetched) return fail(!request_error.empty() ? request_error : "Download failed.");
  if (!closed) return fail("Disk write failed while downloading.");
  if (total != 0 && received != total) {
    return fail("Downloaded size mismatch (" + std::to_string(received) + " of " + std::to_string(total) + " bytes).");
  }

  // 12-16. The digest the release publishes, and nothing further without a match.
  report(Progress::Phase::Verifying, received, total, "Verifying SHA-256 checksum...");
  const std::string actual = writer.FinalHex();
  const std::string expected = FetchExpectedSha256(config, release, cancel);
  if (cancel.load()) {
    InstallResult result = fail("Update cancelled.");
    result.cancelled = true;
    return result;
  }
  if (expected.empty()) return fail(kNoDigestMessage);
  if (expected != actual) return fail(kDigestMismatchMessage);
  std::fprintf(stderr, "[update] verified %s (%llu bytes, sha256=%s%s)\n",
               zo2zori::ShownPath(release.asset_name).c_str(), static_cast<unsigned long long>(received),
               actual.c_str(), ", matched");

  InstallResult result;
  const std::string restarting = "Restarting Orvane v" + release.version + "...";
  const std::string no_restart =
      "Installed v" + release.version + ", but could not restart automatically. Launch it again.";
  if (appimage) {
    // 17. One rename replaces the AppImage whole, or leaves it as it was.
    report(Progress::Phase::Installing, received, total, "Replacing AppImage...");
    if (received == 0) return fail("Downloaded AppImage is empty.");
    // One that would not start would leave the player with no program.
    if (const std::string problem = ProgramProblem(download, true, ""); !problem.empty()) return fail(problem);
    if (chmod(download.c_str(), 0755) != 0) return fail("Could not mark updated AppImage executable.");
    if (rename(download.c_str(), target.c_str()) != 0) {
      return fail(std::string("Could not replace AppImage (") + std::strerror(errno) + ").");
    }
    zo2zori::SyncFolder(target.parent_path().string());
    report(Progress::Phase::Restarting, received, total, restarting);
    result.installed = true;
    result.relaunched = RelaunchPosix(target.string(), true);
    if (!result.relaunched) result.message = no_restart;
    return result;
  }

  // 18. The archive: listed, checked, unpacked, installed.
  report(Progress::Phase::Unpacking, received, total, "Unpacking v" + release.version + "...");
  const fs::path unpacked = stage / "new";
  fs::create_directory(unpacked, ignored);
  std::string listing;
  const ByteSink collect = [&listing](const char* data, size_t size) {
    listing.append(data, size);
    return listing.size() < kMaxListingBytes;
  };
  if (RunPosixProcess({"tar", "-tzf", download.string()}, nullptr, collect, nullptr) != 0) {
    return fail("Could not inspect downloaded archive.");
  }
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find('\n', start);
    if (end == std::string::npos) end = listing.size();
    if (!IsSafeArchiveEntry(listing.substr(start, end - start))) return fail(kUnsafePathMessage);
    start = end + 1;
  }
  const int unpack = RunPosixProcess({"tar", "-xzf", download.string(), "-C", unpacked.string()}, nullptr, ByteSink(),
                                     nullptr);
  if (unpack != 0) return fail("Could not unpack archive (tar exit " + std::to_string(unpack) + ").");
  fs::path root = unpacked;
  {
    std::vector<fs::path> entries;
    std::error_code list_error;
    fs::directory_iterator entry(unpacked, list_error);
    for (const fs::directory_iterator end; !list_error && entry != end; entry.increment(list_error)) {
      entries.push_back(entry->path());
    }
    std::error_code kind;
    if (entries.size() == 1 && fs::is_directory(entries[0], kind)) root = entries[0];
  }
  // The program must be a regular file: a device node, a FIFO or a folder under its name would be
  // passed over by the install, leaving the old program in place. A link is refused by the
  // install with its own message.
  std::error_code kind_error;
  const fs::file_status program = fs::symlink_status(root / config.product, kind_error);
  if (!fs::is_regular_file(program) && !fs::is_symlink(program)) {
    return fail("Downloaded archive does not contain " + config.product + ".");
  }
  // A program that cannot start would leave the player with no working installation.
  struct stat program_info {};
  if (fs::is_regular_file(program) && lstat((root / config.product).c_str(), &program_info) == 0) {
    if (program_info.st_size == 0) return fail("Downloaded archive contains an empty " + config.product + ".");
    if ((program_info.st_mode & S_IXUSR) == 0) {
      return fail("Downloaded archive contains a " + config.product + " that is not executable.");
    }
    const std::string problem = ProgramProblem(root / config.product, false, config.product);
    if (!problem.empty()) return fail(problem);
  }
  // What the player made beside the program stays the player's: a package that carries files of
  // those names (its author's settings, saves, logs or caches, or disc images: the image the start
  // finds beside the program, and the one the "disc" setting names) does not install them.
  std::vector<fs::path> players;
  for (const std::string& name : PlayerDataNames(config.product)) players.emplace_back(name);
  {
    std::error_code list_error;
    fs::directory_iterator entry(root, list_error);
    for (const fs::directory_iterator end; !list_error && entry != end; entry.increment(list_error)) {
      std::error_code kind;
      if (IsDiscImageName(entry->path().filename()) && entry->is_regular_file(kind) && !entry->is_symlink(kind)) {
        players.push_back(entry->path().filename());
      }
    }
  }
  if (const fs::path disc = DiscSettingUnder(install_dir, config.product); !disc.empty()) players.push_back(disc);
  for (const fs::path& name : players) {
    std::error_code exists_error;
    if (!fs::exists(fs::symlink_status(root / name, exists_error))) continue;
    std::error_code removed;
    fs::remove_all(root / name, removed);
    std::fprintf(stderr, "[update] the package's %s is not installed: the player's own stays\n",
                 zo2zori::ShownPath(name.string()).c_str());
  }
  report(Progress::Phase::Installing, received, total, "Installing v" + release.version + "...");
  std::string install_error;
  if (!InstallTreePosix(root, install_dir, &install_error)) {
    return fail(!install_error.empty() ? install_error : "Could not install update.");
  }
  clean_up();
  report(Progress::Phase::Restarting, received, total, restarting);
  result.installed = true;
  result.relaunched = RelaunchPosix((install_dir / config.product).string(), false);
  if (!result.relaunched) result.message = no_restart;
  return result;
}

}  // namespace kv2::updater
