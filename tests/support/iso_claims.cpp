/*
 * Finds directory records in an in-memory image and writes the changed image out. IsoRecord starts
 * at the root record and calls IsoRecordIn once per path name, taking the next extent and size
 * from bytes 2 and 10 of the record just found. Lookups return byte offsets into the image, with 0
 * meaning not found.
 */
#include "tests/support/iso_claims.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zo2zori::testing {

u32 IsoLe32(const u8* p) { return p[0] | p[1] << 8 | p[2] << 16 | u32{p[3]} << 24; }

void PutIsoBoth32(u8* p, u32 v) {
  for (int i = 0; i < 4; ++i) {
    p[i] = static_cast<u8>(v >> (8 * i));
    p[7 - i] = static_cast<u8>(v >> (8 * i));
  }
}

std::size_t IsoRecordIn(const std::vector<u8>& image, std::size_t extent, std::size_t size, const std::string& name) {
  for (std::size_t at = extent * 2048; at < extent * 2048 + size && at < image.size();) {
    const u8 length = image[at];
    if (length == 0) {
      // A zero length ends this sector's records, so the search resumes at the next 2048-byte
      // boundary: 34900 goes to 36864.
      at = (at / 2048 + 1) * 2048;
      continue;
    }
    // A prefix is enough, so F2100.BIN also matches F2100.BIN;1, and the first match wins.
    if (image[at + 32] >= name.size() && std::memcmp(image.data() + at + 33, name.data(), name.size()) == 0) return at;
    at += length;
  }
  return 0;
}

std::size_t IsoRootRecord(const std::vector<u8>& image, const std::string& name) {
  return IsoRecordIn(image, IsoLe32(image.data() + kIsoRootRecord + 2), IsoLe32(image.data() + kIsoRootRecord + 10),
                     name);
}

std::size_t IsoRecord(const std::vector<u8>& image, const std::string& path) {
  std::size_t record = kIsoRootRecord;
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    record = IsoRecordIn(image, IsoLe32(image.data() + record + 2), IsoLe32(image.data() + record + 10),
                         path.substr(at, end - at));
    if (record == 0) return 0;
    at = end + 1;
  }
  return record;
}

bool WriteSparseImage(const std::string& path, const std::vector<u8>& image, u64 image_bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, image.data(), image.size()) == static_cast<ssize_t>(image.size());
  // Extending by truncation leaves a hole instead of writing zeros; the max keeps a smaller
  // image_bytes from cutting the image.
  ok = ::ftruncate(fd, static_cast<off_t>(std::max<u64>(image_bytes, image.size()))) == 0 && ok;
  return ::close(fd) == 0 && ok;
}

}  // namespace zo2zori::testing
