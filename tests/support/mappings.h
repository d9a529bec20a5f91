// The mapping of this process that holds an address, as /proc/self/maps lists it, for tests of
// stacks and guard pages.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace zo2zori::testing {

struct MapsLine {
  std::uintptr_t start = 0, end = 0;
  std::string perms, name;
};

// The /proc/self/maps line that holds address; all empty when none does.
inline MapsLine MappingOf(const void* address) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const auto a = reinterpret_cast<std::uintptr_t>(address);
  while (std::getline(maps, line)) {
    MapsLine m;
    char dash;
    std::istringstream in(line);
    std::string offset, dev, inode;
    in >> std::hex >> m.start >> dash >> m.end >> m.perms >> offset >> dev >> inode;
    std::getline(in >> std::ws, m.name);
    if (a >= m.start && a < m.end) return m;
  }
  return {};
}

}  // namespace zo2zori::testing
