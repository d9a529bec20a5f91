// The program the install tests' packages carry as their kv2 (and, with the AppImage's mark put in,
// as their AppImage): an x86-64 executable that leaves its environment beside itself in
// <its path>.env, one "export NAME='value'" line per variable as sh's export -p writes them, and
// then its path in <its path>.marker, so that a test waiting for the marker finds both.
#include <cstdio>
#include <string>

extern char** environ;

namespace {

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int, char** argv) {
  const std::string self = argv[0];
  std::string env;
  for (char** at = environ; *at != nullptr; ++at) {
    const std::string entry = *at;
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    env += "export " + entry.substr(0, equals) + "='";
    for (const char c : entry.substr(equals + 1)) env += c == '\'' ? std::string("'\\''") : std::string(1, c);
    env += "'\n";
  }
  if (!WriteText(self + ".env", env)) return 1;
  return WriteText(self + ".marker", self + "\n") ? 0 : 1;
}
