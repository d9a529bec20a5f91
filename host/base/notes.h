// One-time notes and the process-wide run flags (--trace, --notes, fast disc, the VU's fast
// default). Every area may include this; it includes only host/abi.
#pragma once

#include <mutex>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// Prints "[host] text" on standard error the first time key is seen (again, with " (again)",
// under --notes) and hands the text to the note sink (the run statistics). Any thread.
void Note(const std::string& key, const std::string& text);
// Whether a note with this key would be printed now.
bool Noting(const std::string& key);
// Where every printed note's text goes as well; called under the notes lock. The dispatcher
// installs the run statistics' list; null keeps none.
void SetNoteSink(void (*sink)(const std::string& text));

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
