/*
 * Collects test events as strings in one shared list: the override observer and RegisterLauncher
 * append to it, and Entries copies out the matches. Override calls reach it only once StartLog has
 * installed the observer.
 */
#include "tests/game/layer_recorder.h"

#include <cstdio>

#include "game/launcher/launcher.h"
#include "host/guest/dispatch.h"

namespace kv2::test {

void (*g_on_register_launcher)() = nullptr;

namespace {
bool g_quiet = false;
}  // namespace

bool Recording() { return !g_quiet; }

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

void Quiet(bool quiet) { g_quiet = quiet; }

namespace {

std::string Hex(u32 v) {
  // "0x", eight digits and the terminator take 11 bytes, so any u32 fits.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", v);
  return text;
}

void RecordOverride(u32 address, const char* name) {
  Log().push_back("Override " + Hex(address) + " " + (name != nullptr ? name : ""));
}

}  // namespace

void StartLog() {
  g_quiet = false;
  Log().clear();
  g_on_register_launcher = nullptr;
  zo2zori::testing::SetOverrideObserver(RecordOverride);
}

std::vector<std::string> Entries(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& entry : Log()) {
    // An entry shorter than the prefix compares unequal, and an empty prefix matches every entry.
    if (entry.compare(0, prefix.size(), prefix) == 0) found.push_back(entry);
  }
  return found;
}

}  // namespace kv2::test

namespace kv2 {

void RegisterLauncher() {
  if (test::Recording()) test::Log().push_back("RegisterLauncher");
  // The hook runs even while quiet, and whatever it logs lands after the "RegisterLauncher" entry.
  if (test::g_on_register_launcher != nullptr) test::g_on_register_launcher();
}

}  // namespace kv2
