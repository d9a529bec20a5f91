// A folder's entries put on the disk (folder_sync.h).
#include "host/base/folder_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace zo2zori {

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace zo2zori
