// The host's IOP services. Stand-in until the SIF link and its servers are built: nothing is
// registered (a guest that reaches the IOP stops at the SIF link, which says so).
#include "host/cdvd.h"

namespace zo2zori {

void InstallIopServers() {}

}  // namespace zo2zori
