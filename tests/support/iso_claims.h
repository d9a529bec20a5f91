// ISO 9660 images (as genisoimage writes them) changed for tests of sizes the disc claims: the
// directory record of a file found by its path, its extent and size rewritten, and the image
// written as a sparse file large enough to hold what a record claims.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori::testing {

// The root directory's record in the primary volume descriptor.
inline constexpr std::size_t kIsoRootRecord = 16 * 2048 + 156;

// A little-endian word, and a word written in both byte orders (as a record's extent and size).
u32 IsoLe32(const u8* p);
void PutIsoBoth32(u8* p, u32 v);

// The byte offset of the record of name in the directory at extent (a sector number) of size
// bytes, 0 when there is none.
std::size_t IsoRecordIn(const std::vector<u8>& image, std::size_t extent, std::size_t size, const std::string& name);
// The same in the root directory.
std::size_t IsoRootRecord(const std::vector<u8>& image, const std::string& name);
// The record of a path of names separated by '/' ("DATA/F2100.BIN"), 0 when there is none.
std::size_t IsoRecord(const std::vector<u8>& image, const std::string& path);

// image written at path, a sparse file of image_bytes (at least the image's own size); false when
// it could not be written.
bool WriteSparseImage(const std::string& path, const std::vector<u8>& image, u64 image_bytes);

}  // namespace zo2zori::testing
