// A folder's entries put on the disk: what makes a rename into the folder hold after a crash.
#pragma once

#include <string>

namespace zo2zori {

// Syncs the folder (the current folder when empty) with its entries, a rename into it among
// them. Errors pass: the rename itself is made either way, only its lasting through a crash is
// not promised.
void SyncFolder(const std::string& folder);

}  // namespace zo2zori
