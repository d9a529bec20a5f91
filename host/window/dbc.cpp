// Scripted input and input recordings. Stand-in until the pad and the host input are built:
// the texts are read and refused as the scripts will refuse them, but nothing accepted has any
// effect yet, and each kind of script says so once.
#include "host/window/dbc.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/notes.h"

namespace zo2zori {
namespace {

bool KnownButton(const std::string& name, bool sticks) {
  static const char* const kButtons[] = {"select", "l3", "r3", "start", "up", "right", "down", "left",
                                         "l2", "r2", "l1", "r1", "triangle", "circle", "cross", "square"};
  static const char* const kSticks[] = {"rs_right", "rs_left", "rs_down", "rs_up",
                                        "ls_right", "ls_left", "ls_down", "ls_up"};
  for (const char* b : kButtons) {
    if (name == b) return true;
  }
  if (!sticks) return false;
  for (const char* b : kSticks) {
    if (name == b) return true;
  }
  return false;
}

int KeyCode(const std::string& key) {
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
    return std::toupper(static_cast<unsigned char>(key[0]));
  }
  if (key.size() > 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X')) {
    return static_cast<int>(std::strtol(key.c_str() + 2, nullptr, 16));
  }
  static const struct {
    const char* name;
    int code;
  } kKeys[] = {{"enter", 13},  {"escape", 27}, {"space", 32},  {"backspace", 8}, {"tab", 9},
               {"up", 38},     {"down", 40},   {"left", 37},   {"right", 39},    {"lshift", 160},
               {"rshift", 161}, {"lctrl", 162}, {"rctrl", 163}};
  for (const auto& k : kKeys) {
    if (key == k.name) return k.code;
  }
  return 0;
}

void NotBuilt(const char* what, const std::string& item) {
  Note(std::string("input stand-in ") + what,
       std::string("scripted input is not built yet: ") + what + " " + item + " has no effect");
}

}  // namespace

bool ScriptPress(const std::string& button, u64, u64, u8) {
  std::string name = button;
  const size_t colon = button.find(':');
  const bool numbered = button.compare(0, 3, "pad") == 0 && colon != std::string::npos;
  if (numbered) {
    const std::string number = button.substr(3, colon - 3);
    const unsigned long n = std::strtoul(number.c_str(), nullptr, 10);
    if (n < 1 || n > 65535) return false;
    name = button.substr(colon + 1);
  }
  if (!KnownButton(name, !numbered)) return false;
  NotBuilt("--press", button);
  return true;
}

bool ScriptKey(const std::string& key, u64, u64) {
  const int code = KeyCode(key);
  if (code < 1 || code > 254) return false;
  NotBuilt("--key", key);
  return true;
}

bool ScriptMouse(const std::string& text) {
  unsigned long long frame = 0;
  float x = 0, y = 0;
  char action[2] = {};
  if (std::sscanf(text.c_str(), "%llu:%f,%f,%1[LRUD]", &frame, &x, &y, action) < 3) return false;
  NotBuilt("--mouse", text);
  return true;
}

bool RecordInput(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  std::fclose(file);
  Note("record stand-in", "input recording is not built yet: " + path + " stays empty");
  return true;
}

bool ReplayInput(const std::string& path) {
  Note("replay stand-in", "input replay is not built yet: " + path + " is not played back");
  return true;
}

}  // namespace zo2zori
