// Process-wide run flags and one-time notes.
#pragma once

#include <mutex>
#include <string>

namespace zo2zori {

// Prints "[host] text" on standard error the first time key is seen (again, with " (again)",
// under --notes) and keeps the text in the run statistics. Any thread.
void Note(const std::string& key, const std::string& text);
// Whether a note with this key would be printed now.
bool Noting(const std::string& key);

bool Tracing();                   // --trace
bool NotingAll();                 // --notes
bool FastDisc();                  // disc reads take no drive time
void SetTracing(bool on);
void SetNotingAll(bool on);
void SetFastDisc(bool on);
void SetVuFastDefault(bool on);   // the game declares VU1 fast mode its default
bool FramePacingDefault();        // true

extern bool g_trace;
extern bool g_all_notes;
extern bool g_fast_disc;
extern bool g_vu_fast_default;
extern std::mutex g_notes_mutex;

}  // namespace zo2zori

namespace zo2zori {

// The command line: parses the options and runs the game or one of the tools; the exit status.
int Main(int argc, char** argv);

}  // namespace zo2zori
