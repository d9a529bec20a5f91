// The memory card service. Stand-in until the card is built: the folder is not used (no guest
// request can reach the card before the SIF link exists).
#include "host/mc2.h"

namespace zo2zori::mc2 {

void SetCardDirectory(const std::string&) {}

}  // namespace zo2zori::mc2
