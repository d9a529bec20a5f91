// The registry of the areas' reset hooks: ResetRuntime runs every hook in ascending order,
// ResetAreas only the named ones.
#include "host/base/reset.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zo2zori::testing {
namespace {

struct Entry {
  const char* name;
  int order;
  ResetFunction fn;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

ResetHook::ResetHook(const char* name, int order, ResetFunction fn) {
  Entries().push_back({name, order, fn});
}

void ResetRuntime() {
  std::vector<Entry> entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const Entry& e : entries) e.fn();
}

void ResetAreas(std::initializer_list<const char*> names) {
  std::vector<Entry> entries;
  for (const Entry& e : Entries()) {
    for (const char* name : names) {
      if (std::strcmp(e.name, name) == 0) entries.push_back(e);
    }
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (const Entry& e : entries) e.fn();
}

}  // namespace zo2zori::testing
