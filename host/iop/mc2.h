// The memory card as a host folder: the folder that is the root of the one card (port 0, slot 0).
#pragma once

#include <string>

namespace zo2zori::mc2 {

// The card's root folder; empty when there is no card.
const std::string& CardDirectory();
void SetCardDirectory(const std::string& folder);

}  // namespace zo2zori::mc2
