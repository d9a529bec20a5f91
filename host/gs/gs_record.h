// GS stream records ("GSRP1" files) and the --gs-replay tool that plays them back.
//
// A record is the magic "GSRP1", the 4 MiB of GS local memory, a snapshot of the registers
// ('R' general registers, 'P' privileged registers, 'M' native meshes the GPU bridge holds), then
// the stream as the GS decoded it ('W' GIF word runs, 'P' privileged writes, 'N' native packets)
// with a 'V' at every frame end and one more at the end. All numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// Starts recording the GS input stream into the open file (the capture's replay.bin).
void BeginGsRecord(std::FILE* file);

// --gs-replay on a record already read into memory (GsReplay reads the file, then this): the
// same exit status.
int GsReplayStream(const std::vector<u8>& stream, const std::string& folder);

// What --gs-replay asks of the GPU bridge when ZO2ZORI_REPLAY_GPU has the bridge draw: the GS
// reaches the bridge only through these, which the run installs (host/run/options.cpp). Empty,
// such a replay ends with exit status 69 ("gs-replay: no GPU (no GPU bridge in this program)").
struct ReplayGpuCalls {
  bool (*start)(std::string* why) = nullptr;  // starts the bridge in primary mode
  void (*set_scale)(u32 factor) = nullptr;    // ZO2ZORI_REPLAY_SCALE
  void (*replay_mesh)(u64 key, const u32* words, u32 count) = nullptr;  // an 'M' record's mesh
  void (*frame)(u64 frame, const std::string& folder) = nullptr;        // a frame's end ('V')
  std::string (*capture_screen)(const std::string& folder) = nullptr;   // a frame's pictures
};
ReplayGpuCalls& TheReplayGpuCalls();

// The calling thread's CPU time in milliseconds; 0 when the clock cannot be read.
double ThreadCpuMs();

namespace gs {

inline constexpr size_t kRecordHeaderBytes = 5 + 0x400000;  // "GSRP1" and the memory
inline constexpr u32 kRecordMaxNative = 0x80000;           // words of one 'N' record at most

// One record of a stream: its kind letter, where its fields start and its whole size in bytes.
// The words of 'W', 'N' and 'M' follow their counts (unaligned).
struct RecordView {
  u8 kind = 0;
  size_t offset = 0;
  size_t size = 0;
  u8 path = 0;      // 'W'
  u32 reg = 0;      // 'R': register, 'P': address
  u64 value = 0;    // 'R', 'P'; 'M': the mesh key
  u32 words = 0;    // 'W', 'N', 'M': words that follow
  const u8* data = nullptr;  // those words
};

// Reads the record at offset of a stream of size bytes. False when it is no record: an unknown
// kind, a length past the end of the stream, a 'W' path outside 1-3 or a byte count that is not
// a multiple of 4, an 'N' of more than kRecordMaxNative words.
bool ReadRecord(const u8* stream, size_t size, size_t offset, RecordView* record);

// Writes bytes into the GS's running record (a record hook's records); a failed write stops the
// record with one line naming its file. False once the record has failed.
bool PutRecordBytes(std::FILE* file, const void* data, size_t bytes);

}  // namespace gs
}  // namespace zo2zori

namespace zo2zori::testing {

// One pass of --gs-replay over the records of a stream (header and memory present but not loaded;
// no pictures, trace or files): 0, or 65 after the bad-record line.
int ReplayRecords(const std::vector<u8>& stream);

}  // namespace zo2zori::testing
