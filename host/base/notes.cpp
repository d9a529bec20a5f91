// One-time notes and the process-wide run flags.
#include "host/base/notes.h"

#include <cstdio>
#include <set>

#include "host/base/reset.h"

namespace zo2zori {

// Keeps the set of note keys already seen, an optional sink and four process-wide switches. Note
// and Noting share one lock with the sink setter and the reset, so deciding whether a key is new
// and recording it form one step.
bool g_trace = false;
bool g_all_notes = false;
bool g_fast_disc = false;
bool g_vu_fast_default = false;
std::mutex g_notes_mutex;

namespace {

std::set<std::string> g_noted;
void (*g_note_sink)(const std::string&) = nullptr;

// The sink is left installed, so notes keep reaching it after a reset, and keys already seen print
// as new again.
void ResetHostFlags() {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  g_noted.clear();
  g_trace = g_all_notes = g_fast_disc = g_vu_fast_default = false;
}

const testing::ResetHook kReset("host", 10, ResetHostFlags);

}  // namespace

void SetNoteSink(void (*sink)(const std::string& text)) {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  g_note_sink = sink;
}

// The sink runs while the non-recursive lock is held, so it must not call back into Note, Noting
// or SetNoteSink. Repeats never reach it.
void Note(const std::string& key, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  if (g_noted.insert(key).second) {
    if (g_note_sink) g_note_sink(text);
    std::fprintf(stderr, "[host] %s\n", text.c_str());
  } else if (g_all_notes) {
    std::fprintf(stderr, "[host] %s (again)\n", text.c_str());
  }
}

bool Noting(const std::string& key) {
  std::lock_guard<std::mutex> lock(g_notes_mutex);
  return g_all_notes || g_noted.count(key) == 0;
}

bool Tracing() { return g_trace; }
bool NotingAll() { return g_all_notes; }
bool FastDisc() { return g_fast_disc; }
void SetTracing(bool on) { g_trace = on; }
void SetNotingAll(bool on) { g_all_notes = on; }
void SetFastDisc(bool on) { g_fast_disc = on; }
void SetVuFastDefault(bool on) { g_vu_fast_default = on; }
bool FramePacingDefault() { return true; }

}  // namespace zo2zori
