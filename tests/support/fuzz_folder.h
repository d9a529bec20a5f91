// A fuzz target's scratch folder: a fresh folder under $TMPDIR (the fuzz test's own scratch
// folder, which the test removes when the run ends), or under /tmp when run by hand.
#pragma once

#include <cstdlib>
#include <string>

#include <stdlib.h>

namespace zo2zori::testing {

inline std::string MakeFuzzFolder(const char* stem) {
  const char* base = std::getenv("TMPDIR");
  std::string name = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + stem + "-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) std::abort();
  return name;
}

}  // namespace zo2zori::testing
