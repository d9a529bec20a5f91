// Returning the runtime to a fresh state between tests. Each area registers how it resets
// itself; ResetRuntime runs them all in ascending order. The program never calls it: it makes
// one run per process.
#pragma once

namespace zo2zori::testing {

using ResetFunction = void (*)();

// Registers fn under name at static initialisation. Lower order runs first.
struct ResetHook {
  ResetHook(const char* name, int order, ResetFunction fn);
};

void ResetRuntime();

}  // namespace zo2zori::testing
