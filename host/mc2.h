// The memory card service, as the run configures it.
#pragma once

#include <string>

namespace zo2zori::mc2 {

// The host folder that is the card's root.
void SetCardDirectory(const std::string& folder);

}  // namespace zo2zori::mc2
