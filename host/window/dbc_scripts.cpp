// Scripted input and input recordings (see dbc.h): the presses, key holds and mouse steps the
// command line adds, the recording of the pad data as text, and a recording played back.
//
// A recording has one line per change of the pad data: the pad frame in decimal, then the 18
// bytes, each as a blank and two upper-case hexadecimal digits.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/base/reset.h"
#include "host/window/dbc.h"

namespace zo2zori {
namespace {

using scripts::KeyPress;
using scripts::MouseStep;
using scripts::Press;
using scripts::Report;

// Owns the file. The last bytes count only once written is true, so the first Record after opening
// writes its line whatever the data is.
struct Recording {
  std::FILE* file = nullptr;
  u8 last[18] = {};
  bool written = false;
};

struct Scripts {
  std::vector<Press> presses;
  std::vector<KeyPress> keys;
  std::vector<MouseStep> steps;  // by frame
  std::vector<Report> replay;
  // Only moves forward between resets; the record in force is the one at cursor - 1, and 0 means
  // none is reached yet.
  size_t cursor = 0;             // the replay records reached
  bool replay_loaded = false;
  Recording recording;
};

Scripts g_scripts;

void ResetScripts() {
  // Closed first, because the assignment below would lose the handle.
  if (g_scripts.recording.file != nullptr) std::fclose(g_scripts.recording.file);
  g_scripts = Scripts{};
}

const testing::ResetHook kReset("dbc scripts", 25, ResetScripts);

// The file closes at exit, so the last line is on disk even without a flush of the C library.
struct Closer {
  // g_closer is defined after g_scripts and so is destroyed before it, while the handle can still
  // be read.
  ~Closer() {
    if (g_scripts.recording.file != nullptr) std::fclose(g_scripts.recording.file);
    g_scripts.recording.file = nullptr;
  }
} g_closer;

// The index is the button number. From 16 on the names go in pairs, one pair per stick byte, which
// PadData relies on: ls_up is 23, so it sets byte 2 + 7 / 2 = 5, and being odd it sets 0x00.
constexpr const char* kButtonNames[24] = {
    "select",   "l3",      "r3",      "start",    "up",       "right",   "down",    "left",
    "l2",       "r2",      "l1",      "r1",       "triangle", "circle",  "cross",   "square",
    "rs_right", "rs_left", "rs_down", "rs_up",    "ls_right", "ls_left", "ls_down", "ls_up",
};

const struct {
  const char* name;
  int code;
} kKeyNames[] = {{"enter", 13},  {"escape", 27},  {"space", 32},  {"backspace", 8}, {"tab", 9},
                 {"up", 38},     {"down", 40},    {"left", 37},   {"right", 39},    {"lshift", 160},
                 {"rshift", 161}, {"lctrl", 162}, {"rctrl", 163}};

// Matches the exact lower-case name among the first count entries; 16 leaves out the stick
// directions.
int ButtonOf(const std::string& name, int count) {
  for (int b = 0; b < count; ++b) {
    if (name == kButtonNames[b]) return b;
  }
  return -1;
}

// Returns 0 for text it cannot read, which ScriptKey refuses. Letters and digits have their
// upper-case ASCII value as virtual-key code, so "a" gives 65 and "7" gives 55.
int KeyCodeOf(const std::string& key) {
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) != 0) {
    return std::toupper(static_cast<unsigned char>(key[0]));
  }
  if (key.size() > 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X')) {
    // strtol reports a number out of its range through errno and does not clear it itself.
    errno = 0;
    const long code = std::strtol(key.c_str() + 2, nullptr, 16);
    return errno == 0 && code >= 0 && code <= 0xFFFF ? static_cast<int>(code) : 0;
  }
  for (const auto& k : kKeyNames) {
    if (key == k.name) return k.code;
  }
  return 0;
}

// A number of the recording: decimal (the frame) or hexadecimal (a byte, its low eight bits
// kept), after optional blanks; false when no digit follows.
bool ReadDecimal(const char*& p, u64* value) {
  while (std::isspace(static_cast<unsigned char>(*p)) != 0) ++p;
  if (std::isdigit(static_cast<unsigned char>(*p)) == 0) return false;
  u64 v = 0;
  while (std::isdigit(static_cast<unsigned char>(*p)) != 0) v = v * 10 + static_cast<u64>(*p++ - '0');
  *value = v;
  return true;
}

bool ReadHexByte(const char*& p, u8* value) {
  while (std::isspace(static_cast<unsigned char>(*p)) != 0) ++p;
  // The prefix is skipped only when a hexadecimal digit follows it; otherwise the 0 is read as the
  // value and reading stops at the x.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && std::isxdigit(static_cast<unsigned char>(p[2])) != 0) p += 2;
  if (std::isxdigit(static_cast<unsigned char>(*p)) == 0) return false;
  u32 v = 0;
  for (; std::isxdigit(static_cast<unsigned char>(*p)) != 0; ++p) {
    const int c = std::tolower(static_cast<unsigned char>(*p));
    // The mask is applied at each digit, so a long number cannot overflow: "1FF" goes 0x01, 0x1F,
    // 0xFF.
    v = (v << 4 | static_cast<u32>(c <= '9' ? c - '0' : c - 'a' + 10)) & 0xFF;
  }
  *value = static_cast<u8>(v);
  return true;
}

// Needs the frame and all 18 bytes; text after them is ignored. On failure the report may be
// partly filled, so the caller must drop it.
bool ParseReport(const char* line, Report* report) {
  const char* p = line;
  if (!ReadDecimal(p, &report->frame)) return false;
  for (u8& byte : report->data) {
    if (!ReadHexByte(p, &byte)) return false;
  }
  return true;
}

}  // namespace

