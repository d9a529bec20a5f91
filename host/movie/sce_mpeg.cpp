// Stand-in for the native movie path: it keeps the table, and a table that names a routine the
// native path would replace stops the run (at its start, as a "stopped:" line with status 2),
// because that path is not built yet.
#include "host/movie/sce_mpeg.h"

#include <cstring>
#include <string>

#include "zo2zori/errors.h"

namespace zo2zori {
namespace {

const FunctionEntry* g_mpeg_table = nullptr;
u64 g_mpeg_count = 0;
// The stop a table naming a replaced routine owes the run; empty when there is none.
std::string g_mpeg_stop;

constexpr const char* kReplaced[] = {
    "sceMpegInit",        "sceMpegCreate",         "sceMpegDelete",         "sceMpegAddCallback",
    "sceMpegAddStrCallback", "sceMpegReset",       "sceMpegIsEnd",          "sceMpegIsRefIErr",
    "sceMpegSetDecodeMode", "sceMpegDemuxPssRing", "sceMpegDemuxPss",       "sceMpegGetPicture",
    "sceMpegGetPictureRAW8",
};

}  // namespace

void InstallSceMpegOverrides(const FunctionEntry* table, u64 count) {
  g_mpeg_table = table;
  g_mpeg_count = count;
  g_mpeg_stop.clear();
  for (u64 i = 0; i < count && g_mpeg_stop.empty(); ++i) {
    if (table[i].name == nullptr) continue;
    for (const char* name : kReplaced) {
      if (std::strcmp(table[i].name, name) == 0) {
        g_mpeg_stop = std::string(name) + ": the native MPEG-2 video path is not built yet";
        break;
      }
    }
  }
}

void CheckSceMpegOverrides() {
  if (!g_mpeg_stop.empty()) throw Unimplemented{g_mpeg_stop};
}

}  // namespace zo2zori
