// settings_sync_tool PATH KEY VALUE: loads the settings file at PATH and saves KEY=VALUE into it,
// for tests/base/settings_sync.py, which watches the save's file system calls under strace. Ends
// with 0 when the save was made, 1 when it was not, 2 on wrong arguments.
#include <cstdio>

#include "host/base/settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: settings_sync_tool PATH KEY VALUE\n");
    return 2;
  }
  zo2zori::LoadSettings(argv[1]);
  return zo2zori::SetSetting(argv[2], argv[3]) ? 0 : 1;
}
