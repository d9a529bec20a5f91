// What the kernel's thread tests share: whether another thread of this process is blocked, so a
// test can act only once that thread is really waiting.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace zo2zori::testing {

// Whether the thread tid of this process is asleep (blocked), from /proc's thread status.
inline bool Asleep(long tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

}  // namespace zo2zori::testing
