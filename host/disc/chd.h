// Our own reader of CHD files (MAME's "compressed hunks of data", version 5), with the small
// C-style interface the disc code uses: open on an already opened file, the header, metadata
// entries, one hunk at a time, close. Parent (delta) CHDs are refused.
#pragma once

#include <cstdio>

#include "zo2zori/types.h"

enum chd_error {
  CHDERR_NONE = 0,
  CHDERR_INVALID_PARAMETER,
  CHDERR_INVALID_FILE,
  CHDERR_INVALID_DATA,
  CHDERR_UNSUPPORTED_VERSION,
  CHDERR_UNSUPPORTED_FORMAT,
  CHDERR_REQUIRES_PARENT,
  CHDERR_HUNK_OUT_OF_RANGE,
  CHDERR_DECOMPRESSION_ERROR,
  CHDERR_METADATA_NOT_FOUND,
  CHDERR_OUT_OF_MEMORY,
  CHDERR_READ_ERROR,
};

constexpr int CHD_OPEN_READ = 1;

// Metadata tags of CD tracks.
constexpr u32 CDROM_TRACK_METADATA2_TAG = 0x43485432;  // "CHT2"
constexpr u32 CDROM_TRACK_METADATA_TAG = 0x43485452;   // "CHTR"
constexpr u32 CDROM_OLD_METADATA_TAG = 0x43484344;     // "CHCD"

struct chd_header {
  u32 version;
  u32 hunkbytes;       // bytes of one hunk
  u32 totalhunks;
  u64 logicalbytes;    // bytes of the whole uncompressed data
  u32 unitbytes;       // bytes of one unit (a CD frame: 2448)
  u64 unitcount;
  u32 compression[4];  // codec tags, 0 for none
};

struct chd_file;

// Opens the CHD held by file (read from; not closed by the reader). parent must be null.
chd_error chd_open_file(std::FILE* file, int mode, chd_file* parent, chd_file** chd);
const chd_header* chd_get_header(const chd_file* chd);
// Entry searchindex of the metadata with tag searchtag, copied into output (at most outputlen
// bytes, NUL-terminated when there is room); the entry's own length in *resultlen.
chd_error chd_get_metadata(chd_file* chd, u32 searchtag, u32 searchindex, void* output, u32 outputlen,
                           u32* resultlen, u32* resulttag, u8* resultflags);
// Decompresses hunk hunknum into buffer (hunkbytes bytes).
chd_error chd_read(chd_file* chd, u32 hunknum, void* buffer);
void chd_close(chd_file* chd);
