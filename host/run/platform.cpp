// The desktop around the program: message boxes, the player's folders, the disc search, the log,
// the disc choosers and the folder opener.
#include "host/run/platform.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "host/base/shown_path.h"
#include "host/disc/disc.h"
#include "host/run/host.h"

namespace zo2zori {
namespace {

namespace fs = std::filesystem;

// SDL's simple message box needs no SDL_Init; it fails when no display can be opened.
bool SdlBox(MessageBoxKind kind, const std::string& title, const std::string& text) {
  const Uint32 flags = kind == MessageBoxKind::kWarning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
  return SDL_ShowSimpleMessageBox(flags, title.c_str(), text.c_str(), nullptr) == 0;
}

MessageBoxFunction g_box = SdlBox;

// The standard error the program was started with, once LogTo has moved the streams (-1 before).
int g_player_stderr = -1;
// Standard output and error are the log.
bool g_logging = false;

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

void StripLineEnds(std::string* text) {
  while (!text->empty() && (text->back() == '\r' || text->back() == '\n')) text->pop_back();
}

// The first entry of the folder, in listing order, that is a disc image the game accepts; the
// images tried before it and refused go into refused (when given), each with its reason.
std::string Scan(const fs::path& folder, std::vector<RefusedImage>* refused) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return {};
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    std::string extension = it->path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".iso" && extension != ".chd" && extension != ".bin" && extension != ".cue") continue;
    const std::string candidate = it->path().string();
    // A FIFO or a device under an image's name would block or never end: named and passed by.
    std::error_code kind;
    if (!it->is_regular_file(kind)) {
      if (!it->is_directory(kind)) {
        std::fprintf(stderr, "[port] skipped %s: not a regular file\n", ShownPath(candidate).c_str());
      }
      continue;
    }
    std::string why;
    if (IsGameDisc(candidate, &why)) return candidate;
    if (refused != nullptr) refused->push_back({candidate, why});
  }
  return {};
}

// In a child: /dev/null on each of the descriptors given.
void DevNullOn(std::initializer_list<int> fds) {
  const int null_fd = open("/dev/null", O_RDWR);
  if (null_fd < 0) return;
  for (const int fd : fds) dup2(null_fd, fd);
  if (null_fd > 2) close(null_fd);
}

}  // namespace

bool ShowMessageBoxOnScreen(MessageBoxKind kind, const std::string& title, const std::string& text) {
  return g_box(kind, title, text);
}

void ShowMessageBox(MessageBoxKind kind, const std::string& title, const std::string& text) {
  if (!g_box(kind, title, text)) WriteToPlayer("[port] " + title + ": " + text + "\n");
}

void SetMessageBoxFunction(MessageBoxFunction function) { g_box = function != nullptr ? function : SdlBox; }

void WriteToPlayer(const std::string& text) {
  if (g_player_stderr < 0) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    return;
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(g_player_stderr, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed terminal: nobody reads it
    done += static_cast<size_t>(n);
  }
}

void ResolvePlayerPaths(const std::string& data_folder, fs::path* exe, fs::path* program_dir, fs::path* data_dir) {
  std::error_code error;
  *exe = fs::read_symlink("/proc/self/exe", error);
  if (error) exe->clear();
  *program_dir = !exe->empty() ? exe->parent_path() : fs::current_path();
  const bool per_user = !NonEmptyEnv("APPIMAGE").empty() || !NonEmptyEnv("APPDIR").empty() ||
                        access(program_dir->c_str(), W_OK) != 0;
  if (!per_user) {
    *data_dir = *program_dir;
    return;
  }
  fs::path base;
  const std::string xdg = NonEmptyEnv("XDG_DATA_HOME");
  if (!xdg.empty()) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  *data_dir = base / data_folder;
  fs::create_directories(*data_dir, error);
}

bool IsGameDisc(const std::string& image, std::string* why) {
  Disc disc;
  if (!disc.Open(image)) {
    if (why != nullptr) *why = "cannot be read as a disc image";
    return false;
  }
  const LauncherContext& game = GameIdentity();
  return disc.VerifyBootExecutable(game.boot_file, game.boot_sha256, why);
}

std::string FindDiscBeside(const fs::path& data_dir, const fs::path& program_dir, std::vector<RefusedImage>* refused) {
  std::string found = Scan(data_dir, refused);
  if (found.empty() && !program_dir.empty() && program_dir != data_dir) found = Scan(program_dir, refused);
  const std::string appimage = NonEmptyEnv("APPIMAGE");
  if (found.empty() && !appimage.empty()) {
    const fs::path folder = fs::path(appimage).parent_path();
    if (!folder.empty() && folder != data_dir && folder != program_dir) found = Scan(folder, refused);
  }
  return found;
}

