// A recording fake of the native drivers' mixer interface (the free functions of
// game/sound/mixer.h): every call is kept in order with its arguments, and the reads answer what
// the test set (envelopes, end masks, effect settings). A test program links it together with the
// drivers' objects (kv2_sound_drivers) in place of the real mixer (kv2_sound); the runtime's reset
// between tests clears it.
#pragma once

#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing::fake_mixer {

struct Call {
  std::string op;          // the function's name, e.g. "SetVoicePitch"
  std::vector<i64> args;   // its arguments in order (bools as 0 and 1)

  std::string Text() const;  // "SetVoicePitch(0, 23, 4096)"
};

struct Fake {
  std::vector<Call> calls;
  // What the reads answer.
  u32 envelope[2][24] = {};  // GetVoiceEnv
  u32 end_mask[2] = {};      // GetCoreEndMask
  u32 effect[2][6] = {};     // GetEffect: words 1-5 (word 0 is the core); SetEffect stores here too
  u32 upload_result = ~0u;   // UploadSampleData: ~0 answers the size
  u32 stream_status[2] = {};
  u32 start_result = 0;       // StartStream
};

Fake& F();

// The calls of one operation, in order.
std::vector<Call> Calls(const std::string& op);
// Every call as text, one a line (for failure messages).
std::string Dump();
void Clear();

}  // namespace zo2zori::testing::fake_mixer