// "pad2:cross" splits into number "2" and name "cross"; without a prefix the press goes to the
// main pad, controller 0. Names are checked before anything is stored.
bool ScriptPress(const std::string& button, u64 from, u64 to, u8 pressure) {
  std::string name = button;
  u32 controller = 0;
  const size_t colon = button.find(':');
  if (button.compare(0, 3, "pad") == 0 && colon != std::string::npos) {
    const std::string number = button.substr(3, colon - 3);
    // strtoul would accept blanks and a sign, so only plain digits get through to it.
    if (number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return false;
    }
    const unsigned long n = std::strtoul(number.c_str(), nullptr, 10);
    // Controller 0 means the main pad, so "pad0:" is refused.
    if (n < 1 || n > 65535) return false;
    controller = static_cast<u32>(n);
    name = button.substr(colon + 1);
  }
  // Stick directions only for the main pad.
  const int b = ButtonOf(name, controller == 0 ? 24 : 16);
  if (b < 0) return false;
  g_scripts.presses.push_back(Press{b, from, to, pressure, controller});
  return true;
}

bool ScriptKey(const std::string& key, u64 from, u64 to) {
  const int code = KeyCodeOf(key);
  if (code < 1 || code > 254) return false;
  g_scripts.keys.push_back(KeyPress{code, from, to});
  return true;
}

bool ScriptedKeyDown(int key) {
  const u64 frame = PadFrame();
  return std::any_of(g_scripts.keys.begin(), g_scripts.keys.end(),
                     [&](const KeyPress& k) { return k.key == key && k.from <= frame && frame <= k.to; });
}

// True even outside the frames of the holds; KeyboardBits then reads the keys without window
// focus.
bool KeysScripted() { return !g_scripts.keys.empty(); }

bool ScriptMouse(const std::string& text) {
  unsigned long long frame = 0;
  float x = 0, y = 0;
  char action[2] = {};
  // The action is optional: "120:0.5,0.25" reads three fields and leaves action[0] at 0, while
  // "120:0.5,0.25,L" reads four.
  if (std::sscanf(text.c_str(), "%llu:%f,%f,%1[LRUD]", &frame, &x, &y, action) < 3) return false;
  g_scripts.steps.push_back(MouseStep{frame, x, y, action[0]});
  // ScriptedMouse stops at the first later step, so the list must stay in frame order; the stable
  // sort keeps steps of one frame in the order they were added.
  std::stable_sort(g_scripts.steps.begin(), g_scripts.steps.end(),
                   [](const MouseStep& a, const MouseStep& b) { return a.frame < b.frame; });
  return true;
}

bool ScriptedMouse(HostMouseState* state) {
  if (g_scripts.steps.empty()) return false;
  const u64 frame = PadFrame();
  *state = HostMouseState{};
  for (const MouseStep& step : g_scripts.steps) {
    if (step.frame > frame) break;
    state->inside = true;
    state->x = step.x;
    state->y = step.y;
    // The position carries over from the last step reached, but movement, clicks and wheel belong
    // to the step's own frame. With steps at 10 and 20, frame 15 has the position of step 10 and
    // no click.
    if (step.frame != frame) continue;
    state->moved = true;
    switch (step.action) {
      case 'L': state->pressed |= 1; break;
      case 'R': state->pressed |= 4; break;
      case 'U': state->wheel += 1.0f; break;
      case 'D': state->wheel -= 1.0f; break;
      default: break;
    }
  }
  return true;
}

bool RecordInput(const std::string& path) {
  // Opened before the old recording is closed, so a failure leaves that one running.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  Recording& r = g_scripts.recording;
  if (r.file != nullptr) std::fclose(r.file);
  r = Recording{};
  r.file = file;
  return true;
}

bool ReplayInput(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    Report report;
    // Lines that do not parse are skipped. Records keep the file's order and are not sorted, so
    // their frames must ascend for Replay to reach them on time.
    if (ParseReport(line, &report)) g_scripts.replay.push_back(report);
  }
  std::fclose(file);
  g_scripts.replay_loaded = true;
  return !g_scripts.replay.empty();
}

const std::vector<Press>& scripts::Presses() { return g_scripts.presses; }

bool scripts::Replay(u64 frame, u8* out) {
  if (!g_scripts.replay_loaded) return false;
  const std::vector<Report>& records = g_scripts.replay;
  size_t& cursor = g_scripts.cursor;
  while (cursor < records.size() && records[cursor].frame <= frame) ++cursor;
  // With records at frames 5 and 9, frame 4 gets the neutral data, frames 5 to 8 the first record,
  // and frames from 9 on the second.
  if (cursor == 0) {
    NeutralPadData(out);
  } else {
    std::memcpy(out, records[cursor - 1].data, 18);
  }
  return true;
}

void scripts::Record(u64 frame, const u8* data) {
  Recording& r = g_scripts.recording;
  // PadData runs once for each main area and each socket on port 0, so repeated data within a
  // frame adds no line either.
  if (r.file == nullptr || (r.written && std::memcmp(r.last, data, 18) == 0)) return;
  // Room enough: a frame of up to 20 digits, 18 times 3 characters and the newline make 75.
  char line[80];
  int n = std::snprintf(line, sizeof line, "%llu", static_cast<unsigned long long>(frame));
  for (int i = 0; i < 18; ++i) n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %02X", data[i]);
  // Overwrites the terminating null, so the line must be written by its length and not as a
  // string.
  line[n++] = '\n';
  std::fwrite(line, 1, static_cast<size_t>(n), r.file);
  std::fflush(r.file);
  std::memcpy(r.last, data, 18);
  r.written = true;
}

}  // namespace zo2zori