bool LogTo(const std::string& log_path, bool after_another) {
  std::error_code error;
  // The rename moves whatever is under the log's name, a link included, and replaces whatever is
  // under the previous log's name, a link itself and never what it names.
  if (!after_another && fs::exists(fs::symlink_status(log_path, error))) {
    fs::rename(log_path, fs::path(log_path).replace_extension(".prev.log"), error);
  }
  // Opened without blocking (a FIFO left under the name would wait for a reader), never through a
  // symbolic link (a link in a folder handed over would have the log empty or fill a file
  // elsewhere), and kept only when it is a regular file of one name: a FIFO, a device, a folder,
  // a link or a file with other names there is no log. A file with another name is someone's
  // (a hard link to a file of the player's), which the open cannot tell (O_NOFOLLOW does not see
  // a hard link): the opened file tells, and it is emptied only once it has. Every write goes to
  // the end, so that a second program's lines after another's (after_another) overwrite none.
  int fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644);
  struct stat info {};
  bool other_names = false;
  if (fd >= 0) {
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    other_names = regular && info.st_nlink > 1;
    if (!regular || other_names || (!after_another && ftruncate(fd, 0) != 0)) {
      close(fd);
      fd = -1;
    }
  }
  const std::string shown = ShownPath(log_path);
  if (other_names) {
    std::fprintf(stderr, "[port] %s has other names: no log is written, the messages stay on standard error\n",
                 shown.c_str());
  } else if (fd < 0 && lstat(log_path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "[port] %s is %s: no log is written, the messages stay on standard error\n", shown.c_str(),
                 S_ISLNK(info.st_mode) ? "a symbolic link" : "not a regular file");
  }
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::fflush(stdout);
    std::fflush(stderr);
    // The player's own standard error, for the lines meant for the player rather than the log;
    // programs the run starts do not inherit it.
    if (g_player_stderr < 0) g_player_stderr = fcntl(2, F_DUPFD_CLOEXEC, 3);
    dup2(fd, 1);
    dup2(fd, 2);
    if (fd > 2) close(fd);
    // From here on an error on either stream is a write the log lost.
    std::clearerr(stdout);
    std::clearerr(stderr);
    g_logging = true;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  return fd >= 0;
}

std::string LogIncomplete() {
  if (!g_logging || !(std::ferror(stdout) || std::ferror(stderr))) return {};
  // The write's own error is gone by now: what the log and its disk show tells it.
  struct stat log {};
  struct rlimit limit {};
  if (fstat(2, &log) == 0 && getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(log.st_size) >= limit.rlim_cur) {
    return "it reached the largest file size allowed";
  }
  struct statvfs disk {};
  if (fstatvfs(2, &disk) == 0 && disk.f_bavail == 0) return "the disk is full";
  return "a write to it failed";
}

std::string StartupChooseDisc(const std::string& game) {
  const std::string title = "Choose your " + game + " disc image";
  const std::string commands[] = {
      "zenity --file-selection --title=\"" + title +
          "\" --file-filter=\"Disc images | *.iso *.ISO *.chd *.CHD *.cue *.CUE *.bin *.BIN\" 2>/dev/null",
      "kdialog --getopenfilename \"$HOME\" \"*.iso *.chd *.cue *.bin|Disc images\" --title \"" + title +
          "\" 2>/dev/null",
  };
  for (const std::string& command : commands) {
    const std::string tool = command.substr(0, command.find(' '));
    if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0) continue;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) continue;
    std::string answer;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) answer.append(buffer, n);
    pclose(pipe);  // the tool's status is not looked at: an empty answer is a cancelled choice
    StripLineEnds(&answer);
    return answer;
  }
  ShowMessageBox(MessageBoxKind::kInformation, game,
                 "Put an image of your " + game +
                     " disc (.iso, .chd, or .cue with its .bin) in the folder beside this program, or start it with "
                     "--disc <image>.");
  return {};
}

bool RunTool(const std::vector<std::string>& argv, std::string* answer) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Close-on-exec, so that a child another thread starts meanwhile does not keep the pipe open
  // (the tool's answer would never end); the copy the child makes onto its output is not.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    if (fds[1] == 1) {
      fcntl(1, F_SETFD, 0);
    } else {
      dup2(fds[1], 1);
      close(fds[1]);
    }
    DevNullOn({0, 2});
    execvp(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string output;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return false;
  StripLineEnds(&output);
  *answer = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : "";
  return true;
}

std::string BrowseForDisc(const std::string& title) {
  const std::string shown = title.empty() ? "Choose your disc image" : title;
  const char* home_value = std::getenv("HOME");
  const std::string home = home_value != nullptr && *home_value != '\0' ? home_value : ".";
  std::string answer;
  if (RunTool({"zenity", "--file-selection", "--title=" + shown,
               "--file-filter=Disc images | *.iso *.ISO *.chd *.CHD *.cue *.CUE *.bin *.BIN"},
              &answer)) {
    return answer;
  }
  if (RunTool({"kdialog", "--getopenfilename", home, "*.iso *.chd *.cue *.bin|Disc images", "--title", shown},
              &answer)) {
    return answer;
  }
  return {};
}

bool OpenFolderWithOs(const std::string& folder) {
  if (folder.empty()) return false;
  // Handed over absolute, so that a relative name starting with "-" is never read as an option.
  std::error_code error;
  const std::string path = fs::absolute(folder, error).string();
  if (error) return false;
  fs::create_directories(path, error);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    DevNullOn({0, 1, 2});
    execlp("xdg-open", "xdg-open", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return true;
}

}  // namespace zo2zori
