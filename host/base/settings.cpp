// The settings store and the format of "pc_settings.ini".
//
// Written form: the header line, then one "key=value" line per saved entry in byte order of the
// key, each ended by a line feed. Reading: a byte-order mark on the first line is dropped; empty
// lines, lines without '=' and lines whose first byte is '#' are skipped; key and value are
// trimmed of blanks, tabs, carriage returns and line feeds; a line with an empty key is skipped;
// a later line of the same key wins.
#include "host/base/settings.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "host/base/reset.h"

namespace zo2zori {
namespace {

constexpr char kHeader[] = "# The PC port's settings (PC SETTINGS in the main menu).\n";

struct Scheduled {
  std::string key;
  std::string value;
  u64 frame;
};

std::mutex g_lock;
std::map<std::string, std::string> g_values;  // in effect: the file's, then every later change
std::map<std::string, std::string> g_file;    // what the file holds
std::string g_path;
std::vector<Scheduled> g_scheduled;

std::string Trim(const std::string& text) {
  const char* const kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// With g_lock held.
void Write() {
  if (g_path.empty()) return;
  std::FILE* file = std::fopen(g_path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "[settings] cannot write %s\n", g_path.c_str());
    return;
  }
  std::fputs(kHeader, file);
  // Keys and values as the bytes they are: a NUL inside one must not cut it short (a cut key
  // could read back as another one and take its place).
  for (const auto& [key, value] : g_file) {
    std::fwrite(key.data(), 1, key.size(), file);
    std::fputc('=', file);
    std::fwrite(value.data(), 1, value.size(), file);
    std::fputc('\n', file);
  }
  std::fclose(file);
}

void ResetSettings() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values.clear();
  g_file.clear();
  g_path.clear();
  g_scheduled.clear();
}

const testing::ResetHook kReset("settings", 10, ResetSettings);

}  // namespace

void LoadSettings(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_path = path;
  g_values.clear();
  g_file.clear();
  std::ifstream in(path, std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    const std::string value = Trim(line.substr(equals + 1));
    g_file[key] = value;
    g_values[key] = value;
  }
}

const std::string& SettingsPath() {
  // The path changes only at LoadSettings, which start-up calls before anything reads it.
  return g_path;
}

std::string Setting(const std::string& key, const std::string& fallback) {
  std::lock_guard<std::mutex> lock(g_lock);
  const auto it = g_values.find(key);
  return it != g_values.end() ? it->second : fallback;
}

bool SettingOn(const std::string& key, bool fallback) {
  const std::string value = Setting(key, fallback ? "on" : "off");
  return value == "on" || value == "1" || value == "true" || value == "yes";
}

void SetSetting(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values[key] = value;
  const auto it = g_file.find(key);
  if (it != g_file.end() && it->second == value) return;
  g_file[key] = value;
  Write();
}

void RunSetting(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_values[key] = value;
}

void ScheduleSetting(const std::string& key, const std::string& value, u64 frame) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_scheduled.push_back({key, value, frame});
}

void ApplyScheduledSettings(u64 frame) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (const Scheduled& s : g_scheduled) {
    if (s.frame == frame) g_values[s.key] = s.value;
  }
}

}  // namespace zo2zori
