// The request through curl, the fallback through wget, the token's private header file, the
// user agent and the browser opener.
//
// curl follows redirects itself, https only (--proto-redir), and drops the Authorization header
// when a redirect leaves the first host. wget would follow one to plain http and carry the
// header to any host, so it follows none (--max-redirect=0): each redirect it reports (status 3xx
// with Location, printed by -S on standard error, exit status 8) is checked here like the first
// URL and requested anew, with the token only while the hop is under the API's base address.
// curl takes URLs literally (--globoff): release data chooses them. A file request (a package,
// a checksum file) has no whole-request limit, as a large package may take long; it ends when it
// gets less than 1 KB a second for 30 seconds (--speed-limit, --speed-time), so that a server
// that stalls after the connection cannot hold it for ever. wget ends a stalled one by its read
// time-out (--timeout).
#include "game/launcher/updater_https.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "game/launcher/updater_seam.h"
#include "game/launcher/updater_versions.h"

namespace kv2::updater {

namespace seam {
std::string g_api_base = kGitHubApiBase;
bool (*g_url_guard)(const std::string& url) = nullptr;
int g_low_speed_seconds = 30;
}  // namespace seam

namespace {

constexpr int kMaxRedirects = 5;
constexpr char kApiVersionHeader[] = "X-GitHub-Api-Version: 2022-11-28";
constexpr char kNoPrivateFileMessage[] = "Could not prepare a private file for the GitHub token.";
constexpr char kBadTokenMessage[] = "The GitHub token (ZO2ZORI_GITHUB_TOKEN) holds a control character.";
constexpr char kTooManyRedirectsMessage[] = "Too many redirects.";
constexpr char kGuardMessage[] = "Refused a request outside the test servers.";
constexpr int kLowSpeedBytes = 1024;

// What curl says when its low-speed limit ended the request.
bool StalledByLowSpeed(int result, const std::string& message) {
  return result == 28 && message.find("too slow") != std::string::npos;
}

std::string StalledMessage() {
  return "The download stalled: less than 1 KB/s for " + std::to_string(seam::g_low_speed_seconds) + " seconds.";
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The header line for the child in a file of mode 0600 in a folder of mode 0700 of its own,
// both removed when this goes out of scope, whatever way the request ended.
class PrivateHeaderFile {
 public:
  PrivateHeaderFile() = default;
  PrivateHeaderFile(const PrivateHeaderFile&) = delete;
  PrivateHeaderFile& operator=(const PrivateHeaderFile&) = delete;
  ~PrivateHeaderFile() {
    if (!path_.empty()) unlink(path_.c_str());
    if (!folder_.empty()) rmdir(folder_.c_str());
  }

  bool Create(const std::string& content) {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        (tmp != nullptr && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp")) + "/kv2-update-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return false;
    folder_ = folder;
    const std::string path = folder_ + "/headers";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    path_ = path;
    size_t written = 0;
    while (written < content.size()) {
      const ssize_t n = write(fd, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    return close(fd) == 0 && written == content.size();
  }
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

// The header line goes into a file curl reads as headers and wget as its start-up file: a line
// break in the token would add lines of the token holder's choosing to either.
bool TokenFitsOneLine(const std::string& token) {
  for (const char c : token) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// The private file holding line, for a request that carries the token.
bool PrepareTokenFile(PrivateHeaderFile* file, const std::string& token, const std::string& line, std::string* error) {
  if (!TokenFitsOneLine(token)) {
    *error = kBadTokenMessage;
    return false;
  }
  if (!file->Create(line)) {
    *error = kNoPrivateFileMessage;
    return false;
  }
  return true;
}

bool GuardAllows(const std::string& url, std::string* error) {
  if (seam::g_url_guard == nullptr || seam::g_url_guard(url)) return true;
  *error = kGuardMessage;
  return false;
}

// The result of a finished run as the request's outcome.
bool Outcome(int result, const std::atomic<bool>* cancel, const std::string& message, std::string* error) {
  if (result == 0) return true;
  if (result == kProcessStopped || (cancel != nullptr && cancel->load())) {
    *error = kCancelledMessage;
  } else if (!message.empty()) {
    *error = message;
  } else {
    *error = "Download failed (exit " + std::to_string(result) + ").";
  }
  return false;
}

// What wget's standard error says under -S: the response's status and Location (server headers
// are the lines indented by two spaces; the last response counts), and its own messages.
struct WgetReport {
  int status = 0;
  std::string location;
  std::string messages;
};

WgetReport ReadWgetReport(const std::string& text) {
  WgetReport report;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!StartsWith(line, "  ")) {
      report.messages += line + "\n";
      continue;
    }
    const std::string header = Trim(line);
    if (StartsWith(header, "HTTP/")) {
      const size_t space = header.find(' ');
      report.status = space != std::string::npos ? std::atoi(header.c_str() + space + 1) : 0;
      report.location.clear();
    } else if (StartsWith(ToLowerAscii(header), "location:")) {
      report.location = Trim(header.substr(9));
    }
  }
  report.messages = Trim(report.messages);
  return report;
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A Location against the URL it came from: absolute, scheme-relative, host-relative or
// relative to the current path (query and fragment of the base dropped).
std::string ResolveLocation(const std::string& base, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  const size_t scheme_end = base.find("://");
  if (scheme_end == std::string::npos) return location;
  if (StartsWith(location, "//")) return base.substr(0, scheme_end + 1) + location;
  const size_t host_start = scheme_end + 3;
  size_t path_start = base.find_first_of("/?#", host_start);
  if (path_start == std::string::npos) path_start = base.size();
  const std::string origin = base.substr(0, path_start);
  if (StartsWith(location, "/")) return origin + location;
  std::string path = base.substr(path_start);
  path = path.substr(0, path.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  path = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
  return origin + path + location;
}

bool WgetGet(const std::string& url, const std::string& user_agent, const std::string& seconds,
             const std::string& accept, bool github_api, const std::atomic<bool>* cancel, const ByteSink& sink,
             std::string* error, const std::string& token) {
  std::string current = url;
  for (int hop = 0;; ++hop) {
    if (cancel != nullptr && cancel->load()) {
      *error = kCancelledMessage;
      return false;
    }
    std::vector<std::string> args = {"wget", "-qO-", "-S", "--max-redirect=0", "--timeout=" + seconds,
                                     "--user-agent=" + user_agent, "--header=" + accept};
    if (github_api) args.push_back(std::string("--header=") + kApiVersionHeader);
    PrivateHeaderFile config;
    if (!token.empty() && StartsWith(current, ApiBase())) {
      if (!PrepareTokenFile(&config, token, "header = Authorization: Bearer " + token + "\n", error)) return false;
      args.push_back("--config=" + config.path());
    }
    args.push_back(current);
    std::string collected;
    const int result = RunPosixProcess(args, cancel, sink, &collected);
    if (result == 127 && hop == 0) {
      *error = kNoProgramMessage;
      return false;
    }
    const WgetReport report = ReadWgetReport(collected);
    if (result == 8 && IsRedirect(report.status) && !report.location.empty()) {
      if (hop == kMaxRedirects) {
        *error = kTooManyRedirectsMessage;
        return false;
      }
      const std::string next = ResolveLocation(current, report.location);
      if (!UrlPassesCheck(next)) {
        *error = kRefusedUrlMessage;
        return false;
      }
      if (!GuardAllows(next, error)) return false;
      current = next;
      continue;
    }
    return Outcome(result, cancel, report.messages, error);
  }
}

}  // namespace

const std::string& ApiBase() { return seam::g_api_base; }

bool UrlPassesCheck(const std::string& url) {
  return url.size() >= 9 && StartsWith(url, "https://") &&
         url.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

int RequestSeconds(int timeout_ms) {
  const long long seconds = (static_cast<long long>(timeout_ms) + 999) / 1000;
  return static_cast<int>(std::max(3LL, seconds));
}

std::string UserAgent(const Config& config) {
  return (config.product.empty() ? std::string("kv2") : config.product) + "/" +
         (config.current_version.empty() ? std::string("0.0.0") : config.current_version) +
         " (Orvane Velloran Updater)";
}

bool HttpGet(const std::string& url, const std::string& user_agent, int timeout_ms, bool github_api,
             const std::atomic<bool>* cancel, const ByteSink& sink, std::string* error, const std::string& token) {
  std::string unused;
  if (error == nullptr) error = &unused;
  error->clear();
  if (!UrlPassesCheck(url)) {
    *error = kRefusedUrlMessage;
    return false;
  }
  if (!GuardAllows(url, error)) return false;
  const int seconds = RequestSeconds(timeout_ms);
  const std::string seconds_text = std::to_string(seconds);
  const std::string accept =
      github_api ? "Accept: application/vnd.github+json" : "Accept: application/octet-stream";
  int result = 0;
  std::string collected;
  {
    std::vector<std::string> args = {"curl",       "-fsSL",           "--proto",     "=https",
                                     "--proto-redir", "=https",       "--max-redirs", std::to_string(kMaxRedirects),
                                     "--connect-timeout", seconds_text, "-A",        user_agent,
                                     "-H",         accept};
    if (github_api) {
      args.insert(args.end(), {"-H", kApiVersionHeader, "--max-time", std::to_string(std::max(10, 2 * seconds))});
    } else {
      args.insert(args.end(), {"--speed-limit", std::to_string(kLowSpeedBytes), "--speed-time",
                               std::to_string(seam::g_low_speed_seconds)});
    }
    args.push_back("--globoff");
    PrivateHeaderFile header;
    if (!token.empty() && StartsWith(url, ApiBase())) {
      if (!PrepareTokenFile(&header, token, "Authorization: Bearer " + token + "\n", error)) return false;
      args.insert(args.end(), {"-H", "@" + header.path()});
    }
    args.push_back(url);
    result = RunPosixProcess(args, cancel, sink, &collected);
  }
  if (result != 127) {
    if (!github_api && StalledByLowSpeed(result, collected) && !(cancel != nullptr && cancel->load())) {
      *error = StalledMessage();
      return false;
    }
    return Outcome(result, cancel, Trim(collected), error);
  }
  return WgetGet(url, user_agent, seconds_text, accept, github_api, cancel, sink, error, token);
}

bool OpenUrlWithOs(const std::string& url) {
  if (!UrlPassesCheck(url)) return false;
  const std::string program = FindProgram("xdg-open");
  if (program.empty()) return false;
  const std::string name = "xdg-open";
  char* argv[] = {const_cast<char*>(name.c_str()), const_cast<char*>(url.c_str()), nullptr};
  std::vector<char*> envp = ChildEnvironment();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      for (int fd = 0; fd < 3; ++fd) {
        if (null_fd != fd) dup2(null_fd, fd);
      }
      if (null_fd > 2) close(null_fd);
    }
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  return true;
}

}  // namespace kv2::updater
