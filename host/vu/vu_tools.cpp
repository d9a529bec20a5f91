// The --vu-bench tool. Stand-in until the VU benchmark is built: it ends at once with a non-zero
// status and says so.
#include <cstdio>

#include "host/vu/vu_tools.h"

namespace zo2zori {

int Vu::Bench(const char*, int, bool) {
  std::fputs("--vu-bench: the VU benchmark is not built yet: nothing to replay\n", stderr);
  return 2;
}

}  // namespace zo2zori
