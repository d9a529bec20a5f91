// Returning the runtime to a fresh state between tests. Each area registers how it resets
// itself; ResetRuntime runs them all in ascending order. The program never calls it: it makes
// one run per process.
#pragma once

#include <initializer_list>

namespace zo2zori::testing {

using ResetFunction = void (*)();

// Registers fn under name at static initialisation. Lower order runs first.
struct ResetHook {
  ResetHook(const char* name, int order, ResetFunction fn);
};

void ResetRuntime();
// Only the areas registered under these names, in the same order: for a test that renews one
// part of the runtime many times over.
void ResetAreas(std::initializer_list<const char*> names);

}  // namespace zo2zori::testing
